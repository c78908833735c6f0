// The document's progress window under a display: a paste of many pages
// (Edit > Paste Page) shows it over the frame with the pasted page's name;
// Cancel asks whether to stop, and Yes takes every page pasted so far back
// out, so that the project is as it was. A paste left to run brings every
// page in as one undo step.
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvmodel/objfactory.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

class DocProgressUse : public SyntheticUserTest {
 protected:
  static constexpr int kPages = 150;
  static constexpr const char* kStopPrompt = "Would you like to stop the process?";

  // The progress window's text and bar, which say where the work stands at
  // the moment its picture is taken: masks for its picture.
  static ShotTolerance WhereTheWorkStands(wxDialog& dialog) {
    ShotTolerance tolerance;
    const wxPoint origin = dialog.GetScreenRect().GetPosition();
    for (const char* part : {"m_text", "m_bar"})
      if (const wxRect place = PartOnScreen(dialog, part, origin); !place.IsEmpty()) tolerance.masks.push_back(place);
    return tolerance;
  }

  void TearDown() override {
    DropProject(source);
    SyntheticUserTest::TearDown();
  }
  // A second project of the demo's panel with many pages of a few buttons
  // each, copied onto the page clipboard (it stays open: a paste takes
  // pages from an open project).
  void CopyManyPages(const CString& panelType) {
    const CString path(File("projects/many.qvp").c_str());
    source = std::make_unique<CPrjDoc>();
    // Open in the same program as the demo, whose paste takes its pages.
    source->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(source->NewProjectOfType(path, panelType));
    const std::vector<CPrjItem*> rooms = AddRooms(*source, 3);
    ASSERT_EQ(rooms.size(), static_cast<size_t>(kPages));
    CObList list;
    for (CPrjItem* page : rooms) list.AddTail(page);
    source->CopyPages(list);
    ASSERT_TRUE(qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat));
  }
  // Many pages of a few buttons each ("Room 001" and on).
  static std::vector<CPrjItem*> AddRooms(CPrjDoc& project, int buttons) {
    std::vector<CPrjItem*> rooms;
    for (int i = 0; i < kPages; ++i) {
      CString name;
      name.Format("Room %03d", i + 1);
      CPrjItem* page = project.CreatePageItem(name, FALSE);
      if (!page) break;
      for (int b = 0; b < buttons; ++b) {
        CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 10 + b * 60, 10, 60 + b * 60, 50);
        button->SetPageItem(page);
        EXPECT_EQ(page->AddObject(button), 1);
      }
      rooms.push_back(page);
    }
    return rooms;
  }
  // The frame with the demo open (null when it could not be opened).
  CPrjDoc* OpenDemoInFrame() {
    MakeFrame();
    SizeFrame(1280, 900);
    CPrjDoc* demo = OpenDemo();
    if (demo) frame->SyncProjects();
    return demo;
  }
  // The frame with the demo open, and many pages of another project on
  // the page clipboard (null when any of it is missing).
  CPrjDoc* OpenDemoWithManyPagesCopied() {
    CPrjDoc* demo = OpenDemoInFrame();
    if (!demo) return nullptr;
    CopyManyPages(demo->GetPanelType());
    return HasFailure() ? nullptr : demo;
  }
  // Ctrl+V on the project's first page in the project tree.
  void PasteInTree(CPrjDoc* demo, const std::function<bool()>& begun) {
    CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
    ASSERT_NE(first, nullptr);
    frame->ShowPage(*demo, *first);
    ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, first) >= 0; }));
    ClickTab(first);
    ClickInTree(first);
    // A Ctrl+V whose Ctrl the X server let go too early reaches the tree as
    // a plain key, which it refuses: the keys are pressed again then.
    RepeatUntil([&] { Press('v', wxMOD_CONTROL); }, begun, 3, 5000);
  }
  static wxButton* CancelOf(wxDialog& dialog) { return wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton); }

  std::unique_ptr<CPrjDoc> source;
};

TEST_F(DocProgressUse, CancelDuringAPasteOfManyPagesLeavesTheProjectAsItWas) {
  CPrjDoc* demo = OpenDemoWithManyPagesCopied();
  ASSERT_NE(demo, nullptr);
  const std::vector<CPrjItem*> before = CMainFrame::VisiblePages(demo);
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  const int items = static_cast<int>(demo->GetItemList().GetCount());
  const int ids = demo->GetPageIdCounter();
  int asked = 0;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (request.text == kStopPrompt && (request.style & MB_TYPEMASK) == MB_YESNO) {
      ++asked;
      return IDYES;
    }
    return IDOK;
  });

  // Ctrl+V in the project tree: the progress window comes up over the
  // frame, which takes no input meanwhile; a click on its Cancel asks
  // whether to stop, and Yes stops.
  bool frameWasDisabled = false;
  wxString shownText;
  int shownPosition = -1;
  DialogHand hand("Pasting pages", [&](wxDialog& dialog) {
    frameWasDisabled = !frame->IsEnabled();
    Shoot(dialog, "document-progress-paste.png", WhereTheWorkStands(dialog));
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    shownPosition = Child<wxGauge>(dialog, "m_bar")->GetValue();
    wxButton* cancel = CancelOf(dialog);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsEnabled());
    Click(cancel);
  });
  const auto started = std::chrono::steady_clock::now();
  PasteInTree(demo, [&] { return hand.Seen() || CMainFrame::VisiblePages(demo).size() != before.size(); });
  ASSERT_TRUE(hand.Seen())
      << "no progress window; the paste took "
      << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()
      << " ms" << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Pasting pages") && frame->IsEnabled(); })) << Said();
  EXPECT_TRUE(frameWasDisabled);
  // The name of the page going in.
  EXPECT_TRUE(shownText.StartsWith("Room ")) << shownText;
  EXPECT_GT(shownPosition, 0);
  EXPECT_EQ(asked, 1);
  PumpUntilIdle();
  EXPECT_EQ(CMainFrame::VisiblePages(demo), before);
  EXPECT_EQ(static_cast<int>(demo->GetItemList().GetCount()), items);
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps);
  EXPECT_EQ(demo->GetPageIdCounter(), ids);
  EXPECT_EQ(demo->FindPageByName("Room 001"), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "document-progress-cancelled.png"), "");
}

TEST_F(DocProgressUse, APasteOfManyPagesLeftToRunIsOneUndoStep) {
  CPrjDoc* demo = OpenDemoWithManyPagesCopied();
  ASSERT_NE(demo, nullptr);
  const std::vector<CPrjItem*> before = CMainFrame::VisiblePages(demo);
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  // The window comes and goes by itself (a Ctrl+V seen by the tree is
  // not pressed again).
  DialogHand shown("Pasting pages", [](wxDialog&) {});
  PasteInTree(demo, [&] { return shown.Seen() || CMainFrame::VisiblePages(demo).size() != before.size(); });
  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(demo).size() == before.size() + kPages; }, 30000))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Pasting pages") && frame->IsEnabled(); }));
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_NE(demo->FindPageByName("Room 150"), nullptr);
  Choose(qv::windows::cmd::kUndo);

  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(demo).size() == before.size(); }, 30000));
  EXPECT_EQ(demo->FindPageByName("Room 001"), nullptr);
}

TEST_F(DocProgressUse, CancelDuringTheSaveOfALargeProjectLeavesItsFileAsItWas) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  ASSERT_EQ(AddRooms(*demo, 1).size(), static_cast<size_t>(kPages));
  demo->SetProjectModified(TRUE, TRUE);
  frame->SyncProjects();
  const CString path = demo->GetProjectFilePath();
  auto bytes = [&] {
    std::ifstream in(std::string(path.GetString()), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<char> before = bytes();
  ASSERT_FALSE(before.empty());
  int asked = 0;
  const shelltest::ScopedAnswer answering2(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (request.text == kStopPrompt) ++asked;
    return request.text == kStopPrompt ? IDYES : qv::ui::SafeAnswer(request.style);
  });
  // File > Save: the window names each page as it is written; Cancel and Yes
  // stop the save before the file is replaced.
  wxString shownText;
  DialogHand hand("Saving project", [&](wxDialog& dialog) {
    Shoot(dialog, "document-progress-save.png", WhereTheWorkStands(dialog));
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    Click(CancelOf(dialog));
  });
  Choose(qv::windows::cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Saving project") && frame->IsEnabled(); })) << Said();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(demo->FindPageByName(CString(shownText.utf8_string().c_str())) != nullptr) << shownText;
  EXPECT_EQ(bytes(), before);
  EXPECT_TRUE(demo->IsModified());
  ASSERT_FALSE(demo->GetLog().empty());
  EXPECT_EQ(demo->GetLog().back(), "The save was cancelled; " + path + " is unchanged.");
  // The designer reads it in the message log.
  EXPECT_TRUE(LogHas(("The save was cancelled; " + path + " is unchanged.").GetString())) << Log();
  // Saved again and left to run, the file takes the pages.
  answer = nullptr;
  Choose(qv::windows::cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Saving project") && bytes() != before; }, 20000)) << Said();
  EXPECT_FALSE(demo->IsModified());
}

TEST_F(DocProgressUse, SavingAsAnotherPanelConvertsThePagesUnderAWindowThatCannotBeCancelled) {
  CPrjDoc* demo = OpenDemoInFrame();
  ASSERT_NE(demo, nullptr);
  // Pages enough that the conversion takes a while.
  ASSERT_EQ(AddRooms(*demo, 1).size(), static_cast<size_t>(kPages));
  frame->SyncProjects();
  fs::create_directories(File("work"));
  int asked = 0;
  const shelltest::ScopedAnswer answering3(answer, [&](const qv::ui::MessageBoxRequest& r) {
    if (r.text == kStopPrompt) ++asked;
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
  });
  bool cancelEnabled = true;
  wxString title;
  DialogHand saveAs(qv::windows::CPrjSaveAsModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Smaller");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QV-3500");
    Click(dialog.FindWindow(wxID_OK));
  });
  DialogHand converting("Converting pages", [&](wxDialog& dialog) {
    Shoot(dialog, "document-progress-convert.png", WhereTheWorkStands(dialog));
    title = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    wxButton* cancel = CancelOf(dialog);
    ASSERT_NE(cancel, nullptr);
    cancelEnabled = cancel->IsEnabled();
    // A press of Escape asks nothing and stops nothing.
    Press(WXK_ESCAPE);
    PumpUntilIdle();
  });
  // The warnings of what the smaller panel cannot show (the copy is
  // converted, then checked again as it opens), each closed as it comes.
  std::vector<std::unique_ptr<DialogHand>> warnings;
  std::function<void()> closeWarnings = [&] {
    warnings.push_back(std::make_unique<DialogHand>("Warning", [&](wxDialog& dialog) {
      Click(dialog.FindWindow("m_close"));
      WaitUntil([&] { return !dialog.IsShown(); });
      closeWarnings();
    }));
  };
  closeWarnings();
  Choose(qv::windows::cmd::kSaveAs);
  ASSERT_TRUE(WaitUntil([&] { return saveAs.Seen() && fs::exists(File("work/Smaller.qvp")); }, 30000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Converting pages") && frame->IsEnabled(); }));
  EXPECT_TRUE(converting.Seen());
  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(title.StartsWith("Converting ")) << title;
  CPrjDoc* copy = shell->GetActiveDocument();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPanelType(), "QV-3500");
  EXPECT_NE(copy->FindPageByName("Room 150"), nullptr);
}

TEST_F(DocProgressUse, CancelWhileALargeProjectOpensLeavesNothingOpen) {
  // A project of many pages on disk, made before the program runs.
  fs::create_directories(File("work"));
  const CString path(File("work/Rooms.qvp").c_str());
  int pages = 0;
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "QLT-5000"));
    ASSERT_EQ(AddRooms(*made, 2).size(), static_cast<size_t>(kPages));
    made->SetFirstPage("Room 001");
    ASSERT_TRUE(made->OnSaveDocument(path)) << Said();
    pages = made->GetPageCount();
    GetQuorvelApp().UnregisterProject(made.get());
  }
  MakeFrame();
  SizeFrame(1280, 900);
  int asked = 0;
  const shelltest::ScopedAnswer answering4(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (request.text == kStopPrompt && (request.style & MB_TYPEMASK) == MB_YESNO) {
      ++asked;
      return IDYES;
    }
    return qv::ui::SafeAnswer(request.style);
  });
  // File > Open (Ctrl+O) of it: the progress window names each page as it
  // is read, over a frame that takes no input; Cancel and Yes stop.
  bool frameWasDisabled = false;
  wxString shownText;
  DialogHand hand("Opening project", [&](wxDialog& dialog) {
    frameWasDisabled = !frame->IsEnabled();
    Shoot(dialog, "document-progress-open.png", WhereTheWorkStands(dialog));
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    Click(CancelOf(dialog));
  });
  {
    auto file = ChooseFile("Open", path.GetString(), nullptr);
    frame->SetFocus();
    Press('o', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return file->Seen() && hand.Seen(); }, 20000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Opening project") && frame->IsEnabled(); }, 20000)) << Said();
  EXPECT_TRUE(frameWasDisabled);
  EXPECT_EQ(asked, 1);
  PumpUntilIdle();
  // Nothing of it is open: no project, no tab, no tree item, and no
  // failure was shown; the message log tells what was stopped.
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(shell->GetActiveDocument(), nullptr);
  EXPECT_EQ(frame->GetPageTabCount(), 0);
  EXPECT_EQ(messages.size(), 1u) << Said();
  EXPECT_TRUE(LogHas(("The opening of " + path + " was cancelled.").GetString())) << Log();

  // Opened again and left to run, the project comes in whole (its file
  // was let go).
  answer = nullptr;
  {
    auto file = ChooseFile("Open", path.GetString(), nullptr);
    frame->SetFocus();
    Press('o', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return file->Seen() && shell->GetActiveDocument(); }, 30000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Opening project") && frame->IsEnabled(); }, 20000));
  CPrjDoc* reopened = shell->GetActiveDocument();
  EXPECT_EQ(reopened->GetPageCount(), pages);
  ASSERT_NE(reopened->FindPageByName("Room 150"), nullptr);
  EXPECT_EQ(reopened->FindPageByName("Room 150")->GetObjectList()->GetCount(), 2);
  EXPECT_FALSE(reopened->IsModified());
  // The window named a page of it.
  EXPECT_NE(reopened->FindPageByName(CString(shownText.utf8_string().c_str())), nullptr) << shownText;
}

}  // namespace
