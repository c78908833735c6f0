// The push button: CPushButton (type id 1), the button of old projects and
// of the object defaults of the oldest panels, and CPanelPushButton (type
// id 20; the factory also makes it for ids 1 and 8), the button of every
// current panel: looks per state (inactive, active and, on panels with key
// navigation, highlighted inactive and highlighted active), a press join
// with its feedback, a page flip and key navigation.
//
// The button's feedback type and duration are the drawing object's options
// A and B (0 None, 1 Momentary, 2 Toggle, 3 Interlock, 4 Duration); its
// marker value is the object's simulation mode.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CButtonPropState;
class CPanelPushButton;

namespace qv::objects {
// Directions in the order of the members kept per direction.
enum Direction { kDirectionUp = 0, kDirectionRight = 1, kDirectionDown = 2, kDirectionLeft = 3 };
// The direction codes of the operations that take one: 0 left, 1 right,
// 2 up, 3 down.
int DirectionOfCode(int code);  // -1 for another code

// A compile-time forward entry of a direction.
struct NavForwardEntry {
  std::vector<int> list;
  int nValue3 = 0;
  int nValue2 = 0;
  int nValue1 = 0;
};

// The key-navigation members that the push button and the slider share;
// the page's navigation upkeep reaches their targets through the model's
// navigation-target role (directions 0 up, 1 right, 2 down, 3 left).
struct KeyNavigation : public CNavigationTargets {
  CString GetNavigateTarget(int direction) const override;
  void SetNavigateTarget(int direction, const CString& target) override;
  CStringArray* GetDirectionEntries(int direction) override;
  BOOL SupportsNavigation() const override { return m_bSupportsNavigation; }

  int m_nNavJoin[4] = {0, 0, 0, 0};      // up, right, down, left
  CString m_strNavTarget[4];             // up, right, down, left
  int m_nNavType[4] = {0, 0, 0, 0};      // up, right, down, left
  int m_nNavJoinKind[4] = {0, 0, 0, 0};  // up, right, down, left
  int m_bSupportsNavigation = 1;
  CString m_strNavString[4];
  CStringArray m_arrNavForward[4];  // up, LEFT, down, RIGHT
  // Compile-time values (not stored).
  int m_nFocusJoin = 0;
  int m_nNeighbourJoin[4] = {0, 0, 0, 0};  // up, right, down, left
  std::vector<int> m_navEntryList[4];      // up, LEFT, down, RIGHT
  int m_nNavEntryCount = 0;
  int m_nSubrefJoin[4] = {0, 0, 0, 0};
  int m_nSubrefID[4] = {0, 0, 0, 0};
  std::vector<NavForwardEntry> m_navForward[4];  // up, right, down, left

  // The entry-list slot of a direction code (up, left, down, right order).
  static int EntrySlot(int code);
  // The forward-name list of a direction (up, right, down, left).
  CStringArray& ForwardList(int direction) {
    return m_arrNavForward[direction == kDirectionRight ? 3 : direction == kDirectionLeft ? 1 : direction];
  }
  void SetNavEntryList(int count, const int* list, int code, int subrefJoin, int subrefId);
  void InitNavForwardData(int count, int code);
  void SetNavForwardData(int index, int count, int code, int value1, int value2, int value3, const int* list);
  // Copies the stored members per direction (joins, targets, types, join
  // kinds, strings and forward lists).
  void CopyDirectionsTo(KeyNavigation& target) const;
  void RenameTarget(const CString& oldName, const CString& newName);
  int CountTargetUses(const CString& name) const;
};

// The panel's key-navigation kind: 1 or 2, else 0 (none).
int PanelNavigationKind(const qvpanelcaps::PanelRef& panel);

// True for a page-flip name that names no page.
bool IsNoPageName(const CString& name);
// A PNG file name: non-empty and its text from the last '.' begins with
// ".png" (any case).
bool IsPngFileName(const CString& name);
}  // namespace qv::objects

class CPushButton : public CDrawRect, public qv::objects::KeyNavigation {
  DECLARE_SERIAL(CPushButton)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CPushButton();
  CPushButton(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The plain button made of a panel button for a panel that knows only
  // type id 1.
  explicit CPushButton(CPanelPushButton& source);
  ~CPushButton() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void CreateDefaultStates() override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  void MoveTo(const CRect& rect, CDrawView* view) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int GetClassID() const override { return 1; }
  int CompileForPanel(CPanelPageConversion*) override { return 0; }
  CDrawObj* ResetSimulationMode() override;
  // The panel-type change: kept on a panel that knows type id 1, upgraded
  // to a panel button on one that knows type id 20, else a placeholder
  // takes its place. 0 when the button stays, 1 when another object took
  // its place on its page (the caller owns the button then).
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;

  // The states of a new key: a record of the list's kind with the default
  // look and the image settings of the previous key.
  BOOL AddPropState(int key) override;
  BOOL AddSecondPropState(int key) override;
  BOOL CanAddHighlightedInactiveState(int key) override;
  BOOL CanAddHighlightedActiveState(int key) override;

  // Sizes and places the images of states read from files older than 3104
  // (nothing for the plain button).
  virtual void LayoutStateImages() {}

  int GetSizeBase() const { return m_nSizeBase; }
  int GetFeedbackType() const { return m_nOptionA; }
  void SetFeedbackType(int type) { m_nOptionA = type; }
  int GetFeedbackDuration() const { return m_nOptionB; }
  void SetFeedbackDuration(int value) { m_nOptionB = value; }
  // Creates the highlighted lists when the panel (or the clipboard's
  // source panel) has key navigation.
  void EnsureHighlightedStateLists();
  // The "Navigation" properties version check of the highlighted lists.
  static bool NavigationListsStored(int version, const qvpanelcaps::PanelRef& panel);
  // Whether a record holds the highlighted lists: the panel the record is
  // for (the archive's panel type, else the object's panel: its project's,
  // or that of the project read) has key navigation and passes the version
  // check. Writing and reading ask the same question, so a record reads
  // back what was written, whatever lists the object held when it was
  // written.
  static bool HighlightedListsInRecord(const CArchive& ar, int version, const qvpanelcaps::PanelRef& objectPanel);

  // The page the button flips to ("None" by default).
  const CString& GetPageFlipName() const { return m_strPageFlip; }
  void SetPageFlipName(const CString& name) { m_strPageFlip = name; }
  void SetJumpPageName(const CString& name) override { m_strPageFlip = name; }

  // ---- Members, in their order ---------------------------------------------------
  int m_bJumpToLink = 0;
  CString m_strPageFlip;
  CString m_strLinkAddress;
  int m_nStyleSetting = 3;
  int m_nSizeBase = 0;
  int m_bSuppressKeyClick = 0;
  int m_nJumpEffect = 0;
  int m_nJumpEffectDuration = -1;

  // 0 once the panel does not know the button's type (it then draws as the
  // placeholder with its type name).
  int m_bSupported = 1;

  // The default link address of new buttons.
  static CString DefaultLinkAddress() { return CString("http://"); }

 protected:
  // A state list in the current record: `count` records (read or written),
  // surplus records removed, missing ones created.
  void SerializeStateList(CArchive& ar, CDrawObjPropStateList* list, BOOL hasCurrent, int kind, int count);
  void SerializeLegacy(CArchive& ar);
  void SelectStatesByKeys();
  // Adds the state of a new key to a list (the base part counted it).
  void AddKeyState(CDrawObjPropStateList* list, int kind, int key, int group);
  void CopyPlainStates(CPushButton& target) const;
  // Before a record that holds the highlighted lists is written: lists the
  // object lacks are made, with a highlighted state per key.
  void ProvideHighlightedStates();
};

class CPanelPushButton : public CPushButton {
  DECLARE_SERIAL(CPanelPushButton)
 public:
  CPanelPushButton();
  CPanelPushButton(const CRect& rect, BOOL createDefaults,
                   const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The upgrade of a plain button.
  explicit CPanelPushButton(CPushButton& source);
  ~CPanelPushButton() override;

  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The number of top-level fields of the whole tagged record (the base
  // level's and the kind's), and of the kind's own level alone.
  int GetTaggedFieldCount(int version) override {
    return CDrawObj::GetTaggedFieldCount(version) + GetKindTaggedFieldCount(version);
  }
  int GetKindTaggedFieldCount(int version);
  int GetObjectKindCode() const override { return 31; }
  int GetClassID() const override { return 20; }
  CDrawObj* ResetSimulationMode() override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // The images of the first state loaded into the caller's array; the
  // first of them is drawn in place of the state's own image by the next
  // Draw (a theme style, which holds no project resource, shows its theme
  // graphic so).
  void LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images, CThemeImageSource* theme) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  // The panel-type change: the states follow the new panel (indirect text,
  // fringe, PNG images, panel-code-1 looks), the highlighted states come
  // and go with the panel's key navigation; on a panel without type id 20
  // the plain button or a placeholder takes the button's place.
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;
  // The part of the change that runs under the new panel type: on panel
  // code 1 the first active state takes the first inactive state's look;
  // the link jump is kept only on panel codes 2 and 4.
  void AdaptStatesToPanelType(const CString& newType);
  // The highlighted lists with a state per key of the inactive and active
  // lists (and, with `newName`, a new navigation name from the page).
  void GainHighlightedStates(BOOL newName);
  void LayoutStateImages() override;
  // An edit of one state's property (its code) carried into the other
  // states of its mode: on panel code 1 into the other look, elsewhere,
  // with the synchronise-states flag, into the mode's group (code 7: every
  // inactive state into its group).
  void OnPropertyChanged(int code) override;

  // Joins.
  BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset) override;
  BOOL MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset) override;
  BOOL MatchSerialJoin(int join, BOOL show, int tag, int offset) override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  BOOL GetSerialJoins(CObList* list, int offset) override;
  CString ExportJoinList() override;
  void GetFeedbackTypeText(CStringArray& lines, const CString& label) override;
  // The page-flip line: a page flip to a page the document no longer has
  // becomes "(None)" first.
  void AppendPageFlipInfo(CStringArray& lines, const CString& label) override;
  // A button the configuration tool builds as a "device select" button
  // (its template data holds ":DeviceSelect:") asks whether to drop those
  // instructions: No puts the state texts back as they were before the
  // dialog and answers 0; Yes drops them and answers 1. Answers 1 without
  // asking when there is nothing to ask.
  int CheckDeviceSelectButton(BOOL force);
  // Protected when the press join, a state's indirect-text or scrolling-
  // text join, a mode join (with the joins of the states it selects) or,
  // on a panel with key navigation, a navigation join lies in the
  // project's protected ranges.
  BOOL IsProtected() const override;
  // Paste Special: the dynamic-graphic path and error joins of the states
  // take the serial and analog offsets, then the common joins.
  void OffsetJoinsForPaste() override;
  // Clears the button's own joins of a kind (0 all, 1 digital, 2 analog,
  // 3 serial): dynamic-graphic error and path joins, navigation joins;
  // each cleared join is recorded in the undo step when one is given.
  void ClearJoins(int kind, CObjectEditStep* step);
  // A style object's looks: the base copy, the highlighted looks of the
  // key, and the button's size base, style setting and key click.
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  // The secondary toggle join (press join + 500) when the panel runs its
  // own logic, the button toggles and has a press join; else 0.
  int GetSecondaryToggleJoin() const;
  // The digital join names the base object reports first.
  // Navigation upkeep.
  CString GetNavigationName() const override { return m_strNavigationName; }
  void StoreNavigationName(const CString& name) override { m_strNavigationName = name; }
  void AssignNavigationName(const CString& name) { m_strNavigationName = name; }

  // The "Button Properties" dialog over the live button (Cancel restores
  // it); after OK a new press join on a panel with its own logic makes the
  // button momentary, and a new navigation name is carried into the page's
  // targets. 1 after OK; 0 after Cancel or for a protected button.
  int ShowPropertiesDialog(HWND parent) override;
  // The "Theme Button Properties" dialog (no protection test, no apply
  // of its own).
  void ShowThemePropertiesDialog(int value) override;
  // The "Navigation" dialog: navigation name, targets, joins and types.
  int ShowNavigationDialog(HWND parent);

  // The state images (6.114).
  void SizeStateImage(CDrawObjPropState* state);
  void PlaceStateImageInButton(CDrawObjPropState* state);
  BOOL HasAnyStateImage();
  BOOL HasStateImage(BOOL active);
  // TRUE when the look shown holds a PNG image file.
  BOOL IsShownStateImagePng();
  // Resizes the button to its first inactive state's image (type 4).
  void FitToStateImage();

  // The state shown by the design view.
  CDrawObjPropState* ShownState();

  // Non-zero from LoadImageResources to the next Draw, which draws that
  // image (the caller's) and lets go of it.
  int m_nImageCacheValue = 0;
  CImageResource* m_pImageCache = nullptr;  // not owned
  int m_bInPropertiesDialog = 0;
  // The texts of the inactive and then the active states when the
  // properties dialog opened.
  std::vector<CString> m_savedStateTexts;
  CString m_strNavigationName;

 private:
  void SerializeTaggedFields(CArchive& ar);
};
