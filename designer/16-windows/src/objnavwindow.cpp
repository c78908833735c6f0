/*
 * Adapts wxWidgets windows to the interface the object dialogs' keyboard navigator works with. Key
 * events become navigator keys, and each window is wrapped once in a control that answers for its
 * state and place. The map owns these controls, and a focus handler on each window reports its
 * control back to the dialog. The static casts rely on the controls passed in being ones made
 * here.
 */
#include "objnavwindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace qv::windows {

using qv::objdialogs::INavControl;
using qv::objdialogs::NavKey;

BOOL CWxNavControl::IsVisible() const { return m_window->IsShownOnScreen(); }
BOOL CWxNavControl::IsEnabled() const { return m_window->IsEnabled(); }
BOOL CWxNavControl::IsButton() const {
  return dynamic_cast<wxButton*>(m_window) || dynamic_cast<wxCheckBox*>(m_window) ||
         dynamic_cast<wxRadioButton*>(m_window);
}
int CWxNavControl::GetButtonStyle() const {
  // Only radio buttons report a style; a check box or push button gives 0.
  return dynamic_cast<wxRadioButton*>(m_window) ? qv::objdialogs::kAutoRadioButton : 0;
}
BOOL CWxNavControl::IsChecked() const {
  // Speaks for radio buttons only: a ticked check box still gives FALSE.
  auto* radio = dynamic_cast<wxRadioButton*>(m_window);
  return radio && radio->GetValue();
}
BOOL CWxNavControl::IsEditBox() const { return dynamic_cast<wxTextCtrl*>(m_window) != nullptr; }
CRect CWxNavControl::GetScreenRect() const {
  const wxRect r = m_window->GetScreenRect();
  // CRect takes edges, not a size: x 10 and width 20 give left 10 and right 30.
  return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

INavControl* CWxNavControls::Of(wxWindow* window, int id, const std::function<void(INavControl*)>& focused) {
  // The first request for a window creates an empty slot. Later ones return the same control and
  // ignore the id and callback passed then.
  auto& slot = m_controls[window];
  if (!slot) {
    slot = std::make_unique<CWxNavControl>(window, id);
    // The raw pointer stays valid as the map grows, because the control itself lives on the heap.
    window->Bind(wxEVT_SET_FOCUS, [focused, nav = slot.get()](wxFocusEvent& event) {
      if (focused) focused(nav);
      // Lets the window's own focus handling run as well.
      event.Skip();
    });
  }
  return slot.get();
}

INavControl* CWxNavControls::Focused() const {
  const auto it = m_controls.find(wxWindow::FindFocus());
  return it == m_controls.end() ? nullptr : it->second.get();
}

void CWxNavControls::CheckRadio(int id) const {
  for (const auto& [window, control] : m_controls)
    if (control->GetId() == id)
      if (auto* radio = dynamic_cast<wxRadioButton*>(window)) radio->SetValue(true);
}

void CWxNavControls::Press(INavControl* button) {
  wxWindow* window = static_cast<CWxNavControl*>(button)->Window();
  if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
    // A made-up event does not change the box, so it is toggled first. An unticked box becomes
    // ticked and the event carries 1.
    check->SetValue(!check->GetValue());
    wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
    click.SetEventObject(check);
    click.SetInt(check->GetValue() ? 1 : 0);
    check->GetEventHandler()->ProcessEvent(click);
    return;
  }
  wxCommandEvent click(wxEVT_BUTTON, window->GetId());
  click.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(click);
}

void CWxNavControls::MoveFocusTo(INavControl* control) {
  if (control) static_cast<CWxNavControl*>(control)->Window()->SetFocus();
}

NavKey NavKeyOf(const wxKeyEvent& event) {
  NavKey key = NavKey::kOther;
  switch (event.GetKeyCode()) {
    case WXK_TAB: key = NavKey::kTab; break;
    case WXK_ESCAPE: key = NavKey::kEscape; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = NavKey::kReturn; break;
    case WXK_LEFT: key = NavKey::kLeft; break;
    case WXK_UP: key = NavKey::kUp; break;
    case WXK_RIGHT: key = NavKey::kRight; break;
    case WXK_DOWN: key = NavKey::kDown; break;
    default: break;
  }
  // Arrows inside a text box or a list move within it.
  wxWindow* focus = wxWindow::FindFocus();
  const bool ownArrows = dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxChoice*>(focus);
  // With the focus in a text box, Left becomes kOther, while Tab, Escape and Return still
  // navigate.
  if (ownArrows && key != NavKey::kTab && key != NavKey::kEscape && key != NavKey::kReturn) return NavKey::kOther;
  return key;
}

}  // namespace qv::windows
