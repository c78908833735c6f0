// The runtime classes of the page objects that react to joins and touches
// (legend, button, gauge, slider) and of those that only show something
// (border, text, clock, time, digital and hexadecimal gauges, percent,
// image, line, animation).
//
// Every join an object sends, or shows in debug mode, is its data join plus
// its page's offset of that kind (nonzero while the page is drawn or
// touched through a subpage reference).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "velkorengine/objx.h"

class CLegendX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  int OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) override;
  void GetToolTipTextActiveStateInfo(HDC dc, char* buffer, int& width, int inactive) override;
  virtual CXJoinAnalog* AddScrollingTextJoin(CObjStateXData* state);
  virtual CXJoinSerial* AddIndirectTextJoin(CObjStateXData* state);

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override;
  bool IsActiveNow() const;
};

class CButtonX : public CLegendX {
 public:
  void Draw(CDibDC* dib) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  void GetToolTipTextPageFlipInfo(HDC dc, char* buffer, int& width) override;
  CXJoinAnalog* AddScrollingTextJoin(CObjStateXData* state) override;

 protected:
  int Build() override;
  void FlipPage(const char* name);
  void DoKeyClick();
};

class CGaugeX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  void GetToolTipTextAnalogJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) override;
  void SetXJoinAnalogSecond(CXJoinAnalog* r) override { m_pSecond = r; }
  CXJoinAnalog* GetXJoinAnalogSecond() const override { return m_pSecond; }
  virtual void AddTextJoins();
  virtual int IsSecondAnalogJoin(int join);
  virtual int GetIndicatorSize(CObjStateXData* state);
  virtual CResGraphicXData* GetIndicatorRes(CObjStateXData* state);
  // Indicator positions (p1, p2) of the values; unsigned arithmetic, and
  // zero instead of a wrap when the indicator is larger than the inside.
  void CalcIndicator(unsigned a1, unsigned a2, unsigned& p1, unsigned& p2);

 protected:
  int Build() override;
  int Format() override { return Format(static_cast<unsigned short>(0)); }
  int Format(unsigned short value) override;
  int MatchAnalogJoin(CXJoinAnalog* record, unsigned short value, int type, int dim);
  void FindBorrowedJoins(int j1, int j2, unsigned& a1, unsigned& a2);
  // The kind's range and minimum (gauge or slider data).
  virtual void GetRange(unsigned& range, unsigned& minimum);
  virtual DWORD SecondJoin() const;
  unsigned Inset(CObjStateXData* state);
  using CObjX::Format;

  CXJoinAnalog* m_pSecond = nullptr;
};

class CSliderX : public CGaugeX {
 public:
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonMove(int x, int y) override;
  CObjStateXData* GetCurrentMode() override;
  void GetToolTipTextDigitalJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) override;
  void GetToolTipTextAnalogJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) override;
  int IsSecondAnalogJoin(int join) override;
  CResGraphicXData* GetIndicatorRes(CObjStateXData* state) override;
  int SendDigitalJoin(int value);
  void SetAdjustMode(int on);
  int GetAdjustMode() const { return m_adjustMode; }
  void StepValue(int delta);
  // Touch values (a, b) of a point; false when the inside has no width or
  // height to map the point onto (nothing is sent then).
  bool CalcTouchValues(int x, int y, unsigned short& a, unsigned short& b);

 protected:
  int Build() override;
  void GetRange(unsigned& range, unsigned& minimum) override;
  DWORD SecondJoin() const override;
  bool IsTwoAxis();
  using CObjX::GetCurrentMode;

 private:
  unsigned short m_lastFirst = 0;
  unsigned short m_lastSecond = 0;
  int m_adjustMode = 0;
};

class CBorderX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override;
  void AddTextJoins();
};

class CTextX : public CBorderX {
 public:
  void Draw(CDibDC* dib) override;
  void GetToolTipTextStateJoinInfo(HDC, char*, int&, int, CObjStateXData*, CObjX*) override {}

 protected:
  int Build() override;
};

// The five number and time displays share their binding and update code
// and differ in how they turn a value into text.
class CNumberX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  // The text of a value for the state (the kind's rule).
  virtual std::string Text(CObjStateXData* state, unsigned short value) = 0;

 protected:
  int Build() override;
  int Format() override;
  int Format(unsigned short value) override;
  using CObjX::Format;
  virtual bool DrawsJoinNumber() const { return true; }
};

class CClockX : public CNumberX {
 public:
  CClockX();
  ~CClockX() override;
  std::string Text(CObjStateXData* state, unsigned short value) override;
  // Timers of the clocks of the calling thread's master thread.
  static void CreateTimerSecond();
  static void CreateTimerMinute();
  static void ClockXProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  static void UpdateTime(unsigned long long offset);
  static UINT_PTR GetSecondTimer();
  static UINT_PTR GetMinuteTimer();
  // The clock's text for a time of day (open for tests).
  static std::string ClockText(int hour, int minute, int second, int joinMinutes, bool hasJoin, BYTE hourOffset,
                               BYTE minuteOffset, BYTE format, bool blink, bool seconds, int& phase);

  CClockX* m_pNextClock = nullptr;

 protected:
  using CNumberX::Format;
  int Format(unsigned short value) override;
  bool DrawsJoinNumber() const override { return false; }

 private:
  int m_blinkPhase = 0;
};

class CTimeX : public CNumberX {
 public:
  std::string Text(CObjStateXData* state, unsigned short value) override;
  static std::string TimeText(unsigned magnitude, bool negative, BYTE format);
};

class CDigitalGaugeX : public CNumberX {
 public:
  std::string Text(CObjStateXData* state, unsigned short value) override;
  static std::string DigitalText(unsigned magnitude, bool negative, int digits, int decimals);
};

class CHexGaugeX : public CNumberX {
 public:
  std::string Text(CObjStateXData* state, unsigned short value) override;
  static std::string HexText(unsigned magnitude, bool negative, int hexadecimals, bool prefix, bool suffix);
};

class CPercentX : public CNumberX {
 public:
  std::string Text(CObjStateXData* state, unsigned short value) override;
  static std::string PercentText(unsigned magnitude, bool negative, unsigned maximum, int range, int precision,
                                 bool symbol);
};

class CImageX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  void GetToolTipTextStateJoinInfo(HDC, char*, int&, int, CObjStateXData*, CObjX*) override {}

 protected:
  int Build() override { return 1; }
  using CObjX::Format;
  int Format() override { return 1; }
};

class CLineX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int GetWidth() override;
  int GetHeight() override;
  void GetToolTipTextStateJoinInfo(HDC, char*, int&, int, CObjStateXData*, CObjX*) override {}

 protected:
  int Build() override { return 1; }
  using CObjX::Format;
  int Format() override { return 1; }
};

class CAnimationX : public CObjX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  void GetToolTipTextStateJoinInfo(HDC, char*, int&, int, CObjStateXData*, CObjX*) override {}
  // A throttle for callers that redraw an animation many times a second;
  // redraw is what a redraw would do (the runtime itself does not call it).
  void OnUpdate(const std::function<void()>& redraw);
  int GetThrottleLevel() const { return m_level; }

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override { return 1; }

 private:
  DWORD m_lastTick = 0;
  int m_redrawCount = 0, m_skipCount = 0, m_level = 0, m_levelSkip = 0;
};
