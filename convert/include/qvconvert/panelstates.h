// Appearance states of the generic panel family: one state class per kind
// of control, each look of a control (inactive, active, highlighted,
// selected) one state.
//
// Rules every class follows:
//  - A state owns the texts it is given (a null or empty text is stored as
//    none, and the getter then answers null) and frees them when it goes.
//  - Image resources are borrowed: a state keeps the pointer, never frees
//    or calls it. The image-resource setters keep the first resource they
//    are given; a later one is ignored.
//  - The copy constructor runs the class's defaults and then copies the
//    source's settings; assignment copies the settings over whatever the
//    target holds. What a class does not copy (capture data, analog-output
//    chains, scroll-list items, a resource once set) is said at the class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qvconvert/controlconversion.h"
#include "qvconvert/statemembers.h"

// Holds the settings that describe one look of a panel control, written through setters and read
// back through getters. A common base brings the scroll setters that carry a join, and the derived
// classes add the fields of one control kind; buttons, legends and video windows share a picture
// layer, sliders and analog gauges a gauge layer. The derived classes default their copy
// operations, so the type of a member decides what a copy carries: plain values and owned texts
// travel, members wrapped as not copied stay behind. The inline setters check no range and link no
// fields, so related settings are set one by one.
class CVerticalScrollingChildItemAoList;

// The analog-output chain a state owns: items linked through their next
// pointers, freed with the state.
class CPanelAoChain {
 public:
  // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
  // default constructor.
  CPanelAoChain() = default;
  // Copying is deleted because the chain frees its items: two chains with the same head would free
  // them twice. A state with a bare chain member would lose its own defaulted copy operations for
  // this reason, so the states below wrap the chain in qv::NotCopied.
  CPanelAoChain(const CPanelAoChain&) = delete;
  CPanelAoChain& operator=(const CPanelAoChain&) = delete;
  // Defined out of line because the item type is only declared in this header; freeing the items
  // and following their next pointers needs the full type.
  ~CPanelAoChain();
  // Takes the item and the items linked behind it, unless the item is in
  // the chain already (which would close it into a loop).
  void Append(CVerticalScrollingChildItemAoList* item);
  // The chain stays the owner of what it returns. The pointer is good while the chain lives, and a
  // caller walking the items must not delete them.
  CVerticalScrollingChildItemAoList* Head() const { return m_head; }

 private:
  // Null stands for an empty chain, which is also how a copied state begins.
  CVerticalScrollingChildItemAoList* m_head = nullptr;
};

// Common base of the state classes. The defaulted copy operations of a derived class call the ones
// declared here for the base part and then go through the derived members. A setting added to this
// class is therefore carried only if the definitions of these two operations carry it, while a
// plain member added to a derived class is carried without further work.
class CPanelControlState : public CControlState {
 public:
  // Callable without arguments, as the state array conversion needs: it makes its elements with
  // new State[count] and fills them afterwards.
  CPanelControlState();
  CPanelControlState(const CPanelControlState& other);
  // CopyStates of the array conversion assigns into elements that already exist and may hold
  // texts, so this runs on a state in use and not on a fresh one.
  CPanelControlState& operator=(const CPanelControlState& other);
  // Virtual, so that a single state can be destroyed through a base pointer. This does not extend
  // to arrays: delete[] and indexing need the real element type, since derived states are larger
  // than this class. The array conversion accordingly keeps a State pointer and hands out the
  // address of one element, which must not be stepped with pointer arithmetic.
  ~CPanelControlState() override;

  // Each takes the setting in the low 16 bits and its join in the high 16
  // bits, both unsigned.
  void SetScrollDelayTime(int v) override;
  // For mode 1 with join 18 the caller passes (18 << 16) | 1, which is 1179649; the low half gives
  // back 1 and the high half 18.
  void SetHScrollMode(int v) override;
  // The join half has to be read as unsigned. Join 40000 with setting 0 arrives in a 32-bit int as
  // -1673527296, and a plain signed shift by 16 would turn it into -25536 instead of 40000.
  void SetScrollRate(int v) override;
  // On panels that scroll text horizontally (capability answer 2) a
  // one-time scroll negates the delay held now, a continuous one makes it
  // -1; other panels keep the delay.
  void SetHoriScrollOnce(int once) override;

  // Takes the text of another state with everything that shows it: text,
  // font, colours and alpha values, fringe, justification, indirect text,
  // translucency, style, contrast, wrapping and every scroll setting with
  // its join, as the other holds them.
  void CopyTextSettings(const CControlState& other);
};

// States without settings of their own.
class CPanelBorderState : public CPanelControlState {
 public:
  // The constructors are declared even though the class adds nothing, because a declared copy
  // constructor takes away the implicit default one that an array of states needs.
  CPanelBorderState() = default;
  CPanelBorderState(const CPanelBorderState& other) = default;
  CPanelBorderState& operator=(const CPanelBorderState& other) = default;
  ~CPanelBorderState() override = default;
};

// A type of its own although it adds no member, so that text states can be told apart from other
// kinds by type and used as the State of a state array.
class CPanelTextState : public CPanelControlState {
 public:
  CPanelTextState() = default;
  CPanelTextState(const CPanelTextState& other) = default;
  CPanelTextState& operator=(const CPanelTextState& other) = default;
  ~CPanelTextState() override = default;
};

// Adds no settings; what a script state holds is what the common base holds, and it copies by the
// base's rules.
class CPanelScriptState : public CPanelControlState {
 public:
  CPanelScriptState() = default;
  CPanelScriptState(const CPanelScriptState& other) = default;
  CPanelScriptState& operator=(const CPanelScriptState& other) = default;
  ~CPanelScriptState() override = default;
};

// Adds one format number to the common settings. It is kept as given and not interpreted here, so
// an unknown format comes back unchanged.
class CPanelDateState : public CPanelControlState {
 public:
  CPanelDateState() = default;
  CPanelDateState(const CPanelDateState& other) = default;
  CPanelDateState& operator=(const CPanelDateState& other) = default;
  ~CPanelDateState() override = default;

  // Not virtual, unlike the accessors of most neighbouring classes: a class derived from this one
  // could hide the pair but not override it.
  void SetFormat(int v) { m_format = v; }
  int GetFormat() const { return m_format; }

 private:
  int m_format = 0;
};

// Adds the thickness of the line. The gauge layer further down has a thickness of its own under
// the same accessor names, but the two classes are siblings, so a gauge state cannot be handled as
// a line state.
class CPanelLineState : public CPanelControlState {
 public:
  CPanelLineState() = default;
  CPanelLineState(const CPanelLineState& other) = default;
  CPanelLineState& operator=(const CPanelLineState& other) = default;
  ~CPanelLineState() override = default;

  virtual void SetLineThickness(int v) { m_lineThickness = v; }
  virtual int GetLineThickness() const { return m_lineThickness; }

 private:
  // Starts at 0, so a reader sees 0 both for a thickness that was never set and for one set to 0.
  int m_lineThickness = 0;
};

// Adds the display switches of a clock and its hour and minute offsets. The switches are ints
// stored without being reduced to 0 or 1: after Set24HourFormat(5) the getter answers 5, so
// callers test for nonzero and do not compare with 1.
class CPanelClockState : public CPanelControlState {
 public:
  CPanelClockState() = default;
  CPanelClockState(const CPanelClockState& other) = default;
  CPanelClockState& operator=(const CPanelClockState& other) = default;
  ~CPanelClockState() override = default;

  virtual void Set24HourFormat(int v) { m_24HourFormat = v; }
  virtual int Is24HourFormat() const { return m_24HourFormat; }
  virtual void SetFlashingColon(int v) { m_flashingColon = v; }
  virtual int IsFlashingColon() const { return m_flashingColon; }
  virtual void SetShowSeconds(int v) { m_showSeconds = v; }
  virtual int IsShowSeconds() const { return m_showSeconds; }
  virtual void SetHourOffset(int v) { m_hourOffset = v; }
  // Not const, like GetMinuteOffset and unlike the getters above, so the two offsets cannot be
  // read through a const reference to the state.
  virtual int GetHourOffset() { return m_hourOffset; }
  virtual void SetMinuteOffset(int v) { m_minuteOffset = v; }
  virtual int GetMinuteOffset() { return m_minuteOffset; }

 private:
  int m_24HourFormat = 0;
  int m_flashingColon = 0;
  int m_showSeconds = 0;
  // The two offsets are kept apart and not normalized: a minute offset of 90 stays 90 and does not
  // carry into the hour offset. Negative values are kept as well.
  int m_hourOffset = 0;
  int m_minuteOffset = 0;
};

// Adds the switches of a time display. It shares no fields with the clock state: the blinking
// colon here and the flashing colon there are separate members of sibling classes, and code that
// serves both kinds has to set each through its own class.
class CPanelTimeState : public CPanelControlState {
 public:
  CPanelTimeState() = default;
  CPanelTimeState(const CPanelTimeState& other) = default;
  CPanelTimeState& operator=(const CPanelTimeState& other) = default;
  ~CPanelTimeState() override = default;

  virtual void SetDisplayHour(int v) { m_displayHour = v; }
  virtual int IsDisplayHour() const { return m_displayHour; }
  virtual void SetLeadingZero(int v) { m_leadingZero = v; }
  virtual int IsLeadingZero() const { return m_leadingZero; }
  virtual void SetBlinkingColon(int v) { m_blinkingColon = v; }
  virtual int IsBlinkingColon() const { return m_blinkingColon; }

 private:
  int m_displayHour = 0;
  int m_leadingZero = 0;
  int m_blinkingColon = 0;
};

// Adds the number layout of a digital gauge: digits, decimal digits and the sign switch. Nothing
// compares the first two, so a state may hold 2 digits with 5 decimal digits, and whoever formats
// the number has to cope with that.
class CPanelDigitalGaugeState : public CPanelControlState {
 public:
  CPanelDigitalGaugeState() = default;
  CPanelDigitalGaugeState(const CPanelDigitalGaugeState& other) = default;
  CPanelDigitalGaugeState& operator=(const CPanelDigitalGaugeState& other) = default;
  ~CPanelDigitalGaugeState() override = default;

  virtual void SetDecimalDigit(int v) { m_decimalDigit = v; }
  virtual int GetDecimalDigit() const { return m_decimalDigit; }
  virtual void SetDigit(int v) { m_digit = v; }
  virtual int GetDigit() const { return m_digit; }
  virtual void SetSignedFlag(int v) { m_signed = v; }
  // Not const, so the sign switch needs a non-const state although the two digit getters do not.
  virtual int IsSigned() { return m_signed; }

 private:
  int m_decimalDigit = 0;
  int m_digit = 0;
  int m_signed = 0;
};

// Adds the digit count and the two notation switches of a hexadecimal gauge. The switches are
// independent: setting the suffix does not clear the prefix, and both may be on at once.
class CPanelHexGaugeState : public CPanelControlState {
 public:
  CPanelHexGaugeState() = default;
  CPanelHexGaugeState(const CPanelHexGaugeState& other) = default;
  CPanelHexGaugeState& operator=(const CPanelHexGaugeState& other) = default;
  ~CPanelHexGaugeState() override = default;

  virtual void SetPrefix0x(int v) { m_prefix0x = v; }
  virtual int IsPrefix0x() const { return m_prefix0x; }
  virtual void SetSuffixH(int v) { m_suffixH = v; }
  virtual int IsSuffixH() const { return m_suffixH; }
  virtual void SetDigit(int v) { m_digit = v; }
  virtual int GetDigit() const { return m_digit; }

 private:
  int m_digit = 0;
  int m_prefix0x = 0;
  int m_suffixH = 0;
};

// Adds the layout of a percentage: decimal digits, range and whether the symbol is displayed.
class CPanelPercentState : public CPanelControlState {
 public:
  CPanelPercentState() = default;
  CPanelPercentState(const CPanelPercentState& other) = default;
  CPanelPercentState& operator=(const CPanelPercentState& other) = default;
  ~CPanelPercentState() override = default;

  virtual void SetDecimalDigit(int v) { m_decimalDigit = v; }
  virtual int GetDecimalDigit() const { return m_decimalDigit; }
  // The range is stored without a check and starts at 0. Code that divides by it has to handle 0
  // itself, because a state whose range was never set answers just that.
  virtual void SetRange(int v) { m_range = v; }
  virtual int GetRange() const { return m_range; }
  virtual void SetDisplayPercentSymbol(int v) { m_displayPercentSymbol = v; }
  virtual int IsDisplayPercentSymbol() const { return m_displayPercentSymbol; }

 private:
  int m_decimalDigit = 0;
  int m_range = 0;
  int m_displayPercentSymbol = 0;
};

// Adds what a reference to a subpage needs: the join offsets, the name of the source page and the
// settings for showing, hiding and toggling it. The numbers are copied as they are; the page name
// is duplicated, so two states do not share its memory.
class CPanelSubPageRefState : public CPanelControlState {
 public:
  CPanelSubPageRefState() = default;
  CPanelSubPageRefState(const CPanelSubPageRefState& other) = default;
  CPanelSubPageRefState& operator=(const CPanelSubPageRefState& other) = default;
  ~CPanelSubPageRefState() override = default;

  // The digital, analog and serial offsets are three separate numbers. Changing one leaves the
  // others and the joins stored below as they were; no sum is formed in this class.
  virtual void SetDigitalOffset(int v) { m_digitalOffset = v; }
  virtual int GetDigitalOffset() const { return m_digitalOffset; }
  virtual void SetAnalogOffset(int v) { m_analogOffset = v; }
  virtual int GetAnalogOffset() const { return m_analogOffset; }
  virtual void SetSerialOffset(int v) { m_serialOffset = v; }
  virtual int GetSerialOffset() const { return m_serialOffset; }
  virtual void SetSubPageRefMode(int v) { m_subPageRefMode = v; }
  virtual int GetSubPageRefMode() const { return m_subPageRefMode; }
  virtual void SetSourcePageName(const char* s);
  // The pointer belongs to the state. Setting another name or assigning another state replaces the
  // text behind it, so it should not be held across either.
  virtual const char* GetSourcePageName() const { return m_sourcePageName.Get(); }

  // The accessors from here on are neither virtual nor, in the case of the getters, const. They
  // need a non-const state, and a derived class cannot change what they do through a base pointer.
  void SetDisplayHide(int v) { m_displayHide = v; }
  int IsDisplayHide() { return m_displayHide; }
  void SetDisplayIdle(int v) { m_displayIdle = v; }
  int IsDisplayIdle() { return m_displayIdle; }
  void SetDisplayShow(int v) { m_displayShow = v; }
  int IsDisplayShow() { return m_displayShow; }
  void SetDisplayToggle(int v) { m_displayToggle = v; }
  int IsDisplayToggle() { return m_displayToggle; }
  void SetFeedback(int v) { m_feedback = v; }
  int IsFeedback() { return m_feedback; }
  void SetLogicEnable(int v) { m_logicEnable = v; }
  int IsLogicEnable() { return m_logicEnable; }
  // Show, hide and toggle are each described by four independent fields: a display switch, a join,
  // a state and a join type. Clearing the switch does not clear the other three, so a join number
  // may be present while its switch is 0.
  void SetShowJoin(int v) { m_showJoin = v; }
  int GetShowJoin() { return m_showJoin; }
  void SetHideJoin(int v) { m_hideJoin = v; }
  int GetHideJoin() { return m_hideJoin; }
  void SetToggleJoin(int v) { m_toggleJoin = v; }
  int GetToggleJoin() { return m_toggleJoin; }
  void SetShowState(int v) { m_showState = v; }
  int GetShowState() { return m_showState; }
  void SetHideState(int v) { m_hideState = v; }
  int GetHideState() { return m_hideState; }
  void SetToggleState(int v) { m_toggleState = v; }
  int GetToggleState() { return m_toggleState; }
  void SetIdleTimes(int v) { m_idleTimes = v; }
  int GetIdleTimes() { return m_idleTimes; }
  void SetShowJoinType(int v) { m_showJoinType = v; }
  int GetShowJoinType() { return m_showJoinType; }
  void SetHideJoinType(int v) { m_hideJoinType = v; }
  int GetHideJoinType() { return m_hideJoinType; }
  void SetToggleJoinType(int v) { m_toggleJoinType = v; }
  int GetToggleJoinType() { return m_toggleJoinType; }

 private:
  int m_digitalOffset = 0;
  int m_analogOffset = 0;
  int m_serialOffset = 0;
  int m_subPageRefMode = 0;
  // Owning the text through this member is what lets the class default its copy operations and
  // destructor; a raw char pointer here would be shared by the copy and the source.
  qv::OwnedText m_sourcePageName;
  int m_displayHide = 0;
  int m_displayIdle = 0;
  int m_displayShow = 0;
  int m_displayToggle = 0;
  int m_feedback = 0;
  int m_logicEnable = 0;
  int m_showJoin = 0;
  int m_hideJoin = 0;
  int m_toggleJoin = 0;
  int m_showState = 0;
  int m_hideState = 0;
  int m_toggleState = 0;
  int m_idleTimes = 0;
  // The join types are kept next to the joins and not packed into them, unlike the scroll settings
  // of the base, which carry setting and join in one int.
  int m_showJoinType = 0;
  int m_hideJoinType = 0;
  int m_toggleJoinType = 0;
};

// The state of a scrolling text list: title, indicator, layout values and
// the items (text, join as decimal text, page to flip to). A copy carries
// the item count but neither the items nor the title font; an assigned
// state keeps its own items and font.
class CPanelScrollListState : public CPanelControlState {
 public:
  // A new list has its title, indicator and items empty, but the wrapped, scroll bar, extension
  // and half rate switches on. A converter has to write 0 to switch one of them off; leaving out
  // the call leaves it at 1.
  CPanelScrollListState() = default;
  CPanelScrollListState(const CPanelScrollListState& other) = default;
  CPanelScrollListState& operator=(const CPanelScrollListState& other) = default;
  ~CPanelScrollListState() override = default;

  // The font sits in a wrapper that copying passes over, so both accessors reach it through a
  // dereference. The whole structure is taken by value and the caller's can go afterwards.
  void SetTitleFont(const LOGFONTA& f) { *m_titleFont = f; }
  const LOGFONTA& GetTitleFont() const { return *m_titleFont; }
  void SetTitle(const char* s);
  // Null when no title was given or an empty one was, so the result needs a test before it is used
  // as a string.
  const char* GetTitle() const { return m_title.Get(); }
  void SetSector(JUSTIFICATION v) { m_sector = v; }
  JUSTIFICATION GetSector() const { return m_sector; }
  void SetIndicator(const char* s);
  const char* GetIndicator() const { return m_indicator.Get(); }
  void SetAnalogJoin(int v) { m_analogJoin = v; }
  int GetAnalogJoin() const { return m_analogJoin; }
  void SetWrappedFlag(int v) { m_wrapped = v; }
  int IsWrapped() const { return m_wrapped; }
  void SetScrollBar(int v) { m_scrollBar = v; }
  int IsScrollBar() const { return m_scrollBar; }
  void SetScrollListExt(int v) { m_scrollListExt = v; }
  int IsScrollListExt() const { return m_scrollListExt; }
  void SetHalfRate(int v) { m_halfRate = v; }
  int IsHalfRate() const { return m_halfRate; }
  // Reads the stored count, not the size of the item list. After copying a state with 3 items this
  // answers 3 while the copy holds no items and GetTextAt(0) is null, so a loop up to this count
  // has to accept null texts.
  int GetTotalListCount() const { return m_totalListCount; }
  // Replaces the items by copies of the caller's; nothing happens when an
  // array is missing or the count is negative.
  void SetScrollList(int count, char** texts, char** joins, char** pageFlips);
  // The item's text, join or page flip; null outside the items.
  const char* GetTextAt(int index) const { return Slot(&Item::text, index); }
  // The join comes back as text, so a caller that needs a number parses it and has to allow for
  // null first, both for an item given no join and for an index outside the list.
  const char* GetJoinAt(int index) const { return Slot(&Item::join, index); }
  // Null means the item was given no page; the name "(None)" comes back as it is. A caller looking
  // for a real target has to tell both cases apart from a page name, as IsPageFlipExist does for
  // the list as a whole.
  const char* GetPageFlipAt(int index) const { return Slot(&Item::pageFlip, index); }
  // 1 when some item flips to a page ("(None)" and no name flip nowhere).
  int IsPageFlipExist() const;
  // The layout values from here on are stored independently of the title and indicator texts: a
  // title height can be set without a title, and clearing the title does not reset it.
  void SetIndicatorWidth(int v) { m_indicatorWidth = v; }
  int GetIndicatorWidth() const { return m_indicatorWidth; }
  void SetTitleHeight(int v) { m_titleHeight = v; }
  int GetTitleHeight() const { return m_titleHeight; }
  void SetIndicatorOffsetAfter(int v) { m_indicatorOffsetAfter = v; }
  int GetIndicatorOffsetAfter() const { return m_indicatorOffsetAfter; }

 private:
  // An item's three texts as the caller gave them (none for a null text).
  struct Item {
    // An optional keeps a missing text apart from an empty one. This differs from the title and
    // indicator, where an empty text counts as none.
    std::optional<std::string> text;
    std::optional<std::string> join;
    std::optional<std::string> pageFlip;
  };
  // Shared lookup of the three getters. The pointer to member picks the text, so the test of the
  // index and the step from a missing text to null are written once; GetJoinAt(2), for instance,
  // is Slot(&Item::join, 2).
  const char* Slot(std::optional<std::string> Item::*field, int index) const;

  // The wrapper is what keeps the font out of the defaulted copy operations; as a plain LOGFONTA
  // it would be copied along with the other members.
  qv::NotCopied<LOGFONTA> m_titleFont;
  qv::OwnedText m_title;
  JUSTIFICATION m_sector = JUSTIFY_TOP_LEFT;
  qv::OwnedText m_indicator;
  int m_analogJoin = 0;
  int m_wrapped = 1;
  int m_scrollBar = 1;
  int m_scrollListExt = 1;
  int m_halfRate = 1;
  // A plain member, so it takes part in copying, while the item list next to it does not. This is
  // how count and list can differ in a copied or assigned state.
  int m_totalListCount = 0;
  // The texts are held by value, so clearing or replacing the vector frees them, and pointers from
  // the getters above end with that.
  qv::NotCopied<std::vector<Item>> m_items;
  int m_indicatorWidth = 0;
  int m_titleHeight = 0;
  int m_indicatorOffsetAfter = 0;
};

// The picture and the dynamic graphic of a state: the settings that
// buttons, legends and video windows share. Capture data is not copied.
class CPanelPictureState : public CPanelControlState {
 public:
  CPanelPictureState() = default;
  CPanelPictureState(const CPanelPictureState& other) = default;
  CPanelPictureState& operator=(const CPanelPictureState& other) = default;
  ~CPanelPictureState() override = default;

  // Stores the name alone. The resource is a separate setting, and neither looks up the other.
  virtual void SetImageName(const char* s);
  virtual const char* GetImageName() const { return m_imageName.Get(); }
  virtual void SetImageWidth(int v) { m_imageWidth = v; }
  virtual int GetImageWidth() const { return m_imageWidth; }
  virtual void SetImageHeight(int v) { m_imageHeight = v; }
  virtual int GetImageHeight() const { return m_imageHeight; }
  // The dither switch and the dither style are separate fields; setting a style does not turn
  // dithering on, and turning it off keeps the style.
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  // Keeps the first resource it is given.
  virtual void SetImageRes(CImageResource* r);
  // Borrowed, so the caller must not free it, and null until a resource is given. Whoever supplied
  // the resource has to keep it alive as long as it may be read through this state or a copy of
  // it.
  virtual CImageResource* GetImageRes() const { return m_imageRes.Get(); }
  // A colour of 0 is a usable colour value and cannot serve as a mark for unset, which is why a
  // flag is stored beside it. Setting the colour does not raise the flag; the caller sets both.
  // The foreground and background colours below work the same way.
  virtual void SetTransparentColor(unsigned long c) { m_transparentColor = c; }
  virtual unsigned long GetTransparentColor() const { return m_transparentColor; }
  virtual void SetTransparentColorFlag(int v) { m_transparentColorFlag = v; }
  virtual int IsTransparentColorFlag() const { return m_transparentColorFlag; }
  virtual void SetImageJustify(JUSTIFICATION v) { m_imageJustify = v; }
  virtual JUSTIFICATION GetImageJustify() const { return m_imageJustify; }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  virtual void SetColorForeground(unsigned long c) { m_colorForeground = c; }
  virtual unsigned long GetColorForeground() const { return m_colorForeground; }
  virtual void SetColorFlagForeground(unsigned short v) { m_colorFlagForeground = v; }
  virtual unsigned short GetColorFlagForeground() const { return m_colorFlagForeground; }
  virtual void SetColorBackground(unsigned long c) { m_colorBackground = c; }
  virtual unsigned long GetColorBackground() const { return m_colorBackground; }
  virtual void SetColorFlagBackground(unsigned short v) { m_colorFlagBackground = v; }
  virtual unsigned short GetColorFlagBackground() const { return m_colorFlagBackground; }
  virtual void SetImageXOffset(int v) { m_imageXOffset = v; }
  virtual int GetImageXOffset() { return m_imageXOffset; }
  virtual void SetImageYOffset(int v) { m_imageYOffset = v; }
  virtual int GetImageYOffset() { return m_imageYOffset; }
  virtual void SetImageType(int v) { m_imageType = v; }
  virtual int GetImageType() const { return m_imageType; }
  virtual void SetImageLockWidth(int v) { m_imageLockWidth = v; }
  virtual int GetImageLockWidth() const { return m_imageLockWidth; }
  virtual void SetImageLockHeight(int v) { m_imageLockHeight = v; }
  virtual int GetImageLockHeight() const { return m_imageLockHeight; }
  void SetImagePosition(const RECT& r) { m_imagePosition = r; }
  // Returns the member itself and not a copy: writing through the reference changes the state, and
  // a later assignment to the state shows through a reference taken earlier.
  RECT& GetImagePosition() { return m_imagePosition; }

  virtual int GetGraphicSerialJoin() { return m_graphicSerialJoin; }
  virtual void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  virtual int GetGraphicAnalogJoin() { return m_graphicAnalogJoin; }
  virtual void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  virtual const char* GetDynamicGraphicPath() { return m_dynamicGraphicPath.Get(); }
  virtual void SetDynamicGraphicPath(const char* s);
  virtual int GetRefreshRate() { return m_refreshRate; }
  virtual void SetRefreshRate(int v) { m_refreshRate = v; }
  // Null when no data was given. Otherwise this points into the state's own string, may be written
  // to within its length, and goes stale when new data is set. The bytes may contain zeros, so
  // their length cannot be found with strlen.
  virtual char* GetCaptureData() { return m_captureData->bytes ? m_captureData->bytes->data() : nullptr; }
  // Keeps a copy of the first size bytes (none for null data); the size
  // setting is the caller's.
  virtual void SetCaptureData(const char* data, long size);
  // Answers what SetCaptureDataSize stored, not the length of the bytes. After SetCaptureData(p,
  // 10) alone this is still 0 in a new state; the caller has to follow with
  // SetCaptureDataSize(10).
  virtual int GetCaptureDataSize() { return m_captureData->size; }
  virtual void SetCaptureDataSize(int v) { m_captureData->size = v; }
  virtual int IsMaintainRatio() const { return m_maintainRatio; }
  virtual void SetMaintainRatio(int v) { m_maintainRatio = v; }
  virtual int GetAspectJoin() const { return m_aspectJoin; }
  virtual void SetAspectJoin(int v) { m_aspectJoin = v; }

 private:
  qv::OwnedText m_imageName;
  int m_imageWidth = 0;
  int m_imageHeight = 0;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  // Set once, while the image name beside it can be changed again. When a state that already has a
  // resource is assigned from another, the name comes from the source and the resource remains, so
  // a matching pair is not guaranteed afterwards.
  qv::FirstPointer<CImageResource> m_imageRes;
  unsigned long m_transparentColor = 0;
  int m_transparentColorFlag = 0;
  unsigned long m_colorForeground = 0;
  unsigned short m_colorFlagForeground = 0;
  unsigned long m_colorBackground = 0;
  unsigned short m_colorFlagBackground = 0;
  // Centred by default, unlike the icon justification of buttons and legends, which starts at the
  // top left.
  JUSTIFICATION m_imageJustify = JUSTIFY_CENTER;
  int m_imageCompressed = 0;
  RECT m_imagePosition{0, 0, 0, 0};
  int m_imageXOffset = 0;
  int m_imageYOffset = 0;
  int m_imageType = 0;
  int m_imageLockWidth = 0;
  int m_imageLockHeight = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  qv::OwnedText m_dynamicGraphicPath;
  int m_refreshRate = 0;
  // The bytes (none for null data, NUL-terminated) and the size the caller
  // sets.
  struct CaptureData {
    // A string serves as a byte buffer: it keeps zeros inside the data and adds a terminator after
    // the last byte. The optional tells no data apart from data of length 0, for which
    // GetCaptureData answers a non-null pointer.
    std::optional<std::string> bytes;
    int size = 0;
  };
  // Bytes and size are wrapped together so that copying treats them alike. Were the size a plain
  // member, a copy would report a size for bytes it does not have.
  qv::NotCopied<CaptureData> m_captureData;
  int m_maintainRatio = 0;
  int m_aspectJoin = 0;
};

// Adds the fill mode and the icon placement of a button to the picture settings. It stores no icon
// name or resource of its own; those exist in the legend state, which is a sibling and not a base
// of this class.
class CPanelButtonState : public CPanelPictureState {
 public:
  CPanelButtonState() = default;
  CPanelButtonState(const CPanelButtonState& other) = default;
  CPanelButtonState& operator=(const CPanelButtonState& other) = default;
  ~CPanelButtonState() override = default;

  virtual void SetGraphicFillMode(int v) { m_graphicFillMode = v; }
  virtual int GetGraphicFillMode() { return m_graphicFillMode; }
  virtual void SetIconImageJustify(JUSTIFICATION v) { m_iconImageJustify = v; }
  virtual JUSTIFICATION GetIconImageJustify() const { return m_iconImageJustify; }
  // Set by the caller and not derived from anything: giving an icon position or justification
  // leaves this at 0, and clearing it leaves the position in place.
  void SetHasIcon(int v) { m_hasIcon = v; }
  int HasIcon() { return m_hasIcon; }
  void SetIconImagePosition(const RECT& r) { m_iconImagePosition = r; }
  // Like GetImagePosition this exposes the member for writing; the rectangle of the icon and that
  // of the main picture are separate.
  RECT& GetIconImagePosition() { return m_iconImagePosition; }

 private:
  int m_graphicFillMode = 0;
  JUSTIFICATION m_iconImageJustify = JUSTIFY_TOP_LEFT;
  int m_hasIcon = 0;
  RECT m_iconImagePosition{0, 0, 0, 0};
};

// A legend's state: picture, icon and an analog-output list whose items the
// state owns (a copy starts without them; an assigned state keeps its own).
class CPanelLegendState : public CPanelPictureState {
 public:
  // The defaulted copy operations compile because the chain member is wrapped; with a bare
  // CPanelAoChain they would be deleted and legend states could not be put into a state array that
  // is copied.
  CPanelLegendState() = default;
  CPanelLegendState(const CPanelLegendState& other) = default;
  CPanelLegendState& operator=(const CPanelLegendState& other) = default;
  ~CPanelLegendState() override = default;

  // Independent of SetImageRes: the main picture and the icon each keep their own first resource,
  // so a legend can hold two.
  virtual void SetIconImageRes(CImageResource* r);
  virtual CImageResource* GetIconImageRes() const { return m_iconImageRes.Get(); }
  virtual void SetIconImageName(const char* s);
  virtual const char* GetIconImageName() const { return m_iconImageName.Get(); }
  virtual void SetIconImageWidth(int v) { m_iconImageWidth = v; }
  virtual int GetIconImageWidth() const { return m_iconImageWidth; }
  virtual void SetIconImageHeight(int v) { m_iconImageHeight = v; }
  virtual int GetIconImageHeight() const { return m_iconImageHeight; }
  virtual void SetIconDither(int v) { m_iconDither = v; }
  virtual int IsIconDither() const { return m_iconDither; }
  virtual void SetIconDitherStyle(unsigned long v) { m_iconDitherStyle = v; }
  virtual unsigned long GetIconDitherStyle() const { return m_iconDitherStyle; }
  virtual void SetIconTransparentColor(unsigned long v) { m_iconTransparentColor = v; }
  virtual unsigned long GetIconTransparentColor() const { return m_iconTransparentColor; }
  virtual void SetIconTransparentColorFlag(int v) { m_iconTransparentColorFlag = v; }
  virtual int IsIconTransparentColorFlag() const { return m_iconTransparentColorFlag; }
  virtual void SetIconImageJustify(JUSTIFICATION v) { m_iconImageJustify = v; }
  virtual JUSTIFICATION GetIconImageJustify() const { return m_iconImageJustify; }
  virtual void SetIconImageCompressed(int v) { m_iconImageCompressed = v; }
  virtual int IsIconImageCompressed() const { return m_iconImageCompressed; }
  void SetIconImagePosition(const RECT& r) { m_iconImagePosition = r; }
  RECT& GetIconImagePosition() { return m_iconImagePosition; }
  // A plain number that is copied although the item chain is not. A copied legend therefore has
  // the join set while GetAoList answers null, until items are added to it.
  void SetAOListAnalogJoin(int v) { m_aoListAnalogJoin = v; }
  int GetAOListAnalogJoin() { return m_aoListAnalogJoin; }
  // Takes the item (and the items linked behind it) into the state's chain;
  // an item already in the chain is not added again.
  void AddAoList(CVerticalScrollingChildItemAoList* item);
  // Null for a legend without items. Walking the result is fine, but the items are freed with the
  // state, so a walk must not outlive it.
  CVerticalScrollingChildItemAoList* GetAoList() const { return m_aoList->Head(); }

 private:
  // One item must not be added to two states. The test for duplicates looks at the chain it is
  // added to, so a second state would accept the item as well and both chains would free it.
  qv::NotCopied<CPanelAoChain> m_aoList;
  qv::OwnedText m_iconImageName;
  int m_iconImageWidth = 0;
  int m_iconImageHeight = 0;
  int m_iconDither = 0;
  unsigned long m_iconDitherStyle = 0;
  qv::FirstPointer<CImageResource> m_iconImageRes;
  unsigned long m_iconTransparentColor = 0;
  int m_iconTransparentColorFlag = 0;
  JUSTIFICATION m_iconImageJustify = JUSTIFY_TOP_LEFT;
  int m_iconImageCompressed = 0;
  RECT m_iconImagePosition{0, 0, 0, 0};
  int m_aoListAnalogJoin = 0;
};

// An image object's state.
class CPanelImageState : public CPanelControlState {
 public:
  // This class derives from the common base and not from the picture state, although many
  // accessors have the same names. A picture state pointer cannot refer to it, and a setting added
  // to one class does not appear in the other.
  CPanelImageState() = default;
  CPanelImageState(const CPanelImageState& other) = default;
  CPanelImageState& operator=(const CPanelImageState& other) = default;
  ~CPanelImageState() override = default;

  // The name of the resource and the resource pointer set by SetImageRes are stored separately; a
  // change of name does not replace a pointer already kept.
  virtual void SetResName(const char* s);
  virtual const char* GetResName() const { return m_resName.Get(); }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  virtual void SetColorForeground(unsigned long c) { m_colorForeground = c; }
  virtual unsigned long GetColorForeground() const { return m_colorForeground; }
  virtual void SetColorFlagForeground(unsigned short v) { m_colorFlagForeground = v; }
  virtual unsigned short GetColorFlagForeground() const { return m_colorFlagForeground; }
  virtual void SetColorBackground(unsigned long c) { m_colorBackground = c; }
  virtual unsigned long GetColorBackground() const { return m_colorBackground; }
  virtual void SetColorFlagBackground(unsigned short v) { m_colorFlagBackground = v; }
  virtual unsigned short GetColorFlagBackground() const { return m_colorFlagBackground; }
  // Keeps the first resource it is given.
  virtual void SetImageRes(CImageResource* r);
  virtual CImageResource* GetImageRes() const { return m_imageRes.Get(); }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  // An unsigned short, so a larger value passed in is reduced modulo 65536: 65544 would be stored
  // as 8.
  virtual void SetNewBitsPerColor(unsigned short v) { m_newBitsPerColor = v; }
  virtual unsigned short GetNewBitsPerColor() const { return m_newBitsPerColor; }
  virtual void SetTransparentColorFlag(int v) { m_transparentColorFlag = v; }
  virtual int IsTransparentColorFlag() const { return m_transparentColorFlag; }
  virtual void SetTransparentColor(unsigned long c) { m_transparentColor = c; }
  virtual unsigned long GetTransparentColor() const { return m_transparentColor; }
  virtual int GetGraphicSerialJoin() { return m_graphicSerialJoin; }
  virtual void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  virtual int GetGraphicAnalogJoin() { return m_graphicAnalogJoin; }
  virtual void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  virtual const char* GetDynamicGraphicPath() { return m_dynamicGraphicPath.Get(); }
  virtual void SetDynamicGraphicPath(const char* s);
  virtual int GetRefreshRate() { return m_refreshRate; }
  virtual void SetRefreshRate(int v) { m_refreshRate = v; }
  // Here the capture data is a text: it ends at its terminator, has no size setting, and an empty
  // one reads back as null. The picture state's accessor of the same name deals in raw bytes with
  // a size.
  virtual const char* GetCaptureData() { return m_captureData->Get(); }
  virtual void SetCaptureData(const char* s);
  virtual int IsMaintainRatio() const { return m_maintainRatio; }
  virtual void SetMaintainRatio(int v) { m_maintainRatio = v; }
  virtual void SetGraphicFillMode(int v) { m_graphicFillMode = v; }
  virtual int GetGraphicFillMode() { return m_graphicFillMode; }
  void SetAspectJoin(int v) { m_aspectJoin = v; }
  int GetAspectJoin() { return m_aspectJoin; }
  void SetAOListAnalogJoin(int v) { m_aoListAnalogJoin = v; }
  int GetAOListAnalogJoin() { return m_aoListAnalogJoin; }
  // Hands over ownership of the item and of those linked behind it, as for legends. The caller
  // must not delete them or add them to another state afterwards.
  void AddAoList(CVerticalScrollingChildItemAoList* item);
  CVerticalScrollingChildItemAoList* GetAoList() const { return m_aoList->Head(); }

 private:
  // Destroying the state destroys this member, which frees the items; the defaulted destructor
  // needs no code for it.
  qv::NotCopied<CPanelAoChain> m_aoList;
  qv::OwnedText m_resName;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  qv::FirstPointer<CImageResource> m_imageRes;
  unsigned long m_colorForeground = 0;
  unsigned short m_colorFlagForeground = 0;
  unsigned long m_colorBackground = 0;
  unsigned short m_colorFlagBackground = 0;
  int m_imageCompressed = 0;
  unsigned short m_newBitsPerColor = 0;
  unsigned long m_transparentColor = 0;
  int m_transparentColorFlag = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  qv::OwnedText m_dynamicGraphicPath;
  int m_refreshRate = 0;
  // Two layers with different jobs: the inner one owns and frees the text, the outer one keeps it
  // out of copies. The dynamic graphic path above has the inner layer alone and is copied.
  qv::NotCopied<qv::OwnedText> m_captureData;
  int m_maintainRatio = 0;
  int m_aspectJoin = 0;
  int m_graphicFillMode = 0;
  int m_aoListAnalogJoin = 0;
};

// Adds the placement, resize mode and preset of an RGB video window to the picture settings.
class CPanelRGBVideoState : public CPanelPictureState {
 public:
  CPanelRGBVideoState() = default;
  CPanelRGBVideoState(const CPanelRGBVideoState& other) = default;
  CPanelRGBVideoState& operator=(const CPanelRGBVideoState& other) = default;
  ~CPanelRGBVideoState() override = default;

  // Separate from SetImageXOffset of the picture layer. That one moves the stored image offset,
  // this one the offset of the video window, and a state holds both without combining them.
  virtual void SetXOffset(int v) { m_xOffset = v; }
  virtual int GetXOffset() const { return m_xOffset; }
  virtual void SetYOffset(int v) { m_yOffset = v; }
  virtual int GetYOffset() const { return m_yOffset; }
  virtual void SetXScale(int v) { m_xScale = v; }
  virtual int GetXScale() const { return m_xScale; }
  virtual void SetYScale(int v) { m_yScale = v; }
  virtual int GetYScale() const { return m_yScale; }
  virtual void SetResizeMode(int v) { m_resizeMode = v; }
  virtual int GetResizeMode() const { return m_resizeMode; }
  virtual void SetRGBPreset(int v) { m_rgbPreset = v; }
  virtual int GetRGBPreset() const { return m_rgbPreset; }

 private:
  int m_xOffset = 0;
  int m_yOffset = 0;
  // The scales start at 0 and not at a neutral factor, so a state whose scales were never set
  // answers 0, and code that multiplies or divides by them has to expect it.
  int m_xScale = 0;
  int m_yScale = 0;
  int m_resizeMode = 0;
  int m_rgbPreset = 0;
};

// Adds placement, input and stream address settings of a video window. Offsets and scales repeat
// those of the RGB state, but the two classes share just the picture layer, so code for both kinds
// has to address each type separately.
class CPanelVideoState : public CPanelPictureState {
 public:
  CPanelVideoState() = default;
  CPanelVideoState(const CPanelVideoState& other) = default;
  CPanelVideoState& operator=(const CPanelVideoState& other) = default;
  ~CPanelVideoState() override = default;

  virtual void SetXOffset(int v) { m_xOffset = v; }
  virtual int GetXOffset() const { return m_xOffset; }
  virtual void SetYOffset(int v) { m_yOffset = v; }
  virtual int GetYOffset() const { return m_yOffset; }
  virtual void SetXScale(int v) { m_xScale = v; }
  virtual int GetXScale() const { return m_xScale; }
  virtual void SetYScale(int v) { m_yScale = v; }
  virtual int GetYScale() const { return m_yScale; }
  virtual void SetVideoInput(int v) { m_videoInput = v; }
  virtual int GetVideoInput() const { return m_videoInput; }
  // The serial join and the fixed path are stored side by side. Setting one does not clear the
  // other, so which of them counts is left to the reader of the state.
  void SetURLSerialJoin(int v) { m_urlSerialJoin = v; }
  int GetURLSerialJoin() { return m_urlSerialJoin; }
  void SetURLPath(const char* s);
  // Null for a path that is missing or empty, and not callable on a const state.
  const char* GetURLPath() { return m_urlPath.Get(); }

 private:
  int m_xOffset = 0;
  int m_yOffset = 0;
  int m_xScale = 0;
  int m_yScale = 0;
  int m_videoInput = 0;
  int m_urlSerialJoin = 0;
  qv::OwnedText m_urlPath;
};

// The bar or line, indicator picture and face picture of sliders and
// analog gauges. The face foreground colour flag is read with
// GetColorFlagForeground.
class CPanelGaugeBaseState : public CPanelControlState {
 public:
  // Both pictures and the gauge's own settings are held as values, so the defaulted copy
  // operations cover them member by member, including the two Picture structs.
  CPanelGaugeBaseState() = default;
  CPanelGaugeBaseState(const CPanelGaugeBaseState& other) = default;
  CPanelGaugeBaseState& operator=(const CPanelGaugeBaseState& other) = default;
  ~CPanelGaugeBaseState() override = default;

  virtual void SetBarOrLine(int v) { m_barOrLine = v; }
  virtual int GetBarOrLine() const { return m_barOrLine; }
  virtual void SetBarFillDirection(int v) { m_barFillDirection = v; }
  virtual int GetBarFillDirection() const { return m_barFillDirection; }
  virtual void SetLineStyle(int v) { m_lineStyle = v; }
  virtual int GetLineStyle() const { return m_lineStyle; }
  virtual void SetLineThickness(int v) { m_lineThickness = v; }
  virtual int GetLineThickness() const { return m_lineThickness; }
  virtual void SetLineOrientation(int v) { m_lineOrientation = v; }
  virtual int GetLineOrientation() const { return m_lineOrientation; }
  virtual void SetGaugeColor(unsigned long c) { m_gaugeColor = c; }
  virtual unsigned long GetGaugeColor() const { return m_gaugeColor; }
  virtual void SetGaugeColorFlag(unsigned short v) { m_gaugeColorFlag = v; }
  virtual unsigned short GetGaugeColorFlag() const { return m_gaugeColorFlag; }
  // Not the same field as the indicator's foreground colour: this pair writes m_indicatorColor,
  // while SetIndicatorColorForeground writes into the indicator picture. Setting one leaves the
  // other as it was.
  virtual void SetIndicatorColor(unsigned long c) { m_indicatorColor = c; }
  virtual unsigned long GetIndicatorColor() const { return m_indicatorColor; }
  virtual void SetIndicatorColorFlag(unsigned short v) { m_indicatorColorFlag = v; }
  virtual unsigned short GetIndicatorColorFlag() const { return m_indicatorColorFlag; }

  // Writes into the indicator picture, as do the setters below up to its position; the face
  // setters further down repeat them for the second picture.
  virtual void SetIndicatorImageName(const char* s);
  virtual const char* GetIndicatorImageName() const { return m_indicator.name.Get(); }
  // The indicator and the face each hold on to their own first resource, so offering one for the
  // indicator does not use up the slot of the face.
  virtual void SetIndicatorImageRes(CImageResource* r);
  virtual CImageResource* GetIndicatorImageRes() const { return m_indicator.res.Get(); }
  virtual void SetIndicatorImageCompressed(int v) { m_indicator.compressed = v; }
  virtual int IsIndicatorImageCompressed() const { return m_indicator.compressed; }
  virtual void SetIndicatorTransparentColorFlag(int v) { m_indicator.transparentColorFlag = v; }
  virtual int IsIndicatorTransparentColorFlag() const { return m_indicator.transparentColorFlag; }
  virtual void SetIndicatorTransparentColor(unsigned long c) { m_indicator.transparentColor = c; }
  virtual unsigned long GetIndicatorTransparentColor() const { return m_indicator.transparentColor; }
  virtual void SetIndicatorColorForeground(unsigned long c) { m_indicator.colorForeground = c; }
  virtual unsigned long GetIndicatorColorForeground() const { return m_indicator.colorForeground; }
  virtual void SetIndicatorColorFlagForeground(unsigned short v) { m_indicator.colorFlagForeground = v; }
  virtual unsigned short GetIndicatorColorFlagForeground() const { return m_indicator.colorFlagForeground; }
  virtual void SetIndicatorColorBackground(unsigned long c) { m_indicator.colorBackground = c; }
  virtual unsigned long GetIndicatorColorBackground() const { return m_indicator.colorBackground; }
  virtual void SetIndicatorColorFlagBackground(unsigned short v) { m_indicator.colorFlagBackground = v; }
  virtual unsigned short GetIndicatorColorFlagBackground() const { return m_indicator.colorFlagBackground; }
  virtual void SetIndicatorDither(int v) { m_indicator.dither = v; }
  virtual int IsIndicatorDither() const { return m_indicator.dither; }
  virtual void SetIndicatorDitherStyle(unsigned long v) { m_indicator.ditherStyle = v; }
  virtual unsigned long GetIndicatorDitherStyle() const { return m_indicator.ditherStyle; }
  virtual void SetIndicatorImageJustify(JUSTIFICATION v) { m_indicator.justify = v; }
  virtual JUSTIFICATION GetIndicatorImageJustify() const { return m_indicator.justify; }
  virtual void SetIndicatorImageXOffset(int v) { m_indicator.xOffset = v; }
  virtual int GetIndicatorImageXOffset() { return m_indicator.xOffset; }
  virtual void SetIndicatorImageYOffset(int v) { m_indicator.yOffset = v; }
  virtual int GetIndicatorImageYOffset() { return m_indicator.yOffset; }
  virtual void SetIndicatorImageType(int v) { m_indicator.type = v; }
  virtual int GetIndicatorImageType() const { return m_indicator.type; }
  virtual void SetIndicatorImageLockWidth(int v) { m_indicator.lockWidth = v; }
  virtual int GetIndicatorImageLockWidth() const { return m_indicator.lockWidth; }
  virtual void SetIndicatorImageLockHeight(int v) { m_indicator.lockHeight = v; }
  virtual int GetIndicatorImageLockHeight() const { return m_indicator.lockHeight; }
  void SetIndicatorImagePosition(const RECT& r) { m_indicator.position = r; }
  // A writable reference into the indicator picture. GetFaceImagePosition gives the same access to
  // the face, and the two rectangles do not affect each other.
  RECT& GetIndicatorImagePosition() { return m_indicator.position; }

  virtual void SetFaceImageName(const char* s);
  virtual const char* GetFaceImageName() const { return m_face.name.Get(); }
  virtual void SetFaceImageRes(CImageResource* r);
  virtual CImageResource* GetFaceImageRes() const { return m_face.res.Get(); }
  virtual void SetFaceImageCompressed(int v) { m_face.compressed = v; }
  virtual int IsFaceImageCompressed() const { return m_face.compressed; }
  virtual void SetFaceTransparentColorFlag(int v) { m_face.transparentColorFlag = v; }
  virtual int IsFaceTransparentColorFlag() const { return m_face.transparentColorFlag; }
  virtual void SetFaceTransparentColor(unsigned long c) { m_face.transparentColor = c; }
  virtual unsigned long GetFaceTransparentColor() const { return m_face.transparentColor; }
  virtual void SetFaceColorForeground(unsigned long c) { m_face.colorForeground = c; }
  virtual unsigned long GetFaceColorForeground() const { return m_face.colorForeground; }
  virtual void SetFaceColorFlagForeground(unsigned short v) { m_face.colorFlagForeground = v; }
  // Reads the field that SetFaceColorFlagForeground writes. The getter for the matching flag of
  // the indicator does carry its picture's name, so searching for one by analogy with the other
  // misses this one.
  virtual unsigned short GetColorFlagForeground() const { return m_face.colorFlagForeground; }
  virtual void SetFaceColorBackground(unsigned long c) { m_face.colorBackground = c; }
  virtual unsigned long GetFaceColorBackground() const { return m_face.colorBackground; }
  virtual void SetFaceColorFlagBackground(unsigned short v) { m_face.colorFlagBackground = v; }
  virtual unsigned short GetFaceColorFlagBackground() const { return m_face.colorFlagBackground; }
  virtual void SetFaceDither(int v) { m_face.dither = v; }
  virtual int IsFaceDither() const { return m_face.dither; }
  virtual void SetFaceDitherStyle(unsigned long v) { m_face.ditherStyle = v; }
  virtual unsigned long GetFaceDitherStyle() const { return m_face.ditherStyle; }
  virtual void SetFaceImageJustify(JUSTIFICATION v) { m_face.justify = v; }
  virtual JUSTIFICATION GetFaceImageJustify() const { return m_face.justify; }
  virtual void SetFaceImageXOffset(int v) { m_face.xOffset = v; }
  virtual int GetFaceImageXOffset() { return m_face.xOffset; }
  virtual void SetFaceImageYOffset(int v) { m_face.yOffset = v; }
  virtual int GetFaceImageYOffset() { return m_face.yOffset; }
  virtual void SetFaceImageType(int v) { m_face.type = v; }
  virtual int GetFaceImageType() const { return m_face.type; }
  virtual void SetFaceImageLockWidth(int v) { m_face.lockWidth = v; }
  virtual int GetFaceImageLockWidth() const { return m_face.lockWidth; }
  virtual void SetFaceImageLockHeight(int v) { m_face.lockHeight = v; }
  virtual int GetFaceImageLockHeight() const { return m_face.lockHeight; }
  void SetFaceImagePosition(const RECT& r) { m_face.position = r; }
  RECT& GetFaceImagePosition() { return m_face.position; }

  // The alpha values are plain ints and are not limited to 0 to 255: passing 300 makes the getter
  // answer 300.
  virtual void SetGaugeAlphaValue(int v) { m_gaugeAlpha = v; }
  virtual int GetGaugeAlphaValue() { return m_gaugeAlpha; }
  virtual void SetIndicatorAlphaValue(int v) { m_indicatorAlpha = v; }
  virtual int GetIndicatorAlphaValue() { return m_indicatorAlpha; }
  virtual void SetIndicator16BitsGraphic(int v) { m_indicator16Bits = v; }
  virtual int IsIndicator16BitsGraphic() { return m_indicator16Bits; }
  virtual void SetFace16BitsGraphic(int v) { m_face16Bits = v; }
  virtual int IsFace16BitsGraphic() { return m_face16Bits; }
  virtual void SetGraphicFillMode(int v) { m_graphicFillMode = v; }
  virtual int GetGraphicFillMode() { return m_graphicFillMode; }

 private:
  // The settings of one picture, used for both the indicator and the face. Its implicit assignment
  // goes member by member, so each member keeps its own rule: the name and the numbers are
  // replaced, a resource already kept is not. A field added here reaches both pictures and their
  // copies, but needs its own accessors for each.
  struct Picture {
    qv::OwnedText name;
    qv::FirstPointer<CImageResource> res;
    int dither = 0;
    unsigned long ditherStyle = 0;
    unsigned long transparentColor = 0;
    int transparentColorFlag = 0;
    unsigned long colorForeground = 0;
    unsigned short colorFlagForeground = 0;
    unsigned long colorBackground = 0;
    unsigned short colorFlagBackground = 0;
    int compressed = 0;
    RECT position{0, 0, 0, 0};
    JUSTIFICATION justify = JUSTIFY_CENTER;
    int xOffset = 0;
    int yOffset = 0;
    int type = 0;
    int lockWidth = 0;
    int lockHeight = 0;
  };
  int m_barOrLine = 0;
  int m_barFillDirection = 0;
  int m_lineStyle = 0;
  int m_lineThickness = 0;
  int m_lineOrientation = 0;
  unsigned long m_gaugeColor = 0;
  unsigned short m_gaugeColorFlag = 0;
  unsigned long m_indicatorColor = 0;
  unsigned short m_indicatorColorFlag = 0;
  Picture m_indicator;
  Picture m_face;
  // The two alpha values start at 255, unlike the other numbers of this class, so a converter that
  // leaves them alone does not end up with 0.
  int m_indicatorAlpha = 255;
  int m_gaugeAlpha = 255;
  int m_indicator16Bits = 0;
  int m_face16Bits = 0;
  int m_graphicFillMode = 0;
};

// Adds nothing to the gauge layer; it exists so that sliders have a state type apart from analog
// gauges, which do add settings.
class CPanelSliderState : public CPanelGaugeBaseState {
 public:
  CPanelSliderState() = default;
  CPanelSliderState(const CPanelSliderState& other) = default;
  CPanelSliderState& operator=(const CPanelSliderState& other) = default;
  ~CPanelSliderState() override = default;
};

// Adds four alpha values, for the foreground and background colours of the face and of the
// indicator. They stand beside the gauge and indicator alphas of the gauge layer, so an analog
// gauge holds six in addition to those of the common base, and none is computed from another.
class CPanelAnalogGaugeState : public CPanelGaugeBaseState {
 public:
  CPanelAnalogGaugeState() = default;
  CPanelAnalogGaugeState(const CPanelAnalogGaugeState& other) = default;
  CPanelAnalogGaugeState& operator=(const CPanelAnalogGaugeState& other) = default;
  ~CPanelAnalogGaugeState() override = default;

  virtual void SetFaceForeColorAlphaValue(int v) { m_faceForeAlpha = v; }
  virtual int GetFaceForeColorAlphaValue() { return m_faceForeAlpha; }
  virtual void SetFaceBackColorAlphaValue(int v) { m_faceBackAlpha = v; }
  virtual int GetFaceBackColorAlphaValue() { return m_faceBackAlpha; }
  // Distinct from SetIndicatorAlphaValue of the gauge layer: SetIndicatorAlphaValue(100) leaves
  // this one at its default of 255.
  virtual void SetIndicatorForeColorAlphaValue(int v) { m_indicatorForeAlpha = v; }
  virtual int GetIndicatorForeColorAlphaValue() { return m_indicatorForeAlpha; }
  virtual void SetIndicatorBackColorAlphaValue(int v) { m_indicatorBackAlpha = v; }
  virtual int GetIndicatorBackColorAlphaValue() { return m_indicatorBackAlpha; }

 private:
  int m_faceForeAlpha = 255;
  int m_indicatorForeAlpha = 255;
  int m_faceBackAlpha = 255;
  int m_indicatorBackAlpha = 255;
};

// An animation's state: its frames (a name and a borrowed resource each)
// and how it runs. The file-name list keeps its own length; the resource
// array is the caller's and is kept as given.
class CPanelAnimationState : public CPanelControlState {
 public:
  // A new animation has no names and no resources; the names are copied with the state as full
  // texts, while a copy of the resource array setting refers to the same caller's array.
  CPanelAnimationState() = default;
  CPanelAnimationState(const CPanelAnimationState& other) = default;
  CPanelAnimationState& operator=(const CPanelAnimationState& other) = default;
  ~CPanelAnimationState() override = default;

  // Replaces the name list by copies of count names (a null name stays a
  // frame without a name); nothing for no names or a count of 0.
  virtual void SetFileNameArray(const char* const* names, unsigned long count);
  // The name of frame i: null for a frame given none and for a frame past
  // the end of the list, whatever the frame count says.
  const char* GetFileName(unsigned long i) const {
    // The size is tested first because indexing a vector past its end is undefined. With the names
    // "a", none, "c" this gives "a" for 0, null for 1 because the entry is empty, "c" for 2 and
    // null for 3. The index is unsigned, so -1 becomes a huge number and gives null too. The
    // pointer lasts until the list is replaced or the state goes.
    return i < m_fileNames.size() && m_fileNames[i] ? m_fileNames[i]->c_str() : nullptr;
  }
  // The number of names the list holds.
  unsigned long GetFileNameCount() const { return m_fileNames.size(); }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  virtual void SetImageCompressed(int v) { m_imageCompressed = v; }
  virtual int IsImageCompressed() const { return m_imageCompressed; }
  // One of three counts that nothing keeps equal: this one as set by the caller, the length of the
  // name list and the count given with the resource array. With 5 set here and 3 names stored,
  // frames 3 and 4 have no name.
  virtual void SetNumberOfBitmaps(unsigned long v) { m_numberOfBitmaps = v; }
  virtual unsigned long GetNumberOfBitmaps() const { return m_numberOfBitmaps; }
  // Keeps the first array it is given (not a copy).
  virtual void SetBitmapResArray(CImageResource** resources, unsigned long count) {
    // Pointer and count are offered together, so a later call that is ignored cannot leave the
    // first array paired with another length. The array has to outlive the state and its copies,
    // since its elements are read from the caller's memory.
    m_resources.Offer(resources, count);
  }
  // Gives back the caller's array, or null if none was accepted. Its length is GetBitmapResCount
  // and not GetNumberOfBitmaps, which is set independently.
  virtual CImageResource** GetBitmapResArray() const { return m_resources.Get(); }
  unsigned long GetBitmapResCount() const { return m_resources.Count(); }
  virtual void SetGraphicFillMode(int v) { m_graphicFillMode = v; }
  virtual int GetGraphicFillMode() { return m_graphicFillMode; }

  void SetRunLocal(int v) { m_runLocal = v; }
  int IsRunLocal() { return m_runLocal; }
  void SetFwdJoin(int v) { m_fwdJoin = v; }
  int GetFwdJoin() { return m_fwdJoin; }
  // Holds a frame number. SetStopAtFirstFrame further down is a separate switch, and setting
  // either leaves the other unchanged.
  void SetStopAtFrame(int v) { m_stopAtFrame = v; }
  int GetStopAtFrame() { return m_stopAtFrame; }
  void SetRunAlways(int v) { m_runAlways = v; }
  int GetRunAlways() { return m_runAlways; }
  // The number of runs; the switch set by SetStopAfterNTimes is stored apart from it. Setting 3
  // here does not turn that switch on, so a caller wanting both makes both calls.
  void SetNumOfTimes(int v) { m_numOfTimes = v; }
  int GetNumOfTimes() { return m_numOfTimes; }
  // Three similar names are three fields: the run type here, the switch of SetRunFwd and the join
  // type of SetFwdJoinType. The reverse direction has the same three.
  void SetRunFwdType(int v) { m_runFwdType = v; }
  int GetRunFwdType() { return m_runFwdType; }
  void SetRunReverseType(int v) { m_runReverseType = v; }
  int GetRunReverseType() { return m_runReverseType; }
  void SetFrameSpeed(int v) { m_frameSpeed = v; }
  int GetFrameSpeed() { return m_frameSpeed; }
  void SetStopJoin(int v) { m_stopJoin = v; }
  int GetStopJoin() { return m_stopJoin; }
  void SetReverseJoin(int v) { m_reverseJoin = v; }
  int GetReverseJoin() { return m_reverseJoin; }
  void SetStopType(int v) { m_stopType = v; }
  int GetStopType() { return m_stopType; }
  void SetFeedbackJoin(int v) { m_feedbackJoin = v; }
  int GetFeedbackJoin() { return m_feedbackJoin; }
  void SetRunFwd(int v) { m_runFwd = v; }
  int IsRunFwd() { return m_runFwd; }
  void SetRunReverse(int v) { m_runReverse = v; }
  int IsRunReverse() { return m_runReverse; }
  void SetStopAfterNTimes(int v) { m_stopAfterNTimes = v; }
  int IsStopAfterNTimes() { return m_stopAfterNTimes; }
  // The switch alone; the join number comes from SetStopJoin and its type from SetStopJoinType,
  // and no call sets more than its own field.
  void SetStopWhenStopJoin(int v) { m_stopWhenStopJoin = v; }
  int IsStopWhenStopJoin() { return m_stopWhenStopJoin; }
  void SetStopAtFirstFrame(int v) { m_stopAtFirstFrame = v; }
  int IsStopAtFirstFrame() { return m_stopAtFirstFrame; }
  void SetStopAlwaysComplete(int v) { m_stopAlwaysComplete = v; }
  int IsStopAlwaysComplete() { return m_stopAlwaysComplete; }
  void SetBounce(int v) { m_bounce = v; }
  int IsBounce() { return m_bounce; }
  // Feedback is spread over four fields: the two switches here, the join of SetFeedbackJoin and
  // the type of SetFeedbackJoinType. They are stored without any check that they agree.
  void SetFbToCtrl(int v) { m_fbToCtrl = v; }
  int IsFbToCtrl() { return m_fbToCtrl; }
  void SetFbSetJoinHigh(int v) { m_fbSetJoinHigh = v; }
  int IsFbSetJoinHigh() { return m_fbSetJoinHigh; }
  void SetFwdJoinType(int v) { m_fwdJoinType = v; }
  int GetFwdJoinType() { return m_fwdJoinType; }
  void SetStopJoinType(int v) { m_stopJoinType = v; }
  int GetStopJoinType() { return m_stopJoinType; }
  void SetReverseJoinType(int v) { m_reverseJoinType = v; }
  int GetReverseJoinType() { return m_reverseJoinType; }
  void SetFeedbackJoinType(int v) { m_feedbackJoinType = v; }
  int GetFeedbackJoinType() { return m_feedbackJoinType; }

 private:
  // Copied with the state, unlike the items of a scroll list. The optional keeps a frame without a
  // name in its place, so the names after it do not move up to the wrong frame.
  std::vector<std::optional<std::string>> m_fileNames;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  unsigned long m_numberOfBitmaps = 0;
  // Keeps the address and length of the array, not its elements, so changes the caller makes to
  // the array are visible through this state.
  qv::FirstArray<CImageResource*> m_resources;
  int m_imageCompressed = 0;
  int m_runLocal = 0;
  int m_fwdJoin = 0;
  int m_stopAtFrame = 0;
  int m_runAlways = 0;
  // Starts at 1, like the frame speed below, while the other run settings start at 0. A zero in
  // either therefore means that a caller stored it.
  int m_numOfTimes = 1;
  int m_runFwdType = 0;
  int m_runReverseType = 0;
  int m_frameSpeed = 1;
  int m_stopJoin = 0;
  int m_reverseJoin = 0;
  int m_stopType = 0;
  int m_feedbackJoin = 0;
  int m_runFwd = 0;
  int m_runReverse = 0;
  int m_stopAfterNTimes = 0;
  int m_stopWhenStopJoin = 0;
  int m_stopAtFirstFrame = 0;
  int m_stopAlwaysComplete = 0;
  int m_bounce = 0;
  int m_fbToCtrl = 0;
  int m_fbSetJoinHigh = 0;
  int m_fwdJoinType = 0;
  int m_stopJoinType = 0;
  int m_reverseJoinType = 0;
  int m_feedbackJoinType = 0;
  int m_graphicFillMode = 0;
};
