// Drawing the grid's rows through the raster layer: tree lines, expand
// boxes, check boxes, swatches, shortened texts and value buttons.
#include "qvpropgrid/gridpaint.h"

#include <algorithm>

#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

// Type codes of the property model that the drawing tells apart.
constexpr int kKindAnalog = 7, kKindColor = 12, kKindCheckBox = 16, kKindAnalogIn = 26, kKindAnalogOut = 27,
              kKindFlashColor = 39;

// A COLORREF holds its bytes as 0x00BBGGRR, with blue highest. That is why 0xFF0000 below is blue,
// not red, and 0xFFFF00 is cyan, not yellow.
constexpr COLORREF kTreeLineColour = 0xC6C6C6;
constexpr COLORREF kWindowColour = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kButtonFace = 0xEFEFEF;

// A pen or brush selected for the life of the scope, then deleted.
class CSelected {
 public:
  // `owned` tells who deletes the object: true for a pen or brush created for this scope, false
  // for a stock object.
  CSelected(HDC dc, HGDIOBJ object, bool owned) : m_dc(dc), m_object(object), m_owned(owned) {
    m_previous = SelectObject(dc, object);
  }
  ~CSelected() {
    // The previous object goes back first, since a GDI object must not be deleted while it is
    // still selected into a device context.
    SelectObject(m_dc, m_previous);
    if (m_owned) DeleteObject(m_object);
  }
  // A copy would restore and delete the same object twice, so copying is ruled out.
  CSelected(const CSelected&) = delete;
  CSelected& operator=(const CSelected&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_previous;
  bool m_owned;
};

// LineTo leaves out its end point, so a line from 0 to 5 colours pixels 0 to 4. Callers add one
// where the last pixel is wanted.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void Fill(HDC dc, const CRect& rect, COLORREF colour) {
  // An empty or inverted rectangle paints nothing, so callers may pass fields that a narrow column
  // has squeezed to no width.
  if (rect.IsRectEmpty()) return;
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT r = rect;
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Measures the first `length` characters in the font selected in the device context. The size
// starts at zero, so a failed measurement gives 0.
int TextWidth(HDC dc, const CString& text, int length) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.GetString(), length, &size);
  return static_cast<int>(size.cx);
}

void DrawCellText(HDC dc, const CString& text, CRect rect, COLORREF colour, UINT align) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r = rect;
  // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a name or
  // value as a plain character instead of an underline mark.
  DrawTextA(dc, text.GetString(), text.GetLength(), &r,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXTERNALLEADING);
}

// The rows whose parent is `parent`, in order.
std::vector<int> ChildrenOf(const CPropertyGridRows& rows, int parent) {
  std::vector<int> children;
  const std::vector<GridRow>& all = rows.Rows();
  // Relies on the rows standing in tree order, each parent directly before its descendants. The
  // scan ends at the first row no deeper than the parent, and the parent test then drops
  // grandchildren.
  const int depth = all[static_cast<size_t>(parent)].indent;
  for (size_t i = static_cast<size_t>(parent) + 1; i < all.size() && all[i].indent > depth; ++i)
    if (all[i].parent == parent) children.push_back(static_cast<int>(i));
  return children;
}

// In tree order a first child can stand only directly after its parent, so looking at one row is
// enough.
bool HasChildren(const CPropertyGridRows& rows, int index) {
  const std::vector<GridRow>& all = rows.Rows();
  const size_t next = static_cast<size_t>(index) + 1;
  return next < all.size() && all[next].parent == index;
}

// Where a box or a swatch of `size` pixels stands in a row `height` high:
// centred, as the rows are taller than the box.
int CentredTop(const CRect& cell, int size) { return cell.top + std::max(0, (cell.Height() - size) / 2); }

}  // namespace

// ---- The expand box ----------------------------------------------------------------------------------

CTreeExpandBox::CTreeExpandBox(const TreeIconSize& icons, HDC dc, int indent, const CRect& bounds)
    : m_dc(dc),
      m_width((icons.width >> 1) + 3),
      m_height((icons.height >> 1) + 3),
      m_centreX(indent * icons.width + bounds.left - (icons.width >> 1)),
      m_centreY((icons.width >> 1) + bounds.top + ((bounds.Height() - icons.height) >> 1)) {
  // The box is placed around its centre. With icons 16 wide its width is 8 + 3 = 11, so the left
  // edge lies 11 >> 1 = 5 pixels left of the centre, and 5 pixels remain on the other side.
  m_top = m_centreY - (m_height >> 1);
  m_left = m_centreX - (m_width >> 1);
}

void CTreeExpandBox::Draw() const {
  // The box may be made without a device context, as TreeLinesOf does to learn its centre. Drawing
  // is then skipped and the geometry still holds.
  if (!m_dc) return;
  CSelected brush(m_dc, GetStockObject(WHITE_BRUSH), false);
  CSelected pen(m_dc, CreatePen(PS_SOLID, 1, kTreeLineColour), true);
  const CRect box = GetRect();
  Rectangle(m_dc, box.left, box.top, box.right, box.bottom);
}

void CTreeExpandBox::DrawPlus() const {
  if (!m_dc) return;
  // Runs from -2 to +3 because the end pixel is not drawn, which gives an arm of five pixels with
  // the centre in the middle.
  Line(m_dc, m_centreX, m_centreY - 2, m_centreX, m_centreY + 3);
  Line(m_dc, m_centreX - 2, m_centreY, m_centreX + 3, m_centreY);
}

void CTreeExpandBox::DrawMinus() const {
  if (!m_dc) return;
  Line(m_dc, m_centreX - 2, m_centreY, m_centreX + 3, m_centreY);
}

// The right and bottom edges count as outside, so a point on the border between two adjoining
// rectangles belongs to one of them.
BOOL CTreeExpandBox::HitTest(const CPoint& point) const {
  const CRect box = GetRect();
  return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// ---- Tree lines ---------------------------------------------------------------------------------------

std::vector<TreeLine> TreeLinesOf(const CPropertyGridRows& rows, int index, const CRect& bounds, int nameRight,
                                  const TreeIconSize& icons) {
  // Works out the lines without drawing them: for the row's own level and then for each ancestor's
  // level it decides whether a vertical line passes through, ends at the row or is absent.
  std::vector<TreeLine> lines;
  const GridRow* row = rows.GetRow(index);
  const int listIndex = rows.GetRowIndex(index);
  if (!row || listIndex < 0) return lines;
  const int n = row->indent;
  const int h = icons.width >> 1;
  // The same sum as the expand box's centre, so that the horizontal stubs meet the box in its
  // middle.
  const int y = bounds.top + h + ((bounds.Height() - icons.height) >> 1);
  auto add = [&](int x0, int y0, int x1, int y1) { lines.push_back({CPoint(x0, y0), CPoint(x1, y1)}); };
  // Climbs from the row towards the root. Each step looks at the children of the node's parent,
  // which are the node and its siblings, and adds the lines of that one level.
  for (int node = index; rows.GetRow(node)->parent >= 0; node = rows.GetRow(node)->parent) {
    const std::vector<int> children = ChildrenOf(rows, rows.GetRow(node)->parent);
    // Goes through the siblings from the last one back, because the last sibling decides whether
    // the level's line goes on below this row.
    for (auto c = children.rbegin(); c != children.rend(); ++c) {
      const int ci = rows.GetRowIndex(*c);
      const int ni = rows.GetRow(*c)->indent;
      // The last child of an ancestor's level stands above this row, so that level has ended and
      // gets no line.
      if (listIndex > ci && n > ni) break;
      // The middle of the icon column one step left of the child's own icon. With icons 16 wide,
      // indent 1 and bounds.left 0, x is 16 - 8 = 8, and the stub runs on to 16 unless the name
      // column ends sooner.
      const int x = ni * icons.width + bounds.left - h;
      if (ci == listIndex && ni == n) {
        // The last child: the upper half and the stub.
        add(x, bounds.top, x, y);
        add(x, y, std::min(x + h, nameRight), y);
        break;
      }
      if (ci > listIndex && ni == n) {
        // A later sibling follows.
        add(x, y, std::min(x + h, nameRight), y);
        add(x, bounds.top, x, bounds.bottom);
        break;
      }
      if (ci > listIndex && ni < n) {
        // An ancestor's level goes on below the row.
        add(x, bounds.top, x, bounds.bottom);
        break;
      }
    }
  }
  // An open parent also starts the line down to its children. It lies one icon width right of the
  // box: for indent 1 and 16-pixel icons at 8 + 16 = 24, which is the x its children at indent 2
  // work out for themselves.
  if (HasChildren(rows, index) && !row->collapsed) {
    const CTreeExpandBox box(icons, nullptr, n, bounds);
    const int d = (bounds.Height() - icons.height) / 2;
    add(box.CentreX() + icons.width, bounds.top + icons.height + d, box.CentreX() + icons.width, bounds.bottom);
  }
  return lines;
}

void DrawTreeItem(HDC dc, const CPropertyGridRows& rows, int index, const CRect& bounds, int nameRight,
                  const TreeIconSize& icons) {
  const GridRow* row = rows.GetRow(index);
  if (!row) return;
  // The grey pen serves the lines. The box selects its own pen and puts this one back, and the
  // black pen is selected afterwards for the sign alone.
  CSelected pen(dc, CreatePen(PS_SOLID, 1, kTreeLineColour), true);
  for (const TreeLine& line : TreeLinesOf(rows, index, bounds, nameRight, icons))
    Line(dc, line.from.x, line.from.y, line.to.x, line.to.y);
  // A row without children has lines but no box.
  if (!HasChildren(rows, index)) return;
  const CTreeExpandBox box(icons, dc, row->indent, bounds);
  // The box comes after the lines because its white filling has to cover the part of them that
  // runs through it.
  box.Draw();
  CSelected sign(dc, GetStockObject(BLACK_PEN), false);
  if (row->collapsed)
    box.DrawPlus();
  else
    box.DrawMinus();
}

// ---- Check boxes and texts --------------------------------------------------------------------------

void DrawCheckBox(HDC dc, const CRect& cell, bool checked) {
  CSelected pen(dc, GetStockObject(BLACK_PEN), false);
  CSelected brush(dc, GetStockObject(WHITE_BRUSH), false);
  // A square of 16 pixels, two in from the cell's left edge. In a cell 20 high and starting at 0
  // it covers 2 to 18 both across and down.
  const int top = CentredTop(cell, 16);
  CRect box(cell.left + 2, top, cell.left + 18, top + 16);
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  // A second rectangle one pixel further in makes the border two pixels thick.
  box.DeflateRect(1, 1);
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  if (checked) {
    const int l = box.left, t = box.top;
    // The tick is three bent lines, each a pixel or so apart, which together give it its
    // thickness. Points are measured from the inner rectangle's corner.
    const POINT strokes[3][3] = {{{l + 2, t + 7}, {l + 5, t + 10}, {l + 11, t + 4}},
                                 {{l + 2, t + 6}, {l + 5, t + 9}, {l + 11, t + 3}},
                                 {{l + 3, t + 6}, {l + 5, t + 8}, {l + 10, t + 3}}};
    for (const auto& stroke : strokes) {
      MoveToEx(dc, stroke[0].x, stroke[0].y, nullptr);
      LineTo(dc, stroke[1].x, stroke[1].y);
      LineTo(dc, stroke[2].x, stroke[2].y);
    }
  } else {
    box.DeflateRect(1, 1);
    Fill(dc, box, kWindowColour);
  }
}

// Returns the text whole when its width and the offset stay below the column width, otherwise the
// longest beginning that fits with three dots. With ten characters of 7 pixels, offset 4, dots 6
// wide and a column of 60, eight characters need 56 + 4 + 6 = 66 and seven need 59, so seven are
// kept.
CString MakeShortString(HDC dc, const CString& text, int columnWidth, int offset) {
  const int length = text.GetLength();
  if (length == 0 || TextWidth(dc, text, length) + offset < columnWidth) return text;
  const CString dots = "...";
  const int dotsWidth = TextWidth(dc, dots, dots.GetLength());
  for (int i = length - 1; i >= 1; --i)
    if (TextWidth(dc, text, i) + offset + dotsWidth < columnWidth) return text.Left(i) + dots;
  // However narrow the column, the first character and the dots remain, so the result may be wider
  // than the column.
  return text.Left(1) + dots;
}

// A row's own icon wins. Otherwise an open row with children gets the open group's icon, and a
// collapsed or childless one the plain row icon. An index without a row also answers with the open
// group's icon.
int GetRowIcon(const CPropertyGridRows& rows, int index) {
  const GridRow* row = rows.GetRow(index);
  if (!row) return kIconGroupOpen;
  if (row->icon >= 0) return row->icon;
  if (!HasChildren(rows, index)) return kIconRow;
  return row->collapsed ? kIconRow : kIconGroupOpen;
}

// Looks the kind up in a table with gaps. A kind that is not listed, such as 7 or 28, gives an
// empty name.
CString RootRowIconName(int selectionKind) {
  struct Kind {
    int kind;
    const char* icon;
  };
  static constexpr Kind kKinds[] = {
      {1, "object-animation"},   {2, "object-border"},        {3, "object-button"},   {4, "object-clock"},
      {5, "object-scroll-list"}, {6, "object-digital-gauge"}, {8, "object-gauge"},    {9, "object-hex-gauge"},
      {10, "object-image"},      {11, "object-legend"},       {12, "object-line"},    {13, "object-percent"},
      {14, "object-rgb-video"},  {15, "object-slider"},       {16, "object-subpage"}, {17, "object-text"},
      {18, "object-timer"},      {19, "object-video"},        {20, "object-date"},    {21, "object-rf-indicator"},
      {22, "object-battery"},    {26, "item-page"},           {27, "item-subpage"},   {29, "item-popup"},
      {30, "item-system-bar"},
  };
  for (const Kind& k : kKinds)
    if (k.kind == selectionKind) return k.icon;
  return "";
}

CRect SecondIconRect(const GridRow& row, const CRect& bounds, const TreeIconSize& icons) {
  // A second icon of -1 means there is none, and the empty rectangle says so to the caller.
  if (row.secondIcon == -1) return CRect();
  const int top = bounds.bottom - icons.height - (bounds.Height() - icons.height) / 2;
  // One icon column left of the row's own icon: for indent 2 and 16-pixel icons the second starts
  // at 16 and the first at 32.
  const int left = bounds.left + (row.indent - 1) * icons.width;
  return CRect(left, top, left + icons.width, top + icons.height);
}

// Without the debug switch every row is drawn. With it, rows whose kind lies outside 0 to 51 are
// left out.
bool IsRowDrawn(const GridRow& row, bool debugSwitch) { return !debugSwitch || (row.kind >= 0 && row.kind <= 51); }

// Catches whatever the drawing throws, so the failure of one row does not leave through the paint
// code. What was painted before the throw stays on the surface.
bool DrawRowCaught(const std::function<void()>& draw) {
  try {
    draw();
    return true;
  } catch (...) {
    return false;
  }
}

// ---- Value buttons -----------------------------------------------------------------------------------

bool IsAnalogJoinListOnly(const CObjectProject* project) {
  // Without a project there is no panel to ask, and the analog joins keep their full set of
  // buttons.
  if (!project) return false;
  const qvpanelcaps::PanelRef& panel = project->GetPanel();
  return panel.GetPanelCode() == 3 && panel.LogicEnabled();
}

// Lists a cell's buttons from right to left; DrawValueCell draws this list and ValueCellNeeded
// measures it. A control type that has no case gives an empty list.
std::vector<CellButton> CellButtonsOf(const GridRow& row, const CRect& cell, int buttonSize, int arrowWidth,
                                      bool analogJoinListOnly) {
  std::vector<CellButton> buttons;
  CRect next = cell;
  next.left = next.right - arrowWidth;
  auto add = [&](CellButton::Kind kind, const char* caption) {
    CellButton button;
    button.kind = kind;
    button.rect = next;
    button.caption = caption;
    buttons.push_back(button);
    // Buttons are arrowWidth wide but step by buttonSize. With a right edge at 200, arrowWidth 16
    // and buttonSize 18 they start at 184, 166 and 148, leaving a gap of two pixels.
    next.OffsetRect(-buttonSize, 0);
  };
  switch (row.control) {
    case kControlDropList:
    case kControlSortedDropList:
    case kControlThreeZoneList:
    case kControlListControl: add(CellButton::kDropArrow, ""); break;
    case kControlColour:
    case kControlFont:
    case kControlDynamicGraphic:
    case kControlSerialTextJoin:
    case kControlSlider:
    case kControlMultiLineText:
    case kControlLabelText:
    case kControlWidthHeight: add(CellButton::kPush, "..."); break;
    case kControlJoin: {
      // A cell too narrow to keep some of its number beside the three
      // buttons is typed into only, as its editor is.
      if (cell.Width() - arrowWidth - 2 * buttonSize < kLeastJoinText) break;
      add(CellButton::kDropArrow, "");
      const int kind = row.kind;
      const bool analog = kind == kKindAnalog || kind == kKindAnalogIn || kind == kKindAnalogOut;
      // When the panel allows only the list for analog joins, an analog row keeps the arrow and
      // loses the other two. Joins of other kinds keep all three.
      if (!(analogJoinListOnly && analog)) {
        add(CellButton::kPush, "...");
        add(CellButton::kPush, "A");
      }
      break;
    }
    case kControlAddRemove:
      // The first button added stands rightmost, so this pair reads "-" then "+" from left to
      // right, and the expand pair below reads the other way round.
      add(CellButton::kPush, "+");
      add(CellButton::kPush, "-");
      break;
    case kControlExpandButtons:
      add(CellButton::kPush, "-");
      add(CellButton::kPush, "+");
      break;
    default: break;
  }
  return buttons;
}

// ---- The painter -------------------------------------------------------------------------------------

void CGridRowPainter::DrawFocusRect(HDC dc, const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  // Inverting with exclusive-or makes the dots visible on any background, and drawing the same
  // rectangle a second time restores the pixels.
  auto invert = [dc](int x, int y) { SetPixel(dc, x, y, GetPixel(dc, x, y) ^ 0xFFFFFF); };
  for (int x = rect.left; x < rect.right; x += 2) {
    invert(x, rect.top);
    invert(x, rect.bottom - 1);
  }
  // Starts two below the top and stops before the bottom line, because the corner pixels were
  // inverted above and a second inversion would undo them.
  for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
    invert(rect.left, y);
    invert(rect.right - 1, y);
  }
}

void CGridRowPainter::DrawCellButton(HDC dc, const CellButton& button) {
  CRect face = button.rect;
  Fill(dc, face, kButtonFace);
  const RECT outer = face;
  Draw3dFrame(dc, outer, 0xFFFFFF, 0x404040);
  face.DeflateRect(1, 1);
  const RECT inner = face;
  Draw3dFrame(dc, inner, 0xE3E3E3, 0x808080);
  if (button.kind == CellButton::kDropArrow) {
    // A black triangle pointing down, in the middle.
    const int cx = button.rect.left + button.rect.Width() / 2, cy = button.rect.top + button.rect.Height() / 2;
    CSelected pen(dc, GetStockObject(BLACK_PEN), false);
    // Four lines, each a pixel shorter at both ends than the one above: 7, 5, 3 and 1 pixels wide.
    for (int i = 0; i < 4; ++i) Line(dc, cx - 3 + i, cy - 1 + i, cx + 4 - i, cy - 1 + i);
    return;
  }
  DrawCellText(dc, button.caption, button.rect, 0x000000, DT_CENTER);
}

void CGridRowPainter::DrawSwatch(HDC dc, const CRect& swatch, const GridRow& row) {
  CSelected pen(dc, GetStockObject(BLACK_PEN), false);
  CSelected brush(dc, GetStockObject(WHITE_BRUSH), false);
  Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
  CRect inside = swatch;
  inside.DeflateRect(1, 1);
  // Differing values are tested first, since one colour cannot stand for several objects. The
  // crossed white box replaces it.
  if (row.valuesDiffer) {
    Line(dc, inside.left, inside.top, inside.right, inside.bottom);
    Line(dc, inside.left, inside.bottom - 1, inside.right, inside.top - 1);
    return;
  }
  if (row.transparent) {
    // A diagonal-cross hatch of 8-pixel pitch, in blue.
    for (int y = inside.top; y < inside.bottom; ++y)
      for (int x = inside.left; x < inside.right; ++x)
        if ((x - y) % 8 == 0 || (x + y) % 8 == 0) SetPixel(dc, x, y, kBlue);
    return;
  }
  const WORD kind = row.colourKind;
  // Each of these kinds shows its letter on cyan instead of a colour. A kind not handled here,
  // such as 16, leaves the swatch white.
  const char* letter = kind == 2 ? "T" : kind == 4 ? "V" : kind == 8 ? "R" : kind == 32 ? "X" : nullptr;
  if (kind == 0)
    Fill(dc, inside, row.colour);
  else if (kind == 1)
    Fill(dc, inside, kBlue);
  else if (letter) {
    Fill(dc, inside, kCyan);
    CRect raised = inside;
    // The text rectangle reaches one pixel higher than the filling, which moves the centred letter
    // up a little.
    raised.top -= 1;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    RECT r = raised;
    DrawTextA(dc, letter, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
}

// The box stands right after the row's icon: for indent 1 and 16-pixel icons it covers 32 to 48
// from the left of the row.
CRect CGridRowPainter::RowCheckBox(const GridRow& row, const CRect& bounds) const {
  const int left = bounds.left + (row.indent + 1) * m_icons.width;
  const int top = CentredTop(bounds, 16);
  return CRect(left, top, left + 16, top + 16);
}

CRect CGridRowPainter::NameField(const GridRow& row, const CRect& bounds, int nameRight, bool checkBoxes) const {
  // Leaves room for the tree, the icon and, when they are shown, the check boxes. For indent 1 and
  // 16-pixel icons the field starts at 34, or at 50 with check boxes.
  int left = bounds.left + (row.indent + 1) * m_icons.width + 2 + (checkBoxes ? 16 : 0);
  // In a column too narrow for the tree the field shrinks to no width and never turns inside out.
  left = std::min(left, nameRight);
  return CRect(left, bounds.top, nameRight, bounds.bottom);
}

IconPlace CGridRowPainter::DrawNameCell(HDC dc, const CPropertyGridRows& rows, int index, const CRect& bounds,
                                        int nameRight, const RowState& state) const {
  IconPlace place;
  const GridRow* row = rows.GetRow(index);
  // An index without a row, or a row without a property, paints nothing and returns the place as
  // it was made.
  if (!row || !row->property) return place;
  const int indent = row->indent;
  Fill(dc, CRect(bounds.left, bounds.top, nameRight, bounds.bottom), kWindowColour);
  COLORREF text = state.selected ? m_colours.selectedText : m_colours.text;
  // The row's icon, cut by the name column's right edge, then the tree.
  place.icon = GetRowIcon(rows, index);
  const int offset = (bounds.Height() - m_icons.height) / 2;
  const int y = bounds.bottom - m_icons.height - offset - state.iconRaise;
  const int iconRight = bounds.left + (indent + 1) * m_icons.width;
  // 0 when the icon ends at least two pixels before the column's edge, otherwise the part of it
  // that fits. With 16-pixel icons and iconRight 32, a column ending at 25 leaves 16 - 7 = 9
  // pixels. One ending at 10 gives -6, and then neither icon nor tree lines are shown.
  place.width = iconRight <= nameRight - 2 ? 0 : m_icons.width - (iconRight - nameRight);
  if (place.width >= 0) {
    place.shown = true;
    place.blended = state.dropTarget;
    place.at = CPoint(bounds.left + indent * m_icons.width, y);
    // The tree is drawn here, while the icons are only reported: the caller gets their numbers and
    // positions in the returned place.
    DrawTreeItem(dc, rows, index, bounds, nameRight, m_icons);
    if (row->secondIcon != -1) {
      place.secondIcon = row->secondIcon;
      place.secondAt = SecondIconRect(*row, bounds, m_icons).TopLeft();
      place.secondAt.y -= state.iconRaise;
    }
  }
  // The name field: selected, or in the category look.
  const CRect field = NameField(*row, bounds, nameRight, state.checkBoxes);
  // Selection goes before the category look, so a selected category row has the colours of any
  // other selected row.
  if (state.selected) {
    Fill(dc, field, m_colours.selectedBackground);
    DrawFocusRect(dc, field);
  } else if (row->category) {
    if (row->visible) Fill(dc, field, m_colours.categoryBackground);
    text = m_colours.categoryText;
  }
  if (state.checkBoxes) {
    const CRect box = RowCheckBox(*row, bounds);
    if (box.right < nameRight) {
      // DrawCheckBox sets its box two pixels inside the cell it is given, so the cell starts two
      // pixels earlier and the box lands exactly on RowCheckBox.
      DrawCheckBox(dc, CRect(box.left - 2, bounds.top, box.right, bounds.bottom), state.checked);
      place.stateImageDrawn = true;
    }
  }
  // The name, shortened to its field.
  const CRect label(field.left - 2, bounds.top, nameRight, bounds.bottom);
  const CString name = MakeShortString(dc, row->name, label.Width(), kNameTextOffset);
  CRect textRect = label;
  textRect.DeflateRect(2, 0);
  // A row that is not visible takes the disabled colour here, even over the selected or category
  // colour chosen above.
  DrawCellText(dc, name, textRect, row->visible ? text : m_colours.disabledText, DT_LEFT);
  return place;
}

void CGridRowPainter::DrawValueCell(HDC dc, const CPropertyGridRows& rows, int index, const CRect& cell,
                                    const RowState& state, int buttonSize, int arrowWidth,
                                    bool analogJoinListOnly) const {
  const GridRow* row = rows.GetRow(index);
  if (!row || !row->property || cell.IsRectEmpty()) return;
  Fill(dc, cell, kWindowColour);
  // While a row is being dragged its value cell keeps the plain white ground, without the
  // selection's background or focus dots.
  if (state.selected && !state.dragging) {
    Fill(dc, cell, m_colours.selectedBackground);
    DrawFocusRect(dc, cell);
  }
  const int kind = row->kind;
  const bool colour = kind == kKindColor || kind == kKindFlashColor;
  // The summary of several objects shows no value that differs; a colour
  // that differs still shows its crossed swatch.
  if (!row->value.IsEmpty() || (colour && row->valuesDiffer)) {
    CString text = MakeShortString(dc, row->value, cell.Width(), kValueTextOffset);
    CRect textRect = cell;
    textRect.DeflateRect(6, 0);
    const COLORREF rowText = state.selected  ? m_colours.selectedText
                             : row->category ? m_colours.categoryText
                                             : m_colours.text;
    if (kind == kKindCheckBox) {
      DrawCheckBox(dc, cell, CPropertyGridRows::IsCheckedValue(row->value));
    } else {
      if (colour) {
        // The swatch is 18 by 14 pixels. In a cell 20 high it runs from 3 to 17, so it stays
        // inside the row, and the text after it starts 20 pixels further right.
        const int top = CentredTop(cell, 16) + 1;
        DrawSwatch(dc, CRect(cell.left + 2, top, cell.left + 20, top + 14), *row);
        if (row->valuesDiffer) text = MakeShortString(dc, "RGB( ? , ? , ? )", cell.Width(), kNameTextOffset);
        textRect.left += 20;
      }
      COLORREF textColour = rowText;
      if (!row->visible)
        textColour = m_colours.disabledText;
      else if (!state.selected)
        textColour = CPropertyGridRows::ValueTextColour(kind, rowText, m_colours.text);
      DrawCellText(dc, text, textRect, textColour, DT_LEFT);
    }
  }
  // The buttons come last and cover any text that reaches under them. A row that is not visible
  // gets none.
  if (row->visible)
    for (const CellButton& button : CellButtonsOf(*row, cell, buttonSize, arrowWidth, analogJoinListOnly))
      DrawCellButton(dc, button);
}

int CGridRowPainter::NameColumnNeeded(HDC dc, const GridRow& row, bool checkBoxes) const {
  // Any right edge far off: the name field starts where the tree leaves it.
  constexpr int kFar = 1 << 20;
  // Uses the same NameField as the drawing, so a change of the layout there carries over to the
  // measured width.
  const CRect field = NameField(row, CRect(0, 0, kFar, 20), kFar, checkBoxes);
  // The name stays whole while its width and offset are less than its label.
  return field.left - 2 + TextWidth(dc, row.name, row.name.GetLength()) + kNameTextOffset + 1;
}

// The width at which DrawValueCell shows the whole value, free of its buttons. It repeats the
// margins used there, so the two must be changed together.
int CGridRowPainter::ValueCellNeeded(HDC dc, const GridRow& row, int height, int buttonSize, int arrowWidth,
                                     bool analogJoinListOnly) {
  const bool colour = row.kind == kKindColor || row.kind == kKindFlashColor;
  int text = 0;
  int offset = kValueTextOffset;
  if (row.kind != kKindCheckBox) {
    // Differing colours are measured by the placeholder text and its offset, since that is what
    // gets drawn, not the row's value.
    const CString shown = colour && row.valuesDiffer ? CString("RGB( ? , ? , ? )") : row.value;
    if (colour && row.valuesDiffer) offset = kNameTextOffset;
    text = TextWidth(dc, shown, shown.GetLength());
  }
  // Not shortened, and drawn after its margin (and swatch) left of the
  // buttons, which stand at the cell's right end.
  constexpr int kFar = 1 << 20;
  int buttons = 0;
  // The leftmost button decides. For a join with arrowWidth 16 and buttonSize 18 the three buttons
  // take 16 + 18 + 18 = 52 pixels.
  for (const CellButton& button :
       CellButtonsOf(row, CRect(0, 0, kFar, height), buttonSize, arrowWidth, analogJoinListOnly))
    buttons = std::max(buttons, kFar - button.rect.left);
  // The extra pixel is needed because MakeShortString keeps a text whole only while it is strictly
  // narrower than the column.
  const int shortened = text > 0 ? text + offset + 1 : 0;
  // Margin, swatch, text and buttons with a gap of two. A plain text of 70 pixels beside one
  // 16-pixel button needs 6 + 70 + 16 + 2 = 94.
  const int drawn = 6 + (colour ? 20 : 0) + text + (buttons > 0 ? buttons + 2 : 6);
  return std::max(shortened, drawn);
}

void CGridRowPainter::DrawDragPicture(HDC dc, const GridRow& row, const CRect& picture) const {
  Fill(dc, picture, kWindowColour);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, m_colours.text);
  // The name starts an icon width and four pixels in, which leaves the space before it free for
  // the row's icon; this method paints none.
  TextOutA(dc, picture.left + m_icons.width + 4, picture.top, row.name.GetString(), row.name.GetLength());
}

}  // namespace qv::propgrid
