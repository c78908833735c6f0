#include "qvpageview/viewcommands.h"

#include <algorithm>

#include "qvapp/app.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvdocument/actions.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvdocument/prjdocthemes.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/objecthost.h"
#include "qvundo/actionhistory.h"

namespace qv::views {

int ToolKindForCommand(UINT id, CPrjDoc*) {
  const bool panelKinds = pnlGetPanelCode() != 1;
  switch (id) {
    case kCmdToolSelect: case 32768: return kToolSelect;
    case kCmdToolDirectSelect: return kToolDirectSelect;
    case kCmdToolBorder: return kToolBorder;
    case kCmdToolText: return kToolText;
    case kCmdToolLine: return kToolLine;
    case kCmdToolImage: return kToolImage;
    case kCmdToolClock: return kToolClock;
    case kCmdToolButton: return panelKinds ? kToolPanelButton : kToolButton;
    case kCmdToolLegend: return kToolLegend;
    case kCmdToolSubpage: return kToolSubpage;
    case kCmdToolGauge: return panelKinds ? kToolPanelGauge : kToolGauge;
    case kCmdToolSlider: return panelKinds ? kToolPanelSlider : kToolSlider;
    case kCmdToolDigitalGauge: return kToolDigitalGauge;
    case kCmdToolHexGauge: return kToolHexGauge;
    case kCmdToolPercent: return kToolPercent;
    case kCmdToolTime: return kToolTime;
    case kCmdToolAnimation: return kToolAnimation;
    case kCmdToolVideo: return kToolVideo;
    case kCmdToolRgbVideo: return kToolRgbVideo;
    case kCmdToolDate: return kToolDate;
    case kCmdToolRfIndicator: return kToolRfIndicator;
    case kCmdToolBattery: return kToolBattery;
    case kCmdToolScript: return kToolScript;
    case kCmdToolScrollList: return kToolScrollList;
    case kCmdToolList: return kToolList;
    case kCmdToolEditBox: return kToolEditBox;
    case kCmdToolComboBox: return kToolComboBox;
    case kCmdToolMediaPlayer: return kToolMediaPlayer;
    default: return -1;
  }
}


namespace {

BOOL TooltipsOn() {
  const CString value = qv::model::host::ProfileString("Properties", "ShowTooltips", "True");
  return !value.IsEmpty() && (value[0] == 'T' || value[0] == 't');
}

void Separator(std::vector<ContextEntry>& menu) {
  if (!menu.empty() && menu.back().text != "-") menu.push_back({0, "-", TRUE, FALSE});
}

// The configuration tool's own entries of the level (1 at the menu's top,
// 0 at its end), numbered from 50 by their place among all the tool's
// entries; none unless the tool is attached.
void AddToolEntries(std::vector<ContextEntry>& menu, const CPrjDoc* document, int level) {
  if (!document || !GetQuorvelApp().GetConfigToolLink()) return;
  for (const CPrjDoc::CustomMenuEntry& entry : document->GetCustomMenuEntries(level, kFirstToolEntry)) {
    if (entry.separator)
      Separator(menu);
    else
      menu.push_back({entry.command, entry.text, entry.grayed ? FALSE : TRUE, FALSE});
  }
}

// One state-display submenu: an entry per state of the list, its key as
// the text, checked for the current state of the group the object shows.
void AddStateMenu(std::vector<ContextEntry>& menu, CDrawObjPropStateList* list, const CString& title, int base,
                  BOOL shown, int currentKey, int& count) {
  count = list ? static_cast<int>(list->GetCount()) : 0;
  if (!list) return;
  for (int i = 0; i < count; ++i) {
    CDrawObjPropState* state = list->GetStateAt(i);
    if (!state) break;
    CString text;
    text.Format("%d", state->GetMode());
    menu.push_back({base + i, title + "/" + text, TRUE, shown && state->GetMode() == currentKey});
  }
}

}  // namespace

void AddStateMenus(CPageView& view, CDrawObj& object, std::vector<ContextEntry>& menu) {
  const int code = pnlGetPanelCode();
  const BOOL wide = code == 3 || code == 4 || pnlGetCompilerType() == 12;
  const int type = object.GetClassID();
  const BOOL active = object.m_bShowsActive != 0, highlight = object.m_bHighlighted != 0;
  BOOL inactiveMenu = FALSE, activeMenu = FALSE, hiMenus = FALSE, toggle = FALSE;
  switch (type) {
    case 1: case 20:
      if (wide) inactiveMenu = activeMenu = hiMenus = TRUE;
      else toggle = TRUE;
      break;
    case 11:
      if (wide) inactiveMenu = activeMenu = TRUE;
      else toggle = TRUE;
      break;
    case 7: case 17:
      if (wide) inactiveMenu = hiMenus = TRUE;
      break;
    case 2: case 6: case 12: case 13: case 14: case 16: case 18: case 27:
      if (wide) inactiveMenu = TRUE;
      break;
    case 23: case 24:
      if (wide) toggle = TRUE;
      break;
    case 19:
      inactiveMenu = object.ImageHasStates();
      break;
    default:
      break;
  }
  int count = 0;
  if (inactiveMenu) {
    AddStateMenu(menu, object.GetInactiveStateList(), "Show &Inactive State", 643, !active && !highlight,
                 object.m_nCurrentInactiveKey, count);
    view.m_nMenuInactiveStates = count;
  }
  if (activeMenu) {
    AddStateMenu(menu, object.GetActiveStateList(), "Show &Active State", 742, active && !highlight,
                 object.m_nCurrentActiveKey, count);
    view.m_nMenuActiveStates = count;
  }
  if (hiMenus) {
    if (object.GetHighlightedInactiveStateList()) {
      AddStateMenu(menu, object.GetHighlightedInactiveStateList(), "Show Hi/Inactive State", 842, !active && highlight,
                   object.m_nCurrentHighlightedInactiveKey, count);
      // One count bounds both inactive ranges: the larger keeps every
      // entry of either menu reachable.
      view.m_nMenuInactiveStates = inactiveMenu ? std::max(view.m_nMenuInactiveStates, count) : count;
    }
    // Sliders have no active group of their own to show highlighted.
    if (object.GetHighlightedActiveStateList()) {
      AddStateMenu(menu, object.GetHighlightedActiveStateList(), "Show Hi/Active State", 941, active && highlight,
                   object.m_nCurrentHighlightedActiveKey, count);
      view.m_nMenuActiveStates = activeMenu ? std::max(view.m_nMenuActiveStates, count) : count;
    }
  }
  if (toggle) menu.push_back({31, "Show &Active State", TRUE, active});
}

namespace {

}  // namespace

std::vector<ContextEntry> BuildContextMenu(CPageView& view) {
  std::vector<ContextEntry> menu;
  CPrjItem* page = view.GetPageItem();
  if (!page) return menu;
  CPrjDoc* document = view.GetDocument();
  const BOOL isTemplate = document && document->IsTemplate();
  const int n = view.GetSelection().GetCount();
  CDrawObj* object = view.HitTest(view.GetContextPoint());
  const BOOL direct = CPageView::GetCurrentToolKind() == kToolDirectSelect;
  const CString toolSwitch = direct ? "Object Grouping/Enable Standard Select Tool" : "Object Grouping/Enable Direct Select Tool";
  const int toolSwitchNumber = direct ? 1756 : 1757;
  // The colour of the window under the mouse.
  const COLORREF pixel = view.GetClientPixel([&view] {
    CPoint at = view.GetContextPoint();
    view.DocToClient(at);
    return at;
  }());
  CString rgb;
  rgb.Format("RGB Value: (%d,%d,%d)", GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
  CString count;
  CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
  CTheme* theme = themes ? themes->GetProjectTheme() : nullptr;
  // With the configuration tool attached every menu starts with its
  // function dialog and its own top entries.
  CConfigToolLink* tool = GetQuorvelApp().GetConfigToolLink();
  const BOOL toolAttached = tool != nullptr;
  if (toolAttached) {
    // The function dialog is the tool's: offered while its window is there.
    if (tool->HasToolWindow()) menu.push_back({21, "Feedback and Logic...", !isTemplate, FALSE});
    AddToolEntries(menu, document, 1);
    Separator(menu);
  }
  if (n == 0 && theme) {
    const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*page);
    const CString category = themes->PageCategory(*themed);
    const BOOL subpage = page->IsSubpage();
    if (theme->HasStylesOfType(subpage ? "Subpage" : "Page") || theme->HasStylesOfType(subpage ? "Web Subpage" : "Web Page"))
      menu.push_back({11, "Set Theme Style...", TRUE, FALSE});
    if (themes->HasThemeStyle(category, page->GetPageData()->m_strThemeStyle))
      menu.push_back({12, "Redefine Theme Style...", TRUE, FALSE});
    menu.push_back({13, "Define New Theme Style...", !isTemplate, FALSE});
    Separator(menu);
  }
  if (n == 0) {
    if (page->GetGroupCount() > 0) {
      menu.push_back({1743, "Object Grouping/Un-Group All", TRUE, FALSE});
      menu.push_back({1746, "Object Grouping/Show All Groups", TRUE, FALSE});
      menu.push_back({1747, "Object Grouping/Hide All Groups", TRUE, FALSE});
      menu.push_back({toolSwitchNumber, toolSwitch, TRUE, FALSE});
      Separator(menu);
    }
    menu.push_back({10, "Properties...", TRUE, FALSE});
    AddToolEntries(menu, document, 0);
    Separator(menu);
    count.Format("Objects on this page: %d", static_cast<int>(view.GetPageObjects().size()));
    menu.push_back({35, count, TRUE, FALSE});
    menu.push_back({35, rgb, TRUE, FALSE});
    return menu;
  }
  // The logic wizard's feedback of a button or subpage reference.
  if (object && !toolAttached && pnlLogicEnabled() == 1 && !(document && document->IsLogicPickActive()) &&
      (object->GetClassID() == 1 || object->GetClassID() == 20 || object->GetClassID() == 10) &&
      pnlGetPanelCode() != 5 && pnlGetPanelCode() != 8) {
    menu.insert(menu.begin(), {21, "Feedback...", !isTemplate, FALSE});
    menu.insert(menu.begin() + 1, {0, "-", TRUE, FALSE});
  }
  if (object && theme) {
    const size_t before = menu.size();
    if (n == 1 && theme->HasStylesOfType(object->GetTypeName()))
      menu.push_back({42, "Set Theme Style...", TRUE, FALSE});
    else if (n > 1)
      menu.push_back({42, "Set Theme Styles...", TRUE, FALSE});
    if (n == 1 && object->SupportsThemeStyles() &&
        theme->FindStyle(object->GetTypeName(), object->m_strThemeStyle) != nullptr) {
      CDrawObjPropState* shown = object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
      const CString styleName = shown ? shown->GetThemeStyleName() : CString("None");
      if ((!styleName.IsEmpty() && styleName != "None") ||
          (object->GetClassID() == 25 && !object->m_strThemeStyle.IsEmpty() && object->m_strThemeStyle != "None"))
        menu.push_back({39, "Redefine Theme Style...", !isTemplate, FALSE});
    }
    const int type = object->GetClassID();
    if (n == 1 && type != 10 && type != 90 && type != 30 && type != 34 && type != 37)
      menu.push_back({40, "Define New Theme Style...", !isTemplate, FALSE});
    if (menu.size() != before) Separator(menu);
  }
  if (object && n == 1 && object->GetClassID() == 20 && !object->m_bScriptChild) {
    // Graphic fit of the look the button shows.
    CDrawObjPropState* shown = object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
    if (shown && !shown->GetImageName().IsEmpty()) {
      const int fit = shown->GetGraphicsMode();
      menu.push_back({25, "&Normal", !isTemplate, !isTemplate && fit == 0});
      menu.push_back({26, "&Lock As Is", !isTemplate, !isTemplate && fit == 1});
      menu.push_back({27, "&Stretch To Fit", !isTemplate, !isTemplate && fit == 2});
      Separator(menu);
    }
  }
  if (n > 1) {
    std::vector<CDrawObj*> selected = view.GetSelectedObjects();
    if (!page->IsExactGroup(selected)) menu.push_back({1741, "Object Grouping/Group", TRUE, FALSE});
    if (object && !object->m_groupIds.IsEmpty()) {
      menu.push_back({1742, "Object Grouping/Un-Group", TRUE, FALSE});
      menu.push_back({1745, "Object Grouping/Hide Group", TRUE, FALSE});
      menu.push_back({1748, "Object Grouping/Edit Group...", !isTemplate, FALSE});
    }
    if (page->GetGroupCount() > 0) {
      menu.push_back({1743, "Object Grouping/Un-Group All", TRUE, FALSE});
      menu.push_back({1746, "Object Grouping/Show All Groups", TRUE, FALSE});
      menu.push_back({1747, "Object Grouping/Hide All Groups", TRUE, FALSE});
    }
    menu.push_back({toolSwitchNumber, toolSwitch, TRUE, FALSE});
    Separator(menu);
  } else if (direct) {
    menu.push_back({1756, "Enable Standard Select Tool", TRUE, FALSE});
    Separator(menu);
  }
  // The simulated behaviour of push buttons, on panels that simulate it.
  const int code = pnlGetPanelCode();
  if (object && (code == 3 || code == 4) && pnlLogicEnabled() == 0 &&
      ((n == 1 && object->GetClassID() == 20) || (n >= 2 && view.GetSelection().HasPushButton()))) {
    int current = -1;
    if (auto* button = dynamic_cast<CPushButton*>(object); button && n == 1) current = button->GetFeedbackType();
    menu.push_back({22, "Simulation Feedback Type/Interlock", TRUE, current == 0});
    menu.push_back({23, "Simulation Feedback Type/Momentary", TRUE, current == 1});
    menu.push_back({24, "Simulation Feedback Type/Toggle", TRUE, current == 2});
    Separator(menu);
  }
  if (object) {
    const BOOL isProtected = object->IsProtected();
    menu.push_back({29, "&Properties...", n == 1 && !isProtected, FALSE});
    if (n == 1) {
      menu.push_back({36, "Lo&ck Position and Size", !isTemplate && !isProtected, object->IsLocked()});
      const int navigation = pnlGetNavigation("");
      if (navigation == 1 || navigation == 2) {
        Separator(menu);
        const BOOL fixed = isTemplate || isProtected;
        const int type = object->GetClassID();
        if (object->IsFocusable() && (navigation == 2 || !page->IsSubpage())) {
          const BOOL isDefault = object->IsDefaultFocus();
          menu.push_back({47, "Set Default Focus",
                          !fixed && !isDefault && object->IsNavigationEnabled() &&
                              !object->GetNavigationName().IsEmpty(),
                          isDefault});
        }
        if (type == 20 || type == 10 || type == 17) menu.push_back({48, "Edit Navigation\tCtrl+E", !fixed, FALSE});
        if (type == 20 || type == 17)
          menu.push_back({49, "Show Navigation\tCtrl+W",
                          object->IsNavigationEnabled() || object->GetNavigationName().IsEmpty(), FALSE});
      }
    } else {
      menu.push_back({37, "Lo&ck Position and Size", !isTemplate && !isProtected, FALSE});
      menu.push_back({38, "Unlo&ck Position and Size", !isTemplate && !isProtected, FALSE});
      menu.push_back({31, "&Toggle State", TRUE, FALSE});
    }
    menu.push_back({30, "&Delete", !isTemplate, FALSE});
    Separator(menu);
    menu.push_back({44, "Show Mouse Over Object &Tooltips", TRUE, TooltipsOn()});
    Separator(menu);
    if (n == 1) {
      const int type = object->GetClassID();
      if (type == 1 || type == 2 || type == 6 || type == 7 || (type >= 11 && type <= 14) || type == 16 ||
          type == 17 || type == 18 || type == 19 || type == 20 || type == 23 || type == 24 || type == 27) {
        const size_t before = menu.size();
        AddStateMenus(view, *object, menu);
        if (menu.size() != before) Separator(menu);
      } else if (type == 10) {
        menu.push_back({43, "&Open Source Subpage", TRUE, FALSE});
        menu.push_back({45, "&Apply Changes To All SubRefs With Same Source SubPage", TRUE, FALSE});
      }
    }
  }
  AddToolEntries(menu, document, 0);
  count.Format("Objects on this Page: %u", static_cast<unsigned>(view.GetPageObjects().size()));
  menu.push_back({35, count, FALSE, FALSE});
  menu.push_back({35, rgb, FALSE, FALSE});
  return menu;
}

void RefreshObjectProperties(CDrawObj* object) {
  const auto& services = qv::document::GetWindowServices();
  if (object && services.refreshObjectProperties) services.refreshObjectProperties(object);
}

void RefreshObjectPosition(CDrawObj* object) {
  const auto& services = qv::document::GetWindowServices();
  if (object && services.refreshObjectPosition) services.refreshObjectPosition(object);
}

void ShowObjectProperties(CDrawObj* object) {
  const auto& services = qv::document::GetWindowServices();
  if (object && services.showObjectProperties) services.showObjectProperties(object);
}

void AddToolEntriesAround(std::vector<std::pair<int, CString>>& entries, const CPrjDoc* document) {
  CConfigToolLink* tool = GetQuorvelApp().GetConfigToolLink();
  if (!document || !tool) return;
  std::vector<ContextEntry> head;
  if (tool->HasToolWindow()) head.push_back({21, "Feedback and Logic...", !document->IsTemplate(), FALSE});
  AddToolEntries(head, document, 1);
  Separator(head);
  std::vector<ContextEntry> tail;
  AddToolEntries(tail, document, 0);
  if (!tail.empty() && !entries.empty() && tail.front().text != "-") tail.insert(tail.begin(), {0, "-", TRUE, FALSE});
  std::vector<std::pair<int, CString>> shown;
  auto take = [&shown](const std::vector<ContextEntry>& part) {
    for (const ContextEntry& entry : part)
      if (entry.enabled) shown.emplace_back(entry.number, entry.text);
  };
  take(head);
  shown.insert(shown.end(), entries.begin(), entries.end());
  take(tail);
  // A separator the tool's entries leave last ends nothing.
  while (!shown.empty() && shown.back().second == "-") shown.pop_back();
  entries = std::move(shown);
}

BOOL IsToolMenuEntry(int number) {
  return GetQuorvelApp().GetConfigToolLink() != nullptr &&
         (number == 21 || (number >= kFirstToolEntry && number < kFirstToolEntry + kToolEntries));
}

BOOL RunContextEntry(CPageView& view, int number) {
  CPrjItem* page = view.GetPageItem();
  if (!page) return FALSE;
  switch (number) {
    case 10: {
      // The page's properties sheet, as one page step.
      auto step = std::make_unique<CActionStep>();
      step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
      if (!page->ShowPropertiesDialog()) return FALSE;  // cancelled: the step goes
      view.InvalidateAll();
      return view.RecordStep(std::move(step));
    }
    case 29: return view.OnCommand(kCmdObjectProperties);
    case 22: case 23: case 24: return view.SetSimFeedbackType(number - 22);
    case 30: return view.OnCommand(kCmdDelete);
    case 12: case 13: {
      CThemeMgr* themes = view.GetDocument() ? view.GetDocument()->GetThemeMgr() : nullptr;
      if (!themes) return FALSE;
      const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*page);
      if (number == 12) themes->RedefinePageStyle(*themed);
      else themes->DefinePageStyle(*themed);
      view.InvalidateAll();
      return TRUE;
    }
    case 39: case 40: {
      CThemeMgr* themes = view.GetDocument() ? view.GetDocument()->GetThemeMgr() : nullptr;
      CDrawObj* object = view.HitTest(view.GetContextPoint());
      if (!themes || !object) return FALSE;
      if (number == 39) themes->RedefineObjectStyle(object);
      else themes->DefineObjectStyle(object);
      view.InvalidateAll();
      return TRUE;
    }
    case 11: return view.OnCommand(kCmdPageThemeStyle);
    case 41: return view.DetachThemeStyles();
    case 42: return view.OnCommand(kCmdThemeStyle);
    case 25: return view.OnCommand(kCmdGraphicsNormal);
    case 26: return view.OnCommand(kCmdGraphicsLocked);
    case 27: return view.OnCommand(kCmdGraphicsStretched);
    case 43: {
      auto* reference = dynamic_cast<CSubObject*>(view.HitTest(view.GetContextPoint()));
      if (!reference) return FALSE;
      CPrjDoc* document = view.GetDocument();
      CPrjItem* source = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr;
      if (!source) {
        AppMessageBox("The Source Subpage for this subpage reference is not available.", MB_OK | MB_ICONINFORMATION);
        return FALSE;
      }
      document->SetActivePageItem(source);
      return view.OpenPage(source);
    }
    case 45: return view.ApplyToReferencesOfSameSubpage();
    case 47: return view.ToggleDefaultFocus(view.HitTest(view.GetContextPoint()));
    case 48: return view.EditNavigationName(view.HitTest(view.GetContextPoint()));
    case 49: {
      CDrawObj* object = view.HitTest(view.GetContextPoint());
      if (!object) return FALSE;
      object->ShowNavigationArrows();
      view.InvalidateAll();
      return TRUE;
    }
    case 21:
      // With the tool attached, its function dialog is the tool's to open.
      if (CConfigToolLink* tool = GetQuorvelApp().GetConfigToolLink()) {
        tool->NotifyShowFunctionDialog(1);
        return TRUE;
      }
      return view.OpenFeedbackDialog(view.HitTest(view.GetContextPoint()));
    case 28: {
      CPrjDoc* document = view.GetDocument();
      if (document) document->SetColorPickActive(!document->IsColorPickActive());
      return document != nullptr;
    }
    case 31: return view.ToggleSelectionState();
    case 36: case 37: case 38: return view.SetSelectionPositionLock(number);
    case 44: {
      qv::model::host::WriteProfile("Properties", "ShowTooltips", TooltipsOn() ? "False" : "True");
      return TRUE;
    }
    case 1741: return view.GroupSelection(TRUE);
    case 1742: return view.GroupSelection(FALSE);
    case 1743: return view.OnCommand(kCmdUngroupAll);
    case 1745: {
      CDrawObj* object = view.HitTest(view.GetContextPoint());
      if (!object || object->m_groupIds.IsEmpty()) return FALSE;
      page->HideGroup(object->GetGroupId());
      view.ClearSelection();
      view.InvalidateAll();
      return TRUE;
    }
    case 1746: page->ShowAllGroups(TRUE); view.InvalidateAll(); return TRUE;
    case 1747: page->HideAllGroups(TRUE); view.ClearSelection(); view.InvalidateAll(); return TRUE;
    case 1748: return view.EditGroupOfSelection();
    case 1756: CPageView::SetCurrentToolKind(kToolSelect); return TRUE;
    case 1757: CPageView::SetCurrentToolKind(kToolDirectSelect); return TRUE;
    default: break;
  }
  // The state-display submenus, each within the count its menu recorded.
  if (number >= kFirstToolEntry && number < kFirstToolEntry + kToolEntries) {
    CConfigToolLink* tool = GetQuorvelApp().GetConfigToolLink();
    if (!tool) return FALSE;
    tool->NotifyCustomMenuClick(number - kFirstToolEntry);
    return TRUE;
  }
  if (number >= 643 && number - 643 < view.m_nMenuInactiveStates) return view.ShowSelectionState(number - 643, FALSE, FALSE);
  if (number >= 742 && number - 742 < view.m_nMenuActiveStates) return view.ShowSelectionState(number - 742, TRUE, FALSE);
  if (number >= 842 && number - 842 < view.m_nMenuInactiveStates) return view.ShowSelectionState(number - 842, FALSE, TRUE);
  if (number >= 941 && number - 941 < view.m_nMenuActiveStates) return view.ShowSelectionState(number - 941, TRUE, TRUE);
  return FALSE;
}

}  // namespace qv::views
