// Transitions: the show effect of a subpage reference (a dissolve or a
// fly-in from one of the four sides) and the translucent drawing of message
// popups.
//
// An effect runs on a thread of its own and steps towards its end; each
// step asks for its area to be repainted through the repaint function it
// was given, which runs the repaint on the UI thread, waits until it is
// painted and then waits one frame of the process clock (so tests step
// effects in virtual time). The effect thread itself draws nothing.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"

class CSubpageX;

class CEffect {
 public:
  // Asks for an area to be repainted; false when the effect is to stop.
  using Repaint = std::function<bool(const RECT& area)>;

  CEffect() = default;
  virtual ~CEffect();
  CEffect(const CEffect&) = delete;
  CEffect& operator=(const CEffect&) = delete;

  // Makes the 24-bit top-down drawing buffer; 0 without a context or with
  // an empty size.
  virtual int Create(HDC dc, int width, int height);
  virtual int Run(HWND window, HDC dc);
  void SetRepaint(Repaint repaint) { m_repaint = std::move(repaint); }

  BYTE* GetBits() const { return m_bits; }
  HBITMAP GetBitmap() const { return m_bitmap; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

  // Levels and percentages (single precision, truncating).
  static BYTE LevelOf(unsigned percent);
  static unsigned PercentOf(BYTE level);
  // The speed of a show effect: 0 is 5, above 10 is 10, and on a slow
  // processor (speed + 10) / 2.
  static int AdjustSpeed(int speed);
  // Whether the processor counts as slow (below 1000 MHz; fast when it
  // cannot be told). A test may force the answer (-1 restores).
  static bool IsSlowProcessor();
  static void ForceSlowProcessor(int slow);

 protected:
  bool DoRepaint(const RECT& area) { return m_repaint ? m_repaint(area) : true; }

  HBITMAP m_bitmap = nullptr;
  BYTE* m_bits = nullptr;
  std::unique_ptr<BYTE[]> m_info;
  int m_width = 0;
  int m_height = 0;
  Repaint m_repaint;
};

// Blends two pixel buffers of the bitmap's size into the bitmap: the level
// (0 to 255) weighs the first source.
class CTranslucent : public CEffect {
 public:
  void SetLevel(unsigned percent) { m_level.store(LevelOf(percent)); }
  unsigned GetPercent() const { return PercentOf(m_level.load()); }
  BYTE GetLevel() const { return m_level.load(); }
  void SetSources(const BYTE* first, const BYTE* second) {
    m_first = first;
    m_second = second;
  }
  int Run(HWND window, HDC dc) override;
  // out = second * (255 - level) / 256 + first * level / 256, per byte.
  static void Blend(BYTE* out, const BYTE* first, const BYTE* second, std::size_t count, BYTE level);

 protected:
  std::atomic<BYTE> m_level{0};
  const BYTE* m_first = nullptr;
  const BYTE* m_second = nullptr;
};

// Steps the level down from 255 to a target while the area repaints.
class CDissolve : public CTranslucent {
 public:
  void SetTarget(const RECT& area, unsigned percent);
  void SetSpeed(int speed);
  BYTE GetStep() const { return m_step; }
  BYTE GetTarget() const { return m_target; }
  int Run(HWND window, HDC dc = nullptr) override;

 private:
  BYTE m_step = 0;
  BYTE m_target = 0;
  RECT m_area{0, 0, 0, 0};
};

// Moves a rectangle towards its end while the window repaints.
class CFly : public CEffect {
 public:
  void SetDirection(int direction, int speed);
  void SetStart(const RECT& r) { m_current = r; }
  void SetEnd(const RECT& r) { m_end = r; }
  int GetStep() const { return m_step; }
  int Run(HWND window, HDC dc = nullptr) override;
  virtual int SetRect(HWND window, const RECT& rect);

 protected:
  int m_direction = 0;
  int m_step = 0;
  RECT m_current{0, 0, 0, 0};
  RECT m_end{0, 0, 0, 0};
};

// A fly that moves a subpage reference (through its position override,
// on the UI thread); it stops when the reference leaves its effect.
class CFlySubpageX : public CFly {
 public:
  // setRect runs the move on the UI thread and gives its result.
  CFlySubpageX(CSubpageX* reference, std::function<int(const RECT&)> setRect)
      : m_pReference(reference), m_setRect(std::move(setRect)) {}
  int SetRect(HWND window, const RECT& rect) override;

 private:
  CSubpageX* m_pReference;
  std::function<int(const RECT&)> m_setRect;
};
