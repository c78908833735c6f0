// The design-view drawing of the image, animation, indicator and video
// window objects, through the raster layer.
#include <cstring>
#include <memory>

#include "qvobjects/kindsupport.h"
#include "qvgdi/cdc.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/video.h"
#include "qvobjects/objectsupport.h"
#include "qvobjdraw/objdraw.h"
#include "qvmodel/imagefiles.h"
#include "drawsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvcore/logfont.h"

namespace {

// The caller owns the font and must delete it once it is no longer selected. A positive height is
// the height of the character cell, and weight 0 leaves the weight to the font mapper.
HFONT MakeFont(const char* face, int height, int weight = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  qv::SetFaceName(lf, face);
  return CreateFontIndirectA(&lf);
}

// Tells whether the object overlaps the update area. Touching edges do not count: an object
// spanning 10 to 20 does not meet an update spanning 20 to 30, since 20 < 20 fails.
bool Visible(const CRect& object, int left, int top, int right, int bottom) {
  // An update area with neither width nor height stands for no limit, so the object is drawn.
  if (right == left && bottom == top) return true;
  const CRect update(left, top, right, bottom);
  // The comparisons need left before right and top before bottom, so the object's rectangle is put
  // in order first.
  CRect r = qv::objects::NormalRect(object);
  return r.left < update.right && update.left < r.right && r.top < update.bottom && update.top < r.bottom;
}

}  // namespace

namespace qv::objects {

// Writes the options held by the host, which DisplaysJoins and DisplaysGroups read back at draw
// time. Nothing is repainted here.
void SetDisplayMarks(CModelHost& program, bool joins, bool groups) {
  DisplayOptions& options = program.GetDisplayOptions();
  options.displayJoins = joins ? TRUE : FALSE;
  options.displayGroups = groups ? TRUE : FALSE;
}
bool DisplaysJoins(CModelHost* program) { return program && program->GetDisplayOptions().displayJoins != FALSE; }

// An object without a project counts as having an action, so its join is drawn plain.
bool JoinWithoutAction(CDrawObj& object) {
  CObjectProject* project = object.GetDocument();
  return project && project->IsJoinWithoutAction(&object) != 0;
}
bool DisplaysGroups(CModelHost* program) { return program && program->GetDisplayOptions().displayGroups != FALSE; }

void FillOutline(CDC& dc, const CRect& rect, COLORREF brushColour, COLORREF penColour, int penWidth) {
  HDC h = dc.GetSafeHdc();
  HBRUSH brush = CreateSolidBrush(brushColour);
  // Width 0 takes the stock null pen, which draws no border. GDI then fills one pixel less in
  // width and height than with a real pen.
  HPEN pen = penWidth > 0 ? CreatePen(PS_SOLID, penWidth, penColour) : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(h, brush);
  HGDIOBJ oldPen = SelectObject(h, pen);
  Rectangle(h, rect.left, rect.top, rect.right, rect.bottom);
  // The old objects go back before the deletes, because GDI does not free a brush or pen that is
  // still selected. The stock pen is not ours to delete, hence the width test.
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
  // Vertical centring works on single-line text only, so DT_SINGLELINE has to stay with
  // DT_VCENTER.
  DrawTextA(h, text, static_cast<int>(std::strlen(text)), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(h, oldColour);
  SetBkMode(h, oldMode);
  SelectObject(h, oldFont);
}

// Draws a label on a filled strip of the back colour, which keeps it readable over a picture. The
// device context's settings are put back afterwards, and the font is deleted after it has been
// deselected.
void DrawMark(CDC& dc, const CRect& rect, const CString& text, int height, COLORREF fore, COLORREF back, UINT align) {
  HDC h = dc.GetSafeHdc();
  HFONT font = MakeFont(qv::kDefaultFaceName, height);
  HGDIOBJ oldFont = SelectObject(h, font);
  const int oldMode = SetBkMode(h, OPAQUE);
  const COLORREF oldText = SetTextColor(h, fore);
  const COLORREF oldBack = SetBkColor(h, back);
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
  DrawTextA(h, text.GetString(), text.GetLength(), &r, align | DT_SINGLELINE | DT_NOPREFIX);
  SetBkColor(h, oldBack);
  SetTextColor(h, oldText);
  SetBkMode(h, oldMode);
  SelectObject(h, oldFont);
  DeleteObject(font);
}

void DrawJoinNumber(CDC& dc, const CRect& rect, int join, bool withoutAction) {
  CString text;
  // Join 25 reads "25", or "*!*25" when it has no action.
  text.Format(withoutAction ? "*!*%d" : "%d", join);
  DrawMark(dc, rect, text, 16, RGB(255, 0, 0), RGB(255, 255, 255), DT_RIGHT | DT_BOTTOM);
}

void DrawGroupMark(CDC& dc, const CRect& rect, int groupId) {
  // Group 0 means ungrouped and gets no mark; group 3 reads " Grp-3".
  if (groupId == 0) return;
  CString text;
  text.Format(" Grp-%d", groupId);
  DrawMark(dc, rect, text, 14, RGB(255, 255, 255), RGB(0, 0, 128), DT_RIGHT | DT_TOP);
}

}  // namespace qv::objects

// ---- the image -----------------------------------------------------------------

void CPanelImage::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // Settles the rectangle first, then paints either the placeholder or the picture, and adds the
  // group mark on top. Drawing can change the object: an unstretched image makes it take the
  // picture's size.
  if (!dc || !Visible(m_position, left, top, right, bottom)) return;
  CRect rect = qv::objects::NormalRect(m_position);
  CImagePropState* state = GetImageState();
  CImageResource* image = GetBoundImage();
  // A resource that holds no picture is treated like a missing one, so its size is not used below.
  if (image && !image->HasImage()) image = nullptr;
  if (image && state && !state->m_bStretch) {
    // An object at 10,10 with a 64 by 32 picture becomes 10,10,74,42. The object is moved only
    // when that differs from its stored rectangle, so a repaint at the right size changes nothing.
    rect.right = rect.left + image->GetWidth();
    rect.bottom = rect.top + image->GetHeight();
    if (rect != m_position) MoveToRect(rect);
  }
  // An empty image name brings the placeholder even when a resource is bound.
  if (!image || !state || state->GetImageName().IsEmpty()) {
    // The placeholder: light grey with "Image" in blue.
    qv::objects::FillOutline(*dc, rect, RGB(192, 192, 192), RGB(192, 192, 192), 1);
    qv::objects::DrawCentredText(*dc, rect, "Image", RGB(0, 0, 255));
  } else {
    const int frame = state->GetFrameThickness();
    CRect inner = rect;
    if (frame > 0) inner.DeflateRect(frame, frame);
    // The first match wins: the transparent setting, then the foreground flag, then the background
    // flag. Only the bit of value 2 counts in the flags, so 2 and 3 match while 1 does not; with
    // no match the mode stays 0.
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
    // A picture of one bit per pixel shows in the state's two colours (those
    // of the graphic page's palette), as the compiled panel shows it; a
    // colour keyed transparent is left out.
    std::unique_ptr<CImageResource> recoloured;
    // The colours are put into a copy, so the bound resource keeps its own. The copy's owner is
    // declared outside this block because image may point into it until PaintDIB is done. If
    // copying or recolouring fails, the original picture and mode are used.
    if (image->GetBitsPerPixel(0) == 1) {
      recoloured = image->CreateImageResCopy();
      if (recoloured && recoloured->ResTwoColor(state->m_crFore, state->m_crBack, nullptr, 1)) {
        image = recoloured.get();
        if (mode == 1) mode = 2;
      }
    }
    image->PaintDIB(dc->GetSafeHdc(), inner, page.cx, page.cy, mode, colour, 0, state->m_container.m_bDither);
  }
  if (qv::objects::DisplaysGroups(qv::model::HostOf(*this))) qv::objects::DrawGroupMark(*dc, rect, GetGroupId());
}

// ---- the animation and the indicators ---------------------------------------------

void CAnimatedObject::DrawFrames(CDC* dc, int left, int top, int right, int bottom, BOOL indicator,
                                 const char* placeholder) {
  if (!dc) return;
  const int frames = GetFrameCount();
  // With four frames a shown index of 6 becomes 3. The clamp is stored in the object and runs
  // ahead of the visibility test, so it also happens when nothing is painted.
  if (frames > 0 && m_nShownFrame > frames - 1) m_nShownFrame = frames - 1;
  if (!Visible(m_position, left, top, right, bottom)) return;
  CImageResource* image = nullptr;
  // An indicator shows its first frame whatever frame index is stored.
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
    // Keeps an indicator's picture inside its outline, which is already drawn and would otherwise
    // be painted over.
    if (indicator && frameWidth > 0) paint.DeflateRect(frameWidth, frameWidth);
    const CSize page = GetPageSize();
    image->PaintDIB(dc->GetSafeHdc(), paint, page.cx, page.cy, 0, 0, 0, indicator ? FALSE : m_bDither);
    // Without stretching the object takes its image's size.
    if (m_nImageSizeMode == 0 && rect != m_position) MoveToRect(rect);
  }
  // Indicators end here and so show neither a join number nor a group mark.
  if (indicator) return;
  // For an object flagged as page image, the join number appears only while there is no picture to
  // show.
  if (qv::objects::DisplaysJoins(qv::model::HostOf(*this)) && (!m_bPageImage || !image))
    qv::objects::DrawJoinNumber(*dc, rect, GetMainJoin(), qv::objects::JoinWithoutAction(*this));
  if (qv::objects::DisplaysGroups(qv::model::HostOf(*this))) qv::objects::DrawGroupMark(*dc, rect, GetGroupId());
}

// The animation has its own path beside DrawFrames, because it also handles unsupported panels,
// theme samples, zoom and the aspect ratio. In either size mode 0 or the aspect ratio case the
// object takes the rectangle that was painted.
void CAnimatedObject::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  const int frames = GetFrameCount();
  if (frames > 0 && m_nShownFrame > frames - 1) m_nShownFrame = frames - 1;
  // An animation the panel type cannot hold draws as the rectangle's placeholder.
  if (!m_bSupported) {
    CDrawRect::Draw(dc, left, top, right, bottom);
    return;
  }
  const CRect update(left, top, right, bottom);
  if (!qv::objects::MeetsRepaintRect(m_position, update)) return;
  // A sample shows the theme image, works with a page size of 0 by 0 and leaves the object's
  // position alone.
  const BOOL sample = GetDefaultEffect();
  CObjectPage* page = GetPageItem();
  CImageResource* image = nullptr;
  BOOL dither = FALSE;
  if (frames > 0) {
    if (sample) {
      image = m_pThemeImage;
    } else if (m_nShownFrame >= 0 && m_nShownFrame < GetFrameContainerCount()) {
      // The index is checked against the container count before this point, as the next line uses
      // it directly on the container list.
      image = GetFrameImage(m_nShownFrame);
      dither = m_containers[static_cast<size_t>(m_nShownFrame)]->m_bDither;
    }
  }
  if (image && !image->HasImage()) image = nullptr;
  const CSize pageSize = sample || !page ? CSize(0, 0) : page->GetPageSize();

  CRect rect = qv::objects::NormalRect(m_position);
  const int penWidth = m_pCurrentInactiveState ? m_pCurrentInactiveState->GetFrameWidth() : 0;
  if (image && !sample && m_nImageSizeMode == 0) {
    rect.right = rect.left + image->GetWidth();
    rect.bottom = rect.top + image->GetHeight();
  }
  qv::objects::FillOutline(*dc, rect, RGB(192, 192, 192), RGB(192, 192, 192), penWidth);
  if (!image) {
    qv::objects::DrawCentredText(*dc, rect, "Animation", RGB(0, 0, 255));
  } else {
    if (page) {
      // A real update area is drawn at the page's zoom and size. An empty one is drawn at zoom 1
      // and the panel's largest page size.
      if (!update.IsRectEmpty()) {
        image->SetZoom(page->GetZoomFactor());
        image->SetPageSize(pageSize.cx, pageSize.cy);
      } else {
        const DWORD packed = GetPanel().GetMaxPageSize();
        image->SetZoom(1);
        // Width is in the low word and height in the high word: 0x03000400 gives 1024 by 768.
        image->SetPageSize(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16));
      }
    }
    CDrawView* view = page ? page->GetView() : nullptr;
    if (!sample && m_nImageSizeMode != 0 && m_bKeepAspectRatio) {
      // The rectangle follows the image's aspect ratio, then the object takes it.
      SetResizing(0);
      // Changes rect in place, so the painting and the move below both use the constrained
      // rectangle. The outline was drawn earlier, with the unconstrained one.
      ConstrainResizeRect(image->GetWidth(), image->GetHeight(), rect);
      image->PaintDIB(dc->GetSafeHdc(), rect, pageSize.cx, pageSize.cy, 0, 0, 0, dither);
      MoveTo(rect, view);
    } else {
      image->PaintDIB(dc->GetSafeHdc(), rect, pageSize.cx, pageSize.cy, 0, 0, 0, dither);
      // Without stretching the object always has its image's size.
      if (!sample && m_nImageSizeMode == 0) {
        MoveTo(rect, view);
        MoveToRect(rect);
      }
    }
  }
  if (qv::objects::DisplaysJoins(qv::model::HostOf(*this)) && (!m_bPageImage || !image))
    qv::objects::DrawJoinNumber(*dc, rect, GetMainJoin(), qv::objects::JoinWithoutAction(*this));
  if (qv::objects::DisplaysGroups(qv::model::HostOf(*this))) qv::objects::DrawGroupMark(*dc, rect, GetGroupId());
}
// Passing TRUE selects the indicator behaviour of DrawFrames: first frame, inset picture, no
// dithering and no marks.
void CBattery::Draw(CDC* dc, int left, int top, int right, int bottom) {
  DrawFrames(dc, left, top, right, bottom, TRUE, "Battery");
}
void CRfIndicator::Draw(CDC* dc, int left, int top, int right, int bottom) {
  DrawFrames(dc, left, top, right, bottom, TRUE, "RF Indicator");
}

// ---- the video windows -------------------------------------------------------------

void CVideoWindowBase::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // Collects the window's settings in a temporary control, which then does the painting. The order
  // matters: the rectangle and picture are settled first, then the control and its look are
  // filled, and OnDraw comes last.
  if (!dc || !dc->GetSafeHdc()) return;
  // A window the panel type cannot hold draws as the rectangle's placeholder.
  if (!m_bSupported) {
    CDrawRect::Draw(dc, left, top, right, bottom);
    return;
  }
  const CRect update(left, top, right, bottom);
  if (!qv::objects::MeetsRepaintRect(m_position, update)) return;
  // Class 24 differs from the other windows below in how its joins, text colour, layout text and
  // indirect text are treated.
  const bool rgb = GetClassID() == 24;
  auto control = std::make_unique<CDrawVideo>(m_bShowsActive, std::make_unique<CDrawVideoState>());
  control->SetType(GetPanel().GetPanelCode());
  CObjectPage* page = GetPageItem();
  // The drawing rectangle: a size preset follows the page.
  CRect rect = m_position;
  if (!GetDefaultEffect() && page) {
    const CSize size = page->GetPageSize();
    // Preset 1 covers the whole page. Preset 2 keeps the corner and takes half the page each way:
    // at 20,30 on an 800 by 600 page it gives 20,30,420,330.
    if (m_nSizePreset == 1) rect = CRect(0, 0, size.cx, size.cy);
    if (m_nSizePreset == 2) rect = CRect(rect.left, rect.top, rect.left + size.cx / 2, rect.top + size.cy / 2);
  }
  CDrawObjPropState* state =
      m_bShowsActive ? GetActivePropState(m_nCurrentActiveKey) : GetInactivePropState(m_nCurrentInactiveKey);
  // The shown state's picture, when its container names one bound to a
  // project resource.
  CImageResource* image = nullptr;
  // Stays null for a state of another type. The image then stays null as well, which is why the
  // code under the image test can use videoState without checking it again.
  auto* videoState = dynamic_cast<CVideoPropState*>(state);
  if (videoState && !videoState->m_container.GetResourceName().IsEmpty())
    if (CObjectResource* item = videoState->m_container.GetResourceItem()) image = item->GetImageResource();
  if (image) {
    if (page && !update.IsRectEmpty()) {
      const CSize size = page->GetPageSize();
      image->SetZoom(page->GetZoomFactor());
      image->SetPageSize(size.cx, size.cy);
    } else {
      const DWORD packed = GetPanel().GetMaxPageSize();
      image->SetZoom(1);
      image->SetPageSize(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16));
    }
    // A picture that cannot be shown leaves the window undrawn.
    if (!state || videoState->m_container.GetResourceName().IsEmpty()) return;
    // Leaves before the move below, so a preset size is not stored in the object on this path.
    if (IsPngFileName(videoState->m_container.GetResourceName()) && !image->HasImage()) return;
  }
  if (rect != m_position) MoveToRect(rect);

  const qv::objects::DisplayOptions options = qv::model::DisplayOptionsOf(*this);
  control->SetPosition(rect);
  control->SetGroup(GetGroupId());
  control->SetJoin(GetMainJoin());
  int joins = options.displayJoins;
  // Join numbers are hidden here whatever the display option says: under compiler type 5 for class
  // 24 or where the press join property is supported, and below for the other classes on a window
  // layout page.
  if (GetPanel().GetCompilerType() == 5 && (rgb || GetPanel().IsPropSupport(pnl::kPropPressJoin, 0, -1) == 1))
    joins = 0;
  if (!rgb && page && page->IsWindowLayout()) joins = 0;
  control->SetJoinDisplayed(joins);
  control->SetGroupDisplayed(options.displayGroups);
  CDrawVideoState& look = *control->GetState();
  look.SetVideoMode(0);
  if (state) {
    look.SetFrame(static_cast<unsigned>(state->GetFrameThickness()));
    // With object display off the frame style falls back to 0, as does the text style further
    // down; thickness and colours still apply.
    look.SetFrameStyle(options.objectDisplay ? state->GetFrameStyle() : 0);
    look.SetFrameStyleContrast(state->GetFrameStyleContrast());
    look.SetFrameColor(state->GetFrameColor());
    look.SetFrameColorFlag(state->GetFrameColorFlag());
  }
  // The inactive look gets just the frame values above; face, text and picture are passed on for
  // the active look alone.
  if (m_bShowsActive && state) {
    const CTextDisplay& text = state->TextDisplay();
    look.SetFaceColor(qv::objects::AdjustColorForPanel(GetPanel(), state->GetFaceColor()));
    look.SetFaceColorFlag(state->GetFaceColorFlag());
    // Class 24 has its text colour adjusted for the panel, while the other windows pass it on as
    // stored. The fringe colour is adjusted for both.
    look.SetTextColor(rgb ? qv::objects::AdjustColorForPanel(GetPanel(), text.m_crTextColor) : text.m_crTextColor);
    look.SetTextColorFlag(text.m_wTextColorFlag);
    const bool layout = !rgb && page && page->IsWindowLayout();
    look.SetText(layout ? "" : text.m_strText.GetString());
    // Passed by address from the shown state, so that state has to stay in place until OnDraw has
    // run.
    look.SetFont(&text.m_font);
    look.SetFringe(text.m_bFringe ? 1 : 0);
    look.SetTextSector(text.m_nTextJustify);
    look.SetTextStyle(options.objectDisplay ? text.m_nTextStyle : 0);
    look.SetFringeColor(qv::objects::AdjustColorForPanel(GetPanel(), text.m_crFringeColor));
    look.SetTextContrast(text.m_nTextContrast);
    look.SetWordWrapped(text.m_bWordWrapped);
    if (image) {
      look.SetImageRes(image);
      look.SetDither(state->IsDither());
      CRect imageRect;
      state->GetImagePosition(imageRect);
      look.SetPosition(imageRect);
      look.SetTransparentColor(state->GetTransparentColor());
      // The flag is 2 or 0 here, unlike the 1 or 0 that the gauge states take.
      look.SetTransparentColorFlag(state->IsTransparent() ? 2 : 0);
      look.SetMode(state->GetGraphicsMode());
      look.SetImageSector(state->GetGraphicSector());
      look.SetBackColor(state->GetBackColor());
      look.SetForeColor(state->GetForeColor());
      look.SetBackColorFlag(state->GetBackColorFlag());
      look.SetForeColorFlag(state->GetForeColorFlag());
    }
  }
  // Taken from the current active state even while the window shows its inactive look.
  if (!rgb && m_pCurrentActiveState) {
    look.SetIndirectText(m_pCurrentActiveState->GetIndirectTextFlag());
    look.SetIndirectTextJoin(m_pCurrentActiveState->GetIndirectTextJoin());
  }
  if (!rgb) control->SetJoin(GetMainJoin());
  control->OnDraw(dc->GetSafeHdc());
}
