/*
 * Implements a placeholder that shows a box with a type name where the real object cannot be used.
 * It remembers the class ID of the object it replaced, warns instead of compiling, and refuses
 * editing with a message. GiveWayIfSupported tries to put a real object back in its place, and is
 * reached through CheckPanelSupport or ReplaceIfSupported. Only the latter also deletes the
 * placeholder, so after a successful swap the two routes leave it in different states.
 */
#include "qvmodel/unknown.h"

#include <memory>
#include <optional>

#include "qvcore/stringtable.h"
#include "qvgdi/cdc.h"
#include "qvui/msgbox.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/designerasks.h"

IMPLEMENT_SERIAL(CUnknown, CDrawRect, VERSIONABLE_SCHEMA | 102)

CUnknown::CUnknown() : CUnknown(kClassId, CString("Unknown")) {}

CUnknown::CUnknown(int typeCode, const CString& typeName) : m_strTypeName(typeName), m_nTypeCode(typeCode) {
  CreateDefaultStates();
}

CUnknown::CUnknown(const CRect& rect, int typeCode, const CString& typeName, CDrawObj* replaced,
                   const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel), m_strTypeName(typeName), m_nTypeCode(typeCode) {
  CreateDefaultStates();
  // Without a replaced object the ID keeps its default.
  if (replaced) m_nReplacedClassId = replaced->GetClassID();
}

// Fills only what is absent: a side that already has a current state is left alone, so repeated
// calls add nothing. Both constructors and Serialize rely on this.
void CUnknown::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    GetInactiveStateList()->AddState(new CDrawObjPropState(this, 0));
    m_pCurrentInactiveState = GetInactivePropState(0);
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    GetActiveStateList()->AddState(new CDrawObjPropState(this, 1));
    m_pCurrentActiveState = GetActivePropState(0);
  }
}

void CUnknown::Serialize(CArchive& ar) {
  // The placeholder never takes the tagged form.
  if (ar.Context().fileVersion < qv::model::kCurrentFormatVersion) {
    CreateDefaultStates();
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_strTypeName << m_nReplacedClassId;
    } else {
      ar >> m_strTypeName;
      // Records at version 200 or below end after the name, so the ID keeps its present value.
      if (GetObjectFileVersion() > 200) ar >> m_nReplacedClassId;
    }
  } else {
    SerializeCurrentFormat(ar);
    // Runs after the read here, so defaults fill only the sides for which the record brought no
    // current state.
    CreateDefaultStates();
  }
  // A placeholder being read is not on its page yet, and one being written
  // must outlive the write: the page replaces its placeholders once it
  // holds them (after loading and after a panel change).
}

void CUnknown::SerializeCurrentFormat(CArchive& ar) { CDrawRect::SerializeCurrentFormat(ar); }

void CUnknown::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc) return;
  const CRect clip(left, top, right, bottom);
  // An empty clip rectangle means no clipping: the placeholder is then drawn in full.
  if (!clip.IsRectEmpty() && !Intersects(clip)) return;
  HGDIOBJ oldBrush = dc->SelectStockObject(WHITE_BRUSH);
  HGDIOBJ oldPen = dc->SelectStockObject(BLACK_PEN);
  dc->Rectangle(m_position);
  DrawPlaceholderText(dc, m_position, m_strTypeName);
  // The caller's brush and pen go back into the context before returning.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

int CUnknown::ShowPropertiesDialog(HWND) {
  const std::optional<CString> text = qv::LookupString(kCannotEditStringId);
  if (!text) return 0;
  qv::model::TellDesigner(*this, *text, MB_ICONINFORMATION);
  return 1;
}

// Produces no panel data, only a warning such as "[Main]:[Gauge]:Unknown object has not been
// compiled", cut to 255 characters. A missing page gives an empty name.
int CUnknown::CompileForPanel(CPanelPageConversion*) {
  CObjectPage* page = GetPageItem();
  CString text;
  text.Format("[%s]:[%s]:Unknown object has not been compiled", page ? page->GetPageName().GetString() : "",
              m_strTypeName.GetString());
  if (text.GetLength() > 255) text = text.Left(255);
  if (CObjectProject* project = GetDocument()) project->ReportCompileWarning(text, 0);
  return 0;
}

int CUnknown::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  // The base check runs for its effects; its result is dropped, and 1 means that a real object
  // took over.
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                               scaling);
  return GiveWayIfSupported() ? 1 : 0;
}

CDrawObj* CUnknown::Clone(CObjectPage* pageItem, BOOL addToPage, BOOL createStates) {
  CQWNObjectFactory factory(GetPanel());
  CDrawObj* made =
      factory.NewObject(kClassId, createStates, m_position.left, m_position.top, m_position.right, m_position.bottom);
  auto* copy = dynamic_cast<CUnknown*>(made);
  // Anything but a CUnknown from the factory is deleted here, since nobody else holds it yet.
  if (!copy) {
    delete made;
    return nullptr;
  }
  copy->m_strTypeName = m_strTypeName;
  copy->m_nTypeCode = m_nTypeCode;
  // Without a target page the copy is returned unattached and belongs to the caller.
  if (!pageItem) return copy;
  if (!pageItem->AddObject(copy)) return copy;  // refused: the copy is still the caller's
  if (addToPage && GetPageItem() && GetPageItem()->GetView()) {
    CDrawView* view = GetPageItem()->GetView();
    // The selection moves from this object to the copy.
    view->Deselect(this);
    view->GetSelection().Append(copy);
  }
  return copy;
}

BOOL CUnknown::ReplaceIfSupported() {
  if (!GiveWayIfSupported()) return FALSE;
  // The object must be on the heap, and after TRUE the caller may not touch it again.
  delete this;
  return TRUE;
}

// Swaps in a real object at the same position and returns TRUE, leaving this object allocated. On
// every FALSE path the placeholder stays where it is.
BOOL CUnknown::GiveWayIfSupported() {
  CObjectPage* page = GetPageItem();
  if (!page) return FALSE;
  // A placeholder of no known kind has nothing to turn back into.
  if (m_nReplacedClassId <= 0 || m_nReplacedClassId == kClassId) return FALSE;
  auto report = [this](int line, int error) {
    CString text;
    text.Format("NVPANEL, Unknown, line %d, error %d", line, error);
    qv::model::TellDesigner(*this, text, MB_ICONERROR);
  };
  CObjectProject* project = page->GetProject();
  if (!project) return FALSE;
  if (!project->GetPanel().IsValid()) {
    report(262, PNL_ERR_UNKNOWN_PANEL);
    return FALSE;
  }
  BOOL replaced = FALSE;
  if (page->IsObjectTypeSupported(m_nReplacedClassId)) {
    CQWNObjectFactory factory(project->GetPanel());
    std::unique_ptr<CDrawObj> made(factory.NewObject(m_nReplacedClassId, TRUE, m_position.left, m_position.top,
                                                     m_position.right, m_position.bottom));
    // The factory may itself return a placeholder; swapping one for another would gain nothing, so
    // it is discarded by the unique_ptr.
    if (made && !dynamic_cast<CUnknown*>(made.get())) {
      CDrawObj* object = made.get();
      // The page is asked first; the selection is the fallback for a placeholder that the page
      // does not replace but the view has selected.
      if (page->ReplaceObject(this, object)) {
        made.release();  // the page holds it now
        replaced = TRUE;
      } else if (CDrawView* view = page->GetView(); view && view->GetSelection().Find(this)) {
        view->GetSelection().ReplaceObject(this, object);
        made.release();  // whoever holds the selection's objects holds it now
        replaced = TRUE;
      }
      // Set only after a successful swap, as a rejected object is about to be destroyed.
      if (replaced) object->SetPageItem(page);
    }
  }
  return replaced;
}
