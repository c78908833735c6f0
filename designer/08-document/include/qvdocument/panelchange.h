// The panel-type change of a whole project (the page sizes on the new
// panel, the conversion of every page and subpage, what happens to
// subpages on panels without them and to the sound-manager page), and the
// rules that decide which page sizes a panel type takes.
#pragma once

#include "qvpanelcaps/panelref.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CPrjDoc;

namespace qv::document {

// ---- Panel compatibility ---------------------------------------------------------------
BOOL IsMultiResolutionPanel(const CString& panelType);
BOOL HasResolutionList(const CString& panelType);
BOOL IsPageSizeValidForPanel(const CString& panelType, int width, int height);
BOOL IsPageSizeFree(const CString& panelType, const CString& otherPanelType);
CSize ParsePageSize(const CString& text, const qvpanelcaps::PanelRef& panel);

// One object per project (made with the document); it keeps
// why the last change was not made.
class CPanelTypeChange {
 public:
  explicit CPanelTypeChange(CPrjDoc& document) : m_document(document) {}
  CPanelTypeChange(const CPanelTypeChange&) = delete;
  CPanelTypeChange& operator=(const CPanelTypeChange&) = delete;

  // Converts the project from the old panel type to the new one: works
  // out the page sizes, converts every page and subpage for the new panel
  // (dropping what it cannot show, listed in the unsupported objects and
  // features) and marks the project modified. Returns 1 when the change
  // was made, 0 when it could not be made: the project is then unchanged
  // and GetPanelChangeError() tells why.
  int ChangePanelType(CString newType, CString oldType);
  // The page size of the project on the new panel and the size its pages
  // are converted from; 1 when both were set, 0 on a failure of the panel
  // library (noted as the panel-change error).
  int ComputePanelChangePageSizes(CSize& newSize, CString newType, CSize& oldSize, CString oldType);
  // Converts every subpage, then every page, from the old size and panel to
  // the new ones (last: passed through to the page conversion).
  void ConvertPagesToPanel(int newWidth, int newHeight, int newCode, CString newType, int oldWidth, int oldHeight,
                           int oldCode, CString oldType, int last);
  // Why the last panel-type change was not made (empty when it was).
  const CString& GetPanelChangeError() const { return m_strPanelChangeError; }

 private:
  CPrjDoc& m_document;
  CString m_strPanelChangeError;
};

}  // namespace qv::document
