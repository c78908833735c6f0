#include "qvgdi/memdc.h"

CMemDC::CMemDC(CDC* target) : m_pDC(target) {
  if (!target || !target->GetSafeHdc()) return;
  if (target->IsPrinting()) {
    // A printer's page is drawn on directly.
    m_bPrinting = TRUE;
    Attach(target->GetSafeHdc());
    return;
  }
  RECT box{0, 0, 0, 0};
  ::GetClipBox(target->GetSafeHdc(), &box);
  m_rect = CRect(box);
  if (m_rect.Width() <= 0 || m_rect.Height() <= 0 || !CreateCompatibleDC(target)) {
    // Nothing to paint off screen: the target is painted on directly.
    Attach(target->GetSafeHdc());
    return;
  }
  m_bitmap = ::CreateCompatibleBitmap(target->GetSafeHdc(), m_rect.Width(), m_rect.Height());
  if (!m_bitmap) {
    ::DeleteDC(Detach());
    Attach(target->GetSafeHdc());
    return;
  }
  m_oldBitmap = SelectObject(m_bitmap);
  m_bMemDC = TRUE;
  // The clip box's corner is the bitmap's first pixel.
  ::SetViewportOrgEx(GetSafeHdc(), -m_rect.left, -m_rect.top, nullptr);
  FillSolidRect(m_rect, ::GetBkColor(target->GetSafeHdc()));
}

CMemDC::~CMemDC() {
  if (m_bMemDC) {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    SelectObject(m_oldBitmap);
    ::DeleteObject(m_bitmap);
    return;
  }
  // The borrowed context stays the target's.
  if (m_pDC && GetSafeHdc() == m_pDC->GetSafeHdc()) Detach();
}
