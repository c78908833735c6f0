// "Page Grid Size": the spacings its combos offer, the page's spacing as
// it starts, and the texts read back as the numbers the page may take.
#include "qvwinmodels/pagegridsize.h"

#include <gtest/gtest.h>

#include "qvtest/testsupport.h"

namespace {

using qv::windows::CPageGridSizeModel;
using qvtest::Str;

TEST(PageGridSize, BothCombosOfferTheUsualSpacingsAndStartOnThePagesSpacing) {
  std::vector<std::string> entries;
  for (const CString& e : CPageGridSizeModel::Entries()) entries.push_back(Str(e));
  EXPECT_EQ(entries, (std::vector<std::string>{"4", "8", "12", "24", "32"}));
  CPageGridSizeModel model;
  model.SetGridSize(16, 40);
  EXPECT_EQ(Str(model.GetWidthText()), "16");
  EXPECT_EQ(Str(model.GetHeightText()), "40");
}

TEST(PageGridSize, TypedTextsReadAsWholeNumbersAndAnythingElseAsZero) {
  struct Case {
    const char* typed;
    int number;
  } cases[] = {{"24", 24}, {" 8", 8},     {"8 ", 8},   {"0", 0},   {"-4", -4},
               {"", 0},    {"twelve", 0}, {"12px", 0}, {"4.5", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    CPageGridSizeModel model;
    model.SetWidthText(c.typed);
    model.SetHeightText(c.typed);
    EXPECT_EQ(model.GetWidth(), c.number) << c.typed;
    EXPECT_EQ(model.GetHeight(), c.number) << c.typed;
  }
}

}  // namespace
