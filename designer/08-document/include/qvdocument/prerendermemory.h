// The pre-render memory estimate of a project: the bytes of the image
// buffers a panel that draws object looks ahead of time needs for the
// whole project (0 for a panel that draws none ahead).
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
class CStringArray;

namespace qv::document {

ULONGLONG EstimatePreRenderMemory(CPrjDoc& document);

// Adds the name to the list when add is set and it is not there yet, or
// takes it out when add is clear; 1 when the name was in the list before.
int AddRemoveUniqueName(CStringArray& names, const CString& name, BOOL add);
// The name's place in the list (compared with case), -1 when absent.
int FindNameIndex(const CStringArray& names, const CString& name);

}  // namespace qv::document
