// Helpers of the project content operations that are not members of the
// project document (the operations themselves are CPrjDoc's, declared in
// the class body of qvdocument/prjdoc.h).
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvdocument/projectcontext.h"

class CPrjDoc;
class CDrawObj;
class CPrjItem;

// TRUE unless the compiler type (the panel's compiler type) is one of the
// two single-family compilers (12 and 13) whose projects keep to themselves.
BOOL IsGeneralCompilerType(int compilerType);
BOOL IsGeneralCompilerPanel(const CString& panelType);

namespace qv::document {

// One item of the popup-window menu of a page (its text, command id and
// check mark).
struct PopupMenuItem {
  CString text;
  UINT id = 0;
  BOOL checked = FALSE;
};

}  // namespace qv::document
