// The vertical list's conversion, family-neutral: what the list kind hands
// the family that builds it (its rows, the looks of its four state keys,
// its items with their icons and page flips, its bar and the page's list
// settings), and the registry of the families that have a list. A list is
// more than one control (in the GRN family the page's list settings, a
// list control or one legend per row, and a gauge for the bar), so a
// family registers one builder of the whole list rather than a conversion
// maker of the factory.
//
// The state keys: 0 a normal row, 1 a normal row pressed, 2 the highlighted
// row, 3 the highlighted row pressed; an item's icon of a key is shown in
// the rows of that key.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/conversionfactory.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CImageResource;
class CPanelPageConversion;
class CVerticalScrollingChildItemAoList;

namespace qv::convert {

// The place of an icon of the size in a row (the row's rectangle on entry,
// `rowTop` its top): at the left edge inside the frame (alignment 0), in
// the middle (1) or at the right edge inside the frame (2); centred in the
// row's height when smaller, moved down by the frame.
void PlaceListIcon(CRect& rect, int alignment, int frame, int rowWidth, int iconSize, int rowTop);
// Narrows a row's text rectangle by the icon's width plus 1 on the icon's
// side (left for alignment 0, right for 2).
void NarrowListTextForIcon(CRect& text, const CRect& icon, int alignment);

// The look of one state key.
struct ListLook {
  bool present = false;  // the list has a state of the key
  int frame = 0;         // the frame's thickness
  COLORREF frameColor = 0;
  WORD faceColorFlag = 0;
  COLORREF faceColor = 0;
  int textJustify = 0;
  LOGFONTA font{};
  COLORREF textColor = 0;
  WORD textColorFlag = 0;
  int iconAlignment = 0;  // 0 left, 1 centre, 2 right
  // The row's picture (none without an image): locked to the row's size.
  struct Picture {
    CImageResource* image = nullptr;
    std::string name;
    int compressed = 0;
    int type = 0;  // the graphics mode
    COLORREF transparentColor = 0;
    int transparent = 0;
  } picture;
};

// One icon of an item (one per state key).
struct ListIcon {
  std::string name;  // the icon's file name; empty: no icon
  // The picture of the name: the one bound to the icon, else the project's
  // image of that name (null for none).
  CImageResource* image = nullptr;
  bool animationList = false;  // the name is an animation list's (".ao")
  int compressed = 0;
  int analogJoin = 0;  // an animation list's value join
  COLORREF transparentColor = 0;
  int transparent = 0;
  int dither = 0;
  int ditherStyle = 0;
};

// Where an item's page flip goes: the page's name when it exists and is
// compiled, "(Return)" (slot -1) and "(None)" as they are, else "(None)";
// with the page's slot.
struct ListFlip {
  std::string name = "(None)";
  int slot = 0;
  bool notCompiled = false;  // the page exists but is set not to be compiled
};

struct ListItem {
  std::string text;
  int digitalJoin = 0;
  int serialJoin = 0;  // above 0: the row shows this join's text
  int syncIconStates = 0;
  ListFlip flip;
  ListIcon icons[4];
};

// One picture of the bar (its face or its indicator).
struct ListBarPicture {
  bool present = false;  // the picture is bound to a project image
  int compressed = 0;
  std::string name;
  CImageResource* image = nullptr;
  COLORREF transparentColor = 0;
  int transparent = 0;
  int dither = 0;
  unsigned long ditherStyle = 0;
};

struct ListDescription {
  // The list's rectangle (corners in order), its row height and the width
  // of a row (the rectangle less the bar's strip).
  CRect rect;
  int itemHeight = 0;
  int rowWidth = 0;
  int scrollBarWidth = 0;
  bool displayScrollBar = false;  // the list control leaves the bar's strip out
  int visibleRows = 0;            // whole rows in the rectangle (at least 1)
  int displayItems = 0;           // the displayed-item count: static, else its join
  // The page's list settings.
  int hardButtonUp = 0;
  int hardButtonDown = 0;
  int hardButtonSelect = 0;
  int wrapped = 0;
  int retainLastPos = 0;
  int listIsLocal = 0;
  int logicNumberStatic = 0;
  int topListItemJoin = 0;
  int listAnalogJoin = 0;  // the behaviour join
  // A free analog join that the list takes, and keeps, when it has no
  // behaviour join (asked by the family once it builds the list).
  std::function<int()> freeAnalogJoin;
  // The page's list join is the top item's join rather than the behaviour
  // join.
  bool topItemIsPageListJoin = false;
  int localDigitalJoin = 0;
  // The panel shows the rows as legends of their own instead of one list
  // control.
  bool rowsAsLegends = false;
  // The list control's own values.
  int objectIndex = 0;
  int objectEditType = 0;
  int externalCtlItemJoin = 0;
  int externalHighlightedJoin = 0;
  int externalTopHighlightJoin = 0;
  int feedbackAnalogJoin = 0;
  // The values common to every object, filled into the list control before
  // its own (null: none).
  std::function<void(CControlConversion&)> fillCommon;

  ListLook looks[4];
  std::vector<ListItem> items;  // the shown items, in order

  // The scroll bar: a strip along the right edge showing the position on
  // the behaviour join; hidden by its join's value when it has one.
  struct Bar {
    bool shown = false;  // shown, with a width, and the panel has bars
    COLORREF faceColor = 0;
    WORD faceColorFlag = 0;
    COLORREF indicatorColor = 0;
    WORD indicatorColorFlag = 0;
    int hideJoin = 0;
    ListBarPicture pictures[2];  // face, indicator
  } bar;

  // The width of a text in a font (asked only where a right-aligned icon
  // meets a right-aligned text).
  std::function<int(const std::string& text, const LOGFONTA& font)> measureText;
  // The check that an item's text (line counted from 1) fits the width in
  // the font; it warns when not.
  std::function<void(int line, const std::string& text, int width, const LOGFONTA& font)> checkTextFits;
  // The warning of an item (counted from 0) whose page flip names a page
  // that is not compiled.
  std::function<void(int item)> flipNotCompiled;
  // The frames of an item's animation-list icon (counted from 0), made when
  // the family asks: the chain (null when the project has no such list, or
  // it is empty) and its first frame that has an image.
  std::function<std::unique_ptr<CVerticalScrollingChildItemAoList>(int item, int icon, CImageResource*& first)>
      animationFrames;
};

// What became of a list handed to a family.
enum class ListBuild {
  built,       // every conversion was made and converted
  failed,      // a conversion did not convert
  notForPage,  // the page is not one of the family's
  noBuilder    // the family has no list
};

// Registers a family's builder of the list (once, in the family's
// registration file).
using ListBuilder = std::function<ListBuild(CPanelPageConversion* page, ListDescription& what)>;
class ListRegistrar {
 public:
  ListRegistrar(Family family, ListBuilder build);
};

// TRUE when the family has a list.
bool HasListBuilder(Family family);

// The family's conversions of the described list on the page (the builder
// takes the animation frames the description makes).
ListBuild BuildList(Family family, CPanelPageConversion* page, ListDescription& what);

}  // namespace qv::convert
