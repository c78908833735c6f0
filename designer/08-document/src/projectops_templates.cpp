// Pages taken from other projects: one page copied with a new name from
// another open project (with its page slot), and the special pages (the
// system bar, the wallmount docking station release page) imported from
// the template projects the device database names for a panel.
//
// Template projects are ordinary project files. The device database names
// them with a folder ("Templates\SystemBar5000.qvt"); the part from the
// last backslash on is looked for in the template folder: the "Quorvel
// Templates" value of the device database's key, else the "templates"
// folder beside the device database's folder (the program's data).
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string_view>

#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/paths.h"
#include "qvdocument/actions.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";

bool FileExists(const CString& path) {
  struct stat st {};
  return !path.IsEmpty() && ::stat(qv::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The page record of the source page, written and read back as a new page
// of the target document.
std::unique_ptr<CPrjItem> CopyThroughRecord(CPrjItem& source, CPrjDoc& target) {
  const int version = CQuorvelApp::GetProductVersionNumber();
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = source.GetDocument();
    ar.Context().fileVersion = version;
    ar.Context().taggedFormat = false;
    source.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  auto page = std::make_unique<CPrjItem>(&target);
  CArchive ar(&file, CArchive::load, 4096);
  ar.m_pDocument = &target;
  ar.Context().fileVersion = version;
  ar.Context().taggedFormat = false;
  page->Serialize(ar);
  ar.Close();
  return page;
}

}  // namespace

// ---- Page slots ---------------------------------------------------------------------------------------

int CPrjDoc::IsPageSlotNumberFree(int slot, const CString& pageName) const {
  CPrjDocIterator it(const_cast<CPrjDoc*>(this));
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CPageData& data = *page->GetPageData();
    if (!data.m_bCompile || data.m_nSlot != slot) continue;
    if (!pageName.IsEmpty() && page->GetPageName() == pageName) continue;
    return 0;
  }
  return 1;
}

int CPrjDoc::FindFreePageSlotNumber() const {
  for (int slot = 3; slot <= 254; ++slot)
    if (IsPageSlotNumberFree(slot, CString())) return slot;
  return 0;
}

int CPrjDoc::HasSystemBarPage() const {
  CPrjDocIterator it(const_cast<CPrjDoc*>(this));
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page->IsSystemBar()) return 1;
  return 0;
}

void CPrjDoc::ApplyPanelDefaultColor() {
  if (pnlGetVersionNumeric(m_strPanelType) < 20010001) return;
  char text[101] = {};
  if (pnlGetPropInitialValue(90122, text, 100, 0, 0, m_strPanelType) != 2) return;
  const std::string_view value(text);
  const size_t firstComma = value.find(','), lastComma = value.rfind(',');
  auto number = [&](size_t from) {
    return from < value.size() ? static_cast<DWORD>(std::atoi(text + from)) & 0xFF : 0u;
  };
  const DWORD red = number(4);
  const DWORD green = firstComma == std::string_view::npos ? 0 : number(firstComma + 1);
  const DWORD blue = lastComma == std::string_view::npos ? 0 : number(lastComma + 1);
  m_prjData.m_crPageBack = red + 256 * green + 65536 * blue;
}

BOOL CPrjDoc::ApplyDefaultPanelTheme() {
  char buffer[101] = {};
  if (!pnlGetTheme(buffer, 100, m_strPanelType) || !buffer[0]) return FALSE;
  CThemeMgr* themes = GetThemeMgr();
  if (!themes || themes->HasProjectTheme()) return FALSE;
  // The database may name the file or the theme; the theme folder holds
  // "<theme>.thm".
  CString name(buffer);
  if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".thm") == 0) name = name.Left(name.GetLength() - 4);
  CTheme probe;
  probe.SetProgramThemes(&GetProgramThemes());
  probe.SetName(name);
  probe.SetPanelTypeName(m_strPanelType);
  if (!probe.FileExists(CString())) return FALSE;
  if (!themes->LoadProjectTheme(name)) return FALSE;
  SetProjectModified(TRUE, TRUE);
  return OnSaveDocument(GetPathName());
}

// ---- A page from another open project -------------------------------------------------------------------

CPrjItem* CPrjDoc::CopyPageFromProject(CPrjDoc* source, const CString& pageName, const CString& newName,
                                       const CString& panelType, BOOL keepSlot, BOOL quiet) {
  (void)quiet;
  if (!source) return nullptr;
  CPrjItem* original = source->FindPageByName(pageName);
  if (!original) return nullptr;
  const int slot = FindFreePageSlotNumber();
  std::unique_ptr<CPrjItem> copy;
  try {
    copy = CopyThroughRecord(*original, *this);
  } catch (const CException&) {
    return nullptr;  // the record could not be read back: nothing is added
  }
  CPrjItem* page = static_cast<CPrjItem*>(AddItem(std::move(copy)));
  page->SetPageName(newName);
  page->SetNewPage(TRUE);
  page->SetProjectPath(GetProjectFilePath());
  if (!keepSlot) page->GetPageData()->m_nSlot = slot;
  m_pActivePageItem = page;
  if (pnlGetHardKeysForPageForPanel(panelType) > 0 && pnlGetMaxHardKeysForPanel(panelType) > 0) SyncPageHardKeys(page);
  SetProjectModified(TRUE, TRUE);
  return page;
}

// ---- Subpages a pasted page needs -------------------------------------------------------------

int CPrjDoc::CopyMissingSubpagesFromSource(CPrjItem* page, CActionStep* step) {
  CQuorvelApp& app = GetProgram();
  const CString path = app.m_strCopySourceProjectPath;
  if (!page || path.IsEmpty()) return 0;
  CPrjDoc* source = qv::document::FindOpenProject(app, path);
  const bool openedHere = source == nullptr;
  CPrjDoc* active = app.GetActiveDocument();
  if (openedHere) {
    const BOOL wizard = app.IsWizardMode();
    app.SetWizardMode(FALSE);
    source = qv::document::OpenProjectFile(app, path);
    app.SetWizardMode(wizard);
    if (!source) return 0;
  }
  if (source == this) return 0;
  // The names first: copying adds pages to this project.
  std::vector<CString> missing;
  CObList* objects = page->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;) {
    auto* reference = dynamic_cast<CSubObject*>(objects->GetNext(pos));
    if (!reference || reference->GetClassID() != 10) continue;
    const CString name = reference->GetSubpageName();
    if (name.IsEmpty() || FindPageByName(name)) continue;
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
  }
  int copied = 0;
  for (const CString& name : missing) {
    CPrjItem* original = source->FindPageByName(name);
    if (!original || !original->IsSubpage()) continue;
    CPrjItem* subpage = CopyPageFromProject(source, name, name, GetPanelType(), TRUE, FALSE);
    if (!subpage) continue;
    ImportPageResources(subpage, source);
    subpage->SetNewPage(FALSE);
    if (step) step->AddAction(std::make_unique<CActionItem>(subpage, ACTION_PASTE_PAGE));
    ++copied;
  }
  if (openedHere) {
    app.RemoveRecentFile(path);
    source->OnCloseDocument();
    app.SetActiveDocument(active);
  }
  if (copied) CheckSubpageReferences();
  return copied;
}

// ---- Template projects ----------------------------------------------------------------------------------

CString CPrjDoc::GetTemplateFolder() {
  if (auto setting = RegGetText(HKEY_LOCAL_MACHINE, kDatabaseKey, "Quorvel Templates"); setting && !setting->empty())
    return CString(setting->c_str());
  fs::path database(qvpanelcaps::ResolveDatabasePath());
  std::error_code ec;
  if (fs::is_regular_file(database, ec)) database = database.parent_path();
  if (database.empty()) return CString();
  return qv::FromNativePath((database.lexically_normal().parent_path() / "templates").string());
}

CString CPrjDoc::FindSpecialTemplate(const CString& panelType, BOOL dockingRelease) {
  char name[51] = {};
  const BOOL has = dockingRelease ? pnlGetDSWTemplateNameForPanel(panelType, name, 50)
                                  : pnlGetSystemBarTemplateNameForPanel(panelType, name, 50);
  if (!has || name[0] == 0) return CString();
  // Only the file name counts: a name that tries to leave the folder is
  // kept inside it.
  const std::string_view file = qv::FileNamePart(name);
  if (file.empty() || file == "." || file == "..") return CString();
  const CString folder = GetTemplateFolder();
  if (folder.IsEmpty()) return CString();
  const CString path = qv::JoinPath(folder, CString(std::string(file).c_str()));
  return FileExists(path) ? path : CString();
}

namespace {

// Opens the template project, copies the page into the target and closes
// the template again (when this import opened it). Null when the template
// has no such page or cannot be opened. The template opens as any project
// does (the internal-operation flag clear), the copy runs as an internal
// operation, and the page-import flag is raised for the whole import; on
// the way out the internal-operation flag is cleared, or restored with
// restoreInternal.
CPrjItem* ImportPage(CPrjDoc& self, const CString& templatePath, const CString& pageName, const CString& panelType,
                     const CString& targetPath, bool restoreInternal) {
  CPrjDoc* target = targetPath.IsEmpty() ? &self : qv::document::FindOpenProject(self.GetProgram(), targetPath);
  if (!target) return nullptr;
  CQuorvelApp& app = self.GetProgram();
  struct Flags {
    CQuorvelApp& app;
    BOOL internal;
    bool restore;
    ~Flags() {
      app.m_bInternalOperation = restore ? internal : FALSE;
      app.m_bPageImport = FALSE;
    }
  } flags{app, app.m_bInternalOperation, restoreInternal};
  if (!app.IsWizardMode()) app.m_bInternalOperation = FALSE;
  app.m_bPageImport = TRUE;
  CPrjDoc* active = app.GetActiveDocument();
  CPrjDoc* open = qv::document::FindOpenProject(app, templatePath);
  const bool openedHere = open == nullptr;
  if (openedHere) open = qv::document::OpenProjectFile(app, templatePath);
  // Without the program's document template (a library run) the template
  // is read into a document of this import's own, of the importing
  // project's program.
  std::unique_ptr<CPrjDoc> own;
  if (!open && !app.GetDocTemplate()) {
    own = std::make_unique<CPrjDoc>();
    own->ServeProject(self);
    if (own->OnOpenDocument(templatePath))
      open = own.get();
    else
      own.reset();
  }
  if (!app.IsWizardMode()) app.m_bInternalOperation = TRUE;
  CPrjItem* page = nullptr;
  if (open && open != target && open->FindPageByName(pageName)) {
    // The page is taken as a page of the panel type (the target's own
    // without one).
    const CPrjDoc::WorkingPanel working(*target, panelType.IsEmpty() ? target->GetPanel().Name() : panelType);
    page = target->CopyPageFromProject(open, pageName, pageName, panelType, FALSE, TRUE);
  }
  if (open && openedHere && open != target) {
    app.RemoveRecentFile(templatePath);
    open->OnCloseDocument();  // the document template deletes it; `own` is deleted here
  }
  app.SetActiveDocument(active);
  return page;
}

}  // namespace

CPrjItem* CPrjDoc::ImportSystemBarPage(const CString& panelType, const CString& targetPath,
                                       const CString& templatePath) {
  if (HasSystemBarPage()) return nullptr;
  CQuorvelApp& app = GetProgram();
  const CString file =
      app.IsWizardMode() && !templatePath.IsEmpty() ? templatePath : FindSpecialTemplate(panelType, FALSE);
  if (!FileExists(file)) return nullptr;
  // The imported page makes the project modified; only a save (the user's,
  // or that of the command that asked for the import) writes it.
  return ImportPage(*this, file, "System Bar", panelType, targetPath, false);
}

CPrjItem* CPrjDoc::ImportDockingReleasePage(const CString& panelType, const CString& targetPath,
                                            const CString& templatePath) {
  CQuorvelApp& app = GetProgram();
  const CString file =
      app.IsWizardMode() && !templatePath.IsEmpty() ? templatePath : FindSpecialTemplate(panelType, TRUE);
  if (!FileExists(file)) return nullptr;
  CPrjItem* page = ImportPage(*this, file, "Wallmount Docking Station Release", panelType, targetPath, true);
  if (page) page->GetPageData()->m_nKind = 4;
  return page;
}

// ---- The page-group indicator page ----------------------------------------------------------------------

CPrjItem* CPrjDoc::EnsurePageGroupIndicator() {
  const int type = GetPanel().GetPageGroupType();
  if (type == 0 || type == 2 || GetProgram().IsWizardMode()) return nullptr;
  if (CPrjItem* indicator = FindPageGroupIndicatorPage()) return indicator;
  char name[101] = {};
  if (!pnlGetSystemBarTemplateNameForPanel(m_strPanelType, name, 100)) return nullptr;
  ImportPageGroupIndicator(m_strPanelType, CString(), CString());
  return nullptr;
}

void CPrjDoc::ImportPageGroupIndicator(const CString& panelType, const CString& targetPath,
                                       const CString& templatePath) {
  (void)templatePath;  // the panel's own template is always taken
  if (qvpanelcaps::PanelRef(panelType).GetPageGroupType() == 0 || FindPageGroupIndicatorPage() ||
      GetProgram().IsWizardMode())
    return;
  const CString file = FindSpecialTemplate(panelType, FALSE);
  if (!FileExists(file)) return;
  // As the system bar: the project is modified, not written.
  ImportPage(*this, file, "PageGroupIndicator", panelType, targetPath, false);
}

// ---- New pages from page templates and page layouts -----------------------------------------------------

CPrjItem* CPrjDoc::CreatePageFromTemplate(const CString& templateName, const CString& newName, BOOL secondVariant,
                                          const CString& layoutName) {
  CQuorvelApp& app = GetProgram();
  const bool layout = !layoutName.IsEmpty();
  if (app.IsWizardMode() && !layout) return nullptr;
  char buffer[501] = {};
  if (!pnlGetPageTemplate(buffer, 500, templateName) && !layout) return nullptr;
  const CString text(buffer);

  // The template file and the page to take from it. Only the file-name
  // part of the name the panel gives is used: the file stays inside the
  // template folder.
  CString fileName, pageName;
  CString folder;
  if (layout) {
    if (auto setting = RegGetText(HKEY_LOCAL_MACHINE, kDatabaseKey, "Quorvel Templates"); setting && !setting->empty())
      folder = setting->c_str();
    fileName = text;
    pageName = layoutName;
  } else {
    if (secondVariant && text.Find('|') < 0) return nullptr;
    const int colon = text.ReverseFind(':');
    if (colon < 0) return nullptr;
    folder = GetTemplateFolder();
    fileName = text.Left(colon);
    const CString part = text.Mid(colon + 1);
    const int bar = part.ReverseFind('|');
    pageName = bar < 0 ? part : secondVariant ? part.Mid(bar + 1) : part.Left(bar);
  }
  const std::string_view file = qv::FileNamePart(fileName.GetString());
  if (folder.IsEmpty() || file.empty() || file == "." || file == "..") return nullptr;
  const CString path = qv::JoinPath(folder, CString(std::string(file).c_str()));
  if (!FileExists(path)) return nullptr;

  // The flags of an import, back as they were on every way out.
  struct Flags {
    CQuorvelApp& app;
    BOOL internal;
    ~Flags() {
      app.m_bInternalOperation = internal;
      app.m_bPageImport = FALSE;
    }
  } flags{app, app.m_bInternalOperation};
  app.m_bInternalOperation = FALSE;
  app.m_bPageImport = TRUE;
  CPrjDoc* open = qv::document::FindOpenProject(app, path);
  const bool openedHere = open == nullptr;
  if (openedHere) open = qv::document::OpenProjectFile(app, path);
  if (!open || open == this) return nullptr;
  // A template this command opened is closed again (one the designer had
  // open stays open).
  auto closeTemplate = [&] {
    if (!openedHere) return;
    open->OnCloseDocument();
    app.RemoveRecentFile(path);
  };
  CPrjItem* page = CopyPageFromProject(open, pageName, newName, m_strPanelType, FALSE, TRUE);
  if (!page) {
    closeTemplate();
    return nullptr;
  }
  if (layout) {
    page->GetPageData()->m_nLayoutIndex = pnlGetPagelayoutIndex(layoutName, CString());
    char subpages[501] = {};
    if (pnlGetPagelayoutSubpages(subpages, 500, layoutName, CString())) {
      CString list(subpages);
      for (int start = 0; start <= list.GetLength();) {
        int end = list.Find(';', start);
        if (end < 0) end = list.GetLength();
        const CString name = list.Mid(start, end - start);
        if (!name.IsEmpty() && !FindPageByName(name))
          CopyPageFromProject(open, name, name, m_strPanelType, FALSE, TRUE);
        start = end + 1;
      }
      CheckSubpageReferences();
    }
  }
  closeTemplate();
  app.SetActiveDocument(this);
  return page;
}

// ---- The panel's page template project ------------------------------------------------------------------

namespace {

// The page template project of the panel ("" = the current panel): the
// file named before the ":" of the database's text, in the template
// folder; empty when the panel names none or the file is not there.
CString PanelPageTemplatePath(const CString& panelType) {
  char buffer[501] = {};
  const int size = panelType.IsEmpty() ? 500 : 50;
  if (!pnlGetPageTemplate(buffer, size, panelType) || !buffer[0]) return CString();
  CString name(buffer);
  if (const int colon = name.Find(':'); colon >= 0) name = name.Left(colon);
  const std::string_view file = qv::FileNamePart(name.GetString());
  const CString folder = CPrjDoc::GetTemplateFolder();
  if (folder.IsEmpty() || file.empty() || file == "." || file == "..") return CString();
  const CString path = qv::JoinPath(folder, CString(std::string(file).c_str()));
  return FileExists(path) ? path : CString();
}

// The template project open for the time of one take-over: the open one,
// or one opened here (the program's document template opens it; a library
// run reads it into a document of its own, of the taking project's
// program) and closed again at the end, leaving the recent-file list and
// the active project as they were.
class OpenedTemplate {
 public:
  OpenedTemplate(const CPrjDoc& taker, const CString& path)
      : m_program(taker.GetProgram()), m_path(path), m_active(m_program.GetActiveDocument()) {
    m_document = qv::document::FindOpenProject(m_program, path);
    if (m_document) return;
    m_openedHere = true;
    m_document = qv::document::OpenProjectFile(m_program, path);
    if (!m_document && !m_program.GetDocTemplate()) {
      m_own = std::make_unique<CPrjDoc>();
      m_own->ServeProject(taker);
      if (m_own->OnOpenDocument(path))
        m_document = m_own.get();
      else
        m_own.reset();
    }
  }
  ~OpenedTemplate() { Close(); }
  OpenedTemplate(const OpenedTemplate&) = delete;
  OpenedTemplate& operator=(const OpenedTemplate&) = delete;
  CPrjDoc* Get() const { return m_document; }
  void Close() {
    if (!m_document) return;
    CQuorvelApp& app = m_program;
    if (m_openedHere) {
      m_document->OnCloseDocument();  // the document template deletes it; `m_own` is deleted here
      m_own.reset();
      app.RemoveRecentFile(m_path);
    }
    m_document = nullptr;
    app.SetActiveDocument(m_active);
  }

 private:
  CQuorvelApp& m_program;
  CString m_path;
  CPrjDoc* m_active;
  CPrjDoc* m_document = nullptr;
  bool m_openedHere = false;
  std::unique_ptr<CPrjDoc> m_own;
};

}  // namespace

int CPrjDoc::ApplyPanelPageTemplate(const CString& panelType) {
  CQuorvelApp& app = GetProgram();
  if (app.IsWizardMode()) return 1;
  const CString path = PanelPageTemplatePath(panelType);
  if (path.IsEmpty()) return 0;
  struct Flags {
    CQuorvelApp& app;
    ~Flags() {
      app.m_bInternalOperation = FALSE;
      app.m_bPageImport = FALSE;
    }
  } flags{app};
  app.m_bInternalOperation = FALSE;
  app.m_bPageImport = TRUE;
  OpenedTemplate opened(*this, path);
  CPrjDoc* source = opened.Get();
  if (!source || source == this) return 0;
  m_prjData.CopySettingsFrom(*source->GetPrjData());
  SetProjectModified(TRUE, TRUE);
  return 1;
}

CPrjItem* CPrjDoc::FindPageByTemplateId(int id) const {
  // The id a page of a template-made project keeps in its data (the int
  // its record holds from build 4303 on).
  CPrjDocIterator it(const_cast<CPrjDoc*>(this));
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (!page->IsSubpage() && page->GetPageData()->m_nRow29 == id) return page;
  return nullptr;
}

void CPrjDoc::TakeObjectTextsFromPageTemplate() {
  CQuorvelApp& app = GetProgram();
  const CString path = PanelPageTemplatePath(CString());
  if (path.IsEmpty()) return;
  struct Flags {
    CQuorvelApp& app;
    ~Flags() { app.m_bPageImport = FALSE; }
  } flags{app};
  app.m_bPageImport = TRUE;  // the template's own loading takes nothing over
  OpenedTemplate opened(*this, path);
  CPrjDoc* source = opened.Get();
  if (!source || source == this) return;
  app.m_bPageImport = FALSE;
  constexpr int kListKind = 39;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSubpage()) continue;
    CPrjItem* model = source->FindPageByTemplateId(page->GetPageData()->m_nRow29);
    if (!model) continue;
    CObList* models = model->GetDrawObjList();
    CDrawObj* firstList = nullptr;
    for (POSITION pos = models->GetHeadPosition(); pos && !firstList;) {
      auto* object = dynamic_cast<CDrawObj*>(models->GetNext(pos));
      if (object && object->GetClassID() == kListKind) firstList = object;
    }
    CObList* objects = page->GetDrawObjList();
    for (POSITION pos = objects->GetHeadPosition(); pos;) {
      auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos));
      if (!object) continue;
      if (object->GetClassID() == kListKind) {
        if (!firstList) continue;
        if (!firstList->GetDescription().IsEmpty()) object->SetDescription(firstList->GetDescription());
        if (!firstList->GetObjectName().IsEmpty()) object->SetObjectName(firstList->GetObjectName());
        continue;
      }
      const CString name = object->GetObjectName();
      if (name.IsEmpty()) continue;
      CString description;
      for (POSITION at = models->GetHeadPosition(); at;) {
        auto* candidate = dynamic_cast<CDrawObj*>(models->GetNext(at));
        if (candidate && candidate->GetObjectName() == name && !candidate->GetDescription().IsEmpty())
          description = candidate->GetDescription();
      }
      if (!description.IsEmpty()) object->SetDescription(description);
    }
  }
}
