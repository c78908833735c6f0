// The join sub-dialog (template 137) of the object property dialogs: one
// join of the object, given either as a plain number ("&Join": the number
// box, typed or chosen from "None", 1 ... the top of the kind's range, or
// the next free join by "&Auto") or as a reserved join ("&Reserved Join":
// one of the panel's described joins chosen by name). Every accepted
// change goes into the object at once; a protected join is refused with
// "Join %d is a protected join".
//
// The number box and the reserved list are reached as combo boxes (the
// join picker's kind); the rest of the window shows what `GetControls`
// says.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"

namespace qv::objdialogs {

// Resource names of the join sub-dialog's controls.
namespace controls {
inline constexpr const char* kJoinRadio = "m_joinRadio";
inline constexpr const char* kReservedRadio = "m_reservedRadio";
inline constexpr const char* kAutoJoin = "m_autoJoin";
inline constexpr const char* kJoinNumber = "m_joinNumber";
inline constexpr const char* kReservedList = "m_reservedList";
inline constexpr const char* kSecondJoinLabel = "m_secondJoinLabel";
inline constexpr const char* kSecondJoinText = "m_secondJoinText";
}  // namespace controls

// What the join sub-dialog's window (its view) does besides showing.
class IJoinSubDialogView {
 public:
  virtual ~IJoinSubDialogView() = default;
  // The focus goes to the "&Join" radio (or "&Reserved Join").
  virtual void FocusModeRadio(bool reserved) = 0;
};

class CDlgJoin : public CJoinSubDialog {
 public:
  static constexpr int kJoinRadioId = 692, kReservedRadioId = 693, kAutoId = 234, kNumberBoxId = 180,
                       kReservedListId = 181;
  static constexpr const char* kNoReservedJoin = "(None)";
  static constexpr const char* kProtectedText = "Join %d is a protected join";

  CDlgJoin() = default;
  ~CDlgJoin() override;

  // The window's number box, its reserved list and the window told after
  // each change of the number (none owned); given before OnInitDialog.
  void Bind(IJoinComboBox* numberBox, IJoinComboBox* reservedList, IJoinPickerOwner* owner) {
    m_numberBox = numberBox;
    m_reservedList = reservedList;
    m_owner = owner;
  }

  // Frames' settings made before the window opens.
  void SetSecondary(int on) { m_secondary = on; }
  void SetNumbersOnly(int on) { m_numbersOnly = on; }
  void SetNoModeChoice(int on) { m_noModeChoice = on; }
  // The "&Join" and "&Reserved Join" radios not shown at all.
  void SetModeRadiosHidden(int on) { m_radiosHidden = on; }
  void SetReservedMode(int on) { SetReserved(on); }
  int IsReservedMode() const { return IsReserved(); }
  // The second join's label and text (shown by the buttons' and gauges'
  // frames).
  void ShowSecondJoin(BOOL shown, const CString& text) {
    m_controls.secondJoinShown = shown;
    m_controls.secondJoinText = text;
    ShowValues();
  }

  void OnInitDialog() override;
  void Refresh() override;
  std::vector<const char*> GetControlNames() const override;
  BOOL RefusesEntry() override { return !ValidateJoin(); }

  // TRUE accepts the held join number; a protected one is refused with a
  // message (silently while the configuration tool drives the program),
  // as is, on panels with their own logic, a join above 499 of an object
  // on no page.
  BOOL ValidateJoin();

  // The designer's actions.
  void OnJoinSelChange(int index);
  void OnJoinEditChange();
  void OnReservedSelChange(const CString& text);
  void OnAuto();
  // A press into the number box: the join picked from the join map.
  void PickFromJoinMap();
  // "&Join" (692) or "&Reserved Join" (693) chosen.
  void SetJoinMode(int id);

  // What the window shows besides the number box's own entries.
  struct Controls {
    BOOL radiosShown = TRUE;
    BOOL joinRadioEnabled = TRUE, reservedRadioEnabled = TRUE;
    BOOL autoEnabled = TRUE;
    BOOL numberBoxShown = TRUE, numberBoxEnabled = TRUE;
    BOOL reservedListShown = FALSE, reservedListEnabled = TRUE;
    BOOL secondJoinShown = FALSE;
    CString secondJoinText;
  };
  const Controls& GetControls() const { return m_controls; }
  CJoinPicker* GetPicker() const { return m_picker.get(); }
  // The reserved list's entries as last filled, and the one selected.
  const std::vector<CString>& GetReservedEntries() const { return m_reservedEntries; }
  int GetReservedSelection() const { return m_reservedSelection; }

 private:
  BOOL IsDigital() const { return GetJoinKind() == CJoinPicker::kDigital; }
  BOOL PanelHasDescriptionsOfKind() const;
  BOOL ProjectIncludesKeyboard() const;
  void ShowJoinNumbers();
  void ShowReservedJoins();
  // Selects the held reserved join's description, or "(None)" (a held
  // join the panel no longer describes becomes 0).
  void SelectReservedJoin();
  void SelectNumber(int index);
  // What follows a join taken: the second join, the navigation's select
  // join and the object.
  void AfterJoinTaken(bool validate);
  void SignedValuesForMode(bool reserved);

  IJoinComboBox* m_numberBox = nullptr;
  IJoinComboBox* m_reservedList = nullptr;
  IJoinPickerOwner* m_owner = nullptr;
  std::vector<CString> m_reservedEntries;
  int m_reservedSelection = -1;
  // The number box holds "None" and the numbers of the range (it is
  // filled once: the join picker's Init empties it before).
  bool m_numbersFilled = false;
  int m_secondary = 0, m_numbersOnly = 0, m_noModeChoice = 0, m_radiosHidden = 0;
  Controls m_controls;
  std::unique_ptr<CJoinPicker> m_picker;
};

}  // namespace qv::objdialogs
