// Theme styles from the page view: what the style dialogs offer, the
// styles they choose applied as one undo step that gives the page back
// byte for byte, the state buttons and the preview's scroll bar.
#include <filesystem>

#include "pageview_fixture.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdocthemes.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvmodel/propstate.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeres.h"

using namespace qv::themes;

namespace {

// The document and the library theme are both made for this panel type, so the theme saved in
// SetUp suits the project that loads it.
constexpr const char* kThemePanel = "QV-3500";
// A panel with key navigation.
constexpr const char* kNavigationPanel = "VELKOR";

// Swaps the base fixture's document, page and view for ones whose project has a loaded theme.
// Tests add their own styles to that theme and then drive the dialog models directly or through
// the view's commands.
class PageViewThemeTest : public PageViewTest {
 protected:
  // The order matters: the document needs its context and panel type before the page exists, the
  // view needs both, and the library theme must be saved before the theme manager can load it by
  // name. ASSERT stops at the first step that fails, so no test runs on a half-built project.
  void SetUp() override {
    PageViewTest::SetUp();
    // A panel whose kinds take styles.
    view.reset();
    // The old view is gone by now; it must not outlive the document that this assignment destroys.
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ASSERT_EQ(pnlSetCurrentPanelType(kThemePanel), PNL_OK);
    ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("themes.qvp").c_str()), kThemePanel));
    page = document->CreatePageItem("Editing", FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
    view = std::make_unique<CPageView>(document.get(), page);
    // The theme library lives in the test's own directory, so the styles on offer do not depend on
    // what is installed on the machine.
    std::filesystem::create_directories(dir.file("library"));
    context.programThemes->SetThemePath(CString(dir.file("library").c_str()), TRUE);
    // A local that ends with SetUp. Tests change the project's theme, which is fetched from the
    // theme manager below, not this object.
    CTheme library;
    library.SetProgramThemes(context.programThemes.get());
    library.SetPanelTypeName(kThemePanel);
    library.SetName("Blue");
    library.BuildObjectTypes();
    library.CreateDefaultStyles();
    ASSERT_TRUE(library.Save()) << library.GetLastError().GetString();
    ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
    theme = document->GetThemeMgr()->GetProjectTheme();
    ASSERT_NE(theme, nullptr);
  }
  // Dialog callbacks set by the tests capture their locals by reference. They are dropped here,
  // before the base class tears down the rest, so that nothing can call into a finished test.
  void TearDown() override {
    context.windows = {};
    PageViewTest::TearDown();
  }
  // A style of the object's kind with a face colour of its own.
  CDrawObj* AddStyle(CDrawObj* like, const char* name, COLORREF face) {
    // The kind is looked up by the type name of a live object, so callers need not know how the
    // theme names it. A null style is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value, and null is then returned to the caller.
    CDrawObj* style = theme->CreateStyle(theme->FindObjectType(like->GetTypeName()), name, TRUE);
    EXPECT_NE(style, nullptr);
    if (style)
      for (CDrawObjPropState* state : {style->GetInactivePropState(0), style->GetActivePropState(0)})
        if (state) state->SetFaceColor(face);
    return style;
  }
  // Borrowed from the document's theme manager, not owned. It must not be used after
  // ReleaseProjectTheme, which is why the one test that calls that does so at its end.
  CTheme* theme = nullptr;
};

// Reads the style name from whichever state the object is showing, active or inactive. An object
// without that state gives an empty string, which differs from "None", the name carried by a state
// that has no style.
CString ShownStyle(CDrawObj* object) {
  CDrawObjPropState* state = object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
  return state ? state->GetThemeStyleName() : CString();
}

}  // namespace

// The theme applied to every object of the project: each page tells its
// windows that its objects changed, and a view of it paints it again.
TEST_F(PageViewThemeTest, ApplyingTheThemeToTheObjectsTellsEveryPagesWindows) {
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_NE(other, nullptr);
  // Keeps a copy of every event heard, so the test can search them once the theme has been
  // applied.
  struct Recorder : qv::document::CDocumentListener {
    std::vector<qv::document::CDocumentEvent> heard;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { heard.push_back(event); }
  } recorder;
  recorder.ListenTo(document.get());
  // Empties the areas left over from setting up, so that the later check sees just the repaint
  // caused by the theme.
  view->TakeDirtyRects();
  document->GetThemeMgr()->ApplyThemeToObjects();
  // Looks for an event about the page as a whole: no object named and the widest update. An event
  // for a single object does not count.
  auto toldOf = [&](CPrjItem* each) {
    for (const qv::document::CDocumentEvent& event : recorder.heard)
      if (event.kind == qv::document::CDocumentEvent::kObjectChanged && event.page == each && !event.object &&
          event.update == ViewUpdate::kEverything)
        return true;
    return false;
  };
  EXPECT_TRUE(toldOf(page));
  EXPECT_TRUE(toldOf(other));
  EXPECT_TRUE(page->IsModified());
  EXPECT_FALSE(view->TakeDirtyRects().empty()) << "the view of the page paints nothing again";
  // The recorder ends with this test while the document lives on in the fixture, so it must be
  // detached first.
  recorder.StopListeningAll();
}

// What a page shows changed without its records (a rich control's state
// previewed from the grid): the views of that page paint it again, those
// of other pages do not; news for every page reaches every view.
TEST_F(PageViewThemeTest, APagesPictureChangedIsPaintedAgainByItsOwnViews) {
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_NE(other, nullptr);
  view->TakeDirtyRects();
  // The other page comes first, while this view has nothing waiting. Each TakeDirtyRects empties
  // the list again, so every later check answers for the one call before it.
  document->GetKelvo().RedrawViews(other);
  EXPECT_TRUE(view->TakeDirtyRects().empty()) << "another page's news repainted this view";
  document->GetKelvo().RedrawViews(page);
  EXPECT_FALSE(view->TakeDirtyRects().empty()) << "the page's view paints nothing again";
  document->GetKelvo().RedrawViews(nullptr);
  EXPECT_FALSE(view->TakeDirtyRects().empty()) << "news for every page left this view as it was";
}

TEST_F(PageViewThemeTest, TheObjectDialogOffersNoneAndTheStylesOfTheObjectsCategoryInThemeOrder) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* line = Add(2, 100, 10, 160, 60);
  AddStyle(button, "Red", RGB(255, 0, 0));
  AddStyle(button, "Amber", RGB(255, 191, 0));
  // With its default style deleted, the line's category has nothing left to offer but "None".
  theme->DeleteStyle(line->GetTypeName(), "Style1");
  // Red is added before Amber yet is listed after it: "None" leads and the styles follow by name,
  // not in the order they were made.
  struct Case {
    CDrawObj* object;
    std::vector<CString> offered;
  } cases[] = {{button, {"None", "Amber", "Red", "Style1"}}, {line, {"None"}}};
  for (const Case& c : cases) {
    CThemeObjEditModel model(kThemeObjEditDialog, document->GetThemeMgr());
    model.SetObject(c.object);
    model.FillStyles();
    EXPECT_EQ(model.GetStyleNames(), c.offered) << c.object->GetTypeName().GetString();
    EXPECT_EQ(model.GetSelectedName(), "None");
    EXPECT_EQ(model.GetCurrentStyle(), nullptr);
    EXPECT_EQ(model.GetPreviewCaption(), "Preview:");
  }
  // A name the list does not hold is not taken.
  CThemeObjEditModel model(kThemeObjEditDialog, document->GetThemeMgr());
  model.SetObject(button);
  model.FillStyles();
  // An unknown name leaves the selection where it was, here on "None", instead of clearing it.
  model.SelectName("Missing");
  EXPECT_EQ(model.GetSelectedName(), "None");
  model.SelectName("Red");
  ASSERT_NE(model.GetCurrentStyle(), nullptr);
  EXPECT_EQ(model.GetPreviewCaption(), "Preview: " + button->GetTypeName() + " - Red");
}

TEST_F(PageViewThemeTest, ApplyingTheChosenStyleIsOneUndoStepThatGivesThePageBackByteForByte) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  AddStyle(button, "Red", RGB(255, 0, 0));
  view->SelectDrawObj(button);
  EXPECT_TRUE(view->UpdateCommand(kCmdThemeStyle).enabled);
  CString offered;
  // Starts at 0 and is set inside the dialog callback, so the value 1 checked below also proves
  // that the callback ran.
  int busy = 0;
  qv::document::WindowServices services;
  // Plays the user: reads the list, picks a style and presses OK. The TRUE it returns is what
  // separates OK from Cancel for the command.
  services.themeObjectDialog = [&](CThemeObjEditModel& model) {
    busy = IsBusy();
    for (const CString& name : model.GetStyleNames()) offered += name + ";";
    model.SelectName("Red");
    model.OnOK();
    return TRUE;
  };
  context.windows = services;
  // Taken after the style was added and the button selected, so the comparison covers the command
  // alone.
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->OnCommand(kCmdThemeStyle));
  EXPECT_EQ(offered, "None;Red;Style1;");
  // Busy while the dialog is up, and no longer afterwards.
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(IsBusy(), 0);
  // Fetched from the selection again, so the checks do not rely on the command or an undo keeping
  // the same object behind the old pointer.
  CDrawObj* styled = view->GetSelectedObjects().front();
  EXPECT_EQ(ShownStyle(styled), "Red");
  // The name alone would not show that the style was applied; its colour must have reached the
  // object too.
  EXPECT_EQ(styled->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  const std::vector<BYTE> after = Bytes();
  ASSERT_EQ(page->GetUndoHistory()->GetUndoCount(), 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Bytes(), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(Bytes(), after);

  // "None" drops the style of the state the object shows, again one step.
  services.themeObjectDialog = [](CThemeObjEditModel& model) {
    // The dialog opens on the style the object already has, put back by the redo above.
    EXPECT_EQ(model.GetInitialName(), "Red");
    model.SelectName("None");
    model.OnOK();
    return TRUE;
  };
  context.windows = services;
  ASSERT_TRUE(view->OnCommand(kCmdThemeStyle));
  EXPECT_EQ(ShownStyle(view->GetSelectedObjects().front()), "None");
  // The redo restored the first step and "None" adds a second. One undo must therefore lead back
  // to the styled page, not to the page as it was at the start.
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), 2);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Bytes(), after);
  // Cancel changes nothing and records nothing.
  services.themeObjectDialog = [](CThemeObjEditModel&) { return FALSE; };
  context.windows = services;
  EXPECT_FALSE(view->OnCommand(kCmdThemeStyle));
  EXPECT_EQ(Bytes(), after);
}

// Here the model writes straight to the object through ApplyToObject, with no OK, no view command
// and no undo step checked.
TEST_F(PageViewThemeTest, ThePopupAppliesToTheObjectAndNoneClearsOnlyTheShownState) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  AddStyle(button, "Red", RGB(255, 0, 0));
  CThemeObjEditModel model(kThemeObjPopupDialog, document->GetThemeMgr());
  model.SetObject(button);
  model.FillStyles();
  model.SelectName("Red");
  model.ApplyToObject();
  EXPECT_EQ(button->GetInactivePropState(-1)->GetThemeStyleName(), "Red");
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  // The manager's applying mark must be down again once the call returns.
  EXPECT_FALSE(document->GetThemeMgr()->IsApplyingTheme());
  // Filling the list again takes the selection from the object, so it now starts on the style just
  // applied.
  model.FillStyles();
  EXPECT_EQ(model.GetSelectedName(), "Red");
  model.SelectName("None");
  model.ApplyToObject();
  EXPECT_EQ(button->GetInactivePropState(-1)->GetThemeStyleName(), "None");
  // Its looks stay as the style left them.
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
}

TEST_F(PageViewThemeTest, StateButtonsFollowTheStyleAndThePanelsNavigation) {
  CDrawObj* slider = Add(17, 10, 10, 60, 200);
  CDrawObj* button = Add(20, 100, 10, 160, 60);
  AddStyle(slider, "Track", RGB(0, 0, 255));
  AddStyle(button, "Red", RGB(255, 0, 0));
  // The test means nothing unless this panel has navigation, so that is checked before anything is
  // built on it.
  ASSERT_TRUE(pnlGetNavigation(kNavigationPanel) == 1 || pnlGetNavigation(kNavigationPanel) == 2);
  CThemeObjEditModel sliders(kThemeObjEditDialog, document->GetThemeMgr());
  // The panel type is set on the model alone; the document keeps its own. The second model below
  // leaves it out and so shows the case without navigation.
  sliders.SetPanelType(kNavigationPanel);
  sliders.SetObject(slider);
  sliders.FillStyles();
  sliders.SelectName("Track");
  StateButtonsView view1 = sliders.GetStateButtons();
  EXPECT_TRUE(view1.hiInactiveEnabled && view1.hiActiveEnabled && view1.inactiveEnabled);
  // Navigation brings in the highlighted states, but the slider's plain active state stays off
  // even with a style chosen.
  EXPECT_FALSE(view1.activeEnabled);
  EXPECT_TRUE(view1.inactive);
  sliders.ChooseState(StateButton::kHiActive);
  view1 = sliders.GetStateButtons();
  EXPECT_TRUE(view1.hiActive);
  // The buttons exclude one another: choosing a state releases the one that was down.
  EXPECT_FALSE(view1.inactive || view1.active || view1.hiInactive);
  EXPECT_EQ(sliders.GetShowActive(), 1);
  // Without navigation the highlighted states are off; the active state
  // goes with the dialog's value.
  CThemeObjEditModel buttons(kThemeObjEditDialog, document->GetThemeMgr());
  buttons.SetObject(button);
  buttons.FillStyles();
  buttons.SelectName("Red");
  StateButtonsView view2 = buttons.GetStateButtons();
  EXPECT_FALSE(view2.hiInactiveEnabled || view2.hiActiveEnabled);
  EXPECT_TRUE(view2.activeEnabled && view2.inactiveEnabled && view2.inactive);
  buttons.ChooseState(StateButton::kActive);
  EXPECT_TRUE(buttons.GetStateButtons().active);
  // The choice is written into the style itself, which is what the preview draws from.
  EXPECT_EQ(buttons.GetCurrentStyle()->m_bShowsActive, 1);
  // "None" has no state to show.
  buttons.SelectName("None");
  view2 = buttons.GetStateButtons();
  EXPECT_FALSE(view2.activeEnabled || view2.inactiveEnabled || view2.replaceGraphics);
}

TEST_F(PageViewThemeTest, ThePopupStaysOnTheScreen) {
  // The popup is 300 wide on a screen 2560 wide, so its left edge may reach 2560 - 300 = 2260. A
  // click at 2400 is moved back to 2260, one at 2260 just fits and stays, and the height of the
  // click is kept in all cases.
  struct Case {
    CPoint at;
    CPoint placed;
  } cases[] = {
      {CPoint(100, 50), CPoint(100, 50)}, {CPoint(2400, 50), CPoint(2260, 50)}, {CPoint(2260, 9), CPoint(2260, 9)}};
  for (const Case& c : cases) EXPECT_EQ(CThemeObjEditModel::PositionPopup(c.at, 300, 2560), c.placed);
}

TEST_F(PageViewThemeTest, TheMultiObjectTreeTakesOneStylePerCategoryAndAppliesThemAsOneStep) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* line = Add(2, 100, 10, 160, 60);
  AddStyle(button, "Red", RGB(255, 0, 0));
  AddStyle(line, "Thin", RGB(0, 255, 0));
  CThemeObjEditMultiModel tree(document->GetThemeMgr());
  tree.Rebuild();
  // Categories are found by name because their order is not assumed. The -1 marks one that was not
  // found, and the ASSERTs below stop the test before it could serve as an index.
  int buttons = -1, lines = -1;
  for (size_t i = 0; i < tree.GetCategories().size(); ++i) {
    const auto& category = tree.GetCategories()[i];
    // Page kinds are left out of this tree, since their styles are chosen in the page dialog.
    EXPECT_FALSE(category.name == "Page" || category.name == "Subpage" || category.name == "Web Page" ||
                 category.name == "Web Subpage");
    ASSERT_FALSE(category.styles.empty());
    EXPECT_EQ(category.styles.front(), "None");
    if (category.name == button->GetTypeName()) buttons = static_cast<int>(i);
    if (category.name == line->GetTypeName()) lines = static_cast<int>(i);
  }
  ASSERT_GE(buttons, 0);
  ASSERT_GE(lines, 0);
  EXPECT_EQ(tree.GetCategories()[buttons].styles, (std::vector<CString>{"None", "Red", "Style1"}));
  // Two styles of one category: the later one stays.
  tree.Click({buttons, 1});
  // A choice is a pair of category index and style index. For the button, 0 is "None", 1 is "Red"
  // and 2 is "Style1", so this click replaces "Red" with "Style1".
  tree.CtrlClick({buttons, 2});
  tree.CtrlClick({lines, 2});  // "Thin", after "None" and "Style1"
  tree.CtrlClick({-1, -1});    // a category is no choice
  // Four clicks leave two choices: "Style1" pushed out "Red", "Thin" was added, and the click on a
  // category did not count.
  EXPECT_EQ(tree.CountSelectedStyles(), 2);
  EXPECT_FALSE(tree.IsSelected({buttons, 1}));
  EXPECT_EQ(tree.GetPreviewCaption(), "Preview: " + line->GetTypeName() + " - Thin");
  // "None" is a choice like the others: it replaces "Style1" and comes out in the style map, so
  // that OK can strip the style from the buttons.
  tree.CtrlClick({buttons, 0});
  EXPECT_EQ(tree.GetPreviewCaption(), "Preview: None");
  tree.OnOK();
  EXPECT_EQ(tree.GetStyleMap(), (StyleChoice{{button->GetTypeName(), "None"}, {line->GetTypeName(), "Thin"}}));
  // A plain click replaces the whole selection. On a category there is nothing to put in its
  // place, so the selection ends up empty.
  tree.Click({lines, -1});
  EXPECT_EQ(tree.CountSelectedStyles(), 0);

  // Through the view: both objects selected, one step.
  AddStyle(button, "Deep", RGB(0, 0, 128));
  view->SelectDrawObj(button);
  // TRUE adds the line to the selection instead of replacing the button; with two objects selected
  // the same command opens the multi-object dialog.
  view->SelectDrawObj(line, TRUE);
  qv::document::WindowServices services;
  services.themeObjectsDialog = [&](CThemeObjEditMultiModel& model) {
    // The category indexes found in the first tree are used again here, which relies on the view's
    // model listing the categories in the same order.
    model.Click({buttons, 1});  // "Deep" sorts first
    model.CtrlClick({lines, 2});
    model.OnOK();
    return TRUE;
  };
  context.windows = services;
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->OnCommand(kCmdThemeStyle));
  const std::vector<CDrawObj*> selected = view->GetSelectedObjects();
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(ShownStyle(selected[0]), "Deep");
  EXPECT_EQ(ShownStyle(selected[1]), "Thin");
  // Two objects took two different styles, yet a single undo must take both back.
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewThemeTest, ThePreviewScrollBarStepsThroughTheSelectedStyles) {
  CThemeObjEditMultiModel tree(document->GetThemeMgr());
  tree.Rebuild();
  // A category holds one choice at most, so choosing four styles at once takes four categories.
  ASSERT_GE(tree.GetCategories().size(), 4u);
  tree.Click({0, 1});
  // With a single choice there is nowhere to scroll to, so the bar is off and rests at 0.
  EXPECT_FALSE(tree.GetScrollBar().enabled);
  EXPECT_EQ(tree.GetScrollBar().position, 0);
  tree.CtrlClick({1, 1});
  tree.CtrlClick({2, 1});
  // The bar runs from 0 for the first choice to 100 for the last; with three chosen, the middle
  // one sits at 50.
  tree.Scroll(2, 50);
  EXPECT_TRUE(tree.GetScrollBar().enabled);
  EXPECT_EQ(tree.GetScrollBar().position, 50);
  tree.CtrlClick({3, 1});
  tree.Scroll(2, 100);
  EXPECT_EQ(tree.GetCaret(), tree.GetSelection().back());
  EXPECT_EQ(tree.GetScrollBar().position, 100);
  tree.Scroll(2, 0);
  EXPECT_EQ(tree.GetCaret(), tree.GetSelection().front());
  // Deselecting the caret moves it to the next chosen style.
  const auto second = tree.GetSelection()[1];
  // The scroll to 0 left the caret on the first choice. The second was saved beforehand, because
  // this click changes the selection it was read from.
  tree.CtrlClick(tree.GetCaret());
  EXPECT_EQ(tree.GetCaret(), second);
}

TEST_F(PageViewThemeTest, ThePageDialogOffersOnlyTheStylesOfThePagesKindAndRecordsOneStep) {
  CPrjItem* subpage = document->CreatePageItem("Popup", TRUE);
  ASSERT_NE(subpage, nullptr);
  subpage->SetPageSize(200, 100);
  for (CPrjItem* each : {page, subpage}) {
    // The model is handed a plain pointer to this wrapper, so the wrapper is declared first and
    // outlives it.
    const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*each);
    CThemePageEditModel model(document->GetThemeMgr());
    model.SetPageItem(themed.get());
    model.FillStyles();
    EXPECT_EQ(model.GetPageCategory(), each->IsSubpage() ? "Subpage" : "Page");
    EXPECT_EQ(model.GetStyleNames(), (std::vector<CString>{"None", "Style1"}));
    ASSERT_NE(theme->FindStyle(model.GetPageCategory(), "Style1"), nullptr);
  }
  // Made for subpages only after the loop above has seen both kinds with nothing but their default
  // style.
  CDrawObj* dark = theme->CreateStyle(kThemeSubpage, "Dark", TRUE);
  ASSERT_NE(dark, nullptr);
  // CreateStyle returns the general object type; the page state that holds the colour is reached
  // through the page style class.
  auto* darkPage = dynamic_cast<CThemePage*>(dark);
  ASSERT_NE(darkPage, nullptr);
  darkPage->GetPageState()->SetFaceColor(RGB(10, 20, 30));
  darkPage->GetPageState()->SetFaceColorFlag(0);
  SetReplaceGraphics(*dark, TRUE);

  // The fixture's view shows the other page, so the subpage gets a view of its own. The undo count
  // is likewise read from the subpage's history.
  CPageView subView(document.get(), subpage);
  EXPECT_TRUE(subView.UpdateCommand(kCmdPageThemeStyle).enabled);
  std::vector<CString> offered;
  qv::document::WindowServices services;
  services.themePageDialog = [&](CThemePageEditModel& model) {
    offered = model.GetStyleNames();
    model.SelectName("Dark");
    model.OnOK();
    return TRUE;
  };
  context.windows = services;
  const std::vector<BYTE> before = qv::document::WritePageRecord(*subpage);
  ASSERT_TRUE(subView.OnCommand(kCmdPageThemeStyle));
  EXPECT_EQ(offered, (std::vector<CString>{"None", "Dark", "Style1"}));
  EXPECT_EQ(subpage->GetPageData()->m_strThemeStyle, "Dark");
  // The face colour of the style's page state becomes the back colour of the page.
  EXPECT_EQ(subpage->GetPageData()->m_crBack, RGB(10, 20, 30));
  ASSERT_EQ(subpage->GetUndoHistory()->GetUndoCount(), 1);
  ASSERT_TRUE(subView.Undo());
  EXPECT_EQ(qv::document::WritePageRecord(*subpage), before);
}

TEST_F(PageViewThemeTest, TheContextMenusOfferTheStyleDialogsWhenTheThemeHasStyles) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* line = Add(2, 100, 10, 160, 60);
  theme->DeleteStyle(line->GetTypeName(), "Style1");
  // Number and text must both match, because entry 42 reads "Style..." for one object and
  // "Styles..." for several.
  auto has = [](const std::vector<ContextEntry>& menu, int number, const char* text) {
    for (const ContextEntry& e : menu)
      if (e.number == number && e.text == text) return true;
    return false;
  };
  EXPECT_TRUE(has(BuildContextMenu(*view), 11, "Set Theme Style..."));
  view->SelectDrawObj(button);
  // The point lies inside the button, which is already selected. The next right click lands on the
  // line and moves the selection there, as the ASSERT after it confirms.
  view->OnRButtonDown(0, CPoint(30, 30));
  EXPECT_TRUE(has(BuildContextMenu(*view), 42, "Set Theme Style..."));
  view->OnRButtonDown(0, CPoint(130, 30));
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{line});
  EXPECT_FALSE(has(BuildContextMenu(*view), 42, "Set Theme Style..."));
  view->SelectDrawObj(button, TRUE);
  // One selected object with styles in its category is enough: the line still has none, but the
  // button does.
  EXPECT_TRUE(has(BuildContextMenu(*view), 42, "Set Theme Styles..."));
  // Context 41 detaches every selected object from its style, one step.
  view->SelectDrawObj(button);
  // Set directly on the state, before the bytes are taken, so the undo must bring "Style1" back
  // and not the unstyled button.
  button->GetInactivePropState(-1)->SetStyleName("Style1");
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(RunContextEntry(*view, 41));
  EXPECT_EQ(ShownStyle(view->GetSelectedObjects().front()), "None");
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Bytes(), before);
  // Without a project theme the commands are off.
  document->GetThemeMgr()->ReleaseProjectTheme();
  EXPECT_FALSE(view->UpdateCommand(kCmdThemeStyle).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdPageThemeStyle).enabled);
}

// Ctrl+Shift+F2 and F1 set the replace-graphic flag of the theme style an
// object uses as well as the object's own.
TEST_F(PageViewThemeTest, TheReplaceGraphicKeysReachTheStyleAnObjectUses) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* red = AddStyle(button, "Red", RGB(255, 0, 0));
  ASSERT_NE(red, nullptr);
  button->m_strThemeStyle = "Red";
  // Both flags start at 1, so the first key has something to clear on the object and on the style,
  // and the second key something to set again.
  button->m_nOptionFlagG = red->m_nOptionFlagG = 1;
  // The lookup by type and name must give this very style; otherwise the checks on red would be
  // watching the wrong object.
  ASSERT_EQ(document->FindThemeStyle(button->GetTypeName(), "Red"), red);
  EXPECT_TRUE(view->OnKeyDown(kVkF2, TRUE, TRUE, FALSE));
  EXPECT_EQ(button->m_nOptionFlagG, 0);
  EXPECT_EQ(red->m_nOptionFlagG, 0);
  EXPECT_TRUE(view->OnKeyDown(kVkF1, TRUE, TRUE, FALSE));
  EXPECT_EQ(button->m_nOptionFlagG, 1);
  EXPECT_EQ(red->m_nOptionFlagG, 1);
}
