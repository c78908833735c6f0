// The main frame's commands without windows: every command of the menus
// with its state on an empty program, an open project and an open page;
// none is in a menu without a handler; and the handlers of the project
// and page commands over their dialogs' models.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvdocument/projectarchive.h"
#include "qvapp/app.h"
#include "actionspace_fixture.h"
#include "qvapp/appmsgbox.h"
#include "qvpageview/richpagemenu.h"
#include "qvpageview/richpagesession.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdemoproject/demoproject.h"
#include "qvcompile/runas.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageops.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjsettings.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/vscrolllist.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pagemenu.h"
#include "qvpropgrid/gridmenu.h"
#include "qvthemes/theme.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/pathname.h"
#include "qvsettings/profile.h"
#include "qvzip/zip.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/projectsheet.h"
#include "qvwinmodels/restree.h"
#include "qvwinmodels/soundmanager.h"
#include "qvwinmodels/toolstyles.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/kelvofontbar.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/docreportcommand.h"
#include "qvwinmodels/framecommands.h"
#include "qvcompile/remoteprops.h"
#include "qvwinmodels/pagefilesaveas.h"
#include "qvwinmodels/pastespecial.h"
#include "qvwinmodels/projectdialogs.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;

// The frame's windows as the commands see them, recording what was asked.
class FakeWindows : public IFrameWindows {
 public:
  bool IsPaneShown(const std::string& pane) override { return shown.count(pane) > 0; }
  void TogglePane(const std::string& pane) override {
    if (!shown.erase(pane)) shown.insert(pane);
    barCalls.push_back("toggle " + pane);
  }
  void KeepFloatingBarOnScreen(const std::string& pane) override { barCalls.push_back("on screen " + pane); }
  std::vector<std::string> barCalls;  // the bars' toggles and moves, in order
  bool IsStatusBarShown() override { return statusBar; }
  void ToggleStatusBar() override { statusBar = !statusBar; }
  qv::windows::CZKGFontBar* KelvoFontBar() override { return kelvoBar; }
  qv::windows::CZKGFontBar* kelvoBar = nullptr;
  bool IsLargeIcons() const override { return large; }
  void SetLargeIcons(bool on) override { large = on; }
  int GetPageTabCount() const override { return tabs; }
  int GetMinimizedPageWindowCount() const override { return minimizedWindows; }
  void ArrangePageWindows(UINT id) override { arranged.push_back(id); }
  void Zoom(UINT id) override { zoomed.push_back(id); }
  void ShowPreferences() override { dialogs.push_back("preferences"); }
  void ShowObjectDefaults() override { dialogs.push_back("object defaults"); }
  void ShowAbout() override { dialogs.push_back("about"); }
  void ShowDatabaseAbout() override { dialogs.push_back("database"); }
  bool RunSaveAsDialog(CPrjSaveAsModel& model) override {
    dialogs.push_back("save as");
    return saveAs ? saveAs(model) : false;
  }
  bool RunRenameDialog(CRenamePageModel& model) override {
    dialogs.push_back("rename");
    return rename ? rename(model) : false;
  }
  bool RunPageFileSaveAsDialog(qv::windows::CPageFileSaveAsModel& model) override {
    dialogs.push_back("save page as");
    return savePageAs ? savePageAs(model) : false;
  }
  bool RunProjectPropertiesSheet(qv::windows::CProjectPropSheetModel& sheet) override {
    dialogs.push_back("project properties");
    return properties ? properties(sheet) : false;
  }
  void RunRemotePropertiesDialog(qv::remote::CZDLProjPropertiesModel& model) override {
    dialogs.push_back("remote properties");
    if (remote) remote(model);
  }
  bool RunPasteSpecialDialog(CPasteSpecialModel& model) override {
    dialogs.push_back("paste special");
    return pasteSpecial ? pasteSpecial(model) : false;
  }
  void ShowPageTemplates() override { dialogs.push_back("page templates"); }
  void ShowHardButtonManager(CPrjDoc&) override { dialogs.push_back("hard button manager"); }
  bool RunDocumentationDialog(CPresentationModel& model) override {
    dialogs.push_back("project documentation");
    return documentation ? documentation(model) : false;
  }
  void ShowDocumentationReport(const CString& path) override { dialogs.push_back(path.GetString()); }
  bool RunRunAsDialog(qv::compile::CRunAsVelkor&) override {
    dialogs.push_back("run as");
    return false;
  }
  bool RunThemeLibrary(qv::themes::CThemeLibDialogModel& model) override {
    dialogs.push_back("theme library");
    return library ? library(model) : false;
  }
  bool RunThemeManager(qv::themes::CThemeMgrDialogModel& model) override {
    dialogs.push_back("theme manager");
    return manager ? manager(model) : false;
  }
  bool RunSoundManager(qv::windows::CSoundManagerModel& model) override {
    dialogs.push_back("sound manager");
    return sounds ? sounds(model) : false;
  }
  int ConfirmFileReplace(CConfirmFileReplaceModel& model) override {
    dialogs.push_back("replace");
    model.m_applyToAll = replaceAll;
    return replaceAnswer;
  }
  std::vector<CString> ChooseFiles(const CString& title, const CString& filter, const CString&,
                                   bool multiple) override {
    dialogs.push_back(title.GetString());
    fileFilter = filter;
    multipleFiles = multiple;
    return files;
  }
  qv::compile::CCompileLogWindow& CompileLog() override { return log; }
  qv::IProgressView* OpenProgressWindow(CCompileProgressModel& model) override {
    ++progressOpened;
    progress = &model;
    // The designer presses Cancel as soon as it works.
    if (cancelCompile) model.SetEventPump([&model] { model.RequestCancel(); });
    return &model;
  }
  void CloseProgressWindow() override { progress = nullptr; }
  bool IsControlKeyDown() override { return false; }
  bool IsRightControlKeyDown() override { return false; }
  void ShowFirmwareNotice(const CString&, const CString&) override {}
  void CloseMainWindow() override { closed = true; }

  std::set<std::string> shown{"Workspace", "ProjectTools"};
  bool statusBar = true, large = false, closed = false;
  int tabs = 0, minimizedWindows = 0;
  std::vector<UINT> arranged, zoomed;
  std::vector<std::string> dialogs;
  std::function<bool(CPrjSaveAsModel&)> saveAs;
  std::function<bool(CRenamePageModel&)> rename;
  std::function<bool(qv::windows::CPageFileSaveAsModel&)> savePageAs;
  std::function<bool(CPasteSpecialModel&)> pasteSpecial;
  std::function<bool(CPresentationModel&)> documentation;
  std::function<bool(qv::windows::CProjectPropSheetModel&)> properties;
  std::function<void(qv::remote::CZDLProjPropertiesModel&)> remote;
  std::function<bool(qv::themes::CThemeLibDialogModel&)> library;
  std::function<bool(qv::themes::CThemeMgrDialogModel&)> manager;
  std::function<bool(qv::windows::CSoundManagerModel&)> sounds;
  std::vector<CString> files;
  CString fileFilter;
  bool multipleFiles = false;
  int replaceAnswer = 0;
  bool replaceAll = false;
  qv::compile::CCompileLogWindow log;
  CCompileProgressModel* progress = nullptr;
  bool cancelCompile = false;
  int progressOpened = 0;
};

// What a document told its views, in order.
class DocumentEventRecorder : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { events.push_back(event); }
  bool Heard(qv::document::CDocumentEvent::Kind kind, const CPrjItem* page = nullptr) const {
    return std::any_of(events.begin(), events.end(), [&](const qv::document::CDocumentEvent& event) {
      return event.kind == kind && (!page || event.page == page);
    });
  }
  std::vector<qv::document::CDocumentEvent> events;
};

class FrameCommandsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    qv::ui::SetClipboardFolder(File("clipboard"));
  }
  void TearDown() override {
    view.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    qv::ui::SetClipboardFolder("");
    ShellTest::TearDown();
  }
  CommandContext Context() {
    CommandContext c;
    c.shell = shell.get();
    c.document = shell->GetActiveDocument();
    c.view = view.get();
    c.page = view ? view->GetPageItem() : page;
    c.windows = &windows;
    return c;
  }
  CPrjDoc* OpenDemo() {
    EXPECT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/demo.qvp")), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  // A page with a view of its own, as the tab on top has.
  void OpenPage(CPrjDoc* doc) {
    page = doc->FindPageByName(doc->GetFirstPageName());
    if (!page) page = doc->GetNthPage(0);
    view = std::make_unique<CPageView>(doc, page);
    windows.tabs = doc->GetPageCount();
  }
  qvui::CommandState State(UINT id) {
    CommandContext c = Context();
    return winmodelstest::LibraryActions().Update(id, &c);
  }
  // The Save As dialog aimed at a file of the folder "copies" and a panel
  // type of its list.
  void AimSaveAs(CPrjSaveAsModel& model, const char* fileName, const char* panelType) {
    model.SetFolder(Path("copies"));
    model.SetFileName(fileName);
    const std::vector<CString>& types = model.GetPanelTypes();
    const auto at = std::find(types.begin(), types.end(), CString(panelType));
    EXPECT_NE(at, types.end()) << panelType;
    model.SelectPanelType(static_cast<int>(at - types.begin()));
  }
  bool Run(UINT id) {
    CommandContext c = Context();
    return winmodelstest::LibraryActions().Run(id, &c);
  }

  std::unique_ptr<CQuorvelShell> shell;
  CQPCDocTemplate docTemplate;
  FakeWindows windows;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPageView> view;
};

// Every command the menus carry, in menu order.
std::vector<UINT> MenuCommands() {
  std::vector<UINT> ids;
  std::function<void(const std::vector<MenuEntry>&)> walk = [&](const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
      if (!entry.submenu.empty())
        walk(entry.entries);
      else if (entry.id != 0)
        ids.push_back(entry.id);
    }
  };
  for (const MenuDefinition& menu : MainMenu()) walk(menu.entries);
  return ids;
}

// The expected state of a menu command: enabled with no project, with the
// demo project open (panel QLT-5000), and with its first page in a view.
struct Expected {
  UINT id;
  bool empty, project, page;
};

TEST_F(FrameCommandsTest, EveryMenuCommandHasItsStateOnAnEmptyProgramAnOpenProjectAndAnOpenPage) {
  using namespace qv::views;
  const Expected table[] = {
      // File
      {cmd::kNew, true, true, true},
      {cmd::kOpen, true, true, true},
      {cmd::kImportArchive, true, true, true},
      {cmd::kImportProjectPackage, false, true, true},  // the open project's entry
      {cmd::kClose, false, true, true},
      {cmd::kSave, false, true, true},
      {cmd::kSaveAs, false, true, true},
      {cmd::kExportArchive, false, true, true},
      {cmd::kExportArchiveWithQvz, false, true, true},
      {cmd::kGenerateProjectDocument, false, true, true},
      {cmd::kGenerateDocFromPackage, true, true, true},  // always offered; refuses with a project open
      {cmd::kImportResources, false, true, true},
      {cmd::kImportSounds, false, true, true},
      {cmd::kPrint, false, false, true},
      {cmd::kPrintPreview, false, false, true},  // where the page prints, as Print
      {cmd::kPrintAllPages, false, true, true},  // every page, with or without its editor
      // Panel code 4 offers upload only for direct-upload models or where
      // the database shows it; without a project the program's upload.
      {cmd::kUploadMenu, true, false, false},
      {cmd::kFirstRecentFile, false, true, true},  // the demo is the last project opened
      {cmd::kFirstRecentFile + 1, false, false, false},
      {cmd::kFirstRecentFile + 2, false, false, false},
      {cmd::kFirstRecentFile + 3, false, false, false},
      {cmd::kFirstRecentFile + 4, false, false, false},
      {cmd::kExit, true, true, true},
      // Edit (undo and redo have nothing to take back yet)
      {cmd::kUndo, false, false, false},
      {cmd::kRedo, false, false, false},
      {cmd::kCut, false, false, false},
      {cmd::kCopy, false, false, false},
      {cmd::kPaste, false, false, false},         // nothing copied yet
      {cmd::kPasteSpecial, false, false, false},  // nothing copied yet
      {kCmdDelete, false, false, false},
      {cmd::kSelectAll, false, false, true},
      {cmd::kThemeStyle, false, false, false},      // a theme style needs a selection
      {cmd::kPageThemeStyle, false, false, false},  // the demo project has no theme
      // Click Assign: the page shown (the modes the wall panel has)
      {kCmdCaDigitalJoin, false, false, true},
      {kCmdCaAnalogJoin, false, false, true},
      {kCmdCaSerialJoin, false, false, true},
      {kCmdCaStateJoin, false, false, true},
      {kCmdCaScrollTextJoin, false, false, true},
      {kCmdCaFaceColor, false, false, true},
      {kCmdCaFrameColor, false, false, true},
      {kCmdCaTextColor, false, false, true},
      {kCmdCaBackColor, false, false, false},  // panel codes 2, 5 and 8 only
      {kCmdCaShape, false, false, true},
      {kCmdCaStyle, false, false, true},
      {kCmdCaFrameThickness, false, false, true},
      {kCmdCaFrameStyle, false, false, true},
      {kCmdCaPageFlip, false, false, true},
      {kCmdCaFont, false, false, true},
      {kCmdCaText, false, false, true},
      {kCmdCaTextStyle, false, false, true},
      {kCmdCaTransparentColor, false, false, true},
      {kCmdCaJoinNumber, false, false, true},
      {kCmdCaGraphic, false, false, true},
      {kCmdCaKelvoObjectJoin, false, false, true},
      {kCmdCaOff, false, false, true},
      {33178, false, false, true},  // Clear Join Numbers on Page: the page shown
      {33179, false, false, true},
      {33180, false, false, true},
      {33181, false, false, true},
      // Display (the page window's)
      {kCmdToggleGrid, false, false, true},
      {kCmdToggleSnap, false, false, true},
      {kCmdToggleRuler, false, false, true},
      {kCmdToggleJoinNumbers, false, false, true},
      {kCmdToggleGroupMarks, false, false, true},
      {kCmdRefresh, false, false, true},
      {kCmdToggleHighlightSubpages, false, false, true},
      {kCmdZoomQuarter, false, false, true},
      {kCmdZoomHalf, false, false, true},
      {kCmdZoom1, false, false, true},
      {kCmdZoom2, false, false, true},
      {kCmdZoom4, false, false, true},
      {kCmdToggleVideoGrid, false, false, false},  // the demo's panel has no video
      {kCmdListSubpages, false, false, true},
      // Layout > Depth: one object selected (none is on the page opened)
      {kCmdMoveToFront, false, false, false},
      {kCmdMoveToBack, false, false, false},
      {kCmdMoveForward, false, false, false},
      {kCmdMoveBackward, false, false, false},
      // Project
      {cmd::kNewPage, false, true, true},
      {cmd::kNewSubpage, false, true, true},
      {cmd::kNewPopupWindow, false, true, true},  // the wall panel has popup windows
      {cmd::kNewFolder, false, true, true},
      {cmd::kPageFromTemplate, false, true, true},  // the tree's page templates, for an active project
      {cmd::kCompileProject, false, true, true},
      {cmd::kProjectProperties, false, true, true},
      {cmd::kHardButtonManager, false, true, true},  // the demo's panel has hard keys
      {cmd::kJoinManager, false, true, true},        // a project with pages
      {cmd::kClearAllJoins, false, true, true},      // Clear Join Numbers on Project: pages to clear
      {cmd::kClearAnalogJoins, false, true, true},
      {cmd::kClearDigitalJoins, false, true, true},
      {cmd::kClearSerialJoins, false, true, true},
      {cmd::kClearKelvoObjectIds, false, false, false},  // Kelvo Graphics pages only
      {cmd::kClearImageCache, false, false, false},      // the demo has no converted pictures yet
      {cmd::kClearFontCache, false, false, false},
      {cmd::kRotateLayout, false, false, false},  // a rich page of a panel that turns only
      {cmd::kResetRotatedLayout, false, false, false},
      {cmd::kRunAs, false, false, false},  // QLT-5000 is no PC runtime
      {cmd::kRunAsDialog, false, false, false},
      {cmd::kMemoryUsage, false, true, true},
      {cmd::kPreviewProject, false, false, false},  // browser projects (panel code 2) only
      {cmd::kOpenAllPages, false, true, true},
      {cmd::kInsertRemap, false, false, false},  // panel code 3 or compiler type 5 only
      {cmd::kDeleteRemap, false, false, false},
      // Options
      {cmd::kShowWorkspace, true, true, true},
      {cmd::kPropertyGrid, true, true, true},
      {cmd::kMessageLog, true, true, true},
      {cmd::kControlBrowser, false, false, false},  // Kelvo Graphics projects only
      {cmd::kProjectTools, true, true, true},
      {cmd::kDrawingTools, true, true, true},
      {cmd::kLayoutTools, true, true, true},
      {cmd::kEditorBar, true, true, true},
      {cmd::kClickAssignBar, true, true, true},
      {cmd::kStatusBar, true, true, true},
      {cmd::kKelvoFontBar, true, true, true},
      {cmd::kSmallIcons, true, true, true},
      {cmd::kLargeIcons, true, true, true},
      {cmd::kObjectDisplay, false, true, true},  // panel codes 3, 4, 5 and 8; no panel is current at first
      {cmd::kPreferences, true, true, true},
      {cmd::kProjectDefaults, true, true, true},
      {cmd::kObjectDefaults, true, true, true},
      {cmd::kThemeLibrary, true, true, true},
      // Tools
      {cmd::kThemeManager, false, true, true},
      {cmd::kSoundManager, false, true, true},
      {cmd::kAddressBook, true, true, true},  // says so without the upload tool
      {cmd::kDefaultLayout, true, true, true},
      // Window
      {cmd::kCloseAll, false, false, true},
      {cmd::kMinimizeAll, false, false, true},
      {cmd::kCascade, false, false, true},
      {cmd::kTileHorz, false, false, true},
      {cmd::kTileVert, false, false, true},
      {cmd::kArrangeIcons, false, false, false},  // only with minimised page windows
      // Help
      {cmd::kHelpContents, true, true, true},
      {cmd::kHelp, true, true, true},
      {cmd::kWhatsNew, true, true, true},
      {cmd::kWebSite, true, true, true},
      {cmd::kDatabaseAbout, true, true, true},
      {cmd::kAbout, true, true, true},
  };
  std::map<UINT, Expected> expected;
  for (const Expected& e : table) expected.emplace(e.id, e);
  const std::vector<UINT> menu = MenuCommands();
  // The table lists every menu command, and nothing else.
  for (UINT id : menu) EXPECT_TRUE(expected.count(id)) << "not in the table: " << id;
  for (const Expected& e : table)
    EXPECT_NE(std::find(menu.begin(), menu.end(), e.id), menu.end()) << "not in a menu: " << e.id;

  auto check = [&](const char* situation, bool Expected::*state) {
    for (UINT id : menu) {
      if (!expected.count(id)) continue;
      const qvui::CommandState s = State(id);
      const bool enabled = !s.decided || s.enabled;
      EXPECT_EQ(enabled, expected.at(id).*state)
          << situation << ": " << id << " " << winmodelstest::LibraryActions().Find(id)->label;
    }
  };
  check("empty program", &Expected::empty);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(shell->GetActiveDocument(), demo);
  check("open project", &Expected::project);
  OpenPage(demo);
  ASSERT_NE(view, nullptr);
  check("open page", &Expected::page);
}

// The shell's commands that no menu carries are actions of the space too,
// which the shell runs and its rules decide: the tool bar's new page as
// New Page, the address book always, the design centre and the release
// notes as the shell leaves them.
TEST_F(FrameCommandsTest, TheShellsCommandsWithoutAMenuEntryAreActionsTheShellRuns) {
  const Expected table[] = {
      {cmd::kNewKelvoPage, false, true, true},
      {cmd::kDesignCenter, true, true, true},
      {cmd::kReleaseNotes, true, true, true},
      {cmd::kAddressBook, true, true, true},
  };
  const qvui::CommandRegistry& actions = winmodelstest::LibraryActions();
  for (const Expected& e : table) {
    EXPECT_NE(CQuorvelShell::FindAction(e.id), nullptr) << e.id;
    ASSERT_NE(actions.Find(e.id), nullptr) << e.id;
    EXPECT_TRUE(actions.HasHandler(e.id)) << e.id;
  }
  auto check = [&](const char* situation, bool Expected::*state) {
    for (const Expected& e : table) {
      const qvui::CommandState s = State(e.id);
      EXPECT_EQ(!s.decided || s.enabled, e.*state) << situation << ": " << actions.Find(e.id)->label;
    }
  };
  check("empty program", &Expected::empty);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  check("open project", &Expected::project);
  OpenPage(demo);
  check("open page", &Expected::page);
}

// The page commands of the page tabs' context menu (the project tree has
// its own): they act on the page of the tab on top.
TEST_F(FrameCommandsTest, ThePageTabsCommandsNeedAPageOnTop) {
  const Expected table[] = {
      {cmd::kCopyPage, false, false, true},   {cmd::kPastePage, false, false, false},  // nothing on the clipboard
      {cmd::kDeletePage, false, false, true}, {cmd::kRenamePage, false, false, true},
      {cmd::kSavePageAs, false, false, true}, {cmd::kMarkFirstPage, false, false, true},
  };
  const std::vector<UINT> menu = MenuCommands();
  auto check = [&](const char* situation, bool Expected::*state) {
    for (const Expected& e : table) {
      EXPECT_EQ(std::count(menu.begin(), menu.end(), e.id), 0) << "in the menus: " << e.id;
      const qvui::CommandState s = State(e.id);
      EXPECT_EQ(!s.decided || s.enabled, e.*state) << situation << ": " << e.id;
    }
  };
  check("empty program", &Expected::empty);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  check("open project", &Expected::project);
  OpenPage(demo);
  ASSERT_NE(view, nullptr);
  check("open page", &Expected::page);
}

// The walk over the one action space: every command of the registry has
// its handler and its enable rule, and every entry of the menu bar, the
// tool bars and the context menus names a command of the registry (an
// entry of an unknown or unhandled command fails here instead of dropping
// out of its menu unseen).
TEST_F(FrameCommandsTest, EveryActionHasAHandlerAndARuleAndEveryMenuAndBarEntryNamesOne) {
  // The program's commands are sound; the message log's menu names the
  // actions the frame's log tool brings, which the program has not.
  EXPECT_EQ(ActionSpaceFaults(winmodelstest::LibraryActions()),
            (std::vector<std::string>{
                "context menu Message Log: 33405 is no action", "context menu Message Log: 33238 is no action",
                "context menu Message Log: 57633 is no action", "context menu Message Log: 51407 is no action",
                "context menu Message Log: 33406 is no action"}));
  for (const MenuDefinition& menu : ContextMenus()) {
    EXPECT_FALSE(menu.entries.empty()) << menu.title;
    EXPECT_EQ(&ContextMenu(menu.title), &menu);
  }
  EXPECT_TRUE(ContextMenu("no such menu").entries.empty());
  // The context menus the libraries build over actions of the one
  // registry.
  EXPECT_EQ(ContextMenuFaults(winmodelstest::LibraryActions()), std::vector<std::string>());
  for (const ToolBarDefinition& bar : ToolBars())
    for (UINT id : bar.dropDowns)
      EXPECT_NE(std::find(bar.buttons.begin(), bar.buttons.end(), id), bar.buttons.end()) << bar.pane << " " << id;
  // A command that is disabled does not run (a key or a stale menu).
  EXPECT_FALSE(Run(cmd::kSave));
}

// What the walk finds in an action space with a fault planted in it: an
// action without a handler, without a rule or a check rule, and an entry
// of a menu or bar whose action has no handler.
TEST(FrameCommandsAttach, TheWalkNamesEveryPlantedFault) {
  qvui::CommandRegistry sound;
  for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All()) sound.Add(info);
  for (UINT id : {cmd::kLogCopy, cmd::kLogSelectAll, cmd::kLogClear, cmd::kLogClose, cmd::kLogHelp}) {
    qvui::CommandInfo log = ActionRecord(id, "log." + std::to_string(id), "Log", "", "", "");
    log.enabledWhen = FrameRule([](const CommandContext&) { return true; });
    log.run = FrameHandler([](CommandContext&) {});
    sound.Add(log);
  }
  ASSERT_EQ(ActionSpaceFaults(sound), std::vector<std::string>());
  const auto rule = FrameRule([](const CommandContext&) { return true; });
  const auto run = FrameHandler([](CommandContext&) {});
  struct Planted {
    std::function<void(qvui::CommandRegistry&)> plant;
    std::vector<std::string> faults;
  };
  const Planted cases[] = {
      {[&](qvui::CommandRegistry& r) {
         qvui::CommandInfo info(40000, "planted.nothing", "Nothing");
         info.enabledWhen = rule;
         r.Add(info);
       },
       {"no handler: 40000 planted.nothing"}},
      {[&](qvui::CommandRegistry& r) {
         qvui::CommandInfo info(40001, "planted.norule", "No Rule");
         info.run = run;
         r.Add(info);
       },
       {"no enable rule: 40001 planted.norule"}},
      {[&](qvui::CommandRegistry& r) {
         qvui::CommandInfo info(40002, "planted.nocheck", "No Check", "", "", "", "", qvui::CommandKind::kCheck);
         info.enabledWhen = rule;
         info.run = run;
         r.Add(info);
       },
       {"no check rule: 40002 planted.nocheck"}},
      // Save Project without its handler: its menu and bar entries say so.
      {[&](qvui::CommandRegistry& r) {
         qvui::CommandInfo info = *r.Find(cmd::kSave);
         info.run = nullptr;
         r.Remove(cmd::kSave);
         r.Add(info);
       },
       {"no handler: 57603 file.save", "&File: 57603 has no handler", "ProjectTools: 57603 has no handler"}},
      // The log's Help gone: its context menu names no action.
      {[&](qvui::CommandRegistry& r) { r.Remove(cmd::kLogHelp); }, {"context menu Message Log: 33406 is no action"}},
  };
  for (const Planted& planted : cases) {
    qvui::CommandRegistry actions = sound;
    planted.plant(actions);
    EXPECT_EQ(ActionSpaceFaults(actions), planted.faults);
  }
}

// The walk over the context menus the libraries build from the one
// registry, with a fault planted in the registry or in a menu's entries:
// an action without its handler, its enable rule or its check rule, and an
// entry of no action. A command both trees offer is one action, so its
// fault is found in both menus.
TEST(FrameCommandsAttach, TheContextMenusWalkNamesEveryPlantedFault) {
  const std::vector<LibraryMenu> menus = LibraryContextMenus();
  ASSERT_EQ(menus.size(), 5u);
  EXPECT_EQ(menus[0].title, "Page");
  EXPECT_EQ(menus[1].title, "Project Tree");
  EXPECT_EQ(menus[2].title, "Resource Tree");
  EXPECT_EQ(menus[3].title, "Property Grid");
  EXPECT_EQ(menus[4].title, "Rich Page");
  const qvui::CommandRegistry& sound = winmodelstest::LibraryActions();
  for (const LibraryMenu& menu : menus) {
    ASSERT_FALSE(menu.entries.empty()) << menu.title;
    EXPECT_EQ(MenuEntryFaults(menu.title, menu.entries, sound), std::vector<std::string>()) << menu.title;
  }
  // The action of the id taken out and put back changed.
  auto changed = [&sound](UINT id, std::function<void(qvui::CommandInfo&)> change) {
    qvui::CommandRegistry made = sound;
    qvui::CommandInfo info = *made.Find(id);
    change(info);
    made.Remove(id);
    made.Add(info);
    return made;
  };
  const auto noHandler = [](qvui::CommandInfo& i) { i.run = nullptr; };
  const auto noRule = [](qvui::CommandInfo& i) { i.enabledWhen = qvui::CommandRule(); };
  const auto checkWithoutRule = [](qvui::CommandInfo& i) {
    i.kind = qvui::CommandKind::kCheck;
    i.checkedWhen = qvui::CommandRule();
  };
  struct Planted {
    qvui::CommandRegistry actions;
    std::vector<std::string> faults;
  };
  const std::string compile = std::to_string(CResTreeModel::kCmdCompile);
  const Planted cases[] = {
      // An action of each menu without its handler.
      {changed(10, noHandler), {"context menu Page: 10 has no handler"}},
      // (An entry the menu offers in two places is found twice.)
      {changed(1757, noHandler), {"context menu Page: 1757 has no handler", "context menu Page: 1757 has no handler"}},
      {changed(CPrjTreeModel::kCmdPageLocked, noHandler), {"context menu Project Tree: 1712 has no handler"}},
      {changed(CPrjTreeModel::kCmdWidgetDontCompile, noHandler), {"context menu Project Tree: 1794 has no handler"}},
      {changed(CResTreeModel::kCmdReplaceFont, noHandler), {"context menu Resource Tree: 1729 has no handler"}},
      {changed(qv::propgrid::kGridCmdPaste, noHandler), {"context menu Property Grid: 1801 has no handler"}},
      {changed(CRichPageSession::kMenuShowGrid, noHandler), {"context menu Rich Page: 1761 has no handler"}},
      // The rich page's Delete Object and Lock/Unlock object are one
      // action each with the page menu's Delete and the project tree's
      // Update All Controls.
      {changed(CRichPageSession::kMenuDeleteObject, noHandler),
       {"context menu Page: 30 has no handler", "context menu Rich Page: 30 has no handler"}},
      {changed(CRichPageSession::kMenuLockObject, noRule),
       {"context menu Project Tree: 1777 has no enable rule", "context menu Rich Page: 1777 has no enable rule"}},
      {changed(CRichPageSession::kMenuSnapToGrid, checkWithoutRule),
       {"context menu Rich Page: 1762 has no check rule"}},
      // The project tree's Run Quiet Backup is the Compile and Run tool's.
      {changed(cmd::kRunQuietBackup, noHandler), {"context menu Project Tree: 1787 has no handler"}},
      // Compile Project, one action of both trees, without its rule.
      {changed(CResTreeModel::kCmdCompile, noRule),
       {"context menu Project Tree: " + compile + " has no enable rule",
        "context menu Resource Tree: " + compile + " has no enable rule"}},
      // The grid's Copy made a check action without a check rule.
      {changed(qv::propgrid::kGridCmdCopy, checkWithoutRule),
       {"context menu Property Grid: " + std::to_string(qv::propgrid::kGridCmdCopy) + " has no check rule"}},
  };
  for (const Planted& planted : cases) EXPECT_EQ(ContextMenuFaults(planted.actions), planted.faults);
  // The pop-ups of the trees and the page carry the actions' ids as the
  // toolkit's menu ids, which stay below 32767.
  for (const qvui::CommandInfo& info : ContextMenuActions()) EXPECT_LT(info.id, 0x7fffu) << info.id << " " << info.name;
  // An entry of the project tree's that names no action.
  std::vector<UINT> entries = menus[1].entries;
  entries.push_back(40000);
  EXPECT_EQ(MenuEntryFaults("Project Tree", entries, sound),
            std::vector<std::string>{"context menu Project Tree: 40000 is no action"});
}

// A rich page's container entry whose number the project tree's or the
// page's menu uses too is one action: while the container menu is open it
// shows the container's text, elsewhere the other menu's.
TEST(FrameCommandsAttach, ASharedNumberShowsTheTextOfTheMenuThatIsOpen) {
  const qvui::CommandRegistry& actions = winmodelstest::LibraryActions();
  qv::views::RichPageMenuContext situation;
  CommandContext onRichPage;
  onRichPage.richPageMenu = &situation;
  const CommandContext elsewhere;
  const struct {
    UINT id;
    std::string there, other;
  } cases[] = {
      {CRichPageSession::kMenuLockObject, "Lock//Unlock object", "Update All Controls"},
      {CRichPageSession::kMenuLockSelected, "Lock Selected Objects", "Convert to Kelvo Graphics"},
      {CRichPageSession::kMenuRuler, "Show//Hide Ruler", ""},
      {CRichPageSession::kMenuDeleteObject, "Delete Object", "&Delete"},
  };
  for (const auto& c : cases) {
    const qvui::CommandInfo* action = actions.Find(c.id);
    ASSERT_NE(action, nullptr) << c.id;
    EXPECT_EQ(actions.Update(c.id, &onRichPage).text, c.there) << c.id;
    const std::string other = actions.Update(c.id, &elsewhere).text;
    EXPECT_EQ(other.empty() ? action->label : other, c.other.empty() ? action->label : c.other) << c.id;
  }
}

namespace {

// An id or a name that two owners bring ("<id> <name>: <first> and
// <second>"): the frame's tool manager refuses the second and the frame
// is not made, while a registry filled here would keep the first unseen.
std::vector<std::string> SharedActions(const std::vector<ActionOwner>& owners) {
  std::vector<std::string> shared;
  std::map<UINT, std::string> byId;
  std::map<std::string, std::string> byName;
  for (const ActionOwner& owner : owners)
    for (const qvui::CommandInfo& info : owner.actions) {
      const std::string said = std::to_string(info.id) + " " + info.name + ": ";
      if (const auto [at, added] = byId.emplace(info.id, owner.name); !added)
        shared.push_back(said + at->second + " and " + owner.name);
      else if (const auto [named, fresh] = byName.emplace(info.name, owner.name); !fresh)
        shared.push_back(said + named->second + " and " + owner.name);
    }
  return shared;
}

}  // namespace

// Every action has one owner: the actions of each tool are apart from
// every other tool's, by id and by name (a row moved into a tool and left
// with another too is found here).
TEST(FrameCommandsAttach, EveryActionHasOneOwnerAmongTheFramesTools) {
  const std::vector<ActionOwner> owners = ToolActionSets();
  EXPECT_EQ(SharedActions(owners), std::vector<std::string>());
  // What the check finds when a tool brings an action of another owner's
  // again, by its id or under its name.
  struct Planted {
    qvui::CommandInfo action;
    std::string found;
  };
  const Planted cases[] = {
      {ActionRecord(cmd::kSave, "planted.save", "Save", "", "", ""), "57603 planted.save: project and planted"},
      {ActionRecord(40000, "edit.undo", "Undo", "", "", ""), "40000 edit.undo: page editing and planted"},
      {ActionRecord(qv::views::kCmdToggleGrid, "display.grid", "Grid", "", "", ""),
       std::to_string(qv::views::kCmdToggleGrid) + " display.grid: page editing and planted"},
  };
  for (const Planted& planted : cases) {
    std::vector<ActionOwner> with = owners;
    with.push_back({"planted", {planted.action}});
    EXPECT_EQ(SharedActions(with), std::vector<std::string>{planted.found}) << planted.action.name;
  }
}

// The page view's keys and its commands without a menu entry are actions
// of the one registry too, each under an id of its own that no other
// command of the program uses, handled by the page view; a key on a page
// runs the action of its id.
TEST_F(FrameCommandsTest, ThePageViewsKeyCommandsAreActionsOfTheirOwnThatRunOnThePage) {
  using namespace qv::views;
  const UINT keys[] = {
      kCmdObjectProperties, kCmdPropertiesKey,    kCmdMoveRight4,  kCmdMoveLeft4,        kCmdMoveUp4,
      kCmdMoveDown4,        kCmdMoveRight1,       kCmdMoveLeft1,   kCmdMoveUp1,          kCmdMoveDown1,
      kCmdWiden4,           kCmdLengthen4,        kCmdWiden1,      kCmdLengthen1,        kCmdNarrow4,
      kCmdNarrow1,          kCmdShorten4,         kCmdShorten1,    kCmdSelectNext,       kCmdSelectPrevious,
      kCmdUnselectAll,      kCmdUngroupAll,       kCmdGroup,       kCmdUngroup,          kCmdLockPosition,
      kCmdShowInactive,     kCmdShowActive,       kCmdToolEditBox, kCmdToolComboBox,     kCmdToolMediaPlayer,
      kCmdToolList,         kCmdPrintSetup,       kCmdPrintToFile, kCmdViewCompiledPage, kCmdGraphicsNormal,
      kCmdGraphicsLocked,   kCmdGraphicsStretched};
  const qvui::CommandRegistry& commands = winmodelstest::LibraryActions();
  for (UINT id : keys) {
    const qvui::CommandInfo* info = commands.Find(id);
    ASSERT_NE(info, nullptr) << id;
    EXPECT_EQ(info->name.rfind("view.", 0), 0u) << id << " is " << info->name;
    EXPECT_TRUE(commands.HasHandler(id)) << info->name;
  }
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  OpenPage(demo);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->GetPageObjects().empty());
  CDrawObj* first = view->GetPageObjects().front();
  view->SelectDrawObj(first);
  const CRect before = first->GetPosition();
  EXPECT_TRUE(Run(kCmdMoveRight4));
  EXPECT_EQ(first->GetPosition().left, before.left + 4);
  EXPECT_TRUE(Run(kCmdLockPosition));
  EXPECT_TRUE(first->IsLocked());
  EXPECT_TRUE(page->IsModified());
}

// An action neither the frame nor the page view handles gets no handler,
// so that the walk over the registry finds it (instead of the page view
// taking it and doing nothing); an action of the page view's gets the
// view's.
TEST(FrameCommandsAttach, AnActionNobodyHandlesIsLeftWithoutAHandler) {
  qvui::CommandInfo planted(40000, "planted.nothing", "Nothing");
  AttachFrameCommand(planted);
  EXPECT_FALSE(planted.run);
  qvui::CommandInfo viewAction(qv::views::kCmdMoveLeft4, "view.moveleft4", "Move Left");
  AttachFrameCommand(viewAction);
  EXPECT_TRUE(viewAction.run);
  EXPECT_FALSE(viewAction.enabledWhen.IsEmpty());
  EXPECT_TRUE(CPageView::HandlesCommand(qv::views::kCmdMoveLeft4));
  EXPECT_FALSE(CPageView::HandlesCommand(40000));
}

// With no page open, Display > Grid carries the new projects' default
// (Options > Project Defaults); over a page, the page's own flag.
TEST_F(FrameCommandsTest, TheGridsCheckMarkIsTheProjectDefaultUntilAPageIsOpen) {
  using qv::views::kCmdToggleGrid;
  CPrjData& defaults = shell->GetProjectSettings()->GetData();
  defaults.m_bGridVisible = 1;
  EXPECT_TRUE(State(kCmdToggleGrid).checked);
  defaults.m_bGridVisible = 0;
  EXPECT_FALSE(State(kCmdToggleGrid).checked);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_FALSE(State(kCmdToggleGrid).checked) << "a project but no page: still the default";
  OpenPage(demo);
  const bool pageGrid = page->GetShowGrid() != 0;
  EXPECT_EQ(State(kCmdToggleGrid).checked, pageGrid);
  ASSERT_TRUE(Run(kCmdToggleGrid));
  EXPECT_EQ(State(kCmdToggleGrid).checked, !pageGrid) << "the page's flag, not the default";
  EXPECT_EQ(defaults.m_bGridVisible, 0);
}

// The Kelvo Graphics font bar's buttons are the page views'; its text
// colour is for projects with container pages only. A toggle turns the
// bar's flag over even where no rich page takes it.
TEST_F(FrameCommandsTest, TheKelvoFontBarsButtonsNeedAPageViewAndItsColourARichProject) {
  qv::windows::CZKGFontBar bar;
  windows.kelvoBar = &bar;
  EXPECT_FALSE(State(cmd::kKelvoBold).enabled);
  EXPECT_FALSE(State(cmd::kKelvoGrowFont).enabled);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  OpenPage(demo);
  EXPECT_TRUE(State(cmd::kKelvoBold).enabled);
  EXPECT_TRUE(State(cmd::kKelvoAlignRight).enabled);
  EXPECT_TRUE(State(cmd::kKelvoShrinkFont).enabled);
  EXPECT_FALSE(State(cmd::kKelvoTextColor).enabled) << "the demo has no container pages";
  EXPECT_FALSE(bar.TextColorEnabled());
  EXPECT_FALSE(State(cmd::kKelvoBold).checked);
  ASSERT_TRUE(Run(cmd::kKelvoBold));
  EXPECT_TRUE(bar.IsBold());
  EXPECT_FALSE(State(cmd::kKelvoBold).checked) << "no rich page: nothing to show";
}

TEST_F(FrameCommandsTest, BarsWindowsAndDialogsAreAskedOfTheFrame) {
  ASSERT_TRUE(Run(cmd::kLayoutTools));
  EXPECT_TRUE(windows.shown.count("LayoutTools"));
  EXPECT_TRUE(State(cmd::kLayoutTools).checked);
  ASSERT_TRUE(Run(cmd::kStatusBar));
  EXPECT_FALSE(windows.statusBar);
  ASSERT_TRUE(Run(cmd::kLargeIcons));
  EXPECT_TRUE(State(cmd::kLargeIcons).checked);
  EXPECT_FALSE(State(cmd::kSmallIcons).checked);
  ASSERT_TRUE(Run(cmd::kAbout));
  ASSERT_TRUE(Run(cmd::kDatabaseAbout));
  ASSERT_TRUE(Run(cmd::kPreferences));
  EXPECT_EQ(windows.dialogs, (std::vector<std::string>{"about", "database", "preferences"}));
  // Page from Template... needs an active project; the frame shows the
  // project tree's manager.
  EXPECT_FALSE(Run(cmd::kPageFromTemplate));
  ASSERT_NE(OpenDemo(), nullptr);
  windows.dialogs.clear();
  ASSERT_TRUE(Run(cmd::kPageFromTemplate));
  EXPECT_EQ(windows.dialogs, std::vector<std::string>{"page templates"});
  windows.tabs = 3;
  ASSERT_TRUE(Run(cmd::kTileVert));
  EXPECT_EQ(windows.arranged, std::vector<UINT>{cmd::kTileVert});
  // Arrange Icons waits for a page window shrunk to its caption.
  EXPECT_FALSE(Run(cmd::kArrangeIcons));
  windows.minimizedWindows = 2;
  ASSERT_TRUE(Run(cmd::kArrangeIcons));
  EXPECT_EQ(windows.arranged, (std::vector<UINT>{cmd::kTileVert, cmd::kArrangeIcons}));
  ASSERT_TRUE(Run(cmd::kZoomIn));
  EXPECT_EQ(windows.zoomed, std::vector<UINT>{cmd::kZoomIn});
  // The control browser, put away and shown again, is brought onto the
  // screen after each toggle (a hidden one stays where it is).
  windows.shown.insert("ControlBrowser");
  windows.barCalls.clear();
  ASSERT_TRUE(Run(cmd::kControlBrowser));
  EXPECT_FALSE(windows.shown.count("ControlBrowser"));
  ASSERT_TRUE(Run(cmd::kShowWorkspace));
  EXPECT_EQ(windows.barCalls,
            (std::vector<std::string>{"toggle ControlBrowser", "on screen ControlBrowser", "toggle Workspace"}));
}

// The message log's menu: its commands are the log's (asked of the frame),
// Close puts a shown log away, and Help is offered only for a line the
// help explains.
// Project Properties of a handheld remote's project is the remote's own
// dialog, which the frame shows; what it commits is the project's. Other
// projects get the property sheet.
TEST_F(FrameCommandsTest, ProjectPropertiesOfARemotesProjectIsTheFramesRemoteDialog) {
  ASSERT_EQ(pnlSetCurrentPanelType("ZDL-500"), PNL_OK);
  std::filesystem::create_directories(File("projects"));
  CPrjDoc remote;
  remote.UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(remote.NewProjectOfType(Path("projects/Remote.qvp"), "ZDL-500"));
  windows.remote = [](qv::remote::CZDLProjPropertiesModel& model) {
    model.SetFavouritesSlot(11);
    model.CommitToProject();
  };
  EXPECT_EQ(ShowProjectProperties(remote, windows), 1);
  EXPECT_EQ(windows.dialogs, std::vector<std::string>{"remote properties"});
  EXPECT_EQ(remote.GetPrjData()->m_nFavouritesGroup, 11);
  // Left without a commit, the project stays as it was.
  windows.remote = [](qv::remote::CZDLProjPropertiesModel& model) { model.SetFavouritesSlot(3); };
  EXPECT_EQ(ShowProjectProperties(remote, windows), 0);
  EXPECT_EQ(remote.GetPrjData()->m_nFavouritesGroup, 11);

  windows.dialogs.clear();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(ShowProjectProperties(*demo, windows), 0);
  EXPECT_EQ(windows.dialogs, std::vector<std::string>{"project properties"});
}

// ---- A project of the PC runtime is edited as one of the wall panel --------------------------

constexpr const char* kRuntimePanel = "VELKOR";
constexpr const char* kWallPanel = "QLT-5000";

// What a page holds, for comparing two projects: every object's kind,
// place, join, first inactive text and font (face, height, weight, italic
// and underline), in the page's order, and whether it is selected.
std::string PageLook(const CPageView& view) {
  std::ostringstream out;
  const std::vector<CDrawObj*> selected = view.GetSelectedObjects();
  for (CDrawObj* object : view.GetPageObjects()) {
    const CRect r = object->GetPosition();
    out << object->GetClassID() << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " join "
        << object->GetMainJoin();
    CDrawObjPropStateList* states = object->GetInactiveStateList();
    if (CDrawObjPropState* state = states ? states->GetFirstState() : nullptr) {
      out << " '" << state->GetText().GetString() << "'";
      if (const LOGFONTA* font = state->GetFont())
        out << " " << font->lfFaceName << " " << font->lfHeight << " " << font->lfWeight << " "
            << static_cast<int>(font->lfItalic) << static_cast<int>(font->lfUnderline);
    }
    if (std::find(selected.begin(), selected.end(), object) != selected.end()) out << " selected";
    out << "\n";
  }
  return out.str();
}

class RuntimeEditing : public FrameCommandsTest {
 protected:
  void SetUp() override {
    FrameCommandsTest::SetUp();
    // Delete takes the objects without its question.
    WritePrivateProfileString("Application", "ExpertMode", "True", GetQuorvelApp().GetIniFilePath());
    std::filesystem::create_directories(File("edit"));
    for (const char* panel : {kRuntimePanel, kWallPanel}) Write(panel);
  }
  static std::string FileOf(const char* panel) { return std::string("edit/") + panel + ".qvp"; }
  // The panel's project: a page "Main" of 800 x 600 with two push buttons
  // (joins 11 and 12, texts "One" and "Two") and a text below them.
  void Write(const char* panel) {
    const CString path = Path(FileOf(panel));
    CPrjDoc written;
    ASSERT_TRUE(written.NewProjectOfType(path, panel));
    written.GetPrjData()->m_nPageWidth = 800;
    written.GetPrjData()->m_nPageHeight = 600;
    CPrjItem* main = written.CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    main->SetPageSize(800, 600);
    const struct {
      int type;
      CRect place;
      int join;
      const char* text;
    } objects[] = {{20, CRect(40, 40, 160, 90), 11, "One"},
                   {20, CRect(220, 60, 300, 130), 12, "Two"},
                   {5, CRect(40, 200, 260, 230), 0, "Below"}};
    for (const auto& o : objects) {
      CDrawObj* object =
          CQWNObjectFactory().NewObject(o.type, TRUE, o.place.left, o.place.top, o.place.right, o.place.bottom);
      ASSERT_NE(object, nullptr);
      object->SetMainJoin(o.join);
      object->GetInactiveStateList()->GetFirstState()->SetText(o.text);
      main->GetObjectList()->AddTail(object);
    }
    written.SetFirstPage("Main", FALSE);
    ASSERT_TRUE(written.OnSaveDocument(path));
  }
  // The panel's project opened as it was written (what was open before is
  // closed), its page in a view with its three objects selected.
  CPrjDoc* Open(const char* panel) {
    view.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->CloseQuietly();
    if (shell->OpenProjectFile(Path(FileOf(panel))) != CQuorvelShell::kOpened) return nullptr;
    CPrjDoc* doc = shell->GetLastOpenedDocument();
    page = doc->FindPageByName("Main");
    if (!page) return nullptr;
    view = std::make_unique<CPageView>(doc, page);
    const std::vector<CDrawObj*> objects = view->GetPageObjects();
    if (objects.size() != 3) return nullptr;
    for (CDrawObj* object : objects) view->SelectDrawObj(object, TRUE);
    windows.tabs = doc->GetPageCount();
    windows.dialogs.clear();
    messages.clear();
    return doc;
  }
  // Every command's state, as the menus and bars show it.
  std::map<UINT, std::string> States() {
    std::map<UINT, std::string> states;
    for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All()) {
      const qvui::CommandState s = State(info.id);
      states[info.id] = std::string(!s.decided || s.enabled ? "offered" : "greyed") + (s.checked ? ", checked" : "") +
                        (s.text.empty() ? "" : ", '" + s.text + "'");
    }
    return states;
  }
};

// The commands whose state follows what the two panels have apart from
// their pages: the state on the PC runtime and on the wall panel.
struct PanelDifference {
  UINT id;
  const char* runtime;
  const char* wall;
  const char* why;
};
const PanelDifference kPanelDifferences[] = {
    {cmd::kRunAs, "offered", "greyed", "the PC runtime's projects run in the runtime program"},
    {cmd::kRunAsDialog, "offered", "greyed", "the same"},
    {cmd::kHardButtonManager, "greyed", "offered", "the wall panel has hard keys"},
    {qv::views::kCmdToggleVideoGrid, "offered", "greyed", "the PC runtime shows video windows"},
    {32890, "greyed", "offered", "dates are no object kind of the runtime's display list"},
    {33234, "greyed", "offered", "nor are the handheld remotes' RF indicators"},
    {33233, "greyed", "offered", "and batteries"},
    {33264, "greyed", "offered", "and the older families' scrolling lists"},
    {qv::views::kCmdToolList, "greyed", "offered", "nor their lists"},
    {qv::views::kCmdToolSubpage, "greyed", "offered",
     "a reference needs a subpage that is compiled: the wall panel's project has its system bar, the runtime's none"},
};

// Every command of the program, with a page shown and its objects
// selected, then with objects copied: a project of the PC runtime offers
// what a project of the wall panel offers, but for the panels' own facts.
TEST_F(RuntimeEditing, EveryCommandIsOfferedAsOnTheWallPanelButForThePanelsOwnFacts) {
  std::map<UINT, const PanelDifference*> differences;
  for (const PanelDifference& d : kPanelDifferences) differences[d.id] = &d;
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "objects copied" : "objects selected");
    std::map<const char*, std::map<UINT, std::string>> states;
    for (const char* panel : {kRuntimePanel, kWallPanel}) {
      ASSERT_NE(Open(panel), nullptr) << panel;
      if (copied) {
        ASSERT_TRUE(Run(cmd::kCopy)) << panel;
      }
      states[panel] = States();
    }
    for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All()) {
      // The recent projects name the two projects, opened one after the other.
      if (info.id >= cmd::kFirstRecentFile && info.id < cmd::kFirstRecentFile + 5) continue;
      const std::string runtime = states[kRuntimePanel][info.id], wall = states[kWallPanel][info.id];
      if (const auto d = differences.find(info.id); d != differences.end()) {
        EXPECT_EQ(runtime, d->second->runtime) << info.name << ": " << d->second->why;
        EXPECT_EQ(wall, d->second->wall) << info.name << ": " << d->second->why;
      } else {
        EXPECT_EQ(runtime, wall) << info.name << " " << info.label;
      }
    }
  }
}

// Every editing command run on the page of each panel's project: it runs
// on both and leaves the same page, asks the frame the same and says the
// same.
TEST_F(RuntimeEditing, EveryEditingCommandGivesThePageTheSameResultOnBothPanels) {
  std::vector<UINT> commands = {cmd::kCut,
                                cmd::kCopy,
                                cmd::kPaste,
                                qv::views::kCmdDelete,
                                cmd::kSelectAll,
                                33178,
                                33179,
                                33180,
                                33181,
                                cmd::kBold,
                                cmd::kItalic,
                                cmd::kUnderline,
                                cmd::kProjectProperties,
                                cmd::kJoinManager,
                                cmd::kOpenAllPages,
                                cmd::kImportResources,
                                cmd::kGenerateProjectDocument};
  // Every layout and click-assign command, but the control background
  // colour, which only panels of codes 2, 5 and 8 take.
  for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All())
    if ((info.name.rfind("layout.", 0) == 0 || info.name.rfind("assign.", 0) == 0) && info.name != "assign.backcolor")
      commands.push_back(info.id);
  for (UINT id : commands) {
    const qvui::CommandInfo* info = winmodelstest::LibraryActions().Find(id);
    ASSERT_NE(info, nullptr) << id;
    SCOPED_TRACE(info->name);
    std::map<std::string, std::string> results;
    for (const char* panel : {kRuntimePanel, kWallPanel}) {
      CPrjDoc* doc = Open(panel);
      ASSERT_NE(doc, nullptr) << panel;
      // Paste takes what was copied before it.
      if (id == cmd::kPaste) {
        ASSERT_TRUE(Run(cmd::kCopy)) << panel;
      }
      const bool ran = Run(id);
      std::string result = std::string(ran ? "ran" : "did not run") + (State(id).checked ? ", checked" : "") + "\n" +
                           PageLook(*view) + "undo: " + State(cmd::kUndo).text + "\n";
      for (const std::string& dialog : windows.dialogs) result += "asked: " + dialog + "\n";
      for (const std::string& message : messages) result += "said: " + message + "\n";
      results[panel] = result;
    }
    EXPECT_EQ(results[kRuntimePanel], results[kWallPanel]);
    EXPECT_EQ(results[kRuntimePanel].rfind("ran", 0), 0u) << results[kRuntimePanel];
  }
}

}  // namespace

namespace {

// The files below a folder with their bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace

class FrameCompileTest : public FrameCommandsTest {
 protected:
  // The runtime demo for the PC runtime, saved and open.
  CPrjDoc* OpenRuntimeDemo() {
    const CString path = Path("runtime/demo.qvp");
    std::filesystem::create_directories(File("runtime"));
    {
      CPrjDoc document;
      EXPECT_TRUE(document.NewProjectOfType(path, "VELKOR"));
      qv::demo::BuildRoomControlDemo(document);
      EXPECT_TRUE(document.OnSaveDocument(document.GetPathName()));
    }
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
};

TEST_F(FrameCompileTest, CompileProjectShowsItsProgressAndLogAndACancelledCompileLeavesTheOutputAsItWas) {
  CPrjDoc* demo = OpenRuntimeDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(State(cmd::kCompileProject).enabled);
  EXPECT_EQ(winmodelstest::LibraryActions().Find(cmd::kCompileProject)->accelerator, "F12");
  CommandContext c = Context();
  ASSERT_EQ(CompileProject(c), 1);
  EXPECT_EQ(windows.progressOpened, 1);
  EXPECT_EQ(windows.progress, nullptr);  // closed again
  const std::vector<CString>& lines = windows.log.GetLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().Left(25), "---------- Compiling for ");
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const CString& l) { return l.Find("---------- Successful ----------") >= 0; }));
  const std::map<std::string, std::string> before = FilesBelow(File("runtime"));
  ASSERT_GT(before.size(), 2u);

  // The page of the project changes; the compile is cancelled.
  CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
  ASSERT_NE(first, nullptr);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 300, 300, 380, 340);
  button->SetPageItem(first);
  ASSERT_EQ(first->AddObject(button), 1);
  ASSERT_TRUE(demo->OnSaveDocument(demo->GetProjectFilePath())) << (messages.empty() ? "" : messages.back());
  std::map<std::string, std::string> saved = FilesBelow(File("runtime"));
  windows.cancelCompile = true;
  c = Context();
  CompileProject(c);
  EXPECT_TRUE(std::any_of(windows.log.GetLines().begin(), windows.log.GetLines().end(),
                          [](const CString& l) { return l.Find("---------- Canceled ----------") >= 0; }));
  // The package the runtime opens and its stamp stay the last good
  // compile's. (The runtime family empties its working folder, whose files
  // the package holds, when a compile begins.)
  std::map<std::string, std::string> after = FilesBelow(File("runtime"));
  auto outputOnly = [](std::map<std::string, std::string> files) {
    std::erase_if(files, [](const auto& file) { return file.first.find(".xexe/") != std::string::npos; });
    return files;
  };
  EXPECT_EQ(outputOnly(after), outputOnly(saved));
  ASSERT_TRUE(after.count(File("runtime/demo.qvz")));
  EXPECT_EQ(after.at(File("runtime/demo.qvz")), before.at(File("runtime/demo.qvz")));
}

// An output file that another program holds locked stops the compile
// with the reason, and the output stays as it was.
TEST_F(FrameCompileTest, AnOutputFileInUseStopsTheCompileWithItsReason) {
  const CString path = Path("wall/demo.qvp");
  std::filesystem::create_directories(File("wall"));
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(path, "QLT-5000"));
    qv::demo::BuildRoomControlDemo(document);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  CommandContext c = Context();
  ASSERT_EQ(CompileProject(c), 1);
  // The file the compile writes.
  CPathName written(demo->GetProjectFilePath());
  qv::compile::CProjectCompiler(*demo, nullptr).BuildCompileOutputPath(written);
  const std::string output = written.GetPath().GetString();
  ASSERT_TRUE(std::filesystem::exists(output)) << output;
  const std::map<std::string, std::string> before = FilesBelow(File("wall"));
  const int fd = ::open(output.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // The check comes before the log is cleared: the lines of this compile
  // follow the first one's.
  const size_t first = windows.log.GetLines().size();
  c = Context();
  EXPECT_EQ(CompileProject(c), 0);
  ::close(fd);
  const std::vector<CString> lines(windows.log.GetLines().begin() + static_cast<std::ptrdiff_t>(first),
                                   windows.log.GetLines().end());
  const std::string expected =
      "Could not create output files. " + output + " is in used. Please close the file and compile project again.";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CString& l) { return l.Find(expected.c_str()) >= 0; }))
      << (lines.empty() ? "" : lines.back().GetString());
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const CString& l) { return l.Find("---------- Successful ----------") >= 0; }));
  const std::map<std::string, std::string> after = FilesBelow(File("wall"));
  for (const auto& [name, bytes] : before) {
    if (name.find(".log") == std::string::npos) {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
}

namespace {

// A small picture file.
void WritePng(const std::string& path, int width, int height) {
  qv::image::Image image(width, height, qv::image::Rgba{200, 40, 40, 255});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodePng(image, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A WAVE file of PCM, 16 bits, mono, 22050 Hz lasting the milliseconds.
void WriteWave(const std::string& path, int milliseconds) {
  const unsigned rate = 22050, bytesPerSecond = rate * 2;
  const unsigned data = bytesPerSecond * static_cast<unsigned>(milliseconds) / 1000;
  std::vector<unsigned char> b;
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  text("RIFF");
  put(36 + data, 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(bytesPerSecond, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(data, 4);
  b.resize(b.size() + data, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

int ResourceCount(CPrjDoc& doc, int type) {
  int n = 0;
  CPrjDocIterator it(&doc);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    if (item->GetType() == type) ++n;
  return n;
}

int SoundObjectCount(CPrjDoc& doc) {
  CPrjItem* page = doc.FindSoundManagerPage();
  return page ? static_cast<int>(page->GetDrawObjList()->GetCount()) : 0;
}

}  // namespace

// File > Import Archive: one archive is chosen, unpacked into a folder of
// its name beside it, and the project it holds opened from there.
TEST_F(FrameCommandsTest, ImportArchiveOpensTheProjectTheArchiveHolds) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  const CString source = demo->GetProjectFilePath();
  const int pages = demo->GetPageCount();
  ASSERT_TRUE(qv::document::ArchiveProject(*demo, source, FALSE).written);
  demo->OnCloseDocument();
  ASSERT_TRUE(GetQuorvelApp().GetProjectList().empty());

  // Cancel opens nothing.
  windows.files.clear();
  ASSERT_TRUE(Run(cmd::kImportArchive));
  EXPECT_EQ(windows.dialogs.back(), "Import Archive");
  EXPECT_EQ(windows.fileFilter, "Project Archive (*.qva)|*.qva||");
  EXPECT_FALSE(windows.multipleFiles);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());

  windows.files = {Path("projects/demo.qva")};
  ASSERT_TRUE(Run(cmd::kImportArchive));
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  CPrjDoc* archived = GetQuorvelApp().GetProjectList().front();
  EXPECT_EQ(std::filesystem::path(archived->GetProjectFilePath().GetString()),
            std::filesystem::path(File("projects/demo/demo.qvp")));
  EXPECT_EQ(archived->GetPageCount(), pages);
  EXPECT_EQ(qv::GetProfileText(shell->GetIniFilePath(), "Folders", "LastProjectFolder"),
            CPathName(Path("projects/demo.qva")).GetDirectory());
}

TEST_F(FrameCommandsTest, ImportAddsThePicturesAndSoundsAsOneUndoStepEach) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // What the project reports reaches `reports`, not a box.
  std::vector<std::string> reports;
  shell->GetProjectContext().report = [&reports](const CString& text, UINT) { reports.push_back(text.GetString()); };
  std::filesystem::create_directories(File("in"));
  std::filesystem::create_directories(File("in2"));
  WritePng(File("in/badge.png"), 8, 6);
  WriteWave(File("in/chime.wav"), 400);
  WriteWave(File("in/long.wav"), 12000);
  std::ofstream(File("in/notes.txt")) << "no picture";
  const int images = ResourceCount(*demo, CResourceItem::kImage);
  const int undoSteps = demo->GetUndoHistory()->GetUndoCount();

  windows.files = {Path("in/badge.png"), Path("in/notes.txt")};
  ASSERT_TRUE(Run(cmd::kImportResources));
  EXPECT_EQ(windows.dialogs.back(), "Select Resource(s) to Import");
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kImage), images + 1);
  CResourceItem* badge = demo->FindResource(CResourceItem::kImage, "BADGE.PNG");
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(badge->GetImageResource(), nullptr);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), ".TXT images not supported in this project");
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoSteps + 1);

  // The sounds: the short one comes in as a resource and a sound of the
  // sound manager; the long one is refused naming it.
  windows.files = {Path("in/chime.wav"), Path("in/long.wav")};
  ASSERT_TRUE(Run(cmd::kImportSounds));
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kSound), 1);
  ASSERT_NE(demo->FindSoundManagerPage(), nullptr);
  EXPECT_EQ(SoundObjectCount(*demo), 1);
  ASSERT_FALSE(reports.empty());
  EXPECT_NE(reports.back().find("long.wav is longer than 10 seconds"), std::string::npos) << reports.back();
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoSteps + 2);

  // Undo takes the sound out with its sound, then the picture; redo puts
  // them back.
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kSound), 0);
  EXPECT_EQ(SoundObjectCount(*demo), 0);
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "badge.png"), nullptr);
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "badge.png"), badge);
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kSound), 1);
  EXPECT_EQ(SoundObjectCount(*demo), 1);

  // A picture of a name the project holds replaces it only when confirmed.
  WritePng(File("in2/badge.png"), 16, 12);
  windows.files = {Path("in2/badge.png")};
  windows.replaceAnswer = 0;
  ASSERT_TRUE(Run(cmd::kImportResources));
  EXPECT_EQ(windows.dialogs.back(), "replace");
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "badge.png")->GetImageResource()->GetWidth(), 8);
  windows.replaceAnswer = IDOK;
  ASSERT_TRUE(Run(cmd::kImportResources));
  CResourceItem* replaced = demo->FindResource(CResourceItem::kImage, "badge.png");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->GetImageResource()->GetWidth(), 16);
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kImage), images + 1);
  // The replacement is one step: undo brings the old picture back, redo
  // the new one.
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoSteps + 3);
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "badge.png"), badge);
  EXPECT_EQ(badge->GetImageResource()->GetWidth(), 8);
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kImage), images + 1);
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "badge.png"), replaced);
  EXPECT_EQ(replaced->GetImageResource()->GetWidth(), 16);
  shell->GetProjectContext().report = nullptr;
}

// A grid row's "<Import Swf...>": the Flash movies chosen in the dialog
// (its one filter, the remembered folder "Swf") come in as one undo step,
// their names back in the order chosen; a file that holds no movie is
// refused naming it, and a movie of a name the project holds is replaced
// only when the designer agrees (declined, the project keeps its own).
TEST_F(FrameCommandsTest, TheGridsSwfImportAddsTheChosenMoviesAsOneUndoStep) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  std::vector<std::string> reports;
  shell->GetProjectContext().report = [&reports](const CString& text, UINT) { reports.push_back(text.GetString()); };
  std::filesystem::create_directories(File("movies"));
  std::filesystem::create_directories(File("movies2"));
  std::ofstream(File("movies/intro.swf"), std::ios::binary) << "FWS\x09 movie";
  std::ofstream(File("movies/shared.rsl"), std::ios::binary) << "CWS\x0a library";
  std::ofstream(File("movies/fake.swf"), std::ios::binary) << "not a movie";
  std::ofstream(File("movies2/intro.swf"), std::ios::binary) << "FWS\x0a, newer";
  const int undoSteps = demo->GetUndoHistory()->GetUndoCount();
  CommandContext c = Context();

  windows.files = {Path("movies/intro.swf"), Path("movies/fake.swf"), Path("movies/shared.rsl")};
  EXPECT_EQ(SelectSwfFilesToImport(c), (std::vector<CString>{"intro.swf", "shared.rsl"}));
  EXPECT_EQ(windows.dialogs.back(), "Select Resource(s) to Import");
  EXPECT_EQ(windows.fileFilter, "All Swf Files (*.SWF,*.RSL)|*.swf;*.rsl||");
  EXPECT_TRUE(windows.multipleFiles);
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kFlash), 2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("fake.swf is not a valid SWF file"), std::string::npos) << reports[0];
  EXPECT_EQ(shell->GetSwfFolderSetting(), Path("movies"));
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoSteps + 1);
  CResourceItem* intro = demo->FindResource(CResourceItem::kFlash, "intro.swf");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->GetData().size(), 10u);

  // Declined, the movie stays; agreed, the file takes its place.
  windows.files = {Path("movies2/intro.swf")};
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(SelectSwfFilesToImport(c), std::vector<CString>{"intro.swf"});
  EXPECT_EQ(demo->FindResource(CResourceItem::kFlash, "intro.swf"), intro);
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kFlash), 2);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(SelectSwfFilesToImport(c), std::vector<CString>{"intro.swf"});
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kFlash), 2);
  EXPECT_EQ(demo->FindResource(CResourceItem::kFlash, "intro.swf")->GetData().size(), 11u);
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoSteps + 2);

  // Undo takes the replacement back, then the two movies.
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(demo->FindResource(CResourceItem::kFlash, "intro.swf")->GetData().size(), 10u);
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(ResourceCount(*demo, CResourceItem::kFlash), 0);
  // Cancelled, nothing is chosen.
  windows.files.clear();
  EXPECT_TRUE(SelectSwfFilesToImport(c).empty());
  shell->GetProjectContext().report = nullptr;
  answer = nullptr;
}

// A picture a page's background shows takes a new file, imported over it
// or chosen as its replacement, as one undo step: a new resource in its
// place, under the file's name, is the background's (undo brings the old
// picture and its name back to the background, redo the new one).
TEST_F(FrameCommandsTest, APictureABackgroundShowsTakesANewFileInItsPlaceAsOneUndoStep) {
  struct Road {
    const char* name;
    bool import;       // Import Resources over it, else the replace of its menu
    const char* file;  // the new file
  };
  for (const Road& road :
       {Road{"import over it", true, "new/wall.png"}, Road{"replace from its menu", false, "new/stone.png"}}) {
    SCOPED_TRACE(road.name);
    CPrjDoc* demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    std::filesystem::create_directories(File("old"));
    std::filesystem::create_directories(File("new"));
    WritePng(File("old/wall.png"), 8, 6);
    WritePng(File(road.file), 16, 12);
    windows.files = {Path("old/wall.png")};
    ASSERT_TRUE(Run(cmd::kImportResources));
    CResourceItem* wall = demo->FindResource(CResourceItem::kImage, "wall.png");
    ASSERT_NE(wall, nullptr);
    CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
    ASSERT_NE(first, nullptr);
    CResContainer& back = first->GetPageData()->GetResContainer();
    back.SetResourceName("wall.png");
    back.BindOwnedByPage(first, wall);
    const std::vector<BYTE> oldBytes = wall->GetData();
    const int images = ResourceCount(*demo, CResourceItem::kImage);
    const int steps = demo->GetUndoHistory()->GetUndoCount();
    demo->SetProjectModified(FALSE, TRUE);

    if (road.import) {
      windows.files = {Path(road.file)};
      windows.replaceAnswer = IDOK;
      ASSERT_TRUE(Run(cmd::kImportResources));
    } else {
      ASSERT_TRUE(ReplaceProjectImageFile(*demo, *wall, Path(road.file)));
    }
    const CString name = CPathName(Path(road.file)).GetFileName();
    CResourceItem* fresh = demo->FindResource(CResourceItem::kImage, name);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetImageResource(), nullptr);
    EXPECT_EQ(fresh->GetImageResource()->GetWidth(), 16);
    EXPECT_EQ(back.GetResourceItem(), fresh);
    EXPECT_EQ(back.GetResourceName(), name);
    EXPECT_EQ(fresh->GetPageRefCount(first), 1);
    if (!road.import) {
      EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "wall.png"), nullptr);
    }
    EXPECT_EQ(ResourceCount(*demo, CResourceItem::kImage), images);
    EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
    EXPECT_TRUE(demo->IsModified());
    const std::vector<BYTE> newBytes = fresh->GetData();
    ASSERT_NE(newBytes, oldBytes);

    ASSERT_TRUE(Run(cmd::kUndo));
    EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "wall.png"), wall);
    if (!road.import) {
      EXPECT_EQ(demo->FindResource(CResourceItem::kImage, name), nullptr);
    }
    EXPECT_EQ(wall->GetData(), oldBytes);
    EXPECT_EQ(wall->GetSourcePath(), Path("old/wall.png"));
    EXPECT_EQ(back.GetResourceItem(), wall);
    EXPECT_EQ(back.GetResourceName(), "wall.png");
    EXPECT_EQ(ResourceCount(*demo, CResourceItem::kImage), images);
    ASSERT_TRUE(Run(cmd::kRedo));
    EXPECT_EQ(demo->FindResource(CResourceItem::kImage, name), fresh);
    EXPECT_EQ(fresh->GetData(), newBytes);
    EXPECT_EQ(fresh->GetSourcePath(), Path(road.file));
    EXPECT_EQ(back.GetResourceItem(), fresh);
    EXPECT_EQ(back.GetResourceName(), name);
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  }
}

TEST_F(FrameCommandsTest, PageCommandsCopyPasteDeleteAndRenameTheTabsPage) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  OpenPage(demo);
  const CString name = page->GetPageName();
  const int pages = demo->GetPageCount();
  EXPECT_FALSE(State(cmd::kPastePage).enabled);
  ASSERT_TRUE(Run(cmd::kCopyPage));
  EXPECT_TRUE(State(cmd::kPastePage).enabled);
  // The views hear of the page that came from the project itself.
  DocumentEventRecorder heard;
  heard.ListenTo(demo);
  ASSERT_TRUE(Run(cmd::kPastePage));
  EXPECT_EQ(demo->GetPageCount(), pages + 1);
  EXPECT_TRUE(heard.Heard(qv::document::CDocumentEvent::kPageAdded));

  // Rename: the dialog's rules decide; the name follows with one step.
  windows.rename = [](CRenamePageModel& model) {
    EXPECT_EQ(model.GetTitle(), "Rename Page");
    model.SetNewName("Lobby|1");  // refused: OK stays disabled
    EXPECT_FALSE(model.IsOkEnabled());
    model.SetNewName("Lobby");
    EXPECT_TRUE(model.IsOkEnabled());
    return model.Accept();
  };
  using Event = qv::document::CDocumentEvent;
  // Each change below is told by the project as it is made: the command,
  // its undo and its redo.
  auto told = [&](Event::Kind kind, const CPrjItem* of) {
    const bool was = heard.Heard(kind, of);
    heard.events.clear();
    return was;
  };
  heard.events.clear();
  ASSERT_TRUE(Run(cmd::kRenamePage));
  EXPECT_EQ(page->GetPageName(), "Lobby");
  EXPECT_TRUE(told(Event::kPageRenamed, page));
  EXPECT_EQ(demo->FindPageByName(name), nullptr);
  EXPECT_NE(std::find(messages.begin(), messages.end(), std::string(names::PageCharactersMessage().GetString())),
            messages.end());
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(page->GetPageName(), name);
  EXPECT_TRUE(told(Event::kPageRenamed, page));
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_EQ(page->GetPageName(), "Lobby");
  EXPECT_TRUE(told(Event::kPageRenamed, page));

  // The first page (the renamed one) has the command checked; another
  // page becomes the first page.
  EXPECT_EQ(demo->GetFirstPageName(), "Lobby");
  EXPECT_TRUE(State(cmd::kMarkFirstPage).checked);
  CPrjItem* renamed = page;
  CPrjDocIterator every(demo);
  for (CPrjItem* other = every.GetFirstPage(); other; other = every.GetNextPage())
    if (other != renamed && !other->IsSubpage() && !other->IsWindowLayout() && !other->IsPopupWindow() &&
        other->GetPageData()->m_bCompile && !other->IsSoundManagerPage())
      page = other;
  ASSERT_NE(page, renamed);
  view = std::make_unique<CPageView>(demo, page);
  EXPECT_FALSE(State(cmd::kMarkFirstPage).checked);
  ASSERT_TRUE(Run(cmd::kMarkFirstPage));
  EXPECT_EQ(demo->GetFirstPageName(), page->GetPageName());
  EXPECT_TRUE(State(cmd::kMarkFirstPage).checked);
  // Both pages' tree marks change: the one that stopped being first too.
  EXPECT_TRUE(heard.Heard(Event::kPageLabelChanged, renamed));
  EXPECT_TRUE(told(Event::kPageLabelChanged, page));
  page = renamed;
  view = std::make_unique<CPageView>(demo, page);

  // Delete (the project asks; the test answers Yes) and undo it.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  view.reset();
  ASSERT_TRUE(Run(cmd::kDeletePage));
  EXPECT_EQ(demo->FindPageByName("Lobby"), nullptr);
  EXPECT_TRUE(told(Event::kPageRemoved, renamed));
  page = nullptr;
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_NE(demo->FindPageByName("Lobby"), nullptr);
  EXPECT_TRUE(told(Event::kPageAdded, renamed));
}

// Save Page As: Cancel changes nothing; a taken name is refused by the
// dialog's rules; the copy under a new name opens and goes with one Undo.
TEST_F(FrameCommandsTest, SavePageAsCopiesTheTabsPageUnderTheNameTakenAsOneStep) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  OpenPage(demo);
  const CString name = page->GetPageName();
  const int pages = demo->GetPageCount();
  std::vector<CString> shownPages;
  shell->SetPageViewOpener([&shownPages](CPrjDoc&, CPrjItem& shown) { shownPages.push_back(shown.GetPageName()); });
  ASSERT_TRUE(Run(cmd::kSavePageAs));
  EXPECT_EQ(windows.dialogs.back(), "save page as");
  EXPECT_EQ(demo->GetPageCount(), pages);
  EXPECT_TRUE(shownPages.empty());

  windows.savePageAs = [&](qv::windows::CPageFileSaveAsModel& model) {
    EXPECT_EQ(std::count(model.GetEntries().begin(), model.GetEntries().end(), name), 1);
    model.SetNewName(name);
    EXPECT_FALSE(model.IsOkEnabled());
    model.SetNewName(name + " Copy");
    EXPECT_TRUE(model.IsOkEnabled());
    return model.Accept();
  };
  DocumentEventRecorder heard;
  heard.ListenTo(demo);
  ASSERT_TRUE(Run(cmd::kSavePageAs));
  CPrjItem* copy = demo->FindPageByName(name + " Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(heard.Heard(qv::document::CDocumentEvent::kPageAdded, copy));
  EXPECT_NE(copy, page);
  // Every object comes along but an embedded application's placeholder,
  // which stands for the project's one record and is never duplicated.
  int copied = 0;
  for (POSITION at = page->GetDrawObjList()->GetHeadPosition(); at;)
    if (static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(at))->GetClassID() != 30) ++copied;
  EXPECT_EQ(copy->GetObjectList()->GetCount(), copied);
  EXPECT_EQ(demo->GetPageCount(), pages + 1);
  EXPECT_EQ(demo->GetActivePageItem(), copy);
  EXPECT_EQ(shownPages, (std::vector<CString>{name + " Copy"}));
  EXPECT_EQ(demo->FindPageByName(name), page);

  view.reset();
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(demo->FindPageByName(name + " Copy"), nullptr);
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_NE(demo->FindPageByName(name + " Copy"), nullptr);
  shell->SetPageViewOpener({});

  // The project's one system bar is not copied.
  CPrjItem* bar = demo->FindPageByName("System Bar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsSystemBar());
  page = bar;
  EXPECT_FALSE(State(cmd::kSavePageAs).enabled);
}

TEST_F(FrameCommandsTest, SaveAsSavesACopyForAnotherPanelTypeAndMakesItActive) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  const CString source = demo->GetProjectFilePath();
  // Cancel: nothing written.
  ASSERT_TRUE(Run(cmd::kSaveAs));
  EXPECT_EQ(windows.dialogs.back(), "save as");
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // The dialog's model opens on the project and its panel type.
  std::filesystem::create_directories(File("copies"));
  windows.saveAs = [this](CPrjSaveAsModel& model) {
    EXPECT_EQ(model.GetFileName(), "demo.qvp");
    EXPECT_EQ(model.GetSelectedPanelType(), "QLT-5000");
    // The project's own path is refused while it is open.
    EXPECT_FALSE(model.Accept());
    EXPECT_EQ(messages.back(), names::kSameAsOriginal);
    AimSaveAs(model, "lobby   ", "QLT-6000");
    return model.Accept();
  };
  ASSERT_TRUE(Run(cmd::kSaveAs));
  const CString copy = Path("copies/lobby.qvp");
  EXPECT_TRUE(std::filesystem::exists(File("copies/lobby.qvp")));
  CPrjDoc* active = shell->GetActiveDocument();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->GetProjectFilePath(), copy);
  EXPECT_EQ(active->GetPanelType(), "QLT-6000");
  // The source closed (the default setting), unchanged on disk.
  EXPECT_EQ(shell->FindOpenProject(source), nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

// A project of a second program, open beside the shell's: the size and
// device chosen in its Save As dialog go to its own program, which makes
// the copy, and the shell's program hears none of them. A copy refused for
// its panel type leaves no size pending for the next project made.
TEST_F(FrameCommandsTest, TheSaveAsChoiceGoesToTheProgramOfTheProjectSaved) {
  CQuorvelApp other;
  other.SetIniFilePath(Path("other.ini"));
  CQPCDocTemplate otherTemplate;
  qv::document::ProjectContext otherContext;
  otherContext.program = &other;
  otherContext.modelHost = &other;
  std::vector<std::string> reports;
  otherContext.report = [&reports](const CString& text, UINT) { reports.push_back(text.GetString()); };
  otherTemplate.UseProjectContext(&otherContext);
  other.SetDocTemplate(&otherTemplate);
  CQuorvelApp& mine = GetQuorvelApp();
  mine.m_strDeviceName = "untouched";
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/mine.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* source = qv::document::OpenProjectFile(other, WriteDemoProject("projects/theirs.qvp"));
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(&source->GetProgram(), &other);

  std::filesystem::create_directories(File("copies"));
  windows.saveAs = [this](CPrjSaveAsModel& model) {
    AimSaveAs(model, "phone", "Norvane App");
    EXPECT_TRUE(model.IsDeviceListShown());
    model.SelectDevice(0);
    return model.Accept();
  };
  CommandContext c;
  c.document = source;
  c.windows = &windows;
  SaveProjectAs(c);
  // The wall panel's project does not become an app's.
  EXPECT_EQ(source->GetSaveAsResult(), nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{"Quorvel cannot convert this project to panel type Norvane App."});
  // The phone's size went to the project's own program, and is no longer
  // pending once the copy was refused.
  EXPECT_EQ(other.m_nPendingWidth, 480);
  EXPECT_EQ(other.m_nPendingHeight, 800);
  EXPECT_FALSE(other.m_bPendingCustomSize);
  // The shell's program was given neither the size nor the device.
  EXPECT_FALSE(mine.m_bPendingCustomSize);
  EXPECT_EQ(mine.m_nPendingWidth, 0);
  EXPECT_EQ(mine.m_strDeviceName, "untouched");

  while (!other.GetProjectList().empty()) other.GetProjectList().back()->OnCloseDocument();
  other.SetDocTemplate(nullptr);
  otherTemplate.UseProjectContext(nullptr);
  mine.m_strDeviceName.Empty();
}

TEST_F(FrameCommandsTest, TheThemeLibraryOpensAtTheRememberedPanelTypeAndRemembersTheOneItEndsOn) {
  std::filesystem::create_directories(File("library"));
  shell->SetThemePath(Path("library"), TRUE);
  {
    CTheme library;
    library.SetProgramThemes(&shell->ProgramThemes());
    library.SetPanelTypeName("QLT-5000");
    library.SetName("Blue");
    library.BuildObjectTypes();
    library.CreateDefaultStyles();
    ASSERT_TRUE(library.Save());
  }
  const CString ini = shell->GetIniFilePath();
  std::vector<CString> themes;
  CString openedAt;
  windows.library = [&](qv::themes::CThemeLibDialogModel& model) {
    openedAt = model.GetPanelType();
    model.Open();
    themes.clear();
    for (INT_PTR i = 0; i < model.GetThemeNames().GetSize(); ++i) themes.push_back(model.GetThemeNames()[i]);
    model.ChoosePanelType("QLT-6000");
    model.OK();
    return true;
  };
  // Nothing remembered yet: the library opens at QLT-5000.
  ASSERT_TRUE(Run(cmd::kThemeLibrary));
  EXPECT_EQ(openedAt, "QLT-5000");
  EXPECT_EQ(themes, std::vector<CString>{"Blue"});
  EXPECT_EQ(qv::GetProfileText(ini, "ThemeManager", "DefaultPanelType", ""), "QLT-6000");
  // The next time at the panel type it ended on; the active project's
  // panel type is the current one again afterwards.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  windows.library = [&](qv::themes::CThemeLibDialogModel& model) {
    openedAt = model.GetPanelType();
    model.Open();
    model.Cancel();
    return false;
  };
  ASSERT_TRUE(Run(cmd::kThemeLibrary));
  EXPECT_EQ(openedAt, "QLT-6000");
  char current[81] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_EQ(CString(current), demo->GetPanelType());
  EXPECT_EQ(windows.dialogs, (std::vector<std::string>{"theme library", "theme library"}));
}

// Two programs' shells, each with its theme library: the Theme Library
// command opens on the library of the shell it runs for, and the folder the
// user browses to there becomes that program's, the other's staying as it
// was.
TEST_F(FrameCommandsTest, TheThemeLibraryShowsAndMovesOnlyTheLibraryOfTheShellItRunsFor) {
  auto second = MakeShell();
  struct Program {
    CQuorvelShell* shell;
    const char* folder;
    const char* theme;
  };
  const Program programs[] = {{shell.get(), "first", "Blue"}, {second.get(), "second", "Amber"}};
  for (const Program& p : programs) {
    std::filesystem::create_directories(File(p.folder));
    p.shell->SetThemePath(Path(p.folder), TRUE);
    CTheme library;
    library.SetProgramThemes(&p.shell->ProgramThemes());
    library.SetPanelTypeName("QLT-5000");
    library.SetName(p.theme);
    library.BuildObjectTypes();
    library.CreateDefaultStyles();
    ASSERT_TRUE(library.Save());
  }
  std::filesystem::create_directories(File("picked/QLT-5000"));
  CString location;
  std::vector<CString> themes;
  bool browse = true;
  windows.library = [&](qv::themes::CThemeLibDialogModel& model) {
    model.Open();
    location = model.GetLocation();
    themes.clear();
    for (INT_PTR i = 0; i < model.GetThemeNames().GetSize(); ++i) themes.push_back(model.GetThemeNames()[i]);
    if (browse) {
      model.GetHooks().browseFolder = [&](const CString&, const CString&) { return Path("picked"); };
      model.Browse();
    }
    model.OK();
    return true;
  };
  const auto run = [&](CQuorvelShell& owner) {
    CommandContext c = Context();
    c.shell = &owner;
    return winmodelstest::LibraryActions().Run(cmd::kThemeLibrary, &c);
  };
  ASSERT_TRUE(run(*shell));
  EXPECT_EQ(location, Path("first"));
  EXPECT_EQ(themes, std::vector<CString>{"Blue"});
  EXPECT_EQ(shell->GetThemePath(), Path("picked"));
  EXPECT_EQ(second->GetThemePath(), Path("second"));
  EXPECT_TRUE(second->ProgramThemes().IsThemePathTemporary());
  browse = false;
  ASSERT_TRUE(run(*second));
  EXPECT_EQ(location, Path("second"));
  EXPECT_EQ(themes, std::vector<CString>{"Amber"});
  EXPECT_EQ(shell->GetThemePath(), Path("picked"));
}

TEST_F(FrameCommandsTest, TheThemeManagerGivesTheProjectALibraryThemeAsOneUndoStep) {
  std::filesystem::create_directories(File("library"));
  shell->SetThemePath(Path("library"), TRUE);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  {
    CTheme library;
    library.SetProgramThemes(&shell->ProgramThemes());
    library.SetPanelTypeName(demo->GetPanelType());
    library.SetName("Blue");
    library.BuildObjectTypes();
    library.CreateDefaultStyles();
    ASSERT_TRUE(library.Save());
  }
  std::vector<CString> choices;
  windows.manager = [&](qv::themes::CThemeMgrDialogModel& model) {
    model.Open();
    choices = model.GetThemeChoices();
    model.ChooseTheme("Blue");
    return model.OK() == qv::themes::CThemeMgrDialogModel::Closing::kClosed;
  };
  // Yes to setting the theme, No to the backup.
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Do you want to set the selected theme as your project theme?" ? IDYES : IDNO;
  };
  const CString before = demo->GetThemeMgr()->GetProjectThemeName();
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  DocumentEventRecorder heard;
  heard.ListenTo(demo);
  ASSERT_TRUE(Run(cmd::kThemeManager));
  EXPECT_EQ(choices, (std::vector<CString>{"None", "Blue"}));
  // Every page the theme restyled tells its views so.
  CPrjDocIterator pages(demo);
  for (CPrjItem* restyled = pages.GetFirstPage(); restyled; restyled = pages.GetNextPage())
    EXPECT_TRUE(std::any_of(heard.events.begin(), heard.events.end(), [&](const qv::document::CDocumentEvent& event) {
      return event.kind == qv::document::CDocumentEvent::kObjectChanged && event.page == restyled && !event.object &&
             event.update == ViewUpdate::kEverything;
    })) << restyled->GetPageName().GetString();
  const std::string title(CPathName(demo->GetProjectFilePath()).GetFileTitle().GetString());
  const CString applied(("Blue for " + title).c_str());
  EXPECT_EQ(demo->GetThemeMgr()->GetProjectThemeName(), applied);
  ASSERT_NE(demo->GetThemeMgr()->GetProjectTheme(), nullptr);
  EXPECT_TRUE(demo->IsModified());
  // One undo step, undone and redone.
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(demo->GetThemeMgr()->GetProjectThemeName(), before);
  ASSERT_TRUE(Run(cmd::kRedo));
  EXPECT_EQ(demo->GetThemeMgr()->GetProjectThemeName(), applied);
  // A manager closed with Cancel leaves no step.
  windows.manager = [](qv::themes::CThemeMgrDialogModel& model) {
    model.Open();
    model.Cancel();
    return false;
  };
  ASSERT_TRUE(Run(cmd::kThemeManager));
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
}

namespace {

class PasteSpecialCommand : public FrameCommandsTest {
 protected:
  // The demo open at its first page in a view: the page's first push
  // button with a digital join.
  CDrawObj* OpenDemoButton() {
    demo = OpenDemo();
    if (!demo) return nullptr;
    OpenPage(demo);
    for (CDrawObj* object : view->GetPageObjects())
      if (object->GetClassID() == 20 && object->GetMainJoin() != 0) return object;
    return nullptr;
  }
  CPrjDoc* demo = nullptr;
};

TEST_F(PasteSpecialCommand, AsksForTheOffsetsThenPastesTheCopyWithThemAsOneStep) {
  CDrawObj* button = OpenDemoButton();
  ASSERT_NE(button, nullptr);
  const int join = button->GetMainJoin();
  EXPECT_EQ(winmodelstest::LibraryActions().MenuText(*winmodelstest::LibraryActions().Find(cmd::kPasteSpecial)),
            "Paste Special...\tCtrl+Shift+V");
  EXPECT_EQ(winmodelstest::LibraryActions().FindByAccelerator("Ctrl+Shift+V"), cmd::kPasteSpecial);
  // Nothing copied: no paste special.
  EXPECT_FALSE(State(cmd::kPasteSpecial).enabled);
  view->SelectDrawObj(button, FALSE);
  ASSERT_TRUE(Run(cmd::kCopy));
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), demo);
  EXPECT_TRUE(State(cmd::kPasteSpecial).enabled);

  // Cancel pastes nothing and leaves the offsets alone.
  const size_t objects = view->GetPageObjects().size();
  const int steps = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;
  windows.pasteSpecial = [](CPasteSpecialModel& model) {
    model.ValidateOffsetText(CPasteSpecialModel::kDigital, "55");
    return false;
  };
  ASSERT_TRUE(Run(cmd::kPasteSpecial));
  EXPECT_EQ(view->GetPageObjects().size(), objects);
  EXPECT_EQ(demo->GetPasteDigitalJoinOffset(), 0);

  // OK with 100 in Digital Join: the copy's digital join is 100 more, the
  // original keeps its own; one undo takes the copy back.
  windows.pasteSpecial = [](CPasteSpecialModel& model) {
    EXPECT_EQ(model.GetText(CPasteSpecialModel::kDigital), "0");
    model.ValidateOffsetText(CPasteSpecialModel::kDigital, "100");
    model.Accept();
    return true;
  };
  DocumentEventRecorder heard;
  heard.ListenTo(demo);
  ASSERT_TRUE(Run(cmd::kPasteSpecial));
  EXPECT_TRUE(heard.Heard(qv::document::CDocumentEvent::kObjectAdded, page));
  EXPECT_EQ(demo->GetPasteDigitalJoinOffset(), 100);
  EXPECT_EQ(demo->GetPasteSerialJoinOffset(), 0);
  EXPECT_EQ(demo->GetPasteAnalogJoinOffset(), 0);
  ASSERT_EQ(view->GetPageObjects().size(), objects + 1);
  CDrawObj* pasted = view->GetPageObjects().back();
  EXPECT_NE(pasted, button);
  EXPECT_EQ(pasted->GetMainJoin(), join + 100);
  EXPECT_EQ(button->GetMainJoin(), join);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), steps + 1);
  ASSERT_TRUE(Run(cmd::kUndo));
  EXPECT_EQ(view->GetPageObjects().size(), objects);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), steps);

  // The dialog opens again on the offsets the document keeps.
  windows.pasteSpecial = [](CPasteSpecialModel& model) {
    EXPECT_EQ(model.GetOffset(CPasteSpecialModel::kDigital), 100);
    EXPECT_EQ(model.GetText(CPasteSpecialModel::kDigital), "100");
    return false;
  };
  ASSERT_TRUE(Run(cmd::kPasteSpecial));
}

TEST_F(PasteSpecialCommand, IsDisabledOnATemplateAndWithoutObjectsOnTheClipboard) {
  CDrawObj* button = OpenDemoButton();
  ASSERT_NE(button, nullptr);
  view->SelectDrawObj(button, FALSE);
  ASSERT_TRUE(Run(cmd::kCopy));
  ASSERT_TRUE(State(cmd::kPasteSpecial).enabled);
  // The objects gone from the clipboard (another program took it).
  qv::ui::ClearClipboardData(qv::model::kObjectClipboardFormat);
  EXPECT_FALSE(State(cmd::kPasteSpecial).enabled);
  ASSERT_TRUE(Run(cmd::kCopy));
  // Nor onto a page locked from the project tree.
  page->GetPageData()->m_bLocked = 1;
  EXPECT_FALSE(State(cmd::kPasteSpecial).enabled);
  EXPECT_FALSE(State(cmd::kPaste).enabled);
  page->GetPageData()->m_bLocked = 0;
  EXPECT_TRUE(State(cmd::kPasteSpecial).enabled);
  demo->SetDocTypeName("Template");
  EXPECT_FALSE(State(cmd::kPasteSpecial).enabled);
}

}  // namespace

namespace {

TEST_F(FrameCommandsTest, ExportArchiveWithQvzTakesTheCompiledFileAndLeavesThePreferenceOff) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPathName compiled(demo->GetProjectFilePath());
  compiled.SetExtension("qvz");
  std::ofstream(compiled.GetPath().GetString(), std::ios::binary) << "compiled";
  CPathName archive(demo->GetProjectFilePath());
  archive.SetExtension("qva");
  const CString ini = shell->GetIniFilePath();
  qv::WriteProfileText(ini, "Properties", "IncludeQvz", "1");
  auto entries = [&] {
    std::vector<std::string> names;
    qv::zip::Reader reader;
    EXPECT_TRUE(reader.Open(archive.GetPath().GetString()));
    for (const auto& entry : reader.Entries()) names.push_back(entry.name);
    return names;
  };
  const std::string title(CPathName(demo->GetProjectFilePath()).GetFileTitle().GetString());
  ASSERT_TRUE(Run(cmd::kExportArchiveWithQvz));
  EXPECT_EQ(entries(), (std::vector<std::string>{title + ".qvp", title + ".qvz"}));
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "IncludeQvz", ""), "0");
  ASSERT_FALSE(windows.log.GetLines().empty());
  EXPECT_EQ(windows.log.GetLines()[0], "---------- DONE ----------");
  // Without the preference the plain export holds the project alone.
  ASSERT_TRUE(Run(cmd::kExportArchive));
  EXPECT_EQ(entries(), (std::vector<std::string>{title + ".qvp"}));
}

}  // namespace

namespace {

// File > Generate Project Document...: the dialog's choices reach the
// report and the settings; the report is shown where it was written.
TEST_F(FrameCommandsTest, GenerateProjectDocumentWritesTheReportOfTheChosenPagesAndShowsIt) {
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/quorvel.xsl", File("data/quorvel.xsl"));
  CPrjDoc* doc = OpenDemo();
  ASSERT_NE(doc, nullptr);
  CAppSettingValues& values = shell->GetAppSettings()->GetSettingValues();
  values.m_bDisplayJoins = 0;
  values.m_bDisplayGroups = 1;
  for (int& v : values.m_bDisplayReport) v = 1;
  EXPECT_TRUE(State(cmd::kGenerateProjectDocument).enabled);
  CString chosen;
  windows.documentation = [&](CPresentationModel& model) {
    EXPECT_FALSE(model.GetJoins());
    EXPECT_FALSE(model.IsOkEnabled());
    model.SetPageSelected(0, true);
    chosen = model.GetPages()[0];
    model.SetJoins(true);
    model.SetSection(CPresentationModel::kAnalog, false);
    model.SetSection(CPresentationModel::kGraphics, false);
    return true;
  };
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  ASSERT_TRUE(Run(cmd::kGenerateProjectDocument));
  const std::string report = File("projects/demo.doc/demo.htm");
  ASSERT_EQ(messages,
            (std::vector<std::string>{"The project's documentation file has been created at '" + report + "'."}));
  EXPECT_EQ(windows.dialogs.back(), report);
  EXPECT_EQ(styles.back() & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  std::ifstream in(File("projects/demo.doc/demo.xml"));
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(xml.find("<name>" + std::string(chosen.GetString()) + "</name>"), std::string::npos);
  EXPECT_EQ(std::count(xml.begin(), xml.end(), '\n') > 10, true);
  EXPECT_EQ(xml.find("<color>red</color>"), std::string::npos) << "the analog objects were left out";
  EXPECT_NE(xml.find("<join>"), std::string::npos) << "the dialog's join choice serves the report";
  // The sections go back into the settings; the join display and the group
  // marks stay as they were.
  EXPECT_EQ(values.m_bDisplayReport[CPresentationModel::kAnalog], 0);
  EXPECT_EQ(values.m_bDisplayReport[CPresentationModel::kDigital], 1);
  EXPECT_EQ(values.m_bDisplayJoins, 0);
  EXPECT_EQ(values.m_bDisplayGroups, 1);
  EXPECT_FALSE(GetQuorvelApp().m_bSaveAs);
}

TEST_F(FrameCommandsTest, GenerateProjectDocumentCancelledOrQuietLeavesTheSettingsAsTheRulesSay) {
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/quorvel.xsl", File("data/quorvel.xsl"));
  ASSERT_NE(OpenDemo(), nullptr);
  CAppSettingValues& values = shell->GetAppSettings()->GetSettingValues();
  for (int& v : values.m_bDisplayReport) v = 0;
  values.m_bDisplayGroups = 1;
  // Cancel: nothing written, nothing changed.
  windows.documentation = [](CPresentationModel& model) {
    model.SelectAll();
    model.SetSection(CPresentationModel::kSerial, true);
    return false;
  };
  ASSERT_TRUE(Run(cmd::kGenerateProjectDocument));
  EXPECT_FALSE(std::filesystem::exists(File("projects/demo.doc")));
  for (int v : values.m_bDisplayReport) EXPECT_EQ(v, 0);
  EXPECT_EQ(values.m_bDisplayGroups, 1);
  // Quiet: no dialog; joins and six sections on, the graphics as they were.
  windows.dialogs.clear();
  SetQuietMode(1);
  ASSERT_TRUE(Run(cmd::kGenerateProjectDocument));
  SetQuietMode(0);
  EXPECT_TRUE(windows.dialogs.empty());
  EXPECT_TRUE(std::filesystem::exists(File("projects/demo.doc/demo.htm")));
  for (int i = 0; i < CPresentationModel::kGraphics; ++i) EXPECT_EQ(values.m_bDisplayReport[i], 1) << i;
  EXPECT_EQ(values.m_bDisplayReport[CPresentationModel::kGraphics], 0);
  EXPECT_EQ(values.m_bDisplayJoins, 1);
  EXPECT_EQ(values.m_bDisplayGroups, 1);
}

// A configuration tool that records the busy states and the report notices it hears.
class ReportHearingTool : public CConfigToolLink {
 public:
  explicit ReportHearingTool(std::vector<std::string>* heard) : m_heard(heard) {}
  void NotifyBusyStateChanged(BOOL busy) override { m_heard->push_back(busy ? "busy" : "idle"); }
  void NotifyHideFunctionDialog() override { m_heard->push_back("hide"); }
  void NotifyShowFunctionDialog(int) override { m_heard->push_back("show"); }
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyProjectDocsGenerated() override { m_heard->push_back("docs"); }

 private:
  std::vector<std::string>* m_heard;
};

TEST_F(FrameCommandsTest, GenerateProjectDocumentTellsALinkedToolInsteadOfShowingTheNotice) {
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/quorvel.xsl", File("data/quorvel.xsl"));
  ASSERT_NE(OpenDemo(), nullptr);
  std::vector<std::string> heard;
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<ReportHearingTool>(&heard));
  windows.documentation = [&](CPresentationModel& model) {
    EXPECT_FALSE(heard.empty()) << "the program is busy while the dialog runs";
    model.SelectAll();
    return true;
  };
  windows.dialogs.clear();
  const bool ran = Run(cmd::kGenerateProjectDocument);
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
  ASSERT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::exists(File("projects/demo.doc/demo.htm")));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(windows.dialogs, std::vector<std::string>{"project documentation"}) << "the report is the tool's to show";
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "docs"), 1);
  EXPECT_EQ(heard.back(), "docs");
}

}  // namespace

namespace {

TEST_F(FrameCommandsTest, SoundManagerStoresTheAudioJoinsOrTheKeyClickSwitchOfThePanel) {
  // A QLT-5000 project: the three joins of the dialog go to the project.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  demo->GetPrjData()->m_nDigitalJoin2 = 21;
  windows.sounds = [](qv::windows::CSoundManagerModel& model) {
    EXPECT_EQ(model.GetJoinNumber(qv::windows::CSoundManagerModel::kSoundPlaying), 21);
    EXPECT_TRUE(model.AreJoinBoxesEnabled());
    model.Initialize();
    EXPECT_TRUE(model.ChangeJoin(qv::windows::CSoundManagerModel::kMuteSounds, "22"));
    model.Accept();
    return true;
  };
  ASSERT_TRUE(Run(cmd::kSoundManager));
  EXPECT_EQ(windows.dialogs.back(), "sound manager");
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin2, 21);
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin3, 22);
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin4, 0);
  // Cancel stores nothing.
  windows.sounds = [](qv::windows::CSoundManagerModel& model) {
    model.Initialize();
    model.ChangeJoin(qv::windows::CSoundManagerModel::kMuteSounds, "30");
    model.Cancel();
    return false;
  };
  ASSERT_TRUE(Run(cmd::kSoundManager));
  EXPECT_EQ(demo->GetPrjData()->m_nDigitalJoin3, 22);

  // "ZLT-1000C": the boxes are off and the check box sets the key-click
  // mute to 1 or 0.
  const CString path = Path("projects/clicks.qvp");
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(path, "ZLT-1000C"));
    ASSERT_TRUE(document.OnSaveDocument(path));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* clicks = shell->GetLastOpenedDocument();
  ASSERT_NE(clicks, nullptr);
  windows.sounds = [](qv::windows::CSoundManagerModel& model) {
    model.Initialize();
    EXPECT_FALSE(model.AreJoinBoxesEnabled());
    EXPECT_TRUE(model.ShowsMuteKeyClicksCheck());
    EXPECT_FALSE(model.GetMuteKeyClicksFlag());
    model.SetMuteKeyClicksFlag(true);
    model.Accept();
    return true;
  };
  ASSERT_TRUE(Run(cmd::kSoundManager));
  EXPECT_EQ(clicks->GetPrjData()->m_nDigitalJoin4, 1);
}

// A picture a vertical scroll list's bar image and an item's icon show,
// replaced by a file of another name: both show the new picture under its
// name; undo gives them the old one and its name.
TEST_F(FrameCommandsTest, AListsBarImageAndIconTakeAReplacementAndItsName) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  std::filesystem::create_directories(File("old"));
  std::filesystem::create_directories(File("new"));
  WritePng(File("old/knob.png"), 8, 6);
  WritePng(File("new/dial.png"), 16, 12);
  windows.files = {Path("old/knob.png")};
  ASSERT_TRUE(Run(cmd::kImportResources));
  CResourceItem* knob = demo->FindResource(CResourceItem::kImage, "knob.png");
  ASSERT_NE(knob, nullptr);
  CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
  ASSERT_NE(first, nullptr);
  auto* list = new CVerticalScrollList(CRect(0, 0, 120, 200), TRUE);
  first->GetObjectList()->AddTail(list);
  list->SetPageItem(first);
  CVerticalScrollList::Item* item = list->InsertListItem(0);
  ASSERT_NE(item, nullptr);
  CResContainer* bar = list->GetBarImage(0);
  CResContainer* icon = item->GetIcon(1);
  for (CResContainer* place : {bar, icon}) {
    place->SetResourceName("knob.png");
    place->BindOwned(list, knob);
  }
  ASSERT_TRUE(ReplaceProjectImageFile(*demo, *knob, Path("new/dial.png")));
  CResourceItem* dial = demo->FindResource(CResourceItem::kImage, "dial.png");
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "knob.png"), nullptr);
  for (CResContainer* place : {bar, icon}) {
    EXPECT_EQ(place->GetResourceItem(), dial);
    EXPECT_EQ(place->GetResourceName(), "dial.png");
  }
  EXPECT_EQ(dial->GetObjectRefCount(list), 2);
  ASSERT_TRUE(Run(cmd::kUndo));
  for (CResContainer* place : {bar, icon}) {
    EXPECT_EQ(place->GetResourceItem(), knob);
    EXPECT_EQ(place->GetResourceName(), "knob.png");
  }
  EXPECT_EQ(knob->GetObjectRefCount(list), 2);
  EXPECT_EQ(dial->GetObjectRefCount(list), 0);
}

}  // namespace
