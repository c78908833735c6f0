/*
 * Checks the archive form of control records, and of the page container that holds them, byte for
 * byte on both sides of file version 5400. Expected bytes are spelled as text rows, joined, and
 * compared as hex with what a record serializes into a memory file; the same bytes are then loaded
 * into a fresh record to see what comes back. The version must be set on the archive's context
 * before serializing, because it decides which rows appear. Further tests follow single fields
 * through the copy constructor, assignment, the undo copy and the archive, and look at what a
 * damaged record leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvtest/testsupport.h"

namespace {

using qvtest::Bytes;
using qvtest::Hex;

// Takes the record by non-const reference because one Serialize serves both directions, so a
// caller needs an lvalue even for storing.
template <class T>
std::vector<BYTE> Store(T& record, int version) {
  CMemFile file;
  {
    // The archive lives in an inner scope and is closed there, so that its buffered bytes have
    // reached the file before Detach hands them out.
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = version;
    record.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Lets an exception from Serialize pass to the caller, and the archive with its context is gone by
// then. Tests that inspect the failure flags therefore build their own archive instead of calling
// this.
template <class T>
void Load(T& record, const std::vector<BYTE>& bytes, int version) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = version;
  record.Serialize(ar);
}

// The bytes of an empty tree root named `name`, as the property model writes it.
std::vector<BYTE> TreeBytes(const char* name) {
  // The tree is stored at version 6202 even where the result is compared with records of 5399 or
  // 5400. Those comparisons hold as long as an empty tree has the same bytes at all three
  // versions.
  CProperty root(0, name, name, 0);
  return Store(root, 6202);
}

// The first list is taken by value and serves as the result, so the caller's own list stays
// unchanged and calls can be nested or assigned back.
std::vector<BYTE> Join(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A record whose values can be told apart in the bytes. The rotated rectangle is the plain one
// with its axes swapped: 10, 20, 100, 40 becomes 20, 10, 40, 100. LegacyDataLength is deliberately
// shorter than LegacyData, so just 'abc' of "abcdef" may reach the archive. KelvoObjectId and the
// first extended text are set as well, to show that they are absent below version 5400.
mySWF Sample() {
  mySWF r;
  r.SwfId = 3;
  r.Left = 10, r.Top = 20, r.Width = 100, r.Height = 40;
  r.Name = "Btn";
  r.ScaleX = 2.0f;
  r.RotatedLeft = 20, r.RotatedTop = 10, r.RotatedWidth = 40, r.RotatedHeight = 100;
  r.LegacyDataLength = 3;
  r.LegacyData = "abcdef";
  r.KelvoObjectId = 7;
  r.ExtText1to7[0] = "x";
  r.CreateRootProperty(nullptr, "Btn");
  return r;
}

// Rows of the record up to the legacy data, for Sample().
const char kSampleHead[] =
    "00 00 00 00  00 00 00 00  03 00 00 00  0A 00 00 00  14 00 00 00  64 00 00 00  28 00 00 00 "
    "03 'Btn' 00 00 00 11 'Arial|16|#FFFFFF|' 00 00 00 00 00 "
    "00 00 00 00  00 00 00 40  00 00 80 3F "
    "14 00 00 00  0A 00 00 00  28 00 00 00  64 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00 "
    "00 00 80 3F  01 00 00 00  00 00 00 00  00 00 00 00  00 00 80 3F "
    "03 00 00 00 'abc'";

// The name tree follows the legacy data directly here; the object id 7 and the text "x" of the
// sample leave no trace.
TEST(KelvoRecord, BelowVersion5400TheRecordHasNoMarkersAndNoExtendedRows) {
  mySWF r = Sample();
  std::vector<BYTE> expected = Join(Bytes(kSampleHead), TreeBytes("Btn"));
  EXPECT_EQ(Hex(Store(r, 5399)), Hex(expected));
}

// Each marker is a string with its length in front: "SWF-3-START" has 11 characters, hence 0B, and
// "SWF-3-END" has 9. The extended rows lie between the legacy data and the tree, so the tree moves
// back but keeps its form. Among them are the object id 7 and seven texts, the first 'x' and the
// other six a single zero length byte each.
TEST(KelvoRecord, FromVersion5400TheRecordIsFramedByItsMarkersAndCarriesTheExtendedRows) {
  mySWF r = Sample();
  std::vector<BYTE> expected = Bytes("0B 'SWF-3-START'");
  expected = Join(expected, Bytes(kSampleHead));
  expected =
      Join(expected, Bytes("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  07 00 00 00 "
                           "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 "
                           "01 'x' 00 00 00 00 00 00"));
  expected = Join(expected, TreeBytes("Btn"));
  expected = Join(expected, Bytes("09 'SWF-3-END'"));
  EXPECT_EQ(Hex(Store(r, 5400)), Hex(expected));
}

// Some fields are meant to come back different. A font without its colour part is replaced by the
// whole default font, a Guid holding an old property block is emptied, and the fifth extended text
// returns empty at either version. Fields of the extended rows keep their initial values when read
// from 5399, which for KelvoObjectId is -1 and not 0.
TEST(KelvoRecord, ARecordReadsBackAsItWasWrittenAndALoadMendsItsOldFields) {
  for (int version : {5399, 5400}) {
    mySWF r = Sample();
    r.FontInfo = "Arial|16|";     // no colour field
    r.Guid = "<Properties><a/>";  // an old property block
    r.ExtText1to7[4] = "temporary";
    CProperty* group = r.PropertyRoot->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    group->AddChildProperty("Left", "Left", 1, 0)->SetValue("10");
    mySWF back;
    Load(back, Store(r, version), version);
    EXPECT_EQ(back.SwfId, 3);
    EXPECT_EQ(back.Width, 100);
    EXPECT_EQ(back.RotatedHeight, 100);
    EXPECT_EQ(back.ScaleX, 2.0f);
    EXPECT_EQ(back.LegacyData, "abc");
    EXPECT_EQ(back.FontInfo, kDefaultFontInfo);
    EXPECT_EQ(back.Guid, "");
    EXPECT_EQ(back.ExtText1to7[4], "");
    EXPECT_EQ(back.ExtText1to7[0], version >= 5400 ? "x" : "");
    EXPECT_EQ(back.KelvoObjectId, version >= 5400 ? 7 : -1);
    ASSERT_TRUE(back.PropertyRoot);
    EXPECT_EQ(back.PropertyRoot->GetName(), "Btn");
    const CProperty* left = back.PropertyRoot->FindPropertyByDisplayName("Left");
    ASSERT_TRUE(left);
    // The value comes from the archive, while the link must point at the record being loaded. A
    // link left on the stored record would dangle once that record is gone.
    EXPECT_EQ(left->GetValue(), "10");
    EXPECT_EQ(left->GetKey(), "Root.PositionAndSize.Left");
    EXPECT_EQ(left->GetLinkedChild(), &back);
  }
}

// The load has to do three things at once: write one log line, leave the same text with the
// failure flag in the archive's context, and still let the exception out so that the enclosing
// load stops too.
TEST(KelvoRecord, ATruncatedRecordIsNotedAndPassedOn) {
  mySWF r = Sample();
  std::vector<BYTE> bytes = Store(r, 5400);
  // Sixty bytes end inside the font text. The start marker takes 12, seven numbers 28, the name 4
  // and three zero bytes 3, so the font's length byte is at offset 47 and 12 of its 17 characters
  // remain.
  bytes.resize(60);
  mySWF back;
  std::vector<CString> log;
  back.SetLog([&](const CString& line) { log.push_back(line); });
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = 5400;
  EXPECT_ANY_THROW(back.Serialize(ar));
  EXPECT_TRUE(ar.Context().recordFailed);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(ar.Context().recordFailure, log[0]);
}

// The three copy forms differ on purpose. The constructor and assignment give the target a name
// tree cloned from the source, whereas Copy works on a record that already has one.
TEST(KelvoRecord, CopiesLeaveOutWhatIsNotCopiedAndCloneTheTree) {
  mySWF r = Sample();
  r.Spare3 = 9;
  r.SoundFile = "s.wav";
  r.PropertyXml = "<x/>";
  r.ExtValue6to12[0] = 4;
  r.PropertyRoot->AddChildProperty("Z", "Z", 1, 0)->SetValue("2");
  mySWF copy(r);
  EXPECT_EQ(copy.Spare3, 9);
  EXPECT_EQ(copy.SoundFile, "");
  EXPECT_EQ(copy.PropertyXml, "");
  EXPECT_EQ(copy.ExtText1to7[0], "");
  EXPECT_EQ(copy.ExtValue6to12[0], 0);
  ASSERT_TRUE(copy.PropertyRoot);
  // Separate trees keep a later edit of one record from showing up in the other.
  EXPECT_NE(copy.PropertyRoot, r.PropertyRoot);
  EXPECT_EQ(copy.PropertyRoot->FindPropertyByDisplayName("Z")->GetValue(), "2");
  mySWF assigned;
  assigned = r;
  EXPECT_EQ(assigned.Spare3, 0);  // assignment does not carry it
  EXPECT_EQ(assigned.Name, "Btn");
  mySWF undo;
  undo.CreateRootProperty(nullptr, "Own");
  CProperty* ownRoot = undo.PropertyRoot;
  undo.Copy(r);
  // Copy keeps the target's root object and its name and takes over just what hangs below it, so
  // pointers to that root remain valid after an undo.
  EXPECT_EQ(undo.PropertyRoot, ownRoot);
  EXPECT_EQ(undo.PropertyRoot->GetName(), "Own");
  EXPECT_EQ(undo.PropertyRoot->FindPropertyByDisplayName("Z")->GetValue(), "2");
  EXPECT_EQ(undo.Spare3, 9);
}

// The bytes of a record with every field at its initial value but the id
// and name, as the archive writes them at `version`.
std::vector<BYTE> DefaultRecordBytes(int id, const char* name, int version) {
  char head[64];
  // The length in front counts the digits and a minus sign too. "SWF--START" has 10 characters, so
  // id 12 gives 12 (0C), and id -1 also gives 0C because "-1" is two characters long.
  std::snprintf(head, sizeof head, "%02X 'SWF-%d-START'",
                static_cast<unsigned>(std::strlen("SWF--START") + std::to_string(id).size()), id);
  char tail[64];
  std::snprintf(tail, sizeof tail, "%02X 'SWF-%d-END'",
                static_cast<unsigned>(std::strlen("SWF--END") + std::to_string(id).size()), id);
  char idText[16];
  // Numbers are stored low byte first: 12 becomes 0C 00 00 00 and -1 becomes FF FF FF FF.
  std::snprintf(idText, sizeof idText, "%02X %02X %02X %02X", id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF,
                (id >> 24) & 0xFF);
  char nameText[64];
  std::snprintf(nameText, sizeof nameText, "%02X '%s'", static_cast<unsigned>(std::strlen(name)), name);
  std::vector<BYTE> bytes;
  if (version >= 5400) bytes = Bytes(head);
  bytes = Join(bytes, Bytes("00 00 00 00  00 00 00 00"));
  bytes = Join(bytes, Bytes(idText));
  // Left and Top start at -1, Width and Height at 0.
  bytes = Join(bytes, Bytes("FF FF FF FF  FF FF FF FF  00 00 00 00  00 00 00 00"));
  bytes = Join(bytes, Bytes(nameText));
  // The row ends with a legacy data length of zero, so no text follows it. The scales start at
  // 1.0, which is 00 00 80 3F.
  bytes = Join(bytes, Bytes("00 00 00 11 'Arial|16|#FFFFFF|' 00 00 00 00 00 "
                            "00 00 00 00  00 00 80 3F  00 00 80 3F "
                            "FF FF FF FF  FF FF FF FF  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00 "
                            "00 00 80 3F  01 00 00 00  00 00 00 00  00 00 00 00  00 00 80 3F  00 00 00 00"));
  // FF FF FF FF is the initial object id -1; the last row holds the seven empty texts.
  if (version >= 5400)
    bytes =
        Join(bytes, Bytes("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  FF FF FF FF "
                          "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 "
                          "00 00 00 00 00 00 00"));
  bytes = Join(bytes, TreeBytes(name));
  if (version >= 5400) bytes = Join(bytes, Bytes(tail));
  return bytes;
}

// The ids -1 and 0 get no special form: they go through the same layout as a control's id. Storing
// the loaded record again must give the same bytes, which shows that a load followed by a save
// changes nothing in an untouched record.
TEST(KelvoRecord, TheProjectAndPageRecordsAreWrittenWithTheirIdsInTheMarkersFromVersion5400) {
  const struct {
    int id;
    const char* name;
    int version;
  } rows[] = {{-1, "Project", 5399}, {-1, "Project", 5400}, {0, "Main", 5399}, {0, "Main", 5400}, {12, "Btn", 5400}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.id) + " at " + std::to_string(r.version));
    mySWF record;
    record.SwfId = r.id;
    record.Name = r.name;
    record.CreateRootProperty(nullptr, r.name);
    const std::vector<BYTE> bytes = Store(record, r.version);
    EXPECT_EQ(Hex(bytes), Hex(DefaultRecordBytes(r.id, r.name, r.version)));
    mySWF back;
    Load(back, bytes, r.version);
    EXPECT_EQ(back.SwfId, r.id);
    EXPECT_EQ(Hex(Store(back, r.version)), Hex(bytes));
  }
  // The project record's markers read "SWF--1-START" and "SWF--1-END".
  mySWF project;
  project.SwfId = -1;
  project.CreateRootProperty(nullptr, "");
  const std::vector<BYTE> bytes = Store(project, 5400);
  // One length byte and the 12 characters of the start marker make 13 bytes; the end marker takes
  // 1 and 10, hence 11.
  EXPECT_EQ(Hex(std::vector<BYTE>(bytes.begin(), bytes.begin() + 13)), Hex(Bytes("0C 'SWF--1-START'")));
  EXPECT_EQ(Hex(std::vector<BYTE>(bytes.end() - 11, bytes.end())), Hex(Bytes("0A 'SWF--1-END'")));
}

// A table of what each route carries. A new field needs its row here, and a changed copy form or
// archive row shows up as a mismatch under the field's name.
TEST(KelvoRecord, EachFieldSurvivesTheCopyFormsAndTheArchiveAsItShould) {
  struct Field {
    const char* name;
    // Sets a value that differs from the initial one; otherwise a field that was not carried would
    // look as if it had been.
    std::function<void(mySWF&)> set;
    std::function<bool(const mySWF&)> carried;
    // Expected results for the copy constructor, assignment, Copy, and a store and load at 5400
    // and at 5399, in this order.
    bool copy, assign, undo, archive5400, archive5399;
  };
  // The rows show that the routes are not nested in one another. Spare3 passes through everything
  // but assignment, ExtValue6 survives just the archive from 5400 on, and RefPageId is copied by
  // all three forms yet never archived. ExtText5 is lost on every route although its neighbours in
  // the same array are archived.
  const Field fields[] = {
      {"Spare3", [](mySWF& r) { r.Spare3 = 5; }, [](const mySWF& r) { return r.Spare3 == 5; }, true, false, true, true,
       true},
      {"Guid", [](mySWF& r) { r.Guid = "g"; }, [](const mySWF& r) { return r.Guid == "g"; }, true, true, true, true,
       true},
      {"RotatedScaleY", [](mySWF& r) { r.RotatedScaleY = 3.0f; },
       [](const mySWF& r) { return r.RotatedScaleY == 3.0f; }, true, true, true, true, true},
      {"SpareText2", [](mySWF& r) { r.SpareText2 = "s"; }, [](const mySWF& r) { return r.SpareText2 == "s"; }, true,
       true, true, true, true},
      {"Version", [](mySWF& r) { r.Version = "1.2.3.4"; }, [](const mySWF& r) { return r.Version == "1.2.3.4"; }, true,
       true, true, false, false},
      {"SoundFile", [](mySWF& r) { r.SoundFile = "a.wav"; }, [](const mySWF& r) { return r.SoundFile == "a.wav"; },
       false, false, false, false, false},
      {"PropertyXml", [](mySWF& r) { r.PropertyXml = "<x/>"; }, [](const mySWF& r) { return r.PropertyXml == "<x/>"; },
       false, false, false, false, false},
      {"ParentSwf", [](mySWF& r) { r.ParentSwf = "p"; }, [](const mySWF& r) { return r.ParentSwf == "p"; }, true, true,
       false, false, false},
      {"IsRsl", [](mySWF& r) { r.IsRsl = 1; }, [](const mySWF& r) { return r.IsRsl == 1; }, true, true, false, false,
       false},
      {"ExtValue1", [](mySWF& r) { r.ExtValue1 = 8; }, [](const mySWF& r) { return r.ExtValue1 == 8; }, true, true,
       false, true, false},
      {"IsDsp", [](mySWF& r) { r.IsDsp = 1; }, [](const mySWF& r) { return r.IsDsp == 1; }, true, true, false, true,
       false},
      {"IsDataSource", [](mySWF& r) { r.IsDataSource = 1; }, [](const mySWF& r) { return r.IsDataSource == 1; }, true,
       true, false, true, false},
      {"KelvoObjectId", [](mySWF& r) { r.KelvoObjectId = 9; }, [](const mySWF& r) { return r.KelvoObjectId == 9; },
       true, true, false, true, false},
      {"IsSubpageHost", [](mySWF& r) { r.IsSubpageHost = 1; }, [](const mySWF& r) { return r.IsSubpageHost == 1; },
       true, true, true, true, false},
      {"ExtValue6", [](mySWF& r) { r.ExtValue6to12[0] = 6; }, [](const mySWF& r) { return r.ExtValue6to12[0] == 6; },
       false, false, false, true, false},
      {"ExtValue12", [](mySWF& r) { r.ExtValue6to12[6] = 12; }, [](const mySWF& r) { return r.ExtValue6to12[6] == 12; },
       false, false, false, true, false},
      {"ExtText1", [](mySWF& r) { r.ExtText1to7[0] = "t1"; }, [](const mySWF& r) { return r.ExtText1to7[0] == "t1"; },
       false, false, false, true, false},
      {"ExtText5", [](mySWF& r) { r.ExtText1to7[4] = "t5"; }, [](const mySWF& r) { return r.ExtText1to7[4] == "t5"; },
       false, false, false, false, false},
      {"ExtText7", [](mySWF& r) { r.ExtText1to7[6] = "t7"; }, [](const mySWF& r) { return r.ExtText1to7[6] == "t7"; },
       false, false, false, true, false},
      {"RefPageId", [](mySWF& r) { r.RefPageId = 4; }, [](const mySWF& r) { return r.RefPageId == 4; }, true, true,
       true, false, false},
      {"SchemaFlag", [](mySWF& r) { r.SchemaFlag = 1; }, [](const mySWF& r) { return r.SchemaFlag == 1; }, true, true,
       true, false, false},
      {"UpdatePending", [](mySWF& r) { r.UpdatePending = 1; }, [](const mySWF& r) { return r.UpdatePending == 1; },
       true, true, false, false, false},
      {"ZOrder", [](mySWF& r) { r.ZOrder = 3; }, [](const mySWF& r) { return r.ZOrder == 3; }, true, true, true, false,
       false},
      {"IsUnsupported", [](mySWF& r) { r.IsUnsupported = 1; }, [](const mySWF& r) { return r.IsUnsupported == 1; },
       true, true, false, false, false},
      {"Spare5", [](mySWF& r) { r.Spare5 = 2; }, [](const mySWF& r) { return r.Spare5 == 2; }, true, true, true, false,
       false},
      {"Spare6", [](mySWF& r) { r.Spare6 = 2; }, [](const mySWF& r) { return r.Spare6 == 2; }, true, true, false, false,
       false},
      {"ThemeStyleStrings", [](mySWF& r) { r.ThemeStyleStrings.push_back(std::make_unique<std::vector<CString>>()); },
       [](const mySWF& r) { return !r.ThemeStyleStrings.empty(); }, false, false, false, false, false},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    // A fresh record for each row, so that no value set by an earlier row can influence this one.
    mySWF source;
    source.SwfId = 2;
    source.Name = "Btn";
    source.CreateRootProperty(nullptr, "Btn");
    f.set(source);
    mySWF copied(source);
    EXPECT_EQ(f.carried(copied), f.copy) << "copy";
    mySWF assigned;
    assigned = source;
    EXPECT_EQ(f.carried(assigned), f.assign) << "assignment";
    mySWF undo;
    // Copy fills the tree its target already owns, so the target gets a root first.
    undo.CreateRootProperty(nullptr, "Btn");
    undo.Copy(source);
    EXPECT_EQ(f.carried(undo), f.undo) << "undo copy";
    for (int version : {5400, 5399}) {
      mySWF back;
      Load(back, Store(source, version), version);
      EXPECT_EQ(f.carried(back), version >= 5400 ? f.archive5400 : f.archive5399) << "archive " << version;
    }
  }
}

// The application state is a fixture member and so outlives the containers, which are locals of
// the tests and hold a pointer to it.
class ContainerRecordTest : public ::testing::Test {
 protected:
  FlashAppState app;
};

// The next id is one above the highest id loaded, not above the last one or the count: 5 and 3
// give 6, where the last id would give 4 and hand out 5 a second time soon after. The children
// also keep their stored order.
TEST_F(ContainerRecordTest, LoadingChildIdsFiveAndThreeLeavesTheNextIdAtSix) {
  CFlashContainer source(&app);
  for (int id : {5, 3}) {
    source.Children().push_back(std::make_unique<mySWF>());
    source.Children().back()->SwfId = id;
    source.Children().back()->Name = "C";
  }
  source.GetPageRecord().Name = "Main";
  std::vector<BYTE> bytes = Store(source, 6202);
  CFlashContainer back(&app);
  Load(back, bytes, 6202);
  ASSERT_EQ(back.Children().size(), 2u);
  EXPECT_EQ(back.Children()[0]->SwfId, 5);
  EXPECT_EQ(back.m_nNextChildId, 6);
  EXPECT_EQ(Hex(Store(back, 6202)), Hex(bytes));

  CFlashContainer empty(&app);
  // With no child in the archive there is no id to start from, so the counter keeps the 4 it had.
  empty.m_nNextChildId = 4;
  // The container is made through a unique_ptr because Store needs an lvalue; the dereferenced
  // object lives until the end of this full expression, by which time its bytes have been read.
  Load(empty, Store(*std::make_unique<CFlashContainer>(&app), 6202), 6202);
  EXPECT_EQ(empty.m_nNextChildId, 4);
}

// The page's name is set on the page record alone, and still two trees named "Main" are written:
// one inside the page record and one after it as the page tree. Neither row depends on version
// 5400.
TEST_F(ContainerRecordTest, ARecordBeginsWithItsChildCountAndAlwaysCarriesThePageTree) {
  CFlashContainer box(&app);
  box.GetPageRecord().Name = "Main";
  std::vector<BYTE> bytes = Store(box, 5399);
  mySWF page;
  page.Name = "Main";
  page.CreateRootProperty(nullptr, "Main");
  std::vector<BYTE> expected = Join(Join(Bytes("00 00 00 00"), Store(page, 5399)), TreeBytes("Main"));
  EXPECT_EQ(Hex(bytes), Hex(expected));
}

// The page tree is the last row of the container, behind the page record's end marker, so it can
// be exchanged by cutting the length of a "Main" tree off the end.
TEST_F(ContainerRecordTest, APageTreeStoredWithoutADisplayNameTakesThePageRecordsName) {
  CFlashContainer box(&app);
  box.GetPageRecord().Name = "Main";
  std::vector<BYTE> bytes = Store(box, 5400);
  // Replace the last tree (the page tree row) by one without a name or label.
  std::vector<BYTE> main = TreeBytes("Main");
  std::vector<BYTE> blank = TreeBytes("");
  bytes.resize(bytes.size() - main.size());
  bytes = Join(bytes, blank);
  CFlashContainer back(&app);
  Load(back, bytes, 5400);
  // Both the label and the name are filled in, since the stored tree lacked both.
  EXPECT_EQ(back.GetPagePropertyTree()->GetLabel(), "Main");
  EXPECT_EQ(back.GetPagePropertyTree()->GetName(), "Main");
}

// The count promises two children, but two bytes follow, too few even for the first. A failed load
// is not rolled back: the child is added to the list before its fields are read, so one incomplete
// child remains and the caller must not treat the container as loaded.
TEST_F(ContainerRecordTest, ADamagedChildCountFailsTheRecordWithItsName) {
  std::vector<BYTE> bytes = Bytes("02 00 00 00 01 02");
  CFlashContainer back(&app);
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = 6202;
  EXPECT_ANY_THROW(back.Serialize(ar));
  EXPECT_TRUE(ar.Context().recordFailed);
  EXPECT_EQ(back.Children().size(), 1u);  // what was begun stays
}

}  // namespace
