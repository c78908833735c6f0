/*
 * Names the nine text placements, checks a chosen one and asks the panel whether placements go by
 * column only.
 */
#include "qvobjdialogs/textalign.h"

#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

// Places run row by row, three to a row: index 5 is "Middle Right", or by column 5 % 3 = 2,
// "Right". An index outside the table gives an empty string.
CString CTextAlignBase::PlaceName(int index, bool byColumn) {
  static const char* const kNames[kPlaces] = {"Upper Left",  "Upper Center",  "Upper Right",
                                              "Middle Left", "Middle Center", "Middle Right",
                                              "Lower Left",  "Lower Center",  "Lower Right"};
  static const char* const kColumns[3] = {"Left", "Center", "Right"};
  if (index < 0 || index >= kPlaces) return CString();
  return byColumn ? kColumns[index % 3] : kNames[index];
}

bool CTextAlignBase::PanelNamesByColumn(const qvpanelcaps::PanelRef& panel) {
  return panel.IsPropSupport(pnl::kPropCentredTextPlacement, 0, -1) == 2 ||
         panel.IsPropSupport(pnl::kPropHorizontalTextPlacement, 0, -1) == 2;
}

const qvpanelcaps::PanelRef& CTextAlignBase::GetPanel() const { return qv::model::PanelOf(nullptr); }

BOOL CTextAlignBase::SelectAlignment(int index) {
  // A refused index leaves the current alignment unchanged.
  if (index < 0 || index >= kPlaces) return FALSE;
  m_alignment = index;
  return TRUE;
}

}  // namespace qv::objdialogs
