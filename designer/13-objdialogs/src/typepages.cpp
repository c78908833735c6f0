/*
 * Implements the design pages for gauges, digital and hex gauges, clocks, timers and dates.
 * NewDesignPage picks the page for an object's class, LoadDesignPage fills its values from the
 * edited state and StoreDesignPage writes them back. In between, the handlers change a page value,
 * bring the controls in line with it and call ApplyChanges on the dialog. Enabled, shown and
 * checked flags live in a map of named controls, and Show follows once they are settled.
 * UpdateControls rebuilds those flags from the page values, so it belongs after a load.
 */
#include "qvobjdialogs/typepages.h"

#include <cstdio>
#include <cstdlib>

#include "qvcore/decimaltext.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/textstates.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

namespace {

// These numbers are compared with GetClassID in NewDesignPage, so they must match the object
// classes and cannot be renumbered here.
enum DesignClass : int {
  kGaugeClass = 6,
  kEarlierSliderClass = 7,
  kDigitalGaugeClass = 12,
  kClockClass = 13,
  kTimeClass = 14,
  kDateClass = 15,
  kSliderGaugeClass = 17,
  kPanelGaugeClass = 18,
  kHexGaugeClass = 27,
  kDigitalGaugeAltClass = 81,
};

// "&Signed Feedback" on the rich panels, the dialogs of panel code 9 or
// 10, or where the panel lists it (property 1323).
bool OffersSignedFeedback(const CObjectPropDialog& dialog, bool askPanel) {
  if (IsRichPanelFamily(dialog.GetPanel()) || dialog.GetPanelCode() == 9 || dialog.GetPanelCode() == 10) return true;
  // Asked last and only if the caller wants it; the timer page passes false and so goes by the
  // panel family and code alone. The answer 2 means the box is offered.
  return askPanel && dialog.GetPanel().IsPropSupport(pnl::kPropSignedFeedback, 0, -1) == 2;
}

}  // namespace

// ---- The shared part ------------------------------------------------------------------------------

const CKindDesignPage::Control& CKindDesignPage::GetControl(const char* name) const {
  // One shared default stands in for a name without an entry, so asking about a control does not
  // create it.
  static const Control kDefault;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kDefault : found->second;
}

std::vector<std::string> CKindDesignPage::ControlNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_controls) names.push_back(entry.first);
  return names;
}

void CKindDesignPage::SetEnabled(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) At(name).enabled = enabled;
}

void CKindDesignPage::SetShown(std::initializer_list<const char*> names, bool shown) {
  for (const char* name : names) At(name).shown = shown;
}

// Makes a group behave as radio buttons: the one match is checked and the others are cleared. A
// null `checked` clears the whole group. Names are compared by their text, not by pointer.
void CKindDesignPage::CheckOne(std::initializer_list<const char*> group, const char* checked) {
  for (const char* name : group) At(name).checked = checked && std::string(name) == checked;
}

// The page's values must be final before this call, since the dialog applies them before Show
// runs.
void CKindDesignPage::Apply() {
  m_dialog.ApplyChanges(0);
  Show();
}

// ---- Gauge ----------------------------------------------------------------------------------------

std::vector<const char*> CGaugePage::GetControlNames() const {
  return {kNone, kBar, kLine, kThickness, kOneD, kTwoD, kFirstDirection, kSecondDirection, kSigned};
}

// Entry i reads as the number i, which is why OnSelchangeThickness can store the list index as the
// thickness.
std::vector<CString> CGaugePage::ThicknessEntries() {
  std::vector<CString> entries;
  for (int i = 0; i < kThicknessEntries; ++i) entries.push_back(qv::DecimalText(i));
  return entries;
}

CString CGaugePage::GetThicknessText() const { return qv::DecimalText(m_nThickness); }

void CGaugePage::OnInitDialog() {
  // The gauge of class 18 has no choice without an indicator, so that radio is hidden for it.
  At(kNone).shown = m_classId != kPanelGaugeClass;
  At(kSigned).shown = OffersSignedFeedback(m_dialog, true);
  At(kSigned).checked = m_bSignedFeedback != 0;
}

void CGaugePage::EnableControls() {
  SetEnabled({kNone, kBar, kLine, kOneD, kFirstDirection, kSecondDirection, kThickness, kTypeGroup, kDimensionGroup,
              kLayoutGroup, kThicknessLabel},
             true);
  const int compiler = GetPanel().GetCompilerType();
  // Compiler types 12, 13 and 14 start without the two-dimensional choice, and 13 loses the bar,
  // line and thickness choices too. LayoutRule runs after this in UpdateControls and has the last
  // word on several of these controls.
  At(kTwoD).enabled = compiler != 12 && compiler != 13 && compiler != 14;
  if (compiler == 13)
    SetEnabled({kBar, kLine, kOneD, kTwoD, kThickness, kDimensionGroup, kLayoutGroup, kThicknessLabel}, false);
}

void CGaugePage::DisableControls() {
  SetEnabled({kNone, kBar, kLine, kOneD, kTwoD, kFirstDirection, kSecondDirection, kThickness, kTypeGroup,
              kDimensionGroup, kLayoutGroup, kThicknessLabel},
             false);
  Show();
}

void CGaugePage::EnableSignedFeedback(bool enabled) {
  At(kSigned).enabled = enabled;
  At(kSigned).checked = m_bSignedFeedback != 0;
  Show();
}

void CGaugePage::CheckIndicator() {
  // Type 2 is no indicator and 0 is the bar; 1 or another number shows as the line.
  CheckOne({kNone, kBar, kLine}, m_nIndicatorType == 2 ? kNone : m_nIndicatorType == 0 ? kBar : kLine);
}

void CGaugePage::CheckDirection() {
  // Bar and line each keep their own direction, so switching between them brings back the earlier
  // choice. Without an indicator the value is -1 and neither direction is checked.
  const int direction = m_nIndicatorType == 0 ? m_nBarDirection : m_nIndicatorType == 1 ? m_nLineDirection : -1;
  CheckOne({kFirstDirection, kSecondDirection}, direction == 0   ? kFirstDirection
                                                : direction == 1 ? kSecondDirection
                                                                 : nullptr);
  CheckOne({kOneD, kTwoD}, m_nDimension == 0 ? kOneD : kTwoD);
  At(kSigned).checked = m_bSignedFeedback != 0;
}

// Settles what the dimension and the indicator allow together. The dimension comes first because
// it can change the indicator type, which then decides the thickness box and the captions.
void CGaugePage::LayoutRule() {
  const int compiler = GetPanel().GetCompilerType();
  if (m_nDimension == 1) {
    SetEnabled({kFirstDirection, kSecondDirection, kBar, kLayoutGroup}, false);
    // A bar cannot be two-dimensional and becomes a line. Type 2, no indicator, is left as it is.
    if (m_nIndicatorType == 0) m_nIndicatorType = 1;
    CheckIndicator();
  } else {
    SetEnabled({kFirstDirection, kSecondDirection, kBar}, true);
  }
  if (m_nIndicatorType != 0) {
    // A thickness belongs to the line alone, so with no indicator the box stays disabled as well.
    At(kThickness).enabled = m_nIndicatorType == 1;
    At(kOneD).enabled = true;
    At(kTwoD).enabled = compiler != 12;
    At(kLayoutGroup).enabled = m_nDimension == 0;
    At(kFirstDirection).caption = "&Horizontal";
    At(kSecondDirection).caption = "&Vertical";
  } else {
    At(kThickness).enabled = false;
    At(kOneD).enabled = compiler != 13;
    At(kTwoD).enabled = compiler != 12 && compiler != 13 && compiler != 14;
    At(kLayoutGroup).enabled = m_nDimension == 0;
    // The same two radios mean different things for a bar, depending on its orientation: direction
    // 0 is bottom to top when vertical and left to right when horizontal.
    At(kFirstDirection).caption = m_bVertical ? "&Bottom to Top" : "&Left to Right";
    At(kSecondDirection).caption = m_bVertical ? "&Top to Bottom" : "&Right to Left";
  }
}

void CGaugePage::UpdateControls() {
  EnableControls();
  const int compiler = GetPanel().GetCompilerType();
  if (m_dialog.GetObject()) {
    const CDlgPosition* position = m_dialog.GetPositionDialog();
    // The orientation follows the shape: 100 wide and 40 high is horizontal, while a square of 50
    // by 50 counts as vertical. Without a position dialog the loaded value stays.
    if (position) m_bVertical = position->GetHeight() < position->GetWidth() ? 0 : 1;
    if (compiler == 13) m_bVertical = 0;
  }
  LayoutRule();
  CheckIndicator();
  // On compiler type 5 the main join can dictate signed feedback: with flag 2 it is switched on
  // and the box locked. This has to come before CheckDirection, which sets the box's check mark
  // from the value.
  if (compiler == 5)
    if (CDrawObj* object = m_dialog.GetObject(); object && GetPanel().GetResAnalogFlag(object->GetMainJoin()) == 2) {
      m_bSignedFeedback = 1;
      At(kSigned).enabled = false;
    }
  CheckDirection();
  Show();
}

// Shows or hides the second join in the join dialog. Nothing happens if the dialog has no join
// section of this type.
void CGaugePage::SecondJoinLines(bool twoDimensional) {
  auto* join = dynamic_cast<CDlgJoin*>(m_dialog.GetJoinDialog());
  if (!join) return;
  // A two-dimensional gauge takes its second axis on the next join.
  if (!twoDimensional || !join->GetControls().radiosShown) {
    join->ShowSecondJoin(FALSE, CString());
    return;
  }
  // Join 12 shows "13" as the second one; a join below 1 is not assigned, so the text stays
  // "NONE".
  CString text = "NONE";
  if (join->GetJoin() >= 1) text.Format("%u", static_cast<unsigned>(join->GetJoin() + 1));
  join->ShowSecondJoin(TRUE, text);
}

void CGaugePage::SelectIndicatorType(const char* radio) {
  const std::string which = radio;
  // An unknown name keeps the current type and so ends at the next line without applying anything.
  const int type = which == kNone ? 2 : which == kBar ? 0 : which == kLine ? 1 : m_nIndicatorType;
  if (type == m_nIndicatorType) return;
  m_nIndicatorType = type;
  CheckIndicator();
  // The box is switched off while the change is applied; LayoutRule turns it on again if the new
  // type is the line.
  At(kThickness).enabled = false;
  m_dialog.ApplyChanges(0);
  LayoutRule();
  CheckDirection();
  Show();
}

void CGaugePage::SelectDirection(const char* radio) {
  const int value = std::string(radio) == kFirstDirection ? 0 : 1;
  // With no indicator there is no direction to keep, so the pointer is null and the values are
  // applied without storing one.
  int* direction = m_nIndicatorType == 0 ? &m_nBarDirection : m_nIndicatorType == 1 ? &m_nLineDirection : nullptr;
  if (direction) {
    if (*direction == value) return;
    *direction = value;
    CheckDirection();
  }
  Apply();
}

// Going back to one dimension enables the bar radio again but does not restore a bar that
// LayoutRule had turned into a line.
void CGaugePage::SelectOneDimension() {
  if (m_nDimension != 1) return;
  m_nDimension = 0;
  CheckDirection();
  m_dialog.ApplyChanges(0);
  LayoutRule();
  CheckDirection();
  SecondJoinLines(false);
  Show();
}

void CGaugePage::SelectTwoDimensions() {
  if (m_nDimension != 0) return;
  m_nDimension = 1;
  CheckDirection();
  // Runs before ApplyChanges, unlike in SelectOneDimension, because it may turn a bar into a line
  // and the applied values must already hold that.
  LayoutRule();
  m_dialog.ApplyChanges(0);
  SecondJoinLines(true);
  Show();
}

void CGaugePage::OnSelchangeThickness(int index) {
  // A negative index means that no entry is selected.
  if (index < 0) return;
  m_nThickness = index;
  Apply();
}

void CGaugePage::OnEditchangeThickness(const CString& text) {
  // No range is enforced on a typed number.
  m_nThickness = std::atoi(text.GetString());
  Apply();
}

void CGaugePage::OnSignedFeedback() {
  m_bSignedFeedback = m_bSignedFeedback ? 0 : 1;
  At(kSigned).checked = m_bSignedFeedback != 0;
  Apply();
}

// ---- Digital gauge --------------------------------------------------------------------------------

std::vector<const char*> CDigitalGaugePage::GetControlNames() const {
  std::vector<const char*> names(std::begin(kDecimal), std::end(kDecimal));
  names.insert(names.end(), std::begin(kDigits), std::end(kDigits));
  names.push_back(kSigned);
  return names;
}

void CDigitalGaugePage::OnInitDialog() { At(kSigned).shown = OffersSignedFeedback(m_dialog, true); }

// Digits count from 1 and decimal positions from 0: three digits check kDigits[2], and position 3
// checks kDecimal[3].
void CDigitalGaugePage::Transfer() {
  for (int i = 0; i < 5; ++i) {
    At(kDigits[i]).checked = m_nDigits == i + 1;
    At(kDecimal[i]).checked = m_nDecimalPos == i;
  }
  At(kSigned).checked = m_bSignedFeedback != 0;
}

void CDigitalGaugePage::UpdateControls() {
  for (const char* name : kDecimal) At(name).enabled = true;
  for (const char* name : kDigits) At(name).enabled = true;
  SetEnabled({kDecimalGroup, kDigitsGroup}, true);
  // A decimal point at position p needs more than p digits.
  for (int p = 1; p <= 4 && p <= m_nDecimalPos; ++p) {
    for (int n = 1; n <= p; ++n) At(kDigits[n - 1]).enabled = false;
    if (m_nDigits <= p) m_nDigits = p + 1;
  }
  Transfer();
  Show();
}

void CDigitalGaugePage::DisableControls() {
  for (const char* name : kDecimal) At(name).enabled = false;
  for (const char* name : kDigits) At(name).enabled = false;
  SetEnabled({kDecimalGroup, kDigitsGroup}, false);
  Show();
}

void CDigitalGaugePage::SelectDigits(int digits) {
  if (digits < 1 || digits > 5 || digits == m_nDigits) return;
  m_nDigits = digits;
  Transfer();
  Apply();
}

void CDigitalGaugePage::SelectDecimalPos(int position) {
  if (position < 0 || position > 4 || position == m_nDecimalPos) return;
  m_nDecimalPos = position;
  // Raises the digits to make room: position 3 with two digits gives four. A count that is already
  // large enough is not reduced when the position drops.
  if (position >= 1 && m_nDigits <= position) m_nDigits = position + 1;
  Transfer();
  // Enables as well as disables, so moving the point back to 0 makes all five digit counts
  // available again.
  for (int n = 1; n <= 5; ++n) At(kDigits[n - 1]).enabled = n > position;
  Apply();
}

void CDigitalGaugePage::OnSignedFeedback() {
  m_bSignedFeedback = m_bSignedFeedback ? 0 : 1;
  Transfer();
  Apply();
}

// ---- Hex gauge ------------------------------------------------------------------------------------

std::vector<const char*> CHexGaugePage::GetControlNames() const {
  return {kPrefix, kSuffix, kDigits[0], kDigits[1], kDigits[2], kDigits[3]};
}

// The index counts from 0, so index 2 gives three digits: "FFF", or "0xFFFH" with both prefix and
// suffix. An index outside 0 to 3 gives an empty caption.
CString CHexGaugePage::DigitCaption(int index) const {
  if (index < 0 || index > 3) return CString();
  CString caption = m_bPrefix ? "0x" : "";
  for (int i = 0; i <= index; ++i) caption += "F";
  if (m_bSuffix) caption += "H";
  return caption;
}

void CHexGaugePage::Transfer() {
  for (int i = 0; i < 4; ++i) {
    At(kDigits[i]).checked = m_nHexDigits == i;
    // The captions spell out prefix and suffix, so they are rebuilt on each transfer and not just
    // when the page opens.
    At(kDigits[i]).caption = DigitCaption(i);
  }
  At(kPrefix).checked = m_bPrefix != 0;
  At(kSuffix).checked = m_bSuffix != 0;
}

void CHexGaugePage::UpdateControls() {
  SetEnabled({kModeGroup, kDigitsGroup, kDigits[0], kDigits[1], kDigits[2], kDigits[3], kPrefix}, true);
  // Panel code 1 shows no suffix.
  const bool suffix = m_dialog.GetPanelCode() != 1;
  At(kSuffix).enabled = suffix;
  // The flag is cleared, not just the box disabled, and before Transfer, so the captions lose
  // their "H" too.
  if (!suffix) m_bSuffix = 0;
  Transfer();
  Show();
}

void CHexGaugePage::DisableControls() {
  SetEnabled({kModeGroup, kDigitsGroup, kDigits[0], kDigits[1], kDigits[2], kDigits[3], kPrefix, kSuffix}, false);
  Show();
}

void CHexGaugePage::SelectHexDigits(int index) {
  if (index < 0 || index > 3 || index == m_nHexDigits) return;
  m_nHexDigits = index;
  Transfer();
  Apply();
}

void CHexGaugePage::OnPrefix() {
  m_bPrefix = m_bPrefix ? 0 : 1;
  Transfer();
  Apply();
}

void CHexGaugePage::OnSuffix() {
  // A handler can be called for a disabled box; without this test panel code 1 could get a suffix
  // after all.
  if (!GetControl(kSuffix).enabled) return;
  m_bSuffix = m_bSuffix ? 0 : 1;
  Transfer();
  Apply();
}

// ---- Clock ----------------------------------------------------------------------------------------

std::vector<const char*> CClockPage::GetControlNames() const {
  return {kHour12, kHour24, kSeconds, kBlinkingColon, kForward, kBackward, kHourOffset, kMinuteOffset, kSigned};
}

// Works out which clock options the panel has. Signed feedback stays hidden here, though its value
// is still loaded and stored.
void CClockPage::OnInitDialog() {
  At(kSigned).shown = false;
  const int code = GetPanel().GetPanelCode();
  if (code == 1) SetShown({kBlinkingColon, kSeconds, kDisplayGroup}, false);
  bool offsets = false;
  // Panel code 8 has neither a blinking colon nor offsets. Other panels get the offsets by family,
  // by compiler type 12 or by the answer 2 for the signed value.
  if (code == 8)
    At(kBlinkingColon).shown = false;
  else
    offsets = IsPanelCode348(GetPanel()) || GetPanel().GetCompilerType() == 12 ||
              GetPanel().IsPropSupport(pnl::kPropSignedValue, 0, -1) == 2;
  // Remembered because UpdateControls must work out the direction and fill the lists only where
  // the offsets are shown.
  m_bOffsetsShown = offsets ? 1 : 0;
  SetShown({kOffsetsGroup, kHourLabel, kHourOffset, kMinuteLabel, kMinuteOffset, kForward, kBackward, kSelectLabel,
            kColonLabel, kOffsetsLine},
           offsets);
  // These two queries can only hide: the answer 1 takes a control away, and other answers leave
  // what the panel code decided.
  if (GetPanel().IsPropSupport(pnl::kPropBlinkingColon, 0, -1) == 1) At(kBlinkingColon).shown = false;
  if (GetPanel().IsPropSupport(pnl::kPropClockSeconds, 0, -1) == 1) SetShown({kSeconds, kDisplayGroup}, false);
}

void CClockPage::EnableAll(bool enabled) {
  SetEnabled({kHour12, kHour24, kFormatGroup, kDisplayGroup, kBlinkingColon, kSeconds, kOffsetsGroup, kHourLabel,
              kHourOffset, kMinuteLabel, kMinuteOffset, kForward, kBackward, kSelectLabel, kColonLabel, kOffsetsLine},
             enabled);
}

void CClockPage::EnableControls() { EnableAll(true); }

void CClockPage::DisableControls() {
  EnableAll(false);
  Show();
}

void CClockPage::FillOffsetLists() {
  auto fill = [this](std::vector<CString>& entries, int count, int offset, int& selection) {
    entries.clear();
    for (int i = 0; i < count; ++i) {
      CString entry;
      // Entry 0 has no sign in either direction, so the backward list starts "0", "-1", "-2" and
      // has no "-0".
      if (m_bForward == 1 || i == 0)
        entry.Format("%d", i);
      else
        entry.Format("%s%d", "-", i);
      entries.push_back(entry);
    }
    // The first entry that begins with the offset's text.
    const CString wanted = qv::DecimalText(offset);
    // Stays -1 if nothing matches. Offset -2 finds "-2" at index 2, which comes before "-20"; an
    // hour offset of 30 matches no entry from 0 to 23.
    selection = -1;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].Left(wanted.GetLength()) == wanted) {
        selection = static_cast<int>(i);
        break;
      }
  };
  fill(m_hours, 24, m_nHourOffset, m_hourSel);
  fill(m_minutes, 60, m_nMinuteOffset, m_minuteSel);
}

void CClockPage::Transfer() {
  CheckOne({kHour12, kHour24}, m_nHourFormat == 0 ? kHour12 : kHour24);
  At(kBlinkingColon).checked = m_bBlinkingColon != 0;
  At(kSeconds).checked = m_bSeconds != 0;
  At(kSigned).checked = m_bSignedFeedback != 0;
  CheckOne({kForward, kBackward}, m_bForward == 1 ? kForward : kBackward);
}

void CClockPage::UpdateControls() {
  EnableControls();
  if (m_bOffsetsShown) {
    // The direction is not stored but read from the signs: one negative offset is enough for
    // backward, and two zeros give forward. It must be set before the lists are filled, as their
    // entries carry its sign.
    m_bForward = m_nHourOffset < 0 || m_nMinuteOffset < 0 ? 0 : 1;
    FillOffsetLists();
  }
  Transfer();
  Show();
}

void CClockPage::SelectHourFormat(const char* radio) {
  const int format = std::string(radio) == kHour24 ? 1 : 0;
  if (format == m_nHourFormat) return;
  m_nHourFormat = format;
  Transfer();
  Apply();
}

void CClockPage::SelectDirection(const char* radio) {
  const bool forward = std::string(radio) == kForward;
  if (forward == (m_bForward == 1)) return;
  m_bForward = forward ? 1 : 0;
  // Both offsets change sign together, so 5 hours 30 minutes forward becomes -5 and -30. The lists
  // are refilled afterwards, because their entries and the selection depend on the new direction.
  m_nHourOffset = -m_nHourOffset;
  m_nMinuteOffset = -m_nMinuteOffset;
  FillOffsetLists();
  Transfer();
  Apply();
}

void CClockPage::OnBlinkingColon() {
  m_bBlinkingColon = m_bBlinkingColon ? 0 : 1;
  Transfer();
  Apply();
}

void CClockPage::OnSeconds() {
  m_bSeconds = m_bSeconds ? 0 : 1;
  Transfer();
  Apply();
}

void CClockPage::OnSignedFeedback() {
  m_bSignedFeedback = m_bSignedFeedback ? 0 : 1;
  Transfer();
  Apply();
}

void CClockPage::OnSelchangeHourOffset(int index) {
  if (index < 0 || index >= static_cast<int>(m_hours.size())) return;
  m_hourSel = index;
  // The entry's text already carries the sign, so "-5" in the backward list is stored as -5
  // without asking for the direction.
  m_nHourOffset = std::atoi(m_hours[static_cast<size_t>(index)].GetString());
  Apply();
}

void CClockPage::OnSelchangeMinuteOffset(int index) {
  if (index < 0 || index >= static_cast<int>(m_minutes.size())) return;
  m_minuteSel = index;
  m_nMinuteOffset = std::atoi(m_minutes[static_cast<size_t>(index)].GetString());
  Apply();
}

// ---- Timer ----------------------------------------------------------------------------------------

void CAnalogTimePage::OnInitDialog() { At(kSigned).shown = OffersSignedFeedback(m_dialog, false); }

void CAnalogTimePage::Transfer() {
  // Format 0 is the first radio; a nonzero value shows as the second.
  CheckOne({kHms, kMs}, m_nFormat == 0 ? kHms : kMs);
  At(kSigned).checked = m_bSignedFeedback != 0;
}

void CAnalogTimePage::UpdateControls() {
  SetEnabled({kHms, kMs, kFormatGroup}, true);
  Transfer();
  Show();
}

void CAnalogTimePage::DisableControls() {
  SetEnabled({kHms, kMs, kFormatGroup}, false);
  Show();
}

void CAnalogTimePage::SelectFormat(const char* radio) {
  const int format = std::string(radio) == kMs ? 1 : 0;
  if (format == m_nFormat) return;
  m_nFormat = format;
  Transfer();
  Apply();
}

void CAnalogTimePage::OnSignedFeedback() {
  m_bSignedFeedback = m_bSignedFeedback ? 0 : 1;
  Transfer();
  Apply();
}

// ---- Date ------------------------------------------------------------------------------------------

void CADatePage::Transfer() {
  // A format outside 0 to 5 is shown as the first one but kept in m_nFormat, so opening the page
  // does not alter it.
  const int shown = m_nFormat >= 0 && m_nFormat < 6 ? m_nFormat : 0;
  for (int i = 0; i < 6; ++i) At(kFormats[i]).checked = i == shown;
}

void CADatePage::EnableAll(bool enabled) {
  At(kFormatGroup).enabled = enabled;
  for (const char* name : kFormats) At(name).enabled = enabled;
}

void CADatePage::UpdateControls() {
  EnableAll(true);
  Transfer();
  Show();
}

void CADatePage::DisableControls() {
  EnableAll(false);
  Show();
}

void CADatePage::SelectFormat(int format) {
  // The same format is not skipped here as on the other pages: picking the radio that stands in
  // for an out-of-range value still has to store it.
  if (format < 0 || format >= 6) return;
  m_nFormat = format;
  Transfer();
  Apply();
}

// ---- The kinds' dialogs ---------------------------------------------------------------------------

std::unique_ptr<CKindDesignPage> NewDesignPage(CObjectPropDialog& dialog, CDrawObj& object) {
  // Returns null for a class without a design page, which the caller has to allow for. The gauge
  // page also gets the class number, since four classes share it and one of them hides a radio.
  switch (object.GetClassID()) {
    case kGaugeClass:
    case kEarlierSliderClass:
    case kSliderGaugeClass:
    case kPanelGaugeClass: return std::make_unique<CGaugePage>(dialog, object.GetClassID());
    case kDigitalGaugeClass:
    case kDigitalGaugeAltClass: return std::make_unique<CDigitalGaugePage>(dialog);
    case kHexGaugeClass: return std::make_unique<CHexGaugePage>(dialog);
    case kClockClass: return std::make_unique<CClockPage>(dialog);
    case kTimeClass: return std::make_unique<CAnalogTimePage>(dialog);
    case kDateClass: return std::make_unique<CADatePage>(dialog);
    default: return nullptr;
  }
}

// Returns the first design page found in these slots. A page class with a slot of its own must be
// added here, or it will not be found.
CKindDesignPage* DesignPageOf(const CObjectPropSheet& sheet) {
  for (SheetSlot slot : {SheetSlot::kGauge, SheetSlot::kDigitalGauge, SheetSlot::kHexGauge, SheetSlot::kClock,
                         SheetSlot::kAnalogTime, SheetSlot::kDate})
    if (auto* page = dynamic_cast<CKindDesignPage*>(sheet.FindPage(slot))) return page;
  return nullptr;
}

// The pages' values are the property catalogue's fields of the edited
// state, read and written through its accessors (a state that does not
// keep a field leaves the page's value as it is).
void LoadDesignPage(CKindDesignPage& page, CDrawObj& object) {
  // Without an edited state the page keeps the values it already has.
  CDrawObjPropState* state = EditedState(object);
  if (!state) return;
  const auto load = [&](int& value, int id) {
    qv::propgrid::ReadField(qv::propgrid::kDialogRoad, id, object, state, value);
  };
  if (auto* gauge = dynamic_cast<CGaugePage*>(&page)) {
    load(gauge->m_nDimension, prop::FieldLineStyle);
    load(gauge->m_nIndicatorType, prop::FieldBarOrLine);
    load(gauge->m_bVertical, prop::FieldGaugeDirection);
    load(gauge->m_nBarDirection, prop::FieldGaugePolarity);
    load(gauge->m_nLineDirection, prop::FieldGaugeLineOrientation);
    load(gauge->m_nThickness, prop::FieldGaugeLineThickness);
    // Signed feedback is read only if the state has the bar-or-line field, the same test that
    // guards the whole gauge in StoreDesignPage.
    if (qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldBarOrLine, object, state))
      load(gauge->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (auto* digital = dynamic_cast<CDigitalGaugePage*>(&page)) {
    // The digits field tells whether this state holds digital gauge values at all; without it none
    // of the three values is read. Clock and timer use their format fields in the same way.
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldDigits, object, state)) return;
    load(digital->m_nDigits, prop::FieldDigits);
    load(digital->m_nDecimalPos, prop::FieldDecimalPosition);
    load(digital->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (auto* hex = dynamic_cast<CHexGaugePage*>(&page)) {
    load(hex->m_nHexDigits, prop::FieldHexDigits);
    load(hex->m_bPrefix, prop::FieldHexPrefix);
    load(hex->m_bSuffix, prop::FieldHexSuffix);
  } else if (auto* clock = dynamic_cast<CClockPage*>(&page)) {
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldTwentyFourHour, object, state)) return;
    load(clock->m_nHourFormat, prop::FieldTwentyFourHour);
    load(clock->m_bBlinkingColon, prop::FieldFlashingColon);
    load(clock->m_bSeconds, prop::FieldShowSeconds);
    load(clock->m_nHourOffset, prop::FieldHourOffset);
    load(clock->m_nMinuteOffset, prop::FieldMinuteOffset);
    load(clock->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (auto* time = dynamic_cast<CAnalogTimePage*>(&page)) {
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldTimerFormat, object, state)) return;
    load(time->m_nFormat, prop::FieldTimerFormat);
    load(time->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (auto* date = dynamic_cast<CADatePage*>(&page)) {
    load(date->m_nFormat, prop::FieldDateFormat);
  }
}

// Mirror image of LoadDesignPage: a value added to a page needs a line in both, with the same
// field, or edits will not survive a round trip.
void StoreDesignPage(const CKindDesignPage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  if (!state) return;
  const auto store = [&](int value, int id) {
    qv::propgrid::WriteField(qv::propgrid::kDialogRoad, id, object, state, value);
  };
  if (const auto* gauge = dynamic_cast<const CGaugePage*>(&page)) {
    // Guards all the gauge's writes, while loading guards signed feedback alone. A state without
    // this field is left unchanged.
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldBarOrLine, object, state)) return;
    store(gauge->m_nDimension, prop::FieldLineStyle);
    store(gauge->m_nIndicatorType, prop::FieldBarOrLine);
    store(gauge->m_bVertical, prop::FieldGaugeDirection);
    store(gauge->m_nBarDirection, prop::FieldGaugePolarity);
    store(gauge->m_nLineDirection, prop::FieldGaugeLineOrientation);
    store(gauge->m_nThickness, prop::FieldGaugeLineThickness);
    store(gauge->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (const auto* digital = dynamic_cast<const CDigitalGaugePage*>(&page)) {
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldDigits, object, state)) return;
    store(digital->m_nDigits, prop::FieldDigits);
    store(digital->m_nDecimalPos, prop::FieldDecimalPosition);
    store(digital->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (const auto* hex = dynamic_cast<const CHexGaugePage*>(&page)) {
    // The hex values have no test for the whole set; each one goes to WriteField on its own, and
    // the date format does too.
    store(hex->m_nHexDigits, prop::FieldHexDigits);
    store(hex->m_bPrefix, prop::FieldHexPrefix);
    store(hex->m_bSuffix, prop::FieldHexSuffix);
  } else if (const auto* clock = dynamic_cast<const CClockPage*>(&page)) {
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldTwentyFourHour, object, state)) return;
    store(clock->m_nHourFormat, prop::FieldTwentyFourHour);
    store(clock->m_bBlinkingColon, prop::FieldFlashingColon);
    store(clock->m_bSeconds, prop::FieldShowSeconds);
    store(clock->m_nHourOffset, prop::FieldHourOffset);
    store(clock->m_nMinuteOffset, prop::FieldMinuteOffset);
    store(clock->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (const auto* time = dynamic_cast<const CAnalogTimePage*>(&page)) {
    if (!qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldTimerFormat, object, state)) return;
    store(time->m_nFormat, prop::FieldTimerFormat);
    store(time->m_bSignedFeedback, prop::FieldSignedFeedback);
  } else if (const auto* date = dynamic_cast<const CADatePage*>(&page)) {
    store(date->m_nFormat, prop::FieldDateFormat);
  }
}

const qvpanelcaps::PanelRef& CKindDesignPage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
