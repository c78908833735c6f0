// The edit-interlock and create-interlock dialogs.
#include "qvui/msgbox.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"

using qvwizard::Messages;

namespace {

void GroupErrorBox(const char* text, const char* caption) {
  qv::ui::MessageBoxRequest request;
  request.text = text;
  request.caption = caption;
  request.style = MB_OK | MB_ICONEXCLAMATION;
  qv::ui::ShowMessageBox(request);
}

}  // namespace

// ---- CEditInterlock ---------------------------------------------------------------------

CEditInterlock::CEditInterlock(CLogicGroup& group, HWND owner, HWND position, const CString& nameToSelect)
    : CWizardDialog(group, qvwizard::DialogKind::editInterlock, owner, "EditInterlockWindow", CSize(260, 220)),
      m_position(position),
      m_strNameToSelect(nameToSelect) {}

CEditInterlock::~CEditInterlock() { m_pCreate.reset(); }

void CEditInterlock::DeleteCreateDialog() { m_pCreate.reset(); }

void CEditInterlock::Create() {
  Open(m_position ? m_position : m_owner, m_position);
  const bool any = m_group.GetInterlockCount() > 0;
  m_edit.enabled = any;
  m_delete.enabled = any;
  m_list.Clear();
  for (const auto& group : m_group.Interlocks())
    if (group->GetJoinCount() > 0 && m_list.FindExact(group->GetName()) < 0) m_list.Add(group->GetName());
  const int wanted = m_list.FindExact(m_strNameToSelect);
  m_list.selection = wanted >= 0 ? wanted : (m_list.Count() > 0 ? 0 : -1);
  Changed();
  ShowWindow(true);
}

void CEditInterlock::GroupNotFound() { GroupErrorBox("interlock group not found", "Group Error"); }

void CEditInterlock::OnDelete() {
  if (m_list.selection < 0) return;
  CInterlock* group = m_group.FindInterlock(m_list.SelectedText());
  if (!group) {
    GroupNotFound();
    return;
  }
  // The design program takes the joins out of its objects first.
  for (int i = 0; i < group->GetJoinCount(); ++i)
    Send(Messages().editDialogDeleteInterlock, 1, static_cast<LPARAM>(group->GetJoinAt(i)));
  m_group.RemoveInterlock(group);
  m_list.Remove(m_list.selection);
  if (m_list.Count() == 0) m_delete.enabled = false;
  Changed();
}

void CEditInterlock::OpenCreate(CInterlock* group) {
  m_pCreate.reset();
  m_pCreate = std::make_unique<CCreateInterlock>(m_group, group, m_owner, m_position, this);
  m_pCreate->Create();
  ShowWindow(false);
}

void CEditInterlock::OnEdit() {
  if (m_list.selection < 0) return;
  CInterlock* group = m_group.FindInterlock(m_list.SelectedText());
  if (!group) {
    GroupNotFound();
    return;
  }
  OpenCreate(group);
}

void CEditInterlock::OnNew() { OpenCreate(nullptr); }

void CEditInterlock::OnOK() {
  Send(Messages().editInterlockGroupDone, 1, 0);
  Send(Messages().editInterlockGroupClose, 1, 0);
  m_group.SetLastSelectedInterlock(m_list.SelectedText());
  SavePosition();
  Destroy();
}

void CEditInterlock::OnClose() {
  Send(Messages().editInterlockGroupDone, 1, 0);
  Send(Messages().editInterlockGroupClose, 1, 0);
  End();
}

void CEditInterlock::OnCreateConfirmed(const CString& name, const CString& openedName, bool joinListEmpty) {
  if (!joinListEmpty) {
    if (m_list.FindExact(name) < 0) m_list.Add(name);
    if (name != openedName) {
      const int old = m_list.FindExact(openedName);
      if (old >= 0) m_list.Remove(old);
    }
  } else {
    const int entry = m_list.FindExact(name);
    if (entry >= 0) m_list.Remove(entry);
    if (CInterlock* group = m_group.FindInterlock(name)) m_group.RemoveInterlock(group);
  }
  m_list.selection = m_list.FindExact(name);
  const bool any = m_list.Count() > 0;
  m_edit.enabled = any;
  m_delete.enabled = any;
  Changed();
  ShowWindow(true);
}

// ---- CCreateInterlock -------------------------------------------------------------------

CCreateInterlock::CCreateInterlock(CLogicGroup& group, CInterlock* interlock, HWND owner, HWND position,
                                   CEditInterlock* editDialog)
    : CWizardDialog(group, qvwizard::DialogKind::createInterlock, owner, "CreateInterlockWindow", CSize(280, 300)),
      m_pInterlock(interlock),
      m_bNew(interlock == nullptr),
      m_position(position),
      m_pEdit(editDialog) {}

CCreateInterlock::~CCreateInterlock() = default;

void CCreateInterlock::Create() {
  Open(m_position ? m_position : m_owner, m_position);
  // The design program sends the joins of clicked objects to this window.
  Send(Messages().createInterlockGroup, 1, reinterpret_cast<LPARAM>(GetSafeHwnd()));
  m_delete.enabled = false;
  if (m_pInterlock) {
    m_name.text = m_pInterlock->GetName();
    for (int i = 0; i < m_pInterlock->GetJoinCount(); ++i) {
      CString text;
      text.Format("%u", m_pInterlock->GetJoinAt(i));
      m_joins.Add(text, static_cast<int>(m_pInterlock->GetJoinAt(i)));
    }
    if (m_joins.Count() > 0) {
      m_joins.selection = 0;
      m_delete.enabled = true;
    }
  } else {
    // The smallest number above the group count that no group's name has.
    for (int n = m_group.GetInterlockCount() + 1;; ++n) {
      m_name.text.Format("Interlock%d", n);
      if (!m_group.FindInterlock(m_name.text)) break;
    }
  }
  m_strOpenedName = m_name.text;
  Changed();
  ShowWindow(true);
  if (GetView()) GetView()->FocusName();
}

LRESULT CCreateInterlock::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Messages().assignJoin) {
    OnAssignJoin(static_cast<int>(wParam));
    return 0;
  }
  return CWizardDialog::OnMessage(message, wParam, lParam);
}

void CCreateInterlock::SelectJoin(int index) {
  m_joins.selection = index;
  m_delete.enabled = true;
}

void CCreateInterlock::OnAssignJoin(int join) {
  for (int i = 0; i < m_joins.Count(); ++i)
    if (m_joins.entries[static_cast<size_t>(i)].data == join) return;
  const CString holder = m_group.IsInterlockJoinExist(join);
  if (!holder.IsEmpty()) {
    qv::ui::MessageBoxRequest request;
    request.text.Format(
        "This join #%d already exists in an interlock group %s. Do you wish to remove the join from the existing "
        "interlock group and add it to this one?",
        join, holder.GetString());
    request.caption = "Quorvel";
    request.style = MB_YESNO;
    request.owner = GetSafeHwnd();
    if (qv::ui::ShowMessageBox(request) != IDYES) return;
    if (CInterlock* group = m_group.FindInterlock(holder)) group->DeleteJoin(static_cast<unsigned>(join));
  }
  CString text;
  text.Format("%d", join);
  SelectJoin(m_joins.Add(text, join));
  Changed();
}

void CCreateInterlock::OnDelete() {
  const int selected = m_joins.selection;
  if (selected < 0) return;
  const int join = m_joins.entries[static_cast<size_t>(selected)].data;
  if (!m_bNew) {
    m_group.DeleteInterlockJoin(m_name.text, join);
    // A group left empty was deleted with its last join.
    if (!m_group.HoldsInterlock(m_pInterlock)) m_pInterlock = nullptr;
    m_group.SetFeedbackType(1);
    m_group.SetDuration(0);
    Send(Messages().feedbackDialogOk, 0, static_cast<LPARAM>(join));
  }
  const int before = m_joins.Count();
  m_joins.Remove(selected);
  m_joins.selection = qvwizard::SelectionAfterRemoval(selected, before);
  if (m_joins.Count() == 0) m_delete.enabled = false;
  Changed();
}

bool CCreateInterlock::OnOK() {
  const CString name = m_name.text;
  const bool named = m_bNew || name != m_strOpenedName;
  const CInterlock* other = m_group.FindInterlock(name);
  // An empty name would end the name walk and lose the groups after it
  // when the project is saved.
  if (name.IsEmpty() || (named && other && other != m_pInterlock)) {
    qv::ui::MessageBoxRequest request;
    if (name.IsEmpty())
      request.text = "The interlock group needs a name. Choose another name";
    else
      request.text.Format("Interlock group %s already exists. Choose another name", name.GetString());
    request.caption = "Name Error";
    request.style = MB_OK | MB_ICONEXCLAMATION;
    request.owner = GetSafeHwnd();
    qv::ui::ShowMessageBox(request);
    if (GetView()) GetView()->FocusName();
    return false;
  }
  if (m_joins.Count() > 0) {
    if (!m_group.HoldsInterlock(m_pInterlock))
      m_pInterlock = m_group.AppendInterlock(name);
    else
      m_pInterlock->EditName(name);
    for (const auto& entry : m_joins.entries) m_pInterlock->AddJoin(static_cast<unsigned>(entry.data));
  }
  Send(Messages().createInterlockGroupDone, 1, 0);
  SavePosition();
  if (m_pEdit) m_pEdit->OnCreateConfirmed(name, m_strOpenedName, m_joins.Count() == 0);
  // The edit dialog may have deleted the group of this name.
  if (!m_group.HoldsInterlock(m_pInterlock)) m_pInterlock = nullptr;
  m_strOpenedName = name;
  End();
  return true;
}
