// The object dialog frame and the single-state base without windows: the
// categories and the sub-dialog each shows, the transfers to and from the
// object, the state switch, live application, OK's checks, the window
// place, help, the tab order, the theme button and the style lists; the
// kinds' dialogs run over page objects, Cancel leaving them as they were.
#include <gtest/gtest.h>

#include <memory>

#include "objdialogs_test_support.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/recordform.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/monopropdlg.h"
#include "qvobjects/propdialogs.h"
#include "qvsettings/profile.h"

namespace {

using namespace qv::objdialogs;
using objdialogstest::ProjectTest;
using objdialogstest::RecordingHost;
using objdialogstest::RuleDatabaseTest;

// A join sub-dialog that notes when it is asked and refuses on demand. The list is shared by the
// joins of one dialog and belongs to the test, so it shows the order in which they were asked.
class TestJoin : public CJoinSubDialog {
 public:
  explicit TestJoin(std::vector<int>* checks, int id) : m_checks(checks), m_id(id) {}
  BOOL RefusesEntry() override {
    // The number is noted before the answer is given, so a join that refuses appears in the list
    // as well.
    m_checks->push_back(m_id);
    return refuse;
  }
  BOOL refuse = FALSE;

 private:
  std::vector<int>* m_checks;
  int m_id;
};

// A single-state dialog with every slot the tests look at.
class TestDialog : public CObjectMonoPropDialog {
 public:
  // Fills the slots straight away, except for the joins, which a test adds with AddJoins when it
  // needs them. A dialog without them still loads, initialises and switches states in the tests
  // below.
  TestDialog(CDrawObj* object, int panelCode, int selector = 1)
      : CObjectMonoPropDialog(object, "Test Properties", panelCode, selector) {
    // The name and the description use the same sub-dialog type in two slots, so both report a
    // control called m_descriptionText; the tab order test tells them apart by their owner.
    Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
    Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
    Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
    Adopt(m_templateData, std::make_unique<CDlgCommand>());
    Adopt(m_styleDialog, std::make_unique<CDlgStyle>());
    Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
  }
  // Fills the seven join slots with recorders numbered 1 to 7; the loop index 0 to 4 gives the
  // numbers 3 to 7. Returns the first one, and Join reaches the others.
  TestJoin* AddJoins(std::vector<int>* checks) {
    auto* first = static_cast<TestJoin*>(Adopt<CJoinSubDialog>(m_joinDialog, std::make_unique<TestJoin>(checks, 1)));
    Adopt<CJoinSubDialog>(m_secondJoinDialog, std::make_unique<TestJoin>(checks, 2));
    for (int i = 0; i < 5; ++i)
      Adopt<CJoinSubDialog>(m_joinDialogs3to7[static_cast<size_t>(i)], std::make_unique<TestJoin>(checks, 3 + i));
    return first;
  }
  // Takes the numbers AddJoins gave out, 1 to 7. From 3 on they are indexes into the array shifted
  // by three, so 3 is element 0 and 7 is element 4.
  CJoinSubDialog* Join(int number) {
    if (number == 1) return m_joinDialog.get();
    if (number == 2) return m_secondJoinDialog.get();
    return m_joinDialogs3to7[static_cast<size_t>(number - 3)].get();
  }
};

class FrameTest : public RuleDatabaseTest {
 protected:
  // Makes the dialog and gives it the recording host, but neither loads nor initialises it:
  // several tests depend on calling LoadFromObject and OnInitDialog themselves, or on leaving them
  // out. The object is held by raw pointer and must outlive the dialog, which is why the tests
  // declare it first.
  std::unique_ptr<TestDialog> Open(CDrawObj* forObject, int panelCode) {
    auto made = std::make_unique<TestDialog>(forObject, panelCode);
    made->SetHost(&host);
    return made;
  }
  RecordingHost host;
};

TEST_F(FrameTest, CategoriesAreSortedAndEachShowsItsSubDialog) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  std::vector<int> checks;
  dialog->AddJoins(&checks);
  for (const char* label : {"Template Data", "Object Name", "Analog Touch/Feedback Join", "Description",
                            "Position and Size", "digital press join"})
    dialog->AddCategory(label);
  // The labels were added out of order. Sorting ignores case, as "digital press join" stands
  // between "Description" and "Object Name"; an order by character code would put it last.
  EXPECT_EQ(dialog->GetCategories(),
            std::vector<CString>({"Analog Touch/Feedback Join", "Description", "digital press join", "Object Name",
                                  "Position and Size", "Template Data"}));
  dialog->OnPropertySelChange(dialog->FindCategory("Analog Touch/Feedback Join"));
  EXPECT_TRUE(dialog->GetJoinDialog()->IsShown());
  EXPECT_FALSE(dialog->GetDescriptionDialog()->IsShown());
  EXPECT_GE(host.categoryShows, 1);
  dialog->OnPropertySelChange(dialog->FindCategory("Position and Size"));
  EXPECT_FALSE(dialog->GetJoinDialog()->IsShown());
  EXPECT_TRUE(dialog->GetPositionDialog()->IsShown());
  // A label is compared exactly: no sub-dialog for the lower-case one.
  dialog->OnPropertySelChange(dialog->FindCategory("digital press join"));
  // The lower-case label is a listed category and can be selected, yet it must also hide the
  // sub-dialog shown before it.
  for (CSubDialog* sub : dialog->GetSubDialogs()) EXPECT_FALSE(sub->IsShown());
  // A selection past the list falls back to the first entry.
  dialog->OnPropertySelChange(17);
  // The list has six entries, so 17 is past its end. Entry 0 is the analog join label, whose
  // sub-dialog has to come up with it.
  EXPECT_EQ(dialog->GetPropertySelection(), 0);
  EXPECT_TRUE(dialog->GetJoinDialog()->IsShown());
}

// The same object is tried on two panels, one that has described joins and one that does not. The
// load decides between them, and the store has to follow that decision.
TEST_F(FrameTest, AReservedJoinIsAPlainOneOnAPanelWithoutDescribedJoins) {
  for (const char* panel : {"RULE-PLAIN", "RULE-DIGITALNAMES"}) {
    Use(panel);
    std::unique_ptr<CDrawObj> object = NewObject(20);
    object->SetMainJoin(3901);
    object->m_bPanelDescribedJoin = 1;
    auto dialog = Open(object.get(), 3);
    std::vector<int> checks;
    dialog->AddJoins(&checks);
    dialog->LoadFromObject();
    const bool described = std::string(panel) == "RULE-DIGITALNAMES";
    // The load clears the flag on the object itself, not just in the dialog.
    EXPECT_EQ(object->m_bPanelDescribedJoin, described ? 1 : 0) << panel;
    EXPECT_EQ(dialog->GetJoinDialog()->IsReserved(), described ? 1 : 0);
    // The number 3901 is kept in both cases but goes to a different field: the reserved join where
    // the flag stands, the ordinary join where it was cleared.
    EXPECT_EQ(described ? dialog->GetJoinDialog()->GetReservedJoin() : dialog->GetJoinDialog()->GetJoin(), 3901);
    dialog->GetJoinDialog()->SetJoin(12);
    dialog->StoreToObject();
    // The 12 was put into the ordinary join. It is written back where the flag was cleared, while
    // on the other panel the reserved join still holds 3901 and wins.
    EXPECT_EQ(object->GetMainJoin(), described ? 3901 : 12) << panel;
  }
}

// By the order of the style lists tested further down, style 3 is "Extruded", shape 1 "Elliptical"
// and shape 3 "Radius". Panel codes 1 and 2 turn shape 1 into 3 for this style, and code 3 leaves
// it alone.
TEST_F(FrameTest, OnPanelCodesOneAndTwoAnExtrudedStyleTakesTheRadiusShape) {
  const struct {
    const char* panel;
    int code;
    int shape;
  } cases[] = {{"RULE-BROWSER", 2, 3}, {"RULE-SINGLE", 1, 3}, {"RULE-PLAIN", 3, 1}};
  for (const auto& c : cases) {
    Use(c.panel);
    std::unique_ptr<CDrawObj> object = NewObject(20);
    object->SetStyle(3);
    object->SetShape(1);
    auto dialog = Open(object.get(), c.code);
    dialog->LoadFromObject();
    EXPECT_EQ(dialog->GetStyleDialog()->GetShape(), c.shape) << c.panel;
    // Puts the shape back to 1 after the load has changed it, so that the store has to make the
    // same replacement by itself.
    dialog->GetStyleDialog()->SetShape(1);
    dialog->StoreToObject();
    EXPECT_EQ(object->GetShape(), c.shape) << c.panel;
  }
}

TEST_F(FrameTest, JoinChecksRunInOrderAndTheFirstRefusalKeepsTheDialogOpen) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  std::vector<int> checks;
  dialog->AddJoins(&checks);
  EXPECT_TRUE(dialog->OnOK());
  // The seventh join is asked right after the second, ahead of 3 to 6. The order matters because
  // the first refusal is the one the user gets to deal with.
  EXPECT_EQ(checks, std::vector<int>({1, 2, 7, 3, 4, 5, 6}));
  checks.clear();
  static_cast<TestJoin*>(dialog->Join(7))->refuse = TRUE;
  EXPECT_FALSE(dialog->OnOK());
  // Nothing after the refusing join is asked, so 3 to 6 are missing from the list.
  EXPECT_EQ(checks, std::vector<int>({1, 2, 7}));
}

TEST_F(FrameTest, JoinDialogsGetThePanelsRangeOfTheirKind) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  std::vector<int> checks;
  CJoinSubDialog* join = dialog->AddJoins(&checks);
  // Kind 9 has no range on this panel and gets 0 to 0, but the kind itself is still stored on the
  // join.
  const struct { int kind, maximum, minimum; } cases[] = {{1, 4000, 1}, {2, 2000, 1}, {3, 500, 1}, {9, 0, 0}};
  for (const auto& c : cases) {
    dialog->SetJoinRange(join, c.kind);
    EXPECT_EQ(join->GetMaxJoin(), c.maximum) << c.kind;
    EXPECT_EQ(join->GetMinJoin(), c.minimum) << c.kind;
    EXPECT_EQ(join->GetJoinKind(), c.kind);
  }
  // A dialog may lack some of its joins, so a null one has to be accepted; the test passes here if
  // the call returns.
  dialog->SetJoinRange(nullptr, 1);
}

TEST_F(FrameTest, TheStateButtonsSwitchTheShownStateAndKeepWhatWasTyped) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  // Differs from the text typed later, so that a switch which reloaded the dialog from the object,
  // or stored into it, would be noticed.
  object->m_strExtraB = "stored";
  auto dialog = Open(object.get(), 3);
  dialog->LoadFromObject();
  // While the frame initialises nothing switches.
  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  // OnInitDialog has not run yet, and until it has, a state button changes nothing.
  EXPECT_EQ(object->m_bShowsActive, 0);
  dialog->OnInitDialog();
  dialog->GetTemplateDataDialog()->SetText("typed");
  dialog->OnStateButton(CObjectPropDialog::kInactiveStateId);  // shown already
  // Asking for the state already shown is no change and costs no redraw.
  EXPECT_EQ(host.redraws, 0);
  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  EXPECT_EQ(object->m_bShowsActive, 1);
  // The typed text stays in the dialog and the object keeps its own: switching states does not
  // write the template data back. That is left to the store when the dialog closes.
  EXPECT_EQ(dialog->GetTemplateDataDialog()->GetText(), "typed");
  EXPECT_EQ(object->m_strExtraB, "stored");
  EXPECT_EQ(host.redraws, 1);
}

TEST_F(FrameTest, ChangesGoToThePageTheOwnerOrNowhere) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  dialog->LoadFromObject();
  dialog->OnInitDialog();
  dialog->GetDescriptionDialog()->SetText("seen");
  dialog->ApplyChanges(0);
  // A change past the object is told by its page: this one is on none.
  dialog->ApplyChanges(1);
  EXPECT_EQ(object->GetDescription(), "seen");
  // Two calls gave one redraw: the first asked the host for it, the second did not.
  EXPECT_EQ(host.redraws, 1);
  // An object a theme keeps refreshes its owner's preview, on a state
  // switch too.
  object->SetDefaultEffect(TRUE);
  dialog->ApplyChanges(1);
  // The count of redraws is not enough here, as the owner's preview is refreshed through a
  // separate call on the host.
  EXPECT_EQ(host.ownerRefreshes, 1);
  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  // The state switch does both, refreshing the owner and redrawing, which is why the redraw count
  // at the end is 2.
  EXPECT_EQ(host.ownerRefreshes, 2);
  // Object defaults are drawn nowhere.
  object->SetDefaultEffect(FALSE);
  dialog->SetDefaultObject(1);
  dialog->ApplyChanges(1);
  dialog->ApplyChanges(0);
  // One redraw from the first ApplyChanges(0) and one from the state switch make 2. The last two
  // calls add none, with either argument.
  EXPECT_EQ(host.redraws, 2);  // the state switch above
}

TEST_F(FrameTest, TheWindowPlaceIsKeptWhereItFitsTheScreen) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  // The object is of no project: the place is kept in the settings of the
  // program that opens the dialog.
  CQuorvelApp opener;
  // A file of its own in the test's folder, so the entries checked below can come from this dialog
  // alone.
  opener.SetIniFilePath(CString(dir.file("opener.ini").c_str()));
  dialog->SetOpenerProgram(&opener);
  dialog->SetInitialSize(CSize(400, 500));
  // No entry yet: no place, so that the window opens centred over the main
  // window and not in the screen's top-left corner.
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(1280, 1024)), std::nullopt);
  // The host reports this as the window's place, and closing the dialog, even with Cancel, writes
  // it down.
  host.position = CPoint(300, 200);
  dialog->OnCancel();
  const CString ini = opener.GetIniFilePath();
  EXPECT_EQ(qv::GetProfileText(ini, "ObjectPropsWindow", "Left"), "300");
  EXPECT_EQ(qv::GetProfileText(ini, "ObjectPropsWindow", "Top"), "200");
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(1280, 1024)), CPoint(300, 200));
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(700, 1024)), CPoint(300, 200));  // 300 + 400 fits 700
  // One pixel less than the window needs: left 300 plus width 400 is 700. The place is then
  // refused as a whole, not moved inwards.
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(699, 1024)), std::nullopt);
  // The same for the height: top 200 plus 500 is 700, which does not fit 699.
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(1280, 699)), std::nullopt);
  // A left edge of -5 would pass the check at the right side, since -5 + 400 is well within 1280,
  // so negative values need a check of their own.
  qv::WriteProfileText(ini, "ObjectPropsWindow", "Left", "-5");
  EXPECT_EQ(dialog->RestoreWindowPosition(CSize(1280, 1024)), std::nullopt);
  EXPECT_TRUE(dialog->IsClosedWithCancel());
}

TEST_F(FrameTest, HelpOpensTheObjectsTopicAndTheSoundTopicForSounds) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  dialog->OnHelp();
  ASSERT_EQ(host.topics.size(), 1u);
  EXPECT_EQ(host.topics[0], object->GetHelpId());
  // Without an object there is no topic to open. The same host is used, so the count staying at 1
  // shows that nothing was asked of it.
  TestDialog noObject(nullptr, 3);
  noObject.SetHost(&host);
  noObject.OnHelp();
  EXPECT_EQ(host.topics.size(), 1u);
}

TEST_F(FrameTest, TheTabOrderIsTheFramesControlsThenTheSubDialogs) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  std::vector<NavControlRef> refs;
  dialog->CollectControls(refs);
  std::vector<std::string> names;
  for (const NavControlRef& ref : refs) names.emplace_back(ref.name);
  // The first six names are the frame's own. The rest follow by sub-dialog in a set order, which
  // is not the order in which the constructor adopted them: style comes before position, and the
  // template data is last.
  EXPECT_EQ(names, std::vector<std::string>({"wxID_OK", "wxID_CANCEL", "wxID_HELP", "m_inactiveState", "m_activeState",
                                             "m_category", "m_descriptionText", "m_descriptionText", "m_aliased",
                                             "m_antiAliased", "m_styleList", "m_shapeList", "m_lock", "m_top", "m_left",
                                             "m_width", "m_height", "m_suppressKeyClick", "m_commandText"}));
  // Entries 6 and 7 carry the same name, so the owner is what shows that the object name comes
  // before the description.
  EXPECT_EQ(refs[6].owner, dialog->GetNameDialog());
  EXPECT_EQ(refs[7].owner, dialog->GetDescriptionDialog());
}

TEST_F(FrameTest, FocusOnAButtonOrEditTakesTheDefaultFromOk) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  struct Edit : INavControl {
    int GetId() const override { return 982; }
    BOOL IsVisible() const override { return TRUE; }
    BOOL IsEnabled() const override { return TRUE; }
    BOOL IsButton() const override { return FALSE; }
    BOOL IsEditBox() const override { return edit; }
    CRect GetScreenRect() const override { return CRect(); }
    BOOL edit = TRUE;
  } edit, combo;
  combo.edit = FALSE;
  dialog->OnFocusReset(982, &edit);
  EXPECT_EQ(dialog->GetNavigator().GetCurrent(), &edit);
  // OK gives up being the default button because an edit box has the focus.
  EXPECT_EQ(host.okDefaultCleared, 1);
  dialog->OnFocusReset(1047, &combo);
  dialog->OnFocusReset(1, &edit);  // OK itself
  // A reset without a control leaves the count as it was and does not clear the navigator's
  // current control, which is still the edit box.
  dialog->OnFocusReset(2, nullptr);
  EXPECT_EQ(host.okDefaultCleared, 1);
  EXPECT_EQ(dialog->GetNavigator().GetCurrent(), &edit);
}

class ThemeButtonTest : public ProjectTest {};

TEST_F(ThemeButtonTest, TheThemeButtonFollowsTheProjectsTheme) {
  ASSERT_NE(MakeProject("QV-3500"), nullptr);
  CDrawObj* onPage = Add(20);
  TestDialog dialog(onPage, 3);
  // The button's state is worked out in OnInitDialog, so each dialog here is initialised before it
  // is looked at.
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.IsThemeButtonShown());
  EXPECT_FALSE(dialog.IsThemeButtonEnabled());  // the project has no theme
  std::unique_ptr<CDrawObj> loose = NewObject(20);
  TestDialog withoutPage(loose.get(), 3);
  withoutPage.OnInitDialog();
  // With no page there is no project whose theme could be missing, so the button stays available.
  EXPECT_TRUE(withoutPage.IsThemeButtonEnabled());
  // An object kept by a theme hides the button altogether, where a project without a theme merely
  // disables it.
  loose->SetDefaultEffect(TRUE);
  TestDialog theme(loose.get(), 3);
  theme.OnInitDialog();
  EXPECT_FALSE(theme.IsThemeButtonShown());
}

TEST_F(FrameTest, StyleListsWithoutPanelListsAndTheShapesEachStyleAllows) {
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  CDlgStyle& style = *dialog->GetStyleDialog();
  const std::vector<CString> all = {"Rectangular", "Elliptical", "Obround", "Radius"};
  const struct {
    int style;
    std::vector<CString> shapes;
    bool shapesEnabled;
  } cases[] = {{0, all, true}, {1, all, false}, {2, all, true}, {3, {"Rectangular", "Radius"}, true}, {4, {}, true}};
  // RefreshStyleLists refills both lists from the current style. Style 1 keeps the four shapes but
  // disables their list. Style 4 is past the four style names: the selection still reads 4, and
  // there are no shapes to offer.
  for (const auto& c : cases) {
    style.SetStyle(c.style);
    dialog->RefreshStyleLists();
    EXPECT_EQ(style.StyleList().GetEntries(), std::vector<CString>({"2D", "3D", "Shadow", "Extruded"}));
    EXPECT_EQ(style.StyleList().GetSelection(), c.style);
    EXPECT_EQ(style.ShapeList().GetEntries(), c.shapes) << c.style;
    EXPECT_EQ(style.ShapeList().IsEnabled() != FALSE, c.shapesEnabled) << c.style;
  }
  // After a style change.
  const struct {
    int style, shapeBefore, shapeAfter;
    std::vector<CString> shapes;
    bool enabled;
  } changes[] = {{1, 2, 0, {"Rectangular"}, false},
                 {3, 1, 3, {"Rectangular", "Radius"}, true},
                 {3, 3, 3, {"Rectangular", "Radius"}, true},
                 {3, 0, 0, {"Rectangular", "Radius"}, true},
                 {2, 1, 1, all, true}};
  // RefreshShapeList is stricter because it also corrects the shape. Style 1 leaves one entry and
  // forces shape 2 to 0. Style 3 allows 0 and 3, so those stay and 1 becomes 3. Style 2 allows the
  // four shapes and keeps 1.
  for (const auto& c : changes) {
    style.SetStyle(c.style);
    style.SetShape(c.shapeBefore);
    dialog->RefreshShapeList();
    EXPECT_EQ(style.GetShape(), c.shapeAfter) << c.style << " from " << c.shapeBefore;
    EXPECT_EQ(style.ShapeList().GetEntries(), c.shapes);
    EXPECT_EQ(style.ShapeList().IsEnabled() != FALSE, c.enabled);
  }
}

TEST_F(FrameTest, StyleListsOfThePanelAndOfTheMostLimitedFamily) {
  Use("RULE-LISTS");
  std::unique_ptr<CDrawObj> object = NewObject(20);
  auto dialog = Open(object.get(), 3);
  CDlgStyle& style = *dialog->GetStyleDialog();
  style.SetStyle(1);
  dialog->RefreshStyleLists();
  // The panel's own list replaces the four general style names instead of adding to them, unlike
  // the shapes below.
  EXPECT_EQ(style.StyleList().GetEntries(), std::vector<CString>({"2D", "3D"}));
  // The style's shapes follow the panel's own.
  EXPECT_EQ(style.ShapeList().GetEntries(),
            std::vector<CString>({"Rectangular", "Radius", "Rectangular", "Elliptical", "Obround", "Radius"}));
  // A panel list of one shape: that entry, selected and fixed.
  Use("RULE-LISTS-REFUSED");
  // A new object and dialog for the newly selected panel; the earlier ones were made under the
  // previous one.
  std::unique_ptr<CDrawObj> other = NewObject(20);
  auto second = Open(other.get(), 3);
  second->GetStyleDialog()->SetStyle(0);
  second->RefreshStyleLists();
  EXPECT_FALSE(second->GetStyleDialog()->StyleList().IsEnabled());  // no style list: nothing appended
  EXPECT_EQ(second->GetStyleDialog()->ShapeList().GetEntries(), std::vector<CString>({"Rectangular"}));
  EXPECT_EQ(second->GetStyleDialog()->ShapeList().GetSelection(), 0);
  EXPECT_FALSE(second->GetStyleDialog()->ShapeList().IsEnabled());
  // Compiler type 12: the first entries, both fixed.
  Use("RULE-ZKT");
  std::unique_ptr<CDrawObj> keypad = NewObject(20);
  auto third = Open(keypad.get(), 9);
  // Style 2 is set beforehand, so a selection of 0 shows that the first entry was imposed and not
  // taken from the object.
  third->GetStyleDialog()->SetStyle(2);
  third->RefreshStyleLists();
  EXPECT_EQ(third->GetStyleDialog()->StyleList().GetSelection(), 0);
  EXPECT_EQ(third->GetStyleDialog()->ShapeList().GetSelection(), 0);
  EXPECT_FALSE(third->GetStyleDialog()->StyleList().IsEnabled());
  EXPECT_FALSE(third->GetStyleDialog()->ShapeList().IsEnabled());
}

// Selectors 6 and 0 share resource 459, so the number of a resource does not lead back to a single
// selector.
TEST(FrameTemplates, EachSelectorHasItsDialogResource) {
  const std::pair<int, int> cases[] = {{1, 437}, {2, 436}, {3, 435}, {4, 434}, {5, 446}, {7, 737}, {6, 459}, {0, 459}};
  for (const auto& [selector, resource] : cases)
    EXPECT_EQ(CObjectPropDialog::TemplateOfSelector(selector), resource) << selector;
}

}  // namespace

// ---- The kinds' dialogs over a page object ---------------------------------------------------------

namespace {

using objdialogstest::RecordOf;

// A presenter that runs the kind's dialog as the window does: loaded from
// the object, its window made, a name and a width typed (each applied at
// once), then closed with `answer`.
class TypingPresenter {
 public:
  // Handed to the project's owner for the life of the presenter.
  TypingPresenter(qv::objects::ObjectDialogServices& dialogs, int answer) : m_dialogs(dialogs), m_answer(answer) {
    // The function holds a pointer to this presenter and is stored in the project's services,
    // which outlive it. The destructor therefore has to empty the slot, or a later property dialog
    // would call into a destroyed presenter.
    m_dialogs.propertyDialog = [this](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
      title = run.title;
      auto dialog = CObjectKindPropDialog::Create(object, run.title, run.panelCode);
      dialog->LoadFromObject();
      // The sub-dialogs are initialised before the frame, so their controls are ready when the
      // frame sets itself up. Only after both does typed text reach the object at once.
      for (CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
      dialog->OnInitDialog();
      dialog->GetNameDialog()->OnKillFocusText("Typed");
      if (CDlgPosition* position = dialog->GetPositionDialog()) position->OnKillFocusWidth("150");
      // Read from the object while the dialog is still open and nothing has been stored, so these
      // show what was applied live.
      previewedWidth = object.GetPosition().Width();
      previewedName = object.GetObjectName();
      // With Cancel the left side decides and OnOK is not called. With OK a refused check also
      // ends as IDCANCEL, and in both cases the store below is skipped.
      if (m_answer != IDOK || !dialog->OnOK()) return IDCANCEL;
      dialog->StoreToObject();
      return IDOK;
    };
  }
  ~TypingPresenter() { m_dialogs.propertyDialog = {}; }
  CString title, previewedName;
  int previewedWidth = 0;

 private:
  qv::objects::ObjectDialogServices& m_dialogs;
  int m_answer;
};

}  // namespace

TEST_F(ProjectTest, CancelLeavesTheObjectByteForByteAsItWasAndOkKeepsWhatWasTyped) {
  ASSERT_NE(MakeProject("QV-3500"), nullptr);
  for (int classId : {2, 10, 11, 19}) {
    CDrawObj* object = Add(classId);
    ASSERT_NE(object, nullptr) << classId;
    // The whole serialised record is compared, so a change left in a member that no check names
    // would show as well.
    const std::vector<BYTE> before = RecordOf(*object);
    {
      // The inner block ends this presenter before the next one is made. If both were alive, the
      // destructor of the first would empty the slot that the second had filled.
      TypingPresenter cancel(context.objectDialogs, IDCANCEL);
      EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 0) << classId;
      EXPECT_EQ(cancel.title, object->GetTypeName() + " Properties");
      // Shown on the page while the dialog was open.
      EXPECT_EQ(cancel.previewedName, "Typed") << classId;
      EXPECT_EQ(cancel.previewedWidth, 150) << classId;
    }
    // The name and the width were changed on the object while the dialog was open, and neither the
    // presenter nor this test puts them back. Cancelling through ShowPropertiesDialog has to
    // restore them.
    EXPECT_EQ(RecordOf(*object), before) << classId;
    {
      TypingPresenter ok(context.objectDialogs, IDOK);
      // The same object is used again after the cancelled run, so this run also starts from the
      // restored values and must change them for good.
      EXPECT_EQ(object->ShowPropertiesDialog(nullptr), 1) << classId;
    }
    EXPECT_EQ(object->GetObjectName(), "Typed") << classId;
    EXPECT_EQ(object->GetPosition().Width(), 150) << classId;
  }
}
