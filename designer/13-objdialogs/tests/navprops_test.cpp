// The "Navigation" dialog of push buttons and navigation sliders without
// its window, and the "Navigation" category of their property dialogs: what
// the dialog enables and shows, how an object choice moves the forward
// list, where join changes go at once, the forward-list dialog it opens,
// and the record the category loads, checks and stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/navforward.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjdialogs/navprops.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/pageflipdlg.h"
#include "qvobjects/gauge.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"

namespace {

using objdialogstest::Texts;
using qv::objdialogs::CDlgNavigationEdit;
using qv::objdialogs::CDlgNavigationOptions;
using qv::objdialogs::CDlgNavigationProps;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::IJoinComboBox;

// A join number box as the picker sees it: the edit text only.
class NavJoinTextBox : public IJoinComboBox {
 public:
  // The control id is fixed for the life of the box, since it tells the picker which join box it
  // deals with.
  explicit NavJoinTextBox(int id) : m_id(id) {}
  int GetDlgCtrlID() const override { return m_id; }
  // The text goes both ways: a test writes it as if typed and the dialog reads it here, while a
  // value set by the dialog lands in the same member.
  CString GetEditText() const override { return text; }
  void SetEditText(const CString& value) override { text = value; }
  // The list side of the combo box does nothing, so the tests see join numbers through the edit
  // text alone.
  void ResetContent() override {}
  void AddString(const CString&) override {}
  void SetCurSel(int) override {}
  CRect GetScreenRect() const override { return CRect(0, 0, 80, 20); }
  void SetFocus() override {}
  // A fixed width of 6 for each character keeps measurements independent of fonts: "3903" measures
  // 24.
  int GetTextWidth(const CString& value) const override { return value.GetLength() * 6; }
  int GetDroppedWidth() const override { return 80; }
  int GetScrollBarWidth() const override { return 16; }
  int GetEdgeWidth() const override { return 2; }
  void SetDroppedWidth(int) override {}
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return nullptr; }
  // Public so that a test can type into the box; the dialog learns of it only when the test then
  // calls OnJoinEditChange for that key.
  CString text;

 private:
  int m_id;
};

class NavigationPropsTest : public objdialogstest::ProjectTest {
 protected:
  // The base fixture is set up first. If the panel database doesn't open, the fatal assertion
  // keeps the test body from running, so no test goes on without its panels.
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  }
  // A page "Objects" with the buttons "Me" and "Other", a page "Next" to
  // flip to.
  CDrawObj* MakePage(const char* panel, int classId = 20) {
    Use(panel);
    if (!MakeProject(panel)) return nullptr;
    CDrawObj* object = Add(classId);
    if (!object) return nullptr;
    object->StoreNavigationName("Me");
    CDrawObj* other = Add(20, 200, 60, 300, 110);
    if (!other) return nullptr;
    other->StoreNavigationName("Other");
    if (!document->CreatePageItem("Next", FALSE)) return nullptr;
    return object;
  }
  // The dialog over the object, opened with every join box bound.
  void Open(CDlgNavigationProps& dialog, CDrawObj& object) {
    dialog.SetDocument(document.get());
    dialog.SetPage(page);
    dialog.SetObject(&object);
    // A name already set is kept, so a dialog that was handed its values by a record opens on the
    // record's name and not on the object's.
    if (dialog.GetNavigationName().IsEmpty()) dialog.SetNavigationName(object.GetNavigationName());
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) dialog.BindJoinBox(key, &boxes[key]);
    dialog.OnInitDialog();
  }
  std::unique_ptr<CObjectPropDialog> OpenProperties(CDrawObj& object) {
    std::unique_ptr<CObjectPropDialog> dialog =
        qv::objdialogs::CreateObjectPropDialog(object, "Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
    dialog->SetHost(&host);
    // The values are loaded before any page is initialised, and the pages are initialised before
    // the frame, so that each step finds what the one before it prepared.
    dialog->LoadFromObject();
    for (qv::objdialogs::CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
    dialog->OnInitDialog();
    return dialog;
  }

  // The position in the array is the key: 0 up, 1 right, 2 down, 3 left, 4 select. Changing the
  // order would bind a control id to the wrong key.
  NavJoinTextBox boxes[CDlgNavigationProps::kKeys] = {NavJoinTextBox(1645), NavJoinTextBox(1736), NavJoinTextBox(1741),
                                                      NavJoinTextBox(1730), NavJoinTextBox(1649)};
  // Kept in the fixture because the property dialog holds on to it by address, and the dialog is
  // used after OpenProperties has returned.
  objdialogstest::RecordingHost host;
};

TEST_F(NavigationPropsTest, KeyControlsAreEnabledOnlyWhileTheObjectSupportsNavigationAndHasAName) {
  struct Case {
    int supports;
    const char* name;
    bool enabled;
  };
  // The four combinations of switch and name; only the first, with both present, enables the
  // controls.
  const std::vector<Case> cases = {{1, "Me", true}, {1, "", false}, {0, "Me", false}, {0, "", false}};
  CDrawObj* button = MakePage("RULE-NAV1");
  ASSERT_NE(button, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " supports " + std::to_string(c.supports));
    // A new dialog for each row, so that no state of the row before decides the result.
    CDlgNavigationProps dialog;
    dialog.SetSupportsNavigation(c.supports);
    dialog.SetNavigationName(c.name);
    dialog.SetDocument(document.get());
    dialog.SetPage(page);
    dialog.SetObject(button);
    dialog.OnInitDialog();
    // The comparison with FALSE turns the BOOL into a bool, so that any nonzero value counts as
    // enabled.
    EXPECT_EQ(dialog.AreKeyControlsEnabled() != FALSE, c.enabled);
    EXPECT_EQ(dialog.IsSelectPageFlipEnabled() != FALSE, c.enabled);
  }
  // Typing a name enables them; the supports box turns them off again.
  CDlgNavigationProps dialog;
  // The switch isn't set here. The dialog starts out supporting navigation, which is why typing a
  // name is enough to enable the controls.
  dialog.SetNavigationName("");
  dialog.SetObject(button);
  dialog.OnInitDialog();
  dialog.OnChangeName("Typed");
  EXPECT_TRUE(dialog.AreKeyControlsEnabled());
  // The handler flips the switch, so one call takes it from on to 0 while the typed name stays.
  dialog.OnSupportsNavigation();
  EXPECT_FALSE(dialog.AreKeyControlsEnabled());
  EXPECT_EQ(dialog.IsSupportsNavigation(), 0);
}

TEST_F(NavigationPropsTest, TheSelectKeyAndTheAdvancedSettingsFollowTheObjectAndThePanel) {
  struct Case {
    const char* panel;
    int classId;
    bool selectFlip;     // the select key's "PageFlip" checked and enabled
    bool advanced;       // "Advanced Settings..." shown
    bool reservedShown;  // the panel describes joins of the object's kind
  };
  // Each result follows something else: the select key's page flip follows the class (20 has it,
  // 17 doesn't), the advanced button follows the panel (RULE-NAV2 only), and the reserved lists
  // follow the pair, as RULE-NAV1 describes joins for class 20 and RULE-NAV2 for class 17.
  const std::vector<Case> cases = {
      {"RULE-NAV1", 20, true, false, true},
      {"RULE-NAV1", 17, false, false, false},
      {"RULE-NAV2", 20, true, true, false},
      {"RULE-NAV2", 17, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.classId));
    CDrawObj* object = MakePage(c.panel, c.classId);
    ASSERT_NE(object, nullptr);
    {
      // The dialog (its join pickers) goes before the project.
      CDlgNavigationProps dialog;
      Open(dialog, *object);
      EXPECT_EQ(dialog.IsSelectPageFlipChecked() != FALSE, c.selectFlip);
      EXPECT_EQ(dialog.IsSelectPageFlipEnabled() != FALSE, c.selectFlip);
      EXPECT_EQ(dialog.IsAdvancedShown() != FALSE, c.advanced);
      EXPECT_EQ(dialog.AreReservedListsOffered() != FALSE, c.reservedShown);
      // The radios that switch between a join number and a reserved join go with the lists:
      // without described joins there is nothing to switch to.
      EXPECT_EQ(dialog.AreJoinKindRadiosEnabled() != FALSE, c.reservedShown);
    }
    // The next row builds a project for its own panel, so this one is closed first.
    document.reset();
  }
}

TEST_F(NavigationPropsTest, ThePagesDefaultFocusObjectCannotLeaveNavigation) {
  CDrawObj* button = MakePage("RULE-NAV1");
  ASSERT_NE(button, nullptr);
  CDlgNavigationProps plain;
  // Opened before the object becomes the default focus, to show that the box is otherwise enabled
  // and that the later result comes from the focus alone.
  Open(plain, *button);
  EXPECT_TRUE(plain.IsSupportsBoxEnabled());
  button->MakeDefaultFocus(TRUE);
  CDlgNavigationProps dialog;
  // A second dialog is opened because the first one was initialised before the focus changed.
  Open(dialog, *button);
  EXPECT_FALSE(dialog.IsSupportsBoxEnabled());
}

TEST_F(NavigationPropsTest, ListsShowTheHeldTargetsPagesAndReservedJoins) {
  CDrawObj* button = MakePage("RULE-NAV1");
  ASSERT_NE(button, nullptr);
  CDlgNavigationProps dialog;
  // Held names are matched without regard to case: "other" shows as "Other" and the page "NEXT" as
  // "Next".
  dialog.SetTarget(CDlgNavigationProps::kUp, "other");
  // No object on the page has this name, so the list falls back to "(None)".
  dialog.SetTarget(CDlgNavigationProps::kRight, "Gone");
  // Kind 1 makes the direction flip to a page, so its page list is shown in place of the object
  // list.
  dialog.SetTargetKind(CDlgNavigationProps::kDown, 1);
  dialog.SetFlipPage(CDlgNavigationProps::kDown, "NEXT");
  dialog.SetFlipPage(CDlgNavigationProps::kSelect, "Next");
  dialog.SetJoinKind(CDlgNavigationProps::kLeft, 1);
  // The panel describes 3903 as "Home" for this kind of object, and join kind 1 makes the left key
  // show the reserved list.
  dialog.SetJoin(CDlgNavigationProps::kLeft, 3903);
  dialog.SetJoinKind(CDlgNavigationProps::kSelect, 1);
  dialog.SetJoin(CDlgNavigationProps::kSelect, 77);  // not described by the panel
  Open(dialog, *button);
  // The object itself, "Me", isn't offered as its own target, and the page it stands on is
  // likewise left out of the page list below.
  EXPECT_EQ(Texts(dialog.GetTargetList()), (std::vector<std::string>{"(None)", "Other"}));
  EXPECT_EQ(Texts(dialog.GetPageList()), (std::vector<std::string>{"(None)", "Next"}));
  EXPECT_EQ(Texts(dialog.GetReservedList()), (std::vector<std::string>{"(None)", "Home", "Menu"}));
  EXPECT_STREQ(dialog.GetShownTarget(CDlgNavigationProps::kUp).GetString(), "Other");
  EXPECT_STREQ(dialog.GetShownTarget(CDlgNavigationProps::kRight).GetString(), "(None)");
  EXPECT_TRUE(dialog.IsObjectListShown(CDlgNavigationProps::kUp));
  EXPECT_FALSE(dialog.IsObjectListShown(CDlgNavigationProps::kDown));
  EXPECT_STREQ(dialog.GetShownPage(CDlgNavigationProps::kDown).GetString(), "Next");
  EXPECT_STREQ(dialog.GetShownPage(CDlgNavigationProps::kSelect).GetString(), "Next");
  EXPECT_TRUE(dialog.IsReservedListShown(CDlgNavigationProps::kLeft));
  EXPECT_FALSE(dialog.IsReservedListShown(CDlgNavigationProps::kUp));
  EXPECT_STREQ(dialog.GetShownReserved(CDlgNavigationProps::kLeft).GetString(), "Home");
  // A held join the panel does not describe shows "(None)" and is kept
  // until the list is used.
  EXPECT_STREQ(dialog.GetShownReserved(CDlgNavigationProps::kSelect).GetString(), "(None)");
  EXPECT_EQ(dialog.GetJoin(CDlgNavigationProps::kSelect), 77);
  // A choice from the list is turned back into its join number: "Menu" gives 3902, and "(None)"
  // gives 0, which also clears a join the panel doesn't describe.
  dialog.OnReservedChoice(CDlgNavigationProps::kSelect, "Menu");
  EXPECT_EQ(dialog.GetJoin(CDlgNavigationProps::kSelect), 3902);
  dialog.OnReservedChoice(CDlgNavigationProps::kSelect, "(None)");
  EXPECT_EQ(dialog.GetJoin(CDlgNavigationProps::kSelect), 0);
  // The held target object is the first entry of its forward list at
  // open; a page-flip direction keeps its list.
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kUp)), (std::vector<std::string>{"other"}));
  EXPECT_TRUE(dialog.GetForwardList(CDlgNavigationProps::kDown).empty());
}

TEST_F(NavigationPropsTest, ChoosingATargetObjectMovesTheForwardList) {
  struct Case {
    const char* what;
    const char* held;
    std::vector<CString> forward;
    const char* chosen;
    std::vector<std::string> after;
  };
  // In the third row the old target A is first, so choosing C overwrites it and B stays second. In
  // the fourth, A also stands at the end; left there it would still lead to the old target, so it
  // is removed and C, B remain.
  const std::vector<Case> cases = {
      {"none empties the list", "A", {"A", "B"}, "(None)", {}},
      {"an empty list takes the target", "", {}, "B", {"B"}},
      {"the target replaces the first entry", "A", {"A", "B"}, "C", {"C", "B"}},
      {"a repeat of the old target goes", "A", {"A", "B", "A"}, "C", {"C", "B"}},
      // The same target chosen again stays first.
      {"the same target again stays", "A", {"A", "B"}, "A", {"A", "B"}},
  };
  CDrawObj* button = MakePage("RULE-NAV1");
  ASSERT_NE(button, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgNavigationProps dialog;
    dialog.SetTarget(CDlgNavigationProps::kLeft, c.held);
    dialog.SetForwardList(CDlgNavigationProps::kLeft, c.forward);
    // Opening puts the held target at the head of its forward list. The rows with a held target
    // already have it there, so the list is still the one given when the choice is made.
    Open(dialog, *button);
    dialog.OnObjectChoice(CDlgNavigationProps::kLeft, c.chosen);
    // The choice is held as its text, "(None)" included; for that choice it is the emptied forward
    // list that shows there is no target left.
    EXPECT_STREQ(dialog.GetTarget(CDlgNavigationProps::kLeft).GetString(), c.chosen);
    EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kLeft)), c.after);
  }
}

TEST_F(NavigationPropsTest, OpenedByTheObjectJoinChangesGoStraightToTheObject) {
  CDrawObj* button = MakePage("RULE-NAV1");
  ASSERT_NE(button, nullptr);
  // The navigation members come from a class beside CDrawObj, so they are reached by a cast that
  // gives null for an object without them.
  auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(button);
  ASSERT_NE(navigation, nullptr);
  CDlgNavigationProps dialog;
  Open(dialog, *button);
  // Text first, then the handler: the handler takes the join from the box's current text.
  boxes[CDlgNavigationProps::kDown].text = "41";
  dialog.OnJoinEditChange(CDlgNavigationProps::kDown);
  boxes[CDlgNavigationProps::kSelect].text = "12";
  dialog.OnJoinEditChange(CDlgNavigationProps::kSelect);
  // A direction's join goes to the entry of that key, while the select key has none there and
  // writes the object's main join. Both are checked without closing the dialog, since the change
  // must not wait for OK.
  EXPECT_EQ(navigation->m_nNavJoin[CDlgNavigationProps::kDown], 41);
  EXPECT_EQ(button->GetMainJoin(), 12);
  // "&Auto" takes the document's next free join.
  dialog.OnAuto(CDlgNavigationProps::kUp);
  EXPECT_GT(dialog.GetJoin(CDlgNavigationProps::kUp), 0);
  // Compared with the dialog's own value and not with a fixed number, because the next free join
  // depends on what the project already uses.
  EXPECT_EQ(navigation->m_nNavJoin[CDlgNavigationProps::kUp], dialog.GetJoin(CDlgNavigationProps::kUp));
}

// The navigation record of a button's or slider's dialog: each direction's
// target, target kind, join and join kind, the switch and the select
// key's join kind come from their own members and go back to them.
TEST_F(NavigationPropsTest, TheNavigationRecordLoadsAndStoresEachFieldFromItsOwnMember) {
  using objdialogstest::Access;
  using objdialogstest::Of;
  // Both classes carry the same navigation members, so the one load and store pair must work for a
  // push button and a slider alike.
  for (int classId : {20, 17}) {
    SCOPED_TRACE(classId);
    CDrawObj* object = MakePage("RULE-NAV1", classId);
    ASSERT_NE(object, nullptr);
    auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(object);
    ASSERT_NE(navigation, nullptr);
    qv::objdialogs::CDlgNavigationEdit record;
    // Each entry pairs a member of the object with the getter and setter of the record. The select
    // key, index 4, has only its join kind here, held by the object itself.
    std::vector<objdialogstest::PageField> fields = {
        {"supports navigation", Of(navigation->m_bSupportsNavigation),
         Access{[&] { return record.IsSupportsNavigation(); }, [&](int v) { record.SetSupportsNavigation(v); }}, true},
        {"select join kind", Of(object->m_bPanelDescribedJoin),
         Access{[&] { return record.GetJoinKind(4); }, [&](int v) { record.SetJoinKind(4, v); }}, true}};
    static const char* const kNames[4] = {"up", "right", "down", "left"};
    for (int d = 0; d < 4; ++d) {
      const auto name = [d](const char* what) { return std::string(kNames[d]) + " " + what; };
      // The direction is captured by value, because these functions run after the loop has ended;
      // a reference to it would be dangling by then. The record outlives them and is captured by
      // reference.
      fields.push_back({name("target kind"), Of(navigation->m_nNavType[d]),
                        Access{[&record, d] { return record.GetTargetKind(d); },
                               [&record, d](int v) { record.SetTargetKind(d, v); }}});
      fields.push_back(
          {name("join"), Of(navigation->m_nNavJoin[d]),
           Access{[&record, d] { return record.GetJoin(d); }, [&record, d](int v) { record.SetJoin(d, v); }}});
      fields.push_back(
          {name("join kind"), Of(navigation->m_nNavJoinKind[d]),
           Access{[&record, d] { return record.GetJoinKind(d); }, [&record, d](int v) { record.SetJoinKind(d, v); }}});
    }
    // The two calls are handed over as functions so that the check can repeat them as it changes
    // one side or the other.
    objdialogstest::ExpectEachFieldInItsPlace(
        fields, [&] { LoadKeyNavigation(record, *object, nullptr); },
        [&] { StoreKeyNavigation(record, *object, nullptr); });
    // The targets are strings and so are checked apart from the number fields. Each direction gets
    // its own text, such as "to left", so that two swapped directions can't pass.
    for (int d = 0; d < 4; ++d) navigation->m_strNavTarget[d] = CString("to ") + kNames[d];
    LoadKeyNavigation(record, *object, nullptr);
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(std::string(record.GetTarget(d).GetString()), std::string("to ") + kNames[d]);
      // A different prefix on the way back shows that the store wrote the value; with the same
      // text an idle store would pass too.
      record.SetTarget(d, CString("back ") + kNames[d]);
    }
    StoreKeyNavigation(record, *object, nullptr);
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(std::string(navigation->m_strNavTarget[d].GetString()), std::string("back ") + kNames[d]);
    // The forward lists: each direction's own list, of its own length.
    const auto forward = [&](int d) {
      std::vector<std::string> list;
      for (const CString& entry : navigation->ForwardList(d)) list.push_back(entry.GetString());
      return list;
    };
    // Gives direction d a list of d + 1 entries: names(1, "to") is "to right 0", "to right 1". The
    // up list has one entry and the left list four, so a length taken from another direction shows
    // as well.
    const auto names = [&](int d, const char* what) {
      std::vector<std::string> list;
      for (int n = 0; n <= d; ++n) list.push_back(std::string(what) + " " + kNames[d] + " " + std::to_string(n));
      return list;
    };
    for (int d = 0; d < 4; ++d) {
      // Emptied first so that the list holds these entries alone, whatever earlier loads and
      // stores put there.
      navigation->ForwardList(d).RemoveAll();
      for (const std::string& entry : names(d, "to")) navigation->ForwardList(d).Add(entry.c_str());
    }
    LoadKeyNavigation(record, *object, nullptr);
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(objdialogstest::Texts(record.GetForwardList(d)), names(d, "to")) << kNames[d] << " forward list";
      std::vector<CString> back;
      for (const std::string& entry : names(d, "back")) back.emplace_back(entry.c_str());
      record.SetForwardList(d, back);
    }
    // The store must replace the lists and not append to them: a "to" entry left behind would fail
    // the comparison.
    StoreKeyNavigation(record, *object, nullptr);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(forward(d), names(d, "back")) << kNames[d] << " forward list";
  }
}

TEST_F(NavigationPropsTest, AdvancedSettingsHandsTheForwardListsInTheForwardDialogsOrderAndTakesThemBackOnOk) {
  CDrawObj* button = MakePage("RULE-NAV2");
  ASSERT_NE(button, nullptr);
  CDlgNavigationProps dialog;
  // One letter for each direction, so that the lists seen by the forward-list dialog tell which
  // direction they came from.
  dialog.SetForwardList(CDlgNavigationProps::kUp, {"U"});
  dialog.SetForwardList(CDlgNavigationProps::kRight, {"R"});
  dialog.SetForwardList(CDlgNavigationProps::kDown, {"D"});
  dialog.SetForwardList(CDlgNavigationProps::kLeft, {"L"});
  Open(dialog, *button);
  // The window function reads this by reference, so the test can change the answer between runs
  // without setting the function again.
  int answer = IDOK;
  std::vector<std::string> given;
  std::vector<std::string> offered;
  // The forward-list window the dialog's run was handed.
  qv::objdialogs::NavigationDialogWindows windows;
  windows.options = [&](CDlgNavigationOptions& options) {
    given.clear();
    // This dialog goes up, left, down, right, while the navigation dialog's keys go up, right,
    // down, left. Lists copied by index would swap left and right and give U, R, D, L. front()
    // needs an entry in each list, which the four setters provide.
    for (int direction : {CDlgNavigationOptions::kUp, CDlgNavigationOptions::kLeft, CDlgNavigationOptions::kDown,
                          CDlgNavigationOptions::kRight})
      given.push_back(options.GetForwardList(direction).front().GetString());
    options.OnInitDialog();
    offered = Texts(options.GetNames());
    // The dialog opens on the up list, so the only offered name, "Other", is added behind "U".
    options.SelectName(0);
    options.OnAdd();
    return answer;
  };
  // Without a window the designer is told and the lists stay.
  dialog.OnAdvancedSettings();
  EXPECT_EQ(messages, (std::vector<std::string>{"The \"Navigation Forward List\" dialog cannot be shown: the project "
                                                "of the object has no window for it."}));
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kUp)), (std::vector<std::string>{"U"}));
  // Still empty, so the window function has not run.
  EXPECT_TRUE(given.empty());
  dialog.SetWindows(&windows);
  // The name is added in this run too, but Cancel must discard it, which the unchanged up list
  // shows.
  answer = IDCANCEL;
  dialog.OnAdvancedSettings();
  EXPECT_EQ(given, (std::vector<std::string>{"U", "L", "D", "R"}));
  EXPECT_EQ(offered, (std::vector<std::string>{"Other"}));
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kUp)), (std::vector<std::string>{"U"}));
  answer = IDOK;
  // The same steps ended with OK bring the up list back as U, Other; the directions that weren't
  // edited come back as they went.
  dialog.OnAdvancedSettings();
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kUp)), (std::vector<std::string>{"U", "Other"}));
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationProps::kLeft)), (std::vector<std::string>{"L"}));
}

// The category as a designer uses it: "Edit Properties..." opens the
// dialog (answered by the test), a used name is refused and the dialog
// opens again over the record, then the values reach the object.
TEST_F(NavigationPropsTest, TheButtonsNavigationCategoryChecksTheNameAndStoresTheRecord) {
  CDrawObj* button = MakePage("RULE-NAV2");
  ASSERT_NE(button, nullptr);
  auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(button);
  ASSERT_NE(navigation, nullptr);
  // Set before the property dialog is opened, because the record is filled from the object at that
  // point.
  navigation->m_strNavTarget[0] = "Other";
  button->SetMainJoin(5);
  std::unique_ptr<CObjectPropDialog> frame = OpenProperties(*button);
  ASSERT_GE(frame->FindCategory("Navigation"), 0);
  frame->OnPropertySelChange(frame->FindCategory("Navigation"));
  auto* record = dynamic_cast<CDlgNavigationEdit*>(frame->GetNavigationDialog());
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->GetTarget(0).GetString(), "Other");

  std::vector<std::string> shown;
  // One name for each run of the window. "other" is refused because the second button is called
  // "Other" and names are compared without regard to case; "Right" is free and ends the loop.
  std::vector<const char*> names = {"other", "Right"};
  // The navigation window the property dialog's window hands the record.
  qv::objdialogs::NavigationDialogWindows windows;
  windows.props = [&](CDlgNavigationProps& dialog) {
    // Noted before the test changes anything, so that it shows the values the record handed to
    // this run.
    shown.push_back(std::string(dialog.GetNavigationName().GetString()) + " " +
                    std::to_string(dialog.GetJoin(CDlgNavigationProps::kSelect)));
    Open(dialog, *button);
    // A join typed is the record's (and the object's) at once.
    boxes[CDlgNavigationProps::kRight].text = "33";
    dialog.OnJoinEditChange(CDlgNavigationProps::kRight);
    boxes[CDlgNavigationProps::kSelect].text = "9";
    dialog.OnJoinEditChange(CDlgNavigationProps::kSelect);
    dialog.OnTargetKind(CDlgNavigationProps::kLeft, 1);
    dialog.OnPageChoice(CDlgNavigationProps::kLeft, "Next");
    dialog.OnPageChoice(CDlgNavigationProps::kSelect, "Next");
    // The run just noted picks its name: size 1 gives names[0], size 2 gives names[1].
    dialog.OnChangeName(names[shown.size() - 1]);
    return IDOK;
  };
  record->SetNavigationWindows(windows);
  record->OnEditProperties();
  EXPECT_EQ(messages, (std::vector<std::string>{CDlgNavigationEdit::kNameUsedText}));
  // Opened again over the record, whose joins the first run had changed.
  EXPECT_EQ(shown, (std::vector<std::string>{"Me 5", "Me 9"}));
  // Already in the object before StoreToObject, because typed joins don't wait for the record to
  // be stored.
  EXPECT_EQ(navigation->m_nNavJoin[1], 33);
  EXPECT_STREQ(record->GetNavigationName().GetString(), "Right");
  EXPECT_EQ(record->GetTargetKind(3), 1);
  // A page flip keeps its page name in the same member as an object target; the kind, 1, tells how
  // to read it.
  EXPECT_STREQ(record->GetTarget(3).GetString(), "Next");
  // The select join and page reach the join and page-flip categories, so
  // that the frame stores one value of each.
  EXPECT_EQ(frame->GetJoinDialog()->GetJoin(), 9);
  EXPECT_STREQ(frame->GetPageFlipDialog()->GetPageName().GetString(), "Next");
  // Until this call the name, the target kinds and the page flip are checked in the dialogs only;
  // from here on the object itself must hold them.
  frame->StoreToObject();
  EXPECT_STREQ(button->GetNavigationName().GetString(), "Right");
  EXPECT_EQ(button->GetMainJoin(), 9);
  EXPECT_EQ(navigation->m_nNavType[3], 1);
  EXPECT_STREQ(navigation->m_strNavTarget[3].GetString(), "Next");
  auto* push = dynamic_cast<CPushButton*>(button);
  ASSERT_NE(push, nullptr);
  EXPECT_STREQ(push->m_strPageFlip.GetString(), "Next");
  // The test gave no forward list for up. Its one entry is the held target "Other", put there when
  // the dialog was opened.
  ASSERT_EQ(navigation->ForwardList(0).GetSize(), 1);
  EXPECT_STREQ(navigation->ForwardList(0)[0].GetString(), "Other");
}

TEST_F(NavigationPropsTest, ASlidersNavigationCategoryComesWithItsSlewRateOnlyOnPadPanels) {
  struct Case {
    const char* panel;
    bool navigation;
  };
  // Only the panel changes between the rows, so the missing category on RULE-SINGLE comes from the
  // panel and not from the slider.
  for (const Case& c : std::vector<Case>{{"RULE-NAV1", true}, {"RULE-NAV2", true}, {"RULE-SINGLE", false}}) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    ASSERT_NE(MakeProject(c.panel), nullptr);
    CDrawObj* slider = Add(17);
    ASSERT_NE(slider, nullptr);
    slider->StoreNavigationName("Volume");
    {
      // Lives in an inner block so that the dialog is gone before the project of its object is
      // closed.
      std::unique_ptr<CObjectPropDialog> frame = OpenProperties(*slider);
      auto* record = dynamic_cast<CDlgNavigationEdit*>(frame->GetNavigationDialog());
      EXPECT_EQ(record != nullptr, c.navigation);
      // A missing category is reported as a negative index and must go together with a null
      // navigation dialog.
      EXPECT_EQ(frame->FindCategory("Navigation") >= 0, c.navigation);
      if (record) {
        EXPECT_STREQ(record->GetNavigationName().GetString(), "Volume");
      }
    }
    document.reset();
  }
}

}  // namespace

namespace {

using qv::objdialogs::CDlgNavigationProps;

// The object's own navigation command (the page view's Ctrl+E) runs the
// dialog over the object's values, with join changes going straight to
// the object, and takes the dialog's values back after OK, the select
// key's reserved-join choice among them.
TEST_F(NavigationPropsTest, TheObjectsOwnNavigationCommandRunsTheDialogAndTakesItsValuesBack) {
  struct Case {
    const char* panel;
    int classId;
    int selectJoin;  // a join the panel describes for the kind
  };
  // Each panel describes joins for one of the two classes, so each row pairs a panel with the
  // class it describes: otherwise no reserved list would be shown for the select key.
  for (const Case& c : std::vector<Case>{{"RULE-NAV1", 20, 3903}, {"RULE-NAV2", 17, 1901}}) {
    SCOPED_TRACE(c.panel);
    CDrawObj* object = MakePage(c.panel, c.classId);
    ASSERT_NE(object, nullptr);
    // Set before the command is run, so that the dialog must load the kind from the object and
    // open on the reserved list.
    object->m_bPanelDescribedJoin = 1;
    object->SetMainJoin(c.selectJoin);
    std::vector<int> shownKinds;
    // The owner's navigation dialog of its objects, in its navigation window.
    qv::objdialogs::NavigationDialogWindows windows;
    // Set anew for each row, because it refers to the windows object of that row.
    context.objectDialogs.navigationDialog = [&windows](qv::objects::NavigationDialogValues& values, CDrawObj& shown) {
      return qv::objdialogs::RunObjectNavigationDialog(values, shown, windows);
    };
    windows.props = [&](CDlgNavigationProps& dialog) {
      Open(dialog, *object);
      shownKinds.push_back(dialog.GetJoinKind(CDlgNavigationProps::kSelect));
      EXPECT_TRUE(dialog.IsReservedListShown(CDlgNavigationProps::kSelect));
      // Back to a plain join number, typed.
      dialog.OnJoinKind(CDlgNavigationProps::kSelect, 0);
      boxes[CDlgNavigationProps::kSelect].text = "17";
      dialog.OnJoinEditChange(CDlgNavigationProps::kSelect);
      dialog.OnObjectChoice(CDlgNavigationProps::kDown, "Other");
      return IDOK;
    };
    int answer = 0;
    // The command belongs to the two classes and not to their common base. One of the casts
    // succeeds for each row; if neither did, the answer would stay 0 and the check for 1 would
    // fail.
    if (auto* button = dynamic_cast<CPanelPushButton*>(object)) answer = button->ShowNavigationDialog(nullptr);
    if (auto* slider = dynamic_cast<CPanelSlider*>(object)) answer = slider->ShowNavigationDialog(nullptr);
    EXPECT_EQ(answer, 1);
    // One entry of kind 1 proves two things: the window ran exactly once, and it opened with the
    // object's reserved-join choice.
    EXPECT_EQ(shownKinds, (std::vector<int>{1}));
    EXPECT_EQ(object->GetMainJoin(), 17);
    // The plain kind must come back with the number; otherwise 17 would be left marked as a join
    // described by the panel.
    EXPECT_EQ(object->m_bPanelDescribedJoin, 0);
    auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(object);
    ASSERT_NE(navigation, nullptr);
    // Index 2 is the down direction, the one whose object was chosen in the window.
    EXPECT_STREQ(navigation->m_strNavTarget[2].GetString(), "Other");
    document.reset();
  }
}

}  // namespace
