// The property id catalogue over the shipped device database: for every
// object kind, every row of the tree built from its definitions is read
// from the object, edited, applied (one undo step that changes the stored
// object), read back, undone and redone. Plain catalogue entries get their
// edit from their display form; the entries with rules of their own are
// listed with the value written and the value read back.
#include "catalogue_support.h"

namespace {

TEST(CatalogueTable, EntriesAreInIdOrderAndComplete) {
  int last = 0;
  for (const CatalogueEntry* e = qv::propgrid::CatalogueBegin(); e != qv::propgrid::CatalogueEnd(); ++e) {
    EXPECT_GE(e->id, last) << "entries out of order at " << e->id;
    last = e->id;
    EXPECT_NE(e->field, nullptr);
    if (e->form == Form::Text) {
      EXPECT_TRUE(e->getText && e->setText) << e->id;
    } else {
      EXPECT_TRUE(e->get && e->set) << e->id;
    }
  }
  // Classes pick their own entry of a shared id.
  ASSERT_NE(qv::propgrid::FindCatalogueEntry(12, 17), nullptr);
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 17)->field, "CPanelSlider::m_bSpringReturned");
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 20)->field, "CPushButton::m_bSuppressKeyClick");
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(12, 19), nullptr);
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(2802, 20), nullptr);
}

TEST_F(EveryRowTest, EveryRowOfEveryKindIsReadAppliedAndReadBack) {
  EXPECT_GT(CheckEveryRow({1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 30, 32, 33,
                           34, 36, 39}),
            1500);
}

// A panel with dynamic graphics and video inputs shows the rows of both
// (the shipped panel types have no dynamic graphics): a database of its
// own with one panel type more.
TEST_F(EveryRowTest, DynamicGraphicAndVideoRowsOnAPanelThatHasThem) {
  UseMediaPanel();
  ASSERT_TRUE(pnlHasDynamicGraphic());
  EXPECT_GT(CheckEveryRow({19, 20, 23, 24}), 100);
  // The rows are there now.
  page = document->CreatePageItem("Dynamic", FALSE);
  Show(Make(19));
  EXPECT_NE(Row(1901), nullptr);
  Show(Make(23));
  EXPECT_NE(Row(2001), nullptr);
  EXPECT_NE(Row(2063), nullptr);
}
}  // namespace
