// Theme styles of the page view: the style dialogs of the selection and of
// the page (shown by the window through the document's window services),
// and applying or dropping the styles they choose, each as one undo step.
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdocthemes.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvmodel/drawobj.h"
#include "qvdocument/actions.h"
#include "qvpageview/pageview.h"
#include "qvthemes/theme.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgr.h"

namespace {

// The state key an object shows.
int ShownKey(const CDrawObj& object) {
  return object.m_bShowsActive ? object.m_nCurrentActiveKey : object.m_nCurrentInactiveKey;
}

}  // namespace

BOOL CPageView::ApplyThemeStyles(CTheme* theme, const std::map<CString, CString>& styles) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = qv::document::MakeObjectStep(ACTION_THEME_STYLE, GetSelectedObjects());
  for (CDrawObj* object : GetSelectedObjects()) {
    const auto chosen = styles.find(object->GetTypeName());
    if (chosen == styles.end()) continue;
    if (chosen->second.CompareNoCase("None") != 0) {
      CDrawObj* style = theme ? theme->FindStyle(object->GetTypeName(), chosen->second) : nullptr;
      if (!style) continue;
      CThemeMgr::ApplyingScope applying(m_pDocument ? m_pDocument->GetThemeMgr() : nullptr);
      object->CopyStatesFrom(style, ShownKey(*object), object->m_nInactiveStateCount);
    } else {
      object->DetachThemeStyle(nullptr, ShownKey(*object), 0);
    }
    InvalidateObject(object);
  }
  return RecordChangedStep(std::move(step));
}

BOOL CPageView::DetachThemeStyles() {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = qv::document::MakeObjectStep(ACTION_THEME_STYLE, GetSelectedObjects());
  for (CDrawObj* object : GetSelectedObjects()) {
    object->DetachThemeStyle(nullptr, ShownKey(*object), 0);
    InvalidateObject(object);
  }
  return RecordChangedStep(std::move(step));
}

BOOL CPageView::OpenThemeStyleDialog() {
  CThemeMgr* themes = m_pDocument ? m_pDocument->GetThemeMgr() : nullptr;
  if (!m_pPageItem || !themes || m_selection.IsEmpty()) return FALSE;
  const auto& services = m_pDocument->GetContext().windows;
  const std::vector<CDrawObj*> selected = GetSelectedObjects();
  const CString panelType = m_pDocument->GetPanelType();
  // Busy while the dialog is up: the configuration tool's function dialog
  // is hidden and projects are not saved automatically meanwhile.
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  if (selected.size() == 1) {
    if (!services.themeObjectDialog) return FALSE;
    qv::themes::CThemeObjEditModel model(qv::themes::kThemeObjEditDialog, themes);
    model.SetPanelType(panelType);
    model.SetObject(selected.front());
    model.FillStyles();
    if (!services.themeObjectDialog(model)) return FALSE;
    return ApplyThemeStyles(model.GetTheme(), model.GetStyleMap());
  }
  if (!services.themeObjectsDialog) return FALSE;
  qv::themes::CThemeObjEditMultiModel model(themes);
  model.SetPanelType(panelType);
  model.Rebuild();
  if (!services.themeObjectsDialog(model)) return FALSE;
  return ApplyThemeStyles(model.GetTheme(), model.GetStyleMap());
}

BOOL CPageView::OpenPageThemeStyleDialog() {
  CThemeMgr* themes = m_pDocument ? m_pDocument->GetThemeMgr() : nullptr;
  if (!m_pPageItem || !themes) return FALSE;
  const auto& services = m_pDocument->GetContext().windows;
  if (!services.themePageDialog) return FALSE;
  const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*m_pPageItem);
  qv::themes::CThemePageEditModel model(themes);
  model.SetPanelType(m_pDocument->GetPanelType());
  model.SetPageItem(themed.get());
  model.FillStyles();
  if (!services.themePageDialog(model)) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_PAGE_THEME_STYLE));
  model.ApplyToPage();
  InvalidateAll();
  return RecordStep(std::move(step));
}
