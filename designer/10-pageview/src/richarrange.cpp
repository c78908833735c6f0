// The Layout menu on a rich page: the selected controls of the container
// aligned with the primary one, made its size, spaced evenly across the
// page or between the outer ones, or centred on the page; one undo step of
// the page for each command.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objectlist.h"
#include "qvpageview/richpagesession.h"
#include "qvundo/actionhistory.h"

namespace {

// A selected control and its rectangle as the layout the page edits has it.
struct Placed {
  int id = 0;
  CRect rect;
};

// The controls in the order the spacing works through them: the primary
// first, each other one put before the first whose edge (left, or top with
// `vertical`) is not smaller than its own.
std::vector<Placed> SpacingOrder(const std::vector<Placed>& controls, int primary, bool vertical) {
  std::vector<Placed> order;
  auto edge = [vertical](const Placed& p) { return vertical ? p.rect.top : p.rect.left; };
  for (const Placed& p : controls)
    if (p.id == primary) order.push_back(p);
  for (const Placed& p : controls) {
    if (p.id == primary) continue;
    const auto at = std::find_if(order.begin(), order.end(), [&](const Placed& o) { return edge(o) >= edge(p); });
    order.insert(at, p);
  }
  return order;
}

}  // namespace

int CRichPageSession::ArrangePrimaryId() {
  CFlashContainer& container = Container();
  // The container names the control selected inside a group ("C" or "S"
  // and its id); otherwise the control selected first leads.
  const CString text = container.GetSelectedObjectInGroup();
  if (!text.IsEmpty() && (text[0] == 'C' || text[0] == 'S')) {
    const int id = std::atoi(text.GetString() + 1);
    if (std::find(container.m_selection.begin(), container.m_selection.end(), id) != container.m_selection.end())
      return id;
  }
  return container.m_selection.empty() ? -1 : container.m_selection.front();
}

bool CRichPageSession::CanArrange(int code) const {
  const CFlashContainer& container = Container();
  int count = 0;
  for (int id : container.m_selection)
    if (const mySWF* child = container.FindChildById(id); child && !child->Removed) ++count;
  if (code == 33 || code == 34) return count > 2;
  if (code == 11 || code == 12) return count > 0;
  return count >= 2;
}

int CRichPageSession::Arrange(int code) {
  CFlashContainer& container = Container();
  if (!CanArrange(code) || !container.CanSend()) return 0;
  const int primary = ArrangePrimaryId();
  // Locked controls keep their place and stay out of the step; the
  // primary still gives the others their edge when it is locked.
  std::vector<Placed> controls;
  CRect reference;
  for (int id : container.m_selection) {
    const mySWF* child = container.FindChildById(id);
    if (!child || child->Removed) continue;
    if (id == primary) reference = container.ChildBounds(id);
    if (child->Locked) continue;
    // A reference shows its subpage at the subpage's size: the size
    // commands leave it alone.
    if (code >= 6 && code <= 8 && child->IsSubpageRef) continue;
    controls.push_back({id, container.ChildBounds(id)});
  }
  if (controls.empty()) return 0;

  // The step holds every control's place and size before the command.
  const int type = code >= 6 && code <= 8 ? ACTION_RESIZE_OBJECT : ACTION_MOVE_OBJECTS;
  auto step = std::make_unique<CActionStep>();
  for (const Placed& p : controls)
    if (const mySWF* child = container.FindChildById(p.id))
      step->AddAction(std::make_unique<CActionSwfObj>(m_page, *child, type));
  step->SetType(type);
  step->SetPageItem(&m_page);

  int changed = 0;
  auto moveTo = [&](const Placed& p, int left, int top) {
    if (left == p.rect.left && top == p.rect.top) return;
    container.SetChildTransform(p.id, left, top);
    ++changed;
  };
  const CSize page = container.EditedPageSize();
  if (code <= 8) {
    for (const Placed& p : controls) {
      if (p.id == primary) continue;
      const CRect placed = qv::model::AlignedRect(code, reference, p.rect);
      if (code <= 5)
        moveTo(p, placed.left, placed.top);
      else if (ResizeChildTo(p.id, placed.Width(), placed.Height()))
        ++changed;
    }
  } else if (code == 11 || code == 12) {
    CRect bounds = controls.front().rect;
    for (const Placed& p : controls) {
      bounds.left = std::min(bounds.left, p.rect.left);
      bounds.top = std::min(bounds.top, p.rect.top);
      bounds.right = std::max(bounds.right, p.rect.right);
      bounds.bottom = std::max(bounds.bottom, p.rect.bottom);
    }
    const int offset =
        code == 11 ? (bounds.left + bounds.right) / 2 - page.cx / 2 : (bounds.top + bounds.bottom) / 2 - page.cy / 2;
    for (const Placed& p : controls)
      moveTo(p, code == 11 ? p.rect.left - offset : p.rect.left, code == 12 ? p.rect.top - offset : p.rect.top);
  } else {
    const bool vertical = code == 10 || code == 34;
    const std::vector<Placed> order = SpacingOrder(controls, primary, vertical);
    const int n = static_cast<int>(order.size());
    int sum = 0;
    for (const Placed& p : order) sum += vertical ? p.rect.Height() : p.rect.Width();
    if (code == 9 || code == 10) {
      // Across the page: the gaps before, between and after are equal.
      const int gap = ((vertical ? page.cy : page.cx) - sum) / (n + 1);
      int running = gap;
      for (const Placed& p : order) {
        moveTo(p, vertical ? p.rect.left : running, vertical ? running : p.rect.top);
        running += (vertical ? p.rect.Height() : p.rect.Width()) + gap;
      }
    } else if (n >= 2) {
      // Between the outer two, which stay where they are.
      const int span = vertical ? order.back().rect.bottom - order.front().rect.top
                                : order.back().rect.right - order.front().rect.left;
      const int gap = (span - sum) / (n - 1);
      int previousEnd = vertical ? order.front().rect.bottom : order.front().rect.right;
      for (int i = 1; i + 1 < n; ++i) {
        const Placed& p = order[static_cast<std::size_t>(i)];
        const int start = previousEnd + gap;
        moveTo(p, vertical ? p.rect.left : start, vertical ? start : p.rect.top);
        previousEnd = start + (vertical ? p.rect.Height() : p.rect.Width());
      }
    }
  }
  if (changed == 0) return 0;
  m_page.AddUndoAction(std::move(step));
  SetModified();
  if (IsSubpage()) RequestPageUpdate();
  Changed();
  return changed;
}

bool CRichPageSession::ResizeChildTo(int id, int width, int height) {
  CFlashContainer& container = Container();
  mySWF* child = container.FindChildById(id);
  if (!child) return false;
  int current = 0, currentHeight = 0;
  container.GetChildSize(id, current, currentHeight);
  if (current == width && currentHeight == height) return false;
  // The record and the rows of the layout shown take the size, as when the
  // container reports a resize, and the container shows it.
  container.ChildResized(id, width, height, 1, child->ScaleX, child->ScaleY);
  const bool rotated = container.RotatedLayout();
  container.SetChildTransform(id, rotated ? child->RotatedLeft : child->Left, rotated ? child->RotatedTop : child->Top);
  return true;
}

int CRichPageSession::ControlCount() const {
  const CFlashContainer& container = Container();
  return static_cast<int>(std::count_if(container.Children().begin(), container.Children().end(),
                                        [](const auto& child) { return !child->Removed; }));
}

int CRichPageSession::SnapBackInsidePage() {
  CFlashContainer& container = Container();
  if (!container.CanSend()) return 0;
  const CSize page = container.EditedPageSize();
  struct Move {
    int id, left, top;
  };
  std::vector<Move> moves;
  auto step = std::make_unique<CActionStep>();
  for (const auto& child : container.Children()) {
    if (child->Removed || child->Locked) continue;
    const CRect r = container.ChildBounds(child->SwfId);
    const int left = std::max(0, std::min(r.left, page.cx - r.Width()));
    const int top = std::max(0, std::min(r.top, page.cy - r.Height()));
    if (left == r.left && top == r.top) continue;
    step->AddAction(std::make_unique<CActionSwfObj>(m_page, *child, ACTION_MOVE_OBJECTS));
    moves.push_back({child->SwfId, left, top});
  }
  if (moves.empty()) return 0;
  step->SetType(ACTION_SNAP_BACK);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
  for (const Move& m : moves) container.SetChildTransform(m.id, m.left, m.top);
  SetModified();
  if (IsSubpage()) RequestPageUpdate();
  Changed();
  return static_cast<int>(moves.size());
}
