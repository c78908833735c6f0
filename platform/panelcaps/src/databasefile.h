// The device database: a plain text file of sections and "key = value"
// lines (data/devices/README.md). Loading checks every line against the key
// schema and reports the first fault with its line; the loaded database is
// then read through the typed accessors of Panel.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tokenizer.h"

namespace qvpanelcaps {

// One panel type with its inherited and default entries resolved.
class Panel {
 public:
  const std::string& Name() const { return m_name; }

  // Scalars: the panel's value, else the [defaults] value, else `def`.
  bool Has(const std::string& key) const;
  int Int(const std::string& key, int def = 0) const;
  bool Flag(const std::string& key, bool def = false) const { return Int(key, def ? 1 : 0) != 0; }
  std::optional<std::string> Text(const std::string& key) const;
  // Lists: the panel's entries, else the [defaults] entries (may be empty).
  const std::vector<std::string>& List(const std::string& key) const;
  // The panel's own (or inherited) scalar, ignoring the defaults.
  const std::string* OwnText(const std::string& key) const;
  const Panel* DefaultsPanel() const { return m_defaults; }
  // The object kinds of the "objects" list, in their order (read once).
  const std::vector<int>& ObjectIds() const;
  // Records ("a | b | c" entries split into their fields) under a name,
  // built once by `build` and kept: a panel does not change once loaded,
  // and the property grid asks for the same object's records at every row
  // it reads. `build` may itself ask for other kept records.
  using RecordList = std::vector<std::vector<std::string>>;
  const RecordList& KeptRecords(const std::string& name, const std::function<RecordList()>& build) const;

  // The panel's own scalar fields (inherited ones included), in file order,
  // with "name" first; for the field walk.
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }

 private:
  friend class DatabaseLoader;
  std::string m_name;
  std::unordered_map<std::string, std::vector<std::string>> m_values;
  std::vector<std::pair<std::string, std::string>> m_fields;
  const Panel* m_defaults = nullptr;
  mutable std::once_flag m_objectIdsRead;
  mutable std::vector<int> m_objectIds;
  // Integer scalars as they were answered (a panel does not change once
  // loaded); none where the key has no integer value.
  mutable std::mutex m_intsLock;
  mutable std::unordered_map<std::string, std::optional<int>> m_ints;
  // Kept records by name (elements of the map keep their place when it
  // grows, so the references handed out stay valid).
  mutable std::mutex m_recordsLock;
  mutable std::unordered_map<std::string, RecordList> m_records;
};

// Kind of a scalar key, for the typed field values.
enum class ValueKind { Int, Flag, Text, List };
ValueKind KindOfKey(const std::string& canonicalKey);

class Database {
 public:
  const std::string& Name() const { return m_name; }
  unsigned long Version() const { return m_version; }
  const std::string& File() const { return m_file; }
  const std::vector<std::unique_ptr<Panel>>& Panels() const { return m_panels; }
  const Panel& Defaults() const { return *m_defaults; }
  const Panel* Find(std::string_view name) const;
  const Panel* FindById(int id) const;
  // The panel type of new projects ("" when the database names none).
  const std::string& DefaultPanel() const { return m_defaultPanel; }
  // Former names of panel types and the panel each now names.
  const std::vector<std::pair<std::string, std::string>>& Renamed() const { return m_renamed; }

 private:
  friend class DatabaseLoader;
  std::string m_defaultPanel;
  std::vector<std::pair<std::string, std::string>> m_renamed;
  std::string m_name;
  std::string m_file;
  unsigned long m_version = 0;
  std::unique_ptr<Panel> m_defaults;
  std::vector<std::unique_ptr<Panel>> m_panels;
  // Looked up by views of the names, without a copy per lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, const Panel*, NameHash, std::equal_to<>> m_byName;  // first panel of each name
};

struct LoadResult {
  std::shared_ptr<const Database> db;  // null on failure
  int line = 0;                        // line at fault, 0 when none
  std::string message;                 // "" on success
};

// Parses database text; `fileName` only names the file in messages.
LoadResult ParseDatabase(std::string_view text, const std::string& fileName);
// Reads and parses a database file (at most 16 MB). A file whose text is
// the one last parsed from the same path gives that parse again: tests and
// programs that open one database many times parse it once.
LoadResult LoadDatabaseFile(const std::string& path);

}  // namespace qvpanelcaps
