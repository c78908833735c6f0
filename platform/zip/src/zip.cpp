/*
 * Writes, reads, rewrites and unpacks zip archives on top of minizip, but deflates, inflates,
 * encrypts and decrypts the entries' bytes itself, handing them to minizip raw and mostly taking
 * them back raw. On the writing side data is deflated first, possibly on several threads, and then
 * added to the open archive in one thread. On the reading side the archive is mapped and its
 * directory loaded once, after which entries are addressed by index and streamed through a sink
 * that sees no more than the declared size. Unpacking builds on that stream: paths are confined to
 * the target folder before a file is made, and what was written is taken back on failure. Staged
 * unpacking expects its check first, then the entries needed at once, then the rest on a thread
 * that has to be joined.
 */
#include "qvzip/zip.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <set>
#include <map>
#include <mutex>
#include <thread>

#include "deflatework.h"
#include "qvcore/atomicfile.h"
#include "qvcore/nocase.h"
#include "qvcore/parallel.h"

namespace fs = std::filesystem;

namespace qv::zip {

namespace {

// Applied to names being written and to the names given to DeleteEntries and ReadEntryHead, so
// "a\b.txt" becomes "a/b.txt". Reader::Find compares names without it.
std::string Slashes(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// A time of zero or less stands for now. The month stays counted from 0, as minizip expects, while
// the year becomes a full one: tm_year 124 is handed over as 2024. dosDate stays 0, which makes
// minizip use these broken-down fields.
zip_fileinfo InfoOf(std::time_t t) {
  zip_fileinfo info{};
  std::tm tm{};
  if (t <= 0) t = std::time(nullptr);
  localtime_r(&t, &tm);
  info.tmz_date.tm_sec = static_cast<uInt>(tm.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(tm.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(tm.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(tm.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(tm.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(tm.tm_year + 1900);
  return info;
}

// The reverse of InfoOf, so 2024 becomes 124 again. Zip times are local and carry no daylight
// saving mark; tm_isdst of -1 leaves that to mktime.
std::time_t TimeOf(const tm_unz& d) {
  std::tm tm{};
  tm.tm_sec = static_cast<int>(d.tm_sec);
  tm.tm_min = static_cast<int>(d.tm_min);
  tm.tm_hour = static_cast<int>(d.tm_hour);
  tm.tm_mday = static_cast<int>(d.tm_mday);
  tm.tm_mon = static_cast<int>(d.tm_mon);
  tm.tm_year = static_cast<int>(d.tm_year) - 1900;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Callers may pass null when they do not want the message.
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The traditional zip encryption: three keys stirred by every plain byte.
class ZipCrypto {
 public:
  // The password's bytes stir the keys before any data does. The keys then move on with each byte
  // handled, so one object serves one entry, from its first byte to its last, in order.
  explicit ZipCrypto(const std::string& password) {
    for (const char c : password) Update(static_cast<std::uint8_t>(c));
  }
  // The keys are stirred with the plain byte, not the encrypted one, as Encrypt does too. Both
  // sides stay in step only that way; a skipped byte would spoil all that follow.
  std::uint8_t Decrypt(std::uint8_t c) {
    const std::uint8_t plain = static_cast<std::uint8_t>(c ^ StreamByte());
    Update(plain);
    return plain;
  }
  std::uint8_t Encrypt(std::uint8_t plain) {
    const std::uint8_t c = static_cast<std::uint8_t>(plain ^ StreamByte());
    Update(plain);
    return c;
  }

 private:
  // The zip cipher needs the bare CRC step, but zlib's crc32 inverts the value on entry and on
  // return. The two XORs here cancel those inversions.
  static std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t b) {
    return static_cast<std::uint32_t>(::crc32(crc ^ 0xFFFFFFFFu, &b, 1) ^ 0xFFFFFFFFu);
  }
  // Works on 16 bits, so the product stays below 2^32. With a third key of 0x34567890, t is 0x7892
  // (30866), t times 30867 is 952740822, and the byte above the lowest one is 0xAB.
  std::uint8_t StreamByte() const {
    const std::uint32_t t = (m_keys[2] | 2u) & 0xFFFFu;
    return static_cast<std::uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu);
  }
  // The order matters: the second key takes the new first key, and the third takes the high byte
  // of the new second key.
  void Update(std::uint8_t b) {
    m_keys[0] = CrcByte(m_keys[0], b);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
    m_keys[2] = CrcByte(m_keys[2], static_cast<std::uint8_t>(m_keys[1] >> 24));
  }
  // The start values are set by the zip format; with others no other program could open the
  // entries.
  std::uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// The stream belongs to the calling thread, so DeflateEntries can run this on several threads
// without a lock. A failure or an exception midway does no lasting harm to it, since Begin resets
// it for the next entry. On failure out may hold part of a stream.
bool DeflateRaw(const void* data, std::size_t size, std::vector<std::uint8_t>& out) {
  thread_local detail::EntryDeflater deflater;
  z_stream* z = deflater.Begin();
  if (!z) return false;
  // A first guess that normally avoids growing the buffer; the loops below still enlarge it when
  // it runs short.
  out.resize(deflateBound(z, static_cast<uLong>(size)) + 16);
  std::size_t done = 0;
  const auto* in = static_cast<const Bytef*>(data);
  std::size_t left = size;
  int rc = Z_OK;
  // The input as the archive writer hands it over (all of it, then the
  // end), in chunks that fit the stream's counters.
  while (rc == Z_OK && left > 0) {
    // zlib counts input in 32 bits, so larger data goes in by steps of 1 GiB: 2.5 GiB takes three
    // rounds.
    const uInt chunk = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
    z->next_in = const_cast<Bytef*>(in);
    z->avail_in = chunk;
    while (rc == Z_OK && z->avail_in > 0) {
      // deflate reports an error when it has no room at all, which would end the loop, so the
      // buffer grows in time. With 100 bytes and 50 used it becomes 264. The resize may move the
      // buffer, which is why next_out is set anew in each round.
      if (out.size() - done < 64) out.resize(out.size() * 2 + 64);
      z->next_out = out.data() + done;
      z->avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - done, 1u << 30));
      rc = deflate(z, Z_NO_FLUSH);
      done = static_cast<std::size_t>(z->next_out - out.data());
    }
    in += chunk;
    left -= chunk;
  }
  // Z_FINISH gives Z_OK as long as output is still to come and Z_STREAM_END once it is complete,
  // so both that and an error end the loop. It also runs for empty data, which still needs a
  // valid, if tiny, deflate stream.
  while (rc == Z_OK) {
    if (out.size() - done < 64) out.resize(out.size() * 2 + 64);
    z->next_out = out.data() + done;
    z->avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - done, 1u << 30));
    rc = deflate(z, Z_FINISH);
    done = static_cast<std::size_t>(z->next_out - out.data());
  }
  out.resize(done);
  // Ending with another code means that the stream was cut short.
  return rc == Z_STREAM_END;
}

// An archive read from memory: the file is mapped once, so that reading an
// entry costs no system calls (minizip seeks and reads small pieces for every
// entry it opens).
struct MappedArchive {
  // Stays null for an empty file, which has no map. MapRead and MapSeek keep pos at or below size,
  // and both rely on it.
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
};

// Serves reading only; null tells minizip that the open failed. The caller owns the returned
// object until MapClose frees it.
voidpf ZCALLBACK MapOpen(voidpf, const void* filename, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename) return nullptr;
  // The descriptor is needed just until the map is made. A mapping outlives the closing of its
  // file.
  const int fd = ::open(static_cast<const char*>(filename), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  auto* file = new MappedArchive;
  // A folder can be opened for reading as well, so the type has to be checked; pipes and devices
  // have no size to map.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    delete file;
    file = nullptr;
  } else if (st.st_size > 0) {
    // mmap refuses a length of zero, so an empty file does not come here. It opens with no data,
    // and minizip then finds no archive in it.
    void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) {
      delete file;
      file = nullptr;
    } else {
      file->data = static_cast<const std::uint8_t*>(map);
      file->size = static_cast<std::uint64_t>(st.st_size);
    }
  }
  ::close(fd);
  return file;
}

// Gives fewer bytes at the end of the file: with a size of 100 and a position of 90, a request for
// 20 returns 10. The subtraction cannot wrap, because pos never passes size.
uLong ZCALLBACK MapRead(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* file = static_cast<MappedArchive*>(stream);
  const std::uint64_t n = std::min<std::uint64_t>(size, file->size - file->pos);
  if (n > 0) std::memcpy(buffer, file->data + file->pos, static_cast<std::size_t>(n));
  file->pos += n;
  return static_cast<uLong>(n);
}

// The map is read-only; 0 bytes written tells minizip that nothing was taken.
uLong ZCALLBACK MapWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MapTell(voidpf, voidpf stream) { return static_cast<MappedArchive*>(stream)->pos; }

// The offset is unsigned, so it moves forward from its base only. A refused seek leaves the
// position as it was.
long ZCALLBACK MapSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<MappedArchive*>(stream);
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    base = file->pos;
  else if (origin == ZLIB_FILEFUNC_SEEK_END)
    base = file->size;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET)
    return -1;
  // Written without adding first, so that huge offsets from a damaged archive cannot wrap around.
  // With a size of 100 and a base of 90, an offset of 20 fails (90 > 80) and 10 is allowed,
  // landing just at the end.
  if (offset > file->size || base > file->size - offset) return -1;
  file->pos = base + offset;
  return 0;
}

// Undoes MapOpen. An empty file has no map to release, just the object.
int ZCALLBACK MapClose(voidpf, voidpf stream) {
  auto* file = static_cast<MappedArchive*>(stream);
  if (file->data) ::munmap(const_cast<std::uint8_t*>(file->data), static_cast<std::size_t>(file->size));
  delete file;
  return 0;
}

// There is no lasting error state: a short read shows in the count that MapRead returns.
int ZCALLBACK MapError(voidpf, voidpf) { return 0; }

// Gives minizip the functions above in place of its file access. The path arrives in MapOpen as it
// is, and unzClose on the returned handle leads to MapClose.
unzFile OpenMapped(const std::string& nativePath) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = &MapOpen;
  functions.zread_file = &MapRead;
  functions.zwrite_file = &MapWrite;
  functions.ztell64_file = &MapTell;
  functions.zseek64_file = &MapSeek;
  functions.zclose_file = &MapClose;
  functions.zerror_file = &MapError;
  return unzOpen2_64(nativePath.c_str(), &functions);
}

// Lets a unique_ptr close the archive on every way out of a function; unique_ptr does not call it
// for a null handle.
struct UnzCloser {
  void operator()(void* p) const { unzClose(p); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

}  // namespace

// The size and checksum are those of the plain data, because the archive's headers need both and
// minizip sees just the deflated bytes later. The outcome is kept in out.ok too, where AddDeflated
// looks for it. May be called from several threads, each with its own out.
bool DeflateEntry(const void* data, std::size_t size, DeflatedEntry& out) {
  out.ok = false;
  out.size = size;
  out.crc = static_cast<std::uint32_t>(::crc32_z(0, static_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
  try {
    out.ok = DeflateRaw(data, size, out.data);
  } catch (const std::exception&) {
    out.ok = false;  // out of memory: this entry fails, not the program
  }
  // Part of a stream is of no use to anyone, so its bytes are dropped.
  if (!out.ok) out.data.clear();
  return out.ok;
}

// Results stand in the order of the input, whatever order the work is done in. There is no overall
// result: each element's ok tells whether that entry was compressed.
void DeflateEntries(const std::vector<std::span<const std::uint8_t>>& entries, std::vector<DeflatedEntry>& out,
                    unsigned threads) {
  // Sized before the threads start, so that each can fill its own element without a lock and
  // without the vector moving.
  out.assign(entries.size(), DeflatedEntry{});
  if (entries.empty()) return;
  // The largest entries are taken first, so that no thread is left with a
  // big one at the end.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The indexes are sorted, not the entries: sizes 10, 500 and 300 give the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].size() > entries[b].size(); });
  // The total bounds the number of threads, one for every 16 KiB begun: 40000 bytes allow 40000 /
  // 16384 + 1 = 3 threads, and 5000 bytes allow one.
  std::size_t total = 0;
  for (const auto& e : entries) total += e.size();
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one thread
  // and stops at eight.
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // A few kilobytes are not worth starting a thread for.
  threads = static_cast<unsigned>(std::min<std::size_t>({threads, entries.size(), total / 16384 + 1}));
  qv::ParallelFor(order.size(), threads, [&](std::size_t i) {
    const std::size_t at = order[i];
    DeflateEntry(entries[at].data(), entries[at].size(), out[at]);
  });
}

// Finishes an archive that was left open. The result is lost here, so call Close to learn whether
// the archive is complete.
Writer::~Writer() {
  if (m_zip) zipClose(m_zip, nullptr);
}

// An archive still open is finished first. Appending to a file that does not exist starts a new
// one, and without append an existing file is overwritten.
bool Writer::Open(const std::string& nativePath, bool append) {
  if (m_zip) Close();
  std::error_code ec;
  const bool exists = fs::exists(nativePath, ec);
  m_zip = zipOpen64(nativePath.c_str(), append && exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
  if (!m_zip) m_error = "The archive " + nativePath + " cannot be created.";
  return m_zip != nullptr;
}

// A failed compression is not tested here: entry.ok carries it into AddDeflated, which sets the
// message.
bool Writer::AddBytes(const std::string& entryName, const void* data, std::size_t size, std::time_t time) {
  if (!m_zip) return false;
  // Deflated here with the settings the archive writer would use, on a
  // stream kept for the next entry (a fresh stream per entry costs more
  // than many small entries take to compress); the bytes are the same.
  DeflatedEntry entry;
  DeflateEntry(data, size, entry);
  return AddDeflated(entryName, entry, time);
}

// Takes an entry compressed earlier, perhaps on another thread; the adding itself must stay with
// one thread, since the archive has one open entry at a time. A plain size of 0xFFFFFFFF or more
// asks for the 64-bit form, which has to be chosen before the data because the local header comes
// first.
bool Writer::AddDeflated(const std::string& entryName, const DeflatedEntry& entry, std::time_t time) {
  if (!m_zip) return false;
  const std::string name = Slashes(entryName);
  if (!entry.ok) {
    m_error = "The entry " + name + " cannot be compressed.";
    return false;
  }
  const zip_fileinfo info = InfoOf(time);
  // Version made by 0 marks the archives of a compile; the data goes in
  // raw, as deflated already.
  int rc = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   0, 0, entry.size >= 0xFFFFFFFFu ? 1 : 0);
  if (rc != ZIP_OK) {
    m_error = "The entry " + name + " cannot be added.";
    return false;
  }
  const auto* p = reinterpret_cast<const char*>(entry.data.data());
  std::size_t left = entry.data.size();
  // minizip takes a 32-bit length, so large entries go over in steps of 1 GiB.
  while (rc == ZIP_OK && left > 0) {
    const unsigned chunk = static_cast<unsigned>(left > (1u << 30) ? (1u << 30) : left);
    rc = zipWriteInFileInZip(m_zip, p, chunk);
    p += chunk;
    left -= chunk;
  }
  // Closed even after a failed write, so that the archive is not left inside this entry. In raw
  // mode minizip cannot work out the plain size and checksum, so they are passed in.
  const int closed = zipCloseFileInZipRaw64(m_zip, entry.size, entry.crc);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

// Opens the file at its end, so that the position gives its size. An empty file is a success with
// an empty vector; a file that cannot be opened or measured has size -1 and fails.
bool ReadSourceFile(const std::string& nativeSource, std::vector<std::uint8_t>& out) {
  std::ifstream in(nativeSource, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  out.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
  // The file must hold just the bytes measured: one that shrank fails the read, and one that grew
  // fails the test for the end.
  return size >= 0 && in.seekg(0) &&
         in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())) &&
         in.peek() == std::char_traits<char>::eof();
}

// Holds the whole file in memory. The file's own time is not looked up; the entry gets the time
// passed in, or now for zero or less.
bool Writer::AddFile(const std::string& entryName, const std::string& nativeSource, std::time_t time) {
  std::vector<std::uint8_t> bytes;
  if (!ReadSourceFile(nativeSource, bytes)) {
    m_error = "The file " + nativeSource + " cannot be read.";
    return false;
  }
  return AddBytes(entryName, bytes.data(), bytes.size(), time);
}

// The entry's data is the target path itself. It is not opened in raw mode, so minizip counts the
// size and checksum and the plain close is enough.
bool Writer::AddLink(const std::string& entryName, const std::string& target, std::time_t time) {
  if (!m_zip) return false;
  const std::string name = Slashes(entryName);
  zip_fileinfo info = InfoOf(time);
  // The Unix mode sits in the upper 16 bits of the attributes: 0120000 marks a link and 0777 gives
  // its rights, together 0xA1FF0000. IsLinkEntry reads the same bits back.
  info.external_fa = 0120777u << 16;
  // Stored, made by Unix (3) with version 2.0: the form archivers on Unix
  // give a link.
  int rc = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, -MAX_WBITS,
                                   DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3u << 8) | 20u, 0, 0);
  if (rc == ZIP_OK) rc = zipWriteInFileInZip(m_zip, target.data(), static_cast<unsigned>(target.size()));
  const int closed = zipCloseFileInZip(m_zip);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

bool IsLinkEntry(const Entry& entry) {
  // Only a Unix host (3) or an OS X host (19) keeps a Unix mode.
  const unsigned host = entry.versionMadeBy >> 8;
  // The upper byte names the host: AddLink's (3 << 8) | 20 is 788, and 788 >> 8 is 3. With other
  // hosts these attribute bits may mean something else.
  if (host != 3 && host != 19) return false;
  // The mask keeps the file type alone: 0120777 becomes 0120000, a link, while a plain file's
  // 0100644 becomes 0100000.
  return ((entry.externalAttributes >> 16) & 0170000u) == 0120000u;
}

// Compresses first and encrypts after, because encrypted bytes hardly compress. The same data,
// time, password and seed give the same entry, since the filler comes from the seed alone.
bool Writer::AddEncryptedBytes(const std::string& entryName, const void* data, std::size_t size, std::time_t time,
                               const std::string& password, std::uint32_t seed) {
  if (!m_zip) return false;
  const std::string name = Slashes(entryName);
  std::vector<std::uint8_t> deflated;
  if (!DeflateRaw(data, size, deflated)) {
    m_error = "The entry " + name + " cannot be compressed.";
    return false;
  }
  const auto crc = static_cast<std::uint32_t>(::crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
  // The header: eleven filler bytes and the CRC's high byte, which a reader
  // checks the password against; then the entry's data.
  std::vector<std::uint8_t> sealed(12 + deflated.size());
  // Unsigned arithmetic wraps by definition, so the filler is the same on every machine. For a
  // seed of 0 it starts at 1, the first step gives 1103527590, and the byte taken from bit 16 up
  // is 198.
  std::uint32_t filler = seed * 2654435761u + 1u;
  for (int i = 0; i < 11; ++i) {
    filler = filler * 1103515245u + 12345u;
    sealed[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(filler >> 16);
  }
  // Reader::Read compares this byte after decrypting: a checksum of 0xA1B2C3D4 puts 0xA1 here.
  sealed[11] = static_cast<std::uint8_t>(crc >> 24);
  std::copy(deflated.begin(), deflated.end(), sealed.begin() + 12);
  ZipCrypto crypto(password);
  // Header and data go through in one run, since the keys left by the header are the ones the
  // first data byte needs.
  for (std::uint8_t& b : sealed) b = crypto.Encrypt(b);
  const zip_fileinfo info = InfoOf(time);
  // Written raw, sealed here; flag bit 0 marks the entry as encrypted.
  int rc = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   0, 1, 0);
  if (rc == ZIP_OK) rc = zipWriteInFileInZip(m_zip, sealed.data(), static_cast<unsigned>(sealed.size()));
  // The size and checksum are those of the plain data; the 12 header bytes count towards the
  // compressed size alone.
  const int closed = zipCloseFileInZipRaw64(m_zip, size, crc);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

// Writes the archive's directory, without which readers cannot find the entries. The handle is
// given up even when that fails, so a second call returns false and leaves the message alone.
bool Writer::Close() {
  if (!m_zip) return false;
  const int rc = zipClose(m_zip, nullptr);
  m_zip = nullptr;
  if (rc != ZIP_OK) m_error = "The archive cannot be finished.";
  return rc == ZIP_OK;
}

// ---- reading ---------------------------------------------------------------------------

struct Reader::Impl {
  UnzHandle zip;
  std::string path;
  // The pieces an entry is read and inflated in, kept for the next entry.
  std::vector<std::uint8_t> in = std::vector<std::uint8_t>(1u << 16);
  // Both buffers, like the archive handle with its one current entry, are shared by all reads, so
  // a Reader serves one Read at a time. StagedUnpack holds its lock for that reason.
  std::vector<std::uint8_t> out = std::vector<std::uint8_t>(1u << 16);
  // The three lists run in parallel: one index means the same entry in each of them, and in the
  // public calls.
  std::vector<Entry> entries;
  std::vector<unz64_file_pos> positions;
  std::vector<bool> trailingDescriptor;  // flag bit 3: sizes and CRC after the data
};

Reader::Reader() = default;
Reader::~Reader() = default;

bool Reader::IsOpen() const { return m_impl != nullptr; }
void Reader::Close() { m_impl.reset(); }

// The reference is good until the next Open or Close. A closed reader gives a shared empty list,
// so callers need no test of their own.
const std::vector<Entry>& Reader::Entries() const {
  static const std::vector<Entry> none;
  return m_impl ? m_impl->entries : none;
}

// Reads the whole directory, but no entry data. All is collected in a separate object that becomes
// the reader's state at the very end, so after a failure the reader is closed, not half filled.
bool Reader::Open(const std::string& nativePath, std::string* error) {
  Close();
  auto impl = std::make_unique<Impl>();
  impl->path = nativePath;
  impl->zip.reset(OpenMapped(nativePath));
  if (!impl->zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  unzFile zip = impl->zip.get();
  // Returns false so that a failing step can set the message and leave in one statement.
  const auto damaged = [&] {
    SetError(error, "The archive " + nativePath + " is damaged.");
    return false;
  };
  std::vector<char> name(1024);
  // Local times cost a look at the time zone each (a system call): entries
  // of one archive mostly share their time.
  std::uint32_t lastDosTime = 0;
  std::time_t lastTime = 0;
  bool haveTime = false;
  int rc = unzGoToFirstFile(zip);
  while (rc == UNZ_OK) {
    unz_file_info64 info{};
    // The first call gets the sizes alone, so that the buffer can grow to fit the name and its
    // closing zero before the second call fetches it.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return damaged();
    if (info.size_filename + 1 > name.size()) name.resize(info.size_filename + 1);
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        unzGetFilePos64(zip, &position) != UNZ_OK)
      return damaged();
    Entry e;
    // The name ends at its first zero byte, even when the directory gives a greater length.
    e.name.assign(name.data(), strnlen(name.data(), info.size_filename));
    e.size = info.uncompressed_size;
    e.compressedSize = info.compressed_size;
    e.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    // haveTime is needed because a first entry may hold the value 0, which would pass for the
    // start value of lastDosTime and leave the time unset.
    if (!haveTime || e.dosDateTime != lastDosTime) {
      lastTime = TimeOf(info.tmu_date);
      lastDosTime = e.dosDateTime;
      haveTime = true;
    }
    e.time = lastTime;
    e.versionMadeBy = static_cast<unsigned>(info.version);
    e.crc = static_cast<std::uint32_t>(info.crc);
    e.method = static_cast<unsigned>(info.compression_method);
    // Bit 0 of the flags marks an encrypted entry; Read then expects 12 more bytes before the
    // data.
    e.encrypted = (info.flag & 1u) != 0;
    e.externalAttributes = static_cast<std::uint32_t>(info.external_fa);
    impl->entries.push_back(std::move(e));
    impl->positions.push_back(position);
    impl->trailingDescriptor.push_back((info.flag & 8u) != 0);
    rc = unzGoToNextFile(zip);
  }
  // Any other code means that the walk broke off early, and a list with entries left out must not
  // pass for the whole.
  if (rc != UNZ_END_OF_LIST_OF_FILE) return damaged();
  m_impl = std::move(impl);
  return true;
}

// Compares byte for byte, so case and slashes count. When a name occurs twice, the first entry is
// found.
std::size_t Reader::Find(const std::string& name) const {
  if (!m_impl) return npos;
  for (std::size_t i = 0; i < m_impl->entries.size(); ++i)
    if (m_impl->entries[i].name == name) return i;
  return npos;
}

// Judges by the sizes the directory declares, before anything is unpacked. That is enough because
// Read stops an entry that yields more than it declares.
bool Reader::CheckLimits(const Limits& limits, std::string* error) const {
  if (!m_impl) return false;
  const std::vector<Entry>& entries = m_impl->entries;
  if (entries.size() > limits.maxEntries) {
    SetError(error, "The archive " + m_impl->path + " holds " + std::to_string(entries.size()) + " entries; at most " +
                        std::to_string(limits.maxEntries) + " are unpacked.");
    return false;
  }
  std::uint64_t total = 0;
  for (const Entry& e : entries) {
    if (e.size > limits.maxEntryBytes) {
      SetError(error, "The entry " + e.name + " declares " + std::to_string(e.size) + " bytes; at most " +
                          std::to_string(limits.maxEntryBytes) + " are unpacked from one entry.");
      return false;
    }
    // Tested after each entry, so the loop ends as soon as the bound is passed. With at most 100
    // bytes, entries of 60, 30 and 20 fail at the third (110); a total of just 100 passes.
    total += e.size;
    if (total > limits.maxTotalBytes) {
      SetError(error, "The archive " + m_impl->path + " unpacks to more than " + std::to_string(limits.maxTotalBytes) +
                          " bytes.");
      return false;
    }
  }
  return true;
}

// Streams one entry to the sink piece by piece and checks it on the way. The checksum is known at
// the end only, so the sink may have received bytes of an entry that then fails; callers must drop
// them when this returns false.
bool Reader::Read(std::size_t index, const Sink& sink, std::string* error, const std::string& password) {
  if (!m_impl || index >= m_impl->entries.size()) return false;
  const Entry& e = m_impl->entries[index];
  unzFile zip = m_impl->zip.get();
  if (e.method != 0 && e.method != Z_DEFLATED) {
    SetError(error, "The entry " + e.name + " is stored in a way this program cannot read.");
    return false;
  }
  // A copy, because minizip takes the position through a pointer that is not const.
  unz64_file_pos position = m_impl->positions[index];
  int method = 0, level = 0;
  // The last argument asks for raw bytes: minizip neither inflates nor checks them, and the code
  // below does both.
  if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) {
    SetError(error, "The entry " + e.name + " cannot be read.");
    return false;
  }
  // The stored bytes, as they come: decrypted, inflated, counted against
  // the declared size and summed for the checksum.
  struct Inflater {
    z_stream z{};
    // Set once inflateInit2 has succeeded, so the destructor ends a stream that exists, on
    // whichever way the function is left.
    bool ready = false;
    ~Inflater() {
      if (ready) inflateEnd(&z);
    }
  } inflater;
  if (e.method == Z_DEFLATED) {
    // Negative window bits mean a bare deflate stream, without the zlib header that zip entries do
    // not have.
    if (inflateInit2(&inflater.z, -MAX_WBITS) != Z_OK) {
      unzCloseCurrentFile(zip);
      SetError(error, "The entry " + e.name + " cannot be read.");
      return false;
    }
    inflater.ready = true;
  }
  std::unique_ptr<ZipCrypto> crypto;
  if (e.encrypted) crypto = std::make_unique<ZipCrypto>(password);
  // Counts the encryption header bytes still to come, since a read may bring fewer than 12.
  std::size_t header = e.encrypted ? 12 : 0;
  std::uint8_t lastHeaderByte = 0;
  std::uint64_t produced = 0;
  std::uint32_t crc = 0;
  // A stored entry has no end mark of its own and counts as ended from the start; a deflated one
  // must reach Z_STREAM_END.
  bool ended = e.method != Z_DEFLATED;
  std::string failure;
  // Both kinds of entry pass their plain bytes through here. The size is tested before the sink is
  // called, so nothing beyond the declared size is handed on, and an empty piece does not reach
  // the sink at all.
  const auto take = [&](const std::uint8_t* data, std::size_t size) {
    if (size == 0) return true;
    if (produced + size > e.size) {
      failure = "The entry " + e.name + " holds more than the " + std::to_string(e.size) + " bytes it declares.";
      return false;
    }
    produced += size;
    crc = static_cast<std::uint32_t>(::crc32_z(crc, data, static_cast<z_size_t>(size)));
    if (!sink(data, size)) {
      failure = "The entry " + e.name + " could not be written.";
      return false;
    }
    return true;
  };
  std::vector<std::uint8_t>& in = m_impl->in;
  std::vector<std::uint8_t>& out = m_impl->out;
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(zip, in.data(), static_cast<unsigned>(in.size()));
    if (n < 0) {
      failure = "The entry " + e.name + " is damaged.";
      ok = false;
      break;
    }
    if (n == 0) break;
    std::uint8_t* data = in.data();
    std::size_t size = static_cast<std::size_t>(n);
    if (crypto) {
      // The header bytes are decrypted as well, though they are dropped afterwards: they stir the
      // keys that the data needs.
      for (std::size_t i = 0; i < size; ++i) data[i] = crypto->Decrypt(data[i]);
      // Takes off what this piece holds of the header. A piece of 5 bytes leaves 7 to skip and no
      // data; a full piece of 65536 leaves 65524 bytes of data.
      const std::size_t skip = std::min(header, size);
      if (skip > 0) lastHeaderByte = data[skip - 1];
      header -= skip;
      data += skip;
      size -= skip;
      // True once per entry, in the piece that completes the header.
      if (skip > 0 && header == 0) {
        // The last header byte repeats the CRC's high byte (or, for an entry
        // with a trailing descriptor, the time's high byte).
        const std::uint8_t check = m_impl->trailingDescriptor[index]
                                       ? static_cast<std::uint8_t>((e.dosDateTime >> 8) & 0xFFu)
                                       : static_cast<std::uint8_t>(e.crc >> 24);
        // One byte also fits about one wrong password in 256. Those get through here and are
        // caught by the inflating or by the size and checksum at the end.
        if (lastHeaderByte != check) {
          failure = "The entry " + e.name + " cannot be decrypted: the archive password does not match.";
          ok = false;
          break;
        }
      }
    }
    if (e.method != Z_DEFLATED) {
      if (!take(data, size)) {
        ok = false;
        break;
      }
      continue;
    }
    // Inflated until the input is used up and the output buffer was not
    // filled (a full buffer may leave output to come without more input).
    z_stream& z = inflater.z;
    // A piece without data still enters the loop when avail_out is 0, which it is at the start.
    // inflate then finds no input, and the Z_BUF_ERROR below is taken as harmless.
    z.next_in = data;
    z.avail_in = static_cast<uInt>(size);
    while (!ended && (z.avail_in > 0 || z.avail_out == 0)) {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      int rc = inflate(&z, Z_NO_FLUSH);
      if (rc == Z_BUF_ERROR && z.avail_in == 0) rc = Z_OK;  // nothing more without input
      if (rc != Z_OK && rc != Z_STREAM_END) {
        failure = "The entry " + e.name + " is damaged.";
        ok = false;
        break;
      }
      // avail_out is the room left, so the difference is what this call produced: 65536 - 60000
      // gives 5536 bytes.
      if (!take(out.data(), out.size() - z.avail_out)) {
        ok = false;
        break;
      }
      // Once the stream has ended, bytes that follow in the entry are read but not inflated.
      ended = rc == Z_STREAM_END;
    }
    if (!ok) break;
  }
  const int closed = unzCloseCurrentFile(zip);
  // Catches what the loop could not see: an encrypted entry shorter than its header, a deflate
  // stream without its end, fewer bytes than declared, or a wrong checksum. With encryption a
  // wrong password looks the same as damage, so the message names both.
  if (ok && (header != 0 || !ended || produced != e.size || crc != e.crc || closed != UNZ_OK)) {
    failure = "The entry " + e.name + " is damaged" +
              std::string(e.encrypted ? " or the archive password does not match." : ".");
    ok = false;
  }
  if (!ok) SetError(error, failure);
  return ok;
}

// Leaves out empty on failure, so that bytes that failed their checksum are not taken for the
// entry. The declared size is held against maxSize first, and Read keeps the real size within the
// declared one.
bool Reader::ReadBytes(std::size_t index, std::vector<std::uint8_t>& out, std::uint64_t maxSize, std::string* error,
                       const std::string& password) {
  out.clear();
  if (!m_impl || index >= m_impl->entries.size()) return false;
  const Entry& e = m_impl->entries[index];
  if (e.size > maxSize) {
    SetError(error, "The entry " + e.name + " is too large or damaged.");
    return false;
  }
  // The declared size is only reserved up to a bound: the bytes that come
  // decide.
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(e.size, 1u << 24)));
  const bool ok = Read(
      index,
      [&](const std::uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
      },
      error, password);
  if (!ok) out.clear();
  return ok;
}

namespace {

// write may take less than it is given, so the loop goes on from where it stopped. An interrupted
// call is repeated, and a result of 0 counts as failure, since the loop could otherwise run
// forever.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 1u << 20));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Streams an entry into an open file; the file is closed either way.
bool ReadInto(Reader& reader, std::size_t index, int fd, const std::string& target, std::string* error,
              const std::string& password) {
  // Tells a failure of the disk from one of the archive. Read fails in both cases, but when
  // writing was the cause, the message should name the target file and not the entry.
  bool written = true;
  std::string why;
  bool ok = reader.Read(
      index,
      [&](const std::uint8_t* data, std::size_t size) {
        written = WriteAll(fd, data, size);
        return written;
      },
      &why, password);
  // A full disk may show only when the file is closed.
  if (::close(fd) != 0) written = false;
  if (!written) {
    SetError(error, "The file " + target + " cannot be written.");
    return false;
  }
  if (!ok) SetError(error, why);
  return ok;
}

}  // namespace

// An existing file is emptied and written over, but a link in its place is refused. The index is
// checked before the file is opened, so a wrong one leaves the target alone. After a failed read
// the file is removed, not left half written.
bool Reader::ExtractTo(std::size_t index, const std::string& nativeTarget, std::string* error,
                       const std::string& password) {
  if (!m_impl || index >= m_impl->entries.size()) return false;
  const int fd = ::open(nativeTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, "The file " + nativeTarget + " cannot be written.");
    return false;
  }
  if (ReadInto(*this, index, fd, nativeTarget, error, password)) return true;
  ::unlink(nativeTarget.c_str());
  return false;
}

// The list is copied out, since the reader and its entries end with this call.
bool ListEntries(const std::string& nativePath, std::vector<Entry>& out, std::string* error) {
  out.clear();
  Reader reader;
  if (!reader.Open(nativePath, error)) return false;
  out = reader.Entries();
  return true;
}

namespace {

// Opens the archive and finds the entry of exactly that name.
bool OpenAt(Reader& reader, const std::string& nativePath, const std::string& entryName, std::size_t& index,
            std::string* error) {
  if (!reader.Open(nativePath, error)) return false;
  index = reader.Find(entryName);
  if (index != Reader::npos) return true;
  SetError(error, "The archive has no entry " + entryName + ".");
  return false;
}

}  // namespace

// The name must match exactly, as in Find. out is cleared at the start, so it is empty too when
// the archive does not open.
bool ReadEntry(const std::string& nativePath, const std::string& entryName, std::vector<std::uint8_t>& out,
               std::uint64_t maxSize, std::string* error) {
  out.clear();
  Reader reader;
  std::size_t index = 0;
  return OpenAt(reader, nativePath, entryName, index, error) && reader.ReadBytes(index, out, maxSize, error);
}

// Lets minizip inflate and stops after count bytes, which spares unpacking a large entry to look
// at its start. Reading only the head leaves the entry's checksum, which covers all of it,
// uncompared.
bool ReadEntryHead(const std::string& nativePath, const std::string& entryName, std::size_t count,
                   std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  UnzHandle zip(unzOpen64(nativePath.c_str()));
  if (!zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  // The 1 asks for a comparison that respects case.
  if (unzLocateFile(zip.get(), Slashes(entryName).c_str(), 1) != UNZ_OK) {
    SetError(error, "The archive has no entry " + entryName + ".");
    return false;
  }
  if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    SetError(error, "The entry " + entryName + " cannot be read.");
    return false;
  }
  out.resize(count);
  std::size_t got = 0;
  while (got < count) {
    const unsigned want = static_cast<unsigned>(std::min<std::size_t>(count - got, 1u << 20));
    const int n = unzReadCurrentFile(zip.get(), out.data() + got, want);
    // Zero is the end of the entry, which is no failure: with a count of 100 and an entry of 40
    // bytes, out ends up with 40.
    if (n <= 0) {
      if (n < 0) {
        unzCloseCurrentFile(zip.get());
        out.clear();
        SetError(error, "The entry " + entryName + " is damaged.");
        return false;
      }
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  unzCloseCurrentFile(zip.get());
  return true;
}

// Copies the entries to keep as they are stored, without inflating them, so encrypted ones need no
// password. Names not in the archive are passed over as long as one matches; when none does, the
// call fails and the archive stays as it was.
bool DeleteEntries(const std::string& nativePath, const std::vector<std::string>& names, std::size_t* kept,
                   std::string* error) {
  if (kept) *kept = 0;
  std::vector<std::string> wanted;
  for (const std::string& n : names) wanted.push_back(Slashes(n));
  UnzHandle in(unzOpen64(nativePath.c_str()));
  if (!in) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  // The entries kept go into a new file beside the archive, which takes
  // its place; none kept, the archive goes.
  std::size_t copied = 0;
  bool created = false;    // the new file was made
  bool explained = false;  // a failure of the copy, with its message set
  bool emptied = false;
  // The text returned by the callback just tells success (empty) from failure. The message for the
  // caller is set through SetError on the way, and explained records that this was done.
  const std::string replaced = WriteFileAtomically(nativePath, [&](const std::string& temporary) {
    created = true;
    explained = true;
    zipFile out = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
    if (!out) {
      SetError(error, "The archive " + nativePath + " cannot be rewritten.");
      return std::string("not opened");
    }
    bool matched = false;
    bool failed = false;
    int rc = unzGoToFirstFile(in.get());
    std::vector<char> buffer(65536);
    while (rc == UNZ_OK && !failed) {
      unz_file_info64 info{};
      char name[1024];
      // The zip format holds these lengths in 16 bits, so a larger value is a sign of damage.
      // Checking it first also bounds the buffers made from it below.
      if (unzGetCurrentFileInfo64(in.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
          info.size_file_extra > 0xFFFF || info.size_file_comment > 0xFFFF) {
        failed = true;
        break;
      }
      const std::string entry(name, strnlen(name, sizeof name));
      if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) {
        matched = true;
        rc = unzGoToNextFile(in.get());
        continue;
      }
      // The second call fetches the extra field and the comment now that their lengths are known;
      // the comment gets one byte more for its closing zero.
      std::vector<char> extra(info.size_file_extra), comment(info.size_file_comment + 1, '\0');
      unzGetCurrentFileInfo64(in.get(), &info, nullptr, 0, extra.data(), static_cast<uLong>(extra.size()),
                              comment.data(), static_cast<uLong>(comment.size()));
      int method = 0, level = 0;
      // Opened raw, with the method and level reported, so that the new header can state how the
      // copied bytes are compressed.
      if (unzOpenCurrentFile2(in.get(), &method, &level, 1) != UNZ_OK) {
        failed = true;
        break;
      }
      // The local extra field, read back from the entry's local header.
      std::vector<char> localExtra(static_cast<std::size_t>(std::max(0, unzGetLocalExtrafield(in.get(), nullptr, 0))));
      // The call without a buffer returns the length, and this one fetches the bytes. The local
      // field is kept apart from the directory's, as the two may differ.
      if (!localExtra.empty())
        unzGetLocalExtrafield(in.get(), localExtra.data(), static_cast<unsigned>(localExtra.size()));
      // The time is carried over as its stored value, not by way of InfoOf, so it does not pass
      // through the local time zone.
      zip_fileinfo zi{};
      zi.dosDate = info.dosDate;
      zi.internal_fa = info.internal_fa;
      zi.external_fa = info.external_fa;
      // The flags go along so that encrypted entries stay marked as such, and the version made by
      // so that the attributes keep their meaning: IsLinkEntry depends on it. The 1 after the
      // level is the raw mode.
      const int opened = zipOpenNewFileInZip4_64(
          out, entry.c_str(), &zi, localExtra.empty() ? nullptr : localExtra.data(),
          static_cast<uInt>(localExtra.size()), extra.empty() ? nullptr : extra.data(), static_cast<uInt>(extra.size()),
          info.size_file_comment ? comment.data() : nullptr, method, level, 1, -MAX_WBITS, DEF_MEM_LEVEL,
          Z_DEFAULT_STRATEGY, nullptr, 0, static_cast<uLong>(info.version), info.flag,
          info.uncompressed_size >= 0xFFFFFFFFu ? 1 : 0);
      if (opened != ZIP_OK) {
        unzCloseCurrentFile(in.get());
        failed = true;
        break;
      }
      std::uint64_t left = info.compressed_size;
      while (left > 0) {
        const int n = unzReadCurrentFile(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n <= 0 || zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) break;
        left -= std::min<std::uint64_t>(left, static_cast<std::uint64_t>(n));
      }
      // A remainder means that the entry broke off before its stated length, which fails the whole
      // rewrite.
      if (left != 0 || zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) != ZIP_OK) failed = true;
      unzCloseCurrentFile(in.get());
      ++copied;
      rc = unzGoToNextFile(in.get());
    }
    if (!failed && rc != UNZ_END_OF_LIST_OF_FILE) failed = true;
    // Closed before the outcome is judged, since the new file must be finished and released in
    // either case.
    const bool closed = zipClose(out, nullptr) == ZIP_OK;
    if (failed || !closed || !matched) {
      SetError(error, failed || !closed ? "The archive " + nativePath + " cannot be rewritten."
                                        : "The archive " + nativePath + " holds none of the entries to delete.");
      return std::string("not rewritten");
    }
    // All entries were deleted. The callback reports failure so that no empty archive takes the
    // old one's place; emptied tells the code below to remove the file instead.
    if (copied == 0) {
      emptied = true;
      return std::string("no entry left");
    }
    // The copy is complete. A failure after this point is one of putting the file in place, which
    // still needs a message.
    explained = false;
    return std::string();
  });
  // The old archive is closed before its file is removed.
  in.reset();
  // Tested first, because the callback's text for this case looks like a failure and is none.
  if (emptied) {
    std::error_code ec;
    fs::remove(nativePath, ec);
  } else if (!replaced.empty()) {
    if (!explained)
      SetError(error, "The archive " + nativePath + (created ? " cannot be replaced." : " cannot be rewritten."));
    return false;
  }
  if (kept) *kept = copied;
  return true;
}

// Joins an entry name to the folder, or returns an empty string when the name could lead outside.
// Works on the text alone, without looking at the disk: with "/tmp/x", "a/./b.txt" gives
// "/tmp/x/a/b.txt", while "../b", "/b" and "C:b" give nothing. An empty folder gives the tidied
// relative path, which StagedUnpack uses.
std::string ConfinedPath(const std::string& folder, const std::string& entryName) {
  const std::string name = Slashes(entryName);
  if (name.empty() || name.front() == '/' || (name.size() > 1 && name[1] == ':')) return {};
  fs::path relative;
  for (const auto& part : fs::path(name)) {
    const std::string p = part.string();
    // A name that ends in a slash yields an empty last part.
    if (p.empty() || p == ".") continue;
    // Refused wherever it stands, even in "a/../b", which would stay inside.
    if (p == "..") return {};
    relative /= part;
  }
  // A name such as "./" has no part left and would mean the folder itself.
  if (relative.empty()) return {};
  return (fs::path(folder) / relative).string();
}

// Checks the name before the archive is even opened. Entries that declare more than 1 GiB are
// refused.
bool ExtractEntry(const std::string& nativePath, const std::string& entryName, const std::string& folder,
                  std::string* written, std::string* error) {
  const std::string target = ConfinedPath(folder, entryName);
  if (target.empty()) {
    SetError(error, "The entry name " + entryName + " leaves the target folder; it is not extracted.");
    return false;
  }
  Reader reader;
  std::size_t index = 0;
  if (!OpenAt(reader, nativePath, entryName, index, error)) return false;
  if (reader.Entries()[index].size > (1ull << 30)) {
    SetError(error, "The entry " + entryName + " is too large or damaged.");
    return false;
  }
  std::error_code ec;
  // A failure here is not reported on its own: the file then cannot be opened in ExtractTo, which
  // sets the message.
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (!reader.ExtractTo(index, target, error)) return false;
  if (written) *written = target;
  return true;
}

namespace {

// What one extraction made, so that a failure takes it all back: the files
// it wrote in their places, the temporary files of those that replace a
// file already there, and the folders it made.
class Extraction {
 public:
  // A caller can leave at any point without cleaning up; whatever Finish has not confirmed is
  // taken back.
  ~Extraction() {
    if (!m_done) RollBack();
  }
  // Makes the folder with the parents that are missing.
  bool MakeFolders(const fs::path& folder) {
    // Many files share a folder, so those already confirmed cost no further look at the disk. An
    // empty path is the current folder.
    if (folder.empty() || m_known.count(folder.string())) return true;
    std::vector<fs::path> missing;
    std::error_code ec;
    // Walks up until a folder exists, then makes the missing ones from the top down: for "/t/a/b"
    // with just "/t" there, it collects b and a, and makes a before b.
    for (fs::path f = folder; !f.empty() && !fs::exists(f, ec); f = f.parent_path()) {
      missing.push_back(f);
      // The root is its own parent, so the walk would not end there by itself.
      if (f == f.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return false;
      m_folders.push_back(it->string());
    }
    // A plain file of that name also counts as existing above, so the type is checked before the
    // folder is trusted to hold files.
    if (!fs::is_directory(folder, ec)) return false;
    m_known.insert(folder.string());
    return true;
  }
  // Opens the file an entry is written to: its place when nothing is there,
  // else a new temporary file beside it. -1 when neither can be made.
  int Open(const std::string& target) {
    // O_EXCL makes the call succeed only when nothing is there, a link included, so a file already
    // in place keeps its content until Finish. If an archive holds the same name twice, the second
    // goes to a temporary file and replaces the first.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      m_created.push_back(target);
      return fd;
    }
    if (errno != EEXIST) return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
      // The process number and the counter keep the names apart; one that is taken all the same
      // leads to the next number. Standing beside the target keeps it on the same file system,
      // which rename needs.
      const std::string temporary = target + ".~zip" + std::to_string(::getpid()) + "-" + std::to_string(m_counter++);
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        m_replacing.emplace_back(temporary, target);
        return fd;
      }
      if (errno != EEXIST) return -1;
    }
    return -1;
  }
  // Every entry was read: the temporary files take their places.
  bool Finish(std::string* error) {
    for (const auto& [temporary, target] : m_replacing) {
      if (::rename(temporary.c_str(), target.c_str()) != 0) {
        SetError(error, "The file " + target + " cannot be replaced.");
        return false;
      }
      m_created.push_back(target);
    }
    m_replacing.clear();
    m_done = true;
    return true;
  }

 private:
  // Files go before folders, and folders in the reverse order of their making, because rmdir
  // removes only an empty one. Results are ignored: there is nothing more to do about them.
  void RollBack() {
    for (const auto& item : m_replacing) ::unlink(item.first.c_str());
    for (const std::string& file : m_created) ::unlink(file.c_str());
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) ::rmdir(it->c_str());
  }
  std::vector<std::string> m_created;
  // Pairs of the temporary file and the target it is to replace.
  std::vector<std::pair<std::string, std::string>> m_replacing;
  // In the order of making, parents before children, which RollBack depends on.
  std::vector<std::string> m_folders;
  std::set<std::string> m_known;
  unsigned m_counter = 0;
  bool m_done = false;
};

}  // namespace

// Checks limits and names for the whole archive first and writes after. A failure at any entry
// ends the call, and the Extraction takes back what was made.
bool ExtractAll(const std::string& nativePath, const std::string& folder, const std::string& password,
                std::vector<std::string>* written, std::string* error, const Limits& limits) {
  if (written) written->clear();
  Reader reader;
  if (!reader.Open(nativePath, error) || !reader.CheckLimits(limits, error)) return false;
  // Every name is checked before anything is written.
  const std::vector<Entry>& entries = reader.Entries();
  std::vector<std::string> targets(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    targets[i] = ConfinedPath(folder, entries[i].name);
    if (targets[i].empty()) {
      SetError(error, "The entry name " + entries[i].name + " leaves the target folder; it is not extracted.");
      return false;
    }
  }
  Extraction extraction;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].name;
    // Folder entries make nothing themselves: folders appear with the files in them, so an empty
    // one is not created.
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) continue;  // a folder
    const std::string& target = targets[i];
    if (!extraction.MakeFolders(fs::path(target).parent_path())) {
      SetError(error, "The file " + target + " cannot be written.");
      return false;
    }
    const int fd = extraction.Open(target);
    if (fd < 0) {
      SetError(error, "The file " + target + " cannot be written.");
      return false;
    }
    // ReadInto closes the descriptor in either case. A file left incomplete is already recorded in
    // the Extraction, which removes it.
    if (!ReadInto(reader, i, fd, target, error, password)) return false;
    files.push_back(target);
  }
  if (!extraction.Finish(error)) return false;
  // Handed over after Finish, so the caller's list is empty unless all files are in place.
  if (written) *written = std::move(files);
  return true;
}

// ---- staged unpacking ------------------------------------------------------------------

namespace {

// A relative entry path with its ASCII letters folded (UTF-8 bytes of other
// characters are never ASCII, so they stay as they are).
std::string FoldedName(const std::string& relative) {
  // The key of byFolded. Check and Await must both use it, or a path spelled in another case would
  // not be found.
  std::string folded(relative);
  for (char& c : folded) c = qv::AsciiLower(c);
  return folded;
}

}  // namespace

// Check fills the lists, WriteNow and the thread of WriteRest work them off, and Finish ends the
// thread. After Check the entry lists keep their sizes; what changes is the marks and the count.
struct StagedUnpack::Impl {
  Reader reader;
  std::string password;
  std::vector<std::string> relative;  // each entry's path inside the folder ("" for a folder entry)
  // True means that nothing is left to do: a file already written, a folder entry, or an entry of
  // the rest that failed.
  std::vector<bool> written;
  std::map<std::string, std::size_t> byFolded;
  // The number of entries not marked as written; it has to change together with the marks.
  std::size_t remaining = 0;
  std::string folder;  // where WriteRest writes, ending in '/'
  int folderFd = -1;   // that folder, open while the rest is written
  // Subfolders already seen to be real folders, relative to the folder being written. They hold
  // for that folder alone, so the set is cleared for each new one.
  std::set<std::string> knownFolders;
  std::string failure;
  // Atomic because Finish sets it without the lock, which the thread may hold for as long as an
  // entry takes.
  std::atomic<bool> stop{false};
  std::thread thread;
  mutable std::mutex lock;  // the reader, the written marks and the failure

  // Writes one entry into the folder open as dir (the lock held); the
  // folder's path names it in messages. False with the reason. Files are
  // made through the folder's descriptor, so that they go into that folder
  // even after it was renamed (it takes its place once its first files are
  // in).
  bool WriteEntry(std::size_t index, int dir, const std::string& shown, std::vector<std::string>* created,
                  std::vector<std::string>* madeFolders, std::string* error) {
    const std::string& inside = relative[index];
    const std::string target = ConfinedPath(shown, inside);
    const auto refuse = [&] {
      SetError(error, "The file " + target + " cannot be written.");
      return false;
    };
    // The folders above the file, made where they are missing.
    std::string sub;
    // Goes through the path one slash at a time: "a/b/c.txt" checks "a", then "a/b".
    for (std::size_t slash = inside.find('/'); slash != std::string::npos; slash = inside.find('/', slash + 1)) {
      sub = inside.substr(0, slash);
      if (knownFolders.count(sub)) continue;
      if (::mkdirat(dir, sub.c_str(), 0777) == 0) {
        // Just folders made here are listed, so that undoing does not touch those that were there
        // before.
        if (madeFolders) madeFolders->push_back(sub);
      } else if (errno != EEXIST) {
        return refuse();
      }
      struct stat st;
      // A link is not followed and so does not count as a folder; otherwise files could end up
      // outside the folder being filled.
      if (::fstatat(dir, sub.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) return refuse();
      knownFolders.insert(sub);
    }
    // Unlike ExtractAll, a file already there is refused and not replaced.
    const int fd = ::openat(dir, inside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return refuse();
    if (created) created->push_back(inside);
    if (!ReadInto(reader, index, fd, target, error, password)) {
      ::unlinkat(dir, inside.c_str(), 0);
      // The file was removed just above, so the caller must not remove it again.
      if (created) created->pop_back();
      return false;
    }
    written[index] = true;
    --remaining;
    return true;
  }

  // Writes an entry of the rest (the lock held); the first failure is kept.
  void WriteOfRest(std::size_t index) {
    // The thread and Await may both come for the same entry; the second finds it done. Without an
    // open folder, before WriteRest or after Finish, nothing is written.
    if (written[index] || folderFd < 0) return;
    std::string why;
    if (!WriteEntry(index, folderFd, folder, nullptr, nullptr, &why)) {
      written[index] = true;  // not tried again
      --remaining;
      if (failure.empty()) failure = why;
    }
  }
};

StagedUnpack::StagedUnpack() : m_impl(std::make_unique<Impl>()) {}

// A std::thread destroyed while joinable ends the program, so the thread is stopped and joined
// first.
StagedUnpack::~StagedUnpack() { Finish(true); }

// Reads the whole archive once without writing, so each entry is inflated a second time when it is
// written. The later calls depend on the lists filled here.
bool StagedUnpack::Check(const std::string& nativePath, const std::string& password, std::string* error,
                         const Limits& limits) {
  Impl& d = *m_impl;
  std::lock_guard<std::mutex> lock(d.lock);
  if (!d.reader.Open(nativePath, error) || !d.reader.CheckLimits(limits, error)) return false;
  d.password = password;
  const std::vector<Entry>& entries = d.reader.Entries();
  d.relative.assign(entries.size(), std::string());
  // All start as done; the loop clears the mark for files, which leaves folder entries out of the
  // later steps.
  d.written.assign(entries.size(), true);
  d.byFolded.clear();
  d.remaining = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].name;
    // With an empty folder the result is the relative path itself, tidied: "a/./b.txt" becomes
    // "a/b.txt".
    const std::string inside = ConfinedPath("", name);
    if (inside.empty()) {
      SetError(error, "The entry name " + name + " leaves the target folder; it is not extracted.");
      return false;
    }
    if (name.back() == '/' || name.back() == '\\') continue;  // a folder: made with its files
    d.relative[i] = inside;
    d.written[i] = false;
    ++d.remaining;
    // emplace keeps the first entry when two names differ in case alone, so Await finds that one;
    // both are still written.
    d.byFolded.emplace(FoldedName(inside), i);
  }
  // Every entry read once, nothing kept: a damaged entry, a lying size or a
  // wrong password refuses the archive before anything is written.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (d.written[i]) continue;
    // The sink drops the bytes; what counts is that Read compares the size and the checksum.
    if (!d.reader.Read(
            i, [](const std::uint8_t*, std::size_t) { return true; }, error, password))
      return false;
  }
  return true;
}

// Writes the chosen entries before returning, for files that are needed at once. On failure, the
// files and folders this call made are removed from the folder.
bool StagedUnpack::WriteNow(const std::string& folder, const std::function<bool(const Entry&)>& choose,
                            std::string* error) {
  Impl& d = *m_impl;
  std::lock_guard<std::mutex> lock(d.lock);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    SetError(error, "The folder " + folder + " cannot be written.");
    return false;
  }
  d.knownFolders.clear();
  const std::vector<Entry>& entries = d.reader.Entries();
  std::vector<std::string> created, madeFolders;
  bool ok = true;
  for (std::size_t i = 0; i < entries.size() && ok; ++i) {
    if (d.written[i] || !choose(entries[i])) continue;
    if (!d.WriteEntry(i, dir, folder, &created, &madeFolders, error)) {
      for (const std::string& file : created) ::unlinkat(dir, file.c_str(), 0);
      // Newest first, so that a subfolder is gone before the folder that holds it.
      for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) ::unlinkat(dir, it->c_str(), AT_REMOVEDIR);
      ok = false;
    }
  }
  ::close(dir);
  d.knownFolders.clear();
  return ok;
}

// Returns while the writing goes on in a thread. It has no result of its own: a failure, even to
// open the folder, comes back from Finish.
void StagedUnpack::WriteRest(const std::string& folder) {
  Impl& d = *m_impl;
  {
    std::lock_guard<std::mutex> lock(d.lock);
    // A second call while a thread has not been joined does nothing.
    if (d.thread.joinable()) return;
    // The closing slash lets Await compare beginnings: with "/p/out/", the path "/p/output/a" does
    // not match.
    d.folder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    d.knownFolders.clear();
    d.folderFd = ::open(d.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d.folderFd < 0) {
      d.failure = "The folder " + d.folder + " cannot be written.";
      return;
    }
  }
  // Registered while the thread writes: the registry's reference keeps
  // this alive for a reader that waits on it; the owner keeps its own.
  qv::AddPendingFiles(shared_from_this());
  // The lock is taken anew for each entry, so that Await can step in between two of them and write
  // the one a reader needs. stop is looked at between entries too, so an entry once begun is
  // completed.
  d.thread = std::thread([this, &d] {
    const std::size_t count = d.written.size();
    for (std::size_t i = 0; i < count && !d.stop; ++i) {
      std::lock_guard<std::mutex> lock(d.lock);
      d.WriteOfRest(i);
    }
    qv::RemovePendingFiles(this);
  });
}

// Waits for the thread, cutting the rest short if stop is set. Returns the first failure, or an
// empty string when there was none; a further call is harmless and returns the same.
std::string StagedUnpack::Finish(bool stop) {
  Impl& d = *m_impl;
  if (stop) d.stop = true;
  // Joined before the lock is taken: the thread needs that lock for its entries, and waiting while
  // holding it would block both.
  if (d.thread.joinable()) d.thread.join();
  std::lock_guard<std::mutex> lock(d.lock);
  if (d.folderFd >= 0) {
    ::close(d.folderFd);
    // From here on WriteOfRest does nothing, so a late Await cannot use a closed descriptor.
    d.folderFd = -1;
  }
  return d.failure;
}

// Entries of the rest that failed are not counted, so 0 does not mean that all were written;
// Finish tells that.
std::size_t StagedUnpack::Remaining() const {
  std::lock_guard<std::mutex> lock(m_impl->lock);
  return m_impl->remaining;
}

std::string StagedUnpack::Folder() const { return m_impl->folder; }

// For a reader about to open a file that may not be there yet: the entry is written at once in the
// calling thread. With the folder "/p/out/", the path "/p/out/Sub/A.h" gives "Sub/A.h" and is
// looked up as "sub/a.h". Paths outside the folder or not in the archive return at once.
void StagedUnpack::Await(const std::string& nativePath) {
  Impl& d = *m_impl;
  if (nativePath.size() <= d.folder.size() || nativePath.compare(0, d.folder.size(), d.folder) != 0) return;
  const std::string inside = ConfinedPath("", nativePath.substr(d.folder.size()));
  if (inside.empty()) return;
  const auto found = d.byFolded.find(FoldedName(inside));
  if (found == d.byFolded.end()) return;
  // If the thread is just writing this entry, the wait for the lock lasts until it is finished,
  // and WriteOfRest then finds it done.
  std::lock_guard<std::mutex> lock(d.lock);
  d.WriteOfRest(found->second);
}

}  // namespace qv::zip
