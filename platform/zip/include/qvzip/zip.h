// Zip archives over minizip: writing archives entry by entry, listing the
// entries of an archive and extracting them.
//
// Rules the callers rely on:
// - entry names use '/' between folders; a name given with '\' is stored
//   with '/';
// - every entry is written with "version made by" 0 (the mark of the
//   archives that a compile writes) and the time given;
// - an archive is read as untrusted input: names that would leave the
//   target folder (absolute names, "..", drive letters) are refused on
//   extraction, and entry sizes are checked against what was read.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace qv::zip {

struct Entry {
  std::string name;
  std::uint64_t size = 0;            // uncompressed bytes
  std::uint64_t compressedSize = 0;
  std::time_t time = 0;              // local time of the entry
  unsigned versionMadeBy = 0;
  std::uint32_t crc = 0;
  std::uint32_t dosDateTime = 0;     // the entry's time as the archive stores it
};

// The data of one entry as an archive stores it: the raw deflate stream of
// its bytes, with their CRC and count.
struct DeflatedEntry {
  std::vector<std::uint8_t> data;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  bool ok = false;  // false: the bytes could not be compressed
};

// Deflates an entry's bytes exactly as Writer::AddBytes stores them (level
// 6, raw 15-bit window, memory level 8); safe on any thread.
bool DeflateEntry(const void* data, std::size_t size, DeflatedEntry& out);
// Deflates many entries' bytes at once, on worker threads (the calling
// thread among them; threads 0: one per core, at most 8): out[i] for
// entries[i]. The bytes stay the caller's and unchanged until the call
// returns. An entry that cannot be compressed (memory exhausted, say) has
// ok false; the others are done all the same.
void DeflateEntries(const std::vector<std::span<const std::uint8_t>>& entries, std::vector<DeflatedEntry>& out,
                    unsigned threads = 0);

// The bytes of the file an entry is made from (AddFile reads it so); false
// when it cannot be read whole.
bool ReadSourceFile(const std::string& nativeSource, std::vector<std::uint8_t>& out);

// Writes a new archive (replacing a file of the same name), or appends
// entries to an existing one.
class Writer {
 public:
  Writer() = default;
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // nativePath: the archive; append: add to an existing archive.
  bool Open(const std::string& nativePath, bool append = false);
  bool AddBytes(const std::string& entryName, const void* data, std::size_t size, std::time_t time);
  bool AddFile(const std::string& entryName, const std::string& nativeSource, std::time_t time);
  // Adds an entry deflated ahead (DeflateEntry, DeflateEntries); the
  // archive is the same as AddBytes of its bytes would write. An entry that
  // was not compressed fails as AddBytes would.
  bool AddDeflated(const std::string& entryName, const DeflatedEntry& entry, std::time_t time);
  // Adds an entry deflated and encrypted with the traditional zip password
  // scheme, the form of the panels' built-in project archives. The 12-byte
  // encryption header is filled from the seed (any value; it only has to
  // differ between archives that share a password).
  bool AddEncryptedBytes(const std::string& entryName, const void* data, std::size_t size, std::time_t time,
                         const std::string& password, std::uint32_t seed);
  // Finishes the archive; false when a write failed.
  bool Close();
  bool IsOpen() const { return m_zip != nullptr; }
  const std::string& Error() const { return m_error; }

 private:
  void* m_zip = nullptr;
  std::string m_error;
};

// The entries of an archive in their order; false (with the reason) when
// the file is not a readable archive.
bool ListEntries(const std::string& nativePath, std::vector<Entry>& out, std::string* error = nullptr);
// The bytes of one entry (name compared exactly); false when it is
// missing, larger than maxSize or damaged.
bool ReadEntry(const std::string& nativePath, const std::string& entryName, std::vector<std::uint8_t>& out,
               std::uint64_t maxSize = 1ull << 30, std::string* error = nullptr);
// The first bytes of one entry (at most count of them; fewer when the entry
// is shorter); false when the entry is missing or damaged.
bool ReadEntryHead(const std::string& nativePath, const std::string& entryName, std::size_t count,
                   std::vector<std::uint8_t>& out, std::string* error = nullptr);
// Removes the named entries (names compared exactly, '\\' read as '/') by
// copying every other entry unchanged (compressed bytes, sizes, CRC, times
// and attributes) into a temporary archive beside the file, which then
// takes the archive's name. When no entry is left the archive file is
// deleted. False, with the archive unchanged, when no entry matched a name
// or the archive cannot be read or rewritten. *kept: the entries left.
bool DeleteEntries(const std::string& nativePath, const std::vector<std::string>& names, std::size_t* kept = nullptr,
                   std::string* error = nullptr);

// Extracts one entry into the folder (sub-folders made as needed); the
// written path in *written. Names that would leave the folder are refused.
bool ExtractEntry(const std::string& nativePath, const std::string& entryName, const std::string& folder,
                  std::string* written = nullptr, std::string* error = nullptr);
// Extracts every entry into the folder (sub-folders made as needed), in
// archive order; the written paths in *written. Entries encrypted with the
// traditional zip password scheme are decrypted with the password; a wrong
// password, damaged data or a name that would leave the folder fails (the
// files written so far stay). The password never appears in *error.
bool ExtractAll(const std::string& nativePath, const std::string& folder, const std::string& password,
                std::vector<std::string>* written = nullptr, std::string* error = nullptr);
// The path inside the folder that an entry name gives, or "" when the name
// would leave the folder.
std::string ConfinedPath(const std::string& folder, const std::string& entryName);

}  // namespace qv::zip
