#pragma once

// A page of the "Page Properties" sheet on the screen: its window (a tab
// of the sheet) and the values it hands back to the sheet on OK.

#include <wx/window.h>

#include "qvdocument/pageprops.h"

class CPrjItem;

namespace qv::windows {

class CSheetPage {
 public:
  virtual ~CSheetPage() = default;
  virtual wxWindow* Window() = 0;
  virtual void Read() {}
};

// The "Join" page (pagejoinwindow.cpp).
CSheetPage* MakePageJoinPage(wxWindow* parent, qv::document::PagePropertySheet& sheet, CPrjItem* item);

}  // namespace qv::windows
