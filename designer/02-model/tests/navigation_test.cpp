// Navigation names and targets, exit names, the default focus of a page and
// the subpage offset record.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvmodel/navigation.h"
#include "qvmodel/offsetobject.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTypedObject;

namespace {

// Exercises how navigation names and the references to them stay consistent across a page held in
// memory. One stub object has a name plus four targets and four entry arrays indexed by direction;
// the other has only a list of references. A test adds them to the fixture's page, calls the model
// on one object and reads the public fields of the others, since renaming or emptying a name acts
// on the whole page. The project's panel type decides whether navigation applies, so the fixture
// sets it and links the project to the page before a test runs. Message texts gather in
// `messages`, and changed objects in an edit step.
class CNavButton : public CTypedObject, public CNavigationTargets {
 public:
  CNavButton(int type, const CString& name) : CTypedObject(type, CRect(0, 0, 10, 10)) { navName = name; }
  int SetNavigationName(const CString& name) override {
    navName = name;
    return 1;
  }
  // The direction is a direct index into a four-element array, so it has to lie in 0 to 3.
  CString GetNavigateTarget(int d) const override { return targets[d]; }
  void SetNavigateTarget(int d, const CString& t) override { targets[d] = t; }
  CStringArray* GetDirectionEntries(int d) override { return &entries[d]; }
  BOOL SupportsNavigation() const override { return TRUE; }
  CString targets[4];
  CStringArray entries[4];
};

class CNavReference : public CTypedObject, public CNavigationEntries {
 public:
  CNavReference() : CTypedObject(10, CRect(0, 0, 10, 10)) {}
  // Handing out a reference lets the model edit the list in place, and the tests then read the
  // result from `list`.
  CStringArray& GetNavigationEntries() override { return list; }
  CStringArray list;
};

class NavigationTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    project.panelType = "TEST-PLAIN";  // navigation mode 1
    page.project = &project;
  }
  CNavButton* Button(const CString& name) { return page.Add(new CNavButton(20, name)); }
  modeltest::CTestProject project;  // asks the designer in the tests' box
  CTestPage page;
};

// The name part ends at the first colon, so "Btn1:Sub:x" gives "Btn1", and replacing it keeps the
// rest: "Btn1:Sub" becomes "Go:Sub".
TEST_F(NavigationTest, NamePartsAndExitNames) {
  EXPECT_EQ(qv::model::NavNamePart("Btn1:Sub:x"), CString("Btn1"));
  EXPECT_EQ(qv::model::NavNamePart("Btn1"), CString("Btn1"));
  EXPECT_EQ(qv::model::ReplaceNavNamePart("Btn1:Sub", "Go"), CString("Go:Sub"));
  EXPECT_EQ(qv::model::ReplaceNavNamePart("Btn1", "Go"), CString("Go"));
  // "Exit n" maps to n + 1 because index 1 belongs to "Exit Default", so "Exit 15" gives 16.
  // Whatever is not an exit name gives 0, including the lower-case "exit 1" and the out-of-range
  // "Exit 16".
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"", 0},         {"(None)", 0}, {"Exit Default", 1}, {"Exit 1", 2},
               {"Exit 15", 16}, {"exit 1", 0}, {"Exit 16", 0},      {"Exit Forward", 0}};
  for (const Case& c : cases) EXPECT_EQ(qv::model::ExitNameToIndex(c.name), c.index) << c.name;
}

TEST_F(NavigationTest, EmptyingANameAsksOnceAndClearsEveryReference) {
  CNavButton* target = Button("Btn1");
  CNavButton* other = Button("Other");
  other->targets[0] = "Btn1";
  CNavReference* ref = page.Add(new CNavReference);
  ref->list.Add("Btn1:Sub");
  ref->list.Add("Else");
  modeltest::CTestEditStep step(0);
  EXPECT_FALSE(target->ChangeNavigationName(0, "", &step));
  EXPECT_EQ(messages.size(), 1u);
  // The presenter of the tests answers IDOK, which is no "yes": nothing changes.
  EXPECT_EQ(other->targets[0], CString("Btn1"));
  messages.clear();
  // The replacement presenter has to record the text itself, or the count of questions below would
  // stay at 0.
  qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    return IDYES;
  });
  EXPECT_TRUE(target->ChangeNavigationName(0, "", &step));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(other->targets[0], CString(""));
  // A list entry matches by its name part and is blanked in place, so "Btn1:Sub" goes as a whole
  // while the list keeps its length.
  EXPECT_EQ(ref->list.GetAt(0), CString(""));
  EXPECT_EQ(ref->list.GetAt(1), CString("Else"));
  ASSERT_EQ(step.actions.size(), 2u);
  EXPECT_EQ(step.actions[0], std::make_pair(4, static_cast<CDrawObj*>(other)));
  EXPECT_EQ(step.actions[1].second, ref);
  // Without navigation nothing is asked.
  project.panelType = "TEST-RICH";
  // A matching target is set up again, so the missing question is due to the panel type and not to
  // a lack of references.
  other->targets[1] = "Btn1";
  EXPECT_TRUE(target->ChangeNavigationName(0, "", nullptr));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NavigationTest, ARefusedQuestionChangesNothing) {
  CNavButton* target = Button("Btn1");
  CNavButton* other = Button("Other");
  other->targets[2] = "Btn1";
  qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest&) { return IDNO; });
  EXPECT_FALSE(target->ChangeNavigationName(2, "", nullptr));
  EXPECT_EQ(other->targets[2], CString("Btn1"));
}

TEST_F(NavigationTest, RenamingRewritesTargetsAndPaths) {
  CNavButton* target = Button("Btn1");
  CNavButton* other = Button("Other");
  other->targets[0] = "Btn1";
  other->targets[1] = "Btn1:Sub";
  // Differs from the old name only in case; matching is case-sensitive, so the rename leaves it
  // alone.
  other->targets[2] = "btn1";
  modeltest::CTestEditStep step(0);
  target->RenameNavigationTargets("Go", &step);
  EXPECT_EQ(other->targets[0], CString("Go"));
  EXPECT_EQ(other->targets[1], CString("Go:Sub"));
  EXPECT_EQ(other->targets[2], CString("btn1"));
  // Two targets of the same object changed, yet the step records that object once.
  EXPECT_EQ(step.actions.size(), 1u);
}

TEST_F(NavigationTest, PastedNamesBecomeUniqueAndDanglingTargetsGo) {
  Button("Nav");
  Button("Nav 1");
  CNavButton* pasted = Button("Nav");
  pasted->targets[0] = "Nav 1";
  pasted->targets[1] = "Missing";
  // Cleared although "Nav 1" exists on the page: after a paste a target with a path behind the
  // name does not count as found.
  pasted->targets[2] = "Nav 1:Sub";
  qv::model::FixNavigationAfterPaste(*pasted);
  // "Nav" and "Nav 1" are both taken, so the numbering moves on to the first free suffix, 2.
  EXPECT_EQ(pasted->navName, CString("Nav 2"));
  EXPECT_EQ(pasted->targets[0], CString("Nav 1"));
  EXPECT_EQ(pasted->targets[1], CString(""));
  EXPECT_EQ(pasted->targets[2], CString(""));
  EXPECT_EQ(qv::model::CountNavigationTargets(*pasted, "Nav 1"), 1);
  qv::model::ReplaceNavigationTarget(*pasted, "Nav 1", "Home");
  EXPECT_EQ(pasted->targets[0], CString("Home"));
}

TEST_F(NavigationTest, OnePageHasOneDefaultFocus) {
  CNavButton* first = Button("");
  CNavButton* second = Button("Two");
  // Nobody held the focus before, so the result is FALSE; the call for the second button gives
  // TRUE because it takes the flag from this one. The empty name is filled with "Item 1" on the
  // way, while "Two" is kept.
  EXPECT_FALSE(first->MakeDefaultFocus(TRUE));
  EXPECT_EQ(first->m_nOptionF, 1);
  EXPECT_EQ(first->navName, CString("Item 1"));
  EXPECT_TRUE(second->MakeDefaultFocus(TRUE));
  EXPECT_EQ(first->m_nOptionF, 0);
  EXPECT_EQ(second->m_nOptionF, 1);
  EXPECT_EQ(second->navName, CString("Two"));
  EXPECT_FALSE(second->MakeDefaultFocus(FALSE));
  EXPECT_EQ(second->m_nOptionF, 0);
  EXPECT_TRUE(page.modified);
}

TEST_F(NavigationTest, OffsetRecordSetsEachEntryOnceInOrder) {
  COffsetObject record;
  record.InitialSubrefForwardData(3, 1);
  record.InitialSubrefForwardData(2, 7);  // no such direction
  const int list[] = {4, 5, 6};
  const int data = 8100;
  record.SetSubrefForwardDataForDir(2, 3, 1, 9, 8, data, list);  // entry 1 unused: nothing
  EXPECT_EQ(record.GetForwardEntries(1)[2].firstValue, 0);
  // Entry 0 needs no earlier entry, so it is accepted where entry 2 was not. The count of 2 copies
  // just 4 and 5 out of the three values.
  record.SetSubrefForwardDataForDir(0, 2, 1, 9, 8, data, list);
  EXPECT_EQ(record.GetForwardEntries(1)[0].list, (std::vector<int>{4, 5}));
  record.SetSubrefForwardDataForDir(0, 3, 1, 1, 1, 8200, list);  // a second time: the first data stays
  EXPECT_EQ(record.GetForwardEntries(1)[0].firstValue, 9);
  EXPECT_EQ(record.GetForwardEntries(1)[0].data, 8100);
  record.SetSubrefForwardDataForDir(1, 2, 1, 7, 0, 8300, nullptr);  // no list: none copied
  EXPECT_TRUE(record.GetForwardEntries(1)[1].list.empty());
  EXPECT_FALSE(record.GetForwardEntries(1)[1].hasList);
  // The count is the one set up at the start, 3, although only entries 0 and 1 were filled.
  EXPECT_EQ(record.GetForwardCount(1), 3);
  record.InitialSubrefForwardData(0, 1);
  EXPECT_EQ(record.GetForwardCount(1), 0);
  // Nothing is asserted here; the list goes out of scope with two records in it, which runs its
  // destructor on a non-empty list.
  COffsetObjectList records;
  records.AddTail(new COffsetObject);
  records.AddTail(new COffsetObject);
}

}  // namespace
