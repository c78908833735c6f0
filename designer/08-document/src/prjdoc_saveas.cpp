// Save As: a copy of the project under a new path, opened as a document of
// its own and, for another panel type, converted there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "qvdocument/panelchange.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace {

namespace fs = std::filesystem;

// The folder of temporary files: $TMPDIR, else /tmp.
fs::path TemporaryFolder() {
  // A TMPDIR that is set but empty counts as unset.
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp && *tmp ? tmp : "/tmp");
}

// TRUE when the folder is the temporary folder or lies below it.
bool InTemporaryFolder(const CString& folder) {
  // Both paths are made canonical first, so links and ".." do not hide the folder, even where its
  // last parts do not exist yet. An empty folder means the current directory, and a path that
  // cannot be resolved answers false.
  std::error_code ec;
  const fs::path temp = fs::weakly_canonical(TemporaryFolder(), ec);
  if (ec || temp.empty()) return false;
  const fs::path target = fs::weakly_canonical(qv::NativePath(folder.IsEmpty() ? CString(".") : folder), ec);
  if (ec) return false;
  auto t = target.begin();
  // Whole path parts are compared, not characters: with /tmp as the temporary folder, /tmp/a
  // matches "/" and "tmp" and is inside, while /tmpx fails at its second part.
  for (auto p = temp.begin(); p != temp.end(); ++p, ++t) {
    if (p->empty()) continue;  // a trailing separator
    if (t == target.end() || *t != *p) return false;
  }
  return true;
}

// The compiled file of a project: its path with the extension "hex" for
// panel codes 1, 5, 7 and 8, else "QVZ".
CString CompiledFile(const CString& projectPath, int panelCode) {
  CPathName name(projectPath);
  name.SetExtension((panelCode == pnl::kCodeSingleState || panelCode == pnl::kCodeRemote ||
                     panelCode == pnl::kCodeHandheld || panelCode == pnl::kCodeRichClock)
                        ? "hex"
                        : "QVZ");
  return name.GetPath();
}

// Copies a file over another: the target is replaced whole or stays.
bool ReplaceWithCopy(const CString& source, const CString& target) {
  const std::string from = qv::NativePath(source);
  // The copy goes to the temporary file first. An empty string means success both from the lambda
  // and from WriteFileAtomically, hence the closing empty().
  return qv::WriteFileAtomically(qv::NativePath(target),
                                 [&](const std::string& temporary) -> std::string {
                                   std::error_code ec;
                                   fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
                                   return ec ? ec.message() : std::string();
                                 })
      .empty();
}

}  // namespace

// Answers 1 or 0. Without reportTo the question is answered silently, so it can be asked without
// showing messages.
int CPrjDoc::CanConvertPanel(const CString& source, const CString& target, CPrjDoc* reportTo) {
  const int codeA = pnlGetPanelCodeForPanel(source);
  const int codeB = pnlGetPanelCodeForPanel(target);
  const int compilerA = pnlGetCompilerTypeForPanel(source);
  const int compilerB = pnlGetCompilerTypeForPanel(target);
  int answer = 1;
  // Each pair refuses when just one side is of that kind: handheld to handheld passes this test,
  // handheld to anything else does not.
  if ((codeA == pnl::kCodeHandheld) != (codeB == pnl::kCodeHandheld) ||
      (compilerA == pnl::kCompilerZkt) != (compilerB == pnl::kCompilerZkt) ||
      (compilerA == pnl::kCompilerZdlx) != (compilerB == pnl::kCompilerZdlx) ||
      (codeA == pnl::kCodeRichControls) != (codeB == pnl::kCodeRichControls))
    answer = 0;
  // This target has its own message and returns at once, so the general one does not follow. A
  // pair already refused above gets the general message instead.
  if (answer && codeB == pnl::kCodeBrowser) {
    if (reportTo) reportTo->Report("The BROWSER project type is no longer supported.", MB_OK);
    return 0;
  }
  // The target comes first in this call, the reverse of this method's own parameters.
  if (answer && pnlCanSaveAs2ThisPanel(target, source) == 0) answer = 0;
  if (!answer && reportTo) {
    CString text;
    text.Format("Quorvel cannot convert this project to panel type %s.", target.GetString());
    reportTo->Report(text, MB_OK);
  }
  return answer;
}

// A null request stands for a cancelled Save As: the device names are already emptied by then, and
// only the cancel flag is set. An empty target panel type keeps the document's own. The outcome of
// SaveAsPanel is not passed on; the opened copy is left in m_pSaveAsResult.
void CPrjDoc::OnFileSaveAs(const SaveAsRequest* request) {
  CQuorvelApp& app = GetProgram();
  if (app.m_bMemoryLimitReached) {
    Report(
        "Warning! Allocated memory limit has been reached.\nPlease close some projects, pages or other "
        "applications to free up memory.",
        MB_OK);
    return;
  }
  const CString current = GetProjectFilePath();
  app.m_strDeviceName.Empty();
  app.m_strCustomDeviceName.Empty();
  if (!request) {
    app.SetSaveAsCancelled(TRUE);
    return;
  }
  m_prjData.m_nAndroidDevice = request->deviceIndex;
  app.m_nDeviceIndex = request->deviceIndex;
  app.m_strDeviceName = request->deviceName;
  const CString target = request->targetPanelType.IsEmpty() ? m_strPanelType : request->targetPanelType;
  SaveAsPanel(current, request->newPath, m_strPanelType, target);
}

// Writes this document to newPath, opens that file as the copy, and converts the copy where
// needed. Returns 1 on success and 0 on failure; when only the conversion fails, the copy is open
// and m_pSaveAsResult may already point to it. m_bSaveAs is restored by hand before each return,
// so a new exit must do the same, and must call clearConversion once the convert panels are set.
int CPrjDoc::SaveAsPanel(const CString& sourcePath, const CString& newPath, const CString& sourcePanelType,
                         const CString& targetPanelType) {
  CQuorvelApp& app = GetProgram();
  m_pSaveAsResult = nullptr;
  const BOOL savedFlag = app.m_bSaveAs;
  app.m_bSaveAs = TRUE;
  auto clearConversion = [&app] {
    app.m_strConvertSourcePanel.Empty();
    app.m_strConvertTargetPanel.Empty();
  };
  const CString folder = CPathName(newPath).GetDirectory();
  // Checked before anything is written. In quiet mode the check is skipped, and such a folder is
  // accepted.
  if (!IsQuietMode() && InTemporaryFolder(folder)) {
    CString text;
    text.Format(
        "Could not save the project to the directory designated for Windows temporary files:\n%s.\nPlease "
        "select a new directory.",
        folder.GetString());
    AppMessageBox(text, MB_OK);
    app.m_bSaveAs = savedFlag;
    return 0;
  }
  app.m_nSourcePageWidth = m_prjData.m_nPageWidth;
  app.m_nSourcePageHeight = m_prjData.m_nPageHeight;
  if (!CanConvertPanel(m_strPanelType, targetPanelType, this)) {
    app.m_bSaveAs = savedFlag;
    return 0;
  }
  const BOOL savedPng = app.m_bPngWarningSuppressed;
  app.m_bPngWarningSuppressed = TRUE;
  SetSaveProgressTexts(CString(), 0);
  const BOOL written = OnSaveDocument(newPath);
  // Put back before the result is looked at, so a failed save restores it too.
  app.m_bPngWarningSuppressed = savedPng;
  if (!written) {
    clearConversion();
    app.m_bSaveAs = savedFlag;
    return 0;
  }

  // What the conversion needs of this document, kept before it may close.
  SourceState source;
  source.data = std::make_unique<CPrjData>();
  source.data->CopyFrom(m_prjData);
  source.path = m_prjData.GetOwner() ? GetProjectFilePath() : CString();
  source.panelType = sourcePanelType;
  source.pageWidth = m_prjData.m_nPageWidth;
  source.pageHeight = m_prjData.m_nPageHeight;
  source.releaseOutput = m_bReleaseOutput;
  source.compileLog = m_bCompileLog;
  source.panelCode = pnlGetPanelCodeForPanel(sourcePanelType);
  // The hard-key rows are read now because ConvertCopy applies them only after the target's keys
  // are in place, when this document may be closed.
  if (IsKelvoGraphicsProject()) source.kelvoKeys = ReadKelvoHardKeyRows();

  const BOOL differ = sourcePanelType != targetPanelType;
  BOOL reopened = FALSE;
  CPrjDoc* self = this;
  if (differ) {
    app.m_bSaveAs = TRUE;
    app.m_strConvertTargetPanel = targetPanelType;
    app.m_strConvertSourcePanel = sourcePanelType;
    // When newPath is this document's own file, the copy cannot be opened beside it. If the close
    // is refused, the Save As ends with 0 although the file has already been written.
    if (qv::document::FindOpenProject(app, newPath) == this) {
      // The copy replaced this project's own file: the project closes first.
      if (!OnFileClose()) {
        clearConversion();
        app.m_bSaveAs = savedFlag;
        return 0;
      }
      // Tells ConvertCopy to put the kept data back before it touches the special pages, and
      // ConvertToPanel to take newPath as the source path.
      reopened = TRUE;
      // The code below tests self before it writes to this document.
      self = nullptr;  // this document may be gone
    }
  }
  // The copy opens and converts as an internal operation of the program:
  // it makes no special pages of its own on the way.
  struct InternalOperation {
    CQuorvelApp& app;
    BOOL saved;
    ~InternalOperation() { app.m_bInternalOperation = saved; }
  } internal{app, app.m_bInternalOperation};
  // Raised only for a change of panel; the destructor puts the earlier value back on every way out
  // below.
  if (differ) app.m_bInternalOperation = TRUE;
  CPrjDoc* copy = qv::document::OpenProjectFile(app, newPath, sourcePanelType);
  // If the open gives no document, a project already open under that path is taken as the copy.
  if (!copy) copy = qv::document::FindOpenProject(app, newPath);
  if (!copy) {
    clearConversion();
    app.m_bSaveAs = savedFlag;
    return 0;
  }
  if (self) self->m_pSaveAsResult = copy;
  // Null when this document was closed or is itself the copy, so the conversion gets a source
  // document only when there is a separate one.
  source.document = self != copy ? self : nullptr;
  app.m_strLastSaveAsPath = newPath;
  int result = 1;
  // A pending custom size goes through the conversion even with the panel type unchanged;
  // ConvertToPanel clears that flag on both of its exits.
  if (differ || app.m_bPendingCustomSize) {
    if (!copy->ConvertCopy(targetPanelType, newPath, source, reopened)) result = 0;
  }
  app.m_bSaveAs = FALSE;
  // With the panel type unchanged the compiled file goes along, as from a/one.QVZ to b/two.QVZ.
  // After a conversion it would belong to the old panel. A missing file or a failed copy does not
  // change the result.
  if (!differ && !copy->IsKelvoGraphicsProject()) {
    const CString fromCompiled = CompiledFile(sourcePath, source.panelCode);
    const CString toCompiled = CompiledFile(newPath, source.panelCode);
    // Holds the mode of the source file, which the copy takes over with owner write added: 0444
    // becomes 0644.
    struct stat st;
    if (fromCompiled != toCompiled && ::stat(qv::NativePath(fromCompiled).c_str(), &st) == 0 &&
        ReplaceWithCopy(fromCompiled, toCompiled))
      ::chmod(qv::NativePath(toCompiled).c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
  if (self) {
    self->m_prjData.m_strWebText[0] = newPath;
    self->MarkUndoSavePoint();
  }
  clearConversion();
  app.m_bSaveAs = savedFlag;
  return result;
}

// One value fills both effects and both times of each page; ConvertCopy passes -1 or 1. Items that
// are not pages come out of the downcast as null and are skipped.
void CPrjDoc::SetTransitionDefaults(int value) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = DYNAMIC_DOWNCAST(CPrjItem, m_items.GetNext(pos));
    if (!page) continue;
    CPageData& data = *page->GetPageData();
    data.m_nInitialEffect = data.m_nFinalEffect = value;
    data.m_nInitialTime = data.m_nFinalTime = value;
  }
}

// Runs on the copy before ConvertToPanel, so the pages are brought in while the document still
// carries the source's panel name.
void CPrjDoc::BringSpecialPagesToPanel(const CString& target, const CString& sourcePanel) {
  CQuorvelApp& app = GetProgram();
  // The copy asks the target's panel from here: it takes the target's
  // special pages and features before it takes the target's name.
  const WorkingPanel working(*this, target);
  // The limit of 50 leaves the last of the 51 bytes for the closing zero. A panel without a
  // template ends with an empty name, so two such panels compare equal and the system bar steps
  // below are skipped.
  char targetBar[51] = {}, sourceBar[51] = {};
  const BOOL targetHasTemplate = pnlGetSystemBarTemplateNameForPanel(target, targetBar, 50);
  if (!pnlGetSystemBarTemplateNameForPanel(sourcePanel, sourceBar, 50)) sourceBar[0] = 0;
  if (!targetHasTemplate) targetBar[0] = 0;
  const bool templatesDiffer = CString(targetBar) != CString(sourceBar);
  // The system bar: the target's own from its template, else the target's
  // default bar in place of one that came from the source's template.
  if ((target == "HMDX-10" || targetHasTemplate) && templatesDiffer) {
    ImportSystemBarPage(target, CString(), CString());
  } else if (sourcePanel != target && pnlHasSystemBarForPanel(target) && templatesDiffer) {
    RemoveSystemBarPages();
    const int width = m_prjData.m_nPageWidth, height = m_prjData.m_nPageHeight;
    // The low word is the width and the high word the height: 0x03000400 gives 1024 by 768. The
    // project has this size only while the bar is made; its own size comes back below.
    const DWORD size = pnlGetMaxPageSizeForPanel(target);
    m_prjData.m_nPageWidth = LOWORD(size);
    m_prjData.m_nPageHeight = HIWORD(size);
    const BOOL internal = app.m_bInternalOperation;
    // An internal operation makes no special pages, so the flag is lowered just for this call.
    app.m_bInternalOperation = FALSE;
    CreateSystemBarPage(target);
    app.m_bInternalOperation = internal;
    m_prjData.m_nPageWidth = width;
    m_prjData.m_nPageHeight = height;
  }
  char docking[51] = {};
  if (pnlGetDSWTemplateNameForPanel(target, docking, 50)) {
    // A docking release page that came with the source is kept; the template is imported only when
    // there is none.
    bool has = false;
    CPrjDocIterator it(this);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) has = has || page->IsDockingReleasePage();
    if (!has) ImportDockingReleasePage(target, CString(), CString());
  }
  if ((pnlGetPageGroupType(target) != 0 || targetHasTemplate) && templatesDiffer)
    ImportPageGroupIndicator(target, CString(), CString());
  // Then the rest of the target's features: what it cannot show leaves the
  // copy (and is reported), so that the saved copy holds what an open keeps.
  ApplyPanelFeatures(target);
  ShowUnsupportedReport();
}

// Runs on the copy, and the order counts: special pages, panel change, hard keys, transitions,
// final save. A failed ConvertToPanel does not stop the later steps, but the result stays FALSE
// even if the last save succeeds.
BOOL CPrjDoc::ConvertCopy(const CString& target, const CString& newPath, const SourceState& source, BOOL reopened) {
  CQuorvelApp& app = GetProgram();
  const CString& sourcePanel = source.panelType;
  // Only a reopened copy takes the kept data here; another copy takes it in ConvertToPanel, after
  // its special pages are in.
  if (reopened) {
    m_prjData.m_strPanelType = sourcePanel;
    m_prjData.CopyFrom(*source.data);
  }
  if (target != sourcePanel) BringSpecialPagesToPanel(target, sourcePanel);
  m_bFlashContainerSupport = pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, target) == 2 ? TRUE : FALSE;
  BOOL saved = ConvertToPanel(target, newPath, source, reopened);
  if (pnlGetPanelCodeForPanel(target) != pnl::kCodeRich) m_prjData.m_nKeyboardSerialJoin = 0;
  // A page size of 1024 by 768 gives "1024x768"; a resolution already set is left alone.
  if (pnlGetPanelSizeTypeForPanel(target) == 3 && m_prjData.m_strResolution.IsEmpty())
    m_prjData.m_strResolution.Format("%d%s%d", m_prjData.m_nPageWidth, "x", m_prjData.m_nPageHeight);
  // The keys are synchronised after ConvertToPanel has set the new panel and before the source's
  // kept rows are laid over them.
  SyncProjectHardKeys();
  SyncAllPageHardKeys();
  // The Kelvo Graphics keys the source had, brought to the target's keys.
  if (target != sourcePanel && IsKelvoGraphicsProject()) TakeKelvoHardKeys(source.kelvoKeys, source.document);
  // The search by name keeps a project that already has this page from getting a second one.
  if (pnlGetWinLayout(target) && !pnlGetWinLayout(sourcePanel) && !FindPageByName("Window Layout 1")) {
    if (CPrjItem* layout = CreatePageItem("Window Layout 1", FALSE)) layout->GetPageData()->m_nKind = 6;
  }
  const int compilerT = pnlGetCompilerTypeForPanel(target);
  const int compilerS = pnlGetCompilerTypeForPanel(sourcePanel);
  // Only crossing into or out of this compiler type resets the transitions: -1 on the way in, 1 on
  // the way out. With the same type on both sides the pages keep their values.
  if (compilerT == pnl::kCompilerXmlPages && compilerS != pnl::kCompilerXmlPages) SetTransitionDefaults(-1);
  if (compilerS == pnl::kCompilerXmlPages && compilerT != pnl::kCompilerXmlPages) SetTransitionDefaults(1);
  if (!pnlHasSystemBarForPanel(target) && pnlHasSystemBarForPanel(sourcePanel)) RemoveSystemBarReferences();
  // The converted copy is saved again; a failure is reported by the save
  // and makes the Save As fail.
  if (!OnSaveDocument(GetProjectFilePath())) saved = FALSE;
  (void)app;
  return saved;
}

// The panel is set first, then the project data, then the pages, then the panel name in the data,
// then the save. If the pages cannot change, it returns before the save, with the document already
// set to the target panel.
BOOL CPrjDoc::ConvertToPanel(const CString& target, const CString& newPath, const SourceState& source, BOOL reopened) {
  CQuorvelApp& app = GetProgram();
  // Used below to recognise a project text that still holds the old path.
  const CString sourcePath = reopened ? newPath : source.path;
  SetPanelType(target);
  const int code = pnlGetPanelCodeForPanel(target);
  // An invalid panel is only logged here; the conversion goes on.
  if (!GetPanel().IsValid()) {
    CString text;
    text.Format("NVPANEL: PrjDocOnMsg line 1319: the panel database reported error %d.", PNL_ERR_UNKNOWN_PANEL);
    LogMessage(text);
  }
  if (code != pnl::kCodeHandheld) RebuildValidObjectTypes();
  m_strTitle = CPathName(newPath).GetFileName();
  if (!reopened) m_prjData.CopyFrom(*source.data);
  // The pages move to the new panel before the project data names it.
  if (!PanelChange().ChangePanelType(target, source.panelType)) {
    Report("Quorvel cannot convert this project to panel type " + target + ".\n" + PanelChange().GetPanelChangeError(),
           MB_ICONWARNING);
    app.m_bPendingCustomSize = FALSE;
    return FALSE;
  }
  m_prjData.m_strPanelType = target;
  if (!app.IsWizardMode()) {
    // The text follows the copy only if it was empty or held the old path; other text stays.
    // Wizard mode leaves it as it is.
    CString& name = m_prjData.m_strProjectText[2];
    if (name.IsEmpty() || name.CompareNoCase(sourcePath) == 0) name = newPath;
  }
  m_bReleaseOutput = source.releaseOutput != 0 ? 1 : 0;
  m_bCompileLog = source.compileLog;
  app.m_bConversionInProgress = TRUE;
  const BOOL saved = OnSaveDocument(GetProjectFilePath());
  MarkUndoSavePoint();
  app.m_bConversionInProgress = FALSE;
  // Cleared after the save above, so it reaches the file with the second save in ConvertCopy.
  if (GetPanel().LogicEnabled()) m_prjData.m_bSimulationMode = 0;
  // Cleared here and on the failure exit, so a later Save As to the same panel type does not
  // convert again because of it.
  app.m_bPendingCustomSize = FALSE;
  return saved;
}
