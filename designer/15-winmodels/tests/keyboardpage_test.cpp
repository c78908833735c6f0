// The keyboard page: which controls it enables, the serial join typed or
// picked, and a protected serial join that disables the whole page.
#include "qvwinmodels/keyboardpage.h"

#include <gtest/gtest.h>

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

namespace {

using qv::windows::CKeyboardPageModel;

// Plays the page's combo box without a window. It keeps nothing but the edit text and the join map
// pointer, and the list and focus calls do nothing, so a test reads the page's effect from text.
class Combo : public qv::objdialogs::IJoinComboBox {
 public:
  int GetDlgCtrlID() const override { return CKeyboardPageModel::kSerialJoinCombo; }
  CString GetEditText() const override { return text; }
  void SetEditText(const CString& value) override { text = value; }
  void ResetContent() override {}
  void AddString(const CString&) override {}
  void SetCurSel(int) override {}
  CRect GetScreenRect() const override { return CRect(10, 10, 100, 30); }
  void SetFocus() override {}
  int GetTextWidth(const CString& value) const override { return value.GetLength() * 6; }
  int GetDroppedWidth() const override { return 90; }
  void SetDroppedWidth(int) override {}
  int GetScrollBarWidth() const override { return 16; }
  int GetEdgeWidth() const override { return 2; }
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return joinMap; }
  CString text;
  // Not owned. It stays null until a test lends it a dialog from its own stack.
  qv::objdialogs::IJoinMapDialog* joinMap = nullptr;
};

// Answers each request at once with join 33 and keeps the mode of the latest one, so a test can
// tell both that a pick happened and what was asked for.
class PickedJoin : public qv::objdialogs::IJoinMapDialog {
 public:
  int DoModal(const qv::objdialogs::JoinMapRequest& request) override {
    mode = request.mode;
    return 33;
  }
  int mode = 0;
};

class KeyboardPageTest : public ::testing::Test {
 protected:
  // The panel library's state is global, hence the reset before the test as well as after it. A
  // failed ASSERT here keeps the test body from running at all.
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("QLT-6000"), PNL_OK);
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }
  // Puts the serial joins from through to under an active protection. With 1 and 10, join 5 lies
  // inside the range and join 11 outside.
  void Protect(int from, int to) {
    CPrjProtect& protect = document.GetPrjData()->m_protect;
    protect.m_strPassword = "x";
    protect.m_bActive = TRUE;
    protect.m_nSerialFrom = from;
    protect.m_nSerialTo = to;
  }
  CPrjDoc document;
  Combo combo;
};

TEST_F(KeyboardPageTest, TheJoinControlsFollowTheIncludeFlagUnlessTheSerialJoinIsProtected) {
  const struct {
    BOOL include;
    int serialJoin;
    bool protect;
    bool check, label, comboBox;
  } cases[] = {
      {FALSE, 5, false, true, false, false}, {TRUE, 5, false, true, true, true},
      {TRUE, 5, true, false, false, false},  // protected: the whole page is disabled
      {FALSE, 5, true, false, false, false}, {TRUE, 11, true, true, true, true},  // outside the protected range
  };
  for (const auto& c : cases) {
    // The cases share one document, so the protection goes back to its default first and no case
    // depends on the one before it.
    document.GetPrjData()->m_protect = CPrjProtect();
    if (c.protect) Protect(1, 10);
    CKeyboardPageModel page(&document);
    // Both values are set before OnInitDialog, which fills the combo box from the join.
    page.m_bIncludeKeyboard = c.include;
    page.m_nSerialJoin = c.serialJoin;
    page.OnInitDialog(&combo, nullptr);
    const CKeyboardPageModel::Controls controls = page.UpdateControls();
    EXPECT_EQ(controls.includeCheck, c.check) << c.include << c.serialJoin << c.protect;
    EXPECT_EQ(controls.serialJoinLabel, c.label) << c.include << c.serialJoin << c.protect;
    EXPECT_EQ(controls.serialJoinCombo, c.comboBox) << c.include << c.serialJoin << c.protect;
  }
}

TEST_F(KeyboardPageTest, ClickingTheCheckBoxTogglesTheFlag) {
  CKeyboardPageModel page(&document);
  page.OnInitDialog(&combo, nullptr);
  page.OnIncludeClicked();
  EXPECT_TRUE(page.m_bIncludeKeyboard);
  EXPECT_TRUE(page.UpdateControls().serialJoinCombo);
  page.OnIncludeClicked();
  EXPECT_FALSE(page.m_bIncludeKeyboard);
  EXPECT_FALSE(page.UpdateControls().serialJoinCombo);
}

TEST_F(KeyboardPageTest, TheSerialJoinIsTypedIntoTheSerialJoinPicker) {
  CKeyboardPageModel page(&document);
  page.m_nSerialJoin = 17;
  page.OnInitDialog(&combo, nullptr);
  EXPECT_EQ(combo.text, "17");
  ASSERT_NE(page.GetPicker(), nullptr);
  EXPECT_EQ(page.GetPicker()->GetKind(), 3);
  EXPECT_EQ(page.GetPicker()->GetDocument(), &document);
  // Writing text directly plays the user's typing. The page's join does not follow until
  // OnEditChange reads the combo box.
  combo.text = "24";
  page.OnEditChange();
  EXPECT_EQ(page.m_nSerialJoin, 24);
  // The project refuses the key-click join.
  combo.text = "KEY CLICK";
  // A refusal has two effects: the join stays at 24, and the refused text in the combo box is
  // replaced by that join.
  page.OnEditChange();
  EXPECT_EQ(page.m_nSerialJoin, 24);
  EXPECT_EQ(combo.text, "24");
  // "None" is a valid entry and stands for join 0, unlike the refused name above.
  combo.text = "None";
  page.OnEditChange();
  EXPECT_EQ(page.m_nSerialJoin, 0);
}

TEST_F(KeyboardPageTest, TheComboBoxsMessagesWithTheMapWParamsPickFromTheJoinMap) {
  PickedJoin map;
  combo.joinMap = &map;
  CKeyboardPageModel page(&document);
  page.m_nSerialJoin = 2;
  page.OnInitDialog(&combo, nullptr);
  // The first argument says whether the message is the combo box's own. Value 2 is not taken even
  // then, and value 1, which is taken below, is not taken from another window.
  EXPECT_FALSE(page.PreTranslateMessage(true, 2));
  EXPECT_FALSE(page.PreTranslateMessage(false, 1));
  EXPECT_EQ(page.m_nSerialJoin, 2);
  for (WPARAM wParam : {7u, 335u, 1u}) {
    // Put back to 2 on each pass, so that 33 proves this wParam made the pick and not the one
    // before it.
    page.m_nSerialJoin = 2;
    EXPECT_TRUE(page.PreTranslateMessage(true, wParam)) << wParam;
    EXPECT_EQ(page.m_nSerialJoin, 33) << wParam;
  }
  EXPECT_EQ(map.mode, qv::objdialogs::JoinMapRequest::kSerial);
  EXPECT_EQ(combo.text, "33");
}

}  // namespace
