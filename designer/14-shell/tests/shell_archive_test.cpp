// Project archive extraction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvsettings/registry.h"
#include "qvziptest/handmadezip.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing file shows up as a mismatch with the expected content.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A test writes an archive into its own folder with MakeArchive, passes it to
// ExtractProjectArchive, and checks three things: the returned path, the files on disk and the
// lines in the shell's output. The registry values written in SetUp send themes and controls into
// that same folder, so a test can look at everything an extraction writes.
class ArchiveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls",
                  "UserThemes Path", File("themes").c_str());
    WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls", "UserCtrls Path",
                  File("controls").c_str());
    // Made after both library paths are in the registry, so they are in place whenever the shell
    // reads them.
    shell = MakeShell();
  }
  void TearDown() override {
    // The shell goes first, while what the base fixture set up is still there.
    shell.reset();
    ShellTest::TearDown();
  }
  // An archive of (name, content) entries.
  std::string MakeArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = File(name);
    qv::zip::Writer writer;
    // EXPECT and not ASSERT here and below: a fatal assertion needs a function that returns void,
    // and this one returns the path.
    EXPECT_TRUE(writer.Open(path));
    for (const auto& [entry, content] : entries) EXPECT_TRUE(writer.AddBytes(entry, content.data(), content.size(), 0));
    EXPECT_TRUE(writer.Close());
    return path;
  }
  // Nothing in this fixture clears the output, so the lines of several extractions in one test add
  // up. Tests that extract more than once look at the last line.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
    return lines;
  }
  std::unique_ptr<CQuorvelShell> shell;
};

TEST_F(ArchiveTest, AnArchiveIsUnpackedBesideItselfWithItsThemesAndControls) {
  // One entry of each kind that is sorted to a place of its own, and a name without an extension,
  // which is skipped without a line in the output.
  MakeArchive("Site.qva", {{"Site.qvp", "project"},
                           {"Blue.pelix_theme", "theme"},
                           {"Site.pkxprj/swf/page1.xml", "<page/>"},
                           {"Knob.pkxc", "control"},
                           {"readme", "no kind"}});
  const CString result = shell->ExtractProjectArchive(Path("Site.qva"));
  EXPECT_STREQ(result, Path("Site/Site.qvp"));
  EXPECT_EQ(ReadText(File("Site/Site.qvp")), "project");
  EXPECT_EQ(ReadText(File("themes/Blue.pelix_theme")), "theme");
  EXPECT_EQ(ReadText(File("Site/Site.pkxprj/swf/page1.xml")), "<page/>");
  // The theme lies directly in the folder the registry names, but the control lies one level
  // deeper, in a "controls" folder below the registered one.
  EXPECT_EQ(ReadText(File("controls/controls/Knob.pkxc")), "control");
  EXPECT_FALSE(fs::exists(File("Site/readme")));
  EXPECT_FALSE(fs::exists(File("readme")));
  // The whole list is compared, so an extra line or another order fails. The lines follow the
  // order of the entries; the project's line gives the full target path, the others the entry's
  // name.
  const std::vector<std::string> expected = {"---------- Begin archive extraction ----------",
                                             "Unpacking QVP " + File("Site/Site.qvp") + ". Please wait...",
                                             "Unpacking THEMES Blue.pelix_theme. Please wait...",
                                             "Unpacking xml Site.pkxprj/swf/page1.xml. Please wait...",
                                             "Unpacking CONTROLS Knob.pkxc. Please wait...",
                                             "Unpacking custom controls. Please wait...",
                                             "[ NOTE ! ] ",
                                             "---------- Success ----------"};
  EXPECT_EQ(Lines(), expected);
  // No temporary file is left.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().string().find(".qva-part"), std::string::npos) << entry.path();
}

TEST_F(ArchiveTest, ExtractingTwiceAsksAboutEachFileAndNoKeepsTheEarlierCopy) {
  // The extension in capitals is accepted as well.
  MakeArchive("Site.QVA", {{"Site.qvp", "first"}, {"Blue.pelix_theme", "theme"}});
  ASSERT_STREQ(shell->ExtractProjectArchive(Path("Site.QVA")), Path("Site/Site.qvp"));
  // Written over the first archive with the same entry names and other contents, so the text of a
  // file tells which extraction it came from.
  MakeArchive("Site.QVA", {{"Site.qvp", "second"}, {"Blue.pelix_theme", "theme 2"}});
  // Forgets earlier messages, so the count below is that of the second extraction alone.
  messages.clear();
  // No (the safe answer) to both questions.
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Site.QVA")), Path("Site/Site.qvp"));
  EXPECT_EQ(ReadText(File("Site/Site.qvp")), "first");
  ASSERT_EQ(messages.size(), 2u);
  // The project's question has one sentence more than the theme's, because the path returned after
  // a No leads to the copy already on disk.
  EXPECT_EQ(messages[0], "Warning! File already exists in:\n\n\"" + File("Site/Site.qvp") +
                             "\"\n\nDo you want to replace the existing file?\n\nSelecting No will open the existing "
                             "file.");
  EXPECT_EQ(messages[1], "Warning! File already exists in:\n\n\"" + File("themes/Blue.pelix_theme") +
                             "\"\n\nDo you want to replace the existing file?");
  // Yes replaces.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // The archive still holds "second"; with Yes that text now takes the place of "first".
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Site.QVA")), Path("Site/Site.qvp"));
  EXPECT_EQ(ReadText(File("Site/Site.qvp")), "second");
}

TEST_F(ArchiveTest, AFileThatIsNoProjectArchiveIsRefused) {
  // The content would do for a project archive; what differs is the extension, and that is enough
  // for a refusal before any folder is made.
  MakeArchive("Site.zip", {{"Site.qvp", "project"}});
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Site.zip")), "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---------- Begin archive extraction ----------",
                                               "[ ERROR! ] Project not found in archive."}));
  EXPECT_FALSE(fs::exists(File("Site")));
}

TEST_F(ArchiveTest, AnArchiveWithoutAProjectGivesNoPathAfterSuccess) {
  MakeArchive("Themes.qva", {{"Blue.pelix_theme", "theme"}});
  // An empty path is not a sign of failure here: the theme is unpacked and success is reported,
  // but there is no project to open.
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Themes.qva")), "");
  EXPECT_EQ(Lines().back(), "---------- Success ----------");
}

TEST_F(ArchiveTest, AnEntryNameThatLeavesItsFolderRefusesTheWholeArchive) {
  // Parent steps below a project folder and at the start, an absolute path, backslashes as
  // separators and a drive letter. Unpacked in Site/, "Site.pkxprj\..\..\escaped.txt" would climb
  // to Site and then to the test's folder, where the check for escaped.txt looks.
  for (const char* evil : {"Site.pkxprj/../../../escaped.txt", "../escaped.qvp", "/tmp/escaped.pkxc",
                           "Site.pkxprj\\..\\..\\escaped.txt", "C:/escaped.xml"}) {
    SCOPED_TRACE(evil);
    // Removes what an earlier round may have left, so the checks speak of this entry alone.
    fs::remove_all(File("Site"));
    // The good project entry comes first, so its absence afterwards shows that one bad name stops
    // the entries before it too.
    MakeArchive("Evil.qva", {{"Site.qvp", "project"}, {evil, "bad"}});
    EXPECT_STREQ(shell->ExtractProjectArchive(Path("Evil.qva")), "");
    EXPECT_FALSE(fs::exists(File("Site/Site.qvp"))) << "nothing is extracted";
    EXPECT_FALSE(fs::exists(File("escaped.txt")));
    EXPECT_FALSE(fs::exists(File("escaped.qvp")));
    EXPECT_FALSE(fs::exists("/tmp/escaped.pkxc"));
    EXPECT_NE(Lines().back().find("would be written outside its folder. Nothing was extracted."), std::string::npos)
        << Lines().back();
  }
}

TEST_F(ArchiveTest, EntriesLargerThanTheLimitsRefuseTheArchive) {
  MakeArchive("Big.qva", {{"Big.qvp", std::string(2000, 'p')}, {"Blue.pelix_theme", std::string(500, 't')}});
  // The first number bounds one entry, the second the sum. The project's 2000 bytes exceed 1000,
  // although the 2500 in all are far below 1 MiB.
  shell->SetArchiveLimits(1000, 1u << 20);
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Big.qva")), "");
  // Now each entry fits in 4000, but 2000 + 500 = 2500 is over 2200.
  shell->SetArchiveLimits(4000, 2200);
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Big.qva")), "");
  EXPECT_FALSE(fs::exists(File("Big")));
  EXPECT_FALSE(fs::exists(File("themes/Blue.pelix_theme")));
  // Both bounds hold for the same archive, so the refusals above came from the limits and not from
  // its content.
  shell->SetArchiveLimits(4000, 4000);
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Big.qva")), Path("Big/Big.qvp"));
}

TEST_F(ArchiveTest, AnArchiveOverTheUnpackingLimitsIsRefusedAndNothingIsExtracted) {
  // A 300 KiB archive whose project file unpacks to 300 MiB, and one of
  // more entries than any unpacker takes.
  const std::string huge = File("Huge.qva");
  // 300u << 20 is 314572800 bytes, over the 268435456 (256 MiB) allowed for one entry.
  ASSERT_TRUE(qvziptest::WriteZeroArchive(huge, {{"Huge.qvp", 300u << 20}}));
  std::vector<std::pair<std::string, std::string>> entries{{"Many.qvp", "project"}};
  // With the project that makes 10001 entries, one more than allowed; they are empty, so size
  // plays no part.
  for (int i = 0; i < 10000; ++i) entries.emplace_back("Many.pkxprj/" + std::to_string(i), "");
  const std::string many = MakeArchive("Many.qva", entries);
  const struct {
    std::string path, reason;
  } cases[] = {
      {huge, "The entry Huge.qvp declares 314572800 bytes; at most 268435456 are unpacked from one entry."},
      {many, "The archive " + many + " holds 10001 entries; at most 10000 are unpacked."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(shell->ExtractProjectArchive(CString(c.path.c_str())), "");
    EXPECT_EQ(Lines().back(), "[ ERROR! ] " + c.reason + " Nothing was extracted.");
    // Without an argument replace_extension drops the extension: Huge.qva becomes Huge, the folder
    // an extraction would have made.
    EXPECT_FALSE(fs::exists(fs::path(c.path).replace_extension()));
  }
}

TEST_F(ArchiveTest, ADamagedArchiveIsRefusedAndLeavesNothingHalfExtracted) {
  const std::string path =
      MakeArchive("Site.qva", {{"Site.qvp", "project"}, {"Site.pkxprj/data.bin", std::string(4000, 'd') + "end"}});
  // Spoil the compressed data of the second entry (its checksum no longer
  // matches).
  std::vector<BYTE> bytes = qvtest::ReadFileBytes(path);
  const std::string marker = "Site.pkxprj/data.bin";
  // The search stops at the first occurrence of the name, in the local header just before the
  // entry's data; the central directory at the end of the file repeats the name.
  const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(at, bytes.end());
  const size_t data = static_cast<size_t>(at - bytes.begin()) + marker.size() + 2;
  // XOR with a value other than zero changes each byte it touches, and the second condition keeps
  // the loop inside the file.
  for (size_t i = data; i < data + 8 && i < bytes.size(); ++i) bytes[i] ^= 0x5A;
  qvtest::WriteFileBytes(path, bytes);

  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Site.qva")), "");
  EXPECT_FALSE(fs::exists(File("Site"))) << "the folders made for it are removed too";
  // Reported (here, with no frame, on the error output), not shown.
  EXPECT_EQ(messages, std::vector<std::string>{});
  // rfind from position 0 that returns 0 means "starts with", so further text after the message is
  // allowed.
  EXPECT_EQ(ErrorText().rfind("quorvel: [ ERROR! ] File was not extracted. \"" + File("Site/Site.pkxprj/data.bin") +
                                  "\" Please check if file is not in use by another application.",
                              0),
            0u)
      << ErrorText();
  EXPECT_EQ(Lines().back(), "Nothing was extracted.");

  // A file that is no zip archive at all.
  std::ofstream(File("Broken.qva")) << "not a zip archive";
  // The temporary stream was closed at the end of its statement, so the text is on disk by now.
  EXPECT_STREQ(shell->ExtractProjectArchive(Path("Broken.qva")), "");
  EXPECT_NE(Lines().back().find("is not a readable archive"), std::string::npos) << Lines().back();
}

TEST_F(ArchiveTest, AUniquePathTakesTheFirstFreeNumber) {
  const CString folder = Path("A") + "/";
  // The file goes into a folder named after its stem, and the plain name is tried before any
  // number.
  EXPECT_STREQ(CQuorvelShell::MakeUniqueFilePath(folder, "p.qvp", FALSE), folder + "p/p.qvp");
  fs::create_directories(File("A/p"));
  std::ofstream(File("A/p/p.qvp")) << "";
  EXPECT_STREQ(CQuorvelShell::MakeUniqueFilePath(folder, "p.qvp", FALSE), folder + "p/p_1.qvp");
  std::ofstream(File("A/p/p_1.qvp")) << "";
  // p.qvp and p_1.qvp are both taken, which leaves p_2.qvp. The folder is given without its
  // closing slash here and the result is the same.
  EXPECT_STREQ(CQuorvelShell::MakeUniqueFilePath(Path("A"), "p.qvp", FALSE), folder + "p/p_2.qvp");
  // With TRUE the answer is the folder alone, without a number although A/p exists.
  EXPECT_STREQ(CQuorvelShell::MakeUniqueFilePath(folder, "p.qvp", TRUE), folder + "p");
}

}  // namespace
