/*
 * Holds a tree of property rows and copies, walks, changes and archives it. A node owns its
 * children through m_children, while parent, root, owner and page item are plain pointers, set
 * separately. Lookups by index and by pointer share one cursor, m_cursor with m_nCursorIndex,
 * where a negative index means unset; code that inserts ahead of it or erases must reset it.
 * Archiving goes down the tree through Serialize and SerializeFields, and on loading NewChildFor
 * sets the links that the archive does not hold.
 */
#include "qvproperties/property.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "qvarchive/writtenversion.h"
#include "qvcore/logfont.h"

namespace {

// The default font of a font row.
LOGFONTA DefaultFont() {
  // The braces zero the fields that are not set below, such as italic, underline and character
  // set.
  LOGFONTA f{};
  f.lfHeight = 16;
  f.lfWeight = 400;
  f.lfOutPrecision = 4;
  f.lfClipPrecision = 2;
  f.lfQuality = 1;
  f.lfPitchAndFamily = 0x22;
  qv::SetFaceName(f, qv::kDefaultFaceName);
  return f;
}

CPrjItem* PageItemOf(const IPropertyOwner* object) { return object ? object->GetOwnerPageItem() : nullptr; }

// The smallest record of a child: its version.
constexpr ULONGLONG kMinChildBytes = 4;

}  // namespace

int CProperty::OwnerClassId() const { return ClassIdOf(m_pOwner); }

// Null texts become empty ones. Kind 11 is the one kind that starts with the default font, and the
// one whose font is archived.
CProperty::CProperty(int kind, const char* name, const char* label, DWORD extraData)
    : m_nKind(kind), m_strName(name ? name : ""), m_strLabel(label ? label : ""), m_dwExtraData(extraData) {
  if (kind == 11) m_font = DefaultFont();
}

CProperty::CProperty() = default;

// The copy starts without children and without a delete watcher, yet its parent, root and owner
// pointers lead into the source's tree. Visibility and read-only state are taken through
// IsVisible() and IsReadOnly(), so the copy stores their answers as 0 or 1, whereas CopyFrom takes
// the raw fields.
CProperty::CProperty(const CProperty& other)
    : m_nKind(other.m_nKind),
      m_strName(other.m_strName),
      m_strValue(other.m_strValue),
      m_strLabel(other.m_strLabel),
      m_strEditorText(other.m_strEditorText),
      m_strParamText(other.m_strParamText),
      m_strImagePath(other.m_strImagePath),
      m_bSerialPath(other.m_bSerialPath),
      m_strAuxText2(other.m_strAuxText2),
      m_strCountPropertyName(other.m_strCountPropertyName),
      m_strAuxText3(other.m_strAuxText3),
      m_strAuxText4(other.m_strAuxText4),
      m_strAttributes(other.m_strAttributes),
      m_strXmlTag(other.m_strXmlTag),
      m_strModeName(other.m_strModeName),
      m_strAuxText5(other.m_strAuxText5),
      m_strKey(other.m_strKey),
      m_strDescription(other.m_strDescription),
      m_strAuxText6(other.m_strAuxText6),
      m_strControlCommandValue(other.m_strControlCommandValue),
      m_strToolValue(other.m_strToolValue),
      m_dwExtraData(other.m_dwExtraData),
      m_bVisible(other.IsVisible() ? 1 : 0),
      m_bReadOnly(other.IsReadOnly() ? 1 : 0),
      m_bSuppressed(other.m_bSuppressed),
      m_bExpanded(other.m_bExpanded),
      m_bFixed(other.m_bFixed),
      m_bChanged(other.m_bChanged),
      m_bMark(other.m_bMark),
      m_nAux6(other.m_nAux6),
      m_nRawId(other.m_nRawId),
      m_nPropertyId(other.m_nPropertyId),
      m_nSelectedIndex(other.m_nSelectedIndex),
      m_nAux7(other.m_nAux7),
      m_nPreviousSelectedIndex(other.m_nPreviousSelectedIndex),
      m_bNestedParameter(other.m_bNestedParameter),
      m_nItemUid(other.m_nItemUid),
      m_nAux11(other.m_nAux11),
      m_nAux12(other.m_nAux12),
      m_font(other.m_font),
      m_crColor(other.m_crColor),
      m_wColorFlag(other.m_wColorFlag),
      m_dwScriptFlags(other.m_dwScriptFlags),
      m_pLinkedChild(other.m_pLinkedChild),
      m_pRoot(other.m_pRoot),
      m_pParent(other.m_pParent),
      m_pOwner(other.m_pOwner),
      m_pPageItem(other.m_pPageItem),
      m_nAux14(other.m_nAux14),
      m_nAux15(other.m_nAux15),
      m_pAuxRef2(other.m_pAuxRef2),
      m_schema(other.m_schema) {
  m_nColorExtra = other.m_nColorExtra;
  m_choiceValues.Copy(other.m_choiceValues);
}

CProperty::~CProperty() {
  // The body runs before the members are destroyed, so the watcher is told while this node's
  // fields and children still exist.
  if (m_pDeleteWatcher) m_pDeleteWatcher->PropertyDeleted(this);
}

// Takes over the values but not the place in the tree: the links, and m_nAux14 with them, are
// filled only where they are still empty. A node under parent A that copies from a node under
// parent B stays under A. The children of both nodes are left alone.
CProperty* CProperty::CopyFrom(const CProperty& other) {
  // Copying a node onto itself must stop here, or m_objects would be emptied at the end.
  if (&other == this) return this;
  m_strName = other.m_strName;
  m_strValue = other.m_strValue;
  m_strLabel = other.m_strLabel;
  m_strKey = other.m_strKey;
  m_nKind = other.m_nKind;
  if (!m_pLinkedChild) m_pLinkedChild = other.m_pLinkedChild;
  if (!m_pOwner) m_pOwner = other.m_pOwner;
  if (!m_pRoot) m_pRoot = other.m_pRoot;
  if (!m_pParent) m_pParent = other.m_pParent;
  if (!m_pPageItem) m_pPageItem = other.m_pPageItem;
  if (!m_nAux14) m_nAux14 = other.m_nAux14;
  if (!m_pGridRoot) m_pGridRoot = other.m_pGridRoot;
  m_dwScriptFlags = other.m_dwScriptFlags;
  m_font = other.m_font;
  m_crColor = other.m_crColor;
  m_wColorFlag = other.m_wColorFlag;
  m_nColorExtra = other.m_nColorExtra;
  m_strChoiceList = other.m_strChoiceList;
  m_strEditorText = other.m_strEditorText;
  m_strParamText = other.m_strParamText;
  m_strImagePath = other.m_strImagePath;
  m_bSerialPath = other.m_bSerialPath;
  m_bVisible = other.m_bVisible;
  m_bReadOnly = other.m_bReadOnly;
  m_bSuppressed = other.m_bSuppressed;
  m_bFixed = other.m_bFixed;
  m_bSavedXml = other.m_bSavedXml;
  m_bChanged = other.m_bChanged;
  m_bMark = other.m_bMark;
  m_bSynchronized = other.m_bSynchronized;
  m_bSyncEnabled = other.m_bSyncEnabled;
  m_bExpanded = other.m_bExpanded;
  m_nAuxFlag1 = other.m_nAuxFlag1;
  m_dwExtraData = other.m_dwExtraData;
  m_nRawId = other.m_nRawId;
  m_nPropertyId = other.m_nPropertyId;
  m_nSelectedIndex = other.m_nSelectedIndex;
  m_nPreviousSelectedIndex = other.m_nPreviousSelectedIndex;
  m_nItemNumber = other.m_nItemNumber;
  m_nStateNumber = other.m_nStateNumber;
  m_bNestedParameter = other.m_bNestedParameter;
  m_nItemUid = other.m_nItemUid;
  m_nSubItem = other.m_nSubItem;
  m_nEditorKind = other.m_nEditorKind;
  m_nAux1 = other.m_nAux1;
  m_nAux2 = other.m_nAux2;
  m_nAux3 = other.m_nAux3;
  m_nAux4 = other.m_nAux4;
  m_nAux5 = other.m_nAux5;
  m_nAux6 = other.m_nAux6;
  m_nAux7 = other.m_nAux7;
  m_nAux8 = other.m_nAux8;
  m_nAux9 = other.m_nAux9;
  m_nAux10 = other.m_nAux10;
  m_nAux11 = other.m_nAux11;
  m_nAux12 = other.m_nAux12;
  m_nAux13 = other.m_nAux13;
  m_nAux15 = other.m_nAux15;
  m_nAux16 = other.m_nAux16;
  m_nAux17 = other.m_nAux17;
  m_nAux18 = other.m_nAux18;
  m_nCanPaste = other.m_nCanPaste;
  m_nAux22 = other.m_nAux22;
  m_nAux23 = other.m_nAux23;
  m_nAux24 = other.m_nAux24;
  m_nAux25 = other.m_nAux25;
  m_pAuxRef2 = other.m_pAuxRef2;
  m_choiceValues.Copy(other.m_choiceValues);
  m_choiceCodes = other.m_choiceCodes;
  m_schema = other.m_schema;
  m_bEdited = other.m_bEdited;
  m_bValuesDiffer = other.m_bValuesDiffer;
  m_bLastEntry = other.m_bLastEntry;
  m_bValueCodes = other.m_bValueCodes;
  m_strDescription = other.m_strDescription;
  m_strControlCommandValue = other.m_strControlCommandValue;
  m_strToolValue = other.m_strToolValue;
  m_strCountPropertyName = other.m_strCountPropertyName;
  m_strAttributes = other.m_strAttributes;
  m_strXmlTag = other.m_strXmlTag;
  m_strModeName = other.m_strModeName;
  m_strAuxText2 = other.m_strAuxText2;
  m_strAuxText3 = other.m_strAuxText3;
  m_strAuxText4 = other.m_strAuxText4;
  m_strAuxText5 = other.m_strAuxText5;
  m_strAuxText6 = other.m_strAuxText6;
  m_objects.clear();
  return this;
}

// ---- Child list ---------------------------------------------------------------------

CProperty::ChildList::iterator CProperty::IteratorOf(const CProperty* child) {
  // as_const selects the overload that does the search; without it this method would call itself
  // without end. Erasing an empty range then removes nothing and yields a non-const iterator.
  const ChildList::const_iterator found = std::as_const(*this).IteratorOf(child);
  return m_children.erase(found, found);  // the same place, writable
}

// Returns end() when the child is not in this list, which callers must test before using the
// result. The pointer is only compared, so a stale one is not followed. A miss leaves the cursor
// as it was.
CProperty::ChildList::const_iterator CProperty::IteratorOf(const CProperty* child) const {
  // The child reached last, or the one after it, are found at once: a walk
  // from child to child costs one step each.
  if (m_nCursorIndex >= 0) {
    // The cursor may be dereferenced only while its index is not negative, as an erase may have
    // invalidated it.
    if (m_cursor->get() == child) return m_cursor;
    const auto next = std::next(m_cursor);
    if (next != m_children.end() && next->get() == child) {
      m_cursor = next;
      ++m_nCursorIndex;
      return next;
    }
  }
  int index = 0;
  auto it = m_children.begin();
  for (; it != m_children.end(); ++it, ++index)
    if (it->get() == child) {
      m_cursor = it;
      m_nCursorIndex = index;
      break;
    }
  return it;
}

// Picks the cheapest start and then steps. With 100 children and the cursor at 60, index 70 is 10
// steps from the cursor and 29 from the end, so the cursor wins. Index 95 is 35 steps from the
// cursor but 4 from the end, so the walk starts at 99. An index out of range gives null and leaves
// the cursor alone.
CProperty* CProperty::GetChildAt(int index) const {
  const int count = GetChildCount();
  if (index < 0 || index >= count) return nullptr;
  // From the nearest of the first child, the last one and the one reached
  // last.
  const int fromEnd = count - 1 - index;
  ChildList::const_iterator it;
  int at = 0;
  if (m_nCursorIndex >= 0 && std::abs(index - m_nCursorIndex) <= std::min(index, fromEnd)) {
    it = m_cursor;
    at = m_nCursorIndex;
  } else if (index <= fromEnd) {
    it = m_children.begin();
  } else {
    it = std::prev(m_children.end());
    at = count - 1;
  }
  // The distance is negative when walking back, for example 95 - 99 = -4.
  std::advance(it, index - at);
  m_cursor = it;
  m_nCursorIndex = index;
  return it->get();
}

// A position is the pointer of the child to return next. It is moved on before the child is handed
// out, so a caller may remove the returned child and go on, but must not remove the one that
// position now names. A position no longer in the list ends the walk.
CProperty* CProperty::GetNextChild(ChildPosition& position) const {
  CProperty* child = position;
  if (!child) return nullptr;
  auto it = IteratorOf(child);
  if (it == m_children.end()) {
    position = nullptr;
    return nullptr;
  }
  ++it;
  position = it == m_children.end() ? nullptr : it->get();
  return child;
}

CProperty* CProperty::GetChildAfter(const CProperty* child) const {
  auto it = IteratorOf(child);
  if (it == m_children.end()) return nullptr;
  ++it;
  return it == m_children.end() ? nullptr : it->get();
}

ChildPosition CProperty::FindChildPosition(const CProperty* child) const {
  auto it = IteratorOf(child);
  return it == m_children.end() ? nullptr : it->get();
}

// When several children share a sub-item number, the first one in list order is returned.
CProperty* CProperty::FindChildBySubItem(int subItem) const {
  for (const auto& child : m_children)
    if (child->m_nSubItem == subItem) return child.get();
  return nullptr;
}

// Takes ownership but sets no parent, root or owner; AddChild does that. Adding at the end shifts
// no earlier child, so the cursor's index stays right.
ChildPosition CProperty::AppendChild(std::unique_ptr<CProperty> node) {
  if (!node) return nullptr;
  m_children.push_back(std::move(node));
  return m_children.back().get();
}

CProperty* CProperty::AddChild(std::unique_ptr<CProperty> child) {
  if (!child) return nullptr;
  // A node without a root becomes the root of its own tree, and the child takes that over.
  if (!m_pRoot) m_pRoot = this;
  child->m_pParent = this;
  child->m_pRoot = m_pRoot;
  // An owner that the child already has is kept, unlike in InsertChild, which replaces it.
  if (!child->m_pOwner) child->m_pOwner = m_pOwner;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

namespace {

// The label "Create_ID_Name" is a marker that is replaced by "#" and the name without its spaces:
// name "Fill Color" gives "#FillColor". Other labels pass unchanged, and a null one becomes empty.
CString RewrittenLabel(const char* name, const char* label) {
  CString shown = label ? label : "";
  if (shown == "Create_ID_Name") {
    CString bare = name ? name : "";
    bare.Remove(' ');
    shown = "#" + bare;
  }
  return shown;
}

}  // namespace

// Adds a new last child and returns it; the list owns it, so the pointer is valid only until that
// child is removed.
CProperty* CProperty::AddChildProperty(const char* name, const char* label, int kind, DWORD extraData) {
  if (!m_pRoot) m_pRoot = this;
  const CString shown = RewrittenLabel(name, label);
  auto node = std::make_unique<CProperty>(kind, name, shown.GetString(), extraData);
  node->m_pOwner = m_pOwner;
  node->m_pParent = this;
  node->m_pRoot = m_pRoot;
  CProperty* placed = node.get();
  m_children.push_back(std::move(node));
  placed->m_strLabel = shown;
  placed->m_strKey = placed->BuildKey(".");
  return placed;
}

// Makes a node that already names this one as its parent but is not yet in the child list. The
// caller owns it until it is placed, and unlike AddChildProperty this leaves an empty m_pRoot
// empty in both nodes.
std::unique_ptr<CProperty> CProperty::CreateChildProperty(const char* name, const char* label, int kind,
                                                          DWORD extraData) {
  const CString shown = RewrittenLabel(name, label);
  auto node = std::make_unique<CProperty>(kind, name, shown.GetString(), extraData);
  node->m_pOwner = m_pOwner;
  node->m_pParent = this;
  node->m_pRoot = m_pRoot;
  node->m_strKey = node->BuildKey(".");
  return node;
}

// Puts the node first for where 0, last for 1, before the anchor for 2 and after it for 3. If the
// anchor is null or not a child of this node, 3 appends, while 2 goes to the head or the tail as
// anchorlessHead says. Another value returns null, and the node is destroyed with the parameter.
CProperty* CProperty::Place(std::unique_ptr<CProperty> node, ChildPosition anchor, int where, bool anchorlessHead) {
  auto at = m_children.end();
  auto anchorIt = anchor ? IteratorOf(anchor) : m_children.end();
  const bool haveAnchor = anchor && anchorIt != m_children.end();
  switch (where) {
    case 0: at = m_children.begin(); break;
    case 1: at = m_children.end(); break;
    case 2: at = haveAnchor ? anchorIt : (anchorlessHead ? m_children.begin() : m_children.end()); break;
    case 3: at = haveAnchor ? std::next(anchorIt) : m_children.end(); break;
    default: return nullptr;
  }
  CProperty* placed = node.get();
  m_children.insert(at, std::move(node));
  // An insert ahead of the cursor shifts its child, so the stored index would no longer match.
  m_nCursorIndex = -1;
  return placed;
}

CProperty* CProperty::InsertChildProperty(const char* name, const char* label, int kind, int where,
                                          ChildPosition anchor) {
  // Tested first, so that a bad value creates nothing and leaves m_pRoot unchanged. From here on
  // Place cannot return null.
  if (where < 0 || where > 3) return nullptr;
  if (!m_pRoot) m_pRoot = this;
  // The label is used as given, without the rewriting of AddChildProperty, and the extra data is
  // fixed at 1.
  auto node = std::make_unique<CProperty>(kind, name, label, 1);
  node->m_pOwner = m_pOwner;
  node->m_pParent = this;
  node->m_pRoot = m_pRoot;
  CProperty* placed = Place(std::move(node), anchor, where, false);
  if (placed) placed->m_strKey = placed->BuildKey(".");
  return placed;
}

// Takes over a finished node and overwrites its owner, page item, parent and root, but not those
// of its descendants. Its key is not rebuilt. The result is 0 in every case, so it tells nothing
// about the placing.
int CProperty::InsertChild(std::unique_ptr<CProperty> node, ChildPosition anchor, int where) {
  if (!node) return 0;
  node->m_pOwner = m_pOwner;
  node->m_pPageItem = m_pOwner ? PageItemOf(m_pOwner) : nullptr;
  node->m_pParent = this;
  node->m_pRoot = m_pRoot;
  // With true, where 2 without a usable anchor puts the node at the head; InsertChildProperty puts
  // it at the tail.
  Place(std::move(node), anchor, where, true);
  return 0;
}

// Appends a copy of each child of source, going down into containers; children already here stay.
// A uid of 0 or more is stamped on every copy, while a negative one lets each child keep its own.
// The source must not be this node, as the loop would then append to the list it walks.
void CProperty::DuplicateInto(const CProperty* source, int uid) {
  for (const auto& s : source->m_children) {
    // The constructor's arguments are only a start: kind, name, label and extra data are all
    // overwritten below.
    auto n = std::make_unique<CProperty>(0, m_strName.GetString(), m_strLabel.GetString(), m_dwExtraData);
    const CProperty& c = *s;
    n->m_nKind = c.m_nKind;
    n->m_strName = c.m_strName;
    n->m_strValue = c.m_strValue;
    n->m_strLabel = c.m_strLabel;
    // The key is copied as text, whereas CloneChildrenFrom builds a new one.
    n->m_strKey = c.m_strKey;
    n->m_strChoiceList = c.m_strChoiceList;
    n->m_strEditorText = c.m_strEditorText;
    n->m_strParamText = c.m_strParamText;
    n->m_strImagePath = c.m_strImagePath;
    n->m_strAuxText2 = c.m_strAuxText2;
    n->m_strAuxText3 = c.m_strAuxText3;
    n->m_strAuxText4 = c.m_strAuxText4;
    n->m_strAuxText5 = c.m_strAuxText5;
    n->m_strAuxText6 = c.m_strAuxText6;
    n->m_strAuxText7 = c.m_strAuxText7;
    n->m_strAuxText10 = c.m_strAuxText10;
    n->m_strCountPropertyName = c.m_strCountPropertyName;
    n->m_strAttributes = c.m_strAttributes;
    n->m_strXmlTag = c.m_strXmlTag;
    n->m_strModeName = c.m_strModeName;
    n->m_strDescription = c.m_strDescription;
    n->m_strControlCommandValue = c.m_strControlCommandValue;
    n->m_dwExtraData = c.m_dwExtraData;
    n->m_bVisible = c.m_bVisible;
    n->m_bReadOnly = c.m_bReadOnly;
    n->m_bSuppressed = c.m_bSuppressed;
    n->m_bExpanded = c.m_bExpanded;
    n->m_bFixed = c.m_bFixed;
    n->m_bSavedXml = c.m_bSavedXml;
    n->m_bChanged = c.m_bChanged;
    n->m_bMark = c.m_bMark;
    n->m_bSynchronized = c.m_bSynchronized;
    n->m_bSyncEnabled = c.m_bSyncEnabled;
    n->m_nAux4 = c.m_nAux4;
    n->m_nAux5 = c.m_nAux5;
    n->m_nAux6 = c.m_nAux6;
    n->m_nAux7 = c.m_nAux7;
    n->m_nAux8 = c.m_nAux8;
    n->m_nAux9 = c.m_nAux9;
    n->m_nAux10 = c.m_nAux10;
    n->m_nAux11 = c.m_nAux11;
    n->m_nAux12 = c.m_nAux12;
    n->m_nRawId = c.m_nRawId;
    n->m_nSelectedIndex = c.m_nSelectedIndex;
    n->m_nPreviousSelectedIndex = c.m_nPreviousSelectedIndex;
    n->m_bNestedParameter = c.m_bNestedParameter;
    n->m_nItemUid = uid >= 0 ? uid : c.m_nItemUid;
    n->m_nEditorKind = c.m_nEditorKind;
    n->m_font = c.m_font;
    n->m_crColor = c.m_crColor;
    n->m_wColorFlag = c.m_wColorFlag;
    n->m_nColorExtra = c.m_nColorExtra;
    n->m_dwScriptFlags = c.m_dwScriptFlags;
    n->m_schema = c.m_schema;
    n->m_choiceCodes = m_choiceCodes;
    n->m_pRoot = m_pRoot;
    n->m_pParent = this;
    n->m_pLinkedChild = m_pLinkedChild;
    if (m_pOwner) {
      n->m_pOwner = m_pOwner;
      n->m_pPageItem = PageItemOf(m_pOwner);
    } else {
      // Without an owner to ask, the page item comes from the source node.
      n->m_pPageItem = source->m_pPageItem;
    }
    CProperty* placed = n.get();
    m_children.push_back(std::move(n));
    if (IsContainerKind(c.m_nKind)) {
      // With a negative uid, a container's own uid goes down to its descendants: uid -1 and a
      // container with uid 7 give 7 to everything below it.
      placed->DuplicateInto(&c, uid >= 0 ? uid : c.m_nItemUid);
      if (c.m_nKind == 44) {
        // Only kind 44 gets its choice values copied here, after its children have been
        // duplicated.
        placed->m_choiceValues.Copy(c.m_choiceValues);
        // An index of -1 counts as the first choice when picking the text. With three choices, -1
        // uses choice 0, while 5 is out of range and leaves the copied visibility alone.
        const int index = placed->m_nSelectedIndex == -1 ? 0 : placed->m_nSelectedIndex;
        if (placed->m_choiceValues.GetSize() > 0 && index >= 0 && index < placed->m_choiceValues.GetSize()) {
          const CString text = placed->GetChoiceText(index);
          if (placed->GetChoiceCount() >= 2) placed->ApplyModeVisibility(text);
        }
      }
    }
  }
}

// The second argument is ignored; the source's own uid is stamped on all copies.
void CProperty::DuplicateChildrenOf(const CProperty* source, int) {
  if (!source || source == this) return;
  DuplicateInto(source, source->m_nItemUid);
}

// Appends clones of the source's children with links into this tree. A copyValues of 0 leaves the
// first level at default values only, since the levels below are always cloned with 1.
void CProperty::CloneChildrenFrom(const CProperty* source, int copyValues) {
  if (!source || source == this) return;
  for (const auto& s : source->m_children) {
    auto n = std::make_unique<CProperty>();
    if (copyValues) n->CopyFrom(*s);
    // Must follow CopyFrom, which fills empty links from the source and would otherwise leave the
    // clone pointing into the old tree.
    n->m_pOwner = m_pOwner;
    n->m_pRoot = m_pRoot;
    n->m_pParent = this;
    n->m_pPageItem = m_pPageItem;
    n->m_nItemUid = source->m_nItemUid;
    n->m_strKey = n->BuildKey(".");
    // The source child's kind is tested, because without copied values the clone does not have it.
    if (IsContainerKind(s->m_nKind)) n->CloneChildrenFrom(s.get(), 1);
    m_children.push_back(std::move(n));
  }
}

// Gives the object and its page item to the descendants reached through containers; this node
// keeps its own. A null object clears both.
void CProperty::SetOwningObjectRecursive(IPropertyOwner* object) {
  for (auto& child : m_children) {
    if (child->IsContainer()) child->SetOwningObjectRecursive(object);
    child->m_pOwner = object;
    child->m_pPageItem = PageItemOf(object);
    child->m_pRoot = m_pRoot ? m_pRoot : this;
  }
}

// Returns 1 if the child was found here and taken out, else 0. It lives on only when deleteChild
// is 0 and removed is given; the caller then owns it, and its parent pointer still names this
// node. In all other cases it is destroyed on return.
int CProperty::RemoveChild(CProperty* child, int deleteChild, int deleteGrandchildren,
                           std::unique_ptr<CProperty>* removed) {
  if (!child) return 0;
  auto it = IteratorOf(child);
  if (it == m_children.end()) return 0;
  if (deleteGrandchildren && child->IsContainer()) child->DeleteChildren();
  std::unique_ptr<CProperty> taken = std::move(*it);
  m_children.erase(it);
  // The erase may have invalidated the cursor, and the children behind the gap have moved up by
  // one.
  m_nCursorIndex = -1;
  if (!deleteChild && removed) *removed = std::move(taken);
  return 1;
}

// The child is destroyed, so the caller's pointer must not be used after a result of 1.
int CProperty::DeleteChild(CProperty* child) {
  auto it = IteratorOf(child);
  if (it == m_children.end()) return 0;
  m_children.erase(it);
  m_nCursorIndex = -1;
  return 1;
}

std::unique_ptr<CProperty> CProperty::NewChildFor() {
  // The child's own record overwrites these at once.
  auto child = std::make_unique<CProperty>(m_nKind, m_strName.GetString(), m_strLabel.GetString(), m_dwExtraData);
  // The links must be in place before the child reads its record, because it passes its own root
  // and owner on to the children it creates.
  child->m_pRoot = m_pRoot ? m_pRoot : this;
  child->m_pOwner = m_pOwner;
  child->m_pPageItem = m_pOwner ? PageItemOf(m_pOwner) : nullptr;
  child->m_pParent = this;
  return child;
}

// Every node, children included, starts with its own version number. Below 3700 that number is the
// whole record, which is why the smallest child takes 4 bytes.
void CProperty::Serialize(CArchive& ar) {
  // Trees are not part of the tagged form.
  if (ar.Context().taggedFormat) return;
  int version = 0;
  if (ar.IsStoring()) {
    version = qv::WrittenVersion(ar);
    ar << version;
  } else {
    ar >> version;
  }
  if (version < 3700) return;
  SerializeFields(ar, version);
}

// The archive holds no field names, so the storing and loading halves must list the same fields in
// the same order and with the same types. Later fields follow behind version tests: version 4000
// has only the first block, 5500 adds the choices and their block, and m_strAuxText2 needs 6110. A
// field that is not in the record keeps its value.
void CProperty::SerializeFields(CArchive& ar, int version) {
  if (ar.IsStoring()) {
    ar << m_strName << m_strValue << m_strLabel << m_strChoiceList << m_strEditorText << m_strImagePath
       << m_strCountPropertyName << m_strAuxText3 << m_strAuxText4 << m_strAttributes << m_strXmlTag << m_strModeName
       << static_cast<int>(m_dwExtraData) << m_bVisible << m_bReadOnly << m_nAuxFlag1 << m_nStateNumber << m_bExpanded
       << m_nAux1 << m_nAux2 << m_nAux3 << m_nRawId << m_nSelectedIndex << m_nItemNumber << m_nPropertyId << m_nAux7
       << m_nPreviousSelectedIndex << m_bNestedParameter << m_dwScriptFlags << static_cast<DWORD>(m_crColor)
       << m_wColorFlag << m_nColorExtra << m_nKind;
    // The kind, last in the block above, decides whether children, a font or nothing follows. The
    // loading half must test the same kinds, or all later reads would be out of step.
    if (m_nKind == 0 || m_nKind == 32 || m_nKind == 44 || m_nKind == 51) {
      ar << GetChildCount();
      for (auto& child : m_children) child->Serialize(ar);
    } else if (m_nKind == 11) {
      // The font is stored as raw memory, so its size and layout are part of the format.
      ar.Write(&m_font, sizeof(m_font));
    }
    if (version >= 5000) {
      ar << static_cast<int>(m_choiceValues.GetSize());
      for (INT_PTR i = 0; i < m_choiceValues.GetSize(); ++i) ar << m_choiceValues[i];
      ar << m_bSavedXml << m_strAuxText5 << m_strKey << m_strDescription << m_strAuxText6 << m_strAuxText7
         << m_strControlCommandValue << m_bFixed << m_bChanged << m_bMark << m_nAux6 << m_bSynchronized
         << m_bSyncEnabled << m_nItemUid << m_nAux11 << m_nAux12 << m_nOwnPage << m_nAuxRef1 << m_nAux13;
    }
    if (version >= 6110) ar << m_strAuxText2;
    return;
  }
  // These two are read through locals because they are stored as int and DWORD and need a cast
  // into their members.
  int extra = 0;
  DWORD color = 0;
  ar >> m_strName >> m_strValue >> m_strLabel >> m_strChoiceList >> m_strEditorText >> m_strImagePath >>
      m_strCountPropertyName >> m_strAuxText3 >> m_strAuxText4 >> m_strAttributes >> m_strXmlTag >> m_strModeName >>
      extra >> m_bVisible >> m_bReadOnly >> m_nAuxFlag1 >> m_nStateNumber >> m_bExpanded >> m_nAux1 >> m_nAux2 >>
      m_nAux3 >> m_nRawId >> m_nSelectedIndex >> m_nItemNumber >> m_nPropertyId >> m_nAux7 >>
      m_nPreviousSelectedIndex >> m_bNestedParameter >> m_dwScriptFlags >> color >> m_wColorFlag >> m_nColorExtra >>
      m_nKind;
  m_dwExtraData = static_cast<DWORD>(extra);
  m_crColor = color;
  if (m_nKind == 0 || m_nKind == 32 || m_nKind == 44 || m_nKind == 51) {
    int count = 0;
    ar >> count;
    // Tested before the cast below, which would turn -1 into a huge unsigned number.
    if (count < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of properties");
    // The count is widened before it is multiplied: 1073741824 * 4 would wrap to 0 in 32 unsigned
    // bits, but is 4294967296 here.
    ar.CheckAvailable(static_cast<ULONGLONG>(count) * kMinChildBytes, "of properties");
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<CProperty> child = NewChildFor();
      CProperty* placed = child.get();
      // The child joins the list before it is read, so if a read throws, the children loaded so
      // far, the unfinished one included, stay in the tree.
      m_children.push_back(std::move(child));
      placed->Serialize(ar);
    }
  } else if (m_nKind == 11) {
    if (ar.Read(&m_font, sizeof(m_font)) != sizeof(m_font))
      throw CArchiveException(CArchiveException::endOfFile, CString(), "a font cut short");
  }
  if (version >= 5000) {
    int choices = 0;
    ar >> choices;
    if (choices < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of choices");
    // Counts at least one byte for each choice text, so 10 choices ask for 10 bytes.
    ar.CheckAvailable(static_cast<ULONGLONG>(choices), "of choice values");
    // Stored choices replace the present ones instead of adding to them.
    m_choiceValues.RemoveAll();
    for (int i = 0; i < choices; ++i) {
      CString value;
      ar >> value;
      m_choiceValues.Add(value);
    }
    ar >> m_bSavedXml >> m_strAuxText5 >> m_strKey >> m_strDescription >> m_strAuxText6 >> m_strAuxText7 >>
        m_strControlCommandValue >> m_bFixed >> m_bChanged >> m_bMark >> m_nAux6 >> m_bSynchronized >> m_bSyncEnabled >>
        m_nItemUid >> m_nAux11 >> m_nAux12 >> m_nOwnPage >> m_nAuxRef1 >> m_nAux13;
  }
  if (version >= 6110) ar >> m_strAuxText2;
}
