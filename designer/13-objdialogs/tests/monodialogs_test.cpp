// The single-state dialogs of the object kinds without windows: which
// dialog each kind gets on which panel, its template and categories, and
// the kinds' own rules (a dialog of another kind edits nothing, the
// subpage reference's fixed size and plain join, the video window's
// joins, the animation's press join taken on OK only, the sound's format,
// the slider's spring return).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/recordform.h"
#include "qvdemoproject/demoproject.h"
#include "qvobjdialogs/animationgraphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/video.h"

namespace {

using namespace qv::objdialogs;

using objdialogstest::RecordOf;

// Fixture for the tests of single-state dialogs. Each test picks a panel with Use, makes a project
// for it, adds its object and only then builds a dialog, because the dialog's class and categories
// depend on both the panel and the object's kind.
class KindDialogTest : public objdialogstest::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // The tests' own panel database replaces whatever the base set-up opened, so the RULE- panels
    // can be found. A fatal failure here makes gtest skip the test body.
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  }
  // The dialog as its window opens it: loaded, sub-dialogs made, shown.
  std::unique_ptr<CObjectPropDialog> Open(CDrawObj& object, const char* caption = "Properties") {
    // The last argument asks for the multi-mode form and is true for each panel code except 1. A
    // kind without such a form still gets a single-state dialog: class 4 on RULE-PLAIN gives
    // CLinePropDialog, class 20 gives CButtonMultiPropDialog.
    std::unique_ptr<CObjectPropDialog> dialog =
        CreateObjectPropDialog(object, caption, pnlGetPanelCode(), pnlGetPanelCode() != 1);
    // The dialog gets the address of a fixture member, which outlives a dialog held in a test
    // body.
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    // The order matters to a test that reads controls: the object's values are loaded first, then
    // each sub-dialog starts, and the frame itself starts last, over sub-dialogs that are ready.
    for (CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
    dialog->OnInitDialog();
    return dialog;
  }
  // Copies the labels in the dialog's own order, so that comparing two vectors checks content and
  // order together. A label's place in this list is also the index OnPropertySelChange takes.
  static std::vector<std::string> Categories(const CObjectPropDialog& dialog) {
    std::vector<std::string> labels;
    for (const CString& label : dialog.GetCategories()) labels.push_back(label.GetString());
    return labels;
  }
  // Selects a category by its label. A failed ASSERT returns from this helper only, so a missing
  // label is reported and the calling test carries on with the former category still chosen.
  static void Choose(CObjectPropDialog& dialog, const char* label) {
    // A label the dialog does not list gives -1, which must not reach OnPropertySelChange.
    const int index = dialog.FindCategory(label);
    ASSERT_GE(index, 0) << label;
    dialog.OnPropertySelChange(index);
  }

  // Shared by the dialogs a test opens through Open, so whatever it records adds up over them.
  objdialogstest::RecordingHost host;
};

// One expectation: panel and classId are the input, the rest is what the dialog made for them must
// report. The categories are compared as a whole list, so an extra, missing or moved label fails
// the row.
struct Row {
  const char* panel;
  int classId;
  const char* dialogClass;
  int templateId;
  std::vector<std::string> categories;
};

// Walks a table of panel and kind pairs, opening a fresh project and dialog for each. The labels
// stand in alphabetical order in every row, so an index is not fixed: "Object Name" is 1 for class
// 13 on RULE-SINGLE but 3 on RULE-SINGLE-FULL, where "Anchor" and "Editor Data" come before it.
TEST_F(KindDialogTest, EachKindGetsItsOwnDialogTemplateAndCategoriesOnEachPanel) {
  // Shared by the rows whose lists are equal. The longer list below differs only by "Anchor" and
  // "Editor Data".
  const std::vector<std::string> clock = {"Description", "Object Name", "Position and Size", "Style and Shape",
                                          "Template Data"};
  const std::vector<std::string> clockFull = {
      "Anchor", "Description", "Editor Data", "Object Name", "Position and Size", "Style and Shape", "Template Data"};
  // Neither column follows from the other. CVideoPropDialog has template 437 for class 23 on
  // RULE-SINGLE but 436 for class 24 on RULE-SINGLE-VIDEO, and one dialog class can serve two
  // kinds, as CDGaugePropDialog does for 12 and 27.
  const std::vector<Row> rows = {
      {"RULE-SINGLE",
       20,
       "CButtonPropDialog",
       436,
       {"Description", "Digital Press Join", "Object Name", "Page Flip", "Position and Size", "Style and Shape",
        "Template Data"}},
      // With key click; the button never lists the frame's anchor and
      // editor data.
      {"RULE-SINGLE-FULL",
       20,
       "CButtonPropDialog",
       436,
       {"Description", "Digital Press Join", "Key Click", "Object Name", "Page Flip", "Position and Size",
        "Style and Shape", "Template Data"}},
      {"RULE-SINGLE", 13, "CClockPropDialog", 437, clock},
      {"RULE-SINGLE-FULL", 13, "CClockPropDialog", 437, clockFull},
      // The date never lists anchor and editor data.
      {"RULE-SINGLE-FULL", 15, "CADatePropDialog", 437, clock},
      {"RULE-SINGLE-FULL", 2, "CBorderPropDialog", 437, clockFull},
      {"RULE-SINGLE",
       12,
       "CDGaugePropDialog",
       437,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"RULE-SINGLE",
       27,
       "CDGaugePropDialog",
       437,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"RULE-SINGLE",
       18,
       "CGaugePropDialog",
       437,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Template Data"}},
      {"RULE-SINGLE",
       17,
       "CGaugePropDialog",
       437,
       {"Analog Touch/Feedback Join", "Description", "Object Name", "Position and Size", "Spring Return",
        "Template Data"}},
      {"RULE-SINGLE",
       11,
       "CLegendPropDialog",
       436,
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Style and Shape",
        "Template Data"}},
      {"RULE-SINGLE",
       16,
       "CPercentPropDialog",
       437,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      {"RULE-SINGLE",
       14,
       "CTimePropDialog",
       437,
       {"Analog Feedback Join", "Description", "Object Name", "Position and Size", "Style and Shape", "Template Data"}},
      // The script never lists anchor and editor data; the text does.
      {"RULE-SINGLE-FULL", 35, "CScriptPropDialog", 437, clock},
      {"RULE-SINGLE-FULL",
       5,
       "CTextPropDialog",
       437,
       {"Anchor", "Description", "Editor Data", "Object Name", "Position and Size", "Template Data"}},
      {"RULE-SINGLE", 4, "CLinePropDialog", 437, {"Description", "Object Name", "Position and Size"}},
      {"RULE-SINGLE-FULL",
       4,
       "CLinePropDialog",
       437,
       {"Anchor", "Description", "Digital Feedback Join", "Editor Data", "Object Name", "Position and Size"}},
      {"RULE-SINGLE",
       19,
       "CImagePropDialog",
       437,
       {"Description", "Object Name", "Position and Size", "Template Data"}},
      // The analog join where the panel's class table gives the kind one.
      {"RULE-SINGLE",
       25,
       "CAnimationPropDialog",
       437,
       {"Description", "Object Name", "Position and Size", "Template Data"}},
      {"RULE-SINGLE-FULL",
       25,
       "CAnimationPropDialog",
       437,
       {"Analog Join", "Anchor", "Description", "Digital Press Join", "Editor Data", "Object Name", "Position and Size",
        "Template Data"}},
      {"RULE-SINGLE-FULL",
       32,
       "CAnimationPropDialog",
       437,
       {"Analog Join", "Anchor", "Description", "Digital Press Join", "Editor Data", "Object Name", "Position and Size",
        "Template Data"}},
      {"RULE-SINGLE",
       10,
       "CSubpagePropDialog",
       437,
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size", "Template Data"}},
      {"RULE-SINGLE",
       23,
       "CVideoPropDialog",
       437,
       {"Description", "Digital Feedback Join", "Object Name", "Position and Size"}},
      // Windows moved by touch: the four touch joins, state radios shown.
      {"RULE-SINGLE-VIDEO",
       24,
       "CVideoPropDialog",
       436,
       {"Analog Touch Join - Height", "Analog Touch Join - Left", "Analog Touch Join - Top",
        "Analog Touch Join - Width", "Description", "Digital Feedback Join", "Object Name", "Position and Size"}},
      // Elsewhere a kind with modes opens its multi-mode dialog; a kind
      // without one keeps its single-state dialog there too.
      {"RULE-PLAIN", 4, "CLinePropDialog", 437, {"Description", "Object Name", "Position and Size"}},
      {"RULE-PLAIN",
       20,
       "CButtonMultiPropDialog",
       434,
       {"Description", "Digital Press Join", "Key Click", "Object Name", "Page Flip", "Position and Size",
        "Simulation Mode", "Style and Shape", "Template Data"}},
  };
  for (const Row& row : rows) {
    // Names the row in each failure message below, since the checks themselves are the same for
    // every row.
    SCOPED_TRACE(std::string(row.panel) + " " + std::to_string(row.classId));
    Use(row.panel);
    // An ASSERT ends the whole test, so the rows after a failing one are not tried; the EXPECT
    // checks further down let the loop go on.
    ASSERT_NE(MakeProject(row.panel), nullptr);
    CDrawObj* object = Add(row.classId);
    ASSERT_NE(object, nullptr);
    std::unique_ptr<CObjectPropDialog> dialog = Open(*object);
    EXPECT_STREQ(dialog->GetDialogClassName(), row.dialogClass);
    EXPECT_EQ(dialog->GetTemplateId(), row.templateId);
    EXPECT_EQ(Categories(*dialog), row.categories);
    // A dialog that matches its object's kind returns the object here; one made for another kind
    // returns null, as the next test shows.
    EXPECT_EQ(dialog->GetObject(), object);
    // Each category shows exactly one sub-dialog.
    for (size_t index = 0; index < row.categories.size(); ++index) {
      // Indexes of the expected list are used for the dialog's own list, which holds because the
      // two were just compared.
      dialog->OnPropertySelChange(static_cast<int>(index));
      // Counting the shown sub-dialogs catches both a category that shows nothing and a former
      // sub-dialog that was left visible.
      int shown = 0;
      for (CSubDialog* sub : dialog->GetSubDialogs()) shown += sub->IsShown() ? 1 : 0;
      EXPECT_EQ(shown, 1) << row.categories[index];
    }
    // The dialog still refers to an object of the document, so it goes before the document does.
    dialog.reset();
    document.reset();
  }
}

// Builds the button's dialog directly on a clock, which CreateObjectPropDialog would not do, and
// checks that load, edit and store leave the clock alone.
TEST_F(KindDialogTest, ADialogOfAnotherKindEditsNothing) {
  Use("RULE-SINGLE");
  ASSERT_NE(MakeProject("RULE-SINGLE"), nullptr);
  CDrawObj* clock = Add(13);
  ASSERT_NE(clock, nullptr);
  clock->SetObjectName("Hall");
  // The serialized record is compared as a whole, so a change to another value than the name would
  // show as well.
  const std::vector<BYTE> record = RecordOf(*clock);
  CButtonPropDialog dialog(*clock, "Button Properties", 1);
  EXPECT_EQ(dialog.GetObject(), nullptr);
  // Load and store run here with GetObject null, so both have to cope with having no object.
  dialog.LoadFromObject();
  dialog.GetNameDialog()->SetText("Changed");
  dialog.StoreToObject();
  EXPECT_EQ(RecordOf(*clock), record);
}

// Checks that the lock and the kind's own rule combine: unlocking gives back top and left but must
// not give back width and height.
TEST_F(KindDialogTest, TheSubpageReferencesSizeIsNeverTypedAndItsJoinHasNoReservedChoice) {
  Use("RULE-SINGLE");
  ASSERT_NE(MakeProject("RULE-SINGLE"), nullptr);
  CDrawObj* reference = Add(10);
  ASSERT_NE(reference, nullptr);
  std::unique_ptr<CObjectPropDialog> dialog = Open(*reference, "Subpage Reference Properties");
  CDlgPosition& position = *dialog->GetPositionDialog();
  // Reads the boxes afresh at each call, in the order top, left, width, height, so the same lambda
  // serves before and after each click on the lock.
  auto boxes = [&] {
    return std::vector<BOOL>{position.IsBoxEnabled(controls::kTop), position.IsBoxEnabled(controls::kLeft),
                             position.IsBoxEnabled(controls::kWidth), position.IsBoxEnabled(controls::kHeight)};
  };
  EXPECT_EQ(boxes(), (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE}));
  position.OnLockClicked();  // locked: nothing typed
  EXPECT_EQ(boxes(), (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
  position.OnLockClicked();  // unlocked: still no size
  EXPECT_EQ(boxes(), (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE}));
  // GetJoinDialog returns a more general type; the radio flag is reached through CDlgJoin.
  auto* join = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
  ASSERT_NE(join, nullptr);
  EXPECT_FALSE(join->GetControls().radiosShown);
  EXPECT_EQ(join->GetJoinKind(), CJoinPicker::kDigital);
}

// Checks the way from member to label and back. Loading is checked for all four joins, storing by
// changing a single one and looking at its neighbours.
TEST_F(KindDialogTest, EachVideoWindowJoinShowsUnderItsOwnLabelAndGoesIntoItsOwnMember) {
  Use("RULE-SINGLE-VIDEO");
  ASSERT_NE(MakeProject("RULE-SINGLE-VIDEO"), nullptr);
  auto* video = dynamic_cast<CVideoWindowBase*>(Add(23));
  ASSERT_NE(video, nullptr);
  // Four different values in label order let the loop expect 11 + which, so 13 must appear under
  // the Width label at index 2. They are set before Open because Open loads them.
  video->m_nLeftJoin = 11;
  video->m_nTopJoin = 12;
  video->m_nWidthJoin = 13;
  video->m_nHeightJoin = 14;
  std::unique_ptr<CObjectPropDialog> dialog = Open(*video, "Video Properties");
  auto& typed = dynamic_cast<CVideoPropDialog&>(*dialog);
  EXPECT_EQ(typed.GetWindowJoinLabels(), CVideoPropDialog::WindowJoinLabels::kTouch);
  const char* labels[4] = {"Analog Touch Join - Left", "Analog Touch Join - Top", "Analog Touch Join - Width",
                           "Analog Touch Join - Height"};
  // The list is taken once; choosing a category changes which sub-dialog is shown, while the
  // pointers stay good as long as the dialog lives.
  std::vector<CSubDialog*> subs = dialog->GetSubDialogs();
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(labels[which]);
    Choose(*dialog, labels[which]);
    // Collecting the join of every shown join sub-dialog checks two things at once: that exactly
    // one is shown and that it holds the right number.
    std::vector<int> held;
    for (CSubDialog* sub : subs)
      if (sub->IsShown())
        if (auto* join = dynamic_cast<CJoinSubDialog*>(sub)) held.push_back(join->GetJoin());
    EXPECT_EQ(held, std::vector<int>{11 + which});
  }
  // Only Width is changed, to 40, so the store must turn 11, 12, 13, 14 into 11, 12, 40, 14. A
  // mixed-up member would show as 40 in another place.
  Choose(*dialog, "Analog Touch Join - Width");
  for (CSubDialog* sub : subs)
    if (auto* join = dynamic_cast<CJoinSubDialog*>(sub); join && sub->IsShown()) join->SetJoin(40);
  dialog->StoreToObject();
  EXPECT_EQ(std::vector<int>({video->m_nLeftJoin, video->m_nTopJoin, video->m_nWidthJoin, video->m_nHeightJoin}),
            std::vector<int>({11, 12, 40, 14}));
}

TEST_F(KindDialogTest, TheAnimationsPressJoinIsTakenOnlyWhenOkClosesTheDialog) {
  Use("RULE-SINGLE-FULL");
  ASSERT_NE(MakeProject("RULE-SINGLE-FULL"), nullptr);
  auto* animation = dynamic_cast<CAnimatedObject*>(Add(25));
  ASSERT_NE(animation, nullptr);
  animation->m_nTouchDigitalJoin = 5;
  std::unique_ptr<CObjectPropDialog> dialog = Open(*animation, "Animation Properties");
  Choose(*dialog, "Digital Press Join");
  CJoinSubDialog* press = nullptr;
  // A shown sub-dialog of another type would leave press null, which the assertion after the loop
  // reports.
  for (CSubDialog* sub : dialog->GetSubDialogs())
    if (sub->IsShown()) press = dynamic_cast<CJoinSubDialog*>(sub);
  ASSERT_NE(press, nullptr);
  // The press join has its own sub-dialog beside the one GetJoinDialog returns, so code that
  // handles only GetJoinDialog misses it.
  EXPECT_NE(press, dialog->GetJoinDialog());
  EXPECT_EQ(press->GetJoin(), 5);
  EXPECT_EQ(press->GetJoinKind(), CJoinPicker::kDigital);
  press->SetJoin(9);
  // Applying keeps the member at 5 although the sub-dialog already holds 9. Only OnOK followed by
  // StoreToObject, the pair a closing window runs, carries the 9 over.
  dialog->ApplyChanges(0);
  EXPECT_EQ(animation->m_nTouchDigitalJoin, 5);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(animation->m_nTouchDigitalJoin, 9);
}

TEST_F(KindDialogTest, APageImageAnimationKeepsOnlyItsFramesAndItsAnalogJoin) {
  Use("RULE-SINGLE-FULL");
  ASSERT_NE(MakeProject("RULE-SINGLE-FULL"), nullptr);
  auto* animation = dynamic_cast<CAnimatedObject*>(Add(25));
  ASSERT_NE(animation, nullptr);
  // Set before Open, because the flag decides which categories and pages the dialog is made with.
  animation->m_bPageImage = 1;
  std::unique_ptr<CObjectPropDialog> dialog = Open(*animation, "Page Image Properties");
  EXPECT_EQ(Categories(*dialog), (std::vector<std::string>{"Analog Join", "Anchor", "Editor Data"}));
  // Such an animation has no name or position sub-dialog at all, so callers of these getters have
  // to allow for null.
  EXPECT_EQ(dialog->GetNameDialog(), nullptr);
  EXPECT_EQ(dialog->GetPositionDialog(), nullptr);
  // Its frames are chosen on its graphic page, its only page.
  EXPECT_NE(dynamic_cast<CAnimationGraphicPage*>(dialog->GetSheet().FindPage(SheetSlot::kGraphic)), nullptr);
  EXPECT_EQ(dialog->GetSheet().FindPage(SheetSlot::kAnimationLogic), nullptr);
}

TEST_F(KindDialogTest, TheSoundDialogShowsTheSoundsFormatAndHasNoStatesOrPosition) {
  Use("RULE-SINGLE");
  ASSERT_NE(MakeProject("RULE-SINGLE"), nullptr);
  const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
  // Made by hand, since the sound needs a file name and wave data that Add does not take.
  auto* sound = new CSoundObj("chime.wav", wave.data(), wave.size());
  sound->SetPageItem(page);
  ASSERT_EQ(page->AddObject(sound), 1);
  std::unique_ptr<CObjectPropDialog> dialog = Open(*sound, "Sound Properties");
  EXPECT_EQ(dialog->GetPositionDialog(), nullptr);
  EXPECT_EQ(dialog->GetTemplateSelector(), 5);
  // Its template has no Theme button.
  EXPECT_FALSE(dynamic_cast<CObjectMonoPropDialog&>(*dialog).IsThemeButtonShown());
  ASSERT_NE(dialog->GetSoundDialog(), nullptr);
  Choose(*dialog, "Sound");
  // A reference into the sound sub-dialog, good only while the dialog lives. The expected texts
  // describe the wave MakeDemoWave returns and have to change with it.
  const CDlgSound::Texts& texts = dialog->GetSoundDialog()->GetTexts();
  EXPECT_STREQ(texts.format.GetString(), "PCM");
  EXPECT_STREQ(texts.sampleRate.GetString(), "11025 Hz");
  EXPECT_STREQ(texts.bitsChannels.GetString(), "8 bit, mono");
  EXPECT_STREQ(texts.size.GetString(), "1146 bytes");
}

TEST_F(KindDialogTest, OnlyTheSliderCarriesItsSpringReturn) {
  Use("RULE-SINGLE");
  ASSERT_NE(MakeProject("RULE-SINGLE"), nullptr);
  auto* slider = dynamic_cast<CPanelSlider*>(Add(17));
  ASSERT_NE(slider, nullptr);
  std::unique_ptr<CObjectPropDialog> dialog = Open(*slider, "Slider Properties");
  ASSERT_NE(dialog->GetSpringReturnDialog(), nullptr);
  // The starting value is read from the object, so the test holds for either default: one click
  // must turn 0 into 1 or 1 into 0.
  const int before = slider->m_bSpringReturned;
  Choose(*dialog, "Spring Return");
  dialog->GetSpringReturnDialog()->OnClicked();
  dialog->StoreToObject();
  EXPECT_EQ(slider->m_bSpringReturned, before ? 0 : 1);

  CDrawObj* gauge = Add(18);
  ASSERT_NE(gauge, nullptr);
  // The dialog is a temporary that ends with this statement; the pointer is only compared with
  // null and not kept.
  EXPECT_EQ(Open(*gauge, "Gauge Properties")->GetSpringReturnDialog(), nullptr);
}

}  // namespace

namespace {

// The reference's navigation dialog as a test answers it: each opening
// takes the next of the given names (and exits), or Cancel when none is
// left.
class NavigationAnswers {
 public:
  // Handed to the project's owner for the life of the answers.
  NavigationAnswers(qv::objects::ObjectDialogServices& dialogs, std::vector<CString> names)
      : m_dialogs(dialogs), m_names(std::move(names)) {
    // The lambda captures this, so the object must stay where it was made while the services can
    // still call it.
    m_dialogs.subpageNavigation = [this](qv::objects::SubpageNavigationValues& values, CSubObject&, HWND) {
      // Recorded before the answer is chosen, so an opening that ends in Cancel is counted as
      // well.
      shownNames.push_back(values.name.GetString());
      // Cancel after the last name ends a caller that keeps reopening the dialog on refused names;
      // otherwise such a loop would have no end.
      if (m_next == m_names.size()) return IDCANCEL;
      values.name = m_names[m_next++];
      values.targets = {"Exit 2", "(None)"};
      return IDOK;
    };
  }
  // Empties the hook instead of putting an earlier one back. When two of these live in one scope,
  // the newer one's answers are in force, and once it is destroyed neither answers.
  ~NavigationAnswers() { m_dialogs.subpageNavigation = {}; }
  std::vector<std::string> shownNames;

 private:
  qv::objects::ObjectDialogServices& m_dialogs;
  std::vector<CString> m_names;
  size_t m_next = 0;
};

// Feeds three names to one edit: the first two are refused with a message each and the third is
// taken, so the dialog opens three times in all.
TEST_F(KindDialogTest, TheReferencesNavigationRefusesANameInUseOrWithAColonThenTakesTheDialogsValues) {
  Use("RULE-NAV1");
  ASSERT_NE(MakeProject("RULE-NAV1"), nullptr);
  CDrawObj* taken = Add(20);
  ASSERT_NE(taken, nullptr);
  taken->StoreNavigationName("Taken");
  auto* reference = dynamic_cast<CSubObject*>(Add(10));
  ASSERT_NE(reference, nullptr);
  reference->StoreNavigationName("Pad");
  std::unique_ptr<CObjectPropDialog> dialog = Open(*reference, "Subpage Reference Properties");
  EXPECT_EQ(Categories(*dialog), (std::vector<std::string>{"Description", "Digital Feedback Join", "Navigation",
                                                           "Object Name", "Position and Size", "Template Data"}));
  Choose(*dialog, "Navigation");
  auto* navigation = dynamic_cast<CDlgNavigationEdit*>(dialog->GetNavigationDialog());
  ASSERT_NE(navigation, nullptr);
  ASSERT_TRUE(navigation->IsShown());
  // "TAKEN" is another object's name (letter case aside), "Pad:1" has a
  // colon; each refusal opens the dialog again over the held values.
  NavigationAnswers answers(context.objectDialogs, {"TAKEN", "Pad:1", "Keys"});
  navigation->OnEditProperties();
  EXPECT_EQ(messages, (std::vector<std::string>{CDlgNavigationEdit::kNameUsedText, CDlgNavigationEdit::kColonText}));
  // Each opening starts from the name still held, "Pad", and not from the text that was just
  // refused.
  EXPECT_EQ(answers.shownNames, (std::vector<std::string>{"Pad", "Pad", "Pad"}));
  // Taken and applied at once.
  EXPECT_STREQ(reference->GetNavigationName().GetString(), "Keys");
  // The two exits are the targets the answering dialog handed back; the count is asserted because
  // the next check indexes the array.
  ASSERT_EQ(reference->m_exits.GetSize(), 2);
  EXPECT_STREQ(reference->m_exits[0].GetString(), "Exit 2");
  // A rename that changes only the letter case is not checked.
  NavigationAnswers again(context.objectDialogs, {"KEYS"});
  // The name goes from "Keys" to "KEYS" and the message count stays at the two from the first
  // edit.
  navigation->OnEditProperties();
  EXPECT_STREQ(reference->GetNavigationName().GetString(), "KEYS");
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(KindDialogTest, WithoutPadNavigationTheReferenceHasNoNavigationCategory) {
  Use("RULE-SINGLE");
  ASSERT_NE(MakeProject("RULE-SINGLE"), nullptr);
  CDrawObj* reference = Add(10);
  ASSERT_NE(reference, nullptr);
  std::unique_ptr<CObjectPropDialog> dialog = Open(*reference);
  // Code that asks for the navigation sub-dialog has to allow for null: whether it exists depends
  // on the panel, as the same kind has one on RULE-NAV1.
  EXPECT_EQ(dialog->GetNavigationDialog(), nullptr);
  EXPECT_EQ(dialog->FindCategory("Navigation"), -1);
}

}  // namespace

namespace {

// Runs the whole way through ShowPropertiesDialog, with hooks standing in for the two windows, and
// checks a second object that was never opened.
TEST_F(KindDialogTest, RenamingAReferenceInItsDialogRenamesTheTargetsThatLeadIntoIt) {
  Use("RULE-NAV1");
  ASSERT_NE(MakeProject("RULE-NAV1"), nullptr);
  auto* button = dynamic_cast<CPanelPushButton*>(Add(20));
  ASSERT_NE(button, nullptr);
  // The part before the colon is the reference's name, the part after it the place inside. The
  // rename must turn "Pad:K1" into "Keys:K1" and keep "K1".
  button->m_strNavTarget[0] = "Pad:K1";
  auto* reference = dynamic_cast<CSubObject*>(Add(10, 200, 60, 300, 110));
  ASSERT_NE(reference, nullptr);
  reference->StoreNavigationName("Pad");
  // The dialog as its window runs it: Navigation chosen, renamed, OK.
  NavigationAnswers answers(context.objectDialogs, {"Keys"});
  // Installed in the project's context so that ShowPropertiesDialog calls it in place of a window.
  // It returns IDOK only after OnOK agreed and the values were stored.
  context.objectDialogs.propertyDialog = [this](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    std::unique_ptr<CObjectPropDialog> dialog = Open(object, run.title.GetString());
    Choose(*dialog, "Navigation");
    dynamic_cast<CDlgNavigationEdit&>(*dialog->GetNavigationDialog()).OnEditProperties();
    if (!dialog->OnOK()) return IDCANCEL;
    dialog->StoreToObject();
    return IDOK;
  };
  EXPECT_EQ(reference->ShowPropertiesDialog(nullptr), 1);
  EXPECT_STREQ(reference->GetNavigationName().GetString(), "Keys");
  EXPECT_STREQ(button->m_strNavTarget[0].GetString(), "Keys:K1");
}

}  // namespace
