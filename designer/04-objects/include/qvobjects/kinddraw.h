// Marks and shapes that the image, animation, media and placeholder objects
// draw in the design view, and the view settings that show join numbers
// and group marks.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

class CDC;
class CModelHost;

namespace qv::objects {

// The program's "DisplayJoins" and "DisplayGroups" settings (both off until
// the program sets them; off for no program).
void SetDisplayMarks(CModelHost& program, bool joins, bool groups);
bool DisplaysJoins(CModelHost* program);
bool DisplaysGroups(CModelHost* program);

// The rectangle filled with the brush colour and outlined with a solid pen
// of the width (no outline for width 0).
void FillOutline(CDC& dc, const CRect& rect, COLORREF brushColour, COLORREF penColour, int penWidth);
// One centred line in the stock variable-pitch font on a transparent back.
void DrawCentredText(CDC& dc, const CRect& rect, const char* text, COLORREF colour);
// One opaque line of Arial of the height, aligned in the rectangle.
void DrawMark(CDC& dc, const CRect& rect, const CString& text, int height, COLORREF fore, COLORREF back, UINT align);
// The main join, red on white at the bottom right in Arial 16.
// The "*!*" mark goes before a join that has no action for the tool.
void DrawJoinNumber(CDC& dc, const CRect& rect, int join, bool withoutAction = false);
// TRUE when the object's document reports its join as one without action.
bool JoinWithoutAction(CDrawObj& object);
// " Grp-<id>" white on dark blue at the top right in Arial 14 (nothing for 0).
void DrawGroupMark(CDC& dc, const CRect& rect, int groupId);

}  // namespace qv::objects
