// A page object for the document tests whose record can be made to fail,
// to stand for a stream that breaks off in the middle of a save.
#pragma once

#include "qvmodel/drawrect.h"

class CFailingObject : public CDrawRect {
  DECLARE_SERIAL(CFailingObject)
 public:
  CFailingObject() = default;
  explicit CFailingObject(const CRect& rect) : CDrawRect(rect) {}
  // The current field list (the legacy one for documents below 2200),
  // failing while s_failWriting is set.
  void Serialize(CArchive& ar) override;
  // While set, writing the record fails as a full disk would.
  static bool s_failWriting;
};
