#include "qvwindows/choicelistpreview.h"

#include <wx/dcclient.h>
#include <wx/odcombo.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <optional>

#include "qvpropgrid/previewlists.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::propgrid::CChoiceListPreview;

// The whole text of an entry, in the selection's colours over the entry.
class CEntryTip : public wxPopupWindow {
 public:
  explicit CEntryTip(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.Clear();
      dc.SetFont(GetFont());
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
      const wxSize extent = dc.GetTextExtent(m_text);
      dc.DrawText(m_text, 1, (GetClientSize().y - extent.y) / 2);
    });
  }
  void ShowOver(const wxString& text, const wxRect& entry, const wxFont& font) {
    m_text = text;
    SetFont(font);
    int width = 0, height = 0;
    GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    SetSize(entry.x, entry.y, width + 3, entry.height);
    if (!IsShown()) Show();
    Raise();
    Refresh();
  }
  const wxString& Text() const { return m_text; }

 private:
  wxString m_text;
};

class CListPreviewer : public CChoiceListPreview::IPopups {
 public:
  CListPreviewer(wxOwnerDrawnComboBox& combo, ChoicePreviewHost host) : m_combo(combo), m_host(std::move(host)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_follow.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowLit(); });
  }
  ~CListPreviewer() override {
    m_timer.Stop();
    m_follow.Stop();
  }
  CListPreviewer(const CListPreviewer&) = delete;
  CListPreviewer& operator=(const CListPreviewer&) = delete;

  // The list dropped: a new preview, from the list's place on the screen.
  void DroppedDown(const std::weak_ptr<CListPreviewer>& self) {
    m_preview.reset();
    auto* list = dynamic_cast<wxVListBoxComboPopup*>(m_combo.GetPopupControl());
    if (!list || list == m_list) return;
    m_list = list;
    list->Bind(wxEVT_MOTION, [self](wxMouseEvent& event) {
      event.Skip();
      if (auto previewer = self.lock()) previewer->PointerAt(event.GetPosition());
    });
  }
  // The list is up: the entry the keys light is followed while it is.
  void Shown() {
    m_lit = wxNOT_FOUND;
    m_follow.Start(kFollowMs);
  }
  void ClosedUp() {
    m_follow.Stop();
    if (m_preview) m_preview->Close(*this);
    m_preview.reset();
    HideTip();
  }
  wxWindow* ShownTip() const { return m_tip && m_tip->IsShown() ? m_tip : nullptr; }

  // ---- CChoiceListPreview::IPopups ----
  bool LoadImage(const CString& name) override { return m_host.loadImage && m_host.loadImage(name); }
  // A movie has no player here: its entry shows nothing.
  bool LoadSwf(const CString&) override { return false; }
  void Place(int popup, const CRect& rect) override {
    if (popup != CChoiceListPreview::kImagePopup) return;
    m_imageAt = wxPoint(rect.left, rect.top);
    if (IsShown(popup) && m_host.showImageAt) m_host.showImageAt(m_imageAt);
  }
  void Show(int popup) override {
    if (popup == CChoiceListPreview::kImagePopup && m_host.showImageAt) m_host.showImageAt(m_imageAt);
  }
  void Hide(int popup) override {
    if (popup == CChoiceListPreview::kImagePopup && m_host.hideImage) m_host.hideImage();
  }
  bool IsShown(int popup) const override {
    return popup == CChoiceListPreview::kImagePopup && m_host.isImageShown && m_host.isImageShown();
  }

 private:
  void PointerAt(const wxPoint& at) {
    if (!m_list || !m_combo.IsPopupShown() || !wxRect(m_list->GetClientSize()).Contains(at)) return;
    const int item = m_list->VirtualHitTest(at.y);
    if (item != wxNOT_FOUND) Preview(item, true);
  }
  // The keys reach the list through the combo, not as its own events: the
  // entry lit is looked at while the list is up, and previewed when it
  // changed (the popup's own GetSelection is the combo's value).
  void FollowLit() {
    if (!m_list || !m_combo.IsPopupShown()) return;
    const int item = static_cast<wxVListBox*>(m_list)->GetSelection();
    if (item == m_lit) return;
    m_lit = item;
    if (item != wxNOT_FOUND) Preview(item, false);
  }
  void Preview(int item, bool pointer) {
    if (item < 0 || static_cast<unsigned>(item) >= m_combo.GetCount()) return;
    const wxString text = m_combo.GetString(static_cast<unsigned>(item));
    const wxRect client = m_list->GetItemRect(static_cast<size_t>(item));
    if (client.IsEmpty()) return;
    wxRect entry(m_list->ClientToScreen(client.GetTopLeft()), client.GetSize());
    entry.x -= 1;
    if (!m_preview) {
      const wxRect list = m_list->GetScreenRect();
      m_preview.emplace(CRect(list.x, list.y, list.GetRight() + 1, list.GetBottom() + 1));
    }
    if (m_preview->ShowPreview(A(text), entry.y, *this))
      m_preview->MovePopup(CChoiceListPreview::kImagePopup, entry.y, *this);
    const wxFont font = m_list->GetFont();
    int width = 0, height = 0;
    m_list->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    if (!CChoiceListPreview::NeedsTip(client.width, width)) {
      HideTip();
      return;
    }
    if (!m_tip) m_tip = new CEntryTip(&m_combo);  // a child: it goes with the list
    m_tip->ShowOver(text, entry, font);
    if (pointer) m_timer.Start(CChoiceListPreview::kTipDelayMs);
  }
  // The tip goes once the pointer has left the list or the list has gone.
  void OnTimer() {
    if (m_list && m_combo.IsPopupShown() && m_list->IsShownOnScreen() &&
        m_list->GetScreenRect().Contains(wxGetMousePosition()))
      return;
    HideTip();
  }
  void HideTip() {
    m_timer.Stop();
    if (m_tip && m_tip->IsShown()) m_tip->Hide();
  }

  wxOwnerDrawnComboBox& m_combo;
  ChoicePreviewHost m_host;
  wxVListBoxComboPopup* m_list = nullptr;  // the combo's own
  CEntryTip* m_tip = nullptr;              // a child of the combo
  std::optional<CChoiceListPreview> m_preview;
  wxPoint m_imageAt;
  wxTimer m_timer;   // puts the tip away once the pointer has left
  wxTimer m_follow;  // follows the entry lit by the keys
  int m_lit = wxNOT_FOUND;
  static constexpr int kFollowMs = 50;
};

// The lists attached, each until it is destroyed.
std::map<const wxOwnerDrawnComboBox*, std::shared_ptr<CListPreviewer>>& Attached() {
  static std::map<const wxOwnerDrawnComboBox*, std::shared_ptr<CListPreviewer>> attached;
  return attached;
}

}  // namespace

void AttachChoiceListPreview(wxOwnerDrawnComboBox& list, ChoicePreviewHost host) {
  if (Attached().count(&list)) return;
  auto previewer = std::make_shared<CListPreviewer>(list, std::move(host));
  Attached()[&list] = previewer;
  const std::weak_ptr<CListPreviewer> self = previewer;
  list.Bind(wxEVT_COMBOBOX_DROPDOWN, [self](wxCommandEvent& event) {
    event.Skip();
    if (auto p = self.lock()) p->DroppedDown(self);
  });
  list.Bind(wxEVT_COMBOBOX_DROPDOWN, [self](wxCommandEvent& event) {
    event.Skip();
    if (auto p = self.lock()) p->Shown();
  });
  list.Bind(wxEVT_COMBOBOX_CLOSEUP, [self](wxCommandEvent& event) {
    event.Skip();
    if (auto p = self.lock()) p->ClosedUp();
  });
  list.Bind(wxEVT_DESTROY, [&list](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == &list) Attached().erase(&list);
  });
}

wxWindow* ShownChoiceListTip(wxOwnerDrawnComboBox& list) {
  const auto at = Attached().find(&list);
  return at == Attached().end() ? nullptr : at->second->ShownTip();
}

}  // namespace qv::windows
