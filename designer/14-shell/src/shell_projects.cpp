// Operations of the application object on open projects and their page
// groups: finding a page of a project named by its path, copying the theme
// set of one project into another, and the name of a new page group.
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/exceptions.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvshell/shell.h"
#include "qvthemes/thememgr.h"

CPrjItem* CQuorvelShell::FindPageInProject(const CString& projectPath, const CString& pageName) {
  const CString wanted = qv::AbsolutePath(projectPath).value_or(projectPath);
  for (CPrjDoc* project : m_app.GetProjectList()) {
    const CString path = project->GetProjectFilePath();
    if (qv::AbsolutePath(path).value_or(path) != wanted) continue;
    if (CPrjItem* page = project->FindPageByName(pageName)) return page;
    project->WritePageListFile(pageName);
    return nullptr;
  }
  return nullptr;
}

int CQuorvelShell::CopyTheme(const CString& sourcePath, const CString& destinationPath) {
  CPrjDoc* projects[2] = {nullptr, nullptr};
  const CString paths[2] = {sourcePath, destinationPath};
  // An empty path names no project (opening it would make a new one).
  if (sourcePath.IsEmpty() || destinationPath.IsEmpty()) return -7;
  for (int i = 0; i < 2; ++i) {
    projects[i] = FindOpenProject(paths[i]);
    if (!projects[i]) {
      OpenProjectFile(paths[i]);
      projects[i] = FindOpenProject(paths[i]);
    }
  }
  CPrjDoc* source = projects[0];
  CPrjDoc* destination = projects[1];
  if (!source || !destination || !source->GetThemeMgr()) return -7;
  try {
    CMemFile file;
    {
      CArchive store(&file, CArchive::store, 4096);
      source->GetThemeMgr()->Serialize(store);
      store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load, 4096);
    destination->GetThemeMgr()->Serialize(load);
    load.Close();
  } catch (const CException&) {
    // The record has told what failed; the destination keeps what it read.
    return -7;
  }
  destination->SetProjectModified(TRUE, TRUE);
  return 0;
}

CString CQuorvelShell::GetNewPageGroupName(CPrjDoc* document) {
  if (!document) document = m_app.GetActiveDocument();
  if (!document) return CString();
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  const CPageGroupList& groups = document->GetPrjData()->m_pageGroups;
  auto exists = [&](const CString& name) {
    for (int i = 0; i < groups.GetCount(); ++i)
      if (groups.GetAt(i)->m_strName.CompareNoCase(name) == 0) return true;
    return false;
  };
  CString proposal;
  for (int n = 1;; ++n) {
    proposal.Format("%s %d", "Group", n);
    if (!exists(proposal)) break;
  }
  if (groups.GetCount() >= 32) return proposal;
  if (!m_namePrompt) return CString();
  const std::optional<CString> chosen = m_namePrompt(proposal, 7);
  if (!chosen) return CString();
  if (exists(*chosen)) {
    AppMessageBox("A Group with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
    return CString();
  }
  return *chosen;
}

BOOL CQuorvelShell::CloseProjectsForExit() {
  CQuorvelApp& app = m_app;
  // A copy: documents may leave the list while they are asked.
  const std::vector<CPrjDoc*> projects = app.GetProjectList();
  for (CPrjDoc* doc : projects) {
    if (!doc->IsTemplate() || !doc->IsModified()) continue;
    if (!doc->CheckFirstPage()) return FALSE;
    CString question;
    question.Format(qv::LoadStringOrEmpty(51463).GetString(), doc->GetProjectFilePath().GetString());
    const int answer = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDYES) {
      // A template that could not be saved keeps its changes and the
      // program stays open.
      if (!doc->OnSaveDocument(doc->GetProjectFilePath())) return FALSE;
      doc->MarkUndoSavePoint();
    }
    doc->SetProjectModified(FALSE, TRUE);
  }
  // Every other project is asked before any of them closes. When one is
  // cancelled, those already answered stay open as they were: a project
  // whose changes were to be dropped counts as modified again, so that
  // nothing is lost without a question.
  std::vector<CPrjDoc*> answered;
  for (CPrjDoc* doc : projects) {
    const BOOL wasModified = !doc->IsTemplate() && doc->IsModified();
    if (!doc->CanCloseProjectFrame()) {
      for (CPrjDoc* kept : answered) kept->SetProjectModified(TRUE, TRUE);
      return FALSE;
    }
    if (wasModified && !doc->GetModifiedFlag()) answered.push_back(doc);
  }
  while (!app.GetProjectList().empty()) app.GetProjectList().back()->OnCloseDocument();
  return TRUE;
}
