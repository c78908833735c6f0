#include "qvmodel/modelhost.h"

#include "qvgdi/gdi.h"
#include "qvcore/paths.h"
#include "qvimage/image.h"
#include "qvmodel/objecthost.h"
#include "qvui/msgbox.h"

namespace {

// The document's own image resource of a file with an image extension.
CObjectResource* DocumentImage(CObjectProject* document, const CString& path) {
  if (!document || !qv::model::host::HasImageExtension(path)) return nullptr;
  return document->FindImageResource(path, FALSE);
}

}  // namespace

namespace qv::model {

namespace {
CModelHost* g_host = nullptr;
}  // namespace

void SetModelHost(CModelHost* host) { g_host = host; }

CModelHost* GetModelHost() { return g_host; }

BOOL GraphicsCopyOption() { return g_host ? g_host->GetGraphicsCopyOption() : FALSE; }

BOOL StyleTransfer() { return g_host ? g_host->IsStyleTransfer() : FALSE; }

void NotifyObjectDeleted(const CObject* object) {
  if (g_host) g_host->OnObjectDeleted(object);
}

}  // namespace qv::model

namespace qv::model::host {

CString ProfileString(const CString& section, const CString& key, const CString& def) {
  return g_host ? g_host->GetProfileString(section, key, def) : def;
}
void WriteProfile(const CString& section, const CString& key, const CString& value) {
  if (g_host) g_host->WriteProfileString(section, key, value);
}
int DirectMoveFlag() { return g_host ? g_host->GetDirectMoveFlag() : 0; }
BOOL ConfigToolMode() { return g_host ? g_host->IsConfigToolMode() : FALSE; }
BOOL Quiet() { return g_host ? g_host->IsQuiet() : FALSE; }
BOOL MainWindow() { return g_host ? g_host->HasMainWindow() : FALSE; }

BOOL HasImageExtension(const CString& path) {
  return qv::image::FormatFromExtension(std::string_view(path.GetString(), path.GetLength())) !=
                 qv::image::Format::Unknown
             ? TRUE
             : FALSE;
}

CObjectResource* ProjectImage(CObjectProject* document, const CString& sourceProject, const CString& path) {
  if (g_host) return g_host->GetProjectImage(document, sourceProject, path);
  return DocumentImage(document, path);
}

CString BuiltInImagePath(const CString& name, const CString& panelType) {
  if (!g_host) return CString();
  const CString resolved = g_host->ResolveBuiltInImageName(name, panelType);
  if (resolved != name) return resolved;
  return g_host->GetBuiltInImagePath(qv::FileNameOf(name), panelType);
}

}  // namespace qv::model::host

CObjectResource* CModelHost::GetProjectImage(CObjectProject* document, const CString& /*sourceProject*/,
                                             const CString& path) {
  return DocumentImage(document, path);
}

BOOL CModelHost::IsFaceInstalled(const CString& face) const {
  if (face.IsEmpty()) return FALSE;
  for (const std::string& name : qv::gdi::InstalledFaceNames())
    if (face.CompareNoCase(name.c_str()) == 0) return TRUE;
  return FALSE;
}
