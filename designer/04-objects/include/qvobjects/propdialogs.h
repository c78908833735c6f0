// What the property dialogs of the push button, gauge and slider need of
// the objects library: the edit snapshot that Cancel restores, the dialog
// runs the windows carry out (the objects say which dialog, with which
// title and tab positions; the window loads the object's values into its
// pages, runs modally and, on OK, stores them back), the navigation
// dialog's values and the options the application keeps for the dialogs.
// The windows are the owner's of the object's project (objectdialogs.h):
// without one a dialog run says so and answers Cancel, so that the object
// stays as it was; tests hand their projects presenters that edit the
// object.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvobjects/objectdialogs.h"

class CDrawObj;
class CSubObject;
class CTheme;

namespace qv::objects {

// ---- Edit snapshot -------------------------------------------------------------------

// The object's own record kept in memory while a dialog edits the live
// object: ending with restore reads the object back from it.
class EditSnapshot {
 public:
  void Save(CDrawObj& object);
  // Restores (when `restore`) and drops the snapshot. FALSE when a restore
  // failed (the object keeps what could be read).
  BOOL End(CDrawObj& object, BOOL restore);
  bool IsTaken() const { return m_taken; }

 private:
  std::vector<BYTE> m_bytes;
  int m_fileVersion = 0;
  bool m_taken = false;
};

// ---- Property dialogs ---------------------------------------------------------------

// One run of an object's property dialog.
struct PropertyDialogRun {
  CString title;            // "Button Properties", "Theme Gauge Properties", ...
  bool multiState = false;  // the multi-state dialog, else the single-state one
  bool themeMode = false;
  int panelCode = 0;
  HWND parent = nullptr;
  // The tab positions the dialog opens with; the window hands back the
  // ones it closes with.
  int pageIndex = 0;
  int propertySelection = 0;
  int graphicTab = 0;
  bool hasGraphicPage = true;
  // The theme whose style the dialog edits, when its opener edits one: the
  // graphic pages then take the theme's graphics and keep them in step
  // (null: the object's project's resources).
  CTheme* editedTheme = nullptr;
  // The opener's preview of a style it edits (an object a theme keeps),
  // drawn again after every change the dialog takes; empty: none.
  std::function<void()> refreshOwner;
};

// Runs a dialog through the presenter of the owner of the object's
// project (without one the designer is told and the answer is IDCANCEL).
int RunPropertyDialog(PropertyDialogRun& run, CDrawObj& object);
// The properties dialog of a kind whose dialog has nothing of its own
// around the run: a protected object is refused, the object's record is
// kept and read back on Cancel, and the dialog opens at the tab positions
// remembered for the kind, titled "<type name> Properties". 1 after OK, 0
// after Cancel or for a protected object.
int ShowKindPropertiesDialog(CDrawObj& object, HWND parent);

// The tab positions the program that owns the object's project (or lends
// the object's holder its dialogs) remembers for the object's class: where
// its next dialog opens. Without such a program the first tabs.
DialogPositions RememberedDialogPositions(const CDrawObj& object, int classId);
// Keeps the positions for the class in that program; without one nothing
// is kept.
void RememberDialogPositions(const CDrawObj& object, int classId, const DialogPositions& positions);

// The warning of an edit refused on a protected object.
inline constexpr const char* kProtectedText = "Object is currently protected and can not be modified.";

// "The feedback type is changed from <old> to Momentary.", shown for the
// object while the option is on, in the warning dialog of the owner of its
// project (a plain warning box without one); a ticked box turns the option
// off.
void WarnFeedbackChanged(CDrawObj& object, int oldType);

// ---- Navigation dialog ---------------------------------------------------------------

// What the "Navigation" dialog shows and hands back (directions in the
// order up, right, down, left).
struct NavigationDialogValues {
  CString targetObject[4];  // the object chosen per direction
  CString targetPage[4];    // the page chosen per direction (navigation type 1)
  int navJoin[4] = {0, 0, 0, 0};
  int navType[4] = {0, 0, 0, 0};
  int joinKind[4] = {0, 0, 0, 0};
  int mainJoin = 0;
  int ownJoinChoice = 0;  // the select join: 0 a number, 1 a reserved join
  BOOL supportsNavigation = TRUE;
  CString name;
  CString pageFlip;
  std::vector<CString> forward[4];  // up, right, down, left
};
// Runs the dialog of the owner of the object's project (without one the
// designer is told and the answer is IDCANCEL).
int RunNavigationDialog(NavigationDialogValues& values, CDrawObj& object);

// ---- Subpage reference navigation dialog -------------------------------------------------

// What the "Subpage Reference Navigation" dialog shows and hands back: the
// reference's supports-navigation flag, its navigation name and its exit
// list (the default target, the forward target and fourteen exits; the
// dialog works on a full list of sixteen and leaves a shorter one as it
// is until it fills it).
struct SubpageNavigationValues {
  BOOL supportsNavigation = TRUE;
  CString name;
  std::vector<CString> targets;
};
// Runs the dialog of the owner of the reference's project (without one the
// designer is told and the answer is IDCANCEL).
int RunSubpageNavigationDialog(SubpageNavigationValues& values, CSubObject& reference, HWND parent);

}  // namespace qv::objects
