// Helpers of the project content operations that are not members of the
// project document (the operations themselves are CPrjDoc's, declared in
// qvdocument/projectops_members.h).
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;

// TRUE unless the compiler type (the panel's compiler type) is one of the
// two single-family compilers (12 and 13) whose projects keep to themselves.
BOOL IsGeneralCompilerType(int compilerType);
BOOL IsGeneralCompilerPanel(const CString& panelType);

namespace qv::document {

// ---- Upload readiness ---------------------------------------------------------------------
// What the upload needs of the layers above the document: the compile of a
// project (1 when it succeeded), the path of its compiled file, whether
// the upload tool is installed and the upload request (the text handed to
// the tool). The program sets them; without them nothing compiles and no
// tool is installed.
struct UploadServices {
  std::function<int(CPrjDoc&)> compile;
  std::function<CString(CPrjDoc&)> compiledFilePath;
  std::function<BOOL()> uploadToolInstalled;
  std::function<void(const CString&)> requestUpload;
};
void SetUploadServices(UploadServices services);
const UploadServices& GetUploadServices();

}  // namespace qv::document
