// Compiled-package import: packages are outside input; a refused or
// damaged package, one without its environment file and one whose project
// cannot be made leave nothing behind, each with its line in the output.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "qvapp/app.h"
#include "qvpanelcaps/pnl.h"
#include "qvdocument/doctemplate.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/soundobj.h"
#include "qvprogress/progresswnd.h"
#include "qvziptest/handmadezip.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

// A test puts a package on disk, sets chosen to it, runs OnImportProjectPackage and then checks
// the output lines, the application's project list and the folders beside the package.
// WritePackage does the first two steps; tests that make their archive another way set chosen
// themselves.
class PackageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    // The chooser reads chosen when the import asks, so a test can set it any time before that and
    // change it between imports.
    shell->SetPackageChooser([this](const CString&) { return chosen; });
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    // The open projects are closed first, while the shell and the template still exist; that loop
    // ends because closing a project takes it off the application's list. Then the shell gives up
    // its pointer to the template, a member of this fixture, before it is destroyed.
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // A package of the entries (name, text).
  std::string WritePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = File(name);
    qv::zip::Writer writer;
    EXPECT_TRUE(writer.Open(path));
    for (const auto& [entry, text] : entries)
      EXPECT_TRUE(writer.AddBytes(entry, text.data(), text.size(), std::time(nullptr)));
    EXPECT_TRUE(writer.Close());
    // The package written last is the one the next import takes.
    chosen = CString(path.c_str());
    return path;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
    return lines;
  }
  // Looks through all lines since the last Clear, so a test that imports more than once must clear
  // the output in between or it may find an earlier import's line.
  bool Has(const std::string& text) {
    for (const std::string& line : Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  // Without a value it stands for Cancel in the chooser.
  std::optional<CString> chosen;
};

TEST_F(PackageTest, CancelEndsTheImportWithItsLine) {
  // No package was written, so chosen is still empty and the import ends at the chooser.
  shell->OnImportProjectPackage();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---------- Begin QVZ Import ----------",
                                               "!!! QVZ Import termintated by user !!!"}));
  // The importing flag must be down again after an early end as well.
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
}

TEST_F(PackageTest, ARefusedOrDamagedPackageLeavesNothingBehind) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* reason;
  } cases[] = {
      {"escape.qvz",
       {{"swf/Environment.xml", "<Project/>"}, {"../outside.txt", "x"}},
       "The entry name ../outside.txt leaves the target folder; it is not extracted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePackage(c.name, c.entries);
    shell->Output().Clear();
    shell->OnImportProjectPackage();
    EXPECT_TRUE(Has(c.reason));
    EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
    // The stem names the folder an import would make: escape.qvz would be unpacked into escape.
    const std::string title = fs::path(c.name).stem().string();
    EXPECT_FALSE(fs::exists(File(title)));
  }
  // From the folder escape, "../outside.txt" would land here, beside the package.
  EXPECT_FALSE(fs::exists(File("outside.txt")));
  // Not an archive at all.
  std::ofstream(File("garbage.qvz")) << "not a zip archive";
  chosen = Path("garbage.qvz");
  shell->Output().Clear();
  shell->OnImportProjectPackage();
  EXPECT_TRUE(Has("[ ERROR! ]"));
  EXPECT_TRUE(Has("Nothing was imported."));
  EXPECT_FALSE(fs::exists(File("garbage")));
  // Larger than the bound.
  shell->SetArchiveLimits(4, 1000);
  WritePackage("big.qvz", {{"swf/Environment.xml", "<Project><PanelType>QLT-5000</PanelType></Project>"}});
  shell->Output().Clear();
  shell->OnImportProjectPackage();
  // The environment text is 50 characters long, which breaks the bound for one entry although the
  // total stays under 1000.
  EXPECT_TRUE(
      Has("[ ERROR! ] The entry swf/Environment.xml declares 50 bytes; at most 4 are unpacked from one entry. "
          "Nothing was imported."));
  EXPECT_FALSE(fs::exists(File("big")));
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
}

TEST_F(PackageTest, APackageWithoutItsEnvironmentFileIsNotAKelvoGraphicsPackage) {
  // An Environment.xml at the top of the package does not count; it has to be in the swf folder.
  WritePackage("plain.qvz", {{"readme.txt", "hello"}, {"Environment.xml", "<Project/>"}});
  shell->OnImportProjectPackage();
  const std::string expected = "File Read Error! Only Kelvo Graphic .qvz can be imported. File \"" +
                               File("plain/swf/Environment.xml") + "\" is missing";
  EXPECT_TRUE(Has(expected));
  EXPECT_FALSE(fs::exists(File("plain")));
  // A damaged environment file counts as missing.
  WritePackage("broken.qvz", {{"swf/Environment.xml", "<Project><PanelType>"}});
  shell->OnImportProjectPackage();
  EXPECT_TRUE(Has("File Read Error!"));
  EXPECT_FALSE(fs::exists(File("broken")));
}

TEST_F(PackageTest, AnApplicationPackageNamesItsApplicationAndNoProjectIsKeptWithoutItsPanelType) {
  // Info holds a PanelType too, and it comes first; the one directly below the root is the one
  // used. Its text is split in two: "Norvane App" is the panel type in the message below and
  // "MyApp" the application's name.
  WritePackage("app.qvz", {{"swf/Environment.xml",
                            "<Project><Info><PanelType>Project</PanelType></Info>"
                            "<PanelType>Norvane App MyApp</PanelType><PageCount>3</PageCount></Project>"}});
  shell->OnImportProjectPackage();
  // The name is kept although the import fails later on.
  EXPECT_STREQ(shell->GetImportedAppName(), "MyApp");
  // No theme is installed here, so no Kelvo Graphics project can be made
  // for the app panel.
  EXPECT_TRUE(Has("ERROR! Failed to create new project for panel type 'Norvane App'."));
  EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
  for (const auto& l : Lines()) std::printf("LINE %s\n", std::string(l).c_str());
  EXPECT_FALSE(fs::exists(File("app")));
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

TEST_F(PackageTest, APackageWhoseProjectIsOpenChangesNothing) {
  fs::create_directories(File("demo"));
  // The open project lies exactly where demo.qvz would put its own: in the folder demo, under the
  // name demo.qvp.
  const CString project = WriteDemoProject("demo/demo.qvp");
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  WritePackage("demo.qvz", {{"swf/Environment.xml", "<Project><PanelType>QLT-5000</PanelType></Project>"}});
  shell->OnImportProjectPackage();
  // Reported (here, with no frame, on the error output), not shown.
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(ErrorText(), "quorvel: Project with the name \"" + File("demo/demo.qvp") +
                             "\" is already loaded. Please close this project then try again.\n");
  EXPECT_EQ(Lines().back(), "!!! QVZ Import termintated !!!");
  // The folder itself belongs to the open project and stays, so the test looks for the unpacked
  // swf folder inside it.
  EXPECT_FALSE(fs::exists(File("demo/swf")));
}

TEST_F(PackageTest, APackageOverTheUnpackingLimitsIsRefusedAndNothingOfItIsWritten) {
  // Deflated zeros: two entries that unpack to 300 MiB together, and more
  // entries than any unpacker takes.
  const std::string huge = File("huge.qvz");
  // Each large entry is 157286400 bytes, below the bound for a single entry; together they make
  // 314572800, over the 268435456 allowed for the whole. So this case meets the bound on the sum.
  ASSERT_TRUE(
      qvziptest::WriteZeroArchive(huge, {{"swf/Environment.xml", 10}, {"a.bin", 150u << 20}, {"b.bin", 150u << 20}}));
  const std::string many = File("many.qvz");
  {
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open(many));
    ASSERT_TRUE(writer.AddBytes("swf/Environment.xml", "<Project/>", 10, 0));
    // With the environment file that makes 10001 entries, one over the limit.
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(writer.AddBytes("swf/" + std::to_string(i), "", 0, 0));
    ASSERT_TRUE(writer.Close());
  }
  const struct {
    std::string path, reason;
  } cases[] = {
      {huge, "The archive " + huge + " unpacks to more than 268435456 bytes."},
      {many, "The archive " + many + " holds 10001 entries; at most 10000 are unpacked."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    chosen = CString(c.path.c_str());
    shell->Output().Clear();
    shell->OnImportProjectPackage();
    EXPECT_TRUE(Has("[ ERROR! ] " + c.reason + " Nothing was imported."));
    EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
    for (const auto& l : Lines()) std::printf("LINE %s\n", std::string(l).c_str());
    EXPECT_FALSE(fs::exists(fs::path(c.path).replace_extension()));
  }
}

TEST_F(PackageTest, APackageIsUnpackedStraightToDiskWithoutBeingHeldInMemory) {
  // Measured in a process of its own, whose peak memory is this import's.
  if (!qvtest::IsCopyOfTestProgram()) {
    EXPECT_EQ(
        qvtest::RunThisProgramFrom(dir.path(), "PackageTest.APackageIsUnpackedStraightToDiskWithoutBeingHeldInMemory"),
        0);
    return;
  }
  const std::string package = File("large.qvz");
  // 200 MiB is within the unpacking limits, so the package is really written out.
  ASSERT_TRUE(qvziptest::WriteZeroArchive(package, {{"swf/big.bin", 200u << 20}, {"swf/Environment.xml", 0}}));
  chosen = CString(package.c_str());
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  shell->OnImportProjectPackage();
  ::getrusage(RUSAGE_SELF, &after);
  // An empty environment file: the package is unpacked, then refused.
  EXPECT_TRUE(Has("Unpacked..."));
  EXPECT_TRUE(Has("File Read Error!"));
  // Linux gives ru_maxrss in KiB, so the difference needs no conversion.
  const long grownKiB = after.ru_maxrss - before.ru_maxrss;
  std::printf("peak memory grew by %ld KiB while 200 MiB were unpacked\n", grownKiB);
  // 64 MiB leaves room for buffers, but not for the 200 MiB entry held in memory.
  EXPECT_LT(grownKiB, 64 * 1024);
}

TEST_F(PackageTest, APackageWithoutItsEnvironmentFileIsRefusedBeforeAnythingIsUnpacked) {
  const std::string package = File("noenv.qvz");
  // The environment file is at the top and not in swf, so the list of entries is enough to refuse
  // the package.
  ASSERT_TRUE(qvziptest::WriteZeroArchive(package, {{"swf/big.bin", 1u << 20}, {"Environment.xml", 10}}));
  chosen = CString(package.c_str());
  shell->OnImportProjectPackage();
  EXPECT_TRUE(Has("File Read Error! Only Kelvo Graphic .qvz can be imported. File \"" +
                  File("noenv/swf/Environment.xml") + "\" is missing"));
  // This line tells the two refusals apart: a package whose environment file is present but empty
  // is unpacked first and then refused, while here unpacking does not start.
  EXPECT_FALSE(Has("Unpacked..."));
  EXPECT_FALSE(fs::exists(File("noenv")));
}

TEST_F(PackageTest, AProjectCompiledIntoAPackageIsImportedBackRecordByRecord) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  std::vector<std::string> source;
  // Writes the package and fills source with the records of the project it was compiled from, to
  // be compared with those of the imported one.
  chosen = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", &source);
  ASSERT_FALSE(chosen->IsEmpty());
  // The project tree is asked to focus the new project, collapsed.
  std::vector<CPrjDoc*> focused;
  // The handler belongs to the concrete tree class, so the cast must succeed before it can be set.
  auto* folders = dynamic_cast<qv::shell::CFolderModelTree*>(&shell->ProjectTree());
  ASSERT_NE(folders, nullptr);
  folders->SetFocusCollapsedHandler(this, [&](CPrjDoc& project) { focused.push_back(&project); });
  shell->OnImportProjectPackage();
  // The handler refers to the local list, so it is taken off again, under the same key, before
  // that list goes out of scope.
  folders->ClearFocusCollapsedHandler(this);
  ASSERT_TRUE(Has("Success...")) << Lines().back();
  EXPECT_EQ(Lines().back(), "Success...");
  CPrjDoc* imported = GetQuorvelApp().GetActiveDocument();
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(focused, std::vector<CPrjDoc*>{imported});
  EXPECT_EQ(shell->ProjectTree().GetSelectedProject(), imported);
  EXPECT_TRUE(shell->ProjectTree().IsSelectionRoot());
  // The project takes the package's stem twice, as folder and as file: packages/Lobby.qvz gives
  // packages/Lobby/Lobby.qvp.
  EXPECT_EQ(imported->GetPathName(), Path("packages/Lobby/Lobby.qvp"));
  EXPECT_EQ(RichRecords(*imported), source);
  EXPECT_EQ(imported->GetFirstPageName(), "Main");
  EXPECT_FALSE(imported->FindPageByName("Main")->HasBrokenReference());
  // The project was saved beside the unpacked files, and reads back alike.
  imported->OnCloseDocument();
  // The project was closed first, so these records are read from the file and not from the
  // document in memory. The pointer to the imported project is not used after the close.
  ASSERT_EQ(shell->OpenProjectFile(Path("packages/Lobby/Lobby.qvp")), CQuorvelShell::kOpened);
  EXPECT_EQ(RichRecords(*shell->GetLastOpenedDocument()), source);
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
}

TEST_F(PackageTest, APackageWhosePanelTypeNamesNoKelvoGraphicsPanelMakesNoProject) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  // With the control library loaded a Kelvo Graphics project can be made, so the failures below
  // come from the panel type and not from a missing theme.
  shell->LoadControlLibrary();
  // The panel chosen last is a Kelvo Graphics one.
  ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
  const struct {
    const char* panel;
    const char* refused;
  } cases[] = {{"", ""}, {"QLT-5000", "QLT-5000 Kelvo Graphics"}};
  for (const auto& [panel, refused] : cases) {
    SCOPED_TRACE(panel);
    WritePackage("plainpanel.qvz", {{"swf/Environment.xml", std::string("<Norvane><PanelType>") + panel +
                                                                "</PanelType><Pages><Page uid=\"1\" Name=\"Main\"/>"
                                                                "</Pages></Norvane>"}});
    shell->Output().Clear();
    shell->OnImportProjectPackage();
    EXPECT_TRUE(Has(std::string("ERROR! Failed to create new project for panel type '") + refused + "'."));
    EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
    EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
    EXPECT_FALSE(fs::exists(File("plainpanel")));
  }
}

// An application package gives the project made of it its size and its
// rotated size: the project keeps the rotated size it was given (its
// rotated-size flag set), through a save and an open; a package of any
// other panel gives no rotated size.
TEST_F(PackageTest, AnApplicationPackageGivesTheNewProjectItsSizeAndTheRotatedSizeItKeeps) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  shell->LoadControlLibrary();
  // The rotated size, 700x1200, is on purpose not the size with its sides swapped, which would be
  // 720x1280. A project that worked out its rotated size would therefore fail the comparison.
  WritePackage("app.qvz",
               {{"swf/Environment.xml",
                 "<Norvane><PanelType>Norvane App MyApp</PanelType><Properties><PositionAndSize><Width>1280</Width>"
                 "<Height>720</Height></PositionAndSize><RotatedPositionAndSize><Width>700</Width>"
                 "<Height>1200</Height></RotatedPositionAndSize></Properties><Page_Count>1</Page_Count><Pages>"
                 "<Page uid=\"1\" Name=\"Main\"/></Pages></Norvane>"}});
  shell->OnImportProjectPackage();
  ASSERT_TRUE(Has("Success...")) << Lines().back();
  EXPECT_STREQ(shell->GetImportedAppName(), "MyApp");
  // (The shipped project record has no rotated size rows: the record
  // holds it.)
  const auto sizes = [](CPrjDoc& project) {
    const mySWF& record = project.GetProjectSWF();
    return std::to_string(project.GetPrjData()->m_nPageWidth) + "x" +
           std::to_string(project.GetPrjData()->m_nPageHeight) + " given " +
           std::to_string(record.IsRotatedSizeGiven()) + " " + std::to_string(record.RotatedWidth) + "x" +
           std::to_string(record.RotatedHeight);
  };
  CPrjDoc* imported = GetQuorvelApp().GetActiveDocument();
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(sizes(*imported), "1280x720 given 1 700x1200");
  // The application's flag is down again after the import, so the next project does not inherit
  // it.
  EXPECT_FALSE(GetQuorvelApp().m_bRotatedSizeGiven);
  // Copied before the close, after which the document is no longer used.
  const CString path = imported->GetPathName();
  imported->OnCloseDocument();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  EXPECT_EQ(sizes(*shell->GetLastOpenedDocument()), "1280x720 given 1 700x1200");
  shell->GetLastOpenedDocument()->OnCloseDocument();

  // A project of another panel takes no given rotated size.
  chosen = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  // Needed because the first import left a "Success..." line that Has would find below.
  shell->Output().Clear();
  shell->OnImportProjectPackage();
  ASSERT_TRUE(Has("Success...")) << Lines().back();
  EXPECT_FALSE(GetQuorvelApp().GetActiveDocument()->GetProjectSWF().IsRotatedSizeGiven());
}

// The connection rows of a control library whose project record has them:
// the imported project keeps the controller's IP id of the package, which
// the command line's "/i" then finds and sets.
TEST_F(PackageTest, TheImportedProjectKeepsTheConnectionRowsThatTheCommandLineSets) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  // Adds the connection group to the library's schema and to its default record alike, each time
  // in front of ProjectThemeJoin. A fatal assertion in here ends the lambda, not the test.
  auto connectionRows = [](const std::string& system) {
    for (const char* file : {"/Project.xsd", "/Project.xml"}) {
      std::ifstream in(system + file);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const bool schema = std::string(file) == "/Project.xsd";
      const std::string anchor = schema ? "<xs:element name=\"ProjectThemeJoin\"" : "<ProjectThemeJoin>";
      const std::string rows =
          schema ? "<xs:element name=\"RQLConnection\" type=\"Group\"><xs:complexType><xs:sequence>"
                   "<xs:element name=\"IPID\" type=\"xs:string\" title=\"IP ID\"/></xs:sequence></xs:complexType>"
                   "</xs:element>\n"
                 : "<RQLConnection><IPID>03</IPID></RQLConnection>\n";
      const size_t at = text.find(anchor);
      ASSERT_NE(at, std::string::npos) << file;
      // The whole text was read before this, so the file can be written anew from its start.
      text.insert(at, rows);
      std::ofstream(system + file) << text;
    }
  };
  // Gives null when the project has no property root, so callers check the result before they use
  // it.
  auto ipId = [](CPrjDoc& project) -> CProperty* {
    CProperty* root = project.GetProjectSWF().PropertyRoot;
    return root ? root->FindPropertyByNameAndParent("IPID", "RQLConnection", 1) : nullptr;
  };
  chosen = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr, connectionRows, [&](CPrjDoc& project) {
    CProperty* row = ipId(project);
    ASSERT_NE(row, nullptr) << "the library's project record has the row";
    // Differs from the library's default of 03, so finding 0A after the import shows that the
    // value came through the package.
    row->SetValue("0A");
  });
  ASSERT_FALSE(chosen->IsEmpty());
  shell->OnImportProjectPackage();
  ASSERT_EQ(Lines().back(), "Success...");
  CPrjDoc* imported = GetQuorvelApp().GetActiveDocument();
  ASSERT_NE(imported, nullptr);
  ASSERT_NE(ipId(*imported), nullptr);
  EXPECT_EQ(ipId(*imported)->GetValue(), "0A");
  // Closed so that the command line below has to work on the saved file.
  imported->OnCloseDocument();

  const CString path = Path("packages/Lobby/Lobby.qvp");
  // "/i" takes the project's path and the new id; "/e" is what the close request checked next
  // comes from.
  EXPECT_EQ(RunProgram(*shell, {"/i", path.GetString(), "1F", "/e"}), 0) << ErrorText();
  EXPECT_TRUE(shell->IsCloseRequested());
  // The file holds the id set.
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  // A document of the test's own reads the file directly, so the value found is the one on disk.
  // It is given the shell's project context before it opens.
  CPrjDoc saved;
  saved.UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(saved.OnOpenDocument(path));
  ASSERT_NE(ipId(saved), nullptr);
  EXPECT_EQ(ipId(saved)->GetValue(), "1F");
}

// A package whose control plays a sound of the package: the import brings
// the sound into the project's sounds and the sound manager's list.
TEST_F(PackageTest, APackagesSoundsEnterTheProjectsSoundsAndTheSoundManagersList) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  shell->LoadControlLibrary();
  // A library control with a sound row (the shared definitions gain the
  // row's type, made as the picture's).
  const std::string system = shell->GetFlashCtrlMgr().GetFolder(0).GetString();
  {
    std::ifstream in(system + "/PropertyDef.xsd");
    std::string definitions((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = definitions.find("<xs:simpleType name=\"Picture\"");
    ASSERT_NE(at, std::string::npos);
    // The Chime schema below gives its Click row the type Sound, which has to be defined here for
    // the row to count as a sound.
    definitions.insert(at,
                       "<xs:simpleType name=\"Sound\" control=\"soundFileCombo\"><xs:restriction base=\"xs:string\"/>"
                       "</xs:simpleType>\n");
    std::ofstream(system + "/PropertyDef.xsd") << definitions;
  }
  std::ofstream(system + "/controls/Chime.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><TargetControl>Chime</TargetControl>"
         "<TargetXSD>Chime.xsd</TargetXSD><ControlName>Chime</ControlName><CategoryName>Buttons</CategoryName>"
         "<VersionNumber>1.0.0.0</VersionNumber><Properties><PositionAndSize><Left>0</Left><Top>0</Top>"
         "<Width>50</Width><Height>50</Height><Z>0</Z></PositionAndSize><Click></Click></Properties></root>\n";
  // The schema describes the record written above: Click stands in Properties in both, and is
  // empty in the record, so a sound name can only come from the package.
  std::ofstream(system + "/controls/Chime.xsd")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
         "<xs:element name=\"root\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"TargetControl\" type=\"xs:string\" hidden=\"true\"/>"
         "<xs:element name=\"TargetXSD\" type=\"xs:string\" hidden=\"true\"/>"
         "<xs:element name=\"ControlName\" type=\"xs:string\" readOnly=\"true\"/>"
         "<xs:element name=\"CategoryName\" type=\"xs:string\" hidden=\"true\"/>"
         "<xs:element name=\"VersionNumber\" type=\"xs:string\" readOnly=\"true\"/>"
         "<xs:element name=\"Properties\" type=\"Group\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"PositionAndSize\" type=\"PositionAndSize\" title=\"Position And Size\"/>"
         "<xs:element name=\"Click\" type=\"Sound\"/>"
         "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element></xs:schema>\n";
  // The library was loaded before these files were written, so it has to be read again to know the
  // Chime control.
  shell->ReloadControlLibrary();
  // A WAVE sound of half a second (8000 bytes a second).
  std::string wave = "RIFF";
  // Appends the number as four bytes, lowest first, as RIFF files need it: 4000 is 0x0FA0 and
  // becomes A0 0F 00 00.
  auto put32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) wave += static_cast<char>(v >> (8 * i));
  };
  // The RIFF size counts what follows its own field: 36 bytes of headers and 4000 of samples.
  put32(36 + 4000);
  wave += "WAVEfmt ";
  put32(16);
  // PCM, one channel. The length is given because the text holds zero bytes, at the first of which
  // the string would otherwise end.
  wave += std::string("\x01\x00\x01\x00", 4);
  put32(8000);
  put32(8000);
  wave += std::string("\x01\x00\x08\x00", 4);
  wave += "data";
  put32(4000);
  // 0x80 is the middle of the range for unsigned 8-bit samples, so the sound is silence; 4000 of
  // them at 8000 a second last half a second.
  wave += std::string(4000, '\x80');
  // The Click row names the sound relative to the swf folder and with a backslash, while the entry
  // is swf/sounds/chime.wav. The import has to bring the two together.
  WritePackage("chime.qvz",
               {{"swf/Environment.xml",
                 "<Norvane><PanelType>PELIX-UI</PanelType><Page_Count>1</Page_Count><Pages><Page uid=\"1\" "
                 "Name=\"Main\"><ControlName>Page</ControlName><Children><Child uid=\"3\"><ControlName>Chime"
                 "</ControlName><Properties><Click>sounds\\chime.wav</Click></Properties></Child></Children></Page>"
                 "</Pages></Norvane>"},
                {"swf/sounds/chime.wav", wave}});
  shell->OnImportProjectPackage();
  ASSERT_EQ(Lines().back(), "Success...") << Lines().size();
  CPrjDoc* imported = GetQuorvelApp().GetActiveDocument();
  ASSERT_NE(imported, nullptr);
  // The resource goes by the bare file name, without its sounds folder.
  const CResourceItem* sound = imported->FindResource(CResourceItem::kSound, "chime.wav");
  ASSERT_NE(sound, nullptr) << "the package's sound is one of the project's sounds";
  // Built with an explicit size, since the data holds zero bytes; the comparison covers the whole
  // file, headers included.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sound->GetData().data()), sound->GetData().size()), wave);
  CPrjItem* manager = imported->FindSoundManagerPage();
  ASSERT_NE(manager, nullptr);
  std::vector<std::string> listed;
  // GetNext returns the current object and moves the position on. The cast passes over objects on
  // the page that are not sounds.
  CObList& objects = *manager->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;)
    if (auto* each = dynamic_cast<CSoundObj*>(static_cast<CObject*>(objects.GetNext(pos))))
      listed.push_back(each->GetSoundName().GetString());
  // Exactly one entry: the sound is listed, and not twice.
  EXPECT_EQ(listed, std::vector<std::string>{"chime.wav"});
}

// Cancel in the progress window while the pages are made: the walks end,
// what was made stays in the open project, which is not saved.
TEST_F(PackageTest, CancellingWhileThePagesAreMadeEndsTheImportUnsaved) {
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  chosen = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  ASSERT_FALSE(chosen->IsEmpty());
  // The designer presses Cancel once the second page is being made.
  class CancellingView : public qv::IProgressWndView {
   public:
    // Called with the window's state as it changes; find returning 0 means the text starts with
    // these words. The state comes in as const, so the cast is needed to press Cancel.
    void Changed(const CProgressWnd& state) override {
      if (state.GetText().find("Creating Page \"Lights\"") == 0) const_cast<CProgressWnd&>(state).Cancel();
    }
  };
  // A factory, so each progress window of the import gets a view of its own.
  shell->GetProjectContext().progressViews = [](CProgressWnd&) { return std::make_unique<CancellingView>(); };
  shell->OnImportProjectPackage();
  // Removed at once, so that no later progress window is cancelled.
  shell->GetProjectContext().progressViews = {};
  EXPECT_EQ(Lines().back(), "TERMINATED Import by user");
  EXPECT_FALSE(Has("Success..."));
  CPrjDoc* project = GetQuorvelApp().GetActiveDocument();
  // A cancelled import does not close its project: it is still the active one, and TearDown closes
  // it.
  ASSERT_NE(project, nullptr);
  ASSERT_NE(project->FindPageByName("Main"), nullptr);
  // Its button and slider; the reference to the subpage is made after
  // every page, which the cancel prevents.
  const auto& children = project->FindPageByName("Main")->GetFlashContainer().Children();
  // The first page was finished before the cancel, so both of its controls are there, in their
  // order.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Name, "Button");
  EXPECT_EQ(children[1]->Name, "Slider");
  // Keys was still to be made when the cancel came.
  EXPECT_EQ(project->FindPageByName("Keys"), nullptr);
  EXPECT_FALSE(fs::exists(File("packages/Lobby/Lobby.qvp"))) << "the project is not saved";
  // A cancel has to take the importing flag down just as success and failure do.
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
  EXPECT_FALSE(shell->IsDocumentationRequested());
}

}  // namespace
