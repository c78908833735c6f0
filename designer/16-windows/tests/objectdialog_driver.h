// Driving an object property dialog from inside its own modal loop: the
// dialog on the screen, its controls by resource name, a category chosen
// as from the combo box's list, and a click on a control.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "gui_test_support.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/recordform.h"

namespace qvguitest {

// The object dialog on the screen (modal), or null.
inline wxDialog* ShownObjectDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle().EndsWith(" Properties"))
      return dialog;
  return nullptr;
}

// Drives a modal dialog from inside its own loop: a timer checks each
// step's condition and, once it holds, takes the step. The test waits for
// Done() outside; a driver that does not finish in time cancels the
// dialog so that the test goes on and fails.
class ModalDriver {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
    // When set, the act is taken again while the next step is not ready
    // that long after it (a click lost to a loaded X server), at most four
    // times more: for acts that do nothing once they have done their work
    // (a click on a button a modal dialog now covers).
    std::chrono::seconds again{0};
  };
  // `limit`: how long the steps may take before the driver gives up
  // (scaled as the waits are).
  explicit ModalDriver(std::vector<Step> steps, std::chrono::seconds limit = std::chrono::seconds(20))
      : m_steps(std::move(steps)), m_limit(limit * qvtest::WaitScale()) {
    m_started = std::chrono::steady_clock::now();
    // The next look comes 30 ms after this one ended (see PacedTimer): a
    // step's look at the screen may take longer than that.
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      Tick();
      m_timer.StartOnce(30);
    });
    m_timer.StartOnce(30);
  }
  ~ModalDriver() { m_timer.Stop(); }
  bool Done() const { return m_next == m_steps.size() || m_gaveUp; }
  size_t StepsTaken() const { return m_next; }

 private:
  void Tick() {
    if (m_inStep) return;
    if (m_gaveUp) {
      // One modal dialog a turn, the newest first.
      for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsModal()) {
          dialog->EndModal(wxID_CANCEL);
          break;
        }
      return;
    }
    if (Done()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_started > m_limit) {
      m_gaveUp = true;
      return;
    }
    Step& step = m_steps[m_next];
    if (step.ready && !step.ready()) {
      if (m_next > 0) {
        Step& taken = m_steps[m_next - 1];
        if (taken.again.count() > 0 && m_repeats < 4 && now - m_taken > taken.again * qvtest::WaitScale()) {
          ++m_repeats;
          Take(taken);
        }
      }
      return;
    }
    ++m_next;
    m_repeats = 0;
    Take(step);
  }
  void Take(Step& step) {
    m_inStep = true;
    m_taken = std::chrono::steady_clock::now();
    step.act();
    m_inStep = false;
  }
  std::vector<Step> m_steps;
  size_t m_next = 0;
  bool m_gaveUp = false;
  bool m_inStep = false;
  int m_repeats = 0;
  std::chrono::steady_clock::time_point m_taken;
  wxTimer m_timer;
  std::chrono::steady_clock::time_point m_started;
  std::chrono::seconds m_limit;
};

// A control of the dialog by its resource name, the one on the screen when
// sub-dialogs share the name.
template <class T>
T* Shown(wxWindow* within, const char* name) {
  const int id = wxXmlResource::GetXRCID(name);
  std::function<T*(wxWindow*)> find = [&](wxWindow* parent) -> T* {
    for (wxWindow* child : parent->GetChildren()) {
      if (child->GetId() == id && child->IsShownOnScreen())
        if (T* typed = dynamic_cast<T*>(child)) return typed;
      if (T* inner = find(child)) return inner;
    }
    return nullptr;
  };
  return find(within);
}

// An entry of a drop-down list chosen as a person picks it from the list
// (the drop-down is the toolkit's own).
inline void ChooseEntry(wxChoice& list, const char* label) {
  list.SetSelection(list.FindString(label));
  wxCommandEvent chosen(wxEVT_CHOICE, list.GetId());
  chosen.SetEventObject(&list);
  chosen.SetInt(list.GetSelection());
  list.GetEventHandler()->ProcessEvent(chosen);
}

// The category chosen as a person picks it from the combo box's list.
inline void ChooseCategory(wxDialog& dialog, const char* label) {
  if (auto* combo = Shown<wxChoice>(&dialog, "m_category")) ChooseEntry(*combo, label);
}

// The program's colour picker on the screen (modal), or null.
inline wxDialog* ColourPickerOnScreen() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Colour")
      return dialog;
  return nullptr;
}

// Clicks the window's centre once the window has had the pointer's move
// (the click itself is not waited on: it may close the window).
inline void ClickOn(wxWindow* window) {
  Mouse mouse;
  EXPECT_TRUE(mouse.MoveTo(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
  mouse.Simulator().MouseClick();
}

// Clicks the tab of the dialog's sheet page of the title, as a person
// picks a page (false when the sheet shows no tab of that title).
inline bool ClickSheetTab(wxDialog& dialog, const wxString& title) {
  auto* sheet = Shown<wxNotebook>(&dialog, "m_sheet");
  if (!sheet) return false;
  int index = wxNOT_FOUND;
  for (size_t i = 0; i < sheet->GetPageCount(); ++i)
    if (sheet->GetPageText(i) == title) index = static_cast<int>(i);
  if (index == wxNOT_FOUND) return false;
  for (int y = 4; y < 40; y += 4)
    for (int x = 4; x < sheet->GetSize().x; x += 4)
      if (sheet->HitTest(wxPoint(x, y)) == index) {
        Mouse mouse;
        if (!mouse.MoveTo(sheet, wxPoint(x + 6, y + 4))) return false;
        mouse.Simulator().MouseClick();
        return true;
      }
  // A tab the strip has no room for is reached with the keys, as a person
  // does: Ctrl+Page Down from tab to tab.
  const int count = static_cast<int>(sheet->GetPageCount());
  const int steps = (index - sheet->GetSelection() + count) % count;
  sheet->SetFocus();
  wxUIActionSimulator keys;
  for (int i = 0; i < steps; ++i) keys.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
  return true;
}

// The object's record as it is saved.
inline std::vector<BYTE> RecordOf(CDrawObj& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = qv::model::kCurrentFormatVersion;
    object.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// An object's centre on the screen, as the page view shows it.
inline wxPoint ScreenCentre(qv::windows::CPageViewWindow& window, CPageView& view, CDrawObj& object) {
  CPoint centre = object.GetPosition().CenterPoint();
  view.DocToClient(centre);
  return window.ClientToScreen(wxPoint(centre.x, centre.y));
}

// A double click on the object where the page view shows it, as the
// window has it: a double click, not the end of an earlier one. The
// toolkit takes presses that come within twice its double-click time of
// the first press of the last double click on the window as the third
// click of a triple click, and the press after that as a first click: a
// second double click on the same place that soon (a dialog opened,
// closed and opened again) would reach the window as two presses. Then,
// once that time has passed, as a person pausing, the double click is
// given again.
inline void DoubleClickOn(qv::windows::CPageViewWindow& window, CPageView& view, CDrawObj& object) {
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(&window, window.ScreenToClient(ScreenCentre(window, view, object))));
  int downs = 0, doubles = 0;
  // The window's own handler of the double click may run a modal dialog
  // until it is closed: the wait below runs it meanwhile.
  const auto heard = [&](wxMouseEvent& event) {
    ++(event.GetEventType() == wxEVT_LEFT_DCLICK ? doubles : downs);
    event.Skip();
  };
  window.Bind(wxEVT_LEFT_DOWN, heard);
  window.Bind(wxEVT_LEFT_DCLICK, heard);
  struct Unbind {
    wxWindow& window;
    const decltype(heard)& handler;
    ~Unbind() {
      window.Unbind(wxEVT_LEFT_DOWN, handler);
      window.Unbind(wxEVT_LEFT_DCLICK, handler);
    }
  } unbind{window, heard};
  mouse.Simulator().MouseDblClick();
  EXPECT_TRUE(WaitUntil([&] { return doubles > 0 || downs >= 2; })) << "the window had no double click";
  if (doubles > 0) return;
  const int doubleClickTime = std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC));
  const auto pressed = std::chrono::steady_clock::now();
  WaitUntil([&] { return std::chrono::steady_clock::now() - pressed > std::chrono::milliseconds(2 * doubleClickTime); },
            4 * doubleClickTime);
  downs = 0;
  mouse.Simulator().MouseDblClick();
  EXPECT_TRUE(WaitUntil([&] { return doubles > 0; })) << "the window had two presses, no double click";
}

// The object in the place of `object` after one undo (the page's objects
// come back as copies, in their places), or null.
inline CDrawObj* UndoneInPlaceOf(qv::windows::CMainFrame& frame, CPageView& view, CDrawObj* object) {
  std::vector<CDrawObj*> objects = view.GetPageObjects();
  const size_t place = static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin());
  frame.RunCommand(qv::views::kCmdUndo);
  objects = view.GetPageObjects();
  return place < objects.size() ? objects[place] : nullptr;
}

}  // namespace qvguitest
