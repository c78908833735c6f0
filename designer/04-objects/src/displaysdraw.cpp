// The display, text, legend, border and line objects on the design canvas:
// each fills one drawing control of its kind from its current state.
#include <algorithm>
#include <memory>

#include "qvgdi/cdc.h"
#include "qvimageres/imageres.h"
#include "qvmodel/textstates.h"
#include "qvobjdraw/displaydraw.h"
#include "qvobjdraw/listdraw.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/legend.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/subobject.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/kinddraw.h"
#include "drawsupport.h"
#include "runtimelook.h"
#include "qvpanelcaps/pnl.h"

using namespace qv::objects;

namespace {

// The frame, face and bevel of a state onto a drawing state, each colour
// as the panel shows it.
void SetFrameAndFace(CDrawState& s, CDrawObjPropState& record, const DisplayOptions& options) {
  // With objectDisplay off, style and frame style go over as 0, while thickness, contrast, depth
  // and colours still come from the state.
  s.SetStyle(options.objectDisplay ? static_cast<unsigned>(record.GetStyle()) : 0u);
  // Clamped before the cast: a thickness of -1 cast straight to unsigned would become 4294967295,
  // while here it becomes 0. The contrast and depth values below are clamped for the same reason.
  s.SetFrame(static_cast<unsigned>(std::max(0, record.GetFrameThickness())));
  s.SetStyleContrast(static_cast<unsigned>(std::max(0, record.GetStyleContrast())));
  s.SetStyleDepth(static_cast<unsigned>(std::max(0, record.GetStyleDepthPixels())));
  s.SetFrameStyle(options.objectDisplay ? static_cast<unsigned>(record.GetFrameStyle()) : 0u);
  s.SetFrameStyleContrast(static_cast<unsigned>(std::max(0, record.GetFrameStyleContrast())));
  s.SetFaceColor(AdjustColorForPanel(record.GetPanel(), record.GetFaceColor()));
  s.SetFaceColorFlag(record.GetFaceColorFlag());
  s.SetFrameColor(AdjustColorForPanel(record.GetPanel(), record.GetFrameColor()));
  s.SetFrameColorFlag(record.GetFrameColorFlag());
}

// The text colour and the text values of a state; no fringe on panel code 1.
void SetTextLook(CDrawStateText& t, CDrawObjPropState& record, const DisplayOptions& options) {
  // Only a state is passed in here, so the panel comes from the state and not from the object
  // being drawn. The colour is converted for that panel; the flag goes over unchanged.
  t.SetTextColor(AdjustColorForPanel(record.GetPanel(), record.TextDisplay().m_crTextColor));
  t.SetTextColorFlag(record.TextDisplay().m_wTextColorFlag);
  SetTextValues(t, record, options, false, true);
  // Stands after SetTextValues so that the 0 is the last fringe value written.
  if (record.GetPanel().GetPanelCode() == 1) t.SetFringe(0);
}

// Gives null when the state is of another kind than asked for, or is null itself. Callers test the
// result and then leave the kind's own settings as the new drawing state was constructed.
template <class State>
State* TypedState(CDrawObjPropState* record) {
  return dynamic_cast<State*>(record);
}

}  // namespace

// Picks the drawing control by class id. Ids 5 and 15 are filled, drawn and finished in their own
// branches; the ids in the switch only build their control there and share the filling and drawing
// below it. The state is looked up by the current inactive key first, then taken from the current
// inactive state; with neither, nothing is drawn.
void CDisplayObject::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  CDrawObjPropState* record = GetInactivePropState(m_nCurrentInactiveKey);
  if (!record) record = m_pCurrentInactiveState;
  if (!record) return;
  const HDC hdc = dc->GetSafeHdc();
  const int id = GetClassID();

  if (id == 5) {
    // The text object: the text with its colours and font; no frame.
    auto control = std::make_unique<CDrawText>(std::make_unique<CDrawTextState>());
    control->SetLook(&RuntimeLook());
    control->SetType(GetPanel().GetPanelCode());
    control->SetPosition(m_position);
    control->SetGroupDisplayed(qv::model::DisplayOptionsOf(*this).displayGroups);
    // The control took ownership of the state when it was constructed. This pointer is only
    // borrowed and must not be used once the control is gone.
    CDrawTextState* s = control->GetState();
    s->SetTextColor(AdjustColorForPanel(GetPanel(), record->TextDisplay().m_crTextColor));
    s->SetTextColorFlag(record->TextDisplay().m_wTextColorFlag);
    s->SetFaceColor(AdjustColorForPanel(GetPanel(), record->GetFaceColor()));
    SetTextValues(*s, *record, qv::model::DisplayOptionsOf(*this), true, false);
    // On panel code 1 these zeros replace whatever was set before, so the block has to stay below
    // SetTextValues and above OnDraw.
    if (GetPanel().GetPanelCode() == 1) {
      s->SetIndirectText(0);
      s->SetIndirectTextJoin(0);
      s->SetFringeColor(0);
    }
    control->SetGroup(GetGroupId());
    control->OnDraw(hdc);
    return;
  }

  if (id == 15) {
    // The date: its shape, face and text only.
    auto control = std::make_unique<CDrawDate>(std::make_unique<CDrawDateState>());
    control->SetLook(&RuntimeLook());
    control->SetType(GetPanel().GetPanelCode());
    control->SetPosition(m_position);
    control->SetGroup(GetGroupId());
    control->SetShape(GetShape());
    CDrawDateState* s = control->GetState();
    s->SetStyle(0);
    s->SetFrame(0);
    s->SetFaceColor(AdjustColorForPanel(GetPanel(), record->GetFaceColor()));
    s->SetFaceColorFlag(record->GetFaceColorFlag());
    s->SetTextColor(AdjustColorForPanel(GetPanel(), record->TextDisplay().m_crTextColor));
    // The address of the state's own font is handed over, so the state has to stay alive until
    // OnDraw has run.
    s->SetFont(&record->TextDisplay().m_font);
    s->SetFringe(record->TextDisplay().m_bFringe ? 1 : 0);
    s->SetTextSector(record->TextDisplay().m_nTextJustify);
    s->SetTextStyle(0);
    s->SetWordWrapped(record->TextDisplay().m_bWordWrapped);
    if (auto* date = TypedState<CDatePropState>(record)) s->SetFormat(date->m_nDateFormat);
    control->OnDraw(hdc);
    return;
  }

  // Held through the common base so that the code after the switch can serve all five kinds. That
  // base offers only the shared setters, so each case fills its typed state first and moves it
  // into the control last.
  std::unique_ptr<CDrawDisplay> control;
  switch (id) {
    case 14: {
      auto state = std::make_unique<CDrawTimeState>();
      if (auto* time = TypedState<CTimePropState>(record)) state->SetFormat(time->m_nTimeFormat);
      state->SetSigned(record->GetSignedFeedback());
      control = std::make_unique<CDrawTime>(std::move(state));
      break;
    }
    case 13: {
      auto state = std::make_unique<CDrawClockState>();
      if (auto* clock = TypedState<CClockPropState>(record)) {
        // The format is 1 for a 24-hour clock and 0 otherwise.
        state->SetFormat(clock->m_b24Hour ? 1 : 0);
        state->SetSecondFlag(clock->m_bShowSeconds);
      }
      control = std::make_unique<CDrawClock>(std::move(state));
      break;
    }
    case 12: {
      auto state = std::make_unique<CDrawDigitalGaugeState>();
      if (auto* gauge = TypedState<CDigitalGaugePropState>(record)) {
        state->SetNumDigits(gauge->m_nDigits);
        state->SetDecimalPos(gauge->m_nDecimalPosition);
      }
      state->SetSigned(record->GetSignedFeedback());
      control = std::make_unique<CDrawDigitalGauge>(std::move(state));
      break;
    }
    case 27: {
      auto state = std::make_unique<CDrawHexGaugeState>();
      if (auto* hex = TypedState<CHexGaugePropState>(record)) {
        state->SetNumHexadecimals(hex->m_nHexDigits);
        state->SetPrefixZero(hex->m_bPrefix0x);
        state->SetSuffixH(hex->m_bSuffixH);
      }
      control = std::make_unique<CDrawHexGauge>(std::move(state));
      break;
    }
    case 16: {
      auto state = std::make_unique<CDrawPercentState>();
      if (auto* percent = TypedState<CPercentPropState>(record)) {
        state->SetRange(percent->m_nRange);
        state->SetPrecision(percent->m_nDecimalDigits);
        state->SetSymbol(percent->m_bShowSymbol);
      }
      state->SetSigned(record->GetSignedFeedback());
      control = std::make_unique<CDrawPercent>(std::move(state));
      break;
    }
    // An id not listed is drawn by the base rectangle code and leaves here, so control is never
    // null after the switch.
    default: CDrawRect::Draw(dc, left, top, right, bottom); return;
  }
  SetControlValues(*control, *this, GetMainJoin());
  // A clock shows its join only when it has one.
  if (id == 13 && !HasAnalogJoin()) {
    // Must follow SetControlValues, which was given the main join; called earlier, these zeros
    // could be replaced by it.
    control->SetJoin(0);
    control->SetJoinDisplayed(0);
  }
  CDrawDisplayState* s = control->GetState();
  SetFrameAndFace(*s, *record, qv::model::DisplayOptionsOf(*this));
  SetTextLook(*s, *record, qv::model::DisplayOptionsOf(*this));
  control->OnDraw(hdc);
}

// Follows the shared path of the display kinds, with the state chosen the same way, but passes
// join 0 and switches the join display off, so no join number is asked for on a border.
void CBorder::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  CDrawObjPropState* record = GetInactivePropState(m_nCurrentInactiveKey);
  if (!record) record = m_pCurrentInactiveState;
  if (!record) return;
  auto control = std::make_unique<CDrawBorder>(std::make_unique<CDrawBorderState>());
  SetControlValues(*control, *this, 0);
  control->SetJoinDisplayed(0);
  CDrawBorderState* s = control->GetState();
  SetFrameAndFace(*s, *record, qv::model::DisplayOptionsOf(*this));
  SetTextLook(*s, *record, qv::model::DisplayOptionsOf(*this));
  control->OnDraw(dc->GetSafeHdc());
}

void CLine::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  CRect bounds = m_position;
  // The end points may be stored in any order, for example right to left, so a normalized copy is
  // used for the test and m_position stays as it is.
  bounds.NormalizeRect();
  // A horizontal or vertical line has an empty rectangle: widen it by the
  // thickness for the repaint test.
  bounds.InflateRect(std::max(1, m_nLineThickness), std::max(1, m_nLineThickness));
  if (!MeetsRepaintRect(bounds, CRect(left, top, right, bottom))) return;
  CDrawObjPropState* record = GetInactivePropState(m_nCurrentInactiveKey);
  if (!record) record = m_pCurrentInactiveState;
  auto control = std::make_unique<CDrawLine>(std::make_unique<CDrawLineState>());
  CDrawLineState* s = control->GetState();
  // A line without any state is still drawn, using colour 0, so record may be null here.
  s->SetFaceColor(AdjustColorForPanel(GetPanel(), record ? record->GetFaceColor() : 0));
  s->SetLineThickness(m_nLineThickness);
  // The corners are passed as stored, since their order holds the slope. Normalizing
  // (10,90)-(60,20) would give (10,20)-(60,90), which is the other diagonal.
  s->SetStartPoint(m_position.left, m_position.top);
  s->SetEndPoint(m_position.right, m_position.bottom);
  control->SetDisplayGroupsFlag(qv::model::DisplayOptionsOf(*this).displayGroups);
  control->SetGroupInUse(GetGroupId());
  CRect normal = m_position;
  normal.NormalizeRect();
  // The bounds are normalized but not widened; the widening above serves the repaint test alone.
  control->SetRectBounds(normal);
  control->OnDraw(dc->GetSafeHdc());
}

void CLegend::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  // The active look needs both the flag and an active state. With the flag set but no active
  // state, the legend falls back to the inactive one, and the control below is told the same
  // choice, so look and values agree.
  const BOOL active = m_bShowsActive && m_pCurrentActiveState;
  CDrawObjPropState* record = active ? m_pCurrentActiveState : m_pCurrentInactiveState;
  if (!record) return;
  auto control = std::make_unique<CDrawLegend>(active, std::make_unique<CDrawLegendState>());
  SetControlValues(*control, *this, GetMainJoin());
  CDrawLegendState* s = control->GetState();
  if (GetPanel().GetPanelCode() == 1) {
    // The oldest panels: colours of the inactive state, text only in the
    // active look.
    CDrawObjPropState* inactive = m_pCurrentInactiveState ? m_pCurrentInactiveState : record;
    // Style, thickness, contrast and depth are kept from the shown state. The four setters after
    // this replace only its colours and flags, so they have to come second.
    SetFrameAndFace(*s, *record, qv::model::DisplayOptionsOf(*this));
    // Unlike in SetFrameAndFace, these colours go over as stored, without AdjustColorForPanel.
    s->SetFaceColor(inactive->GetFaceColor());
    s->SetFaceColorFlag(inactive->GetFaceColorFlag());
    s->SetFrameColor(inactive->GetFrameColor());
    s->SetFrameColorFlag(inactive->GetFrameColorFlag());
    if (active) {
      SetTextLook(*s, *record, qv::model::DisplayOptionsOf(*this));
      // Replaces the converted colour that SetTextLook has just set with the stored one.
      s->SetTextColor(record->TextDisplay().m_crTextColor);
    } else {
      s->SetText(nullptr);
    }
  } else {
    SetFrameAndFace(*s, *record, qv::model::DisplayOptionsOf(*this));
    SetTextLook(*s, *record, qv::model::DisplayOptionsOf(*this));
    // Text is fitted only when the state has a scroll text join above 0.
    s->SetTextToFit(record->TextDisplay().m_nScrollTextJoin > 0 ? 1 : 0);
  }
  // The shown state's picture under the text: the decoded image of the
  // project resource it is bound to, placed where the state keeps it.
  CImageResource* image = nullptr;
  int transparentFlag = 0;
  // A false result ends the drawing before OnDraw, so the legend's frame and text are not drawn in
  // this call either. A true result with image still null draws the legend without a picture.
  if (!PrepareStateImage(*this, *record, CRect(left, top, right, bottom), image, transparentFlag)) return;
  if (image) {
    CRect imageRect;
    record->GetImagePosition(imageRect);
    s->SetImageRes(image);
    s->SetTransparentColorFlag(transparentFlag);
    s->SetTransparentColor(record->GetTransparentColor());
    s->SetDither(record->IsDither());
    // The qualified names select the setters of the image part of the state, so this rectangle
    // places the picture and not the legend.
    s->CDrawStateImage::SetPosition(imageRect);
    s->CDrawStateImage::SetMode(record->GetGraphicsMode());
    s->SetImageSector(record->GetGraphicSector());
    s->SetBackColor(record->GetBackColor());
    s->SetForeColor(record->GetForeColor());
    s->SetBackColorFlag(record->GetBackColorFlag());
    s->SetForeColorFlag(record->GetForeColorFlag());
  }
  control->OnDraw(dc->GetSafeHdc());
}

namespace {
// Subpage references inside subpages: a subpage that holds a reference to
// itself (or a chain that comes back) is drawn to this depth only.
int g_subpageDepth = 0;
// The counter starts at 0, so references at depths 0 to 7 are followed and one met at depth 8 is
// drawn as a placeholder.
constexpr int kMaxSubpageDepth = 8;
}  // namespace

// Draws either a named placeholder or the referenced page itself. For the page it takes on the
// page's size, clips to that rectangle, paints background, picture and objects, restores the
// clipping and then adds the join and group labels. The page's objects are changed for the time of
// their drawing, so each change has to be undone before the next object.
void CSubObject::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc() || !m_bVisible) return;
  CRect r = m_position;
  r.NormalizeRect();
  if (!m_pSubpage || g_subpageDepth >= kMaxSubpageDepth) {
    // The placeholder: a page that no longer exists is never followed.
    CDrawRect::Draw(dc, 0, 0, 0, 0);
    const CSize text = dc->GetTextExtent(m_strSubpageName);
    // The name needs more than two text lines plus 4 in height: with text 16 high, a rectangle of
    // 36 stays blank and one of 37 shows it.
    if (!m_strSubpageName.IsEmpty() && r.Height() > 2 * text.cy + 4) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(RGB(0, 0, 0));
      dc->DrawText(m_strSubpageName, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return;
  }
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  const CSize size = m_pSubpage->GetPageSize();
  // The reference takes the page's size and keeps its top left corner: (10,10)-(60,60) with a page
  // of 200 by 100 becomes (10,10)-(210,110). This changes the stored position, so r is read again.
  // A page with a zero width or height leaves the rectangle alone.
  if (size.cx > 0 && size.cy > 0 && (r.Width() != size.cx || r.Height() != size.cy)) {
    MoveToRect(CRect(r.left, r.top, r.left + size.cx, r.top + size.cy));
    r = m_position;
    r.NormalizeRect();
  }
  // The subpage at the reference's place and inside it: its background
  // (unless it shows over what lies below), its picture, then its objects
  // with the reference's join offsets on their main joins (taken off
  // again afterwards).
  HDC hdc = dc->GetSafeHdc();
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  // Clip regions are in device units while r is in logical ones, so the corners are converted
  // first.
  LPtoDP(hdc, corners, 2);
  HRGN inside = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  // GetClipRgn can only fill a region that already exists, hence the empty one. It returns 1 if a
  // clip region was set, and that decides below whether there is one to put back.
  HRGN previous = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = GetClipRgn(hdc, previous) == 1;
  // Intersects with the clipping already in force, so a nested subpage cannot paint outside the
  // page that holds it.
  ExtSelectClipRgn(hdc, inside, RGN_AND);
  if (!(m_pSubpage->GetBackgroundStyle() & 2)) {
    HBRUSH brush = CreateSolidBrush(m_pSubpage->GetBackgroundColor());
    ::FillRect(hdc, &r, brush);
    DeleteObject(brush);
  }
  if (CImageResource* picture = m_pSubpage->GetBackgroundImage(); picture && picture->HasImage()) {
    picture->SetZoom(1);
    picture->SetPageSize(size.cx, size.cy);
    picture->PaintDIB(hdc, r, size.cx, size.cy, 0, 0, 0, FALSE);
  }
  CObList* objects = m_pSubpage->GetDrawObjList();
  if (objects) {
    // Raised only around the loop, where a nested reference can call this method again. A new way
    // out of the loop must still reach the decrement, or later drawings would hit the depth limit
    // too early.
    ++g_subpageDepth;
    for (POSITION pos = objects->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects->GetNext(pos));
      // Skipping this object stops a page that directly contains this very reference from drawing
      // it again; longer chains are stopped by the depth counter.
      if (!object || object == this) continue;
      const int join = object->GetMainJoin();
      const int offset = object->HasAnalogMainJoin() ? m_nAnalogOffset : m_nDigitalOffset;
      // Join 0 means none and gets no offset: with an offset of 100, join 5 is drawn as 105 and 0
      // stays 0. The original value is kept in join so that it can be put back exactly.
      if (join != 0) object->SetMainJoin(join + offset);
      // The objects hold positions relative to their page, so they are moved by the reference's
      // top left corner and moved back after drawing.
      object->OffsetPosition(r.left, r.top);
      object->Draw(dc, 0, 0, 0, 0);
      object->OffsetPosition(-r.left, -r.top);
      if (join != 0) object->SetMainJoin(join);
    }
    --g_subpageDepth;
  }
  // Without an earlier clip region, null removes the clipping altogether. SelectClipRgn works on a
  // copy, so both regions can be deleted right after. The labels below are drawn under the
  // restored clipping.
  SelectClipRgn(hdc, clipped ? previous : nullptr);
  DeleteObject(previous);
  DeleteObject(inside);
  const DisplayOptions options = qv::model::DisplayOptionsOf(*this);
  if (options.displayJoins && GetMainJoin() != 0) {
    CString label;
    // Join 12 reads "12", or "*!*12" when JoinWithoutAction holds for this object.
    label.Format(JoinWithoutAction(*this) ? "*!*%d" : "%d", GetMainJoin());
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetTextColor(RGB(0, 0, 255));
    const CSize text = dc->GetTextExtent(label);
    // A band one text line high along the bottom edge; the offset label gets a similar one along
    // the top, so the two sit at opposite edges.
    CRect band(r.left, r.bottom - text.cy, r.right, r.bottom);
    dc->DrawText(label, &band, DT_RIGHT | DT_SINGLELINE);
    if (m_nAnalogOffset || m_nDigitalOffset || m_nSerialOffset) {
      CRect topBand(r.left, r.top, r.right, r.top + text.cy);
      dc->DrawText(CString("offset"), &topBand, DT_LEFT | DT_SINGLELINE);
    }
  }
  if (options.displayGroups && GetGroupId() != 0) DrawGroupLabel(dc, GetGroupId());
}

// Fills its control directly, without SetControlValues. A script without a state is still drawn,
// with style 0.
void CScript::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  auto control = std::make_unique<CDrawScript>(std::make_unique<CDrawScriptState>());
  control->SetType(GetPanel().GetPanelCode());
  control->SetPosition(m_position);
  control->SetStyle(GetStyle());
  CDrawScriptState* s = control->GetState();
  CDrawObjPropState* record = GetInactivePropState(m_nCurrentInactiveKey);
  s->SetStyle(record && qv::model::DisplayOptionsOf(*this).objectDisplay ? static_cast<unsigned>(record->GetStyle())
                                                                         : 0u);
  s->SetFrame(0);
  s->SetFaceColorFlag(2);
  // The last entry of the group list is shown: groups 3 and 8 give 8, and an empty list gives 0.
  control->SetGroup(m_groupIds.GetSize() > 0 ? m_groupIds[m_groupIds.GetSize() - 1] : 0);
  control->SetGroupDisplayed(qv::model::DisplayOptionsOf(*this).displayGroups);
  control->OnDraw(dc->GetSafeHdc());
}

void CScrollList::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  // A scrolling list always covers its page, in the page's background
  // colour (white without a page).
  COLORREF face = RGB(255, 255, 255);
  if (CObjectPage* page = GetPageItem()) {
    const CSize size = page->GetPageSize();
    // Changes the stored position, so it has to come before the control is given m_position below.
    // A page with a zero width or height leaves the position as it is.
    if (size.cx > 0 && size.cy > 0) MoveToRect(CRect(0, 0, size.cx, size.cy));
    face = page->GetBackgroundColor();
  }
  // Null if there is no current inactive state or it is of another kind. The list is then still
  // drawn, with its items and colours but without the fonts, title, indicator and scroll bar
  // setting from the state.
  auto* record = dynamic_cast<CScrollListPropState*>(m_pCurrentInactiveState);
  auto control = std::make_unique<CDrawScrollList>(std::make_unique<CDrawScrollListState>());
  control->SetType(GetPanel().GetPanelCode());
  control->SetPosition(m_position);
  control->SetShape(GetShape());
  control->SetRadius(GetCornerRadiusPixels());
  control->SetStyle(GetStyle());
  CDrawScrollListState* s = control->GetState();
  // Only a face of exactly 0 gets white text; any other colour gets black.
  const COLORREF text = face == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  s->SetFaceColor(face);
  s->SetTextColor(text);
  // Kept in a local because the control is given a pointer into this string, which has to stay
  // valid until OnDraw has run.
  const CString items = GetItemsText();
  s->SetText(items.IsEmpty() ? "Scroll List" : items.GetString());
  if (record) {
    s->SetFont(&record->m_itemFont);
    s->SetTitleFont(&record->m_titleFont);
    s->SetTitleSector(record->m_nTitleSector);
    s->SetScrollBar(record->m_bScrollBarRight);
    s->SetTitle(record->m_strTitle.GetString());
    s->SetScrollListExt(record->m_bExtendIntoMenu);
    s->SetIndicator(record->m_strIndicator.GetString());
  }
  s->SetFrame(0);
  s->SetFrameColor(text);
  s->SetWordWrapped(0);
  s->SetTextSector(0);
  control->OnDraw(dc->GetSafeHdc());
}
