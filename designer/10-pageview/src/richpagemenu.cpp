/*
 * Describes the context menu of a page from a single table of entries. Each row becomes a command
 * record whose rules hold no page or session. They are given an opaque context and look the
 * situation up again whenever they are asked. A separate ordered list decides which entries appear
 * for the page and which for a control. Both the registry and that list are built once and shared,
 * so whatever differs between menus has to come through the situation. A chosen entry ends in the
 * session, by way of RunEntry.
 */
#include "qvpageview/richpagemenu.h"

#include <string>
#include <utility>

#include "qvdocument/prjdoc.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"

namespace qv::views {

namespace {

using S = CRichPageSession;

struct RichPageAction {
  int number;
  const char* name;
  const char* label;
  // An entry marked true also needs a case in the session's ContextEntryChecked, which answers
  // false for numbers it doesn't know, so its tick would never show.
  bool check;
};

// The entries' numbers, stable names and texts; a check entry shows the
// session's state of it.
const RichPageAction kRichPageActions[] = {
    {S::kMenuShowGrid, "richpage.menu.showgrid", "Show grid", true},
    {S::kMenuSnapToGrid, "richpage.menu.snaptogrid", "Snap To grid", true},
    {S::kMenuGridSize, "richpage.menu.gridsize", "Set grid pixel size", false},
    {S::kMenuShowAssigns, "richpage.menu.showassigns", "Show Assigns", true},
    {S::kMenuRuler, "richpage.menu.ruler", "Show//Hide Ruler", true},
    {S::kMenuClearAllGuides, "richpage.menu.clearallguides", "Clear All Guides", false},
    {S::kMenuClearLastGuide, "richpage.menu.clearlastguide", "Clear Last Guide", false},
    {S::kMenuLockGuides, "richpage.menu.lockguides", "Lock Guides", true},
    {S::kMenuDeleteObject, "richpage.menu.delete", "Delete Object", false},
    {S::kMenuMoveToFront, "richpage.menu.movetofront", "Move to Front\tAlt+Plus", false},
    {S::kMenuMoveToBack, "richpage.menu.movetoback", "Move to Back\tAlt+Minus", false},
    {S::kMenuMoveForward, "richpage.menu.moveforward", "Move Forward\tPlus", false},
    {S::kMenuMoveBack, "richpage.menu.moveback", "Move Back\tMinus", false},
    {S::kMenuLockObject, "richpage.menu.lockobject", "Lock//Unlock object", false},
    {S::kMenuLockSelected, "richpage.menu.lockselected", "Lock Selected Objects", true},
};

// The chosen entry runs on the session; the grid's spacing chosen from a
// view is asked for in the view's dialog first.
void RunEntry(RichPageMenuContext& c, int number) {
  // Without a view or its host there is no dialog to ask, so the entry falls through to
  // RunMenuEntry, which applies the spacing the page already has.
  if (number == S::kMenuGridSize && c.view && c.view->GetHost()) {
    CPrjItem* page = c.view->GetPageItem();
    if (!page) return;
    // The dialog starts from the page's present spacing, and a refusal leaves it alone.
    // SetGridSize stores the pair only when both are above 0: 10 by 0 keeps the old width as well
    // as the old height.
    int width = page->GetPageData()->m_nGridX, height = page->GetPageData()->m_nGridY;
    if (c.view->GetHost()->ChooseGridSize(width, height)) c.session->SetGridSize(width, height);
    return;
  }
  c.session->RunMenuEntry(number);
}

}  // namespace

// The rules outlive this call, so each captures its own copy of reach, the function that turns the
// opaque context into a situation or null.
std::vector<qvui::CommandInfo> RichPageMenuActionRecords(RichPageMenuReach reach) {
  std::vector<qvui::CommandInfo> records;
  for (const RichPageAction& action : kRichPageActions) {
    qvui::CommandInfo info(static_cast<UINT>(action.number), action.name, action.label);
    // Without the menu's situation (the menu is not open) an action is
    // greyed and does nothing.
    info.enabledWhen = qvui::CommandRule([reach](const void* c) {
      const RichPageMenuContext* situation = reach(c);
      return situation && situation->session;
    });
    const int number = action.number;
    if (action.check) {
      info.kind = qvui::CommandKind::kCheck;
      info.checkedWhen = qvui::CommandRule([reach, number](const void* c) {
        const RichPageMenuContext* situation = reach(c);
        return situation && situation->session && situation->session->ContextEntryChecked(number);
      });
    }
    // The text follows AllLocked, which also sets the tick and decides what RunMenuEntry does, so
    // the three agree. With two of three controls locked it still offers to lock.
    if (number == S::kMenuLockSelected) {
      info.textWhen = [reach](const void* c) {
        const RichPageMenuContext* situation = reach(c);
        return situation && situation->session && situation->session->AllLocked()
                   ? std::string("Unlock all locked objects")
                   : std::string("Lock Selected Objects");
      };
    }
    info.run = [reach, number](void* c) {
      if (RichPageMenuContext* situation = reach(c); situation && situation->session) RunEntry(*situation, number);
    };
    records.push_back(std::move(info));
  }
  return records;
}

const qvui::CommandRegistry& RichPageMenuActions() {
  static const qvui::CommandRegistry registry = qvui::OwnMenuRegistry(RichPageMenuActionRecords);
  return registry;
}

// The order here is the order ContextMenu lists the entries in. An item also needs a row in the
// table above, since ContextMenu skips ids the registry lacks.
const std::vector<RichPageMenuItem>& RichPageMenuItems() {
  static const std::vector<RichPageMenuItem> items = [] {
    const auto page = [](const RichPageMenuContext& c) { return !c.onControl; };
    const auto control = [](const RichPageMenuContext& c) { return c.onControl; };
    std::vector<RichPageMenuItem> made;
    for (int number : {S::kMenuShowGrid, S::kMenuSnapToGrid, S::kMenuGridSize, S::kMenuShowAssigns, S::kMenuRuler,
                       S::kMenuClearAllGuides, S::kMenuClearLastGuide, S::kMenuLockGuides})
      made.push_back({static_cast<UINT>(number), page});
    for (int number : {S::kMenuDeleteObject, S::kMenuMoveToFront, S::kMenuMoveToBack, S::kMenuMoveForward,
                       S::kMenuMoveBack, S::kMenuLockObject})
      made.push_back({static_cast<UINT>(number), control});
    // The whole selection locked at once, or every lock of the page undone.
    made.push_back({static_cast<UINT>(S::kMenuLockSelected), [](const RichPageMenuContext& c) {
                      // Unlocking needs no selection, so AllLocked alone is enough to show the
                      // entry. Otherwise something must be selected; ContextMenu records a newly
                      // picked control in m_selection before it asks.
                      return c.onControl && c.session &&
                             (c.session->AllLocked() || !c.session->Container().m_selection.empty());
                    }});
    return made;
  }();
  return items;
}

// The callback's context is the address of the situation, so it must not be kept beyond the
// situation's life. Without a document an empty lender stands in.
void WithRichPageMenuActions(RichPageMenuContext& situation, const qvui::ActionUse& use) {
  static const qvui::ActionLender none;
  const CPrjDoc* document = situation.document;
  qvui::UseLentActions(document ? document->GetContext().windows.richPageMenuActions : none, RichPageMenuActions(),
                       &situation, use);
}

// Takes the bare entry number: RunContextEntry strips the kMenuChecked bit first, because the
// registry's ids don't carry it.
bool RunRichPageMenuAction(RichPageMenuContext& situation, UINT number) {
  static const qvui::ActionLender none;
  const CPrjDoc* document = situation.document;
  return qvui::RunLentAction(document ? document->GetContext().windows.richPageMenuActions : none,
                             RichPageMenuActions(), &situation, number);
}

}  // namespace qv::views
