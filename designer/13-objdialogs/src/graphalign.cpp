/*
 * Holds the nine-way position grid, the frame edge and the x and y offsets of a picture, and
 * passes the user's changes on to the page. The base class only changes its own values;
 * CGraphAlign adds the effects on the page and dialog. A new position or offset is stored through
 * OnPlacementChanged before ApplyChanges runs. Which controls are usable depends on the image file
 * and on the size panel's mode.
 */
#include "qvobjdialogs/graphalign.h"

#include <cstdlib>

#include "qvobjdialogs/graphsize.h"

namespace qv::objdialogs {

// ---- The base: the grid and the values ---------------------------------------------------------

const std::array<const char*, 9>& CGraphAlignBase::PositionNames() {
  // The order is row by row, so index = row * 3 + column: row 1, column 2 gives 5, "Middle Right".
  static const std::array<const char*, 9> names = {"Upper Left",  "Upper Center",  "Upper Right",
                                                   "Middle Left", "Middle Center", "Middle Right",
                                                   "Lower Left",  "Lower Center",  "Lower Right"};
  return names;
}

CString CGraphAlignBase::GetPositionName() const {
  return m_nPosition >= 0 && m_nPosition < 9 ? CString(PositionNames()[static_cast<size_t>(m_nPosition)]) : CString();
}

CString CGraphAlignBase::OffsetText(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// Relies on the nine button ids being consecutive from kFirstPositionId. An id outside that run
// leaves the position as it was.
void CGraphAlignBase::OnPositionChosen(int buttonId) {
  const int index = buttonId - kFirstPositionId;
  if (index >= 0 && index < 9) m_nPosition = index;
}

void CGraphAlignBase::OnFrameEdgeChosen(int radioId) {
  if (radioId == kOuterEdgeId)
    m_bInnerEdge = FALSE;
  else if (radioId == kInnerEdgeId)
    m_bInnerEdge = TRUE;
}

BOOL CGraphAlignBase::ParseOffset(const CString& text, int& value) {
  // A lone minus is a negative number still being typed, so value keeps its old content.
  if (text == "-") return FALSE;
  // atoi gives 0 for empty text and stops at the first non-digit, so "12a" yields 12.
  value = std::atoi(text.GetString());
  return TRUE;
}

// ---- The graphic page's panel --------------------------------------------------------------------

const char* CGraphAlign::PositionButtonName(int index) {
  static const char* const names[9] = {"m_position0", "m_position1", "m_position2", "m_position3", "m_position4",
                                       "m_position5", "m_position6", "m_position7", "m_position8"};
  return index >= 0 && index < 9 ? names[index] : nullptr;
}

std::vector<const char*> CGraphAlign::GetControlNames() const {
  std::vector<const char*> names = {kOuterEdgeName, kInnerEdgeName};
  for (int i = 0; i < 9; ++i) names.push_back(PositionButtonName(i));
  names.push_back(kOffsetXName);
  names.push_back(kOffsetYName);
  return names;
}

void CGraphAlign::UpdateEnabling() {
  // With no picture there is nothing to place, so the whole panel goes off.
  if (m_page.GetImageFile().IsEmpty()) {
    DisableAll();
    return;
  }
  m_controls = Controls{TRUE, TRUE, TRUE, TRUE};
  // The size panel's mode: the picture at its own size has no offset to
  // give; scaled to the object it has no position either.
  const CGraphSize* size = m_page.GetSizePanel();
  const int mode = size ? size->GetSizeMode() : -1;
  if (mode == CGraphSize::kOriginalShrink) {
    m_controls.offsets = FALSE;
  } else if (mode == CGraphSize::kGraphicToButton) {
    m_controls.offsets = FALSE;
    m_controls.positions = FALSE;
  }
}

void CGraphAlign::OnPositionChosen(int buttonId) {
  const int before = m_nPosition;
  CGraphAlignBase::OnPositionChosen(buttonId);
  // Offsets belong to the position they were entered for. Moving from 0 to 4 clears them, while
  // pressing the current button again keeps them. The reset precedes OnPlacementChanged so that
  // the page sees the new values.
  if (m_nPosition != before) m_nOffsetX = m_nOffsetY = 0;
  m_page.OnPlacementChanged();
  m_page.GetDialog().ApplyChanges(0);
  UpdateEnabling();
}

void CGraphAlign::OnFrameEdgeChosen(int radioId) {
  CGraphAlignBase::OnFrameEdgeChosen(radioId);
  m_page.GetDialog().ApplyChanges(0);
}

BOOL CGraphAlign::OnChangeOffset(const CString& text, int& value, BOOL selectLoneZero) {
  // Changes reported while the dialog is initialising are not user input and must not be applied.
  if (m_page.GetDialog().IsInitialising()) return FALSE;
  if (!ParseOffset(text, value)) return FALSE;
  m_page.OnPlacementChanged();
  m_page.GetDialog().ApplyChanges(0);
  // TRUE tells the caller that the text is just "0", which it may select so that the next digit
  // replaces it.
  return selectLoneZero && text == "0";
}

BOOL CGraphAlign::OnChangeOffsetX(const CString& text) { return OnChangeOffset(text, m_nOffsetX, TRUE); }
BOOL CGraphAlign::OnChangeOffsetY(const CString& text) { return OnChangeOffset(text, m_nOffsetY, TRUE); }

}  // namespace qv::objdialogs
