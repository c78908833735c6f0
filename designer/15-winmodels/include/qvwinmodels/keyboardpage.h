// The "Keyboard" page of the project properties sheet without its window:
// whether the panel's internal keyboard is included and the serial join it
// uses, typed into a join picker or picked from the join map. The page is
// all disabled while the project's protection covers the serial join.
#pragma once

#include <memory>

#include "qvcore/types.h"
#include "qvobjdialogs/joinpicker.h"

class CLegend;
class CPrjDoc;

namespace qv::windows {

class CKeyboardPageModel {
 public:
  static constexpr int kDialogId = 653;
  static constexpr int kIncludeCheck = 1039, kSerialJoinLabel = 1043, kSerialJoinCombo = 1368;
  static constexpr const char* kCaption = "Keyboard";

  // The project document is not owned (null: no project, nothing protected).
  explicit CKeyboardPageModel(CPrjDoc* document);
  ~CKeyboardPageModel();

  // Makes the scratch legend and its join picker on the combo box for the
  // serial join, with the project document.
  void OnInitDialog(qv::objdialogs::IJoinComboBox* combo, qv::objdialogs::IJoinPickerOwner* owner);

  struct Controls {
    bool includeCheck = true;
    bool serialJoinLabel = false;
    bool serialJoinCombo = false;
  };
  // Label and combo follow the include flag; a protected serial join
  // disables all three.
  Controls UpdateControls() const;
  void OnIncludeClicked() { m_bIncludeKeyboard = m_bIncludeKeyboard ? FALSE : TRUE; }
  // The combo box's edit changed.
  void OnEditChange();
  // A message for the combo box with this wParam (7, 335 or 1) takes the
  // serial join from the join map instead of being dispatched: TRUE then.
  BOOL PreTranslateMessage(bool toCombo, WPARAM wParam);

  qv::objdialogs::CJoinPicker* GetPicker() const { return m_pPicker.get(); }

  BOOL m_bIncludeKeyboard = FALSE;
  int m_nSerialJoin = 0;

 private:
  CPrjDoc* m_pDocument;
  std::unique_ptr<CLegend> m_pLegend;
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_pPicker;
};

}  // namespace qv::windows
