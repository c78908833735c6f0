// CDC: a device context as the design program's drawing code holds it. It
// wraps a context of the raster layer (it does not own it unless made by
// CreateCompatibleDC) and forwards to the layer's functions.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"

class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  ~CDC();

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: implicit like the class library's
  void Attach(HDC dc) { m_hDC = dc; }
  HDC Detach();
  // A memory context of its own (deleted with this object).
  BOOL CreateCompatibleDC(CDC* other);

  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  HGDIOBJ SelectStockObject(int which) { return ::SelectObject(m_hDC, ::GetStockObject(which)); }

  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return ::Arc(m_hDC, l, t, r, b, xs, ys, xe, ye);
  }
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  void FillRect(const RECT& r, HBRUSH brush) { ::FillRect(m_hDC, &r, brush); }
  void FillSolidRect(const RECT& r, COLORREF colour);
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int DrawText(const CString& text, RECT* rect, UINT format) {
    return ::DrawTextA(m_hDC, text.GetString(), text.GetLength(), rect, format);
  }
  BOOL TextOut(int x, int y, const CString& text) {
    return ::TextOutA(m_hDC, x, y, text.GetString(), text.GetLength());
  }
  CSize GetTextExtent(const CString& text) const;
  BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

  // The context prints (a printer's page, not a screen): drawing through a
  // memory context would gain nothing there.
  BOOL IsPrinting() const { return m_bPrinting; }
  BOOL m_bPrinting = FALSE;

 private:
  HDC m_hDC = nullptr;
  bool m_owned = false;
};
