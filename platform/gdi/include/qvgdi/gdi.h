// The raster: device contexts, bitmaps, pens, brushes, fonts and regions
// with the drawing rules the runtime and the design program rely on.
//
// Everything draws into memory bitmaps; no display is needed. The calls
// keep the names and the argument order of the classic graphics interface
// so that drawing code reads as its algorithms are written, but the rules
// are this layer's own and are stated here:
//  - Coordinates are logical; device = logical + viewport origin.
//  - Shapes cover [left, right) x [top, bottom): right and bottom edges are
//    exclusive. The pen lies inside the shape (the outer w pixels of every
//    row and column of it) for a 1-pixel pen and for PS_INSIDEFRAME; a wider
//    PS_SOLID pen is centred on the outline, so the shape first grows by
//    w / 2 on every side. The brush fills what is inside the pen.
//    A pixel belongs to an ellipse or a rounded corner when its centre lies
//    inside the curve. Shapes are aliased.
//  - Lines (MoveToEx/LineTo) are Bresenham lines without their end point.
//  - Polygons fill the pixels whose centres lie inside (alternate rule),
//    then the pen draws the closed outline.
//  - Everything is clipped to the bitmap, the meta region and the clip
//    region (device coordinates); nothing is ever written outside a bitmap.
//  - Bitmaps: device-independent ones have rows padded to 4 bytes (24-bit
//    bottom-up when the header's height is positive); compatible ones are
//    top-down with rows padded to 2 bytes. A 1-bit pixel is 1 for white.
//  - Text: fonts from the 60-byte LOGFONTA form through pango, FreeType and
//    fontconfig; text bytes are in the program's ANSI code page (qvcore's
//    codec), double-byte characters included.
#pragma once

#include <string>
#include <memory>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvgdi/region.h"

namespace qv::gdi {
class GdiObject;
class Bitmap;
class Pen;
class Brush;
class Font;
class Region;
class DeviceContext;
struct FontFace;
}  // namespace qv::gdi

using HGDIOBJ = qv::gdi::GdiObject*;
using HBITMAP = qv::gdi::Bitmap*;
using HPEN = qv::gdi::Pen*;
using HBRUSH = qv::gdi::Brush*;
using HFONT = qv::gdi::Font*;
using HRGN = qv::gdi::Region*;

// ---- structures in their stored layouts -------------------------------------

static_assert(sizeof(LOGFONTA) == 60);

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

struct ABC {
  int abcA;
  UINT abcB;
  int abcC;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header followed by its colour table or, for BI_BITFIELDS, the three
// colour masks (read as DWORDs from where the table starts).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

namespace qv::gdi {
// A header followed by the three colour masks of a BI_BITFIELDS bitmap;
// pass it to CreateDIBSection as a BITMAPINFO.
struct BitfieldsInfo {
  BITMAPINFOHEADER bmiHeader;
  DWORD masks[3];
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};
}  // namespace qv::gdi

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// ---- constants ---------------------------------------------------------------

enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = NULL_BRUSH,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  SYSTEM_FONT = 13,
  DEFAULT_GUI_FONT = 17
};
enum : int { PS_SOLID = 0, PS_NULL = 5, PS_INSIDEFRAME = 6 };
enum : int { BS_SOLID = 0, BS_NULL = 1 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : DWORD {
  SRCCOPY = 0x00CC0020,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
  PATCOPY = 0x00F00021,
  DSTINVERT = 0x00550009
};
enum : UINT {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOCLIP = 0x100,
  DT_EXTERNALLEADING = 0x200,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_EDITCONTROL = 0x2000
};
enum : DWORD { BI_RGB = 0, BI_BITFIELDS = 3 };
enum : UINT { DIB_RGB_COLORS = 0 };
enum : BYTE { TMPF_FIXED_PITCH = 0x01, TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04 };
enum : LONG { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, GB2312_CHARSET = 134 };
enum : BYTE { DEFAULT_QUALITY = 0, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5 };
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

namespace qv::gdi {

enum class ObjectKind { Bitmap, Pen, Brush, Font, Region };

// Base of every drawing object. An object selected into a device context
// is not freed by DeleteObject: it is marked and freed when the last
// context lets it go, so a context never holds a freed object.
class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : m_kind(kind) {}
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind Kind() const { return m_kind; }
  bool IsStock() const { return m_stock; }
  void MarkStock() { m_stock = true; }
  void AddSelection() { ++m_selections; }
  // Returns true when the object was freed.
  bool ReleaseSelection();
  // Frees the object now, or when its last selection ends.
  bool RequestDelete();

 private:
  ObjectKind m_kind;
  bool m_stock = false;
  bool m_deletePending = false;
  int m_selections = 0;
};

class Bitmap : public GdiObject {
 public:
  // Bits per pixel 1, 24 or 32. rowAlign: 4 for device-independent bitmaps,
  // 2 for compatible ones. Returns null when the size is not positive or
  // the pixels would exceed the layer's limit.
  static std::unique_ptr<Bitmap> Make(int width, int height, int bitsPerPixel, bool topDown, int rowAlign, bool dib);
  ~Bitmap() override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int BitsPerPixel() const { return m_bpp; }
  int Stride() const { return m_stride; }
  bool TopDown() const { return m_topDown; }
  bool IsDib() const { return m_dib; }
  BYTE* Bits() {
    Settle();
    return m_bits;
  }
  const BYTE* Bits() const {
    Settle();
    return m_bits;
  }
  std::size_t SizeBytes() const { return static_cast<std::size_t>(m_stride) * m_height; }
  // The row of pixels shown at y (0 = top); y must be inside.
  BYTE* Row(int y) {
    Settle();
    return m_bits + static_cast<std::size_t>(m_topDown ? y : m_height - 1 - y) * m_stride;
  }
  const BYTE* Row(int y) const {
    Settle();
    return m_bits + static_cast<std::size_t>(m_topDown ? y : m_height - 1 - y) * m_stride;
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  // Pixel access in bitmap coordinates; outside pixels read as 0 and are
  // not written. A 1-bit pixel reads as black or white.
  COLORREF Pixel(int x, int y) const;
  void SetPixelColor(int x, int y, COLORREF colour);
  // Fills columns [x0, x1) of row y (already inside the bitmap).
  void FillRowUnchecked(int y, int x0, int x1, COLORREF colour) {
    if (m_bpp == 24 && x1 - x0 <= 4) {
      // A few pixels (pens, glyph pixels, line steps) are written here.
      BYTE* p = Row(y) + static_cast<std::size_t>(x0) * 3;
      for (int x = x0; x < x1; ++x, p += 3) {
        p[0] = GetBValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetRValue(colour);
      }
      return;
    }
    FillRun(y, x0, x1, colour);
  }
  // Puts each pixel of columns [x0, x1) of row y (already inside the
  // bitmap) to its complement, as a pixel written with ~colour would be.
  void InvertRunUnchecked(int y, int x0, int x1);
  // The same for columns [x0, x1) of rows [y0, y1) (already inside).
  void InvertBoxUnchecked(int x0, int y0, int x1, int y1);
  // Fills columns [x0, x1) of rows [y0, y1) (already inside the bitmap).
  void FillBoxUnchecked(int x0, int y0, int x1, int y1, COLORREF colour);
  // Fills rows [y0, y1) of column x (already inside the bitmap).
  void FillColumnUnchecked(int x, int y0, int y1, COLORREF colour);
  // Copies columns [x0, x1) of row `from` to row `to` (both inside).
  void CopyRowUnchecked(int from, int to, int x0, int x1);
  // Fills the whole bitmap with the colour if nothing has touched its
  // pixels yet, sparing the clearing they were due (a page background
  // fills its surface this way); false, and nothing done, otherwise.
  bool FillUntouched(COLORREF colour);
  // Forgets the pixels: the bitmap then reads, clears and fills as one just
  // made (a surface kept between paints gives the pixels a new one would,
  // without asking for new memory).
  void ForgetPixels() { m_uncleared = true; }

  DeviceContext* SelectedInto() const { return m_selectedInto; }
  void SetSelectedInto(DeviceContext* dc) { m_selectedInto = dc; }

  // The largest bitmap the layer makes, in bytes.
  static constexpr std::size_t kMaxBytes = std::size_t(512) << 20;
  // The largest colour bitmap whose clearing waits for its first use.
  static constexpr std::size_t kLazyClearBytes = std::size_t(32) << 20;

 private:
  Bitmap() : GdiObject(ObjectKind::Bitmap) {}
  void FillRun(int y, int x0, int x1, COLORREF colour);
  // The pixels of a bitmap made uncleared are cleared (to 0) when they are
  // first reached.
  void Settle() const {
    if (m_uncleared) Clear();
  }
  void Clear() const;
  int m_width = 0;
  int m_height = 0;
  int m_bpp = 24;
  int m_stride = 0;
  bool m_topDown = true;
  bool m_dib = false;
  BYTE* m_bits = nullptr;
  mutable bool m_uncleared = false;
  DeviceContext* m_selectedInto = nullptr;
};

class Pen : public GdiObject {
 public:
  Pen(int style, int width, COLORREF colour)
      : GdiObject(ObjectKind::Pen),
        m_style(style),
        m_width(width < 1 ? 1 : (width > (1 << 20) ? (1 << 20) : width)),
        m_colour(colour & 0xFFFFFF) {}
  int Style() const { return m_style; }
  int Width() const { return m_width; }
  COLORREF Colour() const { return m_colour; }
  bool IsNull() const { return m_style == PS_NULL; }

 private:
  int m_style;
  int m_width;
  COLORREF m_colour;
};

class Brush : public GdiObject {
 public:
  Brush(int style, COLORREF colour) : GdiObject(ObjectKind::Brush), m_style(style), m_colour(colour & 0xFFFFFF) {}
  int Style() const { return m_style; }
  COLORREF Colour() const { return m_colour; }
  bool IsNull() const { return m_style == BS_NULL; }

 private:
  int m_style;
  COLORREF m_colour;
};

class Font : public GdiObject {
 public:
  explicit Font(const LOGFONTA& lf) : GdiObject(ObjectKind::Font), m_lf(lf) {}
  ~Font() override;
  const LOGFONTA& LogFont() const { return m_lf; }
  // The resolved face, made on first use.
  FontFace& Face();

 private:
  LOGFONTA m_lf;
  std::shared_ptr<FontFace> m_face;
};

class Region : public GdiObject {
 public:
  explicit Region(RegionData data) : GdiObject(ObjectKind::Region), m_data(std::move(data)) {}
  RegionData& Data() { return m_data; }
  const RegionData& Data() const { return m_data; }

 private:
  RegionData m_data;
};

// A memory device context: the selected bitmap and drawing state.
class DeviceContext {
 public:
  DeviceContext();
  // A context drawing on the bitmap another context holds (see
  // CreateContextSharing): it has no bitmap of its own.
  explicit DeviceContext(Bitmap* shared);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  Bitmap* bitmap;  // never null: a 1 x 1 monochrome bitmap until one is selected
  Pen* pen;
  Brush* brush;
  Font* font;
  POINT viewportOrg{0, 0};
  POINT currentPos{0, 0};
  COLORREF textColour = 0;
  COLORREF bkColour = 0xFFFFFF;
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  // Device coordinates; null pointer = no limit.
  std::unique_ptr<RegionData> clip;
  std::unique_ptr<RegionData> meta;

  // Calls f(x0, x1) for the parts of row y (device) in [x0, x1) that
  // drawing may touch: inside the bitmap, the meta and the clip region.
  template <class F>
  void ForClippedSpans(int y, int x0, int x1, F&& f) const;
  void FillSpan(int y, int x0, int x1, COLORREF colour) {
    ForClippedSpans(y, x0, x1, [&](int a, int b) { bitmap->FillRowUnchecked(y, a, b, colour); });
  }
  // Fills the device rectangle [x0, x1) x [y0, y1) as far as drawing may
  // touch it.
  void FillBox(int x0, int y0, int x1, int y1, COLORREF colour);
  // Fills rows [y0, y1) of device column x as far as drawing may touch it.
  void FillColumn(int x, int y0, int y1, COLORREF colour);
  // True while no bitmap has been selected into the context (it draws on
  // its own 1 x 1 one).
  bool HasDefaultBitmap() const { return bitmap == m_defaultBitmap.get(); }
  // True when nothing but the bitmap's own bounds limits drawing.
  bool Unclipped() const { return !meta && !clip; }
  // True when drawing may touch exactly the pixels of DrawableBox(): the
  // meta and clip regions, where there are any, are single rectangles.
  bool DrawableIsBox() const { return (!meta || meta->IsSingleRect()) && (!clip || clip->IsSingleRect()); }
  void Plot(int x, int y, COLORREF colour);
  bool MayDraw(int x, int y) const;
  // The device rectangle drawing may reach (bitmap, meta and clip bounds).
  RECT DrawableBox() const;

 private:
  void SelectStockObjects();
  std::unique_ptr<Bitmap> m_defaultBitmap;
};

template <class F>
void DeviceContext::ForClippedSpans(int y, int x0, int x1, F&& f) const {
  if (y < 0 || y >= bitmap->Height()) return;
  if (x0 < 0) x0 = 0;
  if (x1 > bitmap->Width()) x1 = bitmap->Width();
  if (x0 >= x1) return;
  // A region that is one rectangle narrows the span; any other gives the
  // row's spans.
  auto narrow = [&](const RegionData& region, const std::vector<Span>*& row) {
    if (region.IsSingleRect()) {
      const Band& band = region.Bands().front();
      if (y < band.top || y >= band.bottom) return false;
      const Span& span = band.spans.front();
      if (x0 < span.left) x0 = span.left;
      if (x1 > span.right) x1 = span.right;
      return x0 < x1;
    }
    row = region.Row(y);
    return row != nullptr;
  };
  const std::vector<Span>* metaRow = nullptr;
  if (meta && !narrow(*meta, metaRow)) return;
  const std::vector<Span>* clipRow = nullptr;
  if (clip && !narrow(*clip, clipRow)) return;
  if (!metaRow && !clipRow) {
    f(x0, x1);
    return;
  }
  auto second = [&](int a, int b) {
    if (!clipRow || !metaRow) {
      f(a, b);
      return;
    }
    for (const Span& s : *clipRow) {
      int l = s.left > a ? s.left : a;
      int r = s.right < b ? s.right : b;
      if (l < r) f(l, r);
    }
  };
  const std::vector<Span>* first = metaRow ? metaRow : clipRow;
  for (const Span& s : *first) {
    int l = s.left > x0 ? s.left : x0;
    int r = s.right < x1 ? s.right : x1;
    if (l < r) second(l, r);
  }
}

// Fonts come from fontconfig. By default the machine's configuration is
// used; SetFontDirectory makes the layer see only the font files of one
// folder (tests pin their fonts this way). Returns false when the folder
// cannot be used. Safe to call at any time; faces resolved before are
// dropped.
bool SetFontDirectory(const char* folder);
// Back to the machine's font configuration.
void UseSystemFonts();
// Begins reading the font configuration the layer uses (the machine's, or
// the folder's SetFontDirectory pinned) and returns at once: the reading
// goes on beside the caller, and the first text measured or face listed
// waits only for what is left of it. A program that will measure text
// later calls it early; it changes no font, and once the configuration is
// read it does nothing.
void BeginFontConfiguration();
// The family that a face name of a project asks for: the metric-compatible
// family for the common faces ("Arial" -> "Liberation Sans" ...), the name
// itself (in UTF-8) otherwise.
std::string FamilyForFaceName(const char* faceName, int length);
// The face names a project can use: the families the layer's fonts hold
// (in the ANSI code page) and the common faces that a metric-compatible
// family among them stands in for ("Arial" when "Liberation Sans" is
// there).
std::vector<std::string> InstalledFaceNames();
// Changes whenever the fonts the layer sees change (SetFontDirectory,
// UseSystemFonts): what was worked out from earlier faces is stale then.
unsigned FontGeneration();
// The family fontconfig actually chose for a font (UTF-8).
std::string ResolvedFamily(HFONT font);
// The names of the font families the layer sees (UTF-8), in no set order.
std::vector<std::string> ListFontFamilies();

}  // namespace qv::gdi

// ---- the calls ---------------------------------------------------------------

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
int GetObjectA(HGDIOBJ object, int size, void* out);

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int which);
HFONT CreateFontIndirectA(const LOGFONTA* lf);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, qv::gdi::ObjectKind kind);
BOOL DeleteObject(HGDIOBJ object);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Clip regions are in device coordinates; a null region removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// Copies the clip region into the region: 1, or 0 (the region untouched)
// when the context has no clip region, -1 on a bad argument.
int GetClipRgn(HDC dc, HRGN region);
// Makes the current clip part of the meta region, which limits drawing
// beneath every later clip region; the clip region becomes none.
int SetMetaRgn(HDC dc);
int GetClipBox(HDC dc, RECT* box);

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL LPtoDP(HDC dc, POINT* points, int count);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// The part of the ellipse in the box from the ray through the start point
// counterclockwise to the ray through the end point, drawn with the pen
// (the same point twice draws the whole ellipse).
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL LineTo(HDC dc, int x, int y);
// A one-pixel 3-D frame just inside the rectangle: its top and left edges
// in one colour, its bottom and right ones in the other (raised with the
// light colour first, sunken with the dark one first). The pen and the
// current position are as they were afterwards.
void Draw3dFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                    UINT transparentColour);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);
BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, INT* widths);
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);

namespace qv::gdi {

// Fills, in logical coordinates, the pixels of the shape that the hole
// (when there is one) leaves out: what FillRgn fills of the region that
// CombineRgn makes of their two regions with RGN_DIFF, without making them.
// Rows of the same columns are filled as one box.
BOOL FillShape(HDC dc, const Shape& shape, const Shape* hole, COLORREF colour);

// A memory device context of a new context's state (its pens, brushes,
// colours, origin and no clipping) drawing on the bitmap selected into dc:
// the same pixels, shared, while dc keeps its bitmap selected. The bitmap
// stays until both contexts have let it go; the new context is freed with
// DeleteDC. Null for a null dc.
HDC CreateContextSharing(HDC dc);

// Inverts `count` pixels of row y, every `step` columns from column x
// (logical), as PatBlt with DSTINVERT does each of them: a row of dots.
// False when step or count is not positive.
BOOL InvertDots(HDC dc, int x, int y, int step, int count);

// The header of an uncompressed 24-bit bitmap of the size: its rows run
// bottom-up for a positive height, top-down for a negative one.
BITMAPINFO Rgb24Info(int width, int height);

// A memory device context with a 24-bit device-independent bitmap of the
// size selected into it (rows bottom-up, or top-down when asked), made by
// the constructor and given up by the destructor. A size the bitmap cannot
// take leaves the context without one: ok() is false and nothing is drawn.
class DibSurface {
 public:
  DibSurface(int width, int height, bool topDown = false);
  ~DibSurface();
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  bool ok() const { return m_bitmap != nullptr; }
  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The pixels as the bitmap keeps them, and the bytes from one kept row to
  // the next (three a pixel, padded to a multiple of four).
  BYTE* bits() const { return m_bits; }
  int stride() const { return (m_width * 3 + 3) & ~3; }
  // The row shown at y (0 = top) as blue, green, red; y must be inside.
  BYTE* Row(int y) const { return m_bitmap->Row(y); }
  // The colour shown at (x, y), which must be inside.
  COLORREF Pixel(int x, int y) const {
    const BYTE* p = Row(y) + static_cast<std::size_t>(x) * 3;
    return RGB(p[2], p[1], p[0]);
  }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  BYTE* m_bits = nullptr;
};

}  // namespace qv::gdi
