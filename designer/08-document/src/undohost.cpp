// What the undo histories ask of the program: quiet mode, their project,
// the configuration tool, the page's groups and the user.
#include "undohost.h"

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"

namespace qv::document::detail {

// The leading colons reach the global function; without them the method would call itself without
// end.
BOOL CDocumentUndoHost::IsQuietMode() const { return ::IsQuietMode() ? TRUE : FALSE; }

// The project is marked for every step, the pages only for kind 1.
void CDocumentUndoHost::MarkStepModified(const CActionStep& step, int kind) {
  m_document.SetProjectModified(TRUE, FALSE);
  if (kind != 1) return;
  for (int i = 0; i < step.GetActionCount(); ++i) {
    CActionBase* action = step.GetAction(i);
    // Only an action of kind 2 is taken as a CActionItem, and the unchecked cast below rests on
    // this test.
    if (action->GetKind() != 2) continue;
    if (CPrjItem* page = static_cast<CActionItem*>(action)->GetPageItem()) page->SetModified(TRUE);
  }
}

// A template does not count as a project here.
BOOL CDocumentUndoHost::HasCurrentProject() const { return m_document.IsTemplate() ? FALSE : TRUE; }

// The configuration tool is the program's one link; it hears of the
// project it is linked to only.
void CDocumentUndoHost::NotifyModified(const CActionHistory& history) {
  CConfigToolLink* link = m_document.GetProgram().GetConfigToolLink();
  if (!link) return;
  // While another history of the project holds changes, the tool is not told again.
  if (!m_document.IsModifiedExcept(&history)) link->NotifyProjectModified();
}

void CDocumentUndoHost::CleanUpGroups(CObject* pageItem) {
  // Null or an object that is not a page is passed over.
  if (auto* page = dynamic_cast<CPrjItem*>(pageItem)) page->CleanUpGroups(TRUE);
}

BOOL CDocumentUndoHost::IsConfigToolConnected() const { return m_document.GetProgram().IsConfigToolConnected(); }

void CDocumentUndoHost::NotifyMultiplePropertiesChanging(int phase) {
  if (CConfigToolLink* link = m_document.GetProgram().GetConfigToolLink())
    link->NotifyMultiplePropertiesChanging(phase, 1);
}

// Each notice goes out at most once for a step, however many things it touched, and names no page
// or object. Removals are told before additions.
void CDocumentUndoHost::SendStepNotices(const StepNotices& notices) {
  CConfigToolLink* link = m_document.GetProgram().GetConfigToolLink();
  if (!link) return;
  if (notices.pagesRemoved) link->NotifyPageDeleted(nullptr, 1);
  if (notices.objectsRemoved) link->NotifyObjectDeleted(nullptr, 1);
  if (notices.pagesAdded) link->NotifyPageAdded(nullptr, 0, 1, 1);
  if (notices.objectsAdded) link->NotifyObjectJoinAdded(nullptr, 0, 1, 1);
  if (notices.pageRenamed) link->NotifyPageRenamed(nullptr, CString(), 1);
}

// The text goes through the document's own report, as a warning.
void CDocumentUndoHost::ReportFailure(const CString& text) { m_document.Report(text, MB_ICONWARNING); }

}  // namespace qv::document::detail
