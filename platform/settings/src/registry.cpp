/*
 * Keeps three trees of keys and values in memory, each mirrored by a text file, behind the
 * platform's registry calls. A handle holds a root index and a list of names, so each call looks
 * its key up again in a tree that CurrentStore reloads when the file on disk has changed. Changes
 * go through ChangeStore, which takes a file lock, reads the file again, edits the tree and
 * replaces the file. g_mutex guards the trees and the handle table and is not recursive, so the
 * profile methods and RegGetText, built on the public calls, must not hold it.
 */
#include "qvsettings/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "qvcore/atomicfile.h"
#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvcore/textlines.h"
#include "qvsettings/settings_folder.h"
#include "settings_files.h"

// What an opened key handle points to. It stores names instead of a Key pointer, because a reload
// rebuilds the whole tree; a key deleted meanwhile is then found missing instead of leaving a
// dangling pointer.
struct HKEY__ {
  // Index into g_stores and kStoreNames, 0 to 2.
  int root;
  std::vector<std::string> path;
  // The rights asked for when the key was opened, tested by later calls on this handle.
  REGSAM access;
};

namespace {

constexpr int kRootCount = 3;
// The order must follow the predefined handles: Resolve takes the handle minus 0x80000000 as the
// index, so HKEY_CURRENT_USER (0x80000001) gives 1, the second name.
constexpr const char* kStoreNames[kRootCount] = {"registry-classes-root.txt", "registry-current-user.txt",
                                                 "registry-local-machine.txt"};
// These limits hold both for callers' arguments and for lines read from a store file, so what can
// be set can also be read back. The depth limit also bounds the recursion of WriteKey.
constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;
constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxValueData = 1u << 20;
constexpr const char* kStoreHeader = "; Quorvel settings store: registry keys and values, one per line.\n";

// One named value; an empty name is the key's default value. A REG_DWORD holds exactly four bytes,
// lowest byte first, which both the parser and RegSetValueEx enforce.
struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;  // REG_SZ: the text without its zero byte
};

// A node of the tree. The maps compare names without regard to case, while the name fields keep
// the spelling to show. Subkeys sit behind unique_ptr, so a Key stays at its address when siblings
// are added.
struct Key {
  std::string name;
  std::map<std::string, Value, qv::NoCaseLess> values;
  std::map<std::string, std::unique_ptr<Key>, qv::NoCaseLess> subkeys;
};

// What identifies the file a store was read from, to notice changes made
// by another process.
struct FileIdentity {
  // All fields are compared. Size and time alone could miss a quick rewrite of equal length; a
  // file renamed over the old one normally brings another inode as well.
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The cached tree of one root. It is usable only while loaded is set and both path and identity
// still match the disk; pointers into the tree last only while g_mutex is held.
struct Store {
  std::string path;
  FileIdentity identity;
  bool loaded = false;
  bool damaged = false;  // lines were skipped when the file was read
  std::unique_ptr<Key> root = std::make_unique<Key>();
};

std::mutex g_mutex;  // guards the stores and the handle table
Store g_stores[kRootCount];
// Handles that are open now. A handle is looked up here before it is dereferenced, so a closed or
// foreign pointer gives an error instead of a bad read.
std::unordered_set<const HKEY__*> g_handles;

FileIdentity Identify(const std::string& path) {
  FileIdentity id;
  struct stat st;
  // A file that cannot be examined keeps the default identity. Two such results compare equal, so
  // a store without a file is not loaded again on each call.
  if (::stat(path.c_str(), &st) != 0) return id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

// ---------------------------------------------------------------------------
// The store file: "[key\path]" lines and "name"=type:data lines below them.
// Bytes outside printable ASCII and the characters % " [ ] are written %HH.

bool NeedsEscape(unsigned char c) { return c < 0x20 || c >= 0x7F || c == '%' || c == '"' || c == '[' || c == ']'; }

// Escaping line ends, quotes and brackets keeps each key or value on one line and lets the parser
// find the closing quote by a plain search. For example, the text 50%[A] becomes 50%25%5BA%5D.
std::string Escape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: byte 0xE9 must give the indexes 14 and 9 (%E9), where a signed char
  // could give a negative index.
  for (unsigned char c : text) {
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Undoes Escape. A percent sign without two hex digits after it makes the whole text invalid, so
// the caller drops the line instead of keeping half a name.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: in "%41" the sign is at 0 and 0 + 2 is below the size 3, while "%4"
    // has size 2 and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = qv::HexDigitValue(text[i + 1]);
    const int lo = qv::HexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::optional<std::vector<BYTE>> ParseHexBytes(std::string_view text) {
  // An odd count would leave half a byte. The size is checked before the reserve, so an overlong
  // line does not allocate its full size.
  if (text.size() % 2 != 0 || text.size() / 2 > kMaxValueData) return std::nullopt;
  std::vector<BYTE> out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = qv::HexDigitValue(text[i]);
    const int lo = qv::HexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return out;
}

// Writes lower-case digits where Escape writes upper-case ones; both forms must stay readable by
// qv::HexDigitValue.
std::string HexBytes(const std::vector<BYTE>& data) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (BYTE b : data) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Splits the text between the brackets at each backslash and unescapes the parts one by one.
// Unlike AppendSubKey it refuses empty parts, so a doubled or trailing backslash makes the line
// invalid.
std::optional<std::vector<std::string>> ParseKeyPath(std::string_view text) {
  std::vector<std::string> path;
  if (text.empty()) return path;  // the root itself
  size_t start = 0;
  for (;;) {
    const size_t sep = text.find('\\', start);
    const auto part =
        Unescape(text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
    if (!part || part->empty() || part->size() > kMaxKeyName || path.size() >= kMaxDepth) return std::nullopt;
    path.push_back(*part);
    if (sep == std::string_view::npos) return path;
    start = sep + 1;
  }
}

// Takes a non-empty line that starts with '@' or a quote, as ParseStore ensures. In
// "Width"=dword:0000001f the closing quote is at 6, '=' at 7 and the colon at 13, so the type is
// the five characters from 8 and the data the rest: 31, stored as 1F 00 00 00.
std::optional<Value> ParseValueLine(std::string_view line) {
  Value v;
  size_t pos;
  if (line[0] == '@') {
    pos = 1;
  } else {
    // The first quote after the opening one ends the name, since a quote inside a name is written
    // as %22.
    const size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    const auto name = Unescape(line.substr(1, close - 1));
    if (!name || name->empty() || name->size() > kMaxValueName) return std::nullopt;
    v.name = *name;
    pos = close + 1;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  // The search starts after '=', so a colon in the value's name does no harm, and the first one
  // found ends the type even when text data holds more.
  const size_t colon = line.find(':', pos + 1);
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view type = line.substr(pos + 1, colon - pos - 1);
  const std::string_view data = line.substr(colon + 1);
  if (type == "sz") {
    if (data.size() < 2 || data.front() != '"' || data.back() != '"') return std::nullopt;
    const auto text = Unescape(data.substr(1, data.size() - 2));
    // A zero byte is refused because REG_SZ data is kept without one; QueryBytes adds the
    // terminator on the way out.
    if (!text || text->size() > kMaxValueData || text->find('\0') != std::string::npos) return std::nullopt;
    v.type = REG_SZ;
    v.data.assign(text->begin(), text->end());
  } else if (type == "dword") {
    const auto n = data.size() <= 8 ? qv::ParseDigits(data, 16, 0xFFFFFFFF) : std::nullopt;
    if (!n) return std::nullopt;
    v.type = REG_DWORD;
    v.data.resize(4);
    qv::StoreLE32(v.data.data(), static_cast<DWORD>(*n));
  } else {
    DWORD t;
    if (type == "binary") {
      t = REG_BINARY;
    } else if (type.size() > 4 && type.substr(0, 4) == "type" && type.size() <= 14) {
      // The generic form, such as type7 for REG_MULTI_SZ. Types with a spelling of their own are
      // refused here, otherwise type4 could bring in a REG_DWORD that is not four bytes long.
      const auto n = qv::ParseDigits(type.substr(4), 10, 0xFFFFFFFF);
      if (!n || *n == REG_SZ || *n == REG_DWORD || *n == REG_BINARY) return std::nullopt;
      t = static_cast<DWORD>(*n);
    } else {
      return std::nullopt;
    }
    auto bytes = ParseHexBytes(data);
    if (!bytes) return std::nullopt;
    v.type = t;
    v.data = std::move(*bytes);
  }
  return v;
}

// Walks down one name at a time and gives null at the first missing one; an empty path gives the
// root itself.
Key* FindKey(Key& root, const std::vector<std::string>& path) {
  Key* k = &root;
  for (const auto& name : path) {
    const auto it = k->subkeys.find(name);
    if (it == k->subkeys.end()) return nullptr;
    k = it->second.get();
  }
  return k;
}

// Like FindKey, but creates the missing keys on the way. An existing key keeps the spelling it was
// first created with.
Key& MakeKey(Key& root, const std::vector<std::string>& path) {
  Key* k = &root;
  for (const auto& name : path) {
    auto& slot = k->subkeys[name];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = name;
    }
    k = slot.get();
  }
  return *k;
}

// Reads a store file; lines that cannot be understood are skipped.
void ParseStore(std::string_view text, Store& store) {
  // Starting from an empty tree drops everything cached before, including keys that another
  // process has deleted.
  store.root = std::make_unique<Key>();
  store.damaged = false;
  Key* current = nullptr;
  for (qv::TextLine next; qv::NextLine(text, next);) {
    const std::string_view line = next.text;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // Cleared before the header is checked, so that values below a bad header are skipped
      // instead of landing in the key above it.
      current = nullptr;
      // A lone "[" fails here too, so the line below has at least two characters and size - 2
      // cannot wrap around.
      if (line.back() != ']') {
        store.damaged = true;
        continue;
      }
      const auto path = ParseKeyPath(line.substr(1, line.size() - 2));
      if (!path) {
        store.damaged = true;
        continue;
      }
      // A header that occurs twice adds to the same key.
      current = &MakeKey(*store.root, *path);
    } else if ((line[0] == '"' || line[0] == '@') && current) {
      auto value = ParseValueLine(line);
      if (!value) {
        store.damaged = true;
        continue;
      }
      // When a name is repeated, the last line wins.
      current->values[value->name] = std::move(*value);
    } else {
      store.damaged = true;  // garbage, or a value without a valid key above it
    }
  }
}

// Appends a key and then its subkeys, parents first and in name order, so the same tree gives the
// same text apart from spelling. path is already escaped. ParseStore must be able to read every
// form written here.
void WriteKey(const Key& key, const std::string& path, std::string& out) {
  // A key without values still gets its header, otherwise it would vanish at the next load. The
  // root exists anyway and gets a "[]" line only when it holds values.
  if (!path.empty() || !key.values.empty()) {
    out += "[" + path + "]\n";
    for (const auto& [name, v] : key.values) {
      // Uses the name in the value, not the map key: the map keeps the first spelling when a value
      // is set again in another case. A value really named @ is written in quotes and so differs
      // from the default value.
      out += v.name.empty() ? std::string("@") : "\"" + Escape(v.name) + "\"";
      out += '=';
      if (v.type == REG_SZ) {
        out += "sz:\"" + Escape(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size())) + "\"";
      } else if (v.type == REG_DWORD && v.data.size() == 4) {
        const DWORD n = qv::LoadLE32(v.data.data());
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        out += buf;
      } else if (v.type == REG_BINARY) {
        out += "binary:" + HexBytes(v.data);
      } else {
        out += "type" + std::to_string(v.type) + ":" + HexBytes(v.data);
      }
      out += '\n';
    }
  }
  for (const auto& [name, sub] : key.subkeys)
    WriteKey(*sub, path.empty() ? Escape(name) : path + "\\" + Escape(name), out);
}

// The store of a root as it is on disk now.
Store& CurrentStore(int root) {
  // Needs g_mutex held. Any tree pointer obtained earlier for this root may be invalid after this
  // call.
  Store& store = g_stores[root];
  const std::string path = qv::NativePath(qv::JoinPath(qv::GetSettingsFolder(), kStoreNames[root]));
  // Taken before the file is read. If another process replaces the file in between, the stored
  // identity is the older one and the next call simply reads again; the other order could keep old
  // contents under the new identity.
  const FileIdentity identity = Identify(path);
  if (store.loaded && store.path == path && store.identity == identity) return store;
  store.path = path;
  store.identity = identity;
  store.loaded = true;
  std::string text;
  if (identity.exists && qv::settings_detail::ReadWholeFile(path, text) == qv::settings_detail::ReadResult::ok) {
    ParseStore(text, store);
  } else {
    store.root = std::make_unique<Key>();
    // An existing file that could not be read counts as damaged, so that ChangeStore tries to keep
    // it before writing a tree that started out empty.
    store.damaged = identity.exists;  // present but unreadable
  }
  return store;
}

// Runs a change on the freshest store under the store's file lock and
// writes the result. change returns an error code and sets changed.
template <typename Change>
LONG ChangeStore(int root, Change change) {
  // Needs g_mutex held: flock keeps out other processes, the mutex other threads of this one. The
  // folder must exist before the lock file can be created in it.
  const std::string folder = qv::NativePath(qv::GetSettingsFolder());
  if (!qv::settings_detail::MakeFolders(folder)) return ERROR_CANTWRITE;
  const std::string path = qv::NativePath(qv::JoinPath(qv::GetSettingsFolder(), kStoreNames[root]));
  // The lock is on a separate file that stays in place. The store file is replaced by a rename, so
  // a lock on it would stay with the old file while another process locks the new one.
  const int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lockFd < 0) return ERROR_CANTWRITE;
  ::flock(lockFd, LOCK_EX);
  g_stores[root].loaded = false;  // read again under the lock
  Store& store = CurrentStore(root);
  bool changed = false;
  LONG result = change(*store.root, changed);
  // An error or an unchanged tree leaves the file untouched, with its time and identity.
  if (result == ERROR_SUCCESS && changed) {
    std::string text = kStoreHeader;
    WriteKey(*store.root, std::string(), text);
    if (store.damaged && store.identity.exists) {
      // Keep the damaged file for whoever wants to see what was lost.
      const std::string bad = path + ".bad";
      ::unlink(bad.c_str());
      // A hard link keeps the old contents under the second name when the store name is given to
      // the new file. Where links are not possible, the bytes are copied instead. This has to
      // happen before the write below.
      if (::link(path.c_str(), bad.c_str()) != 0) {
        std::string old;
        if (qv::settings_detail::ReadWholeFile(path, old) == qv::settings_detail::ReadResult::ok)
          qv::WriteFileAtomically(bad, old);
      }
    }
    if (qv::WriteFileAtomically(path, text).empty()) {
      // The tree in memory now equals the file, so taking over the new identity saves the next
      // call a reload.
      store.identity = Identify(path);
      store.damaged = false;
    } else {
      // The tree already holds the change that could not be saved; dropping it makes the next call
      // return to what is on disk.
      store.loaded = false;  // the file still holds the old store
      result = ERROR_CANTWRITE;
    }
  }
  ::close(lockFd);
  // Closing the descriptor has released the lock, so every path after flock must come through
  // here.
  return result;
}

// ---------------------------------------------------------------------------
// Handles

struct Target {
  // A handle's contents copied out, so that callers can extend the path or change the access
  // without touching the handle.
  int root = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
};

// Needs g_mutex held. The predefined handles are plain numbers, not pointers, so they are
// recognised by range before anything is looked up or dereferenced; they carry full access and an
// empty path.
std::optional<Target> Resolve(HKEY key) {
  const auto raw = reinterpret_cast<std::uintptr_t>(key);
  if (raw >= 0x80000000u && raw < 0x80000000u + kRootCount) {
    return Target{static_cast<int>(raw - 0x80000000u), {}, KEY_ALL_ACCESS};
  }
  if (!key || g_handles.count(key) == 0) return std::nullopt;
  return Target{key->root, key->path, key->access};
}

// Appends the names of subKey to path. ERROR_SUCCESS or the error.
LONG AppendSubKey(LPCSTR subKey, std::vector<std::string>& path) {
  // A null or empty subKey leaves the path as it is, which names the handle's own key.
  if (!subKey) return ERROR_SUCCESS;
  std::string_view rest = subKey;
  if (!rest.empty() && rest[0] == '\\') return ERROR_BAD_PATHNAME;
  while (!rest.empty()) {
    const size_t sep = rest.find('\\');
    const std::string_view name = rest.substr(0, sep);
    rest.remove_prefix(sep == std::string_view::npos ? rest.size() : sep + 1);
    // Empty names are skipped: "A\\\\B\\" in C notation gives A and B. SectionPath relies on this
    // when the profile name is empty.
    if (name.empty()) continue;
    if (name.size() > kMaxKeyName || path.size() >= kMaxDepth) return ERROR_INVALID_PARAMETER;
    path.emplace_back(name);
  }
  return ERROR_SUCCESS;
}

// Needs g_mutex held. The handle belongs to the caller until RegCloseKey frees it.
HKEY NewHandle(const Target& t) {
  auto* h = new HKEY__{t.root, t.path, t.access};
  g_handles.insert(h);
  return h;
}

// Restores the terminator that storage leaves out: "abc" is kept as three bytes and returned as
// four, an empty text as one.
std::vector<BYTE> QueryBytes(const Value& v) {
  std::vector<BYTE> bytes = v.data;
  if (v.type == REG_SZ) bytes.push_back(0);
  return bytes;
}

// Copies a value's bytes as the platform does (see the header).
LONG CopyValue(const Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  const std::vector<BYTE> bytes = QueryBytes(v);
  // Set before the size is checked, so the caller learns the type even with ERROR_MORE_DATA.
  if (type) *type = v.type;
  if (!data) {
    if (dataSize) *dataSize = static_cast<DWORD>(bytes.size());
    return ERROR_SUCCESS;
  }
  if (*dataSize < bytes.size()) {
    *dataSize = static_cast<DWORD>(bytes.size());
    return ERROR_MORE_DATA;
  }
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  *dataSize = static_cast<DWORD>(bytes.size());
  return ERROR_SUCCESS;
}

// On entry *size must have room for the zero byte: a name of five letters needs 6 and returns 5.
// When the buffer is too small, *size stays as it was, unlike the data size in CopyValue.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// With g_mutex held: the key that a handle names, as stored now, when the
// handle grants the access needed.
LONG KeyToRead(HKEY key, REGSAM need, Key*& out) {
  out = nullptr;
  const auto target = Resolve(key);
  if (!target) return ERROR_INVALID_HANDLE;
  // One shared bit is enough to pass, so need must be a single right, as it is in the calls here.
  if (!(target->access & need)) return ERROR_ACCESS_DENIED;
  out = FindKey(*CurrentStore(target->root).root, target->path);
  // The handle itself is still open, but its key is gone from the store, perhaps through another
  // process.
  return out ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Changes the values of the key that a handle names (which needs the
// set-value access) and writes the store.
template <typename Change>
LONG ChangeValues(HKEY key, Change change) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto target = Resolve(key);
  if (!target) return ERROR_INVALID_HANDLE;
  if (!(target->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return ChangeStore(target->root, [&](Key& root, bool& changed) {
    // Looked up in the tree handed in, which ChangeStore has just read again under the file lock.
    Key* k = FindKey(root, target->path);
    return k ? change(*k, changed) : ERROR_KEY_DELETED;
  });
}

// Shared by the open and create calls. An existing key is served from the cache without the file
// lock; only a missing key that is to be created goes through ChangeStore.
LONG OpenOrCreate(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result, LPDWORD disposition, bool create) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto target = Resolve(key);
  if (!target) return ERROR_INVALID_HANDLE;
  // Saved before the requested access replaces it: the right to create a subkey is that of the
  // handle passed in, not of the one being made.
  const REGSAM parentAccess = target->access;
  if (const LONG err = AppendSubKey(subKey, target->path)) return err;
  target->access = access;
  Store& store = CurrentStore(target->root);
  if (FindKey(*store.root, target->path)) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(*target);
    return ERROR_SUCCESS;
  }
  if (!create) return ERROR_FILE_NOT_FOUND;
  if (!(parentAccess & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  const LONG err = ChangeStore(target->root, [&](Key& root, bool& changed) {
    // Tested again because another process may have created the key before the lock was taken;
    // then nothing needs writing.
    changed = FindKey(root, target->path) == nullptr;
    MakeKey(root, target->path);
    return ERROR_SUCCESS;
  });
  if (err != ERROR_SUCCESS) return err;
  if (disposition) *disposition = REG_CREATED_NEW_KEY;
  *result = NewHandle(*target);
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return OpenOrCreate(key, subKey, access, result, nullptr, false);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const void*, PHKEY result,
                    LPDWORD disposition) {
  return OpenOrCreate(key, subKey, access, result, disposition, true);
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(key, subKey, KEY_ALL_ACCESS, result, nullptr, false);
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(key, subKey, KEY_ALL_ACCESS, result, nullptr, true);
}

LONG RegCloseKey(HKEY key) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto raw = reinterpret_cast<std::uintptr_t>(key);
  // The predefined handles are never in the table, so closing one succeeds and does nothing.
  if (raw >= 0x80000000u && raw < 0x80000000u + kRootCount) return ERROR_SUCCESS;
  // Removed from the table before it is freed, so Resolve cannot meet a freed handle.
  if (!key || g_handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  // The handle's own key cannot be deleted this way; a subkey has to be named.
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto target = Resolve(key);
  if (!target) return ERROR_INVALID_HANDLE;
  if (const LONG err = AppendSubKey(subKey, target->path)) return err;
  if (target->path.empty()) return ERROR_INVALID_PARAMETER;
  return ChangeStore(target->root, [&](Key& root, bool& changed) {
    Key* doomed = FindKey(root, target->path);
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    if (!doomed->subkeys.empty()) return ERROR_ACCESS_DENIED;
    const std::vector<std::string> parentPath(target->path.begin(), target->path.end() - 1);
    // The parent exists because the key below it was just found; for a path of one name it is the
    // root. The erase frees the key, so doomed must not be used afterwards. Handles still open on
    // it report ERROR_KEY_DELETED.
    FindKey(root, parentPath)->subkeys.erase(target->path.back());
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Key* k = nullptr;
  if (const LONG err = KeyToRead(key, KEY_QUERY_VALUE, k)) return err;
  // The map ignores case, so "width" finds a value stored as "Width".
  const auto it = k->values.find(name ? name : "");
  if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
  return CopyValue(it->second, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  // The limit is checked on the size passed in, so for REG_SZ it counts the zero byte too.
  if ((!data && dataSize > 0) || dataSize > kMaxValueData) return ERROR_INVALID_PARAMETER;
  Value v;
  v.name = name ? name : "";
  v.type = type;
  if (v.name.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  if (type == REG_SZ) {
    // Text ends at its first zero byte: the four bytes 'a', 'b', 0, 'c' are stored as "ab".
    // Without a zero byte all bytes are kept.
    const BYTE* end = data ? std::find(data, data + dataSize, BYTE{0}) : data;
    v.data.assign(data, end);
  } else {
    if (type == REG_DWORD && dataSize != 4) return ERROR_INVALID_PARAMETER;
    if (dataSize > 0) v.data.assign(data, data + dataSize);
  }
  return ChangeValues(key, [&](Key& k, bool& changed) {
    // A new name gets an empty slot here. Names are compared exactly below, so setting a value
    // again with another spelling counts as a change and the new spelling is kept.
    Value& slot = k.values[v.name];
    // A value set again as it stands leaves the store file as it is.
    changed = slot.name != v.name || slot.type != v.type || slot.data != v.data;
    if (changed) slot = std::move(v);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
  return ChangeValues(key, [&](Key& k, bool& changed) {
    changed = k.values.erase(name ? name : "") > 0;
    // The error for a missing value also keeps ChangeStore from writing.
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass, LPDWORD classSize,
                  void*) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Key* k = nullptr;
  if (const LONG err = KeyToRead(key, KEY_ENUMERATE_SUB_KEYS, k)) return err;
  // Indexes count the keys as they are now, so adding or deleting a key between calls shifts the
  // later ones. Deleting while enumerating works by asking for index 0 again.
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k->subkeys.begin();
  std::advance(it, index);
  const LONG err = CopyName(it->second->name, name, nameSize);
  if (err == ERROR_SUCCESS && keyClass && classSize && *classSize > 0) {
    // Keys have no class here (RegCreateKeyEx ignores it), so the answer is an empty text.
    keyClass[0] = '\0';
    *classSize = 0;
  }
  return err;
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Key* k = nullptr;
  if (const LONG err = KeyToRead(key, KEY_QUERY_VALUE, k)) return err;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k->values.begin();
  std::advance(it, index);
  // The name is copied first; if its buffer is too small, type, data and dataSize are left alone.
  if (const LONG err = CopyName(it->second.name, name, nameSize)) return err;
  return CopyValue(it->second, type, data, dataSize);
}

// ---------------------------------------------------------------------------
// CWinAppProfile

CString CWinAppProfile::SectionPath(LPCSTR section) const {
  return "Software\\" + m_strRegistryKey + "\\" + m_strProfileName + "\\" + CString(section ? section : "");
}

namespace {

// Reads one value below a root key; false when it is missing.
bool ReadValue(HKEY root, LPCSTR keyPath, LPCSTR entry, DWORD& type, std::vector<BYTE>& data) {
  // Asks for the size, then for the bytes. The mutex is free between the two calls, so a value
  // that grew meanwhile gives ERROR_MORE_DATA and counts as missing.
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  bool ok = RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  if (ok) {
    data.resize(size);
    ok = RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    // Cuts the buffer if the value became shorter between the calls. For an empty value data() may
    // be null, which only asks for the size again and still succeeds.
    data.resize(size);
  }
  RegCloseKey(key);
  return ok;
}

bool ReadProfileValue(const CString& keyPath, LPCSTR entry, DWORD& type, std::vector<BYTE>& data) {
  return ReadValue(HKEY_CURRENT_USER, keyPath, entry, type, data);
}

BOOL WriteProfileValue(const CString& keyPath, LPCSTR entry, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return FALSE;
  // Creating the key and setting the value are two separate changes of the store, so if this one
  // fails a newly created key stays behind without the value.
  const LONG err = RegSetValueEx(key, entry, 0, type, data, size);
  RegCloseKey(key);
  return err == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> RegGetText(HKEY root, LPCSTR keyPath, LPCSTR valueName) {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!ReadValue(root, keyPath, valueName, type, data) || type != REG_SZ) return std::nullopt;
  // REG_SZ data comes back with its terminator, so even an empty text has one byte to read.
  return std::string(reinterpret_cast<const char*>(data.data()));  // up to the zero byte
}

UINT CWinAppProfile::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (m_strRegistryKey.IsEmpty() || !section || !entry || !ReadProfileValue(SectionPath(section), entry, type, data) ||
      type != REG_DWORD || data.size() != 4)
    return static_cast<UINT>(defaultValue);
  // A negative number survives the round trip: -1 is stored as FF FF FF FF, returned as 4294967295
  // and becomes -1 again when converted to int.
  return qv::LoadLE32(data.data());
}

CString CWinAppProfile::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (m_strRegistryKey.IsEmpty() || !section || !entry || !ReadProfileValue(SectionPath(section), entry, type, data) ||
      type != REG_SZ)
    return CString(defaultValue);
  return CString(reinterpret_cast<const char*>(data.data()));  // up to the zero byte
}

BOOL CWinAppProfile::GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data) const {
  DWORD type = 0;
  if (m_strRegistryKey.IsEmpty() || !section || !entry || !ReadProfileValue(SectionPath(section), entry, type, data) ||
      type != REG_BINARY) {
    // Needed because data may already hold the bytes of a value of another type.
    data.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CWinAppProfile::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  if (m_strRegistryKey.IsEmpty() || !section || !entry) return FALSE;
  BYTE bytes[4];
  qv::StoreLE32(bytes, static_cast<DWORD>(value));
  return WriteProfileValue(SectionPath(section), entry, REG_DWORD, bytes, 4);
}

BOOL CWinAppProfile::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  if (m_strRegistryKey.IsEmpty() || !section) return FALSE;
  if (!entry) {  // the whole section
    const CString appKey = "Software\\" + m_strRegistryKey + "\\" + m_strProfileName;
    HKEY key = nullptr;
    // Without the application's key there is no section to delete, which counts as success; so
    // does a missing section below. A section that has subkeys is refused by RegDeleteKey and
    // gives FALSE.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, appKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return TRUE;
    const LONG err = RegDeleteKey(key, section);
    RegCloseKey(key);
    return err == ERROR_SUCCESS || err == ERROR_FILE_NOT_FOUND;
  }
  if (!value) {
    HKEY key = nullptr;
    // The section is opened, not created, so deleting an entry leaves no empty section behind.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(section), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return TRUE;
    const LONG err = RegDeleteValue(key, entry);
    RegCloseKey(key);
    return err == ERROR_SUCCESS || err == ERROR_FILE_NOT_FOUND;
  }
  // The size includes the zero byte, as is usual for REG_SZ; RegSetValueEx drops it again for
  // storage.
  return WriteProfileValue(SectionPath(section), entry, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>(std::strlen(value) + 1));
}

BOOL CWinAppProfile::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) {
  if (m_strRegistryKey.IsEmpty() || !section || !entry) return FALSE;
  return WriteProfileValue(SectionPath(section), entry, REG_BINARY, data, bytes);
}
