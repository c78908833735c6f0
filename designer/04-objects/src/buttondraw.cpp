// The push button on the design canvas: the look of the state shown, handed
// to the object drawing library.
#include <memory>

#include "qvgdi/cdc.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvobjects/kinddraw.h"
#include "qvobjdraw/objdraw.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "drawsupport.h"
#include "runtimelook.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objects {

// TRUE when the object's position (corners in order) meets the repaint
// rectangle; an empty repaint rectangle meets everything.
bool MeetsRepaintRect(const CRect& position, const CRect& repaint) {
  // CRect::IsRectEmpty is true for any width or height of zero or less, and it is asked before the
  // corners are put in order. A repaint rectangle with swapped corners therefore counts as empty
  // too and meets every object.
  if (repaint.IsRectEmpty()) return true;
  CRect p = position;
  p.NormalizeRect();
  CRect r = repaint;
  r.NormalizeRect();
  // The comparisons are strict, so rectangles that only share an edge do not meet: a position from
  // 0 to 10 against a repaint from 10 to 20 fails on 10 < 10. An object of no width at 5 still
  // meets a repaint from 0 to 10.
  return p.left < r.right && r.left < p.right && p.top < r.bottom && r.top < p.bottom;
}

// The values every drawing control takes from its object.
void SetControlValues(CDrawControl& control, CDrawObj& object, int join) {
  const DisplayOptions options = qv::model::DisplayOptionsOf(object);
  control.SetLook(&RuntimeLook());
  control.SetType(object.GetPanel().GetPanelCode());
  // The panels that draw every object aliased draw it so whatever its
  // smoothing option.
  control.SetAntiAliased(options.objectDisplay && !PanelDrawsAliased(object.GetPanel()) ? !object.m_bAliased : 0);
  control.SetPosition(object.m_position);
  control.SetShape(object.GetShape());
  control.SetRadius(object.GetCornerRadiusPixels());
  control.SetStyle(object.GetStyle());
  control.SetJoin(join);
  // The last entry of the list is the group shown: ids 3 and 7 give 7, and an object in no group
  // gives 0.
  control.SetGroup(object.m_groupIds.GetSize() > 0 ? object.m_groupIds[object.m_groupIds.GetSize() - 1] : 0);
  control.SetJoinDisplayed(options.displayJoins);
  control.SetGroupDisplayed(options.displayGroups);
  control.SetJoinHasAction(JoinWithoutAction(object) ? 0 : 1);
  // A script child hides both labels whatever the display options say. This has to follow the two
  // calls above, which would otherwise switch them on again.
  if (object.m_bScriptChild) {
    control.SetJoinDisplayed(0);
    control.SetGroupDisplayed(0);
  }
}

// The text values of a state onto a drawing state's text part.
void SetTextValues(CDrawStateText& text, CDrawObjPropState& state, const DisplayOptions& options, bool toFit,
                   bool adjustFringe) {
  const CTextDisplay& t = state.TextDisplay();
  text.SetText(t.m_strText.GetString());
  text.SetFont(&t.m_font);
  text.SetFringe(t.m_bFringe ? 1 : 0);
  text.SetTextSector(t.m_nTextJustify);
  text.SetIndirectText(state.GetIndirectTextFlag());
  text.SetIndirectTextJoin(state.GetIndirectTextJoin());
  // With toFit false the drawing state keeps the value it was built with; nothing is reset here.
  if (toFit) text.SetTextToFit(t.m_nScrollTextJoin > 0 ? 1 : 0);
  text.SetTextStyle(options.objectDisplay ? t.m_nTextStyle : 0);
  text.SetFringeColor(adjustFringe ? AdjustColorForPanel(state.GetPanel(), t.m_crFringeColor) : t.m_crFringeColor);
  text.SetTextContrast(t.m_nTextContrast);
  text.SetWordWrapped(t.m_bWordWrapped);
}

// Finds the image of a state and readies it for the page. The result is false only for a PNG name
// whose resource item was found but gave no image to show. A state without a name, or with a name
// that has no item, returns true with a null image, so the caller still draws the rest.
bool PrepareStateImage(CDrawObj& object, CDrawObjPropState& state, const CRect& repaint, CImageResource*& image,
                       int& transparentFlag) {
  image = nullptr;
  transparentFlag = state.IsTransparent() ? 2 : 0;
  const CString name = state.GetImageName();
  CObjectResource* item = name.IsEmpty() ? nullptr : state.GetResourceItem();
  if (item) image = item->GetImageResource();
  if (image && image->HasImage()) {
    if (CObjectPage* page = object.GetPageItem()) {
      if (repaint.IsRectEmpty()) {
        // Without a repaint rectangle the image is sized for the largest page at zoom 1. The size
        // is packed in one number, width in the low word and height in the high word: 0x03000400
        // gives 1024 by 768.
        const DWORD largest = object.GetPanel().GetMaxPageSize();
        image->SetZoom(1);
        image->SetPageSize(static_cast<int>(largest & 0xFFFF), static_cast<int>(largest >> 16));
      } else {
        const CSize size = page->GetPageSize();
        image->SetZoom(page->GetZoomFactor());
        image->SetPageSize(size.cx, size.cy);
      }
    }
  } else {
    // A resource that holds no picture is treated like no resource, which is what the PNG test
    // below relies on.
    image = nullptr;
  }
  // A PNG that cannot be shown is not drawn half.
  return !(IsPngFileName(name) && item && !image);
}

}  // namespace qv::objects

using namespace qv::objects;

void CPushButton::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // The plain button draws nothing of its own: only the placeholder once
  // the panel does not know it.
  if (!m_bSupported) CDrawRect::Draw(dc, left, top, right, bottom);
}

void CPanelPushButton::LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images,
                                          CThemeImageSource* theme) {
  CDrawObj::LoadImageResources(images, theme);
  // The vector owns the images and this is a bare pointer into it, so the caller must keep the
  // vector alive until the next Draw has run. The flag beside it tells Draw whether there is an
  // image to take.
  m_pImageCache = images.empty() ? nullptr : images.front().get();
  m_nImageCacheValue = m_pImageCache ? 1 : 0;
}

void CPanelPushButton::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // The image LoadImageResources handed over (the caller's) is for this
  // drawing only: the button keeps no pointer to it.
  CImageResource* loaded = m_nImageCacheValue ? m_pImageCache : nullptr;
  // The pair is cleared before the first return below, so a button that is unsupported, outside
  // the repaint area or without a device context does not carry the pointer into a later drawing.
  m_nImageCacheValue = 0;
  m_pImageCache = nullptr;
  if (!m_bSupported) {
    CPushButton::Draw(dc, left, top, right, bottom);
    return;
  }
  CDrawObjPropState* state = ShownState();
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;

  const int panelCode = GetPanel().GetPanelCode();
  const DisplayOptions options = qv::model::DisplayOptionsOf(*this);
  // The default-focus mark.
  int focus = 0;
  const int navigation = PanelNavigationKind(GetPanel());
  CObjectPage* page = GetPageItem();
  if (m_nOptionK && page && navigation != 0) focus = 1;

  auto button = std::make_unique<CDrawButton>(m_bShowsActive, std::make_unique<CDrawButtonState>());
  // The control owns its drawing state, and s further down is only a view of it, so the control
  // must live until OnDraw has returned. Without a shown state the control is still drawn, with
  // the object's values alone.
  SetControlValues(*button, *this, GetMainJoin());
  button->SetDefaultFocus(focus);
  CDrawButtonState* s = button->GetState();
  if (state) {
    s->SetStyle(options.objectDisplay ? state->GetStyle() : 0);
    s->SetFrame(state->GetFrameThickness());
    s->SetStyleContrast(state->GetStyleContrast());
    s->SetStyleDepth(state->GetStyleDepthPixels());
    s->SetFrameStyle(options.objectDisplay ? state->GetFrameStyle() : 0);
    s->SetFrameStyleContrast(state->GetFrameStyleContrast());
    s->SetFaceColor(AdjustColorForPanel(GetPanel(), state->GetFaceColor()));
    s->SetFaceColorFlag(state->GetFaceColorFlag());
    s->SetFrameColor(AdjustColorForPanel(GetPanel(), state->GetFrameColor()));
    s->SetFrameColorFlag(state->GetFrameColorFlag());
    s->SetTextColor(AdjustColorForPanel(GetPanel(), state->TextDisplay().m_crTextColor));
    s->SetTextColorFlag(state->TextDisplay().m_wTextColorFlag);
    if (panelCode == 1) {
      // The oldest panels show the first inactive state's text whatever
      // state is shown.
      CDrawObjPropState* first = GetInactivePropState(0);
      if (first) {
        // Under object style 1 the face colour comes from the first inactive state as well,
        // replacing the shown state's colour set above.
        if (m_nStyle == 1) {
          s->SetFaceColor(AdjustColorForPanel(GetPanel(), first->GetFaceColor()));
          s->SetFaceColorFlag(first->GetFaceColorFlag());
        }
        SetTextValues(*s, *first, options, false, false);
        // SetTextValues has just copied the fringe flag of the first state, so it can only be
        // cleared after that call.
        s->SetFringe(0);
      }
    } else {
      SetTextValues(*s, *state, options, true, true);
    }
    CImageResource* image = nullptr;
    int transparentFlag = 0;
    // An image handed over by LoadImageResources wins over the state's own resource and is used as
    // it is, without the zoom and page size that PrepareStateImage sets.
    if (loaded && loaded->HasImage()) {
      image = loaded;
      transparentFlag = state->IsTransparent() ? 2 : 0;
    } else if (!PrepareStateImage(*this, *state, CRect(left, top, right, bottom), image, transparentFlag)) {
      // The whole button is left undrawn here, not just its image, since nothing has reached the
      // device context yet.
      return;
    }
    s->SetImageRes(image);
    s->SetTransparentColorFlag(transparentFlag);
    s->SetDither(state->IsDither());
    CRect imageRect;
    state->GetImagePosition(imageRect);
    s->CDrawStateImage::SetPosition(imageRect);
    s->SetTransparentColor(state->GetTransparentColor());
    s->SetMode(state->GetGraphicsMode());
    s->SetImageSector(state->GetGraphicSector());
    s->SetBackColor(state->GetBackColor());
    s->SetForeColor(state->GetForeColor());
    s->SetBackColorFlag(state->GetBackColorFlag());
    s->SetForeColorFlag(state->GetForeColorFlag());
    if (panelCode == 5 || panelCode == 8) {
      s->SetBackgroundColor(AdjustColorForPanel(GetPanel(), state->GetExtraColor()));
      s->SetBackgroundColorFlag(0);
      // Style 2 is turned into 1 on these two panels. The drawing state took its style near the
      // top, so it is set again here, and the object's own state is changed with it, which lasts
      // beyond this drawing.
      if (state->GetStyle() == 2) {
        state->SetStyle(1);
        s->SetStyle(1);
      }
    }
  }
  button->OnDraw(dc->GetSafeHdc());
}
