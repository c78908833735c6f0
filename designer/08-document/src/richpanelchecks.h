// What the panel admits of the controls placed on a rich page: the
// control by its name, and the count of one kind on a page or subpage;
// and the rows of a control's tree those checks read.
// Shared by the paste of a page from another project and the export of a
// project that the program converts for another panel.
#pragma once

#include "qvcore/cstring.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace qv::document::detail {

// The value of the tree's row of that name; empty without one.
inline CString RowValue(const CProperty* root, const char* name) {
  const CProperty* row = root ? root->FindPropertyByName(name, 1) : nullptr;
  return row ? row->GetValue() : CString();
}

// Whether the panel takes the control that is the `placed`-th of its kind
// on the page (counted from 1): no limit, or no more than its maximum. An
// object type of -1 asks by the control's name, any other by the type.
inline bool RoomFor(const CString& kind, int objectType, int placed, bool subpage, const CString& panel) {
  const int pageKind = subpage ? 21 : 22;
  const int maximum = objectType == -1 ? pnlGetControlsMaxNumber(kind, pageKind, panel)
                                       : pnlGetObjMaxNumber(objectType, pageKind, 1, panel);
  if (maximum == -1) return true;
  return maximum > 0 && placed <= maximum;
}

// Whether the panel takes a control of that name at all.
inline bool PanelAllows(CString name, const CString& panel) {
  if (name == "Enhanced_Embedded_Video") name = "EnhancedEmbeddedVideo";
  const int answer = pnlAllowAddControl(name, panel);
  return answer == 0 || answer == 1 || answer == -2;
}

}  // namespace qv::document::detail
