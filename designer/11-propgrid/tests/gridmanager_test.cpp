// The grid manager over the shipped device database: trees built from the
// panel definitions for every object kind and page kind, every row read,
// edited, applied and read back, refusals, undo steps and the summary of a
// multi-selection.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvundo/actionhistory.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;

// What a row case writes into the row before the apply.
struct Edit {
  // The fields are filled by position, so their order is part of the case table: {nullptr, -1,
  // 0xFF8040, true} is a colour edit that leaves text and choice alone.
  const char* text = nullptr;  // value text
  int index = -1;              // selected choice (-1: leave)
  COLORREF color = 0;          // colour rows
  // Black is 0, the same as an unset color, so this flag and not the number says that a colour is
  // to be written.
  bool colour = false;
  const char* face = nullptr;  // font rows
};

// One row of the object trees: what is written into it, and two independent proofs that it
// arrived. The stored check looks at the object itself, while readBack and readIndex look at the
// row after it was filled from the object again.
struct RowCase {
  int id;
  Edit edit;
  const char* readBack;  // value text after reading the object again (null: not compared)
  int readIndex;         // selected index after reading again (-1: not compared)
  // Reads the object's own data and not the row, so a value that stayed in the grid does not pass
  // for an applied one.
  std::function<bool(CDrawObj&)> stored;
  const char* field;
};

// The structure starts zeroed and at most one byte less than the face name field is copied, so the
// name stays terminated even when it is too long. The weight 700 is what the font case looks for
// in the object.
LOGFONTA FontOf(const char* face) {
  LOGFONTA f{};
  f.lfHeight = 18;
  f.lfWeight = 700;
  std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
  return f;
}

// Null for an object without states; the row test asks this before it runs a state case.
CDrawObjPropState* Inactive(CDrawObj& o) { return o.GetInactivePropState(0); }
CDrawObjPropState* Active(CDrawObj& o) { return o.GetActivePropState(0); }

// The cases run in this order on one object, and the order matters: top and left check that the
// height is still 50 and the width still 100, so they must come before the rows that change the
// size to 55 and 66. Colours hold red in the low byte, so 0xFF8040 reads back as RGB(64,128,255).
// In the flag rows the number in brackets is what the object stores: choice 1, "Transparent(2)",
// is stored as 2, and choice 2, "Opaque(64)", as 64.
std::vector<RowCase> ObjectCases() {
  return {
      {24, {"Door"}, "Door", -1, [](CDrawObj& o) { return o.GetObjectName() == "Door"; }, "name"},
      {3,
       {"Front entrance"},
       "Front entrance",
       -1,
       [](CDrawObj& o) { return o.GetDescription() == "Front entrance"; },
       "description"},
      {5, {"17"}, "17", -1, [](CDrawObj& o) { return o.GetMainJoin() == 17; }, "main join"},
      {101,
       {"40"},
       "40",
       -1,
       [](CDrawObj& o) { return o.GetPosition().top == 40 && o.GetPosition().Height() == 50; },
       "top"},
      {102,
       {"30"},
       "30",
       -1,
       [](CDrawObj& o) { return o.GetPosition().left == 30 && o.GetPosition().Width() == 100; },
       "left"},
      {103, {"55"}, "55", -1, [](CDrawObj& o) { return o.GetPosition().Height() == 55; }, "height"},
      {104, {"66"}, "66", -1, [](CDrawObj& o) { return o.GetPosition().Width() == 66; }, "width"},
      {105, {"Yes", 1}, "Yes", 1, [](CDrawObj& o) { return o.IsLockedFlag() == 1; }, "lock"},
      {2, {"No", 0}, "No", 0, [](CDrawObj& o) { return o.m_bSyncStates == 0; }, "synchronize states"},
      {1012,
       {nullptr, -1, 0xFF8040, true},
       "RGB(64,128,255)",
       -1,
       [](CDrawObj& o) { return Inactive(o)->GetFaceColor() == 0xFF8040u; },
       "inactive face colour"},
      {1024,
       {"Transparent(2)", 1},
       nullptr,
       1,
       [](CDrawObj& o) { return Inactive(o)->GetFaceColorFlag() == 2; },
       "inactive face colour flag"},
      {1042,
       {nullptr, -1, 0x00FF00, true},
       "RGB(0,255,0)",
       -1,
       [](CDrawObj& o) { return Inactive(o)->GetFrameColor() == 0x00FF00u; },
       "inactive frame colour"},
      {1054,
       {"Transparent(2)", 1},
       nullptr,
       1,
       [](CDrawObj& o) { return Inactive(o)->GetFrameColorFlag() == 2; },
       "inactive frame colour flag"},
      {1401, {"Hello"}, "Hello", -1, [](CDrawObj& o) { return Inactive(o)->GetText() == "Hello"; }, "inactive text"},
      {1402,
       {nullptr, -1, 0, false, "Times New Roman"},
       "Times New Roman",
       -1,
       [](CDrawObj& o) {
         // The font may be missing, so it is tested before its fields are read. The weight is
         // compared as well as the face, which shows that the whole font was taken and not just
         // its name.
         const LOGFONTA* f = Inactive(o)->GetFont();
         return f && std::strcmp(f->lfFaceName, "Times New Roman") == 0 && f->lfWeight == 700;
       },
       "inactive font"},
      {1414,
       {nullptr, -1, 0x0000FF, true},
       "RGB(255,0,0)",
       -1,
       [](CDrawObj& o) { return Inactive(o)->GetTextColor() == 0x0000FFu; },
       "inactive text colour"},
      {1426,
       {"Opaque(64)", 2},
       nullptr,
       2,
       [](CDrawObj& o) { return Inactive(o)->GetTextColorFlag() == 64; },
       "inactive text colour flag"},
      {4012,
       {nullptr, -1, 0x123456, true},
       "RGB(86,52,18)",
       -1,
       [](CDrawObj& o) { return Active(o) && Active(o)->GetFaceColor() == 0x123456u; },
       "active face colour"},
      {4401,
       {"Pressed"},
       "Pressed",
       -1,
       [](CDrawObj& o) { return Active(o) && Active(o)->GetText() == "Pressed"; },
       "active text"},
  };
}

// Fills the row alone; the object changes when the manager applies the row. A null text, an index
// of -1, a colour without its flag and a null face each leave that part of the row as it was, so a
// case cannot write -1 as a choice.
void Write(CProperty* row, const Edit& edit) {
  if (edit.text) row->SetValue(edit.text);
  if (edit.index >= 0) row->SetSelectedIndex(edit.index);
  if (edit.colour) row->SetColor(edit.color);
  if (edit.face) row->SetFont(FontOf(edit.face));
}

// Every object kind the object factory makes, with the rows its tree has.
TEST_F(GridManagerTest, EveryObjectKindsRowsReadApplyAndReadBack) {
  // Every kind the object factory makes (the sound object is made by its
  // own command, not by the factory).
  const int kinds[] = {1,  2,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16,
                       17, 18, 19, 20, 23, 24, 25, 27, 30, 32, 33, 34, 36, 39};
  // Counts the kinds that got as far as having a tree, for the check at the end of the test.
  int kindsChecked = 0;
  for (int kind : kinds) {
    SCOPED_TRACE("object kind " + std::to_string(kind));
    // A page of its own: a page's undo history keeps 25 steps.
    page = document->CreatePageItem(CString(("Kind " + std::to_string(kind)).c_str()), FALSE);
    ASSERT_NE(page, nullptr);
    CDrawObj* object = Make(kind);
    ASSERT_NE(object, nullptr);
    // Cleared before the tree is shown and before the first edit: with synchronisation on, an edit
    // of an inactive row would change the active state too, and the state cases would no longer be
    // independent.
    object->m_bSyncStates = 0;  // each state on its own here; synchronisation has its own test
    CProperty* tree = Show(object);
    ASSERT_NE(tree, nullptr);
    // The object keeps the tree that was built for it, and it is the same one the manager shows.
    ASSERT_EQ(object->GetPropertyTree(), tree);
    ++kindsChecked;
    // The main join's row is the analog join of the kinds whose main join
    // is analog (sliders, gauges, displays of a value), else the digital.
    const bool analogMain = std::set<int>{6, 7, 12, 14, 16, 17, 18, 27, 32, 33}.count(kind) != 0;
    // There are 19 cases with one undo step apiece, which fits in the 25 steps a page keeps. Two
    // kinds on one page could reach 38, and once the history is full its count no longer grows by
    // one per edit.
    for (const RowCase& c : ObjectCases()) {
      SCOPED_TRACE("row " + std::to_string(c.id) + " (" + c.field + ")");
      // Case 5 stands for the main join whatever its row is called: for kind 6, an analog one, it
      // looks up row 8, and for kind 20 it looks up row 5.
      CProperty* row = Row(c.id == 5 && analogMain ? 8 : c.id);
      if (c.id == 5) {
        // The row of the other join type must be absent, or the object would offer its main join
        // twice.
        EXPECT_EQ(Row(analogMain ? 5 : 8), nullptr) << "one main join row";
      }
      // The id tells whose data a row holds: below 1000 the object's, from 1000 to 3999 the
      // inactive state's, from 4000 the active state's. Row 4401, for example, needs an active
      // state to be stored in.
      const bool hasStates = c.id < 1000 || (c.id < 4000 ? Inactive(*object) != nullptr : Active(*object) != nullptr);
      // Asked before the skip below, so the row has to be in the tree even for a kind that has no
      // such state.
      ASSERT_NE(row, nullptr);
      if (!hasStates) continue;
      // Taken anew for every case, because the steps of the earlier cases are still in the
      // history.
      const int steps = UndoSteps();
      Write(row, c.edit);
      manager->ApplyToSelection(row, object, TRUE);
      EXPECT_TRUE(c.stored(*object));
      EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step per edit";
      // The row is blanked so that what is compared next can come from nowhere but the object;
      // otherwise the value typed above would still stand there and match.
      row->SetValue("");
      row->SetSelectedIndex(-1);
      manager->UpdateObjectValues(object);
      // The flag rows give no text to compare, so for them the choice index alone decides.
      if (c.readBack) {
        EXPECT_EQ(row->GetValue(), c.readBack);
      }
      if (c.readIndex >= 0) {
        EXPECT_EQ(row->GetSelectedIndex(), c.readIndex);
      }
    }
  }
  // The list above holds 28 kinds. A kind added or dropped there must change this number too,
  // which keeps one from slipping out unnoticed.
  EXPECT_EQ(kindsChecked, 28);
}

TEST_F(GridManagerTest, TreesFollowTheDefinitions) {
  CDrawObj* button = Make(20);
  CProperty* tree = Show(button);
  ASSERT_NE(tree, nullptr);
  // The tree is named after the object, or after its type as long as the object has no name.
  EXPECT_EQ(tree->GetName(), button->GetObjectName().IsEmpty() ? button->GetTypeName() : button->GetObjectName());
  const CProperty* name = Row(24);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetLabel(), "#Name");
  // The key joins the labels from the root down with dots. It starts with "Root" although the tree
  // itself is named after the object, so keys are the same for differently named objects.
  EXPECT_EQ(name->GetKey(), "Root.#General.#Name");
  // State 0 marks a row that belongs to the object as a whole; the active state's rows below carry
  // 2.
  EXPECT_EQ(name->GetStateNumber(), 0);
  const CProperty* active = Row(4012);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->GetStateNumber(), 2);
  EXPECT_EQ(active->GetRawId(), 4012);
  // An active row and its inactive counterpart share one base id, that of the inactive row: 4012
  // leads back to 1012.
  EXPECT_EQ(CPropertyGridManager::GetBasePropertyId(active), 1012);
  EXPECT_TRUE(active->IsSynchronized());
  // The tree is cached: showing the object again reads values into it.
  Show(button);
  // The same pointer is expected, so rows that a caller already holds stay valid when the object
  // is shown again.
  EXPECT_EQ(manager->GetCurrentTree(), tree);
  // An object kind without definitions gets no tree and clears the grid.
  CDrawObj* unknown = Make(77);
  // The factory does make an object of this kind, so the missing tree below comes from the missing
  // definitions and not from a missing object.
  ASSERT_NE(unknown, nullptr);
  manager->SetSelectedObjects({unknown});
  manager->ShowObjectProperties(unknown, document.get(), 0, nullptr, 0);
  EXPECT_EQ(manager->GetCurrentTree(), nullptr);
  EXPECT_EQ(unknown->GetPropertyTree(), nullptr);
  // The grid was told to load null, so the button's rows do not stay on screen for an object that
  // has none.
  EXPECT_EQ(grid.loads.back(), nullptr);
}

// A refusal has four parts, checked together: the object keeps its value, the row goes back to the
// stored one, one message is given, and no undo step is made.
TEST_F(GridManagerTest, OutOfRangeValuesAreRefusedAndChangeNothing) {
  CDrawObj* button = Make(20);
  Show(button);
  const struct {
    int id;
    const char* text;
    const char* message;
    const char* shown;
  } cases[] = {
      {103, "0", "Error! Height must be > 0", "50"},
      {104, "-3", "Error! Width must be > 0", "100"},
      {5, "70000", "Invalid entry - valid entries range from 0 to 65535", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The whole list of messages is compared below, so the message of the case before must be
    // gone.
    messages.texts.clear();
    const CRect before = button->GetPosition();
    CProperty* row = Row(c.id);
    row->SetValue(c.text);
    manager->ApplyToSelection(row, button, TRUE);
    EXPECT_EQ(button->GetPosition(), before);
    EXPECT_EQ(button->GetMainJoin(), 0);
    // The typed text is replaced by the stored value: after "0" in the height row it shows 50
    // again.
    EXPECT_EQ(row->GetValue(), c.shown);
    EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    EXPECT_EQ(UndoSteps(), 0);
  }
  // A protected join is refused with its message.
  document->GetPrjData()->m_protect.m_bActive = 1;
  // 150 lies in the protected range 100 to 199 and is well inside 0 to 65535, so it is the
  // protection alone that refuses it.
  document->GetPrjData()->m_protect.m_nDigitalFrom = 100;
  document->GetPrjData()->m_protect.m_nDigitalTo = 199;
  messages.texts.clear();
  CProperty* join = Row(5);
  join->SetValue("150");
  manager->ApplyToSelection(join, button, TRUE);
  EXPECT_EQ(button->GetMainJoin(), 0);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Join 150 is protected join"});
  // The row falls back to join 0, the number the object still has.
  EXPECT_EQ(join->GetValue(), "0");
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(GridManagerTest, UndoAndRedoOfAnEdit) {
  CDrawObj* button = Make(20);
  Show(button);
  CProperty* width = Row(104);
  width->SetValue("77");
  manager->ApplyToSelection(width, button, TRUE);
  EXPECT_EQ(button->GetPosition().Width(), 77);
  page->Undo();
  EXPECT_EQ(button->GetPosition().Width(), 100);
  // Undo also brings the row up to date, without the object being shown again; a grid left open
  // would otherwise display 77 for an object 100 wide.
  EXPECT_EQ(Row(104)->GetValue(), "100");
  page->Redo();
  EXPECT_EQ(button->GetPosition().Width(), 77);
  // The redone edit is again the one step in the history and not an additional one.
  EXPECT_EQ(UndoSteps(), 1);
}

// Here synchronisation is on, unlike in the test of all kinds: one edit of the inactive row must
// change both states and both rows, and still be undone as one.
TEST_F(GridManagerTest, SynchronizedRowsReachTheOtherStateInOneStep) {
  CDrawObj* button = Make(20);
  ASSERT_NE(Active(*button), nullptr);
  button->m_bSyncStates = 1;
  Show(button);
  // Both colours are noted before the edit, because undo has to give each state its own old colour
  // back and the two may differ.
  const COLORREF activeBefore = Active(*button)->GetFaceColor();
  const COLORREF inactiveBefore = Inactive(*button)->GetFaceColor();
  CProperty* face = Row(1012);
  face->SetColor(0x00AA00);
  manager->ApplyToSelection(face, button, TRUE);
  EXPECT_EQ(Inactive(*button)->GetFaceColor(), 0x00AA00u);
  EXPECT_EQ(Active(*button)->GetFaceColor(), 0x00AA00u);
  // The active row is refreshed along with its state, though the edit was made in row 1012:
  // 0x00AA00 is green 170.
  EXPECT_EQ(Row(4012)->GetValue(), "RGB(0,170,0)");
  // With a step per state, a single undo would leave the two states with different colours.
  EXPECT_EQ(UndoSteps(), 1);
  page->Undo();
  EXPECT_EQ(Inactive(*button)->GetFaceColor(), inactiveBefore);
  EXPECT_EQ(Active(*button)->GetFaceColor(), activeBefore);
}

TEST_F(GridManagerTest, ASummaryHoldsTheRowsOfEverySelectedObject) {
  CDrawObj* a = Make(20);
  CDrawObj* b = Make(20);
  a->SetObjectName("First");
  b->SetObjectName("Second");
  Show(a);
  Show(b);
  // Set on the objects after their trees were shown, so the trees do not have these texts until
  // UpdateObjectValues is called for both below. The summary is then built from trees that are up
  // to date.
  a->SetDescription("same");
  b->SetDescription("other");
  manager->SetSelectedObjects({a, b});
  manager->UpdateObjectValues(a);
  manager->UpdateObjectValues(b);
  manager->ShowObjectProperties(b, document.get(), 0, nullptr, 0);
  CProperty* summary = manager->GetCurrentTree();
  ASSERT_EQ(summary, manager->GetMultiSelectTree());
  // The last object shown, b, gives the summary its name.
  EXPECT_EQ(summary->GetName(), "2 Selected (last = Second)");
  // Name and position rows are blank in a summary, so they count as mixed.
  CProperty* description = summary->FindPropertyByIdAndItem(3, 0, 1);
  ASSERT_NE(description, nullptr);
  // "same" and "other" differ, so the row is marked. The inactive face colour, which neither
  // object changed, is not.
  EXPECT_EQ(description->IsValuesDiffer(), 1);
  EXPECT_EQ(summary->FindPropertyByIdAndItem(1012, 0, 1)->IsValuesDiffer(), 0);
  // An edit of the summary reaches both objects, each with its own step.
  CProperty* text = summary->FindPropertyByIdAndItem(1401, 0, 1);
  text->SetValue("Both");
  // Only b is passed in, yet a has to change too: with a row of the summary the selection decides
  // which objects are reached.
  manager->ApplyToSelection(text, b, TRUE);
  EXPECT_EQ(Inactive(*a)->GetText(), "Both");
  EXPECT_EQ(Inactive(*b)->GetText(), "Both");
}

TEST_F(GridManagerTest, RefreshReloadsOnlyAStaleGrid) {
  CDrawObj* button = Make(20);
  Show(button);
  // Emptied after the object was shown, so that the loads counted below come from the refreshes
  // alone.
  grid.loads.clear();
  manager->RefreshGrid(2);
  // The first refresh finds the grid stale and loads twice. The second adds nothing, so the count
  // stays at 2.
  EXPECT_EQ(grid.loads.size(), 2u);
  manager->RefreshGrid(2);
  EXPECT_EQ(grid.loads.size(), 2u);
}

TEST_F(GridManagerTest, RowOperations) {
  // Part 1 is the high word. Writing 7 there turns 18 into 7 and keeps the low word's 52.
  EXPECT_EQ(CPropertyGridManager::SetWordPart((18 << 16) | 52, 7, 1), (7 << 16) | 52);
  EXPECT_EQ(CPropertyGridManager::GetWordPart((18 << 16) | 52, 1), 18);
  manager->MarkPair(1, 3901, 0);
  // Asking for a mark does not mean getting one: this pair is turned down, while 105 with 2 below
  // is taken.
  EXPECT_FALSE(manager->HasMarkedPair(3901, 0));
  // Marked twice, held once: the single unmarking below is enough to make the pair impossible to
  // find.
  manager->MarkPair(1, 105, 2);
  manager->MarkPair(1, 105, 2);
  EXPECT_EQ(manager->FindMarkedPair(105, 2), 0);
  manager->MarkPair(0, 105, 2);
  EXPECT_EQ(manager->FindMarkedPair(105, 2), -1);
  // With 1 the id is kept and its index returned, and a repeated id gets the index it already has,
  // 0. With 0 an id that is not held gives -1, and a 7 simply comes back.
  EXPECT_EQ(manager->MarkChangedId(12, 1), 0);
  EXPECT_EQ(manager->MarkChangedId(12, 1), 0);
  EXPECT_EQ(manager->MarkChangedId(13, 0), -1);
  EXPECT_EQ(manager->MarkChangedId(13, 7), 7);

  CDrawObj* button = Make(20);
  Show(button);
  CProperty* top = Row(101);
  top->SetValue("25");
  manager->SetCurrentState(1);
  // Code 6 sets the sign of the number and does not multiply by it: -1 turns 25 into -25, -1 once
  // more leaves -25, and 1 gives 25 again. The changed row is returned.
  EXPECT_EQ(manager->SetRowValue(101, 0, 6, -1, 0), top);
  EXPECT_EQ(top->GetValue(), "-25");
  manager->SetRowValue(101, 0, 6, -1, 0);
  EXPECT_EQ(top->GetValue(), "-25");
  manager->SetRowValue(101, 0, 6, 1, 0);
  EXPECT_EQ(top->GetValue(), "25");
  CProperty* lock = Row(105);
  // Code 7 sets the choice index and takes it as it is. The lock row's answers are at 0 and 1, so
  // 5 is kept as the index but has no text, and the value is empty.
  manager->SetRowValue(105, 0, 7, 5, 0);
  EXPECT_EQ(lock->GetSelectedIndex(), 5);
  EXPECT_EQ(lock->GetValue(), "");
  // With the current state 2, base id 1012 addresses the active row.
  manager->SetCurrentState(2);
  // The caller names the inactive id and the current state picks the row. Row 1012 itself has to
  // stay visible, which shows that the state was taken into account.
  manager->SetRowVisible(1012, 0, 0, 0);
  EXPECT_EQ(Row(4012)->GetVisibleFlag(), 0);
  EXPECT_EQ(Row(1012)->GetVisibleFlag(), 1);
}

// Numbers 1 and 3 are taken by states added to the button, so the gap at 2 must be found first and
// 3 left out of the list of free numbers.
TEST_F(GridManagerTest, FreeModeNumbers) {
  CDrawObj* button = Make(20);
  CProperty* tree = Show(button);
  CDrawObjPropStateList* list = button->GetInactiveStateList();
  ASSERT_NE(list, nullptr);
  for (int mode : {1, 3}) {
    auto* state = static_cast<CDrawObjPropState*>(CDrawObjPropState::CreateObject());
    state->SetMode(mode);
    list->AddState(state);
  }
  CProperty* row = Row(1012);
  // The two calls below are handed a row and no object, so the row has to belong to the button
  // whose states were just added.
  ASSERT_EQ(row->GetOwningObject(), button);
  (void)tree;
  EXPECT_EQ(manager->GetFirstFreeModeNumber(row), 2);
  manager->BuildFreeModeNumbers(row);
  // The free numbers are joined with bars and end at 99; with 1 and 3 taken the list starts 2, 4,
  // 5, 6.
  EXPECT_EQ(manager->GetFreeModeNumbers().Left(8), "2|4|5|6|");
  EXPECT_EQ(manager->GetFreeModeNumbers().Right(3), "|99");
}

// ---- Pages -------------------------------------------------------------------------------------------

struct PageKind {
  const char* name;
  int base;
  int colourRow;
  int widthRow;
  // Turns a fresh page into the kind. It has to run before the page is shown, because the page's
  // data decides which definitions its tree is built from.
  std::function<void(CPrjItem&)> make;
};

TEST_F(GridManagerTest, EveryPageKindsRowsReadApplyAndReadBack) {
  const PageKind kinds[] = {
      {"page", 20000, 20148, 20101, [](CPrjItem&) {}},
      {"subpage", 30000, 30148, 30101, [](CPrjItem& p) { p.GetPageData()->m_bSubpage = 1; }},
      {"popup window", 50000, 50148, 50405, [](CPrjItem& p) { p.GetPageData()->m_popup[0] = 1; }},
      {"system bar", 40000, 40149, 40405, [](CPrjItem& p) { p.GetPageData()->m_bSystemBar = 1; }},
  };
  int n = 0;
  for (const PageKind& k : kinds) {
    SCOPED_TRACE(k.name);
    // The counter gives each page a name of its own: Kind0 to Kind3.
    CPrjItem* item = document->CreatePageItem(CString("Kind") + CString(std::to_string(n++).c_str()), FALSE);
    ASSERT_NE(item, nullptr);
    k.make(*item);
    manager->ShowPageProperties(item, 0);
    CProperty* tree = manager->GetCurrentTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(item->GetPropertyTree(), tree);
    manager->RefreshTreeValues(item, 0);
    auto row = [&](int id) { return tree->FindPropertyByIdAndItem(id, 0, 1); };
    CPageData* data = item->GetPageData();
    // A page has no undo history until something is recorded, so it may be null here. After the
    // six edits it exists and is used without a test.
    const int steps0 = item->GetUndoHistory() ? item->GetUndoHistory()->GetUndoCount() : 0;
    const COLORREF backBefore = data->m_crBack;

    CProperty* title = row(k.base + 2);
    ASSERT_NE(title, nullptr);
    title->SetValue("Welcome");
    manager->ApplyPagePropertyValue(title, document.get());
    EXPECT_EQ(data->m_strTitle, "Welcome");

    CProperty* join = row(k.base + 1);
    join->SetValue("12");
    manager->ApplyPagePropertyValue(join, document.get());
    EXPECT_EQ(data->GetJoin().GetNumber(), 12);

    CProperty* width = row(k.widthRow);
    ASSERT_NE(width, nullptr);
    width->SetValue("300");
    manager->ApplyPagePropertyValue(width, document.get());
    EXPECT_EQ(data->m_nWidth, 300);

    CProperty* grid12 = row(k.base + 141);
    // The row holds a choice and the page a spacing: choice 2 is stored as 12.
    grid12->SetSelectedIndex(2);
    manager->ApplyPagePropertyValue(grid12, document.get());
    EXPECT_EQ(data->m_nGridX, 12);

    CProperty* colour = row(k.colourRow);
    ASSERT_NE(colour, nullptr);
    colour->SetColor(0xFF8040);
    manager->ApplyPagePropertyValue(colour, document.get());
    EXPECT_EQ(data->m_crBack, 0xFF8040u);

    CProperty* flag = row(k.colourRow + 20);
    ASSERT_NE(flag, nullptr);
    // Choice 1 is stored as 2, as with the colour flags of objects, and it hides the colour row,
    // whose value no longer matters. The flag is therefore edited after the colour.
    flag->SetSelectedIndex(1);
    manager->ApplyPagePropertyValue(flag, document.get());
    EXPECT_EQ(data->m_wBack, 2);
    EXPECT_EQ(colour->GetVisibleFlag(), 0);

    // Title, join, width, grid spacing, colour and flag: six edits, six steps.
    EXPECT_EQ(item->GetUndoHistory()->GetUndoCount(), steps0 + 6);
    // Blanked so that the values compared after the refresh must have been read from the page.
    for (CProperty* r : {title, join, width, grid12, colour, flag}) {
      r->SetValue("");
      r->SetSelectedIndex(-1);
    }
    manager->RefreshTreeValues(item, 0);
    EXPECT_EQ(title->GetValue(), "Welcome");
    EXPECT_EQ(join->GetValue(), "12");
    EXPECT_EQ(width->GetValue(), "300");
    EXPECT_EQ(grid12->GetSelectedIndex(), 2);
    EXPECT_EQ(colour->GetValue(), "RGB(64,128,255)");
    EXPECT_EQ(flag->GetSelectedIndex(), 1);

    // Undo takes the last edits back one by one.
    item->Undo();
    // The flag was edited last, so it goes back first; the colour follows with the second undo.
    EXPECT_EQ(data->m_wBack, 0);
    item->Undo();
    EXPECT_EQ(data->m_crBack, backBefore);
  }
}

TEST_F(GridManagerTest, PageSizesBeyondThePanelAreRefused) {
  manager->ShowPageProperties(page, 0);
  CProperty* width = manager->GetCurrentTree()->FindPropertyByIdAndItem(20101, 0, 1);
  // Kept to show that the refused width changes nothing and that the row returns to this number.
  const int stored = page->GetPageData()->m_nWidth;
  const DWORD max = pnlGetMaxPageSizeForPanel("QV-3500");
  // The panel's largest page is packed into one number, with the width in its low word.
  const int panelWidth = static_cast<int>(max & 0xFFFF);
  // If the panel were unknown and the width 0, the test would try a width of 1 and prove nothing
  // about the limit.
  ASSERT_GT(panelWidth, 0);
  width->SetValue(std::to_string(panelWidth + 1).c_str());
  manager->ApplyPagePropertyValue(width, document.get());
  EXPECT_EQ(page->GetPageData()->m_nWidth, stored);
  EXPECT_EQ(width->GetValue(), CPropertyGridManager::FormatNumber(stored));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "The page width " + std::to_string(panelWidth + 1) +
                                   " can not be bigger than panel width(" + std::to_string(panelWidth) + ").");
  width->SetValue("0");
  manager->ApplyPagePropertyValue(width, document.get());
  // The first refusal's message is still in the list, so the newest one is looked at.
  EXPECT_EQ(messages.texts.back(), "Incorrect width value has been entered.\nminimum width value has been set for you");
  // Refused sizes record nothing, so the page has not even been given a history.
  EXPECT_EQ(page->GetUndoHistory(), nullptr);
}

}  // namespace

namespace {

TEST_F(GridManagerTest, ModeRowsOfAState) {
  CDrawObj* button = Make(20);
  Show(button);
  CProperty* active = manager->GetCurrentTree()->FindPropertyByRawId(4000);
  ASSERT_NE(active, nullptr);
  // The row that holds the modes is made by hand here and gets the ids and the state number that
  // CreateModeRow builds on.
  CProperty* list = active->AddChildProperty("Modes", "Modes", 0, 1);
  list->SetPropertyId(6900);
  list->SetRawId(6900);
  list->SetStateNumber(2);
  CProperty* mode = manager->CreateModeRow(list, 2, 2, 1);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->GetName(), "Mode 2");
  EXPECT_EQ(mode->GetLabel(), "#Mode2");
  // The ids count up from the list's 6900: the mode's row is 6901 and its number selector 6902.
  // The raw id stays at 6900.
  EXPECT_EQ(mode->GetPropertyId(), 6901);
  EXPECT_EQ(mode->GetRawId(), 6900);
  CProperty* select = mode->FindPropertyByName("#SelectMode", 1);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->GetPropertyId(), 6902);
  EXPECT_EQ(select->GetValue(), "2");
  // No mode is stored in the state yet, so 1 and 2 both count as free and 2 appears twice.
  EXPECT_EQ(select->GetChoiceList().Left(6), "2|1|2|");  // its number, then the free ones
  // The state's rows are copied into the mode, for that mode.
  const CProperty* face = mode->FindPropertyByIdAndItem(4012, 2, 1);
  // The copy has the same id as the state's own row and is told apart by its item number, which is
  // the mode's number 2; the state's own row is item 0.
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetStateNumber(), 2);
  // With a last argument of 0 no row is made and the list itself is returned, so a caller must not
  // take the result for a new mode.
  EXPECT_EQ(manager->CreateModeRow(list, 2, 3, 0), list);
  // A row that is not part of an object's tree has no state to copy from, and the answer is null.
  CProperty stray(0, "Stray", nullptr, 1);
  EXPECT_EQ(manager->CreateModeRow(&stray, 2, 3, 1), nullptr);
}

TEST_F(GridManagerTest, GroupAndImageRows) {
  CProperty root(0, "PageItem", nullptr, 1);
  CProperty* groups = root.AddChildProperty("Groups", "Groups", 0, 1);
  CProperty* group = manager->AddGroupItemRow(groups, "Lights", 3);
  // The name is made from the number; the "Lights" passed in does not appear in it.
  EXPECT_EQ(group->GetName(), "Group - 3");
  EXPECT_EQ(group->GetLabel(), "#GroupItem");
  EXPECT_EQ(group->GetPropertyId(), 100012);
  EXPECT_EQ(group->GetSubItemNumber(), 3);
  CProperty* images = root.AddChildProperty("Background Images", "#Images", 0, 1);
  CProperty* other = root.AddChildProperty("Images", "Images", 0, 1);
  CProperty* image = manager->AddImageItemRow(other, "Image 1", "sky.png", 0);
  ASSERT_NE(image, nullptr);
  // The image goes below the row labelled "#Images", although another row was passed in as its
  // parent.
  EXPECT_EQ(image->GetParent(), images);
  EXPECT_EQ(image->GetPropertyId(), 20321);
  EXPECT_EQ(image->GetValue(), "sky.png");
}

}  // namespace

namespace {

TEST_F(GridManagerTest, ValueChecks) {
  // Four decimals are refused at 4 and accepted at 5, and one decimal is refused at 1. A text
  // without a point passes even at 0.
  EXPECT_EQ(CPropertyGridManager::IsNumberFormatAllowed("1.2345", 4), 0);
  EXPECT_EQ(CPropertyGridManager::IsNumberFormatAllowed("1.2345", 5), 1);
  EXPECT_EQ(CPropertyGridManager::IsNumberFormatAllowed("1234.5", 1), 0);
  EXPECT_EQ(CPropertyGridManager::IsNumberFormatAllowed("12", 0), 1);
  // The highest join is valid or not depending on the compiler type, so the expected answer is
  // worked out from it; -1 is refused whichever type is set.
  EXPECT_EQ(CPropertyGridManager::IsJoinInRange(65535, 1), pnlGetCompilerType() == 12 ? 0 : 1);
  EXPECT_EQ(CPropertyGridManager::IsJoinInRange(-1, 2), pnlGetCompilerType() == 12 ? 0 : 0);
  // An effect's number holds the effect times 100 plus the direction: 1203 is effect 12, direction
  // 3. A bare 11 gives the same name as 1103.
  EXPECT_EQ(CPropertyGridManager::GetEffectDirection(1203), 3);
  EXPECT_EQ(CPropertyGridManager::GetEffectName(1103), "Dissolve");  // effect 11, direction 3
  EXPECT_EQ(CPropertyGridManager::GetEffectName(99), "");
  EXPECT_EQ(CPropertyGridManager::GetEffectName(11), "Dissolve");
  EXPECT_EQ(CPropertyGridManager::GetEffectName(32784), "Stretch");
  EXPECT_EQ(CPropertyGridManager::GetEffectDirection(1102), 2);
  // An input the panel does not know gives index 0, never -1 in the high word.
  EXPECT_EQ(CPropertyGridManager::GetVideoInputValue("Nowhere 3"), 3);
  EXPECT_EQ(CPropertyGridManager::GetVideoInputName(9), "");
}

TEST_F(GridManagerTest, PagesReferencedOrFirstStayCompiled) {
  EXPECT_EQ(manager->CanChangePageCompile(page, 1), 1);
  // Without a page the answer is no, whatever is asked.
  EXPECT_EQ(manager->CanChangePageCompile(nullptr, 0), 0);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  // Asked after the second page exists, and judged only if "Main" is then the document's first
  // page, since the refusal depends on that place.
  const int first = manager->CanChangePageCompile(page, 0);
  if (document->GetFirstPageName() == "Main") {
    EXPECT_EQ(first, 0);
    EXPECT_EQ(messages.texts.back(), "Must compile first page.");
  }
  // "Other" is neither first nor referred to, so it may be left out.
  EXPECT_EQ(manager->CanChangePageCompile(other, 0), 1);
}

}  // namespace

namespace {

TEST_F(GridManagerTest, ChangedRowsOfASummaryReachAnotherObject) {
  CDrawObj* a = Make(20);
  CDrawObj* b = Make(20);
  Show(a);
  CProperty* text = Row(1401);
  // Typed into the row and not applied, so the text is in a's tree alone. What b receives in the
  // end can therefore come only from that row.
  text->SetValue("Shared");
  manager->MarkChangedId(1401, 1);
  manager->SetSourceTree(nullptr);  // empties the changed ids
  EXPECT_EQ(manager->FindChangedId(1401), -1);
  // Marked a second time because setting a null source emptied the list. Setting a's tree as the
  // source, below, keeps the mark.
  manager->MarkChangedId(1401, 1);
  manager->SetSourceTree(a->GetPropertyTree());
  // Held while b is shown, since the copy afterwards still has to read from a's tree.
  manager->SetKeepSourceTree(1);
  Show(b);
  manager->SetKeepSourceTree(0);
  manager->CopyChangedValues(b, document.get());
  EXPECT_EQ(Inactive(*b)->GetText(), "Shared");
  // Join rows show the number unless the object shows descriptions.
  CProperty join(8, "Join", nullptr, 1);
  manager->SetJoinRowText(b, &join, 17, 0);
  EXPECT_EQ(join.GetValue(), "17");
}

TEST_F(GridManagerTest, VisibleRowsOfAPageApply) {
  manager->ShowPageProperties(page, 0);
  CProperty* tree = manager->GetCurrentTree();
  CProperty* title = tree->FindPropertyByIdAndItem(20002, 0, 1);
  title->SetValue("All");
  CProperty* join = tree->FindPropertyByIdAndItem(20001, 0, 1);
  join->SetValue("33");
  // The row holds 33 but is hidden, so applying the visible rows passes over it and the page's
  // join stays 0.
  join->SetVisible(0);
  manager->ApplyVisibleRows(tree, page, document.get(), 0);
  EXPECT_EQ(page->GetPageData()->m_strTitle, "All");
  EXPECT_EQ(page->GetPageData()->GetJoin().GetNumber(), 0);
  // Blanked so that the title must be read from the page again.
  title->SetValue("");
  manager->RefreshPageGroups(tree, page, 0);
  EXPECT_EQ(title->GetValue(), "All");
}

}  // namespace

#include "../../02-model/tests/stub_view.h"
#include "qvobjects/subobject.h"

namespace {

using qv::propgrid::testing::GridManagerTest;

// A selection change binds the grid to what the page view has selected:
// several objects give the summary of the last, objects left out of the
// grid and subpage references to popup windows are passed over, an empty
// view selection clears the grid, and without a view the object alone is
// shown. Taking the shown object out of the selection forgets it.
TEST_F(GridManagerTest, SelectionChangesBindTheGrid) {
  CStubView view;
  // The view is a local variable and the page belongs to the fixture, so the page has to let go of
  // the view before the test ends.
  page->SetView(&view);
  CDrawObj* first = Place(20);
  CDrawObj* second = Place(1);
  CDrawObj* hidden = Make(20);
  hidden->m_bNoGrid = 1;
  CPrjItem* popup = document->CreatePageItem("Window", FALSE);
  ASSERT_NE(popup, nullptr);
  popup->GetPageData()->m_popup[0] = 1;
  auto* reference = dynamic_cast<CSubObject*>(Make(10));
  ASSERT_NE(reference, nullptr);
  reference->SetSubpageName("Window");
  // The two that are passed over stand between the two that count, so leaving them out must not
  // disturb the order. second is the last one and becomes the current object.
  for (CDrawObj* o : {first, static_cast<CDrawObj*>(reference), hidden, second}) view.selection.AddTail(o);

  unsigned changed = 1;
  int count = 0;
  // The object passed in is first, yet what the view has selected decides. changed goes in as 1,
  // which asks for binding, and comes back as 0; count returns the number of objects bound.
  manager->OnSelectionChanged(first, &changed, &count);
  EXPECT_EQ(manager->GetSelectedObjects(), (std::vector<CDrawObj*>{first, second}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(changed, 0u);
  EXPECT_EQ(document->GetPropertyObject(), second);
  ASSERT_NE(manager->GetCurrentTree(), nullptr);
  // The name is compared up to where the last object's name would follow.
  EXPECT_EQ(manager->GetCurrentTree()->GetName().Left(13), "2 Selected (l");
  EXPECT_NE(first->GetPropertyTree(), nullptr);  // built for the summary
  EXPECT_EQ(hidden->GetPropertyTree(), nullptr);

  // The same selection again with nothing changed binds nothing anew.
  const int loads = static_cast<int>(grid.loads.size());
  // changed is 0 from the call before and the selection is the same, so the grid must not load
  // again.
  manager->OnSelectionChanged(second, &changed, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(static_cast<int>(grid.loads.size()), loads);

  // One object: its own tree.
  view.selection.RemoveAll();
  view.selection.AddTail(first);
  // changed was not set to 1 again; the different selection is enough to bind anew.
  manager->OnSelectionChanged(first, &changed, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(manager->GetCurrentTree(), first->GetPropertyTree());
  EXPECT_EQ(document->GetPropertyObject(), first);

  // Only a reference to a popup window: the window's page is shown.
  view.selection.RemoveAll();
  view.selection.AddTail(reference);
  manager->OnSelectionChanged(reference, &changed, &count);
  // The reference leads to a page, so no object counts as selected and the window's own tree is
  // shown.
  EXPECT_TRUE(manager->GetSelectedObjects().empty());
  EXPECT_EQ(manager->GetCurrentPage(), popup);
  EXPECT_EQ(manager->GetCurrentTree(), popup->GetPropertyTree());

  // An empty selection clears the grid and counts as a change.
  view.selection.RemoveAll();
  // Both start at the opposite of what is expected, so the call has to write them.
  count = 1;
  changed = 0;
  manager->OnSelectionChanged(first, &changed, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(changed, 1u);
  EXPECT_TRUE(manager->GetSelectedObjects().empty());
  EXPECT_EQ(grid.loads.back(), nullptr);

  // Without a view the object alone.
  page->SetView(nullptr);
  // Both result pointers may be null when the caller does not want the answers.
  manager->OnSelectionChanged(second, nullptr, nullptr);
  EXPECT_EQ(manager->GetSelectedObjects(), std::vector<CDrawObj*>{second});
  EXPECT_EQ(document->GetPropertyObject(), second);
  manager->RemoveFromSelection(second);
  EXPECT_TRUE(manager->GetSelectedObjects().empty());
  EXPECT_EQ(document->GetPropertyObject(), nullptr);

  // A deleted object or page is no longer the one the grid shows.
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> gone(factory.NewObject(20, TRUE, 0, 0, 10, 10));
  ASSERT_NE(gone, nullptr);
  page->AddObject(gone.get());
  document->SetPropertyObject(gone.get());
  // The object is taken off the page before it is destroyed, because the test owns it and the page
  // would be left with a pointer to nothing.
  page->RemoveObject(gone.get());
  gone.reset();
  EXPECT_EQ(document->GetPropertyObject(), nullptr);
  document->SetPropertyPage(popup);
  // RemoveItem hands the page over to the caller, and the reset destroys it at once. The popup
  // pointer must not be used after this line.
  document->RemoveItem(popup).reset();
  EXPECT_EQ(document->GetPropertyPage(), nullptr);
}

}  // namespace

namespace {

using qv::propgrid::testing::GridManagerTest;

// The program's current object and page follow what the grid shows: a
// reference to a popup window makes the window the current page and no
// object current, an emptied selection leaves neither, and taking another
// object out of the selection afterwards shows nothing forgotten again.
TEST_F(GridManagerTest, TheCurrentObjectAndPageFollowTheGrid) {
  CStubView view;
  page->SetView(&view);
  CDrawObj* first = Place(20);
  CDrawObj* second = Place(1);
  CPrjItem* popup = document->CreatePageItem("Window", FALSE);
  ASSERT_NE(popup, nullptr);
  popup->GetPageData()->m_popup[0] = 1;
  auto* reference = dynamic_cast<CSubObject*>(Make(10));
  ASSERT_NE(reference, nullptr);
  reference->SetSubpageName("Window");

  view.selection.AddTail(first);
  manager->OnSelectionChanged(first, nullptr, nullptr);
  EXPECT_EQ(document->GetPropertyObject(), first);
  // While an object is shown there is no current page, even though the object lies on one.
  EXPECT_EQ(document->GetPropertyPage(), nullptr);

  // The window's page is shown: it is the current page, no object is.
  view.selection.RemoveAll();
  view.selection.AddTail(reference);
  manager->OnSelectionChanged(reference, nullptr, nullptr);
  EXPECT_EQ(manager->GetCurrentPage(), popup);
  EXPECT_EQ(document->GetPropertyPage(), popup);
  EXPECT_EQ(document->GetPropertyObject(), nullptr);
  // second is not selected here, so removing it must leave the window's page in the grid and bring
  // no object back.
  manager->RemoveFromSelection(second);
  EXPECT_EQ(manager->GetCurrentTree(), popup->GetPropertyTree());
  EXPECT_EQ(manager->GetCurrentObject(), nullptr);

  // An empty selection clears the grid: nothing is current, and nothing
  // comes back when another object leaves the selection.
  view.selection.RemoveAll();
  view.selection.AddTail(first);
  manager->OnSelectionChanged(first, nullptr, nullptr);
  ASSERT_EQ(document->GetPropertyObject(), first);
  EXPECT_EQ(document->GetPropertyPage(), nullptr);
  view.selection.RemoveAll();
  manager->OnSelectionChanged(first, nullptr, nullptr);
  EXPECT_EQ(document->GetPropertyObject(), nullptr);
  EXPECT_EQ(document->GetPropertyPage(), nullptr);
  // Counted after the grid was cleared: equal numbers at the end show that the removal did not
  // load anything, not even null.
  const size_t loads = grid.loads.size();
  manager->RemoveFromSelection(second);
  EXPECT_EQ(manager->GetCurrentObject(), nullptr);
  EXPECT_EQ(grid.loads.size(), loads);
  page->SetView(nullptr);
}

// Two projects open at once: each keeps the object and page the grid
// shows of it. An object of B leaving the selection never brings back A's
// object, binding B's page or closing B leaves A's current object be.
TEST_F(GridManagerTest, EachOpenProjectKeepsTheObjectTheGridShowsOfIt) {
  CStubView view;
  page->SetView(&view);
  CDrawObj* inA = Place(20);
  view.selection.AddTail(inA);
  manager->OnSelectionChanged(inA, nullptr, nullptr);
  ASSERT_EQ(document->GetPropertyObject(), inA);

  auto other = std::make_unique<CPrjDoc>();
  // The second project needs a panel type of its own before its page and object are shown.
  other->SetPanelType("QV-3500");
  CPrjItem* otherPage = other->CreatePageItem("Main", FALSE);
  ASSERT_NE(otherPage, nullptr);
  CQWNObjectFactory factory;
  CDrawObj* inB = factory.NewObject(1, TRUE, 10, 20, 110, 70);
  ASSERT_NE(inB, nullptr);
  otherPage->AddObject(inB);
  manager->SetSelectedObjects({inB});
  manager->ShowObjectProperties(inB, other.get(), 0, nullptr, 0);
  // The grid's current object goes and so does B's, but A's stays: the document that is changed is
  // the one the shown object was bound with.
  manager->RemoveFromSelection(inB);
  EXPECT_EQ(manager->GetCurrentObject(), nullptr);
  EXPECT_EQ(other->GetPropertyObject(), nullptr);
  EXPECT_EQ(document->GetPropertyObject(), inA);

  // Binding a page sets the current page of the project it belongs to, so A still has none.
  manager->ReloadPageProperties(otherPage);
  EXPECT_EQ(other->GetPropertyPage(), otherPage);
  EXPECT_EQ(document->GetPropertyPage(), nullptr);
  EXPECT_EQ(document->GetPropertyObject(), inA);

  // The grid still shows otherPage, so it is emptied before the project that owns the page is
  // destroyed.
  manager->ClearGrid(nullptr);
  other.reset();
  EXPECT_EQ(document->GetPropertyObject(), inA);
  page->SetView(nullptr);
}

// The three import-name lists take texts and are emptied one by one.
TEST_F(GridManagerTest, TheThreeImportNameListsAreKeptApart) {
  using Add = void (CPropertyGridManager::*)(const CString&, int);
  using Get = const std::vector<CString>& (CPropertyGridManager::*)() const;
  // Pairs each adding method with the list it must fill, so that a mix-up between the three shows
  // in the comparison below.
  const std::pair<Add, Get> lists[] = {{&CPropertyGridManager::AddImportName, &CPropertyGridManager::GetImportNames},
                                       {&CPropertyGridManager::AddImportName2, &CPropertyGridManager::GetImportNames2},
                                       {&CPropertyGridManager::AddImportName3, &CPropertyGridManager::GetImportNames3}};
  // The first list gets one text, the second two and the third three, all equal within a list.
  // Content and length both tell the lists apart, and repeated texts must be kept.
  for (size_t i = 0; i < 3; ++i)
    for (size_t n = 0; n <= i; ++n) (manager.get()->*lists[i].first)(CString("pic") + std::to_string(i).c_str(), 0);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ((manager.get()->*lists[i].second)(),
              std::vector<CString>(i + 1, CString("pic") + std::to_string(i).c_str()));
  (manager.get()->*lists[1].first)("ignored", 1);
  // A second argument of 1 empties the list and does not add the text passed with it; the other
  // two keep their 1 and 3 entries.
  EXPECT_TRUE(manager->GetImportNames2().empty());
  EXPECT_EQ(manager->GetImportNames().size(), 1u);
  EXPECT_EQ(manager->GetImportNames3().size(), 3u);
}

}  // namespace
