/*
 * Checks which document calls a property grid refresh makes, in what order, and when it makes
 * none. The fake document appends one text per call to its list, so a refresh is compared as a
 * whole sequence. The fixture gives the object manager this document before a test body runs, and
 * the records sit on page 2 of its three pages.
 */
#include <gtest/gtest.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

class GridRefreshTest : public ::testing::Test {
 protected:
  GridRefreshTest() : flash(&host) {
    flash.SetDocument(&document);
    document.pages.resize(3);
  }

  mySWF Record(int id, const char* name) {
    mySWF record;
    record.SwfId = id;
    record.PageItem = FakeDocument::PageAt(2);
    record.CreateRootProperty(nullptr, name);
    return record;
  }

  // Members are built in this order, and flash comes last because its constructor is given the
  // address of host.
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
};

TEST_F(GridRefreshTest, EachKindOfRecordShowsItsTreeAndWhatGoesWithIt) {
  const struct {
    int id;
    std::vector<std::string> calls;
  } rows[] = {
      {3, {"clear", "bind 2", "load Button", "reselect", "shown tree 2", "hard keys Button"}},
      {0, {"clear", "bind 2", "load Button", "reselect", "hard keys Button", "redraw 2", "active 2"}},
      {-1, {"clear", "bind 2", "load Button", "reselect", "hard keys Button", "redraw -1"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    document.calls.clear();
    mySWF record = Record(r.id, "Button");
    flash.RedrawPropertyGrid(record);
    EXPECT_EQ(document.calls, r.calls);
    EXPECT_EQ(record.PropertyRoot->GetPageItem(), FakeDocument::PageAt(2));
    EXPECT_EQ(record.PropertyRoot->GetLinkedChild(), &record);
  }
}

TEST_F(GridRefreshTest, NothingIsShownWhileRefreshesAreHeldOrWithoutGridTreeOrName) {
  mySWF record = Record(3, "Button");
  document.refreshHeld = true;
  flash.RedrawPropertyGrid(record);
  document.refreshHeld = false;
  document.grid = false;
  flash.RedrawPropertyGrid(record);
  document.grid = true;
  mySWF unnamed = Record(3, "");
  flash.RedrawPropertyGrid(unnamed);
  mySWF treeless;
  flash.RedrawPropertyGrid(treeless);
  // One check covers the four calls above, as a call from one of them would stay in the list.
  EXPECT_TRUE(document.calls.empty());
  // The given tree is shown without the busy test.
  document.refreshHeld = true;
  flash.UpdateCommPropGrid(record, record.PropertyRoot);
  EXPECT_EQ(document.calls, (std::vector<std::string>{"clear", "load Button", "reselect"}));
  CProperty row(2, "Text", "Text", 0);
  flash.UpdateGridCell(&row);
  EXPECT_EQ(document.calls.back(), "row Text");
}

}  // namespace
