// The object property dialog frame: the modal dialog behind every object's
// "... Properties" dialog, without its window. It edits one page object
// through an embedded property sheet, the sub-dialogs that share one
// placeholder (the category combo box "Select Property to Modify:" chooses
// the one shown) and its own state radio buttons, OK, Cancel and Help.
//
// Protocol of the callers (the page objects and the object-defaults
// editor): construct the kind's dialog, LoadFromObject, set the remembered
// active page and category, run it; on OK read them back and
// StoreToObject; on Cancel restore the object as it was before (the
// object's own snapshot). While the dialog runs every change a sub-dialog
// or page accepts goes into the object at once (ApplyChanges), so the page
// shows the dialog's values; the default-object flag (object defaults, on
// no page) and objects a theme keeps for its styles are not drawn on a page.
//
// The frame never decides which children exist: the kind's dialog creates
// them in its constructor and fills the category list when the window
// opens. The window (qvwindows) calls the model in this order: the
// sub-dialogs' windows are made and each sub-dialog's OnInitDialog runs,
// the saved position is restored, then OnInitDialog of the frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvobjdialogs/focusnav.h"
#include "qvobjdialogs/pageflipdlg.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjdialogs/smalldialogs.h"
#include "qvobjdialogs/styledlg.h"
#include "qvobjdialogs/subdialog.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CObjectProject;
class CQuorvelApp;
class CPrjDoc;
class CTheme;

namespace qv::objdialogs {

// The project a dialog on an object works for, whose program's settings
// file and configuration tool the dialog uses. An object of no project (the
// object defaults, a copy on no page) has none: no tool hears of it and its
// settings are its opener's program's (CObjectPropDialog::SetOpenerProgram)
// or, without one, the defaults (qv::document::SettingsFileOf).
const CPrjDoc* DialogProject(const CDrawObj* object);
const CPrjDoc* DialogProject(const CObjectProject* project);

// The join categories' sub-dialog (template 137): the join number, or the
// panel's reserved join chosen by name, checked against the join range.
class CJoinSubDialog : public CSubDialog {
 public:
  static constexpr int kTemplate = 137;
  CJoinSubDialog() : CSubDialog(kTemplate) {}
  virtual void SetJoinRange(int maximum, int minimum, int kind) {
    m_maxJoin = maximum;
    m_minJoin = minimum;
    m_kind = kind;
  }
  int GetMaxJoin() const { return m_maxJoin; }
  int GetMinJoin() const { return m_minJoin; }
  int GetJoinKind() const { return m_kind; }
  void SetReserved(int reserved) { m_reserved = reserved; }
  int IsReserved() const { return m_reserved; }
  void SetReservedJoin(int join) { m_reservedJoin = join; }
  int GetReservedJoin() const { return m_reservedJoin; }
  void SetJoin(int join) { m_join = join; }
  int GetJoin() const { return m_join; }
  // TRUE when the entry is refused (the sub-dialog tells the user why).
  virtual BOOL RefusesEntry() = 0;

 private:
  int m_maxJoin = 0, m_minJoin = 0, m_kind = 0;
  int m_reserved = 0, m_reservedJoin = 0, m_join = 0;
};

// The places of the sheet's pages. The dialog adds its pages in its own
// order; the keyboard walks them in the order of this list (the subpage
// and animation logic pages take no part).
enum class SheetSlot {
  kAppearance,
  kGraphic,
  kSecondGraphic,
  kText,
  kGauge,
  kDigitalGauge,
  kClock,
  kAnalogTime,
  kPercent,
  kLine,
  kVideoSize,
  kVideoRgb,
  kVideoSource,
  kHexGauge,
  kEffect,
  kNoControls,
  kSubpageAttribute,
  kSubpageLogic,
  kDate,
  kAnimationLogic,
};

// A page of the embedded property sheet.
class CObjectPropPage {
 public:
  virtual ~CObjectPropPage() = default;
  virtual CString GetTitle() const = 0;
  virtual SheetSlot GetSheetSlot() const { return SheetSlot::kNoControls; }
  // The controls the keyboard walks on the page.
  virtual std::vector<const char*> GetControlNames() const { return {}; }
  // The frame's OK: TRUE when a join the page holds is refused (the page
  // says why); then what the page takes before the dialog closes.
  virtual BOOL RefusesJoins() { return FALSE; }
  virtual void OnOK() {}
};

struct NavControlRef;

// The sheet (caption "PropertySheet"): pages in the order the kind adds
// them and the active page. The sheet owns its pages.
class CObjectPropSheet {
 public:
  void AddPage(std::unique_ptr<CObjectPropPage> page) { m_pages.push_back(std::move(page)); }
  // Before the first page of the place (at the end when there is none).
  void InsertPageBefore(SheetSlot slot, std::unique_ptr<CObjectPropPage> page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CObjectPropPage* GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
  }
  int GetActiveIndex() const { return m_active; }
  void SetActiveIndex(int index) { m_active = index; }
  // The first page of a place, or null.
  CObjectPropPage* FindPage(SheetSlot slot) const;
  // Appends the navigable controls of every page, by the order of the
  // places (not the order the pages were added in).
  void ListNavigationControls(std::vector<NavControlRef>& list) const;

 private:
  std::vector<std::unique_ptr<CObjectPropPage>> m_pages;
  int m_active = 0;
};

// A control of the dialog for the keyboard: its owner (null: the frame,
// else a sub-dialog or page) and its resource name.
struct NavControlRef {
  const void* owner = nullptr;
  const char* name = nullptr;
};

// What the dialog's window does for the model.
class IObjectPropDialogHost {
 public:
  virtual ~IObjectPropDialogHost() = default;
  // The object drawn again on its page.
  virtual void RedrawObject(CDrawObj& object);
  // The owner's preview of an object a theme keeps.
  virtual void RefreshOwner() {}
  virtual void OpenHelpTopic(int /*topic*/) {}
  // The category list, its selection or the shown sub-dialog changed.
  virtual void ShowCategory() {}
  // The frame's own controls (state buttons, theme button) changed.
  virtual void ShowFrameControls() {}
  // Keyboard: the control of a name, the focus moved to a control, OK
  // no longer the default button.
  virtual INavControl* FindControl(const NavControlRef& /*ref*/) { return nullptr; }
  virtual void MoveFocusTo(INavControl* /*control*/) {}
  virtual void ClearOkDefault() {}
  // Escape: the dialog ends as Cancel.
  virtual void EndWithCancel() {}
  // The window's top-left corner on the screen (kept on closing).
  virtual CPoint GetWindowPosition() const { return CPoint(); }
  // Runs the theme-style chooser under the given screen point for the
  // object; TRUE when a style was applied.
  virtual BOOL RunThemeStyleChooser(CDrawObj& /*object*/) { return FALSE; }
};

class CObjectPropDialog : public INavOwner {
 public:
  // Control ids of the frame's own controls (the keyboard and the state
  // switch speak of them).
  static constexpr int kInactiveStateId = 1006;
  static constexpr int kActiveStateId = 1004;
  // Resource names of the frame's controls.
  static constexpr const char* kOkName = "wxID_OK";
  static constexpr const char* kCancelName = "wxID_CANCEL";
  static constexpr const char* kHelpName = "wxID_HELP";
  static constexpr const char* kInactiveStateName = "m_inactiveState";
  static constexpr const char* kActiveStateName = "m_activeState";
  static constexpr const char* kCategoryName = "m_category";
  static constexpr const char* kSlewRateText = "The Slew rate %s is out of range(Range 0.1-10.0).";
  static constexpr int kSoundHelpTopic = 1684;
  static constexpr int kSoundClassId = 26;

  // The dialog resource of a template selector: 1 → 437, 2 → 436, 3 → 435,
  // 4 → 434, 5 → 446, 7 → 737, any other → 459.
  static int TemplateOfSelector(int selector);

  CObjectPropDialog(CDrawObj* object, const CString& caption, int panelCode, int templateSelector);
  CObjectPropDialog(const CObjectPropDialog&) = delete;
  CObjectPropDialog& operator=(const CObjectPropDialog&) = delete;
  ~CObjectPropDialog() override;

  // The dialog's class, as the window names itself after it.
  virtual const char* GetDialogClassName() const { return "CObjectPropDialog"; }
  void SetHost(IObjectPropDialogHost* host) { m_host = host; }
  IObjectPropDialogHost* GetHost() const { return m_host; }
  const CString& GetCaption() const { return m_caption; }
  int GetTemplateSelector() const { return m_templateSelector; }
  int GetTemplateId() const { return TemplateOfSelector(m_templateSelector); }
  int GetPanelCode() const { return m_panelCode; }
  // The panel the dialog asks about: its object's own (a page object's
  // project's, a theme style's theme's, an object default's chosen panel),
  // whichever panel type the panel library has current. A dialog of no
  // object asks what qv::model::PanelOf answers for none.
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The settings file of the edited object's project's program; for an
  // object of no project the opener's program's, and without an opener's
  // none (the settings read their defaults).
  CString GetSettingsFile() const;
  // The program that opens the dialog (the shell's), whose settings an
  // object of no project uses; not owned.
  void SetOpenerProgram(CQuorvelApp* program) { m_openerProgram = program; }
  // The theme whose style the dialog edits (its opener's run says so): the
  // graphic pages take that theme's graphics. Null for an object of a
  // project.
  void SetEditedTheme(CTheme* theme) { m_editedTheme = theme; }
  CTheme* GetEditedTheme() const { return m_editedTheme; }

  // ---- The operations children and derived dialogs call ------------------
  // The edited object (a typed dialog answers null for another kind).
  virtual CDrawObj* GetObject() const { return m_object; }
  // Stores the dialog's values into the object and has it drawn again
  // (every view of the document when `updateViews`).
  virtual void ApplyChanges(int updateViews);
  virtual BOOL IsMarkingControls() const { return FALSE; }
  virtual BOOL OnStateValueChanged(int /*value*/) { return FALSE; }
  virtual void RefreshStyleLists() {}
  virtual void StoreToObject();
  virtual void LoadFromObject();
  virtual void RefreshShapeList() {}
  virtual void UpdateSecondJoin() {}
  // After the position sub-dialog took an edited value.
  virtual void OnTopChanged() {}
  virtual void OnLeftChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}
  virtual void OnPositionEdited(int, int, int, int) {}
  virtual void OnLockChanged(int /*locked*/) {}
  CString GetModelName() const { return m_modelName; }
  void SetModelName(const CString& name) { m_modelName = name; }
  // Appends the dialog's controls in tab order.
  virtual void CollectControls(std::vector<NavControlRef>& /*list*/) {}
  // TRUE (refuse) when a join sub-dialog or a page refuses its entry.
  virtual BOOL ValidateJoins();
  virtual void RefreshSubDialogs();
  virtual void ShowPropertyCategory();
  // A state radio button pressed (1006 inactive, 1004 active).
  virtual void OnStateButton(int controlId);
  virtual void OnPropertySelChange(int selection);

  // ---- The dialog's life ------------------------------------------------------
  // The window is made: sub-dialogs created, position restored. The frame
  // part clears the initialising flag and gives the keyboard its controls;
  // kinds fill the categories after it.
  virtual void OnInitDialog();
  // OK: TRUE when the dialog may close (joins and slew rate accepted).
  virtual BOOL OnOK();
  void OnCancel();
  void OnHelp();
  void SetInitialFocus();
  // The focus (or a join) changed: the control becomes current.
  void OnFocusReset(int id, INavControl* control) override;

  // The window's place: restored from the application's INI file when it
  // fits the screen (a negative value or one beyond the screen fails).
  void SetInitialSize(CSize size) { m_initialSize = size; }
  std::optional<CPoint> RestoreWindowPosition(CSize screen) const;
  void SaveWindowPosition(CPoint topLeft);

  void CollectSubDialogControls(std::vector<NavControlRef>& list);
  void SetJoinRange(CJoinSubDialog* dialog, int kind);
  // A graphic page changed the object's size.
  void OnObjectRectChanged(const CRect& rect);
  // Gives the keyboard navigator the dialog's controls again.
  void FillNavigator();

  // ---- State ----------------------------------------------------------------
  void SetDefaultObject(int on) { m_defaultObject = on; }
  int IsDefaultObject() const { return m_defaultObject; }
  BOOL IsInitialising() const { return m_initialising; }
  BOOL IsStateSwitching() const { return m_stateSwitch; }
  int GetActivePageIndex() const { return m_activePageIndex; }
  void SetActivePageIndex(int index) { m_activePageIndex = index; }
  int GetPropertySelection() const { return m_propertySelection; }
  void SetPropertySelection(int selection) { m_propertySelection = selection; }
  BOOL IsClosedWithOk() const { return m_okClosed; }
  BOOL IsClosedWithCancel() const { return m_cancelClosed; }

  // The category labels, sorted as the combo box sorts them.
  void ResetCategories() { m_categories.clear(); }
  int AddCategory(const CString& label);
  const std::vector<CString>& GetCategories() const { return m_categories; }
  int FindCategory(const CString& label) const;

  // The children, in the order their windows are made (present ones only).
  std::vector<CSubDialog*> GetSubDialogs() const;
  CObjectPropSheet& GetSheet() { return m_sheet; }
  CFocusNavigator& GetNavigator() { return m_navigator; }

  CDlgCommand* GetTemplateDataDialog() const { return m_templateData.get(); }
  CDlgDescription* GetNameDialog() const { return m_nameDialog.get(); }
  CDlgDescription* GetDescriptionDialog() const { return m_descriptionDialog.get(); }
  CJoinSubDialog* GetJoinDialog() const { return m_joinDialog.get(); }
  CDlgStyle* GetStyleDialog() const { return m_styleDialog.get(); }
  CDlgPosition* GetPositionDialog() const { return m_positionDialog.get(); }
  CDlgPageFlip* GetPageFlipDialog() const { return m_pageFlipDialog.get(); }
  CDlgKeyClick* GetKeyClickDialog() const { return m_keyClickDialog.get(); }
  CDlgSpringReturn* GetSpringReturnDialog() const { return m_springReturnDialog.get(); }
  CDlgSound* GetSoundDialog() const { return m_soundDialog.get(); }
  CDlgSlewRate* GetSlewRateDialog() const { return m_slewRateDialog.get(); }
  CDlgSimulation* GetSimulationDialog() const { return m_simulationDialog.get(); }
  CDlgSignedTouch* GetSignedTouchDialog() const { return m_signedTouchDialog.get(); }
  CSubDialog* GetNavigationDialog() const { return m_navigationDialog.get(); }
  CObjAnchor* GetAnchorDialog() const { return m_anchorDialog.get(); }
  CDlgCommand* GetEditorDataDialog() const { return m_editorDataDialog.get(); }

  // INavOwner.
  void MoveFocusTo(INavControl* control) override;
  void OnCancelCommand() override;

 protected:
  // The sub-dialogs the kinds create (each may stay null); Adopt gives a
  // new one its frame.
  template <class T>
  T* Adopt(std::unique_ptr<T>& slot, std::unique_ptr<T> dialog) {
    slot = std::move(dialog);
    if (slot) slot->SetFrame(this);
    return slot.get();
  }
  void RedrawUnlessDefault();

  std::unique_ptr<CDlgCommand> m_templateData;
  std::unique_ptr<CDlgDescription> m_nameDialog;
  std::unique_ptr<CDlgDescription> m_descriptionDialog;
  std::unique_ptr<CJoinSubDialog> m_joinDialog;
  std::unique_ptr<CJoinSubDialog> m_secondJoinDialog;
  std::unique_ptr<CDlgStyle> m_styleDialog;
  std::unique_ptr<CDlgPosition> m_positionDialog;
  std::unique_ptr<CDlgPageFlip> m_pageFlipDialog;
  std::unique_ptr<CDlgKeyClick> m_keyClickDialog;
  std::unique_ptr<CDlgSpringReturn> m_springReturnDialog;
  std::unique_ptr<CDlgSound> m_soundDialog;
  std::unique_ptr<CSubDialog> m_navigationDialog;
  std::unique_ptr<CDlgSlewRate> m_slewRateDialog;
  std::unique_ptr<CDlgSimulation> m_simulationDialog;
  std::unique_ptr<CDlgSignedTouch> m_signedTouchDialog;
  std::array<std::unique_ptr<CJoinSubDialog>, 5> m_joinDialogs3to7;
  std::unique_ptr<CObjAnchor> m_anchorDialog;
  std::unique_ptr<CDlgCommand> m_editorDataDialog;

 private:
  IObjectPropDialogHost* m_host = nullptr;
  CDrawObj* m_object;  // not owned
  CQuorvelApp* m_openerProgram = nullptr;
  CTheme* m_editedTheme = nullptr;  // not owned
  CString m_caption;
  int m_panelCode;
  int m_templateSelector;
  CObjectPropSheet m_sheet;
  std::vector<CString> m_categories;
  int m_defaultObject = 0;
  int m_activePageIndex = 0;
  int m_propertySelection = 0;
  BOOL m_initialising = TRUE;
  CSize m_initialSize;
  CString m_modelName;
  BOOL m_stateSwitch = FALSE;
  BOOL m_okClosed = FALSE;
  BOOL m_cancelClosed = FALSE;
  CFocusNavigator m_navigator{*this};
};

}  // namespace qv::objdialogs
