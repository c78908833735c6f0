#include "qvconvert/panellogic.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "qvconvert/fileheader.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelproject.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr size_t kKeyboardFileLimit = 20480;

// The first of two characters at or after a position, or npos (a plain
// scan: find_first_of looks each character up in its set with a call).
size_t FindEither(const std::string& text, char a, char b, size_t from) {
  const char* p = text.data();
  for (size_t i = from; i < text.size(); ++i)
    if (p[i] == a || p[i] == b) return i;
  return std::string::npos;
}

bool IsHeader(std::string_view line) {
  return line.size() >= 2 && (line[0] == '*' || line[0] == '%') && (line[1] == 'P' || line[1] == 'R');
}

}  // namespace

CPanelLogic::CPanelLogic(CPanelProjectConversion* project) : m_project(project) {
  const int keys = pnlGetMaxHardKeys();
  if (keys > 0 && pnlLogicEnabled()) {
    m_hardKeyJoins.resize(static_cast<size_t>(keys));
    for (int i = 0; i < keys; ++i) m_hardKeyJoins[static_cast<size_t>(i)] = i + 1;
  }
}

CPanelLogic::~CPanelLogic() { CDataBlock::DeleteList(m_trailingBlocks); }

void CPanelLogic::AppendText(const char* bytes, size_t length) {
  if (bytes && length) m_text.append(bytes, length);
}

void CPanelLogic::ResetText() { m_text.clear(); }

void CPanelLogic::IniInterlockGroup(int count) {
  m_interlocks.clear();
  if (count > 0) m_interlocks.resize(static_cast<size_t>(count));
}

void CPanelLogic::SetInterlockGroup(const char* name, int index, int memberCount, const int* joins) {
  if (index < 0 || static_cast<size_t>(index) >= m_interlocks.size()) return;
  InterlockGroup& g = m_interlocks[static_cast<size_t>(index)];
  g.name = name ? name : "";
  g.members.assign(joins, joins + (joins && memberCount > 0 ? memberCount : 0));
}

void CPanelLogic::IniSequenceGroup(int count) {
  m_sequences.clear();
  if (count > 0) m_sequences.resize(static_cast<size_t>(count));
}

void CPanelLogic::SetSequenceGroup(int triggerJoin, int index, const char* members) {
  if (index < 0 || static_cast<size_t>(index) >= m_sequences.size()) return;
  SequenceGroup& g = m_sequences[static_cast<size_t>(index)];
  g.trigger = triggerJoin;
  g.members = members ? members : "";
}

bool CPanelLogic::IsDone(int join) const {
  if (join >= 1 && join <= 0xFFFF)
    return static_cast<size_t>(join) < m_done.size() && m_done[static_cast<size_t>(join)];
  return m_doneHigh.count(join) != 0;
}

bool CPanelLogic::MarkDone(int join) {
  if (IsDone(join)) return false;
  if (join >= 1 && join <= 0xFFFF) {
    if (m_done.size() <= static_cast<size_t>(join)) m_done.resize(0x10000);
    m_done[static_cast<size_t>(join)] = true;
  } else {
    m_doneHigh.insert(join);
  }
  return true;
}

void CPanelLogic::Line(const char* prefix, long long number) {
  // The prefix, the number in decimal and CR LF (one line per join and
  // event: written often enough that printf would show in a compile).
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  unsigned long long magnitude =
      number < 0 ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--at = '-';
  m_text.append(prefix);
  m_text.append(at, static_cast<size_t>(end - at));
  m_text.append("\r\n", 2);
}

void CPanelLogic::SequenceLines(int join, bool set) {
  if (set && join < 1001) Line("#S", join);
  for (const SequenceGroup& g : m_sequences) {
    if (g.trigger != join) continue;
    // Each member ends with a comma (the logic wizard writes "P5,P6,"):
    // digits are collected, other characters skipped, and a number counts
    // at its comma. A number after the last comma is not a member.
    long long number = 0;
    bool digits = false;
    for (char c : g.members) {
      if (c >= '0' && c <= '9') {
        if (number < 100000000) number = number * 10 + (c - '0');
        digits = true;
      } else if (c == ',') {
        if (digits && number != join) Line(set ? "#I" : "#O", number);
        number = 0;
        digits = false;
      }
    }
    break;
  }
}

void CPanelLogic::AddButtonLogic(CControlConversion* control) {
  auto* c = dynamic_cast<CPanelControlConversion*>(control);
  if (!c || c->IsLogicOnly() || c->GetFeedbackType() == 0) return;
  const int j = c->GetJoin();
  if (j == 0 || !MarkDone(j)) return;
  switch (c->GetFeedbackType()) {
    case 1:
      Line("*P", j);
      Line("#P", j);
      SequenceLines(j, true);
      Line("*R", j);
      Line("#R", j);
      SequenceLines(j, false);
      break;
    case 2:
      Line("*P", j);
      Line("#T", j);
      Line("#?", j);
      SequenceLines(j, true);
      // "#E" and "#C" carry no line end, as the panel's script has them:
      // "#E" runs into the off branch's first line (or into "#C"), and "#C"
      // into the release header, so the release lines stay in the press
      // block when the script is grouped by event.
      AppendText("#E");
      SequenceLines(j + 500, true);
      AppendText("#C");
      Line("*R", j);
      SequenceLines(j, false);
      break;
    case 3: {
      Line("*P", j);
      const char* name = c->GetInterlockName();
      if (name) {
        for (const InterlockGroup& g : m_interlocks) {
          if (g.name != name) continue;
          for (int m : g.members)
            if (m != j) Line("#R", m);
        }
      }
      Line("#P", j);
      SequenceLines(j, true);
      SequenceLines(j, false);
      break;
    }
    case 4:
      if (c->GetDuration() == 0) break;
      Line("*P", j);
      Line("#P", j);
      SequenceLines(j, true);
      Line("#D", c->GetDuration());
      Line("#R", j);
      Line("*R", j);
      SequenceLines(j, false);
      break;
    default: break;
  }
}

void CPanelLogic::AddHardKeyLogic(int join) {
  if (join == 0 || !MarkDone(join)) return;
  Line("*P", join);
  Line("#P", join);
  Line("#S", join);
  Line("*R", join);
  Line("#R", join);
}

void CPanelLogic::AddInternalKeyboard(int keyboardSerialJoin) {
  if (!m_project) return;
  char* path = m_project->GetFullFilePath(nullptr, "QLT Internal Keyboard.dat");
  std::FILE* f = path ? std::fopen(qv::NativePath(path).c_str(), "rb") : nullptr;
  CProjectConversion::FreeString(path);
  if (!f) return;
  std::string data(kKeyboardFileLimit, '\0');
  const size_t n = std::fread(data.data(), 1, kKeyboardFileLimit, f);
  std::fclose(f);
  AppendText(data.data(), n);
  if (keyboardSerialJoin != 0) {
    AppendText("*P23150\r\n#P23150\r\n#ST32780,");
    char buf[24];
    const int k = std::snprintf(buf, sizeof buf, "%i\r\n", keyboardSerialJoin - 1);
    AppendText(buf, static_cast<size_t>(k));
    AppendText("*R23150\r\n#R23150\r\n");
  }
}

void CPanelLogic::GroupByEvent() {
  // Headers are looked up by the line itself, without its CR LF; the
  // groups are counted first so that they are placed once.
  size_t headers = 0;
  for (size_t at = FindEither(m_text, '*', '%', 0); at != std::string::npos; at = FindEither(m_text, '*', '%', at + 1))
    if (at == 0 || m_text[at - 1] == '\n' || m_text[at - 1] == '\r') ++headers;
  m_groups.reserve(m_groups.size() + headers);
  std::unordered_map<std::string_view, size_t> byHeader;
  byHeader.reserve(m_groups.size() + headers);
  std::vector<std::string> earlier;  // the keys of the groups already there
  earlier.reserve(m_groups.size());
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const std::string& h = m_groups[i].header;
    earlier.push_back(h.size() >= 2 ? h.substr(0, h.size() - 2) : h);
    byHeader.emplace(earlier.back(), i);
  }
  size_t current = SIZE_MAX;  // none yet: lines before the first header are dropped
  const std::string& text = m_text;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = FindEither(text, '\r', '\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      const std::string_view line(text.data() + start, end - start);
      if (IsHeader(line)) {
        // The view points into the text, which outlives the map.
        const auto found = byHeader.find(line);
        if (found != byHeader.end()) {
          current = found->second;
        } else {
          current = m_groups.size();
          byHeader.emplace(line, current);
          std::string header;
          header.reserve(line.size() + 2);
          header.append(line);
          header += "\r\n";
          m_groups.push_back(EventGroup{std::move(header), std::string()});
        }
      } else if (current < m_groups.size()) {
        std::string& body = m_groups[current].body;
        body.append(line);
        body += "\r\n";
      }
    }
    start = end + 1;
  }
}

void CPanelLogic::WriteLogicFile() {
  if (!m_project) return;
  for (int key : m_hardKeyJoins) AddHardKeyLogic(key);
  CPANELFileHeader writer(m_project);
  writer.SetCompiledFile(14, "~.Logic.qvlogic");

  if (m_raw == 0) {
    m_groups.clear();
    GroupByEvent();
  }
  DWORD length = 0;
  for (const EventGroup& g : m_groups) length += static_cast<DWORD>(g.header.size() + g.body.size());
  if (m_raw) length += static_cast<DWORD>(m_text.size());
  if (m_trailingBlocks) length += m_trailingBlocks->TotalSize() + 5;
  DWORD pad = (4 - length % 4) % 4;
  if (pad == 0) pad = 4;  // the text always ends with a zero byte
  writer.payloadLength = length;
  writer.totalLength = length + pad;

  if (!writer.Open(m_project->GetProjectName(), nullptr)) {
    m_project->ReportCompileError("Could not create the file \"~.Logic.qvlogic\".");
    return;
  }
  writer.WriteRecordHeader();
  for (const EventGroup& g : m_groups) {
    writer.Write(g.header.data(), static_cast<DWORD>(g.header.size()));
    writer.Write(g.body.data(), static_cast<DWORD>(g.body.size()));
  }
  if (m_raw) writer.Write(m_text.data(), static_cast<DWORD>(m_text.size()));
  if (m_trailingBlocks) {
    writer.Write("*P0\r\n", 5);
    for (const CDataBlock* b = m_trailingBlocks; b; b = b->next) writer.Write(b->data, b->size);
  }
  const BYTE zeros[4] = {0, 0, 0, 0};
  writer.Write(zeros, pad);
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    m_project->ReportCompileError("Could not write the file \"~.Logic.qvlogic\".");
    return;
  }
  m_project->AddToFileList("~.Logic.qvlogic", 0, 0, 0, 0, crc, m_project->GetTime32(), 0, 0);
}
