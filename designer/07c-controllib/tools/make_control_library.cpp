// Writes the control library shipped with the program into a folder, from
// its sources (data/controls):
//   make_control_library <source folder> <library folder>
// The descriptions, schemas, "PropertyDef.xsd", "LibraryManifest.xml" and
// the project's, pages' and subpage references' own descriptions and
// schemas are copied; the preview picture of every state and the thumbnail of
// every control that the manifest names are drawn here; every theme XML is
// packed into the theme package the manifest names. The result is the
// system package folder the control library reads.
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "qvimage/image.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qv::image::Image;
using qv::image::Rgba;

namespace {

// The colours the pictures are drawn in, by the names the manifest's
// <PictureColors> gives them (the shipped theme's colours); a page in
// another theme shows each as its theme's colour of that name.
Rgba kFace, kFacePressed, kFrame, kText, kAccent;

constexpr Rgba kClear{0, 0, 0, 0};

void Fill(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
  for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) img.SetPixel(x, y, c);
}

// A rounded box with a one-pixel frame.
void Box(Image& img, int x0, int y0, int x1, int y1, int radius, Rgba face, Rgba frame) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int dx = x < x0 + radius ? x0 + radius - x : x >= x1 - radius ? x - (x1 - radius - 1) : 0;
      const int dy = y < y0 + radius ? y0 + radius - y : y >= y1 - radius ? y - (y1 - radius - 1) : 0;
      const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      if (d > radius) continue;
      const bool edge = d > radius - 1.5 || x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
      if (x >= 0 && y >= 0 && x < img.Width() && y < img.Height()) img.SetPixel(x, y, edge ? frame : face);
    }
}

// Text stands for itself as a row of bars (the pictures carry no font).
void TextBars(Image& img, int x0, int y, int width, int height, Rgba c) {
  for (int x = x0, i = 0; x < x0 + width; ++i) {
    const int w = 4 + (i * 5) % 9;
    Fill(img, x, y, std::min(x + w, x0 + width), y + height, c);
    x += w + 3;
  }
}

// A control's picture in a state. The state pictures leave out the text of
// a control that has a label (the page draws it in its theme's font); the
// thumbnails show it as bars.
Image Draw(const std::string& kind, const std::string& state, int w, int h, bool text) {
  Image img(w, h, kClear);
  const bool pressed = state == "Pressed" || state == "Selected";
  // The templates of a device's controls look like the controls they
  // stand for.
  const std::string control = kind == "DSP_Button"        ? "Button"
                              : kind == "DSP_Enumeration" ? "List"
                              : kind == "DSP_FaderSlider" ? "FaderSliderVertical"
                                                          : kind;
  if (control == "Button" || control == "AdvancedButton") {
    // Pressed darkens the face; selected (its feedback on) lights it.
    Box(img, 0, 0, w, h, h / 4, state == "Selected" ? kAccent : pressed ? kFacePressed : kFace, kFrame);
    if (text) TextBars(img, w / 4, h / 2 - h / 10, w / 2, std::max(2, h / 5), kText);
  } else if (control == "DSP_Preset_Button") {
    // A button with the preset's mark, a dot at its left, lit while pressed.
    Box(img, 0, 0, w, h, h / 4, pressed ? kFacePressed : kFace, kFrame);
    const int r = std::max(2, h / 8);
    Box(img, h / 3 - r, h / 2 - r, h / 3 + r, h / 2 + r, r, pressed ? kText : kAccent, kFrame);
    if (text) TextBars(img, w / 3, h / 2 - h / 10, w / 2, std::max(2, h / 5), kText);
  } else if (control == "DSP_VUMeter") {
    // A column of segments, the lower half lit.
    Box(img, 0, 0, w, h, 3, kFace, kFrame);
    const int segments = 12, step = std::max(3, (h - 6) / segments);
    for (int i = 0; i < segments; ++i) {
      const int bottom = h - 3 - i * step;
      Fill(img, 4, bottom - step + 1, w - 4, bottom, i < segments / 2 ? kAccent : kFacePressed);
    }
  } else if (control == "Slider") {
    Box(img, 0, h / 2 - h / 8, w, h / 2 + h / 8, h / 8, kFace, kFrame);
    Fill(img, 2, h / 2 - h / 16, w / 2, h / 2 + h / 16, kAccent);
    Box(img, w / 2 - h / 3, h / 6, w / 2 + h / 3, h - h / 6, h / 4, pressed ? kFacePressed : kFrame, kText);
  } else if (control == "FaderSliderHorizontal" || control == "FaderSliderVertical") {
    // A fader: its track along the long side, the knob halfway.
    const bool across = control == "FaderSliderHorizontal";
    const int len = across ? w : h, thick = across ? h : w;
    Image along(len, thick, kClear);
    Box(along, 0, thick / 2 - thick / 8, len, thick / 2 + thick / 8, thick / 8, kFace, kFrame);
    Fill(along, 2, thick / 2 - thick / 16, len / 2, thick / 2 + thick / 16, kAccent);
    Box(along, len / 2 - thick / 4, thick / 8, len / 2 + thick / 4, thick - thick / 8, thick / 6,
        pressed ? kFacePressed : kFrame, kText);
    // The vertical fader fills from the bottom.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetPixel(x, y, across ? along.Pixel(x, y) : along.Pixel(h - 1 - y, x));
  } else if (control == "Gauge" || control == "LiquidGaugeHorizontal") {
    Box(img, 0, 0, w, h, 3, kFace, kFrame);
    Fill(img, 3, 3, w / 2, h - 3, kAccent);
  } else if (control == "LiquidGaugeVertical") {
    Box(img, 0, 0, w, h, 3, kFace, kFrame);
    Fill(img, 3, h / 2, w - 3, h - 3, kAccent);
  } else if (control == "Border") {
    Box(img, 0, 0, w, h, 6, kClear, kFrame);
    Box(img, 3, 3, w - 3, h - 3, 4, kClear, kFace);
  } else if (control == "EmbeddedVideo") {
    // A dark screen with a play mark.
    Box(img, 0, 0, w, h, 2, Rgba{0x10, 0x12, 0x16, 255}, kFrame);
    const int cx = w / 2, cy = h / 2, r = std::max(4, std::min(w, h) / 6);
    for (int y = cy - r; y <= cy + r; ++y) {
      const int reach = r - std::abs(y - cy);
      Fill(img, cx - r / 2, y, cx - r / 2 + reach * 3 / 2, y + 1, kAccent);
    }
  } else if (control == "Label" || control == "FormattedText") {
    if (text) TextBars(img, 4, h / 2 - h / 6, w - 8, std::max(2, h / 3), kText);
  } else if (control == "Image" || control == "ImageObject") {
    Box(img, 0, 0, w, h, 2, kFace, kFrame);
    for (int x = 4; x < w - 4; ++x) {  // hills under a sun
      const int top = h - 4 - static_cast<int>((h / 3) * (0.6 + 0.4 * std::sin(x * 6.3 / w)));
      Fill(img, x, top, x + 1, h - 4, kAccent);
    }
    Box(img, w - w / 3, h / 6, w - w / 3 + h / 5, h / 6 + h / 5, h / 10, kText, kText);
  } else if (control == "List") {
    Box(img, 0, 0, w, h, 4, kFace, kFrame);
    const int rows = 3, rowH = (h - 8) / rows;
    for (int r = 0; r < rows; ++r) {
      const int y = 4 + r * rowH;
      Box(img, 4, y + 1, w - 4, y + rowH - 1, 3, pressed && r == 0 ? kFacePressed : kFace, kFrame);
      if (text) TextBars(img, 10, y + rowH / 2 - rowH / 8, w / 2, std::max(2, rowH / 4), kText);
    }
  } else if (control == "SubpageList") {
    // A list of subpages: a frame holding rows, each a small page in a
    // dashed frame.
    Box(img, 0, 0, w, h, 4, kClear, kFrame);
    const int rows = 3, rowH = (h - 8) / rows;
    for (int r = 0; r < rows; ++r) {
      const int y = 4 + r * rowH;
      for (int x = 4; x < w - 4; ++x)
        if ((x / 4) % 2 == 0) {
          img.SetPixel(x, y + 1, kFrame);
          img.SetPixel(x, y + rowH - 2, kFrame);
        }
      Box(img, w / 5, y + rowH / 4, w - w / 5, y + rowH - rowH / 4, 2, kFace, kFrame);
    }
  } else {  // the subpage reference: a dashed frame around a page
    for (int x = 0; x < w; ++x)
      if ((x / 4) % 2 == 0) {
        img.SetPixel(x, 0, kFrame);
        img.SetPixel(x, h - 1, kFrame);
      }
    for (int y = 0; y < h; ++y)
      if ((y / 4) % 2 == 0) {
        img.SetPixel(0, y, kFrame);
        img.SetPixel(w - 1, y, kFrame);
      }
    Box(img, w / 5, h / 5, w - w / 5, h - h / 5, 3, kFace, kFrame);
  }
  return img;
}

bool WritePng(const Image& img, const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  if (!qv::image::EncodePng(img, bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The preview size of a control: its own size on the page, from its
// description's PositionAndSize.
void SizeOf(const fs::path& description, int& w, int& h) {
  w = 120;
  h = 50;
  TiXmlDocument doc;
  if (!doc.LoadFile(description.string().c_str())) return;
  TiXmlHandle root(doc.RootElement());
  const TiXmlElement* size = root.FirstChild("Properties").FirstChild("PositionAndSize").ToElement();
  if (!size) return;
  if (const TiXmlElement* e = size->FirstChildElement("Width"); e && e->GetText()) w = std::atoi(e->GetText());
  if (const TiXmlElement* e = size->FirstChildElement("Height"); e && e->GetText()) h = std::atoi(e->GetText());
  w = std::clamp(w, 8, 1024);
  h = std::clamp(h, 8, 1024);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "make_control_library: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_control_library <source folder> <library folder>\n");
    return 2;
  }
  const fs::path source(argv[1]), target(argv[2]);
  std::error_code ec;
  fs::create_directories(target / "controls", ec);
  fs::create_directories(target / "icons", ec);
  fs::create_directories(target / "Themes", ec);
  // The shared type library, the manifest, and the descriptions and
  // schemas of the project, its pages, subpages and subpage references.
  for (const char* file : {"PropertyDef.xsd", "Project.xml", "Project.xsd", "Page.xml", "Page.xsd", "Subpage.xml",
                           "Subpage.xsd", "SubpageRef.xml", "SubpageRef.xsd"})
    if (!fs::copy_file(source / file, target / file, fs::copy_options::overwrite_existing, ec))
      return Fail(std::string("cannot copy ") + file);
  // The manifest goes into the library's "Controls" folder, where the
  // design program looks for it first (its picture paths stay the
  // library folder's); one that an earlier build left in the folder
  // itself goes.
  fs::create_directories(target / "Controls", ec);
  if (!fs::copy_file(source / "LibraryManifest.xml", target / "Controls" / "LibraryManifest.xml",
                     fs::copy_options::overwrite_existing, ec))
    return Fail("cannot copy LibraryManifest.xml");
  fs::remove(target / "LibraryManifest.xml", ec);
  for (const auto& entry : fs::directory_iterator(source / "controls", ec))
    if (!fs::copy_file(entry.path(), target / "controls" / entry.path().filename(),
                       fs::copy_options::overwrite_existing, ec))
      return Fail("cannot copy " + entry.path().string());

  TiXmlDocument manifest;
  if (!manifest.LoadFile((source / "LibraryManifest.xml").string().c_str())) return Fail("the manifest does not read");
  const TiXmlElement* colours = manifest.RootElement()->FirstChildElement("PictureColors");
  for (const auto& [name, colour] : {std::pair<const char*, Rgba*>{"Face", &kFace},
                                     {"FacePressed", &kFacePressed},
                                     {"Frame", &kFrame},
                                     {"Text", &kText},
                                     {"Accent", &kAccent}}) {
    const TiXmlElement* c = colours ? colours->FirstChildElement("Color") : nullptr;
    while (c && (!c->Attribute("name") || std::string(c->Attribute("name")) != name))
      c = c->NextSiblingElement("Color");
    const char* value = c ? c->Attribute("value") : nullptr;
    if (!value || std::strlen(value) != 8 || std::strncmp(value, "0x", 2) != 0)
      return Fail(std::string("the manifest gives no picture colour ") + name);
    const unsigned long rgb = std::strtoul(value + 2, nullptr, 16);
    *colour = Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb), 255};
  }
  for (const TiXmlElement* control = manifest.RootElement()->FirstChildElement("Control"); control;
       control = control->NextSiblingElement("Control")) {
    const std::string description = control->Attribute("description") ? control->Attribute("description") : "";
    const std::string stem = fs::path(description).stem().string();
    const std::string kind = stem == "SubpageReference" ? "Subpage Reference" : stem;
    int w = 0, h = 0;
    SizeOf(source / description, w, h);
    for (const TiXmlElement* state = control->FirstChildElement("State"); state;
         state = state->NextSiblingElement("State")) {
      const char* name = state->Attribute("name");
      const char* picture = state->Attribute("picture");
      if (!name || !picture || !WritePng(Draw(stem, name, w, h, false), target / picture))
        return Fail("cannot draw a state of " + kind);
    }
    // The thumbnail: the normal state fitted into 50 x 50, keeping its
    // aspect.
    const double scale = std::min(46.0 / w, 46.0 / h);
    const int tw = std::max(4, static_cast<int>(w * scale)), th = std::max(22, static_cast<int>(h * scale));
    Image thumb(50, 50, kClear);
    const Image small = Draw(stem, "Normal", tw, th, true);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) thumb.SetPixel((50 - tw) / 2 + x, (50 - th) / 2 + y, small.Pixel(x, y));
    const char* thumbnail = control->Attribute("thumbnail");
    if (!thumbnail || !WritePng(thumb, target / thumbnail)) return Fail("cannot draw the thumbnail of " + kind);
  }
  for (const TiXmlElement* theme = manifest.RootElement()->FirstChildElement("Theme"); theme;
       theme = theme->NextSiblingElement("Theme")) {
    const char* from = theme->Attribute("source");
    const char* package = theme->Attribute("package");
    if (!from || !package) return Fail("a theme without its source or package");
    qv::zip::Writer writer;
    // A fixed time keeps the package the same at every build (and so its
    // stamp in the list of unpacked packages).
    const std::time_t time = 1767225600;  // 2026-01-01
    if (!writer.Open((target / package).string()) ||
        !writer.AddFile(fs::path(from).filename().string(), (source / from).string(), time))
      return Fail(std::string("cannot pack the theme ") + package);
    // The theme's preview (its theme file names it beside itself): a page
    // in the theme's colours with a pressed and a plain button, a slider
    // and a label.
    if (const char* preview = theme->Attribute("preview")) {
      Image page(320, 120, Rgba{0x20, 0x24, 0x2C, 255});
      Box(page, 16, 16, 136, 66, 6, kFace, kFrame);
      TextBars(page, 40, 38, 72, 6, kText);
      Box(page, 152, 16, 272, 66, 6, kFacePressed, kFrame);
      TextBars(page, 176, 38, 72, 6, kText);
      Box(page, 16, 84, 272, 100, 4, kFace, kFrame);
      Fill(page, 20, 88, 150, 96, kAccent);
      TextBars(page, 284, 88, 24, 8, kText);
      const fs::path drawn = target / "Themes" / preview;
      if (!WritePng(page, drawn) || !writer.AddFile(preview, drawn.string(), time))
        return Fail(std::string("cannot draw the preview of ") + package);
      fs::remove(drawn, ec);
    }
    if (!writer.Close()) return Fail(std::string("cannot pack the theme ") + package);
  }
  return 0;
}
