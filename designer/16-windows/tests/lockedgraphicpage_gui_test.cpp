// A button's multi-mode dialog locks its pages while a mode number waits
// for Add: the "Graphic" page's tool list then shows no tool selected, and
// once the mode exists its tool is selected again.
#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"

namespace {

using namespace qvguitest;

}  // namespace

TEST_F(GraphicPageWindowsTest, ALockedGraphicPageShowsNoToolSelectedUntilTheModeIsAdded) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  // On the demo's first page, the system bar: a button of the bar.
  CDrawObj* button = PlaceObject(*session.window, 20, CRect(220, 1, 340, 21));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(session.window); }));

  wxComboBox* join = nullptr;
  wxBitmapComboBox* modes = nullptr;
  wxBitmapButton* add = nullptr;
  wxChoice* tools = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         join = Shown<wxComboBox>(&dialog, "m_inactiveJoin");
         modes = Shown<wxBitmapComboBox>(&dialog, "m_inactiveMode");
         add = Shown<wxBitmapButton>(&dialog, "m_addMode");
         if (join) ClickOn(join);
       }},
      {[&] { return join && wxWindow::FindFocus() == join; },
       [&] {
         join->SelectAll();
         wxUIActionSimulator().Text("25");
       }},
      GraphicTabStep(),
      // The page as it is offered: its tool selected.
      {[&] {
         tools = ShownObjectDialog() ? Shown<wxChoice>(ShownObjectDialog(), "m_toolList") : nullptr;
         return tools && tools->IsEnabled() && tools->GetSelection() != wxNOT_FOUND && modes && modes->IsEnabled();
       },
       [&] {
         // A mode number without a mode: the pages are locked.
         modes->SetSelection(1);
         wxCommandEvent chosen(wxEVT_COMBOBOX, modes->GetId());
         chosen.SetEventObject(modes);
         chosen.SetInt(1);
         modes->GetEventHandler()->ProcessEvent(chosen);
       }},
      {[&] { return !tools->IsEnabled() && add->IsEnabled(); },
       [&] {
         EXPECT_EQ(tools->GetSelection(), wxNOT_FOUND);
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-page-locked.png"), "");
         ClickOn(add);
       },
       std::chrono::seconds(2)},
      {[&] { return tools->IsEnabled() && tools->GetSelection() != wxNOT_FOUND; },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-page-offered-again.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
}
