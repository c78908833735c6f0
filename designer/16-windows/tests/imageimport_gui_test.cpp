// Pictures of another project as a designer meets them: a project whose
// objects were made in a project that is not open, and whose own file lacks
// one of their pictures, asks "Open Project Resource" while it opens. Open
// takes the picture from that project (opened for it and, as the box says,
// closed again); Cancel leaves the picture out and opens nothing else.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/panelimage.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/commandtable.h"

#include "objectdialog_driver.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

class ImageImportUse : public SyntheticUserTest {
 protected:
  // The demo project saved at "projects/Lobby.qvp" (its objects record that
  // project) without its picture "demo_logo.bmp", moved to
  // "projects/Foyer.qvp"; then the whole demo saved at Lobby.qvp again.
  void WriteMovedProject() {
    std::filesystem::create_directories(File("projects"));
    {
      CPrjDoc moved;
      moved.UseProjectContext(&shell->GetProjectContext());
      ASSERT_TRUE(moved.NewProjectOfType(Lobby(), qv::demo::kDemoPanelType));
      qv::demo::BuildDemoProject(moved);
      auto* logo = dynamic_cast<CResourceItem*>(moved.FindImageResource("demo_logo.bmp", FALSE));
      ASSERT_NE(logo, nullptr);
      // Kept under another name: the objects still name the picture.
      logo->SetImageName("unused_logo.bmp");
      ASSERT_TRUE(moved.OnSaveDocument(Lobby()));
    }
    std::filesystem::rename(Lobby().GetString(), Foyer().GetString());
    WriteDemoProject("projects/Lobby.qvp");
  }
  CString Lobby() const { return Path("projects/Lobby.qvp"); }
  CString Foyer() const { return Path("projects/Foyer.qvp"); }
  // The first picture object of the page "Media" of the project.
  static CPanelImage* MediaPicture(CPrjDoc& project) {
    CPrjItem* media = project.FindPageByName("Media");
    if (!media) return nullptr;
    CObList* list = media->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (auto* image = dynamic_cast<CPanelImage*>(list->GetNext(pos))) return image;
    return nullptr;
  }
  // Chooses File > Open and the file in the file dialog.
  void OpenWithTheFileMenu(const CString& path) {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", path.GetString(), nullptr);
    Choose(cmd::kOpen);
    EXPECT_TRUE(files->Seen()) << "no file dialog";
  }
};

TEST_F(ImageImportUse, OpeningAProjectTakesAMissingPictureFromTheProjectItsObjectsCameFrom) {
  WriteMovedProject();
  // Another project holding the picture, chosen with Browse...
  const CString elsewhere = Path("projects/Elsewhere.qvp");
  std::filesystem::copy_file(Lobby().GetString(), elsewhere.GetString());
  MakeFrame();
  SizeFrame(1280, 900);
  auto prompt = [] { return ShownDialog("Open Project Resource"); };
  std::unique_ptr<FileDialogHand> browsed;
  ModalDriver driver(
      {
          {[&] { return prompt() != nullptr; },
           [&] {
             wxDialog& box = *prompt();
             auto* path = Child<wxTextCtrl>(box, "m_path");
             auto* close = Child<wxCheckBox>(box, "m_closeAfter");
             auto* text = Child<wxStaticText>(box, "m_explanation");
             ASSERT_NE(path, nullptr);
             ASSERT_NE(close, nullptr);
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(path->GetValue(), wxString::FromUTF8(Lobby().GetString()));
             EXPECT_TRUE(close->GetValue());
             EXPECT_EQ(close->GetLabel(), "&Close project immediately after extracting resource(s)");
             wxString explanation = text->GetLabel();
             explanation.Replace("\n", " ");
             EXPECT_EQ(explanation,
                       "Quorvel cannot access a needed resource from the following project because that project is not "
                       "currently opened. Quorvel can open this project or any other project containing the necessary "
                       "resource in order to proceed.");
             EXPECT_EQ(box.FindWindow(wxID_OK)->GetLabel(), "&Open");
             Shoot(box, "open-project-resource.png");
             browsed = ChooseFile("Open", elsewhere.GetString(), nullptr);
             ClickOn(Child<wxButton>(box, "m_browse"));
           }},
          {[&] {
             wxDialog* box = prompt();
             auto* path = box ? Child<wxTextCtrl>(*box, "m_path") : nullptr;
             return path && path->GetValue() == wxString::FromUTF8(elsewhere.GetString());
           },
           [&] { ClickOn(prompt()->FindWindow(wxID_OK)); }},
      },
      // The time runs from here: the file dialog of the open, the read
      // of the project, a picture of the prompt and the file dialog
      // of Browse come before the last step, seconds each on a loaded
      // machine.
      std::chrono::seconds(40));
  OpenWithTheFileMenu(Foyer());
  ASSERT_TRUE(WaitUntil([&] { return driver.Done(); }, 40000)) << "steps taken: " << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 2u);
  CPrjDoc* foyer = shell->FindOpenProject(Foyer());
  ASSERT_NE(foyer, nullptr);
  EXPECT_TRUE(browsed && browsed->Seen());
  // The picture came from the project chosen, which was closed again.
  EXPECT_EQ(shell->FindOpenProject(elsewhere), nullptr);
  EXPECT_EQ(shell->FindOpenProject(Lobby()), nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_EQ(shell->GetActiveDocument(), foyer);
  auto* logo = dynamic_cast<CResourceItem*>(foyer->FindImageResource("demo_logo.bmp", FALSE));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetData(),
            dynamic_cast<CResourceItem*>(foyer->FindImageResource("unused_logo.bmp", FALSE))->GetData());
  CPanelImage* picture = MediaPicture(*foyer);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetImageState()->GetResourceItem(), logo);
  // The page shows it.
  OpenFromTree(foyer->FindPageByName("Media"));
  ASSERT_TRUE(WaitUntil(
      [&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == foyer->FindPageByName("Media"); }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "open-project-resource-taken.png"), "");
}

TEST_F(ImageImportUse, CancelLeavesThePictureOutAndOpensNoOtherProject) {
  WriteMovedProject();
  MakeFrame();
  SizeFrame(1280, 900);
  // Each object without its picture asks; every prompt is cancelled.
  int prompts = 0;
  bool clicking = false;
  wxTimer hand;
  hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* prompt = ShownDialog("Open Project Resource");
    // A prompt is clicked once it is on the screen, as a person clicks it:
    // a click that comes before the X server has mapped it is lost.
    if (clicking || !prompt || !prompt->IsModal() || !OnScreen(prompt)) return;
    clicking = true;
    ++prompts;
    ClickOn(prompt->FindWindow(wxID_CANCEL));
    WaitUntil([&] { return !prompt->IsModal() || ShownDialog("Open Project Resource") != prompt; }, 5000);
    clicking = false;
  });
  hand.Start(50);
  OpenWithTheFileMenu(Foyer());
  hand.Stop();
  EXPECT_GE(prompts, 1);
  CPrjDoc* foyer = shell->FindOpenProject(Foyer());
  ASSERT_NE(foyer, nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_EQ(foyer->FindImageResource("demo_logo.bmp", FALSE), nullptr);
  CPanelImage* picture = MediaPicture(*foyer);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetImageState()->GetResourceItem(), nullptr);
  EXPECT_STREQ(picture->GetImageState()->GetImageName(), "demo_logo.bmp");
}

}  // namespace
