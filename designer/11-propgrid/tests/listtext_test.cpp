// The text appearance rows of a scrolling list: its title, fonts,
// indicator and options, kept in the list's first state.
#include <gtest/gtest.h>

#include <cstring>

#include "grid_test_support.h"
#include "qvmodel/liststates.h"

namespace {

using namespace qv::propgrid::testing;

CScrollListPropState* FirstState(CDrawObj* list) {
  CDrawObjPropStateList* states = list->GetInactiveStateList();
  return states ? dynamic_cast<CScrollListPropState*>(states->GetStateAt(0)) : nullptr;
}

TEST_F(GridManagerTest, AScrollingListsTextRowsEditItsFirstState) {
  CDrawObj* list = Make(36);
  ASSERT_NE(list, nullptr);
  CScrollListPropState* state = FirstState(list);
  ASSERT_NE(state, nullptr);
  Show(list);
  const struct {
    int id;
    const char* text;
    int index;
  } edits[] = {{2601, "Rooms", -2}, {2605, "*", -2},    {2603, nullptr, 2},
               {2607, nullptr, 1},  {2609, nullptr, 0}, {2610, nullptr, 0}};
  for (const auto& e : edits) {
    CProperty* row = Row(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    if (e.text) row->SetValue(e.text);
    if (e.index != -2) row->SetSelectedIndex(e.index);
    manager->ApplyToSelection(row, list, TRUE);
  }
  EXPECT_EQ(state->m_strTitle, "Rooms");
  EXPECT_EQ(state->m_strIndicator, "*");
  EXPECT_EQ(state->m_nTitleSector, 2);
  EXPECT_EQ(state->m_bWrapSelector, 1);
  EXPECT_EQ(state->m_bScrollBarRight, 0);
  EXPECT_EQ(state->m_bExtendIntoMenu, 0);

  // The fonts: the face shows, the record is the list's.
  CProperty* font = Row(2604);
  ASSERT_NE(font, nullptr);
  LOGFONTA picked = font->GetFont();
  qv::SetFaceName(picked, "Courier New");
  picked.lfHeight = -20;
  font->SetFont(picked);
  manager->ApplyToSelection(font, list, TRUE);
  EXPECT_EQ(std::memcmp(&state->m_itemFont, &picked, sizeof picked), 0);
  manager->UpdateObjectValues(list);
  EXPECT_EQ(Row(2604)->GetValue(), "Courier New");

  // An emptied title keeps the list's, and the row shows it again.
  Row(2601)->SetValue("");
  manager->ApplyToSelection(Row(2601), list, TRUE);
  EXPECT_EQ(state->m_strTitle, "Rooms");
  EXPECT_EQ(Row(2601)->GetValue(), "Rooms");
}

}  // namespace
