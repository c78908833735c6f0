// The program's own flags and settings that the editor reads: expert mode
// from the program's INI file, and the flags start-up, Save As and the
// copy commands leave for the others.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "qvapp/app.h"
#include "qvtest/testsupport.h"

namespace {

TEST(ProgramFlags, ExpertModeIsTrueInTheIniFileOrAMissingKey) {
  struct Case {
    std::optional<std::string> line;  // the [Application] line, none for a missing key
    BOOL expert;
  };
  const Case cases[] = {
      {std::nullopt, TRUE},      {"ExpertMode=True", TRUE},   {"ExpertMode=true", TRUE},
      {"ExpertMode=TRUE", TRUE}, {"ExpertMode=False", FALSE}, {"ExpertMode=1", FALSE},
      {"ExpertMode=", FALSE},    {"ExpertMode=Truly", FALSE}, {"ExpertMode=T", FALSE},
  };
  qvtest::TempDir dir;
  for (const Case& c : cases) {
    const std::string ini = dir.file("quorvel.ini");
    {
      std::ofstream out(ini, std::ios::trunc);
      out << "[Application]\nToolBar=True\n";
      if (c.line) out << *c.line << "\n";
    }
    CQuorvelApp app;
    app.SetIniFilePath(ini.c_str());
    EXPECT_EQ(app.IsExpertMode(), c.expert) << (c.line ? *c.line : "(no key)");
  }
  // Without an INI file at all the key is missing too.
  CQuorvelApp app;
  app.SetIniFilePath(dir.file("none.ini").c_str());
  EXPECT_TRUE(app.IsExpertMode());
}

TEST(ProgramFlags, TheFlagsOfTheProgramStartAsTheEditorExpectsThem) {
  CQuorvelApp app;
  EXPECT_TRUE(app.ReportsToOutputList());
  EXPECT_FALSE(app.IsSaveAsCancelled());
  EXPECT_TRUE(app.GetCopySourcePanelType().IsEmpty());
  app.SetSaveAsCancelled(TRUE);
  EXPECT_TRUE(app.IsSaveAsCancelled());
  app.SetReportsToOutputList(FALSE);
  EXPECT_FALSE(app.ReportsToOutputList());
  app.SetCopySourcePanelType("QLT-6000");
  // The copy source going away leaves the panel type the copy was made in.
  app.SetCopySourceDoc(nullptr);
  EXPECT_EQ(app.GetCopySourcePanelType(), "QLT-6000");
}

}  // namespace
