// What the compile driver hands the GRN family before and after its
// project conversion begins.
#pragma once

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;
class CGRNProjectConversion;

namespace qv::compile {

// The number of distinct fonts (face, height, weight, styles) that the
// states of the compiled pages' objects carry, the panel's built-in fonts
// left out: the font files the data file numbers ahead of its named files.
int CountGrnFonts(CPrjDoc& doc);

// The slot of a page on the panel: pages that are not sub-pages count from
// 1 in document order; a sub-page has slot 0.
int GrnPageSlot(CPrjDoc& doc, const CString& pageName);

}  // namespace qv::compile
