/*
 * Answers selection queries by forwarding to the list from GetSelection().
 */
#include "qvmodel/drawview.h"

#include "qvmodel/objectlist.h"

int CDrawView::GetSelectionCount() { return static_cast<int>(GetSelection().GetCount()); }
void CDrawView::Deselect(CDrawObj* object) { GetSelection().Remove(object); }
