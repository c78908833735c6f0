// Menu items of the main frame under a display, chosen as a designer
// chooses them: the device database's dialog, help from the key, the menu
// and a dialog's Help button, the project defaults and the theme library.
#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

using MenuItemsTest = SyntheticUserTest;

// What the frame shows of the command table: every menu item and every
// button of the command tool bars runs a handler, and a command with a
// handler that a menu or bar lists is there.
TEST_F(MenuItemsTest, EveryMenuItemAndToolBarButtonOfTheFrameHasAHandler) {
  MakeFrame();
  const qvui::CommandRegistry& commands = frame->Actions();
  // The frame's action space is sound: its tools' actions (the message
  // log's menu is the log tool's).
  EXPECT_EQ(qv::windows::ActionSpaceFaults(commands), std::vector<std::string>());
  // A few actions of each tool: the tool brings them with their handlers.
  const UINT toolActions[] = {cmd::kLogCopy,
                              cmd::kLogSelectAll,
                              cmd::kLogClear,
                              cmd::kLogClose,
                              cmd::kLogHelp,
                              cmd::kCompileProject,
                              cmd::kRunAs,
                              cmd::kRunAsDialog,
                              cmd::kRunQuietBackup,
                              cmd::kUploadMenu,
                              cmd::kUploadToolBar,
                              cmd::kUploadTool,
                              cmd::kThemeLibrary,
                              cmd::kThemeManager,
                              cmd::kNew,
                              cmd::kSave,
                              cmd::kPageFromTemplate,
                              cmd::kProjectProperties,
                              cmd::kUndo,
                              cmd::kRenamePage,
                              cmd::kZoomIn,
                              qv::views::kCmdToggleGrid,
                              33005,
                              cmd::kShowWorkspace,
                              cmd::kStatusBar,
                              cmd::kCascade,
                              cmd::kHelp,
                              cmd::kPrint,
                              cmd::kPreferences,
                              cmd::kBold,
                              cmd::kSelectTool,
                              cmd::kExit};
  for (UINT id : toolActions) {
    EXPECT_TRUE(commands.HasHandler(id)) << id;
  }
  // An action planted without a handler is found.
  qvui::CommandRegistry planted = commands;
  qvui::CommandInfo nothing(40000, "planted.nothing", "Nothing");
  nothing.enabledWhen = qvui::CommandRule([](const void*) { return true; });
  ASSERT_TRUE(planted.Add(nothing));
  EXPECT_EQ(qv::windows::ActionSpaceFaults(planted), std::vector<std::string>{"no handler: 40000 planted.nothing"});
  size_t items = 0;
  std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      if (item->IsSubMenu()) {
        walk(item->GetSubMenu());
        continue;
      }
      ++items;
      EXPECT_TRUE(commands.HasHandler(qv::windows::FromWxId(item->GetId()))) << item->GetItemLabelText();
    }
  };
  wxMenuBar* bar = frame->GetMenuBar();
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) walk(bar->GetMenu(i));
  EXPECT_GT(items, 50u);
  for (const qv::windows::ToolBarDefinition& definition : qv::windows::ToolBars()) {
    auto* tools = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane(definition.pane).window);
    ASSERT_NE(tools, nullptr) << definition.pane;
    for (UINT id : definition.buttons) {
      if (id == 0) continue;
      const bool shown = tools->FindTool(qv::windows::ToWxId(id)) != nullptr;
      EXPECT_EQ(shown, commands.HasHandler(id)) << definition.pane << " " << id;
    }
  }
}

// A right click on a page tab: the menu holds the page commands of the
// registry, each as its rule says now (nothing copied: Paste Page grayed),
// and Rename Page... opens its dialog on the tab's page.
TEST_F(MenuItemsTest, APageTabsMenuOffersThePageCommandsAndRenamePageAsksForTheName) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* page = demo->CreatePageItem("Tabbed", FALSE);
  ASSERT_NE(page, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*demo, *page);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  std::optional<std::pair<wxAuiTabCtrl*, wxPoint>> place;
  ASSERT_TRUE(WaitUntil([&] { return (place = TabPlace(page)).has_value(); }));
  // The entries the keys stop at, down to Rename Page....
  const qvui::CommandRegistry& commands = frame->Actions();
  qv::windows::CommandContext context = frame->MakeCommandContext();
  int downs = 0;
  for (const qv::windows::MenuEntry& entry : qv::windows::ContextMenu("Page Tab").entries) {
    if (!commands.Update(entry.id, &context).enabled) continue;
    ++downs;
    if (entry.id == cmd::kRenamePage) break;
  }
  EXPECT_FALSE(commands.Update(cmd::kPastePage, &context).enabled);
  EXPECT_EQ(downs, 3);
  {
    DialogHand rename("Rename Page", [&](wxDialog& dialog) {
      Shoot(dialog, "page-tab-rename-page.png");
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    const wxPoint screen = place->first->ClientToScreen(place->second);
    // The menu opens beside the pointer, to the left near the screen's edge.
    const wxRect area = wxRect(screen - wxPoint(420, 420), wxSize(840, 840)).Intersect(wxRect(wxGetDisplaySize()));
    MenuPickHand pick(
        frame, [downs] { return downs; }, m_sim, area, "page-tab-menu.png", 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(place->first, place->second));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);

    ASSERT_TRUE(WaitUntil([&] { return rename.Seen() && !ShownDialog("Rename Page"); }, 20000)) << Said();
    EXPECT_TRUE(pick.Done());
  }
  EXPECT_EQ(page->GetPageName(), "Tabbed");
}

// The message log's menu as a right click on a line shows it: an error
// line gets Help after Copy, Select All, Clear and Close; Clear empties the
// log, and on a plain line the menu has no Help and Close puts the log away.
TEST_F(MenuItemsTest, TheMessageLogsMenuOffersHelpOnAnErrorLineClearsAndCloses) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->ShowPane("MessageLog", true);
  frame->Output().AddLine("[ ERROR ]: Page Main has no objects", TRUE);
  frame->Output().AddLine("Compile finished", TRUE);
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    wxWakeUpIdle();
    return log->GetCount() == 2 && OnScreen(log);
  }));
  std::vector<wxString> shown;
  log->Bind(wxEVT_MENU_OPEN, [&shown](wxMenuEvent& event) {
    event.Skip();
    shown.clear();
    if (wxMenu* menu = event.GetMenu())
      for (wxMenuItem* item : menu->GetMenuItems())
        shown.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
  });
  // The first line, the error, clicked, then the menu on it. The list
  // reports the pointer inside its border, so the pointer is waited on
  // where the screen has it.
  const wxPoint first(40, std::max(4, log->GetCharHeight() / 2 + 2));
  auto pointAtFirst = [&] {
    const wxPoint screen = log->ClientToScreen(first);
    m_sim.MouseMove(screen);
    ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == screen; }));
    PumpUntilIdle();
  };
  auto clickFirst = [&] {
    pointAtFirst();
    m_sim.MouseDown();
    WaitForButton(true);
    m_sim.MouseUp();
    WaitForButton(false);
  };
  clickFirst();
  ASSERT_TRUE(WaitUntil([&] { return log->IsSelected(0); }));
  auto pickFromMenu = [&](int downs, const char* shot) {
    const wxPoint screen = log->ClientToScreen(first);
    const wxRect area = wxRect(screen - wxPoint(300, 300), wxSize(600, 600)).Intersect(wxRect(wxGetDisplaySize()));
    // The screen before the menu is taken once the pointer is there and the
    // list has drawn what the last step changed (a selection, a cleared
    // line): a repaint of the list still to come would pass for the menu.
    pointAtFirst();
    SettledShot(area);
    MenuPickHand pick(
        log, [downs] { return downs; }, m_sim, area, shot, 0.005);
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }));
    PumpUntilIdle();
  };
  // Select All takes both lines, Copy puts them on the clipboard.
  pickFromMenu(2, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return log->IsSelected(0) && log->IsSelected(1); }));
  pickFromMenu(1, nullptr);
  wxString copied;
  ASSERT_TRUE(WaitUntil([&] {
    wxTextDataObject text;
    if (!wxTheClipboard->Open()) return false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    copied = text.GetText();
    return !copied.IsEmpty();
  }));
  EXPECT_EQ(copied, "[ ERROR ]: Page Main has no objects\r\nCompile finished\r\n");
  clickFirst();
  ASSERT_TRUE(WaitUntil([&] { return log->IsSelected(0) && !log->IsSelected(1); }));
  pickFromMenu(3, "message-log-menu-error-line.png");
  EXPECT_EQ(shown, (std::vector<wxString>{"Copy", "-", "Select All", "Clear", "-", "Close", "-", "Help"}));
  ASSERT_TRUE(WaitUntil([&] { return frame->Output().GetLineCount() == 0; }));
  // A plain line: no Help; Close hides the log.
  frame->Output().AddLine("Compile finished", TRUE);
  ASSERT_TRUE(WaitUntil([&] {
    wxWakeUpIdle();
    return log->GetCount() == 1;
  }));
  clickFirst();
  ASSERT_TRUE(WaitUntil([&] { return log->IsSelected(0); }));
  pickFromMenu(4, "message-log-menu-plain-line.png");
  EXPECT_EQ(shown, (std::vector<wxString>{"Copy", "-", "Select All", "Clear", "-", "Close"}));
  EXPECT_TRUE(WaitUntil([&] { return !frame->IsPaneShown("MessageLog"); }));
}

// Project > Clear Join Numbers on Project > Digital Only: the question
// says the change cannot be undone; OK clears the digital joins of every
// page (a slider keeps its own), the page on the screen shows it, and
// nothing is added to Undo.
TEST_F(MenuItemsTest, ClearJoinNumbersOnProjectAsksThenClearsTheKindOnEveryPage) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* shown = demo->CreatePageItem("Joined", FALSE);
  CPrjItem* other = demo->CreatePageItem("Also Joined", FALSE);
  ASSERT_TRUE(shown && other);
  auto add = [](CPrjItem* page, int classId, int left, int join) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, 20, left + 100, 120);
    object->SetPageItem(page);
    page->AddObject(object);
    object->SetMainJoin(join);
    return object;
  };
  CDrawObj* button = add(shown, 20, 20, 5);
  CDrawObj* slider = add(shown, 17, 200, 30);
  CDrawObj* elsewhere = add(other, 20, 20, 6);
  frame->SyncProjects();
  frame->ShowPage(*demo, *shown);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  // The page shows its objects' join numbers.
  wxMenuItem* numbers = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::views::kCmdToggleJoinNumbers));
  ASSERT_NE(numbers, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  if (!numbers->IsChecked()) Choose(qv::views::kCmdToggleJoinNumbers);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(numbers->IsChecked());
  window->Refresh(false);
  const wxImage before = WaitUntilShownAsPainted(window, *window->View());
  EXPECT_EQ(CheckShot(before, "clear-project-joins-before.png"), "");
  const int undoBefore = shown->GetUndoHistory() ? shown->GetUndoHistory()->GetUndoCount() : 0;

  // Cancel keeps the joins.
  std::vector<std::string> asked;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return asked.size() == 1 ? IDCANCEL : IDOK;
  });
  Choose(cmd::kClearDigitalJoins);
  ASSERT_TRUE(WaitUntil([&] { return asked.size() == 1; }));
  EXPECT_EQ(button->GetMainJoin(), 5);
  Choose(cmd::kClearDigitalJoins);
  ASSERT_TRUE(WaitUntil([&] { return button->GetMainJoin() == 0; })) << Said();
  answer = nullptr;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "This is NOT a undoable operation!\nAre you sure you wish to delete all the digital joins?");
  EXPECT_EQ(slider->GetMainJoin(), 30);
  EXPECT_EQ(elsewhere->GetMainJoin(), 0);
  EXPECT_EQ(shown->GetUndoHistory() ? shown->GetUndoHistory()->GetUndoCount() : 0, undoBefore);
  // The page on the screen loses the button's join number.
  window->Refresh(false);
  EXPECT_TRUE(WaitUntil([&] { return Difference(ClientShot(window), before) > 0; }));
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "clear-project-joins-after.png"), "");
}

// Project > New Popup Window: its name dialog, then the popup window in
// its own tab.
TEST_F(MenuItemsTest, NewPopupWindowNamesThePopupWindowAndShowsItInItsTab) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  DialogHand name("Enter New Popup Window Name", [&](wxDialog& dialog) {
    auto* box = Child<wxTextCtrl>(dialog, "m_name");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "Popup Window1");
    Type(box, "Volume");
    Shoot(dialog, "menu-new-popup-window.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kNewPopupWindow);
  ASSERT_TRUE(name.Seen());
  CPrjItem* popup = demo->FindPageByName("Volume");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsPopupWindow());
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == popup; }));
  EXPECT_GE(FindTab(frame, popup), 0);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "menu-new-popup-window-tab.png"), "");
}

TEST_F(MenuItemsTest, AboutDeviceDatabaseShowsWhereTheDatabaseIsAndItsVersion) {
  MakeFrame();
  wxString location, version;
  DialogHand about("Device Database", [&](wxDialog& dialog) {
    location = Child<wxTextCtrl>(dialog, "m_location")->GetValue();
    version = Child<wxTextCtrl>(dialog, "m_version")->GetValue();
    Shoot(dialog, "menu-device-database.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kDatabaseAbout);
  ASSERT_TRUE(about.Seen());
  // The database the program reads (the source tree's here) and the
  // version it gives.
  EXPECT_TRUE(location.Contains("data/devices")) << location;
  EXPECT_FALSE(version.empty());
  EXPECT_GT(wxAtol(version), 0) << version;
  EXPECT_TRUE(messages.empty());
}

TEST_F(MenuItemsTest, HelpOpensTheProgramsOwnPagesFromF1TheMenuAndADialogsHelpButton) {
  // The help pages the program ships, in its data folder.
  fs::copy(QV_SOURCE_ROOT "/data/help", File("data/help"), fs::copy_options::recursive);
  const std::string pages = "file://" + fs::canonical(File("data/help")).string() + "/";
  MakeFrame();
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsActive(); }));

  // F1, then Help > Help Topics: each opens the contents.
  Press(WXK_F1);
  ASSERT_TRUE(WaitUntil([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened[0], pages + "index.html");
  Choose(cmd::kHelpContents);
  ASSERT_TRUE(WaitUntil([&] { return opened.size() == 2; }));
  EXPECT_EQ(opened[1], pages + "index.html");
  Press(WXK_F1);
  ASSERT_TRUE(WaitUntil([&] { return opened.size() == 3; }));

  // A new page's name dialog: its Help button opens the page of new pages.
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/demo.qvp")), CQuorvelShell::kOpened);
  DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
    Click(dialog.FindWindow(wxID_HELP));
    WaitUntil([&] { return opened.size() == 4; });
    Shoot(dialog, "menu-new-page-name.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kNewPage);
  ASSERT_TRUE(name.Seen());
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[3], pages + "pages.html#new");
  for (const std::string& address : opened) EXPECT_EQ(address.find(".chm"), std::string::npos) << address;
}

TEST_F(MenuItemsTest, ProjectDefaultsAndTheThemeLibraryOpenTheirDialogsFromTheOptionsMenu) {
  MakeFrame();
  // Options > Project Defaults...: the page width typed in its box is kept.
  DialogHand defaults("Project Defaults", [&](wxDialog& dialog) {
    auto* width = Child<wxSpinCtrl>(dialog, "m_width");
    ASSERT_NE(width, nullptr);
    Click(width);
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text("1024");
    WaitUntil([&] { return width->GetValue() == 1024; });
    EXPECT_EQ(width->GetValue(), 1024);
    Shoot(dialog, "menu-project-defaults.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kProjectDefaults);
  ASSERT_TRUE(defaults.Seen());
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ProjectDefaults", "Width", "", 80), "1024");

  // Options > Theme Library...: the library's themes of the panel type
  // the settings remember, the first of them shown.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(SaveTheme(demo->GetPanelType()));
  const CString themeBefore = demo->GetThemeMgr()->GetProjectThemeName();
  qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", demo->GetPanelType());
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() != nullptr; }));
  DialogHand themes("Theme Library", [&](wxDialog& dialog) {
    auto* list = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetStringSelection(), "Blue");
    Shoot(dialog, "menu-theme-library.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(themes.Seen());
  // The library works without the project: the project keeps its theme.
  EXPECT_EQ(demo->GetThemeMgr()->GetProjectThemeName(), themeBefore);
}

}  // namespace
