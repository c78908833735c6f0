// Key navigation of the page view: the navigation dialog of an object, the
// arrows that show where navigation leads, the page's default focus, and
// the template-data click-assign that Ctrl+T starts.
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvobjects/gauge.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvdocument/actions.h"
#include "qvpageview/pageview.h"
#include "qvpageview/pagetools.h"
#include "qvpanelcaps/pnl.h"

namespace {

BOOL PanelHasNavigation(const qvpanelcaps::PanelRef& panel) {
  const int mode = panel.GetNavigation();
  return mode == 1 || mode == 2;
}

// The object's navigation dialog (a subpage reference's own one); 1 when
// it changed the object.
int OpenNavigationDialog(CDrawObj& object) {
  if (object.GetClassID() == 20)
    if (auto* button = dynamic_cast<CPanelPushButton*>(&object)) return button->ShowNavigationDialog(nullptr);
  if (object.GetClassID() == 17)
    if (auto* slider = dynamic_cast<CPanelSlider*>(&object)) return slider->ShowNavigationDialog(nullptr);
  if (object.GetClassID() == 10)
    if (auto* reference = dynamic_cast<CSubObject*>(&object)) return reference->ShowNavigationDialog(nullptr);
  return 0;
}

}  // namespace

BOOL CPageView::EditNavigationName(CDrawObj* object) {
  object = OnPage(object);
  if (!object || !m_pPageItem) return FALSE;
  // The dialog may rename targets of the page's other objects too.
  auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, GetNavigationObjects());
  CModelHost* host = qv::model::HostOf(*object);
  int changed = 0;
  {
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
    if (host) host->NotifyPropertiesChanged(object, 0, 0);
    changed = OpenNavigationDialog(*object);
  }
  if (!changed) return FALSE;
  if (host) host->NotifyPropertiesChanged(object, 1, 0);
  InvalidateAll();
  return RecordChangedStep(std::move(step));
}

BOOL CPageView::EditSelectionNavigationName() {
  if (!m_pPageItem || !PanelHasNavigation(GetPanel()) || m_selection.GetCount() != 1) return FALSE;
  CDrawObj* object = GetSelectedObjects().front();
  CModelHost* host = qv::model::HostOf(*object);
  if (object->IsProtected() && !(host && host->IsConfigToolMode())) {
    Report(qv::objects::kProtectedText, MB_ICONWARNING);
    return FALSE;
  }
  return EditNavigationName(object);
}

BOOL CPageView::ShowSelectionNavigation() {
  if (!m_pPageItem || !PanelHasNavigation(GetPanel()) || m_selection.GetCount() != 1) return FALSE;
  CDrawObj* object = GetSelectedObjects().front();
  if (!object->IsNavigationEnabled()) return FALSE;
  ClearNavigationMarks();
  object->ShowNavigationArrows();
  InvalidateAll();
  return TRUE;
}

void CPageView::ClearNavigationMarks() {
  if (!m_pPageItem) return;
  for (CDrawObj* object : GetPageObjects()) object->DestroyNavigationAnimateCtrls();
}

BOOL CPageView::ToggleDefaultFocus(CDrawObj* object) {
  object = OnPage(object);
  if (!object || !m_pPageItem) return FALSE;
  // The page's previous default focus loses its mark in the same step.
  auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, GetNavigationObjects());
  object->SetDefaultFocus(!object->IsDefaultFocus());
  InvalidateAll();
  return RecordChangedStep(std::move(step));
}

BOOL CPageView::StartTemplateDataClickAssign() { return StartClickAssignMode(21); }
