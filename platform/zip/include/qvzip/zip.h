// Zip archives over minizip: writing archives entry by entry, listing the
// entries of an archive and extracting them.
//
// Rules the callers rely on:
// - entry names use '/' between folders; a name given with '\' is stored
//   with '/';
// - every entry is written with "version made by" 0 (the mark of the
//   archives that a compile writes) and the time given;
// - an archive is read as untrusted input: its directory is read once and
//   checked against the limits of an unpacker (Limits) before anything is
//   written; names that would leave the target folder (absolute names,
//   "..", drive letters) are refused on extraction; every entry is
//   streamed, its bytes counted against the size the directory declares
//   (more or fewer bytes, or another checksum, make it damaged).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "qvcore/pendingfiles.h"

namespace qv::zip {

struct Entry {
  std::string name;
  std::uint64_t size = 0;  // uncompressed bytes
  std::uint64_t compressedSize = 0;
  std::time_t time = 0;  // local time of the entry
  unsigned versionMadeBy = 0;
  std::uint32_t crc = 0;
  std::uint32_t dosDateTime = 0;         // the entry's time as the archive stores it
  unsigned method = 0;                   // 0 stored, 8 deflated; others are not read
  bool encrypted = false;                // the traditional zip password scheme
  std::uint32_t externalAttributes = 0;  // the host's file attributes (Unix mode in the upper half)
};

// True for an entry that a Unix archiver stored as a symbolic link (its
// bytes are the link's target); unpackers of outside packages refuse them.
bool IsLinkEntry(const Entry& entry);

// What an unpacker takes from an archive it did not write: the entries its
// directory lists, and the uncompressed bytes of one entry and of all of
// them together, as declared (the bytes that really come are held to the
// declared sizes while they are read). The defaults are those of every
// unpacker of the toolset: the runtime's packages, the address handler's
// downloads, the design program's package import and archive extraction.
struct Limits {
  std::size_t maxEntries = 10000;
  std::uint64_t maxEntryBytes = 256ull << 20;
  std::uint64_t maxTotalBytes = 256ull << 20;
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
// Deflates one large entry's bytes in pieces of kDeflatePiece bytes on
// worker threads (threads 0: qv::ParallelThreads()). Each piece is
// deflated as DeflateEntry does, with the 32 KiB before it as its preset
// dictionary, and ends on a byte boundary (an empty stored block) except
// the last, which ends the stream: one raw deflate stream that any
// inflater reads whole. An entry of at most one piece gets the bytes
// DeflateEntry gives.
inline constexpr std::size_t kDeflatePiece = 256u << 10;
bool DeflateEntryInPieces(const void* data, std::size_t size, DeflatedEntry& out, unsigned threads = 0);

// An entry's bytes deflated as DeflateEntryInPieces deflates them, on
// threads of their own (threads 0: qv::ParallelThreads()) while the
// caller goes on with other work (writing the same bytes to a file, say).
// The bytes are the object's and only read until it is gone, so the caller
// may read them meanwhile (Bytes). Finish deflates the pieces no thread
// has taken yet on the calling thread, waits for the others and gives the
// entry; the destructor waits too.
class PieceJob;
class DeflateAhead {
 public:
  explicit DeflateAhead(std::vector<std::uint8_t> bytes, unsigned threads = 0);
  ~DeflateAhead();
  DeflateAhead(const DeflateAhead&) = delete;
  DeflateAhead& operator=(const DeflateAhead&) = delete;

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  // The deflated entry (ok false: it could not be compressed).
  const DeflatedEntry& Finish();

 private:
  const std::vector<std::uint8_t> m_bytes;
  std::unique_ptr<PieceJob> m_job;
  std::vector<std::thread> m_workers;
  DeflatedEntry m_entry;
  bool m_finished = false;
};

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
  // Adds a symbolic link entry pointing at the target, as an archiver on
  // Unix stores one (made by Unix, mode 0120777); for the tests of
  // unpackers that must refuse such entries.
  bool AddLink(const std::string& entryName, const std::string& target, std::time_t time);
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

// An archive opened for reading: its directory is read once when it opens,
// and any entry is then read by its index, in any order, without searching.
// Not for use by two threads at once.
class Reader {
 public:
  // Takes the bytes of an entry as they are read, in pieces; false stops
  // the reading (which then fails).
  using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

  Reader();
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // False (with the reason) when the file is not a readable archive.
  bool Open(const std::string& nativePath, std::string* error = nullptr);
  void Close();
  bool IsOpen() const;
  // The entries in archive order.
  const std::vector<Entry>& Entries() const;
  // The index of the entry of exactly that name, or npos.
  std::size_t Find(const std::string& name) const;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // False, with the reason, when the directory lists more entries, or
  // declares more bytes for an entry or for all of them, than the limits
  // allow.
  bool CheckLimits(const Limits& limits, std::string* error = nullptr) const;
  // Streams the bytes of an entry to the sink, decrypting an encrypted
  // entry with the password. False, with the reason (which never carries
  // the password), when the entry is stored in a way this layer does not
  // read, the password does not match, the data is damaged, the bytes are
  // more or fewer than declared or their checksum differs, or the sink
  // stopped; the sink may have taken bytes by then.
  bool Read(std::size_t index, const Sink& sink, std::string* error = nullptr,
            const std::string& password = std::string());
  // The bytes of an entry; false when it declares more than maxSize or
  // cannot be read (out empty then).
  bool ReadBytes(std::size_t index, std::vector<std::uint8_t>& out, std::uint64_t maxSize, std::string* error = nullptr,
                 const std::string& password = std::string());
  // Streams an entry into the file (made, or emptied first; a symbolic link
  // there is not followed but refused); the file is removed again when the
  // entry cannot be read or written.
  bool ExtractTo(std::size_t index, const std::string& nativeTarget, std::string* error = nullptr,
                 const std::string& password = std::string());

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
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

// Extracts one entry into the folder (sub-folders made as needed), streamed
// to its file; the written path in *written. Names that would leave the
// folder are refused.
bool ExtractEntry(const std::string& nativePath, const std::string& entryName, const std::string& folder,
                  std::string* written = nullptr, std::string* error = nullptr);
// Extracts every entry into the folder (sub-folders made as needed) in one
// pass in archive order, each entry streamed to its file; the written paths
// in *written. Before anything is written the directory is checked against
// the limits and every name against the folder. Entries encrypted with the
// traditional zip password scheme are decrypted with the password. A file
// that is not there yet is written in its place; one that is there is
// replaced only when the whole archive was read. When an entry fails
// (damaged, a wrong password, more bytes than declared, a file that cannot
// be written) nothing of the archive stays: the files and folders it made
// are removed and the files that were there are as they were. The password
// never appears in *error.
bool ExtractAll(const std::string& nativePath, const std::string& folder, const std::string& password,
                std::vector<std::string>* written = nullptr, std::string* error = nullptr,
                const Limits& limits = Limits{});
// An archive unpacked into a folder that is used while it fills, for an
// archive of many entries of which a program needs a few at once.
//
// Check reads the directory, holds it to the limits and every name to the
// folder, and reads every entry once (sizes, checksums, the password)
// without writing anything: what can fail in the archive fails there.
// WriteNow writes the entries a choice takes (a failure removes what it
// wrote); WriteRest writes the others into a folder on a thread of its own
// and, while it does, stands registered as that folder's pending files, so
// that AwaitFile for one of them writes that one at once (entry names are
// matched without regard to ASCII case, as the readers find files). It is
// owned through a shared_ptr (WriteRest registers a reference), and its
// owner keeps one until Finish: Finish(true) and the destructor stop the
// thread after the entry it writes.
class StagedUnpack final : public qv::PendingFiles, public std::enable_shared_from_this<StagedUnpack> {
 public:
  StagedUnpack();
  ~StagedUnpack() override;
  StagedUnpack(const StagedUnpack&) = delete;
  StagedUnpack& operator=(const StagedUnpack&) = delete;

  bool Check(const std::string& nativePath, const std::string& password, std::string* error,
             const Limits& limits = Limits{});
  bool WriteNow(const std::string& folder, const std::function<bool(const Entry&)>& choose, std::string* error);
  void WriteRest(const std::string& folder);
  // Waits until every entry is written (or stops the thread when stop is
  // true); the first entry that could not be written, "" when none.
  std::string Finish(bool stop = false);
  // The entries not written yet.
  std::size_t Remaining() const;

  std::string Folder() const override;
  void Await(const std::string& nativePath) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The path inside the folder that an entry name gives, or "" when the name
// would leave the folder.
std::string ConfinedPath(const std::string& folder, const std::string& entryName);

}  // namespace qv::zip
