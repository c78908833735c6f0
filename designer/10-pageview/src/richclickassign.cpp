// The click-assign tool on a rich page: while it assigns joins, the page's
// container shows every control's joins and a click gives the control
// under it the tool's next join; the project's index takes the Kelvo
// Object IDs given, and each click on a digital, analog or serial join is
// one undo step.
#include <algorithm>
#include <cmath>
#include <memory>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/actions.h"
#include "qvdocument/clickassignrecord.h"
#include "qvdocument/kelvoobjecttable.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvobjects/objectsupport.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

void CRichPageSession::StartJoinAssign(int kind, bool chosen) {
  CFlashContainer& container = Container();
  if (chosen) {
    // A click assigns: it does not move the control onto the grid (the
    // page's snapping is off afterwards).
    m_page.GetPageData()->m_bSnapToGrid = 0;
    container.m_bGridSnapAtLoad = 0;
    container.SetPlacementGridSnap(0);
    container.m_nClickAssignKind = kind;
    container.m_bClickAssignMode = 1;
    container.m_bJoinsShown = 1;
    if (CModelHost* program = qv::model::HostOf(m_page.GetProject())) program->GetDisplayOptions().displayJoins = TRUE;
  }
  if (!container.m_bClickAssignMode) {
    EndJoinAssign(true);
    return;
  }
  container.ShowPageJoins(container.m_bJoinsShown, 1);
  Changed();
}

void CRichPageSession::EndJoinAssign(bool hideJoins) {
  CFlashContainer& container = Container();
  container.m_bClickAssignMode = 0;
  container.m_nClickAssignKind = 0;
  if (hideJoins) {
    container.ShowPageJoins(0, 1);
    if (CModelHost* program = qv::model::HostOf(m_page.GetProject())) program->GetDisplayOptions().displayJoins = FALSE;
  }
  Changed();
}

bool CRichPageSession::AssigningJoins() const { return Container().m_bClickAssignMode != 0; }

int CRichPageSession::ClickAssign(const CPoint& pagePoint, CClickAssign& tool) {
  CFlashContainer& container = Container();
  if (!container.m_bClickAssignMode) return 0;
  // The topmost child under the point is the one clicked; the container
  // is asked at the view's scale, as the pointer lies on the shown page.
  const double zoom = container.GetZoomFactor();
  const CString under = container.GetObjectIdsAtPoint(static_cast<int>(std::lround(pagePoint.x * zoom)),
                                                      static_cast<int>(std::lround(pagePoint.y * zoom)));
  int assigned = 0;
  if (!under.IsEmpty()) {
    const int end = under.Find(';');
    container.m_nClickAssignJoin = tool.m_nValue;
    container.m_nNumberingMode = tool.m_nJoinStart;
    assigned = container.ClickAssignJoin(end >= 0 ? under.Left(end) : under, &tool.m_nJoinAnswer);
    tool.m_nValue = container.m_nClickAssignJoin;
  }
  Click(pagePoint, false, false);
  Changed();
  return assigned;
}

int CRichPageSession::NextFreeKelvoObjectId(int mode) const {
  if (!m_pDocument) return 0;
  const CKelvoObjectTable& table = m_pDocument->GetKelvo().KelvoObjects();
  return mode == 0 ? table.FindFreeKelvoObjectId() : std::max(1, table.GetNextKelvoObjectId());
}

bool CRichPageSession::TakeKelvoObjectId(mySWF& child, CProperty& row, const CString& before) {
  if (!m_pDocument) return true;
  CPrjKelvo& kelvo = m_pDocument->GetKelvo();
  if (!kelvo.ApplyControlIdRow(child, m_page, row, before)) return false;
  kelvo.Manager().UpdateDataSourceControlJoin(&row);
  return true;
}

void CRichPageSession::SubpageRefPropertyChanged(mySWF& reference, CProperty& row) {
  CActionSwfProperty::ApplyToChild(m_page, reference, row);
}

void CRichPageSession::RecordChildStep(const mySWF& record, int actionCode) {
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionSwfObj>(m_page, record, actionCode));
  step->SetType(actionCode);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
}
