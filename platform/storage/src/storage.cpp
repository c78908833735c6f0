#include "qvstorage/storage.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <dirent.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cfb_check.h"
#include "qvcore/bigbuffer.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"

namespace qv::storage_detail {

// A test hook: a function that may make a step fail, set and asked from
// any thread; without one every step goes through (0).
template <class Hook>
class FaultHook {
 public:
  void Set(Hook hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
  }
  template <class Step>
  int Ask(Step step) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hook ? m_hook(step) : 0;
  }

 private:
  std::mutex m_mutex;
  Hook m_hook;
};

// What reading the chunk at an offset comes to: 0 (read it), an errno, or
// -1 (the file ends there).
FaultHook<qv::LoadFaultHook> g_loadFault;
// What opening an existing file comes to: 0 (open it) or an errno.
FaultHook<qv::OpenFaultHook> g_openFault;

// Opens an existing file, as the open fault hook lets it.
int OpenExisting(const std::string& native, int flags) {
  if (const int err = g_openFault.Ask(native)) {
    errno = err;
    return -1;
  }
  return ::open(native.c_str(), flags);
}

// The bytes of an opened compound file, read from the disk by a thread of
// its own in the file's order while the opener goes on; a range wanted
// before that thread gets there is read at once by the one who wants it.
class FileLoad {
 public:
  // Takes over `fd` (a descriptor of its own, closed here).
  FileLoad(int fd, size_t size, const CString& path)
      : m_fd(fd),
        m_size(size),
        m_path(path),
        m_bytes(size),
        m_chunks((size + kChunk - 1) / kChunk),
        m_state(new std::atomic<unsigned char>[m_chunks]) {
    for (size_t i = 0; i < m_chunks; ++i) m_state[i].store(kWaiting, std::memory_order_relaxed);
  }
  FileLoad(const FileLoad&) = delete;
  FileLoad& operator=(const FileLoad&) = delete;
  ~FileLoad() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    if (m_reader.joinable()) m_reader.join();
    ::close(m_fd);
  }

  // Starts the thread that reads the file behind the opener.
  void ReadTheRestBehind() {
    try {
      m_reader = std::thread([this] { ReadInOrder(); });
    } catch (const std::system_error&) {
      // No thread to be had: the opener reads what it needs itself.
    }
  }

  BYTE* data() const { return m_bytes.data(); }
  size_t size() const { return m_size; }

  // Waits until [offset, offset + length) is there. Throws
  // CStorageException when it cannot be read.
  void Need(size_t offset, size_t length) {
    if (length == 0 || offset >= m_size) return;
    const size_t last = (std::min(m_size, offset + length) - 1) / kChunk;
    for (size_t chunk = offset / kChunk; chunk <= last; ++chunk) {
      if (m_state[chunk].load(std::memory_order_acquire) == kThere) continue;
      std::unique_lock<std::mutex> lock(m_mutex);
      for (;;) {
        const unsigned char state = m_state[chunk].load(std::memory_order_relaxed);
        if (state == kThere) break;
        if (state == kFailed) ThrowFailure();
        if (state == kReading) {
          m_changed.wait(lock);
          continue;
        }
        m_state[chunk].store(kReading, std::memory_order_relaxed);
        lock.unlock();
        ReadChunk(chunk);
        lock.lock();
      }
    }
  }

  // How many bytes from `offset` on are there, up to `limit`, once at
  // least `wanted` of them are.
  size_t ThereFrom(size_t offset, size_t wanted, size_t limit) {
    limit = std::min(limit, m_size - std::min(offset, m_size));
    Need(offset, std::min(wanted, limit));
    size_t end = offset + std::min(wanted, limit);
    while (end < offset + limit && m_state[end / kChunk].load(std::memory_order_acquire) == kThere)
      end = (end / kChunk + 1) * kChunk;
    return std::min(end, offset + limit) - offset;
  }

 private:
  enum : unsigned char { kWaiting, kReading, kThere, kFailed };
  static constexpr size_t kChunk = 64 * 1024;

  // The reading thread: every chunk nobody has taken yet, in order.
  // The end of the file comes first, backwards: compound files written here
  // keep their sector tables (a 128th of the file) and directory there,
  // which the open needs before anything else, while it reads the header
  // itself.
  void ReadInOrder() {
    const size_t tail = std::min(m_chunks, (m_size / 64 + kChunk - 1) / kChunk + 1);
    for (size_t k = 0; k < m_chunks; ++k) {
      const size_t chunk = k < tail ? m_chunks - 1 - k : k - tail;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) return;
        if (m_state[chunk].load(std::memory_order_relaxed) != kWaiting) continue;
        m_state[chunk].store(kReading, std::memory_order_relaxed);
      }
      if (!ReadChunk(chunk)) return;  // whoever needs the rest reads it and is told
    }
  }

  // Reads one chunk taken by the caller; false when it failed.
  bool ReadChunk(size_t chunk) {
    const size_t begin = chunk * kChunk;
    const size_t end = std::min(m_size, begin + kChunk);
    size_t done = begin;
    int err = 0;
    // A fault of the test hook: an errno fails the read, -1 reads nothing,
    // as if the file ended before the chunk.
    const int fault = g_loadFault.Ask(begin);
    if (fault > 0) err = fault;
    while (fault == 0 && done < end) {
      const ssize_t n = ::pread(m_fd, m_bytes.data() + done, end - done, static_cast<off_t>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      if (n == 0) break;  // the file became shorter
      done += static_cast<size_t>(n);
    }
    const bool ok = done == end;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ok && m_error == 0 && !m_shorter) {
      m_error = err;
      m_shorter = err == 0;
    }
    m_state[chunk].store(ok ? kThere : kFailed, std::memory_order_release);
    m_changed.notify_all();
    return ok;
  }

  [[noreturn]] void ThrowFailure() const {
    if (m_shorter)
      throw CStorageException(CStorageException::kCorruptFile, m_path, "the file became shorter while it was read");
    throw CStorageException(CStorageException::OsErrorToCause(m_error), m_path, CString(), m_error);
  }

  // Where the bytes are read to: a large file's on whole huge pages, so that
  // the read takes a few faults on fresh memory instead of one for every
  // small page.
  class Buffer {
   public:
    explicit Buffer(size_t size) {
      if (size >= qv::kHugePage) m_big = qv::MapBigBuffer(size);
      if (!m_big.p) m_small.reset(new BYTE[size == 0 ? 1 : size]);
    }
    ~Buffer() { qv::UnmapBigBuffer(m_big); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    BYTE* data() const { return m_big.p ? reinterpret_cast<BYTE*>(m_big.p) : m_small.get(); }

   private:
    qv::BigBuffer m_big;
    std::unique_ptr<BYTE[]> m_small;
  };

  int m_fd;
  size_t m_size;
  CString m_path;
  Buffer m_bytes;
  size_t m_chunks;
  std::unique_ptr<std::atomic<unsigned char>[]> m_state;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stop = false;
  int m_error = 0;
  bool m_shorter = false;
  std::thread m_reader;
};

// A stream's bytes: its own, or a run of the opened file's bytes (shared
// with the file's other streams) until the stream is first changed. The
// bytes of such a run may still be arriving.
class StreamBytes {
 public:
  size_t size() const { return m_file ? m_viewSize : m_own.size(); }
  bool empty() const { return size() == 0; }
  // All the bytes, once they are there.
  const BYTE* data() const {
    if (!m_file) return m_own.data();
    m_file->Need(m_viewOffset, m_viewSize);
    return m_file->data() + m_viewOffset;
  }
  // The bytes, of which only the first ThereFrom() may have arrived.
  const BYTE* Arriving() const { return m_file ? m_file->data() + m_viewOffset : m_own.data(); }
  // How many leading bytes are there, once at least `wanted` are.
  size_t ThereFrom(size_t wanted) const {
    return m_file ? m_file->ThereFrom(m_viewOffset, wanted, m_viewSize) : m_own.size();
  }
  // The bytes as the stream's own, to be changed.
  std::vector<BYTE>& Own() {
    if (m_file) {
      const BYTE* bytes = data();
      m_own.assign(bytes, bytes + m_viewSize);
      m_file.reset();
      m_viewOffset = 0;
      m_viewSize = 0;
    }
    return m_own;
  }
  void View(std::shared_ptr<FileLoad> file, size_t offset, size_t size) {
    m_own.clear();
    m_file = std::move(file);
    m_viewOffset = offset;
    m_viewSize = size;
  }

 private:
  std::vector<BYTE> m_own;
  std::shared_ptr<FileLoad> m_file;
  size_t m_viewOffset = 0;
  size_t m_viewSize = 0;
};

struct Node {
  CString name;
  bool isStorage = false;
  StreamBytes data;
  std::vector<std::shared_ptr<Node>> children;
};

struct FileState {
  CString path;
  bool readOnly = false;
};

// A stream whose bytes are made while the file is written: `write` puts
// them into the file it is given, which passes them straight on to the
// compound file. It takes the place of the root's element of that name,
// or comes after the root's other elements.
struct ProducedStream {
  CString name;
  const std::function<bool(CFile&)>* write = nullptr;
  ULONGLONG length = 0;
};

}  // namespace qv::storage_detail

using qv::storage_detail::FileState;
using qv::storage_detail::Node;
using qv::storage_detail::ProducedStream;
using qv::storage_detail::StreamBytes;

// ---------------------------------------------------------------------------
// Errors

namespace qv {

const char* StorageCauseText(CStorageException::Cause cause) {
  switch (cause) {
    case CStorageException::kNone: return "no error";
    case CStorageException::kGenericException: return "an unspecified storage error occurred";
    case CStorageException::kFileNotFound: return "the file could not be found";
    case CStorageException::kAccessDenied: return "access to the file was denied";
    case CStorageException::kSharingViolation: return "the file is open in another program";
    case CStorageException::kNotStorageFile: return "the file is not a compound file";
    case CStorageException::kCorruptFile: return "the compound file is damaged";
    case CStorageException::kElementNotFound: return "no stream or storage of that name";
    case CStorageException::kWrongElementKind: return "the element is of the other kind (stream or storage)";
    case CStorageException::kInvalidName: return "the name cannot be used in a compound file";
    case CStorageException::kReadOnly: return "the compound file is open for reading only";
    case CStorageException::kDiskFull: return "the disk is full";
    case CStorageException::kIoError: return "the file could not be read or written";
  }
  return "unknown storage error";
}

}  // namespace qv

CStorageException::CStorageException(Cause cause, const CString& fileName, const CString& detail, int osError)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName), m_strDetail(detail) {
  m_message = "Storage error: ";
  m_message += qv::StorageCauseText(cause);
  if (!fileName.IsEmpty()) {
    m_message += " (\"";
    m_message += fileName.GetString();
    m_message += "\")";
  }
  if (!detail.IsEmpty()) {
    m_message += ": ";
    m_message += detail.GetString();
  }
  if (osError != 0) {
    m_message += ": ";
    m_message += std::strerror(osError);
  }
  m_message += ".";
}

CStorageException::Cause CStorageException::OsErrorToCause(int err) {
  switch (err) {
    case 0: return kNone;
    case ENOENT:
    case ENOTDIR: return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EWOULDBLOCK: return kSharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    default: return kIoError;
  }
}

namespace {

[[noreturn]] void ThrowOs(int err, const CString& path, const char* detail = nullptr) {
  throw CStorageException(CStorageException::OsErrorToCause(err), path, detail ? CString(detail) : CString(), err);
}

CString Quoted(const CString& name) { return "\"" + name + "\""; }

// ---------------------------------------------------------------------------
// libgsf

// libgsf reports through GLib's log; its messages become the detail of our
// errors instead of going to the terminal.
thread_local std::string t_gsfMessage;

void GsfLogHandler(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
  t_gsfMessage = message ? message : "";
}

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
    g_log_set_handler("libgsf:msole", levels, GsfLogHandler, nullptr);
    g_log_set_handler("libgsf", levels, GsfLogHandler, nullptr);
  });
}

template <typename T>
struct GObjectDeleter {
  void operator()(T* p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// Names: the program's text is in the ANSI code page; a compound file holds
// UTF-16 names of at most 31 units, without '/', '\', ':' or '!'.
void CheckName(const CString& name, const CString& path) {
  if (name.IsEmpty()) throw CStorageException(CStorageException::kInvalidName, path, "the name is empty");
  if (name.FindOneOf("/\\:!") >= 0)
    throw CStorageException(CStorageException::kInvalidName, path, Quoted(name) + " holds '/', '\\', ':' or '!'");
  if (qv::AnsiToUtf16(name.view()).size() > 31)
    throw CStorageException(CStorageException::kInvalidName, path, Quoted(name) + " is longer than 31 characters");
}

class TreeReader {
 public:
  // Smaller streams are copied: they must not keep the whole file alive.
  static constexpr size_t kInPlaceStream = 64 * 1024;

  // `file` holds the compound file's bytes, which large streams lying in
  // one run of them keep and read in place.
  TreeReader(const CString& path, std::shared_ptr<qv::storage_detail::FileLoad> file)
      : m_path(path), m_budget(file->size()), m_file(std::move(file)) {}

  void ReadChildren(GsfInfile* in, Node& parent, int depth) {
    const int count = gsf_infile_num_children(in);
    for (int i = 0; i < count; ++i) {
      const char* rawName = gsf_infile_name_by_index(in, i);
      GPtr<GsfInput> child(gsf_infile_child_by_index(in, i));
      if (!rawName || !child) Damaged("an element cannot be read");
      auto node = std::make_shared<Node>();
      node->name = qv::Utf8ToAnsi(rawName);
      const int grandChildren = GSF_IS_INFILE(child.get()) ? gsf_infile_num_children(GSF_INFILE(child.get())) : -1;
      if (grandChildren >= 0) {
        node->isStorage = true;
        if (depth >= 256) Damaged("storages are nested too deeply");
        ReadChildren(GSF_INFILE(child.get()), *node, depth + 1);
      } else {
        ReadStream(child.get(), *node);
      }
      parent.children.push_back(std::move(node));
    }
  }

 private:
  void ReadStream(GsfInput* in, Node& node) {
    const gsf_off_t size = gsf_input_size(in);
    if (size < 0 || static_cast<ULONGLONG>(size) > m_budget ||
        static_cast<ULONGLONG>(size) > CStorageStream::kMaxLength)
      Damaged("stream " + Quoted(node.name) + " has an impossible size");
    m_budget -= static_cast<size_t>(size);
    // The library hands the bytes out chunk by chunk, in place where the
    // stream's sectors follow one another in the file. A large stream that
    // lies in one run of the file is kept there; any other is copied once,
    // appended chunk by chunk without zero-filling first.
    const size_t total = static_cast<size_t>(size);
    const BYTE* run = nullptr;  // where the stream lies in the file, while it does
    size_t got = 0;
    std::vector<BYTE>& own = node.data.Own();
    while (got < total) {
      const size_t chunk = std::min<size_t>(total - got, 1 << 16);
      const guint8* bytes = gsf_input_read(in, chunk, nullptr);
      if (!bytes) Damaged("stream " + Quoted(node.name) + " cannot be read");
      if (got == 0 && total >= kInPlaceStream && InFile(bytes, total)) run = bytes;
      if (run && bytes != run + got) {
        own.reserve(total);
        own.assign(run, run + got);
        run = nullptr;
      }
      if (!run) {
        if (own.empty()) own.reserve(total);
        own.insert(own.end(), bytes, bytes + chunk);
      }
      got += chunk;
    }
    if (run) node.data.View(m_file, static_cast<size_t>(run - m_file->data()), total);
  }

  bool InFile(const BYTE* at, size_t count) const {
    const auto p = reinterpret_cast<std::uintptr_t>(at);
    const auto base = reinterpret_cast<std::uintptr_t>(m_file->data());
    const size_t length = m_file->size();
    return p >= base && p - base <= length && count <= length - (p - base);
  }

  [[noreturn]] void Damaged(const CString& what) {
    CString detail = what;
    if (!t_gsfMessage.empty()) detail += " (" + CString(t_gsfMessage) + ")";
    throw CStorageException(CStorageException::kCorruptFile, m_path, detail);
  }

  CString m_path;
  size_t m_budget;  // stream bytes that the file can hold at most
  std::shared_ptr<qv::storage_detail::FileLoad> m_file;
};

// Checks the file's structure and reads its tree. What the check and the
// reading of the tree need is read at once; the rest, the content of the
// streams kept in place, goes on arriving behind.
std::shared_ptr<Node> LoadTree(const std::shared_ptr<qv::storage_detail::FileLoad>& load, const CString& path) {
  using qv::storage_detail::CfbProblem;
  qv::storage_detail::CfbLoading loading;
  loading.need = [&](size_t offset, size_t length) { load->Need(offset, length); };
  loading.inPlaceFrom = TreeReader::kInPlaceStream;
  load->Need(0, 512);
  const qv::storage_detail::CfbCheck check =
      qv::storage_detail::CheckCompoundFile(load->data(), load->size(), &loading);
  if (check.problem == CfbProblem::kNotCompoundFile) throw CStorageException(CStorageException::kNotStorageFile, path);
  if (check.problem == CfbProblem::kDamaged)
    throw CStorageException(CStorageException::kCorruptFile, path, CString(check.what));
  InitGsf();
  t_gsfMessage.clear();
  GPtr<GsfInput> input(gsf_input_memory_new(load->data(), static_cast<gsf_off_t>(load->size()), FALSE));
  GError* error = nullptr;
  GPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
  if (!ole) {
    CString detail = error && error->message ? CString(error->message) : CString(t_gsfMessage);
    if (error) g_error_free(error);
    throw CStorageException(CStorageException::kCorruptFile, path, detail);
  }
  auto root = std::make_shared<Node>();
  root->isStorage = true;
  TreeReader(path, load).ReadChildren(ole.get(), *root, 0);
  return root;
}

// The write-only file a produced stream is written through.
class ProducedStreamFile : public CFile {
 public:
  ProducedStreamFile(GsfOutput* out, const CString& displayPath) : m_out(out) { m_path = displayPath; }
  BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
  UINT Read(void*, UINT) override { throw CFileException(CFileException::accessDenied, EBADF, m_path); }
  void Write(const void* buffer, UINT count) override {
    if (count == 0) return;
    if (m_length + count > CStorageStream::kMaxLength) throw CFileException(CFileException::diskFull, EFBIG, m_path);
    if (!gsf_output_write(m_out, count, static_cast<const guint8*>(buffer)))
      throw CFileException(CFileException::hardIO, EIO, m_path);
    m_length += count;
  }
  // Only where the stream stands: what is written cannot be gone back to.
  ULONGLONG Seek(LONGLONG offset, UINT from) override {
    if (offset != 0 || from == begin) {
      if (!(from == begin && static_cast<ULONGLONG>(offset) == m_length))
        throw CFileException(CFileException::badSeek, EINVAL, m_path);
    }
    return m_length;
  }
  ULONGLONG GetPosition() const override { return m_length; }
  ULONGLONG GetLength() const override { return m_length; }
  void SetLength(ULONGLONG) override { throw CFileException(CFileException::accessDenied, EINVAL, m_path); }
  void Flush() override {}
  void Close() override {}
  void Abort() override {}
  BOOL IsOpen() const override { return TRUE; }

 private:
  GsfOutput* m_out;
  ULONGLONG m_length = 0;
};

// Writes the elements of `parent`; false when a produced stream's writer
// declined (the file is then abandoned).
bool WriteChildren(GsfOutfile* out, const Node& parent, const CString& path, ProducedStream* produced) {
  auto fail = [&](const CString& name) {
    throw CStorageException(CStorageException::kIoError, path,
                            "element " + Quoted(name) + " could not be written" +
                                (t_gsfMessage.empty() ? CString() : " (" + CString(t_gsfMessage) + ")"));
  };
  bool producedWritten = false;
  auto writeProduced = [&](const CString& name) -> bool {
    const std::string utf8 = qv::AnsiToUtf8(name.view());
    GPtr<GsfOutput> o(gsf_outfile_new_child(out, utf8.c_str(), FALSE));
    if (!o) fail(name);
    ProducedStreamFile file(o.get(), path + "/" + name);
    if (!(*produced->write)(file)) {
      gsf_output_close(o.get());
      return false;
    }
    produced->length = file.GetLength();
    if (!gsf_output_close(o.get())) fail(name);
    producedWritten = true;
    return true;
  };
  for (const auto& child : parent.children) {
    if (produced && !producedWritten && child->name.CompareNoCase(produced->name) == 0) {
      if (!writeProduced(child->name)) return false;
      continue;
    }
    const std::string name = qv::AnsiToUtf8(child->name.view());
    GPtr<GsfOutput> o(gsf_outfile_new_child(out, name.c_str(), child->isStorage ? TRUE : FALSE));
    if (!o) fail(child->name);
    if (child->isStorage) {
      WriteChildren(GSF_OUTFILE(o.get()), *child, path, nullptr);
    } else if (!child->data.empty() && !gsf_output_write(o.get(), child->data.size(), child->data.data())) {
      fail(child->name);
    }
    if (!gsf_output_close(o.get())) fail(child->name);
  }
  return !produced || producedWritten || writeProduced(produced->name);
}

// ---------------------------------------------------------------------------
// Files

qv::storage_detail::FaultHook<qv::CommitFaultHook> g_commitFault;

int InjectedFault(qv::CommitStep step) { return g_commitFault.Ask(step); }

// Where a commit's compound file goes: straight into the new file, at the
// offsets the library writes at, in runs of up to kRun bytes gathered from
// its writes, so no copy of the whole file is made in memory. The runs are
// written in order by a thread of the sink's own, at most kRunsAhead of
// them waiting, while the caller goes on making the file (without the
// thread, where none can be started, each run is written as it is full).
// The writer is woken once kWakeAfter runs wait (or when the caller waits
// for it), not for every run: each wake costs the caller a call into the
// system, and a woken writer writes all that waits before it sleeps again.
// Each run written asks the commit's fault hook first; the first failure's
// errno is kept, and nothing is written after it. Every kSendAhead bytes
// the system is asked to start sending what is written to the disk, which
// otherwise begins only at the commit's fsync: the disk works while the
// rest of the file is made, and the fsync has less left to wait for.
// Finish() must be called before the descriptor is closed.
class FileSink {
 public:
  static constexpr size_t kRun = 1 << 16;
  static constexpr size_t kRunsAhead = 8;
  static constexpr size_t kWakeAfter = kRunsAhead / 2;
  static constexpr size_t kSendAhead = 1 << 20;
  explicit FileSink(int fd) : m_fd(fd) {
    m_run.reserve(kRun);
    // Room for every buffer there can be (the one filling, the one being
    // written and those waiting), so that handing one back allocates nothing.
    m_spare.reserve(kRunsAhead + 2);
    try {
      m_writer = std::thread([this] { WriteRuns(); });
    } catch (const std::system_error&) {
    }
  }
  ~FileSink() {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_stop = true;
    }
    m_changed.notify_all();
    if (m_writer.joinable()) m_writer.join();
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // The errno of the first failure among the runs written so far.
  int Error() const { return m_err.load(std::memory_order_acquire); }

  bool Put(gsf_off_t at, const guint8* data, size_t count) {
    if (!m_run.empty() && at != m_start + static_cast<gsf_off_t>(m_run.size())) HandOver();
    if (m_run.empty()) m_start = at;
    while (count > 0) {
      const size_t take = std::min(count, kRun - m_run.size());
      m_run.insert(m_run.end(), data, data + take);
      data += take;
      count -= take;
      if (m_run.size() == kRun) HandOver();
    }
    return Error() == 0;
  }

  // Hands over what is gathered and waits until every run is written (or
  // dropped after a failure); false when one failed.
  bool Flush() {
    if (!m_run.empty()) HandOver();
    WaitForWriter();
    return Error() == 0;
  }
  // Flush() for the commit's paths that end early: the errno of the first
  // failure, or 0.
  int Finish() {
    Flush();
    return Error();
  }

 private:
  struct Run {
    gsf_off_t at = 0;
    std::vector<guint8> bytes;
  };

  // Nothing here allocates once the buffers are made, as the library's C
  // code calls Put and the commit's error paths call Finish: where a new
  // buffer cannot be had, the run is written on this thread once those
  // waiting are written, in its order.
  void HandOver() {
    Run run{m_start, std::move(m_run)};
    m_start += static_cast<gsf_off_t>(run.bytes.size());
    m_run = std::vector<guint8>();
    if (m_writer.joinable() && Queue(run)) return;
    WaitForWriter();
    Write(run);
    m_run = std::move(run.bytes);
    m_run.clear();
  }

  // Wakes the writer and waits until it has written every run handed
  // over (at once without a writer).
  void WaitForWriter() {
    if (!m_writer.joinable()) return;
    m_changed.notify_all();
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return m_waiting == 0 && !m_writing; });
  }

  // Queues the run for the writer and takes a buffer for the next one;
  // false (the run left as it was) when no buffer can be had.
  bool Queue(Run& run) {
    std::vector<guint8> next;
    {
      std::unique_lock<std::mutex> lock(m_lock);
      m_changed.wait(lock, [this] { return m_waiting < kRunsAhead; });
      if (!m_spare.empty()) {
        next = std::move(m_spare.back());
        m_spare.pop_back();
      }
    }
    if (next.capacity() < kRun) {
      if (InjectedFault(qv::CommitStep::kBuffer) != 0) return false;
      try {
        next.reserve(kRun);
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    next.clear();
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_queue[(m_first + m_waiting) % kRunsAhead] = std::move(run);
      ++m_waiting;
      wake = m_waiting >= kWakeAfter;
    }
    if (wake) m_changed.notify_all();
    m_run = std::move(next);
    return true;
  }

  void WriteRuns() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
      m_changed.wait(lock, [this] { return m_stop || m_waiting > 0; });
      if (m_waiting == 0) return;
      Run run = std::move(m_queue[m_first]);
      m_first = (m_first + 1) % kRunsAhead;
      --m_waiting;
      m_writing = true;
      lock.unlock();
      Write(run);
      lock.lock();
      m_writing = false;
      if (m_spare.size() < m_spare.capacity()) m_spare.push_back(std::move(run.bytes));
      m_changed.notify_all();
    }
  }

  // On the writer thread (or the caller's, without one).
  void Write(const Run& run) {
    if (Error()) return;
    if (const int err = InjectedFault(qv::CommitStep::kWrite)) {
      m_err.store(err, std::memory_order_release);
      return;
    }
    const guint8* data = run.bytes.data();
    size_t count = run.bytes.size();
    gsf_off_t at = run.at;
    while (count > 0) {
      const ssize_t n = ::pwrite(m_fd, data, count, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        m_err.store(n < 0 ? errno : ENOSPC, std::memory_order_release);
        return;
      }
      data += n;
      count -= static_cast<size_t>(n);
      at += n;
      m_unsent += static_cast<size_t>(n);
    }
    if (m_unsent >= kSendAhead) {
      // Only a start: the commit's fsync still waits for every byte and
      // reports what failed; this call's own answer changes nothing.
      ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      m_unsent = 0;
    }
  }

  const int m_fd;
  gsf_off_t m_start = 0;  // where m_run goes
  std::vector<guint8> m_run;
  std::atomic<int> m_err{0};
  size_t m_unsent = 0;  // writer: bytes written since the system was last asked to send them
  std::mutex m_lock;    // guards the members below
  std::condition_variable m_changed;
  std::array<Run, kRunsAhead> m_queue;  // the runs waiting, m_waiting of them from m_first on
  size_t m_first = 0;
  size_t m_waiting = 0;
  std::vector<std::vector<guint8>> m_spare;  // written runs' buffers, for the next ones
  bool m_writing = false;
  bool m_stop = false;
  std::thread m_writer;  // last: started once the members it uses are made
};

// The library's output object over a FileSink (which outlives it).
struct SinkOutput {
  GsfOutput output;
  FileSink* sink;
};
struct SinkOutputClass {
  GsfOutputClass outputClass;
};

GType SinkOutputType();

FileSink& SinkOf(GsfOutput* output) {
  return *reinterpret_cast<SinkOutput*>(G_TYPE_CHECK_INSTANCE_CAST(output, SinkOutputType(), SinkOutput))->sink;
}

// A failed write is kept in the sink and reported once the file is
// finished; the library is not told (its closing would go on padding the
// file it cannot write), and what comes after the failure is dropped.
gboolean SinkWrite(GsfOutput* output, size_t count, const guint8* data) {
  FileSink& sink = SinkOf(output);
  if (!sink.Error()) sink.Put(output->cur_offset, data, count);
  return TRUE;
}

// The library moves the offset itself once the seek is allowed; writes
// go where it stands.
gboolean SinkSeek(GsfOutput*, gsf_off_t, GSeekType) { return TRUE; }

gboolean SinkClose(GsfOutput* output) {
  SinkOf(output).Flush();
  return TRUE;
}

void SinkClassInit(gpointer klass, gpointer) {
  auto* outputClass = static_cast<GsfOutputClass*>(klass);
  outputClass->Write = SinkWrite;
  outputClass->Seek = SinkSeek;
  outputClass->Close = SinkClose;
}

GType SinkOutputType() {
  static const GType type =
      g_type_register_static_simple(GSF_OUTPUT_TYPE, "QvStorageFileSink", sizeof(SinkOutputClass), SinkClassInit,
                                    sizeof(SinkOutput), nullptr, static_cast<GTypeFlags>(0));
  return type;
}

// Writes the tree as a compound file into the sink, with the produced
// stream (if any) among the root's elements; false when its writer
// declined.
bool SerializeTree(const Node& root, const CString& path, FileSink& sink, ProducedStream* produced) {
  InitGsf();
  t_gsfMessage.clear();
  GPtr<GsfOutput> out(GSF_OUTPUT(g_object_new(SinkOutputType(), nullptr)));
  reinterpret_cast<SinkOutput*>(out.get())->sink = &sink;
  {
    GPtr<GsfOutfile> ole(gsf_outfile_msole_new(out.get()));
    if (!ole) throw CStorageException(CStorageException::kIoError, path, "the compound file could not be started");
    try {
      if (!WriteChildren(ole.get(), root, path, produced)) {
        gsf_output_close(GSF_OUTPUT(ole.get()));
        return false;
      }
    } catch (...) {
      gsf_output_close(GSF_OUTPUT(ole.get()));
      throw;
    }
    if (!gsf_output_close(GSF_OUTPUT(ole.get())))
      throw CStorageException(CStorageException::kIoError, path, "the compound file could not be finished");
  }
  // Closing the compound file closed the sink too, which wrote its last run.
  const gsf_off_t size = gsf_output_size(out.get());
  if (!gsf_output_is_closed(out.get()) || !sink.Flush())
    throw CStorageException(CStorageException::kIoError, path, "the compound file could not be finished");
  if (size <= 0) throw CStorageException(CStorageException::kIoError, path, "the compound file is empty");
  return true;
}

int LockOperation(UINT share) {
  switch (share & 0x70) {
    case CFile::shareDenyNone: return 0;
    case CFile::shareDenyWrite:
    case CFile::shareDenyRead: return LOCK_SH;
    default: return LOCK_EX;  // exclusive, and the compatibility mode
  }
}

// Takes the advisory lock; a refusal is a sharing violation.
void Lock(int fd, int op, const CString& path) {
  if (op == 0) return;
  if (::flock(fd, op | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    throw CStorageException(CStorageException::kSharingViolation, path, CString(), err);
  }
}

// The file that a commit replaces: the target of a symbolic link rather
// than the link itself.
std::string RealTarget(const std::string& native) {
  char* real = ::realpath(native.c_str(), nullptr);
  if (!real) return native;
  std::string out(real);
  std::free(real);
  return out;
}

// Removes what killed writes of the file at the native path left beside
// it (see qv::RemoveStaleTemporaries).
void RemoveStaleTemporariesOf(const std::string& native) {
  const std::string folder = qv::NativeFolder(native);
  const std::string name(qv::NativeFileName(native));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    std::size_t at = std::string::npos;
    for (const std::string& prefix : {"." + name + ".~", ".." + name + ".~"})
      if (candidate.compare(0, prefix.size(), prefix) == 0) at = prefix.size();
    if (at == std::string::npos) continue;
    const std::size_t dash = candidate.find('-', at);
    if (dash == std::string::npos || dash == at || dash - at > 9 ||
        candidate.find_first_not_of("0123456789", at) != dash)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(candidate.substr(at, dash - at)));
    // A process that runs (or that another user runs) may be writing it.
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    stale.push_back(folder + "/" + candidate);
  }
  ::closedir(dir);
  for (const std::string& path : stale) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // Held locked, the file is still being written (from another machine
    // of a shared folder, whose process ids say nothing here).
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// A new file beside the target, created exclusively.
int CreateUniqueFile(const std::string& folder, const std::string& stem, std::string& created) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = folder + "/" + stem + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The file's bytes, arriving from here on.
std::shared_ptr<qv::storage_detail::FileLoad> StartLoad(int fd, const CString& path) {
  struct stat st;
  if (::fstat(fd, &st) != 0) ThrowOs(errno, path);
  if (st.st_size > static_cast<off_t>(INT_MAX))
    throw CStorageException(CStorageException::kIoError, path, "the file is larger than 2 GB");
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) ThrowOs(errno, path);
  std::shared_ptr<qv::storage_detail::FileLoad> load;
  try {
    load = std::make_shared<qv::storage_detail::FileLoad>(own, static_cast<size_t>(st.st_size), path);
  } catch (...) {
    ::close(own);  // no room for the bytes: the load never took the descriptor over
    throw;
  }
  load->ReadTheRestBehind();
  return load;
}

}  // namespace

namespace qv {

void SetLoadFaultHook(LoadFaultHook hook) { qv::storage_detail::g_loadFault.Set(std::move(hook)); }

void SetCommitFaultHook(CommitFaultHook hook) { g_commitFault.Set(std::move(hook)); }

void SetOpenFaultHook(OpenFaultHook hook) { qv::storage_detail::g_openFault.Set(std::move(hook)); }

void RemoveStaleTemporaries(const CString& path) { RemoveStaleTemporariesOf(RealTarget(NativePath(path))); }

bool IsStorageFile(const CString& path, int* osError) {
  static constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (osError) *osError = 0;
  const int fd = qv::storage_detail::OpenExisting(qv::NativePath(path), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (osError) *osError = errno;
    return false;
  }
  BYTE head[8];
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  if (n < 0 && osError) *osError = errno;
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kSignature, sizeof head) == 0;
}

}  // namespace qv

// ---------------------------------------------------------------------------
// CStorage

CStorage::CStorage(std::shared_ptr<Node> node, std::shared_ptr<FileState> file, const CString& elementPath)
    : m_node(std::move(node)), m_file(std::move(file)), m_elementPath(elementPath) {}

Node& CStorage::GetNode() const {
  if (!m_node) throw CStorageException(CStorageException::kGenericException, CString(), "the storage is not open");
  return *m_node;
}

void CStorage::Fail(CStorageException::Cause cause, const CString& name) const {
  throw CStorageException(cause, m_file ? m_file->path : CString(), Quoted(m_elementPath + name));
}

void CStorage::CheckWritable() const {
  GetNode();
  if (m_file->readOnly) throw CStorageException(CStorageException::kReadOnly, m_file->path);
}

namespace {
std::vector<std::shared_ptr<Node>>::iterator FindChild(Node& parent, const CString& name) {
  return std::find_if(parent.children.begin(), parent.children.end(),
                      [&](const std::shared_ptr<Node>& n) { return n->name.CompareNoCase(name) == 0; });
}
}  // namespace

std::unique_ptr<CStorageStream> CStorage::CreateStream(const CString& name) {
  CheckWritable();
  CheckName(name, m_file->path);
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  auto node = std::make_shared<Node>();
  node->name = name;
  if (it != parent.children.end()) {
    *it = node;  // replaces the element in its place
  } else {
    parent.children.push_back(node);
  }
  return std::unique_ptr<CStorageStream>(new CStorageStream(node, false, m_file->path + "/" + m_elementPath + name));
}

std::unique_ptr<CStorageStream> CStorage::OpenStream(const CString& name) const {
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  if (it == parent.children.end()) Fail(CStorageException::kElementNotFound, name);
  if ((*it)->isStorage) Fail(CStorageException::kWrongElementKind, name);
  return std::unique_ptr<CStorageStream>(
      new CStorageStream(*it, m_file->readOnly, m_file->path + "/" + m_elementPath + (*it)->name));
}

CStorage CStorage::CreateStorage(const CString& name) {
  CheckWritable();
  CheckName(name, m_file->path);
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  auto node = std::make_shared<Node>();
  node->name = name;
  node->isStorage = true;
  if (it != parent.children.end()) {
    *it = node;
  } else {
    parent.children.push_back(node);
  }
  return CStorage(node, m_file, m_elementPath + name + "/");
}

CStorage CStorage::OpenStorage(const CString& name) const {
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  if (it == parent.children.end()) Fail(CStorageException::kElementNotFound, name);
  if (!(*it)->isStorage) Fail(CStorageException::kWrongElementKind, name);
  return CStorage(*it, m_file, m_elementPath + (*it)->name + "/");
}

std::vector<StorageElement> CStorage::EnumElements() const {
  std::vector<StorageElement> out;
  for (const auto& child : GetNode().children) out.push_back({child->name, child->isStorage, child->data.size()});
  return out;
}

std::optional<StorageElement> CStorage::FindElement(const CString& name) const {
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  if (it == parent.children.end()) return std::nullopt;
  return StorageElement{(*it)->name, (*it)->isStorage, (*it)->data.size()};
}

void CStorage::DestroyElement(const CString& name) {
  CheckWritable();
  auto& parent = GetNode();
  const auto it = FindChild(parent, name);
  if (it == parent.children.end()) Fail(CStorageException::kElementNotFound, name);
  parent.children.erase(it);  // open streams keep their own bytes
}

CString CStorage::GetName() const { return GetNode().name; }

bool CStorage::IsReadOnly() const { return !m_file || m_file->readOnly; }

// ---------------------------------------------------------------------------
// CStorageStream

CStorageStream::CStorageStream(std::shared_ptr<Node> node, bool readOnly, const CString& displayPath)
    : m_node(std::move(node)), m_readOnly(readOnly) {
  m_path = displayPath;
}

StreamBytes& CStorageStream::Data() const {
  if (!m_node) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  return m_node->data;
}

UINT CStorageStream::Read(void* buffer, UINT count) {
  const auto& data = Data();
  if (m_pos >= data.size()) return 0;
  const size_t n = std::min<size_t>(count, data.size() - m_pos);
  std::memcpy(buffer, data.data() + m_pos, n);
  m_pos += n;
  return static_cast<UINT>(n);
}

void CStorageStream::Write(const void* buffer, UINT count) {
  StreamBytes& stream = Data();
  if (m_readOnly) throw CFileException(CFileException::accessDenied, EROFS, m_path);
  if (count == 0) return;
  if (m_pos + count > kMaxLength) throw CFileException(CFileException::diskFull, EFBIG, m_path);
  auto& data = stream.Own();
  const auto* bytes = static_cast<const BYTE*>(buffer);
  if (m_pos == data.size()) {
    data.insert(data.end(), bytes, bytes + count);  // appending: no zero-fill first
  } else {
    if (m_pos + count > data.size()) data.resize(m_pos + count);
    std::memcpy(data.data() + m_pos, bytes, count);
  }
  m_pos += count;
}

void CStorageStream::Reserve(ULONGLONG length) {
  StreamBytes& stream = Data();
  if (m_readOnly) throw CFileException(CFileException::accessDenied, EROFS, m_path);
  stream.Own().reserve(static_cast<size_t>(std::min(length, kMaxLength)));
}

ULONGLONG CStorageStream::Seek(LONGLONG offset, UINT from) {
  const auto& data = Data();
  LONGLONG base = 0;
  if (from == current) base = static_cast<LONGLONG>(m_pos);
  if (from == end) base = static_cast<LONGLONG>(data.size());
  if ((offset > 0 && base > static_cast<LONGLONG>(kMaxLength) - offset) || base + offset < 0 ||
      base + offset > static_cast<LONGLONG>(kMaxLength))
    throw CFileException(CFileException::badSeek, EINVAL, m_path);
  m_pos = static_cast<size_t>(base + offset);
  return m_pos;
}

ULONGLONG CStorageStream::GetPosition() const {
  Data();
  return m_pos;
}

ULONGLONG CStorageStream::GetLength() const { return Data().size(); }

const BYTE* CStorageStream::GetMemoryContent(ULONGLONG& length) const {
  const auto& data = Data();
  length = data.size();
  return data.Arriving();
}

ULONGLONG CStorageStream::WaitForMemoryContent(ULONGLONG count) const {
  return Data().ThereFrom(static_cast<size_t>(std::min<ULONGLONG>(count, kMaxLength)));
}

void CStorageStream::SetLength(ULONGLONG length) {
  StreamBytes& stream = Data();
  if (m_readOnly) throw CFileException(CFileException::accessDenied, EROFS, m_path);
  if (length > kMaxLength) throw CFileException(CFileException::diskFull, EFBIG, m_path);
  stream.Own().resize(static_cast<size_t>(length));
  if (m_pos > length) m_pos = static_cast<size_t>(length);
}

void CStorageStream::Close() {
  m_node.reset();
  m_pos = 0;
}

// ---------------------------------------------------------------------------
// CCompoundFile

CCompoundFile::CCompoundFile() : m_file(std::make_shared<FileState>()) {}

CCompoundFile::~CCompoundFile() {
  m_closing.Wait();
  if (m_temporary && !m_target.empty()) ::unlink(m_target.c_str());
  if (m_fd >= 0) ::close(m_fd);
}

bool CCompoundFile::IsReadOnly() const { return m_file->readOnly; }

CString CCompoundFile::GetPath() const { return m_file->path; }

std::unique_ptr<CCompoundFile> CCompoundFile::Create(const CString& path, UINT share) {
  const std::string native = qv::NativePath(path);
  struct stat st;
  const bool existed = ::lstat(native.c_str(), &st) == 0;
  const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowOs(errno, path);
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw CStorageException(CStorageException::kAccessDenied, path, "not a regular file");
  }
  const int lockOp = LockOperation(share);
  Lock(fd, lockOp, path);
  std::unique_ptr<CCompoundFile> file(new CCompoundFile());
  file->m_fd = fd;
  file->m_lockOp = lockOp;
  file->m_target = RealTarget(native);
  file->m_file->path = path;
  auto root = std::make_shared<Node>();
  root->isStorage = true;
  file->m_root = CStorage(root, file->m_file, CString());
  try {
    file->Commit();
  } catch (...) {
    if (!existed) ::unlink(native.c_str());
    throw;
  }
  return file;
}

std::unique_ptr<CCompoundFile> CCompoundFile::Open(const CString& path, UINT flags) {
  const std::string native = qv::NativePath(path);
  RemoveStaleTemporariesOf(RealTarget(native));
  const bool write = (flags & 3) != CFile::modeRead;
  const int fd = qv::storage_detail::OpenExisting(native, (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) ThrowOs(errno, path);
  struct stat st;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw CStorageException(CStorageException::kAccessDenied, path, "not a regular file");
  }
  const int lockOp = LockOperation(flags);
  Lock(fd, lockOp, path);
  std::unique_ptr<CCompoundFile> file(new CCompoundFile());
  file->m_fd = fd;  // closed by the destructor from here on
  file->m_lockOp = lockOp;
  file->m_target = RealTarget(native);
  file->m_file->path = path;
  file->m_file->readOnly = !write;
  file->m_root = CStorage(LoadTree(StartLoad(fd, path), path), file->m_file, CString());
  return file;
}

std::unique_ptr<CCompoundFile> CCompoundFile::CreateTemporary() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/tmp";
  std::string created;
  const int fd = CreateUniqueFile(folder, "qvstg-", created);
  if (fd < 0) ThrowOs(errno, qv::FromNativePath(folder), "the temporary compound file could not be created");
  std::unique_ptr<CCompoundFile> file(new CCompoundFile());
  file->m_fd = fd;
  file->m_lockOp = LOCK_EX;
  file->m_target = created;
  file->m_temporary = true;
  file->m_file->path = qv::FromNativePath(created);
  ::flock(fd, LOCK_EX | LOCK_NB);  // a file nobody else knows of yet
  auto root = std::make_shared<Node>();
  root->isStorage = true;
  file->m_root = CStorage(root, file->m_file, CString());
  file->Commit();
  return file;
}

void CCompoundFile::Commit() { CommitTree(nullptr); }

std::optional<ULONGLONG> CCompoundFile::CommitWithStream(const CString& name,
                                                         const std::function<bool(CFile&)>& write) {
  if (m_file->readOnly) throw CStorageException(CStorageException::kReadOnly, m_file->path);
  CheckName(name, m_file->path);
  ProducedStream produced;
  produced.name = name;
  produced.write = &write;
  if (!CommitTree(&produced)) return std::nullopt;
  // The stream is in the file only.
  Node& root = m_root.GetNode();
  const auto it = FindChild(root, name);
  if (it != root.children.end()) root.children.erase(it);
  return produced.length;
}

bool CCompoundFile::CommitTree(ProducedStream* produced) {
  if (m_file->readOnly) throw CStorageException(CStorageException::kReadOnly, m_file->path);
  const CString& path = m_file->path;
  const std::string folder = qv::NativeFolder(m_target);
  if (!m_temporary) RemoveStaleTemporariesOf(m_target);
  std::string temp;
  int fd = -1;
  if (const int err = InjectedFault(qv::CommitStep::kCreateTemp)) {
    errno = err;
  } else {
    fd = CreateUniqueFile(folder, "." + std::string(qv::NativeFileName(m_target)) + ".~", temp);
  }
  if (fd < 0) ThrowOs(errno, path, "the new file could not be created in its folder");

  auto fail = [&](int err, const char* what) {
    ::close(fd);
    ::unlink(temp.c_str());
    ThrowOs(err, path, what);
  };
  struct stat st;
  if (m_fd >= 0 && ::fstat(m_fd, &st) == 0) ::fchmod(fd, st.st_mode & 07777);  // keep the file's permissions
  if (m_lockOp != 0) ::flock(fd, m_lockOp | LOCK_NB);  // the new file is held as the old one was

  {
    FileSink sink(fd);
    try {
      if (!SerializeTree(m_root.GetNode(), path, sink, produced)) {
        sink.Finish();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
      }
    } catch (const CStorageException&) {
      if (const int err = sink.Finish()) fail(err, "the new file could not be written");
      ::close(fd);
      ::unlink(temp.c_str());
      throw;
    } catch (...) {
      // What a produced stream's writer threw: the new file is abandoned.
      sink.Finish();
      ::close(fd);
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (const int err = InjectedFault(qv::CommitStep::kSync)) fail(err, "the new file could not be written");
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno, "the new file could not be written");
  if (const int err = InjectedFault(qv::CommitStep::kRename)) fail(err, "the new file could not replace the old one");
  if (::rename(temp.c_str(), m_target.c_str()) != 0) fail(errno, "the new file could not replace the old one");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);  // makes the rename itself durable; best effort
    ::close(dirFd);
  }
  m_closing.Close(m_fd);
  m_fd = fd;
  return true;
}

void qv::ReplacedFileCloser::Close(int fd) noexcept {
  if (fd < 0) return;
  Wait();
  try {
    m_thread = std::thread([fd] { ::close(fd); });
  } catch (...) {
    ::close(fd);  // no thread (nor memory for one): closed here
  }
}

void qv::ReplacedFileCloser::Wait() {
  if (m_thread.joinable()) m_thread.join();
}
