// The feedback dialog.
#include <cstdio>
#include <cstdlib>

#include "qvui/msgbox.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"

using qvwizard::Messages;

namespace {

constexpr char kStepPrefix[] = "Simulate Button ";
constexpr int kStepPrefixLength = 16;
constexpr char kNoJoin[] = "No joined object selected";

}  // namespace

CFeedback::CFeedback(CLogicGroup& group, HWND owner, int type, const CString& durationText, const CString& groupName,
                     int join)
    : CWizardDialog(group, qvwizard::DialogKind::feedback, owner, "FeedBackWindow", CSize(380, 360)),
      m_nType(type),
      m_strGroupName(groupName),
      m_nJoin(join) {
  m_duration.text = durationText;
  for (const char* name : {"None", "Momentary", "Toggle", "Interlock", "Duration"}) m_type.Add(name);
}

CFeedback::~CFeedback() = default;

// ---- Texts ------------------------------------------------------------------------------

CString CFeedback::DurationText(int tenths) {
  CString text;
  if (tenths % 10 == 0)
    text.Format("%d", tenths / 10);
  else
    text.Format("%d%s%d", tenths / 10, ".", tenths % 10);
  return text;
}

int CFeedback::ParseDuration(const CString& text) {
  if (text.IsEmpty()) return 0;
  const int dot = text.Find('.');
  if (dot < 0) return std::atoi(text) * 10;
  // Tenths with as many significant digits as the text has before its
  // point, plus one: 1.5 gives 15, 12.34 gives 123. The rounded text is
  // read back as a number, so 9.96 (rounded to "1e+02") gives 100.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", dot + 1, std::atof(text) * 10.0);
  return static_cast<int>(std::strtod(buffer, nullptr));
}

CString CFeedback::JoinTextFor(int type, int join, int maxDigitalJoin) {
  CString text;
  if (type != kToggle) {
    text.Format("Join:%d", join);
  } else if (maxDigitalJoin < join + 500) {
    text.Format("Join:%d%s%d%s", join, "/Secondary Join:", join + 500, " is too large for the panel");
  } else {
    text.Format("Join:%d%s%d", join, "/Secondary Join:", join + 500);
  }
  return text.Left(100);
}

// ---- Common steps -------------------------------------------------------------------------

void CFeedback::ReadControls() {
  m_nType = m_type.selection < 0 ? 0 : m_type.selection;
  m_strGroupName = m_groups.SelectedText();
}

void CFeedback::DurationControls(bool on) { m_durationLabel.enabled = m_duration.enabled = m_seconds.enabled = on; }

void CFeedback::InterlockControls(bool on) {
  m_groups.enabled = m_groupLabel.enabled = on;
  m_groupsButton.shown = on;
  if (!on) {
    m_strGroupName.Empty();
    m_groups.selection = -1;
  }
}

void CFeedback::SequenceControls() { m_bSequenceEnabled = m_nJoin != 0; }

void CFeedback::RenewJoinText() { m_joinText.text = JoinTextFor(m_nType, m_nJoin, m_group.GetMaxDigitalJoin()); }

void CFeedback::FillGroups(const CString& name) {
  m_groups.Clear();
  for (CString n = m_group.GetFirstInterlockName(); !n.IsEmpty(); n = m_group.GetNextInterlockName()) m_groups.Add(n);
  const int entry = m_groups.FindExact(name);
  if (entry >= 0)
    m_groups.selection = entry;
  else if (m_nType == kInterlock && m_groups.Count() > 0)
    m_groups.selection = 0;
  m_strGroupName = m_groups.SelectedText();
  if (m_nType == kInterlock && m_group.IsInterlockJoinExist(m_nJoin).IsEmpty()) {
    if (!m_strGroupName.IsEmpty()) {
      m_group.AddInterlockJoin(m_strGroupName, m_nJoin);
    } else {
      // No group to join: the button falls back to a momentary one.
      m_nType = kMomentary;
      m_type.selection = kMomentary;
      InterlockControls(false);
      DurationControls(false);
    }
  }
}

void CFeedback::FollowGroupCombo() {
  const CString selected = m_groups.SelectedText();
  const CString holder = m_group.IsInterlockJoinExist(m_nJoin);
  if (selected != holder) {
    m_group.DeleteInterlockJoin(holder, m_nJoin);
    m_group.AddInterlockJoin(selected, m_nJoin);
  }
  m_strGroupName = selected;
}

void CFeedback::SaveSteps() {
  CString sequence;
  for (const auto& entry : m_steps.entries) sequence += "P" + entry.text.Mid(kStepPrefixLength) + ",";
  m_group.AddSequenceGroup(m_nJoin, sequence);
}

void CFeedback::LoadSteps() {
  SequenceControls();
  m_steps.Clear();
  const CString items = m_group.GetSequenceItems(m_nJoin);
  for (int start = 0; start < items.GetLength();) {
    int end = items.Find(',', start);
    if (end < 0) end = items.GetLength();
    CString digits;
    for (int i = start; i < end; ++i)
      if (items[i] >= '0' && items[i] <= '9') digits += items[i];
    if (!digits.IsEmpty()) m_steps.Add(kStepPrefix + digits);
    start = end + 1;
  }
  if (m_steps.Count() > 0) m_steps.selection = 0;
}

void CFeedback::Apply() {
  m_nDurationValue = m_nType == kDuration ? ParseDuration(m_duration.text) : 0;
  m_group.SetFeedbackType(m_nType);
  m_group.SetDuration(m_nDurationValue);
  if (m_nType != kInterlock) m_group.DeleteInterlockJoin(m_strGroupName, m_nJoin);
}

void CFeedback::Refuse(const CString& text) {
  qv::ui::MessageBoxRequest request;
  request.text = text;
  request.caption = "Quorvel";
  request.style = MB_OK;
  qv::ui::ShowMessageBox(request);
}

// ---- Opening ----------------------------------------------------------------------------

void CFeedback::Create() {
  Open(m_owner, nullptr);
  const CString foundGroup = m_strGroupName;
  DurationControls(m_nType == kDuration);
  InterlockControls(m_nType == kInterlock);
  m_type.selection = m_nType;
  FillGroups(foundGroup);
  if (m_nJoin != 0) {
    m_type.enabled = true;
    RenewJoinText();
  } else {
    DurationControls(false);
    InterlockControls(false);
    m_type.enabled = false;
    m_joinText.text = kNoJoin;
  }
  m_stepJoin.text = "None";
  LoadSteps();
  Changed();
  ShowWindow(true);
}

// ---- What the user does -------------------------------------------------------------------

void CFeedback::OnTypeChange(int index) {
  m_type.selection = index;
  ReadControls();
  DurationControls(m_nType == kDuration);
  InterlockControls(m_nType == kInterlock);
  if (m_nType == kInterlock) FillGroups(m_strGroupName);
  RenewJoinText();
  FollowGroupCombo();
  Apply();
  Changed();
  Send(Messages().feedbackDialogOk, 1, 1);
}

void CFeedback::OnGroupChange(int index) {
  m_groups.selection = index;
  FollowGroupCombo();
  Changed();
}

void CFeedback::OnDurationChange(const CString& text) {
  m_duration.text = text;
  ReadControls();
  Apply();
  Changed();
  Send(Messages().feedbackDialogOk, 1, 1);
}

void CFeedback::OnGroups() {
  const HWND edit = m_group.EditInterlockDialog(m_owner, nullptr, m_groups.SelectedText());
  Send(Messages().editInterlockGroup, 1, reinterpret_cast<LPARAM>(edit));
  ShowWindow(false);
}

void CFeedback::OnAddStep() {
  const int number = std::atoi(m_stepJoin.text);
  if (number < 1 || number > 1000) {
    Refuse("Void join number");
    return;
  }
  if (number == m_nJoin) {
    Refuse("Can not add the group join to the sequence, this would cause circular logic that hangs the panel.");
    return;
  }
  CString ownItem;
  ownItem.Format("P%d", m_nJoin);
  if (m_group.IsGroupJoin(number) && m_group.IsSequenceItemExist(ownItem, number)) {
    CString text;
    text.Format(
        "Can not add join %d to the sequence, since this join is another sequence's group join which contains this "
        "sequence's group join %d, this would cause circular logic that hangs the panel.",
        number, m_nJoin);
    Refuse(text);
    return;
  }
  const CString entry = kStepPrefix + m_stepJoin.text;
  if (m_steps.FindExact(entry) < 0) m_steps.Add(entry);
  Changed();
}

void CFeedback::OnDeleteStep() {
  const int selected = m_steps.selection;
  if (selected < 0) return;
  m_group.DeleteSequenceItem(m_nJoin, "P" + m_steps.SelectedText().Mid(kStepPrefixLength));
  const int before = m_steps.Count();
  m_steps.Remove(selected);
  SaveSteps();
  m_steps.selection = qvwizard::SelectionAfterRemoval(selected, before);
  Changed();
}

void CFeedback::OnOK() {
  Apply();
  Send(Messages().feedbackDialogOk, 1, 0);
  SavePosition();
  SaveSteps();
  Destroy();
}

// Escape and the close box apply and save nothing, but the owner hears
// that the dialog is gone, so that it stops holding back the commands it
// holds while the dialog is open.
void CFeedback::OnCancel() {
  End();
  Send(Messages().feedbackDialogOk, 2, 0);
}

// ---- Messages of the design program ---------------------------------------------------------

LRESULT CFeedback::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Messages().feedbackChangeObject) {
    OnChangeObject(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
  }
  if (message == Messages().feedbackDialogUpdate) {
    OnUpdate(static_cast<int>(wParam));
    return 0;
  }
  return CWizardDialog::OnMessage(message, wParam, lParam);
}

void CFeedback::OnChangeObject(int join, int value) {
  SaveSteps();
  if (join == 0 && value == 0) {
    DurationControls(false);
    InterlockControls(false);
    m_type.enabled = false;
    m_joinText.text = kNoJoin;
    m_bSequenceEnabled = false;
  } else if (join == -1) {
    m_type.enabled = true;
    DurationControls(true);
    InterlockControls(false);
    m_nType = kDuration;
    m_type.selection = kDuration;
    m_duration.text = DurationText(value);
    LoadSteps();
  } else {
    m_nJoin = join;
    m_nType = value;
    m_type.enabled = true;
    m_type.selection = value;
    DurationControls(value == kDuration);
    if (value == kInterlock) {
      InterlockControls(true);
      FillGroups(m_group.IsInterlockJoinExist(join));
    } else {
      InterlockControls(false);
    }
    RenewJoinText();
    LoadSteps();
  }
  Changed();
}

void CFeedback::OnUpdate(int type) {
  FillGroups(m_group.GetLastSelectedInterlock());
  SaveSteps();
  LoadSteps();
  m_nType = type;
  m_type.selection = type;
  InterlockControls(type == kInterlock);
  Changed();
  ShowWindow(true);
}
