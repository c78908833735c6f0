// The page view's state display, position lock, click-assign modes,
// canvas picks and join clean-up, driven by synthetic clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "pageview_fixture.h"
#include "qvdocument/toolsession.h"
#include "qvdocument/clickassignrecord.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/gauge.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/subobject.h"
#include "qvsettings/profile.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/clickassign.h"

namespace {

// A window stand-in: its choosers answer what the test set, and it
// records what the view hands to the logic wizard.
class ScriptedHost : public IPageViewHost, public IClickAssignChooser {
 public:
  IClickAssignChooser* GetClickAssignChooser() override { return this; }
  BOOL PostWizardJoin(CDrawObj* object) override {
    wizardJoins.push_back(object->GetMainJoin());
    return TRUE;
  }
  void CanvasPressed(CDrawObj* object) override { pressed.push_back(object); }
  BOOL ChooseJoin(CPrjDoc&, int, JoinChoice& choice) override {
    if (!confirm) return FALSE;
    choice.start = joinStart;
    choice.sameJoin = sameJoin;
    return TRUE;
  }
  BOOL ChooseColor(int, WORD, COLORREF& c, WORD& f) override {
    if (!confirm) return FALSE;
    c = color;
    f = colorFlags;
    return TRUE;
  }
  CString ChooseSaveFile(const CString& f, const CString& folder, const CString& ext, const CString&) override {
    filter = f;
    startFolder = folder;
    defaultExt = ext;
    return saveAs;
  }
  BOOL ChooseSubpageReference(CPrjDoc&, SubpageReferenceChoice& choice) override {
    if (subpage.IsEmpty()) return FALSE;
    choice.subpage = subpage;
    choice.digitalJoin = 44;
    return TRUE;
  }
  BOOL OpenFeedbackDialog(CDrawObj* object) override {
    feedbackFor.push_back(object);
    return TRUE;
  }
  BOOL OpenPage(CPrjItem* page) override {
    opened.push_back(page);
    return TRUE;
  }
  BOOL ChooseShape(int& shape, int& corner) override {
    shape = 3;
    corner = 7;
    return confirm;
  }
  // The state style dialog: control style 1, state style 2 ("Shaded"),
  // anti-aliased, contrast 75, depth 3.
  BOOL ChooseStateStyle(int& style, int& width, int& extra, int& a, int& b) override {
    style = 1;
    width = 2;
    extra = 0;
    a = 75;
    b = 3;
    return confirm;
  }

  BOOL confirm = TRUE;
  int joinStart = 10;
  BOOL sameJoin = FALSE;
  COLORREF color = RGB(10, 20, 30);
  WORD colorFlags = 0;
  std::vector<int> wizardJoins;
  std::vector<CDrawObj*> pressed;
  CString filter, startFolder, defaultExt, saveAs, subpage;
  std::vector<CPrjItem*> opened;
  std::vector<CDrawObj*> feedbackFor;
};

// A program whose settings the test holds, as the objects and views of
// its projects read them.
class SettingsHost : public CQuorvelApp {
 public:
  CString GetProfileString(const CString& section, const CString& key, const CString& def) override {
    const auto it = values.find((section + "/" + key).GetString());
    return it == values.end() ? def : CString(it->second.c_str());
  }
  void WriteProfileString(const CString& section, const CString& key, const CString& value) override {
    values[(section + "/" + key).GetString()] = value.GetString();
  }
  std::map<std::string, std::string> values;
};

// The project is owned by that program for the time of a test.
class OwnedBy {
 public:
  OwnedBy(qv::document::ProjectContext& context, CModelHost& host) : m_context(context), m_previous(context.modelHost) {
    m_context.modelHost = &host;
  }
  ~OwnedBy() { m_context.modelHost = m_previous; }
  OwnedBy(const OwnedBy&) = delete;
  OwnedBy& operator=(const OwnedBy&) = delete;

 private:
  qv::document::ProjectContext& m_context;
  CModelHost* m_previous;
};

class PageViewAssignTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    view->SetHost(&host);
  }
  void TearDown() override {
    view->SetHost(nullptr);
    PageViewTest::TearDown();
  }
  // A program of the test's own settings, for the tests that own the
  // project by it (it outlives the project's objects, which it is told of).
  SettingsHost settings;
  // A further inactive state of the object under the key.
  static void AddInactiveState(CDrawObj* object, int key) { ASSERT_TRUE(object->AddPropState(key)); }
  // The client point in the middle of an object.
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
    // The right press selects the object and sets the context point.
    view->SelectDrawObj(object);
    view->OnRButtonDown(0, Centre(object));
    return BuildContextMenu(*view);
  }
  ScriptedHost host;
};

const ContextEntry* FindEntry(const std::vector<ContextEntry>& menu, int number) {
  for (const ContextEntry& entry : menu)
    if (entry.number == number) return &entry;
  return nullptr;
}

// ---- State display ---------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, StateSubmenusListTheKeysAndShowTheChosenState) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  AddInactiveState(button, 2);
  AddInactiveState(button, 5);
  const std::vector<ContextEntry> menu = MenuAt(button);
  std::vector<CString> inactive;
  for (const ContextEntry& entry : menu)
    if (entry.number >= 643 && entry.number < 742) inactive.push_back(entry.text);
  ASSERT_EQ(inactive.size(), 3u);
  EXPECT_EQ(inactive[0], "Show &Inactive State/0");
  EXPECT_EQ(inactive[1], "Show &Inactive State/2");
  EXPECT_EQ(inactive[2], "Show &Inactive State/5");
  ASSERT_NE(FindEntry(menu, 643), nullptr);
  EXPECT_TRUE(FindEntry(menu, 643)->checked);  // shown and current
  EXPECT_NE(FindEntry(menu, 742), nullptr);    // the active group on a wide panel
  EXPECT_EQ(view->m_nMenuInactiveStates, 3);

  // The same group: the state changes, no step is recorded for the look.
  const int steps = Steps();
  EXPECT_TRUE(RunContextEntry(*view, 645));
  EXPECT_EQ(button->m_nCurrentInactiveKey, 5);
  EXPECT_EQ(Steps(), steps);

  // Another group: one step that undoes to the page as it was. (Writing
  // the button's record first gives it the highlighted states the record
  // holds; the page compared is the one after that.)
  Bytes();
  const std::vector<BYTE> before = Bytes();
  EXPECT_TRUE(RunContextEntry(*view, 742));
  EXPECT_EQ(button->m_bShowsActive, 1);
  EXPECT_EQ(Steps(), steps + 1);
  const std::vector<BYTE> after = Bytes();
  view->Undo();
  EXPECT_EQ(Bytes(), before);
  view->Redo();
  EXPECT_EQ(Bytes(), after);

  // A number beyond the counts of the last menu does nothing.
  EXPECT_FALSE(RunContextEntry(*view, 643 + 3));
}

TEST_F(PageViewAssignTest, NarrowPanelsGiveAButtonOnlyTheToggleItem) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  Add(20, 200, 10, 260, 60);
  UsePanel("TPS-100");  // panel code 1
  std::vector<ContextEntry> menu = MenuAt(button);
  for (const ContextEntry& entry : menu) EXPECT_FALSE(entry.number >= 643 && entry.number < 1040) << entry.number;
  ASSERT_NE(FindEntry(menu, 31), nullptr);
  EXPECT_EQ(FindEntry(menu, 31)->text, "Show &Active State");
  EXPECT_FALSE(FindEntry(menu, 31)->checked);
  EXPECT_TRUE(RunContextEntry(*view, 31));
  button = Objects()[0];
  EXPECT_EQ(button->m_bShowsActive, 1);
  menu = MenuAt(button);
  EXPECT_TRUE(FindEntry(menu, 31)->checked);
  // Two selected: lock, unlock and toggle, no state submenus.
  view->SelectDrawObj(Objects()[1], TRUE);
  menu = BuildContextMenu(*view);
  EXPECT_NE(FindEntry(menu, 37), nullptr);
  EXPECT_NE(FindEntry(menu, 38), nullptr);
  ASSERT_NE(FindEntry(menu, 31), nullptr);
  EXPECT_EQ(FindEntry(menu, 31)->text, "&Toggle State");
}

TEST_F(PageViewAssignTest, ToggleStateSwapsTheLooksOfTheSelectionInOneStep) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  b->m_bShowsActive = 1;
  view->SelectDrawObj(a);
  view->SelectDrawObj(b, TRUE);
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  EXPECT_TRUE(RunContextEntry(*view, 31));
  EXPECT_EQ(a->m_bShowsActive, 1);
  EXPECT_EQ(b->m_bShowsActive, 0);
  EXPECT_EQ(Steps(), steps + 1);
  view->Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewAssignTest, LockEntriesToggleLockAndUnlock) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  a->m_bLocked = 1;
  view->SelectDrawObj(a);
  EXPECT_TRUE(RunContextEntry(*view, 36));  // a locked object is unlocked
  EXPECT_EQ(a->m_bLocked, 0);
  view->SelectDrawObj(b, TRUE);
  EXPECT_TRUE(RunContextEntry(*view, 37));
  EXPECT_EQ(a->m_bLocked + b->m_bLocked, 2);
  EXPECT_TRUE(RunContextEntry(*view, 38));
  EXPECT_EQ(a->m_bLocked + b->m_bLocked, 0);
}

// ---- Click-assign ------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, DigitalJoinsAdvanceWithEveryClickedButton) {
  std::vector<CDrawObj*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(Add(20, 10 + 80 * i, 10, 70 + 80 * i, 60));
  CDrawObj* line = Add(4, 10, 200, 300, 200);
  view->SetCurrentToolKind(kToolButton);
  ASSERT_TRUE(view->OnCommand(kCmdCaDigitalJoin));
  EXPECT_EQ(document->GetClickAssignMode(), 1);
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);
  const std::vector<BYTE> before = Bytes();
  const int steps = Steps();
  for (CDrawObj* button : buttons) Click(button);
  EXPECT_EQ(buttons[0]->GetMainJoin(), 10);
  EXPECT_EQ(buttons[1]->GetMainJoin(), 11);
  EXPECT_EQ(buttons[2]->GetMainJoin(), 12);
  EXPECT_EQ(Steps(), steps + 3);
  EXPECT_TRUE(view->GetSelection().IsEmpty());  // the clicks do not select
  // A line has no digital join: unchanged, and no number is used up.
  Click(line);
  EXPECT_EQ(Steps(), steps + 3);
  EXPECT_EQ(document->GetClickAssignTool().m_nValue, 13);
  for (int i = 0; i < 3; ++i) view->Undo();
  EXPECT_EQ(Bytes(), before);
  // Undo reads the page back: its objects are new ones.
  buttons = {Objects()[0], Objects()[1], Objects()[2]};

  // "Always Use the Selected Join".
  host.sameJoin = TRUE;
  host.joinStart = 10;
  ASSERT_TRUE(view->OnCommand(kCmdCaDigitalJoin));
  for (CDrawObj* button : buttons) Click(button);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->GetMainJoin(), 10);

  // Off ends the mode; clicks select again.
  ASSERT_TRUE(view->OnCommand(kCmdCaOff));
  EXPECT_EQ(document->GetClickAssignMode(), 0);
  Click(buttons[0]);
  EXPECT_TRUE(view->IsSelected(buttons[0]));
}

TEST_F(PageViewAssignTest, AnAlreadyJoinedObjectAsksAndTheSafeAnswerSkipsIt) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  button->SetMainJoin(7);
  ASSERT_TRUE(view->OnCommand(kCmdCaDigitalJoin));
  Click(button);
  EXPECT_EQ(button->GetMainJoin(), 7);
}

TEST_F(PageViewAssignTest, ACancelledChooserKeepsTheModeAndReturnsToSelection) {
  ASSERT_TRUE(view->OnCommand(kCmdCaFaceColor));
  EXPECT_EQ(document->GetClickAssignMode(), 6);
  host.confirm = FALSE;
  view->SetCurrentToolKind(kToolButton);
  ASSERT_TRUE(view->OnCommand(kCmdCaShape));
  EXPECT_EQ(document->GetClickAssignMode(), 6);
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);
  // A tool command ends click-assign.
  ASSERT_TRUE(view->OnCommand(kCmdToolButton));
  EXPECT_EQ(document->GetClickAssignMode(), 0);
}

TEST_F(PageViewAssignTest, FaceColourGoesToTheLookTheObjectShows) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  button->m_bShowsActive = 1;
  ASSERT_TRUE(view->OnCommand(kCmdCaFaceColor));
  const COLORREF inactive = button->GetInactivePropState(-1)->GetFaceColor();
  const std::vector<BYTE> before = Bytes();
  Click(button);
  EXPECT_EQ(button->GetActivePropState(-1)->GetFaceColor(), RGB(10, 20, 30));
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColor(), inactive);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoText(), "&Undo Face Color\tCtrl+Z");
  view->Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewAssignTest, TheStateStyleGoesToTheShownStateAndTheAliasingToTheObject) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  button->m_bAliased = 1;
  CDrawObjPropState* inactive = button->GetInactivePropState(-1);
  const int frame = inactive->GetFrameWidth();
  ASSERT_TRUE(view->OnCommand(kCmdCaStyle));
  const std::vector<BYTE> before = Bytes();
  Click(button);
  EXPECT_EQ(inactive->GetStyle(), 2);
  EXPECT_EQ(inactive->GetStyleContrast(), 75);
  EXPECT_EQ(inactive->GetStyleDepth(), 3);
  // Neither the frame nor the state the object shows changes.
  EXPECT_EQ(inactive->GetFrameWidth(), frame);
  EXPECT_EQ(button->m_bShowsActive, 0);
  EXPECT_EQ(button->GetStyle(), 1);
  EXPECT_EQ(button->m_bAliased, 0);
  view->Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewAssignTest, TheUpdateRulesOfClickAssign) {
  EXPECT_TRUE(view->UpdateCommand(kCmdCaDigitalJoin).enabled);
  EXPECT_TRUE(view->UpdateCommand(kCmdCaFaceColor).enabled);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaBackColor).enabled);  // panel code 4
  // The mode on shows its mark, a join mode's as a value mode's; Off
  // leaves none marked.
  ASSERT_TRUE(view->OnCommand(kCmdCaFaceColor));
  EXPECT_TRUE(view->UpdateCommand(kCmdCaFaceColor).checked);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaDigitalJoin).checked);
  ASSERT_TRUE(view->OnCommand(kCmdCaDigitalJoin));
  EXPECT_TRUE(view->UpdateCommand(kCmdCaDigitalJoin).checked);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaAnalogJoin).checked);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaFaceColor).checked);
  ASSERT_TRUE(view->OnCommand(kCmdCaOff));
  for (UINT id : {kCmdCaDigitalJoin, kCmdCaFaceColor}) EXPECT_FALSE(view->UpdateCommand(id).checked) << id;
  document->SetLogicPickState(1);
  EXPECT_FALSE(view->UpdateCommand(kCmdCaDigitalJoin).enabled);
  document->SetLogicPickState(0);
  document->SetDocTypeName("Template");
  for (UINT id : {kCmdCaDigitalJoin, kCmdCaFaceColor, kCmdCaFont, kCmdCaText})
    EXPECT_FALSE(view->UpdateCommand(id).enabled) << id;
  EXPECT_TRUE(view->UpdateCommand(kCmdCaOff).enabled);
}

TEST_F(PageViewAssignTest, ADoubleClickDoesNothingWhileClickAssignIsOn) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  ASSERT_TRUE(view->OnCommand(kCmdCaDigitalJoin));
  const int steps = Steps();
  view->OnLButtonDblClk(0, Centre(button));
  EXPECT_EQ(Steps(), steps);
  EXPECT_TRUE(messages.empty());
}

// ---- Canvas picks ----------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, TheLogicWizardsPickTakesJoinsAndWarnsOfObjectsWithout) {
  CDrawObj* joined = Add(20, 10, 10, 70, 60);
  joined->SetMainJoin(25);
  CDrawObj* unjoined = Add(20, 100, 10, 160, 60);
  CDrawObj* line = Add(4, 10, 200, 300, 200);
  UsePanel("QV-3500");  // a panel with logic of its own
  document->SetLogicPickState(1);
  document->SetLogicPickKind(6);
  Click(joined);
  EXPECT_EQ(host.wizardJoins, std::vector<int>{25});
  EXPECT_TRUE(messages.empty());
  Click(unjoined);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Cant assign momentary feedback to un-joined object.");
  // Through the project's reporter, not a box of the view's own.
  EXPECT_EQ(reports, std::vector<std::string>{"Cant assign momentary feedback to un-joined object."});
  Click(line);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(view->GetSelection().IsEmpty());
  // The button's menu opens its feedback first; not while a pick waits.
  EXPECT_EQ(FindEntry(MenuAt(unjoined), 21), nullptr);
  document->SetLogicPickState(0);
  const std::vector<ContextEntry> menu = MenuAt(joined);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[0].number, 21);
  EXPECT_TRUE(RunContextEntry(*view, 21));
  EXPECT_EQ(host.feedbackFor, std::vector<CDrawObj*>{joined});
  // Without a pick the feedback dialog hears of every press.
  document->SetLogicPickState(0);
  Click(joined);
  ASSERT_FALSE(host.pressed.empty());
  EXPECT_EQ(host.pressed.back(), joined);
}

TEST_F(PageViewAssignTest, TheColourPickRefusesATransparentFace) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  button->GetActivePropState(-1)->SetStyle(2);
  document->SetColorPickActive(TRUE);
  const std::vector<BYTE> before = Bytes();
  Click(button);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("This button has a transparent face."), std::string::npos);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(PageViewAssignTest, ThePixelOfTheCanvasIsWhatThePageShows) {
  page->GetPageData()->m_crBack = RGB(12, 34, 56);
  EXPECT_EQ(view->GetClientPixel(CPoint(300, 300)), RGB(12, 34, 56));
}

// ---- Subpage references -----------------------------------------------------------------------------

TEST_F(PageViewAssignTest, TheSubpageToolPlacesAReferenceOfTheSubpagesSize) {
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  ASSERT_NE(sub, nullptr);
  sub->SetPageSize(200, 100);
  view->SetCurrentToolKind(kToolSubpage);
  // Cancelled sheet: nothing placed, the selection tool again.
  view->OnLButtonDown(0, CPoint(50, 60));
  view->OnLButtonUp(0, CPoint(50, 60));
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);

  host.subpage = "Sub";
  view->SetCurrentToolKind(kToolSubpage);
  const std::vector<BYTE> before = Bytes();
  view->OnLButtonDown(0, CPoint(50, 60));
  view->OnLButtonUp(0, CPoint(50, 60));
  ASSERT_EQ(Objects().size(), 1u);
  CDrawObj* reference = Objects()[0];
  EXPECT_EQ(reference->GetClassID(), 10);
  EXPECT_EQ(reference->GetPosition(), CRect(50, 60, 250, 160));
  EXPECT_EQ(reference->GetMainJoin(), 44);
  EXPECT_TRUE(view->IsSelected(reference));
  EXPECT_EQ(view->GetCurrentToolKind(), kToolSelect);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoText(), "&Undo Draw Object\tCtrl+Z");
  view->Undo();
  EXPECT_EQ(Bytes(), before);

  // A subpage larger than the page asks first; the safe answer places nothing.
  sub->SetPageSize(1000, 100);
  view->SetCurrentToolKind(kToolSubpage);
  view->OnLButtonDown(0, CPoint(50, 60));
  view->OnLButtonUp(0, CPoint(50, 60));
  EXPECT_TRUE(Objects().empty());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Warning: the Subpage you are inserting is larger than this page. Proceed anyway ?");
}

TEST_F(PageViewAssignTest, AReferencesMenuOpensItsSourceAndSpreadsItsSettings) {
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  sub->SetPageSize(200, 100);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  auto place = [&](CPrjItem* on, int x) {
    auto* reference = new CSubObject(CRect(x, 10, x + 200, 110), TRUE);
    reference->SetPageItem(on);
    reference->SetSubpage(sub);
    EXPECT_EQ(on->AddObject(reference), 1);
    return reference;
  };
  CSubObject* here = place(page, 40);
  CSubObject* there = place(other, 300);
  here->SetMainJoin(71);
  here->m_nDigitalOffset = 8;
  const std::vector<ContextEntry> menu = MenuAt(here);
  ASSERT_NE(FindEntry(menu, 43), nullptr);
  ASSERT_NE(FindEntry(menu, 45), nullptr);
  EXPECT_TRUE(RunContextEntry(*view, 43));
  EXPECT_EQ(host.opened, std::vector<CPrjItem*>{sub});
  // The question's safe answer changes nothing.
  EXPECT_FALSE(RunContextEntry(*view, 45));
  EXPECT_EQ(there->GetPosition(), CRect(300, 10, 500, 110));
  qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest&) { return IDYES; });
  // The other page's windows hear that its reference changed: its view
  // paints it again (the project tree's label follows the same news).
  struct Recorder : qv::document::CDocumentListener {
    std::vector<qv::document::CDocumentEvent> heard;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { heard.push_back(event); }
  } recorder;
  recorder.ListenTo(document.get());
  CPageView otherView(document.get(), other);
  otherView.TakeDirtyRects();
  EXPECT_TRUE(RunContextEntry(*view, 45));
  EXPECT_EQ(there->GetPosition(), here->GetPosition());
  EXPECT_EQ(there->GetMainJoin(), 71);
  EXPECT_EQ(there->m_nDigitalOffset, 8);
  EXPECT_TRUE(std::any_of(recorder.heard.begin(), recorder.heard.end(), [&](const qv::document::CDocumentEvent& e) {
    return e.kind == qv::document::CDocumentEvent::kObjectChanged && e.page == other && e.object == there;
  }));
  EXPECT_FALSE(otherView.TakeDirtyRects().empty()) << "the other page's view paints nothing again";
  recorder.StopListeningAll();
}

// A page's change told by its project: its view paints again (the
// fonts' hint as everything), and a subpage's change is painted again by
// the pages that may show it.
TEST_F(PageViewAssignTest, APageChangeToldByTheProjectIsPaintedAgain) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  view->TakeDirtyRects();
  page->UpdateViews(ViewUpdate::kFonts, button);
  EXPECT_FALSE(view->TakeDirtyRects().empty()) << "the page's own change";
  sub->UpdateViews(ViewUpdate::kEverything, nullptr);
  EXPECT_FALSE(view->TakeDirtyRects().empty()) << "a subpage's change";
}

// ---- Graphic fit ------------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, GraphicFitActsOnAButtonShowingAGraphic) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  view->SelectDrawObj(button);
  EXPECT_FALSE(view->UpdateCommand(kCmdGraphicsStretched).enabled);  // no graphic
  EXPECT_EQ(FindEntry(MenuAt(button), 27), nullptr);
  button->GetInactivePropState(-1)->SetImageName("face.png");
  button->GetInactivePropState(-1)->SetGraphicsMode(0);
  const std::vector<ContextEntry> menu = MenuAt(button);
  ASSERT_NE(FindEntry(menu, 25), nullptr);
  EXPECT_TRUE(FindEntry(menu, 25)->checked);
  EXPECT_TRUE(view->UpdateCommand(kCmdGraphicsStretched).enabled);
  const std::vector<BYTE> before = Bytes();
  EXPECT_TRUE(RunContextEntry(*view, 27));
  EXPECT_EQ(Objects()[0]->GetInactivePropState(-1)->GetGraphicsMode(), 2);
  EXPECT_TRUE(view->UpdateCommand(kCmdGraphicsStretched).checked);
  view->Undo();
  EXPECT_EQ(Bytes(), before);
}

// ---- Rulers -------------------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, RulersShiftThePageAndShowTheCursor) {
  page->GetPageData()->m_crBack = RGB(12, 34, 56);
  const CSize size = view->GetScrollSize();
  EXPECT_FALSE(view->UpdateCommand(kCmdToggleRuler).checked);
  ASSERT_TRUE(view->OnCommand(kCmdToggleRuler));
  EXPECT_TRUE(view->UpdateCommand(kCmdToggleRuler).checked);
  EXPECT_EQ(view->GetScrollSize(), CSize(size.cx + 20, size.cy + 20));
  CPoint p(0, 0);
  view->DocToClient(p);
  EXPECT_EQ(p, CPoint(20, 20));
  p = CPoint(120, 70);
  view->ClientToDoc(p);
  EXPECT_EQ(p, CPoint(100, 50));
  int lower = 0, upper = 0;
  view->GetRulerRange(TRUE, lower, upper);
  EXPECT_EQ(lower, 0);
  // The strips, the page after them.
  EXPECT_EQ(view->GetClientPixel(CPoint(5, 300)), RGB(236, 236, 236));
  EXPECT_EQ(view->GetClientPixel(CPoint(300, 5)), RGB(236, 236, 236));
  EXPECT_EQ(view->GetClientPixel(CPoint(25, 25)), RGB(12, 34, 56));
  // A click lands where the page shows the object.
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  view->OnLButtonDown(0, CPoint(50, 50));
  view->OnLButtonUp(0, CPoint(50, 50));
  EXPECT_TRUE(view->IsSelected(button));
  // The cursor line in the top strip follows the mouse.
  view->OnMouseMove(0, CPoint(300, 300));
  EXPECT_EQ(view->GetClientPixel(CPoint(300, 5)), RGB(255 - 236, 255 - 236, 255 - 236));
  ASSERT_TRUE(view->OnCommand(kCmdToggleRuler));
  EXPECT_EQ(view->GetScrollSize(), size);
}

TEST_F(PageViewAssignTest, GroupsAreFramedWhileTheProgramShowsThem) {
  page->GetPageData()->m_crBack = RGB(0, 0, 0);
  CDrawObj* a = Add(20, 100, 100, 150, 150);
  CDrawObj* b = Add(20, 200, 100, 250, 150);
  view->SelectDrawObj(a);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  view->ClearSelection();
  EXPECT_EQ(view->GetClientPixel(CPoint(95, 120)), RGB(0, 0, 0));
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, true);
  EXPECT_EQ(view->GetClientPixel(CPoint(95, 120)), RGB(0xC0, 0xC0, 0xC0));
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, false);
}

// ---- Status and tooltips ---------------------------------------------------------------------------

TEST_F(PageViewAssignTest, TheJoinPaneShowsTheJoinOfTheSelectionOrThePage) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  CDrawObj* other = Add(20, 100, 10, 160, 60);
  button->SetMainJoin(12);
  page->GetPageData()->GetJoin().SetNumber(7);
  EXPECT_EQ(view->GetJoinPaneText(), "Join#: 7   ");
  view->SelectDrawObj(button);
  EXPECT_EQ(view->GetJoinPaneText(), "Join#: 12  ");
  view->SelectDrawObj(other);
  EXPECT_EQ(view->GetJoinPaneText(), "No Join");
  view->SelectDrawObj(button, TRUE);
  EXPECT_EQ(view->GetJoinPaneText(), "Multiple select");
  // In click-assign mode the object under the mouse, or the page.
  document->SetClickAssignMode(1);
  view->OnMouseMove(0, Centre(button));
  EXPECT_EQ(view->GetJoinPaneText(), "Join = 12");
  EXPECT_EQ(view->GetSelectionPaneText(), button->GetTypeName());
  view->OnMouseMove(0, CPoint(400, 400));
  EXPECT_EQ(view->GetJoinPaneText(), "Join = 7");
  EXPECT_EQ(view->GetSelectionPaneText(), "Panel Page");
}

TEST_F(PageViewAssignTest, AMoveWithoutButtonsTellsThePixelsColour) {
  page->GetPageData()->m_crBack = RGB(255, 255, 255);
  view->OnMouseMove(kMkLButton, CPoint(300, 300));
  EXPECT_TRUE(view->GetRgbText().IsEmpty());
  view->OnMouseMove(0, CPoint(300, 300));
  EXPECT_EQ(view->GetRgbText(), "RGB(255,255,255)");
  // The context menu ends with the colour under the mouse.
  view->OnRButtonDown(0, CPoint(300, 300));
  const std::vector<ContextEntry> menu = BuildContextMenu(*view);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back().text, "RGB Value: (255,255,255)");
  EXPECT_EQ(menu.back().number, 35);
}

TEST_F(PageViewAssignTest, TheTooltipFollowsTheObjectUnderTheMouse) {
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  EXPECT_TRUE(view->UpdateToolTip(Centre(button)));
  EXPECT_EQ(view->GetHoverObject(), button);
  EXPECT_FALSE(view->GetToolTipText().IsEmpty());
  EXPECT_FALSE(view->UpdateToolTip(Centre(button)));  // unchanged
  EXPECT_TRUE(view->UpdateToolTip(CPoint(400, 400)));
  EXPECT_EQ(view->GetHoverObject(), nullptr);
  EXPECT_TRUE(view->GetToolTipText().IsEmpty());
  // A hovered object that an edit deletes is forgotten.
  view->UpdateToolTip(Centre(button));
  document->SetClickAssignMode(1);
  view->OnMouseMove(0, Centre(button));
  view->SelectDrawObj(button);
  ASSERT_TRUE(view->DeleteSelection());
  EXPECT_EQ(view->GetHoverObject(), nullptr);
  EXPECT_TRUE(view->GetToolTipText().IsEmpty());
  EXPECT_EQ(view->GetSelectionPaneText(), "Panel Page");
  EXPECT_EQ(view->GetJoinPaneText(), "No Join");
}

// ---- Character pages -------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, CharacterPagesFitObjectsToTheirTextRegions) {
  auto remote = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(remote->NewProjectOfType(CString(dir.file("remote.qvp").c_str()), "ZDLX-2"));
  ASSERT_EQ(pnlSetCurrentPanelType("ZDLX-2"), PNL_OK);
  CPrjItem* lines = remote->CreatePageItem("Lines", FALSE);
  ASSERT_NE(lines, nullptr);
  std::unique_ptr<CPageView> made = CreatePageView(remote.get(), lines, nullptr);
  auto* character = dynamic_cast<CDrawCView*>(made.get());
  ASSERT_NE(character, nullptr);
  ASSERT_EQ(character->GetRegions().size(), 3u);
  EXPECT_EQ(character->GetRegions()[1].rect, CRect(0, 18, 95, 107));
  int gx = 0, gy = 0;
  lines->GetGridSize(gx, gy);
  EXPECT_EQ(CSize(gx, gy), CSize(8, 18));
  EXPECT_TRUE(lines->IsSnapToGrid());

  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> text{factory.NewObject(5, TRUE, 8, 20, 90, 50)};
  ASSERT_NE(text, nullptr);
  CSize size;
  ASSERT_TRUE(character->FindRegionAtPoint(text.get(), size));
  EXPECT_EQ(size, CSize(95, 12));
  EXPECT_TRUE(character->FitObjectToRegion(text.get()));
  EXPECT_EQ(text->GetPosition(), CRect(8, 20, 90, 31));
  const LOGFONTA* font = text->GetInactivePropState(-1)->GetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->lfFaceName, "ZDLX-2 font");
  EXPECT_EQ(font->lfHeight, 12);
  EXPECT_EQ(font->lfWidth, 8);
  EXPECT_FALSE(character->FitObjectToRegion(text.get()));  // already fitted
  // Outside every region: left alone.
  std::unique_ptr<CDrawObj> below{factory.NewObject(5, TRUE, 0, 130, 40, 160)};
  EXPECT_FALSE(character->FindRegionAtPoint(below.get(), size));
  EXPECT_FALSE(character->FitObjectToRegion(below.get()));
  EXPECT_EQ(below->GetPosition(), CRect(0, 130, 40, 160));
  made.reset();
  // Other panels get the page view.
  EXPECT_EQ(dynamic_cast<CDrawCView*>(CreatePageView(document.get(), page, nullptr).get()), nullptr);
}

// ---- Page output ------------------------------------------------------------------------------------

// A view asks the panel of its own project, whichever panel type the panel
// library has current (another project's, while that one is active).
TEST_F(PageViewAssignTest, AViewAnswersForItsProjectsPanelWhicheverPanelIsCurrent) {
  const std::string full =
      "JPG Files (*.JPG)|*.jpg|Bitmap Files (*.BMP)|*.bmp|PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif||";
  const struct {
    const char* project;
    const char* current;
    std::string filter;
    bool prints;
    bool backColourMode;
  } cases[] = {
      {"WEB-200", kPanel, "JPEG Files (*.JPG)|*.jpg||", false, true},
      {kPanel, "WEB-200", full, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    document->SetPanelType(c.project);
    ASSERT_EQ(pnlSetCurrentPanelType(c.current), PNL_OK);
    EXPECT_EQ(view->GetPanel().Name(), CString(c.project));
    EXPECT_EQ(std::string(view->GetPrintToFileFilter().GetString()), c.filter);
    EXPECT_EQ(view->UpdateCommand(kCmdPrint).enabled != FALSE, c.prints);
    EXPECT_EQ(view->IsClickAssignModeEnabled(9) != FALSE, c.backColourMode);
  }
}

TEST_F(PageViewAssignTest, PrintToFileWritesThePictureAndRemembersTheFolder) {
  std::optional<OwnedBy> owner(std::in_place, context, settings);
  // Cancelled: nothing written, nothing remembered.
  EXPECT_FALSE(view->OnCommand(kCmdPrintToFile));
  EXPECT_EQ(host.defaultExt, "BMP");
  EXPECT_EQ(host.startFolder, "C:\\");
  EXPECT_EQ(host.filter,
            "JPG Files (*.JPG)|*.jpg|Bitmap Files (*.BMP)|*.bmp|PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif||");
  EXPECT_TRUE(settings.values.empty());
  const std::string folder = dir.file("pictures");
  std::filesystem::create_directories(folder);
  host.saveAs = CString((folder + "/page.png").c_str());
  EXPECT_TRUE(view->OnCommand(kCmdPrintToFile));
  qv::image::Image picture;
  ASSERT_TRUE(qv::image::Load(folder + "/page.png", qv::image::Format::Png, picture));
  EXPECT_EQ(picture.Width(), 640);
  EXPECT_EQ(settings.values["Folders/PrintToFile"], folder);
  host.saveAs.Empty();
  view->OnCommand(kCmdPrintToFile);
  EXPECT_EQ(host.startFolder, CString(folder.c_str()));
  owner.reset();
  // The panel of code 2 gets JPEG only.
  UsePanel("WEB-200");
  EXPECT_EQ(view->GetPrintToFileFilter(), "JPEG Files (*.JPG)|*.jpg||");
  EXPECT_FALSE(view->UpdateCommand(kCmdPrint).enabled);
}

TEST_F(PageViewAssignTest, PrintJobsAreNamedByTheirPageCutTo31Characters) {
  page->SetPageName("A page whose name is longer than thirty-one");
  EXPECT_EQ(view->GetPrintJobName(), "A page whose name is longer tha");
}

TEST_F(PageViewAssignTest, TheCompiledPageIsLookedUpBesideTheProject) {
  EXPECT_FALSE(view->OnCommand(kCmdViewCompiledPage));
  ASSERT_EQ(messages.size(), 1u);
  const std::string expected =
      "File: '" + dir.file("views.web") + "/Editing.html' not found, please compile the project.";
  EXPECT_EQ(messages[0], expected);
}

// ---- Join clean-up ---------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, JoinCleanUpClearsTheJoinsOfItsKindAsOneStep) {
  struct Case {
    UINT command;
    int own, activeMode, inactiveMode, activeSerial, inactiveSerial;
  };
  const Case cases[] = {
      {33178, 0, 0, 0, 0, 0},      // all
      {33180, 0, 10, 11, 20, 21},  // digital only
      {33179, -1, 0, 0, 20, 21},   // analog only (the own join when it is digital)
      {33181, 5, 10, 11, 0, 0},    // serial only
  };
  Add(20, 10, 10, 70, 60);
  Add(17, 100, 10, 130, 200);
  for (const Case& c : cases) {
    // Undo reads the page back: take its objects anew.
    CDrawObj* button = Objects()[0];
    CDrawObj* slider = Objects()[1];
    button->SetMainJoin(5);
    button->m_nActiveModeJoin = 10;
    button->m_nInactiveModeJoin = 11;
    button->GetActivePropState(-1)->SetIndirectTextJoin(20);
    button->GetInactivePropState(-1)->SetIndirectTextJoin(21);
    slider->SetMainJoin(30);
    const std::vector<BYTE> before = Bytes();
    const int steps = Steps();
    ASSERT_TRUE(view->OnCommand(c.command)) << c.command;
    EXPECT_EQ(button->GetMainJoin(), c.own >= 0 ? c.own : (button->HasAnalogJoin() ? 0 : 5)) << c.command;
    EXPECT_EQ(button->m_nActiveModeJoin, c.activeMode) << c.command;
    EXPECT_EQ(button->m_nInactiveModeJoin, c.inactiveMode) << c.command;
    EXPECT_EQ(button->GetActivePropState(-1)->GetIndirectTextJoin(), c.activeSerial) << c.command;
    EXPECT_EQ(button->GetInactivePropState(-1)->GetIndirectTextJoin(), c.inactiveSerial) << c.command;
    // The slider keeps its own join under Digital Only.
    if (c.command == 33180) {
      EXPECT_EQ(slider->GetMainJoin(), 30);
    }
    EXPECT_EQ(Steps(), steps + 1) << c.command;
    view->Undo();
    EXPECT_EQ(Bytes(), before) << c.command;
  }
}

TEST_F(PageViewAssignTest, AllJoinsResetsThePagesHardKeyJoinsInTheSameStep) {
  CPageData& data = *page->GetPageData();
  ASSERT_FALSE(data.m_hardKeys.empty());  // the panel has hard keys for pages
  data.m_bUseProjectKeys = 0;
  for (auto& key : data.m_hardKeys) {
    key->m_strJoin = "17";
    key->m_nKeyInt0 = 0;
  }
  const std::vector<BYTE> before = Bytes();
  ASSERT_TRUE(view->OnCommand(33178));
  for (auto& key : page->GetPageData()->m_hardKeys) EXPECT_EQ(key->m_strJoin, "None");
  view->Undo();
  EXPECT_EQ(Bytes(), before);
  // Serial Only leaves them.
  view->OnCommand(33181);  // nothing of its kind to clear
  for (auto& key : page->GetPageData()->m_hardKeys) EXPECT_EQ(key->m_strJoin, "17");
}

TEST_F(PageViewAssignTest, OutsideExpertModeTheQuestionIsAskedAndNoKeepsTheJoins) {
  // Expert mode is the program's setting, in its INI file.
  const CString ini = GetQuorvelApp().GetIniFilePath();
  WritePrivateProfileString("Application", "ExpertMode", "False", ini);
  CDrawObj* button = Add(20, 10, 10, 70, 60);
  button->SetMainJoin(5);
  EXPECT_FALSE(view->OnCommand(33178));
  WritePrivateProfileString("Application", "ExpertMode", "True", ini);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Are you sure you wish to delete all the joins?");
  EXPECT_EQ(button->GetMainJoin(), 5);
  EXPECT_TRUE(view->UpdateCommand(33180).enabled);
}

// ---- Text styles ------------------------------------------------------------------------------------

TEST_F(PageViewAssignTest, TextStyleCommandsToggleTheSelectionAndShowTheLastObjectsFont) {
  EXPECT_FALSE(view->UpdateCommand(kCmdTextBold).enabled);  // nothing selected
  CDrawObj* text = Add(2, 10, 10, 110, 60);
  view->SelectDrawObj(text);
  ASSERT_TRUE(text->SupportsTextStyle());
  for (UINT id : {kCmdTextBold, kCmdTextItalic, kCmdTextUnderline}) {
    const CPageView::CommandState before = view->UpdateCommand(id);
    EXPECT_TRUE(before.enabled) << id;
    EXPECT_FALSE(before.checked) << id;
  }
  const std::vector<BYTE> plain = Bytes();
  struct Case {
    UINT id;
    bool (*marked)(const LOGFONTA&);
  };
  const Case cases[] = {
      {kCmdTextBold, [](const LOGFONTA& f) { return f.lfWeight > 400; }},
      {kCmdTextItalic, [](const LOGFONTA& f) { return f.lfItalic != 0; }},
      {kCmdTextUnderline, [](const LOGFONTA& f) { return f.lfUnderline != 0; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(view->OnCommand(c.id)) << c.id;
    CDrawObj* now = Objects()[0];
    EXPECT_TRUE(c.marked(*now->GetInactivePropState(-1)->GetFont())) << c.id;
    EXPECT_TRUE(view->UpdateCommand(c.id).checked) << c.id;
  }
  // Three steps, each undone in turn back to the plain font.
  for (int i = 0; i < 3; ++i) view->Undo();
  EXPECT_EQ(Bytes(), plain);
  EXPECT_FALSE(view->UpdateCommand(kCmdTextBold).checked);
  // A page template's document takes no text styles.
  document->SetDocTypeName("Template");
  EXPECT_FALSE(view->UpdateCommand(kCmdTextBold).enabled);
}

TEST_F(PageViewAssignTest, WithTheToolAttachedItsEntriesOpenAndEndEveryMenuAndReachIt) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  AttachedListeningTool attached;
  ListeningTool* tool = attached.tool;
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Program Scene", 1, 1), 1);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Learn IR", 0, 0), 2);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("-", 1, 1), 3);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Test Join", 1, 1), 4);
  auto texts = [](const std::vector<ContextEntry>& menu) {
    std::vector<std::string> seen;
    for (const ContextEntry& e : menu)
      seen.push_back(std::to_string(e.number) + (e.enabled ? " " : " (grey) ") + e.text.GetString());
    return seen;
  };
  // The object menu: the tool's function dialog in place of the logic
  // wizard's, its top entries (numbered by their place among all of its
  // entries), and its end entries before the counts.
  std::vector<std::string> menu = texts(MenuAt(button));
  ASSERT_GE(menu.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(menu.begin(), menu.begin() + 6),
            (std::vector<std::string>{"21 Feedback and Logic...", "50 Program Scene", "0 -", "53 Test Join", "0 -",
                                      menu[5]}));
  EXPECT_EQ(std::count(menu.begin(), menu.end(), "21 Feedback and Logic..."), 1);
  ASSERT_GE(menu.size(), 3u);
  EXPECT_EQ(menu[menu.size() - 3], "51 (grey) Learn IR");
  // The page menu, the same.
  view->ClearSelection();
  view->OnRButtonDown(0, CPoint(400, 300));
  menu = texts(BuildContextMenu(*view));
  EXPECT_EQ(menu.front(), "21 Feedback and Logic...");
  const auto learn = std::find(menu.begin(), menu.end(), "51 (grey) Learn IR");
  ASSERT_NE(learn, menu.end());
  EXPECT_EQ(*(learn - 1), "10 Properties...");

  // Chosen, an entry tells the tool its index; Feedback and Logic asks the
  // tool for its function dialog.
  EXPECT_TRUE(RunContextEntry(*view, 53));
  EXPECT_TRUE(RunContextEntry(*view, 21));
  EXPECT_EQ(tool->heard, (std::vector<std::string>{"entry 3", "function dialog 1"}));
  EXPECT_EQ(document->ToolSession().GetCustomMenuItemText(3), "Test Join");

  // While the tool's window is away the function dialog, which is the
  // tool's to show, is not offered; the tool's own entries stay.
  tool->toolWindow = FALSE;
  menu = texts(BuildContextMenu(*view));
  EXPECT_EQ(std::count(menu.begin(), menu.end(), "21 Feedback and Logic..."), 0);
  EXPECT_EQ(menu.front(), "50 Program Scene");
  menu = texts(MenuAt(button));
  EXPECT_EQ(std::count(menu.begin(), menu.end(), "21 Feedback and Logic..."), 0);
  EXPECT_EQ(menu.front(), "50 Program Scene");
}

// A tool whose entries of a group begin with "-" has them stand apart from
// what the menu holds before them; at the top of a menu that holds nothing
// yet the "-" adds nothing.
TEST_F(PageViewAssignTest, AToolsLeadingSeparatorSeparatesItsEntriesFromTheMenuAboveThem) {
  CDrawObj* button = Add(20, 10, 10, 110, 60);
  AttachedListeningTool attached;
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("-", 1, 1), 1);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Program Scene", 1, 1), 2);
  auto head = [](const std::vector<ContextEntry>& menu) {
    std::vector<std::string> seen;
    for (size_t i = 0; i < menu.size() && i < 3; ++i)
      seen.push_back(std::to_string(menu[i].number) + " " + menu[i].text.GetString());
    return seen;
  };
  EXPECT_EQ(head(MenuAt(button)), (std::vector<std::string>{"21 Feedback and Logic...", "0 -", "51 Program Scene"}));
  // Without the tool's window the menu starts with the tool's entry.
  attached.tool->toolWindow = FALSE;
  const std::vector<std::string> bare = head(MenuAt(button));
  ASSERT_FALSE(bare.empty());
  EXPECT_EQ(bare.front(), "51 Program Scene");
}

}  // namespace
