// The package archive of a generic compile and the packaging sequence that
// ends a successful compile.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "qvconvert/compilemessages.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelzipfile.h"
#include "qvcore/debugoutput.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvzip/zip.h"
#include "text.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUnknownZipError[] =
    "An unknown error occurred while creating the compiled QVZ file. Project may need to be recompiled.";

bool IsLargeFontScale() {
  const int level = pnlGetFontScaleLevel(nullptr);
  return level == 16 || level == 18;
}

// Expects the entry name without a folder; "common/~.LoadLogic.ini" is not a root file.
bool IsRootFile(const std::string& name) {
  return qv::EqualNoCase(name, "~.LocalInfo.qvpage") || qv::EqualNoCase(name, "~.LoadLogic.ini");
}

std::string Native(const std::string& text) { return qv::NativePath(CString(text.c_str())); }

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string BaseOf(const std::string& path) {
  // Takes the last separator of either kind, so "a/b\\c.png" gives "c.png".
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The project name with the part after its last "." replaced.
std::string ReplaceExtension(const std::string& name, const char* extension) {
  const std::size_t dot = name.rfind('.');
  const std::size_t sep = name.find_last_of("/\\");
  // A dot in a folder name is not an extension: "/a.b/menu" becomes "/a.b/menu.qvz", and
  // "/a.b/menu.qvp" also becomes "/a.b/menu.qvz".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return name + "." + extension;
  return name.substr(0, dot + 1) + extension;
}

void StampFileTimes(const std::string& native, std::time_t time) {
  struct timespec times[2];
  // Access and modification time get the same value, in whole seconds. The result of the call is
  // not used, so a file that cannot be stamped is still packed.
  times[0].tv_sec = times[1].tv_sec = time;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  utimensat(AT_FDCWD, native.c_str(), times, 0);
}

bool ReadWhole(const std::string& native, std::vector<std::uint8_t>& out) {
  std::ifstream in(native, std::ios::binary);
  // False means the file could not be opened; an empty file gives true and no bytes.
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The trace of the archive walk ("Adding new file to Zip:" and the like),
// for a developer watching the debug output.
void DebugOutput(const char* what, const std::string& name) {
  qv::OutputDebugText(CString(what) + " " + CString(name.c_str()) + "\n");
}

}  // namespace

// ---------------------------------------------------------------------------

CPanelZipFile::CPanelZipFile(CPanelProjectConversion* owner, int odn) : m_owner(owner), m_odn(odn) {}

// Writes nothing: files still queued are dropped unless WriteArchive has run before.
CPanelZipFile::~CPanelZipFile() = default;

void CPanelZipFile::SetTargetPath(const char* projectName) {
  if (!projectName) return;
  const std::string name = projectName;
  // The owner decides where the archive goes; only without one is the path made from the project
  // name.
  m_archivePath = m_owner ? m_owner->PackageArchivePath() : ReplaceExtension(name, "qvz");
  // The staging folder is the compile's output folder.
  const std::size_t dot = name.rfind('.');
  // The folder keeps a '/' at its end because file names are appended to it directly. Example:
  // "/w/menu.qvp" gives "/w/menu.pnl/".
  m_stagingFolder = (dot == std::string::npos ? name : name.substr(0, dot)) + (m_odn ? ".Odn/" : ".pnl/");
  std::error_code ec;
  fs::create_directories(Native(m_stagingFolder), ec);
}

void CPanelZipFile::SetPaths(const char* filePath, const char* archiveName) {
  // A null argument leaves its member unchanged. Only the folder part of filePath is used:
  // "/w/out/a.png" gives the staging folder "/w/out/".
  if (filePath) {
    const std::string path = filePath;
    const std::size_t sep = path.find_last_of("/\\");
    m_stagingFolder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    std::error_code ec;
    if (!m_stagingFolder.empty()) fs::create_directories(Native(m_stagingFolder), ec);
  }
  if (archiveName) m_archivePath = archiveName;
}

int CPanelZipFile::ArchiveExists() const {
  std::error_code ec;
  return !m_archivePath.empty() && fs::is_regular_file(Native(m_archivePath), ec) ? 1 : 0;
}

int CPanelZipFile::IsBuiltIn() const { return IsBuiltInZipArchive(m_archivePath.c_str()); }

void CPanelZipFile::StampFileTimes(const std::string& path, std::time_t time) const {
  const std::string native = Native(path);
  // A file held in memory gets the time when it is written out.
  if (m_owner && m_owner->IsHeldInMemoryOnly(native)) return;
  ::StampFileTimes(native, time);
}

void CPanelZipFile::Dot() {
  if (m_owner && m_owner->IsCompileLog()) m_owner->SendCompileMessage(qv::kCompileMessage, 0, ".");
}

void CPanelZipFile::Phase(bool& shown, const char* header) {
  // The flag belongs to one header, so each header appears once however many files follow. It is
  // set even when no compile log is on.
  if (shown) return;
  shown = true;
  if (m_owner && m_owner->IsCompileLog()) m_owner->SendCompileMessage(qv::kCompileMessage, 0, header);
}

bool CPanelZipFile::PumpAndCheckCancel() {
  CCmplProgressDlg* dlg = m_owner ? m_owner->GetProgressDlg() : nullptr;
  if (!dlg) return false;
  dlg->PeekMsgLoop();
  // Once set, the cancel stays set for this object. Without a progress dialog there is no
  // cancelling.
  if (dlg->IsCanceled()) m_canceled = true;
  return m_canceled;
}

void CPanelZipFile::Fail(const std::string& text) {
  // Nothing in this class's code here sets the flag back, so a later WriteArchive with an empty
  // queue still returns 0.
  m_failed = true;
  // A package that could not be written fails the compile, so that the
  // previous package stays in place.
  if (m_owner) m_owner->ReportCompileError(text.c_str());
}

// Only queues the file; WriteArchive does the packing. m_addList and m_folderList run in parallel,
// so every add must push to both.
int CPanelZipFile::AddFileAtRoot(const char* name, std::time_t time) {
  if (!name) return 0;
  Dot();
  const std::string n = name;
  // A name with any separator is taken as a path of its own; a plain name is looked for in the
  // staging folder.
  const std::string path = n.find_first_of("/\\") != std::string::npos ? n : m_stagingFolder + n;
  StampFileTimes(path, time);
  m_addList.push_back(path);
  m_folderList.emplace_back("NO PATH");
  return 1;
}

void CPanelZipFile::AddFile(const char* path, const char* archiveFolder, std::time_t time) {
  if (!path) return;
  StampFileTimes(path, time);
  m_addList.emplace_back(path);
  // "NO PATH" marks a file that goes to the root under its base name. Otherwise the text is the
  // full entry name, not just a folder.
  m_folderList.emplace_back(archiveFolder ? archiveFolder : "NO PATH");
}

bool CPanelZipFile::RemoveFile(const char* name) {
  if (!name) return false;
  Dot();
  const std::string n = Slashes(name);
  const char* ext = m_owner ? m_owner->GetOutputExt() : nullptr;
  // Turns a path in the output folder into an entry name by cutting after the output extension:
  // with ".pnl", "/w/menu.pnl/common/a.png" gives "common/a.png". A name without the extension is
  // used whole.
  std::size_t at = ext && *ext ? n.find(ext) : std::string::npos;
  if (at != std::string::npos) {
    std::string rest = n.substr(at + std::strlen(ext));
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    m_deleteList.push_back(rest);
  } else {
    m_deleteList.push_back(n);
  }
  // True means queued; the entry is removed from the archive later, in ReconcileLists.
  return true;
}

int CPanelZipFile::ReadArchiveList(CFileEntry** list, int mapNames, const char* archivePath) {
  if (!list) return 0;
  // Without a path the object's own archive is read.
  const std::string path = Native(archivePath ? archivePath : m_archivePath);
  std::vector<qv::zip::Entry> entries;
  // 0 stands for an archive that cannot be listed as well as for an empty one.
  if (!qv::zip::ListEntries(path, entries)) return 0;
  const bool large = IsLargeFontScale();
  const bool code14 = m_owner && m_owner->GetPanelCode() == pnl::kCodeRichControls;
  const std::string output = m_owner && m_owner->GetOutputFolder() ? m_owner->GetOutputFolder() : "";
  int count = 0;
  for (const qv::zip::Entry& e : entries) {
    std::string name = e.name;
    // Gives the entries the form that AddToFileList stores, so that ReconcileLists can compare
    // both lists by name: "common/a.png" becomes "/w/menu.pnl/common/a.png".
    if (mapNames) {
      if (large && !IsRootFile(name))
        name = output + "/" + name;
      else if (code14 && name.find('/') != std::string::npos)
        name = output + "/" + name;
    }
    auto* entry = new CFileEntry;
    entry->name = qv::NewText(name);
    entry->size = static_cast<DWORD>(e.size);
    entry->timeStamp = e.dosDateTime;
    // New entries go in front of what the list already holds, so they end up in reverse archive
    // order. They belong to the caller.
    entry->next = *list;
    *list = entry;
    ++count;
  }
  return count;
}

void CPanelZipFile::ReconcileLists(CFileEntry** listA, CFileEntry* listB, int addMode, std::time_t time) {
  if (!listA) return;
  // Points at the pointer that leads to the current entry, so the first entry is unlinked like any
  // other. When the walk completes, listA holds just the names found in both lists.
  CFileEntry** link = listA;
  while (*link) {
    CFileEntry* e = *link;
    bool found = false;
    for (const CFileEntry* b = listB; b && !found; b = b->next)
      found = e->name && b->name && qv::EqualNoCase(e->name, b->name);
    if (found) {
      link = &e->next;
    } else {
      *link = e->next;
      e->next = nullptr;
      // Frees the entry at the end of this branch, so its name is copied before use and its
      // archiveFolder is read within the branch.
      const std::unique_ptr<CFileEntry> unlinked(e);
      const std::string name = e->name ? e->name : "";
      // The mode gives the lists their roles. With 0, listA names archive entries, and those
      // missing from listB are deleted; otherwise listA names the compile's files, and those
      // missing from listB are added.
      if (!addMode) {
        Phase(m_removingShown, "[Removing Data]");
        DebugOutput("Deleting missing file from Zip:", name);
        // The remap file stays in the archive although the compile does not list it; its entry
        // still leaves listA.
        if (name.find(RemapFileName()) == std::string::npos) RemoveFile(name.c_str());
      } else {
        Phase(m_addingShown, "[Adding Data]");
        DebugOutput("Adding new file to Zip:", name);
        if (!e->archiveFolder)
          AddFileAtRoot(name.c_str(), time);
        else
          AddFile(name.c_str(), e->archiveFolder, time);
      }
    }
    // A cancel returns before either queue is worked off, so this call has not changed the
    // archive.
    if (PumpAndCheckCancel()) return;
  }
  if (!m_deleteList.empty()) {
    CNvUnZip unzip(nullptr, nullptr);
    std::vector<char*> names;
    // The pointers lead into the strings of m_deleteList, which must stay unchanged until
    // DeleteFiles has returned.
    for (std::string& n : m_deleteList) names.push_back(n.data());
    if (!unzip.Open(m_archivePath.c_str()) || !unzip.DeleteFiles(static_cast<int>(names.size()), names.data())) {
      // Names that are not in the archive leave it as it was.
    }
    m_deleteList.clear();
  }
  // Runs after the deletions, which open the archive on their own. With nothing queued it leaves
  // the archive alone.
  WriteArchive();
}

void CPanelZipFile::UpdateModifiedFiles(CFileEntry* list, std::time_t time, int skipTimeStamps) {
  const bool large = IsLargeFontScale();
  const bool code14 = m_owner && m_owner->GetPanelCode() == pnl::kCodeRichControls;
  const std::string output = m_owner && m_owner->GetOutputFolder() ? m_owner->GetOutputFolder() : "";
  const char* ext = m_owner ? m_owner->GetOutputExt() : nullptr;
  CCmplProgressDlg* dlg = m_owner ? m_owner->GetProgressDlg() : nullptr;
  // Uses up the whole list, so the caller must not touch it afterwards, whether the walk ends
  // normally or by a cancel.
  while (list) {
    // The entry is this walk's to free.
    const std::unique_ptr<CFileEntry> entry(list);
    CFileEntry* e = entry.get();
    list = e->next;
    const std::string name = e->name ? e->name : "";
    std::string local;
    if (large && !IsRootFile(name)) {
      // The old text is freed inside the call, so the result must be stored back in the same
      // member.
      e->archiveFolder = CPanelProjectConversion::SetZipFolder(e->archiveFolder, name.c_str());
      // A name that already contains the output extension does not get the output folder in front;
      // it falls through to the staging folder below.
      if (!ext || name.find(ext) == std::string::npos) local = output + "/" + name;
    } else if (code14) {
      e->archiveFolder =
          CPanelProjectConversion::SetFlashZipFolder(e->archiveFolder, name.c_str(), m_stagingFolder.c_str());
      if (e->archiveFolder) local = output + "/" + name;
    }
    if (local.empty()) local = m_stagingFolder + name;
    const std::string native = Native(local);
    std::error_code ec;
    // A name from the archive must stay inside the output.
    const bool inside = !qv::zip::ConfinedPath("/", name).empty();
    if (inside && fs::is_regular_file(native, ec)) {
      bool modified = false;
      const bool zipFile = local.size() > 4 && qv::EndsWithNoCase(local, ".zip");
      // Zip files inside this kind of package are judged by size and file time in
      // IsZipFileModified, not by their bytes.
      if (code14 && zipFile) {
        // A different size settles the matter without reading either file; e->size is the size
        // given by the list.
        modified = IsZipFileModified(name.c_str(), local.c_str(), e->size) != 0;
      } else if (fs::file_size(native, ec) != e->size) {
        modified = true;
      } else {
        Phase(m_updatingShown, "[Updating Data]");
        Dot();
        std::vector<std::uint8_t> mine, stored;
        // If either side cannot be read, the file counts as modified and is packed again.
        if (!ReadWhole(native, mine) || !qv::zip::ReadEntry(Native(m_archivePath), Slashes(name), stored)) {
          modified = true;
        } else if (skipTimeStamps == 0 && name.find(".qvfon") == std::string::npos) {
          modified = mine != stored;
        } else {
          // Leaves bytes 4 to 7 out of the comparison: a difference in byte 5 alone is ignored,
          // one in byte 8 counts. Up to 8 bytes, only the first four are compared, and below 4
          // just the size. The size test comes first and keeps the reads of stored within its end.
          modified = mine.size() != stored.size() ||
                     (mine.size() >= 4 && !std::equal(mine.begin(), mine.begin() + 4, stored.begin())) ||
                     (mine.size() > 8 && !std::equal(mine.begin() + 8, mine.end(), stored.begin() + 8));
        }
      }
      if (!modified) {
        DebugOutput("Deleting unmodified file.", name);
        // The archive already has the same content, so the staging copy is not needed any more.
        fs::remove(native, ec);
      } else {
        Phase(m_updatingShown, "[Updating Data]");
        Dot();
        DebugOutput("Adding Modified file to Zip:", name);
        if (!e->archiveFolder)
          AddFileAtRoot(name.c_str(), time);
        else
          AddFile(local.c_str(), e->archiveFolder, time);
      }
    }
    if (dlg) dlg->UpdateFinalPhaseData();
    if (PumpAndCheckCancel()) {
      // The current entry is freed by its own pointer; this frees the rest. Files queued so far
      // are not written.
      CFileEntry::DeleteList(list);
      return;
    }
  }
  WriteArchive();
}

std::string CPanelZipFile::CheckedArchiveName(const std::string& path, const std::string& folderEntry) {
  // Example: "/w/menu.pnl/a.png" with "NO PATH" gives "a.png", and the folder entry
  // "common\\a.png" gives "common/a.png". An empty result means the name was refused and the
  // failure already reported.
  const std::string name = Slashes(folderEntry == "NO PATH" ? BaseOf(path) : folderEntry);
  // A plain relative name: no absolute path, no "..", no drive, no empty
  // part, no control characters.
  bool plain = !name.empty() && name.front() != '/' && !qv::zip::ConfinedPath("/", name).empty() &&
               name.find("//") == std::string::npos && name.back() != '/';
  // Without the cast to unsigned, bytes from 0x80 up would be negative where char is signed, and
  // names with such letters would be refused as control characters.
  for (const char c : name) plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != ':';
  if (!plain) {
    Fail("The file \"" + name + "\" cannot go into the package: its name is not a plain name inside the package.");
    return {};
  }
  // The file itself must lie inside the output.
  if (!m_stagingFolder.empty()) {
    // Normalising resolves "." and ".." before the prefix test. It works on the text alone, so a
    // file that is held in memory and not on disk can be checked too.
    const std::string folder = fs::path(Native(m_stagingFolder)).lexically_normal().string();
    const std::string source = fs::path(Native(path)).lexically_normal().string();
    // The '/' at the end of the folder matters: "/w/menu.pnl2/a.png" does not start with
    // "/w/menu.pnl/". The second test refuses the folder itself.
    if (source.compare(0, folder.size(), folder) != 0 || source.size() == folder.size()) {
      Fail("The file \"" + path + "\" cannot go into the package: it lies outside the output folder.");
      return {};
    }
  }
  return name;
}

int CPanelZipFile::WriteArchive() {
  // An empty queue is a success unless something failed earlier.
  if (m_addList.empty()) return m_failed ? 0 : 1;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < m_addList.size(); ++i) {
    // All names are checked before the archive is opened. One refused name drops the whole queue
    // and leaves the archive as it was.
    names.push_back(CheckedArchiveName(m_addList[i], m_folderList[i]));
    if (names.back().empty()) {
      m_addList.clear();
      m_folderList.clear();
      return 0;
    }
  }
  if (ArchiveExists()) {
    // Replaced entries go first.
    CNvUnZip unzip(nullptr, nullptr);
    if (unzip.Open(m_archivePath.c_str())) {
      std::vector<char*> list;
      for (std::string& n : names) list.push_back(n.data());
      // The result is not used, since a name that is new to the package has no old entry to
      // delete.
      unzip.DeleteFiles(static_cast<int>(list.size()), list.data());
    }
  }
  CNvZip zip(nullptr);
  zip.SetDeleteAfterAdd(m_deleteAfterAdd);
  bool ok = zip.Open(m_archivePath.c_str());
  if (ok) {
    std::vector<CNvZip::Source> sources(m_addList.size());
    for (std::size_t i = 0; i < m_addList.size(); ++i) {
      CNvZip::Source& source = sources[i];
      source.archiveName = names[i];
      // A file the compile has just written is taken from memory; a file
      // held in memory has no staging file to remove.
      std::string path = m_addList[i];
      bool heldOnly = false;
      // The key must be the same native path under which the bytes were kept. The bytes are handed
      // over once, so they are moved straight into the source.
      if (m_owner && m_owner->TakeFileBytes(Native(path), source.bytes, &heldOnly)) {
        source.inMemory = true;
        // Names the staging file although the content comes from memory, so that the file can
        // still be removed after the add.
        if (!heldOnly) source.nativeSource = Native(path);
      } else {
        ToForwardSlashes(path.data());
        source.nativeSource = Native(path);
      }
    }
    const std::size_t added = zip.AddAll(sources);
    // Fewer files added than queued is a failure, even though those that went in are still counted
    // below.
    ok = added == sources.size();
    for (std::size_t i = 0; i < added; ++i) m_addedContentSize += static_cast<long long>(sources[i].added);
    m_addedCount += added;
  }
  // Close runs even after a failed open, and a 0 from it fails the package although every file was
  // added.
  if (zip.Close() == 0) ok = false;
  // The queues are emptied on failure too, so a later call does not try the same files again.
  m_addList.clear();
  m_folderList.clear();
  if (!ok) {
    Fail(kUnknownZipError);
    return 0;
  }
  return 1;
}

void CPanelZipFile::ExtractRemapFile(CFileEntry*) {
  CNvUnZip unzip(nullptr, nullptr);
  if (unzip.Open(m_archivePath.c_str())) {
    char name[64];
    // Copies at most 63 characters; the next line ends the text, which strncpy does not do when it
    // fills the space.
    std::strncpy(name, RemapFileName(), sizeof name - 1);
    name[sizeof name - 1] = 0;
    const int index = unzip.FindFile(name);
    if (index >= 0) {
      // The file goes where the chosen layout expects it: common for font scale 16 or 18,
      // otherwise the staging folder itself.
      const std::string folder = IsLargeFontScale() ? m_stagingFolder + "common/" : m_stagingFolder;
      if (unzip.ExtractFile(index, folder.c_str(), 1) && m_owner) {
        // Noted so that a rollback deletes the extracted file, and listed like a file the compile
        // wrote.
        m_owner->NoteOutputFile(Native(folder + RemapFileName()));
        m_owner->AddToFileList(RemapFileName(), 0, 0, 0, 0, 0, 0, 0, 0);
      }
    }
    unzip.Close();
  }
  std::error_code ec;
  // The archive is removed in any case, even when it held no remap file or could not be opened, so
  // the extraction has to come first.
  fs::remove(Native(m_archivePath), ec);
}

// -1 means that nothing was added, which keeps it apart from added files with a total size of 0.
long long CPanelZipFile::GetAddedContentSize() const { return m_addedCount > 0 ? m_addedContentSize : -1; }

long long CPanelZipFile::GetArchiveContentSize() const {
  CNvUnZip unzip(nullptr, nullptr);
  // Opens the archive again on each call, so the answer follows what is on disk now. -1 means it
  // could not be opened.
  return unzip.Open(m_archivePath.c_str()) ? unzip.GetTotalSize() : -1;
}

long long CPanelZipFile::GetArchiveCompressedSize() const {
  CNvUnZip unzip(nullptr, nullptr);
  return unzip.Open(m_archivePath.c_str()) ? unzip.GetTotalCompressedSize() : -1;
}

long long CPanelZipFile::GetLargestFileSize() const {
  CNvUnZip unzip(nullptr, nullptr);
  return unzip.Open(m_archivePath.c_str()) ? unzip.GetLargestFileSize() : -1;
}

int CPanelZipFile::IsZipFileModified(const char* name, const char* localPath, DWORD size) const {
  // Without a folder to compare with, a zip file counts as unmodified.
  if (!name || !localPath || m_compareFolder.empty()) return 0;
  std::error_code ec;
  const std::string local = Native(localPath), other = Native(m_compareFolder + "/" + name);
  if (!fs::is_regular_file(local, ec) || !fs::is_regular_file(other, ec)) return 0;
  // An equal size is taken as unmodified and the times are not looked at.
  if (fs::file_size(local, ec) == size) return 0;
  struct stat a {
  }, b{};
  if (stat(local.c_str(), &a) != 0 || stat(other.c_str(), &b) != 0) return 0;
  std::tm ta{}, tb{};
  localtime_r(&a.st_mtime, &ta);
  localtime_r(&b.st_mtime, &tb);
  // Compares local date and hour only. Files of 10:05 and 10:55 on the same day count as
  // unmodified; 10:55 and 11:05 count as modified.
  return ta.tm_year != tb.tm_year || ta.tm_mon != tb.tm_mon || ta.tm_wday != tb.tm_wday || ta.tm_mday != tb.tm_mday ||
                 ta.tm_hour != tb.tm_hour
             ? 1
             : 0;
}
