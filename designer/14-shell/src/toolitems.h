// What the link's item operations share: the object kinds they tell apart
// and the items of scrolling lists, which the tool names by id as well.
#pragma once

#include <cstring>

#include "qvapp/appmsgbox.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/scrolllistitem.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"

class CQuorvelShell;

namespace qv::automation {
class CToolLink;
}

namespace qv::automation::toolitems {

// While it lives, the boxes of a request of the tool go to the message log
// instead of waiting for a click (qvapp/appmsgbox.h).
CUnattendedBoxes BoxesToLog(CQuorvelShell& shell);

// Whether a project file at the path (made absolute) would pass the
// longest path a project may have; such a path is refused with the reason
// in the message log.
bool RefuseLongProjectPath(CQuorvelShell& shell, const CString& path);

// Holds the tool's notices back while a dialog runs for it (the tool hears
// the outcome from the answer).
struct HeldBack {
  explicit HeldBack(CToolLink& link) : m_link(link) { m_link.m_bHeldBack = 1; }
  ~HeldBack() { m_link.m_bHeldBack = 0; }
  HeldBack(const HeldBack&) = delete;
  HeldBack& operator=(const HeldBack&) = delete;
  CToolLink& m_link;
};

inline constexpr int kSubpageReferenceType = 10;
inline constexpr int kImageType = 19;
inline constexpr int kScriptedControlType = 35;
inline constexpr int kScrollListType = 36;
inline constexpr int kVerticalListType = 39;

// A list item's join of the catalogue's field (0 when the item keeps
// none; the digital join, or a vertical list item's serial join).
int ItemJoin(int id, CObject& item);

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

// The child items of a list object (a scripted control has children of
// its own kind, none of them items here).
inline bool HasChildItems(const CDrawObj& object) {
  const int type = object.GetClassID();
  return type == kScrollListType || type == kVerticalListType || type == kScriptedControlType;
}

inline int ChildItemCount(const CDrawObj& object) {
  if (auto* list = dynamic_cast<const CScrollList*>(&object))
    return list->FirstState() ? list->FirstState()->GetItemCount() : 0;
  if (auto* list = dynamic_cast<const CVerticalScrollList*>(&object)) return list->GetListItemCount();
  return 0;
}

inline CObject* ChildItemAt(const CDrawObj& object, int index) {
  if (index < 0 || index >= ChildItemCount(object)) return nullptr;
  if (auto* list = dynamic_cast<const CScrollList*>(&object)) return list->FirstState()->GetItem(index);
  if (auto* list = dynamic_cast<const CVerticalScrollList*>(&object)) return list->GetListItem(index);
  return nullptr;
}

// The state list of a group: 0 inactive, 1 active, 2 and 3 the
// highlighted (theme-style) lists; null where the object has none.
inline CDrawObjPropStateList* StateListOf(const CDrawObj& object, int group) {
  switch (group) {
    case 0: return object.GetInactiveStateList();
    case 1: return object.GetActiveStateList();
    case 2: return object.GetHighlightedInactiveStateList();
    case 3: return object.GetHighlightedActiveStateList();
    default: return nullptr;
  }
}

// Whether the object's kind takes part in key navigation at all.
inline bool IsNavigationKind(const CDrawObj& object) {
  return dynamic_cast<const CNavigationTargets*>(&object) || dynamic_cast<const CSubObject*>(&object);
}

// One record being built for one selector: which keys it wants, and the
// single-key rule (a plain selector ends the record after its one entry).
class RecordWriter {
 public:
  explicit RecordWriter(const CString& selector) : m_selector(selector), m_multi(IsMultiKeySelector(selector)) {}
  bool Wants(const char* key) {
    CString current;
    int exact = 0;
    const bool wanted = IsRecordKeyWanted(key, current, m_multi, m_selector, exact) != 0;
    if (wanted) m_exact = exact;
    return wanted;
  }
  // Writes the entry when the key is wanted; true when the record ends
  // here (single-key mode).
  bool Put(const char* key, const CString& value) {
    if (!Wants(key)) return false;
    m_text += FormatRecordEntry(key, value);
    return IsSingle();
  }
  void Raw(const CString& text) { m_text += text; }
  bool IsSingle() const { return !m_selector.IsEmpty() && !m_multi; }
  int IsPattern() const { return m_multi; }
  // Whether the last wanted key was asked for in its exact form (KEY+).
  int Exact() const { return m_exact; }
  CString& Text() { return m_text; }

 private:
  CString m_selector;
  int m_multi;
  int m_exact = 0;
  CString m_text;
};

// The key of the index of a hard-key array, built for the count when the
// owner has none yet (a project's keys, or a page's); null past its end.
inline HARDKEYS* KeyAt(CPrjData& data, CPrjDoc* project, int count, int index) {
  if (data.m_hardKeys.empty()) {
    data.m_nHardKeyCount = count;
    data.ResetHardKeys();
    data.SetOwner(project);
  }
  return index >= 0 && index < static_cast<int>(data.m_hardKeys.size()) ? data.m_hardKeys[index].get() : nullptr;
}
inline HARDKEYS* KeyAt(CPageData& data, CPrjDoc* document, CPrjItem* page, int count, int index) {
  if (data.m_hardKeys.empty()) {
    data.m_nHardKeyCount = count;
    data.ResetHardKeys();
    data.SetOwner(document, page);
  }
  return index >= 0 && index < static_cast<int>(data.m_hardKeys.size()) ? data.m_hardKeys[index].get() : nullptr;
}

// The join-property entries of an item (state -1, mode 0) when "PP" is
// wanted; they never end the record.
void PutProperties(const CToolLink& link, RecordWriter& w, CObject* item);

inline CString DecimalText(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// The readers of the tool's field values: a text's beginning, a number at
// the start of a value (leading blanks, an optional sign and the digits
// after it; 0 without digits) and a switch ("1" is on).
inline bool BeginsWith(const CString& text, const char* start) {
  return text.Left(static_cast<int>(strlen(start))) == start;
}
inline int ReadNumber(const CString& value) {
  const char* p = value.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    if (number > 0x7FFFFFFF) number = 0x7FFFFFFF;
  }
  return static_cast<int>(negative ? -number : number);
}
inline bool IsOn(const CString& value) { return value == "1"; }

}  // namespace qv::automation::toolitems
