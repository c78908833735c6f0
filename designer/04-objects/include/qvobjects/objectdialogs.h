// The windows of an object's dialogs: the frame that owns a project lends
// them to the project's objects. An object reaches them through its page's
// project (the project document implements IObjectDialogOwner with what
// its owner handed it); two projects of two owners each reach their own.
// An object that lies on no project's page (a theme's style, a kind's
// defaults, a style's stand-in) reaches those of what holds it (an
// IObjectDialogHolder: the theme, the object defaults), which has them
// from its own owner. An object of neither reaches none, and what would
// show a dialog says so.
#pragma once

#include <functional>
#include <map>

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"

class CDrawObj;
class CEmbedAppPropModel;
class CObjectProject;
class CSubObject;
class CWidgetPropModel;

namespace qv::objects {

struct ListSheetDocument;
struct PropertyDialogRun;
struct NavigationDialogValues;
struct SubpageNavigationValues;
class CScrollListPropSheet;
class CVerticalScrollListItemIcon;

// The tab positions a property dialog opens at, per object class id.
struct DialogPositions {
  int pageIndex = 0;
  int propertySelection = 0;
  int graphicTab = 0;
};

// Where the program keeps the tab positions its objects' property dialogs
// closed on, per object class id, for its session (as the places of its
// windows are kept in its settings): the next dialog of the class opens
// there. Each program keeps its own; the objects reach it through their
// owner's dialogs.
class CDialogPositionMemory {
 public:
  // The positions of the class (the first tabs until a dialog of the class
  // remembered others).
  DialogPositions& For(int classId) { return m_positions[classId]; }

 private:
  std::map<int, DialogPositions> m_positions;
};

// The dialogs an owner lends the objects of its projects.
struct ObjectDialogServices {
  // A property dialog's run: loads the object into the dialog, runs it
  // modally and on OK stores the pages back into the object; answers IDOK
  // or IDCANCEL.
  std::function<int(PropertyDialogRun& run, CDrawObj& object)> propertyDialog;
  // The feedback-change warning: the text and the state of its box "Do
  // not show this message again."; answers the box (TRUE ticked).
  std::function<BOOL(const CString& text)> feedbackWarning;
  // The "Navigation" dialog: shows the values, lets the user edit them and
  // answers IDOK or IDCANCEL.
  std::function<int(NavigationDialogValues& values, CDrawObj& object)> navigationDialog;
  // The "Subpage Reference Navigation" dialog of a reference.
  std::function<int(SubpageNavigationValues& values, CSubObject& reference, HWND parent)> subpageNavigation;
  // The lists' property sheet and the item icon dialog: show the models,
  // let the user edit them through their handlers and answer IDOK or
  // IDCANCEL.
  std::function<int(CScrollListPropSheet& sheet)> listSheet;
  std::function<int(CVerticalScrollListItemIcon& dialog)> itemIcon;
  // What the lists' sheet of an object on a page asks of its project (its
  // pages, images, free joins and animation lists); without it the sheet
  // shows the object's own values only.
  std::function<ListSheetDocument(CDrawObj& object)> listSheetDocument;
  // An embedded application's property sheet and a widget's dialog: show
  // the model, let the user edit it and answer TRUE for OK.
  std::function<BOOL(CEmbedAppPropModel& sheet)> embedAppSheet;
  std::function<BOOL(CWidgetPropModel& dialog)> widgetDialog;
  // Where the lines a scripted control's design script writes go (what it
  // prints, its errors and its stops at the limits): the owner's message
  // log. Without it the lines are dropped.
  std::function<void(const CString& line)> scriptOutput;
  // The tab positions the owner's program remembers for the dialogs (not
  // owned). Without it each dialog opens at its first tabs and nothing is
  // remembered.
  CDialogPositionMemory* dialogPositions = nullptr;
};

using PropertyDialogPresenter = decltype(ObjectDialogServices::propertyDialog);
using FeedbackWarningPresenter = decltype(ObjectDialogServices::feedbackWarning);
using NavigationDialogPresenter = decltype(ObjectDialogServices::navigationDialog);
using SubpageNavigationPresenter = decltype(ObjectDialogServices::subpageNavigation);
using ListSheetPresenter = decltype(ObjectDialogServices::listSheet);
using ItemIconPresenter = decltype(ObjectDialogServices::itemIcon);

// What a project that an owner holds gives its objects: that owner's
// dialogs.
class IObjectDialogOwner {
 public:
  virtual const ObjectDialogServices& GetObjectDialogs() const = 0;

 protected:
  ~IObjectDialogOwner() = default;
};

// What holds objects that lie on no project's page (a theme its styles,
// the object defaults their template object): the dialogs its own owner
// lent it for them, null for none. The objects keep it
// (CDrawObj::SetDialogHolder); the holder outlives what it holds.
class IObjectDialogHolder {
 public:
  virtual const ObjectDialogServices* GetHeldObjectDialogs() const = 0;

 protected:
  ~IObjectDialogHolder() = default;
};

// A holder that lends the dialogs it is handed (not owned; null for
// none): what holds objects of its own without a window of its own (a
// tool's run, a test) lends its owner's dialogs through one.
class LentObjectDialogs final : public IObjectDialogHolder {
 public:
  explicit LentObjectDialogs(const ObjectDialogServices* dialogs) : m_dialogs(dialogs) {}
  const ObjectDialogServices* GetHeldObjectDialogs() const override { return m_dialogs; }

 private:
  const ObjectDialogServices* m_dialogs;
};

// The dialogs of the owner of the object's project; for an object on no
// page, on a page of no project or of a project no owner holds, those of
// the object's holder; null without either.
const ObjectDialogServices* FindObjectDialogs(const CDrawObj& object);
// The same for a record of a project (an embedded application, a widget):
// the dialogs of the project's owner; null for a record of no project or
// of a project no owner holds.
const ObjectDialogServices* FindProjectDialogs(const CObjectProject* project);

// Lends an object the holder's dialogs for the life of the scope (a
// style's properties run with the dialogs of the theme being edited): the
// object's own holder again at the end.
class HeldDialogsLoan {
 public:
  HeldDialogsLoan(CDrawObj& object, const IObjectDialogHolder* holder);
  ~HeldDialogsLoan();
  HeldDialogsLoan(const HeldDialogsLoan&) = delete;
  HeldDialogsLoan& operator=(const HeldDialogsLoan&) = delete;

 private:
  CDrawObj& m_object;
  const IObjectDialogHolder* m_previous;
};

// The text a dialog run without a window for it shows: "The <dialog>
// dialog cannot be shown: the project of the object has no window for
// it."
CString NoDialogWindowText(const char* dialog);
// Shows that text as a warning box.
void ReportNoDialogWindow(const char* dialog);

}  // namespace qv::objects
