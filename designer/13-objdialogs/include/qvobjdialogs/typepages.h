// The "Design" pages of the display kinds, without their windows: the
// gauge's indicator, dimension and layout; the digital gauge's digits and
// decimal point; the hex gauge's digits, prefix and suffix; the clock's
// format, seconds, blinking colon and offsets; the timer's format. Each
// page holds its values and what every control shows (shown, enabled,
// checked, caption); every change the designer makes is applied to the
// object at once, and a choice already made changes nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

// What a design page shares: the dialog, its controls' looks, applying.
class CKindDesignPage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  struct Control {
    bool shown = true;
    bool enabled = true;
    bool checked = false;
    CString caption;  // empty: the resource's own
  };
  explicit CKindDesignPage(CObjectPropDialog& dialog) : m_dialog(dialog) {}
  CString GetTitle() const override { return "Design"; }
  const Control& GetControl(const char* name) const;
  CObjectPropDialog& GetDialog() const { return m_dialog; }
  // The page's window exists.
  virtual void OnInitDialog() {}
  // Shows the values with their enabling (the dialog's refresh).
  virtual void UpdateControls() = 0;
  // A multi-mode dialog locks the page.
  virtual void DisableControls() = 0;
  // Every control of the page (the window walks them).
  std::vector<std::string> ControlNames() const;

 protected:
  Control& At(const char* name) { return m_controls[name]; }
  void SetEnabled(std::initializer_list<const char*> names, bool enabled);
  void SetShown(std::initializer_list<const char*> names, bool shown);
  // The radio of a group checked, the others not.
  void CheckOne(std::initializer_list<const char*> group, const char* checked);
  void Apply();

  CObjectPropDialog& m_dialog;
  std::map<std::string, Control> m_controls;
};

// ---- Gauges (class ids 6 and 18) ----------------------------------------------------------------

class CGaugePage : public CKindDesignPage {
 public:
  static constexpr const char* kNone = "m_indicatorNone";
  static constexpr const char* kBar = "m_indicatorBar";
  static constexpr const char* kLine = "m_indicatorLine";
  static constexpr const char* kTypeGroup = "m_indicatorGroup";
  static constexpr const char* kThicknessLabel = "m_thicknessLabel";
  static constexpr const char* kThickness = "m_thickness";
  static constexpr const char* kDimensionGroup = "m_dimensionGroup";
  static constexpr const char* kOneD = "m_oneDimension";
  static constexpr const char* kTwoD = "m_twoDimensions";
  static constexpr const char* kLayoutGroup = "m_layoutGroup";
  static constexpr const char* kFirstDirection = "m_directionFirst";
  static constexpr const char* kSecondDirection = "m_directionSecond";
  static constexpr const char* kSigned = "m_gaugeSigned";
  static constexpr int kThicknessEntries = 512;

  explicit CGaugePage(CObjectPropDialog& dialog, int classId) : CKindDesignPage(dialog), m_classId(classId) {}
  SheetSlot GetSheetSlot() const override { return SheetSlot::kGauge; }
  std::vector<const char*> GetControlNames() const override;

  int m_nDimension = 0;      // 0 one-dimensional, 1 two-dimensional
  int m_nIndicatorType = 0;  // 0 bar, 1 line, 2 none
  int m_bVertical = 0;
  int m_nThickness = 0;
  int m_nBarDirection = 0;
  int m_nLineDirection = 0;
  int m_bSignedFeedback = 0;

  // The thickness list ("0" to "511") and what its box shows.
  static std::vector<CString> ThicknessEntries();
  CString GetThicknessText() const;

  void OnInitDialog() override;
  void UpdateControls() override;
  void EnableControls();
  void DisableControls() override;
  void EnableSignedFeedback(bool enabled);
  // The radios: kNone, kBar, kLine; kFirstDirection, kSecondDirection;
  // kOneD, kTwoD.
  void SelectIndicatorType(const char* radio);
  void SelectDirection(const char* radio);
  void SelectOneDimension();
  void SelectTwoDimensions();
  void OnSelchangeThickness(int index);
  void OnEditchangeThickness(const CString& text);
  void OnSignedFeedback();
  // A two-dimensional gauge's second join (the next of its join) shown
  // under the join, or hidden.
  void ShowSecondJoin() { SecondJoinLines(m_nDimension == 1); }

 private:
  void LayoutRule();
  void CheckIndicator();
  void CheckDirection();
  void SecondJoinLines(bool twoDimensional);
  int m_classId;
};

// ---- Digital gauges (class ids 12 and 81) and hex gauges -------------------------------------

class CDigitalGaugePage : public CKindDesignPage {
 public:
  static constexpr const char* kDecimal[5] = {"m_decimal0", "m_decimal1", "m_decimal2", "m_decimal3", "m_decimal4"};
  static constexpr const char* kDigits[5] = {"m_digits1", "m_digits2", "m_digits3", "m_digits4", "m_digits5"};
  static constexpr const char* kDecimalGroup = "m_decimalGroup";
  static constexpr const char* kDigitsGroup = "m_digitsGroup";
  static constexpr const char* kSigned = "m_digitalSigned";

  using CKindDesignPage::CKindDesignPage;
  SheetSlot GetSheetSlot() const override { return SheetSlot::kDigitalGauge; }
  std::vector<const char*> GetControlNames() const override;

  int m_nDigits = 0;  // 1 to 5
  int m_nDecimalPos = 0;
  int m_bSignedFeedback = 0;

  void OnInitDialog() override;
  void UpdateControls() override;
  void DisableControls() override;
  void SelectDigits(int digits);
  void SelectDecimalPos(int position);
  void OnSignedFeedback();

 private:
  void Transfer();
};

class CHexGaugePage : public CKindDesignPage {
 public:
  static constexpr const char* kPrefix = "m_hexPrefix";
  static constexpr const char* kSuffix = "m_hexSuffix";
  static constexpr const char* kModeGroup = "m_hexModeGroup";
  static constexpr const char* kDigitsGroup = "m_hexDigitsGroup";
  static constexpr const char* kDigits[4] = {"m_hexDigits1", "m_hexDigits2", "m_hexDigits3", "m_hexDigits4"};

  using CKindDesignPage::CKindDesignPage;
  SheetSlot GetSheetSlot() const override { return SheetSlot::kHexGauge; }
  std::vector<const char*> GetControlNames() const override;

  int m_nHexDigits = 0;  // 0 to 3 for one to four digits
  int m_bPrefix = 1;
  int m_bSuffix = 1;

  // The caption of a digit radio (0 to 3) by the prefix and suffix.
  CString DigitCaption(int index) const;
  void UpdateControls() override;
  void DisableControls() override;
  void SelectHexDigits(int index);
  void OnPrefix();
  void OnSuffix();

 private:
  void Transfer();
};

// ---- Clocks (class id 13) and timers (class id 14) -----------------------------------------------

class CClockPage : public CKindDesignPage {
 public:
  static constexpr const char* kHour12 = "m_hour12";
  static constexpr const char* kHour24 = "m_hour24";
  static constexpr const char* kFormatGroup = "m_clockFormatGroup";
  static constexpr const char* kDisplayGroup = "m_clockDisplayGroup";
  static constexpr const char* kSeconds = "m_clockSeconds";
  static constexpr const char* kBlinkingColon = "m_blinkingColon";
  static constexpr const char* kSigned = "m_clockSigned";
  // The offsets part, shown and enabled as one.
  static constexpr const char* kOffsetsGroup = "m_offsetsGroup";
  static constexpr const char* kHourLabel = "m_hourOffsetLabel";
  static constexpr const char* kHourOffset = "m_hourOffset";
  static constexpr const char* kMinuteLabel = "m_minuteOffsetLabel";
  static constexpr const char* kMinuteOffset = "m_minuteOffset";
  static constexpr const char* kForward = "m_offsetForward";
  static constexpr const char* kBackward = "m_offsetBackward";
  static constexpr const char* kSelectLabel = "m_offsetSelectLabel";
  static constexpr const char* kColonLabel = "m_offsetColon";
  static constexpr const char* kOffsetsLine = "m_offsetsLine";

  using CKindDesignPage::CKindDesignPage;
  SheetSlot GetSheetSlot() const override { return SheetSlot::kClock; }
  std::vector<const char*> GetControlNames() const override;

  int m_nHourFormat = 0;  // 0 12-hour, 1 24-hour
  int m_bBlinkingColon = 0;
  int m_bSeconds = 0;
  int m_nHourOffset = 0;  // negative: backward
  int m_nMinuteOffset = 0;
  int m_bForward = 1;
  int m_bSignedFeedback = 0;
  int m_bOffsetsShown = 0;

  const std::vector<CString>& GetHourEntries() const { return m_hours; }
  const std::vector<CString>& GetMinuteEntries() const { return m_minutes; }
  int GetHourSelection() const { return m_hourSel; }
  int GetMinuteSelection() const { return m_minuteSel; }

  void OnInitDialog() override;
  void UpdateControls() override;
  void EnableControls();
  void DisableControls() override;
  void SelectHourFormat(const char* radio);
  void SelectDirection(const char* radio);
  void OnBlinkingColon();
  void OnSeconds();
  void OnSignedFeedback();
  // An entry chosen: its number (with its sign) becomes the offset.
  void OnSelchangeHourOffset(int index);
  void OnSelchangeMinuteOffset(int index);

 private:
  void FillOffsetLists();
  void Transfer();
  void EnableAll(bool enabled);
  std::vector<CString> m_hours, m_minutes;
  int m_hourSel = -1, m_minuteSel = -1;
};

class CAnalogTimePage : public CKindDesignPage {
 public:
  static constexpr const char* kFormatGroup = "m_timeFormatGroup";
  static constexpr const char* kHms = "m_timeHms";
  static constexpr const char* kMs = "m_timeMs";
  static constexpr const char* kSigned = "m_timeSigned";

  using CKindDesignPage::CKindDesignPage;
  SheetSlot GetSheetSlot() const override { return SheetSlot::kAnalogTime; }
  std::vector<const char*> GetControlNames() const override { return {kHms, kMs, kSigned}; }

  int m_nFormat = 0;  // 0 HH:MM:SS, 1 MM:SS
  int m_bSignedFeedback = 0;

  void OnInitDialog() override;
  void UpdateControls() override;
  void DisableControls() override;
  void SelectFormat(const char* radio);
  void OnSignedFeedback();

 private:
  void Transfer();
};

// The date's "Design" page: its format, one of six shown by example; a
// click on one (the chosen one too) applies it to the object at once.
class CADatePage : public CKindDesignPage {
 public:
  static constexpr const char* kFormatGroup = "m_dateFormatGroup";
  // The radio buttons of the formats 0 to 5.
  static constexpr const char* kFormats[6] = {"m_dateFormat0", "m_dateFormat1", "m_dateFormat2",
                                              "m_dateFormat3", "m_dateFormat4", "m_dateFormat5"};
  // What each shows.
  static constexpr const char* kExamples[6] = {"09/28/2004", "09/28/04", "09/28", "2004-09-28", "04-09-28", "09-28"};

  using CKindDesignPage::CKindDesignPage;
  SheetSlot GetSheetSlot() const override { return SheetSlot::kDate; }
  std::vector<const char*> GetControlNames() const override {
    return {kFormats[0], kFormats[1], kFormats[2], kFormats[3], kFormats[4], kFormats[5]};
  }

  int m_nFormat = 0;

  void UpdateControls() override;
  void DisableControls() override;
  void SelectFormat(int format);

 private:
  void Transfer();
  void EnableAll(bool enabled);
};

// The design page of the object's kind (null for the other kinds), and
// the transfers with the state the object shows.
std::unique_ptr<CKindDesignPage> NewDesignPage(CObjectPropDialog& dialog, CDrawObj& object);
CKindDesignPage* DesignPageOf(const CObjectPropSheet& sheet);
void LoadDesignPage(CKindDesignPage& page, CDrawObj& object);
void StoreDesignPage(const CKindDesignPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
