// Files around a project: the join-number remap entry of the compiled
// archive (a chosen file is untrusted: refusals leave the archive as it
// was), the clean-up of the project's working folder with look-alike
// files planted beside the output, and the compiled-file check.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "document_test_support.h"
#include "qvdocument/remapfile.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvzip/zip.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class ProjectFilesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-BIG");
  }
  // The panel the remap entry is written for.
  qvpanelcaps::PanelRef Panel() const { return qvpanelcaps::PanelRef(panelType); }
  static std::vector<std::string> EntryNames(const std::string& archive) {
    std::vector<qv::zip::Entry> entries;
    std::vector<std::string> names;
    if (qv::zip::ListEntries(archive, entries))
      for (const auto& e : entries) names.push_back(e.name);
    return names;
  }
  void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open(path));
    for (const auto& [name, text] : entries) ASSERT_TRUE(writer.AddBytes(name, text.data(), text.size(), 0));
    ASSERT_TRUE(writer.Close());
  }
  static std::string EntryText(const std::string& archive, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!qv::zip::ReadEntry(archive, name, bytes, 1 << 20)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
  }
  CPrjDoc document;
  qv::document::CJoinRemapFile remap;
  std::string panelType = "PO-BIG";
};

constexpr const char* kEntry = "~.QLT_Join_Number_Remap.qvremap";

TEST_F(ProjectFilesTest, ARemapFileGoesIntoTheArchiveOnceAndComesOutAgain) {
  const std::string archive = File("P.QVZ");
  qvtest::WriteFileBytes(File("join.rmp"), {'1', ' ', '2', '\n'});
  EXPECT_EQ(remap.HasRemapFile(archive.c_str()), 0);  // no archive yet

  // A missing archive is made.
  ASSERT_EQ(remap.InsertRemapFile(archive.c_str(), File("join.rmp").c_str(), Panel()), 1)
      << remap.GetRemapError().GetString();
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>{kEntry});
  EXPECT_EQ(EntryText(archive, kEntry), "1 2\n");
  EXPECT_EQ(remap.HasRemapFile(archive.c_str()), 1);

  // An older entry under another folder and letter case is found and replaced.
  MakeArchive(archive, {{"page.xml", "<page/>"}, {"old/~.qlt_join_number_remap.QVREMAP", "old"}});
  EXPECT_EQ(remap.HasRemapFile(archive.c_str()), 1);
  qvtest::WriteFileBytes(File("join.rmp"), {'n', 'e', 'w'});
  ASSERT_EQ(remap.InsertRemapFile(archive.c_str(), File("join.rmp").c_str(), Panel()), 1);
  EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"page.xml", kEntry}));
  EXPECT_EQ(EntryText(archive, kEntry), "new");
  EXPECT_EQ(EntryText(archive, "page.xml"), "<page/>");

  // Deleting takes it out and keeps the rest.
  EXPECT_EQ(remap.DeleteRemapFile(archive.c_str()), 1);
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"page.xml"});
  EXPECT_EQ(remap.HasRemapFile(archive.c_str()), 0);
  EXPECT_EQ(remap.DeleteRemapFile(archive.c_str()), 0);
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"page.xml"});
}

// The archive is rewritten whole in its own place: a link to it stays a
// link, files named like a working copy beside it stay as they were, and an
// archive left without entries goes.
TEST_F(ProjectFilesTest, TheRemapEntryRewritesTheArchiveAndNothingBesideIt) {
  const std::string archive = File("P.QVZ");
  MakeArchive(archive, {{"page.xml", "<page/>"}});
  fs::create_symlink("P.QVZ", File("Link.QVZ"));
  const std::vector<BYTE> keep = {'k', 'e', 'e', 'p'};
  for (const char* other : {".P.QVZ.~remap", ".Link.QVZ.~remap", "P.QVZ.tmp"})
    qvtest::WriteFileBytes(File(other), keep);
  qvtest::WriteFileBytes(File("join.rmp"), {'1'});
  ASSERT_EQ(remap.InsertRemapFile(File("Link.QVZ").c_str(), File("join.rmp").c_str(), Panel()), 1)
      << remap.GetRemapError().GetString();
  EXPECT_TRUE(fs::is_symlink(File("Link.QVZ")));
  EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"page.xml", kEntry}));
  EXPECT_EQ(EntryText(archive, kEntry), "1");

  MakeArchive(File("Only.QVZ"), {{kEntry, "old"}});
  EXPECT_EQ(remap.DeleteRemapFile(File("Only.QVZ").c_str()), 1);
  EXPECT_FALSE(fs::exists(File("Only.QVZ")));

  for (const char* other : {".P.QVZ.~remap", ".Link.QVZ.~remap", "P.QVZ.tmp"})
    EXPECT_TRUE(qvtest::ReadFileBytes(File(other)) == keep) << other;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.file(""))) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".Link.QVZ.~remap", ".P.QVZ.~remap", "Link.QVZ", "P.QVZ", "P.QVZ.tmp",
                                             "join.rmp", "system-tmp"}));
}

TEST_F(ProjectFilesTest, OnPanelsOfFontScaleSixteenTheRemapEntryIsInTheCommonFolder) {
  Use("PO-LIST");
  panelType = "PO-LIST";
  const std::string archive = File("L.QVZ");
  MakeArchive(archive, {{"common/fonts.xml", "f"}});
  qvtest::WriteFileBytes(File("join.rmp"), {'x'});
  ASSERT_EQ(remap.InsertRemapFile(archive.c_str(), File("join.rmp").c_str(), Panel()), 1);
  EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"common/fonts.xml", std::string("common/") + kEntry}));
  EXPECT_EQ(remap.HasRemapFile(archive.c_str()), 1);
}

TEST_F(ProjectFilesTest, ARefusedRemapFileLeavesTheArchiveAsItWas) {
  const std::string archive = File("P.QVZ");
  MakeArchive(archive, {{"page.xml", "<page/>"}});
  const std::vector<BYTE> before = qvtest::ReadFileBytes(archive);
  fs::create_directories(File("folder.rmp"));
  {
    // Larger than the limit (a sparse file: no disk is used).
    FILE* f = std::fopen(File("huge.rmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(::ftruncate(fileno(f), static_cast<off_t>(qv::document::CJoinRemapFile::kMaxRemapFileSize + 1)), 0);
    std::fclose(f);
  }
  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {{File("missing.rmp"), "does not exist"},
               {File("folder.rmp"), "is not a file"},
               {File("huge.rmp"), "is larger than 16777216 bytes"}};
  for (const Case& c : cases) {
    EXPECT_EQ(remap.InsertRemapFile(archive.c_str(), c.file.c_str(), Panel()), 0) << c.file;
    EXPECT_NE(remap.GetRemapError().Find(c.reason.c_str()), -1) << remap.GetRemapError().GetString();
    EXPECT_TRUE(qvtest::ReadFileBytes(archive) == before) << c.file;
  }
  // An archive that is not one is not replaced either.
  qvtest::WriteFileBytes(File("Bad.QVZ"), {'n', 'o', 't', ' ', 'z', 'i', 'p'});
  qvtest::WriteFileBytes(File("join.rmp"), {'x'});
  EXPECT_EQ(remap.HasRemapFile(File("Bad.QVZ").c_str()), 0);
  EXPECT_EQ(remap.InsertRemapFile(File("Bad.QVZ").c_str(), File("join.rmp").c_str(), Panel()), 0);
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Bad.QVZ")) == (std::vector<BYTE>{'n', 'o', 't', ' ', 'z', 'i', 'p'}));
  // No staging copy is left beside the archives.
  for (const auto& entry : fs::directory_iterator(dir.file("")))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

// The working folder of P.qvp with the compile's output and, planted
// beside it, files that only look like it.
class CleanUpTest : public ProjectFilesTest {
 protected:
  void SetUp() override {
    ProjectFilesTest::SetUp();
    project = NewProject("P.qvp", "PO-BIG");
    ASSERT_TRUE(project->OnSaveDocument(CString(File("P.qvp").c_str())));
    web = File("P.web");
    fs::create_directories(web + "/Java/Media/deeper");
    for (const char* output : {"/index.html", "/Java/Main.class", "/Java/Media/logo.png", "/Java/Media/click.wav"})
      Plant(web + output);
    for (const char* planted : {"/notes.docx", "/Java/README", "/Java/Media/deeper/photo.png"}) Plant(web + planted);
    Plant(File("outside.png"));
    fs::create_symlink(File("outside.png"), web + "/Java/Media/linked.png");
    Plant(File("P.web.html"));  // beside the folder, not in it
  }
  static void Plant(const std::string& path) { qvtest::WriteFileBytes(path, {'x'}); }
  bool Exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
  }
  std::unique_ptr<CPrjDoc> project;
  std::string web;
};

TEST_F(CleanUpTest, OnlyTheOutputOfTheProjectsOwnFoldersIsDeleted) {
  EXPECT_EQ(project->DeleteJavaFolderFiles(web.c_str(), TRUE), 1)
      << (project->GetLog().empty() ? "" : project->GetLog().back().GetString());
  for (const char* gone : {"/index.html", "/Java/Main.class", "/Java/Media/logo.png", "/Java/Media/click.wav"})
    EXPECT_FALSE(Exists(web + gone)) << gone;
  for (const char* kept : {"/notes.docx", "/Java/README", "/Java/Media/deeper/photo.png", "/Java/Media/linked.png"})
    EXPECT_TRUE(Exists(web + kept)) << kept;
  EXPECT_TRUE(Exists(File("outside.png")));
  EXPECT_TRUE(Exists(File("P.web.html")));
  EXPECT_TRUE(Exists(File("P.qvp")));
}

TEST_F(CleanUpTest, WithoutTheFlagTheFoldersOwnFilesStay) {
  EXPECT_EQ(project->DeleteJavaFolderFiles(web.c_str(), FALSE), 1);
  EXPECT_TRUE(Exists(web + "/index.html"));
  EXPECT_FALSE(Exists(web + "/Java/Main.class"));
  EXPECT_FALSE(Exists(web + "/Java/Media/logo.png"));
}

TEST_F(CleanUpTest, AMissingJavaFolderEndsTheWalk) {
  fs::rename(web + "/Java", File("Java-elsewhere"));
  fs::create_directories(web + "/Java-not");
  EXPECT_EQ(project->DeleteJavaFolderFiles(web.c_str(), TRUE), 1);
  EXPECT_FALSE(Exists(web + "/index.html"));
  EXPECT_TRUE(Exists(File("Java-elsewhere/Media/logo.png")));
}

TEST_F(CleanUpTest, ALinkedJavaFolderIsNotFollowed) {
  fs::rename(web + "/Java", File("Java-elsewhere"));
  fs::create_directory_symlink(File("Java-elsewhere"), web + "/Java");
  EXPECT_EQ(project->DeleteJavaFolderFiles(web.c_str(), FALSE), 1);
  EXPECT_TRUE(Exists(File("Java-elsewhere/Main.class")));
  EXPECT_TRUE(Exists(File("Java-elsewhere/Media/logo.png")));
}

TEST_F(CleanUpTest, AFolderThatIsNotTheProjectsWorkingFolderIsLeftAlone) {
  for (const std::string& other : {dir.file(""), web + "/Java", File("Other.web")}) {
    fs::create_directories(File("Other.web"));
    Plant(File("Other.web/index.html"));
    EXPECT_EQ(project->DeleteJavaFolderFiles(other.c_str(), TRUE), 0) << other;
    EXPECT_TRUE(Exists(File("Other.web/index.html")));
    EXPECT_TRUE(Exists(web + "/Java/Main.class"));
    EXPECT_TRUE(Exists(File("outside.png")));
  }
  ASSERT_FALSE(project->GetLog().empty());
  EXPECT_NE(project->GetLog().back().Find("is not the working folder of this project; nothing was deleted."), -1);
}

TEST_F(ProjectFilesTest, ACompiledFileThatIsMissingIsToldToBeCompiled) {
  EXPECT_EQ(CPrjDoc::CheckCompiledFileExists(File("None.QVZ").c_str()), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "File: '" + File("None.QVZ") + "' not found, please compile the project.");
  qvtest::WriteFileBytes(File("Made.QVZ"), {'z'});
  EXPECT_EQ(CPrjDoc::CheckCompiledFileExists(File("Made.QVZ").c_str()), 1);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
