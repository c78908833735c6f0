// What the window tests of scripted controls do as a designer: pick an
// entry of "Pivra Selection", draw with the current tool on a page, and
// read the message log.
#pragma once

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include "qvproperties/property.h"
#include "synthetic_user.h"

namespace qvguitest {

class PivraUserTest : public SyntheticUserTest {
 protected:
  // Clicks an item of the dialog's list until it is the current one.
  void ClickItem(wxVListBox* list, int item) {
    const wxPoint at(list->GetClientSize().x / 2, item * 66 + 33);
    EXPECT_TRUE(RepeatUntil([&] { Click(list, at); }, [&] { return list->GetSelection() == item; }, 3, 3000));
  }
  // Draws with the view's current tool: pressed at `from`, moved through
  // `via`, released at `to` (the window's client coordinates).
  void DrawOnPage(wxWindow* window, CPageView* view, wxPoint from, wxPoint via, wxPoint to) {
    Mouse mouse;
    wxUIActionSimulator& sim = mouse.Simulator();
    ASSERT_TRUE(mouse.MoveTo(window, from));
    sim.MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return view->HasCapture(); }));
    ASSERT_TRUE(mouse.MoveTo(window, via));
    ASSERT_TRUE(mouse.MoveTo(window, to));
    sim.MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return !view->HasCapture(); }));
  }
  // The message log's list, once it shows every line of the output.
  wxListBox* ShownMessageLog() {
    wxListBox* shown = MessageLogList(*frame);
    if (!shown) return nullptr;
    WaitUntil([&] {
      wxWakeUpIdle();
      return static_cast<int>(shown->GetCount()) == frame->Output().GetLineCount();
    });
    return shown;
  }
  // Types the value into the row's editor and ends the edit with Enter;
  // a click on the row's name chooses it first.
  void Enter(qv::windows::CObjPropGrid& grid, CProperty* row, const char* value) {
    const int index = grid.Rows().FindRow(row);
    ASSERT_GE(index, 0);
    wxPGProperty* cell = grid.GetRowProperty(index);
    grid.EnsureVisible(cell);
    SyncWithServer();
    ASSERT_TRUE(WaitUntil(
        [&] {
          const wxRect place = grid.GetPropertyRect(cell, cell);
          Click(&grid, wxPoint(place.x + 30, place.y + place.height / 2));
          return WaitUntil([&] { return grid.GetSelection() == cell; }, 2000);
        },
        15000));
    grid.SelectProperty(cell, true);
    ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(grid.GetEditorControl()) != nullptr; }));
    Type(dynamic_cast<wxTextCtrl*>(grid.GetEditorControl()), value);
    m_sim.Char(WXK_RETURN);
  }
  bool Logged(const std::string& line) const {
    for (const CString& each : frame->Output().GetLines())
      if (line == each.GetString()) return true;
    return false;
  }
  std::string LogText() const {
    std::string lines;
    for (const CString& each : frame->Output().GetLines()) lines += std::string(" [") + each.GetString() + "]";
    return lines;
  }
};

}  // namespace qvguitest
