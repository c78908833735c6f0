// The progress window a save of a Kelvo Graphics project shows: its texts
// (set by mode), its caption, range and cancel question, the moment its
// last text stays before it closes, and that it is gone however the save
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/richpages.h"

using namespace doctest;

namespace {

// What the window showed when its last text was held, and for how long.
struct Hold {
  std::string title, text, cancelQuestion;
  // The hook in SetUp fills these by position, so the order here must match its brace list. A swap
  // of two ints, say upper and ms, would still compile.
  int lower = -1, upper = -1, ms = 0;
  bool cancellable = false, modal = false;
};

// The fixture watches a save through hooks on the shared context: the pause hook snapshots the
// window, and the window services log what the main window is told. Tests then compare holds and
// frame after the save returns.
class SaveProgressTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // One fixed theme entry is supplied here, so the tests do not depend on the themes found on
    // the machine that runs them.
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
    // The hook gets the length of the pause as an argument and only records it, without sleeping
    // itself. The window is still open at this point, so its state can be read directly.
    context.progressHoldPause = [this](CProgressWnd& window, int ms) {
      holds.push_back({window.GetTitle(), window.GetText(), window.GetCancelMessage(), window.GetLower(),
                       window.GetUpper(), ms, window.IsCancelEnabled(), window.IsModal()});
      frame.push_back("hold");
    };
    qv::document::WindowServices services;
    // These entries go into the same list as "hold" and the status texts, so one comparison of
    // frame checks the order across all three sources.
    services.enableFrameClose = [this](bool on) { frame.push_back(on ? "Close allowed" : "Close refused"); };
    services.showStatusText = [this](const CString& text, int pane) {
      frame.push_back(std::to_string(pane) + ": " + text.GetString());
    };
    context.windows = services;
  }
  void TearDown() override {
    // The hooks capture this fixture and write to its vectors. They are dropped before the base
    // teardown so that nothing it does can call them or add entries.
    context.windows = {};
    context.progressHoldPause = {};
    DocumentTest::TearDown();
  }
  // A Kelvo Graphics project with two pages (besides its hidden page), the
  // first of them marked First.
  std::unique_ptr<CPrjDoc> Rich(const std::string& name = "Lobby.qvp") {
    auto document = NewProject(name, "DOC-KELVO");
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns the document.
    EXPECT_TRUE(document->IsKelvoGraphicsProject());
    EXPECT_NE(document->CreatePageItem("Main", FALSE), nullptr);
    EXPECT_NE(document->CreatePageItem("Menu", FALSE), nullptr);
    document->SetFirstPage("Main");
    return document;
  }
  // Counts the items that really are CPrjItem, the hidden page included. The tests use the result
  // as the upper end of the window's range: two created pages give 3.
  static int PageItems(CPrjDoc& document) {
    int n = 0;
    const CObList& items = document.GetItemList();
    // GetNext both returns the item and advances pos, which ends as null after the last one, hence
    // the empty loop step.
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (DYNAMIC_DOWNCAST(CPrjItem, items.GetNext(pos))) ++n;
    return n;
  }

  // One entry for each time the pause hook runs. A test that saves twice clears it in between, so
  // the entries belong to the save under test.
  std::vector<Hold> holds;
  // What the main window was told, in order ("hold": the window's last
  // text held).
  std::vector<std::string> frame;
};

// Mode 0 restores both defaults and ignores its text, 1 sets only the page text and 2 only the
// resource text; 3 and -1 change nothing. An empty text is stored as given and does not bring the
// default back.
TEST_F(SaveProgressTest, TheSaveTextsFollowTheirMode) {
  struct Case {
    int mode;
    const char* text;
    const char* page;
    const char* resource;
  };
  // Each row starts from page text "P" and resource text "R".
  const Case cases[] = {
      {0, "ignored", "Saving pages. Please wait...", "Saving resources. Please wait..."},
      {1, "Converting Pages to new Panel. Please wait...", "Converting Pages to new Panel. Please wait...", "R"},
      {2, "Converting Resources to new Panel. Please wait...", "P",
       "Converting Resources to new Panel. Please wait..."},
      {1, "", "", "R"},
      {3, "x", "P", "R"},
      {-1, "x", "P", "R"},
  };
  CPrjDoc document;
  document.UseProjectContext(&context);
  EXPECT_EQ(document.GetSavePageText(), "Saving pages. Please wait...");
  EXPECT_EQ(document.GetSaveResourceText(), "Saving resources. Please wait...");
  for (const Case& c : cases) {
    // Both texts are seeded anew for every row, so no row depends on the one before. Without this,
    // the second row would find the default resource text left by mode 0 instead of "R".
    document.SetSaveProgressTexts("P", 1);
    document.SetSaveProgressTexts("R", 2);
    document.SetSaveProgressTexts(c.text, c.mode);
    EXPECT_EQ(document.GetSavePageText(), c.page) << c.mode << " " << c.text;
    EXPECT_EQ(document.GetSaveResourceText(), c.resource) << c.mode << " " << c.text;
  }
}

TEST_F(SaveProgressTest, ASaveOfARichProjectShowsThePageTextAndClosesTheWindowASecondAfterTheWrite) {
  auto document = Rich();
  const int pages = PageItems(*document);
  ASSERT_EQ(pages, 3);  // Main, Menu and the hidden page
  document->SetSaveProgressTexts("Updating themes. Please wait...", 1);
  ProgressRecorder progress(context);
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  // Exactly one hold is required before front() is read, since front() on an empty vector is
  // undefined.
  ASSERT_EQ(holds.size(), 1u);
  const Hold& hold = holds.front();
  EXPECT_EQ(hold.title, "Progress");
  EXPECT_EQ(hold.text, "Updating themes. Please wait...");
  EXPECT_EQ(hold.cancelQuestion, "Would you like to Cancel the process?");
  EXPECT_EQ(hold.lower, 0);
  EXPECT_EQ(hold.upper, pages);
  EXPECT_EQ(hold.ms, 1000);
  EXPECT_TRUE(hold.cancellable);
  EXPECT_TRUE(hold.modal);
  // A single text is recorded for the whole save, so the resource text does not appear in this
  // window.
  EXPECT_EQ(progress.Texts(), std::vector<std::string>{"Progress: Updating themes. Please wait..."});
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsProgressShown());
  // Close is refused before the hold and allowed again only after it, so the main window cannot be
  // closed while the last text stands.
  EXPECT_EQ(frame, (std::vector<std::string>{"Close refused", "hold", "Close allowed"}));
  // The save keeps the texts it was given.
  EXPECT_EQ(document->GetSavePageText(), "Updating themes. Please wait...");
}

TEST_F(SaveProgressTest, AWindowOtherWorkShowsIsTakenOverByTheSaveAndClosedAfterIt) {
  auto document = Rich();
  // The range of 40 differs from the project's 3 page items, so the upper end checked below shows
  // that the save set its own range. The text and the disabled Cancel, by contrast, are kept from
  // the earlier work.
  document->ShowProgress(40, 0);
  document->SetProgressText("Converting Page 'Main' (1 of 2).");
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  ASSERT_EQ(holds.size(), 1u);
  EXPECT_EQ(holds[0].title, "Progress");
  EXPECT_EQ(holds[0].text, "Converting Page 'Main' (1 of 2).");
  EXPECT_EQ(holds[0].cancelQuestion, "Would you like to Cancel the process?");
  EXPECT_EQ(holds[0].upper, PageItems(*document));
  EXPECT_FALSE(holds[0].cancellable);
  // Close stays as the work left it.
  EXPECT_EQ(frame, std::vector<std::string>{"hold"});
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsProgressShown());
}

TEST_F(SaveProgressTest, AClassicProjectIsSavedWithoutAWindow) {
  auto document = NewProject("Keys.qvp");
  ASSERT_FALSE(document->IsKelvoGraphicsProject());
  ASSERT_NE(document->CreatePageItem("Main", FALSE), nullptr);
  ProgressRecorder progress(context);
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  // Neither a hold nor a frame entry is expected: without a window the save does not touch the
  // Close state either.
  EXPECT_TRUE(holds.empty());
  EXPECT_TRUE(frame.empty());
  EXPECT_TRUE(progress.lines.empty());
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

TEST_F(SaveProgressTest, AnAutomaticSaveShowsItsOwnWindow) {
  auto document = Rich();
  // An ordinary save comes first and its entries are then cleared, so what is compared below comes
  // from AutoSave alone.
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  holds.clear();
  frame.clear();
  ProgressRecorder progress(context);
  ASSERT_TRUE(document->AutoSave());
  // The stamp names the project and the time of day: only its start is
  // fixed here.
  ASSERT_EQ(frame.size(), 6u);
  // rfind with position 0 matches only at the start, so this is a prefix test. The project
  // Lobby.qvp appears in lower case, and the two trailing spaces are part of the prefix.
  EXPECT_EQ(frame[3].rfind("2: Project:lobby autosaved at  ", 0), 0u) << frame[3];
  // The varying stamp is replaced by a fixed word so the whole list can be compared, which also
  // pins the stamp between the hold and the moment Close is allowed.
  frame[3] = "stamp";
  EXPECT_EQ(frame, (std::vector<std::string>{"0: Auto save in progress...", "Close refused", "hold", "stamp",
                                             "Close allowed", "0: Auto save completed"}));
  ASSERT_EQ(holds.size(), 1u);
  EXPECT_EQ(holds[0].title, "Auto Save...");
  EXPECT_EQ(holds[0].text, "Auto Save in progress. Please wait...");
  EXPECT_EQ(holds[0].lower, 0);
  EXPECT_EQ(holds[0].upper, PageItems(*document));
  EXPECT_EQ(holds[0].ms, 1000);
  // Opened as a "Progress" window, then captioned for the automatic save.
  EXPECT_EQ(progress.Texts(), (std::vector<std::string>{"Progress: Auto Save in progress. Please wait...",
                                                        "Auto Save...: Auto Save in progress. Please wait..."}));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

TEST_F(SaveProgressTest, ARefusedSaveClosesTheWindowAtOnce) {
  auto document = Rich();
  document->SetFirstPage(CString());
  for (const char* name : {"Main", "Menu"}) document->FindPageByName(name)->GetPageData()->m_bCompile = 1;
  ASSERT_TRUE(document->GetFirstPageName().IsEmpty());
  // Cancel to the question about the first page refuses the save; the
  // window is up while it is asked.
  std::string shownWhileAsked;
  answer = [&](const qv::ui::MessageBoxRequest&) {
    // If no window were up, the string would stay empty and the comparison after the save would
    // fail.
    if (CProgressWnd* window = document->GetProgressWindow())
      shownWhileAsked = window->GetTitle() + ": " + window->GetText();
    return IDCANCEL;
  };
  EXPECT_FALSE(document->OnSaveDocument(document->GetPathName()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("No Page Marked As First", 0), 0u) << messages[0];
  EXPECT_EQ(shownWhileAsked, "Progress: Saving pages. Please wait...");
  // A refused save skips the pause altogether, so Close is allowed straight after it was refused,
  // with no "hold" between.
  EXPECT_TRUE(holds.empty());
  EXPECT_EQ(frame, (std::vector<std::string>{"Close refused", "Close allowed"}));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsProgressShown());
}

TEST_F(SaveProgressTest, AFailedWriteClosesTheWindowBeforeItsMessage) {
  auto document = Rich();
  // Starts as true so that the check below also fails if the report is never called.
  bool shownAtMessage = true;
  // The earlier handler is copied first because the replacement forwards to it. That keeps the
  // message arriving in messages, and calling context.report from inside the replacement would
  // recurse.
  const auto report = context.report;
  context.report = [&](const CString& text, UINT icon) {
    shownAtMessage = document->GetProgressWindow() != nullptr;
    report(text, icon);
  };
  const CString path(File("missing/Copy.qvp").c_str());
  EXPECT_FALSE(document->OnSaveDocument(path));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The project could not be saved to " + std::string(path.GetString()), 0), 0u)
      << messages[0];
  EXPECT_FALSE(shownAtMessage);
  // Unlike a refused save, a failed write still holds the window for the full second before it
  // closes and the message appears.
  ASSERT_EQ(holds.size(), 1u);
  EXPECT_EQ(holds[0].ms, 1000);
  EXPECT_EQ(frame, (std::vector<std::string>{"Close refused", "hold", "Close allowed"}));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

TEST_F(SaveProgressTest, SaveAsWritesTheCopyWithTheDefaultTexts) {
  auto document = Rich();
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  // Both texts are moved away from their defaults, so finding the defaults afterwards shows that
  // SaveAsPanel reset them.
  document->SetSaveProgressTexts("Updating themes. Please wait...", 1);
  document->SetSaveProgressTexts("Converting Resources to new Panel. Please wait...", 2);
  holds.clear();
  const CString target(File("Copy.qvp").c_str());
  ASSERT_EQ(document->SaveAsPanel(document->GetPathName(), target, "DOC-KELVO", "DOC-KELVO"), 1);
  // Only the first hold is examined; the test leaves open how many a save under a new name makes.
  ASSERT_FALSE(holds.empty());
  EXPECT_EQ(holds[0].title, "Progress");
  EXPECT_EQ(holds[0].text, "Saving pages. Please wait...");
  EXPECT_EQ(document->GetSavePageText(), "Saving pages. Please wait...");
  EXPECT_EQ(document->GetSaveResourceText(), "Saving resources. Please wait...");
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  // The copy may still be open in the application, which outlives this test, so it is closed here
  // if it is found.
  if (CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target)) copy->OnCloseDocument();
}

// The window counts the pages as they are written, and its Cancel stops
// the save before the file is replaced.
TEST_F(SaveProgressTest, TheWindowCountsThePagesWrittenAndItsCancelKeepsTheFile) {
  auto document = Rich();
  int position = -1;
  // This replaces the fixture's hook, so holds stays empty in this test. The position starts at
  // -1, which would remain if the hook never ran; at the hold it must equal the page count, 3.
  context.progressHoldPause = [&](CProgressWnd& window, int) { position = window.GetPos(); };
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  EXPECT_EQ(position, PageItems(*document));
  const std::vector<BYTE> before = qvtest::ReadFileBytes(std::string(document->GetPathName().GetString()));
  // Guards the later comparison: two failed reads giving empty contents would otherwise count as
  // equal.
  ASSERT_FALSE(before.empty());

  std::vector<std::string> seen;
  context.progressViews = [&seen](CProgressWnd&) { return std::make_unique<ProgressTexts>(seen, 2); };
  // The extra page makes the project differ from the file, so unchanged bytes afterwards mean the
  // file was not replaced, not that the same content was written again.
  document->CreatePageItem("Spare", FALSE);
  EXPECT_FALSE(document->OnSaveDocument(document->GetPathName()));
  context.progressViews = {};
  // The designer stopped it: nothing to tell.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(seen, std::vector<std::string>{"Saving pages. Please wait..."});
  EXPECT_TRUE(qvtest::ReadFileBytes(std::string(document->GetPathName().GetString())) == before);
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
}

}  // namespace
