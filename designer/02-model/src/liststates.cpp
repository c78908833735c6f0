/*
 * Stores, loads and copies the property state of two list controls and manages the child items of
 * the scroll list. Serialize picks one of two layouts from the archive's context: the plain one
 * streams the fields directly, the tagged one goes through a level writer that is given a field
 * count and a matching reader. In both, the base class part comes first and the type's own fields
 * run inside GuardTypeFields. Scroll list items follow their fields as parallel string arrays,
 * from which loading rebuilds them. The state owns its items, and an item reaches the project
 * through its owner to release its id.
 */
#include "qvmodel/liststates.h"

#include "qvmodel/panelquery.h"

#include <cstdlib>
#include <cstring>

#include "qvmodel/objecthost.h"
#include "qvmodel/typestate.h"
#include "qvcore/logfont.h"

IMPLEMENT_SERIAL(CScrollListPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CVerticalScrollListPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)

using qv::model::AdmitsOutsideGap;
namespace since = qv::model::since;
using qv::model::GuardTypeFields;
using qv::model::ReadNested;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using qv::model::TypeLevelCount;
using qv::model::WithBaseCount;
using qv::model::WriteNested;
using qv::model::WrittenVersion;

namespace {

// The memset matters because only some members are assigned below: width, italic, charset and the
// rest stay zero. In a LOGFONT a negative height means character height, so -12 asks for
// characters 12 logical units high rather than a 12-unit cell.
void ListFont(LOGFONTA& f, LONG height) {
  std::memset(&f, 0, sizeof f);
  f.lfHeight = height;
  f.lfWeight = 400;
  f.lfOutPrecision = 3;
  f.lfClipPrecision = 2;
  f.lfQuality = 1;
  f.lfPitchAndFamily = 0x22;
  qv::SetFaceName(f, "Tahoma");
}

}  // namespace

// ---- Scroll list -------------------------------------------------------------

CScrollListPropState::CScrollListPropState() {
  ListFont(m_titleFont, -12);
  ListFont(m_itemFont, -9);
  m_strIndicator = "*";
}

CScrollListPropState::CScrollListPropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  ListFont(m_titleFont, -12);
  ListFont(m_itemFont, -9);
  m_strIndicator = "*";
  // InsertItem and SerializeItems hand this pointer to the items they create, so it has to be set
  // before either runs.
  m_pListObject = owner;
}

// Destroying an item runs SetUniqueId(0), which calls GetDocument on the item's owner. A non-null
// owner must therefore still be alive when this destructor runs.
CScrollListPropState::~CScrollListPropState() { DeleteAllItems(); }

void CScrollListPropState::Serialize(CArchive& ar) {
  // SerializeTaggedFormat handles the base part itself, so falling through after it would process
  // the base fields twice.
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    SerializeFields(ar);
    SerializeItems(ar);
  });
}

// The two halves must name the same fields in the same order, because the plain layout has nothing
// here that marks where a field begins. The item count is written last and must be read to move
// past it.
void CScrollListPropState::SerializeFields(CArchive& ar) {
  if (ar.IsStoring()) {
    qv::model::WriteLogFont(ar, m_titleFont);
    ar << m_strTitle << m_nTitleSector;
    qv::model::WriteLogFont(ar, m_itemFont);
    ar << m_strIndicator << m_nAnalogJoin << m_bWrapSelector << m_bScrollBarRight << m_bExtendIntoMenu << m_bHalfRate
       << GetItemCount();
    return;
  }
  int count = 0;
  qv::model::ReadLogFont(ar, m_titleFont);
  ar >> m_strTitle >> m_nTitleSector;
  qv::model::ReadLogFont(ar, m_itemFont);
  ar >> m_strIndicator >> m_nAnalogJoin >> m_bWrapSelector >> m_bScrollBarRight >> m_bExtendIntoMenu >> m_bHalfRate >>
      count;  // the arrays tell the items
}

// Items travel as four parallel arrays, where index i of each belongs to item i. Numbers go as
// decimal text, so 42 is stored as "42".
void CScrollListPropState::SerializeItems(CArchive& ar) {
  CStringArray texts;
  CStringArray numbers;
  CStringArray extras1;
  CStringArray extras2;
  if (ar.IsStoring()) {
    for (const auto& item : m_items) {
      texts.Add(item->m_strText);
      CString number;
      number.Format("%d", item->m_nNumber);
      numbers.Add(number);
      extras1.Add(item->m_strExtra1);
      extras2.Add(item->m_strExtra2);
    }
    texts.Serialize(ar);
    numbers.Serialize(ar);
    extras1.Serialize(ar);
    extras2.Serialize(ar);
    return;
  }
  texts.Serialize(ar);
  numbers.Serialize(ar);
  extras1.Serialize(ar);
  extras2.Serialize(ar);
  // The old items go only after all four arrays have been read, so an exception thrown by a read
  // leaves the current list untouched.
  DeleteAllItems();
  // Grows the list on demand, so the arrays may differ in length. With two texts and three
  // numbers, the third number creates a third item whose text stays as constructed.
  auto itemAt = [&](INT_PTR i) {
    while (static_cast<INT_PTR>(m_items.size()) <= i)
      m_items.push_back(std::make_unique<CScrollListChildItem>(m_pListObject));
    return m_items[static_cast<size_t>(i)].get();
  };
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) itemAt(i)->m_strText = texts[i];
  // atoi yields 0 for empty or non-numeric text, so such an entry loads as number 0.
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i) itemAt(i)->m_nNumber = std::atoi(numbers[i].GetString());
  for (INT_PTR i = 0; i < extras1.GetSize(); ++i) itemAt(i)->m_strExtra1 = extras1[i];
  for (INT_PTR i = 0; i < extras2.GetSize(); ++i) itemAt(i)->m_strExtra2 = extras2[i];
}

void CScrollListPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    // Fonts cross the archive as 60-byte blocks, which is the size of a LOGFONTA.
    BYTE title[60];
    BYTE item[60];
    if (ar.IsStoring()) {
      qv::model::LogFontToBytes(m_titleFont, title);
      qv::model::LogFontToBytes(m_itemFont, item);
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // The && chain stops at the first call that returns false, so no later field is attempted
      // after that.
      out.LogFont(title) && out.String(m_strTitle) && out.Int(m_nTitleSector) && out.LogFont(item) &&
          out.String(m_strIndicator) && out.Int(m_nAnalogJoin) && out.Long(m_bWrapSelector) &&
          out.Long(m_bScrollBarRight) && out.Long(m_bExtendIntoMenu) && out.Long(m_bHalfRate) &&
          out.Int(GetItemCount());
    } else {
      TaggedLevelReader in(ar);
      int count = 0;
      // Once a read fails, whole stays false and the remaining fields are not read. Each font is
      // converted only after its bytes have arrived, so the uninitialised buffers never reach
      // m_titleFont or m_itemFont.
      bool whole = in.LogFont(title);
      if (whole) qv::model::LogFontFromBytes(m_titleFont, title);
      whole = whole && in.String(m_strTitle) && in.Int(m_nTitleSector) && in.LogFont(item);
      if (whole) qv::model::LogFontFromBytes(m_itemFont, item);
      whole = whole && in.String(m_strIndicator) && in.Int(m_nAnalogJoin) && in.Int(m_bWrapSelector) &&
              in.Int(m_bScrollBarRight) && in.Int(m_bExtendIntoMenu) && in.Int(m_bHalfRate) && in.Int(count);
      if (whole) in.SkipSurplus();
    }
    // Runs for storing and loading alike, after the level's fields and still inside the guard.
    SerializeItems(ar);
  });
}

// The 12 is one more than the eleven values the tagged branch writes. A field added there needs
// this number raised with it.
int CScrollListPropState::GetTypeFieldCount(int version, BOOL withBase) {
  return WithBaseCount(*this, version, TypeLevelCount(version, 12), withBase);
}

void CScrollListPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  const auto* o = dynamic_cast<const CScrollListPropState*>(other);
  // A null pointer or a state of another type ends here, with only the base part copied.
  if (!o) return;
  m_strTitle = o->m_strTitle;
  m_nTitleSector = o->m_nTitleSector;
  m_strIndicator = o->m_strIndicator;
  m_nAnalogJoin = o->m_nAnalogJoin;
  m_bWrapSelector = o->m_bWrapSelector;
  m_bScrollBarRight = o->m_bScrollBarRight;
  m_bExtendIntoMenu = o->m_bExtendIntoMenu;
  m_bHalfRate = o->m_bHalfRate;
}

CScrollListChildItem::~CScrollListChildItem() { SetUniqueId(0); }

// m_nUniqueId is deliberately not assigned: if two items held the same id, each would unregister
// it when destroyed.
CScrollListChildItem& CScrollListChildItem::operator=(const CScrollListChildItem& other) {
  if (this == &other) return *this;
  m_pOwner = other.m_pOwner;
  m_strText = other.m_strText;
  m_nNumber = other.m_nNumber;
  m_strExtra1 = other.m_strExtra1;
  m_strExtra2 = other.m_strExtra2;
  return *this;
}

// Releases the old id before overwriting it, since afterwards nothing here remembers it. Only
// positive ids are released, and only when the owner has a document. The new id is stored but not
// registered here.
void CScrollListChildItem::SetUniqueId(int id) {
  CObjectProject* document = m_pOwner ? m_pOwner->GetDocument() : nullptr;
  if (m_nUniqueId > 0 && document) document->UnregisterKelvoObjectId(m_nUniqueId);
  m_nUniqueId = id;
}

CScrollListChildItem* CScrollListPropState::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

// An index outside the list, including a negative one, appends. The returned pointer stays valid
// when the vector reallocates, because the item lives on the heap, but the list keeps ownership.
CScrollListChildItem* CScrollListPropState::InsertItem(int index) {
  auto item = std::make_unique<CScrollListChildItem>(m_pListObject);
  CScrollListChildItem* result = item.get();
  if (index >= 0 && index < GetItemCount())
    m_items.insert(m_items.begin() + index, std::move(item));
  else
    m_items.push_back(std::move(item));
  return result;
}

// The target index applies to the list after removal, so it is the item's final position. In [A,
// B, C], moving 0 to 1 gives [B, A, C]; moving 0 to 2 finds only two items left and appends,
// giving [B, C, A].
void CScrollListPropState::MoveItem(int from, int to) {
  if (from == to || from < 0 || from >= GetItemCount()) return;
  auto item = std::move(m_items[static_cast<size_t>(from)]);
  m_items.erase(m_items.begin() + from);
  if (to >= 0 && to < GetItemCount())
    m_items.insert(m_items.begin() + to, std::move(item));
  else
    m_items.push_back(std::move(item));
}

// Ownership passes to the caller. The item's id is not released here but when the caller destroys
// the item.
std::unique_ptr<CScrollListChildItem> CScrollListPropState::RemoveItemAt(int index) {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  auto item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  return item;
}

// The swap leaves the state empty and hands over the items alive, unlike DeleteAllItems, which
// destroys them.
std::vector<std::unique_ptr<CScrollListChildItem>> CScrollListPropState::RemoveAllItems() {
  std::vector<std::unique_ptr<CScrollListChildItem>> items;
  items.swap(m_items);
  return items;
}

void CScrollListPropState::DeleteAllItems() { m_items.clear(); }

// ---- Vertical scroll list ---------------------------------------------------------

CVerticalScrollListPropState::CVerticalScrollListPropState(CDrawRect* owner, int active)
    : CDrawRectPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_textDisplay.m_nTextJustify = 3;
  m_pListObject = owner;
}

void CVerticalScrollListPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    m_container.SerializePlain(ar);
    if (ar.IsStoring()) {
      ar << m_nDisplayMode;
      if (AdmitsOutsideGap(qv::model::WrittenVersion(ar), since::kListValue)) ar << m_nListValue;
      return;
    }
    ar >> m_nDisplayMode;
    // Loading tests the version recorded with the state, while storing tests the version being
    // written. Both must pass the same check, or the field would be read where none was stored.
    if (AdmitsOutsideGap(m_nRecordVersion, since::kListValue)) ar >> m_nListValue;
  });
}

void CVerticalScrollListPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_container) && out.Int(m_nDisplayMode) && out.Int(m_nListValue);
      return;
    }
    TaggedLevelReader in(ar);
    // Surplus is skipped only after every field known here was read; a failed read ends the chain
    // first.
    if (ReadNested(in, ar, m_container) && in.Int(m_nDisplayMode) && in.Int(m_nListValue)) in.SkipSurplus();
  });
}

int CVerticalScrollListPropState::GetTypeFieldCount(int version, BOOL withBase) {
  // Version 4300 gives 3 and 4301 gives 4, the latter again one more than the three values the
  // tagged branch writes.
  return WithBaseCount(*this, version, TypeLevelCount(version, version >= 4301 ? 4 : 3), withBase);
}

void CVerticalScrollListPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  const auto* o = dynamic_cast<const CVerticalScrollListPropState*>(other);
  if (!o) return;
  m_nDisplayMode = o->m_nDisplayMode;
  m_container.CopyFrom(o->m_container);
  m_nListValue = o->m_nListValue;
}
