// Compiled-package import: packages are outside input; a refused or
// damaged package, one without its environment file and one whose project
// cannot be made leave nothing behind, each with its line in the output.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

class PackageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    shell->SetPackageChooser([this](const CString&) { return chosen; });
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // A package of the entries (name, text).
  std::string WritePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = File(name);
    qv::zip::Writer writer;
    EXPECT_TRUE(writer.Open(path));
    for (const auto& [entry, text] : entries) EXPECT_TRUE(writer.AddBytes(entry, text.data(), text.size(), std::time(nullptr)));
    EXPECT_TRUE(writer.Close());
    chosen = CString(path.c_str());
    return path;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
    return lines;
  }
  bool Has(const std::string& text) {
    for (const std::string& line : Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  std::optional<CString> chosen;
};

TEST_F(PackageTest, CancelEndsTheImportWithItsLine) {
  shell->OnImportProjectPackage();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---------- Begin QVZ Import ----------",
                                               "!!! QVZ Import termintated by user !!!"}));
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
}

TEST_F(PackageTest, ARefusedOrDamagedPackageLeavesNothingBehind) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* reason;
  } cases[] = {
      {"escape.qvz", {{"swf/Environment.xml", "<Project/>"}, {"../outside.txt", "x"}}, "outside the package's folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePackage(c.name, c.entries);
    shell->Output().Clear();
    shell->OnImportProjectPackage();
    EXPECT_TRUE(Has(c.reason));
    EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
    const std::string title = fs::path(c.name).stem().string();
    EXPECT_FALSE(fs::exists(File(title)));
  }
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
  EXPECT_TRUE(Has("is larger than the program unpacks"));
  EXPECT_FALSE(fs::exists(File("big")));
  EXPECT_FALSE(GetQuorvelApp().m_bImportingQvz);
}

TEST_F(PackageTest, APackageWithoutItsEnvironmentFileIsNotAKelvoGraphicsPackage) {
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
  WritePackage("app.qvz", {{"swf/Environment.xml",
                            "<Project><Info><PanelType>Project</PanelType></Info>"
                            "<PanelType>Norvane App MyApp</PanelType><PageCount>3</PageCount></Project>"}});
  shell->OnImportProjectPackage();
  EXPECT_STREQ(shell->GetImportedAppName(), "MyApp");
  // The device database has no Kelvo Graphics panel types: either the
  // project cannot be made, or its pages cannot be imported.
  EXPECT_TRUE(Has("ERROR! Failed to create new project for panel type 'Norvane App Kelvo Graphics'.") ||
              Has("ERROR! The pages of a Kelvo Graphics package cannot be imported by this version."));
  EXPECT_EQ(Lines().back(), "---------- Failed ! ----------");
  EXPECT_FALSE(fs::exists(File("app")));
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

TEST_F(PackageTest, APackageWhoseProjectIsOpenChangesNothing) {
  fs::create_directories(File("demo"));
  const CString project = WriteDemoProject("demo/demo.qvp");
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  WritePackage("demo.qvz", {{"swf/Environment.xml", "<Project><PanelType>QLT-5000</PanelType></Project>"}});
  shell->OnImportProjectPackage();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Project with the name \"" + File("demo/demo.qvp") +
                             "\" is already loaded. Please close this project then try again.");
  EXPECT_EQ(Lines().back(), "!!! QVZ Import termintated !!!");
  EXPECT_FALSE(fs::exists(File("demo/swf")));
}

}  // namespace
