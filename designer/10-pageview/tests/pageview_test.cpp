// The page view without a window: coordinates, selection, the tools driven
// by synthetic mouse events, the commands, undo and redo restoring the page
// byte for byte, painting and export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "qvdocument/toolsession.h"
#include "qvdemoproject/demoproject.h"
#include "pageview_fixture.h"
#include "qvmodel/unknown.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/subobject.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"

namespace {

// ---- Coordinates and snapping ----------------------------------------------------------------

TEST_F(PageViewTest, ZoomMapsClientPointsToPagePoints) {
  view->SetZoom(2);
  CPoint p(100, 100);
  view->ClientToDoc(p);
  EXPECT_EQ(p, CPoint(50, 50));
  CRect r(10, 10, 20, 30);
  view->DocToClient(r);
  EXPECT_EQ(r, CRect(20, 20, 40, 60));
  view->SetScrollPosition(CPoint(40, 0));
  p = CPoint(0, 0);
  view->ClientToDoc(p);
  EXPECT_EQ(p, CPoint(20, 0));
}

TEST_F(PageViewTest, ScrollSizeFollowsTheZoom) {
  page->SetPageSize(801, 600);
  const struct {
    int zoom;
    CSize size;
  } cases[] = {{1, CSize(801, 600)},  {2, CSize(1602, 1200)}, {4, CSize(3204, 2400)},
               {-2, CSize(400, 300)}, {-4, CSize(200, 150)},  {3, CSize(801, 600)}};
  for (const auto& c : cases) {
    view->SetZoom(c.zoom);
    EXPECT_EQ(view->GetScrollSize(), c.size) << c.zoom;
  }
}

TEST_F(PageViewTest, SnapRoundsToTheNearestGridPoint) {
  CPoint out(-1, -1);
  const struct {
    int x;
    int expected;
  } cases[] = {{7, 0}, {8, 16}, {-5, 0}, {24, 32}, {23, 16}, {-8, 0}, {-20, -16}};
  for (const auto& c : cases) {
    ASSERT_TRUE(view->SnapTopLeft(CRect(c.x, 0, c.x, 0), out));
    EXPECT_EQ(out.x, c.expected) << c.x;
  }
  page->GetPageData()->m_nGridX = 0;
  out = CPoint(-1, -1);
  EXPECT_FALSE(view->SnapTopLeft(CRect(7, 7, 7, 7), out));
  EXPECT_EQ(out, CPoint(-1, -1));
}

// ---- Selection and hit tests ---------------------------------------------------------------------

TEST_F(PageViewTest, HitTestFindsTheTopmostObjectNearThePoint) {
  CDrawObj* back = Add(2, 10, 10, 200, 200);
  CDrawObj* front = Add(20, 50, 50, 100, 100);
  EXPECT_EQ(view->HitTest(CPoint(60, 60)), front);
  EXPECT_EQ(view->HitTest(CPoint(150, 150)), back);
  EXPECT_EQ(view->HitTest(CPoint(203, 150)), back);  // within the 8 by 8 box
  EXPECT_EQ(view->HitTest(CPoint(300, 300)), nullptr);
}

// The selected object under the pointer: the topmost selected one, a
// hidden one passed over for the one below it, an unselected one never.
TEST_F(PageViewTest, TheSelectedObjectUnderThePointerPassesOverAHiddenOne) {
  CDrawObj* back = Add(2, 10, 10, 200, 200);
  CDrawObj* middle = Add(20, 40, 40, 120, 120);
  CDrawObj* front = Add(20, 50, 50, 100, 100);
  view->SelectDrawObj(back, FALSE);
  view->SelectDrawObj(front, TRUE);
  EXPECT_EQ(view->SelectedObjectAt(CPoint(60, 60)), front);
  EXPECT_EQ(view->SelectedObjectAt(CPoint(110, 110)), back) << "the unselected middle object is passed over";
  page->SetObjectShown(front, FALSE);
  EXPECT_EQ(view->SelectedObjectAt(CPoint(60, 60)), back);
  EXPECT_EQ(view->HitTest(CPoint(60, 60)), middle);
  page->SetObjectShown(back, FALSE);
  EXPECT_EQ(view->SelectedObjectAt(CPoint(60, 60)), nullptr);
}

// A subpage reference made not pickable is passed over: a click picks the
// object below it or nothing, the rubber band, Select All and the step to
// the next object leave it out, the selected object under the pointer is
// never it and it cannot join the selection; made pickable again it is
// picked as before.
TEST_F(PageViewTest, AReferenceThatIsNotPickableLetsTheObjectsBelowItBePicked) {
  CDrawObj* below = Add(20, 50, 50, 100, 100);
  CPrjItem* keypad = document->CreatePageItem("Keypad", TRUE);
  keypad->SetPageSize(200, 200);
  CSubObject* reference = page->AddSubpageReference(keypad, 10, 10, nullptr);
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(page->GetView(), view.get());
  const int steps = Steps();
  auto click = [&](CPoint at) {
    view->OnLButtonDown(0, at);
    view->OnLButtonUp(0, at);
    return view->GetSelectedObjects();
  };
  using Objects = std::vector<CDrawObj*>;
  EXPECT_EQ(click(CPoint(60, 60)), Objects({reference}));
  CObList list;
  list.AddTail(reference);
  ASSERT_EQ(page->SetSubpageReferencesPickable(list, FALSE), 1);
  EXPECT_TRUE(view->GetSelectedObjects().empty()) << "it left the selection";
  EXPECT_EQ(view->HitTest(CPoint(60, 60)), below);
  EXPECT_EQ(click(CPoint(60, 60)), Objects({below}));
  EXPECT_EQ(view->SelectedObjectAt(CPoint(60, 60)), below);
  EXPECT_EQ(click(CPoint(150, 150)), Objects{}) << "only the reference is there";
  Drag(CPoint(0, 0), CPoint(300, 300));
  EXPECT_EQ(view->GetSelectedObjects(), Objects({below}));
  view->SelectDrawObj(reference, TRUE);
  EXPECT_EQ(view->GetSelectedObjects(), Objects({below}));
  // Select All and the step to the next object leave it out too.
  ASSERT_TRUE(view->SelectAll());
  EXPECT_EQ(view->GetSelectedObjects(), Objects({below}));
  view->SelectNextObject(TRUE);
  EXPECT_EQ(view->GetSelectedObjects(), Objects({below})) << "the only other object is the one to go to";
  ASSERT_EQ(page->SetSubpageReferencesPickable(list, TRUE), 1);
  EXPECT_EQ(click(CPoint(150, 150)), Objects({reference}));
  EXPECT_EQ(Steps(), steps) << "the switch leaves no undo step";
}

TEST_F(PageViewTest, ClickSelectsShiftClickTogglesAndEmptyCanvasClears) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  view->OnLButtonDown(0, CPoint(20, 20));
  view->OnLButtonUp(0, CPoint(20, 20));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({a}));
  EXPECT_EQ(Steps(), 0);  // a click without moving leaves no step
  view->OnLButtonDown(kMkShift, CPoint(120, 20));
  view->OnLButtonUp(kMkShift, CPoint(120, 20));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({a, b}));
  view->OnLButtonDown(kMkShift, CPoint(20, 20));
  view->OnLButtonUp(kMkShift, CPoint(20, 20));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({b}));
  view->OnLButtonDown(0, CPoint(400, 400));
  view->OnLButtonUp(0, CPoint(400, 400));
  EXPECT_TRUE(view->GetSelectedObjects().empty());
}

TEST_F(PageViewTest, RubberBandSelectsWhatItTouchesAndWholeGroups) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  CDrawObj* c = Add(20, 300, 300, 360, 360);
  CDrawObj* d = Add(20, 400, 400, 460, 460);
  page->CreateGroup({c, d});
  Drag(CPoint(0, 0), CPoint(70, 70));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({a}));
  EXPECT_TRUE(view->GetRubberBand().IsRectEmpty());
  // Shift keeps the selection; touching one member brings the group.
  Drag(CPoint(290, 290), CPoint(310, 310), kMkShift);
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({a, c, d}));
  (void)b;
  EXPECT_EQ(Steps(), 0);
}

// ---- Moving and resizing ---------------------------------------------------------------------------

TEST_F(PageViewTest, DragMovesTheSelectionAsOneUndoStep) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  const std::vector<BYTE> before = Bytes();
  Drag(CPoint(20, 20), CPoint(120, 70), kMkLButton);
  EXPECT_EQ(a->GetPosition(), CRect(110, 60, 160, 110));
  ASSERT_EQ(Steps(), 1);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), ACTION_MOVE_OBJECTS);
  const std::vector<BYTE> after = Bytes();
  ASSERT_TRUE(view->OnCommand(kCmdUndo));
  EXPECT_EQ(Bytes(), before);
  ASSERT_TRUE(view->OnCommand(kCmdRedo));
  EXPECT_EQ(Bytes(), after);
}

TEST_F(PageViewTest, MovesOfOnePixelStayInTheDeadZone) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  view->OnLButtonDown(kMkLButton, CPoint(20, 20));
  view->OnMouseMove(kMkLButton, CPoint(21, 20));
  EXPECT_EQ(a->GetPosition(), CRect(10, 10, 60, 60));
  view->OnMouseMove(kMkLButton, CPoint(22, 20));
  EXPECT_EQ(a->GetPosition(), CRect(12, 10, 62, 60));
  view->OnLButtonUp(kMkLButton, CPoint(22, 20));
}

TEST_F(PageViewTest, DragWithSnapPutsTheObjectOnTheGrid) {
  page->SetSnapToGrid(1);
  CDrawObj* a = Add(20, 16, 16, 64, 64);
  Drag(CPoint(20, 20), CPoint(77, 53), kMkLButton);
  EXPECT_EQ(a->GetPosition().left % 16, 0);
  EXPECT_EQ(a->GetPosition().top % 16, 0);
  EXPECT_EQ(a->GetPosition().Width(), 48);
  EXPECT_NE(a->GetPosition().TopLeft(), CPoint(16, 16));
}

TEST_F(PageViewTest, ResizeByTheBottomRightHandleSnapsBothCorners) {
  page->SetSnapToGrid(1);
  CDrawObj* a = Add(20, 32, 32, 96, 96);
  view->SelectDrawObj(a, FALSE);
  const std::vector<BYTE> before = Bytes();
  Drag(CPoint(96, 96), CPoint(139, 125), kMkLButton);
  const CRect r = a->GetPosition();
  EXPECT_EQ(r.TopLeft(), CPoint(32, 32));
  EXPECT_EQ(r.right % 16, 0);
  EXPECT_EQ(r.bottom % 16, 0);
  EXPECT_GT(r.right, 96);
  ASSERT_EQ(Steps(), 1);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), ACTION_RESIZE_OBJECT);
  view->Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewTest, AnUndoDuringAResizeKeepsTheObjectTheDragHolds) {
  CDrawObj* a = Add(20, 32, 32, 96, 96);
  view->SelectDrawObj(a, FALSE);
  Drag(CPoint(96, 96), CPoint(120, 120), kMkLButton);
  ASSERT_EQ(Steps(), 1);
  // A second resize starts, and Ctrl+Z comes while the button is still
  // down: the first resize is undone on the same object.
  view->SelectDrawObj(a, FALSE);
  view->OnLButtonDown(kMkLButton, CPoint(120, 120));
  view->OnMouseMove(kMkLButton, CPoint(130, 130));
  CSelectTool* tool = CSelectTool::GetSelectTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->m_pResizeObj, a);
  view->OnKeyDown('Z', TRUE, FALSE, FALSE);
  ASSERT_EQ(Objects(), std::vector<CDrawObj*>{a});
  EXPECT_EQ(a->GetPosition(), CRect(32, 32, 96, 96));
  EXPECT_EQ(tool->m_pResizeObj, a);
  // The rest of the drag sizes the object again and is one step.
  view->OnMouseMove(kMkLButton, CPoint(140, 140));
  view->OnLButtonUp(kMkLButton, CPoint(140, 140));
  EXPECT_EQ(a->GetResizeTracking(), 0);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(view->UpdateCommand(kCmdUndo).text, "&Undo Resize Object\tCtrl+Z");
}

TEST_F(PageViewTest, AGroupStopsBeforeThePageEdge) {
  CDrawObj* a = Add(20, 20, 20, 60, 60);
  CDrawObj* b = Add(20, 80, 20, 120, 60);
  page->CreateGroup({a, b});
  Drag(CPoint(30, 30), CPoint(0, 30), kMkLButton);
  EXPECT_GT(page->GetGroupBounds(a->GetGroupId()).left, 0);
  EXPECT_GT(a->GetPosition().left, 0);
}

// Dragging a grouped object marks every group of the page as moved; a
// drag of ungrouped objects leaves the marks alone.
TEST_F(PageViewTest, MovingAGroupMarksThePagesGroupsAsMoved) {
  CDrawObj* a = Add(20, 20, 20, 60, 60);
  CDrawObj* b = Add(20, 80, 20, 120, 60);
  CDrawObj* c = Add(20, 20, 120, 60, 160);
  CDrawObj* d = Add(20, 80, 120, 120, 160);
  CDrawObj* loose = Add(20, 200, 200, 240, 240);
  CGroup* first = page->CreateGroup({a, b});
  CGroup* second = page->CreateGroup({c, d});
  ASSERT_TRUE(first && second);
  page->SetGroupsMovedFlag(FALSE);
  Drag(CPoint(210, 210), CPoint(260, 210), kMkLButton);
  EXPECT_EQ(loose->GetPosition().left, 250);
  EXPECT_FALSE(first->GetMovedFlag());
  EXPECT_FALSE(second->GetMovedFlag());
  Drag(CPoint(30, 30), CPoint(50, 30), kMkLButton);
  EXPECT_EQ(a->GetPosition().left, 40);
  EXPECT_TRUE(first->GetMovedFlag());
  EXPECT_TRUE(second->GetMovedFlag());
}

// ---- The insertion tool ----------------------------------------------------------------------------

TEST_F(PageViewTest, InsertionToolDrawsAButtonAsOneStep) {
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->OnCommand(kCmdToolButton));
  EXPECT_EQ(view->GetCurrentToolKind(), kToolPanelButton);
  Drag(CPoint(40, 40), CPoint(140, 90));
  ASSERT_EQ(Objects().size(), 1u);
  CDrawObj* button = Objects()[0];
  EXPECT_EQ(button->GetClassID(), 20);
  EXPECT_EQ(button->GetPosition(), CRect(40, 40, 140, 90));
  EXPECT_EQ(view->GetSelectedObjects(), Objects());
  ASSERT_EQ(Steps(), 1);
  EXPECT_EQ(view->UpdateCommand(kCmdUndo).text, "&Undo Draw Object\tCtrl+Z");
  // The pointer moved: the insertion kind stays for the next object.
  EXPECT_EQ(view->GetCurrentToolKind(), kToolPanelButton);
  const std::vector<BYTE> after = Bytes();
  view->Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(Objects().empty());
  EXPECT_TRUE(view->GetSelectedObjects().empty());
  view->Redo();
  EXPECT_EQ(Bytes(), after);
  EXPECT_EQ(Objects(), std::vector<CDrawObj*>{button});  // the same object back
}

TEST_F(PageViewTest, AClickWithAnInsertionToolSelectsInstead) {
  CDrawObj* border = Add(2, 10, 10, 200, 200);
  view->OnCommand(kCmdToolBorder);
  view->OnLButtonDown(0, CPoint(50, 50));
  view->OnLButtonUp(0, CPoint(53, 52));
  EXPECT_EQ(Objects(), std::vector<CDrawObj*>({border}));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({border}));
  EXPECT_EQ(Steps(), 0);
}

TEST_F(PageViewTest, InsertionKeepsAnEightPixelDragAndDropsASevenPixelOne) {
  view->OnCommand(kCmdToolText);
  Drag(CPoint(100, 100), CPoint(108, 103));
  EXPECT_EQ(Objects().size(), 1u);
  view->SetCurrentToolKind(kToolText);
  Drag(CPoint(300, 300), CPoint(307, 307));
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(PageViewTest, RevertToSelectEndsTheInsertionKind) {
  view->SetRevertToSelect(TRUE);
  view->OnCommand(kCmdToolButton);
  Drag(CPoint(40, 40), CPoint(140, 90));
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);
}

// Two projects of different panels open at once: each view's tool commands
// choose the kinds of its own project's panel, whichever panel is current.
// On the panel of code 1 the button, gauge and slider commands choose the
// plain kinds; on the other panel the panel kinds.
TEST_F(PageViewTest, EachProjectsToolCommandsFollowItsOwnPanel) {
  CPrjDoc single;
  single.UseProjectContext(&context);
  ASSERT_TRUE(single.NewProjectOfType(CString(dir.file("single.qvp").c_str()), "TPS-100"));
  CPrjItem* singlePage = single.CreatePageItem("Single", FALSE);
  ASSERT_NE(singlePage, nullptr);
  CPageView singleView(&single, singlePage);
  struct Case {
    UINT command;
    int singleKind;  // on the panel of code 1
    int panelKind;   // on the view's own QLT-5000 project
  } const cases[] = {
      {kCmdToolButton, kToolButton, kToolPanelButton},
      {kCmdToolGauge, kToolGauge, kToolPanelGauge},
      {kCmdToolSlider, kToolSlider, kToolPanelSlider},
      {kCmdToolText, kToolText, kToolText},
  };
  for (const char* current : {kPanel, "TPS-100"}) {
    ASSERT_EQ(pnlSetCurrentPanelType(current), PNL_OK);
    for (const Case& c : cases) {
      EXPECT_EQ(ToolKindForCommand(c.command, &single), c.singleKind) << current << " " << c.command;
      EXPECT_EQ(ToolKindForCommand(c.command, document.get()), c.panelKind) << current << " " << c.command;
    }
    ASSERT_TRUE(singleView.OnCommand(kCmdToolButton));
    EXPECT_EQ(singleView.GetCurrentToolKind(), kToolButton) << current;
    ASSERT_TRUE(view->OnCommand(kCmdToolButton));
    EXPECT_EQ(view->GetCurrentToolKind(), kToolPanelButton) << current;
  }
  ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
}

// The tool is the choice of the frame that shows the view: two views of
// one frame share it, a view of another frame keeps its own, and a view
// without a frame keeps a choice of its own.
TEST_F(PageViewTest, TheToolChosenInOneFrameIsNotTheToolOfAnother) {
  struct Frame : IPageViewHost {
    CToolChoice* GetToolChoice() override { return &choice; }
    CToolChoice choice;
  } first, second;
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_NE(other, nullptr);
  other->SetPageSize(640, 480);
  CPageView sameFrame(document.get(), other, &first);
  CPageView otherFrame(document.get(), other, &second);
  CPageView alone(document.get(), other);
  view->SetHost(&first);
  ASSERT_TRUE(view->OnCommand(kCmdToolButton));
  EXPECT_EQ(first.choice.kind, kToolPanelButton);
  EXPECT_EQ(sameFrame.GetCurrentToolKind(), kToolPanelButton);
  EXPECT_EQ(otherFrame.GetCurrentToolKind(), kToolSelect);
  EXPECT_EQ(alone.GetCurrentToolKind(), kToolSelect);
  // Revert-to-select is the frame's too: the drag in the first frame ends
  // its tool, the second frame's stays.
  otherFrame.SetCurrentToolKind(kToolButton);
  view->SetRevertToSelect(TRUE);
  EXPECT_FALSE(otherFrame.GetRevertToSelect());
  Drag(CPoint(40, 40), CPoint(140, 90));
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_EQ(first.choice.kind, kToolSelect);
  EXPECT_EQ(otherFrame.GetCurrentToolKind(), kToolButton);
  view->SetHost(nullptr);
}

// ---- Every kind of edit: one step, undo gives the page back byte for byte --------------------------

TEST_F(PageViewTest, EveryEditIsOneStepThatUndoesAndRedoesExactly) {
  struct Case {
    const char* name;
    std::function<void()> select;
    std::function<BOOL()> edit;
    int type;
  };
  std::vector<CDrawObj*> objects;
  auto selectFirst = [&] { view->SelectDrawObj(Objects()[0], FALSE); };
  auto selectTwo = [&] {
    view->SelectDrawObj(Objects()[0], FALSE);
    view->SelectDrawObj(Objects()[1], TRUE);
  };
  const std::vector<Case> cases = {
      {"move right 4", selectFirst, [&] { return view->OnCommand(kCmdMoveRight4); }, ACTION_MOVE_OBJECTS},
      {"move up 1", selectFirst, [&] { return view->OnCommand(kCmdMoveUp1); }, ACTION_MOVE_OBJECTS},
      {"widen 4", selectFirst, [&] { return view->OnCommand(kCmdWiden4); }, ACTION_RESIZE_OBJECT},
      {"shorten 1", selectFirst, [&] { return view->OnCommand(kCmdShorten1); }, ACTION_RESIZE_OBJECT},
      {"delete", selectTwo, [&] { return view->OnCommand(kCmdDelete); }, ACTION_DELETE_OBJECTS},
      {"cut", selectFirst, [&] { return view->OnCommand(kCmdCut); }, ACTION_DELETE_OBJECTS},
      {"align left", selectTwo, [&] { return view->OnCommand(kCmdAlignLeft); }, ACTION_ALIGN_LEFT},
      {"align bottom", selectTwo, [&] { return view->OnCommand(kCmdAlignBottom); }, 51},
      {"same size", selectTwo, [&] { return view->OnCommand(kCmdSameSize); }, ACTION_SAME_SIZE},
      {"centre horizontally", selectFirst, [&] { return view->OnCommand(kCmdCenterHorizontal); }, 60},
      {"to back", [&] { view->SelectDrawObj(Objects()[2], FALSE); }, [&] { return view->OnCommand(kCmdMoveToBack); },
       ACTION_MOVE_TO_BACK},
      {"to front", selectFirst, [&] { return view->OnCommand(kCmdMoveToFront); }, ACTION_MOVE_TO_FRONT},
      {"lock", selectFirst, [&] { return view->OnCommand(kCmdLockPosition); }, ACTION_LOCK_POSITION},
      {"bold", selectFirst, [&] { return view->ToggleSelectionFontStyle(0); }, 26},
      {"font size", selectFirst, [&] { return view->SetSelectionFontSize(24); }, ACTION_FONT_SIZE},
      {"font face through the format operation", selectFirst,
       [&] {
         LOGFONTA face{};
         std::strcpy(face.lfFaceName, "Liberation Serif");
         view->ApplyTextFormat(2, 0, reinterpret_cast<std::intptr_t>(&face), 0);
         return TRUE;
       },
       ACTION_FONT},
      {"font size through the format operation", selectFirst,
       [&] {
         view->ApplyTextFormat(3, 0, 36, 0);
         return TRUE;
       },
       ACTION_FONT_SIZE},
      {"italics through the format operation", selectFirst,
       [&] {
         view->ApplyTextFormat(5, 0, 0, 0);
         return TRUE;
       },
       27},
      {"toggle behaviour", selectFirst, [&] { return view->SetSimFeedbackType(2); }, ACTION_SIM_FEEDBACK},
      {"show active", selectFirst, [&] { return view->OnCommand(kCmdShowActive); }, ACTION_SHOW_STATE},
      {"grid", [] {}, [&] { return view->OnCommand(kCmdToggleGrid); }, ACTION_DISPLAY_GRID},
      {"snap", [] {}, [&] { return view->OnCommand(kCmdToggleSnap); }, ACTION_SNAP_TO_GRID},
      {"snap back", [&] { Objects()[0]->MoveToRect(CRect(600, 10, 700, 60)); },
       [&] { return view->OnCommand(kCmdSnapBack); }, ACTION_SNAP_BACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->ClearSelection();
    page->ReleaseObjects();
    page->FreeUndoHistory();
    page->DeleteAllGroups();
    Add(20, 10, 10, 60, 60);
    Add(2, 100, 100, 220, 180);
    Add(5, 300, 40, 380, 70);
    c.select();
    const std::vector<BYTE> before = Bytes();
    ASSERT_TRUE(c.edit());
    const std::vector<BYTE> after = Bytes();
    EXPECT_NE(after, before);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), c.type);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(Bytes(), before);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(Bytes(), after);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(Bytes(), before);
  }
}

// The Display menu's Ruler changes the page's own setting as a step of its
// history: undo and redo bring the rulers and the page's place after them
// back; the saved page does not change.
TEST_F(PageViewTest, TheRulerIsAPageSettingThatUndoAndRedoBringBack) {
  page->SetPageSize(400, 300);
  page->FreeUndoHistory();
  const std::vector<BYTE> before = Bytes();
  ASSERT_FALSE(view->AreRulersShown());
  ASSERT_EQ(view->GetScrollSize(), CSize(400, 300));
  ASSERT_TRUE(view->OnCommand(kCmdToggleRuler));
  EXPECT_TRUE(view->AreRulersShown());
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleRuler).checked);
  EXPECT_EQ(page->GetPageData()->m_bShowRuler, 1);
  EXPECT_EQ(view->GetScrollSize(), CSize(400 + CPageView::kRulerSize, 300 + CPageView::kRulerSize));
  ASSERT_EQ(Steps(), 1);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), ACTION_DISPLAY_RULER);
  EXPECT_EQ(Bytes(), before);
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(view->AreRulersShown());
  EXPECT_FALSE(view->UpdateCommand(kCmdToggleRuler).checked);
  EXPECT_EQ(view->GetScrollSize(), CSize(400, 300));
  ASSERT_TRUE(view->Redo());
  EXPECT_TRUE(view->AreRulersShown());
  ASSERT_TRUE(view->OnCommand(kCmdToggleRuler));
  EXPECT_FALSE(view->AreRulersShown());
  EXPECT_EQ(Steps(), 2);
}

TEST_F(PageViewTest, FormatOperationSetsTheColourTargetWithoutTouchingThePage) {
  Add(20, 10, 10, 60, 60);
  view->SelectAll();
  const std::vector<BYTE> before = Bytes();
  view->ApplyTextFormat(0, 7, 2, 0);
  EXPECT_EQ(CPageView::s_nColorTarget, 7);
  // A colour for a target past the table, and an unknown code, do nothing.
  view->ApplyTextFormat(1, 16, 0x0000FF, 0);
  view->ApplyTextFormat(9, 0, 0, 0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Steps(), 0);
  view->ApplyTextFormat(0, 0, 2, 0);
}

TEST_F(PageViewTest, UndoAndRedoKeepTheSelectedObjectsThemselves) {
  CDrawObj* object = Add(20, 10, 10, 60, 60);
  view->SelectAll();
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->SetSelectionFontSize(24));
  const std::vector<BYTE> edited = Bytes();
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Objects(), std::vector<CDrawObj*>{object});
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{object});
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(Bytes(), edited);
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{object});
}

// The page's Undo and Redo take the step the designer took last, from the
// page's history or from its project's: a page deleted from its tab is
// brought back from the page shown after it, before that page's own
// edits, and the redos come in the reverse order of the undos.
TEST_F(PageViewTest, UndoAndRedoTakeTheLastStepOfThePageOrOfItsProject) {
  qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNO ? IDYES : qv::ui::SafeAnswer(r.style);
  });
  CDrawObj* object = Add(20, 10, 10, 60, 60);
  view->SelectDrawObj(object, FALSE);
  ASSERT_TRUE(view->OnCommand(kCmdMoveRight4));
  const std::vector<BYTE> moved = Bytes();
  CPrjItem* doomed = document->CreatePageItem("Doomed", FALSE);
  const std::vector<BYTE> doomedRecord = qv::document::WritePageRecord(*doomed);
  CObList pages;
  pages.AddTail(doomed);
  ASSERT_EQ(document->DeletePages(pages, FALSE), 1);
  ASSERT_EQ(document->FindPageByName("Doomed"), nullptr);
  EXPECT_EQ(view->UpdateCommand(kCmdUndo).text, "&Undo Delete Page\tCtrl+Z");
  ASSERT_TRUE(view->OnCommand(kCmdUndo));
  ASSERT_EQ(document->FindPageByName("Doomed"), doomed);
  EXPECT_EQ(qv::document::WritePageRecord(*doomed), doomedRecord);
  EXPECT_EQ(Bytes(), moved);
  EXPECT_EQ(view->UpdateCommand(kCmdUndo).text, "&Undo Move Objects\tCtrl+Z");
  ASSERT_TRUE(view->OnCommand(kCmdUndo));
  EXPECT_EQ(object->GetPosition(), CRect(10, 10, 60, 60));
  EXPECT_FALSE(view->UpdateCommand(kCmdUndo).enabled);
  // The move was undone last: it comes back first, then the deletion.
  EXPECT_EQ(view->UpdateCommand(kCmdRedo).text, "&Redo Move Objects\tCtrl+Y");
  ASSERT_TRUE(view->OnCommand(kCmdRedo));
  EXPECT_EQ(Bytes(), moved);
  EXPECT_EQ(view->UpdateCommand(kCmdRedo).text, "&Redo Delete Page\tCtrl+Y");
  ASSERT_TRUE(view->OnCommand(kCmdRedo));
  EXPECT_EQ(document->FindPageByName("Doomed"), nullptr);
  EXPECT_FALSE(view->UpdateCommand(kCmdRedo).enabled);
}

TEST_F(PageViewTest, CopyAndPasteAddTheCopiesSelected) {
  Add(20, 10, 10, 60, 60);
  Add(2, 100, 100, 220, 180);
  view->SelectAll();
  ASSERT_TRUE(view->OnCommand(kCmdCopy));
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->OnCommand(kCmdPaste));
  EXPECT_EQ(Objects().size(), 4u);
  EXPECT_EQ(view->GetSelectedObjects().size(), 2u);
  EXPECT_EQ(view->GetSelectedObjects()[0], Objects()[2]);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), ACTION_PASTE_OBJECTS);
  view->Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Objects().size(), 2u);
}

TEST_F(PageViewTest, CtrlDragDragsCopiesAndLeavesTheOriginals) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  view->SelectDrawObj(a, FALSE);
  Drag(CPoint(20, 20), CPoint(220, 220), kMkLButton | kMkControl);
  ASSERT_EQ(Objects().size(), 2u);
  EXPECT_EQ(a->GetPosition(), CRect(10, 10, 60, 60));
  EXPECT_NE(Objects()[1]->GetPosition(), a->GetPosition());
}

TEST_F(PageViewTest, TabWalksThePageObjects) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  CDrawObj* c = Add(20, 200, 10, 260, 60);
  view->SelectDrawObj(a, FALSE);
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({b}));
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({a}));
  view->OnKeyDown(kVkTab, FALSE, TRUE, FALSE);
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>({c}));
}

TEST_F(PageViewTest, KeysMoveAndUndo) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  view->SelectDrawObj(a, FALSE);
  const std::vector<BYTE> before = Bytes();
  view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE);
  view->OnKeyDown(kVkDown, TRUE, FALSE, FALSE);
  view->OnKeyDown(kVkRight, TRUE, TRUE, FALSE);
  EXPECT_EQ(a->GetPosition(), CRect(14, 11, 65, 61));
  EXPECT_EQ(Steps(), 3);
  // Enter opens the object's properties; a dialog that changes nothing
  // records nothing.
  view->OnKeyDown(kVkReturn, FALSE, FALSE, FALSE);
  EXPECT_EQ(Steps(), 3);
  view->OnKeyDown('Z', TRUE, FALSE, FALSE);
  view->OnKeyDown('Z', TRUE, FALSE, FALSE);
  view->OnKeyDown('Z', TRUE, FALSE, FALSE);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewTest, LockedObjectsStayWhereTheyAre) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  a->m_bLocked = 1;
  view->SelectDrawObj(a, FALSE);
  EXPECT_FALSE(view->OnCommand(kCmdMoveRight4));
  EXPECT_EQ(Steps(), 0);
}

TEST_F(PageViewTest, UpdateRulesFollowTheSelection) {
  EXPECT_FALSE(view->UpdateCommand(kCmdDelete).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdAlignLeft).enabled);
  EXPECT_EQ(view->UpdateCommand(kCmdUndo).text, kCantUndoText);
  EXPECT_EQ(view->UpdateCommand(kCmdRedo).text, kCantRedoText);
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  view->SelectDrawObj(a, FALSE);
  EXPECT_TRUE(view->UpdateCommand(kCmdDelete).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdAlignLeft).enabled);
  EXPECT_TRUE(view->UpdateCommand(kCmdMoveToFront).enabled);
  view->SelectDrawObj(b, TRUE);
  EXPECT_TRUE(view->UpdateCommand(kCmdAlignLeft).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdMoveToFront).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdSpaceAcrossBetween).enabled);
  // A group of two counts as one unit.
  page->CreateGroup({a, b});
  EXPECT_FALSE(view->UpdateCommand(kCmdAlignLeft).enabled);
  EXPECT_FALSE(view->UpdateCommand(12345).handled);
}

TEST_F(PageViewTest, ActionNamesOfTheMenus) {
  EXPECT_EQ(GetActionName(88, 0), "&Undo Draw and Drop Popup Window\tCtrl+Z");
  EXPECT_EQ(GetActionName(103, 0), "&Undo Default Window Layout\tCtrl+Z");
  EXPECT_EQ(GetActionName(46, 1), "&Redo Move Objects\tCtrl+Y");
  EXPECT_EQ(GetActionName(7, 0), "Can't &Undo\tCtrl+Z");
  EXPECT_EQ(GetActionName(7, 2), "Can't &Redo\tCtrl+Y");
  EXPECT_EQ(GetActionName(-1, 1), "Can't &Redo\tCtrl+Y");
  EXPECT_EQ(GetActionName(59, 2), "Center Objects");
  EXPECT_EQ(GetActionName(60, 2), "Center Objects");
  EXPECT_EQ(GetActionName(4, 2), GetActionName(97, 2));
}

TEST_F(PageViewTest, TheHistoryKeepsTwentyFiveStepsAndNamesThemNewestFirst) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  view->SelectDrawObj(a, FALSE);
  for (int i = 0; i < 26; ++i) ASSERT_TRUE(view->OnCommand(i % 2 ? kCmdMoveDown1 : kCmdWiden1));
  CActionHistory* history = page->GetUndoHistory();
  EXPECT_EQ(history->GetUndoCount(), 25);
  const std::vector<CString> names = history->GetUndoNames();
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(names[0], "Move Objects");
  EXPECT_EQ(names[1], "Resize Object");
  history->UndoSteps(3);
  // Redo takes the step undone last first.
  EXPECT_EQ(history->GetRedoNames(), std::vector<CString>({"Move Objects", "Resize Object", "Move Objects"}));
  EXPECT_EQ(view->UpdateCommand(kCmdRedo).text, "&Redo Move Objects\tCtrl+Y");
}

// ---- Context menu and status panes ----------------------------------------------------------------

TEST_F(PageViewTest, RightClickPicksTheObjectAndTheMenuRunsItsEntries) {
  struct Host : IPageViewHost {
    std::vector<std::pair<int, CString>> shown;
    int answer = 0;
    int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint&) override {
      shown = entries;
      return answer;
    }
  } host;
  view->SetHost(&host);
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  host.answer = 30;  // Delete
  EXPECT_EQ(view->OnRButtonDown(0, CPoint(20, 20)), 30);
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(Steps(), 1);
  bool hasDelete = false;
  for (const auto& entry : host.shown) hasDelete |= entry.first == 30 && entry.second == "&Delete";
  EXPECT_TRUE(hasDelete);
  (void)a;
  host.answer = 0;
  view->OnRButtonDown(0, CPoint(200, 200));
  ASSERT_GE(host.shown.size(), 2u);
  // The page menu ends with the object count and the colour under the mouse.
  EXPECT_EQ(host.shown[host.shown.size() - 2].second, "Objects on this page: 0");
  EXPECT_EQ(host.shown.back().second.Left(11), "RGB Value: ");
  view->SetHost(nullptr);
}

TEST_F(PageViewTest, StatusPanesDescribeCursorAndSelection) {
  view->OnMouseMove(0, CPoint(12, 345));
  EXPECT_EQ(view->GetCursorPaneText(), "Cursor: (12  , 345)");
  EXPECT_EQ(view->GetSelectionPaneText(), "Nothing selected");
  CDrawObj* a = Add(5, 10, 10, 60, 60);
  CDrawObj* b = Add(2, 100, 10, 160, 60);
  view->SelectDrawObj(a, FALSE);
  EXPECT_EQ(view->GetSelectionPaneText(), a->GetTypeName());
  view->SelectDrawObj(b, TRUE);
  EXPECT_EQ(view->GetSelectionPaneText(), "Multiple select");
  // Push buttons show their page flip; one to a page that is not there shows "None".
  CDrawObj* button = Add(20, 200, 200, 260, 240);
  view->SelectDrawObj(button, FALSE);
  EXPECT_EQ(view->GetSelectionPaneText(), "Page Flip: None");
  dynamic_cast<CPushButton*>(button)->m_strPageFlip = "Editing";
  EXPECT_EQ(view->GetSelectionPaneText(), "Page Flip: Editing");
  dynamic_cast<CPushButton*>(button)->m_strPageFlip = "Nowhere";
  EXPECT_EQ(view->GetSelectionPaneText(), "Page Flip: None");
  dynamic_cast<CPushButton*>(button)->m_strPageFlip = "Return";
  EXPECT_EQ(view->GetSelectionPaneText(), "Page Flip: Return");
  view->SetZoom(-2);
  EXPECT_EQ(view->GetZoomPaneText(), "50%");
}

// ---- Painting and export -----------------------------------------------------------------------------

TEST_F(PageViewTest, PaintingDrawsBackgroundGridObjectsAndTheWindowAround) {
  page->GetPageData()->m_crBack = RGB(0, 0, 128);
  page->SetShowGrid(TRUE);
  EXPECT_EQ(PixelAt(*view, 700, 500, CPoint(5, 5)), RGB(0, 0, 128));
  EXPECT_EQ(PixelAt(*view, 700, 500, CPoint(16, 16)), RGB(255, 255, 127));  // a grid dot, inverted
  EXPECT_EQ(PixelAt(*view, 700, 500, CPoint(650, 5)), RGB(255, 255, 255));  // beside the page
  // A button draws over the page.
  Add(20, 100, 100, 200, 160);
  EXPECT_NE(PixelAt(*view, 700, 500, CPoint(150, 130)), RGB(0, 0, 128));
  view->SetZoom(2);
  EXPECT_EQ(PixelAt(*view, 700, 500, CPoint(5, 5)), RGB(0, 0, 128));
  EXPECT_EQ(PixelAt(*view, 700, 500, CPoint(32, 32)), RGB(255, 255, 127));
}

// A panel that lists its kinds passes over an object of a kind it lacks,
// but the placeholders of such objects (the factory's for a type without
// a class, the panel check's for a line) stand on the page as white boxes
// with a black frame and the kind's name.
TEST_F(PageViewTest, PlaceholdersArePaintedOnAPanelThatListsItsKinds) {
  UsePanel("QV-3500");  // lists no line and no placeholder
  ASSERT_FALSE(page->IsObjectTypeSupported(4));
  ASSERT_FALSE(page->IsObjectTypeSupported(CUnknown::kClassId));
  page->GetPageData()->m_crBack = RGB(0, 0, 128);
  auto place = [&](CDrawObj* object) {
    ASSERT_NE(object, nullptr);
    object->SetPageItem(page);
    page->GetDrawObjList()->AddTail(object);
  };
  CQWNObjectFactory factory;
  place(factory.NewObject(3, TRUE, 20, 20, 120, 80));
  CDrawObj* line = factory.NewObject(4, TRUE, 200, 20, 300, 80);
  place(new CUnknown(CRect(200, 20, 300, 80), CUnknown::kClassId, CString("Line"), line));
  delete line;
  place(factory.NewObject(4, TRUE, 20, 200, 300, 200));  // the line itself: passed over
  struct Case {
    CPoint at;
    COLORREF colour;
  };
  const Case cases[] = {
      {{20, 50}, RGB(0, 0, 0)},  {{119, 50}, RGB(0, 0, 0)},       {{25, 25}, RGB(255, 255, 255)},
      {{200, 50}, RGB(0, 0, 0)}, {{295, 75}, RGB(255, 255, 255)}, {{150, 200}, RGB(0, 0, 128)},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelAt(*view, 700, 500, c.at), c.colour) << c.at.x << "," << c.at.y;
}

TEST_F(PageViewTest, ExportWritesEveryPictureFormat) {
  page->GetPageData()->m_crBack = RGB(200, 0, 0);
  Add(2, 10, 10, 200, 200);
  for (const char* name : {"page.png", "page.jpg", "page.bmp", "page.gif"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    ASSERT_TRUE(view->ExportPageImage(CString(path.c_str())));
    qv::image::Image image;
    ASSERT_TRUE(qv::image::Load(path, qv::image::Format::Unknown, image));
    EXPECT_EQ(image.Width(), 640);
    EXPECT_EQ(image.Height(), 480);
    EXPECT_NEAR(image.Pixel(630, 470).r, 200, 8);
    EXPECT_NEAR(image.Pixel(630, 470).g, 0, 8);
  }
  EXPECT_FALSE(view->ExportPageImage(CString(dir.file("page.tif").c_str())));
  page->SetPageSize(1600, 900);
  view->SetLimitExportSize(TRUE);
  ASSERT_TRUE(view->ExportPageImage(CString(dir.file("small.png").c_str())));
  qv::image::Image small;
  ASSERT_TRUE(qv::image::Load(dir.file("small.png"), qv::image::Format::Unknown, small));
  EXPECT_EQ(small.Width(), 800);
  EXPECT_EQ(small.Height(), 450);
}

}  // namespace

// ---- Resizing kinds that keep their image's ratio ------------------------------------------------

TEST_F(PageViewTest, ResizingAnAnimationByACornerKeepsItsFramesAspectAndABatteryFollowsThePointer) {
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("wide.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(24, 16, 2));
  item->m_nFormat = 6;
  document->AddItem(std::move(item));
  struct Case {
    const char* name;
    int type;
    CRect drawn;    // after the page was painted once
    CRect resized;  // after the corner went from the drawn corner to (80, 80)
  };
  const Case cases[] = {
      // 16 high at 24:16 is 24 wide; the drag's height of 48 gives 72.
      {"animation", 25, CRect(32, 32, 56, 48), CRect(32, 32, 104, 80)},
      {"battery", 32, CRect(32, 32, 80, 48), CRect(32, 32, 80, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* object = dynamic_cast<CAnimatedObject*>(Add(c.type, 32, 32, 80, 48));
    ASSERT_NE(object, nullptr);
    object->ClearFrameNames();
    object->AddFrameName("wide.bmp");
    object->m_nImageSizeMode = 1;
    object->m_bKeepAspectRatio = 1;
    object->LoadFrameResources();
    ASSERT_NE(object->GetFrameImage(0), nullptr);
    PixelAt(*view, 200, 200, CPoint(0, 0));
    EXPECT_EQ(object->GetPosition(), c.drawn);
    view->SelectDrawObj(object, FALSE);
    const CPoint corner = c.drawn.BottomRight();
    view->OnMouseMove(0, corner);  // the pointer rests on the bottom-right handle
    Drag(corner, CPoint(80, 80), kMkLButton);
    EXPECT_EQ(object->GetPosition(), c.resized);
    EXPECT_EQ(object->GetResizeTracking(), 0);
    view->SelectDrawObj(nullptr, FALSE);
    page->RemoveObject(object);
    delete object;
  }
}

// ---- The insertion tool and the pending style ----------------------------------------------------

// A pending style the project has no style of for the kind leaves the new
// object as it is made (the theme's default style is not taken instead),
// and is used up all the same.
TEST_F(PageViewTest, APendingStyleWithoutAStyleOfItsKindLeavesTheNewObjectPlainAndIsUsedUp) {
  std::filesystem::create_directories(dir.file("library"));
  context.programThemes->SetThemePath(CString(dir.file("library").c_str()), TRUE);
  CTheme theme;
  theme.SetProgramThemes(context.programThemes.get());
  theme.SetPanelTypeName(kPanel);
  theme.SetName("Blue");
  theme.BuildObjectTypes();
  theme.CreateDefaultStyles();
  ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> plain(factory.NewObject(ToolObjectType(kToolPanelButton), TRUE, 0, 0, 10, 10));
  ASSERT_NE(plain, nullptr);
  view->SetThemeStyle("Warm");
  view->SetCurrentToolKind(kToolPanelButton);
  Drag(CPoint(100, 100), CPoint(180, 140), kMkLButton);
  view->SetCurrentToolKind(kToolSelect);
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]->m_strThemeStyle, plain->m_strThemeStyle);
  EXPECT_EQ(Objects()[0]->GetInactivePropState(0)->GetFaceColor(), plain->GetInactivePropState(0)->GetFaceColor());
  EXPECT_EQ(view->GetThemeStyleName(), "None");
}

TEST_F(PageViewTest, WithTheToolAttachedARightPressLetsItPutItsEntriesIntoTheMenuShownNext) {
  struct Host : IPageViewHost {
    std::vector<std::string> shown;
    int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint&) override {
      shown.clear();
      for (const auto& entry : entries) shown.push_back(std::to_string(entry.first) + " " + entry.second.GetString());
      return 0;
    }
  } host;
  view->SetHost(&host);
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  AttachedListeningTool attached;
  // The tool answers each right click with an entry for what was pressed.
  attached.tool->onRightClick = [&](CObject* item) {
    document->ToolSession().ClearCustomMenuItems();
    document->ToolSession().AddCustomMenuItem(item == page ? "Page Scene" : "Button Scene", 1, 1);
  };
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Stale", 1, 1), 1);
  view->OnRButtonDown(0, CPoint(20, 20));
  view->OnRButtonDown(0, CPoint(400, 300));
  EXPECT_EQ(
      attached.tool->rightClicks,
      (std::vector<std::string>{"right click on " + std::string(button->GetObjectName().GetString()) + " at 20,20",
                                "right click on the page at 400,300"}));
  // The menu shown last has the tool's entry for the page only.
  EXPECT_NE(std::find(host.shown.begin(), host.shown.end(), "50 Page Scene"), host.shown.end());
  EXPECT_EQ(std::find(host.shown.begin(), host.shown.end(), "50 Button Scene"), host.shown.end());
  EXPECT_EQ(std::find(host.shown.begin(), host.shown.end(), "50 Stale"), host.shown.end());
  // Without wizard mode the tool hears nothing of right presses.
  GetQuorvelApp().SetWizardMode(FALSE);
  view->OnRButtonDown(0, CPoint(20, 20));
  EXPECT_EQ(attached.tool->rightClicks.size(), 2u);
  view->SetHost(nullptr);
}

TEST_F(PageViewTest, WithTheToolAttachedWhatTheDesignerSelectsOnThePageIsTold) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* text = Add(11, 100, 10, 160, 60);
  AttachedListeningTool attached;
  std::vector<std::string>& told = attached.tool->selections;
  // A press on an object; again on the same: nothing new to tell.
  view->OnLButtonDown(0, CPoint(20, 20));
  view->OnLButtonUp(0, CPoint(20, 20));
  view->OnLButtonDown(0, CPoint(20, 20));
  view->OnLButtonUp(0, CPoint(20, 20));
  EXPECT_EQ(told, (std::vector<std::string>{"object 20"}));
  // Shift adds the other: the selection grew.
  view->OnLButtonDown(kMkShift, CPoint(120, 20));
  view->OnLButtonUp(kMkShift, CPoint(120, 20));
  // A press on the empty page is not told (the focus tells the page).
  view->OnLButtonDown(0, CPoint(400, 300));
  view->OnLButtonUp(0, CPoint(400, 300));
  EXPECT_EQ(told, (std::vector<std::string>{"object 20", "object 11"}));
  // Tab moves on to the next object; Select All tells the last of them;
  // Unselect All that nothing is.
  told.clear();
  view->SelectDrawObj(button, FALSE);
  EXPECT_TRUE(view->SelectNextObject(TRUE));
  EXPECT_TRUE(view->SelectAll());
  EXPECT_TRUE(view->OnCommand(kCmdUnselectAll));
  EXPECT_EQ(told, (std::vector<std::string>{"object 11", "object 11 of several", "nothing"}));
  EXPECT_TRUE(view->GetSelection().IsEmpty());
  (void)text;
  // An empty page's Select All: nothing is selected.
  told.clear();
  view->SelectDrawObj(button, FALSE);
  view->DeleteSelection();
  view->SelectDrawObj(text, FALSE);
  view->DeleteSelection();
  EXPECT_TRUE(view->SelectAll());
  EXPECT_EQ(told, (std::vector<std::string>{"nothing"}));

  // The view gets the focus: with nothing selected the tool hears of the
  // page; with an object it does not show, of that object (several
  // selected); with the object it shows, nothing.
  told.clear();
  view->SyncConfigTool();
  CDrawObj* again = Add(20, 10, 10, 60, 60);
  CDrawObj* other = Add(11, 100, 10, 160, 60);
  view->SelectDrawObj(again, FALSE);
  view->SelectDrawObj(other, TRUE);
  view->SyncConfigTool();
  view->SyncConfigTool();
  EXPECT_EQ(told, (std::vector<std::string>{"page Editing", "object 20 of several"}));
}

TEST_F(PageViewTest, APageTheToolClosesWhileItHearsOfARightClickShowsNoMenu) {
  struct Host : IPageViewHost {
    int menus = 0;
    int TrackContextMenu(const std::vector<std::pair<int, CString>>&, const CPoint&) override {
      ++menus;
      return 0;
    }
  } host;
  view->SetHost(&host);
  Add(20, 10, 10, 60, 60);
  AttachedListeningTool attached;
  // The tool closes the page while it handles the notice.
  CPageView* pressed = view.get();
  attached.tool->onRightClick = [&](CObject*) { view.reset(); };
  EXPECT_EQ(pressed->OnRButtonDown(0, CPoint(20, 20)), 0);
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(host.menus, 0);
}
