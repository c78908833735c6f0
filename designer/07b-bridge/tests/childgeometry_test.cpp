/*
 * Checks how the bridge places, sizes and stacks child objects. Calls such as SetChildTransform
 * become requests on a recording control, while ChildMoved and ChildResized take reports from the
 * container and write them to the child's record and its property tree. The page decides whether a
 * report or a size query concerns the normal or the rotated layout. Because the record fields and
 * the properties hold the same geometry separately, many checks read both to show which side was
 * changed.
 */
#include <gtest/gtest.h>

#include "qvbridge/flashcontainer.h"
#include "page_fixture.h"
#include "recording_control.h"

namespace {

// A missing key gives a readable text, so a wrong path shows up as a failed comparison instead of
// a null pointer access.
CString Value(const mySWF& r, const char* key) {
  const CProperty* p = r.PropertyRoot->FindPropertyByKey(key, 0);
  return p ? p->GetValue() : CString("(none)");
}

class GeometryTest : public AttachedContainerTest {
 protected:
  // IDs 1 to 3 sit at indexes 0 to 2, and child 2 is the subpage reference. Only the record fields
  // get sizes here; the properties keep their 0 values, so a test can tell which of the two a
  // result came from.
  GeometryTest() {
    box.Children().push_back(MakeChild(1, false));
    box.Children().push_back(MakeChild(2, true));
    box.Children().push_back(MakeChild(3, false));
    mySWF& c1 = *box.Children()[0];
    c1.Left = 10, c1.Top = 20, c1.Width = 100, c1.Height = 40;
    mySWF& s2 = *box.Children()[1];
    s2.Left = 10, s2.Top = 20, s2.Width = 100, s2.Height = 50, s2.ScaleX = 1.5f, s2.ScaleY = 0.5f;
  }
};

// The width and height in the move requests come from the record, since the caller passes only a
// position. A subpage reference uses its own request names and also sends its two scales, written
// with six decimals.
TEST_F(GeometryTest, GeometryRequestsAreSentInTheirExactForms) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* request;
  } const cases[] = {
      {"move a control", [&] { box.SetChildTransform(1, 5, 6); },
       "<invoke name=\"Set_SWF_Transform_Change\" returntype=\"xml\"><arguments><number>1</number><number>5</number>"
       "<number>6</number><number>100</number><number>40</number><number>1</number></arguments></invoke>"},
      {"move a subpage reference", [&] { box.SetChildTransform(2, 7, 8); },
       "<invoke name=\"Set_SubPage_Transform_Change\" "
       "returntype=\"xml\"><arguments><number>2</number><number>7</number>"
       "<number>8</number><number>100</number><number>50</number><number>1.500000</number><number>0.500000</number>"
       "<number>2</number></arguments></invoke>"},
      {"ask for a transform", [&] { box.RequestChildTransform(3); },
       "<invoke name=\"Get_SWF_Transform\" returntype=\"xml\"><arguments><number>3</number></arguments></invoke>"},
      {"ask for a reference's transform", [&] { box.RequestChildTransform(2); },
       "<invoke name=\"Get_SubPage_Transform\" returntype=\"xml\"><arguments><number>2</number></arguments></invoke>"},
      {"start the resize aid",
       [&] {
         // StartResizeAid takes no ID and sends that of the last selected child.
         box.m_nLastSelectedId = 3;
         box.StartResizeAid();
       },
       "<invoke name=\"ResizeChildWithAid\" returntype=\"xml\"><arguments><number>3</number></arguments></invoke>"},
      {"end the resize aid", [&] { box.EndResizeAid(); },
       "<invoke name=\"EndResizeChildWithAid\" returntype=\"xml\"><arguments></arguments></invoke>"},
      {"set a Z level", [&] { box.SetChildZLevel(*box.Children()[0], "4"); },
       "<invoke name=\"SetChildZLevel\" "
       "returntype=\"xml\"><arguments><number>1</number><number>4</number></arguments></invoke>"},
      {"set a reference's Z level", [&] { box.SetChildZLevel(*box.Children()[1], "1"); },
       "<invoke name=\"SetSubPageZLevel\" "
       "returntype=\"xml\"><arguments><number>2</number><number>1</number></arguments></invoke>"},
      {"raise a control", [&] { box.MoveChildZLevel(1, CFlashContainer::ZDirection::Up); },
       "<invoke name=\"MoveChildZLevelUp\" returntype=\"xml\"><arguments><number>1</number></arguments></invoke>"},
      {"lower a reference to the bottom", [&] { box.MoveChildZLevel(2, CFlashContainer::ZDirection::Bottom); },
       "<invoke name=\"MoveSubZLevelBottom\" returntype=\"xml\"><arguments><number>2</number></arguments></invoke>"},
  };
  // Nothing is cleared between cases: Sent here also empties the recording, so each comparison
  // sees the requests of its own case. The cases share the fixture's children and run in the
  // listed order.
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << c.what;
  }
}

TEST_F(GeometryTest, ASubpageTransformCanTakeItsPlaceAndScalesFromTheProperties) {
  mySWF& s2 = *box.Children()[1];
  s2.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->SetValue("33");
  s2.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.ScaleX", 0)->SetValue("2.25");
  // The argument 1 makes the call load place and scales from the properties before sending. Left
  // becomes 33 and ScaleX 2.25, and the untouched properties also win: Top goes from 20 to 0 and
  // ScaleY from 0.5 to 0. Width and height stay at the record's 100 and 50.
  EXPECT_EQ(box.SendSubpageTransform(s2, 1), 1);
  EXPECT_EQ(s2.Left, 33);
  EXPECT_EQ(s2.Top, 0);
  EXPECT_EQ(s2.ScaleX, 2.25f);
  EXPECT_EQ(Sent(),
            std::vector<std::string>{
                "<invoke name=\"Set_SubPage_Transform_Change\" returntype=\"xml\"><arguments><number>2</number>"
                "<number>33</number><number>0</number><number>100</number><number>50</number><number>2.250000</number>"
                "<number>0.000000</number><number>2</number></arguments></invoke>"});
}

TEST_F(GeometryTest, AReportedMoveOnARotatedPageChangesOnlyTheRotatedLayout) {
  page.rotated = true;
  mySWF& c1 = *box.Children()[0];
  // Set only to be recognised as z=4 in the log line below.
  c1.ZOrder = 4;
  EXPECT_EQ(box.ChildMoved(1, 70, 80, 0), 1);
  EXPECT_EQ(c1.RotatedLeft, 70);
  EXPECT_EQ(c1.RotatedTop, 80);
  EXPECT_EQ(c1.Left, 10);
  EXPECT_EQ(Value(c1, "Root.Properties.RotatedPositionAndSize.Left"), "70");
  EXPECT_EQ(Value(c1, "Root.Properties.PositionAndSize.Left"), "0");
  EXPECT_EQ(c1.PropertyXml, "<Left>0</Left>");  // taken before the properties change
  EXPECT_EQ(log.back(), "Quorvel MESSAGE: C1 Selected ( x=70 y=80 z=4 )");
  // The result is 1 here as well, so callers cannot use it to learn whether the child exists.
  EXPECT_EQ(box.ChildMoved(9, 1, 1, 0), 1);  // no such child
}

// The kind of child decides which half of the report counts. A control takes the width and height,
// while a reference takes the scales and keeps its width of 100 although the report says 0. Scales
// are written with two decimals in the properties and three in the log.
TEST_F(GeometryTest, AReportedResizeWritesSizesForControlsAndScalesForReferences) {
  box.ChildResized(1, 120, 45, 0, 1.0f, 1.0f);
  mySWF& c1 = *box.Children()[0];
  EXPECT_EQ(c1.Width, 120);
  EXPECT_EQ(Value(c1, "Root.Properties.PositionAndSize.Height"), "45");
  EXPECT_EQ(log.back(), "Quorvel MESSAGE: ID 1 - Resized( W=120 , H=45 )");
  box.ChildResized(2, 0, 0, 0, 0.3f, 2.0f);
  mySWF& s2 = *box.Children()[1];
  EXPECT_EQ(s2.ScaleX, 0.3f);
  EXPECT_EQ(s2.Width, 100);
  EXPECT_EQ(Value(s2, "Root.Properties.PositionAndSize.ScaleX"), "0.30");
  EXPECT_EQ(Value(s2, "Root.Properties.PositionAndSize.ScaleY"), "2.00");
  EXPECT_EQ(log.back(), "Quorvel MESSAGE: ID 2 - Resized( sX=0.300 , sY=2.000 )");
}

TEST_F(GeometryTest, BoundsZLevelsAndSizesFollowTheLayoutAndTheArray) {
  // The rectangle of a reference includes its scales: 100 * 1.5 gives a right edge of 10 + 150 =
  // 160, and 50 * 0.5 gives a bottom edge of 20 + 25 = 45. An unknown ID gives an empty rectangle.
  EXPECT_EQ(box.ChildBounds(2), CRect(10, 20, 160, 45));
  EXPECT_EQ(box.ChildBounds(1), CRect(10, 20, 110, 60));
  EXPECT_EQ(box.ChildBounds(9), CRect(0, 0, 0, 0));
  // The level is the position in the array counted from 1. An unknown ID gives 1, which is also a
  // valid level, so the result does not signal a failure.
  EXPECT_EQ(box.GetChildZ(3), 3);
  EXPECT_EQ(box.GetChildZ(9), 1);
  int w = -1, h = -1;
  EXPECT_EQ(box.GetChildSize(1, w, h), 1);
  EXPECT_EQ(w, 100);
  // The same call now reads the rotated layout, whose width was never set and is 0.
  page.rotated = true;
  EXPECT_EQ(box.GetChildSize(1, w, h), 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(box.GetChildSize(9, w, h), 0);
  EXPECT_EQ(box.StoreChildCoordinates(1, 1, 2), 1);  // the normal layout whatever the page shows
  EXPECT_EQ(box.Children()[0]->Left, 1);
  EXPECT_EQ(box.Children()[0]->RotatedLeft, -1);
}

TEST_F(GeometryTest, TheObjectsUnderAViewPointAreAskedForInPagePixels) {
  // At a zoom of 200 percent, the view point 300, 150 becomes 150, 75 in the request. The empty
  // string in the reply is skipped, and each remaining ID is followed by a semicolon, the last one
  // too.
  page.zoom = 200;
  control.replies = {"<array><string>3</string><string></string><string>7</string></array>"};
  EXPECT_EQ(box.GetObjectIdsAtPoint(300, 150), "3;7;");
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"GetAllObjectIDsUnderPoint\" returntype=\"xml\"><arguments>"
                                             "<number>150</number><number>75</number></arguments></invoke>"});
  // A negative coordinate is turned down before any request is made. The empty result looks the
  // same as for a point with nothing under it or a failed call; of these, the failed call is the
  // one shown to write a log line.
  EXPECT_EQ(box.GetObjectIdsAtPoint(-1, 5), "");
  EXPECT_TRUE(control.sent.empty());
  EXPECT_EQ(box.GetObjectIdsAtPoint(5, 5), "");  // a plain "Success": nothing there
  control.fail = RecordingControl::Fail::Dispatch;
  EXPECT_EQ(box.GetObjectIdsAtPoint(5, 5), "");
  EXPECT_EQ(log.back(), "Could not get object under point error");
}

// On a subpage the move triggers a page update and a tree item refresh before the page is marked
// as modified. In the second setup, off the subpage and with savedTreeRefresh on, only the
// modified mark remains.
TEST_F(GeometryTest, StackingFollowsThePageAndIsRefusedForSeveralSelectedChildren) {
  page.subpage = true;
  box.MoveChildZLevel(2, CFlashContainer::ZDirection::Top);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"page update", "tree item", "modified"}));
  page.calls.clear();
  page.subpage = false;
  page.savedTreeRefresh = true;
  box.MoveChildZLevel(2, CFlashContainer::ZDirection::Down);
  EXPECT_EQ(page.calls, std::vector<std::string>{"modified"});
  // Throws away the requests of the two moves above, so the last check counts only the moves that
  // must be refused.
  Sent();
  box.m_selection = {1, 3};
  box.MoveChildZLevel(1, CFlashContainer::ZDirection::Top);
  page.document = false;
  // The selection is emptied so that the missing document is the sole reason for this second
  // refusal.
  box.m_selection.clear();
  box.MoveChildZLevel(1, CFlashContainer::ZDirection::Top);
  EXPECT_TRUE(Sent().empty());
}

// The last argument picks the layout, 0 for normal and 1 for rotated. A reset sets the place to -1
// and the size to 0, in the record and in the properties alike.
TEST_F(GeometryTest, ResettingAndWritingBackTheGeometryTouchesOneLayout) {
  mySWF& c1 = *box.Children()[0];
  box.WriteChildGeometryToProperties(c1, 0);
  EXPECT_EQ(Value(c1, "Root.Properties.PositionAndSize.Width"), "100");
  EXPECT_EQ(Value(c1, "Root.Properties.RotatedPositionAndSize.Width"), "0");
  box.ResetChildPosition(c1, 0);
  EXPECT_EQ(c1.Left, -1);
  EXPECT_EQ(c1.Width, 0);
  EXPECT_EQ(Value(c1, "Root.Properties.PositionAndSize.Top"), "-1");
  // Given another value first, because the field may already be -1 and the reset would then prove
  // nothing.
  c1.RotatedLeft = 4;
  box.ResetChildPosition(c1, 1);
  EXPECT_EQ(c1.RotatedLeft, -1);
  EXPECT_EQ(Value(c1, "Root.Properties.RotatedPositionAndSize.Height"), "0");
}

TEST_F(GeometryTest, WithSeveralSelectedTheFirstOnesMoveReachesTheCommonTree) {
  // First means first in the selection, not lowest ID: child 3 leads here.
  box.m_selection = {3, 1};
  std::unique_ptr<mySWF> source = MakeChild(0, false);
  box.m_pCommonTree.reset(source->PropertyRoot);  // the record gives its tree up
  // Cleared so that the box stays the only owner of the tree.
  source->PropertyRoot = nullptr;
  box.ChildMoved(3, 11, 12, 0);
  EXPECT_EQ(box.m_pCommonTree->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->GetValue(), "11");
  // Child 1 is second in the selection, so its move leaves the common tree at the 11 written by
  // child 3.
  box.ChildMoved(1, 21, 22, 0);
  EXPECT_EQ(box.m_pCommonTree->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->GetValue(), "11");
}

// Both kinds of failure make the setters return 0, but they log differently. After a Dispatch
// failure only the transform request's name is logged and the Z level call stays silent; after the
// other kind each operation adds its own message.
TEST_F(GeometryTest, FailedCallsReportNotDoneAndOtherFailuresAreLogged) {
  control.fail = RecordingControl::Fail::Dispatch;
  EXPECT_EQ(box.SetChildTransform(1, 0, 0), 0);
  EXPECT_EQ(box.SetChildZLevel(*box.Children()[0], "2"), 0);
  EXPECT_EQ(log, std::vector<std::string>{"Set_SWF_Transform_Change"});
  control.fail = RecordingControl::Fail::Other;
  log.clear();
  EXPECT_EQ(box.SetChildTransform(1, 0, 0), 0);
  EXPECT_EQ(box.SetChildZLevel(*box.Children()[0], "2"), 0);
  // The outgoing line is written before the call, so it appears in the log ahead of the failure
  // message.
  box.RequestChildTransform(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Set_SWF_Transform_Change", "Could not move swf with swfid 1 in the container",
                                      "Could not set the Z value for the object in the container",
                                      ">>>--> CONTAINER: Get_SWF_Transform ID = 1", "Could not select swf object"}));
  // Without an attached control the result is the same 0 as for a failed call.
  CFlashContainer detached(&app);
  EXPECT_EQ(detached.SetChildTransform(1, 0, 0), 0);
}

}  // namespace
