// Bitmap fonts: text drawn from the ready-made glyph images of the
// project's ".qvfon" files, one-bit or with five coverage levels, with the
// state's colours and effects. Byte texts use one font file; 16-bit texts a
// table file naming one sub-font per high byte of the character code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvgdi/gdi.h"
#include "velkordraw/objxdraw.h"

namespace velkordraw::qvfon {

// A font's data (the bytes after the file's header block), read in place:
// every number big-endian, every offset checked against the size.
struct Glyph {
  int rows = 0;
  int top = 0;   // vertical offset from the line's top
  int left = 0;  // horizontal offset from the pen (signed)
  int width = 0;
  int advance = 0;
  const BYTE* image = nullptr;  // null when the image does not fit the data
};

class Font {
 public:
  Font() = default;
  // False when the data cannot hold the header and glyph table.
  bool Parse(const BYTE* data, std::size_t size);
  bool IsValid() const { return m_data != nullptr; }
  const BYTE* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }
  bool OneBit() const { return m_format == 1; }
  int LineHeight() const { return m_lineHeight; }
  int First() const { return m_first; }
  int Last() const { return m_last; }
  bool RightToLeft() const { return (m_flags & 1) != 0; }
  bool TwoByte() const { return (m_flags & 0x40) != 0; }
  bool Has(int code) const { return code >= m_first && code <= m_last; }
  // The glyph of a code inside [First, Last].
  Glyph GlyphOf(int code) const;
  // For a Unicode table: the offset of the sub-font name of a high byte
  // (0 for none), and the name itself (empty when it does not fit).
  std::string SubFontName(int highByte) const;

 private:
  const BYTE* m_data = nullptr;
  std::size_t m_size = 0;
  int m_format = 0;
  int m_lineHeight = 0;
  int m_first = 0;
  int m_last = -1;
  int m_flags = 0;
};

// The parsed text: total length (u32 big-endian, rounded up to 4), then per
// line a u16 big-endian length and its bytes, ended by a 16-bit zero.
std::vector<BYTE> ParseTextStringA(const char* text);
std::vector<BYTE> ParseTextStringU(const char16_t* text);
// The lines of a parsed text (their bytes), in order.
std::vector<std::pair<const BYTE*, int>> Segments(const std::vector<BYTE>& parsed);

// The names the font of a state asks for: a byte font's own file, or a
// Unicode font's table file ("Title" -> "Title_Table.qvfon").
struct FontNames {
  std::string file;
  std::string unicodeBase;  // empty for a byte font
};
FontNames NamesFor(const char* fontName);

}  // namespace velkordraw::qvfon

class CDrawBitmapFont : public virtual CObjXDraw {
 public:
  CDrawBitmapFont(CObjXData* object, CObjStateXData* state, CObjTextStateXData* textState);
  ~CDrawBitmapFont() override;

  // Draws byte text (text) or 16-bit text (wide, when unicode is set) in
  // the box. The font and the text rectangle are not used.
  void draw_text_object(CDibDC* surface, const char* text, const char16_t* wide, const LOGFONTA* font, int frame,
                        int sector, COLORREF textColour, int wordWrap, int scrollingLimited, int fringe, int textStyle,
                        int contrast, COLORREF baseColour, COLORREF fringeColour, unsigned short scrollOffset,
                        RECT textRect, RECT box, const char* fontName, int pressed, int deepPress, int unicode);

  struct Entry {
    int style = 0, sector = 0;
    COLORREF colour = 0;
    int areaWidth = 0, areaHeight = 0;
    int scrollOffset = 0;
    COLORREF fringeColour = 0, baseColour = 0;
    int contrast = 0;
    bool fringe = false, wrap = false, notLimited = false;
  };
  struct Line {
    const BYTE* chars;
    int count;  // characters (not bytes)
  };

  // Measures and lays out (open for tests).
  int CountLines(int maxWidth, const velkordraw::qvfon::Font& font, const std::vector<BYTE>& parsed, bool wrap,
                 std::vector<Line>* table);
  int LineWidth(const velkordraw::qvfon::Font& font, const BYTE* chars, int count);
  // Number of effect images in the shared cache.
  static int CachedImageCount();

 private:
  CPrjXData* GetPrjXData() const;
  const velkordraw::qvfon::Font* GetTextQVFONFont(const char* fontName);
  const velkordraw::qvfon::Font* FindSubFont(int highByte);
  const velkordraw::qvfon::Font* LoadFont(const std::string& name, bool fromFolder);
  int CharWidth(const velkordraw::qvfon::Font& font, int code);
  bool DrawTextDIBGraphic();
  void CleanUp();
  void DrawText(int x, int y, const velkordraw::qvfon::Font& font, const std::vector<BYTE>& parsed);
  void DrawTextLine(int x, int y, const velkordraw::qvfon::Font& font, const BYTE* chars, int count);
  void DrawGlyph(int x, int y, const velkordraw::qvfon::Glyph& g, const velkordraw::qvfon::Font& sub, bool oneBit,
                 int code);
  void DrawAliased(int x, int y, const velkordraw::qvfon::Glyph& g);
  void DrawAntiAliased(int x, int y, const velkordraw::qvfon::Glyph& g, const velkordraw::qvfon::Font& sub, int code);
  void PackedPixels(int x, int y, const velkordraw::qvfon::Glyph& g, COLORREF colour);
  struct Clip {
    bool needed = false;
    int skipRows = 0, rows = 0, skipCols = 0, cols = 0, top = 0, left = 0;
  };
  Clip ComputeClipping(const velkordraw::qvfon::Glyph& g, int lineHeight) const;

  CObjStateXData* m_pState = nullptr;
  CObjTextStateXData* m_pTextState = nullptr;
  CDibDC* m_pSurface = nullptr;
  Entry m_entry;
  RECT m_area{0, 0, 0, 0};
  int m_lineHeight = 0;
  // The work bitmap: 32-bit, rows of an even number of pixels.
  int m_workWidth = 0, m_workHeight = 0;
  HDC m_workDC = nullptr;
  HBITMAP m_workBitmap = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  BYTE* m_workBits = nullptr;
  // Fonts met during one drawing (the data stays in the project).
  std::vector<std::unique_ptr<velkordraw::qvfon::Font>> m_fonts;
  std::string m_unicodeBase;
  const velkordraw::qvfon::Font* m_subFonts[256] = {nullptr};
  bool m_subFontTried[256] = {false};
};
