// The main frame under a display: its bars and tabs with the demo open, the
// bar layout kept and a damaged one dropped, closing with modified projects,
// the format bar, tiling and the page tabs.
#include "synthetic_user.h"

#include <glib.h>

#include <map>
#include <string>
#include <vector>

#include "qvwindows/pagecascade.h"
#include "qvwizard/logicgroup.h"

namespace {

using namespace qvguitest;

TEST_F(WindowsTest, MainWindowShowsItsBarsAndATabPerPageOfTheDemo) {
  using Clock = std::chrono::steady_clock;
  const CString path = WriteDemoProject("projects/demo.qvp");
  // Opening the demo without windows, then start-up to an idle main window
  // with the demo open (one run each; the figure the program is held to).
  const auto headlessStart = Clock::now();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  const double headless = std::chrono::duration<double, std::milli>(Clock::now() - headlessStart).count();
  shell->GetLastOpenedDocument()->OnCloseDocument();
  timespec cpuStart{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  const auto windowsStart = Clock::now();
  frame = new CMainFrame(*shell, profile);
  const auto built = Clock::now();
  frame->LoadBarLayout();
  // The first paint of the frame's parts (bars, panes, status bar).
  // (Shared: the handlers stay bound after this test's body has ended.)
  auto firstPaintAt = std::make_shared<std::optional<Clock::time_point>>();
  for (wxWindow* child : frame->GetChildren())
    child->Bind(wxEVT_PAINT, [firstPaintAt](wxPaintEvent& e) {
      if (!*firstPaintAt) *firstPaintAt = Clock::now();
      e.Skip();
    });
  frame->Show();
  const auto shown = Clock::now();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  const auto openedAt = Clock::now();
  // As the program does before it enters its loop.
  frame->SyncProjects();
  PumpUntilIdle();
  timespec cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  // The processor time of this process alone (the display server's and the
  // machine's load are not in it).
  std::printf("processor time of the start-up: %.1f ms\n",
              (cpuEnd.tv_sec - cpuStart.tv_sec) * 1000.0 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6);
  std::printf("frame built %.1f ms, shown %.1f ms, demo opened %.1f ms, idle %.1f ms\n", ms(windowsStart, built),
              ms(built, shown), ms(shown, openedAt), ms(openedAt, Clock::now()));
  const double windowed = std::chrono::duration<double, std::milli>(Clock::now() - windowsStart).count();
  if (const std::optional<Clock::time_point> firstPaint = *firstPaintAt)
    std::printf("first paint of the main window after %.1f ms (ratio %.2f)\n", ms(windowsStart, *firstPaint),
                ms(windowsStart, *firstPaint) / std::max(headless, 0.001));
  std::printf(
      "opening the demo without windows: %.1f ms; start-up to an idle main window with it open: %.1f ms "
      "(ratio %.2f)\n",
      headless, windowed, windowed / std::max(headless, 0.001));

  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_GT(pages.size(), 1u);
  for (CPrjItem* page : pages) {
    EXPECT_NE(page->GetPageName(), "~DummyFlashPage");
    EXPECT_NE(page->GetPageName(), "_QUORVEL_Sound_Manager_QUORVEL_");
  }
  EXPECT_EQ(frame->GetPageTabCount(), static_cast<int>(pages.size()));
  EXPECT_EQ(frame->GetPageTabText(0), wxString(pages[0]->GetPageName().GetString()));
  for (const char* pane : {"ProjectTools", "FormatBar", "ClickAssign", "LayoutTools", "DrawingTools", "Workspace"})
    EXPECT_TRUE(frame->IsPaneShown(pane)) << pane;
  for (const char* pane : {"PropertyGrid", "ControlBrowser", "MessageLog", "AutoHide1"})
    EXPECT_FALSE(frame->IsPaneShown(pane)) << pane;
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 7);
  EXPECT_TRUE(messages.empty());

  // The screenshot of the main window, kept for people to look at.
  frame->SetSize(0, 0, 1280, 860);
  frame->Raise();
  // Once the page on top shows as its view paints it at the new size.
  ASSERT_NE(WaitForActivePageView(), nullptr);
  WaitUntil([&] { return frame->GetScreenRect().GetSize() == wxSize(1280, 860); });
  ActivePageShot(frame);
  const wxRect rect = frame->GetScreenRect();
  wxScreenDC screen;
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  const std::string file = std::string(QV_ARTIFACT_DIR) + "/quorvel-main-window.png";
  EXPECT_TRUE(shot.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG));
}

TEST_F(WindowsTest, BarLayoutIsKeptAndADamagedOneGivesTheDefaultWithoutAMessage) {
  MakeFrame();
  frame->ShowPane("Workspace", false);
  frame->ShowPane("MessageLog", true);
  frame->SaveBarLayout();
  EXPECT_TRUE(DestroyAndWait(frame));
  frame = nullptr;

  MakeFrame();
  EXPECT_FALSE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("MessageLog"));
  EXPECT_TRUE(DestroyAndWait(frame));
  frame = nullptr;

  // Another version's layout, then a damaged one: the default arrangement.
  const char* section = qv::windows::CBarLayoutStore::BarStateSection(shell->GetFileVersionNumber());
  profile.WriteProfileString(section, "Version", "some-other-format");
  MakeFrame();
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_FALSE(frame->IsPaneShown("MessageLog"));
  EXPECT_TRUE(DestroyAndWait(frame));
  frame = nullptr;
  profile.WriteProfileString(section, "Version", qv::windows::CBarLayoutStore::kLayoutFormat);
  profile.WriteProfileString(section, "Layout", "layout2|name=Workspace;caption=|name=Nonsense;dock=9");
  MakeFrame();
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("ProjectTools"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, ClosingWithAModifiedProjectAsksAndCancelKeepsEverything) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  const int tabs = frame->GetPageTabCount();
  demo->SetProjectModified(TRUE, TRUE);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  EXPECT_FALSE(frame->CloseProjects());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Do you want to save the changes you made to project"), std::string::npos);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_TRUE(demo->IsModified());
  EXPECT_EQ(frame->GetPageTabCount(), tabs);

  // A save that fails keeps the project open with its changes.
  const std::string file = demo->GetProjectFilePath().GetString();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // the path can no longer be written as a file
  answer = [](const qv::ui::MessageBoxRequest& r) { return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK; };
  EXPECT_FALSE(frame->CloseProjects());
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_TRUE(demo->IsModified());
  std::filesystem::remove(file);

  // No drops the changes and closes.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(frame->CloseProjects());
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(frame->GetPageTabCount(), 0);
}

// A project opened in the main window, every page shown in its tab, the
// automatic save's tick and a close that keeps no changes: the project's
// file and folder are as they were, although the open brought the project
// in line with its panel (a QLT-5000 project gets its system bar and its
// page-group indicator in memory, and the close asks about them).
TEST_F(WindowsTest, OpeningAProjectInTheMainWindowWritesNothing) {
  const std::string path = File("bare/bare.qvp");
  std::filesystem::create_directories(File("bare"));
  {
    CPrjDoc bare;
    bare.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(bare.NewProjectOfType(CString(path.c_str()), "QLT-5000"));
    bare.CreatePageItem("Main", FALSE);
    bare.CreatePageItem("Second", FALSE);
    bare.SetFirstPage("Main");
    bare.RemoveSystemBarPages();
    while (CPrjItem* indicator = bare.FindPageGroupIndicatorPage()) bare.DeletePage(indicator, 0);
    CLogicGroup* logic = bare.CreateLogicGroup();
    logic->AddInterlock("Lights");
    logic->AddInterlockJoin("Lights", 12);
    logic->AddSequenceGroup(500, "1,2,3");
    ASSERT_TRUE(bare.OnSaveDocument(bare.GetPathName()));
  }
  auto folder = [&] {
    std::map<std::string, std::vector<BYTE>> files;
    for (const auto& entry : std::filesystem::directory_iterator(File("bare")))
      files[entry.path().filename().string()] = qvtest::ReadFileBytes(entry.path().string());
    return files;
  };
  const auto before = folder();
  MakeFrame();
  ASSERT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->GetLastOpenedDocument();
  ASSERT_NE(document, nullptr);
  frame->SyncProjects();
  PumpUntilIdle();
  EXPECT_TRUE(document->HasSystemBarPage());
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
    notebook->SetSelection(i);
    PumpUntilIdle();
  }
  shell->AutoSaveProjects();
  PumpUntilIdle();
  EXPECT_TRUE(folder() == before);
  // The window with the project open, kept for people to look at.
  frame->SetSize(0, 0, 1024, 700);
  frame->Raise();
  PumpUntilIdle();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  EXPECT_TRUE(frame->CloseProjects());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Do you want to save the changes you made to project"), std::string::npos);
  PumpUntilIdle();
  EXPECT_TRUE(folder() == before);
}

TEST_F(WindowsTest, BarTogglesIconSizeAndPinningWork) {
  MakeFrame();
  frame->RunCommand(qv::windows::cmd::kLayoutTools);
  EXPECT_FALSE(frame->IsPaneShown("LayoutTools"));
  frame->RunCommand(qv::windows::cmd::kLayoutTools);
  EXPECT_TRUE(frame->IsPaneShown("LayoutTools"));
  frame->RunCommand(qv::windows::cmd::kLargeIcons);
  EXPECT_TRUE(frame->IsLargeIcons());
  frame->RunCommand(qv::windows::cmd::kSmallIcons);
  EXPECT_FALSE(frame->IsLargeIcons());

  frame->UnpinPane("Workspace");
  EXPECT_FALSE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("AutoHide1"));
  ASSERT_EQ(frame->AutoHide(1).Tabs().size(), 1u);
  frame->PinBackPane("Workspace");
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_FALSE(frame->IsPaneShown("AutoHide1"));

  // The message log shows what the shell writes.
  shell->Output().AddLine("    [ output ]: /tmp/out.qvz");
  EXPECT_TRUE(WaitUntil([&] { return frame->Output().GetLineCount() == 1; }));
  EXPECT_EQ(frame->Output().GetLineCount(), 1);
}

TEST_F(WindowsTest, EmbeddedModeHidesEveryBarAndBringsBackThoseThatWereShown) {
  MakeFrame();
  frame->ShowPane("MessageLog", true);
  frame->ShowPane("LayoutTools", false);
  shell->SetWizardEmbeddedMode(TRUE);
  EXPECT_TRUE(WaitUntil([&] { return !frame->GetStatusBar()->IsShown(); }));
  for (const char* pane : {"ProjectTools", "FormatBar", "DrawingTools", "Workspace", "MessageLog"})
    EXPECT_FALSE(frame->IsPaneShown(pane)) << pane;
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  shell->SetWizardEmbeddedMode(FALSE);
  EXPECT_TRUE(WaitUntil([&] { return frame->GetStatusBar()->IsShown(); }));
  for (const char* pane : {"ProjectTools", "FormatBar", "DrawingTools", "Workspace", "MessageLog"})
    EXPECT_TRUE(frame->IsPaneShown(pane)) << pane;
  EXPECT_FALSE(frame->IsPaneShown("LayoutTools"));  // hidden before, hidden after
  EXPECT_FALSE(frame->IsPaneShown("PropertyGrid"));
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());

  // While a progress window runs the bars take no input.
  frame->DisableBars();
  EXPECT_FALSE(frame->IsEnabled());
  frame->EnableBars();
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(WindowsTest, ANewPageGetsItsTabAndAFolderNone) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  shell->SetActiveDocument(demo, FALSE, FALSE);
  MakeFrame();
  frame->SyncProjects();
  const int tabs = frame->GetPageTabCount();
  int folderOption = 0;
  shell->OpenPageView(nullptr, FALSE, FALSE, folderOption, 0, "Extra");
  WaitUntil([&] { return frame->GetPageTabCount() == tabs + 1; });
  ASSERT_EQ(frame->GetPageTabCount(), tabs + 1);
  EXPECT_EQ(frame->GetPageTabText(tabs), "Extra");
  // Showing it again selects its tab and adds none.
  frame->ShowPage(*demo, *demo->FindPageByName("Extra"));
  EXPECT_EQ(frame->GetPageTabCount(), tabs + 1);
  // A folder has no tab.
  auto& tree = dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree());
  tree.Select(demo);
  EXPECT_TRUE(shell->UpdateCommand(33259).enabled);
  CPrjItem* folder = shell->AddTreePlaceholderItem({"Media Folder"}, FALSE);
  ASSERT_NE(folder, nullptr);
  frame->ShowPage(*demo, *folder);
  EXPECT_EQ(frame->GetPageTabCount(), tabs + 1);
}

// The document reaches the page tabs, the project tree and the client area
// through the window services the frame installs.
TEST_F(WindowsTest, TheDocumentsWindowServicesReachTheTabsAndTheTree) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  MakeFrame();
  frame->SyncProjects();
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_FALSE(pages.empty());
  CPrjItem* page = pages.front();
  const qv::document::WindowServices& services = demo->GetContext().windows;
  ASSERT_TRUE(services.hasPageView && services.closePageView && services.openPageView);
  const int tabs = frame->GetPageTabCount();
  EXPECT_TRUE(services.hasPageView(page));
  services.closePageView(page);
  WaitUntil([&] { return frame->GetPageTabCount() == tabs - 1; });
  EXPECT_EQ(frame->GetPageTabCount(), tabs - 1);
  EXPECT_FALSE(services.hasPageView(page));
  services.openPageView(page);
  WaitUntil([&] { return frame->GetPageTabCount() == tabs; });
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_TRUE(services.hasPageView(page));
  // The page the document asks the tree to select tells the tree's model
  // which page it is (kTreeSelectionWanted), and a cleared selection
  // leaves none.
  demo->NotifyTreeSelection(qv::document::CDocumentEvent::TreeSelection::kPage, page);
  auto& tree = dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree());
  WaitUntil([&] { return tree.GetSelectedProject() == demo; });
  EXPECT_EQ(tree.GetSelectedProject(), demo);
  demo->NotifyTreeSelection(qv::document::CDocumentEvent::TreeSelection::kClear);
  EXPECT_EQ(tree.GetSelectedProject(), nullptr);
  const CRect client = services.mainClientRect();
  EXPECT_GT(client.Width(), 0);
  EXPECT_GT(client.Height(), 0);
  // Without the frame the services reach nothing.
  frame->CloseProjects();
  EXPECT_TRUE(DestroyAndWait(frame));
  frame = nullptr;
  EXPECT_FALSE(static_cast<bool>(shell->GetProjectContext().windows.hasPageView));
}

TEST_F(WindowsTest, TheFormatBarFollowsTheSelectionAndChangesItsFont) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  // Nothing selected: the colour box is off.
  frame->SyncFormatBar();
  EXPECT_FALSE(frame->ColorBox()->IsEnabled());
  CDrawObj* text = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->HasText() && object->SupportsFontAttributes() && ShownFontOf(object)) text = object;
  ASSERT_NE(text, nullptr) << "the demo's first page has an object with a font";
  view->SelectDrawObj(text, FALSE);
  WaitUntil([&] { return frame->ColorBox()->IsEnabled(); });
  EXPECT_TRUE(frame->ColorBox()->IsEnabled());
  std::vector<std::string> colours;
  for (unsigned i = 0; i < frame->ColorBox()->GetCount(); ++i)
    colours.push_back(frame->ColorBox()->GetString(i).utf8_string());
  EXPECT_EQ(colours, (std::vector<std::string>{"Active Face Color", "Active Frame Color", "Active Text Color",
                                               "Inactive Face Color", "Inactive Frame Color", "Inactive Text Color"}));
  EXPECT_EQ(frame->FontBox()->GetValue(), wxString::FromUTF8(ShownFontOf(text)->lfFaceName));
  EXPECT_TRUE(frame->SizeBox()->IsEnabled());

  // A size typed into the size box is one font change of the selection,
  // once Enter commits it.
  const wxString sizeBefore = frame->SizeBox()->GetValue();
  ASSERT_NE(sizeBefore, "36");
  frame->SizeBox()->SetValue("36");
  {
    wxCommandEvent enter(wxEVT_TEXT_ENTER, frame->SizeBox()->GetId());
    enter.SetEventObject(frame->SizeBox());
    frame->SizeBox()->GetEventHandler()->ProcessEvent(enter);
  }
  WaitUntil([&] { return ShownFontOf(text)->lfHeight == -MulDiv(36, GetQuorvelApp().GetScreenPixelsPerInchY(), 72); });
  EXPECT_EQ(ShownFontOf(text)->lfHeight, -MulDiv(36, GetQuorvelApp().GetScreenPixelsPerInchY(), 72));
  EXPECT_EQ(frame->SizeBox()->GetValue(), "36");
  // Undo gives the same object its size back, still selected, and the bar
  // shows its size once more.
  ASSERT_TRUE(view->Undo());
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{text});
  EXPECT_NE(ShownFontOf(text)->lfHeight, -MulDiv(36, GetQuorvelApp().GetScreenPixelsPerInchY(), 72));
  WaitUntil([&] { return frame->SizeBox()->GetValue() == sizeBefore; });
  EXPECT_EQ(frame->SizeBox()->GetValue(), sizeBefore);

  // A face picked from the list.
  wxCommandEvent open(wxEVT_COMBOBOX_DROPDOWN, frame->FontBox()->GetId());
  frame->FontBox()->GetEventHandler()->ProcessEvent(open);
  ASSERT_GT(frame->FontBox()->GetCount(), 0u);
  const int serif = frame->FontBox()->FindString("Liberation Serif");
  ASSERT_NE(serif, wxNOT_FOUND);
  frame->FontBox()->SetSelection(serif);
  wxCommandEvent picked(wxEVT_COMBOBOX, frame->FontBox()->GetId());
  picked.SetInt(serif);
  frame->FontBox()->GetEventHandler()->ProcessEvent(picked);
  WaitUntil([&] { return std::string(ShownFontOf(text)->lfFaceName) == "Liberation Serif"; });
  EXPECT_STREQ(ShownFontOf(text)->lfFaceName, "Liberation Serif");

  // Two objects: "<MultiSelect>" and an empty size.
  view->SelectAll();
  WaitUntil([&] { return view->GetSelectedObjects().size() < 2 || frame->FontBox()->GetValue() == "<MultiSelect>"; });
  if (view->GetSelectedObjects().size() > 1) {
    EXPECT_EQ(frame->FontBox()->GetValue(), "<MultiSelect>");
    EXPECT_EQ(frame->SizeBox()->GetValue(), "");
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "FormatBar"), "format-bar.png"), "");
  EXPECT_TRUE(messages.empty());
}

// Docked at a side, the format bar has three buttons in place of its boxes;
// back at the top the boxes are at their places again; where it was docked
// is kept with the bar layout.
TEST_F(WindowsTest, TheFormatBarDockedAtASideReplacesItsBoxesByButtons) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  auto bar = [&] { return dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("FormatBar").window); };
  ASSERT_NE(bar(), nullptr);
  // The places of the three boxes: the bar's items 0, 2 and 3 (item 1 is
  // Apply Color); buttons there are disabled ones of one command.
  auto boxButtons = [&] {
    int n = 0;
    const wxAuiToolBarItem* first = bar()->FindToolByIndex(0);
    for (int i : {0, 2, 3}) {
      wxAuiToolBarItem* item = bar()->FindToolByIndex(i);
      if (item && item->GetKind() == wxITEM_NORMAL && !item->GetWindow() && item->GetId() == first->GetId() &&
          (item->GetState() & wxAUI_BUTTON_STATE_DISABLED))
        ++n;
    }
    EXPECT_NE(bar()->FindToolByIndex(1)->GetId(), first->GetId());
    return n;
  };
  auto expectBoxesShown = [&] {
    EXPECT_EQ(boxButtons(), 0);
    for (wxWindow* box : {static_cast<wxWindow*>(frame->ColorBox()), static_cast<wxWindow*>(frame->FontBox()),
                          static_cast<wxWindow*>(frame->SizeBox())}) {
      EXPECT_TRUE(box->IsShown());
      // Each box lies inside the bar.
      EXPECT_TRUE(bar()->GetScreenRect().Contains(box->GetScreenRect().GetTopLeft()));
    }
    EXPECT_GT(bar()->GetSize().x, bar()->GetSize().y);
    EXPECT_FALSE(frame->EditBar().CombosHidden());
  };
  auto expectButtons = [&] {
    EXPECT_EQ(boxButtons(), 3);
    EXPECT_FALSE(frame->ColorBox()->IsShown());
    EXPECT_FALSE(frame->FontBox()->IsShown());
    EXPECT_FALSE(frame->SizeBox()->IsShown());
    EXPECT_GT(bar()->GetSize().y, bar()->GetSize().x);
    EXPECT_TRUE(frame->EditBar().CombosHidden());
    EXPECT_EQ(frame->Aui().GetPane("FormatBar").dock_direction, wxAUI_DOCK_LEFT);
  };
  // Laid out: the boxes inside the bar on the screen, the bar upright at a
  // side, once the toolkit has placed them.
  auto boxesInBar = [&] {
    const wxRect r = bar()->GetScreenRect();
    return frame->ColorBox()->IsShown() && r.Contains(frame->ColorBox()->GetScreenRect().GetTopLeft()) &&
           r.Contains(frame->FontBox()->GetScreenRect().GetTopLeft()) &&
           r.Contains(frame->SizeBox()->GetScreenRect().GetTopLeft()) && bar()->GetSize().x > bar()->GetSize().y;
  };
  auto buttonsAtSide = [&] { return !frame->ColorBox()->IsShown() && bar()->GetSize().y > bar()->GetSize().x; };
  WaitUntil(boxesInBar);
  expectBoxesShown();
  frame->Aui().GetPane("FormatBar").Left().Layer(2).Row(0).Position(0);
  frame->Aui().Update();
  WaitUntil(buttonsAtSide);
  expectButtons();
  EXPECT_EQ(CheckShot(PaneShot(frame, "FormatBar"), "format-bar-docked-left.png"), "");

  // The side dock comes back with the layout.
  frame->SaveBarLayout();
  frame->CloseProjects();
  EXPECT_TRUE(DestroyAndWait(frame));
  frame = nullptr;
  MakeFrame();
  WaitUntil(buttonsAtSide);
  expectButtons();

  frame->Aui().GetPane("FormatBar").Top().Layer(0).Row(1).Position(0);
  frame->Aui().Update();
  WaitUntil(boxesInBar);
  expectBoxesShown();
  EXPECT_EQ(CheckShot(PaneShot(frame, "FormatBar"), "format-bar-docked-top.png"), "");
  EXPECT_TRUE(messages.empty());
}

// Chooses the command from the frame's menu bar, as a click on its entry
// does (the entry is there and enabled).
void ChooseFromMenu(CMainFrame* frame, UINT id) {
  const int wxId = qv::windows::ToWxId(id);
  wxMenuItem* item = frame->GetMenuBar()->FindItem(wxId);
  ASSERT_NE(item, nullptr) << id;
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
  wxCommandEvent chosen(wxEVT_MENU, wxId);
  chosen.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(chosen);
}

// Whether the page windows of the notebook are tiled: each in a place of
// its own, none over another, none smaller than the least size, in page
// order down the columns (tiled vertically) or along the rows (tiled
// horizontally), the windows of a column (row) of one width (height) and
// all the columns (rows) of one width (height), a few pixels apart.
// Says what is wrong, or nothing.
std::string TilingFault(wxAuiNotebook& notebook, bool vertically, wxSize least) {
  std::vector<wxRect> r;
  for (size_t i = 0; i < notebook.GetPageCount(); ++i) r.push_back(notebook.GetPage(i)->GetScreenRect());
  std::set<int> lines;
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i].width < least.x || r[i].height < least.y)
      return "page " + std::to_string(i) + " is " + std::to_string(r[i].width) + "x" + std::to_string(r[i].height);
    for (size_t j = 0; j < i; ++j)
      if (r[i].Intersects(r[j])) return "pages " + std::to_string(j) + " and " + std::to_string(i) + " overlap";
    lines.insert(vertically ? r[i].x : r[i].y);
    if (i == 0) continue;
    const wxRect& before = r[i - 1];
    // The next in the same line comes after it; else it starts the next line.
    const bool sameLine = vertically ? r[i].x == before.x : r[i].y == before.y;
    const bool follows = vertically ? (sameLine ? r[i].y > before.y : r[i].x > before.x)
                                    : (sameLine ? r[i].x > before.x : r[i].y > before.y);
    if (!follows) return "page " + std::to_string(i) + " is out of order";
  }
  int leastAcross = 1 << 20, mostAcross = 0;
  for (const wxRect& one : r) {
    leastAcross = std::min(leastAcross, vertically ? one.width : one.height);
    mostAcross = std::max(mostAcross, vertically ? one.width : one.height);
  }
  if (mostAcross - leastAcross > 4)
    return "lines of " + std::to_string(leastAcross) + " to " + std::to_string(mostAcross) + " pixels";
  return {};
}

// Whether the page windows of the notebook are cascaded: each held by a
// cascaded window, all of one size, each window's place a step right and
// down of the one before it in the stack (or back at the top), each over a
// part of the one before it; the page on top in front. Says what is wrong,
// or nothing.
std::string CascadeFault(wxAuiNotebook& notebook) {
  const qv::windows::CPageCascade* area = nullptr;
  for (size_t i = 0; i < notebook.GetPageCount(); ++i) {
    auto* held = dynamic_cast<qv::windows::CCascadedPage*>(notebook.GetPage(i)->GetParent());
    if (!held) return "page " + std::to_string(i) + " is not cascaded";
    area = dynamic_cast<const qv::windows::CPageCascade*>(held->GetParent());
  }
  if (!area) return "no cascaded windows";
  const auto& windows = area->Windows();
  if (windows.size() != notebook.GetPageCount())
    return std::to_string(windows.size()) + " windows for " + std::to_string(notebook.GetPageCount()) + " pages";
  const int step = area->Step();
  for (size_t i = 0; i < windows.size(); ++i) {
    const wxRect r = windows[i]->GetRect();
    if (!windows[i]->IsShown() || !windows[i]->Page() || !windows[i]->Page()->IsShown())
      return "window " + std::to_string(i) + " is hidden";
    if (r.GetSize() != windows[0]->GetSize()) return "window " + std::to_string(i) + " is of another size";
    if (i == 0) continue;
    const wxRect before = windows[i - 1]->GetRect();
    // A step right and down, or back at the top (or at the left).
    const bool right = r.x == before.x + step || r.x == 0, down = r.y == before.y + step || r.y == 0;
    if (!right || !down || r.GetPosition() == before.GetPosition())
      return "window " + std::to_string(i) + " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " after " +
             std::to_string(before.x) + "," + std::to_string(before.y);
    if (!r.Intersects(before)) return "window " + std::to_string(i) + " is beside the one before";
  }
  if (notebook.GetCurrentPage() != windows.back()->Page()) return "the page on top is not in front";
  return {};
}

TEST_F(WindowsTest, TilingPutsEveryPageWindowBesideTheOthersAndCascadeOverlapsThem) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 2);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  auto places = [&] {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
      const wxPoint at = notebook->GetPage(i)->GetScreenPosition();
      seen.emplace(at.x, at.y);
    }
    return seen;
  };
  // Ten page windows side by side would be too narrow: they are tiled in
  // columns, in page order down each column.
  const wxSize least(150, 100);
  const wxString first = frame->GetPageTabText(0);
  ChooseFromMenu(frame, qv::windows::cmd::kTileVert);
  WaitUntil([&] { return TilingFault(*notebook, true, least).empty(); });
  EXPECT_EQ(TilingFault(*notebook, true, least), "");
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(frame->GetPageTabText(0), first);
  EXPECT_EQ(places().size(), static_cast<size_t>(tabs));
  // Every page window on the screen shows its page.
  for (int i = 0; i < tabs; ++i) EXPECT_NE(frame->PageViewOfTab(i), nullptr) << i;
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-tiled.png"), "");
  // Cascaded, every page window has a place of its own, over the others.
  ChooseFromMenu(frame, qv::windows::cmd::kCascade);
  WaitUntil([&] { return places().size() == static_cast<size_t>(tabs); });
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(places().size(), static_cast<size_t>(tabs));
  EXPECT_EQ(CascadeFault(*notebook), "");
  ChooseFromMenu(frame, qv::windows::cmd::kTileHorz);
  WaitUntil([&] { return TilingFault(*notebook, false, least).empty(); });
  EXPECT_EQ(TilingFault(*notebook, false, least), "");
  EXPECT_EQ(frame->GetPageTabText(tabs - 1), notebook->GetPageText(static_cast<size_t>(tabs - 1)));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-tiled-horizontally.png"), "");
  // Tiling again after tiling gives the same.
  ChooseFromMenu(frame, qv::windows::cmd::kTileVert);
  WaitUntil([&] { return TilingFault(*notebook, true, least).empty(); });
  EXPECT_EQ(TilingFault(*notebook, true, least), "");

  // Three pages are wide enough side by side: one column each.
  while (frame->GetPageTabCount() > 3) {
    const int before = frame->GetPageTabCount();
    notebook->DeletePage(notebook->GetPageCount() - 1);
    if (frame->GetPageTabCount() == before) break;
  }
  ASSERT_EQ(notebook->GetPageCount(), 3u);
  ChooseFromMenu(frame, qv::windows::cmd::kTileVert);
  WaitUntil([&] { return TilingFault(*notebook, true, least).empty() && places().size() == 3; });
  EXPECT_EQ(TilingFault(*notebook, true, least), "");
  std::set<int> columns;
  for (size_t i = 0; i < 3; ++i) columns.insert(notebook->GetPage(i)->GetScreenPosition().x);
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-three-tiled.png"), "");
}

// A project of 23 pages tiled from the Window menu: a grid of page windows
// each large enough to work in, not 23 strips a few dozen pixels wide.
TEST_F(WindowsTest, TwentyThreePagesTileInAGridOfUsableWindows) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  for (int i = 0; CMainFrame::VisiblePages(demo).size() < 23; ++i) {
    ASSERT_NE(demo->CreatePageItem(CString(wxString::Format("Extra %02d", i + 1).utf8_str()), FALSE), nullptr);
    ASSERT_LT(i, 40);
  }
  ChooseFromMenu(frame, qv::windows::cmd::kOpenAllPages);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetPageTabCount() == 23; })) << frame->GetPageTabCount();
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  const wxSize least(150, 100);
  ChooseFromMenu(frame, qv::windows::cmd::kTileVert);
  WaitUntil([&] { return TilingFault(*notebook, true, least).empty(); });
  EXPECT_EQ(TilingFault(*notebook, true, least), "");
  std::set<int> columns;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) columns.insert(notebook->GetPage(i)->GetScreenPosition().x);
  EXPECT_EQ(columns.size(), 5u);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-23-tiled-vertically.png"), "");
  ChooseFromMenu(frame, qv::windows::cmd::kTileHorz);
  WaitUntil([&] { return TilingFault(*notebook, false, least).empty(); });
  EXPECT_EQ(TilingFault(*notebook, false, least), "");
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-23-tiled-horizontally.png"), "");
}

// The page windows cascaded from the Window menu, as a designer uses them:
// the menu opened with its key, the windows clicked, dragged by their
// captions and sized by their corners, the page in one clicked.
class PageCascadeUse : public SyntheticUserTest {
 protected:
  // The demo open in a 1280x900 frame with `pages` page tabs.
  void OpenWithPages(size_t pages) {
    MakeFrame();
    SizeFrame(1280, 900);
    demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(WaitForActivePageView(), nullptr);
    for (int i = 0; CMainFrame::VisiblePages(demo).size() < pages; ++i) {
      ASSERT_NE(demo->CreatePageItem(CString(wxString::Format("Extra %02d", i + 1).utf8_str()), FALSE), nullptr);
      ASSERT_LT(i, 40);
    }
    ChooseFromMenu(frame, qv::windows::cmd::kOpenAllPages);
    notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return notebook->GetPageCount() >= pages; })) << notebook->GetPageCount();
    // The tabs beyond those wanted close as a page's editor closes, so
    // that the frame no longer counts their pages as open.
    const qv::document::WindowServices& windows = demo->GetContext().windows;
    ASSERT_TRUE(windows.closePageView && windows.hasPageView);
    while (notebook->GetPageCount() > pages) {
      auto* last = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(notebook->GetPageCount() - 1));
      ASSERT_NE(last, nullptr);
      CPrjItem* page = last->Page();
      windows.closePageView(page);
      ASSERT_TRUE(WaitUntil([&] { return !windows.hasPageView(page); }));
    }
    ASSERT_EQ(static_cast<size_t>(frame->GetPageTabCount()), pages);
    PumpUntilIdle();
  }
  // Chooses the Window menu's entry with the keys: Alt+W opens the menu,
  // the arrow keys go down to the entry and Enter chooses it.
  void ChooseFromWindowMenu(UINT command, const char* shot) { ChooseWithKeys("Window", 'w', command, shot); }
  // The same for the entry of the menu with the title, opened by Alt and
  // its key.
  void ChooseWithKeys(const char* title, int key, UINT command, const char* shot) {
    wxMenuBar* menus = frame->GetMenuBar();
    const int place = menus->FindMenu(title);
    ASSERT_NE(place, wxNOT_FOUND);
    wxMenu* window = menus->GetMenu(static_cast<size_t>(place));
    frame->Raise();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    int downs = 0;
    for (wxMenuItem* item : window->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++downs;
      if (item->GetId() == qv::windows::ToWxId(command)) break;
    }
    ASSERT_NE(window->FindChildItem(qv::windows::ToWxId(command)), nullptr);
    ASSERT_TRUE(window->FindChildItem(qv::windows::ToWxId(command))->IsEnabled());
    // The keys go to the page on top when it shows (a minimised page's
    // view is hidden: its caption keeps them).
    if (qv::windows::CPageViewWindow* view = frame->ActivePageView(); view && view->IsShownOnScreen()) view->SetFocus();
    int chosen = 0;
    auto count = [&](wxCommandEvent& e) {
      if (e.GetId() == qv::windows::ToWxId(command)) ++chosen;
      e.Skip();
    };
    frame->Bind(wxEVT_MENU, count);
    {
      const wxRect area =
          wxRect(frame->GetScreenRect().GetPosition(), wxSize(700, 400)).Intersect(wxRect(wxGetDisplaySize()));
      MenuPickHand pick(
          frame, [downs] { return downs; }, m_mouse.Simulator(), area, shot);
      SyncWithServer();
      m_sim.Char(key, wxMOD_ALT);
      EXPECT_TRUE(WaitUntil([&] { return pick.Done() && chosen == 1; }, 20000)) << "the entry was not chosen";
    }
    frame->Unbind(wxEVT_MENU, count);
    WaitForModifiersUp();
    PumpUntilIdle();
  }
  // The width the docked bars take, as the frame lays them out.
  int DockedBarsWidth() const {
    int width = 0;
    for (const char* name : {"Workspace", "PropertyGrid"})
      if (const wxAuiPaneInfo& pane = frame->Aui().GetPane(name); pane.IsShown() && pane.IsDocked() && pane.window)
        width += pane.window->GetSize().x;
    return width;
  }
  qv::windows::CPageCascade* Area() const {
    for (wxWindow* child : notebook->GetChildren())
      if (auto* area = dynamic_cast<qv::windows::CPageCascade*>(child)) return area;
    return nullptr;
  }
  qv::windows::CCascadedPage* WindowOfTab(size_t tab) const {
    return tab < notebook->GetPageCount()
               ? dynamic_cast<qv::windows::CCascadedPage*>(notebook->GetPage(tab)->GetParent())
               : nullptr;
  }
  qv::windows::CCascadedPage* Front() const {
    qv::windows::CPageCascade* area = Area();
    return area && !area->Windows().empty() ? area->Windows().back() : nullptr;
  }
  // A point of the window's caption, its text's start.
  static wxPoint CaptionPoint(qv::windows::CCascadedPage* window) {
    const wxRect caption = window->CaptionRect();
    return wxPoint(caption.x + 10, caption.y + caption.height / 2);
  }
  // Presses the left button at the point of the window, moves the pointer
  // by the steps, each once the window has followed, and lets go.
  void DragBy(qv::windows::CCascadedPage* window, wxPoint at, wxPoint by,
              const std::function<bool(wxPoint)>& followed) {
    ASSERT_TRUE(m_mouse.MoveTo(window, at));
    ASSERT_TRUE(m_mouse.Down(window));
    const wxPoint start = window->ClientToScreen(at);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
      const wxPoint moved = by * step / kSteps;
      m_mouse.Simulator().MouseMove(start + moved);
      EXPECT_TRUE(WaitUntil([&] { return followed(moved); })) << "step " << step;
    }
    m_mouse.Simulator().MouseUp();
    WaitForButton(false);
    PumpUntilIdle();
  }
  // The view's first object whose centre is in the part of the view that
  // shows, in the view window's client coordinates.
  static std::pair<CDrawObj*, wxPoint> ShownObject(qv::windows::CPageViewWindow* window) {
    CPageView* view = window->View();
    for (CDrawObj* object : view->GetPageObjects()) {
      CRect rect = object->GetPosition();
      rect.NormalizeRect();
      if (rect.Width() < 12 || rect.Height() < 12) continue;
      CPoint centre = rect.CenterPoint();
      view->DocToClient(centre);
      const wxPoint at(centre.x, centre.y);
      if (wxRect(wxPoint(8, 8), window->GetClientSize() - wxSize(16, 16)).Contains(at)) return {object, at};
    }
    return {nullptr, wxPoint()};
  }

  // The tab's view is on the screen, showing its page as it paints it.
  void ExpectTabShowsItsPage(int tab) {
    qv::windows::CPageViewWindow* view = frame->PageViewOfTab(tab);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return OnScreen(view); }));
    const wxImage shot = WaitUntilShownAsPainted(view, *view->View());
    EXPECT_LT(Difference(shot, ExpectedPicture(*view->View(), view->GetClientSize())), 0.0005);
  }

  CPrjDoc* demo = nullptr;
  wxAuiNotebook* notebook = nullptr;
};

// Three pages cascaded from the Window menu: staggered, overlapping windows
// each showing its page; a click on a back window's caption brings it to
// the front, its caption drags it, its corner sizes it, its page takes a
// click; Tile after Cascade tiles, Cascade after Tile cascades, and the
// caption's button gives the tab strip back, the views kept with their zoom
// and selection throughout.
TEST_F(PageCascadeUse, ThreeCascadedPagesAreWindowsThatAreClickedMovedAndSized) {
  OpenWithPages(3);
  // The page on top zoomed and with an object selected.
  qv::windows::CPageViewWindow* topWindow = frame->ActivePageView();
  ASSERT_NE(topWindow, nullptr);
  CPageView* topView = topWindow->View();
  ASSERT_NE(topView, nullptr);
  ASSERT_FALSE(topView->GetPageObjects().empty());
  CDrawObj* chosen = topView->GetPageObjects().front();
  topView->SelectDrawObj(chosen, FALSE);
  topView->ZoomAbout(150, topView->GetClientCentre());
  const int topTab = notebook->GetSelection();
  ASSERT_GE(topTab, 0);
  auto topKept = [&] {
    return frame->PageViewOfTab(topTab) == topWindow && topWindow->View() == topView &&
           topView->GetZoomPercent() == 150 && topView->GetSelectedObjects() == std::vector<CDrawObj*>{chosen};
  };
  ASSERT_TRUE(topKept());

  ChooseFromWindowMenu(qv::windows::cmd::kCascade, "window-menu-cascade.png");
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  // Each window shows its page, in its place.
  for (size_t i = 0; i < 3; ++i) {
    qv::windows::CPageViewWindow* view = frame->PageViewOfTab(static_cast<int>(i));
    ASSERT_NE(view, nullptr) << i;
    EXPECT_TRUE(WaitUntil([&] { return OnScreen(view); })) << i;
    EXPECT_TRUE(WindowOfTab(i)->GetScreenRect().Contains(view->GetScreenRect())) << i;
  }
  EXPECT_TRUE(topKept());
  EXPECT_EQ(Front()->Page(), notebook->GetPage(static_cast<size_t>(topTab)));
  // The window in front shows its page as its view paints it.
  {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    const wxImage shot = WaitUntilShownAsPainted(shown, *shown->View());
    EXPECT_LT(Difference(shot, ExpectedPicture(*shown->View(), shown->GetClientSize())), 0.0005);
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-three-cascaded.png"), "");

  // A click on the caption of the window at the back brings it to the
  // front: its page is the page on top, and a click where it lies under
  // the window that was in front reaches it.
  qv::windows::CCascadedPage* back = Area()->Windows().front();
  ASSERT_NE(back, Front());
  Click(back, CaptionPoint(back));
  ASSERT_TRUE(WaitUntil([&] { return Front() == back; }));
  EXPECT_EQ(notebook->GetCurrentPage(), back->Page());
  EXPECT_TRUE(back->IsActive());
  for (qv::windows::CCascadedPage* other : Area()->Windows()) EXPECT_EQ(other->IsActive(), other == back);
  {
    // Its page's view, under the pointer, has the moves.
    auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(back->Page());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->ViewWindow(), nullptr);
    const wxPoint inside(tab->ViewWindow()->GetClientSize().x - 30, tab->ViewWindow()->GetClientSize().y / 2);
    EXPECT_TRUE(m_mouse.MoveTo(tab->ViewWindow(), inside));
    // The screen shows its page whole, over the window that was in front.
    const wxImage shot = WaitUntilShownAsPainted(tab->ViewWindow(), *tab->ViewWindow()->View());
    EXPECT_LT(Difference(shot, ExpectedPicture(*tab->ViewWindow()->View(), tab->ViewWindow()->GetClientSize())),
              0.0005);
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-back-window-in-front.png"), "");

  // Its bottom right corner sizes it; its caption drags it (taken away
  // from the point clicked, where a press again would make a double
  // click).
  const wxRect before = back->GetRect();
  DragBy(back, wxPoint(before.width - 2, before.height - 2), wxPoint(-120, -60),
         [&](wxPoint by) { return back->GetSize() == before.GetSize() + wxSize(by.x, by.y); });
  EXPECT_EQ(back->GetRect(), wxRect(before.GetPosition(), before.GetSize() - wxSize(120, 60)));
  const wxRect sized = back->GetRect();
  DragBy(back, CaptionPoint(back) + wxPoint(100, 0), wxPoint(80, 40),
         [&](wxPoint by) { return back->GetPosition() == sized.GetPosition() + by; });
  EXPECT_EQ(back->GetRect(), wxRect(sized.GetPosition() + wxPoint(80, 40), sized.GetSize()));
  // The page inside follows the window's size.
  EXPECT_TRUE(back->GetScreenRect().Contains(back->Page()->GetScreenRect()));
  EXPECT_EQ(back->Page()->GetSize().x, back->GetClientSize().x - 2 * qv::windows::CCascadedPage::kBorder);

  // The page in it takes a click: the object clicked is selected.
  qv::windows::CPageViewWindow* backView = frame->ActivePageView();
  ASSERT_NE(backView, nullptr);
  ASSERT_EQ(backView->GetParent(), back->Page());
  const std::pair<CDrawObj*, wxPoint> shown = ShownObject(backView);
  CDrawObj* const object = shown.first;
  ASSERT_NE(object, nullptr);
  Click(backView, shown.second);
  EXPECT_TRUE(WaitUntil([&] { return backView->View()->GetSelectedObjects() == std::vector<CDrawObj*>{object}; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-moved-sized-clicked.png"), "");

  // Tile after Cascade tiles; Cascade after Tile cascades again.
  const wxSize least(150, 100);
  ChooseFromWindowMenu(qv::windows::cmd::kTileVert, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return TilingFault(*notebook, true, least).empty(); }))
      << TilingFault(*notebook, true, least);
  EXPECT_EQ(Area(), nullptr);
  EXPECT_TRUE(topKept());
  // Every tiled window shows its page.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectTabShowsItsPage(i);
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-tiled-after-cascade.png"), "");
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  EXPECT_TRUE(topKept());

  // The front window's caption button gives the tab strip back, its page
  // on top.
  qv::windows::CCascadedPage* front = Front();
  wxWindow* frontPage = front->Page();
  const wxRect button = front->TabsButtonRect();
  Click(front, button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return Area() == nullptr; }));
  EXPECT_EQ(notebook->GetCurrentPage(), frontPage);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(notebook->GetPage(i)->GetParent(), notebook) << i;
  // One tab row, on the screen, and the page on top filling what is under it.
  std::set<std::pair<int, int>> places;
  for (size_t i = 0; i < 3; ++i)
    places.emplace(notebook->GetPage(i)->GetScreenPosition().x, notebook->GetPage(i)->GetScreenPosition().y);
  EXPECT_EQ(places.size(), 1u);
  EXPECT_TRUE(
      WaitUntil([&] { return OnScreen(frontPage) && frontPage->GetSize().x > notebook->GetClientSize().x - 8; }));
  EXPECT_TRUE(topKept());
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-back-to-tabs.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A page closed while the pages are cascaded takes its window away; the
// others stay cascaded where they are, and a page opened then comes in
// front in a window of its own. A caption's right click opens the page
// tab's menu, its double click gives the tab strip back.
TEST_F(PageCascadeUse, APageClosedOrOpenedWhileCascadedTakesOrBringsItsWindow) {
  OpenWithPages(4);
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  auto* gone = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(1));
  ASSERT_NE(gone, nullptr);
  CPrjItem* page = gone->Page();
  ASSERT_NE(page, nullptr);
  std::vector<wxRect> kept;
  for (size_t i : {0u, 2u, 3u}) kept.push_back(WindowOfTab(i)->GetRect());
  const auto& windows = page->GetDocument()->GetContext().windows;
  ASSERT_TRUE(windows.closePageView);
  windows.closePageView(page);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetPageTabCount() == 3 && Area() && Area()->Windows().size() == 3; }));
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(WindowOfTab(i), nullptr) << i;
    EXPECT_EQ(WindowOfTab(i)->GetRect(), kept[i]) << i;
    EXPECT_NE(frame->PageViewOfTab(static_cast<int>(i)), nullptr) << i;
  }
  EXPECT_EQ(page->GetPageWindow(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-cascaded-one-closed.png"), "");
  // Opened again, the page comes in front in a window of its own.
  frame->ShowPage(*demo, *page);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->GetPageTabCount() == 4 && Front() && Front()->Page() && Front()->Page() == notebook->GetCurrentPage();
  }));
  EXPECT_EQ(Area()->Windows().size(), 4u);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), page);
  EXPECT_TRUE(WaitUntil([&] { return OnScreen(frame->ActivePageView()); }));
  EXPECT_TRUE(Front()->GetScreenRect().Contains(frame->ActivePageView()->GetScreenRect()));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-cascaded-one-opened.png"), "");
  // A right click on a caption opens the page tab's menu for that page
  // (here let go with Escape); the page becomes the page on top.
  {
    qv::windows::CCascadedPage* back = Area()->Windows().front();
    int menus = 0;
    auto open = [&](wxMenuEvent& e) {
      ++menus;
      e.Skip();
      frame->CallAfter([this] { m_mouse.Simulator().Char(WXK_ESCAPE); });
    };
    frame->Bind(wxEVT_MENU_OPEN, open);
    ASSERT_TRUE(m_mouse.MoveTo(back, CaptionPoint(back)));
    m_mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return menus > 0; })) << "no menu opened";
    frame->Unbind(wxEVT_MENU_OPEN, open);
    EXPECT_TRUE(WaitUntil([&] { return Front() == back && notebook->GetCurrentPage() == back->Page(); }));
    PumpUntilIdle();
  }
  // A double click on a caption gives the tab strip back, that page on top
  // (the window in front: the others' captions are under it now).
  {
    qv::windows::CCascadedPage* back = Front();
    wxWindow* backPage = back->Page();
    ASSERT_TRUE(m_mouse.MoveTo(back, CaptionPoint(back) + wxPoint(40, 0)));
    m_mouse.Simulator().MouseDblClick();
    ASSERT_TRUE(WaitUntil([&] { return Area() == nullptr; }));
    EXPECT_EQ(notebook->GetCurrentPage(), backPage);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(notebook->GetPage(i)->GetParent(), notebook) << i;
  }
  // Cascaded again, then the project closed: its windows go, the tab
  // strip comes back.
  ChooseFromMenu(frame, qv::windows::cmd::kCascade);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  frame->CloseProjects();
  ASSERT_TRUE(WaitUntil([&] { return Area() == nullptr && frame->GetPageTabCount() == 0; }));
  EXPECT_TRUE(messages.empty()) << Said();
}

// Twenty-three pages cascade in runs: every window's caption keeps a part
// that no other window covers, and a click there brings that window to
// the front.
TEST_F(PageCascadeUse, TwentyThreePagesCascadeInRunsWithEveryCaptionWithinReach) {
  OpenWithPages(23);
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  const std::vector<qv::windows::CCascadedPage*> stack = Area()->Windows();
  ASSERT_EQ(stack.size(), 23u);
  std::set<int> runs;
  for (qv::windows::CCascadedPage* window : stack) {
    if (window->GetPosition().y == 0) runs.insert(window->GetPosition().x);
    // Every caption keeps a part that no window after it covers.
    const wxRect caption(window->GetPosition() + window->CaptionRect().GetPosition(), window->CaptionRect().GetSize());
    bool covered = false;
    for (auto later = std::find(stack.begin(), stack.end(), window) + 1; later != stack.end(); ++later)
      covered = covered || (*later)->GetRect().Contains(caption.GetPosition() + wxPoint(10, caption.height / 2));
    EXPECT_FALSE(covered) << window->GetPosition().x << "," << window->GetPosition().y;
    // Each window large enough to work in.
    EXPECT_GE(window->GetSize().x, 400);
    EXPECT_GE(window->GetSize().y, 300);
    EXPECT_TRUE(Area()->GetClientRect().Contains(window->GetRect()));
  }
  EXPECT_EQ(runs, (std::set<int>{0, 290, 580}));
  for (size_t i = 0; i < 23; ++i) EXPECT_NE(frame->PageViewOfTab(static_cast<int>(i)), nullptr) << i;
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-23-cascaded.png"), "");
  // The window at the back, ones in the middle of the runs and the one
  // behind the front, each brought to the front by a click on its caption
  // (the pages cascaded again before each: a window in front covers the
  // captions of those staggered after it).
  for (size_t i : {size_t{0}, size_t{5}, size_t{12}, size_t{21}}) {
    ChooseFromMenu(frame, qv::windows::cmd::kCascade);
    ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
    qv::windows::CCascadedPage* window = Area()->Windows()[i];
    Click(window, CaptionPoint(window));
    EXPECT_TRUE(WaitUntil([&] { return Front() == window && notebook->GetCurrentPage() == window->Page(); })) << i;
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-23-cascaded-back-one-in-front.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Window > Minimize All: the page tabs become page windows shrunk to their
// captions, in a row along the bottom of the page area, the page on top
// kept. A click on a caption brings that window back at its cascaded place
// with its page on top; Cascade brings the others back; minimised again,
// Tile gives every page back to the tabs, shown when chosen.
TEST_F(PageCascadeUse, MinimizeAllShrinksEveryPageWindowToItsCaptionAlongTheBottom) {
  using qv::windows::CCascadedPage;
  OpenWithPages(3);
  wxWindow* const topPage = notebook->GetCurrentPage();
  ASSERT_NE(topPage, nullptr);
  auto minimized = [&] {
    std::vector<CCascadedPage*> shrunk;
    if (qv::windows::CPageCascade* area = Area())
      for (CCascadedPage* window : area->Windows())
        if (window->IsMinimized()) shrunk.push_back(window);
    return shrunk;
  };
  ChooseFromWindowMenu(qv::windows::cmd::kMinimizeAll, "window-menu-minimize-all.png");
  ASSERT_TRUE(WaitUntil([&] { return minimized().size() == 3; })) << minimized().size();
  qv::windows::CPageCascade* area = Area();
  const wxSize strip = CCascadedPage::MinimizedSize(*area);
  const wxSize client = area->GetClientSize();
  EXPECT_EQ(strip.y, CCascadedPage::CaptionHeight(*area) + 2 * CCascadedPage::kBorder);
  // Side by side along the bottom from the left; no page shows, and none
  // became the page on top.
  std::set<std::pair<int, int>> strips;
  for (CCascadedPage* window : area->Windows()) {
    EXPECT_EQ(window->GetSize(), strip);
    strips.emplace(window->GetPosition().x, window->GetPosition().y);
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->Page()->IsShown());
  }
  const int bottom = client.y - strip.y;
  EXPECT_EQ(strips, (std::set<std::pair<int, int>>{{0, bottom}, {strip.x, bottom}, {2 * strip.x, bottom}}));
  EXPECT_EQ(notebook->GetCurrentPage(), topPage);
  // On the screen each strip is its caption: the page on top's in the
  // active colour, the others' in the inactive one.
  auto captionColour = [](CCascadedPage* window) {
    const wxRect caption = window->CaptionRect();
    const wxImage dot = ScreenShot(
        wxRect(window->ClientToScreen(wxPoint(caption.x + 2, caption.y + caption.height / 2)), wxSize(1, 1)));
    return dot.IsOk() ? wxColour(dot.GetRed(0, 0), dot.GetGreen(0, 0), dot.GetBlue(0, 0)) : wxColour();
  };
  for (CCascadedPage* window : area->Windows()) {
    const wxColour expected = window->Page() == topPage ? wxColour(52, 101, 164) : wxColour(176, 176, 176);
    EXPECT_TRUE(WaitUntil([&] { return captionColour(window) == expected; }))
        << captionColour(window).GetAsString().utf8_str().data();
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-minimized.png"), "");

  // A click on the first caption brings its window back where the cascade
  // put it, in front, with its page on top and shown as its view paints
  // it; the other two close up along the bottom.
  CCascadedPage* back = area->Windows().front();
  Click(back, CaptionPoint(back));
  ASSERT_TRUE(WaitUntil([&] { return !back->IsMinimized() && Front() == back; }));
  EXPECT_EQ(notebook->GetCurrentPage(), back->Page());
  EXPECT_EQ(back->GetRect(), qv::windows::CascadePlaces(3, client, area->Step()).front());
  EXPECT_TRUE(back->IsActive());
  {
    auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(back->Page());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->ViewWindow(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return OnScreen(tab->ViewWindow()); }));
    const wxImage shot = WaitUntilShownAsPainted(tab->ViewWindow(), *tab->ViewWindow()->View());
    EXPECT_LT(Difference(shot, ExpectedPicture(*tab->ViewWindow()->View(), tab->ViewWindow()->GetClientSize())),
              0.0005);
  }
  const std::vector<CCascadedPage*> left = minimized();
  ASSERT_EQ(left.size(), 2u);
  std::set<std::pair<int, int>> places;
  for (CCascadedPage* window : left) places.emplace(window->GetPosition().x, window->GetPosition().y);
  EXPECT_EQ(places, (std::set<std::pair<int, int>>{{0, bottom}, {strip.x, bottom}}));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-one-restored.png"), "");

  // Cascade: every window back, staggered.
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  EXPECT_TRUE(minimized().empty());

  // Minimised again, then tiled: the pages are the notebook's again, each
  // shown in its place.
  ChooseFromWindowMenu(qv::windows::cmd::kMinimizeAll, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return minimized().size() == 3; })) << minimized().size();
  const wxSize least(150, 100);
  ChooseFromWindowMenu(qv::windows::cmd::kTileVert, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return TilingFault(*notebook, true, least).empty(); }))
      << TilingFault(*notebook, true, least);
  EXPECT_EQ(Area(), nullptr);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectTabShowsItsPage(i);
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-tiled-after-minimize.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Window > Arrange Icons: a minimised page window dragged by its caption
// stays minimised where it was let go (its page not brought on top), and
// Arrange Icons lines every minimised window up along the bottom again, in
// the order they were minimised; a click on the one dragged still brings it
// back. While the pages are tabs there is nothing to arrange: the entry is
// greyed. Minimised, the page that had the keys hands them on: the menus
// still open from the keyboard.
TEST_F(PageCascadeUse, ArrangeIconsLinesUpTheMinimisedWindowsDraggedAwayFromTheRow) {
  using qv::windows::CCascadedPage;
  OpenWithPages(3);
  wxWindow* const topPage = notebook->GetCurrentPage();
  ASSERT_NE(topPage, nullptr);
  {
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenu* window = menus->GetMenu(static_cast<size_t>(menus->FindMenu("Window")));
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuItem* entry = window->FindChildItem(qv::windows::ToWxId(qv::windows::cmd::kArrangeIcons));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetItemLabelText(), "Arrange Icons");
    EXPECT_FALSE(entry->IsEnabled());
  }
  ChooseFromWindowMenu(qv::windows::cmd::kMinimizeAll, nullptr);
  auto minimizedCount = [&] {
    qv::windows::CPageCascade* area = Area();
    return area ? std::count_if(area->Windows().begin(), area->Windows().end(),
                                [](CCascadedPage* w) { return w->IsMinimized(); })
                : 0;
  };
  ASSERT_TRUE(WaitUntil([&] { return minimizedCount() == 3; })) << minimizedCount();
  qv::windows::CPageCascade* area = Area();
  const wxSize strip = CCascadedPage::MinimizedSize(*area);
  const int bottom = area->GetClientSize().y - strip.y;
  const std::vector<CCascadedPage*> windows = area->Windows();
  ASSERT_EQ(windows.size(), 3u);
  auto places = [&] {
    std::vector<wxPoint> at;
    for (CCascadedPage* window : windows) at.push_back(window->GetPosition());
    return at;
  };
  const std::vector<wxPoint> row{{0, bottom}, {strip.x, bottom}, {2 * strip.x, bottom}};
  ASSERT_EQ(places(), row);
  // The keys still reach the menus (the page that had them is hidden):
  // Arrange Icons with every window in its place leaves the row as it is.
  ChooseFromWindowMenu(qv::windows::cmd::kArrangeIcons, nullptr);
  EXPECT_EQ(places(), row);

  // The middle one dragged up and right by its caption: still a caption,
  // where it was let go; the others keep their places.
  CCascadedPage* moved = windows[1];
  const wxPoint from = moved->GetPosition();
  DragBy(moved, CaptionPoint(moved), wxPoint(300, -250), [&](wxPoint by) { return moved->GetPosition() == from + by; });
  EXPECT_TRUE(moved->IsMinimized());
  EXPECT_TRUE(moved->IsPlacedByHand());
  EXPECT_EQ(places(), (std::vector<wxPoint>{{0, bottom}, from + wxPoint(300, -250), {2 * strip.x, bottom}}));
  EXPECT_EQ(moved->GetSize(), strip);
  EXPECT_EQ(notebook->GetCurrentPage(), topPage);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-icon-dragged.png"), "");

  // Arrange Icons from the Window menu: all three in the row again.
  ChooseFromWindowMenu(qv::windows::cmd::kArrangeIcons, "window-menu-arrange-icons.png");
  ASSERT_TRUE(WaitUntil([&] { return places() == row; }));
  EXPECT_FALSE(moved->IsPlacedByHand());
  EXPECT_EQ(minimizedCount(), 3);
  EXPECT_EQ(notebook->GetCurrentPage(), topPage);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-icons-arranged.png"), "");

  // Dragged away again, a click on it (no move) brings it back in front
  // with its page on top.
  DragBy(moved, CaptionPoint(moved), wxPoint(200, -200),
         [&](wxPoint by) { return moved->GetPosition() == row[1] + by; });
  ASSERT_TRUE(moved->IsMinimized());
  Click(moved, CaptionPoint(moved) + wxPoint(20, 0));
  ASSERT_TRUE(WaitUntil([&] { return !moved->IsMinimized() && Front() == moved; }));
  EXPECT_EQ(notebook->GetCurrentPage(), moved->Page());
  EXPECT_TRUE(messages.empty()) << Said();
}

// The property grid pulled out of its dock and docked again from the
// Options menu: cascaded page windows then fit what the docked bars leave of
// the main window, each moved to the top-left corner, as wide as the frame's
// client area less the docked bars and 15, its height kept. As tabs the
// pages fill the page area already: they stay as they are.
TEST_F(PageCascadeUse, CascadedPageWindowsFitTheMainWindowWhenThePropertyGridDocksAgain) {
  OpenWithPages(3);
  wxAuiPaneInfo& grid = frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(grid.IsOk());
  if (!grid.IsShown()) ChooseFromMenu(frame, qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return grid.window->IsShownOnScreen(); }));
  auto floatGrid = [&] {
    grid.Float().FloatingPosition(frame->GetScreenPosition() + wxPoint(700, 300)).FloatingSize(300, 400);
    frame->Aui().Update();
    return WaitUntil([&] { return grid.frame && grid.frame->IsShownOnScreen(); });
  };

  // Tabs: nothing moves, nothing is said.
  ASSERT_TRUE(floatGrid());
  frame->Output().ClearLog();
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kPropertyGrid, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid.IsDocked(); }));
  EXPECT_EQ(Area(), nullptr);
  EXPECT_TRUE(frame->Output().GetLines().empty()) << Log();

  // Cascaded, the windows moved and sized by hand first.
  ChooseFromMenu(frame, qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return grid.window->IsShownOnScreen(); }));
  ASSERT_TRUE(floatGrid());
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  std::vector<int> heights;
  for (qv::windows::CCascadedPage* window : Area()->Windows()) heights.push_back(window->GetSize().y);
  Area()->Windows().front()->SetSize(wxRect(30, 40, 300, 200));
  heights.front() = 200;
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kPropertyGrid, "options-menu-property-grid.png");
  ASSERT_TRUE(WaitUntil([&] { return grid.IsDocked(); }));
  PumpUntilIdle();
  const int wide = std::min(frame->GetClientSize().x - DockedBarsWidth() - 15, Area()->GetClientSize().x);
  ASSERT_EQ(Area()->Windows().size(), heights.size());
  for (size_t i = 0; i < heights.size(); ++i)
    EXPECT_EQ(Area()->Windows()[i]->GetRect(), wxRect(0, 0, wide, heights[i])) << i;
  // The page on top is in front, its view showing its page.
  EXPECT_EQ(Front()->Page(), notebook->GetCurrentPage());
  qv::windows::CPageViewWindow* shown = frame->ActivePageView();
  ASSERT_NE(shown, nullptr);
  const wxImage shot = WaitUntilShownAsPainted(shown, *shown->View());
  EXPECT_LT(Difference(shot, ExpectedPicture(*shown->View(), shown->GetClientSize())), 0.0005);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-fit-after-grid-docked.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Options > Property Grid with the keys, hiding the docked grid and showing
// it again: each time the cascaded page windows fit what is left of the
// main window, moved to the top-left corner, their heights kept.
TEST_F(PageCascadeUse, CascadedPageWindowsFitTheMainWindowWhenThePropertyGridIsHiddenOrShown) {
  OpenWithPages(3);
  wxAuiPaneInfo& grid = frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(grid.IsOk());
  if (!grid.IsShown()) ChooseFromMenu(frame, qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return grid.window->IsShownOnScreen() && grid.IsDocked(); }));
  ChooseFromWindowMenu(qv::windows::cmd::kCascade, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return CascadeFault(*notebook).empty(); })) << CascadeFault(*notebook);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    // Moved away by hand first.
    std::vector<int> heights;
    for (qv::windows::CCascadedPage* window : Area()->Windows()) {
      window->Move(30, 40);
      heights.push_back(window->GetSize().y);
    }
    ChooseWithKeys("Options", 'o', qv::windows::cmd::kPropertyGrid, shown ? nullptr : "options-menu-grid-hide.png");
    ASSERT_TRUE(WaitUntil([&] { return grid.IsShown() == shown; }));
    PumpUntilIdle();
    const int wide = std::min(frame->GetClientSize().x - DockedBarsWidth() - 15, Area()->GetClientSize().x);
    ASSERT_EQ(Area()->Windows().size(), heights.size());
    for (size_t i = 0; i < heights.size(); ++i)
      EXPECT_EQ(Area()->Windows()[i]->GetRect(), wxRect(0, 0, wide, heights[i])) << i;
  }
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "page-windows-fit-after-grid-shown.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Options > Set Kelvo Graphics Default Layout, chosen with the keys after
// the designer closed the workspace and opened the message log from the
// same menu: the question's No leaves the panes as they are, Yes lays the
// panes and bars out as the default layout has them: the workspace, the
// control browser and the property grid on the left, the message log put
// away, one row of tool bars at the top with the format and drawing bars
// put away.
TEST_F(PageCascadeUse, TheDefaultLayoutFromTheOptionsMenuLaysOutThePanesAndBarsAsTheDefaultHasThem) {
  MakeFrame();
  SizeFrame(1280, 900);
  auto shownPanes = [&] {
    std::map<std::string, bool> shown;
    wxAuiPaneInfoArray& panes = frame->Aui().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) shown[panes.Item(i).name.utf8_string()] = panes.Item(i).IsShown();
    return shown;
  };
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame->Aui().GetPane("Workspace").window); }));
  const std::map<std::string, bool> started = shownPanes();
  ASSERT_TRUE(started.at("Workspace"));
  ASSERT_FALSE(started.at("MessageLog"));
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kShowWorkspace, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !frame->IsPaneShown("Workspace"); }));
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kMessageLog, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("MessageLog"); }));
  const std::map<std::string, bool> changed = shownPanes();
  ASSERT_NE(changed, started);

  const std::string question =
      "Warning! Reseting the toolbar locations to default will cause your present toolbar settings to be lost. "
      "Continue with reseting to default?";
  int asked = 0;
  int reply = IDNO;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (std::string(request.text.GetString()) != question) return qv::ui::SafeAnswer(request.style);
    ++asked;
    return reply;
  });
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kDefaultLayout, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return asked == 1; }));
  PumpUntilIdle();
  EXPECT_EQ(shownPanes(), changed);
  reply = IDYES;
  ChooseWithKeys("Options", 'o', qv::windows::cmd::kDefaultLayout, "options-menu-default-layout.png");
  std::map<std::string, bool> expected = started;
  for (const char* pane : {"Workspace", "ControlBrowser", "PropertyGrid", "ProjectTools", "LayoutTools", "ClickAssign"})
    expected[pane] = true;
  for (const char* pane : {"MessageLog", "FormatBar", "DrawingTools"}) expected[pane] = false;
  ASSERT_TRUE(WaitUntil([&] { return asked == 2 && shownPanes() == expected; })) << Said();
  EXPECT_TRUE(WaitUntil([&] {
    return OnScreen(frame->Aui().GetPane("Workspace").window) &&
           OnScreen(frame->Aui().GetPane("PropertyGrid").window) &&
           !frame->Aui().GetPane("MessageLog").window->IsShown();
  }));
  // Where each lies: the three panes docked on the left, the browser below
  // the workspace and the grid in a column beside them; the three bars
  // shown in the top row in the order project, page layout, click assign.
  wxAuiManager& aui = frame->Aui();
  for (const char* pane : {"Workspace", "ControlBrowser", "PropertyGrid"})
    EXPECT_EQ(aui.GetPane(pane).dock_direction, wxAUI_DOCK_LEFT) << pane;
  EXPECT_EQ(aui.GetPane("ControlBrowser").dock_row, aui.GetPane("Workspace").dock_row);
  EXPECT_NE(aui.GetPane("PropertyGrid").dock_row, aui.GetPane("Workspace").dock_row);
  const wxRect workspace = aui.GetPane("Workspace").window->GetScreenRect();
  EXPECT_GE(aui.GetPane("ControlBrowser").window->GetScreenRect().y, workspace.GetBottom());
  const wxRect project = aui.GetPane("ProjectTools").window->GetScreenRect();
  const wxRect layout = aui.GetPane("LayoutTools").window->GetScreenRect();
  const wxRect click = aui.GetPane("ClickAssign").window->GetScreenRect();
  EXPECT_EQ(project.y, layout.y);
  EXPECT_EQ(layout.y, click.y);
  EXPECT_LT(project.x, layout.x);
  EXPECT_LT(layout.x, click.x);
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());
  SyncWithServer();
  EXPECT_EQ(CheckFrameShot(frame, "frame-default-layout-again.png"), "");
}

// Only the tab on top makes its page view when a project opens; another
// tab makes its view when it is first chosen. A page whose tab was never
// chosen still learns a new page size, and what is changed on it is saved
// and comes back when the project is opened again.
TEST_F(WindowsTest, ATabMakesItsPageViewWhenFirstChosenAndUnvisitedTabsLoseNothing) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  WaitForActivePageView();
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 3);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  // The tab on top, whichever it is, has its view; no other tab has one.
  const int top = notebook->GetSelection();
  ASSERT_GE(top, 0);
  ASSERT_NE(frame->PageViewOfTab(top), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(top));
  EXPECT_EQ(pages[static_cast<size_t>(top)]->GetView(), frame->PageViewOfTab(top)->View());
  for (int i = 0; i < tabs; ++i) {
    if (i == top) continue;
    EXPECT_EQ(frame->PageViewOfTab(i), nullptr) << i;
    EXPECT_EQ(pages[static_cast<size_t>(i)]->GetView(), nullptr) << i;
    // The tab stands for the page until then.
    EXPECT_NE(pages[static_cast<size_t>(i)]->GetPageWindow(), nullptr) << i;
  }

  // Choosing another tab makes its view, and only its view.
  const int chosen = top == 0 ? 1 : 0;
  notebook->SetSelection(static_cast<size_t>(chosen));
  WaitUntil([&] {
    return frame->PageViewOfTab(chosen) && OnScreen(frame->PageViewOfTab(chosen)) &&
           frame->PageViewOfTab(chosen)->GetSize() == notebook->GetPage(static_cast<size_t>(chosen))->GetClientSize();
  });
  ASSERT_NE(frame->PageViewOfTab(chosen), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(chosen));
  EXPECT_EQ(frame->PageViewOfTab(chosen)->Page(), pages[static_cast<size_t>(chosen)]);
  EXPECT_EQ(pages[static_cast<size_t>(chosen)]->GetView(), frame->PageViewOfTab(chosen)->View());
  EXPECT_TRUE(frame->PageViewOfTab(chosen)->IsShownOnScreen());
  EXPECT_EQ(frame->PageViewOfTab(chosen)->GetSize(), notebook->GetPage(static_cast<size_t>(chosen))->GetClientSize());
  // A page opened by name selects its tab, which makes its view.
  const int last = tabs - 1;
  ASSERT_NE(last, top);
  EXPECT_EQ(frame->PageViewOfTab(last), nullptr);
  frame->ShowPage(*demo, *pages[static_cast<size_t>(last)]);
  EXPECT_NE(frame->PageViewOfTab(last), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(last));

  // An unvisited page with objects: its objects learn its new size, and a
  // moved object is saved.
  CPrjItem* unvisited = nullptr;
  for (int i = 0; i < last && !unvisited; ++i)
    if (i != top && i != chosen && !pages[static_cast<size_t>(i)]->GetObjectList()->GetList().IsEmpty())
      unvisited = pages[static_cast<size_t>(i)];
  ASSERT_NE(unvisited, nullptr) << "the demo has no unvisited page with objects";
  ASSERT_EQ(frame->PageViewOfTab(FindTab(frame, unvisited)), nullptr);
  auto* object = static_cast<CDrawObj*>(unvisited->GetObjectList()->GetList().GetHead());
  const CSize size = unvisited->GetPageSize();
  unvisited->SetPageSize(size.cx + 8, size.cy + 6);
  EXPECT_EQ(object->GetPageSize(), CSize(size.cx + 8, size.cy + 6));
  unvisited->SetPageSize(size.cx, size.cy);
  CRect moved(object->m_position);
  moved.NormalizeRect();
  moved.OffsetRect(3, 2);
  object->MoveToRect(moved);
  unvisited->SetModified(TRUE);
  const CString name = unvisited->GetPageName();
  const std::vector<BYTE> changed = qv::document::WritePageRecord(*unvisited);
  const CString path = demo->GetProjectFilePath();
  ASSERT_TRUE(demo->OnSaveDocument(path));
  EXPECT_EQ(frame->PageViewOfTab(FindTab(frame, unvisited)), nullptr);

  // Closing with tabs never chosen closes them all.
  ASSERT_TRUE(frame->CloseProjects());
  EXPECT_EQ(frame->GetPageTabCount(), 0);
  PumpUntilIdle();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* again = shell->GetLastOpenedDocument();
  ASSERT_NE(again, nullptr);
  CPrjItem* reread = nullptr;
  for (CPrjItem* page : CMainFrame::VisiblePages(again))
    if (page->GetPageName() == name) reread = page;
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(qv::document::WritePageRecord(*reread), changed);
  frame->SyncProjects();
  WaitUntil([&] { return frame->GetPageTabCount() == tabs; });
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
}

// The document closes a page's editor and keeps the page (window layouts
// are rescaled with their editors closed): the tab and, when it made one,
// its view let go of the page as they go, so the page no longer names a
// window or a view that is gone, and its size operations still work.
TEST_F(WindowsTest, AClosedTabLetsGoOfThePageThatStays) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  WaitForActivePageView();
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 2);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  // Two tabs other than the one on top: one chosen (it makes its view),
  // one never chosen.
  const int top = notebook->GetSelection();
  ASSERT_GE(top, 0);
  std::vector<int> others;
  for (int i = 0; i < tabs && others.size() < 2; ++i)
    if (i != top) others.push_back(i);
  const int chosen = others[0], never = others[1];
  notebook->SetSelection(static_cast<size_t>(chosen));
  WaitUntil([&] { return frame->PageViewOfTab(chosen) != nullptr; });
  CPrjItem* visited = pages[static_cast<size_t>(chosen)];
  CPrjItem* unvisited = pages[static_cast<size_t>(never)];
  ASSERT_NE(frame->PageViewOfTab(chosen), nullptr);
  ASSERT_EQ(frame->PageViewOfTab(never), nullptr);
  const auto& windows = visited->GetDocument()->GetContext().windows;
  ASSERT_TRUE(windows.closePageView);
  windows.closePageView(unvisited);
  windows.closePageView(visited);
  WaitUntil([&] { return frame->GetPageTabCount() == tabs - 2; });
  EXPECT_EQ(frame->GetPageTabCount(), tabs - 2);
  EXPECT_EQ(FindTab(frame, visited), -1);
  EXPECT_EQ(FindTab(frame, unvisited), -1);
  for (CPrjItem* page : {visited, unvisited}) {
    EXPECT_EQ(page->GetPageWindow(), nullptr) << page->GetPageName().GetString();
    EXPECT_EQ(page->GetView(), nullptr) << page->GetPageName().GetString();
    const CSize size = page->GetPageSize();
    page->SetPageSize(size.cx + 4, size.cy + 2);
    page->UpdateViews(ViewUpdate::kEverything, nullptr);
    EXPECT_EQ(page->GetPageSize(), CSize(size.cx + 4, size.cy + 2));
  }
  // Opened again, each page gets a tab of its own that shows it.
  frame->ShowPage(*demo, *visited);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), visited);
  EXPECT_EQ(visited->GetView(), frame->ActivePageView()->View());
}

// A tab dragged to another place in the tab row keeps standing for its own
// page: opening a page selects the page's tab, and closing a project takes
// exactly that project's tabs away, wherever they were moved.
TEST_F(WindowsTest, ATabMovedByDragStillStandsForItsPage) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* first = OpenDemo();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/other.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetLastOpenedDocument();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  frame->SyncProjects();
  WaitForActivePageView();
  const std::vector<CPrjItem*> firstPages = CMainFrame::VisiblePages(first);
  const std::vector<CPrjItem*> secondPages = CMainFrame::VisiblePages(second);
  ASSERT_EQ(frame->GetPageTabCount(), static_cast<int>(firstPages.size() + secondPages.size()));
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  wxAuiTabCtrl* row = nullptr;
  for (wxWindow* child : notebook->GetChildren())
    if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs && tabs->IsShown()) row = tabs;
  ASSERT_NE(row, nullptr);

  // The second project's first tab is dragged onto the first tab the row
  // shows once the tab is pressed (pressing selects it, and the row may
  // scroll to show it whole).
  wxWindow* moved = notebook->GetPage(firstPages.size());
  notebook->SetSelection(0);
  WaitUntil([&] { return OnScreen(row) && OnScreen(notebook->GetPage(0)); });
  PumpUntilIdle();
  const int y = row->GetClientSize().y / 2;
  auto find = [&](wxWindow* wanted, int offset) -> std::optional<wxPoint> {
    for (int x = 0; x < row->GetClientSize().x; x += 2) {
      wxWindow* hit = nullptr;
      if (row->TabHitTest(x, y, &hit) && (wanted ? hit == wanted : hit != moved)) return wxPoint(x + offset, y);
    }
    return std::nullopt;
  };
  // The row knows where its tabs are once it has drawn them.
  std::optional<wxPoint> from;
  WaitUntil([&] { return (from = find(moved, 12)).has_value(); });
  ASSERT_TRUE(from) << "the tab is not in the visible row";
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(row, *from));
  ASSERT_TRUE(mouse.Down(row));
  // The first tab the row shows now, and where the pressed tab is, once
  // the row has handled the press (and scrolled, if it does).
  PumpUntilIdle();
  std::optional<wxPoint> to, start;
  WaitUntil([&] {
    to = find(nullptr, 6);
    start = find(moved, 12);
    return to && start;
  });
  ASSERT_TRUE(to && start) << "the tabs are not in the visible row";
  wxWindow* target = nullptr;
  row->TabHitTest(to->x, to->y, &target);
  const int targetIndex = notebook->GetPageIndex(target);
  for (int step = 1; step <= 10; ++step) ASSERT_TRUE(mouse.MoveTo(row, *start + (*to - *start) * step / 10));
  ASSERT_TRUE(mouse.Up(row));
  WaitUntil([&] { return notebook->GetPageIndex(moved) == targetIndex; });
  ASSERT_EQ(notebook->GetPageIndex(moved), targetIndex) << "the drag did not move the tab";

  // Opening a page selects its own tab.
  frame->ShowPage(*second, *secondPages[0]);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), secondPages[0]);
  frame->ShowPage(*first, *firstPages[0]);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), firstPages[0]);

  // Closing the first project leaves the second project's tabs, each with
  // its page.
  first->OnCloseDocument();
  frame->SyncProjects();
  WaitUntil([&] { return frame->GetPageTabCount() == static_cast<int>(secondPages.size()); });
  ASSERT_EQ(frame->GetPageTabCount(), static_cast<int>(secondPages.size()));
  for (CPrjItem* page : secondPages) EXPECT_GE(FindTab(frame, page), 0) << page->GetPageName().GetString();
  frame->ShowPage(*second, *secondPages.back());
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), secondPages.back());
}

}  // namespace

namespace {

// The toolkit's warnings (GTK writes them through the structured log) go
// to the collector while one is set, and are printed as always.
std::vector<std::string>* g_toolkitSaid = nullptr;

GLogWriterOutput CollectToolkitWarnings(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (g_toolkitSaid && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)))
    for (gsize i = 0; i < count; ++i)
      if (std::string(fields[i].key) == "MESSAGE" && fields[i].length < 0)
        g_toolkitSaid->push_back(static_cast<const char*>(fields[i].value));
  return g_log_writer_default(level, fields, count, data);
}

// The collector of the toolkit's warnings of one case.
class ToolkitWarnings {
 public:
  ToolkitWarnings() {
    // The writer can be set once in a process.
    static const bool set = [] {
      g_log_set_writer_func(CollectToolkitWarnings, nullptr, nullptr);
      return true;
    }();
    (void)set;
    g_toolkitSaid = &m_said;
  }
  ~ToolkitWarnings() { g_toolkitSaid = nullptr; }
  ToolkitWarnings(const ToolkitWarnings&) = delete;
  ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;
  // The warnings that contain the text.
  std::vector<std::string> Containing(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& said : m_said)
      if (said.find(text) != std::string::npos) found.push_back(said);
    return found;
  }

 private:
  std::vector<std::string> m_said;
};

// The main window made, shown, opening the demo and resized: the zoom
// slider of the status bar is never squeezed below its own height, so
// the toolkit does not warn that it has no room to draw it.
TEST_F(WindowsTest, StartingAndResizingTheMainWindowLeavesTheZoomSliderRoomToDraw) {
  ToolkitWarnings warnings;
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  WaitForActivePageView();
  SizeFrame(700, 500);
  SizeFrame(1100, 800);
  PumpUntilIdle();
  // The zoom pane, the status bar's last.
  wxRect zoom;
  wxStatusBar* status = frame->GetStatusBar();
  ASSERT_TRUE(status->GetFieldRect(status->GetFieldsCount() - 1, zoom));
  EXPECT_EQ(
      CheckShot(SettledShot(wxRect(status->ClientToScreen(zoom.GetPosition()), zoom.GetSize())), "status-bar-zoom.png"),
      "");
  EXPECT_EQ(warnings.Containing("Negative content"), std::vector<std::string>{});
  EXPECT_EQ(warnings.Containing("GtkScale"), std::vector<std::string>{});
}

}  // namespace
