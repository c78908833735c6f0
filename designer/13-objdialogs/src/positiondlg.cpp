/*
 * Takes the numbers typed for an object's place and size, checks them and hands them to the
 * property frame. When a box loses the focus, its handler parses the text, stores the value and
 * calls ApplyChanges; the plain dialog also refuses values out of range, and character panels pull
 * values onto the page grid. The line dialog keeps two end points beside the rectangle and derives
 * the rectangle from them. One four-place table holds the enabled state for both sets of box
 * names.
 */
#include "qvobjdialogs/positiondlg.h"

#include <cstdlib>
#include <cstring>

#include "qvapp/appmsgbox.h"
#include "qvcore/decimaltext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kClassLine = 4;
constexpr int kClassSubpageReference = 10;

// The boxes' places in the enabled table: top, left, width, height (the
// line's end y, end x, start x and start y boxes take the same places).
enum Box { kTopBox = 0, kLeftBox = 1, kWidthBox = 2, kHeightBox = 3, kNoBox = -1 };

// Maps a control name to its place in m_enabled. Both sets of names are accepted, so the line
// dialog can use the base's table; a null or unknown name gives kNoBox, which must not be used as
// an index.
Box BoxOf(const char* name) {
  using namespace controls;
  if (!name) return kNoBox;
  if (!std::strcmp(name, kTop) || !std::strcmp(name, kEndY)) return kTopBox;
  if (!std::strcmp(name, kLeft) || !std::strcmp(name, kEndX)) return kLeftBox;
  if (!std::strcmp(name, kWidth) || !std::strcmp(name, kStartX)) return kWidthBox;
  if (!std::strcmp(name, kHeight) || !std::strcmp(name, kStartY)) return kHeightBox;
  return kNoBox;
}

}  // namespace

// Stores the values without showing them; a caller that wants the boxes refreshed must call
// ShowValues, as SetRect does.
void CDlgPosition::SetPosition(int left, int top, int width, int height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
}

void CDlgPosition::SetRect(const CRect& rect) {
  SetPosition(rect.left, rect.top, rect.Width(), rect.Height());
  ShowValues();
}

void CDlgPosition::EnableSizeBoxes(BOOL enable) {
  m_enabled[kWidthBox] = m_enabled[kHeightBox] = enable ? TRUE : FALSE;
  ShowValues();
}

// A pin of 0 leaves the size boxes open for typing, and other values close them. A pin of 1 also
// moves the object to the page's origin, while the remaining values keep its position.
void CDlgPosition::SetVideoSize(int which, int value, int pin) {
  if (which == 1)
    m_width = value;
  else
    m_height = value;
  m_enabled[kWidthBox] = m_enabled[kHeightBox] = pin == 0 ? TRUE : FALSE;
  if (pin == 1) m_left = m_top = 0;
  ShowValues();
}

BOOL CDlgPosition::IsCharacterPanel() const { return GetPanel().GetPanelCode() == pnl::kCodeCharacter; }

CSize CDlgPosition::PageSize() const {
  const CDrawObj* object = GetObject();
  const CObjectPage* page = object ? object->GetPageItem() : nullptr;
  // An object without a page is measured against a page of 320 by 240, so the range checks in the
  // handlers have a bound to work with.
  return page ? page->GetPageSize() : CSize(320, 240);
}

CSize CDlgPosition::GridSize() const {
  const CDrawObj* object = GetObject();
  const CObjectPage* page = object ? object->GetPageItem() : nullptr;
  int x = 32, y = 32;
  if (page) page->GetGridSize(x, y);
  return CSize(x, y);
}

// Rounds a value to a multiple of the grid step, with the half step going up. With a step of 32,
// 47 leaves a rest of 15 and becomes 32, while 48 leaves 16 and becomes 64. With neverZero, 10
// becomes 32 instead of 0, so a small width does not collapse.
int CDlgPosition::Snap(int value, int step, bool neverZero) {
  if (step <= 0) return value;
  const int rest = value % step;
  // A value already on the grid returns here, 0 included, even with neverZero; OnKillFocusWidth
  // has refused 0 before it calls.
  if (rest == 0) return value;
  int snapped = value - rest;
  if (rest >= step / 2 || (neverZero && snapped == 0)) snapped += step;
  return snapped;
}

// Rebuilds the whole table from the lock, the default object flag and the fixed size. The later
// steps only switch places off, so a locked object stays closed whatever its class or panel.
void CDlgPosition::EnableEdits() {
  const BOOL editable = !m_locked && !IsDefaultObject();
  for (BOOL& enabled : m_enabled) enabled = editable;
  if (m_sizeFixed) m_enabled[kWidthBox] = m_enabled[kHeightBox] = FALSE;
  if (!IsCharacterPanel()) return;
  const CDrawObj* object = GetObject();
  const int classId = object ? object->GetClassID() : 0;
  if (classId == kClassSubpageReference) {
    for (BOOL& enabled : m_enabled) enabled = FALSE;
  } else if (classId == kClassLine) {
    // In the line dialog these two places are End X and Start X, so on a character panel only the
    // line's y boxes can stay open.
    m_enabled[kLeftBox] = m_enabled[kWidthBox] = FALSE;
  } else {
    m_enabled[kHeightBox] = FALSE;
  }
}

void CDlgPosition::Refresh() {
  EnableEdits();
  ShowValues();
}

void CDlgPosition::OnInitDialog() {
  if (IsDefaultObject()) {
    m_blank = TRUE;
    for (BOOL& enabled : m_enabled) enabled = FALSE;
  }
  ShowValues();
}

void CDlgPosition::OnLockClicked() {
  // The table is rebuilt before the values are shown, so the boxes appear in their new state. The
  // frame hears of the lock last, after the change has been applied.
  m_locked = m_locked ? 0 : 1;
  EnableEdits();
  ShowValues();
  ApplyChanges(0);
  if (CObjectPropDialog* frame = GetFrame()) frame->OnLockChanged(m_locked);
}

// Tells the user the bound and returns the text of the value still held. The handlers call it
// before they assign anything, so a refused entry leaves the object as it was.
BoxOutcome CDlgPosition::Refuse(const char* format, int bound, int held) {
  CString text;
  text.Format(format, bound);
  AppMessageBox(text, MB_OK);
  return {qv::DecimalText(held), TRUE};
}

BoxOutcome CDlgPosition::OnKillFocusTop(const CString& text) {
  // Focus changes while the frame is still being set up are not edits, so they must neither change
  // the value nor apply anything.
  if (IsFrameInitialising()) return {};
  const int value = std::atoi(text.GetString());
  // Text without a leading number parses as 0, which passes here as a valid position; the width
  // and height handlers refuse it because they need at least 1.
  if (value < 0) return Refuse(kAtLeastText, 0, m_top);
  const int pageHeight = PageSize().cy;
  if (value > pageHeight) return Refuse(kAtMostText, pageHeight, m_top);
  m_top = value;
  BoxOutcome outcome;
  if (IsCharacterPanel()) {
    // Snapping comes before the frame is told and the change applied, so both work with the grid
    // value and not with the typed one. The outcome carries the snapped number back for the box.
    m_top = Snap(m_top, GridSize().cy, false);
    outcome.text = qv::DecimalText(m_top);
  }
  if (CObjectPropDialog* frame = GetFrame()) {
    frame->OnTopChanged();
    frame->OnPositionEdited(0, 1, m_top, 0);
  }
  ApplyChanges(1);
  return outcome;
}

BoxOutcome CDlgPosition::OnKillFocusLeft(const CString& text) {
  if (IsFrameInitialising()) return {};
  const int value = std::atoi(text.GetString());
  if (value < 0) return Refuse(kAtLeastText, 0, m_left);
  const int pageWidth = PageSize().cx;
  if (value > pageWidth) return Refuse(kAtMostText, pageWidth, m_left);
  m_left = value;
  BoxOutcome outcome;
  if (IsCharacterPanel()) {
    m_left = Snap(m_left, GridSize().cx, false);
    outcome.text = qv::DecimalText(m_left);
  }
  if (CObjectPropDialog* frame = GetFrame()) {
    frame->OnLeftChanged();
    frame->OnPositionEdited(0, 1, m_left, 0);
  }
  ApplyChanges(1);
  return outcome;
}

BoxOutcome CDlgPosition::OnKillFocusWidth(const CString& text) {
  if (IsFrameInitialising()) return {};
  const int value = std::atoi(text.GetString());
  if (value <= 0) return Refuse(kAtLeastText, 1, m_width);
  m_width = value;
  BoxOutcome outcome;
  if (IsCharacterPanel()) {
    // The typed width is at least 1 here, and neverZero keeps the snapped one at one grid step or
    // more: with a step of 32, 5 becomes 32.
    m_width = Snap(m_width, GridSize().cx, true);
    outcome.text = qv::DecimalText(m_width);
  }
  if (CObjectPropDialog* frame = GetFrame()) {
    frame->OnWidthChanged();
    frame->OnPositionEdited(0, 1, m_width, 0);
  }
  ApplyChanges(1);
  return outcome;
}

BoxOutcome CDlgPosition::OnKillFocusHeight(const CString& text) {
  if (IsFrameInitialising()) return {};
  const int value = std::atoi(text.GetString());
  if (value <= 0) return Refuse(kAtLeastText, 1, m_height);
  m_height = value;
  if (CObjectPropDialog* frame = GetFrame()) {
    frame->OnHeightChanged();
    frame->OnPositionEdited(0, 0, m_height, 0);
  }
  ApplyChanges(1);
  return {};
}

BOOL CDlgPosition::IsBoxEnabled(const char* box) const {
  const Box place = BoxOf(box);
  // The kNoBox test must come first, since its value of -1 would index in front of the table.
  return place == kNoBox ? FALSE : m_enabled[place];
}

CString CDlgPosition::GetBoxText(const char* box) const {
  // While the blank flag is set, as OnInitDialog does for the default object, the boxes show empty
  // text instead of numbers.
  if (m_blank) return CString();
  switch (BoxOf(box)) {
    case kTopBox: return qv::DecimalText(m_top);
    case kLeftBox: return qv::DecimalText(m_left);
    case kWidthBox: return qv::DecimalText(m_width);
    case kHeightBox: return qv::DecimalText(m_height);
    default: return CString();
  }
}

std::vector<const char*> CDlgPosition::GetControlNames() const {
  using namespace controls;
  return {kLock, kTop, kLeft, kWidth, kHeight};
}

// ---- Line ---------------------------------------------------------------------------------------

void CDlgPositionLine::OnInitDialog() {
  // The points must exist before the base shows the values, because this class's GetBoxText reads
  // the points and not the rectangle.
  if (!IsDefaultObject()) ComputePoints();
  CDlgPosition::OnInitDialog();
}

// The end point is the rectangle's left top corner and the start point the opposite one. Left 10
// with width 50 gives an end x of 10 and a start x of 60.
void CDlgPositionLine::ComputePoints() {
  m_startX = m_left + m_width;
  m_startY = m_top + m_height;
  m_endX = m_left;
  m_endY = m_top;
}

BoxOutcome CDlgPositionLine::OnKillFocusEndX(const CString& text) {
  if (IsFrameInitialising()) return {};
  m_endX = m_left = std::atoi(text.GetString());
  // The start point stays put, so the width takes up the difference. It may be negative: with a
  // start x of 40, a typed end x of 100 gives a width of -60, which records the line's direction.
  m_width = m_startX - m_left;
  ApplyChanges(1);
  return {};
}

BoxOutcome CDlgPositionLine::OnKillFocusStartX(const CString& text) {
  if (IsFrameInitialising()) return {};
  m_startX = std::atoi(text.GetString());
  m_width = m_startX - m_left;
  ApplyChanges(1);
  return {};
}

BoxOutcome CDlgPositionLine::OnKillFocusEndY(const CString& text, std::optional<CString>& other) {
  if (IsFrameInitialising()) return {};
  m_endY = m_top = std::atoi(text.GetString());
  BoxOutcome outcome;
  if (IsCharacterPanel()) {
    // The line stays horizontal: both ends take the snapped height.
    m_endY = m_top = Snap(m_top, GridSize().cy, false);
    // With a grid of 32, a typed 50 becomes 64 for both ends, and the height below comes out as 0.
    // The second text goes back through the other parameter, since the opposite box changes too.
    m_startY = m_top;
    outcome.text = qv::DecimalText(m_top);
    other = qv::DecimalText(m_top);
  }
  m_height = m_startY - m_top;
  ApplyChanges(1);
  return outcome;
}

BoxOutcome CDlgPositionLine::OnKillFocusStartY(const CString& text, std::optional<CString>& other) {
  if (IsFrameInitialising()) return {};
  m_startY = std::atoi(text.GetString());
  BoxOutcome outcome;
  if (IsCharacterPanel()) {
    m_startY = Snap(m_startY, GridSize().cy, false);
    // The end point follows the start here, and m_top with it, so the height below is 0 on a
    // character panel.
    m_endY = m_top = m_startY;
    outcome.text = qv::DecimalText(m_startY);
    other = qv::DecimalText(m_startY);
  }
  m_height = m_startY - m_top;
  ApplyChanges(1);
  return outcome;
}

CString CDlgPositionLine::GetBoxText(const char* box) const {
  using namespace controls;
  if (m_blank || !box) return CString();
  if (!std::strcmp(box, kStartX)) return qv::DecimalText(m_startX);
  if (!std::strcmp(box, kStartY)) return qv::DecimalText(m_startY);
  if (!std::strcmp(box, kEndX)) return qv::DecimalText(m_endX);
  if (!std::strcmp(box, kEndY)) return qv::DecimalText(m_endY);
  return CString();
}

std::vector<const char*> CDlgPositionLine::GetControlNames() const {
  using namespace controls;
  // In the order of the position boxes they stand for: top, left, width,
  // height.
  return {kLock, kEndY, kEndX, kStartX, kStartY};
}

}  // namespace qv::objdialogs
