/*
 * Checks how CFlashObj applies a container's drawing order to its children, works out the next
 * free place, and looks up a single value in an XML file. A reply to ApplyContainerZOrder is an
 * array in which an id string is followed by its number; the number goes into the child's ZOrder
 * and its Z properties, and the pairs are logged. AddChild fills just the Z properties, so a
 * ZOrder of 0 means that no number reached that child.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "kelvo_host.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

class ZOrderTest : public ::testing::Test {
 protected:
  ZOrderTest() : container(&app), flash(&host) {
    host.debugging = true;
    flash.SetDocument(&document);
  }

  // The container owns the child from here on. The returned reference is to the heap object, so it
  // stays valid when the list of pointers grows or is sorted.
  mySWF& AddChild(int id, const char* z, int subpageRef = 0) {
    auto child = std::make_unique<mySWF>();
    child->SwfId = id;
    child->IsSubpageRef = subpageRef;
    CProperty* root = child->CreateRootProperty(nullptr, "Button");
    for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"})
      root->AddChildProperty(group, group, 0, 0)->AddChildProperty("Z", "Z", 1, 0)->SetValue(z);
    container.Children().push_back(std::move(child));
    return *container.Children().back();
  }

  // Both groups hold a property named Z, so the parent's name is needed to tell them apart.
  CString Z(const mySWF& child, const char* group) {
    return child.PropertyRoot->FindPropertyByNameAndParent("Z", group, 1)->GetValue();
  }

  FlashAppState app;
  CFlashContainer container;
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
};

TEST_F(ZOrderTest, TheContainersOrderSetsEachChildsZAndSortsThem) {
  AddChild(12, "1");
  AddChild(7, "1", 1);
  flash.ApplyContainerZOrder(
      container, "<array><string>c12</string><number>3</number><string>c7</string><number>1</number></array>");
  ASSERT_EQ(container.Children().size(), 2u);
  EXPECT_EQ(container.Children()[0]->SwfId, 7);
  EXPECT_EQ(container.Children()[1]->SwfId, 12);
  const mySWF& twelve = *container.FindChildById(12);
  EXPECT_EQ(twelve.ZOrder, 3);
  EXPECT_EQ(Z(twelve, "PositionAndSize"), "3");
  EXPECT_EQ(Z(twelve, "RotatedPositionAndSize"), "3");
  // The subpage reference's Z did not change: its label is left alone.
  EXPECT_EQ(container.FindChildById(7)->ZOrder, 1);
  EXPECT_EQ(document.labelRefreshes, 0);
  // The log keeps the reply's order, not the sorted one.
  EXPECT_EQ(host.lines, (std::vector<CString>{"<--<<< CONTAINER: c12,3 | c7,1 |"}));
  EXPECT_EQ(CFlashObj::GetNextZOrder(container), 4);
}

TEST_F(ZOrderTest, AChangedSubpageReferenceRefreshesItsLabelAndASecondArrayHidesTheNextId) {
  AddChild(7, "1", 1);
  AddChild(9, "5");
  flash.ApplyContainerZOrder(
      container, "<array><string>s7</string><number>4</number><array/><string>c9</string><number>2</number></array>");
  // The second array raised the count: "c9" is no id, and its number goes
  // with the id before it.
  EXPECT_EQ(container.FindChildById(9)->ZOrder, 0);
  // Child 7 goes from 1 to 4 and then to 2. Each change refreshes the label, which makes two
  // refreshes, and the log names s7 twice.
  EXPECT_EQ(container.FindChildById(7)->ZOrder, 2);
  EXPECT_EQ(document.labelRefreshes, 2);
  EXPECT_EQ(host.lines.back(), "<--<<< CONTAINER: s7,4 | s7,2 |");
}

TEST_F(ZOrderTest, AReplyThatDoesNotParseOnlyReachesTheLog) {
  AddChild(3, "2");
  // The array is never closed, so the reply fails to parse and the child is left untouched.
  flash.ApplyContainerZOrder(container, "<array><string>c3</string>");
  EXPECT_EQ(container.FindChildById(3)->ZOrder, 0);
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_GE(host.lines[0].Find(" Please examin. Examine code at Row="), 0) << host.lines[0].GetString();
}

TEST_F(ZOrderTest, TheNextZIsOneAboveTheHighest) {
  EXPECT_EQ(CFlashObj::GetNextZOrder(container), 1);
  AddChild(1, "9");
  AddChild(2, "-4");
  // The highest Z is read from the properties, since ZOrder was never set here: 9 gives 10, and
  // the negative value has no effect.
  EXPECT_EQ(CFlashObj::GetNextZOrder(container), 10);
}

TEST_F(ZOrderTest, AValueIsLookedUpByElementAndParentName) {
  qvtest::TempDir dir;
  const std::string path = dir.file("Button.xml");
  std::ofstream(path) << "<root><Label><Text>no</Text></Label><Properties><Text>yes</Text><Empty/></Properties></root>";
  // Label's Text comes first in the file but has the wrong parent, so the search goes on to the
  // one under Properties.
  EXPECT_EQ(flash.FindXmlFileValue(path.c_str(), "Text", "Properties"), 1);
  EXPECT_EQ(flash.m_strLookupResult, "yes");
  EXPECT_EQ(flash.FindXmlFileValue(path.c_str(), "Text", "properties"), 0);
  // An empty element counts as found and replaces the earlier result with an empty text.
  EXPECT_EQ(flash.FindXmlFileValue(path.c_str(), "Empty", "Properties"), 1);
  EXPECT_EQ(flash.m_strLookupResult, "");
  flash.m_strLookupResult = "last";
  // A failed lookup leaves the previous result standing, so the return value must be checked
  // before m_strLookupResult is used.
  EXPECT_EQ(flash.FindXmlFileValue(dir.file("none.xml").c_str(), "Text", "Properties"), 0);
  EXPECT_EQ(flash.m_strLookupResult, "last");
}

}  // namespace
