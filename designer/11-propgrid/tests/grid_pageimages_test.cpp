// A page's images from the grid's rows: the frames of the page's
// background animation, which the first images make, the last deletion
// takes away, and each change one undo step of the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvpropgrid/gridcommands.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

// Runs the grid's page-image commands on a real page and checks each result from several sides:
// the animation's frames, the grid's image rows, the page's background name, the menu and the
// count of undo steps. SetUp gives the project three images and the page one button, then shows
// the page's rows with the image list selected. The commands work from the selected row, so a test
// selects a row before it runs a command or asks for the menu. The helpers read the state afresh
// on each call, so they can be compared before and after a command, an undo or a redo.
class GridPageImagesTest : public GridRowsFixture<SilentRowsView> {
 protected:
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    commands = std::make_unique<CGridCommands>(*rows, *manager, clipboard);
    for (const char* name : {"a.png", "b.png", "c.png"}) AddImage(name);
    // Something of the page's own, which the images stay behind.
    button = Make(20);
    ASSERT_NE(button, nullptr);
    // The page takes the button over, so the fixture's pointer is released first; otherwise both
    // would delete it. The emptied entry is then dropped from the list.
    ASSERT_EQ(page->AddObject(objects.back().release()), 1);
    objects.pop_back();
    manager->ShowPageProperties(page, 0);
    manager->RefreshGrid(2);
    ASSERT_TRUE(SelectList());
  }
  void TearDown() override {
    // The commands were built on the rows and the manager, which the base TearDown destroys, so
    // they go first.
    commands.reset();
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  // Puts a real 4 by 4 PNG into the project under the given name, the name by which the tests
  // later pass it to AddPageImages.
  void AddImage(const char* name) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    ASSERT_NE(document->AddItem(std::move(item)), nullptr);
  }
  // Selects the first row with this label. An image below 0 accepts any row of the label;
  // otherwise it is the sub-item number, which counts from 0, so 2 selects the row named "Image
  // 3". When nothing matches, the selection stays as it was.
  bool Select(const char* label, int image) {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
      if (p && p->GetDisplayName() == label && (image < 0 || p->GetSubItemNumber() == image)) {
        rows->SelectRow(i);
        return true;
      }
    }
    return false;
  }
  bool SelectList() { return Select("#Images", -1); }
  // The image rows as "name=value".
  std::vector<std::string> ImageRows() const {
    std::vector<std::string> shown;
    for (const GridRow& row : rows->Rows())
      if (row.property && row.property->GetDisplayName() == "#PageMultiImages")
        shown.push_back(std::string(row.name.GetString()) + "=" + row.value.GetString());
    return shown;
  }
  // Empty both without an animation and with one that has no frames, so tests that expect the
  // animation gone also check the pointer for null.
  std::vector<std::string> Frames() const {
    std::vector<std::string> names;
    if (const CAnimatedObject* animation = page->GetBackgroundAnimation())
      for (int i = 0; i < animation->GetFrameCount(); ++i) names.push_back(animation->GetFrameName(i).GetString());
    return names;
  }
  // The page holds this name apart from the animation's frames, so the two can differ and are
  // checked separately.
  CString Background() const { return page->GetPageData()->GetResContainer().GetResourceName(); }
  // Counts in the page's whole object list instead of asking for the background animation, so a
  // second animation made by mistake would show.
  int Animations() const {
    int count = 0;
    const CObList& list = page->GetPageData()->GetObjectList().GetList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
      if (static_cast<CDrawObj*>(list.GetNext(pos))->GetClassID() == 25) ++count;
    return count;
  }
  // Only the page-image entries are kept, a grayed one as its negative id. A list holding just the
  // add command therefore also proves that the delete entries are absent, not merely grayed.
  std::vector<int> MenuIds() {
    std::vector<int> ids;
    for (const GridMenuEntry& entry : commands->BuildMenu())
      if (entry.id >= kGridCmdAddPageImages && entry.id <= kGridCmdDeleteAllPageImages)
        ids.push_back(entry.enabled ? entry.id : -entry.id);
    return ids;
  }

  PropertyClipboard clipboard;
  std::unique_ptr<CGridCommands> commands;
  CDrawObj* button = nullptr;
};

TEST_F(GridPageImagesTest, TheFirstImagesMakeAFullPageAnimationBehindThePageAndItsBackground) {
  EXPECT_EQ(MenuIds(), std::vector<int>{kGridCmdAddPageImages});
  // Taken before the command, so that the animation, its frames and the new background must
  // together add exactly one step.
  const int steps = UndoSteps();
  ASSERT_TRUE(commands->AddPageImages({"a.png", "b.png"}));
  const CAnimatedObject* animation = page->GetBackgroundAnimation();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(animation->GetPosition(), CRect(CPoint(0, 0), page->GetPageSize()));
  EXPECT_EQ(page->GetPageData()->GetObjectList().IndexOf(animation), 0) << "behind the button";
  EXPECT_EQ(Background(), "a.png");
  EXPECT_EQ(ImageRows(), (std::vector<std::string>{"Image 1=a.png", "Image 2=b.png"}));
  EXPECT_EQ(UndoSteps(), steps + 1);
  ASSERT_TRUE(SelectList());
  EXPECT_EQ(MenuIds(), (std::vector<int>{kGridCmdAddPageImages, kGridCmdDeleteAllPageImages}));

  // More images join the same animation; the background stays.
  ASSERT_TRUE(SelectList());
  ASSERT_TRUE(commands->AddPageImages({"c.png"}));
  EXPECT_EQ(Animations(), 1);
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  EXPECT_EQ(ImageRows(), (std::vector<std::string>{"Image 1=a.png", "Image 2=b.png", "Image 3=c.png"}));
  EXPECT_EQ(Background(), "a.png");

  // Undo takes the whole animation away with the page's background.
  page->Undo();
  // The first undo took only c.png out; this one takes back the command that made the animation.
  page->Undo();
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_EQ(Background(), "");
  // One redo repeats only the first command, so c.png is not among the frames.
  page->Redo();
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(Background(), "a.png");
}

TEST_F(GridPageImagesTest, DeletingTheLastImageShowsTheOneAboveAndTheOnlyOneTakesTheAnimation) {
  ASSERT_TRUE(commands->AddPageImages({"a.png", "b.png", "c.png"}));
  ASSERT_TRUE(Select("#PageMultiImages", 2));
  EXPECT_EQ(MenuIds(), std::vector<int>{kGridCmdDeletePageImage});
  ASSERT_TRUE(commands->DeletePageImage());
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png"}));
  // The deleted image was number 2, the last, so both the shown frame and the selected row move to
  // number 1, b.png.
  EXPECT_EQ(page->GetBackgroundAnimation()->m_nShownFrame, 1);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(rows->GetSelectedRow())].property->GetSubItemNumber(), 1);
  // The first deleted: the others are numbered anew.
  ASSERT_TRUE(Select("#PageMultiImages", 0));
  ASSERT_TRUE(commands->DeletePageImage());
  EXPECT_EQ(ImageRows(), std::vector<std::string>{"Image 1=b.png"});
  EXPECT_EQ(Background(), "a.png") << "the background was another image";
  // The only image left: the animation goes; the background stays, as it
  // was not this image.
  ASSERT_TRUE(Select("#PageMultiImages", 0));
  ASSERT_TRUE(commands->DeletePageImage());
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_TRUE(ImageRows().empty());
  EXPECT_EQ(Background(), "a.png");
  page->Undo();
  EXPECT_EQ(Frames(), std::vector<std::string>{"b.png"});
}

TEST_F(GridPageImagesTest, AnImageDroppedOnAnotherTakesItsPlaceAndTheFirstIsThePagesBackground) {
  ASSERT_TRUE(commands->AddPageImages({"a.png", "b.png", "c.png"}));
  // Looks the row up by its image number on every call, since a drop changes which image stands at
  // which number.
  auto row = [&](int image) {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
      if (p && p->GetDisplayName() == "#PageMultiImages" && p->GetSubItemNumber() == image) return i;
    }
    return -1;
  };
  const int list = [&] {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Images") return i;
    return -1;
  }();
  ASSERT_GE(list, 0);
  EXPECT_TRUE(commands->CanDragRow(row(0)));
  EXPECT_FALSE(commands->CanDragRow(list));
  EXPECT_FALSE(commands->CanDropRow(row(0), row(0)));
  EXPECT_FALSE(commands->CanDropRow(row(0), list));
  const int steps = UndoSteps();
  // Dropped on a lower image: after it; the page shows b.png behind it.
  ASSERT_TRUE(commands->DropRow(row(0), row(1)));
  EXPECT_EQ(Frames(), (std::vector<std::string>{"b.png", "a.png", "c.png"}));
  EXPECT_EQ(ImageRows(), (std::vector<std::string>{"Image 1=b.png", "Image 2=a.png", "Image 3=c.png"}));
  // The first frame is now b.png, and the background follows it within the same undo step.
  EXPECT_EQ(Background(), "b.png");
  // The selection goes with the dragged image: a.png moved from number 0 to number 1.
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(rows->GetSelectedRow())].property->GetSubItemNumber(), 1);
  // Dropped on a higher one: before it.
  ASSERT_TRUE(commands->DropRow(row(2), row(0)));
  EXPECT_EQ(Frames(), (std::vector<std::string>{"c.png", "b.png", "a.png"}));
  EXPECT_EQ(Background(), "c.png");
  EXPECT_EQ(UndoSteps(), steps + 2);
  page->Undo();
  EXPECT_EQ(Frames(), (std::vector<std::string>{"b.png", "a.png", "c.png"}));
  EXPECT_EQ(Background(), "b.png");
  page->Undo();
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  EXPECT_EQ(Background(), "a.png");
}

TEST_F(GridPageImagesTest, DeleteAllTakesTheAnimationAndTheBackgroundItGaveThePage) {
  ASSERT_TRUE(commands->AddPageImages({"a.png", "b.png"}));
  ASSERT_TRUE(SelectList());
  const int steps = UndoSteps();
  ASSERT_TRUE(commands->DeleteAllPageImages());
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_EQ(Animations(), 0);
  EXPECT_EQ(Background(), "");
  EXPECT_TRUE(ImageRows().empty());
  EXPECT_EQ(UndoSteps(), steps + 1);
  ASSERT_TRUE(SelectList());
  EXPECT_EQ(MenuIds(), std::vector<int>{kGridCmdAddPageImages});
  // With no images left the command must fail without recording a step; otherwise the undo below
  // would take back that step and the frames would not return.
  EXPECT_FALSE(commands->DeleteAllPageImages());
  page->Undo();
  EXPECT_EQ(Frames(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(Background(), "a.png");
  // The only image, also the background: both go.
  manager->RefreshTreeValues(page, 0);
  // The undo ran on the page and not through the grid's commands, so the rows are read again
  // before one of them is selected.
  manager->RefreshGrid(2);
  // Number 1 is b.png; deleting it first leaves a.png, which is also the background, so the next
  // deletion clears both.
  ASSERT_TRUE(Select("#PageMultiImages", 1));
  ASSERT_TRUE(commands->DeletePageImage());
  ASSERT_TRUE(Select("#PageMultiImages", 0));
  ASSERT_TRUE(commands->DeletePageImage());
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_EQ(Background(), "");
}

}  // namespace
