/*
 * Paints value displays with a fixed sample text, and also lines, scripted controls and scrolling
 * lists. For a display, the state builds the sample from its format settings, the control stores
 * it as its text, and the base control then paints it over the usual frame and face. The line and
 * the scrolling list replace the base drawing sequence and call its painting helpers themselves,
 * while the scripted control adds an outline through the base's PaintKind step. Concrete controls
 * constructed without a state make the default state of their own class.
 */
#include "qvobjdraw/displaydraw.h"

#include <algorithm>
#include <cstdlib>

#include "qvgdi/gdi.h"

// ---- display controls --------------------------------------------------------------

CDrawDisplayState::~CDrawDisplayState() = default;

// Expects a state: CDrawControl would replace null with a plain CDrawState, which has no Sample()
// for OnDraw to call. The derived constructors therefore substitute their own default first.
CDrawDisplay::CDrawDisplay(std::unique_ptr<CDrawDisplayState> state) : CDrawControl(std::move(state)) {}
CDrawDisplay::~CDrawDisplay() = default;

int CDrawDisplay::OnDraw(HDC dc) {
  // The sample has to be stored before the base draws, and it replaces any text set on the state
  // earlier.
  GetState()->SetText(GetState()->Sample().c_str());
  return CDrawControl::OnDraw(dc);
}

std::string CDrawDateState::Sample() const {
  switch (m_format) {
    case 0: return "12/31/2026";
    case 1: return "31/12/2026";
    case 2: return "2026-12-31";
    case 3: return "Dec 31, 2026";
    case 4: return "31 Dec 2026";
    default: return "Thursday, December 31, 2026";
  }
}

// Format 1 leaves out the hours, so the same moment reads as minutes and seconds.
std::string CDrawTimeState::Sample() const { return m_format == 1 ? "34:56" : "12:34:56"; }

std::string CDrawClockState::Sample() const {
  if (m_format == 1) return m_seconds ? "14:34:56" : "14:34";
  return m_seconds ? "2:34:56 PM" : "2:34 PM";
}

std::string CDrawDigitalGaugeState::Sample() const {
  const int digits = std::clamp(m_digits, 1, 10);
  std::string text(static_cast<size_t>(digits), '8');
  // The point is counted from the right: 5 digits with 2 decimals give "888.88". A decimal count
  // of zero or less, or one that leaves no digit before the point, adds none. The sign goes in
  // afterwards, at the front.
  if (m_decimal > 0 && m_decimal < digits) text.insert(text.end() - m_decimal, '.');
  if (GetSigned()) text.insert(text.begin(), '-');
  return text;
}

std::string CDrawHexGaugeState::Sample() const {
  // Settings 0 to 3 mean one to four digits, and values outside are held to that range. Setting 3
  // with both prefix and suffix gives "0xFFFFH".
  const int digits = std::clamp(m_setting, 0, 3) + 1;
  std::string text(static_cast<size_t>(digits), 'F');
  if (m_prefix) text = "0x" + text;
  if (m_suffix) text += "H";
  return text;
}

// Builds from the inside out, so the sign ends up in front: range 0, precision 2, symbol and
// signed give "-10.00%".
std::string CDrawPercentState::Sample() const {
  std::string text = m_range == 0 ? "10" : "100";
  const int precision = std::clamp(m_precision, 0, 3);
  if (precision > 0) text += "." + std::string(static_cast<size_t>(precision), '0');
  if (m_symbol) text += "%";
  if (GetSigned()) text.insert(text.begin(), '-');
  return text;
}

CDrawDate::CDrawDate(std::unique_ptr<CDrawDateState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawDateState>()) {}
CDrawTime::CDrawTime(std::unique_ptr<CDrawTimeState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawTimeState>()) {}
CDrawClock::CDrawClock(std::unique_ptr<CDrawClockState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawClockState>()) {}
CDrawDigitalGauge::CDrawDigitalGauge(std::unique_ptr<CDrawDigitalGaugeState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawDigitalGaugeState>()) {}
CDrawHexGauge::CDrawHexGauge(std::unique_ptr<CDrawHexGaugeState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawHexGaugeState>()) {}
CDrawPercent::CDrawPercent(std::unique_ptr<CDrawPercentState> state)
    : CDrawDisplay(state ? std::move(state) : std::make_unique<CDrawPercentState>()) {}

// ---- legend --------------------------------------------------------------------

CDrawLegendState::~CDrawLegendState() = default;

CDrawLegend::CDrawLegend(int showActive, std::unique_ptr<CDrawLegendState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawLegendState>()), m_showActive(showActive) {}
CDrawLegend::~CDrawLegend() = default;

// ---- line ------------------------------------------------------------------------

CDrawLineState::~CDrawLineState() = default;

CDrawLine::CDrawLine(std::unique_ptr<CDrawLineState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawLineState>()) {}
CDrawLine::~CDrawLine() = default;

// Skips the base sequence, so a line gets no shadow, background, frame or face, but it still
// carries the marks.
int CDrawLine::OnDraw(HDC dc) {
  if (!dc) return 0;
  const CDrawLineState& s = *GetState();
  const POINT a = s.GetStartPoint(), b = s.GetEndPoint();
  const int thickness = std::clamp(s.GetLineThickness(), 1, 1 << 12);
  HPEN pen = CreatePen(PS_SOLID, thickness, s.GetFaceColor());
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, a.x, a.y, nullptr);
  LineTo(dc, b.x, b.y);
  // The old pen goes back first, because GDI does not delete a pen that is still selected into a
  // context.
  SelectObject(dc, old);
  DeleteObject(pen);
  PaintMarks(dc);
  return 1;
}

// ---- scripted control ----------------------------------------------------------

CDrawScriptState::~CDrawScriptState() = default;

CDrawScript::CDrawScript(std::unique_ptr<CDrawScriptState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawScriptState>()) {}
CDrawScript::~CDrawScript() = default;

// Runs after the base has painted the face, so the dotted outline lies on top. Stepping by 2 sets
// every other pixel: a width of 5 from 0 sets x at 0, 2 and 4. Right and bottom are exclusive,
// hence the -1 on those sides.
void CDrawScript::PaintKind(HDC dc) {
  const RECT r = NormalPosition();
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (LONG x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, kScriptOutline);
    SetPixel(dc, x, r.bottom - 1, kScriptOutline);
  }
  for (LONG y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, kScriptOutline);
    SetPixel(dc, r.right - 1, y, kScriptOutline);
  }
}

// ---- scrolling list ------------------------------------------------------------

CDrawScrollListState::CDrawScrollListState() : m_titleFont(GetFont()) {}
CDrawScrollListState::~CDrawScrollListState() = default;

CDrawScrollList::CDrawScrollList(std::unique_ptr<CDrawScrollListState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawScrollListState>()) {}
CDrawScrollList::~CDrawScrollList() = default;

// The bar takes a twentieth of the face, at least 4 pixels but never more than the face: 200 wide
// gives 10, 60 gives 4, 3 gives 3. An all-zero rectangle means no bar, which OnDraw detects by its
// width.
RECT CDrawScrollList::BarRect() const {
  const RECT face = FaceRect();
  if (!GetState()->GetScrollBar() || face.right <= face.left) return RECT{0, 0, 0, 0};
  const LONG width = std::min<LONG>(face.right - face.left, std::max<LONG>(4, (face.right - face.left) / 20));
  return RECT{face.right - width, face.top, face.right, face.bottom};
}

int CDrawScrollList::OnDraw(HDC dc) {
  const RECT position = NormalPosition();
  if (!dc || position.right <= position.left || position.bottom <= position.top) return 0;
  PaintFrameAndFace(dc);
  CDrawScrollListState& s = *GetState();
  RECT content = ContentRect();
  const RECT bar = BarRect();
  if (bar.right > bar.left) {
    HPEN pen = CreatePen(PS_SOLID, 1, s.GetFrameColor());
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // Title and items end where the bar begins.
    content.right = bar.left;
  }
  // The title band: one line of the title font.
  const int titleHeight = std::abs(static_cast<int>(s.GetTitleFont().lfHeight)) + 4;
  // An empty title takes no band, so the items start at the top of the content.
  if (!s.GetTitle().empty()) {
    CDrawStateText title;
    title.SetText(s.GetTitle().c_str());
    title.SetFont(&s.GetTitleFont());
    title.SetTextColor(s.GetTextColor());
    // Sectors 0 to 2 are the top row in PaintText, so the title can only move left, centre or
    // right within its band.
    title.SetTextSector(std::clamp(s.GetTitleSector(), 0, 2));
    const RECT band{content.left, content.top, content.right,
                    std::min<LONG>(content.bottom, content.top + titleHeight)};
    PaintText(dc, title, band, band, 0);
    content.top = std::min<LONG>(content.bottom, content.top + titleHeight);
  }
  // The items, one line each.
  const int lineHeight = std::abs(static_cast<int>(s.GetFont().lfHeight)) + 4;
  const std::string& text = s.GetText();
  size_t start = 0;
  LONG y = content.top;
  // Text "A\r\nB" gives passes starting at 0 and 3. The test is <= so that empty text, or text
  // ending in a line break, still gets a last empty item, which shows the indicator if there is
  // one. Lines below the content are not visited.
  while (start <= text.size() && y < content.bottom) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    CDrawStateText line;
    std::string shown = s.GetIndicator().empty() ? text.substr(start, end - start)
                                                 : s.GetIndicator() + " " + text.substr(start, end - start);
    line.SetText(shown.c_str());
    line.SetFont(&s.GetFont());
    line.SetTextColor(s.GetTextColor());
    line.SetTextSector(0);
    const RECT band{content.left + 2, y, content.right, std::min<LONG>(content.bottom, y + lineHeight)};
    PaintText(dc, line, band, band, 0);
    y += lineHeight;
    if (end == text.size()) break;
    start = end + 2;
  }
  PaintMarks(dc);
  return 1;
}
