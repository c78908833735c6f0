// Work that opens a rich project's pages one at a time, driven by the
// pages' loaded reports posted to the main window: the control update
// after an open (its progress window, Cancel, the save question, the
// timer of a page that does not load) and the theme switch with the
// subpages closed after a theme replacement. The main window here is a
// window of the test that hands its commands and timers on as the
// program's does; the page editors are the test's, and a page "loads" by
// posting the report its container would post.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvdocument/richpages.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "qvui/clock.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/window.h"

using namespace doctest;
namespace fs = std::filesystem;
using qv::document::WindowServices;

namespace {

// Both routers answer whether the message belonged to the page steps; a claimed message ends here
// with 0 and anything else falls through to the default handling. Commands and timer messages
// reach this function only while a test pumps, so a step that was posted has not run until then.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == qv::document::kWmCommand &&
      qv::document::RouteOpenPageCommand(GetQuorvelApp(), static_cast<UINT>(wParam), lParam))
    return 0;
  if (message == qvui::WM_TIMER && qv::document::RouteOpenPageTimer(GetQuorvelApp(), static_cast<UINT_PTR>(wParam)))
    return 0;
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// The fixture plays the part of the page editors. The steps ask for, open and close page views
// through the WindowServices lambdas, which change the open set and write each request to calls.
// Open then posts the load report that drives the next step. A test steers this through open,
// refused and reports, and checks calls for the exact order of what the steps did.
class OpenPageStepsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    library = fs::path(File("controls"));
    // The controls are read from this copy, since systemControlsFolder is pointed at it and not at
    // the shipped folder.
    fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
    context.richPages->systemControlsFolder = CString(library.string().c_str());
    // Carbon.xml is the theme the project starts with, as the theme tests assert. Dusk.xml is the
    // one they switch to or delete, and its theme index is 1.
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"},
                                                       {"Dusk.xml", "/themes/Dusk.xml"}};
    };
    // SetUp runs for each test, but the static makes the window class register once per process;
    // later tests reuse the result.
    static const bool registered = qvui::RegisterClass("OpenPageStepsFrame", &FrameProc) != 0;
    ASSERT_TRUE(registered);
    frame = qvui::CreateWindow("OpenPageStepsFrame", "frame", 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(frame, nullptr);
    // Commands are posted through the application object, so the frame has to be its main window
    // before any test posts one.
    GetQuorvelApp().SetMainWindow(frame);
    document = NewProject("Lobby.qvp", "DOC-KELVO");
    ASSERT_TRUE(document->IsKelvoGraphicsProject());
    main = document->CreatePageItem("Main", FALSE);
    lights = document->CreatePageItem("Lights", FALSE);
    // TRUE makes Volume the only subpage among the three. The tests rely on this where subpages
    // are listed first or are the only pages to be closed.
    volume = document->CreatePageItem("Volume", TRUE);
    GetQuorvelApp().SetActiveDocument(document.get());

    WindowServices services;
    // The steps learn whether a page has an editor from the open set alone, so a test can make a
    // page count as open by inserting it there, with no call recorded.
    services.hasPageView = [this](CPrjItem* p) { return open.count(p) ? TRUE : FALSE; };
    services.openHiddenPageView = [this](CPrjItem* p) { Open(p, "open hidden "); };
    services.openPageView = [this](CPrjItem* p) { Open(p, "open "); };
    // The call is recorded even for a page that is not in the set, so a needless close shows up as
    // an extra entry in calls.
    services.closePageView = [this](CPrjItem* p) {
      calls.push_back("close " + Name(p));
      open.erase(p);
    };
    services.enableFrameClose = [this](bool on) { calls.push_back(on ? "Close allowed" : "Close refused"); };
    // The lambdas hold the fixture's this pointer, which is why TearDown replaces the services
    // with empty ones before the fixture goes away.
    context.windows = services;
    // The frame's tree selects the pages the steps name.
    m_treeTap.ListenTo(document.get());
  }
  // The order matters: timers are stopped and the queue is drained while the document, the frame
  // and the services still exist, then the application lets go of its pointers to the document and
  // frame, and only then are those two destroyed.
  void TearDown() override {
    // Some tests end with a page that has never reported its load, so a wait can still be pending
    // here.
    qv::document::StopOpenPageTimer(GetQuorvelApp(), qv::document::kTimerPageLoadWait);
    qv::document::StopOpenPageTimer(GetQuorvelApp(), qv::document::kTimerThemeSwitch);
    // Posted commands can carry page pointers. Whatever is left in the queue is handled now,
    // before the document is reset, and cannot reach the next test.
    qvui::PumpMessages();
    context.windows = {};
    GetQuorvelApp().SetActiveDocument(nullptr);
    GetQuorvelApp().SetMainWindow(nullptr);
    if (frame) qvui::DestroyWindow(frame);
    document.reset();
    context.richPages->systemControlsFolder.Empty();
    DocumentTest::TearDown();
  }
  static std::string Name(CPrjItem* page) { return page->GetPageName().GetString(); }
  // The page's editor opens; its container reports the load (the command
  // it posts) unless the test holds the reports back.
  void Open(CPrjItem* page, const char* how) {
    // The request is recorded before the refusal is looked at, so a page whose editor cannot be
    // made still appears in calls as an attempt.
    calls.push_back(how + Name(page));
    // A refused page neither joins the open set nor reports a load, so the steps have to notice by
    // themselves that no editor came up.
    if (refused.count(page)) return;
    open.insert(page);
    if (!reports) return;
    // Picks which report a loaded page sends. During a theme switch the current page text is set,
    // and a page whose name begins with it sends the close command: with the text "Lig", Find on
    // "Lights" gives 0, while on "Volume" it gives -1 and the update report is sent. The empty
    // text is ruled out first because it means no page is being switched.
    const bool closing = !document->GetOpenPageSteps().GetCurrentPageText().IsEmpty() &&
                         page->GetPageName().Find(document->GetOpenPageSteps().GetCurrentPageText()) == 0;
    // The report is posted and not handled on the spot, so the step that asked for the page
    // finishes before the next one begins.
    qv::document::PostOpenPageCommand(
        GetQuorvelApp(), closing ? qv::document::kCmdThemeSwitchClosePage : qv::document::kCmdUpdatePageLoaded, page);
  }
  // The pages waiting for their update as an open lists them, with one
  // control found outdated.
  void ListForUpdate(std::initializer_list<CPrjItem*> pages) {
    CPrjKelvo& kelvo = document->GetKelvo();
    // Whether the page is a subpage is passed along because it decides the place in the list: Main
    // then Volume comes out as Volume, Main.
    for (CPrjItem* page : pages) kelvo.ListPageForUpdate(page->GetPageName(), page->IsSubpage() != 0);
    kelvo.AddControlToUpdate("Button");
  }
  // This is the live list and not a copy; a test can replace its contents through the reference.
  std::vector<CString>& Waiting() { return document->GetKelvo().WaitingPagesToUpdate(); }
  // Returns false when the condition has not come true within the limit. Callers wrap it in
  // ASSERT_TRUE, so a step that never comes fails the test and does not hang it.
  bool Pump(const std::function<bool()>& done) { return qvui::PumpUntil(done, 5000); }

  fs::path library;
  HWND frame = nullptr;
  // The callback writes to calls, which is declared further down and constructed later. That works
  // because nothing is listened to until SetUp calls ListenTo, and TearDown resets the document
  // while calls still exists.
  doctest::EventTap m_treeTap{qv::document::CDocumentEvent::kTreeSelectionWanted, [this](const auto& event) {
                                // Selections of other kinds than pages are left out, so calls
                                // holds just the page selections.
                                if (event.treeSelection != qv::document::CDocumentEvent::TreeSelection::kPages) return;
                                std::string line = "select";
                                for (CPrjItem* p : event.pages) line += " " + Name(p);
                                calls.push_back(line);
                              }};
  std::unique_ptr<CPrjDoc> document;
  // The document hands these pages out; the fixture never deletes them.
  CPrjItem* main = nullptr;
  CPrjItem* lights = nullptr;
  CPrjItem* volume = nullptr;
  std::set<CPrjItem*> open;
  std::set<CPrjItem*> refused;  // pages whose editor cannot be made
  // Opens, closes, tree selections and the frame's Close state share one list, so a test can check
  // their order relative to each other.
  std::vector<std::string> calls;
  // When false, Open posts nothing and the page stays in the state of loading until the test posts
  // a report or lets the timer run out.
  bool reports = true;
};

// The question ends a finished update and a cancelled one alike, with the same text.
constexpr const char* kSaveQuestion = "Success! All controls have been updated to the new version.\nSave Project Now?";

TEST_F(OpenPageStepsTest, TheUpdateOpensEveryWaitingPageHiddenOneAtATimeAndAsksToSaveAtTheEnd) {
  ProgressRecorder progress(context);
  ListForUpdate({main, volume});
  ASSERT_EQ(Waiting(), (std::vector<CString>{"Volume", "Main"}));  // the subpage in front
  // Yes to the question; the save lets the first page be marked First.
  answer = [](const qv::ui::MessageBoxRequest& r) { return r.text.Find("Success!") == 0 ? IDYES : IDOK; };
  ASSERT_TRUE(qv::document::StartPendingControlUpdate(*document));
  EXPECT_TRUE(document->IsControlUpdate());
  EXPECT_TRUE(document->GetKelvo().ControlsToUpdate().empty());
  ASSERT_NE(document->GetProgressWindow(), nullptr);
  // Two pages are waiting, so the progress range ends at 2.
  EXPECT_EQ(document->GetProgressWindow()->GetUpper(), 2);
  EXPECT_EQ(document->GetProgressWindow()->GetCancelMessage(), "Would you like to stop the update process?");
  EXPECT_TRUE(document->GetProgressWindow()->IsCancelEnabled());

  // The question is asked, answered and acted on within the last step. Once the pump sees the
  // message, the save and the closing of the last page have run too, and calls is complete.
  ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
  // The save that Yes starts refuses Close while it writes.
  EXPECT_EQ(calls, (std::vector<std::string>{"Close refused", "select Volume Main", "open hidden Volume",
                                             "close Volume", "open hidden Main", "Close refused", "Close allowed",
                                             "Close allowed", "close Main"}));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), kSaveQuestion);
  // The save that Yes started shows its own window.
  EXPECT_EQ(progress.Texts(), (std::vector<std::string>{"Progress: Updating project data...",
                                                        "Progress: Controls are being updated. Please wait...",
                                                        "Progress: Saving pages. Please wait..."}));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsControlUpdate());
  EXPECT_TRUE(Waiting().empty());
  // Yes saved the project.
  EXPECT_TRUE(fs::exists(File("Lobby.qvp")));
  EXPECT_FALSE(document->IsModified());
}

// Each row sets up the state between two pages, takes one step and compares what was called and
// what still waits. In the second row "Gone" is not found, Main is opened and the step ends there,
// so Lights is still waiting: a step opens at most one page.
TEST_F(OpenPageStepsTest, EachStepPassesOverPagesOpenOrGoneAndEndsOnThePageBeingUpdated) {
  const struct {
    const char* what;
    std::vector<CString> waiting;
    std::vector<std::string> withEditor;
    // A null here means that the update has no page of its own open yet, so there is none to close
    // first.
    const char* beingUpdated;
    std::vector<std::string> calls;
    std::vector<CString> waitingAfter;
  } cases[] = {
      {"a waiting page open when its turn comes is closed and passed over",
       {"Lights", "Main"},
       {"Lights"},
       nullptr,
       {"close Lights", "open hidden Main"},
       {}},
      {"a page that has gone is passed over",
       {"Gone", "Main", "Lights"},
       {},
       nullptr,
       {"open hidden Main"},
       {"Lights"}},
      {"the project record's hidden page (listed when the record was due) is passed over",
       {"~DummyFlashPage", "Main"},
       {},
       nullptr,
       {"open hidden Main"},
       {}},
      {"the page updated before is closed first",
       {"Lights"},
       {"Main"},
       "Main",
       {"close Main", "open hidden Lights"},
       {}},
      {"the last waiting page open and being updated ends it without opening anything",
       {"Main"},
       {"Main"},
       "Main",
       {"Close allowed"},
       {}},
  };
  // No page reports by itself, so a row takes just the one step called for below.
  reports = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    open.clear();
    // The editors are put straight into the set, so calls holds only what the step itself did.
    for (const std::string& name : c.withEditor) open.insert(document->FindPageByName(name.c_str()));
    ListForUpdate({});
    // The row's list is assigned as it stands, which keeps its order and allows names such as
    // "Gone" that match no page.
    Waiting() = c.waiting;
    // The row before may have left its update running, so the flag, the progress and the steps are
    // all set anew for each row.
    document->SetControlUpdate(TRUE);
    document->CloseCompileProgress();
    document->GetOpenPageSteps().StartControlUpdate(1);
    document->GetOpenPageSteps().SetPageBeingUpdated(c.beingUpdated ? document->FindPageByName(c.beingUpdated)
                                                                    : nullptr);
    // The step is called directly and not posted, so its result can be checked without pumping.
    document->GetOpenPageSteps().OnUpdatePageLoaded();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Waiting(), c.waitingAfter);
  }
  // The last case closed the progress window and ended the update.
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsControlUpdate());
}

TEST_F(OpenPageStepsTest, CancelStillAsksToSaveAndRemembersThePagesStillWaiting) {
  // The subpage moves to the front and the other two keep their order, so the update begins with
  // Volume and leaves Main and Lights behind it.
  ListForUpdate({main, lights, volume});
  reports = false;
  ASSERT_TRUE(qv::document::StartPendingControlUpdate(*document));
  // With the reports held back, the update now rests on Volume, which is the moment Cancel is
  // pressed.
  ASSERT_TRUE(Pump([&] { return open.count(volume) != 0; }));
  // The designer presses Cancel and confirms; the page's report comes.
  document->GetProgressWindow()->Cancel();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded, volume);
  ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{kSaveQuestion});
  // Volume is not among them, as it had been opened before the cancel; only pages whose turn never
  // came are kept.
  EXPECT_EQ(document->GetOpenPageSteps().GetPagesLeftOver(), (std::vector<CString>{"Main", "Lights"}));
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_FALSE(document->IsControlUpdate());
  EXPECT_EQ(calls.back(), "Close allowed");
  EXPECT_FALSE(fs::exists(File("Lobby.qvp")));  // No saved nothing
  // A later page's report does nothing more; the tree takes a left-over
  // page off the list when it opens it.
  calls.clear();
  // This report names no page and the update is over, so it must neither open nor close anything.
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded);
  qvui::PumpMessages();
  EXPECT_TRUE(calls.empty());
  document->GetOpenPageSteps().RemovePageLeftOver("Main");
  EXPECT_EQ(document->GetOpenPageSteps().GetPagesLeftOver(), std::vector<CString>{"Lights"});
}

TEST_F(OpenPageStepsTest, APageWhoseEditorCannotBeMadeIsPassedOverAtOnce) {
  ListForUpdate({lights, main});
  refused = {lights};
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  ASSERT_TRUE(qv::document::StartPendingControlUpdate(*document));
  ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
  // Lights has an open but no close, because no editor ever existed for it. Main follows without a
  // report from Lights, and the question still comes once, at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"Close refused", "select Lights Main", "open hidden Lights",
                                             "open hidden Main", "Close allowed", "close Main"}));
  EXPECT_EQ(messages, std::vector<std::string>{kSaveQuestion});
}

TEST_F(OpenPageStepsTest, APagesReportDuringOtherWorkWithAProgressWindowIsNoStep) {
  // A paste's progress window is up; a page the designer opens reports.
  open = {volume};
  // This shows a progress window without starting a control update. A step that took the window
  // alone as the sign of a running update would wrongly act on the report below.
  document->ShowProgress(3, 1);
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded, main);
  qvui::PumpMessages();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(calls.empty());
  // The other work's progress must survive the report, so both the window and the shown state are
  // checked.
  EXPECT_NE(document->GetProgressWindow(), nullptr);
  EXPECT_TRUE(document->IsProgressShown());
}

TEST_F(OpenPageStepsTest, AnotherPagesReportWhileAnUpdatePageLoadsIsNoStepOfTheUpdate) {
  ListForUpdate({main, lights});
  reports = false;
  ASSERT_TRUE(qv::document::StartPendingControlUpdate(*document));
  ASSERT_TRUE(Pump([&] { return open.count(main) != 0; }));
  // The page the designer has in front reports its load: nothing moves.
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded, volume);
  qvui::PumpMessages();
  EXPECT_EQ(document->GetOpenPageSteps().GetPageBeingUpdated(), main);
  EXPECT_EQ(Waiting(), std::vector<CString>{"Lights"});
  // Main's own report takes the next step.
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded, main);
  ASSERT_TRUE(Pump([&] { return open.count(lights) != 0; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"Close refused", "select Main Lights", "open hidden Main", "close Main",
                                             "open hidden Lights"}));
}

TEST_F(OpenPageStepsTest, APageThatDoesNotLoadInThreeSecondsOnlyChangesTheProgressText) {
  // The clock is put in place before the update starts, so the page's timer runs on time that the
  // test moves by hand.
  qvui::VirtualClock clock;
  ListForUpdate({main, lights});
  reports = false;
  ASSERT_TRUE(qv::document::StartPendingControlUpdate(*document));
  ASSERT_TRUE(Pump([&] { return open.count(main) != 0; }));
  CProgressWnd* window = document->GetProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetText(), "Controls are being updated. Please wait...");
  // One millisecond short of the three seconds the text must not have changed; the next Advance(1)
  // brings the total to 3000.
  clock.Advance(2999);
  qvui::PumpMessages();
  EXPECT_EQ(window->GetText(), "Controls are being updated. Please wait...");
  clock.Advance(1);
  // The progress value turning 1 is the sign that the timer message has been handled. It has to be
  // pumped for, since advancing the clock does not run the handler by itself.
  ASSERT_TRUE(Pump([&] { return document->GetProgressValue() == 1; }));
  EXPECT_EQ(window->GetText(), "Waiting for page to load.\nYou may choose to cancel the process or wait.");
  EXPECT_EQ(qvui::GetNextTimerDelay(), qvui::INFINITE);  // the timer stopped itself
  // The page's late report goes on with the next page.
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdUpdatePageLoaded, main);
  ASSERT_TRUE(Pump([&] { return open.count(lights) != 0; }));
  // The list is the same as for a page that loads in time, which shows that the timeout neither
  // closed Main nor opened the next page.
  EXPECT_EQ(calls, (std::vector<std::string>{"Close refused", "select Main Lights", "open hidden Main", "close Main",
                                             "open hidden Lights"}));
}

TEST_F(OpenPageStepsTest, TheThemeSwitchOpensEachQueuedPageAndClosesItOnceItHasLoaded) {
  ProgressRecorder progress(context);
  std::vector<std::string> logged;
  for (CPrjItem* page : {main, lights})
    page->GetFlashContainer().SetLogTarget([&logged](const CString& line) { logged.push_back(line.GetString()); });
  // Main is given a changed theme that is not yet carried through. When the switch is done, its
  // index 1 must have become the previous index and the changed flag must be 0.
  main->SetThemeIndex(1);
  main->m_themeState.themeChanged = 1;
  // "Lig" selects the first page whose name begins with it.
  document->GetOpenPageSteps().GetThemeSwitchQueue() = {"Main", "Lig"};
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdThemeSwitchOpenPage);
  // Two pages give two opens and two closes. The pump after this lets the step that ends the
  // switch run, which closes the progress window and leaves the queue and the current page text
  // empty.
  ASSERT_TRUE(Pump([&] { return calls.size() == 4; }));
  qvui::PumpMessages();
  EXPECT_EQ(calls, (std::vector<std::string>{"open Main", "close Main", "open Lights", "close Lights"}));
  EXPECT_EQ(logged, (std::vector<std::string>{"***Project Theme Switching--> Opening and switching Main",
                                              "***Project Theme Switching--> Closing Main",
                                              "***Project Theme Switching--> Opening and switching Lights",
                                              "***Project Theme Switching--> Closing Lights"}));
  EXPECT_EQ(progress.Texts(),
            (std::vector<std::string>{"Theme Switching: Updating page Main", "Theme Switching: Updating page Lights"}));
  EXPECT_EQ(main->m_themeState.previousThemeIndex, 1);
  EXPECT_EQ(main->m_themeState.themeChanged, 0);
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_TRUE(document->GetOpenPageSteps().GetCurrentPageText().IsEmpty());
  EXPECT_TRUE(document->GetOpenPageSteps().GetThemeSwitchQueue().empty());
  // The log targets write to the local vector, while the pages live on until TearDown, so they are
  // taken off before the vector goes out of scope.
  for (CPrjItem* page : {main, lights}) page->GetFlashContainer().SetLogTarget({});
}

// The project theme changed in the project's tree: the pages that follow
// it, and only those, are queued by name (subpages first), and the steps
// open each in turn (a queued name selects the first page whose name
// begins with it) and close it once its container has loaded. Answered
// No, nothing is queued or opened.
TEST_F(OpenPageStepsTest, AProjectThemeChangedQueuesThePagesThatFollowItAndOpensAndClosesEachInTurn) {
  // "Main Hall" also begins with "Main". The queued name "Main" must still pick the page Main,
  // which it does because that page was created earlier and is found first.
  CPrjItem* hall = document->CreatePageItem("Main Hall", FALSE);
  ASSERT_NE(hall, nullptr);
  // Lights keeps a theme of its own.
  CProperty* lightsTree = lights->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(lightsTree, nullptr);
  // Lights still has the same theme as the others, as checked below, so only this setting can be
  // what keeps it out of the queue.
  lightsTree->FindPropertyByName("UseProjectTheme", 1)->SetValue("false");
  CProperty* projectTheme = document->GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  ASSERT_EQ(projectTheme->GetValue(), "Carbon.xml");
  for (CPrjItem* page : {main, lights, volume, hall})
    ASSERT_EQ(page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1)->GetValue(),
              "Carbon.xml");
  std::vector<std::string> logged;
  for (CPrjItem* page : {main, lights, volume, hall})
    page->GetFlashContainer().SetLogTarget([&logged](const CString& line) { logged.push_back(line.GetString()); });
  // The new value is set first and then applied with the old one passed beside it. The result
  // tells whether the change was accepted: false after No, true after Yes.
  const auto change = [&](const char* theme) {
    projectTheme->SetValue(theme);
    return document->GetKelvo().ApplyProjectProperty(projectTheme, "Carbon.xml");
  };
  std::vector<CString>& queue = document->GetOpenPageSteps().GetThemeSwitchQueue();
  // Main is made open without a recorded call, so the change has an open page to deal with before
  // the switch.
  open = {main};

  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(change("Dusk.xml"));
  EXPECT_TRUE(queue.empty());
  // Pumping shows that the refused change posted no step either; Main is still open afterwards.
  qvui::PumpMessages();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(open, std::set<CPrjItem*>{main});

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_TRUE(change("Dusk.xml"));
  // The queue is read before anything is pumped, so no page has been taken off it yet. The subpage
  // leads, the others follow in the order they were created, and Lights is missing.
  EXPECT_EQ(queue, (std::vector<CString>{"Volume", "Main", "Main Hall"}));
  // Seven calls are the one close before the switch plus an open and a close for each of the three
  // queued pages.
  ASSERT_TRUE(Pump([&] { return calls.size() == 7 && queue.empty(); })) << calls.size();
  qvui::PumpMessages();
  // The open page closed before the switch, then each page in turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"close Main", "open Volume", "close Volume", "open Main", "close Main",
                                             "open Main Hall", "close Main Hall"}));
  EXPECT_TRUE(open.empty());
  EXPECT_EQ(logged, (std::vector<std::string>{"***Project Theme Switching--> Opening and switching Volume",
                                              "***Project Theme Switching--> Closing Volume",
                                              "***Project Theme Switching--> Opening and switching Main",
                                              "***Project Theme Switching--> Closing Main",
                                              "***Project Theme Switching--> Opening and switching Main Hall",
                                              "***Project Theme Switching--> Closing Main Hall"}));
  for (CPrjItem* page : {main, volume, hall}) {
    SCOPED_TRACE(Name(page));
    EXPECT_EQ(page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1)->GetValue(),
              "Dusk.xml");
    EXPECT_EQ(page->GetThemeIndex(), 1);
    // The previous index equal to the current one, with the flag at 0, marks the switch as
    // finished for this page.
    EXPECT_EQ(page->m_themeState.previousThemeIndex, 1);
    EXPECT_EQ(page->m_themeState.themeChanged, 0);
  }
  EXPECT_EQ(lightsTree->FindPropertyByName("ThemeID", 1)->GetValue(), "Carbon.xml");
  EXPECT_EQ(document->GetProgressWindow(), nullptr);
  EXPECT_TRUE(document->GetOpenPageSteps().GetCurrentPageText().IsEmpty());
  // The count of finished pages goes back to 0, so that a later switch measures its progress from
  // the start.
  EXPECT_EQ(document->GetOpenPageSteps().GetThemeSwitchPagesDone(), 0);
  for (CPrjItem* page : {main, lights, volume, hall}) page->GetFlashContainer().SetLogTarget({});
}

TEST_F(OpenPageStepsTest, AThemeSwitchPageThatDoesNotLoadIn17SecondsIsLoggedClosedAndTheNextOneOpened) {
  qvui::VirtualClock clock;
  std::vector<std::string> logged;
  context.messageLog = [&logged](const CString& line) { logged.push_back(line.GetString()); };
  // Without reports, only the timer can move the switch on from Main.
  reports = false;
  document->GetOpenPageSteps().GetThemeSwitchQueue() = {"Main", "Lights"};
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdThemeSwitchOpenPage);
  ASSERT_TRUE(Pump([&] { return open.count(main) != 0; }));
  ASSERT_NE(document->GetProgressWindow(), nullptr);
  EXPECT_EQ(document->GetProgressWindow()->GetPos(), 0);
  EXPECT_FALSE(document->GetProgressWindow()->IsCancelEnabled());
  // The wait is tested at its edge: nothing is logged at 16999 milliseconds, and one more makes
  // the 17 seconds at which Main is given up.
  clock.Advance(16999);
  qvui::PumpMessages();
  EXPECT_TRUE(logged.empty());
  clock.Advance(1);
  ASSERT_TRUE(Pump([&] { return open.count(lights) != 0; }));
  EXPECT_EQ(logged, std::vector<std::string>{"***Project Theme Switching --> Timeout while loading page: Main"});
  EXPECT_EQ(calls, (std::vector<std::string>{"open Main", "close Main", "open Lights"}));
  // Main counts as done: half of the switch.
  EXPECT_EQ(document->GetProgressWindow()->GetPos(), 50);
  EXPECT_EQ(document->GetProgressWindow()->GetText(), "Updating page Lights");
  // The sink writes to a local vector, so it is removed before that vector goes out of scope.
  context.messageLog = {};
}

TEST_F(OpenPageStepsTest, SubpagesWhoseThemeWasReplacedAreClosedOneByOne) {
  open = {volume, lights};
  // Three cases in one run: Volume is listed and open and gets closed, "Gone" matches no page and
  // just drops off the list, and Lights is open but not listed and stays open.
  document->GetOpenPageSteps().GetSubpagesToClose() = {"Volume", "Gone"};
  // The same command closes a page after a theme switch; here no switch is running and the list of
  // subpages decides what it does.
  qv::document::PostOpenPageCommand(GetQuorvelApp(), qv::document::kCmdThemeSwitchClosePage);
  ASSERT_TRUE(Pump([&] { return document->GetOpenPageSteps().GetSubpagesToClose().empty(); }));
  qvui::PumpMessages();
  EXPECT_EQ(calls, std::vector<std::string>{"close Volume"});
  EXPECT_EQ(open, std::set<CPrjItem*>{lights});
  EXPECT_FALSE(document->GetOpenPageSteps().HasPageWaitingToClose());
}

}  // namespace

namespace {

TEST_F(OpenPageStepsTest, ADeletedThemesSubpagesAreListedAndClosedByTheMainWindowsStep) {
  // A plain page and a subpage are both put on the theme to be deleted, so the difference in how
  // they are treated shows.
  for (CPrjItem* page : {main, volume}) {
    CProperty* id = page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1);
    ASSERT_NE(id, nullptr);
    id->SetValue("Dusk.xml");
  }
  open = {volume};
  document->GetKelvo().ReplaceDeletedTheme("Dusk.xml");
  // Only the subpage waits to be closed.
  EXPECT_EQ(document->GetOpenPageSteps().GetSubpagesToClose(), std::vector<CString>{"Volume"});
  // The list is filled but nothing has been closed yet. The test posts no command of its own;
  // replacing the theme has already arranged the step that the pump below runs.
  EXPECT_TRUE(document->GetOpenPageSteps().HasPageWaitingToClose());
  ASSERT_TRUE(Pump([&] { return open.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"close Volume"});
  EXPECT_TRUE(document->GetOpenPageSteps().GetSubpagesToClose().empty());
  // Main was not listed for closing, yet its theme is replaced all the same.
  EXPECT_EQ(main->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1)->GetValue(),
            "Carbon.xml");
}

}  // namespace

namespace {

// A deleted theme's pages take the project theme: the line the message log
// gets for each names the theme, its replacement and the page, and each
// page's theme index moves to the replacement, the deleted one kept as its
// previous.
TEST_F(OpenPageStepsTest, ADeletedThemesPagesAreReportedAndTheirThemeIndexFollowsTheReplacement) {
  std::vector<std::string> logged;
  context.messageLog = [&logged](const CString& line) { logged.push_back(line.GetString()); };
  // The destructor removes the sink on every way out, including the early return of a failed
  // ASSERT. It is declared after the vector and so destroyed before it.
  struct Unsink {
    qv::document::ProjectContext& context;
    ~Unsink() { context.messageLog = {}; }
  } unsink{context};
  const CString project = document->GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1)->GetValue();
  ASSERT_FALSE(project.IsEmpty());
  // The index is looked up and not written as a number, so the check below holds wherever the
  // project keeps this theme.
  const int replacement = document->FindProjectThemeIndex(project);
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  tree->FindPropertyByName("ThemeID", 1)->SetValue("Dusk.xml");
  // The indexes are written straight into the state, with different values for the two pages: 3
  // must turn up as Main's previous index, and 2 must stay with Lights.
  main->m_themeState.themeIndex = 3;
  lights->m_themeState.themeIndex = 2;
  document->GetKelvo().ReplaceDeletedTheme("Dusk.xml");
  ASSERT_EQ(project, "Carbon.xml");
  // Exactly one line is expected, since Main is the only page whose ThemeID was set to the deleted
  // theme.
  EXPECT_EQ(logged, std::vector<std::string>{"Theme Dusk.xml was deleted and replaced by Carbon.xml in page Main"});
  EXPECT_EQ(main->m_themeState.themeIndex, replacement);
  EXPECT_EQ(main->m_themeState.previousThemeIndex, 3);
  EXPECT_EQ(tree->FindPropertyByName("ThemeID", 1)->GetValue(), project);
  // A page in another theme keeps its index.
  EXPECT_EQ(lights->m_themeState.themeIndex, 2);
}

}  // namespace
