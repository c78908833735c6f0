// A join box of a page (an editable combo box) as the join picker sees it.
#pragma once

#include <wx/combobox.h>

#include "qvobjdialogs/joinpicker.h"
#include "wxtext.h"

namespace qv::windows {

class CJoinComboAdapter : public qv::objdialogs::IJoinComboBox {
 public:
  CJoinComboAdapter(wxComboBox* combo, int id) : m_combo(combo), m_id(id) {}
  int GetDlgCtrlID() const override { return m_id; }
  CString GetEditText() const override { return A(m_combo->GetValue()); }
  void SetEditText(const CString& text) override { m_combo->ChangeValue(U(text)); }
  void ResetContent() override {
    const wxString text = m_combo->GetValue();
    m_combo->Clear();
    m_combo->ChangeValue(text);
  }
  void AddString(const CString& text) override { m_combo->Append(U(text)); }
  void SetCurSel(int index) override {
    // Selecting an entry must not report itself as the designer's edit.
    m_combo->SetEvtHandlerEnabled(false);
    m_combo->SetSelection(index);
    m_combo->SetEvtHandlerEnabled(true);
    // The chosen entry's text is then selected whole, so that the next key
    // typed replaces it (otherwise a digit typed into "None" reads as no
    // join and gives "None" again). The edit under way puts the caret after
    // its text once this returns, so the selection follows it.
    wxComboBox* combo = m_combo;
    combo->CallAfter([combo] { combo->SelectAll(); });
  }
  CRect GetScreenRect() const override {
    const wxRect r = m_combo->GetScreenRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  void SetFocus() override { m_combo->SetFocus(); }

 private:
  wxComboBox* m_combo;
  int m_id;
};

}  // namespace qv::windows
