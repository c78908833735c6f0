// The project document's archive record: the header rows and the nested
// record headers byte for byte, the version gates and refusals of the
// header, and the page item's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "document_test_support.h"
#include "qvdocument/prjdata.h"
#include "qvtest/writtenbuild.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/thememgr.h"
#include "document_test_objects.h"

using namespace doctest;

namespace {

// The tests go two ways: some write a document out and compare its bytes, others build a record by
// hand, where version, panel and header rows can be set freely, and load it. A hand-built record
// must follow the writer's order exactly, because the reader has only the position in the stream
// to tell one value from the next.
class ArchiveTest : public DocumentTest {
 protected:
  // A document record of the given version: the header (rows 1-3, then
  // what `rows` adds), a project data record, the theme manager from 2400
  // and an empty item list.
  std::vector<BYTE> DocumentRecord(int version, const char* panel, const std::function<void(CArchive&)>& rows) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar << version << CString("Main") << CString(panel);
    rows(ar);
    // The panel name goes in twice, once in the header and once in the project data, so a test can
    // check that a load which changes the panel changes both.
    CPrjData data;
    data.m_strPanelType = panel;
    data.Serialize(ar);
    // The gate looks at the number as stored. 2199 gets no theme manager, while 5600 and a
    // six-digit value such as 560100 both get one.
    if (version >= 2400) {
      CThemeMgr themes(nullptr);
      themes.Serialize(ar);
    }
    // The item count is a four-byte number, and zero ends the record without a page.
    ar << static_cast<DWORD>(0);
    // Close flushes what the archive still buffers into the file, so it has to come before Detach
    // takes the bytes.
    ar.Close();
    return file.Detach();
  }
  // Rows 4-9 of a version from 3500 on, with the given panel id.
  static std::function<void(CArchive&)> Rows4To9(int panelId, bool kelvo = false) {
    // The lambda copies its arguments, since it runs after this function has returned. The
    // reserved number 7, the two zeros and the remap flag 1 all differ from what a document holds
    // when these rows are absent, so a skipped row shows up in a check.
    return [=](CArchive& ar) { ar << 7 << 0 << 0 << 1 << CString("remap.qvremap") << panelId << (kelvo ? 1 : 0) << 0; };
  }
};

TEST_F(ArchiveTest, TheContentsStartWithTheProductVersionAndTheHeaderRows) {
  auto document = NewProject("Lobby.qvp", "QV-3500");
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  // Numbers are stored low byte first: 6200 is 0x1838 and becomes 38 18, and 6202 is 0x183A. A
  // string is a length byte and its characters, so the empty page name and the empty remap file
  // name take one zero byte each.
  const std::vector<BYTE> expected = qvtest::Bytes(
      "38 18 00 00"                                                     // product version 6200
      " 00"                                                             // first page name
      " 07 'QV-3500'"                                                   // panel type
      " 00 00 00 00"                                                    // reserved number
      " 01 00 00 00 01 00 00 00"                                        // release output, compile log
      " 00 00 00 00 00"                                                 // insert remap file flag, remap file name
      " 64 00 00 00"                                                    // panel id (100)
      " 00 00 00 00 00 00 00 00"                                        // not a Kelvo Graphics project, no themes
      " 3A 18 00 00"                                                    // the project data record: build number 6202
      " 01 00 00 00 80 02 00 00 E0 01 00 00 20 00 00 00 20 00 00 00");  // grid, 640 x 480, 32 x 32
  // Only the first bytes are compared, as many as expected holds. Comparing hex text makes a
  // mismatch readable in the test output.
  EXPECT_EQ(qvtest::Hex(Slice(bytes, 0, expected.size())), qvtest::Hex(expected));
  // The project data keeps the ports 41794.
  const std::vector<BYTE> port = qvtest::Bytes("10 00 00 00 00 00 00 00 42 A3 00 00");
  // The ports are searched for instead of read at a fixed offset, so fields before them may
  // change. 42 A3 is 0xA342, which is 163 * 256 + 66 = 41794.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), port.begin(), port.end()), bytes.end());
}

TEST_F(ArchiveTest, ThemeManagerAndItemListFollowTheProjectData) {
  auto document = NewProject("Lobby.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  // With an empty project this block is known in full, which lets it serve as the landmark for
  // finding the item list behind it.
  const std::vector<BYTE> themes = qvtest::Bytes(
      "06 00 00 00 04 00 00 00"   // four fields
      " 09 00 00 00 3A 18 00 00"  // file version
      " 0A 00 00 00 00 00 00 00"  // no project theme
      " 0B 00 00 00 00");         // theme path
  const auto at = std::search(bytes.begin(), bytes.end(), themes.begin(), themes.end());
  // The offset below is computed from this position, so the test has to stop here if the block was
  // not found.
  ASSERT_NE(at, bytes.end());
  // The item list begins right after the 29 bytes of the theme block.
  const size_t items = static_cast<size_t>(at - bytes.begin()) + themes.size();
  const CString path = document->GetProjectFilePath();
  // FF FF announces a class that the archive has not met before. Its schema follows (66 00 is
  // 102), then the length of its name (8) and the name itself.
  std::vector<BYTE> expected = qvtest::Bytes(
      "01 00 00 00"                    // one item
      " FF FF 66 00 08 00 'CPrjItem'"  // a new class, schema 102
      " 3A 18 00 00");                 // the page item's version
  // One length byte is the archive's form for strings shorter than 255 characters, so the project
  // path in this test has to stay below that.
  expected.push_back(static_cast<BYTE>(path.GetLength()));
  expected.insert(expected.end(), path.GetString(), path.GetString() + path.GetLength());
  const std::vector<BYTE> rest = qvtest::Bytes(
      "01 00 00 00 00 00 00 00"                                                               // new page, reserved
      " 00"                                                                                   // not a rich page
      " FF FF FF FF"                                                                          // theme index -1
      " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // 7 ints
      " 00 00 00 00 00"                                                                       // 5 strings
      " 3A 18 00 00 04 'Main'");                                                              // the page data record
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(qvtest::Hex(Slice(bytes, items, expected.size())), qvtest::Hex(expected));
}

TEST_F(ArchiveTest, OlderVersionsReadOnlyTheHeaderRowsTheyCarry) {
  // An older file brings up a question before it is read. Yes lets the load go on, so that the
  // rows can be checked.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  {
    SCOPED_TRACE(2199);
    CPrjDoc document;
    // This record has three header rows and no theme manager. A reader that took a fourth row
    // would eat into the project data, and the values checked below are the ones a document has
    // without the later rows.
    ASSERT_TRUE(LoadArchive(document, DocumentRecord(2199, "QV-3500", [](CArchive&) {})));
    EXPECT_EQ(document.m_nReserved, 0);
    EXPECT_EQ(document.m_bReleaseOutput, 1);
    EXPECT_EQ(document.m_bCompileLog, 1);
    EXPECT_EQ(document.m_bInsertRemapFile, 0);
    EXPECT_EQ(document.m_strRemapFile, "");
    EXPECT_EQ(document.GetFileVersion(), 2199);
  }
  // All three stored forms have to come out as 5600. Dividing by 100 alone would not do, as it
  // would turn 560100 into 5601 and 560200 into 5602.
  for (int stored : {560100, 560200, 5600}) {
    SCOPED_TRACE(stored);
    CPrjDoc document;
    ASSERT_TRUE(LoadArchive(document, DocumentRecord(stored, "QV-3500", [](CArchive& ar) {
                              ar << 7 << 0 << 0 << 1 << CString("remap.qvremap") << 0 << 0 << 0;
                            })));
    EXPECT_EQ(document.GetFileVersion(), 5600);
    // Without these rows the reserved number would be 0 and the release flag 1, as with version
    // 2199, so 7 and 0 prove that they were read.
    EXPECT_EQ(document.m_nReserved, 7);
    EXPECT_EQ(document.m_bReleaseOutput, 0);
    EXPECT_EQ(document.m_strRemapFile, "remap.qvremap");
    EXPECT_FALSE(document.IsKelvoGraphicsProject());
  }
}

// A panel that was kept under another panel's id before it got its own
// (DOC-MOVED under DOC-KEYS's 200) keeps its stored name with that id.
TEST_F(ArchiveTest, ThePanelIdWinsOverTheStoredNameUnlessTheNamedPanelHadThatIdBefore) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  struct Case {
    const char* stored;
    int id;
    const char* expected;
  };
  // Id 200 belongs to DOC-KEYS and replaces QV-3500, while 0 and 999 leave the stored name alone.
  // DOC-MOVED survives 200 because it once had that id, but gives way to 100, the id of QV-3500.
  for (const Case& c :
       {Case{"QV-3500", 200, "DOC-KEYS"}, Case{"QV-3500", 0, "QV-3500"}, Case{"QV-3500", 999, "QV-3500"},
        Case{"DOC-MOVED", 200, "DOC-MOVED"}, Case{"DOC-MOVED", 718, "DOC-MOVED"}, Case{"DOC-MOVED", 100, "QV-3500"}}) {
    SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.id));
    CPrjDoc document;
    ASSERT_TRUE(LoadArchive(document, DocumentRecord(6200, c.stored, Rows4To9(c.id))));
    EXPECT_EQ(document.GetPanelType(), c.expected);
    // The record's project data held the stored name too, so it has to be corrected along with the
    // header.
    EXPECT_EQ(document.GetPrjData()->m_strPanelType, c.expected);
  }
}

TEST_F(ArchiveTest, VarniowifiLoadsAndIsWrittenBackAsHmdx10) {
  CPrjDoc document;
  // Panel id 0 names no panel, so the stored name alone decides the result.
  ASSERT_TRUE(LoadArchive(document, DocumentRecord(6200, "VARNIOWIFI", Rows4To9(0))));
  EXPECT_EQ(document.GetPanelType(), "HMDX-10");
  const std::vector<BYTE> bytes = ArchiveBytes(document);
  // The slice skips the four version bytes and takes 1 + 4 for the page name and 1 + 7 for the
  // panel name, 13 in all.
  EXPECT_EQ(qvtest::Hex(Slice(bytes, 4, 13)), qvtest::Hex(qvtest::Bytes("04 'Main' 07 'HMDX-10'")));
}

TEST_F(ArchiveTest, RefusedFilesSayWhyAndStopReading) {
  struct Case {
    const char* what;
    int version;
    const char* panel;
    bool kelvo;
    const char* message;
  };
  // Each row breaks one rule only. The others stay valid, and panel id 0 keeps the id from
  // replacing the name under test.
  const Case cases[] = {
      {"newer", 6300, "QV-3500", false,
       "This project was created with version 6.3.00 of Quorvel.  Contact Norvane (www.norvane.com) to obtain "
       "version 6.3.00 or later of this product."},
      {"browser", 6200, "BROWSER", false,
       "The BROWSER project type is no longer supported. Please use version 3.8.xx or earlier for a BROWSER "
       "project."},
      {"unknown panel", 6200, "NOPE", false, "The panel type NOPE is not supported by the installed database."},
      {"kelvo without an installed theme", 6200, "QV-3500", true,
       "No themes were found installed on this machine. Cannot continue loading the project"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list belongs to the fixture and would otherwise still hold the refusal of the previous
    // pass.
    messages.clear();
    CPrjDoc document;
    document.UseProjectContext(&context);
    EXPECT_FALSE(LoadArchive(document, DocumentRecord(c.version, c.panel, Rows4To9(0, c.kelvo))));
    // Exactly one message is due, and the check must be fatal because messages[0] is read below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(boxes.empty()) << "a refusal is reported, not asked";
    EXPECT_EQ(messages[0], c.message);
    EXPECT_EQ(document.GetPageCount(), 0);
  }
}

TEST_F(ArchiveTest, OlderFilesAskBeforeTheyAreRead) {
  for (int reply : {IDNO, IDYES}) {
    SCOPED_TRACE(reply);
    messages.clear();
    answer = [reply](const qv::ui::MessageBoxRequest& r) {
      // The mask strips the icon and default button bits, leaving the set of buttons to compare.
      EXPECT_EQ(r.style & MB_TYPEMASK, MB_YESNO);
      return reply;
    };
    CPrjDoc document;
    const bool loaded = LoadArchive(document, DocumentRecord(5000, "QV-3500", Rows4To9(0, false)));
    // No ends the load as a failure and Yes carries it through, but the question is put once in
    // both cases.
    EXPECT_EQ(loaded, reply == IDYES);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "This project was created with an older version of Quorvel (v5.0). If you open the project and save it "
              "with this current version, it can no longer be used in a previous version.\n\nDo you wish to continue?");
  }
  // Templates and projects opened out of an archive do not ask.
  messages.clear();
  CPrjDoc templateDocument;
  templateDocument.SetDocTypeName("Template");
  // The Yes answer from the last pass is still in place, so this load would succeed even after a
  // question. The empty message list is what proves that none was put.
  EXPECT_TRUE(LoadArchive(templateDocument, DocumentRecord(5000, "QV-3500", Rows4To9(0, false))));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ArchiveTest, PageItemRecordsGateOnTheirVersion) {
  struct Case {
    int version;
    int themeIndex;
    int reservedInt;
  };
  // The versions sit on both sides of each gate. The theme index is kept from 5001 on, the last
  // reserved int from 5400 on, and below its gate each reads back as its default, -1 or 0.
  for (const Case& c : {Case{4999, -1, 0}, Case{5000, -1, 0}, Case{5001, 4, 0}, Case{5399, 4, 0}, Case{5400, 4, 9}}) {
    SCOPED_TRACE(c.version);
    auto document = NewProject("Lobby.qvp", "QV-3500");
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    // 4 and 9 differ from the defaults -1 and 0, so a field lost on the way cannot pass unnoticed.
    page->SetThemeIndex(4);
    page->m_nReservedInts[6] = 9;
    qvtest::WriteAs(c.version);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      qvtest::WriteAsNamed(ar);
      // The item is serialized directly here and not through its document, so the archive has to
      // be told which document it serves. For the same reason no class tag comes first and the
      // bytes begin with the item's version.
      ar.m_pDocument = document.get();
      page->Serialize(ar);
      ar.Close();
    }
    // The chosen version outlasts the archive, so it is put back before the next pass builds its
    // project.
    qvtest::WriteAs(0);
    std::vector<BYTE> bytes = file.Detach();
    // Version 4999 goes from the reserved int straight to the page data.
    const size_t afterReserved = 4 + 1 + static_cast<size_t>(document->GetProjectFilePath().GetLength()) + 4 + 4;
    if (c.version == 4999) {
      // 4999 is 0x1387. Finding it here shows that the page data starts at once, with neither rich
      // page flag nor theme index in between.
      EXPECT_EQ(qvtest::Hex(Slice(bytes, afterReserved, 4)), "87 13 00 00");
    }
    CPrjItem read(document.get());
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = document.get();
    read.Serialize(ar);
    EXPECT_EQ(read.GetThemeIndex(), c.themeIndex);
    EXPECT_EQ(read.m_nReservedInts[6], c.reservedInt);
    EXPECT_EQ(read.GetPageName(), "Main");
  }
}

TEST_F(ArchiveTest, ANullWhereAnItemIsDueIsRefusedWithTheRecordsMessageAndTheOffset) {
  auto document = NewProject("Lobby.qvp", "QV-3500");
  for (const char* name : {"Main", "Second", "Third"}) document->CreatePageItem(name, FALSE);
  std::vector<BYTE> bytes = ArchiveBytes(*document);
  // The item list counts four items; a null tag stands where the first is due.
  const size_t at = InsertNullBefore(bytes, "CPrjItem", 4);
  CPrjDoc read;
  read.UseProjectContext(&context);
  EXPECT_FALSE(LoadArchive(read, bytes));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "An error occured while trying to load an object of type: Project\n\nArchive error: the data holds an "
            "invalid object or class index (a null object where a page or resource item is due, at offset " +
                std::to_string(at) + ").");
  // The pages behind the null are intact in the bytes, yet none of them may stay in the document.
  EXPECT_EQ(read.GetPageCount(), 0);
}

TEST_F(ArchiveTest, ANullWhereAPageObjectIsDueIsRefusedWithThePagesMessageAndTheOffset) {
  auto document = NewProject("Lobby.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  page->GetObjectList()->AddTail(new CFailingObject(CRect(1, 1, 20, 20)));
  // A second, sound page follows the damaged one, so the page count at the end shows that nothing
  // is kept from either side of the failure.
  document->CreatePageItem("Second", FALSE);
  std::vector<BYTE> bytes = ArchiveBytes(*document);
  // The page's object list counts two objects; the first is a null tag.
  const size_t at = InsertNullBefore(bytes, "CFailingObject", 2);
  CPrjDoc read;
  read.UseProjectContext(&context);
  EXPECT_FALSE(LoadArchive(read, bytes));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0],
            "An error occured while trying to load an object of type: Page\n\nArchive error: the data holds an "
            "invalid object or class index (a null object where a page object is due, at offset " +
                std::to_string(at) + ").");
  // The innermost record reports the error. The project around it fails as well but must not add a
  // message of its own.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(read.GetPageCount(), 0);
}

}  // namespace
