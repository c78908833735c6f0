// "Additional Output" under a display: reached from the "Additional
// Output..." button of the design page of "Project Properties" on a panel
// with clip positions (the display processor "ODN"), a resolution, rate
// and clip position chosen and a custom size confirmed with the mouse and
// keys, OK on both, one undo step, and the outputs saved and opened again.
#include <wx/notebook.h>

#include <chrono>

#include "objectdialog_driver.h"
#include "qvdocument/prjdata.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class AdditionalOutputUse : public SyntheticUserTest {
 protected:
  // A project of its own for the panel, with one page, written and opened.
  CPrjDoc* OpenProjectFor(const char* panel) {
    std::filesystem::create_directories(File("panels"));
    const CString path = Path(std::string("panels/") + panel + ".qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, panel) || !made->CreatePageItem("Main", FALSE) || !made->OnSaveDocument(path))
      return nullptr;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    return shell->GetLastOpenedDocument();
  }
  // The display processor's project in the main window, its own
  // resolution a custom one: every block opens with the custom size boxes.
  CPrjDoc* OpenCustomProject() {
    MakeFrame();
    SizeFrame(1280, 900);
    CPrjDoc* project = OpenProjectFor("ODN");
    if (!project || !WaitForActivePageView()) return nullptr;
    project->GetPrjData()->m_strResolution = "Custom Setting";
    return project;
  }
  static wxDialog* sheet() { return ShownDialog("Project Properties"); }
  static wxDialog* outputs() { return ShownDialog("Additional Output"); }
  // A control of "Additional Output" on the screen, by name.
  static wxWindow* shown(const char* name) {
    wxDialog* dialog = outputs();
    return dialog ? Shown<wxWindow>(dialog, name) : nullptr;
  }
  // Steps may wait long on a loaded machine.
  static constexpr std::chrono::seconds kStepsLimit{45};
  static void ClickSoon(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    ClickOn(window);
  }
};

TEST_F(AdditionalOutputUse, TheOutputsChosenInTheDialogStayWithTheProjectAsOneUndoStep) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("ODN");
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  const CString path = project->GetProjectFilePath();
  const int undoBefore = project->GetUndoHistory()->GetUndoCount();
  ModalDriver driver(
      {
          {[&] { return sheet() && Shown<wxButton>(sheet(), "m_additionalOutput"); },
           [&] {
             Shoot(*sheet(), "additional-output-design-page.png");
             ClickSoon(Shown<wxButton>(sheet(), "m_additionalOutput"));
           }},
          // The third output: XGA at 75 Hz, centred.
          {[&] { return shown("m_resolution3") != nullptr; },
           [&] {
             auto* resolution = Shown<wxChoice>(outputs(), "m_resolution3");
             EXPECT_EQ(resolution->GetCount(), 3u);
             Pick(resolution, "XGA");
           }},
          {[&] {
             auto* rate = dynamic_cast<wxChoice*>(shown("m_refreshRate3"));
             return rate && rate->GetCount() == 2 && rate->GetString(1) == "75";
           },
           [&] {
             Pick(Shown<wxChoice>(outputs(), "m_refreshRate3"), "75");
             Pick(Shown<wxChoice>(outputs(), "m_clipPosition3"), "Center");
           }},
          // The second output keeps its stored index 0: nothing chosen.
          {[&] { return shown("m_clipPosition2") != nullptr; },
           [&] {
             EXPECT_EQ(Shown<wxChoice>(outputs(), "m_resolution2")->GetSelection(), wxNOT_FOUND);
             Shoot(*outputs(), "additional-output.png");
             ClickSoon(outputs()->FindWindow(wxID_OK));
           }},
          {[&] { return !outputs() && sheet(); }, [&] { ClickSoon(sheet()->FindWindow(wxID_OK)); }},
      },
      kStepsLimit);
  Choose(qv::windows::cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !sheet(); }, 60000)) << driver.StepsTaken() << Said();
  const CPrjMultiOutputList& kept = project->GetPrjData()->m_multiOutputs;
  ASSERT_EQ(kept.GetCount(), 3);
  EXPECT_EQ(kept.GetAt(2)->m_nResolutionIndex, 2);  // XGA at 75 Hz
  EXPECT_EQ(kept.GetAt(2)->m_nClipValue, 1);        // "Center"
  EXPECT_EQ(std::string(kept.GetAt(2)->m_strText.GetString()), "XGA");
  EXPECT_EQ(kept.GetAt(1)->m_nResolutionIndex, 0);
  EXPECT_EQ(project->GetUndoHistory()->GetUndoCount(), undoBefore + 1);

  // Saved, closed and opened again.
  frame->SetFocus();
  Choose(qv::windows::cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return !project->GetModifiedFlag(); }, 10000)) << Said();
  Choose(qv::windows::cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); })) << Said();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* reopened = shell->GetLastOpenedDocument();
  ASSERT_NE(reopened, nullptr);
  const CPrjMultiOutputList& read = reopened->GetPrjData()->m_multiOutputs;
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read.GetAt(2)->m_nResolutionIndex, 2);
  EXPECT_EQ(read.GetAt(2)->m_nClipValue, 1);
  EXPECT_EQ(std::string(read.GetAt(2)->m_strText.GetString()), "XGA");
  EXPECT_EQ(read.GetAt(0)->m_nIndex, -1);
}

TEST_F(AdditionalOutputUse, CancelInTheDialogKeepsTheOutputsOfTheProject) {
  CPrjDoc* project = OpenCustomProject();
  ASSERT_NE(project, nullptr);
  ModalDriver driver(
      {
          {[&] { return sheet() && Shown<wxButton>(sheet(), "m_additionalOutput"); },
           [&] { ClickSoon(Shown<wxButton>(sheet(), "m_additionalOutput")); }},
          {[&] { return shown("m_width1") != nullptr; },
           [&] {
             Type(dynamic_cast<wxTextCtrl*>(shown("m_width1")), "800");
             ClickSoon(outputs()->FindWindow(wxID_CANCEL));
           }},
          {[&] { return !outputs() && sheet(); }, [&] { ClickSoon(sheet()->FindWindow(wxID_CANCEL)); }},
      },
      kStepsLimit);
  Choose(qv::windows::cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !sheet(); }, 60000)) << driver.StepsTaken() << Said();
  const CPrjMultiOutput* first = project->GetPrjData()->m_multiOutputs.GetAt(0);
  EXPECT_TRUE(!first || first->m_nCustom == 0);
}

TEST_F(AdditionalOutputUse, AConfirmedCustomSizeIsStoredWithItsTypedIndex) {
  CPrjDoc* project = OpenCustomProject();
  ASSERT_NE(project, nullptr);
  ModalDriver driver(
      {
          {[&] { return sheet() && Shown<wxButton>(sheet(), "m_additionalOutput"); },
           [&] { ClickSoon(Shown<wxButton>(sheet(), "m_additionalOutput")); }},
          // The project's "Custom Setting", which every list offers, chosen
          // for the first output: its custom size and index boxes come up.
          {[&] { return shown("m_width1") && shown("m_resolution1"); },
           [&] {
             Shoot(*outputs(), "additional-output-custom-project.png");
             EXPECT_EQ(shown("m_index1"), nullptr);
             Pick(Shown<wxChoice>(outputs(), "m_resolution1"), "Custom Setting");
           }},
          // A width out of range is refused with its line.
          {[&] { return shown("m_index1") && shown("m_height1") && shown("m_confirm1"); },
           [&] {
             Type(dynamic_cast<wxTextCtrl*>(shown("m_width1")), "2000");
             Type(dynamic_cast<wxTextCtrl*>(shown("m_height1")), "600");
             Type(dynamic_cast<wxTextCtrl*>(shown("m_index1")), "14");
             messages.clear();
             ClickSoon(shown("m_confirm1"));
           }},
          {[&] { return !messages.empty(); },
           [&] {
             EXPECT_EQ(messages.back(), "Page width should be between 320-1920.\n");
             Type(dynamic_cast<wxTextCtrl*>(shown("m_width1")), "800");
             ClickSoon(shown("m_confirm1"));
           }},
          {[&] {
             auto* resolution = dynamic_cast<wxChoice*>(shown("m_resolution1"));
             return resolution && resolution->GetStringSelection() == "800x600" && shown("m_index1");
           },
           [&] {
             Shoot(*outputs(), "additional-output-custom.png");
             ClickSoon(outputs()->FindWindow(wxID_OK));
           }},
          {[&] { return !outputs() && sheet(); }, [&] { ClickSoon(sheet()->FindWindow(wxID_OK)); }},
      },
      kStepsLimit);
  Choose(qv::windows::cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !sheet(); }, 60000)) << driver.StepsTaken() << Said();
  ASSERT_EQ(driver.StepsTaken(), 6u) << Said();
  const CPrjMultiOutput* first = project->GetPrjData()->m_multiOutputs.GetAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_nCustom, 1);
  EXPECT_EQ(first->m_nIndex, 14);
  EXPECT_EQ(first->m_nResolutionIndex, 14);
  EXPECT_EQ(std::string(first->m_strText.GetString()), "800x600");
}

}  // namespace
