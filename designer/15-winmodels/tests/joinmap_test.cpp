// The join map without its window: the join-use lists of a project (three
// pages, a subpage, the sound page, hard keys), the sorted insert that
// merges uses, the counts, the paging of the 4 x 5 cells, the mouse rules
// of object mode and where a join is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/soundobj.h"
#include "qvwinmodels/joinmanager.h"
#include "qvwinmodels/joinmap.h"
#include "shell_test_support.h"

using qv::windows::CJoinMapDlg;
using qv::windows::CJoinUseRecord;
using qv::windows::JoinUseMenu;

namespace {

// (join, use text) of every record of a list.
using Rows = std::vector<std::pair<int, std::string>>;

// Flattens a join list into comparable rows in list order. GetNext hands back the record and moves
// the position on, so the loop ends when the position becomes null. The list must hold nothing but
// CJoinNumber records, since the first cast is unchecked.
Rows RowsOf(CObList* list) {
  Rows rows;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* record = static_cast<CJoinNumber*>(list->GetNext(pos));
    // A list may mix plain CJoinNumber records with CJoinUseRecord ones. The checked cast tells
    // them apart, and a plain record shows up as the marker text instead of being read as a type
    // it is not.
    auto* use = dynamic_cast<CJoinUseRecord*>(record);
    rows.emplace_back(record->GetNumber(), use ? use->m_strUseText.GetString() : "<plain>");
  }
  return rows;
}

// The flags after the join number select the use by position: first press, second feedback, third
// page, fourth sound, seventh hard key. Several tests below rely on that order without naming it.
TEST(JoinUseListTest, JoinsAreKeptAscendingWithTheUsesOfOneJoinMergedIntoOneRecord) {
  CJoinMapDlg map;
  CObList* list = map.GetDigitalJoinList();
  map.AddJoinUse(list, 5, 1, 0, 0, 0, 0, 0, 0, 0);
  map.AddJoinUse(list, 3, 0, 1, 0, 0, 0, 0, 0, 0);
  map.AddJoinUse(list, 9, 0, 0, 1, 0, 0, 0, 0, 0);
  // Join 3 already has a record, so this call returns that same record with the new use merged in.
  // The pointer therefore shows both the earlier feedback flag and the new press flag.
  CJoinUseRecord* three = map.AddJoinUse(list, 3, 1, 0, 0, 0, 0, 0, 0, 0);
  // The label order follows the use and not the call: press stands first although feedback was
  // added first. A merged text ends in a separator after every use, while a single use stands
  // alone without one.
  EXPECT_EQ(RowsOf(list), (Rows{{3, "Press Join && Feedback Join && "}, {5, "Press Join"}, {9, "Page Join"}}));
  EXPECT_TRUE(three->GetUseFlag(CJoinMapDlg::kPress));
  EXPECT_TRUE(three->GetUseFlag(CJoinMapDlg::kFeedback));
  // Two different uses of one join do not count as a repeat.
  EXPECT_FALSE(three->m_bRepeat);
}

TEST(JoinUseListTest, InsertsInTheMiddleFindTheirPlaceFromEitherSide) {
  // Every order of five joins between a head and a tail lands sorted.
  const std::vector<std::vector<int>> orders = {
      {1, 100, 50, 40, 60, 45, 55}, {1, 100, 2, 3, 4, 99, 98}, {1, 100, 60, 70, 80, 90, 20}, {1, 100, 50, 50, 51, 49}};
  // Joins 1 and 100 go in first, so every later join has to be placed between two existing
  // records. Values near either end, such as 2 or 99, and values around the middle, such as 45 or
  // 55, all have to land in order.
  for (const std::vector<int>& order : orders) {
    CJoinMapDlg map;
    CObList* list = map.GetAnalogJoinList();
    for (int join : order) map.AddJoinUse(list, join, 0, 0, 0, 0, 1, 0, 0, 0);
    std::vector<int> got;
    for (const auto& row : RowsOf(list)) got.push_back(row.first);
    std::vector<int> want = order;
    std::sort(want.begin(), want.end());
    // unique drops only neighbouring duplicates, so the sort has to come first. The fourth order
    // holds 50 twice and must come out as 1, 49, 50, 51, 100, because the second 50 merges into
    // the record of the first.
    want.erase(std::unique(want.begin(), want.end()), want.end());
    EXPECT_EQ(got, want);
  }
}

// The text alone cannot tell a record without a use from a free join, since both give an empty
// string. The count makes the difference: 1 for join 12, which has a record, and 0 for join 13,
// which has none.
TEST(JoinUseListTest, ARecordWithoutAUseHasNoTextAndAFreeJoinCountsNothing) {
  CJoinMapDlg map;
  map.SetDigitalMap(1);
  CObList* list = map.GetDigitalJoinList();
  map.AddJoinUse(list, 12, 0, 0, 0, 0, 0, 0, 0, 0);
  int count = 0;
  EXPECT_EQ(map.GetJoinText(list, 12, &count), "");
  EXPECT_EQ(count, 1);
  // The count is cleared before each lookup, so that a value left by the previous one cannot be
  // mistaken for the result of this one.
  count = 0;
  EXPECT_EQ(map.GetJoinText(list, 13, &count), "");
  EXPECT_EQ(count, 0);
  // A further use of the same kind leaves the one label.
  map.AddJoinUse(list, 14, 1, 0, 0, 0, 0, 0, 0, 0);
  // The same flag for the same join again changes neither the text nor the count: the label is not
  // doubled and join 14 is still one record.
  map.AddJoinUse(list, 14, 1, 0, 0, 0, 0, 0, 0, 0);
  count = 0;
  EXPECT_EQ(map.GetJoinText(list, 14, &count), "Press Join");
  EXPECT_EQ(count, 1);
}

// Repeated adds matter only where the map is of the control kind, since there two controls sharing
// an id is worth showing. The same two calls give a count of 2 and the label 7* in a control map,
// but 1 and a bare 7 in a serial map.
TEST(JoinUseListTest, AJoinAddedTwiceCountsTwoInTheControlMapOnly) {
  for (const auto& [control, counted, label] : {std::tuple{1, 2, "7*"}, std::tuple{0, 1, "7"}}) {
    CJoinMapDlg map;
    map.SetControlMap(control);
    // Exactly one kind is switched on per pass, because the count and the label depend on the kind
    // of the map and not on the list handed in.
    map.SetSerialMap(control ? 0 : 1);
    CObList* list = control ? map.GetControlJoinList() : map.GetSerialJoinList();
    map.AddJoinUse(list, 7, 0, 0, 0, 0, 0, 0, 0, 0);
    map.AddJoinUse(list, 7, 0, 0, 0, 0, 0, 0, 0, 0);
    int count = 0;
    const CString text = map.GetJoinText(list, 7, &count);
    EXPECT_EQ(count, counted);
    EXPECT_EQ(map.GetCellLabel(count, 7, text), label);
  }
}

// Covers lists that were not filled by AddJoinUse alone. The sorted insert has to step over a
// plain record correctly, here putting 40 behind 30.
TEST(JoinUseListTest, ARecordACallerAppendedTakesFurtherUsesInItsPlace) {
  CJoinMapDlg map;
  CObList* list = map.GetDigitalJoinList();
  map.AddJoinUse(list, 2, 1, 0, 0, 0, 0, 0, 0, 0);
  list->AddTail(new CJoinNumber(30, CString()));  // a protected join, say
  map.AddJoinUse(list, 40, 1, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(RowsOf(list), (Rows{{2, "Press Join"}, {30, "<plain>"}, {40, "Press Join"}}));
  // RowsOf reads a use text only from a CJoinUseRecord, so a record of that type now stands where
  // the plain one was. A caller must not hold on to the pointer it appended once a use has been
  // added for that join.
  map.AddJoinUse(list, 30, 0, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(RowsOf(list), (Rows{{2, "Press Join"}, {30, "Hard Key Join"}, {40, "Press Join"}}));
}

// In a digital map the asterisk depends on the text naming more than one use. A count of 2 with
// one use gives a bare 8, and so does one use with a trailing separator; two uses give 8* even at
// a count of 1.
TEST(JoinUseListTest, CellLabelsMarkJoinsOfSeveralUsesWithAnAsterisk) {
  CJoinMapDlg map;
  map.SetDigitalMap(1);
  struct Case {
    int count;
    const char* text;
    const char* label;
  };
  for (const Case& c : {Case{0, "", "8"}, Case{1, "Press Join", "8"}, Case{1, "Press Join && Page Join && ", "8*"},
                        Case{2, "Press Join", "8"}, Case{1, "Font Join && ", "8"}}) {
    EXPECT_EQ(map.GetCellLabel(c.count, 8, c.text), c.label) << c.text;
  }
}

// The page is found by dividing the current join less one by twenty. Join 25 gives 24 / 20 = 1, so
// the page starts at 21; join 20 gives 0 and still belongs to the first page, and so does 0, which
// stands for no join chosen.
TEST(JoinMapPagingTest, TheCurrentJoinsPageOfTwentyIsShownClampedToTheRange) {
  struct Case {
    int current, max, first, last, position;
  };
  // At the upper end the window is moved back so that it stays full. With a maximum of 250 the
  // current join 990 is brought down to 250, whose page would run from 241 to 260, so 231 to 250
  // is shown. The position stays 12, which is also the scroll range 250 / 20.
  for (const Case& c : {Case{25, 999, 21, 40, 1}, Case{20, 999, 1, 20, 0}, Case{0, 999, 1, 20, 0},
                        Case{990, 250, 231, 250, 12}, Case{999, 999, 980, 999, 49}}) {
    CJoinMapDlg map;
    map.SetDigitalMap(1);
    map.SetCurrentJoin(c.current);
    map.SetMaxJoin(c.max);
    // The current and the highest join have to be set before this call, which works out the first
    // visible join and the scroll position from them.
    map.OnInitDialog();
    EXPECT_EQ(map.GetFirstJoin(), c.first) << c.current;
    EXPECT_EQ(map.GetLastJoin(), c.last) << c.current;
    EXPECT_EQ(map.GetScrollRange(), c.max / 20);
    EXPECT_EQ(map.GetScrollPos(), c.position) << c.current;
  }
}

// A line moves by one row of four joins and a page by twenty. A thumb position p starts the view
// at 20 x p + 1, so 3 gives 61 and 9 gives 181.
TEST(JoinMapPagingTest, ScrollingMovesByRowsPagesAndThumbSteps) {
  CJoinMapDlg map;
  map.SetAnalogMap(1);
  map.SetCurrentJoin(45);
  map.SetMaxJoin(200);
  map.OnInitDialog();
  // Join 45 lies on the third page, as 44 / 20 = 2, which starts at 41. The steps below count from
  // here.
  ASSERT_EQ(map.GetFirstJoin(), 41);
  struct Step {
    CJoinMapDlg::ScrollCode code;
    int position, first, last;
  };
  // The steps share one map and each starts where the one before it stopped, so their order is
  // part of the expected values. The position is given only for the thumb codes and is 0 for the
  // others. At 181 to 200 a further page down stays put, because 200 is the highest join.
  for (const Step& s : {Step{CJoinMapDlg::kLineDown, 0, 45, 64}, Step{CJoinMapDlg::kPageDown, 0, 65, 84},
                        Step{CJoinMapDlg::kLineUp, 0, 61, 80}, Step{CJoinMapDlg::kPageUp, 0, 41, 60},
                        Step{CJoinMapDlg::kThumbTrack, 3, 61, 80}, Step{CJoinMapDlg::kTop, 0, 1, 20},
                        Step{CJoinMapDlg::kPageUp, 0, 1, 0}, Step{CJoinMapDlg::kThumbPosition, 9, 181, 200},
                        Step{CJoinMapDlg::kPageDown, 0, 181, 200}}) {
    map.OnVScroll(s.code, s.position);
    EXPECT_EQ(map.GetFirstJoin(), s.first) << s.code;
    EXPECT_EQ(map.GetLastJoin(), s.last) << s.code;
  }
}

TEST(JoinMapCellsTest, TwentyCellsRunLeftToRightThenDownWithTheCurrentJoinFramedInObjectMode) {
  CQWNObjectFactory factory;
  // Declared before the map, which gets only the raw pointer, so the button is destroyed after the
  // map that refers to it.
  std::unique_ptr<CDrawObj> button(factory.NewObject(20, TRUE, 0, 0, 50, 50));
  CJoinMapDlg map(button.get());
  // Nobody sets the kind here: a map opened for a button takes the digital kind from the object.
  EXPECT_TRUE(map.IsDigitalMap());
  EXPECT_EQ(map.GetResource(), CJoinMapDlg::kResource);
  // Join 26 puts the page at 21 to 40, so cell i shows join 21 + i and the framed cell is number
  // 5.
  map.SetCurrentJoin(26);
  map.AddJoinUse(map.GetDigitalJoinList(), 22, 1, 0, 0, 0, 0, 0, 0, 0);
  map.AddJoinUse(map.GetDigitalJoinList(), 22, 0, 0, 1, 0, 0, 0, 0, 0);
  map.AddJoinUse(map.GetDigitalJoinList(), 27, 1, 0, 0, 0, 0, 0, 0, 0);
  map.OnInitDialog();  // no document: the records stay
  const std::vector<CJoinMapDlg::Cell> cells = map.LayOutCells();
  ASSERT_EQ(cells.size(), 20u);
  EXPECT_EQ(cells[0].join, 21);
  // Cells are 40 wide and 25 high and start at (10, 10), with column i % 4 and row i / 4. Cell 3
  // therefore begins at x = 10 + 3 x 40 = 130, and cell 4 wraps to the next row at y = 35. The
  // label sits 4 right of and 5 below the corner of its cell.
  EXPECT_EQ(cells[0].hit, CRect(10, 10, 50, 35));
  EXPECT_EQ(cells[0].labelAt, CPoint(14, 15));
  EXPECT_EQ(cells[3].hit, CRect(130, 10, 170, 35));
  EXPECT_EQ(cells[4].join, 25);
  EXPECT_EQ(cells[4].hit, CRect(10, 35, 50, 60));
  EXPECT_EQ(cells[19].join, 40);
  // Join 22 carries a press and a page use and gets the asterisk; join 27 has one use and stays
  // bare. Both count as used, while join 23 has no record at all.
  EXPECT_EQ(cells[1].label, "22*");
  EXPECT_TRUE(cells[1].used);
  EXPECT_EQ(cells[6].label, "27");
  EXPECT_TRUE(cells[6].used);
  EXPECT_FALSE(cells[2].used);
  EXPECT_EQ(cells[2].label, "23");
  EXPECT_TRUE(cells[5].framed);
  // The frame belongs to the current join alone, so exactly one of the twenty cells may have it.
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.framed; }), 1);
  EXPECT_EQ(map.GetKindColor(), RGB(0, 0, 255));
  // Four columns and five rows need 5 vertical and 6 horizontal lines.
  EXPECT_EQ(CJoinMapDlg::GridLines().size(), 11u);
}

TEST(JoinMapCellsTest, TheButtonOverAHoveredCellTellsHowTheJoinIsUsed) {
  CJoinMapDlg map;
  map.SetDigitalMap(1);
  map.AddJoinUse(map.GetDigitalJoinList(), 3, 1, 0, 0, 0, 0, 0, 0, 0);
  map.AddJoinUse(map.GetDigitalJoinList(), 3, 0, 0, 0, 1, 0, 0, 0, 0);
  map.OnInitDialog();
  map.LayOutCells();
  // The point lies in column (100 - 10) / 40 = 2 of the first row, which is join 3. The button
  // covers the cell except for one pixel at the left and at the top.
  CJoinMapDlg::JoinButton button = map.OnMouseMove(CPoint(100, 20));
  EXPECT_TRUE(button.shown);
  EXPECT_EQ(button.join, 3);
  EXPECT_EQ(button.rect, CRect(91, 11, 130, 35));
  EXPECT_EQ(button.label, "3*");
  // The tooltip is the use text without the separator that the stored text carries at its end.
  EXPECT_EQ(button.tooltip, "Press Join && Sound Join");
  // Column 0 of the second row is the fifth cell. A free join still raises the button, with a
  // tooltip saying so and the used flag off.
  button = map.OnMouseMove(CPoint(20, 40));
  EXPECT_EQ(button.join, 5);
  EXPECT_FALSE(button.used);
  EXPECT_EQ(button.tooltip, "Not Used");
  EXPECT_FALSE(map.OnMouseMove(CPoint(180, 150)).shown);
}

// The flag passed with the mouse events is true for points on the map and false for points outside
// it. An ending result carries the join to take over; one that does not end leaves the map open.
TEST(JoinMapMouseTest, APressAndReleaseOnOneCellChoosesItAndTheOpeningReleaseIsSwallowed) {
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> button(factory.NewObject(20, TRUE, 0, 0, 50, 50));
  CJoinMapDlg map(button.get());
  // The first release is swallowed only once, so the steps below have to run in this order on one
  // map.
  map.OnInitDialog();
  map.LayOutCells();
  // The release of the click that opened the map closes nothing.
  EXPECT_FALSE(map.OnLeftUp(CPoint(300, 300), false).end);
  // Press on 6, release on 7: the map stays open with 6 selected.
  EXPECT_TRUE(map.OnLeftDown(CPoint(60, 40), true).redraw);
  // Ending needs press and release on the same cell. A drag from 6 to 7 leaves the map open, and
  // the selection stays with the cell that was pressed.
  EXPECT_FALSE(map.OnLeftUp(CPoint(100, 40), true).end);
  EXPECT_EQ(map.GetCurrentJoin(), 6);
  // Press and release on 7.
  map.OnLeftDown(CPoint(100, 40), true);
  const CJoinMapDlg::MouseResult chosen = map.OnLeftUp(CPoint(101, 41), true);
  EXPECT_TRUE(chosen.end);
  // The point moved by a pixel between press and release but stayed in the cell of join 7; the
  // cells are compared, not the points.
  EXPECT_EQ(chosen.result, 7);
  // A press outside is ignored; its release ends with the current join.
  EXPECT_FALSE(map.OnLeftDown(CPoint(-5, -5), false).redraw);
  const CJoinMapDlg::MouseResult outside = map.OnLeftUp(CPoint(-5, -5), false);
  EXPECT_TRUE(outside.end);
  EXPECT_EQ(outside.result, 7);
  // The middle and the right button end the map as well when used outside it, and hand back the
  // join selected so far instead of changing it.
  for (const CJoinMapDlg::MouseResult& r : {map.OnMiddleDown(false), map.OnRightDown(CPoint(-1, -1), false)}) {
    EXPECT_TRUE(r.end);
    EXPECT_EQ(r.result, 7);
  }
  // Inside the map the middle button does nothing.
  EXPECT_FALSE(map.OnMiddleDown(true).end);
  // The raised button over a cell ends with its join.
  map.OnMouseMove(CPoint(140, 115));
  // The click takes no point: it uses the cell found by the last mouse move. (140, 115) is column
  // 3 of the fifth row, index 19, so join 20.
  const CJoinMapDlg::MouseResult clicked = map.OnJoinButtonClicked();
  EXPECT_TRUE(clicked.end);
  EXPECT_EQ(clicked.result, 20);
}

TEST(JoinMapMouseTest, KeyClickIsOfferedForSoundObjectsOnly) {
  CQWNObjectFactory factory;
  auto sound = std::make_unique<CSoundObj>();
  std::unique_ptr<CDrawObj> button(factory.NewObject(20, TRUE, 0, 0, 50, 50));
  ASSERT_NE(sound, nullptr);
  // The type of the object the map is opened for picks the dialog resource; a sound gets the one
  // with the key click option.
  CJoinMapDlg soundMap(sound.get());
  CJoinMapDlg buttonMap(button.get());
  EXPECT_EQ(soundMap.GetResource(), CJoinMapDlg::kSoundResource);
  EXPECT_TRUE(soundMap.IsKeyClickShown());
  EXPECT_FALSE(buttonMap.IsKeyClickShown());
}

// ---- On a project -----------------------------------------------------------------------------

class JoinMapProjectTest : public shelltest::ShellTest {
 protected:
  // Gives the demo project a known set of joins. The numbers are chosen so that each row expected
  // further down can be traced to one setting here; changing one of them changes the lists, the
  // counts and the menus of many tests.
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    // Only the fixture's own pages.
    document = OpenDemoWithoutItsPages(*shell, docTemplate, "projects/demo.qvp");
    ASSERT_NE(document, nullptr);
    CPrjData& data = *document->GetPrjData();
    // Fatal on purpose: the keys are indexed below, and a failed assertion in SetUp keeps the test
    // body from running.
    ASSERT_EQ(data.m_hardKeys.size(), 6u);
    // The joins that come with the demo are cleared first, since any left over would appear as
    // extra rows in the digital list.
    for (auto& key : data.m_hardKeys) key->m_strJoin = "";
    data.m_nReturnJoin = 0;
    data.m_nDigitalJoin2 = data.m_nDigitalJoin3 = data.m_nDigitalJoin4 = 0;

    // Searches for a join report pages in this order of creation, for example Lights before Audio,
    // whereas the Join Manager sorts them by name. TRUE makes Keypad a subpage.
    main = document->CreatePageItem("Main", FALSE);
    lights = document->CreatePageItem("Lights", FALSE);
    audio = document->CreatePageItem("Audio", FALSE);
    keypad = document->CreatePageItem("Keypad", TRUE);
    sounds = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);

    main->GetPageData()->GetJoin().SetNumber(1);
    lights->GetPageData()->GetJoin().SetNumber(2);
    audio->GetPageData()->GetJoin().SetNumber(3);
    keypad->GetPageData()->GetJoin().SetNumber(30);
    keypad->GetPageData()->m_popup[0] = 1;  // a popup window: its page join is feedback
    // These two entries of the popup settings are analog joins. They appear in the analog list as
    // touch joins 40 and 41.
    keypad->GetPageData()->m_popup[3] = 40;
    keypad->GetPageData()->m_popup[5] = 41;
    // Two joins packed into one value, 50 in the upper and 51 in the lower sixteen bits. The
    // digital list shows each of them as a feedback join.
    main->GetPageData()->m_nIndicatorJoins = (50u << 16) | 51u;
    // Ends up in the serial list as a press join, not in the digital one.
    audio->GetPageData()->m_nHeaderJoin = 7;

    Object(20, main, 10);  // two buttons on one join of one page
    Object(20, main, 10);
    Object(20, lights, 11);
    Object(20, audio, 2);   // the page join of Lights, pressed on Audio
    Object(18, audio, 12);  // a gauge: analog
    // Built directly and not through Object, because a sound also needs its name. The name is what
    // the use menu offers and what the sound manager is opened with.
    auto* chime = new CSoundObj();
    chime->SetSoundName("Chime");
    chime->SetMainJoin(60);
    sounds->GetObjectList()->AddTail(chime);

    data.m_nDigitalJoin2 = 70;  // sound feedback
    data.m_nDigitalJoin4 = 71;  // click mute
    data.m_nReturnJoin = 72;
    // Shows up in the analog list as a touch join, and the keyboard join on the next line in the
    // serial list as a feedback join.
    data.m_nConnectJoin = 90;
    data.m_nKeyboardSerialJoin = 95;
    // Project hard keys: Menu on 80 flipping to Lights, Up on 81 to a page
    // that is not there.
    data.m_hardKeys[0]->m_strJoin = "80";
    data.m_hardKeys[0]->m_strPageFlip = "Lights";
    data.m_hardKeys[1]->m_strJoin = "81";
    data.m_hardKeys[1]->m_strPageFlip = "Gone";
    // Audio keeps hard keys of its own: its Menu key sends 85.
    CPageData& audioData = *audio->GetPageData();
    // With the project keys switched off, the page's own hard keys are walked as well, which
    // brings join 85 into the digital list next to the project's 80 and 81.
    audioData.m_bUseProjectKeys = 0;
    // The page may start without any key records, so six are made before the first is indexed.
    if (audioData.m_hardKeys.empty())
      for (int i = 0; i < 6; ++i) audioData.m_hardKeys.push_back(std::make_unique<HARDKEYS>());
    audioData.m_hardKeys[0]->m_strJoin = "85";
  }
  // Closing a document has to take it off the project list, or the loop would not end. The
  // template is a member of the fixture, so the shell is told to let go of it before the shell
  // itself goes.
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // Puts an object of a class id on a page with its main join set. The tests use 20 for a button,
  // 18 for a gauge and 17 for a slider. The page's list takes over the pointer; the one returned
  // is only for looking at the object. No list of joins is rebuilt here.
  CDrawObj* Object(int classId, CPrjItem* page, int join) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, 0, 0, 50, 50);
    object->SetMainJoin(join);
    object->SetPageItem(page);
    page->GetObjectList()->AddTail(object);
    return object;
  }
  // Returns a map in child mode, with no object behind it. The lists are still empty: a test that
  // reads them has to call the builder of that kind itself.
  std::unique_ptr<CJoinMapDlg> Map(CJoinMapDlg::Kind kind) {
    auto map = std::make_unique<CJoinMapDlg>();
    map->SetDocument(document);
    map->SetKind(kind);
    return map;
  }
  // Counts the objects on all five pages that carry the mark of a join search. A search sets the
  // marks and has to remove those of the search before it, which the tests read from this total.
  int MarkedObjects() const {
    int marked = 0;
    for (CPrjItem* page : {main, lights, audio, keypad, sounds}) {
      CObList& objects = *page->GetDrawObjList();
      for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (static_cast<CDrawObj*>(objects.GetNext(pos))->HasJoinAnimateCtrl(0)) ++marked;
    }
    return marked;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  // Not owned here: the document is released when TearDown closes it, and the page pointers below
  // go with it.
  CPrjDoc* document = nullptr;
  CPrjItem *main = nullptr, *lights = nullptr, *audio = nullptr, *keypad = nullptr, *sounds = nullptr;
};

// Fifteen rows from very different places. Join 2 is merged from the page join of Lights and a
// button on Audio, 30 is feedback because Keypad is a popup, and 81 is listed although the page it
// flips to does not exist. The gauge's 12 is missing, being analog.
TEST_F(JoinMapProjectTest, TheDigitalListHoldsEveryUseOfTheProjectInJoinOrder) {
  auto map = Map(CJoinMapDlg::kDigital);
  map->BuildDigitalJoinList();
  EXPECT_EQ(RowsOf(map->GetDigitalJoinList()), (Rows{
                                                   {1, "Page Join"},
                                                   {2, "Press Join && Page Join && "},
                                                   {3, "Page Join"},
                                                   {10, "Press Join"},
                                                   {11, "Press Join"},
                                                   {30, "Feedback Join"},
                                                   {50, "Feedback Join"},
                                                   {51, "Feedback Join"},
                                                   {60, "Sound Join"},
                                                   {70, "Sound Join"},
                                                   {71, "Sound Join"},
                                                   {72, "Feedback Join"},
                                                   {80, "Hard Key Join"},
                                                   {81, "Hard Key Join"},
                                                   {85, "Hard Key Join"},
                                               }));
  // Two buttons on one join make one record: the count says 1.
  int count = 0;
  map->GetDigitalJoinText(10, &count);
  EXPECT_EQ(count, 1);
}

TEST_F(JoinMapProjectTest, TheAnalogAndSerialListsLeaveTheSoundPageOut) {
  // Join 13 is put on the sound page to prove the page is skipped: it must not appear among the
  // analog rows below.
  Object(18, sounds, 13);
  Object(17, lights, 44);  // a slider: analog
  auto map = Map(CJoinMapDlg::kAnalog);
  map->BuildAnalogJoinList();
  // The gauge's and the slider's main joins; the push buttons' main joins
  // are digital.
  EXPECT_EQ(RowsOf(map->GetAnalogJoinList()),
            (Rows{{12, "Press Join"}, {40, "Touch Join"}, {41, "Touch Join"}, {44, "Press Join"}, {90, "Touch Join"}}));
  // Neither is in the digital list.
  map->SetKind(CJoinMapDlg::kDigital);
  // Built after the analog list on the same map. Each kind has a list of its own, so the earlier
  // one is not disturbed.
  map->BuildDigitalJoinList();
  for (const auto& [join, use] : RowsOf(map->GetDigitalJoinList())) EXPECT_TRUE(join != 12 && join != 44) << join;
  map->SetKind(CJoinMapDlg::kSerial);
  map->BuildSerialJoinList();
  EXPECT_EQ(RowsOf(map->GetSerialJoinList()), (Rows{{7, "Press Join"}, {95, "Feedback Join"}}));
  // The control list of a classic project stays empty.
  map->BuildControlJoinList();
  EXPECT_TRUE(map->GetControlJoinList()->IsEmpty());
}

// Lets the map show unsaved changes of an open properties sheet. The edited keys replace the
// stored ones index by index: entry 0 turns the Menu key's 80 into 88, so 80 becomes free.
TEST_F(JoinMapProjectTest, EditedHardKeysOfAPropertiesSheetStandForTheStoredOnes) {
  HARDKEYS edited;
  edited.m_strJoin = "88";
  std::vector<const HARDKEYS*> keys = {&edited};
  auto map = Map(CJoinMapDlg::kDigital);
  // The map is given the address of the vector, so the vector and the key it points to are
  // declared before the map and outlive it.
  map->SetEditedHardKeys(&keys);
  map->BuildDigitalJoinList();
  int count = 0;
  EXPECT_EQ(map->GetDigitalJoinText(88, &count), "Hard Key Join");
  count = 0;
  map->GetDigitalJoinText(80, &count);
  EXPECT_EQ(count, 0);
  // The second key is not in the copy: the stored join stands.
  count = 0;
  map->GetDigitalJoinText(81, &count);
  EXPECT_EQ(count, 1);
}

// Without a document the builders return before they empty their list. Tests that fill a map by
// hand and then open it depend on this.
TEST_F(JoinMapProjectTest, BuildersWithoutADocumentKeepWhatTheListHolds) {
  CJoinMapDlg map;
  map.SetDigitalMap(1);
  map.AddJoinUse(map.GetDigitalJoinList(), 4, 1, 0, 0, 0, 0, 0, 0, 0);
  map.BuildDigitalJoinList();
  map.BuildAnalogJoinList();
  map.BuildSerialJoinList();
  map.BuildControlJoinList();
  EXPECT_EQ(RowsOf(map.GetDigitalJoinList()), (Rows{{4, "Press Join"}}));
}

TEST_F(JoinMapProjectTest, PagesUsingAJoinAreListedOnceAndTheirObjectsMarked) {
  auto map = Map(CJoinMapDlg::kDigital);
  map->SetCurrentJoin(10);
  ASSERT_TRUE(map->FindJoinUses());
  // Both buttons with join 10 are on Main, which is listed once while each button is marked.
  ASSERT_EQ(map->GetPagesWithJoin().GetSize(), 1);
  EXPECT_EQ(map->GetPagesWithJoin().GetAt(0), "Main");
  EXPECT_EQ(MarkedObjects(), 2);
  // Join 2: the page join of Lights and a button on Audio.
  map->SetCurrentJoin(2);
  ASSERT_TRUE(map->FindJoinUses());
  ASSERT_EQ(map->GetPagesWithJoin().GetSize(), 2);
  EXPECT_EQ(map->GetPagesWithJoin().GetAt(0), "Lights");
  EXPECT_EQ(map->GetPagesWithJoin().GetAt(1), "Audio");
  // Lights is listed for its page join, which belongs to no object, so only the button on Audio is
  // marked. The two marks from the search for join 10 are gone.
  EXPECT_EQ(MarkedObjects(), 1);
  const JoinUseMenu menu = map->BuildJoinUseMenu();
  // The pages submenu, the command that opens them all, a separator and Cancel.
  ASSERT_EQ(menu.entries.size(), 4u);
  EXPECT_EQ(menu.entries[0].text, "&Pages with join 2");
  ASSERT_EQ(menu.entries[0].items.size(), 2u);
  // Page commands count up from 501 in the order of the found pages, so the second page has 502.
  // Hard key pages start at 701 and sounds at 601 in the same way.
  EXPECT_EQ(menu.entries[0].items[1], (std::pair<int, CString>(502, "Audio")));
  EXPECT_EQ(menu.entries[1].text, "&Open All Pages");
  EXPECT_EQ(menu.entries[1].command, 50);
  EXPECT_EQ(menu.entries[2].type, JoinUseMenu::Entry::kSeparator);
  EXPECT_EQ(menu.entries[3].text, "&Cancel");
  // Cancel leaves no object marked.
  EXPECT_EQ(map->OnCommand(CJoinMapDlg::kCmdCancel, nullptr), 1);
  EXPECT_EQ(MarkedObjects(), 0);
}

// A hard key belongs to no page, so the page list stays empty and the page the key flips to is
// offered instead. Join 80 flips to Lights; join 81 flips to a missing page, so its search finds
// nothing although the digital list does contain it.
TEST_F(JoinMapProjectTest, AJoinUsedOnlyByHardKeysOffersThePagesTheyFlipToThatExist) {
  auto map = Map(CJoinMapDlg::kDigital);
  map->SetCurrentJoin(80);
  ASSERT_TRUE(map->FindJoinUses());
  EXPECT_TRUE(map->GetPagesWithJoin().IsEmpty());
  ASSERT_EQ(map->GetHardKeyPages().GetSize(), 1);
  EXPECT_EQ(map->GetHardKeyPages().GetAt(0), "Lights");
  const JoinUseMenu menu = map->BuildJoinUseMenu();
  // One entry fewer than for pages: there is no command here to open them all.
  ASSERT_EQ(menu.entries.size(), 3u);
  EXPECT_EQ(menu.entries[0].text, "&Hard Key Join 80");
  EXPECT_EQ(menu.entries[0].items[0].first, 701);
  // A key flipping to a page that is not there adds nothing.
  map->SetCurrentJoin(81);
  EXPECT_FALSE(map->FindJoinUses());
}

TEST_F(JoinMapProjectTest, SoundJoinsOfferOnlyTheirSoundSection) {
  struct Case {
    int join;
    const char* use;
  };
  // The two project joins are offered under fixed names, and join 60 under the name of the sound
  // that uses it.
  for (const Case& c : {Case{71, "Click Mute"}, Case{70, "Feed Back"}, Case{60, "Chime"}}) {
    auto map = Map(CJoinMapDlg::kDigital);
    map->SetCurrentJoin(c.join);
    ASSERT_TRUE(map->FindJoinUses()) << c.use;
    const JoinUseMenu menu = map->BuildJoinUseMenu();
    ASSERT_EQ(menu.entries.size(), 3u);
    EXPECT_EQ(std::string(menu.entries[0].text.GetString()), "&Sound Join " + std::to_string(c.join));
    ASSERT_EQ(menu.entries[0].items.size(), 1u);
    EXPECT_EQ(menu.entries[0].items[0], (std::pair<int, CString>(601, c.use)));
  }
  // An analog map looks at no hard key and no sound.
  auto analog = Map(CJoinMapDlg::kAnalog);
  analog->SetCurrentJoin(12);
  ASSERT_TRUE(analog->FindJoinUses());
  EXPECT_EQ(analog->GetPagesWithJoin().GetAt(0), "Audio");
  // Join 80 is in use, but only by a hard key, so an analog search has nothing to report.
  analog->SetCurrentJoin(80);
  EXPECT_FALSE(analog->FindJoinUses());
}

// Records what the use menu's commands open.
class JoinMapHostRecorder : public qv::windows::IJoinMapHost {
 public:
  // Notes the document's mode at the moment of the call, not afterwards. The expected strings
  // thereby show that the mode was already set when the page opened: 1 in object mode, 2 in child
  // mode.
  void OpenPageView(CPrjDoc& document, CPrjItem& page) override {
    opened.push_back(std::string(page.GetPageName().GetString()) + ":" + std::to_string(document.GetJoinMapMode()));
  }
  void ShowSoundManager(CPrjDoc&, int startMode, const CString& sound) override {
    soundManager.emplace_back(startMode, sound.GetString());
  }
  std::vector<std::string> opened;
  std::vector<std::pair<int, std::string>> soundManager;
};

TEST_F(JoinMapProjectTest, ChoosingAPageOpensItAndObjectModeReturnsToThePageBeingEdited) {
  // The head of Main's list is the first button the fixture put there. Passing it to the map
  // selects object mode.
  CDrawObj* editedButton = static_cast<CDrawObj*>(main->GetDrawObjList()->GetHead());
  CJoinMapDlg map(editedButton);
  map.SetDocument(document);
  document->SetActivePageItem(main);
  map.SetCurrentJoin(2);
  ASSERT_TRUE(map.FindJoinUses());
  map.BuildJoinUseMenu();
  JoinMapHostRecorder host;
  map.OnCommand(502, &host);
  // Command 502 is the second page found, Audio. Object mode then opens Main again, so that the
  // page being edited ends up in front.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Audio:1", "Main:1"}));
  // The page looked at and the page being edited are kept apart: Audio is remembered as the join
  // map's page while Main stays the active one.
  EXPECT_EQ(document->GetJoinMapPage(), audio);
  EXPECT_EQ(document->GetActivePageItem(), main);
  // Carrying out a command empties the found pages, so a further command needs a new search.
  EXPECT_TRUE(map.GetPagesWithJoin().IsEmpty());

  // Open All Pages, in child mode: the last page opened stays active.
  auto child = Map(CJoinMapDlg::kDigital);
  child->SetCurrentJoin(2);
  ASSERT_TRUE(child->FindJoinUses());
  child->BuildJoinUseMenu();
  // The recorder is shared with the first half of the test, so its entries have to go before the
  // second half is compared.
  host.opened.clear();
  child->OnCommand(CJoinMapDlg::kCmdOpenAllPages, &host);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Lights:2", "Audio:2"}));
  EXPECT_EQ(document->GetActivePageItem(), audio);
}

TEST_F(JoinMapProjectTest, ChoosingASoundUseOpensTheSoundManagerAtIt) {
  document->GetPrjData()->m_nDigitalJoin3 = 71;  // mute and click mute on one join
  auto map = Map(CJoinMapDlg::kDigital);
  map->SetCurrentJoin(71);
  ASSERT_TRUE(map->FindJoinUses());
  ASSERT_EQ(map->GetSoundUses().GetSize(), 2);
  JoinMapHostRecorder host;
  // Two uses share join 71, and 602 selects the second. A project sound join opens the manager
  // with an empty sound name; an individual sound, as below, passes its name and a different start
  // mode.
  map->OnCommand(602, &host);
  EXPECT_EQ(host.soundManager, (std::vector<std::pair<int, std::string>>{{3, ""}}));
  map->SetCurrentJoin(60);
  ASSERT_TRUE(map->FindJoinUses());
  map->OnCommand(601, &host);
  EXPECT_EQ(host.soundManager.back(), (std::pair<int, std::string>(4, "Chime")));
}

}  // namespace

// ---- The Join Manager's pages -------------------------------------------------------------

namespace {

using qv::windows::CJoinManagerPage;

TEST_F(JoinMapProjectTest, TheDigitalPageListsThePagesSortedWithTheSoundPageUnderItsOwnName) {
  CJoinManagerPage digital(CJoinManagerPage::kDigital, document);
  // Has to come before the dialog is initialised, which preselects the active page.
  document->SetActivePageItem(lights);
  digital.OnInitDialog();
  // Sorted by name, not in order of creation. The sound page has an entry of its own here but none
  // on the analog page.
  EXPECT_EQ(digital.GetPageList(), (std::vector<CString>{"Audio", "Keypad", "Lights", "Main", "Sound Page"}));
  EXPECT_EQ(digital.GetSelection(), "Lights");
  // Fifteen joins in the digital list; Lights has one button.
  EXPECT_EQ(digital.GetProjectCount(), "15");
  EXPECT_EQ(digital.GetPageCount(), "1");
  digital.OnSelchangePageList("Main");
  // The page count differs from the project count: the two buttons on join 10 count as two on
  // their page, but make a single record in the project's list. The page join is shown separately.
  EXPECT_EQ(digital.GetPageCount(), "2");
  EXPECT_EQ(digital.GetPageJoin(), "1");
  // The sound page: its sound and the project's two sound joins.
  digital.OnSelchangePageList(CJoinManagerPage::kSoundPageEntry);
  EXPECT_EQ(digital.GetPageCount(), "3");
  CJoinManagerPage analog(CJoinManagerPage::kAnalog, document);
  analog.OnInitDialog();
  EXPECT_EQ(analog.GetPageList(), (std::vector<CString>{"Audio", "Keypad", "Lights", "Main"}));
  EXPECT_EQ(analog.GetCaption(), "Analog");
}

// The page count looks at the objects of the page. The header join 7 of Audio is in the project's
// serial list, yet the serial count of the page is 0. A name that is no page gives 0 as well.
TEST_F(JoinMapProjectTest, EachKindCountsThePageJoinsOfItsOwn) {
  struct Case {
    CJoinManagerPage::Kind kind;
    const char* page;
    const char* count;
  };
  for (const Case& c : {Case{CJoinManagerPage::kDigital, "Audio", "1"}, Case{CJoinManagerPage::kAnalog, "Audio", "2"},
                        Case{CJoinManagerPage::kSerial, "Audio", "0"}, Case{CJoinManagerPage::kControl, "Main", "0"},
                        Case{CJoinManagerPage::kAnalog, "Nowhere", "0"}}) {
    CJoinManagerPage page(c.kind, document);
    page.OnInitDialog();
    page.OnSelchangePageList(c.page);
    EXPECT_EQ(page.GetPageCount(), c.count) << page.GetCaption().GetString() << " " << c.page;
  }
}

TEST_F(JoinMapProjectTest, RefreshCountsAJoinAddedSinceTheMapWasBuilt) {
  CJoinManagerPage digital(CJoinManagerPage::kDigital, document);
  digital.OnInitDialog();
  ASSERT_EQ(digital.GetProjectCount(), "15");
  Object(20, lights, 300);
  // Recounts from the lists as they were built, so the new button on join 300 does not show yet.
  // Only OnRefresh builds the map again and arrives at 16.
  digital.UpdateCounts();
  EXPECT_EQ(digital.GetProjectCount(), "15");
  digital.OnRefresh();
  EXPECT_EQ(digital.GetProjectCount(), "16");
  // The document's refresh of the analog page does not build its map again.
  CJoinManagerPage analog(CJoinManagerPage::kAnalog, document);
  analog.OnInitDialog();
  const CString before = analog.GetProjectCount();
  Object(18, lights, 301);
  // The document's own refresh takes the cheap way and leaves the built map alone; the new gauge
  // is counted after OnRefresh.
  analog.RefreshPage();
  EXPECT_EQ(analog.GetProjectCount(), before);
  analog.OnRefresh();
  EXPECT_NE(analog.GetProjectCount(), before);
}

// ---- On a Kelvo Graphics project ----------------------------------------------------------------

// A Kelvo Graphics project whose joins stand in property trees: the
// project's own record (a standby join, a hard key, a volume and a data
// source), the pages "Main" and "Lights" with their controls, and the
// subpage "Keypad".
class KelvoJoinMapTest : public shelltest::ShellTest {
 protected:
  // Fills the property trees the joins are read from. The id given to a row decides its kind: 8 is
  // digital, 7 analog, 9 serial, and 48 a control id that goes into the control list.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    // What the project reports is told to the designer, as a frame tells it.
    context.report = [this](const CString& text, UINT) { messages.push_back(text.GetString()); };
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    ASSERT_TRUE(document->NewProjectOfType(Path("rich.qvp"), "PELIX-UI"));
    ASSERT_TRUE(document->IsKelvoGraphicsProject());

    mySWF& project = document->GetProjectSWF();
    // The project may not have a root property yet, and all rows below hang from it.
    if (!project.PropertyRoot) project.CreateRootProperty(nullptr, "Project");
    Row(project.PropertyRoot, 8, "Digital Standby", "5");
    // The key marks this row as a hard key, so its use reads Hard Key Join and not the name Menu.
    Row(project.PropertyRoot, 8, "Menu", "6")->SetKey("Project|Hardkeys|Menu");
    // Join 0 means not assigned. The row is there to show that it makes no record.
    Row(project.PropertyRoot, 8, "Digital Unused", "0");
    Row(project.PropertyRoot, 7, "Analog Volume", "3");
    Row(project.PropertyRoot, 1, "DataSourceCount", "1");
    // A control id under a data source is listed with the name of the source, Weather, while the
    // ids of controls are listed as ObjectId.
    CProperty* source = project.PropertyRoot->AddChildProperty("Weather", "DataSource uid=\"1\"", 0, 0);
    Row(source, 48, "ObjectId", "700");

    main = document->CreatePageItem("Main", FALSE);
    lights = document->CreatePageItem("Lights", FALSE);
    keypad = document->CreatePageItem("Keypad", TRUE);
    ASSERT_TRUE(main && lights && keypad);
    CProperty* mainTree = main->GetFlashContainer().GetPagePropertyTree();
    ASSERT_NE(mainTree, nullptr);
    Row(mainTree, 8, "DigitalJoin", "1");
    Row(mainTree, 8, "Up", "9")->SetKey("Page|Hardkeys|Up");
    // A subpage's hard keys are the project's: where the join is used
    // does not name it.
    Row(keypad->GetFlashContainer().GetPagePropertyTree(), 8, "Down", "9")->SetKey("Page|Hardkeys|Down");

    CProperty* button = Control(*main, 1, "Button");
    // Press and feedback sit on the same join, so both rows must end in one record.
    Row(button, 8, "Digital Press", "10");
    Row(button, 8, "Digital Feedback", "10");
    Row(button, 48, "ObjectId", "500");
    // Joins can also hide inside a label's text, where the number before the question mark is the
    // join. This label uses analog 12 and digital 11, both listed as font joins, and the 0 in the
    // last run stands for no join.
    Row(button, 45, "Label", "<FONT>Vol <nwxa>12?%3d</nwxa> <nwxd>11?on</nwxd> <nwxd>0?off</nwxd></FONT>");
    CProperty* slider = Control(*lights, 2, "Slider");
    // The same analog join as in the label on Main, so 12 has uses on two pages.
    Row(slider, 7, "Analog Level", "12");
    Row(slider, 9, "Serial Text", "4");
    Row(slider, 48, "ObjectId", "501");
    // The hidden page is never walked.
    if (CPrjItem* hidden = document->GetDummyFlashPage()) Row(Control(*hidden, 3, "Ghost"), 8, "Digital Press", "99");
  }
  // The document goes before the base class takes down what it set up.
  void TearDown() override {
    document.reset();
    ShellTest::TearDown();
  }
  // Adds one property row and returns it, so that a caller can give it a key where the key decides
  // how the join is read.
  static CProperty* Row(CProperty* parent, int id, const char* name, const char* value) {
    CProperty* row = parent->AddChildProperty(name, name, id, 0);
    row->SetValue(value);
    return row;
  }
  // Appends a control to a rich page and returns the root of its property tree, ready for rows.
  // The page owns the control. The local pointer is empty after the move, so the root is fetched
  // from the back of the list.
  static CProperty* Control(CPrjItem& page, int id, const char* name) {
    auto child = std::make_unique<mySWF>();
    child->PageItem = &page;
    child->SwfId = id;
    child->Name = name;
    child->CreateRootProperty(&page, name);
    page.GetFlashContainer().Children().push_back(std::move(child));
    return page.GetFlashContainer().Children().back()->PropertyRoot;
  }
  // Unlike the helper of the classic fixture, this one also builds the list of its kind, so rows
  // have to be in place before it is called.
  std::unique_ptr<CJoinMapDlg> Map(CJoinMapDlg::Kind kind) {
    auto map = std::make_unique<CJoinMapDlg>();
    map->SetDocument(document.get());
    map->SetKind(kind);
    map->BuildKindJoinList();
    return map;
  }

  // What the owner of the test's project has installed.
  qv::document::ProjectContext context;
  // The document works with a pointer to the context. Declaring the context first makes it outlive
  // the document.
  std::unique_ptr<CPrjDoc> document;
  CPrjItem *main = nullptr, *lights = nullptr, *keypad = nullptr;
};

TEST_F(KelvoJoinMapTest, EachKindsListHoldsTheJoinsOfThePropertyTreesWithTheirUses) {
  struct Case {
    CJoinMapDlg::Kind kind;
    Rows rows;
  };
  // New uses are put in front of earlier ones: the button's feedback row follows its press row and
  // therefore comes first, and the slider's Level stands before the font join found on Main. The
  // ghost's 99 and the rows with 0 are absent.
  const Case cases[] = {
      {CJoinMapDlg::kDigital,
       {{1, "DigitalJoin && "},
        {5, "Standby && "},
        {6, "Hard Key Join && "},
        {9, "Hard Key Join && "},
        {10, "Feedback && Press && "},
        {11, "Font Join && "}}},
      {CJoinMapDlg::kAnalog, {{3, "Volume && "}, {12, "Level && Font Join && "}}},
      {CJoinMapDlg::kSerial, {{4, "Text && "}}},
      {CJoinMapDlg::kControl, {{500, "ObjectId"}, {501, "ObjectId"}, {700, "Weather"}}},
  };
  for (const Case& c : cases) {
    auto map = Map(c.kind);
    EXPECT_EQ(RowsOf(map->GetKindJoinList()), c.rows) << c.kind;
  }
}

TEST_F(KelvoJoinMapTest, AControlIdOnTwoControlsCountsTwiceInTheControlMap) {
  // A second control with the id of the button. The list still has one record for 500, but its
  // count rises to 2, which marks the clash.
  Row(Control(*lights, 4, "Clock"), 48, "ObjectId", "500");
  auto map = Map(CJoinMapDlg::kControl);
  int count = 0;
  map->GetControlJoinText(500, &count);
  EXPECT_EQ(count, 2);
  count = 0;
  map->GetControlJoinText(501, &count);
  EXPECT_EQ(count, 1);
}

// The leading kind word is cut only when it fits the id: Digital goes for 8, Analog for 7 and
// Serial for 9, while Analog Level under id 8 keeps its full name. A use already in the text is
// not added again, and a new one goes before the existing ones.
TEST(KelvoJoinTextTest, TheKindWordGoesAndTheUsesAreJoined) {
  for (const auto& [label, existing, id, want] :
       {std::tuple{"Digital Press", "", 8, "Press && "}, std::tuple{"Digital Press", "Press && ", 8, "Press && "},
        std::tuple{"Digital Press", "Hold && ", 8, "Press && Hold && "}, std::tuple{"Analog Level", "", 7, "Level && "},
        std::tuple{"Serial Text", "", 9, "Text && "}, std::tuple{"Analog Level", "", 8, "Analog Level && "}}) {
    EXPECT_EQ(CJoinMapDlg::ComposeKelvoJoinText(label, existing, id), want) << label << " / " << existing;
  }
}

TEST_F(KelvoJoinMapTest, TheJoinManagersPagesCountTheRichPagesJoins) {
  struct Case {
    CJoinManagerPage::Kind kind;
    const char* page;
    const char* pageCount;
    const char* projectCount;
  };
  // The project counts equal the rows of each kind's list: six digital, two analog, one serial and
  // three control. Keypad counts 0 although its tree holds a hard key row, since a subpage uses
  // the project's keys.
  for (const Case& c :
       {Case{CJoinManagerPage::kDigital, "Main", "4", "6"}, Case{CJoinManagerPage::kDigital, "Keypad", "0", "6"},
        Case{CJoinManagerPage::kAnalog, "Main", "1", "2"}, Case{CJoinManagerPage::kAnalog, "Lights", "1", "2"},
        Case{CJoinManagerPage::kSerial, "Lights", "1", "1"}, Case{CJoinManagerPage::kControl, "Main", "1", "3"},
        Case{CJoinManagerPage::kControl, "Lights", "1", "3"}}) {
    CJoinManagerPage page(c.kind, document.get());
    page.OnInitDialog();
    EXPECT_EQ(page.GetPageList(), (std::vector<CString>{"Keypad", "Lights", "Main"})) << page.GetCaption().GetString();
    page.OnSelchangePageList(c.page);
    EXPECT_EQ(page.GetPageCount(), c.pageCount) << page.GetCaption().GetString() << " " << c.page;
    EXPECT_EQ(page.GetProjectCount(), c.projectCount) << page.GetCaption().GetString();
  }
  // The digital page's page join is the rich page's "DigitalJoin".
  CJoinManagerPage digital(CJoinManagerPage::kDigital, document.get());
  digital.OnInitDialog();
  digital.OnSelchangePageList("Main");
  EXPECT_EQ(digital.GetPageJoin(), "1");
  digital.OnSelchangePageList("Lights");
  // Lights has no DigitalJoin row, which is shown as 0.
  EXPECT_EQ(digital.GetPageJoin(), "0");
}

TEST_F(KelvoJoinMapTest, TheUseMenuNamesTheRichPagesThatUseAJoin) {
  struct Case {
    CJoinMapDlg::Kind kind;
    int join;
    std::vector<std::string> pages;
  };
  // Join 9 stands on Main and on Keypad, but only Main is named, because the hard keys of a
  // subpage are not its own. Analog 12 finds Main through the text of a label and Lights through
  // its slider. Join 99 is only on the hidden page and so finds nothing.
  for (const Case& c : {Case{CJoinMapDlg::kDigital, 10, {"Main"}}, Case{CJoinMapDlg::kDigital, 9, {"Main"}},
                        Case{CJoinMapDlg::kDigital, 11, {"Main"}}, Case{CJoinMapDlg::kAnalog, 12, {"Main", "Lights"}},
                        Case{CJoinMapDlg::kSerial, 4, {"Lights"}}, Case{CJoinMapDlg::kControl, 501, {"Lights"}},
                        Case{CJoinMapDlg::kDigital, 99, {}}}) {
    auto map = Map(c.kind);
    map->SetCurrentJoin(c.join);
    EXPECT_EQ(map->FindPagesWithJoin(), c.pages.empty() ? FALSE : TRUE) << c.join;
    std::vector<std::string> got;
    for (int i = 0; i < map->GetPagesWithJoin().GetSize(); ++i)
      got.push_back(map->GetPagesWithJoin().GetAt(i).GetString());
    EXPECT_EQ(got, c.pages) << c.join;
    if (c.pages.empty()) continue;
    // No "Open All Pages" on a Kelvo Graphics project.
    const JoinUseMenu menu = map->BuildJoinUseMenu();
    for (const auto& entry : menu.entries) EXPECT_NE(entry.command, CJoinMapDlg::kCmdOpenAllPages);
  }
}

// Previews land here instead of the sound device.
class RecordingPlayer : public CSoundPlayer {
 public:
  // A refusal leaves its reason in the base class's error text, which the project then reports,
  // and records nothing. Otherwise the samples are copied, so the recording does not depend on the
  // caller's buffer.
  BOOL Play(const WaveFormat& format, const BYTE* samples, size_t length) override {
    if (refuse) {
      m_lastError = "no sound device";
      return FALSE;
    }
    played.emplace_back(samples, samples + length);
    rates.push_back(format.sampleRate);
    return TRUE;
  }
  // Counts calls, whether or not something was playing.
  void Stop() override { ++stops; }
  bool refuse = false;
  std::vector<std::vector<BYTE>> played;
  std::vector<int> rates;
  int stops = 0;
};

// A mono 16-bit PCM sound of 8000 Hz whose samples count up from 1.
std::vector<BYTE> WaveFile(int sampleBytes) {
  std::vector<BYTE> b;
  // Writes the low byte first, as the format wants it. The size 76 in four bytes becomes 4C 00 00
  // 00.
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  text("RIFF");
  // The size leaves out the first eight bytes of the file. The whole header is 44 bytes, so 36 of
  // them and the samples remain; 40 sample bytes give 76.
  put(36 + static_cast<unsigned>(sampleBytes), 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(8000, 4);
  // Bytes per second: 8000 samples of one channel with two bytes each. The 2 on the next line is
  // the size of one such sample.
  put(16000, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(static_cast<unsigned>(sampleBytes), 4);
  // It is the bytes that count up, not the 16-bit values, and they wrap after 255. The sequence
  // makes a shifted or shortened copy easy to notice.
  for (int i = 0; i < sampleBytes; ++i) b.push_back(static_cast<BYTE>(i + 1));
  return b;
}

// The project's sounds list: each sound has a play join, a stop join and
// its file (a row of the sound kind) under an item of its uid.
TEST_F(KelvoJoinMapTest, ASoundsJoinOffersItsFileNameWhichPlaysTheProjectsSoundWhenChosen) {
  CProperty* sounds = document->GetProjectSWF().PropertyRoot->AddChildProperty("Sounds", "Sounds", 0, 0);
  // Adds one sound: a node named after its uid and, below it, rows for the two joins and the file.
  // Key and uid are set on each row, so that a join row can be matched with the file row of the
  // same sound.
  auto sound = [&](int uid, const char* play, const char* stop, const char* file) {
    CString item;
    item.Format("Sound uid=\"%d\"", uid);
    CProperty* node = sounds->AddChildProperty(item, item, 0, 0);
    for (const auto& [id, name, value] : {std::tuple{8, "SoundJoin", play}, std::tuple{8, "StopSoundJoin", stop},
                                          std::tuple{CJoinMapDlg::kKelvoSoundId, "Path", file}}) {
      CProperty* row = Row(node, id, name, value);
      CString key;
      key.Format("Project|Sounds|%s|%s", item.GetString(), name);
      row->SetKey(key);
      row->SetItemUid(uid);
    }
  };
  // The menu shows the bare file name, so the folder here and the media: prefix of the next sound
  // are dropped.
  sound(0, "20", "21", "C:\\Media\\chime.wav");
  sound(1, "22", "0", "media:bell.wav");
  // A sound without a file has nothing to offer, and its join 23 finds no use.
  sound(2, "23", "0", "");
  sound(10, "24", "0", "gong.wav");  // uid 10 is not uid 1

  struct Case {
    int join;
    std::vector<std::string> uses;
  };
  // The stop join 21 offers the same file as the play join 20. Join 24 must give gong.wav, which
  // fails if uid 10 is matched by its first digit.
  for (const Case& c : {Case{20, {"chime.wav"}}, Case{21, {"chime.wav"}}, Case{22, {"bell.wav"}}, Case{23, {}},
                        Case{24, {"gong.wav"}}, Case{25, {}}}) {
    auto map = Map(CJoinMapDlg::kDigital);
    map->SetCurrentJoin(c.join);
    EXPECT_EQ(map->FindJoinUses(), c.uses.empty() ? FALSE : TRUE) << c.join;
    std::vector<std::string> got;
    for (int i = 0; i < map->GetSoundUses().GetSize(); ++i) got.push_back(map->GetSoundUses().GetAt(i).GetString());
    EXPECT_EQ(got, c.uses) << c.join;
    if (c.uses.empty()) continue;
    const JoinUseMenu menu = map->BuildJoinUseMenu();
    ASSERT_FALSE(menu.entries.empty());
    CString title;
    title.Format("&Sound Join %d", c.join);
    EXPECT_EQ(menu.entries.front().text, title);
    ASSERT_EQ(menu.entries.front().items.size(), 1u);
    EXPECT_EQ(menu.entries.front().items.front().first, CJoinMapDlg::kCmdFirstSound);
  }

  // Chosen, chime.wav plays from the project's sound resource; bell.wav
  // has none; a refusing device is told with its reason.
  const std::vector<BYTE> chime = WaveFile(40);
  {
    // The inner block closes the stream, so the file is complete on disk before it is added as a
    // resource.
    std::ofstream out(File("chime.wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(chime.data()), static_cast<std::streamsize>(chime.size()));
  }
  ASSERT_NE(document->AddResource(CResourceItem::kSound, Path("chime.wav"), FALSE), nullptr);
  RecordingPlayer player;
  // The program's sound output, as the project's context hands it down.
  context.soundPlayer = std::shared_ptr<CSoundPlayer>(&player, [](CSoundPlayer*) {});
  // Runs a whole choice, from search to menu to command. No host is passed, since playing a
  // project sound opens no view. A failed ASSERT leaves only this lambda, and the test goes on
  // after the call.
  auto choose = [&](int join) {
    auto map = Map(CJoinMapDlg::kDigital);
    map->SetCurrentJoin(join);
    ASSERT_TRUE(map->FindJoinUses());
    map->BuildJoinUseMenu();
    EXPECT_EQ(map->OnCommand(CJoinMapDlg::kCmdFirstSound, nullptr), 1);
    EXPECT_EQ(map->GetSoundUses().GetSize(), 0);
  };
  choose(21);
  ASSERT_EQ(player.played.size(), 1u);
  // The player gets the samples without the 44 bytes of header; the sampling rate reaches it
  // through the format.
  EXPECT_EQ(player.played[0], std::vector<BYTE>(chime.begin() + 44, chime.end()));
  EXPECT_EQ(player.rates, std::vector<int>{8000});
  EXPECT_TRUE(messages.empty());
  choose(22);
  // bell.wav was never added as a resource, so the choice ends in a message and the player is not
  // asked.
  EXPECT_EQ(messages, std::vector<std::string>{"Sound file not found"});
  player.refuse = true;
  choose(20);
  EXPECT_EQ(messages, (std::vector<std::string>{"Sound file not found", "no sound device"}));
  // Neither the missing file nor the refusing device added a recording.
  EXPECT_EQ(player.played.size(), 1u);
  // An empty name only stops what plays.
  const int stops = player.stops;
  document->PreviewSound("");
  // Compared with the count taken just before, because the previews above may have stopped the
  // player too.
  EXPECT_EQ(player.stops, stops + 1);
  EXPECT_EQ(messages.size(), 2u);
  // The rich project's close stops its sound too.
  document->OnCloseDocument();
  EXPECT_EQ(player.stops, stops + 2);
  // The player is a local variable and the context belongs to the fixture, so the context must let
  // go of it before the test returns.
  context.soundPlayer.reset();
}

TEST(JoinManagerTest, TheStoredPageIndexOutsideTheSheetOpensTheFirstPage) {
  // The stored text is a zero-based index into the sheet. With three pages 2 is the last valid
  // one; 3 with two pages, a negative number and text that is no number all fall back to 0.
  for (const auto& [stored, pages, start] : {std::tuple{"1", 3, 1}, std::tuple{"3", 2, 0}, std::tuple{"-1", 2, 0},
                                             std::tuple{"x", 2, 0}, std::tuple{"2", 3, 2}}) {
    EXPECT_EQ(qv::windows::JoinManagerStartPage(stored, pages), start) << stored;
  }
}

}  // namespace
