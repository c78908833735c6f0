// A join combo box that keeps what the dialogs put into it: its entries,
// edit text, selection, focus, place and dropped-down width (text is
// measured at 6 pixels a character), and a join map that answers one join.
#pragma once

#include <vector>

#include "qvobjdialogs/joinpicker.h"

namespace objdialogstest {

class RecordingCombo : public qv::objdialogs::IJoinComboBox {
 public:
  explicit RecordingCombo(int id = 1368) : m_id(id) {}
  int GetDlgCtrlID() const override { return m_id; }
  CString GetEditText() const override { return text; }
  void SetEditText(const CString& value) override { text = value; }
  void ResetContent() override {
    entries.clear();
    ++resets;
  }
  void AddString(const CString& value) override { entries.push_back(value); }
  void SetCurSel(int index) override {
    selected = index;
    if (index >= 0 && index < static_cast<int>(entries.size())) text = entries[static_cast<size_t>(index)];
  }
  CRect GetScreenRect() const override { return rect; }
  void SetFocus() override { ++focused; }
  int GetTextWidth(const CString& value) const override { return value.GetLength() * 6; }
  int GetDroppedWidth() const override { return droppedWidth; }
  void SetDroppedWidth(int width) override { droppedWidth = width; }
  int GetScrollBarWidth() const override { return 16; }
  int GetEdgeWidth() const override { return 2; }
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return joinMap; }

  CString text;
  std::vector<CString> entries;
  int selected = -1;
  int focused = 0;
  int resets = 0;
  int droppedWidth = 120;
  CRect rect{300, 400, 420, 424};
  // The join map of the box's window (none: a pick keeps the join).
  qv::objdialogs::IJoinMapDialog* joinMap = nullptr;

 private:
  int m_id;
};

// A join map that answers one join and keeps every request.
class AnsweringJoinMap : public qv::objdialogs::IJoinMapDialog {
 public:
  explicit AnsweringJoinMap(int result) : m_result(result) {}
  int DoModal(const qv::objdialogs::JoinMapRequest& request) override {
    requests.push_back(request);
    return m_result;
  }
  std::vector<qv::objdialogs::JoinMapRequest> requests;

 private:
  int m_result;
};

}  // namespace objdialogstest
