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

}  // namespace qv::document::detail
