// The single-state dialogs of buttons, legends and video windows on a
// panel of one state per object: what the designer edits in the state
// shown reaches the other state where both keep it alike, and stays the
// shown state's own where they do not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/styledlg.h"
#include "qvobjdialogs/textalign.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjdialogs/twostates.h"

namespace {

using namespace qv::objdialogs;

// Opens the property dialog of a newly added object, edits it through its pages as a user would,
// stores it and then compares the object's two states. Open or OpenOn has to run first, since the
// Text and Appearance helpers reach their pages through the shared dialog member. Expectations are
// mostly put in terms of Shown and Other, which follow the object's m_bShowsActive, so one test
// body can run with either state on view. A derived fixture replaces the project with panels from
// a rules' database for the legend's cursor join.
constexpr int kButtonClass = 20;
constexpr int kLegendClass = 11;
constexpr int kVideoClass = 23;

class TwoStatesTest : public objdialogstest::ProjectTest {
 protected:
  // Later expectations depend on panel code 1, so the code is checked here. A fatal failure in
  // SetUp makes gtest skip the test body, and no test runs on a panel of another code.
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_NE(MakeProject("TPS-100"), nullptr);
    ASSERT_EQ(pnlGetPanelCode(), 1);
  }
  void TearDown() override {
    // The dialog was created on an object of the project and holds a pointer to host, so it goes
    // first, while both still exist.
    dialog.reset();
    ProjectTest::TearDown();
  }
  // The object's single-state dialog as its window opens it, on the state
  // given.
  CDrawObj* Open(int classId, BOOL showActive) {
    // Tests that loop call this more than once. Dropping the last dialog before the next object is
    // added keeps two dialogs from being alive together.
    dialog.reset();
    CDrawObj* object = Add(classId);
    if (!object) return nullptr;
    // Set before the dialog is created and loaded, so that the first load already sees which state
    // is on view.
    object->m_bShowsActive = showActive;
    OpenOn(*object);
    return object;
  }
  // Has to stay a void function, because gtest's ASSERT macros leave by a plain return. Tests that
  // need particular values in the states call Add, fill the states and then call this directly, so
  // that the load finds them.
  void OpenOn(CDrawObj& object) {
    dialog = CreateObjectPropDialog(object, "Properties", pnlGetPanelCode(), false);
    ASSERT_NE(dialog, nullptr);
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    // The sub-dialogs are initialised after the object is loaded, and the dialog itself comes
    // last.
    for (CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
    dialog->OnInitDialog();
  }
  // The lookup can come back without a page, so tests check the pointer before they first rely on
  // it. The dialog itself must already be open.
  CObjectTextPage* Text() { return TextPageOf(dialog->GetSheet()); }
  CObjectAppearancePage* Appearance() { return AppearancePageOf(dialog->GetSheet()); }
  // Reads m_bShowsActive at the time of the call, so the answer changes if the object is switched
  // to its other state between two calls.
  static CDrawObjPropState* Shown(CDrawObj& object) {
    return object.m_bShowsActive ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
  }
  static CDrawObjPropState* Other(CDrawObj& object) {
    return object.m_bShowsActive ? object.GetInactivePropState(-1) : object.GetActivePropState(-1);
  }

  std::unique_ptr<CObjectPropDialog> dialog;
  // The dialog keeps the address of this member. Members are destroyed in reverse order, host
  // before dialog, which is why TearDown resets the dialog explicitly.
  objdialogstest::RecordingHost host;
};

TEST_F(TwoStatesTest, AButtonsTextAndFrameWidthGoIntoBothStatesItsColoursStayTheShownStates) {
  for (BOOL showActive : {FALSE, TRUE}) {
    SCOPED_TRACE(showActive ? "active shown" : "inactive shown");
    CDrawObj* button = Open(kButtonClass, showActive);
    ASSERT_NE(button, nullptr);
    ASSERT_STREQ(dialog->GetDialogClassName(), "CButtonPropDialog");
    ASSERT_NE(Text(), nullptr);
    ASSERT_NE(Appearance(), nullptr);
    ASSERT_NE(dialog->GetStyleDialog(), nullptr);
    // Style 0 carries neither the face nor the frame colour across, as the next test shows, so the
    // other state's colours can be expected to stay.
    dialog->GetStyleDialog()->SetStyle(0);
    // Taken before the store, as the values the other state must still have after it.
    const COLORREF otherFace = Other(*button)->GetFaceColor();
    const COLORREF otherText = Other(*button)->GetTextColor();
    Text()->SetText("Lobby");
    Appearance()->GetFrameDlg().SetThickness(3);
    // The last argument is the colour's kind, which the state keeps as its colour flag. Kind 0 is
    // stored here with the plain RGB value.
    Appearance()->SetColour(kFaceSlot, RGB(1, 2, 3), 0);
    Appearance()->SetColour(kTextSlot, RGB(4, 5, 6), 0);
    dialog->StoreToObject();
    for (CDrawObjPropState* state : {Shown(*button), Other(*button)}) {
      EXPECT_STREQ(state->GetText().GetString(), "Lobby");
      EXPECT_EQ(state->GetFrameWidth(), 3);
    }
    EXPECT_EQ(Shown(*button)->GetFaceColor(), RGB(1, 2, 3));
    EXPECT_EQ(Shown(*button)->GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(Other(*button)->GetFaceColor(), otherFace);
    EXPECT_EQ(Other(*button)->GetTextColor(), otherText);
  }
}

TEST_F(TwoStatesTest, TheButtonsStyleCarriesTheFaceOrTheFrameColourIntoTheOtherState) {
  struct Case {
    int style;
    bool faceFollows, frameFollows;
  };
  // Style 1 takes the face across and styles 2 and 3 the frame. With style 1 the other state's
  // face goes from 9,9,9 to 10,20,30 while its frame stays 8,8,8; with style 2 the face stays and
  // the frame becomes 40,50,60.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, false, true}}) {
    SCOPED_TRACE(c.style);
    CDrawObj* button = Open(kButtonClass, FALSE);
    ASSERT_NE(button, nullptr);
    CDrawObjPropState* other = Other(*button);
    // Marker colours that differ from what the page stores, so a colour that followed and one that
    // was left alone cannot be confused.
    other->SetFaceColor(RGB(9, 9, 9));
    other->SetFrameColor(RGB(8, 8, 8));
    dialog->GetStyleDialog()->SetStyle(c.style);
    Appearance()->SetColour(kFaceSlot, RGB(10, 20, 30), 0);
    Appearance()->SetColour(kFrameSlot, RGB(40, 50, 60), 0);
    dialog->StoreToObject();
    EXPECT_EQ(other->GetFaceColor(), c.faceFollows ? RGB(10, 20, 30) : RGB(9, 9, 9));
    EXPECT_EQ(other->GetFrameColor(), c.frameFollows ? RGB(40, 50, 60) : RGB(8, 8, 8));
  }
}

TEST_F(TwoStatesTest, ATransparentFaceIsBothStatesOrNeithers) {
  CDrawObj* button = Open(kButtonClass, FALSE);
  ASSERT_NE(button, nullptr);
  // Under style 0 the face colour itself is not shared, so a flag that reaches the other state got
  // there by the transparency rule and not by the style.
  dialog->GetStyleDialog()->SetStyle(0);
  Appearance()->SetColour(kFaceSlot, RGB(0, 0, 0), 2);
  dialog->StoreToObject();
  EXPECT_EQ(Shown(*button)->GetFaceColorFlag(), 2);
  EXPECT_EQ(Other(*button)->GetFaceColorFlag(), 2);
  // Leaving transparency has to cross over as well: the other state's flag goes from 2 back to 0.
  Appearance()->SetColour(kFaceSlot, RGB(0, 0, 0), 0);
  dialog->StoreToObject();
  EXPECT_EQ(Other(*button)->GetFaceColorFlag(), 0);
}

TEST_F(TwoStatesTest, AButtonShowingItsActiveStateShowsTheTextBothStatesKeep) {
  CDrawObj* button = Add(kButtonClass);
  ASSERT_NE(button, nullptr);
  // The inactive state is the one the dialog reads a button's text and frame width from, even with
  // the active state on view. The active state's "Other" must therefore not appear.
  button->GetInactivePropState(-1)->SetText("Hall");
  button->GetInactivePropState(-1)->SetFrameWidth(2);
  button->GetActivePropState(-1)->SetText("Other");
  button->m_bShowsActive = 1;
  OpenOn(*button);
  EXPECT_STREQ(Text()->GetText().GetString(), "Hall");
  EXPECT_EQ(Appearance()->GetFrameDlg().GetThickness(), 2);
  // OK without a change makes both states say it.
  dialog->StoreToObject();
  EXPECT_STREQ(button->GetActivePropState(-1)->GetText().GetString(), "Hall");
}

// Each value the dialog shows of a button showing its active state is the
// inactive state's own field: the two states are given different values,
// and each field a value of its own, so a field read from the other state
// or through another field's accessor shows in the wrong box. (A panel of
// one state per object keeps no fringe for a button's text.)
TEST_F(TwoStatesTest, AButtonShowingItsActiveStateShowsEachOfTheInactiveStatesFieldsInItsOwnBox) {
  CDrawObj* button = Add(kButtonClass);
  ASSERT_NE(button, nullptr);
  struct Values {
    const char* text;
    int textSector, frameWidth, graphicSector, fontHeight;
  };
  // No number occurs twice in the two sets, so a wrong value names its source: a frame width box
  // showing 2 read the inactive graphic sector, and one showing 1 read the active state's width.
  const Values inactive{"Hall", 6, 4, 2, 31};
  const Values active{"Other", 8, 1, 5, 17};
  for (const auto& [state, v] :
       {std::pair{button->GetInactivePropState(-1), inactive}, std::pair{button->GetActivePropState(-1), active}}) {
    ASSERT_NE(state, nullptr);
    state->SetText(v.text);
    state->SetTextSector(v.textSector);
    state->SetFrameWidth(v.frameWidth);
    state->SetGraphicSector(v.graphicSector);
    // Works on a copy of the state's font, so that the height is the one field changed and the
    // rest of the font stays as it was.
    LOGFONTA font = *state->GetFont();
    font.lfHeight = v.fontHeight;
    state->SetFont(&font);
  }
  button->m_bShowsActive = 1;
  OpenOn(*button);
  ASSERT_NE(Text(), nullptr);
  ASSERT_NE(Text()->GetAlignDlg(), nullptr);
  ASSERT_NE(Appearance(), nullptr);
  // A dynamic_cast of a null pointer gives null, so the check below covers both a missing page and
  // a page of another type.
  auto* graphic = dynamic_cast<CObjectGraphicPage*>(dialog->GetSheet().FindPage(SheetSlot::kGraphic));
  ASSERT_NE(graphic, nullptr);
  ASSERT_NE(graphic->GetAlignPanel(), nullptr);
  // The initialisers call through the page and panel pointers, so the table has to come after the
  // checks above.
  const struct {
    const char* field;
    int shown, expected;
  } cases[] = {
      {"text sector", Text()->GetAlignDlg()->GetAlignment(), inactive.textSector},
      {"frame width", Appearance()->GetFrameDlg().GetThickness(), inactive.frameWidth},
      {"graphic sector", graphic->GetAlignPanel()->GetPosition(), inactive.graphicSector},
      {"font height", static_cast<int>(Text()->GetLogFont().lfHeight), inactive.fontHeight},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.field;
  EXPECT_STREQ(Text()->GetText().GetString(), inactive.text);
}

TEST_F(TwoStatesTest, OnOkAButtonStateWithoutAPictureTakesTheOthersPictureAndColours) {
  CDrawObj* button = Open(kButtonClass, FALSE);
  ASSERT_NE(button, nullptr);
  auto* graphic = dynamic_cast<CObjectGraphicPage*>(dialog->GetSheet().FindPage(SheetSlot::kGraphic));
  ASSERT_NE(graphic, nullptr);
  const std::string lamp = graphicpagetest::WritePicture(dir.file("lamp.png"), 6, 4, {255, 0, 0, 255});
  graphic->SetImageFile(lamp.c_str());
  // While the dialog is open only the shown state shows it.
  dialog->StoreToObject();
  // The page was given a full path, but the state keeps the bare file name.
  EXPECT_STREQ(Shown(*button)->GetImageName().GetString(), "lamp.png");
  EXPECT_TRUE(Other(*button)->GetImageName().IsEmpty());
  // OnOK is the step that fills the state without a picture. The plain store above left the other
  // state's image name empty.
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_STREQ(Other(*button)->GetImageName().GetString(), "lamp.png");
  EXPECT_EQ(Other(*button)->GetResourceItem(), Shown(*button)->GetResourceItem());
  // Two null items would also compare equal, so the line above proves nothing without this check.
  EXPECT_NE(Other(*button)->GetResourceItem(), nullptr);
  EXPECT_EQ(Other(*button)->GetForeColor(), Shown(*button)->GetForeColor());
  EXPECT_EQ(Other(*button)->GetBackColor(), Shown(*button)->GetBackColor());
}

// A legend's text has the active state as its source, where a button's has the inactive one. The
// store writes "On air" over the inactive "Off" even though the text page is greyed at that
// moment.
TEST_F(TwoStatesTest, ALegendKeepsOneTextInTheActiveStateAndItsFrameAndColoursInBoth) {
  CDrawObj* legend = Add(kLegendClass);
  ASSERT_NE(legend, nullptr);
  legend->GetActivePropState(-1)->SetText("On air");
  legend->GetInactivePropState(-1)->SetText("Off");
  legend->GetInactivePropState(-1)->SetFaceColor(RGB(7, 7, 7));
  OpenOn(*legend);
  ASSERT_STREQ(dialog->GetDialogClassName(), "CLegendPropDialog");
  ASSERT_NE(Text(), nullptr);
  // The inactive state shown: the text page holds the active state's text
  // and is greyed.
  EXPECT_STREQ(Text()->GetText().GetString(), "On air");
  EXPECT_FALSE(Text()->Control(CObjectTextPage::kFont).enabled);
  // The face shown comes from the inactive state while the text comes from the active one, so a
  // single page view mixes both states.
  EXPECT_EQ(Appearance()->GetColour(kFaceSlot), RGB(7, 7, 7));
  Appearance()->SetColour(kFaceSlot, RGB(70, 80, 90), 0);
  Appearance()->SetColour(kTextSlot, RGB(1, 1, 1), 0);
  Appearance()->GetFrameDlg().SetThickness(4);
  dialog->StoreToObject();
  for (CDrawObjPropState* state : {legend->GetInactivePropState(-1), legend->GetActivePropState(-1)}) {
    EXPECT_STREQ(state->GetText().GetString(), "On air");
    EXPECT_EQ(state->GetFaceColor(), RGB(70, 80, 90));
    EXPECT_EQ(state->GetTextColor(), RGB(1, 1, 1));
    EXPECT_EQ(state->GetFrameWidth(), 4);
  }
  // The active state shown: the text can be edited.
  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  EXPECT_TRUE(Text()->Control(CObjectTextPage::kFont).enabled);
}

TEST_F(TwoStatesTest, ALegendShowsItsInactiveFrameAndFaceAndItsActiveTextColourEachFromItsOwnMember) {
  for (BOOL showActive : {FALSE, TRUE}) {
    SCOPED_TRACE(showActive ? "active shown" : "inactive shown");
    dialog.reset();
    CDrawObj* legend = Add(kLegendClass);
    ASSERT_NE(legend, nullptr);
    legend->m_bShowsActive = showActive;
    CDrawObjPropState* inactive = legend->GetInactivePropState(-1);
    CDrawObjPropState* active = legend->GetActivePropState(-1);
    // Each field its own value, the state the page does not show another.
    inactive->SetFrameWidth(5);
    inactive->SetFaceColor(RGB(10, 11, 12));
    // The kinds expected on the page are 1, 2 and 3 for face, frame and text, and the fields that
    // must not be read hold 0. A kind taken from the wrong state or slot therefore shows up even
    // where the colour is right.
    inactive->SetFaceColorFlag(1);
    inactive->SetFrameColor(RGB(20, 21, 22));
    inactive->SetFrameColorFlag(2);
    inactive->SetTextColor(RGB(90, 91, 92));
    inactive->SetTextColorFlag(0);
    active->SetFrameWidth(2);
    active->SetFaceColor(RGB(40, 41, 42));
    active->SetFaceColorFlag(0);
    active->SetFrameColor(RGB(50, 51, 52));
    active->SetFrameColorFlag(0);
    active->SetTextColor(RGB(30, 31, 32));
    active->SetTextColorFlag(3);
    OpenOn(*legend);
    ASSERT_STREQ(dialog->GetDialogClassName(), "CLegendPropDialog");
    ASSERT_NE(Appearance(), nullptr);
    struct Slot {
      const char* what;
      int slot;
      COLORREF colour;
      WORD kind;
    };
    // The same three expectations hold for both values of showActive: face and frame come from the
    // inactive state and the text colour from the active one.
    for (const Slot& s : {Slot{"face", kFaceSlot, RGB(10, 11, 12), 1}, Slot{"frame", kFrameSlot, RGB(20, 21, 22), 2},
                          Slot{"text", kTextSlot, RGB(30, 31, 32), 3}}) {
      SCOPED_TRACE(s.what);
      EXPECT_EQ(Appearance()->GetColour(s.slot), s.colour);
      EXPECT_EQ(Appearance()->GetKind(s.slot), s.kind);
    }
    EXPECT_EQ(Appearance()->GetFrameDlg().GetThickness(), 5);
  }
}

TEST_F(TwoStatesTest, AButtonsCompressOptionIsBothStatesWhicheverIsShown) {
  for (BOOL showActive : {FALSE, TRUE}) {
    SCOPED_TRACE(showActive ? "active shown" : "inactive shown");
    CDrawObj* button = Open(kButtonClass, showActive);
    ASSERT_NE(button, nullptr);
    auto* graphic = dynamic_cast<CObjectGraphicPage*>(dialog->GetSheet().FindPage(SheetSlot::kGraphic));
    ASSERT_NE(graphic, nullptr);
    // The other state has to start uncompressed, or finding it compressed after the store would
    // prove nothing.
    ASSERT_FALSE(Other(*button)->IsCompressed());
    graphic->SetCompress(1);
    dialog->StoreToObject();
    EXPECT_TRUE(Shown(*button)->IsCompressed());
    EXPECT_TRUE(Other(*button)->IsCompressed());
    // Clearing the option must reach both states too, so the store has to copy the value and not
    // merely switch it on.
    graphic->SetCompress(0);
    dialog->StoreToObject();
    EXPECT_FALSE(Shown(*button)->IsCompressed());
    EXPECT_FALSE(Other(*button)->IsCompressed());
  }
}

// A code-1 panel of the rules' database whose legends have a cursor join,
// with or without the indirect text beside it.
class LegendCursorJoinTest : public TwoStatesTest {
 protected:
  // Calls ProjectTest's SetUp directly and passes over the one in TwoStatesTest, which would make
  // the TPS-100 project. The database is opened here, and each case then makes its own project
  // from it.
  void SetUp() override {
    objdialogstest::ProjectTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  }
};

TEST_F(LegendCursorJoinTest, TheCursorJoinIsTheActiveStatesAloneAndOnlyBesideTheIndirectText) {
  struct Case {
    const char* panel;
    BOOL showActive;
    int typed;  // 0: the page left as it opened
    int inactive, active;
  };
  // The states start with joins 11 and 22. With the active state shown, typing 33 gives 33 on the
  // panel that has the indirect text and leaves 22 on the one without. The inactive 11 survives in
  // all four cases.
  const Case cases[] = {
      // The inactive state shown: its cursor join is not the page's.
      {"RULE-SINGLE-CURSOR", FALSE, 0, 11, 22},
      {"RULE-SINGLE-CURSOR", TRUE, 33, 11, 33},
      // Without the indirect text the page gives no cursor join.
      {"RULE-SINGLE-CURSOR-ONLY", FALSE, 0, 11, 22},
      {"RULE-SINGLE-CURSOR-ONLY", TRUE, 33, 11, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.showActive ? " active shown" : " inactive shown"));
    // Each case makes a new project, so the dialog on the old project's legend goes first.
    dialog.reset();
    ASSERT_NE(MakeProject(c.panel), nullptr);
    ASSERT_EQ(pnlGetPanelCode(), 1);
    CDrawObj* legend = Add(kLegendClass);
    ASSERT_NE(legend, nullptr);
    legend->GetInactivePropState(-1)->SetSecondStateOption(11);
    legend->GetActivePropState(-1)->SetSecondStateOption(22);
    legend->m_bShowsActive = c.showActive;
    OpenOn(*legend);
    ASSERT_STREQ(dialog->GetDialogClassName(), "CLegendPropDialog");
    ASSERT_NE(Text(), nullptr);
    // The page's window keeps the sections the panel offers.
    Text()->OnInitDialog();
    ASSERT_NE(Text()->GetCursorJoinDlg(), nullptr);
    // Compares two truth values, so it fails both when the indirect section is missing where it
    // belongs and when it appears on the cursor-only panel.
    ASSERT_EQ(Text()->GetIndirectDlg() != nullptr, std::string(c.panel) == "RULE-SINGLE-CURSOR");
    // The page holds the active state's join whichever state is shown.
    EXPECT_EQ(Text()->GetCursorJoinDlg()->GetJoin(), 22);
    if (c.typed) Text()->GetCursorJoinDlg()->SetJoin(c.typed);
    dialog->StoreToObject();
    EXPECT_EQ(legend->GetInactivePropState(-1)->GetSecondStateOption(), c.inactive);
    EXPECT_EQ(legend->GetActivePropState(-1)->GetSecondStateOption(), c.active);
  }
}

TEST_F(TwoStatesTest, AVideoWindowsFrameGoesIntoBothStates) {
  CDrawObj* video = Open(kVideoClass, FALSE);
  ASSERT_NE(video, nullptr);
  ASSERT_STREQ(dialog->GetDialogClassName(), "CVideoPropDialog");
  ASSERT_NE(Appearance(), nullptr);
  const COLORREF otherFace = Other(*video)->GetFaceColor();
  // The frame colour crosses over without a style being chosen, unlike a button's, where styles 2
  // and 3 carry it.
  Appearance()->SetColour(kFrameSlot, RGB(3, 6, 9), 0);
  Appearance()->SetColour(kFaceSlot, RGB(2, 4, 8), 0);
  Appearance()->GetFrameDlg().SetThickness(2);
  dialog->StoreToObject();
  EXPECT_EQ(Other(*video)->GetFrameColor(), RGB(3, 6, 9));
  EXPECT_EQ(Other(*video)->GetFrameWidth(), 2);
  // On panel code 1 the face stays the shown state's.
  EXPECT_EQ(Other(*video)->GetFaceColor(), otherFace);
}

}  // namespace
