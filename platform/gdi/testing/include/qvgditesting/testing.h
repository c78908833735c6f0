// Helpers for tests that draw on small surfaces and compare exact pixels.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qvgdi/gdi.h"

namespace qv::gdi::testing {

// The folder of the metric-compatible fonts that tests pin themselves to.
constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation";

// A memory DC with its own device-independent bitmap selected, cleared to
// a colour. Destroyed with everything it made.
class Surface {
 public:
  Surface(int width, int height, int bitsPerPixel = 24, bool topDown = false, COLORREF fill = RGB(255, 255, 255));
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  BYTE* bits() const { return m_bits; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  COLORREF Pixel(int x, int y) const { return m_bitmap->Pixel(x, y); }
  void Fill(COLORREF c);
  // Rows of characters, one per pixel, joined by '\n': each colour is shown
  // by its character in the legend, any other colour as '?'.
  std::string Picture(const std::map<COLORREF, char>& legend) const;
  std::string Picture(const std::map<COLORREF, char>& legend, RECT area) const;

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  BYTE* m_bits = nullptr;
};

// A picture written as lines for readability: Lines({"..#", ".##"}).
std::string Lines(std::initializer_list<const char*> rows);

// Points the text layer at the Liberation fonts only (fails the calling
// test when they are missing).
bool PinFonts();

LOGFONTA MakeFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false);

// A font made and selected into a context for the life of this object.
class SelectedFont {
 public:
  SelectedFont(HDC dc, const LOGFONTA& lf);
  SelectedFont(HDC dc, const char* face, int height, int weight = FW_NORMAL)
      : SelectedFont(dc, MakeFont(face, height, weight)) {}
  ~SelectedFont();
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  HFONT font() const { return m_font; }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous;
};

// A clip to draw under: a region, inside a meta region or not (null).
struct ClipCase {
  const char* what;
  HRGN meta;
  HRGN clip;
};

// What drawing under one clip gave: the first pixel that differs from
// what it must be ("" when none), and how many pixels inside the clip are
// not white.
struct ClipOutcome {
  std::string mismatch;
  int inked = 0;
};

// Draws with `draw` on a white surface of the size without a clip, then on
// a fresh one under each case's clip: inside the clip every pixel must be
// the one drawn without it, outside the surface must stay white. Deletes
// the cases' regions.
std::vector<ClipOutcome> DrawUnderClips(int width, int height, const std::function<void(Surface&)>& draw,
                                        const std::vector<ClipCase>& cases);

}  // namespace qv::gdi::testing
