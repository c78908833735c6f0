// Kelvo Graphics projects compiled for the Pelix panels: the rich pages'
// XML texts in the package's environment file, the output folder of the
// panel and web racks, the Kelvo Object checks, and the text rules of the
// page export (ampersands, join numbers).
#include "compile_driver_support.h"

#include <map>

#include "qvbridge/flashcontainer.h"
#include "qvcompile/docreport.h"
#include "qvbridge/myswf.h"
#include "qvdocument/richpages.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "xmlcheck.h"
#include "qvcore/codec.h"

namespace {

// The text of a UTF-16LE file with its byte-order mark, as 8-bit text.
std::string FromUtf16(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return "<no byte-order mark>";
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned code = bytes[i] | (bytes[i + 1] << 8);
    out += code < 0x100 ? static_cast<char>(code) : '?';
  }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

CProperty* AddValue(CProperty* parent, const char* name, const char* value, int kind = 1) {
  CProperty* p = parent->AddChildProperty(name, name, kind, 0);
  p->SetValue(value);
  return p;
}

class PelixCompileTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    // The system controls with the shared library and the installers of
    // the Pelix runtime beside them.
    fs::create_directories(dir.file("Pelix/SysCtrls/controls"));
    fs::create_directories(dir.file("Pelix/PelixVelkor"));
    std::ofstream(dir.file("Pelix/SysCtrls/controls/BaseObjectsRSL.swf")) << "rsl";
    std::ofstream(dir.file("Pelix/SysCtrls/container10.swf")) << "container";
    std::ofstream(dir.file("Pelix/PelixVelkor/NorvaneVelkor installer.exe")) << "exe";
    std::ofstream(dir.file("Pelix/PelixVelkor/NorvaneVelkor installer.air")) << "air";
    std::ofstream(dir.file("Pelix/PelixVelkor/PelixVelkor.html")) << "<html/>";
    context.richPages->systemControlsFolder = dir.file("Pelix/SysCtrls").c_str();
  }
  void TearDown() override {
    context.richPages->systemControlsFolder = CString();
    CompileDriverTest::TearDown();
  }

  // A Kelvo Graphics project of the panel: the project's library and
  // first-page elements, and the pages given (the first is the first page).
  std::unique_ptr<CPrjDoc> RichProject(const char* panel, const std::vector<std::string>& pages,
                                       const std::string& file = "Lobby.qvp") {
    auto doc = Project(panel, pages, file);
    EXPECT_TRUE(doc->IsKelvoGraphicsProject());
    CProperty* root = doc->GetProjectSWF().PropertyRoot;
    EXPECT_NE(root, nullptr);
    AddValue(root, "VersionNumber", "2.0");
    AddValue(root, "FirstToLoad", "0");
    AddValue(root, "NumLibraries", "1");
    CProperty* libraries = root->AddChildProperty("Libraries", "Libraries", 0, 0);
    CProperty* library = libraries->AddChildProperty("Library", "Library", 0, 0);
    library->SetAttributes("uid=\"0\" Type=\"Library\"");
    AddValue(library, "Path", "");
    AddValue(root, "Pages", "");
    AddValue(root, "DefaultURL", "http://a.b/?x=1&y=2");
    return doc;
  }

  // A control with a Kelvo Object ID and two digital join commands.
  static mySWF& AddKelvoObject(CPrjItem& page, int uid, const char* control, const char* objectName, int id) {
    auto child = std::make_unique<mySWF>();
    child->PageItem = &page;
    child->SwfId = uid;
    child->Name = control;
    child->Left = 10;
    child->Top = 20;
    child->Width = 100;
    child->Height = 40;
    child->CreateRootProperty(&page, control);
    CProperty* root = child->PropertyRoot;
    AddValue(root, "ObjectName", objectName);
    AddValue(root, "ControlName", control);
    AddValue(root, "ControlJoin", std::to_string(id).c_str(), 48);  // the Kelvo Object ID
    for (const char* type : {"Digital", "Serial", "Digital", "analog"}) {
      CProperty* command = root->AddChildProperty("Press", "Press", 0, 0);
      command->SetAttributes("Type=\"JoinCommand\"");
      AddValue(command, "JoinType", type);
      AddValue(command, "JoinNumber", "0");
    }
    page.GetFlashContainer().Children().push_back(std::move(child));
    return *page.GetFlashContainer().Children().back();
  }

  // A Kelvo Object with its GUID and the project's, its tree without the
  // join commands of AddKelvoObject.
  static mySWF& DefinedObject(CPrjDoc& doc, const char* control, const char* name, int id) {
    doc.GetProjectSWF().Guid = "11111111-2222-3333-4444-555555555555";
    mySWF& object = AddKelvoObject(*doc.FindPageByName("Main"), 1, control, name, id);
    object.Guid = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    CProperty* root = object.PropertyRoot;
    while (root->GetChildCount() > 3) root->DeleteChild(root->GetLastChild());
    return object;
  }

  static std::string Environment(const std::string& archive) {
    std::vector<std::uint8_t> bytes;
    if (!qv::zip::ReadEntry(archive, "swf/Environment.xml", bytes, 1 << 20))
      return "<no environment in " + archive + ">";
    return FromUtf16(bytes);
  }
};

TEST_F(PelixCompileTest, AProjectOfThePanelRackCompilesIntoItsOutputFolder) {
  auto doc = RichProject("PELIX-UI", {"Main", "*Popup", "Lights"});
  AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights & Fan", 5);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  const int result = compiler.RunCompile(FALSE, FALSE);
  const auto lines = Lines(log);
  ASSERT_EQ(result, 1) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);

  // The compiled package moved into the output folder with the installers;
  // the stamp names the folder.
  const std::string folder = dir.file("Lobby.pkxprj");
  EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz")));
  ASSERT_TRUE(fs::exists(folder + "/Lobby.pkxp")) << Joined(lines);
  EXPECT_EQ(ReadFile(folder + "/NorvaneVelkor installer.exe"), "exe");
  EXPECT_EQ(ReadFile(folder + "/NorvaneVelkor installer.air"), "air");
  EXPECT_TRUE(fs::exists(folder + ".hash"));

  // The package carries the container, the shared library and the
  // environment, whose pages are the rich pages' texts in page order.
  const std::string package = folder + "/Lobby.pkxp";
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(package, entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_TRUE(Has(names, "swf/container10.swf")) << Joined(names);
  EXPECT_TRUE(Has(names, "swf/controls/BaseObjectsRSL.swf")) << Joined(names);
  const std::string env = Environment(package);
  EXPECT_EQ(env.rfind("<Norvane>\r\n", 0), 0u) << env;
  EXPECT_NE(env.find("<Library uid=\"0\" Type=\"Library\">"), std::string::npos) << env;
  EXPECT_NE(env.find("<Path>controls\\BaseObjectsRSL.swf</Path>"), std::string::npos) << env;
  // Pages are numbered by their place among the project's page items,
  // the hidden page of the project's own record first.
  EXPECT_NE(env.find("<Page_Count>3</Page_Count>\r\n<Pages>\r\n<Page uid=\"1\" Name=\"Main\">"), std::string::npos)
      << env;
  EXPECT_NE(env.find("<FirstToLoad>1</FirstToLoad>"), std::string::npos) << env;
  const std::size_t main = env.find("<Page uid=\"1\" Name=\"Main\">");
  const std::size_t popup = env.find("<Page uid=\"2\" Name=\"Popup\"");
  const std::size_t lights = env.find("<Page uid=\"3\" Name=\"Lights\"");
  EXPECT_TRUE(main < popup && popup < lights && lights != std::string::npos) << env;
  // The object's element, its ampersand escaped once, its join commands
  // numbered per join type.
  EXPECT_NE(env.find("<!-- Name [ Button ] -->"), std::string::npos) << env;
  EXPECT_NE(env.find("<Child uid=\"1\">"), std::string::npos) << env;
  EXPECT_NE(env.find("Lights &amp; Fan"), std::string::npos) << env;
  EXPECT_EQ(env.find("&amp;amp;"), std::string::npos) << env;
  EXPECT_NE(env.find("</Pages>\r\n"), std::string::npos) << env;
  EXPECT_EQ(env.substr(env.size() - 12), "</Norvane>\r\n") << env;
  // The pages' place: the project text before and after the page list.
  EXPECT_LT(env.find("<FirstToLoad>"), env.find("<Page_Count>")) << env;
  EXPECT_GT(env.find("<DefaultURL>"), env.find("</Pages>")) << env;

  // The object is listed once, with its page and key.
  ASSERT_EQ(compiler.GetKelvoDefinitions().size(), 1u);
  EXPECT_EQ(compiler.GetKelvoDefinitions()[0].pageName, CString("Main"));
  EXPECT_EQ(compiler.GetKelvoDefinitions()[0].id, 5);
  ASSERT_EQ(compiler.GetKelvoObjectKeys().size(), 1u);
  EXPECT_EQ(compiler.GetKelvoObjectKeys()[0], (std::pair<int, CString>(5, "Main_Button")));
  const CProperty* root = doc->FindPageByName("Main")->GetFlashContainer().Children()[0]->PropertyRoot;
  std::vector<std::string> numbers;
  for (int i = 0; i < root->GetChildCount(); ++i)
    if (const CProperty* n = root->GetChildAt(i)->FindPropertyByName("JoinNumber", 1))
      numbers.push_back(n->GetValue().GetString());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1", "2", "1"}));
}

TEST_F(PelixCompileTest, TheFirstPageThirdIsLoadedByItsPlace) {
  auto doc = RichProject("PELIX-UI", {"Main", "Lights", "Shades"});
  doc->SetFirstPage("Shades");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  EXPECT_NE(env.find("<FirstToLoad>3</FirstToLoad>"), std::string::npos) << env;
  // The first page is converted first, the others in page order.
  const std::size_t shades = env.find("Name=\"Shades\"");
  const std::size_t main = env.find("Name=\"Main\"");
  EXPECT_TRUE(shades < main && main != std::string::npos) << env;
}

TEST_F(PelixCompileTest, AProjectOfTheWebRackUnpacksItsSupportFilesIntoTheOutputFolder) {
  auto doc = RichProject("PELIX-UI-WEB", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const std::string folder = dir.file("Lobby.pkxprj");
  // The "swf" tree one level up, the archive gone, the start page copied.
  EXPECT_TRUE(fs::exists(folder + "/controls/BaseObjectsRSL.swf"));
  EXPECT_TRUE(fs::exists(folder + "/container10.swf"));
  EXPECT_FALSE(fs::exists(folder + "/swf"));
  EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz")));
  EXPECT_EQ(ReadFile(folder + "/PelixVelkor.html"), "<html/>");
  // The project archive of the output folder and its copy.
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Lobby_Project.zip"), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_TRUE(Has(names, "controls/BaseObjectsRSL.swf")) << Joined(names);
  EXPECT_TRUE(Has(names, "PelixVelkor.html")) << Joined(names);
  EXPECT_EQ(ReadFile(dir.file("Lobby_Project.zip")), ReadFile(dir.file("Lobby_Project.pkxprjz")));

  // Run As takes the output folder repacked under "swf/" for the runtime.
  const CString run = compiler.MakeRunArchive("PELIXUI_VELKOR-WEB", CString());
  EXPECT_EQ(run, CString((fs::temp_directory_path() / "Lobby.pkxp").string().c_str()));
  entries.clear();
  ASSERT_TRUE(qv::zip::ListEntries(run.GetString(), entries));
  names.clear();
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_TRUE(Has(names, "swf/controls/BaseObjectsRSL.swf")) << Joined(names);
  EXPECT_TRUE(Has(names, "swf/PelixVelkor.html")) << Joined(names);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.Tmp")));
  fs::remove(run.GetString());
}

TEST_F(PelixCompileTest, KelvoObjectsOfOneIdAndTwoControlsFailTheCompileAndKeepThePreviousOutput) {
  auto doc = RichProject("PELIX-UI", {"Main", "Lights"});
  ASSERT_EQ(CProjectCompiler(*doc, nullptr).RunCompile(FALSE, FALSE), 1);
  const std::string previous = ReadFile(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  ASSERT_FALSE(previous.empty());

  AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 7);
  AddKelvoObject(*doc->FindPageByName("Lights"), 1, "Slider", "Level", 7);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  const std::string text = Joined(lines);
  EXPECT_NE(text.find("[ ERROR ]: Kelvo Object controls that will use the same kelvo object id must have matching "
                      "control type. Controls listed below are not valid:"),
            std::string::npos)
      << text;
  EXPECT_TRUE(Has(lines,
                  "                    Page Name:Lights     Object Name:Level     Control Type:Slider     "
                  "Kelvo Object ID:7"))
      << text;
  EXPECT_TRUE(Has(lines,
                  "                    Page Name:Main     Object Name:Lights     Control Type:Button     "
                  "Kelvo Object ID:7"))
      << text;
  EXPECT_EQ(ReadFile(dir.file("Lobby.pkxprj/Lobby.pkxp")), previous);
}

TEST_F(PelixCompileTest, KelvoObjectFindingsFollowTheirNamesControlsAndIds) {
  struct Case {
    const char* name1;
    const char* control1;
    int id1;
    const char* name2;
    const char* control2;
    int id2;
    int warnings, errors;
    std::size_t definitions;
  };
  const Case cases[] = {
      {"Lights", "Button", 5, "lights", "Button", 5, 0, 0, 1},  // one object on two pages
      {"Lights", "Button", 5, "Lights", "Button", 6, 3, 0, 2},  // W1
      {"Lights", "Button", 5, "Lights", "Slider", 6, 3, 0, 2},  // W2
      {"Lights", "Button", 5, "Level", "Button", 5, 3, 0, 1},   // W3
      {"Lights", "Button", 7, "Level", "Slider", 7, 0, 3, 2},   // E1
      {"Lights", "Button", 5, "Level", "Button", 6, 0, 0, 2},
  };
  for (const Case& c : cases) {
    auto doc = RichProject("PELIX-UI", {"Main", "Lights"});
    AddKelvoObject(*doc->FindPageByName("Main"), 1, c.control1, c.name1, c.id1);
    AddKelvoObject(*doc->FindPageByName("Lights"), 1, c.control2, c.name2, c.id2);
    CProjectCompiler compiler(*doc, nullptr);
    compiler.SetKelvoCheck(TRUE);
    EXPECT_EQ(compiler.ListKelvoObjects(), static_cast<int>(c.definitions)) << c.name2 << c.control2 << c.id2;
    EXPECT_EQ(compiler.GetKelvoWarnings().GetSize(), c.warnings) << c.name2 << c.control2 << c.id2;
    EXPECT_EQ(compiler.GetKelvoErrors().GetSize(), c.errors) << c.name2 << c.control2 << c.id2;
  }
}

TEST_F(PelixCompileTest, AProjectOfTheAppPanelCarriesItsPagesInTheAppsEnvironment) {
  auto doc = RichProject("Norvane App", {"Main", "Lights"});
  AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 5);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  const int result = compiler.RunCompile(FALSE, FALSE);
  const auto lines = Lines(log);
  ASSERT_EQ(result, 1) << Joined(lines);
  const std::string archive = dir.file("Lobby.qvz");
  ASSERT_TRUE(fs::exists(archive)) << Joined(lines);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(archive, "Environment.xml", bytes, 1 << 20)) << archive;
  std::string env;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) env += static_cast<char>(bytes[i]);
  EXPECT_NE(env.find("<Page_Count>2</Page_Count>"), std::string::npos) << env;
  EXPECT_NE(env.find("Name=\"Main\""), std::string::npos) << env;
  EXPECT_NE(env.find("Name=\"Lights\""), std::string::npos) << env;
  EXPECT_NE(env.find("<!-- Name [ Button ] -->"), std::string::npos) << env;
}

// The text written with CR LF line ends.
std::string Crlf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(PelixCompileTest, AKelvoObjectIsDefinedInItsFileAndTheProjectsDefinitionFile) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  mySWF& object = DefinedObject(*doc, "Button", "Lights", 5);
  // The commands as the control defines them: a digital press, a digital
  // feedback and a serial text both ways; the compile numbers them.
  CProperty* root = object.PropertyRoot;
  AddValue(root, "HelpID", "7");
  const struct {
    const char* direction;
    const char* type;
    const char* signal;
  } commands[] = {{"In", "Digital", "Press"}, {"Out", "Digital", "Lit"}, {"In/Out", "Serial", "Text #1"}};
  for (const auto& c : commands) {
    CProperty* command = root->AddChildProperty("Join", "Join", 0, 0);
    command->SetAttributes("Type=\"JoinCommand\"");
    AddValue(command, "Direction", c.direction);
    AddValue(command, "JoinType", c.type);
    AddValue(command, "JoinNumber", "0");
    AddValue(command, "SignalName", c.signal);
  }
  // The definitions as the last compile recorded them, with the project's
  // CRC GUID of then.
  CPrjData* data = doc->GetPrjData();
  data->m_strGuid = "CCCCCCCC-0000-0000-0000-000000000000";
  doc->SetCompileRecordNames({"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_FALSE(compiler.IsDefinitionsChanged());
  const std::string symbol =
      "[\nObjTp=Symbol\nName=Lobby_Main_Lights.ced\nHint=Lights (Kelvo Object ID=5)\nCode=1\n"
      "ZKGControlType=Button\nZKGControlName=Lights\nGUID=AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE\n"
      "VexlCName=Lobby_Main_Lights.ced\nXVWRev=4.02.19\nExpand=expand_random\nHelpID=10007\n"
      ";Define the number of inputs, outputs and parameters\n"
      "MinVariableInputs=2\nMaxVariableInputs=2\nMinVariableOutputs=2\nMaxVariableOutputs=2\nNumFixedParams=1\n"
      "MinVariableInputsList2=0\nMaxVariableInputsList2=0\nMinVariableOutputsList2=0\nMaxVariableOutputsList2=0\n"
      "MinVariableInputsList3=1\nMaxVariableInputsList3=1\nMinVariableOutputsList3=1\nMaxVariableOutputsList3=1\n"
      ";Define the cues, and signal types  each input, output and parameter.\n"
      "InputCue1=Press\nInputSigType1=Digital\nOutputCue1=[~UNUSED3~]\nOutputSigType1=Digital\n"
      "InputCue2=[~UNUSED3~]\nInputSigType2=Digital\nOutputCue2=Lit\nOutputSigType2=Digital\n"
      "InputList3Cue1=Text /#1\nInputList3SigType1=Serial\nOutputList3Cue1=Text /#1\nOutputList3SigType1=Serial\n"
      "ParamCue1=KelvoObjectId\nParamSigType1=Constant\nMPp=1\nPp1=1\nCedH=1\nKelvoObjId=5d\n]\n"
      "; Parameter Properties for Kelvo Object ID\n[\nObjTp=Dp\nH=1\nTp=1\nHD=TRUE\nDV=5d\n"
      "NF=1\nDNF=1\nEncFmt=0\nDVLF=1\nSgn=0\n]\n"
      "; Kelvo Objects Definition section\n[\nObjTp=CED\nH=1\nName=Lobby_Main_Lights.ced\n"
      ";Cedver is the version of the Kelvo Graphics control, not the CED file format.\n"
      ";If the control definition changes, increment this.\nCedVer=1\n]\n";
  const std::string separator = ";" + std::string(80, '=') + "\n";
  EXPECT_EQ(ReadFile(dir.file("Lobby_Main_Lights.ced")),
            Crlf("[\nObjTp=FSgntr\nSgntr=FlashComposite\n;Increment this version when CED file format changes\n"
                 "RelVrs=3\nIntStrVrs=1\nQuorvelVer=6.2.02\n]\n" +
                 symbol));
  EXPECT_EQ(ReadFile(dir.file("Lobby.zkgd")),
            Crlf("[\nObjTp=FSgntr\nSgntr=ZKGD\nRelVrs=3\nQuorvelVer=6.2.02\nSchema=1\n"
                 "CRCGUID=CCCCCCCC-0000-0000-0000-000000000000\n]\n" +
                 separator + "[\nObjTp=Hd\nProjectFile=Lobby.qvp\nQvpGuid=11111111-2222-3333-4444-555555555555\n]\n" +
                 separator + symbol));
  // The companion folder goes once its files are beside the project.
  EXPECT_FALSE(fs::exists(dir.file("Lobby.zkge")));
  // The GUIDs given stay.
  EXPECT_EQ(object.Guid, CString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"));

  // A second Kelvo Object changes the definitions: the project gets a new
  // CRC GUID, and the record takes both objects, the new one first.
  mySWF& second = AddKelvoObject(*doc->FindPageByName("Main"), 2, "Slider", "Level", 6);
  CCompileLogWindow again;
  CProjectCompiler recompiler(*doc, &again);
  ASSERT_EQ(recompiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(again));
  EXPECT_NE(data->m_strGuid, CString("CCCCCCCC-0000-0000-0000-000000000000"));
  EXPECT_EQ(data->m_strGuid.GetLength(), 36);
  EXPECT_EQ(doc->GetCompileRecordNames(), (std::vector<CString>{second.Guid, object.Guid}));
  EXPECT_NE(ReadFile(dir.file("Lobby.zkgd")).find("CRCGUID=" + std::string(data->m_strGuid.GetString())),
            std::string::npos);
}

// The definitions the last compile listed go into the project file with
// the CRC GUID they gave, so compiling the reopened project again keeps
// the GUID the definition file already told the programming tool.
TEST_F(PelixCompileTest, TheDefinitionRecordIsSavedWithTheProjectAndKeepsItsCrcGuidAfterReopening) {
  const CString path(dir.file("Lobby.qvp").c_str());
  CString guid;
  {
    auto doc = RichProject("PELIX-UI", {"Main"});
    DefinedObject(*doc, "Button", "Lights", 5);
    doc->GetPrjData()->m_strGuid = "CCCCCCCC-0000-0000-0000-000000000000";
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    // Nothing was recorded yet: the definitions changed, and so did the
    // project, which now holds a new GUID and the record.
    guid = doc->GetPrjData()->m_strGuid;
    EXPECT_NE(guid, CString("CCCCCCCC-0000-0000-0000-000000000000"));
    EXPECT_EQ(doc->GetCompileRecordNames(), std::vector<CString>{"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"});
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->OnSaveDocument(path));
  }
  // The record in the file: its count and the GUID text, after the theme.
  const std::string bytes = ReadFile(dir.file("Lobby.qvp"));
  const std::string record = std::string(
                                 "\x0A"
                                 "Carbon.xml"
                                 "\x01\x00\x00\x00"
                                 "\x24",
                                 16) +
                             "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
  EXPECT_NE(bytes.find(record), std::string::npos);

  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetCompileRecordNames(), std::vector<CString>{"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"});
  EXPECT_EQ(reopened->GetPrjData()->m_strGuid, guid);
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*reopened, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  }
  EXPECT_EQ(reopened->GetPrjData()->m_strGuid, guid);
  EXPECT_FALSE(reopened->IsModified());
  EXPECT_NE(ReadFile(dir.file("Lobby.zkgd")).find("CRCGUID=" + std::string(guid.GetString())), std::string::npos);
  reopened->OnCloseDocument();
}

TEST_F(PelixCompileTest, AProjectDataSourceThatADspControlUsesGetsItsOwnDefinition) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  mySWF& record = doc->GetProjectSWF();
  record.Guid = "11111111-2222-3333-4444-555555555555";
  CProperty* root = record.PropertyRoot;
  AddValue(root, "CategoryName", "Project");
  CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* sources = properties->AddChildProperty("DataSources", "DataSources", 0, 0);
  AddValue(sources, "DataSourceCount", "2");
  const struct {
    const char* friendly;
    const char* id;
  } devices[] = {{"Tuner", "9"}, {"Spare", "0"}};
  for (int n = 1; n <= 2; ++n) {
    CString label;
    label.Format("DataSource uid=\"%d\"", n);
    CProperty* source = sources->AddChildProperty("DataSource", label, 0, 0);
    AddValue(source, "FriendlyName", devices[n - 1].friendly);
    AddValue(source, "HelpID", "42");
    AddValue(source, "DSPGUID", n == 1 ? "DDDDDDDD-0000-1111-2222-333333333333" : "");
    AddValue(source, "ControlJoin", devices[n - 1].id, 48);
    const struct {
      const char* type;
      const char* direction;
      const char* number;
      const char* in;
      const char* out;
    } joins[] = {{"Analog", "In/Out", "1", "Level", "LevelFb"}, {"Digital", "In", "3", "Power", ""}};
    for (const auto& j : joins) {
      CProperty* join = source->AddChildProperty("Join", "Join", 0, 0);
      join->SetAttributes("Type=\"EncapsulatedJoin\"");
      AddValue(join, "JoinType", j.type);
      AddValue(join, "Direction", j.direction);
      AddValue(join, "JoinNumber", j.number);
      AddValue(join, "InCueName", j.in);
      AddValue(join, "OutCueName", j.out);
    }
  }
  // The DSP control on the page.
  auto child = std::make_unique<mySWF>();
  CPrjItem* main = doc->FindPageByName("Main");
  child->PageItem = main;
  child->SwfId = 1;
  child->Name = "Volume";
  child->CreateRootProperty(main, "Volume");
  AddValue(child->PropertyRoot, "IsDSP", "True");
  AddValue(child->PropertyRoot, "NumberParameter", "Level:DSP(1)");
  main->GetFlashContainer().Children().push_back(std::move(child));

  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // The data source without a Kelvo Object ID is named in a warning.
  EXPECT_NE(Joined(Lines(log))
                .find("Data Source-2 in the project-level properties has an unassigned Kelvo Object ID. "
                      "ZKGD for Data Source-2 will not be generated."),
            std::string::npos)
      << Joined(Lines(log));
  const std::string text = ReadFile(dir.file("Lobby_Tuner (Device 1).ced"));
  const std::string expected = Crlf(
      "[\nObjTp=FSgntr\nSgntr=FlashComposite\n;Increment this version when CED file format changes\n"
      "RelVrs=3\nIntStrVrs=1\nQuorvelVer=6.2.02\n]\n"
      "[\nObjTp=Symbol\nName=Lobby_Tuner (Device 1).ced\nHint=Tuner (Device 1) (Kelvo Object ID=9)\nCode=1\n"
      "ZKGControlType=PELIX-UI\nZKGControlName=Tuner (Device 1)\nGUID=DDDDDDDD-0000-1111-2222-333333333333\n"
      "VexlCName=Lobby_Tuner (Device 1).ced\nXVWRev=4.02.20\nExpand=expand_random\nHelpID=42\n"
      ";Define the number of inputs, outputs and parameters\n"
      "MinVariableInputs=1\nMaxVariableInputs=1\nMinVariableOutputs=0\nMaxVariableOutputs=0\nNumFixedParams=1\n"
      "MinVariableInputsList2=1\nMaxVariableInputsList2=1\nMinVariableOutputsList2=1\nMaxVariableOutputsList2=1\n"
      "MinVariableInputsList3=0\nMaxVariableInputsList3=0\nMinVariableOutputsList3=0\nMaxVariableOutputsList3=0\n"
      "InputSigType1=Digital\nOutputSigType1=Digital\nInputList2SigType1=Analog\nOutputList2SigType1=Analog\n"
      "InputList3SigType1=Serial\nOutputList3SigType1=Serial\n\n"
      ";Define the cues, and signal types  each input, output and parameter.\n"
      "InputList2Cue1=Level\nInputList2SigType1=Analog\nOutputList2Cue1=LevelFb\nOutputList2SigType1=Analog\n"
      "InputCue3=Power\nInputSigType3=Digital\nOutputCue3=[~UNUSED3~]\nOutputSigType3=Digital\n"
      "ParamCue1=KelvoObjectId\nParamSigType1=Constant\nMPp=1\nPp1=1\nCedH=1\nKelvoObjId=9d\n]\n"
      "; Parameter Properties for Kelvo Object ID\n[\nObjTp=Dp\nH=1\nTp=1\nHD=TRUE\nDV=9d\n"
      "NF=1\nDNF=1\nEncFmt=0\nDVLF=1\nSgn=0\n]\n"
      "; Kelvo Objects Definition section\n[\nObjTp=CED\nH=1\nName=Lobby_Tuner (Device 1).ced\n"
      ";Cedver is the version of the Kelvo Graphics control, not the CED file format.\n"
      ";If the control definition changes, increment this.\nCedVer=1\n]\n");
  EXPECT_EQ(text, expected);
  // Only the assigned data source is in the table.
  ASSERT_EQ(compiler.GetDataSourceTable().size(), 1u);
  EXPECT_EQ(compiler.GetDataSourceTable().begin()->second.uid, 1);
}

TEST_F(PelixCompileTest, AnObjectWithAJoinGroupDefinesTheGroupBetweenItsBeginAndEndLines) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  CProperty* root = DefinedObject(*doc, "SourceList", "Sources", 6).PropertyRoot;
  CProperty* power = root->AddChildProperty("Power", "Power", 0, 0);
  power->SetAttributes("Type=\"EncapsulatedJoin\"");
  AddValue(power, "JoinType", "Digital");
  AddValue(power, "Direction", "In");
  AddValue(power, "JoinNumber", "4");
  AddValue(power, "InCueName", "Power");
  // Three items of a group that reserves five joins from join 10.
  CProperty* items = root->AddChildProperty("Items", "Items", 0, 0);
  AddValue(items, "ItemCount", "3");
  CProperty* group = items->AddChildProperty("Group", "Group", 0, 0);
  group->SetAttributes("Type=\"EncapsulatedJoinGroup\"");
  AddValue(group, "JoinType", "Digital");
  AddValue(group, "Direction", "In");
  AddValue(group, "StartJoinNumber", "10");
  AddValue(group, "NumReservedJoins", "5");
  AddValue(group, "InCueName", "Src %i");
  AddValue(group, "GroupName", "Sources");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const std::string text = ReadFile(dir.file("Lobby_Main_Sources.ced"));
  EXPECT_NE(text.find(Crlf("XVWRev=4.02.20\nExpand=expand_random\nHelpID=1000\nRender=8\n")), std::string::npos)
      << text;
  EXPECT_NE(
      text.find(Crlf("MinVariableInputs=11\nMaxVariableInputs=11\nMinVariableOutputs=11\nMaxVariableOutputs=11\n")),
      std::string::npos)
      << text;
  std::string input = "InputCue4=Power\nInputSigType4=Digital\n";
  std::string output = "OutputCue4=[~UNUSED3~]\nOutputSigType4=Digital\n";
  for (int j = 5; j <= 9; ++j) {
    input += "InputCue" + std::to_string(j) + "=[~UNUSED2~]\nInputSigType" + std::to_string(j) + "=Digital\n";
    output += "OutputCue" + std::to_string(j) + "=[~UNUSED2~]\nOutputSigType" + std::to_string(j) + "=Digital\n";
  }
  input += "InputCue10=[~BeginGroup~]Sources\nInputSigType10=Digital\n";
  output += "OutputCue10=[~BeginGroup~]Sources\nOutputSigType10=Digital\n";
  for (int j = 1; j <= 3; ++j) {
    const std::string n = std::to_string(10 + j);
    input += "InputCue" + n + "=Src " + std::to_string(j) + "\nInputSigType" + n + "=Digital\n";
    output += "OutputCue" + n + "=[~UNUSED3~]\nOutputSigType" + n + "=Digital\n";
  }
  input +=
      "InputCue14=[~UNUSED2~]\nInputSigType14=Digital|Analog|Serial|String\n"
      "InputCue16=[~EndGroup~]Sources\nInputSigType16=Digital\n";
  output +=
      "OutputCue14=[~UNUSED2~]\nOutputSigType14=Digital|Analog|Serial|String\n"
      "OutputCue16=[~EndGroup~]Sources\nOutputSigType16=Digital\n";
  EXPECT_NE(text.find(Crlf("OutputList3SigType1=Serial\n\n;Define the cues, and signal types  each input, output and "
                           "parameter.\n" +
                           input + output + "ParamCue1=KelvoObjectId\n")),
            std::string::npos)
      << text;
}

TEST_F(PelixCompileTest, ThePageReportHasASectionAndAControlsTablePerPage) {
  auto doc = RichProject("PELIX-UI", {"Main", "*Popup"});
  CPrjItem* main = doc->FindPageByName("Main");
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  AddValue(tree, "BackgroundColor", "#102030");
  CProperty* backgrounds = tree->AddChildProperty("Backgrounds", "Backgrounds", 0, 0);
  AddValue(backgrounds, "BackgroundAlpha", "50");
  AddValue(tree, "Lights", "12", 8);
  AddValue(tree, "Unused", "0", 8);
  // Two controls, listed by name and category: Btn before btn.
  for (const char* name : {"btn", "Btn"}) {
    mySWF& control = AddKelvoObject(*main, name[0] == 'B' ? 2 : 3, "Button", name, 5);
    CProperty* root = control.PropertyRoot;
    AddValue(root, "CategoryName", "Button");
    AddValue(root, "Label", "<TEXTFORMAT><P><FONT FACE=\"Arial\">Volume</FONT></P></TEXTFORMAT>");
    AddValue(root, "Press", "7", 8);
    AddValue(root, "Page Flip", "Popup");
    AddValue(root, "Kelvo Object ID", "5", 48);
  }
  const std::string reportPath = dir.file("Lobby.doc/Lobby.htm");
  qv::compile::CDocumentationReport report(*doc, qv::compile::DocReportOptions{}, CString());
  ASSERT_EQ(report.BuildPageReport({"Main", "Popup"}, reportPath.c_str(), true), 0);
  const std::string html = ReadFile(reportPath);
  EXPECT_EQ(html.rfind(std::string(qv::compile::CDocumentationReport::GetPageReportHead().GetString()), 0), 0u);
  EXPECT_NE(html.find("<td class=\"titletop\"><b>Device Type: </b>PELIX-UI</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td class=\"pagetitle\"><b>Page: Main</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td class=\"pagetitle\"><b>Subpage: Popup</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td class=\"titletop\"><b>Color: </b>#102030 Alpha = 50</td>"), std::string::npos) << html;
  // A join of the page's own tree is named with its parent, the page.
  EXPECT_NE(html.find("<td class=\"lines\">Page</td> <td class=\"lines\">Main</td> <td class=\"lines\">(Main) Lights: "
                      "<font color='blue'> 12 </font></td><td class=\"lines\"></td><td class=\"lines\"></td>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("Unused"), std::string::npos) << html;
  const std::size_t upper = html.find("<td class=\"lines\">Btn (Button)</td>");
  const std::size_t lower = html.find("<td class=\"lines\">btn (Button)</td>");
  EXPECT_TRUE(upper != std::string::npos && upper < lower) << html;
  EXPECT_NE(html.find("<tr class=\"r0\"> <td class=\"lines\">Btn (Button)</td><td class=\"lines\"> Volume  </td>"
                      "<td class=\"lines\"> Press: <font color='blue'> 7 </font></td><td class=\"lines\"></td>"
                      "<td class=\"lines\"> </td><td class=\"lines\"> Popup</td>"
                      "<td class=\"lines\"> <font color='green'> 5 </font></td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr class=\"r1\"> <td class=\"lines\">btn (Button)</td>"), std::string::npos) << html;
  EXPECT_EQ(html.substr(html.size() - 15), "</BODY> </HTML>");
  // The XML beside it.
  const std::string xml = ReadFile(dir.file("Lobby.doc/Lobby.xml"));
  EXPECT_NE(xml.find("<File Type=\"Application\" Version=\"1.0.8\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Platform Name=\"PELIX-UI\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Control Name=\"Btn\" Index=\"1\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Color Background=\"#102030 Alpha = 50\" />"), std::string::npos) << xml;
}

// A page report whose file cannot be written says so to the project's
// reporter, once per write that fails; no box waits for a click.
TEST_F(PelixCompileTest, APageReportThatCannotBeWrittenIsReportedNotShown) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  // A folder that is not empty where the report's file should be.
  const std::string reportPath = dir.file("Lobby.doc/Lobby.htm");
  fs::create_directories(reportPath + "/kept");
  std::vector<std::string> reports;
  std::vector<UINT> icons;
  context.report = [&](const CString& text, UINT icon) {
    reports.push_back(text.GetString());
    icons.push_back(icon);
  };
  std::vector<std::string> boxes;
  const qv::ui::MessageBoxPresenter previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text.GetString());
    return IDOK;
  });
  SetQuietMode(0);
  qv::compile::CDocumentationReport report(*doc, qv::compile::DocReportOptions{}, CString());
  report.BuildPageReport({"Main"}, reportPath.c_str(), true);
  qv::ui::SetMessageBoxPresenter(previous);
  EXPECT_EQ(boxes, std::vector<std::string>{});
  ASSERT_FALSE(reports.empty());
  const std::string line = "Error writing " + reportPath + ": Input/output error";
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i], line) << i;
    EXPECT_EQ(icons[i], static_cast<UINT>(MB_OK)) << i;
  }
  EXPECT_TRUE(fs::is_directory(reportPath + "/kept"));
}

// The report's files declare UTF-8 (the XML by having no declaration, the
// HTML by its head): the project's texts are in them converted from the
// code page, and the XML reads back through an independent parser.
TEST_F(PelixCompileTest, ThePageReportsFilesHoldTheProjectsTextsInUtf8) {
  auto doc = RichProject("PELIX-UI", {"K\xFC"
                                      "che"});
  CPrjItem* page = doc->FindPageByName(
      "K\xFC"
      "che");
  ASSERT_NE(page, nullptr);
  mySWF& control = AddKelvoObject(*page, 2, "Button",
                                  "20 \xB0"
                                  "C",
                                  5);
  AddValue(control.PropertyRoot, "CategoryName", "Button");
  const std::string reportPath = dir.file("Rooms.doc/Rooms.htm");
  qv::compile::CDocumentationReport report(*doc, qv::compile::DocReportOptions{}, CString());
  ASSERT_EQ(report.BuildPageReport({"K\xFC"
                                    "che"},
                                   reportPath.c_str(), true),
            0);
  const xmlcheck::Parsed xml(ReadFile(dir.file("Rooms.doc/Rooms.xml")));
  ASSERT_TRUE(xml.Ok()) << xml.Error();
  EXPECT_EQ(xml.Value("string(//Page/@Name)"),
            "K\xC3\xBC"
            "che");
  EXPECT_EQ(xml.Value("string(//Control/@Name)"),
            "20 \xC2\xB0"
            "C");
  const std::string html = ReadFile(reportPath);
  EXPECT_NE(html.find("<b>Page: K\xC3\xBC"
                      "che</b>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td class=\"lines\">20 \xC2\xB0"
                      "C (Button)</td>"),
            std::string::npos)
      << html;
}

TEST(PelixPageText, ALabelsMarkupGivesItsVisibleText) {
  using qv::compile::CDocumentationReport;
  // The runs before each end tag, then those before each start tag (empty
  // here), each followed by a blank.
  EXPECT_EQ(CDocumentationReport::LabelMarkupToText("<P><FONT SIZE=\"12\">Volume</FONT></P>"), CString(" Volume  "));
  EXPECT_EQ(CDocumentationReport::LabelMarkupToText("<P><FONT>A</FONT><FONT>B</FONT></P>"), CString(" A B   "));
  EXPECT_EQ(CDocumentationReport::LabelMarkupToText("<FONT><B>Go</B><nwxd>25?x</nwxd></FONT>"), CString(" Go "));
}

// A host whose package folders are the test's.
class FoldersHost : public qv::compile::ICompileHost {
 public:
  explicit FoldersHost(std::string temp) : m_temp(std::move(temp)) {}
  CString GetControlsFolder(const CPrjDoc& project, int which) const override {
    return which == 2 ? CString(m_temp.c_str()) : ICompileHost::GetControlsFolder(project, which);
  }

 private:
  std::string m_temp;
};

void WritePicture(const std::string& path, int w, int h) {
  qv::image::Image image(w, h, qv::image::Rgba{200, 10, 30, 255});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodePng(image, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::pair<int, int> PictureSize(const std::string& path) {
  CImageResource image;
  if (!image.LoadImageFile(CString(path.c_str()))) return {0, 0};
  return {image.GetWidth(0), image.GetHeight(0)};
}

TEST_F(PelixCompileTest, PicturesLargerThanTheirUseShrinkForTheCompileAndComeBackAfterIt) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  CProperty* root = doc->GetProjectSWF().PropertyRoot;
  CProperty* place = root->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  AddValue(place, "Width", "800");
  AddValue(place, "Height", "480");
  for (const char* picture : {"big.png", "tall.png", "wide.png"}) AddValue(root, "Background", picture, 6);
  // A control shows its own picture at its size.
  mySWF& object = AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 5);
  AddValue(object.PropertyRoot, "Icon", "icon.png", 6);
  const std::string images = dir.file("temp/Pelix/Lobby/images");
  fs::create_directories(images);
  const struct {
    const char* name;
    int w, h;
    std::pair<int, int> shrunk;
  } cases[] = {
      {"big.png", 1600, 960, {800, 480}},    // larger both ways
      {"tall.png", 1600, 1200, {800, 600}},  // keeps its aspect, still covers the project
      {"wide.png", 1600, 400, {1600, 400}},  // not larger both ways: unchanged
      {"icon.png", 400, 160, {100, 40}},     // the control's size
      {"unused.png", 1600, 960, {1600, 960}},
  };
  for (const auto& c : cases) WritePicture(images + "/" + c.name, c.w, c.h);
  std::ofstream(images + "/stale.png.bak") << "old";
  FoldersHost host(dir.file("temp"));
  CProjectCompiler compiler(*doc, nullptr, nullptr, &host);
  int w = 0, h = 0;
  EXPECT_EQ(compiler.GetImageFitSize("BIG.png", w, h), 1);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(800, 480));
  EXPECT_EQ(compiler.GetImageFitSize("unused.png", w, h), 0);
  CPanelProjectConversion conv;
  compiler.ShrinkImagesToFitPanel(&conv);
  EXPECT_FALSE(fs::exists(images + "/stale.png.bak"));
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSize(images + "/" + c.name), c.shrunk) << c.name;
    // Every picture with a user keeps its full-size file.
    EXPECT_EQ(fs::exists(images + "/" + c.name + ".bak"), std::string(c.name) != "unused.png") << c.name;
  }
  compiler.RestoreShrunkImages();
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSize(images + "/" + c.name), std::make_pair(c.w, c.h)) << c.name;
    EXPECT_FALSE(fs::exists(images + "/" + c.name + ".bak")) << c.name;
  }
}

TEST(PelixGuids, ANewGuidIsThirtySixUpperCaseCharactersWithoutBraces) {
  const CString a = CProjectCompiler::NewGuidText();
  const CString b = CProjectCompiler::NewGuidText();
  ASSERT_EQ(a.GetLength(), 36);
  EXPECT_NE(a, b);
  for (int i = 0; i < a.GetLength(); ++i) {
    const char c = a[i];
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(c, '-') << a.GetString();
    else
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << a.GetString();
  }
}

TEST(PelixPageText, AmpersandsAreEscapedUnlessTheyStartAKnownReference) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"<a>Rock & Roll</a>", "<a>Rock &amp; Roll</a>\n"},
      // The references kept are read back by the XML reader and written
      // as it writes them.
      {"<a>&lt;&#65;&amp;</a>", "<a>&lt;A&amp;</a>\n"},
      {"<a>&laquo;x</a>", "<a>&amp;laquo;x</a>\n"},
      {"<a>Tom & Jerry; cat</a>", "<a>Tom &amp; Jerry; cat</a>\n"},
      {"<a>R&B</a>", "<a>R&amp;B</a>\n"},
      {"<a><b><![CDATA[x &amp; y]]></b></a>", "<a>\n\t<b>\n\t\t<![CDATA[x & y]]>\n\t</b>\n</a>\n"},
  };
  for (const Case& c : cases) {
    bool readBack = false;
    EXPECT_EQ(CProjectCompiler::EscapeXmlAmpersands(c.in, &readBack), CString(c.out)) << c.in;
    EXPECT_TRUE(readBack) << c.in;
  }
  // A text the reader stops in keeps all of it, its ampersands escaped.
  bool readBack = true;
  EXPECT_EQ(CProjectCompiler::EscapeXmlAmpersands("<a><Item uid=\"1\">R&B</Item uid=\"1\"><b>kept</b></a>", &readBack),
            CString("<a><Item uid=\"1\">R&amp;B</Item uid=\"1\"><b>kept</b></a>"));
  EXPECT_FALSE(readBack);
}

}  // namespace

// The quiet background compile writes its backup beside the project and,
// for the two Pelix racks, an output folder of its own: the package of
// the last real compile stays as it was.
TEST_F(PelixCompileTest, AQuietBackupBuildsItsOwnOutputFolderAndLeavesTheCompiledPackage) {
  struct Case {
    const char* panel;
    const char* backupFolderFile;  // what the backup's folder holds; null: no folder
    const char* packageFile;       // the real compile's output that must stay
  };
  const Case cases[] = {
      {"PELIX-UI", "Lobby.bkg.pkxprj/Lobby.pkxp", "Lobby.pkxprj/Lobby.pkxp"},
      {"PELIX-UI-WEB", "Lobby.bkg.pkxprj/PelixVelkor.html", "Lobby.pkxprj/controls/BaseObjectsRSL.swf"},
      {"Norvane App", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    for (const char* stale : {"Lobby.pkxprj", "Lobby.bkg.pkxprj", "Lobby.bkg"}) fs::remove_all(dir.file(stale));
    auto doc = RichProject(c.panel, {"Main"});
    AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 5);
    std::string package;
    if (!c.packageFile) std::ofstream(dir.file("Lobby.qvz")) << "the real package";
    if (c.packageFile) {
      CCompileLogWindow log;
      CProjectCompiler compiler(*doc, &log);
      ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
      package = ReadFile(dir.file(c.packageFile));
      ASSERT_FALSE(package.empty());
    }
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.RunQuietBackup();
    EXPECT_FALSE(compiler.IsQuietBackupRunning());
    EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
    for (const CString& line : log.GetLines()) EXPECT_EQ(line.Find("not built"), -1) << line.GetString();
    if (c.backupFolderFile) {
      EXPECT_TRUE(fs::exists(dir.file(c.backupFolderFile))) << Joined(Lines(log));
      EXPECT_TRUE(fs::exists(dir.file("Lobby.bkg.pkxprj.hash")));
      // The backup went into its folder; the real package is untouched.
      EXPECT_FALSE(fs::exists(dir.file("Lobby.bkg")));
      EXPECT_EQ(ReadFile(dir.file(c.packageFile)), package);
    } else {
      // No rack folder for the app panel: the backup stays beside the
      // project, and a package there stays as it was.
      EXPECT_TRUE(fs::exists(dir.file("Lobby.bkg"))) << Joined(Lines(log));
      EXPECT_FALSE(fs::exists(dir.file("Lobby.bkg.pkxprj")));
      EXPECT_EQ(ReadFile(dir.file("Lobby.qvz")), "the real package");
    }
    EXPECT_FALSE(fs::exists(dir.file("Lobby.bkg.qvz")));
    // Nor do the backup's working folders stay.
    EXPECT_FALSE(fs::exists(dir.file("Lobby.bkg.Odn")));
    EXPECT_FALSE(fs::exists(dir.file("Lobby.bkg.pnl")));
  }
}

// The project's themes: three installed themes, the second the project's.
// Without theme join only the project theme's element stays (numbered 0,
// the character after its end tag going with each removed one); with it
// every element keeps its number. The elements name the files packed from
// the installed themes' folders.
class PelixThemesTest : public PelixCompileTest {
 protected:
  // The text without the line breaks and indents between its tags.
  static std::string Tight(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '>') {
        out += '>';
        std::size_t next = i + 1;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\r' || text[next] == '\n')) ++next;
        if (next < text.size() && text[next] == '<') i = next - 1;
        continue;
      }
      out += text[i];
    }
    return out;
  }
  void SetUp() override {
    PelixCompileTest::SetUp();
    for (const char* title : {"Carbon", "Slate", "Dune"}) {
      const std::string folder = dir.file(std::string("Themes/") + title + " [System]");
      fs::create_directories(folder + "/fonts");
      std::ofstream(folder + "/" + title + ".xml") << "<Theme>" << title << "</Theme>";
      std::ofstream(folder + "/fonts/" + title + ".ttf") << "font";
    }
    const std::string base = dir.file("Themes");
    context.themes.installed = [base] {
      std::vector<qv::document::InstalledTheme> themes;
      for (const char* title : {"Carbon", "Slate", "Dune"})
        themes.emplace_back(CString(title) + ".xml",
                            CString((base + "/" + title + " [System]/" + title + ".xml").c_str()));
      return themes;
    };
  }

  std::unique_ptr<CPrjDoc> ThemedProject(const char* join, const char* projectTheme = "Slate.xml",
                                         std::vector<const char*> files = {"Carbon.xml", "Slate.xml", "Dune.xml"}) {
    auto doc = RichProject("PELIX-UI", {"Main"});
    CProperty* root = doc->GetProjectSWF().PropertyRoot;
    AddValue(root, "NumThemes", std::to_string(files.size()).c_str());
    AddValue(root, "ProjectTheme", projectTheme, 40);
    if (join) AddValue(root, "ProjectThemeJoin", join);
    CProperty* themes = root->AddChildProperty("Themes", "Themes", 0, 0);
    int uid = 0;
    for (const char* file : files) {
      CString label;
      label.Format("Theme uid=\"%d\"", uid);
      CProperty* item = themes->AddChildProperty(label, label, 0, 0);
      CString attributes;
      attributes.Format("uid=\"%d\" Type=\"Theme\"", uid);
      item->SetAttributes(attributes);
      AddValue(item, "Path", file);
      doc->SetProjectThemePath(file, uid++);
    }
    return doc;
  }

  static std::vector<std::string> Entries(const std::string& package) {
    std::vector<qv::zip::Entry> entries;
    EXPECT_TRUE(qv::zip::ListEntries(package, entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(PelixThemesTest, WithoutThemeJoinOnlyTheProjectThemeIsNumberedAndPacked) {
  auto doc = ThemedProject(nullptr);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(compiler.GetThemeJoin(), 0);
  const std::string package = dir.file("Lobby.pkxprj/Lobby.pkxp");
  const std::string env = Environment(package);
  EXPECT_NE(env.find("<NumThemes>1</NumThemes>"), std::string::npos) << env;
  EXPECT_NE(env.find("<ProjectTheme>0</ProjectTheme>"), std::string::npos) << env;
  EXPECT_NE(Tight(env).find("<Themes><Theme uid=\"0\" Type=\"Theme\"><Path>themes\\Slate [System]\\Slate.xml</Path>"
                            "</Theme></Themes>"),
            std::string::npos)
      << env;
  EXPECT_EQ(env.find("Carbon"), std::string::npos) << env;
  EXPECT_EQ(env.find("Dune"), std::string::npos) << env;
  const auto names = Entries(package);
  EXPECT_TRUE(Has(names, "swf/themes/Slate [System]/Slate.xml")) << Joined(names);
  EXPECT_TRUE(Has(names, "swf/themes/Slate [System]/fonts/Slate.ttf")) << Joined(names);
  for (const std::string& name : names) EXPECT_EQ(name.find("Carbon"), std::string::npos) << name;
  // The panel takes one theme best; the designer hears so.
  EXPECT_NE(Joined(Lines(log))
                .find("This project contains more than one theme. For optimal performance, a maximum "
                      "of one theme is recommended for this device type."),
            std::string::npos)
      << Joined(Lines(log));
}

TEST_F(PelixThemesTest, WithThemeJoinEveryThemeKeepsItsNumberAndFiles) {
  auto doc = ThemedProject("1");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(compiler.GetThemeJoin(), 1);
  const std::string package = dir.file("Lobby.pkxprj/Lobby.pkxp");
  const std::string env = Environment(package);
  EXPECT_NE(env.find("<NumThemes>3</NumThemes>"), std::string::npos) << env;
  EXPECT_NE(env.find("<ProjectTheme>1</ProjectTheme>"), std::string::npos) << env;
  int uid = 0;
  for (const char* title : {"Carbon", "Slate", "Dune"}) {
    CString element;
    element.Format("<Theme uid=\"%d\" Type=\"Theme\"><Path>themes\\%s [System]\\%s.xml</Path></Theme>", uid++, title,
                   title);
    EXPECT_NE(Tight(env).find(element.GetString()), std::string::npos) << element.GetString() << "\n" << env;
    const auto names = Entries(package);
    EXPECT_TRUE(Has(names, std::string("swf/themes/") + title + " [System]/" + title + ".xml")) << Joined(names);
  }
}

TEST_F(PelixThemesTest, APageThemeOutsideTheProjectsListFailsTheCompile) {
  auto doc = ThemedProject("1");
  CPrjItem* page = doc->FindPageByName("Main");
  mySWF& record = page->GetFlashContainer().GetPageRecord();
  if (!record.PropertyRoot) record.CreateRootProperty(page, "Page");
  AddValue(record.PropertyRoot, "ThemeID", "Gone.xml", 40);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const std::string all = Joined(Lines(log));
  EXPECT_NE(all.find("Themes referenced in the following pages were not specified in the project themes list:"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find(" ***Main: Gone.xml"), std::string::npos) << all;
  EXPECT_FALSE(fs::exists(dir.file("Lobby.pkxprj")));
}

// With the graphics option every listed page's picture lies in the
// report's "images" folder and its section shows it.
TEST_F(PelixCompileTest, ThePageReportWithGraphicsShowsEachPagesPicture) {
  auto doc = RichProject("PELIX-UI", {"Main", "*Popup"});
  AddValue(doc->FindPageByName("Main")->GetFlashContainer().GetPagePropertyTree(), "BackgroundColor", "#102030");
  const std::string reportPath = dir.file("Lobby.doc/Lobby.htm");
  qv::compile::DocReportOptions options;
  options.graphics = true;
  qv::compile::CDocumentationReport report(*doc, options, CString());
  // The progress window names each page pictured.
  struct Texts : qv::IProgressWndView {
    explicit Texts(std::vector<std::string>& seen) : m_seen(seen) {}
    void Changed(const CProgressWnd& window) override {
      if (!window.GetText().empty() && (m_seen.empty() || m_seen.back() != window.GetText()))
        m_seen.push_back(window.GetText());
    }
    std::vector<std::string>& m_seen;
  };
  std::vector<std::string> shown;
  context.progressViews = [&shown](CProgressWnd&) { return std::make_unique<Texts>(shown); };
  // A name the project no longer has ends the pictures.
  EXPECT_EQ(report.CapturePagePictures({"Main", "Gone", "Popup"}, reportPath.c_str(), true), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Generating Kelvo Graphics Project Document, please wait",
                                             "Processing page Main"}));
  shown.clear();
  EXPECT_EQ(report.CapturePagePictures({"Main", "Popup"}, reportPath.c_str(), true), 2);
  context.progressViews = {};
  EXPECT_EQ(shown, (std::vector<std::string>{"Generating Kelvo Graphics Project Document, please wait",
                                             "Processing page Main", "Processing page Popup"}));
  for (const char* page : {"Main", "Popup"}) {
    const std::string picture = dir.file(std::string("Lobby.doc/images/Lobby_") + page + ".jpg");
    EXPECT_EQ(report.PagePicturePath(reportPath.c_str(), page), CString(picture.c_str()));
    qv::image::Image image(1, 1);
    ASSERT_TRUE(qv::image::Load(picture, qv::image::Format::Unknown, image)) << picture;
    EXPECT_EQ(qv::image::SniffFormat(reinterpret_cast<const std::uint8_t*>(ReadFile(picture).data()), 4),
              qv::image::Format::Jpeg);
    const CSize size = doc->FindPageByName(page)->GetPageSize();
    EXPECT_EQ(image.Width(), size.cx) << page;
    EXPECT_EQ(image.Height(), size.cy) << page;
  }
  EXPECT_FALSE(fs::exists(dir.file("Lobby.doc/images/Lobby_Gone.jpg")));
  // The progress window of the walk is gone again.
  EXPECT_FALSE(doc->IsProgressShown());
  EXPECT_EQ(doc->GetProgressWindow(), nullptr);
  // The page made no view of its own that stays.
  EXPECT_EQ(doc->FindPageByName("Main")->GetView(), nullptr);
  ASSERT_EQ(report.BuildPageReport({"Main", "Popup"}, reportPath.c_str(), true), 0);
  const std::string html = ReadFile(reportPath);
  EXPECT_NE(html.find("<b>Page: Main</b> \t\t\t\t</td> </tr> <tr class=\"titleblock\"> <td colspan=\"2\"></td> </tr> "
                      "</table><p><img src=\".\\images\\Lobby_Main.jpg\" border='1'> <p>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<p><img src=\".\\images\\Lobby_Popup.jpg\" border='1'> <p>"), std::string::npos) << html;
}

// The project theme must be one of the theme items' paths ("0" always
// passes), and a number must be below the number of themes; else the
// compile fails at its set-up with the error, writing nothing.
TEST_F(PelixThemesTest, TheProjectThemeIsCheckedAgainstTheThemeItems) {
  struct Case {
    const char* projectTheme;
    std::vector<const char*> files;
    const char* error;  // null: the compile succeeds
  };
  const Case cases[] = {
      {"Gone.xml",
       {"Carbon.xml", "Slate.xml"},
       "Invalid Project Theme specified. \"Gone.xml\" is not present in the project themes list."},
      {"5", {"Carbon5.xml", "Slate.xml"}, "Invalid Project Theme specified. \"5\" is not in Project list."},
      {"1", {"Carbon1.xml", "Slate.xml"}, nullptr},
      {"0", {"Carbon.xml", "Slate.xml"}, nullptr},
      {"Slate.xml", {"Carbon.xml", "Slate.xml"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projectTheme);
    fs::remove_all(dir.file("Lobby.pkxprj"));
    auto doc = ThemedProject("1", c.projectTheme, c.files);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    const std::string all = Joined(Lines(log));
    if (c.error) {
      EXPECT_EQ(result, 0) << all;
      EXPECT_NE(all.find(c.error), std::string::npos) << all;
      EXPECT_FALSE(fs::exists(dir.file("Lobby.pkxprj")));
    } else {
      EXPECT_EQ(result, 1) << all;
      EXPECT_EQ(all.find("Invalid Project Theme"), std::string::npos) << all;
    }
  }
}

// The environment names the character set of the program's code page.
TEST_F(PelixCompileTest, TheCharacterEncodingIsTheCodePagesBodyCharacterSet) {
  const std::pair<int, const char*> cases[] = {{1252, "iso-8859-1"}, {932, "iso-2022-jp"}, {949, "ks_c_5601-1987"}};
  const int before = qv::GetAnsiCodePage();
  for (const auto& [codePage, charset] : cases) {
    SCOPED_TRACE(codePage);
    ASSERT_TRUE(qv::SetAnsiCodePage(codePage));
    auto doc = RichProject("PELIX-UI", {"Main"});
    AddValue(doc->GetProjectSWF().PropertyRoot, "CharacterEncoding", "utf-8");
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    qv::SetAnsiCodePage(before);
    ASSERT_EQ(result, 1) << Joined(Lines(log));
    const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
    EXPECT_NE(env.find(std::string("<CharacterEncoding>") + charset + "</CharacterEncoding>"), std::string::npos)
        << env;
  }
}

// The quiet backup keeps the themes as a compile of the project would.
TEST_F(PelixThemesTest, AQuietBackupKeepsTheThemesAsTheCompileDoes) {
  for (const char* join : {static_cast<const char*>(nullptr), "1"}) {
    SCOPED_TRACE(join ? join : "no join");
    fs::remove_all(dir.file("Lobby.bkg.pkxprj"));
    auto doc = ThemedProject(join);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.RunQuietBackup();
    EXPECT_EQ(compiler.GetThemeJoin(), join ? 1 : 0);
    const std::string env = Environment(dir.file("Lobby.bkg.pkxprj/Lobby.pkxp"));
    EXPECT_NE(env.find(join ? "<NumThemes>3</NumThemes>" : "<NumThemes>1</NumThemes>"), std::string::npos) << env;
  }
}

namespace {

// Every file below the folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file())
      files[name] = ReadFile(entry.path().string());
    else if (entry.is_directory() && fs::is_empty(entry.path()))
      files[name + "/"] = "";
  }
  return files;
}

std::string Differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::string out;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end())
      out += "gone: " + name + "\n";
    else if (it->second != bytes)
      out += "changed: " + name + "\n";
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) out += "new: " + name + "\n";
  return out;
}

}  // namespace

// A compile cancelled at any point, or one that fails, leaves the output
// of the compile before it as it was, file for file, on each of the three
// racks, and no working files; the Kelvo Object definitions beside the
// project are replaced only by a compile that succeeds.
TEST_F(PelixCompileTest, ACancelledOrFailedCompileLeavesThePreviousOutputOfEachRack) {
  for (const char* panel : {"PELIX-UI", "PELIX-UI-WEB", "Norvane App"}) {
    SCOPED_TRACE(panel);
    fs::remove_all(dir.file("out"));
    fs::create_directories(dir.file("out"));
    auto doc = RichProject(panel, {"Main", "Lights"}, "out/Lobby.qvp");
    AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 5);
    {
      CCompileLogWindow log;
      CProjectCompiler compiler(*doc, &log);
      ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    }
    auto before = FolderFiles(dir.file("out"));
    // The definitions beside the project are output the designer keeps
    // too.
    ASSERT_EQ(before.count("Lobby.zkgd"), 1u);
    ASSERT_EQ(before.count("Lobby_Main_Lights.ced"), 1u);
    AddKelvoObject(*doc->FindPageByName("Lights"), 2, "Button", "Fan", 6);
    int cancelled = 0;
    for (int pumps : {0, 1, 2, 3, 4, 6, 8, 12}) {
      SCOPED_TRACE(pumps);
      CCompileLogWindow log;
      CancelAfter progress(pumps);
      CProjectCompiler compiler(*doc, &log, &progress);
      // A compile that asks fewer times than that ends before the cancel:
      // its output is the one the next cancel must leave.
      if (compiler.RunCompile(FALSE, FALSE) == 1) {
        before = FolderFiles(dir.file("out"));
        continue;
      }
      ++cancelled;
      EXPECT_TRUE(Has(Lines(log), "---------- Canceled ----------")) << Joined(Lines(log));
      EXPECT_EQ(Differences(before, FolderFiles(dir.file("out"))), "");
    }
    EXPECT_GE(cancelled, 2);
    // A compile that fails (two controls of one Kelvo Object ID) leaves it
    // too.
    AddKelvoObject(*doc->FindPageByName("Lights"), 3, "Slider", "Level", 5);
    CCompileLogWindow log;
    EXPECT_EQ(CProjectCompiler(*doc, &log).RunCompile(FALSE, FALSE), 0);
    EXPECT_TRUE(Has(Lines(log), "---------- Failed ----------")) << Joined(Lines(log));
    EXPECT_EQ(Differences(before, FolderFiles(dir.file("out"))), "");
  }
}

namespace {

// A wave file of 8-bit mono samples at 1000 bytes a second: its length in
// milliseconds is its number of samples.
void WriteWave(const std::string& path, std::uint32_t samples) {
  std::string bytes = "RIFF";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  u32(36 + samples);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(1000);  // samples a second
  u32(1000);  // bytes a second
  u16(1);
  u16(8);
  bytes += "data";
  u32(samples);
  bytes += std::string(samples, '\x80');
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// The project's sounds, in the project's working folder: one of more than
// 11000 ms, and one whose length cannot be read, are named in warnings;
// 11000 ms and "<None>" pass. The compile goes on; the sound elements are
// numbered in their order.
TEST_F(PelixCompileTest, SoundsLongerThanTheLimitOrOfUnknownLengthAreNamedInWarnings) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  CProperty* root = doc->GetProjectSWF().PropertyRoot;
  const std::string sounds = dir.file("temp/Pelix/Lobby/sounds");
  fs::create_directories(sounds);
  WriteWave(sounds + "/ok.wav", 11000);
  WriteWave(sounds + "/long.wav", 11001);
  std::ofstream(sounds + "/broken.wav") << "no wave";
  for (const char* value : {"ok.wav", "long.wav", "broken.wav", "<None>", "ok.wav"}) AddValue(root, "Sound", value, 47);
  CCompileLogWindow log;
  FoldersHost host(dir.file("temp"));
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const std::string text = Joined(Lines(log));
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("The sound file long.wav is longer than 10 seconds, which is the maximum length allowed. Please "
                  "choose another sound file."),
            1u)
      << text;
  EXPECT_EQ(count("The sound file broken.wav encountered an error and its length cannot be determined by Quorvel. "
                  "Please choose another sound file."),
            1u)
      << text;
  EXPECT_EQ(count("The sound file ok.wav"), 0u) << text;
  EXPECT_EQ(count("The sound file <None>"), 0u) << text;
  // All three are in the package; the environment numbers the sound
  // elements in their order.
  // (The same sound twice is one element with one number.)
  const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  std::string numbered;
  for (std::size_t at = env.find("<Sound "); at != std::string::npos; at = env.find("<Sound ", at + 1))
    numbered += env.substr(at, env.find("</Sound>", at) + 8 - at) + "\n";
  EXPECT_EQ(numbered,
            "<Sound uid=\"0\" Type=\"Sound\">sounds\\ok.wav</Sound>\n"
            "<Sound uid=\"1\" Type=\"Sound\">sounds\\long.wav</Sound>\n"
            "<Sound uid=\"2\" Type=\"Sound\">sounds\\broken.wav</Sound>\n"
            "<Sound uid=\"3\" Type=\"Sound\"></Sound>\n"
            "<Sound uid=\"0\" Type=\"Sound\">sounds\\ok.wav</Sound>\n");
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Lobby.pkxprj/Lobby.pkxp"), entries));
  int packed = 0;
  for (const auto& e : entries) packed += e.name.rfind("swf/sounds/", 0) == 0;
  EXPECT_EQ(packed, 3);
}

// The control libraries: the shared library named in any folder, or no
// path, is the system controls' one, listed once; a missing library is
// named, the first one replaced by the shared library; the 4 inch racks
// load "container4.swf".
TEST_F(PelixCompileTest, LibrariesFallBackToTheSharedLibraryAndTheSmallRacksLoadTheirContainer) {
  std::ofstream(dir.file("Pelix/SysCtrls/container4.swf")) << "container4";
  const struct {
    const char* panel;
    std::vector<std::string> paths;
    std::vector<std::string> written;
    std::vector<std::string> warnings;
    const char* container;
  } cases[] = {
      {"HMDX-4SM",
       {"", "C:/old/BaseObjectsRSL10.swf", "/nowhere/Extra.swf"},
       {"controls\\BaseObjectsRSL.swf", "controls\\BaseObjectsRSL.swf", ""},
       {"Unknown Flash Library file specified, \"/nowhere/Extra.swf\"."},
       "swf/container4.swf"},
      {"PELIX-UI",
       {"/nowhere/Main.swf"},
       {"controls\\BaseObjectsRSL.swf"},
       {"Unknown Flash Library file specified, \"/nowhere/Main.swf\". Using default."},
       "swf/container10.swf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    fs::remove_all(dir.file("out"));
    fs::create_directories(dir.file("out"));
    auto doc = RichProject(c.panel, {"Main"}, "out/Lobby.qvp");
    CProperty* root = doc->GetProjectSWF().PropertyRoot;
    root->FindPropertyByName("NumLibraries", 1)->SetValue(std::to_string(c.paths.size()).c_str());
    CProperty* libraries = root->FindPropertyByName("Libraries", 1);
    libraries->GetChildAt(0)->FindPropertyByName("Path", 1)->SetValue(c.paths[0].c_str());
    for (std::size_t i = 1; i < c.paths.size(); ++i) {
      CProperty* library = libraries->AddChildProperty("Library", "Library", 0, 0);
      library->SetAttributes(("uid=\"" + std::to_string(i) + "\" Type=\"Library\"").c_str());
      AddValue(library, "Path", c.paths[i].c_str());
    }
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string text = Joined(Lines(log));
    for (const std::string& warning : c.warnings) EXPECT_NE(text.find(warning), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown Flash Library"), text.rfind("Unknown Flash Library")) << "one warning\n" << text;
    // The package: its libraries' paths, the shared library once, the
    // container.
    std::string package = dir.file("out/Lobby.pkxprj/Lobby.pkxp");
    if (!fs::exists(package)) package = dir.file("out/Lobby.qvz");
    const std::string env = Environment(package);
    for (std::size_t i = 0; i < c.written.size(); ++i) {
      const std::string element = "<Library uid=\"" + std::to_string(i) + "\" Type=\"Library\">";
      const std::size_t at = env.find(element);
      ASSERT_NE(at, std::string::npos) << element << "\n" << env;
      const std::size_t path = env.find("<Path>", at);
      EXPECT_EQ(env.substr(path, env.find("</Path>", path) + 7 - path), "<Path>" + c.written[i] + "</Path>") << env;
    }
    std::vector<qv::zip::Entry> entries;
    ASSERT_TRUE(qv::zip::ListEntries(package, entries)) << package;
    int shared = 0;
    bool container = false;
    for (const auto& e : entries) {
      shared += e.name == "swf/controls/BaseObjectsRSL.swf";
      container = container || e.name == c.container;
    }
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(container) << c.container;
  }
}

// More sounds than the project's sound list may hold fail the compile with
// the list's maximum; the previous package stays.
TEST_F(PelixCompileTest, MoreSoundsThanTheListHoldsFailTheCompile) {
  auto doc = RichProject("PELIX-UI", {"Main"});
  CProperty* root = doc->GetProjectSWF().PropertyRoot;
  const std::string sounds = dir.file("temp/Pelix/Lobby/sounds");
  fs::create_directories(sounds);
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteWave(sounds + "/" + name, 500);
  AddValue(root, "NumSounds", "2")->Schema().maxOccurs = "2";
  AddValue(root, "Sound", "a.wav", 47);
  AddValue(root, "Sound", "b.wav", 47);
  FoldersHost host(dir.file("temp"));
  {
    CCompileLogWindow log;
    ASSERT_EQ(CProjectCompiler(*doc, &log, nullptr, &host).RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  }
  const std::string previous = ReadFile(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  AddValue(root, "Sound", "c.wav", 47);
  CCompileLogWindow log;
  EXPECT_EQ(CProjectCompiler(*doc, &log, nullptr, &host).RunCompile(FALSE, FALSE), 0);
  const std::string text = Joined(Lines(log));
  EXPECT_NE(text.find("The number of sounds exceeds the maximum of 2. Reduce the number of sounds to 2"),
            std::string::npos)
      << text;
  EXPECT_EQ(ReadFile(dir.file("Lobby.pkxprj/Lobby.pkxp")), previous);
}

// A page's theme (its name in the tree) is written as its place in the
// project's theme list; the environment gives it the number of the theme
// entry that names that theme under theme join, else 0 (a page of another
// theme than the project's joins the themes by itself).
TEST_F(PelixThemesTest, APagesThemeIdBecomesItsThemeEntrysNumber) {
  const struct {
    const char* join;
    const char* projectTheme;
    const char* written;
  } cases[] = {{"1", "Dune.xml", "<ThemeID>1</ThemeID>"},
               {nullptr, "Carbon.xml", "<ThemeID>1</ThemeID>"},
               {nullptr, "Dune.xml", "<ThemeID>0</ThemeID>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.join ? "join " : "") + c.projectTheme);
    // The entries in the order Carbon, Dune, Slate; the project's list in
    // the order Carbon, Slate, Dune: the page's theme is its third name
    // and entry 1's path.
    auto doc = ThemedProject(c.join, c.projectTheme, {"Carbon.xml", "Dune.xml", "Slate.xml"});
    doc->SetProjectThemePath("Slate.xml", 1);
    doc->SetProjectThemePath("Dune.xml", 2);
    CPrjItem* page = doc->FindPageByName("Main");
    mySWF& record = page->GetFlashContainer().GetPageRecord();
    if (!record.PropertyRoot) record.CreateRootProperty(page, "Page");
    AddValue(record.PropertyRoot, "ThemeID", "Dune.xml", 40);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
    const std::size_t pageAt = env.find("<Page uid=\"1\"");
    ASSERT_NE(pageAt, std::string::npos) << env;
    EXPECT_NE(env.find(c.written, pageAt), std::string::npos) << env.substr(pageAt);
  }
}

// The pages' texts: a subpage one pixel wider than the panel is named (one
// as large passes); an object named with runs of dashes is commented with
// single ones; a page without objects has no children element.
TEST_F(PelixCompileTest, PageTextsNameLargeSubpagesCommentObjectsAndLeaveEmptyPagesBare) {
  auto doc = RichProject("PELIX-UI", {"Main", "Empty", "*Fits", "*Wide"});
  const CPrjData* data = doc->GetPrjData();
  doc->FindPageByName("Fits")->SetPageSize(data->m_nPageWidth, data->m_nPageHeight);
  doc->FindPageByName("Wide")->SetPageSize(data->m_nPageWidth + 1, data->m_nPageHeight);
  AddKelvoObject(*doc->FindPageByName("Main"), 1, "A--B---C", "Lights", 5);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const std::string text = Joined(Lines(log));
  EXPECT_NE(text.find("The Sub page Wide size is bigger than panel size."), std::string::npos) << text;
  EXPECT_EQ(text.find("The Sub page Fits"), std::string::npos) << text;
  const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  EXPECT_NE(env.find("<!-- Name [ A-B-C ] -->"), std::string::npos) << env;
  EXPECT_NE(env.find("<Page uid=\"2\" Name=\"Empty\" />"), std::string::npos) << env;
}

namespace {

// The environment's text from its start through the first line after the
// version.
std::string HeadOf(const std::string& env) {
  const std::size_t version = env.find("</VersionNumber>");
  if (version == std::string::npos) return env.substr(0, env.find("\r\n", env.find("</PanelType>")) + 2);
  return env.substr(0, env.find("\r\n", env.find("\r\n", version) + 2) + 2);
}

}  // namespace

// The panel type the project was made for follows the version, also when
// the project names no device; the device's name (the second one for a
// custom device) is added, and an element the tree held gives way to it.
TEST_F(PelixCompileTest, ThePanelTypeFollowsTheVersionWithTheDevicesName) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;
    bool version;
    const char* head;
  } cases[] = {
      {"no device", {}, true, "<Norvane>\r\n<VersionNumber>2.0</VersionNumber>\r\n<PanelType>PELIX-UI</PanelType>\r\n"},
      {"a device",
       {{"DeviceName", "Wall 7"}},
       true,
       "<Norvane>\r\n<VersionNumber>2.0</VersionNumber>\r\n<PanelType>PELIX-UI-Wall 7</PanelType>\r\n"},
      {"a custom device",
       {{"DeviceName", "Custom"}, {"DeviceName2", "Lobby Wall"}},
       true,
       "<Norvane>\r\n<VersionNumber>2.0</VersionNumber>\r\n<PanelType>PELIX-UI-Lobby Wall</PanelType>\r\n"},
      {"an element of its own",
       {{"PanelType", "Old"}, {"DeviceName", "Desk"}},
       true,
       "<Norvane>\r\n<VersionNumber>2.0</VersionNumber>\r\n<PanelType>PELIX-UI-Desk</PanelType>\r\n"},
      // At the very start without a version.
      {"no version", {}, false, "<Norvane>\r\n\r\n<PanelType>PELIX-UI</PanelType><FirstToLoad>1</FirstToLoad>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.file("Lobby.pkxprj"));
    auto doc = RichProject("PELIX-UI", {"Main"});
    CProperty* root = doc->GetProjectSWF().PropertyRoot;
    if (!c.version) root->DeleteChild(root->FindPropertyByName("VersionNumber", 1));
    for (const auto& [name, value] : c.values) AddValue(root, name, value);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
    EXPECT_EQ(HeadOf(env), c.head) << env;
    EXPECT_EQ(env.find("<PanelType>"), env.rfind("<PanelType>")) << "one element\n" << env;
    if (const CProperty* type = root->FindPropertyByName("PanelType", 1); type && c.values.size() > 1) {
      EXPECT_EQ(type->GetValue(), CString("PELIX-UI-Desk"));
    }
  }
}

// The Pelix runtime's own files are named in one error, each where it is
// looked for, when the container or one of the rack's installers is
// missing; the compile stops before its pages and the previous package
// stays. A missing shared library alone is only its warning.
TEST_F(PelixCompileTest, MissingRuntimeFilesAreNamedInOneErrorWithWhereTheyAreLookedFor) {
  const std::string system = dir.file("Pelix/SysCtrls");
  const std::string support = dir.file("Pelix/PelixVelkor");
  const struct {
    const char* panel;
    std::vector<std::string> removed;
    const char* error;  // null: the compile ends well
  } cases[] = {
      {"PELIX-UI",
       {"SysCtrls/container10.swf", "SysCtrls/controls/BaseObjectsRSL.swf", "PelixVelkor/NorvaneVelkor installer.air"},
       "The Pelix runtime files this project needs are not installed on this machine: \"{S}/container10.swf\", "
       "\"{S}/controls/BaseObjectsRSL.swf\", \"{P}/NorvaneVelkor installer.air\"."},
      {"PELIX-UI",
       {"PelixVelkor/NorvaneVelkor installer.exe"},
       "The Pelix runtime files this project needs are not installed on this machine: "
       "\"{P}/NorvaneVelkor installer.exe\"."},
      {"PELIX-UI-WEB",
       {"PelixVelkor/PelixVelkor.html"},
       "The Pelix runtime files this project needs are not installed on this machine: \"{P}/PelixVelkor.html\"."},
      // The web rack takes no installer, nor the panel rack the page.
      {"PELIX-UI-WEB", {"PelixVelkor/NorvaneVelkor installer.exe", "PelixVelkor/NorvaneVelkor installer.air"}, nullptr},
      {"PELIX-UI", {"PelixVelkor/PelixVelkor.html", "SysCtrls/controls/BaseObjectsRSL.swf"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " without " + c.removed[0]);
    for (const char* file :
         {"SysCtrls/container10.swf", "SysCtrls/controls/BaseObjectsRSL.swf", "PelixVelkor/NorvaneVelkor installer.exe",
          "PelixVelkor/NorvaneVelkor installer.air", "PelixVelkor/PelixVelkor.html"})
      std::ofstream(dir.file(std::string("Pelix/") + file)) << "stand-in";
    for (const std::string& file : c.removed) fs::remove(dir.file("Pelix/" + file));
    for (const char* stale : {"Lobby.pkxprj", "Lobby.qvz"}) fs::remove_all(dir.file(stale));
    std::ofstream(dir.file("Lobby.qvz")) << "the previous package";
    auto doc = RichProject(c.panel, {"Main"});
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    const std::string text = Joined(Lines(log));
    EXPECT_EQ(text.find("Failed to copy"), std::string::npos) << text;
    if (!c.error) {
      EXPECT_EQ(result, 1) << text;
      EXPECT_EQ(text.find("runtime files"), std::string::npos) << text;
      continue;
    }
    std::string error = c.error;
    for (std::size_t at; (at = error.find("{S}")) != std::string::npos;) error.replace(at, 3, system);
    for (std::size_t at; (at = error.find("{P}")) != std::string::npos;) error.replace(at, 3, support);
    EXPECT_EQ(result, 0) << text;
    EXPECT_TRUE(Has(Lines(log), "    [ error ]: " + error)) << text;
    EXPECT_EQ(text.find("runtime files"), text.rfind("runtime files")) << "one error\n" << text;
    EXPECT_EQ(text.find("[1/1] Main"), std::string::npos) << text;
    EXPECT_EQ(ReadFile(dir.file("Lobby.qvz")), "the previous package");
  }
}

// Drawing objects that came onto a rich page are not in its text: each one
// is named in a warning with its page, and the page's controls compile.
TEST_F(PelixCompileTest, DrawingObjectsOnARichPageAreNamedInWarningsAndLeftOut) {
  auto doc = RichProject("PELIX-UI", {"Main", "Lights"});
  CPrjItem* main = doc->FindPageByName("Main");
  AddKelvoObject(*main, 1, "Button", "Lights", 5);
  auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
  button->SetObjectName("Fan");
  main->GetObjectList()->AddTail(button);
  doc->FindPageByName("Lights")->GetObjectList()->AddTail(new CBorder(CRect(0, 20, 90, 40), TRUE));
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines,
                  "    [ warning ]: [Main]:[Fan]:The Button object is not a Kelvo Graphics control and is left out "
                  "of the compiled page."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines,
                  "    [ warning ]: [Lights]:[Border]:The Border object is not a Kelvo Graphics control and is left "
                  "out of the compiled page."))
      << Joined(lines);
  // With the page's warning that it has no default focus object.
  EXPECT_EQ(compiler.GetWarningCount(), 3) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  const std::string env = Environment(dir.file("Lobby.pkxprj/Lobby.pkxp"));
  EXPECT_NE(env.find("<!-- Name [ Button ] -->"), std::string::npos) << env;
  EXPECT_EQ(env.find("Fan"), std::string::npos) << env;
}

// The app's compile names only what it wrote: its package when it made
// one, the project archive when there was an output folder to pack; a
// compile that gives the package nothing says so, and leaves no archive of
// an earlier compile to pass for its own.
TEST_F(PelixCompileTest, TheAppCompileNamesOnlyTheFilesItWrote) {
  struct Case {
    const char* what;
    bool controls;      // a rich control on the first page
    bool outputFolder;  // a "Lobby.Pelix" folder with a file
  };
  const Case cases[] = {
      {"a control", true, false},
      {"a control and an output folder", true, true},
      {"nothing for the package", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* stale : {"Lobby.qvz", "Lobby_Project.zip", "Lobby_Project.Pelixz"}) fs::remove(dir.file(stale));
    fs::remove_all(dir.file("Lobby.Pelix"));
    std::ofstream(dir.file("Lobby_Project.zip")) << "earlier";
    std::ofstream(dir.file("Lobby_Project.Pelixz")) << "earlier";
    if (c.outputFolder) {
      fs::create_directories(dir.file("Lobby.Pelix/images"));
      std::ofstream(dir.file("Lobby.Pelix/images/a.png")) << "png";
    }
    std::unique_ptr<CPrjDoc> doc;
    if (c.controls) {
      doc = RichProject("Norvane App", {"Main"});
      AddKelvoObject(*doc->FindPageByName("Main"), 1, "Button", "Lights", 5);
    } else {
      // The room demo's drawing objects: nothing of them is a control.
      doc = Project("Norvane App", {});
      qv::demo::BuildRoomControlDemo(*doc);
    }
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const auto lines = Lines(log);
    std::vector<std::string> outputs;
    for (const std::string& line : lines)
      if (line.rfind("    [ output ]: ", 0) == 0) outputs.push_back(line.substr(16));
    std::vector<std::string> expected;
    if (c.controls) expected.push_back(dir.file("Lobby.qvz"));
    if (c.outputFolder) expected.push_back(dir.file("Lobby_Project.zip"));
    EXPECT_EQ(outputs, expected) << Joined(lines);
    for (const std::string& output : expected) EXPECT_TRUE(fs::is_regular_file(output)) << output;
    EXPECT_EQ(fs::exists(dir.file("Lobby.qvz")), c.controls);
    EXPECT_EQ(fs::exists(dir.file("Lobby_Project.zip")), c.outputFolder);
    EXPECT_EQ(fs::exists(dir.file("Lobby_Project.Pelixz")), c.outputFolder);
    if (c.outputFolder) {
      std::vector<qv::zip::Entry> entries;
      ASSERT_TRUE(qv::zip::ListEntries(dir.file("Lobby_Project.zip"), entries));
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].name, "images/a.png");
    }
    EXPECT_EQ(Has(lines, "    [ warning ]: No package was written: nothing of the project goes into " +
                             dir.file("Lobby.qvz") + "."),
              !c.controls)
        << Joined(lines);
  }
}
