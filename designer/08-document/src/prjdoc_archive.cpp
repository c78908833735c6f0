// The project document's archive record: the header fields, then the
// project data, the theme manager and the document's items.
#include <new>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/exceptions.h"
#include "qvcore/stringtable.h"
#include "qvdocument/docutil.h"
#include "qvdocument/pageprefetch.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/pathname.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvthemes/thememgr.h"

namespace {

// Reports a refusal of the record to the project (unless the
// configuration tool drives the program) and records the failed load.
void Refuse(CPrjDoc& project, const CString& text, UINT icon, bool evenInWizardMode = false) {
  CQuorvelApp& app = project.GetProgram();
  if (!app.IsWizardMode() || evenInWizardMode) {
    project.Report(text, icon);
    app.SetSerializeErrorShown(TRUE);
  }
  app.SetSerializeError(TRUE);
}

// Thrown when the designer cancels a save or an opening in its progress
// window: the file is left as it was, no failure is shown and the log
// line tells what was stopped.
struct WorkCancelled : CException {
  explicit WorkCancelled(const char* what) : CException(what) {}
};

// A project of more pages than this is saved under the progress window,
// and one of more items than this opened under it.
constexpr INT_PTR kSaveProgressPages = 50;

// The progress window over the items as they are written or read (none
// when not wanted): each step names the page it is at, and a confirmed
// Cancel throws.
class ItemsProgress {
 public:
  ItemsProgress(CPrjDoc& document, bool wanted, int range, const char* title, const char* text)
      : m_document(wanted ? &document : nullptr) {
    if (!m_document) return;
    m_document->ShowProgress(range, 1);
    m_document->SetProgressTitle(title);
    m_document->SetProgressText(text);
  }
  ~ItemsProgress() {
    if (m_document) m_document->EndProgress();
  }
  ItemsProgress(const ItemsProgress&) = delete;
  ItemsProgress& operator=(const ItemsProgress&) = delete;
  bool Shown() const { return m_document != nullptr; }
  void Step(CObject* item, const char* cancelled) {
    if (!m_document) return;
    m_document->StepProgress();
    if (auto* page = dynamic_cast<CPrjItem*>(item)) m_document->SetProgressText(page->GetPageName());
    if (m_document->IsProgressCancelled()) throw WorkCancelled(cancelled);
  }

 private:
  CPrjDoc* m_document;
};

CString FormatText(UINT id, const char* a, const char* b = nullptr) {
  CString text;
  text.Format(qv::LoadStringOrEmpty(id).GetString(), a, b ? b : a);
  return text;
}

}  // namespace

void CPrjDoc::Serialize(CArchive& ar) {
  CQuorvelApp& app = GetProgram();
  m_nPagesLoaded = 0;
  ar.m_pDocument = this;
  ar.Context().taggedFormat = false;
  // The message of the innermost record that gave one, else the project's
  // own (none after the memory watchdog tripped).
  auto fail = [&](const CString& detail) {
    CString text;
    if (!app.m_bMemoryLimitHit) {
      text.Format(qv::LoadStringOrEmpty(ar.IsLoading() ? 51441 : 51442).GetString(), "Project");
      if (!detail.IsEmpty()) text += "\n\n" + detail;
    }
    qv::document::ReportArchiveFailure(ar, text);
    app.m_bMemoryLimitHit = FALSE;
  };
  try {
    // The references of rich pages record the positions of the pages
    // they show as they are now.
    if (ar.IsStoring() && IsKelvoGraphicsProject()) UpdateSubpageReferencePageIds();
    SerializeHeader(ar);
    if (!app.GetSerializeError()) SerializeTail(ar);
    // A read project of a rich-control panel needs the installed player
    // and controls; the check says why it cannot be opened.
    if (ar.IsLoading() && !app.GetSerializeError() && !CheckKelvoGraphicsSupport()) {
      app.SetSerializeError(TRUE);
      app.SetSerializeErrorShown(TRUE);
    }
    // The controls added to rich pages are saved now: discarding a page's
    // changes later no longer takes them away.
    if (ar.IsStoring() && !app.GetSerializeError() && IsKelvoGraphicsProject()) {
      CPrjDocIterator it(this);
      for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
        if (page->IsFlashPage()) page->GetFlashContainer().DropUnsavedChildren(1);
    }
  } catch (const WorkCancelled&) {
    app.SetSerializeError(TRUE);
    app.SetSerializeErrorShown(TRUE);
    CString line;
    if (ar.IsStoring())
      line.Format("The save was cancelled; %s is unchanged.", ar.m_strFileName.GetString());
    else
      line.Format("The opening of %s was cancelled.", ar.m_strFileName.GetString());
    LogMessage(line);
  } catch (const CException& e) {
    fail(e.GetErrorMessage());
  } catch (const std::bad_alloc&) {
    fail(CMemoryException().GetErrorMessage());
  }
  app.m_strLoadingPanelName.Empty();
}

void CPrjDoc::SerializeHeader(CArchive& ar) {
  CQuorvelApp& app = GetProgram();
  const unsigned product = static_cast<unsigned>(app.GetProductVersionNumber());
  if (ar.IsStoring()) {
    m_nFileVersion = static_cast<int>(product);
    ar.Context().fileVersion = m_nFileVersion;
    ar << m_nFileVersion << m_strFirstPageName << m_strPanelType << m_nReserved << m_bReleaseOutput << m_bCompileLog
       << m_bInsertRemapFile << m_strRemapFile;
    m_nPanelId = pnlGetPanelIDForPanel(m_strPanelType);
    ar << m_nPanelId << m_bFlashPageProject << static_cast<int>(m_themes.size());
    for (const CString& theme : m_themes) ar << theme;
    if (m_bFlashPageProject && product >= 6000) {
      ar << static_cast<int>(m_compileRecords.size());
      for (const CString& name : m_compileRecords) ar << name;
    }
    return;
  }

  int stored = 0;
  ar >> stored;
  unsigned v = static_cast<unsigned>(stored);
  if (v == 560100 || v == 560200) v = 5600;
  m_nFileVersion = static_cast<int>(v);
  ar.Context().fileVersion = m_nFileVersion;
  ar >> m_strFirstPageName >> m_strPanelType;
  if (m_strPanelType == "BROWSER") {
    Refuse(*this,
           "The BROWSER project type is no longer supported. Please use version 3.8.xx or earlier for a BROWSER "
           "project.",
           MB_ICONINFORMATION);
    return;
  }
  if (v > product) {
    CString version;
    version.Format("%u.%u.%02u", v / 1000, (v / 100) % 10, v % 100);
    Refuse(*this, FormatText(51481, version), MB_ICONINFORMATION);
    return;
  }
  if (v < product && !app.IsWizardMode() && !IsTemplate() && !app.m_bOpenedFromArchive) {
    CString version;
    version.Format("v%u.%u", v / 1000, (v / 100) % 10);
    if (AppMessageBox(FormatText(51582, version), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      app.SetSerializeError(TRUE);
      app.SetSerializeErrorShown(TRUE);
      return;
    }
  }
  // A panel type stored under a former name reads as the type it now is.
  char renamed[80] = {};
  if (pnlGetRenamedPanelType(m_strPanelType, renamed, sizeof renamed)) m_strPanelType = renamed;
  if (v >= 2200) ar >> m_nReserved >> m_bReleaseOutput >> m_bCompileLog;
  if (v >= 2300) ar >> m_bInsertRemapFile >> m_strRemapFile;
  if (v >= 3500) {
    ar >> m_nPanelId;
    char name[PNL_TEXT_SIZE] = {};
    // The stored id names the panel, unless the stored panel type was kept
    // under that id before it got an id of its own (two panels once shared
    // one).
    if (m_nPanelId > 0 && !pnlIsFormerPanelID(m_strPanelType, m_nPanelId) &&
        pnlGetPanelNameFromID(name, m_nPanelId, sizeof name) && name[0]) {
      m_strPanelType = name;
      app.m_strLoadingPanelName = name;
    }
  }
  if (v >= 5000) {
    int flag = 0;
    ar >> flag;
    if (flag != 0) {
      m_bFlashPageProject = TRUE;
      m_strKelvoThemeFolder = "\\Pelix\\" + CPathName(GetProjectFilePath()).GetFileTitle();
      LogMessage("****** NEW PROJECT *******");
    }
    const int count = qv::model::ReadCount32(ar, 1, "of project themes");
    for (int i = 0; i < count; ++i) {
      CString path;
      ar >> path;
      const CString name = CPathName(path).GetFileName();
      AddProjectTheme(name);
      m_themeNamesRead.push_back(name);
    }
    if (m_bFlashPageProject && m_themes.empty() && qv::document::InstalledThemes(*this).empty()) {
      // Shown in wizard mode too: nothing can be done without a theme.
      Refuse(*this, "No themes were found installed on this machine. Cannot continue loading the project", MB_OK, true);
      return;
    }
    if (m_bFlashPageProject && v >= 6000) {
      const int records = qv::model::ReadCount32(ar, 1, "of compile records");
      m_compileRecords.clear();
      for (int i = 0; i < records; ++i) {
        CString name;
        ar >> name;
        m_compileRecords.push_back(name);
      }
    }
  }
  if (!pnlIsValidPanelType(m_strPanelType)) {
    const BOOL allowed = app.IsWizardMode() && pnlIsValidSBPanelType(m_strPanelType);
    if (!allowed) {
      CString text;
      text.Format("The panel type %s is not supported by the installed database.", m_strPanelType.GetString());
      app.m_strLastPanelType.Empty();
      Refuse(*this, text, MB_OK);
      return;
    }
  }
  if (app.GetSerializeError()) return;
  m_nMaxDisplayListSize = GetPanel().GetMaxDisplayListSize();
}

void CPrjDoc::SerializeTail(CArchive& ar) {
  const unsigned v = static_cast<unsigned>(m_nFileVersion);
  m_prjData.Serialize(ar);
  m_prjData.m_strPanelType = m_strPanelType;
  if (v >= 2400) m_pThemeMgr->Serialize(ar);
  SerializeItems(ar);
  if (v >= 5000 && m_bFlashPageProject) SerializeKelvoProject(ar);
  if (ar.IsStoring()) return;
  // Loading a project that is not a Kelvo Graphics project.
  m_bFlashContainerSupport = GetPanel().IsPropSupport(pnl::kPropRichControlProjects, 0, 1) == 2 ? TRUE : FALSE;
  if (!IsTemplate()) {
    const unsigned build = static_cast<unsigned>(m_prjData.m_nVersion);
    // Objects of projects made from the panel's page template by builds
    // 4300-5228 take the texts of the template's objects.
    if (m_bFlashContainerSupport && !m_bFlashPageProject && build >= 4300 && build <= 5228 &&
        !GetProgram().m_bPageImport)
      TakeObjectTextsFromPageTemplate();
    if (m_bFlashContainerSupport && build >= 4300 && build <= 5499) ApplyHardKeyWakeUp();
  }
}

void CPrjDoc::SerializeItems(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_items.GetCount());
    // Each item and each object of a page is written as an object.
    size_t objects = static_cast<size_t>(m_items.GetCount());
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(m_items.GetNext(pos)))
        if (CObList* list = page->GetDrawObjList()) objects += static_cast<size_t>(list->GetCount());
    ar.ReserveObjects(objects);
    // A large project is written under the progress window (an automatic
    // save never is); its Cancel stops the save before the file is
    // replaced.
    ItemsProgress progress(*this, !m_bAutoSave && !m_bProgressShown && GetPageCount() > kSaveProgressPages,
                           static_cast<int>(m_items.GetCount()) + 2, "Saving project",
                           "Saving in progress. Please wait...");
    // The window the save shows already (a Kelvo Graphics project's, or
    // that of the work that asked for the save) counts the pages written,
    // keeping its text; its Cancel stops a manual save the same way.
    const bool stepShown = m_bProgressShown && m_progressWnd && !progress.Shown();
    qv::document::PagePrefetch prefetch;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
      CObject* item = m_items.GetNext(pos);
      if (auto* page = dynamic_cast<CPrjItem*>(item)) prefetch.Run(page, true);
      progress.Step(item, "the save was cancelled");
      if (stepShown && dynamic_cast<CPrjItem*>(item)) {
        StepProgress();
        if (!m_bAutoSave && IsProgressCancelled()) throw WorkCancelled("the save was cancelled");
      }
      ar.WriteObject(item);
    }
    return;
  }
  DWORD count = 0;
  ar >> count;
  // Every item takes at least its two-byte object tag.
  if (count > ar.BytesRemaining() / 2)
    throw CArchiveException(CArchiveException::endOfFile, ar.m_strFileName,
                            "the count of the project's pages and resources exceeds the data");
  // A large project the designer opens is read under the progress window,
  // which names each page as it comes in; its Cancel stops the opening,
  // and the caller drops all that was read.
  CQuorvelApp& app = GetProgram();
  ItemsProgress progress(*this,
                         !m_bProgressShown && count > static_cast<DWORD>(kSaveProgressPages) && !IsQuietMode() &&
                             !app.IsWizardMode() && !app.m_bInternalOperation && !app.m_bPageImport,
                         static_cast<int>(count) + 1, "Opening project", "Opening in progress. Please wait...");
  // The panel is the project's for the whole read: what it answers for one
  // kind of object holds on every page.
  qv::model::PanelAnswerScope answers;
  // Each page is noted for the binding after the open while its objects
  // are at hand (a Kelvo Graphics project adds a page of its own and
  // brings its records up to date after the items: its pages are bound by
  // the walk over them).
  m_readPages = ReadPagesNote();
  const bool notePages = !m_bFlashPageProject;
  // Every item counted is written (a null never is): a null tag means the
  // list is damaged, and the items after it would be lost.
  for (DWORD i = 0; i < count; ++i) {
    std::unique_ptr<CObject> object = ar.ReadRequiredObject(RUNTIME_CLASS(CDocItem), "a page or resource item");
    CDocItem* item = static_cast<CDocItem*>(object.release());
    AddItem(std::unique_ptr<CDocItem>(item));
    if (notePages && item->IsKindOf(RUNTIME_CLASS(CPrjItem))) NoteReadPage(*static_cast<CPrjItem*>(item));
    const qv::model::PanelAnswerScope::Outside events;
    progress.Step(item, "the opening was cancelled");
  }
  m_readPages.complete = notePages;
}
