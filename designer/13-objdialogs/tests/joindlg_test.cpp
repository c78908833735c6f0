// The join sub-dialog inside a kind's dialog over a project object: the
// joins it takes and refuses by kind, panel range, compiler type and the
// project's protected ranges; the plain and reserved modes; Auto; and the
// join picker's own operations over the project.
#include "qvobjdialogs/joindlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/prjdata.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/monopropdlg.h"
#include "qvobjects/pushbutton.h"
#include "recording_combo.h"

namespace {

using objdialogstest::RecordingCombo;
using objdialogstest::RecordingHost;
using qv::objdialogs::CDlgJoin;
using qv::objdialogs::CJoinPicker;
using qv::objdialogs::CObjectKindPropDialog;
using qv::objdialogs::IJoinPickerOwner;

constexpr int kButton = 20, kLegend = 11, kSlider = 17, kGauge = 18;

class CountingOwner : public IJoinPickerOwner {
 public:
  void SendMessage(UINT, WPARAM, qv::objdialogs::IJoinComboBox*) override { ++sent; }
  int sent = 0;
};

class JoinDialogTest : public objdialogstest::ProjectTest {
 protected:
  // The kind's dialog over a new object of the project, opened as the
  // window opens it; its join sub-dialog bound to the recording boxes.
  // `prepare` sees the project and the object before the dialog opens.
  CDlgJoin* Open(const char* panel, int classId, int join = 0,
                 const std::function<void(CDrawObj&)>& prepare = nullptr) {
    // The old dialog goes before the project it edits.
    dialog.reset();
    if (!MakeProject(panel)) return nullptr;
    object = Add(classId);
    if (!object) return nullptr;
    object->SetMainJoin(join);
    if (prepare) prepare(*object);
    dialog = CObjectKindPropDialog::Create(*object, "Properties", pnlGetPanelCode());
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    auto* sub = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
    if (!sub) return nullptr;
    sub->Bind(&number, &reserved, &owner);
    for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
    dialog->OnInitDialog();
    return sub;
  }
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }
  // The project protects a range of joins of a kind (digital for 1,
  // analog for 2).
  void Protect(int kind, int from, int to) {
    auto& protect = document->GetPrjData()->m_protect;
    protect.m_bActive = from != 0 || to != 0 ? TRUE : FALSE;
    (kind == 1 ? protect.m_nDigitalFrom : protect.m_nAnalogFrom) = from;
    (kind == 1 ? protect.m_nDigitalTo : protect.m_nAnalogTo) = to;
  }
  void Type(CDlgJoin& join, const char* text) {
    number.text = text;
    join.OnJoinEditChange();
  }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  RecordingHost host;
  RecordingCombo number{CDlgJoin::kNumberBoxId};
  RecordingCombo reserved{CDlgJoin::kReservedListId};
  CountingOwner owner;
};

TEST_F(JoinDialogTest, EachKindListsItsJoinCategoryWithTheRangeOfItsJoinKind) {
  const struct {
    int classId;
    const char* label;
    int kind;
  } cases[] = {
      {kButton, "Digital Press Join", CJoinPicker::kDigital},
      {kLegend, "Digital Feedback Join", CJoinPicker::kDigital},
      {kSlider, "Analog Touch/Feedback Join", CJoinPicker::kAnalog},
      {kGauge, "Analog Feedback Join", CJoinPicker::kAnalog},
      {12, "Analog Feedback Join", CJoinPicker::kAnalog},  // digital gauge
      {16, "Analog Feedback Join", CJoinPicker::kAnalog},  // percent display
  };
  for (const auto& c : cases) {
    CDlgJoin* join = Open("QLT-5000", c.classId, 7);
    ASSERT_NE(join, nullptr) << c.classId;
    EXPECT_GE(dialog->FindCategory(c.label), 0) << c.classId;
    EXPECT_EQ(join->GetJoinKind(), c.kind);
    EXPECT_EQ(join->GetMaxJoin(), 4000);
    // "None", then 1 ... 4000, so that entry n is join n.
    ASSERT_EQ(number.entries.size(), 4001u);
    EXPECT_EQ(number.entries[0], "None");
    EXPECT_EQ(number.entries[4000], "4000");
    EXPECT_EQ(number.text, "7");
    dialog->OnPropertySelChange(dialog->FindCategory(c.label));
    EXPECT_TRUE(join->IsShown());
  }
}

// Kinds x panel ranges x compiler types x protected ranges: what typing a
// join gives, whether it reaches the object at once, and whether OK (or a
// choice from the list) refuses it.
TEST_F(JoinDialogTest, TypedJoinsAreKeptInsideTheRangeOnCompilerType12AndProtectedOnesAreRefusedAtOk) {
  const struct {
    const char* panel;
    int classId;
    int protectFrom, protectTo;  // digital protection for buttons, analog for gauges
    const char* typed;
    int join;      // the join held after typing
    bool refused;  // OK refuses it
  } cases[] = {
      // Compiler type 11: any number; protection decides at OK.
      {"QLT-5000", kButton, 0, 0, "251", 251, false},
      {"QLT-5000", kButton, 100, 120, "110", 110, true},
      {"QLT-5000", kButton, 100, 120, "121", 121, false},
      {"QLT-5000", kButton, 100, 120, "100", 100, true},
      {"QLT-5000", kGauge, 30, 40, "35", 35, true},
      {"QLT-5000", kGauge, 30, 40, "0", 0, false},
      // Compiler type 12: the panel's digital range 1-250; 0 always passes.
      {"OPLU", kButton, 0, 0, "250", 250, false},
      {"OPLU", kButton, 0, 0, "251", 9, false},
      {"OPLU", kButton, 0, 0, "0", 0, false},
      {"OPLU", kButton, 5, 9, "251", 9, true},
      // With a project "KEY CLICK" is never taken.
      {"QLT-5000", kButton, 0, 0, "KEY CLICK", 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.typed);
    CDlgJoin* join = Open(c.panel, c.classId, 9);
    ASSERT_NE(join, nullptr);
    Protect(c.classId == kButton ? 1 : 2, c.protectFrom, c.protectTo);
    reports.clear();
    const int sentBefore = owner.sent;
    Type(*join, c.typed);
    EXPECT_EQ(join->GetJoin(), c.join);
    EXPECT_EQ(owner.sent, sentBefore + 1);
    // Typing goes into the object at once; the check waits for OK.
    EXPECT_EQ(object->GetMainJoin(), c.join);
    EXPECT_EQ(dialog->OnOK(), c.refused ? FALSE : TRUE);
    if (c.refused) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0], "Join " + std::to_string(c.join) + " is a protected join");
    } else {
      EXPECT_TRUE(reports.empty()) << reports.front();
    }
  }
}

TEST_F(JoinDialogTest, AProtectedJoinChosenFromTheListIsNotAppliedAndSilentlyRefusedForTheConfigurationTool) {
  CDlgJoin* join = Open("QLT-5000", kButton, 3);
  ASSERT_NE(join, nullptr);
  Protect(1, 10, 20);
  join->OnJoinSelChange(15);
  EXPECT_EQ(join->GetJoin(), 15);
  EXPECT_EQ(object->GetMainJoin(), 3);
  EXPECT_EQ(reports, std::vector<std::string>{"Join 15 is a protected join"});
  join->OnJoinSelChange(21);
  EXPECT_EQ(object->GetMainJoin(), 21);
  EXPECT_EQ(reports.size(), 1u);
  // While the configuration tool drives the program no box interrupts it.
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<objdialogstest::QuietTool>());
  join->OnJoinSelChange(16);
  EXPECT_EQ(object->GetMainJoin(), 21);
  EXPECT_EQ(dialog->OnOK(), FALSE);
  EXPECT_EQ(reports.size(), 1u);
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
}

TEST_F(JoinDialogTest, AProtectedHeldJoinDisablesTheModeButtonsAutoAndTheNumberBox) {
  // The protection is in the project before the dialog opens.
  CDlgJoin* join = Open("QLT-5000", kButton, 12, [this](CDrawObj&) { Protect(1, 1, 50); });
  ASSERT_NE(join, nullptr);
  const CDlgJoin::Controls& c = join->GetControls();
  EXPECT_FALSE(c.joinRadioEnabled);
  EXPECT_FALSE(c.reservedRadioEnabled);
  EXPECT_FALSE(c.autoEnabled);
  EXPECT_FALSE(c.numberBoxEnabled);
}

TEST_F(JoinDialogTest, TheReservedModeListsThePanelsDescribedJoinsAndStoresTheChosenOnesValue) {
  CDlgJoin* join = Open("QLT-5000", kButton, 5);
  ASSERT_NE(join, nullptr);
  // The panel describes digital joins: both modes offered, plain first.
  EXPECT_TRUE(join->GetControls().joinRadioEnabled);
  EXPECT_TRUE(join->GetControls().reservedRadioEnabled);
  EXPECT_TRUE(join->GetControls().numberBoxShown);
  join->SetJoinMode(CDlgJoin::kReservedRadioId);
  EXPECT_TRUE(join->GetControls().reservedListShown);
  EXPECT_FALSE(join->GetControls().numberBoxShown);
  EXPECT_FALSE(join->GetControls().autoEnabled);
  EXPECT_EQ(reserved.entries, (std::vector<CString>{"(None)", "System Sound Feedback", "System Sound Mute",
                                                    "System Sound Mute Key Click"}));
  EXPECT_EQ(reserved.selected, 0);
  // Widened to the widest entry (27 characters), a scroll bar and an edge.
  EXPECT_EQ(reserved.droppedWidth, 27 * 6 + 16 + 2);
  join->OnReservedSelChange("System Sound Mute");
  EXPECT_EQ(object->m_bPanelDescribedJoin, 1);
  EXPECT_EQ(object->GetMainJoin(), 17902);
  // Back to a plain join: the number held before.
  join->SetJoinMode(CDlgJoin::kJoinRadioId);
  EXPECT_EQ(object->m_bPanelDescribedJoin, 0);
  EXPECT_EQ(object->GetMainJoin(), 5);
  EXPECT_EQ(number.text, "5");
}

TEST_F(JoinDialogTest, AHeldReservedJoinIsSelectedByItsNameAndOneThePanelNoLongerDescribesBecomesNone) {
  for (const int held : {17903, 17990}) {
    CDlgJoin* join = Open("QLT-5000", kButton, held, [](CDrawObj& button) { button.m_bPanelDescribedJoin = 1; });
    ASSERT_NE(join, nullptr);
    EXPECT_TRUE(join->GetControls().reservedListShown);
    EXPECT_EQ(reserved.selected, held == 17903 ? 3 : 0);
    EXPECT_EQ(join->GetReservedJoin(), held == 17903 ? 17903 : 0);
  }
}

TEST_F(JoinDialogTest, KeyboardJoinsJoinTheReservedListWhenTheProjectIncludesTheKeyboard) {
  CDlgJoin* join = Open("QLT-5000", kButton, 0);
  ASSERT_NE(join, nullptr);
  document->GetPrjData()->m_bKeyboard = 1;
  join->SetJoinMode(CDlgJoin::kReservedRadioId);
  EXPECT_EQ(reserved.entries.size(), 5u);
  join->OnReservedSelChange("Keyboard Enter");
  EXPECT_EQ(object->GetMainJoin(), 17911);
  // The picker's list of descriptions has them too.
  RecordingCombo list;
  CJoinPicker picker;
  picker.Init(nullptr, object, &list, CJoinPicker::kDigital, 0, 0);
  picker.FillJoinDescriptions();
  EXPECT_EQ(list.entries, (std::vector<CString>{"(None)", "System Sound Feedback", "System Sound Mute",
                                                "System Sound Mute Key Click", "Keyboard Enter"}));
  EXPECT_EQ(list.droppedWidth, 27 * 6 + 16 + 2);
  // Analog joins have no described ones on this panel; serial ones are
  // never listed.
  for (const int kind : {CJoinPicker::kAnalog, CJoinPicker::kSerial}) {
    CJoinPicker other;
    other.Init(nullptr, object, &list, kind, 0, 0);
    other.FillJoinDescriptions();
    EXPECT_EQ(list.entries, std::vector<CString>{"(None)"}) << kind;
  }
}

TEST_F(JoinDialogTest, OnAPanelWithItsOwnLogicAnAnalogJoinIsAlwaysReservedAndADigitalOneCanBeBoth) {
  CDlgJoin* analog = Open("QV-3500", kGauge, 4);
  ASSERT_NE(analog, nullptr);
  EXPECT_TRUE(analog->IsReservedMode());
  EXPECT_FALSE(analog->GetControls().joinRadioEnabled);
  EXPECT_FALSE(analog->GetControls().numberBoxShown);
  EXPECT_TRUE(analog->GetControls().reservedListShown);
  EXPECT_FALSE(analog->GetControls().autoEnabled);
  CDlgJoin* digital = Open("QV-3500", kButton, 4);
  ASSERT_NE(digital, nullptr);
  EXPECT_FALSE(digital->IsReservedMode());
  EXPECT_TRUE(digital->GetControls().joinRadioEnabled);
}

// A slider's frame with a join and a signed-touch sub-dialog, as the
// multi-mode slider dialog has them.
class SliderFrame : public qv::objdialogs::CObjectMonoPropDialog {
 public:
  explicit SliderFrame(CDrawObj& slider) : CObjectMonoPropDialog(&slider, "Slider Properties", 4, 1) {
    SetJoinRange(Adopt<qv::objdialogs::CJoinSubDialog>(m_joinDialog, std::make_unique<CDlgJoin>()),
                 CJoinPicker::kAnalog);
    Adopt(m_signedTouchDialog, std::make_unique<qv::objdialogs::CDlgSignedTouch>());
  }
};

TEST_F(JoinDialogTest, ASliderTurnedToAReservedJoinHasSignedTouchOnAndLockedUntilItIsAPlainJoinAgain) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  object = Add(kSlider);
  SliderFrame frame(*object);
  frame.LoadFromObject();
  auto* join = static_cast<CDlgJoin*>(frame.GetJoinDialog());
  join->Bind(&number, &reserved, &owner);
  join->OnInitDialog();
  auto* touch = frame.GetSignedTouchDialog();
  ASSERT_EQ(touch->IsSignedTouch(), 0);
  join->SetJoinMode(CDlgJoin::kReservedRadioId);
  EXPECT_EQ(touch->IsSignedTouch(), 1);
  EXPECT_FALSE(touch->IsCheckBoxEnabled());
  join->SetJoinMode(CDlgJoin::kJoinRadioId);
  EXPECT_EQ(touch->IsSignedTouch(), 1);
  EXPECT_TRUE(touch->IsCheckBoxEnabled());
}

TEST_F(JoinDialogTest, AutoTakesTheProjectsNextFreeJoinOfTheKind) {
  CDlgJoin* join = Open("QLT-5000", kButton, 0);
  ASSERT_NE(join, nullptr);
  // Another button of the page already uses join 1.
  Add(kButton, 200, 60, 300, 110)->SetMainJoin(1);
  Protect(1, 2, 3);
  join->OnAuto();
  EXPECT_EQ(join->GetJoin(), 4);
  EXPECT_EQ(number.selected, 4);
  EXPECT_EQ(number.text, "4");
  EXPECT_EQ(object->GetMainJoin(), 4);
  EXPECT_EQ(join->GetPicker()->GetJoin(), 4);
}

TEST_F(JoinDialogTest, AToggleButtonOnAPanelWithItsOwnLogicShowsItsSecondJoin) {
  const struct {
    const char* panel;
    int feedback;
    int join;
    bool shown;
    const char* text;
  } cases[] = {
      {"QV-3500", 2, 12, true, "512"},
      {"QV-3500", 2, 0, true, "NONE"},
      {"QV-3500", 1, 12, false, ""},
      {"QLT-5000", 2, 12, false, ""},
  };
  for (const auto& c : cases) {
    CDlgJoin* join = Open(c.panel, kButton, c.join,
                          [&](CDrawObj& button) { static_cast<CPushButton&>(button).SetFeedbackType(c.feedback); });
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->GetControls().secondJoinShown != FALSE, c.shown) << c.panel << c.feedback << c.join;
    EXPECT_EQ(join->GetControls().secondJoinText, c.text) << c.panel << c.feedback << c.join;
  }
}

TEST_F(JoinDialogTest, ObjectDefaultsDisableEveryControlOfTheJoin) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  std::unique_ptr<CDrawObj> loose = NewObject(kButton);
  dialog = CObjectKindPropDialog::Create(*loose, "Default Button Properties", 3);
  dialog->SetDefaultObject(1);
  dialog->LoadFromObject();
  auto* join = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
  ASSERT_NE(join, nullptr);
  join->Bind(&number, &reserved, &owner);
  join->OnInitDialog();
  const CDlgJoin::Controls& c = join->GetControls();
  EXPECT_FALSE(c.numberBoxEnabled || c.joinRadioEnabled || c.reservedRadioEnabled || c.autoEnabled ||
               c.reservedListEnabled);
  dialog.reset();
}

TEST_F(JoinDialogTest, ThePickersNumberShowsEvenZeroAndAPickerWithoutAProjectAssignsNothing) {
  RecordingCombo combo;
  CJoinPicker picker;
  picker.Init(nullptr, nullptr, &combo, CJoinPicker::kSerial, 8, 0);
  picker.ShowJoinNumber(0);
  EXPECT_EQ(combo.text, "0");
  EXPECT_EQ(picker.GetJoin(), 0);
  picker.ShowJoinNumber(14);
  EXPECT_EQ(picker.AssignNextFreeJoin(), 14);
  EXPECT_EQ(combo.text, "14");
}

}  // namespace
