// Help, documentation and web links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvsettings/registry.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

// The base fixture is used as it stands. Its list opened records the addresses the shell hands
// over for viewing, so the tests can check them without starting a viewer.
class HelpTest : public ShellTest {};

// The flash flag adds 9000 unless noOffset is set: 48 becomes 9048. The remaps come after that, so
// 4187 goes to 13187 and back to 4187. They also apply without the flag, as 15110 to 6110 shows.
TEST_F(HelpTest, ContextIdsTakeTheFlashRangeAndTheFixedRemaps) {
  struct Case {
    int id;
    BOOL flash;
    BOOL noOffset;
    int opened;
  } const cases[] = {
      {48, TRUE, FALSE, 9048},     {48, FALSE, FALSE, 48},    {48, TRUE, TRUE, 48},
      {4187, TRUE, FALSE, 4187},  // 13187 is shown as 4187
      {2003, TRUE, FALSE, 2003},  // 11003 as 2003
      {15110, FALSE, FALSE, 6110}, {6110, TRUE, FALSE, 6110}, {1000, FALSE, TRUE, 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQuorvelShell::MapHelpId(c.id, c.flash, c.noOffset), c.opened) << c.id << " " << c.flash;
}

// The program's own help pages in the data folder.
void WriteHelpPages(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const char* page : {"index.html", "projects.html"}) std::ofstream(folder + "/" + page) << "<html></html>";
  // Each entry is a topic number and a page, with an optional anchor; the line starting with # is
  // no topic. Topic 77 points outside the folder on purpose, and 1000 is left out, so both lead to
  // the contents page.
  std::ofstream(folder + "/topics.txt") << "# topics\n6110 projects.html#saveas\n77 ../outside.html\n";
}

TEST_F(HelpTest, HelpOpensTheProgramsOwnPageOfTheTopic) {
  auto shell = MakeShell();
  shell->OpenHelpTopic(1000);
  EXPECT_TRUE(opened.empty());  // no help pages
  WriteHelpPages(File("data/help"));
  shell->OpenHelpTopic(15110);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "file://" + File("data/help/projects.html") + "#saveas");
  // The number kept is the one after mapping: 15110 was asked for, 6110 was looked up in the list
  // and remembered.
  EXPECT_EQ(shell->GetLastHelpId(), 6110);
  // A topic the list does not name, or names outside the folder, opens the
  // contents.
  shell->OpenHelpTopic(4711);
  shell->OpenHelpTopic(77);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1], "file://" + File("data/help/index.html"));
  EXPECT_EQ(opened[2], "file://" + File("data/help/index.html"));
}

TEST_F(HelpTest, HelpContentsOpensTheGeneralTopicOncePerActivation) {
  auto shell = MakeShell();
  WriteHelpPages(File("data/help"));
  shell->OnHelpContents();
  EXPECT_EQ(shell->GetLastHelpId(), 1000);
  EXPECT_EQ(opened.size(), 1u);
  shell->OnHelpContents();  // the guard is still set: nothing
  EXPECT_EQ(opened.size(), 1u);
  shell->m_bHelpGuard = FALSE;  // the program was activated again
  // A prompt context replaces the general topic 1000. The list has no entry for 56, so the
  // contents page opens, yet 56 is remembered as the last topic.
  shell->SetPromptContext(56);
  shell->OnHelpContents();
  EXPECT_EQ(shell->GetLastHelpId(), 56);
  EXPECT_EQ(opened.size(), 2u);
}

// On a page canvas Help Contents opens the topic of the one selected
// object; with none (or several) selected, the general topic.
TEST_F(HelpTest, HelpContentsOnAPageOpensTheTopicOfTheSelectedObject) {
  auto shell = MakeShell();
  WriteHelpPages(File("data/help"));
  // The source has four kinds of answer: a topic number, 0 for no single selected object, no value
  // when there is no page canvas, and -1 when the canvas has already explained itself. It is read
  // by reference, so each assignment below changes the next answer.
  std::optional<int> selected = 6110;
  shell->SetSelectionHelpIdSource([&] { return selected; });
  shell->OnHelpContents();
  EXPECT_EQ(shell->GetLastHelpId(), 6110);
  shell->m_bHelpGuard = FALSE;
  selected = 0;
  shell->OnHelpContents();
  EXPECT_EQ(shell->GetLastHelpId(), 1000);
  shell->m_bHelpGuard = FALSE;
  selected.reset();  // no page canvas
  shell->OnHelpContents();
  EXPECT_EQ(shell->GetLastHelpId(), 1000);
  // A canvas that has told the designer why it has no topic: nothing opens.
  const std::size_t before = opened.size();
  // The guard is cleared here too, so that nothing opening is due to the -1 and not to a guard
  // left set by the call before.
  shell->m_bHelpGuard = FALSE;
  selected = -1;
  shell->OnHelpContents();
  EXPECT_EQ(opened.size(), before);
  EXPECT_EQ(shell->GetLastHelpId(), 1000);
}

TEST_F(HelpTest, DocumentationAndReleaseNotesOpenWhenTheyExist) {
  auto shell = MakeShell();
  shell->OnReleaseNotes();
  shell->OnDatabaseHelp();
  EXPECT_TRUE(opened.empty());
  // Empty files are enough, because it is their existence that counts.
  std::ofstream(File("data/quorvel_release_notes.html")) << "";
  std::ofstream(File("data/NORVDB.HLP")) << "";
  shell->OnReleaseNotes();
  shell->OnDatabaseHelp();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], File("data/quorvel_release_notes.html"));
  EXPECT_EQ(opened[1], File("data/NORVDB.HLP"));
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls", "SysCtrls Path",
                File("sys").c_str());
  std::filesystem::create_directories(File("sys/docs"));
  std::ofstream(File("sys/docs/index.htm")) << "";
  auto next = MakeShell();
  // The docs folder lies below the path in the registry. It holds just index.htm, and that is what
  // a request for the Slider control opens.
  next->OpenControlsDocumentation("Slider");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2], File("sys/docs/index.htm"));
}

TEST_F(HelpTest, EachWebLinkCommandOpensItsPageOnce) {
  auto shell = MakeShell();
  shell->OnMakerWebSite();
  shell->OnMakerWebSite();
  shell->OnWhatsNew();
  shell->OnDesignCenter();
  // Four calls give four entries: the repeated command opens its page again, as no guard like that
  // of Help Contents holds it back.
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], opened[1]);
  // With 0 as its second argument rfind can match at the start alone, so this tests for a prefix.
  for (const std::string& address : opened) EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
}

TEST_F(HelpTest, OnlyWebAddressesAndAbsolutePathsReachTheViewer) {
  EXPECT_TRUE(qv::shell::IsOpenableAddress("https://www.norvane.example/"));
  EXPECT_TRUE(qv::shell::IsOpenableAddress("HTTP://a"));
  EXPECT_TRUE(qv::shell::IsOpenableAddress("file:///opt/a.html"));
  EXPECT_TRUE(qv::shell::IsOpenableAddress("/opt/quorvel/Quorvel.chm"));
  // Text with a leading dash would reach the viewer program as an option, not as an address.
  // Relative paths, other schemes, line breaks and empty text are turned down as well.
  EXPECT_FALSE(qv::shell::IsOpenableAddress("--help"));
  EXPECT_FALSE(qv::shell::IsOpenableAddress("relative/a.html"));
  EXPECT_FALSE(qv::shell::IsOpenableAddress("javascript:alert(1)"));
  EXPECT_FALSE(qv::shell::IsOpenableAddress("https://"));
  EXPECT_FALSE(qv::shell::IsOpenableAddress("/a\nb"));
  EXPECT_FALSE(qv::shell::IsOpenableAddress(""));
  qv::shell::CXdgOpener opener;
  // The opener refuses such text by itself, so the rule also holds for callers that did not ask
  // IsOpenableAddress first.
  EXPECT_FALSE(opener.Open("-v"));
}

}  // namespace
