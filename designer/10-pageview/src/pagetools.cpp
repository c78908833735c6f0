/*
 * Turns mouse input on a page view into selecting, moving, sizing and drawing of objects. A press
 * picks the drag mode, mouse moves change the objects directly, and the release snaps them and
 * records one undo step if something changed. The mode, handle and last points are static, so the
 * two selection tools and the insertion tools work on the same drag. An insertion tool makes its
 * object at the press, then hands the drag to the selection tool as if a handle of that object had
 * been grabbed. Client points serve the rubber band and the base class, page points serve the
 * objects.
 */
#include "qvpageview/pagetools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/actions.h"
#include "qvdocument/pageprops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/thememgr.h"

using namespace qv::views;

namespace qv::views {

// The result goes to the object factory as the class to make. 0 means the tool kind draws nothing,
// and CRectTool then skips the creation. The same numbers return as class IDs in the special cases
// below, such as 4 for a line, 19 for an image and 35 for a scripted control.
int ToolObjectType(int kind) {
  switch (kind) {
    case kToolButton: return 1;
    case kToolBorder: return 2;
    case kToolLine: return 4;
    case kToolText: return 5;
    case kToolGauge: return 6;
    case kToolSlider: return 7;
    case kToolDigitalGauge: return 12;
    case kToolImage: return 19;
    case kToolLegend: return 11;
    case kToolClock: return 13;
    case kToolTime: return 14;
    case kToolDate: return 15;
    case kToolPercent: return 16;
    case kToolSubpage: return 10;
    case kToolPanelSlider: return 17;
    case kToolPanelGauge: return 18;
    case kToolPanelButton: return 20;
    case kToolVideo: return 23;
    case kToolRgbVideo: return 24;
    case kToolAnimation: return 25;
    case kToolHexGauge: return 27;
    case kToolBattery: return 32;
    case kToolRfIndicator: return 33;
    case kToolScript: return 35;
    case kToolScrollList: return 36;
    case kToolList: return 39;
    default: return 0;
  }
}

// The tools are function statics: the first call builds them, later calls find them ready, and
// they live until the program ends. Kinds 3 and 23 are left out of the insertion tools.
void EnsurePageTools() {
  static CSelectTool select(kToolSelect, FALSE);
  static CSelectTool direct(kToolDirectSelect, TRUE);
  static std::vector<std::unique_ptr<CRectTool>> inserters = [] {
    std::vector<std::unique_ptr<CRectTool>> tools;
    for (int kind = 1; kind <= 32; ++kind)
      if (kind != 3 && kind != 23) tools.push_back(std::make_unique<CRectTool>(kind));
    return tools;
  }();
}

}  // namespace qv::views

namespace {

// The reference cast throws std::bad_cast for a context that is not a page view, so these tools
// can be used with page views only.
CPageView& ViewOf(CDrawToolContext& context) { return dynamic_cast<CPageView&>(context); }

// The panel type whose rules a view's tools follow: its project's, never the
// panel library's current one, which follows whichever project is active
// ("" for a view of no project asks the current one).
CString PanelOf(const CPageView& view) {
  const CPrjDoc* document = view.GetDocument();
  return document ? document->GetPanelType() : CString();
}

// Works on a copy, because the handlers still need the client point for the rubber band and the
// base class.
CPoint PagePoint(CPageView& view, const CPoint& client) {
  CPoint p(client);
  view.ClientToDoc(p);
  return p;
}

BOOL IsSelectionKind(int kind) { return kind == kToolSelect || kind == kToolDirectSelect; }

// The non-direct selection tool, not owned. The first one constructed enters itself and its
// destructor clears the pointer.
CSelectTool* g_selectTool = nullptr;

}  // namespace

// Shared by both selection tools and also set by CRectTool. The idle value differs per tool:
// kSelectDirectPending for the direct tool, kSelectNone for the other.
int CSelectTool::c_selectMode = kSelectNone;
int CSelectTool::c_nDragHandle = 0;
// Page point up to which the drag has been applied. The next movement is measured from here, not
// from the press.
CPoint CSelectTool::c_ptLastPage;
// Page point of the press, kept unchanged during the drag so that the release can tell a click
// from a move.
CPoint CSelectTool::c_ptPress;
int CSelectTool::c_nDragThreshold = 2;

CSelectTool::CSelectTool(int kind, BOOL direct) : CDrawTool(kind), m_bDirect(direct) {
  if (!direct && !g_selectTool) g_selectTool = this;
}

CSelectTool::~CSelectTool() {
  if (g_selectTool == this) g_selectTool = nullptr;
}

// Builds the tools first if needed, so that CRectTool can use the result without a null test.
CSelectTool* CSelectTool::GetSelectTool() {
  EnsurePageTools();
  return g_selectTool;
}

// A pending drag step holds a reference to its view, so it must go before the view does. It is
// dropped without being recorded, and object pointers into the view's page are cleared with it.
void CSelectTool::ForgetView(const CPageView* view) {
  if (m_pDragEdit && &m_pDragEdit->GetView() == view) m_pDragEdit.reset();
  if (view && view->GetPageItem()) {
    for (CDrawObj** object : {&m_pResizeObj, &m_pNewObj})
      if (*object && (*object)->GetPageItem() == view->GetPageItem()) *object = nullptr;
  }
}

void CSelectTool::ForgetPage(const CPrjItem* page) {
  if (!page) return;
  BOOL dropped = FALSE;
  if (m_pDragEdit && m_pDragEdit->GetView().GetPageItem() == page) {
    m_pDragEdit.reset();
    dropped = TRUE;
  }
  for (CDrawObj** object : {&m_pResizeObj, &m_pNewObj})
    if (*object && (*object)->GetPageItem() == page) {
      *object = nullptr;
      dropped = TRUE;
    }
  // The drag mode is shared, and ForgetPageInTools asks both tools in turn. A tool that held
  // nothing of this page must leave the mode alone, or it would end a drag of the other tool.
  if (!dropped) return;
  // The drag in progress has nothing left to move or size.
  c_selectMode = m_bDirect ? kSelectDirectPending : kSelectNone;
  c_nDragHandle = 0;
  m_bResizeStarted = FALSE;
}

CSelectTool::CDragStep::CDragStep(CPageView& view, int type, const std::vector<CDrawObj*>& objects)
    : m_view(view), m_step(qv::document::MakeObjectStep(type, objects)) {
  // The modification notice of a move waits for the change.
  if (type == ACTION_MOVE_OBJECTS) m_step->SetNotice(TRUE);
}

CSelectTool::CDragStep::~CDragStep() = default;

// Records the step only if at least one action reports a change, so a press and release without
// movement leaves no undo entry. A step without actions counts as unchanged. Both callers drop the
// CDragStep right afterwards.
BOOL CSelectTool::CDragStep::Commit() {
  if (!m_step) return FALSE;
  BOOL changed = FALSE;
  for (int i = 0; i < m_step->GetActionCount(); ++i) changed |= !m_step->GetAction(i)->IsUnchanged();
  if (!changed) {
    m_step.reset();
    return FALSE;
  }
  return m_view.RecordStep(std::move(m_step));
}

void CSelectTool::ForgetPageInTools(const CPrjItem* page) {
  // The cast gives null both for a kind that is not found and for a tool of another class, so
  // either is passed over.
  for (int kind : {kToolSelect, kToolDirectSelect})
    if (auto* tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(kind))) tool->ForgetPage(page);
}

// ---- Press ---------------------------------------------------------------------------------------

CDrawObj* CSelectTool::BeginHandleDrag(CPageView& view, const CPoint& page) {
  // Handles count only while exactly one object is selected. With more, the press goes on to
  // SelectAtPoint.
  if (view.GetSelection().GetCount() != 1) return nullptr;
  auto* object = dynamic_cast<CDrawObj*>(view.GetSelection().GetHead());
  if (!object) return nullptr;
  // A locked object reports no handle, so it can still be picked but not sized.
  const int handle = object->IsLocked() ? 0 : object->HitTest(page.x, page.y, &view, TRUE);
  if (handle != 0) {
    c_nDragHandle = handle;
    c_selectMode = kSelectSize;
    m_bResizeStarted = TRUE;
    // The step is made before the first size change, because Commit later asks its actions whether
    // anything differs.
    m_pDragEdit = std::make_unique<CDragStep>(view, ACTION_RESIZE_OBJECT, std::vector<CDrawObj*>{object});
    view.m_bDragUndoPending = TRUE;
    object->SetResizeTracking(1, handle);
    m_pResizeObj = object;
  }
  // The object is returned even when no handle was hit. The caller must look at the mode, which is
  // kSelectSize only after a hit.
  return object;
}

// Returns the object that the press picked. On the bare page it returns null and leaves the mode
// idle, which OnButtonPress takes as the start of a rubber band. An object taken out of the
// selection with Shift is still returned.
CDrawObj* CSelectTool::SelectAtPoint(CPageView& view, UINT flags, const CPoint& page, CDrawObj* given) {
  if (c_selectMode != (m_bDirect ? kSelectDirectPending : kSelectNone)) return given;
  CDrawObj* object = view.HitTest(page);
  if (!object) return nullptr;
  c_selectMode = kSelectMove;
  const BOOL shift = (flags & kMkShift) != 0;
  CObjectSelection& selection = view.GetSelection();
  // The plain tool takes the whole group of the pressed object. The direct tool skips this branch
  // and treats a member like any single object.
  if (!m_bDirect && !object->m_groupIds.IsEmpty()) {
    // Pressing an object that is already selected keeps the rest of the selection, so that several
    // objects can be dragged together.
    if (!view.IsSelected(object) && !shift) view.SelectDrawObj(nullptr, FALSE);
    view.SelectGroupOf(object, TRUE, shift);
    if (POSITION pos = selection.Find(object)) {
      selection.RemoveAt(pos);
      selection.AddTail(object);
    }
  } else if (!view.IsSelected(object)) {
    view.SelectDrawObj(object, shift);
  } else if (!shift) {
    POSITION pos = selection.Find(object);
    selection.RemoveAt(pos);
    selection.AddTail(object);
  } else {
    view.DeselectDrawObj(object);
  }
  // Ctrl-drag copies the selection and drags the copies.
  if ((flags & kMkControl) && !(flags & kMkRButton)) {
    // Classes 32, 33 and 36 are not copied when selected alone. With several objects the type is
    // 0, so the test does not hold the copy back. After the paste the tail of the selection
    // replaces the pressed object.
    const int type = selection.GetCount() == 1 ? object->GetClassID() : 0;
    if (type != 32 && type != 33 && type != 36 && view.CopySelection() && view.Paste()) {
      auto* last = dynamic_cast<CDrawObj*>(selection.GetTail());
      if (last) object = last;
    }
  }
  // The move step: recorded while the drag lasts; a press without any key
  // or button flag (the insertion tool's hand-over) records none.
  if (!m_bResizeStarted && !shift && !(flags & kMkRButton) && flags != 0) {
    // Collected after the Ctrl copy, so the step covers the selection as it will be dragged.
    // Locked objects are left out. A Shift press needs no step, since DragSelection moves nothing
    // while Shift is down.
    std::vector<CDrawObj*> moving;
    for (CDrawObj* selected : view.GetSelectedObjects())
      if (!selected->IsLocked()) moving.push_back(selected);
    m_pDragEdit = std::make_unique<CDragStep>(view, ACTION_MOVE_OBJECTS, moving);
    view.m_bDragUndoPending = TRUE;
  }
  return object;
}

// Tries the targets in a fixed order: a handle of the selected object, then an object under the
// pointer, then the rubber band. The state of an earlier drag is reset first, and a step still
// pending from it is dropped unrecorded.
void CSelectTool::OnButtonPress(CPageView& view, UINT flags, const CPoint& point) {
  c_nDragThreshold = 2;
  const CPoint page = PagePoint(view, point);
  c_selectMode = m_bDirect ? kSelectDirectPending : kSelectNone;
  m_bResizeStarted = FALSE;
  m_pDragEdit.reset();
  CDrawObj* object = (flags & kMkRButton) ? nullptr : BeginHandleDrag(view, page);
  // Taken before SelectAtPoint changes the selection, so the notice at the end can tell whether it
  // grew or shrank.
  const int countBefore = view.GetSelection().GetCount();
  if (c_selectMode != kSelectSize)
    object = SelectAtPoint(view, flags, page, object);
  else
    object = m_pResizeObj;
  CPrjItem* pageItem = view.GetPageItem();
  // Grid snapping is switched off while an object of class 35 is dragged. OnLButtonUp puts the
  // saved setting back before it asks IsSnapOn for the final snap.
  if (object && object->GetClassID() == 35 && pageItem) {
    m_bSavedSnap = pageItem->GetSnapToGrid();
    pageItem->SetSnapToGrid(0);
  }
  // A mode that is still idle means nothing was hit. Shift keeps the present selection, so the
  // band can add to it; without Shift the selection is cleared first.
  if (c_selectMode == (m_bDirect ? kSelectDirectPending : kSelectNone)) {
    if (!(flags & kMkShift)) view.SelectDrawObj(nullptr, FALSE);
    c_selectMode = kSelectNet;
    view.m_rubberBand = CRect(point, point);
  }
  c_ptLastPage = c_ptPress = page;
  // The configuration tool hears of an object picked: another than it
  // has, or the selection grew or shrank. (Last: a tool that waits on the
  // notice may close the page meanwhile.)
  if (CConfigToolLink* tool = view.GetProgram().GetConfigToolLink();
      tool && object && (tool->GetCurrentObject() != object || view.GetSelection().GetCount() != countBefore))
    tool->NotifyObjectSelected(object, object->m_groupIds.IsEmpty() ? FALSE : TRUE, 0);
}

void CSelectTool::OnLButtonDown(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  // The press may notify the configuration tool, which can close the page and destroy the view.
  // The weak pointer is taken beforehand, and the base class is called only if the view still
  // exists.
  const std::weak_ptr<int> alive = view.Life();
  OnButtonPress(view, flags, point);
  if (alive.expired()) return;
  CDrawTool::OnLButtonDown(context, flags, point);
}

// ---- Moves ---------------------------------------------------------------------------------------

BOOL CSelectTool::PreMouseMove(CPageView& view, UINT, const CPoint& point) {
  // Without the capture, or with a properties dialog open, this is mere hovering: the cursor and
  // the resize anchor are updated and the answer is FALSE, which stops OnMouseMove. TRUE means a
  // move or size drag goes on.
  if (!view.HasCapture() || view.m_bInPropertiesDialog) {
    if (IsSelectionKind(view.GetCurrentToolKind()) && view.GetSelection().GetCount() == 1) {
      auto* object = dynamic_cast<CDrawObj*>(view.GetSelection().GetHead());
      const CPoint page = PagePoint(view, point);
      if (object) {
        const int handle = object->HitTest(page.x, page.y, &view, TRUE);
        if (handle != 0) {
          view.SetCursor(object->GetHandleCursor(handle));
          // Kinds that keep their image's ratio follow the handle about to be grabbed.
          if (auto* image = dynamic_cast<CPanelImage*>(object))
            image->SetResizeAnchor(handle);
          else if (auto* animation = dynamic_cast<CAnimatedObject*>(object))
            animation->SetResizeHandle(handle);
          return FALSE;
        }
      }
    }
    if (IsSelectionKind(view.GetCurrentToolKind())) CDrawTool::OnMouseMove(view, 0, point);
    return FALSE;
  }
  if (c_selectMode != kSelectNet) return TRUE;
  // Dragging up or left gives a reversed rectangle, which is put in order first. A press at
  // (50,40) with the pointer now at (20,10) becomes left 20, top 10, right 50, bottom 40.
  CRect band(c_down, point);
  band.NormalizeRect();
  // The old band is repainted as well as the new one, or its outline would stay behind when the
  // band shrinks.
  view.InvalidateClient(view.m_rubberBand);
  view.m_rubberBand = band;
  view.InvalidateClient(band);
  CDrawTool::OnMouseMove(view, 0, point);
  return FALSE;
}

// Tests left, top, right and bottom in that order, corrects the first edge that fails and returns
// FALSE. Touching an edge already fails: on a page 800 wide, a group whose right side would reach
// 800 is refused.
BOOL CSelectTool::ClampGroupRect(CPageView& view, CRect& rect) const {
  const CSize size = view.GetPageItem() ? view.GetPageItem()->GetPageSize() : CSize(0, 0);
  if (rect.left <= 0) {
    rect.left = 0;
    return FALSE;
  }
  if (rect.top <= 0) {
    rect.top = 0;
    return FALSE;
  }
  if (rect.right >= size.cx) {
    rect.right = size.cx;
    return FALSE;
  }
  if (rect.bottom >= size.cy) {
    rect.bottom = size.cy;
    return FALSE;
  }
  return TRUE;
}

// FALSE is returned only after a single object was moved with snapping. The last point and the
// pointer then already sit at that object's centre, and OnMouseMove must not overwrite them.
BOOL CSelectTool::DragSelection(CPageView& view, UINT flags, const CPoint& page) {
  if (!(flags & kMkLButton)) return TRUE;
  // Fixed before the loop, so each object gets the same distance even though a snapped move
  // changes c_ptLastPage on the way.
  const CSize delta = page - c_ptLastPage;
  const BOOL snap = view.IsSnapOn();
  const BOOL shift = (flags & kMkShift) != 0;
  CPrjItem* pageItem = view.GetPageItem();
  BOOL grouped = FALSE;
  const std::vector<CDrawObj*> selected = view.GetSelectedObjects();
  for (CDrawObj* object : selected) {
    const BOOL inGroup = !m_bDirect && !object->m_groupIds.IsEmpty();
    if (!inGroup) {
      if (c_selectMode == kSelectMove) {
        CSize d = delta;
        // On panels of compiler type 13 a line moves up and down only. CRectTool gives such lines
        // a set width starting at the left edge.
        if (pnlGetCompilerTypeForPanel(PanelOf(view)) == 13 && object->GetClassID() == 4) d.cx = 0;
        CRect rect(object->GetPosition());
        rect.OffsetRect(d);
        if (shift) return TRUE;
        if (snap) {
          CPoint corner;
          // Shifting by the difference keeps the size. A rectangle at (13,22) with snap corner
          // (10,20) moves by (-3,-2).
          if (view.SnapTopLeft(rect, corner)) rect.OffsetRect(corner - rect.TopLeft());
        }
        object->MoveTo(rect, &view);
        // The last point is moved together with the pointer, otherwise the jump to the centre
        // would count as drag distance at the next mouse move.
        if (snap) {
          // The pointer goes to the centre of the moved object.
          c_ptLastPage = object->GetPosition().CenterPoint();
          view.SetPointerPagePos(c_ptLastPage);
          if (selected.size() == 1) return FALSE;
        }
      } else if (c_selectMode == kSelectSize && c_nDragHandle != 0) {
        // Sizing sets the handle to the absolute page point, so no distance is added up and no
        // rounding can build up.
        object->MoveHandleTo(c_nDragHandle, page, &view);
      }
    } else if (c_selectMode == kSelectMove) {
      grouped = TRUE;
      if (shift) break;
      CRect groupRect = pageItem ? pageItem->GetGroupBounds(object->GetGroupId()) : CRect();
      groupRect.OffsetRect(delta);
      // The bounds of the whole group decide, so a member does not move while its group would
      // reach the page edge. The corrected rectangle is not used; the step is simply skipped.
      if (!ClampGroupRect(view, groupRect)) continue;
      CRect rect(object->GetPosition());
      rect.OffsetRect(delta);
      if (snap) {
        CPoint corner;
        if (view.SnapTopLeft(rect, corner)) rect.OffsetRect(corner - rect.TopLeft());
      }
      object->MoveTo(rect, &view);
    }
  }
  if (grouped && pageItem) pageItem->RecalcGroupBounds();
  // A grouped object moved or resized (the direct tool moves members on
  // their own) marks the page's groups.
  const bool groupedMoved = std::any_of(selected.begin(), selected.end(),
                                        [](const CDrawObj* object) { return !object->m_groupIds.IsEmpty(); });
  if (pageItem && groupedMoved && (c_selectMode == kSelectMove || c_selectMode == kSelectSize))
    pageItem->SetGroupsMovedFlag(TRUE);
  return TRUE;
}

void CSelectTool::OnMouseMove(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  if (!PreMouseMove(view, flags, point)) return;
  const CPoint page = PagePoint(view, point);
  int h = c_nDragThreshold == 2 ? 2 : 1;
  int v = h;
  if (view.IsSnapOn()) {
    view.GetPageItem()->GetGridSize(h, v);
    h /= 2;
    v /= 2;
  } else if (c_nDragThreshold != 2) {
    c_nDragThreshold = 1;
  }
  const CSize d = page - c_ptLastPage;
  // Small movements are ignored, but c_ptLastPage stays, so they add up until they count. Without
  // snapping the limit is 2: a distance from -2 to 1 is ignored and 2 moves. With a grid of 10 the
  // limit is 5, so -5 to 4 is ignored.
  if (d.cx >= -h && d.cx < h && d.cy >= -v && d.cy < v) {
    CDrawTool::OnMouseMove(view, flags, point);
    return;
  }
  const BOOL answer = DragSelection(view, flags, page);
  // For the direct tool DragSelection treats group members as single objects and does not
  // recalculate the bounds, so it is done here.
  if (m_bDirect && view.GetPageItem()) view.GetPageItem()->RecalcGroupBounds();
  if (!answer || (c_selectMode == kSelectMove && view.IsSnapOn())) return;
  c_ptLastPage = page;
  c_last = point;
  if (c_selectMode == kSelectSize && IsSelectionKind(view.GetCurrentToolKind())) {
    auto* first = dynamic_cast<CDrawObj*>(view.GetSelection().IsEmpty() ? nullptr : view.GetSelection().GetHead());
    if (first) view.SetCursor(first->GetHandleCursor(c_nDragHandle));
  } else if (IsSelectionKind(view.GetCurrentToolKind())) {
    CDrawTool::OnMouseMove(view, flags, point);
  } else {
    // Reached when an insertion tool forwards its moves, since the current tool is then not a
    // selection kind.
    view.SetCursor(kArrowCursor);
  }
}

// ---- Release -------------------------------------------------------------------------------------

BOOL CSelectTool::SnapAfterDrag(CPageView& view, CDrawObj* object, BOOL snap, UINT flags) {
  // m_bMoved comes from OnLButtonUp, so a plain click does not pull an object onto the grid.
  if (!snap || !m_bMoved) return TRUE;
  const BOOL shift = (flags & kMkShift) != 0;
  if (view.GetSelection().GetCount() <= 1) {
    if (!object || object->m_bScriptChild) return FALSE;
    CRect rect(object->GetPosition());
    // A line keeps the order of its corners. Normalizing exchanges left and right or top and
    // bottom separately, which could turn it to the other diagonal.
    if (object->GetClassID() != 4) rect.NormalizeRect();
    CPoint corner;
    if (view.SnapTopLeft(rect, corner)) rect.OffsetRect(corner - rect.TopLeft());
    if (shift) return TRUE;
    object->MoveTo(rect, &view);
    // An image that fills its graphic into its rectangle keeps its size.
    const CDrawObjPropState* inactive = object->GetClassID() == 19 ? object->GetInactivePropState(-1) : nullptr;
    const bool keepsSize = inactive && !inactive->GetImageName().IsEmpty() && inactive->GetFillMode() != 0;
    // After sizing, the bottom right corner snaps too. The position is read again because the
    // first snap has just shifted the whole rectangle.
    if (c_selectMode != kSelectMove && !keepsSize) {
      CPoint bottomRight;
      if (view.SnapBottomRight(object->GetPosition(), bottomRight)) {
        CRect sized(object->GetPosition());
        sized.right = bottomRight.x;
        sized.bottom = bottomRight.y;
        object->MoveTo(sized, &view);
      }
    }
    return TRUE;
  }
  // Several objects: the top-left object snaps, the others follow it.
  CDrawObj* reference = nullptr;
  for (CDrawObj* candidate : view.GetSelectedObjects()) {
    // The leftmost object is the reference, and among equals the topmost.
    if (!reference || candidate->GetPosition().left < reference->GetPosition().left ||
        (candidate->GetPosition().left == reference->GetPosition().left &&
         candidate->GetPosition().top < reference->GetPosition().top))
      reference = candidate;
  }
  if (!reference) return FALSE;
  CRect rect(reference->GetPosition());
  CPoint corner;
  if (!view.SnapTopLeft(rect, corner)) return FALSE;
  if (shift) return TRUE;
  // One distance serves all, which keeps the spacing but may leave the others off the grid. If the
  // reference goes from (13,22) to (10,20), an object at (50,31) goes to (47,29).
  const CSize move = corner - rect.TopLeft();
  for (CDrawObj* member : view.GetSelectedObjects()) {
    if (member->m_bScriptChild) continue;
    CRect moved(member->GetPosition());
    moved.OffsetRect(move);
    member->MoveTo(moved, &view);
  }
  return TRUE;
}

// The order matters: the rectangle is normalized and the selection checked against the page before
// the step is committed, so these corrections are part of the change that Commit judges.
void CSelectTool::EndDrag(CPageView& view, CDrawObj* object, BOOL) {
  if (object && object->GetClassID() != 4) object->NormalizeNewRect();
  view.m_bDragUndoPending = FALSE;
  // Remembered before the flag is cleared, because the notice to the configuration tool comes
  // last.
  const BOOL drawn = m_bNewObject;
  m_bNewObject = FALSE;
  m_bResizeStarted = FALSE;
  view.CheckSelectionOffPage();
  if (view.GetPageItem()) view.GetPageItem()->RecalcGroupBounds();
  // The step recorded at the press stays only when the page changed.
  if (m_pDragEdit) {
    m_pDragEdit->Commit();
    m_pDragEdit.reset();
  }
  view.InvalidateAll();
  // The configuration tool hears of an object the designer drew.
  if (CConfigToolLink* tool = view.GetProgram().GetConfigToolLink(); tool && drawn && object && view.GetDocument()) {
    tool->NotifyObjectJoinAdded(object, 1, 0, 1);
    tool->NotifyObjectJoinAdded(nullptr, 1, 0, 1);
  }
}

void CSelectTool::OnLButtonUp(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  const CPoint page = PagePoint(view, point);
  // One page unit of jitter in each direction still counts as a click. After a press at (100,100),
  // a release at (101,99) has not moved, one at (102,100) has.
  m_bMoved = !(std::abs(page.x - c_ptPress.x) <= 1 && std::abs(page.y - c_ptPress.y) <= 1);
  if (!view.HasCapture() || view.m_bInPropertiesDialog) return;
  if (c_selectMode == kSelectNet) {
    view.InvalidateClient(view.m_rubberBand);
    view.m_rubberBand.SetRectEmpty();
    CRect band(c_down, c_last);
    band.NormalizeRect();
    view.SelectObjectsInRect(band, TRUE, m_bDirect);
  } else if (c_selectMode == kSelectMove || c_selectMode == kSelectSize) {
    CDrawObj* object = view.SelectedObjectAt(page);
    // The pointer may be off the object at the end of a sizing, so the object being sized, or else
    // the newly drawn one, stands in.
    if (!object && c_selectMode == kSelectSize) object = m_pResizeObj ? m_pResizeObj : m_pNewObj;
    if (!object && !m_bDirect) object = m_pNewObj;
    if (object && object->GetClassID() == 35 && view.GetPageItem()) view.GetPageItem()->SetSnapToGrid(m_bSavedSnap);
    if (!object) {
      // Nothing under the pointer: the drag ends as it is.
      if (m_pDragEdit) {
        m_pDragEdit->Commit();
        m_pDragEdit.reset();
      }
      view.m_bDragUndoPending = FALSE;
      if (m_pResizeObj) m_pResizeObj->SetResizeTracking(0, 0);
      m_pResizeObj = nullptr;
      m_pNewObj = nullptr;
      CDrawTool::OnLButtonUp(context, flags, point);
      return;
    }
    object->SetResizeTracking(0, 0);
    // The object found under the pointer need not be the one that was sized, so tracking is ended
    // on both.
    if (m_pResizeObj) m_pResizeObj->SetResizeTracking(0, 0);
    // Holding Ctrl at the release leaves the objects where they were dropped.
    const BOOL snap = (flags & kMkControl) ? FALSE : view.IsSnapOn();
    SnapAfterDrag(view, object, snap, flags);
    EndDrag(view, object, m_bMoved);
  }
  m_pResizeObj = nullptr;
  m_pNewObj = nullptr;
  CDrawTool::OnLButtonUp(context, flags, point);
}

void CSelectTool::OnLButtonDblClk(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  if (flags & kMkControl) return;
  if (flags & kMkShift) {
    if (CDrawObj* object = view.HitTest(PagePoint(view, point))) view.DeselectDrawObj(object);
    return;
  }
  // On the bare page: the page's properties (once their sheet has a
  // window).
  if (view.GetSelection().IsEmpty()) {
    if (view.GetDocument() && qv::document::HasPagePropertySheetPresenter(*view.GetDocument()))
      RunContextEntry(view, 10);
    return;
  }
  if (view.GetSelection().GetCount() != 1) return;
  auto* object = dynamic_cast<CDrawObj*>(view.GetSelection().GetHead());
  if (!object) return;
  CPrjDoc* document = view.GetDocument();
  // The configuration tool hears that the object's properties are about to
  // change and, when the dialog was confirmed, that they did.
  CConfigToolLink* tool = view.GetProgram().GetConfigToolLink();
  // A reference to a popup window edits the popup's own properties; one
  // without a subpage has nothing to edit.
  if (auto* reference = dynamic_cast<CSubObject*>(object)) {
    // Without a document no subpage is found, so past the next test the document is known to exist
    // and may be dereferenced.
    CPrjItem* subpage = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr;
    if (!subpage) return;
    // Without a window for the page sheet the reference's own dialog opens.
    if (subpage->IsPopupWindow() && qv::document::HasPagePropertySheetPresenter(*document)) {
      // Made before the dialog opens, so that it starts from the old properties. If the dialog is
      // cancelled the step is destroyed unrecorded.
      auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, {object});
      step->AddAction(std::make_unique<CActionItem>(subpage, ACTION_PAGE_PROPERTIES));
      const int sharedFeedback = object->m_nOptionA;
      if (tool) tool->NotifyPropertiesChanged(object, 0, 0);
      // While this flag is set, mouse moves and releases that arrive during the dialog do not drag
      // anything.
      view.m_bInPropertiesDialog = TRUE;
      const int confirmed = subpage->ShowPropertiesDialog();
      view.m_bInPropertiesDialog = FALSE;
      if (!confirmed) return;
      // The popup's dialog may have changed its page join, so the reference takes over the new
      // value.
      reference->SetMainJoin(subpage->GetPageJoin());
      view.RecordStep(std::move(step));
      if (document && object->m_nOptionA != sharedFeedback) document->SyncFeedbackTypeByJoin(object);
      view.InvalidateAll();
      if (document) document->NotifyObjectValuesChanged(object);
      if (tool) tool->NotifyPropertiesChanged(object, 1, 0);
      return;
    }
  }
  // The object's dialog edits the whole object: one step, kept on OK.
  auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, {object});
  // The feedback that the push buttons on one join share.
  const int sharedFeedback = object->m_nOptionA;
  // (Not told beforehand for a scripted control.)
  if (tool && object->GetClassID() != 35) tool->NotifyPropertiesChanged(object, 0, 0);
  view.m_bInPropertiesDialog = TRUE;
  const int confirmed = object->ShowPropertiesDialog(nullptr);
  view.m_bInPropertiesDialog = FALSE;
  if (confirmed) {
    // The dialog can change the object's position, so the page limits are checked before the step
    // is recorded.
    view.CheckSelectionOffPage();
    view.RecordStep(std::move(step));
    if (document && object->m_nOptionA != sharedFeedback) document->SyncFeedbackTypeByJoin(object);
    view.InvalidateAll();
  }
  // The grid shows the object's values as the dialog left them.
  if (document) document->NotifyObjectValuesChanged(object);
  if (tool && confirmed) tool->NotifyPropertiesChanged(object, 1, 0);
}

// ---- Insertion tool ---------------------------------------------------------------------------------

CRectTool::CRectTool(int kind) : CDrawTool(kind) {}

// Makes an object of no size at the press and sets up the selection tool to size it by handle 1.
// Subpage references are inserted at the release instead, and a page takes only one object of
// class 36.
void CRectTool::OnLButtonDown(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  CPrjItem* page = view.GetPageItem();
  if (!page || GetKind() == kToolSubpage) return;
  if (GetKind() == kToolScrollList && page->CountObjectsOfType(36) != 0) return;
  CSelectTool* select = CSelectTool::GetSelectTool();
  CDrawTool::OnLButtonDown(context, flags, point);
  CPoint p = PagePoint(view, point);
  CRect rect(p, p);
  if (view.IsSnapOn()) {
    CPoint corner;
    if (view.SnapTopLeft(rect, corner)) {
      view.SetPointerPagePos(corner);
      rect = CRect(corner, corner);
    }
  }
  const int type = ToolObjectType(GetKind());
  select->m_pDragEdit.reset();
  if (type != 0) {
    if (GetKind() == kToolLine && pnlGetCompilerTypeForPanel(PanelOf(view)) == 13) {
      const int maxWidth = pnlGetMaxPageSizeForPanel(PanelOf(view)) & 0xFFFF;
      const int clientWidth = view.GetPageItem()->GetPageSize().cx;
      // Scales the line's right end to the panel's own width. With a maximum of 240 and a page 480
      // wide the divisor is 2 and the right end 239. A page narrower than the maximum gives
      // divisor 0, and the maximum less 1 is used.
      const int divisor = maxWidth > 0 ? clientWidth / maxWidth : 0;
      rect.left = 0;
      rect.right = divisor > 0 ? clientWidth / divisor - 1 : maxWidth - 1;
    }
    CQWNObjectFactory factory(view.GetPanel());
    // The smart pointer owns the object until the page accepts it. Only then is it released, so a
    // refused object is deleted at the end of the block.
    std::unique_ptr<CDrawObj> object(factory.NewObject(type, TRUE, rect.left, rect.top, rect.right, rect.bottom));
    if (auto* script = dynamic_cast<CScript*>(object.get())) script->UsePackage(view.GetScriptPackage());
    if (object) {
      select->m_bNewObject = TRUE;
      object->SetPageItem(page);
      if (page->AddObject(object.get())) {
        CDrawObj* placed = object.release();
        // Created before a theme style is applied, and handed to the selection tool, whose release
        // handling commits it.
        auto edit = std::make_unique<CSelectTool::CDragStep>(view, ACTION_DRAW_OBJECT, std::vector<CDrawObj*>{placed});
        // The style chosen for the next new object is used up by it (when
        // the project's theme holds a style of that name for the kind).
        CPrjDoc* document = view.GetDocument();
        if (document && document->GetThemeMgr() &&
            document->GetThemeMgr()->HasThemeStyle(placed->GetTypeName(), view.GetThemeStyleName()))
          placed->ApplyThemeStyleByName(view.GetThemeStyleName());
        view.SetThemeStyle("None");
        view.SelectDrawObj(placed, FALSE);
        select->m_pNewObj = placed;
        select->m_pDragEdit = std::move(edit);
        view.m_bDragUndoPending = TRUE;
      } else {
        select->m_bNewObject = FALSE;  // refused: the object goes with `object`
      }
    }
  }
  // Set even when no object was made. OnMouseMove and OnLButtonUp therefore test m_pNewObj before
  // they pass the drag on.
  CSelectTool::c_selectMode = kSelectSize;
  CSelectTool::c_nDragHandle = 1;
  CSelectTool::c_ptLastPage = p;
  CSelectTool::c_ptPress = p;
}

void CRectTool::OnLButtonDblClk(CDrawToolContext&, UINT, const CPoint&) {}

void CRectTool::OnMouseMove(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  view.SetCursor(403);
  CSelectTool* select = CSelectTool::GetSelectTool();
  // Only the new object is dragged; objects selected before the press are
  // never resized by the insertion tool.
  if (!select->m_pNewObj) return;
  select->OnMouseMove(context, flags, point);
}

void CRectTool::OnLButtonUp(CDrawToolContext& context, UINT flags, const CPoint& point) {
  CPageView& view = ViewOf(context);
  CSelectTool* select = CSelectTool::GetSelectTool();
  if (GetKind() == kToolSubpage) {
    view.InsertSubpageReference(PagePoint(view, point));
    view.SetCurrentToolKind(kSelection);
    return;
  }
  // On panels with code 1 this kind skips the size test below, so even a click keeps the object.
  if (GetKind() == kToolRgbVideo && pnlGetPanelCodeForPanel(PanelOf(view)) == 1) {
    select->OnLButtonUp(context, flags, point);
    view.SetCurrentToolKind(kSelection);
    return;
  }
  CRect band(c_down, point);
  band.NormalizeRect();
  CDrawObj* placed = select->m_pNewObj;
  if (!placed) {
    // Nothing was made at the press: the release only ends the capture.
    select->m_pDragEdit.reset();
    view.m_bDragUndoPending = FALSE;
    CDrawTool::OnLButtonUp(context, flags, point);
    return;
  }
  // More than 7 client pixels in one direction counts as drawing. From (100,100) to (107,104) is
  // still a click, to (108,100) is not. On compiler type 13 the object stays whatever the
  // distance.
  if (band.Width() > 7 || band.Height() > 7 || pnlGetCompilerTypeForPanel(PanelOf(view)) == 13) {
    placed->SetDefaultProperties();
    select->OnLButtonUp(context, flags, point);
    // A scripted control's design script has just built its rows.
    if (dynamic_cast<CScript*>(placed) && view.GetDocument()) view.GetDocument()->NotifyObjectValuesChanged(placed);
    return;
  }
  // A click: the new object goes again and the click selects.
  view.RemoveFromSelection(placed);
  // The selection and the page let go of the object before it is deleted, so neither is left with
  // a dangling pointer.
  view.GetPageItem()->RemoveObject(placed);
  delete placed;
  select->m_pNewObj = nullptr;
  select->m_bNewObject = FALSE;
  select->m_pDragEdit.reset();  // the page is as it was: nothing to record
  view.m_bDragUndoPending = FALSE;
  view.ReleaseMouse();
  view.InvalidateAll();
  if (!((flags & kMkControl) && !view.GetRevertToSelect())) {
    // The click is replayed as a full press and release of the selection tool. The left button
    // flag is added because a release message no longer carries it, and SelectAtPoint reads flags
    // of 0 as a hand-over that records no move.
    select->OnLButtonDown(context, flags | kMkLButton, point);
    select->OnLButtonUp(context, flags, point);
  }
  if (view.GetRevertToSelect() || point == c_down) view.SetCurrentToolKind(kSelection);
}
