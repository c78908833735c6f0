// The small sub-dialogs of the object dialogs inside a frame: what each
// holds, what it refuses with which message, what it applies to the object
// and when, and the snapping of positions on character panels.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/monopropdlg.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjdialogs/smalldialogs.h"

namespace {

using namespace qv::objdialogs;
using objdialogstest::ProjectTest;
using objdialogstest::RecordingHost;
using objdialogstest::RuleDatabaseTest;

// A frame with every sub-dialog of these tests.
class FullDialog : public CObjectMonoPropDialog {
 public:
  // With line set the position slot gets a CDlgPositionLine, otherwise a plain CDlgPosition. Tests
  // that cast GetPositionDialog() to CDlgPositionLine depend on that flag. Adopt is given its type
  // there because the slot and the new dialog differ in type.
  FullDialog(CDrawObj* object, int panelCode, bool line = false)
      : CObjectMonoPropDialog(object, "Test Properties", panelCode, 1) {
    Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
    Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
    if (line)
      Adopt<CDlgPosition>(m_positionDialog, std::make_unique<CDlgPositionLine>());
    else
      Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
    Adopt(m_templateData, std::make_unique<CDlgCommand>());
    Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
    Adopt(m_springReturnDialog, std::make_unique<CDlgSpringReturn>());
    Adopt(m_simulationDialog, std::make_unique<CDlgSimulation>());
    Adopt(m_signedTouchDialog, std::make_unique<CDlgSignedTouch>());
    Adopt(m_slewRateDialog, std::make_unique<CDlgSlewRate>());
    Adopt(m_soundDialog, std::make_unique<CDlgSound>());
  }
  // Only records the call, so a test can check which kind an accepted box reported and in what
  // order.
  void OnPositionEdited(int a, int kind, int value, int d) override { edits.push_back({a, kind, value, d}); }
  void OnLockChanged(int locked) override { lockChanges.push_back(locked); }
  struct Edit {
    int a, kind, value, d;
  };
  std::vector<Edit> edits;
  std::vector<int> lockChanges;
};

// Holds one object of a fresh project and a frame over it that is already initialised. A test that
// needs an earlier state, other flags or a second frame builds its own FullDialog instead of
// calling Open.
class SubDialogTest : public ProjectTest {
 protected:
  // Pass line as true only for tests that use the start and end boxes; it selects the position
  // sub-dialog the frame is built with.
  void Open(const char* panel, int classId, bool line = false) {
    ASSERT_NE(MakeProject(panel), nullptr);
    object = Add(classId);
    ASSERT_NE(object, nullptr);
    dialog = std::make_unique<FullDialog>(object, pnlGetPanelCode(), line);
    dialog->SetHost(&host);
    // The order matters: the object's values are loaded first, then each sub-dialog is
    // initialised, and the frame comes last. The frame applies no edit before its own
    // initialisation, so typed values would be dropped if that call were left out.
    dialog->LoadFromObject();
    for (CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
    dialog->OnInitDialog();
    dialog->RefreshSubDialogs();
  }
  void TearDown() override {
    // The frame works on a plain pointer to the project's object, so it goes before the base class
    // takes the project down.
    dialog.reset();
    ProjectTest::TearDown();
  }
  // A plain pointer to what Add returned; the fixture never deletes it.
  CDrawObj* object = nullptr;
  RecordingHost host;
  std::unique_ptr<FullDialog> dialog;
};

TEST_F(SubDialogTest, TextDataIsTakenWhenItsBoxLosesTheFocus) {
  Open("QLT-5000", 20);
  CDlgCommand& data = *dialog->GetTemplateDataDialog();
  data.OnKillFocusText("line 1\r\nline 2");
  // The line break arrives as typed, with carriage return and line feed both kept.
  EXPECT_EQ(object->m_strExtraB, "line 1\r\nline 2");
  EXPECT_EQ(host.redraws, 1);
}

TEST_F(SubDialogTest, NothingIsAppliedWhileTheFrameInitialises) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  object = Add(20);
  // Built by hand because Open would run OnInitDialog, and this test is about the time before it.
  FullDialog early(object, 4);
  early.SetHost(&host);
  early.LoadFromObject();
  early.GetTemplateDataDialog()->OnKillFocusText("typed");
  // An outcome without text means that the box is left as typed: the value is neither checked nor
  // written back.
  EXPECT_EQ(early.GetPositionDialog()->OnKillFocusTop("7").text, std::nullopt);
  EXPECT_EQ(object->m_strExtraB, "");
  // One sum covers both ways of showing a change, the host's redraws and the page's change count.
  EXPECT_EQ(host.redraws + pageChanges.count, 0);
}

// Each click flips the flag and applies it at once: 0 to 1 to 0 gives two redraws, although the
// final value equals the first. Nothing compares the result with the starting state.
TEST_F(SubDialogTest, KeyClickClickedTwiceIsAsItWasAndAppliedTwice) {
  Open("QLT-5000", 20);
  CDlgKeyClick& keyClick = *dialog->GetKeyClickDialog();
  keyClick.OnClicked();
  EXPECT_EQ(keyClick.IsSuppressKeyClick(), 1);
  keyClick.OnClicked();
  EXPECT_EQ(keyClick.IsSuppressKeyClick(), 0);
  EXPECT_EQ(host.redraws, 2);
}

TEST_F(SubDialogTest, SpringReturnSimulationAndSignedTouch) {
  Open("QLT-5000", 17);
  dialog->GetSpringReturnDialog()->OnClicked();
  EXPECT_TRUE(dialog->GetSpringReturnDialog()->IsChecked());
  EXPECT_EQ(CDlgSimulation::GetModeNames(), std::vector<CString>({"Interlock", "Momentary", "Toggle"}));
  // The object stores the index in the list of mode names, so 2 is "Toggle".
  dialog->GetSimulationDialog()->OnSelChange(2);
  EXPECT_EQ(object->m_nSimulationMode, 2);
  // One redraw comes from the spring return click and one from the mode. The count must still be 2
  // after the signed touch click below.
  EXPECT_EQ(host.redraws, 2);
  // Signed touch is taken when the frame stores, not on the click.
  CDlgSignedTouch& touch = *dialog->GetSignedTouchDialog();
  EXPECT_TRUE(touch.IsCheckBoxEnabled());
  touch.OnClicked();
  EXPECT_EQ(touch.IsSignedTouch(), 1);
  EXPECT_EQ(host.redraws, 2);
}

TEST_F(SubDialogTest, ASliderWithADescribedJoinOnCompilerType5KeepsSignedTouchOn) {
  ASSERT_NE(MakeProject("ODN"), nullptr);
  object = Add(17);
  // Set before the frame is built and the sub-dialog initialised, since OnInitDialog is where the
  // box is checked and locked.
  object->m_bPanelDescribedJoin = 1;
  FullDialog frame(object, pnlGetPanelCode());
  frame.SetHost(&host);
  CDlgSignedTouch& touch = *frame.GetSignedTouchDialog();
  touch.OnInitDialog();
  EXPECT_EQ(touch.IsSignedTouch(), 1);
  EXPECT_FALSE(touch.IsCheckBoxEnabled());
  // A click on the locked box must not flip the value, even when the handler is called directly.
  touch.OnClicked();
  EXPECT_EQ(touch.IsSignedTouch(), 1);
  // A plain join leaves the box free.
  object->m_bPanelDescribedJoin = 0;
  // A second frame over the same object starts from a fresh sub-dialog, so the checked state of
  // the first one cannot carry over.
  FullDialog plain(object, pnlGetPanelCode());
  plain.GetSignedTouchDialog()->OnInitDialog();
  EXPECT_TRUE(plain.GetSignedTouchDialog()->IsCheckBoxEnabled());
  EXPECT_EQ(plain.GetSignedTouchDialog()->IsSignedTouch(), 0);
}

TEST_F(SubDialogTest, SlewRateTextsAndTenths) {
  Open("QLT-5000", 17);
  // A separate sub-dialog outside the frame, so that its window state is under the test's control.
  // Rates are held in tenths: 25 reads as "2.5".
  CDlgSlewRate slew;
  slew.SetRate(25);
  slew.OnChangeRate("9");  // before the window exists: ignored
  slew.OnInitDialog();
  EXPECT_EQ(slew.GetText(), "2.5");
  // Typed text is rounded to one decimal, halves up: 0.04 gives 0 tenths and 0.05 gives 1. Text
  // that is no number counts as 0. For 9e9 the tenths would be 90000000000, too large for an int,
  // so the rate stops at INT_MAX while the text keeps the full number. Negative values pass here,
  // because the range is checked only on OK.
  const struct {
    const char* typed;
    const char* text;
    int tenths;
  } cases[] = {{"2", "2.0", 20},    {"0.04", "0.0", 0}, {"0.05", "0.1", 1},
               {"10", "10.0", 100}, {"abc", "0.0", 0},  {"9e9", "9000000000.0", INT_MAX},
               {"-1", "-1.0", -10}};
  for (const auto& c : cases) {
    slew.OnChangeRate(c.typed);
    EXPECT_EQ(slew.GetText(), c.text) << c.typed;
    EXPECT_EQ(slew.GetRate(), c.tenths) << c.typed;
  }
}

TEST_F(SubDialogTest, OkRefusesSlewRatesOutsideOneToTenSecondsAndShowsTheCategory) {
  Open("QLT-5000", 17);
  dialog->AddCategory("Description");
  dialog->AddCategory("Slew Rate");
  dialog->AddCategory("Object Name");
  CDlgSlewRate& slew = *dialog->GetSlewRateDialog();
  // Both limits are accepted, 0.1 as well as 10. The message shows the rounded rate, which is why
  // 0.04 is reported as 0.0. A refused case with a null message checks only that exactly one
  // message came, not its wording.
  const struct {
    const char* typed;
    bool accepted;
    const char* message;
  } cases[] = {
      {"0", false, "The Slew rate 0.0 is out of range(Range 0.1-10.0)."},
      {"0.04", false, "The Slew rate 0.0 is out of range(Range 0.1-10.0)."},
      {"10.1", false, "The Slew rate 10.1 is out of range(Range 0.1-10.0)."},
      {"9e9", false, nullptr},
      {"10", true, nullptr},
      {"0.1", true, nullptr},
  };
  for (const auto& c : cases) {
    messages.clear();
    // Starts each round on "Description", so that finding "Slew Rate" selected afterwards proves
    // the refusal moved the selection there.
    dialog->SetPropertySelection(0);
    slew.OnChangeRate(c.typed);
    EXPECT_EQ(dialog->OnOK() != FALSE, c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_TRUE(messages.empty()) << c.typed;
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << c.typed;
    if (c.message) {
      EXPECT_EQ(messages[0], c.message);
    }
    EXPECT_EQ(dialog->GetCategories()[static_cast<size_t>(dialog->GetPropertySelection())], "Slew Rate");
    EXPECT_TRUE(slew.IsShown());
  }
}

TEST_F(SubDialogTest, SoundShowsTheFormatOfTheWaveData) {
  Open("QLT-5000", 20);
  CDlgSound& sound = *dialog->GetSoundDialog();
  sound.SetFormatTag(1);
  sound.SetSampleRate(44100);
  sound.SetBitsPerSample(16);
  sound.SetChannels(1);
  sound.SetDataSize(88200);
  // The texts are read after a Refresh, which must follow the setters for the new values to show.
  sound.Refresh();
  EXPECT_EQ(sound.GetTexts().format, "PCM");
  EXPECT_EQ(sound.GetTexts().sampleRate, "44100 Hz");
  EXPECT_EQ(sound.GetTexts().bitsChannels, "16 bit, mono");
  EXPECT_EQ(sound.GetTexts().size, "88200 bytes");
  sound.SetFormatTag(2);
  sound.SetChannels(2);
  sound.Refresh();
  EXPECT_EQ(sound.GetTexts().format, "Non-PCM");
  EXPECT_EQ(sound.GetTexts().bitsChannels, "16 bit, stereo");
}

TEST_F(SubDialogTest, AnchorBoxesSumToTheMask) {
  CObjAnchor anchor;
  // Box n stands for the bit 1 << n: 5 is 1 + 4, so boxes 0 and 2 are set. Clearing box 2 takes
  // away 4 and leaves 1.
  anchor.SetAnchor(5);
  anchor.Refresh();
  EXPECT_TRUE(anchor.IsFlagSet(0));
  EXPECT_FALSE(anchor.IsFlagSet(1));
  EXPECT_TRUE(anchor.IsFlagSet(2));
  anchor.OnClicked(2);  // clear "Right"
  EXPECT_EQ(anchor.GetAnchor(), 1);
  CObjAnchor fixed;
  fixed.OnClicked(4);
  fixed.OnClicked(5);
  // Boxes 4 and 5 add up to 16 + 32 = 48.
  EXPECT_EQ(fixed.GetAnchor(), 48);
  // A refresh adds the mask's bits and leaves the others set.
  fixed.SetAnchor(1);
  fixed.Refresh();
  EXPECT_TRUE(fixed.IsFlagSet(0) && fixed.IsFlagSet(4) && fixed.IsFlagSet(5));
  EXPECT_EQ(CObjAnchor::GetTexts()[4], "FixedWidth");
}

TEST_F(SubDialogTest, NamesKeepTheBarOutAndWarnOfNamesOtherObjectsHave) {
  Open("QLT-5000", 20);
  CDrawObj* other = Add(2);
  other->SetObjectName("Lamp");
  CDlgDescription& name = *dialog->GetNameDialog();
  ASSERT_TRUE(name.IsNameMode());
  // The return value tells whether the text had to be altered. The bar at index 2 is dropped and
  // the caret stays there, between "La" and "mp"; the clean text below returns false.
  EXPECT_TRUE(name.OnChangeText("La|mp"));
  EXPECT_EQ(name.GetText(), "Lamp");
  EXPECT_EQ(name.GetCaret(), 2);
  EXPECT_FALSE(name.OnChangeText("Lamp"));
  // The name of another object: warned, still taken.
  name.OnKillFocusText("Lamp");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CDlgDescription::kNameUsedText);
  EXPECT_EQ(object->GetObjectName(), "Lamp");
  // Leaving the box again: the name is the object's own now, no warning.
  other->SetObjectName("Other");
  messages.clear();
  name.OnKillFocusText("Lamp");
  EXPECT_TRUE(messages.empty());
  // A description is free text: bars stay, no check.
  CDlgDescription& description = *dialog->GetDescriptionDialog();
  EXPECT_FALSE(description.OnChangeText("a|b"));
  // "Other" is by now the name of the second object, so the missing message shows that
  // descriptions are not compared with names.
  description.OnKillFocusText("Other");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(object->GetDescription(), "Other");
}

TEST_F(SubDialogTest, PositionBoxesAreCheckedAgainstThePage) {
  Open("QLT-5000", 20);
  CDlgPosition& position = *dialog->GetPositionDialog();
  // The cases build on one another, so their order matters: an accepted value stays, and a refused
  // one puts the last accepted value back. That is why 481 shows 480, while the untouched width
  // and height show the object's initial 100 and 50.
  const struct {
    const char* box;
    const char* typed;
    bool accepted;
    const char* message;
    const char* shown;  // what the box shows after a refusal
  } cases[] = {
      {controls::kTop, "480", true, nullptr, nullptr},  // the page height itself
      {controls::kTop, "481", false, "Please enter a number less than or equal to 480.", "480"},
      {controls::kTop, "-1", false, "Please enter a number greater or equal to 0.", "480"},
      {controls::kLeft, "640", true, nullptr, nullptr},
      {controls::kLeft, "641", false, "Please enter a number less than or equal to 640.", "640"},
      {controls::kWidth, "0", false, "Please enter a number greater or equal to 1.", "100"},
      {controls::kHeight, "-4", false, "Please enter a number greater or equal to 1.", "50"},
      {controls::kHeight, "12", true, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    messages.clear();
    BoxOutcome outcome;
    const std::string box = c.box;
    if (box == controls::kTop)
      outcome = position.OnKillFocusTop(c.typed);
    else if (box == controls::kLeft)
      outcome = position.OnKillFocusLeft(c.typed);
    else if (box == controls::kWidth)
      outcome = position.OnKillFocusWidth(c.typed);
    else
      outcome = position.OnKillFocusHeight(c.typed);
    if (c.accepted) {
      EXPECT_TRUE(messages.empty()) << box << " " << c.typed;
      EXPECT_FALSE(outcome.refocus);
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << box << " " << c.typed;
    EXPECT_EQ(messages[0], c.message);
    EXPECT_TRUE(outcome.refocus);
    EXPECT_EQ(outcome.text, CString(c.shown));
  }
  // What was taken reached the object: left 640, top 480, height 12.
  EXPECT_EQ(object->GetPosition(), CRect(640, 480, 740, 492));
  // Width and left report kind 1, height kind 0.
  ASSERT_FALSE(dialog->edits.empty());
  // The last accepted case is the height of 12, so the last entry is its report.
  EXPECT_EQ(dialog->edits.back().kind, 0);
  EXPECT_EQ(dialog->edits.front().kind, 1);
}

TEST_F(SubDialogTest, TheLockDisablesTheBoxes) {
  Open("QLT-5000", 20);
  CDlgPosition& position = *dialog->GetPositionDialog();
  // Each click toggles the lock and writes it to the object at once; the second click below frees
  // all four boxes again.
  position.OnLockClicked();
  EXPECT_EQ(object->m_bLocked, 1);
  EXPECT_EQ(dialog->lockChanges, std::vector<int>({1}));
  for (const char* box : {controls::kTop, controls::kLeft, controls::kWidth, controls::kHeight})
    EXPECT_FALSE(position.IsBoxEnabled(box)) << box;
  position.OnLockClicked();
  for (const char* box : {controls::kTop, controls::kLeft, controls::kWidth, controls::kHeight})
    EXPECT_TRUE(position.IsBoxEnabled(box)) << box;
}

TEST(PositionSnap, SnapsToTheNearerGridLineAndKeepsWidthsAboveZero) {
  // A remainder of at least half the step, in whole numbers, goes up: 47 on 32 leaves 15 and drops
  // to 32, 48 leaves 16 and rises to 64. Half of 31 counts as 15, so 15 goes up and 14 down. With
  // neverZero a result of 0 becomes one step, and a step of 0 leaves the value unchanged.
  const struct {
    int value, step;
    bool neverZero;
    int snapped;
  } cases[] = {{47, 32, false, 32}, {48, 32, false, 64}, {64, 32, false, 64}, {10, 32, true, 32},
               {10, 32, false, 0},  {14, 31, false, 0},  {15, 31, false, 31}, {5, 0, false, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(CDlgPosition::Snap(c.value, c.step, c.neverZero), c.snapped) << c.value << " on " << c.step;
}

class CharacterPanelTest : public SubDialogTest {};

TEST_F(CharacterPanelTest, PositionsSnapToThePageGridAndBoxesFollowTheKind) {
  Open("ZDLX-2", 20);
  // Fixes both grid steps at 32, from which the snapped values below follow.
  page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 32;
  CDlgPosition& position = *dialog->GetPositionDialog();
  EXPECT_EQ(position.OnKillFocusLeft("47").text, CString("32"));
  EXPECT_EQ(position.OnKillFocusLeft("48").text, CString("64"));
  // 10 would snap to 0; a width is raised to one whole step instead.
  EXPECT_EQ(position.OnKillFocusWidth("10").text, CString("32"));
  EXPECT_EQ(object->GetPosition().left, 64);
  EXPECT_EQ(object->GetPosition().Width(), 32);
  // Every kind but lines and subpage references: no height box.
  EXPECT_FALSE(position.IsBoxEnabled(controls::kHeight));
  EXPECT_TRUE(position.IsBoxEnabled(controls::kWidth));
}

TEST_F(CharacterPanelTest, ALineStaysHorizontal) {
  Open("ZDLX-2", 4, true);
  page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 32;
  // The cast is valid only because Open was called with line set.
  auto& line = static_cast<CDlgPositionLine&>(*dialog->GetPositionDialog());
  EXPECT_FALSE(line.IsBoxEnabled(controls::kEndX));
  EXPECT_FALSE(line.IsBoxEnabled(controls::kStartX));
  EXPECT_TRUE(line.IsBoxEnabled(controls::kEndY));
  std::optional<CString> other;
  // 50 leaves 18 over 32, more than half a step, and so becomes 64. The other end's box receives
  // the same text through the second argument, which keeps the line's height at 0.
  EXPECT_EQ(line.OnKillFocusEndY("50", other).text, CString("64"));
  EXPECT_EQ(other, CString("64"));
  EXPECT_EQ(line.GetStartY(), line.GetEndY());
  EXPECT_EQ(object->GetPosition().Height(), 0);
  // Emptied so that the next check cannot pass on the text left from the first edit.
  other.reset();
  EXPECT_EQ(line.OnKillFocusStartY("90", other).text, CString("96"));
  EXPECT_EQ(other, CString("96"));
  EXPECT_EQ(object->GetPosition().top, 96);
  EXPECT_EQ(object->GetPosition().bottom, 96);
}

TEST_F(SubDialogTest, ALinesPointsAreItsRectanglesCorners) {
  Open("QLT-5000", 4, true);
  // Left is greater than right here, and the rectangle must stay that way: its direction tells the
  // two ends apart. The start point is read from right and bottom, the end point from left and
  // top.
  object->MoveToRect(CRect(100, 50, 20, 80));
  // Open loaded the old place, so the frame and the boxes are loaded again after the move.
  dialog->LoadFromObject();
  auto& line = static_cast<CDlgPositionLine&>(*dialog->GetPositionDialog());
  line.OnInitDialog();
  EXPECT_EQ(line.GetBoxText(controls::kStartX), "20");
  EXPECT_EQ(line.GetBoxText(controls::kStartY), "80");
  EXPECT_EQ(line.GetBoxText(controls::kEndX), "100");
  EXPECT_EQ(line.GetBoxText(controls::kEndY), "50");
  // Moves only the right side, from 20 to 300; the end point keeps its left of 100.
  line.OnKillFocusStartX("300");
  EXPECT_EQ(object->GetPosition(), CRect(100, 50, 300, 80));
  line.OnKillFocusEndX("10");
  EXPECT_EQ(object->GetPosition(), CRect(10, 50, 300, 80));
}

TEST_F(SubDialogTest, ObjectDefaultsLeaveThePositionEmpty) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  object = Add(20);
  FullDialog defaults(object, 3);
  // Set before LoadFromObject and the sub-dialog's OnInitDialog, which leaves the position boxes
  // blank and disabled.
  defaults.SetDefaultObject(1);
  defaults.SetHost(&host);
  defaults.LoadFromObject();
  CDlgPosition& position = *defaults.GetPositionDialog();
  position.OnInitDialog();
  EXPECT_TRUE(position.AreBoxesBlank());
  EXPECT_FALSE(position.IsLockEnabled());
  EXPECT_EQ(position.GetBoxText(controls::kTop), "");
  for (const char* box : {controls::kTop, controls::kLeft, controls::kWidth, controls::kHeight})
    EXPECT_FALSE(position.IsBoxEnabled(box));
  // And never draw the object.
  defaults.OnInitDialog();
  defaults.GetTemplateDataDialog()->OnKillFocusText("kept");
  EXPECT_EQ(object->m_strExtraB, "kept");
  EXPECT_EQ(host.redraws + pageChanges.count, 0);
}

}  // namespace
