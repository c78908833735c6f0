/*
 * Runs the blend, dissolve and fly effects, with a shared base for the bitmap and speed scaling.
 * An effect is set up first, with its target or direction and its speed, and Run then loops to the
 * end, calling DoRepaint after each step. Dissolve passes its state to the painting through the
 * atomic m_level, fly through m_current and SetRect. A failed repaint inside the loop ends Run
 * with 0.
 */
#include "velkorengine/effects.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

#include "velkorengine/subpagex.h"

namespace {
// -1 leaves the decision to the measured speed, 0 forces fast and 1 forces slow.
std::atomic<int> g_forcedSlow{-1};
}

CEffect::~CEffect() {
  if (m_bitmap) DeleteObject(m_bitmap);
}

int CEffect::Create(HDC dc, int width, int height) {
  if (!dc || width <= 0 || height <= 0) return 0;
  m_width = width;
  m_height = height;
  m_info.reset(new BYTE[44]());
  // The negative height makes the bitmap top-down, so m_bits starts at the top row.
  const BITMAPINFOHEADER h = qv::gdi::Rgb24Info(width, -height).bmiHeader;
  std::memcpy(m_info.get(), &h, sizeof h);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(m_info.get()), DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<BYTE*>(bits);
  return m_bitmap ? 1 : 0;
}

int CEffect::Run(HWND, HDC) { return 0; }

// Maps 0 to 100 percent to 1 to 255: 50 gives 127.5 + 1, cut to 128, and 100 gives 256, capped to
// 255.
BYTE CEffect::LevelOf(unsigned percent) {
  const float p = static_cast<float>(std::min(percent, 100u));
  const int level = static_cast<int>(p * 2.55f + 1.0f);
  return static_cast<BYTE>(std::min(level, 255));
}

unsigned CEffect::PercentOf(BYTE level) { return static_cast<unsigned>(static_cast<float>(level) / 2.55f + 1.0f); }

bool CEffect::IsSlowProcessor() {
  const int forced = g_forcedSlow.load();
  if (forced >= 0) return forced != 0;
  // The processor's rated speed in kHz; a machine that does not tell
  // counts as fast.
  std::ifstream f("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long long khz = 0;
  if (!(f >> khz) || khz <= 0) return false;
  return khz < 1000 * 1000;
}

void CEffect::ForceSlowProcessor(int slow) { g_forcedSlow.store(slow < 0 ? -1 : (slow ? 1 : 0)); }

// Returns 1 to 10, with 0 standing for the default of 5. A slow processor gets larger steps and so
// fewer repaints: 5 becomes 7.
int CEffect::AdjustSpeed(int speed) {
  if (speed == 0) speed = 5;
  if (speed > 10) speed = 10;
  if (speed < 0) speed = 1;
  if (IsSlowProcessor()) speed = (speed + 10) / 2;
  return speed;
}

// ---- translucency ----------------------------------------------------------------

void CTranslucent::Blend(BYTE* out, const BYTE* first, const BYTE* second, std::size_t count, BYTE level) {
  // The weights add up to 255 and the shift divides by 256, so the sum cannot overflow a byte.
  const unsigned a = level, b = 255u - level;
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<BYTE>(((second[i] * b) >> 8) + ((first[i] * a) >> 8));
}

int CTranslucent::Run(HWND, HDC) {
  if (!m_bits || !m_first || !m_second) return 0;
  Blend(m_bits, m_first, m_second, static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3,
        m_level.load());
  return 1;
}

// ---- dissolve -------------------------------------------------------------------------

void CDissolve::SetTarget(const RECT& area, unsigned percent) {
  m_area = area;
  m_target = LevelOf(std::min(percent, 100u));
}

void CDissolve::SetSpeed(int speed) {
  // Speed 5 gives 5 * 5 * 2.55 + 1, cut to a step of 64; speed 10 gives 128, which still fits a
  // byte.
  const int s = AdjustSpeed(speed);
  m_step = static_cast<BYTE>(static_cast<int>(static_cast<float>(s) * 5.0f * 2.55f + 1.0f));
}

int CDissolve::Run(HWND, HDC) {
  BYTE level = 255;
  m_level.store(level);
  for (;;) {
    level = static_cast<BYTE>(level - m_step);
    const bool reached = m_target < 255 && level <= m_target;
    // Below one step the next subtraction would wrap around, so the loop ends here. A level still
    // at 255 means a step of 0, which would never end. With step 64 and target 128 the levels are
    // 191 and then 127, which counts as reached and is set to 128.
    if (level < m_step || level == 255) {
      if (!reached) {
        m_level.store(0);
        DoRepaint(m_area);
        return 1;
      }
      break;
    }
    if (reached) break;
    m_level.store(level);
    if (!DoRepaint(m_area)) return 0;
  }
  m_level.store(m_target);
  DoRepaint(m_area);
  return 1;
}

// ---- fly ----------------------------------------------------------------------------------

void CFly::SetDirection(int direction, int speed) {
  m_direction = direction;
  m_step = AdjustSpeed(speed) * 10;
}

int CFly::SetRect(HWND, const RECT&) { return 1; }

int CFly::Run(HWND window, HDC) {
  if (m_direction < 3 || m_direction > 6 || m_step <= 0) return 0;
  RECT r = m_current;
  RECT area{};
  for (;;) {
    const RECT old = r;
    // The repaint area spans the old and the new place, so the strip left behind is painted too.
    area = old;
    switch (m_direction) {
      case 3:
        r.left += m_step;
        r.right += m_step;
        area.right = r.right;
        break;
      case 4:
        r.top += m_step;
        r.bottom += m_step;
        area.bottom = r.bottom;
        break;
      case 5:
        r.left -= m_step;
        r.right -= m_step;
        area.left = r.left;
        break;
      default:
        r.top -= m_step;
        r.bottom -= m_step;
        area.top = r.top;
        break;
    }
    m_current = r;
    if (!SetRect(window, r)) return 0;
    if (!DoRepaint(area)) return 0;
    bool arrived = false;
    switch (m_direction) {
      // Stops within one step of the end, and the rest is done in one move below. From 0 to 120
      // with step 50 the loop ends at 100.
      case 3: arrived = r.left >= m_end.left - m_step; break;
      case 4: arrived = r.top >= m_end.top - m_step; break;
      case 5: arrived = r.right <= m_end.right + m_step; break;
      default: arrived = r.bottom <= m_end.bottom + m_step; break;
    }
    if (arrived) break;
  }
  if (r.left == m_end.left && r.top == m_end.top && r.right == m_end.right && r.bottom == m_end.bottom) return 1;
  if (!SetRect(window, m_end)) return 0;
  m_current = m_end;
  switch (m_direction) {
    case 3: area.right = m_end.right; break;
    case 4: area.bottom = m_end.bottom; break;
    case 5: area.left = m_end.left; break;
    default: area.top = m_end.top; break;
  }
  DoRepaint(area);
  return 1;
}

// A result of 0 makes Run stop before it repaints, so a missing reference or callback ends the
// flight at its first step.
int CFlySubpageX::SetRect(HWND, const RECT& rect) {
  if (!m_pReference || !m_setRect) return 0;
  return m_setRect(rect);
}
