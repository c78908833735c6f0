// Join usage of a project (who uses a digital, analog or serial join), the
// lowest free join for automatic numbering with its exhaustion messages,
// the configuration tool's say, and the joins of hard keys.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvdocument/toolsession.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/hardkeys.h"
#include "qvapp/configtoollink.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/objfactory.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

using namespace doctest;

namespace {

// Each test gets a new project on the panel PO-BIG with one ordinary page, Main, so a join counts
// as used only if the test gave it to something.
class JoinUsageTest : public DocumentTest {
 protected:
  // The database has to be open before a project can be made on one of its panels. A failed ASSERT
  // leaves SetUp early and GoogleTest then skips the test body, so no test runs with a null
  // document.
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-BIG");
    document = NewProject("J.qvp", "PO-BIG");
    page = document->CreatePageItem("Main", FALSE);
  }
  // The tool link and the wizard mode belong to the application object, which outlives the
  // fixture. Left set, they would change the answers in the tests that run next.
  void TearDown() override {
    GetQuorvelApp().SetConfigToolLink(nullptr);
    GetQuorvelApp().SetWizardMode(FALSE);
    DocumentTest::TearDown();
  }
  // Makes an object of class 20, gives it the join and appends it to the page passed in, or to
  // Main when none is passed. The pointer returned is for comparing and changing the object; the
  // test does not delete it.
  CDrawObj* Button(int join, CPrjItem* on = nullptr) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(20, TRUE, 0, 0, 50, 50);
    object->SetMainJoin(join);
    (on ? on : page)->GetObjectList()->AddTail(object);
    return object;
  }
  std::unique_ptr<CPrjDoc> document;
  // Borrowed from the document, so it must not be used once the document is gone.
  CPrjItem* page = nullptr;
};

TEST_F(JoinUsageTest, DigitalUsersAreTheProjectItsKeysPagesAndObjects) {
  CPrjData& data = *document->GetPrjData();
  data.m_nReturnJoin = 7;
  // None of the three is left at 0 here, so the one cleared further down is certain to be an unset
  // join when join 0 is asked about.
  data.m_nDigitalJoin2 = data.m_nDigitalJoin3 = data.m_nDigitalJoin4 = 8;
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(7), 1);
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(9), 0);
  // Join 0 is every unset join: asking about it answers 1.
  data.m_nDigitalJoin4 = 0;
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(0), 1);

  // A project key beyond the panel's keys (this panel has none) does not count.
  data.m_hardKeys.push_back(std::make_unique<HARDKEYS>());
  // A hard key keeps its join as text, so the number has to be written as a string.
  data.m_hardKeys.back()->m_strJoin = "21";
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(21), 0);

  // With a users list the page and its object are listed each once.
  page->GetPageData()->GetJoin().SetNumber(30);
  CDrawObj* button = Button(30);
  // Join 31 is there to be left out: the list must hold the users of join 30, not every object of
  // the page.
  Button(31);
  CObArray users;
  // The result stays 1 although two users are found. It is a yes or no, and the number of users
  // has to be read from the list.
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(30, 0, 0, &users), 1);
  ASSERT_EQ(users.GetSize(), 2);
  // The order is part of what is tested: the page comes before the objects on it.
  EXPECT_EQ(users.GetAt(0), page);
  EXPECT_EQ(users.GetAt(1), button);
  // Packed page joins count too.
  page->GetPageData()->m_nIndicatorJoins = (40u << 16) | 41u;
  // The packed value is 0x00280029, with 40 in the high word and 41 in the low word. Asking for
  // both shows that neither half is overlooked.
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(40), 1);
  EXPECT_EQ(document->Joins().IsDigitalJoinUsed(41), 1);
}

TEST_F(JoinUsageTest, TheSoundManagerPageNeverCountsForAnalogJoins) {
  // The page is recognised by its reserved name, so it is created with the constant and not with a
  // literal.
  CPrjItem* sounds = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  CQWNObjectFactory factory;
  CDrawObj* gauge = factory.NewObject(6, TRUE, 0, 0, 50, 50);
  gauge->SetMainJoin(12);
  sounds->GetObjectList()->AddTail(gauge);
  // At this point the gauge on the sound manager page is the only holder of join 12, so a 0 can
  // only mean that the page was passed over.
  EXPECT_EQ(document->Joins().IsAnalogJoinUsed(12), 0);
  // The same class and the same join on Main do count, which shows that the page made the
  // difference and not the object.
  CDrawObj* other = factory.NewObject(6, TRUE, 0, 0, 50, 50);
  other->SetMainJoin(12);
  page->GetObjectList()->AddTail(other);
  CObArray users;
  EXPECT_EQ(document->Joins().IsAnalogJoinUsed(12, 0, 0, 0, &users), 1);
  // The gauge on the sound manager page must be missing from the list as well, not just from the
  // yes or no answer.
  ASSERT_EQ(users.GetSize(), 1);
  EXPECT_EQ(users.GetAt(0), other);
  // Popup windows: the joins of their position and size.
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  // A nonzero first element makes the page a popup window. Element 5 is one of the joins kept in
  // the same array.
  popup->GetPageData()->m_popup[0] = 1;
  popup->GetPageData()->m_popup[5] = 13;
  EXPECT_EQ(document->Joins().IsAnalogJoinUsed(13), 1);
  // Joins held by the project itself count without any page or object using them.
  document->GetPrjData()->m_nErrorJoin = 14;
  EXPECT_EQ(document->Joins().IsAnalogJoinUsed(14), 1);
}

TEST_F(JoinUsageTest, SerialUsers) {
  page->GetPageData()->m_nHeaderJoin = 3;
  // This join belongs to the project while the header join belongs to the page, so the two calls
  // below cover both places.
  document->GetPrjData()->m_nKeyboardSerialJoin = 4;
  CObArray users;
  EXPECT_EQ(document->Joins().IsSerialJoinUsed(3, &users), 1);
  EXPECT_EQ(users.GetSize(), 1);
  EXPECT_EQ(document->Joins().IsSerialJoinUsed(4), 1);
  EXPECT_EQ(document->Joins().IsSerialJoinUsed(5), 0);
}

TEST_F(JoinUsageTest, TheLowestFreeJoinAndTheMessageWhenNoneIsLeft) {
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  // Digital: below the panel's maximum (4000), which is never proposed.
  protect.m_nDigitalFrom = 1;
  protect.m_nDigitalTo = 3998;
  // Joins 1 to 3998 are protected, which leaves 3999 as the lowest candidate and also the last one
  // below the maximum of 4000.
  EXPECT_EQ(document->Joins().GetFreeDigitalJoin(0), 3999);
  // Protecting 3999 as well leaves only 4000, so the search finds nothing, returns 0 and gives the
  // message.
  protect.m_nDigitalTo = 3999;
  EXPECT_EQ(document->Joins().GetFreeDigitalJoin(0), 0);
  // Exactly one message also proves that the successful search before it was silent.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Out of digital join numbers to assign");
  EXPECT_EQ(styles[0], static_cast<UINT>(MB_ICONWARNING));
  // Serial: 1 to 1024, whatever the panel allows.
  protect.m_nSerialFrom = 1;
  protect.m_nSerialTo = 1024;
  EXPECT_EQ(document->Joins().GetFreeSerialJoin(0), 0);
  // Messages pile up over the test, so the newest one is read from the end.
  EXPECT_EQ(messages.back(), "Out of serial join numbers to assign");
  // A protected analog join is skipped although nothing uses it.
  protect.m_nAnalogFrom = protect.m_nAnalogTo = 1;
  EXPECT_EQ(document->Joins().GetFreeAnalogJoin(0), 2);
  // With join 1 protected below, 2 on a button and 3 on the page, the lowest free digital join is
  // 4. Protected and used joins are thus skipped in one search.
  Button(2);
  page->GetPageData()->GetJoin().SetNumber(3);
  protect.m_nDigitalFrom = protect.m_nDigitalTo = 1;
  EXPECT_EQ(document->Joins().GetFreeDigitalJoin(0), 4);
}

// Stands in for the configuration tool: it gives the same answer to every request and keeps each
// request, so a test can check both what was asked and what was made of the answer.
class AnsweringTool : public CConfigToolLink {
 public:
  explicit AnsweringTool(int answer) : m_answer(answer) {}
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  int RequestFreeJoin(int kind, int suggested) override {
    asked.emplace_back(kind, suggested);
    return m_answer;
  }
  // Pairs of kind and suggested join, in the order of the requests.
  std::vector<std::pair<int, int>> asked;

 private:
  int m_answer;
};

// The tool's answer has three meanings: -1 accepts the suggested join 55, a positive number such
// as 77 replaces it, and 0 hands the choice back to the project's own search, which finds 1
// because nothing is used yet.
TEST_F(JoinUsageTest, TheConfigurationToolIsAskedFirst) {
  GetQuorvelApp().SetWizardMode(TRUE);
  struct Case {
    int answer, expected;
  } cases[] = {{-1, 55}, {77, 77}, {0, 1}};
  for (const Case& c : cases) {
    auto tool = std::make_unique<AnsweringTool>(c.answer);
    // Ownership moves to the application on the next line, so a plain pointer is kept to read the
    // requests afterwards. It is valid until the next link is set, which is why it lives only
    // within one pass.
    AnsweringTool* raw = tool.get();
    GetQuorvelApp().SetConfigToolLink(std::move(tool));
    EXPECT_EQ(document->Joins().GetFreeSerialJoin(55), c.expected) << c.answer;
    EXPECT_EQ(document->Joins().GetFreeDigitalJoin(55), c.expected) << c.answer;
    // One request for each call. The check is an ASSERT because the two elements are read next.
    ASSERT_EQ(raw->asked.size(), 2u);
    // Serial joins are asked for as kind 4 and digital joins as kind 1, both with the suggestion
    // passed on unchanged.
    EXPECT_EQ(raw->asked[0], std::make_pair(4, 55));
    EXPECT_EQ(raw->asked[1], std::make_pair(1, 55));
  }
}

TEST_F(JoinUsageTest, UsableRange) {
  // Join 0 is never usable, as it stands for an unset join.
  EXPECT_EQ(qv::document::CJoinUsage::IsJoinInUsableRange(document->GetPanel(), 0, 1, 100), 0);
  // The maximum itself is usable here, unlike in automatic numbering, which stops one below it.
  EXPECT_EQ(qv::document::CJoinUsage::IsJoinInUsableRange(document->GetPanel(), 100, 1, 100), 1);
  EXPECT_EQ(qv::document::CJoinUsage::IsJoinInUsableRange(document->GetPanel(), 4005, 1, 4000),
            0);  // reserved by the panel
  // Above the maximum a join is refused only if the panel reserves it, so 4011 passes where 4005
  // does not.
  EXPECT_EQ(qv::document::CJoinUsage::IsJoinInUsableRange(document->GetPanel(), 4011, 1, 4000), 1);
  // The same number is usable when the third argument is 4, so what is reserved for one kind of
  // join does not bind the others.
  EXPECT_EQ(qv::document::CJoinUsage::IsJoinInUsableRange(document->GetPanel(), 4005, 4, 4000), 1);
}

TEST_F(JoinUsageTest, HardKeyJoinsAndLabels) {
  CPrjData& data = *document->GetPrjData();
  // Two keys share join 5, one has an empty join and one the word None. The last two both stand
  // for a key without a join.
  for (const char* join : {"5", "", "None", "5"}) {
    data.m_hardKeys.push_back(std::make_unique<HARDKEYS>());
    data.m_hardKeys.back()->m_strJoin = join;
    // The None key gets a label too, so a label alone must not make a key count as assigned.
    data.m_hardKeys.back()->m_strLabel = join[0] ? "Key" : "";
  }
  // Keys of the project count in this query, although on this same panel they do not count in
  // IsDigitalJoinUsed.
  EXPECT_EQ(document->Joins().IsJoinUsedByHardKey(5), 1);
  EXPECT_EQ(document->Joins().IsJoinUsedByHardKey(6), 0);
  CStringArray labels;
  document->Joins().CollectHardKeyLabels(5, labels);
  // Both keys carry the label Key and both are collected: equal labels are not merged.
  EXPECT_EQ(labels.GetSize(), 2);
  // Two of the four keys count. The shared join 5 is counted once for each key, not once for each
  // join.
  EXPECT_EQ(document->Joins().CountAssignedProjectHardKeys(), 2);
}

}  // namespace

namespace {

// Tests which joins are reported as having no action. The page starts out with nothing to report,
// so each test adds the one join or setting it is about.
class JoinActionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-JOINS");
    document = NewProject("A.qvp", "PO-JOINS");
    page = document->CreatePageItem("Main", FALSE);
    // A key with an empty join sends its position plus 1, which could collide with the joins used
    // in the tests. Giving all keys join 90, which has an action, keeps them out of the results.
    for (auto& key : page->GetPageData()->m_hardKeys) key->m_strJoin = "90";
    document->ToolSession().SetJoinAction(1, 90, 1);
  }
  void TearDown() override {
    GetQuorvelApp().SetConfigToolLink(nullptr);
    GetQuorvelApp().SetWizardMode(FALSE);
    DocumentTest::TearDown();
  }
  // Like Button of the other fixture, but with a free choice of class, since whether an object has
  // a digital join depends on its class.
  CDrawObj* Add(int classId, int join) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(classId, TRUE, 0, 0, 50, 50);
    object->SetMainJoin(join);
    page->GetObjectList()->AddTail(object);
    return object;
  }
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
};

// A tool that reports the joins itself.
class ReportingTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  // This answer makes the session take joins from GetJoinsOf instead of reading them from the
  // objects and pages.
  BOOL ReportsJoins() const override { return TRUE; }
  // An item the test did not enter gets an empty set, which means it has no joins to test.
  JoinSets GetJoinsOf(const CObject* item) const override {
    auto it = joins.find(item);
    return it == joins.end() ? JoinSets() : it->second;
  }
  // Keyed by the address of the page or object. The value maps a kind to its joins, so {{2, {7}}}
  // is join 7 of kind 2.
  std::map<const CObject*, JoinSets> joins;
};

}  // namespace

TEST_F(JoinActionTest, OnlyWhileTheToolDrivesIsAButtonJoinWithoutActionReported) {
  CDrawObj* button = Add(20, 5);
  // The last argument says whether the join has an action. With 0 the button on join 5 is a case
  // to report, but not before the wizard mode is on.
  document->ToolSession().SetJoinAction(1, 5, 0);
  EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(button, -1, -1, -1), 0);
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 0);
  GetQuorvelApp().SetWizardMode(TRUE);
  EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(button, -1, -1, -1), 1);
  // The same question through the base class must give the same answer, since callers may hold the
  // document as a CObjectProject.
  EXPECT_EQ(static_cast<CObjectProject*>(document.get())->IsJoinWithoutAction(button), 1);
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 1);
  document->ToolSession().SetJoinAction(1, 5, 1);
  EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(button, -1, -1, -1), 0);
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 0);
}

// A maximum of -1 leaves the limit to the panel and any other value replaces it. That is why join
// 150 is refused with -1 but reported with 200.
TEST_F(JoinActionTest, JoinsOutsideTheRangeOrOfOtherKindsDoNotCount) {
  GetQuorvelApp().SetWizardMode(TRUE);
  struct Case {
    int classId, join, maxDigital;
    int expected;
  } cases[] = {
      {20, 5, -1, 1},     // the panel's range, 1 to 100
      {20, 300, -1, 1},   // above the maximum, not reserved: still usable
      {20, 150, -1, 0},   // above the maximum and reserved by the panel
      {20, 150, 200, 1},  // within a maximum given by the caller
      {20, 0, -1, 0},     // no join
      {1, 6, -1, 1},      // the older push button
      {5, 7, -1, 0},      // a text has no digital join
  };
  for (const Case& c : cases) {
    CDrawObj* object = Add(c.classId, c.join);
    // Each join is recorded as having no action, so an expected 0 can only come from the range or
    // from the class of the object.
    document->ToolSession().SetJoinAction(1, c.join, 0);
    EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(object, c.maxDigital, c.maxDigital, c.maxDigital), c.expected)
        << c.classId << " " << c.join << " " << c.maxDigital;
  }
}

TEST_F(JoinActionTest, AHardKeyWithoutActionMarksThePage) {
  GetQuorvelApp().SetWizardMode(TRUE);
  // All keys send join 90, which has an action, so the page has nothing to report yet.
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 0);
  page->GetPageData()->m_hardKeys[1]->m_strJoin = "";  // sends its position plus 1
  // The key at index 1 now sends join 2, and that join is the one without an action.
  document->ToolSession().SetJoinAction(1, 2, 0);
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 1);
}

TEST_F(JoinActionTest, AReportingToolIsAskedForThePageAndEachObject) {
  GetQuorvelApp().SetWizardMode(TRUE);
  auto owned = std::make_unique<ReportingTool>();
  ReportingTool* tool = owned.get();
  GetQuorvelApp().SetConfigToolLink(std::move(owned));
  CDrawObj* button = Add(20, 5);  // its own join is not read while the tool reports joins
  document->ToolSession().SetJoinAction(1, 5, 0);
  // Join 5 has no action and sits on the button, yet the answer is 0 because the tool reports no
  // joins for this object.
  EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(button, -1, -1, -1), 0);
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 0);
  document->ToolSession().SetJoinAction(2, 7, 0);
  tool->joins[button] = {{2, {7}}};
  EXPECT_EQ(document->ToolSession().IsJoinWithoutAction(button, -1, -1, -1), 1);
  // The button's entry has to go first, or the page would be marked because of the button and not
  // because of its own entry.
  tool->joins.clear();
  tool->joins[page] = {{2, {7}}};
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 1);
}

TEST_F(JoinActionTest, ASubpageReferenceShownOnAnotherToolPageIsTestedThereOnly) {
  GetQuorvelApp().SetWizardMode(TRUE);
  auto owned = std::make_unique<ReportingTool>();
  ReportingTool* tool = owned.get();
  GetQuorvelApp().SetConfigToolLink(std::move(owned));
  CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CQWNObjectFactory factory;
  // Both references show the same subpage. That, and not their own joins, is what links Main and
  // Other in this test.
  auto reference = [&](CPrjItem* on) {
    CDrawObj* object = factory.NewObject(10, TRUE, 0, 0, 50, 50);
    on->GetObjectList()->AddTail(object);
    dynamic_cast<CSubpageReference*>(object)->SetSubpage(subpage);
    return object;
  };
  CDrawObj* here = reference(page);
  // Nothing is entered in the tool for this second reference. It matters only by showing the
  // subpage on Other too.
  reference(other);
  document->ToolSession().SetJoinAction(2, 7, 0);
  tool->joins[here] = {{2, {7}}};
  // No tool pages are named yet, so the reference is tested on Main and its join 7 marks the page.
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 1);
  CStringArray names;
  names.Add("Main");
  names.Add("Other");
  document->ToolSession().SetToolPageNames(names);
  // Now both pages are tool pages and Other shows the same subpage, so the reference is no longer
  // tested on Main although its join is unchanged.
  EXPECT_EQ(document->ToolSession().PageHasJoinWithoutAction(page), 0);
}
