// What a value cell's drop list offers: its stored choices trimmed to those
// that make sense beside the row's neighbours, and image lists in the order
// the designer looks for them. Nothing here changes a property.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CProperty;

namespace qv::propgrid {

// The entries a cell offers, by the row's base id:
// - corner radius (122) beside an "Extruded" shape (130): without the
//   radii 0, 1, 3, 4 and 5;
// - integer digits (1309) beside a number format (1310) of one to four
//   decimals ("1234.5" ... "1.2345"): without the digit counts the format
//   cannot show;
// - motion style (2060) beside the motion "Fly" (2028): without "C";
// - graphics mode (1619, 2819): without the choices the picture of the
//   row's state cannot take (GetImageFitExclusions);
// - any other row, or a neighbour that is not there: the choices as stored.
// The neighbour is the property of that base id in the same state, under
// the row's root.
std::vector<CString> PrepareChoices(const CProperty& property, const std::vector<CString>& choices);

// The graphics-mode choices that do not apply to the picture of the row's
// state, measured against the room inside the object's frame: a picture
// smaller both ways cannot be cropped ("Original Size,crop to fit"); one
// exactly as large neither cropped nor fitted by the object ("Size button
// to fit graphic" as well). A larger picture, a state without a picture or
// a row of no object take nothing away.
std::vector<CString> GetImageFitExclusions(const CProperty& property);

// "<None>" first and "<Import...>" second when they are there, then the
// other entries sorted ignoring case.
std::vector<CString> SortImageChoices(std::vector<CString> choices);

}  // namespace qv::propgrid
