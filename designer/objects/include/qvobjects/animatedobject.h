// CAnimatedObject: the animation object, as far as its property states and
// the page's resource count use it (frame names, image values and the
// image-file test). The object's own record and behaviour are the object
// class's.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CAnimatedObject : public CDrawRect, public CAnimationObjectValues, public CImageFileUser {
  DECLARE_DYNAMIC(CAnimatedObject)
 public:
  CAnimatedObject() = default;
  explicit CAnimatedObject(const CRect& rect) : CDrawRect(rect) {}
  int GetClassID() const override { return 25; }

  // The first frame's name (empty without frames) and every frame's name.
  CString GetFirstFrameName() const override { return m_frameNames.IsEmpty() ? CString() : m_frameNames[0]; }
  const CStringArray& GetFrameNames() const override { return m_frameNames; }
  CStringArray& GetFrameNames() { return m_frameNames; }
  // TRUE when a frame's image file has that file name (compared without case).
  BOOL UsesImageFile(const CString& fileName) const override;

  int GetGraphicsMode() const override { return m_nGraphicsMode; }
  void SetGraphicsMode(int v) override { m_nGraphicsMode = v; }
  BOOL IsDither() const override { return m_bDither; }
  void SetDither(BOOL v) override { m_bDither = v; }
  int GetDitherStyle() const override { return m_nDitherStyle; }
  void SetDitherStyle(int v) override { m_nDitherStyle = v; }
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL v) override { m_bCompressed = v; }
  int GetTranslucency() const override { return m_nTranslucency; }
  void SetTranslucency(int v) override { m_nTranslucency = v; }
  void Set16BitsGraphic(int on) override { m_b16Bit = on; }
  int Is16BitsGraphic() const override { return m_b16Bit; }

 private:
  CStringArray m_frameNames;
  int m_nGraphicsMode = 2;
  BOOL m_bDither = FALSE;
  int m_nDitherStyle = 0;
  BOOL m_bCompressed = FALSE;
  int m_nTranslucency = 0;
  int m_b16Bit = 0;
};
