// The "Text" page and its editors without their windows: the scrolling
// values packed by the panel's horizontal scrolling level, the property
// list sorted with its remembered entry, the names of the alignment's
// places, the offset's checks, the protected joins refused at OK with
// their message (silently for the configuration tool), and the transfer
// to and from the edited state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objdialogs_test_support.h"
#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/prjdata.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/linepage.h"
#include "qvobjdialogs/percentpage.h"
#include "qvobjects/border.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/textpage.h"
#include "qvsettings/profile.h"
#include "recording_combo.h"

namespace {

using namespace qv::objdialogs;

constexpr int kText = 5, kBorder = 2;

// The window as a test answers it: recording join boxes by name.
class RecordingTextHost : public ITextPageHost, public IJoinPickerOwner {
 public:
  std::optional<LOGFONTA> PickFont(const LOGFONTA&, bool) override { return font; }
  std::optional<COLORREF> PickColour(COLORREF) override { return colour; }
  // The first request for a name creates its box. A std::map keeps its elements in place as others
  // are added, so the pointers given out stay valid, and a test reaches the same box through the
  // same name.
  IJoinComboBox* JoinBox(const char* name) override { return &boxes[name]; }
  IJoinPickerOwner* PickerOwner() override { return this; }
  void SendMessage(UINT, WPARAM, IJoinComboBox*) override {}
  std::map<std::string, objdialogstest::RecordingCombo> boxes;
  std::optional<LOGFONTA> font;
  std::optional<COLORREF> colour;
};

// Open builds project, object and dialog in that order and leaves object and dialog set for State,
// Protect and the test's own steps, so those come after it. A page pointer from Open is good until
// the next Open, which destroys the dialog it belongs to.
class TextPageTest : public objdialogstest::ProjectTest {
 protected:
  // The dialog's join pickers speak to the project when they go: the
  // dialog goes first.
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }
  // The kind's dialog over a new object of a project on the panel, loaded
  // and opened as the window opens it.
  CObjectTextPage* Open(const char* panel, int classId, const std::function<void(CDrawObj&)>& prepare = nullptr) {
    // A test may open several dialogs in turn; the last one must go before MakeProject replaces
    // the project its join pickers speak to.
    dialog.reset();
    if (!MakeProject(panel)) return nullptr;
    object = Add(classId);
    if (!object) return nullptr;
    // prepare runs before the dialog is created, so the values it sets decide both what the page
    // loads and which editors it gets.
    if (prepare) prepare(*object);
    dialog = CreateObjectPropDialog(*object, "Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    dialog->SetHost(&windowHost);
    dialog->LoadFromObject();
    CObjectTextPage* text = TextPageOf(dialog->GetSheet());
    if (!text) return nullptr;
    // The text page has a host of its own beside the dialog's; it is set before OnInitDialog so
    // that the page can already reach its join boxes there.
    text->SetHost(&host);
    text->OnInitDialog();
    dialog->OnInitDialog();
    return text;
  }
  CDrawObjPropState& State() { return *object->GetInactivePropState(-1); }
  // Kinds are 1 digital, 2 analog and 3 serial; another number switches protection on without
  // setting a range. It must follow Open, which makes the document.
  void Protect(int kind, int from, int to) {
    auto& protect = document->GetPrjData()->m_protect;
    protect.m_bActive = TRUE;
    if (kind == 1) protect.SetDigitalRange(from, to);
    if (kind == 2) protect.SetAnalogRange(from, to);
    if (kind == 3) protect.SetSerialRange(from, to);
  }

  // The hosts are declared before the dialog, which is given their addresses, so they would
  // outlive it even without the reset in TearDown.
  RecordingTextHost host;
  objdialogstest::RecordingHost windowHost;
  std::unique_ptr<CObjectPropDialog> dialog;
  CDrawObj* object = nullptr;
};

// The join is the upper half and the number the lower: 5 and 20 give 5 * 65536 + 20 = 327700. With
// both halves at 65535 all 32 bits are set, which reads as -1 in an int.
TEST(TextScrollPacking, AJoinAndANumberShareOneValueAsTwoUnsignedHalves) {
  struct Case {
    int join, number, packed;
  } cases[] = {
      {5, 20, 327700},
      {0, 0, 0},
      {0, 65535, 65535},
      {1, 0, 65536},
      {65535, 65535, -1},
      // Each half keeps its low 16 bits.
      {70000, 3, (70000 & 0xFFFF) << 16 | 3},
      {2, 65536 + 9, 2 << 16 | 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.join) + "/" + std::to_string(c.number));
    EXPECT_EQ(CTextScrollDlg::Pack(c.join, c.number), c.packed);
    // Unpacking must give unsigned halves: from -1 both come back as 65535, not -1. Inputs that
    // were too big come back cut, 70000 as 70000 - 65536 = 4464 and 65545 as 9.
    EXPECT_EQ(CTextScrollDlg::JoinOf(c.packed), c.join & 0xFFFF);
    EXPECT_EQ(CTextScrollDlg::NumberOf(c.packed), c.number & 0xFFFF);
  }
}

// On QLT-5000 the stored 327700 splits into join 5 and number 20, and 7 into join 0 and number 7.
// On QLT-4500 the same 327700 is shown as one join with a number of 0.
TEST_F(TextPageTest, TheRateDelayAndTypeArePackedOnlyOnLevelTwoPanels) {
  struct Case {
    const char* panel;
    int stored;
    int join, number;  // as the editor shows them
  } cases[] = {
      {"QLT-5000", 327700, 5, 20},
      {"QLT-5000", 7, 0, 7},
      // Another level keeps the join whole.
      {"QLT-4500", 327700, 327700, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.stored));
    CObjectTextPage* text = Open(c.panel, kText, [&](CDrawObj& o) {
      o.GetInactivePropState(-1)->SetScrollRateWord(c.stored);
      o.GetInactivePropState(-1)->SetScrollDelayWord(c.stored);
      o.GetInactivePropState(-1)->SetScrollModeWord(c.stored);
    });
    ASSERT_NE(text, nullptr);
    CTextScrollDlg* scroll = text->GetScrollDlg();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetRateJoin(), c.join);
    EXPECT_EQ(scroll->GetSpeed(), c.number);
    EXPECT_EQ(scroll->GetDelayJoin(), c.join);
    EXPECT_EQ(scroll->GetDelayValue(), c.number);
    // The condition picks out the QLT-4500 row, where the join equals the stored word and the
    // number is 0: there the direction join is expected as 0, not as the whole word. The packed
    // rows expect 5 and 0.
    EXPECT_EQ(scroll->GetDirectionJoin(), c.number == 0 && c.join == c.stored ? 0 : c.join);
    // The speed is given only while no rate join drives it.
    if (scroll->GetHoriLevel() == 2) {
      EXPECT_EQ(scroll->Control(CTextScrollDlg::kSpeed).enabled, c.join <= 0);
    }
    // Stored back as it came.
    dialog->ApplyChanges(0);
    // Opening and applying without an edit must not change the state: the halves are packed again,
    // or the whole word is written, to the very value that was loaded.
    EXPECT_EQ(State().GetScrollRateWord(), c.stored);
    EXPECT_EQ(State().GetScrollDelayWord(), c.stored);
  }
}

TEST_F(TextPageTest, TheOffsetTakesOnlyDigitsAndRefusesTheRestWithItsMessage) {
  CObjectTextPage* text = Open("QLT-5000", kText, [](CDrawObj& o) { o.GetInactivePropState(-1)->SetTextOption(4); });
  ASSERT_NE(text, nullptr);
  CTextScrollDlg* scroll = text->GetScrollDlg();
  ASSERT_NE(scroll, nullptr);
  // The rows build on one another, since one editor serves them all: a refused text keeps the
  // offset of the last accepted row, so "12a" and "-3" leave 12, and " 5" leaves the 7 that "007"
  // gave. An empty text counts as 0.
  struct Case {
    const char* typed;
    bool accepted;
    int offset;
  } cases[] = {
      {"12", true, 12}, {"12a", false, 12}, {"-3", false, 12}, {"", true, 0}, {"007", true, 7}, {" 5", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    reports.clear();
    EXPECT_EQ(scroll->OnChangeOffset(c.typed) != FALSE, c.accepted);
    EXPECT_EQ(scroll->GetOffset(), c.offset);
    if (c.accepted) {
      EXPECT_TRUE(reports.empty());
    } else {
      EXPECT_EQ(reports, std::vector<std::string>{"Please enter a number greater or equal to 0."});
    }
  }
}

TEST_F(TextPageTest, ThePropertyListIsSortedAndItsRememberedEntryFallsBackToTheFirst) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  // The four entries have indexes 0 to 3, so "4" and "-1" are out of range and "x" is no number;
  // these three fall back to entry 0 and not to the nearest.
  struct Case {
    const char* remembered;
    int selected;
    const char* shown;
  } cases[] = {
      {"1", 1, "Indirect Text"}, {"3", 3, "Text Style"}, {"4", 0, "Alignment"},
      {"-1", 0, "Alignment"},    {"x", 0, "Alignment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    // The entry has to be in the profile before Open, because the page takes its selection from
    // there while it opens.
    WritePrivateProfileString(CObjectTextPage::kIniSection, "Text", c.remembered, ini);
    CObjectTextPage* text = Open("QLT-5000", kText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(objdialogstest::Texts(text->GetPropertyEntries()),
              (std::vector<std::string>{"Alignment", "Indirect Text", "Scrolling Text", "Text Style"}));
    EXPECT_EQ(text->GetSelProperty(), c.selected);
    EXPECT_EQ(text->GetShownProperty(), c.shown);
  }
  // The entry chosen is kept for the kind when OK is accepted.
  CObjectTextPage* text = Open("QLT-5000", kText);
  ASSERT_NE(text, nullptr);
  // The last row left "x" behind, so this dialog opened on entry 0 and choosing 2 is a real
  // change.
  text->OnSelchangePropertyList(2);
  EXPECT_EQ(text->GetShownProperty(), "Scrolling Text");
  ASSERT_TRUE(dialog->OnOK());
  char kept[12] = {};
  GetPrivateProfileString(CObjectTextPage::kIniSection, "Text", "", kept, sizeof kept, ini);
  EXPECT_STREQ(kept, "2");
}

// Places run row by row, three to a row: place 5 is row 1, column 2, "Middle Right" in full and
// "Right" by column.
TEST(TextAlignPlaces, EachPlaceHasItsNameOrItsColumnsName) {
  const char* const full[] = {"Upper Left",   "Upper Center", "Upper Right",  "Middle Left", "Middle Center",
                              "Middle Right", "Lower Left",   "Lower Center", "Lower Right"};
  const char* const columns[] = {"Left", "Center", "Right"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(CTextAlignDlg::PlaceName(i, false), full[i]) << i;
    EXPECT_EQ(CTextAlignDlg::PlaceName(i, true), columns[i % 3]) << i;
  }
  EXPECT_EQ(CTextAlignDlg::PlaceName(9, false), "");
  EXPECT_EQ(CTextAlignDlg::PlaceName(-1, true), "");
}

// The grid's label as the panel places text: by column where the panel
// places text in a row (either property), else the full name; exactly one
// button shows "X", and a button outside the grid keeps the place.
using TextAlignPanels = objdialogstest::RuleDatabaseTest;
TEST_F(TextAlignPanels, TheLabelNamesTheColumnOnPanelsThatPlaceTextInARow) {
  // The two text-row panels carry different properties and must give the same labels. Place 8 is
  // column 8 % 3 = 2, "Right", and place 1 is column 1, "Center"; RULE-PLAIN gives the full names.
  const struct {
    const char* panel;
    const char* lowerRight;
    const char* upperCenter;
  } cases[] = {{"RULE-PLAIN", "Lower Right", "Upper Center"},
               {"RULE-TEXTROW", "Right", "Center"},
               {"RULE-TEXTLINE", "Right", "Center"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    qv::objdialogs::CTextAlignBase grid;
    EXPECT_TRUE(grid.SelectAlignment(8));
    EXPECT_EQ(grid.GetLabel(), c.lowerRight);
    EXPECT_FALSE(grid.SelectAlignment(9));
    EXPECT_FALSE(grid.SelectAlignment(-1));
    EXPECT_EQ(grid.GetAlignment(), 8);
    EXPECT_TRUE(grid.SelectAlignment(1));
    EXPECT_EQ(grid.GetLabel(), c.upperCenter);
    int marked = 0;
    for (int i = 0; i < 9; ++i) marked += grid.ButtonCaption(i) == "X" ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(grid.ButtonCaption(1), "X");
  }
}

TEST_F(TextPageTest, ProtectedJoinsKeepTheDialogOpenAtOkWithTheirMessage) {
  // With 40 to 49 protected, OnOK refuses a join that is in the range of its own kind: indirect
  // text is serial, so 45 is refused in the serial range and passes in the analog one. 50 lies
  // just outside, and -1, the key click, passes.
  struct Case {
    const char* what;
    int kind;  // of the protected range
    std::function<void(CObjectTextPage&)> set;
    int join;
    bool refused;
  } cases[] = {
      {"indirect text", 3, [](CObjectTextPage& p) { p.GetIndirectDlg()->SetJoin(45); }, 45, true},
      {"indirect text outside", 3, [](CObjectTextPage& p) { p.GetIndirectDlg()->SetJoin(50); }, 50, false},
      {"indirect key click", 3, [](CObjectTextPage& p) { p.GetIndirectDlg()->SetJoin(-1); }, -1, false},
      {"indirect analog range", 2, [](CObjectTextPage& p) { p.GetIndirectDlg()->SetJoin(45); }, 45, false},
      {"scrolling join", 2,
       [](CObjectTextPage& p) {
         // The direction decides the kind of the scrolling join: 1 makes it analog, 0, as in the
         // next row, digital.
         p.GetScrollDlg()->SetDirection(1);
         p.GetScrollDlg()->SetJoin(41);
       },
       41, true},
      {"horizontal control join", 1,
       [](CObjectTextPage& p) {
         p.GetScrollDlg()->SetDirection(0);
         p.GetScrollDlg()->SetJoin(42);
       },
       42, true},
      {"horizontal rate join", 2,
       [](CObjectTextPage& p) {
         p.GetScrollDlg()->SetDirection(0);
         // The check looks at the join half of the word: Pack(43, 10) is 2818058, far outside 40
         // to 49, but its upper half is 43.
         p.GetScrollDlg()->SetRate(CTextScrollDlg::Pack(43, 10));
       },
       43, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CObjectTextPage* text = Open("QLT-5000", kText);
    ASSERT_NE(text, nullptr);
    Protect(c.kind, 40, 49);
    c.set(*text);
    reports.clear();
    EXPECT_EQ(dialog->OnOK() == FALSE, c.refused);
    if (c.refused) {
      EXPECT_EQ(reports, std::vector<std::string>{"Join " + std::to_string(c.join) + " is protected join"});
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
  // While the configuration tool drives the program the refusal is silent.
  CObjectTextPage* text = Open("QLT-5000", kText);
  ASSERT_NE(text, nullptr);
  Protect(3, 40, 49);
  text->GetIndirectDlg()->SetJoin(45);
  // The old link goes back at the end. The expectations in between do not leave the test when they
  // fail; an ASSERT there would, and the quiet tool would stay linked.
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<objdialogstest::QuietTool>());
  reports.clear();
  EXPECT_FALSE(dialog->OnOK());
  EXPECT_TRUE(reports.empty());
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
}

TEST_F(TextPageTest, AJoinTypedTurnsIndirectTextOnAndNoneTurnsItOff) {
  CObjectTextPage* text = Open("QLT-5000", kText);
  ASSERT_NE(text, nullptr);
  CTextIndirectDlg* indirect = text->GetIndirectDlg();
  ASSERT_NE(indirect, nullptr);
  // Typing is played by setting the recording box's text and calling the handler, which reads the
  // join from the box. The state follows at once, before any ApplyChanges.
  host.boxes[CTextIndirectDlg::kJoinList].text = "12";
  indirect->OnEditChangeJoin();
  EXPECT_EQ(indirect->IsEnabled(), 1);
  EXPECT_EQ(State().GetIndirectTextFlag(), 1);
  EXPECT_EQ(State().GetIndirectTextJoin(), 12);
  // The text comes from the join: its edit is off.
  EXPECT_FALSE(text->Control(CObjectTextPage::kText).enabled);
  host.boxes[CTextIndirectDlg::kJoinList].text = "None";
  indirect->OnEditChangeJoin();
  EXPECT_EQ(indirect->IsEnabled(), 0);
  EXPECT_EQ(State().GetIndirectTextFlag(), 0);
  EXPECT_TRUE(text->Control(CObjectTextPage::kText).enabled);
}

TEST_F(TextPageTest, TheStateComesBackAsItWasThroughThePage) {
  CObjectTextPage* text = Open("QLT-5000", kText, [](CDrawObj& o) {
    CDrawObjPropState& s = *o.GetInactivePropState(-1);
    s.SetText("Two\r\nLines");
    s.SetWordWrap(1);
    s.SetTextSector(7);
    s.SetTextStyle(2);
    s.SetTextContrast(75);
    s.SetFringeColor(RGB(1, 2, 3));
    s.SetScrollingTextJoin(9);
    s.SetTextOption(5);
    s.SetScrollLimited(0);
    s.SetScrollRateWord(CTextScrollDlg::Pack(3, 40));
    s.SetScrollDelayWord(CTextScrollDlg::Pack(0, 15));
    s.SetScrollModeWord(CTextScrollDlg::Pack(6, 1));
    s.SetScrollVertical(1);
    s.SetIndirectTextFlag(1);
    s.SetIndirectTextJoin(33);
  });
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Two\r\nLines");
  // Sector 7 is row 2, column 1 of the grid: 7 / 3 = 2, "Lower", and 7 % 3 = 1, "Center".
  EXPECT_EQ(text->GetAlignDlg()->GetLabel(), "Lower Center");
  EXPECT_EQ(text->GetStyleDlg()->GetContrastText(), "(75%)");
  EXPECT_EQ(text->GetScrollDlg()->GetSpeed(), 40);
  // The bytes written before the page stores are the yardstick: comparing the serialized form
  // covers what TextDisplay writes without naming its members here.
  const std::vector<BYTE> before = [&] {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    State().TextDisplay().Serialize(ar);
    // Closing flushes the archive's buffer into the file; detaching earlier could miss the last
    // bytes.
    ar.Close();
    return file.Detach();
  }();
  dialog->ApplyChanges(0);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  State().TextDisplay().Serialize(ar);
  ar.Close();
  EXPECT_EQ(file.Detach(), before);
  EXPECT_EQ(State().GetIndirectTextFlag(), 1);
  EXPECT_EQ(State().GetIndirectTextJoin(), 33);
}

// Each of the page's fields comes from its own member of the edited
// state and goes back to it; the text goes its own way and back.
TEST_F(TextPageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Access;
  CObjectTextPage* text = Open("QLT-5000", kText);
  ASSERT_NE(text, nullptr);
  CDrawObjPropState* state = EditedState(*object);
  ASSERT_NE(state, nullptr);
  CTextAlignDlg* align = text->GetAlignDlg();
  CTextStyleDlg* style = text->GetStyleDlg();
  CTextScrollDlg* scroll = text->GetScrollDlg();
  CTextIndirectDlg* indirect = text->GetIndirectDlg();
  CTextCursorJoin* cursor = text->GetCursorJoinDlg();
  // The cursor join is a legend's on a few panels (the legend's own test
  // reaches it).
  ASSERT_TRUE(align && style && scroll && indirect) << "the page lacks a panel: the test reaches less";
  CDrawObjPropState& s = *state;
// Makes the state's side of a row from a getter and a setter. The lambdas hold s by reference, so
// a row is good just within this test; the macro is undefined again below the table.
#define STATE_FIELD(GET, SET)                                           \
  Access {                                                              \
    [&] { return static_cast<int>(s.GET()); }, [&](int v) { s.SET(v); } \
  }
  std::vector<objdialogstest::PageField> fields = {
      {"word wrap",
       STATE_FIELD(GetWordWrap, SetWordWrap),
       {[&] { return text->GetWordWrap(); }, [&](int v) { text->SetWordWrapValue(v); }},
       true},
      {"text sector",
       STATE_FIELD(GetTextSector, SetTextSector),
       {[&] { return align->GetAlignment(); }, [&](int v) { align->SetAlignment(v); }}},
      {"text style",
       STATE_FIELD(GetTextStyle, SetTextStyle),
       {[&] { return style->GetEffect(); }, [&](int v) { style->SetEffect(v); }}},
      {"fringe",
       STATE_FIELD(GetFringe, SetFringe),
       {[&] { return style->GetFringe(); }, [&](int v) { style->SetFringe(v); }}},
      {"fringe colour",
       {[&] { return static_cast<int>(s.GetFringeColor()); },
        [&](int v) { s.SetFringeColor(static_cast<COLORREF>(v)); }},
       {[&] { return static_cast<int>(style->GetFringeColour()); },
        [&](int v) { style->SetFringeColour(static_cast<COLORREF>(v)); }}},
      {"text contrast",
       STATE_FIELD(GetTextContrast, SetTextContrast),
       {[&] { return style->GetContrast(); }, [&](int v) { style->SetContrast(v); }}},
      {"scroll join",
       STATE_FIELD(GetScrollingTextJoin, SetScrollingTextJoin),
       {[&] { return scroll->GetJoin(); }, [&](int v) { scroll->SetJoin(v); }}},
      {"text offset",
       STATE_FIELD(GetTextOption, SetTextOption),
       {[&] { return scroll->GetOffset(); }, [&](int v) { scroll->SetOffset(v); }}},
      {"scroll limit",
       STATE_FIELD(IsScrollLimited, SetScrollLimited),
       {[&] { return scroll->IsLimitEnabled(); }, [&](int v) { scroll->SetLimitEnabled(v); }},
       true},
      {"scroll rate",
       STATE_FIELD(GetScrollRateWord, SetScrollRateWord),
       {[&] { return scroll->GetRate(); }, [&](int v) { scroll->SetRate(v); }}},
      {"scroll delay",
       STATE_FIELD(GetScrollDelayWord, SetScrollDelayWord),
       {[&] { return scroll->GetDelay(); }, [&](int v) { scroll->SetDelay(v); }}},
      {"scroll type",
       STATE_FIELD(GetScrollModeWord, SetScrollModeWord),
       {[&] { return scroll->GetType(); }, [&](int v) { scroll->SetType(v); }}},
      {"scroll direction",
       STATE_FIELD(GetScrollVertical, SetScrollVertical),
       {[&] { return scroll->GetDirection(); }, [&](int v) { scroll->SetDirection(v); }},
       true},
      {"scroll once",
       {[&] { return static_cast<int>(s.TextDisplay().m_bScrollOnce); },
        [&](int v) { s.TextDisplay().m_bScrollOnce = v; }},
       {[&] { return scroll->IsScrollOnce(); }, [&](int v) { scroll->SetScrollOnce(v); }},
       true},
      {"indirect text",
       STATE_FIELD(GetIndirectTextFlag, SetIndirectTextFlag),
       {[&] { return indirect->IsEnabled(); }, [&](int v) { indirect->SetEnabled(v); }},
       true},
      {"indirect join",
       STATE_FIELD(GetIndirectTextJoin, SetIndirectTextJoin),
       {[&] { return indirect->GetJoin(); },
        [&](int v) {
          indirect->SetReserved(0);
          indirect->SetJoin(v);
        }}},
  };
  // Added just when the page has the editor, since the row's lambdas call through cursor without a
  // check.
  if (cursor)
    fields.push_back({"cursor join",
                      STATE_FIELD(GetSecondStateOption, SetSecondStateOption),
                      {[&] { return cursor->GetJoin(); }, [&](int v) { cursor->SetJoin(v); }}});
#undef STATE_FIELD
  objdialogstest::ExpectEachFieldInItsPlace(
      fields,
      [&] {
        // Text is no int and has no row, so it travels in these two functions: the load puts a
        // known text into the state, the store checks that the page received it and then sends
        // another one back.
        s.SetText("From the state");
        LoadTextPage(*text, *object);
      },
      [&] {
        EXPECT_EQ(text->GetText(), "From the state");
        text->SetText("From the page");
        StoreTextPage(*text, *object);
      });
  EXPECT_EQ(s.GetText(), "From the page");
}

TEST_F(TextPageTest, ABorderOffersNoCursorJoinAndAThemeObjectNoJoinEditors) {
  CObjectTextPage* text = Open("QLT-5000", kBorder);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetCursorJoinDlg(), nullptr);
  // This second Open destroys the first dialog, so text has to be taken anew. The effect is set
  // before the dialog is made, which is when the page leaves its join editors out.
  text = Open("QLT-5000", kText, [](CDrawObj& o) { o.SetDefaultEffect(TRUE); });
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetIndirectDlg(), nullptr);
  EXPECT_EQ(text->GetScrollDlg(), nullptr);
  EXPECT_EQ(text->GetCursorJoinDlg(), nullptr);
}

}  // namespace

namespace {

using namespace qv::objdialogs;

class PercentPageTest : public objdialogstest::ProjectTest {};

TEST_F(PercentPageTest, TheTenRangeDropsTheDecimalsAndTheSignAndChoosingItAgainChangesNothing) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  CDrawObj* percent = Add(16);
  ASSERT_NE(percent, nullptr);
  auto* state = dynamic_cast<CPercentPropState*>(percent->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  state->m_nRange = 1;
  state->m_nDecimalDigits = 2;
  state->m_bShowSymbol = 1;
  // Dialog and host are locals here, so both are gone before the fixture's TearDown runs. The host
  // is declared first and so outlives the dialog that points to it.
  objdialogstest::RecordingHost host;
  std::unique_ptr<CObjectPropDialog> dialog =
      CreateObjectPropDialog(*percent, "Percent Properties", pnlGetPanelCode(), false);
  ASSERT_NE(dialog, nullptr);
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  CPercentPage* design = PercentPageOf(dialog->GetSheet());
  ASSERT_NE(design, nullptr);
  design->OnInitDialog();
  // The ampersand is the Windows mark for the access key: "99.1&2" shows as 99.12 with the last 2
  // underlined, and range 0 drops one leading 9.
  EXPECT_EQ(design->PrecisionCaption(2), "99.1&2");
  EXPECT_TRUE(design->GetControl(CPercentPage::kPrecision[2]).enabled);

  const int redraws = host.redraws;
  // One call clears two settings: choosing range 0 takes the digits from 2 and the sign from 1 to
  // 0, and closes their controls, with a single redraw.
  design->OnRange(0);
  EXPECT_EQ(host.redraws, redraws + 1);
  EXPECT_EQ(state->m_nRange, 0);
  EXPECT_EQ(state->m_nDecimalDigits, 0);
  EXPECT_EQ(state->m_bShowSymbol, 0);
  EXPECT_EQ(design->PrecisionCaption(2), "9.1&2");
  for (const char* name : CPercentPage::kPrecision) EXPECT_FALSE(design->GetControl(name).enabled) << name;
  EXPECT_FALSE(design->GetControl(CPercentPage::kAppend).enabled);
  // The range already chosen: nothing happens, the object is not redrawn.
  design->OnRange(0);
  EXPECT_EQ(host.redraws, redraws + 1);
  design->OnRange(1);
  EXPECT_TRUE(design->GetControl(CPercentPage::kAppend).enabled);
  design->OnPrecision(3);
  design->OnAppendPercent();
  EXPECT_EQ(state->m_nDecimalDigits, 3);
  EXPECT_EQ(state->m_bShowSymbol, 1);
}

}  // namespace

namespace {

using namespace qv::objdialogs;

// An empty answer stands for a cancelled picker; asked proves that the picker was really opened,
// so an unchanged colour can be told from a click that did nothing.
class ScriptedLinePicker : public ILinePageHost {
 public:
  std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice&) override {
    ++asked;
    return answer;
  }
  int asked = 0;
  std::optional<qv::pickers::ColourChoice> answer;
};

class LinePageTest : public objdialogstest::ProjectTest {};

TEST_F(LinePageTest, TheThicknessIsTheListIndexPlusOneAndACancelledColourChangesNothing) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  CDrawObj* object = Add(4);
  auto* line = dynamic_cast<CLine*>(object);
  ASSERT_NE(line, nullptr);
  // 16 is the last entry, so the load is tried at the upper end: thickness 16 belongs to index 15.
  line->m_nLineThickness = 16;
  objdialogstest::RecordingHost host;
  std::unique_ptr<CObjectPropDialog> dialog =
      CreateObjectPropDialog(*object, "Line Properties", pnlGetPanelCode(), false);
  ASSERT_NE(dialog, nullptr);
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  CLinePage* design = LinePageOf(dialog->GetSheet());
  ASSERT_NE(design, nullptr);
  ScriptedLinePicker picker;
  design->SetHost(&picker);
  design->OnInitDialog();
  EXPECT_EQ(CLinePage::ThicknessNames().size(), 16u);
  EXPECT_EQ(CLinePage::ThicknessNames().back(), "16");
  EXPECT_EQ(design->GetThickness(), 16);
  // The first entry: 1 pixel, and the views drawn again (the line's area
  // changed).
  design->OnSelchangeThickness(0);
  // Index 0 plus 1 gives thickness 1; storing the index itself would give a line of 0 pixels.
  EXPECT_EQ(line->m_nLineThickness, 1);
  EXPECT_EQ(pageChanges.count, 1);
  const COLORREF before = object->GetInactivePropState(-1)->GetFaceColor();
  const int redraws = host.redraws;
  design->OnSelectColour();
  EXPECT_EQ(picker.asked, 1);
  EXPECT_EQ(object->GetInactivePropState(-1)->GetFaceColor(), before);
  EXPECT_EQ(host.redraws, redraws);
  picker.answer = qv::pickers::ColourChoice{RGB(200, 10, 20), 0, 0};
  design->OnSelectColour();
  EXPECT_EQ(object->GetInactivePropState(-1)->GetFaceColor(), RGB(200, 10, 20));
  EXPECT_EQ(host.redraws, redraws + 1);
  EXPECT_TRUE(design->ShowsSwatch());
}

}  // namespace
