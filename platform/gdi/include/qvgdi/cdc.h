// CDC: the device context that page objects draw on, a thin holder of the
// raster's context handle (it neither makes nor frees the context).
#pragma once

#include "qvcore/handles.h"

class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  virtual ~CDC() = default;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: implicit like the class library's

  HDC m_hDC = nullptr;
};
