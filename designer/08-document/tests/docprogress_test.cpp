// The document's progress window: its calls and what long work does with
// it, above all a paste of several pages that the user cancels.
#include "pageops_support.h"
#include "qvdocument/panelchange.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progresswnd.h"
#include "qvundo/actionhistory.h"

namespace docprogress_testing {

// Records the texts and titles it is shown and presses Cancel on the given
// pump (0: never).
class CancellingView : public qv::IProgressWndView {
 public:
  // The view keeps a reference to the caller's list, so the texts can still be read after window
  // and view are gone. The list has to outlive the view.
  CancellingView(std::vector<std::string>& seen, int cancelOnPump) : m_seen(seen), m_cancelOnPump(cancelOnPump) {}
  void Changed(const CProgressWnd& window) override {
    const std::string line = window.GetTitle() + ": " + window.GetText();
    // Only a change against the last line is recorded, so a step of the bar under the same title
    // and text adds nothing. A text that returns after a different one is listed again.
    if (m_seen.empty() || m_seen.back() != line) m_seen.push_back(line);
  }
  void Pump(CProgressWnd& window) override {
    // The count is raised before the comparison, so the first pump is 1 and a setting of 0 never
    // matches. Equality also means that Cancel is pressed once at most.
    if (++m_pumps == m_cancelOnPump) window.Cancel();
  }

 private:
  std::vector<std::string>& m_seen;
  int m_cancelOnPump;
  // Each window gets a view of its own, so the count starts over with every window.
  int m_pumps = 0;
};

class DocProgressTest : public PageOpsTest {
 protected:
  void TearDown() override {
    // The factory captures this fixture, so it is dropped before the base class takes down its own
    // state.
    context.progressViews = {};
    PageOpsTest::TearDown();
  }
  // Every window from now on gets a view that cancels on the given pump.
  void CancelOnPump(int pump) {
    context.progressViews = [this, pump](CProgressWnd&) { return std::make_unique<CancellingView>(seen, pump); };
  }
  static void AddImage(CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
    // The bytes only need to be distinguishable, as no test decodes them. The item is filled first
    // because the document takes ownership of it in the next step.
    item->SetData(std::move(bytes));
    document.AddItem(std::move(item));
  }
  // Images count here as well as pages, so an image left behind by a cancelled paste is noticed.
  static int ItemCount(CPrjDoc& document) { return static_cast<int>(document.GetItemList().GetCount()); }
  // A project of sixty pages, "Room 01" the first.
  std::unique_ptr<CPrjDoc> RoomsProject(const std::string& name) {
    auto document = Project(name);
    // Sixty pages are enough for saving and opening to show the window, which the projects of two
    // pages further down do not.
    for (int i = 1; i <= 60; ++i) {
      CString page;
      page.Format("Room %02d", i);
      document->CreatePageItem(page, FALSE);
    }
    document->SetFirstPage("Room 01");
    return document;
  }
  std::vector<std::string> seen;
};

}  // namespace docprogress_testing

using docprogress_testing::DocProgressTest;

TEST_F(DocProgressTest, ASecondShowKeepsTheFirstWindowItsRangeAndItsText) {
  auto document = Project("progress.qvp");
  // The first argument becomes the upper end of the range, and a nonzero second one enables the
  // Cancel button.
  document->ShowProgress(12, 1);
  CProgressWnd* window = document->GetProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(), "Progress");
  EXPECT_EQ(window->GetCancelMessage(), "Would you like to stop the process?");
  EXPECT_TRUE(window->IsModal());
  EXPECT_TRUE(window->IsCancelEnabled());
  EXPECT_EQ(window->GetOwner(), document.get());
  document->SetProgressText("Copying in progress. Please wait...", 7);
  // This call asks for a range of 3 and no Cancel button. Neither takes effect, and the text and
  // the value 7 of the running work stay too, so nested work cannot disturb the window of its
  // caller.
  document->ShowProgress(3, 0);
  EXPECT_EQ(document->GetProgressWindow(), window);
  EXPECT_EQ(window->GetUpper(), 12);
  EXPECT_EQ(window->GetText(), "Copying in progress. Please wait...");
  EXPECT_TRUE(window->IsCancelEnabled());
  EXPECT_EQ(document->GetProgressValue(), 7);
}

TEST_F(DocProgressTest, CallsWithoutAShownWindowChangeNothing) {
  auto document = Project("progress.qvp");
  document->StepProgress();
  document->ResetProgress(5);
  document->SetProgressTitle("Copying pages");
  document->SetProgressText("Page1", 3);
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_FALSE(document->IsProgressCancelled());
  // The value is kept all the same.
  EXPECT_EQ(document->GetProgressValue(), 3);
  // EndProgress clears this flag even when there is no window to close.
  document->SetControlUpdate(TRUE);
  EXPECT_EQ(document->EndProgress(), document.get());
  EXPECT_FALSE(document->IsControlUpdate());
}

TEST_F(DocProgressTest, TheFirstStepIsTakenByShowSoNStepsOverNPlusTwoEndOneShort) {
  auto document = Project("progress.qvp");
  // The range is 6 and showing the window already moves it to 1, so four steps end at 5 and the
  // bar does not reach its end before the work is closed.
  document->ShowProgress(4 + 2, 0);
  CProgressWnd* window = document->GetProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetPos(), 1);
  for (int i = 0; i < 4; ++i) document->StepProgress();
  EXPECT_EQ(window->GetPos(), 5);
  // Unlike showing the window, a reset takes no step of its own: the position starts at 0.
  document->ResetProgress(10);
  EXPECT_EQ(window->GetPos(), 0);
  EXPECT_EQ(window->GetUpper(), 10);
  document->SetProgressTitle("Copying pages");
  EXPECT_EQ(window->GetTitle(), "Copying pages");
  document->SetControlUpdate(TRUE);
  document->EndProgress();
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_FALSE(document->IsControlUpdate());
}

TEST_F(DocProgressTest, ACancelWithTheButtonDisabledIsNeverHeard) {
  CancelOnPump(1);
  auto document = Project("progress.qvp");
  document->ShowProgress(5, 0);
  EXPECT_FALSE(document->IsProgressCancelled());
  document->EndProgress();
  // The first window had to be ended, or this call would merely keep it with its button disabled.
  // The new window has a fresh view, so its first pump presses Cancel again, and this time it
  // counts.
  document->ShowProgress(5, 1);
  EXPECT_TRUE(document->IsProgressCancelled());
}

TEST_F(DocProgressTest, PastingSeveralPagesShowsTheWindowAndClosesIt) {
  // With 0 the views only record.
  CancelOnPump(0);
  auto source = Project("source.qvp");
  CObList list;
  for (const char* name : {"Lights", "Audio", "Climate"}) list.AddTail(source->CreatePageItem(name, FALSE));
  source->CopyPages(list);
  auto target = Project("target.qvp");
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 3);
  EXPECT_EQ(target->GetProgressWindow(), nullptr);
  // The window first appears under its default title with no text, then gets the title of the
  // work, then the waiting text, and after that the name of each page in list order.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Progress: ", "Pasting pages: ", "Pasting pages: Pasting in progress. Please wait...",
                      "Pasting pages: Lights", "Pasting pages: Audio", "Pasting pages: Climate"}));
  // One page alone comes in without a window.
  seen.clear();
  CObList one;
  one.AddTail(source->FindPageByName("Audio"));
  source->CopyPages(one);
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  // The factory is still installed, so a window would have left at least one line here.
  EXPECT_TRUE(seen.empty());
}

TEST_F(DocProgressTest, ACancelledPasteLeavesTheProjectAsItWas) {
  struct Case {
    const char* what;
    int cancelOnPump;  // the pump before page n is pump n; the last one comes after every page
  };
  // Three pages are pasted, so pump 4 is the one that follows the last of them. By then everything
  // has been brought in and has to be taken out again.
  const Case cases[] = {
      {"before the first page", 1},
      {"after the first page", 2},
      {"after the last page", 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tag = std::to_string(++n);
    auto source = Project("source" + tag + ".qvp", "DOC-PASTE-A");
    // logo.bmp exists in both projects with different bytes, fresh.bmp only in the source. The
    // paste therefore meets an image name that is taken as well as one that is new.
    AddImage(*source, "logo.bmp", {1, 2, 3});
    AddImage(*source, "fresh.bmp", {9});
    CPrjItem* menu = source->CreatePageItem("Menu", TRUE);
    CObList list;
    for (const char* name : {"Lights", "Audio"}) {
      CPrjItem* page = source->CreatePageItem(name, FALSE);
      page->AddSubpageReference(menu, 0, 0, nullptr);
      Button(page, 0, 0, 40, 40)->GetInactivePropState(-1)->SetImageName("logo.bmp");
      Button(page, 50, 0, 90, 40)->GetInactivePropState(-1)->SetImageName("fresh.bmp");
      list.AddTail(page);
    }
    list.AddTail(menu);
    Use("DOC-PASTE-A");
    source->CopyPages(list);
    auto target = Project("target" + tag + ".qvp", "DOC-PASTE-B");
    AddImage(*target, "logo.bmp", {4, 5, 6});
    // The target already has a page named Lights, so the paste also runs into a page name that is
    // taken.
    target->CreatePageItem("Lights", FALSE)->GetPageData()->m_nSlot = 3;
    target->SetPageIdCounter(5);
    // Everything a paste could touch is noted here, after the target is set up and before the
    // paste starts.
    const BOOL modified = target->IsModified();
    const std::vector<CString> before = Names(*target);
    const int items = ItemCount(*target);
    const int steps = target->GetUndoHistory()->GetUndoCount();
    Use("DOC-PASTE-B");
    CancelOnPump(c.cancelOnPump);
    CObList pasted;
    EXPECT_EQ(target->PastePages(nullptr, FALSE, &pasted), 0);
    EXPECT_EQ(Names(*target), before);
    EXPECT_EQ(ItemCount(*target), items);
    // Only the paste could have brought this image in, so finding it would mean that the undoing
    // stopped at the pages.
    EXPECT_EQ(target->FindImageResource("fresh.bmp", FALSE), nullptr);
    EXPECT_EQ(target->GetPageIdCounter(), 5);
    EXPECT_EQ(target->GetUndoHistory()->GetUndoCount(), steps);
    EXPECT_TRUE(pasted.IsEmpty());
    EXPECT_EQ(target->IsModified(), modified);
    EXPECT_EQ(target->GetProgressWindow(), nullptr);
    // The next paste goes in whole.
    context.progressViews = {};
    // A full paste right afterwards shows that the cancelled one left no half state behind. The
    // second Lights becomes Lights-1, which also shows that no name was still held by a removed
    // page.
    EXPECT_EQ(target->PastePages(nullptr, FALSE, &pasted), 3);
    EXPECT_EQ(Names(*target), (std::vector<CString>{"Lights", "Lights-1", "Audio", "Menu"}));
    // The source document is destroyed at the end of this pass, so the application must not go on
    // holding it as the copy source.
    GetQuorvelApp().SetCopySourceDoc(nullptr);
  }
}

TEST_F(DocProgressTest, APanelChangeConvertsEveryPageUnderAWindowThatCannotBeCancelled) {
  qvpanelcaps::ResetLibrary();
  // The panels PO-BIG and PO-SMALL come from this test's own database, so nothing below makes
  // sense if it fails to open.
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
  GetQuorvelApp().m_nSourcePageWidth = GetQuorvelApp().m_nSourcePageHeight = 0;
  Use("PO-BIG");
  auto document = NewProject("panel.qvp", "PO-BIG");
  document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Menu", TRUE);
  // Cancel is pressed on the very first pump, yet both pages must still be converted. Stopping
  // halfway would leave pages of two panel sizes in one project.
  CancelOnPump(1);
  document->SetPanelType("PO-SMALL");
  ASSERT_EQ(document->PanelChange().ChangePanelType("PO-SMALL", "PO-BIG"), 1);
  // The subpage is converted first although it was created last.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Progress: ", "Converting pages: ", "Converting pages: Converting Subpage 'Menu' (1 of 2).",
                      "Converting pages: Converting Page 'Main' (2 of 2)."}));
  EXPECT_EQ(document->FindPageByName("Main")->GetPageSize(), CSize(640, 480));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

TEST_F(DocProgressTest, ACancelledSaveOfALargeProjectLeavesItsFileAsItWas) {
  auto document = RoomsProject("large.qvp");
  const CString path = document->GetProjectFilePath();
  ASSERT_TRUE(document->OnSaveDocument(path)) << (messages.empty() ? "" : messages.front());
  // Reads the file afresh on every call, in binary so that no line ends are translated. The empty
  // second argument is the iterator that marks the end of the stream.
  auto bytes = [&] {
    std::ifstream in(std::string(path.GetString()), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<char> saved = bytes();
  ASSERT_FALSE(saved.empty());
  document->CreatePageItem("Terrace", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  // The third pump comes once pages are being written, so the save is stopped in the middle of its
  // work and not before it.
  CancelOnPump(3);
  messages.clear();
  EXPECT_FALSE(document->OnSaveDocument(path));
  EXPECT_EQ(bytes(), saved);
  // The added page is still not on disk, so the document has to stay marked as changed.
  EXPECT_TRUE(document->IsModified());
  // A cancel is the user's own choice and goes to the log, not into a message. The front of the
  // list is only read when the check fails, that is, when there is one.
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_FALSE(document->GetLog().empty());
  EXPECT_EQ(document->GetLog().back(), "The save was cancelled; " + path + " is unchanged.");
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_EQ(seen[2], "Saving project: Saving in progress. Please wait...");
  EXPECT_EQ(seen[3], "Saving project: Room 01");
  // Saved to the end, the file holds the new page.
  seen.clear();
  CancelOnPump(0);
  GetQuorvelApp().SetSerializeErrorShown(FALSE);
  ASSERT_TRUE(document->OnSaveDocument(path));
  EXPECT_NE(bytes(), saved);
  // Terrace was added last and is therefore the last name shown.
  EXPECT_EQ(seen.back(), "Saving project: Terrace");
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

TEST_F(DocProgressTest, ASmallProjectIsSavedWithoutTheWindow) {
  // A window would be cancelled at its first pump, so showing one by mistake would leave its lines
  // in the list.
  CancelOnPump(1);
  auto document = Project("small.qvp");
  for (const char* name : {"Lights", "Audio"}) document->CreatePageItem(name, FALSE);
  document->SetFirstPage("Lights");
  ASSERT_TRUE(document->OnSaveDocument(document->GetProjectFilePath()));
  EXPECT_TRUE(seen.empty());
}

TEST_F(DocProgressTest, ACancelledOpeningOfALargeProjectKeepsNothingAndLetsTheFileGo) {
  // The writing document dies with this lambda, so it cannot hold the file when the reader opens
  // it. The checks inside are EXPECT because a fatal ASSERT can only be used in a function that
  // returns nothing.
  const CString path = [&] {
    auto document = RoomsProject("rooms.qvp");
    EXPECT_TRUE(document->OnSaveDocument(document->GetProjectFilePath()));
    return document->GetProjectFilePath();
  }();
  messages.clear();
  // Cancel a few pages in: the document holds no page and no storage, no
  // failure is shown and its log tells of the cancel.
  CancelOnPump(4);
  auto reader = std::make_unique<CPrjDoc>();
  reader->UseProjectContext(&context);
  EXPECT_FALSE(reader->OpenProjectPath(path));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(reader->GetPageCount(), 0);
  EXPECT_EQ(reader->GetItemList().GetCount(), 0);
  EXPECT_EQ(reader->GetProgressWindow(), nullptr);
  ASSERT_FALSE(reader->GetLog().empty());
  EXPECT_EQ(reader->GetLog().back(), "The opening of " + path + " was cancelled.");
  // The entries at 2 and 3 are read below, so a shorter list has to end the test here.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[2], "Opening project: Opening in progress. Please wait...");
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test. It leaves open which room is the first to be read.
  EXPECT_EQ(seen[3].rfind("Opening project: Room ", 0), 0u) << seen[3];
  reader.reset();
  // The file was let go: opened again and left to run, every page is
  // there, named in the window as it came in.
  seen.clear();
  CancelOnPump(0);
  auto again = std::make_unique<CPrjDoc>();
  again->UseProjectContext(&context);
  ASSERT_TRUE(again->OpenProjectPath(path)) << (messages.empty() ? "" : messages.front());
  EXPECT_EQ(again->GetPageCount(), 60);
  EXPECT_NE(again->FindPageByName("Room 60"), nullptr);
  EXPECT_EQ(again->GetProgressWindow(), nullptr);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Opening project: Room 60"), seen.end());
}

TEST_F(DocProgressTest, ASmallProjectOpensWithoutTheWindow) {
  const CString path = [&] {
    auto document = Project("two.qvp");
    for (const char* name : {"Lights", "Audio"}) document->CreatePageItem(name, FALSE);
    document->SetFirstPage("Lights");
    EXPECT_TRUE(document->OnSaveDocument(document->GetProjectFilePath()));
    return document->GetProjectFilePath();
  }();
  // Set only after the project was written, so the setting concerns the opening alone.
  CancelOnPump(1);
  auto reader = std::make_unique<CPrjDoc>();
  reader->UseProjectContext(&context);
  ASSERT_TRUE(reader->OpenProjectPath(path));
  EXPECT_NE(reader->FindPageByName("Audio"), nullptr);
  EXPECT_TRUE(seen.empty());
}
