/*
 * Keeps texts by numeric id in one map for the whole process, guarded by a mutex. Lookups return
 * the text by value, so no caller holds a reference into the map once the lock is released.
 */
#include "qvcore/stringtable.h"

#include <map>
#include <mutex>

namespace qv {
namespace {
struct Table {
  std::mutex lock;
  std::map<UINT, CString> texts;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

void RegisterStrings(std::initializer_list<StringTableEntry> entries) {
  Table& t = table();
  std::lock_guard guard(t.lock);
  // A later registration of an id replaces the earlier text.
  for (const auto& e : entries) t.texts[e.id] = CString(e.text);
}

void RegisterString(UINT id, const CString& text) {
  Table& t = table();
  std::lock_guard guard(t.lock);
  t.texts[id] = text;
}

std::optional<CString> LookupString(UINT id) {
  Table& t = table();
  std::lock_guard guard(t.lock);
  auto it = t.texts.find(id);
  if (it == t.texts.end()) return std::nullopt;
  return it->second;
}

CString LoadStringOrEmpty(UINT id) { return LookupString(id).value_or(CString()); }

}  // namespace qv
