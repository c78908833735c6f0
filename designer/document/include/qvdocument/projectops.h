// Helpers of the project content operations that are not members of the
// project document (the operations themselves are CPrjDoc's, declared in
// qvdocument/projectops_members.h).
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

// TRUE unless the compiler type (the panel's compiler type) is one of the
// two single-family compilers (12 and 13) whose projects keep to themselves.
BOOL IsGeneralCompilerType(int compilerType);
BOOL IsGeneralCompilerPanel(const CString& panelType);
