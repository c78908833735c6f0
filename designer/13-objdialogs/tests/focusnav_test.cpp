// The keyboard navigator of the object dialogs over a list of controls:
// where Tab, Shift+Tab and the arrow keys go, what Enter and Escape do, what
// clicks and page switches make current, and where markers are drawn.
#include "qvobjdialogs/focusnav.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv::objdialogs;

struct Control : INavControl {
  Control(int controlId, int buttonStyle, bool isButton) : id(controlId), style(buttonStyle), button(isButton) {}
  int GetId() const override { return id; }
  BOOL IsVisible() const override { return visible; }
  BOOL IsEnabled() const override { return enabled; }
  BOOL IsButton() const override { return button; }
  int GetButtonStyle() const override { return style; }
  BOOL IsChecked() const override { return checked; }
  CRect GetScreenRect() const override { return rect; }
  int id, style;
  bool button;
  bool visible = true, enabled = true, checked = false;
  CRect rect{0, 0, 10, 10};
};

struct Owner : INavOwner {
  void MoveFocusTo(INavControl* control) override { focused.push_back(control->GetId()); }
  void OnFocusReset(int id, INavControl*) override { resets.push_back(id); }
  void OnCancelCommand() override { ++cancels; }
  std::vector<int> focused, resets;
  int cancels = 0;
};

struct Window : INavWindow {
  void OnRadioButtonPressed(int id) override { radios.push_back(id); }
  void OnButtonCommand(INavControl* button) override { clicks.push_back(button->GetId()); }
  std::vector<int> radios, clicks;
};

// A dialog's list: OK (1), Cancel (2), a radio group (10 checked, 11, 12),
// an edit (20), a check box (30), a push button (40).
class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(1, 0, true);
    Add(2, 0, true);
    Add(10, kAutoRadioButton, true)->checked = true;
    Add(11, kAutoRadioButton, true);
    Add(12, kAutoRadioButton, true);
    Add(20, 0, false);
    Add(30, 3, true);
    Add(40, 0, true);
    std::vector<INavControl*> list;
    for (auto& control : controls) list.push_back(control.get());
    navigator.SetControls(list);
  }
  Control* Add(int id, int style, bool button) {
    controls.push_back(std::make_unique<Control>(id, style, button));
    return controls.back().get();
  }
  Control* Get(int id) {
    for (auto& control : controls)
      if (control->id == id) return control.get();
    return nullptr;
  }
  BOOL Key(NavKey key, Control* focused, bool shift = false, bool repeat = false) {
    return navigator.OnKeyDown(key, shift, repeat, window, focused);
  }
  int Current() { return navigator.GetCurrent() ? navigator.GetCurrent()->GetId() : -1; }

  std::vector<std::unique_ptr<Control>> controls;
  Owner owner;
  Window window;
  CFocusNavigator navigator{owner};
};

TEST_F(NavigatorTest, TabAndShiftTabWalkTheAvailableControlsAndWrap) {
  const struct {
    int from;
    bool shift;
    int to;
  } cases[] = {
      {40, false, 1},   // from the last to the first
      {1, true, 40},    // from the first to the last
      {2, false, 10},   // into the radio group at its checked button
      {10, false, 20},  // out of the group: the unchecked buttons are skipped
      {20, true, 10},   // back into the group at its checked button
      {20, false, 30},
  };
  for (const auto& c : cases) {
    owner.focused.clear();
    EXPECT_TRUE(Key(NavKey::kTab, Get(c.from), c.shift));
    ASSERT_EQ(owner.focused.size(), 1u) << c.from;
    EXPECT_EQ(owner.focused[0], c.to) << "from " << c.from << (c.shift ? " back" : "");
    EXPECT_EQ(Current(), c.to);
    EXPECT_EQ(owner.resets.back(), c.to);
  }
}

TEST_F(NavigatorTest, TabSkipsHiddenAndDisabledControlsAndAHeldKeyMovesNothing) {
  Get(20)->visible = false;
  Get(30)->enabled = false;
  EXPECT_TRUE(Key(NavKey::kTab, Get(10)));
  EXPECT_EQ(owner.focused.back(), 40);
  owner.focused.clear();
  EXPECT_FALSE(Key(NavKey::kTab, Get(40), false, true));
  EXPECT_TRUE(owner.focused.empty());
}

TEST_F(NavigatorTest, WithNoControlQualifyingTabMovesNothing) {
  for (auto& control : controls) control->enabled = false;
  EXPECT_TRUE(Key(NavKey::kTab, Get(1)));
  EXPECT_TRUE(Key(NavKey::kTab, Get(1), true));
  EXPECT_TRUE(owner.focused.empty());
}

TEST_F(NavigatorTest, TheFirstFocusGoesToTheSecondControlOfTheList) {
  navigator.FocusNext(nullptr);
  EXPECT_EQ(owner.focused, std::vector<int>({2}));
  // With a current control the walk starts at it.
  navigator.SetCurrent(Get(20));
  navigator.FocusNext(nullptr);
  EXPECT_EQ(owner.focused.back(), 20);
}

TEST_F(NavigatorTest, ArrowKeysMoveWithinTheRadioGroupOnly) {
  // Right on the checked radio: the next radio, pressed.
  EXPECT_TRUE(Key(NavKey::kRight, Get(10)));
  EXPECT_EQ(window.radios, std::vector<int>({11}));
  EXPECT_EQ(owner.focused.back(), 11);
  // Left from the first radio: the push button before it, which does not
  // take the focus from a radio button; the dialog still hears of it.
  owner.focused.clear();
  EXPECT_TRUE(Key(NavKey::kLeft, Get(10)));
  EXPECT_TRUE(owner.focused.empty());
  EXPECT_EQ(owner.resets.back(), 2);
  // Down from Cancel (a push button) to the radio: no move either.
  EXPECT_TRUE(Key(NavKey::kDown, Get(2)));
  EXPECT_TRUE(owner.focused.empty());
  // Between two ordinary buttons the focus moves, without a press.
  EXPECT_TRUE(Key(NavKey::kUp, Get(2)));
  EXPECT_EQ(owner.focused, std::vector<int>({1}));
  EXPECT_EQ(window.radios.size(), 1u);
  // On a control that is no button the keys stay the control's.
  EXPECT_FALSE(Key(NavKey::kRight, Get(20)));
}

TEST_F(NavigatorTest, EnterPressesButtonsButNotRadioButtonsAndEscapeCancels) {
  EXPECT_TRUE(Key(NavKey::kReturn, Get(40)));
  EXPECT_TRUE(Key(NavKey::kReturn, Get(30)));
  EXPECT_EQ(window.clicks, std::vector<int>({40, 30}));
  EXPECT_TRUE(Key(NavKey::kReturn, Get(11)));
  EXPECT_EQ(window.clicks.size(), 2u);
  EXPECT_FALSE(Key(NavKey::kReturn, Get(20)));
  EXPECT_TRUE(Key(NavKey::kEscape, Get(20)));
  EXPECT_EQ(owner.cancels, 1);
  EXPECT_FALSE(Key(NavKey::kOther, Get(20)));
}

TEST_F(NavigatorTest, AClickMakesItsControlCurrent) {
  navigator.OnLButtonDown(Get(30), nullptr);
  EXPECT_EQ(Current(), 30);
  EXPECT_EQ(owner.resets.back(), 30);
  // A window not in the list: the listed control under the point.
  Control outside(99, 0, false);
  Get(20)->rect = CRect(100, 100, 200, 130);
  const CPoint point(150, 110);
  EXPECT_FALSE(navigator.TakeClickedControl(&outside, &point));
  EXPECT_EQ(Current(), 20);
  // The current control again: nothing to take.
  EXPECT_FALSE(navigator.TakeClickedControl(Get(20), nullptr));
}

TEST_F(NavigatorTest, ASwitchedPageGivesTheFocusToItsPreferredControl) {
  int pageA = 0, pageB = 0;
  navigator.OnPagePaint(&pageA, Get(30));
  EXPECT_EQ(owner.focused.back(), 30);
  // Painting the same page again moves nothing.
  owner.focused.clear();
  navigator.OnPagePaint(&pageA, Get(20));
  EXPECT_TRUE(owner.focused.empty());
  navigator.OnPagePaint(&pageB, Get(20));
  EXPECT_EQ(owner.focused.back(), 20);
}

TEST_F(NavigatorTest, MarkersGoBesideVisibleEnabledControlsOnly) {
  Get(1)->rect = CRect(300, 200, 360, 220);
  Get(2)->rect = CRect(400, 200, 460, 220);
  Get(2)->enabled = false;
  Get(10)->visible = false;
  const std::vector<INavControl*> marked = {Get(1), Get(2), Get(10)};
  const std::vector<CPoint> points = ControlMarkerPoints(marked, CPoint(280, 190));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], CPoint(80, 10));
}

}  // namespace
