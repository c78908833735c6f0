// Copying values between rows, pasting subtrees, the drag and drop checks,
// moving rows and keeping synchronized rows equal.
#include <cstdlib>

#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"

namespace prop = qv::propgrid::prop;

namespace {

// Copies row values from one property tree into another and decides whether a paste, drag or drop
// is allowed. The paste walks pair source and target rows, by place for scripted controls and by
// id and item number otherwise, and hand each pair to CopyValuesTo. That call can run the
// control's design script, which may delete rows, so the scripted walks ask the top of the tree
// whether a node is still there before using it again. MoveTo transfers ownership of a row between
// parents, and the last methods spread one value or a renamed resource over matching rows.
bool Group(int kind) { return CProperty::IsContainerKind(kind); }

bool ScriptedRow(const CProperty& row) { return row.OwnerClassId() == kScriptedControlClassId; }

// The changed row's control's design script hears of the change.
void TellScript(CProperty* changed, const CProperty& old) {
  // A row without an owner, or an owner without a script, is passed over silently.
  IPropertyOwner* owner = changed->GetOwner();
  if (IPropertyScript* script = owner ? owner->GetOwnerScript() : nullptr) script->RowChanged(changed, old);
}

int ModeOffset(int mode) { return CProperty::GetModeIdOffset(mode); }

// The part of a key after its last double quote (the whole key without one).
CString KeyTail(const CString& key) {
  // The key a"b".Width gives .Width, so keys that differ just in the quoted part have equal tails.
  // A key ending in a quote gives an empty tail.
  const int quote = key.ReverseFind('"');
  return quote >= 0 ? key.Mid(quote + 1) : key;
}

}  // namespace

// Overwrites the target's values but leaves its parent, owner and children alone. A null or fixed
// target is not touched. A source on a hidden page copies a shorter set of fields and tells no
// script; otherwise the full set below is copied.
void CProperty::CopyValuesTo(CProperty* target) const {
  if (!target || target->m_bFixed) return;
  // Under a parent of kind 44 the target keeps its own visible and read-only flags, whichever
  // branch runs.
  const bool choiceParent = target->m_pParent && target->m_pParent->m_nKind == 44;
  if (m_pPageItem && m_pOwner && m_pOwner->IsOwnerOnHiddenPage()) {
    target->m_strValue = m_strValue;
    target->m_wColorFlag = m_wColorFlag;
    if (!choiceParent) {
      target->m_bVisible = IsVisible() ? 1 : 0;
      target->m_bReadOnly = IsReadOnly() ? 1 : 0;
      target->m_strModeName = m_strModeName;
      target->m_nSelectedIndex = m_nSelectedIndex;
      target->m_nPreviousSelectedIndex = m_nPreviousSelectedIndex;
    }
    target->m_bExpanded = m_bExpanded;
    target->m_nColorExtra = m_nColorExtra;
    target->m_crColor = m_crColor;
    target->m_font = m_font;
    target->m_strImagePath = m_strImagePath;
    target->m_nAuxFlag1 = m_nAuxFlag1;
    target->m_strEditorText = m_strEditorText;
    return;
  }
  // Ids carry an offset for their mode, so it is taken off first: a row whose id is 3902 plus its
  // own mode's offset is skipped just as 3902 is.
  if (target->m_nPropertyId - ModeOffset(target->m_nStateNumber) == 3902) return;
  // The script is given the row as it was, so this copy must be taken before the first assignment.
  const CProperty old(*target);
  target->m_strValue = m_strValue;
  target->m_wColorFlag = m_wColorFlag;
  if (!choiceParent) {
    // The effective state is stored, not the raw flag: a suppressed source gives the target
    // m_bVisible 0.
    target->m_bVisible = IsVisible() ? 1 : 0;
    target->m_bReadOnly = IsReadOnly() ? 1 : 0;
  }
  target->m_bSuppressed = m_bSuppressed;
  // The target was not fixed on entry, so a fixed source locks it here, and later calls return at
  // the top.
  target->m_bFixed = m_bFixed;
  target->m_nColorExtra = m_nColorExtra;
  target->m_crColor = m_crColor;
  target->m_font = m_font;
  target->m_strImagePath = m_strImagePath;
  target->m_dwScriptFlags = m_dwScriptFlags;
  target->m_strChoiceList = m_strChoiceList;
  target->m_nAuxFlag1 = m_nAuxFlag1;
  target->m_bExpanded = m_bExpanded;
  target->m_strEditorText = m_strEditorText;
  target->m_choiceCodes = m_choiceCodes;
  target->m_bValueCodes = m_bValueCodes;
  target->m_nSelectedIndex = m_nSelectedIndex;
  target->m_nPreviousSelectedIndex = m_nPreviousSelectedIndex;
  target->m_strModeName = m_strModeName;
  target->m_strXmlTag = m_strXmlTag;
  target->m_nItemUid = m_nItemUid;
  target->m_choiceValues.Copy(m_choiceValues);
  target->m_strKey = m_strKey;
  target->m_strAuxText10 = m_strAuxText10;
  target->m_strDescription = m_strDescription;
  target->m_nAux6 = m_nAux6;
  if (target->OwnerClassId() == kScriptedControlClassId) {
    target->m_nStateNumber = m_nStateNumber;
    // This has to come last: the script may delete the target, so nothing may touch it afterwards.
    TellScript(target, old);
  }
}

// For the five kinds in the first switch the ids decide and the kinds are not compared: a row of
// id 1600 accepts another 1600 or a 2800. Other kinds must be equal and also stand in the second
// list, so two rows of the same unlisted kind give false.
bool CProperty::IsSameKind(const CProperty* other) const {
  if (!other) return false;
  switch (m_nKind) {
    case 0:
    case 32:
    case 44:
    case 50:
    case 51: {
      const int id = m_nPropertyId;
      return id == 2800 || (id == 1600 && (other->m_nPropertyId == 1600 || other->m_nPropertyId == 2800));
    }
    default: break;
  }
  if (m_nKind != other->m_nKind) return false;
  switch (m_nKind) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 36:
    case 47:
    case 48: return true;
    default: return false;
  }
}

// The climb ends at a node with no parent or one that is its own parent; without the second test a
// self-parented top would loop forever.
const CProperty* CProperty::TopOfTree() const {
  const CProperty* top = this;
  while (top->m_pParent && top->m_pParent != top) top = top->m_pParent;
  return top;
}

// Compares addresses and never reads through node, so it can be asked about a row that may already
// be deleted. The node it is called on must still exist.
bool CProperty::HoldsNode(const CProperty* node) const {
  if (this == node) return true;
  for (const auto& child : m_children)
    if (child->HoldsNode(node)) return true;
  return false;
}

// Pairs rows by place, not by id: with three source rows and two target rows, the first two are
// pasted and the third is dropped. The tree argument is the top of the target's tree and is passed
// down unchanged, since it is what shows that the target still exists.
void CProperty::PasteScriptedRows(CProperty* target, const CProperty* tree) const {
  int place = 0;
  for (const auto& mine : m_children) {
    CProperty* theirs = target->GetChildAt(place);
    if (!theirs) break;
    // The control's design script hears of each value and may change the
    // rows: the walk goes on only while the row keeps its place.
    const auto kept = [&] { return tree->HoldsNode(target) && target->GetChildAt(place) == theirs; };
    if (Group(mine->m_nKind)) {
      // A group's rows are pasted before the group's own values. The nested walk may have run the
      // script, so theirs is checked before it is used again.
      mine->PasteScriptedRows(theirs, tree);
      if (!kept()) return;
    }
    mine->CopyValuesTo(theirs);
    if (!kept()) return;
    ++place;
  }
}

// Copies the leaf rows below this node to rows of the same id and item number found below
// targetTree. Nested groups recurse with the same targetTree, so their nesting need not agree, and
// their own values are not copied. Leaves without a partner are skipped. If this node belongs to a
// scripted control, rows pair by place instead.
void CProperty::PasteChildrenInto(CProperty* targetTree) const {
  if (!targetTree) return;
  if (OwnerClassId() == kScriptedControlClassId) {
    PasteScriptedRows(targetTree, targetTree->TopOfTree());
    return;
  }
  const CProperty* tree = targetTree->TopOfTree();
  // Read before the loop, because once a script has run, targetTree may no longer be there to ask.
  const bool told = ScriptedRow(*targetTree);
  for (const auto& c : m_children) {
    if (Group(c->m_nKind)) {
      c->PasteChildrenInto(targetTree);
    } else {
      // Animation rows are told apart by sub-item, the index MoveTo renumbers for frames; other
      // rows by item number.
      const int item = c->OwnerClassId() == kAnimationClassId ? c->m_nSubItem : c->m_nItemNumber;
      if (CProperty* row = targetTree->FindPropertyByIdAndItem(c->m_nPropertyId, item, 1)) c->CopyValuesTo(row);
    }
    if (told && !tree->HoldsNode(targetTree)) return;
  }
}

void CProperty::PasteInto(CProperty* target) const {
  if (!target) return;
  if (Group(m_nKind))
    PasteChildrenInto(target);
  else
    CopyValuesTo(target);
}

// Pastes the rows below this node into the target's tree, adjusting ids where the two sides are in
// different modes. The result is 0 just for a null target; 1 does not promise that a matching row
// was found.
int CProperty::PasteSubtree(CProperty* target) const {
  if (!target) return 0;
  if (target->OwnerClassId() == kScriptedControlClassId) {
    PasteScriptedRows(target, target->TopOfTree());
    return 1;
  }
  const int targetMode = target->m_nStateNumber;
  for (const auto& c : m_children) {
    const int childMode = c->m_nStateNumber;
    // testId serves the frame test below, lookupId the search, and some branches change just one
    // of them.
    int testId = c->m_nPropertyId, lookupId = c->m_nPropertyId;
    if (m_nPropertyId == 1600 && target->m_nPropertyId == 2800) {
      testId += 1200;
    } else if (m_nPropertyId == 2800 && target->m_nPropertyId == 1600) {
      testId -= 1200;
    } else if (childMode < targetMode) {
      lookupId = c->m_nPropertyId + ModeOffset(targetMode);
    } else if (childMode > targetMode) {
      testId = lookupId = c->m_nPropertyId - ModeOffset(childMode);
    }
    // The search starts from the root, so the matching row may lie outside target itself.
    CProperty* root = target->m_pRoot ? target->m_pRoot : target;
    const int item = c->OwnerClassId() == kAnimationClassId ? c->m_nSubItem : c->m_nItemNumber;
    if (testId == 2309) continue;  // frames are added by the grid
    if (!Group(c->m_nKind)) {
      if (CProperty* row = root->FindPropertyByIdAndItem(lookupId, item, 1)) c->CopyValuesTo(row);
    } else {
      // The target stays the same while the source goes down a level, so deeper rows are matched
      // against the same tree and mode.
      c->PasteSubtree(target);
    }
  }
  return 1;
}

// The kinds listed paste the rows below them and not their own values; other kinds copy a single
// row. A fixed target blocks the whole subtree here, while deeper down CopyValuesTo checks row by
// row.
void CProperty::PasteNode(CProperty* target) const {
  if (!target || target->m_bFixed) return;
  switch (m_nKind) {
    case 0:
    case 44:
    case 32:
    case 50:
    case 51:
    case 41: PasteSubtree(target); break;
    default: CopyValuesTo(target); break;
  }
}

// An unlinked row is judged by the script if its control is scripted, otherwise by its display
// name. A linked row needs an item uid other than -1 and a uid attribute, must not be a theme, and
// must not sit directly under DSPFiles or DataSources.
bool CProperty::CanDrag() const {
  if (!m_pLinkedChild) {
    // The script reads the row it is asked about; it changes nothing here.
    if (ScriptedRow(*this)) {
      IPropertyScript* script = m_pOwner->GetOwnerScript();
      return script && script->CanDragRow(const_cast<CProperty*>(this));
    }
    const CString label = GetDisplayName();
    return label == "#AnimationFrame" || label == "#ScrollingTextItem" || label == "#PageMultiImages";
  }
  if (m_nItemUid == -1 || m_strAttributes.Find("Type=\"Theme\"") >= 0) return false;
  if (m_strAttributes.Find("uid=") < 0) return false;
  if (m_pParent && (m_pParent->GetDisplayName() == "DSPFiles" || m_pParent->GetDisplayName() == "DataSources"))
    return false;
  return true;
}

// A linked row may land just on a sibling that has a uid attribute. Other unscripted rows need
// equal labels: one #AnimationFrame may land on another, but not on a #PageMultiImages row.
// CanDrag is not consulted here.
bool CProperty::CanDrop(const CProperty* target) const {
  if (!target) return false;
  if (m_pLinkedChild) {
    if (m_nItemUid == -1 || m_pParent != target->m_pParent) return false;
    return target->m_strAttributes.Find("uid=") >= 0;
  }
  if (ScriptedRow(*this)) {
    IPropertyScript* script = m_pOwner->GetOwnerScript();
    return script && script->CanDropRow(const_cast<CProperty*>(target), const_cast<CProperty*>(this));
  }
  const CString label = GetDisplayName();
  if (label != "#AnimationFrame" && label != "#ScrollingTextItem" && label != "#PageMultiImages") return false;
  return target->GetDisplayName() == label;
}

// m_nAux16 keeps whether the row had an owner. It is set before the script runs, and the row is
// not touched afterwards. The result is 1 even when no script was there to tell.
int CProperty::DropOnScript(CProperty* target) {
  if (!m_pOwner) {
    m_nAux16 = 0;
    return 0;
  }
  m_nAux16 = 1;
  if (ScriptedRow(*this))
    if (IPropertyScript* script = m_pOwner->GetOwnerScript()) script->RowDropped(target, this);
  return 1;
}

// The search passes over suppressed rows but not over those with m_bVisible off, so a merely
// hidden #CtrlName row still answers. Without such a row the result is empty, which
// CanPasteOnScript refuses.
CString CProperty::ScriptControlKind() const {
  const CProperty* root = this;
  while (root->m_pParent && root->m_pParent != root) root = root->m_pParent;
  const CProperty* kind = root->FindPropertyByName("#CtrlName", 1);
  return kind ? kind->GetValue() : CString();
}

// The script asked is the copied control's, and it is asked last, once both controls have shown
// the same non-empty kind.
bool CProperty::CanPasteOnScript(const CProperty* target, IPropertyOwner* copiedControl,
                                 const CString& copiedKind) const {
  IPropertyScript* script = copiedControl ? copiedControl->GetOwnerScript() : nullptr;
  if (!target || target->m_bFixed || !script) return false;
  if (copiedKind.IsEmpty() || copiedKind != target->ScriptControlKind()) return false;
  return script->CanPasteRow(const_cast<CProperty*>(target), const_cast<CProperty*>(this));
}

// Ids are compared without their mode offsets, so the same property in two modes matches. A target
// with base id 3900 takes any row that passed the earlier checks. When neither the ids nor
// IsSameKind agree, equal names still match, whatever their case.
bool CProperty::CanPasteRow(const CProperty* target, int panelCode) const {
  if (!target || target->m_bFixed) return false;
  if (!m_nCanPaste || m_nPropertyId == prop::GroupSelector || m_nPropertyId == prop::GroupItem) return false;
  const int mine = m_nPropertyId - ModeOffset(m_nStateNumber);
  const int theirs = target->m_nPropertyId - ModeOffset(target->m_nStateNumber);
  if (panelCode == 11 && (theirs == prop::ModeList || theirs == prop::ModeRow)) return false;
  if (theirs == 3900 || mine == theirs || IsSameKind(target)) return true;
  return m_strName.CompareNoCase(target->m_strName) == 0;
}

int CProperty::MoveTo(CProperty* target, int where, std::vector<CString>* frameNames) {
  if (!m_pParent || !target || !target->m_pParent || target == this) return 0;
  CProperty* newParent = target->m_pParent;
  // The anchor is looked up before the row leaves its list, so giving up here leaves both parents
  // unchanged.
  ChildPosition anchor = newParent->FindChildPosition(target);
  if (!anchor) {
    if (m_nPropertyId != 2700 || m_children.empty()) return 0;
    anchor = m_children.back().get();
  }
  std::unique_ptr<CProperty> moving;
  CProperty* oldParent = m_pParent;
  // Ownership passes to moving, which keeps this object alive until Place takes it over. Dropping
  // it in between would delete the row whose method is running.
  if (!oldParent->RemoveChild(this, 0, 0, &moving)) return 0;
  newParent->Place(std::move(moving), anchor, where, where == 2);
  // The target may sit in another tree, so the row takes its owner, page item and root from the
  // new parent.
  m_pParent = newParent;
  m_pOwner = newParent->m_pOwner;
  m_pPageItem = newParent->m_pPageItem;
  m_pRoot = newParent->m_pRoot;
  if (m_nPropertyId == 2309 || m_nPropertyId == 20321) {
    if (!frameNames) return 0;
    frameNames->clear();
    int index = 0;
    for (auto& sibling : newParent->m_children) {
      // Siblings of other ids are not counted: the third frame gets sub-item 2 and the name "Frame
      // 3", wherever it stands in the list. frameNames receives the values in the same order.
      if (sibling->m_nPropertyId != m_nPropertyId) continue;
      frameNames->push_back(sibling->m_strValue);
      sibling->m_nSubItem = index;
      sibling->m_strName.Format(m_nPropertyId == 2309 ? "Frame %d" : "Image %d", index + 1);
      ++index;
    }
  }
  return 1;
}

// Gives the edited row's value to visible synchronized rows of the same display name below this
// node. Scope 0 asks no more than that, 1 also wants equal parent names, 2 equal key tails;
// another scope matches nothing. The count covers matched rows, including those that already held
// the value.
int CProperty::CopyToSynchronized(const CProperty* edited, int scope) {
  if (!edited) return 0;
  if (edited->m_pParent) {
    const CString parentLabel = edited->m_pParent->GetDisplayName();
    if (parentLabel == "NormalModeState" || parentLabel == "PressedModeState" || parentLabel == "SelectedModeState")
      scope = 0;
  }
  int changed = 0;
  for (auto& child : m_children) {
    CProperty& c = *child;
    // A hidden group is passed over with everything below it.
    if (&c == edited || !c.IsVisible()) continue;
    if (Group(c.m_nKind)) {
      changed += c.CopyToSynchronized(edited, scope);
      continue;
    }
    if (!c.m_bSynchronized || !c.m_bSyncEnabled || c.GetDisplayName() != edited->GetDisplayName()) continue;
    bool match = scope == 0;
    if (scope == 1)
      match = c.m_pParent && edited->m_pParent && c.m_pParent->GetDisplayName() == edited->m_pParent->GetDisplayName();
    if (scope == 2) match = KeyTail(c.m_strKey) == KeyTail(edited->m_strKey);
    if (!match) continue;
    c.m_strValue = edited->m_strValue;
    if (c.m_nKind == 39) c.m_crColor = edited->m_crColor;
    if (c.m_nKind == 44) {
      const int index = edited->GetChoiceIndex(edited->m_strValue, 1);
      if (index >= 0) c.m_nSelectedIndex = index;
    } else {
      c.m_nSelectedIndex = edited->m_nSelectedIndex;
    }
    ++changed;
  }
  return changed;
}

// Takes each visible synchronized leaf below this node as the edited row for targetTree. The
// result counts those source rows, not the target rows written, so a row that found no partner
// still adds one.
int CProperty::CopyAllSynchronized(CProperty* targetTree, int scope) const {
  if (!targetTree) return 0;
  int handled = 0;
  for (const auto& child : m_children) {
    if (!child->IsVisible()) continue;
    if (Group(child->m_nKind)) {
      handled += child->CopyAllSynchronized(targetTree, scope);
      continue;
    }
    if (!child->m_bSynchronized || !child->m_bSyncEnabled) continue;
    targetTree->CopyToSynchronized(child.get(), scope);
    ++handled;
  }
  return handled;
}

// Works just for scripted controls. The rows come from the tree this node is in; object supplies
// the script that hears of the changes.
int CProperty::ReplaceResourceValue(IPropertyOwner* object, const CString& oldName, const CString& newName,
                                    int resourceKind, const LOGFONTA* objectFont) {
  if (!object || ClassIdOf(object) != kScriptedControlClassId) return 0;
  return ReplaceResourceRows(TopOfTree(), oldName, newName, resourceKind, objectFont, object->GetOwnerScript());
}

int CProperty::ReplaceResourceRows(const CProperty* tree, const CString& oldName, const CString& newName,
                                   int resourceKind, const LOGFONTA* objectFont, IPropertyScript* script) {
  // The control's design script hears of each row renamed and may take
  // rows away: the rows are found by their place each time, and the walk
  // ends once this node is no longer in the tree.
  int count = 0;
  for (int i = 0; CProperty* c = GetChildAt(i); ++i) {
    if (!Group(c->m_nKind)) continue;
    count += c->ReplaceResourceRows(tree, oldName, newName, resourceKind, objectFont, script);
    if (!tree->HoldsNode(this)) return count;
  }
  // This second pass covers the direct children, groups included, whose own values may also name
  // the resource; the first pass handled what lies below the groups.
  for (int i = 0; CProperty* row = GetChildAt(i); ++i) {
    CProperty& c = *row;
    // The comparison is exact and case-sensitive, so a value that merely contains the old name is
    // kept.
    if (c.m_strValue != oldName) continue;
    const CProperty old(c);
    c.m_strValue = newName;
    switch (resourceKind) {
      case 6:
      case 14: c.m_strImagePath = newName; break;
      case 47: c.m_strSoundPath = newName; break;
      case 36: c.m_strSwfPath = newName; break;
      case 11:
        // Without a font the row still gets the new name but keeps its old font data.
        if (objectFont) c.m_font = *objectFont;
        break;
      default: break;
    }
    ++count;
    if (script) script->RowChanged(&c, old);
    if (!tree->HoldsNode(this)) return count;
  }
  return count;
}
