/*
 * Holds an editable copy of a project's handheld hard-key settings and checks each kind of edit
 * before taking it. Open loads the copy from the project data and pulls the voltages into range;
 * the edit methods then change m_values, and accepted edits end in Accept, which flags the change,
 * marks the project modified and runs the callback. The project data itself changes when
 * StoreSettings copies the values back. Without a document, or with an empty hard-key list in the
 * project, loading and storing do nothing.
 */
#include "qvwinmodels/hardbtncustom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows::hardkeys {

namespace {

// Voltages are held as whole hundredths, so 200 stands for 2.00 and 600 for 6.00.
constexpr int kVoltageLowest = 200, kVoltageHighest = 600;

bool IsVoltage(CHardBtnCustomModel::Field field) {
  return field == CHardBtnCustomModel::kLowVoltage || field == CHardBtnCustomModel::kCriticalVoltage;
}

}  // namespace

CHardBtnCustomModel::CHardBtnCustomModel(CPrjDoc* document) : m_pDoc(document) {
  // "None" takes position 0, so key 0 normally lands at position 1. A key whose label lookup fails
  // is left out, which moves the later keys up by one.
  m_keyList.push_back("None");
  if (!m_pDoc) return;
  const CString panel = m_pDoc->GetPanelType();
  const int keys = pnlGetMaxHardKeysForPanel(panel);
  for (int i = 0; i < keys; ++i) {
    char label[100] = {};
    if (pnlGetHardkeyLabel(label, i, panel, sizeof label)) m_keyList.push_back(label);
  }
}

void CHardBtnCustomModel::LoadSettings() {
  if (!m_pDoc) return;
  const CPrjData& data = *m_pDoc->GetPrjData();
  if (data.m_hardKeys.empty()) return;
  std::copy(data.m_handheld, data.m_handheld + kFieldCount, m_values.begin());
}

void CHardBtnCustomModel::StoreSettings() {
  if (!m_pDoc) return;
  CPrjData& data = *m_pDoc->GetPrjData();
  if (data.m_hardKeys.empty()) return;
  std::copy(m_values.begin(), m_values.end(), data.m_handheld);
}

void CHardBtnCustomModel::Open() {
  LoadSettings();
  // The clamp changes the copy without calling Accept, so opening alone does not mark the project
  // modified.
  for (Field field : {kLowVoltage, kCriticalVoltage}) {
    int& value = m_values[static_cast<size_t>(field)];
    value = std::clamp(value, kVoltageLowest, kVoltageHighest);
  }
}

int CHardBtnCustomModel::Lowest(Field field) {
  switch (field) {
    case kScreenLevel:
    case kScreenTimeout:
    case kKeypadTimeout: return 1;
    case kKeypadLevel: return 0;
    case kLowVoltage:
    case kCriticalVoltage: return kVoltageLowest;
    default: return 0;
  }
}

int CHardBtnCustomModel::Highest(Field field) {
  switch (field) {
    case kScreenLevel:
    case kKeypadLevel: return 100;
    case kScreenTimeout:
    case kKeypadTimeout: return 60;
    case kLowVoltage:
    case kCriticalVoltage: return kVoltageHighest;
    case kRfPower: return 2;
    default: return 1;
  }
}

CString CHardBtnCustomModel::VoltageText(int hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%-1.2f", hundredths * 0.01);
  return text;
}

void CHardBtnCustomModel::Accept() {
  m_changed = true;
  if (m_pDoc) m_pDoc->SetProjectModified(TRUE, TRUE);
  if (m_onChange) m_onChange();
}

void CHardBtnCustomModel::SetOverride(Field overrideField, bool on) {
  // Any field that is not an override switch is ignored, and no change is reported for it.
  if (overrideField != kLightingOverride && overrideField != kBatteryOverride && overrideField != kRfOverride &&
      overrideField != kListOverride)
    return;
  m_values[static_cast<size_t>(overrideField)] = on ? 1 : 0;
  Accept();
}

CHardBtnCustomModel::Outcome CHardBtnCustomModel::EditInteger(Field field, const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  // atoi gives 0 for empty or non-numeric text. Keypad level takes that as a valid 0, while the
  // fields whose lowest value is 1 refuse it unless 0 is already stored.
  const int number = std::atoi(trimmed.GetString());
  int& stored = m_values[static_cast<size_t>(field)];
  // Tested before the range, so retyping the stored value gives the default outcome, with no
  // message and no change.
  if (number == stored) return {};
  if (!IsInRange(field, number)) {
    char message[64];
    std::snprintf(message, sizeof message, "Valid range is (%d to %d)", Lowest(field), Highest(field));
    return {Outcome::kRefused, message};
  }
  stored = number;
  Accept();
  return {Outcome::kTaken, {}};
}

CHardBtnCustomModel::Outcome CHardBtnCustomModel::EditVoltage(Field field, const CString& text) {
  char head[5] = {};
  // Four characters at most are read: "3.509" becomes "3.50" and then 350. strncpy adds no
  // terminator when it fills all four, so the zeroed fifth byte ends the string.
  std::strncpy(head, text.GetString(), 4);
  const int number = static_cast<int>(std::atof(head) * 100.0);
  int& stored = m_values[static_cast<size_t>(field)];
  if (number == stored) return {};
  if (number < kVoltageLowest || number > kVoltageHighest) {
    char message[64];
    std::snprintf(message, sizeof message, "Valid Range is (%-1.2f - %-1.2f)", kVoltageLowest * 0.01,
                  kVoltageHighest * 0.01);
    return {Outcome::kRefused, message};
  }
  stored = number;
  Accept();
  return {Outcome::kTaken, {}};
}

int CHardBtnCustomModel::SpinVoltage(Field field, int position, int step) {
  if (!IsVoltage(field)) return Value(field);
  const int value = std::clamp(position + step, kVoltageLowest, kVoltageHighest);
  m_values[static_cast<size_t>(field)] = value;
  // A step of 0 still stores the clamped position, but it does not count as an edit.
  if (step != 0) Accept();
  return value;
}

void CHardBtnCustomModel::SetRfPower(int power) {
  m_values[kRfPower] = std::clamp(power, 0, 2);
  Accept();
}

CString CHardBtnCustomModel::KeyText(int position) const {
  return position >= 0 && position < static_cast<int>(m_keyList.size()) ? m_keyList[static_cast<size_t>(position)]
                                                                        : CString();
}

CHardBtnCustomModel::Outcome CHardBtnCustomModel::SelectControlKey(Field field, int position) {
  if (field != kUpKey && field != kDownKey && field != kSelectKey) return {};
  int& stored = m_values[static_cast<size_t>(field)];
  if (position == stored) return {};
  const CString text = KeyText(position);
  // "None" may be shared by several controls. Other keys are compared by label and not by
  // position, so two positions with the same label also clash.
  if (text != "None") {
    for (Field other : {kUpKey, kDownKey, kSelectKey})
      if (other != field && KeyText(Value(other)) == text)
        return {Outcome::kRefused, "Control Keys can not be the same."};
  }
  stored = position;
  Accept();
  return {Outcome::kTaken, {}};
}

}  // namespace qv::windows::hardkeys
