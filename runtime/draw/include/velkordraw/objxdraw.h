// The object drawer and the image drawer: the body of one page object in
// one state (shadow or extrusion, frame, face) and its state image.
#pragma once

#include <vector>

#include "qvgdi/gdi.h"
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/shading.h"

namespace velkordraw::rings {
class Recorder;
}

class CObjXDraw {
 public:
  // All fields zero (the kind drawers that need no appearance use this and
  // then set the two pointers).
  CObjXDraw();
  // Copies the colours and styles of the state's appearance and text parts
  // when both pointers are set; a missing part leaves its fields zero.
  CObjXDraw(CObjXData* object, CObjStateXData* state, int pressed);
  virtual ~CObjXDraw();
  CObjXDraw(const CObjXDraw&) = delete;
  CObjXDraw& operator=(const CObjXDraw&) = delete;

  // Takes the drawing lock and draws the body; 0 when nothing was drawn or
  // the drawing failed.
  virtual int Draw(CDibDC* surface);
  int DoDraw(CDibDC* surface);
  // Coordinates beyond +-2^24 are held there: no surface reaches them, and
  // the arithmetic of the drawings stays within range.
  void SetPosition(RECT position) { m_position = SafeRect(position); }
  static RECT SafeRect(RECT r);
  static POINT SafePoint(POINT p);
  RECT GetPosition() const { return m_position; }
  // The engine's debug overlay: the join number at the object's bottom right.
  void DrawJoinNumber(CDibDC* surface, int join, COLORREF colour, int bold);

  static void Destroy() {}
  static void DestroyShaded() {}
  static void DestroyShadedEx() {}
  static void SetAppHWND(HWND) {}

  // Shapes of GetShape.
  enum { kRectangle = 0, kEllipse = 1, kRoundEnds = 2, kRoundRect = 3 };

 protected:
  int GetWidth() const { return m_position.right - m_position.left; }
  int GetHeight() const { return m_position.bottom - m_position.top; }
  RECT FaceRect() const;
  BYTE Shape() const { return m_pObjXData ? m_pObjXData->GetShape() : 0; }
  // The object data and state as the constructors set them.
  void SetData(CObjXData* object, CObjStateXData* state) {
    if (!m_pObjXData) m_pObjXData = object;
    if (!m_pStateXData) m_pStateXData = state;
  }

  void Draw2D(CDibDC* surface);
  void Draw3D(CDibDC* surface);
  void DrawShaded(CDibDC* surface);
  void DrawFrame(CDibDC* surface);
  void DrawShadow(CDibDC* surface);
  void DrawExtruded(CDibDC* surface);
  void DrawExtruded(CDibDC* surface, HPEN pen);

  CObjXData* m_pObjXData = nullptr;
  CObjStateXData* m_pStateXData = nullptr;
  int m_pressed = 0;
  RECT m_position{0, 0, 0, 0};
  COLORREF m_faceColor = 0;
  COLORREF m_frameColor = 0;
  COLORREF m_textColor = 0;
  WORD m_faceColorFlag = 0;
  BYTE m_radius = 0;
  BYTE m_objStyle = 0;
  BYTE m_appearStyle = 0;
  BYTE m_styleContrast = 0;
  BYTE m_styleDepth = 0;
  BYTE m_frameWidth = 0;
  BYTE m_frameStyle = 0;
  BYTE m_frameContrast = 0;
  int m_smooth = 0;

 private:
  void DrawShape(CDibDC* surface, const RECT* r, COLORREF fill, COLORREF penColour, int outline, int width);
  HRGN CreateRegion(int left, int top, int right, int bottom) const;
  void DrawFrame(CDibDC* surface, const RECT* r, COLORREF colour);

  // Shaded faces and ring frames.
  void DrawShaded(CDibDC* surface, const RECT* r, int contrast, int depth);
  int DrawNeonFrameTopLeft(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width);
  int DrawNeonFrameBottomRight(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width);
  int DrawRaisedFrameTopLeft(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width);
  int DrawRaisedFrameBottomRight(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width);
  void DrawFrameSide(CDibDC* s, const RECT* r, int width, bool topLeft, int graded);
  void DrawFrameTopLeft(CDibDC* s, const RECT* r, int width, int radius, int graded, bool topLeft);
  void DrawFrameEx(CDibDC* s, const RECT* r, int width, int graded, bool topLeft);
  // Lays an arc's points on the surface: in one colour or one per point,
  // blended by the ring rules.
  struct ArcPen {
    bool blendOverSurface;  // ring 0 of a smooth drawing
    bool blendOverRing;     // inner ring of a smooth drawing
    COLORREF previous;      // the previous ring's colour
  };
  // With record, the points are given to it instead, every one of them.
  void PlotArc(CDibDC* s, const velkordraw::shading::Corner& corner, int ox, int oy, int sx, int sy, bool swap,
               COLORREF colour, const std::vector<COLORREF>* graded, const ArcPen& pen, bool blendEqualGraded = false,
               velkordraw::rings::Recorder* record = nullptr);
};

class CImageXDraw : public virtual CObjXDraw {
 public:
  CImageXDraw(CObjXData* object, CObjStateXData* state, int = 0);
  ~CImageXDraw() override;
  int Draw(CDibDC* surface) override;
  int DrawImage(HDC dc, CResGraphicXData* resource, CObjGraphicStateXData* graphic);
  void VerifyPosition(RECT& r) const;
  int RenderTransparent(HDC dest, int x, int y, int width, int height, HDC src, HBITMAP bitmap, COLORREF colour);
};

// Draws a resource's image stretched into a destination on a device
// context, keyed by the transparent colour when asked: the resource's own
// drawing (RenderImage) on a copy of the destination pixels. 0 when there
// is nothing to draw.
int DrawResourceImage(HDC dc, CResGraphicXData* resource, const RECT& destination, BOOL transparent,
                      COLORREF transparentColour);
