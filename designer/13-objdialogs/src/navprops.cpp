/*
 * Drives the navigation dialog for one object: for each direction a target page or object, a join
 * and a forward list, and for the select key a page and a join. A caller loads the values with the
 * setters, RunNavigationPropsDialog hands the dialog to a window callback, and the caller reads
 * the values back after IDOK. Joins assigned through a picker do not wait for that: NotifyJoins
 * passes them at once to the navigation record or, without one, to the object. OnInitDialog builds
 * the choice lists first, since the shown entries and the radio states are worked out from them.
 */
#include "qvobjdialogs/navprops.h"

#include "dialogfields.h"

#include <utility>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvobjdialogs/navforward.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjects/legend.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace qv::objdialogs {

namespace {

constexpr int kPushButtonClass = 20;

// The forward-list dialog numbers its directions up, left, down, right.
constexpr int kOptionsDirection[CDlgNavigationProps::kDirections] = {
    CDlgNavigationOptions::kUp, CDlgNavigationOptions::kRight, CDlgNavigationOptions::kDown,
    CDlgNavigationOptions::kLeft};

}  // namespace

CDlgNavigationProps::CDlgNavigationProps() = default;
CDlgNavigationProps::~CDlgNavigationProps() = default;

void CDlgNavigationProps::BindJoinBox(int key, IJoinComboBox* box) {
  const size_t slot = Slot(key);
  m_boxes[slot] = box;
  if (box) return;
  // The picker was given a plain pointer to the scratch legend in OnInitDialog, so it goes before
  // the legend does.
  m_pickers[slot].reset();
  m_scratch[slot].reset();
}

BOOL CDlgNavigationProps::IsPushButton() const { return m_object && m_object->GetClassID() == kPushButtonClass; }

void CDlgNavigationProps::OnInitDialog() {
  // While the object has the default focus, the user cannot switch its navigation support off or
  // on.
  m_supportsBoxEnabled = !(m_object && m_object->IsDefaultFocus());
  for (int key = 0; key < kKeys; ++key) {
    const size_t slot = Slot(key);
    m_pickers[slot].reset();
    if (!m_boxes[slot]) continue;
    // The four direction keys always take digital joins. Only the select key follows the object:
    // digital for a push button, analog for other classes.
    const int kind = key == kSelect && !IsPushButton() ? CJoinPicker::kAnalog : CJoinPicker::kDigital;
    m_scratch[slot] = std::make_unique<CLegend>();
    m_pickers[slot] = std::make_unique<CJoinPicker>();
    m_pickers[slot]->Init(this, m_scratch[slot].get(), m_boxes[slot], kind, m_joins[slot], 0);
    m_pickers[slot]->SetDocument(m_document);
  }
  // The lists need the document, page, object and name, so those must be set before the dialog is
  // initialised. The name is passed so that the object is not offered as its own target.
  m_lists = CNavigationTargetLists(m_document, m_page, m_object, m_name);
  m_lists.FillPageLists();
  m_lists.FillTargetLists();
  m_lists.FillReservedLists();
  m_reservedShown = m_lists.AreReservedListsShown();
  // A held page or target that is no longer in its list shows as kNone, while m_pages and
  // m_targets keep the held text until the user picks another.
  for (int key = 0; key < kKeys; ++key)
    m_shownPage[Slot(key)] = CNavigationTargetLists::ShownEntry(GetPageList(), m_pages[Slot(key)]);
  for (int direction = 0; direction < kDirections; ++direction)
    m_shownTarget[DirectionSlot(direction)] =
        CNavigationTargetLists::ShownEntry(GetTargetList(), m_targets[DirectionSlot(direction)]);
  ApplyRadioStates();
  UpdateEnabling();
  m_advancedShown = GetPanel().GetNavigation() != 1;
}

void CDlgNavigationProps::ApplyRadioStates() {
  // The stored kinds are passed through the same handlers the radio buttons use, which turns any
  // kind other than 1 into 0. For kind 1 this also looks up the reserved join, so the reserved
  // list must already be filled.
  for (int key : {kDown, kLeft, kRight, kUp, kSelect}) OnJoinKind(key, m_joinKinds[Slot(key)] == 1 ? 1 : 0);
  for (int direction : {kUp, kRight, kLeft, kDown}) {
    const size_t slot = DirectionSlot(direction);
    if (m_targetKinds[slot] == 1) {
      OnTargetKind(direction, 1);
      continue;
    }
    // The held target object is the forward list's first entry.
    const CString& target = m_targets[slot];
    // A real target overwrites the first forward entry, so target T with the list {A, B} gives {T,
    // B}. An empty target or kNone leaves the list alone.
    if (!target.IsEmpty() && target != kNone) {
      std::vector<CString>& forward = m_forward[slot];
      if (forward.empty())
        forward.push_back(target);
      else
        forward[0] = target;
    }
    OnTargetKind(direction, 0);
  }
}

void CDlgNavigationProps::UpdateEnabling() { m_enabled = m_supports && !m_name.IsEmpty(); }

void CDlgNavigationProps::OnTargetKind(int direction, int kind) {
  m_targetKinds[DirectionSlot(direction)] = kind == 1 ? 1 : 0;
}

void CDlgNavigationProps::OnJoinKind(int key, int kind) {
  m_joinKinds[Slot(key)] = kind == 1 ? 1 : 0;
  if (kind == 1) ShowReservedJoin(key);
}

// Turns the join number back into the text the reserved list shows. The panel is asked for the
// join's description, and only an exact match in the list is shown; a join without a description,
// or one not listed, shows kNone and keeps its number.
void CDlgNavigationProps::ShowReservedJoin(int key) {
  const size_t slot = Slot(key);
  m_shownReserved[slot] = kNone;
  char description[81] = {};
  if (!GetPanel().GetJoinDescription(description, 80, m_joins[slot], IsPushButton() ? 0 : 1)) return;
  for (const CString& entry : GetReservedList())
    if (entry == description) {
      m_shownReserved[slot] = entry;
      return;
    }
}

void CDlgNavigationProps::OnAuto(int key) {
  // A key without a bound box has no picker, and the command then does nothing. OnJoinEditChange
  // and OnPickFromJoinMap follow the same rule.
  if (CJoinPicker* picker = m_pickers[Slot(key)].get()) NotifyJoins(key, picker->AssignNextFreeJoin());
}

void CDlgNavigationProps::OnJoinEditChange(int key) {
  if (CJoinPicker* picker = m_pickers[Slot(key)].get()) NotifyJoins(key, picker->OnEditChange());
}

void CDlgNavigationProps::OnPickFromJoinMap(int key) {
  if (CJoinPicker* picker = m_pickers[Slot(key)].get()) NotifyJoins(key, picker->PickFromJoinMap());
}

void CDlgNavigationProps::OnReservedChoice(int key, const CString& text) {
  const size_t slot = Slot(key);
  m_shownReserved[slot] = text;
  // Choosing kNone means join 0. This path does not go through NotifyJoins, so the number waits in
  // m_joins until the joins are next passed on or read back.
  m_joins[slot] = text == kNone ? 0 : GetPanel().GetJoinValue(text);
}

void CDlgNavigationProps::OnPageChoice(int key, const CString& text) {
  m_pages[Slot(key)] = text;
  m_shownPage[Slot(key)] = text;
}

void CDlgNavigationProps::OnObjectChoice(int direction, const CString& text) {
  const size_t slot = DirectionSlot(direction);
  // Taken before the assignment below, because the search at the end needs the target that was
  // replaced.
  const CString previous = m_targets[slot];
  m_targets[slot] = text;
  m_shownTarget[slot] = text;
  std::vector<CString>& forward = m_forward[slot];
  if (text == kNone) {
    forward.clear();
    return;
  }
  if (forward.empty()) {
    forward.push_back(text);
    return;
  }
  // With {A, C, A} and B chosen in place of A, this gives {B, C, A}, and the loop then removes the
  // A at index 2 to leave {B, C}. Only the first repeat is removed.
  forward[0] = text;
  // The previous target left the first place; a repeat of it further down
  // goes too. The first entry, now the new target, always stays (choosing
  // the same target again keeps it where it is).
  for (size_t i = 1; i < forward.size(); ++i)
    if (forward[i] == previous) {
      forward.erase(forward.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

void CDlgNavigationProps::OnChangeName(const CString& name) {
  m_name = name;
  UpdateEnabling();
}

void CDlgNavigationProps::OnSupportsNavigation() {
  m_supports = m_supports ? 0 : 1;
  UpdateEnabling();
}

void CDlgNavigationProps::OnAdvancedSettings() {
  CDlgNavigationOptions options;
  options.SetNavigationNames(GetNavigationNames());
  // The options dialog numbers its directions differently, so lists must pass through
  // kOptionsDirection both on the way in and on the way out. Using the plain direction on one side
  // would swap lists between keys.
  for (int direction = 0; direction < kDirections; ++direction)
    options.SetForwardList(kOptionsDirection[direction], m_forward[DirectionSlot(direction)]);
  if (!m_windows || !m_windows->options) {
    qv::objects::ReportNoDialogWindow("Navigation Forward List");
    return;
  }
  // The lists are edited in the options object, so m_forward changes only after IDOK.
  if (m_windows->options(options) != IDOK) return;
  for (int direction = 0; direction < kDirections; ++direction)
    m_forward[DirectionSlot(direction)] = options.GetForwardList(kOptionsDirection[direction]);
}

void CDlgNavigationProps::SendMessage(UINT, WPARAM wParam, IJoinComboBox*) {
  // Only wParam is used, as the control id for the focus callback; the message number and the box
  // are ignored.
  if (m_focusReset) m_focusReset(static_cast<int>(wParam));
}

void CDlgNavigationProps::NotifyJoins(int key, int join) {
  m_joins[Slot(key)] = join;
  // The record gets all five joins in its own order of up, right, down, left and select, and does
  // the storing itself. Writing to the object here as well would go round the values the record
  // shares with the frame.
  if (m_record) {
    m_record->SetDirectionJoins(m_joins[kUp], m_joins[kRight], m_joins[kDown], m_joins[kLeft], m_joins[kSelect]);
    return;
  }
  ApplyJoinToObject(key, join);
}

void CDlgNavigationProps::ApplyJoinToObject(int key, int join) {
  if (!m_object) return;
  if (key == kSelect) {
    // The select key sends the object's own join.
    m_object->SetMainJoin(join);
    m_object->Invalidate();
    return;
  }
  // DirectionSlot turns the key into the offset from the up field, so the key's own number need
  // not match the field order.
  SetDialogField(*m_object, prop::FieldNavigationJoinUp + static_cast<int>(DirectionSlot(key)), join);
}

int RunNavigationPropsDialog(CDlgNavigationProps& dialog, const NavigationDialogWindows& windows) {
  if (!windows.props) {
    qv::objects::ReportNoDialogWindow("Navigation");
    return IDCANCEL;
  }
  // The dialog borrows the callbacks only while the window runs. OnAdvancedSettings needs them
  // then, and clearing the pointer afterwards keeps the dialog from holding one that may outlive
  // its target.
  dialog.SetWindows(&windows);
  const int answer = windows.props(dialog);
  dialog.SetWindows(nullptr);
  return answer;
}

void LoadNavigationProps(CDlgNavigationProps& dialog, const qv::objects::NavigationDialogValues& values) {
  for (int direction = 0; direction < CDlgNavigationProps::kDirections; ++direction) {
    // These values hold target object and target page separately, so both are loaded whatever the
    // kind is, and switching the kind in the dialog does not lose the other one.
    dialog.SetTargetKind(direction, values.navType[direction]);
    dialog.SetTarget(direction, values.targetObject[direction]);
    dialog.SetFlipPage(direction, values.targetPage[direction]);
    dialog.SetJoin(direction, values.navJoin[direction]);
    dialog.SetJoinKind(direction, values.joinKind[direction]);
    dialog.SetForwardList(direction, values.forward[direction]);
  }
  dialog.SetFlipPage(CDlgNavigationProps::kSelect, values.pageFlip);
  dialog.SetJoin(CDlgNavigationProps::kSelect, values.mainJoin);
  dialog.SetJoinKind(CDlgNavigationProps::kSelect, values.ownJoinChoice);
  dialog.SetSupportsNavigation(values.supportsNavigation);
  dialog.SetNavigationName(values.name);
}

void StoreNavigationProps(const CDlgNavigationProps& dialog, qv::objects::NavigationDialogValues& values) {
  for (int direction = 0; direction < CDlgNavigationProps::kDirections; ++direction) {
    values.navType[direction] = dialog.GetTargetKind(direction);
    values.targetObject[direction] = dialog.GetTarget(direction);
    values.targetPage[direction] = dialog.GetFlipPage(direction);
    values.navJoin[direction] = dialog.GetJoin(direction);
    values.joinKind[direction] = dialog.GetJoinKind(direction);
    values.forward[direction] = dialog.GetForwardList(direction);
  }
  values.pageFlip = dialog.GetFlipPage(CDlgNavigationProps::kSelect);
  values.mainJoin = dialog.GetJoin(CDlgNavigationProps::kSelect);
  values.ownJoinChoice = dialog.GetJoinKind(CDlgNavigationProps::kSelect);
  values.supportsNavigation = dialog.IsSupportsNavigation() ? TRUE : FALSE;
  values.name = dialog.GetNavigationName();
}

int RunObjectNavigationDialog(qv::objects::NavigationDialogValues& values, CDrawObj& object,
                              const NavigationDialogWindows& windows) {
  CDlgNavigationProps dialog;
  dialog.SetDocument(dynamic_cast<CPrjDoc*>(object.GetDocument()));
  dialog.SetPage(dynamic_cast<CPrjItem*>(object.GetPageItem()));
  dialog.SetObject(&object);
  LoadNavigationProps(dialog, values);
  // Any answer other than IDOK comes back as IDCANCEL with values untouched. No record is set
  // here, so joins assigned through a picker have already been written to the object by then.
  if (RunNavigationPropsDialog(dialog, windows) != IDOK) return IDCANCEL;
  StoreNavigationProps(dialog, values);
  return IDOK;
}

const qvpanelcaps::PanelRef& CDlgNavigationProps::GetPanel() const { return qv::model::PanelOf(m_object); }

}  // namespace qv::objdialogs
