// The pre-render memory estimate with the worked examples: 32-bit buffers
// rounded to 128, looks shared by several objects counted once, subpage
// references counted once per page, the 3072 bytes per state of mode 3,
// and the pages that are not counted.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvdocument/prerendermemory.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

using namespace doctest;

namespace {

// The estimate depends on the panel, so each test picks its own panel and no project is made in
// SetUp.
class MemoryEstimateTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
  }
  // Makes a project on the given panel and points page at its Main page. A second call moves page
  // to the newer project, so later objects without an explicit page go there.
  std::unique_ptr<CPrjDoc> Project(const char* panel) {
    Use(panel);
    auto document = NewProject(std::string(panel) + ".qvp", panel);
    page = document->CreatePageItem("Main", FALSE);
    return document;
  }
  CDrawObj* Place(int type, const CRect& r, CPrjItem* on = nullptr) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, r.left, r.top, r.right, r.bottom);
    (on ? on : page)->GetObjectList()->AddTail(object);
    return object;
  }
  CPrjItem* page = nullptr;
};

TEST_F(MemoryEstimateTest, ThirtyTwoBitBuffersAreRoundedAndSharedLooksCountedOnce) {
  auto document = Project("PO-PRE2");
  Place(20, CRect(0, 0, 100, 50));
  // A width of 100 and a height of 50 are each rounded up to 128, at 4 bytes a pixel.
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 128u * 128u * 4u);  // 65536
  // Only the position differs from the first button. Position is not part of a look, so no second
  // buffer is added.
  Place(20, CRect(200, 0, 300, 50));                                              // the same look
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 65536u);
  Place(5, CRect(0, 100, 300, 150));  // texts, lines, images and animations take none
  Place(4, CRect(0, 200, 300, 201));
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 65536u);
  Place(20, CRect(0, 300, 0, 350));  // no width: nothing
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 65536u);
}

TEST_F(MemoryEstimateTest, ActiveLooksCountWhenThePanelGivesTheKindActiveStates) {
  auto document = Project("PO-PRE2A");
  Place(20, CRect(0, 0, 100, 50));
  // The same button needs one buffer for its inactive and one for its active look on this panel,
  // 131072 bytes together.
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 2u * 65536u);
}

TEST_F(MemoryEstimateTest, EachReferencedSubpageCountsOnceAtItsFirstReferenceSize) {
  auto document = Project("PO-PRE2");
  document->CreatePageItem("Plain", TRUE);  // no background image: drawn as it is
  // The lambda must return nothing, because ASSERT_NE leaves it with a plain return.
  auto reference = [&](const char* name, const CRect& r) {
    auto* ref = DYNAMIC_DOWNCAST(CSubObject, Place(10, r));
    ASSERT_NE(ref, nullptr);
    ref->SetSubpageName(name);
  };
  reference("Missing", CRect(0, 0, 100, 100));
  // The size of the first reference stands. Counted at 300 by 300, this one would take 384 x 384 x
  // 4 bytes instead.
  reference("Missing", CRect(0, 0, 300, 300));
  reference("Plain", CRect(0, 0, 100, 100));
  // One buffer remains: Missing counts although no page has that name, and Plain adds nothing
  // because it has no background image.
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 128u * 128u * 4u);
}

TEST_F(MemoryEstimateTest, ModeThreeCountsEveryStateOfEveryObject) {
  auto document = Project("PO-PRE3");
  Place(5, CRect(0, 0, 100, 20));
  // A text takes nothing in the other modes tested here, but in mode 3 it counts with 3072 bytes
  // for its single state.
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 3072u);
}

TEST_F(MemoryEstimateTest, SixteenBitButtonsDrawnWithAStyleCountAllTheirStates) {
  auto document = Project("PO-PRE1");
  // The odd width makes the rounding visible: 99 + 8 is 107, which becomes 108. The total is 25056
  // bytes.
  CDrawObj* button = Place(20, CRect(0, 0, 99, 50));
  button->m_nStyle = 1;
  // (99 + 8 rounded to even) x (50 + 8) x 2 bytes x (1 inactive + 1 active).
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 108u * 58u * 2u * 2u);
}

TEST_F(MemoryEstimateTest, PagesThatAreNotCompiledAndPanelsWithoutPreRenderingGiveNothing) {
  auto document = Project("PO-PRE2");
  Place(20, CRect(0, 0, 100, 50));
  // Two pages with a button each are left out for different reasons, this one for its compile flag
  // and the next for being the sound manager page. A total of 0 needs both to work.
  page->GetPageData()->m_bCompile = 0;
  CPrjItem* sounds = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  Place(20, CRect(0, 0, 100, 50), sounds);
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*document), 0u);

  // From here page belongs to the new project, so the next button is placed there.
  auto none = Project("PO-BIG");
  Place(20, CRect(0, 0, 100, 50));
  EXPECT_EQ(qv::document::EstimatePreRenderMemory(*none), 0u);
}

// TRUE adds a name and FALSE removes it. The result tells whether the name was in the list
// beforehand, so adding A gives 0 the first time and 1 the second, and the list keeps it once.
TEST_F(MemoryEstimateTest, UniqueNameLists) {
  CStringArray names;
  EXPECT_EQ(qv::document::AddRemoveUniqueName(names, "A", FALSE), 0);
  EXPECT_EQ(qv::document::AddRemoveUniqueName(names, "A", TRUE), 0);
  EXPECT_EQ(qv::document::AddRemoveUniqueName(names, "A", TRUE), 1);
  EXPECT_EQ(qv::document::AddRemoveUniqueName(names, "a", TRUE), 0);  // names are compared with case
  EXPECT_EQ(names.GetSize(), 2);
  EXPECT_EQ(qv::document::FindNameIndex(names, "a"), 1);
  EXPECT_EQ(qv::document::FindNameIndex(names, "b"), -1);
  EXPECT_EQ(qv::document::AddRemoveUniqueName(names, "A", FALSE), 1);
  EXPECT_EQ(names.GetSize(), 1);
  // Removing A closes the gap, so the index of a drops from 1 to 0. An index found earlier is not
  // valid after a removal.
  EXPECT_EQ(qv::document::FindNameIndex(names, "a"), 0);
}

}  // namespace
