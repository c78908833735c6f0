// The editing aids a rich page's container draws: rulers and their
// guides, zoom, the joins shown on the controls, the page's picture, object
// locks, the next free join number and the joins the click-assign tool
// gives a clicked child.
#include <algorithm>
#include <filesystem>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvcore/paths.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvproperties/property.h"

namespace {

// Sends one aid's request; its reply, or empty when nothing was sent or
// the call failed (the failure text logged for anything but a failed call).
CString SendAid(CFlashContainer& box, const CString& request, const char* failure) {
  // An empty result covers both a request that was not sent and one that failed, so a caller that
  // needs to know must look for an expected word in the reply, as ShowPageJoins does.
  if (!box.CanSend()) return CString();
  try {
    return box.Send(request);
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    box.LogMessage(failure);
  }
  return CString();
}

}  // namespace

void CFlashContainer::ShowRulers(int show) {
  CString line;
  line.Format("Show or hide the Ruler: %d", show);
  LogMessage(line);
  if (!CanSend()) return;
  SendAid(*this, FormatRequest(show ? "ShowRulers" : "HideRulers", {}), "Could not show or hide the Ruler");
  // Hiding the rulers also drops their guides, both in the container and in the kept text;
  // otherwise a later RestoreRulerData would bring back guides that were cleared here.
  if (!show) {
    ClearGuides(1);
    m_strRulerData.Empty();
  }
}

void CFlashContainer::SetPlacementGridSnap(int on) {
  m_bGridSnapOn = on ? 1 : 0;
  // The choice is kept in the container and in the application state even when nothing can be
  // sent.
  if (FlashAppState* app = GetApp()) app->snapToGrid = m_bGridSnapOn;
  SendAid(*this, FormatRequest(on ? "TurnOnPlacementGridSnap" : "TurnOffPlacementGridSnap", {}),
          "Error setting placement grid snapping");
}

void CFlashContainer::ResumeSnapAfterLoad() {
  // Works once per request: the flag is cleared before snapping is turned on, so a second call
  // does nothing.
  if (!m_bGridSnapAtLoad) return;
  m_bGridSnapAtLoad = 0;
  SetPlacementGridSnap(1);
}

void CFlashContainer::ClearGuides(int all) {
  if (!CanSend()) return;
  SendAid(*this, FormatRequest(all ? "ClearAllGuides" : "ClearLastGuide", {}), "Could not clear the Ruler guide(s)");
  // After removing just the last guide the kept text is out of date, so the remaining guides are
  // read back. When all are cleared, the kept text is left to the caller, and ShowRulers empties
  // it.
  if (!all) FetchRulerData();
}

void CFlashContainer::LockRulerGuides(int lock) {
  m_bGuidesLocked = lock ? 1 : 0;
  SendAid(*this, FormatRequest("LockUnlockRulerGuides", {Arg::Number(lock ? 1 : 0)}),
          "Could not lock or unlock the Ruler guide(s)");
}

void CFlashContainer::FetchRulerData() {
  if (!CanSend()) return;
  try {
    const CString reply = Send(FormatRequest("GetRulerDataString", {}));
    // The reply is kept with its string tags, because RestoreRulerData inserts it unescaped as the
    // argument of its request. A reply with empty tags is stored as an empty text, and a failed
    // call leaves the earlier text in place.
    m_strRulerData = reply == "<string></string>" ? CString() : reply;
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not get the Ruler guide(s) position data");
  }
}

void CFlashContainer::RestoreRulerData() {
  SendAid(
      *this,
      "<invoke name=\"SetRulerDataString\" returntype=\"xml\"><arguments>" + m_strRulerData + "</arguments></invoke>",
      "Could not set the Ruler guide(s) position data");
}

void CFlashContainer::SetZoom(double zoom) {
  CString number;
  number.Format("%lf", zoom);
  SendAid(*this, FormatRequest("SetCurrentPageZoomV2", {Arg{true, number}}), "Could not set the zoom in the page");
}

int CFlashContainer::ShowPageJoins(int show, int notify) {
  // Click-assign mode needs the joins in view, so hiding them is refused and the flag is set back
  // to shown.
  if (!show && m_bClickAssignMode) {
    m_bJoinsShown = 1;
    CString text;
    text.Format("Page %s: cannot hide joins while in ClickAssign mode!",
                m_pPageHost ? m_pPageHost->PageName().GetString() : "");
    AppMessageBox(text.GetString(), MB_OK);
    return 0;
  }
  if (!CanSend()) return 0;
  const CString reply = SendAid(*this, FormatRequest(show ? "ShowAllPageJoins" : "HideAllPageJoins", {}),
                                "Could not show/hide page joins");
  // The flag follows the request and not the reply; whether the container carried it out is told
  // by the return value alone.
  m_bJoinsShown = show ? 1 : 0;
  if (m_pPageHost && m_pPageHost->IsSubpage() && notify) m_pPageHost->RequestPageUpdate();
  return reply.Find("Success") >= 0 ? 1 : 0;
}

void CFlashContainer::SetProjectThemeId(int index) {
  SendAid(*this, FormatRequest("SetProjectThemeID", {Arg::Number(index)}), "Could not set Project Theme ID");
}

void CFlashContainer::SetThemeStyleCheck(int on) {
  LogMessage(on ? ">>>--> CONTAINER: Turn ON Theme Style Check" : ">>>--> CONTAINER: Turn OFF Theme Style Check");
  SendAid(*this, FormatRequest(on ? "TurnOnThemeStyleCheck" : "TurnOffThemeStyleCheck", {}),
          on ? "TurnOnThemeStyleCheck call has failed in flash container"
             : "TurnOffThemeStyleCheck call has failed in flash container");
}

int CFlashContainer::SavePagePicture(const CString& path) {
  if (!CanSend()) return 0;
  CString reply;
  try {
    reply = Send(FormatRequest("GetPagePicture", {Arg::Text("\"false\"")}));
  } catch (const FlashDispatchError&) {
    // After a failed call the container is asked for its diagnostic data. The reply is not used,
    // and a second failed call is swallowed so that the method still ends with 0.
    try {
      Send(FormatRequest("GetDiagnosticErrorData", {}, false));
    } catch (const FlashDispatchError&) {
    }
    return 0;
  } catch (const std::exception&) {
    LogMessage("GetPageScreenCaptureAsJpeg error");
    return 0;
  }
  CString file = path;
  if (file.IsEmpty()) {
    // Beside the project, in its documentation's picture folder.
    const CString folder = m_pPageHost ? m_pPageHost->ProjectFolder() : CString();
    const CString title = m_pPageHost ? m_pPageHost->ProjectTitle() : CString();
    if (folder.IsEmpty() || title.IsEmpty()) return 0;
    const CString images = folder + "/" + title + ".doc/images";
    std::error_code error;
    // The error_code form does not throw when the folder cannot be made, so the write is still
    // tried and its result decides the answer.
    std::filesystem::create_directories(qv::NativePath(images), error);
    // A page's name stays one file name.
    CString page = m_pPageHost->PageName();
    // A slash in the page name would be read as a folder. Page "A/B" of project "Home" is written
    // to "Home.doc/images/Home_A_B.jpg" below the project folder.
    page.Replace('/', '_');
    page.Replace('\\', '_');
    file = images + "/" + title + "_" + page + ".jpg";
  }
  const int end = reply.Find("</string>");
  // The opening tag is 8 characters long, so the picture data starts at 8 and has end - 8
  // characters. For "<string>QUJD</string>" end is 12 and "QUJD" is passed on. A reply of another
  // shape writes no file.
  if (reply.Left(8) != "<string>" || end < 8) return 0;
  return WriteBase64File(file, reply.Mid(8, end - 8), end - 8);
}

int CFlashContainer::ToggleObjectLock(const CString& idText, int undo) {
  if (!CanSend()) return 0;
  mySWF* toggled = ToggleChildLock(idText);
  if (toggled && undo) RecordUndoStep(*toggled, 8);
  // The container is told the state the record has after the toggle; for an id that matches no
  // child it gets an unlock. The return value tells whether any child on the page is still locked,
  // not what happened to this one.
  SendObjectLock(idText, toggled && toggled->Locked);
  return AnyChildLocked();
}

mySWF* CFlashContainer::ToggleChildLock(const CString& idText) {
  // The text is one letter and then the number: "S12" names subpage reference 12, and any other
  // first letter names the control with that number. Id and kind must both match.
  const bool reference = !idText.IsEmpty() && idText[0] == 'S';
  const int id = std::atoi(idText.Mid(1).GetString());
  for (const auto& child : m_children)
    if (child->SwfId == id && (child->IsSubpageRef != 0) == reference) {
      child->Locked = child->Locked ? 0 : 1;
      return child.get();
    }
  return nullptr;
}

void CFlashContainer::SendObjectLock(const CString& idText, bool locked) {
  SendAid(*this, FormatRequest(locked ? "LockObjByIDStr" : "UnLockObjByIDStr", {Arg::Text(idText)}),
          "Could not lock or unlock object");
}

int CFlashContainer::AnyChildLocked() const {
  return std::any_of(m_children.begin(), m_children.end(), [](const auto& c) { return c->Locked && !c->Removed; }) ? 1
                                                                                                                   : 0;
}

int CFlashContainer::NextFreeJoin(int start) const {
  // Modes 2 and 3 hand back start even if it is in use. Mode 1 searches upward from start, mode 0
  // does so from start or from 1 when start is not positive, and other modes from 1. With 1, 2 and
  // 4 used, mode 0 and start 0 give 3. The result is as current as m_usedJoins, so the caller
  // fills that first.
  if (m_nNumberingMode == 2 || m_nNumberingMode == 3) return start;
  int candidate = m_nNumberingMode == 1 ? start : m_nNumberingMode == 0 ? (start > 0 ? start : 1) : 1;
  for (bool taken = true; taken;) {
    taken = std::find(m_usedJoins.begin(), m_usedJoins.end(), candidate) != m_usedJoins.end();
    if (taken) ++candidate;
  }
  return candidate;
}

namespace {

// The rows below a node of that display name, hidden ones too.
void CollectRowsNamed(const CProperty& node, const char* name, CPropertyList& rows) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CProperty* row = node.GetChildAt(i);
    if (row->GetDisplayName() == name) rows.push_back(row);
    CollectRowsNamed(*row, name, rows);
  }
}

// "Object Already Joined": 1 Replace, 2 Skip, 0 Cancel, and 3 or 4 for
// Replace or Skip with "Don't show this message again" ticked. Without a
// program to ask (the program of the page's project), Skip.
int AskAlreadyJoined(const CObjectPage* page) {
  CModelHost* host = qv::model::HostOf(page ? page->GetProject() : nullptr);
  if (!host) return 2;
  BOOL dontAsk = FALSE;
  const int choice = host->AskReplaceJoin(dontAsk);
  if (choice == 1) return dontAsk ? 3 : 1;
  if (choice == 2) return dontAsk ? 4 : 2;
  return 0;
}

}  // namespace

void CFlashContainer::CollectClickAssignJoins(const CProperty& root, int kind, std::vector<CProperty*>& rows) {
  // Kind 1 is collected by display name, so other digital joins of the control are left alone
  // here. ClearRecordJoins goes by property id for this kind as well and may therefore reach more
  // rows.
  if (kind == 1) {
    CollectRowsNamed(root, "DigitalPressJoin", rows);
    return;
  }
  if (kind == 2 || kind == 3 || kind == 22) root.CollectPropertiesById(JoinPropertyId(kind), rows, 1, 0);
}

void CFlashContainer::RecordUndoStep(const mySWF& record, int kind) {
  // No steps are recorded during a batch operation. The host has its own step codes, so the kinds
  // are translated below, and a kind without a code is dropped.
  if (!m_pPageHost || (GetApp() && GetApp()->batchOperation == 1)) return;
  int code = 0;
  switch (kind) {
    case 8: code = 8; break;
    case 9: code = 41; break;
    case 10: code = 40; break;
    case 11: code = 42; break;
    default: return;
  }
  m_pPageHost->RecordChildStep(record, code);
}

int CFlashContainer::ClickAssignJoin(const CString& idText, int* answer) {
  const bool reference = !idText.IsEmpty() && idText[0] == 'S';
  const int id = std::atoi(idText.Mid(1).GetString());
  const int kind = m_nClickAssignKind;
  const int mode = m_nNumberingMode;
  if (id == 0) {
    UnselectAllChildren(1);
    return 0;
  }
  // The joins of the kind every child on the page holds already.
  CPropertyList used;
  for (const auto& child : m_children) {
    if (child->Removed || !child->PropertyRoot) continue;
    // The links from the tree's nodes to the record and its page are renewed before any row is
    // used.
    child->PropertyRoot->SetLinkedObjectRecursive(child.get(), child->PageItem);
    CollectClickAssignJoins(*child->PropertyRoot, kind, used);
  }
  m_usedJoins.clear();
  for (const CProperty* row : used)
    if (!row->IsReadOnly()) m_usedJoins.push_back(std::atoi(row->GetValue().GetString()));
  // For modes 0 and 1 this skips numbers in use: starting at 5 with 5 and 6 taken gives 7. An
  // unknown mode starts from 1.
  int next = NextFreeJoin(mode >= 0 && mode <= 3 ? m_nClickAssignJoin : 1);

  mySWF* clicked = nullptr;
  for (const auto& child : m_children)
    if (!child->Removed && child->SwfId == id && (child->IsSubpageRef != 0) == reference && child->PropertyRoot &&
        !child->PropertyRoot->IsReadOnly()) {
      clicked = child.get();
      break;
    }
  if (!clicked) return 0;
  // The undo step has to be recorded while the record still holds its old joins. Kind 22 gets no
  // step here.
  if (kind == 2)
    RecordUndoStep(*clicked, 9);
  else if (kind == 1)
    RecordUndoStep(*clicked, 10);
  else if (kind == 3)
    RecordUndoStep(*clicked, 11);
  CPropertyList joins;
  CollectClickAssignJoins(*clicked->PropertyRoot, kind, joins);

  const bool documentIds = kind == 22 && m_pPageHost && m_pPageHost->HasDocument();
  int assigned = 0;
  for (CProperty* join : joins) {
    if (join->IsReadOnly()) continue;
    const CString before = join->GetValue();
    if (before != "0") {
      // The answer is passed in and out. A caller that hands the same variable to several calls
      // keeps a 3 or 4 in it, and the question is then not asked again; answers 0, 1 and 2 hold
      // for one row and are asked for anew.
      int choice = answer ? *answer : 0;
      if (choice != 3 && choice != 4) {
        choice = AskAlreadyJoined(m_pObjectPage);
        if (answer) *answer = choice;
      }
      // Cancel ends the loop but keeps the joins already given; Skip moves on without using up a
      // number. With joins "0", "12", "0", mode 2 and next 5, skipping the second gives 5 to the
      // first and 6 to the third, and m_nClickAssignJoin ends at 7.
      if (choice == 0) break;
      if (choice == 2 || choice == 4) continue;
    }
    int number = next;
    // Mode 3 gives the same number to each join, so next stays where it is.
    if (mode != 3) ++next;
    if (documentIds && (mode == 0 || mode == 1)) number = m_pPageHost->NextFreeKelvoObjectId(mode);
    CString text;
    text.Format("%d", number);
    join->SetValue(text);
    // The project's index of Kelvo Object IDs may refuse the number.
    if (documentIds && text != before && !m_pPageHost->TakeKelvoObjectId(*clicked, *join, before)) {
      join->SetValue(before);
      continue;
    }
    SetChildPositionProperty(*clicked, join->GetDisplayName(), text, 0);
    // A subpage reference is reported to the host, while a control has its changed XML sent to the
    // container directly.
    if (clicked->IsSubpageRef) {
      if (m_pPageHost) m_pPageHost->SubpageRefPropertyChanged(*clicked, *join);
      SelectChildObjects(clicked->SwfId);
    } else {
      if (CanSend()) UpdateChildXml(*clicked);
      m_nLastSelectedId = clicked->SwfId;
    }
    if (m_pPageHost) m_pPageHost->RedrawPropertyGrid(*clicked);
    m_bJoinsShown = 1;
    // Modes 2 and 3 carry the number over to the next click. The other modes leave the start alone
    // and search the used joins afresh on each click.
    if (mode == 2 || mode == 3) m_nClickAssignJoin = next;
    if (m_pPageHost) m_pPageHost->SetModified();
    ++assigned;
  }
  // Joins are shown even if all were skipped, as long as the clicked child has some of this kind.
  if (!joins.empty()) {
    ShowPageJoins(1, 1);
    if (m_pPageHost && m_pPageHost->IsSubpage()) m_pPageHost->RequestPageUpdate();
  }
  return assigned;
}

int CFlashContainer::JoinPropertyId(int kind) {
  switch (kind) {
    case 1: return 8;
    case 2: return 7;
    case 3: return 9;
    case 22: return 48;
    default: return 0;
  }
}

namespace {

// The record's writable joins of the kind set to 0 (its position rows of
// the same names too): how many.
int ClearRecordJoins(CFlashContainer& box, mySWF& record, int kind) {
  const int id = CFlashContainer::JoinPropertyId(kind);
  // An unknown kind gives id 0 and ends here, as does a tree whose root is read-only.
  if (!id || !record.PropertyRoot || record.PropertyRoot->IsReadOnly()) return 0;
  CPropertyList joins;
  record.PropertyRoot->CollectPropertiesById(id, joins, 1, 0);
  int cleared = 0;
  for (CProperty* join : joins) {
    if (join->IsReadOnly() || join->GetValue() == "0") continue;
    join->SetValue("0");
    box.SetChildPositionProperty(record, join->GetDisplayName(), "0", 0);
    ++cleared;
  }
  return cleared;
}

}  // namespace

int CFlashContainer::ClearChildJoins(int childId, int kind) {
  if (childId == 0) {
    UnselectAllChildren(1);
    return 0;
  }
  mySWF* child = FindChildById(childId);
  if (!child) return 0;
  const int cleared = ClearRecordJoins(*this, *child, kind);
  // The page counts as modified just when a join really changed; rows already at "0" are not part
  // of the count.
  if (cleared > 0) {
    if (CanSend()) UpdateChildXml(*child);
    if (m_pPageHost) m_pPageHost->SetModified();
  }
  return cleared;
}

int CFlashContainer::ClearPageJoins(int kind) {
  if (!m_pPageRecord) return 0;
  const int cleared = ClearRecordJoins(*this, *m_pPageRecord, kind);
  if (cleared > 0 && m_pPageHost) m_pPageHost->SetModified();
  return cleared;
}

int CFlashContainer::SetRotation(int rotated) {
  if (m_pPageHost) m_pPageHost->RedrawMainFrame(false);
  if (!m_pPageRecord) return 0;
  // With the page not yet loaded nothing is sent, but the answer is still 1. It is also 1 after a
  // failed dispatch; 0 means that there is no page record or that another exception came up.
  if (!m_bPageLoaded || !CanSend()) return 1;
  try {
    Send(FormatRequest("setRotation", {Arg::Text(rotated ? "rotated" : "primary")}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Quorvel Message - Could not rotate the container. Container threw an exception!");
    return 0;
  }
  return 1;
}

int CFlashContainer::RefreshMarkedProperties(mySWF& record, int skip) {
  if (skip || !record.PropertyRoot) return 0;
  CPropertyList marked;
  record.PropertyRoot->CollectMarkedProperties(marked);
  // A mark of 1 belongs to the normal layout and 2 to the rotated one. In the rotated layout a
  // property marked 2 is therefore shown and one marked 1 hidden. Properties already in the right
  // state are not counted.
  const int shownMark = RotatedLayout() ? 2 : 1;
  int changed = 0;
  for (CProperty* property : marked) {
    const BOOL show = property->IsMarked() == shownMark ? 1 : 0;
    if (property->GetVisibleFlag() == show) continue;
    property->SetVisible(show);
    ++changed;
  }
  return changed;
}

void CFlashContainer::ClearRotatedLayout() {
  SendAid(*this, FormatRequest("clearRotatedLayout", {}), "clearRotatedLayout returned error.");
}

void CFlashContainer::SetBackgroundColor(const CString& fill, const CString& first, const CString& second) {
  if (!CanSend()) return;
  try {
    // The reply tells whether the container took it; nothing follows
    // either way.
    (void)Send(FormatRequest("SetBackgroundColor", {Arg::Text(fill), Arg{true, first}, Arg{true, second}}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not change page background color");
  }
}

void CFlashContainer::SetBackgroundImage(const CString& backgrounds) {
  if (!CanSend()) return;
  CString document;
  document.Format("<Page uid='%d'>\n<Properties>%s</Properties>\n</Page>\n", m_pPageRecord->SwfId,
                  backgrounds.IsEmpty() ? "<Backgrounds></Backgrounds>" : backgrounds.GetString());
  // An update that is not accepted and one that throws both fall through to the same log line.
  try {
    if (SetObjectXml("UpdatePageXML", document, 0, 1)) return;
  } catch (const std::exception&) {
  }
  LogMessage("Could not change background image");
}

void CFlashContainer::SetForArrowKeys() {
  if (!CanSend()) return;
  try {
    (void)Send(FormatRequest("Set_Object_XML", {Arg::Text("SetForArrowKeys")}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("SetForArrowKeys - Not Set.");
  }
}

namespace {

// Every mode choice above the property that hides it switches to the mode
// the property belongs to; whether one switched.
// The kind of a check-box row.
constexpr int kCheckBoxKind = 16;

bool ShowThroughModes(CProperty& property) {
  bool switched = false;
  for (CProperty* below = &property; CProperty* above = below->GetParent(); below = above) {
    // The walk goes up in pairs of parent and child, so nested mode choices are each handled. A
    // pair is passed over when the parent is not of kind 44, the child belongs to no mode, or its
    // mode is already chosen.
    if (above->GetKind() != 44 || below->GetModeName().IsEmpty() || above->GetValue() == below->GetModeName()) continue;
    const int index = above->FindChoiceValueIndex(below->GetModeName());
    if (index < 0) continue;
    // Value, selected index and the visibility of the rows below have to change together, or the
    // grid would show rows of a mode other than the one chosen.
    above->SetValue(below->GetModeName());
    above->SetSelectedIndex(index);
    above->ApplyModeVisibility(below->GetModeName());
    switched = true;
  }
  return switched;
}

// Whether the property and every node above it below the root are shown.
bool ShownFromRoot(const CProperty& property, const CProperty& root) {
  for (const CProperty* node = &property; node && node != &root; node = node->GetParent())
    if (!node->GetVisibleFlag()) return false;
  return true;
}

}  // namespace

int CFlashContainer::OpenCommandProperty(int childId, int mode) {
  if (!m_pPageHost || !m_bPageLoaded) return 0;
  m_pPageHost->ShowObjectPropertiesBar(!(GetApp() && GetApp()->simulationRunning));
  if (GetApp()) {
    GetApp()->gridShowsPageObject = 1;
    GetApp()->pendingCommandProperty = 1;
  }
  mySWF* child = FindChildById(childId);
  if (child && child->PropertyRoot) {
    CProperty& root = *child->PropertyRoot;
    const CString type = child->IsSubpageRef ? CString("SubpageRef") : root.GetName();
    CString key;
    bool look = true;
    // Mode 0 takes the key from the control's own root, and mode 1 from the application's list, by
    // control type, with the first match winning. Any other mode just redraws the grid for the
    // child and looks for no row.
    if (mode == 0) {
      key = root.GetControlCommandValue();
    } else if (mode == 1) {
      const FlashControlCommand* entry = nullptr;
      if (GetApp())
        for (const FlashControlCommand& command : GetApp()->controlCommands)
          if (command.controlType == type) {
            entry = &command;
            break;
          }
      if (!entry) return 0;
      key = entry->key;
    } else {
      m_pPageHost->RedrawPropertyGrid(*child);
      look = false;
    }
    if (look && key.IsEmpty()) {
      CString line;
      line.Format(
          "WARNING! No property is assigned to this %s control to execute a command. Right-Click property and assign "
          "command from popup menu.",
          type.GetString());
      LogMessage(line);
      return 0;
    }
    // A row of a mode not chosen is found too: its mode is chosen then. A
    // row hidden for good is not opened.
    if (look)
      if (CProperty* property = root.FindPropertyByKey(key, 0); property && m_pPageHost->HasObjectPropertyGrid()) {
        // The modes must be switched before the visibility test, since a row of an unchosen mode
        // would fail it.
        ShowThroughModes(*property);
        if (ShownFromRoot(*property, root)) {
          // Only the groups on the way down to the row stay open in the
          // grid; a check box is only selected (its editor would tick it).
          IFlashPageHost::GridPlace place;
          if (m_pPageHost->OpenGridRow(*child, property, property->GetKind() != kCheckBoxKind, place)) {
            if (GetApp()) {
              GetApp()->gridSelectedRow = place.row;
              GetApp()->gridTopRow = place.topRow;
            }
            // Grid state is kept per control type; subpage references share the name "Subpage"
            // here, not the "SubpageRef" used for the command lookup.
            m_pPageHost->RememberGridState(child->IsSubpageRef ? CString("Subpage") : type, place.row, place.topRow,
                                           &root);
          }
        }
      }
  }
  // Reached with the answer 1 even if the child or its row was not found; a missing key or list
  // entry has already returned 0.
  m_bSuppressSelectionEcho = 0;
  return 1;
}

int CFlashContainer::OpenPendingCommandProperty(int childId) {
  if (!GetApp() || !GetApp()->pendingCommandProperty) return 0;
  const int opened = OpenCommandProperty(childId, GetApp()->commandPropertyMode);
  // Cleared after the call and not before, because OpenCommandProperty sets this flag itself and
  // would leave it pending.
  GetApp()->pendingCommandProperty = 0;
  return opened;
}
