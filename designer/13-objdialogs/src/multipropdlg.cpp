/*
 * Edits an object whose looks are kept as numbered modes, each a record in a keyed list that is
 * inactive or active, plain or highlighted. The object's m_bShowsActive and m_bHighlighted choose
 * the list on view, and the dialog mirrors its keys, current mode and mode join in fields of its
 * own. The mode commands change the object's lists first and then call SelectMode, which selects a
 * key, reloads the fields and refreshes the controls. Choosing a number without a record changes
 * nothing in the object: editing is disabled until Add or another choice. Control states reach the
 * view through ShowModes.
 */
#include "qvobjdialogs/multipropdlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/byteorder.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/clipboard.h"
#include "qvmodel/designerasks.h"
#include "qvdocument/projectcontext.h"

namespace qv::objdialogs {

namespace {

constexpr int kSliderClass = 17;
constexpr int kButtonClass = 20;
constexpr int kVideoClass = 23;
constexpr int kRgbVideoClass = 24;
// Panel properties of the mode groups.
constexpr int kPropNoInactiveModes = 1001;
constexpr int kPropNoActiveModes = 4001;
constexpr int kPropModeLimit = 3900;
// The object's synchronisation of every property of every mode.
constexpr int kSyncEveryMode = 7;

// The state of exactly that key (the list's FindState answers its head for
// key 0, which is the record of mode 0 as the list keeps ascending keys).
CDrawObjPropState* RecordOfKey(CDrawObjPropStateList* list, int key) {
  if (!list) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state->GetMode() == key) return state;
  }
  return nullptr;
}

std::vector<int> KeysOf(const CDrawObjPropStateList* list) {
  std::vector<int> keys;
  if (!list) return keys;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    keys.push_back(static_cast<const CDrawObjPropState*>(list->GetNext(pos))->GetMode());
  return keys;
}

int CountOf(const CDrawObjPropStateList* list) { return list ? static_cast<int>(list->GetCount()) : 0; }

CString JoinText(int join) {
  if (join == 0) return "None";
  CString text;
  text.Format("%d", join);
  return text;
}

// Copies of records made while it lives take every value, the text too
// (as the theme styles' copies do): the style transfer of the programs the
// object's and the style's projects belong to is raised (a record copied
// into asks its object's program, one of no object the source's).
class CStyleCopyScope {
 public:
  explicit CStyleCopyScope(const CDrawObj& object, const CDrawObj* style = nullptr) {
    Raise(qv::model::HostOf(object));
    if (style) Raise(qv::model::HostOf(*style));
  }
  // Puts back the value each host had before, not FALSE, so an inner scope does not lower a flag
  // that an outer one still needs.
  ~CStyleCopyScope() {
    for (auto it = m_raised.rbegin(); it != m_raised.rend(); ++it) it->first->SetStyleTransfer(it->second);
  }
  CStyleCopyScope(const CStyleCopyScope&) = delete;
  CStyleCopyScope& operator=(const CStyleCopyScope&) = delete;

 private:
  void Raise(CModelHost* host) {
    // The object and the style may belong to one program; the host is then noted once, with the
    // value it had before this scope.
    if (!host) return;
    for (const auto& raised : m_raised)
      if (raised.first == host) return;
    m_raised.emplace_back(host, host->IsStyleTransfer());
    host->SetStyleTransfer(TRUE);
  }
  std::vector<std::pair<CModelHost*, BOOL>> m_raised;
};

// The highlighted lists' select operations keep the key and the record.
void SelectHighlighted(CDrawObj& object, BOOL active, int key) {
  if (active)
    object.SelectActiveThemeState(key);
  else
    object.SelectInactiveThemeState(key);
}

// The two highlighted calls are used here to add the mode, in spite of Can in their names.
// OnAddMode ignores the answer and looks for the plain record itself.
BOOL AddRecord(CDrawObj& object, BOOL active, BOOL highlighted, int key) {
  if (highlighted)
    return active ? object.CanAddHighlightedActiveState(key) : object.CanAddHighlightedInactiveState(key);
  return active ? object.AddSecondPropState(key) : object.AddPropState(key);
}

BOOL RemoveRecord(CDrawObj& object, BOOL active, BOOL highlighted, int key) {
  if (highlighted)
    return active ? object.RemoveHighlightedActiveState(key) : object.RemoveHighlightedInactiveState(key);
  return active ? object.RemoveSecondPropState(key) : object.RemovePropState(key);
}

// SelectMode goes to key 0 after this, so the record of mode 0 has to survive in the lists treated
// here.
void RemoveAllRecords(CDrawObj& object, BOOL active, BOOL highlighted) {
  if (highlighted) {
    if (active)
      object.RemoveHighlightedActiveStates();
    else
      object.RemoveHighlightedInactiveStates();
    return;
  }
  if (active)
    object.RemoveExtraSecondPropStates();
  else
    object.RemoveExtraPropStates();
}

CDrawObjPropStateList* ListOf(CDrawObj& object, BOOL active, BOOL highlighted) {
  if (highlighted) return active ? object.GetHighlightedActiveStateList() : object.GetHighlightedInactiveStateList();
  return active ? object.GetActiveStateList() : object.GetInactiveStateList();
}

}  // namespace

// ---- The clipboard form of a mode -----------------------------------------------------------------

std::vector<BYTE> WriteModeRecord(CDrawObj& object, CDrawObjPropStateList* list, int key) {
  // Makes the clipboard block of one mode: four bytes of class id, low byte first, then the
  // serialized record. For class 20 the block starts with 14 00 00 00 in hex. An empty vector
  // means that the list has no record of the key.
  CDrawObjPropState* record = RecordOfKey(list, key);
  if (!record) return {};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = qv::model::kCurrentFormatVersion;
    record->Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> body = file.Detach();
  std::vector<BYTE> block;
  qv::AppendLE32(block, static_cast<UINT>(object.GetClassID()));
  block.insert(block.end(), body.begin(), body.end());
  return block;
}

int ModeRecordClassId(const std::vector<BYTE>& block) {
  if (block.size() < 4) return -1;
  return static_cast<int>(qv::LoadLE32(block.data()));
}

BOOL ReadModeRecord(CDrawObj& object, CDrawObjPropStateList* list, int key, const std::vector<BYTE>& block) {
  CDrawObjPropState* record = RecordOfKey(list, key);
  // A block under four bytes reads as class id -1 and fails this comparison for an object with an
  // id of 0 or more, so the subtraction of 4 below cannot wrap around.
  if (!record || ModeRecordClassId(block) != object.GetClassID()) return FALSE;
  // The block is read into a fresh record of the same class, which the
  // record of the key then copies: a damaged block changes nothing.
  std::unique_ptr<CObject> made(record->GetRuntimeClass()->CreateObject());
  auto* copy = dynamic_cast<CDrawObjPropState*>(made.get());
  if (!copy) return FALSE;
  CMemFile file(block.data() + 4, block.size() - 4);
  CArchive ar(&file, CArchive::load);
  // Must match the version WriteModeRecord sets, as the block's own header carries the class id
  // and nothing else.
  ar.Context().fileVersion = qv::model::kCurrentFormatVersion;
  try {
    copy->Serialize(ar);
  } catch (const CException&) {
    return FALSE;
  }
  // Bytes left over mean that the block does not fit this record's layout, so it is refused before
  // the real record is touched.
  if (ar.BytesRemaining() != 0) return FALSE;
  CStyleCopyScope styleCopy(object);
  record->CopyFromObject(copy);
  // The copied record may carry another mode number. A block of mode 3 pasted onto mode 5 must end
  // as mode 5, or RecordOfKey would no longer find it under its key.
  record->SetMode(key);
  return TRUE;
}

// ---- Construction ---------------------------------------------------------------------------------

CObjectMultiPropDialog::CObjectMultiPropDialog(CDrawObj* object, const CString& caption, int panelCode,
                                               int templateSelector)
    : CObjectPropDialog(object, caption, panelCode, templateSelector) {
  m_buttons[kAdd].tooltip = "Add new mode";
  m_buttons[kRemove].tooltip = "Remove mode";
  m_buttons[kRemoveAll].tooltip = "Remove all modes";
  m_buttons[kCopy].tooltip = "Copy mode";
  m_buttons[kPaste].tooltip = "Paste mode";
  m_buttons[kTheme].tooltip = "Theme Style";
  m_buttons[kSynchronise].tooltip = "Synchronize States Off";
  m_buttons[kHighlight].tooltip = "Inactive/Active";
  m_buttons[kHighlight].shown = FALSE;
  // The one-group dialogs show only the inactive group, as "&State".
  if (templateSelector == 3) {
    m_active.shown = FALSE;
    m_buttons[kSynchronise].shown = FALSE;
  }
}

CObjectMultiPropDialog::~CObjectMultiPropDialog() = default;

// A picker works on the box it was set up with, so it is dropped when that box changes and kept
// when the same box is bound again. OnInitDialog makes the pickers, which means the boxes have to
// be bound before it runs.
void CObjectMultiPropDialog::BindJoinBoxes(IJoinComboBox* inactive, IJoinComboBox* active) {
  if (inactive != m_inactiveBox) m_inactivePicker.reset();
  if (active != m_activeBox) m_activePicker.reset();
  m_inactiveBox = inactive;
  m_activeBox = active;
}

BOOL CObjectMultiPropDialog::IsSlider() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  return object && object->GetClassID() == kSliderClass;
}

BOOL CObjectMultiPropDialog::IsPushButton() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  return object && object->GetClassID() == kButtonClass;
}

BOOL CObjectMultiPropDialog::HasBothHighlightedLists() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  return object && object->HasHighlightedLists();
}

// Needs all three: the object's highlight flag, a panel with navigation and an object with
// highlighted lists. The selection, Add and the removals use it to decide which group of records
// they work on.
BOOL CObjectMultiPropDialog::InHighlightedGroup() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  return object && object->m_bHighlighted && HasNavigation() && HasBothHighlightedLists();
}

// An object without a project counts as having a theme, so the theme button stays enabled for it.
BOOL CObjectMultiPropDialog::ProjectHasTheme() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  const CObjectProject* project = object ? object->GetDocument() : nullptr;
  return !project || project->HasProjectTheme();
}

CDrawObjPropStateList* CObjectMultiPropDialog::ShownList() const {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return nullptr;
  const BOOL active = object->m_bShowsActive != 0;
  if (object->m_bHighlighted && HasBothHighlightedLists()) {
    // The slider's selected side follows its highlighted one.
    if (IsSlider()) return object->GetHighlightedInactiveStateList();
    return ListOf(*object, active, TRUE);
  }
  return ListOf(*object, active, FALSE);
}

// Finds the record of the current key on the shown side. Unlike ShownList it takes a slider's
// highlighted active list with that list's own key, and it gives null when the list has no record
// of the key.
CDrawObjPropState* CObjectMultiPropDialog::ShownRecord() const {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return nullptr;
  const BOOL active = object->m_bShowsActive != 0;
  if (object->m_bHighlighted && HasBothHighlightedLists())
    return RecordOfKey(ListOf(*object, active, TRUE),
                       active ? object->m_nCurrentHighlightedActiveKey : object->m_nCurrentHighlightedInactiveKey);
  return RecordOfKey(ListOf(*object, active, FALSE),
                     active ? object->m_nCurrentActiveKey : object->m_nCurrentInactiveKey);
}

// With navigation a slider's inactive records are counted even while its active side is shown. The
// result decides whether Remove All is enabled.
int CObjectMultiPropDialog::CountedRecords() const {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return 0;
  if (!object->m_bShowsActive || (IsSlider() && HasNavigation())) return CountOf(object->GetInactiveStateList());
  return CountOf(object->GetActiveStateList());
}

// Gives the number of modes, not the highest key: a limit of 5 allows keys 0 to 4. Video windows
// have 2. Otherwise the panel's text counts if it starts with a positive number, "12" giving 12;
// an empty text, "0" or letters fall back to the default.
int CObjectMultiPropDialog::GetModeLimit() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  const int id = object ? object->GetClassID() : 0;
  if (id == kVideoClass || id == kRgbVideoClass) return 2;
  char text[16] = {};
  if (GetPanel().GetPropString(kPropModeLimit, 0, text, static_cast<int>(sizeof text) - 1, -1) && text[0]) {
    const int limit = std::atoi(text);
    if (limit > 0) return limit;
  }
  return kDefaultModeLimit;
}

// ---- The dialog's life ----------------------------------------------------------------------------

void CObjectMultiPropDialog::OnInitDialog() {
  CObjectPropDialog::OnInitDialog();
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  // The join pickers of the two analog joins.
  if (m_inactiveBox) {
    m_inactivePicker = std::make_unique<CJoinPicker>();
    m_inactivePicker->Init(this, object, m_inactiveBox, CJoinPicker::kAnalog, object->m_nInactiveModeJoin, 0);
  }
  if (m_activeBox) {
    m_activePicker = std::make_unique<CJoinPicker>();
    m_activePicker->Init(this, object, m_activeBox, CJoinPicker::kAnalog, object->m_nActiveModeJoin, 0);
  }
  if (!object->SupportsStateSync()) m_buttons[kSynchronise].shown = FALSE;
  const BOOL defaultEffect = object->GetDefaultEffect();
  if (defaultEffect || GetPanel().LogicEnabled())
    for (Button b : {kAdd, kRemove, kRemoveAll, kCopy, kPaste}) m_buttons[b].shown = FALSE;
  if (defaultEffect) m_buttons[kTheme].shown = FALSE;
  SetSyncButton();
  // Add becomes available when OnModeSelEndOk meets a number without a record.
  m_buttons[kAdd].enabled = FALSE;
  m_buttons[kTheme].enabled = ProjectHasTheme();
  m_buttons[kPaste].enabled = CanPasteMode();
  m_navigation = GetPanel().GetNavigation();
  const int id = object->GetClassID();
  if (m_navigation != 0 && (id == kSliderClass || id == kButtonClass)) {
    m_buttons[kHighlight].shown = TRUE;
    UpdateHighlightButton();
  }
  // An answer of 1 takes a side out of editing: both its boxes are disabled, and so is the flag
  // that RefreshModeControls tests before it would enable them again.
  if (auto* rect = dynamic_cast<CDrawRect*>(object); rect && rect->HasPanelPropertyList()) {
    if (object->IsPropSupported(kPropNoInactiveModes, 0) == 1) {
      m_inactive.joinEnabled = m_inactive.modeEnabled = FALSE;
      m_inactiveEditable = FALSE;
    }
    if (object->IsPropSupported(kPropNoActiveModes, 0) == 1) {
      m_active.joinEnabled = m_active.modeEnabled = FALSE;
      m_activeEditable = FALSE;
    }
    // Follows the tests above so that a video window on a panel with video images gets its active
    // side back even if the answer for that side was 1.
    if ((id == kVideoClass || id == kRgbVideoClass) && GetPanel().IsSupportVideoImage()) {
      m_active.joinEnabled = m_active.modeEnabled = TRUE;
      m_activeEditable = TRUE;
    }
  }
  // The buttons follow the inactive side alone: when that side cannot be edited they are hidden,
  // even if the active side can be.
  if (!m_inactiveEditable)
    for (Button b : {kAdd, kRemove, kRemoveAll, kCopy, kPaste}) m_buttons[b].shown = FALSE;
  ShowModes();
}

// Clearing the two editable flags makes the state last: RefreshModeControls returns when the shown
// side is not editable, so a later refresh does not enable the boxes.
void CObjectMultiPropDialog::DisableModeBoxes() {
  for (GroupControls* group : {&m_inactive, &m_active}) group->joinEnabled = group->modeEnabled = FALSE;
  m_inactiveEditable = m_activeEditable = FALSE;
  ShowModes();
}

void CObjectMultiPropDialog::ShowModes() {
  if (m_modeView) m_modeView->ShowModeControls();
}

// Mirrors the object's shown side into the dialog's fields. It reads m_bShowsActive and
// m_bHighlighted, so a method that changes either must do so before calling it. The reload also
// ends a wait for Add and makes the chosen mode equal to the current one.
void CObjectMultiPropDialog::LoadFromObject() {
  CObjectPropDialog::LoadFromObject();
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  const BOOL active = object->m_bShowsActive != 0;
  m_analogModeJoin = active ? object->m_nActiveModeJoin : object->m_nInactiveModeJoin;
  // In the highlighted group a slider uses its inactive key for both sides, which agrees with
  // ShownList; any other object uses the key of the side shown.
  if (object->m_bHighlighted && HasBothHighlightedLists())
    m_currentMode =
        active && !IsSlider() ? object->m_nCurrentHighlightedActiveKey : object->m_nCurrentHighlightedInactiveKey;
  else
    m_currentMode = active ? object->m_nCurrentActiveKey : object->m_nCurrentInactiveKey;
  m_modeKeys = KeysOf(ShownList());
  m_synchronise = object->m_bSyncStates;
  m_waitingForAdd = FALSE;
  m_chosenMode = m_currentMode;
}

void CObjectMultiPropDialog::StoreToObject() {
  CObjectPropDialog::StoreToObject();
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  // A slider on a panel with navigation has one mode join for both sides, so both fields get it.
  // For any other object the hidden side keeps its own value.
  if (IsSlider() && HasNavigation()) {
    object->m_nActiveModeJoin = m_analogModeJoin;
    object->m_nInactiveModeJoin = m_analogModeJoin;
  } else if (object->m_bShowsActive) {
    object->m_nActiveModeJoin = m_analogModeJoin;
  } else {
    object->m_nInactiveModeJoin = m_analogModeJoin;
  }
  object->m_bSyncStates = m_synchronise;
}

void CObjectMultiPropDialog::RefreshSubDialogs() {
  CObjectPropDialog::RefreshSubDialogs();
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  // With the default effect the boxes of both groups are disabled and the method ends here, so
  // RefreshModeControls cannot enable them again.
  if (object->GetDefaultEffect()) {
    for (GroupControls* group : {&m_inactive, &m_active}) {
      group->labelsEnabled = group->joinEnabled = group->modeEnabled = FALSE;
    }
    for (Button b : {kRemove, kCopy, kPaste}) m_buttons[b].enabled = FALSE;
    ShowModes();
    return;
  }
  // Enables the controls by the general rules first. The blocks after it take away what the panel
  // or a video window does not allow, so it cannot move below them.
  RefreshModeControls();
  m_buttons[kTheme].enabled = ProjectHasTheme();
  const CObjectProject* project = object->GetDocument();
  if (GetPanel().LogicEnabled() || (project && project->GetPanelType() == "ZLT-1000C"))
    for (GroupControls* group : {&m_inactive, &m_active})
      group->labelsEnabled = group->joinEnabled = group->modeEnabled = FALSE;
  const int id = object->GetClassID();
  if (id == kVideoClass || id == kRgbVideoClass) {
    m_inactive.joinEnabled = m_active.joinEnabled = FALSE;
    m_inactive.labelsEnabled = FALSE;
    m_inactive.modeEnabled = FALSE;
    m_active.modeEnabled = object->m_bShowsActive ? TRUE : FALSE;
    for (Button b : {kAdd, kRemove, kRemoveAll, kCopy, kPaste}) m_buttons[b].shown = FALSE;
  }
  ShowModes();
}

// ---- Mode controls --------------------------------------------------------------------------------

void CObjectMultiPropDialog::RefreshModeControls() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  const BOOL active = object->m_bShowsActive != 0;
  if (!(active ? m_activeEditable : m_inactiveEditable)) return;
  // The dialog's m_analogModeJoin belongs to the shown side, so the hidden side's join is read
  // from the object and passed along for display.
  if (active)
    ShowActiveGroup(object->m_nInactiveModeJoin);
  else
    ShowInactiveGroup(object->m_nActiveModeJoin);
  // Mode 0 is never removed.
  m_buttons[kRemove].enabled = m_currentMode != 0 ? TRUE : FALSE;
  UpdateRemoveAll();
}

void CObjectMultiPropDialog::UpdateRemoveAll() { m_buttons[kRemoveAll].enabled = CountedRecords() > 1 ? TRUE : FALSE; }

// The fields m_analogModeJoin and m_modeKeys hold the inactive side's values here, while the
// active side is shown disabled with the join from the argument. A join of 0 disables the mode
// box, in step with OnAnalogJoinEditChange, which goes back to mode 0 then.
void CObjectMultiPropDialog::ShowInactiveGroup(int activeModeJoin) {
  if (m_inactiveEditable) {
    m_inactive.joinEnabled = TRUE;
    m_inactive.labelsEnabled = TRUE;
    FillModeList(m_modeKeys, FALSE);
    m_inactive.joinText = JoinText(m_analogModeJoin);
    if (m_inactivePicker) m_inactivePicker->SetJoin(m_analogModeJoin);
    m_inactive.modeEnabled = m_analogModeJoin != 0 ? TRUE : FALSE;
    m_inactive.selection = m_currentMode;
  }
  if (m_activeEditable) {
    m_active.joinText = JoinText(activeModeJoin);
    if (m_activePicker) m_activePicker->SetJoin(activeModeJoin);
    m_active.joinEnabled = m_active.modeEnabled = FALSE;
    m_active.labelsEnabled = FALSE;
  }
}

// Mirror image of ShowInactiveGroup; RefreshModeControls has already checked that the active side
// is editable.
void CObjectMultiPropDialog::ShowActiveGroup(int inactiveModeJoin) {
  m_active.joinEnabled = TRUE;
  m_active.labelsEnabled = TRUE;
  FillModeList(m_modeKeys, TRUE);
  m_active.joinText = JoinText(m_analogModeJoin);
  if (m_activePicker) m_activePicker->SetJoin(m_analogModeJoin);
  m_active.modeEnabled = m_analogModeJoin != 0 ? TRUE : FALSE;
  m_active.selection = m_currentMode;
  m_inactive.joinText = JoinText(inactiveModeJoin);
  if (m_inactivePicker) m_inactivePicker->SetJoin(inactiveModeJoin);
  m_inactive.joinEnabled = m_inactive.modeEnabled = FALSE;
  m_inactive.labelsEnabled = FALSE;
}

// Marks in a group's list the numbers that have a record. Keys outside 0 to the limit minus one
// are dropped and the rest sorted: with a limit of 5, {4, 0, 7} marks 0 and 4. A single key is
// also selected, which is how callers show the hidden side's current mode; with several keys the
// selection is left as it was.
void CObjectMultiPropDialog::FillModeList(const std::vector<int>& keys, BOOL active) {
  GroupControls& group = active ? m_active : m_inactive;
  group.modeCount = GetModeLimit();
  group.marked.clear();
  for (int key : keys)
    if (key >= 0 && key < group.modeCount) group.marked.push_back(key);
  std::sort(group.marked.begin(), group.marked.end());
  if (keys.size() == 1) group.selection = keys.front();
}

// Callers must have checked the object, as it is dereferenced here without a test.
void CObjectMultiPropDialog::SelectKey(BOOL active, BOOL highlighted, int key) {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (highlighted)
    SelectHighlighted(*object, active, key);
  else if (active)
    object->SelectActiveState(key);
  else
    object->SelectInactiveState(key);
}

// Settles the current mode after a choice, an addition, a paste or a removal, selects it in the
// object, then reloads the dialog. After one removal the key is the largest one below the removed:
// with {0, 2, 5} and 5 removed it is 2. At that point m_modeKeys still holds the keys from before
// the removal, which does no harm as only smaller keys count.
void CObjectMultiPropDialog::SelectMode(int reason) {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  int key = m_currentMode;
  if (reason == kModeRemoved) {
    key = 0;
    for (int k : m_modeKeys)
      if (k < m_currentMode && k > key) key = k;
  } else if (reason == kAllModesRemoved) {
    key = 0;
  }
  const BOOL active = object->m_bShowsActive != 0;
  const BOOL navHighlight = HasNavigation() && HasBothHighlightedLists();
  const BOOL highlighted = InHighlightedGroup();
  if (reason == kKeepMode || reason == kModeAdded || reason == kModePasted) {
    // While the highlighted group is edited its own selection moves and the plain one stays;
    // outside it, the highlighted selection follows the plain one on panels with navigation.
    if (highlighted) {
      SelectKey(active, TRUE, key);
      if (IsSlider()) SelectKey(!active, TRUE, key);
    } else {
      SelectKey(active, FALSE, key);
      if (navHighlight) {
        SelectKey(active, TRUE, key);
        if (IsSlider()) SelectKey(!active, TRUE, key);
      }
    }
  } else {
    // A removal also took the record out of the plain list, so the plain selection must move even
    // when the highlighted group is shown.
    SelectKey(active, FALSE, key);
    if (highlighted || navHighlight) {
      SelectKey(active, TRUE, key);
      if (IsSlider()) SelectKey(!active, TRUE, key);
    }
  }
  m_currentMode = key;
  m_waitingForAdd = FALSE;
  if (!IsDefaultObject()) RedrawUnlessDefault();
  // Reloads before refreshing, as the controls are built from m_modeKeys and m_currentMode. The
  // reload takes the key from the object, so the object's own answer wins over the key asked for.
  LoadFromObject();
  RefreshSubDialogs();
}

void CObjectMultiPropDialog::EnableEditing() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  // Remove and Remove All are left out, because they depend on the current mode and the number of
  // records, and RefreshModeControls sets them.
  m_buttons[kCopy].enabled = TRUE;
  m_buttons[kPaste].enabled = CanPasteMode();
  m_buttons[kTheme].enabled = ProjectHasTheme();
  if (object) {
    GroupControls& group = object->m_bShowsActive ? m_active : m_inactive;
    if (m_analogModeJoin != 0) group.joinEnabled = TRUE;
  }
  m_buttons[kSynchronise].enabled = TRUE;
}

void CObjectMultiPropDialog::DisableEditing() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  for (Button b : {kRemove, kRemoveAll, kPaste, kCopy, kTheme, kSynchronise}) m_buttons[b].enabled = FALSE;
  if (object) (object->m_bShowsActive ? m_active : m_inactive).joinEnabled = FALSE;
}

// Takes the number chosen in the shown side's box. One with a record becomes current at once; one
// without sets m_waitingForAdd, enables Add and disables editing, and the object gets no record
// until OnAddMode. A negative index is no choice and is ignored.
void CObjectMultiPropDialog::OnModeSelEndOk(int index) {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || index < 0) return;
  GroupControls& group = object->m_bShowsActive ? m_active : m_inactive;
  if (index == m_chosenMode && !group.modeEnabled) return;
  m_chosenMode = index;
  group.selection = index;
  if (std::find(m_modeKeys.begin(), m_modeKeys.end(), index) != m_modeKeys.end()) {
    m_currentMode = index;
    m_buttons[kAdd].enabled = FALSE;
    SelectMode(kKeepMode);
    return;
  }
  // A number without a mode: editing waits for Add.
  m_waitingForAdd = TRUE;
  m_buttons[kAdd].enabled = TRUE;
  DisableEditing();
  if (GetHost()) GetHost()->ClearOkDefault();
  ShowModes();
}

CJoinPicker* CObjectMultiPropDialog::ShownPicker() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  return object && object->m_bShowsActive ? m_activePicker.get() : m_inactivePicker.get();
}

// Changes the dialog's fields and the shown side's controls, not the object, which takes the join
// in StoreToObject.
void CObjectMultiPropDialog::TakeAnalogJoin(int join) {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  m_analogModeJoin = join;
  GroupControls& group = object->m_bShowsActive ? m_active : m_inactive;
  group.modeEnabled = join != 0 ? TRUE : FALSE;
  group.joinText = JoinText(join);
}

// Turns the box's pointer into the control name by which the host can find it. A box bound to
// neither side, or a missing host, is ignored.
void CObjectMultiPropDialog::SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) {
  IObjectPropDialogHost* host = GetHost();
  const char* name = !combo                   ? nullptr
                     : combo == m_inactiveBox ? kInactiveJoinName
                     : combo == m_activeBox   ? kActiveJoinName
                                              : nullptr;
  if (!host || !name) return;
  OnFocusReset(static_cast<int>(wParam), host->FindControl({nullptr, name}));
}

void CObjectMultiPropDialog::OnAnalogJoinEditChange(const CString& text) {
  int join = 0;
  if (CJoinPicker* picker = ShownPicker()) {
    join = picker->OnEditChange();
  } else {
    // Without a picker the text is read directly: "KEY CLICK" gives -1, "12" gives 12, and text
    // that does not start with a number gives 0, which means no join. Anything below -1, such as
    // "-7", keeps the join as it was.
    join = text == "KEY CLICK" ? -1 : std::atoi(text.GetString());
    if (join < -1) join = m_analogModeJoin;
  }
  TakeAnalogJoin(join);
  // Without a join the dialog goes back to mode 0. The change is applied before SelectMode,
  // because SelectMode reloads the join and the mode from the object.
  if (join == 0) {
    if (CJoinPicker* picker = ShownPicker()) picker->SetJoin(0);
    if (m_currentMode != 0) {
      m_currentMode = 0;
      ApplyChanges(0);
      SelectMode(kKeepMode);
      return;
    }
  }
  ApplyChanges(0);
  ShowModes();
}

void CObjectMultiPropDialog::PickAnalogJoin() {
  CJoinPicker* picker = ShownPicker();
  if (!picker) return;
  TakeAnalogJoin(picker->PickFromJoinMap());
  ApplyChanges(0);
  ShowModes();
}

// ---- Checks and markers ---------------------------------------------------------------------------

BOOL CObjectMultiPropDialog::ValidateJoins() {
  // TRUE means that a protected or otherwise refused join was found, so a TRUE from the base ends
  // the check.
  if (CObjectPropDialog::ValidateJoins()) return TRUE;
  CDrawObj* object = CObjectPropDialog::GetObject();
  const CObjectProject* project = object ? object->GetDocument() : nullptr;
  if (!project) return FALSE;
  // Both mode joins are tested, the hidden side's too, and 0 counts as no join. With a tool link
  // the message is left out, but the answer is still TRUE.
  for (int join : {object->m_nInactiveModeJoin, object->m_nActiveModeJoin}) {
    if (join == 0 || !project->IsProtectedJoin(CObjectProject::kAnalogJoin, join)) continue;
    if (!qv::document::ToolLinkOf(DialogProject(project))) {
      CString text;
      text.Format(kProtectedJoinText, join);
      qv::model::TellDesigner(*object, text, MB_OK | MB_ICONWARNING);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CObjectMultiPropDialog::IsMarkingControls() const {
  CDrawObj* object = CObjectPropDialog::GetObject();
  return m_synchronise && object && object->SupportsStateSync() ? TRUE : FALSE;
}

// Stores the frame type in the current record of the shown side before the search, so the new
// value counts. The answer is TRUE when a mode of either side has type 1 or 2: setting 0 in mode 0
// still gives TRUE while mode 3 has 2. The rich families give FALSE and store nothing.
BOOL CObjectMultiPropDialog::OnStateValueChanged(int frameType) {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || IsRichPanelFamily(GetPanel())) return FALSE;
  const BOOL active = object->m_bShowsActive != 0;
  if (CDrawObjPropState* record = RecordOfKey(ListOf(*object, active, FALSE),
                                              active ? object->m_nCurrentActiveKey : object->m_nCurrentInactiveKey))
    record->SetFrameStyle(frameType);
  for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      const int type = static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetFrameStyle();
      if (type == 1 || type == 2) return TRUE;
    }
  }
  return FALSE;
}

void CObjectMultiPropDialog::RefreshStyleLists() {
  CDlgStyle* style = GetStyleDialog();
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!style || !object) return;
  CChoiceList& styles = style->StyleList();
  CChoiceList& shapes = style->ShapeList();
  // Remembers whether the panel offers shapes, so that the last step does not enable an empty box.
  BOOL shapesFound = TRUE;
  auto* rect = dynamic_cast<CDrawRect*>(object);
  if (rect && rect->HasPanelPropertyList()) {
    shapes.ResetContent();
    const CString shapeText = rect->GetShapeChoices();
    if (shapeText.IsEmpty()) {
      shapes.EnableBox(FALSE);
      shapesFound = FALSE;
    } else {
      CDrawRect::FillComboFromList(shapeText, shapes);
    }
    styles.ResetContent();
    const CString styleText = rect->GetStyleChoices();
    if (styleText.IsEmpty())
      styles.EnableBox(FALSE);
    else
      CDrawRect::FillComboFromList(styleText, styles);
  } else {
    styles.ResetContent();
    styles.EnableBox(TRUE);
    for (const char* name : {"None", "Shadow", "Extruded"}) styles.AddEntry(name);
    shapes.ResetContent();
    for (const char* name : {"Rectangular", "Elliptical", "Obround"}) shapes.AddEntry(name);
    if (IsRichPanelFamily(GetPanel())) {
      for (const char* name : {"Radius - 0", "Radius - 1", "Radius - 2", "Radius - 3", "Radius - 4", "Radius - 5"})
        shapes.AddEntry(name);
    } else {
      shapes.AddEntry("Radius");
    }
  }
  // Compiler type 12 fixes the shape to the first entry and ends here, before a style is selected.
  if (GetPanel().GetCompilerType() == 12) {
    shapes.SelectEntry(0);
    shapes.EnableBox(FALSE);
    return;
  }
  styles.SelectEntry(style->GetStyle());
  if (IsRichPanelFamily(GetPanel())) return;
  const CDrawObjPropState* shown = ShownRecord();
  const int frame = shown ? shown->GetFrameStyle() : 0;
  // Frame type 1 or 2 in any mode of either side, not just the shown one, forces shape 0 and
  // closes the list. The shape is set before SelectEntry, which then shows it.
  if (frame == 1 || frame == 2 || OnStateValueChanged(frame)) {
    style->SetShape(0);
    shapes.EnableBox(FALSE);
  } else {
    shapes.EnableBox(shapesFound);
  }
  shapes.SelectEntry(style->GetShape());
}

// Shorter form of the rule in RefreshStyleLists: it looks at the shown record alone and fills no
// list.
void CObjectMultiPropDialog::RefreshShapeList() {
  CDlgStyle* style = GetStyleDialog();
  if (!style || IsRichPanelFamily(GetPanel())) return;
  const CDrawObjPropState* shown = ShownRecord();
  const int frame = shown ? shown->GetFrameStyle() : 0;
  if (frame == 1 || frame == 2) {
    style->SetShape(0);
    style->Refresh();
    style->ShapeList().EnableBox(FALSE);
  } else {
    style->ShapeList().EnableBox(TRUE);
  }
}

void CObjectMultiPropDialog::OnStateButton(int controlId) {
  CObjectPropDialog::OnStateButton(controlId);
  ShowModes();
}

// Lists the frame's own controls first, then the pages' in sheet order, the category box and the
// sub-dialogs'. A null page marks a control of the frame.
void CObjectMultiPropDialog::CollectControls(std::vector<NavControlRef>& list) {
  for (const char* name : {kOkName, kCancelName, kHelpName, kInactiveStateName, kActiveStateName, kInactiveJoinName,
                           "m_inactiveMode", kActiveJoinName, "m_activeMode", "m_addMode", "m_removeMode",
                           "m_removeAllModes", "m_copyMode", "m_pasteMode", "m_theme", "m_synchronise"})
    list.push_back({nullptr, name});
  CObjectPropSheet& sheet = GetSheet();
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    for (const char* name : sheet.GetPage(i)->GetControlNames()) list.push_back({sheet.GetPage(i), name});
  list.push_back({nullptr, kCategoryName});
  CollectSubDialogControls(list);
}

BOOL CObjectMultiPropDialog::CanPasteMode() const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || !qv::ui::IsClipboardFormatAvailable(kModeClipboardFormat)) return FALSE;
  // The size argument works out at 16,777,216 bytes. A block whose leading class id differs from
  // the object's cannot be pasted.
  const auto block = qv::ui::GetClipboardData(kModeClipboardFormat, std::size_t(16) << 20);
  return block && ModeRecordClassId(*block) == object->GetClassID() ? TRUE : FALSE;
}

// ---- Mode commands --------------------------------------------------------------------------------

void CObjectMultiPropDialog::OnAddMode() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  // Add works only after OnModeSelEndOk has found the chosen number to have no record, so an
  // existing mode is not added twice.
  if (!object || !m_waitingForAdd) return;
  const int key = m_chosenMode;
  const BOOL active = object->m_bShowsActive != 0;
  const BOOL navHighlight = HasNavigation() && HasBothHighlightedLists();
  AddRecord(*object, active, FALSE, key);
  // The list is searched because the answer of AddRecord is not used. With no record the current
  // mode does not change and the wait for Add goes on.
  if (!RecordOfKey(ListOf(*object, active, FALSE), key)) {
    // A class that makes no record of the mode counted one: the count goes
    // back and no mode without a record becomes current.
    int& count = active ? object->m_nActiveStateCount : object->m_nInactiveStateCount;
    count = std::max(1, CountOf(ListOf(*object, active, FALSE)));
    return;
  }
  m_currentMode = key;
  if (navHighlight) {
    // The highlighted list needs a record of the same key, as SelectMode may select the key there
    // too. A slider gets one on its other highlighted side as well.
    AddRecord(*object, active, TRUE, key);
    if (IsSlider()) AddRecord(*object, !active, TRUE, key);
  }
  // A theme style the other side's record of this key names gives the new
  // record its looks.
  CString styleName;
  // The style name comes from the opposite side's record of the same key. With no such record, or
  // with an empty name or "None", the new record keeps the looks it was made with.
  if (!active) {
    if (object->HasActiveState())
      if (CDrawObjPropState* other = RecordOfKey(object->GetActiveStateList(), key))
        styleName = other->GetThemeStyleName();
  } else if (CDrawObjPropState* other = RecordOfKey(object->GetInactiveStateList(), key)) {
    styleName = other->GetThemeStyleName();
  }
  CObjectProject* project = object->GetDocument();
  CDrawObj* style = project && !styleName.IsEmpty() && styleName != "None"
                        ? project->FindThemeStyle(object->GetTypeName(), styleName)
                        : nullptr;
  const BOOL highlighted = InHighlightedGroup();
  if (highlighted) {
    SelectKey(active, TRUE, key);
    if (IsSlider()) SelectKey(!active, TRUE, key);
  } else {
    SelectKey(active, FALSE, key);
    if (HasNavigation() && IsSlider()) SelectKey(TRUE, TRUE, key);
  }
  if (style) {
    // The looks come from mode 0 of the style object's matching list; the mode number is then set
    // to the new key so that the record can be found by it.
    CDrawObjPropState* from = RecordOfKey(ListOf(*style, active, highlighted), 0);
    CDrawObjPropState* to = RecordOfKey(ListOf(*object, active, highlighted), key);
    if (from && to) {
      CStyleCopyScope styleCopy(*object, style);
      to->CopyFromObject(from);
      to->SetMode(key);
    }
  }
  m_buttons[kAdd].enabled = FALSE;
  UpdateRemoveAll();
  SelectMode(kModeAdded);
  // A scripted control's record keeps its first mode only:
  // the designer hears so as the mode is added.
  if (object->GetClassID() == 35)
    qv::model::TellDesigner(*object,
                            "A Pivra Object keeps its first mode only: the mode added here is not saved with the "
                            "project.",
                            MB_OK | MB_ICONWARNING);
}

// Names the lists a removal touches, so Remove and Remove All work on the same ones. From the
// highlighted group both the highlighted and the plain list of the shown side lose the mode, and
// the slider's other highlighted side goes along. The plain list of the hidden side is not
// touched.
void CObjectMultiPropDialog::ForRemovalLists(const std::function<void(BOOL, BOOL)>& act) const {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  const BOOL active = object->m_bShowsActive != 0;
  if (InHighlightedGroup()) {
    act(active, TRUE);
    act(active, FALSE);
    if (IsSlider()) act(!active, TRUE);
    return;
  }
  act(active, FALSE);
  if (HasNavigation() && HasBothHighlightedLists()) {
    act(active, TRUE);
    if (IsSlider()) act(!active, TRUE);
  }
}

void CObjectMultiPropDialog::OnRemoveMode() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || m_currentMode == 0) return;
  const int key = m_currentMode;
  ForRemovalLists([&](BOOL active, BOOL highlighted) { RemoveRecord(*object, active, highlighted, key); });
  UpdateRemoveAll();
  SelectMode(kModeRemoved);
}

void CObjectMultiPropDialog::OnRemoveAllModes() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  const BOOL active = object->m_bShowsActive != 0;
  CString count, text;
  count.Format(active ? "%d active modes" : "%d inactive modes", CountOf(ShownList()));
  text.Format(kRemoveAllText, count.GetString(), active ? "active" : "inactive");
  if (AppMessageBox(text, MB_OKCANCEL) != IDOK) {
    UpdateRemoveAll();
    ShowModes();
    return;
  }
  ForRemovalLists([&](BOOL side, BOOL highlighted) { RemoveAllRecords(*object, side, highlighted); });
  UpdateRemoveAll();
  SelectMode(kAllModesRemoved);
}

void CObjectMultiPropDialog::OnCopyMode() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  const BOOL active = object->m_bShowsActive != 0;
  const BOOL highlighted = object->m_bHighlighted && HasNavigation() && HasBothHighlightedLists();
  const std::vector<BYTE> block = WriteModeRecord(*object, ListOf(*object, active, highlighted), m_currentMode);
  if (block.empty() || !qv::ui::SetClipboardData(kModeClipboardFormat, block)) return;
  m_buttons[kPaste].enabled = TRUE;
  ShowModes();
}

void CObjectMultiPropDialog::OnPasteMode() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || !qv::ui::IsClipboardFormatAvailable(kModeClipboardFormat)) return;
  const auto block = qv::ui::GetClipboardData(kModeClipboardFormat, std::size_t(16) << 20);
  if (!block) return;
  const BOOL active = object->m_bShowsActive != 0;
  const BOOL highlighted =
      HasNavigation() && m_highlightShown && (IsSlider() || IsPushButton()) && HasBothHighlightedLists();
  // A refused block leaves the record and the dialog as they were.
  if (!ReadModeRecord(*object, ListOf(*object, active, highlighted), m_currentMode, *block)) return;
  SelectMode(kModePasted);
}

void CObjectMultiPropDialog::SetSyncButton() {
  m_buttons[kSynchronise].tooltip = m_synchronise ? "Synchronize States On" : "Synchronize States Off";
}

void CObjectMultiPropDialog::OnSynchronizeStates() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  m_synchronise = m_synchronise ? 0 : 1;
  SetSyncButton();
  // The object gets the flag before it hears of the change, so OnPropertyChanged works with the
  // new setting.
  object->m_bSyncStates = m_synchronise;
  object->OnPropertyChanged(kSyncEveryMode);
  // Switching on with the active side shown may have changed the very records on view, so the
  // dialog is reloaded; otherwise showing the button's new state is enough.
  if (object->m_bShowsActive && m_synchronise) {
    SelectMode(kKeepMode);
    return;
  }
  ShowModes();
}

// A slider shows its active group only together with the highlighted one, where it is labelled
// "Selected"; for a push button this leaves the groups' visibility alone and changes the labels.
void CObjectMultiPropDialog::UpdateHighlightButton() {
  ButtonControl& button = m_buttons[kHighlight];
  if (m_highlightShown) {
    button.tooltip = IsPushButton() ? "Highlighted" : "Highlighted/Selected";
    if (!IsPushButton()) m_active.shown = TRUE;
    SetStateButtonTexts(TRUE);
  } else {
    button.tooltip = "Inactive/Active";
    SetStateButtonTexts(FALSE);
    if (IsSlider()) m_active.shown = FALSE;
  }
}

void CObjectMultiPropDialog::SetStateButtonTexts(BOOL highlighted) {
  if (!highlighted) {
    m_inactiveLabel = "&Inactive State";
    m_activeLabel = "&Active State";
  } else if (IsPushButton()) {
    m_inactiveLabel = "Hi/Inactive State";
    m_activeLabel = "Hi/Active State";
  } else {
    m_inactiveLabel = "Highlighted";
    m_activeLabel = "Selected";
  }
}

void CObjectMultiPropDialog::OnHighlightToggle() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object) return;
  m_highlightShown = m_highlightShown ? 0 : 1;
  UpdateHighlightButton();
  object->m_bHighlighted = m_highlightShown;
  // Must follow the change of the object's flag, by which the load chooses its list and key.
  LoadFromObject();
  // The slider's second side comes into view with the highlighted group.
  MarkOtherHighlightedMode();
  RedrawUnlessDefault();
  RefreshSubDialogs();
}

void CObjectMultiPropDialog::LoadHighlightShown() {
  if (const CDrawObj* object = CObjectPropDialog::GetObject()) m_highlightShown = object->m_bHighlighted ? 1 : 0;
}

void CObjectMultiPropDialog::StoreHighlightShown() {
  if (CDrawObj* object = CObjectPropDialog::GetObject()) object->m_bHighlighted = m_highlightShown;
}

// Does nothing unless a slider's highlighted group is shown. With the active side on view and a
// highlighted inactive key of 2, the inactive group gets 2 as its one mark and its selection.
void CObjectMultiPropDialog::MarkOtherHighlightedMode() {
  const CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || !IsSlider() || !InHighlightedGroup()) return;
  const BOOL active = object->m_bShowsActive != 0;
  const int key = active ? object->m_nCurrentHighlightedInactiveKey : object->m_nCurrentHighlightedActiveKey;
  GroupControls& other = active ? m_inactive : m_active;
  FillModeList({key}, active ? FALSE : TRUE);
  other.selection = key;
  ShowModes();
}

void CObjectMultiPropDialog::OnThemeStyle() {
  CDrawObj* object = CObjectPropDialog::GetObject();
  if (!object || !GetHost()) return;
  // A FALSE answer ends the command without a reload; otherwise the current mode is selected again
  // so that the dialog shows the object as it now is.
  if (!GetHost()->RunThemeStyleChooser(*object)) return;
  SelectMode(kKeepMode);
}

}  // namespace qv::objdialogs
