// Projects built record by record for the drawer tests, loaded through the
// project data reader, and small surfaces to draw them on.
#pragma once

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dl_builder.h"
#include "qvimage/image.h"
#include "velkordata/prjxdata.h"
#include "velkordraw/dibdc.h"

namespace drawtest {

using namespace dltest;

struct Indicator {
  std::uint32_t colour = 0x0000FF;
  unsigned polarity = 0, dim = 0, type = 0, direction = 0;
  std::uint32_t thickness = 2;
  unsigned colourFlag = 0;
};

// Object records of the kinds the drawers handle.
void Border(Dl& d, const Generic& g, const Appear& a, const Text& t, std::uint32_t cls = 2);
void TextObject(Dl& d, const Generic& g, const Text& t);
void Button(Dl& d, const Generic& g, const Appear& a, const Graphic& image, const Text& t, unsigned translucent = 0);
void Combo(Dl& d, const Generic& g, const Appear& a, const Text& t);
void Gauge(Dl& d, const Generic& g, const Appear& a, const Indicator& i, const Graphic& face = {},
           const Graphic& indicator = {}, const Text& t = {});
void Line(Dl& d, const Generic& g, std::uint32_t colour, std::uint32_t thickness, unsigned translucent = 0);
void Image(Dl& d, const Generic& g, const Graphic& image);
// The state head with a chosen translucent level.
void Head(Dl& d, unsigned translucent = 0);

struct ImageResource {
  std::string name;
  qv::image::Image image;
  unsigned format = 3;  // 3: PNG
};

// A project of one page holding the objects written by the callbacks.
class LoadedProject {
 public:
  LoadedProject(const Page& page, const std::vector<std::function<void(Dl&)>>& objects,
                const std::vector<ImageResource>& images = {});
  bool Loaded() const { return m_loaded; }
  CPrjXDataPC& Data() { return m_project; }
  CPageXData* Page() { return m_page; }
  // The object with the index in file order.
  CObjXData* Object(int index);
  // The page's objects in file order, side by side (as the engine's page
  // keeps its objects for the renderer's walk).
  const std::vector<CObjXData*>& Objects() const { return m_objects; }
  CObjStateXData* State(int index) { return Object(index) ? Object(index)->GetFirstInactiveState() : nullptr; }
  // The display list the project was loaded from.
  const std::vector<std::uint8_t>& DisplayList() const { return m_file; }

 private:
  CPrjXDataPC m_project;
  CPageXData* m_page = nullptr;
  std::vector<CObjXData*> m_objects;
  std::vector<std::uint8_t> m_file;
  bool m_loaded = false;
};

// A surface over (0, 0, width, height) filled with a colour, never copied.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  CDibDC* dib() { return &m_dib; }
  HDC dc() const { return m_dib.GetHDC(); }
  COLORREF Pixel(int x, int y) const { return m_dib.GetPixel(x, y); }
  std::string Picture(const std::map<COLORREF, char>& legend, RECT area) const;

 private:
  CDibDC m_dib;
};

// FNV-1a over the pixels of the canvas's area (0, 0, width, height), row by
// row.
std::uint64_t PixelHash(const Canvas& canvas, int width, int height);

}  // namespace drawtest
