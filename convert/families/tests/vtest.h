// Helpers of the runtime family's tests: the device database and panel, a
// recording message sink, a record builder that lays out expected bytes
// field by field, and small image and sound files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvconvert/compilemessages.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvtest/testsupport.h"

namespace vtest {

// ASSERT_EQ returns only from this helper, so a failed open skips the panel selection but the
// calling test runs on unless it checks HasFatalFailure. The macro also requires the void return
// type. The database is opened first because the panel is then selected by name alone.
inline void UsePanel(const char* name) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType(name), PNL_OK) << name;
}

struct Message {
  std::string name;
  WPARAM code;
  std::string text;
};

class Sink : public qv::ICompileSink {
 public:
  // A null text is stored as an empty string, since building a std::string from a null pointer is
  // undefined. The name gets no such check and must not be null.
  void Send(const char* name, WPARAM wParam, const char* text) override {
    messages.push_back(Message{name, wParam, text ? text : ""});
  }
  // Returns the texts sent under one name in sending order, duplicates included; an unknown name
  // gives an empty vector.
  std::vector<std::string> Texts(const char* name) const {
    std::vector<std::string> out;
    for (const Message& m : messages)
      if (m.name == name) out.push_back(m.text);
    return out;
  }
  std::vector<Message> messages;
};

// Expected bytes, field by field: integers big-endian, texts as a 16-bit
// count and the bytes, lengths patched when a record closes.
class Rec {
 public:
  std::vector<std::uint8_t> b;
  // Keeps the low eight bits only, which lets u16 pass its value unmasked: 0x1234 becomes 0x12,
  // then 0x34. Like the other writers it returns the record for chaining.
  Rec& u8(unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Rec& u16(unsigned v) { return u8(v >> 8).u8(v); }
  Rec& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  // The cast keeps the two's complement pattern, so -1 is written as FF FF FF FF.
  Rec& s32(long v) { return u32(static_cast<std::uint32_t>(v)); }
  // No terminator is written. Texts must stay within 65535 bytes, because the count holds 16 bits
  // while the whole text is appended.
  Rec& str(std::string_view s) {
    u16(static_cast<unsigned>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Appends the bytes as they are, without a count in front, unlike str.
  Rec& raw(const std::vector<std::uint8_t>& v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  // Reserves four bytes for the length and returns their offset. An offset stays valid when later
  // appends reallocate the vector, where a pointer would not.
  std::size_t open() {
    const std::size_t at = b.size();
    u32(0);
    return at;
  }
  // The length runs from the length field itself to the current end, so an empty block closes as
  // 4. Call it after the block's last byte; nested blocks work because each keeps its own offset.
  void close(std::size_t at) { patch(at, static_cast<std::uint32_t>(b.size() - at)); }
  // Overwrites four existing bytes, highest first, and never grows the vector: at + 4 must not
  // exceed its size.
  void patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  }
};

// The generic part of a control record (fields 3-17).
struct Generic {
  LONG left = 10, top = 20, right = 110, bottom = 70;
  long join = 0;
  unsigned shape = 0, style = 0;
  std::string description;
  unsigned simFeedback = 0;
  long inactiveJoin = 0, activeJoin = 0;
  unsigned aliased = 0, radius = 0;
  std::string script;
};

// Opens a control record: class id, length (patched by closeObj), generic part.
inline std::size_t OpenControl(Rec& r, std::uint32_t classId, const Generic& g) {
  const std::size_t at = r.b.size();
  r.u32(classId).u32(0);
  // The generic part's length counts its own 4 bytes, 33 bytes of fixed fields and two 2-byte text
  // counts, giving 41 before the characters. A description of "abc" with no script gives 44.
  r.u32(static_cast<std::uint32_t>(41 + g.description.size() + g.script.size()));
  r.s32(g.left).s32(g.top).s32(g.right).s32(g.bottom).s32(g.join).u8(g.shape).u8(g.style).str(g.description);
  r.u8(g.simFeedback).s32(g.inactiveJoin).s32(g.activeJoin).u8(g.aliased).u8(g.radius).str(g.script);
  return at;
}
// Takes the offset OpenControl returned, which is that of the class id; the length sits 4 bytes
// further on. It covers the whole record, class id included, so a control with default fields and
// nothing after them closes as 49.
inline void CloseControl(Rec& r, std::size_t at) { r.patch(at + 4, static_cast<std::uint32_t>(r.b.size() - at)); }

inline void StateHead(Rec& r, unsigned mode = 0, unsigned translucent = 0, unsigned signedFb = 0) {
  // The constant 8 includes the length field: 4 + 2 + 1 + 1.
  r.u32(8).u16(mode).u8(translucent).u8(signedFb);
}

struct Appear {
  std::uint32_t face = 0, frame = 0;
  unsigned faceFlag = 0, style = 0, frameB = 0, frameFlag = 0;
  long indirect = 0, depth = 0, contrast = 25;
  unsigned frameContrast = 0, frameStyle = 0;
};
// The fixed length 31 includes its own 4 bytes, so adding or resizing a field means changing it by
// hand. The write order differs from the struct's order: faceFlag goes between the two colours.
inline void AppearBlock(Rec& r, const Appear& a = {}) {
  r.u32(31).u32(a.face).u16(a.faceFlag).u32(a.frame).u8(a.style).u8(a.frameB).u8(a.frameFlag);
  r.s32(a.indirect).s32(a.depth).s32(a.contrast).u8(a.frameContrast).u8(a.frameStyle);
}

// The 59-byte empty text block.
inline void EmptyText(Rec& r, unsigned contrast = 25) {
  const std::size_t at = r.open();
  r.u8(0).u16(0).u32(0).u32(0).u32(0).u8(0).u32(0).u32(0).u8(0).u32(0).u32(0).u32(0);
  r.u8(0).u8(0).u8(0).u8(0).u16(0);
  r.u8(0).u32(0).u8(contrast).u16(0).u8(0).u8(0).u16(0);
  r.close(at);
}

struct Text {
  unsigned type = 0;
  std::string text;
  long indirect = 0, scroll = 0;
  std::uint32_t colour = 0;
  unsigned justify = 0, fringe = 0;
  long height = 0, width = 0, weight = 0;
  unsigned italic = 0, underline = 0, strike = 0, charSet = 0;
  std::string face;
  unsigned style = 0;
  std::uint32_t fringeColour = 0;
  unsigned contrast = 25, scrollOffset = 0, limited = 0, wrapped = 0;
  std::string bitmapFont;
};
// The two zero words after justify have no member in Text and are written as zero whatever the
// test sets.
inline void TextBlock(Rec& r, const Text& t) {
  const std::size_t at = r.open();
  r.u8(t.type).str(t.text).s32(t.indirect).s32(t.scroll).u32(t.colour).u8(t.justify).u32(0).u32(0).u8(t.fringe);
  r.s32(t.height).s32(t.width).s32(t.weight).u8(t.italic).u8(t.underline).u8(t.strike).u8(t.charSet).str(t.face);
  r.u8(t.style).u32(t.fringeColour).u8(t.contrast).u16(t.scrollOffset).u8(t.limited).u8(t.wrapped).str(t.bitmapFont);
  r.close(at);
}

// A graphic block without an image (21 bytes).
inline void NoGraphic(Rec& r, long dgSerial = 0, long dgAnalog = 0, long refresh = 0, unsigned maintain = 0) {
  const std::size_t at = r.open();
  r.u16(0).s32(dgSerial).s32(dgAnalog).u16(0).s32(refresh).u8(maintain);
  r.close(at);
}

struct Graphic {
  std::string name;
  unsigned transparent = 0;
  std::uint32_t transparentColour = 0, fore = 0, back = 0;
  long left = 0, top = 0, right = 0, bottom = 0;
  unsigned dither = 0;
  std::uint32_t ditherMode = 0;
  long dgSerial = 0, dgAnalog = 0;
  std::string dgPath;
  long refresh = 0;
  unsigned maintain = 0;
};
inline void GraphicBlock(Rec& r, const Graphic& g) {
  const std::size_t at = r.open();
  r.str(g.name).u8(g.transparent).u32(g.transparentColour).u32(g.fore).u32(g.back);
  r.s32(g.left).s32(g.top).s32(g.right).s32(g.bottom).u8(g.dither).u32(g.ditherMode);
  r.s32(g.dgSerial).s32(g.dgAnalog).str(g.dgPath).s32(g.refresh).u8(g.maintain);
  r.close(at);
}

// Writes a small image file; a resource naming it.
inline std::unique_ptr<CImageResource> MakeImage(const std::string& path, int w, int h, bool png) {
  qv::image::Image img(w, h, qv::image::Rgba{200, 10, 30, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x + y) % 3 == 0) img.SetPixel(x, y, qv::image::Rgba{0, 128, 255, 255});
  std::vector<std::uint8_t> bytes;
  if (png)
    qv::image::EncodePng(img, bytes);
  else
    qv::image::EncodeBmp(img, bytes);
  qvtest::WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
  return std::make_unique<CImageResource>(kImageResourceType, CString(path.c_str()));
}

// A small PCM WAVE file.
inline std::vector<char> Wave(int samples) {
  std::vector<char> w;
  // Copies exactly four characters without the terminator, which is why the "fmt " tag carries a
  // trailing space.
  auto put = [&](const char* s) { w.insert(w.end(), s, s + 4); };
  auto le32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto le16 = [&](unsigned v) {
    w.push_back(static_cast<char>(v));
    w.push_back(static_cast<char>(v >> 8));
  };
  put("RIFF");
  // The RIFF size leaves out the first 8 bytes of the file. With 100 samples the file has 44 + 200
  // = 244 bytes and this field holds 236.
  le32(36 + 2 * samples);
  put("WAVE");
  put("fmt ");
  le32(16);
  // PCM, one channel, 22050 samples a second at 16 bits: 2 bytes per sample frame and 22050 * 2 =
  // 44100 bytes a second. These fields depend on each other and must change together.
  le16(1);
  le16(1);
  le32(22050);
  le32(44100);
  le16(2);
  le16(16);
  put("data");
  le32(2 * samples);
  // A rising ramp in steps of 300. Sample 109 is 32700; from sample 110 on the value passes 32767
  // and reads as negative in 16 bits.
  for (int i = 0; i < samples; ++i) le16(static_cast<unsigned>(i * 300));
  return w;
}

// Copies the block's bytes, so the result outlives the block. A null block gives an empty vector,
// letting a comparison fail instead of crashing the test.
inline std::vector<std::uint8_t> BlockBytes(const CDataBlock* b) {
  return b ? std::vector<std::uint8_t>(b->data, b->data + b->size) : std::vector<std::uint8_t>{};
}

// A project of the runtime family on a page, for record tests.
struct Bench {
  // The sink is attached first so that it is in place for the calls that follow, and the project
  // name is set before it is parsed.
  Bench() {
    project = std::make_unique<CVelkorProjectConversion>();
    project->SetCompileSink(&sink);
    project->SetTarget("VELKOR");
    project->SetProjectName("Lobby.qvp");
    project->ParseProjectName();
    page = std::make_unique<CVelkorPageConversion>(project.get());
    page->SetName("Main");
    page->SetPageWidth(800);
    page->SetPageHeight(600);
  }
  // The first control record of the page.
  std::vector<std::uint8_t> Record(int index = 0) const {
    const CDataBlock* b = page->GetControlBlocks();
    for (int i = 0; b && i < index; ++i) b = b->next;
    return BlockBytes(b);
  }
  // Declaration order matters: members are destroyed in reverse, so the page goes before the
  // project it was built on, and the project before the sink whose address it was given. For the
  // same reason a Bench should not be moved once built.
  Sink sink;
  std::unique_ptr<CVelkorProjectConversion> project;
  std::unique_ptr<CVelkorPageConversion> page;
};

}  // namespace vtest
