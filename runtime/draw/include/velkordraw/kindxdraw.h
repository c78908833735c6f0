// The drawers of the object kinds, the page drawer and the gauge drawer.
#pragma once

#include "velkordraw/objxdraw.h"
#include "velkordraw/textxdraw.h"

// Animations: one frame image.
class CAnimationXDraw : public CImageXDraw {
 public:
  CAnimationXDraw(CObjXData* object, CObjStateXData* state, int = 0);
  ~CAnimationXDraw() override;
  void SetData(CResGraphicXData* resource, CObjGraphicStateXData* graphic) {
    m_pResource = resource;
    m_pGraphic = graphic;
  }
  using CImageXDraw::Draw;
  int Draw(HDC dc);

 private:
  CResGraphicXData* m_pResource = nullptr;
  CObjGraphicStateXData* m_pGraphic = nullptr;
};

// Clocks, digital gauges and legends; edit boxes; media players: the body,
// then the text.
class CBorderXDraw : public CTextXDraw {
 public:
  CBorderXDraw(CObjXData* object, CObjStateXData* state, int pressed = 0);
  ~CBorderXDraw() override;
  int Draw(CDibDC* surface) override;
};
class CEditBoxXDraw : public CBorderXDraw {
 public:
  using CBorderXDraw::CBorderXDraw;
};
class CMediaPlayerXDraw : public CBorderXDraw {
 public:
  using CBorderXDraw::CBorderXDraw;
};

// Combo boxes: body, text and the drop-down button.
class CComboXDraw : public CTextXDraw {
 public:
  CComboXDraw(CObjXData* object, CObjStateXData* state, int pressed = 0);
  ~CComboXDraw() override;
  int Draw(CDibDC* surface) override;
  // The bottom of a combo's header row, the part of a combo at `position`
  // the page shows (the list opens below it): two frames and a row of the
  // text's font (lfHeight), or of 13 pixels without a text.
  static int HeaderBottom(const RECT& position, int frame, const LOGFONTA* font);
};

// Buttons: body, state image and text.
class CButtonXDraw : public CImageXDraw, public CTextXDraw {
 public:
  CButtonXDraw(CObjXData* object, CObjStateXData* state, int pressed = 0);
  ~CButtonXDraw() override;
  int Draw(CDibDC* surface) override;
};

// Lines: parallel one-pixel lines as thick as the state asks.
class CLineXDraw : public CObjXDraw {
 public:
  CLineXDraw(CObjXData* object, CObjStateXData* state, int = 0);
  ~CLineXDraw() override;
  using CObjXDraw::Draw;
  int Draw(HDC dc);
  void GetLineStartEndPoints(POINT& start, POINT& end) const;
  void SetLineVector(int& dx, int& dy) const;
};

// Page backgrounds: the image, the colour, or the colour under an image.
class CPageXDraw : public CImageXDraw {
 public:
  explicit CPageXDraw(CPageXData* page);
  ~CPageXDraw() override;
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int Draw(CDibDC* surface) override;

 private:
  int m_width = 0;
  int m_height = 0;
  CPageXData* m_pPageXData = nullptr;
};

// Gauges and sliders: body, background image, indicator and text.
class CGaugeXDraw : public CImageXDraw, public CTextXDraw {
 public:
  CGaugeXDraw(CObjXData* object, CObjStateXData* state, int pressed = 0);
  ~CGaugeXDraw() override;
  void SetData(unsigned firstLevel, unsigned secondLevel) {
    m_firstLevel = firstLevel;
    m_secondLevel = secondLevel;
  }
  int Draw(CDibDC* surface) override;

  RECT GetIndicatorRect(int inset) const;
  RECT GetIndicatorRect(RECT image, RECT bar) const;

  // The first and second level (SetData) that show the values a1 and a2
  // of a range (0 is taken as 100) on an indicator at `position`, inside
  // it by `inset` on every side, a line `thickness` thick: a bar's length
  // from its start, a line's place; each held between 0 and the inside's
  // size. Values of signed feedback come already moved by the range's
  // minimum.
  static void Levels(const CIndicatorStateXData* indicator, const RECT& position, long long inset, long long thickness,
                     unsigned range, unsigned a1, unsigned a2, unsigned& p1, unsigned& p2);

 protected:
  int DrawBar(HDC dc);
  void DrawBarEx(HDC dc, CResGraphicXData* resource, CObjGraphicStateXData* graphic, RECT bar);
  int DrawLine(HDC dc);
  int DrawLineHorizontal(HDC dc, const RECT* area, HBRUSH brush, RECT* out);
  int DrawLineVertical(HDC dc, const RECT* area, HBRUSH brush, RECT* out);

 private:
  CIndicatorStateXData* Indicator() const;
  CResGraphicXData* IndicatorResource() const;
  bool Horizontal() const { return GetWidth() > GetHeight(); }
  unsigned m_firstLevel = 0;
  unsigned m_secondLevel = 0;
};
