#pragma once

// A combo box of a window as the join picker and the join sub-dialog see
// it: its entries, edit text and selection, its place on the screen and
// the measures of its list.

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/settings.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvwindows/joinmapwindow.h"
#include "wxtext.h"

namespace qv::windows {

class CJoinComboAdapter : public qv::objdialogs::IJoinComboBox {
 public:
  // Of a long list (every join number of a range) only the first entries
  // go in at once, the rest when the designer turns to the box (a press or
  // the focus), so that a dialog with join boxes opens at once. The list
  // holds at most kListedAtMost entries: the toolkit's combo box takes
  // time that grows with the square of its entries (4,000 join numbers
  // took seconds to add and longer to drop down); a join beyond is typed
  // or picked in the join map, and selecting it shows its text.
  static constexpr size_t kListedAtOnce = 64;
  static constexpr size_t kListedAtMost = 1000;

  CJoinComboAdapter(wxComboBox* combo, int controlId) : m_combo(combo), m_id(controlId) {
    m_combo->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      Flush();
      event.Skip();
    });
    m_combo->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      Flush();
      event.Skip();
    });
  }
  // The box's handlers hold the adapter: it stays where it was made.
  CJoinComboAdapter(const CJoinComboAdapter&) = delete;
  CJoinComboAdapter& operator=(const CJoinComboAdapter&) = delete;
  int GetDlgCtrlID() const override { return m_id; }
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return FindJoinMap(m_combo); }
  CString GetEditText() const override { return A(m_combo->GetValue()); }
  void SetEditText(const CString& text) override { m_combo->ChangeValue(U(text)); }
  // Emptying and filling the list keep the edit text and are not the
  // designer's edits (the toolkit reports the emptied text as one).
  void ResetContent() override {
    m_pending.clear();
    m_unlisted.clear();
    const wxString text = m_combo->GetValue();
    Quietly([&] {
      m_combo->Clear();
      if (!m_combo->HasFlag(wxCB_READONLY)) m_combo->ChangeValue(text);
    });
  }
  void AddString(const CString& text) override {
    Flush();
    if (m_combo->GetCount() >= kListedAtMost)
      m_unlisted.push_back(U(text));
    else
      Quietly([&] { m_combo->Append(U(text)); });
  }
  void AddStrings(const std::vector<CString>& texts) override {
    Flush();
    // The first entries go in at once (the box then drops down as one that
    // has entries), the rest when the designer turns to the box.
    wxArrayString first;
    for (const CString& text : texts) {
      const size_t count = m_combo->GetCount() + first.size() + m_pending.size();
      if (count >= kListedAtMost)
        m_unlisted.push_back(U(text));
      else
        (first.size() < kListedAtOnce ? first : m_pending).push_back(U(text));
    }
    Quietly([&] { m_combo->Append(first); });
    if (m_combo->HasFocus()) Flush();
  }
  void SetCurSel(int index) override {
    // An entry not listed (yet, or beyond the list's end): its text is shown.
    const size_t listed = m_combo->GetCount();
    if (index >= 0 && static_cast<size_t>(index) >= listed) {
      size_t rest = static_cast<size_t>(index) - listed;
      const wxString* text = nullptr;
      if (rest < m_pending.size())
        text = &m_pending[rest];
      else if ((rest -= m_pending.size()) < m_unlisted.size())
        text = &m_unlisted[rest];
      if (text) {
        const wxString shown = *text;
        Quietly([&] { m_combo->ChangeValue(shown); });
        return;
      }
    }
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
  // The entries kept back go into the list, the edit text kept.
  void Flush() {
    if (m_pending.empty()) return;
    wxArrayString all;
    all.swap(m_pending);
    const wxString text = m_combo->GetValue();
    Quietly([&] {
      m_combo->Append(all);
      if (!m_combo->HasFlag(wxCB_READONLY)) m_combo->ChangeValue(text);
    });
  }
  template <class Change>
  void Quietly(Change change) {
    m_combo->SetEvtHandlerEnabled(false);
    change();
    m_combo->SetEvtHandlerEnabled(true);
  }

  wxComboBox* m_combo;
  int m_id;
  wxArrayString m_pending;
  wxArrayString m_unlisted;
  int m_droppedWidth = 0;
};

// The join boxes of a page, each with its adapter for the join picker,
// a typed change and a pick from the join map (a press on the box's
// drop-down part, or the list dropped by the keyboard).
class CJoinBoxes {
 public:
  void Add(wxComboBox* combo, const char* name, std::function<void()> edited, std::function<void()> pick) {
    auto adapter = std::make_unique<CJoinComboAdapter>(combo, combo->GetId());
    combo->Bind(wxEVT_TEXT, [edited](wxCommandEvent&) { edited(); });
    combo->Bind(wxEVT_COMBOBOX, [edited](wxCommandEvent&) { edited(); });
    auto later = [combo, pick, this] {
      if (m_picking) return;
      m_picking = true;
      combo->CallAfter([pick, this] {
        pick();
        m_picking = false;
      });
    };
    combo->Bind(wxEVT_LEFT_DOWN, [combo, later](wxMouseEvent& event) {
      const wxSize size = combo->GetClientSize();
      if (!FindJoinMap(combo) || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      later();
    });
    combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [combo, later](wxCommandEvent& event) {
      if (!FindJoinMap(combo)) {
        event.Skip();
        return;
      }
      combo->Dismiss();
      later();
    });
    m_boxes[name] = std::move(adapter);
  }
  qv::objdialogs::IJoinComboBox* Find(const char* name) {
    const auto found = m_boxes.find(name);
    return found == m_boxes.end() ? nullptr : found->second.get();
  }
  // The resource name of a box (null for none of the page's).
  const char* NameOf(const qv::objdialogs::IJoinComboBox* box) const {
    for (const auto& [name, adapter] : m_boxes)
      if (adapter.get() == box) return name.c_str();
    return nullptr;
  }

 private:
  std::map<std::string, std::unique_ptr<CJoinComboAdapter>> m_boxes;
  bool m_picking = false;
};

// Gives a window the keys unless it (or a part of it) has them already: the
// toolkit selects the whole text of a box each time it is given the keys,
// so a box given them again after every key typed would have the next key
// replace what was typed.
inline void GiveKeysTo(wxWindow* window) {
  for (wxWindow* at = wxWindow::FindFocus(); at; at = at->GetParent())
    if (at == window) return;
  window->SetFocus();
}

// "FocusReset" from a page's join picker: its box (by resource name)
// becomes the dialog's keyboard's current control.
inline void ResetFocusToBox(qv::objdialogs::CObjectPropDialog& frame, const qv::objdialogs::CObjectPropPage& page,
                            const char* name, WPARAM wParam) {
  if (!frame.GetHost() || !name) return;
  frame.OnFocusReset(static_cast<int>(wParam), frame.GetHost()->FindControl({&page, name}));
}

}  // namespace qv::windows
