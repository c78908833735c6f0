// "Assign Graphic" under a display, opened from the Graphic tool of the
// click-assign bar: "&Active State" chosen with the mouse, a picture
// browsed for on the graphic page, OK, and a button clicked on the page
// taking the picture into its active state only, as one undo step. The
// keyboard walks the dialog through the object dialogs' navigator: Tab
// from the choice of states goes on into the graphic page, the arrows
// choose another state, Escape cancels.
#include <wx/filectrl.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <chrono>
#include <fstream>

#include "clickassign_user.h"
#include "qvapp/app.h"
#include "qvdocument/clickassignrecord.h"
#include "qvimage/image.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"

namespace {

using namespace qvguitest;

// The graphic file dialog on the screen (modal), or null.
wxDialog* OpenFileDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Open")
      return dialog;
  return nullptr;
}

class AssignGraphicUse : public ClickAssignUser {
 protected:
  // A one-colour picture file.
  static void WriteSwatch(const std::string& path) {
    qv::image::Image picture(40, 30, {20, 160, 60, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(picture, bytes));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(AssignGraphicUse, ThePictureChosenForTheActiveStateGoesToThatStateOfTheButtonClicked) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  // The panel shows no PNG translucency: the warning of that is another
  // test's, answered here for the rest of the session as a designer does.
  shell->SetPngWarningFlag(1, 0);
  std::filesystem::create_directories(File("pictures"));
  const std::string green = File("pictures/green.png");
  WriteSwatch(green);
  WriteSwatch(File("pictures/white.png"));
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CString(File("pictures").c_str()),
                            GetQuorvelApp().GetIniFilePath());
  WritePrivateProfileString("Graphics", "TypeIndex", "5", GetQuorvelApp().GetIniFilePath());
  auto dialog = [] { return ShownDialog("Assign Graphic"); };
  bool okWaited = false;
  wxFileCtrl* files = nullptr;
  wxString folderShown;
  {
    ModalDriver driver(
        {
            {[&] {
               return dialog() && Shown<wxRadioButton>(dialog(), "m_assignActive") &&
                      Shown<wxButton>(dialog(), "m_browse");
             },
             [&] {
               // "Both" at first: OK waits for the active state.
               okWaited = !dialog()->FindWindow(wxID_OK)->IsEnabled();
               Shoot(*dialog(), "assign-graphic-opened.png");
               Click(Shown<wxRadioButton>(dialog(), "m_assignActive"));
             },
             std::chrono::seconds(3)},
            {[&] { return dialog() && dialog()->FindWindow(wxID_OK)->IsEnabled(); },
             // The file dialog's own loop runs inside the click: a click that
             // does not wait for its end.
             [&] { ClickOn(Shown<wxButton>(dialog(), "m_browse")); }, std::chrono::seconds(5)},
            {[&] {
               wxDialog* open = OpenFileDialog();
               files = open ? Shown<wxFileCtrl>(open, "m_fileList") : nullptr;
               if (files) folderShown = files->GetDirectory();
               return files && OnScreen(files) && files->GetDirectory() == wxString(File("pictures"));
             },
             [&] {
               PumpUntilIdle();
               KeepShot(SettledShot(ScreenPlaceOf(OpenFileDialog())), "assign-graphic-file-dialog.png");
               wxUIActionSimulator sim;
               sim.MouseMove(files->ClientToScreen(wxPoint(files->GetClientSize().x * 2 / 3, 78)));
               sim.MouseClick();
             },
             std::chrono::seconds(5)},
            {[&] { return OpenFileDialog() && files->GetPath() == wxString(green); },
             [&] { ClickOn(OpenFileDialog()->FindWindow(wxID_OK)); }},
            {[&] { return !OpenFileDialog() && dialog(); },
             [&] {
               PumpUntilIdle();
               Shoot(*dialog(), "assign-graphic.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(50));
    ClickTool("ClickAssign", qv::views::kCmdCaGraphic);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 70000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(okWaited);
  EXPECT_EQ(folderShown, wxString(File("pictures")));
  const CClickAssign& tool = project.GetClickAssignTool();
  EXPECT_EQ(project.GetClickAssignMode(), 20);
  EXPECT_TRUE(tool.m_bGraphicActive);
  EXPECT_FALSE(tool.m_bGraphicInactive);
  ASSERT_NE(tool.m_pGraphicTemplate, nullptr);
  EXPECT_STREQ(tool.m_pGraphicTemplate->GetActivePropState(-1)->GetImageName().GetString(), "green.png");

  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[0]);
  auto activeImage = [&] { return CString(buttons[0]->GetActivePropState(-1)->GetImageName()); };
  ASSERT_TRUE(WaitUntil([&] { return activeImage() == "green.png"; })) << activeImage().GetString() << Said();
  // The dialog put the picture into the template's active state only.
  EXPECT_TRUE(tool.m_pGraphicTemplate->GetInactivePropState(-1)->GetImageName().IsEmpty());
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(activeImage().IsEmpty());
  frame->RunCommand(qv::views::kCmdCaOff);
}

TEST_F(AssignGraphicUse, TabWalksFromTheChoiceOfStatesIntoThePageAndTheArrowsChooseAState) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Assign Graphic"); };
  auto focusIn = [](wxWindow* within) {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
      if (w == within) return true;
    return false;
  };
  wxWindow* both = nullptr;
  wxWindow* sheet = nullptr;
  bool tabbedIntoPage = false, shiftTabbedBack = false, activeChosen = false, okAfterArrow = false;
  wxString tabbedTo;
  {
    ModalDriver driver(
        {
            {[&] {
               both = dialog() ? Shown<wxRadioButton>(dialog(), "m_assignBoth") : nullptr;
               sheet = dialog() ? dialog()->FindWindow("m_sheet") : nullptr;
               return both && sheet && OnScreen(both);
             },
             [&] { Click(both); }, std::chrono::seconds(3)},
            // Tab from the checked choice: the page's first control, not the
            // state switch beside the choices.
            {[&] { return wxWindow::FindFocus() == both; }, [&] { m_sim.Char(WXK_TAB); }},
            {[&] { return wxWindow::FindFocus() && wxWindow::FindFocus() != both; },
             [&] {
               tabbedTo = wxWindow::FindFocus()->GetName();
               tabbedIntoPage = focusIn(sheet);
               Shoot(*dialog(), "assign-graphic-tabbed.png");
               m_sim.Char(WXK_TAB, wxMOD_SHIFT);
             }},
            {[&] { return wxWindow::FindFocus() == both; },
             [&] {
               shiftTabbedBack = true;
               WaitForModifiersUp();
               m_sim.Char(WXK_UP);
             }},
            {[&] {
               auto* active = Shown<wxRadioButton>(dialog(), "m_assignActive");
               return active && active->GetValue() && wxWindow::FindFocus() == active;
             },
             [&] {
               activeChosen = true;
               okAfterArrow = dialog()->FindWindow(wxID_OK)->IsEnabled();
               m_sim.Char(WXK_ESCAPE);
             }},
        },
        std::chrono::seconds(30));
    ClickTool("ClickAssign", qv::views::kCmdCaGraphic);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 40000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(tabbedIntoPage) << "Tab went to " << tabbedTo;
  EXPECT_TRUE(shiftTabbedBack);
  EXPECT_TRUE(activeChosen);
  EXPECT_TRUE(okAfterArrow) << "the active state chosen with the arrows needs no visit first";
  EXPECT_NE(project.GetClickAssignMode(), 20) << "Escape cancels the tool";
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace
