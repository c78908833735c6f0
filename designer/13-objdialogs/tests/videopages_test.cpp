// The video window's "Design" page: the full and quarter screen sizes of
// the page, the aspect arithmetic, the pad list, and the sizes handed to
// "Position and Size".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjdialogs/videopages.h"
#include "qvobjects/video.h"

namespace {

using namespace qv::objdialogs;

// Aspect 0 keeps the value, 1 is 4:3 and 2 is 16:9. The multiplication comes before the division
// and the remainder is dropped: 640 as a height at 16:9 is 640 * 16 / 9 = 1137, and 100 at 4:3 is
// 400 / 3 = 133. Rounding to the nearest would give 1138 for the first.
TEST(VideoAspect, TheOtherSideFollowsTheRatioByIntegerDivision) {
  const struct {
    int value;
    int aspect;
    int height;  // of the value as a width
    int width;   // of the value as a height
  } cases[] = {
      {640, 2, 360, 1137}, {100, 1, 75, 133}, {640, 1, 480, 853}, {333, 0, 333, 333}, {16, 2, 9, 28},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CVideoSizePage::HeightOf(c.value, c.aspect), c.height) << c.value << " " << c.aspect;
    EXPECT_EQ(CVideoSizePage::WidthOf(c.value, c.aspect), c.width) << c.value << " " << c.aspect;
  }
}

// Opens the video dialog on a window of a fresh project and hands the tests its size page. The
// window, the page and the "Position and Size" dialog hold the same size, so the tests change it
// on the page and look at the other two.
class VideoSizePageTest : public objdialogstest::ProjectTest {
 protected:
  // Returns null when the project, the window or the dialog can't be made, so the tests check the
  // result before using it. The object is loaded into the dialog before the page is initialised,
  // which lets the page start from the window's values.
  CVideoSizePage* Open(const char* panel, int classId = 23) {
    if (!MakeProject(panel)) return nullptr;
    object = Add(classId, 40, 60, 200, 180);
    if (!object) return nullptr;
    dialog = CreateObjectPropDialog(*object, "Video Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    CVideoSizePage* design = VideoSizePageOf(dialog->GetSheet());
    if (design) design->OnInitDialog();
    return design;
  }
  void TearDown() override {
    // The dialog was made for an object of the project and has to go before the project does.
    dialog.reset();
    objdialogstest::ProjectTest::TearDown();
  }
  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  objdialogstest::RecordingHost host;
};

TEST_F(VideoSizePageTest, FullAndQuarterScreenTakeThePagesSizeIntoPositionAndSize) {
  CVideoSizePage* design = Open("QLT-5000");
  ASSERT_NE(design, nullptr);
  CDlgPosition* position = dialog->GetPositionDialog();
  ASSERT_NE(position, nullptr);
  // Mode 1 takes the page's 640 x 480 and also moves the window to the corner. The object has its
  // new rectangle at once, without a StoreToObject.
  design->SelectSizeMode(1);
  EXPECT_EQ(design->m_nWidth, 640);
  EXPECT_EQ(design->m_nHeight, 480);
  EXPECT_EQ(position->GetWidth(), 640);
  EXPECT_EQ(position->GetHeight(), 480);
  EXPECT_EQ(position->GetLeft(), 0);
  EXPECT_EQ(object->GetPosition(), CRect(0, 0, 640, 480));
  // While a screen size is chosen the shape is settled, so the aspect buttons are disabled.
  for (const char* name : CVideoSizePage::kAspects) EXPECT_FALSE(design->GetControl(name).enabled) << name;
  // A quarter of the screen's area is half of each side: 640 / 2 = 320 and 480 / 2 = 240.
  design->SelectSizeMode(2);
  EXPECT_EQ(object->GetPosition().Width(), 320);
  EXPECT_EQ(object->GetPosition().Height(), 240);
  EXPECT_EQ(dynamic_cast<CVideoWindowBase*>(object)->m_nSizePreset, 2);
  // The mode already chosen changes nothing.
  const int redraws = host.redraws + pageChanges.count;
  design->SelectSizeMode(2);
  EXPECT_EQ(host.redraws + pageChanges.count, redraws);
}

TEST_F(VideoSizePageTest, AnAspectSetsTheHeightFromTheWidthAndATypedHeightSetsTheWidth) {
  CVideoSizePage* design = Open("QLT-5000");
  ASSERT_NE(design, nullptr);
  // The numbers given to Add are edges: 200 - 40 = 160 wide. The 90 below rests on this, as 160 *
  // 9 / 16.
  ASSERT_EQ(design->m_nWidth, 160);
  design->SelectAspect(2);
  EXPECT_EQ(design->m_nHeight, 90);
  EXPECT_EQ(object->GetPosition().Height(), 90);
  EXPECT_EQ(dynamic_cast<CVideoWindowBase*>(object)->m_nAspectPreset, 2);
  design->SelectAspect(1);
  // The false means that the height is given. At aspect 1 the width becomes 100 * 4 / 3 = 133, and
  // the position dialog has to follow.
  design->SetDimension(false, 100);
  EXPECT_EQ(design->m_nWidth, 133);
  EXPECT_EQ(dialog->GetPositionDialog()->GetWidth(), 133);
}

TEST_F(VideoSizePageTest, ThePadListNamesEachPadTheLibraryReports) {
  // The panel's rules are in the tests' own database, so this comes before Open makes a project on
  // that panel.
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  CVideoSizePage* design = Open("RULE-PADS");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(objdialogstest::Texts(design->GetPadEntries()), (std::vector<std::string>{"None", "Pad 1", "Pad 2"}));
  EXPECT_TRUE(design->GetControl(CVideoSizePage::kPadList).shown);
  EXPECT_FALSE(design->GetControl(CVideoSizePage::kTouchEnabled).shown);
  // Entry 2 is "Pad 2", since "None" takes place 0. The window has the number at once, without a
  // store.
  design->OnPadSelected(2);
  EXPECT_EQ(dynamic_cast<CVideoWindowBase*>(object)->m_nPadType, 2);
}

// The size page's fields on both kinds of window.
TEST_F(VideoSizePageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  for (int classId : {23, 24}) {
    SCOPED_TRACE(classId);
    CVideoSizePage* design = Open("QLT-5000", classId);
    ASSERT_NE(design, nullptr);
    auto* video = dynamic_cast<CVideoWindowBase*>(object);
    ASSERT_NE(video, nullptr);
    // Each row pairs a window member with the page field that belongs to it, and the two lambdas
    // run the load and the store between them. A new field of the page needs a row here.
    objdialogstest::ExpectEachFieldInItsPlace(
        {{"size preset", objdialogstest::Of(video->m_nSizePreset), objdialogstest::Of(design->m_nSizeMode)},
         {"aspect preset", objdialogstest::Of(video->m_nAspectPreset), objdialogstest::Of(design->m_nAspect)},
         {"pad", objdialogstest::Of(video->m_nPadType), objdialogstest::Of(design->m_nPad)}},
        [&] { LoadVideoSizePage(*design, *video); }, [&] { StoreVideoSizePage(*design, *video); });
    // The next turn makes a new project, so the dialog on this turn's window goes first.
    dialog.reset();
  }
}

}  // namespace

namespace {

// Tests the crop box of the RGB window's page on an object that the fixture owns itself, without a
// project. Pointer positions in a box of 100 x 80 are turned into percentages, and the stored crop
// values are one higher than the percentages shown.
class VideoRGBPageTest : public objdialogstest::RuleDatabaseTest {
 protected:
  CVideoRGBPage* Open(int mode, int x, int y) {
    Use("RULE-SINGLE");
    object = NewObject(24);
    if (!object) return nullptr;
    dialog = CreateObjectPropDialog(*object, "RGB Video Properties", 1, false);
    if (!dialog) return nullptr;
    dialog->LoadFromObject();
    CVideoRGBPage* format = VideoRGBPageOf(dialog->GetSheet());
    if (!format) return nullptr;
    // Mode and crop are set after LoadFromObject, which would otherwise overwrite them, and before
    // OnInitDialog, so that the page starts up with them.
    format->m_nMode = mode;
    format->m_nCropX = x;
    format->m_nCropY = y;
    format->SetBoxSize(100, 80);
    format->OnInitDialog();
    return format;
  }
  void TearDown() override {
    // The dialog was built on object and has to be destroyed before it.
    dialog.reset();
    object.reset();
    objdialogstest::RuleDatabaseTest::TearDown();
  }
  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectPropDialog> dialog;
};

TEST_F(VideoRGBPageTest, FiftyOneAndFiftyOnePutTheCrosshairInTheMiddleAndReadFiftyPercent) {
  CVideoRGBPage* format = Open(1, 51, 51);
  ASSERT_NE(format, nullptr);
  // A stored 51 means 50 percent, which is 50 of the box's width of 100 and 40 of its height of
  // 80.
  EXPECT_EQ(format->GetCrosshair(), CPoint(50, 40));
  EXPECT_EQ(format->GetLabel(true), " 50 %");
  EXPECT_EQ(format->GetLabel(false), " 50 %");
  EXPECT_EQ(format->m_nCropX, 51);
}

TEST_F(VideoRGBPageTest, ACrosshairDraggedBeyondTheBoxIsClampedToItsEdges) {
  CVideoRGBPage* format = Open(1, 51, 51);
  ASSERT_NE(format, nullptr);
  format->OnLButtonDown(CPoint(10, 10));
  EXPECT_TRUE(format->IsDragging());
  EXPECT_EQ(format->GetLabel(true), " 10 %");
  // Dragging far outside stops at 100 percent on the high side and at 1 percent, not 0, on the low
  // side.
  format->OnMouseMove(CPoint(500, -40));
  EXPECT_EQ(format->GetLabel(true), "100 %");
  EXPECT_EQ(format->GetLabel(false), "  1 %");
  format->OnMouseMove(CPoint(-30, 900));
  EXPECT_EQ(format->GetLabel(true), "  1 %");
  EXPECT_EQ(format->GetLabel(false), "100 %");
  format->OnLButtonUp();
  EXPECT_FALSE(format->IsDragging());
  // The values reach the window when the dialog stores.
  dialog->StoreToObject();
  auto* video = dynamic_cast<CRGBVideo*>(object.get());
  // The last position read 1 percent across and 100 percent down, and both are stored one higher,
  // as 2 and 101.
  EXPECT_EQ(video->m_ptCropPercent, CPoint(2, 101));
  EXPECT_EQ(video->m_nResizeMode, 1);
}

TEST_F(VideoRGBPageTest, InScaleModeTheBoxIsOffAndNothingFollowsThePointer) {
  CVideoRGBPage* format = Open(0, 51, 51);
  ASSERT_NE(format, nullptr);
  EXPECT_FALSE(format->IsCropEnabled());
  format->OnLButtonDown(CPoint(10, 10));
  EXPECT_FALSE(format->IsDragging());
  // With the box off, the label has neither the padding nor the space before the sign that it has
  // in crop mode, where the same value reads " 50 %".
  EXPECT_EQ(format->GetLabel(true), "50%");
  format->SelectMode(1);
  EXPECT_TRUE(format->IsCropEnabled());
  // Here x is 25 of 100 and y is 20 of 80, so both come to 25 percent.
  format->OnLButtonDown(CPoint(25, 20));
  EXPECT_EQ(format->GetLabel(true), " 25 %");
}

// Each of the pages' fields comes from its own member of the window and
// goes back to it.
TEST_F(VideoRGBPageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  CVideoRGBPage* format = Open(0, 51, 51);
  ASSERT_NE(format, nullptr);
  auto* video = dynamic_cast<CRGBVideo*>(object.get());
  ASSERT_NE(video, nullptr);
  objdialogstest::ExpectEachFieldInItsPlace(
      {{"RGB preset", objdialogstest::Of(video->m_nRGBPreset), objdialogstest::Of(format->m_nPreset)},
       {"resize mode", objdialogstest::Of(video->m_nResizeMode), objdialogstest::Of(format->m_nMode)},
       {"crop x", objdialogstest::Of(video->m_ptCropPercent.x), objdialogstest::Of(format->m_nCropX)},
       {"crop y", objdialogstest::Of(video->m_ptCropPercent.y), objdialogstest::Of(format->m_nCropY)}},
      [&] { LoadVideoRGBPage(*format, *video); }, [&] { StoreVideoRGBPage(*format, *video); });
}

}  // namespace
