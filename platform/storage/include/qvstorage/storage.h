// Compound files (OLE structured storage): a root storage holding named
// streams and sub-storages, stored in one file.
//
// The whole tree lives in memory while the file is open. Nothing reaches
// the disk before Commit(), which writes a complete new file beside the old
// one and renames it over the old one: a failure at any point leaves the old
// file as it was. Releasing a file without committing discards the changes.
//
// Sharing uses the same advisory locks as CFile: a file opened with
// exclusive sharing refuses every other opener that asks for exclusive or
// deny-write sharing, and the refusal is a kSharingViolation, distinct from
// every other cause, so that the caller can tell "someone else has it open"
// from "it cannot be opened for writing".
//
// Everything read from a file is checked before use: a damaged or truncated
// compound file gives a CStorageException (kCorruptFile), never a crash.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "qvarchive/file.h"
#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"
#include "qvcore/types.h"

class CStorageException : public CException {
 public:
  enum Cause {
    kNone,
    kGenericException,
    kFileNotFound,      // the file (or its folder) does not exist
    kAccessDenied,      // the operating system refused access
    kSharingViolation,  // another opener holds the file
    kNotStorageFile,    // the file is not a compound file at all
    kCorruptFile,       // a compound file whose structure is damaged
    kElementNotFound,   // no stream or storage of that name
    kWrongElementKind,  // the name is a stream where a storage was asked for, or the reverse
    kInvalidName,       // an element name a compound file cannot hold
    kReadOnly,          // a change to a file opened for reading only
    kDiskFull,
    kIoError,
  };
  // fileName: the compound file; detail: the element concerned or what was
  // found wrong; osError: errno when the operating system reported it.
  CStorageException(Cause cause, const CString& fileName, const CString& detail = CString(), int osError = 0);
  static Cause OsErrorToCause(int err);

  Cause m_cause;
  int m_lOsError;
  CString m_strFileName;
  CString m_strDetail;
};

namespace qv {
const char* StorageCauseText(CStorageException::Cause cause);

// True when the file starts with the compound-file signature
// D0 CF 11 E0 A1 B1 1A E1. False when it does not, or cannot be read; then
// osError (when given) receives the errno of the failed open or read, 0
// for a file that was read and is not a compound file.
bool IsStorageFile(const CString& path, int* osError = nullptr);

// Removes the temporary files that writes of the file left beside it when
// their process was killed before renaming them into place: files named
// "." or ".." followed by the file's name, ".~", the id of the process and
// "-", of a process that no longer runs, owned by this user and held by no
// one. Opening and committing a compound file do it; a writer that makes
// its own temporary file beside the file (named by the same rule) calls it
// too.
void RemoveStaleTemporaries(const CString& path);

namespace storage_detail {
struct Node;
class StreamBytes;
struct FileState;
struct ProducedStream;
}  // namespace storage_detail
}  // namespace qv

class CStorageStream;

// What a storage holds, as enumerated.
struct StorageElement {
  CString name;
  bool isStorage = false;
  ULONGLONG size = 0;  // bytes of a stream; 0 for a storage
};

// A storage inside an open compound file (the root or a sub-storage). A
// light handle: copies refer to the same storage. Element names are
// compared without regard to ASCII case, as compound files do.
class CStorage {
 public:
  CStorage() = default;

  // Creates a stream, replacing any element of that name; the stream is
  // empty and positioned at its start.
  std::unique_ptr<CStorageStream> CreateStream(const CString& name);
  std::unique_ptr<CStorageStream> OpenStream(const CString& name) const;
  // Creates an empty sub-storage, replacing any element of that name.
  CStorage CreateStorage(const CString& name);
  CStorage OpenStorage(const CString& name) const;
  // The elements in the order they were read or created.
  std::vector<StorageElement> EnumElements() const;
  std::optional<StorageElement> FindElement(const CString& name) const;
  void DestroyElement(const CString& name);

  CString GetName() const;
  bool IsReadOnly() const;
  bool IsValid() const { return m_node != nullptr; }

 private:
  friend class CCompoundFile;
  CStorage(std::shared_ptr<qv::storage_detail::Node> node, std::shared_ptr<qv::storage_detail::FileState> file,
           const CString& elementPath);
  qv::storage_detail::Node& GetNode() const;
  void CheckWritable() const;
  [[noreturn]] void Fail(CStorageException::Cause cause, const CString& name) const;

  std::shared_ptr<qv::storage_detail::Node> m_node;
  std::shared_ptr<qv::storage_detail::FileState> m_file;
  CString m_elementPath;  // "" for the root, else "Sub/Inner/"
};

// A stream of a compound file as a CFile, so that a CArchive reads or writes
// it directly. Its bytes stay in memory; they reach the disk when the
// compound file is committed. A stream of a file opened for reading only
// refuses writes (CFileException accessDenied).
class CStorageStream : public CFile {
 public:
  ~CStorageStream() override = default;

  BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG length) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }
  BOOL IsOpen() const override { return m_node != nullptr; }
  // The bytes of a stream just read from a file may still be arriving.
  const BYTE* GetMemoryContent(ULONGLONG& length) const override;
  ULONGLONG WaitForMemoryContent(ULONGLONG count) const override;
  // Makes room for a stream of `length` bytes (at most kMaxLength), so that
  // writing that much needs no further allocation; the content, the length
  // and the position stay as they are. A read-only stream refuses it as it
  // refuses writes.
  void Reserve(ULONGLONG length);

  // Largest stream this layer holds (the class library's 32-bit file size).
  static constexpr ULONGLONG kMaxLength = 0x7FFFFFFF;

 private:
  friend class CStorage;
  CStorageStream(std::shared_ptr<qv::storage_detail::Node> node, bool readOnly, const CString& displayPath);
  qv::storage_detail::StreamBytes& Data() const;

  std::shared_ptr<qv::storage_detail::Node> m_node;
  bool m_readOnly = false;
  size_t m_pos = 0;
};

namespace qv {
// Closes the descriptors of files that a rename replaced. Such a file is
// gone from its folder, so its last close frees its blocks, which on a
// large file takes milliseconds: the close runs on a thread of its own
// while the caller goes on (at once, where no thread can be started). A
// close waits for the one before it; the last is waited for on release.
class ReplacedFileCloser {
 public:
  ReplacedFileCloser() = default;
  ~ReplacedFileCloser() { Wait(); }
  ReplacedFileCloser(const ReplacedFileCloser&) = delete;
  ReplacedFileCloser& operator=(const ReplacedFileCloser&) = delete;
  // Takes the descriptor over (nothing for a negative one); never throws,
  // as it runs where a save has already replaced the file.
  void Close(int fd) noexcept;
  // Waits until the descriptor handed over last is closed.
  void Wait();

 private:
  std::thread m_thread;
};
}  // namespace qv

// An open compound file: its root storage, the lock on the file and the
// commit that writes it.
class CCompoundFile {
 public:
  // Creates a new compound file at the path, replacing one that is there
  // unless another opener holds it. The empty compound file is on disk when
  // this returns. share: CFile::shareExclusive (default), shareDenyWrite or
  // shareDenyNone.
  static std::unique_ptr<CCompoundFile> Create(const CString& path, UINT share = CFile::shareExclusive);
  // Opens an existing compound file. flags: CFile::modeRead or
  // CFile::modeReadWrite, with a share flag (shareExclusive, shareDenyWrite
  // or shareDenyNone). The whole tree is read and checked here.
  static std::unique_ptr<CCompoundFile> Open(const CString& path, UINT flags);
  // A new compound file in the temporary folder, deleted when released.
  static std::unique_ptr<CCompoundFile> CreateTemporary();

  CCompoundFile(const CCompoundFile&) = delete;
  CCompoundFile& operator=(const CCompoundFile&) = delete;
  // Releases the lock; deletes a temporary file. Uncommitted changes are lost.
  ~CCompoundFile();

  CStorage& Root() { return m_root; }
  // Writes the whole tree to a new file in the same folder and renames it
  // over the file. Throws CStorageException; the file on disk is then the
  // one of the last successful commit.
  void Commit();
  // Commits as Commit() does, with the root's stream `name` written by
  // `write` straight into the new file as the file is written: the
  // stream's bytes are never held in memory. The stream takes the place of
  // the root's element of that name (it comes after the root's other
  // elements when there is none); afterwards the tree holds no element of
  // that name. `write` is given a write-only file, which can only be
  // written at its end. When `write` returns false the file on disk stays
  // as it was and nullopt is returned; what it throws passes on, the file
  // as it was. Else the stream's length is returned.
  std::optional<ULONGLONG> CommitWithStream(const CString& name, const std::function<bool(CFile&)>& write);
  bool IsReadOnly() const;
  bool IsTemporary() const { return m_temporary; }
  CString GetPath() const;

 private:
  CCompoundFile();
  // Commit() and CommitWithStream(); false when a produced stream's
  // writer declined.
  bool CommitTree(qv::storage_detail::ProducedStream* produced);

  std::shared_ptr<qv::storage_detail::FileState> m_file;
  CStorage m_root;
  std::string m_target;  // the native path that a commit replaces
  int m_fd = -1;
  qv::ReplacedFileCloser m_closing;  // the descriptor of the file a commit replaced
  int m_lockOp = 0;                  // flock operation held on m_fd (0: none)
  bool m_temporary = false;
};

namespace qv {
// Test hook: called before each step of a commit's file replacement; a
// non-zero errno makes that step fail as if the operating system had
// reported it. An empty function removes the hook. Calls come one at a
// time; those for the writes come from the thread that writes the new
// file's runs while the commit goes on making it. A non-zero answer for
// `kBuffer` (asked before a buffer for another run is made) stands for no
// memory: that run is then written on the commit's own thread.
enum class CommitStep { kCreateTemp, kWrite, kSync, kRename, kBuffer };
using CommitFaultHook = std::function<int(CommitStep step)>;
void SetCommitFaultHook(CommitFaultHook hook);
// Test hook: called before each part of an opened file is read from the
// disk, with the part's offset; an errno makes that read fail as if the
// operating system had reported it, -1 as if the file ended inside that
// part. An empty function removes the hook.
using LoadFaultHook = std::function<int(size_t offset)>;
void SetLoadFaultHook(LoadFaultHook hook);
// Test hook: called before an existing file is opened to be checked or
// read, with its native path; an errno makes the open fail as if the
// operating system had refused it (the superuser's opens never fail for
// lack of permission). An empty function removes the hook.
using OpenFaultHook = std::function<int(const std::string& nativePath)>;
void SetOpenFaultHook(OpenFaultHook hook);
}  // namespace qv
