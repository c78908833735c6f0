// Copying pages from one open project into another.
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/thememgr.h"

namespace {

CPrjDoc* FindOpenProjectNoCase(CQuorvelApp& app, const CString& path) {
  if (path.IsEmpty()) return nullptr;
  for (CPrjDoc* project : app.GetProjectList())
    if (project->GetPathName().CompareNoCase(path) == 0 || project->GetProjectFilePath().CompareNoCase(path) == 0)
      return project;
  return nullptr;
}

// The special page names are matched exactly as the panels name them.
BOOL Listed(const std::vector<CString>& names, const char* name) {
  for (const CString& listed : names)
    if (listed == name) return TRUE;
  return FALSE;
}

constexpr int kNoEmbeddedApps = -19;

BOOL HasDockingReleasePage(CPrjDoc& project) {
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->IsDockingReleasePage()) return TRUE;
  return FALSE;
}

BOOL NamesSystemBarTemplate(const CString& panelType) {
  char name[51] = {};
  return pnlGetSystemBarTemplateNameForPanel(panelType, name, 50) && name[0] != 0;
}

BOOL NamesDockingTemplate(const CString& panelType) {
  char name[51] = {};
  return pnlGetDSWTemplateNameForPanel(panelType, name, 50) && name[0] != 0;
}

}  // namespace

int CQuorvelShell::CopyPagesBetweenProjects(const std::vector<CString>& names, const CString& sourcePath,
                                            const CString& targetPath, BOOL skipSystemBar, BOOL skipTemplates) {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  CPrjDoc* source = FindOpenProjectNoCase(m_app, sourcePath);
  if (!source) return qv::automation::answer::kProjectNotOpen;
  m_app.SetCopySourceDoc(source);
  m_app.SetCopySourcePanelType(source->GetPanelType());
  for (const CString& name : names)
    if (name.IsEmpty() || !source->FindPageByName(name)) return qv::automation::answer::kNoSuchPage;
  CPrjDoc* target = FindOpenProjectNoCase(m_app, targetPath);
  if (!target) return qv::automation::answer::kProjectNotOpen;
  m_app.m_nSourcePageWidth = source->GetPrjData()->m_nPageWidth;
  m_app.m_nSourcePageHeight = source->GetPrjData()->m_nPageHeight;
  const CString sourcePanel = source->GetPanelType();
  // The panel's special pages come first, unless the list has them.
  if (!skipSystemBar && !Listed(names, "System Bar") &&
      (sourcePanel == "HMDX-10" || NamesSystemBarTemplate(sourcePanel)))
    ImportSystemBarIfMissing(sourcePath, targetPath);
  if (!skipTemplates && !Listed(names, "Wallmount Docking Station Release") && NamesDockingTemplate(sourcePanel))
    ImportDockingPageIfMissing(sourcePath, targetPath);
  if (!skipTemplates && !Listed(names, "PageGroupIndicator") && pnlGetPageGroupType() != 0 &&
      NamesSystemBarTemplate(sourcePanel))
    ImportPageGroupIndicatorIfMissing(sourcePath, targetPath);

  const CString panelType = target->GetPanelType();
  std::vector<CPrjItem*> copies;
  for (const CString& name : names) {
    // Pages are found by their names: a copy never takes a name the
    // target has already.
    const CString newName = target->MakeUniqueName(source->FindPageByName(name)->GetPageName(), nullptr);
    if (CPrjItem* page = target->CopyPageFromProject(source, name, newName, panelType, FALSE, TRUE)) {
      target->ImportPageResources(page, source);
      copies.push_back(page);
    }
  }
  if (!target->GetEmbedAppSettingsCopied() && !m_bInteractionGuard &&
      pnlGetFirstEmbedAppForPanel(panelType) != kNoEmbeddedApps)
    CopyEmbeddedAppSettings(*source, *target);
  target->SetProjectModified(TRUE, TRUE);

  // Copies into a project of another theme take the target's theme.
  const CThemeMgr* sourceThemes = source->GetThemeMgr();
  const CThemeMgr* targetThemes = target->GetThemeMgr();
  if (sourceThemes && targetThemes && sourceThemes->GetProjectTheme() && targetThemes->GetProjectTheme()) {
    const CString& targetTheme = targetThemes->GetProjectThemeName();
    if (sourceThemes->GetProjectThemeName() != targetTheme && !targetTheme.IsEmpty() && targetTheme != "None")
      for (CPrjItem* page : copies) ApplyThemeToCopiedPage(*page);
  }
  return 0;
}

void CQuorvelShell::ImportSystemBarIfMissing(const CString& sourcePath, const CString& targetPath) {
  CPrjDoc* target = FindOpenProjectNoCase(m_app, targetPath);
  if (!target || target->HasSystemBarPage()) return;
  CPrjDoc* source = FindOpenProjectNoCase(m_app, sourcePath);
  if (!source) return;
  target->ImportSystemBarPage(source->GetPanelType(), CString(), source->GetPathName());
}

void CQuorvelShell::ImportDockingPageIfMissing(const CString& sourcePath, const CString& targetPath) {
  CPrjDoc* target = FindOpenProjectNoCase(m_app, targetPath);
  if (!target || HasDockingReleasePage(*target)) return;
  CPrjDoc* source = FindOpenProjectNoCase(m_app, sourcePath);
  if (!source) return;
  target->ImportDockingReleasePage(source->GetPanelType(), CString(), source->GetPathName());
}

void CQuorvelShell::ImportPageGroupIndicatorIfMissing(const CString& sourcePath, const CString& targetPath) {
  CPrjDoc* target = FindOpenProjectNoCase(m_app, targetPath);
  if (!target || target->FindPageGroupIndicatorPage()) return;
  CPrjDoc* source = FindOpenProjectNoCase(m_app, sourcePath);
  if (!source) return;
  target->ImportPageGroupIndicator(source->GetPanelType(), CString(), source->GetPathName());
}

void CQuorvelShell::CopyEmbeddedAppSettings(CPrjDoc& source, CPrjDoc& target) {
  CEmbedAppList& from = *source.GetEmbedAppList();
  CEmbedAppList& to = *target.GetEmbedAppList();
  for (int i = 0; i < to.GetCount(); ++i) {
    CEmbedApp* record = to.GetAt(i);
    const CEmbedApp* match = record ? from.FindByType(record->m_nAppType) : nullptr;
    if (!match) break;
    // The type and the target's own tree entry stay.
    const BYTE type = record->m_nAppType;
    const int treeId = record->m_nTreeId;
    CObjectProject* owner = record->GetDocument();
    record->CopyFrom(*match);
    record->m_nAppType = type;
    record->m_nTreeId = treeId;
    record->SetDocument(owner);
  }
  target.SetEmbedAppSettingsCopied(TRUE);
}

void CQuorvelShell::ApplyThemeToCopiedPage(CPrjItem& page) {
  if (page.GetPageName() == CPrjItem::kSoundManagerPage) return;
  CPrjDoc* project = page.GetDocument();
  CThemeMgr* themes = project ? project->GetThemeMgr() : nullptr;
  if (!themes) return;
  CThemeMgr::ApplyingScope applying(themes);
  CObList& objects = *page.GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;)
    qv::themes::CopyStyleLooks(*static_cast<CDrawObj*>(objects.GetNext(pos)), nullptr, -1, themes);
  page.ApplyThemeStyle(nullptr, -5);
}
