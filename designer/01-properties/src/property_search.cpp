// Searches and collecting walks over a property tree. Each looks only at
// the nodes below the node it is called on, children in list order, and
// each has its own set of container kinds and its own rule for what it
// passes over; those differences are deliberate.
#include <cstdlib>

#include "qvproperties/property.h"

namespace {

// Walks the tree depth first and hands back plain pointers to rows that their parents still own.
// The find methods stop at the first match and give null without one, while the collecting methods
// append to the caller's list and return how many they added. DeleteDescendantByDisplayName
// destroys a row, which leaves pointers gathered earlier to it or its descendants dangling. Some
// walks test m_bVisible directly, others call IsVisible, which also weighs suppression and script
// flags, so the two are not interchangeable.
bool Container(int kind) { return CProperty::IsContainerKind(kind); }

// Decimal value of a text as atoi reads it.
int LeadingNumber(const CString& text) { return std::atoi(text.GetString()); }

}  // namespace

// Mode 1 compares display names, any other mode m_strName. A suppressed row is passed over with
// its subtree, but one with m_bVisible off is still found.
CProperty* CProperty::FindPropertyByName(const CString& text, int mode) const {
  if (text.IsEmpty()) return nullptr;
  for (const auto& child : m_children) {
    if (child->m_bSuppressed) continue;
    const CString shown = mode == 1 ? child->GetDisplayName() : child->m_strName;
    if (shown == text) return child.get();
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyByName(text, mode)) return found;
  }
  return nullptr;
}

// Unlike FindPropertyByName with mode 1, this also finds suppressed rows.
CProperty* CProperty::FindPropertyByDisplayName(const CString& text) const {
  if (text.IsEmpty()) return nullptr;
  for (const auto& child : m_children) {
    if (child->GetDisplayName() == text) return child.get();
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyByDisplayName(text)) return found;
  }
  return nullptr;
}

// There is no guard for an empty key: it matches the first row whose key is empty.
CProperty* CProperty::FindPropertyByKey(const CString& key, int skipHidden) const {
  for (const auto& child : m_children) {
    if (skipHidden && !child->m_bVisible) continue;
    if (child->m_strKey == key) return child.get();
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyByKey(key, skipHidden)) return found;
  }
  return nullptr;
}

// The text may stand anywhere in the key, so "Size" also matches "Font.Size". Without a reference,
// or with one that has no mode name, rows of any mode qualify.
CProperty* CProperty::FindPropertyByKeyAndMode(const CString& text, const CProperty* reference) const {
  const CString mode = reference ? reference->m_strModeName : CString();
  for (const auto& child : m_children) {
    if (!child->m_bVisible) continue;
    if (child->m_strKey.Find(text.GetString()) >= 0 && (mode.IsEmpty() || child->m_strModeName == mode))
      return child.get();
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyByKeyAndMode(text, reference)) return found;
  }
  return nullptr;
}

CProperty* CProperty::FindPropertyByLabelAndMode(const CString& label, const CString& mode, int useParentChoice) const {
  if (label.IsEmpty()) return nullptr;
  for (const auto& child : m_children) {
    if (child->m_bSuppressed || !child->m_bVisible) continue;
    bool modeMatches = false;
    if (!useParentChoice) {
      modeMatches = child->m_strModeName == mode;
    } else if (const CProperty* p = child->m_pParent) {
      // The mode is taken from the parent's selected choice: with values Normal and Pressed and
      // index 1, just Pressed matches. The range check keeps an unset or outdated index from
      // reading past the array.
      const int index = p->m_nSelectedIndex;
      modeMatches = index >= 0 && index < p->m_choiceValues.GetSize() && p->m_choiceValues[index] == mode;
    }
    if (modeMatches && child->GetDisplayName() == label) return child.get();
    const int k = child->m_nKind;
    // Kind 32 is not entered here, and a group is searched even when its own mode did not match.
    if (k == 0 || k == 44 || k == 50 || k == 51)
      if (CProperty* found = child->FindPropertyByLabelAndMode(label, mode, useParentChoice)) return found;
  }
  return nullptr;
}

// Both names are display names, and parentName is compared with the direct parent, not with
// ancestors further up.
CProperty* CProperty::FindPropertyByNameAndParent(const CString& name, const CString& parentName,
                                                  int includeHidden) const {
  if (name.IsEmpty()) return nullptr;
  for (const auto& child : m_children) {
    if (!includeHidden && (child->m_bSuppressed || !child->m_bVisible)) continue;
    if (child->GetDisplayName() == name && child->m_pParent && child->m_pParent->GetDisplayName() == parentName)
      return child.get();
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyByNameAndParent(name, parentName, includeHidden)) return found;
  }
  return nullptr;
}

CProperty* CProperty::FindPropertyByIdAndItem(int id, int item, int exact) const {
  // The class comes from the node being searched, and is asked again at each level.
  const int classId = OwnerClassId();
  for (const auto& child : m_children) {
    const CProperty& c = *child;
    if (!Container(c.m_nKind)) {
      bool match;
      if (exact)
        match = (classId == kAnimationClassId && c.m_nPropertyId == id && c.m_nSubItem == item) ||
                (c.m_nPropertyId == id && c.m_nItemNumber == item);
      else
        match = c.m_nPropertyId == id;
      if (match) return child.get();
      continue;
    }
    // A group must match both id and item even when exact is 0, and the search below it is exact
    // in either case. The loose id match therefore reaches just the direct leaves of the first
    // node.
    if (c.m_nPropertyId == id && c.m_nItemNumber == item) return child.get();
    if (CProperty* found = c.FindPropertyByIdAndItem(id, item, 1)) return found;
  }
  return nullptr;
}

// Kind 44 is tested itself but not entered, so rows below it are not found by raw id.
CProperty* CProperty::FindPropertyByRawId(int rawId) const {
  for (const auto& child : m_children) {
    if (child->m_nRawId == rawId) return child.get();
    const int k = child->m_nKind;
    if (k == 0 || k == 32 || k == 50 || k == 51)
      if (CProperty* found = child->FindPropertyByRawId(rawId)) return found;
  }
  return nullptr;
}

// The argument is compared with m_nKind, not with a property id. Descendants are tried before the
// group holding them.
CProperty* CProperty::FindPropertyById(int kind) const {
  for (const auto& child : m_children) {
    if (Container(child->m_nKind))
      if (CProperty* found = child->FindPropertyById(kind)) return found;
    if (child->m_nKind == kind) return child.get();
  }
  return nullptr;
}

int CProperty::DeleteDescendantByDisplayName(const CString& text) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if ((*it)->GetDisplayName() == text) {
      // Erasing destroys the row and its whole subtree and invalidates the iterator, so the loop
      // must end here. The cursor index is reset because positions in this list have shifted.
      m_children.erase(it);
      m_nCursorIndex = -1;
      return 1;
    }
    if (Container((*it)->m_nKind) && (*it)->DeleteDescendantByDisplayName(text)) return 1;
  }
  return 0;
}

// A marked group is listed together with its marked descendants, the group first.
int CProperty::CollectMarkedProperties(CPropertyList& list) const {
  int count = 0;
  for (const auto& child : m_children) {
    if (child->m_bMark) {
      list.push_back(child.get());
      ++count;
    }
    if (Container(child->m_nKind)) count += child->CollectMarkedProperties(list);
  }
  return count;
}

// Like FindPropertyById this compares kinds. Groups are entered but not listed, even if their kind
// matches, and a group with m_bVisible off hides its whole subtree unless includeHidden is set.
int CProperty::CollectPropertiesById(int kind, CPropertyList& list, int includeHidden, int positiveOnly) const {
  int count = 0;
  for (const auto& child : m_children) {
    if (!includeHidden && !child->m_bVisible) continue;
    if (Container(child->m_nKind)) {
      count += child->CollectPropertiesById(kind, list, includeHidden, positiveOnly);
      continue;
    }
    if (child->m_nKind != kind) continue;
    if (positiveOnly && LeadingNumber(child->m_strValue) <= 0) continue;
    list.push_back(child.get());
    ++count;
  }
  return count;
}

int CProperty::CollectPropertiesByAttribute(const CString& text, CPropertyList& list) const {
  int count = 0;
  for (const auto& child : m_children) {
    // A row is passed over just when it is both invisible and read-only; a hidden row that can be
    // edited is still collected.
    if (!child->IsVisible() && child->IsReadOnly()) continue;
    if (child->m_strAttributes.Find(text.GetString()) >= 0) {
      list.push_back(child.get());
      ++count;
    }
    if (Container(child->m_nKind)) count += child->CollectPropertiesByAttribute(text, list);
  }
  return count;
}

// Rebuilds the flag for all rows below this node, so marks from an earlier call do not survive and
// an empty list clears them. It goes into each child, whatever its kind.
void CProperty::MarkEditedProperties(const std::vector<int>& changedIds) {
  for (auto& child : m_children) {
    child->m_bEdited = 0;
    for (int id : changedIds)
      if (id == child->m_nPropertyId) child->m_bEdited = 1;
    child->MarkEditedProperties(changedIds);
  }
}
