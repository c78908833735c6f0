/*
 * Gives the rectangular object its archive record, its property choices from the panel, a
 * placeholder drawing and its rules for moving. Saving and loading run the base class first and
 * then add a short record of frame values from the key 0 states. Property choices arrive as one
 * text with '|' between the entries, which FillComboFromList splits for a combo box. Drawing
 * paints a white box over m_position with the type's name in it. Moving applies the lock and the
 * panel's limits, then either sets m_position itself or hands over to the base class.
 */
#include "qvmodel/drawrect.h"

#include <cstdlib>

#include "qvcore/stringtable.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

IMPLEMENT_SERIAL(CDrawRect, CDrawObj, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDrawRectPropState, CDrawObjPropState, VERSIONABLE_SCHEMA | 102)

CDrawRect::CDrawRect() = default;
CDrawRect::CDrawRect(const CRect& position, const qvpanelcaps::PanelRef& panel) : CDrawObj(position, panel) {}
CDrawRect::~CDrawRect() = default;

void CDrawRect::Serialize(CArchive& ar) {
  try {
    CDrawObj::Serialize(ar);
    // The states are looked up after the base class has run, so that on loading they are the ones
    // the object then holds.
    CDrawObjPropState* inactive = GetInactivePropState(0);
    CDrawObjPropState* active = GetActivePropState(0);
    if (ar.IsStoring()) {
      // The width comes from the inactive state alone. A state that does not exist is written as
      // 0, which keeps the record the same length.
      ar << static_cast<WORD>(inactive ? inactive->GetFrameWidth() : 0)
         << static_cast<DWORD>(inactive ? inactive->GetFrameColor() : 0)
         << static_cast<DWORD>(active ? active->GetFrameColor() : 0);
      return;
    }
    // All three values are read even when there is no state to take them, so the archive ends up
    // behind the record. The one width goes to both states, the colours to their own.
    WORD width = 0;
    DWORD inactiveFrame = 0;
    DWORD activeFrame = 0;
    ar >> width >> inactiveFrame >> activeFrame;
    for (CDrawObjPropState* state : {inactive, active}) {
      if (!state) continue;
      state->SetFrameWidth(width);
      state->SetFrameColor(state == inactive ? inactiveFrame : activeFrame);
      state->SetFrameColorFlag(0);
    }
  } catch (const CException& e) {
    // The failure is noted with the archive, then the same exception goes on to the caller.
    qv::model::NoteRecordFailure(ar, e.GetErrorMessage());
    throw;
  }
}

void CDrawRect::SerializeCurrentFormat(CArchive& ar) { CDrawObj::SerializeCurrentFormat(ar); }
void CDrawRect::SerializeTaggedFormat(CArchive& ar) { CDrawObj::SerializeTaggedFormat(ar); }

int CDrawRect::GetHandleCount() { return CDrawObj::GetHandleCount(); }
CPoint CDrawRect::GetHandle(int handle) { return CDrawObj::GetHandle(handle); }
int CDrawRect::GetHandleCursor(int handle) { return CDrawObj::GetHandleCursor(handle); }
void CDrawRect::MoveHandleTo(int handle, CPoint point, CDrawView* view) { CDrawObj::MoveHandleTo(handle, point, view); }
CDrawObj* CDrawRect::Clone(CObjectPage*, BOOL, BOOL) { return nullptr; }
void CDrawRect::ShowThemePropertiesDialog(int) {}

int CDrawRect::RectQuery1() const { return 0; }
BOOL CDrawRect::UsesActiveStateImage() const { return FALSE; }

BOOL CDrawRect::HasPanelPropertyList() {
  return (GetPanel().GetObjPropCount(GetClassID()) != 0 && GetPanel().GetVersionNumeric() > 20000001u) ? TRUE : FALSE;
}

CString CDrawRect::GetPanelPropertyString(int propertyId, int value) {
  char buffer[200] = {};
  if (!GetPanel().GetPropString(propertyId, value, buffer, 200, -1)) return CString();
  return CString(buffer);
}

CString CDrawRect::GetShapeChoices() { return GetPanelPropertyString(pnl::kPropShape, 2); }
CString CDrawRect::GetStyleChoices() { return GetPanelPropertyString(pnl::kPropObjectStyle, 1); }
CString CDrawRect::GetTextStyleChoices() { return GetPanelPropertyString(pnl::kPropTextStyle, 2); }

void CDrawRect::FillComboFromList(CString list, CComboTarget& combo) {
  // A text without '|' is the only choice: it is added, selected and the box is disabled. An empty
  // text takes this path too.
  if (list.Find('|') < 0) {
    combo.AddEntry(list);
    combo.SelectEntry(0);
    combo.EnableBox(FALSE);
    return;
  }
  int p;
  // "A|B|C" adds A and B here and leaves C for the line after the loop; "A|B|" leaves nothing
  // over, so no empty last entry appears.
  while ((p = list.Find('|')) >= 0) {
    combo.AddEntry(list.Left(p));
    list = list.Mid(p + 1);
  }
  if (!list.IsEmpty()) combo.AddEntry(list);
}

void CDrawRectPropState::Serialize(CArchive& ar) { CDrawObjPropState::Serialize(ar); }
void CDrawRectPropState::SerializeTaggedFormat(CArchive& ar) { CDrawObjPropState::SerializeTaggedFormat(ar); }
int CDrawRectPropState::RectStateQuery() const { return 0; }

// ---- Placeholder drawing and moving -------------------------------------------------------

void CDrawRect::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc) return;
  const CRect clip(left, top, right, bottom);
  // An empty clip means draw regardless, which is how the render methods call it with four zeros.
  if (!clip.IsRectEmpty() && !Intersects(clip)) return;
  const CString name =
      qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString());
  HGDIOBJ oldBrush = dc->SelectStockObject(WHITE_BRUSH);
  HGDIOBJ oldPen = dc->SelectStockObject(BLACK_PEN);
  dc->Rectangle(m_position);
  DrawPlaceholderText(dc, m_position, name);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CDrawRect::DrawPlaceholderText(CDC* dc, const CRect& area, const CString& text) {
  if (!dc) return;
  CRect rect(area);
  rect.NormalizeRect();
  if (rect.IsRectEmpty()) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  const CSize extent = dc->GetTextExtent(text);
  const int returns = CountChar('\r', text);
  const int width = rect.Width();
  bool multiLine = false;
  int textHeight = extent.cy;
  if (returns > 0) {
    multiLine = true;
    textHeight = extent.cy * (returns + 1);
  } else if (width < extent.cx) {
    multiLine = true;
    // Estimates the wrapped lines from the one-line width: a remainder counts as a line from three
    // quarters of the width on. In a width of 100, a text of 280 gives 2 + 1 = 3 lines and one of
    // 260 gives 2.
    textHeight = extent.cy * (extent.cx / width + (extent.cx % width >= width * 3 / 4 ? 1 : 0));
  }
  if (!multiLine) {
    dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  // The block of lines sits in the middle of the free height.
  if (textHeight < rect.Height()) rect.top += (rect.Height() - textHeight) / 2;
  dc->DrawText(text, &rect, DT_CENTER);
}

CString CDrawRect::GetDisplayTypeName() const {
  return qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString("Unknown"));
}

void CDrawRect::MoveTo(const CRect& rect, CDrawView* view) {
  if (rect == m_position || IsLocked()) return;
  const int type = GetClassID();
  if (GetPanel().GetPanelCode() == 11 && type != 10 && type != 4) {
    // Objects of these panels are at most one grid row high.
    int gx = 0;
    int gy = 0;
    if (CObjectPage* page = GetPageItem()) page->GetGridSize(gx, gy);
    // A taller rectangle is refused without a word. With no page gy stays 0, so any rectangle with
    // a height is refused.
    if (rect.Height() > gy) return;
  }
  if (qv::model::host::DirectMoveFlag(GetDocument())) {
    if (!view) return;
    const CRect& old = m_position;
    // A change that keeps one corner is a resize and goes to the base class. From (0,0,10,10), the
    // rectangle (0,0,20,10) keeps the top left corner, while (5,5,15,15) keeps none and is set
    // directly below.
    const bool keepsCorner =
        (rect.left == old.left && rect.top == old.top) || (rect.right == old.right && rect.top == old.top) ||
        (rect.left == old.left && rect.bottom == old.bottom) || (rect.right == old.right && rect.bottom == old.bottom);
    if (!keepsCorner) {
      // old is a reference to m_position, so its area has to be invalidated before the assignment;
      // afterwards it would name the new rectangle.
      view->InvalidatePageRect(old);
      m_position = rect;
      view->InvalidatePageRect(rect);
      return;
    }
  }
  CDrawObj::MoveTo(rect, view);
}
