// The configuration tool's project commands and its walk and edits of
// pages and objects, called over a private session bus on a project of
// two pages, a subpage, a widget, an embedded application and the panel's
// hard keys: each method's answer and what it did to the project.
#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/version.h"
#include "qvdbustest/testclient.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/propdialogs.h"
#include "qvdocument/pageprops.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvwizard/logicgroup.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/automation.h"
#include "qvshell/toollink.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"
#include "shell_test_support.h"
#include "qvshell/toolremote.h"

namespace {

namespace fs = std::filesystem;
using qv::automation::AutomationMethod;
using qv::automation::CAutomationObject;
using qv::automation::CToolLink;
using qv::automation::kBusName;
using qv::automation::kInterfaceName;
using qv::automation::kObjectPath;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;
using Lines = std::vector<std::string>;

// The process's working folder for a scope: the one before comes back on
// every way out.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : m_before(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(m_before); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path m_before;
};

constexpr const char* kPanel = "QLT-5000";                // six hard keys, six per page
constexpr const char* kAppPanel = shelltest::kAppsPanel;  // widgets and embedded applications

// Records the compiles it is asked for, and whether the link held its
// notices back meanwhile.
class RecordingCompile : public qv::shell::ICompileDriver {
 public:
  RecordingCompile(std::vector<std::string>* compiled, CToolLink** link) : m_compiled(compiled), m_link(link) {}
  BOOL Compile(CPrjDoc& document, qv::shell::IOutputWindow&) override {
    m_compiled->push_back(std::string(document.GetProjectFilePath().GetString()) +
                          " busy=" + std::to_string(*m_link ? (*m_link)->IsBusy() : -1));
    return FALSE;
  }

 private:
  std::vector<std::string>* m_compiled;
  CToolLink** m_link;
};

class ToolProjectTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseAppsPanel();
    project = WriteFixture("rooms/rooms.qvp");
    other = WriteFixture("other/other.qvp", kAppPanel);
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    shell->SetCompileDriver(std::make_unique<RecordingCompile>(&compiled, &linkSeen));
    object = std::make_unique<CAutomationObject>(*shell);
    object->SetTraceWriter([this](const CString& line) { lines.push_back(line.GetString()); });
    linkSeen = &object->Link();
    std::string error;
    ASSERT_TRUE(object->Export(error)) << error;
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->CloseQuietly();
    object.reset();
    shell->App().SetConfigToolLink(nullptr);
    shell->App().SetWizardMode(FALSE);
    shell->SetDocTemplate(nullptr);
    shell.reset();
    SetQuietMode(0);
    ShellTest::TearDown();
  }

  // Two pages (Main with a button, a legend, a list, a subpage reference
  // and a gauge; Lobby empty), a subpage, a widget and an embedded
  // application (which stay only on a panel that has them), and the
  // panel's hard keys.
  CString WriteFixture(const std::string& name, const char* panel = kPanel) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    CPrjDoc document;
    EXPECT_TRUE(document.NewProjectOfType(path, panel));
    CPrjItem* main = document.CreatePageItem("Main", FALSE);
    document.CreatePageItem("Lobby", FALSE);
    document.CreatePageItem("Keypad", TRUE);
    CQWNObjectFactory factory;
    for (int type : {20, 11, 39, 10, 18}) {
      auto* made = static_cast<CDrawObj*>(factory.NewObject(type, TRUE, 10, 10, 90, 50));
      main->GetObjectList()->AddTail(made);
    }
    auto widget = std::make_unique<CWidget>(&document);
    widget->m_strName = "Clock";
    document.GetWidgetList()->Add(std::move(widget));
    // The applications a new project of the panel gets make way for the
    // fixture's one, which comes first; the panel's others follow it, as an
    // open would bring them (the project opens unchanged).
    document.GetEmbedAppList()->DeleteAll();
    auto app = std::make_unique<CEmbedApp>(&document);
    app->SetAppType(26);
    document.GetEmbedAppList()->Add(std::move(app));
    if (pnlGetFirstEmbedAppForPanel(panel) != -19) document.GetEmbedAppList()->ChangePanel(panel);
    document.SetFirstPage("Main", FALSE);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
  }

  CToolLink& Link() { return object->Link(); }
  Answer Call(const char* method, GVariant* parameters = nullptr) {
    return client.Call(kBusName, kObjectPath, kInterfaceName, method, parameters);
  }
  int64_t Number(const char* method, GVariant* parameters = nullptr) {
    const Answer reply = Call(method, parameters);
    EXPECT_EQ(reply.error, "") << method;
    return reply.items.size() == 1 ? reply.items[0].number : -1000;
  }
  std::string Text(const char* method, GVariant* parameters = nullptr) {
    const Answer reply = Call(method, parameters);
    EXPECT_EQ(reply.error, "") << method;
    return reply.items.size() == 1 ? std::string(reply.items[0].text) : std::string("(no answer)");
  }
  static GVariant* S(const CString& text) { return g_variant_new("(s)", text.GetString()); }
  // Opens the fixture and makes it the link's project.
  CPrjDoc* UseFixture() {
    EXPECT_EQ(Number("OpenProject", S(project)), 0);
    EXPECT_EQ(Number("SetUseProject", S(project)), 0);
    return Link().m_pDocument;
  }
  CDrawObj* MainObject(CPrjDoc& document, int index) {
    CObList* list = document.FindPageByName("Main")->GetDrawObjList();
    POSITION pos = list->FindIndex(index);
    return pos ? dynamic_cast<CDrawObj*>(list->GetAt(pos)) : nullptr;
  }
  // Gives the object an id the tool can name it by.
  static int IdOf(CDrawObj& object, CPrjDoc& document) {
    if (object.m_nKelvoObjectId == 0) object.SetUniqueId(document.AllocateObjectId());
    return object.m_nKelvoObjectId;
  }
  BOOL IsOpen(const CString& path) { return shell->FindOpenProject(path) ? TRUE : FALSE; }

  CString project, other;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CAutomationObject> object;
  CToolLink* linkSeen = nullptr;
  std::vector<std::string> compiled;
  Lines lines;
  TestClient client;
};

TEST_F(ToolProjectTest, OpeningAProjectLeavesTheLinksProjectAsItWasUntilTheToolChoosesIt) {
  struct Step {
    const char* method;
    CString argument;
    int64_t answer;
    const char* linkProject;  // "rooms", "other" or "" for none
  };
  const Step steps[] = {
      {"OpenProject", Path("rooms/missing.qvp"), -7, ""},
      {"OpenProject", project, 0, ""},
      // Open already: the shell's answer is passed on.
      {"OpenProject", project, -14, ""},
      {"SetUseProject", other, -7, ""},  // not open
      {"SetUseProject", project, 0, "rooms"},
      {"OpenProject", other, 0, "rooms"},
      {"SetUseProject", other, 0, "other"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.method) + " " + s.argument.GetString());
    EXPECT_EQ(Number(s.method, S(s.argument)), s.answer);
    const CString expected =
        *s.linkProject ? Path(std::string(s.linkProject) + "/" + s.linkProject + ".qvp") : CString();
    EXPECT_EQ(Link().m_pDocument ? Link().m_pDocument->GetProjectFilePath() : CString(), expected);
    EXPECT_EQ(Link().m_strOpeningPath, "");
  }
  EXPECT_EQ(Text("GetPanelType"), kAppPanel);
  EXPECT_EQ(shell->GetActiveDocument(), Link().m_pDocument);
}

// The tool's working folder is not the program's: a relative project path
// is refused before the method's work, with a line in the output window,
// even where the program's own working folder holds a file of that name
// (here the fixtures, open under their full paths). The record of
// ApplySubpageReferencesEx comes back as it was given.
TEST_F(ToolProjectTest, RelativeProjectPathsAreRefusedWithTheReason) {
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  const WorkingFolder here(dir.path());
  const char* rooms = "rooms/rooms.qvp";
  const char* others = "other/other.qvp";
  auto names = [](std::vector<const gchar*> list) {
    list.push_back(nullptr);
    return g_variant_new_strv(list.data(), -1);
  };
  // The result: a text, or a number (truth values 0 and 1); the record of
  // ApplySubpageReferencesEx comes before its result.
  struct Case {
    const char* method;
    GVariant* parameters;
    const char* refused;  // the path the line names
    std::vector<std::string> answer;
  };
  const Case cases[] = {
      {"OpenProject", g_variant_new("(s)", rooms), rooms, {"-7"}},
      {"OpenProjectEx", g_variant_new("(sb)", rooms, TRUE), rooms, {"-7"}},
      {"CreateProjectOfTypeWithName", g_variant_new("(ss)", "made.qvp", kPanel), "made.qvp", {"-7"}},
      {"GetPanelTypeOfProject", g_variant_new("(s)", rooms), rooms, {"text "}},
      {"SetUseProject", g_variant_new("(s)", rooms), rooms, {"-7"}},
      {"CopyPage", g_variant_new("(sss)", "Main", project.GetString(), others), others, {"text -7"}},
      {"CopyPages", g_variant_new("(viss)", names({"Main"}), 1, rooms, other.GetString()), rooms, {"-7"}},
      {"CopyTheme", g_variant_new("(ss)", rooms, others), rooms, {"-7"}},
      {"ApplySubpageReferences", g_variant_new("(viiss)", names({"Lobby"}), 1, 1, "", rooms), rooms, {"-7"}},
      {"ApplySubpageReferencesEx",
       g_variant_new("(viissbs)", names({"Lobby"}), 1, 1, "", rooms, TRUE, "kept"),
       rooms,
       {"text kept", "-7"}},
      {"AddSubPageReference", g_variant_new("(sssiib)", rooms, "Keypad", "Lobby", 0, 0, TRUE), rooms, {"-7"}},
      {"CopyProjectProperties", g_variant_new("(ss)", project.GetString(), others), others, {"0"}},
      {"CopyPageHardButtons", g_variant_new("(ss)", rooms, "Main"), rooms, {"-7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const size_t linesBefore = shell->Output().GetLines().size();
    const Answer reply = Call(c.method, c.parameters);
    EXPECT_EQ(reply.error, "");
    ASSERT_EQ(reply.items.size(), c.answer.size());
    for (size_t i = 0; i < c.answer.size(); ++i) {
      const bool text = c.answer[i].rfind("text ", 0) == 0;
      EXPECT_EQ(text ? "text " + reply.items[i].text : std::to_string(reply.items[i].number), c.answer[i]);
    }
    const std::vector<CString>& said = shell->Output().GetLines();
    ASSERT_EQ(said.size(), linesBefore + 1);
    EXPECT_EQ(std::string(said.back()), "[ ERROR! ] " + std::string(c.method) + " refused \"" + c.refused +
                                            "\": a project path from the configuration tool must be a full path "
                                            "(the design program does not know the tool's working folder).");
  }
  EXPECT_EQ(Link().m_pDocument, nullptr);
  EXPECT_FALSE(fs::exists(File("made.qvp")));
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 2u);
}

// The tool's side of the copy-data exchange: it answers the first status
// text of an open with its cancel.
class CancellingChannel : public qv::automation::CToolChannel {
 public:
  explicit CancellingChannel(CToolLink& link) : m_link(link) {}
  std::string FindToolWindow() override { return "tool"; }
  void Post(const std::string&, UINT, int, int) override {}
  void SendData(const std::string&, int, const CString& text) override {
    texts.push_back(text.GetString());
    m_link.OnToolCopyData(-1);
  }
  Lines texts;

 private:
  CToolLink& m_link;
};

TEST_F(ToolProjectTest, AnOpenTheToolCancelledWhileItFailedAnswersTwo) {
  // The tool cancels at the first page the open reads: the open fails.
  CancellingChannel channel(Link());
  Link().SetChannel(&channel);
  EXPECT_EQ(Number("OpenProject", S(project)), 2);
  EXPECT_EQ(channel.texts.size(), 1u);
  Link().SetChannel(object.get());
  EXPECT_FALSE(IsOpen(project));
  // Without the tool's cancel the shell's own answer stands: the memory
  // warning refuses the open (a line of the message log, no box).
  shell->App().m_bMemoryLimitReached = TRUE;
  shell->Output().Clear();
  EXPECT_EQ(Number("OpenProject", S(project)), -7);
  shell->App().m_bMemoryLimitReached = FALSE;
  EXPECT_FALSE(IsOpen(project));
  EXPECT_EQ(messages, Lines{});
  ASSERT_EQ(shell->Output().GetLines().size(), 1u);
  std::string warning = CQuorvelShell::kMemoryWarning;
  std::replace(warning.begin(), warning.end(), '\n', ' ');
  EXPECT_EQ(shell->Output().GetLines()[0].GetString(), warning);
}

TEST_F(ToolProjectTest, ChoosingAnotherProjectKeepsThePageOfTheSamePathNameCurrent) {
  CPrjDoc* rooms = UseFixture();
  ASSERT_NE(rooms, nullptr);
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  ASSERT_EQ(Number("SetUseProject", S(other)), 0);
  CPrjDoc* second = Link().m_pDocument;
  ASSERT_NE(second, rooms);
  EXPECT_EQ(Link().m_pCurrentPage, second->FindPageByName("Lobby"));
  // Back in the first project, a page it lacks is current no more.
  second->RenamePage(second->FindPageByName("Lobby"), "Hall", FALSE, FALSE);
  ASSERT_EQ(Number("SetUsePage", S("Hall")), 0);
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  EXPECT_EQ(Link().m_pCurrentPage, nullptr);
}

TEST_F(ToolProjectTest, ThePanelTypeOfAProjectFileIsReadWithoutKeepingItOpenInWizardMode) {
  ASSERT_EQ(Number("SetWizardMode"), 0);
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(other)), kAppPanel);
  EXPECT_FALSE(IsOpen(other));
  EXPECT_FALSE(shell->App().GetSerializeError());
  // An unreadable file: the type of the open before is answered again.
  std::ofstream(File("broken.qvp")) << "not a project";
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(Path("broken.qvp"))), kAppPanel);
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(project)), kPanel);
  EXPECT_FALSE(IsOpen(project));
  // Without a project of the link the panel type is empty.
  EXPECT_EQ(Text("GetPanelType"), "");
}

TEST_F(ToolProjectTest, CommandsWithoutAProjectAnswerMinusSevenAndChangeNothing) {
  for (const char* method : {"UploadProject", "SaveProject", "CloseProject", "DeleteProject", "CompileProject"}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(Number(method), -7);
  }
  EXPECT_EQ(Number("SetFirstPage", S("Main")), -7);
  EXPECT_EQ(Number("SetUsePage", S("Main")), -7);
  EXPECT_EQ(Text("GetFirstPageName"), "");
  EXPECT_TRUE(compiled.empty());
  // Open in the editor but not chosen by the tool: the compile takes the
  // editor's project, the upload does not.
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  EXPECT_EQ(Number("UploadProject"), -7);
  EXPECT_EQ(Number("CompileProject"), 0);
  EXPECT_EQ(compiled, (std::vector<std::string>{std::string(project.GetString()) + " busy=1"}));
  EXPECT_EQ(Link().m_strCompilingPath, "");
  EXPECT_EQ(Number("ProgramLogic", S("anything")), -7);
  EXPECT_EQ(Number("ProgramObject", g_variant_new("(is)", 5, "x")), 0);
}

TEST_F(ToolProjectTest, SavingWritesTheProjectAndClearsItsMarks) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  ASSERT_EQ(Number("EditPageName", S("Hall")), 0);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Number("SaveProject"), 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Link().m_strSavingPath, "");
  EXPECT_EQ(Link().m_nPagesToSave, document->GetPageCount());
  EXPECT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Link().m_pDocument, nullptr);
  EXPECT_FALSE(IsOpen(project));
  // Read back, the page has its new name.
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  CPrjDoc* reopened = shell->FindOpenProject(project);
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->FindPageByName("Hall"), nullptr);
  EXPECT_EQ(reopened->FindPageByName("Lobby"), nullptr);
}

// The tool keeps its owner text and its own name (the savior) in the
// project: set, they read back at once without marking the project
// modified, and after a save, a close and a reopen they are still there.
// Without a project the setters refuse and the getters answer nothing.
TEST_F(ToolProjectTest, TheOwnerAndTheSaviorGoThroughASaveAndAReopen) {
  EXPECT_EQ(Number("SetProjectOwner", S("Owner & Co")), -7);
  EXPECT_EQ(Number("SetSavior", S("Brevald")), -7);
  EXPECT_EQ(Text("GetProjectOwner"), "");
  EXPECT_EQ(Text("GetSavior"), "");
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(Text("GetProjectOwner"), "");
  EXPECT_EQ(Text("GetSavior"), "");
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("SetProjectOwner", S("Owner & Co")), 0);
  EXPECT_EQ(Number("SetSavior", S("Brevald|Tool=1")), 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Text("GetProjectOwner"), "Owner & Co");
  EXPECT_EQ(Text("GetSavior"), "Brevald|Tool=1");
  EXPECT_EQ(Number("SaveProject"), 0);
  EXPECT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Text("GetProjectOwner"), "");
  CPrjDoc* reopened = UseFixture();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Text("GetProjectOwner"), "Owner & Co");
  EXPECT_EQ(Text("GetSavior"), "Brevald|Tool=1");
  // Found in any case, as every method is.
  EXPECT_EQ(Text("getsavior"), "Brevald|Tool=1");
  EXPECT_EQ(Text("GETPROJECTOWNER"), "Owner & Co");
  // Their numbers in the table.
  EXPECT_EQ(object->Methods()[static_cast<size_t>(object->FindMethod("GetProjectOwner"))].dispid, 66);
  EXPECT_EQ(object->Methods()[static_cast<size_t>(object->FindMethod("SetProjectOwner"))].dispid, 67);
  EXPECT_EQ(object->Methods()[static_cast<size_t>(object->FindMethod("SetSavior"))].dispid, 92);
  EXPECT_EQ(object->Methods()[static_cast<size_t>(object->FindMethod("GetSavior"))].dispid, 93);
}

TEST_F(ToolProjectTest, ASaveThatFailsIsReportedAndTheProjectKeepsItsChanges) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  ASSERT_EQ(Number("EditPageName", S("Hall")), 0);
  // The project's folder went away under it, and a file took its name.
  fs::remove_all(File("rooms"));
  std::ofstream(File("rooms")) << "not a folder";
  SetQuietMode(1);
  EXPECT_EQ(Number("SaveProject"), -7);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Link().m_strSavingPath, "");
  EXPECT_TRUE(fs::is_regular_file(File("rooms")));
  // Closing saves first (quiet mode says yes): that fails too, and the
  // project stays open and the tool's.
  EXPECT_EQ(Number("CloseProject"), -7);
  EXPECT_EQ(Link().m_pDocument, document);
  EXPECT_TRUE(IsOpen(project));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ToolProjectTest, DeletingTheProjectRemovesItsFileAndForgetsIt) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(fs::exists(File("rooms/rooms.qvp")));
  EXPECT_EQ(Number("DeleteProject"), 0);
  EXPECT_FALSE(fs::exists(File("rooms/rooms.qvp")));
  EXPECT_EQ(Link().m_pDocument, nullptr);
  EXPECT_FALSE(IsOpen(project));
  // The other project's files are untouched.
  EXPECT_TRUE(fs::exists(File("other/other.qvp")));
}

TEST_F(ToolProjectTest, CreatingAProjectOfATypeAsksTheDesignerNothing) {
  WritePrivateProfileString("Folders", "Projects", Path("made"), shell->App().GetIniFilePath());
  fs::create_directories(File("made"));
  int dialogs = 0;
  docTemplate.SetNewProjectDialog([&](const CString&, const CString&, const CString&) {
    ++dialogs;
    return std::optional<CQPCDocTemplate::NewProjectChoice>();
  });
  EXPECT_EQ(Number("CreateProjectOfType", S("NO-SUCH-PANEL")), -7);
  EXPECT_EQ(Number("CreateProjectOfType", S("QV-3500")), 0);
  EXPECT_EQ(dialogs, 0);
  CPrjDoc* made = shell->GetLastOpenedDocument();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPanelType(), "QV-3500");
  EXPECT_FALSE(shell->App().m_bSuppressNewProjectDialog);
  // With a name, the shell's rule: an existing project file is opened.
  EXPECT_EQ(Number("CreateProjectOfTypeWithName", g_variant_new("(ss)", other.GetString(), kAppPanel)), 0);
  EXPECT_TRUE(IsOpen(other));
  // The link's project is still none.
  EXPECT_EQ(Link().m_pDocument, nullptr);
}

TEST_F(ToolProjectTest, ThePageWalkListsPageItemsOnlyAndStaysAtItsEnd) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  std::vector<std::string> names;
  names.push_back(Text("GetFirstPageName"));
  for (int i = 0; i < 6; ++i) names.push_back(Text("GetNextPageName"));
  // (The panel gave the project its system bar and page-group pages.)
  EXPECT_EQ(names, (std::vector<std::string>{"System Bar", "PageGroupIndicator", "Main", "Lobby", "Keypad", "", ""}));
  EXPECT_EQ(Text("GetFirstPageName"), "System Bar");
  EXPECT_EQ(Text("GetNextPageName"), "PageGroupIndicator");
}

TEST_F(ToolProjectTest, SetUsePageResolvesEveryKindOfItemPath) {
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  ASSERT_EQ(Number("SetUseProject", S(other)), 0);
  CPrjDoc* document = Link().m_pDocument;
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->GetWidgetList()->GetCount(), 1);
  ASSERT_GE(document->GetEmbedAppList()->GetCount(), 1);
  ASSERT_EQ(document->GetEmbedAppList()->GetAt(0)->m_nAppType, 26);
  CWidget* widget = document->GetWidgetList()->GetAt(0);
  CEmbedApp* app = document->GetEmbedAppList()->GetAt(0);
  CPrjItem* lobby = document->FindPageByName("Lobby");
  CPrjItem* keypad = document->FindPageByName("Keypad");
  struct Case {
    CString name;
    int64_t answer;
    CObject* current;  // the current page afterwards
  };
  const Case cases[] = {
      {"Lobby", 0, lobby},
      {"Nowhere", -7, lobby},  // no such item: the page stays
      {other, 0, document},
      {"Keypad", 0, keypad},
      {"Widgets\\Nobody", -7, keypad},
      {"Widgets\\Clock", 0, widget},
      {CString("Embedded Applications\\") + app->GetDisplayName(), 0, app},
      {"Embedded Applications\\Nothing", -7, app},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.GetString());
    EXPECT_EQ(Number("SetUsePage", S(c.name)), c.answer);
    EXPECT_EQ(Link().m_pCurrentPage, c.current);
  }
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  EXPECT_EQ(document->GetActivePageItem(), lobby);
}

TEST_F(ToolProjectTest, AChosenPageTakesAsManyHardKeysAsThePanelGivesAPage) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  CPrjItem* lobby = document->FindPageByName("Lobby");
  lobby->GetPageData()->m_nHardKeyCount = 0;
  lobby->GetPageData()->m_hardKeys.clear();
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  EXPECT_EQ(lobby->GetPageData()->m_nHardKeyCount, 6);
  EXPECT_EQ(lobby->GetPageData()->m_hardKeys.size(), 6u);
}

TEST_F(ToolProjectTest, SetFirstPageMakesThePageTheProjectsStartPage) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(Number("SetFirstPage", S("Lobby")), 0);
  EXPECT_EQ(document->GetFirstPageName(), "Lobby");
}

TEST_F(ToolProjectTest, RenamingTheCurrentPageRefusesNamesThatWouldBreakTheProject) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  SetQuietMode(1);
  struct Case {
    CString name;
    int64_t answer;
  };
  const Case refused[] = {
      {"Hall:1", -7},
      {"A/B", -7},
      {"A\\B", -7},
      {"A|B", -7},
      {"A=B", -7},
      {"A;B", -7},
      {"A*", -7},
      {"A?", -7},
      {"\"A\"", -7},
      {"<A>", -7},
      {"CON", -7},
      {"con.txt", -7},
      // Pages are found by name: no empty name and no second page of a name.
      {"", -7},
      {"Main", -7},
      {"main", -7},
  };
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  document->SetProjectModified(FALSE, FALSE);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name.GetString());
    EXPECT_EQ(Number("EditPageName", S(c.name)), c.answer);
    EXPECT_NE(document->FindPageByName("Lobby"), nullptr);
  }
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Number("EditPageName", S("Hall")), 0);
  EXPECT_EQ(document->FindPageByName("Lobby"), nullptr);
  EXPECT_NE(document->FindPageByName("Hall"), nullptr);
  EXPECT_TRUE(document->IsModified());
  // The project itself, or no current page: nothing to rename.
  ASSERT_EQ(Number("SetUsePage", S(project)), 0);
  EXPECT_EQ(Number("EditPageName", S("Other")), -7);
}

// A name longer than a project allows is refused whole, with the reason in
// the message log and no box (nobody at the screen waits for the tool's
// call): a page name of more than 80 characters, a project path the system
// cannot hold. The names at the bound are taken.
TEST_F(ToolProjectTest, NamesLongerThanAProjectAllowsAreRefusedWithTheReasonInTheMessageLog) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  document->SetProjectModified(FALSE, FALSE);
  for (const int length : {81, 120000}) {
    SCOPED_TRACE(length);
    shell->Output().Clear();
    messages.clear();
    EXPECT_EQ(Number("EditPageName", S(CString(std::string(static_cast<size_t>(length), 'P').c_str()))), -7);
    EXPECT_NE(document->FindPageByName("Lobby"), nullptr);
    EXPECT_EQ(messages, Lines{});
    ASSERT_EQ(shell->Output().GetLines().size(), 1u);
    EXPECT_STREQ(shell->Output().GetLines()[0].GetString(), "Enter no more than 80 characters.");
  }
  EXPECT_FALSE(document->IsModified());
  const CString eighty(std::string(80, 'P').c_str());
  EXPECT_EQ(Number("EditPageName", S(eighty)), 0);
  EXPECT_NE(document->FindPageByName(eighty), nullptr);

  // A project of a path beyond the system's is made nowhere.
  shell->Output().Clear();
  const std::string folder = std::string(File("long"));
  const CString longPath((folder + "/" + std::string(300, 'n') + ".qvp").c_str());
  EXPECT_EQ(Number("CreateProjectOfTypeWithName", g_variant_new("(ss)", longPath.GetString(), kPanel)), -7);
  EXPECT_EQ(messages, Lines{});
  ASSERT_EQ(shell->Output().GetLines().size(), 1u);
  EXPECT_EQ(std::string(shell->Output().GetLines()[0].GetString()),
            "The location you are trying to save " + std::string(longPath.GetString()) +
                " exceeds windows path limit. Please save the file to a shorter pathname.");
  EXPECT_FALSE(IsOpen(longPath));

  // Nor is the open project saved as a file there.
  shell->Output().Clear();
  EXPECT_EQ(Number("SaveProjectAs", g_variant_new("(ss)", kPanel, longPath.GetString())), -7);
  EXPECT_EQ(messages, Lines{});
  ASSERT_EQ(shell->Output().GetLines().size(), 1u);
  EXPECT_EQ(std::string(shell->Output().GetLines()[0].GetString()),
            "The location you are trying to save " + std::string(longPath.GetString()) +
                " exceeds windows path limit. Please save the file to a shorter pathname.");
  EXPECT_FALSE(std::filesystem::exists(std::string(longPath.GetString())));
}

TEST_F(ToolProjectTest, EditsByIdReachButtonsTextsListItemsAndHardKeys) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  CDrawObj* button = MainObject(*document, 0);
  CDrawObj* text = MainObject(*document, 1);
  auto* list = dynamic_cast<CVerticalScrollList*>(MainObject(*document, 2));
  ASSERT_TRUE(button && text && list);
  const int buttonId = IdOf(*button, *document);
  const int textId = IdOf(*text, *document);
  EXPECT_EQ(Text("GetObjectPageFlipName", g_variant_new("(i)", buttonId)), "None");

  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", buttonId, 21)), 0);
  EXPECT_EQ(button->GetMainJoin(), 21);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Number("EditObjectCaption", g_variant_new("(is)", buttonId, "Lights")), 0);
  EXPECT_EQ(button->GetInactivePropState(0)->GetText(), "Lights");
  EXPECT_EQ(button->GetActivePropState(0)->GetText(), "Lights");
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", buttonId, "Lobby")), 0);
  EXPECT_EQ(Text("GetObjectPageFlipName", g_variant_new("(i)", buttonId)), "Lobby");
  // A text keeps no page flip: done, and nothing else changes.
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", textId, "Lobby")), 0);
  EXPECT_EQ(Text("GetObjectPageFlipName", g_variant_new("(i)", textId)), "");

  struct Case {
    const char* method;
    GVariant* parameters;
    int64_t answer;
  };
  const Case unknown[] = {
      {"EditObjectJoin", g_variant_new("(ii)", 9999, 1), -11},
      {"EditObjectCaption", g_variant_new("(is)", 9999, "x"), -11},
      {"EditPageFlipName", g_variant_new("(is)", 9999, "x"), -11},
      {"EditObjectJoin", g_variant_new("(ii)", 0, 1), -11},
  };
  for (const Case& c : unknown) EXPECT_EQ(Number(c.method, c.parameters), c.answer) << c.method;
  EXPECT_EQ(Text("GetObjectPageFlipName", g_variant_new("(i)", 9999)), "");

  // A list item named by its id.
  CVerticalScrollListChildItem* row = list->InsertListItem(0);
  ASSERT_NE(row, nullptr);
  row->SetUniqueId(document->AllocateObjectId());
  document->RegisterKelvoObjectId(row, row->GetUniqueId());
  const int rowId = row->GetUniqueId();
  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", rowId, 33)), 0);
  EXPECT_EQ(row->m_nDigitalJoin, 33);
  EXPECT_EQ(Number("EditObjectCaption", g_variant_new("(is)", rowId, "Kitchen")), 0);
  EXPECT_EQ(row->m_strText, "Kitchen");
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", rowId, "Main")), 0);
  EXPECT_EQ(Text("GetObjectPageFlipName", g_variant_new("(i)", rowId)), "Main");

  // Hard keys: the project's own are edited; a page that uses the project's
  // keys refuses edits of its own.
  HARDKEYS* projectKey = document->GetPrjData()->m_hardKeys.at(1).get();
  projectKey->SetKelvoObjectId(document->AllocateObjectId(), 1);
  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", projectKey->GetKelvoObjectId(), 12)), 0);
  EXPECT_EQ(projectKey->m_strJoin, "12");
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", projectKey->GetKelvoObjectId(), "Lobby")), 0);
  EXPECT_EQ(projectKey->m_strPageFlip, "Lobby");
  CPrjItem* lobby = document->FindPageByName("Lobby");
  document->SyncPageHardKeys(lobby);
  ASSERT_FALSE(lobby->GetPageData()->m_hardKeys.empty());
  HARDKEYS* pageKey = lobby->GetPageData()->m_hardKeys.at(0).get();
  pageKey->SetKelvoObjectId(document->AllocateObjectId(), 1);
  lobby->GetPageData()->m_bUseProjectKeys = 1;
  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", pageKey->GetKelvoObjectId(), 40)), -7);
  EXPECT_EQ(Number("EditPageFlipName", g_variant_new("(is)", pageKey->GetKelvoObjectId(), "Main")), -7);
  EXPECT_EQ(pageKey->m_strJoin, "");
  lobby->GetPageData()->m_bUseProjectKeys = 0;
  EXPECT_EQ(Number("EditObjectJoin", g_variant_new("(ii)", pageKey->GetKelvoObjectId(), 40)), 0);
  EXPECT_EQ(pageKey->m_strJoin, "40");
  // A hard key has no text for the tool to set.
  EXPECT_EQ(Number("EditObjectCaption", g_variant_new("(is)", pageKey->GetKelvoObjectId(), "x")), -11);
}

// ---- Single items ---------------------------------------------------------------------------

class ToolItemTest : public ToolProjectTest {
 protected:
  void SetUp() override {
    ToolProjectTest::SetUp();
    document = UseFixture();
    ASSERT_NE(document, nullptr);
    button = MainObject(*document, 0);
    legend = MainObject(*document, 1);
    list = dynamic_cast<CVerticalScrollList*>(MainObject(*document, 2));
    reference = dynamic_cast<CSubObject*>(MainObject(*document, 3));
    gauge = MainObject(*document, 4);
    ASSERT_TRUE(button && legend && list && reference && gauge);
    for (CDrawObj* o : {button, legend, static_cast<CDrawObj*>(list), static_cast<CDrawObj*>(reference), gauge})
      IdOf(*o, *document);
    row = list->InsertListItem(0);
    row->SetUniqueId(document->AllocateObjectId());
    document->RegisterKelvoObjectId(row, row->GetUniqueId());
    row->m_strText = "Kitchen";
    row->m_nDigitalJoin = 44;
    key = document->GetPrjData()->m_hardKeys.at(4).get();
    key->SetKelvoObjectId(document->AllocateObjectId(), 1);
  }
  int Id(CDrawObj* o) const { return o->m_nKelvoObjectId; }
  int64_t ById(const char* method, int id) { return Number(method, g_variant_new("(i)", id)); }
  std::string TextById(const char* method, int id) { return Text(method, g_variant_new("(i)", id)); }

  CPrjDoc* document = nullptr;
  CDrawObj *button = nullptr, *legend = nullptr, *gauge = nullptr;
  CVerticalScrollList* list = nullptr;
  CSubObject* reference = nullptr;
  CVerticalScrollListChildItem* row = nullptr;
  HARDKEYS* key = nullptr;
};

TEST_F(ToolItemTest, EachKindOfItemAnswersItsTypeJoinAndJoinKind) {
  button->SetMainJoin(21);
  key->m_strJoin.Empty();
  struct Case {
    const char* what;
    int id;
    int64_t type, join, joinType;
  };
  const Case cases[] = {
      // A button's main join is its digital press join.
      {"button", Id(button), 20, 21, 1},
      {"gauge", Id(gauge), 18, 0, 2},
      {"list item", row->GetUniqueId(), 39, 44, 1},
      // A hard key without a join of its own answers its place, from 1.
      {"hard key", key->GetKelvoObjectId(), 20, 5, 1},
      {"no item", 9999, -11, -11, -11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ById("GetObjectType", c.id), c.type);
    EXPECT_EQ(ById("GetObjectJoin", c.id), c.join);
    EXPECT_EQ(ById("GetObjectJoinType", c.id), c.joinType);
  }
  key->m_strJoin = "17";
  EXPECT_EQ(ById("GetObjectJoin", key->GetKelvoObjectId()), 17);
}

TEST_F(ToolItemTest, ObjectTextIsTheFontAndTheTextOfTheStateItsKindShows) {
  button->GetInactivePropState(0)->SetText("Lights");
  std::snprintf(button->GetInactivePropState(0)->GetFont()->lfFaceName, LF_FACESIZE, "%s", "Arial");
  // A legend shows its active state.
  legend->GetInactivePropState(0)->SetText("not shown");
  legend->GetActivePropState(0)->SetText("Welcome");
  std::snprintf(legend->GetActivePropState(0)->GetFont()->lfFaceName, LF_FACESIZE, "%s", "Courier");
  struct Case {
    const char* what;
    int id;
    const char* text;
  };
  const Case cases[] = {
      {"button", Id(button), "font=Arial|text=Lights"},
      {"legend", Id(legend), "font=Courier|text=Welcome"},
      {"list item: its text alone", row->GetUniqueId(), "Kitchen"},
      {"gauge: none", Id(gauge), ""},
      {"hard key: none", key->GetKelvoObjectId(), ""},
      {"no item", 9999, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextById("GetObjectText", c.id), c.text) << c.what;
  int found = -1;
  EXPECT_EQ(Link().GetObjectText(Id(button), nullptr, TRUE, &found), "Lights");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Link().GetObjectText(Id(gauge), nullptr, FALSE, &found), "");
  EXPECT_EQ(found, 0);
}

TEST_F(ToolItemTest, TheIndirectTextJoinIsWrittenToBothHeadStatesAndReadOnlyWhileSwitchedOn) {
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("EditObjectSerialJoin", g_variant_new("(iib)", Id(button), 7, TRUE)), 0);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(button->GetInactivePropState(0)->GetIndirectTextJoin(), 7);
  EXPECT_EQ(button->GetActivePropState(0)->GetIndirectTextFlag(), 1);
  EXPECT_EQ(ById("GetObjectSerialJoin", Id(button)), 7);
  EXPECT_EQ(Number("EditObjectSerialJoin", g_variant_new("(iib)", Id(button), 8, FALSE)), 0);
  // Switched off: the join is kept but not answered as the serial join.
  EXPECT_EQ(ById("GetObjectSerialJoin", Id(button)), -11);
  EXPECT_EQ(Number("GetObjectTextFieldNumber", g_variant_new("(ib)", Id(button), TRUE)), 8);
  EXPECT_EQ(Number("GetObjectTextFieldNumber", g_variant_new("(ib)", key->GetKelvoObjectId(), FALSE)), 0);
  EXPECT_EQ(Number("GetObjectTextFieldNumber", g_variant_new("(ib)", 9999, FALSE)), -11);
  EXPECT_EQ(Number("EditObjectSerialJoin", g_variant_new("(iib)", key->GetKelvoObjectId(), 8, TRUE)), -11);
}

TEST_F(ToolItemTest, JoinsInUseAndJoinsThePanelReservesAreTold) {
  button->SetMainJoin(21);
  struct Case {
    int join, kind;
    bool exists;
  };
  const Case cases[] = {{21, 1, true}, {22, 1, false}, {21, 3, false}, {0, 1, false}, {-4, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Number("JoinExists", g_variant_new("(ii)", c.join, c.kind)) != 0, c.exists) << c.join << "/" << c.kind;
  EXPECT_EQ(ById("IsReservedJoin", Id(button)), 0);
  key->m_strJoin = "17902";  // reserved digital joins: 17901-17903
  EXPECT_EQ(ById("IsReservedJoin", key->GetKelvoObjectId()), 1);
  row->m_nDigitalJoin = 17901;
  EXPECT_EQ(ById("IsReservedJoin", row->GetUniqueId()), 1);
  EXPECT_EQ(ById("IsReservedJoin", 9999), 0);
}

TEST_F(ToolItemTest, DescriptionsAndSubpageReferencesAreReadAndSet) {
  EXPECT_EQ(Number("SetObjectDescription", g_variant_new("(is)", Id(gauge), "Level")), 0);
  EXPECT_EQ(TextById("GetObjectDescription", Id(gauge)), "Level");
  EXPECT_EQ(Number("SetObjectDescription", g_variant_new("(is)", key->GetKelvoObjectId(), "x")), -11);
  EXPECT_EQ(TextById("GetObjectDescription", 9999), "");

  EXPECT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", Id(reference), "Keypad")), 0);
  EXPECT_EQ(TextById("GetObjectSubPageRef", Id(reference)), "Keypad");
  EXPECT_EQ(reference->GetSubpage(), document->FindPageByName("Keypad"));
  // No such subpage: the name is kept all the same.
  EXPECT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", Id(reference), "Nowhere")), -11);
  EXPECT_EQ(TextById("GetObjectSubPageRef", Id(reference)), "Nowhere");
  EXPECT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", Id(button), "Keypad")), -11);
  EXPECT_EQ(TextById("GetObjectSubPageRef", Id(button)), "");
}

TEST_F(ToolItemTest, LooksAreStateNumbersAndHighlightedOnesNeedNavigation) {
  struct Case {
    int set;
    int64_t answer, state;
  };
  // The panel has navigation: every look can be shown.
  const Case cases[] = {{1, 0, 1}, {3, 0, 3}, {2, 0, 2}, {0, 0, 0}, {4, -7, 0}, {-1, -7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Number("SetObjectState", g_variant_new("(ii)", Id(button), c.set)), c.answer);
    EXPECT_EQ(ById("GetObjectState", Id(button)), c.state);
  }
  EXPECT_EQ(ById("GetObjectState", key->GetKelvoObjectId()), -1);
  EXPECT_EQ(ById("GetObjectState", 9999), -11);
  EXPECT_EQ(Number("SetObjectState", g_variant_new("(ii)", 9999, 1)), -11);
  EXPECT_EQ(Number("SetButtonHasFunction", g_variant_new("(ib)", 9999, TRUE)), 0);
}

TEST_F(ToolItemTest, AFeedbackModeSpreadsToTheObjectsOnTheSameJoin) {
  // Two more buttons on the button's join, one on another join.
  CQWNObjectFactory factory;
  CPrjItem* lobby = document->FindPageByName("Lobby");
  std::vector<CDrawObj*> buttons;
  for (int join : {21, 21, 22}) {
    auto* made = static_cast<CDrawObj*>(factory.NewObject(20, TRUE, 0, 0, 40, 40));
    lobby->GetObjectList()->AddTail(made);
    made->SetMainJoin(join);
    buttons.push_back(made);
  }
  button->SetMainJoin(21);
  button->m_nOptionB = 15;
  EXPECT_EQ(ById("GetObjectFeedback", Id(button)), 1);  // a new object's: Momentary
  document->SetProjectModified(FALSE, FALSE);
  // The mode it has already: nothing changes.
  EXPECT_EQ(Number("SetObjectFeedback", g_variant_new("(ii)", Id(button), 1)), 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Number("SetObjectFeedback", g_variant_new("(ii)", Id(button), 2)), 0);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(ById("GetObjectFeedback", Id(button)), 2);
  EXPECT_EQ(buttons[0]->m_nOptionA, 2);
  EXPECT_EQ(buttons[1]->m_nOptionA, 2);
  EXPECT_EQ(buttons[1]->m_nOptionB, 15);
  EXPECT_EQ(buttons[2]->m_nOptionA, 1);
  EXPECT_EQ(ById("GetObjectFeedback", row->GetUniqueId()), 1);
  EXPECT_EQ(ById("GetObjectFeedback", key->GetKelvoObjectId()), 1);
  EXPECT_EQ(ById("GetObjectFeedback", 9999), -11);
  EXPECT_EQ(Number("SetObjectFeedback", g_variant_new("(ii)", key->GetKelvoObjectId(), 2)), -11);
}

TEST_F(ToolItemTest, AFeedbackDurationBelongsToTheSelectedObjectOrTheFirstOnTheJoin) {
  button->SetMainJoin(31);
  gauge->SetMainJoin(31);
  EXPECT_EQ(Number("SetFeedbackDuration", g_variant_new("(ii)", 31, 25)), 1);
  EXPECT_EQ(button->m_nOptionB, 25);  // the first object on the join
  EXPECT_EQ(gauge->m_nOptionB, 0);
  EXPECT_EQ(Number("GetFeedbackDuration", g_variant_new("(i)", 31)), 25);
  EXPECT_EQ(Number("GetFeedbackDuration", g_variant_new("(i)", 32)), -7);
  EXPECT_EQ(Number("SetFeedbackDuration", g_variant_new("(ii)", 32, 5)), 0);
  EXPECT_EQ(Number("SetFeedbackDuration", g_variant_new("(ii)", -1, 5)), 0);
  // While the tool has an object selected, that object is meant.
  Link().m_pCurrentItem = gauge;
  EXPECT_EQ(Number("SetFeedbackDuration", g_variant_new("(ii)", 99, 40)), 1);
  EXPECT_EQ(gauge->m_nOptionB, 40);
  // A hard key selected: no object.
  Link().m_pCurrentItem = key;
  EXPECT_EQ(Number("GetFeedbackDuration", g_variant_new("(i)", 31)), -7);
}

TEST_F(ToolItemTest, AJoinsFeedbackIsItsObjectsOrElseItsHardKeysAndLeavesItsInterlock) {
  button->SetMainJoin(41);
  gauge->SetMainJoin(41);
  document->GetPrjData()->m_hardKeys.at(2)->m_strJoin = "42";
  EXPECT_EQ(Number("GetJoinFeedback", g_variant_new("(i)", 41)), 1);  // the button's: Momentary
  EXPECT_EQ(Number("GetJoinFeedback", g_variant_new("(i)", 42)), 1);  // a project hard key sends it
  EXPECT_EQ(Number("GetJoinFeedback", g_variant_new("(i)", 43)), -7);

  // An interlock's join set to Toggle leaves its group; set to Interlock
  // it stays in it.
  CLogicGroup* logic = document->CreateLogicGroup();
  ASSERT_TRUE(logic->AddInterlock("Sources"));
  ASSERT_TRUE(logic->AddInterlockJoin("Sources", 41));
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("SetJoinFeedback", g_variant_new("(ii)", 41, 3)), 0);
  EXPECT_EQ(button->m_nOptionA, 3);
  EXPECT_EQ(logic->IsInterlockJoinExist(41), "Sources");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Number("SetJoinFeedback", g_variant_new("(ii)", 41, 2)), 0);
  EXPECT_EQ(button->m_nOptionA, 2);
  EXPECT_EQ(gauge->m_nOptionA, 1);  // its join of that number is an analog one
  EXPECT_EQ(logic->IsInterlockJoinExist(41), "");
  EXPECT_EQ(Number("GetJoinFeedback", g_variant_new("(i)", 41)), 2);
  // No object on the join: pages keep no feedback type, nothing takes it.
  EXPECT_EQ(Number("SetJoinFeedback", g_variant_new("(ii)", 43, 2)), -7);
}

TEST_F(ToolItemTest, JoinActionMarksReachButtonsAndHardKeysOnTheJoins) {
  button->SetMainJoin(5);
  const int buttonKind = button->HasAnalogJoin() ? 2 : 1;
  key->m_strJoin = "12";
  HARDKEYS* numbered = document->GetPrjData()->m_hardKeys.at(2).get();
  numbered->m_strJoin.Empty();  // its number: 3
  EXPECT_EQ(Number("SetJoinHasAction", g_variant_new("(ib)", 5, FALSE)), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(buttonKind, 5), 0);
  EXPECT_EQ(Number("SetJoinHasAction", g_variant_new("(ib)", 5, TRUE)), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(buttonKind, 5), 1);
  // A list: every number followed by a comma.
  EXPECT_EQ(Number("SetJoinsHasAction", g_variant_new("(sbi)", "12,3", FALSE, 1)), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 12), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 3), 1);  // "3" has no comma after it
  EXPECT_EQ(Number("SetJoinsHasAction", g_variant_new("(sbi)", "5,3,", FALSE, 1)), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 3), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(buttonKind, 5), 0);
  // Without apply nothing is looked at.
  EXPECT_EQ(Number("SetJoinsHasAction", g_variant_new("(sbi)", "5,3,12,", TRUE, 0)), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 3), 0);

  EXPECT_EQ(Number("SetPressGroup", g_variant_new("(is)", 40, "41;42")), 0);
  EXPECT_EQ(document->GetLogicGroup()->GetSequenceItems(40), "41;42");
  EXPECT_EQ(Number("SetPressGroup", g_variant_new("(is)", 40, "")), 0);
  EXPECT_EQ(document->GetLogicGroup()->GetSequenceItems(40), "");
}

TEST_F(ToolItemTest, RemovingAnObjectTakesItOffItsPage) {
  CObList* objects = document->FindPageByName("Main")->GetDrawObjList();
  const int before = static_cast<int>(objects->GetCount());
  const int id = Id(legend);
  EXPECT_EQ(ById("RemoveObject", id), 0);
  EXPECT_EQ(static_cast<int>(objects->GetCount()), before - 1);
  EXPECT_EQ(ById("GetObjectType", id), -11);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(ById("RemoveObject", key->GetKelvoObjectId()), -11);
  EXPECT_EQ(ById("RemoveObject", 9999), -11);
}

TEST_F(ToolItemTest, ThePageListPageJoinsAndRemovingPages) {
  EXPECT_EQ(Text("GetPageList"), "System Bar|PageGroupIndicator|Main|Lobby|Keypad|");
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("SetPageJoinNumber", g_variant_new("(si)", "Lobby", 12)), 0);
  EXPECT_EQ(Number("GetPageJoinNumber", S("Lobby")), 12);
  // The join is the page's, saved with it; the mark stays as it was.
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Number("GetPageJoinNumber", S("Nowhere")), -7);
  EXPECT_EQ(Number("SetPageJoinNumber", g_variant_new("(si)", project.GetString(), 3)), -7);
  EXPECT_EQ(Number("RemovePage", S("Nowhere")), -7);
  EXPECT_EQ(Number("RemovePage", S("Lobby")), 0);
  EXPECT_EQ(document->FindPageByName("Lobby"), nullptr);
  EXPECT_TRUE(document->IsModified());
  // The start page goes: the project does not keep its name.
  ASSERT_EQ(document->GetFirstPageName(), "Main");
  EXPECT_EQ(Number("RemovePage", S("Main")), 0);
  EXPECT_EQ(document->FindPageByName("Main"), nullptr);
  EXPECT_NE(document->GetFirstPageName(), "Main");
  EXPECT_EQ(Text("GetPageList"), "System Bar|PageGroupIndicator|Keypad|");
}

TEST_F(ToolItemTest, TheInterlockWalksFollowTheLogicGroupsOfTheProject) {
  CLogicGroup* group = document->GetLogicGroup() ? document->GetLogicGroup() : document->CreateLogicGroup();
  ASSERT_NE(group, nullptr);
  group->RemoveAllInterlockGroups();
  ASSERT_TRUE(group->AddInterlock("Sources"));
  ASSERT_TRUE(group->AddInterlock("Rooms"));
  ASSERT_TRUE(group->AddInterlockJoin("Sources", 11));
  ASSERT_TRUE(group->AddInterlockJoin("Sources", 12));
  EXPECT_EQ(Text("GetFirstInterlockName"), "Sources");
  EXPECT_EQ(Text("GetNextInterlockName"), "Rooms");
  EXPECT_EQ(Text("GetNextInterlockName"), "");
  EXPECT_EQ(Text("GetNextInterlockName"), "");
  EXPECT_EQ(Number("GetFirstInterlockJoin", S("Sources")), 11);
  EXPECT_EQ(Number("GetNextInterlockJoin", S("Sources")), 12);
  EXPECT_EQ(Number("GetNextInterlockJoin", S("Sources")), 0);
  EXPECT_EQ(Number("GetFirstInterlockJoin", S("Rooms")), 0);
  // Names are exact.
  EXPECT_EQ(Number("GetFirstInterlockJoin", S("sources")), 0);
  EXPECT_EQ(Number("GetNextInterlockJoin", S("sources")), -1);
}

TEST_F(ToolItemTest, TheToolMaintainsTheInterlockGroups) {
  auto truth = [&](const char* method, GVariant* parameters) { return Number(method, parameters) != 0; };
  EXPECT_TRUE(truth("RemoveAllInterlockGroups", nullptr));
  EXPECT_TRUE(truth("AddInterlockGroup", S("A")));
  EXPECT_TRUE(truth("AddInterlockGroup", S("B")));
  EXPECT_TRUE(truth("AddInterlockGroup", S("A")));  // one group of a name
  EXPECT_EQ(document->GetLogicGroup()->GetInterlockCount(), 2);
  EXPECT_TRUE(truth("AddJoinToInterlock", g_variant_new("(si)", "A", 7)));
  EXPECT_EQ(Text("GetInterlockGroup", g_variant_new("(i)", 7)), "A");
  EXPECT_TRUE(truth("AddJoinToInterlock", g_variant_new("(si)", "B", 7)));
  EXPECT_EQ(Text("GetInterlockGroup", g_variant_new("(i)", 7)), "B");
  // No group is named b: the join only leaves B.
  EXPECT_TRUE(truth("AddJoinToInterlock", g_variant_new("(si)", "b", 7)));
  EXPECT_EQ(Text("GetInterlockGroup", g_variant_new("(i)", 7)), "");
  EXPECT_TRUE(truth("RenameInterlockGroup", g_variant_new("(ss)", "B", "C")));
  EXPECT_FALSE(truth("RenameInterlockGroup", g_variant_new("(ss)", "B", "D")));
  EXPECT_TRUE(truth("DeleteInterlockGroup", S("C")));
  EXPECT_FALSE(truth("DeleteInterlockGroup", S("C")));
  EXPECT_EQ(Text("GetFirstInterlockName"), "A");
  EXPECT_EQ(Text("GetNextInterlockName"), "");
  document->GetLogicGroup()->SetLastSelectedInterlock("A");
  EXPECT_EQ(Text("GetLastSelectedInterlock"), "A");
}

TEST_F(ToolItemTest, TheActivePageAndProjectAreWhereTheToolWorks) {
  EXPECT_EQ(Text("GetActiveProject"), std::string(project.GetString()));
  EXPECT_EQ(Text("GetActivePage"), "");
  Link().m_pCurrentItem = key;
  EXPECT_EQ(Text("GetActivePage"), std::string(document->GetProjectFilePath().GetString()));
  Link().m_pCurrentItem = row;
  EXPECT_EQ(Text("GetActivePage"), "Main");
  Link().m_pCurrentItem = nullptr;
  Link().m_strCurrentItemName = "Keypad";
  EXPECT_EQ(Text("GetActivePage"), "Keypad");
  Link().m_strCurrentItemName = "Gone";
  EXPECT_EQ(Text("GetActivePage"), "");
}

TEST_F(ToolProjectTest, PanelQuestionsAndTheProjectToolsWindowsNeedNoProject) {
  struct Case {
    const char* method;
    GVariant* parameters;
    int64_t answer;
  };
  const Case cases[] = {
      {"IsProjectToolModeless", g_variant_new("(i)", 0), 1},
      {"IsProjectToolModeless", g_variant_new("(i)", 1), 0},
      {"IsProjectToolModeless", g_variant_new("(i)", 3), 1},
      {"CanSavePanelAs", g_variant_new("(ss)", kPanel, kPanel), CPrjDoc::CanConvertPanel(kPanel, kPanel, nullptr)},
      {"CanSavePanelAs", g_variant_new("(ss)", kPanel, "NO-SUCH-PANEL"),
       CPrjDoc::CanConvertPanel(kPanel, "NO-SUCH-PANEL", nullptr)},
      {"GetChildObjectPropertyJoin", g_variant_new("(iiii)", 1, 2, 3, 4), 0},
      {"SetChildObjectPropertyJoin", g_variant_new("(iiiii)", 1, 2, 3, 4, 5), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.method, c.parameters), c.answer) << c.method;
  // No message for the designer, whatever the answer.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Text("GetChildObjectProperties", g_variant_new("(iiii)", 1, 2, 3, 4)), "");
  EXPECT_EQ(Text("GetChildObjectModes", g_variant_new("(iii)", 1, 2, 3)), "");
  EXPECT_EQ(Number("IsEditablePanel", S(kPanel)), 1);
  // SetUsePageNoOpen chooses the page as SetUsePage does, without a window.
  ASSERT_EQ(Number("OpenProjectEx", g_variant_new("(sb)", project.GetString(), TRUE)), 0);
  EXPECT_EQ(Link().m_nOpeningOptions, 0);
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  EXPECT_EQ(Number("SetUsePageNoOpen", S("Lobby")), 0);
  EXPECT_EQ(Link().m_pCurrentPage, Link().m_pDocument->FindPageByName("Lobby"));
  EXPECT_EQ(Number("SetUsePageNoOpen", S("Nowhere")), -7);
}

TEST_F(ToolProjectTest, MethodsWithoutWorkTraceOnlyTheirCall) {
  struct Case {
    const char* method;
    GVariant* parameters;
    Lines lines;
  };
  const Case cases[] = {
      {"NVXJTAddJoin", g_variant_new("(i)", 5), {"NVXJTAddJoin: Start", "NVXJTAddJoin: End"}},
      {"NVXJTAssignCommand",
       g_variant_new("(iis)", 1, 2, "x"),
       {"NVXJTAssignCommand: Start", "NVXJTAssignCommand: End"}},
      {"NVXJTDeleteAllLogic", nullptr, {"NVXJTDeleteAllLogic: Start", "NVXJTDeleteAllLogic: End"}},
      {"GetJoinName", g_variant_new("(i)", 12), {"GetJoinName: Start", "GetJoinName: Return=", "GetJoinName: End"}},
      {"GetReturnJoinNumber",
       nullptr,
       {"GetReturnJoinNumber: Start", "GetReturnJoinNumber: Return=", "GetReturnJoinNumber: End"}},
      {"BuildObjectRefList",
       nullptr,
       {"BuildObjectRefList: Start", "BuildObjectRefList: Return=0", "BuildObjectRefList: End"}},
  };
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(Call(c.method, c.parameters).error, "") << c.method;
    EXPECT_EQ(lines, c.lines) << c.method;
  }
  EXPECT_EQ(Text("GetAppVersion"), qv::kFileVersion);
}

TEST_F(ToolItemTest, PageDescriptionsStylesVisibilityAndProjectFacts) {
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("IsProjectDirty"), 0);
  EXPECT_EQ(Number("SetPageDescription", g_variant_new("(ss)", "", "The hall")), 0);  // the current page
  EXPECT_EQ(Text("GetPageDescription", S("Lobby")), "The hall");
  EXPECT_EQ(Number("IsProjectDirty"), 1);
  EXPECT_EQ(Number("SetPageDescription", g_variant_new("(ss)", "Nowhere", "x")), -7);
  EXPECT_EQ(Number("SetPageDescription", g_variant_new("(ss)", project.GetString(), "x")), -7);
  EXPECT_EQ(Number("IsSubPage", S("Keypad")), 1);
  EXPECT_EQ(Number("IsSubPage", S("Lobby")), 0);
  EXPECT_EQ(Number("IsSubPage", S("Nowhere")), 0);
  ASSERT_EQ(Number("SetUsePage", S(project)), 0);
  EXPECT_EQ(Text("GetPageDescription", S("")), "");  // the project is no page

  EXPECT_EQ(TextById("GetStyle", Id(button)), "None");
  EXPECT_EQ(Number("SetStyle", g_variant_new("(is)", Id(button), "Big")), 0);
  EXPECT_EQ(TextById("GetStyle", Id(button)), "Big");
  EXPECT_EQ(Number("SetStyle", g_variant_new("(is)", key->GetKelvoObjectId(), "Big")), -11);
  EXPECT_EQ(TextById("GetStyle", key->GetKelvoObjectId()), "");

  EXPECT_EQ(ById("IsSubPageVisible", Id(reference)), 1);
  EXPECT_EQ(Number("SetSubPageVisible", g_variant_new("(ib)", Id(reference), FALSE)), 0);
  EXPECT_EQ(ById("IsSubPageVisible", Id(reference)), 0);
  EXPECT_EQ(Number("SetSubPageVisible", g_variant_new("(ib)", Id(button), FALSE)), -11);
  EXPECT_EQ(ById("IsSubPageVisible", Id(button)), 0);

  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("IsSimulationMode"), 0);
  EXPECT_EQ(Number("SetSimulationMode", g_variant_new("(b)", TRUE)), 0);
  EXPECT_EQ(Number("IsSimulationMode"), 1);
  EXPECT_FALSE(document->IsModified());
  // Only the PC runtime's projects have a target mode.
  EXPECT_EQ(Text("GetTargetMode"), "");
  EXPECT_EQ(Number("IsWebEnabled"), 1);
}

TEST_F(ToolProjectTest, TheTargetModeIsThePcRuntimeProjectsAndFactsNeedAProject) {
  for (const char* method : {"IsProjectDirty", "IsSimulationMode"}) EXPECT_EQ(Number(method), 0) << method;
  EXPECT_EQ(Number("SetSimulationMode", g_variant_new("(b)", TRUE)), -7);
  EXPECT_EQ(Text("GetTargetMode"), "");
  // A project of the PC runtime's panel.
  const CString runtime = WriteFixture("runtime/runtime.qvp", "VELKOR");
  ASSERT_EQ(Number("OpenProject", S(runtime)), 0);
  ASSERT_EQ(Number("SetUseProject", S(runtime)), 0);
  EXPECT_EQ(Text("GetTargetMode"), "Browser");
  Link().m_pDocument->GetPrjData()->m_strTargetMode = "Kiosk";
  EXPECT_EQ(Text("GetTargetMode"), "Kiosk");
}

TEST_F(ToolItemTest, GeometryHardKeysAndOpenPagesAnswerWithTheirOutputs) {
  button->MoveToRect(CRect(10, -20, 110, -70));
  Answer reply = Call("GetObjectSizeAndPosition", g_variant_new("(i)", Id(button)));
  ASSERT_EQ(reply.error, "");
  ASSERT_EQ(reply.items.size(), 5u);  // top, left, width, height, then the answer
  EXPECT_EQ((std::vector<int64_t>{reply.items[0].number, reply.items[1].number, reply.items[2].number,
                                  reply.items[3].number, reply.items[4].number}),
            (std::vector<int64_t>{20, 10, 100, 50, 1}));
  // A horizontal list and its items report the whole page.
  CQWNObjectFactory factory;
  auto* horizontal = static_cast<CDrawObj*>(factory.NewObject(36, TRUE, 5, 5, 80, 80));
  CPrjItem* lobby = document->FindPageByName("Lobby");
  lobby->GetObjectList()->AddTail(horizontal);
  reply = Call("GetObjectSizeAndPosition", g_variant_new("(i)", IdOf(*horizontal, *document)));
  ASSERT_EQ(reply.items.size(), 5u);
  EXPECT_EQ(reply.items[2].number, lobby->GetPageData()->m_nWidth);
  EXPECT_EQ(reply.items[3].number, lobby->GetPageData()->m_nHeight);
  EXPECT_EQ(reply.items[0].number, 0);
  for (int id : {key->GetKelvoObjectId(), 9999}) {
    reply = Call("GetObjectSizeAndPosition", g_variant_new("(i)", id));
    ASSERT_EQ(reply.items.size(), 5u);
    EXPECT_EQ(reply.items[4].number, id == 9999 ? 1 : 0);  // -11 reaches the tool as true
    EXPECT_EQ(reply.items[2].number, 0);
  }
  // The hard key's index and page (none for a project key).
  reply = Call("GetHardButton", g_variant_new("(i)", key->GetKelvoObjectId()));
  ASSERT_EQ(reply.items.size(), 2u);
  EXPECT_EQ(reply.items[0].text, "");
  EXPECT_EQ(reply.items[1].number, 4);
  document->SyncPageHardKeys(lobby);
  HARDKEYS* pageKey = lobby->GetPageData()->m_hardKeys.at(2).get();
  pageKey->SetKelvoObjectId(document->AllocateObjectId(), 1);
  reply = Call("GetHardButton", g_variant_new("(i)", pageKey->GetKelvoObjectId()));
  ASSERT_EQ(reply.items.size(), 2u);
  EXPECT_EQ(reply.items[0].text, "Lobby");
  EXPECT_EQ(reply.items[1].number, 2);
  reply = Call("GetHardButton", g_variant_new("(i)", Id(button)));
  ASSERT_EQ(reply.items.size(), 2u);
  EXPECT_EQ(reply.items[1].number, -1);

  EXPECT_EQ(Number("SupportsHardButtonManager", S("")), 1);  // the project's panel
  EXPECT_EQ(Number("SupportsHardButtonManager", S("VELKOR")), 0);
  EXPECT_EQ(Number("IsHardButtonManagerOpen"), 0);
  EXPECT_EQ(Number("IsPageOpen", S("Lobby")), 0);  // no windows here
  EXPECT_EQ(Number("IsPageOpen", S("Nowhere")), 0);
}

TEST_F(ToolItemTest, TheProjectThemeIsALibraryThemeNamedByTheTool) {
  SetQuietMode(1);
  EXPECT_EQ(Number("SetTheme", S("None")), 0);
  EXPECT_EQ(Text("GetTheme"), "None");
  document->SetProjectModified(FALSE, FALSE);
  for (const char* refused : {"", "No Such Theme", "../../settings/quorvel"})
    EXPECT_EQ(Number("SetTheme", S(refused)), -7) << refused;
  EXPECT_EQ(Text("GetTheme"), "None");
  EXPECT_FALSE(document->IsModified());
  // A label made for another project keeps its whole text.
  document->GetThemeMgr()->SetProjectThemeName("Classic for rooms");
  EXPECT_EQ(Text("GetTheme"), "Classic");
  document->GetThemeMgr()->SetProjectThemeName("Classic for hall");
  EXPECT_EQ(Text("GetTheme"), "Classic for hall");
}

TEST_F(ToolItemTest, TheControllerAndGatewayAddressesAreAddressesOrHostNames) {
  struct Case {
    int ipId;
    const char* address;
    const char* info;
  };
  const Case cases[] = {
      {3, "10.0.0.7", "10.0.0.7|3"},           {300, "192.168.1.20", "192.168.1.20|44"},  // the id keeps its low 8 bits
      {5, "control.local", "control.local|5"}, {5, "a.b.c.d", "0.0.0.0|5"},               // four parts: an address
      {6, "..1.2.3.4..", "1.2.3.4|6"},                                                    // empty parts are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Number("SetIPInfo", g_variant_new("(is)", c.ipId, c.address)), 0);
    EXPECT_EQ(Text("GetIPInfo"), c.info);
  }
  EXPECT_EQ(Number("SetGatewayIPAddress", S("172.16.0.1")), 0);
  EXPECT_EQ(Text("GetGatewayIPAddress"), "172.16.0.1");
  EXPECT_EQ(Number("SetGatewayIPAddress", S("gw%s%d")), 0);
  EXPECT_EQ(Text("GetGatewayIPAddress"), "gw%s%d");
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ToolItemTest, ThePageSizeChangesOnlyWhereThePanelAllowsIt) {
  const int64_t before = Number("GetPrjPagesSize");
  EXPECT_EQ(before, (600 << 16) | 800);  // the panel's 800 by 600
  // (The wall panel keeps its page size.)
  EXPECT_EQ(Number("SetPrjPagesSize", g_variant_new("(i)", (600 << 16) | 1024)), 0);
  EXPECT_EQ(Number("GetPrjPagesSize"), before);
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  ASSERT_EQ(Number("SetUseProject", S(other)), 0);
  EXPECT_EQ(Number("SetPrjPagesSize", g_variant_new("(i)", (600 << 16) | 1024)), 1);
  EXPECT_EQ(Number("GetPrjPagesSize"), (600 << 16) | 1024);
  EXPECT_EQ(Link().m_pDocument->GetPrjData()->m_nPageWidth, 1024);
}

TEST_F(ToolItemTest, ASubpageReferenceIsPlacedAtTopThenLeftAndGetsAnId) {
  const int id = static_cast<int>(
      Number("AddSubPageReference", g_variant_new("(sssiib)", project.GetString(), "Keypad", "Lobby", 30, 40, FALSE)));
  ASSERT_GT(id, 0);
  auto* made = dynamic_cast<CSubObject*>(Link().FindObject(id));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPageItem(), document->FindPageByName("Lobby"));
  EXPECT_EQ(made->GetPosition().top, 30);
  EXPECT_EQ(made->GetPosition().left, 40);
  EXPECT_FALSE(made->IsVisible());
  Answer reply = Call("GetSubPageRefPosition", g_variant_new("(si)", "", id));
  ASSERT_EQ(reply.items.size(), 3u);  // top, left, then the answer
  EXPECT_EQ(reply.items[0].number, 30);
  EXPECT_EQ(reply.items[1].number, 40);
  EXPECT_EQ(reply.items[2].number, 0);
  reply = Call("GetSubPageRefPosition", g_variant_new("(si)", "", 9999));
  ASSERT_EQ(reply.items.size(), 3u);
  EXPECT_EQ(reply.items[2].number, -11);
  struct Case {
    const char* what;
    CString path;
    const char* subpage;
    const char* page;
  };
  const Case refused[] = {
      {"no project path", "", "Keypad", "Lobby"},
      {"a project that cannot be opened", Path("nowhere.qvp"), "Keypad", "Lobby"},
      {"no such subpage", project, "Nowhere", "Lobby"},
      {"no such page", project, "Keypad", "Nowhere"},
  };
  for (const Case& c : refused)
    EXPECT_EQ(
        Number("AddSubPageReference", g_variant_new("(sssiib)", c.path.GetString(), c.subpage, c.page, 0, 0, TRUE)), -7)
        << c.what;
  // Into another project: the subpage is copied there first.
  const int other_id = static_cast<int>(
      Number("AddSubPageReference", g_variant_new("(sssiib)", other.GetString(), "Keypad", "Lobby", 0, 0, TRUE)));
  EXPECT_GT(other_id, 0);
  CPrjDoc* second = shell->FindOpenProject(other);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->FindPageByName("Keypad"), nullptr);
}

TEST_F(ToolItemTest, SavingForAnotherPanelTypeWritesTheCopyAndReportsAFailure) {
  SetQuietMode(1);
  const CString copy = Path("copies/rooms-velkor.qvp");
  fs::create_directories(File("copies"));
  EXPECT_EQ(Number("SaveProjectAsType", g_variant_new("(ss)", kAppPanel, copy.GetString())), 0);
  EXPECT_TRUE(fs::exists(File("copies/rooms-velkor.qvp")));
  EXPECT_EQ(Link().m_strSavingPath, "");
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(copy)), kAppPanel);
  // A folder that is a file: nothing is written, and the tool hears so.
  std::ofstream(File("blocked")) << "x";
  EXPECT_EQ(Number("SaveProjectAsType", g_variant_new("(ss)", kAppPanel, Path("blocked/copy.qvp").GetString())), -7);
}

// ---- Child items ----------------------------------------------------------------------------

TEST_F(ToolItemTest, ListItemsAreAddedInsertedEditedAndRemovedByTheirIndex) {
  const int listId = Id(list);
  auto call = [&](const char* method, GVariant* parameters) { return Number(method, parameters); };
  EXPECT_EQ(ById("SupportsChildItems", listId), 1);
  EXPECT_EQ(ById("GetNumberOfChildItems", listId), 1);
  EXPECT_EQ(call("AddChildItem", g_variant_new("(is)", listId, "Den")), 1);
  EXPECT_EQ(call("InsertChildItem", g_variant_new("(isi)", listId, "Hall", 0)), 1);
  EXPECT_EQ(call("InsertChildItem", g_variant_new("(isi)", listId, "Attic", -5)), 1);  // outside: appended
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) texts.push_back(Text("GetChildItemText", g_variant_new("(ii)", listId, i)));
  EXPECT_EQ(texts, (std::vector<std::string>{"Hall", "Kitchen", "Den", "Attic"}));
  struct Case {
    const char* method;
    GVariant* parameters;
    int64_t answer;
  };
  const Case edits[] = {
      {"SetChildItemJoin", g_variant_new("(iii)", listId, 61, 2), 1},
      {"SetChildItemPageFlip", g_variant_new("(isi)", listId, "Lobby", 2), 1},
      {"SetChildItemText", g_variant_new("(isi)", listId, "Study", 2), 1},
      {"SetChildItemTempData", g_variant_new("(isi)", listId, "T2", 2), 1},
      {"SetChildItemSerialJoin", g_variant_new("(iii)", listId, 9, 2), 1},
      {"SetChildItemJoin", g_variant_new("(iii)", listId, 61, 7), 0},  // no item there
      // -11 through a truth value reaches the tool as true (the trace says -11).
      {"SetChildItemJoin", g_variant_new("(iii)", 9999, 61, 0), 1},
      {"SetChildItemJoin", g_variant_new("(iii)", key->GetKelvoObjectId(), 61, 0), 0},
      {"RemoveChildItem", g_variant_new("(ii)", listId, 4), 0},
  };
  for (const Case& c : edits) EXPECT_EQ(call(c.method, c.parameters), c.answer) << c.method;
  EXPECT_EQ(call("GetChildItemJoin", g_variant_new("(ii)", listId, 2)), 61);
  EXPECT_EQ(call("GetChildItemJoinType", g_variant_new("(ii)", listId, 2)), 1);
  EXPECT_EQ(call("GetChildItemJoinType", g_variant_new("(ii)", listId, 9)), -11);
  EXPECT_EQ(Text("GetChildItemPageFlip", g_variant_new("(ii)", listId, 2)), "Lobby");
  EXPECT_EQ(Text("GetChildItemTempData", g_variant_new("(ii)", listId, 2)), "T2");
  EXPECT_EQ(list->GetListItem(2)->m_nSerialJoin, 9);
  EXPECT_EQ(call("GetChildItemJoin", g_variant_new("(ii)", listId, 9)), -11);
  // The selected item is the link's current one.
  EXPECT_EQ(ById("GetSelectedChildItemIndex", listId), -1);
  Link().m_pCurrentItem = list->GetListItem(1);
  EXPECT_EQ(ById("GetSelectedChildItemIndex", listId), 1);
  EXPECT_EQ(ById("GetSelectedChildItemIndex", Id(gauge)), -1);
  EXPECT_EQ(ById("GetSelectedChildItemIndex", key->GetKelvoObjectId()), -7);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(call("RemoveChildItem", g_variant_new("(ii)", listId, 1)), 1);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Link().m_pCurrentItem, nullptr);
  EXPECT_EQ(ById("GetNumberOfChildItems", listId), 3);
  EXPECT_EQ(Text("GetChildItemText", g_variant_new("(ii)", listId, 1)), "Study");
  // A gauge has none.
  EXPECT_EQ(ById("SupportsChildItems", Id(gauge)), 0);
  EXPECT_EQ(ById("GetNumberOfChildItems", Id(gauge)), -11);
  EXPECT_EQ(call("AddChildItem", g_variant_new("(is)", Id(gauge), "x")), 0);
  lines.clear();
  EXPECT_EQ(call("AddChildItem", g_variant_new("(is)", 9999, "x")), 1);
  EXPECT_EQ(lines, (Lines{"AddChildItem: Start", "AddChildItem: Return=-11", "AddChildItem: End"}));
}

TEST_F(ToolItemTest, AHorizontalListKeepsItsItemsInItsFirstStateAndHasNoSerialJoins) {
  CQWNObjectFactory factory;
  auto* horizontal = static_cast<CDrawObj*>(factory.NewObject(36, TRUE, 0, 0, 80, 80));
  document->FindPageByName("Lobby")->GetObjectList()->AddTail(horizontal);
  const int id = IdOf(*horizontal, *document);
  EXPECT_EQ(Number("AddChildItem", g_variant_new("(is)", id, "One")), 1);
  EXPECT_EQ(Number("SetChildItemJoin", g_variant_new("(iii)", id, 5, 0)), 1);
  EXPECT_EQ(Number("SetChildItemSerialJoin", g_variant_new("(iii)", id, 5, 0)), 0);
  auto* state = dynamic_cast<CScrollListPropState*>(horizontal->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->GetItemCount(), 1);
  EXPECT_EQ(state->GetItem(0)->m_strText, "One");
  EXPECT_EQ(state->GetItem(0)->m_nNumber, 5);
}

TEST_F(ToolItemTest, ANavigationObjectHasFourDirectionsAsChildItems) {
  // The panel has key navigation and the button takes part in it.
  const int id = Id(button);
  auto* directions = dynamic_cast<qv::objects::KeyNavigation*>(button);
  ASSERT_NE(directions, nullptr);
  ASSERT_TRUE(button->IsNavigationEnabled());
  EXPECT_EQ(ById("SupportsChildItems", id), 1);
  EXPECT_EQ(ById("GetNumberOfChildItems", id), 4);
  // Index 0 left, 1 right, 2 top, 3 bottom; template data 2, 1, 0, 3 are
  // the first to fourth texts.
  for (int index = 0; index < 4; ++index) {
    EXPECT_EQ(Number("SetChildItemJoin", g_variant_new("(iii)", id, 100 + index, index)), 1);
    EXPECT_EQ(Number("SetChildItemPageFlip", g_variant_new("(isi)", id, ("P" + std::to_string(index)).c_str(), index)),
              1);
    EXPECT_EQ(Number("SetChildItemTempData", g_variant_new("(isi)", id, ("T" + std::to_string(index)).c_str(), index)),
              1);
  }
  using qv::objects::kDirectionDown;
  using qv::objects::kDirectionLeft;
  using qv::objects::kDirectionRight;
  using qv::objects::kDirectionUp;
  EXPECT_EQ(directions->m_nNavJoin[kDirectionLeft], 100);
  EXPECT_EQ(directions->m_nNavJoin[kDirectionRight], 101);
  EXPECT_EQ(directions->m_nNavJoin[kDirectionUp], 102);
  EXPECT_EQ(directions->m_nNavJoin[kDirectionDown], 103);
  EXPECT_EQ(directions->m_strNavTarget[kDirectionLeft], "P0");
  EXPECT_EQ(directions->m_strNavTarget[kDirectionUp], "P2");
  EXPECT_EQ(directions->m_strNavString[0], "T2");
  EXPECT_EQ(directions->m_strNavString[1], "T1");
  EXPECT_EQ(directions->m_strNavString[2], "T0");
  EXPECT_EQ(directions->m_strNavString[3], "T3");
  EXPECT_EQ(Number("GetChildItemJoin", g_variant_new("(ii)", id, 3)), 103);
  EXPECT_EQ(Text("GetChildItemPageFlip", g_variant_new("(ii)", id, 1)), "P1");
  EXPECT_EQ(Text("GetChildItemTempData", g_variant_new("(ii)", id, 0)), "T0");
  // Outside the four: no join, yet a digital join type; no text at all.
  EXPECT_EQ(Number("GetChildItemJoin", g_variant_new("(ii)", id, 4)), -11);
  EXPECT_EQ(Number("GetChildItemJoinType", g_variant_new("(ii)", id, 4)), 1);
  EXPECT_EQ(Number("SetChildItemJoin", g_variant_new("(iii)", id, 5, 4)), 0);
  EXPECT_EQ(Text("GetChildItemText", g_variant_new("(ii)", id, 0)), "");
  EXPECT_EQ(Number("SetChildItemText", g_variant_new("(isi)", id, "x", 0)), 0);
  EXPECT_EQ(Number("AddChildItem", g_variant_new("(is)", id, "x")), 0);
  // Without navigation support the button has no child items.
  directions->m_bSupportsNavigation = 0;
  EXPECT_EQ(ById("SupportsChildItems", id), 0);
  EXPECT_EQ(ById("GetNumberOfChildItems", id), -11);
}

// ---- Copying pages between projects -------------------------------------------------------

class ToolCopyTest : public ToolProjectTest {
 protected:
  void SetUp() override {
    ToolProjectTest::SetUp();
    ASSERT_EQ(Number("OpenProject", S(project)), 0);
    ASSERT_EQ(Number("OpenProject", S(other)), 0);
    source = shell->FindOpenProject(project);
    target = shell->FindOpenProject(other);
    ASSERT_TRUE(source && target);
    source->SetProjectModified(FALSE, FALSE);
    target->SetProjectModified(FALSE, FALSE);
  }
  static GVariant* Names(std::vector<const gchar*> names) {
    names.push_back(nullptr);
    return g_variant_new_strv(names.data(), -1);
  }
  std::string Pages(CPrjDoc* document) {
    std::string list;
    CPrjDocIterator pages(document);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
      list += std::string(page->GetPageName().GetString()) + "|";
    return list;
  }
  CPrjDoc* source = nullptr;
  CPrjDoc* target = nullptr;
};

TEST_F(ToolCopyTest, ACallThatFailsChangesNeitherProject) {
  const std::string sourcePages = Pages(source), targetPages = Pages(target);
  struct Case {
    const char* what;
    GVariant* names;
    int count;
    CString from, to;
    int64_t answer;
  };
  const CString closed = Path("closed/closed.qvp");
  const Case cases[] = {
      {"a single text, not an array", g_variant_new_string("Main"), 1, project, other, -11},
      {"an array of arrays", g_variant_new_parsed("[['Main']]"), 1, project, other, -11},
      {"more names counted than given", Names({"Main", "Lobby", "Keypad"}), 4, project, other, -9},
      {"a negative count", Names({"Main"}), -1, project, other, -9},
      {"a name the source lacks", Names({"Main", "Nowhere"}), 2, project, other, -13},
      {"an empty name", Names({""}), 1, project, other, -13},
      {"the source not open", Names({"Main"}), 1, closed, other, -10},
      // Every name is checked before the target is looked for.
      {"the target not open, a name missing", Names({"Nowhere"}), 1, project, closed, -13},
      {"the target not open", Names({"Main"}), 1, project, closed, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Number("CopyPages", g_variant_new("(viss)", c.names, c.count, c.from.GetString(), c.to.GetString())),
              c.answer);
    EXPECT_EQ(Pages(source), sourcePages);
    EXPECT_EQ(Pages(target), targetPages);
  }
  EXPECT_FALSE(target->IsModified());
}

TEST_F(ToolCopyTest, CopiedPagesKeepTheirObjectsAndNeverTakeANameTheTargetHas) {
  const int objects = static_cast<int>(source->FindPageByName("Main")->GetDrawObjList()->GetCount());
  // The count takes the first names only; the source's path in other
  // letter case still finds it.
  CString upper = project;
  upper.MakeUpper();
  EXPECT_EQ(
      Number("CopyPages", g_variant_new("(viss)", Names({"Main", "Nowhere"}), 1, upper.GetString(), other.GetString())),
      0);
  // The target had a Main page already: the copy took a free name.
  CPrjItem* copy = nullptr;
  CPrjDocIterator pages(target);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageName() != "Main" && page->GetPageName().Find("Main") >= 0) copy = page;
  ASSERT_NE(copy, nullptr) << Pages(target);
  EXPECT_EQ(static_cast<int>(copy->GetDrawObjList()->GetCount()), objects);
  EXPECT_NE(target->FindPageByName("Main"), copy);
  EXPECT_TRUE(target->IsModified());
  EXPECT_FALSE(source->IsModified());
  // One page by name, answered as decimal text.
  EXPECT_EQ(Text("CopyPage", g_variant_new("(sss)", "Keypad", project.GetString(), other.GetString())), "0");
  EXPECT_EQ(Text("CopyPage", g_variant_new("(sss)", "Nowhere", project.GetString(), other.GetString())), "-13");
  EXPECT_EQ(Text("CopyPage", g_variant_new("(sss)", "Keypad", project.GetString(), Path("closed.qvp").GetString())),
            "-10");
}

// The names of the project's pages, in order, "|" after each.
std::string PageNames(CPrjDoc& project) {
  std::string list;
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    list += std::string(page->GetPageName().GetString()) + "|";
  return list;
}

int SystemBars(CPrjDoc& project) {
  int bars = 0;
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) bars += page->IsSystemBar() ? 1 : 0;
  return bars;
}

TEST_F(ToolCopyTest, ACopyBringsThePanelsSystemBarOnlyToAProjectThatLacksOne) {
  const CString bare = WriteFixture("bare/bare.qvp", kPanel);
  ASSERT_EQ(Number("OpenProject", S(bare)), 0);
  CPrjDoc* into = shell->FindOpenProject(bare);
  ASSERT_NE(into, nullptr);
  into->RemoveSystemBarPages();
  ASSERT_EQ(into->HasSystemBarPage(), 0);
  ASSERT_NE(source->FindPageByName("System Bar"), nullptr);

  // Skipped when asked: the copy alone.
  EXPECT_EQ(shell->CopyPagesBetweenProjects({"Lobby"}, project, bare, TRUE, FALSE), 0);
  EXPECT_EQ(into->HasSystemBarPage(), 0);
  // The special page comes from the panel's template, before the copies.
  EXPECT_EQ(shell->CopyPage("Keypad", project, bare), 0);
  const std::string withBar = PageNames(*into);
  EXPECT_EQ(into->HasSystemBarPage(), 1);
  EXPECT_LT(withBar.find("System Bar|"), withBar.rfind("Keypad"));
  // A project that has one gets no second.
  EXPECT_EQ(shell->CopyPage("Main", project, bare), 0);
  EXPECT_EQ(SystemBars(*into), 1);
  // Copying the system bar itself brings no other along.
  into->RemoveSystemBarPages();
  EXPECT_EQ(shell->CopyPage("System Bar", project, bare), 0);
  EXPECT_EQ(SystemBars(*into), 1);
}

// The embedded applications' records as "type:left,top,width,height,join,path" in list order.
std::string EmbedApps(CPrjDoc& project) {
  std::string list;
  const CEmbedAppList& apps = *project.GetEmbedAppList();
  for (int i = 0; i < apps.GetCount(); ++i) {
    const CEmbedApp& app = *apps.GetAt(i);
    list += std::to_string(app.m_nAppType) + ":" + std::to_string(app.m_nLeft) + "," + std::to_string(app.m_nTop) +
            "," + std::to_string(app.m_nWidth) + "," + std::to_string(app.m_nHeight) + "," +
            std::to_string(app.m_nDigitalJoin) + "," + app.m_strDefaultPath.GetString() + "|";
  }
  return list;
}

void EditEmbedApp(CPrjDoc& project, int type, int left, int join, const char* path) {
  CEmbedApp* app = project.GetEmbedAppList()->FindByType(type);
  ASSERT_NE(app, nullptr) << type;
  app->m_nLeft = left;
  app->m_nTop = left + 1;
  app->m_nWidth = 200;
  app->m_nHeight = 100;
  app->m_nDigitalJoin = join;
  app->m_strDefaultPath = path;
}

TEST_F(ToolCopyTest, TheFirstCopyIntoAProjectTakesTheSourcesEmbeddedApplicationSettings) {
  const CString apps = WriteFixture("apps/apps.qvp", kAppPanel);
  ASSERT_EQ(Number("OpenProject", S(apps)), 0);
  CPrjDoc* from = shell->FindOpenProject(apps);
  ASSERT_NE(from, nullptr);
  // The target lists 26 first, then 23; the source has them the other way.
  from->GetEmbedAppList()->DeleteAll();
  for (BYTE type : {23, 26}) from->GetEmbedAppList()->Add(std::make_unique<CEmbedApp>(from))->SetAppType(type);
  EditEmbedApp(*from, 26, 30, 126, "/media/call");
  EditEmbedApp(*from, 23, 40, 123, "/media/camera");
  const std::string before = EmbedApps(*target);
  const std::string wanted = "26:30,31,200,100,126,/media/call|23:40,41,200,100,123,/media/camera|";
  ASSERT_NE(before, wanted);

  // While a message box or an import holds the program the settings stay.
  shell->m_bInteractionGuard = TRUE;
  EXPECT_EQ(shell->CopyPage("Lobby", apps, other), 0);
  shell->m_bInteractionGuard = FALSE;
  EXPECT_EQ(EmbedApps(*target), before);
  EXPECT_FALSE(target->GetEmbedAppSettingsCopied());

  // Each record takes the source's of its type and keeps its place.
  EXPECT_EQ(shell->CopyPage("Lobby", apps, other), 0);
  EXPECT_EQ(EmbedApps(*target), wanted);
  EXPECT_TRUE(target->GetEmbedAppSettingsCopied());
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), from);

  // Later copies leave what the designer changed since alone.
  EditEmbedApp(*target, 26, 5, 6, "/mine");
  const std::string edited = EmbedApps(*target);
  EXPECT_EQ(shell->CopyPage("Lobby", apps, other), 0);
  EXPECT_EQ(EmbedApps(*target), edited);
  // Copies into a panel without embedded applications take none.
  EXPECT_EQ(shell->CopyPage("Lobby", apps, project), 0);
  EXPECT_FALSE(source->GetEmbedAppSettingsCopied());
}

TEST_F(ToolCopyTest, EmbeddedApplicationSettingsStopAtTheFirstTypeTheSourceLacks) {
  CPrjDoc lacking;
  ASSERT_TRUE(lacking.NewProjectOfType(Path("lacking.qvp"), kAppPanel));
  lacking.GetEmbedAppList()->DeleteAll();
  auto camera = std::make_unique<CEmbedApp>(&lacking);
  camera->SetAppType(23);
  lacking.GetEmbedAppList()->Add(std::move(camera));
  EditEmbedApp(lacking, 23, 40, 123, "/media/camera");
  const std::string before = EmbedApps(*target);
  // The target's first record (26) has no counterpart: nothing is taken,
  // not even the camera that follows it, yet the copy counts as done.
  CQuorvelShell::CopyEmbeddedAppSettings(lacking, *target);
  EXPECT_EQ(EmbedApps(*target), before);
  EXPECT_TRUE(target->GetEmbedAppSettingsCopied());
}

// A theme of the panel with its default styles, made the project's.
CTheme* GiveProjectTheme(CPrjDoc& project, const char* name) {
  auto theme = std::make_unique<CTheme>();
  theme->SetPanelTypeName(project.GetPanelType());
  theme->SetName(name);
  theme->BuildObjectTypes();
  theme->CreateDefaultStyles();
  CTheme* made = theme.get();
  project.GetThemeMgr()->SetProjectTheme(std::move(theme));
  project.GetThemeMgr()->SetProjectThemeName(name);
  return made;
}

TEST_F(ToolCopyTest, APageCopiedIntoAProjectOfAnotherThemeTakesThatTheme) {
  GiveProjectTheme(*source, "Dawn");
  CTheme* dusk = GiveProjectTheme(*target, "Dusk");
  const CDrawObj* pageStyle = dusk->FindDefaultStyle("Page");
  ASSERT_NE(pageStyle, nullptr);
  ASSERT_NE(pageStyle->m_strThemeStyle, "");
  CPrjItem* own = target->FindPageByName("Lobby");
  ASSERT_NE(own, nullptr);
  own->GetPageData()->m_strThemeStyle = "None";
  source->FindPageByName("Lobby")->GetPageData()->m_strThemeStyle = "None";

  EXPECT_EQ(shell->CopyPage("Lobby", project, other), 0);
  CPrjItem* copy = nullptr;
  CPrjDocIterator pages(target);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page != own && page->GetPageName().Find("Lobby") == 0) copy = page;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPageData()->m_strThemeStyle, pageStyle->m_strThemeStyle);
  // The target's own page of that name was not copied and stays as it was.
  EXPECT_EQ(own->GetPageData()->m_strThemeStyle, "None");
  EXPECT_FALSE(target->GetThemeMgr()->IsApplyingTheme());

  // Projects of the same theme name keep the copy's looks.
  source->GetThemeMgr()->SetProjectThemeName("Dusk");
  source->FindPageByName("Keypad")->GetPageData()->m_strThemeStyle = "None";
  EXPECT_EQ(shell->CopyPage("Keypad", project, other), 0);
  CPrjItem* keypad = nullptr;
  CPrjDocIterator again(target);
  for (CPrjItem* page = again.GetFirstPage(); page; page = again.GetNextPage())
    if (page->GetPageName().Find("Keypad") == 0 && page != target->FindPageByName("Keypad")) keypad = page;
  ASSERT_NE(keypad, nullptr);
  EXPECT_EQ(keypad->GetPageData()->m_strThemeStyle, "None");
}

}  // namespace

// ---- Project and page questions, dynamic graphics, project-level commands -----------------

TEST_F(ToolProjectTest, ProjectQuestionsWithoutAProjectAnswerTheirRefusals) {
  struct Case {
    const char* method;
    GVariant* arguments;
    std::string answer;  // a number or a text, as the method answers
  };
  const Case cases[] = {
      {"GetProjectFirstPageName", nullptr, ""},
      {"GetProjectCompiledFilename", nullptr, ""},
      {"GetUsedProject", nullptr, ""},
      {"GetReturnPageJoinNumber", nullptr, "-7"},
      {"SetCompileType", g_variant_new("(ib)", 1, FALSE), "0"},
      {"AddCustomMenuItem", g_variant_new("(sbb)", "Logic", TRUE, TRUE), "-1"},
      {"GetSelectedCustomMenuItem", g_variant_new("(i)", 0), ""},
      {"GetReservedJoinName", g_variant_new("(ii)", 17901, 1), ""},
      {"SaveProjectAs", g_variant_new("(ss)", kAppPanel, "/tmp/x.qvp"), "-7"},
      {"SetActiveProject", nullptr, "0"},
      {"CloseAllProjects", nullptr, "1"},
      {"IsPageSetToCompile", g_variant_new("(s)", "Main"), "0"},
      {"IsPageDirty", g_variant_new("(s)", "Main"), "0"},
      {"RemoveSubpage", g_variant_new("(sb)", "Keypad", FALSE), "0"},
      // Without a project the serial edit finds no object, the analog one
      // refuses at once; the serial read answers 0, the analog one finds no
      // object.
      {"EditObjectDynamicGraphicSerialJoin", g_variant_new("(iibs)", 1, 5, FALSE, ""), "-11"},
      {"EditObjectDynamicGraphicSerialJoin", g_variant_new("(iibs)", 1, 5, FALSE, "Main"), "-7"},
      {"EditObjectDynamicGraphicAnalogJoin", g_variant_new("(iibs)", 1, 5, FALSE, ""), "-7"},
      {"GetObjectDynamicGraphicSerialJoin", g_variant_new("(ibs)", 1, FALSE, ""), "0"},
      {"GetObjectDynamicGraphicAnalogJoin", g_variant_new("(ibs)", 1, FALSE, ""), "-11"},
      {"GetObjectDynamicGraphicAnalogJoin", g_variant_new("(ibs)", 1, FALSE, "Main"), "0"},
      {"IsObject2D", g_variant_new("(i)", 1), "0"},
  };
  for (const Case& c : cases) {
    lines.clear();
    const Answer reply = Call(c.method, c.arguments);
    ASSERT_EQ(reply.error, "") << c.method;
    ASSERT_EQ(reply.items.size(), 1u) << c.method;
    const std::string name = c.method;
    const bool text = name.find("Name") != std::string::npos || name.find("Filename") != std::string::npos ||
                      name == "GetUsedProject" || name == "GetSelectedCustomMenuItem";
    const std::string got = text ? reply.items[0].text : std::to_string(reply.items[0].number);
    EXPECT_EQ(got, c.answer) << c.method;
    EXPECT_EQ(lines, (Lines{name + ": Start", name + ": Return=" + c.answer, name + ": End"})) << c.method;
  }
  // The size of a page that is not there: -7, and the outputs as they came in.
  const Answer size = Call("GetPageSize", g_variant_new("(s)", "Main"));
  ASSERT_EQ(size.items.size(), 3u);
  EXPECT_EQ(size.items[0].number, 0);
  EXPECT_EQ(size.items[1].number, 0);
  EXPECT_EQ(size.items[2].number, -7);
}

TEST_F(ToolItemTest, PageQuestionsAnswerFromThePagesOfTheProject) {
  CPrjItem* main = document->FindPageByName("Main");
  CPrjItem* lobby = document->FindPageByName("Lobby");
  CPrjItem* keypad = document->FindPageByName("Keypad");
  EXPECT_EQ(Text("GetProjectFirstPageName"), "Main");
  EXPECT_EQ(Text("GetUsedProject"), std::string(project.GetString()));
  document->GetPrjData()->m_nReturnJoin = 12;
  EXPECT_EQ(Number("GetReturnPageJoinNumber"), 12);
  keypad->SetCompileFlag(FALSE);
  struct Case {
    const char* method;
    const char* page;
    int64_t answer;
  };
  lobby->SetModified(TRUE);
  main->SetModified(FALSE);
  const Case cases[] = {
      {"IsPageSetToCompile", "Main", 1},    {"IsPageSetToCompile", "Keypad", 0},
      {"IsPageSetToCompile", "Nowhere", 0}, {"IsPageSetToCompile", project.GetString(), 0},
      {"IsPageDirty", "Lobby", 1},          {"IsPageDirty", "Main", 0},
      {"IsPageDirty", "Nowhere", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.method, S(c.page)), c.answer) << c.method << " " << c.page;
  main->GetPageData()->m_nWidth = 640;
  main->GetPageData()->m_nHeight = 480;
  const Answer size = Call("GetPageSize", S("Main"));
  ASSERT_EQ(size.items.size(), 3u);
  EXPECT_EQ(size.items[0].number, 640);
  EXPECT_EQ(size.items[1].number, 480);
  EXPECT_EQ(size.items[2].number, 0);
  // The current page's zoom: the two reductions by their codes.
  EXPECT_EQ(Call("GetPageZoom").items.at(0).real, 0.0) << "the project is no page";
  ASSERT_EQ(Number("SetUsePage", S("Lobby")), 0);
  for (auto [code, zoom] : {std::pair{1, 1.0}, {2, 2.0}, {-2, 0.5}, {-4, 0.25}}) {
    lobby->SetZoomFactor(code);
    EXPECT_EQ(Call("GetPageZoom").items.at(0).real, zoom) << code;
  }
  // The panel's own names of its reserved joins, by kind (1 digital).
  EXPECT_EQ(Text("GetReservedJoinName", g_variant_new("(ii)", 17901, 1)), "System Sound Feedback");
  EXPECT_EQ(Text("GetReservedJoinName", g_variant_new("(ii)", 17901, 2)), "");
  // A kind that is none of digital, analog and serial names no join.
  for (int type : {0, 4, -1, INT_MIN, INT_MAX})
    EXPECT_EQ(Text("GetReservedJoinName", g_variant_new("(ii)", 1, type)), "") << type;
  EXPECT_EQ(Number("IsObject2D", g_variant_new("(i)", Id(gauge))), 0);
}

// A slider or gauge is two-dimensional when its first inactive state's
// line style is 2-D and its indicator is no bar: then the tool hears so,
// reads the join after the object's own as property 27, and the object's
// property records list 27, "(2-D)", after its join property.
TEST_F(ToolItemTest, ATwoDimensionalGaugeSaysSoAndOffersTheJoinAfterItsOwn) {
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(0));
  ASSERT_NE(state, nullptr);
  gauge->SetMainJoin(10);
  const auto secondJoin = [&] { return Number("GetObjectPropertyJoin", g_variant_new("(iii)", Id(gauge), 27, 0)); };
  const auto info = [&](const char* keys) { return Text("GetObjectInfo", g_variant_new("(is)", Id(gauge), keys)); };
  // One-dimensional, and 2-D with a bar: not two-dimensional.
  for (const auto& [lineStyle, barOrLine] : {std::pair{0, 1}, {1, 0}}) {
    state->m_nLineStyle = lineStyle;
    state->m_nBarOrLine = barOrLine;
    EXPECT_EQ(ById("IsObject2D", Id(gauge)), 0) << lineStyle << barOrLine;
    EXPECT_EQ(secondJoin(), 0);
    EXPECT_EQ(info("SUPPORTS_2D|2D"), "SUPPORTS_2D=1|2D=0|");
    EXPECT_EQ(info("").find("(2-D)"), std::string::npos);
  }
  // 2-D with a line.
  state->m_nLineStyle = 1;
  state->m_nBarOrLine = 1;
  EXPECT_EQ(ById("IsObject2D", Id(gauge)), 1);
  EXPECT_EQ(secondJoin(), 11);
  EXPECT_EQ(info("SUPPORTS_2D|2D"), "SUPPORTS_2D=1|2D=1|");
  const std::string records = info("");
  EXPECT_NE(records.find("PP27NAME="), std::string::npos) << records;
  // (The entry's join is its master's.)
  EXPECT_NE(records.find("PP8SLAVES=27;|PP27NAME=Analog Join (2-D)|"), std::string::npos) << records;
  EXPECT_NE(records.find("PP27JOIN=10|"), std::string::npos) << records;
  EXPECT_NE(records.find("PP27MASTER=8|"), std::string::npos) << records;
  EXPECT_NE(records.find("|PP=8;27;|"), std::string::npos) << records;
  // Without a join of its own it has no second one.
  gauge->SetMainJoin(0);
  EXPECT_EQ(secondJoin(), 0);
  // A button is never asked.
  EXPECT_EQ(ById("IsObject2D", Id(button)), 0);
}

TEST_F(ToolItemTest, DynamicGraphicJoinsOfButtonStatesAndPages) {
  auto first = [&](int group) {
    CDrawObjPropStateList* states = group == 0 ? button->GetInactiveStateList() : button->GetActiveStateList();
    return &static_cast<CButtonPropState*>(static_cast<CObject*>(states->GetHead()))->m_dynamic;
  };
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("EditObjectDynamicGraphicSerialJoin", g_variant_new("(iibs)", Id(button), 31, TRUE, "")), 0);
  EXPECT_EQ(Number("EditObjectDynamicGraphicAnalogJoin", g_variant_new("(iibs)", Id(button), 32, FALSE, "")), 0);
  EXPECT_EQ(first(1)->serialJoin, 31);
  EXPECT_EQ(first(0)->serialJoin, 0);
  EXPECT_EQ(first(0)->errorJoin, 32);
  EXPECT_TRUE(document->IsModified());
  struct Case {
    const char* method;
    int id;
    BOOL active;
    const char* page;
    int64_t answer;
  };
  CPageData* lobby = document->FindPageByName("Lobby")->GetPageData();
  lobby->m_nDynamicPathJoin = 40;
  lobby->m_nDynamicErrorJoin = 41;
  const Case reads[] = {
      {"GetObjectDynamicGraphicSerialJoin", Id(button), TRUE, "", 31},
      {"GetObjectDynamicGraphicSerialJoin", Id(button), FALSE, "", 0},
      {"GetObjectDynamicGraphicAnalogJoin", Id(button), FALSE, "", 32},
      {"GetObjectDynamicGraphicSerialJoin", Id(legend), FALSE, "", 0},
      {"GetObjectDynamicGraphicSerialJoin", 999, FALSE, "", -11},
      {"GetObjectDynamicGraphicSerialJoin", 0, FALSE, "Lobby", 40},
      {"GetObjectDynamicGraphicAnalogJoin", 0, FALSE, "Lobby", 41},
      {"GetObjectDynamicGraphicAnalogJoin", 0, FALSE, "Nowhere", 0},
  };
  for (const Case& c : reads)
    EXPECT_EQ(Number(c.method, g_variant_new("(ibs)", c.id, c.active, c.page)), c.answer)
        << c.method << " " << c.id << c.page;
  const Case edits[] = {
      {"EditObjectDynamicGraphicSerialJoin", 0, FALSE, "Keypad", 0},
      {"EditObjectDynamicGraphicAnalogJoin", 0, FALSE, "Keypad", 0},
      {"EditObjectDynamicGraphicSerialJoin", 0, FALSE, "Nowhere", -7},
      {"EditObjectDynamicGraphicSerialJoin", Id(legend), FALSE, "", -11},
      {"EditObjectDynamicGraphicAnalogJoin", key->GetKelvoObjectId(), FALSE, "", -11},
  };
  for (const Case& c : edits)
    EXPECT_EQ(Number(c.method, g_variant_new("(iibs)", c.id, 50, c.active, c.page)), c.answer)
        << c.method << " " << c.id << c.page;
  CPageData* keypad = document->FindPageByName("Keypad")->GetPageData();
  EXPECT_EQ(keypad->m_nDynamicPathJoin, 50);
  EXPECT_EQ(keypad->m_nDynamicErrorJoin, 50);
}

TEST_F(ToolItemTest, TheCompileTypeAndTheCustomMenuItems) {
  CPrjData* data = document->GetPrjData();
  struct Case {
    int type;
    BOOL simulation;
    const char* name;
  };
  const Case cases[] = {{2, FALSE, "Executable - HPC"},
                        {7, FALSE, "Executable - HPC"},
                        {0, FALSE, "Browser"},
                        {3, TRUE, "Executable - PC"},
                        {3, FALSE, "Executable - PPC"}};
  for (const Case& c : cases) {
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number("SetCompileType", g_variant_new("(ib)", c.type, c.simulation)), 1);
    EXPECT_EQ(data->m_strTargetMode, c.name) << c.type;
    EXPECT_EQ(data->m_bSimulationMode, c.simulation ? 1 : 0);
    EXPECT_TRUE(document->IsModified()) << c.type;
  }
  // Custom menu items only while the tool drives the program.
  EXPECT_EQ(Number("AddCustomMenuItem", g_variant_new("(sbb)", "Logic...", TRUE, TRUE)), -1);
  ASSERT_EQ(Number("SetWizardMode"), 0);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(Number("AddCustomMenuItem", g_variant_new("(sbb)", "Logic...", TRUE, TRUE)), 1);
  EXPECT_EQ(Number("AddCustomMenuItem", g_variant_new("(sbb)", "Export", FALSE, FALSE)), 2);
  EXPECT_FALSE(document->IsModified());
  for (auto [index, text] : {std::pair{0, "Logic..."}, {1, "Export"}, {2, ""}, {-1, ""}})
    EXPECT_EQ(Text("GetSelectedCustomMenuItem", g_variant_new("(i)", index)), text) << index;
}

TEST_F(ToolProjectTest, TheCompiledFileIsTheOutputFileOrTheSimulationFolderBesideIt) {
  // The PC runtime (panel type 8) always names its output file, whatever
  // its compile type.
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  ASSERT_EQ(Number("SetUseProject", S(other)), 0);
  CPrjData* data = Link().m_pDocument->GetPrjData();
  for (const char* kind : {"Executable - PC", "Browser", "Executable - HPC"}) {
    data->m_strTargetMode = kind;
    EXPECT_EQ(Text("GetProjectCompiledFilename"), File("other/other.qvx")) << kind;
  }
  // A panel of code 3 compiled as a simulation: a folder named after the
  // output file, with the file in it; the compile type becomes the PC's.
  const CString panel = WriteFixture("sim/lobby.qvp", "HMDX-17-CH");
  ASSERT_EQ(Number("OpenProject", S(panel)), 0);
  ASSERT_EQ(Number("SetUseProject", S(panel)), 0);
  data = Link().m_pDocument->GetPrjData();
  data->m_strTargetMode = "Browser";
  const std::string output = Text("GetProjectCompiledFilename");
  ASSERT_EQ(output.rfind(File("sim/lobby."), 0), 0u) << output;
  const std::string name = fs::path(output).filename().string();
  data->m_bSimulationMode = 1;
  EXPECT_EQ(Text("GetProjectCompiledFilename"), File("sim/lobby.sim/") + name);
  EXPECT_EQ(data->m_strTargetMode, "Executable - PC");
}

// A relative Save As path names a file beside the project (the program's
// working folder is somewhere else meanwhile); a project never saved has
// no folder for one, and the call is refused.
TEST_F(ToolItemTest, ARelativeSaveAsPathNamesAFileBesideTheProject) {
  SetQuietMode(1);
  fs::create_directories(File("elsewhere"));
  fs::create_directories(File("copies"));
  std::optional<WorkingFolder> elsewhere(std::in_place, File("elsewhere"));
  struct Case {
    const char* method;
    const char* path;
    const char* written;  // below the test's folder
  };
  for (const Case& c : {Case{"SaveProjectAs", "copy.qvp", "rooms/copy.qvp"},
                        Case{"SaveProjectAsType", "../copies/typed.qvp", "copies/typed.qvp"}}) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(Number(c.method, g_variant_new("(ss)", kPanel, c.path)), 0);
    EXPECT_TRUE(fs::is_regular_file(File(c.written)));
    EXPECT_EQ(Link().m_strSavingPath, "");
  }
  EXPECT_TRUE(fs::is_empty(File("elsewhere")));
  elsewhere.reset();
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(Path("copies/typed.qvp"))), kPanel);
  // A new project never saved: nothing is written.
  ASSERT_EQ(Number("CreateProjectOfType", g_variant_new("(s)", kPanel)), 0);
  CPrjDoc* unnamed = shell->GetLastOpenedDocument();
  ASSERT_NE(unnamed, nullptr);
  ASSERT_FALSE(CPathName(unnamed->GetProjectFilePath()).Exists()) << unnamed->GetProjectFilePath().GetString();
  Link().m_pDocument = unnamed;
  EXPECT_EQ(Number("SaveProjectAs", g_variant_new("(ss)", kPanel, "unnamed.qvp")), -7);
  EXPECT_EQ(std::string(shell->Output().GetLines().back()),
            "[ ERROR! ] The project cannot be saved as \"unnamed.qvp\": it has no folder yet that a relative path "
            "could be taken from; give the full path.");
}

// The tool's Save As takes the name rules of Save As in the window: a name
// without the extension of a project or template gets ".qvp", blanks before
// the extension go, and a name that is none, holds a character no project
// name holds, lies in no folder or climbs above the root of the file
// system is refused with the window's message in the message log.
TEST_F(ToolItemTest, TheToolsSaveAsTakesTheNameRulesOfSaveAsInTheWindow) {
  SetQuietMode(1);
  fs::create_directories(File("copies"));
  std::string climbing;
  for (int i = 0; i < 12; ++i) climbing += "../";
  climbing += File("copies/escaped.qvp");
  const struct {
    const char* path;
    int answer;
    const char* written;  // below the test's folder, or the line logged
  } cases[] = {
      {"Home", 0, "rooms/Home.qvp"},
      {"../copies/Hall  .qvp", 0, "copies/Hall.qvp"},
      {"../copies/notes.txt", 0, "copies/notes.txt.qvp"},
      {"../copies/Plan.qvt", 0, "copies/Plan.qvt"},
      {"../copies/.qvp", -7, "Invalid project name. Please enter a new project name and try again."},
      {"../copies/a|b.qvp", -7,
       "A project name cannot contain any of the following characters: \t\t/ | = ; * ? \" < >"},
      {"../nowhere/x.qvp", -7, nullptr},
      {climbing.c_str(), -7, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    shell->Output().Clear();
    EXPECT_EQ(Number("SaveProjectAs", g_variant_new("(ss)", kPanel, c.path)), c.answer);
    EXPECT_EQ(Link().m_strSavingPath, "");
    if (c.answer == 0) {
      EXPECT_TRUE(fs::is_regular_file(File(c.written)));
      EXPECT_EQ(Text("GetPanelTypeOfProject", S(Path(c.written))), kPanel);
      continue;
    }
    ASSERT_EQ(shell->Output().GetLines().size(), 1u);
    const std::string line = shell->Output().GetLines()[0].GetString();
    if (c.written)
      EXPECT_EQ(line, c.written);
    else
      EXPECT_EQ(line.rfind("Invalid file path entered - ", 0), 0u) << line;
  }
  EXPECT_FALSE(fs::exists(File("copies/escaped.qvp")));
  EXPECT_FALSE(fs::exists(File("rooms/Home")));
  EXPECT_FALSE(fs::exists(File("nowhere")));
}

TEST_F(ToolItemTest, SavingUnderAPanelTypeTheProjectCannotBecomeIsRefusedApart) {
  SetQuietMode(1);
  fs::create_directories(File("copies"));
  EXPECT_EQ(Number("SaveProjectAs", g_variant_new("(ss)", "ZLT-1000C", Path("copies/remote.qvp").GetString())), -17);
  EXPECT_FALSE(fs::exists(File("copies/remote.qvp")));
  EXPECT_EQ(Link().m_strSavingPath, "");
  EXPECT_EQ(Number("SaveProjectAs", g_variant_new("(ss)", kAppPanel, Path("copies/runtime.qvp").GetString())), 0);
  EXPECT_EQ(Text("GetPanelTypeOfProject", S(Path("copies/runtime.qvp"))), kAppPanel);
}

TEST_F(ToolItemTest, RemovingASubpageDealsWithTheReferencesToIt) {
  for (BOOL keep : {TRUE, FALSE}) {
    SCOPED_TRACE(keep ? "kept" : "deleted");
    if (!document->FindPageByName("Keypad")) document->CreatePageItem("Keypad", TRUE);
    CPrjItem* main = document->FindPageByName("Main");
    // The reference's id, read while it is there: deleting the subpage may
    // delete the reference too.
    const int id = Id(reference);
    ASSERT_EQ(Number("SetObjectSubPageRef", g_variant_new("(is)", id, "Keypad")), 0);
    const INT_PTR objects = main->GetDrawObjList()->GetCount();
    EXPECT_EQ(Number("RemoveSubpage", g_variant_new("(sb)", "Keypad", keep)), 1);
    EXPECT_EQ(document->FindPageByName("Keypad"), nullptr);
    if (keep) {
      // The reference stays on its page and names no subpage.
      EXPECT_EQ(main->GetDrawObjList()->GetCount(), objects);
      EXPECT_EQ(TextById("GetObjectSubPageRef", id), "");
    } else {
      EXPECT_EQ(main->GetDrawObjList()->GetCount(), objects - 1);
      EXPECT_EQ(Link().FindObject(id), nullptr);
    }
  }
  EXPECT_EQ(Number("RemoveSubpage", g_variant_new("(sb)", "Nowhere", TRUE)), 0);
}

TEST_F(ToolItemTest, TheProjectIsMadeActiveAndEveryProjectClosed) {
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  shell->SetActiveDocument(shell->FindOpenProject(other), FALSE, FALSE);
  EXPECT_EQ(Number("SetActiveProject"), 1);
  EXPECT_EQ(shell->App().GetActiveDocument(), document);
  // The question about the changed project waits for nobody: the tool's
  // answer (yes) saves it. A save that fails (its folder gone, a file in
  // its place) keeps the project open, the tool's project still, and the
  // call says it failed; the question is a line of the message log.
  document->SetProjectModified(TRUE, FALSE);
  const std::string folder = File("rooms");
  fs::rename(folder, folder + ".away");
  std::ofstream(folder) << "not a folder";
  messages.clear();
  shell->Output().Clear();
  EXPECT_EQ(Number("CloseAllProjects"), 0);
  ASSERT_EQ(shell->App().GetProjectList().size(), 1u);
  EXPECT_EQ(shell->App().GetProjectList()[0], document);
  EXPECT_EQ(Link().m_pDocument, document);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(messages, Lines{});
  ASSERT_GE(shell->Output().GetLines().size(), 1u);
  const std::string asked = shell->Output().GetLines()[0].GetString();
  EXPECT_NE(asked.find("Do you want to save the changes"), std::string::npos) << asked;
  EXPECT_NE(asked.find("[answered: Yes]"), std::string::npos) << asked;
  // With its folder back the save goes through and the project closes.
  fs::remove(folder);
  fs::rename(folder + ".away", folder);
  ASSERT_EQ(Number("SetUseProject", S(project)), 0);
  EXPECT_EQ(Number("CloseAllProjects"), 1);
  EXPECT_TRUE(shell->App().GetProjectList().empty());
  EXPECT_EQ(Link().m_pDocument, nullptr);
  EXPECT_EQ(Text("GetUsedProject"), "");
}

TEST_F(ToolProjectTest, TheThemesOfTheLibraryAndOfItsPanelFolders) {
  const std::string library = File("themes");
  fs::create_directories(library + "/" + kPanel);
  for (const char* file : {"Dark.thm", "None.thm", "classic.thm", "notes.txt"})
    std::ofstream(library + "/" + kPanel + "/" + file) << "x";
  std::ofstream(library + "/Top.thm") << "x";
  shell->SetThemePath(CString(library.c_str()), TRUE);
  struct Case {
    const char* folder;
    const char* list;
  };
  const Case cases[] = {
      {kPanel, "None;classic;Dark;"},
      {"", "Top;"},
      {"Nowhere", ""},
      // A folder outside the library is never listed.
      {"../..", ""},
      {"/etc", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text("GetThemes", S(c.folder)), c.list) << c.folder;
  EXPECT_EQ(Text("GetThemeLibPath"), std::string(shell->GetThemePath().GetString()));
}

namespace {

// A theme library folder, made, that the shell's program uses for this run.
void UseThemeLibrary(CQuorvelShell& shell, const std::string& folder) {
  fs::create_directories(folder);
  shell.SetThemePath(CString(folder.c_str()), TRUE);
}

}  // namespace

TEST_F(ToolProjectTest, TheThemeLibrarysDescriptionsAndCopiesForThePanelTypes) {
  const std::string library = File("themes");
  UseThemeLibrary(*shell, library);
  for (auto [name, description] : {std::pair{"Blue", "Cool rooms"}, {"Amber", "Warm rooms"}}) {
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(kPanel);
    theme.SetName(name);
    theme.SetDescription(description);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  EXPECT_EQ(Text("GetThemeDescriptions", S(kPanel)), "Amber:Warm rooms|Blue:Cool rooms|");
  EXPECT_EQ(Text("GetThemeDescriptions", S(kAppPanel)), "");
  struct Case {
    const char* theme;
    const char* panel;
    const char* name;
    const char* newPanel;
    int64_t saved;
  };
  const Case cases[] = {
      {"Blue", kPanel, "Navy", kAppPanel, 1},
      {"Blue", kPanel, "Teal", kPanel, 1},
      // Another theme is never replaced; a theme that is not there, or a
      // name no theme file can have, saves nothing.
      {"Blue", kPanel, "Amber", kPanel, 0},
      {"Nowhere", kPanel, "Copy", kPanel, 0},
      {"Blue", kPanel, "../escape", kPanel, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Number("SaveThemeAs", g_variant_new("(ssss)", c.theme, c.panel, c.name, c.newPanel)), c.saved) << c.name;
  EXPECT_TRUE(fs::exists(library + "/" + kAppPanel + "/Navy.thm"));
  EXPECT_TRUE(fs::exists(library + "/" + kPanel + "/Teal.thm"));
  EXPECT_FALSE(fs::exists(File("escape.thm")));
  EXPECT_FALSE(fs::exists(library + "/escape.thm"));
  EXPECT_EQ(Text("GetThemeDescriptions", S(kAppPanel)), "Navy:Cool rooms|");
  // The preview pictures: FALSE for a panel type without themes.
  EXPECT_EQ(Number("GetThemeImage", g_variant_new("(ss)", "ZLT-1000C", library.c_str())), 0);
  EXPECT_EQ(Number("GetThemeImage", g_variant_new("(ss)", kPanel, library.c_str())), 1);
}

// A theme file of the library that is read-only: the tool's save asks
// whether to make it writable. Outside wizard mode that question waits for
// nobody and takes the answer the tool gives for the designer (yes); in
// wizard mode the program runs without prompts and the tool's request is
// the answer yes. Either way the file is made writable and written.
TEST_F(ToolProjectTest, AReadOnlyThemeTheToolSavesIsMadeWritableAndWrittenWithoutABox) {
  const std::string library = File("themes");
  UseThemeLibrary(*shell, library);
  CTheme theme;
  theme.SetProgramThemes(&shell->ProgramThemes());
  theme.SetPanelTypeName(kPanel);
  theme.SetName("Blue");
  theme.BuildObjectTypes();
  theme.CreateDefaultStyles();
  ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  const std::string file = library + "/" + kPanel + "/Blue.thm";
  const auto writable = [&] { return (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none; };
  for (const bool wizard : {false, true}) {
    SCOPED_TRACE(wizard ? "in wizard mode" : "outside wizard mode");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_FALSE(writable());
    if (wizard) {
      ASSERT_EQ(Number("SetWizardMode"), 0);
    }
    messages.clear();
    EXPECT_EQ(Number("SaveThemeAs", g_variant_new("(ssss)", "Blue", kPanel, "Blue", kPanel)), 1);
    // No box is shown to the person at the screen either way.
    EXPECT_EQ(messages, Lines{});
    EXPECT_TRUE(writable());
  }
}

TEST_F(ToolItemTest, UnusedResourcesArePurgedOnceTheProjectIsSaved) {
  auto add = [&](const char* name) {
    auto* item = static_cast<CResourceItem*>(
        document->AddItem(std::make_unique<CResourceItem>(document, CResourceItem::kImage, CString(name), FALSE)));
    item->SetData({1, 2, 3});
  };
  add("Unused.png");
  // A changed project must be saved first: the question waits for nobody,
  // the tool's answer (yes) saves it and the unused resources go.
  document->SetProjectModified(TRUE, FALSE);
  EXPECT_EQ(Number("DeleteUnusedResources"), 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "Unused.png"), nullptr);
  EXPECT_EQ(messages, Lines{});
  // Saved already, the project is purged without a question.
  add("Unused.png");
  ASSERT_EQ(Number("SaveProject"), 0);
  shell->Output().Clear();
  EXPECT_EQ(Number("DeleteUnusedResources"), 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "Unused.png"), nullptr);
  EXPECT_EQ(shell->Output().GetLines(), std::vector<CString>{"One resource was purged from this project."});
  ASSERT_EQ(Number("SaveProject"), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Number("DeleteUnusedResources"), 0);
}

TEST_F(ToolProjectTest, PropertyDialogsShownForTheToolHoldItsNoticesBackAndTellWhatChanged) {
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  ASSERT_EQ(Number("SetUseProject", S(other)), 0);
  CPrjDoc* document = Link().m_pDocument;
  // The dialogs' windows, played by the test: what was shown, whether the
  // notices were held back meanwhile, and the designer's answer.
  std::vector<std::string> shown;
  bool confirm = true;
  auto seen = [&](const std::string& what) { shown.push_back(what + (Link().m_bHeldBack ? " (held)" : "")); };
  shell->GetProjectContext().pagePropertySheet = [&](qv::document::PagePropertySheet& sheet) {
    seen(sheet.caption.GetString());
    return confirm ? IDOK : IDCANCEL;
  };
  shell->GetProjectContext().objectDialogs.widgetDialog = [&](CWidgetPropModel&) {
    seen("widget");
    return confirm ? TRUE : FALSE;
  };
  shell->GetProjectContext().objectDialogs.embedAppSheet = [&](CEmbedAppPropModel&) {
    seen("application");
    return confirm ? TRUE : FALSE;
  };
  shell->GetProjectContext().objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    seen(run.title.GetString());
    return confirm ? IDOK : IDCANCEL;
  };
  const CString app = Link().GetItemPath(document->GetEmbedAppList()->GetAt(0));
  CDrawObj* button = MainObject(*document, 0);
  const int id = IdOf(*button, *document);
  struct Case {
    const char* method;
    GVariant* arguments;
    bool confirmed;
    int64_t answer;
    const char* dialog;
    bool modified;
  };
  const Case cases[] = {
      {"ShowPageProperties", S("Lobby"), true, 0, "Page Properties (held)", true},
      {"ShowPageProperties", S("Keypad"), false, 0, "Subpage Properties (held)", false},
      {"ShowPageProperties", S("Widgets\\Clock"), true, 0, "widget (held)", true},
      {"ShowPageProperties", S(app), false, 0, "application (held)", false},
      {"ShowPageProperties", S(other), true, -7, nullptr, false},
      {"ShowPageProperties", S("Nowhere"), true, -7, nullptr, false},
      {"ShowObjectProperties", g_variant_new("(i)", id), true, 1, "Button Properties (held)", true},
      {"ShowObjectPropertiesEx", g_variant_new("(i)", id), false, 0, "Button Properties (held)", false},
      {"ShowObjectProperties", g_variant_new("(i)", 999), true, -11, nullptr, false},
  };
  for (const Case& c : cases) {
    shown.clear();
    confirm = c.confirmed;
    document->SetProjectModified(FALSE, FALSE);
    EXPECT_EQ(Number(c.method, c.arguments), c.answer) << c.method;
    EXPECT_EQ(shown, c.dialog ? Lines{c.dialog} : Lines{}) << c.method;
    EXPECT_EQ(document->GetModifiedFlag() ? true : false, c.modified) << c.method << " " << (c.dialog ? c.dialog : "");
    EXPECT_EQ(Link().m_bHeldBack, 0);
  }
}

// ---- The handheld remote's page groups, favourites and soft keys ------------------------------

class ToolRemoteTest : public ToolProjectTest {
 protected:
  void SetUp() override {
    ToolProjectTest::SetUp();
    remote = WriteRemoteFixture("remote/remote.qvp", "ZDL-500");
    EXPECT_EQ(Number("OpenProject", S(remote)), 0);
    EXPECT_EQ(Number("SetUseProject", S(remote)), 0);
    document = Link().m_pDocument;
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetPrjData()->m_pRemote, nullptr);
  }
  CString WriteRemoteFixture(const std::string& name, const char* panel) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    CPrjDoc made;
    EXPECT_TRUE(made.NewProjectOfType(path, panel));
    made.CreatePageItem("Main", FALSE);
    made.SetFirstPage("Main", FALSE);
    EXPECT_TRUE(made.OnSaveDocument(path));
    return path;
  }
  bool Truth(const char* method, GVariant* parameters) { return Number(method, parameters) != 0; }
  bool Add(const char* name, int number) { return Truth("AddPageOrGroup", g_variant_new("(si)", name, number)); }
  bool Remove(const char* name, int page) { return Truth("RemoveGroupOrPage", g_variant_new("(si)", name, page)); }
  bool SetLabel(const char* name, int page, int key, const char* label) {
    return Truth("SetSoftkeyLabel", g_variant_new("(siis)", name, page, key, label));
  }
  std::string Label(const char* name, int page, int key) {
    return Text("GetSoftkeyLabel", g_variant_new("(sii)", name, page, key));
  }
  std::string Flip(int page, int key) {
    return Text("GetSoftkeyPageflip", g_variant_new("(sii)", "ZDL500FAV", page, key));
  }
  CRemoteData& Block() { return *document->GetPrjData()->m_pRemote; }
  std::string Field(int group) { return qv::automation::CToolRemote(Link()).GetRemoteGroupName(group).GetString(); }

  CString remote;
  CPrjDoc* document = nullptr;
};

TEST_F(ToolRemoteTest, FavouritesPagesAndGroupsAreMadeWithTheirFixedNames) {
  // The first use makes the block with one favourites page; four more fit.
  ASSERT_TRUE(Add("ZDL500FAV", 0));
  ASSERT_NE(document->GetPrjData()->m_pRemote, nullptr);
  EXPECT_EQ(document->GetPrjData()->m_nDeviceBanks, 1);
  EXPECT_EQ(document->GetPrjData()->m_nMacroBanks, 2);
  EXPECT_EQ(Block().macros[0].label, "     ");
  EXPECT_TRUE(document->IsModified());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Add("ZDL500FAV", 0));
  EXPECT_FALSE(Add("ZDL500FAV", 0));
  EXPECT_EQ(document->GetPrjData()->m_nMacroBanks, 5);
  EXPECT_EQ(Block().header[5], 5);
  EXPECT_FALSE(Add("ZDL500MAIN", 1));

  // Names are cut to five characters, left-aligned in groups 1-5 and
  // right-aligned from group 6 on; a named group has a page.
  struct Case {
    const char* name;
    int number;
    const char* field;
  };
  for (const Case& c :
       {Case{"KITCHEN", 3, "KITCH"}, Case{"TV", 7, "   TV"}, Case{"AB", 5, "AB   "}, Case{"", 20, "     "}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Add(c.name, c.number));
    EXPECT_EQ(Field(c.number - 1), c.field);
    EXPECT_EQ(Block().devices[static_cast<size_t>(c.number - 1)].pageCount, 1);
  }
  EXPECT_FALSE(Add("X", 21));
  EXPECT_FALSE(Add("X", -1));

  // A page goes to the first group of exactly that name that has room.
  ASSERT_TRUE(Add("AB", 2));
  Block().devices[1].pageCount = 4;
  ASSERT_TRUE(Add("AB", 9));
  Block().devices[4].label = "ABC  ";
  Block().devices[8].names[10] = "stale";
  EXPECT_TRUE(Add("AB", 0));
  EXPECT_EQ(Block().devices[1].pageCount, 4);
  EXPECT_EQ(Block().devices[8].pageCount, 2);
  EXPECT_EQ(Block().devices[8].names[10], "     ");
  EXPECT_FALSE(Add("NOPE", 0));
}

TEST_F(ToolRemoteTest, RemovingPagesMovesTheLaterPagesDownAndAGroupGoesByItsNamesBeginning) {
  // Nothing to remove from: the block is not made.
  EXPECT_FALSE(Remove("ZDL500FAV", 1));
  EXPECT_EQ(document->GetPrjData()->m_pRemote, nullptr);

  ASSERT_TRUE(Add("ZDL500FAV", 0));
  ASSERT_TRUE(Add("ZDL500FAV", 0));
  ASSERT_TRUE(Add("LIV", 2));
  ASSERT_TRUE(SetLabel("ZDL500FAV", 3, 1, "Play"));
  ASSERT_TRUE(SetLabel("ZDL500FAV", 3, 8, "Stop"));
  ASSERT_TRUE(Truth("SetSoftkeyPageflip", g_variant_new("(siis)", "ZDL500FAV", 3, 1, "LIV:PAGE1")));
  EXPECT_FALSE(Remove("ZDL500FAV", 4));
  EXPECT_TRUE(Remove("ZDL500FAV", 2));
  EXPECT_EQ(Label("ZDL500FAV", 2, 1), "Play");
  EXPECT_EQ(Block().macros[17].label, " Stop");
  EXPECT_EQ(Flip(2, 1), "LIV:PAGE1");
  EXPECT_EQ(Block().macros[20].label, "     ");
  EXPECT_EQ(Block().macros[20].values[0], -1);
  EXPECT_EQ(document->GetPrjData()->m_nMacroBanks, 2);
  EXPECT_TRUE(Remove("ZDL500FAV", 2));
  // The last favourites page stays.
  EXPECT_FALSE(Remove("ZDL500FAV", 1));

  // A group of four pages loses its second: the third and fourth move down.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Add("LIV", 0));
  ASSERT_TRUE(SetLabel("LIV", 3, 2, "Three"));
  ASSERT_TRUE(SetLabel("LIV", 4, 9, "Four"));
  EXPECT_TRUE(Remove("LIV", 2));
  EXPECT_EQ(Block().devices[1].pageCount, 3);
  EXPECT_EQ(Label("LIV", 2, 2), "Three");
  EXPECT_EQ(Label("LIV", 3, 9), "Four");
  EXPECT_EQ(Block().devices[1].names[38], "     ");
  EXPECT_FALSE(Remove("LIV", 4));
  EXPECT_FALSE(Remove("ZDL500MAIN", 1));

  // Page 0 takes the whole group: the first whose name begins so.
  ASSERT_TRUE(Add("LI", 8));
  Block().devices[1].learned[0] = 4;
  EXPECT_TRUE(Remove("LI", 0));
  EXPECT_EQ(Field(1), "     ");
  EXPECT_EQ(Block().devices[1].pageCount, 0);
  EXPECT_EQ(Block().devices[1].names[0], "     ");
  EXPECT_EQ(Block().devices[1].learned[0], 4);  // its hard keys' flips stay
  EXPECT_EQ(Field(7), "   LI");
  EXPECT_FALSE(Remove("XY", 0));
}

TEST_F(ToolRemoteTest, SoftKeyLabelsFlipsAndHardKeysReadBackAsTheyWereSet) {
  EXPECT_EQ(Label("ZDL500FAV", 1, 1), "");  // no block yet
  ASSERT_TRUE(Add("ZDL500FAV", 0));
  ASSERT_TRUE(Add("AB", 3));
  ASSERT_TRUE(Add("SIXTH", 6));
  ASSERT_TRUE(Add("TWELF", 12));
  ASSERT_TRUE(SetLabel("ZDL500FAV", 2, 7, "Menu"));
  EXPECT_EQ(Block().macros[16].label, " Menu");
  EXPECT_EQ(Label("ZDL500FAV", 2, 7), "Menu");
  EXPECT_FALSE(SetLabel("ZDL500FAV", 3, 1, "X"));  // only two pages
  EXPECT_FALSE(SetLabel("ZDL500MAIN", 1, 1, "X"));
  EXPECT_FALSE(SetLabel("NONE", 1, 1, "X"));
  EXPECT_FALSE(SetLabel("AB", 2, 1, "X"));  // one page
  EXPECT_FALSE(SetLabel("AB", 1, 11, "X"));
  EXPECT_TRUE(SetLabel("AB", 1, 2, "Volume"));
  EXPECT_EQ(Label("AB", 1, 2), "Volum");
  EXPECT_EQ(Label("ZDL500MAIN", 1, 6), "SIXTH");
  EXPECT_EQ(Label("ZDL500MAIN", 4, 3), "AB");
  for (const char* name : {"ZDL500FAV", "ZDL500MAIN", "AB"}) EXPECT_EQ(Label(name, 1, 0), "") << name;

  struct FlipCase {
    const char* target;
    int group, page;
    const char* reads;
  };
  for (const FlipCase& c : {FlipCase{"AB:PAGE2", 2, 1, "AB:PAGE2"}, FlipCase{"(NONE)", -1, -1, "(NONE)"},
                            FlipCase{"SIX:PAGE1", 5, 0, "SIXTH:PAGE1"}, FlipCase{"TWELF:PAGE1", -1, 0, "(NONE)"},
                            FlipCase{"::AB", 2, -1, "(NONE)"}}) {
    SCOPED_TRACE(c.target);
    EXPECT_TRUE(Truth("SetSoftkeyPageflip", g_variant_new("(siis)", "ZDL500FAV", 1, 1, c.target)));
    EXPECT_EQ(Block().macros[0].values[0], c.group);
    EXPECT_EQ(Block().macros[0].values[1], c.page);
    EXPECT_EQ(Flip(1, 1), c.reads);
  }
  EXPECT_FALSE(Truth("SetSoftkeyPageflip", g_variant_new("(siis)", "AB", 1, 1, "AB:PAGE1")));
  EXPECT_FALSE(Truth("SetSoftkeyPageflip", g_variant_new("(siis)", "ZDL500FAV", 1, 1, "")));
  EXPECT_EQ(Text("GetSoftkeyPageflip", g_variant_new("(sii)", "AB", 1, 1)), "");

  // Kind 1 is the group's hard key of slot 35, any other slot 0.
  EXPECT_TRUE(Truth("SetGroupHardKeys", g_variant_new("(sis)", "AB", 1, "SIXTH:PAGE3")));
  EXPECT_EQ(Block().devices[2].learned[70], 5);
  EXPECT_EQ(Block().devices[2].learned[71], 2);
  EXPECT_TRUE(Truth("SetGroupHardKeys", g_variant_new("(sis)", "AB", 2, "AB:PAGE1")));
  EXPECT_EQ(Block().devices[2].learned[0], 2);
  EXPECT_EQ(Text("GetGroupHardKeys", g_variant_new("(si)", "AB", 1)), "SIXTH:PAGE3");
  EXPECT_EQ(Text("GetGroupHardKeys", g_variant_new("(si)", "AB", 7)), "AB:PAGE1");
  EXPECT_FALSE(Truth("SetGroupHardKeys", g_variant_new("(sis)", "AB", 1, "(NONE)")));
  EXPECT_FALSE(Truth("SetGroupHardKeys", g_variant_new("(sis)", "TWELF", 1, "AB:PAGE1")));
  EXPECT_EQ(Text("GetGroupHardKeys", g_variant_new("(si)", "SIXTH", 1)), "(NONE)");

  // What was set is in the project file.
  ASSERT_EQ(Number("SaveProject"), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  ASSERT_EQ(Number("OpenProject", S(remote)), 0);
  ASSERT_EQ(Number("SetUseProject", S(remote)), 0);
  document = Link().m_pDocument;
  ASSERT_NE(document->GetPrjData()->m_pRemote, nullptr);
  EXPECT_EQ(Label("ZDL500FAV", 2, 7), "Menu");
  EXPECT_EQ(Label("AB", 1, 2), "Volum");
  EXPECT_EQ(Text("GetGroupHardKeys", g_variant_new("(si)", "AB", 1)), "SIXTH:PAGE3");
}

TEST_F(ToolRemoteTest, TheSecondMainPageTheFavouritesSlotAndTheRadioAndInfraredIds) {
  EXPECT_EQ(Number("GetRFID"), 0);
  ASSERT_TRUE(Truth("SetRFID", g_variant_new("(i)", 240)));
  EXPECT_EQ(Number("GetRFID"), 240);
  EXPECT_EQ(Block().header[0], 240);
  EXPECT_EQ(document->GetPrjData()->m_nRFID, 240);
  ASSERT_TRUE(Add("ELEVN", 11));
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_FALSE(Truth("SetMain2", g_variant_new("(b)", TRUE)));
  EXPECT_EQ(document->GetPrjData()->m_bSecondMainPage, 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(Truth("SetMain2", g_variant_new("(b)", FALSE)));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Field(10), "ELEVN");
  ASSERT_TRUE(Truth("SetRFID", g_variant_new("(i)", 7)));
  EXPECT_TRUE(Truth("SetMain2", g_variant_new("(b)", TRUE)));
  EXPECT_EQ(document->GetPrjData()->m_bSecondMainPage, 1);
  EXPECT_EQ(Field(10), "     ");

  // The favourites key's slot empties the group in it; -1 empties none.
  ASSERT_TRUE(Add("NINE", 10));
  EXPECT_TRUE(Truth("SetDeviceNumToUseForFav", g_variant_new("(i)", -1)));
  EXPECT_EQ(Block().header[3], -1);
  EXPECT_EQ(document->GetPrjData()->m_nFavouritesGroup, -1);
  EXPECT_EQ(Field(9), " NINE");
  EXPECT_TRUE(Truth("SetDeviceNumToUseForFav", g_variant_new("(i)", 9)));
  EXPECT_EQ(Field(9), "     ");
  EXPECT_FALSE(Truth("SetDeviceNumToUseForFav", g_variant_new("(i)", 20)));

  // The infrared bit of the id the older remotes compile.
  document->GetPrjData()->m_nRFID = 1;
  for (const auto& [flag, value] : {std::pair{TRUE, 32769}, std::pair{TRUE, 32768}, std::pair{FALSE, 0}}) {
    EXPECT_TRUE(Truth("SetIR", g_variant_new("(b)", flag)));
    EXPECT_EQ(document->GetPrjData()->m_nRFID, value);
  }
}

TEST_F(ToolRemoteTest, OnTheOlderRemotesTheRadioIdIsOnlyTheCompilesId) {
  const CString older = WriteRemoteFixture("older/older.qvp", "OPLU");
  ASSERT_EQ(Number("OpenProject", S(older)), 0);
  ASSERT_EQ(Number("SetUseProject", S(older)), 0);
  CPrjDoc* oplu = Link().m_pDocument;
  oplu->SetProjectModified(FALSE, FALSE);
  EXPECT_TRUE(Truth("SetRFID", g_variant_new("(i)", 33)));
  EXPECT_EQ(oplu->GetPrjData()->m_nRFID, 33);
  EXPECT_EQ(oplu->GetPrjData()->m_pRemote, nullptr);
  EXPECT_FALSE(oplu->IsModified());
  EXPECT_EQ(Number("GetRFID"), 0);
}

TEST_F(ToolRemoteTest, WithoutAProjectEveryRemoteCallRefuses) {
  ASSERT_EQ(Number("CloseProject"), 0);
  ASSERT_EQ(Link().m_pDocument, nullptr);
  EXPECT_FALSE(Add("ZDL500FAV", 0));
  EXPECT_FALSE(Remove("ZDL500FAV", 1));
  EXPECT_FALSE(SetLabel("ZDL500FAV", 1, 1, "X"));
  EXPECT_EQ(Label("ZDL500FAV", 1, 1), "");
  EXPECT_FALSE(Truth("SetMain2", g_variant_new("(b)", FALSE)));
  EXPECT_FALSE(Truth("SetDeviceNumToUseForFav", g_variant_new("(i)", -1)));
  EXPECT_FALSE(Truth("SetRFID", g_variant_new("(i)", 1)));
  EXPECT_FALSE(Truth("SetIR", g_variant_new("(b)", TRUE)));
  EXPECT_EQ(Number("GetRFID"), 0);
  EXPECT_EQ(Text("GetGroupHardKeys", g_variant_new("(si)", "AB", 1)), "");
}

TEST_F(ToolItemTest, TheCompileLogIsReadLineByLineByItsNumbers) {
  auto entry = [&](int number) {
    const Answer reply = Call("GetCompileLogEntry", g_variant_new("(i)", number));
    EXPECT_EQ(reply.error, "");
    std::string seen;
    for (const Answer::Item& item : reply.items)
      seen += (item.text.empty() ? std::to_string(item.number) : item.text) + "|";
    return seen;
  };
  document->ToolSession().AddCompilerMessage(1, {"", "---------- Compiling ----------", 0});
  document->ToolSession().AddCompilerMessage(2, {"Main", "    [ warning ]: too long", 1});
  // Found: its text, its page (kept as it came when the line names none)
  // and its kind, then the answer; not found: the texts empty, the kind as
  // it came.
  EXPECT_EQ(entry(1), "---------- Compiling ----------|0|0|1|");
  EXPECT_EQ(entry(2), "    [ warning ]: too long|Main|1|1|");
  EXPECT_EQ(entry(0), "0|0|0|0|");
  EXPECT_EQ(entry(3), "0|0|0|0|");
  CString text = "in", page = "kept";
  int kind = 7;
  EXPECT_TRUE(Link().GetCompileLogEntry(1, text, page, kind));
  EXPECT_EQ(page, "kept");
  EXPECT_EQ(kind, 0);
  EXPECT_FALSE(Link().GetCompileLogEntry(9, text, page, kind));
  EXPECT_EQ(text, "");
  EXPECT_EQ(page, "");
  EXPECT_EQ(kind, 0);
  ASSERT_EQ(Number("SaveProject"), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  text = "untouched";
  EXPECT_FALSE(Link().GetCompileLogEntry(1, text, page, kind));
  EXPECT_EQ(text, "untouched");
}

TEST_F(ToolItemTest, APagesHardKeysGoOntoAnotherPageAndTheProjectsSettingsIntoAnotherProject) {
  CPrjItem* main = document->FindPageByName("Main");
  CPrjItem* lobby = document->FindPageByName("Lobby");
  ASSERT_TRUE(main && lobby);
  CPageData& from = *main->GetPageData();
  ASSERT_FALSE(from.m_hardKeys.empty());
  from.m_bUseProjectKeys = 0;
  from.m_hardKeys[1]->m_strJoin = "77";
  from.m_hardKeys[1]->m_strLabel = "Up";
  auto copy = [&](const CString& path, const char* page) {
    return Number("CopyPageHardButtons", g_variant_new("(ss)", path.GetString(), page));
  };
  // No current page: nothing to copy, nothing refused.
  EXPECT_EQ(copy(project, "Lobby"), 0);
  ASSERT_EQ(Number("SetUsePage", S("Main")), 0);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(copy(project, "Keypad"), -7);  // a subpage
  EXPECT_EQ(copy(project, "Nowhere"), -7);
  EXPECT_EQ(copy(Path("closed.qvp"), "Lobby"), -7);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(copy(project, "Lobby"), 0);
  const CPageData& to = *lobby->GetPageData();
  EXPECT_EQ(to.m_bUseProjectKeys, 0);
  ASSERT_EQ(to.m_hardKeys.size(), from.m_hardKeys.size());
  EXPECT_EQ(to.m_hardKeys[1]->m_strJoin, "77");
  EXPECT_EQ(to.m_hardKeys[1]->m_strLabel, "Up");
  EXPECT_EQ(to.m_hardKeys[1]->m_pPageItem, lobby);
  EXPECT_TRUE(document->IsModified());

  // The settings of one project into another, which the call opens.
  document->GetPrjData()->m_strProjectText[0] = "Dealer of rooms";
  ASSERT_FALSE(IsOpen(other));
  EXPECT_EQ(Number("CopyProjectProperties", g_variant_new("(ss)", project.GetString(), other.GetString())), 1);
  CPrjDoc* target = shell->FindOpenProject(other);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetPrjData()->m_strProjectText[0], "Dealer of rooms");
  EXPECT_TRUE(target->IsModified());
  EXPECT_EQ(
      Number("CopyProjectProperties", g_variant_new("(ss)", project.GetString(), Path("missing.qvp").GetString())), 0);
  // An empty path names no project: none is opened, no new one made.
  const size_t open = GetQuorvelApp().GetProjectList().size();
  EXPECT_EQ(Number("CopyProjectProperties", g_variant_new("(ss)", project.GetString(), "")), 0);
  EXPECT_EQ(Number("CopyProjectProperties", g_variant_new("(ss)", "", project.GetString())), 0);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), open);
}

TEST_F(ToolItemTest, ProjectWideCommandsAnswerForTheProjectTheToolUses) {
  EXPECT_EQ(Number("SetAllImageResourcesCompressed", g_variant_new("(b)", TRUE)), 1);
  // The report's graphics are the tool's choice; the answer is the
  // project's own path with "htm".
  EXPECT_EQ(Text("GenerateDocumentation", g_variant_new("(b)", TRUE)),
            std::string(Path("rooms/rooms.htm").GetString()));
  EXPECT_EQ(shell->GetAppSettings()->GetSettingValues().m_bDisplayReport[CAppSettingValues::kReportCount - 1], 1);
  EXPECT_EQ(Text("GenerateDocumentation", g_variant_new("(b)", FALSE)),
            std::string(Path("rooms/rooms.htm").GetString()));
  EXPECT_EQ(shell->GetAppSettings()->GetSettingValues().m_bDisplayReport[CAppSettingValues::kReportCount - 1], 0);
  // Without windows no dialog asks: the current project is answered.
  EXPECT_EQ(Text("OpenProjectWithDialog"), std::string(shell->GetActiveDocument()->GetPathName().GetString()));
  // The interlock editor makes the project's logic group when it has none,
  // and the link tells the tool nothing while it is open.
  EXPECT_EQ(Number("ShowInterlockDialog", g_variant_new("(is)", 0, "Lights")), 0);
  EXPECT_NE(document->GetLogicGroup(), nullptr);
  EXPECT_EQ(Link().m_bEditInterlockOpen, 1);
  EXPECT_TRUE(Link().IsBusy());
  Link().m_bEditInterlockOpen = 0;

  ASSERT_EQ(Number("SaveProject"), 0);
  ASSERT_EQ(Number("CloseProject"), 0);
  EXPECT_EQ(Number("SetAllImageResourcesCompressed", g_variant_new("(b)", TRUE)), 0);
  EXPECT_EQ(Text("GenerateDocumentation", g_variant_new("(b)", TRUE)), "");
  EXPECT_EQ(Number("ShowInterlockDialog", g_variant_new("(is)", 0, "Lights")), -7);
  EXPECT_EQ(Number("CopyPageHardButtons", g_variant_new("(ss)", project.GetString(), "Lobby")), -7);
}

// ---- What the tool hears of the designer's work on its project -------------------------------

class ToolNoticeTest : public ToolProjectTest {
 protected:
  // The fixture is the tool's project; the tool drives the program (wizard
  // mode, quiet mode switched off again) and listens.
  void SetUp() override {
    ToolProjectTest::SetUp();
    document = UseFixture();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Number("SetWizardMode"), 0);
    ASSERT_EQ(Number("ClearEmbeddedServerMode"), 0);
    ASSERT_TRUE(client.Own(qv::automation::kToolBusName));
    client.Listen(kBusName, kObjectPath, kInterfaceName);
  }
  // The notices heard since the last look, each with its two numbers
  // (not those of every long operation: busy, the function dialog hidden
  // and shown again around a question, the pages' progress).
  Lines Heard() {
    EXPECT_EQ(Call("Fire").error, "");  // what was sent before it has arrived
    static const std::set<std::string> progress = {
        "WM_WIZARD_APP_BUSY_STATE_CHANGED", "WM_WIZARD_ONHIDEFUNCTIONDIALOG",     "WM_WIZARD_ONFUNCTIONDIALOG",
        "WM_WIZARD_PROJECT_SAVING_PAGE",    "WM_WIZARD_PROJECT_LOADING_PROGRESS", "WM_COPYDATA"};
    Lines names;
    for (const auto& signal : client.heard)
      if (!progress.count(signal.name))
        names.push_back(signal.name + "(" + std::to_string(signal.wparam) + "," + std::to_string(signal.lparam) + ")");
    client.heard.clear();
    return names;
  }
  void WaitFor(const char* name) {
    ASSERT_EQ(
        Call("AddEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId(name)))).error,
        "");
  }
  CPrjDoc* document = nullptr;
};

TEST_F(ToolNoticeTest, ASaveIsToldAsItBeginsAndOnceWrittenAndWhenEmbeddedOnlyIfAutomatic) {
  const CString path = document->GetProjectFilePath();
  EXPECT_TRUE(document->OnSaveDocument(path));
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_SAVEPROJECT(1,0)", "WM_WIZARD_SAVEPROJECT(0,0)"}));
  EXPECT_TRUE(document->AutoSave());
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_SAVEPROJECT(1,1)", "WM_WIZARD_SAVEPROJECT(0,1)"}));
  // The save the tool asks for itself is not told as a save.
  EXPECT_EQ(Number("SaveProject"), 0);
  EXPECT_EQ(Heard(), Lines{});
  // Embedded in the tool, the program tells only its automatic saves.
  ASSERT_EQ(Call("SetWizardEmbeddedMode", g_variant_new("(b)", TRUE)).error, "");
  EXPECT_TRUE(document->OnSaveDocument(path));
  EXPECT_TRUE(document->AutoSave());
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_SAVEPROJECT(1,1)", "WM_WIZARD_SAVEPROJECT(0,1)"}));
  ASSERT_EQ(Call("SetWizardEmbeddedMode", g_variant_new("(b)", FALSE)).error, "");

  // Another project is current. The tool waits to hear of saves: while it
  // handles each notice the project being saved is the current one, and
  // afterwards the other is again.
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  CPrjDoc* second = shell->FindOpenProject(other);
  ASSERT_NE(second, nullptr);
  shell->SetActiveDocument(second, FALSE, FALSE);
  WaitFor("WM_WIZARD_SAVEPROJECT");
  std::vector<CPrjDoc*> currentWhileHeard;
  std::vector<Answer> processed(2);
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_SAVEPROJECT" || currentWhileHeard.size() >= processed.size()) return;
    currentWhileHeard.push_back(shell->GetActiveDocument());
    client.Start(kBusName, kObjectPath, kInterfaceName, "NotifyEventProcessed", nullptr,
                 &processed[currentWhileHeard.size() - 1]);
  };
  EXPECT_TRUE(document->OnSaveDocument(path));
  client.onSignal = nullptr;
  ASSERT_TRUE(TestClient::PumpUntil([&] { return processed[0].done && processed[1].done; }));
  EXPECT_EQ(currentWhileHeard, (std::vector<CPrjDoc*>{document, document}));
  EXPECT_EQ(shell->GetActiveDocument(), second);
  EXPECT_EQ(Link().m_nOutstanding, 0);
}

TEST_F(ToolNoticeTest, APageEditorClosingIsToldWithWhetherItsChangesWereKept) {
  CPrjItem* lobby = document->FindPageByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  struct Case {
    const char* what;
    bool modified;
    int answer;
    Lines heard;
  };
  const Case cases[] = {
      {"unchanged", false, IDYES, {"WM_WIZARD_NOOBJECTSELECTED(1,0)", "WM_WIZARD_PAGE_CLOSED(0,0)"}},
      {"changes kept", true, IDYES, {"WM_WIZARD_NOOBJECTSELECTED(1,0)", "WM_WIZARD_PAGE_CLOSED(1,1)"}},
      {"changes dropped", true, IDNO, {"WM_WIZARD_NOOBJECTSELECTED(1,0)", "WM_WIZARD_PAGE_CLOSED(0,1)"}},
      {"closing cancelled", true, IDCANCEL, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lobby->TakeSnapshot();
    lobby->SetModified(c.modified ? TRUE : FALSE);
    Link().m_strCurrentItemName = "Main";
    answer = [&c](const qv::ui::MessageBoxRequest&) { return c.answer; };
    EXPECT_EQ(document->CanClosePageFrame(lobby), c.answer == IDCANCEL ? FALSE : TRUE);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Link().m_strCurrentItemName, c.heard.empty() ? "Main" : "Lobby");
    while (lobby->GetSnapshotCount() > 0) lobby->RestoreSnapshot(0, 0, 1);
  }
  // A page made since the project was opened, its changes dropped, goes:
  // the tool hears of a deleted page, not of an editor's closing.
  CPrjItem* scratch = document->CreatePageItem("Scratch", FALSE);
  ASSERT_NE(scratch, nullptr);
  scratch->TakeSnapshot();
  scratch->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(document->CanClosePageFrame(scratch));
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PAGEDELETED(0,0)", "WM_WIZARD_PAGEDELETED(-1,0)"}));
  EXPECT_EQ(Text("GetPagesDeleted"), "Scratch");

  // Closing every editor of the project tells each one, asked or not.
  CPrjItem* main = document->FindPageByName("Main");
  main->TakeSnapshot();
  main->SetModified(TRUE);
  lobby->TakeSnapshot();
  lobby->SetModified(FALSE);
  EXPECT_TRUE(document->CloseAllPages(FALSE));
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PAGE_CLOSED(1,1)", "WM_WIZARD_PAGE_CLOSED(0,0)"}));
  main->TakeSnapshot();
  main->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(document->CloseAllPages(TRUE));
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_PAGE_CLOSED(1,1)"});
  // Quiet, the program tells nothing.
  lobby->TakeSnapshot();
  SetQuietMode(1);
  EXPECT_TRUE(document->CloseAllPages(FALSE));
  SetQuietMode(0);
  EXPECT_EQ(Heard(), Lines{});
}

TEST_F(ToolNoticeTest, TheFirstAndThePreviewPageAreToldAsChangesOfTheProjectsPages) {
  CPrjItem* lobby = document->FindPageByName("Lobby");
  CPrjItem* main = document->FindPageByName("Main");
  ASSERT_TRUE(lobby && main);
  EXPECT_EQ(Text("GetProjectInfo", S("PAGECHANGED")), "PAGECHANGED=|");
  document->MarkPageAsFirst(lobby);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_PROJECT_PAGE_CHANGED(0,0)"});
  EXPECT_EQ(document->GetFirstPageName(), "Lobby");
  EXPECT_EQ(Text("GetProjectInfo", S("PAGECHANGED")), "PAGECHANGED=Lobby|");
  // Already the first page: nothing changes, nothing is told.
  document->MarkPageAsFirst(lobby);
  EXPECT_EQ(Heard(), Lines{});
  document->TogglePreviewPage(main);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_PROJECT_PAGE_CHANGED(0,0)"});
  EXPECT_EQ(Text("GetProjectInfo", S("PAGECHANGED")), "PAGECHANGED=Main|");
  // A project without a first page takes its first compiled page, and the
  // tool hears of it.
  document->SetFirstPage("", FALSE);
  EXPECT_EQ(document->CheckFirstPage(), 1);
  EXPECT_EQ(document->GetFirstPageName(), "Main");
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_PROJECT_PAGE_CHANGED(0,0)"});
  // Quiet, nothing is told and the record keeps the page it had.
  SetQuietMode(1);
  document->MarkPageAsFirst(lobby);
  SetQuietMode(0);
  EXPECT_EQ(Heard(), Lines{});
  EXPECT_EQ(Text("GetProjectInfo", S("PAGECHANGED")), "PAGECHANGED=Main|");
  // A page the tool recorded goes: the record forgets it.
  ASSERT_EQ(Number("RemovePage", S("Main")), 0);
  EXPECT_EQ(Text("GetProjectInfo", S("PAGECHANGED")), "PAGECHANGED=|");
}

TEST_F(ToolNoticeTest, CopiedPagesAndSubpageReferencesAreToldAsCopies) {
  CPrjItem* main = document->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  CObList pages;
  pages.AddTail(document->FindPageByName("Lobby"));
  document->CopyPages(pages);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_ITEM_COPIED(0,0)"});
  CObList references;
  references.AddTail(MainObject(*document, 3));
  main->CopySubpageReferences(references);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_ITEM_COPIED(0,0)"});
  // Outside wizard mode the tool is not told.
  shell->App().SetWizardMode(FALSE);
  document->CopyPages(pages);
  EXPECT_EQ(Heard(), Lines{});
}

TEST_F(ToolNoticeTest, ARightClickEmptiesTheToolsMenuEntriesAndWaitsWhileTheToolAddsItsOwn) {
  CDrawObj* button = MainObject(*document, 0);
  ASSERT_NE(button, nullptr);
  CPrjItem* main = document->FindPageByName("Main");
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("From before", 1, 1), 1);
  // The tool waits to hear of right clicks and adds its entries meanwhile.
  WaitFor("WM_WIZARD_OBJECTRIGHTCLICK");
  std::vector<Answer> answers(2);
  int entriesWhileHeard = -1;
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_OBJECTRIGHTCLICK") return;
    entriesWhileHeard = static_cast<int>(document->ToolSession().GetCustomMenuEntries(1, 50).size());
    client.Start(kBusName, kObjectPath, kInterfaceName, "AddCustomMenuItem",
                 g_variant_new("(sbb)", "Program Scene", TRUE, TRUE), &answers[0]);
    client.Start(kBusName, kObjectPath, kInterfaceName, "NotifyEventProcessed", nullptr, &answers[1]);
  };
  Link().NotifyObjectRightClick(button, 20, 30);
  client.onSignal = nullptr;
  ASSERT_TRUE(TestClient::PumpUntil([&] { return answers[0].done && answers[1].done; }));
  EXPECT_EQ(entriesWhileHeard, 0);
  const std::vector<qv::document::CToolSession::CustomMenuEntry> entries =
      document->ToolSession().GetCustomMenuEntries(1, 50);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Program Scene");
  EXPECT_GT(button->m_nKelvoObjectId, 0);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_OBJECTRIGHTCLICK(" + std::to_string(button->m_nKelvoObjectId) + ",0)"});
  ASSERT_EQ(Call("RemoveEventToWaitFor",
                 g_variant_new("(i)", static_cast<gint32>(qv::automation::ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"))))
                .error,
            "");
  // On the page: id 0.
  Link().NotifyObjectRightClick(main, 400, 300);
  EXPECT_EQ(Heard(), Lines{"WM_WIZARD_OBJECTRIGHTCLICK(0,0)"});
  EXPECT_TRUE(document->ToolSession().GetCustomMenuEntries(1, 50).empty());
  // A page of a project that is not the current one: nothing is told and
  // its entries stay.
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Kept", 1, 1), 1);
  ASSERT_EQ(Number("OpenProject", S(other)), 0);
  shell->SetActiveDocument(shell->FindOpenProject(other), FALSE, FALSE);
  Link().NotifyObjectRightClick(main, 400, 300);
  EXPECT_EQ(Heard(), Lines{});
  EXPECT_EQ(document->ToolSession().GetCustomMenuEntries(1, 50).size(), 1u);
}

namespace {

// Arguments a careless or hostile tool may send, by kind: an id no item
// has, a name nothing bears (with separators of records and paths in it),
// a negative number.
GVariant* Arguments(const qvdbus::Method& method, const char* text, gint32 number, double real) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_TUPLE);
  for (qvdbus::Arg arg : method.args) {
    switch (arg) {
      case qvdbus::Arg::Text: g_variant_builder_add(&builder, "s", text); break;
      case qvdbus::Arg::Long: g_variant_builder_add(&builder, "i", number); break;
      case qvdbus::Arg::Short:
        g_variant_builder_add(&builder, "n", static_cast<gint16>(std::clamp(number, -32768, 32767)));
        break;
      case qvdbus::Arg::Truth: g_variant_builder_add(&builder, "b", number & 1); break;
      case qvdbus::Arg::Float: g_variant_builder_add(&builder, "d", real); break;
      case qvdbus::Arg::Variant: {
        const char* names[] = {text, nullptr};
        g_variant_builder_add(&builder, "v", g_variant_new_strv(names, 1));
        break;
      }
      case qvdbus::Arg::ShortOut:
      case qvdbus::Arg::TextOut: break;
    }
  }
  return g_variant_builder_end(&builder);
}

// Arguments a careless or hostile tool may send, by kind: an id no item
// has, a name nothing bears (with separators of records and paths in it),
// a negative number.
GVariant* HostileArguments(const qvdbus::Method& method, int round) {
  static const char* const kTexts[] = {"", "no|such=page\\..\\..\\x", "Main"};
  static const gint32 kLongs[] = {987654, -1, 0};
  static const double kReals[] = {0.0, -1e300, 0.0};
  return Arguments(method, kTexts[round], kLongs[round], kReals[round]);
}

}  // namespace

TEST_F(ToolProjectTest, EveryMethodAnswersArgumentsThatNameNothingWithoutAnException) {
  ASSERT_NE(UseFixture(), nullptr);
  // What ends, deletes or closes the project, or waits on windows, is left out.
  const std::set<std::string> skipped = {"Terminate", "DeleteProject", "CloseProject", "CloseAllProjects",
                                         "Hide",      "Show",          "ShowMaximized"};
  std::vector<std::string> exceptions;
  size_t answered = 0;
  for (int round = 0; round < 3; ++round) {
    for (const AutomationMethod& method : qv::automation::ProgramMethods()) {
      if (skipped.count(method.signature.name)) continue;
      lines.clear();
      const Answer reply = Call(method.signature.name.c_str(), HostileArguments(method.signature, round));
      EXPECT_EQ(reply.error, "") << method.signature.name << " round " << round;
      answered += reply.done ? 1 : 0;
      for (const std::string& line : lines) {
        if (line == method.signature.name + ": Exception")
          exceptions.push_back(line + " round " + std::to_string(round));
      }
      if (!Link().m_pDocument) {
        ASSERT_EQ(Number("SetUseProject", S(project)), 0) << "after " << method.signature.name;
      }
    }
  }
  EXPECT_EQ(exceptions, std::vector<std::string>{});
  EXPECT_EQ(answered, 3 * (qv::automation::ProgramMethods().size() - skipped.size()));
}

TEST_F(ToolProjectTest, EveryMethodAnswersForEachKindOfObjectOfAPageWithoutAnException) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(Number("SetUsePage", S("Main")), 0);
  // The button, the legend, the list, the subpage reference and the gauge
  // of Main, each named by its id as every number of every call.
  std::vector<int> ids;
  for (int index = 0; index < 5; ++index) {
    CDrawObj* made = MainObject(*document, index);
    ASSERT_NE(made, nullptr);
    ids.push_back(IdOf(*made, *document));
  }
  const std::set<std::string> skipped = {"Terminate", "DeleteProject", "CloseProject",  "CloseAllProjects",
                                         "Hide",      "Show",          "ShowMaximized", "CloseUsePageName"};
  std::vector<std::string> exceptions;
  for (int id : ids) {
    for (const AutomationMethod& method : qv::automation::ProgramMethods()) {
      if (skipped.count(method.signature.name)) continue;
      lines.clear();
      const Answer reply = Call(method.signature.name.c_str(), Arguments(method.signature, "1", id, 1.0));
      EXPECT_EQ(reply.error, "") << method.signature.name << " id " << id;
      for (const std::string& line : lines) {
        if (line == method.signature.name + ": Exception") exceptions.push_back(line + " id " + std::to_string(id));
      }
      if (!Link().m_pDocument) {
        ASSERT_EQ(Number("SetUseProject", S(project)), 0) << "after " << method.signature.name;
      }
    }
  }
  EXPECT_EQ(exceptions, std::vector<std::string>{});
}

TEST_F(ToolProjectTest, AFailedOpenAnswersItsErrorWithoutABoxAndKeepsTheActiveProject) {
  // Nobody at the screen waits for the tool's call: the reason of a failed
  // open is a line of the message log, the call answers at once and the
  // project that was active stays so.
  ASSERT_EQ(Number("OpenProject", S(project)), 0);
  ASSERT_EQ(Text("GetActiveProject"), project.GetString());
  messages.clear();
  std::ofstream(File("notes.qvp")) << "not a project";
  fs::create_directories(File("folder.qvp"));
  fs::create_directories(File("plain folder"));
  const std::string invalid = "The selected file is not a valid Norvane project file.";
  const std::string noCompound = invalid + " The file is not a compound file.";
  const std::string folder = invalid + " The path names a folder, not a project file.";
  struct Case {
    const char* method;
    GVariant* arguments;
    std::string answer;
    std::string logged;
  };
  const Case cases[] = {
      {"OpenProjectEx", g_variant_new("(sb)", Path("notes.qvp").GetString(), TRUE), "-7", noCompound},
      {"OpenProjectEx", g_variant_new("(sb)", Path("notes.qvp").GetString(), FALSE), "-7", noCompound},
      {"OpenProject", S(Path("notes.qvp")), "-7", noCompound},
      {"OpenProject", S(Path("folder.qvp")), "-7", folder},
      {"OpenProject", S(Path("plain folder")), "-7", invalid},
      {"GetPanelTypeOfProject", S(Path("notes.qvp")), kPanel, noCompound},
      {"GetPanelTypeOfProject", S(Path("folder.qvp")), kPanel, folder},
      // An empty path names no project: none is opened (nor a new one made).
      {"GetPanelTypeOfProject", S(CString()), "", "[ ERROR! ] GetPanelTypeOfProject: no project path was given."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.logged);
    shell->Output().Clear();
    const Answer reply = Call(c.method, c.arguments);
    ASSERT_EQ(reply.error, "");
    ASSERT_EQ(reply.items.size(), 1u);
    const std::string got =
        std::string(c.method) == "GetPanelTypeOfProject" ? reply.items[0].text : std::to_string(reply.items[0].number);
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(messages, Lines{});
    ASSERT_EQ(shell->Output().GetLines().size(), 1u);
    EXPECT_EQ(shell->Output().GetLines()[0].GetString(), c.logged);
    EXPECT_EQ(Text("GetActiveProject"), project.GetString());
    EXPECT_EQ(shell->GetActiveDocument(), shell->FindOpenProject(project));
    messages.clear();
  }
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // The designer's own opens still say why, outside a call: here, with no
  // frame to show it, on the shell's error output.
  EXPECT_EQ(shell->OpenProjectFile(Path("notes.qvp")), CQuorvelShell::kRefused);
  EXPECT_EQ(messages, Lines{});
  EXPECT_NE(ErrorText().find("quorvel: " + invalid + " The file is not a compound file.\n"), std::string::npos)
      << ErrorText();
}

// Nobody at the screen waits for a call of the tool: whatever its work
// would say in a box (an error, a warning) is a line of the message log;
// no box is shown and the call answers at once with its result.
TEST_F(ToolProjectTest, EveryCallThatFailsAnswersAtOnceAndLogsWhatABoxWouldHaveSaid) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  std::ofstream(File("blocked")) << "a file where a folder should be";
  struct Case {
    const char* method;
    std::function<GVariant*()> arguments;
    std::function<void()> before;   // what makes the call fail
    std::optional<int64_t> answer;  // none: the answer is not this case's point
    Lines logged;
  };
  auto none = [] { return static_cast<GVariant*>(nullptr); };
  auto modified = [&] { document->SetProjectModified(TRUE, FALSE); };
  const Case cases[] = {
      {"SaveProjectAs",
       [] { return g_variant_new("(ss)", "", ""); },
       [] {},
       -7,
       {"The project has no file name; it was not saved."}},
      {"SaveProjectAs",
       [&] { return g_variant_new("(ss)", "NO-SUCH-PANEL", Path("copy.qvp").GetString()); },
       [] {},
       -17,
       {"Quorvel cannot convert this project to panel type NO-SUCH-PANEL."}},
      // The project's folder went away under it, and a file took its name.
      {"SaveProject",
       none,
       [&] {
         modified();
         fs::remove_all(File("rooms"));
         std::ofstream(File("rooms")) << "not a folder";
       },
       -7,
       {"The project could not be saved to " + File("rooms/rooms.qvp") +
        ". Storage error: the file could not be found (\"" + File("rooms/rooms.qvp") +
        "\"): the new file could not be created in its folder: Not a directory."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    c.before();
    messages.clear();
    shell->Output().Clear();
    const auto start = std::chrono::steady_clock::now();
    const Answer reply = Call(c.method, c.arguments());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply.error, "");
    ASSERT_EQ(reply.items.size(), 1u);
    if (c.answer) {
      EXPECT_EQ(reply.items[0].number, *c.answer);
    }
    EXPECT_EQ(messages, Lines{});
    Lines logged;
    for (const CString& line : shell->Output().GetLines()) logged.push_back(line.GetString());
    EXPECT_EQ(logged, c.logged);
    // Far less than the bus's own time-out (25 s) that a box held the call for.
    EXPECT_LT(took, std::chrono::seconds(10));
  }
  EXPECT_FALSE(fs::exists(File("copy.qvp")));
}

// A question a call's work asks is answered as the tool answers for the
// designer (its box's default: Yes, OK), said in the message log: the
// changed project is saved and the work done, at once and without a box.
// Outside a call, quiet mode answers so too.
TEST_F(ToolProjectTest, AQuestionOfACallTakesTheToolsAnswerAndTheWorkIsDone) {
  CPrjDoc* document = UseFixture();
  ASSERT_NE(document, nullptr);
  struct Case {
    const char* method;
    const char* from;  // the page the designer renamed, not yet saved
    const char* to;
    int64_t answer;
    std::string logged;  // the question's line
  };
  const Case cases[] = {
      {"DeleteUnusedResources", "Lobby", "Hall", 1,
       "The project must be saved before you can perform this action. Save now and then delete the unused "
       "resources ? [answered: Yes]"},
      // (The compile the upload runs after its save empties the log.)
      {"UploadProject", "Hall", "Foyer", 0, ""},
      {"CloseAllProjects", "Foyer", "Porch", 1,
       "Do you want to save the changes you made to project " + std::string(project.GetString()) +
           " ? [answered: Yes]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    CPrjItem* page = document->FindPageByName(c.from);
    ASSERT_NE(page, nullptr);
    document->RenamePage(page, c.to, FALSE, FALSE);
    document->SetProjectModified(TRUE, FALSE);
    messages.clear();
    shell->Output().Clear();
    const auto start = std::chrono::steady_clock::now();
    const Answer reply = Call(c.method);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_EQ(reply.error, "");
    ASSERT_EQ(reply.items.size(), 1u);
    EXPECT_EQ(reply.items[0].number, c.answer);
    EXPECT_EQ(messages, Lines{});
    if (!c.logged.empty()) {
      Lines logged;
      for (const CString& line : shell->Output().GetLines()) logged.push_back(line.GetString());
      EXPECT_EQ(logged, Lines{c.logged});
    }
    if (IsOpen(project)) {
      EXPECT_FALSE(document->IsModified());
    }
  }
  // The last call closed the project, saved with every change.
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(Link().m_pDocument, nullptr);
  CPrjDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(project));
  EXPECT_NE(reread.FindPageByName("Porch"), nullptr);
  EXPECT_EQ(reread.FindPageByName("Lobby"), nullptr);
}

// Every method of the table, called with arguments that name nothing (an
// empty text, -1, 0.0), first with no project open, then on the tool's
// project, the closing methods among them: each answers at
// once with its result (no error of the bus), shows no box and leaves no
// project open that was not; what its work would have said in a box is a
// line of the message log. (Terminate, which ends the program's service,
// is the one method left out; DeleteProject deletes the tool's project as
// it is asked, and the fixture is written again after it. An empty panel
// type given to CreateProjectOfType and CreateProjectOfTypeWithName makes
// a new project: the only projects a call may leave open. An empty path
// given to OpenProject and OpenProjectEx opens none: the new project it
// would make is named in a dialog nobody answers for the tool.)
TEST_F(ToolProjectTest, EveryMethodCalledWithArgumentsThatNameNothingAnswersAtOnceAndShowsNoBox) {
  for (const bool withProject : {false, true}) {
    for (const AutomationMethod& method : object->Methods()) {
      const std::string name = method.signature.name;
      if (name == "Terminate") continue;
      SCOPED_TRACE(name + (withProject ? " on the tool's project" : " with no project open"));
      if (!fs::exists(File("rooms/rooms.qvp"))) project = WriteFixture("rooms/rooms.qvp");
      if (withProject && !Link().m_pDocument) {
        if (!IsOpen(project)) {
          ASSERT_EQ(Number("OpenProject", S(project)), 0);
        }
        ASSERT_EQ(Number("SetUseProject", S(project)), 0);
      }
      const size_t open = GetQuorvelApp().GetProjectList().size();
      CPrjDoc* const used = Link().m_pDocument;
      messages.clear();
      shell->Output().Clear();
      const auto start = std::chrono::steady_clock::now();
      const Answer reply = Call(name.c_str(), Arguments(method.signature, "", -1, 0.0));
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_EQ(reply.error, "");
      EXPECT_EQ(messages, Lines{});
      EXPECT_LT(took, std::chrono::seconds(10));
      if (name == "OpenProject" || name == "OpenProjectEx") {
        EXPECT_EQ(reply.items.at(0).number, -7);
        EXPECT_EQ(shell->Output().GetLines(),
                  std::vector<CString>{"[ ERROR! ] OpenProject: no project path was given."});
      }
      if (name == "CreateProjectOfType" || name == "CreateProjectOfTypeWithName") {
        EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), open + 1);
        GetQuorvelApp().GetProjectList().back()->CloseQuietly();
      }
      EXPECT_LE(GetQuorvelApp().GetProjectList().size(), open);
      // The tool's project stays its project unless the call closed it or
      // chose another.
      if (used && name != "CloseProject" && name != "CloseAllProjects" && name != "DeleteProject" &&
          name != "SetUseProject") {
        EXPECT_EQ(Link().m_pDocument, used);
      }
      // The wizard's modes a method may set are the tool's, not the next
      // method's.
      shell->App().SetWizardMode(FALSE);
      shell->SetWizardEmbeddedMode(FALSE);
    }
  }
}
