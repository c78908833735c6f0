// The drawing controls of the display objects, the legend and the line
// (see objdraw.h for the common look and its order).
//
// A display control (date, time, clock, digital gauge, hex gauge,
// percent) paints its frame and face like every control and, as its text,
// a sample value in the format its state describes (the design view shows
// no live value):
//   date      format 0 "12/31/2026", 1 "31/12/2026", 2 "2026-12-31",
//             3 "Dec 31, 2026", 4 "31 Dec 2026", other "Thursday, December 31, 2026";
//   time      format 0 "12:34:56", 1 "34:56";
//   clock     12-hour "2:34 PM" (with seconds "2:34:56 PM"), 24-hour "14:34"
//             ("14:34:56");
//   digital   the number of digits (1 to 10) of "8", the decimal point
//             that many places from the right (none for 0 or beyond the
//             digits), a leading "-" when signed;
//   hex       one to four digits "FFFF" by setting 0 to 3, with "0x" in
//             front and "H" behind when asked;
//   percent   "100" (range 1) or "10" (range 0), the precision's zeros
//             after a point, "%" when the symbol is shown, a leading "-"
//             when signed.
//
// CDrawLegend paints like the push button (frame, face, images, text).
// CDrawLine paints a line of the face colour and thickness from the start
// point to the end point (no frame, no face).
#pragma once

#include <string>

#include "qvobjdraw/objdraw.h"

class CDrawDisplayState : public CDrawState, public CDrawStateText {
 public:
  CDrawDisplayState() = default;
  ~CDrawDisplayState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
  // The sample value in the state's format.
  virtual std::string Sample() const = 0;
};

// Paints the state's sample as its text.
class CDrawDisplay : public CDrawControl {
 public:
  explicit CDrawDisplay(std::unique_ptr<CDrawDisplayState> state);
  ~CDrawDisplay() override;
  CDrawDisplayState* GetState() const { return static_cast<CDrawDisplayState*>(CDrawControl::GetState()); }
  int OnDraw(HDC dc) override;

 protected:
  const char* JoinPrefix() const override { return "A"; }
  const CDrawStateText* Text() const override { return GetState(); }
};

class CDrawDateState : public CDrawDisplayState {
 public:
  void SetFormat(int format) { m_format = format; }
  int GetFormat() const { return m_format; }
  std::string Sample() const override;

 private:
  int m_format = 0;
};

class CDrawTimeState : public CDrawDisplayState {
 public:
  void SetFormat(int format) { m_format = format; }
  int GetFormat() const { return m_format; }
  std::string Sample() const override;

 private:
  int m_format = 0;
};

class CDrawClockState : public CDrawDisplayState {
 public:
  void SetFormat(int format) { m_format = format; }
  void SetSecondFlag(int on) { m_seconds = on; }
  std::string Sample() const override;

 private:
  int m_format = 0;
  int m_seconds = 0;
};

class CDrawDigitalGaugeState : public CDrawDisplayState {
 public:
  void SetNumDigits(int digits) { m_digits = digits; }
  void SetDecimalPos(int position) { m_decimal = position; }
  std::string Sample() const override;

 private:
  int m_digits = 2;
  int m_decimal = 0;
};

class CDrawHexGaugeState : public CDrawDisplayState {
 public:
  void SetNumHexadecimals(int setting) { m_setting = setting; }
  void SetPrefixZero(int on) { m_prefix = on; }
  void SetSuffixH(int on) { m_suffix = on; }
  std::string Sample() const override;

 private:
  int m_setting = 1;
  int m_prefix = 0;
  int m_suffix = 0;
};

class CDrawPercentState : public CDrawDisplayState {
 public:
  void SetRange(int range) { m_range = range; }
  void SetPrecision(int precision) { m_precision = precision; }
  void SetSymbol(int on) { m_symbol = on; }
  std::string Sample() const override;

 private:
  int m_range = 1;
  int m_precision = 0;
  int m_symbol = 1;
};

// The display controls by kind; each makes its own state.
class CDrawDate : public CDrawDisplay {
 public:
  explicit CDrawDate(std::unique_ptr<CDrawDateState> state);
  CDrawDateState* GetState() const { return static_cast<CDrawDateState*>(CDrawDisplay::GetState()); }
};
class CDrawTime : public CDrawDisplay {
 public:
  explicit CDrawTime(std::unique_ptr<CDrawTimeState> state);
  CDrawTimeState* GetState() const { return static_cast<CDrawTimeState*>(CDrawDisplay::GetState()); }
};
class CDrawClock : public CDrawDisplay {
 public:
  explicit CDrawClock(std::unique_ptr<CDrawClockState> state);
  CDrawClockState* GetState() const { return static_cast<CDrawClockState*>(CDrawDisplay::GetState()); }
};
class CDrawDigitalGauge : public CDrawDisplay {
 public:
  explicit CDrawDigitalGauge(std::unique_ptr<CDrawDigitalGaugeState> state);
  CDrawDigitalGaugeState* GetState() const { return static_cast<CDrawDigitalGaugeState*>(CDrawDisplay::GetState()); }
};
class CDrawHexGauge : public CDrawDisplay {
 public:
  explicit CDrawHexGauge(std::unique_ptr<CDrawHexGaugeState> state);
  CDrawHexGaugeState* GetState() const { return static_cast<CDrawHexGaugeState*>(CDrawDisplay::GetState()); }
};
class CDrawPercent : public CDrawDisplay {
 public:
  explicit CDrawPercent(std::unique_ptr<CDrawPercentState> state);
  CDrawPercentState* GetState() const { return static_cast<CDrawPercentState*>(CDrawDisplay::GetState()); }
};

// ---- legend --------------------------------------------------------------------

class CDrawLegendState : public CDrawState, public CDrawStateText, public CDrawStateImage {
 public:
  CDrawLegendState() = default;
  ~CDrawLegendState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
};

class CDrawLegend : public CDrawControl {
 public:
  CDrawLegend(int showActive, std::unique_ptr<CDrawLegendState> state);
  ~CDrawLegend() override;
  CDrawLegendState* GetState() const { return static_cast<CDrawLegendState*>(CDrawControl::GetState()); }
  int GetShowActive() const { return m_showActive; }
  int GetPressed() const override { return m_showActive ? 1 : 0; }

 protected:
  const char* JoinPrefix() const override { return "D"; }
  void PaintImages(HDC dc) override { GetState()->Paint(dc); }
  const CDrawStateText* Text() const override { return GetState(); }

 private:
  int m_showActive;
};

// ---- line ------------------------------------------------------------------------

class CDrawLineState : public CDrawState {
 public:
  CDrawLineState() = default;
  ~CDrawLineState() override;
  void SetLineThickness(int thickness) { m_thickness = thickness; }
  void SetStartPoint(int x, int y) { m_start = POINT{x, y}; }
  void SetEndPoint(int x, int y) { m_end = POINT{x, y}; }
  int GetLineThickness() const { return m_thickness; }
  const POINT& GetStartPoint() const { return m_start; }
  const POINT& GetEndPoint() const { return m_end; }

 private:
  int m_thickness = 1;
  POINT m_start{0, 0};
  POINT m_end{0, 0};
};

class CDrawLine : public CDrawControl {
 public:
  explicit CDrawLine(std::unique_ptr<CDrawLineState> state);
  ~CDrawLine() override;
  CDrawLineState* GetState() const { return static_cast<CDrawLineState*>(CDrawControl::GetState()); }
  void SetDisplayGroupsFlag(int on) { SetGroupDisplayed(on); }
  void SetGroupInUse(int group) { SetGroup(group); }
  void SetRectBounds(const RECT& bounds) { SetPosition(bounds); }
  // The line (thickness at least 1), then the group mark.
  int OnDraw(HDC dc) override;
};

// ---- scripted control ----------------------------------------------------------
//
// The scripted control's own look: its frame and face as handed (the
// object hands none), then a one-pixel outline in kScriptOutline of every
// second pixel, so that the control's place shows on the canvas.

class CDrawScriptState : public CDrawState {
 public:
  CDrawScriptState() = default;
  ~CDrawScriptState() override;
};

class CDrawScript : public CDrawControl {
 public:
  static constexpr COLORREF kScriptOutline = RGB(128, 128, 128);
  explicit CDrawScript(std::unique_ptr<CDrawScriptState> state);
  ~CDrawScript() override;
  CDrawScriptState* GetState() const { return static_cast<CDrawScriptState*>(CDrawControl::GetState()); }

 protected:
  void PaintKind(HDC dc) override;
};

// ---- scrolling list ------------------------------------------------------------
//
// The scrolling list covers its page: frame and face, the title in the
// title font at the title sector in the top band (one title line high),
// the item text (lines separated by CR-LF) in the text font below it, the
// indicator text at the left of each item line's band when one is given,
// and, with the scroll bar flag, a strip of a twentieth of the width (at
// least 4 pixels) along the right edge outlined in the frame colour.

class CDrawScrollListState : public CDrawState, public CDrawStateText {
 public:
  CDrawScrollListState();
  ~CDrawScrollListState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
  void SetTitleFont(const LOGFONTA* font) {
    if (font) m_titleFont = *font;
  }
  void SetTitleSector(int sector) { m_titleSector = sector; }
  void SetTitle(const char* title) { m_title = title ? title : ""; }
  void SetScrollBar(int on) { m_scrollBar = on; }
  void SetScrollListExt(int on) { m_ext = on; }
  void SetIndicator(const char* indicator) { m_indicator = indicator ? indicator : ""; }
  const LOGFONTA& GetTitleFont() const { return m_titleFont; }
  int GetTitleSector() const { return m_titleSector; }
  const std::string& GetTitle() const { return m_title; }
  int GetScrollBar() const { return m_scrollBar; }
  int GetScrollListExt() const { return m_ext; }
  const std::string& GetIndicator() const { return m_indicator; }

 private:
  LOGFONTA m_titleFont;
  int m_titleSector = 1;
  std::string m_title;
  int m_scrollBar = 0;
  int m_ext = 0;
  std::string m_indicator;
};

class CDrawScrollList : public CDrawControl {
 public:
  explicit CDrawScrollList(std::unique_ptr<CDrawScrollListState> state);
  ~CDrawScrollList() override;
  CDrawScrollListState* GetState() const { return static_cast<CDrawScrollListState*>(CDrawControl::GetState()); }
  // The scroll bar strip (empty without the flag).
  RECT BarRect() const;
  int OnDraw(HDC dc) override;
};
