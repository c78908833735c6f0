// Upload readiness: before the compiled output of a project leaves the
// program (upload, preview, archive) it must exist and be newer than the
// project; the upload then hands its path to the upload tool, the preview
// names the compiled first page. The compile,
// the compiled file's path and the upload tool belong to the layers above
// the document; they reach it through the upload services.
#include <sys/stat.h>

#include <utility>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvdocument/projectops.h"
#include "qvpanelcaps/pnl.h"

namespace {

// The modification time of a file in nanoseconds; false when it cannot be
// read.
bool ModificationTime(const CString& path, long long& time) {
  struct stat st {};
  if (path.IsEmpty() || ::stat(qv::NativePath(path).c_str(), &st) != 0) return false;
  time = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

int Compile(CPrjDoc& document) {
  const auto& services = document.GetContext().upload;
  return services.compile ? services.compile(document) : 0;
}

CString CompiledFilePath(CPrjDoc& document) {
  const auto& services = document.GetContext().upload;
  return services.compiledFilePath ? services.compiledFilePath(document) : CString();
}

}  // namespace

int CPrjDoc::EnsureCompiledForUpload() {
  if (IsModified()) {
    const int answer =
        AppMessageBox("This project or its pages were modified. Save current state and re-compile before uploading ?\n",
                      MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
    if (!OnSaveDocument(GetProjectFilePath())) return 0;  // the save said why
    SetProjectModified(FALSE, TRUE);
    MarkUndoSavePoint();
    return Compile(*this);
  }
  const CString compiled = CompiledFilePath(*this);
  struct stat st {};
  if (!compiled.IsEmpty() && ::stat(qv::NativePath(compiled).c_str(), &st) == 0) {
    long long compiledTime = 0, projectTime = 0;
    // Times that cannot be read count as "not older".
    if (ModificationTime(compiled, compiledTime) && ModificationTime(CString(GetProjectFilePath()), projectTime) &&
        compiledTime < projectTime) {
      if (AppMessageBox("Compiled file is older than project file. Re-compile ?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 1;
      return Compile(*this);
    }
    return 1;
  }
  if (AppMessageBox("This project has not been compiled. Compile now ?", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  return Compile(*this);
}

void CPrjDoc::UploadProject(int unused) {
  (void)unused;
  if (!CheckFirstPage()) return;
  if (!EnsureCompiledForUpload()) return;
  const CString compiled = CompiledFilePath(*this);
  const auto& services = GetContext().upload;
  if (!services.uploadToolInstalled || !services.uploadToolInstalled() || !services.requestUpload) return;
  CString request = compiled;
  const int deviceKind = GetPanel().GetPanelType();
  if (deviceKind == 2 || deviceKind == 3) request += "\nDeviceContext=OSD";
  services.requestUpload(request);
}

CString CPrjDoc::PreviewProject() {
  if (!CheckFirstPage()) return CString();
  if (!EnsureCompiledForUpload()) return CString();
  CPathName folder(GetPathName());
  folder.SetExtension("web");
  const CString page = qv::JoinPath(folder.GetPath(), GetFirstPageName() + ".html");
  struct stat st {};
  if (::stat(qv::NativePath(page).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    CString text;
    text.Format("File: '%s' not found, please compile the project.", page.GetString());
    AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return CString();
  }
  return page;
}
