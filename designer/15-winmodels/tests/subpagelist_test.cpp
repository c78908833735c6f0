// "Subpage References" without its window: the rows made visible or
// hidden get their flag and the text with the subpage's name and join; a
// join below 1 reads as none; rows not selected stay as they came.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvwinmodels/subpagerefs.h"

namespace {

using qv::windows::CListRefsModel;

std::unique_ptr<CSubObject> Reference(const char* subpage, int join) {
  auto* made = dynamic_cast<CSubObject*>(CQWNObjectFactory().NewObject(10, TRUE, 0, 0, 100, 80));
  if (!made) return nullptr;
  made->SetSubpageName(subpage);
  made->SetMainJoin(join);
  return std::unique_ptr<CSubObject>(made);
}

TEST(ListRefs, TheSelectedRowsTakeTheFlagAndTheirTextsTheSubpageAndJoin) {
  std::vector<std::unique_ptr<CSubObject>> references;
  references.push_back(Reference("Keypad", 12));
  references.push_back(Reference("Volume", 0));
  references.push_back(Reference("Lights", -3));
  for (const auto& reference : references) ASSERT_NE(reference, nullptr);
  std::vector<SubpageListRow> rows;
  for (const auto& reference : references) rows.push_back({reference.get(), TRUE, "as the view listed it"});
  CListRefsModel model(rows);

  model.MakeHidden({0, 2});
  EXPECT_EQ(rows[0].text, "(Hidden)Keypad ( join: 12)");
  EXPECT_EQ(rows[2].text, "(Hidden)Lights ( join: None )");
  EXPECT_FALSE(rows[0].visible);
  EXPECT_FALSE(rows[2].visible);
  // A row not selected keeps its flag and text.
  EXPECT_TRUE(rows[1].visible);
  EXPECT_EQ(rows[1].text, "as the view listed it");

  // Hiding hidden rows again writes the same texts; indexes past the list
  // are left out.
  model.MakeHidden({0, 7, -1});
  EXPECT_EQ(rows[0].text, "(Hidden)Keypad ( join: 12)");
  model.MakeVisible({0, 1});
  EXPECT_EQ(rows[0].text, "(Visible)Keypad ( join: 12)");
  EXPECT_EQ(rows[1].text, "(Visible)Volume ( join: None )");
  EXPECT_TRUE(rows[0].visible);
  // The references themselves are untouched until the page takes the rows.
  EXPECT_TRUE(references[2]->IsVisible());

  EXPECT_FALSE(CListRefsModel::ButtonsEnabled(0));
  EXPECT_TRUE(CListRefsModel::ButtonsEnabled(2));
}

}  // namespace
