// "Click Assign Join": how the click-assign tool hands out joins when the
// designer clicks objects. From the first unused join, from the first join
// above the largest used one, from a chosen join upwards, or always the
// chosen join. The candidates come from the joins the project uses (and
// its protected range); the choice is remembered in the application INI
// file (section "ClickAssign").
#pragma once

#include <memory>

#include "qvcore/cstring.h"
#include "qvobjdialogs/joinpicker.h"

class CLegend;
class CPrjDoc;

namespace qv::windows {

class CClickAssignJoinModel {
 public:
  static constexpr int kJoinCombo = 357;
  // The start choices, in the order of the radio buttons.
  enum Mode { kFirstUnused = 0, kAfterLargest = 1, kSelected = 2, kAlwaysSelected = 3 };
  // The used joins above this one do not count for "after the largest".
  static constexpr int kLargestCounted = 16999;

  explicit CClickAssignJoinModel(CPrjDoc* document);
  ~CClickAssignJoinModel();
  CClickAssignJoinModel(const CClickAssignJoinModel&) = delete;
  CClickAssignJoinModel& operator=(const CClickAssignJoinModel&) = delete;

  // The caption of the join kind (1 digital, 2 analog, 3 serial, 4 state,
  // 5 scrolling text; any other keeps "Click Assign Join").
  CString Caption() const;
  // Reads the remembered mode and join, binds the join picker to the box,
  // finds the candidates and shows the starting join.
  void OnInitDialog(qv::objdialogs::IJoinComboBox* combo);
  // First unused join and first join above the largest used one.
  void FindUnusedJoins();
  // The join the mode gives, shown in the box (enabled for the chosen
  // join modes only).
  void UpdateStartingJoin();
  void OnModeChanged(int newMode);
  // A join typed or picked from the join map.
  void OnJoinEditChange();
  void OnPickJoin();
  // Remembers the join and the mode.
  void OnOK();

  int kind = 0;
  int mode = kFirstUnused;
  int join = 0;
  int firstUnused = 0, afterLargest = 0;
  int alwaysUse = 0;
  bool joinListEnabled = false;

 private:
  CPrjDoc* m_pDocument;
  std::unique_ptr<CLegend> m_legend;
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_picker;
  qv::objdialogs::IJoinComboBox* m_combo = nullptr;
};

}  // namespace qv::windows
