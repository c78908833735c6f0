// The design program and the logic wizard: the registered messages the
// wizard's dialogs send to the main window and what the program does on
// them, and an interlock made in the wizard that is saved with the
// project and compiled into the panel's logic script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toollink.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/window.h"
#include "qvwinmodels/wizardlink.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CWizardLink;
using qvwizard::Messages;

// A plain global because the window procedure is a free function and has no other way to the
// fixture. It is null outside a test's run, and FrameProc then gives every message the default
// handling.
qv::windows::CWizardLink* g_link = nullptr;

// The main window: its procedure passes the wizard's messages to the link.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // HandleMessage returns true when it claims a message, and `result` is then the answer to the
  // sender; an unclaimed message falls through to the default procedure.
  if (g_link && g_link->HandleMessage(message, wParam, lParam, result)) return result;
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// Every test starts with an open project whose page holds three buttons, in this order: buttons[0]
// has join 12, buttons[1] join 300 and buttons[2] join 40. All start with feedback type 1, the
// value later checks compare against.
class WizardLinkTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    link = std::make_unique<CWizardLink>(*shell);
    g_link = link.get();
    // SetUp runs for each test, but a static initialiser runs once per process, so the class name
    // is registered only once.
    static const bool registered = qvui::RegisterClass("WizardLinkFrame", &FrameProc) != 0;
    (void)registered;
    frame = qvui::CreateWindow("WizardLinkFrame", "Quorvel", 0, 0, 0, 0, 0, nullptr);

    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(document->NewProjectOfType(Path("Logic.qvp"), "QV-3500"));
    page = document->CreatePageItem("Main", FALSE);
    document->SetFirstPage("Main");
    for (int join : {12, 300, 40}) {
      // The join shifts the button down: 12 gives top 22, 300 gives 110 (300 % 200 is 100) and 40
      // gives 50. The first and last overlap, which does no harm because the tests pick buttons by
      // pointer, not by position.
      auto* button = new CPanelPushButton(CRect(10, 10 + join % 200, 90, 50 + join % 200), TRUE);
      button->SetMainJoin(join);
      button->SetFeedbackType(1);
      page->GetObjectList()->AddTail(button);
      buttons.push_back(button);
    }
    document->CreateLogicGroup()->SetAppIniPath(Ini());
    shell->AddOpenProject(document.get());
    shell->SetActiveDocument(document.get(), FALSE, FALSE);
    // Both lambdas read the fixture's members when called, so a test can set `selected` after
    // SetUp and the link sees the new value.
    link->SetActivePage([this] { return page; });
    link->SetFirstSelected([this] { return selected; });
  }
  void TearDown() override {
    // The last test closes the project itself, hence the null check. The order below matters:
    // g_link is cleared before the window and the link go, and the link goes before the shell it
    // was built over.
    if (document) shell->RemoveOpenProject(document.get());
    document.reset();
    g_link = nullptr;
    qvui::DestroyWindow(frame);
    link.reset();
    shell.reset();
    ShellTest::TearDown();
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CWizardLink> link;
  HWND frame = nullptr;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  // Borrowed pointers, as is `page`: the fixture deletes none of them, and they are not to be used
  // once the document is reset.
  std::vector<CPanelPushButton*> buttons;
  CDrawObj* selected = nullptr;
};

TEST_F(WizardLinkTest, TheCreateRequestIsKeptUntilItsDoneAndASecondOneIsIgnored) {
  CLogicGroup* logic = document->GetLogicGroup();
  logic->EditInterlockDialog(frame, nullptr, "");
  logic->GetEditInterlockDialog()->OnNew();
  const HWND create = logic->GetEditInterlockDialog()->GetCreateDialog()->GetSafeHwnd();
  // Nothing has pumped messages yet, so the request must reach the link during OnNew itself.
  EXPECT_EQ(link->GetCreateRequest(), create);
  EXPECT_EQ(link->GetInterlockMode(), 2);
  // Starts at -1 so that the 0 checked below proves the handler wrote an answer.
  LRESULT result = -1;
  EXPECT_TRUE(link->HandleMessage(Messages().createInterlockGroup, 1, 1234, result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(link->GetCreateRequest(), create);  // a second request before DONE

  // Clicking objects sends their joins to the create dialog.
  EXPECT_TRUE(link->PickJoin(buttons[0]));
  EXPECT_TRUE(link->PickJoin(buttons[1]));
  // Picked joins are queued for the dialog; its list holds both only after the pump.
  qvui::PumpMessages();
  EXPECT_EQ(buttons[0]->GetFeedbackType(), 3);
  CCreateInterlock* dialog = logic->GetEditInterlockDialog()->GetCreateDialog();
  ASSERT_EQ(dialog->JoinList().Count(), 2);
  EXPECT_TRUE(dialog->OnOK());
  EXPECT_EQ(link->GetCreateRequest(), nullptr);
  EXPECT_EQ(link->GetInterlockMode(), 0);
  EXPECT_FALSE(link->PickJoin(buttons[2]));  // nobody waits for joins now
  // A message that is not one of the wizard's is left unclaimed, even with the link idle.
  EXPECT_FALSE(link->HandleMessage(qvui::WM_USER + 5, 0, 0, result));
}

TEST_F(WizardLinkTest, WhileAnInterlockGroupIsMadeOrEditedTheConfigurationToolHearsNothing) {
  // The application object outlives the test, while the new tool refers to this fixture's shell.
  // The old link is therefore kept and put back at the end, after which `tool` must not be used.
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<qv::automation::CToolLink>(*shell));
  auto* tool = dynamic_cast<qv::automation::CToolLink*>(GetQuorvelApp().GetConfigToolLink());
  ASSERT_NE(tool, nullptr);
  CLogicGroup* logic = document->GetLogicGroup();
  logic->EditInterlockDialog(frame, nullptr, "");
  // The editor itself is open: busy.
  qvui::PumpMessages();
  LRESULT result = -1;
  EXPECT_TRUE(link->HandleMessage(Messages().editInterlockGroup, 1, 99, result));
  EXPECT_EQ(tool->IsBusy(), 1);
  logic->GetEditInterlockDialog()->OnNew();
  ASSERT_NE(link->GetCreateRequest(), nullptr);
  EXPECT_EQ(tool->m_bCreateInterlockOpen, 1);
  // The two open flags are separate and either one keeps the tool busy: here edit drops to 0 while
  // create stays 1, and only the create dialog's OK brings busy to 0.
  EXPECT_TRUE(link->HandleMessage(Messages().editInterlockGroupDone, 1, 0, result));
  // The editor went; the dialog making the group is still up.
  EXPECT_EQ(tool->m_bEditInterlockOpen, 0);
  EXPECT_EQ(tool->IsBusy(), 1);
  EXPECT_TRUE(link->PickJoin(buttons[0]));
  qvui::PumpMessages();
  EXPECT_TRUE(logic->GetEditInterlockDialog()->GetCreateDialog()->OnOK());
  EXPECT_EQ(tool->m_bCreateInterlockOpen, 0);
  EXPECT_EQ(tool->IsBusy(), 0);
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
}

TEST_F(WizardLinkTest, FeedbackChangesReachTheSelectedButtonAndItsJoinsOtherButtons) {
  // Shares join 40 with buttons[2], so it must follow that button's changes, while buttons[0] on
  // join 12 must not.
  auto* twin = new CPanelPushButton(CRect(200, 10, 280, 50), TRUE);
  twin->SetMainJoin(40);
  page->GetObjectList()->AddTail(twin);
  selected = buttons[2];
  // Clears the mark left by building the project, so the later IsModified check can only be met by
  // the feedback changes.
  document->SetProjectModified(FALSE, FALSE);
  const HWND dialog = link->OpenFeedbackDialog(*document, buttons[2], frame);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(shell->GetFeedbackDialog(), dialog);
  CFeedback* feedback = document->GetLogicGroup()->GetFeedbackDialogObject();
  EXPECT_EQ(feedback->GetJoin(), 40);
  EXPECT_EQ(feedback->TypeCombo().selection, 1);
  EXPECT_EQ(document->GetLogicGroup()->GetMaxDigitalJoin(), pnlGetMaxDigitalJoin());

  feedback->OnTypeChange(4);
  // The text is in seconds and the button stores tenths: "1.5" becomes 15, and is shown as "1.5"
  // again when the twin is selected.
  feedback->OnDurationChange("1.5");
  EXPECT_EQ(buttons[2]->GetFeedbackType(), 4);
  EXPECT_EQ(buttons[2]->GetFeedbackDuration(), 15);
  EXPECT_EQ(twin->GetFeedbackType(), 4);
  EXPECT_EQ(twin->GetFeedbackDuration(), 15);
  EXPECT_EQ(buttons[0]->GetFeedbackType(), 1);
  EXPECT_TRUE(document->IsModified());

  // The selection changes arrive at the dialog as posted messages.
  link->SelectionChanged(buttons[0]);
  qvui::PumpMessages();
  EXPECT_EQ(feedback->GetJoin(), 12);
  link->SelectionChanged(twin);
  qvui::PumpMessages();
  EXPECT_EQ(feedback->GetJoin(), 40);
  EXPECT_EQ(feedback->DurationEdit().text, "1.5");
  link->SelectionChanged(nullptr);
  qvui::PumpMessages();
  EXPECT_EQ(feedback->JoinText().text, "No joined object selected");

  // Closing forgets the dialog; so does Escape, which applies nothing.
  feedback->OnOK();
  EXPECT_EQ(shell->GetFeedbackDialog(), nullptr);
  ASSERT_NE(link->OpenFeedbackDialog(*document, buttons[2], frame), nullptr);
  document->GetLogicGroup()->GetFeedbackDialogObject()->OnCancel();
  EXPECT_EQ(shell->GetFeedbackDialog(), nullptr);
  // Type 4 is left from the first dialog; cancelling the second changed nothing.
  EXPECT_EQ(buttons[2]->GetFeedbackType(), 4);
}

// A configuration tool that counts what it hears of the interlock editor.
class CountingTool : public CConfigToolLink {
 public:
  explicit CountingTool(int* closed) : m_closed(closed) {}
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyInterlockEditOk() override { ++*m_closed; }

 private:
  // Points at the test's local counter, because the application owns the tool. The tool must be
  // replaced before that local goes out of scope.
  int* m_closed;
};

TEST_F(WizardLinkTest, TheConfigurationToolHearsThatTheInterlockEditorClosed) {
  int closed = 0;
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<CountingTool>(&closed));
  CLogicGroup* logic = document->GetLogicGroup();
  link->OpenInterlockGroups(*document, frame);
  logic->GetEditInterlockDialog()->OnOK();
  EXPECT_EQ(closed, 1);
  LRESULT result = -1;
  // The message is still claimed with wParam 0, but the tool is not told, so the count stays at 1.
  EXPECT_TRUE(link->HandleMessage(Messages().editInterlockGroupClose, 0, 0, result));
  EXPECT_EQ(closed, 1);  // only with wParam 1
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
}

TEST_F(WizardLinkTest, AJoinTakenOutOfItsGroupLosesItsInterlockFeedback) {
  CLogicGroup* logic = document->GetLogicGroup();
  logic->AddInterlock("Lights");
  for (int j : {12, 300}) logic->AddInterlockJoin("Lights", j);
  // The group was built directly on the logic group, not by picking buttons, so the interlock
  // feedback type 3 is set by hand.
  for (CPanelPushButton* b : {buttons[0], buttons[1]}) b->SetFeedbackType(3);
  selected = buttons[0];
  link->OpenFeedbackDialog(*document, buttons[0], frame);
  // Groups... opens the edit dialog, whose Delete names each join.
  logic->GetFeedbackDialogObject()->OnGroups();
  EXPECT_NE(link->GetEditRequest(), nullptr);
  CEditInterlock* edit = logic->GetEditInterlockDialog();
  edit->OnDelete();
  EXPECT_EQ(buttons[0]->GetFeedbackType(), 1);
  EXPECT_EQ(buttons[1]->GetFeedbackType(), 1);
  edit->OnOK();
  EXPECT_EQ(link->GetEditRequest(), nullptr);
  // The program shows the feedback dialog again.
  qvui::PumpMessages();
  EXPECT_TRUE(logic->GetFeedbackDialogObject()->IsVisible());
}

TEST_F(WizardLinkTest, AnInterlockMadeInTheWizardIsSavedAndCompiledIntoTheLogicScript) {
  CLogicGroup* logic = document->GetLogicGroup();
  link->OpenInterlockGroups(*document, frame);
  logic->GetEditInterlockDialog()->OnNew();
  link->PickJoin(buttons[0]);
  link->PickJoin(buttons[1]);
  qvui::PumpMessages();
  CCreateInterlock* create = logic->GetEditInterlockDialog()->GetCreateDialog();
  create->NameEdit().text = "Lights";
  ASSERT_TRUE(create->OnOK());
  logic->GetEditInterlockDialog()->OnOK();
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->OnSaveDocument(Path("Logic.qvp")));
  // Closing the first document means everything checked below comes from the saved file.
  shell->RemoveOpenProject(document.get());
  document.reset();

  CPrjDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(Path("Logic.qvp")));
  CLogicGroup* back = reopened.GetLogicGroup();
  ASSERT_NE(back, nullptr);
  // The first call starts a walk over the group and each next call continues it, so the order of
  // these lines matters: 12, 300, then 0 for the end.
  EXPECT_EQ(back->GetFirstInterlockJoin("Lights"), 12);
  EXPECT_EQ(back->GetNextInterlockJoin("Lights"), 300);
  EXPECT_EQ(back->GetNextInterlockJoin("Lights"), 0);

  qv::compile::CCompileLogWindow log;
  ASSERT_EQ(qv::compile::CompileFromCommandLine(reopened, log, nullptr), 1);
  std::vector<std::uint8_t> script;
  std::string error;
  // The script is an entry inside the compiled archive; the read is limited to 1 << 20, or
  // 1,048,576 bytes.
  ASSERT_TRUE(qv::zip::ReadEntry(File("Logic.qvz"), "~.Logic.qvlogic", script, 1u << 20, &error)) << error;
  const std::string text(script.begin(), script.end());
  // Pressing one button of the group releases the other.
  EXPECT_NE(text.find("*P12\r\n#R300\r\n#P12\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("*P300\r\n#R12\r\n#P300\r\n"), std::string::npos) << text;
  // The button outside the group stays momentary.
  EXPECT_NE(text.find("*P40\r\n#P40\r\n"), std::string::npos) << text;
}

}  // namespace
