// CAnimatedObject: the animation object, as far as its property states and
// the page's resource count use it (frame names, image values and the
// image-file test). The object's own record and behaviour are the object
// class's.
#pragma once

#include "qvmodel/drawrect.h"

class CAnimatedObject : public CDrawRect {
  DECLARE_DYNAMIC(CAnimatedObject)
 public:
  CAnimatedObject() = default;
  explicit CAnimatedObject(const CRect& rect) : CDrawRect(rect) {}
  int GetClassID() const override { return 25; }

  // The first frame's name (empty without frames) and every frame's name.
  CString GetFirstFrameName() const { return m_frameNames.IsEmpty() ? CString() : m_frameNames[0]; }
  const CStringArray& GetFrameNames() const { return m_frameNames; }
  CStringArray& GetFrameNames() { return m_frameNames; }
  // TRUE when a frame's image file has that file name (compared without case).
  virtual BOOL UsesImageFile(const CString& fileName) const;

  int GetGraphicsMode() const { return m_nGraphicsMode; }
  void SetGraphicsMode(int v) { m_nGraphicsMode = v; }
  BOOL IsDither() const { return m_bDither; }
  void SetDither(BOOL v) { m_bDither = v; }
  int GetDitherStyle() const { return m_nDitherStyle; }
  void SetDitherStyle(int v) { m_nDitherStyle = v; }
  BOOL IsCompressed() const { return m_bCompressed; }
  void SetCompressed(BOOL v) { m_bCompressed = v; }
  int GetTranslucency() const { return m_nTranslucency; }
  void SetTranslucency(int v) { m_nTranslucency = v; }
  virtual void Set16BitsGraphic(int on) { m_b16Bit = on; }
  virtual int Is16BitsGraphic() const { return m_b16Bit; }

 private:
  CStringArray m_frameNames;
  int m_nGraphicsMode = 2;
  BOOL m_bDither = FALSE;
  int m_nDitherStyle = 0;
  BOOL m_bCompressed = FALSE;
  int m_nTranslucency = 0;
  int m_b16Bit = 0;
};
