// The library's one instance per process: the loaded database, the current
// panel type and object kind, and the hidden cursors of the First/Next
// enumerations. Shared by the pnl* implementation files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database.h"
#include "qvcore/types.h"
#include "qvpanelcaps/database.h"

namespace qvpanelcaps {

class Library {
 public:
  static Library& Get();

  // Loads the database on first use; PNL_OK or the load error code.
  int EnsureLoaded();
  // Loads the database of `folderOrFile`; keeps the loaded one on failure.
  int Open(const std::string& folderOrFile);
  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return m_folder; }
  const LoadError& LastError() const { return m_error; }
  void Reset();

  const Database* Db();
  // The panel a call concerns: null or "" = the current panel type.
  const Panel* For(LPCTSTR lpszPanel);
  const Panel* Current() { return For(nullptr); }
  const Panel* Named(LPCTSTR lpszPanel);  // exact name only; null for null/""

  int SetCurrent(LPCTSTR lpszPanel);
  const std::string& CurrentName() const { return m_current; }

  int currentObject = 0;
  int qvPropVersion = 0;

  // Position of a named enumeration; First resets it.
  size_t& Cursor(const std::string& name) { return m_cursors[name]; }
  // Panel a ForPanel enumeration walks (kept between First and Next).
  std::string& CursorPanel(const std::string& name) { return m_cursorPanels[name]; }

 private:
  int LoadFrom(const std::string& folderOrFile, std::unique_ptr<Database>* out);

  std::unique_ptr<Database> m_db;
  bool m_attempted = false;
  int m_loadCode = 0;
  LoadError m_error;
  std::string m_folder;
  std::string m_current;
  std::map<std::string, size_t> m_cursors;
  std::map<std::string, std::string> m_cursorPanels;
};

inline Library& Lib() { return Library::Get(); }

// ---- Helpers shared by the implementation files ---------------------------

// Copies `s` into the caller's buffer, cut to nSize - 1 bytes. FALSE when
// there is no buffer (nothing written).
BOOL PutText(LPTSTR buf, int nSize, const std::string& s);
// Empties the caller's buffer when there is one.
void ClearText(LPTSTR buf, int nSize);
bool IsEmptyName(LPCTSTR s);
std::string Str(LPCTSTR s);
// ASCII case-insensitive equality.
bool EqualNoCase(const std::string& a, const std::string& b);

struct NamedValue {
  std::string name;
  int value = 0;
};
// "NAME=VALUE" entries of a list key.
std::vector<NamedValue> NamedValues(const Panel& p, const std::string& key);
// '|' fields of each entry of a list key.
std::vector<std::vector<std::string>> Records(const Panel& p, const std::string& key);
// The panel's own entry, else the defaults' entry, for the first key of
// `keys` that either has (the panel's keys are all tried before the
// defaults).
const std::string* LookupFirst(const Panel& p, const std::vector<std::string>& keys);

// Scalars of the panel a call concerns (null or "" = current); the default
// when there is no such panel.
int IntFor(LPCTSTR panel, const std::string& key, int def = 0);
BOOL FlagFor(LPCTSTR panel, const std::string& key, bool def = false);
// Writes a text scalar; FALSE and an empty buffer when there is none.
BOOL TextFor(LPCTSTR panel, const std::string& key, LPTSTR buf, int nSize);
// Entry `index` (from 0) of a list key.
BOOL ListEntry(LPCTSTR panel, const std::string& key, int index, LPTSTR buf, int nSize);
// "NAME=VALUE" lists: the names one by one (of the current panel; First
// resets the cursor named after the key), a value's name, a name's value
// (-1 when unknown).
BOOL NamedStep(const std::string& key, LPTSTR buf, int nSize, bool first);
BOOL NameOfValue(const Panel* p, const std::string& key, int value, LPTSTR buf, int nSize);
int ValueOfName(const Panel* p, const std::string& key, LPCTSTR name);
std::string SizeText(int w, int h);

inline DWORD PackSize(int w, int h) {
  return (static_cast<DWORD>(w) & 0xFFFF) | ((static_cast<DWORD>(h) & 0xFFFF) << 16);
}

}  // namespace qvpanelcaps
