// Device database loader: sections, inheritance and defaults; every entry
// is checked against the key schema.
#include "databasefile.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "keyschema.h"
#include "qvcore/textlines.h"
#include "tokenizer.h"

namespace qvpanelcaps {

namespace {

// Tested in two places: LoadDatabaseFile refuses a larger file before it allocates the buffer, and
// Parse tests again because text can reach it through ParseDatabase without a file.
constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxPanelName = 49;  // callers read panel names into 50-byte buffers
// Counts sections of every kind, so [database] and [defaults] take two of the places. It also
// bounds the search for a repeated section, which walks the earlier sections at each new header.
constexpr int kMaxPanels = 10000;

// Panel::List returns a reference, so the answer for an unknown key must be an object that
// outlives the call.
const std::vector<std::string> kEmptyList;

// One accepted line. Entries of [database] fill just info.canonical, because its keys are not in
// the key schema; the line number is kept for faults that are found after the reading pass.
struct RawEntry {
  KeyInfo info;
  std::string value;
  int line = 0;
};

// A section as read, before inheritance. The reading pass fills these in file order, and the
// building pass turns them into a Database.
struct RawSection {
  enum Kind { Database, Defaults, PanelSection } kind = PanelSection;
  std::string name;
  int line = 0;
  std::string like;
  int likeLine = 0;
  std::vector<RawEntry> entries;
  // The line of each key that may be set once, by its canonical name.
  std::unordered_map<std::string, int> onceAt;
};

}  // namespace

// ---- Panel accessors ---------------------------------------------------------

bool Panel::Has(const std::string& key) const {
  // True for a key that just [defaults] holds, too. The defaults panel has no m_defaults of its
  // own, so the lookup ends after one step.
  return m_values.count(key) != 0 || (m_defaults && m_defaults->Has(key));
}

// For a scalar the vector holds one value. For a list key this gives the last entry, and a list
// without entries falls through to the defaults.
std::optional<std::string> Panel::Text(const std::string& key) const {
  auto it = m_values.find(key);
  if (it != m_values.end() && !it->second.empty()) return it->second.back();
  if (m_defaults) return m_defaults->Text(key);
  return std::nullopt;
}

// The pointer leads into m_values and stays valid as long as the panel, whose values do not change
// after loading. Null means that neither the panel nor its 'like' base sets the key.
const std::string* Panel::OwnText(const std::string& key) const {
  auto it = m_values.find(key);
  if (it != m_values.end() && !it->second.empty()) return &it->second.back();
  return nullptr;
}

int Panel::Int(const std::string& key, int def) const {
  // A compile asks the same few keys for every object it converts.
  {
    std::lock_guard<std::mutex> lock(m_intsLock);
    const auto it = m_ints.find(key);
    if (it != m_ints.end()) return it->second ? *it->second : def;
  }
  // The cache keeps "no integer" rather than `def`, because callers may pass different defaults:
  // after Int(key, 5) has answered 5 for an unset key, Int(key, 9) must still answer 9.
  std::optional<int> answer;
  const auto t = Text(key);
  int v = 0;
  if (t && ParseInt(*t, &v)) answer = v;
  std::lock_guard<std::mutex> lock(m_intsLock);
  // If another thread stored its answer meanwhile, emplace leaves that one in place; both come
  // from the same unchanging values.
  m_ints.emplace(key, answer);
  return answer ? *answer : def;
}

// A panel's own list hides the one in [defaults] completely; the two are not joined.
const std::vector<std::string>& Panel::List(const std::string& key) const {
  auto it = m_values.find(key);
  if (it != m_values.end()) return it->second;
  if (m_defaults) return m_defaults->List(key);
  return kEmptyList;
}

const Panel::RecordList& Panel::KeptRecords(const std::string& name, const std::function<RecordList()>& build) const {
  {
    std::lock_guard<std::mutex> lock(m_recordsLock);
    const auto it = m_records.find(name);
    if (it != m_records.end()) return it->second;
  }
  // Built unlocked, as building may ask for other records; a record list
  // another thread built meanwhile is the same and stays.
  RecordList built = build();
  std::lock_guard<std::mutex> lock(m_recordsLock);
  // When the name is already there, emplace drops `built` and returns the stored list, so callers
  // on different threads get a reference to the same object.
  return m_records.emplace(name, std::move(built)).first->second;
}

const std::vector<int>& Panel::ObjectIds() const {
  // Asked for at every object a compile converts: the list is read once.
  std::call_once(m_objectIdsRead, [this] {
    // Several "objects" lines are joined in order. A line "3, 5 0" becomes "3  5 0" and adds 3 and
    // 5; zero is dropped, and repeated ids stay.
    for (const auto& line : List("objects")) {
      std::string t = line;
      for (char& c : t) {
        if (c == ',') c = ' ';
      }
      std::istringstream is(t);
      std::string tok;
      while (is >> tok) {
        int v = 0;
        if (ParseInt(tok, &v) && v != 0) m_objectIds.push_back(v);
      }
    }
  });
  return m_objectIds;
}

// The name must match exactly, and former names are not looked up here. The database keeps
// ownership of the panel returned.
const Panel* Database::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

const Panel* Database::FindById(int id) const {
  for (const auto& p : m_panels) {
    // Has comes first because Int answers 0 for a panel without an id, which would match a search
    // for 0. Where panels share an inherited id, the one defined first is returned, which is the
    // base.
    if (p->Has("id") && p->Int("id") == id) return p.get();
  }
  return nullptr;
}

// ---- Loader --------------------------------------------------------------------

class DatabaseLoader {
 public:
  static LoadResult Parse(std::string_view text, const std::string& fileName);

 private:
  // Makes a result with a null db. A line of 0 leaves out "at line N", for faults of the whole
  // file; `why` comes without its full stop, which is added here.
  static LoadResult Fail(const std::string& fileName, int line, const std::string& why) {
    LoadResult r;
    r.line = line;
    std::ostringstream os;
    os << "The device database " << fileName << " is malformed";
    if (line > 0) os << " at line " << line;
    os << ": " << why << ".";
    r.message = os.str();
    return r;
  }
};

LoadResult DatabaseLoader::Parse(std::string_view text, const std::string& fileName) {
  if (text.size() > kMaxFileBytes) return Fail(fileName, 0, "the file is larger than 16 MB");
  // A byte order mark left in place would stand before the '[' of a header on the first line,
  // which would then not be seen as a header.
  qv::StripUtf8Bom(text);

  std::vector<RawSection> sections;
  int lineNo = 0;
  for (qv::TextLine raw; qv::NextLine(text, raw);) {
    // Counted before blank and comment lines are skipped, so messages give the line an editor
    // shows.
    ++lineNo;
    // The limit counts a '\r' of a "\r\n" end as part of the line.
    if (raw.text.size() + raw.end.size() - (raw.end.empty() ? 0 : 1) > kMaxLineBytes)
      return Fail(fileName, lineNo, "the line is longer than 4096 characters");
    if (raw.text.find('\0') != std::string_view::npos) return Fail(fileName, lineNo, "the line holds a NUL character");
    std::string line = Trim(raw.text);
    // '#' starts a comment at the beginning of a line only; in "key = a # b" it belongs to the
    // value.
    if (line.empty() || line[0] == '#') continue;

    if (line[0] == '[') {
      if (line.back() != ']') return Fail(fileName, lineNo, "a section header must end with ']'");
      // A lone "[" has failed the test above, so the line has two characters or more and size() -
      // 2 cannot wrap around.
      std::string head = Trim(std::string_view(line).substr(1, line.size() - 2));
      RawSection s;
      s.line = lineNo;
      if (head == "database") {
        s.kind = RawSection::Database;
      } else if (head == "defaults") {
        s.kind = RawSection::Defaults;
      } else if (head.compare(0, 6, "panel ") == 0) {
        s.kind = RawSection::PanelSection;
        s.name = Trim(std::string_view(head).substr(6));
        if (s.name.empty()) return Fail(fileName, lineNo, "the panel section has no panel name");
        if (s.name.size() > kMaxPanelName) {
          return Fail(fileName, lineNo, "the panel name '" + s.name + "' is longer than 49 characters");
        }
        if (s.name.find_first_of("[]") != std::string::npos) {
          return Fail(fileName, lineNo, "the panel name '" + s.name + "' holds a bracket");
        }
      } else {
        return Fail(fileName, lineNo, "unknown section '" + head + "' (expected database, defaults or panel NAME)");
      }
      // One [database], one [defaults] and one section per panel name. Building relies on this:
      // the m_byName entry of a panel is always new.
      for (const auto& other : sections) {
        if (other.kind == s.kind && (s.kind != RawSection::PanelSection || other.name == s.name)) {
          std::string what = s.kind == RawSection::PanelSection ? "panel '" + s.name + "'" : "section [" + head + "]";
          return Fail(fileName, lineNo, what + " appears twice (first at line " + std::to_string(other.line) + ")");
        }
      }
      if (sections.size() >= static_cast<size_t>(kMaxPanels)) {
        return Fail(fileName, lineNo, "more than 10000 sections");
      }
      sections.push_back(std::move(s));
      continue;
    }

    // The first '=' ends the key, so a value may hold more of them: "renamed = A=B" gives the key
    // "renamed" and the value "A=B".
    size_t eq = line.find('=');
    if (eq == std::string::npos) return Fail(fileName, lineNo, "expected 'key = value'");
    std::string key = Trim(std::string_view(line).substr(0, eq));
    std::string value = Trim(std::string_view(line).substr(eq + 1));
    if (key.empty()) return Fail(fileName, lineNo, "the line has no key before '='");
    if (sections.empty()) return Fail(fileName, lineNo, "'" + key + "' comes before the first section");
    RawSection& sec = sections.back();

    // [database] has its own short key list and does not go through CheckEntry. Only 'renamed' may
    // repeat there.
    if (sec.kind == RawSection::Database) {
      if (key != "version" && key != "name" && key != "imagefolder" && key != "templatefolder" &&
          key != "defaultpanel" && key != "renamed") {
        return Fail(fileName, lineNo, "unknown key '" + key + "' in [database]");
      }
      if (key == "version" && !IsIntText(value))
        return Fail(fileName, lineNo, "version '" + value + "' is not a number");
      if (key == "renamed") {
        // Both sides must hold text. Whether the panel exists is tested after building, since its
        // section may come later in the file.
        const size_t at = value.find('=');
        if (at == std::string::npos || Trim(std::string_view(value).substr(0, at)).empty() ||
            Trim(std::string_view(value).substr(at + 1)).empty())
          return Fail(fileName, lineNo, "expected 'renamed = OLD NAME=PANEL'");
      }
      for (const auto& e : sec.entries) {
        if (key != "renamed" && e.info.canonical == key) {
          return Fail(fileName, lineNo, "'" + key + "' is set twice (first at line " + std::to_string(e.line) + ")");
        }
      }
      RawEntry e;
      e.info.canonical = key;
      e.value = value;
      e.line = lineNo;
      sec.entries.push_back(std::move(e));
      continue;
    }

    // Taken out before CheckEntry, which does not know this key. As an empty value is refused, an
    // empty sec.like can stand for "not set".
    if (key == "like") {
      if (sec.kind != RawSection::PanelSection)
        return Fail(fileName, lineNo, "'like' is allowed in panel sections only");
      if (!sec.like.empty()) return Fail(fileName, lineNo, "'like' is set twice");
      if (value.empty()) return Fail(fileName, lineNo, "'like' names no panel");
      sec.like = value;
      sec.likeLine = lineNo;
      continue;
    }

    RawEntry e;
    std::string why;
    if (!CheckEntry(key, value, &e.info, &why)) return Fail(fileName, lineNo, why);
    if (!e.info.list) {
      // Compared by canonical name, so two spellings of one numeric parameter count as the same
      // key. A failed emplace leaves the earlier line in place for the message.
      auto [at, first] = sec.onceAt.emplace(e.info.canonical, lineNo);
      if (!first) {
        return Fail(fileName, lineNo,
                    "'" + key + "' is set twice in this section (first at line " + std::to_string(at->second) + ")");
      }
    }
    e.value = value;
    e.line = lineNo;
    sec.entries.push_back(std::move(e));
  }

  auto db = std::make_unique<Database>();
  db->m_file = fileName;
  db->m_defaults = std::make_unique<Panel>();
  db->m_defaults->m_name = "";
  bool haveVersion = false;
  int defaultPanelLine = 0;
  std::vector<int> renamedLines;
  // [database] and [defaults] are taken first, so they may stand anywhere in the file, even after
  // the panels that use them.
  for (const auto& s : sections) {
    if (s.kind == RawSection::Database) {
      for (const auto& e : s.entries) {
        if (e.info.canonical == "version") {
          int v = 0;
          ParseInt(e.value, &v);
          // Going through unsigned int keeps a negative number at 32 bits where unsigned long is
          // wider: -1 becomes 4294967295 and is not sign-extended.
          db->m_version = static_cast<unsigned long>(static_cast<unsigned int>(v));
          haveVersion = true;
        } else if (e.info.canonical == "name") {
          db->m_name = e.value;
        } else if (e.info.canonical == "defaultpanel") {
          db->m_defaultPanel = e.value;
          defaultPanelLine = e.line;
        } else if (e.info.canonical == "renamed") {
          const size_t at = e.value.find('=');
          db->m_renamed.emplace_back(Trim(std::string_view(e.value).substr(0, at)),
                                     Trim(std::string_view(e.value).substr(at + 1)));
          renamedLines.push_back(e.line);
        }
      }
    } else if (s.kind == RawSection::Defaults) {
      // Only m_values is filled, not m_fields, so the field walk shows no default values.
      for (const auto& e : s.entries) db->m_defaults->m_values[e.info.canonical].push_back(e.value);
    }
  }
  if (!haveVersion) return Fail(fileName, 0, "the [database] section with its 'version' is missing");

  std::vector<int> panelLines;  // the section line of each panel made
  for (const auto& s : sections) {
    if (s.kind != RawSection::PanelSection) continue;
    auto panel = std::make_unique<Panel>();
    panel->m_name = s.name;
    panel->m_defaults = db->m_defaults.get();
    if (!s.like.empty()) {
      // Panels enter m_byName when they are finished, so this finds sections above this one only.
      // The base is therefore fully resolved, and a panel cannot inherit from itself or in a
      // circle.
      const Panel* base = db->Find(s.like);
      if (!base) {
        return Fail(fileName, s.likeLine, "'like' names the panel '" + s.like + "', which is not defined above");
      }
      // Copies the values but not the cached answers, which would hold the base's numbers for keys
      // that this panel is about to override.
      panel->m_values = base->m_values;
      panel->m_fields = base->m_fields;
      if (!panel->m_fields.empty()) panel->m_fields.erase(panel->m_fields.begin());  // base's "name"
    }
    std::set<std::string> ownLists;
    for (const auto& e : s.entries) {
      auto& slot = panel->m_values[e.info.canonical];
      if (e.info.list) {
        // With "objects = 1" and "objects = 2" in the base and "objects = 7" and "objects = 8"
        // here, the first own line clears the slot and the second appends, which leaves 7 and 8.
        if (ownLists.insert(e.info.canonical).second) slot.clear();  // own list replaces the inherited one
        slot.push_back(e.value);
      } else {
        slot.assign(1, e.value);
        // An overridden field keeps the place it had in the base and a new one goes to the end.
        // Keys with a '.' are left out of the field walk.
        auto f = std::find_if(panel->m_fields.begin(), panel->m_fields.end(),
                              [&](const auto& kv) { return kv.first == e.info.canonical; });
        if (f != panel->m_fields.end()) {
          f->second = e.value;
        } else if (e.info.kind != ValueKind::List && e.info.canonical.find('.') == std::string::npos) {
          panel->m_fields.emplace_back(e.info.canonical, e.value);
        }
      }
    }
    panel->m_fields.insert(panel->m_fields.begin(), {"name", s.name});
    // Own or inherited values count, but values from [defaults] do not.
    for (const char* required : {"code", "compiler"}) {
      if (panel->m_values.count(required) == 0) {
        return Fail(fileName, s.line, "panel '" + s.name + "' has no '" + required + "'");
      }
    }
    // A panel is found by its id too (projects store it): an id a panel
    // sets is no other panel's. (A panel made 'like' another without an id
    // of its own shares that panel's.)
    const auto ownId =
        std::find_if(s.entries.begin(), s.entries.end(), [](const RawEntry& e) { return e.info.canonical == "id"; });
    if (ownId != s.entries.end()) {
      const int id = panel->Int("id");
      // Earlier panels are enough, as a later one is compared when its own turn comes. panelLines
      // runs parallel to m_panels, so the same index gives the section line.
      for (size_t other = 0; other < db->m_panels.size(); ++other) {
        if (!db->m_panels[other]->Has("id") || db->m_panels[other]->Int("id") != id) continue;
        return Fail(fileName, ownId->line,
                    "panel '" + s.name + "' has the id " + std::to_string(id) + " of panel '" +
                        db->m_panels[other]->m_name + "' (line " + std::to_string(panelLines[other]) + ")");
      }
    }
    // The pointer leads to the heap object, so it stays valid when the unique_ptr moves into
    // m_panels and when that vector grows.
    db->m_byName.emplace(panel->m_name, panel.get());
    db->m_panels.push_back(std::move(panel));
    panelLines.push_back(s.line);
  }
  if (db->m_panels.empty()) return Fail(fileName, 0, "the database defines no panel");
  // Tested at the end, as both 'defaultpanel' and 'renamed' may name a panel defined anywhere in
  // the file. A target must be a current panel name, not another former one.
  if (!db->m_defaultPanel.empty() && !db->Find(db->m_defaultPanel))
    return Fail(fileName, defaultPanelLine,
                "'defaultpanel' names the panel '" + db->m_defaultPanel + "', which is not defined");
  for (size_t i = 0; i < db->m_renamed.size(); ++i) {
    if (!db->Find(db->m_renamed[i].second))
      return Fail(fileName, renamedLines[i],
                  "'renamed' names the panel '" + db->m_renamed[i].second + "', which is not defined");
  }

  LoadResult r;
  r.db = std::move(db);
  return r;
}

LoadResult ParseDatabase(std::string_view text, const std::string& fileName) {
  return DatabaseLoader::Parse(text, fileName);
}

LoadResult LoadDatabaseFile(const std::string& path) {
  LoadResult r;
  // Binary mode keeps the bytes as they are, so the size from tellg matches what read delivers and
  // the line ends reach the parser unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.message = "The device database " + path + " cannot be opened.";
    return r;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) {
    r.message = "The device database " + path + " cannot be read.";
    return r;
  }
  if (static_cast<unsigned long long>(size) > kMaxFileBytes) {
    r.message = "The device database " + path + " is malformed: the file is larger than 16 MB.";
    return r;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  // An empty file skips the read and goes on to the parser, which refuses it for its absent
  // 'version'.
  if (size > 0 && !in.read(text.data(), size)) {
    r.message = "The device database " + path + " cannot be read.";
    return r;
  }
  // The parse is a function of the text and the name alone, and what it
  // makes is never changed afterwards, so the last one is shared.
  struct LastParse {
    std::mutex lock;
    std::string path;
    std::string text;
    std::shared_ptr<const Database> db;
  };
  static LastParse last;
  {
    // Held for the comparison and again for the store, but not during the parse. Two threads may
    // thus parse the same text at once; each gets a valid database and the later store stays.
    std::lock_guard<std::mutex> hold(last.lock);
    if (last.db && last.path == path && last.text == text) {
      r.db = last.db;
      return r;
    }
  }
  r = ParseDatabase(text, path);
  // A failed parse leaves the previous one in place. Replacing it does not disturb callers, whose
  // shared_ptr keeps the older database alive.
  if (r.db) {
    std::lock_guard<std::mutex> hold(last.lock);
    last.path = path;
    last.text = std::move(text);
    last.db = r.db;
  }
  return r;
}

}  // namespace qvpanelcaps
