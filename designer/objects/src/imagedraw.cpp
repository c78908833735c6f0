#include "qvobjects/panelimage.h"

void CPanelImage::Draw(CDC* dc, int left, int top, int right, int bottom) {
  CDrawRect::Draw(dc, left, top, right, bottom);
}

#include "qvobjects/animatedobject.h"

void CAnimatedObject::DrawFrames(CDC* dc, int left, int top, int right, int bottom, BOOL, const char*) {
  CDrawRect::Draw(dc, left, top, right, bottom);
}
void CAnimatedObject::Draw(CDC* dc, int left, int top, int right, int bottom) {
  DrawFrames(dc, left, top, right, bottom, FALSE, "Animation");
}
void CBattery::Draw(CDC* dc, int left, int top, int right, int bottom) {
  DrawFrames(dc, left, top, right, bottom, TRUE, "Battery");
}
void CRfIndicator::Draw(CDC* dc, int left, int top, int right, int bottom) {
  DrawFrames(dc, left, top, right, bottom, TRUE, "RF Indicator");
}

#include "qvobjects/video.h"

void CVideoWindowBase::Draw(CDC* dc, int left, int top, int right, int bottom) {
  CDrawRect::Draw(dc, left, top, right, bottom);
}
