// CDrawCView: the view of a character page of a handheld remote. The page
// is a fixed grid of three text regions (a small line, the main area and
// another small line); objects placed in a region take one text line of
// its character cell and its font.
#pragma once

#include <memory>
#include <vector>

#include "qvpageview/pageview.h"

// One text region of a character page.
struct CDrawCViewRegion {
  CRect rect;
  int value1 = 0;
  int value2 = 0;
  CString font;
  CSize cell;
  CRect margin1;
  CRect margin2;
};

class CDrawCView : public CPageView {
 public:
  CDrawCView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host = nullptr);

  // The first update: on panels of compiler type 13 the three regions are
  // made and the page gets the 8 x 18 grid with snapping.
  void OnInitialUpdate();
  const std::vector<CDrawCViewRegion>& GetRegions() const { return m_regions; }

  // The region holding the object's top-left corner: its width and the
  // cell height into `size`. FALSE without one.
  BOOL FindRegionAtPoint(CDrawObj* object, CSize& size) override;
  // Makes the object one text line of its region high and gives its
  // states the region's font and cell size. TRUE when the position changed.
  BOOL FitObjectToRegion(CDrawObj* object) override;
  // An inactive object turns active only when its kind shows an active
  // look on these pages.
  BOOL ToggleSelectionState() override;
  // The page is not marked modified.
  void CheckSelectionOffPage() override;

 private:
  const CDrawCViewRegion* RegionOf(CDrawObj* object) const;
  std::vector<CDrawCViewRegion> m_regions;
};

// The view for a page: the character-page view on panels whose compiler
// type is 13, else the page view.
std::unique_ptr<CPageView> CreatePageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host);
