// The configuration-tool link without a bus: item paths and lookups, the
// posting rules against a recording channel, and the wait loop's clock and
// prompts.
#include "qvshell/toollink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvui/clipboard.h"
#include "qvobjects/projectapps.h"
#include "qvpageview/pageview.h"
#include "qvshell/toolinforecords.h"
#include "qvshell/toolthemestyles.h"
#include "qvshell/toolanswers.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "shell_test_support.h"

namespace {

using qv::automation::CToolLink;
namespace answer = qv::automation::answer;
using qv::automation::ToolMessageId;
using qv::automation::ToolMessageName;
using Lines = std::vector<std::string>;

// Each outgoing call is kept as one line of text, so a test can compare content, order and count
// of the notices in a single list. The line starts with the address FindToolWindow gave, then the
// message name and its two numbers: wparam 12 and lparam 0 become "(12,0)".
class RecordingChannel : public qv::automation::CToolChannel {
 public:
  std::string FindToolWindow() override { return present ? ":1.7" : ""; }
  // The name is joined on as a C string, so the message must be a registered one: ToolMessageName
  // gives nullptr for an id it doesn't know.
  void Post(const std::string& tool, UINT message, int wparam, int lparam) override {
    posted.push_back(tool + " " + ToolMessageName(message) + "(" + std::to_string(wparam) + "," +
                     std::to_string(lparam) + ")");
  }
  void SendData(const std::string& tool, int dataWord, const CString& text) override {
    posted.push_back(tool + " WM_COPYDATA(" + std::to_string(dataWord) + "," + text.GetString() + ")");
  }
  // False makes FindToolWindow return an empty string, which the link takes as "no tool is
  // running". The tests switch it in the middle to see what the link still does by itself.
  bool present = true;
  Lines posted;
};

// Each test gets a new shell and a new link with the recording channel already in place, so
// whatever a link posts ends up in channel.posted. The link fields are set directly by the tests
// to reach a state without a tool.
class ToolLinkTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    link = std::make_unique<CToolLink>(*shell);
    link->SetChannel(&channel);
  }
  void TearDown() override {
    // The link was built on a reference to the shell, so it goes first. It also holds the address
    // of the channel, a member that would be destroyed before it if this were left to the
    // destructor.
    link.reset();
    shell.reset();
    // Quiet mode is not a field of the link or the shell but a program-wide state. A test that
    // left it on would make the links of the next test busy and mute.
    SetQuietMode(0);
    ShellTest::TearDown();
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CToolLink> link;
  RecordingChannel channel;
};

// Ids form one unbroken run in the order of the name table, so adding a name in the middle moves
// the ids after it. At i = 0 the loop also pins WM_WIZARD_OBJECTSELECTED as the first entry.
TEST_F(ToolLinkTest, MessageNamesAreRegisteredOnceInTheirOrderAndMapBothWays) {
  const UINT first = ToolMessageId("WM_WIZARD_OBJECTSELECTED");
  ASSERT_NE(first, 0u);
  for (size_t i = 0; i < qv::automation::kToolMessageCount; ++i) {
    const UINT id = ToolMessageId(qv::automation::kToolMessageNames[i]);
    EXPECT_EQ(id, first + i) << qv::automation::kToolMessageNames[i];
    EXPECT_STREQ(ToolMessageName(id), qv::automation::kToolMessageNames[i]);
  }
  // Names are found without regard to case. An unknown or null name gives 0, which is why 0 must
  // never be a valid id; the way back answers 0 with nullptr.
  EXPECT_EQ(ToolMessageId("wm_wizard_objectselected"), first);
  EXPECT_EQ(ToolMessageId("WM_WIZARD_NO_SUCH"), 0u);
  EXPECT_EQ(ToolMessageId(nullptr), 0u);
  EXPECT_EQ(ToolMessageName(0), nullptr);
}

// The kinds are negative numbers: -1 nothing, -2 the project, -3 a page, -4 a widget, -5 an
// embedded application. Widgets and applications carry the name of their branch as a prefix; a
// page is its bare name and the project its file path.
TEST_F(ToolLinkTest, ItemPathsAndKindsNameEachKindOfItem) {
  CPrjDoc document;
  document.SetPathName(Path("rooms.qvp"));
  CPrjItem* page = document.CreatePageItem("Lobby", FALSE);
  CWidget widget(&document);
  widget.m_strName = "Clock";
  CEmbedApp app(&document);
  EXPECT_EQ(CToolLink::GetItemPath(page), "Lobby");
  EXPECT_EQ(CToolLink::GetItemKind(page), -3);
  EXPECT_EQ(CToolLink::GetItemPath(&document), document.GetProjectFilePath());
  EXPECT_EQ(CToolLink::GetItemKind(&document), -2);
  EXPECT_EQ(CToolLink::GetItemPath(&widget), "Widgets\\Clock");
  EXPECT_EQ(CToolLink::GetItemKind(&widget), -4);
  EXPECT_EQ(CToolLink::GetItemPath(&app), CString("Embedded Applications\\") + app.GetDisplayName());
  EXPECT_EQ(CToolLink::GetItemKind(&app), -5);
  EXPECT_EQ(CToolLink::GetItemPath(nullptr), "");
  EXPECT_EQ(CToolLink::GetItemKind(nullptr), -1);
}

// FindPageItem gives three results at once: the resolved name, the kind and the item. A known
// prefix settles the kind even if the item isn't there: "Widgets\Nobody" gives kind -4 with an
// empty name and no item, while the plain name "Missing" gives -1.
TEST_F(ToolLinkTest, FindPageItemResolvesPathNamesByTheirPrefixes) {
  CPrjDoc document;
  document.SetPathName(Path("rooms.qvp"));
  CPrjItem* lobby = document.CreatePageItem("Lobby", FALSE);
  CPrjItem* slashed = document.CreatePageItem("Odd\\Name", FALSE);
  auto widget = std::make_unique<CWidget>(&document);
  widget->m_strName = "Clock";
  CWidget* clock = document.GetWidgetList()->Add(std::move(widget));
  link->m_pDocument = &document;
  struct Case {
    CString name;
    const char* resolved;
    int kind;
    CObject* item;
  };
  // The project path is also matched without regard to case, and the name comes back as it was
  // passed in, in capitals, not as the document spells it.
  const CString upperPath = CString(document.GetProjectFilePath()).MakeUpper();
  const Case cases[] = {
      {"Lobby", "Lobby", -3, lobby},
      {"lobby", "lobby", -3, lobby},  // page names are looked up without regard to case
      {"Widgets\\Clock", "Clock", -4, clock},
      {"Widgets\\Nobody", "", -4, nullptr},
      {"Embedded Applications\\Nothing", "", -5, nullptr},
      {"Odd\\Name", "Odd\\Name", -3, slashed},  // a backslash without a known prefix is a page name
      {"Missing", "", -1, nullptr},
      {"", "", -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.GetString());
    // Neither starting value is an expected result: no kind is 0 and no item has address 1. A
    // lookup that fails without writing its outputs is therefore noticed.
    int kind = 0;
    CObject* item = reinterpret_cast<CObject*>(1);
    EXPECT_EQ(link->FindPageItem(c.name, &kind, &item), c.resolved);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(item, c.item);
  }
  int kind = 0;
  CObject* item = nullptr;
  EXPECT_EQ(link->FindPageItem(upperPath, &kind, &item), upperPath);
  EXPECT_EQ(kind, -2);
  EXPECT_EQ(item, &document);
  // With no name the current page is meant.
  link->m_pCurrentPage = clock;
  // The name of a current widget comes back without its "Widgets\" prefix, the same form a lookup
  // by path gives.
  EXPECT_EQ(link->FindPageItem("", &kind, &item), "Clock");
  EXPECT_EQ(item, clock);
  link->m_pDocument = nullptr;
  // Pages are looked up in the link's document. With that gone even "Lobby", which still exists in
  // the project, resolves to nothing.
  EXPECT_EQ(link->FindPageItem("Lobby", &kind, &item), "");
  EXPECT_EQ(kind, -1);
}

// OnObjectDeleted is called by hand here while the items are still alive, so the test sees purely
// what the link drops from its own fields.
TEST_F(ToolLinkTest, DestroyedItemsAreForgotten) {
  CPrjDoc document;
  CPrjItem* page = document.CreatePageItem("Lobby", FALSE);
  link->m_pDocument = &document;
  link->m_pCurrentPage = page;
  link->m_strCurrentItemName = "Lobby";
  link->m_pCurrentItem = page;
  // Another item: nothing changes.
  CPrjItem* other = document.CreatePageItem("Other", FALSE);
  // "Other" is neither the current item nor does its path equal the current item name, so both
  // fields must survive.
  link->OnObjectDeleted(other);
  EXPECT_EQ(link->m_strCurrentItemName, "Lobby");
  EXPECT_EQ(link->m_pCurrentItem, page);
  // The item whose path is the current item name: name and item go.
  link->OnObjectDeleted(page);
  EXPECT_EQ(link->m_strCurrentItemName, "");
  EXPECT_EQ(link->m_pCurrentItem, nullptr);
  // The document: document, current page and name go.
  link->m_strCurrentItemName = "Other";
  link->OnObjectDeleted(&document);
  EXPECT_EQ(link->m_pDocument, nullptr);
  EXPECT_EQ(link->m_pCurrentPage, nullptr);
  EXPECT_EQ(link->m_strCurrentItemName, "");
}

// Each case sets one reason for being busy on a link of its own, then sends three notices that
// would otherwise be posted. The last part shows that a suppress-once entry is used up even by a
// notice that busyness already held back.
TEST_F(ToolLinkTest, BusyLinksPostNothingButSuppressOnceEntriesAreStillConsumed) {
  struct Case {
    const char* why;
    std::function<void(CToolLink&)> make;
  };
  const Case cases[] = {
      {"quiet mode", [](CToolLink&) { SetQuietMode(1); }},
      {"create-interlock dialog", [](CToolLink& l) { l.m_bCreateInterlockOpen = 1; }},
      {"edit-interlock dialog", [](CToolLink& l) { l.m_bEditInterlockOpen = 1; }},
      {"opening for the tool", [](CToolLink& l) { l.m_strOpeningPath = "a.qvp"; }},
      {"saving for the tool", [](CToolLink& l) { l.m_strSavingPath = "a.qvp"; }},
      {"compiling for the tool", [](CToolLink& l) { l.m_strCompilingPath = "a.qvp"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new link for each case, because the flags and paths set by the case before would keep the
    // old one busy and hide a reason that no longer works.
    link = std::make_unique<CToolLink>(*shell);
    link->SetChannel(&channel);
    channel.posted.clear();
    c.make(*link);
    EXPECT_EQ(link->IsBusy(), 1);
    // While the link is busy the entry makes no visible difference. What becomes of it is checked
    // after the loop, with quiet mode as the reason.
    link->SuppressOnce(ToolMessageId("WM_WIZARD_CLOSEAPP"));
    link->NotifyCloseApp();
    link->NotifyProjectModified();
    link->NotifyItemCopied();
    EXPECT_TRUE(channel.posted.empty());
    // Quiet mode outlives the link, so a new link alone would not undo the first case.
    SetQuietMode(0);
  }
  // The entry went with the busy close notice: the next one is posted.
  link = std::make_unique<CToolLink>(*shell);
  link->SetChannel(&channel);
  link->SuppressOnce(ToolMessageId("WM_WIZARD_CLOSEAPP"));
  SetQuietMode(1);
  link->NotifyCloseApp();
  SetQuietMode(0);
  // Had the quiet notice left the entry in place, this call would be swallowed by it and the list
  // would be empty. One line shows that the entry was consumed and that the quiet notice itself
  // was not posted.
  link->NotifyCloseApp();
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_CLOSEAPP(0,0)"}));
}

// A show with 0 is posted only when a hiding went before: the first call here leaves the channel
// empty. Two hidings in a row give one notice, since the second finds the mark already set.
TEST_F(ToolLinkTest, FunctionDialogNoticesFollowTheHiddenMarkAndTheHeldBackFlag) {
  link->NotifyShowFunctionDialog(0);
  EXPECT_TRUE(channel.posted.empty());
  link->NotifyHideFunctionDialog();
  link->NotifyHideFunctionDialog();
  EXPECT_TRUE(link->IsFunctionDialogHidden());
  link->NotifyShowFunctionDialog(0);
  link->NotifyShowFunctionDialog(1);
  EXPECT_FALSE(link->IsFunctionDialogHidden());
  // Held back, the link keeps the project notice to itself: no WM_WIZARD_PROJECT_MODIFIED appears
  // in the list below.
  link->m_bHeldBack = 1;
  link->NotifyShowFunctionDialog(1);
  link->NotifyProjectModified();
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_ONHIDEFUNCTIONDIALOG(0,0)", ":1.7 WM_WIZARD_ONFUNCTIONDIALOG(0,0)",
                                   ":1.7 WM_WIZARD_ONFUNCTIONDIALOG(1,0)"}));
  // Without the tool the hidden mark is still set.
  link->m_bHeldBack = 0;
  channel.present = false;
  link->NotifyHideFunctionDialog();
  EXPECT_TRUE(link->IsFunctionDialogHidden());
  // Still the three lines from above: the mark changed, but with no tool window there was nobody
  // to post to.
  EXPECT_EQ(channel.posted.size(), 3u);
}

TEST_F(ToolLinkTest, NoticesCarryTheirNumbers) {
  // Both arguments are 1 but the notice carries (0,1), so one of them does not travel as a number.
  // The link keeps an undo/redo flag besides, which is checked at the end.
  link->NotifyMultiplePropertiesChanging(1, 1);
  link->NotifyNoObjectSelected(1);
  link->NotifyProjectJoinsCleared(4);
  link->NotifyCustomMenuClick(12);
  link->NotifyBusyStateChanged(TRUE);
  link->NotifyInterlockEditOk();
  link->NotifyPageSizePropertiesChanging();
  EXPECT_EQ(channel.posted,
            (Lines{":1.7 WM_WIZARD_MULTIPLEPROPERTIESCHANGING(0,1)", ":1.7 WM_WIZARD_NOOBJECTSELECTED(1,0)",
                   ":1.7 WM_WIZARD_PROJECT_JOINS_CLEARED(4,0)", ":1.7 WM_WIZARD_ONCLICKCUSTOMMENU(12,0)",
                   ":1.7 WM_WIZARD_APP_BUSY_STATE_CHANGED(1,0)", ":1.7 WM_WIZARD_ONINTERLOCKEDITOK(0,0)",
                   ":1.7 WM_WIZARD_PAGE_SIZE_PROPERTIES_CHANGING(0,0)"}));
  EXPECT_EQ(link->m_bUndoRedo, 1);
}

// The tick counter has 32 bits and starts again at 0. Whole seconds are counted and fractions
// dropped: 999 ms is 0, and from 5000 to 16999 are 11999 ms, hence 11. Across the wrap, 0xFFFFFC17
// lies 1001 ms before 0, so at tick 1000 there are 2001 ms gone, hence 2.
TEST_F(ToolLinkTest, SecondsSinceTickCountsAcrossTheWrapOfTheCounter) {
  struct Case {
    DWORD tick, now, seconds;
  };
  for (const Case c :
       {Case{0, 999, 0}, Case{0, 1000, 1}, Case{5000, 16999, 11}, Case{0xFFFFFC17u, 1000, 2}, Case{0xFFFFFFFFu, 0, 0}})
    EXPECT_EQ(CToolLink::SecondsSinceTick(c.tick, c.now), c.seconds) << c.tick << " " << c.now;
}

// The notice blocks inside the link until the tool answers, so the whole exchange runs through the
// host's callbacks. Twelve passes at 11 seconds come to more than two minutes, yet a single prompt
// appears, because Cancel silences the ones that would follow.
TEST_F(ToolLinkTest, WithTheDebugSwitchCancelStopsThePromptsAndOnlyTheToolEndsTheWait) {
  // A notice is waited for only if its id is in this set. Without this line NotifyProjectModified
  // would post and return at once, and no pass would be made.
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_PROJECT_MODIFIED"));
  DWORD now = 0;
  int pumps = 0;
  Lines prompts;
  // The test starts from the link's present host and replaces single callbacks, so the ones it
  // doesn't name keep working.
  qv::automation::CWaitHost host = link->WaitHost();
  // Time moves only when the clock is read, 11 seconds at each reading. The test needs no real
  // waiting and always takes the same number of passes.
  host.tickCount = [&] { return now += 11000; };
  host.hasDebugSwitch = [] { return TRUE; };
  host.prompt = [&](const CString& text, UINT style) {
    prompts.push_back(text.GetString());
    EXPECT_EQ(style, MB_YESNOCANCEL | MB_ICONWARNING);
    return IDCANCEL;
  };
  // Pumping is where the tool's answer would arrive, so the test answers from inside it. This
  // callback must end the wait at some pass: after Cancel nothing else does.
  host.pump = [&](bool) {
    // The tool answers late.
    if (++pumps == 12) link->NotifyEventProcessed();
  };
  link->SetWaitHost(host);
  link->NotifyProjectModified();
  EXPECT_EQ(pumps, 12);
  EXPECT_EQ(prompts, (Lines{CToolLink::DebugPrompt()}));
  // The answer has taken back the one outstanding notice that the post had counted.
  EXPECT_EQ(link->m_nOutstanding, 0);
}

// What the link sees of the tool's window decides how long it waits before asking. A window with
// an enabled popup over it is never asked about. An enabled window without one is asked about at
// the first pass, and a window that is disabled without a popup counts like one that isn't found.
TEST_F(ToolLinkTest, TheToolsOwnWindowHoldsTheWaitWhileADialogOfItsOwnStandsOverIt) {
  using qv::automation::CToolWindowLook;
  struct Case {
    const char* toolName;
    std::optional<CToolWindowLook> look;  // nothing: no such window
    int promptAtPass;                     // 0: no prompt, the tool answers at pass 6
  };
  const Case cases[] = {
      // Every pass lets 11 seconds go by: held for two passes, the half
      // minute is full at the third.
      {"Brevald", std::nullopt, 3},
      {"Brevald", CToolWindowLook{true, false}, 1},
      {"Brevald", CToolWindowLook{true, true}, 0},
      {"Brevald", CToolWindowLook{false, true}, 0},
      {"Brevald", CToolWindowLook{false, false}, 3},
      // A tool without a name is never looked for.
      {"", CToolWindowLook{true, true}, 1},
  };
  // Added once, since the same link serves all the cases. Each case must therefore leave nothing
  // outstanding, or the next would begin with a notice too many.
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_ITEM_COPIED"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.toolName) + " " +
                 (c.look ? std::to_string(c.look->enabled) + std::to_string(c.look->hasEnabledPopup) : "missing"));
    // The title the link searches for. Left empty, the search is skipped, and so the look given by
    // that case, which would otherwise hold the prompt, has no effect.
    link->m_strToolWindowName = c.toolName;
    DWORD now = 0;
    int pass = 0, promptedAt = 0;
    Lines looked;
    qv::automation::CWaitHost host = link->WaitHost();
    host.tickCount = [&] { return now += 11000; };
    host.findToolWindow = [&](const CString& title) {
      looked.push_back(title.GetString());
      return c.look;
    };
    host.prompt = [&](const CString&, UINT) {
      // Keeps the pass of the first prompt. The answer No gives up the wait, so in the cases with
      // a prompt the sixth pass isn't reached.
      if (promptedAt == 0) promptedAt = pass;
      return IDNO;
    };
    host.pump = [&](bool) {
      // Ends the cases that are never asked about. Six passes are 66 seconds, well beyond the half
      // minute after which the other cases have prompted.
      if (++pass == 6) link->NotifyEventProcessed();
    };
    link->SetWaitHost(host);
    link->NotifyItemCopied();
    EXPECT_EQ(promptedAt, c.promptAtPass);
    EXPECT_EQ(link->m_nOutstanding, 0);
    if (*c.toolName) {
      ASSERT_FALSE(looked.empty());
      EXPECT_EQ(looked.front(), c.toolName);
    } else {
      // Tells a search that was skipped from one that ran and found nothing; the pass of the
      // prompt alone would not show why.
      EXPECT_TRUE(looked.empty());
    }
  }
}

// The test leaves hasDebugSwitch as the link's host has it, so the real check for the file runs.
// The two notices differ only in whether the file is there, and the prompt changes with it: the
// file is looked for anew at each wait, not once at the start.
TEST_F(ToolLinkTest, TheDebugSwitchIsTheFileBesideTheProgram) {
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_ITEM_COPIED"));
  // The stream is a temporary that closes at the end of this statement, so the file is on disk
  // before the notice looks for it.
  std::ofstream(File("program/_debugwizard_")).put('\n');
  DWORD now = 0;
  Lines prompts;
  qv::automation::CWaitHost host = link->WaitHost();
  // One step is longer than the half minute, so the prompt comes at the earliest check. No answers
  // it and ends the wait, as no tool does here.
  host.tickCount = [&] { return now += 31000; };
  host.prompt = [&](const CString& text, UINT) {
    prompts.push_back(text.GetString());
    return IDNO;
  };
  link->SetWaitHost(host);
  link->NotifyItemCopied();
  std::filesystem::remove(File("program/_debugwizard_"));
  link->NotifyItemCopied();
  EXPECT_EQ(prompts, (Lines{CToolLink::DebugPrompt(), CToolLink::StopPrompt("").GetString()}));
}

// While a dialog of the program is open the clock may run on without a prompt. The dialog stands
// for five passes, 55 seconds, and the first check after it has closed prompts.
TEST_F(ToolLinkTest, AModalDialogOfTheProgramHoldsTheWaitWithoutAsking) {
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_ITEM_COPIED"));
  DWORD now = 0;
  int pumps = 0, prompts = 0;
  qv::automation::CWaitHost host = link->WaitHost();
  host.tickCount = [&] { return now += 11000; };
  host.isModalOpen = [&] { return pumps < 5 ? TRUE : FALSE; };
  host.prompt = [&](const CString&, UINT) {
    ++prompts;
    return IDNO;
  };
  // The pump never answers for the tool. The wait can end only through the No of the prompt, which
  // is why exactly one prompt and five passes are expected.
  host.pump = [&](bool) { ++pumps; };
  link->SetWaitHost(host);
  link->NotifyItemCopied();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(pumps, 5);
  // After the No nothing is outstanding any more, so a further wait returns 1 at once.
  EXPECT_EQ(link->WaitForEventProcessed(), 1);
}

// Input is held before the first pass and released after the last one. Whether it is replayed is
// decided at the end, by the quiet mode then in force and not by the one at the start.
TEST_F(ToolLinkTest, TheDesignersInputIsHeldForTheWaitAndGivenBackUnlessTheProgramTurnedQuiet) {
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_ITEM_COPIED"));
  Lines calls;
  qv::automation::CWaitHost host = link->WaitHost();
  host.holdInput = [&] { calls.push_back("hold"); };
  host.releaseInput = [&](BOOL replay) { calls.push_back(replay ? "give back" : "throw away"); };
  bool quietMeanwhile = false;
  host.pump = [&](bool) {
    calls.push_back("pump");
    // Quiet mode must begin inside the pump. Turned on before the notice it would make the link
    // busy, so nothing would be posted and no wait would begin.
    if (quietMeanwhile) SetQuietMode(1);
    link->NotifyEventProcessed();
  };
  link->SetWaitHost(host);
  link->NotifyItemCopied();
  EXPECT_EQ(calls, (Lines{"hold", "pump", "give back"}));
  // The tool made the program quiet while it handled the notice (it hid
  // it): what was kept is thrown away.
  calls.clear();
  quietMeanwhile = true;
  link->NotifyItemCopied();
  EXPECT_EQ(calls, (Lines{"hold", "pump", "throw away"}));
  SetQuietMode(0);
  // Nothing outstanding: no wait, nothing held.
  calls.clear();
  EXPECT_EQ(link->WaitForEventProcessed(), 1);
  EXPECT_EQ(calls, Lines{});
  // The window host of the program brings its own.
  qv::automation::CToolWindowHost windows;
  windows.holdInput = [&] { calls.push_back("window hold"); };
  windows.releaseInput = [&](BOOL) { calls.push_back("window release"); };
  // Setting the window host replaces the two input callbacks of the wait host and leaves its pump
  // alone, so "pump" still stands between the new entries.
  link->SetWindowHost(windows);
  quietMeanwhile = false;
  link->NotifyItemCopied();
  EXPECT_EQ(calls, (Lines{"window hold", "pump", "window release"}));
}

// Hide does more than take the window away: it makes the program quiet, drops the count of
// unanswered notices and closes the join manager's open state. The grid callback receives the
// link's document, which is compared by address.
TEST_F(ToolLinkTest, HidingForTheToolEmptiesThePropertyGridAndForgetsWhatWasOutstanding) {
  CPrjDoc document;
  link->m_pDocument = &document;
  Lines calls;
  qv::automation::CToolWindowHost windows;
  windows.isVisible = [] { return TRUE; };
  windows.hide = [&] { calls.push_back("hide"); };
  windows.clearPropertyGrid = [&](CPrjDoc* shown) {
    calls.push_back(shown == &document ? "grid emptied for the project" : "grid emptied");
  };
  link->SetWindowHost(windows);
  // Two notices still without an answer. Left standing after the hiding, they would make a later
  // wait expect answers to them.
  link->m_nOutstanding = 2;
  EXPECT_EQ(link->Hide(), 0);
  EXPECT_EQ(calls, (Lines{"hide", "grid emptied for the project"}));
  EXPECT_EQ(link->m_nOutstanding, 0);
  EXPECT_EQ(IsQuietMode(), 1);
  EXPECT_FALSE(document.IsJoinManagerOpen());
  // Hidden already: the window stays as it is, the grid is emptied again.
  calls.clear();
  windows.isVisible = [] { return FALSE; };
  link->SetWindowHost(windows);
  EXPECT_EQ(link->Hide(), 0);
  EXPECT_EQ(calls, Lines{"grid emptied for the project"});
  // The document is a local and dies when this body ends, before TearDown runs, so the shell and
  // the link must let go of it first.
  shell->SetActiveDocument(nullptr, FALSE, FALSE);
  link->m_pDocument = nullptr;
}

// The callbacks keep a small window state of their own: hide and show write what isVisible reads.
// A second Hide or Show therefore finds the state the first one left, as with a real window.
TEST_F(ToolLinkTest, HidingAndShowingFollowTheBusyFlagTheDebugSwitchAndEmptyTheClipboardOnlyAfterAHiding) {
  Lines calls;
  bool visible = true;
  qv::automation::CToolWindowHost windows;
  windows.isVisible = [&] { return visible ? TRUE : FALSE; };
  windows.hide = [&] {
    calls.push_back("hide");
    visible = false;
  };
  windows.show = [&] {
    calls.push_back("show");
    visible = true;
  };
  link->SetWindowHost(windows);
  const std::vector<BYTE> copied = {'x', 'y'};
  const auto clipboardHeld = [] { return qv::ui::IsClipboardFormatAvailable("text/plain") != FALSE; };

  // A long operation holds the program: it stays on screen and loud.
  {
    // The busy state lasts as long as this object, hence the block around it. Hide is refused with
    // kBusy and must leave no trace: no window call and no quiet mode.
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kNoNotify);
    EXPECT_EQ(link->Hide(), answer::kBusy);
  }
  EXPECT_EQ(calls, Lines{});
  EXPECT_EQ(IsQuietMode(), 0);

  // Hidden for the tool and shown again: what was copied meanwhile goes.
  EXPECT_EQ(link->Hide(), 0);
  // With the window gone the views aren't refreshed. Show turns this on again, checked below.
  EXPECT_EQ(link->m_bRefreshViews, 0);
  ASSERT_TRUE(qv::ui::SetClipboardData("text/plain", copied));
  EXPECT_EQ(link->Show(), 0);
  EXPECT_EQ(calls, (Lines{"hide", "show"}));
  EXPECT_EQ(IsQuietMode(), 0);
  EXPECT_EQ(link->m_bRefreshViews, 1);
  EXPECT_FALSE(clipboardHeld());
  // Shown without a hiding before: the clipboard stays and the window is
  // not shown again.
  ASSERT_TRUE(qv::ui::SetClipboardData("text/plain", copied));
  calls.clear();
  EXPECT_EQ(link->Show(), 0);
  EXPECT_EQ(calls, Lines{});
  EXPECT_TRUE(clipboardHeld());
  // A program made quiet by the tool and minimised by the designer comes
  // back.
  bool minimized = true;
  // The window still counts as visible here, so it is the minimised state alone that makes Show
  // bring it back.
  windows.isMinimized = [&] { return minimized ? TRUE : FALSE; };
  windows.show = [&] {
    calls.push_back("show");
    minimized = false;
  };
  link->SetWindowHost(windows);
  // Makes the program quiet without hiding it, so Show has a quiet mode to end but no hiding to
  // undo.
  EXPECT_EQ(link->SetEmbeddedServerMode(), 0);
  EXPECT_EQ(link->Show(), 0);
  EXPECT_EQ(calls, Lines{"show"});
  EXPECT_FALSE(minimized);
  EXPECT_EQ(IsQuietMode(), 0);
  calls.clear();

  // With the debug switch the window stays on screen and the views keep
  // being refreshed, yet the program is quiet.
  std::ofstream(File("program/_debugquorvel_")).put('\n');
  // The switch changes what Hide does, not what it answers: the tool still gets 0.
  EXPECT_EQ(link->Hide(), 0);
  EXPECT_EQ(calls, Lines{});
  EXPECT_TRUE(visible);
  EXPECT_EQ(IsQuietMode(), 1);
  EXPECT_EQ(link->m_bRefreshViews, 1);
  EXPECT_EQ(link->Show(), 0);
  EXPECT_EQ(IsQuietMode(), 0);
  // No window was hidden, so this Show counts as one without a hiding and leaves the copied text
  // alone.
  EXPECT_TRUE(clipboardHeld());
  std::filesystem::remove(File("program/_debugquorvel_"));
  // The clipboard doesn't belong to the link or the shell, so the copied text is removed by hand.
  qv::ui::EmptyClipboard();
}

// Hidden for the tool, the trees follow no project and pages take no
// folder (or the folders the debug switch asks for); shown, the trees and
// the designer's folder mode come back. A program only made quiet keeps
// the designer's mode.
TEST_F(ToolLinkTest, HiddenForTheToolTheTreesLetGoAndTheFolderModeIsKeptUntilTheShow) {
  Lines calls;
  bool visible = true;
  qv::automation::CToolWindowHost windows;
  windows.isVisible = [&] { return visible ? TRUE : FALSE; };
  windows.hide = [&] { visible = false; };
  windows.show = [&] { visible = true; };
  // The folder mode is written down at the moment of the call, so the text also shows the order.
  // "detach folders 0" with a designer's mode of 1 means the mode was changed before the trees
  // were let go.
  windows.detachTrees = [&](bool detached) {
    calls.push_back(std::string(detached ? "detach" : "attach") + " folders " +
                    std::to_string(shell->GetShowFolders()));
  };
  windows.setTreeFolderMode = [&](int mode) { calls.push_back("tree folders " + std::to_string(mode)); };
  link->SetWindowHost(windows);
  struct Case {
    const char* what;
    int designers;
    bool debugSwitch;
    int whileHidden;
  };
  // In each case the mode kept for the designer and the one in force while hidden are told apart
  // by the switch or the value: 1 turns to 0, 0 stays 0, and with the switch file 0 turns to 1.
  const Case cases[] = {{"folders", 1, false, 0}, {"no folders", 0, false, 0}, {"debug switch", 0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    shell->SetShowFolders(c.designers);
    if (c.debugSwitch) std::ofstream(File("program/_debugfoldermode_")).put('\n');
    ASSERT_EQ(link->Hide(), 0);
    EXPECT_EQ(shell->GetShowFolders(), c.whileHidden);
    // Hidden again: nothing is kept a second time.
    ASSERT_EQ(link->Hide(), 0);
    ASSERT_EQ(link->Show(), 0);
    // Had the second Hide kept the mode again, it would have stored the hidden one, and "folders"
    // would come back as 0 instead of 1.
    EXPECT_EQ(shell->GetShowFolders(), c.designers);
    const std::string hidden = std::to_string(c.whileHidden), designers = std::to_string(c.designers);
    // One detach for two hidings. On the way back the trees get their mode first and are attached
    // after it, so they fill up in the designer's mode.
    EXPECT_EQ(calls, (Lines{"detach folders " + hidden, "tree folders " + designers, "attach folders " + designers}));
    std::filesystem::remove(File("program/_debugfoldermode_"));
  }
  calls.clear();
  shell->SetShowFolders(1);
  ASSERT_EQ(link->SetEmbeddedServerMode(), 0);
  ASSERT_EQ(link->Show(), 0);
  EXPECT_EQ(shell->GetShowFolders(), 1);
  // No "tree folders" entry: without a hiding there is no kept mode to restore, and the trees are
  // merely attached.
  EXPECT_EQ(calls, Lines{"attach folders 1"});
}

TEST_F(ToolLinkTest, EmbeddedServerModeIsQuietModeAndClearingItRefreshesViewsOnlyWhenItWasOn) {
  // Set to 0 by hand so that the two clearings can be told apart: the first finds the mode off and
  // leaves the flag, the second ends a mode that was on and sets it to 1.
  link->m_bRefreshViews = 0;
  EXPECT_EQ(link->ClearEmbeddedServerMode(), 0);
  EXPECT_EQ(link->m_bRefreshViews, 0);
  EXPECT_EQ(link->SetEmbeddedServerMode(), 0);
  EXPECT_EQ(IsQuietMode(), 1);
  EXPECT_EQ(link->IsBusy(), 1);
  EXPECT_EQ(link->ClearEmbeddedServerMode(), 0);
  EXPECT_EQ(IsQuietMode(), 0);
  EXPECT_EQ(link->m_bRefreshViews, 1);
}

TEST_F(ToolLinkTest, WaitingForPropertyChangesFollowsTheSetOfEvents) {
  const UINT id = ToolMessageId("WM_WIZARD_PROPERTIESCHANGED");
  EXPECT_EQ(link->IsWaitingForPropertiesChanged(), 0);
  link->AddEventToWaitFor(id);
  // Added twice and removed once: the events are a set, not a count, so one removal is enough.
  link->AddEventToWaitFor(id);
  EXPECT_EQ(link->IsWaitingForPropertiesChanged(), 1);
  link->RemoveEventToWaitFor(id);
  EXPECT_EQ(link->IsWaitingForPropertiesChanged(), 0);
}

// A document with one page and two objects (type 5) on it.
// A page of the shell's project: the link makes its project the program's
// current one.
struct PageWithObjects {
  // The document joins the shell's project context before it gets its page and objects, as the
  // notices about them have to reach this shell's link.
  explicit PageWithObjects(CQuorvelShell& shell) {
    document.UseProjectContext(&shell.GetProjectContext());
    page = document.CreatePageItem("Lobby", FALSE);
    CQWNObjectFactory factory;
    first = static_cast<CDrawObj*>(factory.NewObject(5, TRUE, 0, 0, 10, 10));
    second = static_cast<CDrawObj*>(factory.NewObject(5, TRUE, 20, 0, 30, 10));
    // The order matters to the tests: the first object has place 0 in the page and the second
    // place 1. Neither has an id yet; the link gives one when it first has to name the object to
    // the tool.
    page->GetObjectList()->AddTail(first);
    page->GetObjectList()->AddTail(second);
  }
  CPrjDoc document;
  CPrjItem* page = nullptr;
  CDrawObj* first = nullptr;
  CDrawObj* second = nullptr;
};

// The tool knows objects by number alone, so an object with id 0 must be numbered before its
// notice is posted. The return value tells whether the tool was there to hear of it.
TEST_F(ToolLinkTest, SelectingAnObjectGivesItAnIdFirstAndMakesItTheCurrentItem) {
  PageWithObjects p(*shell);
  ASSERT_EQ(p.first->m_nKelvoObjectId, 0);
  EXPECT_EQ(link->SelectObject(p.first, FALSE, 0), 1);
  const int id = p.first->m_nKelvoObjectId;
  ASSERT_GT(id, 0);
  EXPECT_EQ(link->m_pCurrentItem, p.first);
  EXPECT_EQ(link->m_strCurrentItemName, "Lobby");
  // The page views ask the link what the tool shows.
  const CConfigToolLink& asked = *link;
  EXPECT_EQ(asked.GetCurrentObject(), p.first);
  EXPECT_EQ(asked.GetCurrentItemName(), "Lobby");
  // A second selection keeps the id; the adding flag is not seen without a view.
  EXPECT_EQ(link->SelectObject(p.first, TRUE, 0), 1);
  EXPECT_EQ(p.first->m_nKelvoObjectId, id);
  // No object is a valid selection too: it is posted as the no-selection notice and counts as a
  // success.
  EXPECT_EQ(link->SelectObject(nullptr, FALSE, 0), 1);
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_OBJECTSELECTED(" + std::to_string(id) + ",0)",
                                   ":1.7 WM_WIZARD_OBJECTSELECTED(" + std::to_string(id) + ",0)",
                                   ":1.7 WM_WIZARD_NOOBJECTSELECTED(0,0)"}));
  // Without the tool nothing is recorded.
  link->ClearCurrentItem();
  channel.present = false;
  // The tool is looked for before anything is changed. So the call returns 0, the object stays
  // without an id and the current item stays empty.
  EXPECT_EQ(link->SelectObject(p.second, FALSE, 0), 0);
  EXPECT_EQ(link->m_pCurrentItem, nullptr);
  EXPECT_EQ(p.second->m_nKelvoObjectId, 0);
}

// Selecting both objects gives them ids and leaves the second as the current item. The first can
// then be found only by searching the document.
TEST_F(ToolLinkTest, FindObjectPrefersTheCurrentItemOnlyWithoutAnExplicitDocument) {
  PageWithObjects p(*shell);
  link->m_pDocument = &p.document;
  link->SelectObject(p.first, FALSE, 0);
  link->SelectObject(p.second, FALSE, 0);
  EXPECT_EQ(link->FindObject(p.first->m_nKelvoObjectId), p.first);
  EXPECT_EQ(link->FindObject(p.second->m_nKelvoObjectId), p.second);
  EXPECT_EQ(link->FindObject(p.second->m_nKelvoObjectId, &p.document), p.second);
  EXPECT_EQ(link->FindObject(999), nullptr);
  CPrjDoc other;
  // With a document named by the caller the current item is no shortcut: it has the id asked for,
  // but it isn't in this other project.
  EXPECT_EQ(link->FindObject(p.second->m_nKelvoObjectId, &other), nullptr);
  link->m_pDocument = nullptr;
  // The current item still has this id, yet without a project of its own the link finds nothing.
  EXPECT_EQ(link->FindObject(p.second->m_nKelvoObjectId), nullptr);
}

TEST_F(ToolLinkTest, SelectingAPageReportsItsKindAndTheReservedPagesReportNoSelection) {
  PageWithObjects p(*shell);
  CPrjItem* sounds = p.document.CreatePageItem("_QUORVEL_Sound_Manager_QUORVEL_", FALSE);
  // Set beforehand so that the test can see a page selection clear it.
  link->m_pCurrentItem = p.first;
  link->NotifyPageSelected(p.page, 1, 0);
  EXPECT_EQ(link->m_pCurrentPage, p.page);
  EXPECT_EQ(link->m_pCurrentItem, nullptr);
  EXPECT_EQ(link->m_strCurrentItemName, "Lobby");
  link->NotifyPageSelected(sounds, 0, 0);
  // The sound manager's page is a reserved one. It does not become the current page, and the tool
  // hears that nothing is selected instead of a page it could not show.
  EXPECT_EQ(link->m_pCurrentPage, p.page);
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_PAGESELECTED(0,0)", ":1.7 WM_WIZARD_PAGESELECTEDEX(1,0)",
                                   ":1.7 WM_WIZARD_NOOBJECTSELECTED(0,0)"}));
}

// While notices are held back, a change that was applied leaves a pending mark in place of a post;
// one that was not applied leaves nothing. Once they flow again, the applied flag travels as the
// second number.
TEST_F(ToolLinkTest, PropertyChangesHeldBackSetTheMarkOnlyForAnAppliedChange) {
  PageWithObjects p(*shell);
  shell->App().SetConfigToolLink(nullptr);
  link->m_strToolWindowName = "Brevald";
  link->m_bHeldBack = 1;
  link->NotifyPropertiesChanged(p.first, 0, 0);
  EXPECT_FALSE(link->IsNotificationPending());
  link->NotifyPropertiesChanged(p.first, 1, 0);
  EXPECT_TRUE(link->IsNotificationPending());
  EXPECT_TRUE(channel.posted.empty());
  // Held back also means no numbering: an id is given when there is a notice to carry it.
  EXPECT_EQ(p.first->m_nKelvoObjectId, 0);
  // The objects' questions reach the link through the application.
  CToolLink* raw = link.get();
  // The application owns the link from here, and the fixture's pointer is empty until the link is
  // taken back. Nothing may go through link in between.
  shell->App().SetConfigToolLink(std::move(link));
  EXPECT_TRUE(shell->App().IsConfigToolNotificationPending());
  EXPECT_EQ(shell->App().GetConfigToolName(), "Brevald");
  // SetConfigToolLink hands back the link it held, typed as the base class. The cast is valid
  // because it is the very object passed in above, and raw confirms it.
  link.reset(static_cast<CToolLink*>(shell->App().SetConfigToolLink(nullptr).release()));
  ASSERT_EQ(link.get(), raw);
  EXPECT_FALSE(shell->App().IsConfigToolNotificationPending());
  EXPECT_EQ(shell->App().GetConfigToolName(), "");

  // Not held back: the change is posted with the object's id, and the
  // current item name is the same afterwards.
  link->m_bHeldBack = 0;
  link->m_strCurrentItemName = "Elsewhere";
  link->NotifyPropertiesChanged(p.first, 1, 1);
  // A page has no object id, so its change is posted with 0.
  link->NotifyPropertiesChanged(p.page, 0, 0);
  EXPECT_EQ(link->m_strCurrentItemName, "Elsewhere");
  EXPECT_EQ(channel.posted,
            (Lines{":1.7 WM_WIZARD_PROPERTIESCHANGED(" + std::to_string(p.first->m_nKelvoObjectId) + ",1)",
                   ":1.7 WM_WIZARD_PROPERTIESCHANGED(0,0)"}));
}

// Hard keys are not drawing objects but take the same way through the link: an id at the first
// selection, then selection and change notices under that id. The name comes from the page if the
// key has one, otherwise from the project's file path.
TEST_F(ToolLinkTest, HardKeysAreSelectedAndChangedWithAnIdOfTheirOwnNamedByTheirPageOrTheProject) {
  PageWithObjects p(*shell);
  p.document.SetProjectFilePath("/projects/lobby.qvp");
  CPrjData& project = *p.document.GetPrjData();
  project.m_nHardKeyCount = 2;
  // The count is set first, as the reset makes the keys the lines below reach into.
  project.ResetHardKeys();
  CPageData& page = *p.page->GetPageData();
  page.m_nHardKeyCount = 2;
  page.ResetHardKeys();
  HARDKEYS& projectKey = *project.m_hardKeys[1];
  HARDKEYS& pageKey = *page.m_hardKeys[0];
  // The keys learn their project and page by hand here. The project's key keeps no page, which is
  // what makes its name fall back to the project path.
  projectKey.m_pDocument = pageKey.m_pDocument = &p.document;
  pageKey.m_pPageItem = p.page;
  ASSERT_EQ(pageKey.GetKelvoObjectId(), 0);
  EXPECT_EQ(link->SelectObject(&pageKey, FALSE, 0), 1);
  const int pageId = pageKey.GetKelvoObjectId();
  ASSERT_GT(pageId, 0);
  EXPECT_EQ(link->m_pCurrentItem, &pageKey);
  EXPECT_EQ(link->m_strCurrentItemName, "Lobby");
  EXPECT_EQ(link->SelectObject(&projectKey, FALSE, 1), 1);
  const int projectId = projectKey.GetKelvoObjectId();
  ASSERT_GT(projectId, 0);
  // Keys of the page and of the project are numbered together. With equal ids the tool could not
  // tell which of the two a notice means.
  EXPECT_NE(projectId, pageId);
  EXPECT_EQ(link->m_strCurrentItemName, "/projects/lobby.qvp");
  // A change is posted with the key's id; the current name stays.
  link->m_strCurrentItemName = "Elsewhere";
  link->NotifyPropertiesChanged(&pageKey, 0, 0);
  link->NotifyPropertiesChanged(&projectKey, 1, 0);
  EXPECT_EQ(link->m_strCurrentItemName, "Elsewhere");
  const std::string page_ = std::to_string(pageId), project_ = std::to_string(projectId);
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_OBJECTSELECTED(" + page_ + ",0)",
                                   ":1.7 WM_WIZARD_OBJECTSELECTED(" + project_ + ",0)",
                                   ":1.7 WM_WIZARD_PROPERTIESCHANGED(" + page_ + ",0)",
                                   ":1.7 WM_WIZARD_PROPERTIESCHANGED(" + project_ + ",1)"}));
}

// Each pick is posted as a pair: the notice of its own kind, with the type number 7 for the
// application and 0 for the widget, then a PAGESELECTEDEX. The current item is cleared and the
// item's path becomes the current name.
TEST_F(ToolLinkTest, AnEmbeddedApplicationOrAWidgetPickedIsReportedByItsTypeAndNamedByItsBranch) {
  PageWithObjects p(*shell);
  CEmbedApp application(&p.document);
  application.m_nAppType = 7;
  CWidget widget;
  widget.m_strName = "Clock";
  // Without a current project the application is not reported.
  link->NotifyEmbeddedAppSelected(&application, 0);
  EXPECT_TRUE(channel.posted.empty());
  // Selecting a page gives the link its current project, which the application's notice needs. Its
  // own notices are cleared so that the list below starts with the pick.
  link->NotifyPageSelected(p.page, 0, 0);
  channel.posted.clear();
  link->m_pCurrentItem = p.first;
  link->NotifyEmbeddedAppSelected(&application, 0);
  EXPECT_EQ(link->m_pCurrentItem, nullptr);
  EXPECT_EQ(link->m_strCurrentItemName, CToolLink::GetItemPath(&application));
  // The branch name with its backslash is 22 characters long.
  EXPECT_EQ(link->m_strCurrentItemName.Left(22), "Embedded Applications\\");
  link->NotifyWidgetSelected(&widget, 0);
  EXPECT_EQ(link->m_strCurrentItemName, "Widgets\\Clock");
  EXPECT_EQ(link->m_pCurrentPage, p.page) << "the current page stays";
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_EMBEDDAPPSELECTED(7,0)", ":1.7 WM_WIZARD_PAGESELECTEDEX(0,0)",
                                   ":1.7 WM_WIZARD_WIDGETSELECTED(0,0)", ":1.7 WM_WIZARD_PAGESELECTEDEX(0,0)"}));
}

// A call without an object closes a batch and is posted as -1. It counts only if an object went
// before it: at the start, and at the second closing call in a row, nothing is posted.
TEST_F(ToolLinkTest, DeletionsAndAdditionsAreReportedInBatchesEndedOnlyAfterAnItem) {
  PageWithObjects p(*shell);
  p.first->SetMainJoin(17);
  link->NotifyObjectDeleted(nullptr, 0);
  link->NotifyObjectJoinAdded(nullptr, 0, 0, 0);
  EXPECT_TRUE(channel.posted.empty());
  link->m_pCurrentItem = p.second;
  // The deleted object is the current one, so the tool first hears that nothing is selected and
  // then of the deletion.
  link->NotifyObjectDeleted(p.second, 1);
  link->NotifyObjectDeleted(nullptr, 1);
  link->NotifyObjectDeleted(nullptr, 1);
  link->NotifyObjectJoinAdded(p.first, 0, 0, 1);
  link->NotifyObjectJoinAdded(nullptr, 1, 0, 0);
  // Read after the notices, since these are what gave the objects their ids.
  const std::string second = std::to_string(p.second->m_nKelvoObjectId);
  const std::string first = std::to_string(p.first->m_nKelvoObjectId);
  // An added object carries its type in the upper 16 bits and its join in the lower ones: type 5
  // with join 17 is 5 * 65536 + 17 = 327697. The closing -1 passes on the number given with it,
  // here 1.
  EXPECT_EQ(channel.posted,
            (Lines{":1.7 WM_WIZARD_NOOBJECTSELECTED(0,0)", ":1.7 WM_WIZARD_OBJECTJOINDELETED(" + second + ",0)",
                   ":1.7 WM_WIZARD_OBJECTJOINDELETED(-1,0)",
                   ":1.7 WM_WIZARD_OBJECTJOINADDED(" + first + "," + std::to_string((5 << 16) | 17) + ")",
                   ":1.7 WM_WIZARD_OBJECTJOINADDED(-1,1)"}));
  EXPECT_EQ(link->m_strRecordedDocPath, p.document.GetProjectFilePath());
}

// The place counts from 0, so the second of the two objects is reported at 1.
TEST_F(ToolLinkTest, ADrawingOrderChangeCarriesTheObjectsPlaceInItsPage) {
  PageWithObjects p(*shell);
  link->NotifyObjectZOrderChanged(p.second);
  EXPECT_EQ(channel.posted,
            (Lines{":1.7 WM_WIZARD_OBJECT_ZORDER_CHANGED(" + std::to_string(p.second->m_nKelvoObjectId) + ",1)"}));
}

// The page view's Paste and Delete reach the tool through the link: each
// pasted object under its new id with its type and join, each deleted one
// by its id, every batch closed by -1.
TEST_F(ToolLinkTest, APageViewsPasteAndDeleteArePostedToTheToolObjectByObject) {
  CPrjDoc document;
  // The project is the shell's program's, whose tool hears of it.
  document.UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(document.NewProjectOfType(Path("views.qvp"), "QLT-5000"));
  CPrjItem* page = document.CreatePageItem("Lobby", FALSE);
  CQWNObjectFactory factory;
  std::vector<CDrawObj*> buttons;
  // The join also sets the place: join 5 spans 410 to 460 and join 6 spans 490 to 540, so the two
  // buttons don't overlap.
  for (int join : {5, 6}) {
    auto* button = static_cast<CDrawObj*>(factory.NewObject(20, TRUE, 10 + 80 * join, 10, 60 + 80 * join, 50));
    button->SetPageItem(page);
    ASSERT_EQ(page->AddObject(button), 1);
    button->SetMainJoin(join);
    buttons.push_back(button);
  }
  // The view finds the tool through the application, which takes ownership of its link. A second
  // link on the same channel is handed over, and the fixture's own stays where it is.
  auto owned = std::make_unique<CToolLink>(*shell);
  owned->SetChannel(&channel);
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::move(owned));
  // Only the object notices, in their order.
  auto objectNotices = [&] {
    Lines kept;
    for (const std::string& line : channel.posted)
      if (line.find("WM_WIZARD_OBJECTJOIN") != std::string::npos) kept.push_back(line);
    // Each call empties the record, so the next one sees just what was posted since.
    channel.posted.clear();
    return kept;
  };
  {
    CPageView view(&document, page);
    view.SelectDrawObj(buttons[0], FALSE);
    // TRUE adds to the selection instead of replacing it, so both buttons are copied.
    view.SelectDrawObj(buttons[1], TRUE);
    ASSERT_TRUE(view.CopySelection());
    channel.posted.clear();
    ASSERT_TRUE(view.Paste());
    // After Paste the selection is the pasted copies, not the buttons they came from. Their ids
    // are read from it, and the deletion below removes the copies.
    const std::vector<CDrawObj*> copies = view.GetSelectedObjects();
    ASSERT_EQ(copies.size(), 2u);
    const std::string first = std::to_string(copies[0]->m_nKelvoObjectId);
    const std::string second = std::to_string(copies[1]->m_nKelvoObjectId);
    EXPECT_NE(first, second);
    // Type 20 with join 5 is 20 * 65536 + 5 = 1310725; the second copy has 1310726. Both keep the
    // join of their button under a new id.
    EXPECT_EQ(objectNotices(),
              (Lines{":1.7 WM_WIZARD_OBJECTJOINADDED(" + first + "," + std::to_string((20 << 16) | 5) + ")",
                     ":1.7 WM_WIZARD_OBJECTJOINADDED(" + second + "," + std::to_string((20 << 16) | 6) + ")",
                     ":1.7 WM_WIZARD_OBJECTJOINADDED(-1,0)"}));
    ASSERT_TRUE(view.DeleteSelection());
    // Deletion goes from the last object to the first, so the ids come in the reverse order of the
    // pasting.
    EXPECT_EQ(objectNotices(),
              (Lines{":1.7 WM_WIZARD_OBJECTJOINDELETED(" + second + ",0)",
                     ":1.7 WM_WIZARD_OBJECTJOINDELETED(" + first + ",0)", ":1.7 WM_WIZARD_OBJECTJOINDELETED(-1,0)"}));
  }
  // The view is gone by now. The application gets back the link it had before, and the one made
  // here is destroyed while its channel still exists.
  GetQuorvelApp().SetConfigToolLink(std::move(before));
}

}  // namespace

// Two programs' shells, each with a theme library of its own: what the
// configuration tool is told by each program's link (the library folder, its
// themes, their descriptions) is that program's, and a folder the tool sets
// for one program's run reaches that program only.
TEST_F(ToolLinkTest, EachProgramsLinkAnswersWithItsOwnProgramsThemeLibrary) {
  auto second = MakeShell();
  // Declared after its shell, so it is destroyed before the shell it refers to.
  CToolLink secondLink(*second);
  secondLink.SetChannel(&channel);
  struct Program {
    CQuorvelShell* shell;
    CToolLink* link;
    const char* folder;
    const char* theme;
    const char* description;
  };
  const Program programs[] = {{shell.get(), link.get(), "first", "Blue", "Cool"},
                              {second.get(), &secondLink, "second", "Amber", "Warm"}};
  for (const Program& p : programs) {
    std::filesystem::create_directories(File(p.folder));
    p.shell->SetThemePath(Path(p.folder), TRUE);
    CTheme theme;
    // Ties the theme to this program's library before it is saved, so that it lands in the folder
    // set just above and not in the other program's.
    theme.SetProgramThemes(&p.shell->ProgramThemes());
    theme.SetPanelTypeName("QLT-5000");
    theme.SetName(p.theme);
    theme.SetDescription(p.description);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  // A loop of its own, after both programs are set up. Were the folder shared between them, the
  // first program would now answer with "second" and the theme Amber.
  for (const Program& p : programs) {
    SCOPED_TRACE(p.folder);
    EXPECT_EQ(qv::automation::CToolInfoRecords(*p.link).GetAppInfo("THEMEPATH"), "THEMEPATH=" + Path(p.folder) + "|");
    // The answers are flat text: themes end with a semicolon, as in "Blue;", and descriptions are
    // pairs ending with a bar, as in "Blue:Cool|".
    EXPECT_EQ(p.link->GetThemes("QLT-5000"), CString(p.theme) + ";");
    EXPECT_EQ(qv::automation::CToolThemeStyles(*p.link).GetThemeDescriptions("QLT-5000"),
              CString(p.theme) + ":" + p.description + "|");
  }
  // The temporary path goes to the second program and is marked as such there. The first is asked
  // again afterwards, both through its shell and through its link, and must still name its own
  // folder.
  EXPECT_EQ(qv::automation::CToolInfoRecords(secondLink).SetAppInfo("THEMEPATH_TEMP=" + Path("elsewhere"), ""), 0);
  EXPECT_EQ(second->GetThemePath(), Path("elsewhere"));
  EXPECT_TRUE(second->ProgramThemes().IsThemePathTemporary());
  EXPECT_EQ(shell->GetThemePath(), Path("first"));
  EXPECT_EQ(qv::automation::CToolInfoRecords(*link).GetAppInfo("THEMEPATH"), "THEMEPATH=" + Path("first") + "|");
}
