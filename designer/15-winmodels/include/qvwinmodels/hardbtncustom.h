// The hard-key manager's "Custom Settings" page without a display: the
// fourteen project-wide values of a battery panel (lighting levels and
// timeouts, battery voltages, RF power, the keys that scroll lists), the
// ranges and texts of their controls, and what an edit, a spin, an
// override box, a radio button or a key list does to them. The values go
// into the project's settings only when the manager stores its rows; an
// accepted change marks the project modified at once.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::windows::hardkeys {

class CHardBtnCustomModel {
 public:
  // The values in their stored order.
  enum Field {
    kLightingOverride,
    kScreenLevel,
    kScreenTimeout,
    kKeypadLevel,
    kKeypadTimeout,
    kBatteryOverride,
    kLowVoltage,
    kCriticalVoltage,
    kRfOverride,
    kRfPower,
    kListOverride,
    kUpKey,
    kDownKey,
    kSelectKey,
    kFieldCount
  };
  using SettingValues = std::array<int, kFieldCount>;

  // What an edit did: nothing (the same value), taken, or refused with the
  // message to show (the control goes back to the stored value).
  struct Outcome {
    enum Kind { kUnchanged, kTaken, kRefused } kind = kUnchanged;
    CString message;
  };

  explicit CHardBtnCustomModel(CPrjDoc* document);

  // Copies the values from or into the project's settings; nothing when
  // the project holds no hard keys.
  void LoadSettings();
  void StoreSettings();
  // The values as the page opens: loaded, and each voltage held inside its
  // range.
  void Open();

  int Value(Field field) const { return m_values[static_cast<size_t>(field)]; }
  // True once any change was accepted since the page was made.
  bool Changed() const { return m_changed; }
  // Called after every accepted change (the project is marked modified
  // before it).
  void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

  // The range of a numeric field (bounds included).
  static int Lowest(Field field);
  static int Highest(Field field);
  static bool IsInRange(Field field, int value) { return value >= Lowest(field) && value <= Highest(field); }
  // A voltage in hundredths as the page shows it ("3.30").
  static CString VoltageText(int hundredths);

  // An override box: the group's controls follow it.
  void SetOverride(Field overrideField, bool on);
  // The typed text of a level or timeout edit, when it loses the focus.
  Outcome EditInteger(Field field, const CString& text);
  // The typed text of a voltage edit, when it loses the focus (only its
  // first four characters are read).
  Outcome EditVoltage(Field field, const CString& text);
  // A voltage spin moved by step from its position: the new value, held in
  // range and stored.
  int SpinVoltage(Field field, int position, int step);
  // The RF power radio buttons: 0 High, 1 Medium, 2 Low.
  void SetRfPower(int power);

  // The entries of the three key lists: "None", then the labels of the
  // panel's hard keys (keys without a label are left out).
  const std::vector<CString>& KeyList() const { return m_keyList; }
  // A key list's new position: refused when another list already holds
  // the same key ("None" may stand in several).
  Outcome SelectControlKey(Field field, int position);

 private:
  void Accept();
  CString KeyText(int position) const;

  CPrjDoc* m_pDoc;
  SettingValues m_values{};
  std::vector<CString> m_keyList;
  bool m_changed = false;
  std::function<void()> m_onChange;
};

}  // namespace qv::windows::hardkeys
