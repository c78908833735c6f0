// The debug screen of a rich page's container: its functions run by hand
// on the child chosen in its list, and the Delete key.
#include <cstdlib>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashdlg.h"
#include "qvsettings/registry.h"

namespace {

// The id a child line "<id>.<name>" begins with.
int LineId(const CString& line) { return std::atoi(line.GetString()); }

}  // namespace

const std::vector<CString>& CFlashDlg::DebugFunctions() {
  static const std::vector<CString> functions{
      "Debug Screen",    "Hide Debug",         "Remove SWF",         "Load Theme XML",   "Reload",
      "Show Ruler",      "Hide Ruler",         "Clear Last Guide",   "Clear All Guides", "Lock Guides",
      "Unlock Guides",   "GetRulerDataString", "SetRulerDataString", "Zoom 1.5",         "Show Page Joins",
      "Hide Page Joins", "Do Screen Capture"};
  return functions;
}

bool CFlashDlg::ShowsDebugScreen() {
  const std::optional<std::string> value = RegGetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\Quorvel", "ShowFlashDlg");
  return value && (*value == "True" || *value == "true");
}

int CFlashDlg::OnSelectFunction(const CString& function) {
  if (!m_pContainer || function.IsEmpty()) return 0;
  CFlashContainer& box = *m_pContainer;
  int id = 0;
  if (m_nSelectedChildLine >= 0 && m_nSelectedChildLine < static_cast<int>(m_childList.size())) {
    id = LineId(m_childList[static_cast<std::size_t>(m_nSelectedChildLine)]);
  } else if (m_childList.empty()) {
    id = m_nDebugValue;
  } else if (m_childList.size() == 1) {
    m_nSelectedChildLine = 0;
    id = LineId(m_childList.front());
  } else {
    AppMessageBox("Select valid swf ID", MB_OK);
    return 0;
  }
  try {
    if (function == "Debug Screen") {
      box.ShowInfoControls();
    } else if (function == "Hide Debug") {
      box.HideInfoControls();
    } else if (function == "Remove SWF") {
      const int line = m_nSelectedChildLine;
      if (box.RemoveChild(id, 1) && line >= 0 && line < static_cast<int>(m_childList.size()) &&
          LineId(m_childList[static_cast<std::size_t>(line)]) == id) {
        m_childList.erase(m_childList.begin() + line);
        m_nSelectedChildLine = -1;
      }
    } else if (function == "Reload") {
      // The children's documents again, as a theme's reload sends them.
      box.RefreshContainerXml(0);
    } else if (function == "Show Ruler" || function == "Hide Ruler") {
      box.ShowRulers(function == "Show Ruler" ? 1 : 0);
    } else if (function == "Clear Last Guide" || function == "Clear All Guides") {
      box.ClearGuides(function == "Clear All Guides" ? 1 : 0);
    } else if (function == "Lock Guides" || function == "Unlock Guides") {
      box.LockRulerGuides(function == "Lock Guides" ? 1 : 0);
    } else if (function == "GetRulerDataString") {
      box.FetchRulerData();
    } else if (function == "SetRulerDataString") {
      box.RestoreRulerData();
    } else if (function == "Zoom 1.5") {
      box.SetZoom(1.5);
    } else if (function == "Show Page Joins" || function == "Hide Page Joins") {
      box.ShowPageJoins(function == "Show Page Joins" ? 1 : 0, 1);
    } else if (function == "Do Screen Capture") {
      if (!box.SavePagePicture(CString())) AppMessageBox("Error getting screen capture", MB_OK);
    }
    // "Load Theme XML" runs nothing.
  } catch (const std::exception&) {
    AppMessageBox("CatchAll Exception thrown", MB_OK);
  }
  if (IFlashPageHost* host = box.GetPageHost()) host->SetModified();
  return 1;
}

void CFlashDlg::OnDeleteKey() {
  if (!m_pContainer) return;
  if (AppMessageBox("Delete selected Swf object?", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  if (m_nSelectedChildLine < 0 || m_nSelectedChildLine >= static_cast<int>(m_childList.size())) return;
  const int id = LineId(m_childList[static_cast<std::size_t>(m_nSelectedChildLine)]);
  CFlashContainer& box = *m_pContainer;
  box.m_bRemoving = 1;
  if (box.RemoveChild(id, 0)) {
    box.PurgeDeletedChildren();
  } else {
    CString line;
    line.Format("Quorvel MESSAGE: Error! Can't delete Swf with ID %d", id);
    box.LogMessage(line);
  }
  box.m_bRemoving = 0;
}
