// The project tree's rotate entries of Kelvo Graphics pages on panels that
// turn: a page loaded in its editor is turned to its other layout, or its
// rotated layout is discarded after a question.
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

namespace {

// The editor of the page when it shows the page's container; null when
// the page is not loaded.
CPageView* RichEditorOf(const CPrjItem* page) {
  auto* view = page ? dynamic_cast<CPageView*>(page->GetView()) : nullptr;
  return view && view->GetRichPage() ? view : nullptr;
}

}  // namespace

bool CPrjTreeModel::CanRotatePageOfItem(TreeItem item) const {
  if (!IsPageItem(item) && !IsPopupPageItem(item)) return false;
  const CPageView* view = RichEditorOf(GetPageOfItem(item));
  if (!view) return false;
  const CRichPageSession* rich = view->GetRichPage();
  return rich->ShowsRotatedLayout() || rich->CanRotate();
}

int CPrjTreeModel::RotatePage() {
  const TreeItem first = GetFirstSelected();
  CPrjItem* page = GetPageOfItem(first);
  CPrjDoc* document = GetProjectOfItem(first);
  if (!page || !document || !CanRotatePageOfItem(first) || !m_host) return 0;
  // The frame's rotate command acts on the editor in front.
  m_host->OpenPageView(*document, *page);
  m_host->RunFrameCommand(kCmdRotatePage);
  return 1;
}

int CPrjTreeModel::ResetRotatedPageLayout() {
  const TreeItem first = GetFirstSelected();
  CPrjItem* page = GetPageOfItem(first);
  if (!page || !GetProjectOfItem(first) || !CanRotatePageOfItem(first)) return 0;
  if (AppMessageBox("Are you sure you want to reset the rotated layout of this page?  If so, all controls will be "
                    "moved back to their default rotated position and any custom positioning will be permanently "
                    "discarded.",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  return RichEditorOf(page)->ResetRotatedLayout() ? 1 : 0;
}

}  // namespace qv::windows
