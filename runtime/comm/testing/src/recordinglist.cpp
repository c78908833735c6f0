#include "velkorcommsim/recordinglist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "qvcore/cstring.h"

namespace velkorsim {

namespace {

std::string Quote(const char* text, int length) {
  std::string out = "'";
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out += "\\r";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "'";
}

std::string Slots(int slot, int sub) { return " slot=" + std::to_string(slot) + " sub=" + std::to_string(sub); }

std::string JoinList(const char* kind, const int* joins, int count) {
  std::string line = kind;
  for (int i = 0; i < count; ++i) line += " " + std::to_string(joins[i]);
  return line;
}

}  // namespace

RecordingSocketList::RecordingSocketList(const std::string& settingDir)
    : CSocketList(nullptr), m_settingDir(settingDir) {
  if (m_settingDir.empty()) {
    const char* root = std::getenv("QV_TEST_TMP");
    std::filesystem::path base = root && *root ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "commlist-XXXXXX").string();
    std::unique_ptr<char[]> buffer(new char[pattern.size() + 1]);
    std::memcpy(buffer.get(), pattern.c_str(), pattern.size() + 1);
    if (::mkdtemp(buffer.get())) {
      m_settingDir = buffer.get();
      m_ownDir = true;
    }
  }
  if (!m_settingDir.empty() && m_settingDir.back() != '/') m_settingDir += '/';
}

RecordingSocketList::~RecordingSocketList() {
  CSocketList::OnDestroy();
  if (m_ownDir) {
    std::error_code ignored;
    std::filesystem::remove_all(m_settingDir, ignored);
  }
}

int RecordingSocketList::CreateSockets() { return CSocketListBase::CreateSockets(); }

HostXSocket* RecordingSocketList::AddController(unsigned char ipId, unsigned short port, short deviceId,
                                                const char* address) {
  if (GetIPTable() == nullptr) SetIPTable(std::make_unique<CIPTable>(this));
  short error = 0;
  CIPTableEntry* entry = GetIPTable()->InsertEntry(ipId, address, deviceId, port, 0, error);
  if (entry == nullptr) return nullptr;
  return static_cast<HostXSocket*>(CreateSocketsExt(entry));
}

std::vector<std::string> RecordingSocketList::MessagesAt(int level) const {
  std::vector<std::string> out;
  for (const auto& [text, code] : messages)
    if (static_cast<int>(code >> 16) == level) out.push_back(text);
  return out;
}

bool RecordingSocketList::HasEvent(const std::string& line) const {
  for (const std::string& e : events)
    if (e == line) return true;
  return false;
}

void RecordingSocketList::GetSettingDir(char* buffer, int size) {
  if (size > 0) qv::CopyToBuffer(buffer, static_cast<size_t>(size), m_settingDir);
}

void RecordingSocketList::OnErrorMsg(const char* text, DWORD code) { messages.emplace_back(text ? text : "", code); }

void RecordingSocketList::OnConnectComplete(CSocket* s) {
  ++completeCalls;
  CSocketList::OnConnectComplete(s);
}

void RecordingSocketList::GetDigitalJoinValue(int join, int* value) {
  if (join == 17920) *value = clockJoinValue;
}

void RecordingSocketList::OnForcePageFlip(const char* page) { events.push_back(std::string("PageFlip ") + page); }

void RecordingSocketList::BypassPacketToCB(const char* data, unsigned short length, int x) {
  std::string line = "Bypass";
  for (unsigned i = 0; i < length; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(data[i]));
    line += hex;
  }
  events.push_back(line + " x=" + std::to_string(x));
}

void RecordingSocketList::OnPassToCommand(int length, const char* text) {
  events.push_back("PassTo " + std::to_string(length) + " " + Quote(text, length));
}

void RecordingSocketList::OnClearAllJoins(int tag, INT64) { events.push_back("ClearAll tag=" + std::to_string(tag)); }
void RecordingSocketList::OnClearAllJoins() { events.push_back("ClearAll"); }
void RecordingSocketList::OnClearAllJoinsEOU() { events.push_back("ClearAllEOU"); }
void RecordingSocketList::OnSleepCmd(int on) { events.push_back("Sleep " + std::to_string(on)); }
void RecordingSocketList::OnEndofUpdate(INT64) { events.push_back("EndofUpdate"); }
void RecordingSocketList::OnEndofQuery(INT64) { events.push_back("EndofQuery"); }

int RecordingSocketList::OnXAnalog(int join, unsigned short value, int, int slot, int sub) {
  events.push_back("A " + std::to_string(join) + "=" + std::to_string(value) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXAnalog(int join, unsigned short value, int) {
  events.push_back("A " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}
int RecordingSocketList::OnXDigital(int join, int value, int, int slot, int sub) {
  events.push_back("D " + std::to_string(join) + "=" + std::to_string(value) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXDigital(int join, int value, int) {
  events.push_back("D " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}

namespace {
std::string SerialLine(const char* kind, int join, const char* text, int length, bool f1, bool f2, bool wide) {
  return std::string(kind) + " " + std::to_string(join) + "=" + Quote(text, length) + " len=" + std::to_string(length) +
         " f1=" + std::to_string(f1) + " f2=" + std::to_string(f2) + " wide=" + std::to_string(wide);
}
}  // namespace

int RecordingSocketList::OnXSerial(int join, const char* text, int length, bool f1, int, bool f2, int slot, int sub,
                                   bool wide) {
  events.push_back(SerialLine("S", join, text, length, f1, f2, wide) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXSerial(int join, const char* text, int length, bool f1, int, bool f2, bool wide) {
  events.push_back(SerialLine("S", join, text, length, f1, f2, wide));
  return 1;
}
int RecordingSocketList::OnXDigitalUpdate(int join, int value, int, INT64, int slot, int sub) {
  events.push_back("DU " + std::to_string(join) + "=" + std::to_string(value) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXDigitalUpdate(int join, int value, int, INT64) {
  events.push_back("DU " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}
int RecordingSocketList::OnXAnalogUpdate(int join, unsigned short value, int, INT64, int slot, int sub) {
  events.push_back("AU " + std::to_string(join) + "=" + std::to_string(value) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXAnalogUpdate(int join, unsigned short value, int, INT64) {
  events.push_back("AU " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}
int RecordingSocketList::OnXSerialUpdate(int join, const char* text, int length, bool f1, int, INT64, bool f2, int slot,
                                         int sub, bool wide) {
  events.push_back(SerialLine("SU", join, text, length, f1, f2, wide) + Slots(slot, sub));
  return 1;
}
int RecordingSocketList::OnXSerialUpdate(int join, const char* text, int length, bool f1, int, INT64, bool f2,
                                         bool wide) {
  events.push_back(SerialLine("SU", join, text, length, f1, f2, wide));
  return 1;
}

int RecordingSocketList::OnSelectiveClearJoins(int a, int b, int c, int d, int e, int f, int g, INT64) {
  const int v[] = {a, b, c, d, e, f, g};
  events.push_back(JoinList("SelectiveClearU", v, 7));
  return 1;
}
int RecordingSocketList::OnSelectiveClearJoins(int a, int b, int c, int d, int e, int f, int g) {
  const int v[] = {a, b, c, d, e, f, g};
  events.push_back(JoinList("SelectiveClear", v, 7));
  return 1;
}

int RecordingSocketList::OnXAnalogQuery(const int* joins, int count, int, INT64) {
  events.push_back(JoinList("AQuery", joins, count));
  return 1;
}
int RecordingSocketList::OnXDigitalQuery(const int* joins, int count, int, INT64) {
  events.push_back(JoinList("DQuery", joins, count));
  return 1;
}
int RecordingSocketList::OnXSerialQuery(const int* joins, int count, int, INT64) {
  events.push_back(JoinList("SQuery", joins, count));
  return 1;
}

void RecordingSocketList::InsertMouseMsgToSystem(const XMouseInput& input) {
  static const char* const kKinds[] = {"Move", "LeftDown", "LeftUp", "RightDown", "RightUp"};
  events.push_back(std::string("Mouse ") + kKinds[input.kind] + " " + std::to_string(input.x) + " " +
                   std::to_string(input.y));
}

void RecordingSocketList::OnRemoteAnnotation(CSocket*, int join, const char* text, int length) {
  events.push_back("Annotation " + std::to_string(join) + "=" + Quote(text, length));
}

}  // namespace velkorsim
