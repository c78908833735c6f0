// The design-view drawing of the image, animation, indicator and video
// window objects, through the raster layer.
#include <cstring>

#include "qvobjects/kindsupport.h"
#include "qvgdi/cdc.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"

namespace {

bool g_displayJoins = false;
bool g_displayGroups = false;

HFONT MakeFont(const char* face, int height, int weight = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return CreateFontIndirectA(&lf);
}

bool Visible(const CRect& object, int left, int top, int right, int bottom) {
  if (right == left && bottom == top) return true;
  const CRect update(left, top, right, bottom);
  CRect r = qv::objects::NormalRect(object);
  return r.left < update.right && update.left < r.right && r.top < update.bottom && update.top < r.bottom;
}

}  // namespace

namespace qv::objects {

void SetDisplayMarks(bool joins, bool groups) {
  g_displayJoins = joins;
  g_displayGroups = groups;
}
bool DisplaysJoins() { return g_displayJoins; }
bool DisplaysGroups() { return g_displayGroups; }

void FillOutline(CDC& dc, const CRect& rect, COLORREF brushColour, COLORREF penColour, int penWidth) {
  HDC h = dc.GetSafeHdc();
  HBRUSH brush = CreateSolidBrush(brushColour);
  HPEN pen = penWidth > 0 ? CreatePen(PS_SOLID, penWidth, penColour) : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(h, brush);
  HGDIOBJ oldPen = SelectObject(h, pen);
  Rectangle(h, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(h, oldBrush);
  SelectObject(h, oldPen);
  DeleteObject(brush);
  if (penWidth > 0) DeleteObject(pen);
}

void DrawCentredText(CDC& dc, const CRect& rect, const char* text, COLORREF colour) {
  HDC h = dc.GetSafeHdc();
  HGDIOBJ oldFont = SelectObject(h, GetStockObject(DEFAULT_GUI_FONT));
  const int oldMode = SetBkMode(h, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(h, colour);
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  DrawTextA(h, text, static_cast<int>(std::strlen(text)), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(h, oldColour);
  SetBkMode(h, oldMode);
  SelectObject(h, oldFont);
}

void DrawMark(CDC& dc, const CRect& rect, const CString& text, int height, COLORREF fore, COLORREF back, UINT align) {
  HDC h = dc.GetSafeHdc();
  HFONT font = MakeFont("Arial", height);
  HGDIOBJ oldFont = SelectObject(h, font);
  const int oldMode = SetBkMode(h, OPAQUE);
  const COLORREF oldText = SetTextColor(h, fore);
  const COLORREF oldBack = SetBkColor(h, back);
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  DrawTextA(h, text.GetString(), text.GetLength(), &r, align | DT_SINGLELINE | DT_NOPREFIX);
  SetBkColor(h, oldBack);
  SetTextColor(h, oldText);
  SetBkMode(h, oldMode);
  SelectObject(h, oldFont);
  DeleteObject(font);
}

void DrawJoinNumber(CDC& dc, const CRect& rect, int join) {
  CString text;
  text.Format("%d", join);
  DrawMark(dc, rect, text, 16, RGB(255, 0, 0), RGB(255, 255, 255), DT_RIGHT | DT_BOTTOM);
}

void DrawGroupMark(CDC& dc, const CRect& rect, int groupId) {
  if (groupId == 0) return;
  CString text;
  text.Format(" Grp-%d", groupId);
  DrawMark(dc, rect, text, 14, RGB(255, 255, 255), RGB(0, 0, 128), DT_RIGHT | DT_TOP);
}

}  // namespace qv::objects

// ---- the image -----------------------------------------------------------------

void CPanelImage::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !Visible(m_position, left, top, right, bottom)) return;
  CRect rect = qv::objects::NormalRect(m_position);
  CImagePropState* state = GetImageState();
  CImageResource* image = GetBoundImage();
  if (image && !image->HasImage()) image = nullptr;
  if (image && state && !state->m_bStretch) {
    rect.right = rect.left + image->GetWidth();
    rect.bottom = rect.top + image->GetHeight();
    if (rect != m_position) MoveToRect(rect);
  }
  if (!image || !state || state->GetImageName().IsEmpty()) {
    // The placeholder: light grey with "Image" in blue.
    qv::objects::FillOutline(*dc, rect, RGB(192, 192, 192), RGB(192, 192, 192), 1);
    qv::objects::DrawCentredText(*dc, rect, "Image", RGB(0, 0, 255));
  } else {
    const int frame = state->GetFrameThickness();
    CRect inner = rect;
    if (frame > 0) inner.DeflateRect(frame, frame);
    int mode = 0;
    COLORREF colour = 0;
    if (state->m_container.m_bTransparent) {
      mode = 2;
      colour = state->m_container.GetTransparencyColor();
    } else if (state->m_wForeFlag & 2) {
      mode = 1;
      colour = state->m_crFore;
    } else if (state->m_wBackFlag & 2) {
      mode = 2;
      colour = state->m_crBack;
    }
    const CSize page = GetPageSize();
    image->PaintDIB(dc->GetSafeHdc(), inner, page.cx, page.cy, mode, colour, 0, state->m_container.m_bDither);
  }
  if (qv::objects::DisplaysGroups()) qv::objects::DrawGroupMark(*dc, rect, GetGroupId());
}

// ---- the animation and the indicators ---------------------------------------------

void CAnimatedObject::DrawFrames(CDC* dc, int left, int top, int right, int bottom, BOOL indicator,
                                 const char* placeholder) {
  if (!dc) return;
  const int frames = GetFrameCount();
  if (frames > 0 && m_nShownFrame > frames - 1) m_nShownFrame = frames - 1;
  if (!Visible(m_position, left, top, right, bottom)) return;
  CImageResource* image = nullptr;
  if (frames > 0) image = GetFrameImage(indicator ? 0 : m_nShownFrame);
  if (image && !image->HasImage()) image = nullptr;
  CRect rect = qv::objects::NormalRect(m_position);
  const int frameWidth = m_pCurrentInactiveState ? m_pCurrentInactiveState->GetFrameWidth() : 0;
  if (image && m_nImageSizeMode == 0) {
    rect.right = rect.left + image->GetWidth();
    rect.bottom = rect.top + image->GetHeight();
  }
  qv::objects::FillOutline(*dc, rect, RGB(192, 192, 192), RGB(192, 192, 192), frameWidth);
  if (!image) {
    qv::objects::DrawCentredText(*dc, rect, placeholder, RGB(0, 0, 255));
  } else {
    CRect paint = rect;
    if (indicator && frameWidth > 0) paint.DeflateRect(frameWidth, frameWidth);
    const CSize page = GetPageSize();
    image->PaintDIB(dc->GetSafeHdc(), paint, page.cx, page.cy, 0, 0, 0, indicator ? FALSE : m_bDither);
    // Without stretching the object takes its image's size.
    if (m_nImageSizeMode == 0 && rect != m_position) MoveToRect(rect);
  }
  if (indicator) return;
  if (qv::objects::DisplaysJoins() && (!m_bPageImage || !image)) qv::objects::DrawJoinNumber(*dc, rect, GetMainJoin());
  if (qv::objects::DisplaysGroups()) qv::objects::DrawGroupMark(*dc, rect, GetGroupId());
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

// ---- the video windows -------------------------------------------------------------

void CVideoWindowBase::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc) return;
  if (GetClassID() == 23 && (m_nSizePreset == 1 || m_nSizePreset == 2)) ApplySizePreset();
  if (!Visible(m_position, left, top, right, bottom)) return;
  const CRect rect = qv::objects::NormalRect(m_position);
  CDrawObjPropState* state = m_bShowsActive ? m_pCurrentActiveState : m_pCurrentInactiveState;
  const COLORREF face = state && m_bShowsActive ? state->GetFaceColor() : RGB(0, 0, 0);
  const COLORREF frame = state ? state->GetFrameColor() : RGB(128, 128, 128);
  const int width = state ? state->GetFrameThickness() : 1;
  qv::objects::FillOutline(*dc, rect, face, frame, width > 0 ? width : 1);
  // The state's text (a new window's "No Video Present", the docked text).
  CString text = state ? state->GetText() : CString();
  if (text.IsEmpty()) text = GetClassID() == 24 ? "RGB Video" : "Video";
  qv::objects::DrawCentredText(*dc, rect, text, state && m_bShowsActive ? state->GetTextColor() : RGB(255, 255, 255));
  if (qv::objects::DisplaysJoins() && GetMainJoin() && pnlGetCompilerType() != 5)
    qv::objects::DrawJoinNumber(*dc, rect, GetMainJoin());
}
