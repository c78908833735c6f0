// Rows that stand for the modes of an object's state lists, the named
// groups of a page and the images of a page's background animation.
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/gridmanager.h"

namespace prop = qv::propgrid::prop;

namespace {

// State 1 has no case of its own: it and any unlisted number fall to the inactive list. A null
// result therefore comes from the object, not from the state number.
CDrawObjPropStateList* ListOfState(CDrawObj* object, int state) {
  switch (state) {
    case 2: return object->GetActiveStateList();
    case 3: return object->GetHighlightedInactiveStateList();
    case 4: return object->GetHighlightedActiveStateList();
    default: return object->GetInactiveStateList();
  }
}

}  // namespace

// Builds one "Mode n" row under listRow: the row itself, mostly a Select Mode child, and a copy of
// the rows that stand before listRow under the same parent. With build other than 1 it hands
// listRow back unchanged. Null means that listRow was null or is not listed under its parent.
CProperty* CPropertyGridManager::CreateModeRow(CProperty* listRow, int state, int mode, int build) {
  if (!listRow) return nullptr;
  if (build != 1) return listRow;
  const int offset = GetStateOffset(state);
  BuildFreeModeNumbers(listRow);
  CProperty* parent = listRow->GetParent();
  if (!parent || !parent->FindChildPosition(listRow)) return nullptr;
  CString name, label;
  name.Format("Mode %d", mode);
  label.Format("#Mode%d", mode);
  CProperty* row = listRow->AddChildProperty(name.GetString(), label.GetString(), 0, 1);
  // The raw id repeats ModeList while the property id is ModeRow; the Select Mode child moves both
  // one step on. AddModeRows looks for ModeRow + offset together with the item number, so both
  // must be set to keep duplicates out.
  row->SetRawId(prop::ModeList + offset);
  row->SetPropertyId(prop::ModeRow + offset);
  row->SetItemNumber(mode);
  row->SetStateNumber(state);
  row->SetDescription("Selected Mode");
  row->SetOwningObject(m_pCurrentObject);
  row->SetRoot(parent->GetRoot());
  const CPrjDoc* document = m_pCurrentObject ? dynamic_cast<CPrjDoc*>(m_pCurrentObject->GetDocument()) : nullptr;
  const int classId = m_pCurrentObject ? m_pCurrentObject->GetClassID() : 0;
  const bool videoImages = document && pnlIsSupportVideoImage(document->GetPanelType().GetString());
  if (!(videoImages && (classId == 23 || classId == 24))) {
    CProperty* select = row->AddChildProperty("Select Mode", "#SelectMode", 10, 1);
    select->SetRawId(prop::ModeRow + offset);
    select->SetPropertyId(prop::ModeNumber + offset);
    select->SetValue(FormatNumber(mode));
    select->SetItemNumber(mode);
    select->SetStateNumber(state);
    select->SetDescription("Please select new, or modify existing mode value.");
    select->SetOwningObject(m_pCurrentObject);
    select->SetRoot(parent->GetRoot());
  }
  // The new row lies inside listRow, itself a child of this parent. CloneStateRows stops at the
  // list's id, as it would otherwise copy the list into its own descendant.
  CloneStateRows(parent, row, state, mode, listRow->GetGridRoot());
  SetSelectModeChoices(listRow);
  return row;
}

// Returns 1 once a state list was found, even if no row was added. Entry 0 is passed over, and so
// are modes of 0 or less.
int CPropertyGridManager::AddModeRows(CProperty* tree, CDrawObj* object) {
  if (!tree || !object) return 0;
  CDrawObjPropStateList* list = ListOfState(object, m_nCurrentState);
  if (!list) return 0;
  // Without the flag the existing rows stay, and the lookup below adds only the modes that have no
  // row yet.
  if (m_bRebuildChildren) tree->DeleteChildren();
  const int offset = GetStateOffset(m_nCurrentState);
  for (INT_PTR i = 1; i < list->GetCount(); ++i) {
    const CDrawObjPropState* s = list->GetStateAt(static_cast<int>(i));
    if (!s) continue;
    const int mode = s->GetMode();
    if (mode > 0 && !tree->FindPropertyByIdAndItem(prop::ModeRow + offset, mode, 1))
      CreateModeRow(tree, tree->GetStateNumber() ? tree->GetStateNumber() : m_nCurrentState, mode, 1);
  }
  return 1;
}

void CPropertyGridManager::SetSelectModeChoices(CProperty* node) {
  if (!node) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (CProperty* select = child->FindPropertyByName("#SelectMode", 1)) {
      CString choices;
      // The row's own number leads the list, so that its present value can be chosen as well as
      // the free ones: item 3 gives a text that begins with "3|".
      choices.Format("%d|%s", child->GetItemNumber(), m_strFreeModes.GetString());
      select->SetChoiceList(choices);
    }
  }
}

// Copies the rows below source into target and descends into groups (kind 0). State and item
// number come from the arguments instead of the source row, so rows with the same property id can
// be told apart by mode.
int CPropertyGridManager::CloneStateRows(CProperty* source, CProperty* target, int state, int item,
                                         CProperty* gridRoot) {
  if (!source || !target) return 1;
  const int offset = GetStateOffset(state);
  for (int i = 0; i < source->GetChildCount(); ++i) {
    const CProperty* q = source->GetChildAt(i);
    if (q->GetPropertyId() == offset + prop::ModeJoin) continue;
    if (q->GetPropertyId() == offset + prop::ModeList) break;
    CProperty* row = target->AddChildProperty(q->GetName().GetString(), "Create_ID_Name", q->GetKind(), 1);
    if (q->GetKind() == 0) {
      row->SetGridRoot(gridRoot);
      CloneStateRows(const_cast<CProperty*>(q), row, state, item, gridRoot);
    }
    row->SetRawId(q->GetRawId());
    row->SetPropertyId(q->GetPropertyId());
    row->SetSynchronized(q->IsSynchronized());
    row->SetValue(q->GetValue());
    row->SetChoiceList(q->GetChoiceList());
    row->SetColorFlag(q->GetColorFlag());
    row->SetVisible(q->IsVisible() ? 1 : 0);
    row->SetReadOnly(q->IsReadOnly() ? 1 : 0);
    row->SetColorExtra(q->GetColorExtra());
    row->SetColor(q->GetColor());
    row->SetFont(q->GetFont());
    row->SetEditorText(q->GetEditorText());
    row->SetScriptFlags(q->GetScriptFlags());
    row->SetDescription(q->GetDescription());
    row->SetStateNumber(state);
    row->SetItemNumber(item);
    row->SetOwningObject(m_pCurrentObject);
    row->SetRoot(q->GetRoot());
    if (q->GetKind() == 10)
      row->FillChoicesFromList(q->GetSelectedIndex());
    else
      row->SetSelectedIndex(q->GetSelectedIndex());
  }
  return 1;
}

// Renumbers a mode. Nothing changes unless newNumber lies in 0 to 99 and is unused in that list,
// and the record found really carries oldNumber.
void CPropertyGridManager::AddModeEntry(CDrawObj* object, CProperty* row, int oldNumber, int newNumber) {
  if (!m_pGrid || !row || !row->GetParent() || !object) return;
  const int state = row->GetStateNumber();
  CDrawObjPropStateList* list = ListOfState(object, state);
  if (!list || newNumber < 0 || newNumber > 99 || IsModeNumberUsed(newNumber, list)) return;
  CDrawObjPropState* record = list->FindState(oldNumber);
  if (!record || record->GetMode() != oldNumber || !list->DetachState(record)) return;
  // From DetachState to AddState the record is in no list, so no return may come between the two.
  record->SetMode(newNumber);
  list->AddState(record);
  switch (state) {
    case 1:
      object->SelectInactiveState(newNumber);
      object->m_bShowsActive = 0;
      break;
    case 2:
      object->SelectActiveState(newNumber);
      object->m_bShowsActive = 1;
      break;
    default: break;
  }
  // The flag makes AddModeRows empty its tree first, so the row of the old number does not linger.
  // The row passed in may be among those deleted and is not used after this.
  m_bRebuildChildren = 1;
  UpdateObjectValues(object);
  m_bRebuildChildren = 0;
  if (m_pGrid) m_pGrid->SetLoaded(FALSE);
  RefreshGrid(2);
}

void CPropertyGridManager::RebuildObjectRows(CDrawObj* object) {
  m_bRebuildChildren = 1;
  UpdateObjectValues(object);
  m_bRebuildChildren = 0;
}

CProperty* CPropertyGridManager::AddGroupItemRow(CProperty* parent, const CString& text, int group) {
  if (!parent) return nullptr;
  CString name;
  name.Format("Group - %d", group);
  CProperty* row = parent->AddChildProperty(name.GetString(), "#GroupItem", 2, 1);
  row->SetPropertyId(prop::GroupItem);
  row->SetValue(text);
  // GetPagePropertyText and ApplyGroupRows find the group again by this number.
  row->SetSubItemNumber(group);
  row->SetDescription("Group Item.");
  return row;
}

CProperty* CPropertyGridManager::AddImageItemRow(CProperty* parent, const CString& imageName, const CString& value,
                                                 int index) {
  if (!parent) return nullptr;
  CProperty* under = parent;
  if (parent->GetName() == "Images") {
    // A parent named "Images" is swapped for the row found as "#Images" from the root, and kept if
    // there is none.
    CProperty* root = parent->GetRoot() ? parent->GetRoot() : parent;
    if (CProperty* images = root->FindPropertyByName("#Images", 1)) under = images;
  }
  if (!under->GetParent() || !under->GetParent()->FindChildPosition(under)) return nullptr;
  CProperty* row = under->AddChildProperty(imageName.GetString(), "#PageMultiImages", 6, 1);
  row->SetValue(value);
  row->SetPropertyId(prop::PageImageItem);
  // Counts from 0; ApplySettingAnimationImages takes it as the frame to show.
  row->SetSubItemNumber(index);
  row->SetItemNumber(0);
  row->SetStateNumber(1);
  row->SetDescription("Selected Image.");
  return row;
}
