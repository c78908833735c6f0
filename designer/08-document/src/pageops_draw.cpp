// The page drawn into its design view, and the drawing order of its
// subpage references.
#include <algorithm>
#include <cstring>

#include "qvapp/app.h"
#include "qvdocument/pagewindow.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "pageops_internal.h"

namespace {

constexpr int kEmbeddedApp = 30;
constexpr int kWidget = 34;
constexpr int kScriptedControl = 35;
constexpr int kAlwaysDrawn = 37;

// Both class ids count as references here, while BringSubpageReferenceToFront moves class 10
// alone.
bool IsSubpageReference(int type) { return type == 10 || type == 90; }

// A rectangle in a solid pen of the width and colour, not filled.
void FrameRect(CDC& dc, const CRect& rect, int width, COLORREF colour) {
  HPEN pen = ::CreatePen(PS_SOLID, width, colour);
  HGDIOBJ oldPen = dc.SelectObject(pen);
  // The stock null brush keeps Rectangle from painting over what is already drawn inside the
  // frame.
  HGDIOBJ oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(rect);
  // Both earlier objects go back first, because GDI does not free a pen that is still selected
  // into a device context.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  ::DeleteObject(pen);
}

}  // namespace

void CPrjItem::DrawObjects(CPageWindow* window, CDC* panelCode2Context, CDC* context, const CRect& clip) {
  const std::vector<CDrawObj*> objects = qv::document::detail::PageObjects(*this);
  if (objects.empty()) return;
  // Panel code 2 draws into its own context and every other panel into the general one; a caller
  // that passes null for the chosen one gets no drawing.
  CDC* dc = GetPanel().GetPanelCode() == 2 ? panelCode2Context : context;
  if (!dc) return;
  CPrjDoc* document = GetDocument();
  if (CQuorvelApp* program = qv::document::ProgramOf(document))
    program->m_nCurrentLayoutIndex = m_pPageData->m_nLayoutIndex;
  CDrawView* view = window ? window->GetDrawView() : nullptr;
  const BOOL printing = window && window->IsPrinting();
  auto selected = [&](CDrawObj* object) { return view && view->GetSelection().Find(object) != nullptr; };
  // Handles belong to the design view alone, so printing skips them. With no window there is no
  // view, and nothing counts as selected.
  auto drawHandles = [&](CDrawObj* object) {
    if (printing) return;
    if (object->m_bScriptChild) {
      // An item shows the handles of its owner.
      if (CDrawObj* owner = FindScriptOwner(object); owner && selected(owner)) owner->DrawTracker(dc, 1);
      return;
    }
    if (selected(object)) object->DrawTracker(dc, 1);
  };

  // References are set aside here and drawn after the loop, so they lie over the other objects
  // whatever their place in the list.
  std::vector<CDrawObj*> references;
  for (CDrawObj* object : objects) {
    const int type = object->GetClassID();
    // A placeholder stands for an object of a kind the panel lacks: it is
    // drawn whatever the panel lists, or the object would vanish from view.
    const BOOL drawable = type == kEmbeddedApp || type == kWidget || type == kAlwaysDrawn ||
                          type == CUnknown::kClassId || IsObjectTypeSupported(type);
    // This test comes before references are collected, so a hidden reference is neither drawn nor
    // moved to the end of the list below.
    if (!IsObjectShown(object)) continue;
    if (IsSubpageReference(type)) {
      references.push_back(object);
      continue;
    }
    if (!drawable) continue;
    // An item has two switches: the object list tested above, and the separate item list tested
    // here. It is drawn only when neither hides it.
    if (object->m_bScriptChild && !IsItemShown(object)) continue;
    object->Draw(dc, clip.left, clip.top, clip.right, clip.bottom);
    if (m_nJoinAnimateTag != 0 && object->GetJoinAnimateCtrls())
      object->ShowJoinAnimateCtrls(view, object->m_position.left, object->m_position.top, object->m_position.right,
                                   object->m_position.bottom, m_nJoinAnimateTag);
    drawHandles(object);
  }
  const bool groupMarks = qv::objects::DisplaysGroups(qv::model::HostOf(GetProject()));
  if (groupMarks)
    for (CDrawObj* object : objects)
      if (object->GetClassID() == kScriptedControl && IsObjectShown(object) && !object->m_groupIds.IsEmpty())
        object->DrawGroupLabel(dc, object->m_groupIds.GetAt(object->m_groupIds.GetUpperBound()));
  // XOR flips the top two bits of each colour channel, so the frame stands out from the page:
  // white 0xFFFFFF gives 0x3F3F3F, black gives 0xC0C0C0.
  const COLORREF frameColour = m_pPageData->m_crBack ^ 0xC0C0C0;
  for (CDrawObj* reference : references) {
    reference->Draw(dc, clip.left, clip.top, clip.right, clip.bottom);
    if (m_bSubpageReferenceFrames) FrameRect(*dc, reference->m_position, 5, frameColour);
    drawHandles(reference);
  }
  // The references stand last in the list, in their order; only their
  // place in the list changes (groups and visibility stay as they are).
  for (CDrawObj* reference : references) {
    // Remove followed by AddTail for each reference in turn keeps their relative order: A, ref1,
    // B, ref2 becomes A, B, ref1, ref2. The loops run over copied vectors, so changing the list
    // does not disturb them.
    GetObjectList()->Remove(reference);
    m_pPageData->GetObjectList().AddTail(reference);
  }
  // The tag serves one drawing only; the next call shows no join animation unless it has been set
  // again. An empty page returns early and leaves it set.
  m_nJoinAnimateTag = 0;
  if (groupMarks)
    for (const auto& group : m_groups) {
      if (group->GetMemberCount() == 0 || !group->IsInUse()) continue;
      // Zero means no group is singled out, so every group in use gets its frame; otherwise only
      // the group with that id does.
      if (m_nShownGroup != 0 && m_nShownGroup != group->GetId()) continue;
      CRect frame;
      group->GetRect(frame);
      // The frame stands 5 units outside the bounds on each side. Right and bottom take 6 because
      // Rectangle leaves out those edges: bounds 20..100 become 15..106, and the line falls at 15
      // and 105.
      frame.left -= 5;
      frame.top -= 5;
      frame.right += 6;
      frame.bottom += 6;
      FrameRect(*dc, frame, 1, frameColour);
    }
}

BOOL CPrjItem::IsItemShown(const CDrawObj* item) const {
  return qv::document::detail::IsShownIn(m_hiddenItems, item) ? TRUE : FALSE;
}

void CPrjItem::SetItemShown(const CDrawObj* item, BOOL shown) {
  qv::document::detail::SetShownIn(m_hiddenItems, item, shown != FALSE);
}

// The owner is found by name: an item is called owner, bar, item. "Script1|Key" has its bar at 7,
// so "Script1" is looked up among the scripted controls. A name with no bar (-1) or with nothing
// before it (0) has no owner.
CDrawObj* CPrjItem::FindScriptOwner(const CDrawObj* item) {
  if (!item || !item->m_bScriptChild) return nullptr;
  const CString name = item->GetObjectName();
  const int bar = name.Find('|');
  if (bar <= 0) return nullptr;
  const CString owner = name.Left(bar);
  for (CDrawObj* object : qv::document::detail::PageObjects(*this))
    if (object->GetClassID() == kScriptedControl && object->GetObjectName() == owner) return object;
  return nullptr;
}

int CPrjItem::BringSubpageReferenceToFront() {
  const std::vector<CDrawObj*> objects = qv::document::detail::PageObjects(*this);
  // Walking from the tail picks the last front reference in list order, and only that one is
  // moved.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    auto* reference = dynamic_cast<CSubObject*>(*it);
    if (!reference || reference->GetClassID() != 10 || !reference->IsFront()) continue;
    // Only its place in the list changes: it stays in its groups.
    GetObjectList()->Remove(reference);
    m_pPageData->GetObjectList().AddTail(reference);
    return 1;
  }
  return 0;
}

void CPrjDoc::ArrangeSubpageReferences() {
  for (CPrjItem* page : qv::document::detail::DocumentPages(*this))
    if (!page->IsSoundManagerPage()) page->BringSubpageReferenceToFront();
}
