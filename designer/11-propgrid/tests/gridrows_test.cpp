// The grid's rows without a window: trees turned into rows (value texts,
// controls, groups and their expansion), loads and clears, and edited
// values taken through the grid manager (applied as one undo step, or
// refused with the manager's message and nothing changed).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/pagegroup.h"
#include "qvpropgrid/gridrows.h"

#include "qvproperties/catalogueids.h"
#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;
using qv::propgrid::GridRow;
namespace prop = qv::propgrid::prop;

// What a window would be told.
class RecordingView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override { ++reloads; }
  void RowChanged(int index) override { changed.push_back(index); }
  void ShowHelp(const CString& text) override { help = text.GetString(); }
  void SelectRow(int index) override { selected = index; }
  void ExpansionChanged() override {}
  int reloads = 0;
  std::vector<int> changed;
  std::string help;
  int selected = -1;
};

class GridRowsTest : public GridRowsFixture<RecordingView> {
 protected:
  // Binds one object and loads its tree as the frame does.
  CProperty* Bind(CDrawObj* object) {
    CProperty* tree = Show(object);
    manager->RefreshGrid(2);
    return tree;
  }
  const GridRow& RowOf(int id) {
    const int index = rows->FindRowById(id, 0);
    EXPECT_GE(index, 0) << id;
    static const GridRow none;
    return index >= 0 ? rows->Rows()[static_cast<size_t>(index)] : none;
  }
};

// A free-standing tree of hand-made properties, one of each case.
struct ValueCase {
  int kind;
  const char* name;
  const char* value;
  const char* shown;   // value column
  const char* stored;  // the property's value afterwards (null: unchanged)
  int control;
};

TEST_F(GridRowsTest, ValueTextsAndControlsByKind) {
  const ValueCase cases[] = {
      {33, "Ratio", "", "0.0", "", 8},
      {1, "Count", "", "0", "", 8},
      {34, "Unsigned", "", "0", "", 8},
      {2, "Caption", "Hello", "Hello", "Hello", 8},
      {3, "Page Flip", "", "(None)", "", 11},
      {3, "Target", "", "<None>", "", 11},
      {12, "Face", "|255|0|0", "RGB(255,0,0)", "RGB(255,0,0)", 2},
      {12, "Back", "|5|2|0", "TRANSPARENT", "TRANSPARENT", 2},
      {12, "Short", "|5|2", "|5|2", "|5|2", 2},
      {39, "Tint", "0xFF00FF00", "RGB(0,255,0)", "RGB(0,255,0)", 2},
      {17, "Depth", "50", "50", "50", 9},
      {17, "Speed", "50", "50%", "50%", 9},
      {14, "Graphic", "", "<None>", "", 6},
      {14, "Graphic", "<Dynamic Graphic>|3|1|a|0|b|2", "|3|1|a|0|b|2", nullptr, 6},
      {8, "Press", "", "0", "", 4},
      {15, "Serial text", "", "<None>", "", 7},
      {16, "Enabled", "true", "true", "true", 13},
      {37, "Items", "", "0", "", 15},
      {45, "Label", "<b>x</b>", "<b>x</b>", nullptr, 20},
      {19, "Lines", "a", "a", nullptr, 12},
      {46, "Size", "10 x 20", "10 x 20", nullptr, 22},
      {23, "Address", "10.0.0.1", "10.0.0.1", nullptr, 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    CProperty property(c.kind, c.name, nullptr, 1);
    property.SetValue(c.value);
    GridRow row;
    ASSERT_TRUE(rows->BuildRow(&property, row));
    EXPECT_EQ(row.value, c.shown);
    EXPECT_EQ(row.control, c.control);
    EXPECT_EQ(property.GetValue(), c.stored ? c.stored : c.value);
  }
  CProperty face(12, "Face", nullptr, 1);
  face.SetValue("|255|0|0");
  GridRow row;
  rows->BuildRow(&face, row);
  EXPECT_EQ(face.GetColor(), 255u);
  CProperty tint(39, "Tint", nullptr, 1);
  tint.SetValue("0xFF00FF00");
  rows->BuildRow(&tint, row);
  EXPECT_EQ(tint.GetColor(), 65280u);

  // A "|"-form font becomes its face name.
  CProperty font(11, "Font", nullptr, 1);
  font.SetValue("|Arial|12|1|0|1|0|1|Greek");
  ASSERT_TRUE(rows->BuildRow(&font, row));
  EXPECT_EQ(row.value, "Arial");
  EXPECT_EQ(font.GetValue(), "Arial");
  EXPECT_STREQ(font.GetFont().lfFaceName, "Arial");
  EXPECT_EQ(font.GetFont().lfHeight, 12);
  EXPECT_EQ(font.GetFont().lfWeight, 700);
  EXPECT_EQ(font.GetFont().lfItalic, 1);
  EXPECT_EQ(font.GetFont().lfQuality, 4);
  EXPECT_EQ(font.GetFont().lfCharSet, 161);

  // Several objects that differ: a text row shows nothing, a style row its value.
  CProperty text(2, "Caption", nullptr, 1);
  text.SetValue("One");
  text.SetValuesDiffer(1);
  rows->BuildRow(&text, row);
  EXPECT_EQ(row.value, "");
  CProperty style(38, "Style", nullptr, 1);
  style.SetValue("Blue");
  style.SetValuesDiffer(1);
  rows->BuildRow(&style, row);
  EXPECT_EQ(row.value, "Blue");

  // Rows that are never shown.
  for (int kind : {13, 25, 52}) {
    CProperty hidden(kind, "Hidden", nullptr, 1);
    EXPECT_FALSE(rows->BuildRow(&hidden, row)) << kind;
  }
  CProperty locked(2, "Locked", nullptr, 1);
  locked.SetReadOnly(TRUE);
  EXPECT_FALSE(rows->BuildRow(&locked, row));
}

TEST_F(GridRowsTest, ParsingColourAndFontTexts) {
  COLORREF colour = 0;
  int kind = -1, extra = -1;
  EXPECT_EQ(CPropertyGridRows::ParseColorText("0x00FF00", colour, kind, extra), 1);
  EXPECT_EQ(colour, 0x00FF00u);
  EXPECT_EQ(CPropertyGridRows::ParseColorText("|16711680|64|7", colour, kind, extra), 1);
  EXPECT_EQ(colour, 16711680u);
  EXPECT_EQ(kind, 64);
  EXPECT_EQ(extra, 7);
  kind = extra = -1;
  EXPECT_EQ(CPropertyGridRows::ParseColorText("|9||", colour, kind, extra), 0);
  EXPECT_EQ(colour, 9u);
  EXPECT_EQ(kind, -1);
  LOGFONTA font{};
  EXPECT_EQ(CPropertyGridRows::ParseFontText("|Tahoma|9|0|1", font), 0);
  EXPECT_STREQ(font.lfFaceName, "Tahoma");
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfStrikeOut, 1);
  EXPECT_EQ(CPropertyGridRows::ParseFontText("|Tahoma|9|0|0|0|1|0|Western", font), 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfQuality, 3);
  EXPECT_EQ(font.lfCharSet, 0);
}

TEST_F(GridRowsTest, AGroupsHiddenRowsAndTheirSiblings) {
  CProperty root(0, "Root", nullptr, 1);
  CProperty* group = root.AddChildProperty("General", nullptr, 0, 1);
  group->AddChildProperty("Before", nullptr, 2, 1)->SetValue("a");
  group->AddChildProperty("Join", nullptr, 13, 1);
  group->AddChildProperty("After", nullptr, 1, 1)->SetValue("5");
  rows->LoadProperties(&root);
  ASSERT_EQ(rows->GetRowCount(), 4);
  const auto& r = rows->Rows();
  EXPECT_EQ(r[0].control, qv::propgrid::kControlExpandButtons);
  EXPECT_EQ(r[0].parent, -1);
  EXPECT_FALSE(r[0].collapsed);
  EXPECT_TRUE(r[1].group);
  EXPECT_TRUE(r[1].category);
  EXPECT_EQ(r[1].indent, 1);
  EXPECT_EQ(r[2].name, "Before");
  EXPECT_EQ(r[2].parent, 1);
  EXPECT_EQ(r[2].indent, 2);
  EXPECT_EQ(r[3].name, "After");
  EXPECT_EQ(r[3].value, "5");
  // Loading again without clearing shows a second root; null clears.
  rows->LoadProperties(&root);
  EXPECT_EQ(rows->GetRowCount(), 8);
  EXPECT_EQ(rows->Rows()[4].parent, -1);
  rows->LoadProperties(nullptr);
  EXPECT_EQ(rows->GetRowCount(), 0);
  EXPECT_EQ(rows->GetRootProperty(), nullptr);
  EXPECT_EQ(view.reloads, 3);
}

// Going to a row closes every other open group and opens the ones above
// the row; its line is the answer.
TEST_F(GridRowsTest, GoingToARowClosesTheOtherGroupsAndOpensTheWayDown) {
  CProperty root(0, "Root", nullptr, 1);
  CProperty* look = root.AddChildProperty("Look", nullptr, 0, 1);
  look->AddChildProperty("Colour", nullptr, 1, 1)->SetValue("Red");
  CProperty* press = root.AddChildProperty("Press", nullptr, 0, 1);
  CProperty* advanced = press->AddChildProperty("Advanced", nullptr, 0, 1);
  CProperty* action = advanced->AddChildProperty("Action", nullptr, 1, 1);
  action->SetValue("On");
  rows->LoadProperties(&root);
  const int lookRow = rows->FindRow(look), pressRow = rows->FindRow(press), advancedRow = rows->FindRow(advanced);
  const int actionRow = rows->FindRow(action);
  ASSERT_GE(actionRow, 0);
  rows->SetRowCollapsed(lookRow, false);
  rows->SetRowCollapsed(pressRow, true);
  ASSERT_TRUE(rows->IsRowListed(rows->FindRow(look->GetChildAt(0))));
  ASSERT_FALSE(rows->IsRowListed(actionRow));
  // Root, Look (closed), Press, Advanced, Action.
  EXPECT_EQ(rows->CloseGroupsAround(actionRow), 4);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(lookRow)].collapsed);
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(pressRow)].collapsed);
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(advancedRow)].collapsed);
  EXPECT_TRUE(rows->IsRowListed(actionRow));
  EXPECT_FALSE(rows->IsRowListed(rows->FindRow(look->GetChildAt(0))));
  EXPECT_EQ(rows->CloseGroupsAround(-1), -1);
}

// The grid-update switch is the switch of the program the tree's project
// belongs to: a project of a second program open beside the process's own
// project loads its trees while its own program lets it, whatever the
// other program's switch says; the tree of an object of no project is held
// back by the switch of the program whose window the grid is.
TEST_F(GridRowsTest, ATreeLoadsAsTheProgramOfItsOwnProjectLetsIt) {
  CQuorvelApp other;
  projectContext.program = &other;
  document->UseProjectContext(&projectContext);
  // The project outlives the test's program: it goes back to the fixture's
  // on every way out.
  struct GiveBack {
    std::function<void()> run;
    ~GiveBack() { run(); }
  } giveBack{[this] {
    GetQuorvelApp().m_nGridUpdate = 1;
    rows->LoadProperties(nullptr);
    projectContext.program = &GetQuorvelApp();
    document->UseProjectContext(&projectContext);
  }};
  CDrawObj* owned = Make(20);
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> loose(factory.NewObject(20, TRUE, 10, 20, 110, 70));
  ASSERT_NE(loose, nullptr);
  CProperty* ownedTree = Show(owned);
  CProperty* looseTree = Show(loose.get());
  ASSERT_NE(ownedTree, nullptr);
  ASSERT_NE(looseTree, nullptr);
  ASSERT_EQ(owned->GetPropertyTree(), ownedTree);
  CQuorvelApp& process = GetQuorvelApp();
  struct Case {
    int otherSwitch, processSwitch;
    bool ownedLoads, looseLoads;
  } const cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.otherSwitch) + " " + std::to_string(c.processSwitch));
    other.m_nGridUpdate = c.otherSwitch;
    process.m_nGridUpdate = c.processSwitch;
    for (auto [tree, loads] : {std::pair{ownedTree, c.ownedLoads}, std::pair{looseTree, c.looseLoads}}) {
      rows->LoadProperties(nullptr);
      rows->LoadProperties(tree);
      EXPECT_EQ(rows->GetRootProperty(), loads ? tree : nullptr) << tree->GetName().GetString();
    }
  }
}

TEST_F(GridRowsTest, AnObjectsTreeBecomesRowsWhoseGroupsKeepTheirExpansion) {
  CDrawObj* button = Make(20);
  CProperty* tree = Bind(button);
  ASSERT_NE(tree, nullptr);
  // The button's rows below its own: the first row and the groups.
  std::vector<std::string> below;
  for (const GridRow& row : rows->Rows())
    if (row.parent == 0) below.emplace_back(row.name.GetString());
  EXPECT_EQ(below, (std::vector<std::string>{"Synchronize States", "General", "Position", "Shape", "Inactive", "Active",
                                             "Options", "Anchors", "Page Flip", "Navigation"}));
  EXPECT_EQ(rows->GetRootProperty(), tree);
  EXPECT_EQ(rows->Rows()[0].name, tree->GetName());
  const GridRow& width = RowOf(prop::Width);
  EXPECT_EQ(width.value, "100");
  EXPECT_EQ(width.control, qv::propgrid::kControlText);
  EXPECT_TRUE(width.editable);
  EXPECT_EQ(width.help, tree->FindPropertyByIdAndItem(prop::Width, 0, 1)->GetDescription());
  const GridRow& lock = RowOf(prop::Locked);
  EXPECT_TRUE(lock.editable);
  ASSERT_FALSE(lock.choices.empty());
  EXPECT_NE(std::find(lock.choices.begin(), lock.choices.end(), CString("Yes")), lock.choices.end());
  // Groups start collapsed; one the user opens stays open when the tree
  // is loaded again.
  const int group = rows->Rows()[static_cast<size_t>(rows->FindRowById(prop::Width, 0))].parent;
  ASSERT_GT(group, 0);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(group)].collapsed);
  EXPECT_FALSE(rows->IsRowListed(rows->FindRowById(prop::Width, 0)));
  rows->SetRowCollapsed(group, false);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(group)].collapsed);
  EXPECT_TRUE(rows->IsRowListed(rows->FindRowById(prop::Width, 0)));
  // Selecting a row shows its help.
  rows->SelectRow(rows->FindRowById(prop::Width, 0));
  EXPECT_EQ(view.help, width.help.GetString());
}

TEST_F(GridRowsTest, AnEditIsOneUndoStepAndARefusedOneChangesNothing) {
  CDrawObj* button = Make(20);
  Bind(button);
  EXPECT_TRUE(rows->CommitRowValue(rows->FindRowById(prop::Width, 0), "77"));
  EXPECT_EQ(button->GetPosition().Width(), 77);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(RowOf(prop::Width).value, "77");
  EXPECT_EQ(view.selected, rows->FindRowById(prop::Width, 0));
  // Undo puts the object back; the manager reads it and the grid reloads.
  page->Undo();
  EXPECT_EQ(button->GetPosition().Width(), 100);
  EXPECT_FALSE(rows->IsLoaded());
  manager->RefreshGrid(2);
  EXPECT_EQ(RowOf(prop::Width).value, "100");

  // Refused: the manager's message, the object and the row as they were.
  const CRect before = button->GetPosition();
  EXPECT_FALSE(rows->CommitRowValue(rows->FindRowById(prop::Height, 0), "0"));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error! Height must be > 0"});
  EXPECT_EQ(button->GetPosition(), before);
  EXPECT_EQ(RowOf(prop::Height).value, "50");
  EXPECT_EQ(UndoSteps(), 1);

  // A list cell takes its entries only.
  EXPECT_FALSE(rows->CommitRowValue(rows->FindRowById(prop::Locked, 0), "Perhaps"));
  EXPECT_EQ(button->IsLockedFlag(), 0);
  EXPECT_TRUE(rows->CommitRowValue(rows->FindRowById(prop::Locked, 0), "Yes"));
  EXPECT_EQ(button->IsLockedFlag(), 1);
  EXPECT_EQ(RowOf(prop::Locked).value, "Yes");
  page->Undo();
  EXPECT_EQ(button->IsLockedFlag(), 0);
  // The root row is not edited.
  EXPECT_FALSE(rows->CommitRowValue(0, "Other"));
}

TEST_F(GridRowsTest, AColourCellTakesATypedRgbColourAndSaysWhyItRefusesOtherForms) {
  CDrawObj* button = Make(20);
  Bind(button);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  int face = -1;
  for (int i = 0; i < rows->GetRowCount(); ++i)
    if (rows->Rows()[static_cast<size_t>(i)].control == qv::propgrid::kControlColour &&
        rows->Rows()[static_cast<size_t>(i)].property->GetPropertyId() == 1012)
      face = i;
  ASSERT_GE(face, 0);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(face)].editable);
  const struct {
    const char* typed;
    COLORREF colour;
    const char* shown;
  } taken[] = {{"RGB(255,0,0)", RGB(255, 0, 0), "RGB(255,0,0)"},
               {"rgb( 0 , 128 , 255 )", RGB(0, 128, 255), "RGB(0,128,255)"},
               {" RGB(1,2,3) ", RGB(1, 2, 3), "RGB(1,2,3)"}};
  int steps = UndoSteps();
  for (const auto& c : taken) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(rows->CommitRowValue(face, c.typed));
    EXPECT_EQ(state->GetFaceColor(), c.colour);
    EXPECT_EQ(UndoSteps(), ++steps);
    face = rows->FindRow(rows->Rows()[static_cast<size_t>(face)].property);
    ASSERT_GE(face, 0);
    EXPECT_EQ(rows->Rows()[static_cast<size_t>(face)].value, c.shown);
  }
  // Other forms are refused with the reason; the object keeps its colour.
  messages.texts.clear();
  for (const char* typed : {"#FF0000", "255,0,0", "RGB(256,0,0)", "RGB(1,2)", "red", ""}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(rows->CommitRowValue(face, typed));
    EXPECT_EQ(state->GetFaceColor(), RGB(1, 2, 3));
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), std::string("\"") + typed +
                                         "\" is not a colour. Type a colour as RGB(red,green,blue), each part from 0 "
                                         "to 255, for example RGB(255,0,0) for red.");
  }
  EXPECT_EQ(UndoSteps(), steps);
}

// A window that may not reload its rows while the value is edited applies
// it at once and reads the rows back later; a tree the manager let go of
// meanwhile is not read back.
TEST_F(GridRowsTest, AnAppliedValueIsReadBackLaterOnlyWhileItsTreeIsShown) {
  CDrawObj* button = Make(20);
  Bind(button);
  const int width = rows->FindRowById(prop::Width, 0);
  const int reloads = view.reloads;
  CPropertyGridRows::RowPlace place;
  EXPECT_TRUE(rows->ApplyRowValue(width, "77", &place));
  EXPECT_EQ(button->GetPosition().Width(), 77);
  EXPECT_EQ(UndoSteps(), 1);
  // The rows are not replaced until read back (the manager may redraw
  // the row in its place).
  EXPECT_EQ(view.reloads, reloads);
  EXPECT_EQ(rows->FindRowById(prop::Width, 0), width);
  EXPECT_EQ(place.index, width);
  EXPECT_EQ(place.id, 104);
  rows->ReadRowsAgain(place);
  EXPECT_GT(view.reloads, reloads);
  EXPECT_EQ(RowOf(prop::Width).value, "77");
  EXPECT_EQ(view.selected, rows->FindRowById(prop::Width, 0));

  // Refused: nothing applied, the message shown, the place still given.
  messages.texts.clear();
  EXPECT_FALSE(rows->ApplyRowValue(rows->FindRowById(prop::Height, 0), "0", &place));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error! Height must be > 0"});
  EXPECT_EQ(button->GetPosition().Height(), 50);
  EXPECT_EQ(UndoSteps(), 1);
  // A list cell's text that is none of its entries does not reach the manager.
  EXPECT_FALSE(rows->ApplyRowValue(rows->FindRowById(prop::Locked, 0), "Perhaps", &place));
  EXPECT_EQ(place.index, -1);

  // The manager shows no tree any more: the rows are not read back.
  EXPECT_TRUE(rows->ApplyRowValue(rows->FindRowById(prop::Width, 0), "66", &place));
  manager->SetCurrentTree(nullptr);
  const int before = view.reloads;
  rows->ReadRowsAgain(place);
  EXPECT_EQ(view.reloads, before);
  EXPECT_EQ(button->GetPosition().Width(), 66);
}

TEST_F(GridRowsTest, APagesRowsApplyToThePage) {
  manager->ShowPageProperties(page, 0);
  manager->RefreshTreeValues(page, 0);
  manager->RefreshGrid(2);
  const int title = rows->FindRowById(20002, 0);
  ASSERT_GE(title, 0);
  EXPECT_TRUE(rows->CommitRowValue(title, "Welcome"));
  EXPECT_EQ(page->GetPageData()->m_strTitle, "Welcome");
  EXPECT_EQ(RowOf(20002).value, "Welcome");
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), 1);
  page->Undo();
  EXPECT_EQ(page->GetPageData()->m_strTitle, "");
}

// Reading the page back rebuilds its group rows, so the row that renamed a
// group is a new one afterwards.
TEST_F(GridRowsTest, AGroupRowRenamesItsGroupThoughThePageRebuildsTheGroupRows) {
  CQWNObjectFactory factory;
  CDrawObj* made[2] = {};
  for (int i = 0; i < 2; ++i) {
    made[i] = factory.NewObject(20, TRUE, 10 * i, 10, 10 * i + 8, 18);
    ASSERT_NE(made[i], nullptr);
    page->GetPageData()->GetObjectList().AddTail(made[i]);
  }
  CGroup* group = page->CreateGroup({made[0], made[1]});
  ASSERT_NE(group, nullptr);
  manager->ShowPageProperties(page, 0);
  manager->RefreshTreeValues(page, 0);
  manager->RefreshGrid(2);
  const int row = rows->FindRowById(100012, 0);
  ASSERT_GE(row, 0);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(row)].value, "Group-1");
  EXPECT_TRUE(rows->CommitRowValue(row, "Buttons"));
  EXPECT_EQ(group->GetName(), "Buttons");
  EXPECT_EQ(UndoSteps(), 1);
  const int again = rows->FindRowById(100012, 0);
  ASSERT_GE(again, 0);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(again)].value, "Buttons");
  // The new row of the group is the one selected.
  EXPECT_EQ(rows->GetSelectedRow(), again);
  EXPECT_EQ(view.selected, again);
}

}  // namespace

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;

class GridPressGateTest : public GridRowsFixture<SilentRowsView> {};

TEST_F(GridPressGateTest, APressGoesOnByTheControlOfTheSelectedRowsCellUnderTheKeyboardColumn) {
  CProperty root(0, "Root", nullptr, 1);
  struct Case {
    int kind;
    const char* name;
    const char* value;
    int control;    // the row's value cell
    int valueKind;  // the edit kind of its value cell; 0: none of its own
  };
  const Case cases[] = {
      {10, "Parameters", "a", 1, 2},    {46, "Size", "10 x 20", 22, 2}, {11, "Font", "Arial", 3, 1},
      {19, "Lines", "a", 12, 1},        {37, "Items", "1", 15, 1},      {45, "Label", "x", 20, 1},
      {17, "Speed", "50", 9, 3},        {16, "Enabled", "true", 13, 4}, {2, "Caption", "Hi", 8, 0},
      {12, "Face", "RGB(1,2,3)", 2, 0}, {3, "Target", "", 11, 0},       {15, "Serial text", "", 7, 0},
  };
  for (const Case& c : cases) root.AddChildProperty(c.name, nullptr, c.kind, 1)->SetValue(c.value);
  rows->LoadProperties(&root);
  auto find = [&](const char* name) {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].name == name) return i;
    return -1;
  };
  // Nothing selected: a press on a row goes on, one beside the rows does not.
  ASSERT_EQ(rows->GetSelectedRow(), -1);
  EXPECT_EQ(rows->GetCellEditKind(1, find("Caption")), 1);
  EXPECT_EQ(rows->GetCellEditKind(1, -1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int index = find(c.name);
    ASSERT_GT(index, 0);
    ASSERT_EQ(rows->Rows()[static_cast<size_t>(index)].control, c.control);
    rows->SelectRow(index);
    // The value column: the cell's kind whether or not the press hit a row.
    EXPECT_EQ(rows->GetCellEditKind(1, index), c.valueKind ? c.valueKind : 1);
    EXPECT_EQ(rows->GetCellEditKind(1, -1), c.valueKind);
    EXPECT_EQ(rows->GetCellEditKind(1, 0), c.valueKind ? c.valueKind : 1);
    // The name column has no control; nor has a column the grid lacks.
    for (int column : {0, -1, 2}) {
      EXPECT_EQ(rows->GetCellEditKind(column, index), 1) << column;
      EXPECT_EQ(rows->GetCellEditKind(column, -1), 0) << column;
    }
  }
}

}  // namespace

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;

// Selecting a page's group row shows that group alone on the page; the
// group selector shows what it names ("Show All": every object). Nothing
// is recorded for undo.
class GridGroupRowSelectTest : public GridRowsFixture<SilentRowsView> {};

TEST_F(GridGroupRowSelectTest, ASelectedGroupRowShowsItsGroupOnThePage) {
  CQWNObjectFactory factory;
  CDrawObj* made[5] = {};
  for (int i = 0; i < 5; ++i) {
    made[i] = factory.NewObject(20, TRUE, 10 * i, 10, 10 * i + 8, 18);
    ASSERT_NE(made[i], nullptr);
    page->GetPageData()->GetObjectList().AddTail(made[i]);
  }
  CGroup* first = page->CreateGroup({made[0], made[1]});
  CGroup* second = page->CreateGroup({made[2], made[3]});
  ASSERT_TRUE(first && second);
  manager->ShowPageProperties(page, 0);
  manager->RefreshTreeValues(page, 0);
  manager->RefreshGrid(2);
  auto groupRow = [&](int id) {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
      if (p && p->GetPropertyId() == 100012 && p->GetSubItemNumber() == id) return i;
    }
    return -1;
  };
  const int steps = UndoSteps();
  struct Case {
    int row;
    const char* what;
    BOOL shown[5];
    int group;
  };
  const Case cases[] = {
      {groupRow(second->GetId()), "second group", {FALSE, FALSE, TRUE, TRUE, FALSE}, second->GetId()},
      {groupRow(first->GetId()), "first group", {TRUE, TRUE, FALSE, FALSE, FALSE}, first->GetId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(c.row, 0);
    rows->SelectRow(c.row);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page->IsObjectShown(made[i]), c.shown[i]) << i;
    EXPECT_EQ(page->GetShownGroup(), c.group);
  }
  // The selector standing on "Show All": every object shown again.
  const int selector = rows->FindRowById(100011, 0);
  ASSERT_GE(selector, 0);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(selector)].property->GetValue().Find("Show All"), 0);
  rows->SelectRow(selector);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(page->IsObjectShown(made[i])) << i;
  EXPECT_EQ(UndoSteps(), steps);
}

}  // namespace
