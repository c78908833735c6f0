/*
 * Checks how the bridge and its dialog react to what a container reports: moves, clicks,
 * selections, rotation and restacking. Several tests act on a real container holding three
 * children and call Drain() before they read the results. Others format an event themselves and
 * pass it straight to dialog.OnFlashCall, so its effects can be checked on the next line. Results
 * are read from the child records and their property trees, the bridge's selection fields, the
 * dialog's text fields, the log and the calls recorded by a fake page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdlg.h"
#include "qvcontainer/container.h"
#include "qvui/msgloop.h"
#include "page_fixture.h"

namespace {

// The bridge over the real container, with three children loaded on a page.
class ContainerEventsTest : public OverContainerTest {
 protected:
  // Lays out a 320 by 240 page on which no child overlaps another: Button covers x 20 to 120 and y
  // 30 to 70, Slider x 160 to 260 and y 30 to 70, Gauge x 40 to 140 and y 120 to 160. The click
  // points in the tests rely on these rectangles.
  ContainerEventsTest() {
    box.SetObjectXml("SetDefaultPage",
                     "<Page uid='0'><PositionAndSize><Width>320</Width><Height>240</Height>"
                     "</PositionAndSize></Page>",
                     0, 1);
    const char* names[] = {"Button", "Slider", "Gauge"};
    const int lefts[] = {20, 160, 40}, tops[] = {30, 30, 120};
    for (int i = 0; i < 3; ++i) {
      // Ids start at 1 while the list starts at 0, so the child with id 2 is Children()[1].
      box.Children().push_back(MakeChild(i + 1, false));
      mySWF& r = *box.Children().back();
      r.Name = names[i];
      // Each child's Text holds its own name, so a selection of two has differing values for the
      // merged row to report.
      r.PropertyRoot->AddChildProperty("Text", "Text", 1, 0)->SetValue(names[i]);
      r.AssignUniquePropId(r.PropertyRoot);
      CString xml;
      xml.Format(
          "<Properties><PositionAndSize><Left>%d</Left><Top>%d</Top><Width>100</Width><Height>40</Height>"
          "</PositionAndSize></Properties>",
          lefts[i], tops[i]);
      EXPECT_EQ(box.Load_Base_SWF(names[i], xml, r, 0), 1);
    }
    Drain();
    // Drops the calls that loading caused, since some tests compare the whole list.
    page.calls.clear();
  }
};

TEST_F(ContainerEventsTest, ATransformTheContainerReportsLandsInTheRecordAndItsProperties) {
  // The test never writes the slider's record itself; 160 and 100 come from the XML given at
  // loading.
  box.RequestChildTransform(2);
  Drain();
  const mySWF& slider = *box.Children()[1];
  EXPECT_EQ(slider.Left, 160);
  EXPECT_EQ(slider.Width, 100);
  EXPECT_EQ(slider.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->GetValue(), "160");
  EXPECT_TRUE(Logged("Quorvel MESSAGE: C2 Selected ( x=160 y=30 z=0 )"));
}

TEST_F(ContainerEventsTest, AClickedChildBecomesTheSelectionAndABackgroundClickEmptiesIt) {
  control.container().UserClick(180, 40, false, false);  // the slider alone
  Drain();
  EXPECT_EQ(box.m_selection, std::vector<int>{2});
  EXPECT_EQ(box.m_nLastSelectedId, 2);
  EXPECT_EQ(dialog.m_nSelectedCount, 1);
  EXPECT_EQ(dialog.m_strCoordinates, "160,30 z:1");
  EXPECT_EQ(dialog.m_strSize, "100,40");
  EXPECT_NE(std::find(page.calls.begin(), page.calls.end(), "page changed"), page.calls.end());
  // Filled by hand so that the background click has a text to empty.
  box.m_strSelectionText = "C2;";
  // x 300 is right of the slider's edge at 260 and y 220 is below the gauge's edge at 160, yet the
  // point is still on the page.
  control.container().UserClick(300, 220, false, false);  // beside every child
  Drain();
  EXPECT_TRUE(box.m_selection.empty());
  EXPECT_TRUE(box.m_previousSelection.empty());
  EXPECT_EQ(box.m_nLastSelectedId, 0);
  EXPECT_EQ(dialog.m_nSelectedCount, 0);
  EXPECT_EQ(box.m_strSelectionText, "");
  EXPECT_FALSE(box.m_pCommonTree);
}

TEST_F(ContainerEventsTest, AMoveTheContainerMadeMovesTheRecordAndMarksThePageOnlyWhenItChangedSomething) {
  struct Case {
    int left, top;
    bool modified;
  };
  // The order matters because each move starts from the last: Left goes from 20 to 24, then the
  // same place is reported again and must not mark the page, then only Top changes, from 30 to 50.
  for (const Case& c : {Case{24, 30, true}, Case{24, 30, false}, Case{24, 50, true}}) {
    SCOPED_TRACE(c.left * 1000 + c.top);
    page.calls.clear();
    box.SetChildTransform(1, c.left, c.top);
    Drain();
    const mySWF& button = *box.Children()[0];
    EXPECT_EQ(button.Left, c.left);
    EXPECT_EQ(button.Top, c.top);
    EXPECT_EQ(std::find(page.calls.begin(), page.calls.end(), "modified") != page.calls.end(), c.modified);
  }
  EXPECT_EQ(box.Children()[0]->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Top", 0)->GetValue(),
            "50");
}

TEST_F(ContainerEventsTest, SelectingAChildWithAnotherInThePageMakesTheBridgesSelectionAndSummary) {
  control.container().UserClick(60, 40, false, false);
  // Ctrl is given in two places: here for the page host, and as an argument of the click for the
  // container.
  page.ctrl = true;
  control.container().UserClick(80, 140, true, false);  // the gauge, with Ctrl
  Drain();
  EXPECT_EQ(box.m_selection, (std::vector<int>{1, 3}));
  EXPECT_EQ(box.m_previousSelection, (std::vector<int>{1, 3}));
  // The child picked last comes first here, unlike in m_selection.
  EXPECT_EQ(box.m_selectionOrder, (std::vector<int>{3, 1}));
  EXPECT_EQ(dialog.m_nSelectedCount, 2);
  ASSERT_TRUE(box.m_pCommonTree);
  EXPECT_EQ(box.m_pCommonTree->GetName(), "2 Selected (last = Gauge)");
  // The two Text values are "Button" and "Gauge", so the common row cannot show one value.
  EXPECT_TRUE(box.m_pCommonTree->FindPropertyByDisplayName("Text")->IsValuesDiffer());
  EXPECT_EQ(app.propertyGridEnabled, 1);
  EXPECT_TRUE(Logged("<--<<< CONTAINER: 'Child_Objects_Selected' SWF-ID  3"));
  EXPECT_NE(std::find(page.calls.begin(), page.calls.end(), "page changed"), page.calls.end());
}

TEST_F(ContainerEventsTest, ATwoChildSelectionWithoutKeysMarksItsLastChildInTheContainer) {
  // Selects both children in the container first, so that the report below matches its state.
  box.Send(CFlashContainer::FormatRequest("SelectMultipleIDs", {CFlashContainer::Arg::Text("C1,C2")}));
  // The container's own report of a new selection of two, no key held.
  dialog.OnFlashCall(
      CString(qv::container::FormatEvent("Child_Objects_Selected", {qv::container::InvokeArg::Array({"C1", "C2"})})));
  // C2 is the last entry of the reported array, which makes it the child marked and summarised.
  EXPECT_EQ(dialog.m_nLastReportedChild, 2);
  EXPECT_EQ(box.m_nSummaryChildId, 2);
  EXPECT_TRUE(Logged(">>>--> CONTAINER: SetChildInMultiSelectionOn( C2 )"));
}

TEST_F(ContainerEventsTest, RotationAndUnselectingReachThePageAndTheDeferredRequests) {
  // The page edits its rotated layout before it asks the container to
  // show it; the children never placed there get their places (the slider
  // moved inside the turned page, 240 wide), each one change of the page.
  page.rotated = true;
  box.Send(CFlashContainer::FormatRequest("setRotation", {CFlashContainer::Arg::Text("rotated")}));
  box.Send(CFlashContainer::FormatRequest("UnSelectAllChildren", {}));
  Drain();
  // The three pairs of "modified" and "page update" are one for each child placed in the rotated
  // layout.
  EXPECT_EQ(page.calls, (std::vector<std::string>{"modified", "page update", "modified", "page update", "modified",
                                                  "page update", "redraw erasing", "page properties"}));
  const mySWF& slider = *box.Children()[1];
  // At 160 the slider would end at 260, beyond the turned page's width of 240, so its left becomes
  // 240 - 100 = 140. The button ends at 120 and keeps its left of 20.
  EXPECT_EQ(std::make_tuple(slider.RotatedLeft, slider.RotatedTop, slider.RotatedWidth, slider.RotatedHeight),
            std::make_tuple(140, 30, 100, 40));
  EXPECT_EQ(slider.PropertyRoot->FindPropertyByKey("Root.Properties.RotatedPositionAndSize.Left", 0)->GetValue(),
            "140");
  EXPECT_EQ(control.container().FindChild("C2")->normal.left, 160);  // the primary place stays
  EXPECT_EQ(box.Children()[0]->RotatedLeft, 20);
  // Placed once: turned again, nothing changes.
  page.calls.clear();
  box.Send(CFlashContainer::FormatRequest("setRotation", {CFlashContainer::Arg::Text("primary")}));
  box.Send(CFlashContainer::FormatRequest("setRotation", {CFlashContainer::Arg::Text("rotated")}));
  Drain();
  EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "modified"), 0);
}

TEST(FlashDialogGeometryEvents, AMoveReportUpdatesTheRecordAndTheDebugFields) {
  FlashAppState app;
  FakePage page;
  // The box is given pointers to app and page, so both are declared before it and outlive it.
  CFlashContainer box(&app);
  box.SetPageHost(&page);
  box.Children().push_back(MakeChild(4, false));
  CFlashDlg dialog(&box);
  const auto event = [](const char* name, std::vector<long long> numbers) {
    std::vector<qv::container::InvokeArg> args;
    for (long long n : numbers) args.push_back(qv::container::InvokeArg::Number(n));
    return CString(qv::container::FormatEvent(name, args));
  };
  // The numbers are id, left, top, width, height and level: child 4 at 11,12, sized 130 by 40, on
  // level 2.
  dialog.OnFlashCall(event("Child_Moved", {4, 11, 12, 130, 40, 2}));
  EXPECT_EQ(box.Children()[0]->Left, 11);
  EXPECT_EQ(box.Children()[0]->Height, 40);
  EXPECT_EQ(box.m_nLastSelectedId, 4);
  EXPECT_EQ(dialog.m_strCoordinates, "11,12 z:2");
  EXPECT_EQ(dialog.m_strSize, "130,40");
  EXPECT_EQ(page.calls, std::vector<std::string>{"modified"});
  // Unlike the move above, this report is also expected to make the child the selection and to set
  // m_bChildLoaded.
  dialog.OnFlashCall(event("Child_Reload_Size", {4, 1, 2, 3, 4, 0}));
  EXPECT_EQ(box.m_selection, std::vector<int>{4});
  EXPECT_EQ(dialog.m_nSelectedCount, 1);
  EXPECT_EQ(box.m_bChildLoaded, 1);
  dialog.OnFlashCall(event("ReadyToHandleArrowKeys", {}));
  EXPECT_EQ(box.m_bArrowKeysReady, 1);
}

}  // namespace

namespace {

TEST_F(ContainerEventsTest, ARestackLogsEveryChildsPlaceAndLevelOnlyWithTheVerboseLogOfADocumentsPage) {
  const std::string line = "Quorvel MESSAGE: C1 (x20,y30,z2) , C2 (x160,y30,z0) , S3'Gauge' (x40,y120,z1) , ";
  // Makes the third child a reference, which the log line writes as S3 with its name in quotes,
  // while controls appear as C and their id alone.
  box.Children()[2]->IsSubpageRef = 1;
  const struct {
    const char* what;
    bool verbose, document, rotated;
    std::string expected;
  } cases[] = {
      {"the verbose log of a document's page", true, true, false, line},
      {"the rotated layout's places", true, true, true,
       "Quorvel MESSAGE: C1 (x5,y6,z2) , C2 (x-1,y-1,z0) , S3'Gauge' (x-1,y-1,z1) , "},
      {"without the verbose log", false, true, false, ""},
      {"a page of no document", true, false, false, ""},
  };
  const int lefts[] = {20, 160, 40}, tops[] = {30, 30, 120};
  for (int i = 0; i < 3; ++i) {
    box.Children()[i]->Left = lefts[i];
    box.Children()[i]->Top = tops[i];
  }
  // Only the first child gets a rotated place; the other two are expected to print as -1,-1 in the
  // rotated case.
  box.Children()[0]->RotatedLeft = 5;
  box.Children()[0]->RotatedTop = 6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.verboseContainerLog = c.verbose;
    page.document = c.document;
    page.rotated = c.rotated;
    log.clear();
    // The container restacks the children and reports every level.
    box.Children()[0]->ZOrder = 2;
    // The levels in the records agree with those in the event below.
    box.Children()[1]->ZOrder = 0;
    box.Children()[2]->ZOrder = 1;
    using qv::container::InvokeArg;
    // The arguments are a flat list of pairs, each an id text followed by its level.
    dialog.OnFlashCall(CString(qv::container::FormatEvent(
        "SendAllChildZLevels", {InvokeArg::String("C1"), InvokeArg::Number(2), InvokeArg::String("C2"),
                                InvokeArg::Number(0), InvokeArg::String("S3"), InvokeArg::Number(1)})));
    // Takes the first line that begins with a child's id text; when there is none the result is an
    // empty string, as the last two cases expect.
    const auto logged = std::find_if(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind("Quorvel MESSAGE: C", 0) == 0 || l.rfind("Quorvel MESSAGE: S", 0) == 0;
    });
    EXPECT_EQ(logged == log.end() ? std::string() : *logged, c.expected);
  }
  // The last case leaves the flag on.
  app.verboseContainerLog = false;
}

}  // namespace
