// The drawing controls of texts and vertical lists (see objdraw.h
// for the common look and its order).
//
// CDrawText paints a text in its rectangle. Its state starts without face
// and frame (both colour flags kColourNone): a text control paints only
// its text unless it is handed a face or frame flag, and a frame it does
// not paint takes no room from the text.
//
// CDrawVerticalScrollList paints the list's frame, face and background
// image over its whole rectangle and the scroll bar strip; the rows are
// the object's own to paint. With the scroll bar shown (and a width above
// 0) the strip is the rightmost ScrollBarWidth pixels of the face: the bar
// face colour (nothing for kColourNone) and the bar image over it, then
// the indicator at the top of the strip (the design position), as tall as
// the strip times visible rows / max(item count, visible rows) (the whole
// strip when the list has no items), in the indicator colour with the
// indicator image over it. The pressed look adds a one-pixel sunken ring
// (dark top and left, light bottom and right, at contrast 50) inside the
// face.
#pragma once

#include "qvobjdraw/objdraw.h"

// ---- text ------------------------------------------------------------------------

class CDrawTextState : public CDrawState, public CDrawStateText {
 public:
  CDrawTextState();
  ~CDrawTextState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
};

class CDrawText : public CDrawControl {
 public:
  explicit CDrawText(std::unique_ptr<CDrawTextState> state);
  ~CDrawText() override;
  CDrawTextState* GetState() const { return static_cast<CDrawTextState*>(CDrawControl::GetState()); }
  int OnDraw(HDC dc) override;

 protected:
  const char* JoinPrefix() const override { return "S"; }
  const CDrawStateText* Text() const override { return GetState(); }
};

// ---- vertical scroll list ----------------------------------------------------------

// The list's state: frame, face and the background image.
class CDrawVerticalScrollListState : public CDrawState, public CDrawStateImage {
 public:
  CDrawVerticalScrollListState() = default;
  ~CDrawVerticalScrollListState() override;
  using CDrawState::GetStyle;
  using CDrawState::SetStyle;
  void SetDitherStyle(int style) { m_ditherStyle = style; }
  int GetDitherStyle() const { return m_ditherStyle; }

 private:
  int m_ditherStyle = 0;
};

class CDrawVerticalScrollList : public CDrawControl {
 public:
  CDrawVerticalScrollList(int pressed, std::unique_ptr<CDrawVerticalScrollListState> state);
  ~CDrawVerticalScrollList() override;
  CDrawVerticalScrollListState* GetState() const {
    return static_cast<CDrawVerticalScrollListState*>(CDrawControl::GetState());
  }

  void SetItemCount(int count) { m_itemCount = count; }
  void SetVisibleItemsCount(int count) { m_visible = count; }
  void SetItemHeight(int height) { m_itemHeight = height; }
  void SetDisplayScrollBar(int on) { m_displayBar = on; }
  void SetScrollBarWidth(int width) { m_barWidth = width; }
  void SetBarFaceColor(COLORREF colour) { m_barFace = colour; }
  void SetBarFaceColorFlag(WORD flag) { m_barFaceFlag = flag; }
  void SetBarIndicatorColor(COLORREF colour) { m_indicator = colour; }
  void SetBarIndicatorColorFlag(WORD flag) { m_indicatorFlag = flag; }
  // The bar image (painted over the strip) and the indicator image
  // (painted over the indicator), each clipped to its part.
  void SetBarImage(CImageResource* image) { m_barImage.SetImageRes(image); }
  void SetBarImageDither(int on) { m_barImage.SetDither(on); }
  void SetBarImageDitherStyle(int style) { m_barDitherStyle = style; }
  void SetBarImageTransparentColor(COLORREF colour) { m_barImage.SetTransparentColor(colour); }
  void SetBarImageTransparentColorFlag(int flag) { m_barImage.SetTransparentColorFlag(flag); }
  void SetIndicatorImage(CImageResource* image) { m_indicatorImage.SetImageRes(image); }
  void SetIndicatorImageDither(int on) { m_indicatorImage.SetDither(on); }
  void SetIndicatorImageDitherStyle(int style) { m_indicatorDitherStyle = style; }
  void SetIndicatorImageTransparentColor(COLORREF colour) { m_indicatorImage.SetTransparentColor(colour); }
  void SetIndicatorImageTransparentColorFlag(int flag) { m_indicatorImage.SetTransparentColorFlag(flag); }

  int GetPressed() const override { return m_pressed; }
  int GetItemCount() const { return m_itemCount; }
  int GetVisibleItemsCount() const { return m_visible; }
  int GetItemHeight() const { return m_itemHeight; }
  int GetDisplayScrollBar() const { return m_displayBar; }
  int GetScrollBarWidth() const { return m_barWidth; }

  // The scroll bar strip and its indicator (empty when no bar is shown).
  RECT BarRect() const;
  RECT IndicatorRect() const;

 protected:
  void PaintKind(HDC dc) override;
  void PaintImages(HDC dc) override;

 private:
  int m_pressed;
  int m_itemCount = 0;
  int m_visible = 0;
  int m_itemHeight = 0;
  int m_displayBar = 0;
  int m_barWidth = 0;
  COLORREF m_barFace = 0xFFFFFF;
  WORD m_barFaceFlag = 0;
  COLORREF m_indicator = 0;
  WORD m_indicatorFlag = 0;
  CDrawStateImage m_barImage;
  CDrawStateImage m_indicatorImage;
  int m_barDitherStyle = 0;
  int m_indicatorDitherStyle = 0;
};
