// Helpers the page-operation sources share.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::document::detail {

// The page's objects, back to front (a copy: the list may change while
// the caller walks it).
std::vector<CDrawObj*> PageObjects(CPrjItem& page);
std::vector<CPrjItem*> DocumentPages(CPrjDoc& document);
// Gives the object its navigation name (the kinds that keep one).
void SetNavigationName(CDrawObj* object, const CString& name);
// A page's list of hidden objects: whether the object is shown (not in
// it), and showing (taking it out) or hiding (putting it in once).
bool IsShownIn(const std::vector<const CDrawObj*>& hidden, const CDrawObj* object);
void SetShownIn(std::vector<const CDrawObj*>& hidden, const CDrawObj* object, bool shown);

}  // namespace qv::document::detail
