// The dynamic-graphic dialog as the grid reaches it: what it opens on,
// what it gives back on OK, and the texts a dynamic-graphic row takes from
// it. The dialog itself is a window, handed to the grid by the window that
// owns it; the grid asks for it through RunDynamicGraphicDialog.
//
// Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <optional>

#include "qvcore/cstring.h"

class CDrawObj;
class CPrjDoc;
class CProperty;

namespace qv::propgrid {

// What the dialog opens on besides what the property holds.
struct DynamicGraphicOpening {
  CString params;       // the parameter string "|%ld|%d|%s|%d|%s|%d"
  CString graphicName;  // the graphic resource selected first
  // Whether the caller sets the two source checks: then "Serial Path
  // Join:" is checked exactly when `useSerialJoin` is and "Default Path:"
  // exactly when it is not; otherwise the dialog starts with "Default
  // Path:" checked and "Serial Path Join:" clear.
  bool setChecks = false;
  bool useSerialJoin = false;
};

// What the dialog gives back after OK.
struct DynamicGraphicChoice {
  CString params;       // the parameter string formatted from the fields
  CString graphicName;  // "<None>" when the list did not hold the chosen name
  CString path;         // the default path; one blank stands for none
  int serialJoin = 0;   // the serial path join
  bool useSerialJoin = false;
};

// Runs the dialog modally over (document, owning object, property); none
// after Cancel.
using DynamicGraphicDialog = std::function<std::optional<DynamicGraphicChoice>(
    CPrjDoc& document, CDrawObj& owner, CProperty& property, const DynamicGraphicOpening& opening)>;

// Opens the dialog for a property over its owning object and that
// object's document; a page's property (no owner) over an empty legend on
// its page, made for the dialog and gone after it. None without an owner
// or page in a document, without a dialog (the grid's owner gives it none),
// and after Cancel (the property is then unchanged).
std::optional<DynamicGraphicChoice> RunDynamicGraphicDialog(const DynamicGraphicDialog& dialog, CProperty& property,
                                                            const DynamicGraphicOpening& opening);

// What a dynamic-graphic row's own button opens the dialog on: the row's
// parameter string and graphic name, the checks from its serial-path flag.
DynamicGraphicOpening GridOpeningOf(const CProperty& property);

// The value text a dynamic-graphic row shows after OK: "Serial Join:%d"
// while the serial path join is checked and above 0, else the default
// path while it is unchecked and a path was given, else the graphic name.
CString DynamicGraphicValueText(const DynamicGraphicChoice& choice);

// The text a choice list's "<Dynamic...>" entry gives: "<Dynamic Graphic>
// Serial Join:%d" with a serial path join of 1 or more, else
// "<Dynamic Graphic>%s" with a default path, else the parameter string.
CString DynamicGraphicChooserText(const DynamicGraphicChoice& choice);

// Stores a choice into the property as the row's own button does: the
// parameter string, the serial-path flag, the value text and the graphic
// name.
void StoreDynamicGraphicChoice(CProperty& property, const DynamicGraphicChoice& choice);

}  // namespace qv::propgrid
