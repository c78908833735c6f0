/*
 * Reads, extracts and edits zip archives through CNvUnZip and writes them through CNvZip, both on
 * top of qv::zip. Opening for reading copies the directory into m_entries; lookups then move
 * m_current, while extraction reopens the file by m_openPath for the data. The writer takes files,
 * held bytes or whole batches, and can remove a source once it has been added. Entry names use
 * forward slashes, so names and paths passed as char* are often rewritten in place and must be
 * writable.
 */
#include "qvconvert/nvzip.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <system_error>

#include "qvcore/paths.h"
#include "qvzip/zip.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace {

std::string Native(const std::string& text) { return qv::NativePath(CString(text.c_str())); }

// The part behind the last dot, without the dot: "a.tar.gz" gives "gz", and a name without a dot
// gives an empty string.
std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The entry's DOS date and time, read as local time.
std::time_t DosToTime(std::uint32_t dos) {
  std::tm tm{};
  // DOS years count from 1980 and tm_year from 1900: a field of 20 becomes 100, the year 2000.
  // Months start at 1 there and at 0 in tm, and seconds are stored halved, so 29 stands for 58.
  tm.tm_year = static_cast<int>((dos >> 25) & 0x7F) + 80;
  tm.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
  tm.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
  tm.tm_min = static_cast<int>((dos >> 5) & 0x3F);
  tm.tm_sec = static_cast<int>(dos & 0x1F) * 2;
  // A negative value lets mktime work out whether daylight saving time applied.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

// ---------------------------------------------------------------------------
// CNvUnZip

CNvUnZip::CNvUnZip(const char* archivePath, const char* outputFolder) {
  if (outputFolder) SetOutputFolder(outputFolder);
  if (archivePath) {
    m_archivePath = archivePath;
    // Open replaces the output folder with one derived from the archive path, so the folder set
    // above is put back afterwards.
    const std::string keep = m_outputFolder;
    Open(archivePath);
    if (outputFolder) m_outputFolder = keep;
  }
}

CNvUnZip::~CNvUnZip() { Close(); }

int CNvUnZip::Close() {
  m_open = false;
  m_entries.clear();
  m_current = -1;
  m_openPath.clear();
  return 1;
}

// Closes the previous archive first, so a failed call leaves nothing open. On success the output
// folder becomes the archive path without its extension: "out\pics.zip" gives "out\pics".
int CNvUnZip::Open(const char* archivePath) {
  Close();
  if (!archivePath || !*archivePath) return 0;
  std::vector<qv::zip::Entry> entries;
  if (!qv::zip::ListEntries(Native(archivePath), entries)) return 0;
  for (const qv::zip::Entry& e : entries)
    m_entries.push_back(Item{e.name, e.size, e.compressedSize, e.versionMadeBy, e.crc, e.dosDateTime});
  m_openPath = archivePath;
  m_open = true;
  const std::string path = archivePath;
  const std::size_t dot = path.rfind('.');
  m_outputFolder = dot == std::string::npos ? path : path.substr(0, dot);
  return 1;
}

int CNvUnZip::CreateFolderTree(const char* folder) {
  if (!folder || !*folder) return 0;
  std::error_code ec;
  const std::string native = Native(folder);
  fs::create_directories(native, ec);
  // The file system is asked for the result, because create_directories also reports false for a
  // folder that was already there.
  return fs::is_directory(native, ec) ? 1 : 0;
}

int CNvUnZip::SetOutputFolder(const char* folder) {
  if (!folder || !*folder) return 0;
  std::error_code ec;
  const std::string native = Native(folder);
  // A file in the folder's place is refused before m_outputFolder changes; past this point the new
  // folder is kept even when creating it fails.
  if (fs::exists(native, ec) && !fs::is_directory(native, ec)) return 0;
  m_outputFolder = folder;
  return CreateFolderTree(folder);
}

int CNvUnZip::GetFileInfo(int index, NvZipFileInfo* info) {
  // Looking at an entry also makes it the current one, which moves the start of a following
  // GoToNextFile.
  if (!info || !GoToFile(index)) return 0;
  *info = NvZipFileInfo{};
  const Item& e = m_entries[static_cast<std::size_t>(index)];
  std::string shown = e.name;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  // The struct was zeroed above, so copying one byte less than the array keeps the terminator;
  // longer names are cut.
  std::strncpy(info->name, shown.c_str(), sizeof info->name - 1);
  info->versionMadeBy = e.versionMadeBy;
  info->compression = 8;
  info->dosDateTime = e.dosDateTime;
  info->crc = e.crc;
  info->compressedSize = static_cast<DWORD>(e.compressed);
  info->uncompressedSize = static_cast<DWORD>(e.size);
  info->folder = !shown.empty() && shown.back() == '\\' ? 1 : 0;
  return 1;
}

int CNvUnZip::GoToFirstFile(const char* extension) {
  // GoToNextFile starts one behind m_current, so -1 makes it begin with entry 0.
  m_current = -1;
  return GoToNextFile(extension);
}

// The extension is given without a dot and compared without case; null accepts any entry.
// m_current moves on a match alone, so a search that found nothing can be repeated with another
// extension from the same place.
int CNvUnZip::GoToNextFile(const char* extension) {
  if (!m_open) return 0;
  for (std::size_t i = static_cast<std::size_t>(m_current + 1); i < m_entries.size(); ++i) {
    if (!extension || qv::EqualNoCase(Extension(m_entries[i].name), extension)) {
      m_current = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

int CNvUnZip::GoToFile(int index) {
  if (!m_open || index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return 0;
  m_current = index;
  return 1;
}

// Rewrites name in place and takes the first entry that matches without case: "Img\A.PNG" finds
// "img/a.png".
int CNvUnZip::LocateFile(char* name, int) {
  if (!m_open || !name) return 0;
  ToForwardSlashes(name);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (qv::EqualNoCase(m_entries[i].name, name)) {
      m_current = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

// LocateFile ignores case but the loop does not, so an entry whose name differs in case gives -1
// although it has become the current one.
int CNvUnZip::FindFile(char* name) {
  if (!LocateFile(name, 0)) return -1;
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name == name) return static_cast<int>(i);
  return -1;
}

int CNvUnZip::ExtractFile(int index, const char* folder, int flatten) {
  if (!GoToFile(index)) return 0;
  // A null folder falls back to m_outputFolder, whereas ExtractAll returns 0 for it.
  const std::string target = folder ? folder : m_outputFolder;
  if (!CreateFolderTree(target.c_str())) return 0;
  const Item& e = m_entries[static_cast<std::size_t>(index)];
  // Reported as done without creating the folder; the folders that files need are made when those
  // files are written.
  if (!e.name.empty() && e.name.back() == '/') return 1;  // a folder entry
  std::string relative = e.name;
  if (flatten) {
    // "img/a.png" becomes "a.png", so flattened entries that share a file name overwrite one
    // another in archive order.
    const std::size_t slash = relative.rfind('/');
    if (slash != std::string::npos) relative.erase(0, slash + 1);
  }
  std::string written;
  const std::string nativeFolder = Native(target);
  // The name is checked against the folder before anything is written.
  if (qv::zip::ConfinedPath(nativeFolder, relative).empty()) return 0;
  std::vector<std::uint8_t> bytes;
  if (!qv::zip::ReadEntry(Native(m_openPath), e.name, bytes)) return 0;
  const std::string path = qv::zip::ConfinedPath(nativeFolder, relative);
  std::error_code ec;
  // An error here needs no check of its own: without the parent folder the fopen below fails.
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  // An entry without data still leaves an empty file.
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the test so that the file is closed even after a short write; it also
  // reports buffered data that could not be written.
  if (std::fclose(f) != 0 || !ok) return 0;
  // The time is set after closing, since a later write would change it again. A failure to set it
  // does not fail the extraction.
  const std::time_t t = DosToTime(e.dosDateTime);
  if (t != static_cast<std::time_t>(-1)) {
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;  // the last-access time is kept
    times[0].tv_sec = 0;
    times[1].tv_sec = t;
    times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
  return 1;
}

// Stops at the first entry that fails; files written before it stay on disk.
int CNvUnZip::ExtractAll(const char* folder, int flatten) {
  if (!m_open || !CreateFolderTree(folder)) return 0;
  for (int i = 0; i < GetFileCount(); ++i)
    if (!ExtractFile(i, folder, flatten)) return 0;
  return 1;
}

bool CNvUnZip::ExtractToBuffer(char* name, BYTE* buffer, DWORD size) {
  if (!buffer || size == 0 || !LocateFile(name, 0)) return false;
  std::vector<std::uint8_t> bytes;
  // The copy below relies on at most size bytes coming back. The caller does not learn how many
  // there were, and an entry without data gives false.
  if (!qv::zip::ReadEntryHead(Native(m_openPath), m_entries[static_cast<std::size_t>(m_current)].name, size, bytes))
    return false;
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  return !bytes.empty();
}

int CNvUnZip::DeleteFiles(int count, char** names) {
  if (count <= 0) return 1;
  if (!m_open || !names) return 0;
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i) {
    // Null names are skipped, the others are rewritten in place to match the slashes of the
    // archive.
    if (!names[i]) continue;
    ToForwardSlashes(names[i]);
    list.emplace_back(names[i]);
  }
  // Kept as a copy because Close empties m_openPath and the reopening needs it.
  const std::string path = m_openPath;
  std::size_t kept = 0;
  if (!qv::zip::DeleteEntries(Native(path), list, &kept)) return 0;
  Close();
  // Reopening reloads the entries, clears the current one and derives the output folder anew; when
  // no entry is left the archive stays closed.
  if (kept > 0) Open(path.c_str());
  return 1;
}

long long CNvUnZip::GetTotalSize() const {
  // The -1 tells a closed or empty archive from one whose entries are all zero bytes long, which
  // gives 0.
  if (!m_open || m_entries.empty()) return -1;
  long long total = 0;
  for (const Item& e : m_entries) total += static_cast<long long>(e.size);
  return total;
}

long long CNvUnZip::GetTotalCompressedSize() const {
  if (!m_open || m_entries.empty()) return -1;
  long long total = 0;
  for (const Item& e : m_entries) total += static_cast<long long>(e.compressed);
  return total;
}

long long CNvUnZip::GetLargestFileSize() const {
  if (!m_open || m_entries.empty()) return -1;
  long long largest = 0;
  for (const Item& e : m_entries) largest = std::max(largest, static_cast<long long>(e.size));
  return largest;
}

// ---------------------------------------------------------------------------
// CNvZip

struct CNvZip::Writer {
  qv::zip::Writer zip;
};

CNvZip::CNvZip(const char* archivePath) {
  if (archivePath) Open(archivePath);
}

CNvZip::~CNvZip() { Close(); }

bool CNvZip::IsOpen() const { return m_writer && m_writer->zip.IsOpen(); }

bool CNvZip::Open(const char* archivePath) {
  Close();
  if (!archivePath || !*archivePath) return false;
  // The writer object is made once and used again for later archives.
  if (!m_writer) m_writer = std::make_unique<Writer>();
  m_path = archivePath;
  return m_writer->zip.Open(Native(m_path), true);
}

int CNvZip::Close() {
  if (!IsOpen()) return 0;
  return m_writer->zip.Close() ? 1 : 0;
}

bool CNvZip::Add(const std::string& nativeSource, const std::string& archiveName) {
  if (!IsOpen() || archiveName.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(nativeSource, ec)) return false;
  // Each entry carries the local time of its adding.
  if (!m_writer->zip.AddFile(archiveName, nativeSource, std::time(nullptr))) return false;
  // Removed after the writer has accepted the file, so a failed add keeps the source.
  if (m_deleteAfterAdd) fs::remove(nativeSource, ec);
  return true;
}

bool CNvZip::AddBytesAs(const std::string& nativeSource, const std::string& archiveName,
                        const std::vector<BYTE>& bytes) {
  if (!IsOpen() || archiveName.empty()) return false;
  std::string name = archiveName;
  ToForwardSlashes(name.data());
  if (!m_writer->zip.AddBytes(name, bytes.data(), bytes.size(), std::time(nullptr))) return false;
  std::error_code ec;
  if (m_deleteAfterAdd && !nativeSource.empty()) fs::remove(nativeSource, ec);
  return true;
}

// Returns how many sources from the front were added; if that is less than the list, the source at
// that index is the one that failed. A batch ends at the size limit, before a repeated file, or
// with an unreadable one.
std::size_t CNvZip::AddAll(std::vector<Source>& sources) {
  // Read and deflated a batch at a time, so that files read from disk and
  // the compressed data of one batch are all that is held at once.
  constexpr std::size_t kBatchBytes = 64u << 20;
  std::size_t added = 0;
  std::vector<std::span<const std::uint8_t>> plain;
  std::vector<qv::zip::DeflatedEntry> deflated;
  std::vector<std::string> files;
  std::error_code ec;
  while (added < sources.size()) {
    std::size_t end = added;
    std::size_t bytes = 0;
    bool unreadable = false;
    plain.clear();
    files.clear();
    // The limit is tested before a source is taken, so files of 40, 40 and 10 MiB make one batch
    // of 80 and one of 10.
    while (end < sources.size() && (end == added || bytes < kBatchBytes) && !unreadable) {
      Source& s = sources[end];
      // A file named twice (held bytes with their staging file among them)
      // is read again after its first adding, which may have removed it.
      if (!s.inMemory && std::find(files.begin(), files.end(), s.nativeSource) != files.end()) break;
      if (!s.nativeSource.empty()) files.push_back(s.nativeSource);
      if (!s.inMemory)
        unreadable = !fs::is_regular_file(s.nativeSource, ec) || !qv::zip::ReadSourceFile(s.nativeSource, s.bytes);
      // The spans point into the sources' own buffers, which must stay untouched until
      // DeflateEntries is done. An unreadable file gets an empty span, so that positions in plain
      // and sources still agree.
      plain.emplace_back(s.bytes.data(), unreadable ? 0 : s.bytes.size());
      bytes += s.bytes.size();
      ++end;
    }
    qv::zip::DeflateEntries(plain, deflated);
    // i restarts with each batch while added runs through the whole list, which pairs deflated[i]
    // with its source.
    for (std::size_t i = 0; added < end; ++i) {
      Source& s = sources[added];
      // An unreadable file is the last of its batch, so those before it are still added.
      if (!IsOpen() || s.archiveName.empty() || (unreadable && added + 1 == end)) return added;
      std::string name = s.archiveName;
      ToForwardSlashes(name.data());
      // Each entry carries the local time of its adding.
      if (!m_writer->zip.AddDeflated(name, deflated[i], std::time(nullptr))) return added;
      if (m_deleteAfterAdd && !s.nativeSource.empty()) fs::remove(s.nativeSource, ec);
      s.added = s.bytes.size();
      // Swapping with an empty vector gives the memory back at once, where clear() would keep the
      // capacity.
      std::vector<BYTE>().swap(s.bytes);
      std::vector<std::uint8_t>().swap(deflated[i].data);
      ++added;
    }
  }
  return added;
}

bool CNvZip::AddFile(char* path, int flatten) {
  if (!path || !IsOpen()) return false;
  ToForwardSlashes(path);
  const std::string p = path;
  if (!flatten && p.rfind("..//", 0) == 0) return false;
  std::string name;
  if (flatten) {
    const std::size_t slash = p.rfind('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
  } else {
    // Without flatten just the part up to the first slash is dropped: "C:/img/a.png" is stored as
    // "img/a.png", with flatten as "a.png".
    const std::size_t slash = p.find('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
  }
  return Add(Native(p), name);
}

bool CNvZip::AddFileAs(char* path, char* archiveName) {
  if (!path || !archiveName || !IsOpen()) return false;
  ToForwardSlashes(path);
  ToForwardSlashes(archiveName);
  return Add(Native(path), archiveName);
}

// A null flatten array counts as 0 for each path. The first failure ends the loop, and files added
// before it stay in the archive.
bool CNvZip::AddFiles(int count, char** paths, const int* flatten) {
  if (!paths) return count <= 0;
  for (int i = 0; i < count; ++i)
    if (!AddFile(paths[i], flatten ? flatten[i] : 0)) return false;
  return true;
}

// ---------------------------------------------------------------------------

int IsBuiltInZipArchive(const char* path) {
  // No path, or one that does not exist, counts as built in. An existing file is judged by the
  // versionMadeBy of its first entry, and an unreadable or empty archive gives 0.
  if (!path || !*path) return 1;
  const std::string native = Native(path);
  std::error_code ec;
  if (!fs::exists(native, ec)) return 1;
  std::vector<qv::zip::Entry> entries;
  if (!qv::zip::ListEntries(native, entries) || entries.empty()) return 0;
  return entries.front().versionMadeBy == 0 ? 1 : 0;
}

void ToForwardSlashes(char* text) {
  for (; text && *text; ++text)
    if (*text == '\\') *text = '/';
}

void ToBackSlashes(char* text) {
  for (; text && *text; ++text)
    if (*text == '/') *text = '\\';
}
