// The lists' property sheet as the windows drive it: the text page's grid,
// its checks and moves, the item icon dialog, the two design pages and the
// transfer between the sheet and the objects.
#include "kindtest.h"
#include "qvmodel/liststates.h"
#include "qvobjects/listsheet.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"

using namespace kindtest;
using namespace qv::objects;

namespace {

// Adds to the base fixture an owner whose dialogs a test can supply. A test puts its list on the
// page with SetPageItem and assigns a function to owner.dialogs; that function then plays the part
// of the window.
class ListSheetTest : public kindtest::KindTest {
 protected:
  // The lists whose sheets the owner's windows show lie on its page.
  DialogOwnerProject owner;
  // Must stay below owner, since it is built from owner's address.
  DialogOwnerPage page{&owner};
};

using Item = CVerticalScrollListChildItem;

// The first item has a value in nearly every field the sheet could lose, the second keeps most
// defaults and has its icon synchronisation off. InsertListItem(-1) appends, so "Kitchen" is item
// 0 and "Garden" item 1. The box is 120 high (20 to 140), which the count of visible rows in the
// design page test depends on.
std::unique_ptr<CVerticalScrollList> TwoRoomList() {
  auto list = Make<CVerticalScrollList>(39, CRect(10, 20, 210, 140));
  list->SetDefaultProperties();
  Item* a = list->InsertListItem(-1);
  a->m_strText = "Kitchen";
  a->m_nDigitalJoin = 21;
  a->m_strPageFlip = "Lights";
  a->m_nSerialJoin = 31;
  a->m_strItemTemplateData = "tpl-a";
  a->SetUniqueId(7);
  a->SetIconName(2, "star.png");
  a->GetIcon(2)->m_bTransparent = TRUE;
  a->GetIcon(2)->m_crBleed = RGB(1, 2, 3);
  a->SetIconCompressed(2, 1);
  a->SetIconValue(1, 9);
  a->SetIconAnalogJoin(3, 44);
  Item* b = list->InsertListItem(-1);
  b->m_strText = "Garden";
  b->m_nSyncIconStates = 0;
  b->SetUniqueId(8);
  list->m_nTotalItems = 2;
  return list;
}

// Fills only the current inactive state. Digital joins run from 100 in the order of the texts, so
// the second item has 101, and an empty list of texts gives a list without items.
std::unique_ptr<CScrollList> ScrollListOf(std::initializer_list<const char*> texts) {
  auto list = Make<CScrollList>(36, CRect(0, 0, 640, 480));
  auto* state = dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState);
  EXPECT_NE(state, nullptr);
  int join = 100;
  for (const char* text : texts) {
    CScrollListChildItem* item = state->InsertItem(state->GetItemCount());
    item->m_strText = text;
    item->m_nNumber = join++;
  }
  return list;
}

}  // namespace

// Loading and applying without edits keeps every item value, the icons'
// settings, the template data and the unique ids included.
TEST_F(ListSheetTest, AVerticalListComesBackFromItsSheetUnchanged) {
  auto list = TwoRoomList();
  CScrollListPropSheet sheet("List Properties", list.get());
  // A vertical list gets the text page and VerticalDesignPage; a plain scrolling list has
  // DesignPage instead.
  ASSERT_EQ(sheet.GetPageCount(), 2);
  ASSERT_NE(sheet.VerticalDesignPage, nullptr);
  // Sheets that a test builds itself are loaded from the object first and initialised second; the
  // cells are read only after both calls.
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  // Row 0 of the grid holds the headings, so item i is shown in row i + 1. Column 1 is the text, 2
  // the digital join, 4 the serial join, 6 the icons and 7 the page flip. A missing join reads
  // "None", but a missing page flip reads "(None)" with brackets.
  EXPECT_EQ(sheet.TextPage->Cell(1, 1), "Kitchen");
  EXPECT_EQ(sheet.TextPage->Cell(1, 2), "21");
  EXPECT_EQ(sheet.TextPage->Cell(1, 4), "31");
  EXPECT_EQ(sheet.TextPage->Cell(2, 4), "None");
  EXPECT_EQ(sheet.TextPage->Cell(1, 7), "Lights");
  EXPECT_EQ(sheet.TextPage->Cell(2, 7), "(None)");
  EXPECT_EQ(sheet.TextPage->Cell(0, 6), "Icons");
  sheet.ApplyNow();
  ASSERT_EQ(list->GetListItemCount(), 2);
  const Item* a = list->GetListItem(0);
  const Item* b = list->GetListItem(1);
  EXPECT_EQ(a->m_strText, "Kitchen");
  EXPECT_EQ(a->m_nDigitalJoin, 21);
  EXPECT_EQ(a->m_nSerialJoin, 31);
  EXPECT_EQ(a->m_strPageFlip, "Lights");
  EXPECT_EQ(a->m_strItemTemplateData, "tpl-a");
  EXPECT_EQ(a->GetUniqueId(), 7);
  EXPECT_EQ(b->GetUniqueId(), 8);
  EXPECT_EQ(a->GetIconName(2), "star.png");
  EXPECT_TRUE(a->GetIcon(2)->m_bTransparent);
  EXPECT_EQ(a->GetIcon(2)->GetTransparencyColor(), RGB(1, 2, 3));
  EXPECT_EQ(a->GetIconCompressed(2), 1);
  EXPECT_EQ(a->GetIconValue(1), 9);
  EXPECT_EQ(a->GetIconAnalogJoin(3), 44);
  EXPECT_EQ(b->m_nSyncIconStates, 0);
  // No page flip is held in the item as the cell's own text, not as an empty string.
  EXPECT_EQ(b->m_strPageFlip, "(None)");
  EXPECT_EQ(list->m_nTotalItems, 2);
  // The sheet counts as modified after an apply even though no value was edited.
  EXPECT_EQ(sheet.IsModified(), 1);
}

TEST_F(ListSheetTest, TheDesignPageMovesSizesAndCountsTheList) {
  auto list = TwoRoomList();
  auto* state = list->GetListState(0);
  state->TextDisplay().m_nTextJustify = 6;
  CScrollListPropSheet sheet("List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  CVerticalScrollListDesign& d = *sheet.VerticalDesignPage;
  EXPECT_EQ(d.TextAlignment, 0);   // 6 loads as "Left"
  EXPECT_EQ(d.VisibleItems, "4");  // 120 / 30
  d.Top = "10";
  d.Left = "20";
  d.Width = "100";
  d.Height = "50";
  d.OnLogicalCount(true);
  d.DisplayItemNum = "4";
  d.OnApplyNow();
  // The page's fields are a corner and a size, while the object keeps edges: left 20 plus width
  // 100 gives right 120, top 10 plus height 50 gives bottom 60.
  EXPECT_EQ(list->m_position, CRect(20, 10, 120, 60));
  EXPECT_EQ(list->m_nDisplayItemNum, 4);
  // The alignment was never touched, yet the apply rewrites it: 6 was loaded as choice 0, and
  // choice 0 is stored as 3.
  EXPECT_EQ(state->TextDisplay().m_nTextJustify, 3);
  d.OnLogicalCount(false);
  EXPECT_FALSE(d.IsEnabled(CVerticalScrollListDesign::kStaticCount));
  EXPECT_TRUE(d.IsEnabled(CVerticalScrollListDesign::kDynamicJoin));
  d.OnApplyNow();
  // With the static count switched off, the apply stores 0 as the number of items, whatever was
  // typed before.
  EXPECT_EQ(list->m_nDisplayItemNum, 0);
  // Item height 0: no visible rows.
  d.ItemHeight = "0";
  // Runs again so that the row count is worked out from the new height. A height of zero has to be
  // caught there, as the count is the list's height divided by it.
  d.OnInitDialog();
  EXPECT_EQ(d.VisibleItems, "0");
}

TEST_F(ListSheetTest, JoinEditsWaitForTheNextApplyAndAStateSwitchDropsThem) {
  auto list = TwoRoomList();
  list->m_nListAnalogJoin = 5;
  CScrollListPropSheet sheet("List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  CVerticalScrollListDesign& d = *sheet.VerticalDesignPage;
  // The typed join is kept in the page only. Until something applies, the page answers 77 while
  // the list still has 5.
  d.OnJoinEdit(CVerticalScrollListDesign::kJoinList, "77");
  EXPECT_EQ(d.GetJoin(CVerticalScrollListDesign::kJoinList), 77);
  EXPECT_EQ(list->m_nListAnalogJoin, 5);
  // A typed text that is no join keeps the previous join.
  d.OnJoinEdit(CVerticalScrollListDesign::kJoinList, "7x");
  EXPECT_EQ(d.GetJoin(CVerticalScrollListDesign::kJoinList), 77);
  // Choosing a state reads the joins from the list again, so the pending 77 is lost and 5 comes
  // back.
  d.OnStateChosen(2);
  EXPECT_EQ(d.GetJoin(CVerticalScrollListDesign::kJoinList), 5);
  EXPECT_EQ(d.State, 2);
  d.OnJoinEdit(CVerticalScrollListDesign::kJoinList, "12");
  // A colour change applies at once and takes the pending join along: 12 reaches the list in the
  // same call that colours state 2, the state chosen above.
  d.OnColour(CVerticalScrollListDesign::kRowFace, RGB(9, 9, 9), 1);
  EXPECT_EQ(list->m_nListAnalogJoin, 12);
  EXPECT_EQ(list->GetListState(2)->GetFaceColor(), RGB(9, 9, 9));
  EXPECT_EQ(list->GetListState(2)->GetFaceColorFlag(), 1);
}

TEST_F(ListSheetTest, TheScrollBarWidthAndAdvanceButtonsFollowTheirSettings) {
  auto list = TwoRoomList();
  // Switched off before the sheet loads, so that the width controls start disabled and the toggle
  // below has something to enable.
  list->m_bDisplayScrollBar = 0;
  CScrollListPropSheet sheet("List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  CVerticalScrollListDesign& d = *sheet.VerticalDesignPage;
  EXPECT_FALSE(d.IsEnabled(CVerticalScrollListDesign::kBarWidth));
  EXPECT_FALSE(d.IsEnabled(CVerticalScrollListDesign::kBarSpin));
  d.OnToggleDisplayScrollBar();
  EXPECT_TRUE(d.IsEnabled(CVerticalScrollListDesign::kBarWidth));
  EXPECT_EQ(list->m_bDisplayScrollBar, 1);
  d.OnScrollBarWidthChange("14");
  EXPECT_EQ(list->m_nScrollBarWidth, 14);
  // Browse then Cancel removes the image; a chosen file sets it.
  d.OnBrowse(CVerticalScrollListDesign::kBar, "/pics/Bar.BMP", true);
  EXPECT_EQ(list->GetBarImageName(0), "/pics/Bar.BMP");
  EXPECT_TRUE(d.IsEnabled(CVerticalScrollListDesign::kBarAdvance));
  EXPECT_EQ(d.Boxes[CVerticalScrollListDesign::kBar].text, "Bar.BMP");
  // The last argument false stands for Cancel in the file dialog. The list loses its image, but
  // the box goes on showing the name chosen before.
  d.OnBrowse(CVerticalScrollListDesign::kBar, "", false);
  EXPECT_EQ(list->GetBarImageName(0), "");
  EXPECT_EQ(d.Boxes[CVerticalScrollListDesign::kBar].text, "Bar.BMP");
  ImageAdvance advance;
  advance.dither = 1;
  advance.ditherStyle = 7;
  d.OnAdvance(CVerticalScrollListDesign::kIndicator, &advance);
  // The list numbers its bar images: 0 is the bar used above, 1 the indicator.
  EXPECT_EQ(list->GetBarImage(1)->m_nDitherStyle, 7);
  d.OnToggleSyncStates();
  // Compared with the list's own flag instead of a fixed value, so the check holds whichever way
  // the toggle went.
  EXPECT_EQ(d.ShowsSharedMarkers(), list->m_bSyncStates != 0);
}

TEST_F(ListSheetTest, APngPictureHasNoAdvanceSettingsWhereThePanelShowsPngAsItIs) {
  // The flag lists decides whether an animation list loses its advance settings: "anim.AO" with
  // the flag set is refused, "anim.ao" without it is allowed. A PNG depends on the panel, being
  // refused on TEST-DYN and allowed on TEST-RICH, and an empty name is refused in any case. The
  // mixed case of the extensions is deliberate input, as it must not matter.
  struct Case {
    const char* panel;
    const char* name;
    bool lists;
    bool allowed;
  };
  for (const Case& c : {Case{"TEST-DYN", "pic.PNG", false, false}, Case{"TEST-RICH", "pic.png", false, true},
                        Case{"TEST-DYN", "pic.bmp", false, true}, Case{"TEST-RICH", "", false, false},
                        Case{"TEST-RICH", "anim.AO", true, false}, Case{"TEST-RICH", "anim.ao", false, true}}) {
    EXPECT_EQ(AdvanceAllowed(c.name, c.lists, qvpanelcaps::PanelRef(c.panel)), c.allowed) << c.panel << " " << c.name;
  }
}

// ---- The text page ----------------------------------------------------------------------

TEST_F(ListSheetTest, TheScrollListChecksItsRowsBeforeOk) {
  // The codes are 0 for no complaint, 1 for a row with a join but no text, 2 for an empty row
  // between filled ones and 3 when no row has a join. The second case holds two errors, a missing
  // text in row 1 and an empty row 2, and must report code 1. Code 3 is only a warning that the
  // designer may accept, as the test after this one shows.
  struct Case {
    std::vector<std::pair<const char*, const char*>> rows;  // text, digital join
    int code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{{"A", "1"}, {"", "None"}, {"B", "2"}}, 2, CScrollListText::kEmptyLineError},
      {{{"", "5"}, {"", "None"}, {"B", "2"}}, 1, CScrollListText::kEmptyTextError},
      {{{"A", "None"}, {"B", "None"}}, 3, CScrollListText::kMissingJoinWarning},
      {{{"A", "1"}, {"B", "2"}}, 0, ""},
  };
  for (const Case& c : cases) {
    auto list = ScrollListOf({});
    CScrollListPropSheet sheet("Scrolling List Properties", list.get());
    sheet.LoadFromObject();
    sheet.OnInitDialog();
    int row = 1;
    for (const auto& [text, join] : c.rows) {
      // The rows are typed straight into the grid of an empty list: the checks read the cells, so
      // no apply is needed first.
      sheet.TextPage->Cell(row, 1) = text;
      sheet.TextPage->Cell(row, 2) = join;
      ++row;
    }
    // Starts at a value that is none of the codes, so a ValidateItems that leaves it unset fails
    // the case without a complaint too.
    int code = -1;
    EXPECT_EQ(sheet.TextPage->ValidateItems(code), c.message);
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(ListSheetTest, OkStaysOnTheSheetForErrorsAndAsksAboutMissingJoins) {
  // The list needs a page whose project passes AskDesigner on to the message box, which
  // CBoxProject does and DialogOwnerProject does not override. It is declared before the list so
  // that it outlives the list that refers to it.
  kindtest::CBoxPage boxPage;  // the project's owner asks
  auto list = ScrollListOf({"A", "B"});
  list->SetPageItem(&boxPage);
  CScrollListPropSheet sheet("Scrolling List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  sheet.TextPage->Cell(1, 2) = "None";
  sheet.TextPage->Cell(2, 2) = "None";
  int answer = IDCANCEL;
  // Replaces the fixture's presenter, which answers IDOK to everything, with one whose answer the
  // test can change between calls.
  auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    return answer;
  });
  EXPECT_FALSE(sheet.OnOK());
  answer = IDOK;
  EXPECT_TRUE(sheet.OnOK());
  EXPECT_EQ(messages.size(), 2u);
  // Row 1 now has a join but no text, which is an error and not a question. The answer is still
  // IDOK, so the refusal cannot come from the message box.
  sheet.TextPage->Cell(1, 1) = "";
  sheet.TextPage->Cell(1, 2) = "5";
  EXPECT_FALSE(sheet.OnOK());
  EXPECT_EQ(messages.back(), CScrollListText::kEmptyTextError);
  // The function installed above refers to local variables, so it must be taken out before they
  // go.
  qv::ui::SetMessageBoxPresenter(previous);
}

TEST_F(ListSheetTest, MovingARowTakesItsUniqueIdAlong) {
  auto list = ScrollListOf({"One", "Two", "Three"});
  auto* state = dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState);
  // The ids 40, 41 and 42 follow the original order, so after the apply they show which item each
  // row came from.
  for (int i = 0; i < 3; ++i) state->GetItem(i)->SetUniqueId(40 + i);
  CScrollListPropSheet sheet("Scrolling List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  CScrollListText& t = *sheet.TextPage;
  // The grid's ends are tried first: moving up from row 1 or down from row 50 must change nothing.
  t.CurrentRow = 1;
  t.OnMoveUp();  // nothing above row 1
  EXPECT_EQ(t.Cell(1, 1), "One");
  t.CurrentRow = 50;
  t.OnMoveDown();  // nothing below row 50
  t.CurrentRow = 2;
  // Swaps rows 2 and 1 with all their cells, so join 101 arrives in row 1 along with "Two".
  // CurrentRow follows the moved row, which lets a later OnMoveDown take the same row back.
  t.OnMoveUp();
  EXPECT_EQ(t.Cell(1, 1), "Two");
  EXPECT_EQ(t.Cell(2, 1), "One");
  EXPECT_EQ(t.Cell(1, 2), "101");
  EXPECT_EQ(t.CurrentRow, 1);
  // The moves change only the sheet; the apply gives the items the new order, and the ids come out
  // as 41, 40, 42.
  sheet.ApplyNow();
  ASSERT_EQ(state->GetItemCount(), 3);
  EXPECT_EQ(state->GetItem(0)->m_strText, "Two");
  EXPECT_EQ(state->GetItem(0)->GetUniqueId(), 41);
  EXPECT_EQ(state->GetItem(1)->GetUniqueId(), 40);
  EXPECT_EQ(state->GetItem(2)->GetUniqueId(), 42);
  t.OnMoveDown();
  EXPECT_EQ(t.Cell(1, 1), "One");
  EXPECT_EQ(t.CurrentRow, 2);
}

TEST_F(ListSheetTest, ScrollListApplyKeepsTheDesignAndEmptyRowsDeleteEveryItem) {
  auto list = ScrollListOf({"A", "B"});
  auto* state = dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState);
  // The rate flag is set here and the title is changed below, so that the end of the test can tell
  // whether deleting the items also resets the state they belong to.
  state->m_bHalfRate = 1;
  state->m_strTitle = "Rooms";
  CScrollListPropSheet sheet("Scrolling List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  ASSERT_NE(sheet.DesignPage, nullptr);
  EXPECT_EQ(sheet.TextPage->Cell(1, 4), "(None)");
  sheet.DesignPage->OnTitleChange("Zones");
  EXPECT_EQ(state->m_strTitle, "Zones");
  EXPECT_EQ(state->GetItem(0)->m_strExtra1, "(None)");
  // Only one character of the indicator is kept: ">>" is stored as ">".
  sheet.DesignPage->OnIndicatorChange(">>");
  EXPECT_EQ(state->m_strIndicator, ">");
  // The typed join waits for the next apply.
  sheet.DesignPage->OnJoinEdit("33");
  EXPECT_EQ(state->m_nAnalogJoin, 0);
  // Any setting that applies at once also delivers the waiting join, so 33 arrives with this
  // toggle.
  sheet.DesignPage->OnToggleScrollBarRight();
  EXPECT_EQ(state->m_nAnalogJoin, 33);
  // A row counts as empty only when its text is empty and its join reads "None", so both cells are
  // cleared. With no filled row left, the apply deletes both items.
  for (int r = 1; r <= 2; ++r) {
    sheet.TextPage->Cell(r, 1) = "";
    sheet.TextPage->Cell(r, 2) = "None";
  }
  sheet.ApplyNow();
  EXPECT_EQ(state->GetItemCount(), 0);
  EXPECT_EQ(state->m_strTitle, "Zones");
  EXPECT_EQ(state->m_bHalfRate, 1);
}

TEST_F(ListSheetTest, TheNumberOfItemsToUseAddsEmptyItems) {
  auto list = TwoRoomList();
  CScrollListPropSheet sheet("List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  // Two rows are filled and five items are asked for, so the apply appends three, at indexes 2 to
  // 4, and raises the list's total to match.
  sheet.TextPage->NumberOfItemsToUse = "5";
  sheet.ApplyNow();
  ASSERT_EQ(list->GetListItemCount(), 5);
  EXPECT_EQ(list->m_nTotalItems, 5);
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(list->GetListItem(i)->m_strText, "");
    EXPECT_EQ(list->GetListItem(i)->m_nDigitalJoin, 0);
    EXPECT_EQ(list->GetListItem(i)->m_strPageFlip, "(None)");
  }
}

TEST_F(ListSheetTest, PageFlipChoicesLeaveOutTheListsOwnPageSubpagesAndHiddenPages) {
  auto list = TwoRoomList();
  CScrollListPropSheet sheet("List Properties", list.get());
  ListSheetDocument document;
  // Of these five pages only "Main" is offered: "Rooms" holds the list, "Popup" is a subpage,
  // "Draft" is hidden, and the sound manager's page is left out by its name. "(None)" and
  // "(Return)" come before the pages.
  document.pages = {{"Main", true, false},
                    {"Rooms", true, false},
                    {"Popup", true, true},
                    {"Draft", false, false},
                    {CScrollListText::kSoundManagerPage, true, false}};
  document.freeDigitalJoin = [](int suggested) { return suggested < 10 ? 10 : suggested; };
  sheet.TextPage->HolderPageName = "Rooms";
  sheet.SetDocument(&document);
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  EXPECT_EQ(sheet.TextPage->PageFlipChoices, (std::vector<CString>{"(None)", "(Return)", "Main"}));
  // Auto on a row gives the next number no other row shows.
  sheet.TextPage->MaxDigitalJoin = 100;
  sheet.TextPage->Cell(1, 2) = "10";
  sheet.TextPage->Cell(2, 2) = "11";
  sheet.TextPage->Cell(3, 2) = "None";
  // Column 3 is the Auto button. Rows 1 and 2 already show 10 and 11, so row 3 gets 12, which is
  // within the maximum of 100.
  sheet.TextPage->OnGridClick(3, 3);
  EXPECT_EQ(sheet.TextPage->Cell(3, 2), "12");
  // Without a document there are no choices.
  CScrollListPropSheet bare("List Properties", list.get());
  bare.LoadFromObject();
  bare.OnInitDialog();
  EXPECT_TRUE(bare.TextPage->PageFlipChoices.empty());
}

TEST_F(ListSheetTest, TheIconsCellRunsTheIconDialogAndOkAppliesAtOnce) {
  auto list = TwoRoomList();
  list->SetPageItem(&page);
  CScrollListPropSheet sheet("List Properties", list.get());
  sheet.LoadFromObject();
  sheet.OnInitDialog();
  owner.dialogs.itemIcon = [](CVerticalScrollListItemIcon& dialog) {
    dialog.OnInitDialog();
    // The value 9 was set on the item, so the dialog has been filled from the item before the
    // window function is called.
    EXPECT_EQ(dialog.Icons[1].iconValue, 9);
    dialog.OnBrowse(0, "/pics/lamp.bmp", true);  // synchronised: all four
    return IDOK;
  };
  sheet.TextPage->OnGridClick(1, 6);
  const Item* a = list->GetListItem(0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(a->GetIconName(j), "/pics/lamp.bmp") << j;
  // Browsing shared the new file name among the four icons but left their other settings alone.
  EXPECT_EQ(a->GetIconValue(1), 9);
  // Cancel leaves the item as it was.
  owner.dialogs.itemIcon = [](CVerticalScrollListItemIcon& dialog) {
    // The dialog edits its own copy of the icons: OnClear(0) empties names there, and IDCANCEL
    // keeps that from reaching the item.
    dialog.OnInitDialog();
    dialog.OnClear(0);
    return IDCANCEL;
  };
  sheet.TextPage->OnGridClick(1, 6);
  EXPECT_EQ(list->GetListItem(0)->GetIconName(0), "/pics/lamp.bmp");
  // An owner without the icon dialog: the designer is told, the item stays.
  owner.dialogs.itemIcon = {};
  messages.clear();
  sheet.TextPage->OnGridClick(1, 6);
  EXPECT_EQ(messages, (std::vector<std::string>{"The \"Item Icon\" dialog cannot be shown: the project of the object "
                                                "has no window for it."}));
  EXPECT_EQ(list->GetListItem(0)->GetIconName(0), "/pics/lamp.bmp");
}

// ---- The item icon dialog ---------------------------------------------------------------

TEST_F(ListSheetTest, SynchronisedIconsShareNameJoinAndSettings) {
  CVerticalScrollListItemIcon dialog;
  dialog.SyncIconStates = 0;
  dialog.ImageNames = {"moon.bmp", "Sun.bmp"};
  dialog.IconNames[0] = "sun.bmp";
  dialog.IconNames[2] = "other.bmp";
  dialog.Icons[0].analogJoin = 4;
  dialog.OnInitDialog();
  // The box matches names without regard to case and shows the spelling of ImageNames, whereas
  // IconNames keeps "sun.bmp" as it was given, which the loop after the toggle relies on.
  EXPECT_EQ(dialog.IconBox[0].text, "Sun.bmp");
  EXPECT_EQ(dialog.IconBox[2].text, "other.bmp");  // added to the box
  EXPECT_EQ(dialog.JoinText[1], "None");
  // Switching on copies the inactive icon's name and join.
  dialog.OnToggleSync();
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(dialog.IconNames[j], "sun.bmp");
    EXPECT_EQ(dialog.Icons[j].analogJoin, 4);
    EXPECT_EQ(dialog.JoinText[j], "4");
  }
  // Choosing in the highlight box gives all four that name.
  dialog.OnChooseInBox(2, 0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(dialog.IconNames[j], "moon.bmp");
  // Advance on the selected icon, OK or Cancel: the others take its settings.
  ImageAdvance advance;
  advance.transparent = 1;
  advance.transparentColor = RGB(5, 6, 7);
  dialog.OnAdvance(3, &advance);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(dialog.Icons[j].transparentColor, RGB(5, 6, 7));
  // Set directly on icon 3, so the 7 can reach icon 0 only through the copying that follows
  // OnAdvance, which happens even when a null pointer reports Cancel.
  dialog.Icons[3].ditherStyle = 7;
  dialog.OnAdvance(3, nullptr);
  EXPECT_EQ(dialog.Icons[0].ditherStyle, 7);
  // Clear on any row empties all four names and boxes.
  dialog.OnClear(1);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(dialog.IconNames[j], "");
    EXPECT_EQ(dialog.IconBox[j].text, "");
  }
  // Switching off changes nothing else; Advance is then the icon's own.
  dialog.IconNames[0] = "a.bmp";
  dialog.OnToggleSync();
  EXPECT_EQ(dialog.IconNames[1], "");
  dialog.OnAdvance(1, &advance);
  advance.transparentColor = RGB(8, 8, 8);
  dialog.OnAdvance(1, &advance);
  EXPECT_EQ(dialog.Icons[1].transparentColor, RGB(8, 8, 8));
  // Icon 2 keeps the colour it received while the icons were still synchronised.
  EXPECT_EQ(dialog.Icons[2].transparentColor, RGB(5, 6, 7));
  // A typed join that is no join keeps the previous one.
  dialog.OnJoinEdit(2, "12");
  dialog.OnJoinEdit(2, "twelve");
  EXPECT_EQ(dialog.Icons[2].analogJoin, 12);
}

TEST_F(ListSheetTest, ReplacingAProjectAnimationListAsksFirst) {
  std::vector<CString> lists = {"Flame.ao"};
  ListSheetDocument document;
  // The comparison ignores case, so "flame.AO" from the browsed path counts as the project's
  // "Flame.ao" and brings up the question.
  document.hasAnimationList = [&](const CString& name) {
    for (const CString& l : lists)
      if (l.CompareNoCase(name) == 0) return true;
    return false;
  };
  document.removeAnimationList = [&](const CString& name) {
    std::erase_if(lists, [&](const CString& l) { return l.CompareNoCase(name) == 0; });
  };
  CVerticalScrollListItemIcon dialog;
  dialog.Document = &document;
  // Synchronisation is off, so the browsing below concerns icon 1 alone.
  dialog.SyncIconStates = 0;
  dialog.IconNames[1] = "old.bmp";
  dialog.OnInitDialog();
  int answer = IDNO;
  document.askDesigner = [&](const CString& text, UINT style) {
    messages.push_back(text.GetString());
    EXPECT_EQ(style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    return answer;
  };
  dialog.OnBrowse(1, "/anims/flame.AO", true);
  EXPECT_EQ(dialog.IconNames[1], "old.bmp");
  EXPECT_EQ(lists.size(), 1u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The AO List 'flame.AO' already exists in the project.\nThis will replace the existing AO List and assign "
            "the new file to all objects that use it.\nThis action is irreversible! Do you wish to continue?");
  // The box still shows the file last chosen.
  EXPECT_EQ(dialog.IconBox[1].text, "flame.AO");
  answer = IDYES;
  // With Yes the old list is removed from the project first and the icon then takes the new path.
  // Its Advance button goes off, because the file is an animation list.
  dialog.OnBrowse(1, "/anims/flame.AO", true);
  EXPECT_EQ(dialog.IconNames[1], "/anims/flame.AO");
  EXPECT_TRUE(lists.empty());
  EXPECT_FALSE(dialog.AdvanceEnabled[1]);
  // A sheet whose window gives no way to ask keeps the list and the old file.
  lists = {"Flame.ao"};
  dialog.IconNames[1] = "old.bmp";
  document.askDesigner = {};
  testing::internal::CaptureStderr();
  dialog.OnBrowse(1, "/anims/flame.AO", true);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the text; anything else yields npos and fails.
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Not asked (no window to ask in): The AO List 'flame.AO'", 0),
            0u);
  EXPECT_EQ(lists.size(), 1u);
  EXPECT_EQ(dialog.IconNames[1], "old.bmp");
}

// ---- The commands -------------------------------------------------------------------------

TEST_F(ListSheetTest, CancelRestoresWhatTheSheetShowedLive) {
  auto list = ScrollListOf({"A"});
  list->SetPageItem(&page);
  auto* before = dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState);
  before->m_strTitle = "Old";
  CString seen;
  // ShowPropertiesDialog builds and loads the sheet itself, so this function only initialises it,
  // edits it and returns the button. IDOK makes the call return 1, IDCANCEL 0.
  owner.dialogs.listSheet = [&](CScrollListPropSheet& sheet) {
    EXPECT_EQ(sheet.GetCaption(), "Scrolling List Properties");
    sheet.OnInitDialog();
    sheet.DesignPage->OnTitleChange("New");
    // Read while the sheet is still open, to show that the title reaches the list before OK or
    // Cancel is chosen.
    seen = dynamic_cast<CScrollListPropState*>(sheet.GetScrollList()->m_pCurrentInactiveState)->m_strTitle;
    return IDCANCEL;
  };
  EXPECT_EQ(list->ShowPropertiesDialog(nullptr), 0);
  EXPECT_EQ(seen, "New");
  // The state is fetched from the list again, so the check does not depend on Cancel keeping the
  // same state object.
  EXPECT_EQ(dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState)->m_strTitle, "Old");
  owner.dialogs.listSheet = [&](CScrollListPropSheet& sheet) {
    sheet.OnInitDialog();
    sheet.DesignPage->OnTitleChange("Kept");
    // OnOK can refuse and stay on the sheet, so the function reports IDOK only when the sheet
    // accepted.
    return sheet.OnOK() ? IDOK : IDCANCEL;
  };
  EXPECT_EQ(list->ShowPropertiesDialog(nullptr), 1);
  EXPECT_EQ(dynamic_cast<CScrollListPropState*>(list->m_pCurrentInactiveState)->m_strTitle, "Kept");
  // Without a window nothing changes, and the designer is told: an owner
  // without the sheet, a list on no page.
  owner.dialogs.listSheet = {};
  auto vertical = TwoRoomList();
  vertical->SetPageItem(&page);
  auto loose = TwoRoomList();
  messages.clear();
  // Both lists must be left with their two items, and each must produce one message, which is why
  // the same text is expected twice.
  for (CVerticalScrollList* shown : {vertical.get(), loose.get()}) {
    EXPECT_EQ(shown->ShowPropertiesDialog(nullptr), 0);
    EXPECT_EQ(shown->GetListItemCount(), 2);
  }
  const std::string noWindow =
      "The \"List Properties\" dialog cannot be shown: the project of the object has no "
      "window for it.";
  EXPECT_EQ(messages, (std::vector<std::string>{noWindow, noWindow}));
}
