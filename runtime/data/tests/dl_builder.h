// Builds runtime display lists byte by byte, field by field as the writer
// lays them out: integers big-endian, strings as a 16-bit count and the
// bytes, and each record's 32-bit length patched in when the record closes.
#pragma once

// Fixtures name only the fields they set; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dltest {

class Dl {
 public:
  std::vector<std::uint8_t> b;

  Dl& u8(unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Dl& u16(unsigned v) { return u8(v >> 8).u8(v); }
  Dl& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  Dl& str(std::string_view s) {
    u16(static_cast<unsigned>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Dl& raw(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Dl& raw(const std::vector<std::uint8_t>& v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  // A record whose length field stands at its start.
  std::size_t open() {
    const std::size_t at = b.size();
    u32(0);
    return at;
  }
  void close(std::size_t at) { patch(at, static_cast<std::uint32_t>(b.size() - at)); }
  // An object record: class id, then a length counted from the class id.
  std::size_t openObj(std::uint32_t classId) {
    const std::size_t at = b.size();
    u32(classId).u32(0);
    return at;
  }
  void closeObj(std::size_t at) { patch(at + 4, static_cast<std::uint32_t>(b.size() - at)); }
  void patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  }
  std::size_t size() const { return b.size(); }
};

// ---- blocks shared by the records -----------------------------------------

inline void StateHead(Dl& d, unsigned mode, unsigned translucent = 75, unsigned signedFb = 0) {
  d.u32(8).u16(mode).u8(translucent).u8(signedFb);
}

struct Appear {
  std::uint32_t face = 0x00112233;
  unsigned faceFlag = 1;
  std::uint32_t frame = 0x00445566;
  unsigned style = 2, frameB = 3, frameFlag = 4;
  std::uint32_t indirect = 0, depth = 5, contrast = 6;
  unsigned frameContrast = 7, frameStyle = 8;
};
inline void AppearBlock(Dl& d, const Appear& a = {}) {
  const std::size_t at = d.open();
  d.u32(a.face).u16(a.faceFlag).u32(a.frame).u8(a.style).u8(a.frameB).u8(a.frameFlag);
  d.u32(a.indirect).u32(a.depth).u32(a.contrast).u8(a.frameContrast).u8(a.frameStyle);
  d.close(at);
}

struct Graphic {
  std::string name;  // empty: no image
  unsigned transparent = 0;
  std::uint32_t transColor = 0, fore = 0, back = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  unsigned dither = 0;
  std::uint32_t ditherMode = 0;
  std::uint32_t dgSerial = 0, dgAnalog = 0;
  std::string dgPath;
  std::uint32_t refresh = 0;
  unsigned aspect = 0;
  bool withTail = true;
};
inline void GraphicBlock(Dl& d, const Graphic& g = {}) {
  const std::size_t at = d.open();
  d.str(g.name);
  if (!g.name.empty()) {
    d.u8(g.transparent).u32(g.transColor).u32(g.fore).u32(g.back);
    d.u32(g.left).u32(g.top).u32(g.right).u32(g.bottom).u8(g.dither).u32(g.ditherMode);
  }
  if (g.withTail) d.u32(g.dgSerial).u32(g.dgAnalog).str(g.dgPath).u32(g.refresh).u8(g.aspect);
  d.close(at);
}

struct Text {
  unsigned type = 0;
  std::string text;
  std::uint32_t indirect = 0, scroll = 0, colour = 0x000000FF;
  unsigned justification = 4;
  unsigned fringe = 0;
  std::int32_t height = -16, width = 0, weight = 400;
  unsigned italic = 0, underline = 0, strike = 0, charset = 0;
  std::string face = "Arial";
  unsigned textStyle = 0;
  std::uint32_t fringeColor = 0;
  unsigned textContrast = 0, scrollOffset = 0, limited = 0, wrapped = 0;
  std::string bitmapFont;
  int tail = 2;  // 0: no optional groups; 1: style group only; 2: both
};
inline void TextBlock(Dl& d, const Text& t = {}) {
  const std::size_t at = d.open();
  d.u8(t.type).str(t.text).u32(t.indirect).u32(t.scroll).u32(t.colour).u8(t.justification);
  d.u32(0).u32(0).u8(t.fringe).u32(t.height).u32(t.width).u32(t.weight);
  d.u8(t.italic).u8(t.underline).u8(t.strike).u8(t.charset).str(t.face);
  if (t.tail >= 1)
    d.u8(t.textStyle).u32(t.fringeColor).u8(t.textContrast).u16(t.scrollOffset).u8(t.limited).u8(t.wrapped);
  if (t.tail >= 2) d.str(t.bitmapFont);
  d.close(at);
}
// The 59-byte block of a state without text.
inline void EmptyTextBlock(Dl& d) {
  const std::size_t at = d.open();
  for (int i = 0; i < 43; ++i) d.u8(0);
  d.u8(0).u32(0).u8(0).u16(0).u8(0).u8(0).str("");
  d.close(at);
}

struct Generic {
  std::int32_t left = 10, top = 20, right = 110, bottom = 70;
  std::uint32_t join = 0;
  unsigned shape = 1, style = 2;
  std::string description;
  unsigned simFb = 0;
  std::uint32_t inactiveJoin = 0, activeJoin = 0;
  unsigned aliased = 1, radius = 0;
  std::string script;
};
inline void GenericPart(Dl& d, const Generic& g = {}) {
  const std::size_t at = d.open();
  d.u32(g.left).u32(g.top).u32(g.right).u32(g.bottom).u32(g.join).u8(g.shape).u8(g.style);
  d.str(g.description).u8(g.simFb).u32(g.inactiveJoin).u32(g.activeJoin).u8(g.aliased).u8(g.radius);
  d.str(g.script);
  d.close(at);
}

// ---- pages and the file ---------------------------------------------------

struct Page {
  std::string name = "Main";
  unsigned subpage = 0;
  std::uint32_t bg = 0x00FFFFFF;
  unsigned bgFlag = 0, imageType = 1;
  std::uint32_t join = 0, width = 800, height = 600;
  unsigned virtualFb = 0, ipId = 3;
  std::uint32_t port = 41794;
  std::string ip = "0000";
  unsigned initEffect = 0, finalEffect = 0;
  Graphic graphic;
  int tail = 2;  // 0: no part C; 1: host and popup groups; 2: with navigation number
  std::string host;
  unsigned exclusive = 1, popup = 0;
  std::int32_t popLeft = 0, popTop = 0;
  std::uint32_t jl = 0, jt = 0, jw = 0, jh = 0;
  unsigned press = 0, translucent = 0, navNum = 0;
};
// Writes the page record around the given control records.
inline void PageRecord(Dl& d, const Page& p, unsigned controlCount, const std::vector<std::uint8_t>& controls) {
  const std::size_t at = d.open();
  d.str(p.name).u8(p.subpage).u32(p.bg).u16(p.bgFlag).u8(p.imageType).u32(p.join).u32(p.width);
  d.u32(p.height).u8(p.virtualFb).u16(p.ipId).u32(p.port).raw(p.ip).u16(p.initEffect).u16(p.finalEffect);
  GraphicBlock(d, p.graphic);
  d.u16(controlCount).raw(controls);
  if (p.tail >= 1) {
    d.str(p.host).u8(p.exclusive).u8(p.popup).u32(p.popLeft).u32(p.popTop);
    d.u32(p.jl).u32(p.jt).u32(p.jw).u32(p.jh).u8(p.press).u8(p.translucent);
  }
  if (p.tail >= 2) d.u16(p.navNum);
  d.close(at);
}

struct Project {
  std::uint32_t version = 3330;
  std::uint32_t soundFb = 11, soundMute = 12, clickMute = 13, returnPage = 14;
  // Compiled with the debug flag: the record's byte is 0 then, 1 for an
  // ordinary compile.
  unsigned debug = 1, tooltips = 1;
  std::uint32_t port = 41794;
  std::string ip = "\xC0\xA8\x01\x05";
  std::string firstPage = "Main";
};

// The file: stamp, byte count, project record head, then the body given
// (pages and sections as the caller wrote them).
inline std::vector<std::uint8_t> File(const Project& p, unsigned pageCount, const Dl& body) {
  Dl d;
  d.str("202401021530");
  const std::size_t countAt = d.size();
  d.u32(0);
  d.u32(p.version).u32(p.soundFb).u32(p.soundMute).u32(p.clickMute).u32(p.returnPage);
  d.u8(p.debug ? 0 : 1).u8(p.tooltips).u32(p.port).raw(p.ip).str(p.firstPage).u16(pageCount);
  d.raw(body.b);
  d.patch(countAt, static_cast<std::uint32_t>(d.size() - 18));
  return d.b;
}

// The sections after the pages, each empty: image, sound, font and
// embedded-application counts, connection settings, widgets, z-order.
inline void EmptyTail(Dl& d, unsigned zOrder = 0) {
  d.u16(0).u16(0).u16(0).u16(0).u8(0).str("").u16(5).str("").u16(0).u8(zOrder);
}

}  // namespace dltest
