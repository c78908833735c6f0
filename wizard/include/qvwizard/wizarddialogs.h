// The wizard's three modeless dialogs as models: CEditInterlock (the list
// of interlock groups), CCreateInterlock (one group's name and joins) and
// CFeedback (a button's feedback type, duration, interlock group and
// sequence steps).
//
// A model holds every value its controls show (texts, list entries,
// selections, enabled and shown states) and acts on the logic group; each
// has a window of the message layer (qvui) on which the design program's
// messages arrive and from which it sends to its owner (messages.h). A
// view, made by the factory its logic group was handed, is the dialog on the
// screen: it shows what the model holds (Refresh), forwards what the user
// does to the model's operations and reports where it stands. Without a
// view the dialogs run headless, as tests drive them.
//
// Window positions live in the application INI file (the logic group's
// GetAppIniPath), keys "Left" and "Top" of the dialog's section.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvui/hwnd.h"
#include "qvwizard/logicgroup.h"

class CLogicGroup;
class CInterlock;
class CCreateInterlock;

namespace qvwizard {

// A list box or combo box: entries with their item data, the selection
// (-1 for none) and whether the control takes input.
struct ListControl {
  struct Entry {
    CString text;
    int data = 0;
  };
  std::vector<Entry> entries;
  int selection = -1;
  bool enabled = true;

  int Count() const { return static_cast<int>(entries.size()); }
  // The index of the entry whose text is exactly this; -1 when none.
  int FindExact(const CString& text) const;
  int Add(const CString& text, int data = 0);
  void Remove(int index);
  void Clear();
  CString SelectedText() const;
};

// A static text, edit or button.
struct Control {
  CString text;
  bool enabled = true;
  bool shown = true;
};

// After an entry was removed from a list of `countBefore` entries: the new
// selection. None for an empty list; the new last entry when the last was
// removed; the entry that moved into its place when the second to last
// was removed; the first entry otherwise.
int SelectionAfterRemoval(int removed, int countBefore);

enum class DialogKind { editInterlock, createInterlock, feedback };

class CWizardDialog;

// The dialog on the screen.
class IDialogView {
 public:
  virtual ~IDialogView() = default;
  // Shows the model's values in the controls.
  virtual void Refresh() = 0;
  virtual void Show(bool show) = 0;
  // The window ends (OK, Close, Cancel); the view may go away with it.
  virtual void Close() = 0;
  // The window's rectangle on the screen.
  virtual CRect GetScreenRect() = 0;
  virtual void MoveTo(int x, int y, bool topmost) = 0;
  virtual void CentreOnParent() = 0;
  // Selects the whole name text and gives the name edit the focus.
  virtual void FocusName() {}
};

// Where a dialog goes when it opens. With a positioning window: to its
// top-left corner, topmost. Otherwise to the position kept in the INI file
// when it is at least (1, 1) and the dialog fits on the screen from there;
// else centred on its parent.
struct Placement {
  enum class How { atPositionWindow, atSavedPosition, centred } how = How::centred;
  int x = 0, y = 0;
};
Placement ComputePlacement(const CRect* positionWindow, int savedLeft, int savedTop, int width, int height,
                           int screenWidth, int screenHeight);

// The base of the three dialogs: its window, its view, its owner.
class CWizardDialog {
 public:
  virtual ~CWizardDialog();
  CWizardDialog(const CWizardDialog&) = delete;
  CWizardDialog& operator=(const CWizardDialog&) = delete;

  DialogKind GetKind() const { return m_kind; }
  // The dialog's window (null once destroyed).
  HWND GetSafeHwnd() const { return m_hwnd; }
  HWND GetOwner() const { return m_owner; }
  CLogicGroup& GetLogicGroup() const { return m_group; }
  // Shown on the screen (headless: would be shown).
  bool IsVisible() const { return m_visible; }
  // The dialog has ended (OK, Close or Cancel); its window may still exist.
  bool HasEnded() const { return m_ended; }
  // The rectangle the dialog has on the screen (the view's, or the
  // headless one).
  CRect GetScreenRect() const;
  IDialogView* GetView() const { return m_view.get(); }

  // A message arriving at the dialog's window.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's close box.
  virtual void OnClose() = 0;

 protected:
  CWizardDialog(CLogicGroup& group, DialogKind kind, HWND owner, const char* section, CSize headlessSize);
  // Creates the window and the view; places the dialog.
  void Open(HWND parent, HWND positionWindow);
  void Send(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowWindow(bool show);
  // Ends the dialog (as a dialog ends on OK or Cancel).
  void End();
  // Ends the dialog and destroys its window.
  void Destroy();
  void SavePosition();
  void Changed();

  CLogicGroup& m_group;
  HWND m_owner;

 private:
  DialogKind m_kind;
  const char* m_section;
  HWND m_hwnd = nullptr;
  std::unique_ptr<IDialogView> m_view;
  CRect m_headlessRect;
  bool m_visible = false;
  bool m_ended = false;
};

}  // namespace qvwizard

// "Edit Interlock": the groups of the project with Edit..., New... and
// Delete.
class CEditInterlock : public qvwizard::CWizardDialog {
 public:
  CEditInterlock(CLogicGroup& group, HWND owner, HWND position, const CString& nameToSelect);
  ~CEditInterlock() override;
  // Opens the window, places and fills the dialog.
  void Create();

  qvwizard::ListControl& GroupList() { return m_list; }   // 2005
  qvwizard::Control& EditButton() { return m_edit; }      // 2001
  qvwizard::Control& DeleteButton() { return m_delete; }  // 2003
  CCreateInterlock* GetCreateDialog() const { return m_pCreate.get(); }
  void DeleteCreateDialog();

  void OnEdit();    // 2001
  void OnNew();     // 2002
  void OnDelete();  // 2003
  void OnOK();
  void OnClose() override;

  // The create dialog was confirmed: brings the list up to date.
  void OnCreateConfirmed(const CString& name, const CString& openedName, bool joinListEmpty);

 private:
  void OpenCreate(CInterlock* group);
  void GroupNotFound();

  HWND m_position;
  CString m_strNameToSelect;
  std::unique_ptr<CCreateInterlock> m_pCreate;
  qvwizard::ListControl m_list;
  qvwizard::Control m_edit;
  qvwizard::Control m_delete;
};

// "Create Interlock": the name and the joins of one group; the design
// program sends the joins of the buttons the designer clicks.
class CCreateInterlock : public qvwizard::CWizardDialog {
 public:
  // group: the group to edit, null for a new one; editDialog: the edit
  // dialog that opened it, null when none.
  CCreateInterlock(CLogicGroup& group, CInterlock* interlock, HWND owner, HWND position, CEditInterlock* editDialog);
  ~CCreateInterlock() override;
  void Create();

  qvwizard::Control& NameEdit() { return m_name; }        // 2000
  qvwizard::ListControl& JoinList() { return m_joins; }   // 2003
  qvwizard::Control& DeleteButton() { return m_delete; }  // 2004
  bool IsNewGroup() const { return m_bNew; }
  CInterlock* GetInterlock() const { return m_pInterlock; }

  // A join clicked in the design program.
  void OnAssignJoin(int join);
  void OnDelete();  // 2004
  // Confirms the dialog; false when the name was refused and the dialog
  // stays open.
  bool OnOK();
  void OnClose() override { OnOK(); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SelectJoin(int index);

  CInterlock* m_pInterlock;
  bool m_bNew;
  CString m_strOpenedName;
  HWND m_position;
  CEditInterlock* m_pEdit;
  qvwizard::Control m_name;
  qvwizard::ListControl m_joins;
  qvwizard::Control m_delete;
};

// "Feedback": the feedback of the selected button's join.
class CFeedback : public qvwizard::CWizardDialog {
 public:
  CFeedback(CLogicGroup& group, HWND owner, int type, const CString& durationText, const CString& groupName, int join);
  ~CFeedback() override;
  void Create();

  enum { kNone = 0, kMomentary = 1, kToggle = 2, kInterlock = 3, kDuration = 4 };

  // Controls.
  qvwizard::ListControl& TypeCombo() { return m_type; }           // 2010
  qvwizard::Control& DurationEdit() { return m_duration; }        // 2006
  qvwizard::Control& DurationLabel() { return m_durationLabel; }  // 2007
  qvwizard::Control& SecondsLabel() { return m_seconds; }         // 2008
  qvwizard::ListControl& GroupCombo() { return m_groups; }        // 2011
  qvwizard::Control& GroupLabel() { return m_groupLabel; }        // 2013
  qvwizard::Control& GroupsButton() { return m_groupsButton; }    // 2012
  qvwizard::Control& JoinText() { return m_joinText; }            // 2016
  qvwizard::ListControl& StepList() { return m_steps; }           // 2022
  qvwizard::Control& StepJoinCombo() { return m_stepJoin; }       // 2023 (its text)
  // The sequence controls (2018, 2020, 2022, 2023, 2024, 2026) share one
  // enabled state.
  bool SequenceControlsEnabled() const { return m_bSequenceEnabled; }

  int GetJoin() const { return m_nJoin; }
  int GetType() const { return m_nType; }
  int GetDurationValue() const { return m_nDurationValue; }
  const CString& GetGroupName() const { return m_strGroupName; }

  // What the user does.
  void OnTypeChange(int index);                // 2010
  void OnGroupChange(int index);               // 2011
  void OnDurationChange(const CString& text);  // 2006
  void OnGroups();                             // 2012
  void OnAddStep();                            // 2026
  void OnDeleteStep();                         // 2024
  void OnOK();                                 // Close
  void OnCancel();                             // Escape
  void OnClose() override { OnCancel(); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The text of a duration in tenths: "3" for 30, "2.5" for 25.
  static CString DurationText(int tenths);
  // Tenths of a duration text: 0 for an empty or non-numeric text.
  static int ParseDuration(const CString& text);
  // The join text of static 2016.
  static CString JoinTextFor(int type, int join, int maxDigitalJoin);

 private:
  void ReadControls();
  void DurationControls(bool on);
  void InterlockControls(bool on);
  void SequenceControls();
  void RenewJoinText();
  void FillGroups(const CString& name);
  void FollowGroupCombo();
  void SaveSteps();
  void LoadSteps();
  void Apply();
  void OnChangeObject(int join, int value);
  void OnUpdate(int type);
  void Refuse(const CString& text);

  int m_nType;
  int m_nDurationValue = 0;
  CString m_strGroupName;
  int m_nJoin;
  bool m_bSequenceEnabled = false;
  qvwizard::ListControl m_type;
  qvwizard::Control m_duration;
  qvwizard::Control m_durationLabel;
  qvwizard::Control m_seconds;
  qvwizard::ListControl m_groups;
  qvwizard::Control m_groupLabel;
  qvwizard::Control m_groupsButton;
  qvwizard::Control m_joinText;
  qvwizard::ListControl m_steps;
  qvwizard::Control m_stepJoin;
};
