// The multi-mode dialog frame over real buttons and sliders: choosing,
// adding and removing modes, the clipboard form of a copied mode, state
// synchronisation and the mode join box.
#include "qvobjdialogs/multipropdlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "recording_combo.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/smalldialogs.h"
#include "qvobjdialogs/textpage.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/video.h"
#include "qvui/clipboard.h"

namespace {

using objdialogstest::RecordingHost;
using qv::objdialogs::CButtonMultiPropDialog;
using qv::objdialogs::CObjectMultiPropDialog;
using qv::objdialogs::kModeClipboardFormat;

// The class id also begins a copied mode: a button's block on the clipboard starts with the bytes
// 20, 0, 0, 0.
constexpr int kButtonClass = 20;
constexpr int kSliderClass = 17;

// Lists the mode keys in list order, which is what the tests on ordering compare. A null list
// gives an empty vector, just as an empty list does.
std::vector<int> KeysOf(CDrawObjPropStateList* list) {
  std::vector<int> keys;
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    keys.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetMode());
  return keys;
}

// Finds the first record with the given key. It returns null for a null list or an absent key;
// some tests use the result for mode 0 unchecked, since that mode is present in every list they
// ask.
CDrawObjPropState* Record(CDrawObjPropStateList* list, int key) {
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state->GetMode() == key) return state;
  }
  return nullptr;
}

// Serializes one record into memory, giving the bytes a copied mode must have after its class id.
std::vector<BYTE> RecordBytes(CDrawObjPropState& record) {
  CMemFile file;
  {
    // The inner block ends the archive's life before the file's buffer is detached, and Close
    // writes out what the archive still holds; detaching earlier could give a short record.
    CArchive ar(&file, CArchive::store);
    // Set before Serialize, so that the record is written in the current format and can be
    // compared with the block the dialog copies.
    ar.Context().fileVersion = qv::model::kCurrentFormatVersion;
    record.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Fixture that owns one multi-mode dialog at a time. Open adds an object to the page and opens its
// dialog, OpenOn opens a dialog on an object already there, and Choose plays the designer picking
// a mode number.
class MultiModeTest : public objdialogstest::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // The clipboard lives in a folder of the test's own directory and starts without a mode, so
    // one test's copy cannot enable Paste in another.
    qv::ui::SetClipboardFolder(dir.file("clipboard"));
    qv::ui::ClearClipboardData(kModeClipboardFormat);
  }
  void TearDown() override {
    // The dialog refers to an object of the project, so it must be gone before the base class
    // takes the project down.
    dialog.reset();
    qv::ui::SetClipboardFolder(std::string());
    ProjectTest::TearDown();
  }
  // A button of the panel with the extra inactive modes, its dialog opened
  // as the window opens it.
  CDrawObj* Open(const char* panel, std::vector<int> modes, int classId = kButtonClass, int modeJoin = 10) {
    // Closes the former dialog before the project or the page changes under it.
    dialog.reset();
    // The project is made only while page is null. A second Open in the same test therefore adds
    // to the page already there and ignores its panel argument; a test that changes panels sets
    // page to null first.
    if (!page && !MakeProject(panel)) return nullptr;
    CDrawObj* object = Add(classId);
    if (!object) return nullptr;
    // These modes come on top of mode 0, which the object already has: passing 2 and 5 gives the
    // keys 0, 2, 5.
    for (int key : modes) object->AddPropState(key);
    // Set before the dialog loads. The default of 10 matters, because with a mode join of 0 the
    // mode box is disabled and no mode can be chosen.
    object->m_nInactiveModeJoin = modeJoin;
    OpenOn(*object);
    return object;
  }
  // Opens a dialog on an object as it stands now. Tests call it again after changing the object
  // directly, so that the new dialog starts from the changed values.
  void OpenOn(CDrawObj& object) {
    dialog.reset();
    std::unique_ptr<qv::objdialogs::CObjectPropDialog> made =
        qv::objdialogs::CreateObjectPropDialog(object, "Button Properties", pnlGetPanelCode(), true);
    // The tests need the multi-mode interface, so the dialog changes hands to the member of that
    // type; a dialog of another class leaves the member null and fails the next assertion.
    dialog.reset(dynamic_cast<CObjectMultiPropDialog*>(made.release()));
    ASSERT_NE(dialog, nullptr);
    // A test may supply a host of its own through window; without one the fixture's recording host
    // is used.
    dialog->SetHost(window ? window : &host);
    // The window binds its mode join boxes before the dialog starts.
    if (joinBoxes[0]) dialog->BindJoinBoxes(joinBoxes[0], joinBoxes[1]);
    // Loading comes first, then the sub-dialogs start and the frame last, the same order the
    // window keeps.
    dialog->LoadFromObject();
    for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
    dialog->OnInitDialog();
  }
  // The designer chooses a mode number in the shown group's box.
  void Choose(int mode) { dialog->OnModeSelEndOk(mode); }
  BOOL Enabled(CObjectMultiPropDialog::Button button) const { return dialog->GetButton(button).enabled; }

  // Declared ahead of host, it would be destroyed after host if it were still set then; the reset
  // in TearDown prevents that.
  std::unique_ptr<CObjectMultiPropDialog> dialog;
  RecordingHost host;
  RecordingHost* window = nullptr;  // the window the dialog has (null: host)
  // Index 0 is the inactive group's box and 1 the active group's. They are bound only when the
  // first is set, so most tests run without boxes.
  qv::objdialogs::IJoinComboBox* joinBoxes[2] = {nullptr, nullptr};
};

// Checks a button as it opens with mode 0 alone. Remove and Remove All are off because mode 0 has
// to stay, and Add is off because no unused number has been chosen.
TEST_F(MultiModeTest, ButtonsOnPanelsOtherThanCodeOneOpenTheMultiModeDialogWithBothGroups) {
  CDrawObj* button = Open("QLT-4500", {});
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(dialog->GetDialogClassName(), "CButtonMultiPropDialog");
  EXPECT_EQ(dialog->GetTemplateId(), 434);
  EXPECT_EQ(objdialogstest::Texts(dialog->GetCategories()),
            (std::vector<std::string>{"Description", "Digital Press Join", "Object Name", "Page Flip",
                                      "Position and Size", "Simulation Mode", "Style and Shape", "Template Data"}));
  // The inactive group's box lists 0 to 99 with mode 0 marked; the active
  // group's join shows read-only.
  const auto& inactive = dialog->GetGroup(FALSE);
  EXPECT_EQ(inactive.modeCount, 100);
  EXPECT_EQ(inactive.marked, std::vector<int>{0});
  EXPECT_EQ(inactive.joinText, "10");
  EXPECT_TRUE(inactive.modeEnabled);
  EXPECT_FALSE(dialog->GetGroup(TRUE).joinEnabled);
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kRemove));
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kRemoveAll));
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kAdd));
}

// Adding takes two steps: choosing an unused number only makes the dialog wait, and OnAddMode then
// creates the mode. The cases put the new key right after 0, in the middle and at the end, up to
// 99, the last number of the 100 the box lists.
TEST_F(MultiModeTest, AddingAModeAtEachPositionKeepsTheKeysInOrderAndMakesItCurrent) {
  struct Case {
    std::vector<int> existing;
    int added;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {{}, 1, {0, 1}},           {{2, 5}, 1, {0, 1, 2, 5}},         {{2, 5}, 3, {0, 2, 3, 5}},
      {{2, 5}, 9, {0, 2, 5, 9}}, {{1, 2, 3}, 99, {0, 1, 2, 3, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    // Each case adds a new button to the same page, so no case sees the modes of the one before.
    CDrawObj* button = Open("QLT-4500", c.existing);
    ASSERT_NE(button, nullptr);
    Choose(c.added);
    EXPECT_TRUE(dialog->IsWaitingForAdd());
    EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kAdd));
    dialog->OnAddMode();
    EXPECT_EQ(KeysOf(button->GetInactiveStateList()), c.keys);
    // The dialog's own list of keys is checked beside the object's, because both have to follow
    // the change.
    EXPECT_EQ(dialog->GetModeKeys(), c.keys);
    EXPECT_EQ(dialog->GetCurrentMode(), c.added);
    // The current mode is kept in the object as well as in the dialog, and the two must agree.
    EXPECT_EQ(button->m_nCurrentInactiveKey, c.added);
    EXPECT_FALSE(dialog->IsWaitingForAdd());
    EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kAdd));
    EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kRemove));
    EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kRemoveAll));
    EXPECT_EQ(dialog->GetGroup(FALSE).marked, c.keys);
  }
}

// With the keys 0, 2, 5, 7, removing 5 makes 2 current, removing 7 makes 5 current and removing 2
// falls back to 0. Mode 0 is the lowest key and cannot go, so a lower mode can always be found.
TEST_F(MultiModeTest, RemovingAModeMakesTheNearestLowerModeCurrentAndModeZeroStays) {
  struct Case {
    std::vector<int> existing;
    int removed;
    int current;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {{2, 5, 7}, 5, 2, {0, 2, 7}},
      {{2, 5, 7}, 7, 5, {0, 2, 5}},
      {{2, 5, 7}, 2, 0, {0, 5, 7}},
      {{2}, 2, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    CDrawObj* button = Open("QLT-4500", c.existing);
    ASSERT_NE(button, nullptr);
    // Choosing a number that has a mode makes it current at once, with no wait for Add.
    Choose(c.removed);
    EXPECT_EQ(dialog->GetCurrentMode(), c.removed);
    EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kRemove));
    dialog->OnRemoveMode();
    EXPECT_EQ(KeysOf(button->GetInactiveStateList()), c.keys);
    EXPECT_EQ(dialog->GetCurrentMode(), c.current);
    EXPECT_EQ(button->m_nCurrentInactiveKey, c.current);
  }
  // Mode 0 is never removed: with it current Remove is disabled and does
  // nothing.
  CDrawObj* button = Open("QLT-4500", {2});
  Choose(0);
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kRemove));
  // The handler is called although its button is disabled, so this checks the handler's own
  // refusal and not only the button's state.
  dialog->OnRemoveMode();
  EXPECT_EQ(KeysOf(button->GetInactiveStateList()), (std::vector<int>{0, 2}));
}

// The question counts mode 0 too: the keys 0, 2, 5 give "3 inactive modes" although only two would
// go. Cancel must leave both the modes and the current mode as they were.
TEST_F(MultiModeTest, RemoveAllAsksWithTheCountAndKeepsModeZeroOnlyOnOk) {
  CDrawObj* button = Open("QLT-4500", {2, 5});
  ASSERT_NE(button, nullptr);
  Choose(5);
  EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kRemoveAll));
  // The test's message boxes answer Cancel for OK/Cancel.
  dialog->OnRemoveAllModes();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "This control has 3 inactive modes.  Continuing will remove all inactive modes except for default mode 0.");
  EXPECT_EQ(KeysOf(button->GetInactiveStateList()), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(dialog->GetCurrentMode(), 5);

  // From here on message boxes answer OK. The text is still recorded, and the capture of this is
  // good for as long as the fixture lives.
  qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    return IDOK;
  });
  dialog->OnRemoveAllModes();
  EXPECT_EQ(KeysOf(button->GetInactiveStateList()), std::vector<int>{0});
  // Mode 5 was current and is gone, so the dialog has to move to the one mode left.
  EXPECT_EQ(dialog->GetCurrentMode(), 0);
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kRemoveAll));
}

// While the dialog waits for Add, no chosen mode stands behind its controls, so the buttons that
// act on a mode are off. Choosing an existing mode must bring them back.
TEST_F(MultiModeTest, ChoosingANumberWithoutAModeWaitsForAddAndAnExistingModeEndsTheWait) {
  CDrawObj* button = Open("QLT-4500", {2});
  ASSERT_NE(button, nullptr);
  // Mode 2 is made current first, so that the check after choosing 4 shows the current mode
  // staying at 2 and not falling to 0.
  Choose(2);
  Choose(4);
  EXPECT_TRUE(dialog->IsWaitingForAdd());
  EXPECT_EQ(dialog->GetCurrentMode(), 2);
  for (auto b : {CObjectMultiPropDialog::kRemove, CObjectMultiPropDialog::kRemoveAll, CObjectMultiPropDialog::kCopy,
                 CObjectMultiPropDialog::kPaste, CObjectMultiPropDialog::kTheme, CObjectMultiPropDialog::kSynchronise})
    EXPECT_FALSE(Enabled(b)) << b;
  EXPECT_FALSE(dialog->GetGroup(FALSE).joinEnabled);
  EXPECT_TRUE(static_cast<CButtonMultiPropDialog&>(*dialog).IsEditingDisabled());
  // Only a lower bound is checked, since the host's counter is not set back after the dialog
  // opened.
  EXPECT_GE(host.okDefaultCleared, 1);
  // Choosing the mode that is still current must end the wait as well, although the current mode
  // does not change.
  Choose(2);
  EXPECT_FALSE(dialog->IsWaitingForAdd());
  EXPECT_FALSE(Enabled(CObjectMultiPropDialog::kAdd));
  EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kRemove));
  EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kCopy));
  EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kSynchronise));
  EXPECT_TRUE(dialog->GetGroup(FALSE).joinEnabled);
  EXPECT_FALSE(static_cast<CButtonMultiPropDialog&>(*dialog).IsEditingDisabled());
}

TEST_F(MultiModeTest, ClearingTheModeJoinReturnsToModeZeroAndDisablesTheModeBox) {
  CDrawObj* button = Open("QLT-4500", {3});
  ASSERT_NE(button, nullptr);
  Choose(3);
  // An empty box and the word "None" both mean no join, so they must have the same effect: the
  // stored join becomes 0 and the box reads "None".
  for (const char* text : {"", "None"}) {
    SCOPED_TRACE(text);
    // Chosen again in each pass, because the pass before left mode 0 current.
    Choose(3);
    EXPECT_EQ(dialog->GetCurrentMode(), 3);
    dialog->OnAnalogJoinEditChange(text);
    EXPECT_EQ(dialog->GetCurrentMode(), 0);
    EXPECT_EQ(button->m_nCurrentInactiveKey, 0);
    EXPECT_EQ(button->m_nInactiveModeJoin, 0);
    EXPECT_FALSE(dialog->GetGroup(FALSE).modeEnabled);
    EXPECT_EQ(dialog->GetGroup(FALSE).joinText, "None");
    // A number typed in afterwards opens the mode box again, which the next pass needs in order to
    // choose mode 3.
    dialog->OnAnalogJoinEditChange("12");
    EXPECT_EQ(button->m_nInactiveModeJoin, 12);
    EXPECT_TRUE(dialog->GetGroup(FALSE).modeEnabled);
  }
}

// A join typed into a group's mode join box: the picker's "FocusReset"
// makes the box the keyboard's current control and takes the default from
// OK, as the frame does for its other controls.
TEST_F(MultiModeTest, AJoinTypedIntoAModeJoinBoxMakesItTheCurrentControlAndOkNoLongerTheDefault) {
  // A bare control that is visible, enabled and an edit box, so the navigator can accept it as its
  // current control. The test tells the controls apart by address.
  struct Control : qv::objdialogs::INavControl {
    int GetId() const override { return CObjectMultiPropDialog::kInactiveJoinId; }
    BOOL IsVisible() const override { return TRUE; }
    BOOL IsEnabled() const override { return TRUE; }
    BOOL IsButton() const override { return FALSE; }
    BOOL IsEditBox() const override { return TRUE; }
    CRect GetScreenRect() const override { return CRect(); }
  } inactiveBox, activeBox;
  // A host that knows two controls by name and writes down each lookup, so the test can see which
  // box the dialog asked for and how often. Other names get null.
  struct Host : RecordingHost {
    qv::objdialogs::INavControl* FindControl(const qv::objdialogs::NavControlRef& ref) override {
      names.push_back(ref.owner ? "?" : ref.name);
      const std::string name = ref.name;
      return name == CObjectMultiPropDialog::kInactiveJoinName ? inactive
             : name == CObjectMultiPropDialog::kActiveJoinName ? active
                                                               : nullptr;
    }
    qv::objdialogs::INavControl* inactive = nullptr;
    qv::objdialogs::INavControl* active = nullptr;
    std::vector<std::string> names;
  } boxes;
  boxes.inactive = &inactiveBox;
  boxes.active = &activeBox;
  // The host and the boxes are set before Open, since OpenOn passes them to the dialog before it
  // loads.
  window = &boxes;
  objdialogstest::RecordingCombo inactive(CObjectMultiPropDialog::kInactiveJoinId);
  objdialogstest::RecordingCombo active(CObjectMultiPropDialog::kActiveJoinId);
  joinBoxes[0] = &inactive;
  joinBoxes[1] = &active;
  CDrawObj* button = Open("QLT-4500", {3});
  ASSERT_NE(button, nullptr);
  // (Opening collected the controls and chose the first.)
  boxes.names.clear();
  // Opening the dialog already used the host, so the counters start from zero here and the numbers
  // below belong to the typed join alone.
  boxes.okDefaultCleared = 0;
  // Without this precondition, finding the box current after the edit would prove nothing.
  ASSERT_NE(dialog->GetNavigator().GetCurrent(), &inactiveBox);
  inactive.text = "12";
  // The edit does two things: it stores 12 in the object and it moves the keyboard's current
  // control, with one lookup by name and one clearing of the OK default.
  dialog->OnAnalogJoinEditChange("12");
  EXPECT_EQ(button->m_nInactiveModeJoin, 12);
  EXPECT_EQ(boxes.names, std::vector<std::string>{CObjectMultiPropDialog::kInactiveJoinName});
  EXPECT_EQ(dialog->GetNavigator().GetCurrent(), &inactiveBox);
  EXPECT_EQ(boxes.okDefaultCleared, 1);
  // A box the dialog does not know, or no window: nothing.
  objdialogstest::RecordingCombo other;
  // First a combo box that was never bound, then a bound one while no host is set. Both must be
  // ignored, so the counts stay at 1.
  dialog->SendMessage(0, 1368, &other);
  dialog->SetHost(nullptr);
  dialog->SendMessage(0, CObjectMultiPropDialog::kInactiveJoinId, &inactive);
  EXPECT_EQ(boxes.names.size(), 1u);
  EXPECT_EQ(boxes.okDefaultCleared, 1);
  // The host and the boxes are locals of this test and end before TearDown runs, so the dialog has
  // to let go of the boxes and be destroyed here.
  dialog->BindJoinBoxes(nullptr, nullptr);
  dialog.reset();
  window = nullptr;
}

// Follows one mode through the clipboard: the bytes are checked first, then a paste under another
// key, then the two refusals.
TEST_F(MultiModeTest, ACopiedModeIsTheClassIdAndTheRecordAndPastesIntoAnotherButtonOfTheSameClassOnly) {
  CDrawObj* source = Open("QLT-4500", {2});
  ASSERT_NE(source, nullptr);
  CDrawObjPropState* copied = Record(source->GetInactiveStateList(), 2);
  ASSERT_NE(copied, nullptr);
  // The values are written straight into the record and differ from the target's, so their arrival
  // there shows that the paste worked.
  copied->TextDisplay().m_strText = "Scene 2";
  copied->SetFaceColor(RGB(10, 20, 30));
  Choose(2);
  // Paste is off at first because SetUp cleared the mode from the clipboard.
  EXPECT_FALSE(dialog->CanPasteMode());
  dialog->OnCopyMode();
  const auto block = qv::ui::GetClipboardData(kModeClipboardFormat, 1 << 20);
  ASSERT_TRUE(block.has_value());
  // The class id is written as four bytes, low byte first, so 20 becomes 20, 0, 0, 0. The
  // serialized record follows directly.
  std::vector<BYTE> expected = {20, 0, 0, 0};
  const std::vector<BYTE> record = RecordBytes(*copied);
  expected.insert(expected.end(), record.begin(), record.end());
  EXPECT_EQ(*block, expected);
  EXPECT_TRUE(Enabled(CObjectMultiPropDialog::kPaste));

  // Into mode 4 of another button: the values come, the key stays.
  CDrawObj* target = Open("QLT-4500", {4});
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(dialog->CanPasteMode());
  Choose(4);
  dialog->OnPasteMode();
  CDrawObjPropState* pasted = Record(target->GetInactiveStateList(), 4);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->TextDisplay().m_strText, "Scene 2");
  EXPECT_EQ(pasted->GetFaceColor(), RGB(10, 20, 30));
  EXPECT_EQ(KeysOf(target->GetInactiveStateList()), (std::vector<int>{0, 4}));
  // Written again, the pasted record gives the bytes that were copied
  // (with its own key).
  pasted->SetMode(2);
  EXPECT_EQ(RecordBytes(*pasted), record);
  pasted->SetMode(4);

  // A slider refuses a button's mode, and a damaged block changes nothing.
  CDrawObj* slider = Add(kSliderClass);
  ASSERT_NE(slider, nullptr);
  // Copied beforehand, to show that a refused block leaves the slider's record as it was.
  const CString sliderText = Record(slider->GetInactiveStateList(), 0)->TextDisplay().m_strText;
  // The block starts with 20 while the slider's class is 17, so it is refused whatever follows.
  EXPECT_FALSE(qv::objdialogs::ReadModeRecord(*slider, slider->GetInactiveStateList(), 0, *block));
  EXPECT_EQ(Record(slider->GetInactiveStateList(), 0)->TextDisplay().m_strText, sliderText);
  // Twelve bytes keep the class id whole but cut the record to eight bytes, so the class matches
  // and reading the record has to fail. The text already there must survive that.
  std::vector<BYTE> damaged(expected.begin(), expected.begin() + 12);
  EXPECT_FALSE(qv::objdialogs::ReadModeRecord(*target, target->GetInactiveStateList(), 4, damaged));
  EXPECT_EQ(Record(target->GetInactiveStateList(), 4)->TextDisplay().m_strText, "Scene 2");
}

// The two states start with different texts, "Off" and "On". Switching synchronisation on while
// the active state is shown must overwrite the active text, so the inactive state is the source
// whichever one is shown.
TEST_F(MultiModeTest, SynchronisationOnWhileTheActiveStateIsShownMakesTheActiveModesFollow) {
  CDrawObj* button = Open("QLT-4500", {});
  ASSERT_NE(button, nullptr);
  button->m_bSyncStates = 0;
  Record(button->GetInactiveStateList(), 0)->TextDisplay().m_strText = "Off";
  Record(button->GetActiveStateList(), 0)->TextDisplay().m_strText = "On";
  button->m_bShowsActive = 1;
  // Opened again because the first dialog was loaded before these values were set.
  OpenOn(*button);
  EXPECT_EQ(dialog->GetSynchronise(), 0);
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kSynchronise).tooltip, "Synchronize States Off");
  dialog->OnSynchronizeStates();
  EXPECT_EQ(button->m_bSyncStates, 1);
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kSynchronise).tooltip, "Synchronize States On");
  EXPECT_EQ(Record(button->GetActiveStateList(), 0)->TextDisplay().m_strText, "Off");
}

// The same steps run for each kind. Template 434 goes with a shown active group, except for the
// slider, class 17, whose second group stays hidden there; template 435 shows only the inactive
// group.
TEST_F(MultiModeTest, EachKindOpensItsMultiModeDialogWithItsGroupsAndCategories) {
  struct Case {
    const char* panel;
    int classId;
    const char* dialogClass;
    int templateId;
    std::vector<std::string> categories;
  };
  // One dialog class may use either template: the slider's is 435 on QLT-4500 and 434 on QLT-5000,
  // where "Navigation" and "Slew Rate" join its categories.
  const std::vector<Case> cases = {
      {"QLT-4500",
       11,
       "CLegendMultiPropDialog",
       434,
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Style and Shape",
        "Template Data"}},
      {"QLT-4500",
       18,
       "CGaugeMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"}},
      {"QLT-4500",
       17,
       "CGaugeMultiPropDialog",
       435,
       {"Analog Touch/Feedback Join", "Description", "Digital Press Join", "Object Name", "Position and Size",
        "Signed Touch", "Template Data"}},
      {"QLT-5000",
       17,
       "CGaugeMultiPropDialog",
       434,
       {"Analog Touch/Feedback Join", "Description", "Digital Press Join", "Navigation", "Object Name",
        "Position and Size", "Signed Touch", "Slew Rate", "Template Data"}},
      {"QLT-4500",
       13,
       "CClockMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       12,
       "CDGaugeMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       27,
       "CDGaugeMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       19,
       "CImageMultiPropDialog",
       435,
       {"Description", "Object Name", "Position and Size", "Template Data"}},
      {"QLT-4500",
       16,
       "CPercentMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       14,
       "CTimeMultiPropDialog",
       435,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       2,
       "CBorderMultiPropDialog",
       435,
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"QLT-4500",
       35,
       "CScriptMultiPropDialog",
       435,
       {"Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.classId));
    // Makes Open create a project for this case's panel; otherwise it would reuse the page of the
    // case before.
    page = nullptr;
    CDrawObj* object = Open(c.panel, {2}, c.classId);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(dialog->GetDialogClassName(), c.dialogClass);
    EXPECT_EQ(dialog->GetTemplateId(), c.templateId);
    // Anchor and editor data are the panel's; the rest is the kind's.
    std::vector<std::string> categories;
    // Leaving these two labels out keeps the table independent of which extras each panel offers.
    for (const std::string& label : objdialogstest::Texts(dialog->GetCategories()))
      if (label != "Anchor" && label != "Editor Data") categories.push_back(label);
    EXPECT_EQ(categories, c.categories);
    // A slider shows its second group only as the highlighted group's
    // "Selected" side.
    EXPECT_EQ(dialog->GetGroup(TRUE).shown, c.templateId == 434 && c.classId != kSliderClass ? TRUE : FALSE);
    // Every kind adds and removes modes in its inactive group.
    EXPECT_EQ(dialog->GetGroup(FALSE).marked, (std::vector<int>{0, 2}));
    // Adding 5 to the keys 0 and 2 makes it current, so the remove that follows takes out 5 and
    // falls back to 2.
    Choose(5);
    dialog->OnAddMode();
    EXPECT_EQ(KeysOf(object->GetInactiveStateList()), (std::vector<int>{0, 2, 5}));
    dialog->OnRemoveMode();
    EXPECT_EQ(KeysOf(object->GetInactiveStateList()), (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog->GetCurrentMode(), 2);
  }
}

TEST_F(MultiModeTest, TheScriptedControlNeverListsAnchorOrEditorData) {
  for (int classId : {35, 2}) {
    page = nullptr;
    Open("QLT-4500", {}, classId);
    ASSERT_NE(dialog, nullptr);
    const auto labels = objdialogstest::Texts(dialog->GetCategories());
    // Either label counts, so for class 35 both have to be absent.
    const bool extras = std::find(labels.begin(), labels.end(), "Anchor") != labels.end() ||
                        std::find(labels.begin(), labels.end(), "Editor Data") != labels.end();
    // The panel decides whether the sub-dialogs exist, so the test asks the dialog. For class 2 a
    // label must appear exactly when one of them exists; for class 35 none may appear in either
    // case.
    const bool offered = dialog->GetAnchorDialog() || dialog->GetEditorDataDialog();
    EXPECT_EQ(extras, classId != 35 && offered) << classId;
  }
}

TEST_F(MultiModeTest, TheSlidersDigitalPressJoinHasItsOwnSubDialogAndReachesTheSlider) {
  CDrawObj* slider = Open("QLT-4500", {}, kSliderClass);
  ASSERT_NE(slider, nullptr);
  dialog->OnPropertySelChange(dialog->FindCategory("Digital Press Join"));
  // The press join has no getter in use here, so it is found by its place in the list. A change in
  // the order of the dialog's sub-dialogs has to be followed at this index.
  auto* press = dynamic_cast<qv::objdialogs::CDlgJoin*>(dialog->GetSubDialogs()[3]);
  ASSERT_NE(press, nullptr);
  EXPECT_TRUE(press->IsShown());
  // The slider has two join sub-dialogs, and choosing one category must hide the other's.
  EXPECT_FALSE(dialog->GetJoinDialog()->IsShown());
  press->SetJoin(44);
  dialog->StoreToObject();
  // The press join reaches a member of its own, apart from the analog join that GetJoinDialog
  // edits.
  EXPECT_EQ(dynamic_cast<CPanelSlider*>(slider)->m_digitalJoin.GetNumber(), 44);
  dialog->OnPropertySelChange(dialog->FindCategory("Analog Touch/Feedback Join"));
  EXPECT_FALSE(press->IsShown());
  EXPECT_TRUE(dialog->GetJoinDialog()->IsShown());
}

TEST_F(MultiModeTest, AProtectedModeJoinKeepsTheDialogOpenOnOkWithItsMessage) {
  CDrawObj* button = Open("QLT-4500", {});
  ASSERT_NE(button, nullptr);
  // The protection belongs to the project, and the dialog checks against it when OK is pressed, so
  // it can be set after the dialog was opened.
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  protect.SetAnalogRange(40, 60);
  protect.m_bActive = TRUE;
  // 50 lies inside the range 40 to 60, so OnOK refuses and reports it. 61 lies just above the
  // range and is accepted.
  dialog->OnAnalogJoinEditChange("50");
  EXPECT_FALSE(dialog->OnOK());
  EXPECT_EQ(reports, std::vector<std::string>{"Analog Join 50 is a protected join."});
  dialog->OnAnalogJoinEditChange("61");
  EXPECT_TRUE(dialog->OnOK());
}

// On this panel a button keeps a plain and a highlighted list for each state. Modes are added and
// removed in both together, whichever group is being edited.
TEST_F(MultiModeTest, OnAPanelWithNavigationTheHighlightedGroupIsEditedBesideThePlainOne) {
  CDrawObj* button = Open("QLT-5000", {});
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->HasHighlightedLists());
  EXPECT_TRUE(dialog->GetButton(CObjectMultiPropDialog::kHighlight).shown);
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, "Inactive/Active");
  // A mode added to the plain group comes to its highlighted list too.
  Choose(2);
  // Added while the plain group is shown, yet the highlighted list must get mode 2 too, or the two
  // groups would offer different modes.
  dialog->OnAddMode();
  EXPECT_EQ(KeysOf(button->GetHighlightedInactiveStateList()), (std::vector<int>{0, 2}));

  // One toggle changes the object's flag, both labels and the tooltip, and the dialog then lists
  // the modes of the highlighted group.
  dialog->OnHighlightToggle();
  EXPECT_EQ(button->m_bHighlighted, 1);
  EXPECT_EQ(dialog->GetInactiveStateLabel(), "Hi/Inactive State");
  EXPECT_EQ(dialog->GetActiveStateLabel(), "Hi/Active State");
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, "Highlighted");
  EXPECT_EQ(dialog->GetModeKeys(), (std::vector<int>{0, 2}));
  // Removing in the highlighted group removes the mode from both lists.
  Choose(2);
  // The same rule in the other direction: a removal made in the highlighted group reaches the
  // plain list.
  dialog->OnRemoveMode();
  EXPECT_EQ(KeysOf(button->GetHighlightedInactiveStateList()), std::vector<int>{0});
  EXPECT_EQ(KeysOf(button->GetInactiveStateList()), std::vector<int>{0});

  dialog->OnHighlightToggle();
  EXPECT_EQ(button->m_bHighlighted, 0);
  EXPECT_EQ(dialog->GetInactiveStateLabel(), "&Inactive State");
}

// A video window chooses between modes only on its active side, so the test looks at the dialog
// once as it opens and once again with the active state shown.
TEST_F(MultiModeTest, AVideoWindowOffersModesZeroAndOneAndItsTouchWindowJoins) {
  CDrawObj* video = Open("QLT-6X", {}, 23);
  ASSERT_NE(video, nullptr);
  EXPECT_STREQ(dialog->GetDialogClassName(), "CVideoMultiPropDialog");
  // This cast is not checked at run time; it relies on the class name compared just above.
  auto& videoDialog = static_cast<qv::objdialogs::CVideoMultiPropDialog&>(*dialog);
  EXPECT_TRUE(videoDialog.HasVideoSource());
  std::vector<std::string> categories;
  for (const std::string& label : objdialogstest::Texts(dialog->GetCategories()))
    if (label != "Anchor" && label != "Editor Data") categories.push_back(label);
  EXPECT_EQ(categories, (std::vector<std::string>{"Analog Touch Join - Height", "Analog Touch Join - Left",
                                                  "Analog Touch Join - Top", "Analog Touch Join - Width", "Description",
                                                  "Digital Feedback Join", "Object Name", "Position and Size"}));
  // The inactive group is read-only and the mode buttons are hidden; the
  // active mode box opens only while the active state is shown.
  EXPECT_FALSE(dialog->GetGroup(FALSE).joinEnabled);
  EXPECT_FALSE(dialog->GetGroup(FALSE).modeEnabled);
  EXPECT_FALSE(dialog->GetGroup(TRUE).joinEnabled);
  EXPECT_FALSE(dialog->GetGroup(TRUE).modeEnabled);
  for (auto b : {CObjectMultiPropDialog::kAdd, CObjectMultiPropDialog::kRemove, CObjectMultiPropDialog::kCopy})
    EXPECT_FALSE(dialog->GetButton(b).shown) << b;
  // The active side lists modes 0 and 1.
  video->m_bShowsActive = 1;
  // The flag is read when the dialog loads, so a change made directly on the object needs a new
  // dialog.
  OpenOn(*video);
  EXPECT_EQ(dialog->GetGroup(TRUE).modeCount, 2);
  EXPECT_TRUE(dialog->GetGroup(TRUE).modeEnabled);
  // "Width" shows its own join sub-dialog; its join reaches the window.
  dialog->OnPropertySelChange(dialog->FindCategory("Analog Touch Join - Width"));
  std::vector<qv::objdialogs::CSubDialog*> shown;
  for (qv::objdialogs::CSubDialog* sub : dialog->GetSubDialogs())
    if (sub->IsShown()) shown.push_back(sub);
  // Exactly one must be shown, and the assertion also guards the use of the first element below.
  ASSERT_EQ(shown.size(), 1u);
  auto* width = dynamic_cast<qv::objdialogs::CDlgJoin*>(shown[0]);
  ASSERT_NE(width, nullptr);
  width->SetJoin(33);
  // The join entered in the sub-dialog gets to the window's member only with the store.
  dialog->StoreToObject();
  EXPECT_EQ(dynamic_cast<CVideoWindowBase*>(video)->m_nWidthJoin, 33);
}

// The font control stands for the text page here. It has to follow each press of a state button at
// once, in both directions, without the dialog being opened again.
TEST_F(MultiModeTest, AVideoWindowsTextIsGreyedWhileItsInactiveStateIsShown) {
  CDrawObj* video = Open("QLT-6X", {}, 23);
  ASSERT_NE(video, nullptr);
  qv::objdialogs::CObjectTextPage* text = qv::objdialogs::TextPageOf(dialog->GetSheet());
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->Control(qv::objdialogs::CObjectTextPage::kFont).enabled);
  dialog->OnStateButton(qv::objdialogs::CObjectPropDialog::kActiveStateId);
  EXPECT_TRUE(text->Control(qv::objdialogs::CObjectTextPage::kFont).enabled);
  dialog->OnStateButton(qv::objdialogs::CObjectPropDialog::kInactiveStateId);
  EXPECT_FALSE(text->Control(qv::objdialogs::CObjectTextPage::kFont).enabled);
}

TEST_F(MultiModeTest, TheActiveStateButtonMakesTheActiveGroupTheOneThatEditsAndAddsModes) {
  CDrawObj* button = Open("QLT-4500", {2});
  ASSERT_NE(button, nullptr);
  // Changed after the dialog was loaded, so the "7" expected below shows that switching to the
  // active state reads the join from the object.
  button->m_nActiveModeJoin = 7;
  dialog->OnStateButton(qv::objdialogs::CObjectPropDialog::kActiveStateId);
  EXPECT_EQ(button->m_bShowsActive, 1);
  const auto& active = dialog->GetGroup(TRUE);
  // Both groups are held by reference, so the checks read the dialog's own state and not a copy of
  // it.
  const auto& inactive = dialog->GetGroup(FALSE);
  EXPECT_TRUE(active.joinEnabled);
  EXPECT_TRUE(active.modeEnabled);
  EXPECT_EQ(active.joinText, "7");
  EXPECT_EQ(active.marked, std::vector<int>{0});
  // The inactive group shows its join read-only.
  EXPECT_FALSE(inactive.joinEnabled);
  EXPECT_FALSE(inactive.modeEnabled);
  EXPECT_EQ(inactive.joinText, "10");
  // Choose is the same call as for the inactive group; the shown state decides which list gets the
  // mode. The inactive keys therefore stay 0 and 2.
  Choose(3);
  dialog->OnAddMode();
  EXPECT_EQ(KeysOf(button->GetActiveStateList()), (std::vector<int>{0, 3}));
  EXPECT_EQ(KeysOf(button->GetInactiveStateList()), (std::vector<int>{0, 2}));
  EXPECT_EQ(button->m_nCurrentActiveKey, 3);
  // Remove All asks about the active modes.
  dialog->OnRemoveAllModes();
  ASSERT_EQ(messages.size(), 1u);
  // The active list holds 0 and 3, hence the count of 2; the three or more modes an inactive list
  // may have do not enter into it.
  EXPECT_EQ(messages[0],
            "This control has 2 active modes.  Continuing will remove all active modes except for default mode 0.");
}

// Unlike a button, a slider uses its second group only while highlighted, so the toggle has to
// show and hide the whole group and not just change its labels.
TEST_F(MultiModeTest, ASlidersHighlightButtonShowsTheSelectedGroupBesideTheHighlightedOne) {
  CDrawObj* slider = Open("QLT-5000", {}, kSliderClass);
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(slider->HasHighlightedLists());
  EXPECT_FALSE(dialog->GetGroup(TRUE).shown);
  dialog->OnHighlightToggle();
  EXPECT_EQ(slider->m_bHighlighted, 1);
  EXPECT_TRUE(dialog->GetGroup(TRUE).shown);
  EXPECT_EQ(dialog->GetInactiveStateLabel(), "Highlighted");
  EXPECT_EQ(dialog->GetActiveStateLabel(), "Selected");
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, "Highlighted/Selected");
  // A mode added while highlighted comes to both highlighted lists and the
  // plain inactive one.
  Choose(4);
  // One press of Add must reach three lists: the plain inactive one, the highlighted inactive one
  // and the highlighted active one, which the dialog labels "Selected".
  dialog->OnAddMode();
  EXPECT_EQ(KeysOf(slider->GetInactiveStateList()), (std::vector<int>{0, 4}));
  EXPECT_EQ(KeysOf(slider->GetHighlightedInactiveStateList()), (std::vector<int>{0, 4}));
  EXPECT_EQ(KeysOf(slider->GetHighlightedActiveStateList()), (std::vector<int>{0, 4}));
  dialog->OnHighlightToggle();
  EXPECT_FALSE(dialog->GetGroup(TRUE).shown);
  EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, "Inactive/Active");
}

// A button or slider left showing its highlighted group (by the page's
// state menu, or by an earlier dialog; the flag is saved with the object)
// opens with that group: its labels, its lists edited, the highlight
// button's first press going back to the plain group.
TEST_F(MultiModeTest, AnObjectShowingItsHighlightedGroupOpensInThatGroup) {
  // Runs the same steps for a button and a slider. The two differ in their labels and tooltip, and
  // the slider gets extra checks on its second side.
  struct Case {
    int classId;
    const char* inactiveLabel;
    const char* activeLabel;
    const char* tooltip;
    BOOL secondSideShown;
  };
  for (const Case& c : {Case{kButtonClass, "Hi/Inactive State", "Hi/Active State", "Highlighted", TRUE},
                        Case{kSliderClass, "Highlighted", "Selected", "Highlighted/Selected", TRUE}}) {
    SCOPED_TRACE(c.classId);
    // Each case starts with a project of its own.
    page = nullptr;
    CDrawObj* object = Open("QLT-5000", {}, c.classId);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->HasHighlightedLists());
    // Modes 0 and 3 in the plain and the highlighted lists; the shown side
    // is at mode 3, the slider's "Selected" side at mode 0.
    Choose(3);
    dialog->OnAddMode();
    ASSERT_EQ(KeysOf(object->GetHighlightedInactiveStateList()), (std::vector<int>{0, 3}));
    // The two sides are put at different modes, 3 and 0, so a dialog that read one side's mode for
    // the other would be noticed.
    object->SelectInactiveThemeState(3);
    object->SelectActiveThemeState(0);
    // The flag is set directly, as on an object left in this state earlier, and not through the
    // dialog's highlight button.
    object->m_bHighlighted = 1;
    dialog.reset();
    OpenOn(*object);
    EXPECT_EQ(dialog->GetHighlightShown(), 1);
    EXPECT_EQ(dialog->GetInactiveStateLabel(), c.inactiveLabel);
    EXPECT_EQ(dialog->GetActiveStateLabel(), c.activeLabel);
    EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, c.tooltip);
    EXPECT_EQ(dialog->GetGroup(TRUE).shown, c.secondSideShown);
    EXPECT_EQ(dialog->GetCurrentMode(), 3);
    if (c.classId == kSliderClass) {
      // Only the "Selected" side's own mode carries the mode mark.
      EXPECT_EQ(dialog->GetGroup(TRUE).marked, std::vector<int>{0});
      // The second side's box selects 0 while the current mode is 3, because each side keeps a
      // mode of its own.
      EXPECT_EQ(dialog->GetGroup(TRUE).selection, 0);
    }
    // The pages edit the highlighted record of the mode.
    CDrawObjPropState* highlighted = Record(object->GetHighlightedInactiveStateList(), 3);
    CDrawObjPropState* plain = Record(object->GetInactiveStateList(), 3);
    ASSERT_NE(highlighted, nullptr);
    ASSERT_NE(plain, nullptr);
    // Different colours show which record the page reads. They are set behind the dialog's back,
    // so it is loaded again afterwards.
    highlighted->SetTextColor(RGB(200, 100, 50));
    plain->SetTextColor(RGB(1, 1, 1));
    dialog->LoadFromObject();
    qv::objdialogs::CObjectAppearancePage* appearance = qv::objdialogs::AppearancePageOf(dialog->GetSheet());
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(appearance->GetColour(qv::objdialogs::kTextSlot), RGB(200, 100, 50));
    // A third colour, unlike the other two, proves that the store wrote the page's value into the
    // highlighted record.
    appearance->SetColour(qv::objdialogs::kTextSlot, RGB(60, 70, 80), 0);
    dialog->StoreToObject();
    EXPECT_EQ(highlighted->GetTextColor(), RGB(60, 70, 80));
    EXPECT_EQ(plain->GetTextColor(), RGB(1, 1, 1));
    // A mode copied from the highlighted list pastes into the highlighted
    // list: its record takes the copied face colour, the plain one not.
    highlighted->SetFaceColor(RGB(10, 20, 30));
    dialog->OnCopyMode();
    // Both records are blanked after the copy, so the copied face colour can only come back
    // through the paste, and only where the paste puts it.
    highlighted->SetFaceColor(RGB(0, 0, 0));
    plain->SetFaceColor(RGB(0, 0, 0));
    dialog->OnPasteMode();
    EXPECT_EQ(highlighted->GetFaceColor(), RGB(10, 20, 30));
    EXPECT_EQ(plain->GetFaceColor(), RGB(0, 0, 0));
    // The store gives the flag back as the dialog holds it.
    object->m_bHighlighted = 0;
    dialog->StoreToObject();
    EXPECT_EQ(object->m_bHighlighted, 1);
    // One press of the highlight button returns to the plain group.
    dialog->OnHighlightToggle();
    EXPECT_EQ(object->m_bHighlighted, 0);
    EXPECT_EQ(dialog->GetHighlightShown(), 0);
    EXPECT_EQ(dialog->GetInactiveStateLabel(), "&Inactive State");
    EXPECT_EQ(dialog->GetButton(CObjectMultiPropDialog::kHighlight).tooltip, "Inactive/Active");
  }
}

// An image's "Stretch to fit" set while mode 2 is edited is the first
// mode's, which every mode shows and the image's resizing follows.
TEST_F(MultiModeTest, AnImagesStretchToFitIsOneForAllItsModes) {
  // Mode 2 is there so that the setting can be made while a mode other than the first is being
  // edited.
  CDrawObj* image = Open("QLT-4500", {2}, 19);
  ASSERT_NE(image, nullptr);
  ASSERT_STREQ(dialog->GetDialogClassName(), "CImageMultiPropDialog");
  auto* graphic = dynamic_cast<qv::objdialogs::CObjectGraphicPage*>(
      dialog->GetSheet().FindPage(qv::objdialogs::SheetSlot::kGraphic));
  ASSERT_NE(graphic, nullptr);
  auto* draw = dynamic_cast<qv::objdialogs::CGraphDraw*>(graphic->GetDrawingPanel());
  ASSERT_NE(draw, nullptr);
  CDrawObjPropState* first = Record(image->GetInactiveStateList(), 0);
  CDrawObjPropState* second = Record(image->GetInactiveStateList(), 2);
  // The starting point: no stretching in the first mode's record, and no resize handles on the
  // image.
  ASSERT_EQ(first->GetGraphicsMode(), 0);
  EXPECT_EQ(image->GetHandleCount(), 0);
  Choose(2);
  ASSERT_EQ(image->m_nCurrentInactiveKey, 2);
  draw->SetStretch(TRUE);
  dialog->StoreToObject();
  // Though mode 2 was being edited, the value lands in the record of mode 0 and that of mode 2
  // stays 0. The image then has 8 handles, as its resizing follows the first record.
  EXPECT_EQ(first->GetGraphicsMode(), qv::objdialogs::CGraphDraw::kStretched);
  EXPECT_EQ(second->GetGraphicsMode(), 0);
  EXPECT_EQ(image->GetHandleCount(), 8);
  // Opened again on mode 2, the box shows it on.
  OpenOn(*image);
  ASSERT_EQ(dialog->GetCurrentMode(), 2);
  // The earlier page and drawing pointers belonged to the dialog that OpenOn replaced, so both are
  // looked up again in the new sheet.
  graphic = dynamic_cast<qv::objdialogs::CObjectGraphicPage*>(
      dialog->GetSheet().FindPage(qv::objdialogs::SheetSlot::kGraphic));
  draw = dynamic_cast<qv::objdialogs::CGraphDraw*>(graphic->GetDrawingPanel());
  EXPECT_EQ(draw->GetStretch(), qv::objdialogs::CGraphDraw::kStretched);
}

// Tests that need no project: the object is made alone and held by the test. It is declared before
// its dialog, so the dialog is destroyed first.
class MultiModeRuleTest : public objdialogstest::RuleDatabaseTest {};

TEST_F(MultiModeRuleTest, TheModeBoxesListThePanelsNumberOfModes) {
  struct Case {
    const char* panel;
    int modes;
  };
  // The limit comes from the panel: 10 on one and 100 on the other, and the box must list exactly
  // that many numbers.
  for (const Case& c : {Case{"RULE-MODES10", 10}, Case{"RULE-CODE4", 100}}) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    std::unique_ptr<CDrawObj> button = NewObject(kButtonClass);
    std::unique_ptr<qv::objdialogs::CObjectPropDialog> made =
        qv::objdialogs::CreateObjectPropDialog(*button, "Button Properties", pnlGetPanelCode(), true);
    // Only a typed view of the dialog; made still owns it.
    auto* dialog = dynamic_cast<CObjectMultiPropDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    dialog->LoadFromObject();
    // No host is set and the sub-dialogs are not started, since the mode limit and the group's
    // count do not need them.
    dialog->OnInitDialog();
    EXPECT_EQ(dialog->GetModeLimit(), c.modes);
    EXPECT_EQ(dialog->GetGroup(FALSE).modeCount, c.modes);
  }
}

// A panel of compiler type 13 that keeps no face colour: a gauge's face
// is stored opposite to its indicator, a slider's opposite to its text.
TEST_F(MultiModeRuleTest, OnCompilerTypeThirteenAGaugesFaceIsOppositeToItsIndicator) {
  Use("RULE-C13");
  struct Case {
    int classId;
    COLORREF indicator, text, face;
  };
  // The colours are picked so that the wrong source gives the wrong face. In the first case the
  // gauge's white indicator gives black, while its red text would give white. In the third the
  // slider's red text gives white, while its white indicator would give black.
  for (const Case& c : {Case{18, RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 0)},
                        Case{18, RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
                        Case{17, RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 255)},
                        Case{17, RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)}}) {
    SCOPED_TRACE(std::to_string(c.classId) + " " + std::to_string(c.indicator) + " " + std::to_string(c.text));
    std::unique_ptr<CDrawObj> object = NewObject(c.classId);
    std::unique_ptr<qv::objdialogs::CObjectPropDialog> made =
        qv::objdialogs::CreateObjectPropDialog(*object, "Gauge Properties", pnlGetPanelCode(), true);
    ASSERT_NE(dynamic_cast<CObjectMultiPropDialog*>(made.get()), nullptr);
    made->LoadFromObject();
    made->OnInitDialog();
    qv::objdialogs::CObjectAppearancePage* appearance = qv::objdialogs::AppearancePageOf(made->GetSheet());
    ASSERT_NE(appearance, nullptr);
    // A face colour entered on the page must not survive the store; the expected face comes from
    // the other two colours.
    appearance->SetColour(qv::objdialogs::kFaceSlot, RGB(9, 9, 9), 0);
    appearance->SetColour(qv::objdialogs::kIndicatorSlot, c.indicator, 0);
    appearance->SetColour(qv::objdialogs::kTextSlot, c.text, 0);
    made->StoreToObject();
    EXPECT_EQ(object->GetInactivePropState(-1)->GetFaceColor(), c.face);
  }
}

// On the rich families a button's state style 2 shows as 1 (elsewhere as
// it is).
TEST_F(MultiModeRuleTest, OnTheRichFamiliesAButtonsStateStyleTwoShowsAsOne) {
  struct Case {
    const char* panel;
    int shown;
  };
  // The same stored style, 2, is shown as 1 on RULE-CODE8 and as 2 on RULE-CODE4, so the change
  // depends on the panel and not on the button.
  for (const Case& c : {Case{"RULE-CODE8", 1}, Case{"RULE-CODE4", 2}}) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    std::unique_ptr<CDrawObj> button = NewObject(kButtonClass);
    // Set before the dialog is made and loaded, because the test is about how a stored style is
    // shown, not how one is chosen.
    button->GetInactivePropState(-1)->SetStyle(2);
    std::unique_ptr<qv::objdialogs::CObjectPropDialog> made =
        qv::objdialogs::CreateObjectPropDialog(*button, "Button Properties", pnlGetPanelCode(), true);
    ASSERT_NE(dynamic_cast<CButtonMultiPropDialog*>(made.get()), nullptr);
    made->LoadFromObject();
    made->OnInitDialog();
    qv::objdialogs::CObjectAppearancePage* appearance = qv::objdialogs::AppearancePageOf(made->GetSheet());
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(appearance->GetStateStyleDlg().GetStyle(), c.shown);
  }
}

// The dialogs over a database of panels: the shipped one or the tests'
// own.
struct DialogPanel {
  // Appended to the source root as plain text, which is why both paths below begin with a slash.
  const char* database;  // below the source root
  const char* panel;
};
constexpr const char* kShipped = "/data/devices";
constexpr const char* kTestPanels = "/designer/13-objdialogs/tests/data";

// The dialog of an object as its window opens it: the single-mode or
// multi-mode dialog, or the kind's own dialog.
enum class DialogWay { kSingleMode, kMultiMode, kKindDialog };
// Makes, loads and starts a dialog in the window's order. It returns null if none is made, and the
// caller has to keep both the object and the host alive as long as the dialog.
std::unique_ptr<qv::objdialogs::CObjectPropDialog> OpenDialog(CDrawObj& object, DialogWay way, RecordingHost& host) {
  std::unique_ptr<qv::objdialogs::CObjectPropDialog> dialog;
  // The kind's own dialog comes from another factory, which takes no choice of mode; the other two
  // ways differ only in the last argument of CreateObjectPropDialog.
  if (way == DialogWay::kKindDialog)
    dialog = qv::objdialogs::CObjectKindPropDialog::Create(object, "Properties", pnlGetPanelCode());
  else
    dialog =
        qv::objdialogs::CreateObjectPropDialog(object, "Properties", pnlGetPanelCode(), way == DialogWay::kMultiMode);
  if (!dialog) return nullptr;
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
  dialog->OnInitDialog();
  return dialog;
}

// A video window's four window joins, in the single-mode and the
// multi-mode dialog: each shows under its own label, from its own member,
// and goes back into it.
TEST_F(MultiModeTest, EachVideoWindowJoinLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Access;
  using objdialogstest::Of;
  // The same four labels and members are checked in two dialog classes, each on a panel of a
  // different database.
  const struct {
    DialogPanel where;
    DialogWay way;
    const char* dialogClass;
  } cases[] = {{{kTestPanels, "RULE-SINGLE-VIDEO"}, DialogWay::kSingleMode, "CVideoPropDialog"},
               {{kShipped, "QLT-6X"}, DialogWay::kMultiMode, "CVideoMultiPropDialog"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where.panel);
    // Each case opens its own database first, because its panel has to be found there when the
    // project is made.
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + c.where.database).c_str()), PNL_OK);
    ASSERT_NE(MakeProject(c.where.panel), nullptr);
    auto* video = dynamic_cast<CVideoWindowBase*>(Add(23));
    ASSERT_NE(video, nullptr);
    std::unique_ptr<qv::objdialogs::CObjectPropDialog> shown = OpenDialog(*video, c.way, host);
    ASSERT_NE(shown, nullptr);
    ASSERT_STREQ(shown->GetDialogClassName(), c.dialogClass);
    // In the order of kTouchLabels, left, top, width, height; the loop pairs a label with a member
    // by index alone.
    int* members[4] = {&video->m_nLeftJoin, &video->m_nTopJoin, &video->m_nWidthJoin, &video->m_nHeightJoin};
    std::vector<objdialogstest::PageField> fields;
    for (size_t slot = 0; slot < 4; ++slot) {
      // The join sub-dialog the label shows.
      const char* label = qv::objdialogs::CVideoMultiPropDialog::kTouchLabels[slot];
      const int index = shown->FindCategory(label);
      ASSERT_GE(index, 0) << label;
      // Choosing the category is how the right sub-dialog is found: the one join sub-dialog shown
      // afterwards belongs to this label.
      shown->OnPropertySelChange(index);
      qv::objdialogs::CJoinSubDialog* join = nullptr;
      for (qv::objdialogs::CSubDialog* sub : shown->GetSubDialogs())
        if (auto* j = dynamic_cast<qv::objdialogs::CJoinSubDialog*>(sub); j && sub->IsShown()) join = j;
      ASSERT_NE(join, nullptr) << label;
      // The lambdas hold the sub-dialog's pointer by value, so the field still works after the
      // next label is chosen, but only while the dialog lives.
      fields.push_back(
          {label, Of(*members[slot]), Access{[join] { return join->GetJoin(); }, [join](int v) { join->SetJoin(v); }}});
    }
    // The helper gets the dialog's own load and store as callbacks, so each field is checked
    // through the same calls the window uses.
    objdialogstest::ExpectEachFieldInItsPlace(
        fields, [&] { shown->LoadFromObject(); }, [&] { shown->StoreToObject(); });
    // Closed before the next case makes a new project in place of this slot's one.
    shown.reset();
  }
}

// A slider's key click, spring return and slew rate in each dialog that
// edits them (the kind's own dialog, the single-mode and the multi-mode
// one): each comes from its own member and goes back into it.
TEST_F(MultiModeTest, TheSlidersKeyClickSpringReturnAndSlewRateLoadFromAndStoreToTheirOwnMembers) {
  using objdialogstest::Access;
  using objdialogstest::Of;
  // Not every dialog offers all three settings, so a run checks only what it finds. This set
  // gathers the names over the 15 runs, five panels in three ways each, and keeps the test from
  // passing when one is found nowhere.
  std::set<std::string> reached;
  const DialogPanel panels[] = {{kShipped, "QLT-6X"},
                                {kShipped, "QLT-4500"},
                                {kShipped, "QLT-5000"},
                                {kTestPanels, "RULE-NAV1"},
                                {kTestPanels, "RULE-SINGLE"}};
  for (const DialogPanel& where : panels)
    for (DialogWay way : {DialogWay::kKindDialog, DialogWay::kSingleMode, DialogWay::kMultiMode}) {
      SCOPED_TRACE(std::string(where.panel) + " way " + std::to_string(static_cast<int>(way)));
      // The panels come from two databases, so the right one is opened again for each run.
      ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + where.database).c_str()), PNL_OK);
      ASSERT_NE(MakeProject(where.panel), nullptr);
      auto* slider = dynamic_cast<CPanelSlider*>(Add(17));
      ASSERT_NE(slider, nullptr);
      std::unique_ptr<qv::objdialogs::CObjectPropDialog> shown = OpenDialog(*slider, way, host);
      ASSERT_NE(shown, nullptr);
      std::vector<objdialogstest::PageField> fields;
      // Each getter returns null where the dialog has no such setting; the field is then left out
      // for this run.
      if (qv::objdialogs::CDlgKeyClick* click = shown->GetKeyClickDialog())
        fields.push_back(
            {"key click", Of(slider->m_bSuppressKeyClick),
             Access{[click] { return click->IsSuppressKeyClick(); }, [click](int v) { click->SetSuppressKeyClick(v); }},
             true});
      if (qv::objdialogs::CDlgSpringReturn* spring = shown->GetSpringReturnDialog())
        fields.push_back(
            {"spring return", Of(slider->m_bSpringReturned),
             Access{[spring] { return spring->IsSpringReturn(); }, [spring](int v) { spring->SetSpringReturn(v); }},
             true});
      if (qv::objdialogs::CDlgSlewRate* rate = shown->GetSlewRateDialog())
        fields.push_back({"slew rate", Of(slider->m_nSlewRate),
                          // The box shows the held rate as it opens; the rate is read from the box.
                          Access{[rate] {
                                   // Starting the sub-dialog again puts the held rate into its
                                   // box, without which GetRate would read what the box showed
                                   // before.
                                   rate->OnInitDialog();
                                   return rate->GetRate();
                                 },
                                 [rate](int v) {
                                   rate->SetRate(v);
                                   // Needed for the same reason after setting a rate: the box has
                                   // to show the new value before the store takes it from there.
                                   rate->OnInitDialog();
                                 }}});
      for (const auto& f : fields) reached.insert(f.name);
      objdialogstest::ExpectEachFieldInItsPlace(
          fields, [&] { shown->LoadFromObject(); }, [&] { shown->StoreToObject(); });
      shown.reset();
    }
  // Fails if a setting was not met in a single dialog, even though each run by itself passed.
  EXPECT_EQ(reached, (std::set<std::string>{"key click", "slew rate", "spring return"}));
}

}  // namespace
