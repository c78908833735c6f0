// The configuration-tool link without a bus: item paths and lookups, the
// posting rules against a recording channel, and the wait loop's clock and
// prompts.
#include "qvshell/toollink.h"

#include <gtest/gtest.h>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/projectapps.h"
#include "shell_test_support.h"

namespace {

using qv::automation::CToolLink;
using qv::automation::ToolMessageId;
using qv::automation::ToolMessageName;
using Lines = std::vector<std::string>;

class RecordingChannel : public qv::automation::CToolChannel {
 public:
  std::string FindToolWindow() override { return present ? ":1.7" : ""; }
  void Post(const std::string& tool, UINT message, int wparam, int lparam) override {
    posted.push_back(tool + " " + ToolMessageName(message) + "(" + std::to_string(wparam) + "," + std::to_string(lparam) + ")");
  }
  bool present = true;
  Lines posted;
};

class ToolLinkTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    link = std::make_unique<CToolLink>(*shell);
    link->SetChannel(&channel);
  }
  void TearDown() override {
    link.reset();
    shell.reset();
    SetQuietMode(0);
    ShellTest::TearDown();
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CToolLink> link;
  RecordingChannel channel;
};

TEST_F(ToolLinkTest, MessageNamesAreRegisteredOnceInTheirOrderAndMapBothWays) {
  const UINT first = ToolMessageId("WM_WIZARD_OBJECTSELECTED");
  ASSERT_NE(first, 0u);
  for (size_t i = 0; i < qv::automation::kToolMessageCount; ++i) {
    const UINT id = ToolMessageId(qv::automation::kToolMessageNames[i]);
    EXPECT_EQ(id, first + i) << qv::automation::kToolMessageNames[i];
    EXPECT_STREQ(ToolMessageName(id), qv::automation::kToolMessageNames[i]);
  }
  EXPECT_EQ(ToolMessageId("WM_WIZARD_NO_SUCH"), 0u);
  EXPECT_EQ(ToolMessageName(0), nullptr);
}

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
  EXPECT_EQ(link->FindPageItem("", &kind, &item), "Clock");
  EXPECT_EQ(item, clock);
  link->m_pDocument = nullptr;
  EXPECT_EQ(link->FindPageItem("Lobby", &kind, &item), "");
  EXPECT_EQ(kind, -1);
}

TEST_F(ToolLinkTest, DestroyedItemsAreForgotten) {
  CPrjDoc document;
  CPrjItem* page = document.CreatePageItem("Lobby", FALSE);
  link->m_pDocument = &document;
  link->m_pCurrentPage = page;
  link->m_strCurrentItemName = "Lobby";
  link->m_pCurrentItem = page;
  // Another item: nothing changes.
  CPrjItem* other = document.CreatePageItem("Other", FALSE);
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
    link = std::make_unique<CToolLink>(*shell);
    link->SetChannel(&channel);
    channel.posted.clear();
    c.make(*link);
    EXPECT_EQ(link->IsBusy(), 1);
    link->SuppressOnce(ToolMessageId("WM_WIZARD_CLOSEAPP"));
    link->NotifyCloseApp();
    link->NotifyProjectModified();
    link->NotifyItemCopied();
    EXPECT_TRUE(channel.posted.empty());
    SetQuietMode(0);
  }
  // The entry went with the busy close notice: the next one is posted.
  link = std::make_unique<CToolLink>(*shell);
  link->SetChannel(&channel);
  link->SuppressOnce(ToolMessageId("WM_WIZARD_CLOSEAPP"));
  SetQuietMode(1);
  link->NotifyCloseApp();
  SetQuietMode(0);
  link->NotifyCloseApp();
  EXPECT_EQ(channel.posted, (Lines{":1.7 WM_WIZARD_CLOSEAPP(0,0)"}));
}

TEST_F(ToolLinkTest, FunctionDialogNoticesFollowTheHiddenMarkAndTheHeldBackFlag) {
  link->NotifyShowFunctionDialog(0);
  EXPECT_TRUE(channel.posted.empty());
  link->NotifyHideFunctionDialog();
  link->NotifyHideFunctionDialog();
  EXPECT_TRUE(link->IsFunctionDialogHidden());
  link->NotifyShowFunctionDialog(0);
  link->NotifyShowFunctionDialog(1);
  EXPECT_FALSE(link->IsFunctionDialogHidden());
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
  EXPECT_EQ(channel.posted.size(), 3u);
}

TEST_F(ToolLinkTest, NoticesCarryTheirNumbers) {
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

TEST_F(ToolLinkTest, SecondsSinceTickCountsAcrossTheWrapOfTheCounter) {
  struct Case {
    DWORD tick, now, seconds;
  };
  for (const Case c : {Case{0, 999, 0}, Case{0, 1000, 1}, Case{5000, 16999, 11}, Case{0xFFFFFC17u, 1000, 2},
                       Case{0xFFFFFFFFu, 0, 0}})
    EXPECT_EQ(CToolLink::SecondsSinceTick(c.tick, c.now), c.seconds) << c.tick << " " << c.now;
}

TEST_F(ToolLinkTest, WithTheDebugSwitchCancelStopsThePromptsAndOnlyTheToolEndsTheWait) {
  link->AddEventToWaitFor(ToolMessageId("WM_WIZARD_PROJECT_MODIFIED"));
  DWORD now = 0;
  int pumps = 0;
  Lines prompts;
  qv::automation::CWaitHost host = link->WaitHost();
  host.tickCount = [&] { return now += 11000; };
  host.hasDebugSwitch = [] { return TRUE; };
  host.prompt = [&](const CString& text, UINT style) {
    prompts.push_back(text.GetString());
    EXPECT_EQ(style, MB_YESNOCANCEL | MB_ICONWARNING);
    return IDCANCEL;
  };
  host.pump = [&](bool) {
    // The tool answers late.
    if (++pumps == 12) link->NotifyEventProcessed();
  };
  link->SetWaitHost(host);
  link->NotifyProjectModified();
  EXPECT_EQ(pumps, 12);
  EXPECT_EQ(prompts, (Lines{CToolLink::DebugPrompt()}));
  EXPECT_EQ(link->m_nOutstanding, 0);
}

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
  host.pump = [&](bool) { ++pumps; };
  link->SetWaitHost(host);
  link->NotifyItemCopied();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(pumps, 5);
  EXPECT_EQ(link->WaitForEventProcessed(), 1);
}

TEST_F(ToolLinkTest, EmbeddedServerModeIsQuietModeAndClearingItRefreshesViewsOnlyWhenItWasOn) {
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
  link->AddEventToWaitFor(id);
  EXPECT_EQ(link->IsWaitingForPropertiesChanged(), 1);
  link->RemoveEventToWaitFor(id);
  EXPECT_EQ(link->IsWaitingForPropertiesChanged(), 0);
}

}  // namespace
