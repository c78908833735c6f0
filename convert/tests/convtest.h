// Helpers of the conversion library's tests: the test panels, a recording
// message sink, an independent reader of compiled output files and a small
// control conversion.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "qvconvert/compilemessages.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "builtparts.h"

namespace cvtest {

// Loads the tests' device database and makes the panel current.
inline void UsePanel(const char* name) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/devices"), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType(name), PNL_OK) << name;
}

struct Message {
  std::string name;
  WPARAM code;
  std::string text;
};

class RecordingSink : public qv::ICompileSink {
 public:
  void Send(const char* name, WPARAM wParam, const char* text) override {
    messages.push_back(Message{name, wParam, text ? text : ""});
  }
  std::vector<std::string> Texts(const char* name) const {
    std::vector<std::string> out;
    for (const Message& m : messages)
      if (m.name == name) out.push_back(m.text);
    return out;
  }
  std::vector<Message> messages;
};

// Asks to cancel on the n-th pump.
class CancelAfter : public qv::IProgressView {
 public:
  explicit CancelAfter(int n) : m_n(n) {}
  bool Pump(const qv::ProgressState&) override { return ++pumps >= m_n; }
  int pumps = 0;

 private:
  int m_n;
};

inline DWORD BE32(const BYTE* p) {
  return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | DWORD{p[3]};
}
inline WORD BE16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }
inline DWORD LE32(const BYTE* p) {
  return DWORD{p[0]} | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24);
}
inline WORD LE16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD U32(const BYTE* p, bool lsb) { return lsb ? LE32(p) : BE32(p); }
inline WORD U16(const BYTE* p, bool lsb) { return lsb ? LE16(p) : BE16(p); }

// One compiled output file, read back without the library's code.
struct Frame {
  DWORD fileLength = 0;
  DWORD time = 0;
  DWORD storedCrc = 0;
  DWORD computedCrc = 0;
  WORD kind = 0;
  WORD subKind = 0;
  DWORD payloadLength = 0;
  DWORD flags = 0;
  DWORD nameField = 0;
  std::string name;
  std::vector<BYTE> payload;  // from the end of the name to the end of the file
};

inline std::optional<Frame> ParseFrame(const std::vector<BYTE>& file, std::string* why = nullptr) {
  auto fail = [&](const char* reason) -> std::optional<Frame> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (file.size() < 28) return fail("shorter than the header");
  Frame f;
  f.fileLength = BE32(&file[0]);
  f.time = BE32(&file[4]);
  f.storedCrc = BE32(&file[8]);
  f.kind = BE16(&file[12]);
  f.subKind = BE16(&file[14]);
  f.payloadLength = BE32(&file[16]);
  f.flags = BE32(&file[20]);
  f.nameField = BE32(&file[24]);
  if (f.fileLength != file.size()) return fail("file length field differs from the size");
  if (f.fileLength % 4 != 0) return fail("file length not a multiple of 4");
  if (f.nameField % 4 != 0 || 28 + f.nameField > file.size()) return fail("bad name field");
  const char* name = reinterpret_cast<const char*>(&file[28]);
  f.name.assign(name, strnlen(name, f.nameField));
  for (size_t i = 28 + f.name.size(); i < 28 + f.nameField; ++i)
    if (file[i] != 0) return fail("name padding is not zero");
  if ((f.name.size() + 3) / 4 * 4 != f.nameField) return fail("name field is not the rounded name length");
  f.payload.assign(file.begin() + 28 + f.nameField, file.end());
  f.computedCrc = static_cast<DWORD>(crc32(0L, file.data() + 12, static_cast<uInt>(file.size() - 12)));
  return f;
}

// The sections of a page file's payload: the 16 offsets of its table and
// the bytes from the table on.
struct PageFile {
  DWORD offsets[16] = {};
  std::vector<BYTE> data;  // starts with the table
  bool lsb = false;
  DWORD At(size_t off) const { return U32(&data.at(off), lsb); }
};

inline PageFile ReadPage(const Frame& f, bool lsb) {
  PageFile p;
  p.lsb = lsb;
  p.data = f.payload;
  for (int i = 0; i < 16; ++i) p.offsets[i] = p.At(static_cast<size_t>(4 * i));
  return p;
}

// A control with plain states: each state block is the 12-byte header and
// a 4-byte entry (kind 2, the face colour as a 5-6-5 word).
class TestControl : public CPanelControlConversion {
 public:
  TestControl(CPanelPageConversion* page, int inactive, int active, const char* type = "Test")
      : CPanelControlConversion(page, inactive, active),
        m_type(type),
        m_inactive(static_cast<size_t>(inactive)),
        m_active(static_cast<size_t>(active)) {}
  TestControl(const TestControl& o)
      : CPanelControlConversion(o),
        m_type(o.m_type),
        m_inactive(o.m_inactive),
        m_active(o.m_active),
        m_highlighted(o.m_highlighted),
        m_selected(o.m_selected) {
    SetPage(o.GetPage());
  }

  CControlConversion* CreateCopy() override { return new TestControl(*this); }
  int Convert() override {
    SetControlType(GetControlType());
    return GetPanelPage() && GetPanelPage()->AddControl(this) ? 1 : 0;
  }
  int Export() override {
    int index = 0;
    const int result = PrepareControl(&index, 1);
    if (result && m_type == "Button" && GetPanelProject() && GetPanelProject()->GetProjectType() == 3)
      GetPanelProject()->GetOrCreateLogic()->AddButtonLogic(this);
    if (GetPage()) GetPage()->ProcessingBar();
    return result;
  }
  const char* GetControlType() const override { return m_type.c_str(); }
  CPanelControlState* GetInactiveState(int i) override { return At(m_inactive, i); }
  CPanelControlState* GetActiveState(int i) override { return At(m_active, i); }
  CPanelControlState* GetHighlightedState(int i) override { return At(m_highlighted, i); }
  CPanelControlState* GetSelectedState(int i) override { return At(m_selected, i); }

  CPanelButtonState& Inactive(int i) { return m_inactive.at(static_cast<size_t>(i)); }
  CPanelButtonState& Active(int i) { return m_active.at(static_cast<size_t>(i)); }
  void SetHighlighted(int n) {
    m_highlighted.resize(static_cast<size_t>(n));
    SetHighlightedStateCount(n);
  }
  void SetSelected(int n) {
    m_selected.resize(static_cast<size_t>(n));
    SetSelectedStateCount(n);
  }
  CPanelButtonState& Highlighted(int i) { return m_highlighted.at(static_cast<size_t>(i)); }
  CPanelButtonState& Selected(int i) { return m_selected.at(static_cast<size_t>(i)); }

  using CPanelControlConversion::PrepareControl;

 protected:
  int GetControlBufferSizeCount(CPanelControlState*) override { return 16; }
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short, int) override {
    const size_t begin = out.Offset();
    unsigned char* start = out.Room(12);
    out.U16(2);
    out.U16(LongColor2Word(static_cast<long>(state->GetFaceColor())));
    WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, state->GetMode(), 0, 0,
                state->GetFaceColorFlag(), state->GetTranslucent());
    return 1;
  }

 private:
  static CPanelControlState* At(std::vector<CPanelButtonState>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
  }
  std::string m_type;
  std::vector<CPanelButtonState> m_inactive, m_active, m_highlighted, m_selected;
};

// An archive made by hand: stored entries, with the given "version made by".
inline std::vector<BYTE> HandMadeZip(const std::vector<std::pair<std::string, std::string>>& entries, WORD madeBy) {
  std::vector<BYTE> out, central;
  auto le16 = [](std::vector<BYTE>& v, unsigned x) {
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
  };
  auto le32 = [&](std::vector<BYTE>& v, DWORD x) {
    le16(v, x & 0xFFFF);
    le16(v, x >> 16);
  };
  for (const auto& [name, data] : entries) {
    const DWORD crc =
        static_cast<DWORD>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const DWORD offset = static_cast<DWORD>(out.size());
    le32(out, 0x04034b50);
    le16(out, 20);
    le16(out, 0);
    le16(out, 0);
    le16(out, 0);
    le16(out, 0x21);
    le32(out, crc);
    le32(out, static_cast<DWORD>(data.size()));
    le32(out, static_cast<DWORD>(data.size()));
    le16(out, static_cast<unsigned>(name.size()));
    le16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    le32(central, 0x02014b50);
    le16(central, madeBy);
    le16(central, 20);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0x21);
    le32(central, crc);
    le32(central, static_cast<DWORD>(data.size()));
    le32(central, static_cast<DWORD>(data.size()));
    le16(central, static_cast<unsigned>(name.size()));
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le32(central, 0);
    le32(central, offset);
    central.insert(central.end(), name.begin(), name.end());
  }
  const DWORD centralOffset = static_cast<DWORD>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  le32(out, 0x06054b50);
  le16(out, 0);
  le16(out, 0);
  le16(out, static_cast<unsigned>(entries.size()));
  le16(out, static_cast<unsigned>(entries.size()));
  le32(out, static_cast<DWORD>(central.size()));
  le32(out, centralOffset);
  le16(out, 0);
  return out;
}

// The names another zip reader (Python's zipfile) sees, sorted and
// joined by spaces, and whether it finds every CRC good ("None").
inline std::string ReadByPython(const std::string& archive) {
  const std::string command =
      "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
      "print(' '.join(sorted(z.namelist())), z.testzip())\" '" +
      archive + "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace cvtest
