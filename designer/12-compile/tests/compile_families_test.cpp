// The demo projects built for one panel of every compile family: each
// compile ends well and leaves the files its log names.
#include <functional>

#include "compile_driver_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/richpages.h"

namespace {

struct FamilyCase {
  const char* panel;
  // The Pelix runtime's own files (container movie, shared library,
  // installers) are installed on the machine.
  bool pelixRuntime;
  // What the compile leaves, "{T}" standing for the project's title; the
  // log names each of them as an output.
  std::vector<std::string> outputs;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.panel; }

class DemoFamilyCompile : public CompileDriverTest, public ::testing::WithParamInterface<FamilyCase> {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    fs::create_directories(dir.file("Pelix/SysCtrls/controls"));
    fs::create_directories(dir.file("Pelix/PelixVelkor"));
    if (GetParam().pelixRuntime) {
      std::ofstream(dir.file("Pelix/SysCtrls/controls/BaseObjectsRSL.swf")) << "rsl";
      std::ofstream(dir.file("Pelix/SysCtrls/container10.swf")) << "container";
      std::ofstream(dir.file("Pelix/PelixVelkor/NorvaneVelkor installer.exe")) << "exe";
      std::ofstream(dir.file("Pelix/PelixVelkor/NorvaneVelkor installer.air")) << "air";
    }
    context.richPages->systemControlsFolder = dir.file("Pelix/SysCtrls").c_str();
  }
  void TearDown() override {
    context.richPages->systemControlsFolder = CString();
    CompileDriverTest::TearDown();
  }
};

TEST_P(DemoFamilyCompile, BothDemosCompileIntoTheFilesTheLogNames) {
  const FamilyCase& c = GetParam();
  const std::pair<const char*, std::function<void(CPrjDoc&)>> demos[] = {{"Fixture", qv::demo::BuildDemoProject},
                                                                         {"Room", qv::demo::BuildRoomControlDemo}};
  for (const auto& [title, build] : demos) {
    SCOPED_TRACE(title);
    auto doc = Project(c.panel, {}, std::string(title) + ".qvp");
    build(*doc);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    const std::vector<std::string> lines = Lines(log);
    EXPECT_EQ(result, 1) << Joined(lines);
    EXPECT_EQ(compiler.GetErrorCount(), 0) << Joined(lines);
    EXPECT_FALSE(Has(lines, "---------- Failed ----------")) << Joined(lines);
    for (std::string output : c.outputs) {
      for (size_t at; (at = output.find("{T}")) != std::string::npos;) output.replace(at, 3, title);
      EXPECT_TRUE(fs::is_regular_file(dir.file(output))) << output << "\n" << Joined(lines);
      EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file(output))) << output << "\n" << Joined(lines);
    }
  }
}

// One panel per compiler type of the device database. The handheld data
// remote compiles the project's remote record, which neither demo has, so
// it writes nothing; the app writes its package only for rich controls,
// which the demos do not hold, and has no output folder to pack: it names
// no file.
INSTANTIATE_TEST_SUITE_P(
    EveryFamily, DemoFamilyCompile,
    ::testing::Values(FamilyCase{"QV-3500", false, {"{T}.qvz"}}, FamilyCase{"QVS-300", false, {"{T}.qvz"}},
                      FamilyCase{"ZFT-3000", false, {"{T}.qvz"}}, FamilyCase{"PELIX-UI", true, {"{T}.pkxprj/{T}.pkxp"}},
                      FamilyCase{"HMDX-10", false, {"{T}.qvz"}}, FamilyCase{"RMT-500", false, {"{T}.hex"}},
                      FamilyCase{"ZDL-500", false, {}}, FamilyCase{"QLT-4500", false, {"{T}.qvz"}},
                      FamilyCase{"VELKOR", false, {"{T}.xexe/{T}.qvx"}}, FamilyCase{"ZLT-1000C", false, {"{T}.hex"}},
                      FamilyCase{"QLT-5000", false, {"{T}.qvz"}}, FamilyCase{"OPLU", false, {"{T}.hex"}},
                      FamilyCase{"ZDLX-2", false, {"{T}.Browser.bin"}},
                      FamilyCase{"FENNIK-PHONE", false, {"{T}.FENNIK_PHONE/{T}.zip"}},
                      FamilyCase{"WEB-200", false, {"{T}./{T}.zip"}}, FamilyCase{"GRN-500", false, {"{T}.hex"}},
                      FamilyCase{"Norvane App", false, {}}));

}  // namespace
