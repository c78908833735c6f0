// The character-page view: text regions, fitting objects to them.
#include "qvpageview/charpageview.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"
#include "qvmodel/propstate.h"
#include "qvcore/paths.h"
#include "qvgdi/cdc.h"
#include "qvmodel/panelquery.h"
#include "qvpageview/handsetframe.h"
#include "qvdocument/actions.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/viewcommands.h"
#include "pagesurface.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

namespace {

// Compiler type that marks a character page. OnInitialUpdate, IsClickAssignModeEnabled and
// ViewChangesPage all test this one constant, so the choice of the view and the view's own
// behaviour agree.
constexpr int kCharPageCompiler = 13;

// One folder string shared by all views, built on first use. While it is empty, OnInitialUpdate
// tries the frame picture under its bare name and nowhere else.
CString& DataFolder() {
  static CString folder;
  return folder;
}

}  // namespace

// The constructor just creates the four bars. The regions, the grid and the frame picture come
// from OnInitialUpdate, which has to run once the object is complete; CreatePageView does that.
CDrawCView::CDrawCView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host) : CPageView(document, page, host) {
  m_barTop.Create(CDCVPnlBar::kAlignTop);
  m_barBottom.Create(CDCVPnlBar::kAlignBottom);
  m_barLeft.Create(CDCVPnlBar::kAlignLeft);
  m_barRight.Create(CDCVPnlBar::kAlignRight);
}

// Leaves the view without regions and without a frame when there is no page or the panel has
// another compiler type. RegionOf then finds nothing, and the page is shown with the base class
// insets.
void CDrawCView::OnInitialUpdate() {
  CPrjItem* page = GetPageItem();
  if (!page || GetPanel().GetCompilerType() != kCharPageCompiler) return;
  // Clearing first keeps a second call from adding the three regions twice.
  m_regions.clear();
  m_regions.push_back(
      {CRect(0, 0, 95, 17), 0, 0, "ZDLX-2 font small", CSize(6, 8), CRect(0, 2, 0, 2), CRect(0, 0, 0, 6)});
  // The middle band has the larger cell, 8 by 12, against 6 by 8 in the bands above and below it.
  // RegionOf takes the first match, so the bands must not overlap.
  m_regions.push_back({CRect(0, 18, 95, 107), 0, 0, "ZDLX-2 font", CSize(8, 12), CRect(0, 0, 0, 0), CRect(0, 0, 0, 6)});
  m_regions.push_back(
      {CRect(0, 108, 95, 125), 0, 0, "ZDLX-2 font small", CSize(6, 8), CRect(0, 2, 0, 2), CRect(0, 0, 0, 6)});
  // The regions start at rows 0, 18 and 108, all multiples of the grid height 18. A change to the
  // grid or to the region tops has to keep the two in step.
  page->GetPageData()->m_nGridX = 8;
  page->GetPageData()->m_nGridY = 18;
  page->SetSnapToGrid(1);
  // A picture in the working folder goes before the one the program ships.
  if (!LoadDeviceFrame(qv::views::kHandsetFrameFile) && !DataFolder().IsEmpty())
    LoadDeviceFrame(qv::JoinPath(DataFolder(), qv::views::kHandsetFrameFile));
}

// The folder is read only while a view initialises, so it has to be set before CreatePageView. A
// later change does not reload the picture of a view that is already open.
void CDrawCView::SetDataFolder(const CString& folder) { DataFolder() = folder; }

// ---- Device frame ------------------------------------------------------------------------------------

namespace {

// The frame's four bars: their places in the picture (page origin OX, OY).
// The side bars are as high as the page (`rows`), so that the bottom bar
// follows them without a seam.
constexpr int kFrameRows = 120;
// With the origin at (48, 56) the top bar is 186 by 56, the bottom bar runs from row 176 to 235,
// the left bar is 49 wide and the right bar is 43 wide. The page insets and outsets are taken from
// these sizes.
CRect TopBar(const CPoint& o) { return CRect(0, 0, 186, o.y); }
CRect BottomBar(const CPoint& o) { return CRect(0, o.y + kFrameRows, 186, 235); }
CRect LeftBar(const CPoint& o, int rows = kFrameRows) { return CRect(0, o.y + 1, o.x + 1, o.y + 1 + rows); }
CRect RightBar(const CPoint& o, int rows = kFrameRows) { return CRect(o.x + 95, o.y + 1, 186, o.y + 1 + rows); }

}  // namespace

// Any earlier picture is dropped before the new one is read. On failure the member stays null, so
// IsDeviceFrameShown answers false and PaintPageSurround returns before it touches the bars.
BOOL CDrawCView::LoadDeviceFrame(const CString& path) {
  m_pFrameImage.reset();
  // The image starts as a 1 by 1 placeholder that Load fills. It stays local until it has been
  // read and sized, so the member holds either nothing or a finished picture.
  auto picture = std::make_unique<qv::image::Image>(1, 1);
  if (!qv::image::Load(qv::NativePath(path), qv::image::Format::Bmp, *picture)) return FALSE;
  // The picture is taken at its set dimension.
  if (picture->Width() != 187 || picture->Height() != 236) picture->Resample(187, 236);
  // The view owns the picture and the bars get a bare pointer to it. Whoever replaces the picture
  // must therefore call SetBackground on the bars again, as the lines below do.
  m_pFrameImage = std::move(picture);
  // The page origin within the 187 by 236 picture. The bar rectangles are cut in these
  // coordinates, which is why a picture of another size is resampled first.
  m_ptFrameOffset = CPoint(48, 56);
  m_barTop.SetBackground(m_pFrameImage.get(), TopBar(m_ptFrameOffset));
  m_barBottom.SetBackground(m_pFrameImage.get(), BottomBar(m_ptFrameOffset));
  m_barLeft.SetBackground(m_pFrameImage.get(), LeftBar(m_ptFrameOffset));
  m_barRight.SetBackground(m_pFrameImage.get(), RightBar(m_ptFrameOffset));
  InvalidateAll();
  return TRUE;
}

// The frame is drawn at zoom 1 and 2 only. The insets, the outsets and the painting all ask here,
// so that no room is reserved for a frame that is not drawn.
BOOL CDrawCView::IsDeviceFrameShown() const { return m_pFrameImage && (GetZoom() == 1 || GetZoom() == 2); }

CPoint CDrawCView::GetPageInset() const {
  CPoint inset = CPageView::GetPageInset();
  if (!IsDeviceFrameShown()) return inset;
  const int z = GetZoom();
  // Room for the left and top bars is added to the base inset. At zoom 2 that is 49 * 2 = 98
  // across and 56 * 2 = 112 down.
  return CPoint(inset.x + LeftBar(m_ptFrameOffset).Width() * z, inset.y + TopBar(m_ptFrameOffset).Height() * z);
}

CSize CDrawCView::GetPageOutset() const {
  if (!IsDeviceFrameShown()) return CSize(0, 0);
  const int z = GetZoom();
  // Room to the right of and below the page: 43 by 59 at zoom 1, 86 by 118 at zoom 2. It uses the
  // default 120 rows, not the page's own height.
  return CSize(RightBar(m_ptFrameOffset).Width() * z, BottomBar(m_ptFrameOffset).Height() * z);
}

int CDrawCView::FrameRows() const {
  // The page's height, as far as the picture reaches below it.
  const int most = 235 - 1 - m_ptFrameOffset.y - 1;
  // The upper limit is 235 - 1 - 56 - 1 = 177, so a page 128 high gives 128 rows and one 300 high
  // gives 177. The side bars start at row 57 and so end at row 234 at most, inside the picture.
  return GetPageItem() ? std::clamp(static_cast<int>(GetPageItem()->GetPageSize().cy), 1, most) : kFrameRows;
}

const CDCVPnlBar& CDrawCView::GetFrameBar(int side) const {
  switch (side) {
    case 1: return m_barBottom;
    case 2: return m_barLeft;
    case 3: return m_barRight;
    // Side 0 and any number without a case give the top bar.
    default: return m_barTop;
  }
}

namespace {

// A display line of a page: its text (a nonzero join shows as its number)
// and alignment.
struct FrameLine {
  CString text;
  int alignment = 0;
};

FrameLine LineOf(const CString& text, int join, int alignment) {
  FrameLine line{text, alignment};
  if (join != 0) line.text.Format("%d", join);
  return line;
}

// One flag is enough: UpdateFrameBars then sets the header and the footer together.
bool HasLines(const CPageData& data) { return data.m_bHeaderData || data.m_bFooterData; }

}  // namespace

// Brings the bars in line with the current zoom, scroll position, page height and line texts.
// PaintPageSurround calls it before each painting, so no other code has to track those changes.
void CDrawCView::UpdateFrameBars() {
  CPrjItem* page = GetPageItem();
  if (!page) return;
  const int z = GetZoom();
  const int rows = FrameRows();
  // Only the side bars depend on the page's height, so only their picture parts are set again
  // here. The top and bottom bars keep the parts LoadDeviceFrame gave them.
  m_barLeft.SetBackground(m_pFrameImage.get(), LeftBar(m_ptFrameOffset, rows));
  m_barRight.SetBackground(m_pFrameImage.get(), RightBar(m_ptFrameOffset, rows));
  for (CDCVPnlBar* bar : {&m_barTop, &m_barBottom, &m_barLeft, &m_barRight}) bar->SetZoom(z);
  // The bars around the page, in the client area.
  const CSize size = page->GetPageSize();
  // The page's origin is turned into client coordinates, which puts the bars where the page is
  // now.
  CPoint at(0, 0);
  DocToClient(at);
  const int left = LeftBar(m_ptFrameOffset).Width() * z, top = TopBar(m_ptFrameOffset).Height() * z;
  auto place = [](CDCVPnlBar& bar, int x, int y) {
    // A bar keeps its current width and height; only its place changes.
    const CRect now = bar.GetWindowRect();
    bar.MoveWindow(CRect(x, y, x + now.Width(), y + now.Height()));
  };
  place(m_barTop, at.x - left, at.y - top);
  place(m_barLeft, at.x - left, at.y);
  place(m_barRight, at.x + size.cx * z, at.y);
  place(m_barBottom, at.x - left, at.y + size.cy * z);

  const CPageData& data = *page->GetPageData();
  if (!HasLines(data)) {
    // Both lines are emptied so that text set for an earlier painting does not stay. A page
    // without lines of its own also ends here, before its subpage references are looked at.
    m_barTop.SetLine1("", 0, CRect());
    m_barBottom.SetLine2("", 0, CRect(), 0, 0);
    return;
  }
  FrameLine header = LineOf(data.m_strHeader, data.m_nHeaderJoin, data.m_nHeaderAlign);
  FrameLine footer = LineOf(data.m_strFooter, data.m_nFooterJoin, data.m_nFooterAlign);
  // A shown subpage reference brings its subpage's lines; the last one wins.
  POSITION pos = page->GetDrawObjList()->GetHeadPosition();
  while (pos) {
    auto* reference = dynamic_cast<CSubObject*>(page->GetDrawObjList()->GetNext(pos));
    // Other objects and hidden references are passed over, and so is a subpage without lines,
    // which leaves the texts found so far as they are.
    if (!reference || !reference->IsVisible()) continue;
    auto* subpage = dynamic_cast<CPrjItem*>(reference->GetSubpage());
    if (!subpage || !HasLines(*subpage->GetPageData())) continue;
    const CPageData& source = *subpage->GetPageData();
    header = LineOf(source.m_strHeader, source.m_nHeaderJoin, source.m_nHeaderAlign);
    footer = LineOf(source.m_strFooter, source.m_nFooterJoin, source.m_nFooterAlign);
  }
  // The lines lie right above and right below the page: in the top bar
  // above the page's top edge, at the top of the bottom bar, both from the
  // page's left edge (zoom 1 pixels wide; the bar widens them).
  const int x = m_barLeft.GetWindowRect().Width() > 0 ? m_barLeft.GetWindowRect().Width() : m_ptFrameOffset.x;
  // At zoom 2 this is 112, so the header takes rows 102 to 112 of the top bar. Its height stays 10
  // at both zooms.
  const int y = m_ptFrameOffset.y * z;
  m_barTop.SetLine1(header.text.GetString(), header.alignment, CRect(x, y - 10, x + 95, y));
  // The indicator flags come from the page itself even when a subpage supplied the texts. They are
  // split into upper and lower 16 bits: 0x00020005 is passed as 2 and 5.
  m_barBottom.SetLine2(footer.text.GetString(), footer.alignment, CRect(x, 0, x + 95, 10),
                       static_cast<int>(data.m_nIndicatorFlags >> 16),
                       static_cast<int>(data.m_nIndicatorFlags & 0xFFFF));
}

void CDrawCView::PaintPageSurround(CDC& surface, const CRect& target, const CPoint& origin) {
  if (!IsDeviceFrameShown() || !GetPageItem()) return;
  // The bars must be placed before they are painted, since Paint works from the state set here.
  UpdateFrameBars();
  HDC dc = surface;
  // Clipping keeps the bars inside the target rectangle. SelectClipRgn works on a copy, so the
  // region made here still has to be deleted; selecting null afterwards leaves the surface with no
  // clip region at all.
  HRGN clip = ::CreateRectRgnIndirect(&target);
  ::SelectClipRgn(dc, clip);
  for (const CDCVPnlBar* bar : {&m_barTop, &m_barLeft, &m_barRight, &m_barBottom}) bar->Paint(surface, origin);
  ::SelectClipRgn(dc, nullptr);
  ::DeleteObject(clip);
}

// The object's top left corner alone decides, however far the object reaches into another band: a
// corner at (10, 40) gives the middle region. The pointer leads into m_regions and is valid until
// that vector changes.
const CDrawCViewRegion* CDrawCView::RegionOf(CDrawObj* object) const {
  if (!object) return nullptr;
  const CPoint corner(object->GetPosition().left, object->GetPosition().top);
  for (const CDrawCViewRegion& region : m_regions)
    if (region.rect.PtInRect(corner)) return &region;
  return nullptr;
}

// Gives the width of the region and the height of one cell, for example 95 by 12 in the middle
// band. The size is left untouched when the corner lies in no region or the object is null.
BOOL CDrawCView::FindRegionAtPoint(CDrawObj* object, CSize& size) {
  const CDrawCViewRegion* region = RegionOf(object);
  if (!region) return FALSE;
  size = CSize(region->rect.Width(), region->cell.cy);
  return TRUE;
}

// Sets the object to the height of one text line and its fonts to the region's face and cell size.
// The result tells only whether the rectangle changed; a change of font alone still returns FALSE.
BOOL CDrawCView::FitObjectToRegion(CDrawObj* object) {
  const CDrawCViewRegion* region = RegionOf(object);
  if (!region) return FALSE;
  const int type = object->GetClassID();
  // Objects of these two classes keep their size and fonts.
  if (type == 10 || type == 4) return FALSE;
  BOOL moved = FALSE;
  CRect rect = object->GetPosition();
  if (rect.Height() != region->cell.cy) {
    // The bottom counts as the last row of the cell: top 18 with a cell height of 12 gives bottom
    // 29. Height() is then 11 and still differs from 12, so the comparison below is what keeps a
    // second fit from reporting a move.
    rect.bottom = rect.top + region->cell.cy - 1;
    if (rect != object->GetPosition()) {
      object->MoveToRect(rect);
      moved = TRUE;
    }
  }
  // Both lists are fitted, so the object keeps the region's font whichever state it shows. A
  // missing list, state or font is skipped.
  for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()}) {
    if (!list) continue;
    for (INT_PTR i = 0; i < list->GetCount(); ++i) {
      CDrawObjPropState* state = list->GetStateAt(static_cast<int>(i));
      const LOGFONTA* current = state ? state->GetFont() : nullptr;
      if (!current) continue;
      // The font is changed in a copy and handed back through SetFont, because GetFont gives
      // read-only access.
      LOGFONTA font = *current;
      if (CString(font.lfFaceName).CompareNoCase(region->font) != 0) {
        qv::SetFaceName(font, region->font.GetString());
        state->SetFont(&font);
      }
      // The copy already carries the new face name, so this second SetFont keeps it. A cell of 6
      // by 8 gives height 8 and width 6.
      if (font.lfHeight != region->cell.cy || font.lfWidth != region->cell.cx) {
        font.lfHeight = region->cell.cy;
        font.lfWidth = region->cell.cx;
        state->SetFont(&font);
      }
    }
  }
  return moved;
}

// Flips each selected object between its active and inactive look and records all the flips as one
// step.
BOOL CDrawCView::ToggleSelectionState() {
  if (!GetPageItem() || GetSelection().IsEmpty()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : GetSelectedObjects()) {
    const int type = object->GetClassID();
    const BOOL activates = type == 20 || type == 78 || type == 11 || type == 86 ||
                           ((type == 23 || type == 24) && GetPanel().GetPanelCode() == 3);
    // An object that shows its active state can always go back. Going to the active state is
    // limited to the classes above, two of them only on panel code 3.
    if (!object->m_bShowsActive && !activates) continue;
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_SHOW_STATE));
    object->m_bShowsActive = object->m_bShowsActive ? 0 : 1;
    OnUpdate(ViewUpdate::kObject, object);
  }
  return RecordStep(std::move(step));
}

void CDrawCView::CheckSelectionOffPage() { BringSelectionOnPage(); }

// ---- Click-assign and the mouse ------------------------------------------------------------------------

BOOL CDrawCView::IsClickAssignModeEnabled(int mode) const {
  CPrjDoc* document = GetDocument();
  if (!document || document->IsTemplate()) return FALSE;
  // This first switch only takes modes away on character pages. What passes it still has to meet
  // the panel rules of the second switch.
  switch (mode) {
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 20:
      if (GetPanel().GetCompilerType() == kCharPageCompiler) return FALSE;
      break;
    default: break;
  }
  const int code = GetPanel().GetPanelCode();
  switch (mode) {
    // Modes 9 and 18 exclude each other: 9 needs panel code 2, 5 or 8, while 18 is refused on
    // those codes and on 11.
    case 9: return code == 2 || code == 5 || code == 8;
    case 18: return code != 2 && code != 5 && code != 8 && code != 11;
    case 14: return GetPanel().GetCompilerType() != 12;
    case 13: return IsRichPanelFamily(GetPanel());
    case 17: return IsPanelSliderSupported(GetPanel());
    // Modes without a rule of their own are allowed.
    default: return TRUE;
  }
}

// Stricter than IsClickAssignModeEnabled: join modes are also off while a logic pick is active.
// Any mode not listed is refused here, whereas the other method allows it.
BOOL CDrawCView::IsClickAssignJoinEnabled(int mode) const {
  CPrjDoc* document = GetDocument();
  if (!document || document->IsLogicPickActive() || document->IsTemplate()) return FALSE;
  switch (mode) {
    case 1: return TRUE;
    case 2:
    case 3:
    case 22: return GetPanel().GetFeedbackType() != 1;
    case 4:
    case 5: {
      // Modes 4 and 5 need panel code 3 or 4, or compiler type 12, and in each case a panel
      // without logic enabled.
      const int code = GetPanel().GetPanelCode();
      return (code == 3 || code == 4 || GetPanel().GetCompilerType() == 12) && !GetPanel().LogicEnabled();
    }
    default: return FALSE;
  }
}

void CDrawCView::OnPressHit(CDrawObj* hit) {
  CConfigToolLink* link = GetProgram().GetConfigToolLink();
  // A press on empty page area selects the page in the linked tool; a press on an object sends
  // nothing from here.
  if (link && !hit && GetPageItem()) link->NotifyPageSelected(GetPageItem(), 0, 0);
}

void CDrawCView::OnRightPressHit(CDrawObj* hit) {
  CConfigToolLink* link = GetProgram().GetConfigToolLink();
  // The tool is told only when the object differs from its current one, so repeated right presses
  // on the same object send one notice.
  if (link && hit && link->GetCurrentObject() != hit) link->NotifyObjectSelected(hit, 0, 0);
}

int CDrawCView::RightPressToolKind() const { return qv::views::kToolSelect; }

void CDrawCView::OnClickAssigned(CDrawObj* hit) {
  // Class 35 is left out here just as ApplyClickAssign leaves it out, since a click assigns
  // nothing to it.
  if (hit && hit->GetClassID() != 35 && GetDocument()) GetDocument()->NotifyObjectValuesChanged(hit);
}

bool ViewChangesPage(CPrjDoc* document) {
  return document && document->GetPanel().GetCompilerType() == kCharPageCompiler;
}

// The caller owns the view. A null document or another compiler type gives the plain CPageView.
// For a character page OnInitialUpdate is called here, so the view is returned with its regions
// and grid set.
std::unique_ptr<CPageView> CreatePageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host) {
  if (!ViewChangesPage(document)) return std::make_unique<CPageView>(document, page, host);
  auto view = std::make_unique<CDrawCView>(document, page, host);
  view->OnInitialUpdate();
  return view;
}
