/*
 * Passes the model's questions about its surrounding application on to a CModelHost, which is
 * reached through the project an object belongs to. Where there is no project or no host, the
 * wrappers fall back to a neutral answer, so the model also works without an application around
 * it. Image lookups fall back to the document's own resources.
 */
#include "qvmodel/modelhost.h"

#include "qvgdi/gdi.h"
#include "qvcore/paths.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"

namespace qv::model {

// Accepts a null project, which spares the functions below a check of their own: a null result
// covers both a missing project and a missing host.
CModelHost* HostOf(const CObjectProject* project) { return project ? project->GetModelHost() : nullptr; }

CModelHost* HostOf(const CDrawObj& object) { return HostOf(object.GetDocument()); }

BOOL GraphicsCopyOption(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->GetGraphicsCopyOption() : FALSE;
}

BOOL StyleTransfer(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->IsStyleTransfer() : FALSE;
}

DisplayOptions DisplayOptionsOf(const CDrawObj& object) {
  CModelHost* host = HostOf(object);
  return host ? host->GetDisplayOptions() : DisplayOptions{};
}

DisplayOptions DisplayOptionsOf(const CObjectProject* project) {
  CModelHost* host = HostOf(project);
  return host ? host->GetDisplayOptions() : DisplayOptions{};
}

void NotifyObjectDeleted(const CDrawObj& object) {
  // Not through the page: an object an undo step holds outlives its page.
  if (CModelHost* host = object.GetOwnerHost()) host->OnObjectDeleted(&object);
}

}  // namespace qv::model

namespace qv::model::host {

CString ProfileString(const CObjectProject* project, const CString& section, const CString& key, const CString& def) {
  CModelHost* host = HostOf(project);
  return host ? host->GetProfileString(section, key, def) : def;
}
// Without a host the value is dropped silently, and a later ProfileString call returns its
// caller's default.
void WriteProfile(const CObjectProject* project, const CString& section, const CString& key, const CString& value) {
  if (CModelHost* host = HostOf(project)) host->WriteProfileString(section, key, value);
}
int DirectMoveFlag(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->GetDirectMoveFlag() : 0;
}
BOOL ConfigToolMode(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->IsConfigToolMode() : FALSE;
}
BOOL Quiet(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->IsQuiet() : FALSE;
}
BOOL MainWindow(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->HasMainWindow() : FALSE;
}
int PixelsPerInchX(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  // 96 is the usual Windows screen density, at which a 9 point font is 9 * 96 / 72 = 12 pixels
  // high.
  return host ? host->GetScreenPixelsPerInchX() : 96;
}
int PixelsPerInchY(const CObjectProject* project) {
  const CModelHost* host = HostOf(project);
  return host ? host->GetScreenPixelsPerInchY() : 96;
}

BOOL HasImageExtension(const CString& path) {
  // The view points into path's own buffer without copying, so it must not outlive this call.
  return qv::image::FormatFromExtension(std::string_view(path.GetString(), path.GetLength())) !=
                 qv::image::Format::Unknown
             ? TRUE
             : FALSE;
}

CObjectResource* DocumentImage(CObjectProject* document, const CString& path) {
  if (!document || !HasImageExtension(path)) return nullptr;
  return document->FindImageResource(path, FALSE);
}

// A host's answer is final, even when it is null. The document is searched only if there is no
// host, and sourceProject then plays no part.
CObjectResource* ProjectImage(CObjectProject* document, const CString& sourceProject, const CString& path) {
  if (CModelHost* host = HostOf(document)) return host->GetProjectImage(document, sourceProject, path);
  return DocumentImage(document, path);
}

CString BuiltInImagePath(const CObjectProject* project, const CString& name, const CString& panelType) {
  CModelHost* host = HostOf(project);
  if (!host) return CString();
  const CString resolved = host->ResolveBuiltInImageName(name, panelType);
  // A changed name means the host resolved it, and that result is returned as it is. An unchanged
  // name goes on to the second lookup, which uses only what FileNameOf returns.
  if (resolved != name) return resolved;
  return host->GetBuiltInImagePath(qv::FileNameOf(name), panelType);
}

}  // namespace qv::model::host

// The comparison ignores case, so "tahoma" matches an installed "Tahoma". An empty face is
// rejected before the font list is fetched.
BOOL CModelHost::IsFaceInstalled(const CString& face) const {
  if (face.IsEmpty()) return FALSE;
  for (const std::string& name : qv::gdi::InstalledFaceNames())
    if (face.CompareNoCase(name.c_str()) == 0) return TRUE;
  return FALSE;
}
