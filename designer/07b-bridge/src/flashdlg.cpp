#include "qvbridge/flashdlg.h"

#include <algorithm>

#include "qvcontainer/invoke.h"

namespace {

CString Between(const CString& text, const char* open, const char* close) {
  return CString(qv::container::TextBetween(text.view(), open, close));
}

}  // namespace

namespace {

// The theme switch's step that closes the page it opened.
constexpr unsigned kCmdThemeSwitchClosePage = 61891;

CString ChildLine(int id, const CString& swfName) {
  CString line;
  line.Format("%d.%s", id, swfName.GetString());
  return line;
}

}  // namespace

bool CFlashDlg::HasLiveChildren() const {
  return std::any_of(m_pContainer->Children().begin(), m_pContainer->Children().end(),
                     [](const auto& child) { return !child->Removed; });
}

void CFlashDlg::FillChildList() {
  m_childList.clear();
  m_nSelectedChildLine = -1;
  for (const auto& child : m_pContainer->Children()) m_childList.push_back(ChildLine(child->SwfId, child->Name));
}

void CFlashDlg::ShowChildInList(const CString& idText) {
  const mySWF* child = m_pContainer->FindChildById(std::atoi(idText));
  if (!child) {
    m_pContainer->LogMessage("Quorvel MESSAGE: Error! Swf ID " + idText + " not found...");
    return;
  }
  const CString line = idText + "." + child->Name;
  auto at = std::find(m_childList.begin(), m_childList.end(), line);
  if (at == m_childList.end()) {
    m_childList.push_back(line);
    return;
  }
  m_nSelectedChildLine = static_cast<int>(at - m_childList.begin());
}

int CFlashDlg::RemoveChildFromList(const mySWF& child) {
  auto at = std::find(m_childList.begin(), m_childList.end(), ChildLine(child.SwfId, child.Name));
  if (at == m_childList.end()) return 0;
  m_childList.erase(at);
  m_nSelectedChildLine = -1;
  return 1;
}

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
  } else if (requestName == "DisplayCommonProperties") {
    // The grid shows what the selected children share: the summary is
    // merged again for the child picked inside a group, else for the last
    // one selected, which the container then marks.
    CString idText = m_pContainer->GetSelectedObjectInGroup();
    if (idText.IsEmpty()) {
      CString all = m_pContainer->GetAllSelectedChildObjects();
      all.TrimRight(";");
      const int last = all.ReverseFind(';');
      idText = last >= 0 ? all.Mid(last + 1) : all;
      if (!idText.IsEmpty()) m_pContainer->SetChildInMultiSelectionOn(idText);
    }
    if (idText.GetLength() < 2) return 1;
    m_pContainer->BuildSelectionSummary(std::atoi(idText.Mid(1)), 1, -1);
  } else if (requestName == "DisplayPageProperties") {
    if (IFlashPageHost* host = m_pContainer->GetPageHost()) host->ShowPageProperties();
  } else if (requestName == "RecalclateProjectMemory") {
    if (IFlashPageHost* host = m_pContainer->GetPageHost()) host->RequestMemoryUpdate();
  } else if (requestName == "UpdateProjectTreeZorder") {
    if (IFlashPageHost* host = m_pContainer->GetPageHost()) host->UpdateTreeZOrder();
  } else if (requestName == "PageLoadComplete") {
    app->pageLoadComplete = 1;
    m_pContainer->LogMessage("Ping : PageLoadComplete");
  }
  return 1;
}

CString CFlashDlg::OnFlashCall(const CString& request) {
  FlashAppState* app = m_pContainer ? m_pContainer->GetApp() : nullptr;
  if (app) ++app->containerEvents;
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
    line.Format("<--<<< CONTAINER: '%s' , SWF: %s , ID: %s", event.GetString(), swfName.GetString(),
                idText.GetString());
  else if (event == "ChildLoaded")
    line.Format("<--<<< CONTAINER: '%s'", event.GetString());
  else
    line.Format("<--<<< CONTAINER: '%s' , SWF: %s , ID: %s , '%s' (%s)", event.GetString(), swfName.GetString(),
                idText.GetString(), m_strPageName.GetString(), m_bSubpage ? "Subpage" : "Page");
  m_pContainer->LogMessage(line);

  if (request.GetLength() > 1 && request.Find("Send_Error_Message", 1) >= 0) {
    const CProperty* objectName = m_pContainer->GetPagePropertyTree()
                                      ? m_pContainer->GetPagePropertyTree()->FindPropertyByName("ObjectName", 0)
                                      : nullptr;
    if (app) app->propertyGridEnabled = 1;
    CString note;
    note.Format("A problem occurred while processing object %s in page %s",
                objectName ? objectName->GetValue().GetString() : "", m_strPageName.GetString());
    m_pContainer->LogMessage(note);
    m_pContainer->m_bSuppressSelectionEcho = 0;
    return CString();
  }
  const CString arguments = Between(request, "<arguments>", "</arguments>");
  const CString name = Between(arguments, "<string>", "</string>");
  if (m_messages.size() > 10) m_messages.erase(m_messages.begin() + 10);
  Dispatch(name, arguments);
  return CString();
}

namespace {

// The n-th number (from 1) of an event's arguments; 0 when it is missing.
int NumberAt(const CString& arguments, int n) {
  int at = 0;
  for (int i = 1;; ++i) {
    const int open = arguments.Find("<number>", at);
    if (open < 0) return 0;
    const int close = arguments.Find("</number>", open + 8);
    if (close < 0) return 0;
    if (i == n) return std::atoi(arguments.Mid(open + 8, close - open - 8));
    at = close + 9;
  }
}

}  // namespace

bool CFlashDlg::Dispatch(const CString& event, const CString& arguments) {
  IFlashPageHost* host = m_pContainer->GetPageHost();
  auto number = [&](int n) { return NumberAt(arguments, n); };
  auto position = [&] { m_pContainer->ChildMoved(number(1), number(2), number(3), 1); };
  auto size = [&] { m_pContainer->ChildResized(number(1), number(4), number(5), 1, 1.0f, 1.0f); };
  if (event == "Child_Moved") {
    position();
    size();
    m_pContainer->m_nLastSelectedId = number(1);
    m_strCoordinates.Format("%d,%d z:%d", number(2), number(3), number(6));
    m_strSize.Format("%d,%d", number(4), number(5));
    if (host) host->SetModified();
  } else if (event == "Child_Loaded_Size") {
    position();
    size();
  } else if (event == "Child_Reload_Size") {
    position();
    size();
    m_pContainer->m_nLastSelectedId = number(1);
    m_pContainer->m_selection.assign(1, number(1));
    m_nSelectedCount = 1;
    m_pContainer->m_bChildLoaded = 1;
  } else if (event == "Send_Selected_SWF_ID" || event == "Send_Selected_Subpage_ID") {
    // One child selected by a click: its place (and a control's size) as
    // the container has it, and the selection is that child.
    const bool subpageRef = event == "Send_Selected_Subpage_ID";
    const int id = number(1);
    m_pContainer->m_bSuppressSelectionEcho = 0;
    if (subpageRef) {
      m_pContainer->ChildMoved(id, number(3), number(4), 1);
      m_strCoordinates.Format("%d,%d z:%d", number(3), number(4), number(5));
      int width = 0, height = 0;
      m_pContainer->GetChildSize(id, width, height);
      m_strSize.Format("%d,%d", width, height);
    } else {
      m_pContainer->ChildMoved(id, number(2), number(3), 1);
      m_pContainer->ChildResized(id, number(5), number(6), 1, 1.0f, 1.0f);
      m_strCoordinates.Format("%d,%d z:%d", number(2), number(3), number(4));
      m_strSize.Format("%d,%d", number(5), number(6));
    }
    m_pContainer->m_nLastSelectedId = id;
    m_pContainer->m_selection.assign(1, id);
    if (!subpageRef) m_pContainer->BuildSelectionSummary(id, 1, -1);
    m_nSelectedCount = 1;
    if (host && !subpageRef) host->NotifyPageChanged();
  } else if (event == "Child_Position_Change" || event == "SubPage_Position_Change") {
    // A move the container made (an arrow key's, a drag's): the record
    // follows unless it is there already.
    const bool subpageRef = event == "SubPage_Position_Change";
    const int id = number(1), x = number(subpageRef ? 3 : 2), y = number(subpageRef ? 4 : 3);
    const mySWF* child = m_pContainer->FindChildById(id);
    const bool rotated = m_pContainer->RotatedLayout();
    const bool there =
        child && (rotated ? child->RotatedLeft : child->Left) == x && (rotated ? child->RotatedTop : child->Top) == y;
    if (child && !there) {
      // The first move after the page loaded: the snap loading held off
      // comes back.
      m_pContainer->ResumeSnapAfterLoad();
      m_pContainer->ChildMoved(id, x, y, 1);
      if (host) {
        host->SetModified();
        if (host->HasDocument()) host->RequestPageUpdate();
      }
    }
    m_pContainer->m_bSuppressSelectionEcho = 0;
  } else if (event == "Child_Resized") {
    // A resize the container made (the designer's drag of a corner): the
    // record takes the place and size unless it has them already.
    const int id = number(1);
    const mySWF* child = m_pContainer->FindChildById(id);
    const bool rotated = m_pContainer->RotatedLayout();
    const bool there = child && (rotated ? child->RotatedWidth : child->Width) == number(4) &&
                       (rotated ? child->RotatedHeight : child->Height) == number(5);
    if (child && !there) {
      m_pContainer->ChildMoved(id, number(2), number(3), 1);
      m_pContainer->ChildResized(id, number(4), number(5), 1, 1.0f, 1.0f);
      m_strSize.Format("%d,%d", number(4), number(5));
      if (host) {
        host->SetModified();
        if (host->HasDocument()) host->RequestPageUpdate();
      }
    }
  } else if (event == "Send_Background_Clicked") {
    if (FlashAppState* app = m_pContainer->GetApp()) app->propertyGridEnabled = 1;
    m_pContainer->m_bChildLoaded = 1;
    m_pContainer->m_nLastSelectedId = 0;
    m_pContainer->m_selection.clear();
    m_pContainer->m_previousSelection.clear();
    m_pContainer->m_nPendingSelectionCount = 0;
    m_pContainer->m_bLoadingInProgress = 0;
    m_pContainer->DeleteSelectionSummary();
    m_pContainer->m_strSelectionText.Empty();
    m_nSelectedCount = 0;
  } else if (event == "Child_Objects_Selected") {
    OnChildObjectsSelected(arguments);
  } else if (event == "AllChildrenUnselected") {
    m_pContainer->Ping("DisplayPageProperties", 101);
  } else if (event == "RotationCompleted") {
    if (host) host->RedrawMainFrame(true);
  } else if (event == "ReadyToHandleArrowKeys") {
    m_pContainer->m_bArrowKeysReady = 1;
    m_pContainer->m_bLoadingInProgress = 0;
  } else if (event == "SendAllChildZLevels") {
    // The pairs after the event's name, as one list.
    const int first = arguments.Find("</string>");
    if (host && first >= 0) host->ApplyChildZLevels("<array>" + arguments.Mid(first + 9) + "</array>");
    m_pContainer->Ping("UpdateProjectTreeZorder", 101);
    m_pContainer->LogChildPositions();
    m_pContainer->m_bPasteLoad = 0;
    if (host && host->HasDocument()) host->RequestPageUpdate();
  } else if (event == "QuorvelCheckAllPageObjsPos") {
    m_pContainer->RefreshContainerXml(1);
  } else if (event == "LibraryLoaded" || event == "ThemesLoaded" || event == "PageLoaded") {
    // The debug screen's message list shows the load stages.
    PushMessage(event);
    // A page without children has loaded whole: the document's work on
    // its pages one at a time goes on (a theme switch closes it).
    if (event == "PageLoaded" && !HasLiveChildren()) {
      if (host && host->PageWaitingToClose())
        host->PostDocumentCommand(kCmdThemeSwitchClosePage);
      else {
        m_pContainer->ContinuePageUpdates();
        m_pContainer->LogMessage("...DONE...");
      }
    }
    // Themes taken by a page already loaded (not the load's own stage): the
    // page's changed theme goes to the container; else the page's theme is
    // sent and the references waiting for a theme go.
    if (event == "ThemesLoaded") {
      if (m_nThemeStagesPending > 0) {
        --m_nThemeStagesPending;
      } else if (m_pContainer->m_bPageLoaded && host && host->HasDocument() && !host->ApplyChangedPageTheme()) {
        host->SendPageTheme();
        m_pContainer->FlushPendingSubpageRefs(-2, 0);
      }
    }
  } else if (event == "ChildLoaded") {
    m_pContainer->m_bChildLoaded = 1;
    ShowChildInList(Between(arguments, "<number>", "</number>"));
    // A list control that shows a subpage sends the references waiting for it.
    if (const mySWF* child = m_pContainer->FindChildById(number(1)); child && child->IsSubpageHost)
      m_pContainer->FlushPendingSubpageRefs(number(1), 2);
  } else if (event == "SubpageRefLoaded") {
    const int id = number(1);
    m_pContainer->m_bChildLoaded = 1;
    ShowChildInList(Between(arguments, "<number>", "</number>"));
    if (!m_pContainer->m_bPasteLoad && m_nFirstLoad == 0) {
      m_pContainer->ResendSubpageRefVisibility(id);
      m_nSelectedCount = m_pContainer->GetSelectedCount();
      // A reference placed after the page loaded is the one selected.
      if (m_pContainer->m_bLoadingInProgress)
        m_pContainer->RequestChildTransform(id);
      else if (m_pContainer->GetSelectedCount() < 2)
        m_pContainer->SelectChildObjects(id);
    }
    m_pContainer->m_bSubrefListLoaded = 0;
  } else if (event == "SubpageLoaded") {
    const int pageId = number(1);
    if (m_pContainer->m_bPasteLoad) {
      if (m_pContainer->m_nSubpagesSent > 0) --m_pContainer->m_nSubpagesSent;
      if (m_pContainer->m_nSubpagesSent == 0 && host && host->HasDocument()) m_pContainer->MarkSubpageLoaded(pageId);
    } else {
      m_pContainer->FlushPendingSubpageRefs(pageId, 1);
    }
  } else if (event == "AllChildrenLoaded") {
    m_pContainer->m_bPasteLoad = 0;
    m_pContainer->m_bSubrefListLoaded = 0;
    m_nFirstLoad = 0;
    // The theme switch waits for the page to close it.
    if (host && host->PageWaitingToClose()) {
      host->PostDocumentCommand(kCmdThemeSwitchClosePage);
      return true;
    }
    m_pContainer->LogMessage("...DONE...");
    m_pContainer->ContinuePageUpdates();
    if (FlashAppState* app = m_pContainer->GetApp()) app->propertyGridEnabled = 1;
    m_pContainer->m_bLoadingInProgress = 0;
    // With its controls in, the project's memory is counted again.
    m_pContainer->Ping("RecalclateProjectMemory", 101);
  } else if (event == "ChildObjectsLoadComplete") {
    if (FlashAppState* app = m_pContainer->GetApp()) app->propertyGridEnabled = 1;
    m_pContainer->m_bSubrefListLoaded = 0;
  } else if (event == "ProjectBackgroundLoaded" || event == "LockedChildObjectClicked") {
  } else {
    return false;
  }
  return true;
}

void CFlashDlg::OnChildObjectsSelected(const CString& arguments) {
  CFlashContainer& box = *m_pContainer;
  FlashAppState* app = box.GetApp();
  IFlashPageHost* host = box.GetPageHost();
  const bool closing = !host || host->DocumentClosing();
  if (!closing) box.DeleteSelectionSummary();
  box.m_previousSelection.clear();
  const std::size_t k = box.m_selection.size();
  box.m_selection.clear();
  if (app) app->propertyGridEnabled = 0;
  bool ctrl = false, shift = false;
  if (host) host->KeyStates(ctrl, shift);
  if (!closing) {
    std::vector<int> ids;
    const int array = arguments.Find("<array>");
    for (const std::string& item :
         qv::container::ArrayItems(array < 0 ? arguments.view() : arguments.Mid(array).view()))
      if (!item.empty()) ids.push_back(std::atoi(item.c_str() + 1));
    if (!(k == 0 && shift) && !ids.empty()) m_nLastReportedChild = ids.back();
    for (int id : ids) {
      box.m_selection.push_back(id);
      box.m_selectionOrder.insert(box.m_selectionOrder.begin(), id);
      if (ctrl && box.m_nCtrlFirstId < 0) box.m_nCtrlFirstId = id;
      box.BuildSelectionSummary(id, 0, ctrl || (shift && k > 0) ? -1 : m_nLastReportedChild);
      CString line;
      line.Format("<--<<< CONTAINER: 'Child_Objects_Selected' SWF-ID  %d", id);
      box.LogMessage(line);
    }
  }
  m_nSelectedCount = static_cast<int>(box.m_selection.size());
  box.m_previousSelection = box.m_selection;
  box.m_nPendingSelectionCount = static_cast<int>(box.m_previousSelection.size());
  if (app) {
    app->propertyGridEnabled = 1;
    app->selectionFlag = 0;
  }
  if (!closing && box.m_selection.size() >= 2 && !ctrl && !shift && k == 0) {
    box.m_nSummaryChildId = m_nLastReportedChild;
    if (const mySWF* child = box.FindChildById(m_nLastReportedChild)) {
      CString idText;
      idText.Format(child->IsSubpageRef ? "S%d" : "C%d", child->SwfId);
      box.SetChildInMultiSelectionOn(idText);
    }
  }
  box.Ping("DisplayCommonProperties", 0);
  if (host) host->NotifyPageChanged();
}
