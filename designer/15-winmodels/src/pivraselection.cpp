/*
 * Lists packages for a selection dialog: title and details for a row, the row chosen, and the text
 * areas of a drawn item.
 */
#include "qvwinmodels/pivraselection.h"

#include <algorithm>

const CPivraPkgInfo* CPivraSelectionModel::GetPackage(int item) const {
  return item >= 0 && item < static_cast<int>(m_packages.size()) ? &m_packages[static_cast<size_t>(item)] : nullptr;
}

CString CPivraSelectionModel::GetTitle(int item) const {
  const CPivraPkgInfo* package = GetPackage(item);
  return package ? package->m_strDisplayName : CString(kNoPackages);
}

CString CPivraSelectionModel::GetDetails(int item) const {
  const CPivraPkgInfo* package = GetPackage(item);
  if (!package) return CString();
  CString details = package->m_strDescription;
  if (!package->m_strVersion.IsEmpty()) {
    if (!details.IsEmpty()) details += "\n";
    details += "Version " + package->m_strVersion;
  }
  return details;
}

void CPivraSelectionModel::SetCurrent(int item) {
  if (item < 0) {
    m_result = nullptr;
    return;
  }
  // An index past the end leaves a null result, as GetPackage checks the range.
  m_result = GetPackage(item);
  m_okEnabled = true;
}

CRect CPivraSelectionModel::TextRect(const CRect& item) {
  CRect text = item;
  // The clamp keeps the width from going negative in a narrow item.
  text.left = std::min(item.left + kTextIndent, item.right);
  return text;
}

// The halves share one pixel row: for 0 to 20 the upper ends at 11 and the lower starts at 10. A
// very flat item gives upper the whole area.
void CPivraSelectionModel::SplitText(const CRect& text, CRect& upper, CRect& lower) {
  const int centre = (text.top + text.bottom) / 2;
  upper = CRect(text.left, text.top, text.right, centre + 1);
  lower = CRect(text.left, upper.bottom - 1, text.right, text.bottom);
  if (upper.Height() <= 2) upper = text;
}
