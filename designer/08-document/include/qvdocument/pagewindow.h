// CPageWindow: what a page item asks of the editor window that shows it
// (the frame around the page's design view). The editor implements it and
// attaches it to the page item while the page is shown; a page without one
// changes only its data.
#pragma once

#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CDrawView;

class CPageWindow {
 public:
  virtual ~CPageWindow() = default;

  // The design view shows an area of this size (the page's zoom applied by
  // the view), at once or by a posted request, and redraws.
  virtual void SetViewSize(CSize size, BOOL immediate) = 0;
  // Whether the view has its frame window.
  virtual BOOL HasFrame() const = 0;
  // The frame's page size, with or without resizing its window.
  virtual void SetFramePageSize(CSize size, BOOL resizeWindow) = 0;
  // Clears the frame's mark that its window is fitted around the page.
  virtual void ClearFrameFitted() = 0;
  // The frame's maximize command: fits its window around the page.
  virtual void FitFrameToPage() = 0;

  // The design view whose selection the drawing marks and on which join
  // highlights are placed (none: no marks).
  virtual CDrawView* GetDrawView() { return nullptr; }
  // Whether the view draws for a printer (no selection marks then).
  virtual BOOL IsPrinting() const { return FALSE; }
};
