/*
 * Keeps the records of a page's children and the page's own record, moves them to and from an
 * archive, and sends requests to the Flash container. A request is built by FormatRequest and
 * handed by Send to the control that AttachControl stored. Send does not test that pointer, so its
 * callers check CanSend or the control first. The sending methods catch FlashDispatchError apart
 * from other exceptions, as a container that does not answer a request is an expected case.
 * Serialize, in contrast, notes a failure and passes it on.
 */
#include "qvbridge/flashcontainer.h"

#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvcontainer/invoke.h"
#include "qvmodel/recordform.h"

namespace {

// StartStopLoadingObjects indexes this table with the code minus kStartLoadingChildren, so the
// names must stand in the order of the codes, and a new code needs its name at the matching place.
constexpr const char* kLoadingRequests[] = {"StartLoadingChildren", "StopLoadingChildren",  "StartPaste", "StopPaste",
                                            "TurnOnPageResizeMove", "TurnOffPageResizeMove"};

}  // namespace

CFlashContainer::CFlashContainer(FlashAppState* app) : m_pApp(app), m_pPageRecord(std::make_unique<mySWF>()) {
  m_pPageRecord->SetLog([this](const CString& line) { LogMessage(line); });
}

CFlashContainer::~CFlashContainer() = default;

mySWF* CFlashContainer::FindChildById(int id) const {
  for (const auto& child : m_children)
    if (child->SwfId == id) return child.get();
  return nullptr;
}

mySWF* CFlashContainer::FindChildByName(const CString& swfName) const {
  for (const auto& child : m_children)
    if (child->Name == swfName) return child.get();
  return nullptr;
}

void CFlashContainer::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      ar << static_cast<int>(m_children.size());
      for (const auto& child : m_children) child->Serialize(ar);
      m_pPageRecord->PageItem = m_pPageItem;
      m_pPageRecord->Serialize(ar);
      GetPagePropertyTree()->Serialize(ar);
    } else {
      int count = 0;
      ar >> count;
      // A negative count is refused before the loop; the handler below notes it like any other
      // read failure.
      if (count < 0) throw CArchiveException(CArchiveException::badIndex);
      int running = -2;
      for (int i = 0; i < count; ++i) {
        m_children.push_back(std::make_unique<mySWF>());
        mySWF& child = *m_children.back();
        child.PageItem = m_pPageItem;
        child.SetLog([this](const CString& line) { LogMessage(line); });
        child.Serialize(ar);
        // The next id ends up one above the highest id read: ids 3, 7 and 5 give 4, then 8, and 5
        // changes nothing. An archive without children leaves m_nNextChildId alone.
        if (child.SwfId >= running) {
          running = child.SwfId + 1;
          m_nNextChildId = running;
        }
      }
      m_pPageRecord->PageItem = m_pPageItem;
      m_pPageRecord->Serialize(ar);
      // The root is created with the name that was just read, and before the page's property tree
      // is read on the next line.
      m_pPageRecord->CreateRootProperty(m_pPageItem, m_pPageRecord->Name);
      GetPagePropertyTree()->Serialize(ar);
    }
    CProperty* tree = GetPagePropertyTree();
    if (tree->GetLabel().IsEmpty()) {
      tree->SetDisplayName(m_pPageRecord->Name);
      tree->SetName(m_pPageRecord->Name);
    }
    if (ar.IsLoading()) m_pPageRecord->AssignUniquePropId(tree);
  } catch (...) {
    // Whatever was thrown is noted for the archive and thrown again. Children read up to then stay
    // in m_children.
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, "FlashContainer Class"));
    throw;
  }
}

void CFlashContainer::AttachControl(IFlashControl* control, FlashPageView* view) {
  // A null control keeps the earlier one, while the view is replaced even by null.
  if (control) m_pFlashControl = control;
  m_pPageView = view;
}

CString CFlashContainer::FormatRequest(const char* name, const std::vector<Arg>& args, bool withArguments) {
  std::vector<qv::container::InvokeArg> out;
  out.reserve(args.size());
  for (const Arg& a : args)
    out.push_back(a.number ? qv::container::InvokeArg::Real(a.text.view())
                           : qv::container::InvokeArg::String(a.text.view()));
  return CString(qv::container::FormatInvoke(name, out, withArguments));
}

void CFlashContainer::LogMessage(CString text) {
  if (m_logTarget) m_logTarget(text);
}

CString CFlashContainer::Send(const CString& request) { return m_pFlashControl->CallFunction(request); }

int CFlashContainer::Ping(const CString& requestName, int code) {
  // A skipped ping counts as answered, so this test has to come before CanSend, which would report
  // a failure.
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
    if (GetApp()) GetApp()->containerSuspended = 0;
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
    // The paste flag follows the code even when no control is attached or the request fails.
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
