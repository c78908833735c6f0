// The drop list of a rich control's style and state rows without its
// window: its columns, the order of its entries, the entry previewed under
// the pointer, what it commits or cancels, and where it stands by its cell.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qvpropgrid/gridlist.h"

namespace {

using qv::propgrid::CGridListModel;

std::vector<std::string> Column(const CGridListModel& m, bool ids) {
  std::vector<std::string> out;
  for (const auto& e : m.Entries()) out.emplace_back((ids ? e.id : e.name).GetString());
  return out;
}

TEST(GridListModel, EntriesWithIdsShowTheirNameThenTheirIdInNameOrder) {
  CGridListModel m({"12-Red", "3-blue", "7-Green-Dark", "40-Amber"}, "12-Red");
  EXPECT_EQ(m.ColumnCount(), 2);
  EXPECT_EQ(m.Columns("Style", 180), (std::vector<CGridListModel::Column>{{"Style", 180}, {"ID", 50}}));
  EXPECT_EQ(Column(m, false), (std::vector<std::string>{"Amber", "blue", "Green-Dark", "Red"}));
  EXPECT_EQ(Column(m, true), (std::vector<std::string>{"40", "3", "7", "12"}));
  // A bare name in such a list has no id and commits as it stands.
  CGridListModel mixed({"1-Up", "None"}, "");
  EXPECT_EQ(mixed.ColumnCount(), 2);
  mixed.Commit(0);
  EXPECT_EQ(mixed.Result(), CString("None"));
  // Without an id in the first entry the list has one column.
  CGridListModel plain({"None", "2-Down"}, "None");
  EXPECT_EQ(plain.ColumnCount(), 1);
  EXPECT_EQ(plain.Columns("State", 120), (std::vector<CGridListModel::Column>{{"State", 120}}));
}

TEST(GridListModel, PreviewsFollowThePointerAndOnlyACommitGivesAResult) {
  struct Case {
    const char* name;
    std::vector<int> hovered;
    int committed;  // -1: cancelled
    std::optional<CString> result;
  };
  const Case cases[] = {
      {"hovered then clicked", {0, 2}, 2, CString("12-Red")},
      {"clicked at once", {}, 1, CString("7-Green")},
      {"hovered then Escape", {0, 1, 2}, -1, std::nullopt},
      {"nothing done (focus lost)", {}, -2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGridListModel m({"12-Red", "3-Blue", "7-Green"}, "3-Blue");
    std::vector<std::string> previews;
    for (int shown : c.hovered)
      if (const auto value = m.Select(shown)) previews.emplace_back(value->GetString());
    // The entry already shown is not previewed again; none is past the end.
    EXPECT_FALSE(m.Select(c.hovered.empty() ? -1 : c.hovered.back()));
    EXPECT_FALSE(m.Select(3));
    std::vector<std::string> expected;
    for (int shown : c.hovered) expected.emplace_back(m.Entries()[static_cast<size_t>(shown)].text.GetString());
    EXPECT_EQ(previews, expected);
    if (c.committed >= 0) m.Commit(c.committed);
    if (c.committed == -1) m.Cancel();
    EXPECT_EQ(m.IsCancelled(), !c.result.has_value());
    EXPECT_EQ(m.Result(), c.result);
    EXPECT_EQ(m.ValueAtOpening(), CString("3-Blue")) << "the value to put back";
  }
}

TEST(GridListModel, TheListStandsUnderItsCellOrAboveItWhenItDoesNotFit) {
  struct Case {
    const char* name;
    int cellTop, cellBottom, clientBottom, entries;
    int top, bottom;
  };
  const Case cases[] = {
      {"3 entries: 5 rows under the cell", 40, 60, 600, 3, 60, 160},
      {"20 entries: 12 rows", 40, 60, 600, 20, 60, 300},
      {"past the bottom: above the cell", 400, 420, 500, 3, 300, 400},
      {"above, not over the first row", 100, 120, 300, 20, 20, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CGridListModel::Place place = CGridListModel::PlaceUnder(c.cellTop, c.cellBottom, c.clientBottom, c.entries);
    EXPECT_EQ(place.top, c.top);
    EXPECT_EQ(place.bottom, c.bottom);
  }
}

}  // namespace
