// Control and theme packages of the control library: finding them below
// the package folders, unpacking new control packages into the `controls`
// folders, the stamps of those already unpacked, and the installed themes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvzip/zip.h"
#include "libtext.h"

namespace fs = std::filesystem;
using qv::controllib::EndsWithNoCase;

namespace {

bool IsPackageFile(const std::string& name) {
  return EndsWithNoCase(name, ".pelix_theme") || EndsWithNoCase(name, ".zip") || EndsWithNoCase(name, ".pkxc") ||
         EndsWithNoCase(name, ".pkxl");
}

// The entries of a folder in name order (the file system's own order
// differs between machines); hidden names and "." and ".." left out when
// asked.
std::vector<fs::directory_entry> SortedEntries(const std::string& folder, bool skipDotNames) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (skipDotNames && !name.empty() && name[0] == '.') continue;
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  return entries;
}

bool IsFolder(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec) && !entry.is_symlink(ec);
}

bool IsPlainFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec) && !entry.is_symlink(ec);
}

// Whether every member is in the folder already with the bytes the
// package holds (a regular file, not a link): then unpacking changes
// nothing. The themes are unpacked at every start of the program.
bool MembersInPlace(qv::zip::Reader& reader, const std::vector<std::pair<std::size_t, std::string>>& files,
                    const std::string& target) {
  // Both as unsigned bytes: compared as signed characters, every byte from
  // 0x80 up would differ from itself and a picture's member never match.
  std::vector<std::uint8_t> packed;
  std::vector<std::uint8_t> there;
  for (const auto& [index, base] : files) {
    const std::string path = (fs::path(target) / base).string();
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != reader.Entries()[index].size)
      return false;
    if (!reader.ReadBytes(index, packed, reader.Entries()[index].size)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    there.resize(packed.size() + 1);
    std::size_t got = 0;
    for (ssize_t n; got < there.size() && (n = ::read(fd, there.data() + got, there.size() - got)) > 0;)
      got += static_cast<std::size_t>(n);
    ::close(fd);
    if (got != packed.size() || !std::equal(packed.begin(), packed.end(), there.begin())) return false;
  }
  return true;
}

}  // namespace

CString CFlashCtrlMgr::MakePackageStamp(const CString& packagePath) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  struct stat st {};
  std::tm local{};
  if (::stat(qv::NativePath(packagePath).c_str(), &st) == 0) {
    const std::time_t written = st.st_mtime;
    localtime_r(&written, &local);
  }
  CString stamp;
  stamp.Format("%s : %s, %s %02d, %04d", packagePath.GetString(), kDays[local.tm_wday % 7], kMonths[local.tm_mon % 12],
               local.tm_mday, local.tm_year + 1900);
  return stamp;
}

CString CFlashCtrlMgr::GetPackageStamp(const CString& packagePath) const {
  const CString stamp = MakePackageStamp(packagePath);
  // A package inside the user's own controls folder is unpacked every time.
  if (packagePath.Find("/UserCtrls/controls") >= 0 || packagePath.Find("\\UserCtrls\\controls") >= 0) return stamp;
  for (INT_PTR i = 0; i < m_packages.GetSize(); ++i)
    if (m_packages[i] == stamp) return CString();
  return stamp;
}

void CFlashCtrlMgr::LoadPackageList() {
  if (m_folders[0].IsEmpty()) return;
  CFile file;
  if (!file.Open(qv::JoinPath(m_folders[0], "ControlsInf.bin"), CFile::modeRead)) return;
  CStringArray read;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    read.Serialize(ar);
  } catch (const CException&) {
    // A damaged list is as good as none: every package unpacks again.
    m_problems.push_back("WARNING! The list of unpacked control packages " +
                         qv::JoinPath(m_folders[0], "ControlsInf.bin") +
                         " is damaged; every package is unpacked again.");
    return;
  }
  m_packages.Copy(read);
}

void CFlashCtrlMgr::SavePackageList() {
  if (m_folders[0].IsEmpty()) return;
  try {
    CFile file;
    if (!file.Open(qv::JoinPath(m_folders[0], "ControlsInf.bin"), CFile::modeCreate | CFile::modeWrite)) return;
    CArchive ar(&file, CArchive::store, 4096);
    m_packages.Serialize(ar);
    ar.Close();
    file.Close();
  } catch (const CException&) {
    // The packages unpack again at the next start; nothing is lost.
  }
}

void CFlashCtrlMgr::LoadControlPackages() {
  CString controls[3];
  const int order[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    if (m_folders[order[i]].IsEmpty()) continue;
    controls[order[i]] = qv::JoinPath(m_folders[order[i]], "controls");
    std::error_code ec;
    fs::create_directories(qv::NativePath(controls[order[i]]), ec);
  }
  m_bPackagesChanged = 0;
  LoadPackageList();
  if (!m_folders[0].IsEmpty()) ExtractPackages(m_folders[0], ".pkxl", controls[0], 1);
  if (!m_folders[1].IsEmpty()) ExtractPackages(m_folders[1], ".pkxl", controls[1], 1);
  if (!m_folders[0].IsEmpty()) ExtractPackages(m_folders[0], ".pkxc", controls[0], 1);
  if (!m_folders[1].IsEmpty()) ExtractPackages(m_folders[1], ".pkxc", controls[1], 1);
  if (!m_folders[2].IsEmpty()) ExtractPackages(controls[2], ".pkxc", controls[2], 1);
  if (m_bPackagesChanged == 1) SavePackageList();
}

void CFlashCtrlMgr::ExtractPackages(const CString& sourceFolder, const CString& extension, const CString& destination,
                                    int recurse) {
  if (sourceFolder.IsEmpty() || extension.IsEmpty() || destination.IsEmpty()) return;
  for (const fs::directory_entry& entry : SortedEntries(qv::NativePath(sourceFolder), false)) {
    const std::string name = entry.path().filename().string();
    if (name == "." || name == "..") continue;
    const CString path = qv::FromNativePath(entry.path().string());
    if (IsFolder(entry)) {
      ExtractPackages(path, extension, destination, recurse);
      continue;
    }
    if (!IsPlainFile(entry) || !EndsWithNoCase(name, extension.GetString())) continue;
    const CString stamp = GetPackageStamp(path);
    CString text;
    if (!stamp.IsEmpty()) {
      text.Format("Extracting control pkg %s", qv::FromNativePath(name).GetString());
      m_host->StepStartupProgress(text);
      std::string why;
      if (!UnpackFlat(path, destination, &why)) Report(path, why);
      // Recorded either way: a package that fails is not tried again until
      // its date changes.
      m_packages.Add(stamp);
      m_bPackagesChanged = 1;
    } else {
      text.Format("Loading control pkg %s", qv::FromNativePath(name).GetString());
      m_host->StepStartupProgress(text);
    }
  }
}

bool CFlashCtrlMgr::UnpackFlat(const CString& archive, const CString& folder, std::string* error) {
  qv::zip::Reader reader;
  if (!reader.Open(qv::NativePath(archive), error)) return false;
  if (!reader.CheckLimits(qv::zip::Limits{}, error)) return false;
  // Every name is checked before anything is written.
  const std::string target = qv::NativePath(folder);
  std::vector<std::pair<std::size_t, std::string>> files;
  for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
    const qv::zip::Entry& entry = reader.Entries()[i];
    if (qv::zip::ConfinedPath(target, entry.name).empty()) {
      if (error) *error = "the entry \"" + entry.name + "\" leaves its folder";
      return false;
    }
    if (qv::zip::IsLinkEntry(entry)) {
      if (error) *error = "the entry \"" + entry.name + "\" is a link";
      return false;
    }
    if (entry.encrypted) {
      if (error) *error = "the entry \"" + entry.name + "\" is encrypted";
      return false;
    }
    const std::string base = fs::path(entry.name).filename().string();
    if (entry.name.empty() || entry.name.back() == '/' || base.empty()) continue;  // a folder
    // Folder names are dropped: of two members with one name the later
    // one lands.
    const auto same = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.second == base; });
    if (same != files.end()) files.erase(same);
    files.emplace_back(i, base);
  }
  std::error_code ec;
  const bool made = !fs::exists(target, ec);
  // Whatever stands in the way of a member (a folder, a link, a device)
  // is the user's: the package is refused rather than have it replaced.
  for (const auto& [index, base] : files) {
    const fs::file_status status = fs::symlink_status(fs::path(target) / base, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
      if (error) *error = "the file " + base + " cannot be written: something that is no file has its name";
      return false;
    }
  }
  fs::create_directories(target, ec);
  // Two programs started together unpack the same themes into the cache
  // folder they share: one waits while the other swaps its members in, so
  // that neither finds the folder half replaced (the lock is the folder's
  // own and ends when it is closed).
  struct FolderLock {
    int fd = -1;
    ~FolderLock() {
      if (fd >= 0) ::close(fd);
    }
  } lock;
  lock.fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.fd >= 0)
    while (::flock(lock.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  if (!made && MembersInPlace(reader, files, target)) return true;
  // Into a scratch folder first, so that a damaged entry leaves the
  // destination as it was.
  const fs::path scratch = fs::path(target) / (".unpack-" + std::to_string(::getpid()));
  const fs::path kept = scratch / ".kept";
  fs::remove_all(scratch, ec);
  fs::create_directories(kept, ec);
  auto giveUp = [&] {
    fs::remove_all(scratch, ec);
    if (made) fs::remove(target, ec);  // only when it is still empty
    return false;
  };
  if (ec) {
    if (error) *error = "the folder " + target + " cannot be written";
    return giveUp();
  }
  for (const auto& [index, base] : files)
    if (!reader.ExtractTo(index, (scratch / base).string(), error)) return giveUp();
  // The files it replaces are kept aside until every member is in place,
  // so that a member that cannot be placed puts them back: a package is
  // unpacked whole or leaves the folder as it was.
  std::vector<std::string> placed, replaced;
  bool ok = true;
  for (const auto& [index, base] : files) {
    const fs::path into = fs::path(target) / base;
    if (fs::exists(fs::symlink_status(into, ec))) {
      fs::rename(into, kept / base, ec);
      if (ec) {
        ok = false;
      } else {
        replaced.push_back(base);
      }
    }
    if (ok) {
      fs::rename(scratch / base, into, ec);
      if (ec)
        ok = false;
      else
        placed.push_back(base);
    }
    if (!ok) {
      if (error) *error = "the file " + base + " cannot be written";
      break;
    }
  }
  if (!ok) {
    for (const std::string& base : placed) fs::remove(fs::path(target) / base, ec);
    for (const std::string& base : replaced) fs::rename(kept / base, fs::path(target) / base, ec);
    return giveUp();
  }
  fs::remove_all(scratch, ec);
  return true;
}

int CFlashCtrlMgr::LoadThemes() {
  m_themes.clear();
  int count = 0;
  if (!m_folders[0].IsEmpty()) count += ScanThemeFolder(m_folders[0], " [System]");
  if (!m_folders[3].IsEmpty()) count += ScanThemeFolder(m_folders[3], " [User]");
  return count;
}

int CFlashCtrlMgr::ScanThemeFolder(const CString& folder, const CString& tag) {
  if (folder.IsEmpty()) return 0;
  int count = 0;
  for (const fs::directory_entry& entry : SortedEntries(qv::NativePath(folder), true)) {
    const std::string name = entry.path().filename().string();
    const CString path = qv::JoinPath(folder, qv::FromNativePath(name));
    if (IsFolder(entry)) {
      count += ScanThemeFolder(path, tag);
      continue;
    }
    if (!IsPlainFile(entry) || !(EndsWithNoCase(name, ".pelix_theme") || EndsWithNoCase(name, ".zip"))) continue;
    const CString destination = ExtractTheme(path, tag);
    if (destination.IsEmpty()) continue;
    for (const fs::directory_entry& file : SortedEntries(qv::NativePath(destination), true)) {
      const std::string fileName = file.path().filename().string();
      if (!IsPlainFile(file) || !EndsWithNoCase(fileName, ".xml")) continue;
      CFlashThemeProp theme;
      theme.m_strFileName = qv::FromNativePath(fileName);
      theme.m_strFilePath = qv::JoinPath(destination, theme.m_strFileName);
      theme.m_strPackagePath = path;
      theme.m_strFolder = destination;
      theme.m_strPath = theme.m_strFilePath;
      const int dot = theme.m_strFileName.ReverseFind('.');
      theme.m_strTitle = dot < 0 ? theme.m_strFileName : theme.m_strFileName.Left(dot);
      m_themes.push_back(theme);
      ++count;
      break;
    }
  }
  return count;
}

CString CFlashCtrlMgr::ExtractTheme(const CString& packagePath, const CString& tag) {
  if (packagePath.IsEmpty() || m_folders[2].IsEmpty()) return CString();
  const CString fileName = qv::FileNameOf(packagePath);
  const int dot = fileName.ReverseFind('.');
  const CString title = dot < 0 ? fileName : fileName.Left(dot);
  const CString destination = qv::JoinPath(qv::JoinPath(m_folders[2], "themes"), title + tag);
  CString text;
  text.Format("Loading theme %s", title.GetString());
  m_host->StepStartupProgress(text);
  std::string why;
  if (!UnpackFlat(packagePath, destination, &why)) {
    Report(packagePath, why);
    return CString();
  }
  return destination;
}

CFlashThemeProp* CFlashCtrlMgr::FindThemeByName(const CString& name) {
  for (CFlashThemeProp& theme : m_themes)
    if (theme.m_strFileName.CompareNoCase(name) == 0) return &theme;
  return nullptr;
}

int CFlashCtrlMgr::CountPackageFiles(const CString& folder, const CString& tag) {
  if (folder.IsEmpty()) return 0;
  int count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(qv::NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsPackageFile(it->path().filename().string())) ++count;
  }
  (void)tag;
  return count;
}
