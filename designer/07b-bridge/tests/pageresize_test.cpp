// A rich page fitted to a new panel size: the page's size and rotated
// size, its controls' places, sizes and label fonts by the page-resize
// options, its subpage references taking their subpages' sizes, and every
// record's position-and-size rows following.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "page_fixture.h"
#include "qvproperties/property.h"

namespace {

class PageResizeTest : public AttachedContainerTest {
 protected:
  PageResizeTest() {
    // The page's own record, with the rows of both layouts.
    std::unique_ptr<mySWF> shape = MakeChild(0, false);
    box.GetPageRecord().CreateRootProperty(nullptr, "Main");
    box.GetPageRecord().CloneProperties(shape->PropertyRoot);
    box.GetPageRecord().AssignUniquePropId(box.GetPageRecord().PropertyRoot);
    facts.pageRecord = [this](const CString& name, bool& found) -> const mySWF* {
      const auto at = subpages.find(name.str());
      found = at != subpages.end();
      return found ? at->second : nullptr;
    };
  }
  mySWF& Add(bool reference, int left, int top, int width, int height, const char* name = nullptr) {
    box.Children().push_back(MakeChild(static_cast<int>(box.Children().size()) + 1, reference));
    mySWF& child = *box.Children().back();
    if (name) child.Name = name;
    child.Left = left;
    child.Top = top;
    child.Width = width;
    child.Height = height;
    return child;
  }
  static std::string Row(const mySWF& record, const char* group, const char* name) {
    const CProperty* p = record.PropertyRoot->FindPropertyByNameAndParent(name, group, 1);
    return p ? p->GetValue().str() : "(none)";
  }
  // Left, top, width and height as the record keeps them and as its rows say.
  static std::string Place(const mySWF& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height) + " rows " + Row(r, "PositionAndSize", "Left") + "," +
           Row(r, "PositionAndSize", "Top") + " " + Row(r, "PositionAndSize", "Width") + "x" +
           Row(r, "PositionAndSize", "Height");
  }
  static std::string RotatedPlace(const mySWF& r) {
    return std::to_string(r.RotatedLeft) + "," + std::to_string(r.RotatedTop) + " " + std::to_string(r.RotatedWidth) +
           "x" + std::to_string(r.RotatedHeight) + " rows " + Row(r, "RotatedPositionAndSize", "Left") + "," +
           Row(r, "RotatedPositionAndSize", "Top") + " " + Row(r, "RotatedPositionAndSize", "Width") + "x" +
           Row(r, "RotatedPositionAndSize", "Height");
  }
  CSize Resize(int oldWidth, int oldHeight, int newWidth, int newHeight, bool force = false,
               const char* panel = "PELIX-UI") {
    return box.ResizePageContents(box.GetPageRecord(), false, oldWidth, oldHeight, newWidth, newHeight, panel, force,
                                  facts);
  }

  CFlashContainer::PageResizeFacts facts;
  std::map<std::string, const mySWF*> subpages;
};

TEST_F(PageResizeTest, ControlsFollowThePageWhenItsOptionScalesThemAndKeepTheirPlaceElse) {
  const struct {
    bool scaleControls;
    const char* place;
    const char* format;
  } cases[] = {
      // Each product to the nearest pixel, halves away from zero.
      {true, "128,77 256x64 rows 128,77 256x64", "Arial|20|#FFFFFF|"},
      // Kept, still written back, and the text step still runs (by 1.0).
      {false, "100,60 200x50 rows 100,60 200x50", "Arial|16|#FFFFFF|"},
  };
  for (const auto& c : cases) {
    box.Children().clear();
    facts.scaleControls = c.scaleControls;
    facts.pageSize = CSize(800, 600);
    mySWF& button = Add(false, 100, 60, 200, 50);
    button.FontInfo = "Arial|16|#000000|";
    mySWF& unplaced = Add(false, -1, 40, 200, 50);
    const CSize fitted = Resize(800, 600, 1024, 768, true);
    EXPECT_EQ(fitted, CSize(1024, 768));
    EXPECT_EQ(Place(button), c.place) << c.scaleControls;
    EXPECT_EQ(button.FontInfo, c.format) << c.scaleControls;
    // Never placed: not touched at all.
    EXPECT_EQ(Place(unplaced), "-1,40 200x50 rows 0,0 0x0");
    EXPECT_EQ(unplaced.FontInfo, kDefaultFontInfo);
  }
  // The page's record and rows have the new size; no rotation here, so
  // the rotated rows are left; the container was not told.
  EXPECT_EQ(box.GetPageRecord().Width, 1024);
  EXPECT_EQ(Row(box.GetPageRecord(), "PositionAndSize", "Width"), "1024");
  EXPECT_EQ(Row(box.GetPageRecord(), "PositionAndSize", "Height"), "768");
  EXPECT_EQ(Row(box.GetPageRecord(), "RotatedPositionAndSize", "Width"), "0");
  EXPECT_TRUE(Sent().empty());
}

// One child fitted to a new page size as it is added or pasted: its place
// and size by the page's option, its labels by the ratio that grew least
// (never below 12), a reference taking its subpage's size; the result is
// the ratio of the heights less 10.
TEST_F(PageResizeTest, OneChildFollowsThePageByTheRatioThatGrewLeastWithItsLabels) {
  mySWF panel;
  panel.Width = 300;
  panel.Height = 120;
  subpages["Panel"] = &panel;
  const struct {
    const char* what;
    bool reference;
    const char* name;
    bool scaleControls;
    CSize from, to;
    const char* place;
    const char* format;
    const char* label;
    double ratio;
  } cases[] = {
      {"both ways alike",
       false,
       nullptr,
       true,
       {800, 600},
       {1024, 768},
       "128,77 256x64 rows 128,77 256x64",
       "Arial|20|#FFFFFF|",
       "<FONT face=\"Verdana\" size=\"25\">On</FONT>",
       758.0 / 590},
      {"half as high: the small size kept",
       false,
       nullptr,
       true,
       {800, 600},
       {800, 300},
       "100,30 200x25 rows 100,30 200x25",
       "Arial|12|#FFFFFF|",
       "<FONT face=\"Verdana\" size=\"12\">On</FONT>",
       290.0 / 590},
      {"higher than wide: by the width",
       false,
       nullptr,
       true,
       {400, 300},
       {800, 900},
       "200,180 400x150 rows 200,180 400x150",
       "Arial|32|#FFFFFF|",
       "<FONT face=\"Verdana\" size=\"40\">On</FONT>",
       890.0 / 290},
      {"option off: nothing scaled",
       false,
       nullptr,
       false,
       {800, 600},
       {1024, 768},
       "100,60 200x50",
       "Arial|16|#000000|",
       "<font face=\"Verdana\"  size=\"20\">On</font>",
       758.0 / 590},
      {"a reference takes its subpage's size",
       true,
       "Panel",
       true,
       {800, 600},
       {1600, 900},
       "200,90 300x120 rows 200,90 300x120",
       "Arial|24|#FFFFFF|",
       "",
       890.0 / 590},
      {"a reference to no subpage stays",
       true,
       "Gone",
       true,
       {800, 600},
       {1600, 900},
       "100,60 200x50",
       "Arial|16|#000000|",
       "",
       890.0 / 590},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box.Children().clear();
    facts.scaleControls = c.scaleControls;
    mySWF& child = Add(c.reference, 100, 60, 200, 50, c.name);
    child.FontInfo = "Arial|16|#000000|";
    if (!c.reference) {
      child.PropertyRoot->GetChildAt(0)
          ->AddChildProperty("Label", "Label", 45, 0)
          ->SetValue("<font face=\"Verdana\"  size=\"20\">On</font>");
      child.AssignUniquePropId(child.PropertyRoot);
    }
    const double ratio = box.ScaleChildForPageResize(child, c.from.cx, c.from.cy, c.to.cx, c.to.cy, facts);
    EXPECT_DOUBLE_EQ(ratio, c.ratio);
    // The record alone changes; its rows follow where the caller writes them.
    const std::string record = std::to_string(child.Left) + "," + std::to_string(child.Top) + " " +
                               std::to_string(child.Width) + "x" + std::to_string(child.Height);
    if (std::string(c.place).find(" rows") == std::string::npos) {
      EXPECT_EQ(record, c.place);
    } else {
      box.WriteChildGeometryToProperties(child, 0);
      EXPECT_EQ(Place(child), c.place);
    }
    EXPECT_EQ(child.FontInfo, c.format);
    if (!c.reference) {
      EXPECT_EQ(Row(child, "Properties", "Label"), c.label);
    }
  }
  // Never placed: untouched, 1.0.
  box.Children().clear();
  mySWF& unplaced = Add(false, -1, 40, 200, 50);
  EXPECT_DOUBLE_EQ(box.ScaleChildForPageResize(unplaced, 800, 600, 1024, 768, facts), 1.0);
  EXPECT_EQ(unplaced.Width, 200);
  EXPECT_EQ(unplaced.FontInfo, kDefaultFontInfo);
  // The page's container was not loaded: nothing was sent.
  EXPECT_TRUE(Sent().empty());
}

// A child the loaded container shows takes its new place there at once.
TEST_F(PageResizeTest, AChildTheLoadedContainerShowsIsMovedThereToo) {
  box.m_bPageLoaded = 1;
  facts.scaleControls = true;
  mySWF& child = Add(false, 100, 60, 200, 50);
  box.ScaleChildForPageResize(child, 800, 600, 1600, 1200, facts);
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        CFlashContainer::FormatRequest(
                            "Set_SWF_Transform_Change",
                            {CFlashContainer::Arg::Number(1), CFlashContainer::Arg::Number(200),
                             CFlashContainer::Arg::Number(120), CFlashContainer::Arg::Number(400),
                             CFlashContainer::Arg::Number(100), CFlashContainer::Arg::Number(box.GetChildZ(1))})
                            .str()});
  // A record not among the container's children (a paste not yet added)
  // is only changed.
  mySWF loose;
  loose.SwfId = 9;
  loose.Left = 10;
  loose.Top = 10;
  loose.Width = 20;
  loose.Height = 20;
  box.ScaleChildForPageResize(loose, 800, 600, 1600, 1200, facts);
  EXPECT_EQ(loose.Width, 40);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PageResizeTest, ThePagesOwnSizeIsScaledCutOrKeptByItsFlags) {
  const struct {
    const char* what;
    CSize page, from, to;
    bool force, subpage, oversize, ownScale, applyToAll, scaleSubpages;
    const char* rack;
    CSize fitted;
  } cases[] = {
      {"forced by 1.5 and 2.0",
       {400, 300},
       {800, 600},
       {1200, 1200},
       true,
       false,
       false,
       false,
       true,
       true,
       "",
       {600, 600}},
      {"a page not forced keeps its size",
       {800, 600},
       {800, 600},
       {1024, 768},
       false,
       false,
       false,
       false,
       true,
       true,
       "",
       {800, 600}},
      {"an oversize subpage is cut to the panel",
       {900, 700},
       {1024, 768},
       {800, 480},
       false,
       true,
       true,
       false,
       true,
       true,
       "",
       {800, 480}},
      {"a subpage scaling itself",
       {400, 300},
       {800, 600},
       {1024, 768},
       false,
       true,
       false,
       true,
       false,
       true,
       "",
       {512, 384}},
      {"scaling itself is the project's while it decides",
       {400, 300},
       {800, 600},
       {1024, 768},
       false,
       true,
       false,
       true,
       true,
       true,
       "",
       {400, 300}},
      {"a runtime rack cuts a subpage that does not scale",
       {1000, 300},
       {800, 600},
       {1024, 768},
       true,
       true,
       false,
       false,
       true,
       false,
       "PELIXUI_VELKOR",
       {1000, 300}},
      {"... even when forced",
       {1000, 300},
       {800, 600},
       {512, 384},
       true,
       true,
       false,
       false,
       true,
       false,
       "PELIXUI_VELKOR-WEB",
       {512, 300}},
  };
  for (const auto& c : cases) {
    facts.pageSize = c.page;
    facts.subpage = c.subpage;
    facts.oversize = c.oversize;
    facts.ownScaleSubpages = c.ownScale;
    facts.applyToAllPages = c.applyToAll;
    facts.scaleSubpages = c.scaleSubpages;
    facts.rackName = c.rack;
    EXPECT_EQ(Resize(c.from.cx, c.from.cy, c.to.cx, c.to.cy, c.force), c.fitted) << c.what;
    EXPECT_EQ(box.GetPageRecord().Width, c.fitted.cx) << c.what;
    EXPECT_EQ(Row(box.GetPageRecord(), "PositionAndSize", "Height"), std::to_string(c.fitted.cy)) << c.what;
  }
  // Sizes of none: nothing to scale by, nothing changed.
  EXPECT_EQ(Resize(0, 600, 1024, 768, true), CSize(0, 0));
  EXPECT_EQ(box.GetPageRecord().Width, 512);
}

TEST_F(PageResizeTest, AReferenceTakesItsSubpagesSizeAndOneWithoutARecordIsLeft) {
  mySWF popup;
  popup.Width = 300;
  popup.Height = 200;
  popup.RotatedWidth = 200;
  popup.RotatedHeight = 300;
  subpages = {{"Popup", &popup}, {"Recordless", nullptr}};
  facts.scaleControls = true;
  facts.pageSize = CSize(800, 600);
  mySWF& shown = Add(true, 100, 100, 150, 100);
  mySWF& recordless = Add(true, 10, 10, 50, 50, "Recordless");
  mySWF& gone = Add(true, 20, 20, 60, 60, "Gone");
  Resize(800, 600, 1600, 1200, true);
  EXPECT_EQ(Place(shown), "200,200 300x200 rows 200,200 300x200");
  // Its subpage has no record: skipped, rows and all.
  EXPECT_EQ(Place(recordless), "10,10 50x50 rows 0,0 0x0");
  // No such page: only written back.
  EXPECT_EQ(Place(gone), "20,20 60x60 rows 20,20 60x60");
}

TEST_F(PageResizeTest, OnAPanelThatTurnsTheRotatedLayoutIsFittedToo) {
  facts.rotationSupported = true;
  facts.scaleSubpages = facts.scaleControls = facts.projectScaleControls = true;
  facts.offsetOf = [](int width, int height) { return width > height ? 48 : 0; };
  facts.pageSize = CSize(800, 480);
  mySWF& record = box.GetPageRecord();
  record.RotatedWidth = 400;  // the page's rotated size, old panel: 528 x 752
  record.RotatedHeight = 700;
  mySWF& button = Add(false, 80, 48, 160, 96);
  button.RotatedLeft = 52;
  button.RotatedTop = 150;
  button.RotatedWidth = 100;
  button.RotatedHeight = 200;
  mySWF& unturned = Add(false, 8, 8, 16, 16);  // never placed in the rotated layout
  // 800 x 480 to 1200 x 720: the panel's rotated size 528 x 752 becomes
  // 768 x 1152 (offset 48 both times); the page takes it.
  EXPECT_EQ(Resize(800, 480, 1200, 720, true, "Norvane App"), CSize(1200, 720));
  EXPECT_EQ(facts.rotationOffset, 48);
  EXPECT_EQ(RotatedPlace(record), "-1,-1 768x1152 rows 0,0 768x1152");
  // The control's rotated place from the page's old rotated size (400 x
  // 700) to the new panel's: 1.92 across, 1.645714... down.
  EXPECT_EQ(RotatedPlace(button), "100,247 192x329 rows 100,247 192x329");
  EXPECT_EQ(Place(button), "120,72 240x144 rows 120,72 240x144");
  EXPECT_EQ(RotatedPlace(unturned), "-1,-1 0x0 rows -1,-1 0x0");

  // A subpage keeps the rotated size it is fitted to, scaled on an app
  // panel by the panel's rotated sizes and cut to the new one.
  facts.subpage = true;
  facts.pageSize = CSize(400, 300);
  record.RotatedWidth = 600;
  record.RotatedHeight = 500;
  EXPECT_EQ(Resize(800, 480, 1200, 720, false, "Norvane App"), CSize(400, 300));
  EXPECT_EQ(RotatedPlace(record), "-1,-1 768x766 rows 0,0 768x766");
  // Locked to one orientation: by the page size instead (as tall as the
  // panel and narrower: the panel's width, less the offset of the new
  // rotated size, which has none, by the page's width).
  facts.orientationLocked = true;
  facts.pageSize = CSize(600, 720);
  EXPECT_EQ(Resize(800, 480, 1200, 720, false, "Norvane App"), CSize(600, 720));
  EXPECT_EQ(RotatedPlace(record), "-1,-1 600x1200 rows 0,0 600x1200");
}

TEST_F(PageResizeTest, ARotatedPlaceIsScaledOnlyOnPanelsThatTurn) {
  mySWF popup;
  popup.RotatedWidth = 120;
  popup.RotatedHeight = 90;
  subpages = {{"Popup", &popup}};
  mySWF& button = Add(false, 0, 0, 10, 10);
  button.RotatedLeft = 20;
  button.RotatedTop = 30;
  button.RotatedWidth = 40;
  button.RotatedHeight = 50;
  mySWF& reference = Add(true, 0, 0, 10, 10);
  reference.RotatedLeft = 20;
  reference.RotatedTop = 30;
  EXPECT_EQ(box.ScaleChildRotatedForPageResize(button, 100, 110, 200, 210, facts), 1.0);
  EXPECT_EQ(button.RotatedWidth, 40);
  facts.rotationSupported = true;
  EXPECT_DOUBLE_EQ(box.ScaleChildRotatedForPageResize(button, 100, 110, 200, 210, facts), 2.0);
  EXPECT_EQ(RotatedPlace(button), "40,57 80x95 rows 0,0 0x0");  // rows are the caller's
  // A reference takes its subpage's rotated size; its place moves only
  // while the project scales controls.
  box.ScaleChildRotatedForPageResize(reference, 100, 110, 200, 210, facts);
  EXPECT_EQ(RotatedPlace(reference), "20,30 120x90 rows 0,0 0x0");
  facts.projectScaleControls = true;
  box.ScaleChildRotatedForPageResize(reference, 100, 110, 200, 210, facts);
  EXPECT_EQ(RotatedPlace(reference), "40,57 120x90 rows 0,0 0x0");
}

}  // namespace
