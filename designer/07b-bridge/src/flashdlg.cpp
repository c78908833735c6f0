#include "qvbridge/flashdlg.h"

#include "qvcontainer/invoke.h"

namespace {

CString Between(const CString& text, const char* open, const char* close) {
  return CString(qv::container::TextBetween(text.view(), open, close));
}

}  // namespace

int CFlashDlg::RunPingRequest(const CString& requestName, int code) {
  FlashAppState* app = m_pContainer ? m_pContainer->GetApp() : nullptr;
  if (!app) return 0;
  FlashPageView* view = m_pContainer->GetPageView();
  if (requestName == "SuspendContainer") {
    if (code == 101) app->containerSuspended = 0;
    if (code == 102) app->containerSuspended = 1;
  } else if (requestName == "ZoomControlState") {
    if (view && code == 101) view->zoomState = 0;
    if (view && code == 102) view->zoomState = 1;
  } else if (requestName == "LiveUpdate") {
    if (view && code == 101) ++view->liveUpdateCount;
    if (view && code == 102 && view->liveUpdateCount > 0) --view->liveUpdateCount;
  } else if (requestName == "SelectObjectInGroup") {
    const mySWF* child = m_pContainer->FindChildById(code);
    if (!child) return 0;
    CString idText;
    idText.Format(child->IsSubpageRef ? "S%d" : "C%d", code);
    m_pContainer->SetChildInMultiSelectionOn(idText);
  } else if (requestName == "ReSelectSwfs") {
    if (code == 101) m_pContainer->ReSelectSwfs(0, m_pContainer->m_strSelectionText);
  } else if (requestName == "SelectChildObject") {
    m_pContainer->SelectChildObjects(code);
  } else if (requestName == "MultiSelectChildObjects") {
    m_pContainer->SelectIdList(code);
  } else if (requestName == "PageLoadComplete") {
    app->pageLoadComplete = 1;
    m_pContainer->LogMessage("Ping : PageLoadComplete");
  }
  return 1;
}

CString CFlashDlg::OnFlashCall(const CString& request) {
  FlashAppState* app = m_pContainer ? m_pContainer->GetApp() : nullptr;
  CString event = Between(request, "<string>", "</string>");
  if (event == "Ping") {
    // The request's name is the second string, its code the first number.
    int first = request.Find("</string>");
    CString rest = request.Mid(first + 9);
    CString name = Between(rest, "<string>", "</string>");
    int code = std::atoi(Between(rest, "<number>", "</number>"));
    if (RunPingRequest(name, code)) return CString();
  }
  if (app && app->containerSuspended == 1) return CString();
  CString idText = Between(request, "<number>", "</number>");
  const mySWF* child = m_pContainer->FindChildById(std::atoi(idText));
  const CString swfName = child ? child->Name : CString("None");
  if (app && app->reactivationPause) return CString();
  if (event == "ZoomCompleted") return CString();

  CString line;
  if (event == "ChildLoaded" && child)
    line.Format("<--<<< CONTAINER: '%s' , SWF: %s , ID: %s", event.GetString(), swfName.GetString(), idText.GetString());
  else if (event == "ChildLoaded")
    line.Format("<--<<< CONTAINER: '%s'", event.GetString());
  else
    line.Format("<--<<< CONTAINER: '%s' , SWF: %s , ID: %s , '%s' (%s)", event.GetString(), swfName.GetString(),
                idText.GetString(), m_strPageName.GetString(), m_bSubpage ? "Subpage" : "Page");
  m_pContainer->LogMessage(line);

  if (request.GetLength() > 1 && request.Find("Send_Error_Message", 1) >= 0) {
    if (app) app->propertyGridEnabled = 1;
    CString note;
    note.Format("A problem occurred while processing object %s in page %s", "", m_strPageName.GetString());
    m_pContainer->LogMessage(note);
    return CString();
  }
  if (m_messages.size() > 10) m_messages.erase(m_messages.begin() + 10);
  return CString();
}
