// The object dialogs' keyboard navigator over a dialog's windows: each
// window the navigator lists stands as one control (made when first
// asked for), the key events of the dialog become the navigator's keys,
// and Enter on a button presses it as a click does.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>

#include "qvobjdialogs/focusnav.h"

namespace qv::windows {

// A window as the navigator sees it.
class CWxNavControl : public qv::objdialogs::INavControl {
 public:
  CWxNavControl(wxWindow* window, int id) : m_window(window), m_id(id) {}
  wxWindow* Window() const { return m_window; }
  int GetId() const override { return m_id; }
  BOOL IsVisible() const override;
  BOOL IsEnabled() const override;
  BOOL IsButton() const override;
  int GetButtonStyle() const override;
  BOOL IsChecked() const override;
  BOOL IsEditBox() const override;
  CRect GetScreenRect() const override;

 private:
  wxWindow* m_window;
  int m_id;
};

class CWxNavControls {
 public:
  // The control of the window with the id; once made, the window taking
  // the focus tells `focused` (the navigator's current control follows).
  qv::objdialogs::INavControl* Of(wxWindow* window, int id,
                                  const std::function<void(qv::objdialogs::INavControl*)>& focused);
  // The control that has the focus (null when none of them has).
  qv::objdialogs::INavControl* Focused() const;
  // The radio button of the id checked (the arrows reached it).
  void CheckRadio(int id) const;
  // Enter on a button: a check box toggles, any other button is clicked.
  static void Press(qv::objdialogs::INavControl* button);
  static void MoveFocusTo(qv::objdialogs::INavControl* control);

 private:
  std::map<wxWindow*, std::unique_ptr<CWxNavControl>> m_controls;
};

// The navigator's key of a key event: kOther for a key that is no
// navigation there (the arrows stay the text boxes' and lists' own).
qv::objdialogs::NavKey NavKeyOf(const wxKeyEvent& event);

}  // namespace qv::windows
