// Push buttons and sliders of the generic panel family. Both take part in
// the focus navigation of panels with navigation keys: per direction (up,
// right, down, left) a target join, a digital join, a navigation type, an
// enter-subpage list, a subpage join and id and forward records, from
// which their conversions leave records in the project's navigation lists.
// Direction codes of the setters: 0 left, 1 right, 2 up, 3 down.
#pragma once

#include "qvconvert/descriptions.h"
#include "qvconvert/panelcontrol.h"

// Gives buttons and sliders one shared base for focus navigation and adds the states and settings
// of each kind on top. The base keeps its per-direction values in four-slot arrays indexed by
// Direction, and the accessors named after a direction simply pick a slot. The button and the
// slider own their state arrays and hand out single states through bounds-checked getters.
// CreateNavigaionState is the step that gives a control its highlighted and selected states; the
// base leaves making and copying them to MakeNavigationStates and CopyNavigationStates, because
// the two kinds use different state types. Convert passes the control itself to ConvertControl.
class CPanelMsgScript;

// The navigation part that buttons and sliders share.
class CPanelNavigationConversion : public CPanelControlConversion {
 public:
  ~CPanelNavigationConversion() override;

  // The forward records of a direction: count cleared records.
  void InitialSubrefForwardDataT(int count) { InitialForward(kUp, count); }
  void InitialSubrefForwardDataR(int count) { InitialForward(kRight, count); }
  void InitialSubrefForwardDataB(int count) { InitialForward(kDown, count); }
  void InitialSubrefForwardDataL(int count) { InitialForward(kLeft, count); }
  // A new array of count cleared records; the old array (whose lists the
  // caller has released) goes.
  _SUBREFFORWARDDATA* InitialSubrefForward(int count, _SUBREFFORWARDDATA* old);
  // Fills record index of the direction (code 0-3; other codes and indexes
  // outside the direction's records do nothing).
  void SetSubrefForwardDataForDir(int index, int listLength, int direction, int chainValue, int valueA, int setMark,
                                  const int* list);
  // Works on the record it is given by reference, whereas SetSubrefForwardDataForDir finds the
  // record by index and direction code. listLength is the number of ints in list.
  void SetSubrefForwardData(int listLength, _SUBREFFORWARDDATA& record, int chainValue, int valueA, int setMark,
                            const int* list);
  // No length comes with the pointer; the number of records is read through GetTotalForwardT, R, B
  // or L.
  const _SUBREFFORWARDDATA* GetSubrefForwardData(int direction) const;
  // One count for the four lists; the list of a direction code 0-3 becomes
  // a copy of count ints (other codes change the count only).
  void SetEnterSubRefList(int count, const int* list, int direction);
  // Hands out the object's own array, not a copy, and null while the direction has no list. The
  // length is GetEnterSubRefCount.
  int* GetEnterSubRefListT() const { return m_enter[kUp]; }
  int* GetEnterSubRefListL() const { return m_enter[kLeft]; }
  int* GetEnterSubRefListB() const { return m_enter[kDown]; }
  int* GetEnterSubRefListR() const { return m_enter[kRight]; }
  // Applies to the four lists at once, so they need equal lengths: after an up list of 3 and then
  // a left list of 5, this returns 5 for the up list too.
  int GetEnterSubRefCount() const { return m_enterCount; }
  // Makes the highlighted and selected states and sets their counts.
  void CreateNavigaionState(int highlightedCount, int selectedCount);

  void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() override { return m_focusJoin; }
  // The slot is the Direction value, not the setters' direction code: left is slot 3 here but code
  // 0 in SetSubrefForwardDataForDir and SetEnterSubRefList.
  void SetJoinUp(int v) { m_target[kUp] = v; }
  int GetJoinUp() const { return m_target[kUp]; }
  void SetJoinRight(int v) { m_target[kRight] = v; }
  int GetJoinRight() const { return m_target[kRight]; }
  void SetJoinDown(int v) { m_target[kDown] = v; }
  int GetJoinDown() const { return m_target[kDown]; }
  void SetJoinLeft(int v) { m_target[kLeft] = v; }
  int GetJoinLeft() const { return m_target[kLeft]; }
  void SetDigitalJoinUp(int v) { m_digital[kUp] = v; }
  int GetDigitalJoinUp() const { return m_digital[kUp]; }
  void SetDigitalJoinRight(int v) { m_digital[kRight] = v; }
  int GetDigitalJoinRight() const { return m_digital[kRight]; }
  // "Bottom" is the same slot, kDown, that SetJoinDown uses; the navigation type, subpage and
  // forward accessors also say top and bottom for kUp and kDown.
  void SetDigitalJoinBottom(int v) { m_digital[kDown] = v; }
  int GetDigitalJoinBottom() const { return m_digital[kDown]; }
  void SetDigitalJoinLeft(int v) { m_digital[kLeft] = v; }
  int GetDigitalJoinLeft() const { return m_digital[kLeft]; }
  void SetNavTypeTop(int v) { m_navType[kUp] = v; }
  int GetNavTypeTop() const { return m_navType[kUp]; }
  void SetNavTypeRight(int v) { m_navType[kRight] = v; }
  int GetNavTypeRight() const { return m_navType[kRight]; }
  void SetNavTypeBottom(int v) { m_navType[kDown] = v; }
  int GetNavTypeBottom() const { return m_navType[kDown]; }
  void SetNavTypeLeft(int v) { m_navType[kLeft] = v; }
  int GetNavTypeLeft() const { return m_navType[kLeft]; }
  // One join for the whole control, unlike the per-direction values around it.
  void SetPageflipJoin(int v) { m_pageFlipJoin = v; }
  int GetPageflipJoin() const { return m_pageFlipJoin; }
  void SetSupportNavigation(int v) { m_supportNavigation = v; }
  int IsSupportNavigation() const { return m_supportNavigation; }
  void SetSubrefJoinT(int v) { m_subrefJoin[kUp] = v; }
  int GetSubrefJoinT() const { return m_subrefJoin[kUp]; }
  void SetSubrefJoinR(int v) { m_subrefJoin[kRight] = v; }
  int GetSubrefJoinR() const { return m_subrefJoin[kRight]; }
  void SetSubrefJoinB(int v) { m_subrefJoin[kDown] = v; }
  int GetSubrefJoinB() const { return m_subrefJoin[kDown]; }
  void SetSubrefJoinL(int v) { m_subrefJoin[kLeft] = v; }
  int GetSubrefJoinL() const { return m_subrefJoin[kLeft]; }
  void SetSubrefIDT(int v) { m_subrefId[kUp] = v; }
  int GetSubrefIDT() const { return m_subrefId[kUp]; }
  void SetSubrefIDR(int v) { m_subrefId[kRight] = v; }
  int GetSubrefIDR() const { return m_subrefId[kRight]; }
  void SetSubrefIDB(int v) { m_subrefId[kDown] = v; }
  int GetSubrefIDB() const { return m_subrefId[kDown]; }
  void SetSubrefIDL(int v) { m_subrefId[kLeft] = v; }
  int GetSubrefIDL() const { return m_subrefId[kLeft]; }
  // Stores the number and leaves the record array as it is. It must not exceed the count the array
  // was made with in InitialSubrefForwardDataT, or a reader relying on it runs past the end.
  void SetTotalForwardT(int v) { m_forwardCount[kUp] = v; }
  int GetTotalForwardT() const { return m_forwardCount[kUp]; }
  void SetTotalForwardR(int v) { m_forwardCount[kRight] = v; }
  int GetTotalForwardR() const { return m_forwardCount[kRight]; }
  void SetTotalForwardB(int v) { m_forwardCount[kDown] = v; }
  int GetTotalForwardB() const { return m_forwardCount[kDown]; }
  void SetTotalForwardL(int v) { m_forwardCount[kLeft] = v; }
  int GetTotalForwardL() const { return m_forwardCount[kLeft]; }

 protected:
  // The directions in the order their records are written.
  enum Direction { kUp = 0, kRight, kDown, kLeft, kDirections };
  CPanelNavigationConversion();
  // While this constructor runs, virtual calls do not reach the button or slider, so highlighted
  // and selected states cannot be made from here; that needs CreateNavigaionState on the finished
  // object.
  CPanelNavigationConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  // For the same reason the state arrays cannot be copied at this level: the derived copy
  // constructor has to see to them.
  CPanelNavigationConversion(const CPanelNavigationConversion& other);
  // Overridden again in the button and the slider; called from a constructor, it runs the version
  // of the class under construction, not the most derived one.
  void Initialize() override;
  // Copies the navigation part (this object's counts decide).
  void CopyNavigation(const CPanelNavigationConversion& other);
  // The highlighted and selected state arrays of the class.
  virtual void MakeNavigationStates(int highlightedCount, int selectedCount) = 0;
  // The parameter has the base type, but button and slider states are different types, so the
  // other object must be of the same kind as this one.
  virtual void CopyNavigationStates(const CPanelNavigationConversion& other) = 0;
  // A record of the direction's own values; the caller adds what its kind
  // sets and appends it.
  CPanelMsgScript* NewDirectionRecord(int direction) const;
  static int ListOf(int direction);
  // The subpage focus record of a control on a subpage: its page name and
  // up to three joins.
  void AddSubpageFocus(int focusJoin, int selectedFocusJoin, int digitalJoin);

  // One array per direction, null until its records are made. The records hold lists of their own,
  // so these must be released before the array goes.
  _SUBREFFORWARDDATA* m_forward[kDirections] = {};
  int m_forwardCount[kDirections] = {};
  int m_focusJoin = 0;
  // Indexed by Direction like the other arrays here. Changing the enum's order changes the slots
  // and the order in which the records are written.
  int m_target[kDirections] = {};
  int m_digital[kDirections] = {};
  int m_navType[kDirections] = {};
  int m_pageFlipJoin = 0;
  int* m_enter[kDirections] = {};
  int m_enterCount = 0;
  // Navigation is on unless switched off; the other values of this part start at zero or null.
  int m_supportNavigation = 1;
  int m_subrefJoin[kDirections] = {};
  int m_subrefId[kDirections] = {};

 private:
  // Takes a Direction value, not a setter code: 0 means up here, but left in the setters.
  void InitialForward(int direction, int count);
  void FreeForward(int direction);
};

// The state arrays and the page-jump name are raw pointers, so the copy constructor and the
// assignment are written out: a memberwise copy would leave two buttons sharing the same memory.
class CPanelButtonConversion : public CPanelNavigationConversion {
 public:
  // Takes counts for the inactive and active states; the highlighted and selected ones get theirs
  // later through CreateNavigaionState.
  CPanelButtonConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CPanelButtonConversion(const CPanelButtonConversion& other);
  CPanelButtonConversion& operator=(const CPanelButtonConversion& other);
  ~CPanelButtonConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  int IsTouchable() override { return 1; }
  const char* GetControlType() const override { return "Button"; }
  int GetClassID() const override { return 20; }
  // The array lives here but its count is kept by the base, and State trusts that count as the
  // array's length. Change the two together.
  CPanelControlState* GetInactiveState(int index) override { return State(m_inactive, GetInactiveStateCount(), index); }
  CPanelControlState* GetActiveState(int index) override { return State(m_active, GetActiveStateCount(), index); }
  // Without navigation states m_highlighted is null, so any index gives null and callers must test
  // the result.
  CPanelControlState* GetHighlightedState(int index) override {
    return State(m_highlighted, GetHighlightedStateCount(), index);
  }
  CPanelControlState* GetSelectedState(int index) override { return State(m_selected, GetSelectedStateCount(), index); }
  int IsDisplayable(CPanelControlState* state) override;

  virtual void SetPageJumpName(const char* name);
  // Null while no name is set, so test it before using it as text.
  virtual const char* GetPageJumpName() const { return m_pageJumpName; }
  virtual void SetSuppressKeyClick(int v) { m_suppressKeyClick = v; }
  virtual int IsSuppressKeyClick() const { return m_suppressKeyClick; }

 protected:
  CPanelButtonConversion();
  void Initialize() override;
  // Declaring this overload hides the inherited CopyControl forms; the using-declaration below
  // brings them back, and the argument's type picks the form.
  virtual void CopyControl(const CPanelButtonConversion& other);
  using CPanelNavigationConversion::CopyControl;
  int PrepareButton();
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
  void MakeNavigationStates(int highlightedCount, int selectedCount) override;
  void CopyNavigationStates(const CPanelNavigationConversion& other) override;

 private:
  // Null for a missing array or an index outside 0 to count - 1: with a count of 2, index 1 gives
  // the second state, while 2 and -1 give null.
  static CPanelButtonState* State(CPanelButtonState* array, int count, int index) {
    return array && index >= 0 && index < count ? &array[index] : nullptr;
  }
  void FreeStates();

  char* m_pageJumpName = nullptr;
  CPanelButtonState* m_inactive = nullptr;
  CPanelButtonState* m_active = nullptr;
  int m_suppressKeyClick = 0;
  CPanelButtonState* m_highlighted = nullptr;
  CPanelButtonState* m_selected = nullptr;
};

// Has no active states of its own: one array of plain states, served through GetInactiveState,
// plus the highlighted and selected ones.
class CPanelSliderConversion : public CPanelNavigationConversion {
 public:
  // stateCount has to end up as the inactive state count, since GetInactiveState checks its index
  // in m_states against that.
  CPanelSliderConversion(CPanelPageConversion* page, int stateCount);
  CPanelSliderConversion(const CPanelSliderConversion& other);
  CPanelSliderConversion& operator=(const CPanelSliderConversion& other);
  ~CPanelSliderConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  int IsTouchable() override { return 1; }
  const char* GetControlType() const override { return "Slider"; }
  int GetClassID() const override { return 17; }
  CPanelControlState* GetInactiveState(int index) override { return State(m_states, GetInactiveStateCount(), index); }
  CPanelControlState* GetHighlightedState(int index) override {
    return State(m_highlighted, GetHighlightedStateCount(), index);
  }
  CPanelControlState* GetSelectedState(int index) override { return State(m_selected, GetSelectedStateCount(), index); }
  // Fixed at 0 whatever the states hold, so a slider is not reported as having nothing to draw.
  // The button keeps the inherited answer.
  int IsNoDrawObject() override { return 0; }
  // A second focus join beside GetFocusJoin, which AddSubpageFocus takes as a separate argument.
  // It is 0 until set.
  int GetSelFocusJoin() override { return m_selFocusJoin; }

  // The slider's own digital join, separate from the four per-direction ones of the navigation
  // part.
  void SetDigitalJoin(int v) { m_digitalJoin = v; }
  int GetDigitalJoin() const { return m_digitalJoin; }
  void SetSelFocusJoin(int v) { m_selFocusJoin = v; }
  void SetSlewRate(int v) { m_slewRate = v; }
  int GetSlewRate() const { return m_slewRate; }
  virtual void SetSpringReturned(int v) { m_springReturned = v; }
  virtual int IsSpringReturned() const { return m_springReturned; }
  // The button has its own copy of this setting, as the shared base does not hold it; a change of
  // behaviour has to be made in both classes.
  virtual void SetSuppressKeyClick(int v) { m_suppressKeyClick = v; }
  virtual int IsSuppressKeyClick() const { return m_suppressKeyClick; }

 protected:
  CPanelSliderConversion();
  void Initialize() override;
  virtual void CopyControl(const CPanelSliderConversion& other);
  using CPanelNavigationConversion::CopyControl;
  int PrepareSlider();
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
  void MakeNavigationStates(int highlightedCount, int selectedCount) override;
  void CopyNavigationStates(const CPanelNavigationConversion& other) override;

 private:
  // Typed for slider states on purpose: indexing through a CPanelControlState pointer would step
  // by the base's size and miss the elements.
  static CPanelSliderState* State(CPanelSliderState* array, int count, int index) {
    return array && index >= 0 && index < count ? &array[index] : nullptr;
  }

  CPanelSliderState* m_states = nullptr;
  int m_digitalJoin = 0;
  int m_springReturned = 0;
  int m_suppressKeyClick = 0;
  int m_selFocusJoin = 0;
  // Null until navigation states exist; its length is GetHighlightedStateCount, as that of
  // m_selected is GetSelectedStateCount.
  CPanelSliderState* m_highlighted = nullptr;
  CPanelSliderState* m_selected = nullptr;
  int m_slewRate = 0;
};
