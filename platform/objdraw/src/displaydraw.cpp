#include "qvobjdraw/displaydraw.h"

#include <algorithm>

#include "qvgdi/gdi.h"

// ---- display controls --------------------------------------------------------------

CDrawDisplayState::~CDrawDisplayState() = default;

CDrawDisplay::CDrawDisplay(std::unique_ptr<CDrawDisplayState> state) : CDrawControl(std::move(state)) {}
CDrawDisplay::~CDrawDisplay() = default;

int CDrawDisplay::OnDraw(HDC dc) {
  GetState()->SetText(GetState()->Sample().c_str());
  return CDrawControl::OnDraw(dc);
}

std::string CDrawDateState::Sample() const {
  switch (m_format) {
    case 0:
      return "12/31/2026";
    case 1:
      return "31/12/2026";
    case 2:
      return "2026-12-31";
    case 3:
      return "Dec 31, 2026";
    case 4:
      return "31 Dec 2026";
    default:
      return "Thursday, December 31, 2026";
  }
}

std::string CDrawTimeState::Sample() const { return m_format == 1 ? "34:56" : "12:34:56"; }

std::string CDrawClockState::Sample() const {
  if (m_format == 1) return m_seconds ? "14:34:56" : "14:34";
  return m_seconds ? "2:34:56 PM" : "2:34 PM";
}

std::string CDrawDigitalGaugeState::Sample() const {
  const int digits = std::clamp(m_digits, 1, 10);
  std::string text(static_cast<size_t>(digits), '8');
  if (m_decimal > 0 && m_decimal < digits) text.insert(text.end() - m_decimal, '.');
  if (GetSigned()) text.insert(text.begin(), '-');
  return text;
}

std::string CDrawHexGaugeState::Sample() const {
  const int digits = std::clamp(m_setting, 0, 3) + 1;
  std::string text(static_cast<size_t>(digits), 'F');
  if (m_prefix) text = "0x" + text;
  if (m_suffix) text += "H";
  return text;
}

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

int CDrawLine::OnDraw(HDC dc) {
  if (!dc) return 0;
  const CDrawLineState& s = *GetState();
  const POINT a = s.GetStartPoint(), b = s.GetEndPoint();
  const int thickness = std::clamp(s.GetLineThickness(), 1, 1 << 12);
  HPEN pen = CreatePen(PS_SOLID, thickness, s.GetFaceColor());
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, a.x, a.y, nullptr);
  LineTo(dc, b.x, b.y);
  SelectObject(dc, old);
  DeleteObject(pen);
  PaintMarks(dc);
  return 1;
}
