#include <gtest/gtest.h>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvtest/testsupport.h"

namespace {

// Property trees are written in the program's current record version.
const bool kTreeVersionSet = (CProperty::SetWrittenVersionSource([] { return 6202; }), true);

using qvtest::Bytes;
using qvtest::Hex;

template <class T>
std::vector<BYTE> Store(T& record, int version) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = version;
    record.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

template <class T>
void Load(T& record, const std::vector<BYTE>& bytes, int version) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = version;
  record.Serialize(ar);
}

// The bytes of an empty tree root named `name`, as the property model writes it.
std::vector<BYTE> TreeBytes(const char* name) {
  CProperty root(0, name, name, 0);
  return Store(root, 6202);
}

std::vector<BYTE> Join(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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

TEST(KelvoRecord, BelowVersion5400TheRecordHasNoMarkersAndNoExtendedRows) {
  mySWF r = Sample();
  std::vector<BYTE> expected = Join(Bytes(kSampleHead), TreeBytes("Btn"));
  EXPECT_EQ(Hex(Store(r, 5399)), Hex(expected));
}

TEST(KelvoRecord, FromVersion5400TheRecordIsFramedByItsMarkersAndCarriesTheExtendedRows) {
  mySWF r = Sample();
  std::vector<BYTE> expected = Bytes("0B 'SWF-3-START'");
  expected = Join(expected, Bytes(kSampleHead));
  expected = Join(expected, Bytes("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  07 00 00 00 "
                                  "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 "
                                  "01 'x' 00 00 00 00 00 00"));
  expected = Join(expected, TreeBytes("Btn"));
  expected = Join(expected, Bytes("09 'SWF-3-END'"));
  EXPECT_EQ(Hex(Store(r, 5400)), Hex(expected));
}

TEST(KelvoRecord, ARecordReadsBackAsItWasWrittenAndALoadMendsItsOldFields) {
  for (int version : {5399, 5400}) {
    mySWF r = Sample();
    r.FontInfo = "Arial|16|";         // no colour field
    r.Guid = "<Properties><a/>";      // an old property block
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
    EXPECT_EQ(left->GetValue(), "10");
    EXPECT_EQ(left->GetKey(), "Root.PositionAndSize.Left");
    EXPECT_EQ(left->GetLinkedChild(), &back);
  }
}

TEST(KelvoRecord, ATruncatedRecordIsNotedAndPassedOn) {
  mySWF r = Sample();
  std::vector<BYTE> bytes = Store(r, 5400);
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
  EXPECT_EQ(undo.PropertyRoot, ownRoot);
  EXPECT_EQ(undo.PropertyRoot->GetName(), "Own");
  EXPECT_EQ(undo.PropertyRoot->FindPropertyByDisplayName("Z")->GetValue(), "2");
  EXPECT_EQ(undo.Spare3, 9);
}

class ContainerRecordTest : public ::testing::Test {
 protected:
  FlashAppState app;
};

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
  empty.m_nNextChildId = 4;
  Load(empty, Store(*std::make_unique<CFlashContainer>(&app), 6202), 6202);
  EXPECT_EQ(empty.m_nNextChildId, 4);
}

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
  EXPECT_EQ(back.GetPagePropertyTree()->GetLabel(), "Main");
  EXPECT_EQ(back.GetPagePropertyTree()->GetName(), "Main");
}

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
