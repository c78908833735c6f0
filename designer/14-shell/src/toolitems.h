// What the link's item operations share: the object kinds they tell apart
// and the items of scrolling lists, which the tool names by id as well.
#pragma once

#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/vscrolllist.h"

namespace qv::automation::toolitems {

inline constexpr int kSubpageReferenceType = 10;
inline constexpr int kScriptedControlType = 35;
inline constexpr int kScrollListType = 36;
inline constexpr int kVerticalListType = 39;

// The list object that holds a list item; null for anything else.
inline CDrawObj* ListOf(const CObject* item) {
  if (auto* row = dynamic_cast<const CScrollListChildItem*>(item)) return row->GetOwner();
  if (auto* row = dynamic_cast<const CVerticalScrollListChildItem*>(item)) return row->GetOwner();
  return nullptr;
}

inline bool IsListItem(const CObject* item) { return ListOf(item) != nullptr; }

inline CPrjDoc* ObjectDocument(const CDrawObj* object) {
  return object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
}

}  // namespace qv::automation::toolitems
