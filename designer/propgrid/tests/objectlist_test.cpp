// Link rows of scripted controls: rebuilding their object lists from the
// control's child objects through the grid manager, and image rows finding
// the project's image item of their file name.
#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/script.h"

namespace {

using namespace qv::propgrid::testing;

class ObjectListTest : public GridManagerTest {
 protected:
  // A scripted control on the page with two child objects after it and a
  // plain object after those (not the control's).
  void SetUp() override {
    GridManagerTest::SetUp();
    CQWNObjectFactory factory;
    control = dynamic_cast<CScript*>(factory.NewObject(kScriptedControlClassId, TRUE, 0, 0, 200, 100));
    ASSERT_NE(control, nullptr);
    CObjectList& list = page->GetPageData()->GetObjectList();
    list.AddTail(control);
    const char* names[] = {"Item_1", "Item_2", "Other"};
    for (int i = 0; i < 3; ++i) {
      children[i] = factory.NewObject(20, TRUE, 10, 20 + 30 * i, 110, 40 + 30 * i);
      ASSERT_NE(children[i], nullptr);
      children[i]->SetObjectName(names[i]);
      children[i]->m_bScriptChild = i < 2;
      list.AddTail(children[i]);
    }
    link = std::make_unique<CProperty>(32, "Items", "Items", 0);
    link->SetOwningObject(control);
  }

  CScript* control = nullptr;
  CDrawObj* children[3] = {};
  std::unique_ptr<CProperty> link;
};

TEST_F(ObjectListTest, TheControlFindsOnlyItsOwnChildrenByExactName) {
  EXPECT_EQ(control->FindChildObject("Item_1"), children[0]);
  EXPECT_EQ(control->FindChildObject("Item_2"), children[1]);
  EXPECT_EQ(control->FindChildObject("item_1"), nullptr);
  EXPECT_EQ(control->FindChildObject("Other"), nullptr);  // after the children: not the control's
  EXPECT_EQ(control->FindChildObject(""), nullptr);
}

TEST_F(ObjectListTest, RebuildingListsTheNamedObjectsAndCopiesTheirRows) {
  link->SetChoiceList("Item_1;Missing;Item_2");
  link->AddChildProperty("Old", "Old", 2, 0);
  link->RebuildObjectList();
  EXPECT_EQ(link->GetObjectNameCount(), 3);
  EXPECT_EQ(link->GetObjectNames()[1], "Missing");
  EXPECT_EQ(link->GetObjects(), (std::vector<CDrawObj*>{children[0], children[1]}));
  EXPECT_EQ(manager->GetSelectedObjects(), (std::vector<CDrawObj*>{children[0], children[1]}));
  // The rows below are copies of the tree the manager shows now; the old
  // row is gone.
  CProperty* shown = manager->GetCurrentTree();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(link->FindPropertyByName("Old", 1), nullptr);
  ASSERT_EQ(link->GetChildCount(), shown->GetChildCount());
  EXPECT_EQ(link->GetChildAt(0)->GetName(), shown->GetChildAt(0)->GetName());
}

// With rows before, the tree the manager ends up showing (the listed
// objects' summary) goes back to every listed object, which keeps the
// state it shows.
TEST_F(ObjectListTest, RebuildingARowWithRowsAppliesTheShownTreeToEachObject) {
  link->SetChoiceList("Item_1;Item_2;");
  link->AddChildProperty("Old", "Old", 2, 0);
  children[0]->m_bShowsActive = 1;
  children[0]->GetInactivePropState(0)->SetText("First");
  children[1]->GetInactivePropState(0)->SetText("Second");
  link->RebuildObjectList();
  EXPECT_EQ(link->GetObjectNameCount(), 2);  // the empty piece after the last ";" does not count
  EXPECT_EQ(children[0]->m_bShowsActive, 1);
  // The summary shows the first object's text, and both objects take it.
  const CProperty* text = link->FindPropertyByIdAndItem(1401, 0, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), "First");
  EXPECT_EQ(children[0]->GetInactivePropState(0)->GetText(), "First");
  EXPECT_EQ(children[1]->GetInactivePropState(0)->GetText(), "First");
}

TEST_F(ObjectListTest, NothingHappensWithoutAnOwnerOrAHost) {
  link->SetChoiceList("Item_1");
  link->AddChildProperty("Old", "Old", 2, 0);
  link->SetOwningObject(nullptr);
  link->RebuildObjectList();
  EXPECT_EQ(link->GetChildCount(), 1);
  EXPECT_EQ(link->GetObjectNameCount(), 0);
  link->SetOwningObject(control);
  manager.reset();  // the host goes with its manager
  EXPECT_EQ(CProperty::GetObjectListHost(), nullptr);
  link->RebuildObjectList();
  EXPECT_EQ(link->GetChildCount(), 1);
}

TEST_F(ObjectListTest, AnImageRowFindsTheImageItemOfItsFileName) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(2, 2, {1, 2, 3, 255}), png));
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("Face.png"), FALSE);
  item->SetData(std::vector<BYTE>(png.begin(), png.end()));
  auto* image = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  CProperty row(6, "Image", "Image", 0);
  row.SetValue("C:\\art\\face.png");
  EXPECT_EQ(row.GetImageResource(), nullptr);  // no owner
  row.SetOwningObject(children[0]);
  EXPECT_EQ(row.GetImageResource(), image);
  row.SetValue("art/other.png");
  EXPECT_EQ(row.GetImageResource(), nullptr);
  row.SetValue("");
  EXPECT_EQ(row.GetImageResource(), nullptr);
}

}  // namespace
