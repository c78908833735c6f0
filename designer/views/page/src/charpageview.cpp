// The character-page view: text regions, fitting objects to them.
#include "qvpageview/charpageview.h"

#include <cstdio>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpageview/pageedit.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kCharPageCompiler = 13;

}  // namespace

CDrawCView::CDrawCView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host) : CPageView(document, page, host) {}

// Leaves m_regions empty unless the current compiler type is 13, and with no regions the lookups
// and FitObjectToRegion return FALSE. Clearing first keeps a second call from adding the three
// regions again.
void CDrawCView::OnInitialUpdate() {
  CPrjItem* page = GetPageItem();
  if (!page || pnlGetCompilerType() != kCharPageCompiler) return;
  m_regions.clear();
  m_regions.push_back({CRect(0, 0, 95, 17), 0, 0, "ZDLX-2 font small", CSize(6, 8), CRect(0, 2, 0, 2), CRect(0, 0, 0, 6)});
  m_regions.push_back({CRect(0, 18, 95, 107), 0, 0, "ZDLX-2 font", CSize(8, 12), CRect(0, 0, 0, 0), CRect(0, 0, 0, 6)});
  m_regions.push_back(
      {CRect(0, 108, 95, 125), 0, 0, "ZDLX-2 font small", CSize(6, 8), CRect(0, 2, 0, 2), CRect(0, 0, 0, 6)});
  page->GetPageData()->m_nGridX = 8;
  page->GetPageData()->m_nGridY = 18;
  page->SetSnapToGrid(1);
}

// Only the top-left corner counts, so an object that starts in one region and reaches into the
// next belongs to the first. The pointer goes into m_regions and holds only until that vector
// changes.
const CDrawCViewRegion* CDrawCView::RegionOf(CDrawObj* object) const {
  if (!object) return nullptr;
  const CPoint corner(object->GetPosition().left, object->GetPosition().top);
  for (const CDrawCViewRegion& region : m_regions)
    if (region.rect.PtInRect(corner)) return &region;
  return nullptr;
}

BOOL CDrawCView::FindRegionAtPoint(CDrawObj* object, CSize& size) {
  const CDrawCViewRegion* region = RegionOf(object);
  if (!region) return FALSE;
  // Mixes two sources: in the main area the height is the cell's 12, not that of the whole region.
  // On FALSE, size is left untouched.
  size = CSize(region->rect.Width(), region->cell.cy);
  return TRUE;
}

BOOL CDrawCView::FitObjectToRegion(CDrawObj* object) {
  const CDrawCViewRegion* region = RegionOf(object);
  if (!region) return FALSE;
  const int type = object->GetClassID();
  // These two kinds keep both their position and their fonts.
  if (type == 10 || type == 4) return FALSE;
  BOOL moved = FALSE;
  CRect rect = object->GetPosition();
  if (rect.Height() != region->cell.cy) {
    // The top edge stays and the bottom is inclusive: an object at top 20 in the main area, with a
    // cell height of 12, gets bottom 31.
    rect.bottom = rect.top + region->cell.cy - 1;
    if (rect != object->GetPosition()) {
      object->MoveToRect(rect);
      moved = TRUE;
    }
  }
  for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()}) {
    if (!list) continue;
    for (INT_PTR i = 0; i < list->GetCount(); ++i) {
      CDrawObjPropState* state = list->GetStateAt(static_cast<int>(i));
      const LOGFONTA* current = state ? state->GetFont() : nullptr;
      if (!current) continue;
      // Works on a copy because GetFont gives a const pointer. The size step below reuses the same
      // copy, so it keeps a face name set just before.
      LOGFONTA font = *current;
      if (CString(font.lfFaceName).CompareNoCase(region->font) != 0) {
        std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", region->font.GetString());
        state->SetFont(&font);
      }
      if (font.lfHeight != region->cell.cy || font.lfWidth != region->cell.cx) {
        font.lfHeight = region->cell.cy;
        font.lfWidth = region->cell.cx;
        state->SetFont(&font);
      }
    }
  }
  // Reports the position alone; when only fonts changed the result is still FALSE.
  return moved;
}

BOOL CDrawCView::ToggleSelectionState() {
  if (!GetPageItem() || GetSelection().IsEmpty()) return FALSE;
  // Opened before the first flag changes and committed after the last, so one edit spans all the
  // toggles.
  CPageEdit edit(*this, qv::views::kActionShowState);
  for (CDrawObj* object : GetSelectedObjects()) {
    const int type = object->GetClassID();
    // Each object flips by itself, so a mixed selection stays mixed; going back to inactive is
    // possible for every kind.
    if (object->m_bShowsActive) {
      object->m_bShowsActive = 0;
    } else if (type == 20 || type == 78 || type == 11 || type == 86 ||
               ((type == 23 || type == 24) && pnlGetPanelCode() == 3)) {
      object->m_bShowsActive = 1;
    } else {
      continue;
    }
    OnUpdate(1, object);
  }
  return edit.Commit();
}

void CDrawCView::CheckSelectionOffPage() { BringSelectionOnPage(); }

// The class is chosen by the document's own panel type, while OnInitialUpdate checks the current
// compiler type; the regions exist only when both are 13. Without a document the plain page view
// is made.
std::unique_ptr<CPageView> CreatePageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host) {
  const BOOL characterPage =
      document && pnlGetCompilerTypeForPanel(document->GetPanelType().GetString()) == kCharPageCompiler;
  if (!characterPage) return std::make_unique<CPageView>(document, page, host);
  auto view = std::make_unique<CDrawCView>(document, page, host);
  view->OnInitialUpdate();
  return view;
}
