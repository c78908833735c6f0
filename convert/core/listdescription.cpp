/*
 * Lays out the icon of a list row and hands the building of a list to the function registered for
 * its family. A ListRegistrar stores that function in a shared map, where a later one for the same
 * family replaces it, and BuildList looks it up.
 */
#include "qvconvert/listdescription.h"

#include <map>
#include <utility>

namespace qv::convert {

namespace {

// Built on first use: the families register while the library loads.
std::map<Family, ListBuilder>& ListBuilders() {
  static std::map<Family, ListBuilder> builders;
  return builders;
}

}  // namespace

void PlaceListIcon(CRect& rect, int alignment, int frame, int rowWidth, int iconSize, int rowTop) {
  if (alignment == 2) {
    rect.right -= frame;
    rect.left = rect.right - iconSize;
  } else {
    // Centred in a row of 100, an icon of 20 starts 50 - 10 = 40 to the right.
    rect.left += alignment == 0 ? frame : rowWidth / 2 - iconSize / 2;
    rect.right = rect.left + iconSize;
  }
  if (iconSize < rect.Height()) {
    rect.top = rowTop + (rect.Height() - iconSize) / 2;
    rect.bottom = rect.top + iconSize;
  }
  rect.top += frame;
}

void NarrowListTextForIcon(CRect& text, const CRect& icon, int alignment) {
  if (alignment == 0) text.left += icon.Width() + 1;
  if (alignment == 2) text.right -= icon.Width() + 1;
}

ListRegistrar::ListRegistrar(Family family, ListBuilder build) { ListBuilders()[family] = std::move(build); }

bool HasListBuilder(Family family) { return ListBuilders().count(family) != 0; }

ListBuild BuildList(Family family, CPanelPageConversion* page, ListDescription& what) {
  const auto it = ListBuilders().find(family);
  // An empty builder is treated like a missing one, so it is not called.
  if (it == ListBuilders().end() || !it->second) return ListBuild::noBuilder;
  return it->second(page, what);
}

}  // namespace qv::convert
