/*
 * Draws on in-memory bitmaps and reads the pixels back, as text or against a reference drawing. A
 * Surface pairs a DC with the bitmap selected into it; its fills and pixel reads go straight to
 * the bitmap, so the DC's origin and clip do not affect them. Picture and Lines build the same row
 * format, so their results compare directly.
 */
#include "qvgditesting/testing.h"

#include <cstring>
#include "qvcore/logfont.h"

namespace qv::gdi::testing {

Surface::Surface(int width, int height, int bitsPerPixel, bool topDown, COLORREF fill)
    : m_width(width), m_height(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory; m_height stays positive, so loops over y
  // work for both layouts.
  info.bmiHeader.biHeight = topDown ? -height : height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  m_dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<BYTE*>(bits);
  if (m_bitmap) m_previous = SelectObject(m_dc, m_bitmap);
  Fill(fill);
}

Surface::~Surface() {
  // The bitmap must leave the DC first: deleting it while selected would not free it at once.
  if (m_previous) SelectObject(m_dc, m_previous);
  if (m_bitmap) DeleteObject(m_bitmap);
  DeleteDC(m_dc);
}

void Surface::Fill(COLORREF c) {
  if (!m_bitmap) return;
  for (int y = 0; y < m_height; ++y) m_bitmap->FillRowUnchecked(y, 0, m_width, c);
}

std::string Surface::Picture(const std::map<COLORREF, char>& legend) const {
  return Picture(legend, RECT{0, 0, m_width, m_height});
}

std::string Surface::Picture(const std::map<COLORREF, char>& legend, RECT area) const {
  std::string out;
  for (int y = area.top; y < area.bottom; ++y) {
    // The separator goes before each row but the first, so "..#" over ".##" gives "..#\n.##" with
    // no trailing newline.
    if (y > area.top) out += '\n';
    for (int x = area.left; x < area.right; ++x) {
      auto it = legend.find(Pixel(x, y));
      out += it == legend.end() ? '?' : it->second;
    }
  }
  return out;
}

std::string Lines(std::initializer_list<const char*> rows) {
  std::string out;
  bool first = true;
  for (const char* r : rows) {
    if (!first) out += '\n';
    out += r;
    first = false;
  }
  return out;
}

bool PinFonts() { return SetFontDirectory(kLiberationFolder); }

LOGFONTA MakeFont(const char* face, int height, int weight, bool italic) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  qv::SetFaceName(lf, face);
  return lf;
}

SelectedFont::SelectedFont(HDC dc, const LOGFONTA& lf)
    : m_dc(dc), m_font(CreateFontIndirectA(&lf)), m_previous(SelectObject(dc, m_font)) {}

SelectedFont::~SelectedFont() {
  SelectObject(m_dc, m_previous);
  DeleteObject(m_font);
}

std::vector<ClipOutcome> DrawUnderClips(int width, int height, const std::function<void(Surface&)>& draw,
                                        const std::vector<ClipCase>& cases) {
  Surface whole(width, height);
  draw(whole);
  std::vector<ClipOutcome> outcomes;
  for (const ClipCase& c : cases) {
    Surface s(width, height);
    HRGN inside = CreateRectRgn(0, 0, width, height);
    if (c.meta) {
      SelectClipRgn(s.dc(), c.meta);
      // Moves the clip just selected into the meta region and resets the clip, so the next
      // SelectClipRgn narrows the meta region instead of replacing it.
      SetMetaRgn(s.dc());
      CombineRgn(inside, inside, c.meta, RGN_AND);
    }
    SelectClipRgn(s.dc(), c.clip);
    CombineRgn(inside, inside, c.clip, RGN_AND);
    draw(s);
    ClipOutcome outcome;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool in = PtInRegion(inside, x, y);
        const COLORREF expected = in ? whole.Pixel(x, y) : RGB(255, 255, 255);
        // Counts on after a mismatch; zero tells the caller that nothing visible was drawn inside
        // the clip.
        outcome.inked += in && s.Pixel(x, y) != RGB(255, 255, 255);
        if (s.Pixel(x, y) != expected && outcome.mismatch.empty())
          outcome.mismatch = std::string(c.what) + " at " + std::to_string(x) + "," + std::to_string(y);
      }
    outcomes.push_back(outcome);
    DeleteObject(inside);
    // The caller's handles die here, so two cases must not share a region.
    if (c.meta) DeleteObject(c.meta);
    DeleteObject(c.clip);
  }
  return outcomes;
}

}  // namespace qv::gdi::testing
