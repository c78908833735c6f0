/*
 * Drives the container bridge in both directions and compares the texts that come out. Requests go
 * from CFlashContainer to a recording control that keeps their XML and plays back canned replies,
 * or to the real container, whose events wait in a queue until Drain runs. The dialog tests feed
 * call texts to OnFlashCall directly and read the result from the log and the application state.
 * The FlashAppState flags are shared by both directions: they can make a ping skip its request or
 * an event go unlogged.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashcontrol.h"
#include "qvbridge/flashdlg.h"
#include "qvcontainer/container.h"
#include "qvui/msgbox.h"
#include "qvui/msgloop.h"
#include "page_fixture.h"
#include "recording_control.h"

namespace {

// Holds one bridge that starts without a control, so a test can check the detached behaviour first
// and call Attach when it needs replies. The box keeps a pointer to app, which is why app is
// declared before it and outlives it.
class BridgeTest : public ::testing::Test {
 protected:
  // The target is set in the constructor body, not in an initializer, because log is declared last
  // and exists only once all members are built.
  BridgeTest() {
    box.SetLogTarget([this](const CString& line) { log.push_back(line.str()); });
  }
  void Attach() { box.AttachControl(&control, &view); }
  // Copies the requests into std::string for comparison and leaves the recording as it is; tests
  // that need a fresh start clear control.sent themselves.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const CString& s : control.sent) out.push_back(s.str());
    return out;
  }

  FlashAppState app;
  FlashPageView view;
  RecordingControl control;
  CFlashContainer box{&app};
  std::vector<std::string> log;
};

TEST_F(BridgeTest, EveryCoreRequestIsSentInItsExactFormAfterItsLogLine) {
  Attach();
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* request;
    const char* logLine;  // null: the operation writes none
  } const cases[] = {
      {"ping", [&] { box.Ping("ZoomControlState", 101); },
       "<invoke name=\"Ping\" returntype=\"xml\"><arguments><string>ZoomControlState</string><number>101</number>"
       "</arguments></invoke>",
       ">>>--> CONTAINER: Ping 'ZoomControlState' , ID '101'"},
      {"1100", [&] { box.StartStopLoadingObjects(1100); },
       "<invoke name=\"StartLoadingChildren\" returntype=\"xml\"><arguments></arguments></invoke>",
       ">>>--> CONTAINER: StartLoadingChildren"},
      {"1101", [&] { box.StartStopLoadingObjects(1101); },
       "<invoke name=\"StopLoadingChildren\" returntype=\"xml\"><arguments></arguments></invoke>",
       ">>>--> CONTAINER: StopLoadingChildren"},
      {"1102", [&] { box.StartStopLoadingObjects(1102); },
       "<invoke name=\"StartPaste\" returntype=\"xml\"><arguments></arguments></invoke>",
       ">>>--> CONTAINER: StartPaste"},
      {"1103", [&] { box.StartStopLoadingObjects(1103); },
       "<invoke name=\"StopPaste\" returntype=\"xml\"><arguments></arguments></invoke>", ">>>--> CONTAINER: StopPaste"},
      {"1104", [&] { box.StartStopLoadingObjects(1104); },
       "<invoke name=\"TurnOnPageResizeMove\" returntype=\"xml\"><arguments></arguments></invoke>",
       ">>>--> CONTAINER: TurnOnPageResizeMove"},
      {"1105", [&] { box.StartStopLoadingObjects(1105); },
       "<invoke name=\"TurnOffPageResizeMove\" returntype=\"xml\"><arguments></arguments></invoke>",
       ">>>--> CONTAINER: TurnOffPageResizeMove"},
      {"version", [&] { box.GetContainerVersion(); },
       "<invoke name=\"GetQuorvelFlashSystemVersion\" returntype=\"xml\"></invoke>", nullptr},
      {"error", [&] { box.GetContainerError(); },
       "<invoke name=\"GetContainerError\" returntype=\"xml\"><arguments></arguments></invoke>", nullptr},
  };
  // Both recordings are emptied before each run, so the comparison also fails when an operation
  // sends a second request or writes an extra line.
  for (const Case& c : cases) {
    control.sent.clear();
    log.clear();
    c.run();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << c.what;
    EXPECT_EQ(log, c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{}) << c.what;
  }
  // The two codes lie directly outside the range 1100 to 1105 used above, and neither may produce
  // a request.
  control.sent.clear();
  box.StartStopLoadingObjects(1099);
  box.StartStopLoadingObjects(1106);
  EXPECT_TRUE(control.sent.empty());
}

// Ping gives 1 for a Success reply and 0 for a Fail reply or a missing control. The replies are
// used up in order, one for each call.
TEST_F(BridgeTest, PingAnswersByTheReplyAndIsSkippedOrRefusedByTheApplicationsState) {
  EXPECT_EQ(box.Ping("LiveUpdate", 101), 0);  // never attached
  EXPECT_TRUE(control.sent.empty());
  Attach();
  control.replies = {"<string>Success</string>", "<string>Fail</string>"};
  EXPECT_EQ(box.Ping("LiveUpdate", 101), 1);
  EXPECT_EQ(box.Ping("LiveUpdate", 101), 0);
  // Cleared here so that the final check covers both skipped pings. While a batch operation or a
  // reactivation pause is on, Ping returns 1 without sending, so a result of 1 does not prove that
  // the container was asked.
  control.sent.clear();
  app.batchOperation = 1;
  EXPECT_EQ(box.Ping("LiveUpdate", 101), 1);
  app.batchOperation = 0;
  app.reactivationPause = true;
  EXPECT_EQ(box.Ping("LiveUpdate", 101), 1);
  EXPECT_TRUE(control.sent.empty());
}

// The suspended flag starts at 1 so that its reset is visible. Even though the failed message was
// itself a suspend request, the failure path clears the flag, sets the zoom state to 1 and returns
// 0.
TEST_F(BridgeTest, AFailedPingCallResumesTheContainerAndMarksTheZoomState) {
  Attach();
  app.containerSuspended = 1;
  control.fail = RecordingControl::Fail::Dispatch;
  EXPECT_EQ(box.Ping("SuspendContainer", 102), 0);
  EXPECT_EQ(view.zoomState, 1);
  EXPECT_EQ(app.containerSuspended, 0);
  EXPECT_EQ(log.back(), "<--<<< CONTAINER: PING Message not found!!!");
}

// No control is attached here, so the flag change and the log line cannot depend on a request
// getting through.
TEST_F(BridgeTest, PasteCommandsSetTheFlagAndLogEvenWithoutAControl) {
  box.StartStopLoadingObjects(kStartPaste);
  EXPECT_EQ(box.m_bPasting, 1);
  EXPECT_EQ(log, std::vector<std::string>{">>>--> CONTAINER: StartPaste"});
  box.StartStopLoadingObjects(kStopPaste);
  EXPECT_EQ(box.m_bPasting, 0);
  EXPECT_TRUE(control.sent.empty());
}

TEST_F(BridgeTest, TheVersionIsTheFirstStringOfTheReplyAndFailuresGiveAnEmptyText) {
  EXPECT_EQ(box.GetContainerVersion(), "");
  Attach();
  // The first reply holds two strings and only the first is taken. The second reply is bare text
  // without a string element, so it yields an empty version although the digits are there.
  control.replies = {"<string>5.2.1</string><string>x</string>", "5.2.1"};
  EXPECT_EQ(box.GetContainerVersion(), "5.2.1");
  EXPECT_EQ(box.GetContainerVersion(), "");
  control.fail = RecordingControl::Fail::Dispatch;
  EXPECT_EQ(box.GetContainerVersion(), "");

  std::vector<std::string> boxes;
  // Replaces the message box with a recorder that answers IDOK, so nothing waits for a user. The
  // lambda refers to the local vector, so the old presenter must be put back before the test ends.
  auto old = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text.str());
    return IDOK;
  });
  // This kind of failure is reported differently by each operation: the version request shows a
  // message box, while the other two write to the log.
  control.fail = RecordingControl::Fail::Other;
  EXPECT_EQ(box.GetContainerVersion(), "");
  box.GetContainerError();
  box.StartStopLoadingObjects(kStopLoadingChildren);
  qv::ui::SetMessageBoxPresenter(old);
  EXPECT_EQ(boxes, std::vector<std::string>{"Could not get version string from the container"});
  // The log was not cleared during the test, so this also shows that the missing control, the bare
  // reply and the Dispatch failure added no lines. StopLoadingChildren logs its own line before
  // the call that then fails.
  EXPECT_EQ(log, (std::vector<std::string>{"Could not get container error", ">>>--> CONTAINER: StopLoadingChildren",
                                           "Container failed when calling StartStopLoadingObjects"}));
}

TEST_F(BridgeTest, ALogLineWithoutATargetIsDropped) {
  CFlashContainer bare(&app);
  bare.LogMessage("~lost");  // nothing to check but that nothing breaks
  bare.StartStopLoadingObjects(kStartLoadingChildren);
  EXPECT_EQ(bare.m_nNextChildId, 1);
  EXPECT_EQ(bare.m_nLastSelectedId, -1);
  EXPECT_EQ(bare.m_bRenumberOnLoad, 1);
}

// The bridge over the real container: events come back through the queue.
class BridgeOverContainerTest : public OverContainerTest {
 protected:
  // Searching backwards from position 0 can match only at the start of the line, so this keeps
  // incoming events and leaves out the outgoing lines, which begin with other arrows.
  std::vector<std::string> EventLines() const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind("<--<<< ", 0) == 0) out.push_back(l);
    return out;
  }
  // Sends a library list and gives 1 if the answer contains Success. Find returns a position,
  // which may be 0, hence the comparison with 0 instead of a plain truth test.
  int SendLibraries() {
    return box.Send(CFlashContainer::FormatRequest(
                        "Set_Object_XML",
                        {CFlashContainer::Arg::Text("SetDefaultLibraries"),
                         CFlashContainer::Arg::Text("<Properties>\n<Libraries>\n\n</Libraries>\n</Properties>"),
                         CFlashContainer::Arg::Number(0)}))
               .Find("Success") >= 0;
  }
};

// Both library requests are answered with Success, but only the one sent after the resume leaves
// an event line. The event raised during the suspension is lost, not held back until the container
// resumes.
TEST_F(BridgeOverContainerTest, EventsRaisedWhileTheContainerIsSuspendedAreDroppedAndLaterOnesHandled) {
  EXPECT_EQ(box.Ping("SuspendContainer", 102), 1);
  EXPECT_TRUE(SendLibraries());
  EXPECT_EQ(box.Ping("SuspendContainer", 101), 1);
  EXPECT_TRUE(SendLibraries());
  EXPECT_EQ(app.containerSuspended, 0);  // nothing ran yet: the echoes wait in the queue
  Drain();
  EXPECT_EQ(app.containerSuspended, 0);
  EXPECT_EQ(EventLines(),
            std::vector<std::string>{"<--<<< CONTAINER: 'LibraryLoaded' , SWF: None , ID:  , 'Main' (Page)"});
}

// Code 101 raises the live update count and 102 lowers it, while for the zoom state 102 sets 1 and
// 101 sets 0. The view is read only after Drain, because the pings act when their echoes are
// handled.
TEST_F(BridgeOverContainerTest, LiveUpdateAndZoomStatePingsChangeTheViewInTheOrderTheyWereSent) {
  box.Ping("LiveUpdate", 101);
  box.Ping("LiveUpdate", 101);
  box.Ping("ZoomControlState", 102);
  Drain();
  EXPECT_EQ(view.liveUpdateCount, 2);
  EXPECT_EQ(view.zoomState, 1);
  // One more decrement than the count of 2 allows: it goes 2, 1, 0 and then stays at 0.
  for (int i = 0; i < 3; ++i) box.Ping("LiveUpdate", 102);
  box.Ping("ZoomControlState", 101);
  box.Ping("PageLoadComplete", 101);
  Drain();
  EXPECT_EQ(view.liveUpdateCount, 0);  // never below 0
  EXPECT_EQ(view.zoomState, 0);
  EXPECT_EQ(app.pageLoadComplete, 1);
  EXPECT_EQ(log.back(), "Ping : PageLoadComplete");
  EXPECT_TRUE(EventLines().empty());  // handled pings are not logged as events
}

// The logged event is called Ping and keeps the number 7 as its ID; the name that was sent does
// not appear in the line.
TEST_F(BridgeOverContainerTest, APingThatCannotRunFallsThroughAsAnEventNamedPing) {
  box.Ping("SelectObjectInGroup", 7);
  Drain();
  EXPECT_EQ(EventLines(), std::vector<std::string>{"<--<<< CONTAINER: 'Ping' , SWF: None , ID: 7 , 'Main' (Page)"});
}

TEST(ContainerFlashCall, EveryRequestReachesTheContainerAnEmptyOneTooAndItsAnswerComesBack) {
  ContainerFlashControl control;
  struct Case {
    const char* request;
    std::string answer;
    bool refused;
  } cases[] = {
      {"", qv::container::kReplyFail, true},
      {"<invoke name=\"Ping\" returntype=\"xml\"><arguments><string>x</string><number>1</number></arguments></invoke>",
       qv::container::kReplySuccess, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // Both cases use the same control, so the second starts with the error left by the first.
    // Comparing with the text from before the call, not with an empty one, keeps the cases
    // independent.
    const std::string before = control.container().LastError();
    EXPECT_EQ(std::string(control.CallFunction(c.request).GetString()), c.answer);
    // A refused request leaves its reason with the container: it was called.
    EXPECT_EQ(control.container().LastError() != before, c.refused) << control.container().LastError();
  }
}

TEST(FlashDialogEvents, TheMessageListKeepsTenLinesAndASubpageIsNamedInTheLog) {
  FlashAppState app;
  CFlashContainer box(&app);
  std::vector<std::string> log;
  box.SetLogTarget([&](const CString& line) { log.push_back(line.str()); });
  CFlashDlg dialog(&box);
  // The second argument decides whether the log line ends in Subpage or Page.
  dialog.SetPage("Popup", true);
  for (int i = 0; i < 12; ++i) dialog.PushMessage(CString(std::to_string(i)));
  dialog.OnFlashCall(
      CFlashContainer::FormatRequest("ExternalInterface", {CFlashContainer::Arg::Text("RotationCompleted")}));
  // An ASSERT is needed because the next lines index the list directly; with a shorter list the
  // test stops here instead of reading past its end.
  ASSERT_EQ(dialog.Messages().size(), 11u);
  EXPECT_EQ(dialog.Messages()[9], "2");
  EXPECT_EQ(dialog.Messages()[10], "0");
  EXPECT_EQ(log,
            std::vector<std::string>{"<--<<< CONTAINER: 'RotationCompleted' , SWF: None , ID:  , 'Popup' (Subpage)"});
  EXPECT_EQ(app.containerEvents, 1);

  log.clear();
  // During the pause the PageLoaded event leaves no line. ZoomCompleted is sent after the pause
  // has ended, so its silence comes from the event itself.
  app.reactivationPause = true;
  dialog.OnFlashCall(CFlashContainer::FormatRequest("ExternalInterface", {CFlashContainer::Arg::Text("PageLoaded")}));
  EXPECT_TRUE(log.empty());
  app.reactivationPause = false;
  dialog.OnFlashCall(
      CFlashContainer::FormatRequest("ExternalInterface", {CFlashContainer::Arg::Text("ZoomCompleted")}));
  EXPECT_TRUE(log.empty());
  dialog.OnFlashCall(CFlashContainer::FormatRequest(
      "ExternalInterface", {CFlashContainer::Arg::Text("ChildLoaded"), CFlashContainer::Arg::Number(4)}));
  // The short form, and the debug child list has no line for it.
  EXPECT_EQ(log, (std::vector<std::string>{"<--<<< CONTAINER: 'ChildLoaded'",
                                           "Quorvel MESSAGE: Error! Swf ID 4 not found..."}));
}

TEST(FlashDialogEvents, AnErrorReportedByTheContainerIsLoggedAndEnablesTheGrid) {
  FlashAppState app;
  // Starts at 0 so that the 1 expected below can only come from handling the error event.
  app.propertyGridEnabled = 0;
  CFlashContainer box(&app);
  std::vector<std::string> log;
  box.SetLogTarget([&](const CString& line) { log.push_back(line.str()); });
  CFlashDlg dialog(&box);
  dialog.SetPage("Main", false);
  dialog.OnFlashCall(
      CFlashContainer::FormatRequest("ExternalInterface", {CFlashContainer::Arg::Text("Send_Error_Message")}));
  EXPECT_EQ(app.propertyGridEnabled, 1);
  // The page record has no object name yet, so the name is empty and two spaces remain in the
  // text.
  EXPECT_EQ(log.back(), "A problem occurred while processing object  in page Main");
  // Gives the record a root with an ObjectName property, which the next error message picks up as
  // Dimmer.
  box.GetPageRecord()
      .CreateRootProperty(nullptr, "Main")
      ->AddChildProperty("ObjectName", "ObjectName", 1, 0)
      ->SetValue("Dimmer");
  // Set beforehand to show that handling an error event also clears this flag.
  box.m_bSuppressSelectionEcho = 1;
  dialog.OnFlashCall(
      CFlashContainer::FormatRequest("ExternalInterface", {CFlashContainer::Arg::Text("Send_Error_Message")}));
  EXPECT_EQ(log.back(), "A problem occurred while processing object Dimmer in page Main");
  EXPECT_EQ(box.m_bSuppressSelectionEcho, 0);
}

}  // namespace
