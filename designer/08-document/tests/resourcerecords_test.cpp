// The image container's and the resource item's records byte for byte at
// every version that changes what they hold, read back on an in-memory
// archive; the reference counts of objects and pages, and of two projects
// that hold an item of the same name; reading a resource file into an item.
#include <fstream>
#include <string>

#include "document_test_support.h"
#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvtest/testsupport.h"

namespace {

using doctest::DocumentTest;
using qvtest::Bytes;
using qvtest::Hex;

// Runs `write` on a storing archive over memory and returns the bytes it produced. The expected
// records of the tests are compared with this result. WriteAsNamed comes before `write`, so it
// acts on the archive before the first byte of the record.
std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    write(ar);
    // The archive buffers what it is given, and Close passes the rest on to the file. Detach must
    // come after it, or the end of the record could be absent from the result.
    ar.Close();
  }
  return file.Detach();
}

// Reads with `read`, then the sentinel that follows the record: the
// record took exactly its own bytes when the sentinel comes out whole.
int ReadThenSentinel(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
  int sentinel = 0;
  ar >> sentinel;
  return sentinel;
}

// The int 0xDEADBEEF with its low byte first. A reader that takes one field too few or too many
// leaves the archive at another place, and the int read there is a different one. The tests cast
// the constant to int because it is too large for a positive int.
constexpr const char* kSentinel = "EF BE AD DE";

// The fields of the test container as their bytes.
constexpr const char* kCore =  // name .. back colour
    "05 'a.bmp' 01 00 00 00 33 22 11 00 01 00 00 00 28 00 00 00 1E 00 00 00 "
    "01 00 00 00 03 00 00 00 66 55 44 00 99 88 77 00";
// Two values of two bytes each: 2 for the back flag, then 1 for the fore flag. The item record has
// them the other way round, see kItemFlags.
constexpr const char* kColourFlags = "02 00 01 00";  // back flag, fore flag
constexpr const char* kOffsets = "05 00 00 00 06 00 00 00";
// Read into m_nGraphicSector, while kLayoutD is read into m_bInsideFrame. Older records can hold
// the first without the second, so they are separate constants.
constexpr const char* kLayoutA = "07 00 00 00";
constexpr const char* kLayoutD = "00 00 00 00";
// Read into m_nImageSizeMode, which FillTestContainer sets to 1.
constexpr const char* kZeroOffset = "01 00 00 00";
constexpr const char* kFillMode = "02 00 00 00";

// Sets the values that the byte constants above spell out, so a value changed here needs its bytes
// changed too. Numbers go low byte first: m_crBleed 0x112233 is 33 22 11 00 in kCore, and m_nWidth
// 40 is 28 00 00 00.
void FillTestContainer(CResContainer& c) {
  c.m_strName = "a.bmp";
  c.m_bTransparent = 1;
  c.m_crBleed = 0x112233;
  c.m_nGraphicsMode = 1;
  c.m_nWidth = 40;
  c.m_nHeight = 30;
  c.m_bDither = 1;
  c.m_nDitherStyle = 3;
  c.m_crFore = 0x445566;
  c.m_crBack = 0x778899;
  c.m_wBackFlag = 2;
  c.m_wForeFlag = 1;
  c.m_nOffsetX = 5;
  c.m_nOffsetY = 6;
  c.m_nGraphicSector = 7;
  // Chosen to differ from the 1 that a record from 3100 up to 3114 leaves in this field, so the
  // read test can tell a value that was read from a default.
  c.m_bInsideFrame = 0;
  c.m_nImageSizeMode = 1;
  c.m_nFillMode = 2;
}

// Puts one space between the parts and passes over empty ones, so a test can give "" for a field
// that its version lacks: {"A", "", "B"} becomes "A B".
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts)
    if (!part.empty()) out += (out.empty() ? "" : " ") + part;
  return out;
}

// Stand-ins for the objects and pages that refer to an item.
struct Referrer : CObject {};

class ResourceRecordsTest : public DocumentTest {
 protected:
  void TearDown() override {
    // The version chosen with WriteAs is not tied to a test object, so it is set back to 0 after
    // each test. The round trip test below chooses no version itself and would otherwise run at
    // the one an earlier test left.
    qvtest::WriteAs(0);
    DocumentTest::TearDown();
  }
};

// A version number and the four bytes that open a record of it, low byte first: 2299 is 0x08FB,
// hence FB 08 00 00. Both must be changed together.
struct ContainerGate {
  int version;
  const char* versionBytes;
};

// Each gate and the version on either side of it.
const ContainerGate kGates[] = {
    {2299, "FB 08 00 00"}, {2300, "FC 08 00 00"}, {3103, "1F 0C 00 00"}, {3104, "20 0C 00 00"}, {3114, "2A 0C 00 00"},
    {3115, "2B 0C 00 00"}, {3301, "E5 0C 00 00"}, {3302, "E6 0C 00 00"}, {4201, "69 10 00 00"}, {4202, "6A 10 00 00"},
};

// The written layout is not cut down to the version: even at 2299 the flags, offsets and layout
// values go out, and only the fill mode depends on the number. A record written at an old version
// can therefore be longer than what the reader takes for that version, which is why the next test
// builds its records by hand.
TEST_F(ResourceRecordsTest, AContainerWritesEveryFieldAndTheFillModeOnlyFrom4202) {
  for (const ContainerGate& gate : kGates) {
    SCOPED_TRACE(gate.version);
    qvtest::WriteAs(gate.version);
    CResContainer c;
    FillTestContainer(c);
    const std::string expected = Join({gate.versionBytes, kCore, kColourFlags, kOffsets, kLayoutA, kLayoutD,
                                       kZeroOffset, gate.version >= 4202 ? kFillMode : ""});
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { c.SerializePlain(ar); })), Hex(Bytes(expected)));
    // After a store the container's own m_nVersion is the version that was written, just as it is
    // after a load.
    EXPECT_EQ(c.m_nVersion, gate.version);
  }
}

// Each group of fields joins the record at its own version. At 3103, for example, the record ends
// after the offsets: m_nOffsetX becomes 5, while m_nGraphicSector, which comes with 3104, is left
// at 4. The sentinel right behind the last field shows that the reader stopped there.
TEST_F(ResourceRecordsTest, AContainerRecordOfAnOlderProgramReadsOnlyTheFieldsOfItsVersion) {
  for (const ContainerGate& gate : kGates) {
    SCOPED_TRACE(gate.version);
    const int v = gate.version;
    // What a program of that version wrote.
    const std::string record = Join({gate.versionBytes, kCore, v >= 2300 ? kColourFlags : "", v >= 3103 ? kOffsets : "",
                                     v >= 3104 ? kLayoutA : "", v >= 3115 ? kLayoutD : "", v >= 3302 ? kZeroOffset : "",
                                     v >= 4202 ? kFillMode : "", kSentinel});
    CResContainer c;
    // Taken from a fresh container before the read, so the check for versions below 4202 follows
    // the constructor's default instead of repeating a number.
    const int fillDefault = c.m_nFillMode;
    EXPECT_EQ(ReadThenSentinel(Bytes(record), [&](CArchive& ar) { c.SerializePlain(ar); }),
              static_cast<int>(0xDEADBEEF));
    EXPECT_EQ(c.m_nVersion, v);
    EXPECT_EQ(c.m_strName, "a.bmp");
    EXPECT_EQ(c.m_crBleed, 0x112233u);
    EXPECT_EQ(c.m_nWidth, 40);
    EXPECT_EQ(c.m_crBack, 0x778899u);
    EXPECT_EQ(c.m_wBackFlag, v >= 2300 ? 2 : 0);
    EXPECT_EQ(c.m_wForeFlag, v >= 2300 ? 1 : 0);
    // A record without the offsets leaves 8 in both, not 0, and one without the graphic sector
    // leaves 4.
    EXPECT_EQ(c.m_nOffsetX, v >= 3103 ? 5 : 8);
    EXPECT_EQ(c.m_nOffsetY, v >= 3103 ? 6 : 8);
    EXPECT_EQ(c.m_nGraphicSector, v >= 3104 ? 7 : 4);
    // Layout value D: read from 3115, the default 1 from 3100, 0 before.
    EXPECT_EQ(c.m_bInsideFrame, v >= 3115 ? 0 : (v >= 3100 ? 1 : 0));
    EXPECT_EQ(c.m_nImageSizeMode, v >= 3302 ? 1 : 0);
    EXPECT_EQ(c.m_nFillMode, v >= 4202 ? 2 : fillDefault);
  }
}

// Writes, reads and writes again, then compares the two byte strings, so the check covers the
// whole record without naming its fields. No bytes may remain after the read, or the reader would
// have stopped short of what the writer put out.
TEST_F(ResourceRecordsTest, AContainerRoundTripsAtTheProgramsVersion) {
  CResContainer c;
  FillTestContainer(c);
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { c.SerializePlain(ar); });
  CResContainer back;
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  back.SerializePlain(ar);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  EXPECT_EQ(Hex(StoreBytes([&](CArchive& out) { back.SerializePlain(out); })), Hex(bytes));
}

// ---- The resource item ------------------------------------------------------------------

// The item record: version, size, data, type, name, transparency,
// format, colours, fore and back colours, fore and back colour flags.
constexpr const char* kItemBody =
    "03 00 00 00 'GIF' 64 00 00 00 05 'b.gif' 01 00 00 00 21 00 00 00 02 00 00 00 "
    "10 20 30 00 40 50 60 00";
// Fore flag 3 first, then back flag 4: the reverse of the order in the container's record.
constexpr const char* kItemFlags = "03 00 04 00";

// Sets the values spelled out by kItemBody and kItemFlags. The name is given with a folder on
// purpose, since the record must hold only "b.gif". The type is not set here, and the item still
// has to read back as kImage.
void FillTestItem(CResourceItem& item) {
  item.SetImageName("C:\\art\\b.gif");
  item.SetData({'G', 'I', 'F'});
  item.m_nTransparency = 1;
  item.m_nFormat = 0x21;
  item.m_nColors = 2;
  item.m_crFore = 0x302010;
  item.m_crBack = 0x605040;
  item.m_wForeFlag = 3;
  item.m_wBackFlag = 4;
}

TEST_F(ResourceRecordsTest, AnItemRecordHoldsItsFileBytesAndReadsTheColourFlagsFrom2300) {
  // Picked by index: these are 2299 and 2300, the two sides of the gate for the colour flags.
  // Reordering kGates would change what this test covers.
  for (const ContainerGate& gate : {kGates[0], kGates[1]}) {
    SCOPED_TRACE(gate.version);
    qvtest::WriteAs(gate.version);
    CResourceItem item;
    FillTestItem(item);
    // Written: the folder is left out of the name, the flags always go.
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { item.Serialize(ar); })),
              Hex(Bytes(Join({gate.versionBytes, kItemBody, kItemFlags}))));

    const bool flags = gate.version >= 2300;
    CResourceItem read;
    // The record is put together by hand because the item writes its flags at 2299 too, while a
    // reader of 2299 does not take them. Reading the written bytes back would then meet the flags
    // where the sentinel is expected.
    EXPECT_EQ(ReadThenSentinel(Bytes(Join({gate.versionBytes, kItemBody, flags ? kItemFlags : "", kSentinel})),
                               [&](CArchive& ar) { read.Serialize(ar); }),
              static_cast<int>(0xDEADBEEF));
    EXPECT_EQ(read.m_nVersion, gate.version);
    EXPECT_EQ(read.GetData(), (std::vector<BYTE>{'G', 'I', 'F'}));
    EXPECT_EQ(read.GetType(), CResourceItem::kImage);
    EXPECT_EQ(read.GetFileName(), "b.gif");
    EXPECT_EQ(read.m_nTransparency, 1);
    EXPECT_EQ(read.m_nFormat, 0x21);
    EXPECT_EQ(read.m_nColors, 2);
    EXPECT_EQ(read.m_crFore, 0x302010u);
    EXPECT_EQ(read.m_crBack, 0x605040u);
    EXPECT_EQ(read.m_wForeFlag, flags ? 3 : 0);
    EXPECT_EQ(read.m_wBackFlag, flags ? 4 : 0);
  }
}

TEST_F(ResourceRecordsTest, ADamagedItemRecordIsNotedWithItsName) {
  // The size announces more bytes than the record holds.
  const std::vector<BYTE> bytes = Bytes("FC 08 00 00 FF 00 00 00 'GIF'");
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  CResourceItem item;
  // The size field says 255 (FF 00 00 00) but only three bytes follow. The load throws, and it
  // also leaves a note in the archive's context, where it can still be read after the exception
  // was caught.
  EXPECT_THROW(item.Serialize(ar), CArchiveException);
  EXPECT_TRUE(ar.Context().recordFailed);
  EXPECT_EQ(ar.Context().recordFailure,
            "An error occured while trying to load an object of type: Project-CResourceItem");
}

// Each bound container counts as one use, so two containers of the same object make 2, and
// unbinding gives back one at a time. Objects and pages differ at zero: an object leaves the list,
// a page stays in it with a count of 0. Code walking the pages must look at the count before
// taking a page for a user.
TEST_F(ResourceRecordsTest, ObjectCountsFallToNothingAndPageCountsStopAtZeroKeepingTheirPage) {
  CResourceItem item;
  Referrer object;
  Referrer page;
  CResContainer face;
  CResContainer face2;
  face.BindOwned(&object, &item);
  face2.BindOwned(&object, &item);
  EXPECT_EQ(item.GetObjectRefCount(&object), 2);
  face.SetResourceItem(nullptr, FALSE);
  EXPECT_EQ(item.GetObjectRefCount(&object), 1);
  face2.SetResourceItem(nullptr, FALSE);
  EXPECT_EQ(item.GetObjectRefCount(), 0);
  EXPECT_EQ(item.GetFirstObjectRef(), nullptr);  // the object left the map

  CResContainer background;
  background.BindOwnedByPage(&page, &item);
  EXPECT_EQ(item.GetPageRefCount(&page), 1);
  EXPECT_EQ(item.GetObjectRefCount(), 0);  // pages count apart from objects
  background.SetResourceItem(nullptr, FALSE);
  // One release more than there were uses, as unbinding the container has already given back the
  // only one. The count must stay at 0 and not turn negative.
  item.ReleasePageRef(&page);
  EXPECT_EQ(item.GetPageRefCount(&page), 0);
  EXPECT_EQ(item.GetFirstPageRef(), &page);  // the page stays in the map
  EXPECT_EQ(item.GetNextPageRef(), nullptr);
  // Asking again past the end of the walk still gives null and does not start over.
  EXPECT_EQ(item.GetNextPageRef(), nullptr);
}

// Setting a colour or flag through a container writes to the container and, when an item is bound,
// to that item as well. Other containers showing the same item therefore share the item's colours.
TEST_F(ResourceRecordsTest, AContainersColoursGoToTheBoundItemToo) {
  CResContainer c;
  c.SetForeColor(0x010203);  // unbound: the container's own only
  EXPECT_EQ(c.m_crFore, 0x010203u);
  CResourceItem item;
  Referrer owner;
  c.BindOwned(&owner, &item);
  c.SetForeColor(0x112233);
  c.SetBackColor(0x445566);
  c.SetForeColorFlag(1);
  c.SetBackColorFlag(2);
  EXPECT_EQ(c.m_crFore, 0x112233u);
  EXPECT_EQ(item.m_crFore, 0x112233u);
  EXPECT_EQ(item.m_crBack, 0x445566u);
  EXPECT_EQ(item.m_wForeFlag, 1);
  EXPECT_EQ(item.m_wBackFlag, 2);
  EXPECT_EQ(c.GetColors(), 0);  // no picture in the item
  // The container is declared before the item and so outlives it. Unbinding here keeps it from
  // still pointing at a destroyed item when its own destructor runs.
  c.SetResourceItem(nullptr, FALSE);
}

TEST_F(ResourceRecordsTest, TheReferringObjectsAreWalkedOnceEach) {
  CResourceItem item;
  Referrer a, b, c;
  // `b` is added twice, which makes four uses by three objects: the total counts uses, the walk
  // lists objects.
  for (CObject* object : {&a, &b, &b, &c}) item.AddObjectRef(object);
  std::vector<const CObject*> seen;
  // GetNextObjectRef takes no position, so the item itself remembers where the walk stands. A
  // second walk begun on the same item inside this loop would disturb the first.
  for (const CObject* o = item.GetFirstObjectRef(); o; o = item.GetNextObjectRef()) seen.push_back(o);
  std::sort(seen.begin(), seen.end());
  std::vector<const CObject*> all{&a, &b, &c};
  std::sort(all.begin(), all.end());
  EXPECT_EQ(seen, all);
  EXPECT_EQ(item.GetObjectRefCount(), 4);
  CResourceItem fresh;
  EXPECT_EQ(fresh.GetNextObjectRef(), nullptr);  // no walk begun
}

TEST_F(ResourceRecordsTest, TwoProjectsCountTheirUsesOfAnImageOfOneNameApart) {
  auto first = NewProject("first.qvp");
  auto second = NewProject("second.qvp");
  ASSERT_TRUE(first && second);
  const std::string path = File("logo.png");
  {
    qv::image::Image image(3, 2, qv::image::Rgba{200, 10, 10, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before AddResource reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  CResourceItem* a = first->AddResource(CResourceItem::kImage, CString(path.c_str()), FALSE);
  CResourceItem* b = second->AddResource(CResourceItem::kImage, CString(path.c_str()), FALSE);
  ASSERT_TRUE(a && b);
  // Both projects read the same file, yet each makes its own item, so the counts checked below
  // cannot be shared.
  EXPECT_NE(a, b);
  CPrjItem* firstPage = first->CreatePageItem("Main", FALSE);
  CPrjItem* secondPage = second->CreatePageItem("Main", FALSE);
  ASSERT_TRUE(firstPage && secondPage);
  firstPage->GetPageData()->GetResContainer().BindOwnedByPage(firstPage, a);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 40, 40);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(secondPage);
  ASSERT_EQ(secondPage->AddObject(button), 1);
  CResContainer* face = button->GetInactivePropState(0)->GetImageContainer();
  ASSERT_NE(face, nullptr);
  face->BindOwned(button, b);
  EXPECT_EQ(a->GetPageRefCount(), 1);
  EXPECT_EQ(a->GetObjectRefCount(), 0);
  EXPECT_EQ(b->GetPageRefCount(), 0);
  EXPECT_EQ(b->GetObjectRefCount(), 1);
  // The first project's page lets go: the second project's count stays.
  firstPage->GetPageData()->GetResContainer().SetResourceItem(nullptr, FALSE);
  EXPECT_EQ(a->GetPageRefCount(), 0);
  EXPECT_EQ(b->GetObjectRefCount(), 1);
}

TEST_F(ResourceRecordsTest, AnImageDroppedOnAPageGoesToTheObjectThereOrTheBackgroundAsOneUndoStep) {
  // A panel of the shipped database whose push buttons show pictures.
  UseShippedPanel("QLT-5000");
  auto document = NewProject("drop.qvp", "QLT-5000");
  ASSERT_TRUE(document);
  const std::string path = File("drop.png");
  {
    qv::image::Image image(3, 2, qv::image::Rgba{20, 200, 10, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    qvtest::WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
  }
  CResourceItem* picture = document->AddResource(CResourceItem::kImage, CString(path.c_str()), FALSE);
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = document->CreatePageItem("Drop", FALSE);
  ASSERT_NE(page, nullptr);
  // The point (20, 20) of the drops below lies on this button and (200, 200) lies outside it, and
  // that alone decides whether the button or the page's background takes the picture.
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 60, 40);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  CResContainer* face = button->GetInactivePropState(-1)->GetImageContainer();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(page->DropImage(CString(), 20, 20), 0);
  // On the button: its current inactive state shows it.
  EXPECT_EQ(page->DropImage("drop.png", 20, 20), 1);
  EXPECT_EQ(face->GetResourceItem(), picture);
  EXPECT_EQ(picture->GetObjectRefCount(button), 1);
  page->Undo();
  // Fetched again because the container taken before the undo need not be the one the button holds
  // after it.
  face = button->GetInactivePropState(-1)->GetImageContainer();
  EXPECT_EQ(face->GetResourceItem(), nullptr);
  // Beside it: the page's background.
  EXPECT_EQ(page->DropImage("drop.png", 200, 200), 1);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "drop.png");
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(), picture);
  EXPECT_EQ(picture->GetPageRefCount(page), 1);
  page->Undo();
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "");
  // An image the project cannot give changes nothing.
  EXPECT_EQ(page->DropImage("missing.png", 20, 20), 0);
}

TEST_F(ResourceRecordsTest, LoadingAFileIntoAnItemTakesItsNameOrEmptiesTheNameWhenItCannot) {
  const std::string png = File("new face.png");
  {
    qv::image::Image image(2, 2, qv::image::Rgba{1, 2, 3, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    qvtest::WriteFileBytes(png, std::vector<BYTE>(bytes.begin(), bytes.end()));
  }
  qvtest::WriteFileBytes(File("broken.png"), {'n', 'o', 't'});
  // With keepName the item stays "old.png" although the file has another name. A failed load
  // empties the name even when keepName is TRUE, as the row with missing.png shows, so a caller
  // that needs the old name must save it before loading.
  struct Case {
    std::string path;
    BOOL keepName;
    int result;
    const char* name;
  } cases[] = {
      {png, FALSE, 1, "new face.png"},
      {png, TRUE, 1, "old.png"},
      {File("broken.png"), FALSE, 0, ""},
      {File("missing.png"), TRUE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CResourceItem item(nullptr, CResourceItem::kImage, "old.png", FALSE);
    EXPECT_EQ(item.LoadResourceFile(CString(c.path.c_str()), c.keepName), c.result);
    EXPECT_EQ(item.GetFileName(), c.name);
    EXPECT_EQ(item.GetImageResource() != nullptr, c.result == 1);
  }
  CResourceItem unnamed(nullptr, CResourceItem::kImage, "", FALSE);
  // The same file loaded without trouble in the cases above, so the 0 comes from the item having
  // no name, not from the file.
  EXPECT_EQ(unnamed.LoadResourceFile(CString(png.c_str()), FALSE), 0);
}

TEST_F(ResourceRecordsTest, CopyingAnImageTakesTheBytesAndNameAndAPngNameSetsThePngFormat) {
  CResourceItem source(nullptr, CResourceItem::kImage, "shot.PNG", FALSE);
  source.SetData({1, 2, 3});
  CResourceItem target(nullptr, CResourceItem::kImage, "old.bmp", FALSE);
  // Any value but 75 would do: the check below must see the copy change it. The source's name ends
  // in capitals, so the test for a PNG name must ignore letter case.
  target.m_nFormat = 6;
  target.CopyImageFrom(source);
  EXPECT_EQ(target.GetFileName(), "shot.PNG");
  EXPECT_EQ(target.GetData(), source.GetData());
  EXPECT_EQ(target.m_nFormat, 75);
  CResourceItem bmp(nullptr, CResourceItem::kImage, "b.bmp", FALSE);
  // The format is not worked out afresh on each copy: the 75 here is left over from the first one.
  target.CopyImageFrom(bmp);
  EXPECT_EQ(target.m_nFormat, 75);  // only a PNG name changes the format
}

}  // namespace
