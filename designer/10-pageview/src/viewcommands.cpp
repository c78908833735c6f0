/*
 * Translates tool commands into tool kinds, and builds, filters and runs the context menu of a
 * page view. The menu rests on two tables joined by id: the actions say what an entry does and
 * when it is enabled or checked, the items say where and when it appears. Both are evaluated
 * against a PageMenuContext, a snapshot of the view's selection, hit object and theme, which is
 * taken anew for building the menu and for running the chosen number. Building the menu also
 * stores the state counts in the view, and the run step needs them to accept a state-display
 * number, so the menu has to be built first.
 */
#include "qvdocument/projectcontext.h"
#include "qvdocument/toolsession.h"
#include "qvpageview/viewcommands.h"

#include <algorithm>
#include <initializer_list>

#include "qvpageview/pagemenu.h"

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

namespace {

// The tool commands: the tool kind each chooses, and the kind it chooses on
// panels whose code is not 1.
struct ToolCommand {
  UINT id;
  int kind;
  int panelKind;
};
// Button, gauge and slider are the three rows whose two kinds differ; the others choose the same
// kind on every panel. Two ids, kCmdToolSelect and 32768, choose the select tool.
const ToolCommand kToolCommands[] = {
    {kCmdToolSelect, kToolSelect, kToolSelect},
    {32768, kToolSelect, kToolSelect},
    {kCmdToolDirectSelect, kToolDirectSelect, kToolDirectSelect},
    {kCmdToolBorder, kToolBorder, kToolBorder},
    {kCmdToolText, kToolText, kToolText},
    {kCmdToolLine, kToolLine, kToolLine},
    {kCmdToolImage, kToolImage, kToolImage},
    {kCmdToolClock, kToolClock, kToolClock},
    {kCmdToolButton, kToolButton, kToolPanelButton},
    {kCmdToolLegend, kToolLegend, kToolLegend},
    {kCmdToolSubpage, kToolSubpage, kToolSubpage},
    {kCmdToolGauge, kToolGauge, kToolPanelGauge},
    {kCmdToolSlider, kToolSlider, kToolPanelSlider},
    {kCmdToolDigitalGauge, kToolDigitalGauge, kToolDigitalGauge},
    {kCmdToolHexGauge, kToolHexGauge, kToolHexGauge},
    {kCmdToolPercent, kToolPercent, kToolPercent},
    {kCmdToolTime, kToolTime, kToolTime},
    {kCmdToolAnimation, kToolAnimation, kToolAnimation},
    {kCmdToolVideo, kToolVideo, kToolVideo},
    {kCmdToolRgbVideo, kToolRgbVideo, kToolRgbVideo},
    {kCmdToolDate, kToolDate, kToolDate},
    {kCmdToolRfIndicator, kToolRfIndicator, kToolRfIndicator},
    {kCmdToolBattery, kToolBattery, kToolBattery},
    {kCmdToolScript, kToolScript, kToolScript},
    {kCmdToolScrollList, kToolScrollList, kToolScrollList},
    {kCmdToolList, kToolList, kToolList},
    {kCmdToolEditBox, kToolEditBox, kToolEditBox},
    {kCmdToolComboBox, kToolComboBox, kToolComboBox},
    {kCmdToolMediaPlayer, kToolMediaPlayer, kToolMediaPlayer},
};

}  // namespace

int ToolKindForCommand(UINT id, CPrjDoc* document) {
  // The kind follows the panel of the view's own project, whichever
  // project is active (without a project, the kinds of a panel of none).
  const int code = qv::document::PanelOf(document).GetPanelCode();
  // A panel code other than 1 takes the second kind, so kCmdToolButton gives kToolButton on code 1
  // and kToolPanelButton elsewhere.
  for (const ToolCommand& tool : kToolCommands)
    if (tool.id == id) return code != 1 ? tool.panelKind : tool.kind;
  // No row has this id: -1 tells the caller that the command is not a tool command.
  return -1;
}

// The ids come in table order and include the plain 32768, so a caller that registers them covers
// exactly what ToolKindForCommand can resolve.
std::vector<UINT> ToolCommandIds() {
  std::vector<UINT> ids;
  for (const ToolCommand& tool : kToolCommands) ids.push_back(tool.id);
  return ids;
}

namespace {

// Judges the setting by its first letter alone, in either case, so "True" and "t" both count as
// on. An empty value counts as off; the emptiness test must come first because the next test reads
// character 0.
BOOL TooltipsOn(const CObjectProject* project) {
  const CString value = qv::model::host::ProfileString(project, "Properties", "ShowTooltips", "True");
  return !value.IsEmpty() && (value[0] == 'T' || value[0] == 't');
}

// Adds a line only after a real entry, so a menu never starts with one and two never follow each
// other. Sections can therefore ask for a separator without knowing whether the section before
// them added anything.
void Separator(std::vector<ContextEntry>& menu) {
  if (!menu.empty() && menu.back().text != "-") menu.push_back({0, "-", TRUE, FALSE});
}

// The configuration tool's own entries of the level (1 at the menu's top,
// 0 at its end), numbered from 50 by their place among all the tool's
// entries; none unless the tool is attached.
void AddToolEntries(std::vector<ContextEntry>& menu, const CPrjDoc* document, int level) {
  if (!document || !qv::document::ToolLinkOf(document)) return;
  // The session is given the size of the menu so far and the number of its last entry, so this has
  // to be called at the point where the tool's entries belong.
  const int last = menu.empty() ? 0 : menu.back().number;
  for (const qv::document::CToolSession::CustomMenuEntry& entry :
       document->ToolSession().GetCustomMenuEntries(level, kFirstToolEntry, static_cast<int>(menu.size()), last)) {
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
  // The count is set before the null test, so a missing list reports 0 and the caller does not
  // keep the count of the list before it.
  count = list ? static_cast<int>(list->GetCount()) : 0;
  if (!list) return;
  for (int i = 0; i < count; ++i) {
    CDrawObjPropState* state = list->GetStateAt(i);
    if (!state) break;
    CString text;
    text.Format("%d", state->GetMode());
    // The number carries the state's place in the list, while the text and the check go by its
    // key: the third state of the list based at 643 is entry 645, whatever its key. The part of
    // the text before the slash names the submenu.
    menu.push_back({base + i, title + "/" + text, TRUE, shown && state->GetMode() == currentKey});
  }
}

}  // namespace

// Chooses the submenus from the object's class and the panel, then adds them in a fixed order.
// Each submenu has its own number range, which RunContextEntry must know as well: 643, 742, 842
// and 941 appear in both places and have to change together.
void AddStateMenus(CPageView& view, CDrawObj& object, std::vector<ContextEntry>& menu) {
  const int code = view.GetPanel().GetPanelCode();
  // Panels that count as wide offer the full lists of states; on the others some classes get a
  // simple toggle instead and some get nothing.
  const BOOL wide = code == 3 || code == 4 || view.GetPanel().GetCompilerType() == 12;
  const int type = object.GetClassID();
  const BOOL active = object.m_bShowsActive != 0, highlight = object.m_bHighlighted != 0;
  BOOL inactiveMenu = FALSE, activeMenu = FALSE, hiMenus = FALSE, toggle = FALSE;
  switch (type) {
    // These two classes can have all four submenus on a wide panel. Elsewhere a single toggle
    // entry replaces them.
    case 1:
    case 20:
      if (wide)
        inactiveMenu = activeMenu = hiMenus = TRUE;
      else
        toggle = TRUE;
      break;
    case 11:
      if (wide)
        inactiveMenu = activeMenu = TRUE;
      else
        toggle = TRUE;
      break;
    // No active submenu here, but the highlighted ones are offered, the active one among them if
    // the object has such a list.
    case 7:
    case 17:
      if (wide) inactiveMenu = hiMenus = TRUE;
      break;
    case 2:
    case 6:
    case 12:
    case 13:
    case 14:
    case 16:
    case 18:
    case 27:
      if (wide) inactiveMenu = TRUE;
      break;
    // The toggle goes the other way round for these two: they get it on wide panels and have no
    // entry on the others.
    case 23:
    case 24:
      if (wide) toggle = TRUE;
      break;
    // The image itself decides here, and the panel plays no part.
    case 19: inactiveMenu = object.ImageHasStates(); break;
    default: break;
  }
  int count = 0;
  if (inactiveMenu) {
    // The four submenus test the four combinations of active and highlighted, so a check can
    // appear only in the submenu of the group the object shows now.
    AddStateMenu(menu, object.GetInactiveStateList(), "Show &Inactive State", 643, !active && !highlight,
                 object.m_nCurrentInactiveKey, count);
    // RunContextEntry accepts 643 + i only while i is below this count, so it has to match the
    // menu just built.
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
      // Both active ranges share this count as well. With 3 active and 5 highlighted active states
      // it becomes 5, so that 945, the last highlighted entry, is still accepted. Without an
      // active submenu, the highlighted count stands alone.
      view.m_nMenuActiveStates = activeMenu ? std::max(view.m_nMenuActiveStates, count) : count;
    }
  }
  // Number 31 is the toggle action of the action table, so choosing this entry runs through the
  // registry and not through the state ranges.
  if (toggle) menu.push_back({31, "Show &Active State", TRUE, active});
}

// ---- The page menu's actions and items -------------------------------------------------------

PageMenuContext::PageMenuContext(CPageView& view_)
    : view(&view_), page(view_.GetPageItem()), document(view_.GetDocument()) {
  isTemplate = document && document->IsTemplate();
  count = static_cast<int>(view_.GetSelection().GetCount());
  object = view_.HitTest(view_.GetContextPoint());
  direct = view_.GetCurrentToolKind() == kToolDirectSelect;
  toolAttached = view_.GetProgram().GetConfigToolLink() != nullptr;
  themes = document ? document->GetThemeMgr() : nullptr;
  // A theme implies a theme manager, and a manager implies a document. Conditions that have tested
  // the theme may therefore use the manager without another test.
  theme = themes ? themes->GetProjectTheme() : nullptr;
}

namespace {

using Condition = PageMenuItem::Condition;

bool Always(const PageMenuContext&) { return true; }
bool NotTemplate(const PageMenuContext& c) { return !c.isTemplate; }

// The look the object shows now (its active or its inactive state).
CDrawObjPropState* ShownState(CDrawObj& object) {
  return object.m_bShowsActive ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
}

// The object under the mouse when it is the only one selected.
CDrawObj* SingleObject(const PageMenuContext& c) { return c.count == 1 ? c.object : nullptr; }
// The -1 doubles as a null test: when this gives a real class, c.object is set and may be used.
int SingleType(const PageMenuContext& c) { return SingleObject(c) ? c.object->GetClassID() : -1; }
bool OneOf(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The graphic fit (0 normal, 1 lock as is, 2 stretch) of a single push
// button's shown look with a graphic; -1 for anything else.
int GraphicFit(const PageMenuContext& c) {
  // All three fit entries are offered when this is 0 or more, and the one equal to it is checked:
  // a shown look in mode 1 offers 25, 26 and 27 with 26 checked. Script children and looks without
  // an image give -1, which hides the three.
  CDrawObj* object = SingleObject(c);
  if (!object || object->GetClassID() != 20 || object->m_bScriptChild) return -1;
  CDrawObjPropState* shown = ShownState(*object);
  return shown && !shown->GetImageName().IsEmpty() ? shown->GetGraphicsMode() : -1;
}

// The simulated behaviour of push buttons, on panels that simulate it:
// whether the submenu is offered, and the single button's type (-1 for
// several objects).
bool OffersSimulationFeedback(const PageMenuContext& c) {
  // Needs LogicEnabled to be 0, while OffersFeedback needs it to be 1, so the two sections never
  // appear together. For several objects one push button in the selection is enough.
  const int code = qv::document::PanelOf(c.document).GetPanelCode();
  return c.object && (code == 3 || code == 4) && qv::document::PanelOf(c.document).LogicEnabled() == 0 &&
         ((c.count == 1 && c.object->GetClassID() == 20) || (c.count >= 2 && c.view->GetSelection().HasPushButton()));
}
int SimulationFeedback(const PageMenuContext& c) {
  // The cast also covers a missing object and objects of other classes, which give -1. As -1
  // equals none of the types 0, 1 and 2, no entry is checked then.
  auto* button = c.count == 1 ? dynamic_cast<CPushButton*>(c.object) : nullptr;
  return button ? button->GetFeedbackType() : -1;
}

// The logic wizard's feedback of a button or subpage reference.
bool OffersFeedback(const PageMenuContext& c) {
  // Entry 21 stands twice in the item list: at the top when the tool is attached, and here when it
  // is not. The test of toolAttached keeps it from showing twice. Panels 5 and 8 never get it
  // here.
  return c.count > 0 && c.object && !c.toolAttached && qv::document::PanelOf(c.document).LogicEnabled() == 1 &&
         !(c.document && c.document->IsLogicPickActive()) && OneOf(c.object->GetClassID(), {1, 20, 10}) &&
         qv::document::PanelOf(c.document).GetPanelCode() != 5 && qv::document::PanelOf(c.document).GetPanelCode() != 8;
}

// The panel's keypad navigation (1 or 2) for a single object, else 0.
int Navigation(const PageMenuContext& c) {
  // A result other than 0 also guarantees that c.object is set, and the navigation items rely on
  // that when they use the object without a test.
  if (!SingleObject(c)) return 0;
  const int navigation = qv::document::PanelOf(c.document).GetNavigation();
  return navigation == 1 || navigation == 2 ? navigation : 0;
}
// This greys the navigation entries instead of hiding them; whether they appear at all is up to
// Navigation.
bool NavigationFixed(const PageMenuContext& c) { return c.isTemplate || (c.object && c.object->IsProtected()); }

bool PageThemed(const PageMenuContext& c) { return c.count == 0 && c.theme; }
bool ObjectThemed(const PageMenuContext& c) { return c.count > 0 && c.object && c.theme; }
// The page is used without a test. BuildContextMenu and RunContextEntry both return before they
// make a context when the view has no page, and a new caller has to do the same.
bool PageGroups(const PageMenuContext& c) { return c.page->GetGroupCount() > 0; }
bool AnObject(const PageMenuContext& c) { return c.count > 0 && c.object; }
bool Several(const PageMenuContext& c) { return c.count > 1 && c.object; }

bool TooltipsShown(const PageMenuContext& c) { return TooltipsOn(c.document) != FALSE; }

CString RgbText(const PageMenuContext& c) {
  // The colour of the window under the mouse.
  CPoint at = c.view->GetContextPoint();
  // DocToClient converts the point in place, so it works on a copy and the view's context point
  // stays in document coordinates.
  c.view->DocToClient(at);
  const COLORREF pixel = c.view->GetClientPixel(at);
  CString rgb;
  // A COLORREF holds red in its lowest byte: 0x00FF8000 reads as (0,128,255).
  rgb.Format("RGB Value: (%d,%d,%d)", GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
  return rgb;
}

// The theme-style actions of the page and of the object under the mouse.
BOOL PageStyle(PageMenuContext& c, bool redefine) {
  if (!c.themes) return FALSE;
  // The theme manager works on a themed wrapper of the page, which lives only for this call.
  const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*c.page);
  if (redefine)
    c.themes->RedefinePageStyle(*themed);
  else
    c.themes->DefinePageStyle(*themed);
  c.view->InvalidateAll();
  return TRUE;
}
BOOL ObjectStyle(PageMenuContext& c, bool redefine) {
  // An entry can be run without an object under the mouse, so the object is tested here as well as
  // the manager.
  if (!c.themes || !c.object) return FALSE;
  if (redefine)
    c.themes->RedefineObjectStyle(c.object);
  else
    c.themes->DefineObjectStyle(c.object);
  c.view->InvalidateAll();
  return TRUE;
}

BOOL PageProperties(PageMenuContext& c) {
  // The page's properties sheet, as one page step.
  auto step = std::make_unique<CActionStep>();
  // The action item is made while the page still has its old properties; after the dialog it would
  // be made from the changed page. The view receives the step only when the dialog is accepted.
  step->AddAction(std::make_unique<CActionItem>(c.page, ACTION_PAGE_PROPERTIES));
  if (!c.page->ShowPropertiesDialog()) return FALSE;  // cancelled: the step goes
  c.view->InvalidateAll();
  return c.view->RecordStep(std::move(step));
}

BOOL OpenSourceSubpage(PageMenuContext& c) {
  // The cast fails both for a missing object and for one that is not a subpage reference, and
  // either way nothing happens.
  auto* reference = dynamic_cast<CSubObject*>(c.object);
  if (!reference) return FALSE;
  CPrjItem* source = c.document ? c.document->FindPageByName(reference->GetSubpageName()) : nullptr;
  if (!source) {
    AppMessageBox("The Source Subpage for this subpage reference is not available.", MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  // The document's active page is set first, then the view opens the same page, so the two agree
  // from the moment it is shown.
  c.document->SetActivePageItem(source);
  return c.view->OpenPage(source);
}

BOOL Feedback(PageMenuContext& c) {
  // With the tool attached, its function dialog is the tool's to open.
  if (CConfigToolLink* tool = c.view->GetProgram().GetConfigToolLink()) {
    tool->NotifyShowFunctionDialog(1);
    return TRUE;
  }
  return c.view->OpenFeedbackDialog(c.object);
}

BOOL HideGroup(PageMenuContext& c) {
  // An object outside every group has no group to hide, so the page is left as it was.
  if (!c.object || c.object->m_groupIds.IsEmpty()) return FALSE;
  c.page->HideGroup(c.object->GetGroupId());
  // Without this the objects just hidden would stay selected, and the next command would act on
  // things the user cannot see.
  c.view->ClearSelection();
  c.view->InvalidateAll();
  return TRUE;
}

// One action of the menu, independent of where it appears. Its id is the number that the item list
// refers to and that comes back when the entry is chosen, so it must stay unique in the table and
// outside the ranges of the tool and state entries.
struct PageAction {
  UINT id;
  const char* name;
  const char* label;
  // Must be set, since it is called without a null test; actions that are always available use
  // Always.
  Condition enabled;
  // May be null: the action is then a plain command and not a check entry.
  Condition checked;
  std::function<BOOL(PageMenuContext&)> run;
  // May be null: the label is then shown as it stands.
  PageMenuItem::Text text = nullptr;
};

// The small helpers at the top make the callbacks that differ in one number only. Each captures
// that number by value, so the callbacks stay valid after this function has returned.
std::vector<PageAction> MakePageActions() {
  auto view = [](UINT command) { return [command](PageMenuContext& c) { return c.view->OnCommand(command); }; };
  // A template never shows a checked fit, even when its button has one.
  auto fit = [](int mode) {
    return [mode](const PageMenuContext& c) { return !c.isTemplate && GraphicFit(c) == mode; };
  };
  auto simulation = [](int type) { return [type](const PageMenuContext& c) { return SimulationFeedback(c) == type; }; };
  auto setSimulation = [](int type) { return [type](PageMenuContext& c) { return c.view->SetSimFeedbackType(type); }; };
  // The menu number itself is passed on, so 36, 37 and 38 tell SetSelectionPositionLock which of
  // the three entries was chosen. Renumbering these entries here alone would break it.
  auto lock = [](int number) {
    return [number](PageMenuContext& c) { return c.view->SetSelectionPositionLock(number); };
  };
  auto tool = [](int kind) {
    return [kind](PageMenuContext& c) {
      c.view->SetCurrentToolKind(kind);
      return TRUE;
    };
  };
  // With no object under the mouse the lock entries stay enabled; only a template or a protected
  // object greys them.
  auto lockable = [](const PageMenuContext& c) { return !c.isTemplate && !(c.object && c.object->IsProtected()); };
  return {
      {10, "page.menu.pageproperties", "Properties...", Always, nullptr, PageProperties},
      {11, "page.menu.setpagestyle", "Set Theme Style...", Always, nullptr, view(kCmdPageThemeStyle)},
      {12, "page.menu.redefinepagestyle", "Redefine Theme Style...", Always, nullptr,
       [](PageMenuContext& c) { return PageStyle(c, true); }},
      {13, "page.menu.definepagestyle", "Define New Theme Style...", NotTemplate, nullptr,
       [](PageMenuContext& c) { return PageStyle(c, false); }},
      {21, "page.menu.feedback", "Feedback...", NotTemplate, nullptr, Feedback,
       [](const PageMenuContext& c) { return CString(c.toolAttached ? "Feedback and Logic..." : "Feedback..."); }},
      {22, "page.menu.siminterlock", "Interlock", Always, simulation(0), setSimulation(0)},
      {23, "page.menu.simmomentary", "Momentary", Always, simulation(1), setSimulation(1)},
      {24, "page.menu.simtoggle", "Toggle", Always, simulation(2), setSimulation(2)},
      {25, "page.menu.fitnormal", "&Normal", NotTemplate, fit(0), view(kCmdGraphicsNormal)},
      {26, "page.menu.fitlocked", "&Lock As Is", NotTemplate, fit(1), view(kCmdGraphicsLocked)},
      {27, "page.menu.fitstretched", "&Stretch To Fit", NotTemplate, fit(2), view(kCmdGraphicsStretched)},
      {28, "page.menu.colorpick", "Pick Colour", Always, nullptr,
       [](PageMenuContext& c) {
         // Works as a switch: choosing the entry again ends the picking.
         if (c.document) c.document->SetColorPickActive(!c.document->IsColorPickActive());
         return c.document != nullptr;
       }},
      {29, "page.menu.objectproperties", "&Properties...",
       [](const PageMenuContext& c) { return c.count == 1 && c.object && !c.object->IsProtected(); }, nullptr,
       view(kCmdObjectProperties)},
      {30, "page.menu.delete", "&Delete", NotTemplate, nullptr, view(kCmdDelete)},
      {31, "page.menu.togglestate", "&Toggle State", Always, nullptr,
       [](PageMenuContext& c) { return c.view->ToggleSelectionState(); }},
      // The count and colour lines: they do nothing.
      {35, "page.menu.pageinfo", "Objects on this page", [](const PageMenuContext& c) { return c.count == 0; }, nullptr,
       [](PageMenuContext&) { return FALSE; }},
      {36, "page.menu.lockobject", "Lo&ck Position and Size", lockable,
       [](const PageMenuContext& c) { return c.object && c.object->IsLocked(); }, lock(36)},
      {37, "page.menu.lockobjects", "Lo&ck Position and Size", lockable, nullptr, lock(37)},
      {38, "page.menu.unlockobjects", "Unlo&ck Position and Size", lockable, nullptr, lock(38)},
      {39, "page.menu.redefineobjectstyle", "Redefine Theme Style...", NotTemplate, nullptr,
       [](PageMenuContext& c) { return ObjectStyle(c, true); }},
      {40, "page.menu.defineobjectstyle", "Define New Theme Style...", NotTemplate, nullptr,
       [](PageMenuContext& c) { return ObjectStyle(c, false); }},
      {41, "page.menu.detachstyles", "Detach Theme Styles", Always, nullptr,
       [](PageMenuContext& c) { return c.view->DetachThemeStyles(); }},
      {42, "page.menu.setobjectstyle", "Set Theme Style...", Always, nullptr, view(kCmdThemeStyle),
       [](const PageMenuContext& c) { return CString(c.count > 1 ? "Set Theme Styles..." : "Set Theme Style..."); }},
      {43, "page.menu.opensource", "&Open Source Subpage", Always, nullptr, OpenSourceSubpage},
      {44, "page.menu.tooltips", "Show Mouse Over Object &Tooltips", Always, TooltipsShown,
       [](PageMenuContext& c) {
         // Writes the opposite of what TooltipsOn reads, so both must use the same section, key
         // and words. While the setting reads as on, the first choice stores "False".
         qv::model::host::WriteProfile(c.document, "Properties", "ShowTooltips",
                                       TooltipsOn(c.document) ? "False" : "True");
         return TRUE;
       }},
      {45, "page.menu.applytorefs", "&Apply Changes To All SubRefs With Same Source SubPage", Always, nullptr,
       [](PageMenuContext& c) { return c.view->ApplyToReferencesOfSameSubpage(); }},
      {47, "page.menu.defaultfocus", "Set Default Focus",
       [](const PageMenuContext& c) {
         // The object needs navigation switched on and a name before it can take the focus. One
         // that already has the focus shows the entry checked but greyed.
         return c.object && !NavigationFixed(c) && !c.object->IsDefaultFocus() && c.object->IsNavigationEnabled() &&
                !c.object->GetNavigationName().IsEmpty();
       },
       [](const PageMenuContext& c) { return c.object && c.object->IsDefaultFocus(); },
       [](PageMenuContext& c) { return c.view->ToggleDefaultFocus(c.object); }},
      {48, "page.menu.editnavigation", "Edit Navigation\tCtrl+E",
       [](const PageMenuContext& c) { return !NavigationFixed(c); }, nullptr,
       [](PageMenuContext& c) { return c.view->EditNavigationName(c.object); }},
      {49, "page.menu.shownavigation", "Show Navigation\tCtrl+W",
       [](const PageMenuContext& c) {
         // Greyed only for an object that has a navigation name but has navigation switched off,
         // or when there is no object.
         return c.object && (c.object->IsNavigationEnabled() || c.object->GetNavigationName().IsEmpty());
       },
       nullptr,
       [](PageMenuContext& c) {
         if (!c.object) return FALSE;
         c.object->ShowNavigationArrows();
         c.view->InvalidateAll();
         return TRUE;
       }},
      {1741, "page.menu.group", "Group", Always, nullptr,
       [](PageMenuContext& c) { return c.view->GroupSelection(TRUE); }},
      {1742, "page.menu.ungroup", "Un-Group", Always, nullptr,
       [](PageMenuContext& c) { return c.view->GroupSelection(FALSE); }},
      {1743, "page.menu.ungroupall", "Un-Group All", Always, nullptr, view(kCmdUngroupAll)},
      {1745, "page.menu.hidegroup", "Hide Group", Always, nullptr, HideGroup},
      {1746, "page.menu.showallgroups", "Show All Groups", Always, nullptr,
       [](PageMenuContext& c) {
         c.page->ShowAllGroups(TRUE);
         c.view->InvalidateAll();
         return TRUE;
       }},
      {1747, "page.menu.hideallgroups", "Hide All Groups", Always, nullptr,
       [](PageMenuContext& c) {
         // Hiding clears the selection, as HideGroup does; showing all groups leaves it alone,
         // since nothing selected disappears.
         c.page->HideAllGroups(TRUE);
         c.view->ClearSelection();
         c.view->InvalidateAll();
         return TRUE;
       }},
      {1748, "page.menu.editgroup", "Edit Group...", NotTemplate, nullptr,
       [](PageMenuContext& c) { return c.view->EditGroupOfSelection(); }},
      {1756, "page.menu.standardselect", "Enable Standard Select Tool", Always, nullptr, tool(kToolSelect)},
      {1757, "page.menu.directselect", "Enable Direct Select Tool", Always, nullptr, tool(kToolDirectSelect)},
  };
}

// The configuration tool's entries of a level, and the state displays of
// the single object under the mouse.
PageMenuItem::Generate ToolEntries(int level) {
  // The level is captured, so one function serves both the entries at the top (1) and those at the
  // end (0).
  return [level](PageMenuContext& c, std::vector<ContextEntry>& menu) { AddToolEntries(menu, c.document, level); };
}
// Uses the object without a test, so its item may be shown only under a condition that proves
// there is one; the class test on SingleType does.
void StateEntries(PageMenuContext& c, std::vector<ContextEntry>& menu) { AddStateMenus(*c.view, *c.object, menu); }

// The order of this list is the order of the menu. Conditions on the selection count split it into
// the page's menu (0) and the objects' menu (more than 0), which share some ids. An id may
// therefore stand here several times, as 1743 and 35 do, as long as it has one row in the action
// table.
std::vector<PageMenuItem> MakePageMenuItems() {
  auto item = [](UINT id, Condition shown, std::string submenu = std::string()) {
    PageMenuItem entry;
    entry.id = id;
    entry.shown = std::move(shown);
    entry.submenu = std::move(submenu);
    return entry;
  };
  // Id 0 marks a line. Each section ends with one under the section's own condition, and Separator
  // drops those that would follow another line.
  auto separator = [&item](Condition shown) { return item(0, std::move(shown)); };
  // A generated item names no action: its function appends as many entries as it likes, none
  // included.
  auto generated = [](PageMenuItem::Generate generate, Condition shown) {
    PageMenuItem entry;
    entry.generate = std::move(generate);
    entry.shown = std::move(shown);
    return entry;
  };
  // The text given here wins over the action's own text, so the same action 35 can show both the
  // object count and the colour.
  auto text = [&item](UINT id, Condition shown, PageMenuItem::Text show) {
    PageMenuItem entry = item(id, std::move(shown));
    entry.text = std::move(show);
    return entry;
  };
  const std::string grouping = "Object Grouping";
  auto pageMenu = [](const PageMenuContext& c) { return c.count == 0; };
  auto objectMenu = [](const PageMenuContext& c) { return c.count > 0; };
  auto pageGroups = [](const PageMenuContext& c) { return c.count == 0 && PageGroups(c); };
  auto severalSelected = [](const PageMenuContext& c) { return c.count > 1; };
  auto graphicFit = [](const PageMenuContext& c) { return GraphicFit(c) >= 0; };
  auto navigation = [](const PageMenuContext& c) { return Navigation(c) != 0; };
  auto single = [](const PageMenuContext& c) { return SingleObject(c) != nullptr; };
  return {
      // With the configuration tool attached every menu starts with its
      // function dialog and its own top entries.
      item(21,
           [](const PageMenuContext& c) {
             return c.toolAttached && c.view->GetProgram().GetConfigToolLink()->HasToolWindow();
           }),
      generated(ToolEntries(1), [](const PageMenuContext& c) { return c.toolAttached != FALSE; }),
      separator([](const PageMenuContext& c) { return c.toolAttached != FALSE; }),
      // The page's own menu.
      item(11,
           [](const PageMenuContext& c) {
             // This has to come first, because the tests below use the theme without checking it.
             if (!PageThemed(c)) return false;
             const bool subpage = c.page->IsSubpage();
             // Either the plain or the web kind of style is enough, so a subpage is offered the
             // entry with "Subpage" or "Web Subpage" styles.
             return c.theme->HasStylesOfType(subpage ? "Subpage" : "Page") ||
                    c.theme->HasStylesOfType(subpage ? "Web Subpage" : "Web Page");
           }),
      item(12,
           [](const PageMenuContext& c) {
             if (!PageThemed(c)) return false;
             const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*c.page);
             // There is something to redefine only if the page's style name still exists in its
             // category.
             return c.themes->HasThemeStyle(c.themes->PageCategory(*themed), c.page->GetPageData()->m_strThemeStyle) !=
                    FALSE;
           }),
      item(13, PageThemed),
      separator(PageThemed),
      item(1743, pageGroups, grouping),
      item(1746, pageGroups, grouping),
      item(1747, pageGroups, grouping),
      item(
          1756, [](const PageMenuContext& c) { return c.count == 0 && PageGroups(c) && c.direct; }, grouping),
      item(
          1757, [](const PageMenuContext& c) { return c.count == 0 && PageGroups(c) && !c.direct; }, grouping),
      separator(pageGroups),
      item(10, pageMenu),
      generated(ToolEntries(0), pageMenu),
      separator(pageMenu),
      text(35, pageMenu,
           [](const PageMenuContext& c) {
             CString count;
             count.Format("Objects on this page: %d", static_cast<int>(c.view->GetPageObjects().size()));
             return count;
           }),
      text(35, pageMenu, RgbText),
      // The objects' menu: the logic wizard's feedback first.
      item(21, OffersFeedback),
      separator(OffersFeedback),
      item(42,
           [](const PageMenuContext& c) {
             // For several objects the theme is not searched for styles, as their types may
             // differ; a single object needs at least one style of its own type.
             return ObjectThemed(c) && (c.count > 1 || c.theme->HasStylesOfType(c.object->GetTypeName()));
           }),
      item(39,
           [](const PageMenuContext& c) {
             CDrawObj* object = SingleObject(c);
             // The object's own style must exist in the theme before its shown look is examined
             // below.
             if (!c.theme || !object || !object->SupportsThemeStyles() ||
                 c.theme->FindStyle(object->GetTypeName(), object->m_strThemeStyle) == nullptr)
               return false;
             CDrawObjPropState* shown = ShownState(*object);
             const CString styleName = shown ? shown->GetThemeStyleName() : CString("None");
             // The shown look must carry a real style name, where "None" and empty both mean none.
             // Class 25 may instead qualify by the style name of the object itself.
             return (!styleName.IsEmpty() && styleName != "None") ||
                    (object->GetClassID() == 25 && !object->m_strThemeStyle.IsEmpty() &&
                     object->m_strThemeStyle != "None");
           }),
      item(40,
           [](const PageMenuContext& c) {
             return c.theme && SingleObject(c) && !OneOf(c.object->GetClassID(), {10, 90, 30, 34, 37});
           }),
      separator(ObjectThemed),
      item(25, graphicFit),
      item(26, graphicFit),
      item(27, graphicFit),
      separator(graphicFit),
      item(
          1741,
          [](const PageMenuContext& c) { return c.count > 1 && !c.page->IsExactGroup(c.view->GetSelectedObjects()); },
          grouping),
      item(
          1742, [](const PageMenuContext& c) { return c.count > 1 && c.object && !c.object->m_groupIds.IsEmpty(); },
          grouping),
      item(
          1745, [](const PageMenuContext& c) { return c.count > 1 && c.object && !c.object->m_groupIds.IsEmpty(); },
          grouping),
      item(
          1748, [](const PageMenuContext& c) { return c.count > 1 && c.object && !c.object->m_groupIds.IsEmpty(); },
          grouping),
      item(
          1743, [](const PageMenuContext& c) { return c.count > 1 && PageGroups(c); }, grouping),
      item(
          1746, [](const PageMenuContext& c) { return c.count > 1 && PageGroups(c); }, grouping),
      item(
          1747, [](const PageMenuContext& c) { return c.count > 1 && PageGroups(c); }, grouping),
      item(
          1756, [](const PageMenuContext& c) { return c.count > 1 && c.direct; }, grouping),
      item(
          1757, [](const PageMenuContext& c) { return c.count > 1 && !c.direct; }, grouping),
      separator(severalSelected),
      item(1756, [](const PageMenuContext& c) { return c.count == 1 && c.direct; }),
      separator([](const PageMenuContext& c) { return c.count == 1 && c.direct; }),
      item(22, OffersSimulationFeedback, "Simulation Feedback Type"),
      item(23, OffersSimulationFeedback, "Simulation Feedback Type"),
      item(24, OffersSimulationFeedback, "Simulation Feedback Type"),
      separator(OffersSimulationFeedback),
      item(29, AnObject),
      item(36, single),
      separator(navigation),
      item(47,
           [](const PageMenuContext& c) {
             // Navigation 2 offers the default focus on every page, navigation 1 only on pages
             // that are not subpages.
             return Navigation(c) && c.object->IsFocusable() && (Navigation(c) == 2 || !c.page->IsSubpage());
           }),
      item(48,
           [](const PageMenuContext& c) {
             return Navigation(c) && OneOf(c.object->GetClassID(), {20, 10, 17});
           }),
      item(49,
           [](const PageMenuContext& c) {
             return Navigation(c) && OneOf(c.object->GetClassID(), {20, 17});
           }),
      item(37, Several),
      item(38, Several),
      item(31, Several),
      item(30, AnObject),
      separator(AnObject),
      item(44, AnObject),
      separator(AnObject),
      generated(StateEntries,
                [](const PageMenuContext& c) {
                  // These are exactly the classes that AddStateMenus has cases for. A class added
                  // to only one of the two places would get no state entries.
                  return OneOf(SingleType(c), {1, 2, 6, 7, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 27});
                }),
      separator([](const PageMenuContext& c) { return SingleType(c) >= 0; }),
      item(43, [](const PageMenuContext& c) { return SingleType(c) == 10; }),
      item(45, [](const PageMenuContext& c) { return SingleType(c) == 10; }),
      generated(ToolEntries(0), objectMenu),
      text(35, objectMenu,
           [](const PageMenuContext& c) {
             // The size is cast because a size_t passed to a variable argument list need not match
             // %u.
             CString count;
             count.Format("Objects on this Page: %u", static_cast<unsigned>(c.view->GetPageObjects().size()));
             return count;
           }),
      text(35, objectMenu, RgbText),
  };
}

}  // namespace

// Wraps each action in a command record whose callbacks take an untyped pointer. The reach
// function turns that pointer into the menu's context, or into null when there is none, so the
// same records can serve different owners.
std::vector<qvui::CommandInfo> PageMenuActionRecords(PageMenuReach reach) {
  std::vector<qvui::CommandInfo> records;
  for (PageAction& action : MakePageActions()) {
    qvui::CommandInfo info(action.id, action.name, action.label);
    // Without the menu's situation (the page menu is not open) an action
    // is greyed and does nothing.
    auto test = [reach](Condition condition) {
      // Both functions are captured by value, since the action list is a temporary that is gone
      // once the loop ends while the records live on.
      return qvui::CommandRule([reach, condition = std::move(condition)](const void* c) {
        const PageMenuContext* situation = reach(c);
        return situation && condition(*situation);
      });
    };
    info.enabledWhen = test(action.enabled);
    if (action.checked) {
      info.kind = qvui::CommandKind::kCheck;
      info.checkedWhen = test(action.checked);
    }
    if (action.text) {
      info.textWhen = [reach, text = action.text](const void* c) {
        const PageMenuContext* situation = reach(c);
        // An empty text makes BuildContextMenu fall back on the label.
        return situation ? std::string(text(*situation).GetString()) : std::string();
      };
    }
    info.run = [reach, run = action.run](void* c) {
      // The record's run function has no result of its own, so the outcome is left in the context,
      // where RunContextEntry picks it up.
      if (PageMenuContext* situation = reach(c)) situation->result = run(*situation);
    };
    records.push_back(std::move(info));
  }
  return records;
}

const qvui::CommandRegistry& PageMenuActions() {
  // Built on first use and then shared by all views, which works because the records hold no view
  // and reach their context on each call.
  static const qvui::CommandRegistry registry = qvui::OwnMenuRegistry(PageMenuActionRecords);
  return registry;
}

void WithPageMenuActions(PageMenuContext& situation, const qvui::ActionUse& use) {
  static const qvui::ActionLender none;
  const CPrjDoc* document = situation.document;
  // The actions come through the lender in the document's window context, with this file's own
  // registry handed along. Without a document an empty lender takes its place.
  qvui::UseLentActions(document ? document->GetContext().windows.pageMenuActions : none, PageMenuActions(), &situation,
                       use);
}

const std::vector<PageMenuItem>& PageMenuItems() {
  // Shared between menus as well: the items hold only conditions and functions, and the situation
  // is passed in each time.
  static const std::vector<PageMenuItem> items = MakePageMenuItems();
  return items;
}

std::vector<ContextEntry> BuildContextMenu(CPageView& view) {
  std::vector<ContextEntry> menu;
  if (!view.GetPageItem()) return menu;
  PageMenuContext context(view);
  // Items are tested in order against one context, so all entries of a menu describe the same
  // situation.
  WithPageMenuActions(context, [&](const qvui::CommandRegistry& actions, void* owned) {
    for (const PageMenuItem& item : PageMenuItems()) {
      if (item.shown && !item.shown(context)) continue;
      // This must come before the id test, because generated items are given no id and would
      // otherwise be taken for lines.
      if (item.generate) {
        item.generate(context, menu);
      } else if (item.id == 0) {
        Separator(menu);
      } else if (const qvui::CommandInfo* action = actions.Find(item.id)) {
        const qvui::CommandState state = actions.Update(item.id, owned);
        // The text is chosen in order: the item's own, then the action's current text, then the
        // fixed label.
        CString text =
            item.text ? item.text(context) : CString(state.text.empty() ? action->label.c_str() : state.text.c_str());
        // Action 1741 thus becomes "Object Grouping/Group". Items with the same submenu name
        // should stand together in the list.
        if (!item.submenu.empty()) text = CString(item.submenu.c_str()) + "/" + text;
        menu.push_back({static_cast<int>(item.id), text, state.enabled ? TRUE : FALSE, state.checked ? TRUE : FALSE});
      }
      // An item whose action the registry lacks is left out (the frame's
      // walk over its action space names it).
    }
  });
  return menu;
}
// Reduces the menu to what is displayed. Lines are checked again here, because dropping disabled
// entries can bring two lines together: an entry, a line, a disabled entry, a line and an entry
// leave just one line in the middle.
std::vector<std::pair<int, CString>> ShownContextEntries(const std::vector<ContextEntry>& menu) {
  std::vector<std::pair<int, CString>> shown;
  for (const ContextEntry& entry : menu) {
    if (!entry.enabled) continue;
    const bool line = entry.number == 0;
    if (line && (shown.empty() || shown.back().first == 0)) continue;
    // The check travels as a flag inside the number, so 26 becomes 26 | kCheckedEntry when
    // checked.
    shown.emplace_back(entry.checked ? entry.number | IPageViewHost::kCheckedEntry : entry.number, entry.text);
  }
  // At most one line can be left at the end, because the loop never keeps two in a row.
  if (!shown.empty() && shown.back().first == 0) shown.pop_back();
  return shown;
}

void ShowObjectProperties(const CPrjDoc* document, CDrawObj* object) {
  if (!document || !object) return;
  // The dialog is reached through a function in the document's window context; when none is set,
  // nothing opens.
  if (const auto& show = document->GetContext().windows.showObjectProperties) show(object);
}

// Puts the tool's top entries before a ready list and its end entries after it, and leaves the
// list untouched without a document or an attached tool. It is for menus that are not built from
// the item list above.
void AddToolEntriesAround(std::vector<std::pair<int, CString>>& entries, const CPrjDoc* document) {
  CConfigToolLink* tool = qv::document::ToolLinkOf(document);
  if (!document || !tool) return;
  std::vector<ContextEntry> head;
  // On a template this entry is disabled, and the filter below then leaves it out.
  if (tool->HasToolWindow()) head.push_back({21, "Feedback and Logic...", !document->IsTemplate(), FALSE});
  AddToolEntries(head, document, 1);
  Separator(head);
  std::vector<ContextEntry> tail;
  AddToolEntries(tail, document, 0);
  // The end entries get a line before them only if the list itself has entries; otherwise the line
  // after the head already serves.
  if (!tail.empty() && !entries.empty() && tail.front().text != "-") tail.insert(tail.begin(), {0, "-", TRUE, FALSE});
  std::vector<std::pair<int, CString>> shown;
  auto take = [&shown](const std::vector<ContextEntry>& part) {
    for (const ContextEntry& entry : part)
      if (entry.enabled) shown.emplace_back(entry.number, entry.text);
  };
  take(head);
  // The caller's entries are copied as they are, so check flags in their numbers survive.
  shown.insert(shown.end(), entries.begin(), entries.end());
  take(tail);
  // A separator the tool's entries leave last ends nothing.
  while (!shown.empty() && shown.back().second == "-") shown.pop_back();
  entries = std::move(shown);
}

// Without an attached tool no number counts as the tool's. The range is half-open: kFirstToolEntry
// belongs to it, kFirstToolEntry + kToolEntries does not.
BOOL IsToolMenuEntry(const CQuorvelApp& program, int number) {
  return program.GetConfigToolLink() != nullptr &&
         (number == 21 || (number >= kFirstToolEntry && number < kFirstToolEntry + kToolEntries));
}

BOOL RunContextEntry(CPageView& view, int number) {
  if (!view.GetPageItem()) return FALSE;
  // The menu's actions run as chosen (the menu offered them enabled).
  PageMenuContext context(view);
  static const qvui::ActionLender none;
  const CPrjDoc* document = context.document;
  // The registry is tried first, so an action's id takes precedence over the ranges below. Numbers
  // it does not know fall through to them.
  if (qvui::RunLentAction(document ? document->GetContext().windows.pageMenuActions : none, PageMenuActions(), &context,
                          static_cast<UINT>(number)))
    return context.result;
  // The configuration tool's entries and the state-display submenus, each
  // within the count its menu recorded.
  if (number >= kFirstToolEntry && number < kFirstToolEntry + kToolEntries) {
    // The link is looked up again here, since the tool may have been detached while the menu was
    // open.
    CConfigToolLink* tool = view.GetProgram().GetConfigToolLink();
    if (!tool) return FALSE;
    // The tool counts its entries from 0, so kFirstToolEntry + 2 is reported as 2.
    tool->NotifyCustomMenuClick(number - kFirstToolEntry);
    return TRUE;
  }
  // With 4 inactive states, 643 to 646 are accepted and 647 falls through. The two flags say which
  // group to show: active or not, then highlighted or not.
  if (number >= 643 && number - 643 < view.m_nMenuInactiveStates)
    return view.ShowSelectionState(number - 643, FALSE, FALSE);
  if (number >= 742 && number - 742 < view.m_nMenuActiveStates)
    return view.ShowSelectionState(number - 742, TRUE, FALSE);
  // Tested against the same count as the plain inactive range, which is why AddStateMenus stores
  // the larger of the two.
  if (number >= 842 && number - 842 < view.m_nMenuInactiveStates)
    return view.ShowSelectionState(number - 842, FALSE, TRUE);
  if (number >= 941 && number - 941 < view.m_nMenuActiveStates)
    return view.ShowSelectionState(number - 941, TRUE, TRUE);
  // A number that no action and no range claims changes nothing.
  return FALSE;
}

}  // namespace qv::views
