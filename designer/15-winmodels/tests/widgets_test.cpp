// The logic of the frame's widgets: zoom slider, folder bar, auto-hide
// tabs, tree multi-selection, font-size box, clipped cells and the texts
// of the small dialogs.
#include <gtest/gtest.h>

#include "qvwinmodels/widgets.h"

namespace {

using namespace qv::windows;

// One recorded call of the zoom callback, its arguments in the order they were passed, so a test
// can check how often the model zoomed as well as with what.
struct ZoomCall {
  int percent, position, direction, kind;
};

TEST(ZoomSlider, StepsStayWithinTenToTwoHundredPercent) {
  CZoomSliderModel zoom;
  std::vector<ZoomCall> calls;
  bool project = true;
  zoom.SetZoom([&](int p, int pos, int d, int k) { calls.push_back({p, pos, d, k}); }, [&] { return project; });
  // Each position stands for ten percent and 1 is the lowest, so the step out that follows must
  // stay at position 1 and 10% instead of reaching 0.
  zoom.Command(4, 1);
  zoom.ZoomOutButton();
  EXPECT_EQ(zoom.GetPosition(), 1);
  EXPECT_EQ(zoom.GetText(), "10%");
  // The upper end is position 20: 20 * 10 = 200, and the step in from there may not go beyond it.
  zoom.Command(4, 20);
  zoom.ZoomInButton();
  EXPECT_EQ(zoom.GetPercent(), 200);
  // Command 3 goes back to 100% whatever the position was; the 0 passed with it is not taken as a
  // position.
  zoom.Command(3, 0);
  EXPECT_EQ(zoom.GetText(), "100%");
  EXPECT_EQ(calls.back().kind, 1);
  calls.clear();
  // From position 10 to 13 the model zooms once: 13 * 10 = 130 percent, direction 1 because the
  // position grew. The calls were cleared first so that the count is this move's alone.
  zoom.Track(13);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].direction, 1);
  EXPECT_EQ(calls[0].percent, 130);
  EXPECT_EQ(zoom.GetText(), "130%");
  // Without a project nothing is zoomed and the text stays.
  project = false;
  calls.clear();
  // The lambda holds project by reference, so the answer is asked for anew at this move. The
  // slider itself still goes to 15, so position and text differ until the next zoom.
  zoom.Track(15);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(zoom.GetText(), "130%");
  EXPECT_EQ(zoom.GetPosition(), 15);
}

TEST(ZoomSlider, FollowsAZoomMadeElsewhereWithoutZooming) {
  CZoomSliderModel zoom;
  std::vector<ZoomCall> calls;
  zoom.SetZoom([&](int p, int pos, int d, int k) { calls.push_back({p, pos, d, k}); }, [] { return true; });
  // The position is the percent over ten, rounded and kept within 1 to 20, while the text shows
  // the true percent. So 25 gives 2.5 and goes to 3, and 400 stops at 20 but still reads 400%.
  const struct {
    int percent, position;
    const char* text;
  } cases[] = {{400, 20, "400%"}, {25, 3, "25%"}, {130, 13, "130%"}, {5, 1, "5%"}, {100, 10, "100%"}};
  for (const auto& c : cases) {
    zoom.Follow(c.percent);
    EXPECT_EQ(zoom.GetPosition(), c.position) << c.percent;
    EXPECT_EQ(zoom.GetText(), c.text);
  }
  EXPECT_TRUE(calls.empty());
  // The next step goes on from the position followed.
  zoom.Follow(130);
  // Position 13 plus one step is 14, hence 140 percent. A model that kept its own old position, 10
  // from the last case, would give 110.
  zoom.ZoomInButton();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].percent, 140);
  EXPECT_EQ(calls[0].direction, 1);
}

TEST(FolderBar, DataSourcesIsNeverAddedAndSelectionNotifiesTheOwner) {
  CFolderBarModel bar;
  std::vector<std::pair<int, int>> notes;
  bar.SetOwnerNotify([&](int w, int i) { notes.emplace_back(w, i); });
  EXPECT_EQ(bar.AppendFolder("Buttons", 1), 0);
  EXPECT_EQ(bar.AppendFolder("Gauges", 2), 1);
  // The refused folder takes no index: the call returns 1, the index of the last folder there is,
  // and the next one appended gets 2. The return value alone does not tell that a folder was
  // added.
  EXPECT_EQ(bar.AppendFolder("DataSources", 3), 1);
  EXPECT_EQ(bar.AppendFolder("Lists", 4), 2);
  const CRect client(0, 0, 100, 300);
  // Buttons are 25 pixels high. Those up to the chosen folder stack from the top, starting at -1;
  // the later ones stack from the bottom, so of three in a height of 300 button 1 starts at 300 -
  // 2 * 25 = 250.
  EXPECT_EQ(bar.FolderRect(0, client), CRect(0, -1, 100, 24));
  EXPECT_EQ(bar.FolderRect(1, client), CRect(0, 250, 100, 275));
  EXPECT_EQ(bar.FolderRect(2, client), CRect(0, 275, 100, 300));
  bar.SelectFolder(2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::make_pair(5, 2));
  // With the last folder chosen its button joins the upper stack at 2 * 25 - 1 = 49. Choosing it
  // again below must not notify the owner a second time.
  EXPECT_EQ(bar.FolderRect(2, client), CRect(0, 49, 100, 74));
  bar.SelectFolder(2);
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(bar.HitTest(CPoint(50, 60), client), 2);
}

TEST(FolderBar, AHeldButtonChoosesItsFolderOnlyWhenReleasedOverItself) {
  CFolderBarModel bar;
  std::vector<int> chosen;
  bar.SetOwnerNotify([&](int, int i) { chosen.push_back(i); });
  for (const char* name : {"Buttons", "Analog", "Lists"}) bar.AppendFolder(name, 0);
  // One press from button down to its end. The first folder is the chosen one in every case, which
  // is why a release over button 0 chooses nothing.
  struct Case {
    const char* what;
    int pressed;
    std::vector<int> moves;  // the buttons the pointer passes while held
    int releasedOver;        // -1 off every button; -2 Escape
    int choose;              // what the release chooses, -1 nothing
  };
  const Case cases[] = {
      {"released over itself", 2, {2}, 2, 2},
      {"moved off and released elsewhere", 1, {1, -1, 2}, 2, -1},
      {"moved off and back", 1, {1, -1, 1}, 1, 1},
      {"released off the bar", 1, {-1}, -1, -1},
      {"released over the chosen folder", 0, {0}, 0, -1},
      {"Escape while held", 2, {2}, -2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar.BeginPress(c.pressed);
    EXPECT_TRUE(bar.LooksPressed(c.pressed));
    // The held button looks pressed only while the pointer is over it, and no other button takes
    // the press over, even when the pointer passes it.
    for (int hit : c.moves) {
      bar.TrackPress(hit);
      EXPECT_EQ(bar.LooksPressed(c.pressed), hit == c.pressed) << hit;
    }
    // Cancelling returns no index, so the Escape case keeps this -1 and is compared like the
    // others.
    int result = -1;
    if (c.releasedOver == -2)
      bar.CancelPress();
    else
      result = bar.EndPress(c.releasedOver);
    EXPECT_EQ(result, c.choose);
    EXPECT_FALSE(bar.IsPressing());
    EXPECT_FALSE(bar.LooksPressed(c.pressed));
  }
  // EndPress only returns the index. The selection stays at 0 and the owner hears nothing until
  // the caller passes that index to SelectFolder.
  EXPECT_TRUE(chosen.empty());  // the press itself chooses nothing
  EXPECT_EQ(bar.GetSelected(), 0);
}

TEST(FolderBar, OneButtonIsHotAtATime) {
  CFolderBarModel bar;
  bar.AppendFolder("Buttons", 0);
  bar.AppendFolder("Lists", 0);
  EXPECT_EQ(bar.GetHot(), -1);
  // SetHot returns whether the hot button changed, so a repeat gives false. Index 7 counts as -1,
  // which is already the state by then, so that is false too.
  EXPECT_TRUE(bar.SetHot(1));
  EXPECT_FALSE(bar.SetHot(1));
  EXPECT_TRUE(bar.SetHot(0));
  EXPECT_TRUE(bar.SetHot(-1));
  EXPECT_FALSE(bar.SetHot(7));  // no such button: none
  EXPECT_EQ(bar.GetHot(), -1);
}

TEST(FolderBar, ButtonsSlideOneButtonHeightAStepBetweenTheirPlaces) {
  CFolderBarModel bar;
  for (const char* name : {"Buttons", "Analog", "Display", "Lists"}) bar.AppendFolder(name, 0);
  const CRect client(0, 0, 100, 200);
  // The inside is 200 - 4 * 25 + 1 = 101 pixels: steps at 25, 50, 75, 100.
  EXPECT_EQ(bar.SlideOffsets(2, client), (std::vector<int>{25, 50, 75, 100}));
  EXPECT_TRUE(bar.SlideOffsets(0, client).empty());  // the chosen folder
  EXPECT_TRUE(bar.SlideOffsets(9, client).empty());
  // Choosing folder 2 from 0 lifts buttons 1 and 2; 0 and 3 stay.
  EXPECT_EQ(bar.SlideRect(0, 2, 50, client), bar.FolderRect(0, client));
  EXPECT_EQ(bar.SlideRect(3, 2, 50, client), bar.FolderRect(3, client));
  // Three buttons lie below the chosen one, so button 1 starts at 200 - 3 * 25 = 125; a slide of
  // 50 pixels lifts it to 75.
  EXPECT_EQ(bar.FolderRect(1, client), CRect(0, 125, 100, 150));
  EXPECT_EQ(bar.SlideRect(1, 2, 50, client), CRect(0, 75, 100, 100));
  EXPECT_EQ(bar.SlideRect(2, 2, 50, client), CRect(0, 100, 100, 125));
  // At the whole way the buttons reach their upper places.
  CFolderBarModel chosen = bar;
  // The copy has an empty callback, so SelectFolder has to work without an owner to notify.
  chosen.SetOwnerNotify({});
  chosen.SelectFolder(2);
  // The whole way is 101 pixels: 125 - 101 = 24, the same as 1 * 25 - 1. An offset beyond it, like
  // the 500 below, is cut to 101, so a last step that is too long does no harm.
  EXPECT_EQ(bar.SlideRect(1, 2, 101, client), chosen.FolderRect(1, client));
  EXPECT_EQ(bar.SlideRect(2, 2, 500, client), chosen.FolderRect(2, client));
  // Back from 2 to 0 lowers buttons 1 and 2 again.
  EXPECT_EQ(chosen.SlideRect(1, 0, 25, client), CRect(0, 49, 100, 74));
  EXPECT_EQ(chosen.SlideRect(2, 0, 101, client), bar.FolderRect(2, client));
  EXPECT_EQ(chosen.SlideRect(3, 0, 25, client), chosen.FolderRect(3, client));
  // Without the slide bit the folder is chosen at once.
  bar.SetFlags(0);
  EXPECT_TRUE(bar.SlideOffsets(2, client).empty());
  // A bar too short for its buttons has nowhere to slide.
  bar.SetFlags(508);
  // Here the inside would be 90 - 4 * 25 + 1 = -9 pixels, which gives no steps at all.
  EXPECT_TRUE(bar.SlideOffsets(2, CRect(0, 0, 100, 90)).empty());
}

TEST(AutoHideBar, TabsLayOutAlongTheBarAndGroupsShowOneText) {
  CAutoHideBarModel bar(0);
  EXPECT_EQ(bar.ClaimedThickness(), 0);
  int content = 0;
  // The flags tell the entries apart: 0x8 is a separator, and the two tabs with 0x2 form a group.
  // The address of content serves as the key by which RemoveTab finds this tab again.
  bar.AddTab("Browser", 0x1, &content, 300, 4, 0);
  bar.AddTab("", 0x8, nullptr, 0, 0, -1);
  bar.AddTab("One", 0x2, nullptr, 0, 0, -1);
  bar.AddTab("Two", 0x2, nullptr, 0, 0, -1);
  EXPECT_EQ(bar.ClaimedThickness(), 24);
  EXPECT_EQ(bar.Tabs()[0].extent, 308);
  // Seven pixels a character make the layout predictable: "Browser" is 7 * 7 = 49 wide.
  auto width = [](const CString& t) { return t.GetLength() * 7; };
  bar.LayoutTabs(CRect(0, 0, 800, 24), width);
  EXPECT_EQ(bar.Tabs()[0].rect, CRect(8, 2, 10 + 49 + 18, 22));
  const int afterSeparator = 10 + 49 + 16 + 10;
  EXPECT_EQ(bar.Tabs()[2].rect, CRect(afterSeparator, 2, afterSeparator + 21, 22));
  EXPECT_TRUE(bar.SetHot(3));
  EXPECT_EQ(bar.Tabs()[3].flags & 0x4, 0x4);
  // Flag 0x4 moves within the group: making tab 2 hot must clear it from tab 3, or two tabs of one
  // group would carry it.
  EXPECT_TRUE(bar.SetHot(2));
  EXPECT_EQ(bar.Tabs()[2].flags & 0x4, 0x4);
  EXPECT_EQ(bar.Tabs()[3].flags & 0x4, 0);
  // Once the first tab is gone the separator leads the list with nothing before it.
  // RemoveExtraSeparators drops it, leaving the two tabs of the group.
  EXPECT_TRUE(bar.RemoveTab(&content));
  bar.RemoveExtraSeparators();
  EXPECT_EQ(bar.Tabs().size(), 2u);
  // Steps are 160 pixels, and the last is cut to the full extent: after 480 comes 500, not 640. An
  // extent below 160 is reached in one step.
  EXPECT_EQ(PopupSlideSteps(500), (std::vector<int>{160, 320, 480, 500}));
  EXPECT_EQ(PopupSlideSteps(100), (std::vector<int>{100}));
}

TEST(TreeSelection, CtrlShiftAndPlainClicks) {
  CTreeSelection tree;
  tree.ClickItem(2);
  tree.CtrlClickItem(4);
  tree.CtrlClickItem(6);
  EXPECT_EQ(tree.GetCaret(), 6);
  // Removing the caret moves it to the next listed item, or the one before.
  tree.CtrlClickItem(6);
  EXPECT_FALSE(tree.IsSelected(6));
  // Item 6 was the last one listed, so the caret falls back to 4, the one before.
  EXPECT_EQ(tree.GetCaret(), 4);
  // Shift-click from the caret upwards selects the range.
  tree.ShiftClickItem(1, 10);
  for (int i : {1, 2, 3, 4}) EXPECT_TRUE(tree.IsSelected(i)) << i;
  EXPECT_EQ(tree.GetCaret(), 1);
  // A second shift-click on the caret spans that item alone and adds nothing, so no item is listed
  // twice.
  tree.ShiftClickItem(1, 10);
  EXPECT_EQ(tree.Selected().size(), 4u);
  tree.ClickOutside();
  EXPECT_TRUE(tree.Selected().empty());
  EXPECT_EQ(tree.GetCaret(), -1);
}

TEST(TreeSelection, NewItemNamesTakeTheFirstFreeNumber) {
  EXPECT_EQ(*CTreeSelection::NewItemName({"New Item1", "New Item2"}), "New Item3");
  std::vector<CString> all;
  // Numbers are tried up to 50 only. With all of them taken there is no name, so a caller has to
  // test the optional before using it.
  for (int n = 1; n <= 50; ++n) {
    CString name;
    name.Format("New Item%d", n);
    all.push_back(name);
  }
  EXPECT_FALSE(CTreeSelection::NewItemName(all).has_value());
}

TEST(FormatBar, TheSizeBoxReadsNumbers) {
  EXPECT_EQ(ParseFontSizeEdit("12pt").size, 12);
  // Zero is no usable size: it becomes 10, and replaceText carries the text that goes with the new
  // value.
  const FontSizeEdit zero = ParseFontSizeEdit("0");
  EXPECT_EQ(zero.size, 10);
  EXPECT_EQ(zero.replaceText, "10");
  const FontSizeEdit bad = ParseFontSizeEdit("pt");
  EXPECT_EQ(bad.size, 0);
  EXPECT_EQ(bad.message, "Font size must be a number.");
  // An empty box also gives size 0 but no message, unlike text without a leading number. Size 0
  // alone therefore does not mean an error to report.
  EXPECT_EQ(ParseFontSizeEdit("").size, 0);
  EXPECT_TRUE(ParseFontSizeEdit("").message.IsEmpty());
}

TEST(ReportList, CellsAreClippedWithAnEllipsisAndClicksFindTheirColumn) {
  auto width = [](const CString& t) { return t.GetLength() * 10; };
  EXPECT_EQ(ClipWithEllipsis("short", 100, 12, width), "short");
  // At ten pixels a character, 100 - 12 leaves 88 pixels: "a rat..." takes 80, one more character
  // would need 90.
  EXPECT_EQ(ClipWithEllipsis("a rather long text", 100, 12, width), "a rat...");
  EXPECT_EQ(ColumnAt(5, {50, 60, 70}), 0);
  // The columns end at 50, 110 and 180, so 115 falls in column 2. Past the last edge the result is
  // 3, the number of columns, which is not a valid column index.
  EXPECT_EQ(ColumnAt(115, {50, 60, 70}), 2);
  EXPECT_EQ(ColumnAt(500, {50, 60, 70}), 3);
}

TEST(SmallDialogs, FirmwareTextsAndSections) {
  // Find returns -1 when the text is absent, so these checks ask only that the version occurs
  // somewhere in the warning.
  EXPECT_NE(FirmwareWarningText(0, 10, "X").Find("2.22.1.50420"), -1);
  EXPECT_NE(FirmwareWarningText(0, 3, "ZRV-4DI").Find("3.060"), -1);
  EXPECT_NE(FirmwareWarningText(0, 3, "QLT-5000").Find("version 2.00 or later is required."), -1);
  EXPECT_EQ(FirmwareWarningText(4, 10, "X"),
            "To run Velkor-HPC or Velkor-PPC, a device that uses Windows CE.NET 4.0 or later is required.");
  EXPECT_EQ(FirmwareWarningSection("", 0, 10), "ZLT1000CFirmwareVersion");
  EXPECT_EQ(FirmwareWarningSection("", 4, 10), "VELKORPPC_HPCFirmwareVersion");
  EXPECT_EQ(FirmwareWarningSection("", 1, 3), "FirmwareVersion");
  // A section name that is passed in wins over the one derived from the two numbers.
  EXPECT_EQ(FirmwareWarningSection("Mine", 4, 10), "Mine");
  EXPECT_EQ(ShortDisplayPath("/short/path.qvz"), "/short/path.qvz");
  // A long path keeps its first character and its file name, with the folders replaced by dots; a
  // short one comes back unchanged.
  EXPECT_EQ(ShortDisplayPath("/a/very/long/folder/name/that/goes/on/and/on/and/on/project.qvz"),
            "/:\\...\\project.qvz");
  EXPECT_EQ(ControlsVersionLine(""), "Kelvo Graphics Controls Ver: <unknown>\r\n");
  EXPECT_EQ(ControlsVersionLine("3.1"), "Kelvo Graphics Controls Ver: 3.1\r\n");
}

}  // namespace

// ---- List drag and drop ----------------------------------------------------------------------

#include "qvarchive/collections.h"
#include "qvtest/testsupport.h"
#include "qvui/messages.h"
#include "qvwinmodels/dragdrop.h"

namespace {

TEST(DragAndDrop, ADragStartsBeyondThreePixelsOnEitherAxis) {
  qv::windows::CDragStartTracker tracker;
  EXPECT_FALSE(tracker.Move(CPoint(50, 50)));
  tracker.Press(CPoint(10, 10));
  // Three pixels on both axes is still a click; four on one axis alone, 10 to 14, starts the drag.
  EXPECT_FALSE(tracker.Move(CPoint(13, 13)));
  EXPECT_FALSE(tracker.Move(CPoint(7, 7)));
  EXPECT_TRUE(tracker.Move(CPoint(10, 14)));
  // The move that starts the drag also ends the tracking, so one press starts at most one drag.
  EXPECT_FALSE(tracker.IsTracking());
  tracker.Press(CPoint(10, 10));
  tracker.Release();
  EXPECT_FALSE(tracker.Move(CPoint(30, 30)));
}

TEST(DragAndDrop, TheExchangeFileCarriesOneObjectAndEachDragReplacesIt) {
  qvtest::TempDir dir;
  const CString path(dir.file("DD-DATA.TMP").c_str());
  CStringArray first;
  first.Add("Main");
  first.Add("Setup");
  ASSERT_TRUE(qv::windows::DDCWriteDragData(first, path));
  CStringArray second;
  second.Add("Lights");
  ASSERT_TRUE(qv::windows::DDCWriteDragData(second, path));
  CStringArray read;
  // With a null first argument the names come from the file at the path.
  ASSERT_TRUE(qv::windows::DDCReadDropData(nullptr, read, path));
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0], "Lights");
  // A missing file or a folder that cannot be written: nothing, no crash.
  CStringArray none;
  EXPECT_FALSE(qv::windows::DDCReadDropData(nullptr, none, CString(dir.file("missing.tmp").c_str())));
  EXPECT_FALSE(qv::windows::DDCWriteDragData(first, CString(dir.file("no/such/folder/x.tmp").c_str())));
}

TEST(DragAndDrop, OnlyAnotherWindowThatTakesTheKindGetsTheDrop) {
  // Only the addresses matter: they stand for two different windows.
  int source = 0, target = 0;
  EXPECT_TRUE(qv::windows::ReleaseDrops(&target, &source, true));
  EXPECT_FALSE(qv::windows::ReleaseDrops(&source, &source, true));
  EXPECT_FALSE(qv::windows::ReleaseDrops(&target, &source, false));
  EXPECT_FALSE(qv::windows::ReleaseDrops(nullptr, &source, true));
  EXPECT_EQ(qv::windows::QueryDropMessage(), qvui::RegisterWindowMessage("DDCQUERYDROP"));
}

}  // namespace
