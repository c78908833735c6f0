// CDrawCView: the view of a character page of a handheld remote. The page
// is a fixed grid of three text regions (a small line, the main area and
// another small line); objects placed in a region take one text line of
// its character cell and its font.
#pragma once

#include <memory>
#include <vector>

#include "qvimage/image.h"
#include "qvpageview/lcdbar.h"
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
  // Click-assign on character pages: no graphics-container or project
  // family rules; a template offers nothing; the modes of what these
  // pages cannot show (frame colour, shape, style, frame thickness and
  // style, font, text style, graphic) are off on the character-page
  // panels; the graphic transparent colour also on panel code 11.
  BOOL IsClickAssignModeEnabled(int mode) const override;
  BOOL IsClickAssignJoinEnabled(int mode) const override;
  // The character page keeps to its zoom factors (its device frame is
  // drawn at 1x and 2x).
  BOOL TakesFreeZoom() const override { return FALSE; }
  // The preview is offered on every character page.
  BOOL HasPrintPreview() const override { return TRUE; }
  bool PastesIntoGroups() const override { return false; }

  // The device frame around the page: a picture of the handset (187 x
  // 236, the page at (48, 56) inside it) shown as four bars around the
  // page at zooms 1 and 2. The first update loads "ZDLX-1to1.bmp" from the
  // working folder, else from the program's data folder; without it the
  // page has no frame.
  BOOL LoadDeviceFrame(const CString& path);
  // The program's data folder, where the shipped handset picture lies
  // (empty: only the working folder is looked at).
  static void SetDataFolder(const CString& folder);
  BOOL IsDeviceFrameShown() const;
  // The four bars of the frame (top, bottom, left, right); the top and
  // bottom ones show the page's header and footer as the display does.
  const CDCVPnlBar& GetFrameBar(int side) const;
  // Gives the bars the zoom, their places around the page and the page's
  // two lines: its header and footer (a nonzero join shown as its number),
  // or those of the last shown subpage reference whose subpage has them;
  // the footer's arrow marks are the page's own.
  void UpdateFrameBars();
  CPoint GetPageInset() const override;
  CSize GetPageOutset() const override;

 protected:
  // The configuration tool hears of a press on the empty page and of a
  // right press on an object that is not its current one.
  void OnPressHit(CDrawObj* hit) override;
  void OnRightPressHit(CDrawObj* hit) override;
  // After a click-assign click the grid reads the clicked object's values
  // again instead of showing it anew.
  void OnClickAssigned(CDrawObj* hit) override;
  // A right press always works with the selection tool.
  int RightPressToolKind() const override;
  void PaintPageSurround(CDC& surface, const CRect& target, const CPoint& origin) override;

 private:
  const CDrawCViewRegion* RegionOf(CDrawObj* object) const;
  // The rows of the picture beside the page: the page's height, within
  // the picture.
  int FrameRows() const;
  std::vector<CDrawCViewRegion> m_regions;
  std::unique_ptr<qv::image::Image> m_pFrameImage;
  CPoint m_ptFrameOffset{48, 56};
  CDCVPnlBar m_barTop, m_barBottom, m_barLeft, m_barRight;
};

// The view for a page: the character-page view on panels whose compiler
// type is 13, else the page view.
std::unique_ptr<CPageView> CreatePageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host);
// Whether making a view of the document's pages changes the pages (the
// character-page view sets its page's grid), so that a page's view may not
// wait until the page is first shown.
bool ViewChangesPage(CPrjDoc* document);
