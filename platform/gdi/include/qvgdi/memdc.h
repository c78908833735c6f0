// CMemDC: a device context that paints into an off-screen bitmap the size
// of the target's clip box and copies it onto the target when it goes, so
// that a control paints without flicker. Between construction and
// destruction it is used as the target would be: the same logical
// coordinates reach the same places, and what lies outside the clip box
// is never touched.
//
// On a printing target it paints straight onto the target instead (it
// borrows the target's context and gives it back untouched).
#pragma once

#include "qvgdi/cdc.h"

class CMemDC : public CDC {
 public:
  explicit CMemDC(CDC* target);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // TRUE while the painting goes to the off-screen bitmap.
  BOOL IsOffScreen() const { return m_bMemDC; }
  // The area painted: the target's clip box, in its logical coordinates.
  const CRect& GetRect() const { return m_rect; }

 private:
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  CDC* m_pDC = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
