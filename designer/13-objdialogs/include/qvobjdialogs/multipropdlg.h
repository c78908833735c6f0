// The multi-mode property dialog frame, without its window: the object
// dialog of every panel code but 1, which edits the object's modes. An
// object keeps its inactive and its active states as lists of records
// keyed by mode number (0, 1, 2 ...; mode 0 always there); at run time an
// analog join of each group picks the mode shown. The frame shows, for the
// inactive and the active group, that analog join and a box of mode
// numbers (existing modes marked); choosing a mode makes the whole dialog
// (sub-dialogs and pages) edit that mode's record. Choosing a number that
// has no record yet disables editing until Add creates it ("waiting for
// Add"). The buttons add, remove, remove all, copy and paste modes (the
// clipboard format "QWN32.ObjectProps"), switch state synchronisation and
// the highlighted group of buttons and sliders on panels with navigation,
// and open the theme-style chooser.
//
// The shown list: the highlighted-inactive or highlighted-active list while
// the highlighted group is shown, else the inactive or active list, after
// the object's shows-active flag.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"

class CDrawObjPropState;
class CDrawObjPropStateList;

namespace qv::objdialogs {

// The clipboard form of one copied mode: the object's class id (32-bit,
// little-endian) followed by the record as the object file stores it.
inline constexpr const char* kModeClipboardFormat = "QWN32.ObjectProps";
// The record of `key` in `list` as a clipboard block (empty without it).
std::vector<BYTE> WriteModeRecord(CDrawObj& object, CDrawObjPropStateList* list, int key);
// The class id a block names (-1 for a block too short to name one).
int ModeRecordClassId(const std::vector<BYTE>& block);
// The record of `key` in `list` takes the block's values (its key kept);
// FALSE (nothing changed) when the block is of another class, damaged or
// the list has no record of that key.
BOOL ReadModeRecord(CDrawObj& object, CDrawObjPropStateList* list, int key, const std::vector<BYTE>& block);

// What the window shows of the mode controls.
class IModeControlsView {
 public:
  virtual ~IModeControlsView() = default;
  virtual void ShowModeControls() = 0;
};

class CObjectMultiPropDialog : public CObjectPropDialog, public IJoinPickerOwner {
 public:
  // The reasons of SelectMode.
  enum SelectReason { kKeepMode = 0, kModeAdded = 1, kModeRemoved = 2, kAllModesRemoved = 3, kModePasted = 4 };
  // The buttons.
  enum Button { kAdd, kRemove, kRemoveAll, kCopy, kPaste, kTheme, kSynchronise, kHighlight, kButtonCount };
  static constexpr int kInactiveJoinId = 737, kActiveJoinId = 1008;
  static constexpr const char* kInactiveJoinName = "m_inactiveJoin";
  static constexpr const char* kActiveJoinName = "m_activeJoin";
  static constexpr int kInactiveModeId = 743, kActiveModeId = 742;
  static constexpr int kDefaultModeLimit = 100;
  static constexpr const char* kRemoveAllText =
      "This control has %s.  Continuing will remove all %s modes except for default mode 0.";
  static constexpr const char* kProtectedJoinText = "Analog Join %d is a protected join.";

  // One state group's controls (inactive or active).
  struct GroupControls {
    BOOL shown = TRUE;          // the group's controls on the screen
    BOOL joinEnabled = FALSE;   // the analog join box
    BOOL modeEnabled = FALSE;   // the mode box
    BOOL labelsEnabled = TRUE;  // "&Analog Join:" and "&Mode:"
    CString joinText = "None";
    int modeCount = kDefaultModeLimit;  // the numbers 0 .. count - 1
    std::vector<int> marked;            // the numbers that are modes
    int selection = 0;
  };
  struct ButtonControl {
    BOOL shown = TRUE;
    BOOL enabled = TRUE;
    CString tooltip;
  };

  CObjectMultiPropDialog(CDrawObj* object, const CString& caption, int panelCode, int templateSelector);
  ~CObjectMultiPropDialog() override;

  const char* GetDialogClassName() const override { return "CObjectMultiPropDialog"; }
  void SetModeView(IModeControlsView* view) { m_modeView = view; }
  // The window's two join boxes, bound before OnInitDialog (none: the
  // joins are typed through OnAnalogJoinText).
  // The pickers of boxes bound before go with them.
  void BindJoinBoxes(IJoinComboBox* inactive, IJoinComboBox* active);

  // ---- The frame's operations ------------------------------------------------
  void OnInitDialog() override;
  void LoadFromObject() override;
  void StoreToObject() override;
  void RefreshSubDialogs() override;
  BOOL ValidateJoins() override;
  BOOL IsMarkingControls() const override;
  BOOL OnStateValueChanged(int frameType) override;
  void RefreshStyleLists() override;
  void RefreshShapeList() override;
  void OnStateButton(int controlId) override;
  void CollectControls(std::vector<NavControlRef>& list) override;

  // ---- Mode selection ---------------------------------------------------------
  virtual void SelectMode(int reason);
  virtual void EnableEditing();
  virtual void DisableEditing();
  BOOL CanPasteMode() const;
  void RefreshModeControls();
  void FillModeList(const std::vector<int>& keys, BOOL active);
  // A number chosen in the shown group's mode box.
  void OnModeSelEndOk(int index);
  // The shown group's join box was typed in (its text read by the picker,
  // or `text` without a bound box).
  void OnAnalogJoinEditChange(const CString& text = CString());
  // The join map for the shown group's join.
  void PickAnalogJoin();

  // ---- Mode commands ---------------------------------------------------------------
  void OnAddMode();
  void OnRemoveMode();
  void OnRemoveAllModes();
  void OnCopyMode();
  void OnPasteMode();
  void OnSynchronizeStates();
  void OnHighlightToggle();
  void OnThemeStyle();

  // ---- What the window shows --------------------------------------------------------
  const GroupControls& GetGroup(BOOL active) const { return active ? m_active : m_inactive; }
  const ButtonControl& GetButton(Button button) const { return m_buttons[button]; }
  // The state radio buttons' labels.
  CString GetInactiveStateLabel() const { return m_inactiveLabel; }
  CString GetActiveStateLabel() const { return m_activeLabel; }
  BOOL IsWaitingForAdd() const { return m_waitingForAdd; }
  int GetCurrentMode() const { return m_currentMode; }
  int GetAnalogModeJoin() const { return m_analogModeJoin; }
  const std::vector<int>& GetModeKeys() const { return m_modeKeys; }
  int GetSynchronise() const { return m_synchronise; }
  int GetHighlightShown() const { return m_highlightShown; }
  int GetModeLimit() const;

  // IJoinPickerOwner: a mode join picker tells of a changed join
  // ("FocusReset" with its box's id): the box becomes the keyboard's
  // current control, as a focus moved there does.
  void SendMessage(UINT message, WPARAM wParam, IJoinComboBox* combo) override;

 protected:
  // The record R of the shown list's current mode.
  CDrawObjPropState* ShownRecord() const;
  BOOL HasNavigation() const { return m_navigation != 0; }
  BOOL IsSlider() const;
  BOOL IsPushButton() const;
  // The highlighted group shown (the object shows it, the panel has
  // navigation, both highlighted lists exist).
  BOOL InHighlightedGroup() const;
  BOOL HasBothHighlightedLists() const;
  void ShowModes();
  // Both groups' join and mode boxes stay disabled (a kind without modes
  // on the panel).
  void DisableModeBoxes();
  // The dialogs that edit a navigation record keep the object's
  // highlighted-group flag: taken when they load (before the window's
  // labels are set) and given back when they store.
  void LoadHighlightShown();
  void StoreHighlightShown();
  // A slider in its highlighted group: the mode box of the side not shown
  // marks that side's current highlighted mode only.
  void MarkOtherHighlightedMode();

 private:
  CDrawObjPropStateList* ShownList() const;
  int CountedRecords() const;
  void UpdateRemoveAll();
  void UpdateHighlightButton();
  void SetStateButtonTexts(BOOL highlighted);
  void ShowInactiveGroup(int activeModeJoin);
  void ShowActiveGroup(int inactiveModeJoin);
  CJoinPicker* ShownPicker() const;
  void TakeAnalogJoin(int join);
  void SelectKey(BOOL active, BOOL highlighted, int key);
  // The lists Remove and Remove all work on, in their order (side, the
  // highlighted list or the plain one): in the highlighted group the shown
  // side's highlighted and plain lists, otherwise its plain list and, with
  // navigation, its highlighted one; sliders also the other side's
  // highlighted list.
  void ForRemovalLists(const std::function<void(BOOL, BOOL)>& act) const;
  BOOL ProjectHasTheme() const;
  void SetSyncButton();

  IModeControlsView* m_modeView = nullptr;
  IJoinComboBox* m_inactiveBox = nullptr;
  IJoinComboBox* m_activeBox = nullptr;
  std::unique_ptr<CJoinPicker> m_inactivePicker;
  std::unique_ptr<CJoinPicker> m_activePicker;
  std::vector<int> m_modeKeys;
  int m_analogModeJoin = -1;
  int m_currentMode = 0;
  int m_synchronise = 0;
  int m_highlightShown = 0;
  int m_navigation = 0;
  BOOL m_inactiveEditable = TRUE;
  BOOL m_activeEditable = TRUE;
  BOOL m_waitingForAdd = FALSE;
  int m_chosenMode = 0;
  GroupControls m_inactive;
  GroupControls m_active;
  std::array<ButtonControl, kButtonCount> m_buttons;
  CString m_inactiveLabel = "&Inactive State";
  CString m_activeLabel = "&Active State";
};

// The multi-mode dialog of one object kind: the sub-dialogs its
// constructor creates, its categories, its "Graphic" page where it has
// one, every state value from and to the current mode's record.
class CKindMultiPropDialog : public CObjectMultiPropDialog {
 public:
  // The edited object only when its class id is one of `classIds`.
  CDrawObj* GetObject() const override;
  void OnInitDialog() override;
  void LoadFromObject() override;
  void StoreToObject() override;
  void RefreshSubDialogs() override;
  void DisableEditing() override;
  void EnableEditing() override;
  BOOL IsEditingDisabled() const { return m_pagesDisabled; }

 protected:
  CKindMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode, int templateSelector,
                       std::vector<int> classIds);
  // The kind's category labels (before "Anchor" and "Editor Data").
  virtual void FillCategories() = 0;
  // Whether the kind lists the frame's "Anchor" and "Editor Data".
  virtual BOOL ListsFrameExtras() const { return TRUE; }
  // Whether choosing an existing mode again enables editing (the image's
  // and the video's dialogs leave it to the mode controls).
  virtual BOOL RefreshEnablesEditing() const { return TRUE; }
  // The code the object synchronises its states with after a store (0:
  // none).
  virtual int StoreSyncCode() const { return -20; }
  // The mode box of the group not shown marks only that group's mode.
  void MarkOtherGroupsMode();
  void MakeNameAndDescription();
  void MakeJoin(int kind);
  void MakeStylePositionAndTemplate(BOOL style);

 private:
  std::vector<int> m_classIds;
  BOOL m_pagesDisabled = FALSE;
};

// The push button (class id 20): its "Graphic" page, page flip, key click
// and, on panels with their own simulation, simulation mode.
class CButtonMultiPropDialog : public CKindMultiPropDialog {
 public:
  CButtonMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  const char* GetDialogClassName() const override { return "CButtonMultiPropDialog"; }
  void OnInitDialog() override;
  void LoadFromObject() override;
  void StoreToObject() override;

 protected:
  void FillCategories() override;

 private:
  BOOL m_keyClickListed = FALSE;
};

// The legend (class id 11): both groups, its "Graphic" page where the
// object takes graphics, the digital feedback join.
class CLegendMultiPropDialog : public CKindMultiPropDialog {
 public:
  CLegendMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  const char* GetDialogClassName() const override { return "CLegendMultiPropDialog"; }
  void OnInitDialog() override;

 protected:
  void FillCategories() override;
};

// The gauge (18) and the slider (17): the analog join; the slider's
// digital press join, key click, spring return, signed touch and, on
// panels with navigation, its slew rate and both state groups.
class CGaugeMultiPropDialog : public CKindMultiPropDialog {
 public:
  CGaugeMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  const char* GetDialogClassName() const override { return "CGaugeMultiPropDialog"; }
  void LoadFromObject() override;
  void StoreToObject() override;
  void ShowPropertyCategory() override;

 protected:
  void FillCategories() override;

 private:
  BOOL IsSliderKind() const;
  void StoreCharacterPanelFace();
  BOOL m_keyClickListed = FALSE;
};

// The one-group dialogs of the display kinds: the clock (13), the digital
// and hex gauges (12, 27), the image (19), the percent display (16), the
// analog time (14), the border (2) and the scripted control (35).
class CDisplayMultiPropDialog : public CKindMultiPropDialog {
 public:
  CDisplayMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  const char* GetDialogClassName() const override { return m_className; }
  // An image's "Stretch to fit" is one for all its modes: the first
  // mode's (which the image's resizing follows).
  void LoadFromObject() override;
  void StoreToObject() override;

 protected:
  void FillCategories() override;
  BOOL ListsFrameExtras() const override;
  BOOL RefreshEnablesEditing() const override;
  int StoreSyncCode() const override { return 0; }

 private:
  int m_classId;
  const char* m_className;
};

// The video window (23) and RGB video window (24) on panels that show
// video images: modes 0 and 1 of the active group, the digital feedback
// join and, with a video source, the four analog window joins.
class CVideoMultiPropDialog : public CKindMultiPropDialog {
 public:
  static constexpr const char* kTouchLabels[4] = {"Analog Touch Join - Left", "Analog Touch Join - Top",
                                                  "Analog Touch Join - Width", "Analog Touch Join - Height"};
  static constexpr const char* kFeedbackLabels[4] = {"Analog Feedback Join - Left", "Analog Feedback Join - Top",
                                                     "Analog Feedback Join - Width", "Analog Feedback Join - Height"};
  CVideoMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  const char* GetDialogClassName() const override { return "CVideoMultiPropDialog"; }
  void LoadFromObject() override;
  void StoreToObject() override;
  // The text is edited in the active state: greyed while the inactive
  // one is shown.
  void RefreshSubDialogs() override;
  // A width or height typed: the "Design" page keeps its aspect.
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ShowPropertyCategory() override;
  BOOL HasVideoSource() const { return m_hasVideoSource; }

 protected:
  void FillCategories() override;
  BOOL RefreshEnablesEditing() const override { return FALSE; }
  int StoreSyncCode() const override { return 0; }

 private:
  BOOL UsesTouchLabels() const;
  BOOL HasWindowJoins() const;
  BOOL m_hasVideoSource = FALSE;
  int m_compilerType = 0;
  int m_videoSourceType = 0;
};

// The multi-mode dialog of a kind that has one (null for the others).
std::unique_ptr<CObjectMultiPropDialog> CreateMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode);

}  // namespace qv::objdialogs
