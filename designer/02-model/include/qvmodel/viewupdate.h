// What a page's views draw again after a change of the page or of one of
// its objects, as the page tells them (CObjectPage::UpdateObjectViews,
// CDrawView::OnUpdate) and as the document's object-change event carries
// it (qvdocument/docevents.h).
#pragma once

#include <iosfwd>

enum class ViewUpdate {
  kEverything = 0,  // the whole page
  kObject = 1,      // the one object (the whole page without one)
  kGroup = 2,       // the object's group, or the views of the subpage a reference shows
  kFonts = 5,       // the whole page, and the lists of its fonts and resources
};

// The update's name as the code writes it ("kObject"), for messages and
// tests.
const char* ViewUpdateName(ViewUpdate update);
std::ostream& operator<<(std::ostream& out, ViewUpdate update);
