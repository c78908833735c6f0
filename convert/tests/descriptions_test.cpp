// Description records of Flash, script, widget, embedded-application,
// sub-page reference and scrolling-list objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qvconvert/descriptions.h"

TEST(Descriptions, ListsAppendAndCount) {
  CWidgetObj* widgets = nullptr;
  EXPECT_EQ((new CWidgetObj)->AddMe2List(&widgets), 0);
  EXPECT_EQ((new CWidgetObj)->AddMe2List(&widgets), 1);
  EXPECT_EQ((new CWidgetObj)->AddMe2List(&widgets), 2);
  EXPECT_EQ((new CWidgetObj)->AddMe2List(&widgets), 3);
  EXPECT_EQ(widgets->GetListCount(), 4);
  EXPECT_EQ(widgets->GetWidth(), 320);
  EXPECT_EQ(widgets->GetHeight(), 240);
  qv::detail::DeleteRecords(widgets);
  EXPECT_EQ(widgets, nullptr);
}

TEST(Descriptions, DependenciesGrowByEightAndKeepTheirOrder) {
  CFlashObjInfo info;
  for (int i = 0; i < 9; ++i) info.AddDependency(("dep" + std::to_string(i)).c_str());
  info.AddDependency("");
  info.AddDependency(nullptr);
  EXPECT_EQ(info.GetDependencyCount(), 9u);
  EXPECT_EQ(info.GetDependencyCapacity(), 16u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(std::string(info.GetDependency(i)), "dep" + std::to_string(i));
  EXPECT_EQ(info.GetDependency(9), nullptr);
  info.SetDependency("");
  EXPECT_EQ(info.GetDependencyCount(), 9u);  // an empty text changes nothing
  info.SetDependency("only");
  EXPECT_EQ(info.GetDependencyCount(), 1u);
  EXPECT_STREQ(info.GetDependency(0), "only");
  info.SetDependency(nullptr);
  EXPECT_EQ(info.GetDependencyCount(), 0u);
  unsigned count = 7;
  info.GetDependencies(&count);
  EXPECT_EQ(count, 0u);
  info.SetName("Clock");
  info.SetName("");
  EXPECT_STREQ(info.GetName(), "Clock");  // kept for an empty text
}

TEST(Descriptions, DefaultPathSumsSkipRecordsWithASerialJoin) {
  CWidgetObj* widgets = nullptr;
  auto* a = new CWidgetObj;
  a->SetDefaultPath("abc");
  a->AddMe2List(&widgets);
  auto* b = new CWidgetObj;
  b->SetDefaultPath("defgh");
  b->SetSerialJoin(4);
  b->AddMe2List(&widgets);
  auto* c = new CWidgetObj;
  EXPECT_EQ(c->SetDefaultPath(""), nullptr);
  c->AddMe2List(&widgets);
  EXPECT_EQ(widgets->GetTotalDefaultPathLen(), 3);
  qv::detail::DeleteRecords(widgets);

  CEmbedAppObj* apps = nullptr;
  auto* cam = new CEmbedAppObj;
  cam->SetAppType(23);
  cam->SetDefaultSerialIPAddress("10.0.0.1");  // 8
  cam->SetDefaultSerialUsername("user");       // 4
  cam->SetDefaultSerialPassword("secret");     // joined: skipped
  cam->SetSerialPasswordJoin(9);
  cam->SetDefaultSerialHTTPCommand("/mjpg");  // 5
  cam->SetDefaultPath("/video");
  cam->AddMe2List(&apps);
  auto* other = new CEmbedAppObj;
  other->SetDefaultSerialIPAddress("10.0.0.2");  // not a camera
  other->SetDefaultPath("/x");
  other->AddMe2List(&apps);
  EXPECT_EQ(apps->GetTotalDefaultMJPEGLen(), 17);
  EXPECT_EQ(apps->GetTotalDefaultPathLen(), 8);
  EXPECT_EQ(apps->GetOpenCloseJoinType(), 1);
  qv::detail::DeleteRecords(apps);
}

TEST(Descriptions, ForwardEntriesFillInChainOrderOnce) {
  CSubrefOffsetObject o;
  const int list1[] = {1, 2, 3};
  const int list2[] = {4};
  o.InitialSubrefForwardData(3, 1);
  o.SetSubrefForwardDataForDir(0, 3, 1, 0, 11, 1, list1);  // chain value 0
  o.SetSubrefForwardDataForDir(1, 1, 1, 5, 12, 1, list2);  // refused: the previous entry ends the chain
  int count = 0;
  const _SUBREFFORWARDDATA* t = o.GetSubrefForwardData(1, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(t[0].listLength, 3);
  EXPECT_EQ(t[0].list[2], 3);
  EXPECT_EQ(t[1].setMark, 0);
  EXPECT_EQ(t[1].list, nullptr);

  o.InitialSubrefForwardData(2, 3);
  o.SetSubrefForwardDataForDir(0, 1, 3, 9, 21, 1, list2);
  o.SetSubrefForwardDataForDir(0, 3, 3, 9, 99, 1, list1);  // the first values stay
  o.SetSubrefForwardDataForDir(1, 3, 3, 0, 22, 1, list1);
  o.SetSubrefForwardDataForDir(7, 3, 3, 0, 22, 1, list1);  // no such entry: ignored
  o.SetSubrefForwardDataForDir(0, 3, 4, 0, 22, 1, list1);  // no such direction: ignored
  t = o.GetSubrefForwardData(3, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(t[0].valueA, 21);
  EXPECT_EQ(t[0].listLength, 1);
  EXPECT_EQ(t[1].valueA, 22);
  o.InitialSubrefForwardData(0, 3);
  EXPECT_EQ(o.GetSubrefForwardData(3, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(Descriptions, AnimationListNamesAndCopies) {
  char* name = CVerticalScrollingChildItemAoList::GetFormatAOListName("~My List.aol");
  EXPECT_STREQ(name, "MyList");
  delete[] name;
  name = CVerticalScrollingChildItemAoList::GetFormatAOListName("~ No Dot");
  EXPECT_STREQ(name, "NoDot");
  delete[] name;
  EXPECT_EQ(CVerticalScrollingChildItemAoList::GetFormatAOListName(nullptr), nullptr);

  CVerticalScrollingChildItemAoList* lists = nullptr;
  auto* a = new CVerticalScrollingChildItemAoList(3, 0);
  a->FormatAOListName("~Spin.aol");
  a->SetIconImageResName("f1.png", 0);
  a->SetAnimationLowValue(10, 0);
  a->SetIconImageResName("f2.png", 1);
  a->SetAnimationLowValue(20, 1);
  a->SetAnimationLowValue(99, 5);  // outside: ignored
  a->SetUsedImages(2);
  qv::detail::AppendRecord(a, &lists);
  auto* b = new CVerticalScrollingChildItemAoList(2, 1);
  b->SetAOListName("Spin.aol");
  EXPECT_EQ(b->LookupAoList(lists), a);
  b->CopyAOList(a);  // copies only the images both lists hold
  EXPECT_STREQ(b->GetAOListName(), "Spin");
  EXPECT_STREQ(b->GetIconImageResName(1), "f2.png");
  EXPECT_EQ(b->GetAnimationLowValue(1), 20);
  EXPECT_EQ(b->GetUsedImages(), 2);
  EXPECT_EQ(b->GetIconImageResName(2), nullptr);
  delete b;
  qv::detail::DeleteRecords(lists);
}

TEST(Descriptions, ChildItemsCheckTheirIconIndex) {
  CVerticalScrollingChildItem* items = nullptr;
  auto* item = new CVerticalScrollingChildItem;
  item->AddItem(&items);
  (new CVerticalScrollingChildItem)->AddItem(&items);
  EXPECT_EQ(items, item);
  EXPECT_NE(item->GetNext(), nullptr);
  item->SetIconGraphicName("icon.png", 3);
  item->SetIconGraphicName("bad.png", 4);
  item->SetDither(1, 2);
  item->SetDither(1, -1);
  item->SetIconPosition(RECT{1, 2, 3, 4}, 1);
  item->SetIconImageRes(nullptr, 0);
  EXPECT_STREQ(item->GetIconGraphicName(3), "icon.png");
  EXPECT_EQ(item->GetIconGraphicName(4), nullptr);
  EXPECT_EQ(item->IsDither(2), 1);
  EXPECT_EQ(item->IsDither(-1), 0);
  EXPECT_EQ(item->GetIconPosition(1).bottom, 4);
  item->AoLists() = new CVerticalScrollingChildItemAoList(2, 0);
  qv::detail::DeleteRecords(items);
}
