// The page-size list of the "Width and Height" popup without its window:
// when it is shown, in use or hidden, its entries as the panel lists its
// sizes, the entry of the current size, and a chosen entry read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_support.h"
#include "qvpropgrid/pagesizelist.h"

namespace {

using qv::propgrid::PageSizeList;
using qv::propgrid::PageSizeListFor;
using PageSizeListTest = qv::propgrid::testing::GridManagerTest;

std::vector<std::string> Texts(const PageSizeList& list) {
  std::vector<std::string> out;
  for (const CString& entry : list.entries) out.push_back(entry.GetString());
  return out;
}

TEST_F(PageSizeListTest, AProjectOnTheListRackChoosesItsSizeFromThePanelsSizes) {
  const struct {
    const char* panel;
    bool asked, suppressed;
    const char* width;
    const char* height;
    bool shown, inUse;
    std::vector<std::string> entries;
    int selected;
  } cases[] = {
      // The rack "ZBK-2".
      {"ZBK-2", true, false, "1024", "600", true, true, {"800 x 480", "1024 x 600", "1280 x 800"}, 1},
      // A size the panel does not list selects nothing.
      {"ZBK-2", true, false, "1000", "600", true, true, {"800 x 480", "1024 x 600", "1280 x 800"}, -1},
      // A panel of many resolutions of another rack keeps its size typed.
      {"ODN", true, false, "1920", "1080", false, false, {}, -1},
      // Not asked (a control, a page), or kept away (a subpage): hidden.
      {"ZBK-2", false, false, "1024", "600", false, false, {}, -1},
      {"ZBK-2", true, true, "1024", "600", false, false, {}, -1},
      // A panel of one free size: hidden, the numbers typed.
      {"PELIX-UI", true, false, "1024", "600", false, false, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.width + "x" + c.height + (c.asked ? " asked" : "") +
                 (c.suppressed ? " suppressed" : ""));
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK);
    document->SetPanelType(c.panel);
    const PageSizeList list = PageSizeListFor(document.get(), c.asked, c.suppressed, c.width, c.height);
    EXPECT_EQ(list.shown, c.shown);
    EXPECT_EQ(list.inUse, c.inUse);
    EXPECT_EQ(Texts(list), c.entries);
    EXPECT_EQ(list.selected, c.selected);
  }
  // Without a project the list stays shown and empty, nothing disabled.
  const PageSizeList none = PageSizeListFor(nullptr, true, false, "1024", "600");
  EXPECT_TRUE(none.shown);
  EXPECT_FALSE(none.inUse);
  EXPECT_TRUE(none.entries.empty());
}

TEST(PageSizeEntries, AChosenEntryGivesTheNumbersOnEitherSideOfItsFirstX) {
  const struct {
    const char* entry;
    const char* width;
    const char* height;
  } cases[] = {
      {"1280 x 800", "1280", "800"},
      {"640x480", "640", "480"},
      {"  800  x  x 2 ", "800", "x 2"},
      {"1024", "1024", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    CString width = "old", height = "old";
    qv::propgrid::SplitPageSizeEntry(c.entry, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

}  // namespace
