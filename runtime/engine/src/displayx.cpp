// Borders, texts, the number and time displays, images, lines and
// animations.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"
#include "qvui/clock.h"
#include "qvui/messages.h"
#include "qvui/timers.h"
#include "velkordata/threadregistry.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkorengine/kindx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"

// ---- borders and texts -----------------------------------------------------------

void CBorderX::AddTextJoins() {
  // The joins of each visited state are registered with the page, but the members keep only the
  // first record that is not null.
  ForEachState(1, 0, [&](CObjStateXData* s) {
    CObjTextStateXData* text = s->GetTextState();
    if (!text) return false;
    CXJoinAnalog* scroll = m_pPage->AddJoinAnalog(this, static_cast<int>(text->GetScollingTextJoin()));
    if (!m_pScrollingText) m_pScrollingText = scroll;
    CXJoinSerial* serial = m_pPage->AddJoinSerial(this, static_cast<int>(text->GetSerialJoin()));
    if (!m_pIndirectText) m_pIndirectText = serial;
    return false;
  });
}

int CBorderX::Build() {
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  AddTextJoins();
  return 1;
}

int CBorderX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  // The results are added rather than joined with a logical or, so both handlers run. The record
  // takes the new value after them, and also when neither reports a change.
  const int r = OnStateJoin(record, value, 1) + OnScrollingTextJoin(record, value, 1, 0);
  record->SetValue(value);
  if (!r) return 0;
  Update();
  return 1;
}

int CBorderX::Format() { return FormatStateTexts(); }

void CBorderX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CBorderXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
}

int CTextX::Build() {
  AddTextJoins();
  return 1;
}

void CTextX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CTextXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
}

// ---- number and time displays ---------------------------------------------------------

int CNumberX::Build() {
  m_pAnalog = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetJoin()));
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  return 1;
}

// A state change selects another text state, whose text must be written before the repaint. The
// value is stored before that Format, because the record may be m_pAnalog itself and the text
// would otherwise show the previous value.
int CNumberX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  const int r1 = CObjX::OnXAnalog(record, value);
  const int r2 = OnStateJoin(record, value, 1);
  record->SetValue(value);
  if (r2 && m_pAnalog) Format(m_pAnalog->GetValue());
  if (!r1 && !r2) return 0;
  Update();
  return 1;
}

// Without a value join the display is formatted as 0.
int CNumberX::Format() {
  return Format(m_pAnalog && m_pAnalog->GetJoin() ? m_pAnalog->GetValue() : static_cast<unsigned short>(0));
}

int CNumberX::Format(unsigned short value) {
  CObjStateXData* state = GetCurrentMode();
  if (!state || !state->GetTextState()) return 0;
  SetDrawTextA(state->GetTextState(), Text(state, value).c_str());
  return 1;
}

void CNumberX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CBorderXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
  if (DrawsJoinNumber()) DrawDebugJoin(dib, drawer, 1, 0x0000FF);
}

namespace {
// The magnitude of a value after the state's signed rule.
unsigned Magnitude(CObjStateXData* state, unsigned short value, bool& negative) {
  // Cleared first, so that the early return for unsigned values leaves a defined sign.
  negative = false;
  if (!state || !state->IsSignedFeedback()) return value;
  int n = 0;
  const int m = CObjX::GetSignedFeedbackValue(value, n);
  negative = n != 0;
  return static_cast<unsigned>(m);
}
std::string Signed(bool negative, const std::string& text) { return negative ? "-" + text : text; }
}  // namespace

// The magnitude is in seconds. A nonzero format shows minutes and seconds, so 125 gives 2:05;
// format 0 shows hours too, so 3725 gives 1:02:05. Only the leading field goes without padding.
std::string CTimeX::TimeText(unsigned magnitude, bool negative, BYTE format) {
  std::string text;
  if (format != 0) {
    const unsigned minutes = magnitude / 60;
    // A time past 99 minutes shows as a whole at its largest, 99:59.
    text = minutes > 99 ? std::string("99:59") : qv::StrFormat("%d:%02d", minutes, magnitude - 60 * minutes);
  } else {
    const unsigned hours = magnitude / 3600, rest = magnitude - 3600 * hours;
    text = qv::StrFormat("%d:%02d:%02d", hours, rest / 60, rest % 60);
  }
  return Signed(negative, text);
}

std::string CTimeX::Text(CObjStateXData* state, unsigned short value) {
  bool negative = false;
  const unsigned m = Magnitude(state, value, negative);
  // A state of another type falls back to format 0, with hours.
  auto* time = dynamic_cast<CTimeStateXData*>(state);
  return TimeText(m, negative, time ? time->GetFormat() : 0);
}

// Shows the last digits of a value with a fixed decimal point. With three digits and no decimals
// 12345 gives 345, and 12045 gives 45 because leading zeros are dropped. With three digits and two
// decimals 5 is padded to 005 and shown as 0.05. start marks the first character that is shown.
std::string CDigitalGaugeX::DigitalText(unsigned magnitude, bool negative, int digits, int decimals) {
  const int n = std::max(digits, 1);
  const int d = std::max(decimals, 0);
  std::string s = std::to_string(magnitude);
  const int k = static_cast<int>(s.size());
  std::size_t start = 0;
  // When all digits of the value fall behind the point, the text is padded with zeros to the full
  // width, so that a digit is left to stand before the point where the width allows it.
  if (n >= 2 && n <= 5 && d >= k) {
    s = qv::StrFormat("%0*u", n, magnitude);
  } else if (k > n) {
    start = static_cast<std::size_t>(k - n);
    while (s[start] == '0' && s.size() - start >= 2) ++start;
  }
  if (d > 0) {
    // Decimals beyond the digits read as leading zeros.
    if (static_cast<int>(s.size()) < d) s.insert(0, static_cast<std::size_t>(d) - s.size(), '0');
    const std::size_t point = s.size() - static_cast<std::size_t>(d);
    s.insert(point, ".");
    // The inserted point moves the characters behind it one place to the right, and start has to
    // follow them.
    if (point <= start && start > 0) ++start;
    const int shownDigits = static_cast<int>(s.size()) - 1;
    // Looks for a new start once the point is in: either the first nonzero digit with at most n
    // digits from there on, or the zero right before the point. 12345 with three digits and one
    // decimal becomes 1234.5 and starts at the 3, giving 34.5. A 0 with four digits and two
    // decimals becomes 00.00 and shows as 0.00.
    if (point >= 2 && (shownDigits > n || s[0] == '0')) {
      for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        int rest = 0;
        for (std::size_t j = i; j < s.size(); ++j) rest += s[j] != '.';
        if ((std::isdigit(static_cast<unsigned char>(c)) && c != '0' && rest <= n) ||
            (c == '0' && i + 1 < s.size() && s[i + 1] == '.')) {
          start = i;
          break;
        }
      }
    }
  }
  std::string text = s.substr(std::min(start, s.size()));
  // A text that would begin with its point shows the zero before it.
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return Signed(negative, text);
}

std::string CDigitalGaugeX::Text(CObjStateXData* state, unsigned short value) {
  bool negative = false;
  const unsigned m = Magnitude(state, value, negative);
  auto* s = dynamic_cast<CDigitalGaugeStateXData*>(state);
  // A state of another type shows five digits without decimals.
  return DigitalText(m, negative, s ? s->GetDigits() : 5, s ? s->GetDecimalPos() : 0);
}

std::string CHexGaugeX::HexText(unsigned magnitude, bool negative, int hexadecimals, bool prefix, bool suffix) {
  // Values are 16-bit: at most four digits.
  const int h = std::clamp(hexadecimals, 0, 3);
  // The width only pads, so longer values are then cut to their last h + 1 digits. With
  // hexadecimals at 1, the value 0x1AB gives AB and 5 gives 05. The sign goes before the prefix,
  // as in -0xAB.
  std::string digits = qv::StrFormat("%0*x", h + 1, magnitude);
  digits = digits.substr(digits.size() - static_cast<std::size_t>(h + 1));
  digits = qv::UpperCase(digits);
  std::string text = (prefix ? "0x" : "") + digits + (suffix ? "H" : "");
  return Signed(negative, text);
}

std::string CHexGaugeX::Text(CObjStateXData* state, unsigned short value) {
  bool negative = false;
  const unsigned m = Magnitude(state, value, negative);
  auto* s = dynamic_cast<CHexGaugeStateXData*>(state);
  return HexText(m, negative, s ? s->GetHexadecimals() : 0, s && s->HasPrefixZero(), s && s->HasSuffixH());
}

std::string CPercentX::PercentText(unsigned magnitude, bool negative, unsigned maximum, int range, int precision,
                                   bool symbol) {
  // A display without a maximum has no share to show: 0.
  float p = 0.0f;
  if (maximum != 0) p = static_cast<float>(magnitude) / (static_cast<float>(maximum) / 100.0f);
  // Range 0 shows a tenth of the percentage, so half of the maximum reads as 5 instead of 50.
  if (range == 0) p /= 10.0f;
  const int digits = std::clamp(precision, 0, 3);
  // The text is formatted with six decimals and then cut, which truncates instead of rounding: 2
  // of 3 with one decimal gives 66.6. A precision of 0 also drops the point.
  std::string text = qv::StrFormat("%02f", static_cast<double>(p));
  const std::size_t point = text.find('.');
  if (point != std::string::npos)
    text = text.substr(0, digits == 0 ? point : point + 1 + static_cast<std::size_t>(digits));
  if (symbol) text += "%";
  return Signed(negative, text);
}

std::string CPercentX::Text(CObjStateXData* state, unsigned short value) {
  bool negative = false;
  const unsigned m = Magnitude(state, value, negative);
  auto* s = dynamic_cast<CPercentStateXData*>(state);
  auto* data = dynamic_cast<CPercentXData*>(m_pData);
  // Without the matching data the full 16-bit range counts as 100 percent.
  return PercentText(m, negative, data ? data->GetMaxAnalogValue() : 65535, s ? s->GetRange() : 1,
                     s ? s->GetPrecision() : 0, s && s->HasSymbol());
}

// ---- clocks ----------------------------------------------------------------------------

namespace {

// The clocks that share one master thread, with their timers and time offset. A timer id of 0
// means that the timer does not exist.
struct ClockThread {
  std::vector<CClockX*> clocks;
  UINT_PTR second = 0, minute = 0, lastEvent = 0;
  long long offset = 0;  // 100-nanosecond units
};

// Guards g_clocks and everything in it. The mutex is not recursive, so no method may call another
// one that locks it while holding it.
std::mutex g_clockLock;
std::map<DWORD, ClockThread> g_clocks;

// The caller must hold g_clockLock, because the lookup inserts an empty entry for a thread seen
// for the first time.
ClockThread& Clocks() { return g_clocks[MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId())]; }

}  // namespace

CClockX::CClockX() {
  std::lock_guard<std::mutex> lock(g_clockLock);
  Clocks().clocks.push_back(this);
}

// The last clock of a thread takes the timers with it. Their ids are moved out under the lock and
// killed after it is released. The lookup goes by the current thread, so a clock has to be
// destroyed under the same master thread that created it.
CClockX::~CClockX() {
  UINT_PTR second = 0, minute = 0;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    ClockThread& t = Clocks();
    t.clocks.erase(std::remove(t.clocks.begin(), t.clocks.end(), this), t.clocks.end());
    if (t.clocks.empty()) {
      second = t.second;
      minute = t.minute;
      t.second = t.minute = 0;
    }
  }
  if (second) qvui::KillTimer(nullptr, second);
  if (minute) qvui::KillTimer(nullptr, minute);
}

// Replaces the minute timer, as one timer serves all clocks of the thread. The new timer is made
// first and the old one is given up only if that worked, so a failed SetTimer leaves the clocks
// running.
void CClockX::CreateTimerSecond() {
  UINT_PTR kill = 0;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    ClockThread& t = Clocks();
    if (!t.second) {
      t.second = qvui::SetTimer(nullptr, 0, 1000, &CClockX::ClockXProc);
      t.lastEvent = t.second;
    }
    if (t.second && t.minute) {
      kill = t.minute;
      t.minute = 0;
    }
  }
  if (kill) qvui::KillTimer(nullptr, kill);
}

// Does nothing if either timer exists: a running second timer also updates the clocks that show no
// seconds.
void CClockX::CreateTimerMinute() {
  std::lock_guard<std::mutex> lock(g_clockLock);
  ClockThread& t = Clocks();
  if (!t.second && !t.minute) {
    t.minute = qvui::SetTimer(nullptr, 0, 1000, &CClockX::ClockXProc);
    t.lastEvent = t.minute;
  }
}

UINT_PTR CClockX::GetSecondTimer() {
  std::lock_guard<std::mutex> lock(g_clockLock);
  return Clocks().second;
}

UINT_PTR CClockX::GetMinuteTimer() {
  std::lock_guard<std::mutex> lock(g_clockLock);
  return Clocks().minute;
}

// Timer callback that formats and repaints all clocks of the thread. It works on a copy of the
// list because Format goes on to lock g_clockLock itself and would block if the lock were still
// held here.
void CClockX::ClockXProc(HWND, UINT, UINT_PTR id, DWORD) {
  std::vector<CClockX*> clocks;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    ClockThread& t = Clocks();
    t.lastEvent = id;
    // A tick of a timer that has since been replaced matches neither id and is dropped. The test
    // for 0 keeps an empty id from matching a timer that does not exist.
    if (id == 0 || (id != t.second && id != t.minute)) return;
    clocks = t.clocks;
  }
  // A clock calls its own Update only if the page reports no update through visible subpage
  // references.
  for (CClockX* clock : clocks)
    if (clock->Format() && !clock->m_pPage->UpdateObjectOnVisibleSubpageRefs(clock)) clock->Update();
}

// Stores the offset and runs the callback at once, so the clocks do not wait for the next tick.
// Without a timer the offset is only kept, and the next Text call applies it.
void CClockX::UpdateTime(unsigned long long offset) {
  UINT_PTR id = 0;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    ClockThread& t = Clocks();
    t.offset = static_cast<long long>(offset);
    id = t.second ? t.second : t.minute;
  }
  if (id) ClockXProc(nullptr, qvui::WM_TIMER, id, 0);
}

// Adds the join's minutes and the two offsets to the given time and formats it. 23:50 with a
// minute offset of 20 has 70 minutes, so 10 with a carry of 1; the hour wraps to 0 and shows as
// 0:10, or as 12:10 in format 0.
std::string CClockX::ClockText(int hour, int minute, int second, int joinMinutes, bool hasJoin, BYTE hourOffset,
                               BYTE minuteOffset, BYTE format, bool blink, bool seconds, int& phase) {
  int h0 = 0, m0 = 0;
  if (hasJoin) {
    // The join's value is read as signed 16-bit minutes, so it can also turn the clock back: -90
    // splits into -1 hour and -30 minutes.
    const int v = static_cast<short>(joinMinutes);
    h0 = v / 60;
    m0 = v - 60 * h0;
  }
  // The offsets are stored as sign and magnitude, with 128 as the sign bit: 2 means 2 and 130
  // means -2.
  const int ho = hourOffset < 128 ? hourOffset : -(hourOffset - 128);
  const int mo = minuteOffset < 128 ? minuteOffset : -(minuteOffset - 128);
  int minutes = mo + m0 + minute;
  int carry = minutes / 60;
  minutes %= 60;
  // Division truncates toward zero, so a negative rest borrows an hour. Midnight with a join of
  // -90 has -30 minutes, which become 30 with a carry of -1, and the result is 22:30.
  if (minutes < 0) {
    minutes += 60;
    carry -= 1;
  }
  // The second remainder brings a negative hour back into 0 to 23: -2 becomes 22.
  int hours = ((carry + h0 + ho + hour) % 24 + 24) % 24;
  if (format == 0) hours = (hours == 0 || hours == 12) ? 12 : hours % 12;
  if (!seconds && !blink) return qv::StrFormat("%d:%02d", hours, minutes);
  // With blink on, each call switches between colons and spaces through phase, so any extra call
  // also turns the blink over.
  if (blink && phase == 1) {
    phase = 0;
    return seconds ? qv::StrFormat("%d %02d %02d", hours, minutes, second) : qv::StrFormat("%d %02d", hours, minutes);
  }
  phase = 1;
  return seconds ? qv::StrFormat("%d:%02d:%02d", hours, minutes, second) : qv::StrFormat("%d:%02d", hours, minutes);
}

std::string CClockX::Text(CObjStateXData* state, unsigned short value) {
  auto* s = dynamic_cast<CClockStateXData*>(state);
  qvui::SYSTEMTIME now;
  qvui::GetLocalTime(&now);
  long long offset = 0;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    offset = Clocks().offset;
  }
  int hour = now.wHour, minute = now.wMinute, second = now.wSecond;
  // The offset is subtracted, so a positive one turns the clock back. The result wraps within a
  // day: 0:30 less one hour is -1800 seconds, and adding 86400 gives 23:30.
  if (offset) {
    const long long day = 86400LL * 10000000LL;
    long long ticks = ((hour * 3600LL + minute * 60LL + second) * 10000000LL - offset) % day;
    if (ticks < 0) ticks += day;
    const long long secs = ticks / 10000000LL;
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
  }
  const bool hasJoin = m_pAnalog && m_pAnalog->GetJoin();
  return ClockText(hour, minute, second, value, hasJoin, s ? s->GetHourOffset() : 0, s ? s->GetMinuteOffset() : 0,
                   s ? s->GetFormat() : 1, s && s->IsBlink(), s && s->HasSecond(), m_blinkPhase);
}

// The timer is chosen here because the current state decides whether seconds or a blink are
// needed. If no timer could be made, the text stays as it is and the result is 0.
int CClockX::Format(unsigned short value) {
  CObjStateXData* state = GetCurrentMode();
  if (!state || !state->GetTextState()) return 0;
  auto* s = dynamic_cast<CClockStateXData*>(state);
  if (s && (s->HasSecond() || s->IsBlink()))
    CreateTimerSecond();
  else
    CreateTimerMinute();
  if (!GetSecondTimer() && !GetMinuteTimer()) return 0;
  SetDrawTextA(state->GetTextState(), Text(state, value).c_str());
  return 1;
}

// ---- images, lines, animations -------------------------------------------------------------

void CImageX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CImageXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
}

int CLineX::GetWidth() {
  if (!m_pData) return 0;
  if (m_pData->GetWidth() != 0) return m_pData->GetWidth();
  // A line stored without a width takes its thickness instead. The cap at 1048576 keeps the
  // unsigned thickness within the range of int.
  auto* s = dynamic_cast<CLineStateXData*>(m_pData->GetFirstInactiveState());
  return s ? static_cast<int>(std::min<DWORD>(s->GetLineThickness(), 1u << 20)) : 0;
}

int CLineX::GetHeight() {
  if (!m_pData) return 0;
  if (m_pData->GetHeight() != 0) return m_pData->GetHeight();
  auto* s = dynamic_cast<CLineStateXData*>(m_pData->GetFirstInactiveState());
  return s ? static_cast<int>(std::min<DWORD>(s->GetLineThickness(), 1u << 20)) : 0;
}

void CLineX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state || !dib) return;
  CLineXDraw drawer(m_pData, state);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib->GetHDC());
}

int CAnimationX::Build() {
  m_pAnalog = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetJoin()));
  return 1;
}

int CAnimationX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  const int r = CObjX::OnXAnalog(record, value);
  // The value must be stored before Update, since Draw picks the frame by the value in m_pAnalog.
  record->SetValue(value);
  if (!r) return 0;
  Update();
  return 1;
}

void CAnimationX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  auto* anim = dynamic_cast<CAnimationStateXData*>(state);
  if (!anim || !dib) return;
  // The value selects a frame, and the frame names a graphic that the project resolves to a
  // resource. If any link of this chain is absent, nothing is drawn.
  CObjGraphicStateXData* frame = anim->GetGraphicState(m_pAnalog ? m_pAnalog->GetValue() : 0);
  CPrjXData* project = m_pData->GetPageXData() ? m_pData->GetPageXData()->GetParent() : nullptr;
  CResGraphicXData* resource = frame && project ? project->GetGraphicRes(frame->GetGraphicName()) : nullptr;
  if (!frame || !resource) return;
  CAnimationXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.SetData(resource, frame);
  drawer.Draw(dib->GetHDC());
  DrawDebugJoin(dib, drawer, 1, 0x0000FF);
}

// Limits forced redraws when calls crowd together. A call redraws only if it comes in the same
// tick in which the previous one ended; otherwise it just counts as skipped. The share of
// same-tick calls raises the level: 12 against 4 skipped is 75 percent and gives level 2, 12
// against 3 is 80 percent and gives level 3.
void CAnimationX::OnUpdate(const std::function<void()>& redraw) {
  const DWORD now = qvui::GetTickCount();
  if (now - m_lastTick < 2000) {
    const int total = m_redrawCount + m_skipCount;
    const int share = total ? m_redrawCount * 100 / total : 0;
    // The count does not go down within a burst, so from 21 on level 3 stays until a gap of 2000
    // ms resets everything.
    if (m_redrawCount >= 21) {
      m_level = 3;
    } else if (m_redrawCount >= 11) {
      if (share > 75)
        m_level = 3;
      else if (share > 50)
        m_level = 2;
      else if (share > 30)
        m_level = 1;
    } else if (m_redrawCount >= 6) {
      if (share >= 91)
        m_level = 2;
      else if (share >= 76)
        m_level = 1;
    }
  } else {
    m_redrawCount = m_skipCount = m_level = m_levelSkip = 0;
  }
  if (m_lastTick == now) {
    if (m_level == 0) {
      if (redraw) redraw();
      qvui::Sleep(1);
      ++m_redrawCount;
    } else if (m_level == 1 || m_level == 2) {
      // Level 1 redraws on every second same-tick call and level 2 on every fourth. The calls left
      // out still add to m_redrawCount, which therefore counts same-tick calls rather than
      // redraws.
      if (m_levelSkip >= (m_level == 1 ? 1 : 3)) {
        if (redraw) redraw();
        qvui::Sleep(1);
        ++m_redrawCount;
        m_levelSkip = 0;
        m_lastTick = qvui::GetTickCount();
        return;
      }
      ++m_levelSkip;
      ++m_redrawCount;
    } else {
      ++m_redrawCount;
      m_lastTick = qvui::GetTickCount();
      return;
    }
  } else {
    ++m_skipCount;
  }
  // The tick is read again because the redraw and the sleep take time, and the next call is
  // compared with the end of this one.
  m_lastTick = qvui::GetTickCount();
}
