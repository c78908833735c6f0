// The page-size list of the grid's "Width and Height" popup, without its
// window. On a panel of the rack "ZBK-2" the project's own width and
// height are chosen from the panel's page sizes instead of typed: the
// popup then shows the list and its two number boxes take no typing.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::propgrid {

struct PageSizeList {
  // The list is shown (false: hidden).
  bool shown = true;
  // The sizes come from the list: the number boxes are disabled.
  bool inUse = false;
  // "%d x %d": width, height, one entry per page size of the panel.
  std::vector<CString> entries;
  // The entry of the current width and height; -1 for none.
  int selected = -1;
};

// What the popup shows. `listAsked`: the caller offers the list (the
// project's own size); `suppressed`: the caller keeps it away (a subpage).
// Without a document the list stays shown and empty and nothing is
// disabled; otherwise it is in use exactly when asked, not suppressed and
// the panel's rack is "ZBK-2", and hidden else. The current panel type of
// the panel library gives the rack and the sizes.
PageSizeList PageSizeListFor(const CPrjDoc* document, bool listAsked, bool suppressed, const CString& width,
                             const CString& height);

// A chosen entry split at its first "x": the width before it, the height
// after it, both without blanks around them.
void SplitPageSizeEntry(const CString& entry, CString& width, CString& height);

}  // namespace qv::propgrid
