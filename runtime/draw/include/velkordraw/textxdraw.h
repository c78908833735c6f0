// The text drawer: the text of one object state, plain (the context's
// text output), rendered by the drawer itself (smooth, embossed, raised,
// drop shadow) or in a bitmap font of the project.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvgdi/gdi.h"
#include "velkordraw/objxdraw.h"

class CDrawBitmapFont;

// The text sectors 0 to 8, row by row from the top left.
UINT TextSectorFormat(int sector);

class CTextXDraw : public virtual CObjXDraw {
 public:
  CTextXDraw(CObjXData* object, CObjStateXData* state, int = 0);
  ~CTextXDraw() override;
  int Draw(CDibDC* surface) override;
  int DoDraw(CDibDC* surface);
  // Draws the text three times, at (2, 2), (1, 1) and (0, 0) of the rect.
  void DrawTextIndirect(HDC dc, RECT* rect, const char* text);
  // What the drawings that follow reach, for a caller that keeps what they
  // drew: the box (logical coordinates) every pixel a rendered glyph lays
  // (smooth, embossed or raised text) lies in, each such pixel's value
  // made from its own value alone; `glyphsOnly` stays true while nothing
  // else was drawn (plain or drop-shadow text, a bitmap font, the
  // separate surface of a script's text). Null stops it.
  struct Reach {
    RECT box{0, 0, 0, 0};
    bool glyphsOnly = true;
  };
  void TrackReach(Reach* reach) { m_reach = reach; }

  // The text as byte text (code units of 16-bit text are kept as pairs of
  // bytes in the machine's order when the font is a Unicode bitmap font).
  struct TextBuffer {
    std::string bytes;
    std::u16string wide;
    bool unicode = false;
    bool Empty() const { return unicode ? wide.empty() : bytes.empty(); }
  };

  // The layout and formatting steps, open to the kind drawers and tests.
  UINT GetTextFormat() const { return m_textFormat; }
  void SetTextSector(UINT format);
  static int GetNumOfLines(const char* text);
  TextBuffer FormatIndirectText(const TextBuffer& text) const;
  // Whether the state's text type is one FormatIndirectText changes.
  bool FormatsIndirectText() const;
  std::string FormatText(const std::string& text, HDC dc, int& lineHeight);
  std::string FormatWordWrapText(HDC workDC, HBITMAP workBitmap, const std::string& text);
  RECT SetTextLocation(HDC dc, const TextBuffer& text);
  void JustifyText(RECT* rect, const TextBuffer& text);
  int GetTextDrawType() const;
  int GetCodePage() const { return m_codePage; }
  const char* GetLocaleName() const { return m_localeName; }

  // Rendered text (the glyph measure and the renderers).
  struct Glyph {
    int top = 0, A = 0, B = 0, C = 0, rows = 0, advance = 0;
    std::vector<BYTE> bits;  // rows x ceil(B / 8) bytes when asked for
  };
  int PrepareCharacter(HDC workDC, HBITMAP workBitmap, unsigned short character, Glyph& glyph, int measureOnly);
  // Draws one character into the work bitmap and cuts out its inked rows.
  void RenderGlyph(HDC workDC, HBITMAP workBitmap, unsigned short character, Glyph& glyph);
  int ValidateFont(HDC workDC, const LOGFONTA* font, const char* text);
  static std::vector<BYTE> CreateCharacterAntiAliased(long inkWidth, long rows, const std::vector<BYTE>& bits);
  std::string FormatWordWrapTextEx(HDC workDC, HBITMAP workBitmap, const std::string& text);
  int DrawTextExA(CDibDC* surface, const LOGFONTA* font, RECT* rect, const std::string& text);
  int DrawInternationalTextEx(CDibDC* surface, const LOGFONTA* font, RECT* rect, const std::string& text);

 protected:
  int FrameWidth() const;
  COLORREF AppearFaceColor() const;
  WORD AppearFaceFlag() const;
  int Margin() const { return std::max(FrameWidth(), 8); }

 private:
  struct Work;  // a work font, DC and bitmap for measuring and rendering

 public:
  struct CoverageMap;  // a glyph's coverage levels and its inked columns

 private:
  int DrawTextA(CDibDC* surface, RECT* rect, const TextBuffer& text);
  int DrawCachedText(CDibDC* surface, RECT* rect, const TextBuffer& text);
  void PrepareText(CDibDC* surface, HFONT font, RECT* rect, const TextBuffer& text);
  HRGN CreateRegion(HDC dc, int left, int top, int right, int bottom);
  int ChooseRenderer(CDibDC* surface, RECT* rect, const TextBuffer& text);
  int CharWidthHalved(Work& work, unsigned short character);
  bool IsMultibyte(const std::string& text) const;
  int DrawCharacter(CDibDC* surface, int x, int y, int width, int height, COLORREF colour, const CoverageMap& map);
  // The lines' bottoms and, but for text from the left, their left ends.
  void GetEachLinePos(Work& work, const std::string& text, bool doubleByte, int& lineCount,
                      std::vector<int>& lineBottoms, std::vector<int>& lefts);
  int GetRightJustLeftPos(Work& work, const std::string& text, bool doubleByte, const RECT& rect);
  int RenderText(CDibDC* surface, const LOGFONTA* font, RECT* rect, const std::string& text, bool doubleByte);

  CObjTextStateXData* m_pTextState = nullptr;
  UINT m_textFormat = 0;
  char m_localeName[256] = {0};
  UINT m_codePage = 0;
  std::unique_ptr<CDrawBitmapFont> m_pBitmapFont;
  Reach* m_reach = nullptr;
};
