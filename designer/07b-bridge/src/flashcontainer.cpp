#include "qvbridge/flashcontainer.h"

#include "qvapp/appmsgbox.h"
#include "qvcontainer/invoke.h"

namespace {

constexpr const char* kLoadingRequests[] = {"StartLoadingChildren", "StopLoadingChildren", "StartPaste",
                                            "StopPaste", "TurnOnPageResizeMove", "TurnOffPageResizeMove"};

}  // namespace

void CFlashContainer::AttachControl(IFlashControl* control, FlashPageView* view) {
  if (control) m_pFlashControl = control;
  m_pPageView = view;
}

CString CFlashContainer::FormatRequest(const char* name, const std::vector<Arg>& args, bool withArguments) {
  std::vector<qv::container::InvokeArg> out;
  out.reserve(args.size());
  for (const Arg& a : args)
    out.push_back(a.number ? qv::container::InvokeArg::Real(a.text.view()) : qv::container::InvokeArg::String(a.text.view()));
  return CString(qv::container::FormatInvoke(name, out, withArguments));
}

void CFlashContainer::LogMessage(CString text) {
  if (m_logTarget) m_logTarget(text);
}

CString CFlashContainer::Send(const CString& request) { return m_pFlashControl->CallFunction(request); }

int CFlashContainer::Ping(const CString& requestName, int code) {
  if (SkipsNow()) return 1;
  if (!CanSend()) return 0;
  try {
    CString line;
    line.Format(">>>--> CONTAINER: Ping '%s' , ID '%d'", requestName.GetString(), code);
    LogMessage(line);
    CString reply = Send(FormatRequest("Ping", {Arg::Text(requestName), Arg::Number(code)}));
    return reply.Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    m_pPageView->zoomState = 1;
    if (m_pApp) m_pApp->containerSuspended = 0;
    LogMessage("<--<<< CONTAINER: PING Message not found!!!");
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void CFlashContainer::StartStopLoadingObjects(int code) {
  if (code < kStartLoadingChildren || code > kTurnOffPageResizeMove) return;
  const char* name = kLoadingRequests[code - kStartLoadingChildren];
  try {
    LogMessage(CString(">>>--> CONTAINER: ") + name);
    if (code == kStartPaste) m_bPasting = 1;
    if (code == kStopPaste) m_bPasting = 0;
    if (m_pFlashControl) Send(FormatRequest(name, {}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Container failed when calling StartStopLoadingObjects");
  }
}

CString CFlashContainer::GetContainerVersion() {
  if (!CanSend()) return CString();
  try {
    CString reply = Send(FormatRequest("GetQuorvelFlashSystemVersion", {}, false));
    return CString(qv::container::TextBetween(reply.view(), "<string>", "</string>"));
  } catch (const FlashDispatchError&) {
    return CString();
  } catch (const std::exception&) {
    AppMessageBox("Could not get version string from the container", MB_OK);
    return CString();
  }
}

void CFlashContainer::GetContainerError() {
  if (!CanSend()) return;
  try {
    Send(FormatRequest("GetContainerError", {}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not get container error");
  }
}
