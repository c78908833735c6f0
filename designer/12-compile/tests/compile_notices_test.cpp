// What the compile tells the program around it: notices, the upload offer,
// the configuration tool's lines, the simulation compile, the older format
// and the output check of every family.
#include "qvdocument/toolsession.h"
#include "compile_driver_support.h"

// ---- what the compile tells the program around it ------------------------------------

namespace {

class RecordingHost : public qv::compile::ICompileHost {
 public:
  BOOL IsConfigToolMode() const override { return configTool; }
  BOOL IsCommandLineAction() const override { return commandLine; }
  void ShowFirmwareNotice(const CString& section, const CString& message) override {
    notices.push_back(std::string(section) + "|" + std::string(message));
  }
  void UploadProject(CPrjDoc&) override { ++uploads; }
  void NotifyConfigTool(CPrjDoc&, int index, int group) override { notified.emplace_back(index, group); }

  BOOL configTool = FALSE;
  BOOL commandLine = FALSE;
  std::vector<std::string> notices;
  int uploads = 0;
  std::vector<std::pair<int, int>> notified;
};

// A generic conversion that reports an international-character warning.
class WarnsInternational : public WritesPackage {
 public:
  int Convert() override {
    SendCompileMessage(qv::kCompileWarning, 15, "[Main]:A text holds international characters.");
    return WritesPackage::Convert();
  }
};

}  // namespace

TEST_F(CompileDriverTest, ASuccessfulCompileShowsItsNoticesAndOffersTheUpload) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WarnsInternational>(); });
  EXPECT_EQ(compiler.RunCompile(TRUE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(compiler.GetInternationalWarningCount(), 1);
  EXPECT_EQ(host.notices, (std::vector<std::string>{
                              "INTERNATIONAL_CHAR|To correctly display international characters, touch panel firmware "
                              "version 1.09.02.00 or later is required; otherwise it may crash at run time."}));
  EXPECT_EQ(host.uploads, 1);
  EXPECT_EQ(Lines(log).back(), "1 warning(s), 0 error(s)");

  // Hidden notices, no upload after compiles, a command-line action: none.
  const CString ini = GetQuorvelApp().GetIniFilePath();
  qv::WriteProfileNumber(ini, "INTERNATIONAL_CHAR", "HideDialog", 1);
  qv::WriteProfileNumber(ini, "Properties", "ShowUploadAfterCompile", 0);
  RecordingHost quiet;
  CProjectCompiler again(*doc, &log, nullptr, &quiet);
  again.SetGenericConversionFactory([] { return std::make_unique<WarnsInternational>(); });
  EXPECT_EQ(again.RunCompile(TRUE, FALSE), 1);
  EXPECT_TRUE(quiet.notices.empty());
  EXPECT_EQ(quiet.uploads, 0);
}

TEST_F(CompileDriverTest, AFailedCompileOffersNoUploadAndShowsNoNotice) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<FailingPackage>(); });
  EXPECT_EQ(compiler.RunCompile(TRUE, FALSE), 0);
  EXPECT_EQ(host.uploads, 0);
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(CompileDriverTest, TheConfigurationToolReceivesNumberedLinesGroupedByContext) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  host.configTool = TRUE;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.AddCompileOutputLine("start", 0, "", TRUE);
  compiler.AddCompileOutputLine("Main", 0, "Main", TRUE);
  compiler.AddCompileOutputLine("more of Main", 0, "Main", TRUE);
  compiler.AddCompileOutputLine("Lights", 0, "Lights", TRUE);
  compiler.AddCompileOutputLine("end", 0, "", TRUE);
  EXPECT_EQ(host.notified, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}}));
  // The document keeps them by number, from 1.
  EXPECT_EQ(doc->ToolSession().FindCompilerMessage(0), nullptr);
  ASSERT_NE(doc->ToolSession().FindCompilerMessage(5), nullptr);
  EXPECT_EQ(doc->ToolSession().FindCompilerMessage(6), nullptr);
  EXPECT_EQ(doc->ToolSession().FindCompilerMessage(2)->context, "Main");
  EXPECT_EQ(doc->ToolSession().FindCompilerMessage(4)->text, "Lights");
  // A new compile starts the numbering again.
  compiler.ClearCompilerMessages();
  EXPECT_EQ(doc->ToolSession().FindCompilerMessage(1), nullptr);
}

TEST_F(CompileDriverTest, ASimulationCompileRunsAsTheRuntimePanelAndGivesThePanelBack) {
  // ODN (panel code 3, compiler type 5, no logic) simulates on the runtime
  // panel; the output kind stays "Executable - PC" afterwards, the panel
  // types come back, whether the compile succeeds or fails.
  for (bool standIn : {true, false}) {
    SCOPED_TRACE(standIn);
    auto doc = Project("ODN", {"Main"});
    CPrjData* data = doc->GetPrjData();
    data->m_bSimulationMode = 1;
    data->m_strTargetMode = "Browser";
    const CString target = data->m_strPanelType;
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    if (standIn) compiler.SetRuntimeConversionFactory([] { return std::make_unique<CVelkorProjectConversion>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    EXPECT_EQ(Lines(log).front(), "---------- Compiling for VELKOR: [" + dir.file("Lobby.qvp") + "] ----------");
    EXPECT_EQ(doc->GetPanelType(), "ODN");
    EXPECT_EQ(data->m_strPanelType, target);
    EXPECT_EQ(data->m_strTargetMode, "Executable - PC");
    char current[80] = {0};
    pnlGetCurrentPanelType(current, sizeof current);
    EXPECT_STREQ(current, "ODN");
  }
}

TEST_F(CompileDriverTest, ACompileThatWroteNoOutputIsNotSuccessful) {
  // A conversion that answers success without writing its package: the
  // compile says so instead of succeeding.
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesNoPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ error ]: The compile wrote no output: " + dir.file("Lobby.qvz") + " is missing."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------"));
  EXPECT_FALSE(Has(lines, "---------- Successful ----------"));
}

// The check asks the family what its compile writes: the GRN archive of
// package mode (its data file goes into the archive), nothing for a Flash
// project without rich controls, the package folder of a runtime panel
// whose type number is not 8, the package of a panel-code-1 panel.
TEST_F(CompileDriverTest, GoodCompilesOfEveryFamilyPassTheOutputCheck) {
  struct Case {
    const char* panel;
    const char* file;
    std::string output;  // what the compile leaves, "" for nothing
    bool logged;         // the log's output line names it
  };
  const Case cases[] = {
      {"GRN-PKG", "Pack.qvp", "Pack.qvz", false},
      {"FLASH-PHONE", "Rich.qvp", "", false},
      {"RTP-1000", "rtp.qvp", "rtp.xweb/rtp.qvx", true},
      {"TPS-100", "Single.qvp", "Single.qvz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main"}, c.file);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("wrote no output"), std::string::npos) << Joined(lines);
    if (!c.output.empty()) {
      EXPECT_TRUE(fs::is_regular_file(dir.file(c.output))) << c.output;
      // The log names what the compile wrote, and the stamp lies beside it.
      if (c.logged) EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file(c.output))) << Joined(lines);
    }
  }
  EXPECT_FALSE(fs::exists(dir.file("rtp.qvz.hash")));
  EXPECT_TRUE(fs::exists(dir.file("rtp.xweb.hash")));
  EXPECT_FALSE(fs::exists(dir.file("Rich.Pelix")));
}

TEST_F(CompileDriverTest, AWallPanelProjectCompilesThroughTheOlderFormatConverter) {
  // The wall panel (panel code 4): its pages go through the older-format
  // converter, whose files the package takes.
  auto doc = Project("QLT-5000", {"Main", "Lights"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Lobby.qvz"), entries)) << Joined(lines);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // The panel's large fonts put every file but the root ones into "common";
  // its system bar and page-group indicator come with the project.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"common/Lights.qvopage", "common/Main.qvopage",
                                             "common/PageGroupIndicator.qvopage", "common/System Bar.qvopage",
                                             "common/~.Project.qvodata", "~.Manifest.dat"}));
}
