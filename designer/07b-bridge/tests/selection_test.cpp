/*
 * Drives the container's selection operations and compares the requests that reach the control,
 * the calls noted by the page, the log and the property trees. Tests either call the container
 * directly or go through the dialog's RunPingRequest, which passes a named request on to the same
 * operations. Sent() hands over the requests gathered so far and empties the record, so each check
 * covers only what came after the previous one. Scripted replies are used up in order, one for
 * each request, and must be queued before the call that needs them.
 */
#include <gtest/gtest.h>

#include <deque>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdlg.h"
#include "page_fixture.h"
#include "recording_control.h"

namespace {

class SelectionTest : public AttachedContainerTest {
 protected:
  SelectionTest() {
    box.m_bPageLoaded = 1;
    // Ids 1 and 3 are plain children and 2 is a reference, so id lists sent as text name them C1,
    // C3 and S2. A child's index in Children() is its id less one.
    for (int id : {1, 2, 3}) box.Children().push_back(MakeChild(id, id == 2));
  }
  // Builds the expected text of a request whose arguments are all numbers. Requests with string
  // arguments are written out in full in the tests.
  static std::string Call(const char* name, std::vector<std::string> numbers) {
    std::string out = std::string("<invoke name=\"") + name + "\" returntype=\"xml\"><arguments>";
    for (const std::string& n : numbers) out += "<number>" + n + "</number>";
    return out + "</arguments></invoke>";
  }
};

TEST_F(SelectionTest, ChildrenAndReferencesAreSelectedWithTheirOwnRequestsAndPasteAddsToTheSelection) {
  box.SelectChildObjects(1);
  box.SelectChildObjects(2);
  // No child has id 9, so this call adds nothing to the expected requests.
  box.SelectChildObjects(9);
  // The paste flag alone does not make a selection additive: more than one copied child is needed
  // as well. With a count of 2 both calls send the "Add" requests; with 1 the last call goes back
  // to a plain SelectChildObject.
  box.m_bPasteLoad = 1;
  app.copiedChildrenCount = 2;
  box.SelectChildObjects(1);
  box.SelectChildObjects(2);
  app.copiedChildrenCount = 1;
  box.SelectChildObjects(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Call("SelectChildObject", {"1", "1"}), Call("SelectSubPageObject", {"2"}),
                                              Call("AddChildIDToMultipleSelection", {"1"}),
                                              Call("AddSubPageIDToMultipleSelection", {"2"}),
                                              Call("SelectChildObject", {"1", "1"})}));
  EXPECT_EQ(log[0], ">>>--> CONTAINER: SelectChildObject ID = 1");
  EXPECT_EQ(log[2], ">>>--> CONTAINER: AddChildIDToMultipleSelection ID = 1");
}

TEST_F(SelectionTest, NoSelectionGoesOutDuringALiveUpdateAnEchoOrAPendingCommandProperty) {
  // Each blocking condition is set alone and cleared before the next, so none of the three calls
  // can be stopped by a condition left over from another.
  view.liveUpdateCount = 1;
  box.SelectChildObjects(1);
  view.liveUpdateCount = 0;
  box.m_bSuppressSelectionEcho = 1;
  box.SelectChildObjects(1);
  box.m_bSuppressSelectionEcho = 0;
  app.pendingCommandProperty = 1;
  box.SelectChildObjects(1);
  EXPECT_TRUE(Sent().empty());
}

// The keys given to the container: a press at the first selected child's
// corner in the layout shown, at the view's zoom.
TEST_F(SelectionTest, TheKeyboardGoesToTheContainerByAPressOnTheFirstSelectedChild) {
  // The plain and the rotated corners get different numbers, so the press shows which layout was
  // read. Child 3 lies at 30,60 in the plain layout and at 103,203 in the rotated one.
  for (const auto& owned : box.Children()) {
    mySWF& child = *owned;
    child.Left = 10 * child.SwfId;
    child.Top = 20 * child.SwfId;
    child.RotatedLeft = 100 + child.SwfId;
    child.RotatedTop = 200 + child.SwfId;
  }
  // The press lands one unit inside the corner, and that unit is added before the zoom is applied.
  // At 200 percent child 1 gives (10+1)*2 = 22 and (20+1)*2 = 42. At 33 percent 11 gives 3.63 and
  // 21 gives 6.93, cut to 3 and 6; adding the unit after scaling would give 4 and 7.
  const struct {
    const char* what;
    std::vector<int> selection;
    bool rotated, pasting;
    int zoom;
    int result;
    std::vector<std::string> calls;
  } cases[] = {
      {"one child", {3}, false, false, 100, 1, {"press 31,61"}},
      {"the rotated layout", {3}, true, false, 100, 1, {"press 104,204"}},
      {"twice the size", {1}, false, false, 200, 1, {"press 22,42"}},
      {"a third of the size, cut toward zero", {1}, false, false, 33, 1, {"press 3,6"}},
      {"several, the first", {3, 1}, false, false, 100, 1, {"press 31,61"}},
      {"while a paste loads", {3}, false, true, 100, 0, {}},
      {"nothing selected", {}, false, false, 100, 0, {}},
      {"a selected id of no child", {9}, false, false, 100, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box.m_selection = c.selection;
    page.rotated = c.rotated;
    page.zoom = c.zoom;
    box.m_bPasteLoad = c.pasting ? 1 : 0;
    // Both records are emptied before the call, so a row cannot pass or fail on what an earlier
    // row left behind.
    page.calls.clear();
    Sent();
    EXPECT_EQ(box.FocusSelectedChild(), c.result);
    EXPECT_EQ(page.calls, c.calls);
    // Nothing goes to the container itself (with nothing selected there
    // is nothing to clear).
    EXPECT_TRUE(Sent().empty());
  }
  // A page not loaded in its container takes no press.
  box.m_bPageLoaded = 0;
  // A valid selection and a cleared paste flag leave the unloaded page as the only reason to
  // refuse.
  box.m_selection = {1};
  box.m_bPasteLoad = 0;
  page.calls.clear();
  EXPECT_EQ(box.FocusSelectedChild(), 0);
  EXPECT_TRUE(page.calls.empty());
}

TEST_F(SelectionTest, UnselectingCarriesItsNumberFromPackageVersion2130001AndKeepsWhatWasSelected) {
  box.m_selection = {3, 2};
  // The replies are queued in pairs, because UnselectAllChildren first asks for the current
  // selection and then sends the unselect request. The selection is read first since it would be
  // gone afterwards.
  control.replies = {"<array><string>C3</string><string>S2</string></array>", "<string>Success</string>",
                     "<array><string>C3</string></array>", "<string>Success</string>"};
  app.controlPackageVersion = 2130001;
  box.UnselectAllChildren(1);
  // One below the limit the same call leaves its number out, so the request has an empty argument
  // list.
  app.controlPackageVersion = 2130000;
  box.UnselectAllChildren(1);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                "<invoke name=\"GetAllSelectedChildObjects\" returntype=\"xml\"><arguments></arguments></invoke>",
                Call("UnSelectAllChildren", {"1"}),
                "<invoke name=\"GetAllSelectedChildObjects\" returntype=\"xml\"><arguments></arguments></invoke>",
                Call("UnSelectAllChildren", {})}));
  // The second call read only C3, and that replaced the text saved by the first rather than being
  // added to it.
  EXPECT_EQ(box.m_strSelectionText, "C3;");
  // An empty selection and then an unloaded page are tried. Neither sends a request, not even the
  // question, and the saved text stays as it was.
  box.m_selection.clear();
  box.UnselectAllChildren(1);
  box.m_selection = {3};
  box.m_bPageLoaded = 0;
  box.UnselectAllChildren(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(box.m_strSelectionText, "C3;");
}

TEST_F(SelectionTest, SavedSelectionsAreSentBackAsCommaSeparatedIdTexts) {
  box.m_selection = {1};
  control.replies = {"<array><string>C4</string><string>S2</string></array>"};
  box.m_strSelectionText = box.GetAllSelectedChildObjects();
  EXPECT_EQ(box.m_strSelectionText, "C4;S2;");
  // Drops the GetAllSelectedChildObjects request, so the check below sees only what SelectIdList
  // sends.
  Sent();
  // The argument chooses the source. 3 sends the saved text, losing just its last semicolon, and
  // C4 goes out although there is no child 4. 0 builds the list from m_previousSelection with
  // commas, and 9 drops out because no child has that id. 1 takes m_selectionOrder.
  box.SelectIdList(3);
  box.m_previousSelection = {3, 9, 2};
  box.SelectIdList(0);
  box.m_selectionOrder = {1};
  box.SelectIdList(1);
  // An empty order list sends no request at all, which is why three requests are expected from
  // four calls.
  box.m_selectionOrder.clear();
  box.SelectIdList(1);
  const auto multiple = [](const char* list) {
    return std::string("<invoke name=\"SelectMultipleIDs\" returntype=\"xml\"><arguments><string>") + list +
           "</string></arguments></invoke>";
  };
  EXPECT_EQ(Sent(), (std::vector<std::string>{multiple("C4;S2"), multiple("C3,S2"), multiple("C1")}));
  EXPECT_EQ(log.back(), ">>>--> CONTAINER: SelectMultipleIDs: Page: Main ( C1 )");
}

TEST_F(SelectionTest, TabWrapsAroundTheChildrenAndStartsOnlyFromASelectedOne) {
  // No child has been selected yet, so there is no place to step from and nothing is sent.
  box.SelectNextChild();
  EXPECT_TRUE(Sent().empty());
  // From 3 the next child wraps to 1, the previous one wraps back to 3, and the one before that is
  // 2. Each step replaces the selection, so only 2 is left in it. Here SelectChildObject carries
  // the id alone, without the second number that SelectChildObjects adds.
  box.m_nLastSelectedId = 3;
  box.SelectNextChild();
  EXPECT_EQ(box.m_nLastSelectedId, 1);
  box.SelectPreviousChild();
  EXPECT_EQ(box.m_nLastSelectedId, 3);
  box.SelectPreviousChild();
  EXPECT_EQ(box.m_nLastSelectedId, 2);
  EXPECT_EQ(box.m_selection, std::vector<int>{2});
  EXPECT_EQ(Sent(), (std::vector<std::string>{Call("SelectChildObject", {"1"}), Call("SelectChildObject", {"3"}),
                                              Call("SelectSubPageObject", {"2"})}));
  // Each child reached shows its properties in the grid.
  EXPECT_EQ(page.calls, (std::vector<std::string>{"grid redrawn 1", "grid redrawn 3", "grid redrawn 2"}));
}

TEST_F(SelectionTest, ATreeEntrySelectsItsReferenceWhileThePageIsLoadedAndAlwaysShowsItsProperties) {
  int entry = 0;
  box.Children()[1]->TreeItem = &entry;
  box.SelectChildByTreeItem(&entry);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Call("SelectSubPageObject", {"2"})}));
  EXPECT_EQ(box.m_nLastSelectedId, 2);
  // Not loaded in its container: nothing sent, the grid still follows.
  box.m_bPageLoaded = 0;
  // Reset first, so that the 2 found below must come from this call and not from the earlier one.
  box.m_nLastSelectedId = -1;
  box.SelectChildByTreeItem(&entry);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(box.m_nLastSelectedId, 2);
  // An entry that belongs to no child redraws nothing, which leaves two redraws for three calls.
  int other = 0;
  box.SelectChildByTreeItem(&other);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"grid redrawn 2", "grid redrawn 2"}));
}

TEST_F(SelectionTest, TheGridShowsTheSelectionsPropertiesAndAControlWithoutHelpIsExplainedByItsSummary) {
  CProperty* root = box.Children()[0]->PropertyRoot;
  // Showing a child copies its ControlSummary value into the description of its root, but only
  // where the root has none. Child 3 has its own text and must keep it.
  root->AddChildProperty("ControlSummary", "ControlSummary", 1, 0)->SetValue("Turns the lights on and off.");
  box.Children()[2]->PropertyRoot->SetDescription("Its own help.");
  box.Children()[2]->PropertyRoot->AddChildProperty("ControlSummary", "ControlSummary", 1, 0)->SetValue("Other.");
  box.m_selection = {1, 3};
  box.ShowSelectionProperties(1, 1);  // several selected: only with singleOnly clear
  box.ShowSelectionProperties(-1, 0);
  EXPECT_TRUE(page.calls.empty());
  box.ShowSelectionProperties(1, 0);
  box.ShowSelectionProperties(3, 0);
  // An id without a child is skipped, while 0 stands for the page and does redraw the grid.
  box.ShowSelectionProperties(9, 0);
  box.ShowSelectionProperties(0, 0);  // the page
  EXPECT_EQ(page.calls, (std::vector<std::string>{"grid redrawn 1", "grid redrawn 3", "grid redrawn 0"}));
  EXPECT_EQ(root->GetDescription(), "Turns the lights on and off.");
  EXPECT_EQ(box.Children()[2]->PropertyRoot->GetDescription(), "Its own help.");
}

TEST_F(SelectionTest, ArrowMovesStepByTheGridAndStayInsideThePage) {
  mySWF& c1 = *box.Children()[0];
  c1.Left = 0, c1.Top = 10, c1.Width = 40, c1.Height = 20;
  mySWF& c3 = *box.Children()[2];
  c3.Left = 600, c3.Top = 460, c3.Width = 40, c3.Height = 20;  // right edge 640, bottom 480: the page's
  box.m_selection = {1, 3};
  app.snapToGrid = 1;
  app.gridX = 8;
  app.gridY = 4;
  // The id goes out twice, as the first and as the last number, around the position and size.
  const auto transform = [](int id, int x, int y, int w, int h) {
    return Call("Set_SWF_Transform_Change", {std::to_string(id), std::to_string(x), std::to_string(y),
                                             std::to_string(w), std::to_string(h), std::to_string(id)});
  };
  // With argument 0 a step is the grid's, 8 across and 4 down; with 1 it is a single unit. A child
  // that would leave the page is passed over while the other still moves: going right, 3 already
  // ends at 640, and going left, 1 is already at 0. The moves only send requests and leave the
  // stored positions alone, so the last step gives child 1 a top of 10-4 = 6, not 11-4 = 7.
  box.MoveSelectionRight(0);
  box.MoveSelectionLeft(0);
  box.MoveSelectionDown(1);
  box.MoveSelectionUp(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{transform(1, 8, 10, 40, 20), transform(3, 592, 460, 40, 20),
                                              transform(1, 0, 11, 40, 20), transform(1, 0, 6, 40, 20),
                                              transform(3, 600, 456, 40, 20)}));
  // With this flag set, the move that sent a request for child 1 above sends none.
  box.m_bArrowKeysReady = 1;
  box.MoveSelectionRight(0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SelectionTest, TheSummaryKeepsSharedRowsAndMarksTheOnesThatDiffer) {
  mySWF& a = *box.Children()[0];
  mySWF& b = *box.Children()[2];
  a.Name = "Lights", b.Name = "Blinds";
  const auto row = [](mySWF& r, const char* name, int kind, const char* value) {
    CProperty* p = r.PropertyRoot->AddChildProperty(name, name, kind, 0);
    p->SetValue(value);
  };
  row(a, "Text", 1, "On"), row(b, "Text", 1, "Up");
  // Rows of kind 17 are compared without the percent sign, so "50%" and "50" count as the same
  // value.
  row(a, "Level", 17, "50%"), row(b, "Level", 17, "50");
  row(a, "OnlyA", 1, "x");
  row(a, "ControlJoin", 1, "10"), row(b, "ControlJoin", 1, "11");
  // The ids are assigned after the rows have been added, so that the new rows are covered too.
  a.AssignUniquePropId(a.PropertyRoot);
  b.AssignUniquePropId(b.PropertyRoot);

  box.m_selection = {1};
  // One call merges one child. The count in the title comes from m_selection, and the name is that
  // of the child merged last, so the summary grows by calling this once for each selected id.
  box.BuildSelectionSummary(1, 1, -1);
  ASSERT_TRUE(box.m_pCommonTree);
  EXPECT_EQ(box.m_pCommonTree->GetName(), "1 Selected (last = Lights)");
  EXPECT_EQ(box.m_strSummaryJoinOwner, "Lights");  // its tree has the join
  box.m_selection = {1, 3};
  box.BuildSelectionSummary(3, 1, -1);
  // The pointer is taken after the last build and used until DeleteSelectionSummary, after which
  // it must not be touched.
  CProperty* summary = box.m_pCommonTree.get();
  EXPECT_EQ(summary->GetName(), "2 Selected (last = Blinds)");
  EXPECT_TRUE(summary->FindPropertyByDisplayName("Text")->IsValuesDiffer());
  EXPECT_FALSE(summary->FindPropertyByDisplayName("Level")->IsValuesDiffer());
  EXPECT_FALSE(summary->FindPropertyByDisplayName("OnlyA"));
  EXPECT_FALSE(summary->FindPropertyByDisplayName("ControlJoin"));  // joins of another child leave the summary
  EXPECT_TRUE(summary->FindPropertyByDisplayName("Properties"));    // a group both share stays

  // Both children now hold "On". Mode 0 compares the rows again, so the mark is taken off as well
  // as put on.
  b.PropertyRoot->FindPropertyByDisplayName("Text")->SetValue("On");
  box.ApplySummaryChange(nullptr, &b, 0);
  EXPECT_FALSE(summary->FindPropertyByDisplayName("Text")->IsValuesDiffer());
  box.DeleteSelectionSummary();
  EXPECT_FALSE(box.m_pCommonTree);
}

TEST_F(SelectionTest, EchoedRequestsReachTheSelectionOperations) {
  CFlashDlg dialog(&box);
  box.m_strSelectionText = "C1;C3;";
  // The dialog passes the saved text to the page, which makes the selection; no request goes to
  // the control for this one.
  EXPECT_EQ(dialog.RunPingRequest("ReSelectSwfs", 101), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"select C1;C3;"});
  EXPECT_EQ(dialog.RunPingRequest("SelectChildObject", 3), 1);
  // The number 0 picks the previous selection as the source of the list, as SelectIdList(0) does,
  // so S2 is sent.
  box.m_previousSelection = {2};
  EXPECT_EQ(dialog.RunPingRequest("MultiSelectChildObjects", 0), 1);
  EXPECT_EQ(dialog.RunPingRequest("SelectObjectInGroup", 2), 1);
  // There is no child 8, so the request is refused with 0 and sends nothing.
  EXPECT_EQ(dialog.RunPingRequest("SelectObjectInGroup", 8), 0);
  EXPECT_EQ(
      Sent(),
      (std::vector<std::string>{
          Call("SelectChildObject", {"3", "1"}),
          "<invoke name=\"SelectMultipleIDs\" returntype=\"xml\"><arguments><string>S2</string></arguments></invoke>",
          "<invoke name=\"SetChildInMultiSelectionOn\" returntype=\"xml\"><arguments><string>S2</string>"
          "</arguments></invoke>"}));
  // This is the sending half of the round trip: it stores the text and sends a Ping with the name
  // and number 101 that were run through the dialog at the start of this test.
  box.ReSelectSwfs(1, "C2;");
  EXPECT_EQ(box.m_strSelectionText, "C2;");
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"Ping\" returntype=\"xml\"><arguments><string>ReSelectSwfs"
                                             "</string><number>101</number></arguments></invoke>"});
}

TEST_F(SelectionTest, TheCommonPropertiesPingMergesTheSummaryForTheChildPickedInAGroupOrElseTheLastSelected) {
  CFlashDlg dialog(&box);
  mySWF& a = *box.Children()[0];
  mySWF& c = *box.Children()[2];
  a.Name = "Lights", c.Name = "Blinds";
  // Gives child 1 a Left that child 3 does not share, so the row stays marked whichever of the two
  // is merged last.
  a.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->SetValue("40");
  box.m_selection = {1, 3};
  const std::string group =
      "<invoke name=\"GetSelectedObjectInGroup\" returntype=\"xml\"><arguments></arguments></invoke>";
  const std::string all =
      "<invoke name=\"GetAllSelectedChildObjects\" returntype=\"xml\"><arguments></arguments></invoke>";
  struct Case {
    std::deque<CString> replies;
    std::vector<std::string> sent;
    const char* title;
  };
  const Case cases[] = {
      // Nothing picked inside a group: the last selected id, marked.
      {{"", "<array><string>C1</string><string>C3</string></array>"},
       {group, all,
        "<invoke name=\"SetChildInMultiSelectionOn\" returntype=\"xml\"><arguments><string>C3</string></arguments>"
        "</invoke>"},
       "2 Selected (last = Blinds)"},
      // A child picked inside a group is the one merged.
      {{"<string>C1</string>"}, {group}, "2 Selected (last = Lights)"},
  };
  for (const Case& each : cases) {
    // The selection's report merged every child before it pinged.
    box.DeleteSelectionSummary();
    // The summary is rebuilt for each case and ends with child 3, so the title "Lights" in the
    // second case can come only from the ping merging child 1 again.
    box.BuildSelectionSummary(1, 0, -1);
    box.BuildSelectionSummary(3, 0, -1);
    page.calls.clear();
    control.replies = each.replies;
    // The build number has to rise even where the title stays the same, as in the first case; that
    // is the proof that a merge took place.
    const int before = box.SelectionSummaryBuild();
    EXPECT_EQ(dialog.RunPingRequest("DisplayCommonProperties", 0), 1);
    EXPECT_EQ(Sent(), each.sent);
    ASSERT_TRUE(box.SelectionSummary());
    EXPECT_EQ(box.SelectionSummary()->GetName(), each.title);
    EXPECT_GT(box.SelectionSummaryBuild(), before);
    // The view is told, so that the grid shows the summary.
    EXPECT_EQ(page.calls, std::vector<std::string>{"page changed"});
    EXPECT_TRUE(box.SelectionSummary()->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->IsValuesDiffer());
  }
  // Nothing selected: no summary, nothing told.
  box.DeleteSelectionSummary();
  // The ping still returns 1, as the request was handled, but it builds no summary and the page
  // hears nothing.
  box.m_selection.clear();
  page.calls.clear();
  control.replies = {""};
  EXPECT_EQ(dialog.RunPingRequest("DisplayCommonProperties", 0), 1);
  EXPECT_FALSE(box.SelectionSummary());
  EXPECT_TRUE(page.calls.empty());
}

TEST_F(SelectionTest, TheSummaryIsRefreshedFromTheChildrenAndHandsOnOpenStatesAndSynchroniseMarks) {
  mySWF& a = *box.Children()[0];
  mySWF& c = *box.Children()[2];
  const CString left = "Root.Properties.PositionAndSize.Left", top = "Root.Properties.PositionAndSize.Top";
  a.PropertyRoot->FindPropertyByKey(left, 0)->SetValue("40");
  c.PropertyRoot->FindPropertyByKey(left, 0)->SetValue("40");
  box.m_selection = {1, 3};
  box.BuildSelectionSummary(1, 0, -1);
  box.BuildSelectionSummary(3, 0, -1);
  // The refresh changes the rows of this summary in place, so the pointer stays good for the
  // checks that follow.
  CProperty* summary = box.SelectionSummary();
  ASSERT_TRUE(summary);
  EXPECT_FALSE(summary->FindPropertyByKey(left, 0)->IsValuesDiffer());
  // The children change outside the summary (an undo): the refresh takes
  // the record's values and marks what the other does not share.
  c.PropertyRoot->FindPropertyByKey(left, 0)->SetValue("70");
  // Left now differs, 70 against 40, while Top is 5 in both. The refresh must bring in both new
  // values but mark only Left.
  c.PropertyRoot->FindPropertyByKey(top, 0)->SetValue("5");
  a.PropertyRoot->FindPropertyByKey(top, 0)->SetValue("5");
  EXPECT_EQ(box.RefreshSelection(nullptr, &c, 0, 0), 1);
  EXPECT_EQ(summary->FindPropertyByKey(left, 0)->GetValue(), "70");
  EXPECT_TRUE(summary->FindPropertyByKey(left, 0)->IsValuesDiffer());
  EXPECT_EQ(summary->FindPropertyByKey(top, 0)->GetValue(), "5");
  EXPECT_FALSE(summary->FindPropertyByKey(top, 0)->IsValuesDiffer());
  // Without a record there are no values to take, and the refresh answers 0.
  EXPECT_EQ(box.RefreshSelection(nullptr, nullptr, 0, 0), 0);
  // Mode 1 of the change: a summary group closed in the grid closes the
  // child's group of its key.
  CProperty* group = summary->FindPropertyByKey("Root.Properties.PositionAndSize", 0);
  // Only the child passed in follows the closed group; the other selected child keeps its own
  // open.
  group->SetExpanded(FALSE);
  box.ApplySummaryChange(group, &c, 1);
  EXPECT_FALSE(c.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize", 0)->IsExpanded());
  EXPECT_TRUE(a.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize", 0)->IsExpanded());
  // Mode 1 of the refresh: the record's row takes the synchronise mark.
  CProperty* row = summary->FindPropertyByKey(top, 0);
  // The mark is handed to the record alone, so child 3 must stay without it.
  row->SetSynchronized(TRUE);
  EXPECT_EQ(box.RefreshSelection(row, &a, 1, 0), 1);
  EXPECT_TRUE(a.PropertyRoot->FindPropertyByKey(top, 0)->IsSynchronized());
  EXPECT_FALSE(c.PropertyRoot->FindPropertyByKey(top, 0)->IsSynchronized());
  // A single selection has no summary to refresh.
  box.m_selection = {1};
  // The answer is 0 even though the record is a valid child, because the selection holds just one
  // id.
  EXPECT_EQ(box.RefreshSelection(nullptr, &a, 0, 0), 0);
}

}  // namespace
