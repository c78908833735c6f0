/*
 * Draws and edits two page objects that stand in for a project record, an embedded application or
 * a widget. The object keeps no pointer to its record: the text of its inactive state 0 is the
 * record's name, and the record is looked up by it in the document's lists when the properties are
 * opened. The dialog edits the record, and after an accepted edit FollowRecord moves the object to
 * the record's rectangle. Drawing needs only the name, so it works without a matching record.
 */
#include "qvobjects/placeholders.h"

#include <cstring>
#include <memory>

#include "qvgdi/cdc.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvobjdraw/objdraw.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

IMPLEMENT_SERIAL(CEmbedObj, CBorder, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CWidgetObject, CBorder, VERSIONABLE_SCHEMA | 102)

namespace {

// createStates has no effect in either class: their constructors leave the flag unnamed, and the
// shared base passes TRUE to CBorder whatever was asked.
CDrawObj* CreateEmbedObj(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CEmbedObj(rect, createStates, panel);
}
CDrawObj* CreateWidgetObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CWidgetObject(rect, createStates, panel);
}
qv::model::ObjectClassRegistrar g_embedObj(30, &CreateEmbedObj);
qv::model::ObjectClassRegistrar g_widgetObj(34, &CreateWidgetObject);

// The application type that a placeholder's name names, or -1 when the
// name is no application's name (the name list answers 0, a valid type,
// for names it does not know).
int AppTypeOfName(const CString& name) {
  if (name.IsEmpty()) return -1;
  // An unknown name such as "Foo" gets 0 here, neither spelling of type 0 equals it, and the
  // answer becomes -1. Without the comparison it would open the type 0 record.
  const int id = GetEmbeddedAppIdFromName(name);
  // Either spelling of the type's name (the viewer's or the product's).
  if (GetEmbeddedAppNameSpelled(id, false) == name || GetEmbeddedAppNameSpelled(id, true) == name) return id;
  return -1;
}

}  // namespace

// ---- both placeholders ------------------------------------------------------------

CRecordPlaceholder::CRecordPlaceholder(const CRect& rect, const qvpanelcaps::PanelRef& panel)
    : CBorder(rect, TRUE, panel) {}
CRecordPlaceholder::~CRecordPlaceholder() = default;

// These three report success without touching the archive, so reading and writing agree. Giving
// only one of the pair a real body would shift whatever is read next.
BOOL CRecordPlaceholder::AddPropState(int) { return TRUE; }
BOOL CRecordPlaceholder::WriteStateToArchive(int, CArchive&) { return TRUE; }
BOOL CRecordPlaceholder::ReadStateFromArchive(int, CArchive&) { return TRUE; }

CString CRecordPlaceholder::GetRecordName() {
  CDrawObjPropState* state = GetInactiveState(0);
  return state ? state->GetText() : CString();
}

// Null when there is no document or it is not also a CProjectAppLists, so callers test the result
// first.
CProjectAppLists* CRecordPlaceholder::GetAppLists() const { return dynamic_cast<CProjectAppLists*>(GetDocument()); }

// Takes a size, not a far corner: left 10 with width 200 gives a right edge of 210.
void CRecordPlaceholder::FollowRecord(int left, int top, int width, int height) {
  MoveToRect(CRect(left, top, left + width, top + height));
  Invalidate();
  if (CObjectPage* page = GetPageItem()) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  if (CObjectProject* document = GetDocument()) document->MarkProjectModified();
}

void CRecordPlaceholder::Draw(CDC* dc, int, int, int, int) {
  if (!dc) return;
  auto control = std::make_unique<CDrawBorder>(std::make_unique<CDrawBorderState>());
  control->SetType(GetPanel().GetPanelCode());
  if (CObjectPage* page = GetPageItem()) {
    const CSize size = page->GetPageSize();
    SetPageSize(size.cx, size.cy);
  }
  SetResizing(1);
  // A style chosen for the next new object is used up here, as the
  // insertion tool uses it on the objects it makes (the placeholder takes
  // no looks from it: its CopyStatesFrom does nothing).
  if (CObjectPage* page = GetPageItem())
    if (CDrawView* view = page->GetView()) {
      const CString pending = view->GetThemeStyleName();
      if (!pending.IsEmpty() && pending != "None") {
        ApplyThemeStyleByName(pending);
        // Without this reset the next Draw would apply the same style again.
        view->SetThemeStyle("None");
      }
    }
  // Fetched after the style step, so the frame width used below includes any change made there.
  CDrawObjPropState* state = GetInactiveState(0);
  control->SetAntiAliased(0);
  control->SetPosition(m_position);
  control->SetShape(0);
  control->SetRadius(state ? qv::objects::FrameWidthPixels(*state) : 0);
  control->SetStyle(0);
  CDrawBorderState& look = *control->GetState();
  look.SetStyle(0u);
  look.SetFrame(2);
  LOGFONTA font{};
  font.lfHeight = 16;
  font.lfCharSet = ANSI_CHARSET;
  qv::SetFaceName(font, qv::kDefaultFaceName);
  look.SetFont(&font);
  look.SetTextSector(4);
  const CString text = GetRecordName();
  look.SetText(text.GetString());
  look.SetTextStyle(0);
  control->SetGroup(GetGroupId());
  control->OnDraw(dc->GetSafeHdc());
}

// ---- embedded application --------------------------------------------------------

CEmbedObj::CEmbedObj(const CRect& rect, BOOL, const qvpanelcaps::PanelRef& panel) : CRecordPlaceholder(rect, panel) {}
CEmbedObj::~CEmbedObj() = default;

CEmbedApp* CEmbedObj::FindEmbedApp() const {
  CProjectAppLists* lists = GetAppLists();
  if (!lists || !lists->GetEmbedAppList()) return nullptr;
  const int type = AppTypeOfName(const_cast<CEmbedObj*>(this)->GetRecordName());
  return type < 0 ? nullptr : lists->GetEmbedAppList()->FindByType(type);
}

// Answers 1 whether the edit was accepted, cancelled or found no record, so the result says
// nothing of the outcome.
int CEmbedObj::ShowPropertiesDialog(HWND) {
  CEmbedApp* app = FindEmbedApp();
  if (!app) return 1;
  CSize page;
  if (CObjectPage* item = GetPageItem()) page = item->GetPageSize();
  if (app->EditProperties(page)) FollowRecord(app->m_nLeft, app->m_nTop, app->m_nWidth, app->m_nHeight);
  return 1;
}

// ---- widget -----------------------------------------------------------------------

CWidgetObject::CWidgetObject(const CRect& rect, BOOL, const qvpanelcaps::PanelRef& panel)
    : CRecordPlaceholder(rect, panel) {}
CWidgetObject::~CWidgetObject() = default;

// The pointer still belongs to the widget list. The const_cast is there because GetRecordName is
// not const.
CWidget* CWidgetObject::FindWidget() const {
  CProjectAppLists* lists = GetAppLists();
  if (!lists || !lists->GetWidgetList()) return nullptr;
  return lists->GetWidgetList()->FindByName(const_cast<CWidgetObject*>(this)->GetRecordName());
}

int CWidgetObject::ShowPropertiesDialog(HWND) {
  CWidget* widget = FindWidget();
  if (!widget) return TRUE;
  if (widget->EditProperties()) FollowRecord(widget->m_nLeft, widget->m_nTop, widget->m_nWidth, widget->m_nHeight);
  return TRUE;
}

CDrawObj* CWidgetObject::Clone(CObjectPage*, BOOL, BOOL createStates) {
  // Held by unique_ptr so that a throw in a later step does not leak it; release then hands
  // ownership to the caller.
  auto copy = std::make_unique<CWidgetObject>(m_position, TRUE);
  if (!createStates) copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}
