#include "qvmodel/modelhost.h"

#include "qvmodel/versioninfo.h"

namespace qv::model {

namespace {
CModelHost* g_host = nullptr;
}  // namespace

void SetModelHost(CModelHost* host) { g_host = host; }

CModelHost* GetModelHost() { return g_host; }

int ProgramBuildNumber() {
  static const int buildNumber = CVersionInfo().GetFileVersionNumber();
  return buildNumber;
}

BOOL GraphicsCopyOption() { return g_host ? g_host->GetGraphicsCopyOption() : FALSE; }

BOOL CurrentPanelModel(CString& model) { return g_host ? g_host->GetCurrentPanelModel(model) : FALSE; }

BOOL StyleTransfer() { return g_host ? g_host->IsStyleTransfer() : FALSE; }

void NotifyObjectDeleted(const CObject* object) {
  if (g_host) g_host->OnObjectDeleted(object);
}

}  // namespace qv::model
