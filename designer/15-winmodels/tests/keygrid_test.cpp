// The hard-key manager's grid without a window: its clipboard text byte for
// byte, paste with tokens, repeat and skipped columns, clearing by the
// owner's rules, the edit rules, the join filter and checks per compiler
// type, and the bounds of the column flag tables.
#include <gtest/gtest.h>

#include <vector>

#include <map>
#include <set>
#include <string>

#include "qvwinmodels/keygrid.h"

namespace {

using namespace qv::windows::hardkeys;

// A grid of rows x columns (row 0 and column 0 fixed) whose cells hold the
// texts given row by row ("" empty); "Y" and "N" make check cells.
CKeyGrid MakeGrid(const std::vector<std::vector<std::string>>& rows) {
  // The size comes from the first row, so the table needs at least one row, and no later row may
  // be longer than the first. The extra row and column are the fixed ones, which is why the
  // table's cell 0, 0 lands in grid cell 1, 1.
  CKeyGrid grid;
  grid.SetColumns(static_cast<int>(rows.front().size()) + 1);
  grid.SetRows(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int row = static_cast<int>(r) + 1, column = static_cast<int>(c) + 1;
      const std::string& text = rows[r][c];
      // The texts "Y" and "N" are used up as marks here, so a grid made this way cannot hold them
      // as plain text.
      if (text == "Y" || text == "N") {
        grid.ChangeCellKind(row, column, CellKind::kCheck);
        grid.SetCellCheck(row, column, text == "Y");
      } else {
        grid.SetCellText(row, column, text.c_str());
      }
    }
  }
  return grid;
}

// An owner that records what the grid asks and answers as it is told.
class FakeOwner : public IKeyGridOwner {
 public:
  // The answers come from the sets below: a column in a set is hidden, locked, skipped or refused,
  // while checkedRows holds row numbers. An empty set means the owner objects to nothing.
  bool IsColumnHidden(int column) const override { return hidden.count(column) != 0; }
  bool IsColumnLocked(int column) const override { return locked.count(column) != 0; }
  bool IsColumnSkippedOnPaste(int column) const override { return skipped.count(column) != 0; }
  bool IsRowChecked(int row) const override { return checkedRows.count(row) != 0; }
  void SetRowUseProject(int row, int value) override { useProject.emplace_back(row, value); }
  // A negative answer refuses the edit and 0 lets it go on. The same holds for the end of the
  // edit.
  int OnGridBeginEdit(int, int column) override { return refuseBegin.count(column) ? -1 : 0; }
  int OnGridEndEdit(int row, int column) override {
    // Noted before the answer is chosen, so endEdits also lists the ends that are refused.
    endEdits.emplace_back(row, column);
    return refuseEnd.count(column) ? -1 : 0;
  }
  void RecordCopySource(GridCopyContext& context) override { context.sourcePanel = "QLT-5000"; }
  bool CanPasteHere() override { return pasteAllowed; }

  std::set<int> hidden, locked, skipped, checkedRows, refuseBegin, refuseEnd;
  std::vector<std::pair<int, int>> useProject, endEdits;
  bool pasteAllowed = true;
};

// Spells out the control characters so that a failed comparison can be read. It takes a
// std::string and walks its full length, because the copied text carries its closing zero inside
// the string and a C string would end there.
std::string Bytes(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\t')
      shown += "<TAB>";
    else if (c == '\r')
      shown += "<CR>";
    else if (c == '\v')
      shown += "<VT>";
    else if (c == '\0')
      shown += "<NUL>";
    else
      shown += c;
  }
  return shown;
}

// ---- Copy -------------------------------------------------------------------------------------

TEST(KeyGridCopy, WritesTheSelectionWithItsTokensSeparatorsAndClosingZero) {
  // A selection is given as first row, first column, last row, last column: {1, 2, 1, 2} is the
  // single cell holding "x". In the bytes, a tab stands between fields and CR VT between lines.
  // Neither follows the last one, where the zero comes instead.
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> cells;
    CellRange selection;
    const char* bytes;
  } cases[] = {
      {"a 2x2 block with an empty cell", {{"a", ""}, {"b", "c"}}, {1, 1, 2, 2}, "a<TAB>_~EMPTY~_<CR><VT>b<TAB>c<NUL>"},
      {"check cells by their check", {{"Y", "N"}}, {1, 1, 1, 2}, "_~Y~_<TAB>_~N~_<NUL>"},
      {"one cell", {{"12", "x"}}, {1, 2, 1, 2}, "x<NUL>"},
      {"three rows of one column", {{"1"}, {"2"}, {"3"}}, {1, 1, 3, 1}, "1<CR><VT>2<CR><VT>3<NUL>"},
  };
  for (const Case& c : cases) {
    CKeyGrid grid = MakeGrid(c.cells);
    grid.SelectRange(c.selection);
    EXPECT_EQ(Bytes(grid.CopySelectionText()), c.bytes) << c.what;
  }
}

TEST(KeyGridCopy, LeavesOutHiddenColumnsZeroHeightRowsAndUnselectedCells) {
  CKeyGrid grid = MakeGrid({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  grid.SelectRange({1, 1, 3, 3});
  // The sizes change after the selection is made, so the cells of column 2 and row 2 are still
  // selected and it is their zero size that leaves them out. Of the nine cells, a, c, g and i
  // remain.
  grid.SetColumnWidthAt(2, 0);
  grid.SetRowHeightAt(2, 0);
  EXPECT_EQ(Bytes(grid.CopySelectionText()), "a<TAB>c<CR><VT>g<TAB>i<NUL>");
  // A cell that is not selected writes neither its text nor its tab.
  grid.SetCellState(3, 3, 0);
  // The tab after g is still written, so the second line ends in an empty field.
  EXPECT_EQ(Bytes(grid.CopySelectionText()), "a<TAB>c<CR><VT>g<TAB><NUL>");
  grid.ClearSelection();
  // Without a selection the text is wholly empty. Not even the closing zero is written.
  EXPECT_EQ(grid.CopySelectionText(), "");
}

TEST(KeyGridCopy, AnOwnedGridRecordsTheSourceAndTheRowCountForThePaste) {
  FakeOwner owner;
  CKeyGrid grid = MakeGrid({{"a"}, {"b"}, {"c"}});
  grid.SetOwner(&owner);
  grid.SelectRange({2, 1, 3, 1});
  // The text itself is dropped here. What counts is the side effect on the copy context, which is
  // shared between grids so that a later paste into another grid can read it.
  grid.CopySelectionText();
  EXPECT_EQ(CopyContext().sourcePanel, "QLT-5000");
  // Rows 2 to 3 are selected, which makes two.
  EXPECT_EQ(CopyContext().rows, 2);
}

// ---- Paste ------------------------------------------------------------------------------------

struct PasteCase {
  const char* what;
  std::vector<std::vector<std::string>> cells;
  CellRange selection;
  // The row count a copy would have left in the copy context. It matters when the selection is
  // shorter than the copy: one selected row and a count of 2 fill two rows.
  int contextRows;
  std::string text;
  std::vector<std::vector<std::string>> after;  // texts, or "Y"/"N" for checks
};

// The reverse of MakeGrid: it passes over the fixed row and column and turns checks back into "Y"
// and "N", so a grid can be compared with a table written in the same form.
std::vector<std::vector<std::string>> Texts(const CKeyGrid& grid) {
  std::vector<std::vector<std::string>> texts;
  for (int r = 1; r < grid.RowCount(); ++r) {
    texts.emplace_back();
    for (int c = 1; c < grid.ColumnCount(); ++c)
      texts.back().push_back(grid.IsCheckCell(r, c) ? (grid.GetCellCheck(r, c) ? "Y" : "N")
                                                    : std::string(grid.GetCellText(r, c).GetString()));
  }
  return texts;
}

TEST(KeyGridPaste, FillsTheSelectionByTheTokenRules) {
  // Built by count, because a "\0" literal would be read as an empty C string and add nothing.
  const std::string nul(1, '\0');
  const PasteCase cases[] = {
      {"a one-row copy repeats down a three-row selection",
       {{"", ""}, {"", ""}, {"", ""}},
       {1, 1, 3, 2},
       1,
       "x\ty" + nul,
       {{"x", "y"}, {"x", "y"}, {"x", "y"}}},
      {"commas stay in the field, white space is trimmed", {{""}}, {1, 1, 1, 1}, 1, "  1,2,3 \r" + nul, {{"1,2,3"}}},
      {"the empty token empties a text cell", {{"old"}}, {1, 1, 1, 1}, 1, "_~EMPTY~_" + nul, {{""}}},
      {"a check token leaves a text cell", {{"old"}}, {1, 1, 1, 1}, 1, "_~Y~_" + nul, {{"old"}}},
      {"a check token checks a check cell", {{"N"}}, {1, 1, 1, 1}, 1, "_~Y~_" + nul, {{"Y"}}},
      {"and clears one", {{"Y"}}, {1, 1, 1, 1}, 1, "_~N~_" + nul, {{"N"}}},
      {"fields past the last column are dropped", {{"", "keep"}}, {1, 1, 1, 1}, 1, "a\tb" + nul, {{"a", "keep"}}},
      {"lines past the last row are dropped", {{""}, {"keep"}}, {1, 1, 1, 1}, 1, "a\r\vb" + nul, {{"a"}, {"keep"}}},
      {"a short selection grows to the copied row count",
       {{""}, {""}, {"keep"}},
       {1, 1, 1, 1},
       2,
       "a\r\vb" + nul,
       {{"a"}, {"b"}, {"keep"}}},
      {"two lines repeat as a block",
       {{""}, {""}, {""}, {""}},
       {1, 1, 4, 1},
       2,
       "a\r\vb" + nul,
       {{"a"}, {"b"}, {"a"}, {"b"}}},
  };
  for (const PasteCase& c : cases) {
    // Set for each case, since the context is shared and would otherwise still hold the count of
    // the case before. Two cases paste the same two lines into one selected row: with a count of 1
    // the second line is dropped, with 2 it lands in row 2. In the block case, rows 1 and 3 take
    // a, and rows 2 and 4 take b.
    CopyContext().rows = c.contextRows;
    CKeyGrid grid = MakeGrid(c.cells);
    grid.SelectRange(c.selection);
    // The result is true even where the token does not suit the cell and nothing changes, as with
    // a check token on a text cell.
    EXPECT_TRUE(grid.PasteTextAt(c.selection.minRow, c.selection.minCol, c.text, true)) << c.what;
    EXPECT_EQ(Texts(grid), c.after) << c.what;
  }
  // Back to 0, so the tests that follow do not inherit the last case's count.
  CopyContext().rows = 0;
}

TEST(KeyGridPaste, WithoutASelectionNothingChanges) {
  CKeyGrid grid = MakeGrid({{"old"}});
  // The zero is added as a character, which makes it part of the string. Finding nothing selected
  // still counts as success, whereas an owner's refusal returns false.
  EXPECT_TRUE(grid.PasteTextAt(1, 1, std::string("new") + '\0', true));
  EXPECT_EQ(grid.GetCellText(1, 1), "old");
}

TEST(KeyGridPaste, PassesOverSkippedAndHiddenColumnsAndRefusedOwnersAndCells) {
  FakeOwner owner;
  // Skipping a column does not use up a field: b passes over column 2 and lands in column 3.
  owner.skipped = {2};
  CKeyGrid grid = MakeGrid({{"", "keep", ""}});
  grid.SetOwner(&owner);
  grid.SelectRange({1, 1, 1, 3});
  ASSERT_TRUE(grid.PasteTextAt(1, 1, std::string("a\tb") + '\0', true));
  EXPECT_EQ(Texts(grid), (std::vector<std::vector<std::string>>{{"a", "keep", "b"}}));
  // The end-edit notices went to the owner for the cells set.
  EXPECT_EQ(owner.endEdits, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}}));
  // A refused begin edit leaves the cell; a refused end edit keeps the
  // field in the cell without the modified mark.
  owner.refuseBegin = {1};
  owner.refuseEnd = {3};
  // The first paste went through this cell. Clearing its state removes any mark left by it, so the
  // check below speaks of the second paste alone. It also takes away the selection, which is made
  // again next.
  grid.SetCellState(1, 3, 0);
  grid.SelectRange({1, 1, 1, 3});
  ASSERT_TRUE(grid.PasteTextAt(1, 1, std::string("x\ty") + '\0', true));
  // The refused cell keeps "a" but has used up its field x, for y still goes to column 3. That
  // differs from a skipped column, which leaves the field for the next one.
  EXPECT_EQ(grid.GetCellText(1, 1), "a");
  EXPECT_EQ(grid.GetCellText(1, 3), "y");
  EXPECT_EQ(grid.GetCellState(1, 3) & kStateModified, 0u);
  // An owner that refuses the paste.
  owner.pasteAllowed = false;
  EXPECT_FALSE(grid.PasteTextAt(1, 1, std::string("z") + '\0', true));
}

TEST(KeyGridPaste, TheCopyOfAGridPastesBackIntoAnother) {
  CKeyGrid source = MakeGrid({{"Y", "", "Main"}, {"N", "12", "(Return)"}});
  source.SelectRange({1, 1, 2, 3});
  const std::string text = source.CopySelectionText();
  // Set by hand to match the two copied rows, so the test does not rest on what a grid without an
  // owner records.
  CopyContext().rows = 2;
  // Each target cell starts out different from its source cell, checks included, so equal tables
  // mean that all six were pasted.
  CKeyGrid target = MakeGrid({{"N", "x", "y"}, {"Y", "x", "y"}});
  target.SelectRange({1, 1, 2, 3});
  ASSERT_TRUE(target.PasteTextAt(1, 1, text, true));
  EXPECT_EQ(Texts(target), Texts(source));
  CopyContext().rows = 0;
}

// ---- Clear ------------------------------------------------------------------------------------

TEST(KeyGridClear, FollowsTheRulesOfItsOwner) {
  // No owner: column 4 reads "(None)", column 2 "None"; checks clear.
  CKeyGrid plain = MakeGrid({{"Y", "12", "a", "Main"}});
  // The selection starts at 0, 0 and so takes in the fixed row and column, which Texts leaves out.
  plain.SelectRange({0, 0, 1, 4});
  plain.ClearSelectedCells();
  EXPECT_EQ(Texts(plain), (std::vector<std::vector<std::string>>{{"N", "None", "", "(None)"}}));

  // The key grid: hidden and locked columns stay; the page flip reads
  // "(None)" unless the row follows the project (then the manager decides
  // at the end of the edit); a row that follows the project leaves it
  // first and keeps its options.
  FakeOwner owner;
  // Locks the join column, so 12 and 13 have to survive the clearing.
  owner.locked = {2};
  // Row 2 is the one that follows the project. Both rows hold much the same cells, so the
  // differences in the result come from this.
  owner.checkedRows = {2};
  CKeyGrid keys = MakeGrid({{"N", "12", "Y", "", "", "", "Main", "t"}, {"Y", "13", "Y", "", "", "", "Main", "t"}});
  keys.SetOwner(&owner);
  keys.SelectRange({1, 1, 2, 8});
  keys.ClearSelectedCells();
  // Row 1 loses its check in column 3 and its page flip reads "(None)". Row 2 loses the check in
  // column 1, keeps the one in column 3, and its page flip is left empty. The text in column 8
  // goes in both.
  EXPECT_EQ(Texts(keys), (std::vector<std::vector<std::string>>{{"N", "12", "N", "", "", "", "(None)", ""},
                                                                {"N", "13", "Y", "", "", "", "", ""}}));
  // One call, for row 2 with value 0. Row 1 does not follow the project and causes none.
  EXPECT_EQ(owner.useProject, (std::vector<std::pair<int, int>>{{2, 0}}));

  // An image column shows "<None>".
  CKeyGrid images = MakeGrid({{"logo"}});
  images.SetOwner(&owner);
  images.SetTabPageGrid(true);
  images.SetImageColumn(1);
  images.SelectRange({1, 1, 1, 1});
  images.ClearSelectedCells();
  EXPECT_EQ(images.GetCellText(1, 1), "<None>");
}

TEST(KeyGridClear, LeavesTheHeadingsAndAReadOnlyGrid) {
  CKeyGrid grid = MakeGrid({{"a"}});
  grid.SetCellText(0, 1, "Header");
  grid.SetCellText(1, 0, "Button 1");
  grid.SelectRange({0, 0, 1, 1});
  // The same selection is cleared twice, first read-only and then editable, so the flag alone
  // explains why "a" stays the first time and goes the second.
  grid.SetEditable(false);
  grid.ClearSelectedCells();
  EXPECT_EQ(grid.GetCellText(1, 1), "a");
  grid.SetEditable(true);
  grid.ClearSelectedCells();
  // The headings were selected too and the grid is editable by now, yet both keep their text.
  EXPECT_EQ(grid.GetCellText(0, 1), "Header");
  EXPECT_EQ(grid.GetCellText(1, 0), "Button 1");
  EXPECT_EQ(grid.GetCellText(1, 1), "");
}

// ---- Editing ----------------------------------------------------------------------------------

TEST(KeyGridEditing, ChoosesTheEditorByColumnAndMode) {
  FakeOwner owner;
  CKeyGrid grid = MakeGrid({{"Y", "12", "", "", "", "", "Main", "t"}});
  grid.SetOwner(&owner);
  // MakeGrid makes text and check cells only, so the join and page flip columns are turned into
  // combo cells here.
  grid.ChangeCellKind(1, 2, CellKind::kCombo);
  grid.ChangeCellKind(1, 7, CellKind::kCombo);
  struct Case {
    // The click position decides the editor in column 2: 5 and 20 hit its in-cell buttons and open
    // the list, while 60 lies beyond them and opens a text edit.
    int column, clickX;
    bool started;
    EditorKind editor;
  } cases[] = {
      {1, -1, true, EditorKind::kNone},                                        // a check cell opens no editor
      {2, 5, true, EditorKind::kList},                                         // the first in-cell button
      {2, 20, true, EditorKind::kList},                                        // the second
      {2, 60, true, EditorKind::kText},                                        // elsewhere: a text edit
      {7, -1, true, EditorKind::kList}, {8, -1, true, EditorKind::kLongText},  // template data opens the long editor
  };
  for (const Case& c : cases) {
    const CKeyGrid::EditStart start = grid.StartCellEdit(1, c.column, c.clickX);
    EXPECT_EQ(start.started, c.started) << c.column;
    EXPECT_EQ(start.editor, c.editor) << c.column << " at " << c.clickX;
    // Ends the edit with the cell's own text, so the next case starts with no edit open and with
    // the contents unchanged.
    grid.EndCellEdit(1, c.column, grid.GetCellText(1, c.column));
  }
  // Column 3 is the owner's (no editor), and so is the assign mode.
  EXPECT_EQ(grid.StartCellEdit(1, 3).editor, EditorKind::kNone);
  // A read-only cell of an owned grid does not start; nor a refused one.
  grid.SetCellState(1, 8, kStateReadOnly);
  // Column 8 did start an edit in the table above, so it is the read-only state that stops it now.
  // Column 7 below is refused by the owner in the same way.
  EXPECT_FALSE(grid.StartCellEdit(1, 8).started);
  owner.refuseBegin = {7};
  EXPECT_FALSE(grid.StartCellEdit(1, 7).started);
}

TEST(KeyGridEditing, AltAOnlyWorksOnTheJoinColumnOfAnOwnedGrid) {
  FakeOwner owner;
  CKeyGrid grid = MakeGrid({{"Y", "12"}});
  grid.ChangeCellKind(1, 2, CellKind::kCombo);
  // The focus is already on the join column, so the first refusal can come only from the lack of
  // an owner.
  grid.SetFocusCellAt(1, 2);
  EXPECT_FALSE(grid.StartJoinMode(false)) << "no owner";
  grid.SetOwner(&owner);
  grid.SetFocusCellAt(1, 1);
  EXPECT_FALSE(grid.StartJoinMode(false)) << "column 1";
  grid.SetFocusCellAt(1, 2);
  EXPECT_TRUE(grid.StartJoinMode(false));
  EXPECT_TRUE(grid.IsAssignJoinMode());
  // A second call while the mode is on is refused and does not switch the mode off.
  EXPECT_FALSE(grid.StartJoinMode(false)) << "already set";
  // The end of the edit clears every mode.
  grid.EndCellEdit(1, 2, "12");
  EXPECT_FALSE(grid.IsAssignJoinMode());
  // The argument picks the mode: true joins by name, false assigns. This call is accepted because
  // the end of the edit cleared the earlier mode.
  EXPECT_TRUE(grid.StartJoinMode(true));
  EXPECT_TRUE(grid.IsJoinByNameMode());
}

TEST(KeyGridEditing, ARefusedEndPutsTheOldTextBackAndAnAcceptedOneMarksTheCell) {
  FakeOwner owner;
  owner.refuseEnd = {1};
  CKeyGrid grid = MakeGrid({{"old", "x"}});
  grid.SetOwner(&owner);
  // The state is cleared before each edit, so a modified mark found afterwards must come from that
  // edit and not from filling the grid.
  grid.SetCellState(1, 1, 0);
  // A negative result tells the caller that the owner refused and that the old text is back.
  EXPECT_LT(grid.EndCellEdit(1, 1, "new"), 0);
  EXPECT_EQ(grid.GetCellText(1, 1), "old");
  grid.SetCellState(1, 2, 0);
  EXPECT_EQ(grid.EndCellEdit(1, 2, "y"), 0);
  EXPECT_EQ(grid.GetCellText(1, 2), "y");
  EXPECT_NE(grid.GetCellState(1, 2) & kStateModified, 0u);
  // The owner hears of an unchanged end too.
  owner.endEdits.clear();
  grid.EndCellEdit(1, 2, "y");
  EXPECT_EQ(owner.endEdits.size(), 1u);
}

TEST(KeyGridFlags, TakeColumnsOneToFiveOnly) {
  struct Case {
    int column;
    bool flagged;
  } cases[] = {{0, false}, {1, true}, {5, true}, {6, false}, {-1, false}, {99, false}};
  for (const Case& c : cases) {
    // A fresh grid for each case keeps flags from piling up. Columns such as -1 and 99 lie outside
    // the flag tables, so setting them must do nothing and asking about them must answer false.
    CKeyGrid grid;
    grid.SetLongTextColumn(c.column);
    grid.SetImageColumn(c.column);
    EXPECT_EQ(grid.IsLongTextColumn(c.column), c.flagged) << c.column;
    EXPECT_EQ(grid.IsImageColumn(c.column), c.flagged) << c.column;
    // Nothing else is flagged.
    for (int other = 0; other < 8; ++other) {
      if (other != c.column) {
        // Looks for a flag that landed in the wrong place, for example if column 6 were folded
        // back onto another one.
        EXPECT_FALSE(grid.IsLongTextColumn(other)) << c.column << " " << other;
      }
    }
    grid.ResetLongTextColumns();
    grid.ResetImageColumns();
    EXPECT_FALSE(grid.IsLongTextColumn(c.column));
    EXPECT_FALSE(grid.IsImageColumn(c.column));
  }
}

TEST(KeyGridColumns, AColumnTheOwnerHidesIsAddedWithoutWidth) {
  FakeOwner owner;
  owner.hidden = {3};
  CKeyGrid grid;
  // The owner must be set before the columns are added, because the grid asks about hidden columns
  // while adding them.
  grid.SetOwner(&owner);
  grid.SetColumns(5);
  EXPECT_EQ(grid.GetColumnWidthAt(2), kDefaultColumnWidth);
  EXPECT_EQ(grid.GetColumnWidthAt(3), 0);
  EXPECT_FALSE(grid.AreHiddenColumnsResizable());
  // Five columns are numbered 0 to 4, so 5 is past the end and answers -1, which cannot be
  // mistaken for the 0 of a hidden column.
  EXPECT_EQ(grid.GetColumnWidthAt(5), -1);
}

TEST(KeyGridColumns, ShownColumnsShareWhatIsLeftOrTooMuchAlikeDownToTheirFloors) {
  using V = std::vector<int>;
  // The shown widths 100, 50 and 90 make 240. At 300 the 60 left over give 20 to each. At 155 two
  // columns share 5: each gets 2 and the last one the odd pixel, giving 102 and 53. At 150 with a
  // floor of 45, the middle column gives 5, the first stops at its floor of 60, and the last gives
  // 45.
  const struct {
    V widths;
    int width;
    // Runs parallel to widths. An empty list sets no floors.
    V floors;
    V fitted;
  } cases[] = {
      // 60 pixels over three shown columns; the hidden one stays hidden.
      {{100, 0, 50, 90}, 300, {}, {120, 0, 70, 110}},
      // What the division leaves goes to the last shown column.
      {{100, 0, 50, 0}, 155, {}, {102, 0, 53, 0}},
      {{100, 0, 50, 90}, 240, {}, {100, 0, 50, 90}},
      {{0, 0, 0, 0}, 400, {}, {0, 0, 0, 0}},
      // 90 too much: 30 from each, none below its floor.
      {{100, 0, 50, 90}, 150, {60, 0, 20, 20}, {70, 0, 20, 60}},
      // A column at its floor gives nothing more; the others give the rest.
      {{100, 0, 50, 90}, 150, {60, 0, 45, 20}, {60, 0, 45, 45}},
      // All at their floors: wider than asked.
      {{100, 0, 50}, 100, {90, 0, 45}, {90, 0, 45}},
      {{30, 30, 30}, 88, {}, {29, 29, 30}},
  };
  for (const auto& c : cases) {
    CKeyGrid grid;
    grid.SetColumns(static_cast<int>(c.widths.size()));
    for (size_t i = 0; i < c.widths.size(); ++i) grid.SetColumnWidthAt(static_cast<int>(i), c.widths[i]);
    // Shrinking spreads an odd remainder from the front: 90 into 88 leaves 2 pixels to take, and
    // the first two columns give one each, hence 29, 29, 30.
    grid.FitColumnsToWidth(c.width, c.floors);
    V fitted;
    for (size_t i = 0; i < c.widths.size(); ++i) fitted.push_back(grid.GetColumnWidthAt(static_cast<int>(i)));
    EXPECT_EQ(fitted, c.fitted) << c.width;
  }
}

// ---- The in-place editors' rules --------------------------------------------------------------

JoinRules Rules(int compilerType, int minJoin, int maxJoin) {
  // Rules for a project that knows one join name, "Power", as join 17. For other names the lookup
  // answers 0, which the checks take as no such name.
  JoinRules rules;
  rules.lookupName = [](const CString& name) { return name == "Power" ? 17 : 0; };
  rules.compilerType = compilerType;
  rules.minJoin = minJoin;
  rules.maxJoin = maxJoin;
  return rules;
}

TEST(KeyGridJoinFilter, RefusesLettersAndMarksAndPassesDigits) {
  // These characters are refused while typing, even though a join name may hold letters: names
  // such as "Power" are accepted by the checks at the end of the edit.
  for (char c : std::string("aZq!@#$%^&()-_+=~/\\|:*?<>{};.,[]`\"")) EXPECT_TRUE(IsRefusedJoinCharacter(c)) << c;
  // Besides the digits, the space, the apostrophe and the delete character pass the filter.
  for (char c : std::string("0123456789 '\x7f")) EXPECT_FALSE(IsRefusedJoinCharacter(c)) << c;
}

TEST(KeyGridJoinFilter, TheEditedJoinEndsByTheCompilerTypesRange) {
  // The edited cell held "7" before. With a maximum of 4000, type 11 still keeps 5000, while type
  // 12 falls back to the 7. The limit itself is allowed, so 4000 stays. A known name is kept as a
  // name and not turned into its number, and 0 or an unknown name ends as "None".
  struct Case {
    const char* text;
    int compilerType;
    const char* ends;
  } cases[] = {
      {"None", 11, "None"}, {"0", 11, "None"}, {"abc", 11, "None"},  {"Power", 11, "Power"}, {"42", 11, "42"},
      {"5000", 11, "5000"}, {"5000", 12, "7"}, {"4000", 12, "4000"}, {"Power", 12, "Power"}, {"0", 12, "None"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckEditedJoin(c.text, "7", Rules(c.compilerType, 1, 4000)), c.ends)
        << c.text << " on " << c.compilerType;
}

TEST(KeyGridInPlaceList, EndsJoinsAndPageFlipsAsTheyMayBe) {
  // In the list, an unknown name ends as "None", but an empty text is taken as no choice and
  // brings back the old "7".
  const JoinRules rules = Rules(11, 1, 4000);
  EXPECT_EQ(EndListJoinText("letters", "7", rules), "None");
  EXPECT_EQ(EndListJoinText("12", "7", rules), "12");
  EXPECT_EQ(EndListJoinText("Power", "7", rules), "Power");
  EXPECT_EQ(EndListJoinText("None", "7", rules), "None");
  EXPECT_EQ(EndListJoinText("", "7", rules), "7");
  // The project has one page, "Main". An unknown page name gives way to the old text, while
  // "(Return)" and "<Project-Level>" are accepted although isPage denies them.
  auto isPage = [](const CString& name) { return name == "Main"; };
  EXPECT_EQ(EndListPageFlipText("Nowhere", "Main", isPage), "Main");
  EXPECT_EQ(EndListPageFlipText("(Return)", "Main", isPage), "(Return)");
  EXPECT_EQ(EndListPageFlipText("<Project-Level>", "Main", isPage), "<Project-Level>");
  EXPECT_EQ(EndListPageFlipText("Main", "(None)", isPage), "Main");
}

TEST(KeyGridInPlaceList, SortsImageChoicesWithNoneAndImportFirst) {
  // The two special entries come first, with "<None>" ahead of "<Import...>" whatever their order
  // in the input. The next case shows that they are not added to a list without them.
  EXPECT_EQ(ImageColumnOptions({"b", "<Import...>", "A", "<None>"}),
            (std::vector<CString>{"<None>", "<Import...>", "A", "b"}));
  EXPECT_EQ(ImageColumnOptions({"b", "A"}), (std::vector<CString>{"A", "b"}));
  // The bracketed number and the space after it are cut off. A name without them is returned
  // unchanged.
  EXPECT_EQ(PreviewImageName("[3] Logo"), "Logo");
  EXPECT_EQ(PreviewImageName("Logo"), "Logo");
}

TEST(KeyGridJoinCell, TheRightEndHoldsTheArrowTheEllipsisAndTheAssignButton) {
  // A cell 100 pixels wide, zones of 16 pixels from the right.
  const struct {
    // Counting back from 100 in steps of 16, the arrow covers 84 to 99, the ellipsis 68 to 83 and
    // the assign button 52 to 67. The cases sit on both sides of each border, and positions
    // outside the cell, such as -1 and 100, count as text.
    int x;
    JoinCellZone zone;
  } cases[] = {
      {99, JoinCellZone::kDropArrow}, {84, JoinCellZone::kDropArrow}, {83, JoinCellZone::kEllipsis},
      {68, JoinCellZone::kEllipsis},  {67, JoinCellZone::kAssign},    {52, JoinCellZone::kAssign},
      {51, JoinCellZone::kText},      {0, JoinCellZone::kText},       {-1, JoinCellZone::kText},
      {100, JoinCellZone::kText},
  };
  for (const auto& c : cases) EXPECT_EQ(HitJoinCellZone(100, c.x, 16), c.zone) << c.x;
  // A narrow cell is all zones; no zone width, all text.
  EXPECT_EQ(HitJoinCellZone(20, 0, 16), JoinCellZone::kEllipsis);
  // In the 20-pixel cell above, the arrow takes 4 to 19, so 0 already belongs to the ellipsis.
  // Here the zones have no width, and even the last pixel is text.
  EXPECT_EQ(HitJoinCellZone(100, 99, 0), JoinCellZone::kText);
}

}  // namespace
