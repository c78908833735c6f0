#include "qvwinmodels/framelogic.h"

#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"

namespace qv::windows {

bool CAutoSaveTicker::Tick(int periodMinutes, bool autoSaveOn) {
  if (periodMinutes <= 0 || !autoSaveOn) return false;
  const unsigned before = m_counter++;
  if (before < static_cast<unsigned>(periodMinutes)) return false;
  m_counter = 0;
  return true;
}

std::optional<CString> ProjectPathFromCopyData(const char* data, size_t byteCount) {
  if (!data) return std::nullopt;
  // The text ends at its first zero byte or after byteCount characters.
  size_t length = 0;
  while (length < byteCount && data[length] != '\0') ++length;
  const std::string text(data, length);
  if (text.find(".qvp") == std::string::npos && text.find(".qva") == std::string::npos) return std::nullopt;
  return CString(text.c_str());
}

BOOL CloseAllProjectsForExit(CQuorvelApp& app) {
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

}  // namespace qv::windows
