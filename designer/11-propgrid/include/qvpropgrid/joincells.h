// Join cells of the object-property grid without the window: what the
// in-place join editor opens with for a join row (from the value button
// pressed or the shortcut key that asked for it), and how the join it
// gives back goes into the row.
//
// A join cell has three value buttons at its right end, the first one
// rightmost: the list of the panel's described joins, the join map and
// "A", the next free join. The keyboard opens the same editor: Enter in
// number mode, Alt+A with the next free join, Alt+J with the join map,
// Alt+R with the described joins.
#pragma once

#include "qvcore/cstring.h"
#include "qvpropgrid/gridrows.h"

class CDrawObj;
class CPrjDoc;

namespace qv::propgrid {

// How the editor was asked for.
enum class JoinRequest {
  kNumber,       // Enter, or a press on the value cell's text
  kList,         // the first button, Alt+R: the described joins
  kMap,          // the second button, Alt+J: the join map
  kNextFreeJoin  // the third button ("A"), Alt+A
};

// What the editor opens with.
struct JoinBoxSettings {
  int kind = 0;  // 1 digital, 2 analog, 3 serial, 6 a rich control's id; 0 none
  int join = 0;  // the row's join now
  bool listMode = false;
  int action = 0;               // 0 none, 1 drop the list or pick from the map, 2 the next free join
  bool noDescriptions = false;  // the panel describes no join of the kind (no list offered)
  bool freeText = false;        // any text may be typed (a serial text's join)
  CDrawObj* object = nullptr;   // the row's object; null for a page's row
  CPrjDoc* document = nullptr;
};

// What the editor gave back on OK.
struct JoinBoxResult {
  int join = 0;
  bool listMode = false;
  bool typed = false;  // the join was typed (not chosen, mapped or assigned)
};

// The editor's settings for a row asked for by a value button or a key;
// false for a row that is no editable join row (nothing opens).
bool GetJoinBoxSettings(const CPropertyGridRows& rows, int index, JoinRequest request, JoinBoxSettings& settings);

// The value button of a join cell under a press (1, 2 or 3 from the right
// end), 0 outside the buttons: `x` and the cell's right end in the same
// coordinates, `buttonSize` the width of one button.
int JoinButtonAt(int x, int cellRight, int buttonSize);
JoinRequest RequestOfButton(int button);

// The text a join row shows for no join chosen from the described joins
// (their entry "(None)").
inline constexpr const char kNoJoinText[] = "None";

// The largest join a typed join row takes.
constexpr int kMaxTypedJoin = 99999;
// "Invalid entry - valid entries range from 0 to 99999".
CString JoinRangeMessage();

// A join row shows a join the panel describes by its description: the
// join's number for such a text; any other text is returned as it is.
CString JoinOfShownText(const CString& text);

// The join the editor gave back goes to the row's objects or page, as one
// undo step, when it differs from the row's join. A typed join beyond
// 0..99999 on a row whose key names a join is refused with the range
// message (told through the manager) and the row keeps its join. True when
// the join was taken; `place` says where the row stood.
bool CommitJoinBox(CPropertyGridRows& rows, int index, const JoinBoxResult& result, CPropertyGridRows::RowPlace* place);

}  // namespace qv::propgrid
