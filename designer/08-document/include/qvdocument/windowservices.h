// The windows of the frame that a project's operations reach: one set per
// frame, handed to its projects through their context
// (qvdocument/projectcontext.h).
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvui/commands.h"

class CPrjDoc;
class CDrawObj;
class CPrjItem;
namespace qv::themes {
class CThemeObjEditModel;
class CThemeObjEditMultiModel;
class CThemePageEditModel;
}  // namespace qv::themes

namespace qv::document {

// What the document's window services need of the windows above the
// document: the busy window, the join manager, the page editors, the main
// frame's client area and the project and resources views. The frame
// fills them in its shell's project context, so each project reaches the
// windows of its own frame; a project without one (tests, the command
// line) reaches none, and the service does nothing (a busy window that
// cannot be made answers as not created, no join manager opens).
struct WindowServices {
  // The busy window over the project view: made (FALSE: it could not be),
  // shown with a text, closed.
  std::function<BOOL(CPrjDoc&)> createHourGlass;
  std::function<void(CPrjDoc&, const CString&)> showHourGlassText;
  std::function<void(CPrjDoc&)> closeHourGlass;
  // The modeless join manager of the document with its pages, in order
  // (1 analog, 2 digital, 3 serial, 4 control joins), under the main
  // window; brought to the front (FALSE when its window is gone),
  // destroyed. (Its active page follows the document's kJoinsChanged.)
  std::function<BOOL(CPrjDoc&, const std::vector<int>&)> createJoinManager;
  std::function<BOOL(CPrjDoc&)> bringJoinManagerToFront;
  std::function<void(CPrjDoc&)> destroyJoinManager;
  // The editor of a page: whether it has one, opening and closing it,
  // printing the views of pages as one job (one printed page each, in
  // order), minimising it without activating.
  std::function<BOOL(CPrjItem*)> hasPageView;
  std::function<void(CPrjItem*)> openPageView;
  std::function<void(CPrjItem*)> closePageView;
  std::function<void(const std::vector<CPrjItem*>&)> printPageViews;
  std::function<void(CPrjItem*)> minimizePageView;
  // The main frame's client rectangle, the width its docked and visible
  // workspace and object-properties bars take, and moving a page's frame
  // to a point with a width (its height kept, repainted).
  std::function<CRect()> mainClientRect;
  std::function<int()> dockedBarsWidth;
  std::function<void(CPrjItem*, CPoint, int)> movePageFrame;
  // The lists of the project view (0) and the resources view (1): every
  // item deselected.
  std::function<void(int)> clearViewSelection;
  // (What the project tree selects follows the document's
  // kTreeSelectionWanted.)
  // The object shown in the property grid (a selection by Tab or in the
  // page's window; null when no single object is selected). (An object
  // whose values an editor changed is the document's
  // kObjectValuesChanged.)
  std::function<void(CDrawObj*)> showObjectProperties;
  // The theme style dialogs over their models, filled by the caller: one
  // object's ("Assign Theme Styles to Object"), several objects' ("Assign
  // Theme Styles to Objects") and the page's ("Page Theme Style"). TRUE
  // when the designer pressed "Apply" (the model then holds the choice);
  // without a hook nothing is chosen.
  std::function<BOOL(qv::themes::CThemeObjEditModel&)> themeObjectDialog;
  std::function<BOOL(qv::themes::CThemeObjEditMultiModel&)> themeObjectsDialog;
  std::function<BOOL(qv::themes::CThemePageEditModel&)> themePageDialog;
  // "<name> already exists. Would you like to replace with new <kind>?"
  // with its "Apply to all." box: IDOK Yes, IDNO No, anything else
  // neither. Without a hook the question is a Yes/No message box.
  std::function<int(const CString& name, const CString& kind, BOOL& applyToAll)> confirmFileReplace;
  // The frame counts the project memory estimate again after the current
  // message when the document asks (kMemoryRecountWanted); without it the
  // document counts at once. (The bar follows kMemoryEstimateChanged.)
  bool defersMemoryRecount = false;
  // The program's message log brought into view (lines the document
  // logged for the designer to read).
  std::function<void()> showMessageLog;
  // A page's editor made without showing it (its container loads the
  // page as in a shown one).
  std::function<void(CPrjItem*)> openHiddenPageView;
  // Whether the page's editor has its view made (its container loaded),
  // and that view let go of again (the editor the designer has in front
  // keeps it).
  std::function<BOOL(CPrjItem*)> pageViewLoaded;
  std::function<void(CPrjItem*)> releasePageView;
  // The main window's Close (its window menu's entry and the window
  // manager's close) allowed or refused.
  std::function<void(bool)> enableFrameClose;
  // A text put into a pane of the main window's status bar (0 the first).
  std::function<void(const CString& text, int pane)> showStatusText;
  // The page views' context menu is built and run over the frame's one
  // registry, which the frame lends around the menu's situation (a
  // qv::views::PageMenuContext); without it a view uses the page menu's
  // own records.
  qvui::ActionLender pageMenuActions;
  // Likewise a rich page's container menu (its situation a
  // qv::views::RichPageMenuContext).
  qvui::ActionLender richPageMenuActions;
};

}  // namespace qv::document
