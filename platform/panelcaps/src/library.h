// The library's one instance per process: the loaded database, the current
// panel type and object kind, and the hidden cursors of the First/Next
// enumerations. Shared by the pnl* implementation files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "databasefile.h"
#include "qvcore/nocase.h"
#include "qvcore/types.h"
#include "qvpanelcaps/database.h"

namespace qvpanelcaps {

inline bool IsEmptyName(LPCTSTR s) { return !s || !*s; }

// The calls that every object asks many of (the current panel, its codes,
// remembered answers) are inline here; the rest is in library.cpp.
class Library {
 public:
  static Library& Get() {
    static Library instance;
    return instance;
  }

  // Loads the database on first use; PNL_OK or the load error code.
  int EnsureLoaded() { return m_attempted ? m_loadCode : Load(); }
  // Loads the database of `folderOrFile`; keeps the loaded one on failure.
  int Open(const std::string& folderOrFile);
  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return m_folder; }
  const LoadError& LastError() const { return m_error; }
  void Reset();

  const Database* Db() {
    EnsureLoaded();
    return m_db.get();
  }
  // The panel a call concerns: null or "" = the panel handed to the call
  // (a PanelRef's question, see Handed), else the current panel type.
  const Panel* For(LPCTSTR lpszPanel) {
    const Database* db = Db();
    if (!db) return nullptr;
    if (IsEmptyName(lpszPanel)) return t_handed ? t_handed->panel : m_currentPanel;
    return FindNamed(*db, lpszPanel);
  }
  const Panel* Current() { return For(nullptr); }
  const Panel* Named(LPCTSTR lpszPanel);  // exact name only; null for null/""

  int SetCurrent(LPCTSTR lpszPanel);
  const std::string& CurrentName() const { return m_current; }

  // Integer scalars of the current panel type that are asked for every
  // object read or created: resolved once per current panel type (0 while
  // there is none, as IntFor answers).
  enum class CurrentScalar { code, compiler, display, bitsPerPixel };
  int CurrentInt(CurrentScalar which) {
    EnsureLoaded();
    if (t_handed) return ScalarOf(t_handed->panel, which);
    if (!m_scalarsResolved) ResolveCurrentScalars();
    return m_scalars[static_cast<size_t>(which)];
  }

  static int ScalarOf(const Panel* panel, CurrentScalar which);

  // A panel handed to the questions asked while it lives (on this thread):
  // a PanelRef answers each of its questions through the pnl call of the
  // same name, which then answers for the handed panel (none: a panel type
  // the database does not know, or none named) instead of the current
  // panel type. Only the library's own PanelRef hands one, for the length
  // of one call; nothing the caller can see is switched.
  class Handed {
   public:
    explicit Handed(const Panel* panel) : m_panel{panel}, m_outer(t_handed) { t_handed = &m_panel; }
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;
    ~Handed() { t_handed = m_outer; }

   private:
    struct Slot {
      const Panel* panel;
    };
    friend class Library;
    Slot m_panel;
    const Slot* m_outer;
  };

  // Counts the changes of the loaded database: answers kept outside the
  // library hold the count they were found at.
  unsigned Generation() const { return m_generation; }

  int currentObject = 0;
  int qvPropVersion = 0;

  // Answers of property questions, remembered for the loaded database
  // (they are asked for every object read or created); -2 when not known.
  int CachedAnswer(const void* key, const Panel* panel, int id, int value, int object) {
    const AnswerKey k{key, panel, id, value, object};
    if (const int* recent = m_recentAnswers.Find(k)) return *recent;
    return RememberedAnswer(k);
  }
  void RememberAnswer(const void* key, const Panel* panel, int id, int value, int object, int answer);
  // The same for entries looked up by (id, object, selector): the entry
  // found, null when there is none. `lookup` finds it the first time.
  template <class Lookup>
  const std::string* CachedEntry(const void* key, const Panel* panel, int id, int selector, int object, Lookup lookup) {
    const AnswerKey k{key, panel, id, selector, object};
    if (const std::string* const* recent = m_recentEntries.Find(k)) return *recent;
    auto it = m_entries.find(k);
    const std::string* entry = it != m_entries.end() ? it->second : m_entries.emplace(k, lookup()).first->second;
    m_recentEntries.Put(k, entry);
    return entry;
  }

  // Position of a named enumeration; First resets it.
  size_t& Cursor(const std::string& name) { return m_cursors[name]; }
  // Panel a ForPanel enumeration walks (kept between First and Next).
  std::string& CursorPanel(const std::string& name) { return m_cursorPanels[name]; }

 private:
  struct AnswerKey;
  // The first load attempt (EnsureLoaded's slow path).
  int Load();
  int LoadFrom(const std::string& folderOrFile, std::shared_ptr<const Database>* out);
  void ResolveCurrentScalars();
  // The panel of that name in `db`, through the name this thread asked for
  // last: a compile names its project's panel in nearly every call.
  const Panel* FindNamed(const Database& db, LPCTSTR lpszPanel) const;
  // CachedAnswer past the recent answers.
  int RememberedAnswer(const AnswerKey& k);

  // Forgets what was resolved against the loaded database.
  void DatabaseChanged();

  struct AnswerKey {
    const void* kind;
    const Panel* panel;
    int id, value, object;
    bool operator==(const AnswerKey& o) const {
      return kind == o.kind && panel == o.panel && id == o.id && value == o.value && object == o.object;
    }
  };
  struct AnswerKeyHash {
    size_t operator()(const AnswerKey& k) const {
      size_t h = std::hash<const void*>()(k.kind) ^ (std::hash<const void*>()(k.panel) << 1);
      h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(k.id));
      h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(k.value));
      h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(k.object));
      return h;
    }
  };

  // The latest answers, direct-mapped, in front of the answer maps: the
  // same few questions come for every object, and a map lookup would cost
  // more than everything else about them.
  template <class Value>
  class RecentAnswers {
   public:
    const Value* Find(const AnswerKey& k) const {
      const Slot& slot = m_slots[Index(k)];
      return slot.used && slot.key == k ? &slot.value : nullptr;
    }
    void Put(const AnswerKey& k, const Value& value) { m_slots[Index(k)] = Slot{k, value, true}; }
    void Clear() { m_slots.fill(Slot{}); }

   private:
    struct Slot {
      AnswerKey key{};
      Value value{};
      bool used = false;
    };
    static constexpr unsigned kBits = 8;
    static size_t Index(const AnswerKey& k) {
      return static_cast<size_t>((static_cast<std::uint64_t>(AnswerKeyHash()(k)) * 0x9E3779B97F4A7C15ull) >>
                                 (64 - kBits));
    }
    std::array<Slot, size_t{1} << kBits> m_slots{};
  };

  // (Initial-exec: the library is linked at the start, and the slot is read
  // by every question of a PanelRef, which the general model makes a call.)
  static inline thread_local const Handed::Slot* t_handed __attribute__((tls_model("initial-exec"))) = nullptr;

  std::shared_ptr<const Database> m_db;
  const Panel* m_currentPanel = nullptr;  // m_current resolved in m_db
  bool m_scalarsResolved = false;         // m_scalars belong to m_currentPanel
  unsigned m_generation = 1;
  int m_scalars[4] = {};  // by CurrentScalar
  std::unordered_map<AnswerKey, int, AnswerKeyHash> m_answers;
  std::unordered_map<AnswerKey, const std::string*, AnswerKeyHash> m_entries;
  RecentAnswers<int> m_recentAnswers;
  RecentAnswers<const std::string*> m_recentEntries;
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
std::string Str(LPCTSTR s);
// Names of faces, files and folders compare by the one rule of qvcore/nocase.h.
using qv::EqualNoCase;

struct NamedValue {
  std::string name;
  int value = 0;
};
// "NAME=VALUE" entries of a list key.
std::vector<NamedValue> NamedValues(const Panel& p, const std::string& key);
// '|' fields of each entry of a list key.
const std::vector<std::vector<std::string>>& Records(const Panel& p, const std::string& key);
// The panel's own entry, else the defaults' entry, for the first key of
// `keys` that either has (the panel's keys are all tried before the
// defaults).
const std::string* LookupFirst(const Panel& p, const std::vector<std::string>& keys);

// Scalars of the panel a call concerns (null or "" = current); the default
// when there is no such panel.
int IntFor(LPCTSTR panel, const std::string& key, int def = 0);
BOOL FlagFor(LPCTSTR panel, const std::string& key, bool def = false);
// The same for a key given as plain text (as the pnl calls name theirs):
// a compile asks the same few keys of every object it converts, and these
// answer from the keys last asked on this thread.
int IntFor(LPCTSTR panel, const char* key, int def = 0);
BOOL FlagFor(LPCTSTR panel, const char* key, bool def = false);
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
