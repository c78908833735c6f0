// Drawing the rows of the object-property grid through the raster layer
// (qvgdi), without a window: the tree part of the name column (connector
// lines, expand boxes), the row icon's place, the name and value texts
// shortened to their columns with "...", category looks, check boxes,
// colour swatches and the value buttons of each control type.
//
// Coordinates are those of the context drawn into: `bounds` is the whole
// row, its left edge where the name column begins, and `nameRight` the
// right edge of the name column. The window that shows the grid draws a
// row's cells into a surface here and only blits it; the row icon's
// picture is the window's, drawn where IconPlace says.
//
// Geometry follows the icon size of the grid's image list (16 x 16): the
// tree indents a level by one icon width, a row's icon stands at
// indent x icon width, its expand box (11 x 11 for 16-pixel icons) is
// centred half an icon width left of it. Colours are 0x00BBGGRR.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"
#include "qvpropgrid/gridcolours.h"
#include "qvpropgrid/gridrows.h"

class CObjectProject;

namespace qv::propgrid {

struct TreeIconSize {
  int width = 16;
  int height = 16;
};

// The expand box of a row with children, for drawing and for the press
// that opens or closes the row.
class CTreeExpandBox {
 public:
  // `dc` may be null for a hit test.
  CTreeExpandBox(const TreeIconSize& icons, HDC dc, int indent, const CRect& bounds);
  // White inside a light grey frame.
  void Draw() const;
  void DrawPlus() const;
  void DrawMinus() const;
  // Nonzero when the point lies in the box (its right and bottom edges
  // excluded).
  BOOL HitTest(const CPoint& point) const;
  CRect GetRect() const { return CRect(m_left, m_top, m_left + m_width, m_top + m_height); }
  int CentreX() const { return m_centreX; }
  int CentreY() const { return m_centreY; }

 private:
  HDC m_dc;
  int m_width, m_height, m_centreX, m_top, m_left, m_centreY;
};

// One connector line of the tree, its end point not drawn.
struct TreeLine {
  CPoint from;
  CPoint to;
  bool operator==(const TreeLine&) const = default;
};

// The connector lines of a listed row (`index` into the rows): a vertical
// line through the whole row at its own level when a later sibling
// follows, the upper half for the last child, a stub to the right towards
// the row's icon (never past `nameRight`), full-height lines at the levels
// of ancestors that have later siblings below the row, and below an
// expanded row's icon a line down to its first child. Root rows get none.
std::vector<TreeLine> TreeLinesOf(const CPropertyGridRows& rows, int index, const CRect& bounds, int nameRight,
                                  const TreeIconSize& icons);

// Draws the lines and, for a row with children, its box with a plus
// (collapsed) or a minus (expanded).
void DrawTreeItem(HDC dc, const CPropertyGridRows& rows, int index, const CRect& bounds, int nameRight,
                  const TreeIconSize& icons);

// A 16 x 16 box with a double border at the left of a cell: a three-stroke
// tick when checked, white inside when not.
void DrawCheckBox(HDC dc, const CRect& cell, bool checked);

// The text itself when it fits the column (its width plus `offset`
// strictly less than the column's width), else as many of its first
// characters as fit followed by "..." (at least the first character).
// Offsets: 4 for the name column, 12 for values.
CString MakeShortString(HDC dc, const CString& text, int columnWidth, int offset);
constexpr int kNameTextOffset = 4;
constexpr int kValueTextOffset = 12;

// Row icons of the grid's image list.
enum GridRowIcon {
  kIconGroupOpen = 0,     // a group row whose rows are shown
  kIconRow = 1,           // any other row
  kIconSyncOn = 2,        // "Synchronize States" on
  kIconSynchronized = 4,  // a row the object's other states take too
  kIconSyncOff = 5,       // "Synchronize States" off
  kIconDoubleClick = 35,  // the row a double click on its rich control edits
  kIconSyncable = 38,     // a row the states could share while they do not
};
// The icon of a row: its own (GridRow::icon) when it has one, else a
// group shows the open icon while its rows are shown, every other row the
// plain one.
int GetRowIcon(const CPropertyGridRows& rows, int index);

// The picture of the root row by the kind of selection shown (the grid
// manager's selection kind): the kind of object or page ("object-button",
// "item-subpage", ...); empty for a kind without one, whose root shows the
// group's icon.
CString RootRowIconName(int selectionKind);

// Where the row's icon is drawn: `width` 0 draws all of it, else its left
// `width` pixels (the name column cuts it). `shown` false when the icon
// and the tree part do not fit the name column at all.
struct IconPlace {
  int icon = -1;
  CPoint at;
  int width = 0;
  bool shown = false;
  // The row's second icon, one icon width left of the first (-1 none).
  int secondIcon = -1;
  CPoint secondAt;
  // The row's check box of check-box mode (its state image) was drawn.
  bool stateImageDrawn = false;
  // The icons are drawn half blended into the row: the drop target of a
  // dragged row.
  bool blended = false;
};

// Whether a row is drawn at all: with the debug switch on (a file
// "_debugflash_" beside the program), a row whose property is of no type
// the grid knows (type codes outside 0 to 51) is not.
bool IsRowDrawn(const GridRow& row, bool debugSwitch);
// Runs the drawing of a row; false when it failed. A failure inside it
// leaves the row as far as it got and is not passed on; the grid's window
// tells it, with the debug switch on, in an error box of this text.
inline constexpr char kDrawFailedMessage[] = "Only an Exception in CObjPropGridCtrl::DrawItem.";
bool DrawRowCaught(const std::function<void()>& draw);

// A value button of a cell.
struct CellButton {
  enum Kind { kDropArrow, kPush };
  Kind kind = kPush;
  CRect rect;
  CString caption;  // of a push button
  bool operator==(const CellButton&) const = default;
};
// The buttons of a value cell by the row's control type, the first one at
// the right end (`arrowWidth` wide, the system's scroll arrow), each next
// one `buttonSize` further left: lists a drop arrow; colours, fonts,
// dynamic graphics, serial texts, sliders, multi-line and label texts,
// sizes a "..." button; joins a drop arrow, then "..." and "A" (not for
// an analog join on a panel of code 3 with logic, which picks from its
// list only), none when they would leave less than kLeastJoinText pixels
// of the cell; counted lists "+" and "-"; the root row "-" and "+".
constexpr int kLeastJoinText = 30;
// Where a row's second icon stands: its icon's place one icon width to
// the left (empty for a row without one). A press there switches it.
CRect SecondIconRect(const GridRow& row, const CRect& bounds, const TreeIconSize& icons);
std::vector<CellButton> CellButtonsOf(const GridRow& row, const CRect& cell, int buttonSize, int arrowWidth,
                                      bool analogJoinListOnly);
// Whether the panel of the project (null: the current panel) picks analog
// joins from their list only.
bool IsAnalogJoinListOnly(const CObjectProject* project);

class CGridRowPainter {
 public:
  CGridRowPainter(const GridColours& colours, const TreeIconSize& icons) : m_colours(colours), m_icons(icons) {}

  // The look of a row as it is drawn.
  struct RowState {
    bool selected = false;
    bool dragging = false;    // a row drag is on: no focus cell
    bool checkBoxes = false;  // check-box mode: a box before the name
    bool checked = false;     // the row is ticked in check-box mode
    // Pixels the row's icons stand higher: once the grid has drawn a
    // check box of check-box mode (a state image), every row drawn after
    // it has its icons one pixel up, for the life of the grid.
    int iconRaise = 0;
    bool dropTarget = false;  // the row a dragged row would be dropped on
  };

  // The name column of a row (the font selected in `dc` draws the text):
  // the tree part, the name field in the category or selection colours,
  // the name shortened to its field. Gives the icon's place.
  IconPlace DrawNameCell(HDC dc, const CPropertyGridRows& rows, int index, const CRect& bounds, int nameRight,
                         const RowState& state) const;
  // The name field (the text's cell) of a row: after its icon, and after
  // the check box in check-box mode, to the name column's right edge.
  CRect NameField(const GridRow& row, const CRect& bounds, int nameRight, bool checkBoxes) const;
  // The check box of check-box mode.
  CRect RowCheckBox(const GridRow& row, const CRect& bounds) const;
  // The value column of a row: the selected row's focus cell, the value by
  // its property's type (check box, colour swatch, text in the type's
  // colour) shortened to the cell, then the value buttons of visible rows.
  void DrawValueCell(HDC dc, const CPropertyGridRows& rows, int index, const CRect& cell, const RowState& state,
                     int buttonSize, int arrowWidth, bool analogJoinListOnly) const;
  // The least name column (from the row's left edge) that draws the row's
  // name whole, with the font selected in `dc`.
  int NameColumnNeeded(HDC dc, const GridRow& row, bool checkBoxes) const;
  // The least value cell that draws the row's value whole, clear of its
  // swatch and of the cell's buttons.
  static int ValueCellNeeded(HDC dc, const GridRow& row, int height, int buttonSize, int arrowWidth,
                             bool analogJoinListOnly);

  // The colour swatch of a colour value: framed, the colour (a blue
  // diagonal-cross hatch for "TRANSPARENT"; blue for kind 1; the kind's
  // letter on cyan for kinds 2, 4, 8 and 32; crossed for several differing
  // values).
  static void DrawSwatch(HDC dc, const CRect& swatch, const GridRow& row);
  // A focus rectangle: every other pixel of its outline.
  static void DrawFocusRect(HDC dc, const CRect& rect);
  static void DrawCellButton(HDC dc, const CellButton& button);

  // The picture a dragged row shows under the pointer: its name column,
  // white but for the row's icon (drawn by the window at the top left
  // corner) and its name after it, in the grid's text colour.
  void DrawDragPicture(HDC dc, const GridRow& row, const CRect& picture) const;

 private:
  GridColours m_colours;
  TreeIconSize m_icons;
};

}  // namespace qv::propgrid
