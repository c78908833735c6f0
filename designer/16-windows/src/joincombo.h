#pragma once

// A combo box of a window as the join picker and the join sub-dialog see
// it: its entries, edit text and selection, its place on the screen and
// the measures of its list.

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/settings.h>

#include <vector>

#include "qvobjdialogs/joinpicker.h"
#include "wxtext.h"

namespace qv::windows {

class CJoinComboAdapter : public qv::objdialogs::IJoinComboBox {
 public:
  CJoinComboAdapter(wxComboBox* combo, int controlId) : m_combo(combo), m_id(controlId) {}
  int GetDlgCtrlID() const override { return m_id; }
  CString GetEditText() const override { return A(m_combo->GetValue()); }
  void SetEditText(const CString& text) override { m_combo->ChangeValue(U(text)); }
  // Emptying and filling the list keep the edit text and are not the
  // designer's edits (the toolkit reports the emptied text as one).
  void ResetContent() override {
    const wxString text = m_combo->GetValue();
    Quietly([&] {
      m_combo->Clear();
      if (!m_combo->HasFlag(wxCB_READONLY)) m_combo->ChangeValue(text);
    });
  }
  void AddString(const CString& text) override {
    Quietly([&] { m_combo->Append(U(text)); });
  }
  void AddStrings(const std::vector<CString>& texts) override {
    wxArrayString all;
    all.reserve(texts.size());
    for (const CString& text : texts) all.push_back(U(text));
    Quietly([&] { m_combo->Append(all); });
  }
  void SetCurSel(int index) override {
    // Selecting an entry must not report itself as the designer's edit.
    Quietly([&] { m_combo->SetSelection(index); });
    if (m_combo->HasFlag(wxCB_READONLY)) return;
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
  int GetTextWidth(const CString& text) const override { return m_combo->GetTextExtent(U(text)).x; }
  // The toolkit drops the list down at least as wide as its widest entry
  // (and never narrower than the box), so the width asked for is only
  // kept.
  int GetDroppedWidth() const override { return m_droppedWidth ? m_droppedWidth : m_combo->GetSize().x; }
  void SetDroppedWidth(int width) override { m_droppedWidth = width; }
  int GetScrollBarWidth() const override { return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_combo); }
  int GetEdgeWidth() const override { return wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_combo); }

 private:
  template <class Change>
  void Quietly(Change change) {
    m_combo->SetEvtHandlerEnabled(false);
    change();
    m_combo->SetEvtHandlerEnabled(true);
  }

  wxComboBox* m_combo;
  int m_id;
  int m_droppedWidth = 0;
};

}  // namespace qv::windows
