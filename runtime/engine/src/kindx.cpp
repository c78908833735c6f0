// Legends, buttons, gauges and sliders.
#include "velkorengine/kindx.h"

#include <algorithm>
#include <cstdlib>

#include "qvcore/cstring.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkorengine/pagex.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

namespace {

// Gives null both for a null state and for a state that carries no indicator data, so callers test
// the result once.
CIndicatorStateXData* Indicator(CObjStateXData* state) { return dynamic_cast<CIndicatorStateXData*>(state); }

// Divides rounding up: 7 by 2 gives (7 + 1) / 2 = 4, and 0 gives 0. The divisor must not be 0,
// which is why callers check the width or height first.
unsigned CeilDiv(unsigned long long n, unsigned long long d) { return static_cast<unsigned>((n + d - 1) / d); }

}  // namespace

// ---- legends -------------------------------------------------------------------

int CLegendX::Build() {
  // Binds the join records that the later handlers and the drawing read. The text joins of the
  // states are added as well, since a state's text can have its own scrolling and serial join.
  m_pDigital = m_pPage->AddJoinDigital(this, static_cast<int>(m_pData->GetJoin()));
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  m_pActiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetActiveStateJoin()));
  auto visit = [&](CObjStateXData* s) {
    if (!s->GetTextState()) return false;
    CXJoinAnalog* scroll = AddScrollingTextJoin(s);
    // Every state's join is registered, but the first record found stays the current one until a
    // message on another join replaces it.
    if (!m_pScrollingText) m_pScrollingText = scroll;
    CXJoinSerial* text = AddIndirectTextJoin(s);
    if (!m_pIndirectText) m_pIndirectText = text;
    return false;
  };
  // The inactive states go first, so their text joins win over those of the active states as the
  // starting records.
  ForEachState(1, 0, visit);
  ForEachState(0, 0, visit);
  return 1;
}

CXJoinAnalog* CLegendX::AddScrollingTextJoin(CObjStateXData* state) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  return text ? m_pPage->AddJoinAnalog(this, static_cast<int>(text->GetScollingTextJoin())) : nullptr;
}

CXJoinSerial* CLegendX::AddIndirectTextJoin(CObjStateXData* state) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  return text ? m_pPage->AddJoinSerial(this, static_cast<int>(text->GetSerialJoin())) : nullptr;
}

int CLegendX::Format() { return FormatStateTexts(); }

int CLegendX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  // The results are added rather than joined with ||, because each call also binds the record to
  // its role and must run even when an earlier one already reported a change.
  int sum = OnStateJoin(record, value, 1) + OnStateJoin(record, value, 0);
  sum += OnScrollingTextJoin(record, value, 1, 0);
  sum += OnScrollingTextJoin(record, value, 0, 0);
  sum += OnScrollingTextJoin(record, value, 1, 1);
  sum += OnScrollingTextJoin(record, value, 0, 1);
  // The checks above compare the new value with the one in the record, so storing it earlier would
  // make every message look unchanged. It is stored even when nothing visible changed, so a state
  // shown later finds the newest value.
  record->SetValue(value);
  if (!sum) return 0;
  Update();
  return 1;
}

int CLegendX::OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) {
  if (!record || record->GetJoin() == 0) return 0;
  // The record is bound and filled before the states are formatted, because Format takes the text
  // from m_pIndirectText and not from the message.
  m_pIndirectText = record;
  SetSerial(text, length, a, b, c);
  int sum = OnIndirectTextJoin(record, text, length, a, 1, 0);
  sum += OnIndirectTextJoin(record, text, length, a, 0, 0);
  sum += OnIndirectTextJoin(record, text, length, a, 1, 1);
  sum += OnIndirectTextJoin(record, text, length, a, 0, 1);
  if (!sum) return 0;
  Update();
  return 1;
}

// A digital value of 0 means active and any other value means inactive. The flag in the data
// counts only while no digital record is bound.
bool CLegendX::IsActiveNow() const {
  if (m_pDigital) return m_pDigital->GetValue() == 0;
  return m_pData && m_pData->IsActive();
}

void CLegendX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CBorderXDraw drawer(m_pData, state, IsActiveNow() ? 1 : 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
  DrawDebugJoin(dib, drawer, 0, 0xFF0000);
}

void CLegendX::GetToolTipTextActiveStateInfo(HDC dc, char* buffer, int& width, int inactive) {
  UpdateToolTipText(dc, buffer, width,
                    qv::StrFormat("%s%s", "Active State: ", inactive ? "Inactive" : "Active").c_str());
}

// ---- buttons --------------------------------------------------------------------

int CButtonX::Build() {
  const int result = CLegendX::Build();
  // The legend's joins are built first. A successful touch join makes the button touchable and the
  // build a success; otherwise the legend's result stands.
  if (m_pPage->AddJoinTouch(this, static_cast<int>(m_pData->GetJoin()))) {
    m_touchable = 1;
    return 1;
  }
  return result;
}

// The graphic of a button state can follow an analog join of its own. That join is registered here
// too, but the record returned is the text's, since the caller keeps it as the scrolling text
// record.
CXJoinAnalog* CButtonX::AddScrollingTextJoin(CObjStateXData* state) {
  CXJoinAnalog* record = CLegendX::AddScrollingTextJoin(state);
  CObjGraphicStateXData* graphic = state ? state->GetGraphicState() : nullptr;
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  // When both use the same join number, the legend's call has already registered it.
  if (graphic && text && graphic->GetDGAnalogJoin() != text->GetScollingTextJoin())
    m_pPage->AddJoinAnalog(this, static_cast<int>(graphic->GetDGAnalogJoin()));
  return record;
}

void CButtonX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CButtonXDraw drawer(m_pData, state, IsActiveNow() ? 1 : 0);
  drawer.SetPosition(GetPosition(0));
  drawer.Draw(dib);
  DrawDebugJoin(dib, drawer, 0, 0xFF0000);
}

// The flip goes to the engine's current page and not to m_pPage, so a button on a subpage changes
// the page that is showing.
void CButtonX::FlipPage(const char* name) {
  CXEngine* engine = GetEngine();
  CPageX* current = engine ? engine->GetCurrentPageX() : nullptr;
  if (current) current->DoPageFlip(name);
}

void CButtonX::DoKeyClick() {
  if (CXEngine* engine = GetEngine()) engine->ApplyKeyClick(static_cast<int>(m_pData->GetJoin()));
}

// The page flip comes first, then the press is sent, then the key click. The click needs a join or
// a flip to go with it and can be suppressed by the data. Without a join there is nothing to send
// and the touch still reports 1.
int CButtonX::OnLButtonDown(int, int) {
  auto* data = dynamic_cast<CButtonXData*>(m_pData);
  if (!m_pData) return 0;
  const char* flip = data ? data->GetPageFlipName() : nullptr;
  const bool hasFlip = flip && *flip;
  if (hasFlip) FlipPage(flip);
  const DWORD join = m_pData->GetJoin();
  int result = 1;
  // Joins in the data are relative to the page: join 5 on a page with a digital offset of 100 is
  // sent as 105. The release adds the same offset, so press and release reach the same join.
  if (join) result = SendXDigital(static_cast<int>(join + m_pPage->GetDigitalOffset()), 1, 1);
  if (!(data && data->IsSuppressKeyClick()) && (join || hasFlip)) DoKeyClick();
  return result;
}

int CButtonX::OnLButtonUp(int, int) {
  if (!m_pData) return 0;
  const DWORD join = m_pData->GetJoin();
  // A button without a join had no press to send, so it has no release either.
  if (join == 0) return 1;
  return SendXDigital(static_cast<int>(join + m_pPage->GetDigitalOffset()), 0, 1);
}

void CButtonX::GetToolTipTextPageFlipInfo(HDC dc, char* buffer, int& width) {
  auto* data = dynamic_cast<CButtonXData*>(m_pData);
  const char* flip = data ? data->GetPageFlipName() : nullptr;
  if (flip && *flip) UpdateToolTipText(dc, buffer, width, qv::StrFormat("%s%s", "Page Flip: ", flip).c_str());
}

// ---- gauges -----------------------------------------------------------------------

int CGaugeX::Build() {
  // Two value records are bound here, one for each axis of a gauge that shows two values. Draw
  // treats a missing record as 0.
  m_pAnalog = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetJoin()));
  m_pSecond = m_pPage->AddJoinAnalog(this, static_cast<int>(SecondJoin()));
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  AddTextJoins();
  return 1;
}

// Visits the inactive states without highlight, and keeps the first scrolling and serial records
// found as the current ones.
void CGaugeX::AddTextJoins() {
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

DWORD CGaugeX::SecondJoin() const {
  auto* data = dynamic_cast<CGaugeXData*>(m_pData);
  return data ? data->GetSecondAnalogJoin() : 0;
}

int CGaugeX::IsSecondAnalogJoin(int join) { return join != 0 && SecondJoin() == static_cast<DWORD>(join); }

// The thickness is capped at 1u << 20, that is 1048576, so the cast from DWORD to int cannot turn
// a huge value negative.
int CGaugeX::GetIndicatorSize(CObjStateXData* state) {
  CIndicatorStateXData* i = Indicator(state);
  return i ? static_cast<int>(std::min<DWORD>(i->GetLineThickness(), 1u << 20)) : 0;
}

CResGraphicXData* CGaugeX::GetIndicatorRes(CObjStateXData* state) {
  auto* data = dynamic_cast<CGaugeXData*>(m_pData);
  auto* s = dynamic_cast<CGaugeStateXData*>(state);
  return data && s ? data->GetIndicatorGraphicRes(s) : nullptr;
}

// Gives the value span that levels are measured against. Without gauge data it is 65535 with a
// minimum of 32768; a maximum of 0 in the data becomes 100, so the range is not 0.
void CGaugeX::GetRange(unsigned& range, unsigned& minimum) {
  auto* data = dynamic_cast<CGaugeXData*>(m_pData);
  if (!data) {
    range = 65535;
    minimum = 32768;
    return;
  }
  range = data->GetMaxAnalogValue() ? data->GetMaxAnalogValue() : 100;
  minimum = data->GetMinAnalogValue();
}

int CGaugeX::Format(unsigned short) { return FormatStateTexts(); }

// Binds the record to each role its join number fits and tells whether anything changed. The
// second join is looked at only for type 1 with dim 1; other indicators follow the main join
// alone. The record must still hold its old value here, as the new one is compared with it.
int CGaugeX::MatchAnalogJoin(CXJoinAnalog* record, unsigned short value, int type, int dim) {
  if (!record || record->GetJoin() == 0) return 0;
  int count = 0;
  if (m_pData) {
    const bool dataJoin = static_cast<DWORD>(record->GetJoin()) == m_pData->GetJoin();
    if (type == 1 && dim == 1) {
      if (dataJoin) {
        m_pAnalog = record;
        count += record->GetValue() != value;
      } else if (IsSecondAnalogJoin(record->GetJoin())) {
        m_pSecond = record;
        count += record->GetValue() != value;
      }
    } else if (dataJoin) {
      m_pAnalog = record;
      count += record->GetValue() != value;
    }
  }
  count += OnStateJoin(record, value, 1);
  count += OnScrollingTextJoin(record, value, 1, 0);
  return count != 0 ? 1 : 0;
}

int CGaugeX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  CIndicatorStateXData* state = Indicator(GetCurrentMode());
  const int changed = MatchAnalogJoin(record, value, state ? state->GetType() : 0, state ? state->GetDim() : 0);
  // Stored after the comparison in MatchAnalogJoin and before Format, because FormatStateTexts
  // reads the scroll value back from the record.
  record->SetValue(value);
  if (!changed) return 0;
  Format(value);
  Update();
  return 1;
}

// Gives the frame's width as the space to keep free on each side. It applies when the state has no
// indicator graphic or one aligned to the inside; otherwise the indicator may use the full
// rectangle and the inset is 0.
unsigned CGaugeX::Inset(CObjStateXData* state) {
  CObjAppearStateXData* appear = state ? state->GetAppearState() : nullptr;
  if (!appear || appear->GetFrame() == 0) return 0;
  CIndicatorStateXData* i = Indicator(state);
  CObjGraphicStateXData* graphic = i ? i->GetIndicatorGraphicState() : nullptr;
  if (!graphic || graphic->IsIndicatorGraphicsInnerAlignment()) return appear->GetFrame();
  return 0;
}

void CGaugeX::CalcIndicator(unsigned a1, unsigned a2, unsigned& p1, unsigned& p2) {
  CObjStateXData* state = GetCurrentMode();
  unsigned range = 65535, minimum = 32768;
  GetRange(range, minimum);
  // Signed values arrive as 16-bit two's complement, and adding the minimum moves them onto the
  // unsigned range. With a minimum of 32768, 0 becomes 32768, and 65535, which is -1, becomes
  // 98303 % 65536 = 32767.
  if (state && state->IsSignedFeedback()) {
    a1 = (a1 + minimum) % 65536;
    a2 = (a2 + minimum) % 65536;
  }
  CGaugeXDraw::Levels(Indicator(state), m_pData ? m_pData->GetPosition() : RECT{0, 0, 0, 0}, Inset(state),
                      GetIndicatorSize(state), range, a1, a2, p1, p2);
}

// Looks for records of another object's join when this gauge on a subpage has none of its own. It
// goes through the current page's references to this subpage, finds the object with the same
// rectangle, and takes a record of that object's class and the wanted join number. What it finds
// stays in m_pAnalog or m_pSecond, so later draws can read it directly.
void CGaugeX::FindBorrowedJoins(int j1, int j2, unsigned& a1, unsigned& a2) {
  CXEngine* engine = GetEngine();
  if (!engine || !IsOnSubpage() || j1 == 0) return;
  CPageX* current = engine->GetCurrentPageX();
  CXJoinList* list = engine->GetAnalogJoinList();
  if (!current || !list) return;
  CObjStateXData* state = GetCurrentMode();
  CIndicatorStateXData* ind = Indicator(state);
  const int type = ind ? ind->GetType() : 0, dim = ind ? ind->GetDim() : 0;
  const bool twoAxis = dim == 1 && (type == 1 || (GetClassId() == 17 && type == 2));
  const RECT own = m_pData->GetPosition();
  // The override is changed for the search and has to be put back at the end, or the gauge would
  // go on drawing at the image's position.
  const RECT saved = GetPositionOverride();
  if (state && state->GetTranslucentLevel() && ind && ind->GetIndicatorGraphicState())
    SetPositionOverride(ind->GetIndicatorGraphicState()->GetImagePosition());
  // Scans from the first index FindJoin gives and stops at the first record with another number,
  // so it relies on equal join numbers lying next to each other in the list. A negative start
  // skips the scan and leaves the value as it was.
  auto borrow = [&](int number, DWORD kind, CXJoinAnalog*& into, unsigned& value) {
    const int start = CXEngine::FindJoin(number, list->GetArray(), list->GetCount());
    for (int i = start; i >= 0 && i < list->GetCount(); ++i) {
      auto* r = static_cast<CXJoinAnalog*>(list->GetAt(i));
      if (!r || r->GetJoin() != number) break;
      if (r->GetObjX() && r->GetObjX()->GetClassId() == kind) {
        into = r;
        value = r->GetValue();
        return;
      }
    }
  };
  for (int i = 0; i < current->GetSubpageRefCount(); ++i) {
    CSubpageX* ref = current->GetSubpageRef(i);
    if (ref->GetPageXRef() != m_pPage) continue;
    CObjX* match = nullptr;
    for (CObjX* o = m_pPage->GetHeadObj(); o && !match; o = o->m_pNext) {
      const RECT p = o->GetCurrentPosition();
      // All four edges must agree; an object that merely overlaps is no match.
      if (p.left == own.left && p.top == own.top && p.right == own.right && p.bottom == own.bottom) match = o;
    }
    if (!match) continue;
    if (static_cast<DWORD>(j1) == m_pData->GetJoin()) borrow(j1, match->GetClassId(), m_pAnalog, a1);
    if (twoAxis && j2) borrow(j2, match->GetClassId(), m_pSecond, a2);
  }
  SetPositionOverride(saved);
}

void CGaugeX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  unsigned a1 = m_pAnalog ? m_pAnalog->GetValue() : 0;
  unsigned a2 = m_pSecond ? m_pSecond->GetValue() : 0;
  const DWORD kind = GetClassId();
  if (kind == 17 || kind == 18) {
    const DWORD join = m_pData->GetJoin();
    // A join of 0 stays 0 instead of becoming the bare page offset, which would look like a real
    // join number.
    const long long j1 = join ? static_cast<long long>(join) + m_pPage->GetAnalogOffset() : 0;
    const long long j2 = SecondJoin();
    if ((j1 >= 1 && !m_pAnalog) || (j2 >= 1 && !m_pSecond))
      FindBorrowedJoins(static_cast<int>(j1), static_cast<int>(j2), a1, a2);
  }
  unsigned p1 = 0, p2 = 0;
  // Runs after the borrowing, since a1 and a2 may have been replaced by the values of borrowed
  // records.
  CalcIndicator(a1, a2, p1, p2);
  CGaugeXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(GetPosition(0));
  drawer.SetData(p1, p2);
  drawer.Draw(dib);
  DrawDebugJoin(dib, drawer, 1, 0x0000FF);
}

void CGaugeX::GetToolTipTextAnalogJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) {
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Second Analog Join: ", static_cast<int>(GetAdjustedJoin(SecondJoin(), 1, reference)))
          .c_str());
}

// ---- sliders ------------------------------------------------------------------------

DWORD CSliderX::SecondJoin() const {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  return data ? data->GetSecondAnalogJoin() : 0;
}

// Follows the gauge's rule on the slider's own data type: 65535 and 32768 without data, and 100 in
// place of a maximum of 0.
void CSliderX::GetRange(unsigned& range, unsigned& minimum) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  if (!data) {
    range = 65535;
    minimum = 32768;
    return;
  }
  range = data->GetMaxAnalogValue() ? data->GetMaxAnalogValue() : 100;
  minimum = data->GetMinAnalogValue();
}

int CSliderX::IsSecondAnalogJoin(int join) { return join != 0 && SecondJoin() == static_cast<DWORD>(join); }

CResGraphicXData* CSliderX::GetIndicatorRes(CObjStateXData* state) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  auto* s = dynamic_cast<CSliderStateXData*>(state);
  return data && s ? data->GetIndicatorGraphicRes(s) : nullptr;
}

int CSliderX::Build() {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  m_pAnalog = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetJoin()));
  m_pSecond = m_pPage->AddJoinAnalog(this, static_cast<int>(SecondJoin()));
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  const DWORD digital = data ? data->GetDigitalJoin() : 0;
  // The digital join takes the touches when there is one, and the main join stands in otherwise.
  // With neither, the slider only displays and the build still succeeds.
  const DWORD touch = digital ? digital : m_pData->GetJoin();
  if (touch == 0) {
    AddTextJoins();
    return 1;
  }
  CXJoinDigital* record = m_pPage->AddJoinTouch(this, static_cast<int>(touch));
  if (record) m_touchable = 1;
  // The text joins are added even when the touch join failed, though the build then reports 0.
  AddTextJoins();
  return record ? 1 : 0;
}

// Shows the active side while the slider is being adjusted and the inactive side otherwise.
// Calling it has an effect: once the slider is not the page's highlighted object, adjust mode is
// switched off.
CObjStateXData* CSliderX::GetCurrentMode() {
  const bool highlighted = m_pPage && m_pPage->GetHighlightedObj() == this;
  if (!highlighted) m_adjustMode = 0;
  return CObjX::GetCurrentMode(m_adjustMode == 0 ? 1 : 0, highlighted ? 1 : 0);
}

// Gives 0 when there is no digital join, which the touch handlers use as their result unless an
// analog value is sent afterwards.
int CSliderX::SendDigitalJoin(int value) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  if (!data || data->GetDigitalJoin() == 0) return 0;
  return SendXDigital(static_cast<int>(data->GetDigitalJoin() + m_pPage->GetDigitalOffset()), value, 1);
}

void CSliderX::SetAdjustMode(int on) {
  m_adjustMode = on;
  SendDigitalJoin(on);
}

void CSliderX::StepValue(int delta) {
  long long value = 0;
  if (m_pAnalog) {
    // The sum is made in a wider type so that leaving the 16-bit range is seen and not wrapped. A
    // step past either end is dropped, not clamped: 65530 plus 10 is 65540, so nothing is sent.
    value = static_cast<long long>(m_pAnalog->GetValue()) + delta;
    if (value > 65535 || value < 0) return;
  }
  if (m_pData && m_pData->GetJoin())
    SendXAnalog(static_cast<int>(m_pData->GetJoin() + m_pPage->GetAnalogOffset()), static_cast<unsigned short>(value));
}

bool CSliderX::IsTwoAxis() {
  CIndicatorStateXData* s = Indicator(GetCurrentMode());
  return s && s->GetDim() == 1 && (s->GetType() == 1 || s->GetType() == 2);
}

// Turns a touch point into the analog value or values to send, and gives false when the point maps
// to nothing. Across a width of 100 without inset and with a maximum of 65535, a touch 50 from the
// left gives 3276750 / 100 rounded up, which is 32768. Vertical values grow from the bottom upward
// unless the polarity reverses them.
bool CSliderX::CalcTouchValues(int x, int y, unsigned short& a, unsigned short& b) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  if (!data) return false;
  CObjStateXData* state = GetCurrentMode();
  CIndicatorStateXData* ind = Indicator(state);
  const RECT pos = data->GetPosition();
  const long long inset = Inset(state);
  const long long W = static_cast<long long>(pos.right) - pos.left - 2 * inset;
  const long long H = static_cast<long long>(pos.bottom) - pos.top - 2 * inset;
  const unsigned long long max = data->GetMaxAnalogValue();
  const long long L = pos.left, T = pos.top, R = pos.right, B = pos.bottom;
  // A touch outside the inside area counts as one on its edge. The upper bound is raised to at
  // least the lower one because std::clamp requires that order, which a wide inset could break.
  auto clampX = [&](long long v) { return std::clamp<long long>(v, L + inset, std::max(L + inset, R - inset)); };
  auto clampY = [&](long long v) { return std::clamp<long long>(v, T + inset, std::max(T + inset, B - inset)); };
  // An inside without width or height maps no point.
  auto horizontal = [&]() -> bool {
    if (W <= 0) return false;
    a = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(clampX(x) - inset - L) * max, W));
    return true;
  };
  auto vertical = [&]() -> bool {
    if (H <= 0) return false;
    a = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(B - inset - clampY(y)) * max, H));
    return true;
  };
  bool mapped = false;
  const int type = ind ? ind->GetType() : 0, dim = ind ? ind->GetDim() : 0;
  // Types other than 0 choose the axis from the indicator: dim 1 uses both, dim 0 follows the line
  // direction, and other values of dim map nothing.
  if (type != 0) {
    if (dim == 1) {
      if (W <= 0 || H <= 0) return false;
      a = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(clampX(x) - inset - L) * max, W));
      b = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(B - inset - clampY(y)) * max, H));
      mapped = true;
    } else if (dim == 0) {
      mapped = ind->GetLineDirection() ? horizontal() : vertical();
    }
  } else {
    // Here the shape decides the axis, and a square counts as vertical. Polarity 1 measures from
    // the opposite end: from the top when vertical, from the right when horizontal.
    const bool isVertical = W <= H;
    const int polarity = ind ? ind->GetPolarity() : 0;
    if (polarity == 1) {
      if (isVertical) {
        if (H <= 0) return false;
        a = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(clampY(y) - T - inset) * max, H));
        mapped = true;
      } else {
        if (W <= 0) return false;
        a = static_cast<unsigned short>(CeilDiv(static_cast<unsigned long long>(R - inset - clampX(x)) * max, W));
        mapped = true;
      }
    } else if (polarity == 0) {
      mapped = isVertical ? vertical() : horizontal();
    }
  }
  // Undoes the shift CalcIndicator makes for signed feedback, with 16-bit wrapping. With a minimum
  // of 32768, a touch value of 32768 is sent as 0 and 0 is sent as 32768, which is -32768 when
  // read as signed.
  if (mapped && data->IsSignedTouch()) {
    a = static_cast<unsigned short>(a - data->GetMinAnalogValue());
    b = static_cast<unsigned short>(b - data->GetMinAnalogValue());
  }
  return mapped;
}

int CSliderX::OnLButtonDown(int x, int y) {
  if (!m_pData) return 0;
  // The digital press goes out before any value, and also when the slider has no analog join or
  // the point maps to nothing.
  int result = SendDigitalJoin(1);
  if (m_pData->GetJoin() == 0) return result;
  unsigned short a = 0, b = 0;
  if (!CalcTouchValues(x, y, a, b)) return result;
  const unsigned long offset = m_pPage->GetAnalogOffset();
  result = SendXAnalog(static_cast<int>(m_pData->GetJoin() + offset), a);
  if (IsTwoAxis() && b != 0) result = SendXAnalog(static_cast<int>(SecondJoin() + offset), b);
  return result;
}

int CSliderX::OnLButtonMove(int x, int y) {
  if (!m_pData || m_pData->GetJoin() == 0) return 0;
  unsigned short a = 0, b = 0;
  if (!CalcTouchValues(x, y, a, b)) return 1;
  // Moves that land on the same pair of values send nothing, so dragging within one step does not
  // flood the join.
  if (a == m_lastFirst && b == m_lastSecond) return 1;
  m_lastFirst = a;
  m_lastSecond = b;
  const unsigned long offset = m_pPage->GetAnalogOffset();
  int result = SendXAnalog(static_cast<int>(m_pData->GetJoin() + offset), a);
  if (IsTwoAxis() && b != 0) result = SendXAnalog(static_cast<int>(SecondJoin() + offset), b);
  return result;
}

int CSliderX::OnLButtonUp(int, int) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  if (!data) return 0;
  int result = SendDigitalJoin(0);
  if (!data->IsSpringReturn() || data->GetJoin() == 0) return result;
  // A spring return goes back to the minimum. With signed touch the minimum itself is sent as 0,
  // matching the subtraction in CalcTouchValues.
  const unsigned short v = data->IsSignedTouch() ? 0 : data->GetMinAnalogValue();
  const unsigned long offset = m_pPage->GetAnalogOffset();
  result = SendXAnalog(static_cast<int>(data->GetJoin() + offset), v);
  // Both axes spring back, so a two-axis slider does not keep its last second value.
  if (IsTwoAxis()) SendXAnalog(static_cast<int>(SecondJoin() + offset), v);
  return result;
}

void CSliderX::GetToolTipTextDigitalJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) {
  auto* data = dynamic_cast<CSliderXData*>(m_pData);
  const DWORD join = data ? data->GetDigitalJoin() : 0;
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Digital Join: ", static_cast<int>(GetAdjustedJoin(join, 0, reference))).c_str());
}

void CSliderX::GetToolTipTextAnalogJoinInfo(HDC dc, char* buffer, int& width, CObjX* reference) {
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Second Analog Join: ", static_cast<int>(GetAdjustedJoin(SecondJoin(), 1, reference)))
          .c_str());
}
