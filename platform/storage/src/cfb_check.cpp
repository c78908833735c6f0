/*
 * Walks the structure of a compound file in memory and reports the first damage found, with a
 * message. The header gives the sector size and leads to the sector table, whose chains lead to
 * the directory and the mini sector table; then the entries reached from the root are checked with
 * their streams. Sectors are marked as used when something takes them, which catches both shared
 * sectors and loops. While the data is still being loaded, ranges are asked for before they are
 * read.
 */
#include "cfb_check.h"

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"

namespace qv::storage_detail {
namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
// The same value as kFree: "no entry" in the links of the directory, "no sector" in the tables.
constexpr DWORD kNoStream = 0xFFFFFFFF;
constexpr DWORD kFree = 0xFFFFFFFF;
constexpr DWORD kFatSector = 0xFFFFFFFD;
constexpr DWORD kDifatSector = 0xFFFFFFFC;
constexpr DWORD kFirstMark = 0xFFFFFFFB;  // from here on: marks, not sector numbers
constexpr DWORD kMiniCutoff = 4096;
constexpr DWORD kMiniSectorSize = 64;
constexpr size_t kDirEntrySize = 128;
constexpr size_t kHeaderDifatEntries = 109;
constexpr int kMaxDepth = 256;

enum EntryType : BYTE { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// What is wrong with the file, as the check's message.
class Damaged : public CException {
 public:
  explicit Damaged(std::string message) : CException(std::move(message)) {}
};

std::string Num(unsigned long long v) { return std::to_string(v); }
std::string Hex(DWORD v) { return qv::StrFormat("0x%08X", v); }

class Checker {
 public:
  Checker(const BYTE* data, size_t size, const CfbLoading* loading) : m_data(data), m_size(size), m_loading(loading) {}

  // The order is fixed: Chain needs the sector count and m_fat, Entry needs m_dir, and CheckStream
  // needs the mini tables.
  void Run() {
    ReadHeader();
    ReadFat();
    m_dir = Chain(qv::LoadLE32(m_data + 48), "directory");
    if (m_dir.empty()) throw Damaged{"the directory is empty"};
    NeedSectors(m_dir);
    // A 512-byte sector holds 4 entries and a 4096-byte one 32, so a directory of 3 small sectors
    // has 12.
    m_entryCount = m_dir.size() * (m_sectorSize / kDirEntrySize);
    ReadMiniFat();
    CheckTree();
  }

 private:
  void ReadHeader() {
    if (qv::LoadLE16(m_data + 28) != 0xFFFE) throw Damaged{"the byte-order mark of the header is wrong"};
    const WORD major = qv::LoadLE16(m_data + 26);
    const WORD shift = qv::LoadLE16(m_data + 30);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
      throw Damaged{"unsupported version " + Num(major) + " with sector shift " + Num(shift)};
    m_v4 = major == 4;
    if (qv::LoadLE16(m_data + 32) != 6)
      throw Damaged{"unsupported mini sector shift " + Num(qv::LoadLE16(m_data + 32))};
    if (qv::LoadLE32(m_data + 56) != kMiniCutoff)
      throw Damaged{"unsupported mini stream cutoff " + Num(qv::LoadLE32(m_data + 56))};
    m_sectorSize = size_t{1} << shift;
    if (m_size < m_sectorSize) throw Damaged{"the file ends inside the header"};
    // A partial sector at the end does not count: 2000 bytes with 512-byte sectors give (2000 -
    // 512) / 512 = 2, so only sectors 0 and 1 can be claimed.
    m_sectorCount = (m_size - m_sectorSize) / m_sectorSize;  // whole sectors after the header
    m_used.assign(m_sectorCount, false);
  }

  // The header takes the room of one sector, so sector 2 of 512 bytes starts at 1536. Nothing is
  // checked here: the index must have been claimed before.
  const BYTE* Sector(DWORD index) const { return m_data + (static_cast<size_t>(index) + 1) * m_sectorSize; }

  // Sectors that the check or the tree reader reads: there before they are.
  void NeedSectors(const std::vector<DWORD>& sectors) const {
    if (!m_loading) return;
    // Runs of sectors one after the other are asked for at once.
    for (size_t i = 0; i < sectors.size();) {
      size_t j = i + 1;
      while (j < sectors.size() && sectors[j] == sectors[j - 1] + 1) ++j;
      // Sectors 5, 6, 7 and 10 of 512 bytes give two requests: 1536 bytes at 3072 and 512 bytes at
      // 5632.
      m_loading->need((static_cast<size_t>(sectors[i]) + 1) * m_sectorSize, (j - i) * m_sectorSize);
      i = j;
    }
  }

  // Takes a sector for one owner; this must come before the sector is read. As a sector can be
  // claimed only once, a chain that turns back on itself fails here, which is what ends the walk
  // along it.
  void Claim(DWORD sector, const char* what) {
    if (sector >= kFirstMark)
      throw Damaged{std::string("the chain of the ") + what + " is broken (mark " + Hex(sector) + ")"};
    if (sector >= m_sectorCount)
      throw Damaged{std::string("the ") + what + " refers to sector " + Num(sector) + " beyond the end of the file"};
    if (m_used[sector]) throw Damaged{std::string("sector ") + Num(sector) + " of the " + what + " is used twice"};
    m_used[sector] = true;
  }

  void ReadFat() {
    const DWORD fatSectors = qv::LoadLE32(m_data + 44);
    // Bounds the count before memory is reserved for it.
    if (fatSectors > m_sectorCount) throw Damaged{"the header counts more table sectors than the file holds"};
    std::vector<DWORD> fatList;
    fatList.reserve(fatSectors);
    // The list starts at byte 76 and 76 + 109 * 4 = 512, so it ends with the bytes that
    // CheckCompoundFile has made sure of.
    for (size_t i = 0; i < kHeaderDifatEntries && fatList.size() < fatSectors; ++i) {
      const DWORD s = qv::LoadLE32(m_data + 76 + 4 * i);
      if (s == kFree) break;
      fatList.push_back(s);
    }
    // The last number of an extension sector links to the next one: 512 / 4 - 1 = 127 table
    // sectors, then the link at byte 508.
    const size_t perDifat = m_sectorSize / 4 - 1;
    DWORD difat = qv::LoadLE32(m_data + 68);
    const DWORD difatCount = qv::LoadLE32(m_data + 72);
    // Every sector of the extension chain is read, as the header counts them.
    for (DWORD k = 0; k < difatCount; ++k) {
      // A count that is too high cannot run on: the mark that ends the chain, or a sector met
      // again, is refused here.
      Claim(difat, "extension table");
      NeedSectors({difat});
      const BYTE* p = Sector(difat);
      for (size_t i = 0; i < perDifat && fatList.size() < fatSectors; ++i) fatList.push_back(qv::LoadLE32(p + 4 * i));
      difat = qv::LoadLE32(p + 4 * perDifat);
    }
    if (fatList.size() != fatSectors) throw Damaged{"the sector table list is incomplete"};
    const size_t perSector = m_sectorSize / 4;
    m_fat.reserve(fatList.size() * perSector);
    // All are claimed before the first is asked for, so that no range outside the file is
    // requested.
    for (DWORD s : fatList) Claim(s, "sector table");
    NeedSectors(fatList);
    for (DWORD s : fatList) {
      const BYTE* p = Sector(s);
      for (size_t i = 0; i < perSector; ++i) m_fat.push_back(qv::LoadLE32(p + 4 * i));
    }
    for (DWORD v : m_fat) {
      // One table sector of 512 bytes has 128 entries, so a link to 127 passes and one to 128 does
      // not. Whether the linked sector is inside the file is left to Claim, when a chain gets
      // there.
      if (v >= m_fat.size() && v != kFree && v != kEndOfChain && v != kFatSector && v != kDifatSector)
        throw Damaged{"the sector table holds the invalid entry " + Hex(v)};
    }
  }

  // Follows a chain of the sector table to its end; every sector is inside
  // the file and belongs to nothing else.
  std::vector<DWORD> Chain(DWORD start, const char* what) {
    // A start of kEndOfChain gives an empty list, so callers must compare the length with what
    // they need. A start of kFree is refused as a broken chain.
    std::vector<DWORD> sectors;
    for (DWORD s = start; s != kEndOfChain;) {
      Claim(s, what);
      if (s >= m_fat.size()) throw Damaged{std::string("the ") + what + " runs past the sector table"};
      sectors.push_back(s);
      s = m_fat[s];
    }
    return sectors;
  }

  void ReadMiniFat() {
    const BYTE* root = Entry(0);
    if (root[66] != kRoot) throw Damaged{"the first directory entry is not the root"};
    if (qv::LoadLE32(root + 68) != kNoStream || qv::LoadLE32(root + 72) != kNoStream)
      throw Damaged{"the root entry has siblings"};
    const DWORD first = qv::LoadLE32(m_data + 60);
    // Either mark stands for a file without a mini sector table; the header must then count 0
    // sectors for it.
    if (first != kEndOfChain && first != kNoStream) {
      const std::vector<DWORD> sectors = Chain(first, "mini sector table");
      if (sectors.size() != qv::LoadLE32(m_data + 64))
        throw Damaged{"the mini sector table is not as long as the header says"};
      NeedSectors(sectors);
      const size_t perSector = m_sectorSize / 4;
      m_miniFat.reserve(sectors.size() * perSector);
      for (DWORD s : sectors) {
        const BYTE* p = Sector(s);
        for (size_t i = 0; i < perSector; ++i) m_miniFat.push_back(qv::LoadLE32(p + 4 * i));
      }
      for (DWORD v : m_miniFat) {
        if (v >= m_miniFat.size() && v != kFree && v != kEndOfChain)
          throw Damaged{"the mini sector table holds the invalid entry " + Hex(v)};
      }
    } else if (qv::LoadLE32(m_data + 64) != 0) {
      throw Damaged{"the mini sector table is not as long as the header says"};
    }
    const ULONGLONG miniSize = EntrySize(root);
    if (miniSize > 0) {
      const std::vector<DWORD> sectors = Chain(qv::LoadLE32(root + 116), "mini stream");
      if (sectors.size() * static_cast<ULONGLONG>(m_sectorSize) < miniSize)
        throw Damaged{"the mini stream is shorter than the root entry says"};
      NeedSectors(sectors);                                           // the small streams are copied out of it
      // A mini stream of 100 bytes gives one usable mini sector; the 36 bytes after it cannot be
      // referred to.
      m_miniCount = static_cast<size_t>(miniSize / kMiniSectorSize);  // whole mini sectors only
    }
    m_miniUsed.assign(m_miniCount, false);
  }

  // With 512-byte sectors, entry 5 lies in m_dir[1] at byte 128. The index must be below
  // m_entryCount.
  const BYTE* Entry(size_t index) const {
    const size_t perSector = m_sectorSize / kDirEntrySize;
    return Sector(m_dir[index / perSector]) + (index % perSector) * kDirEntrySize;
  }

  ULONGLONG EntrySize(const BYTE* e) const {
    // Version 3 files keep a 32-bit size; the high half is to be ignored.
    return m_v4 ? (static_cast<ULONGLONG>(qv::LoadLE32(e + 124)) << 32 | qv::LoadLE32(e + 120)) : qv::LoadLE32(e + 120);
  }

  void CheckStream(const BYTE* e, const std::string& name) {
    const ULONGLONG size = EntrySize(e);
    // The start of an empty stream is not looked at, whatever it holds.
    if (size == 0) return;
    if (size > m_size) throw Damaged{"stream \"" + name + "\" claims more bytes than the file holds"};
    const DWORD start = qv::LoadLE32(e + 116);
    if (size < kMiniCutoff) {
      // Rounds up: 100 bytes need (100 + 63) / 64 = 2 mini sectors. A longer chain is accepted, a
      // shorter one is not.
      const size_t needed = static_cast<size_t>((size + kMiniSectorSize - 1) / kMiniSectorSize);
      size_t count = 0;
      for (DWORD s = start; s != kEndOfChain; ++count) {
        // The mini stream and its table can differ in length, so the number must lie inside both
        // before m_miniUsed and m_miniFat are indexed with it.
        if (s >= m_miniCount || s >= m_miniFat.size())
          throw Damaged{"stream \"" + name + "\" runs outside the mini stream"};
        if (m_miniUsed[s]) throw Damaged{"mini sector " + Num(s) + " of stream \"" + name + "\" is used twice"};
        m_miniUsed[s] = true;
        s = m_miniFat[s];
      }
      if (count < needed) throw Damaged{"stream \"" + name + "\" is shorter than its size"};
    } else {
      const std::vector<DWORD> sectors = Chain(start, "stream");
      if (sectors.size() * static_cast<ULONGLONG>(m_sectorSize) < size)
        throw Damaged{"stream \"" + name + "\" is shorter than its size"};
      if (m_loading) {
        bool oneRun = true;
        for (size_t i = 1; i < sectors.size() && oneRun; ++i) oneRun = sectors[i] == sectors[i - 1] + 1;
        // A stream of at least inPlaceFrom bytes whose sectors follow one another is not asked for
        // here; its bytes are not read by this check. Split or shorter ones are asked for now.
        if (!oneRun || size < m_loading->inPlaceFrom) NeedSectors(sectors);
      }
    }
  }

  // The name of an entry as printable text for messages, and its key for
  // the duplicate test (UTF-16 units with ASCII letters upper-cased).
  std::pair<std::string, std::u16string> EntryName(const BYTE* e) const {
    const WORD bytes = qv::LoadLE16(e + 64);
    // The length is in bytes and includes the terminator: "Ab" has 6, with the null at byte 4. A
    // length of 2 passes as an empty name.
    if (bytes < 2 || bytes > 64 || bytes % 2 != 0) throw Damaged{"a directory entry has a bad name length"};
    std::string text;
    std::u16string key;
    for (size_t i = 0; i + 1 < bytes / 2u; ++i) {
      char16_t c = static_cast<char16_t>(qv::LoadLE16(e + 2 * i));
      if (c == 0) throw Damaged{"a directory entry name holds a null character"};
      // Only the text loses units outside printable ASCII. The key keeps them, so two names that
      // print alike need not be duplicates.
      text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
      key += c;
    }
    if (qv::LoadLE16(e + bytes - 2) != 0) throw Damaged{"a directory entry name is not terminated"};
    return {text, key};
  }

  void CheckTree() {
    // Kept for the whole tree, not for one storage: an entry reached from two places, or a link
    // back to the root, is refused. This also bounds the walk by the number of entries.
    std::vector<bool> seen(m_entryCount, false);
    seen[0] = true;
    // Storages and siblings wait in vectors instead of recursive calls, so a long row of siblings
    // does not use up the call stack. The root has depth 0; depth 256 passes and 257 is refused.
    std::vector<std::pair<size_t, int>> storages{{0, 0}};
    while (!storages.empty()) {
      const auto [storage, depth] = storages.back();
      storages.pop_back();
      if (depth > kMaxDepth) throw Damaged{"storages are nested too deeply"};
      // Made anew for each storage: two storages may both hold "Data", but "Data" and "DATA" in
      // one of them clash, as their keys are equal.
      std::set<std::u16string> names;
      std::vector<DWORD> pending{qv::LoadLE32(Entry(storage) + 76)};
      while (!pending.empty()) {
        const DWORD id = pending.back();
        pending.pop_back();
        if (id == kNoStream) continue;
        if (id >= m_entryCount) throw Damaged{"a directory entry refers to entry " + Num(id) + " beyond the directory"};
        if (seen[id]) throw Damaged{"the directory tree loops"};
        seen[id] = true;
        const BYTE* e = Entry(id);
        const BYTE type = e[66];
        if (type != kStorage && type != kStream) throw Damaged{"directory entry " + Num(id) + " has a bad type"};
        auto [text, key] = EntryName(e);
        if (!names.insert(key).second) throw Damaged{"the name \"" + text + "\" appears twice in one storage"};
        pending.push_back(qv::LoadLE32(e + 68));
        pending.push_back(qv::LoadLE32(e + 72));
        if (type == kStorage) {
          storages.emplace_back(id, depth + 1);
        } else {
          if (qv::LoadLE32(e + 76) != kNoStream) throw Damaged{"stream \"" + text + "\" has children"};
          CheckStream(e, text);
        }
      }
    }
  }

  const BYTE* m_data;
  size_t m_size;
  const CfbLoading* m_loading;
  bool m_v4 = false;
  size_t m_sectorSize = 512;
  size_t m_sectorCount = 0;
  // One flag per sector after the header, shared by the tables, the directory and the streams, so
  // that an overlap between different owners is found too.
  std::vector<bool> m_used;
  std::vector<DWORD> m_fat;
  std::vector<DWORD> m_dir;
  size_t m_entryCount = 0;
  std::vector<DWORD> m_miniFat;
  size_t m_miniCount = 0;
  std::vector<bool> m_miniUsed;
};

}  // namespace

CfbCheck CheckCompoundFile(const BYTE* data, size_t size, const CfbLoading* loading) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return {CfbProblem::kNotCompoundFile, {}};
  // The header fields are read at fixed offsets below 512, so this must come before Run. Those
  // bytes are not asked for through loading and must be there at the call.
  if (size < 512) return {CfbProblem::kDamaged, "the file ends inside the header"};
  // Only Damaged becomes a result; other exceptions, such as a failed allocation, pass on to the
  // caller.
  try {
    Checker(data, size, loading).Run();
  } catch (const Damaged& d) {
    return {CfbProblem::kDamaged, d.what()};
  }
  return {};
}

}  // namespace qv::storage_detail
