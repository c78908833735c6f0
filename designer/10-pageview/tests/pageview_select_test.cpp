// The selection tool's double click and the snap at the end of a resize:
// the page's properties on the bare page, a popup's own properties from a
// reference to it, the feedback the buttons on one join share, and the
// image that fills its graphic into its rectangle.
#include <gtest/gtest.h>

#include "pageview_fixture.h"
#include "qvdocument/pageprops.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/subobject.h"

namespace {

class PageViewSelectTest : public PageViewTest {
 protected:
  CPoint Client(CPoint at) {
    view->DocToClient(at);
    return at;
  }
  CPoint Centre(CDrawObj* object) { return Client(object->GetPosition().CenterPoint()); }
  void Select(CDrawObj* object) {
    view->OnLButtonDown(kMkLButton, Centre(object));
    view->OnLButtonUp(0, Centre(object));
  }
};

TEST_F(PageViewSelectTest, ADoubleClickOnTheBarePageOpensThePagePropertiesAsOneStep) {
  Add(20, 10, 10, 60, 60);
  std::vector<CString> captions;
  int answer = IDCANCEL;
  context.pagePropertySheet = [&](qv::document::PagePropertySheet& sheet) {
    captions.push_back(sheet.caption);
    sheet.gridX = "8";
    return answer;
  };
  const std::vector<BYTE> before = Bytes();
  view->OnLButtonDblClk(0, Client(CPoint(400, 400)));
  EXPECT_EQ(captions, std::vector<CString>{"Page Properties"});
  EXPECT_EQ(Bytes(), before);  // cancelled
  EXPECT_EQ(Steps(), 0);
  answer = IDOK;
  view->OnLButtonDblClk(0, Client(CPoint(400, 400)));
  EXPECT_EQ(captions.size(), 2u);
  EXPECT_EQ(page->GetPageData()->m_nGridX, 8);
  EXPECT_EQ(Steps(), 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(page->GetPageData()->m_nGridX, 16);
}

TEST_F(PageViewSelectTest, ADoubleClickOnAReferenceToAPopupEditsThePopupAndTakesItsJoin) {
  CPrjItem* popup = document->CreatePageItem("Volume", TRUE);
  popup->GetPageData()->m_popup[0] = 1;
  popup->GetPageData()->GetJoin().SetNumber(77);
  CDrawObj* reference = page->AddSubpageReference(popup, 100, 100, nullptr);
  ASSERT_NE(reference, nullptr);
  std::vector<CString> captions;
  context.pagePropertySheet = [&](qv::document::PagePropertySheet& sheet) {
    captions.push_back(sheet.caption);
    return IDOK;
  };
  int objectDialogs = 0;
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj&) {
    ++objectDialogs;
    return IDCANCEL;
  };
  Select(reference);
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{reference});
  view->OnLButtonDblClk(0, Centre(reference));
  EXPECT_EQ(captions, std::vector<CString>{"Subpage Properties"});
  EXPECT_EQ(objectDialogs, 0);
  EXPECT_EQ(reference->GetMainJoin(), 77);
}

// Until the page sheet has a window: the bare page opens nothing, and a
// reference to a popup opens its own dialog.
TEST_F(PageViewSelectTest, WithoutAPageSheetWindowAPopupsReferenceOpensItsOwnDialog) {
  CPrjItem* popup = document->CreatePageItem("Volume", TRUE);
  popup->GetPageData()->m_popup[0] = 1;
  CDrawObj* reference = page->AddSubpageReference(popup, 100, 100, nullptr);
  ASSERT_NE(reference, nullptr);
  int objectDialogs = 0;
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj&) {
    ++objectDialogs;
    return IDCANCEL;
  };
  view->OnLButtonDblClk(0, Client(CPoint(400, 400)));
  EXPECT_EQ(Steps(), 0);
  Select(reference);
  view->OnLButtonDblClk(0, Centre(reference));
  EXPECT_EQ(objectDialogs, 1);
}

TEST_F(PageViewSelectTest, ADoubleClickOnAReferenceWithoutItsSubpageOpensNothing) {
  CPrjItem* subpage = document->CreatePageItem("Gone", TRUE);
  CDrawObj* reference = page->AddSubpageReference(subpage, 100, 100, nullptr);
  ASSERT_NE(reference, nullptr);
  dynamic_cast<CSubObject*>(reference)->SetSubpageName("Missing");
  int dialogs = 0;
  context.pagePropertySheet = [&](qv::document::PagePropertySheet&) { return ++dialogs, IDOK; };
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj&) { return ++dialogs, IDOK; };
  Select(reference);
  view->OnLButtonDblClk(0, Centre(reference));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(Steps(), 0);
}

// The buttons on one digital join share their feedback: changing it in
// one button's dialog changes it in the others on that join.
TEST_F(PageViewSelectTest, TheFeedbackChangedInAButtonsDialogGoesToTheButtonsOnItsJoin) {
  CDrawObj* edited = Add(20, 10, 10, 90, 50);
  CDrawObj* twin = Add(20, 200, 10, 280, 50);
  CDrawObj* other = Add(20, 400, 10, 480, 50);
  edited->SetMainJoin(30);
  twin->SetMainJoin(30);
  other->SetMainJoin(31);
  for (CDrawObj* button : {edited, twin, other}) button->m_nOptionA = 1;
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj& object) {
    object.m_nOptionA = 2;  // Toggle
    return IDOK;
  };
  Select(edited);
  view->OnLButtonDblClk(0, Centre(edited));
  EXPECT_EQ(edited->m_nOptionA, 2);
  EXPECT_EQ(twin->m_nOptionA, 2);
  EXPECT_EQ(other->m_nOptionA, 1);
}

// Resized by a handle with snap on, an object ends with both corners on
// the grid; an image that fills its graphic into its rectangle keeps the
// bottom-right corner it had.
TEST_F(PageViewSelectTest, AnImageFillingItsGraphicKeepsItsBottomRightCornerOffTheGrid) {
  page->SetSnapToGrid(1);  // grid 16 by 16
  const struct {
    const char* image;
    int fill;
    CRect expected;
  } cases[] = {
      {"", 0, CRect(16, 16, 96, 96)},
      {"logo.png", 0, CRect(16, 16, 96, 96)},
      {"logo.png", 1, CRect(16, 16, 101, 91)},
  };
  for (const auto& c : cases) {
    CDrawObj* image = Add(19, 32, 32, 101, 91);
    image->GetInactivePropState(-1)->SetImageName(c.image);
    image->GetInactivePropState(-1)->SetFillMode(c.fill);
    auto* state = dynamic_cast<CImagePropState*>(image->GetInactivePropState(-1));
    ASSERT_NE(state, nullptr);
    state->m_bStretch = TRUE;  // a stretched image has handles
    view->SelectDrawObj(image, FALSE);
    // The top-left handle dragged to (20, 21).
    view->OnLButtonDown(kMkLButton, CPoint(32, 32));
    view->OnMouseMove(kMkLButton, CPoint(26, 27));
    view->OnMouseMove(kMkLButton, CPoint(20, 21));
    view->OnLButtonUp(0, CPoint(20, 21));
    const CRect got = image->GetPosition();
    EXPECT_EQ(got, c.expected) << c.image << " fill " << c.fill << ": " << got.left << "," << got.top << ","
                               << got.right << "," << got.bottom;
    view->SelectDrawObj(nullptr, FALSE);
  }
}

}  // namespace

namespace {

using PageViewDisplayTest = PageViewTest;

// The video grid on a panel with video: 128 x 24 while on, the page's own
// spacing back when off; each switch one undo step that undo takes back.
TEST_F(PageViewDisplayTest, TheVideoGridShowsItsOwnSpacingAndGivesThePagesBack) {
  EXPECT_FALSE(view->UpdateCommand(kCmdToggleVideoGrid).enabled);  // QLT-5000 shows no video
  UsePanel("QLT-6X");
  page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 8;
  page->SetShowGrid(FALSE);
  ASSERT_TRUE(view->UpdateCommand(kCmdToggleVideoGrid).enabled);
  ASSERT_TRUE(view->OnCommand(kCmdToggleVideoGrid));
  int x = 0, y = 0;
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(128, 24));
  EXPECT_TRUE(page->GetShowGrid());
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleVideoGrid).checked);
  ASSERT_TRUE(view->OnCommand(kCmdToggleVideoGrid));
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(8, 8));
  EXPECT_EQ(Steps(), 2);
  ASSERT_TRUE(view->Undo());  // on again
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(128, 24));
  EXPECT_TRUE(page->IsVideoGrid());
  ASSERT_TRUE(view->Undo());  // off again
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(8, 8));
  EXPECT_FALSE(page->IsVideoGrid());
}

// Highlight All SubPages frames every reference on the canvas; the switch
// is a page setting, one undo step, and has no meaning on a subpage.
TEST_F(PageViewDisplayTest, HighlightAllSubpagesFramesTheReferencesOfThePage) {
  CPrjItem* subpage = document->CreatePageItem("Keypad", TRUE);
  subpage->SetPageSize(120, 80);
  CDrawObj* reference = page->AddSubpageReference(subpage, 200, 100, nullptr);
  ASSERT_NE(reference, nullptr);
  auto pixel = [&](CPoint at) { return PixelAt(*view, 640, 480, at); };
  CPoint edge = reference->GetPosition().TopLeft();
  edge.Offset(0, 20);
  view->DocToClient(edge);
  const COLORREF plain = pixel(edge);
  ASSERT_TRUE(view->UpdateCommand(kCmdToggleHighlightSubpages).enabled);
  ASSERT_TRUE(view->OnCommand(kCmdToggleHighlightSubpages));
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleHighlightSubpages).checked);
  EXPECT_EQ(pixel(edge), RGB(255, 140, 0));
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(page->GetPageData()->m_bHighlightSubpages);
  EXPECT_EQ(pixel(edge), plain);
  CPageView subpageView(document.get(), subpage);
  EXPECT_FALSE(subpageView.UpdateCommand(kCmdToggleHighlightSubpages).enabled);
}

// Draw > Subpage... is offered on a page only while some subpage of the
// project is compiled (a reference would show nothing else), and never on
// a subpage itself.
TEST_F(PageViewDisplayTest, TheSubpageToolIsOfferedOnlyWhileASubpageIsCompiled) {
  auto offered = [](CPageView& v) { return v.UpdateCommand(kCmdToolSubpage).enabled != FALSE; };
  // The project's own subpages (its system bar) are left out of the compile.
  CPrjDocIterator it(document.get());
  for (CPrjItem* other = it.GetFirstPage(); other; other = it.GetNextPage())
    if (other->IsSubpage()) other->GetPageData()->m_bCompile = FALSE;
  EXPECT_EQ(document->HasCompiledSubpage(), 0);
  EXPECT_FALSE(offered(*view));
  CPrjItem* subpage = document->CreatePageItem("Keypad", TRUE);
  ASSERT_NE(subpage, nullptr);
  subpage->GetPageData()->m_bCompile = TRUE;
  EXPECT_EQ(document->HasCompiledSubpage(), 1);
  EXPECT_TRUE(offered(*view));
  CPageView subpageView(document.get(), subpage);
  EXPECT_FALSE(offered(subpageView));
  subpage->GetPageData()->m_bCompile = FALSE;
  EXPECT_EQ(document->HasCompiledSubpage(), 0);
  EXPECT_FALSE(offered(*view));
}

// F3 and F4 in the view: join numbers (an undo step) and group marks (none).
TEST_F(PageViewDisplayTest, F3AndF4SwitchJoinNumbersAndGroupMarks) {
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, false);
  view->OnKeyDown(kVkF3, FALSE, FALSE, FALSE);
  EXPECT_TRUE(qv::objects::DisplaysJoins(&GetQuorvelApp()));
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleJoinNumbers).checked);
  EXPECT_EQ(Steps(), 1);
  view->OnKeyDown(kVkF4, FALSE, FALSE, FALSE);
  EXPECT_TRUE(qv::objects::DisplaysGroups(&GetQuorvelApp()));
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleGroupMarks).checked);
  EXPECT_EQ(Steps(), 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(qv::objects::DisplaysJoins(&GetQuorvelApp()));
  EXPECT_TRUE(qv::objects::DisplaysGroups(&GetQuorvelApp()));
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, false);
}

// List Subpages: one row per reference with its visibility, subpage and
// join; the ticks of the dialog become the references' visible flags.
class SubpageListHost : public IPageViewHost {
 public:
  BOOL ChooseVisibleSubpages(std::vector<SubpageListRow>& rows) override {
    shown = rows;
    for (SubpageListRow& row : rows) row.visible = !row.visible;
    return answer;
  }
  std::vector<SubpageListRow> shown;
  BOOL answer = TRUE;
};

TEST_F(PageViewDisplayTest, ListSubpagesShowsTheReferencesAndAppliesTheTicks) {
  EXPECT_FALSE(view->UpdateCommand(kCmdListSubpages).enabled);  // no reference yet
  CPrjItem* keypad = document->CreatePageItem("Keypad", TRUE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  auto* first = dynamic_cast<CSubObject*>(page->AddSubpageReference(keypad, 10, 10, nullptr));
  auto* second = dynamic_cast<CSubObject*>(page->AddSubpageReference(volume, 300, 10, nullptr));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetMainJoin(12);
  second->SetMainJoin(0);
  second->m_bVisible = 0;
  SubpageListHost host;
  view->SetHost(&host);
  ASSERT_TRUE(view->UpdateCommand(kCmdListSubpages).enabled);
  host.answer = FALSE;
  EXPECT_FALSE(view->OnCommand(kCmdListSubpages));
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_STREQ(host.shown[0].text, "(Visible) Keypad ( join: 12 )");
  EXPECT_STREQ(host.shown[1].text, "(Hidden) Volume ( join: None )");
  EXPECT_TRUE(first->IsVisible());  // cancelled: nothing changes
  EXPECT_FALSE(second->IsVisible());
  host.answer = TRUE;
  EXPECT_TRUE(view->OnCommand(kCmdListSubpages));
  EXPECT_FALSE(first->IsVisible());
  EXPECT_TRUE(second->IsVisible());
  view->SetHost(nullptr);
}

TEST_F(PageViewDisplayTest, TheSelectionsHelpTopicIsTheOneObjectsOwn) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(2, 100, 100, 220, 180);
  EXPECT_EQ(view->GetSelectionHelpId(), 0);
  view->SelectDrawObj(b, FALSE);
  EXPECT_EQ(view->GetSelectionHelpId(), b->GetHelpId());
  EXPECT_NE(view->GetSelectionHelpId(), 0);
  view->SelectDrawObj(a, TRUE);
  EXPECT_EQ(view->GetSelectionHelpId(), 0);
}

// Ctrl+Shift+F1 and F2: after their notice every object of every page
// takes the replace-graphic flag (the project then has a change to save);
// Ctrl+Shift+F3 asks, and on Yes takes entries that are no drawing
// objects out of the pages' lists, each told in the message log.
TEST_F(PageViewDisplayTest, TheHiddenKeysSetTheReplaceGraphicFlagAndCleanUpTheObjectLists) {
  CDrawObj* here = Add(20, 10, 10, 60, 60);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CQWNObjectFactory factory;
  CDrawObj* there = factory.NewObject(19, TRUE, 0, 0, 40, 40);
  there->SetPageItem(other);
  ASSERT_EQ(other->AddObject(there), 1);
  here->m_nOptionFlagG = there->m_nOptionFlagG = 1;
  document->SetProjectModified(FALSE, FALSE);
  messages.clear();
  EXPECT_TRUE(view->OnKeyDown(kVkF2, TRUE, TRUE, FALSE));
  EXPECT_EQ(messages, (std::vector<std::string>{"This will set Replace Graphic Flag to FALSE."}));
  EXPECT_EQ(here->m_nOptionFlagG, 0);
  EXPECT_EQ(there->m_nOptionFlagG, 0);
  EXPECT_TRUE(document->GetModifiedFlag());
  EXPECT_TRUE(view->OnKeyDown(kVkF1, TRUE, TRUE, FALSE));
  EXPECT_EQ(messages.back(), "This will set Replace Graphic Flag to TRUE.");
  EXPECT_EQ(here->m_nOptionFlagG, 1);
  EXPECT_EQ(there->m_nOptionFlagG, 1);
  // F1 and F2 alone are not these switches.
  EXPECT_FALSE(view->OnKeyDown(kVkF2, FALSE, FALSE, FALSE));

  // An entry that is no drawing object, between the page's two objects.
  CObList stray;
  CDrawObj* last = Add(2, 100, 100, 160, 140);
  CObList* list = page->GetDrawObjList();
  list->InsertBefore(list->Find(last), &stray);
  messages.clear();
  EXPECT_TRUE(view->OnKeyDown(kVkF3, TRUE, TRUE, FALSE));  // No: nothing changes
  ASSERT_EQ(messages,
            (std::vector<std::string>{"Delete invalid object pointers?\nOutput will be sent to Message Log."}));
  EXPECT_EQ(list->GetCount(), 3);
  auto previous = qv::ui::SetMessageBoxPresenter(
      [](const qv::ui::MessageBoxRequest& r) { return r.caption == "Clean-Up" ? IDYES : qv::ui::SafeAnswer(r.style); });
  const size_t logged = document->GetMessageLog().size();
  EXPECT_TRUE(view->OnKeyDown(kVkF3, TRUE, TRUE, FALSE));
  qv::ui::SetMessageBoxPresenter(previous);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetHead(), here);
  EXPECT_EQ(list->GetTail(), last);
  ASSERT_EQ(document->GetMessageLog().size(), logged + 1);
  EXPECT_EQ(document->GetMessageLog().back(), "Object 'Unknown' from Page 'Editing' had a bad pointer and was removed");
  EXPECT_EQ(other->GetDrawObjList()->GetCount(), 1);
}

}  // namespace
