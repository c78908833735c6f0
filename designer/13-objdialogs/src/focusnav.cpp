/*
 * Moves keyboard focus among a dialog's listed controls, and places and paints small markers for
 * controls. Keys, clicks and page paints come in through the On... handlers, which treat
 * m_controls as a ring and remember the place in m_current. The owner carries out the focus moves,
 * while button and radio commands go to the window passed in with the key. The list holds plain
 * pointers that later walks dereference, so a control has to leave it, through Forget or a new
 * SetControls, before it is destroyed.
 */
#include "qvobjdialogs/focusnav.h"

#include "qvcore/logfont.h"
#include "qvgdi/cdc.h"

#include <algorithm>

namespace qv::objdialogs {

BOOL IsRadioButton(const INavControl* control) {
  if (!control || !control->IsButton()) return FALSE;
  const int style = control->GetButtonStyle();
  return style == kRadioButton || style == kAutoRadioButton ? TRUE : FALSE;
}

BOOL IsAvailable(const INavControl* control) {
  return control && control->IsVisible() && control->IsEnabled() ? TRUE : FALSE;
}

namespace {

// Where Tab and Shift+Tab may stop.
bool IsTabStop(const INavControl* control) {
  // HasWindow is called before IsAvailable tests for null, so the list must not hold null entries.
  // An unchecked radio button is no stop: Tab reaches a radio group at its checked button, and the
  // arrow keys do the rest.
  return control->HasWindow() && IsAvailable(control) && !(IsRadioButton(control) && !control->IsChecked());
}

}  // namespace

void CFocusNavigator::SetControls(std::vector<INavControl*> controls) {
  m_controls = std::move(controls);
  // The current control survives a new list only if that list still contains it.
  if (IndexOf(m_current) < 0) m_current = nullptr;
}

void CFocusNavigator::Forget(const INavControl* control) {
  m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
  if (m_current == control) m_current = nullptr;
}

int CFocusNavigator::IndexOf(const INavControl* control) const {
  if (!control) return -1;
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  return it == m_controls.end() ? -1 : static_cast<int>(it - m_controls.begin());
}

void CFocusNavigator::MakeCurrentAndFocus(INavControl* control) {
  m_current = control;
  m_owner.MoveFocusTo(control);
  m_owner.OnFocusReset(control->GetId(), control);
}

BOOL CFocusNavigator::OnKeyDown(NavKey key, bool shift, bool autoRepeat, INavWindow& window, INavControl* focused) {
  // A held key acts once; its repeats are reported as unhandled, whatever the key.
  if (autoRepeat) return FALSE;
  switch (key) {
    case NavKey::kTab:
      if (shift)
        FocusPrevious(focused);
      else
        FocusNext(focused);
      return TRUE;
    case NavKey::kEscape: m_owner.OnCancelCommand(); return TRUE;
    case NavKey::kReturn: return PressButton(window, focused);
    case NavKey::kLeft:
    case NavKey::kUp: return MoveToRadio(window, focused, -1);
    case NavKey::kRight:
    case NavKey::kDown: return MoveToRadio(window, focused, 1);
    default: return FALSE;
  }
}

void CFocusNavigator::OnLButtonDown(INavControl* control, const CPoint* screenPoint) {
  if (!control) return;
  // The result is ignored: the owner hears of the clicked control even when the list lacks it or
  // it was current already.
  TakeClickedControl(control, screenPoint);
  m_owner.OnFocusReset(control->GetId(), control);
}

void CFocusNavigator::OnPagePaint(const void* activePage, INavControl* firstControl) {
  // Repaints of the same page stop here, so they cannot pull focus back to the first control. The
  // page pointer is only compared, never dereferenced.
  if (activePage == m_activePage) return;
  m_activePage = activePage;
  m_current = firstControl;
  // With a null start the walk tries m_current itself first, so firstControl gets the focus if it
  // is a tab stop, otherwise the next one that is.
  FocusNext(nullptr);
}

void CFocusNavigator::FocusNext(INavControl* from) {
  const int count = static_cast<int>(m_controls.size());
  if (count == 0) return;
  int start;  // the first candidate
  if (from) {
    int at = IndexOf(from);
    if (at < 0) at = IndexOf(m_current);
    // The walk begins after the starting control and wraps. With 4 controls and from at index 3,
    // start is 4 and the order is 0, 1, 2, 3, so from itself comes last. If neither from nor
    // m_current is listed, at is -1 and the walk starts at 0.
    start = at + 1;
  } else if (IndexOf(m_current) >= 0) {
    start = IndexOf(m_current);
  } else {
    // Nothing to start from: the list's second control, unchecked.
    MakeCurrentAndFocus(m_controls[count > 1 ? 1 : 0]);
    return;
  }
  for (int step = 0; step < count; ++step) {
    INavControl* candidate = m_controls[static_cast<size_t>((start + step) % count)];
    if (IsTabStop(candidate)) {
      MakeCurrentAndFocus(candidate);
      return;
    }
  }
}

void CFocusNavigator::FocusPrevious(INavControl* from) {
  const int count = static_cast<int>(m_controls.size());
  if (count == 0) return;
  int at = IndexOf(from);
  if (at < 0) at = IndexOf(m_current);
  if (at < 0) at = count;  // nothing to start from: the walk begins at the tail
  for (int step = 1; step <= count; ++step) {
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With at 0, step 1 and count 4, -1 becomes 3, the tail.
    INavControl* candidate = m_controls[static_cast<size_t>(((at - step) % count + count) % count)];
    if (IsTabStop(candidate)) {
      MakeCurrentAndFocus(candidate);
      return;
    }
  }
}

// Returns TRUE only when a listed control newly becomes current. For an unlisted one, the first
// available entry whose rectangle holds the click point becomes current, and the result is still
// FALSE.
BOOL CFocusNavigator::TakeClickedControl(INavControl* control, const CPoint* screenPoint) {
  if (control == m_current) return FALSE;
  if (IndexOf(control) >= 0) {
    m_current = control;
    return TRUE;
  }
  if (screenPoint) {
    for (INavControl* entry : m_controls)
      if (entry->HasWindow() && IsAvailable(entry) && entry->GetScreenRect().PtInRect(*screenPoint)) {
        m_current = entry;
        break;
      }
  }
  return FALSE;
}

BOOL CFocusNavigator::PressButton(INavWindow& window, INavControl* focused) {
  if (!focused || !focused->IsButton()) return FALSE;
  // Return on a radio button is consumed without a command.
  if (!IsRadioButton(focused)) window.OnButtonCommand(focused);
  return TRUE;
}

BOOL CFocusNavigator::MoveToRadio(INavWindow& window, INavControl* focused, int step) {
  if (!focused || !focused->IsButton()) return FALSE;
  const int at = IndexOf(focused);
  if (at < 0) return FALSE;  // a button the dialog does not list keeps its own keys
  const int count = static_cast<int>(m_controls.size());
  INavControl* found = nullptr;
  // The search stops at the nearest available control of whatever kind, and can come round to the
  // focused one when n reaches count.
  for (int n = 1; n <= count && !found; ++n) {
    INavControl* candidate = m_controls[static_cast<size_t>(((at + step * n) % count + count) % count)];
    if (IsAvailable(candidate)) found = candidate;
  }
  // A neighbour that is not a button ends the move, but the key still counts as handled.
  if (!found || !found->IsButton()) return TRUE;
  const BOOL fromRadio = IsRadioButton(focused);
  const BOOL toRadio = IsRadioButton(found);
  // Arrows carry focus between radios of the same style, which also presses the new one, or
  // between two plain buttons. They do not carry it from one kind to the other.
  if (fromRadio && toRadio && focused->GetButtonStyle() == found->GetButtonStyle()) {
    m_current = found;
    window.OnRadioButtonPressed(found->GetId());
    m_owner.MoveFocusTo(found);
  } else if (!fromRadio && !toRadio) {
    m_current = found;
    m_owner.MoveFocusTo(found);
  }
  m_owner.OnFocusReset(found->GetId(), found);
  return TRUE;
}

std::vector<CPoint> ControlMarkerPoints(const std::vector<INavControl*>& controls, CPoint pageScreenOrigin) {
  std::vector<CPoint> points;
  for (const INavControl* control : controls) {
    if (!IsAvailable(control)) continue;
    const CRect rect = control->GetScreenRect();
    // The top right corner, in page coordinates: a right edge at 300 with the page origin at 100
    // gives 200. Unavailable controls add no point, so indexes here need not match those of the
    // input.
    points.emplace_back(rect.right - pageScreenOrigin.x, rect.top - pageScreenOrigin.y);
  }
  return points;
}

const std::vector<const char*>& MarkedControlNames() {
  static const std::vector<const char*> kNames = {
      "m_frameThickness", "m_frameStyle",       "m_frameContrast",  "m_stateStyle",
      "m_styleContrast",  "m_styleDepth",       "m_textEntry",      "m_font",
      "m_wrapWords",      "m_alignLabel",       "m_indirectEnable", "m_indirectJoin",
      "m_scrollJoin",     "m_scrollOffset",     "m_scrollLimit",    "m_textStyle",
      "m_textFringed",    "m_textFringeColour", "m_textContrast",   "m_translucentGroup"};
  return kNames;
}

void PaintControlMarker(HDC hdc, COLORREF background, COLORREF text) {
  CDC dc(hdc);
  dc.FillSolidRect(CRect(0, 0, kMarkerWidth, kMarkerHeight), background);
  LOGFONTA lf{};
  // A positive height asks for the cell height, so the whole character cell is matched to the
  // marker.
  lf.lfHeight = kMarkerHeight;
  lf.lfWeight = 700;
  lf.lfOutPrecision = 7;  // TrueType faces only
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = ::CreateFontIndirectA(&lf);
  HGDIOBJ old = dc.SelectObject(font);
  dc.SetTextColor(text);
  dc.SetBkColor(background);
  ::SetBkMode(hdc, OPAQUE);
  dc.TextOut(1, 0, "S");
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // device context.
  dc.SelectObject(old);
  ::DeleteObject(font);
  dc.Detach();
}

}  // namespace qv::objdialogs
