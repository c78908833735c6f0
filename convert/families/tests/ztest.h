// Readers of the keypad and remote families' outputs, written for the
// tests from the formats alone: the data file's records, the S-record
// text, and little helpers for expected bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vtest.h"

namespace ztest {

inline unsigned Get16(const std::vector<std::uint8_t>& b, std::size_t at, bool lsb) {
  return lsb ? b.at(at) | (b.at(at + 1) << 8) : (b.at(at) << 8) | b.at(at + 1);
}
inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at, bool lsb) {
  return lsb ? Get16(b, at, true) | (std::uint32_t{Get16(b, at + 2, true)} << 16)
             : (std::uint32_t{Get16(b, at, false)} << 16) | Get16(b, at + 2, false);
}

// One record of a keypad data file.
struct FileRecord {
  std::size_t at = 0;
  std::uint32_t total = 0;
  unsigned type = 0, subtype = 0, index = 0;
  std::string name;
  std::vector<std::uint8_t> data;  // after the header, padding included
};

// Reads the records up to the end marker; fails the test on a record that
// is not framed as the format says.
inline std::vector<FileRecord> ReadDataFile(const std::vector<std::uint8_t>& b, bool lsb, bool* ended = nullptr) {
  std::vector<FileRecord> out;
  std::size_t at = 0;
  if (ended) *ended = false;
  while (at + 4 <= b.size()) {
    EXPECT_EQ(at % 4, 0u) << "record at " << at;
    const std::uint32_t total = Get32(b, at, lsb);
    if (total == 0xFFFFFFFFu) {
      if (ended) *ended = at + 4 == b.size();
      break;
    }
    FileRecord r;
    r.at = at;
    r.total = total;
    r.type = b.at(at + 4);
    r.subtype = b.at(at + 5);
    r.index = Get16(b, at + 6, lsb);
    EXPECT_EQ(b.at(at + 8), 0u);
    const unsigned n = b.at(at + 9);
    r.name.assign(reinterpret_cast<const char*>(&b.at(at + 10)), n);
    std::size_t h = 10 + n;
    while (h % 4) {
      EXPECT_EQ(b.at(at + h), 0u);
      ++h;
    }
    EXPECT_EQ(total % 4, 0u) << r.name;
    EXPECT_LE(at + total, b.size()) << r.name;
    if (at + total > b.size() || total < h) break;
    r.data.assign(b.begin() + static_cast<long>(at + h), b.begin() + static_cast<long>(at + total));
    out.push_back(r);
    at += total;
  }
  return out;
}

}  // namespace ztest

namespace ztest {

// A reader of the ZLT ".hex" file: walks every section and record by the
// format and fails the test where a field is not as framed.
class HexReader {
 public:
  explicit HexReader(const std::vector<std::uint8_t>& b) : m_b(b) {}
  std::uint32_t le() {
    const std::uint32_t v = Get32(m_b, m_at, true);
    m_at += 4;
    return v;
  }
  std::uint32_t be() {
    const std::uint32_t v = Get32(m_b, m_at, false);
    m_at += 4;
    return v;
  }
  unsigned be16() {
    const unsigned v = Get16(m_b, m_at, false);
    m_at += 2;
    return v;
  }
  unsigned u8() { return m_b.at(m_at++); }
  std::string text() {
    const unsigned n = u8();
    std::string s(reinterpret_cast<const char*>(&m_b.at(m_at)), n);
    m_at += n;
    return s;
  }
  std::vector<std::uint8_t> raw(std::size_t n) {
    std::vector<std::uint8_t> v(m_b.begin() + static_cast<long>(m_at), m_b.begin() + static_cast<long>(m_at + n));
    m_at += n;
    return v;
  }
  std::size_t at() const { return m_at; }
  bool done() const { return m_at == m_b.size(); }

  struct Action {
    bool present = false;
    std::uint32_t codeIndex = 0xFFFFFFFF, lastCodeWord = 0, soundIndex = 0xFFFFFFFF, pageFlip = 0, pageId = 0xFFFFFFFF;
    std::uint32_t beforePage = 0, afterPage = 0, clicks = 0;
  };
  struct Object {
    std::uint32_t id = 0, textColour = 0, faceColour = 0, left = 0, top = 0, right = 0, bottom = 0, kind = 0;
    Action action;
    std::vector<std::string> texts;
    std::string name;
    std::uint32_t inactiveImage = 0, activeImage = 0, transparency = 0;
    std::vector<std::uint8_t> inactiveCapture, activeCapture;
    std::uint32_t fontAlign = 0, fontSize = 0;
    std::string fontFace;
  };
  Action action() {
    Action a;
    a.present = true;
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 0xFFFFFFFFu);
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 0u);
    if (le() == 0) {
      EXPECT_EQ(le(), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(le(), 1u);
      a.codeIndex = le();
      EXPECT_EQ(le(), 3u);
      a.lastCodeWord = le();
    }
    const std::uint32_t soundFlag = le();
    const std::uint32_t sound = le();
    if (sound != 0xFFFFFFFFu) {
      EXPECT_EQ(soundFlag, 0u);
      a.soundIndex = sound;
    } else {
      a.clicks = soundFlag;
    }
    a.beforePage = le();
    a.pageFlip = le();
    a.pageId = le();
    a.afterPage = le();
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 1u);
    return a;
  }
  void font(Object& o, bool first) {
    const std::uint32_t align = le(), size = le();
    EXPECT_EQ(le(), size);
    for (int i = 0; i < 4; ++i) le();
    for (int i = 0; i < 8; ++i) u8();
    const std::string face = text();
    if (first) {
      o.fontAlign = align;
      o.fontSize = size;
      o.fontFace = face;
    }
  }
  // An object record (with its class text) or a hard-key record (without).
  Object object(bool hardKey) {
    Object o;
    if (!hardKey) {
      EXPECT_EQ(text(), "CPanelButton");
    }
    o.id = le();
    EXPECT_EQ(u8(), 0u);
    o.textColour = le();
    o.faceColour = le();
    o.left = le();
    o.top = le();
    o.right = le();
    o.bottom = le();
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(u8(), 0u);
    if (le() == 1) {
      o.action = action();
    }
    EXPECT_EQ(le(), 0u);
    o.kind = le();
    if (o.kind == 1 || o.kind == 2) {
      o.texts.push_back(text());
      o.texts.push_back(text());
    }
    EXPECT_EQ(le(), 1u);
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(u8(), 0u);
    o.name = text();
    EXPECT_EQ(u8(), 0u);
    EXPECT_EQ(u8(), 0u);
    EXPECT_EQ(le(), 0xFFFFFFFFu);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(le(), 0u);
    o.inactiveImage = le();
    o.inactiveCapture = raw(le());
    o.activeImage = le();
    o.activeCapture = raw(le());
    o.transparency = le();
    EXPECT_EQ(le(), 0u);
    EXPECT_EQ(le(), 0xFFFFFFFFu);
    font(o, true);
    font(o, false);
    return o;
  }

 private:
  const std::vector<std::uint8_t>& m_b;
  std::size_t m_at = 0;
};

// The whole file read back.
struct HexFile {
  std::uint32_t wave = 0, clickSound = 0, clicks = 0, rfGroup = 0;
  struct Code {
    std::uint32_t index;
    std::vector<std::uint8_t> block;
    std::string name;
  };
  std::vector<Code> codes;
  struct Picture {
    std::uint32_t index;
    std::string name;
    bool compressed;
    std::vector<std::uint8_t> bytes;
    std::uint32_t fullSize;
  };
  std::vector<Picture> pictures;
  struct Sound {
    std::uint32_t index;
    std::string name;
    std::vector<std::uint8_t> head, chunk;
  };
  std::vector<Sound> sounds;
  std::uint32_t pageTotal = 0;
  struct Page {
    std::uint32_t number, count;
    std::string name;
    std::vector<HexReader::Object> objects;
    std::vector<std::uint8_t> rfIndicator, battery;
  };
  std::vector<Page> pages;
  std::uint32_t rfMode = 0;
  std::vector<HexReader::Object> hardKeys;
};

inline HexFile ReadHex(const std::vector<std::uint8_t>& b) {
  HexFile f;
  HexReader r(b);
  EXPECT_EQ(r.text(), "RC,ZLT-1000");
  EXPECT_EQ(r.text(), "1.07");
  EXPECT_EQ(r.le(), 1u);
  EXPECT_EQ(r.be(), 0u);
  EXPECT_EQ(r.be16(), 0u);
  EXPECT_EQ(r.be16(), 1u);
  EXPECT_EQ(r.u8(), 0u);
  EXPECT_EQ(r.be(), 0u);
  EXPECT_EQ(r.u8(), 0u);
  f.wave = r.le();
  f.clickSound = r.be();
  f.clicks = r.le();
  EXPECT_EQ(r.u8(), 0u);
  EXPECT_EQ(r.le(), 1u);
  EXPECT_EQ(r.text(), "Default");
  f.rfGroup = r.le();
  EXPECT_EQ(r.le(), 1u);
  EXPECT_EQ(r.at(), 68u);
  for (std::uint32_t n = r.le(), i = 0; i < n; ++i) {
    HexFile::Code c;
    c.index = r.le();
    EXPECT_EQ(r.le(), 160u);
    c.block = r.raw(160);
    c.name = r.text();
    f.codes.push_back(c);
  }
  EXPECT_EQ(r.le(), 0u);
  for (std::uint32_t n = r.le(), i = 0; i < n; ++i) {
    HexFile::Picture p;
    p.index = r.le();
    p.name = r.text();
    EXPECT_EQ(r.le(), 1u);
    p.compressed = r.le() != 0;
    p.bytes = r.raw(r.le());
    p.fullSize = p.compressed ? r.le() : static_cast<std::uint32_t>(p.bytes.size());
    f.pictures.push_back(p);
  }
  for (std::uint32_t n = r.le(), i = 0; i < n; ++i) {
    HexFile::Sound s;
    s.index = r.le();
    s.name = r.text();
    s.head = r.raw(36);
    const std::vector<std::uint8_t> tag = r.raw(4);
    EXPECT_EQ(std::string(tag.begin(), tag.end()), "data");
    const std::uint32_t d = r.le();
    s.chunk = r.raw(d);
    f.sounds.push_back(s);
  }
  EXPECT_EQ(r.le(), 0u);
  EXPECT_EQ(r.le(), 0xFFFFFFFEu);
  f.pageTotal = r.le();
  for (;;) {
    const std::size_t mark = r.at();
    const std::string cls = r.text();
    if (cls != "CPanel") {
      EXPECT_EQ(cls, "Main") << "at " << mark;
      break;
    }
    HexFile::Page p;
    p.number = r.le();
    p.name = r.text();
    EXPECT_EQ(r.le(), 0x00FFFF00u);
    EXPECT_EQ(r.le(), 0x00FFFFFFu);
    EXPECT_EQ(r.le(), 0u);
    EXPECT_EQ(r.le(), 0u);
    EXPECT_EQ(r.le(), 320u);
    EXPECT_EQ(r.le(), 240u);
    p.count = r.le();
    // Objects until the trailer's leading 0, 1.
    while (Get32(b, r.at(), true) != 0) p.objects.push_back(r.object(false));
    EXPECT_EQ(r.le(), 0u);
    EXPECT_EQ(r.le(), 1u);
    p.rfIndicator = r.raw(25);
    p.battery = r.raw(21);
    f.pages.push_back(p);
  }
  f.rfMode = r.le();
  EXPECT_EQ(r.text(), "Default");
  EXPECT_EQ(r.le(), 0u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.le(), 0xFFFFFFFFu);
  for (int k = 0; k < 16; ++k) f.hardKeys.push_back(r.object(true));
  EXPECT_EQ(r.le(), 0xFFFFFFFFu);
  EXPECT_EQ(r.le(), 0u);
  EXPECT_EQ(r.u8(), 0u);
  EXPECT_EQ(r.le(), 0u);
  EXPECT_TRUE(r.done()) << r.at() << " of " << b.size();
  return f;
}

}  // namespace ztest
