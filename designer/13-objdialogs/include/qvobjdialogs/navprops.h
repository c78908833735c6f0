// The "Navigation" dialog of a push button or navigation slider without
// its window: whether the object takes part in pad navigation, its
// navigation name, and for each direction key (up, right, down, left) and
// the select key what a press does while the object has the focus: the
// object or page it moves to, the join it sends (a number or one of the
// panel's reserved joins) and, per direction, the forward list. The window
// shows what the model holds and reports the designer's choices to it.
//
// Keys are numbered 0 up, 1 right, 2 down, 3 left, 4 select. Every join
// change made through a join box is reported at once: to the navigation
// record of the property dialog that opened it, or, opened by the object's
// own navigation command, straight to the object.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/navforward.h"
#include "qvobjdialogs/navtargets.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::objects {
struct NavigationDialogValues;
}

namespace qv::objdialogs {

class CDlgNavigationEdit;
class CDlgNavigationOptions;

class CDlgNavigationProps : public IJoinPickerOwner {
 public:
  // The panel asked about: the object's own (qv::model::PanelOf).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr int kTemplate = 764;
  enum Key { kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kSelect = 4 };
  static constexpr int kKeys = 5;
  static constexpr int kDirections = 4;
  static constexpr const char* kNone = "(None)";

  CDlgNavigationProps();
  ~CDlgNavigationProps() override;
  CDlgNavigationProps(const CDlgNavigationProps&) = delete;
  CDlgNavigationProps& operator=(const CDlgNavigationProps&) = delete;

  void SetDocument(CPrjDoc* document) { m_document = document; }
  void SetPage(CPrjItem* page) { m_page = page; }
  void SetNavigationRecord(CDlgNavigationEdit* record) { m_record = record; }
  void SetObject(CDrawObj* object) { m_object = object; }
  CDrawObj* GetObject() const { return m_object; }
  // The windows the dialog's run was handed: "Advanced Settings..." shows
  // the forward-list dialog through them.
  void SetWindows(const NavigationDialogWindows* windows) { m_windows = windows; }

  void SetJoin(int key, int join) { m_joins[Slot(key)] = join; }
  int GetJoin(int key) const { return m_joins[Slot(key)]; }
  // 0 a join number, 1 a reserved join.
  void SetJoinKind(int key, int kind) { m_joinKinds[Slot(key)] = kind; }
  int GetJoinKind(int key) const { return m_joinKinds[Slot(key)]; }
  // The page a key flips to ("(None)" or empty: none).
  void SetFlipPage(int key, const CString& page) { m_pages[Slot(key)] = page; }
  const CString& GetFlipPage(int key) const { return m_pages[Slot(key)]; }
  // Directions only: 0 navigation to an object, 1 page flip.
  void SetTargetKind(int direction, int kind) { m_targetKinds[DirectionSlot(direction)] = kind; }
  int GetTargetKind(int direction) const { return m_targetKinds[DirectionSlot(direction)]; }
  void SetTarget(int direction, const CString& target) { m_targets[DirectionSlot(direction)] = target; }
  const CString& GetTarget(int direction) const { return m_targets[DirectionSlot(direction)]; }
  void SetForwardList(int direction, const std::vector<CString>& list) { m_forward[DirectionSlot(direction)] = list; }
  const std::vector<CString>& GetForwardList(int direction) const { return m_forward[DirectionSlot(direction)]; }
  void SetSupportsNavigation(int on) { m_supports = on ? 1 : 0; }
  int IsSupportsNavigation() const { return m_supports; }
  void SetNavigationName(const CString& name) { m_name = name; }
  const CString& GetNavigationName() const { return m_name; }
  // Every navigation name and numbered exit collected when the dialog
  // opened (the names the forward-list dialog offers).
  const std::vector<CString>& GetNavigationNames() const { return m_lists.GetNavigationNames(); }

  // The window's join number box of a key (before OnInitDialog; not
  // owned). A key without a box keeps its join as it is given; letting go
  // of a box (null) drops the key's picker with it.
  void BindJoinBox(int key, IJoinComboBox* box);
  // Told when a join box's join changed (the box's control id), so that
  // the window can put the keyboard focus there.
  void SetFocusResetHandler(std::function<void(int controlId)> handler) { m_focusReset = std::move(handler); }

  // The dialog opens: the join boxes show their joins, the lists are
  // filled, the radios show the held kinds and the controls are enabled
  // by the name and the supports flag.
  void OnInitDialog();

  // ---- What the window shows --------------------------------------------------------------
  const std::vector<CString>& GetPageList() const { return m_lists.GetPageList(); }
  const std::vector<CString>& GetTargetList() const { return m_lists.GetTargetList(); }
  const std::vector<CString>& GetReservedList() const { return m_lists.GetReservedList(); }
  // The entry each list shows.
  const CString& GetShownPage(int key) const { return m_shownPage[Slot(key)]; }
  const CString& GetShownTarget(int direction) const { return m_shownTarget[DirectionSlot(direction)]; }
  const CString& GetShownReserved(int key) const { return m_shownReserved[Slot(key)]; }
  // Whether a direction shows its object list (else its page list), and a
  // key its reserved list (else its number box).
  BOOL IsObjectListShown(int direction) const { return m_targetKinds[DirectionSlot(direction)] == 0; }
  BOOL IsReservedListShown(int key) const { return m_reservedShown && m_joinKinds[Slot(key)] == 1; }
  // FALSE when the panel has no reserved joins for the object: the
  // reserved lists are hidden and the join-kind radios disabled.
  BOOL AreReservedListsOffered() const { return m_reservedShown; }
  // The key controls (lists, boxes, radios, "&Auto", "Advanced
  // Settings...") are enabled while the object supports navigation and
  // has a name.
  BOOL AreKeyControlsEnabled() const { return m_enabled; }
  BOOL AreJoinKindRadiosEnabled() const { return m_enabled && m_reservedShown; }
  // "&Auto" of a key: enabled with the key controls.
  BOOL IsAutoEnabled(int) const { return m_enabled; }
  // The select key's "PageFlip" radio and page list: a push button's,
  // enabled with the key controls; a navigation slider cannot flip pages.
  BOOL IsSelectPageFlipEnabled() const { return m_enabled && IsPushButton(); }
  BOOL IsSelectPageFlipChecked() const { return IsPushButton(); }
  // The supports box of the page's default focus object cannot change.
  BOOL IsSupportsBoxEnabled() const { return m_supportsBoxEnabled; }
  // "Advanced Settings..." is hidden on panels of navigation mode 1.
  BOOL IsAdvancedShown() const { return m_advancedShown; }
  BOOL IsPushButton() const;

  // ---- The designer's choices ------------------------------------------------------------
  // "Navigation to Object:" (0) or "PageFlip" (1) of a direction.
  void OnTargetKind(int direction, int kind);
  // "Join" (0) or "Reserved Join" (1) of a key.
  void OnJoinKind(int key, int kind);
  // "&Auto": the document's next free join of the key's kind.
  void OnAuto(int key);
  // Typing in a key's number box.
  void OnJoinEditChange(int key);
  // A press on a number box's drop-down: the join map picks the join.
  void OnPickFromJoinMap(int key);
  // A reserved list's choice: "(None)" is join 0, else the join the panel
  // gives the description (reported through the getters after OK).
  void OnReservedChoice(int key, const CString& text);
  // A page list's choice.
  void OnPageChoice(int key, const CString& text);
  // An object list's choice: the direction's target; "(None)" empties its
  // forward list, any other target becomes the forward list's first entry.
  void OnObjectChoice(int direction, const CString& text);
  void OnChangeName(const CString& name);
  void OnSupportsNavigation();
  // "Advanced Settings...": the forward-list dialog over the four forward
  // lists and the names collected at open; OK takes the lists back. Without
  // its window the designer is told and the lists stay.
  void OnAdvancedSettings();

  // The join pickers' "FocusReset".
  void SendMessage(UINT message, WPARAM wParam, IJoinComboBox* combo) override;

 private:
  static size_t Slot(int key) { return static_cast<size_t>(key < 0 || key >= kKeys ? 0 : key); }
  static size_t DirectionSlot(int direction) {
    return static_cast<size_t>(direction < 0 || direction >= kDirections ? 0 : direction);
  }
  void ApplyRadioStates();
  void UpdateEnabling();
  void ShowReservedJoin(int key);
  void NotifyJoins(int key, int join);
  void ApplyJoinToObject(int key, int join);

  CPrjDoc* m_document = nullptr;
  CPrjItem* m_page = nullptr;
  CDlgNavigationEdit* m_record = nullptr;
  CDrawObj* m_object = nullptr;
  const NavigationDialogWindows* m_windows = nullptr;

  std::array<int, kKeys> m_joins{};
  std::array<int, kKeys> m_joinKinds{};
  std::array<CString, kKeys> m_pages;
  std::array<int, kDirections> m_targetKinds{};
  std::array<CString, kDirections> m_targets;
  std::array<std::vector<CString>, kDirections> m_forward;  // up, right, down, left
  int m_supports = 1;
  CString m_name;

  CNavigationTargetLists m_lists{nullptr, nullptr, nullptr, CString()};
  std::array<CString, kKeys> m_shownPage, m_shownReserved;
  std::array<CString, kDirections> m_shownTarget;
  BOOL m_reservedShown = TRUE;
  BOOL m_enabled = FALSE;
  BOOL m_supportsBoxEnabled = TRUE;
  BOOL m_advancedShown = TRUE;

  std::array<IJoinComboBox*, kKeys> m_boxes{};
  // One picker per key, each over a scratch legend of its own, so that
  // the picker's own effects never reach the edited object.
  std::array<std::unique_ptr<CDrawObj>, kKeys> m_scratch;
  std::array<std::unique_ptr<CJoinPicker>, kKeys> m_pickers;
  std::function<void(int)> m_focusReset;
};

// Runs the dialog in the window handed (its forward lists in the one
// handed with it); without one the designer is told and the answer is
// IDCANCEL.
int RunNavigationPropsDialog(CDlgNavigationProps& dialog, const NavigationDialogWindows& windows);

// The object's own navigation command: the dialog over the values the
// object hands over (no navigation record, so join changes go straight to
// the object), and the values back after OK.
void LoadNavigationProps(CDlgNavigationProps& dialog, const qv::objects::NavigationDialogValues& values);
void StoreNavigationProps(const CDlgNavigationProps& dialog, qv::objects::NavigationDialogValues& values);
// That command's run (the frame's navigation dialog of its projects'
// objects): the dialog on the object's page of its document, in the
// windows handed; IDOK or IDCANCEL.
int RunObjectNavigationDialog(qv::objects::NavigationDialogValues& values, CDrawObj& object,
                              const NavigationDialogWindows& windows);

}  // namespace qv::objdialogs
