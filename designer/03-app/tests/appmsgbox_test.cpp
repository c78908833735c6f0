/*
 * Tests the message boxes with their quiet, unattended and embedded forms, the busy scopes, and
 * two window hooks of the program object. The AppBoxes fixture puts recorders in place of the box
 * presenter, the screen and the wait-cursor hooks, and takes them out again because these and
 * GetQuorvelApp are shared by the tests of the process. RecordingLink writes to the same log as
 * the presenter, so a single string shows the order of notices and boxes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/stringtable.h"
#include "qvmodel/objecthost.h"
#include "qvui/cursor.h"
#include "qvui/screen.h"

namespace {

// Records what the design program tells the configuration tool, and keeps
// the function-dialog mark as the tool's link does.
class RecordingLink : public CConfigToolLink {
 public:
  // The log is held by reference and must outlive the link.
  explicit RecordingLink(std::string& log) : m_log(log) {}
  void NotifyBusyStateChanged(BOOL busy) override { m_log += busy ? "busy " : "idle "; }
  void NotifyHideFunctionDialog() override {
    m_hidden = TRUE;
    m_log += "hide ";
  }
  void NotifyShowFunctionDialog(int flag) override {
    m_hidden = FALSE;
    m_log += "show(" + std::to_string(flag) + ") ";
  }
  BOOL IsFunctionDialogHidden() const override { return m_hidden; }
  // Sets the mark without a log entry, as if the tool had hidden its dialog by itself.
  void MarkHiddenByTool() { m_hidden = TRUE; }

 private:
  std::string& m_log;
  BOOL m_hidden = FALSE;
};

// Makes a handle from a small number. The tests only compare such handles or check them for null;
// there is no window behind them.
HWND Handle(uintptr_t v) { return reinterpret_cast<HWND>(v); }

class AppBoxes : public testing::Test {
 protected:
  void SetUp() override {
    qv::RegisterString(kAppTitleStringId, "Quorvel");
    // The presenter captures the fixture, so TearDown has to remove it before the fixture is gone.
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r);
      // Read inside the presenter, while the box's own busy scope is still alive.
      busyDuringBox.push_back(IsBusy());
      log += "box ";
      return answer;
    });
    auto s = std::make_unique<qv::ui::FixedScreen>();
    // The provider is handed over below; this raw pointer is for the tests to set windows and is
    // good until TearDown replaces the provider.
    screen = s.get();
    qv::ui::SetScreenProvider(std::move(s));
    qv::ui::SetWaitCursorHooks({[this](HWND c) { cursorLog += c ? "begin(w) " : "begin(app) "; },
                                [this](HWND c) { cursorLog += c ? "end(w) " : "end(app) "; }});
  }
  void TearDown() override {
    // Checked first, while nothing has been reset, so a scope that left the busy value changed
    // shows up in the test that caused it.
    EXPECT_EQ(IsBusy(), 0) << "every scope restores the state it found";
    SetQuietMode(0);
    GetQuorvelApp().SetEmbedded(FALSE);
    GetQuorvelApp().SetConfigToolLink(nullptr);
    GetQuorvelApp().SetMainWindow(nullptr);
    qv::ui::SetMessageBoxPresenter({});
    qv::ui::SetScreenProvider(nullptr);
    qv::ui::SetWaitCursorHooks({});
  }
  // The program owns the link; the returned pointer is good until another link, or null, is set.
  RecordingLink* InstallLink() {
    auto link = std::make_unique<RecordingLink>(log);
    RecordingLink* raw = link.get();
    GetQuorvelApp().SetConfigToolLink(std::move(link));
    return raw;
  }

  std::vector<qv::ui::MessageBoxRequest> boxes;
  std::vector<int> busyDuringBox;
  // An answer that neither quiet mode nor an unattended scope gives for an MB_OK box, so there it
  // proves that the presenter was asked.
  int answer = IDYES;
  std::string log;
  std::string cursorLog;
  qv::ui::FixedScreen* screen = nullptr;
};

// Quiet mode must answer alike through all four wrappers and touch neither the link nor the
// cursor. A link is installed so that a stray notice would show in the log.
TEST_F(AppBoxes, QuietModeAnswersEachBoxsDefaultWithoutABox) {
  InstallLink();
  qv::RegisterString(64200, "Overwrite the file?");
  SetQuietMode(1);
  EXPECT_EQ(IsQuietMode(), 1);
  EXPECT_TRUE(IsUnattended());
  // The expected defaults: 0 for a plain notice, IDOK for MB_OKCANCEL and IDYES for the other
  // kinds. MB_DEFBUTTON2 does not move the answer to No.
  const struct {
    UINT style;
    int answer;
  } cases[] = {
      {MB_OK, 0},
      {MB_OK | MB_ICONWARNING, 0},
      {MB_OKCANCEL, IDOK},
      {MB_ABORTRETRYIGNORE, IDYES},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDYES},
      {MB_RETRYCANCEL, IDYES},
      {MB_CANCELTRYCONTINUE, IDYES},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppMessageBox("Overwrite the file?", c.style, 0), c.answer) << c.style;
    EXPECT_EQ(AppMessageBoxEx("Overwrite the file?", c.style, 0, Handle(5)), c.answer) << c.style;
    EXPECT_EQ(AppMessageBoxId(64200, c.style, 0), c.answer) << c.style;
    EXPECT_EQ(AppMessageBoxCaption("Overwrite the file?", "Upload", c.style), c.answer) << c.style;
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log, "");  // no busy state reported, no function dialog hidden
  EXPECT_EQ(cursorLog, "");
  SetQuietMode(0);
  EXPECT_FALSE(IsUnattended());
}

// An unattended scope hears every box of every wrapper with its style and
// answer, shows none, and the innermost scope hears and answers: a run
// nobody watches takes the safe choice, the tool's call the box's default
// (whatever quiet mode says meanwhile); its report line is the text on one
// line with the answer of a box that asks.
TEST_F(AppBoxes, UnattendedScopesHearEachBoxAndReportItOnOneLine) {
  qv::RegisterString(64201, "Save the changes\nto Lobby?");
  std::vector<std::string> outer;
  std::vector<std::string> inner;
  std::vector<std::string> tool;
  // Makes a sink that appends report lines to one list. The list is captured by reference, so the
  // three lists are declared outside the scopes that write to them.
  auto hear = [](std::vector<std::string>& into) {
    return [&into](const CString& text, UINT style, int given) {
      into.push_back(CUnattendedBoxes::ReportLine(text, style, given).GetString());
    };
  };
  using Answers = CUnattendedBoxes::Answers;
  {
    const CUnattendedBoxes scope(CUnattendedBoxes::Sink(hear(outer)), Answers::kSafeChoice);
    EXPECT_TRUE(IsUnattended());
    // Under kSafeChoice a plain notice answers IDOK; the same kind of box gives 0 under
    // kForTheTool below.
    EXPECT_EQ(AppMessageBox("The file\r\n\r\nis gone.  \n", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(AppMessageBoxId(64201, MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    {
      const CUnattendedBoxes nested(CUnattendedBoxes::Sink(hear(inner)), Answers::kSafeChoice);
      EXPECT_EQ(AppMessageBoxEx("Replace it?", MB_YESNO, 0, Handle(5)), IDNO);
      EXPECT_EQ(AppMessageBoxCaption("Try once more?", "Upload", MB_RETRYCANCEL | MB_ICONWARNING), IDCANCEL);
      EXPECT_EQ(AppMessageBox("Go on past it?", MB_ABORTRETRYIGNORE), IDABORT);
      EXPECT_EQ(AppMessageBox("Apply?", MB_OKCANCEL), IDCANCEL);
      // Quiet mode does not change a scope's answers.
      SetQuietMode(1);
      EXPECT_EQ(AppMessageBox("Apply?", MB_OKCANCEL), IDCANCEL);
      SetQuietMode(0);
      {
        // The third level uses the other kind of answers. Its boxes land in the tool list only;
        // the two scopes around it hear nothing of them.
        const CUnattendedBoxes call(CUnattendedBoxes::Sink(hear(tool)), Answers::kForTheTool);
        EXPECT_EQ(AppMessageBoxId(64201, MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
        EXPECT_EQ(AppMessageBoxEx("Replace it?", MB_YESNO, 0, Handle(5)), IDYES);
        EXPECT_EQ(AppMessageBox("Apply?", MB_OKCANCEL), IDOK);
        EXPECT_EQ(AppMessageBoxCaption("Done.", "Upload", MB_OK | MB_ICONINFORMATION), 0);
      }
    }
    // With both nested scopes gone, the outermost is the innermost again and hears this box.
    EXPECT_EQ(AppMessageBox("Back outside.", MB_OK | MB_ICONWARNING), IDOK);
  }
  EXPECT_FALSE(IsUnattended());
  // Line breaks have become single spaces, and only the box that asks something names its answer.
  EXPECT_EQ(outer, (std::vector<std::string>{"The file is gone.", "Save the changes to Lobby? [answered: Cancel]",
                                             "Back outside."}));
  EXPECT_EQ(inner, (std::vector<std::string>{"Replace it? [answered: No]", "Try once more? [answered: Cancel]",
                                             "Go on past it? [answered: Abort]", "Apply? [answered: Cancel]",
                                             "Apply? [answered: Cancel]"}));
  EXPECT_EQ(tool, (std::vector<std::string>{"Save the changes to Lobby? [answered: Yes]", "Replace it? [answered: Yes]",
                                            "Apply? [answered: OK]", "Done."}));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log, "");
  // Once the scopes are gone the boxes are shown again.
  EXPECT_EQ(AppMessageBox("Shown.", MB_OK), IDYES);
  // Exactly one box reached the presenter in the whole test, the one after the scopes.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AppBoxes, ClassicBoxKeepsHelpIdAndBelongsToTheMainWindow) {
  GetQuorvelApp().SetMainWindow(Handle(1));
  // Set to show that it is ignored: outside embedded mode the owner is the main window, Handle(1).
  screen->SetForegroundWindow(Handle(2));
  answer = IDNO;
  EXPECT_EQ(AppMessageBox("Save changes?", MB_YESNOCANCEL | MB_HELP, 321), IDNO);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save changes?");
  EXPECT_EQ(boxes[0].caption, "Quorvel");
  EXPECT_EQ(boxes[0].style, MB_YESNOCANCEL | MB_HELP);
  EXPECT_EQ(boxes[0].helpId, 321u);
  EXPECT_EQ(boxes[0].owner, Handle(1));
  // The box's scope raises the value from 0 to 1 for as long as the presenter runs, and the next
  // check finds it back at 0.
  EXPECT_EQ(busyDuringBox[0], 1);
  EXPECT_EQ(IsBusy(), 0);

  // IDNO is not a button of MB_OKCANCEL; the presenter's answer is passed on as it is.
  EXPECT_EQ(AppMessageBoxEx("Replace?", MB_OKCANCEL, 9, Handle(7)), IDNO);
  EXPECT_EQ(boxes[1].owner, Handle(1));  // the handle is used only in embedded mode
  EXPECT_EQ(boxes[1].helpId, 9u);

  // Another test registers a different text under this id, so each registers its own before using
  // it. The %s must arrive as written, since nothing formats the text.
  qv::RegisterString(64201, "Page %s not found.");
  AppMessageBoxId(64201, MB_OK | MB_ICONERROR, 4);
  EXPECT_EQ(boxes[2].text, "Page %s not found.");
  EXPECT_EQ(boxes[2].helpId, 4u);
  EXPECT_EQ(cursorLog, "");  // message boxes hold no wait cursor
}

TEST_F(AppBoxes, EmbeddedBoxBelongsToTheWindowInFront) {
  GetQuorvelApp().SetEmbedded(TRUE);
  GetQuorvelApp().SetMainWindow(Handle(1));
  screen->SetForegroundWindow(Handle(2));
  AppMessageBox("Text", MB_OK, 55);
  // In embedded mode the window in front wins over the main window, and the help id 55 given above
  // is replaced by 0.
  EXPECT_EQ(boxes.back().owner, Handle(2));
  EXPECT_EQ(boxes.back().helpId, 0u);
  EXPECT_EQ(boxes.back().caption, "Quorvel");

  screen->SetForegroundWindow(nullptr);
  // With no window in front the main window is the owner. The text of this id does not matter
  // here.
  AppMessageBoxId(64202, MB_OK, 55);
  EXPECT_EQ(boxes.back().owner, Handle(1));

  // The Ex form never asks which window is in front.
  screen->SetForegroundWindow(Handle(2));
  AppMessageBoxEx("Text", MB_OK, 55, Handle(7));
  EXPECT_EQ(boxes.back().owner, Handle(7));
  EXPECT_EQ(boxes.back().helpId, 0u);
  AppMessageBoxEx("Text", MB_OK, 55, nullptr);
  EXPECT_EQ(boxes.back().owner, Handle(1));
}

TEST_F(AppBoxes, BoxHidesTheToolsFunctionDialogWhileShown) {
  InstallLink();
  AppMessageBox("One", MB_OK, 0);
  AppMessageBox("Two", MB_OK, 0);
  // The second box hides the dialog anew because the first one's scope showed it again. No busy or
  // idle entry appears, since function-dialog scopes send hide and show instead.
  EXPECT_EQ(log, "hide box show(0) hide box show(0) ");
}

// The outer scope hides the dialog. The inner scope and the box's own scope find the hidden mark
// set and so do not count as the hider; only the end of the outer scope shows the dialog again.
TEST_F(AppBoxes, NestedFunctionDialogScopesHideOnceAndShowOnce) {
  InstallLink();
  {
    // 9 is kBusy with kFunctionDialog, the flags a message box uses for itself.
    CBusyScope outer(9);
    EXPECT_EQ(IsBusy(), 1);
    {
      CBusyScope inner(9);
      EXPECT_EQ(IsBusy(), 1);
      AppMessageBox("Inner box", MB_OK, 0);
    }
    EXPECT_EQ(IsBusy(), 1);
    EXPECT_EQ(log, "hide box ");
  }
  EXPECT_EQ(IsBusy(), 0);
  EXPECT_EQ(log, "hide box show(0) ");
}

TEST_F(AppBoxes, DialogHiddenByTheToolIsLeftToIt) {
  RecordingLink* link = InstallLink();
  // The scope finds the mark already set, so it neither hides the dialog on entry nor shows it on
  // exit, and the log stays empty.
  link->MarkHiddenByTool();
  { CBusyScope scope(9); }
  EXPECT_EQ(log, "");
}

TEST_F(AppBoxes, BusyStateIsReportedOnChangesOnly) {
  InstallLink();
  {
    CBusyScope outer(1);
    EXPECT_EQ(IsBusy(), 1);
    {
      CBusyScope inner(1);
      CBusyScope idle(2);  // idle for its lifetime
      EXPECT_EQ(IsBusy(), 0);
    }
    EXPECT_EQ(IsBusy(), 1);
  }
  // Traced: outer goes from 0 to 1 (busy), inner changes nothing, idle goes to 0 (idle) and back
  // to 1 at its end (busy), inner again changes nothing, and outer returns to 0 (idle).
  EXPECT_EQ(log, "busy idle busy idle ");

  log.clear();
  {
    // With 4 added the value still changes, but the tool is not told on entry or on exit.
    CBusyScope quietScope(1 | 4);
    EXPECT_EQ(IsBusy(), 1);
  }
  { CBusyScope untouched(0); }
  { CBusyScope cursorOnly(16); }
  // The scopes with 0 and with 16 leave the busy value as they found it, so they have nothing to
  // report either.
  EXPECT_EQ(log, "");
}

TEST_F(AppBoxes, NoLinkNoNotification) {
  std::string unused;
  // Exists but is never handed to the program, so its log must stay empty: only the link the
  // program holds is told.
  RecordingLink notInstalled(unused);
  // Goes through the flags alone and combined, with kBusy added for a nested scope. One box per
  // round gives the eleven entries below, and TearDown checks that the busy value is back at 0.
  for (int flags : {0, 1, 2, 3, 5, 8, 9, 16, 17, 24, 25}) {
    CBusyScope outer(flags);
    { CBusyScope inner(flags | 1); }
    AppMessageBox("Text", MB_OK, 0);
  }
  EXPECT_EQ(log, "box box box box box box box box box box box ");
  EXPECT_EQ(unused, "");
}

TEST(ProgramLink, TheConfigurationToolIsConnectedWhileTheProgramHoldsItsLink) {
  // An object of its own, so the link of the shared program object is not touched.
  CQuorvelApp app;
  EXPECT_FALSE(app.IsConfigToolConnected());
  std::string log;
  app.SetConfigToolLink(std::make_unique<RecordingLink>(log));
  EXPECT_TRUE(app.IsConfigToolConnected());
  app.SetConfigToolLink(nullptr);
  EXPECT_FALSE(app.IsConfigToolConnected());
}

TEST_F(AppBoxes, WaitCursorBegunOnceByTheOutermostScope) {
  screen->SetActiveWindow(Handle(3));
  {
    // 17 is kBusy with kWaitCursor. The inner scope finds the shown mark set and begins nothing,
    // so its end leaves the cursor alone.
    CBusyScope outer(17);
    {
      CBusyScope inner(17);
      EXPECT_EQ(cursorLog, "begin(w) ");
    }
    EXPECT_EQ(cursorLog, "begin(w) ");
    { CBusyScope functionDialog(8 | 16); }  // no wait cursor with 8
  }
  EXPECT_EQ(cursorLog, "begin(w) end(w) ");

  // Without an active window the cursor is begun and ended with a null handle, which the hooks log
  // as app.
  screen->SetActiveWindow(nullptr);
  { CBusyScope scope(16); }
  EXPECT_EQ(cursorLog, "begin(w) end(w) begin(app) end(app) ");

  cursorLog.clear();
  // In quiet mode a scope begins no cursor, and so it has none to end.
  SetQuietMode(1);
  { CBusyScope scope(17); }
  EXPECT_EQ(cursorLog, "");
}

TEST_F(AppBoxes, QuietModeSetMeanwhileStillEndsTheWaitCursor) {
  {
    CBusyScope outer(17);
    // Clears the shown mark while outer still owes an end for its cursor.
    SetQuietMode(1);
    { CBusyScope inner(17); }  // quiet: begins nothing
    SetQuietMode(0);
    {
      CBusyScope another(17);  // the shown flag was cleared: begins its own
    }
  }
  // The second begin and the first end belong to another, the last end to outer. No window is
  // active here, hence app in all four.
  EXPECT_EQ(cursorLog, "begin(app) begin(app) end(app) end(app) ");
}

}  // namespace

namespace {

// A project that keeps what it is told.
class ToldProject : public CObjectProject {
 public:
  int GetFileVersion() const override { return 0; }
  CString GetPanelType() const override { return CString(); }
  const CString& GetProjectFilePath() const override { return m_path; }
  void UnregisterKelvoObjectId(int) override {}
  void TellDesigner(const CString& text, UINT style) override {
    told.push_back(text.GetString());
    styles.push_back(style);
  }
  std::vector<std::string> told;
  std::vector<UINT> styles;

 private:
  CString m_path;
};

TEST_F(AppBoxes, TheConversionWarningIsTheWindowsDialogElseTheProjectsReport) {
  CQuorvelApp& app = GetQuorvelApp();
  int shown = 0;
  CAppWindowHooks hooks;
  // Captures a local counter by reference while the hooks go to the shared program object, so they
  // must be replaced before this test ends.
  hooks.conversionWarning = [&](const CStringArray& objects, const CStringArray&) {
    ++shown;
    EXPECT_EQ(objects.GetSize(), 1);
  };
  app.SetWindowHooks(hooks);
  ToldProject project;
  CStringArray objects, features;
  objects.Add("Legend");
  app.ShowConversionWarning(&project, objects, features);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(project.told.empty());
  // The Features heading is expected although that list is empty.
  const std::string text =
      "The following objects and features are not supported by the target panel type and were "
      "not converted:\nObjects:\nLegend\nFeatures:\n";
  // Quiet: no window waits; the project reports the text.
  SetQuietMode(1);
  // The hook is still installed; quiet mode alone sends the warning to the project, so the count
  // of shown dialogs stays at 1.
  app.ShowConversionWarning(&project, objects, features);
  SetQuietMode(0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(project.told, std::vector<std::string>{text});
  // Nothing to tell: nothing shown or said.
  app.ShowConversionWarning(&project, CStringArray(), CStringArray());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(project.told.size(), 1u);
  // Without the windows the project reports it as a warning; no box.
  app.SetWindowHooks({});
  app.ShowConversionWarning(&project, objects, features);
  EXPECT_EQ(project.told, (std::vector<std::string>{text, text}));
  EXPECT_EQ(project.styles.back(), UINT(MB_OK | MB_ICONWARNING));
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

namespace {

// The property grid bar asked for: the frame's command shows it (the
// show-only switch raised while the command runs); a program without the
// windows says so on its error output instead of doing nothing.
TEST(ModelHostWindows, ThePropertyGridBarIsShownByTheFramesCommandOrReportedMissing) {
  // A fresh program object has no hooks yet, which is the case without windows that the first half
  // needs.
  CQuorvelApp program;
  testing::internal::CaptureStderr();
  program.ShowPropertyGridBar();
  // The line ends with the value of the answer to an MB_OK box, 1 for IDOK.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string("Not shown (the program has no windows): ") + kNoPropertyGridText + " [answered 1]\n");
  std::vector<BOOL> showOnly;
  CAppWindowHooks hooks;
  // Reads the switch while the command runs, the only time it is raised; the last check finds it
  // lowered again.
  hooks.propertyGridCommand = [&] { showOnly.push_back(program.IsPropertyGridShowOnly()); };
  program.SetWindowHooks(std::move(hooks));
  testing::internal::CaptureStderr();
  program.ShowPropertyGridBar();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // One entry proves that the command ran once, and TRUE that the switch was up before it started.
  EXPECT_EQ(showOnly, std::vector<BOOL>{TRUE});
  EXPECT_FALSE(program.IsPropertyGridShowOnly());
}

}  // namespace
