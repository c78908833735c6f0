/*
 * Wraps a device context handle with an ownership flag that decides whether the destructor and
 * CreateCompatibleDC delete the handle held.
 */
#include "qvgdi/cdc.h"

CDC::~CDC() {
  if (m_owned && m_hDC) ::DeleteDC(m_hDC);
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  // Ownership passes to the caller, who must delete a context that was owned; the destructor then
  // finds nothing to delete.
  m_owned = false;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* other) {
  if (m_owned && m_hDC) ::DeleteDC(m_hDC);
  m_hDC = ::CreateCompatibleDC(other ? other->m_hDC : nullptr);
  m_owned = m_hDC != nullptr;
  return m_hDC ? TRUE : FALSE;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(m_hDC, &r, brush);
  ::DeleteObject(brush);
}

CSize CDC::GetTextExtent(const CString& text) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text.GetString(), text.GetLength(), &size);
  return CSize(size);
}
