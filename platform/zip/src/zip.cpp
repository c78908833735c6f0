#include "qvzip/zip.h"

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <thread>

namespace fs = std::filesystem;

namespace qv::zip {

namespace {

std::string Slashes(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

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

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The traditional zip encryption: three keys stirred by every plain byte.
class ZipCrypto {
 public:
  explicit ZipCrypto(const std::string& password) {
    for (const char c : password) Update(static_cast<std::uint8_t>(c));
  }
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
  static std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t b) {
    return static_cast<std::uint32_t>(::crc32(crc ^ 0xFFFFFFFFu, &b, 1) ^ 0xFFFFFFFFu);
  }
  std::uint8_t StreamByte() const {
    const std::uint32_t t = (m_keys[2] | 2u) & 0xFFFFu;
    return static_cast<std::uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu);
  }
  void Update(std::uint8_t b) {
    m_keys[0] = CrcByte(m_keys[0], b);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
    m_keys[2] = CrcByte(m_keys[2], static_cast<std::uint8_t>(m_keys[1] >> 24));
  }
  std::uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// One raw deflate stream per thread (no zlib header, as zip entries hold
// them: level 6, 15-bit window, memory level 8), reset for every entry.
class EntryDeflater {
 public:
  ~EntryDeflater() {
    if (m_ready) deflateEnd(&m_z);
  }
  z_stream* Begin() {
    if (m_ready) return deflateReset(&m_z) == Z_OK ? &m_z : nullptr;
    m_z = z_stream{};
    if (deflateInit2(&m_z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      return nullptr;
    m_ready = true;
    return &m_z;
  }

 private:
  z_stream m_z{};
  bool m_ready = false;
};

bool DeflateRaw(const void* data, std::size_t size, std::vector<std::uint8_t>& out) {
  thread_local EntryDeflater deflater;
  z_stream* z = deflater.Begin();
  if (!z) return false;
  out.resize(deflateBound(z, static_cast<uLong>(size)) + 16);
  std::size_t done = 0;
  const auto* in = static_cast<const Bytef*>(data);
  std::size_t left = size;
  int rc = Z_OK;
  // The input as the archive writer hands it over (all of it, then the
  // end), in chunks that fit the stream's counters.
  while (rc == Z_OK && left > 0) {
    const uInt chunk = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
    z->next_in = const_cast<Bytef*>(in);
    z->avail_in = chunk;
    while (rc == Z_OK && z->avail_in > 0) {
      if (out.size() - done < 64) out.resize(out.size() * 2 + 64);
      z->next_out = out.data() + done;
      z->avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - done, 1u << 30));
      rc = deflate(z, Z_NO_FLUSH);
      done = static_cast<std::size_t>(z->next_out - out.data());
    }
    in += chunk;
    left -= chunk;
  }
  while (rc == Z_OK) {
    if (out.size() - done < 64) out.resize(out.size() * 2 + 64);
    z->next_out = out.data() + done;
    z->avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - done, 1u << 30));
    rc = deflate(z, Z_FINISH);
    done = static_cast<std::size_t>(z->next_out - out.data());
  }
  out.resize(done);
  return rc == Z_STREAM_END;
}

bool InflateRaw(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  // An empty entry may end without output room.
  if (rc == Z_BUF_ERROR && z.total_out == out.size() && out.empty()) rc = Z_STREAM_END;
  const bool whole = rc == Z_STREAM_END && z.total_out == out.size();
  inflateEnd(&z);
  return whole;
}

struct UnzCloser {
  void operator()(void* p) const { unzClose(p); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

}  // namespace

bool DeflateEntry(const void* data, std::size_t size, DeflatedEntry& out) {
  out.ok = false;
  out.size = size;
  out.crc = static_cast<std::uint32_t>(::crc32_z(0, static_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
  try {
    out.ok = DeflateRaw(data, size, out.data);
  } catch (const std::exception&) {
    out.ok = false;  // out of memory: this entry fails, not the program
  }
  if (!out.ok) out.data.clear();
  return out.ok;
}

void DeflateEntries(const std::vector<std::span<const std::uint8_t>>& entries, std::vector<DeflatedEntry>& out,
                    unsigned threads) {
  out.assign(entries.size(), DeflatedEntry{});
  if (entries.empty()) return;
  // The largest entries are taken first, so that no thread is left with a
  // big one at the end.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].size() > entries[b].size(); });
  std::size_t total = 0;
  for (const auto& e : entries) total += e.size();
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // A few kilobytes are not worth starting a thread for.
  threads = static_cast<unsigned>(std::min<std::size_t>({threads, entries.size(), total / 16384 + 1}));
  std::atomic<std::size_t> next{0};
  const auto work = [&]() noexcept {
    for (std::size_t i = next++; i < order.size(); i = next++) {
      const std::size_t at = order[i];
      DeflateEntry(entries[at].data(), entries[at].size(), out[at]);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running do the rest
    }
  }
  work();
  for (std::thread& w : workers) w.join();
}

Writer::~Writer() {
  if (m_zip) zipClose(m_zip, nullptr);
}

bool Writer::Open(const std::string& nativePath, bool append) {
  if (m_zip) Close();
  std::error_code ec;
  const bool exists = fs::exists(nativePath, ec);
  m_zip = zipOpen64(nativePath.c_str(), append && exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
  if (!m_zip) m_error = "The archive " + nativePath + " cannot be created.";
  return m_zip != nullptr;
}

bool Writer::AddBytes(const std::string& entryName, const void* data, std::size_t size, std::time_t time) {
  if (!m_zip) return false;
  // Deflated here with the settings the archive writer would use, on a
  // stream kept for the next entry (a fresh stream per entry costs more
  // than many small entries take to compress); the bytes are the same.
  DeflatedEntry entry;
  DeflateEntry(data, size, entry);
  return AddDeflated(entryName, entry, time);
}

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
  while (rc == ZIP_OK && left > 0) {
    const unsigned chunk = static_cast<unsigned>(left > (1u << 30) ? (1u << 30) : left);
    rc = zipWriteInFileInZip(m_zip, p, chunk);
    p += chunk;
    left -= chunk;
  }
  const int closed = zipCloseFileInZipRaw64(m_zip, entry.size, entry.crc);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

bool ReadSourceFile(const std::string& nativeSource, std::vector<std::uint8_t>& out) {
  std::ifstream in(nativeSource, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  out.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
  return size >= 0 && in.seekg(0) &&
         in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())) &&
         in.peek() == std::char_traits<char>::eof();
}

bool Writer::AddFile(const std::string& entryName, const std::string& nativeSource, std::time_t time) {
  std::vector<std::uint8_t> bytes;
  if (!ReadSourceFile(nativeSource, bytes)) {
    m_error = "The file " + nativeSource + " cannot be read.";
    return false;
  }
  return AddBytes(entryName, bytes.data(), bytes.size(), time);
}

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
  std::uint32_t filler = seed * 2654435761u + 1u;
  for (int i = 0; i < 11; ++i) {
    filler = filler * 1103515245u + 12345u;
    sealed[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(filler >> 16);
  }
  sealed[11] = static_cast<std::uint8_t>(crc >> 24);
  std::copy(deflated.begin(), deflated.end(), sealed.begin() + 12);
  ZipCrypto crypto(password);
  for (std::uint8_t& b : sealed) b = crypto.Encrypt(b);
  const zip_fileinfo info = InfoOf(time);
  // Written raw, sealed here; flag bit 0 marks the entry as encrypted.
  int rc = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   0, 1, 0);
  if (rc == ZIP_OK) rc = zipWriteInFileInZip(m_zip, sealed.data(), static_cast<unsigned>(sealed.size()));
  const int closed = zipCloseFileInZipRaw64(m_zip, size, crc);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

bool Writer::Close() {
  if (!m_zip) return false;
  const int rc = zipClose(m_zip, nullptr);
  m_zip = nullptr;
  if (rc != ZIP_OK) m_error = "The archive cannot be finished.";
  return rc == ZIP_OK;
}

bool ListEntries(const std::string& nativePath, std::vector<Entry>& out, std::string* error) {
  out.clear();
  UnzHandle zip(unzOpen64(nativePath.c_str()));
  if (!zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  int rc = unzGoToFirstFile(zip.get());
  while (rc == UNZ_OK) {
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      SetError(error, "The archive " + nativePath + " is damaged.");
      return false;
    }
    Entry e;
    e.name.assign(name, strnlen(name, sizeof name));
    e.size = info.uncompressed_size;
    e.compressedSize = info.compressed_size;
    e.time = TimeOf(info.tmu_date);
    e.versionMadeBy = static_cast<unsigned>(info.version);
    e.crc = static_cast<std::uint32_t>(info.crc);
    e.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    out.push_back(std::move(e));
    rc = unzGoToNextFile(zip.get());
  }
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    SetError(error, "The archive " + nativePath + " is damaged.");
    return false;
  }
  return true;
}

bool ReadEntry(const std::string& nativePath, const std::string& entryName, std::vector<std::uint8_t>& out,
               std::uint64_t maxSize, std::string* error) {
  out.clear();
  UnzHandle zip(unzOpen64(nativePath.c_str()));
  if (!zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  if (unzLocateFile(zip.get(), entryName.c_str(), 1) != UNZ_OK) {
    SetError(error, "The archive has no entry " + entryName + ".");
    return false;
  }
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > maxSize) {
    SetError(error, "The entry " + entryName + " is too large or damaged.");
    return false;
  }
  if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    SetError(error, "The entry " + entryName + " cannot be read.");
    return false;
  }
  out.resize(static_cast<std::size_t>(info.uncompressed_size));
  std::size_t got = 0;
  for (;;) {
    char buffer[65536];
    const int n = unzReadCurrentFile(zip.get(), buffer, sizeof buffer);
    if (n < 0) break;
    if (n == 0) break;
    if (got + static_cast<std::size_t>(n) > out.size()) {
      got = out.size() + 1;
      break;
    }
    std::memcpy(out.data() + got, buffer, static_cast<std::size_t>(n));
    got += static_cast<std::size_t>(n);
  }
  const int closed = unzCloseCurrentFile(zip.get());
  if (got != out.size() || closed != UNZ_OK) {
    out.clear();
    SetError(error, "The entry " + entryName + " is damaged.");
    return false;
  }
  return true;
}

bool ReadEntryHead(const std::string& nativePath, const std::string& entryName, std::size_t count,
                   std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  UnzHandle zip(unzOpen64(nativePath.c_str()));
  if (!zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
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
  const std::string temporary = nativePath + ".tmp";
  zipFile out = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
  if (!out) {
    SetError(error, "The archive " + temporary + " cannot be created.");
    return false;
  }
  std::size_t copied = 0;
  bool matched = false;
  bool failed = false;
  int rc = unzGoToFirstFile(in.get());
  std::vector<char> buffer(65536);
  while (rc == UNZ_OK && !failed) {
    unz_file_info64 info{};
    char name[1024];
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
    std::vector<char> extra(info.size_file_extra), comment(info.size_file_comment + 1, '\0');
    unzGetCurrentFileInfo64(in.get(), &info, nullptr, 0, extra.data(), static_cast<uLong>(extra.size()),
                            comment.data(), static_cast<uLong>(comment.size()));
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(in.get(), &method, &level, 1) != UNZ_OK) {
      failed = true;
      break;
    }
    // The local extra field, read back from the entry's local header.
    std::vector<char> localExtra(static_cast<std::size_t>(std::max(0, unzGetLocalExtrafield(in.get(), nullptr, 0))));
    if (!localExtra.empty()) unzGetLocalExtrafield(in.get(), localExtra.data(), static_cast<unsigned>(localExtra.size()));
    zip_fileinfo zi{};
    zi.dosDate = info.dosDate;
    zi.internal_fa = info.internal_fa;
    zi.external_fa = info.external_fa;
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
    if (left != 0 || zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) != ZIP_OK) failed = true;
    unzCloseCurrentFile(in.get());
    ++copied;
    rc = unzGoToNextFile(in.get());
  }
  if (!failed && rc != UNZ_END_OF_LIST_OF_FILE) failed = true;
  const bool closed = zipClose(out, nullptr) == ZIP_OK;
  in.reset();
  std::error_code ec;
  if (failed || !closed || !matched) {
    fs::remove(temporary, ec);
    SetError(error, failed || !closed ? "The archive " + nativePath + " cannot be rewritten."
                                      : "The archive " + nativePath + " holds none of the entries to delete.");
    return false;
  }
  if (copied == 0) {
    fs::remove(temporary, ec);
    fs::remove(nativePath, ec);
  } else {
    fs::rename(temporary, nativePath, ec);
    if (ec) {
      fs::remove(temporary, ec);
      SetError(error, "The archive " + nativePath + " cannot be replaced.");
      return false;
    }
  }
  if (kept) *kept = copied;
  return true;
}

std::string ConfinedPath(const std::string& folder, const std::string& entryName) {
  const std::string name = Slashes(entryName);
  if (name.empty() || name.front() == '/' || (name.size() > 1 && name[1] == ':')) return {};
  fs::path relative;
  for (const auto& part : fs::path(name)) {
    const std::string p = part.string();
    if (p.empty() || p == ".") continue;
    if (p == "..") return {};
    relative /= part;
  }
  if (relative.empty()) return {};
  return (fs::path(folder) / relative).string();
}

bool ExtractEntry(const std::string& nativePath, const std::string& entryName, const std::string& folder,
                  std::string* written, std::string* error) {
  const std::string target = ConfinedPath(folder, entryName);
  if (target.empty()) {
    SetError(error, "The entry name " + entryName + " leaves the target folder; it is not extracted.");
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadEntry(nativePath, entryName, bytes, 1ull << 30, error)) return false;
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    SetError(error, "The file " + target + " cannot be written.");
    return false;
  }
  if (written) *written = target;
  return true;
}

bool ExtractAll(const std::string& nativePath, const std::string& folder, const std::string& password,
                std::vector<std::string>* written, std::string* error) {
  if (written) written->clear();
  UnzHandle zip(unzOpen64(nativePath.c_str()));
  if (!zip) {
    SetError(error, "The file " + nativePath + " is not a readable archive.");
    return false;
  }
  for (int rc = unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = unzGoToNextFile(zip.get())) {
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      SetError(error, "The archive " + nativePath + " is damaged.");
      return false;
    }
    const std::string entry = name;
    if (!entry.empty() && entry.back() == '/') continue;  // a folder
    const std::string target = ConfinedPath(folder, entry);
    if (target.empty()) {
      SetError(error, "The entry name " + entry + " leaves the target folder; it is not extracted.");
      return false;
    }
    if (info.uncompressed_size > (1ull << 30) || info.compressed_size > (1ull << 30) ||
        (info.compression_method != 0 && info.compression_method != Z_DEFLATED)) {
      SetError(error, "The entry " + entry + " is too large or stored in a way this program cannot read.");
      return false;
    }
    // The entry's bytes as stored: decrypted and inflated here.
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip.get(), &method, &level, 1) != UNZ_OK) {
      SetError(error, "The entry " + entry + " cannot be read.");
      return false;
    }
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(info.compressed_size));
    std::size_t got = 0;
    while (got < stored.size()) {
      const int n = unzReadCurrentFile(zip.get(), stored.data() + got, static_cast<unsigned>(stored.size() - got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    unzCloseCurrentFile(zip.get());
    if (got != stored.size()) {
      SetError(error, "The entry " + entry + " is damaged.");
      return false;
    }
    std::size_t start = 0;
    if (info.flag & 1u) {
      if (stored.size() < 12) {
        SetError(error, "The entry " + entry + " is damaged.");
        return false;
      }
      ZipCrypto crypto(password);
      for (std::uint8_t& b : stored) b = crypto.Decrypt(b);
      // The last header byte repeats the CRC's high byte (or, for an entry
      // with a trailing descriptor, the time's high byte).
      const std::uint8_t check = (info.flag & 8u) ? static_cast<std::uint8_t>((info.dosDate >> 8) & 0xFFu)
                                                  : static_cast<std::uint8_t>(info.crc >> 24);
      if (stored[11] != check) {
        SetError(error, "The entry " + entry + " cannot be decrypted: the archive password does not match.");
        return false;
      }
      start = 12;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.uncompressed_size));
    bool ok = false;
    if (method == 0)
      ok = stored.size() - start == bytes.size() &&
           (bytes.empty() || (std::memcpy(bytes.data(), stored.data() + start, bytes.size()), true));
    else
      ok = InflateRaw(stored.data() + start, stored.size() - start, bytes);
    if (ok)
      ok = static_cast<std::uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))) ==
           static_cast<std::uint32_t>(info.crc);
    if (!ok) {
      SetError(error, "The entry " + entry + " is damaged" +
                          std::string((info.flag & 1u) ? " or the archive password does not match." : "."));
      return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A full disk shows only when the last bytes are flushed.
    if (out.is_open()) out.close();
    if (out.fail()) {
      SetError(error, "The file " + target + " cannot be written.");
      return false;
    }
    if (written) written->push_back(target);
  }
  return true;
}

}  // namespace qv::zip
