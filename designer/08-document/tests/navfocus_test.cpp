// Key-navigation focus before a compile: default focus objects, focus
// numbers, target resolution, reference offsets and the compile warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvdocument/navfocus.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvconvert/panelproject.h"
#include "qvmodel/offsetobject.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"

using qv::document::NavigationFocus;

namespace {

// Collects the compile warnings.
class CWarnings : public qv::objects::CObjectCompileContext {
 public:
  // The name matches the one SetUp() gives to Use() and to the document; the queries after it
  // answer with FALSE, zero or an empty string, so only the two report functions bring anything
  // back to a test.
  CString GetPanelType() const override { return "DOC-FOCUS"; }
  BOOL FindPage(const CString&, qv::objects::CompilePageInfo&) const override { return FALSE; }
  void GetDefaultPageEffect(int& e, int& d) const override { e = d = 0; }
  CString FindInterlock(int) const override { return CString(); }
  BOOL CompilesAllStates() const override { return FALSE; }
  void ForEachObject(void (*)(CDrawObj*, void*), void*) const override {}
  // Warnings and errors go into one list in the order they are reported, so a test that compares
  // the whole list also fails on an unexpected error.
  void ReportWarning(WPARAM, const CString& text) override { lines.push_back(text.GetString()); }
  void ReportError(const CString& text) override { lines.push_back(text.GetString()); }
  std::vector<std::string> lines;
};

// Keeps the number Prepare() passes to SetJoin() for a "(Return)" target; -1 means that SetJoin()
// was not called.
class CReturnConversion : public qv::document::CFocusConversion {
 public:
  void SetJoin(int join) override { joined = join; }
  int joined = -1;
};

class NavFocusTest : public doctest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Use("DOC-FOCUS");
    document.SetPanelType("DOC-FOCUS");
  }
  // Adds a 40 by 20 button, which the page's list holds from then on; the tests keep the pointer
  // only to set and read its fields. With the default empty name, the button has no navigation
  // name until Prepare() gives it one.
  CPanelPushButton* Button(CPrjItem* page, int left, int top, const char* name = "") {
    auto* button = new CPanelPushButton(CRect(left, top, left + 40, top + 20), TRUE);
    button->AssignNavigationName(name);
    EXPECT_NE(page->AddObject(button), 0);
    return button;
  }
  // All references get the same rectangle, so tests tell them apart by the order of adding and,
  // where a target has to name one, by navigation name.
  CSubObject* Reference(CPrjItem* page, const char* subpage) {
    auto* reference = new CSubObject(CRect(0, 100, 50, 150), TRUE);
    reference->SetSubpageName(subpage);
    EXPECT_NE(page->AddObject(reference), 0);
    return reference;
  }
  CPrjDoc document;
  CWarnings warnings;
};

// The codes run without a gap: "Exit n" is 18121 + n for n from 1 to 14, and the index is the code
// less 18120, giving 0 to 15. Index 0 is a valid exit, so "no exit" has to be -1 there, while an
// unknown name gives code 0.
TEST_F(NavFocusTest, ExitNamesAndCodes) {
  EXPECT_EQ(NavigationFocus::GetExitCode("Exit Default"), 18120);
  EXPECT_EQ(NavigationFocus::GetExitCode("Exit Forward"), 18121);
  EXPECT_EQ(NavigationFocus::GetExitCode("Exit 1"), 18122);
  EXPECT_EQ(NavigationFocus::GetExitCode("Exit 14"), 18135);
  EXPECT_EQ(NavigationFocus::GetExitCode("Exit 15"), 0);  // no exit: an object name
  // Names are matched with their case, so this too counts as an object name.
  EXPECT_EQ(NavigationFocus::GetExitCode("exit 1"), 0);
  EXPECT_EQ(NavigationFocus::GetExitIndex(18120), 0);
  EXPECT_EQ(NavigationFocus::GetExitIndex(18135), 15);
  EXPECT_EQ(NavigationFocus::GetExitIndex(18136), -1);
  EXPECT_EQ(NavigationFocus::GetExitIndex(0), -1);
}

TEST_F(NavFocusTest, APanelWithoutNavigationChangesNothing) {
  // Replaces the panel chosen by SetUp(); the database selection and the document's panel type
  // have to change together.
  Use("QV-3500");
  document.SetPanelType("QV-3500");
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPanelPushButton* button = Button(main, 10, 10);
  // Prepare() is not handed the collector; the warnings reach it through this scope, which must be
  // open before the call. Without it the check for an empty list below would prove nothing.
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  focus.Prepare(nullptr);
  EXPECT_EQ(button->m_nFocusJoin, 0);
  EXPECT_EQ(button->m_nOptionF, 0);
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(NavFocusTest, TheNearestButtonBecomesDefaultFocusAndNumbersStartAt8000) {
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  // The distance is the squared one of the left top corner from the origin: 10*10 + 50*50 = 2600
  // here, 50*50 + 10*10 = 2600 for the next. This button is added first, so a tie settled by order
  // of adding would fail the test.
  CPanelPushButton* low = Button(main, 10, 50);
  CPanelPushButton* high = Button(main, 50, 10);  // same distance 2600, smaller top
  CPrjItem* other = document.CreatePageItem("Other", FALSE);
  CPanelPushButton* preset = Button(other, 90, 90, "Go");
  // Nearer to the origin than the preset button, so a choice by distance on this page would show
  // up as a second warning.
  Button(other, 0, 0);
  preset->m_nOptionF = 1;
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  focus.Prepare(nullptr);
  EXPECT_EQ(high->m_nOptionF, 1);
  EXPECT_EQ(low->m_nOptionF, 0);
  EXPECT_FALSE(high->GetNavigationName().IsEmpty());  // named for the focus
  ASSERT_EQ(warnings.lines.size(), 1u);               // nothing for the page with a default
  EXPECT_EQ(warnings.lines[0], "Page [Main] does not has default focus object. The compiler will assign for you.");
  // Numbers follow the order of adding, not the choice of default: low 8000, high 8001, the page
  // Main 8002, and then preset 8003 as the first object of the next page.
  EXPECT_EQ(low->m_nFocusJoin, 8000);
  EXPECT_EQ(high->m_nFocusJoin, 8001);
  // Pages without a join get a number after their objects.
  EXPECT_EQ(main->GetPageData()->m_nFocusNumber, 8002);
  EXPECT_EQ(preset->m_nFocusJoin, 8003);
}

TEST_F(NavFocusTest, TargetsResolveToObjectsPagesAndReturn) {
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPanelPushButton* a = Button(main, 0, 0, "A");
  CPanelPushButton* b = Button(main, 60, 0, "B");
  CPrjItem* settings = document.CreatePageItem("Settings", FALSE);
  // With a join of its own the page keeps 12, and a target naming it resolves to that instead of a
  // number from the 8000 range.
  settings->GetPageData()->GetJoin().SetNumber(12);
  a->m_strNavTarget[qv::objects::kDirectionRight] = "B";
  a->m_strNavTarget[qv::objects::kDirectionDown] = "Settings";
  // Type 1 makes the target a page flip, so the name is looked up among the pages; "B" above keeps
  // the default type and is looked up among the objects.
  a->m_nNavType[qv::objects::kDirectionDown] = 1;
  a->m_strNavTarget[qv::objects::kDirectionLeft] = "(Return)";
  a->m_nNavType[qv::objects::kDirectionLeft] = 1;
  // No object has this name; the neighbour join then stays 0.
  a->m_strNavTarget[qv::objects::kDirectionUp] = "Nobody";
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  CReturnConversion conversion;
  focus.Prepare(&conversion);
  EXPECT_EQ(a->m_nNeighbourJoin[qv::objects::kDirectionRight], b->m_nFocusJoin);
  EXPECT_EQ(a->m_nNeighbourJoin[qv::objects::kDirectionDown], 12);  // the page's join
  EXPECT_EQ(a->m_nNeighbourJoin[qv::objects::kDirectionUp], 0);
  // "(Return)" has no page or object whose number it could use, so it takes one beyond those of
  // the buttons, and the conversion is told the same number.
  EXPECT_GT(a->m_nNeighbourJoin[qv::objects::kDirectionLeft], b->m_nFocusJoin);  // a fresh number
  EXPECT_EQ(conversion.joined, a->m_nNeighbourJoin[qv::objects::kDirectionLeft]);
}

TEST_F(NavFocusTest, PagesSharingAJoinAreReportedFromBothSides) {
  CPrjItem* first = document.CreatePageItem("First", FALSE);
  CPrjItem* second = document.CreatePageItem("Second", FALSE);
  first->GetPageData()->GetJoin().SetNumber(5);
  second->GetPageData()->GetJoin().SetNumber(5);
  // Both pages get a preset default focus so that no warning about a missing one mixes into the
  // exact list compared below.
  Button(first, 0, 0, "x")->m_nOptionF = 1;
  Button(second, 0, 0, "y")->m_nOptionF = 1;
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus(document).Prepare(nullptr);
  EXPECT_EQ(warnings.lines,
            (std::vector<std::string>{
                "Page First and page Second have the same join 5 assigned. This will cause problems with page flip",
                "Page Second and page First have the same join 5 assigned. This will cause problems with page flip"}));
}

TEST_F(NavFocusTest, FurtherReferencesToASubpageGetBlocksOfTheirOwn) {
  // Created before Main, so its objects are numbered first and M1 gets 8000, the entry focus
  // expected below.
  CPrjItem* menu = document.CreatePageItem("Menu", TRUE);
  Button(menu, 0, 0, "M1");
  Button(menu, 50, 0, "M2");
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  Button(main, 0, 0, "go")->m_nOptionF = 1;
  CSubObject* r1 = Reference(main, "Menu");
  CSubObject* r2 = Reference(main, "Menu");
  CSubObject* r3 = Reference(main, "Menu");
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  focus.Prepare(nullptr);
  const int entry = focus.GetSubpageEntryFocus(menu);
  EXPECT_EQ(entry, 8000);
  // The first reference uses the subpage's own numbers, so it needs no shift; only the later ones
  // are moved to blocks of their own.
  EXPECT_EQ(r1->m_nNavigationOffset, 0);
  ASSERT_NE(r2->m_nNavigationOffset, 0);
  ASSERT_NE(r3->m_nNavigationOffset, 0);
  // Each block holds two numbers per object of the subpage, after the last
  // number handed out.
  const int block2 = r2->m_nNavigationOffset + entry;
  // The offset is what is added to a number of the subpage, so offset plus entry is the number M1
  // has within that reference's block.
  const int block3 = r3->m_nNavigationOffset + entry;
  EXPECT_GT(block2, 8000 + 5);
  // Menu holds two buttons, M1 and M2, at two numbers each: the blocks must lie at least 4 apart
  // or their numbers would overlap.
  EXPECT_GE(block3 - block2, 2 * 2);
}

TEST_F(NavFocusTest, AFurtherReferenceLeavesOffsetRecordsOfItsSubpagesNavigatingObjects) {
  CPrjItem* menu = document.CreatePageItem("Menu", TRUE);
  CPanelPushButton* m1 = Button(menu, 0, 0, "M1");
  // Leads out of the subpage, so where it ends depends on the exits of the reference through which
  // Menu is shown.
  m1->m_strNavTarget[qv::objects::kDirectionUp] = "Exit 1";
  CPanelPushButton* m2 = Button(menu, 50, 0, "M2");
  m2->m_strNavTarget[qv::objects::kDirectionRight] = "M1";
  CPanelPushButton* m3 = Button(menu, 100, 0, "M3");
  for (int& kind : m3->m_nNavType) kind = 1;  // page flips only: no record
  CPrjItem* panel = document.CreatePageItem("Panel", TRUE);
  Button(panel, 0, 0, "X");
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPanelPushButton* go = Button(main, 0, 0, "go");
  go->m_nOptionF = 1;
  Reference(main, "Menu")->AssignNavigationName("R1");
  CSubObject* r2 = Reference(main, "Menu");
  r2->AssignNavigationName("R2");
  // R2's "Exit 1" leads into the reference Other; Other can be hidden and
  // forwards to "go".
  r2->m_exits.SetSize(3);
  // "Exit 1" has code 18122 and so index 2, which is why the array needs three slots; 0 and 1 stay
  // empty. The text names a reference and, after the colon, an object of its subpage.
  r2->m_exits[2] = "Other:X";
  CSubObject* other = Reference(main, "Panel");
  other->AssignNavigationName("Other");
  // This join decides whether Other is visible; it returns below as the condition join of M1's
  // record.
  other->SetMainJoin(44);
  // The two entries fill index 0 and 1, "Exit Default" and "Exit Forward".
  other->m_exits.Add("go");
  other->m_exits.Add("go");
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  focus.Prepare(nullptr);
  ASSERT_NE(r2->m_nNavigationOffset, 0);

  COffsetObjectList* records = document.GetOffsetObjectList();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetCount(), 2);
  // The records follow the order of M1 and M2 on the subpage; M3 has none, which makes the count
  // 2.
  const auto* first = static_cast<const COffsetObject*>(records->GetHead());
  const auto* second = static_cast<const COffsetObject*>(records->GetTail());
  EXPECT_EQ(first->m_strOwnerName, CString("M1"));
  // The record keeps the subpage's own number and the offset apart; their sum is M1's number
  // within R2.
  EXPECT_EQ(first->m_nFocusJoin, m1->m_nFocusJoin);
  EXPECT_EQ(first->m_nReferenceValue, r2->m_nNavigationOffset);
  // Up: Other's exits (each "go", the empty ones the first found) with
  // Other's join and offset, and the forwarding behind it.
  EXPECT_EQ(first->m_nJoinCount, 16);
  // One entry for each exit index from 0 to 15: Other's first two name "go", and the 14 empty ones
  // take the first number found, which is also that of "go".
  EXPECT_EQ(first->m_joinLists[COffsetObject::kListUp], std::vector<int>(16, go->m_nFocusJoin));
  for (int slot : {COffsetObject::kListLeft, COffsetObject::kListDown, COffsetObject::kListRight})
    EXPECT_TRUE(first->m_joinLists[slot].empty()) << slot;
  EXPECT_EQ(first->GetForwardConditionJoin(0), 44);
  EXPECT_EQ(first->GetForwardIndex(0), other->m_nNavigationOffset);
  ASSERT_EQ(first->GetForwardCount(0), 1);
  EXPECT_EQ(first->GetForwardEntries(0)[0].data, go->m_nFocusJoin);
  for (int direction : {1, 2, 3}) EXPECT_EQ(first->GetForwardCount(direction), 0) << direction;
  // M2 moves inside the subpage: a record without lists.
  EXPECT_EQ(second->m_strOwnerName, CString("M2"));
  // M1 lies in the same block and shifts by the same offset, so no exit has to be looked up.
  EXPECT_EQ(second->m_nJoinCount, 0);
  EXPECT_EQ(second->GetForwardConditionJoin(1), 0);

  // The conversion takes the records over; the document's list is freed.
  CPanelProjectConversion conversion;
  focus.PassOffsetObjectsToConversion(&conversion);
  EXPECT_EQ(document.GetOffsetObjectList(), nullptr);
  focus.PassOffsetObjectsToConversion(&conversion);  // nothing left: nothing happens
}

TEST_F(NavFocusTest, AnExitTableWithoutExitsLeadsEveryExitToThePagesFirstFocus) {
  CPrjItem* menu = document.CreatePageItem("Menu", TRUE);
  Button(menu, 0, 0, "M1");
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPanelPushButton* go = Button(main, 0, 0, "go");
  go->m_nOptionF = 1;
  CPanelPushButton* two = Button(main, 60, 0, "two");
  CSubObject* reference = Reference(main, "Menu");
  reference->AssignNavigationName("R");
  qv::objects::CompileContextScope scope(&warnings);
  NavigationFocus focus(document);
  focus.Prepare(nullptr);
  // The reference has no exits at all here, so no entry can supply a number and the page's first
  // focus fills all 16.
  EXPECT_EQ(focus.ExitTable(reference, main), std::vector<int>(16, main->GetFirstFocusJoin()));
  // Filled entries give their numbers; the empty ones the first before them.
  reference->m_exits.Add("");
  reference->m_exits.Add("two");
  reference->m_exits.Add("(None)");
  reference->m_exits.Add("Exit Default");
  reference->m_exits.Add("go");
  // Slots after the adds: 0 empty, 1 "two", 2 "(None)", 3 "Exit Default", 4 "go", 5 to 15 absent.
  // "(None)" counts as empty, and slots 5 to 15 take the first number found, "two", not the
  // nearest one, "go".
  std::vector<int> expected(16, two->m_nFocusJoin);
  // Nothing precedes slot 0 that it could take a number from.
  expected[0] = 0;
  // An exit name gives its own code, not the number of an object.
  expected[3] = 18120;
  expected[4] = go->m_nFocusJoin;
  // Called again without another Prepare(): the table is built from the exits as they are now,
  // with the focus numbers already handed out.
  EXPECT_EQ(focus.ExitTable(reference, main), expected);
  // Only one reference to the subpage: no records.
  EXPECT_EQ(document.GetOffsetObjectList(), nullptr);
}

}  // namespace
