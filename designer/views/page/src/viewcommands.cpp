/*
 * Translates command ids into tool kinds, and builds and runs the context menu of a page view. The
 * entry number is the only link between the two menu functions: BuildContextMenu puts it into an
 * entry and RunContextEntry switches on it, so a number must be changed in both. Building only
 * reads the view, page and profile; running changes them. Both hit-test the view's context point,
 * which therefore has to stay the same from building the menu to running the entry.
 */
#include "qvpageview/viewcommands.h"

#include "qvapp/app.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvpageview/pageedit.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvviews/actionhistory.h"

namespace qv::views {

// Button, gauge and slider have two kinds each: panel code 1 gets the plain one, every other code
// the panel one. Ids that are no tool command give -1, which callers must check before using the
// result as a kind.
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

CString GetUndoText(const CActionHistory& history) { return history.GetUndoText(); }
CString GetRedoText(const CActionHistory& history) { return history.GetRedoText(); }

namespace {

// Only the first letter decides, in either case: "True" and "t" are on, while "1", "False" and an
// empty value are off.
BOOL TooltipsOn() {
  const CString value = qv::model::host::ProfileString("Properties", "ShowTooltips", "True");
  return !value.IsEmpty() && (value[0] == 'T' || value[0] == 't');
}

// Does nothing on an empty menu or right after another separator, so callers can end each block
// with one without checking.
void Separator(std::vector<ContextEntry>& menu) {
  if (!menu.empty() && menu.back().text != "-") menu.push_back({0, "-", TRUE, FALSE});
}

}  // namespace

std::vector<ContextEntry> BuildContextMenu(CPageView& view) {
  std::vector<ContextEntry> menu;
  CPrjItem* page = view.GetPageItem();
  if (!page) return menu;
  CPrjDoc* document = view.GetDocument();
  const BOOL isTemplate = document && document->IsTemplate();
  const int n = view.GetSelection().GetCount();
  // May be null, and may be an object outside the selection: the blocks below depend partly on the
  // selection count and partly on this object.
  CDrawObj* object = view.HitTest(view.GetContextPoint());
  const BOOL direct = CPageView::GetCurrentToolKind() == kToolDirectSelect;
  const CString toolSwitch = direct ? "Object Grouping/Enable Standard Select Tool" : "Object Grouping/Enable Direct Select Tool";
  // Offers the tool that is not in use: 1756 goes back to the standard tool, 1757 on to the direct
  // one.
  const int toolSwitchNumber = direct ? 1756 : 1757;
  CString count;
  // With nothing selected the menu is about the page alone, even when the context point hits an
  // object.
  if (n == 0) {
    if (page->GetGroupCount() > 0) {
      menu.push_back({1743, "Object Grouping/Un-Group All", TRUE, FALSE});
      menu.push_back({1746, "Object Grouping/Show All Groups", TRUE, FALSE});
      menu.push_back({1747, "Object Grouping/Hide All Groups", TRUE, FALSE});
      menu.push_back({toolSwitchNumber, toolSwitch, TRUE, FALSE});
      Separator(menu);
    }
    menu.push_back({10, "Properties...", TRUE, FALSE});
    Separator(menu);
    count.Format("Objects on this page: %d", static_cast<int>(view.GetPageObjects().size()));
    menu.push_back({35, count, TRUE, FALSE});
    return menu;
  }
  if (n > 1) {
    std::vector<CDrawObj*> selected = view.GetSelectedObjects();
    // Not offered when the selection already is exactly one group.
    if (!page->IsExactGroup(selected)) menu.push_back({1741, "Object Grouping/Group", TRUE, FALSE});
    if (object && !object->m_groupIds.IsEmpty()) {
      menu.push_back({1742, "Object Grouping/Un-Group", TRUE, FALSE});
      menu.push_back({1745, "Object Grouping/Hide Group", TRUE, FALSE});
    }
    if (page->GetGroupCount() > 0) {
      menu.push_back({1743, "Object Grouping/Un-Group All", TRUE, FALSE});
      menu.push_back({1746, "Object Grouping/Show All Groups", TRUE, FALSE});
      menu.push_back({1747, "Object Grouping/Hide All Groups", TRUE, FALSE});
    }
    menu.push_back({toolSwitchNumber, toolSwitch, TRUE, FALSE});
    Separator(menu);
  } else if (direct) {
    // With one object selected only the way back to the standard tool is offered, and only while
    // the direct tool is on.
    menu.push_back({1756, "Enable Standard Select Tool", TRUE, FALSE});
    Separator(menu);
  }
  if (object) {
    const BOOL isProtected = object->IsProtected();
    // From here on at least one object is selected, so the count test means exactly one.
    menu.push_back({29, "&Properties...", n == 1 && !isProtected, FALSE});
    if (n == 1) {
      // One object has one lock state, so a single entry can show it as its mark. Several objects
      // may differ, so they get separate lock and unlock entries without a mark.
      menu.push_back({36, "Lo&ck Position and Size", !isTemplate && !isProtected, object->IsLocked()});
    } else {
      menu.push_back({37, "Lo&ck Position and Size", !isTemplate && !isProtected, FALSE});
      menu.push_back({38, "Unlo&ck Position and Size", !isTemplate && !isProtected, FALSE});
      menu.push_back({31, "&Toggle State", TRUE, FALSE});
    }
    menu.push_back({30, "&Delete", !isTemplate, FALSE});
    Separator(menu);
    menu.push_back({44, "Show Mouse Over Object &Tooltips", TRUE, TooltipsOn()});
    Separator(menu);
  }
  count.Format("Objects on this Page: %u", static_cast<unsigned>(view.GetPageObjects().size()));
  menu.push_back({35, count, FALSE, FALSE});
  return menu;
}

BOOL RunContextEntry(CPageView& view, int number) {
  CPrjItem* page = view.GetPageItem();
  if (!page) return FALSE;
  switch (number) {
    case 30: return view.OnCommand(kCmdDelete);
    case 31: {
      // Toggle the look every selected object shows, as one step.
      BOOL anyActive = FALSE;
      // One active object is enough to turn the whole selection inactive; only an all-inactive
      // selection turns active. With one active and two inactive objects, ShowActiveState gets
      // FALSE.
      for (CDrawObj* object : view.GetSelectedObjects()) anyActive |= object->m_bShowsActive ? TRUE : FALSE;
      return view.ShowActiveState(!anyActive);
    }
    case 36: return view.OnCommand(kCmdLockPosition);
    case 37: return view.SetLockPosition(TRUE);
    case 38: return view.SetLockPosition(FALSE);
    case 44: {
      // Writes the opposite of what TooltipsOn reads, in a form whose first letter it understands.
      qv::model::host::WriteProfile("Properties", "ShowTooltips", TooltipsOn() ? "False" : "True");
      return TRUE;
    }
    case 1741: return view.GroupSelection(TRUE);
    case 1742: return view.GroupSelection(FALSE);
    case 1743: return view.OnCommand(kCmdUngroupAll);
    case 1745: {
      // Only the number arrives here, so the object is looked up again, and it can be missing by
      // now. The group hidden is that of the object under the point, not that of the selection.
      CDrawObj* object = view.HitTest(view.GetContextPoint());
      if (!object || object->m_groupIds.IsEmpty()) return FALSE;
      page->HideGroup(object->GetGroupId());
      view.ClearSelection();
      view.InvalidateAll();
      return TRUE;
    }
    case 1746: page->ShowAllGroups(TRUE); view.InvalidateAll(); return TRUE;
    // Hiding also clears the selection, which could otherwise keep objects that are no longer
    // shown; showing groups leaves it alone.
    case 1747: page->HideAllGroups(TRUE); view.ClearSelection(); view.InvalidateAll(); return TRUE;
    // The tool kind is set on the class rather than on this view, so the switch is not limited to
    // one page.
    case 1756: CPageView::SetCurrentToolKind(kToolSelect); return TRUE;
    case 1757: CPageView::SetCurrentToolKind(kToolDirectSelect); return TRUE;
    // Numbers 10, 29 and 35 from the menu have no case here and give FALSE like unknown ones, so
    // the caller has to deal with them itself.
    default: return FALSE;
  }
}

}  // namespace qv::views
