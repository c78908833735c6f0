// The configuration tool hides the design program while it works for it
// and shows it again, through the automation object on a private session
// bus of the test's own.
#include <gio/gio.h>
#include <unistd.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "qvdocument/toolsession.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/pathname.h"
#include "qvobjects/scrolllist.h"
#include "qvproperties/property.h"
#include "qvdbustest/testclient.h"
#include "qvshell/automation.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvshell/toollink.h"
#include "qvshell/toolanswers.h"
#include "qvuiwx/desktop.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvcompile/docreport.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "qvmodel/versioninfo.h"
#include "otherprogram.h"
#include "privatebus_user.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;
namespace answer = qv::automation::answer;

// The share of pixels that are not black.
double LitShare(const wxImage& image) {
  if (!image.IsOk()) return 0.0;
  const unsigned char* p = image.GetData();
  const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
  long lit = 0;
  for (long i = 0; i < count; ++i, p += 3) lit += (p[0] | p[1] | p[2]) != 0;
  return count ? static_cast<double>(lit) / static_cast<double>(count) : 0.0;
}

// Once the dialog is on the screen and painted (a window not painted yet
// is black on the virtual display), compares its picture with its
// reference; false when it never came up.
bool CheckPaintedShot(wxDialog& dialog, const char* name) {
  if (!WaitUntil([&] { return OnScreen(&dialog); })) return false;
  SyncWithServer();
  WaitUntil([&] {
    dialog.Refresh();
    dialog.Update();
    return LitShare(ScreenShot(dialog.GetScreenRect())) > 0.5;
  });
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), name), "");
  return true;
}

// The program's link to the tool (the automation object made it).
qv::automation::CToolLink& ToolLink() {
  return *dynamic_cast<qv::automation::CToolLink*>(GetQuorvelApp().GetConfigToolLink());
}

Answer Call(TestClient& client, const char* method, GVariant* arguments = nullptr) {
  return client.Call(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName, method,
                     arguments);
}

class AutomationWindowTest : public WindowsTest {
 protected:
  void SetUp() override {
    bus.Up();
    WindowsTest::SetUp();
  }
  void TearDown() override {
    SetQuietMode(0);
    WindowsTest::TearDown();
    bus.Down();
  }
  PrivateSessionBus bus;
};

// The designer answers dialogs the tool opens.
class AutomationDialogTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    bus.Up();
    SyntheticUserTest::SetUp();
  }
  void TearDown() override {
    SetQuietMode(0);
    SyntheticUserTest::TearDown();
    bus.Down();
  }
  // The demo in a frame of that size, the automation object on the bus and
  // the client as the tool (its name owned, its notices heard) using the
  // demo; null when any of it failed.
  CPrjDoc* DemoForTheTool(TestClient& client, int width, int height) {
    MakeFrame();
    SizeFrame(width, height);
    CPrjDoc* document = WaitUntil([&] { return OnScreen(frame); }) ? OpenDemo() : nullptr;
    if (!document || !shell->StartAutomation() || !client.Connected() || !client.Own(qv::automation::kToolBusName)) {
      ADD_FAILURE() << "the demo or the tool's connection did not come up";
      return nullptr;
    }
    client.Listen(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName);
    const Answer used = Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString()));
    EXPECT_EQ(used.error, "");
    return used.error.empty() ? document : nullptr;
  }
  // The demo with the property grid shown, the automation object on the
  // bus and the client using the demo's project; the session's grid null
  // when any of it failed.
  GridSession DemoGridForTheTool(TestClient& client) {
    GridSession session = OpenDemoWithPropertyGrid();
    CPrjDoc* document = shell->GetActiveDocument();
    if (!session.grid || !document || !shell->StartAutomation() || !client.Connected() ||
        !Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString()))
             .error.empty()) {
      ADD_FAILURE() << "the demo, its grid or the tool's connection did not come up";
      session.grid = nullptr;
    }
    return session;
  }
  // The demo for the tool with its workspace's project tree: model and
  // window (null fields when any of it failed).
  struct TreeSession {
    CPrjDoc* document = nullptr;
    qv::windows::CWorkspaceBar* workspace = nullptr;
    qv::windows::CWorkspaceTree* tree = nullptr;
  };
  TreeSession DemoTreeForTheTool(TestClient& client) {
    TreeSession session;
    session.document = DemoForTheTool(client, 1000, 700);
    session.workspace = session.document ? frame->GetWorkspaceBar() : nullptr;
    session.tree = session.workspace ? session.workspace->ProjectTree() : nullptr;
    if (!session.tree) ADD_FAILURE() << "the demo's project tree did not come up";
    return session;
  }
  PrivateSessionBus bus;
};

TEST_F(AutomationWindowTest, TheToolHidesTheMainWindowAndShowsItAgain) {
  MakeFrame();
  SizeFrame(1000, 700);
  // The main window is on the screen first (a window hidden before the
  // window manager has mapped it is shown again when the map comes).
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame); }));
  SyncWithServer();
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());

  Answer hidden = Call(client, "Hide");
  ASSERT_EQ(hidden.error, "");
  EXPECT_EQ(hidden.items.at(0).number, 0);
  WaitUntil([&] { return !frame->IsShown(); });
  EXPECT_FALSE(frame->IsShown());
  EXPECT_EQ(IsQuietMode(), 1);
  // Hidden already: hiding again changes nothing more.
  EXPECT_EQ(Call(client, "Hide").items.at(0).number, 0);

  Answer shown = Call(client, "ShowMaximized");
  ASSERT_EQ(shown.error, "");
  EXPECT_EQ(shown.items.at(0).number, 0);
  WaitUntil([&] { return frame->IsShown() && OnScreen(frame); });
  ASSERT_TRUE(frame->IsShown());
  EXPECT_EQ(IsQuietMode(), 0);
  // Shown again, the frame paints its bars (a window not yet painted is
  // black on the virtual display).
  wxImage shot;
  WaitUntil([&] {
    frame->Refresh();
    frame->Update();
    shot = ScreenShot(frame->GetScreenRect());
    return LitShare(shot) > 0.5;
  });
  EXPECT_GT(LitShare(shot), 0.5);
}

// A call of the tool while the designer's window is shown answers at
// once: what the work would have said in a box (an error, a question with
// the answer the tool gives for the designer) is in the window's message
// log, and no box comes up over the window.
TEST_F(AutomationDialogTest, ACallThatFailsAnswersAtOnceAndTheMessageLogSaysWhyWithoutABox) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1000, 700);
  ASSERT_NE(document, nullptr);
  frame->ShowPane("MessageLog", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("MessageLog"); }));
  frame->Output().ClearLog();
  const CString copy = (CPathName(document->GetProjectFilePath()).GetDirectory() + "/copy.qvp");
  const Answer converted = Call(client, "SaveProjectAs", g_variant_new("(ss)", "NO-SUCH-PANEL", copy.GetString()));
  ASSERT_EQ(converted.error, "");
  EXPECT_EQ(converted.items.at(0).number, answer::kCannotConvert);
  // A question of the call takes the answer the tool gives for the
  // designer: the changed project is saved and its unused resource purged.
  document->SetProjectModified(TRUE, FALSE);
  const Answer purged = Call(client, "DeleteUnusedResources");
  ASSERT_EQ(purged.error, "");
  EXPECT_EQ(purged.items.at(0).number, 1);
  auto dialogShown = [] {
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<wxDialog*>(window) && window->IsShown()) return true;
    return false;
  };
  std::vector<std::string> logged;
  ASSERT_TRUE(WaitUntil([&] {
    logged.clear();
    for (const CString& line : frame->Output().GetLines()) logged.push_back(line.GetString());
    return logged.size() >= 3;
  }));
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "Quorvel cannot convert this project to panel type NO-SUCH-PANEL.",
                        "The project must be saved before you can perform this action. Save now and then delete the "
                        "unused resources ? [answered: Yes]",
                        "One resource was purged from this project."}));
  // The message log's window lists both lines.
  std::function<bool(wxWindow*)> listsThem = [&](wxWindow* window) {
    if (auto* list = dynamic_cast<wxListBox*>(window);
        list && list->IsShownOnScreen() &&
        list->FindString(wxString::FromUTF8(logged[0].c_str()), true) != wxNOT_FOUND &&
        list->FindString(wxString::FromUTF8(logged[1].c_str()), true) != wxNOT_FOUND)
      return true;
    for (wxWindow* child : window->GetChildren())
      if (listsThem(child)) return true;
    return false;
  };
  EXPECT_TRUE(WaitUntil([&] { return listsThem(frame); }));
  PumpUntilIdle();
  EXPECT_FALSE(dialogShown());
  EXPECT_TRUE(document->IsModified());
  frame->Refresh();
  frame->Update();
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "automation-failed-call-in-the-message-log.png"), "");
}

// The calls whose work asks the designer in a window (a new project's
// name, the objects a panel change leaves behind, the first page of a
// project without one, the documentation report's options) answer within
// two seconds while the tool drives the program: no window comes up, each
// question takes the answer the tool gives for the designer, and what a
// box would have said is a line of the message log.
TEST_F(AutomationDialogTest, CallsThatWouldAskTheDesignerInAWindowAnswerWithinTwoSecondsWithoutOne) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1000, 700);
  ASSERT_NE(document, nullptr);
  frame->ShowPane("MessageLog", true);
  const CString folder = CPathName(document->GetProjectFilePath()).GetDirectory();
  // A call answered: how long it took, and the dialogs that waited for
  // the designer meanwhile (each ended at once, so that a call waiting for
  // one fails instead of waiting for ever; a progress window, which waits
  // for nobody, may come and go).
  struct Timed {
    Answer answer;
    std::chrono::milliseconds took{0};
    std::vector<std::string> dialogs;
  };
  auto timed = [&](const char* method, GVariant* arguments) {
    Timed result;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown() && dialog->IsModal()) {
          result.dialogs.push_back(TitleOf(*dialog).utf8_string());
          dialog->EndModal(wxID_CANCEL);
        }
    });
    closer.Start(100);
    frame->Output().ClearLog();
    const auto start = std::chrono::steady_clock::now();
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName, method,
                 arguments, &result.answer);
    TestClient::PumpUntil([&] { return result.answer.done; });
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    closer.Stop();
    return result;
  };
  auto logged = [&] {
    std::vector<std::string> lines;
    for (const CString& line : frame->Output().GetLines()) lines.push_back(line.GetString());
    return lines;
  };
  auto holds = [](const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  };
  const size_t open = GetQuorvelApp().GetProjectList().size();
  // An empty path would make a new project named in the New Project
  // dialog: none is made.
  for (const auto& [method, arguments] : {std::pair{"OpenProject", g_variant_new("(s)", "")},
                                          std::pair{"OpenProjectEx", g_variant_new("(sb)", "", TRUE)}}) {
    SCOPED_TRACE(method);
    const Timed call = timed(method, arguments);
    ASSERT_EQ(call.answer.error, "");
    EXPECT_LT(call.took, std::chrono::seconds(2));
    EXPECT_EQ(call.dialogs, std::vector<std::string>{});
    EXPECT_EQ(call.answer.items.at(0).number, answer::kRefused);
    EXPECT_EQ(logged(), std::vector<std::string>{"[ ERROR! ] OpenProject: no project path was given."});
    EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), open);
  }
  // A copy for the PC runtime leaves the wall panel's system bar behind:
  // the list of what was left out is a line of the log, not a window.
  for (const char* method : {"SaveProjectAs", "SaveProjectAsType"}) {
    SCOPED_TRACE(method);
    const CString copy = folder + "/" + method + ".qvp";
    const Timed call = timed(method, g_variant_new("(ss)", "VELKOR", copy.GetString()));
    ASSERT_EQ(call.answer.error, "");
    EXPECT_LT(call.took, std::chrono::seconds(2));
    EXPECT_EQ(call.dialogs, std::vector<std::string>{});
    EXPECT_EQ(call.answer.items.at(0).number, 0);
    EXPECT_TRUE(std::filesystem::exists(qv::NativePath(copy)));
    EXPECT_TRUE(holds(logged(), "not supported by the target panel type")) << ::testing::PrintToString(logged());
  }
  // A project whose first page is not marked: the question's answer (OK)
  // marks the first page of the list.
  CPrjDoc* used = ToolLink().m_pDocument;
  ASSERT_NE(used, nullptr);
  used->SetFirstPage("", FALSE);
  used->SetProjectModified(TRUE, FALSE);
  {
    const Timed call = timed("SaveProject", nullptr);
    ASSERT_EQ(call.answer.error, "");
    EXPECT_LT(call.took, std::chrono::seconds(2));
    EXPECT_EQ(call.dialogs, std::vector<std::string>{});
    EXPECT_EQ(call.answer.items.at(0).number, 0);
    EXPECT_FALSE(used->IsModified());
    EXPECT_NE(used->GetFirstPageName(), "");
    EXPECT_TRUE(holds(logged(), "No Page Marked As First")) << ::testing::PrintToString(logged());
    EXPECT_TRUE(holds(logged(), "[answered: OK]")) << ::testing::PrintToString(logged());
  }
  // The documentation report is written without its options dialog.
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/quorvel.xsl", File("data/quorvel.xsl"),
                             std::filesystem::copy_options::overwrite_existing);
  {
    const CString report = qv::compile::CDocumentationReport::ReportPathFor(used->GetPathName());
    std::filesystem::remove(qv::NativePath(report));
    const Timed call = timed("GenerateDocumentation", g_variant_new("(b)", FALSE));
    ASSERT_EQ(call.answer.error, "");
    EXPECT_LT(call.took, std::chrono::seconds(2));
    EXPECT_EQ(call.dialogs, std::vector<std::string>{});
    CPathName htm(used->GetPathName());
    htm.SetExtension("htm");
    EXPECT_EQ(call.answer.items.at(0).text, htm.GetPath().GetString());
    EXPECT_TRUE(std::filesystem::exists(qv::NativePath(report))) << report.GetString();
  }
  PumpUntilIdle();
  for (wxWindow* window : wxTopLevelWindows)
    EXPECT_FALSE(dynamic_cast<wxDialog*>(window) && window->IsShown() && static_cast<wxDialog*>(window)->IsModal())
        << window->GetLabel().utf8_string();
}

TEST_F(AutomationDialogTest, TheToolOpensAPagesPropertiesSheetAndHearsTheDesignersAnswer) {
  MakeFrame();
  SizeFrame(1000, 700);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame); }));
  CPrjDoc* document = OpenDemo();
  ASSERT_NE(document, nullptr);
  CPrjItem* page = nullptr;
  CPrjDocIterator pages(document);
  for (CPrjItem* item = pages.GetFirstPage(); item && !page; item = pages.GetNextPage())
    if (!item->IsSubpage()) page = item;
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");
  document->SetProjectModified(FALSE, FALSE);

  // The sheet comes up over the main window; the designer looks and
  // cancels it. The tool hears 0 and the project is as it was.
  bool looked = false;
  DialogHand sheet("Page Properties", [&](wxDialog& dialog) {
    ASSERT_TRUE(CheckPaintedShot(dialog, "automation-page-properties.png"));
    looked = true;
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    Click(cancel);
  });
  const Answer shown = Call(client, "ShowPageProperties", g_variant_new("(s)", page->GetPageName().GetString()));
  ASSERT_EQ(shown.error, "");
  EXPECT_TRUE(sheet.Seen());
  EXPECT_TRUE(looked);
  EXPECT_EQ(shown.items.at(0).number, 0);
  EXPECT_FALSE(document->GetModifiedFlag());
  EXPECT_EQ(ShownDialog("Page Properties"), nullptr);
}

TEST_F(AutomationDialogTest, TheToolSelectsAnObjectOnTheShownPageAndOpensTheProjectsPropertiesSheet) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");

  // Two buttons on the shown page, selected by the tool one after the
  // other: the view keeps both, the grid shows the one selected last.
  std::vector<CDrawObj*> objects;
  for (int left : {40, 200}) {
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, left, 2, left + 120, 20);
    ASSERT_NE(button, nullptr);
    button->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(button), 1);
    objects.push_back(button);
  }
  session.view->InvalidateAll();
  session.view->ClearSelection();
  for (CDrawObj* object : objects) {
    const Answer selected =
        Call(client, "SetObjectSelected", g_variant_new("(i)", qv::automation::CToolLink::EnsureItemId(object)));
    ASSERT_EQ(selected.error, "");
    EXPECT_EQ(selected.items.at(0).number, 0);
  }
  EXPECT_EQ(session.view->GetSelectedObjects(), objects);
  // Two objects selected: the grid shows what they share; the tool selects
  // the second again with the first dropped.
  ASSERT_EQ(Call(client, "SetObjectSelected", g_variant_new("(i)", 0)).error, "");
  session.view->DeselectDrawObj(objects[0]);
  ASSERT_EQ(Call(client, "SetObjectSelected", g_variant_new("(i)", qv::automation::CToolLink::EnsureItemId(objects[1])))
                .error,
            "");
  EXPECT_TRUE(WaitUntil([&] { return frame->GetPropertyGridManager().GetCurrentObject() == objects[1]; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "automation-object-selected.png"), "");

  // The tool's Project Properties: the designer cancels; the tool hears 0.
  document->SetProjectModified(FALSE, FALSE);
  DialogHand sheet("Project Properties", [&](wxDialog& dialog) {
    ASSERT_TRUE(CheckPaintedShot(dialog, "automation-project-properties.png"));
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    Click(cancel);
  });
  const Answer shown = Call(client, "ShowProjectProperties");
  ASSERT_EQ(shown.error, "");
  EXPECT_TRUE(sheet.Seen());
  EXPECT_EQ(shown.items.at(0).number, 0);
  EXPECT_FALSE(document->GetModifiedFlag());
}

// A page the tool renames takes its new name in its tab, in the project
// tree and in the property grid's page rows, with nothing else done.
TEST_F(AutomationDialogTest, APageTheToolRenamesShowsItsNewNameInItsTabTheTreeAndTheGrid) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CPrjItem* page = document->FindPageByName("Lights");
  ASSERT_NE(page, nullptr);
  frame->ShowPage(*document, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");
  ASSERT_EQ(Call(client, "SetUsePage", g_variant_new("(s)", page->GetPageName().GetString())).error, "");
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  qv::windows::CPrjTreeModel& model = frame->GetWorkspaceBar()->ProjectModel();
  qv::windows::CWorkspaceTree* tree = frame->GetWorkspaceBar()->ProjectTree();
  auto shows = [&](const char* name) {
    const int tab = FindTab(frame, page);
    const wxTreeItemId id = tree->ItemOf(model.GetPageItem(page));
    const qv::propgrid::CPropertyGridRows& rows = session.grid->Rows();
    return tab >= 0 && notebook->GetPageText(static_cast<size_t>(tab)) == name && id.IsOk() &&
           qv::windows::CPrjTreeModel::CutJoin(CString(tree->GetItemText(id).utf8_str())) == name &&
           rows.GetRootProperty() == page->GetPropertyTree() && rows.GetRowCount() > 0 && rows.Rows()[0].name == name;
  };
  const Answer renamed = Call(client, "EditPageName", g_variant_new("(s)", "Renamed By The Tool"));
  ASSERT_EQ(renamed.error, "");
  EXPECT_EQ(renamed.items.at(0).number, 0);
  EXPECT_EQ(page->GetPageName(), "Renamed By The Tool");
  EXPECT_TRUE(WaitUntil([&] { return shows("Renamed By The Tool"); }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "automation-page-renamed.png"), "");
}

// Each call of the tool over the bus, against the windows that show what
// it changed: the page view paints an object the tool changed, the status
// bar names what the tool selected and forgets what it removed, the title
// names the project the tool saved under a new name, opened or chose, with nothing asked
// of the windows after the call. A row is one call and what the windows
// must show once it is answered.
TEST_F(AutomationDialogTest, EveryWindowShowsWhatTheToolChanged) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* demo = shell->GetActiveDocument();
  ASSERT_NE(demo, nullptr);
  CPrjItem* page = demo->FindPageByName("Lights");
  ASSERT_NE(page, nullptr);
  frame->ShowPage(*demo, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  CDrawObj* button = nullptr;
  for (POSITION at = page->GetDrawObjList()->GetHeadPosition(); at && !button;)
    if (auto* object = dynamic_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(at)); object->GetClassID() == 20)
      button = object;
  ASSERT_NE(button, nullptr);
  auto textOf = [&] {
    const CDrawObjPropState* state = button ? button->GetInactivePropState(0) : nullptr;
    return state ? state->GetText() : CString("(no state)");
  };
  ASSERT_NE(textOf(), "Hall");
  // A second project, for the row that opens it; a place for the demo's copy.
  namespace fs = std::filesystem;
  fs::create_directories(File("panels"));
  fs::create_directories(File("renamed"));
  const CString second = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(second, "QLT-5000") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(second));
    DropProject(made);
  }
  const CString renamed = Path("renamed/Upstairs.qvp");
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", demo->GetProjectFilePath().GetString())).error, "");
  ASSERT_EQ(Call(client, "SetUsePage", g_variant_new("(s)", page->GetPageName().GetString())).error, "");

  auto pageShownAsPainted = [&] {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    return shown && shown->Page() == page && shown->View() &&
           Difference(ClientShot(shown), ExpectedPicture(*shown->View(), shown->GetClientSize())) < 0.0005;
  };
  auto titleNames = [&](CPrjDoc* project) {
    return project && frame->GetTitle() == "Quorvel - " + wxString(project->GetTitle().GetString());
  };
  // The status bar's selection pane, against what the page shown has selected.
  auto shownView = [&] { return frame->ActivePageView()->View(); };
  auto statusSays = [&](const wxString& wanted) {
    return wxString(shownView()->GetSelectionPaneText().GetString()) == wanted &&
           frame->GetStatusBar()->GetStatusText(2) == wanted;
  };
  // The grid's text cells of the button, when the grid shows its rows.
  auto gridTexts = [&] {
    wxString cells;
    const qv::propgrid::CPropertyGridRows& rows = session.grid->Rows();
    if (!button || rows.GetRootProperty() != button->GetPropertyTree()) return cells;
    for (int row = 0; row < rows.GetRowCount(); ++row)
      if (rows.Rows()[static_cast<size_t>(row)].name == "Text")
        if (wxPGProperty* cell = session.grid->GetRowProperty(row)) cells += "[" + cell->GetValueAsString() + "]";
    return cells;
  };
  struct Row {
    const char* call;       // what the tool asks
    const char* listeners;  // the windows that must show it
    std::function<void()> change;
    std::function<bool()> shown;
  };
  const std::vector<Row> rows = {
      {"EditObjectCaption of a button of the page shown", "page view",
       [&] {
         const Answer edited = Call(client, "EditObjectCaption",
                                    g_variant_new("(is)", qv::automation::CToolLink::EnsureItemId(button), "Hall"));
         ASSERT_EQ(edited.error, "");
         EXPECT_EQ(edited.items.at(0).number, 0);
       },
       [&] { return textOf() == "Hall" && pageShownAsPainted(); }},
      {"SetObjectSelected of the button", "status bar",
       [&] {
         ASSERT_EQ(
             Call(client, "SetObjectSelected", g_variant_new("(i)", qv::automation::CToolLink::EnsureItemId(button)))
                 .error,
             "");
       },
       [&] {
         const std::vector<CDrawObj*> selected = shownView()->GetSelectedObjects();
         return selected.size() == 1 && selected[0] == button && statusSays("Page Flip: None");
       }},
      {"EditObjectCaption of the button the grid shows", "grid, page view",
       [&] {
         const Answer edited = Call(client, "EditObjectCaption",
                                    g_variant_new("(is)", qv::automation::CToolLink::EnsureItemId(button), "Porch"));
         ASSERT_EQ(edited.error, "");
       },
       [&] { return textOf() == "Porch" && gridTexts().Find("[Porch]") != wxNOT_FOUND && pageShownAsPainted(); }},
      {"RemoveObject of the button selected", "status bar, page view",
       [&] {
         const int id = qv::automation::CToolLink::EnsureItemId(button);
         button = nullptr;
         ASSERT_EQ(Call(client, "RemoveObject", g_variant_new("(i)", id)).error, "");
       },
       [&] {
         return shownView()->GetSelectedObjects().empty() && statusSays("Nothing selected") && pageShownAsPainted();
       }},
      {"SaveProjectAs under another name (the copy is opened)", "title",
       [&] {
         const Answer saved = Call(client, "SaveProjectAs",
                                   g_variant_new("(ss)", demo->GetPanelType().GetString(), renamed.GetString()));
         ASSERT_EQ(saved.error, "");
       },
       [&] {
         CPrjDoc* active = shell->GetActiveDocument();
         return active && active != demo && active->GetTitle().Find("Upstairs") >= 0 && titleNames(active);
       }},
      {"OpenProject of a second project", "title",
       [&] {
         const Answer answered = Call(client, "OpenProject", g_variant_new("(s)", second.GetString()));
         ASSERT_EQ(answered.error, "");
         EXPECT_EQ(answered.items.at(0).number, 0);
       },
       [&] { return shell->GetLastOpenedDocument() != demo && titleNames(shell->GetLastOpenedDocument()); }},
      {"SetUseProject of the first project again", "title",
       [&] {
         ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", demo->GetProjectFilePath().GetString())).error,
                   "");
       },
       [&] { return shell->GetActiveDocument() == demo && titleNames(demo); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    row.change();
    const bool shown = WaitUntil(row.shown, 5000);
    EXPECT_TRUE(shown) << row.call << " -> " << row.listeners << ": title \"" << frame->GetTitle() << "\", text \""
                       << textOf() << "\", project \"" << demo->GetTitle() << "\", status \""
                       << frame->GetStatusBar()->GetStatusText(2) << "\", the grid's text cells \"" << gridTexts()
                       << "\"";
    PumpUntilIdle();
  }
}

TEST_F(AutomationDialogTest, TheToolCopiesAllObjectsOfOnePageOntoAnotherAndThePagesTabsStay) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.page, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");
  // A page with objects onto a new, empty one.
  CPrjItem* source = nullptr;
  CPrjDocIterator pages(document);
  for (CPrjItem* item = pages.GetFirstPage(); item && !source; item = pages.GetNextPage())
    if (!item->IsSubpage() && item->GetDrawObjList()->GetCount() > 2) source = item;
  ASSERT_NE(source, nullptr);
  CPrjItem* target = document->CreatePageItem("Copied Here", FALSE);
  ASSERT_NE(target, nullptr);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  PumpUntilIdle();
  const size_t tabs = notebook->GetPageCount();
  // The paste tells what the new page cannot take: while the tool drives
  // the program no window waits for the designer, so the warning is a line
  // of the message log.
  frame->Output().ClearLog();
  const Answer copied =
      Call(client, "CopyAllObjects", g_variant_new("(ss)", source->GetPageName().GetString(), "Copied Here"));
  ASSERT_EQ(copied.error, "");
  EXPECT_EQ(copied.items.at(0).number, 1);
  // The demo's battery and RF indicators (kinds of the handheld remotes)
  // and its embedded application stay behind, as with the Paste command.
  std::string refused;
  for (const CString& line : frame->Output().GetLines())
    if (std::string(line.GetString()).find("not supported by the target panel type") != std::string::npos)
      refused = line.GetString();
  EXPECT_NE(refused.find("Battery"), std::string::npos) << refused;
  EXPECT_NE(refused.find("RF Indicator"), std::string::npos) << refused;
  for (wxWindow* window : wxTopLevelWindows)
    EXPECT_FALSE(dynamic_cast<wxDialog*>(window) && window->IsShown()) << window->GetLabel().utf8_string();
  EXPECT_EQ(target->GetDrawObjList()->GetCount(), source->GetDrawObjList()->GetCount() - 3);
  PumpUntilIdle();
  EXPECT_EQ(notebook->GetPageCount(), tabs);
  frame->ShowPage(*document, *target);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == target; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "automation-all-objects-copied.png"), "");
}

TEST_F(AutomationDialogTest, TheSoundManagerTheToolOpensComesUpAfterTheCallAndTheToolHearsItClose) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1000, 700);
  ASSERT_NE(document, nullptr);
  // The tool drives the program and shows it to the designer.
  ASSERT_EQ(Call(client, "SetWizardMode").error, "");
  ASSERT_EQ(Call(client, "Show").error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && IsQuietMode() == 0; }));
  client.heard.clear();

  bool shown = false;
  DialogHand manager("Sound Manager", [&](wxDialog& dialog) {
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(&dialog); }));
    SyncWithServer();
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "automation-sound-manager.png"), "");
    shown = true;
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    Click(cancel);
  });
  const Answer request = Call(client, "OpenCloseProjectTool", g_variant_new("(ibb)", 1, TRUE, FALSE));
  ASSERT_EQ(request.error, "");
  EXPECT_EQ(request.items.at(0).number, 1);
  // The modal window comes up once the call has returned (here the
  // client's wait for the answer pumps the same loop, so it may already
  // have been and gone).
  const auto heard = [&](const char* name, int tool) {
    return std::any_of(client.heard.begin(), client.heard.end(),
                       [&](const auto& signal) { return signal.name == name && signal.wparam == tool; });
  };
  ASSERT_TRUE(WaitUntil([&] { return manager.Seen() && heard("WM_WIZARD_PROJECT_TOOL_CLOSED", 1); }));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(heard("WM_WIZARD_PROJECT_TOOL_OPENED", 1));
  ASSERT_EQ(Call(client, "ClearWizardMode").error, "");
}

// The tool's close of the project it uses, with another project open: the
// project goes with its tabs, and the other keeps its own (under the
// sanitizers a page painted after its project went ends the case).
TEST_F(AutomationDialogTest, TheToolsCloseEndsTheProjectItUsesAndTheOtherKeepsItsTabs) {
  TestClient client;
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Runtime.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "VELKOR") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  CPrjDoc* demo = DemoForTheTool(client, 1280, 900);
  ASSERT_NE(demo, nullptr);
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* other = shell->FindOpenProject(path);
  ASSERT_NE(other, nullptr);
  CPrjItem* main = other->FindPageByName("Main");
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  // The demo's page on top, as the tool works on it.
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  frame->ShowPage(*demo, *lights);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() &&
           frame->ActivePageView()->Page()->GetDocument() == demo;
  }));
  PumpUntilIdle();
  const Answer closed = Call(client, "CloseProject");
  ASSERT_EQ(closed.error, "");
  EXPECT_EQ(closed.items.at(0).number, 0);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().size() == 1; }));
  PumpUntilIdle();
  EXPECT_EQ(GetQuorvelApp().GetProjectList().front(), other);
  EXPECT_TRUE(WaitUntil(
      [&] { return FindTab(frame, main) >= 0 && frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  // A second close has no project to close.
  EXPECT_EQ(Call(client, "CloseProject").items.at(0).number, answer::kRefused);
}

TEST_F(AutomationDialogTest, TheToolSelectsAListsItemAndTheGridShowsItsRow) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  // A page of the demo with a scrolling list; the tool gives it two items.
  CScrollList* list = nullptr;
  CPrjItem* page = nullptr;
  CPrjDocIterator pages(document);
  for (CPrjItem* item = pages.GetFirstPage(); item && !list; item = pages.GetNextPage())
    for (POSITION pos = item->GetDrawObjList()->GetHeadPosition(); pos && !list;)
      if (auto* found = dynamic_cast<CScrollList*>(item->GetDrawObjList()->GetNext(pos));
          found && found->FirstState()) {
        list = found;
        page = item;
      }
  ASSERT_NE(list, nullptr);
  frame->ShowPage(*document, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");
  while (list->FirstState()->GetItemCount() < 2)
    ASSERT_EQ(
        Call(client, "AddChildItem", g_variant_new("(is)", qv::automation::CToolLink::EnsureItemId(list), "Added"))
            .error,
        "");
  const int id = qv::automation::CToolLink::EnsureItemId(list->FirstState()->GetItem(1));
  const Answer selected = Call(client, "SetObjectSelected", g_variant_new("(i)", id));
  ASSERT_EQ(selected.error, "");
  EXPECT_EQ(selected.items.at(0).number, 0);
  // The list is selected and shown, its second item's row selected.
  const auto rowIsTheItem = [&] {
    const qv::propgrid::GridRow* row = session.grid->Rows().GetRow(session.grid->Rows().GetSelectedRow());
    return row && row->property && row->property->GetPropertyId() == 2701 && row->property->GetSubItemNumber() == 1;
  };
  EXPECT_TRUE(WaitUntil([&] { return frame->GetPropertyGridManager().GetCurrentObject() == list && rowIsTheItem(); }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "automation-list-item-selected.png"), "");

  // The designer clicks the list on the page while the grid shows the
  // item's row: the tool hears of the item, not of the list.
  ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
  client.Listen(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName);
  qv::windows::CPageViewWindow* shown = frame->ActivePageView();
  ASSERT_TRUE(shown && shown->Page() == page);
  CRect place(list->GetPosition());
  shown->View()->DocToClient(place);
  Click(shown, wxPoint(place.CenterPoint().x, place.CenterPoint().y));
  EXPECT_TRUE(WaitUntil([&] {
    Call(client, "Fire");
    return std::any_of(client.heard.begin(), client.heard.end(), [&](const auto& signal) {
      return signal.name == "WM_WIZARD_OBJECTSELECTED" && signal.wparam == id;
    });
  })) <<
      [&] {
        std::string said;
        for (const auto& signal : client.heard) said += signal.name + "(" + std::to_string(signal.wparam) + ") ";
        return said + " item " + std::to_string(id) + " list " +
               std::to_string(qv::automation::CToolLink::EnsureItemId(list));
      }();
  EXPECT_TRUE(rowIsTheItem());
}

TEST_F(AutomationDialogTest, TheToolOpensTheHardKeyManagerTheInterlockEditorAndTheOpenDialog) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1280, 900);
  ASSERT_NE(document, nullptr);
  const auto heard = [&](const char* name) {
    return std::any_of(client.heard.begin(), client.heard.end(),
                       [&](const auto& signal) { return signal.name == name; });
  };

  // The hard-key manager comes up for the tool, which hears nothing of it;
  // closed by the tool, it keeps what it showed and the tool hears nothing.
  client.heard.clear();
  ASSERT_EQ(Call(client, "OpenHardButtonManager").error, "");
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*document);
    return manager && OnScreen(manager);
  }));
  EXPECT_EQ(Call(client, "IsHardButtonManagerOpen").items.at(0).number, 1);
  // The project record tells what the open manager shows: the project's
  // own keys, the first one selected.
  const auto keysShown = [&] {
    const Answer reply = Call(client, "GetProjectInfo", g_variant_new("(s)", "SELHARDBUTTONPAGE|SELHARDBUTTON"));
    return reply.items.empty() ? std::string("(no answer)") : std::string(reply.items[0].text);
  };
  EXPECT_EQ(keysShown(),
            "SELHARDBUTTONPAGE=" + std::string(document->GetProjectFilePath().GetString()) + "|SELHARDBUTTON=0|");
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(manager)), "automation-hard-key-manager.png"), "");
  ASSERT_EQ(Call(client, "CloseHardButtonManager").error, "");
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*document) == nullptr; }));
  PumpUntilIdle();
  EXPECT_EQ(Call(client, "IsHardButtonManagerOpen").items.at(0).number, 0);
  EXPECT_EQ(keysShown(), "SELHARDBUTTONPAGE=|SELHARDBUTTON=|");
  EXPECT_FALSE(heard("WM_WIZARD_PROJECT_TOOL_OPENED"));
  EXPECT_FALSE(heard("WM_WIZARD_PROJECT_TOOL_CLOSED"));

  // The interlock editor over the main window; while it is open the link
  // is busy, and its OK ends that.
  const Answer editor = Call(client, "ShowInterlockDialog", g_variant_new("(is)", 0, ""));
  ASSERT_EQ(editor.error, "");
  EXPECT_EQ(editor.items.at(0).number, 0);
  wxDialog* edit = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (edit = ShownDialog("Edit Interlock")) != nullptr && OnScreen(edit); }));
  EXPECT_TRUE(ToolLink().IsBusy());
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(edit)), "automation-interlock-editor.png"), "");
  Click(edit->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Edit Interlock") && !ToolLink().IsBusy(); }));

  // The File Open dialog: the project chosen there is opened and its path
  // answered.
  const std::string copy = File("work/Other.qvp");
  std::filesystem::create_directories(File("work"));
  std::filesystem::copy_file(std::string(document->GetPathName().GetString()), copy);
  auto hand = ChooseFile("Open", copy, "automation-open-dialog.png");
  const Answer chosen = Call(client, "OpenProjectWithDialog");
  ASSERT_EQ(chosen.error, "");
  EXPECT_TRUE(hand->Seen());
  EXPECT_EQ(chosen.items.at(0).text, copy);
  EXPECT_NE(shell->FindOpenProject(CString(copy.c_str())), nullptr);
}

// While the tool drives the program, the designer's edits in the
// hard-key manager reach the tool as they are made, and closing the
// manager keeps them: the tool already holds them.
TEST_F(AutomationDialogTest, WhileTheToolDrivesTheProgramAKeyEditedInTheHardKeyManagerIsReportedAndKept) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1280, 900);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Call(client, "SetWizardMode").error, "");
  ASSERT_EQ(Call(client, "Show").error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && IsQuietMode() == 0; }));
  ASSERT_EQ(Call(client, "OpenHardButtonManager").error, "");
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*document);
    return manager && OnScreen(manager);
  }));
  // OK alone closes it: Cancel is not offered.
  wxWindow* cancel = manager->FindWindow(wxID_CANCEL);
  EXPECT_TRUE(!cancel || !cancel->IsShown());
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Main");
  CPageData& main = *document->FindPageByName("Main")->GetPageData();
  ASSERT_FALSE(main.m_hardKeys.empty());
  HARDKEYS& key = *main.m_hardKeys[0];
  ASSERT_NE(key.m_strJoin, "77");
  // The tool's join table holds 77 without an action: the key's name
  // carries the mark once it takes that join.
  document->ToolSession().SetJoinAction(1, 77, 0);
  client.heard.clear();
  TypeIntoCell(qv::windows::HardButtonManagerGrid(manager), 0, 1, "77");
  ASSERT_TRUE(WaitUntil([&] { return key.m_strJoin == "77"; }));
  const auto heard = [&](const char* name, int lparam) {
    return std::any_of(client.heard.begin(), client.heard.end(), [&](const auto& signal) {
      return signal.name == name && signal.wparam == key.GetKelvoObjectId() && signal.lparam == lparam;
    });
  };
  // The key has an id of its own for the tool; it heard of the change
  // before and after it was made, and of the key as the selected one.
  EXPECT_TRUE(WaitUntil([&] {
    return key.GetKelvoObjectId() > 0 && heard("WM_WIZARD_PROPERTIESCHANGED", 0) &&
           heard("WM_WIZARD_PROPERTIESCHANGED", 1) && heard("WM_WIZARD_OBJECTSELECTED", 0);
  }));
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  EXPECT_TRUE(WaitUntil([&] { return grid->GetCellValue(0, 1) == "77"; })) << "the grid shows the key's join";
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(manager)), "automation-hard-key-edited.png"), "");
  // Escape closes the manager as Cancel would: the edit the tool heard of
  // stays.
  m_sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*document) == nullptr; }));
  EXPECT_EQ(key.m_strJoin, "77");
  ASSERT_EQ(Call(client, "ClearWizardMode").error, "");
}

// A Kelvo Graphics project's Join Manager (the Project menu's command is
// the classic projects'): the tool opens it, and its pages count the joins
// of the rich pages' controls, "Kelvo Obj ID" their object ids.
TEST_F(AutomationDialogTest, TheToolOpensAKelvoGraphicsProjectsJoinManagerWhichCountsItsControlsJoins) {
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    CPrjItem* hall = made->CreatePageItem("Hall", FALSE);
    ASSERT_TRUE(main && hall);
    made->SetFirstPage("Main", FALSE);
    mySWF& lights = richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    lights.PropertyRoot->AddChildProperty("PressJoin", "Press Join", 8, 0)->SetValue("12");
    lights.PropertyRoot->AddChildProperty("ControlJoin", "Control Join", 48, 0)->SetValue("3");
    mySWF& fan = richtest::AddControl(*main, 2, "Button", CRect(40, 140, 200, 200), "Fan");
    fan.PropertyRoot->AddChildProperty("PressJoin", "Press Join", 8, 0)->SetValue("13");
    fan.PropertyRoot->AddChildProperty("ControlJoin", "Control Join", 48, 0)->SetValue("4");
    mySWF& level = richtest::AddControl(*hall, 3, "Slider", CRect(40, 40, 400, 80), "Level");
    level.PropertyRoot->AddChildProperty("ControlJoin", "Control Join", 48, 0)->SetValue("5");
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_TRUE(document && document->IsKelvoGraphicsProject());
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", path.GetString())).error, "");
  const Answer request = Call(client, "OpenCloseProjectTool", g_variant_new("(ibb)", 0, TRUE, FALSE));
  ASSERT_EQ(request.error, "");
  EXPECT_EQ(request.items.at(0).number, 1);
  ASSERT_TRUE(WaitUntil([&] {
    wxWindow* sheet = qv::windows::FindJoinManager(document);
    return sheet && OnScreen(sheet);
  }));
  auto* sheet = dynamic_cast<wxDialog*>(qv::windows::FindJoinManager(document));
  ASSERT_NE(sheet, nullptr);
  auto* pages = dynamic_cast<wxNotebook*>(sheet->FindWindow("m_pages"));
  ASSERT_NE(pages, nullptr);
  const size_t last = pages->GetPageCount() - 1;
  ASSERT_EQ(pages->GetPageText(last), "Kelvo Obj ID");
  // Each page, the page "Main" chosen in its list: its count and the
  // project's.
  struct Case {
    wxString caption;
    const char* pageCount;
    const char* projectCount;
  };
  for (const Case& c : {Case{"Digital", "2", "2"}, Case{"Kelvo Obj ID", "2", "3"}}) {
    int index = -1;
    for (size_t i = 0; i < pages->GetPageCount(); ++i)
      if (pages->GetPageText(i) == c.caption) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << c.caption;
    pages->SetSelection(static_cast<size_t>(index));
    wxWindow* page = pages->GetPage(static_cast<size_t>(index));
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(page); }));
    auto* list = dynamic_cast<wxListBox*>(page->FindWindow("m_pageList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2u) << c.caption;
    list->SetStringSelection("Main");
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    auto* pageCount = dynamic_cast<wxStaticText*>(page->FindWindow("m_pageCount"));
    auto* projectCount = dynamic_cast<wxStaticText*>(page->FindWindow("m_projectCount"));
    ASSERT_TRUE(pageCount && projectCount);
    EXPECT_TRUE(WaitUntil([&] { return pageCount->GetLabel() == c.pageCount; }))
        << c.caption << " " << pageCount->GetLabel();
    EXPECT_EQ(projectCount->GetLabel(), c.projectCount) << c.caption;
  }
  EXPECT_TRUE(CheckPaintedShot(*sheet, "join-manager-kelvo-ids.png"));
  ASSERT_EQ(Call(client, "OpenCloseProjectTool", g_variant_new("(ibb)", 0, FALSE, FALSE)).error, "");
  ASSERT_TRUE(WaitUntil([&] { return !qv::windows::FindJoinManager(document) && !document->IsJoinManagerOpen(); }));
}

TEST_F(AutomationDialogTest, TheDesignersRightClickLetsTheToolPutItsEntryIntoTheMenuAndSaveAndTheManagerAreHeard) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
  client.Listen(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName);
  ASSERT_EQ(Call(client, "SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error, "");
  // The tool drives the program and shows it to the designer.
  ASSERT_EQ(Call(client, "SetWizardMode").error, "");
  ASSERT_EQ(Call(client, "Show").error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && IsQuietMode() == 0; }));
  const auto heard = [&](const char* name, int wparam) {
    return std::any_of(client.heard.begin(), client.heard.end(),
                       [&](const auto& signal) { return signal.name == name && signal.wparam == wparam; });
  };

  // The tool waits to hear of right clicks; meanwhile it adds its entry.
  ASSERT_EQ(Call(client, "AddEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"))))
                .error,
            "");
  Answer separated, added, processed;
  bool answered = false;
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_OBJECTRIGHTCLICK" || answered) return;
    answered = true;
    // A separator first: it stands between the menu's first entry and the
    // tool's own.
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName,
                 "AddCustomMenuItem", g_variant_new("(sbb)", "-", TRUE, TRUE), &separated);
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName,
                 "AddCustomMenuItem", g_variant_new("(sbb)", "Program Scene", TRUE, TRUE), &added);
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName,
                 "NotifyEventProcessed", nullptr, &processed);
  };
  // The menu that comes up: its entries seen, its picture taken, the
  // tool's entry (the second) chosen with the keys.
  // An ordinary page of the demo on the screen.
  CPrjItem* page = nullptr;
  CPrjDocIterator pages(document);
  for (CPrjItem* item = pages.GetFirstPage(); item && !page; item = pages.GetNextPage())
    if (!item->IsSystemBar() && !item->IsSubpage() && !item->IsPopupWindow() && item->GetPageSize().cy > 300)
      page = item;
  ASSERT_NE(page, nullptr);
  frame->ShowPage(*document, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  auto labels = std::make_shared<std::vector<wxString>>();
  auto separators = std::make_shared<std::vector<bool>>();
  auto pending = std::make_shared<bool>(true);
  auto handler = [this, window, labels, separators, pending](wxMenuEvent& e) {
    e.Skip();
    if (!*pending || !e.GetMenu()) return;
    *pending = false;
    for (const wxMenuItem* item : e.GetMenu()->GetMenuItems()) {
      labels->push_back(item->GetItemLabelText());
      separators->push_back(item->IsSeparator());
    }
    window->CallAfter([this] {
      m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
  };
  window->Bind(wxEVT_MENU_OPEN, handler);
  client.heard.clear();
  CPoint empty(page->GetPageSize().cx / 2, page->GetPageSize().cy - 10);
  window->View()->DocToClient(empty);
  EXPECT_TRUE(RepeatUntil(
      [&] {
        ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(empty.x, empty.y)));
        m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      },
      [&] { return !*pending; }, 3, 3000))
      << "no menu";
  window->Unbind(wxEVT_MENU_OPEN, handler);
  client.onSignal = nullptr;
  // The entry chosen is the tool's second item (the separator is its first).
  ASSERT_TRUE(WaitUntil(
      [&] { return separated.done && added.done && processed.done && heard("WM_WIZARD_ONCLICKCUSTOMMENU", 1); }));
  EXPECT_TRUE(std::any_of(client.heard.begin(), client.heard.end(),
                          [](const auto& signal) { return signal.name == "WM_WIZARD_OBJECTRIGHTCLICK"; }));
  ASSERT_GE(labels->size(), 3u);
  EXPECT_EQ((*labels)[0], "Feedback and Logic...");
  EXPECT_TRUE((*separators)[1]);
  EXPECT_EQ((*labels)[2], "Program Scene");
  ASSERT_EQ(Call(client, "RemoveEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"))))
                .error,
            "");

  // The designer saves with Ctrl+S: the tool hears the save begin and end.
  client.heard.clear();
  frame->Raise();
  window->SetFocus();
  m_sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return heard("WM_WIZARD_SAVEPROJECT", 1) && heard("WM_WIZARD_SAVEPROJECT", 0); }));

  // The designer opens the hard-key manager from the menu: the tool hears
  // of the project tool and of the manager.
  client.heard.clear();
  Choose(qv::windows::cmd::kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*document);
    return manager && OnScreen(manager);
  }));
  ASSERT_TRUE(WaitUntil(
      [&] { return heard("WM_WIZARD_PROJECT_TOOL_OPENED", 3) && heard("WM_WIZARD_HARD_BUTTON_MGR_OPENED", 0); }));
  ASSERT_EQ(Call(client, "CloseHardButtonManager").error, "");
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*document) == nullptr; }));
  ASSERT_EQ(Call(client, "ClearWizardMode").error, "");
}

TEST_F(AutomationDialogTest, ThePageTheToolClosesWhileItHearsOfARightClickOnItGoesWithoutAMenuAndOpensAgain) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1100, 800);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Call(client, "SetWizardMode").error, "");
  ASSERT_EQ(Call(client, "Show").error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && IsQuietMode() == 0; }));
  CPrjItem* page = nullptr;
  CPrjDocIterator pages(document);
  for (CPrjItem* item = pages.GetFirstPage(); item && !page; item = pages.GetNextPage())
    if (!item->IsSystemBar() && !item->IsSubpage() && !item->IsPopupWindow() && item->GetPageSize().cy > 300)
      page = item;
  ASSERT_NE(page, nullptr);
  frame->ShowPage(*document, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  const int tabs = frame->GetPageTabCount();
  ASSERT_EQ(Call(client, "SetUsePageNoOpen", g_variant_new("(s)", page->GetPageName().GetString())).error, "");
  ASSERT_EQ(Call(client, "AddEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"))))
                .error,
            "");
  // While it handles the notice the tool closes the page it was told of.
  Answer closed, processed;
  bool answered = false;
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_OBJECTRIGHTCLICK" || answered) return;
    answered = true;
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName,
                 "CloseUsePageName", g_variant_new("(b)", FALSE), &closed);
    client.Start(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName,
                 "NotifyEventProcessed", nullptr, &processed);
  };
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  const wxWeakRef<wxWindow> pressed(window);
  int menus = 0;
  window->Bind(wxEVT_MENU_OPEN, [&menus](wxMenuEvent& e) {
    ++menus;
    e.Skip();
  });
  // A point of the page the window shows (an object or the page: the tool
  // hears of either).
  const wxSize shown = window->GetClientSize();
  ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(shown.x / 2, shown.y / 2)));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return closed.done && processed.done; })) << "the tool was not told of the click";
  client.onSignal = nullptr;
  EXPECT_EQ(closed.error, "");
  // The page's tab went, its window after it; no menu came up, and the
  // page is still the project's and opens again.
  ASSERT_TRUE(WaitUntil([&] { return !pressed; })) << "the closed page's window stayed";
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(frame->GetPageTabCount(), tabs - 1);
  EXPECT_EQ(page->GetView(), nullptr);
  ASSERT_EQ(Call(client, "RemoveEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"))))
                .error,
            "");
  frame->ShowPage(*document, *page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "automation-closed-page-reopened.png"), "");
  ASSERT_EQ(Call(client, "ClearWizardMode").error, "");
}

TEST_F(AutomationDialogTest, TheToolReadsTheGridRowTheDesignerClicksAndSelectsAnotherByItsPath) {
  TestClient client;
  GridSession session = DemoGridForTheTool(client);
  ASSERT_NE(session.grid, nullptr);
  // The tool selects the shown page's first object; the grid shows it.
  ASSERT_FALSE(session.page->GetDrawObjList()->IsEmpty());
  auto* target = dynamic_cast<CDrawObj*>(session.page->GetDrawObjList()->GetHead());
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(
      Call(client, "SetObjectSelected", g_variant_new("(i)", qv::automation::CToolLink::EnsureItemId(target))).error,
      "");
  qv::propgrid::CPropertyGridRows& rows = session.grid->Rows();
  ASSERT_TRUE(WaitUntil(
      [&] { return frame->GetPropertyGridManager().GetCurrentObject() == target && rows.GetRowCount() > 4; }));
  // Two value rows of the grid that their paths name, the designer's and
  // the tool's.
  const CProperty* tree = target->GetPropertyTree();
  ASSERT_NE(tree, nullptr);
  std::vector<int> values;
  for (int i = 0; i < rows.GetRowCount() && values.size() < 2; ++i)
    if (const qv::propgrid::GridRow* row = rows.GetRow(i);
        row && row->property && row->parent >= 0 && row->property->GetKind() != 0 &&
        tree->FindByNamePath(row->property->GetNamePath("."), ".") == row->property)
      values.push_back(i);
  ASSERT_EQ(values.size(), 2u);
  CProperty* clicked = rows.GetRow(values[0])->property;
  CProperty* named = rows.GetRow(values[1])->property;
  const auto appInfo = [&](const char* request) {
    const Answer reply = Call(client, "GetAppInfo", g_variant_new("(s)", request));
    return reply.items.empty() ? std::string("(no answer)") : std::string(reply.items[0].text);
  };

  // The designer clicks the first row's name: the tool reads its path, id
  // and sub-item.
  wxPGProperty* cell = session.grid->GetRowProperty(values[0]);
  session.grid->EnsureVisible(cell);
  SyncWithServer();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const wxRect place = session.grid->GetPropertyRect(cell, cell);
        Click(session.grid, wxPoint(place.x + 30, place.y + place.height / 2));
        return WaitUntil([&] { return rows.GetSelectedRow() == values[0]; }, 2000);
      },
      15000));
  const std::string path = clicked->GetNamePath(".").GetString();
  const std::string nameEntry = path.find_first_of("|=") == std::string::npos
                                    ? "PROPGRIDSELNAME=" + path + "|"
                                    : "PROPGRIDSELNAME(" + std::to_string(path.size()) + ")=" + path + "|";
  EXPECT_EQ(appInfo("PROPGRIDSELNAME|PROPGRIDSELID|PROPGRIDSELMODE"),
            nameEntry + "PROPGRIDSELID=" + std::to_string(clicked->GetPropertyId()) +
                "|PROPGRIDSELMODE=" + std::to_string(clicked->GetSubItemNumber()) + "|");

  // The tool names the second row by its path: the grid selects it.
  const std::string namedPath = named->GetNamePath(".").GetString();
  const std::string keys = "PROPGRIDSELNAME(" + std::to_string(namedPath.size()) + ")|PROPGRIDSELID";
  ASSERT_EQ(Call(client, "SetAppInfo", g_variant_new("(ss)", keys.c_str(), (namedPath + "|0").c_str())).error, "");
  EXPECT_TRUE(WaitUntil([&] { return rows.GetSelectedRow() == values[1]; }));
  EXPECT_EQ(session.grid->GetSelection(), session.grid->GetRowProperty(values[1]));
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "automation-grid-row-selected.png"), "");
}

TEST_F(AutomationDialogTest, TheToolSetsAPropertyByItsPathOnAnObjectTheGridNeverShowedAndCtrlZTakesItBack) {
  TestClient client;
  GridSession session = DemoGridForTheTool(client);
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  // An object of the shown page whose rows the grid never built.
  CDrawObj* target = nullptr;
  for (POSITION pos = session.page->GetDrawObjList()->GetHeadPosition(); pos && !target;)
    if (auto* object = dynamic_cast<CDrawObj*>(session.page->GetDrawObjList()->GetNext(pos));
        object && !object->GetPropertyTree() && object->GetClassID() != 35)
      target = object;
  ASSERT_NE(target, nullptr);
  CDrawObj* shownBefore = frame->GetPropertyGridManager().GetCurrentObject();
  const int id = qv::automation::CToolLink::EnsureItemId(target);

  // The tool reads the object's rows: the grid builds them and goes on
  // showing what it showed.
  const Answer rows = Call(client, "GetObjectInfo", g_variant_new("(is)", id, "+PROPS"));
  ASSERT_EQ(rows.error, "");
  const CProperty* tree = target->GetPropertyTree();
  ASSERT_NE(tree, nullptr);
  const std::string path = std::string(tree->GetName().GetString()) + ".General.Description";
  ASSERT_NE(tree->FindByNamePath(path.c_str(), "."), nullptr) << rows.items.at(0).text;
  EXPECT_NE(std::string(rows.items.at(0).text).find(path + "="), std::string::npos) << rows.items.at(0).text;
  EXPECT_EQ(frame->GetPropertyGridManager().GetCurrentObject(), shownBefore);

  // It sets the description by the row's path: the object takes it, as
  // one undo step of its page.
  const CString before = target->GetDescription();
  const auto undoSteps = [&] {
    return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0;
  };
  const int steps = undoSteps();
  const Answer set = Call(client, "SetObjectInfo", g_variant_new("(iss)", id, path.c_str(), "Lounge lights"));
  ASSERT_EQ(set.error, "");
  EXPECT_EQ(set.items.at(0).number, 0);
  EXPECT_EQ(target->GetDescription(), "Lounge lights");
  EXPECT_EQ(undoSteps(), steps + 1);
  EXPECT_TRUE(document->IsModified());
  PumpUntilIdle();
  EXPECT_EQ(frame->GetPropertyGridManager().GetCurrentObject(), shownBefore);

  // The designer takes it back with Ctrl+Z on the page.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('Z', wxMOD_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return target->GetDescription() == before; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "automation-property-by-path-undone.png"), "");
}

TEST_F(AutomationWindowTest, TheToolHearsTheProgramCloseUnlessItEndedTheProgramItself) {
  // The program's queue carries the frame's posted close.
  qvui::CWxQueuePump pump;
  for (const bool byTheTool : {false, true}) {
    SCOPED_TRACE(byTheTool ? "the tool's Terminate" : "the program's own close");
    MakeFrame();
    SizeFrame(900, 600);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame); }));
    ASSERT_TRUE(shell->StartAutomation());
    TestClient client;
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
    client.Listen(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName);
    ASSERT_EQ(Call(client, "SetWizardMode").error, "");
    ASSERT_EQ(Call(client, "ClearEmbeddedServerMode").error, "");
    wxWindow* closing = frame;
    if (byTheTool)
      ASSERT_EQ(Call(client, "Terminate").error, "");
    else
      shell->RequestClose();
    ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(closing); }));
    frame = nullptr;
    // What was sent has arrived once the tool's next call is answered.
    ASSERT_EQ(Call(client, "Fire").error, "");
    const bool heard = std::any_of(client.heard.begin(), client.heard.end(),
                                   [](const auto& signal) { return signal.name == "WM_WIZARD_CLOSEAPP"; });
    // Terminate makes the program quiet first: the tool, which ended it,
    // hears nothing.
    EXPECT_EQ(heard, !byTheTool);
    ASSERT_EQ(Call(client, "ClearWizardMode").error, "");
    SetQuietMode(0);
  }
}

// The tool's own windows, made as another program makes them (on a
// display connection of their own), while the program waits for the tool:
// a question of the tool standing over its main window holds the wait;
// once the question goes the designer is asked whether to go on waiting.
TEST_F(AutomationDialogTest, AQuestionTheToolShowsHoldsTheWaitAndTheDesignerIsAskedOnlyOnceItWent) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 900, 700);
  ASSERT_NE(document, nullptr);
  const std::string toolTitle = "Brevald " + std::to_string(::getpid());
  ASSERT_EQ(Call(client, "SetWindowName", g_variant_new("(s)", toolTitle.c_str())).error, "");
  ASSERT_EQ(Call(client, "AddEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_ITEM_COPIED"))))
                .error,
            "");

  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const auto make = [&](const std::string& title, Window owner, bool modal) {
    return qvtest::MakeForeignWindow(display, title, owner, modal);
  };
  const Window main = make(toolTitle, None, false);
  Window question = make("Save changes?", main, true);
  ASSERT_TRUE(WaitUntil([&] {
    const auto look = qvuiwx::FindDesktopWindow(toolTitle);
    return look && !look->enabled && look->hasEnabledPopup;
  })) << "the window manager never listed the tool's windows";

  // Eleven seconds pass between two looks at the clock; the tool's
  // question goes at the sixth pass.
  qv::automation::CToolLink& link = ToolLink();
  const qv::automation::CWaitHost kept = link.WaitHost();
  qv::automation::CWaitHost host = kept;
  DWORD now = 0;
  int pass = 0, promptedAt = 0;
  host.tickCount = [&] { return now += 11000; };
  host.pump = [&](bool block) {
    if (++pass == 6) {
      XDestroyWindow(display, question);
      XFlush(display);
      question = None;
      // The window manager lets go of it before the next look.
      WaitUntil([&] {
        const auto look = qvuiwx::FindDesktopWindow(toolTitle);
        return look && look->enabled && !look->hasEnabledPopup;
      });
    }
    kept.pump(block);
  };
  host.prompt = [&](const CString& text, UINT) {
    if (promptedAt == 0) promptedAt = pass;
    EXPECT_EQ(std::string(text.GetString()),
              std::string(qv::automation::CToolLink::StopPrompt(toolTitle.c_str()).GetString()));
    return IDNO;
  };
  link.SetWaitHost(host);
  link.NotifyItemCopied();
  link.SetWaitHost(kept);
  // Held while the question stood (well past the half minute), asked at
  // the first look after it went.
  EXPECT_EQ(promptedAt, 6);
  EXPECT_EQ(link.m_nOutstanding, 0);
  ASSERT_TRUE(WaitUntil([&] {
    return std::any_of(client.heard.begin(), client.heard.end(),
                       [](const auto& signal) { return signal.name == "WM_WIZARD_ITEM_COPIED"; });
  }));
  XDestroyWindow(display, main);
  XCloseDisplay(display);
}

TEST_F(AutomationDialogTest, TheFirstAndPreviewPagesTheToolChoosesShowAtOnceInTheProjectTree) {
  TestClient client;
  const TreeSession session = DemoTreeForTheTool(client);
  ASSERT_NE(session.tree, nullptr);
  CPrjDoc* document = session.document;
  qv::windows::CWorkspaceBar* workspace = session.workspace;
  qv::windows::CPrjTreeModel& model = workspace->ProjectModel();
  qv::windows::CWorkspaceTree* tree = session.tree;
  using Model = qv::windows::CPrjTreeModel;
  auto picture = [&](const char* name) {
    const qv::windows::TreeItem item = model.GetPageItem(document->FindPageByName(name));
    return item ? tree->GetItemImage(tree->ItemOf(item)) : -1;
  };
  ASSERT_TRUE(WaitUntil([&] {
    return picture("Main") == Model::kImageFirstPage && picture("Lights") == Model::kImagePage;
  })) << picture("Main")
      << " " << picture("Lights");
  const Answer set = Call(client, "SetProjectInfo", g_variant_new("(ss)", "1STPAGE|PREVIEWPAGE", "Lights|Settings"));
  ASSERT_EQ(set.error, "");
  EXPECT_EQ(set.items.at(0).number, 0);
  EXPECT_TRUE(WaitUntil([&] {
    return picture("Lights") == Model::kImageFirstPage && picture("Settings") == Model::kImagePreviewPage &&
           picture("Main") == Model::kImagePage;
  })) << picture("Lights")
      << " " << picture("Settings") << " " << picture("Main");
  tree->Refresh();
  tree->Update();
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(tree), "automation-first-and-preview-page-in-tree.png"), "");
  // Naming the preview page again takes its mark away.
  ASSERT_EQ(Call(client, "SetProjectInfo", g_variant_new("(ss)", "PREVIEWPAGE=Settings", "")).error, "");
  EXPECT_TRUE(WaitUntil([&] { return picture("Settings") == Model::kImagePage; })) << picture("Settings");
}

// Hidden for the tool, the workspace's trees let the project go and follow
// nothing the tool does; shown again they hold it as it is then, its pages
// in their folders, and the tool is told the icons the tree shows.
TEST_F(AutomationDialogTest, HiddenForTheToolTheTreesLetGoAndShownAgainTheyShowThePagesWithTheIconsTold) {
  TestClient client;
  const TreeSession session = DemoTreeForTheTool(client);
  ASSERT_NE(session.tree, nullptr);
  CPrjDoc* document = session.document;
  qv::windows::CWorkspaceBar* workspace = session.workspace;
  qv::windows::CPrjTreeModel& model = workspace->ProjectModel();
  qv::windows::CWorkspaceTree* tree = session.tree;
  CPrjItem* lights = document->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return model.GetPageItem(lights) != 0; }));
  auto info = [&](const char* page, const char* keys) {
    const Answer reply = Call(client, "GetPageInfo", g_variant_new("(ss)", page, keys));
    return reply.items.empty() ? std::string("(no answer)") : std::string(reply.items[0].text);
  };
  EXPECT_EQ(info("Main", "ICON|ICONMISSINGPGM"), "FOUND=1|ICON=562|ICONMISSINGPGM=0|") << "the first page";
  EXPECT_EQ(info("Lights", "ICON"), "FOUND=1|ICON=560|");

  ASSERT_EQ(Call(client, "Hide").error, "");
  ASSERT_TRUE(WaitUntil([&] { return !frame->IsShown(); }));
  EXPECT_EQ(model.GetProjectItemOf(document), 0);
  EXPECT_EQ(workspace->ResourceModel().GetProjectItemOf(document), 0);
  EXPECT_EQ(shell->GetShowFolders(), 0);
  EXPECT_EQ(info("Lights", "ICON"), "FOUND=1|ICON=560|") << "the image it would show";
  ASSERT_EQ(Call(client, "SetUsePageNoOpen", g_variant_new("(s)", "Lights")).error, "");
  const Answer renamed = Call(client, "EditPageName", g_variant_new("(s)", "[Rooms] Lights"));
  ASSERT_EQ(renamed.error, "");
  EXPECT_EQ(renamed.items.at(0).number, 0);
  EXPECT_EQ(model.GetPageItem(lights), 0) << "the hidden tree follows nothing";

  ASSERT_EQ(Call(client, "Show").error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShown() && OnScreen(frame); }));
  EXPECT_EQ(shell->GetShowFolders(), 1);
  EXPECT_NE(workspace->ResourceModel().GetProjectItemOf(document), 0);
  const qv::windows::TreeItem item = model.GetPageItem(lights);
  ASSERT_NE(item, 0);
  EXPECT_EQ(model.GetText(model.GetParent(item)), "Rooms");
  EXPECT_EQ(model.GetText(item), "Lights");
  EXPECT_EQ(info("[Rooms] Lights", "ICON"), "FOUND=1|ICON=560|");
  ASSERT_TRUE(WaitUntil([&] { return tree->ItemOf(item).IsOk(); }));
  tree->EnsureVisible(tree->ItemOf(item));
  tree->SelectItem(tree->ItemOf(item));
  tree->Refresh();
  tree->Update();
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(tree), "automation-trees-back-after-hiding.png"), "");
}

// What the display tells another program of a window by its id: whether
// there is one, whether it is shown, where it stands and its title.
struct DisplayWindow {
  bool found = false;
  bool viewable = false;
  wxRect place;
  std::string title;
};

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

DisplayWindow AskDisplay(long id) {
  DisplayWindow answer;
  Display* display = XOpenDisplay(nullptr);
  if (!display || id == 0) {
    if (display) XCloseDisplay(display);
    return answer;
  }
  XErrorHandler previous = XSetErrorHandler(&IgnoreXErrors);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, static_cast<Window>(id), &attributes)) {
    answer.found = true;
    answer.viewable = attributes.map_state == IsViewable;
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, static_cast<Window>(id), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    answer.place = wxRect(x, y, attributes.width, attributes.height);
    char* name = nullptr;
    if (XFetchName(display, static_cast<Window>(id), &name) && name) {
      answer.title = name;
      XFree(name);
    }
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return answer;
}

TEST_F(AutomationDialogTest, TheToolIsGivenTheDisplaysIdsOfThePageThePropertyGridAndTheOpenProjectTools) {
  TestClient client;
  GridSession session = DemoGridForTheTool(client);
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  auto number = [&](const char* method, GVariant* arguments = nullptr) -> int64_t {
    const Answer reply = Call(client, method, arguments);
    EXPECT_EQ(reply.error, "") << method;
    return reply.items.empty() ? -1 : reply.items[0].number;
  };
  auto text = [](const CString& name) { return g_variant_new("(s)", name.GetString()); };

  // The page's view: its tab, where the designer sees it.
  wxWindow* tab = session.window->GetParent();
  ASSERT_NE(tab, nullptr);
  const DisplayWindow page = AskDisplay(static_cast<long>(number("GetPageHandle", text(session.page->GetPageName()))));
  EXPECT_TRUE(page.viewable);
  EXPECT_EQ(page.place, tab->GetScreenRect());
  // A page without a view, and a name of no page: none.
  CPrjItem* closed = nullptr;
  for (const char* name : {"Lights", "Settings", "Keypad"})
    if (CPrjItem* candidate = document->FindPageByName(name); candidate && !candidate->GetView()) closed = candidate;
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(number("GetPageHandle", text(closed->GetPageName())), 0);
  EXPECT_EQ(number("GetPageHandle", text("Nowhere")), 0);
  // The bar that holds the property grid.
  const DisplayWindow bar = AskDisplay(static_cast<long>(number("GetPropertyGridHwnd")));
  EXPECT_TRUE(bar.viewable);
  EXPECT_EQ(bar.place, frame->GetObjPropBar()->GetScreenRect());

  // The project tools: none while closed; the modal ones never.
  EXPECT_EQ(number("GetHardButtonManagerHwnd"), 0);
  for (int tool : {0, 1, 2, 3, 7}) EXPECT_EQ(number("GetProjectToolHwnd", g_variant_new("(i)", tool)), 0) << tool;
  ASSERT_EQ(number("OpenCloseProjectTool", g_variant_new("(ibb)", 3, TRUE, TRUE)), 1);
  ASSERT_EQ(number("OpenCloseProjectTool", g_variant_new("(ibb)", 0, TRUE, TRUE)), 1);
  wxDialog* manager = nullptr;
  wxWindow* joins = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*document);
    joins = qv::windows::FindJoinManager(document);
    return manager && joins && OnScreen(manager) && OnScreen(joins);
  }));
  SyncWithServer();
  const long managerId = static_cast<long>(number("GetHardButtonManagerHwnd"));
  EXPECT_EQ(number("GetProjectToolHwnd", g_variant_new("(i)", 3)), managerId);
  const DisplayWindow keys = AskDisplay(managerId);
  EXPECT_TRUE(keys.viewable);
  EXPECT_EQ(keys.title, std::string(manager->GetTitle().utf8_str()));
  const DisplayWindow sheet = AskDisplay(static_cast<long>(number("GetProjectToolHwnd", g_variant_new("(i)", 0))));
  EXPECT_TRUE(sheet.viewable);
  EXPECT_EQ(sheet.title, std::string(joins->GetLabel().utf8_str()));
  ASSERT_EQ(number("OpenCloseProjectTool", g_variant_new("(ibb)", 3, FALSE, TRUE)), 1);
  ASSERT_EQ(number("OpenCloseProjectTool", g_variant_new("(ibb)", 0, FALSE, TRUE)), 1);
  ASSERT_TRUE(WaitUntil(
      [&] { return !qv::windows::FindHardButtonManager(*document) && !qv::windows::FindJoinManager(document); }));
  EXPECT_EQ(number("GetHardButtonManagerHwnd"), 0);
  EXPECT_EQ(number("GetProjectToolHwnd", g_variant_new("(i)", 0)), 0);
}

// Embedded in the configuration tool, the designer's Property Grid command
// (Options > Property Grid) asks the tool to show its grid and leaves the
// bar as it is; out of that mode the command shows and hides the bar.
TEST_F(AutomationDialogTest, EmbeddedInTheToolThePropertyGridCommandAsksTheToolToShowItsGrid) {
  TestClient client;
  CPrjDoc* document = DemoForTheTool(client, 1000, 700);
  ASSERT_NE(document, nullptr);
  const auto asked = [&] {
    Call(client, "Fire");
    return std::count_if(client.heard.begin(), client.heard.end(),
                         [](const auto& signal) { return signal.name == "WM_WIZARD_SHOW_EMBEDDED_PROP_GRID"; });
  };
  const auto chooseTheCommand = [&] {
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('o', wxMOD_ALT);
    PumpUntilIdle();
    Press('r');
  };

  ASSERT_EQ(Call(client, "SetWizardEmbeddedMode", g_variant_new("(b)", TRUE)).error, "");
  ASSERT_TRUE(WaitUntil([&] { return !frame->GetStatusBar()->IsShown(); }));
  PumpUntilIdle();
  const bool embeddedBar = frame->IsPaneShown("PropertyGrid");
  client.heard.clear();
  chooseTheCommand();
  ASSERT_TRUE(WaitUntil([&] { return asked() >= 1; })) << "the tool was not asked to show its grid";
  PumpUntilIdle();
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(frame->IsPaneShown("PropertyGrid"), embeddedBar) << "the bar is the tool's business";
  SyncWithServer();

  ASSERT_EQ(Call(client, "SetWizardEmbeddedMode", g_variant_new("(b)", FALSE)).error, "");
  ASSERT_TRUE(WaitUntil([&] { return frame->GetStatusBar()->IsShown(); }));
  PumpUntilIdle();
  const bool shown = frame->IsPaneShown("PropertyGrid");
  client.heard.clear();
  chooseTheCommand();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("PropertyGrid") != shown; })) << "the command toggles the bar";
  EXPECT_EQ(asked(), 0);
}

// ---- The program itself on the bus ------------------------------------------------------------

// The program started on the test's display and its private bus, with
// folders of its own (those of one tag are shared: a second start of the
// same tag finds the first).
class ProgramOnTheBusTest : public AutomationWindowTest {
 protected:
  // The client comes once the bus is up.
  void SetUp() override {
    AutomationWindowTest::SetUp();
    tool = std::make_unique<TestClient>();
  }
  void TearDown() override {
    tool.reset();
    AutomationWindowTest::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> Folders(const std::string& tag) {
    return {{"XDG_RUNTIME_DIR", File(tag + "-run")},
            {"XDG_CONFIG_HOME", File(tag + "-config")},
            {"XDG_CACHE_HOME", File(tag + "-cache")},
            {"XDG_STATE_HOME", File(tag + "-state")}};
  }
  Answer CallProgram(const char* method, GVariant* arguments = nullptr) { return Call(*tool, method, arguments); }
  // Waits until the program answers on the bus (it takes its name once it
  // has started), and fails when it ended before.
  bool WaitForTheProgram(pid_t pid) {
    int status = 0;
    bool ended = false;
    const bool answered = WaitUntil(
        [&] {
          ended = ended || ProgramEnded(pid, &status);
          return ended || CallProgram("SetBaud", g_variant_new("(s)", "9600")).error.empty();
        },
        60000);
    if (ended) ADD_FAILURE() << "the program ended at its start with status " << status;
    return answered && !ended;
  }
  // The program's end, and its status (-1 when it did not end in time).
  int WaitForEnd(pid_t pid) {
    int status = 0;
    if (!WaitUntil([&] { return ProgramEnded(pid, &status); }, 30000)) {
      KillProgram(pid);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::unique_ptr<TestClient> tool;
};

// "quorvel /Automation" shown by the tool: the tool's Terminate ends the
// program within two seconds, its main window closing as the designer's
// close does; the save question of a changed project takes the answer the
// tool gives for the designer (yes), so the change is in the file, and a
// project without changes is left as it was, byte for byte.
TEST_F(ProgramOnTheBusTest, TerminateEndsTheShownProgramSavingAChangedProject) {
  ASSERT_TRUE(tool->Connected());
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed ? "with an unsaved change" : "without changes");
    const CString project = WriteDemoProject(changed ? "projects/changed.qvp" : "projects/unchanged.qvp");
    const std::vector<BYTE> before = qvtest::ReadFileBytes(project.GetString());
    const pid_t pid = StartProgram({QUORVEL_PROGRAM, "/Automation"}, Folders(changed ? "changed" : "unchanged"));
    ASSERT_NE(pid, 0);
    const bool up = WaitForTheProgram(pid);
    if (!up) KillProgram(pid);
    ASSERT_TRUE(up);
    auto number = [&](const char* method, GVariant* arguments = nullptr) {
      const Answer answer = CallProgram(method, arguments);
      EXPECT_EQ(answer.error, "") << method;
      return answer.items.empty() ? int64_t{-999} : answer.items[0].number;
    };
    ASSERT_EQ(CallProgram("Show").error, "");
    ASSERT_EQ(number("OpenProject", g_variant_new("(s)", project.GetString())), 0);
    ASSERT_EQ(number("SetUseProject", g_variant_new("(s)", project.GetString())), 0);
    if (changed) {
      EXPECT_EQ(number("SetUsePage", g_variant_new("(s)", "Lights")), 0);
      EXPECT_EQ(number("EditPageName", g_variant_new("(s)", "Lamps")), 0);
    }
    EXPECT_EQ(number("IsProjectDirty"), changed ? 1 : 0);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(number("Terminate"), 0);
    EXPECT_EQ(WaitForEnd(pid), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    CPrjDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(project));
    EXPECT_EQ(reread.FindPageByName("Lamps") != nullptr, changed);
    EXPECT_EQ(reread.FindPageByName("Lights") != nullptr, !changed);
    if (!changed) {
      EXPECT_EQ(qvtest::ReadFileBytes(project.GetString()), before);
    }
  }
}

// The places of the mapped windows that the window manager does not
// manage (menus and other popups) on the display now.
std::vector<wxRect> PopupWindows() {
  std::vector<wxRect> places;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return places;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
          attributes.map_state == IsViewable && attributes.width > 20 && attributes.height > 20)
        places.emplace_back(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return places;
}

// Whether the picture holds drawn text or lines: rows of more than one
// colour in most of it.
bool IsDrawn(const wxImage& image) {
  if (!image.IsOk() || image.GetHeight() == 0) return false;
  int mixed = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    bool differs = false;
    for (int x = 1; x < image.GetWidth() && !differs; ++x)
      differs = image.GetRed(x, y) != image.GetRed(0, y) || image.GetGreen(x, y) != image.GetGreen(0, y);
    mixed += differs ? 1 : 0;
  }
  return mixed > image.GetHeight() / 3;
}

// "quorvel" started by the user: a tool reaches it on the bus (its method
// names in any case), and "quorvel FILE" started next hands FILE over to
// it and ends; the project opens in the running program, and Ctrl+Q ends
// it.
TEST_F(ProgramOnTheBusTest, APlainStartIsReachableAndASecondStartHandsItsProjectOver) {
  ASSERT_TRUE(tool->Connected());
  const CString project = WriteDemoProject("projects/handed.qvp");
  const pid_t first = StartProgram({QUORVEL_PROGRAM}, Folders("plain"));
  ASSERT_NE(first, 0);
  const bool up = WaitForTheProgram(first);
  if (!up) KillProgram(first);
  ASSERT_TRUE(up);
  const Answer version = CallProgram("GetAppVersion");
  ASSERT_EQ(version.error, "");
  EXPECT_EQ(version.items.at(0).text, CVersionInfo().GetFileVersion().GetString());
  for (const char* name : {"getappversion", "GETAPPVERSION"}) {
    const Answer same = CallProgram(name);
    ASSERT_EQ(same.error, "") << name;
    EXPECT_EQ(same.items.at(0).text, version.items.at(0).text) << name;
  }
  EXPECT_EQ(CallProgram("GetActiveProject").items.at(0).text, "");

  const pid_t second = StartProgram({QUORVEL_PROGRAM, std::string(project.GetString())}, Folders("plain"));
  ASSERT_NE(second, 0);
  EXPECT_EQ(WaitForEnd(second), 0);
  EXPECT_TRUE(
      WaitUntil([&] { return CallProgram("GetActiveProject").items.at(0).text == project.GetString(); }, 30000));
  std::optional<XWindowPlace> main;
  ASSERT_TRUE(WaitUntil(
      [&] {
        main = FindXWindowPlace("handed.qvp", true);
        return main && XWindowInFrontAt(main->id, main->rect.GetPosition() + wxPoint(main->rect.width / 2, 60));
      },
      30000));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(main->rect), "bus-plain-start-handed-over.png"), "");

  // Ctrl+Q in the window ends it.
  wxUIActionSimulator sim;
  sim.MouseMove(main->rect.GetPosition() + wxPoint(main->rect.width / 2, main->rect.height - 40));
  sim.MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return HasXFocus(main->id); }, 10000));
  sim.Char('q', wxMOD_CONTROL);
  EXPECT_EQ(WaitForEnd(first), 0);
  EXPECT_NE(CallProgram("GetAppVersion").error, "") << "the program still answers";
}

// "quorvel /Automation", as the configuration tool starts it: no window
// until the tool shows it; then File > Exit, chosen from the menu with the
// keys, ends the program.
TEST_F(ProgramOnTheBusTest, FileExitEndsTheProgramTheToolStarted) {
  ASSERT_TRUE(tool->Connected());
  const pid_t pid = StartProgram({QUORVEL_PROGRAM, "/Automation"}, Folders("tool"));
  ASSERT_NE(pid, 0);
  const bool up = WaitForTheProgram(pid);
  if (!up) KillProgram(pid);
  ASSERT_TRUE(up);
  EXPECT_FALSE(FindXWindowPlace("Quorvel").has_value()) << "a window before the tool asked for one";
  ASSERT_EQ(CallProgram("Show").error, "");
  std::optional<XWindowPlace> main;
  const bool shown = WaitUntil(
      [&] {
        main = FindXWindowPlace("Quorvel");
        return main && main->rect.width > 400 &&
               XWindowInFrontAt(main->id, main->rect.GetPosition() + wxPoint(main->rect.width / 2, 60));
      },
      30000);
  if (!shown) {
    KeepShot(qvtest::ScreenPicture(wxRect(0, 0, 1280, 1024)), "bus-automation-start-not-shown.png");
    KillProgram(pid);
  }
  ASSERT_TRUE(shown) << (main ? "the window is not in front" : "no window");
  wxUIActionSimulator sim;
  sim.MouseMove(main->rect.GetPosition() + wxPoint(main->rect.width / 2, main->rect.height - 40));
  sim.MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return HasXFocus(main->id); }, 10000));
  // The menu is open once a popup below the menu bar is mapped and drawn
  // (most of what the screen shows there changed).
  const std::vector<wxRect> before = PopupWindows();
  const wxRect screen(0, 0, 1280, 1024);
  const wxImage under = qvtest::ScreenPicture(screen);
  sim.Char('f', wxMOD_ALT);
  wxRect menu;
  const bool menuOpen = WaitUntil(
      [&] {
        for (const wxRect& found : PopupWindows()) {
          const wxRect place = found.Intersect(screen);
          if (std::find(before.begin(), before.end(), found) != before.end() || place.IsEmpty() ||
              place.y <= main->rect.y || place.x >= main->rect.x + 100)
            continue;
          const wxImage now = qvtest::ScreenPicture(place);
          long changed = 0;
          for (int y = 0; y < place.height; ++y)
            for (int x = 0; x < place.width; ++x)
              changed += now.GetRed(x, y) != under.GetRed(place.x + x, place.y + y) ||
                         now.GetGreen(x, y) != under.GetGreen(place.x + x, place.y + y);
          if (changed > static_cast<long>(place.width) * place.height / 2 && IsDrawn(now)) {
            menu = place;
            return true;
          }
        }
        return false;
      },
      10000);
  EXPECT_EQ(CheckShot(SettledShot(menuOpen ? menu : main->rect), "bus-automation-start-file-menu.png"), "");
  EXPECT_TRUE(menuOpen) << "the File menu did not open";
  sim.Char('x');
  const int status = WaitForEnd(pid);
  EXPECT_EQ(status, 0) << "File > Exit did not end the program";
}

}  // namespace
