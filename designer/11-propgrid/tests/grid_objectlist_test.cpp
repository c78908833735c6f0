// Link rows of scripted controls: rebuilding their object lists from the
// control's child objects through the grid manager, and image rows finding
// the project's image item of their file name.
#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/script.h"
#include "qvobjects/vscrolllist.h"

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

  // A changed row goes to a listed object as the manager applies an edit.
  CScript::ApplyRowToObject Applier() {
    return [this](CProperty& row, CDrawObj& object) { manager->GetObjectListHost().ApplyRowToObject(&row, &object); };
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
  link->RebuildObjectList(manager->GetObjectListHost());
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
  link->RebuildObjectList(manager->GetObjectListHost());
  EXPECT_EQ(link->GetObjectNameCount(), 2);  // the empty piece after the last ";" does not count
  EXPECT_EQ(children[0]->m_bShowsActive, 1);
  // The summary shows the first object's text, and both objects take it.
  const CProperty* text = link->FindPropertyByIdAndItem(1401, 0, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), "First");
  EXPECT_EQ(children[0]->GetInactivePropState(0)->GetText(), "First");
  EXPECT_EQ(children[1]->GetInactivePropState(0)->GetText(), "First");
}

// A row of the control's tree below a link row goes, when it changes, to
// every object the link lists.
TEST_F(ObjectListTest, AChangedRowBelowALinkGoesToEveryListedObject) {
  link->SetChoiceList("Item_1;Item_2");
  link->AddChildProperty("Old", "Old", 2, 0);
  link->RebuildObjectList(manager->GetObjectListHost());
  ASSERT_EQ(link->GetObjects().size(), 2u);
  CProperty* text = link->FindPropertyByIdAndItem(1401, 0, 1);
  ASSERT_NE(text, nullptr);
  text->SetValue("Both");
  EXPECT_EQ(control->OnPropertyChanged(text, nullptr, 1, Applier()), 1);
  EXPECT_EQ(children[0]->GetInactivePropState(0)->GetText(), "Both");
  EXPECT_EQ(children[1]->GetInactivePropState(0)->GetText(), "Both");
  EXPECT_FALSE(children[2]->GetInactivePropState(0)->GetText() == "Both");
  // A row of no property id is the package's own: the objects keep theirs.
  CProperty* own = link->AddChildProperty("Own", "#Own", 2, 0);
  own->SetValue("Mine");
  EXPECT_EQ(control->OnPropertyChanged(own, nullptr, 1, Applier()), 1);
  EXPECT_EQ(children[0]->GetInactivePropState(0)->GetText(), "Both");
}

TEST_F(ObjectListTest, NothingHappensWithoutAnOwner) {
  link->SetChoiceList("Item_1");
  link->AddChildProperty("Old", "Old", 2, 0);
  link->SetOwningObject(nullptr);
  link->RebuildObjectList(manager->GetObjectListHost());
  EXPECT_EQ(link->GetChildCount(), 1);
  EXPECT_EQ(link->GetObjectNameCount(), 0);
  EXPECT_TRUE(manager->GetSelectedObjects().empty());
}

// With two projects of different panels open, each shown in a grid of
// its own (the second grid made last), a project's link rows rebuild
// through the grid that shows that project: its selection and tree, never
// the other grid's. A project forgets a grid that goes.
TEST_F(ObjectListTest, EachProjectsLinkRowsRebuildThroughTheGridThatShowsIt) {
  auto otherProject = std::make_unique<CPrjDoc>();
  otherProject->SetPanelType("TPS-100");
  CPrjItem* otherPage = otherProject->CreatePageItem("Main", FALSE);
  ASSERT_NE(otherPage, nullptr);
  CDrawObj* otherObject = CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 40, 20);
  ASSERT_TRUE(otherPage->AddObject(otherObject));
  EXPECT_EQ(document->GetObjectListHost(), nullptr);  // no grid has shown it yet

  Show(children[2]);
  FakeGrid otherGrid;
  auto otherManager = std::make_unique<CPropertyGridManager>();
  otherManager->SetGrid(&otherGrid);
  otherManager->SetMessages(&messages);
  otherManager->SetSelectedObjects({otherObject});
  otherManager->ShowObjectProperties(otherObject, otherProject.get(), 0, nullptr, 0);
  ASSERT_EQ(document->GetObjectListHost(), &manager->GetObjectListHost());
  ASSERT_EQ(otherProject->GetObjectListHost(), &otherManager->GetObjectListHost());

  link->SetChoiceList("Item_1;Item_2");
  link->RebuildObjectList(*document->GetObjectListHost());
  EXPECT_EQ(link->GetObjects(), (std::vector<CDrawObj*>{children[0], children[1]}));
  EXPECT_EQ(manager->GetSelectedObjects(), (std::vector<CDrawObj*>{children[0], children[1]}));
  EXPECT_EQ(otherManager->GetSelectedObjects(), (std::vector<CDrawObj*>{otherObject}));
  ASSERT_NE(otherManager->GetCurrentTree(), nullptr);
  EXPECT_EQ(otherManager->GetCurrentTree(), otherObject->GetPropertyTree());

  otherManager.reset();
  EXPECT_EQ(otherProject->GetObjectListHost(), nullptr);
  EXPECT_EQ(document->GetObjectListHost(), &manager->GetObjectListHost());
  manager.reset();
  EXPECT_EQ(document->GetObjectListHost(), nullptr);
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

namespace {

using namespace qv::propgrid::testing;

// The icons of a vertical scroll list's items: four groups per item, one
// per list state; a synchronized item takes an edit in every state.
TEST_F(GridManagerTest, ListItemIconRows) {
  CDrawObj* object = Make(39);
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  ASSERT_NE(list, nullptr);
  if (list->GetListItemCount() == 0) list->InsertListItem(0);
  CVerticalScrollListChildItem* item = list->GetListItem(0);
  item->m_nSyncIconStates = 0;
  item->GetIcon(2)->m_bDither = TRUE;
  item->GetIcon(2)->m_nDitherStyle = 4;
  item->SetIconAnalogJoin(3, 17);
  CProperty* tree = Show(object);
  CProperty* items = tree->FindPropertyByName("#TextItems", 1);
  ASSERT_NE(items, nullptr);
  CProperty* group = items->GetChildAt(0);
  ASSERT_NE(group, nullptr);
  CProperty* highlighted = group->FindPropertyByIdAndItem(2770, 0, 1);
  ASSERT_NE(highlighted, nullptr);
  EXPECT_EQ(highlighted->GetName(), "Highlighted Icon");
  ASSERT_EQ(highlighted->GetChildCount(), 6);
  EXPECT_EQ(highlighted->GetChildAt(0)->GetValue(), "<None>");
  EXPECT_EQ(highlighted->GetChildAt(1)->GetSelectedIndex(), 5);
  EXPECT_EQ(highlighted->GetChildAt(1)->GetVisibleFlag(), 0);  // no image: no dithering
  EXPECT_EQ(group->FindPropertyByIdAndItem(2786, 0, 1)->GetValue(), "17");
  // Not synchronized: one state.
  CProperty* compress = group->FindPropertyByIdAndItem(2763, 0, 1);
  compress->SetSelectedIndex(1);
  manager->ApplyToSelection(compress, object, TRUE);
  EXPECT_EQ(item->GetIconCompressed(1), 1);
  EXPECT_EQ(item->GetIconCompressed(0), 0);
  // Synchronized: all four, their rows too.
  item->m_nSyncIconStates = 1;
  CProperty* join = group->FindPropertyByIdAndItem(2756, 0, 1);
  join->SetValue("33");
  manager->ApplyToSelection(join, object, TRUE);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(item->GetIconAnalogJoin(s), 33) << s;
  EXPECT_EQ(group->FindPropertyByIdAndItem(2786, 0, 1)->GetValue(), "33");
  EXPECT_EQ(UndoSteps(), 2);
  page->Undo();
  EXPECT_EQ(item->GetIconAnalogJoin(3), 17);
  EXPECT_EQ(item->GetIconAnalogJoin(0), 0);
  // Dithering off reaches only the edited state.
  page->Redo();
  CProperty* dither = group->FindPropertyByIdAndItem(2772, 0, 1);
  dither->SetSelectedIndex(0);
  manager->ApplyToSelection(dither, object, TRUE);
  EXPECT_FALSE(item->GetIcon(2)->m_bDither);
}

TEST_F(GridManagerTest, AListItemIconTakesTheProjectsPicture) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(2, 2, {1, 2, 3, 255}), png));
  auto made = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("star.png"), FALSE);
  made->SetData(std::vector<BYTE>(png.begin(), png.end()));
  auto* image = static_cast<CResourceItem*>(document->AddItem(std::move(made)));
  CDrawObj* object = Make(39);
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  if (list->GetListItemCount() == 0) list->InsertListItem(0);
  CVerticalScrollListChildItem* item = list->GetListItem(0);
  item->m_nSyncIconStates = 1;
  CProperty* tree = Show(object);
  CProperty* resource = tree->FindPropertyByIdAndItem(2751, 0, 1);
  ASSERT_NE(resource, nullptr);
  resource->SetValue("star.png");
  manager->ApplyToSelection(resource, object, TRUE);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(item->GetIconName(s), "star.png") << s;
    EXPECT_EQ(item->GetIcon(s)->GetResourceItem(), image) << s;
  }
  EXPECT_EQ(tree->FindPropertyByIdAndItem(2781, 0, 1)->GetValue(), "star.png");
  EXPECT_EQ(tree->FindPropertyByIdAndItem(2752, 0, 1)->GetVisibleFlag(), 1);  // an image: dithering shown
  // An emptied row keeps the icon; "<None>" removes it everywhere.
  resource->SetValue("");
  manager->ApplyToSelection(resource, object, TRUE);
  EXPECT_EQ(resource->GetValue(), "star.png");
  EXPECT_EQ(UndoSteps(), 1);
  resource->SetValue("<None>");
  manager->ApplyToSelection(resource, object, TRUE);
  EXPECT_EQ(item->GetIconName(3), "");
  EXPECT_EQ(item->GetIcon(3)->GetResourceItem(), nullptr);
  EXPECT_EQ(image->GetObjectRefCount(object), 0);
  page->Undo();
  EXPECT_EQ(item->GetIcon(3)->GetResourceItem(), image);
  EXPECT_GT(image->GetObjectRefCount(object), 0);
}

// Icons of several items that show the same picture each hold a reference
// of the list: taking the picture from one (by the row or by undo) lets go
// of that icon's reference alone.
TEST_F(GridManagerTest, AnIconLetsGoOnlyOfItsOwnReferenceToAPictureOtherItemsShow) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(2, 2, {1, 2, 3, 255}), png));
  auto made = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("star.png"), FALSE);
  made->SetData(std::vector<BYTE>(png.begin(), png.end()));
  auto* image = static_cast<CResourceItem*>(document->AddItem(std::move(made)));
  CDrawObj* object = Make(39);
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  ASSERT_NE(list, nullptr);
  while (list->GetListItemCount() < 2) list->InsertListItem(list->GetListItemCount());
  for (int i = 0; i < 2; ++i) list->GetListItem(i)->m_nSyncIconStates = 0;
  CProperty* tree = Show(object);
  CProperty* items = tree->FindPropertyByName("#TextItems", 1);
  ASSERT_NE(items, nullptr);
  ASSERT_GE(items->GetChildCount(), 2);
  auto resourceRow = [&](int i) { return items->GetChildAt(i)->FindPropertyByIdAndItem(2751, 0, 1); };
  ASSERT_NE(resourceRow(0), nullptr);
  ASSERT_NE(resourceRow(1), nullptr);
  resourceRow(1)->SetValue("star.png");
  manager->ApplyToSelection(resourceRow(1), object, TRUE);
  EXPECT_EQ(image->GetObjectRefCount(object), 1);
  resourceRow(0)->SetValue("star.png");
  manager->ApplyToSelection(resourceRow(0), object, TRUE);
  EXPECT_EQ(image->GetObjectRefCount(object), 2);
  // Undo takes the picture from the first item again.
  page->Undo();
  EXPECT_EQ(list->GetListItem(0)->GetIcon(0)->GetResourceItem(), nullptr);
  EXPECT_EQ(list->GetListItem(1)->GetIcon(0)->GetResourceItem(), image);
  EXPECT_EQ(image->GetObjectRefCount(object), 1);
  page->Redo();
  EXPECT_EQ(image->GetObjectRefCount(object), 2);
  // "<None>" on the first item's row.
  resourceRow(0)->SetValue("<None>");
  manager->ApplyToSelection(resourceRow(0), object, TRUE);
  EXPECT_EQ(list->GetListItem(0)->GetIcon(0)->GetResourceItem(), nullptr);
  EXPECT_EQ(image->GetObjectRefCount(object), 1);
}

}  // namespace
