// What a drop list offers beside its row's neighbours, and the order of
// image lists.
#include "qvpropgrid/choiceprep.h"

#include <gtest/gtest.h>

#include "qvproperties/property.h"

namespace {

using qv::propgrid::PrepareChoices;
using qv::propgrid::SortImageChoices;
using Choices = std::vector<CString>;

// A tree holding the row and its neighbour, both in one state.
struct Tree {
  // The root holds the group and its rows, so the row pointer is good only as long as the Tree. In
  // the tests a temporary Tree lives until the end of the full expression, which covers the call
  // that uses its row.
  CProperty root{0, "Button", nullptr, 1};
  CProperty* row = nullptr;
  Tree(int rowId, int neighbourId, const char* neighbourValue, int state = 0) {
    // Property ids move by 3000 for each state from 2 to 4, and any other state keeps the base id.
    // Row 122 with neighbour 130 in state 2 becomes 3122 and 3130, so the neighbour has to be
    // looked up with the same offset.
    const int offset = state == 2 ? 3000 : state == 3 ? 6000 : state == 4 ? 9000 : 0;
    CProperty* group = root.AddChildProperty("Inactive", nullptr, 0, 1);
    row = group->AddChildProperty("Row", nullptr, 44, 1);
    row->SetPropertyId(rowId + offset);
    row->SetStateNumber(state);
    // A neighbour id of 0 builds a tree without a neighbour.
    if (neighbourId) {
      CProperty* neighbour = group->AddChildProperty("Neighbour", nullptr, 2, 1);
      neighbour->SetPropertyId(neighbourId + offset);
      neighbour->SetStateNumber(state);
      neighbour->SetValue(neighbourValue);
    }
  }
};

// Of the seven entries, those numbered 0, 1, 3, 4 and 5 go, and 2 and 6 remain in their order.
TEST(PrepareChoices, AnExtrudedShapeOffersNoneOfTheFiveNamedRadii) {
  const Choices radii = {"0-Radius", "1-Radius", "2-Radius", "3-Radius", "4-Radius", "5-Radius", "6-Radius"};
  EXPECT_EQ(PrepareChoices(*Tree(122, 130, "Extruded").row, radii), (Choices{"2-Radius", "6-Radius"}));
  // In the active state too, its neighbour there.
  EXPECT_EQ(PrepareChoices(*Tree(122, 130, "Extruded", 2).row, radii), (Choices{"2-Radius", "6-Radius"}));
  // Another shape, or no neighbour at all, leaves the list as it came.
  EXPECT_EQ(PrepareChoices(*Tree(122, 130, "Flat").row, radii), radii);
  EXPECT_EQ(PrepareChoices(*Tree(122, 0, "").row, radii), radii);
}

// A choice stays only if it has more digits than the format has decimals: "12.345" has three, so
// "1", "12" and "123" go and "1234" is the shortest left. A format without a point, or an empty
// one, drops nothing.
TEST(PrepareChoices, ADigitCountOffersOnlyWhatTheNumberFormatCanShow) {
  const Choices digits = {"1", "12", "123", "1234", "12345"};
  const struct {
    const char* format;
    Choices offered;
  } cases[] = {
      {"1234.5", {"12", "123", "1234", "12345"}},
      {"123.45", {"123", "1234", "12345"}},
      {"12.345", {"1234", "12345"}},
      {"1.2345", {"12345"}},
      {"1234", {"1", "12", "123", "1234", "12345"}},
      {"", {"1", "12", "123", "1234", "12345"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrepareChoices(*Tree(1309, 1310, c.format).row, digits), c.offered) << c.format;
}

// The filter depends on both the row's id and the neighbour's value, so each is varied on its own.
TEST(PrepareChoices, AFlyingMotionOffersNoC) {
  const Choices styles = {"A", "B", "C", "D"};
  EXPECT_EQ(PrepareChoices(*Tree(2060, 2028, "Fly").row, styles), (Choices{"A", "B", "D"}));
  EXPECT_EQ(PrepareChoices(*Tree(2060, 2028, "Slide").row, styles), styles);
  // Another row with the same neighbour keeps its choices.
  EXPECT_EQ(PrepareChoices(*Tree(2061, 2028, "Fly").row, styles), styles);
}

// The two bracketed entries have fixed places whatever the input order, and one that is absent is
// not added. A plain byte comparison would put "alpha.png" after "Zeta.png", because capitals come
// before small letters.
TEST(SortImageChoices, PutsNoneAndImportFirstAndSortsTheRestIgnoringCase) {
  EXPECT_EQ(SortImageChoices({"b", "<Import...>", "A", "<None>"}), (Choices{"<None>", "<Import...>", "A", "b"}));
  EXPECT_EQ(SortImageChoices({"b", "<Import...>", "a"}), (Choices{"<Import...>", "a", "b"}));
  EXPECT_EQ(SortImageChoices({"Zeta.png", "alpha.png", "Beta.png"}), (Choices{"alpha.png", "Beta.png", "Zeta.png"}));
  EXPECT_EQ(SortImageChoices({}), Choices{});
}

}  // namespace
