#include "qvpropgrid/pagesizelist.h"

#include <cstdlib>

#include "qvpanelcaps/pnl.h"

namespace qv::propgrid {

namespace {

constexpr const char kListRack[] = "ZBK-2";
constexpr int kRackBuffer = 100;
// No panel lists more sizes than this; a walk that does not end stops here.
constexpr int kMostSizes = 1000;

}  // namespace

PageSizeList PageSizeListFor(const CPrjDoc* document, bool listAsked, bool suppressed, const CString& width,
                             const CString& height) {
  PageSizeList list;
  if (!document) return list;
  char rack[kRackBuffer] = {};
  document->GetPanel().GetRackName(rack, kRackBuffer);
  // Only that rack lists the project's sizes: the panels of many
  // resolutions (nearly every panel of the device database) keep the
  // project's size typed.
  const bool fromList = CString(rack) == kListRack;
  if (!listAsked || suppressed || !fromList) {
    list.shown = false;
    return list;
  }
  list.inUse = true;
  const int w = std::atoi(width.GetString()), h = std::atoi(height.GetString());
  DWORD size = document->GetPanel().GetMaxPageSize();
  for (int n = 0; size != 0 && n < kMostSizes; ++n, size = document->GetPanel().GetNextMaxPageSize()) {
    const int sizeWidth = static_cast<int>(size & 0xFFFF), sizeHeight = static_cast<int>((size >> 16) & 0xFFFF);
    CString entry;
    entry.Format("%d%s%d", sizeWidth, " x ", sizeHeight);
    if (sizeWidth == w && sizeHeight == h) list.selected = static_cast<int>(list.entries.size());
    list.entries.push_back(entry);
  }
  return list;
}

void SplitPageSizeEntry(const CString& entry, CString& width, CString& height) {
  const int x = entry.Find('x');
  width = x < 0 ? entry : entry.Left(x);
  height = x < 0 ? CString() : entry.Mid(x + 1);
  width.Trim();
  height.Trim();
}

}  // namespace qv::propgrid
