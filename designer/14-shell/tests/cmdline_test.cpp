#include "qvshell/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CParseCommandLineInfo Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "quorvel");
  CParseCommandLineInfo info;
  qv::shell::ParseCommandLine(info, static_cast<int>(args.size()), args.data());
  return info;
}

struct Case {
  std::vector<const char*> args;
  int mode;
  const char* project;
  const char* newPath;
  const char* panel;
  const char* ipId;
  const char* fileName;  // the class library's file to open
};

TEST(CommandLine, ArgumentsGiveTheActionModeAndItsTexts) {
  const Case cases[] = {
      // "/c", a project and "/e": compile and exit.
      {{"/c", "/p/a.qvp", "/e"}, CParseCommandLineInfo::kCompileExit, "/p/a.qvp", "", "", "", "/p/a.qvp"},
      {{"/C", "a.qvp"}, CParseCommandLineInfo::kCompile, "a.qvp", "", "", "", "a.qvp"},
      // "-s", an old and a new path: save as, the project's own panel type.
      {{"-s", "old.qvp", "new.qvp"}, CParseCommandLineInfo::kSaveAs, "old.qvp", "new.qvp", "", "", "old.qvp"},
      {{"-s", "old.qvp", "new.qvp", "QLT-6000", "-e"},
       CParseCommandLineInfo::kSaveAsExit,
       "old.qvp",
       "new.qvp",
       "QLT-6000",
       "",
       "old.qvp"},
      // A fourth value overwrites the panel type.
      {{"/s", "o.qvp", "n.qvp", "A", "B"}, CParseCommandLineInfo::kSaveAs, "o.qvp", "n.qvp", "B", "", "o.qvp"},
      // "/i", a project, 5 and 6: the last value is the IP id.
      {{"/i", "p.qvp", "5", "6"}, CParseCommandLineInfo::kSetIpId, "p.qvp", "", "", "6", "p.qvp"},
      {{"/I", "p.qvp", "0x1E", "/E"}, CParseCommandLineInfo::kSetIpIdExit, "p.qvp", "", "", "0x1E", "p.qvp"},
      // "/e" first is no action letter.
      {{"/e", "p.qvp"}, CParseCommandLineInfo::kNone, "", "", "", "", "p.qvp"},
      // "/o" then "/e" gives mode 3, which runs nothing.
      {{"/o", "p.qvp", "/e"}, CParseCommandLineInfo::kOpenExit, "", "", "", "", "p.qvp"},
      {{"/o", "p.qvp"}, CParseCommandLineInfo::kOpen, "", "", "", "", "p.qvp"},
      // Only the first letter of a switch counts.
      {{"-Compile", "p.qvp", "-Exit"}, CParseCommandLineInfo::kCompileExit, "p.qvp", "", "", "", "p.qvp"},
      // A second action letter after the first is an exit only when it is e.
      {{"/c", "p.qvp", "/s"}, CParseCommandLineInfo::kCompile, "p.qvp", "", "", "", "p.qvp"},
      {{"/s", "/e"}, CParseCommandLineInfo::kSaveAsExit, "", "", "", "", ""},
      // A plain project path never selects an action, whatever its first
      // letter; a value that begins with e is no exit.
      {{"client.qvp"}, CParseCommandLineInfo::kNone, "", "", "", "", "client.qvp"},
      {{"/home/me/site.qvp"}, CParseCommandLineInfo::kNone, "", "", "", "", "/home/me/site.qvp"},
      {{"-s", "old.qvp", "export.qvp", "EV-12"},
       CParseCommandLineInfo::kSaveAs,
       "old.qvp",
       "export.qvp",
       "EV-12",
       "",
       "old.qvp"},
      {{"/c", "/e.qvp"}, CParseCommandLineInfo::kCompile, "/e.qvp", "", "", "", "/e.qvp"},
      // Class-library switches keep the mode at -1.
      {{"/Embedding"}, CParseCommandLineInfo::kNone, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const char* a : c.args) label += std::string(a) + " ";
    SCOPED_TRACE(label);
    const CParseCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(info.m_nActionMode, c.mode);
    EXPECT_STREQ(info.m_strProjectFile, c.project);
    EXPECT_STREQ(info.m_strNewPath, c.newPath);
    EXPECT_STREQ(info.m_strPanelType, c.panel);
    EXPECT_STREQ(info.m_strIpId, c.ipId);
    EXPECT_STREQ(info.m_strFileName, c.fileName);
  }
}

TEST(CommandLine, EmbeddingAndAutomationSwitchesSetTheClassLibraryFlags) {
  const CParseCommandLineInfo embedded = Parse({"/Embedding"});
  EXPECT_TRUE(embedded.m_bRunEmbedded);
  EXPECT_FALSE(embedded.m_bRunAutomated);
  EXPECT_EQ(embedded.m_nActionMode, CParseCommandLineInfo::kNone);
  const CParseCommandLineInfo automated = Parse({"-automation"});
  EXPECT_TRUE(automated.m_bRunAutomated);
  EXPECT_EQ(automated.m_nActionMode, CParseCommandLineInfo::kNone);
}

TEST(CommandLine, ASwitchIsOneWordAfterItsSlashOrDash) {
  EXPECT_TRUE(qv::shell::IsCommandLineSwitch("/c"));
  EXPECT_TRUE(qv::shell::IsCommandLineSwitch("-e"));
  EXPECT_TRUE(qv::shell::IsCommandLineSwitch("/Automation"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("/home/me/p.qvp"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("/p.qvp"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("-"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("/"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("p.qvp"));
  EXPECT_FALSE(qv::shell::IsCommandLineSwitch("./-c"));
}

TEST(CommandLine, PathsAreTakenAsUtf8IntoProgramText) {
  // "Café" in UTF-8 is "Caf\xE9" in the program's code page (1252).
  const CParseCommandLineInfo info = Parse({"/c", "/p/Caf\xC3\xA9.qvp"});
  EXPECT_STREQ(info.m_strProjectFile, "/p/Caf\xE9.qvp");
}

}  // namespace
