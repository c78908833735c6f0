// The join picker over a recording combo box, owner and join map: the
// texts it shows, what it makes of typed text, the joins it refuses with a
// project and on keypads of compiler type 12, and where the join map goes.
#include "qvobjdialogs/joinpicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/messages.h"
#include "qvui/screen.h"
#include "recording_combo.h"

namespace {

using objdialogstest::AnsweringJoinMap;
using objdialogstest::RecordingCombo;
using qv::objdialogs::CJoinPicker;
using qv::objdialogs::IJoinComboBox;
using qv::objdialogs::IJoinMapDialog;
using qv::objdialogs::IJoinPickerOwner;
using qv::objdialogs::JoinMapRequest;

// Stands in for the window that owns the picker. It keeps the messages in the order sent, with the
// combo pointer, so that a test can check both their number and which combo they name.
class RecordingOwner : public IJoinPickerOwner {
 public:
  void SendMessage(UINT message, WPARAM wParam, IJoinComboBox* combo) override {
    messages.push_back({message, wParam, combo});
  }
  struct Sent {
    UINT message;
    WPARAM wParam;
    IJoinComboBox* combo;
  };
  std::vector<Sent> messages;
};

// The panel type is state of the library, not of the picker. Tests here switch it halfway, so
// TearDown resets the library to keep one test's panel from reaching the next.
class JoinPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("QLT-6000"), PNL_OK);
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }
  // A picker on the combo for a kind; with the project when `withDocument`.
  std::unique_ptr<CJoinPicker> Picker(int kind, int join, bool withDocument, int placeAbove = 0) {
    // Init writes the starting join into the combo, so making a second picker in a test overwrites
    // the text left by the first. The project comes only after Init, and without it the picker
    // applies fewer refusals.
    auto picker = std::make_unique<CJoinPicker>();
    picker->Init(&owner, nullptr, &combo, kind, join, placeAbove);
    if (withDocument) picker->SetDocument(&document);
    return picker;
  }
  // Setting the text alone changes nothing in the picker. It reads the combo when OnEditChange is
  // called, and the result is the join it holds afterwards, which is the old one if the entry was
  // refused.
  int Type(CJoinPicker& picker, const char* text) {
    combo.text = text;
    return picker.OnEditChange();
  }

  RecordingCombo combo;
  RecordingOwner owner;
  CPrjDoc document;
};

TEST_F(JoinPickerTest, ShowsNoneKeyClickOrTheNumberWithASingleNoneEntry) {
  // Join -1 opens as the plain number -1, although JoinText gives KEY CLICK for the same value.
  const struct {
    int join;
    const char* text;
  } cases[] = {{0, "None"}, {17, "17"}, {-1, "-1"}};
  for (const auto& c : cases) {
    auto picker = Picker(CJoinPicker::kSerial, c.join, false);
    EXPECT_EQ(combo.text, c.text) << c.join;
    EXPECT_EQ(combo.entries, std::vector<CString>{"None"});
    EXPECT_EQ(picker->GetJoin(), c.join);
  }
  EXPECT_EQ(CJoinPicker::JoinText(-1), "KEY CLICK");
  EXPECT_EQ(CJoinPicker::JoinText(0), "None");
  EXPECT_EQ(CJoinPicker::JoinText(250), "250");
}

TEST_F(JoinPickerTest, TypedTextIsReadAsTheCLibraryReadsANumber) {
  // Text without a leading number reads as 0, and so does key click, since the name is matched
  // with its case. A number too large for an int stops at 2147483647. Whatever reads as 0 also
  // selects the None entry; the others leave the selection alone.
  const struct {
    const char* typed;
    int join;
    int selected;  // the list entry selected (-1: none)
  } cases[] = {
      {"12", 12, -1}, {"  42abc", 42, -1},   {"None", 0, 0},      {"", 0, 0},
      {"0", 0, 0},    {"KEY CLICK", -1, -1}, {"key click", 0, 0}, {"99999999999", 2147483647, -1},
  };
  for (const auto& c : cases) {
    auto picker = Picker(CJoinPicker::kSerial, 5, false);
    // Reset after the picker is made, so that the check below sees only what the edit itself
    // selects.
    combo.selected = -1;
    EXPECT_EQ(Type(*picker, c.typed), c.join) << c.typed;
    EXPECT_EQ(picker->GetJoin(), c.join) << c.typed;
    EXPECT_EQ(combo.selected, c.selected) << c.typed;
  }
}

TEST_F(JoinPickerTest, ARefusedEntryPutsThePreviousJoinBackAsItsNumber) {
  // With a project the key-click join is refused.
  auto picker = Picker(CJoinPicker::kSerial, 7, true);
  // KEY CLICK stands for join -1, which a picker with a project does not take, so the 7 it held
  // comes back both as result and as text.
  EXPECT_EQ(Type(*picker, "KEY CLICK"), 7);
  EXPECT_EQ(combo.text, "7");
  // A negative number is no join, with a project or without.
  auto bare = Picker(CJoinPicker::kSerial, 9, false);
  EXPECT_EQ(Type(*bare, "-3"), 9);
  EXPECT_EQ(combo.text, "9");
  // Without a project -1 is the one negative number accepted, as it means the key click.
  EXPECT_EQ(Type(*bare, "-1"), -1);
}

TEST_F(JoinPickerTest, KeypadsOfCompilerType12KeepJoinsInsideTheirRange) {
  ASSERT_EQ(pnlSetCurrentPanelType("OPLU"), PNL_OK);
  // These three checks pin the device data that the numbers below depend on. If the data changes,
  // the test stops here instead of failing in the edits.
  ASSERT_EQ(pnlGetCompilerType(), 12);
  ASSERT_EQ(pnlGetMaxDigitalJoin(), 250);
  ASSERT_EQ(pnlGetMaxSerialJoin(), 50);
  auto digital = Picker(CJoinPicker::kDigital, 10, true);
  // The limit itself is allowed: 251 is refused and 250 taken. 0 passes as well, because it means
  // no join.
  EXPECT_EQ(Type(*digital, "251"), 10);
  EXPECT_EQ(combo.text, "10");
  EXPECT_EQ(Type(*digital, "250"), 250);
  EXPECT_EQ(Type(*digital, "0"), 0);
  auto serial = Picker(CJoinPicker::kSerial, 3, true);
  // Serial joins have their own, lower limit: 51 is refused, though it would be a valid digital
  // join on this keypad.
  EXPECT_EQ(Type(*serial, "51"), 3);
  EXPECT_EQ(Type(*serial, "50"), 50);
  // Without a project the range is not asked.
  auto bare = Picker(CJoinPicker::kSerial, 3, false);
  EXPECT_EQ(Type(*bare, "51"), 51);
  // Other panels take any join.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-6000"), PNL_OK);
  // This picker was made while the keypad was current and now takes 400, so the panel's limits are
  // looked up at each edit and not kept from Init.
  EXPECT_EQ(Type(*serial, "400"), 400);
}

TEST_F(JoinPickerTest, EveryChangeTellsTheOwnerAndAPickerWithoutOneTellsNobody) {
  auto picker = Picker(CJoinPicker::kSerial, 0, false);
  Type(*picker, "4");
  picker->PickFromJoinMap();
  // One message comes from the edit and one from the pick, which notifies even though the combo
  // has no join map. Init sends none.
  ASSERT_EQ(owner.messages.size(), 2u);
  for (const auto& sent : owner.messages) {
    EXPECT_EQ(sent.message, qvui::RegisterWindowMessage("FocusReset"));
    EXPECT_EQ(sent.wParam, 1368u);
    EXPECT_EQ(sent.combo, &combo);
  }
  CJoinPicker alone;
  // With a null owner the edit must still give its join, and the count of 2 checked at the end
  // shows that nothing reached the other picker's owner.
  alone.Init(nullptr, nullptr, &combo, CJoinPicker::kSerial, 0, 0);
  combo.text = "8";
  EXPECT_EQ(alone.OnEditChange(), 8);
  alone.PickFromJoinMap();
  EXPECT_EQ(owner.messages.size(), 2u);
}

TEST_F(JoinPickerTest, WithoutAJoinMapAPickKeepsTheJoin) {
  auto picker = Picker(CJoinPicker::kSerial, 12, true);
  // The text is changed without telling the picker, so it still holds 12. The pick then writes
  // that join back over the text and gives the combo the focus once.
  combo.text = "something else";
  EXPECT_EQ(picker->PickFromJoinMap(), 12);
  EXPECT_EQ(combo.text, "12");
  EXPECT_EQ(combo.focused, 1);
}

TEST_F(JoinPickerTest, TheJoinMapsResultBecomesTheJoinUnlessThePickerRefusesIt) {
  // Every case starts from join 12. The map uses -1 for a cancelled pick, the same value as the
  // key click, so the project decides: with one the value is refused and 12 stays, without one it
  // is taken.
  const struct {
    int result;
    bool withDocument;
    int join;
    const char* text;
  } cases[] = {
      {25, true, 25, "25"},         {0, true, 0, "None"}, {-1, true, 12, "12"},  // cancelled: the previous join stays
      {-1, false, -1, "KEY CLICK"},  // no project: the key-click join is taken
      {-7, false, 0, "None"},        // other negative results give none
  };
  for (const auto& c : cases) {
    AnsweringJoinMap map(c.result);
    combo.joinMap = &map;
    auto picker = Picker(CJoinPicker::kSerial, 12, c.withDocument);
    EXPECT_EQ(picker->PickFromJoinMap(), c.join) << c.result;
    EXPECT_EQ(combo.text, c.text) << c.result;
    ASSERT_EQ(map.requests.size(), 1u);
    EXPECT_EQ(map.requests[0].mode, JoinMapRequest::kSerial);
    // The map is opened on the join held before the pick, and without a project its document is
    // null.
    EXPECT_EQ(map.requests[0].join, 12);
    EXPECT_EQ(map.requests[0].document, c.withDocument ? &document : nullptr);
    // The map lives only for this pass of the loop, so the combo must let go of it before it is
    // destroyed.
    combo.joinMap = nullptr;
  }
}

TEST_F(JoinPickerTest, TheJoinMapIsOpenedInTheModeAndRangeOfTheKind) {
  ASSERT_EQ(pnlSetCurrentPanelType("OPLU"), PNL_OK);
  // The range follows the kind: on this keypad digital joins end at 250, serial joins and the page
  // join at 50. Scroll analog shares both the mode and the limit of analog.
  const struct {
    int kind;
    int mode;
    int maxJoin;
  } cases[] = {
      {CJoinPicker::kDigital, JoinMapRequest::kDigital, 250},
      {CJoinPicker::kAnalog, JoinMapRequest::kAnalog, pnlGetMaxAnalogJoin()},
      {CJoinPicker::kScrollAnalog, JoinMapRequest::kAnalog, pnlGetMaxAnalogJoin()},
      {CJoinPicker::kSerial, JoinMapRequest::kSerial, 50},
      {CJoinPicker::kPageJoinAlt, JoinMapRequest::kPageJoin, 50},
  };
  for (const auto& c : cases) {
    AnsweringJoinMap map(0);
    combo.joinMap = &map;
    // The temporary picker lives until the end of the full expression, so the pick has finished
    // before it is destroyed.
    Picker(c.kind, 0, false)->PickFromJoinMap();
    ASSERT_EQ(map.requests.size(), 1u);
    EXPECT_EQ(map.requests[0].mode, c.mode) << c.kind;
    EXPECT_EQ(map.requests[0].maxJoin, c.maxJoin) << c.kind;
  }
}

TEST_F(JoinPickerTest, TheJoinMapGoesBelowTheComboOrAboveItNearTheBottomOfTheWorkArea) {
  auto screen = std::make_unique<qv::ui::FixedScreen>(CRect(0, 0, 1280, 1024));
  // The monitor is 1024 high but its work area only 1000, so the cases below can tell which of the
  // two limits the placement.
  screen->AddMonitor(CRect(0, 0, 1280, 1024), CRect(0, 0, 1280, 1000));
  // The screen provider is shared by the whole program, so the previous one is kept and put back
  // at the end of the test.
  std::unique_ptr<qv::ui::ScreenProvider> previous = qv::ui::SetScreenProvider(std::move(screen));
  // Without placeAbove the map starts at the combo's lower left corner. With it, the map goes 77
  // to the left and one pixel up: 300 - 77 = 223 and 424 - 1 = 423. A combo ending at 822 gives
  // 821, and 821 + 180 = 1001 passes the work area's 1000, so the map moves up by 204 to 617.
  const struct {
    int placeAbove;
    CRect combo;
    CPoint position;
  } cases[] = {
      {0, CRect(300, 400, 420, 424), CPoint(300, 424)},
      {1, CRect(300, 400, 420, 424), CPoint(223, 423)},
      // 820 + 180 reaches the bottom of the work area but not beyond it.
      {1, CRect(300, 797, 420, 821), CPoint(223, 820)},
      {1, CRect(300, 798, 420, 822), CPoint(223, 821 - 204)},
  };
  for (const auto& c : cases) {
    AnsweringJoinMap map(0);
    combo.joinMap = &map;
    combo.rect = c.combo;
    Picker(CJoinPicker::kSerial, 0, false, c.placeAbove)->PickFromJoinMap();
    ASSERT_EQ(map.requests.size(), 1u);
    EXPECT_EQ(map.requests[0].position, c.position) << c.combo.top;
    EXPECT_EQ(map.requests[0].placeAbove, c.placeAbove);
  }
  qv::ui::SetScreenProvider(std::move(previous));
}

}  // namespace
