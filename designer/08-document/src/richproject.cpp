// Kelvo Graphics projects: the project's own record and the hidden page it
// lives on, the project's theme list as the installed themes allow it,
// and the making of a new project of a rich-control panel.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/richpages.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

void CopiedRichControls::Clear() {
  controls.clear();
  pageName.Empty();
  page = nullptr;
  pageLifetime.reset();
  pageSize = CSize();
  rotated = false;
  panelType.Empty();
  subpageNames.clear();
}

std::vector<InstalledTheme> InstalledThemes(const CPrjDoc& document) {
  const auto& source = document.GetContext().themes.installed;
  return source ? source() : std::vector<InstalledTheme>{};
}

CString UserThemePackage(const CPrjDoc& document, const CString& fileName) {
  const auto& source = document.GetContext().themes.userPackage;
  return source ? source(fileName) : CString();
}

bool HasInstalledThemesSource(const CPrjDoc& document) {
  return static_cast<bool>(document.GetContext().themes.installed);
}

CString ChooseMissingThemeReplacement(const CPrjDoc& document, const CString& prompt) {
  const auto& chooser = document.GetContext().themes.chooseReplacement;
  return chooser ? chooser(prompt, InstalledThemes(document)) : CString();
}

}  // namespace qv::document

CPrjKelvo& CPrjDoc::GetKelvo() {
  if (!m_pKelvo) m_pKelvo = std::make_unique<CPrjKelvo>(*this);
  return *m_pKelvo;
}

void CPrjDoc::UpdateControlOnPages(const CString& controlName) { GetKelvo().UpdateControlOnPages(controlName); }

int CPrjDoc::MarkRichControlsForUpdate() {
  return IsKelvoGraphicsProject() ? GetKelvo().MarkRichControlsForUpdate() : 0;
}

int CPrjDoc::UpdateRichControls() { return IsKelvoGraphicsProject() ? GetKelvo().UpdateRichControls() : 0; }

int CPrjDoc::ReloadThemesAndControls() {
  const bool progress = !IsProgressShown();
  if (progress) {
    CloseCompileProgress();
    ShowProgress(1, 0);
    ResetProgress(1);
    SetProgressTitle("Progress");
    SetProgressText("Updating themes & controls. Please wait...");
  }
  // Without a control library of its owner there is nothing to read
  // again, and the designer is told so.
  const auto& reload = GetContext().themes.reloadControlLibrary;
  if (!reload) {
    if (progress) CloseCompileProgress();
    Report("There is no control library to read the themes and controls from.", MB_ICONSTOP);
    return 0;
  }
  const int read = reload();
  // The styles the project's controls offer come from the themes as they
  // are installed now.
  if (read && IsKelvoGraphicsProject()) {
    GetKelvo().ReloadThemeDescriptions();
    // The library read again holds no controls of the data sources: the
    // project's come back from its stored device files.
    LoadDspControls();
  }
  if (progress) {
    StepProgress();
    CloseCompileProgress();
  }
  return read;
}

mySWF& CPrjDoc::GetProjectSWF() {
  if (!m_pProjectSWF) {
    m_pProjectSWF = std::make_unique<mySWF>();
    m_pProjectSWF->SwfId = -1;
  }
  return *m_pProjectSWF;
}

CPrjItem* CPrjDoc::CreateDummyFlashPage() {
  if (m_pDummyFlashPage) return m_pDummyFlashPage;
  // A project read from its file brings its hidden page with its pages.
  if (CPrjItem* stored = FindPageByName(CPrjItem::kDummyFlashPage)) {
    m_pDummyFlashPage = stored;
    return stored;
  }
  const BOOL flag = m_bFlashPageProject;
  m_bFlashPageProject = TRUE;
  m_pDummyFlashPage = CreatePageItem(CPrjItem::kDummyFlashPage, FALSE);
  m_bFlashPageProject = flag;
  if (m_pDummyFlashPage) {
    m_pDummyFlashPage->GetPageData()->m_bCompile = 0;
    m_pDummyFlashPage->SetNewPage(FALSE);
  }
  return m_pDummyFlashPage;
}

void CPrjDoc::PrepareKelvoPage(CPrjItem& page) {
  page.SetFlashPage(TRUE);
  mySWF& record = page.GetFlashContainer().GetPageRecord();
  record.PageItem = &page;
  record.SwfId = 0;
  record.Name = page.GetPageName();
  record.Left = 0;
  record.Top = 0;
  record.Width = page.GetPageData()->m_nWidth;
  record.Height = page.GetPageData()->m_nHeight;
  record.CreateRootProperty(&page, record.Name);
  if (!m_themes.empty()) page.SetThemeIndex(0);
  // The page's properties from the control library (the hidden page of
  // the project record has none of its own).
  if (page.GetPageName() != CPrjItem::kDummyFlashPage) GetKelvo().BuildPageRecord(page);
}

namespace {

// Whether one of the ";"-ended names of a theme list text is the name.
bool ListTextNames(const CString& text, const CString& name) {
  int from = 0;
  while (from < text.GetLength()) {
    int end = text.Find(';', from);
    if (end < 0) end = text.GetLength();
    if (text.Mid(from, end - from) == name) return true;
    from = end + 1;
  }
  return false;
}

}  // namespace

void CPrjDoc::AddProjectTheme(const CString& path) {
  const CString name = CPathName(path).GetFileName();
  const int listed = static_cast<int>(m_themes.size());
  const auto installed = qv::document::InstalledThemes(*this);
  const bool known = std::any_of(installed.begin(), installed.end(),
                                 [&](const qv::document::InstalledTheme& theme) { return theme.first == name; });
  if (!known) {
    LogMessage("Could not find the referenced theme installed on this machine: " + name);
    return;
  }
  // The project's tree lists the themes too (it is what the property grid
  // edits and the compile checks the pages' themes against); a project
  // being read has no tree yet and takes the list it stored.
  CProperty* root = m_pProjectSWF ? m_pProjectSWF->PropertyRoot : nullptr;
  const CString text = GetProjectThemeListText();
  if (m_themes.empty()) {
    m_themes.push_back(name);
    if (root && !ListTextNames(text, name)) GetKelvo().Manager().AddThemeToProject(root, 1, name);
    return;
  }
  const bool inList = std::find(m_themes.begin(), m_themes.end(), name) != m_themes.end();
  if (inList && text.Find(name) >= 0) return;
  if (!inList) m_themes.push_back(name);
  if (!root || ListTextNames(text, name)) return;
  const int count = GetProjectThemeCount();
  GetKelvo().Manager().AddThemeToProject(root, count == -1 ? listed : count + 1, name);
}

void CPrjDoc::AddPageFont(CPrjItem* page, const CString& face) {
  if (m_fontData.AddPageFont(page, face)) Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, nullptr);
}

namespace {

// The oldest Kelvo Graphics controls a project can be made with.
constexpr int kMinimumControlsVersion[] = {2, 12, 16, 0};

// Whether a dotted version text is older than the minimum, compared part
// by part as numbers (2.13.0.00 is newer than 2.12.16.00, though without
// its dots it reads as the smaller number); a missing part counts as 0, a
// text without digits is older.
bool OlderThanMinimum(const CString& version) {
  const char* at = version.GetString();
  if (!std::isdigit(static_cast<unsigned char>(*at))) return true;
  for (const int minimum : kMinimumControlsVersion) {
    char* end = nullptr;
    const long part = std::strtol(at, &end, 10);
    if (part != minimum) return part < minimum;
    at = *end == '.' ? end + 1 : end;
  }
  return false;
}

}  // namespace

BOOL CPrjDoc::CheckKelvoGraphicsSupport() {
  const qv::document::InstalledKelvoControls& installed = GetContext().kelvoControls;
  if (pnlGetPanelCodeForPanel(m_strPanelType) != pnl::kCodeRichControls || GetProgram().IsQuiet() || !installed.known)
    return TRUE;
  if (!installed.playerInstalled || !installed.controlsInstalled) {
    CString text = "Error! Cannot create project.\n";
    if (!installed.playerInstalled && !installed.controlsInstalled)
      text += "Flash player and Kelvo Graphics controls are not installed.";
    else if (!installed.playerInstalled)
      text += "Flash player is not installed.";
    else
      text += "Kelvo Graphics controls are not installed.";
    Report(text, MB_OK);
    return FALSE;
  }
  if (OlderThanMinimum(installed.version) && !installed.ignoreVersion) {
    Report("Error! Minimum version of Kelvo Graphics controls required to run quorvel is 2.12.16.00.", MB_ICONERROR);
    return FALSE;
  }
  m_bFlashPageProject = TRUE;
  return TRUE;
}

BOOL CPrjDoc::MakeKelvoGraphicsProject() {
  const auto installed = qv::document::InstalledThemes(*this);
  if (installed.empty()) {
    Report("No themes were found installed on this machine. Please reinstall the themes", MB_ICONSTOP);
    return FALSE;
  }
  m_bFlashPageProject = TRUE;
  CreateDummyFlashPage();
  mySWF& project = GetProjectSWF();
  project.PageItem = m_pDummyFlashPage;
  project.Name = m_strPanelType;
  project.Left = 0;
  project.Top = 0;
  project.Width = m_prjData.m_nPageWidth;
  project.Height = m_prjData.m_nPageHeight;
  if (!project.PropertyRoot) project.CreateRootProperty(m_pDummyFlashPage, project.Name);
  // The designer's choice, when it names an installed theme.
  int chosenIndex = 0;
  if (const auto& chooser = GetContext().themes.chooseForNewProject) {
    const CString chosen = chooser(installed);
    for (std::size_t i = 0; i < installed.size(); ++i)
      if (!chosen.IsEmpty() && installed[i].first == chosen) chosenIndex = static_cast<int>(i);
  }
  // The project record's properties from the control library, with the
  // theme as the project theme and first theme of its list.
  GetKelvo().BuildProjectRecord(chosenIndex);
  AddProjectTheme(installed[static_cast<std::size_t>(chosenIndex)].first);
  // The installed themes' styles, which the project's controls offer.
  GetKelvo().LoadAllThemes();
  // The property grid shows the new project's own rows.
  GetKelvo().Manager().RedrawPropertyGrid(project);
  return TRUE;
}

void CPrjDoc::ExportProjectResources(bool loading) {
  if (m_bAutoSave) return;
  SetHourGlassWindowText("Exporting resources to disk. Please wait.");
  ExportPelixProject();
  if (loading && !GetProgram().m_bImportingQvz) SetHourGlassWindowText("Finished. Now opening project.");
}

void CPrjDoc::SerializeKelvoProject(CArchive& ar) {
  if (ar.IsLoading()) CreateDummyFlashPage();
  mySWF& project = GetProjectSWF();
  project.PageItem = m_pDummyFlashPage;
  // The record always carries the panel type it was written for; the one
  // it had says whether the project changed panels since.
  const CString writtenFor = project.Name;
  project.Name = m_strPanelType;
  project.Serialize(ar);
  if (ar.IsStoring()) {
    if (!writtenFor.IsEmpty() && writtenFor != m_strPanelType) ExportProjectResources(false);
    return;
  }
  if (project.Name.IsEmpty()) project.Name = m_strPanelType;
  if (!project.PropertyRoot) project.CreateRootProperty(m_pDummyFlashPage, project.Name);
  // Every theme the project names must be installed here.
  ReplaceMissingThemes();
  // The records are checked against the installed control library and
  // brought up to it (not for a compiled package being imported).
  if (!GetProgram().m_bImportingQvz && !IsCompileRunning()) {
    GetKelvo().LoadAllThemes();
    GetKelvo().CheckRecordsAfterOpen();
    // The data sources' parameters come back from their stored files.
    LoadDspControls();
  }
  // The rich-page platform shows the project from its working folder.
  ExportProjectResources(true);
  // The memory estimate starts anew with the project read, once the
  // message that read it is handled.
  if (!m_bFirstLoadComplete && !IsCompileRunning()) {
    m_bFirstLoadComplete = TRUE;
    DeleteMemoryLogs(FALSE);
    RequestMemoryUpdate();
  }
}
