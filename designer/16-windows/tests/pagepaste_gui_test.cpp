// Page copy and paste between two open projects under a display: Copy Page
// on a tab of the demo, a click on the tab of a second project of a panel
// that cannot show every object of the page, Paste Page: the page comes in
// fitted to the second project's page size, the warning lists what was
// left out, and one Undo takes the whole paste back.
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "qvmodel/objfactory.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class PagePasteUse : public SyntheticUserTest {};

TEST_F(PagePasteUse, APageCopiedFromOneProjectPastesIntoAnotherWithTheWarningOfWhatItLeftOut) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // The demo's first page, with a video window the second panel lacks.
  CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
  ASSERT_NE(first, nullptr);
  CDrawObj* video = CQWNObjectFactory().NewObject(23, TRUE, 20, 20, 180, 140);
  ASSERT_NE(video, nullptr);
  video->SetPageItem(first);
  ASSERT_EQ(first->AddObject(video), 1);
  const int objects = first->GetObjectList()->GetCount();
  // The second project, of a panel of the demo's conversion family with
  // smaller pages and without the demo panel's wide-screen video windows.
  const CString targetPath(File("projects/target.qvp").c_str());
  {
    auto written = std::make_unique<CPrjDoc>();
    written->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written->NewProjectOfType(targetPath, "QV-3500"));
    ASSERT_NE(written->CreatePageItem("Home", FALSE), nullptr);
    ASSERT_TRUE(written->OnSaveDocument(targetPath));
    DropProject(written);
  }
  ASSERT_EQ(shell->OpenProjectFile(targetPath), CQuorvelShell::kOpened);
  CPrjDoc* target = shell->GetLastOpenedDocument();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target, demo);
  CPrjItem* home = target->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  frame->SyncProjects();

  frame->ShowPage(*demo, *first);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, first) >= 0 && FindTab(frame, home) >= 0; }));
  ClickTab(first);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == first && shell->GetActiveDocument() == demo;
  }));

  // The page copied in the project tree (Ctrl+C).
  ClickInTree(first);
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return GetQuorvelApp().GetCopySourceDoc() == demo &&
           qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat);
  }));

  // The second project's page in the tree, then Ctrl+V: the warning
  // names the video window.
  ClickTab(home);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == target; }));
  ClickInTree(home);
  const std::vector<CPrjItem*> before = CMainFrame::VisiblePages(target);
  const int steps = target->GetUndoHistory()->GetUndoCount();
  {
    DialogHand hand("Warning", [&](wxDialog& dialog) {
      auto* listed = Child<wxTextCtrl>(dialog, "m_objects");
      ASSERT_NE(listed, nullptr);
      EXPECT_NE(listed->GetValue().Find("Video Window"), wxNOT_FOUND) << listed->GetValue();
      ASSERT_NE(Child<wxTextCtrl>(dialog, "m_features"), nullptr);
      Shoot(dialog, "page-paste-warning.png");
      Click(dialog.FindWindow("m_close"));
    });
    // A Ctrl+V whose Ctrl the X server let go too early reaches the tree
    // as a plain key, which it refuses ("Invalid Selection!" and nothing
    // pasted): the keys are pressed again then, at most three times.
    RepeatUntil([&] { Press('v', wxMOD_CONTROL); },
                [&] { return hand.Seen() || CMainFrame::VisiblePages(target).size() != before.size(); }, 3, 5000);
    ASSERT_TRUE(
        WaitUntil([&] { return hand.Seen() && CMainFrame::VisiblePages(target).size() == before.size() + 1; }, 10000))
        << Said();
  }
  CPrjItem* pasted = nullptr;
  for (CPrjItem* page : CMainFrame::VisiblePages(target))
    if (std::find(before.begin(), before.end(), page) == before.end()) pasted = page;
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetPageName(), first->GetPageName());
  EXPECT_EQ(pasted->GetPageSize(), CSize(640, 480));
  EXPECT_LT(pasted->GetObjectList()->GetCount(), objects);
  EXPECT_EQ(pasted->CountObjectsOfType(23), 0);
  EXPECT_EQ(target->GetUndoHistory()->GetUndoCount(), steps + 1);
  // The copy stays as it was.
  EXPECT_EQ(first->GetObjectList()->GetCount(), objects);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, pasted) >= 0; }));
  ClickTab(pasted);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == pasted; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "page-paste-pasted.png"), "");

  // Edit > Undo takes the page away again.
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(target).size() == before.size(); }));
  EXPECT_EQ(target->FindPageByName(first->GetPageName()), nullptr);
}

// File > Save As for a panel that lacks features of the project: the
// copy is converted, and the conversion warning lists what it left out in
// its objects box, one per line (its features box empty), closed with its
// Close button.
TEST_F(PagePasteUse, SavingAsASmallerPanelListsWhatTheConversionLeftOutInTheWarning) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  std::filesystem::create_directories(File("work"));
  answer = [](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
  };
  DialogHand saveAs(qv::windows::CPrjSaveAsModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Smaller");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QV-3500");
    Click(dialog.FindWindow(wxID_OK));
  });
  // The first warning is the conversion's; the copy's own check as it
  // opens may warn again, and that one is only closed.
  int warnings = 0;
  wxString objects, features;
  std::vector<std::unique_ptr<DialogHand>> hands;
  std::function<void()> next = [&] {
    hands.push_back(std::make_unique<DialogHand>("Warning", [&](wxDialog& dialog) {
      if (warnings++ == 0) {
        objects = Child<wxTextCtrl>(dialog, "m_objects")->GetValue();
        features = Child<wxTextCtrl>(dialog, "m_features")->GetValue();
        Shoot(dialog, "panel-change-warning.png");
      }
      Click(dialog.FindWindow("m_close"));
      WaitUntil([&] { return !dialog.IsShown(); });
      next();
    }));
  };
  next();
  Choose(qv::windows::cmd::kSaveAs);
  ASSERT_TRUE(WaitUntil(
      [&] {
        CPrjDoc* active = shell->GetActiveDocument();
        return saveAs.Seen() && warnings > 0 && active && active != demo && active->GetPanelType() == "QV-3500" &&
               !ShownDialog("Warning") && frame->IsEnabled();
      },
      30000))
      << Said();
  PumpUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(File("work/Smaller.qvp")));
  // What the demo has and the smaller panel lacks, one per line.
  EXPECT_NE(objects.Find("Popup Windows"), wxNOT_FOUND) << objects;
  EXPECT_NE(objects.Find("System Bar"), wxNOT_FOUND) << objects;
  EXPECT_EQ(objects.Find("\n\n"), wxNOT_FOUND) << objects;
  EXPECT_FALSE(objects.EndsWith("\n")) << objects;
  EXPECT_TRUE(features.IsEmpty()) << features;
}

}  // namespace
