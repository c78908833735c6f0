// What the undo histories ask of the program: quiet mode, the current
// project, the configuration tool, the page's groups and the user.
#include "undohost.h"

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"

namespace {

class CDocumentUndoHost : public CUndoHost {
 public:
  BOOL IsQuietMode() const override { return ::IsQuietMode() ? TRUE : FALSE; }

  void MarkStepModified(const CActionStep& step, int kind) override {
    if (CPrjDoc* document = GetQuorvelApp().GetActiveDocument()) document->SetProjectModified(TRUE, FALSE);
    if (kind != 1) return;
    for (int i = 0; i < step.GetActionCount(); ++i) {
      CActionBase* action = step.GetAction(i);
      if (action->GetKind() != 2) continue;
      if (CPrjItem* page = static_cast<CActionItem*>(action)->GetPageItem()) page->SetModified(TRUE);
    }
  }

  BOOL HasCurrentProject() const override {
    CPrjDoc* document = GetQuorvelApp().GetActiveDocument();
    return document && !document->IsTemplate() ? TRUE : FALSE;
  }

  void NotifyModified(const CActionHistory& history) override {
    CQuorvelApp& app = GetQuorvelApp();
    CConfigToolLink* link = app.GetConfigToolLink();
    CPrjDoc* document = app.GetActiveDocument();
    if (!link || !document) return;
    if (!document->IsModifiedExcept(&history)) link->NotifyProjectModified();
  }

  void CleanUpGroups(CObject* pageItem) override {
    if (auto* page = dynamic_cast<CPrjItem*>(pageItem)) page->CleanUpGroups(TRUE);
  }

  BOOL IsConfigToolConnected() const override { return GetQuorvelApp().GetConfigToolLink() != nullptr; }

  void NotifyMultiplePropertiesChanging(int phase) override {
    if (CConfigToolLink* link = GetQuorvelApp().GetConfigToolLink()) link->NotifyMultiplePropertiesChanging(phase, 1);
  }

  void SendStepNotices(const StepNotices& notices) override {
    CConfigToolLink* link = GetQuorvelApp().GetConfigToolLink();
    if (!link) return;
    if (notices.pagesRemoved) link->NotifyPageDeleted(nullptr, 1);
    if (notices.objectsRemoved) link->NotifyObjectDeleted(nullptr, 1);
    if (notices.pagesAdded) link->NotifyPageAdded(nullptr, 0, 1, 1);
    if (notices.objectsAdded) link->NotifyObjectJoinAdded(nullptr, 0, 1, 1);
    if (notices.pageRenamed) link->NotifyPageRenamed(nullptr, CString(), 1);
  }

  void ReportFailure(const CString& text) override { AppMessageBox(text, MB_OK | MB_ICONWARNING); }
};

}  // namespace

namespace qv::document::detail {

void InstallUndoHost() {
  static CDocumentUndoHost host;
  if (!qv::undo::GetUndoHost()) qv::undo::SetUndoHost(&host);
}

}  // namespace qv::document::detail
