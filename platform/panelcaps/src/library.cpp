// The library instance: locating and loading the database, the current
// panel type, and the helpers of the pnl* implementation files.
#include "library.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"

#ifndef QVPANELCAPS_SOURCE_DATA_DIR
#define QVPANELCAPS_SOURCE_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace qvpanelcaps {

namespace {

bool IsDir(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

bool IsFile(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

std::string FileIn(const std::string& folder) { return (fs::path(folder) / kDatabaseFileName).string(); }

}  // namespace

int Library::LoadFrom(const std::string& folderOrFile, std::shared_ptr<const Database>* out) {
  m_error = LoadError{};
  std::string file;
  if (IsFile(folderOrFile)) {
    file = folderOrFile;
  } else if (IsDir(folderOrFile)) {
    file = FileIn(folderOrFile);
    if (!IsFile(file)) {
      m_error.code = PNL_ERR_NO_DATABASE;
      m_error.file = file;
      m_error.message = "The device database file " + file + " is missing.";
      return m_error.code;
    }
  } else {
    m_error.code = PNL_ERR_NO_FOLDER;
    m_error.file = folderOrFile;
    m_error.message = folderOrFile.empty() ? std::string("No device database folder is set.")
                                           : "The device database folder " + folderOrFile + " does not exist.";
    return m_error.code;
  }
  LoadResult r = LoadDatabaseFile(file);
  if (!r.db) {
    m_error.code = PNL_ERR_NO_DATABASE;
    m_error.file = file;
    m_error.line = r.line;
    m_error.message = r.message;
    return m_error.code;
  }
  *out = std::move(r.db);
  return PNL_OK;
}

int Library::Load() {
  m_attempted = true;
  std::string path = ResolveDatabasePath();
  if (path.empty()) {
    m_error = LoadError{};
    m_error.code = PNL_ERR_NO_DATABASE;
    m_error.message = "No device database was found beside the program (share/quorvel/devices).";
    m_loadCode = m_error.code;
    return m_loadCode;
  }
  std::shared_ptr<const Database> db;
  m_loadCode = LoadFrom(path, &db);
  if (m_loadCode == PNL_OK) m_db = std::move(db);
  DatabaseChanged();
  return m_loadCode;
}

void Library::DatabaseChanged() {
  m_answers.clear();
  m_entries.clear();
  m_recentAnswers.Clear();
  m_recentEntries.Clear();
  m_currentPanel = (m_db && !m_current.empty()) ? m_db->Find(m_current) : nullptr;
  m_scalarsResolved = false;
  ++m_generation;
}

int Library::ScalarOf(const Panel* panel, CurrentScalar which) {
  static const char* const kKeys[] = {"code", "compiler", "display", "bpp"};
  return panel ? panel->Int(kKeys[static_cast<size_t>(which)]) : 0;
}

void Library::ResolveCurrentScalars() {
  for (size_t i = 0; i < std::size(m_scalars); ++i)
    m_scalars[i] = ScalarOf(m_currentPanel, static_cast<CurrentScalar>(i));
  m_scalarsResolved = true;
}

int Library::RememberedAnswer(const AnswerKey& k) {
  auto it = m_answers.find(k);
  if (it == m_answers.end()) return -2;
  m_recentAnswers.Put(k, it->second);
  return it->second;
}

void Library::RememberAnswer(const void* key, const Panel* panel, int id, int value, int object, int answer) {
  const AnswerKey k{key, panel, id, value, object};
  m_answers[k] = answer;
  m_recentAnswers.Put(k, answer);
}

int Library::Open(const std::string& folderOrFile) {
  std::shared_ptr<const Database> db;
  int rc = LoadFrom(folderOrFile, &db);
  if (rc != PNL_OK) return rc;
  m_db = std::move(db);
  m_attempted = true;
  m_loadCode = PNL_OK;
  m_cursors.clear();
  m_cursorPanels.clear();
  if (!m_db->Find(m_current)) m_current.clear();
  DatabaseChanged();
  return PNL_OK;
}

void Library::SetFolder(const std::string& folder) {
  m_folder = folder;
  m_db.reset();
  DatabaseChanged();
  m_attempted = false;
  m_loadCode = 0;
  m_cursors.clear();
  m_cursorPanels.clear();
}

void Library::Reset() {
  m_db.reset();
  m_current.clear();
  DatabaseChanged();
  m_attempted = false;
  m_loadCode = 0;
  m_error = LoadError{};
  m_folder.clear();
  m_current.clear();
  m_cursors.clear();
  m_cursorPanels.clear();
  currentObject = 0;
  qvPropVersion = 0;
}

const Panel* Library::Named(LPCTSTR lpszPanel) {
  if (IsEmptyName(lpszPanel)) return nullptr;
  const Database* db = Db();
  return db ? db->Find(lpszPanel) : nullptr;
}

int Library::SetCurrent(LPCTSTR lpszPanel) {
  int rc = EnsureLoaded();
  if (rc != PNL_OK) return rc;
  if (IsEmptyName(lpszPanel) || !m_db->Find(lpszPanel)) return PNL_ERR_UNKNOWN_PANEL;
  m_current = lpszPanel;
  m_currentPanel = m_db->Find(m_current);
  m_scalarsResolved = false;
  return PNL_OK;
}

// ---- Location -------------------------------------------------------------------

void SetDatabaseFolder(const std::string& folder) { Lib().SetFolder(folder); }

std::string DatabaseFolder() { return Lib().Folder(); }

std::string ResolveDatabasePath() {
  if (const char* env = std::getenv(kDatabaseEnvVar); env && *env) return env;
  if (!Lib().Folder().empty()) return Lib().Folder();
  std::vector<std::string> candidates;
  const std::string exe = qv::ProgramFolder();
  if (exe != ".")
    candidates.push_back((fs::path(exe) / ".." / "share" / "quorvel" / "devices").lexically_normal().string());
  if (std::strlen(QVPANELCAPS_SOURCE_DATA_DIR) > 0) candidates.emplace_back(QVPANELCAPS_SOURCE_DATA_DIR);
  for (const auto& c : candidates) {
    if (IsFile(FileIn(c))) return c;
  }
  return {};
}

LoadError LastLoadError() { return Lib().LastError(); }

void ResetLibrary() { Lib().Reset(); }

// ---- Helpers ------------------------------------------------------------------------

BOOL PutText(LPTSTR buf, int nSize, const std::string& s) {
  if (!buf || nSize <= 0) return FALSE;
  size_t n = std::min(s.size(), static_cast<size_t>(nSize - 1));
  std::memcpy(buf, s.data(), n);
  buf[n] = '\0';
  return TRUE;
}

void ClearText(LPTSTR buf, int nSize) {
  if (buf && nSize > 0) buf[0] = '\0';
}

std::string Str(LPCTSTR s) { return s ? std::string(s) : std::string(); }

std::vector<NamedValue> NamedValues(const Panel& p, const std::string& key) {
  std::vector<NamedValue> out;
  for (const auto& e : p.List(key)) {
    NamedValue nv;
    std::string v;
    if (SplitNameValue(e, &nv.name, &v) && ParseInt(v, &nv.value)) out.push_back(std::move(nv));
  }
  return out;
}

const std::vector<std::vector<std::string>>& Records(const Panel& p, const std::string& key) {
  return p.KeptRecords("list " + key, [&p, &key] {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : p.List(key)) out.push_back(SplitRecord(e));
    return out;
  });
}

const Panel* Library::FindNamed(const Database& db, LPCTSTR lpszPanel) const {
  struct Recent {
    unsigned generation = 0;
    const Database* db = nullptr;
    const Panel* panel = nullptr;
    char name[64] = {};
  };
  thread_local Recent recent;
  const std::size_t length = std::strlen(lpszPanel);
  if (length >= sizeof recent.name) return db.Find(lpszPanel);
  if (recent.db == &db && recent.generation == m_generation && std::memcmp(recent.name, lpszPanel, length + 1) == 0)
    return recent.panel;
  const Panel* found = db.Find(lpszPanel);
  recent.generation = m_generation;
  recent.db = &db;
  recent.panel = found;
  std::memcpy(recent.name, lpszPanel, length + 1);
  return found;
}

int IntFor(LPCTSTR panel, const std::string& key, int def) {
  const Panel* p = Lib().For(panel);
  return p ? p->Int(key, def) : def;
}

BOOL FlagFor(LPCTSTR panel, const std::string& key, bool def) {
  const Panel* p = Lib().For(panel);
  return p && p->Flag(key, def) ? TRUE : FALSE;
}

namespace {

// A key's answer as one panel gave it, for the database generation it was
// found in; the key's text is kept, as the caller's may be a buffer that
// later holds another key.
struct RecentAnswer {
  unsigned generation = 0;
  const Panel* panel = nullptr;
  int def = 0;
  int answer = 0;
  char key[32] = {};
};

}  // namespace

int IntFor(LPCTSTR panel, const char* key, int def) {
  // The library is asked for once: every object of a compile asks many keys.
  Library& lib = Lib();
  const Panel* p = lib.For(panel);
  if (!p || !key) return def;
  const std::size_t length = std::strlen(key);
  if (length >= sizeof(RecentAnswer::key)) return p->Int(key, def);
  thread_local std::array<RecentAnswer, 128> recent;
  const auto at = reinterpret_cast<std::uintptr_t>(key) ^ (reinterpret_cast<std::uintptr_t>(p) >> 4);
  RecentAnswer& slot = recent[(at ^ (at >> 7) ^ static_cast<unsigned>(def)) % recent.size()];
  const unsigned generation = lib.Generation();
  if (slot.generation == generation && slot.panel == p && slot.def == def &&
      std::memcmp(slot.key, key, length + 1) == 0)
    return slot.answer;
  const int answer = p->Int(key, def);
  slot.generation = generation;
  slot.panel = p;
  slot.def = def;
  slot.answer = answer;
  std::memcpy(slot.key, key, length + 1);
  return answer;
}

BOOL FlagFor(LPCTSTR panel, const char* key, bool def) { return IntFor(panel, key, def ? 1 : 0) != 0 ? TRUE : FALSE; }

BOOL TextFor(LPCTSTR panel, const std::string& key, LPTSTR buf, int nSize) {
  ClearText(buf, nSize);
  const Panel* p = Lib().For(panel);
  auto t = p ? p->Text(key) : std::nullopt;
  if (!t || t->empty()) return FALSE;
  return PutText(buf, nSize, *t);
}

BOOL ListEntry(LPCTSTR panel, const std::string& key, int index, LPTSTR buf, int nSize) {
  ClearText(buf, nSize);
  const Panel* p = Lib().For(panel);
  if (!p || index < 0) return FALSE;
  const auto& list = p->List(key);
  if (static_cast<size_t>(index) >= list.size()) return FALSE;
  return PutText(buf, nSize, list[static_cast<size_t>(index)]);
}

BOOL NamedStep(const std::string& key, LPTSTR buf, int nSize, bool first) {
  ClearText(buf, nSize);
  size_t& cur = Lib().Cursor(key);
  if (first) cur = 0;
  const Panel* p = Lib().Current();
  if (!p) return FALSE;
  auto list = NamedValues(*p, key);
  if (cur >= list.size()) return FALSE;
  return PutText(buf, nSize, list[cur++].name);
}

BOOL NameOfValue(const Panel* p, const std::string& key, int value, LPTSTR buf, int nSize) {
  ClearText(buf, nSize);
  if (!p) return FALSE;
  for (const auto& nv : NamedValues(*p, key)) {
    if (nv.value == value) return PutText(buf, nSize, nv.name);
  }
  return FALSE;
}

int ValueOfName(const Panel* p, const std::string& key, LPCTSTR name) {
  if (!p || IsEmptyName(name)) return -1;
  for (const auto& nv : NamedValues(*p, key)) {
    if (nv.name == name) return nv.value;
  }
  return -1;
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

const std::string* LookupFirst(const Panel& p, const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    if (const std::string* v = p.OwnText(k)) return v;
  }
  if (const Panel* d = p.DefaultsPanel()) {
    for (const auto& k : keys) {
      if (const std::string* v = d->OwnText(k)) return v;
    }
  }
  return nullptr;
}

}  // namespace qvpanelcaps
