// The project file: a project made in code saves, reopens and saves again
// to the same "Contents" stream, readable by an independent compound-file
// reader; failing saves leave the old file byte for byte; damaged files are
// refused with a message and left as they are.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvmodel/objfactory.h"
#include "qvstorage/storage.h"
#include "qvwizard/logicgroup.h"
#include "document_test_objects.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

// Writes a compound file whose "Contents" stream holds the bytes.
void WriteProject(const std::string& path, const std::vector<BYTE>& contents) {
  // The file object lives to the end of the function, so it is closed before the caller reads the
  // path again.
  auto file = CCompoundFile::Create(CString(path.c_str()));
  auto stream = file->Root().CreateStream("Contents");
  // The stream is created before this check, so an empty vector still yields a valid compound file
  // with a "Contents" stream of length zero. The damaged-file test relies on that for its cut at
  // 0.
  if (!contents.empty()) stream->Write(contents.data(), static_cast<UINT>(contents.size()));
  // Commit comes last because it puts the written stream into the file at the path.
  file->Commit();
}

// The files of a folder (names), hidden ones included.
std::vector<std::string> FolderFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order. Sorting lets callers compare the result with a
  // literal list such as {"Damaged.qvp", "Good.qvp"}.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a command and returns what it wrote to its standard output.
std::vector<BYTE> RunCommand(const std::string& command) {
  std::vector<BYTE> out;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A command that cannot be started gives an empty result, which then fails the comparison in the
  // calling test.
  if (!pipe) return out;
  // The buffer size does not limit the output: each pass appends the n bytes it really got, and
  // fread returning 0 ends the loop.
  BYTE buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
  ::pclose(pipe);
  return out;
}

// Adds the two steps nearly all tests here begin with: put a real project file on disk, then open
// it the way the application does. Folder, message list and box answers come from the base fixture
// and are used directly by the tests.
class ProjectFileTest : public DocumentTest {
 protected:
  // A saved demo project of the test panel; returns its path.
  std::string SavedDemo(const char* name = "Demo.qvp") {
    // The same name gives the same path within one test, so a second call replaces the earlier
    // file. The half-way save test uses this to start each round afresh.
    const std::string path = File(name);
    auto document = NewProject(name, "DOC-KEYS");
    qv::demo::BuildDemoProject(*document);
    // ASSERT macros need a function returning void, so a failed save is recorded here and the test
    // carries on with the path. The document is released on return, before the caller opens the
    // file.
    EXPECT_TRUE(document->OnSaveDocument(CString(path.c_str())));
    return path;
  }
  // Returns null when the file is refused, with the reason in the fixture's messages. The pointer
  // is not the caller's to delete; tests that are done with a document call OnCloseDocument.
  CPrjDoc* Open(const std::string& path) {
    return qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  }
};

TEST_F(ProjectFileTest, AProjectMadeInCodeReopensAndSavesToTheSameContents) {
  const std::string path = File("Round.qvp");
  auto document = NewProject("Round.qvp", "DOC-KEYS");
  qv::demo::BuildDemoProject(*document);
  ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  // Taken while the original still exists, because it is the reference for the reopened project
  // further down.
  const CString summary = qv::demo::SummarizeProject(*document);
  // The original goes away before the reopen, so everything checked afterwards has come out of the
  // file.
  document.reset();
  const std::vector<BYTE> first = ReadContents(path);
  ASSERT_GT(first.size(), 1000u);
  // The stream starts with the version number, low byte first: 38 18 00 00 is 0x1838, which is
  // 6200. The test of older projects changes these same bytes.
  EXPECT_EQ(qvtest::Hex(Slice(first, 0, 4)), "38 18 00 00");
  EXPECT_TRUE(FolderFiles(dir.path()) == std::vector<std::string>{"Round.qvp"} || FolderFiles(dir.path()).size() == 1u);

  CPrjDoc* reopened = Open(path);
  // GoogleTest evaluates the streamed text only on failure. The list may be empty even then, hence
  // the check before back().
  ASSERT_NE(reopened, nullptr) << (messages.empty() ? "" : messages.back());
  // front() needs no such check: it is evaluated only if the list turned out not to be empty.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(qv::demo::SummarizeProject(*reopened), summary);
  EXPECT_EQ(reopened->GetPageCount(), 8);  // five pages, the media page, the rooms page and its subpage
  EXPECT_EQ(reopened->GetPrjData()->m_hardKeys.size(), 2u);  // the panel's keys per page
  EXPECT_EQ(reopened->GetPrjData()->m_hardKeys[0]->m_strLabel, "Key 1");
  EXPECT_EQ(reopened->FindPageByName("Main")->GetPageData()->m_hardKeys.size(), 2u);
  // Every kind the factory makes is on the main page.
  EXPECT_EQ(reopened->FindPageByName("Main")->GetObjectList()->GetCount(),
            static_cast<int>(qv::demo::FactoryTypeIds().size()));
  // The interlocks went back into the logic group.
  CLogicGroup* logic = reopened->GetLogicGroup();
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->GetInterlockCount(), 2);
  // The two calls belong together: the first starts at the head of the named interlock, the next
  // one moves on, here from 12 to 300. The end of the list shows as 0, as the next test checks.
  EXPECT_EQ(logic->GetFirstInterlockJoin("Lights"), 12);
  EXPECT_EQ(logic->GetNextInterlockJoin("Lights"), 300);
  EXPECT_EQ(logic->GetSequenceItems(500), "1,2,3");
  // Loading builds pages, keys and interlocks through the model, and none of that may leave the
  // project marked as changed.
  EXPECT_FALSE(reopened->IsModified());
  // Every object's corner radius is an index into the radius table.
  CPrjDocIterator pages(reopened);
  // The outer loop ends on a null page. The inner one has no step expression because GetNext moves
  // pos itself and sets it to null after the last object.
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
      const auto* object = static_cast<const CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
      // The accepted indexes run from 0 to 5. The page name in the failure text tells which page
      // holds the bad object.
      EXPECT_GE(object->m_nCornerRadius, 0) << page->GetPageName().GetString();
      EXPECT_LE(object->m_nCornerRadius, 5) << page->GetPageName().GetString();
    }

  // The project is saved unchanged over its own file, so any difference from the first stream
  // comes from loading or saving.
  ASSERT_TRUE(reopened->OnSaveDocument(reopened->GetPathName()));
  const std::vector<BYTE> second = ReadContents(path);
  // Comparing the sizes first gives two readable numbers when a field was dropped or added; the
  // next check covers the bytes themselves.
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(second == first) << "the second save differs";
  EXPECT_EQ(FolderFiles(dir.path()), std::vector<std::string>{"Round.qvp"});  // no .bak, no leftovers

  // An independent reader finds the same stream.
  if (fs::exists("/usr/bin/gsf")) {
    // This part runs only where the tool is installed, so the test still passes on machines
    // without it. The quotes keep a path with spaces in one piece for the shell.
    const std::vector<BYTE> list = RunCommand("gsf list '" + path + "'");
    const std::string listed(list.begin(), list.end());
    EXPECT_NE(listed.find("Contents"), std::string::npos) << listed;
    EXPECT_TRUE(RunCommand("gsf cat '" + path + "' Contents") == second);
  }
}

// A join is kept in 16 bits in the file, so 65535 is the largest that survives a round trip. The
// refusal has to come when the join is added, since at save time the wrong number would be written
// silently.
TEST_F(ProjectFileTest, InterlockJoinsTheFileCannotHoldNeverReachTheLogicGroup) {
  const std::string path = File("Joins.qvp");
  {
    // The inner block releases this document before the file is opened, so the joins read below
    // come from the disk.
    auto document = NewProject("Joins.qvp", "DOC-KEYS");
    CLogicGroup* logic = document->GetLogicGroup();
    ASSERT_TRUE(logic->AddInterlock("Lights"));
    ASSERT_TRUE(logic->AddInterlock("Shades"));
    // 4464 is a valid join of its own, and also what 70000 would turn into: 70000 - 65536 = 4464.
    // Accepting the larger one would make the two indistinguishable after a reload.
    EXPECT_TRUE(logic->AddInterlockJoin("Lights", 4464));
    EXPECT_TRUE(logic->AddInterlockJoin("Shades", 65535));
    // A join above 65535 would be saved as another join (70000 as 4464).
    EXPECT_FALSE(logic->AddInterlockJoin("Shades", 70000));
    // The first value past the range. Cut to 16 bits it would become 0, the very value that marks
    // the end of an interlock's joins below.
    EXPECT_FALSE(logic->AddInterlockJoin("Shades", 65536));
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  CPrjDoc* reopened = Open(path);
  ASSERT_NE(reopened, nullptr);
  CLogicGroup* logic = reopened->GetLogicGroup();
  EXPECT_EQ(logic->GetFirstInterlockJoin("Lights"), 4464);
  EXPECT_EQ(logic->GetNextInterlockJoin("Lights"), 0);
  EXPECT_EQ(logic->GetFirstInterlockJoin("Shades"), 65535);
  // The 0 right after 65535 shows that neither refused join was stored in the group.
  EXPECT_EQ(logic->GetNextInterlockJoin("Shades"), 0);
}

// Each case breaks the save at a different point, and every case runs twice: over the document's
// own file and over a file it is not bound to. The old bytes must survive, the document must stay
// modified, and a plain retry must work.
TEST_F(ProjectFileTest, ASaveThatFailsHalfWayLeavesTheOldFileAsItWas) {
  struct Case {
    const char* what;
    // The step at which the commit hook reports the error. It has no effect in the "failing
    // stream" case, whose error is 0, because no hook is installed then.
    qv::CommitStep step;
    int error;
    // Makes the object on the added page fail while it is being written, so the save breaks before
    // any commit error is involved.
    bool failObject;
    const char* message;
  };
  const Case cases[] = {
      {"unwritable folder", qv::CommitStep::kCreateTemp, EACCES, false, "could not be saved"},
      {"full disk", qv::CommitStep::kWrite, ENOSPC, false, "could not be saved"},
      {"failed sync", qv::CommitStep::kSync, EIO, false, "could not be saved"},
      {"failed rename", qv::CommitStep::kRename, EXDEV, false, "could not be saved"},
      {"failing stream", qv::CommitStep::kWrite, 0, true,
       "An error occured while trying to save an object of type: Page"},
  };
  for (const bool ownFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (ownFile ? " (own file)" : " (over another file)"));
      // Written again in every round, because the successful save at the end of the previous round
      // has replaced it.
      const std::string path = SavedDemo("Old.qvp");
      const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
      // With ownFile false the document comes from Other.qvp while the save still goes to Old.qvp,
      // a file that exists but belongs to no open document.
      CPrjDoc* document = Open(ownFile ? path : SavedDemo("Other.qvp"));
      ASSERT_NE(document, nullptr);
      CPrjItem* page = document->CreatePageItem("Added", FALSE);
      // The object writes normally while its flag is off, so the same page serves both the failing
      // save and the retry.
      page->GetObjectList()->AddTail(new CFailingObject(CRect(1, 1, 20, 20)));
      document->SetProjectModified(TRUE, FALSE);
      CFailingObject::s_failWriting = c.failObject;
      // The hook returns the error for the chosen step and 0, meaning go on, for the others. The
      // case is captured by value, so the hook does not depend on the loop variable.
      if (c.error) qv::SetCommitFaultHook([c](qv::CommitStep step) { return step == c.step ? c.error : 0; });
      messages.clear();
      EXPECT_FALSE(document->OnSaveDocument(CString(path.c_str())));
      // The flag and the hook are global. Both are reset before the checks, since a failed ASSERT
      // leaves the test at once and would carry the faults into the tests that follow.
      CFailingObject::s_failWriting = false;
      qv::SetCommitFaultHook({});
      EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
      // Exactly one message: a failure must not be reported twice on its way up. The ASSERT also
      // protects the messages[0] accesses below.
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
      // The sentence about the unchanged file is required only for commit errors; a failing object
      // is reported by its own message.
      if (c.error) {
        EXPECT_NE(messages[0].find("\n\nThe file that was there is unchanged."), std::string::npos) << messages[0];
      }
      EXPECT_TRUE(document->IsModified());
      // Nothing is left beside the project.
      for (const std::string& name : FolderFiles(dir.path())) EXPECT_NE(name[0], '.') << name;
      // The next save goes through.
      EXPECT_TRUE(document->OnSaveDocument(CString(path.c_str())));
      // The file must differ now, because the added page has finally been written.
      EXPECT_FALSE(qvtest::ReadFileBytes(path) == before);
      // Closing the document lets the next round open its file anew instead of meeting this
      // changed project.
      document->OnCloseDocument();
    }
  }
}

TEST_F(ProjectFileTest, ANonExistentFolderIsReportedAndNothingIsWritten) {
  auto document = NewProject("Lobby.qvp", "QV-3500");
  // The folder "missing" is not created, so the save has no place to write to, not even for a
  // temporary file.
  const std::string path = File("missing/Lobby.qvp");
  EXPECT_FALSE(document->OnSaveDocument(CString(path.c_str())));
  ASSERT_EQ(messages.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so rfind(...) == 0 is a test
  // for a prefix. The same form is used throughout these tests.
  EXPECT_EQ(messages[0].rfind("The project could not be saved to " + path + ".", 0), 0u) << messages[0];
  // There was no file to keep.
  EXPECT_EQ(messages[0].find("unchanged"), std::string::npos) << messages[0];
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProjectFileTest, AnUnwritableFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  const std::string path = SavedDemo("Lobby.qvp");
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  CPrjDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  // Without write permission no entry can be added or renamed in the folder, while the files in it
  // can still be reached and read.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const BOOL saved = document->OnSaveDocument(CString(path.c_str()));
  // The rights return before the first check, so that a failing check cannot leave behind a folder
  // the fixture is unable to clear.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  EXPECT_FALSE(messages.empty());
}

TEST_F(ProjectFileTest, SavesThatDoNotHappenAreNotReportedAsSuccess) {
  const std::string path = SavedDemo("Lobby.qvp");
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  CPrjDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  // A real change is pending, so each refusal below leaves something unsaved and must not clear
  // the modified flag.
  document->SetProjectModified(TRUE, FALSE);
  CQuorvelApp& app = GetQuorvelApp();
  // A save already running.
  app.m_bSaveInProgress = TRUE;
  // The flag is set by hand, as if another save were under way. The call must return FALSE with a
  // message and not wait or start a second save.
  EXPECT_FALSE(document->OnSaveDocument(CString(path.c_str())));
  app.m_bSaveInProgress = FALSE;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The project is being saved already", 0), 0u);
  // An automatic save after the memory watchdog tripped.
  app.m_bMemoryLimitHit = TRUE;
  EXPECT_FALSE(document->AutoSave());
  app.m_bMemoryLimitHit = FALSE;
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "Warning! Allocated memory limit has been reached.\nThe project was not saved automatically.");
  EXPECT_FALSE(fs::exists(path + ".ASV"));
  // A path longer than the program allows is refused, never cut.
  const std::string longPath = File(std::string(260, 'p') + ".qvp");
  EXPECT_FALSE(document->OnSaveDocument(CString(longPath.c_str())));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[2].find("is longer than 259 characters"), std::string::npos);
  // Checked once for all three refusals: no backup, no shortened name and no leftover beside the
  // project.
  EXPECT_EQ(FolderFiles(dir.path()), std::vector<std::string>{"Lobby.qvp"});
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  EXPECT_TRUE(document->IsModified());
  // Setting such a path directly is refused with an exception, where OnSaveDocument answers with
  // FALSE and a message.
  EXPECT_THROW(document->SetPathName(CString(longPath.c_str())), CFileException);
}

TEST_F(ProjectFileTest, AutosaveWritesABackupBesideTheProjectAndLeavesTheProject) {
  const std::string path = SavedDemo("Lobby.qvp");
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  CPrjDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  // The suffix is added to the whole name, so Lobby.qvp is backed up as Lobby.qvp.ASV and the
  // original extension is kept.
  EXPECT_EQ(document->GetAutoSavePath(), CString((path + ".ASV").c_str()));
  // Nothing changed since the open: there is nothing to back up, even
  // without a backup.
  EXPECT_EQ(document->NeedsAutoSave(), 0);
  document->CreatePageItem("Added", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  EXPECT_EQ(document->NeedsAutoSave(), 1);  // no backup yet
  ASSERT_TRUE(document->AutoSave());
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  // A backup is no save: the flag stays set, so the user's change still counts as unsaved.
  EXPECT_TRUE(document->IsModified());
  const std::vector<BYTE> backup = ReadContents(path + ".ASV");
  ASSERT_FALSE(backup.empty());
  // The document must not become bound to the backup, or the next ordinary save would go to the
  // .ASV file.
  EXPECT_EQ(document->GetProjectFilePath(), CString(path.c_str()));
  // Templates never autosave.
  document->SetDocTypeName("Template");
  EXPECT_EQ(document->NeedsAutoSave(), 0);
}

TEST_F(ProjectFileTest, DamagedFilesAreRefusedWithAMessageAndLeftAsTheyAre) {
  const std::string good = SavedDemo("Good.qvp");
  const std::vector<BYTE> file = qvtest::ReadFileBytes(good);
  const std::vector<BYTE> contents = ReadContents(good);
  // The size keeps the offsets below meaningful: the fixed cuts at 3, 20 and 60 lie inside the
  // stream, and the step of size / 23 is at least 87, so the flipping loop moves forward.
  ASSERT_GT(contents.size(), 2000u);
  // One damaged file. It is described either by its raw bytes or by a damaged "Contents" stream
  // that gets an intact compound file around it.
  struct Variant {
    std::string name;
    std::vector<BYTE> fileBytes;  // empty: a compound file around `contents`
    std::vector<BYTE> contents;
    // False means the outcome is open: a flipped byte may land in a harmless value such as a
    // coordinate. The file must be left alone in either case.
    bool mustFail;
    std::string says = {};  // what the refusal must say, when it is known
  };
  std::vector<Variant> variants;
  for (size_t cut : {size_t{0}, size_t{7}, size_t{512}, file.size() / 2, file.size() - 1})
    variants.push_back({"file cut at " + std::to_string(cut),
                        std::vector<BYTE>(file.begin(), file.begin() + static_cast<long>(cut)),
                        {},
                        true});
  // All four offsets lie in the 512-byte header of the compound file, so the damage hits the
  // container and not the project data.
  for (size_t at : {size_t{0}, size_t{30}, size_t{0x44}, size_t{0x4C}}) {
    std::vector<BYTE> flipped = file;
    // XOR with 0xFF inverts all eight bits, so the byte is certain to change whatever it held.
    flipped[at] ^= 0xFF;
    variants.push_back({"file byte " + std::to_string(at) + " flipped", flipped, {}, false});
  }
  for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, size_t{60}, contents.size() / 3, contents.size() / 2,
                     contents.size() - 9, contents.size() - 1})
    variants.push_back({"contents cut at " + std::to_string(cut),
                        {},
                        std::vector<BYTE>(contents.begin(), contents.begin() + static_cast<long>(cut)),
                        true});
  // Starts at 4, after the version number, and spreads the damage evenly over the rest of the
  // stream.
  for (size_t at = 4; at < contents.size(); at += contents.size() / 23) {
    std::vector<BYTE> flipped = contents;
    flipped[at] ^= 0xFF;
    // If the first byte is the low end of a four-byte number, this one is its top byte, and
    // flipping the highest bit turns a count or length negative or huge. The condition keeps the
    // access inside the stream.
    if (at + 3 < flipped.size()) flipped[at + 3] ^= 0x80;
    variants.push_back({"contents byte " + std::to_string(at) + " flipped", {}, flipped, false});
  }
  // A null object tag where an item of the document, or an object of the
  // first page, is due (the count of the list grown by it).
  std::vector<BYTE> nullItem = contents;
  // The helper changes the copy and returns where the null went. The refusal must name that same
  // offset, so the message is checked against the real place of the damage.
  size_t at = InsertNullBefore(nullItem, "CPrjItem", 4);
  variants.push_back({"a null where an item is due",
                      {},
                      nullItem,
                      true,
                      "(a null object where a page or resource item is due, at offset " + std::to_string(at) + ")"});
  CQWNObjectFactory factory;
  // Made only to learn the class name of the first kind of object, which the helper needs to find
  // its place in the stream. The unique_ptr frees it at the end of the test.
  std::unique_ptr<CDrawObj> first(factory.NewObject(qv::demo::FactoryTypeIds().front(), TRUE, 0, 0, 10, 10));
  ASSERT_NE(first, nullptr);
  std::vector<BYTE> nullObject = contents;
  at = InsertNullBefore(nullObject, first->GetRuntimeClass()->m_lpszClassName, 2);
  variants.push_back({"a null where a page object is due",
                      {},
                      nullObject,
                      true,
                      "(a null object where a page object is due, at offset " + std::to_string(at) + ")"});
  int refused = 0;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const std::string path = File("Damaged.qvp");
    // Empty fileBytes alone does not decide: "file cut at 0" has none either and must become a
    // file of zero bytes. The name tells the two apart, so variants of the raw file need names
    // that begin with "file".
    if (v.fileBytes.empty() && !v.name.starts_with("file"))
      WriteProject(path, v.contents);
    else
      qvtest::WriteFileBytes(path, v.fileBytes);
    const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
    messages.clear();
    CPrjDoc* document = Open(path);
    if (document) {
      // Opening is a valid result only for variants that leave the outcome open. The document is
      // closed at once, so that the next round can replace the file.
      EXPECT_FALSE(v.mustFail);
      document->OnCloseDocument();
    } else {
      ++refused;
      ASSERT_FALSE(messages.empty());
      const std::string& m = messages[0];
      // Which of these messages appears depends on how far loading got before the damage was
      // noticed, so any of the known openings is accepted.
      EXPECT_TRUE(m.starts_with("The selected file is not a valid Norvane project file.") ||
                  m.starts_with("An error occured while trying to load an object of type:") ||
                  m.starts_with("This project was created with") || m.starts_with("The panel type") ||
                  m.starts_with("No themes were found installed on this machine."))
          << m;
      if (!v.says.empty()) {
        EXPECT_NE(m.find(v.says), std::string::npos) << m;
      }
    }
    EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
    EXPECT_EQ(FolderFiles(dir.path()), (std::vector<std::string>{"Damaged.qvp", "Good.qvp"}));
    // Holds on both branches: a refused project must not stay registered half loaded, and an
    // opened one has just been closed.
    EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  }
  // Five file cuts and eight stream cuts make 13, and the two null variants must be refused as
  // well. The bound therefore does not depend on how the flipped bytes turn out.
  EXPECT_GE(refused, 13);
}

TEST_F(ProjectFileTest, AProjectWhoseFileCannotBeReadWholeIsRefusedWithTheCause) {
  // Large enough that its objects are read while the file's later parts
  // are still arriving from the disk.
  const std::string path = File("Large.qvp");
  {
    auto document = NewProject("Large.qvp", "DOC-KEYS");
    // The first number is the page count, which is checked again when the file finally opens.
    qv::demo::BuildGeneratedProject(*document, 20, 60);
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  // The fault sits at offset 131072 (128 * 1024), so the file has to be clearly longer than that
  // for the fault to be reached.
  ASSERT_GT(before.size(), 200000u);
  // The fault strikes only when the loader asks about exactly this offset; every other part
  // arrives normally.
  qv::SetLoadFaultHook([](size_t offset) { return offset == 128 * 1024 ? EIO : 0; });
  messages.clear();
  CPrjDoc* document = Open(path);
  qv::SetLoadFaultHook(nullptr);
  EXPECT_EQ(document, nullptr);
  ASSERT_EQ(messages.size(), 1u);
  // The text joins two layers: what was being loaded, and the storage error with its path and
  // system reason. Losing the second half would make a disk error look like a damaged project.
  EXPECT_EQ(messages[0],
            "An error occured while trying to load an object of type: Page\n\nStorage error: the file "
            "could not be read or written (\"" +
                path + "\"): Input/output error.");
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  // Read again without the fault, it opens.
  document = Open(path);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPageCount(), 20);
  document->OnCloseDocument();
}

TEST_F(ProjectFileTest, AFileAnotherProgramHoldsIsRefusedWithItsReason) {
  const std::string path = SavedDemo("Held.qvp");
  // The exclusive hold lasts as long as this object, which is to the end of the test, so it covers
  // the attempt to open below.
  auto other = CCompoundFile::Open(CString(path.c_str()), CFile::modeReadWrite | CFile::shareExclusive);
  EXPECT_EQ(Open(path), nullptr);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "Unable to open file \"" + path + "\".\r\nAnother user already has it open.");
}

TEST_F(ProjectFileTest, AProjectOpenedByARelativePathSavesInPlace) {
  const std::string path = SavedDemo("Lobby.qvp");
  // The working folder belongs to the whole process. It is put back right after each open, before
  // any check can leave the test.
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  CPrjDoc* document = Open("Lobby.qvp");
  fs::current_path(previous);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), CString(path.c_str()));
  EXPECT_EQ(document->GetProjectFilePath(), CString(path.c_str()));
  // The project is known by its full path, so it is not opened a second time.
  fs::current_path(dir.path());
  // The relative name has to be made absolute before the list of open projects is searched;
  // otherwise the same file would be loaded as a second document.
  CPrjDoc* again = Open("Lobby.qvp");
  fs::current_path(previous);
  EXPECT_EQ(again, document);
  document->CreatePageItem("Added", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  messages.clear();
  // The working folder has changed since the open, so a path kept in relative form would now lead
  // somewhere else.
  EXPECT_TRUE(document->OnSaveDocument(document->GetProjectFilePath()));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_FALSE(document->IsModified());
  document->OnCloseDocument();
  // Opening by the full path proves that the added page went into the original file.
  document = Open(path);
  ASSERT_NE(document, nullptr);
  EXPECT_NE(document->FindPageByName("Added"), nullptr);
}

TEST_F(ProjectFileTest, FileNamesAreScreenedBeforeOpening) {
  const std::string good = SavedDemo("Lobby.qvp");
  // The extension check must ignore case: this copy has to open just like Lobby.qvp.
  fs::copy_file(good, File("UPPER.QVP"));
  CPrjDoc* upper = Open(File("UPPER.QVP"));
  ASSERT_NE(upper, nullptr);
  upper->OnCloseDocument();
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"Lobby.qva", "Archive can only be opened from the File menu."},
                        Case{"Lobby.dsx",
                             "Files with .DSX extension can only be added by dragging and dropping directly on the "
                             "project in the Project Explorer."},
                        Case{"Lobby.txt", "The selected file is not a valid Norvane project file."}}) {
    SCOPED_TRACE(c.name);
    // The content is a good project each time, so the refusal can only come from the extension.
    fs::copy_file(good, File(c.name));
    messages.clear();
    EXPECT_EQ(Open(File(c.name)), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.message);
  }
  // Here it is the other way round: the name is right and the content is wrong. Only the start of
  // the message is compared, as the cause may follow it.
  qvtest::WriteFileBytes(File("Text.qvp"), qvtest::Bytes("'not a compound file'"));
  messages.clear();
  EXPECT_EQ(Open(File("Text.qvp")), nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The selected file is not a valid Norvane project file.", 0), 0u);
}

TEST_F(ProjectFileTest, APathThatIsNoFileIsRefusedAndNoProjectIsMadeThere) {
  const std::string folder = File("Folder.qvp");
  fs::create_directory(folder);
  const std::string pipe = File("Pipe.qvp");
  // Opening a pipe for reading normally waits for a writer. The kind of file has to be checked
  // before it is opened, or this test would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string dangling = File("Gone.qvp");
  // The target does not exist. An open that creates missing files would follow the link and make a
  // new project at Nowhere.qvp, which the last check rules out.
  fs::create_symlink(File("Nowhere.qvp"), dangling);
  struct Case {
    std::string path;
    const char* why;
  };
  for (const Case& c : {Case{folder, "The path names a folder, not a project file."},
                        Case{pipe, "The path names something other than a file."},
                        Case{dangling, "The path names something other than a file."}}) {
    SCOPED_TRACE(c.path);
    messages.clear();
    EXPECT_EQ(Open(c.path), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string("The selected file is not a valid Norvane project file.\n\n") + c.why);
    EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_FALSE(fs::exists(File("Nowhere.qvp")));
}

TEST_F(ProjectFileTest, AFileThatCannotBeReadIsReportedWithTheCause) {
  const std::string path = SavedDemo("Locked.qvp");
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  const std::string expected =
      "The selected file is not a valid Norvane project file.\n\nStorage error: access to "
      "the file was denied (\"" +
      path + "\"): Permission denied.";
  // The superuser reads any file whatever its permissions: the refusal of
  // the operating system is injected where the file is opened.
  const std::string native = qv::NativePath(CString(path.c_str()));
  // The hook compares the full native path, so other files open as usual. It refers to a local
  // variable and must be removed before that variable goes out of scope.
  qv::SetOpenFaultHook([&](const std::string& opened) { return opened == native ? EACCES : 0; });
  messages.clear();
  EXPECT_EQ(Open(path), nullptr);
  qv::SetOpenFaultHook(nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], expected);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  if (::geteuid() != 0) {
    // The permission itself, where it holds.
    fs::permissions(path, fs::perms::none);
    messages.clear();
    EXPECT_EQ(Open(path), nullptr);
    // The rights come back before the checks, since the file is read and opened again further
    // down.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], expected);
  }
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  CPrjDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  document->OnCloseDocument();
}

TEST_F(ProjectFileTest, SavingOverAnotherOpenProjectAsksFirst) {
  const std::string a = SavedDemo("A.qvp");
  const std::string b = SavedDemo("B.qvp");
  CPrjDoc* first = Open(a);
  CPrjDoc* second = Open(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::vector<BYTE> before = qvtest::ReadFileBytes(b);
  // The fixture's answer replaces the click in the message box; the question itself is recorded in
  // messages.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(first->OnSaveDocument(CString(b.c_str())));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The project you are saving as (" + b +
                             ") is already loaded by Quorvel. Do you wish to overwrite this project ?");
  EXPECT_TRUE(qvtest::ReadFileBytes(b) == before);
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(b.c_str())), second);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(first->OnSaveDocument(CString(b.c_str())));
  // Agreeing to overwrite also closes the project that was open at that path, so the pointer in
  // second must not be used from here on.
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(b.c_str())), nullptr);
  EXPECT_FALSE(qvtest::ReadFileBytes(b) == before);
  // The document stays bound to its own file.
  EXPECT_EQ(first->GetPathName(), CString(a.c_str()));
}

// What a page object asks its own project: which project is open at a
// path, among the projects open with it (by full path, case-sensitive).
TEST_F(ProjectFileTest, AProjectFindsTheProjectsOpenWithIt) {
  const std::string a = SavedDemo("A.qvp");
  const std::string b = SavedDemo("B.qvp");
  CPrjDoc* first = Open(a);
  CPrjDoc* second = Open(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->FindOpenProject(CString(b.c_str())), second);
  EXPECT_EQ(second->FindOpenProject(CString(a.c_str())), first);
  // The search includes the asking project itself.
  EXPECT_EQ(first->FindOpenProject(CString(a.c_str())), first);
  EXPECT_EQ(first->FindOpenProject(CString(File("b.qvp").c_str())), nullptr);
  EXPECT_EQ(first->FindOpenProject(CString()), nullptr);
  second->OnCloseDocument();
  // Closing removes the project from the search, so a page object cannot get hold of a document
  // that is gone.
  EXPECT_EQ(first->FindOpenProject(CString(b.c_str())), nullptr);
  first->OnCloseDocument();
}

TEST_F(ProjectFileTest, ANameThatDiffersOnlyInCaseIsAnotherFile) {
  // File names are case-sensitive here: a save under such a name writes a
  // copy and leaves the project bound to its own file, still modified.
  const std::string path = SavedDemo("Lobby.qvp");
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  CPrjDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  document->CreatePageItem("Added", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  const std::string other = File("LOBBY.qvp");
  ASSERT_TRUE(document->OnSaveDocument(CString(other.c_str())));
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  // After writing the copy, the document must still hold the storage of its own file and not that
  // of the copy.
  ASSERT_NE(document->GetRootStorage(), nullptr);
  EXPECT_EQ(document->GetRootStorage()->GetPath(), CString(path.c_str()));
  EXPECT_EQ(document->GetProjectFilePath(), CString(path.c_str()));
  // Save As under such a name opens the copy as a project of its own.
  const std::string third = File("lobby.qvp");
  // Both panel names are the same, so this is a plain copy without conversion. 1 means success;
  // the refused conversion in the last test returns 0.
  ASSERT_EQ(document->SaveAsPanel(CString(path.c_str()), CString(third.c_str()), "DOC-KEYS", "DOC-KEYS"), 1);
  CPrjDoc* copy = document->GetSaveAsResult();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, document);
  EXPECT_EQ(copy->GetPathName(), CString(third.c_str()));
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(path.c_str())), document);
  // The project's own file is saved as usual afterwards.
  ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(qvtest::ReadFileBytes(path) == before);
}

TEST_F(ProjectFileTest, OlderProjectsAreKeptOnceBesideTheProjectWhenTheirFileIsFirstReplaced) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  const std::string good = SavedDemo("Lobby.qvp");
  std::vector<BYTE> contents = ReadContents(good);
  // The same project as version 4.5 wrote its record: number 4500 and no
  // Kelvo Graphics rows (the nested records keep their own numbers).
  const size_t kelvoRows = 4 + 5 + 9 + 12 + 4 + 1 + 4;  // up to and with the panel id
  // Confirms the layout that the sum rests on. If the record's start ever changes, the test stops
  // here instead of cutting out the wrong bytes.
  ASSERT_EQ(qvtest::Hex(Slice(contents, 4, 14)), qvtest::Hex(qvtest::Bytes("04 'Main' 08 'DOC-KEYS'")));
  contents.erase(contents.begin() + static_cast<long>(kelvoRows), contents.begin() + static_cast<long>(kelvoRows) + 8);
  // Only the two low bytes need changing: 6200 (0x1838) and 4500 (0x1194) both leave the upper two
  // at zero.
  contents[0] = 0x94;  // 4500 = 0x1194
  contents[1] = 0x11;
  // Removed so that the folder listings below show Old.qvp and whatever is made beside it.
  fs::remove(good);
  const std::string old = File("Old.qvp");
  WriteProject(old, contents);
  const std::vector<BYTE> oldFile = qvtest::ReadFileBytes(old);
  CPrjDoc* document = Open(old);
  ASSERT_NE(document, nullptr) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(document->GetFileVersion(), 6200);  // the next save writes the current form
  // Opening writes nothing: the copy waits for the first save.
  EXPECT_EQ(FolderFiles(dir.path()), std::vector<std::string>{"Old.qvp"});
  ASSERT_TRUE(document->OnSaveDocument(CString(old.c_str())));
  // The copy is named after the version it holds: 4500 gives "_QVP45", placed before the
  // extension.
  ASSERT_TRUE(fs::exists(File("Old_QVP45.qvp")));
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Old_QVP45.qvp")) == oldFile);
  EXPECT_TRUE(ReadContents(old) != contents);
  // Later saves leave the copy alone.
  qvtest::WriteFileBytes(File("Old_QVP45.qvp"), qvtest::Bytes("'kept'"));
  ASSERT_TRUE(document->OnSaveDocument(CString(old.c_str())));
  EXPECT_EQ(qvtest::ReadFileBytes(File("Old_QVP45.qvp")), qvtest::Bytes("'kept'"));
  document->OnCloseDocument();
  // An older file opened again never replaces a copy that is there.
  WriteProject(old, contents);
  document = Open(old);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->OnSaveDocument(CString(old.c_str())));
  EXPECT_EQ(qvtest::ReadFileBytes(File("Old_QVP45.qvp")), qvtest::Bytes("'kept'"));
  document->OnCloseDocument();
  // A copy that cannot be written whole (the disk fills up) is not left
  // behind in part, and the file it was to keep is not replaced either.
  fs::remove(File("Old_QVP45.qvp"));
  WriteProject(old, contents);
  document = Open(old);
  ASSERT_NE(document, nullptr);
  messages.clear();
  const auto fileSize = fs::file_size(old);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  // Half the file's size lets the copy begin but not finish. Only the soft limit is lowered, so
  // the process may raise it again afterwards.
  limited.rlim_cur = static_cast<rlim_t>(fileSize / 2);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error the save can handle, so this has to come before the limit is set.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const BOOL saved = document->OnSaveDocument(CString(old.c_str()));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  // The handler is restored after the limit is lifted; in the opposite order a write in between
  // could still end the process.
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(fs::exists(File("Old_QVP45.qvp")));
  // The comparison with the bytes read at the start works because WriteProject produces the same
  // file from the same contents each time.
  EXPECT_TRUE(qvtest::ReadFileBytes(old) == oldFile);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The project was written by an older version of the program, and its file could not be "
                              "kept as " +
                                  File("Old_QVP45.qvp") + " before it is replaced; the project was not saved.",
                              0),
            0u)
      << messages[0];
  // The next save makes the copy and then replaces the file.
  ASSERT_TRUE(document->OnSaveDocument(CString(old.c_str())));
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Old_QVP45.qvp")) == oldFile);
  document->OnCloseDocument();
  // A template makes no copy.
  WriteProject(File("Old.qvt"), contents);
  document = Open(File("Old.qvt"));
  ASSERT_NE(document, nullptr);
  // The extension .qvt alone makes the document a template; its contents are those of the old
  // project used above.
  EXPECT_EQ(document->GetDocTypeName(), "Template");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Old.qvt").c_str())));
  EXPECT_FALSE(fs::exists(File("Old_QVP45.qvt")));
}

}  // namespace

// The errors of a project's work are reports, not boxes: each reaches the
// reporter its owner gave it, word for word, on every road (open, save,
// panel change, sound preview), and no box waits for a click. Without a
// reporter the line goes to the project's message log.
TEST_F(ProjectFileTest, ErrorsOfEveryRoadReachTheReporterAndShowNoBox) {
  const std::string demo = SavedDemo("Lobby.qvp");
  fs::copy_file(demo, File("Lobby.qva"));
  struct Case {
    const char* road;
    // Runs later, inside the loop. The lambdas capture by reference, which works because
    // everything they use lives to the end of the test.
    std::function<void()> work;
    std::string text;
  };
  const std::string unwritable = File("missing/Lobby.qvp");
  const Case cases[] = {
      {"open", [&] { EXPECT_EQ(Open(File("Lobby.qva")), nullptr); }, "Archive can only be opened from the File menu."},
      {"save",
       [&] {
         auto document = NewProject("Fresh.qvp", "DOC-KEYS");
         EXPECT_FALSE(document->OnSaveDocument(CString(unwritable.c_str())));
       },
       "The project could not be saved to " + unwritable + "."},
      {"panel change",
       [&] {
         CPrjDoc* source = Open(demo);
         // An ASSERT inside a lambda leaves only the lambda. If the open fails, the test goes on
         // and the count of reports below catches it.
         ASSERT_NE(source, nullptr);
         EXPECT_EQ(
             source->SaveAsPanel(source->GetPathName(), CString(File("Alone.qvp").c_str()), "DOC-KEYS", "DOC-ALONE"),
             0);
         source->OnCloseDocument();
       },
       "Quorvel cannot convert this project to panel type DOC-ALONE."},
      {"sound preview",
       [&] {
         auto document = NewProject("Sounds.qvp", "DOC-KEYS");
         document->PreviewSound("Chime.wav");
       },
       "Sound file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    // Boxes and reports are emptied for every road, so each count covers the work of a single
    // case.
    boxes.clear();
    reports.clear();
    c.work();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Exactly one report is expected, so an error passed up through several layers must not be
    // reported again on the way.
    ASSERT_EQ(reports.size(), 1u);
    // Only the beginning is compared, since a report may go on with details such as the system's
    // reason.
    EXPECT_EQ(reports[0].substr(0, c.text.size()), c.text);
  }
  // No reporter: a line of the project's message log, still no box.
  context.report = {};
  boxes.clear();
  auto document = NewProject("Quiet.qvp", "DOC-KEYS");
  document->PreviewSound("Chime.wav");
  EXPECT_TRUE(boxes.empty());
  ASSERT_FALSE(document->GetLog().empty());
  EXPECT_EQ(document->GetLog().back(), "Sound file not found");
}
