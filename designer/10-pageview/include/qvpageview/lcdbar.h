// The LCD text bars of a character page: four bars around the page show
// the handset picture and, in the top and bottom ones, the two text lines
// the remote's small display shows above and below the page (its header
// and footer, with the footer's arrow marks).
//
// The bars are drawn in the character-page view's own surface, each in
// the rectangle of the view's client area it is placed at; a click on a
// bar is therefore a click of the view at that very point.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvgdi/cdc.h"
#include "qvimage/image.h"

// The face the bars write their lines in.
inline constexpr const char kLcdBarFaceName[] = "ZDLX-2 small font";

// The drawn part of a bar: the background cut out of the handset picture
// and the two lines.
class CDCVPnlBarWin {
 public:
  // Creation by the bar: the side it docks at and its place (empty).
  void Create(int side, const CRect& rect);
  BOOL IsCreated() const { return m_bCreated; }
  int GetSide() const { return m_nSide; }
  // Where the window lies in the view's client area, and its size.
  const CRect& GetWindowRect() const { return m_rcWindow; }
  void MoveWindow(const CRect& rect) { m_rcWindow = rect; }

  // The picture (not owned) and the part of it the window shows.
  void SetBackground(const qv::image::Image* bitmap, const CRect& lcd);
  // Stores the zoom and makes the window zoom times as large as the
  // picture's part. The bar lays itself out again.
  void SetZoom(int zoom);
  int GetZoom() const { return m_nZoom; }
  // A null text changes nothing. Alignment: 0 left, 1 centre, 2 right;
  // the rectangle is in the window's pixels at zoom 1 (empty: no line).
  void SetLine1(const char* text, int alignment, const CRect& rect);
  void SetLine2(const char* text, int alignment, const CRect& rect, int leftArrow, int rightArrow);
  const CString& GetLine1() const { return m_strLine1; }
  const CString& GetLine2() const { return m_strLine2; }
  void SetDrawBackground(BOOL draw) { m_bDrawBackground = draw ? 1 : 0; }

  // Paints the window with its top-left corner at `at` of the surface.
  void OnPaint(CDC& dc, const CPoint& at) const;

  // Where a line's text (and its arrows) lands in the window at the
  // current zoom, after the growth and the shrink. Empty rectangles for a
  // line that is not drawn or an arrow that is not marked.
  struct LineLayout {
    CRect fill;            // filled white
    CRect text;            // the text's rectangle
    CRect leftArrowFill;   // the strip of "<", filled white
    CRect leftArrow;       // where "<" is centred
    CRect rightArrowFill;  // the strip of ">"
    CRect rightArrow;      // where ">" is centred
  };
  LineLayout LayoutLine1() const;
  LineLayout LayoutLine2() const;

 private:
  void DrawBackground(CDC& dc, const CPoint& at) const;
  void DrawLine(CDC& dc, const CPoint& at, const CString& text, int alignment, const LineLayout& layout) const;
  CRect ShrinkForZoom(CRect rect) const;
  CRect CutToDisplay(CRect rect) const;

  BOOL m_bCreated = FALSE;
  CRect m_rcWindow;
  int m_nSide = 0;
  int m_bDrawBackground = 1;
  int m_nZoom = 1;
  const qv::image::Image* m_pBackground = nullptr;  // not owned
  CRect m_rcLcd;
  CString m_strLine1;
  int m_nLine1Align = 0;
  CRect m_rcLine1;
  CString m_strLine2;
  int m_nLine2Align = 0;
  CRect m_rcLine2;
  int m_bRightArrow = 0;
  int m_bLeftArrow = 0;
};

// A bar docked at one side of the character page.
class CDCVPnlBar {
 public:
  // Alignment styles of the bar.
  enum : DWORD { kAlignTop = 0x1000, kAlignLeft = 0x2000, kAlignBottom = 0x4000, kAlignRight = 0x8000 };
  static constexpr UINT kBarId = 59397;
  static constexpr UINT kTemplateId = 637;

  // The side follows the style's alignment (top, bottom, left, right in
  // this order; none: top), then the LCD window is made. FALSE when the
  // bar was made already.
  BOOL Create(DWORD style);
  int GetSide() const { return m_nSide; }
  UINT GetId() const { return m_nId; }

  // Places the bar (in the view's client area) and lays the LCD window
  // out to fill it less the margins.
  void MoveWindow(const CRect& rect);
  const CRect& GetWindowRect() const { return m_rcWindow; }
  void SetMargins(int left, int top, int right, int bottom);

  void SetZoom(int zoom);
  void SetBackground(const qv::image::Image* bitmap, const CRect& lcd) { m_wnd.SetBackground(bitmap, lcd); }
  void SetLine1(const char* text, int alignment, const CRect& rect) { m_wnd.SetLine1(text, alignment, rect); }
  void SetLine2(const char* text, int alignment, const CRect& rect, int leftArrow, int rightArrow) {
    m_wnd.SetLine2(text, alignment, rect, leftArrow, rightArrow);
  }
  CDCVPnlBarWin& GetLcdWindow() { return m_wnd; }
  const CDCVPnlBarWin& GetLcdWindow() const { return m_wnd; }

  // Paints the LCD window at its place, less `origin` (the surface's
  // top-left corner in the view's client area).
  void Paint(CDC& dc, const CPoint& origin) const;

 private:
  void OnSize();

  UINT m_nId = 0;
  int m_nSide = 0;
  int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
  CRect m_rcWindow;
  CDCVPnlBarWin m_wnd;
  int m_nZoom = 0;
};
