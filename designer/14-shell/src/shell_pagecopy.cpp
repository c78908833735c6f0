// Copying pages from one open project into another.
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvshell/shell.h"

namespace {

CPrjDoc* FindOpenProjectNoCase(CQuorvelApp& app, const CString& path) {
  if (path.IsEmpty()) return nullptr;
  for (CPrjDoc* project : app.GetProjectList())
    if (project->GetPathName().CompareNoCase(path) == 0 || project->GetProjectFilePath().CompareNoCase(path) == 0)
      return project;
  return nullptr;
}

BOOL Listed(const std::vector<CString>& names, const char* name) {
  for (const CString& listed : names)
    if (listed.CompareNoCase(name) == 0) return TRUE;
  return FALSE;
}

}  // namespace

int CQuorvelShell::CopyPagesBetweenProjects(const std::vector<CString>& names, const CString& sourcePath,
                                            const CString& targetPath, BOOL skipSystemBar, BOOL skipTemplates) {
  CPrjDoc* source = FindOpenProjectNoCase(m_app, sourcePath);
  if (!source) return -10;
  for (const CString& name : names)
    if (name.IsEmpty() || !source->FindPageByName(name)) return -13;
  CPrjDoc* target = FindOpenProjectNoCase(m_app, targetPath);
  if (!target) return -10;
  const CString panelType = target->GetPanelType();
  for (const CString& name : names) {
    // Pages are found by their names: a copy never takes a name the
    // target has already.
    const CString newName = target->MakeUniqueName(source->FindPageByName(name)->GetPageName(), nullptr);
    if (CPrjItem* page = target->CopyPageFromProject(source, name, newName, panelType, FALSE, TRUE))
      target->ImportPageResources(page, source);
  }
  if (!skipSystemBar && !Listed(names, "System Bar")) target->ImportSystemBarPage(panelType, CString(), CString());
  if (!skipTemplates) {
    if (!Listed(names, "Wallmount Docking Station Release") &&
        !target->FindPageByName("Wallmount Docking Station Release") &&
        !CPrjDoc::FindSpecialTemplate(panelType, TRUE).IsEmpty())
      target->ImportDockingReleasePage(panelType, CString(), CString());
    if (!Listed(names, "PageGroupIndicator")) target->ImportPageGroupIndicator(panelType, CString(), CString());
  }
  target->SetProjectModified(TRUE, TRUE);
  return 0;
}
