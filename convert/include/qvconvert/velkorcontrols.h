// The control conversions of the runtime family: the common control record
// (head, generic part, state head, appearance, text and graphic blocks,
// navigation block) and one class per object kind.
//
// A control writes its record into a growing buffer and appends it to its
// page's control blocks; every length field is patched from the bytes
// written, so no estimate can cut a record. GetStateSize keeps its meaning
// (an upper bound of one state record) for callers that size buffers.
//
// A text, name or list that does not fit its record's field (a 16-bit
// length or count) leaves the control out and fails the compile with the
// page and object named.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/projectconversion.h"
#include "qvconvert/videosettings.h"
#include "qvcore/exceptions.h"

class CPanelPageConversion;
class CRuntimeProjectConversion;

namespace qv::velkor {
class ByteWriter;

// A field of a record cannot hold what it should (the message says which).
class RecordLimitError : public CException {
 public:
  explicit RecordLimitError(std::string message) : CException(std::move(message)) {}
};
}  // namespace qv::velkor

class CVelkorControlConversion : public CPanelControlConversion {
 public:
  using ByteWriter = qv::velkor::ByteWriter;

  CVelkorControlConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CVelkorControlConversion(const CVelkorControlConversion& other);
  CVelkorControlConversion& operator=(const CVelkorControlConversion& other);
  ~CVelkorControlConversion() override;

  using CPanelControlConversion::PrepareControl;
  using CPanelControlConversion::WriteControlState;
  // Writes the whole record (head, generic part, the inactive and active
  // states) and appends it to the page; with a non-zero argument the
  // position is checked first. 1, also when the control is left out.
  virtual int PrepareControl(int check);
  // Fields 1-17 of the record: class id, the record length (patched when
  // the record is finished) and the generic part.
  virtual void PrepareGeneric(ByteWriter& w);
  virtual void PrepareStateHead(CControlState* state, ByteWriter& w);
  virtual void PrepareAppear(CControlState* state, ByteWriter& w);
  virtual void PrepareText(CControlState* state, ByteWriter& w, int force);
  virtual void WriteFontData(const char* face);
  virtual void PrepareNavigation(ByteWriter& w, int highlightedCount, int selectedCount);
  static void ExportNavgation(int navType, int listCount, const int* forward, const int* forwardSubref,
                              const int* exits, const char* pageFlip, int digitalJoin, ByteWriter& w);
  virtual int GetCharacterSet(int codePage);
  // The graphic block; its length.
  static int PrepareGraphic(ByteWriter& w, int present, const char* name, unsigned long foreground, int transparent,
                            unsigned long transparentColor, unsigned long background, unsigned long ditherStyle,
                            RECT rect, int dither, CPanelPageConversion* page, int colourDepth, int dgSerialJoin,
                            int dgAnalogJoin, const char* dgPath, int refreshRate, int maintainRatio, int unused);
  // Converts the image once per compile into an image record (or, for the
  // ODN family, an image file); the transparent colour to write.
  static unsigned long PrepareImageData(CImageResource* image, const char* name, CPanelPageConversion* page,
                                        int transparent, int dither, unsigned long ditherStyle, int copyMode,
                                        int compress, unsigned long transparentColor, RECT target,
                                        unsigned long background, unsigned long foreground);

  // ---- navigation data (defaults: no navigation) ----
  virtual const int* GetForwardT() const { return nullptr; }
  virtual const int* GetForwardSubrefT() const { return nullptr; }
  virtual const int* GetForwardL() const { return nullptr; }
  virtual const int* GetForwardSubrefL() const { return nullptr; }
  virtual const int* GetForwardB() const { return nullptr; }
  virtual const int* GetForwardSubrefB() const { return nullptr; }
  virtual const int* GetForwardR() const { return nullptr; }
  virtual const int* GetForwardSubrefR() const { return nullptr; }
  virtual const char* GetPageflipT() const { return nullptr; }
  virtual const char* GetPageflipL() const { return nullptr; }
  virtual const char* GetPageflipB() const { return nullptr; }
  virtual const char* GetPageflipR() const { return nullptr; }
  virtual int GetDigitalJoinUp() const { return 0; }
  virtual int GetDigitalJoinRight() const { return 0; }
  virtual int GetDigitalJoinBottom() const { return 0; }
  virtual int GetDigitalJoinLeft() const { return 0; }
  virtual int GetNavTypeTop() const { return -1; }
  virtual int GetNavTypeRight() const { return -1; }
  virtual int GetNavTypeBottom() const { return -1; }
  virtual int GetNavTypeLeft() const { return -1; }
  virtual int GetForwardListCountT() const { return 0; }
  virtual int GetForwardListCountL() const { return 0; }
  virtual int GetForwardListCountB() const { return 0; }
  virtual int GetForwardListCountR() const { return 0; }
  virtual const int* GetExitT() const { return nullptr; }
  virtual const int* GetExitL() const { return nullptr; }
  virtual const int* GetExitB() const { return nullptr; }
  virtual const int* GetExitR() const { return nullptr; }

  // Upper bound of one state record, and the writer of one.
  virtual int GetStateSize(CControlState*) { return 0; }
  virtual void WriteControlState(CControlState*, ByteWriter&) {}

  // The project of the runtime family this control compiles for.
  CRuntimeProjectConversion* GetRuntimeProject() const;
  // The name that messages give this control: its object name, else its
  // type.
  std::string NameForMessages() const;

 protected:
  CVelkorControlConversion();
  void Initialize() override;
  virtual void CopyControl(const CVelkorControlConversion& other);
  using CPanelControlConversion::CopyControl;
  // Finishes a record: patches its length, appends it to the page's
  // control blocks. A record that breaks a limit is reported instead.
  void AppendRecord(ByteWriter& w);
  // Runs the writer of a record: a limit that cannot be met leaves the
  // control out and fails the compile with page and object named.
  int WriteRecord(const std::function<void(ByteWriter&)>& body);
  // The text length as a state bound counts it (doubled for double-byte
  // text of a project with a language).
  int TextSizeForBound(CControlState* state) const;
  int FontSizeForBound(CControlState* state) const;
  bool IsNavigationOn() const;
  // Advances the compile progress of the page by one control.
  void ProcessingBarOfPage() {
    if (m_page) m_page->ProcessingBar();
  }
  static bool IsNoneName(const char* name);
  // State i of a list that holds count states; null outside it.
  template <class TState>
  static TState* StateAt(std::vector<TState>& states, int i, int count) {
    return i >= 0 && i < count && static_cast<std::size_t>(i) < states.size() ? &states[static_cast<std::size_t>(i)]
                                                                              : nullptr;
  }

 private:
  CastMemo<CRuntimeProjectConversion> m_runtimeProject;
};

// The key-navigation members of buttons and sliders: for each side the
// join, navigation type and exit name, the forward list with its
// sub-references, the exit list and the page it flips to.
class CVelkorNavigableControl : public CVelkorControlConversion {
 public:
  using CVelkorControlConversion::CVelkorControlConversion;
  CVelkorNavigableControl(const CVelkorNavigableControl&) = delete;
  CVelkorNavigableControl& operator=(const CVelkorNavigableControl&) = delete;
  ~CVelkorNavigableControl() override = default;

  void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() override { return m_focusJoin; }
  void SetDigitalJoinUp(int v) { m_side[kT].digitalJoin = v; }
  void SetDigitalJoinRight(int v) { m_side[kR].digitalJoin = v; }
  void SetDigitalJoinBottom(int v) { m_side[kB].digitalJoin = v; }
  void SetDigitalJoinLeft(int v) { m_side[kL].digitalJoin = v; }
  void SetNavTypeTop(int v) { m_side[kT].navType = v; }
  void SetNavTypeRight(int v) { m_side[kR].navType = v; }
  void SetNavTypeBottom(int v) { m_side[kB].navType = v; }
  void SetNavTypeLeft(int v) { m_side[kL].navType = v; }
  void SetExitNameTop(int v) { m_side[kT].exitName = v; }
  void SetExitNameRight(int v) { m_side[kR].exitName = v; }
  void SetExitNameBottom(int v) { m_side[kB].exitName = v; }
  void SetExitNameLeft(int v) { m_side[kL].exitName = v; }
  int GetExitNameTop() const { return m_side[kT].exitName; }
  int GetExitNameRight() const { return m_side[kR].exitName; }
  int GetExitNameBottom() const { return m_side[kB].exitName; }
  int GetExitNameLeft() const { return m_side[kL].exitName; }
  // The count written, kept apart from the length of the list; the record
  // never holds more entries than the side's lists (WrittenCount).
  void SetForwardListCountT(int v) { m_side[kT].forwardCount = v; }
  void SetForwardListCountL(int v) { m_side[kL].forwardCount = v; }
  void SetForwardListCountB(int v) { m_side[kB].forwardCount = v; }
  void SetForwardListCountR(int v) { m_side[kR].forwardCount = v; }
  // Stores the four counts and makes forward and sub-reference lists of
  // those lengths (entries 0).
  void IntialForwardList(int top, int left, int bottom, int right);
  void IntialExitList(int top, int left, int bottom, int right);
  // An index outside the list changes nothing.
  void SetForwardT(int object, int subref, int index) { SetForward(kT, object, subref, index); }
  void SetForwardL(int object, int subref, int index) { SetForward(kL, object, subref, index); }
  void SetForwardB(int object, int subref, int index) { SetForward(kB, object, subref, index); }
  void SetForwardR(int object, int subref, int index) { SetForward(kR, object, subref, index); }
  void SetExitT(int value, int index) { SetExit(kT, value, index); }
  void SetExitL(int value, int index) { SetExit(kL, value, index); }
  void SetExitB(int value, int index) { SetExit(kB, value, index); }
  void SetExitR(int value, int index) { SetExit(kR, value, index); }
  void SetPageflipT(const char* s) { m_side[kT].pageFlip.Set(s); }
  void SetPageflipL(const char* s) { m_side[kL].pageFlip.Set(s); }
  void SetPageflipB(const char* s) { m_side[kB].pageFlip.Set(s); }
  void SetPageflipR(const char* s) { m_side[kR].pageFlip.Set(s); }

  const int* GetForwardT() const override { return ListOf(m_side[kT].forward); }
  const int* GetForwardSubrefT() const override { return ListOf(m_side[kT].subref); }
  const int* GetForwardL() const override { return ListOf(m_side[kL].forward); }
  const int* GetForwardSubrefL() const override { return ListOf(m_side[kL].subref); }
  const int* GetForwardB() const override { return ListOf(m_side[kB].forward); }
  const int* GetForwardSubrefB() const override { return ListOf(m_side[kB].subref); }
  const int* GetForwardR() const override { return ListOf(m_side[kR].forward); }
  const int* GetForwardSubrefR() const override { return ListOf(m_side[kR].subref); }
  const char* GetPageflipT() const override { return m_side[kT].pageFlip.Get(); }
  const char* GetPageflipL() const override { return m_side[kL].pageFlip.Get(); }
  const char* GetPageflipB() const override { return m_side[kB].pageFlip.Get(); }
  const char* GetPageflipR() const override { return m_side[kR].pageFlip.Get(); }
  int GetDigitalJoinUp() const override { return m_side[kT].digitalJoin; }
  int GetDigitalJoinRight() const override { return m_side[kR].digitalJoin; }
  int GetDigitalJoinBottom() const override { return m_side[kB].digitalJoin; }
  int GetDigitalJoinLeft() const override { return m_side[kL].digitalJoin; }
  int GetNavTypeTop() const override { return m_side[kT].navType; }
  int GetNavTypeRight() const override { return m_side[kR].navType; }
  int GetNavTypeBottom() const override { return m_side[kB].navType; }
  int GetNavTypeLeft() const override { return m_side[kL].navType; }
  int GetForwardListCountT() const override { return WrittenCount(kT); }
  int GetForwardListCountL() const override { return WrittenCount(kL); }
  int GetForwardListCountB() const override { return WrittenCount(kB); }
  int GetForwardListCountR() const override { return WrittenCount(kR); }
  const int* GetExitT() const override { return ListOf(m_side[kT].exit); }
  const int* GetExitL() const override { return ListOf(m_side[kL].exit); }
  const int* GetExitB() const override { return ListOf(m_side[kB].exit); }
  const int* GetExitR() const override { return ListOf(m_side[kR].exit); }

 protected:
  enum Side { kT = 0, kL, kB, kR };
  int NavigationNamesLength() const;

 private:
  struct NavigationSide {
    int digitalJoin = 0;
    int navType = 0;
    int exitName = 0;
    int forwardCount = 0;
    std::vector<int> forward;
    std::vector<int> subref;
    std::vector<int> exit;
    qv::OwnedText pageFlip;
  };
  // An empty list is handed out as none.
  static const int* ListOf(const std::vector<int>& list) { return list.empty() ? nullptr : list.data(); }
  // The side's count, but no more than its forward list holds, nor its exit
  // list when it has one: the record reads an entry of each at every index.
  int WrittenCount(int side) const;
  void SetForward(int side, int object, int subref, int index);
  void SetExit(int side, int value, int index);

  int m_focusJoin = 0;
  std::array<NavigationSide, 4> m_side;  // by Side
};

class CVelkorButtonConversion : public CVelkorNavigableControl {
 public:
  CVelkorButtonConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CVelkorButtonConversion& operator=(const CVelkorButtonConversion& other);
  ~CVelkorButtonConversion() override = default;

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Button"; }
  int GetClassID() const override { return 20; }
  CPanelButtonState* GetInactiveState(int i) override;
  CPanelButtonState* GetActiveState(int i) override;
  CPanelButtonState* GetHighlightedState(int i) override;
  CPanelButtonState* GetSelectedState(int i) override;
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  virtual void SetPageJumpName(const char* s) { m_pageJump.Set(s); }
  virtual const char* GetPageJumpName() const { return m_pageJump.Get(); }
  void SetSuppressKeyClick(int v) { m_suppressKeyClick = v; }
  int IsSuppressKeyClick() const { return m_suppressKeyClick; }
  // One highlighted state per inactive state and one selected state per
  // active state, as the design program asks.
  void CreateNavigaionState(int highlightedCount, int selectedCount);

 protected:
  virtual void CopyControl(const CVelkorButtonConversion& other);
  using CVelkorNavigableControl::CopyControl;

 private:
  qv::OwnedText m_pageJump;
  std::vector<CPanelButtonState> m_inactive;
  std::vector<CPanelButtonState> m_active;
  std::vector<CPanelButtonState> m_highlighted;
  std::vector<CPanelButtonState> m_selected;
  int m_suppressKeyClick = 0;
};

class CVelkorSliderConversion : public CVelkorNavigableControl {
 public:
  CVelkorSliderConversion(CPanelPageConversion* page, int inactiveStateCount);
  CVelkorSliderConversion& operator=(const CVelkorSliderConversion& other);
  ~CVelkorSliderConversion() override = default;

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Slider"; }
  int GetClassID() const override { return 17; }
  CPanelSliderState* GetInactiveState(int i) override;
  CPanelSliderState* GetHighlightedState(int i) override;
  CPanelSliderState* GetSelectedState(int i) override;
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  void SetDigitalJoin(int v) { m_digitalJoin = v; }
  int GetDigitalJoin() const { return m_digitalJoin; }
  virtual void SetSpringReturned(int v) { m_springReturned = v; }
  virtual int IsSpringReturned() const { return m_springReturned; }
  virtual void SetSuppressKeyClick(int v) { m_suppressKeyClick = v; }
  virtual int IsSuppressKeyClick() const { return m_suppressKeyClick; }
  void SetSlewRate(int v) { m_slewRate = v; }
  int GetSlewRate() const { return m_slewRate; }
  void CreateNavigaionState(int highlightedCount, int selectedCount);

 protected:
  virtual void CopyControl(const CVelkorSliderConversion& other);
  using CVelkorNavigableControl::CopyControl;

 private:
  std::vector<CPanelSliderState> m_inactive;
  std::vector<CPanelSliderState> m_highlighted;
  std::vector<CPanelSliderState> m_selected;
  int m_digitalJoin = 0;
  int m_springReturned = 0;
  int m_suppressKeyClick = 0;
  int m_slewRate = 80;
};

class CVelkorAnalogGaugeConversion : public CVelkorControlConversion {
 public:
  CVelkorAnalogGaugeConversion(CPanelPageConversion* page, int inactiveStateCount);
  CVelkorAnalogGaugeConversion& operator=(const CVelkorAnalogGaugeConversion& other);
  ~CVelkorAnalogGaugeConversion() override = default;

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Analog Gauge"; }
  int GetClassID() const override { return 18; }
  CPanelAnalogGaugeState* GetInactiveState(int i) override;
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  // The strip of the thickness centred across the rectangle: vertical for
  // a non-zero orientation, horizontal for 0.
  static RECT GetLineImagePostion(int orientation, int thickness, RECT rect);

 protected:
  virtual void CopyControl(const CVelkorAnalogGaugeConversion& other);
  using CVelkorControlConversion::CopyControl;

 private:
  std::vector<CPanelAnalogGaugeState> m_inactive;
};

// The writers that gauges and sliders share.
namespace qv::velkor {
// The analog range of a reserved join: maximum and minimum (defaults 0xFFFF
// and 0x8000) from the panel's range text "min;max" when the join is above
// 17000 on an ODN panel.
void ReservedAnalogRange(int join, unsigned& maximum, unsigned& minimum);
// Parses a range text as the ODN writers do; false when it has no values.
bool ParseAnalogRange(const char* text, unsigned& maximum, unsigned& minimum);
// The "HMDX-12" colour rule: each even colour byte raised by one, the top
// byte cleared.
unsigned long OddColour(unsigned long colour);

// A state's colours as the family writes them, from the colours, their
// flags, the frame style and the text style: a face flag of 4 or 8 is
// written as 2 (no face); a frame or text flag of 4 or 8 leaves that colour
// out (0x10000), the frame then plain (style 0) and the text unrendered
// (style 0); and a state without a face behind embossed or raised text
// (styles 2 and 3) lights that text from white.
struct StateColours {
  unsigned long face;
  unsigned faceFlag;
  unsigned long frame;
  int frameStyle;
  unsigned long text;
  int textStyle;
};
StateColours WrittenStateColours(unsigned long face, unsigned faceFlag, unsigned long frame, unsigned frameFlag,
                                 int frameStyle, unsigned long text, unsigned textFlag, int textStyle);
}  // namespace qv::velkor

class CVelkorAnimationConversion : public CVelkorControlConversion {
 public:
  CVelkorAnimationConversion(CPanelPageConversion* page, int stateCount);
  CVelkorAnimationConversion& operator=(const CVelkorAnimationConversion& other);
  ~CVelkorAnimationConversion() override = default;

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Animation"; }
  int GetClassID() const override { return 25; }
  CPanelAnimationState* GetActiveState(int i) override;
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  void SetLocalMode(int v) { m_localMode = v; }
  int IsLocalMode() const { return m_localMode; }
  void SetPlayOnce(int v) { m_playOnce = v; }
  int IsPlayOnce() const { return m_playOnce; }
  void SetFrameRate(unsigned long v) { m_frameRate = v; }
  unsigned long GetFrameRate() const { return m_frameRate; }

 private:
  std::vector<CPanelAnimationState> m_states;
  int m_localMode = 0;
  int m_playOnce = 0;
  unsigned long m_frameRate = 100;
};

// Border, clock, text and time: inactive states only, the common record.
template <class TState>
class CVelkorSimpleControl : public CVelkorControlConversion {
 public:
  CVelkorSimpleControl(CPanelPageConversion* page, int inactiveStateCount)
      : CVelkorControlConversion(page, inactiveStateCount, 0),
        m_states(inactiveStateCount > 0 ? static_cast<std::size_t>(inactiveStateCount) : 0) {}
  ~CVelkorSimpleControl() override = default;
  CVelkorSimpleControl(const CVelkorSimpleControl&) = delete;
  CVelkorSimpleControl& operator=(const CVelkorSimpleControl&) = delete;

  TState* GetInactiveState(int i) override { return (i >= 0 && i < m_inactiveStateCount) ? &m_states[i] : nullptr; }
  int Convert() override {
    SetControlType(GetControlType());
    return Export();
  }

 protected:
  // Copies the page and every inactive state.
  void CopyStatesFrom(const CVelkorSimpleControl& other) {
    m_page = other.m_page;
    for (int i = 0; i < m_inactiveStateCount && i < other.m_inactiveStateCount; ++i) m_states[i] = other.m_states[i];
  }
  template <class TSelf>
  CControlConversion* CopyAs(const TSelf& self) {
    auto* copy = new TSelf(GetPanelPage(), m_inactiveStateCount);
    copy->CControlConversion::CopyControl(self);
    copy->CPanelControlConversion::CopyControl(self);
    copy->CopyStatesFrom(self);
    return copy;
  }
  std::vector<TState> m_states;
};

class CVelkorBorderConversion : public CVelkorSimpleControl<CPanelBorderState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Border"; }
  int GetClassID() const override { return 2; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorClockConversion : public CVelkorSimpleControl<CPanelClockState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Clock"; }
  int GetClassID() const override { return 13; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorTextConversion : public CVelkorSimpleControl<CPanelTextState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Text"; }
  int GetClassID() const override { return 5; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorTimeConversion : public CVelkorSimpleControl<CPanelTimeState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Time"; }
  int GetClassID() const override { return 14; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorDigitalGaugeConversion : public CVelkorSimpleControl<CPanelDigitalGaugeState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Digital Gauge"; }
  int GetClassID() const override { return 12; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorHexGaugeConversion : public CVelkorSimpleControl<CPanelHexGaugeState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Hex Gauge"; }
  int GetClassID() const override { return 27; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorPercentConversion : public CVelkorSimpleControl<CPanelPercentState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Percent"; }
  int GetClassID() const override { return 16; }
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorImageConversion : public CVelkorSimpleControl<CPanelImageState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Image"; }
  int GetClassID() const override { return 19; }
  // States without an image resource are reported and left out of the
  // record and of its state count.
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorLineConversion : public CVelkorSimpleControl<CPanelLineState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Line"; }
  int GetClassID() const override { return 4; }
  int GetStateSize(CControlState*) override { return 20; }
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  virtual void SetNumPoints(int n) { m_numPoints = n; }
  virtual int GetNumPoints() const { return m_numPoints; }
  // Copies the points once: later calls leave the first points.
  virtual void SetPoints(const POINT* points, int count);
  virtual const POINT* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }

 private:
  int m_numPoints = 0;
  std::vector<POINT> m_points;
};

class CVelkorScriptConversion : public CVelkorSimpleControl<CPanelScriptState> {
 public:
  using CVelkorSimpleControl::CVelkorSimpleControl;
  CControlConversion* CreateCopy() override { return CopyAs(*this); }
  // Writes no record in this family.
  int Export() override;
  const char* GetControlType() const override { return "Script"; }
  int GetClassID() const override { return 35; }
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
};

class CVelkorLegendConversion : public CVelkorControlConversion {
 public:
  CVelkorLegendConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  ~CVelkorLegendConversion() override = default;
  CVelkorLegendConversion(const CVelkorLegendConversion&) = delete;
  CVelkorLegendConversion& operator=(const CVelkorLegendConversion&) = delete;

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Legend"; }
  int GetClassID() const override { return 11; }
  CPanelLegendState* GetInactiveState(int i) override;
  CPanelLegendState* GetActiveState(int i) override;
  int GetStateSize(CControlState* state) override;
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;

 private:
  std::vector<CPanelLegendState> m_inactive;
  std::vector<CPanelLegendState> m_active;
};

class CVelkorSubPageRefConversion : public CVelkorControlConversion {
 public:
  CVelkorSubPageRefConversion(CPanelPageConversion* page, int stateCount);
  ~CVelkorSubPageRefConversion() override = default;
  CVelkorSubPageRefConversion(const CVelkorSubPageRefConversion&) = delete;
  CVelkorSubPageRefConversion& operator=(const CVelkorSubPageRefConversion&) = delete;

  CControlConversion* CreateCopy() override;
  int Convert() override { return Export(); }
  int Export() override;
  const char* GetControlType() const override { return "Sub Page"; }
  int GetClassID() const override { return 10; }
  CPanelSubPageRefState* GetInactiveState(int i) override;
  using CVelkorControlConversion::PrepareControl;  // the generic family's form stays visible
  int PrepareControl(int check) override;
  int GetStateSize(CControlState*) override { return 12; }
  using CVelkorControlConversion::WriteControlState;  // the generic family's form stays visible
  void WriteControlState(CControlState* state, ByteWriter& w) override;
  void SetIniTransitionEffect(unsigned short v) { m_iniEffect = v; }
  unsigned short GetIniTransitionEffect() const { return m_iniEffect; }
  void SetFinalTransitionEffect(unsigned short v) { m_finalEffect = v; }
  unsigned short GetFinalTransitionEffect() const { return m_finalEffect; }
  void IntialExit(int count);
  void SetExitList(int exit, int exitName, int exitSubref, int index);
  int GetExit(int i) const { return ExitAt(i).exit; }
  int GetExitName(int i) const { return ExitAt(i).name; }
  int GetExitSubref(int i) const { return ExitAt(i).subref; }
  void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() override { return m_focusJoin; }
  void SetSupportNavigation(int v) { m_supportNavigation = v; }
  int IsSupportNavigation() const { return m_supportNavigation; }

 private:
  std::vector<CPanelSubPageRefState> m_states;
  unsigned short m_finalEffect = 0;
  unsigned short m_iniEffect = 0;
  struct Exit {
    int exit = 0;
    int name = 0;
    int subref = 0;
  };
  // The exit at i; all 0 outside the list.
  Exit ExitAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_exits.size() ? m_exits[static_cast<std::size_t>(i)] : Exit{};
  }
  std::vector<Exit> m_exits;
  int m_focusJoin = 0;
  int m_supportNavigation = 1;
};

// A sound: a control record on its page and a sound record in the
// project's sound list. The file name and the bytes are the caller's.
class CVelkorSoundControlConversion : public CVelkorControlConversion {
 public:
  CVelkorSoundControlConversion(CPanelPageConversion* page, int unused);
  CVelkorSoundControlConversion(const CVelkorSoundControlConversion&) = delete;
  CVelkorSoundControlConversion& operator=(const CVelkorSoundControlConversion&) = delete;

  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override;
  int Export() override { return 0; }
  const char* GetControlType() const override { return "Sound"; }
  int GetClassID() const override { return 26; }
  void SetFileName(const char* s) { m_fileName = s; }
  const char* GetFileName() const { return m_fileName; }
  void SetData(const char* d) { m_data = d; }
  const char* GetData() const { return m_data; }
  void SetDataSize(int n) { m_dataSize = n; }
  int GetDataSize() const { return m_dataSize; }

 private:
  const char* m_fileName = nullptr;
  const char* m_data = nullptr;
  int m_dataSize = 0;
};

class CVelkorVideoConversion : public CVelkorControlConversion, public CVideoWindowSettings {
 public:
  CVelkorVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CVelkorVideoConversion(const CVelkorVideoConversion& other);
  CVelkorVideoConversion& operator=(const CVelkorVideoConversion& other);
  ~CVelkorVideoConversion() override = default;

  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Video"; }
  int GetClassID() const override { return 23; }
  CPanelVideoState* GetInactiveState(int i) override;
  CPanelVideoState* GetActiveState(int i) override;
  int GetStateSize(CControlState* state) override;
  virtual int PrepareVideo(int* blockIndex);
  void WriteVideoState(CPanelVideoState* state, ByteWriter& w);
  void SetPageJumpName(const char* s) { m_pageJump.Set(s); }
  const char* GetPageJumpName() const { return m_pageJump.Get(); }

 protected:
  // The settings shared with the RGB video (fields 3-9 of a state).
  void WriteVideoSettings(ByteWriter& w) const;

 private:
  void CopyVideo(const CVelkorVideoConversion& other);
  std::vector<CPanelVideoState> m_inactive;
  std::vector<CPanelVideoState> m_active;
  qv::OwnedText m_pageJump;
};
