/*
 * Lets the designer give an object a join, either by number or by the name of a reserved join.
 * OnInitDialog sets up the picker and decides which of the two boxes is on view; ShowJoinNumbers
 * and ShowReservedJoins each show one and hide the other. An action stores the join, brings box
 * and picker into line and normally ends in ApplyChanges, which is left out when ValidateJoin
 * refuses a join picked from the list or the map. Positions in the reserved list refer to
 * m_reservedEntries, so that vector and the list box must be filled together.
 */
#include "qvobjdialogs/joindlg.h"

#include <algorithm>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/panelrules.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/designerasks.h"

namespace qv::objdialogs {

namespace {

constexpr int kSliderClassId = 17;
// Buffers are declared one longer, for the closing zero.
constexpr int kNameSize = 80;

// Gives null for a missing object as well as for a document of another type, so callers need one
// test only.
CPrjDoc* DocumentOf(CDrawObj* object) { return object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr; }

// The document must have its protection data. Any kind other than digital and analog is looked up
// among the serial joins.
BOOL IsProtected(const CPrjDoc& document, int kind, int join) {
  const auto& protect = *document.GetPrjProtect();
  switch (kind) {
    case CJoinPicker::kDigital: return protect.IsProtectedDigitalJoin(join);
    case CJoinPicker::kAnalog: return protect.IsProtectedAnalogJoin(join);
    default: return protect.IsProtectedSerialJoin(join);
  }
}

}  // namespace

CDlgJoin::~CDlgJoin() = default;

std::vector<const char*> CDlgJoin::GetControlNames() const {
  return {controls::kJoinRadio, controls::kReservedRadio, controls::kAutoJoin, controls::kJoinNumber,
          controls::kReservedList};
}

// Asks for the first description just to learn whether there is one; the name is dropped. Any kind
// but digital is asked for as analog.
BOOL CDlgJoin::PanelHasDescriptionsOfKind() const {
  char name[kNameSize + 1] = {};
  return IsDigital() ? GetPanel().GetFirstDigitalJoinDescription(name, kNameSize)
                     : GetPanel().GetFirstAnalogJoinDescription(name, kNameSize);
}

BOOL CDlgJoin::ProjectIncludesKeyboard() const {
  const CPrjDoc* document = DocumentOf(GetObject());
  return document && document->GetPrjData()->m_bKeyboard;
}

// ---- Opening and refreshing ---------------------------------------------------------------------

void CDlgJoin::OnInitDialog() {
  // Has to exist before Refresh, which leaves out the held values when there is no picker.
  m_picker = std::make_unique<CJoinPicker>();
  m_picker->Init(m_owner, GetObject(), m_numberBox, IsDigital() ? CJoinPicker::kDigital : CJoinPicker::kAnalog,
                 GetJoin(), 0);
  Refresh();
  Controls& c = m_controls;
  if (IsDefaultObject()) {
    // Object defaults carry no joins.
    c.numberBoxEnabled = c.joinRadioEnabled = c.reservedRadioEnabled = c.autoEnabled = c.reservedListEnabled = FALSE;
    ShowValues();
    return;
  }
  // These dialogs work with the number box alone and show no radios.
  if (m_secondary || m_numbersOnly) {
    c.radiosShown = FALSE;
    ShowJoinNumbers();
  } else {
    c.radiosShown = m_radiosHidden ? FALSE : TRUE;
    // The choice between number and reserved join makes sense only if the panel names at least one
    // join of this kind. Otherwise both radios are disabled and the numbers stay.
    if (!GetPanel().IsSoundOnlyPanel() && PanelHasDescriptionsOfKind()) {
      if (IsReserved()) {
        c.autoEnabled = FALSE;
        ShowReservedJoins();
        SelectReservedJoin();
      } else {
        c.autoEnabled = TRUE;
        ShowJoinNumbers();
      }
      c.joinRadioEnabled = c.reservedRadioEnabled = TRUE;
    } else {
      c.joinRadioEnabled = c.reservedRadioEnabled = FALSE;
      ShowJoinNumbers();
    }
  }
  // A join the project protects cannot be changed here.
  if (const CPrjDoc* document = DocumentOf(GetObject()); document && IsProtected(*document, GetJoinKind(), GetJoin()))
    c.joinRadioEnabled = c.reservedRadioEnabled = c.autoEnabled = c.numberBoxEnabled = FALSE;
  ShowValues();
}

void CDlgJoin::Refresh() {
  Controls& c = m_controls;
  // Panels with their own logic name their analog joins.
  if (GetFrame() && GetFrame()->GetPanelCode() == 3 && GetPanel().LogicEnabled() &&
      GetJoinKind() == CJoinPicker::kAnalog) {
    c.joinRadioEnabled = FALSE;
    c.numberBoxShown = FALSE;
    c.reservedListShown = TRUE;
    c.autoEnabled = FALSE;
    if (!IsReserved()) {
      SetReserved(1);
      // The list is filled before the selection, because SelectReservedJoin searches the filled
      // entries.
      ShowReservedJoins();
      SelectReservedJoin();
    }
  }
  if (m_secondary || m_numbersOnly || m_noModeChoice) c.joinRadioEnabled = c.reservedRadioEnabled = FALSE;
  // The values held (the frame may have loaded them again).
  if (m_picker) {
    if (IsReserved() && c.reservedListShown) {
      SelectReservedJoin();
    } else if (c.numberBoxShown) {
      m_picker->ShowJoinNumber(GetJoin());
      ShowJoinNumbers();
    }
  }
  ShowValues();
}

void CDlgJoin::ShowJoinNumbers() {
  m_controls.numberBoxShown = TRUE;
  m_controls.reservedListShown = FALSE;
  if (!m_numberBox) return;
  // Filled once only. "None" stands at index 0, so an entry's index equals its join number, which
  // SelectNumber and OnJoinSelChange rely on: a maximum of 3 gives None, 1, 2, 3, and index 2 is
  // join 2.
  if (!m_numbersFilled) {
    m_numbersFilled = true;
    std::vector<CString> entries;
    // The lower bound of 0 matters: a negative maximum turned into size_t would ask for an
    // enormous reservation.
    entries.reserve(static_cast<size_t>(std::max(0, GetMaxJoin())) + 1);
    entries.emplace_back("None");
    for (int join = 1; join <= GetMaxJoin(); ++join) {
      CString number;
      number.Format("%d", join);
      entries.push_back(number);
    }
    m_numberBox->ResetContent();
    m_numberBox->AddStrings(entries);
  }
  m_numberBox->SetEditText(CJoinPicker::JoinText(GetJoin()));
}

// Collects the panel's names and, for digital joins in a project with a keyboard, the keyboard's
// names too. The vector is filled even when there is no list box, since the selection is found in
// it.
void CDlgJoin::ShowReservedJoins() {
  m_controls.reservedListShown = TRUE;
  m_controls.numberBoxShown = FALSE;
  std::vector<CString> names;
  char name[kNameSize + 1] = {};
  const bool digital = IsDigital() != FALSE;
  for (BOOL more = digital ? GetPanel().GetFirstDigitalJoinDescription(name, kNameSize)
                           : GetPanel().GetFirstAnalogJoinDescription(name, kNameSize);
       more; more = digital ? GetPanel().GetNextDigitalJoinDescription(name, kNameSize)
                            : GetPanel().GetNextAnalogJoinDescription(name, kNameSize))
    names.emplace_back(name);
  // An answer of -1 ends the walk, 1 brings a name, and any other answer passes over that join and
  // goes on.
  if (digital && ProjectIncludesKeyboard())
    for (int answer = GetPanel().GetFirstKeyboardJoin(name, kNameSize, 0); answer != -1;
         answer = GetPanel().GetNextKeyboardJoin(name, kNameSize, 0))
      if (answer == 1) names.emplace_back(name);
  // The list sorts its entries (letter case aside); "(None)" sorts first.
  std::stable_sort(names.begin(), names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // Put in front after the sort, so index 0 means no reserved join whatever characters the names
  // begin with. SelectReservedJoin depends on that.
  m_reservedEntries.assign(1, kNoReservedJoin);
  m_reservedEntries.insert(m_reservedEntries.end(), names.begin(), names.end());
  // The old index belonged to the old entries and means nothing now.
  m_reservedSelection = -1;
  if (!m_reservedList) return;
  m_reservedList->ResetContent();
  m_reservedList->AddStrings(m_reservedEntries);
  WidenDroppedList(*m_reservedList, m_reservedEntries);
}

// Turns the held join into its description and looks that up in m_reservedEntries, so
// ShowReservedJoins must have run first. Join 0 selects entry 0 without asking the panel.
void CDlgJoin::SelectReservedJoin() {
  int selection = 0;
  if (GetReservedJoin() != 0) {
    char name[kNameSize + 1] = {};
    selection = -1;
    if (GetPanel().GetJoinDescription(name, kNameSize, GetReservedJoin(), IsDigital() ? 0 : 1)) {
      // Among the entries equal but for letter case, the exactly equal one.
      const CString wanted(name);
      for (size_t i = 0; i < m_reservedEntries.size() && selection < 0; ++i)
        if (m_reservedEntries[i].CompareNoCase(wanted) == 0 && m_reservedEntries[i] == wanted)
          selection = static_cast<int>(i);
    }
    // A join without a description or an entry cannot be shown, so the held value itself is set to
    // 0 to agree with the list.
    if (selection < 0) {
      SetReservedJoin(0);
      selection = 0;
    }
  }
  m_reservedSelection = selection;
  if (m_reservedList) m_reservedList->SetCurSel(selection);
}

void CDlgJoin::SelectNumber(int index) {
  if (m_numberBox && index >= 0) m_numberBox->SetCurSel(index);
}

// ---- The designer's actions ---------------------------------------------------------------------

void CDlgJoin::SetJoinMode(int id) {
  const bool reserved = id == kReservedRadioId;
  if (id != kJoinRadioId && !reserved) return;
  // IsReserved is reduced to true or false before comparing, as any nonzero value means reserved.
  // Choosing the mode already in force does nothing.
  if ((IsReserved() != 0) == reserved) return;
  if (!reserved) {
    m_controls.autoEnabled = TRUE;
    SetReserved(0);
    ShowJoinNumbers();
    SelectNumber(GetJoin());
    ShowValues();
    // Takes the join back from the picker and applies it. This works only because SetReserved(0)
    // came first: OnJoinEditChange returns at once for a reserved join, which is also why the
    // other branch calls ApplyChanges itself.
    OnJoinEditChange();
  } else {
    m_controls.autoEnabled = FALSE;
    SetReserved(1);
    ShowReservedJoins();
    SelectReservedJoin();
    ShowValues();
    ApplyChanges(0);
  }
  SignedValuesForMode(reserved);
  ShowValues();
  if (auto* view = dynamic_cast<IJoinSubDialogView*>(GetView())) view->FocusModeRadio(reserved);
}

// A slider's signed feedback goes on with a reserved join, which the
// designer cannot then turn off.
void CDlgJoin::SignedValuesForMode(bool reserved) {
  CDrawObj* object = GetObject();
  if (!object || object->GetClassID() != kSliderClassId || !GetFrame()) return;
  if (CDlgSignedTouch* touch = GetFrame()->GetSignedTouchDialog()) {
    // Set on a change to either mode; the mode only decides whether the check box can be used.
    touch->SetSignedTouch(1);
    touch->EnableCheckBox(reserved ? FALSE : TRUE);
  }
}

// The second join is updated before the check, so this happens even when the join is refused.
// Typed numbers pass FALSE for the check: on the way to 512 the box holds 5 and 51, and neither
// should bring up the warning for protected joins.
void CDlgJoin::AfterJoinTaken(bool validate) {
  if (!m_secondary && GetFrame()) GetFrame()->UpdateSecondJoin();
  if (validate && !ValidateJoin()) return;
  ApplyChanges(0);
}

void CDlgJoin::OnJoinSelChange(int index) {
  // The index is the join number. It is stored first because ValidateJoin checks the join held,
  // not an argument.
  SetJoin(index);
  if (m_picker) m_picker->ShowJoinNumber(index);
  if (m_numberBox) m_numberBox->SetEditText(CJoinPicker::JoinText(index));
  AfterJoinTaken(true);
}

void CDlgJoin::OnJoinEditChange() {
  if (IsReserved() || !m_picker) return;
  SetJoin(m_picker->OnEditChange());
  AfterJoinTaken(false);
}

void CDlgJoin::OnReservedSelChange(const CString& text) {
  int join = 0;
  if (text != kNoReservedJoin) {
    // The panel's own joins come first; the keyboard is asked only if they answer 0. A name known
    // to neither ends as 0, the same as no reserved join.
    join = GetPanel().GetJoinValue(text);
    if (join == 0 && ProjectIncludesKeyboard()) join = GetPanel().GetKeyboardJoinValue(text, 0);
  }
  SetReservedJoin(join);
  m_reservedSelection = -1;
  for (size_t i = 0; i < m_reservedEntries.size(); ++i)
    if (m_reservedEntries[i] == text) m_reservedSelection = static_cast<int>(i);
  ApplyChanges(0);
}

void CDlgJoin::OnAuto() {
  // The picker asks the object's document (digital joins for a digital
  // dialog, analog ones for any other); without one nothing is taken.
  if (DocumentOf(GetObject()) && m_picker) {
    const int join = m_picker->AssignNextFreeJoin();
    SetJoin(join);
    SelectNumber(join);
    if (m_numberBox) m_numberBox->SetEditText(CJoinPicker::JoinText(join));
  }
  // Also runs when no free join was sought, and then applies the join already held.
  AfterJoinTaken(false);
}

// Goes on through OnJoinSelChange, so a join from the map is validated just like one from the
// list.
void CDlgJoin::PickFromJoinMap() {
  if (!m_picker) return;
  const int join = m_picker->PickFromJoinMap();
  SelectNumber(join);
  OnJoinSelChange(join);
}

BOOL CDlgJoin::ValidateJoin() {
  CDrawObj* object = GetObject();
  const int join = GetJoin();
  // On a panel with logic, numbers above 499 are kept for objects that have a page item: 499 goes
  // on to the next checks, 500 without one is refused with no message.
  if (GetPanel().LogicEnabled() && join > 499 && object && !object->GetPageItem()) return FALSE;
  CPrjDoc* document = DocumentOf(object);
  // Without a project document there is no protection to consult, and -1 is let through unchecked.
  if (!document || join == -1) return TRUE;
  if (!IsProtected(*document, GetJoinKind(), join)) return TRUE;
  // With a tool link the refusal is silent; otherwise the designer is told which join is
  // protected.
  if (qv::document::ToolLinkOf(DialogProject(document))) return FALSE;
  CString text;
  text.Format(kProtectedText, join);
  qv::model::TellDesigner(document, text, MB_ICONWARNING | MB_OK);
  return FALSE;
}

}  // namespace qv::objdialogs
