/*
 * Builds whole project files in memory from a few parameters, loads them, and turns drawn pixels
 * into values a test can compare. The free functions each append one object record to a byte
 * writer; LoadedProject runs such writers in order, wraps their bytes in a page record, adds the
 * encoded images and passes the result to the loader. Canvas supplies the filled surface to draw
 * on, read back as a hash or as text. Fields are written in the order the loader reads them, so
 * moving or resizing one shifts all that follow.
 */
#include "fixture.h"

namespace drawtest {

void Head(Dl& d, unsigned translucent) { StateHead(d, 0, translucent); }

// Blocks nest: the inner one is closed before the object around it. An empty text is still written
// with its font and layout fields, unlike in Button and Gauge.
void Border(Dl& d, const Generic& g, const Appear& a, const Text& t, std::uint32_t cls) {
  const std::size_t at = d.openObj(cls);
  GenericPart(d, g);
  d.u16(1);
  const std::size_t st = d.open();
  Head(d);
  AppearBlock(d, a);
  TextBlock(d, t);
  d.close(st);
  d.closeObj(at);
}

void TextObject(Dl& d, const Generic& g, const Text& t) {
  const std::size_t at = d.openObj(5);
  GenericPart(d, g);
  d.u16(1);
  const std::size_t st = d.open();
  Head(d);
  TextBlock(d, t);
  d.close(st);
  d.closeObj(at);
}

void Button(Dl& d, const Generic& g, const Appear& a, const Graphic& image, const Text& t, unsigned translucent) {
  const std::size_t at = d.openObj(20);
  GenericPart(d, g);
  d.str("");
  d.u16(1);
  const std::size_t st = d.open();
  Head(d, translucent);
  AppearBlock(d, a);
  GraphicBlock(d, image);
  // With an empty text none of the other fields of t reach the file, so a font or height set there
  // has no effect.
  if (t.text.empty())
    EmptyTextBlock(d);
  else
    TextBlock(d, t);
  d.close(st);
  d.u16(0);
  d.u8(0);
  d.closeObj(at);
}

void Combo(Dl& d, const Generic& g, const Appear& a, const Text& t) {
  const std::size_t at = d.openObj(29);
  GenericPart(d, g);
  d.u16(1);
  const std::size_t st = d.open();
  Head(d);
  // Five 16-bit and four 8-bit zeros, 14 bytes, then an empty string; the appearance block is
  // found only after exactly these.
  d.u16(0).u8(0).u16(0).u8(0).u16(0).u8(0).u16(0).u16(0).u8(0).str("");
  AppearBlock(d, a);
  TextBlock(d, t);
  d.close(st);
  d.closeObj(at);
}

void Gauge(Dl& d, const Generic& g, const Appear& a, const Indicator& i, const Graphic& face, const Graphic& indicator,
           const Text& t) {
  const std::size_t at = d.openObj(18);
  GenericPart(d, g);
  d.u32(0).u16(1);
  const std::size_t st = d.open();
  Head(d);
  // Polarity, dim, type and direction have one byte each, while the thickness has 32 bits and can
  // carry a value such as 100000.
  d.u32(i.colour).u8(i.polarity).u8(i.dim).u8(i.type).u8(i.direction).u32(i.thickness);
  AppearBlock(d, a);
  if (t.text.empty())
    EmptyTextBlock(d);
  else
    TextBlock(d, t);
  GraphicBlock(d, face);
  GraphicBlock(d, indicator);
  d.u16(i.colourFlag);
  d.close(st);
  d.u16(65535).u16(0);
  d.closeObj(at);
}

void Line(Dl& d, const Generic& g, std::uint32_t colour, std::uint32_t thickness, unsigned translucent) {
  const std::size_t at = d.openObj(4);
  GenericPart(d, g);
  d.u16(1);
  const std::size_t st = d.open();
  Head(d, translucent);
  d.u32(colour).u32(thickness);
  d.close(st);
  d.closeObj(at);
}

void Image(Dl& d, const Generic& g, const Graphic& image) {
  const std::size_t at = d.openObj(19);
  GenericPart(d, g);
  d.u16(1);
  const std::size_t st = d.open();
  Head(d);
  GraphicBlock(d, image);
  d.close(st);
  d.closeObj(at);
}

// The controls are written first because the page record takes both their count and their bytes.
// The count is the number of callbacks, so each callback must write exactly one object.
LoadedProject::LoadedProject(const dltest::Page& page, const std::vector<std::function<void(Dl&)>>& objects,
                             const std::vector<ImageResource>& images) {
  Dl controls;
  for (const auto& write : objects) write(controls);
  Dl body;
  PageRecord(body, page, static_cast<unsigned>(objects.size()), controls.b);
  body.u16(static_cast<unsigned>(images.size()));
  for (const ImageResource& r : images) {
    std::vector<std::uint8_t> bytes;
    // Format 3 is encoded as PNG and any other value as BMP; the same number is stored in the
    // record below, so bytes and format agree.
    if (r.format == 3)
      qv::image::EncodePng(r.image, bytes);
    else
      qv::image::EncodeBmp(r.image, bytes);
    const std::size_t at = body.open();
    body.str(r.name).u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
    body.u32(static_cast<std::uint32_t>(r.image.Width())).u32(static_cast<std::uint32_t>(r.image.Height()));
    body.u8(1).u16(24).u16(r.format);
    body.close(at);
  }
  body.u16(0).u16(0).u16(0).u8(0).str("").u16(5).str("").u16(0).u8(0);
  // An ordinary compile, as a user's project is: an engine that loads the
  // list shows no join numbers.
  dltest::Project p;
  p.debug = 0;
  p.firstPage = page.name;
  m_file = File(p, 1, body);
  // The outcome is only stored, as a constructor cannot use the fatal assertions; tests check
  // Loaded() before relying on objects. Without a page the object list stays empty and Object()
  // gives null.
  m_loaded = m_project.LoadPrjDataFromMemory(m_file.data(), m_file.size(), nullptr) != 0;
  m_page = m_project.GetFirstPage();
  if (m_page)
    for (CObjXData* o : m_page->Objects()) m_objects.push_back(o);
}

CObjXData* LoadedProject::Object(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < m_objects.size() ? m_objects[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

Canvas::Canvas(int width, int height, COLORREF fill) {
  RECT r{0, 0, width, height};
  m_dib.Create(nullptr, &r);
  HBRUSH b = CreateSolidBrush(fill);
  FillRect(m_dib.GetHDC(), &r, b);
  DeleteObject(b);
}

// FNV-1a over the rows from the top, three bytes a pixel, red first: RGB(1, 2, 3) feeds 1, 2, 3.
// The size is not mixed in, so one colour over 2 by 8 and over 4 by 4 pixels hashes alike.
std::uint64_t PixelHash(const Canvas& canvas, int width, int height) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF p = canvas.Pixel(x, y);
      for (int i = 0; i < 3; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
      }
    }
  return h;
}

// One character a pixel, with '?' for a colour the legend lacks. Right and bottom are exclusive
// and newlines stand only between rows: an area of 3 by 2 gives 7 characters.
std::string Canvas::Picture(const std::map<COLORREF, char>& legend, RECT area) const {
  std::string out;
  for (int y = area.top; y < area.bottom; ++y) {
    if (y > area.top) out += '\n';
    for (int x = area.left; x < area.right; ++x) {
      auto it = legend.find(Pixel(x, y));
      out += it == legend.end() ? '?' : it->second;
    }
  }
  return out;
}

}  // namespace drawtest
