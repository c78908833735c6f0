// The project file: new projects, opening, saving, closing and deleting.
//
// A save never puts the project at risk: the document's archive is written
// into a complete new compound file beside the old one, which replaces the
// old file only once it is whole (a rename); a failure at any step leaves
// the old file as it was and is reported.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageprefetch.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectarchive.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/prjsettings.h"
#include "qvdocument/savingpages.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/pathname.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progresswnd.h"
#include "qvsettings/profile.h"
#include "qvcore/systemtime.h"
#include "qvstorage/storage.h"

namespace {

namespace fs = std::filesystem;

// The archive buffer of the Contents stream: a read takes the stream in
// place from memory and a write hands it on to the file; a larger buffer
// only means fewer calls.
constexpr int kContentsBufferSize = 64 * 1024;

bool FileExists(const CString& path) {
  struct stat st;
  return ::stat(qv::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Why an entry at the path is no file a project can be read from (a
// folder, a device, a pipe, a link to nothing); empty when there is no
// entry or it is a file.
CString NotAFile(const CString& path) {
  const std::string native = qv::NativePath(path);
  struct stat st;
  if (::lstat(native.c_str(), &st) != 0) return CString();
  if (::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return CString();
  if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "The path names a folder, not a project file.";
  return "The path names something other than a file.";
}

CString LowerTail(const CString& path, int count) {
  CString tail = path.Right(count);
  tail.MakeLower();
  return tail;
}

// TRUE when another opener holds a lock on the file.
bool HeldByAnotherOpener(const std::string& native) {
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// The permissions a new project file gets: those of the file it replaces,
// else the usual ones for a new file.
mode_t NewFileMode(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new empty file beside the target, removed again unless kept. It is
// named by the rule of temporary files beside a compound file (the process
// id after ".~"), so that what a save killed before its rename left is
// removed by a later open or save, as the temporary files of earlier
// killed saves are here.
class TempBeside {
 public:
  explicit TempBeside(const std::string& target) {
    qv::RemoveStaleTemporaries(qv::FromNativePath(target));
    const fs::path t(target);
    std::string pattern = (t.parent_path().empty() ? fs::path(".") : t.parent_path()) /
                          ("." + t.filename().string() + ".~" + std::to_string(::getpid()) + "-save-XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
      const int err = errno;
      throw CStorageException(CStorageException::OsErrorToCause(err), qv::FromNativePath(target),
                              "the new file could not be created in its folder", err);
    }
    ::close(fd);
    m_path = buffer.data();
  }
  ~TempBeside() {
    if (!m_kept) ::unlink(m_path.c_str());
  }
  TempBeside(const TempBeside&) = delete;
  TempBeside& operator=(const TempBeside&) = delete;
  const std::string& path() const { return m_path; }
  void Keep() { m_kept = true; }

 private:
  std::string m_path;
  bool m_kept = false;
};

void SyncFolder(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

// ---- Writing the file --------------------------------------------------------------------------

BOOL CPrjDoc::WriteProjectFile(const CString& path, BOOL rebind, CString& reason) {
  CQuorvelApp& app = GetProgram();
  app.SetSerializeError(FALSE);
  // The Contents stream goes straight into the new file as the archive
  // writes it: no copy of it is held in memory.
  const std::function<bool(CFile&)> serialize = [&](CFile& stream) {
    CArchive ar(&stream, CArchive::store, kContentsBufferSize);
    ar.m_strFileName = path;
    Serialize(ar);
    if (app.GetSerializeError()) {
      ar.Abort();
      return false;
    }
    ar.Close();
    return true;
  };
  bool releasedOwn = false;
  try {
    if (rebind && m_pStorage && !m_pStorage->IsReadOnly() && !m_pStorage->IsTemporary() &&
        m_pStorage->GetPath() == path) {
      // The document's own file: the new content reaches the disk only
      // through the commit, which replaces the file as a whole.
      return m_pStorage->CommitWithStream(kContentsStream, serialize) ? TRUE : FALSE;
    }
    const std::string target = qv::NativePath(path);
    TempBeside temp(target);
    {
      std::unique_ptr<CCompoundFile> file =
          CCompoundFile::Create(qv::FromNativePath(temp.path()), CFile::shareExclusive);
      if (!file->CommitWithStream(kContentsStream, serialize)) return FALSE;
    }
    ::chmod(temp.path().c_str(), NewFileMode(target));
    if (m_pStorage && m_pStorage->GetPath() == path) {
      ReleaseStorage();  // the document's own hold on the file it replaces
      releasedOwn = true;
    }
    if (HeldByAnotherOpener(target)) {
      reason = "The file is open in another program.";
      if (releasedOwn) m_pStorage = CCompoundFile::Open(path, CFile::modeRead | CFile::shareDenyWrite);
      return FALSE;
    }
    // The file the rename replaces is held open across it, so that its
    // blocks are freed by the last close, on a thread, not inside the
    // rename on the caller's time.
    if (!m_replacedFiles) m_replacedFiles = std::make_unique<qv::ReplacedFileCloser>();
    struct HeldReplaced {
      int fd;
      qv::ReplacedFileCloser& closer;
      ~HeldReplaced() { closer.Close(fd); }
    } held{::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), *m_replacedFiles};
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
      const int err = errno;
      throw CStorageException(CStorageException::OsErrorToCause(err), path,
                              "the new file could not replace the old one", err);
    }
    temp.Keep();
    SyncFolder(target);
    if (rebind) {
      ReleaseStorage();
      try {
        m_pStorage = CCompoundFile::Open(path, CFile::modeReadWrite | CFile::shareExclusive);
        m_pStorage->Root().DestroyElement(kContentsStream);
      } catch (const CException&) {
        m_pStorage.reset();
      }
    }
    return TRUE;
  } catch (const CException& e) {
    reason = e.GetErrorMessage();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (releasedOwn && !m_pStorage) {
    try {
      m_pStorage = CCompoundFile::Open(path, CFile::modeRead | CFile::shareDenyWrite);
    } catch (const CException&) {
    }
  }
  return FALSE;
}

BOOL CPrjDoc::RefuseSave(const CString& message) {
  Report(message, MB_ICONWARNING);
  return FALSE;
}

void CPrjDoc::PreparePagesForSave() {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = DYNAMIC_DOWNCAST(CPrjItem, m_items.GetNext(pos));
    if (!page) continue;
    // A page made in this pass is part of the saved project from now on:
    // discarding later edits returns it to what is saved, it is not removed.
    const BOOL wasNew = page->IsNewPage();
    page->SetNewPage(FALSE);
    if (page->GetSnapshotCount() == 0 || (!wasNew && !page->IsModified())) continue;
    page->RenewSnapshot();
  }
}

namespace {

// Whether a scripted control holds a mode its record does not keep: a
// second record in either state list.
bool HoldsModesNotSaved(CDrawObj& object) {
  if (object.GetClassID() != 35) return false;
  const CDrawObjPropStateList* inactive = object.GetInactiveStateList();
  const CDrawObjPropStateList* active = object.GetActiveStateList();
  return (inactive && inactive->GetCount() > 1) || (active && active->GetCount() > 1);
}

}  // namespace

void CPrjDoc::LogScriptModesNotSaved() {
  CString line;
  for (POSITION at = m_items.GetHeadPosition(); at;) {
    auto* page = DYNAMIC_DOWNCAST(CPrjItem, m_items.GetNext(at));
    CObList* objects = page ? page->GetDrawObjList() : nullptr;
    for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
      auto* object = static_cast<CDrawObj*>(objects->GetNext(pos));
      if (!object || !HoldsModesNotSaved(*object)) continue;
      line.Format(
          "Warning!  The Pivra Object \"%s\" on page %s keeps its first mode only: its other modes are not "
          "saved.",
          object->GetObjectName().GetString(), page->GetPageName().GetString());
      LogMessage(line);
    }
  }
  CTheme* theme = m_pThemeMgr ? m_pThemeMgr->GetProjectTheme() : nullptr;
  CObList* styles = theme ? theme->GetStyleList() : nullptr;
  for (POSITION pos = styles ? styles->GetHeadPosition() : nullptr; pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    if (!style || !HoldsModesNotSaved(*style)) continue;
    line.Format(
        "Warning!  The Pivra Object style \"%s\" of the project theme keeps its first mode only: its other "
        "modes are not saved.",
        style->m_strThemeStyle.GetString());
    LogMessage(line);
  }
}

BOOL CPrjDoc::OnSaveDocument(CString path, qv::document::IPageSaveFollower* follower) {
  CQuorvelApp& app = GetProgram();
  CString text;
  if (app.m_bSaveInProgress) {
    text.Format("The project is being saved already; it was not saved again to %s.", path.GetString());
    return RefuseSave(text);
  }
  if (m_bAutoSave && app.m_bMemoryLimitHit)
    return RefuseSave("Warning! Allocated memory limit has been reached.\nThe project was not saved automatically.");
  if (path.IsEmpty()) return RefuseSave("The project has no file name; it was not saved.");
  if (path.GetLength() > kMaxPath) {
    text.Format("The path %s is longer than %d characters; the project was not saved.", path.GetString(), kMaxPath);
    return RefuseSave(text);
  }
  app.m_bSaveInProgress = TRUE;
  m_pSaveFollower = follower;
  struct ClearFlag {
    CQuorvelApp& app;
    qv::document::IPageSaveFollower*& follower;
    ~ClearFlag() {
      app.m_bSaveInProgress = FALSE;
      follower = nullptr;
    }
  } clear{app, m_pSaveFollower};
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The tool that drives the program hears when a save begins and, once it
  // has written the project, when it ended.
  if (CConfigToolLink* tool = app.GetDrivingTool()) tool->NotifySaveProject(this, 1, m_bAutoSave);
  if (!m_bAutoSave) LogScriptModesNotSaved();
  // A save stores what an open hard-key manager's grid shows.
  if (m_pHardButtonMgr) m_pHardButtonMgr->CommitShownRows();
  // The save closes the progress window it shows, or the one the work that
  // asked for the save left open, however the save ends.
  // While a Kelvo Graphics project is written the main window cannot be
  // closed; it can again once the save ends, unless the control update
  // that asked for the save still runs.
  const qv::document::WindowServices& windows = GetContext().windows;
  struct CloseProgress {
    CPrjDoc& document;
    const qv::document::WindowServices& windows;
    bool closeRefused = false;
    void RefuseClose() {
      if (windows.enableFrameClose) windows.enableFrameClose(false);
      closeRefused = true;
    }
    void AllowClose() {
      if (closeRefused && !document.IsControlUpdate() && windows.enableFrameClose) windows.enableFrameClose(true);
      closeRefused = false;
    }
    ~CloseProgress() {
      if (document.IsProgressShown() || document.GetProgressWindow()) document.CloseCompileProgress();
      AllowClose();
    }
  } closeProgress{*this, windows};
  const auto status = [&windows](const CString& line, int pane) {
    if (windows.showStatusText) windows.showStatusText(line, pane);
  };
  int pageCount = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (DYNAMIC_DOWNCAST(CPrjItem, m_items.GetNext(pos))) ++pageCount;
  if (!m_bAutoSave) {
    // The pages of a Kelvo Graphics project take a while to write: a
    // window tells so, unless other work shows one already.
    if (!m_bProgressShown && IsKelvoGraphicsProject()) {
      closeProgress.RefuseClose();
      OpenSaveProgress(m_strSavePageText);
    }
    if (m_bProgressShown && m_progressWnd) {
      m_progressWnd->SetRange(0, pageCount, 1);
      m_progressWnd->SetCancelMessage("Would you like to Cancel the process?");
      m_progressWnd->SetWindowText("Progress");
    } else {
      m_bProgressShown = FALSE;
    }
    PreparePagesForSave();
  }

  // File names are case-sensitive: another spelling is another file.
  const BOOL samePath = !m_bAutoSave && path == m_strPathName;
  if (!samePath && !m_bAutoSave && FileExists(path)) {
    CPrjDoc* other = qv::document::FindOpenProject(GetProgram(), path);
    if (other && other != this) {
      CString question;
      question.Format(qv::LoadStringOrEmpty(51464).GetString(), path.GetString());
      if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
      other->SetProjectModified(FALSE, TRUE);
      other->OnCloseDocument();  // may destroy the other document
    }
  }
  CollectInterlocks();
  CollectSequences();
  if (samePath) {
    m_bSaveOnCreate = FALSE;
    m_strSavedAsPath.Empty();
    if (!CheckFirstPage() || !KeepOldVersionCopy()) {
      app.m_bImportingQvz = FALSE;
      return FALSE;
    }
  } else if (!m_bAutoSave) {
    m_strSavedAsPath = path;
    app.AddToRecentFileList(path);
  }

  // The records that ask the panel library ask it about this project's
  // panel for the time of the write.
  char current[80] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  if (!m_strPanelType.IsEmpty()) pnlSetCurrentPanelType(m_strPanelType);
  if (m_bAutoSave && IsKelvoGraphicsProject()) {
    status("Auto save in progress...", 0);
    closeProgress.RefuseClose();
    OpenSaveProgress("Auto Save in progress. Please wait...");
    m_progressWnd->SetRange(0, pageCount, 1);
    m_progressWnd->SetWindowText("Auto Save...");
  }
  CString reason;
  const bool fileWasThere = FileExists(path);
  const BOOL written = WriteProjectFile(path, samePath, reason);
  if (current[0]) pnlSetCurrentPanelType(current);
  // The window's text stays a moment, then the window goes.
  if (m_bProgressShown && m_progressWnd) {
    HoldProgressFor(1000);
    CloseCompileProgress();
  }
  if (!written) {
    if (!app.IsSerializeErrorShown()) {
      text.Format("The project could not be saved to %s.", path.GetString());
      if (!reason.IsEmpty()) text += "\n\n" + reason;
      if (fileWasThere) text += "\n\nThe file that was there is unchanged.";
      Report(text, MB_ICONERROR);
      app.SetSerializeErrorShown(TRUE);
    }
    app.m_bImportingQvz = FALSE;
    if (!samePath && !m_bAutoSave) m_strSavedAsPath.Empty();
    return FALSE;
  }
  if (m_bAutoSave && IsKelvoGraphicsProject()) {
    status(FormatAutoSaveStamp(GetProjectFilePath(), qv::LocalSystemTime(std::time(nullptr))), 2);
  }
  SaveFinished(samePath);
  closeProgress.AllowClose();
  if (m_bAutoSave && IsKelvoGraphicsProject() && !IsControlUpdate()) status("Auto save completed", 0);
  return TRUE;
}

BOOL CPrjDoc::KeepOldVersionCopy() {
  if (m_strOldVersionCopy.IsEmpty()) return TRUE;
  const CString copy = m_strOldVersionCopy;
  const std::string from = qv::NativePath(m_strPathName);
  const std::string to = qv::NativePath(copy);
  std::error_code ec;
  if (FileExists(m_strPathName) && !fs::exists(to, ec) && !fs::copy_file(from, to, fs::copy_options::none, ec) &&
      ec != std::errc::file_exists) {
    const CString reason = ec.message().c_str();
    fs::remove(to, ec);  // a copy in part is no copy
    Report("The project was written by an older version of the program, and its file could not be kept as " + copy +
               " before it is replaced; the project was not saved.\n\n" + reason,
           MB_ICONERROR);
    return FALSE;
  }
  m_strOldVersionCopy.Empty();
  return TRUE;
}

void CPrjDoc::SaveFinished(BOOL samePath) {
  if (samePath) {
    m_unchangedSince = std::chrono::system_clock::now();
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
      if (CPrjItem* page = DYNAMIC_DOWNCAST(CPrjItem, m_items.GetNext(pos))) page->SetModified(FALSE);
    m_bPageChanged = FALSE;
    SetProjectModified(FALSE, TRUE);
    MarkUndoSavePoint();
    for (const CString& companion : m_replacedCompanions) CPathName(companion).Delete();
    m_replacedCompanions.clear();
    ArchiveAfterSave();
  } else if (!m_bAutoSave) {
    m_strSavedAsPath.Empty();
  }
  if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifySaveProject(this, 0, m_bAutoSave);
  m_prjData.m_strSavedWith = "Quorvel " + CVersionInfo().GetFileVersion();
}

void CPrjDoc::ArchiveAfterSave() {
  // "Automatically Archive on Save": the saved file goes into its archive
  // (with the compiled output when that preference is on too); what the
  // archive did is told in the message log.
  const CString ini = GetProgram().GetIniFilePath();
  if (m_bAutoSave || ini.IsEmpty() || qv::GetProfileText(ini, "Properties", "PackagePrj", "0") != "1") return;
  const BOOL compiled = qv::GetProfileText(ini, "Properties", "IncludeQvz", "0") == "1";
  const qv::document::ArchiveReport report = qv::document::ArchiveProject(*this, m_strPathName, compiled);
  if (!report.written) {
    if (!report.error.IsEmpty()) LogMessage("    [ ERROR! ] " + report.error);
    return;
  }
  for (const CString& line : report.lines) LogMessage(line);
}

BOOL CPrjDoc::AutoSave() {
  CQuorvelApp& app = GetProgram();
  if (app.m_bConversionInProgress || IsTemplate()) return FALSE;
  const CString path = GetProjectFilePath();
  if (path.IsEmpty()) return FALSE;
  const std::string folder = qv::NativePath(CPathName(path).GetDirectory());
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return FALSE;
  if (FileExists(path) && ::access(qv::NativePath(path).c_str(), W_OK) != 0) return FALSE;
  m_bAutoSave = TRUE;
  const BOOL saved = OnSaveDocument(GetAutoSavePath());
  m_bAutoSave = FALSE;
  return saved;
}

CString CPrjDoc::FormatAutoSaveStamp(const CString& projectFilePath, const SYSTEMTIME& time) {
  CString path = projectFilePath;
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == '\\' || path[i] == '/') cut = i;
  CString name = path.Mid(cut + 1);
  name.MakeLower();
  const int qvp = name.Find(".qvp");
  if (qvp >= 0) name = name.Left(qvp);
  const unsigned hour = time.wHour % 12 == 0 ? 12u : time.wHour % 12u;
  CString minutes;
  if (time.wMinute < 10)
    minutes.Format("0%u", static_cast<unsigned>(time.wMinute));
  else
    minutes.Format("%u", static_cast<unsigned>(time.wMinute));
  CString text;
  text.Format("Project:%s autosaved at  %u/%u/%u at %u:%s%s", name.GetString(), static_cast<unsigned>(time.wMonth),
              static_cast<unsigned>(time.wDay), static_cast<unsigned>(time.wYear), hour, minutes.GetString(),
              time.wHour < 12 ? "AM" : "PM");
  return text;
}

void DeleteFolderContents(const CString& folder) {
  std::error_code ec;
  const fs::path root(qv::NativePath(folder));
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    fs::remove_all(it->path(), ec);
}

// ---- New projects ---------------------------------------------------------------------------------

BOOL CPrjDoc::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  ReleaseStorage();
  try {
    m_pStorage = CCompoundFile::CreateTemporary();
  } catch (const CException&) {
    return FALSE;
  }
  return TRUE;
}

void CPrjDoc::ApplyProjectDefaults(const CString& panelType) {
  CPrjSettings settings(GetProgram().GetIniFilePath());
  settings.Load();
  const DWORD size = pnlGetMaxPageSizeForPanel(panelType);
  m_prjData.CopyFrom(settings.GetData());
  m_strPanelType = m_prjData.m_strPanelType;
  m_prjData.m_nPageWidth = LOWORD(size);
  m_prjData.m_nPageHeight = HIWORD(size);
}

BOOL CPrjDoc::PageSizeFitsPanel(const CString& panelType, int width, int height) const {
  for (DWORD size = pnlGetMaxPageSizeForPanel(panelType); size != 0; size = pnlGetNextMaxPageSizeForPanel(panelType))
    if (LOWORD(size) == width && HIWORD(size) == height) return TRUE;
  return FALSE;
}

BOOL CPrjDoc::NewProjectOfType(const CString& path, const CString& panelType) {
  CQuorvelApp& app = GetProgram();
  if (!path.IsEmpty() && m_strPathName.IsEmpty()) SetPathName(path, FALSE);
  const CString pathName = m_strPathName;
  DeleteContents();
  m_bModified = FALSE;
  m_strPathName = pathName;

  char current[80] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  pnlSetCurrentPanelType(panelType);
  ApplyProjectDefaults(panelType);
  app.RegisterProject(this);
  pnlSetCurrentPanelType(current);
  m_nFileVersion = app.GetProductVersionNumber();

  if (!panelType.IsEmpty()) {
    m_strPanelType = panelType;
    m_prjData.m_strPanelType = panelType;
    pnlSetCurrentPanelType(panelType);
    const DWORD size = pnlGetMaxPageSize();
    m_prjData.m_nPageWidth = LOWORD(size);
    m_prjData.m_nPageHeight = HIWORD(size);
    if (app.m_bPendingCustomSize) {
      m_prjData.m_nPageWidth = app.m_nPendingWidth;
      m_prjData.m_nPageHeight = app.m_nPendingHeight;
      app.m_bPendingCustomSize = FALSE;
      m_prjData.m_nRow32[1] = app.m_nDeviceIndex;
    }
    m_prjData.m_strResolution.Format("%dx%d", m_prjData.m_nPageWidth, m_prjData.m_nPageHeight);
    char first[100] = {};
    if (pnlGetFirstResolution(first, sizeof first, panelType)) {
      char rate[100] = {};
      if (pnlGetRefreshRate(m_prjData.m_strResolution, rate, sizeof rate)) m_prjData.m_strRefreshRate = rate;
      if (pnlGetWinLayout(panelType)) {
        m_prjData.m_strResolution = "1080p";
        if (pnlGetRefreshRate("1080p", rate, sizeof rate)) m_prjData.m_strRefreshRate = rate;
      }
    }
    const int pageKeys = pnlGetHardKeysForPageForPanel(panelType);
    if (pageKeys > 0) {
      m_prjData.m_nHardKeyCount = pageKeys;
      m_prjData.ResetHardKeys();
    }
    if (m_prjData.m_nHardKeyCount == 0 && pnlGetMaxHardKeysForPanel(panelType) > 0) {
      m_prjData.m_nHardKeyCount = pnlGetMaxHardKeysForPanel(panelType);
      m_prjData.ResetHardKeys();
    }
  }
  // A rich-control panel's project is a Kelvo Graphics project, whose
  // pages (the special ones too) are rich pages.
  // The installed player and controls are checked first; the check tells
  // the designer why a project cannot be made.
  if (!CheckKelvoGraphicsSupport()) {
    app.SetSerializeError(TRUE);
    app.SetSerializeErrorShown(TRUE);
    return FALSE;
  }
  if (pnlGetPanelCodeForPanel(m_strPanelType) == pnl::kCodeRichControls && !MakeKelvoGraphicsProject()) return FALSE;
  // The special pages and features of the panel (the project's own panel
  // type when none was asked for).
  ApplyPanelFeatures(panelType.IsEmpty() ? m_strPanelType : panelType);
  if (!app.m_bInternalOperation) ApplyPanelDefaultColor();
  if (m_bSaveOnCreate) {
    SetProjectModified(TRUE, TRUE);
    return OnSaveDocument(m_strPathName);
  }
  return TRUE;
}

// ---- Opening ------------------------------------------------------------------------------------------

BOOL CPrjDoc::OnOpenDocument(const CString& path) {
  CQuorvelApp& app = GetProgram();
  CString text;
  if (app.IsWizardMode()) {
    text.Format("Cannot open file '%s' because Quorvel is used by other application", path.GetString());
    CBusyScope busy(CBusyScope::kBusy);
    AppMessageBox(text, MB_OK);
    return FALSE;
  }
  return OpenProjectPath(path);
}

BOOL CPrjDoc::OpenProjectPath(const CString& path) {
  CQuorvelApp& app = GetProgram();
  app.SetSerializeError(FALSE);
  const CString tail = LowerTail(path, 3);
  CString refusal = qv::LoadStringOrEmpty(51448);
  BOOL acceptable = tail == "qvp" || tail == "qvt";
  if (tail == "qva")
    refusal = "Archive can only be opened from the File menu.";
  else if (tail == "dsx")
    refusal =
        "Files with .DSX extension can only be added by dragging and dropping directly on the project in the "
        "Project Explorer.";
  m_strLastError.Empty();
  if (acceptable) acceptable = LoadOrCreateProject(path, CString());
  if (!acceptable) {
    if (!app.GetSerializeError() || !app.IsSerializeErrorShown()) {
      if (!m_strLastError.IsEmpty()) refusal += "\n\n" + m_strLastError;
      Report(refusal, MB_ICONSTOP);
      app.SetSerializeErrorShown(TRUE);
    }
    DeleteContents();
    ReleaseStorage();
    return FALSE;
  }
  pnlSetCurrentPanelType(m_strPanelType);
  if (!m_bPagesKnowPath) SetPagesProjectPath();
  m_bPageResourcesLoaded = TRUE;
  return TRUE;
}

BOOL CPrjDoc::LoadOrCreateProject(const CString& path, const CString& panelType) {
  CQuorvelApp& app = GetProgram();
  if (LowerTail(path, 3) == qv::LoadStringOrEmpty(51565)) {
    SetDocTypeName(qv::LoadStringOrEmpty(51563));
  } else {
    SetDocTypeName(qv::LoadStringOrEmpty(51562));
    SetTemplateEditorMode(FALSE);
  }
  const CString ini = app.GetIniFilePath();
  qv::WriteProfileText(ini, "Properties", "WarnUnsupportedGraphics", "True");
  qv::WriteProfileText(ini, "Properties", "WarnOnObjectsOffPage", "True");
  // Only a path where nothing is makes a new project; anything else there
  // must be a file to read.
  const CString notAFile = NotAFile(path);
  if (!notAFile.IsEmpty()) {
    m_strLastError = notAFile;
    return FALSE;
  }
  if (!FileExists(path)) {
    if (m_strPathName.IsEmpty()) SetPathName(path, FALSE);
    return NewProjectOfType(path, panelType);
  }
  if (path.Right(4) != ".prj") m_strSavedAsPath = path;
  m_bClosing = FALSE;
  int osError = 0;
  if (!qv::IsStorageFile(path, &osError)) {
    // A file that could not be read is reported as any failed open is.
    m_strLastError =
        osError != 0 ? CString(CStorageException(CStorageException::OsErrorToCause(osError), path, CString(), osError)
                                   .GetErrorMessage())
                     : CString("The file is not a compound file.");
    return FALSE;
  }
  if (m_strPathName.IsEmpty()) SetPathName(path, FALSE);
  const BOOL result = LoadFromProjectFile(path);
  app.m_strLastPanelType = m_strPanelType;
  if (app.GetSerializeError() || !result) return FALSE;
  // The logic wizard holds the groups the file holds from here on, so that
  // whatever is saved keeps them.
  RestoreInterlocks();
  RestoreSequences();

  // A project an older version wrote is kept as it was, beside the
  // project: the copy is made when the file is first replaced by a save,
  // as opening writes nothing.
  const int product = app.GetProductVersionNumber();
  m_strOldVersionCopy.Empty();
  if (m_nFileVersion < product && !app.IsWizardMode() && !IsTemplate() && !path.IsEmpty()) {
    const CPathName name(path);
    const CString title = name.GetFileTitle().IsEmpty() ? name.GetFileName() : name.GetFileTitle();
    const CString fileName = name.GetFileName();
    const int dot = fileName.ReverseFind('.');
    const CString extension = dot >= 0 ? fileName.Mid(dot) : CString();
    CString copyName;
    copyName.Format("%s_QVP%d%d%s", title.GetString(), m_nFileVersion / 1000,
                    m_nFileVersion / 100 - (m_nFileVersion / 1000) * 10, extension.GetString());
    m_strOldVersionCopy = qv::JoinPath(name.GetDirectory(), copyName);
  }

  char current[80] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  if (!panelType.IsEmpty())
    pnlSetCurrentPanelType(panelType);
  else if (app.IsWizardMode())
    pnlSetCurrentPanelType(m_strPanelType);
  app.RegisterProject(this);
  ApplyPanelFeatures(m_strPanelType);
  if (pnlIsValidPanelType(m_strPanelType) && app.IsWizardMode() && !pnlIsValidSBPanelType(m_strPanelType))
    pnlSetCurrentPanelType(m_strPanelType);
  else
    pnlSetCurrentPanelType(current);
  if (!app.GetSerializeError()) m_nFileVersion = product;
  CheckSubpageReferences();
  // What the panel cannot show was left out of the open project: the
  // designer is told (the file keeps it until the project is saved).
  if (!app.m_bInternalOperation && !app.m_bPageImport) ShowUnsupportedReport();
  m_unchangedSince = std::chrono::system_clock::now();
  {
    // The objects' images are bound to the project's resources as the
    // project's panel shows them.
    char before[80] = {};
    pnlGetCurrentPanelType(before, sizeof before);
    pnlSetCurrentPanelType(m_strPanelType);
    const int loaded = BindPageResources(TRUE, true);
    m_readPages = ReadPagesNote();
    pnlSetCurrentPanelType(before);
    if (!loaded) {
      // The configuration tool stopped the open it asked for.
      m_strLastError = "The open was cancelled.";
      return FALSE;
    }
  }
  return result;
}

int CPrjDoc::LoadPageResources(int, BOOL report) { return BindPageResources(report, false); }

int CPrjDoc::BindPageResources(BOOL report, bool afterRead) {
  SetHourGlassWindowText("Loading Resources...");
  // Only the configuration tool hears how far an open of its own has come.
  report = report && qv::document::IsLoadingProgressObserved(*this);
  CPrjDocIterator it(this);
  int pageCount = 0;
  if (report) {
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) ++pageCount;
    qv::document::NotifyLoadingProgress(*this, 0);
  }
  // The panel stays the same for the whole walk: what it answers for one
  // kind of object holds for every object of that kind.
  qv::model::PanelAnswerScope answers;
  // Many states show the same few images: each is looked up once.
  ImageLookupScope lookups(*this);
  int done = 0;
  qv::document::PagePrefetch prefetch;
  // Right after the read, where nothing changed the pages since, only the
  // objects whose kind binds resources have work: looking up the image
  // names of the states changes nothing when each names an image item.
  std::vector<CResourceItem*> shown;
  if (afterRead && !report && ReadPagesNoteHolds() && KeepsImages(m_readPages.images, shown)) {
    // The pictures the states show are decoded on several threads first.
    const CResourceItem::ImagesMadeAhead pictures(*this, shown, m_imageThreads);
    for (const ReadPagesNote::Page& noted : m_readPages.pages) {
      prefetch.Run(noted.binders);
      SetHourGlassWindowText("Loading Resources for page " + noted.page->GetPageName());
      for (CDrawObj* object : noted.binders) noted.page->BindKindResourcesOf(object);
    }
    // The pages show their background pictures.
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) page->BindBackgroundPicture();
    m_bPageResourcesLoaded = TRUE;
    return 1;
  }
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    prefetch.Run(page);
    const CString text = "Loading Resources for page " + page->GetPageName();
    SetHourGlassWindowText(text);
    if (report && !qv::document::NotifyLoadingPage(*this, text)) return 0;
    page->ReimportObjectResources(FALSE, report);
    ++done;
    if (report && !qv::document::NotifyLoadingProgress(*this, static_cast<int>(done * 100.0 / pageCount))) return 0;
  }
  m_bPageResourcesLoaded = TRUE;
  return 1;
}

BOOL CPrjDoc::LoadFromProjectFile(const CString& path) {
  CQuorvelApp& app = GetProgram();
  m_bModified = TRUE;
  try {
    // A project read only to import pages from it (a template) is read
    // without a lock: several imports, also of other running copies, read
    // it at once, and a copy that has the template open to edit it (held
    // exclusively) would refuse a shared lock, leaving the new project
    // without the page. A save replaces the file whole, so a read sees the
    // file before the save or after it, never part of one.
    if (!m_pStorage && app.m_bPageImport)
      m_pStorage = CCompoundFile::Open(path, CFile::modeRead | CFile::shareDenyNone);
    if (!m_pStorage) {
      const std::string native = qv::NativePath(path);
      struct statvfs vfs;
      const bool readOnlyMedium = ::statvfs(native.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
      if (::access(native.c_str(), W_OK) != 0 && !readOnlyMedium) {
        struct stat st;
        const bool known = ::stat(native.c_str(), &st) == 0;
        if (app.IsWizardMode()) {
          if (known) ::chmod(native.c_str(), st.st_mode | S_IWUSR);
        } else {
          const int answer = AppMessageBox(
              "This file is marked Read Only. If you open as it is, you\nwould not be able to save your changes.  Do "
              "you want to\nconvert it into a Read-and-Write file?",
              MB_YESNO | MB_ICONQUESTION);
          if (answer == IDYES && known) ::chmod(native.c_str(), st.st_mode | S_IWUSR);
        }
      }
      try {
        m_pStorage = CCompoundFile::Open(path, CFile::modeReadWrite | CFile::shareExclusive);
      } catch (const CStorageException& e) {
        if (e.m_cause == CStorageException::kSharingViolation) {
          CString text;
          text.Format("Unable to open file \"%s\".\r\nAnother user already has it open.", path.GetString());
          if (!app.IsWizardMode()) {
            // A line of the message log either way; the designer is told too.
            LogMessage(text);
            if (const auto& report = GetContext().report) report(text, MB_ICONSTOP);
            app.SetSerializeErrorShown(TRUE);
          }
          app.SetSerializeError(TRUE);
          m_bModified = FALSE;
          return FALSE;
        }
        m_pStorage = CCompoundFile::Open(path, CFile::modeRead | CFile::shareDenyWrite);
      }
    }
    {
      CStorage root = m_pStorage->Root();
      std::unique_ptr<CStorageStream> stream = root.OpenStream(kContentsStream);
      CArchive ar(stream.get(), CArchive::load, kContentsBufferSize);
      ar.m_strFileName = path;
      Serialize(ar);
      ar.Close();
    }
    if (!m_pStorage->IsReadOnly()) m_pStorage->Root().DestroyElement(kContentsStream);  // not kept in memory
    m_bModified = FALSE;
    if (app.GetSerializeError()) {
      DeleteContents();
      ReleaseStorage();
    }
    return TRUE;
  } catch (const CException& e) {
    m_strLastError = e.GetErrorMessage();
  } catch (const std::exception& e) {
    m_strLastError = e.what();
  }
  DeleteContents();
  ReleaseStorage();
  m_bModified = FALSE;
  return FALSE;
}

// ---- Closing -------------------------------------------------------------------------------------------

BOOL CPrjDoc::OnFileClose() {
  CQuorvelApp& app = GetProgram();
  if (IsModified() && !IsTemplate()) {
    CString question;
    question.Format(qv::LoadStringOrEmpty(51463).GetString(), GetProjectFilePath().GetString());
    const int answer = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    m_bClosing = TRUE;
    if (answer == IDYES && !OnSaveDocument(GetProjectFilePath())) {
      m_bClosing = FALSE;
      return FALSE;
    }
    SetProjectModified(FALSE, TRUE);
  }
  const BOOL converting = app.m_bConversionInProgress;
  const CString lastSaveAs = app.m_strLastSaveAsPath;
  const BOOL cancelled = app.IsSaveAsCancelled();
  OnCloseDocument();  // the document may be gone from here on
  if (!converting) {
    CPrjDoc* next = nullptr;
    const CString closeAfter = qv::GetProfileText(app.GetIniFilePath(), "Properties", "ClosePrjAfterSaveAs", "True");
    if (!lastSaveAs.IsEmpty() && closeAfter.CompareNoCase("True") == 0 && !cancelled)
      next = qv::document::FindOpenProject(app, lastSaveAs);
    // Else the project the windows made active as this one went (the one
    // whose page came to the top), else the first one open.
    const std::vector<CPrjDoc*>& open = app.GetProjectList();
    if (!next && std::find(open.begin(), open.end(), app.GetActiveDocument()) != open.end())
      next = app.GetActiveDocument();
    if (!next && !open.empty()) next = open.front();
    app.SetActiveDocument(next);
  }
  return TRUE;
}

bool CPrjDoc::BeginClose() {
  CQuorvelApp& app = GetProgram();
  // A rich project's sound heard from its join map ends with it, and its
  // working folder goes.
  if (IsKelvoGraphicsProject()) {
    PreviewSound(CString());
    RemovePelixProjectFolder();
  }
  if (m_bClosing && app.IsWizardMode()) return false;
  m_bClosing = TRUE;
  if (IHardKeyManager* manager = m_pHardButtonMgr) {
    m_pHardButtonMgr = nullptr;
    manager->CloseWithoutCommit();
  }
  app.UnregisterProject(this);
  if (app.GetProjectList().empty()) pnlSetCurrentPanelType("");
  return true;
}

void CPrjDoc::OnCloseDocument() {
  if (!BeginClose()) return;
  // The windows that show the project let go of it, its pages and objects
  // now, before anything of it goes: none of them is painted or called
  // later with what is gone.
  AnnounceClosing();
  CloseAllPages(FALSE);
  // The join manager goes with its project (no "ActiveIndex" is kept).
  CloseJoinManager(FALSE);
  // The owner counts the pages its other projects have open.
  if (m_pContext && m_pContext->projectClosed) m_pContext->projectClosed();
  ReleaseStorage();
  if (CQPCDocTemplate* docTemplate = GetProgram().GetDocTemplate()) docTemplate->DestroyDocument(this);
}

void CPrjDoc::CloseForProcessEnd() {
  if (BeginClose()) ReleaseStorage();
}

void CPrjDoc::CloseQuietly() {
  m_bClosing = FALSE;
  GetProgram().UnregisterProject(this);
  OnCloseDocument();
}

BOOL CPrjDoc::CanClosePageFrame(CPrjItem* page) {
  CQuorvelApp& app = GetProgram();
  if (!page) return TRUE;
  page->SetClosing(TRUE);
  app.m_bPageClose = FALSE;
  BOOL modified = FALSE;
  const int answer = page->PromptKeepChanges(&modified);
  if (answer == IDCANCEL) {
    page->SetClosing(FALSE);
    app.m_bPageClose = TRUE;
    return FALSE;
  }
  BOOL removed = FALSE;
  if (answer == IDYES) {
    SetProjectModified(TRUE, TRUE);
    page->FreeUndoHistory();
  } else if (modified) {
    if (!page->IsNewPage() || page->IsWindowLayout()) {
      page->SetModified(FALSE);
      page->FreeUndoHistory();
    } else {
      page->FreeUndoHistory();
      page->SetDeleted(TRUE);
      removed = TRUE;
      // The tool hears that the page went (one page, then the batch's end).
      if (CConfigToolLink* tool = app.GetDrivingTool()) {
        tool->NotifyPageDeleted(page, 0);
        tool->NotifyPageDeleted(nullptr, 0);
      }
    }
  }
  if (m_pActivePageItem == page) m_pActivePageItem = nullptr;
  // The tool hears that nothing is selected and how the page closed
  // (kept, and whether it had changes) while the page is still there.
  if (CConfigToolLink* tool = app.GetDrivingTool(); tool && !removed) {
    tool->NotifyNoObjectSelected(1);
    tool->NotifyPageClosed(page, answer == IDYES ? 1 : 0, modified ? 1 : 0);
  }
  return TRUE;
}

BOOL CPrjDoc::CanCloseProjectFrame() {
  if (GetPageCount() > 0 && m_strFirstPageName.IsEmpty() && !CheckFirstPage()) return FALSE;
  CloseAllPages(FALSE);
  if (IsModified() && !IsTemplate()) {
    CString question;
    question.Format(qv::LoadStringOrEmpty(51463).GetString(), GetProjectFilePath().GetString());
    const int answer = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    // A save that fails keeps the project open and its changes with it.
    if (answer == IDYES && !OnSaveDocument(GetProjectFilePath())) return FALSE;
    SetProjectModified(FALSE, TRUE);
  }
  return TRUE;
}

// ---- Deleting a project ------------------------------------------------------------------------------

void CPrjDoc::DeleteProjectFiles() {
  const CString path = GetProjectFilePath();
  CloseAllPages(FALSE);
  DeleteContents();
  SetProjectModified(FALSE, TRUE);
  ReleaseStorage();
  CPathName(path).Delete();
  for (UINT id : {32907u, 51497u, 51227u, 51572u}) {
    CString extension = qv::LoadStringOrEmpty(id);
    extension.MakeLower();
    CPathName other(path);
    other.SetExtension(extension);
    other.Delete();
  }
  CPathName backup(path);
  backup.SetExtension("ASV");
  backup.Delete();
  CPathName(GetAutoSavePath()).Delete();
  CString web = qv::LoadStringOrEmpty(51573);
  web.MakeLower();
  CPathName webFolder(path);
  webFolder.SetExtension(web);
  std::error_code ec;
  const fs::path java = fs::path(qv::NativePath(webFolder.GetPath())) / "Java";
  // Only the project's own output goes; folders that still hold other
  // files stay.
  DeleteJavaFolderFiles(webFolder.GetPath(), TRUE);
  fs::remove(java / "Media", ec);
  fs::remove(java, ec);
  fs::remove(qv::NativePath(webFolder.GetPath()), ec);
}
