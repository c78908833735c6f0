// Key navigation in the page view (the navigation dialog, the arrows of
// Ctrl+W, the default focus) and the graphic and template-data
// click-assign modes, driven by synthetic keys, clicks and context
// entries; every edit one undo step that gives the page back.
#include <gtest/gtest.h>

#include <string>

#include "pageview_fixture.h"
#include "qvdocument/clickassignrecord.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/projectops.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/propdialogs.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/clickassign.h"

namespace {

// The window stand-in: its template-data and graphic dialogs answer what
// the test set.
class NavigationHost : public IPageViewHost, public IClickAssignChooser {
 public:
  IClickAssignChooser* GetClickAssignChooser() override { return this; }
  BOOL ChooseTemplateData(CString& data) override {
    if (templateData.IsEmpty()) return FALSE;
    data = templateData;
    return TRUE;
  }
  BOOL ChooseGraphic(CPrjDoc&, CDrawObj& button, BOOL& inactive, BOOL& active, BOOL& hiInactive,
                     BOOL& hiActive) override {
    if (graphic.IsEmpty()) return FALSE;
    templatePage = button.GetPageItem();
    button.GetInactivePropState(-1)->SetImageName(graphic);
    button.GetInactivePropState(-1)->SetFillMode(fillMode);
    inactive = TRUE;
    active = graphicActiveToo;
    hiInactive = hiActive = FALSE;
    return TRUE;
  }
  CString templateData, graphic;
  int fillMode = 0;
  BOOL graphicActiveToo = FALSE;
  CObjectPage* templatePage = nullptr;
};

const ContextEntry* FindEntry(const std::vector<ContextEntry>& menu, int number) {
  for (const ContextEntry& entry : menu)
    if (entry.number == number) return &entry;
  return nullptr;
}

class PageViewNavigationTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    ASSERT_EQ(pnlGetNavigation(""), 1);  // the panel navigates by keys
    view->SetHost(&host);
    context.objectDialogs.navigationDialog = [this](qv::objects::NavigationDialogValues& values, CDrawObj&) {
      ++dialogs;
      if (newName.empty()) return IDCANCEL;
      values.name = newName.c_str();
      values.targetObject[0] = "Above";
      return IDOK;
    };
  }
  void TearDown() override {
    view->SetHost(nullptr);
    PageViewTest::TearDown();
  }
  CPoint Centre(CDrawObj* object) {
    CPoint p = object->GetPosition().CenterPoint();
    view->DocToClient(p);
    return p;
  }
  void Click(CDrawObj* object) {
    view->OnLButtonDown(0, Centre(object));
    view->OnLButtonUp(0, Centre(object));
  }
  std::vector<ContextEntry> MenuAt(CDrawObj* object) {
    view->SelectDrawObj(object);
    view->OnRButtonDown(0, Centre(object));
    return BuildContextMenu(*view);
  }
  static CPanelPushButton* Button(CDrawObj* object) { return dynamic_cast<CPanelPushButton*>(object); }
  void ExpectUndoRedo(const std::vector<BYTE>& before, int steps) {
    const std::vector<BYTE> after = Bytes();
    EXPECT_NE(after, before);
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(Bytes(), before);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(Bytes(), after);
  }
  // The colour the canvas shows at a page point.
  COLORREF PixelAt(int x, int y) {
    CPoint p(x, y);
    view->DocToClient(p);
    return view->GetClientPixel(p);
  }

  NavigationHost host;
  std::string newName;
  int dialogs = 0;

 private:
};

// ---- Context menu -----------------------------------------------------------------------------------

TEST_F(PageViewNavigationTest, TheMenuOffersFocusAndNavigationByTheObjectsState) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  // Unnamed: no default focus yet; editing and showing are offered.
  std::vector<ContextEntry> menu = MenuAt(button);
  ASSERT_NE(FindEntry(menu, 47), nullptr);
  EXPECT_FALSE(FindEntry(menu, 47)->enabled);
  ASSERT_NE(FindEntry(menu, 48), nullptr);
  EXPECT_EQ(FindEntry(menu, 48)->text, CString("Edit Navigation\tCtrl+E"));
  EXPECT_TRUE(FindEntry(menu, 48)->enabled);
  ASSERT_NE(FindEntry(menu, 49), nullptr);
  EXPECT_EQ(FindEntry(menu, 49)->text, CString("Show Navigation\tCtrl+W"));
  EXPECT_TRUE(FindEntry(menu, 49)->enabled);

  // Named and navigating: the focus can be set, as one step.
  Button(button)->AssignNavigationName("Play");
  menu = MenuAt(button);
  EXPECT_TRUE(FindEntry(menu, 47)->enabled);
  EXPECT_FALSE(FindEntry(menu, 47)->checked);
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  EXPECT_TRUE(RunContextEntry(*view, 47));
  EXPECT_TRUE(Objects()[0]->IsDefaultFocus());
  ExpectUndoRedo(before, steps);
  // The default focus is checked and cannot be chosen again.
  menu = MenuAt(Objects()[0]);
  EXPECT_TRUE(FindEntry(menu, 47)->checked);
  EXPECT_FALSE(FindEntry(menu, 47)->enabled);

  // A button whose navigation is switched off keeps a name: showing is
  // refused in the menu.
  Button(Objects()[0])->m_bSupportsNavigation = 0;
  Button(Objects()[0])->AssignNavigationName("Play");
  menu = MenuAt(Objects()[0]);
  EXPECT_FALSE(FindEntry(menu, 49)->enabled);
}

TEST_F(PageViewNavigationTest, KindsWithoutNavigationGetNoNavigationEntries) {
  CDrawObj* line = Add(4, 10, 10, 90, 60);
  const std::vector<ContextEntry> menu = MenuAt(line);
  EXPECT_EQ(FindEntry(menu, 47), nullptr);
  EXPECT_EQ(FindEntry(menu, 48), nullptr);
  EXPECT_EQ(FindEntry(menu, 49), nullptr);
}

TEST_F(PageViewNavigationTest, PanelsWithoutNavigationShowNoneOfTheEntries) {
  UsePanel("QLT-4500");
  ASSERT_EQ(pnlGetNavigation(""), 0);
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  const std::vector<ContextEntry> menu = MenuAt(button);
  for (int number : {47, 48, 49}) EXPECT_EQ(FindEntry(menu, number), nullptr) << number;
  // Ctrl+E and Ctrl+W do nothing there.
  view->SelectDrawObj(button);
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(dialogs, 0);
}

// ---- Ctrl+E, Ctrl+W ---------------------------------------------------------------------------------

TEST_F(PageViewNavigationTest, CtrlERenamesThroughTheNavigationDialogAsOneStep) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  Button(button)->AssignNavigationName("Play");
  view->SelectDrawObj(button);
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  newName = "Stop";
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Objects()[0]->GetNavigationName(), CString("Stop"));
  EXPECT_EQ(Button(Objects()[0])->m_strNavTarget[0], CString("Above"));
  ExpectUndoRedo(before, steps);

  // Cancel records nothing.
  newName.clear();
  view->SelectDrawObj(Objects()[0]);
  const int now = Steps();
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(Steps(), now);

  // Two selected objects: nothing.
  CDrawObj* other = Add(20, 100, 10, 180, 60);
  view->SelectDrawObj(Objects()[0]);
  view->SelectDrawObj(other, TRUE);
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(dialogs, 2);
}

TEST_F(PageViewNavigationTest, NavigationNamesSurviveUndoAndRedoOfTheirPage) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  CDrawObj* other = Add(20, 100, 10, 180, 60);
  Button(button)->AssignNavigationName("Play");
  Button(other)->AssignNavigationName("Stop");
  Button(other)->m_strNavTarget[0] = "Play";

  // An edit of something else on the page: undo and redo keep both names.
  view->SelectDrawObj(other);
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Objects()[0]->GetNavigationName(), CString("Play"));
  EXPECT_EQ(Objects()[1]->GetNavigationName(), CString("Stop"));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(Objects()[0]->GetNavigationName(), CString("Play"));
  EXPECT_EQ(Objects()[1]->GetNavigationName(), CString("Stop"));

  // A rename that changes only the name is a step of its own; undo brings
  // the old name back, redo the new one.
  Button(Objects()[1])->m_strNavTarget[0] = "Above";  // what the dialog gives back
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  view->SelectDrawObj(Objects()[1]);
  newName = "Pause";
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Objects()[1]->GetNavigationName(), CString("Stop"));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(Objects()[1]->GetNavigationName(), CString("Pause"));
}

TEST_F(PageViewNavigationTest, CtrlWShowsArrowsOnTheTargetsUntilTheNextPress) {
  CDrawObj* source = Add(20, 10, 10, 90, 60);
  CDrawObj* target = Add(20, 10, 200, 200, 300);
  CDrawObj* other = Add(20, 300, 200, 400, 300);
  Button(source)->AssignNavigationName("Source");
  Button(target)->AssignNavigationName("Down");
  Button(other)->AssignNavigationName("Other");
  Button(source)->m_strNavTarget[2] = "Down";  // down
  Button(source)->m_strNavTarget[1] = "Down";  // right as well
  Button(source)->m_strNavTarget[3] = "Nobody";
  const COLORREF plain = PixelAt(10 + 6 + 16, 200 + 5 + 18);
  view->SelectDrawObj(source);
  view->OnKeyDown('W', TRUE, FALSE, FALSE);
  const CObList* arrows = target->GetNavigationArrows();
  ASSERT_NE(arrows, nullptr);
  ASSERT_EQ(arrows->GetCount(), 2);
  const auto* first = static_cast<const CNavigationAnimateCtrl*>(arrows->GetHead());
  const auto* second = static_cast<const CNavigationAnimateCtrl*>(arrows->GetTail());
  EXPECT_EQ(first->m_nDirection, 1);
  EXPECT_EQ(first->m_nStep, 1);
  EXPECT_EQ(second->m_nDirection, 2);
  EXPECT_EQ(second->m_nStep, 6);
  EXPECT_TRUE(other->GetNavigationArrows() == nullptr || other->GetNavigationArrows()->IsEmpty());
  // The right arrow is drawn in the target's corner; exports leave it out.
  EXPECT_NE(PixelAt(10 + 6 + 16, 200 + 5 + 18), plain);
  EXPECT_EQ(PixelAt(10 + 6 + 16, 200 + 5 + 18), RGB(0, 160, 0));
  // Showing again starts afresh (no doubled arrows).
  view->OnKeyDown('W', TRUE, FALSE, FALSE);
  EXPECT_EQ(target->GetNavigationArrows()->GetCount(), 2);
  // Showing changes nothing of the page and records no step.
  EXPECT_EQ(Steps(), 0);
  // A press on the canvas takes the arrows away.
  Click(other);
  EXPECT_TRUE(target->GetNavigationArrows()->IsEmpty());
  EXPECT_EQ(PixelAt(10 + 6 + 16, 200 + 5 + 18), plain);
}

TEST_F(PageViewNavigationTest, ShownArrowsPlayTheirClipSwayingTheWayTheyPointAndStopWhenTakenAway) {
  CDrawObj* source = Add(20, 10, 10, 90, 60);
  CDrawObj* target = Add(20, 10, 200, 200, 300);
  CDrawObj* other = Add(20, 300, 200, 400, 300);
  Button(source)->AssignNavigationName("Source");
  Button(target)->AssignNavigationName("Right");
  Button(other)->AssignNavigationName("Other");
  Button(source)->m_strNavTarget[1] = "Right";
  EXPECT_FALSE(view->HasNavigationArrows());
  EXPECT_FALSE(view->StepNavigationArrows());
  view->SelectDrawObj(source);
  view->OnKeyDown('W', TRUE, FALSE, FALSE);
  ASSERT_TRUE(view->HasNavigationArrows());
  const auto* arrow = static_cast<const CNavigationAnimateCtrl*>(target->GetNavigationArrows()->GetHead());
  EXPECT_TRUE(arrow->m_bPlaying);
  EXPECT_EQ(arrow->m_nFrame, 0);
  // The right arrow's box: 32 x 32 at (left + 6, top + 5) of the target.
  CRect box(16, 205, 48, 237);
  view->DocToClient(box);
  EXPECT_EQ(view->NavigationArrowBox(*target, *arrow), box);
  // Beyond the tip of the first frame, inside the box.
  auto tipShown = [&] {
    for (int x = 45; x <= 47; ++x)
      for (int y = 219; y <= 223; ++y)
        if (PixelAt(x, y) == RGB(0, 160, 0)) return true;
    return false;
  };
  EXPECT_FALSE(tipShown());
  const int shifts[] = {1, 2, 3, 2, 1, 0};
  for (int frame = 1; frame <= CPageView::kNavigationFrames; ++frame) {
    view->TakeDirtyRects();
    ASSERT_TRUE(view->StepNavigationArrows());
    EXPECT_EQ(arrow->m_nFrame, frame % CPageView::kNavigationFrames);
    EXPECT_EQ(CPageView::NavigationArrowShift(arrow->m_nFrame), shifts[frame - 1]);
    // Each frame draws the arrow's box again.
    const std::vector<CRect> dirty = view->TakeDirtyRects();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty.front(), box);
    if (frame == 3) {
      EXPECT_TRUE(tipShown());
    }
  }
  EXPECT_FALSE(tipShown());
  // A press on the canvas takes the arrows away: the clip stops.
  Click(other);
  EXPECT_FALSE(view->HasNavigationArrows());
  EXPECT_FALSE(view->StepNavigationArrows());
}

TEST_F(PageViewNavigationTest, ShowingFromTheMenuTellsWhenTheObjectDoesNotNavigate) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  Button(button)->m_bSupportsNavigation = 0;
  MenuAt(button);
  EXPECT_TRUE(RunContextEntry(*view, 49));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "This object does not support navigation.");
}

TEST_F(PageViewNavigationTest, CtrlERefusesAProtectedObject) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  button->SetMainJoin(10);
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  protect.m_nDigitalFrom = 1;
  protect.m_nDigitalTo = 10;
  protect.m_bActive = TRUE;
  ASSERT_TRUE(button->IsProtected());
  view->SelectDrawObj(button);
  newName = "Stop";
  view->OnKeyDown('E', TRUE, FALSE, FALSE);
  EXPECT_EQ(dialogs, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Object is currently protected and can not be modified.");
  EXPECT_EQ(reports, std::vector<std::string>{"Object is currently protected and can not be modified."});
}

// ---- Template data and graphic click-assign -------------------------------------------------------

TEST_F(PageViewNavigationTest, CtrlTAssignsTemplateDataAndAsksBeforeOverwriting) {
  CDrawObj* first = Add(20, 10, 10, 90, 60);
  CDrawObj* second = Add(20, 100, 10, 180, 60);
  second->m_strExtraB = "old";
  view->SetCurrentToolKind(kToolButton);
  host.templateData = "row=3";
  view->OnKeyDown('T', TRUE, FALSE, FALSE);
  EXPECT_EQ(document->GetClickAssignMode(), 21);
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  Click(first);
  EXPECT_EQ(Objects()[0]->m_strExtraB, CString("row=3"));
  ExpectUndoRedo(before, steps);
  // The existing data: the question, and its safe answer keeps it.
  messages.clear();
  const int now = Steps();
  Click(Objects()[1]);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Template Data :old\nalready exists, do you want to overwrite?");
  EXPECT_EQ(Objects()[1]->m_strExtraB, CString("old"));
  EXPECT_EQ(Steps(), now);
  // A cancelled dialog leaves the mode that was on.
  ASSERT_TRUE(view->OnCommand(kCmdCaOff));
  host.templateData.Empty();
  view->OnKeyDown('T', TRUE, FALSE, FALSE);
  EXPECT_EQ(document->GetClickAssignMode(), 0);
}

TEST_F(PageViewNavigationTest, GraphicModeCopiesTheTemplatesGraphicToTheChosenStates) {
  CDrawObj* button = Add(20, 10, 10, 90, 60);
  CDrawObj* text = Add(5, 100, 10, 180, 60);
  ASSERT_EQ(text->GetClassID(), 5);
  document->SetActivePageItem(page);
  EXPECT_TRUE(view->UpdateCommand(kCmdCaGraphic).enabled);
  host.graphic = "logo.png";
  ASSERT_TRUE(view->OnCommand(kCmdCaGraphic));
  EXPECT_EQ(document->GetClickAssignMode(), 20);
  EXPECT_EQ(host.templatePage, page);  // the dialog saw the active page
  const CClickAssign& tool = document->GetClickAssignTool();
  ASSERT_NE(tool.m_pGraphicTemplate, nullptr);
  EXPECT_EQ(tool.m_pGraphicTemplate->GetPageItem(), nullptr);  // let go after the dialog
  EXPECT_TRUE(tool.m_bGraphicInactive);
  EXPECT_FALSE(tool.m_bGraphicActive);
  const CString activeBefore = button->GetActivePropState(-1)->GetImageName();
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  Click(button);
  EXPECT_EQ(Objects()[0]->GetInactivePropState(-1)->GetImageName(), CString("logo.png"));
  EXPECT_EQ(Objects()[0]->GetActivePropState(-1)->GetImageName(), activeBefore);
  ExpectUndoRedo(before, steps);
  // A text takes no graphic: no step (undo and redo read the page back,
  // so its objects are new ones).
  text = Objects()[1];
  const int now = Steps();
  Click(text);
  EXPECT_EQ(Steps(), now);
  // A new choice replaces the template.
  host.graphic = "other.png";
  host.graphicActiveToo = TRUE;
  ASSERT_TRUE(view->OnCommand(kCmdCaGraphic));
  EXPECT_TRUE(document->GetClickAssignTool().m_bGraphicActive);
  Click(Objects()[0]);
  EXPECT_EQ(Objects()[0]->GetInactivePropState(-1)->GetImageName(), CString("other.png"));
}

}  // namespace

namespace {

// ---- Property grid and project tree --------------------------------------------------------------

TEST_F(PageViewNavigationTest, KeysTellThePropertyGridWhatChanged) {
  std::vector<std::pair<std::string, CDrawObj*>> told;
  qv::document::WindowServices services;
  services.showObjectProperties = [&told](CDrawObj* object) { told.emplace_back("show", object); };
  context.windows = services;
  // The grid hears the object whose values an editor changed as the
  // document's kObjectValuesChanged.
  struct ValuesListener : qv::document::CDocumentListener {
    std::vector<std::pair<std::string, CDrawObj*>>* told = nullptr;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      if (event.kind == qv::document::CDocumentEvent::kObjectValuesChanged)
        told->emplace_back("position", dynamic_cast<CDrawObj*>(event.object));
    }
  } values;
  values.told = &told;
  values.ListenTo(view->GetDocument());
  CDrawObj* first = Add(20, 10, 10, 90, 60);
  CDrawObj* second = Add(20, 100, 10, 180, 60);
  view->SelectDrawObj(first);
  // Tab shows the newly selected object in the grid.
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(std::string("show"), second));
  // A 4-pixel move refreshes the position rows; a 1-pixel move does not.
  told.clear();
  view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, "position");
  EXPECT_EQ(told[0].second->GetPosition().left, 104);
  told.clear();
  view->OnKeyDown(kVkRight, TRUE, FALSE, FALSE);
  EXPECT_TRUE(told.empty());
  context.windows = {};
}

}  // namespace

namespace {

// ---- Print preview ---------------------------------------------------------------------------------

class PreviewHost : public IPageViewHost {
 public:
  BOOL PreviewPage(const CString& job) override {
    jobs.push_back(job);
    return answer;
  }
  BOOL answer = TRUE;
  std::vector<CString> jobs;
};

// File > Print Preview on a design page and on a character page: the
// preview goes through the window, one at a time, and ends when the window
// says so; a preview that cannot be made is reported.
TEST_F(PageViewTest, PrintPreviewOfAPageGoesThroughTheWindow) {
  PreviewHost preview;
  view->SetHost(&preview);
  CDrawCView characters(document.get(), page, &preview);
  for (CPageView* shown : {static_cast<CPageView*>(view.get()), static_cast<CPageView*>(&characters)}) {
    SCOPED_TRACE(shown == view.get() ? "design page" : "character page");
    preview.jobs.clear();
    messages.clear();
    preview.answer = TRUE;
    EXPECT_TRUE(shown->UpdateCommand(kCmdPrintPreview).enabled);
    EXPECT_TRUE(shown->OnCommand(kCmdPrintPreview));
    ASSERT_EQ(preview.jobs.size(), 1u);
    EXPECT_EQ(preview.jobs[0], CString("Editing"));
    EXPECT_TRUE(shown->IsInPrintPreview());
    // While one is open no second one is made.
    EXPECT_FALSE(shown->DoPrintPreview());
    EXPECT_EQ(preview.jobs.size(), 1u);
    shown->OnEndPrintPreview();
    EXPECT_FALSE(shown->IsInPrintPreview());
    EXPECT_TRUE(messages.empty());
    preview.answer = FALSE;
    EXPECT_FALSE(shown->OnCommand(kCmdPrintPreview));
    EXPECT_FALSE(shown->IsInPrintPreview());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Command failed.");
  }
  view->SetHost(nullptr);
}

// The preview is offered where Print is: not on the panels of code 2,
// whose pages print nothing, nor on a view without a page.
TEST_F(PageViewTest, PrintPreviewIsOfferedWherePagesPrint) {
  PreviewHost preview;
  view->SetHost(&preview);
  EXPECT_TRUE(view->UpdateCommand(kCmdPrintPreview).enabled);
  UsePanel("WEB-200");
  EXPECT_FALSE(view->UpdateCommand(kCmdPrintPreview).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdPrint).enabled);
  CPageView pageless(document.get(), nullptr, &preview);
  EXPECT_FALSE(pageless.HasPrintPreview());
  EXPECT_FALSE(pageless.PrintPreview());
  EXPECT_TRUE(preview.jobs.empty());
  view->SetHost(nullptr);
}

// What the print dialog and the preview are set up with.
TEST_F(PageViewTest, APrintIsSetUpForTheOnePageThereIs) {
  for (const BOOL inPreview : {FALSE, TRUE}) {
    CPageView::PrintSetup setup;
    setup.preview = inPreview;
    ASSERT_TRUE(view->OnPreparePrinting(setup));
    EXPECT_EQ(setup.previewPages, inPreview ? 1 : 0);
    EXPECT_EQ(setup.currentPage, inPreview ? 1 : 0);
    EXPECT_EQ(setup.minPage, 1);
    EXPECT_EQ(setup.maxPage, 1);
    EXPECT_TRUE(setup.noSelection);
    EXPECT_TRUE(setup.noPageNumbers);
    EXPECT_EQ(setup.rangeText, CString("Current page"));
  }
  CPageView pageless(document.get(), nullptr);
  CPageView::PrintSetup setup;
  EXPECT_FALSE(pageless.OnPreparePrinting(setup));
}

}  // namespace

namespace {

// ---- Device frame of character pages ------------------------------------------------------------------

TEST_F(PageViewTest, CharacterPagesShowTheDeviceFrameAtZoomsOneAndTwo) {
  page->SetPageSize(96, 126);
  CDrawCView characters(document.get(), page);
  EXPECT_FALSE(characters.LoadDeviceFrame(CString(dir.file("missing.bmp").c_str())));
  EXPECT_FALSE(characters.IsDeviceFrameShown());
  EXPECT_EQ(characters.GetPageInset(), CPoint(0, 0));
  // A handset picture: red above the page, blue beside it.
  qv::image::Image handset(187, 236);
  for (int y = 0; y < 236; ++y)
    for (int x = 0; x < 187; ++x)
      handset.SetPixel(x, y, y < 56 ? qv::image::Rgba{255, 0, 0, 255} : qv::image::Rgba{0, 0, 255, 255});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodeBmp(handset, bytes));
  const std::string path = dir.file("ZDLX-1to1.bmp");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_TRUE(characters.LoadDeviceFrame(CString(path.c_str())));
  EXPECT_TRUE(characters.IsDeviceFrameShown());
  // The page starts after the left bar (49) and the top bar (56); the
  // right (43) and bottom (59) bars widen the scroll area.
  EXPECT_EQ(characters.GetPageInset(), CPoint(49, 56));
  EXPECT_EQ(characters.GetScrollSize(), CSize(96 + 49 + 43, 126 + 56 + 59));
  CPoint origin(0, 0);
  characters.DocToClient(origin);
  EXPECT_EQ(origin, CPoint(49, 56));
  CPoint back(origin);
  characters.ClientToDoc(back);
  EXPECT_EQ(back, CPoint(0, 0));
  EXPECT_EQ(characters.GetClientPixel(CPoint(10, 10)), RGB(255, 0, 0));
  EXPECT_EQ(characters.GetClientPixel(CPoint(10, 80)), RGB(0, 0, 255));
  EXPECT_EQ(characters.GetClientPixel(CPoint(49 + 96 + 5, 80)), RGB(0, 0, 255));
  EXPECT_EQ(characters.GetClientPixel(CPoint(49 + 10, 56 + 10)), page->GetPageData()->m_crBack);
  // Zoom 2 doubles the bars; zoom 4 hides them.
  characters.SetZoom(2);
  EXPECT_EQ(characters.GetPageInset(), CPoint(98, 112));
  EXPECT_EQ(characters.GetClientPixel(CPoint(20, 100)), RGB(255, 0, 0));
  characters.SetZoom(4);
  EXPECT_FALSE(characters.IsDeviceFrameShown());
  EXPECT_EQ(characters.GetPageInset(), CPoint(0, 0));
  EXPECT_EQ(characters.GetScrollSize(), CSize(96 * 4, 126 * 4));
}

}  // namespace

namespace {

// ---- Scroll sizes, groups and tracking rectangles -----------------------------------------

class SizingHost : public IPageViewHost {
 public:
  void ScrollChanged() override { ++applied; }
  void PostScrollSize() override { ++posted; }
  int applied = 0, posted = 0;
};

// The scroll area of a page is its size at the page's zoom factor; other
// factors leave it; the size is given to the window at once or once the
// events waiting are handled.
TEST_F(PageViewTest, TheScrollSizeOfAPageFollowsItsZoomFactor) {
  SizingHost host;
  view->SetHost(&host);
  struct Case {
    int factor;
    CSize expected;
  };
  for (const Case& c :
       {Case{1, CSize(801, 600)}, Case{2, CSize(1602, 1200)}, Case{4, CSize(3204, 2400)}, Case{-2, CSize(400, 300)},
        Case{-4, CSize(200, 150)}, Case{-5, CSize(801, 600)}, Case{3, CSize(801, 600)}}) {
    SCOPED_TRACE(c.factor);
    page->SetZoomFactor(c.factor);
    host.applied = host.posted = 0;
    EXPECT_EQ(view->SetPageScrollSizes(801, 600, TRUE), c.expected);
    EXPECT_FALSE(view->IsScrollSizePending());
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(host.posted, 0);
  }
  page->SetZoomFactor(1);
  host.applied = host.posted = 0;
  view->TakeDirtyRects();
  view->SetPageScrollSizes(640, 480, FALSE);
  EXPECT_TRUE(view->IsScrollSizePending());
  EXPECT_EQ(host.posted, 1);
  EXPECT_EQ(host.applied, 0);
  view->OnPostedScrollSize();
  EXPECT_FALSE(view->IsScrollSizePending());
  EXPECT_EQ(host.applied, 1);
  // A second posted size that was taken already changes nothing.
  view->OnPostedScrollSize();
  EXPECT_EQ(host.applied, 1);
  view->SetHost(nullptr);
}

// A group is painted again over its bounds grown by 12 to the left and top
// and 13 to the right and bottom; a tracking rectangle drawn twice is gone.
TEST_F(PageViewTest, GroupsAndTrackingRectanglesArePaintedWhereTheyLie) {
  CGroup group(1, "Lights", page);
  CDrawObj* a = CQWNObjectFactory().NewObject(2, TRUE, 40, 30, 80, 60);
  CDrawObj* b = CQWNObjectFactory().NewObject(2, TRUE, 100, 90, 140, 120);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  group.AddMember(a, FALSE);
  group.AddMember(b, FALSE);
  group.RecalcBounds();
  CRect expected;
  group.GetRect(expected);
  view->DocToClient(expected);
  expected.InflateRect(12, 12, 13, 13);
  view->TakeDirtyRects();
  view->InvalidateGroup(group);
  const std::vector<CRect> dirty = view->TakeDirtyRects();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0], expected);
  group.ClearMembers();
  delete a;
  delete b;

  const CRect track(10, 20, 110, 70);
  CRect client(track);
  view->DocToClient(client);
  view->DrawTrackRect(track);
  ASSERT_EQ(view->GetTrackRects().size(), 1u);
  EXPECT_EQ(view->GetTrackRects()[0], client);
  view->DrawTrackRect(CRect(0, 0, 5, 5));
  EXPECT_EQ(view->GetTrackRects().size(), 2u);
  view->DrawTrackRect(track);
  ASSERT_EQ(view->GetTrackRects().size(), 1u);
  EXPECT_EQ(view->GetTrackRects()[0].Width(), 5);
}

}  // namespace
