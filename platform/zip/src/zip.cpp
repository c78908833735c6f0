#include "qvzip/zip.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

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

struct UnzCloser {
  void operator()(void* p) const { unzClose(p); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

}  // namespace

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
  const std::string name = Slashes(entryName);
  const zip_fileinfo info = InfoOf(time);
  // Version made by 0 marks the archives of a compile.
  int rc = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   0, 0, size >= 0xFFFFFFFFu ? 1 : 0);
  if (rc != ZIP_OK) {
    m_error = "The entry " + name + " cannot be added.";
    return false;
  }
  const auto* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (rc == ZIP_OK && left > 0) {
    const unsigned chunk = static_cast<unsigned>(left > (1u << 30) ? (1u << 30) : left);
    rc = zipWriteInFileInZip(m_zip, p, chunk);
    p += chunk;
    left -= chunk;
  }
  const int closed = zipCloseFileInZip(m_zip);
  if (rc != ZIP_OK || closed != ZIP_OK) {
    m_error = "The entry " + name + " cannot be written.";
    return false;
  }
  return true;
}

bool Writer::AddFile(const std::string& entryName, const std::string& nativeSource, std::time_t time) {
  std::ifstream in(nativeSource, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
      in.peek() != std::char_traits<char>::eof()) {
    m_error = "The file " + nativeSource + " cannot be read.";
    return false;
  }
  return AddBytes(entryName, bytes.data(), bytes.size(), time);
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

}  // namespace qv::zip
