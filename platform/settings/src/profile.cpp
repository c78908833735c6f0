#include "qvsettings/profile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvcore/atomicfile.h"
#include "qvcore/nocase.h"
#include "qvcore/textlines.h"
#include "settings_files.h"

namespace {

using qv::settings_detail::ReadResult;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Writes of one process do not interleave; each is a whole read-change-write.
std::mutex g_writeMutex;

std::string_view Trim(std::string_view s) { return qv::TrimBlanks(s); }

bool SameName(std::string_view a, std::string_view b) { return qv::EqualNoCase(a, b); }

// One INI file as lines, each with its own line end, so that a rewrite
// keeps every byte it does not change.
class IniFile {
 public:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n" or "" (last line without one)
  };
  enum class Kind { blank, comment, section, entry };
  struct Parsed {
    Kind kind = Kind::blank;
    std::string_view name;   // section name or key
    std::string_view value;  // entry value, trimmed
    bool hasValue = false;   // the entry line holds '='
  };

  void Load(const std::string& bytes) {
    m_lines.clear();
    std::string_view rest = bytes;
    m_bom = qv::StripUtf8Bom(rest);
    bool endChosen = false;
    for (qv::TextLine next; qv::NextLine(rest, next);) {
      Line line{std::string(next.text), std::string(next.end)};
      if (!endChosen && !line.end.empty()) {
        m_end = line.end;
        endChosen = true;
      }
      m_lines.push_back(std::move(line));
    }
  }

  std::string Save() const {
    std::string out = m_bom ? std::string(kUtf8Bom) : std::string();
    for (size_t i = 0; i < m_lines.size(); ++i) {
      out += m_lines[i].text;
      // A line that had no end gets one when others follow it.
      out += m_lines[i].end.empty() && i + 1 < m_lines.size() ? m_end : m_lines[i].end;
    }
    return out;
  }

  static Parsed Parse(std::string_view text) {
    Parsed p;
    const std::string_view t = Trim(text);
    if (t.empty()) return p;
    if (t[0] == ';') {
      p.kind = Kind::comment;
    } else if (t[0] == '[') {
      p.kind = Kind::section;
      const size_t close = t.find(']');
      p.name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else {
      p.kind = Kind::entry;
      const size_t eq = t.find('=');
      p.name = Trim(t.substr(0, eq));
      if (eq != std::string_view::npos) {
        p.hasValue = true;
        p.value = Trim(t.substr(eq + 1));
      }
    }
    return p;
  }

  size_t Count() const { return m_lines.size(); }
  Parsed ParseLine(size_t i) const { return Parse(m_lines[i].text); }

  // Line ranges [header, end) of every section of that name, in file order.
  std::vector<std::pair<size_t, size_t>> Sections(std::string_view name) const {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
      const Parsed p = ParseLine(i);
      if (p.kind == Kind::section && SameName(p.name, name)) out.emplace_back(i, SectionEnd(i));
    }
    return out;
  }

  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < m_lines.size() && ParseLine(i).kind != Kind::section) ++i;
    return i;
  }

  std::optional<size_t> FindKey(std::string_view section, std::string_view key) const {
    for (const auto& [header, end] : Sections(section)) {
      for (size_t i = header + 1; i < end; ++i) {
        const Parsed p = ParseLine(i);
        if (p.kind == Kind::entry && SameName(p.name, key)) return i;
      }
    }
    return std::nullopt;
  }

  void Erase(size_t first, size_t last) {
    m_lines.erase(m_lines.begin() + static_cast<long>(first), m_lines.begin() + static_cast<long>(last));
  }
  void Insert(size_t at, std::string text) {
    if (at > 0 && m_lines[at - 1].end.empty()) m_lines[at - 1].end = m_end;
    m_lines.insert(m_lines.begin() + static_cast<long>(at), Line{std::move(text), m_end});
  }
  void Replace(size_t at, std::string text) { m_lines[at].text = std::move(text); }

  // Where a new key of the section goes: after its last entry, else right
  // after its header (comments and blank lines at its end stay last).
  size_t InsertPoint(size_t header, size_t end) const {
    size_t at = header + 1;
    for (size_t i = header + 1; i < end; ++i)
      if (ParseLine(i).kind == Kind::entry) at = i + 1;
    return at;
  }

 private:
  std::vector<Line> m_lines;
  std::string m_end = "\r\n";
  bool m_bom = false;
};

// Reads the file; false when it is missing or cannot be read.
bool LoadIni(LPCSTR fileName, IniFile& ini) {
  if (!fileName || !*fileName) return false;
  std::string bytes;
  if (qv::settings_detail::ReadWholeFile(qv::settings_detail::SettingsFilePath(fileName, false), bytes) !=
      ReadResult::ok)
    return false;
  ini.Load(bytes);
  return true;
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  IniFile ini;
  if (!LoadIni(fileName, ini)) return std::nullopt;
  const auto line = ini.FindKey(section, key);
  if (!line) return std::nullopt;
  return Unquote(ini.ParseLine(*line).value);
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// A list of texts, each ending in a zero byte, and one more zero byte.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  size_t pos = 0;
  for (const auto& item : items) {
    if (pos + item.size() + 1 > size - 1) {  // cut short: keep what fits, end in two zero bytes
      const size_t room = size - 2 - pos;
      std::memcpy(buffer + pos, item.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, item.data(), item.size());
    pos += item.size();
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  if (pos == 0) buffer[1] = '\0';
  return static_cast<DWORD>(pos);
}

std::string DefaultText(LPCSTR defaultValue) {
  std::string_view d = defaultValue ? defaultValue : "";
  const size_t last = d.find_last_not_of(qv::kBlanks);
  return std::string(last == std::string_view::npos ? std::string_view() : d.substr(0, last + 1));
}

std::vector<std::string> SectionNames(const IniFile& ini) {
  std::vector<std::string> names;
  for (size_t i = 0; i < ini.Count(); ++i) {
    const auto p = ini.ParseLine(i);
    if (p.kind != IniFile::Kind::section) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || SameName(n, p.name);
    if (!seen) names.emplace_back(p.name);
  }
  return names;
}

// The entries of a section: their keys, or whole "key=value" lines.
std::vector<std::string> SectionEntries(const IniFile& ini, std::string_view section, bool wholeLines) {
  std::vector<std::string> out;
  for (const auto& [header, end] : ini.Sections(section)) {
    for (size_t i = header + 1; i < end; ++i) {
      const auto p = ini.ParseLine(i);
      if (p.kind != IniFile::Kind::entry) continue;
      std::string item(p.name);
      if (wholeLines && p.hasValue) {
        item += '=';
        item += p.value;
      }
      out.push_back(std::move(item));
    }
  }
  return out;
}

// Loads the file for a change (a missing file is an empty one), applies
// change and writes the file back when change says so (synced to the disk
// when `durable`).
template <typename Change>
BOOL ChangeIni(LPCSTR fileName, bool createIfMissing, Change change, bool durable = true) {
  if (!fileName || !*fileName) {
    errno = EINVAL;
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_writeMutex);
  const std::string path = qv::settings_detail::SettingsFilePath(fileName, createIfMissing);
  std::string bytes;
  const ReadResult read = qv::settings_detail::ReadWholeFile(path, bytes);
  if (read == ReadResult::failed) return FALSE;
  if (read == ReadResult::missing && !createIfMissing) return TRUE;
  IniFile ini;
  ini.Load(bytes);
  if (!change(ini)) return TRUE;  // nothing to change
  std::string changed = ini.Save();
  // A value written again as it stands leaves the file as it is: the
  // program sets some keys on every project it opens.
  if (read != ReadResult::missing && changed == bytes) return TRUE;
  return qv::WriteFileAtomically(path, changed, durable).empty() ? TRUE : FALSE;
}

void AppendSection(IniFile& ini, std::string_view section) {
  ini.Insert(ini.Count(), "[" + std::string(section) + "]");
}

// The lines of the first section of that name give way to `items` (its
// comments stay); a missing section is added at the end.
void ReplaceSectionLines(IniFile& ini, std::string_view section, std::vector<std::string> items) {
  const auto sections = ini.Sections(section);
  size_t at;
  if (sections.empty()) {
    AppendSection(ini, section);
    at = ini.Count();
  } else {
    const auto [header, end] = sections[0];
    std::optional<size_t> firstEntry;
    for (size_t i = end; i > header + 1; --i) {
      if (ini.ParseLine(i - 1).kind != IniFile::Kind::entry) continue;
      ini.Erase(i - 1, i);
      firstEntry = i - 1;
    }
    at = firstEntry ? *firstEntry : ini.InsertPoint(header, ini.SectionEnd(header));
  }
  for (auto& item : items) ini.Insert(at++, std::move(item));
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
  if (!section || !key) {
    IniFile ini;
    std::vector<std::string> items;
    if (LoadIni(fileName, ini)) items = section ? SectionEntries(ini, section, false) : SectionNames(ini);
    return CopyList(items, buffer, size);
  }
  const auto value = ReadValue(section, key, fileName);
  return CopyText(value ? *value : DefaultText(defaultValue), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  const auto value = ReadValue(section, key, fileName);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  // Digits beyond the 32-bit range wrap around, as a 32-bit accumulator does.
  return qv::LeadingDecimal32(*value);
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  IniFile ini;
  std::vector<std::string> items;
  if (section && LoadIni(fileName, ini)) items = SectionEntries(ini, section, true);
  return CopyList(items, buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
  IniFile ini;
  std::vector<std::string> items;
  if (LoadIni(fileName, ini)) items = SectionNames(ini);
  return CopyList(items, buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section) {
    if (!key && !value) return TRUE;  // "flush": nothing is cached
    errno = EINVAL;
    return FALSE;
  }
  if (!key) {  // delete the section
    return ChangeIni(fileName, false, [&](IniFile& ini) {
      auto sections = ini.Sections(section);
      for (auto it = sections.rbegin(); it != sections.rend(); ++it) ini.Erase(it->first, it->second);
      return !sections.empty();
    });
  }
  if (!value) {  // delete the key
    return ChangeIni(fileName, false, [&](IniFile& ini) {
      const auto line = ini.FindKey(section, key);
      if (line) ini.Erase(*line, *line + 1);
      return line.has_value();
    });
  }
  return ChangeIni(fileName, true, [&](IniFile& ini) {
    std::string text = std::string(key) + "=" + value;
    if (const auto line = ini.FindKey(section, key)) {
      ini.Replace(*line, std::move(text));
      return true;
    }
    const auto sections = ini.Sections(section);
    if (sections.empty()) {
      AppendSection(ini, section);
      ini.Insert(ini.Count(), std::move(text));
    } else {
      ini.Insert(ini.InsertPoint(sections[0].first, sections[0].second), std::move(text));
    }
    return true;
  });
}

BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR fileName) {
  if (!section) {
    errno = EINVAL;
    return FALSE;
  }
  std::vector<std::string> items;
  for (const char* p = lines; p && *p; p += std::strlen(p) + 1) items.emplace_back(p);
  return ChangeIni(fileName, lines != nullptr, [&](IniFile& ini) {
    if (!lines) {  // a null list deletes the section
      auto sections = ini.Sections(section);
      for (auto it = sections.rbegin(); it != sections.rend(); ++it) ini.Erase(it->first, it->second);
      return !sections.empty();
    }
    ReplaceSectionLines(ini, section, std::move(items));
    return true;
  });
}

namespace qv {

CString GetProfileText(const CString& fileName, const CString& section, const CString& key,
                       const CString& defaultValue) {
  const auto value = ReadValue(section, key, fileName);
  return value ? CString(*value) : CString(DefaultText(defaultValue));
}

int GetProfileNumber(const CString& fileName, const CString& section, const CString& key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, fileName));
}

bool WriteProfileText(const CString& fileName, const CString& section, const CString& key, const CString& value) {
  return WritePrivateProfileString(section, key, value, fileName) != FALSE;
}

bool WriteProfileNumber(const CString& fileName, const CString& section, const CString& key, int value) {
  return WriteProfileText(fileName, section, key, CString(std::to_string(value)));
}

bool WriteProfileSections(const CString& fileName, const std::vector<ProfileSection>& sections, bool durable) {
  for (const ProfileSection& s : sections) {
    if (s.name.empty()) {
      errno = EINVAL;
      return false;
    }
  }
  return ChangeIni(
             fileName, true,
             [&](IniFile& ini) {
               for (const ProfileSection& s : sections) ReplaceSectionLines(ini, s.name, s.lines);
               return true;
             },
             durable) != FALSE;
}

}  // namespace qv
