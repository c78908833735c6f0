// The vertical scroll list on the design canvas: the list control paints
// the frame, face and scroll bar; the rows (icon and text of each shown
// item) are painted here.
#include <algorithm>
#include <memory>

#include "qvgdi/cdc.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvobjdraw/listdraw.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/vscrolllist.h"
#include "drawsupport.h"
#include "qvpanelcaps/pnl.h"

using namespace qv::objects;

namespace {

// Returns null unless the container has a resource item, that item has an image resource and the
// resource holds a picture, so callers need just one null test.
CImageResource* ImageOf(const CResContainer& container) {
  CObjectResource* item = container.GetResourceItem();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  return image && image->HasImage() ? image : nullptr;
}

// Measures in the caller's DC with a temporary font. The size starts at zero, so a failed
// measurement gives a width of 0.
int TextWidth(HDC dc, const LOGFONTA& lf, const CString& text) {
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
  // The old font goes back first, because GDI can't properly delete a font that is still selected
  // into a DC.
  SelectObject(dc, old);
  DeleteObject(font);
  return size.cx;
}

}  // namespace

// The last parameter is unnamed: the dither flag that Draw passes has no effect on the pixels set
// here.
void CVerticalScrollList::DrawIcon(HDC dc, CImageResource* image, const CRect& rect, BOOL transparent,
                                   COLORREF transparentColour, BOOL) {
  if (!dc || !image || !image->HasImage() || rect.IsRectEmpty()) return;
  // Stretched into the rectangle, nearest pixel; the transparent colour
  // is left out when the icon is transparent.
  const qv::image::Image& picture = image->GetImage();
  const int w = rect.Width(), h = rect.Height();
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  // RGB() leaves the high byte zero, so that byte is masked off here; otherwise a colour with flag
  // bits there would never match a pixel.
  const COLORREF key = transparentColour & 0xFFFFFF;
  for (int y = 0; y < h; ++y) {
    // Scales the row by integer division: with a 32-pixel picture in a 16-pixel rectangle, y = 5
    // reads source row 10 and y = 15 reads row 30. As y stays below h, the result stays inside the
    // picture. The wide type keeps the product from overflowing.
    const int sy = static_cast<int>(static_cast<long long>(y) * picture.Height() / h);
    for (int x = 0; x < w; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * picture.Width() / w);
      const qv::image::Rgba p = picture.Pixel(sx, sy);
      const COLORREF c = RGB(p.r, p.g, p.b);
      // Pixels with zero alpha are skipped even when the icon isn't marked transparent; partly
      // transparent ones are painted solid, without blending.
      if ((transparent && c == key) || p.a == 0) continue;
      SetPixel(dc, rect.left + x, rect.top + y, c);
    }
  }
}

void CVerticalScrollList::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  // An empty list is still drawn if it has a scroll bar. The height test also protects the
  // division by m_nItemHeight below.
  if ((GetListItemCount() == 0 && !m_bDisplayScrollBar) || m_nItemHeight <= 0) return;
  auto* state = dynamic_cast<CVerticalScrollListPropState*>(GetInactivePropState(m_nCurrentInactiveKey));
  if (!state) state = dynamic_cast<CVerticalScrollListPropState*>(m_pCurrentInactiveState);
  if (!state) return;
  CRect r = m_position;
  r.NormalizeRect();
  // Counts whole rows only: a height of 100 with 30-pixel items gives 3, and the last 10 pixels
  // get no row.
  const int visible = r.Height() / m_nItemHeight;
  if (visible == 0 && !m_bDisplayScrollBar) return;
  // With 5 items and m_nTotalItems at 3, 3 are shown; a negative total counts as 0.
  const int shown = std::max(0, std::min(GetListItemCount(), m_nTotalItems));
  const HDC hdc = dc->GetSafeHdc();

  auto list = std::make_unique<CDrawVerticalScrollList>(m_nCurrentInactiveKey == 1,
                                                        std::make_unique<CDrawVerticalScrollListState>());
  list->SetType(GetPanel().GetPanelCode());
  list->SetItemCount(shown);
  // With nothing to show, the control is given the number of rows that would fit instead of 0.
  list->SetVisibleItemsCount(shown == 0 ? visible : std::min(visible, shown));
  list->SetPosition(r);
  list->SetItemHeight(m_nItemHeight);
  list->SetBarFaceColor(AdjustColorForPanel(GetPanel(), m_crBarFace));
  list->SetBarFaceColorFlag(m_wBarFaceFlag);
  list->SetBarIndicatorColor(AdjustColorForPanel(GetPanel(), m_crBarIndicator));
  list->SetBarIndicatorColorFlag(m_wBarIndicatorFlag);
  list->SetDisplayScrollBar(m_bDisplayScrollBar);
  list->SetScrollBarWidth(m_nScrollBarWidth);
  CDrawVerticalScrollListState* s = list->GetState();
  s->SetFaceColor(AdjustColorForPanel(GetPanel(), state->GetFaceColor()));
  s->SetFaceColorFlag(state->GetFaceColorFlag());
  s->SetFrame(static_cast<unsigned>(std::max(0, state->GetFrameThickness())));
  s->SetFrameColor(AdjustColorForPanel(GetPanel(), state->GetFrameColor()));
  if (CImageResource* background = ImageOf(state->m_container)) {
    s->SetDither(state->m_container.m_bDither);
    s->SetDitherStyle(state->m_container.m_nDitherStyle);
    s->SetTransparentColor(state->m_container.m_crBleed);
    s->SetTransparentColorFlag(state->m_container.m_bTransparent ? 2 : 0);
    s->SetImageRes(background);
  }
  if (m_bDisplayScrollBar) {
    if (CImageResource* bar = ImageOf(m_barImages[0])) {
      list->SetBarImage(bar);
      list->SetBarImageDither(m_barImages[0].m_bDither);
      list->SetBarImageDitherStyle(m_barImages[0].m_nDitherStyle);
      list->SetBarImageTransparentColor(m_barImages[0].m_crBleed);
      list->SetBarImageTransparentColorFlag(m_barImages[0].m_bTransparent ? 2 : 0);
    }
    if (CImageResource* indicator = ImageOf(m_barImages[1])) {
      list->SetIndicatorImage(indicator);
      list->SetIndicatorImageDither(m_barImages[1].m_bDither);
      list->SetIndicatorImageDitherStyle(m_barImages[1].m_nDitherStyle);
      list->SetIndicatorImageTransparentColor(m_barImages[1].m_crBleed);
      list->SetIndicatorImageTransparentColorFlag(m_barImages[1].m_bTransparent ? 2 : 0);
    }
  }
  // Must run before the row loop, since the rows are painted over the face drawn here.
  list->OnDraw(hdc);
  list.reset();

  // The rows.
  const int frame = std::max(0, state->GetFrameThickness());
  const int rowWidth = r.Width() - (m_bDisplayScrollBar ? m_nScrollBarWidth : 0);
  const int iconLimit = std::min({m_nItemHeight, r.Height(), rowWidth});
  const int textSpace = m_nItemHeight - 2 * frame;
  const CTextDisplay& text = state->TextDisplay();
  // Reduces the sector to 0, 1 or 2, for example 5 to 2; PlaceIcon and ShiftTextForIcon must get
  // the same value so that icon and text agree.
  const int alignment = state->m_container.m_nGraphicSector % 3;
  // Keeps the state key within the item's icon slots: a negative key uses the first, one too large
  // the last.
  const int key = std::clamp(m_nCurrentInactiveKey, 0, Item::kIconCount - 1);
  CObjectProject* document = GetDocument();
  // Rows start at item 0, so the canvas shows the list unscrolled.
  for (int i = 0; i < visible && i < shown; ++i) {
    Item* item = GetListItem(i);
    const int rowTop = r.top + i * m_nItemHeight;
    CRect textRect(r.left + frame, rowTop, r.right - frame, rowTop + textSpace);
    if (m_bDisplayScrollBar) textRect.right -= m_nScrollBarWidth;
    CResContainer* icon = item->GetIcon(key);
    CImageResource* image = nullptr;
    if (!icon->GetResourceName().IsEmpty()) {
      image = ImageOf(*icon);
      if (!image && document)
        if (CObjectResource* loaded = document->FindImageResource(icon->GetResourceName(), TRUE)) {
          // The resource found by name is stored in the item's icon, so drawing changes the item.
          // ImageOf is asked again because the resource found may hold no picture.
          icon->SetResourceItem(loaded, TRUE);
          image = ImageOf(*icon);
        }
    }
    if (image) {
      // The icon's side is the picture's shorter one, capped by the row: 48 x 32 gives 32, or 20
      // if iconLimit is 20.
      int size = std::min(image->GetImage().Width(), image->GetImage().Height());
      if (size > iconLimit) size = iconLimit;
      int measured = 0;
      if (alignment == 2 && text.m_nTextJustify == 5) measured = TextWidth(hdc, text.m_font, item->m_strText);
      // Text as wide as the row or wider leaves the icon out. In the combinations not measured
      // above, the width stays 0 and any positive row width passes.
      if (measured < rowWidth) {
        CRect iconRect(r.left, rowTop, r.left + rowWidth, rowTop + m_nItemHeight);
        // The rectangle starts as the whole row and is handed to PlaceIcon before the icon is
        // painted and the text moved, as both steps use the result.
        PlaceIcon(iconRect, alignment, frame, rowWidth, size, rowTop);
        DrawIcon(hdc, image, iconRect, icon->m_bTransparent, icon->m_crBleed, icon->m_bDither);
        ShiftTextForIcon(textRect, iconRect, alignment);
      }
    }
    auto row = std::make_unique<CDrawText>(std::make_unique<CDrawTextState>());
    row->SetType(GetPanel().GetPanelCode());
    row->SetPosition(textRect);
    CDrawTextState* t = row->GetState();
    t->SetFont(&text.m_font);
    t->SetTextColor(AdjustColorForPanel(GetPanel(), text.m_crTextColor));
    t->SetTextColorFlag(text.m_wTextColorFlag);
    t->SetTextSector(text.m_nTextJustify);
    t->SetText(item->m_strText.GetString());
    t->SetFrame(static_cast<unsigned>(frame));
    row->OnDraw(hdc);
  }
}
