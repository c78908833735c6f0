// Row state (shown, locked, collapsed), owners and links, name paths and
// keys, and the first-of searches over a property tree.
#include <cstdlib>

#include "qvproperties/property.h"

namespace {

// Answers whether a row is shown or locked, remembers which rows are collapsed, and finds rows by
// path or by a first-match walk. Collapsed rows are kept as text keys in the grid root's
// m_collapsedKeys, which RecordCollapsed writes and RestoreExpandedState reads back, so the state
// does not hang on row addresses. Name paths join m_strName from the top down, while key paths
// join labels or XML tags behind the word Root. The path lookups strip the part that names the
// current node and pass the rest to its children.
bool Group(int kind) { return CProperty::IsContainerKind(kind); }

}  // namespace

// Suppression hides a row in either case. After that a scripted control's row follows bit 2 of its
// script flags and ignores m_bVisible. Flags of 6 make such a row both hidden here and read-only
// in IsReadOnly, which tests bit 4.
bool CProperty::IsVisible() const {
  if (m_bSuppressed) return false;
  if (OwnerClassId() == kScriptedControlClassId) return (m_dwScriptFlags & 2) == 0;
  return m_bVisible != 0;
}

bool CProperty::IsReadOnly() const {
  if (OwnerClassId() == kScriptedControlClassId) return (m_dwScriptFlags & 4) != 0;
  return m_bReadOnly != 0;
}

// A row Size under Font in state 0 gives "Font_Size_0". Rows that agree in parent name, own name
// and state share one key and so one remembered state.
CString CProperty::GetCollapsedKey() const {
  CString key;
  key.Format("%s_%s_%d", m_pParent ? m_pParent->m_strName.GetString() : "", m_strName.GetString(), m_nStateNumber);
  return key;
}

// True means the row was recorded as collapsed. A row with no recorded key is opened. Scripted
// rows and rows without a grid root or parent keep their current state and give false.
bool CProperty::RestoreExpandedState() {
  if (OwnerClassId() == kScriptedControlClassId || !m_pGridRoot || !m_pParent) return false;
  const CString key = GetCollapsedKey();
  bool found = false;
  for (const CString& k : m_pGridRoot->m_collapsedKeys)
    if (k == key) found = true;
  m_bExpanded = found ? 0 : 1;
  return found;
}

// The value 1 adds the key; any other value removes the first matching entry. The loop returns
// right after RemoveAt, as the later entries have moved down.
void CProperty::RecordCollapsed(int collapsed) {
  if (OwnerClassId() == kScriptedControlClassId || !m_pGridRoot || !m_pParent) return;
  const CString key = GetCollapsedKey();
  CStringArray& keys = m_pGridRoot->m_collapsedKeys;
  if (collapsed == 1) {
    keys.Add(key);
    return;
  }
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (keys[i] == key) {
      keys.RemoveAt(i);
      return;
    }
}

// Carries the collapsed state of this row's parent over to its new name. It must run while the
// parent still has the old name, because the key to look for is built from it.
void CProperty::RenameCollapsedKey(const CString& newName) {
  if (!m_pGridRoot || !m_pParent) return;
  CString old;
  old.Format("%s_%s_%d", m_pGridRoot->m_strName.GetString(), m_pParent->m_strName.GetString(), m_nStateNumber);
  CStringArray& keys = m_pGridRoot->m_collapsedKeys;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (keys[i] == old) {
      CString renamed;
      renamed.Format("%s_%s_%d", m_pGridRoot->m_strName.GetString(), newName.GetString(), m_nStateNumber);
      keys.Add(renamed);
      return;
    }
}

// Pass 0 or 1: any nonzero value closes the groups, but RecordCollapsed stores a key just for 1.
void CProperty::SetAllExpanded(int collapse) {
  for (auto& child : m_children) {
    if (!Group(child->m_nKind)) continue;
    child->m_bExpanded = collapse ? 0 : 1;
    child->RecordCollapsed(collapse);
    child->SetAllExpanded(collapse);
  }
}

// Pairs children by place and stops at the shorter list. The label test guards the flag alone; a
// group's children are compared even when its own label differs. The recorded collapsed keys are
// not updated.
void CProperty::CopyExpandedState(const CProperty* other) {
  if (!other || !other->IsValidKind()) return;
  auto mine = m_children.begin();
  for (const auto& theirs : other->m_children) {
    if (mine == m_children.end()) break;
    CProperty& here = **mine;
    if (Group(here.m_nKind)) here.CopyExpandedState(theirs.get());
    if (here.m_strLabel == theirs->m_strLabel) here.m_bExpanded = theirs->m_bExpanded;
    ++mine;
  }
}

// Sets the page item on this node and everything below it; m_pOwner is left as it is.
void CProperty::SetOwnerRecursive(CPrjItem* pageItem) {
  m_pPageItem = pageItem;
  for (auto& child : m_children) child->SetOwnerRecursive(pageItem);
}

// The node it is called on gets the link but keeps its own page item; its descendants get both.
void CProperty::SetLinkedObjectRecursive(CLinkedContainerChild* child, CPrjItem* childPageItem) {
  m_pLinkedChild = child;
  for (auto& c : m_children) {
    c->SetLinkedObjectRecursive(child, childPageItem);
    c->m_pPageItem = childPageItem;
  }
}

// Starts at the parent, so a row of kind 32 does not find itself. The kind is tested before the
// stop at the root, so the root can be the answer.
CProperty* CProperty::FindLinkAncestor() const {
  for (CProperty* p = m_pParent; p; p = p->m_pParent) {
    if (p->m_nKind == 32) return p;
    if (p == m_pRoot || p->m_pParent == p) break;
  }
  return nullptr;
}

// The top node's name is part of the path: Size under Font under Grid gives "Grid.Font.Size" with
// a dot as separator.
CString CProperty::GetNamePath(const CString& separator) const {
  CString path = m_strName;
  const CProperty* node = this;
  while (node->m_pParent && node->m_pParent != node) {
    node = node->m_pParent;
    path = node->m_strName + separator + path;
  }
  return path;
}

// Accepts a path that starts with this node's full path or its bare name. From Font, "Font.Size"
// leaves "Size", which the child matches by its own name. A path with neither start ends the
// search in this branch.
const CProperty* CProperty::FindByNamePath(const CString& path, const CString& separator) const {
  const CString own = GetNamePath(separator);
  if (path == m_strName || path == own) return this;
  CString rest;
  const CString a = own + separator;
  const CString b = m_strName + separator;
  if (path.Left(a.GetLength()) == a)
    rest = path.Mid(a.GetLength());
  else if (path.Left(b.GetLength()) == b)
    rest = path.Mid(b.GetLength());
  else
    return nullptr;
  for (const auto& child : m_children)
    if (const CProperty* found = child->FindByNamePath(rest, ".")) return found;
  return nullptr;
}

// With uid keys switched on at the root, a label holding "uid=" is replaced by the XML tag. A null
// root gives the plain label.
CString CProperty::KeyPart(const CProperty* root) const {
  if (root && root->m_bUidKeys && m_strLabel.Find("uid=") >= 0) return m_strXmlTag;
  return m_strLabel;
}

// The top node appears as the word Root instead of its label: B under A under the top gives
// "Root.A.B" with a dot. A nonzero flag withholds the root from KeyPart, so labels are used
// throughout.
CString CProperty::BuildKey(const CString& separator, int flag) const {
  if (!m_pRoot) return "Root";
  const CProperty* root = flag ? nullptr : m_pRoot;
  if (!m_pParent || m_pParent == this || m_bKeyRoot) return "Root";
  if (!m_pParent->m_pRoot) return "Root";
  CString parts = KeyPart(root);
  const CProperty* child = this;
  for (const CProperty* a = m_pParent; a; child = a, a = a->m_pParent) {
    // A node marked m_bKeyRoot ends the climb as the real top does, so keys below it are relative
    // to it.
    const bool top = a->m_pParent == a || !a->m_pParent || a == child->m_pRoot || a->m_bKeyRoot;
    if (top) return "Root" + separator + parts;
    parts = a->KeyPart(root) + separator + parts;
  }
  return "Root" + separator + parts;
}

const CProperty* CProperty::FindByKeyPath(const CString& key, const CString& mode, const CProperty* reference) const {
  if (key == m_strLabel) {
    // When both the parent and the reference have a mode name, those two decide at once and the
    // mode argument is not looked at.
    if (m_pParent && reference && !m_pParent->m_strModeName.IsEmpty() && !reference->m_strModeName.IsEmpty())
      return m_pParent->m_strModeName == reference->m_strModeName ? this : nullptr;
    if (mode.IsEmpty() || mode == m_strModeName) return this;
  }
  const CString own = BuildKey(".");
  if (key == own && (mode.IsEmpty() || mode == m_strModeName)) return this;
  CString rest;
  const CString a = own + ".";
  const CString b = m_strLabel + ".";
  // From the top, "Root.Font.Size" leaves "Font.Size"; the Font child then strips its label and
  // passes "Size" on.
  if (key.Left(a.GetLength()) == a)
    rest = key.Mid(a.GetLength());
  else if (key.Left(b.GetLength()) == b)
    rest = key.Mid(b.GetLength());
  else
    return nullptr;
  for (const auto& child : m_children)
    if (const CProperty* found = child->FindByKeyPath(rest, mode, reference)) return found;
  return nullptr;
}

// Looks inside a group before testing the group itself, so a changed row is preferred to its
// changed group.
CProperty* CProperty::FindFirstChanged() const {
  for (const auto& child : m_children) {
    if (Group(child->m_nKind))
      if (CProperty* found = child->FindFirstChanged()) return found;
    if (child->m_bChanged) return child.get();
  }
  return nullptr;
}

CProperty* CProperty::FindFirstWithUidFactor() const {
  for (const auto& child : m_children) {
    if (Group(child->m_nKind))
      if (CProperty* found = child->FindFirstWithUidFactor()) return found;
    if (child->m_nAux12 > 0) return child.get();
  }
  return nullptr;
}

// Here a node is tested before its children, so a group with a command wins over the rows inside
// it.
CProperty* CProperty::FindFirstControlCommand() const {
  for (const auto& child : m_children) {
    if (!child->m_strControlCommandValue.IsEmpty()) return child.get();
    if (Group(child->m_nKind))
      if (CProperty* found = child->FindFirstControlCommand()) return found;
  }
  return nullptr;
}

// A row that is not visible is skipped together with its whole subtree.
CProperty* CProperty::FindFirstSynchronized() const {
  for (const auto& child : m_children) {
    if (!child->IsVisible()) continue;
    if (Group(child->m_nKind))
      if (CProperty* found = child->FindFirstSynchronized()) return found;
    if (child->m_bSynchronized) return child.get();
  }
  return nullptr;
}

// The running count is handed down and returned: start 5 with three leaves gives 8. Groups add
// nothing themselves, even when empty.
int CProperty::CountLeaves(int start) const {
  int count = start;
  for (const auto& child : m_children) {
    if (Group(child->m_nKind))
      count = child->CountLeaves(count);
    else
      ++count;
  }
  return count;
}

// Appends to list without clearing it and returns how many were added by this call. A matching
// group is added and still searched. With positiveOnly, "3px" counts as 3 and passes, while "abc"
// reads as 0 and is left out.
int CProperty::CollectPropertiesByLabel(const CString& label, CPropertyList& list, int positiveOnly) const {
  int count = 0;
  for (const auto& child : m_children) {
    if (!child->IsVisible()) continue;
    if (child->GetDisplayName() == label && (!positiveOnly || std::atoi(child->m_strValue.GetString()) > 0)) {
      list.push_back(child.get());
      ++count;
    }
    if (Group(child->m_nKind)) count += child->CollectPropertiesByLabel(label, list, positiveOnly);
  }
  return count;
}

int CProperty::CollectPropertiesByTag(const CString& tag, CPropertyList& list, int positiveOnly) const {
  int count = 0;
  for (const auto& child : m_children) {
    if (!child->IsVisible()) continue;
    if (child->m_strXmlTag == tag && (!positiveOnly || std::atoi(child->m_strValue.GetString()) > 0)) {
      list.push_back(child.get());
      ++count;
    }
    if (Group(child->m_nKind)) count += child->CollectPropertiesByTag(tag, list, positiveOnly);
  }
  return count;
}

CProperty::ControlCommand CProperty::SetControlCommandValue(const CString& value, int record) {
  m_strControlCommandValue = value;
  if (!record) return {};
  CProperty* root = m_pRoot ? m_pRoot : this;
  const CString key = BuildKey(".");
  // The root remembers the key of the row whose command was recorded last.
  root->m_strControlCommandValue = key;
  // The record's fields hold 99, 199 and 29 characters; longer texts are cut.
  return {root->m_strName.Left(99), key.Left(199), value.Left(29)};
}
