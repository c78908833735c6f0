// The property grid's colours, which the designer may set: six of them are
// kept in the program's INI file, section "PropGridSettings", each as a
// decimal number; a key that is missing, or holds -1, gives the colour's
// default. The tree colour is not kept: it is set again whenever the grid
// is made. Colours are 0x00BBGGRR.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::propgrid {

struct GridColours {
  COLORREF tree = 0xC0C0C0;                // behind the tree lines and expand boxes
  COLORREF text = 0x000000;                // "TextColor": the rows' text
  COLORREF categoryBackground = 0x808080;  // "CatBkgColor": group rows
  COLORREF categoryText = 0xFFFFFF;        // "CatTextColor"
  COLORREF selectedBackground = 0xFF0000;  // "SelBkgColor": the selected row
  COLORREF selectedText = 0xFFFFFF;        // "SelTextColor"
  COLORREF disabledText = 0x808080;        // "DsblTextColor": rows shown but not edited

  // Reads the six kept colours from the INI file (defaults where missing
  // or -1); the tree colour takes its default.
  static GridColours Load(const CString& iniFile);
  // Writes the six kept colours, each as "%ld".
  bool Save(const CString& iniFile) const;
  bool operator==(const GridColours&) const = default;
};

}  // namespace qv::propgrid
