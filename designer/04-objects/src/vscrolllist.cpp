// The vertical scroll list and its items: defaults, records, joins, copies
// and the compile hand-off.
#include "qvobjects/vscrolllist.h"

#include <algorithm>
#include <cstdlib>

#include "qvconvert/grn.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/projectconversion.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/typestate.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

namespace objs = qv::objects;
using qv::model::AdmitsOutsideGap;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

IMPLEMENT_DYNAMIC(CVerticalScrollListChildItem, CObject)
IMPLEMENT_SERIAL(CVerticalScrollList, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

CDrawObj* CreateVerticalScrollList(const CRect& rect, BOOL createStates) {
  return new CVerticalScrollList(rect, createStates);
}
qv::model::ObjectClassRegistrar g_verticalScrollList(39, &CreateVerticalScrollList);

// The versions from which the list's and its items' records grow.
constexpr int kListGroupA = 4301;  // top-item join ... reserved 5; the items' icon values
constexpr int kListGroupB = 4304;  // displayed-count join, hide-bar join
constexpr int kListGroupC = 4306;  // reserved 6 and the spare items
// The smallest item record: four container records and six fields.
constexpr size_t kMinItemBytes = 4 * 20 + 6;

// Binds a container to the document's resource of its file name (none
// when the name is empty or the document has none).
void Rebind(CResContainer& container, CObjectProject& document) {
  CObjectResource* item =
      container.GetResourceName().IsEmpty() ? nullptr : document.FindImageResource(container.GetResourceName(), TRUE);
  if (item == container.GetResourceItem()) return;
  container.SetResourceItem(nullptr, FALSE);
  if (item) container.SetResourceItem(item, TRUE);
}

bool NamesAnimationList(const CString& name) { return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0; }

// A container takes another's look and resource item, with the reference
// of its own owner.
void CopyContainer(CResContainer& to, const CResContainer& from) {
  to.ReleaseItemRefs();
  to = from;
  to.AddItemRefs();
}

}  // namespace

// ---- Items --------------------------------------------------------------------------

CVerticalScrollListChildItem::CVerticalScrollListChildItem(CVerticalScrollList* owner) : m_pOwner(owner) {
  for (CResContainer& icon : m_icons) icon.SetOwner(owner);
}

CVerticalScrollListChildItem::~CVerticalScrollListChildItem() {
  for (CResContainer& icon : m_icons) icon.SetResourceItem(nullptr, FALSE);
  SetUniqueId(0);
}

int CVerticalScrollListChildItem::GetIndex() const {
  if (!m_pOwner) return -1;
  for (int i = 0; i < m_pOwner->GetListItemCount(); ++i)
    if (m_pOwner->GetListItem(i) == this) return i;
  return -1;
}

void CVerticalScrollListChildItem::SetUniqueId(int id) {
  CObjectProject* document = m_pOwner ? m_pOwner->GetDocument() : nullptr;
  if (m_nUniqueId > 0 && document) document->UnregisterKelvoObjectId(m_nUniqueId);
  m_nUniqueId = id;
}

void CVerticalScrollListChildItem::CopyFrom(const CVerticalScrollListChildItem& other) {
  m_strText = other.m_strText;
  m_nDigitalJoin = other.m_nDigitalJoin;
  m_strPageFlip = other.m_strPageFlip;
  m_strItemTemplateData = other.m_strItemTemplateData;
  m_nSerialJoin = other.m_nSerialJoin;
  m_nSyncIconStates = other.m_nSyncIconStates;
  for (int j = 0; j < kIconCount; ++j) {
    CopyContainer(m_icons[j], other.m_icons[j]);
    m_iconCompressed[j] = other.m_iconCompressed[j];
    m_iconValue[j] = other.m_iconValue[j];
    m_iconAnalogJoin[j] = other.m_iconAnalogJoin[j];
  }
}

int CVerticalScrollListChildItem::GetTaggedFieldCount() { return qv::model::WrittenVersion() < kListGroupA ? 0 : 23; }

void CVerticalScrollListChildItem::Serialize(CArchive& ar) {
  try {
    SerializeFields(ar);
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "VerticalScrollListChildItem", e));
    throw;
  }
}

void CVerticalScrollListChildItem::SerializeFields(CArchive& ar) {
  for (CResContainer& icon : m_icons) icon.SerializePlain(ar);
  qv::model::Xfer(ar, m_strText, m_nDigitalJoin, m_strPageFlip, m_strItemTemplateData, m_nSerialJoin,
                  m_nSyncIconStates);
  // Writer and reader use one gate, so that a record reads back whatever
  // version it was written with.
  const bool values = AdmitsOutsideGap(m_nFileVersion, kListGroupA);
  for (int j = 0; j < kIconCount; ++j) {
    qv::model::Xfer(ar, m_iconCompressed[j]);
    if (values) qv::model::Xfer(ar, m_iconValue[j], m_iconAnalogJoin[j]);
  }
}

void CVerticalScrollListChildItem::SerializeTagged(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTaggedFieldCount());
      for (CResContainer& icon : m_icons) WriteNested(out, ar, icon);
      out.String(m_strText) && out.Int(m_nDigitalJoin) && out.String(m_strPageFlip) &&
          out.String(m_strItemTemplateData) && out.Int(m_nSerialJoin) && out.Long(m_nSyncIconStates);
      for (int j = 0; j < kIconCount; ++j)
        out.Long(m_iconCompressed[j]) && out.Int(m_iconValue[j]) && out.Int(m_iconAnalogJoin[j]);
      return;
    }
    TaggedLevelReader in(ar);
    for (CResContainer& icon : m_icons)
      if (!ReadNested(in, ar, icon)) return;
    if (!(in.String(m_strText) && in.Int(m_nDigitalJoin) && in.String(m_strPageFlip) &&
          in.String(m_strItemTemplateData) && in.Int(m_nSerialJoin) && in.Int(m_nSyncIconStates)))
      return;
    for (int j = 0; j < kIconCount; ++j)
      if (!(in.Int(m_iconCompressed[j]) && in.Int(m_iconValue[j]) && in.Int(m_iconAnalogJoin[j]))) return;
    in.SkipSurplus();
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "VerticalScrollListChildItem", e));
    throw;
  }
}

// ---- The list -----------------------------------------------------------------------

CVerticalScrollList::CVerticalScrollList() {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  SetDefaults();
  InitContainers();
}

CVerticalScrollList::CVerticalScrollList(const CRect& rect, BOOL createStates) : CDrawRect(rect) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  SetDefaults();
  InitContainers();
  if (createStates) CreateDefaultStates();
}

CVerticalScrollList::~CVerticalScrollList() {
  DeleteAllItems();
  for (CResContainer& image : m_barImages) image.SetResourceItem(nullptr, FALSE);
}

void CVerticalScrollList::InitContainers() {
  for (CResContainer& image : m_barImages) {
    image.SetOwner(this);
    image.m_nGraphicsMode = 2;
    image.m_nGraphicSector = 4;
  }
}

void CVerticalScrollList::SetDefaults() {
  m_crBarFace = 0xFFFFFF;
  m_crBarIndicator = 0;
  m_wBarFaceFlag = 0;
  m_wBarIndicatorFlag = 0;
  m_barImageCompressed[0] = m_barImageCompressed[1] = 0;
  m_nScrollBarWidth = 0;
  m_bDisplayScrollBar = 1;
  m_nReserved1 = m_nReserved2 = 0;
  m_nHideBarJoin = 0;
  m_nListAnalogJoin = 0;
  m_bWrapped = 0;
  m_nItemHeight = 30;
  m_nReserved3 = 5;
  m_bRetainLastPos = 1;
  m_nTopListItemJoin = 1;
  m_nExternalCtlItemJoin = 0;
  m_bLogicNumberStatic = 0;
  m_nDisplayItemNum = 1;
  m_nDisplayItemNumJoin = 0;
  m_nExternalHighlightedJoin = 0;
  m_nExternalTopHighlightJoin = 0;
  m_nHardButtonUp = pnlGetPrevNavButton();
  m_nHardButtonDown = pnlGetNextNavButton();
  m_nHardButtonSelect = pnlGetSelectNavButton();
  m_bListIsLocal = 1;
  m_nLocalDigitalJoin = 0;
  for (CString& s : m_dialogScratch) s.Empty();
  m_nTotalItems = 50;
  m_strFeedbackAnalogJoin.Empty();
  m_strSpare.Empty();
  m_nReserved4 = 1;
  m_nReserved5 = 0;
  m_nReserved6 = 0;
}

CVerticalScrollListPropState* CVerticalScrollList::NewState(int key) {
  auto* state = new CVerticalScrollListPropState(this, 0);
  state->SetMode(key);
  return state;
}

CVerticalScrollListPropState* CVerticalScrollList::GetListState(int key) const {
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos))))
      if (s->GetMode() == key) return s;
  return nullptr;
}

void CVerticalScrollList::CreateDefaultStates() {
  if (m_pCurrentInactiveState) return;
  CDrawObjPropStateList* list = GetInactiveStateList();
  list->AddState(NewState(0));
  m_nCurrentInactiveKey = 0;
  m_pCurrentInactiveState = GetListState(0);
  if (!m_pCurrentInactiveState) m_pCurrentInactiveState = list->FindState(0);
  m_pCurrentInactiveState->SetMode(0);
  m_nInactiveStateCount = static_cast<int>(list->GetCount());
}

BOOL CVerticalScrollList::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  CVerticalScrollListPropState* state = NewState(key);
  if (key == 1) state->SetFaceColor(0x0000FF);
  if (key == 2) state->SetFaceColor(0x00FF00);
  if (key == 3) state->SetFaceColor(0xFF0000);
  GetInactiveStateList()->AddState(state);
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  return TRUE;
}

void CVerticalScrollList::SetDefaultProperties() {
  for (int key = 1; key <= 3; ++key) AddPropState(key);
}

void CVerticalScrollList::CopyCurrentStateLook(int) {
  if (!m_bSyncStates) return;
  auto* current = dynamic_cast<CVerticalScrollListPropState*>(m_pCurrentInactiveState);
  if (!current) return;
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* s = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)));
    if (!s || s == current) continue;
    s->SetFrameWidth(current->GetFrameWidth());
    s->TextDisplay().m_font = current->TextDisplay().m_font;
    s->TextDisplay().m_nTextJustify = current->TextDisplay().m_nTextJustify;
    s->m_container.m_nGraphicSector = current->m_container.m_nGraphicSector;
    s->m_container.SetResourceName(current->m_container.GetResourceName());
    s->m_container.m_bTransparent = current->m_container.m_bTransparent;
    s->m_container.m_bDither = current->m_container.m_bDither;
    s->m_container.m_crBleed = current->m_container.m_crBleed;
    s->m_container.m_nDitherStyle = current->m_container.m_nDitherStyle;
    s->m_bCompressed = current->m_bCompressed;
  }
}

BOOL CVerticalScrollList::ReadStateRecord(int key, CArchive& ar) {
  CVerticalScrollListPropState* state = GetListState(key);
  if (!state) return FALSE;
  int discarded = 0;
  ar >> discarded;
  state->Serialize(ar);
  state->SetMode(m_nCurrentInactiveKey);
  return TRUE;
}

BOOL CVerticalScrollList::HasBackquotedText() const {
  const CDrawObjPropState* s = m_pCurrentInactiveState;
  if (!s) return FALSE;
  const CString& text = const_cast<CDrawObjPropState*>(s)->TextDisplay().m_strText;
  return !text.IsEmpty() && text[0] == '`' ? TRUE : FALSE;
}

// ---- Items of the list ----

CVerticalScrollListChildItem* CVerticalScrollList::GetListItem(int index) const {
  return index >= 0 && index < GetListItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

CVerticalScrollListChildItem* CVerticalScrollList::InsertListItem(int index) {
  auto item = std::make_unique<Item>(this);
  Item* raw = item.get();
  if (index < 0 || index >= GetListItemCount())
    m_items.push_back(std::move(item));
  else
    m_items.insert(m_items.begin() + index, std::move(item));
  return raw;
}

std::unique_ptr<CVerticalScrollListChildItem> CVerticalScrollList::RemoveListItem(int index) {
  if (index < 0 || index >= GetListItemCount()) return nullptr;
  std::unique_ptr<Item> item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  return item;
}

std::vector<std::unique_ptr<CVerticalScrollListChildItem>> CVerticalScrollList::RemoveAllListItems() {
  std::vector<std::unique_ptr<Item>> items;
  items.swap(m_items);
  return items;
}

void CVerticalScrollList::DeleteAllItems() {
  m_items.clear();
  m_spareItems.clear();
}

void CVerticalScrollList::MoveItem(int from, int to) {
  if (from == to || from < 0 || from >= GetListItemCount()) return;
  std::unique_ptr<Item> item = RemoveListItem(from);
  if (to < 0 || to >= GetListItemCount())
    m_items.push_back(std::move(item));
  else
    m_items.insert(m_items.begin() + to, std::move(item));
}

CVerticalScrollListChildItem* CVerticalScrollList::AddSpareItem() {
  m_spareItems.push_back(std::make_unique<Item>(this));
  return m_spareItems.back().get();
}

int CVerticalScrollList::GetFeedbackAnalogJoin() const {
  return static_cast<int>(std::strtol(m_strFeedbackAnalogJoin.GetString(), nullptr, 10));
}

void CVerticalScrollList::SetFeedbackAnalogJoin(int join) { m_strFeedbackAnalogJoin.Format("%d", join); }

// ---- Records ----

void CVerticalScrollList::Serialize(CArchive& ar) {
  try {
    if (qv::model::ChooseObjectRecordForm(ar) == qv::model::ObjectRecordForm::tagged) {
      SerializeTaggedFormat(ar);
      return;
    }
    SerializeCurrentFormat(ar);
    CreateDefaultStates();
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "List", e));
    throw;
  }
}

void CVerticalScrollList::SerializeItems(CArchive& ar, std::vector<std::unique_ptr<Item>>& items, int version) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(items.size());
    for (auto& item : items) {
      item->m_nFileVersion = version;
      item->Serialize(ar);
    }
    return;
  }
  const int n = qv::model::ReadCount32(ar, kMinItemBytes, "of list items");
  items.clear();
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<Item>(this);
    item->m_nFileVersion = version;
    item->Serialize(ar);
    items.push_back(std::move(item));
  }
}

void CVerticalScrollList::SerializeCurrentFormat(CArchive& ar) {
  const bool storing = ar.IsStoring();
  if (storing) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  CDrawRect::SerializeCurrentFormat(ar);
  const int version = storing ? qv::model::WrittenVersion() : GetObjectFileVersion();
  for (CResContainer& image : m_barImages) image.SerializePlain(ar);
  DWORD face = m_crBarFace;
  DWORD indicator = m_crBarIndicator;
  qv::model::Xfer(ar, face, indicator, m_wBarFaceFlag, m_wBarIndicatorFlag);
  m_crBarFace = face;
  m_crBarIndicator = indicator;
  qv::model::Xfer(ar, m_nScrollBarWidth, m_bDisplayScrollBar, m_nListAnalogJoin, m_bWrapped, m_nItemHeight,
                  m_nReserved3, m_nHardButtonUp, m_nHardButtonDown, m_nHardButtonSelect, m_barImageCompressed[0],
                  m_barImageCompressed[1]);
  SerializeItems(ar, m_items, version);
  qv::model::Xfer(ar, m_nExternalTopHighlightJoin, m_nTotalItems, m_bListIsLocal, m_bRetainLastPos,
                  m_strFeedbackAnalogJoin, m_strSpare);
  // Writer and reader use one gate (builds 5000-5004 hold none of the groups).
  if (AdmitsOutsideGap(version, kListGroupA))
    qv::model::Xfer(ar, m_nTopListItemJoin, m_nExternalCtlItemJoin, m_bLogicNumberStatic, m_nDisplayItemNum,
                    m_nLocalDigitalJoin, m_nExternalHighlightedJoin, m_nReserved1, m_nReserved2, m_nReserved4,
                    m_nReserved5);
  if (AdmitsOutsideGap(version, kListGroupB)) qv::model::Xfer(ar, m_nDisplayItemNumJoin, m_nHideBarJoin);
  if (AdmitsOutsideGap(version, kListGroupC)) {
    qv::model::Xfer(ar, m_nReserved6);
    SerializeItems(ar, m_spareItems, version);
  }
  objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar, [this](int) {
    return NewState(static_cast<int>(GetInactiveStateList()->GetCount()));
  });
  if (!storing) {
    if (version <= 4209) m_bListIsLocal = 1;
    if (version <= 4403) m_nTotalItems = GetListItemCount();
  }
}

int CVerticalScrollList::OwnTaggedFieldCount(int version, int items) {
  if (version >= kListGroupB) return 12 * items + 38;
  if (version >= kListGroupA) return 12 * items + 36;
  return 10 * items + 26;
}

int CVerticalScrollList::GetTaggedFieldCount() {
  return OwnTaggedFieldCount(qv::model::WrittenVersion(), GetListItemCount());
}

void CVerticalScrollList::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion();
    const int n = GetListItemCount();
    // The items count 12 fields each (10 before 4301) in the level's
    // count; they are written outside the level's own fields, so the
    // groups are gated by version, not by the count.
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(version, n));
    WriteNested(out, ar, m_barImages[0]);
    WriteNested(out, ar, m_barImages[1]);
    CreateDefaultStates();
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(TRUE))) m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    out.Dword(m_crBarFace);
    out.Dword(m_crBarIndicator);
    out.Word(m_wBarFaceFlag);
    out.Word(m_wBarIndicatorFlag);
    out.Int(m_nScrollBarWidth);
    out.Long(m_bDisplayScrollBar);
    out.Int(m_nListAnalogJoin);
    out.Long(m_bWrapped);
    out.Int(m_nItemHeight);
    out.Int(m_nReserved3);
    out.Int(m_nHardButtonUp);
    out.Int(m_nHardButtonDown);
    out.Int(m_nHardButtonSelect);
    out.Long(m_barImageCompressed[0]);
    out.Long(m_barImageCompressed[1]);
    out.Int(n);
    for (auto& item : m_items) item->SerializeTagged(ar);
    out.Int(m_nExternalTopHighlightJoin);
    out.Int(m_nTotalItems);
    out.Long(m_bListIsLocal);
    out.Long(m_bRetainLastPos);
    out.String(m_strFeedbackAnalogJoin);
    out.String(m_strSpare);
    if (version >= kListGroupA) {
      out.Int(m_nTopListItemJoin);
      out.Int(m_nExternalCtlItemJoin);
      out.Long(m_bLogicNumberStatic);
      out.Int(m_nDisplayItemNum);
      out.Int(m_nLocalDigitalJoin);
      out.Int(m_nExternalHighlightedJoin);
      out.Int(m_nReserved1);
      out.Int(m_nReserved2);
      out.Long(m_nReserved4);
      out.Long(m_nReserved5);
    }
    if (version >= kListGroupB) {
      out.Int(m_nDisplayItemNumJoin);
      out.Int(m_nHideBarJoin);
    }
    return;
  }
  TaggedLevelReader in(ar);
  if (!ReadNested(in, ar, m_barImages[0]) || !ReadNested(in, ar, m_barImages[1])) return;
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  DWORD face = 0, indicator = 0;
  if (!in.Dword(face) || !in.Dword(indicator)) return;
  m_crBarFace = face;
  m_crBarIndicator = indicator;
  if (!in.Word(m_wBarFaceFlag) || !in.Word(m_wBarIndicatorFlag)) return;
  for (int* f : {&m_nScrollBarWidth, &m_bDisplayScrollBar, &m_nListAnalogJoin, &m_bWrapped, &m_nItemHeight,
                 &m_nReserved3, &m_nHardButtonUp, &m_nHardButtonDown, &m_nHardButtonSelect, &m_barImageCompressed[0],
                 &m_barImageCompressed[1]})
    if (!in.Int(*f)) return;
  int n = 0;
  if (!in.Int(n)) return;
  if (n < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of list items");
  ar.CheckAvailable(static_cast<ULONGLONG>(n) * kMinItemBytes, "of list items");
  m_items.clear();
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<Item>(this);
    item->SerializeTagged(ar);
    m_items.push_back(std::move(item));
  }
  // The writer counted 12 fields per item (10 before 4301); the stored
  // count tells which.
  const int stored = in.StoredCount();
  const int perItem = stored >= 36 + 12 * n ? 12 : 10;
  if (stored > 0)
    for (int i = 0; i < perItem * n; ++i) in.Count();
  if (!in.Int(m_nExternalTopHighlightJoin) || !in.Int(m_nTotalItems) || !in.Int(m_bListIsLocal) ||
      !in.Int(m_bRetainLastPos) || !in.String(m_strFeedbackAnalogJoin) || !in.String(m_strSpare))
    return;
  for (int* f : {&m_nTopListItemJoin, &m_nExternalCtlItemJoin, &m_bLogicNumberStatic, &m_nDisplayItemNum,
                 &m_nLocalDigitalJoin, &m_nExternalHighlightedJoin, &m_nReserved1, &m_nReserved2, &m_nReserved4,
                 &m_nReserved5, &m_nDisplayItemNumJoin, &m_nHideBarJoin})
    if (!in.Int(*f)) return;
  in.SkipSurplus();
}

// ---- Copies ----

CDrawObj* CVerticalScrollList::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CVerticalScrollList>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CVerticalScrollList::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CVerticalScrollList*>(targetObject);
  if (!target || target == this) return;
  CDrawObj::CopyPropertiesTo(target);
  target->m_pageSize = m_pageSize;
  target->m_pCurrentInactiveState = nullptr;
  target->GetInactiveStateList()->DeleteAll();
  target->DeleteAllItems();
  for (auto& item : m_items) target->InsertListItem(-1)->CopyFrom(*item);
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* from = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)));
    if (!from) continue;
    CVerticalScrollListPropState* to = target->NewState(from->GetMode());
    to->TextDisplay().m_font = from->TextDisplay().m_font;
    to->TextDisplay().m_nTextJustify = from->TextDisplay().m_nTextJustify;
    to->m_container.m_nGraphicSector = from->m_container.m_nGraphicSector;
    to->SetFaceColor(from->GetFaceColor());
    to->SetFaceColorFlag(from->GetFaceColorFlag());
    to->TextDisplay().m_crTextColor = from->TextDisplay().m_crTextColor;
    to->TextDisplay().m_wTextColorFlag = from->TextDisplay().m_wTextColorFlag;
    to->m_container.SetResourceName(from->m_container.GetResourceName());
    to->m_container.SetResourceItem(from->m_container.GetResourceItem(), TRUE);
    to->m_container.m_crBleed = from->m_container.m_crBleed;
    to->m_container.m_bTransparent = from->m_container.m_bTransparent;
    to->m_container.m_bDither = from->m_container.m_bDither;
    to->m_container.m_nDitherStyle = from->m_container.m_nDitherStyle;
    to->m_bCompressed = from->m_bCompressed;
    target->GetInactiveStateList()->AddState(to);
  }
  target->m_nInactiveStateCount = static_cast<int>(target->GetInactiveStateList()->GetCount());
  target->m_bDisplayScrollBar = m_bDisplayScrollBar;
  target->m_nScrollBarWidth = m_nScrollBarWidth;
  target->m_crBarFace = m_crBarFace;
  target->m_wBarFaceFlag = m_wBarFaceFlag;
  target->m_crBarIndicator = m_crBarIndicator;
  target->m_wBarIndicatorFlag = m_wBarIndicatorFlag;
  for (int i = 0; i < 2; ++i) {
    CResContainer& to = target->m_barImages[i];
    const CResContainer& from = m_barImages[i];
    to.SetResourceName(from.GetResourceName());
    to.ReleaseItemRefs();
    to.SetResourceItem(from.GetResourceItem(), TRUE);
    to.m_bTransparent = from.m_bTransparent;
    to.m_bDither = from.m_bDither;
    to.m_nDitherStyle = from.m_nDitherStyle;
    target->m_barImageCompressed[i] = m_barImageCompressed[i];
  }
  target->m_nHideBarJoin = m_nHideBarJoin;
  target->m_nListAnalogJoin = m_nListAnalogJoin;
  target->m_bWrapped = m_bWrapped;
  target->m_nItemHeight = m_nItemHeight;
  target->m_nHardButtonUp = m_nHardButtonUp;
  target->m_nHardButtonDown = m_nHardButtonDown;
  target->m_nHardButtonSelect = m_nHardButtonSelect;
  target->m_bListIsLocal = m_bListIsLocal;
  target->m_nLocalDigitalJoin = m_nLocalDigitalJoin;
  target->m_nExternalHighlightedJoin = m_nExternalHighlightedJoin;
  target->m_nExternalTopHighlightJoin = m_nExternalTopHighlightJoin;
  target->m_nDisplayItemNum = m_nDisplayItemNum;
  target->m_nDisplayItemNumJoin = m_nDisplayItemNumJoin;
  target->m_bLogicNumberStatic = m_bLogicNumberStatic;
  target->m_nExternalCtlItemJoin = m_nExternalCtlItemJoin;
  target->m_nTopListItemJoin = m_nTopListItemJoin;
  target->m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  objs::ReselectCurrent(*target, 0);
}

void CVerticalScrollList::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CDrawObj::CopyStatesFrom(source, key, option);
  if (!source) {
    CObjectProject* document = GetDocument();
    if (document && m_pCurrentInactiveState)
      source = document->FindThemeStyle(GetTypeName(), m_pCurrentInactiveState->GetThemeStyleName());
    if (!source) return;
  }
  // Items stay as they are: a style carries the list's look, not its entries.
  auto* style = dynamic_cast<CVerticalScrollList*>(source);
  if (!style || style == this) return;
  m_crBarFace = style->m_crBarFace;
  m_crBarIndicator = style->m_crBarIndicator;
  m_wBarFaceFlag = style->m_wBarFaceFlag;
  m_wBarIndicatorFlag = style->m_wBarIndicatorFlag;
  for (int i = 0; i < 2; ++i) {
    CopyContainer(m_barImages[i], style->m_barImages[i]);
    m_barImageCompressed[i] = style->m_barImageCompressed[i];
  }
  m_nScrollBarWidth = style->m_nScrollBarWidth;
  m_bDisplayScrollBar = style->m_bDisplayScrollBar;
  m_nReserved1 = style->m_nReserved1;
  m_nReserved2 = style->m_nReserved2;
  m_nListAnalogJoin = style->m_nListAnalogJoin;
  m_bWrapped = style->m_bWrapped;
  m_nItemHeight = style->m_nItemHeight;
  m_nReserved3 = style->m_nReserved3;
  m_nTopListItemJoin = style->m_nTopListItemJoin;
  m_nExternalCtlItemJoin = style->m_nExternalCtlItemJoin;
  m_bLogicNumberStatic = style->m_bLogicNumberStatic;
  m_nDisplayItemNum = style->m_nDisplayItemNum;
  m_nHardButtonUp = style->m_nHardButtonUp;
  m_nHardButtonDown = style->m_nHardButtonDown;
  m_nHardButtonSelect = style->m_nHardButtonSelect;
  m_nLocalDigitalJoin = style->m_nLocalDigitalJoin;
  m_nExternalHighlightedJoin = style->m_nExternalHighlightedJoin;
  m_nExternalTopHighlightJoin = style->m_nExternalTopHighlightJoin;
  m_nDisplayItemNumJoin = style->m_nDisplayItemNumJoin;
  m_nHideBarJoin = style->m_nHideBarJoin;
}

// ---- Joins ----

CString CVerticalScrollList::ExportJoinList() {
  CString text = objs::JoinLine(m_nListAnalogJoin, "INPUT", "ANALOG", "LIST_BEHAVIOR");
  int i = 0;
  for (auto& item : m_items) {
    CString desc;
    desc.Format("LIST_ITEM_%u", static_cast<unsigned>(++i));
    text += objs::JoinLine(item->m_nDigitalJoin, "BOTH", "DIGITAL", desc.GetString());
    text += objs::JoinLine(item->m_nSerialJoin, "INPUT", "SERIAL", desc.GetString());
  }
  return text;
}

BOOL CVerticalScrollList::UsesDigitalJoin(int join) const {
  for (int j : {m_nLocalDigitalJoin, m_nExternalHighlightedJoin, m_nExternalTopHighlightJoin, m_nHideBarJoin})
    if (j == join) return TRUE;
  for (auto& item : m_items)
    if (item->m_nDigitalJoin == join) return TRUE;
  return FALSE;
}

BOOL CVerticalScrollList::UsesAnalogJoin(int join) const {
  for (int j : {m_nListAnalogJoin, m_nTopListItemJoin, m_nDisplayItemNumJoin})
    if (j == join) return TRUE;
  for (auto& item : m_items)
    for (int k = 0; k < Item::kIconCount; ++k)
      if (item->GetIconAnalogJoin(k) == join) return TRUE;
  return FALSE;
}

BOOL CVerticalScrollList::UsesSerialJoin(int join) const {
  for (auto& item : m_items)
    if (item->m_nSerialJoin == join) return TRUE;
  return FALSE;
}

BOOL CVerticalScrollList::GetDigitalJoins(CObList* list, int) {
  BOOL added = FALSE;
  auto add = [&](int join) {
    if (join <= 0) return;
    list->AddTail(new CJoinNumber(join, CString()));
    added = TRUE;
  };
  for (int j : {m_nLocalDigitalJoin, m_nExternalHighlightedJoin, m_nExternalTopHighlightJoin, m_nHideBarJoin}) add(j);
  for (auto& item : m_items) add(item->m_nDigitalJoin);
  return added;
}

BOOL CVerticalScrollList::GetSerialJoins(CObList* list, int) {
  BOOL added = FALSE;
  for (auto& item : m_items)
    if (item->m_nSerialJoin > 0) {
      list->AddTail(new CJoinNumber(item->m_nSerialJoin, CString()));
      added = TRUE;
    }
  return added;
}

BOOL CVerticalScrollList::GetAnalogJoins(CObList* list, int) {
  BOOL added = FALSE;
  auto add = [&](int join) {
    if (join <= 0) return;
    list->AddTail(new CJoinNumber(join, CString()));
    added = TRUE;
  };
  for (int j : {m_nListAnalogJoin, m_nTopListItemJoin, m_nDisplayItemNumJoin}) add(j);
  for (auto& item : m_items)
    for (int k = 0; k < Item::kIconCount; ++k) add(item->GetIconAnalogJoin(k));
  return added;
}

// ---- Compile ----

int CVerticalScrollList::CompileForPanel(CPanelPageConversion* page) {
  CRect r = m_position;
  r.NormalizeRect();
  const int count = GetListItemCount();
  const int height = m_nItemHeight;
  // No rows: nothing is handed over, not even the page's list settings.
  if ((count == 0 && !m_bDisplayScrollBar) || height <= 0) return 0;
  const int visible = r.Height() / height;
  if (visible == 0) return 1;
  const int shown = std::min(count, m_nTotalItems);
  if (shown <= 0) return 0;
  // The list's conversions (list control, rows as legends, the bar as a
  // gauge) are those of the XML page and S-record family.
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  if (choice.family == objs::Family::grn) return CompileForGrn(page, visible, shown);
  // The other families have no list control: the list is left out, and
  // the compile says so.
  CString line;
  line.Format("[%s]:[%s]:The panel's family has no list control; the list has not been compiled.",
              objs::PageNameOf(*this).GetString(), GetObjectName().IsEmpty() ? "List" : GetObjectName().GetString());
  objs::ReportCompileWarning(page, 12, line);
  return 0;
}

namespace {

CImageResource* ImageOf(const CResContainer& container) {
  CObjectResource* item = container.GetResourceItem();
  return item ? item->GetImageResource() : nullptr;
}

// The picture of a list look on a row's state: placed at the position,
// locked to the row's size, with the look's compression, type and
// transparency. Nothing for a look without a picture.
void SetRowPicture(CPanelPictureState& state, CVerticalScrollListPropState& look, const CRect& position, int width,
                   int height) {
  CImageResource* image = ImageOf(look.m_container);
  if (!image) return;
  state.SetImageCompressed(look.IsCompressed());
  state.SetImageName(look.m_container.GetResourceName().GetString());
  state.SetImageLockWidth(width);
  state.SetImageLockHeight(height);
  state.SetImageType(look.GetGraphicsMode());
  state.SetImageRes(image);
  state.SetImagePosition(position);
  state.SetTransparentColor(look.GetTransparentColor());
  state.SetTransparentColorFlag(look.IsTransparent() ? 1 : 0);
}

}  // namespace

namespace {

// The name handed for an item's page flip: the page's when it exists and
// is compiled, "(Return)" and "(None)" as they are, else "(None)"; with
// the page's slot (-1 for "(Return)", 0 otherwise).
struct ItemFlip {
  CString name;
  int slot = 0;
  bool notCompiled = false;  // the page exists but is set not to be compiled
};

ItemFlip ResolveItemFlip(const CString& flip) {
  ItemFlip out;
  out.name = "(None)";
  if (flip == "(Return)") {
    out.name = flip;
    out.slot = -1;
    return out;
  }
  if (flip == "(None)") return out;
  objs::CompilePageInfo info;
  objs::CObjectCompileContext* context = objs::CompileContext();
  if (!flip.IsEmpty() && context && context->FindPage(flip, info)) {
    if (info.compile) {
      out.name = flip;
      out.slot = info.slot;
    } else {
      out.notCompiled = true;
    }
  }
  return out;
}

// The name of the page the list is compiled on.
CString ListPageName(const CDrawObj& list, CPanelPageConversion* page) {
  const CString name = objs::PageNameOf(list);
  return !name.IsEmpty() || !page || !page->GetName() ? name : CString(page->GetName());
}

// The image an item's icon shows: the one bound to its container, else the
// document's image of the icon's file name.
CImageResource* IconImage(CResContainer& icon, CObjectProject* document) {
  if (CImageResource* image = ImageOf(icon)) return image;
  if (!document || icon.GetResourceName().IsEmpty()) return nullptr;
  CObjectResource* item = document->FindImageResource(icon.GetResourceName(), TRUE);
  return item ? item->GetImageResource() : nullptr;
}

}  // namespace

int CVerticalScrollList::CompileForGrn(CPanelPageConversion* page, int visible, int shown) {
  auto* grnPage = dynamic_cast<CGRNPageConversion*>(page);
  if (!grnPage) return objs::kNotBuilt;
  const CRect r = objs::NormalRect(m_position);
  const int H = m_nItemHeight;
  const int W = r.right - m_nScrollBarWidth - r.left;
  const int displayItems = m_bLogicNumberStatic ? m_nDisplayItemNum : m_nDisplayItemNumJoin;
  CObjectProject* document = GetDocument();

  // The page's list settings.
  grnPage->SetListObj(1);
  grnPage->SetHardButtonUp(m_nHardButtonUp);
  grnPage->SetHardButtonDown(m_nHardButtonDown);
  grnPage->SetHardButtonSelect(m_nHardButtonSelect);
  grnPage->SetWrappedFlag(m_bWrapped);
  grnPage->SetRetainLastPos(m_bRetainLastPos);
  grnPage->SetTotalItems(shown);
  grnPage->SetListIsLocal(m_bListIsLocal);
  grnPage->SetLogicNumberStatic(m_bLogicNumberStatic);
  grnPage->SetDislpayItemNum(displayItems);
  grnPage->SetVisibleItems(visible);
  pnlSetCurrectObjID(39);
  // A list without its behaviour join takes a free one, and keeps it.
  if (m_nListAnalogJoin == 0)
    if (objs::CObjectCompileContext* context = objs::CompileContext()) m_nListAnalogJoin = context->GetFreeAnalogJoin();
  grnPage->SetListAnalogJoin(IsPropSupported(417, 2) == 2 ? m_nTopListItemJoin : m_nListAnalogJoin);
  grnPage->SetRetainLastPos(m_bRetainLastPos);
  grnPage->SetTopListItemJoin(m_nTopListItemJoin);

  const CString pageName = ListPageName(*this, page);
  int converted = 1;
  if (IsPropSupported(325, 1) == 2) {
    // Rows as legends: one legend per item, each with a state per visible
    // row; the item's own row shows the highlighted look.
    for (int i = 1; i <= shown; ++i) {
      const Item& item = *m_items[static_cast<size_t>(i - 1)];
      const int q = (i - 1) % visible;
      const CRect row(r.left, r.top + q * H, r.right - m_nScrollBarWidth, r.top + q * H + H);
      auto legend = std::make_unique<CGRNLegendConversion>(page, visible + 1, visible + 1);
      const ItemFlip flip = ResolveItemFlip(item.m_strPageFlip);
      grnPage->AddListJoin(i - 1, item.m_nDigitalJoin);
      grnPage->AddListPageFlip(i - 1, flip.name.GetString());
      legend->SetPosition(row);
      legend->SetShape(0);
      legend->SetStyle(0);
      legend->SetJoin(item.m_nDigitalJoin);
      legend->SetInactiveStateJoin(m_nListAnalogJoin);
      legend->SetActiveStateJoin(m_nListAnalogJoin);
      for (CPanelControlState* blank : {legend->GetInactiveState(0), legend->GetActiveState(0)}) {
        if (!blank) continue;
        blank->SetFrame(0);
        blank->SetFaceColorFlag(2);
        blank->SetText(nullptr);
        blank->SetMode(0);
      }
      for (int j = 1; j <= visible; ++j) {
        const bool own = j == q + 1;
        for (int active = 0; active < 2; ++active) {
          const int key = (own ? 2 : 0) + active;
          auto* target =
              dynamic_cast<CPanelLegendState*>(active ? legend->GetActiveState(j) : legend->GetInactiveState(j));
          CVerticalScrollListPropState* look = GetListState(key);
          if (!target || !look) continue;
          const CTextDisplay& text = look->TextDisplay();
          const int frame = look->GetFrameThickness();
          target->SetFrame(frame);
          target->SetFrameColor(look->GetFrameColor());
          target->SetFaceColorFlag(look->GetFaceColorFlag());
          target->SetFaceColor(look->GetFaceColor());
          target->SetTextJustify(static_cast<JUSTIFICATION>(text.m_nTextJustify));
          target->SetFont(text.m_font);
          target->SetTextColor(text.m_crTextColor);
          target->SetTextColorFlag(text.m_wTextColorFlag);
          if (item.m_nSerialJoin) {
            target->SetIndirectText(1);
            target->SetIndirectTextJoin(item.m_nSerialJoin);
          } else {
            target->SetText(item.m_strText.GetString());
            if (!active && !own) CheckItemTextFits(page, item.m_strText, W, text.m_font, i);
          }
          SetRowPicture(*target, *look, row, W, H);
          target->SetMode(visible * ((i - 1) / visible) + j);
          CResContainer& icon = *const_cast<Item&>(item).GetIcon(key);
          CImageResource* iconImage = icon.GetResourceName().IsEmpty() ? nullptr : IconImage(icon, document);
          if (!iconImage) continue;
          const int alignment = look->m_container.m_nGraphicSector % 3;
          const int limit = std::min({W, r.Height(), H}) - 2 * frame;
          const int size = std::min({iconImage->GetImage().Width(), iconImage->GetImage().Height(), limit});
          int measured = 0;
          if (alignment == 2 && text.m_nTextJustify == 5)
            measured = MeasureRenderedTextWidth(item.m_strText, item.m_strText.GetLength(), text.m_font, nullptr);
          if (measured >= W) continue;
          CRect iconRect = row;
          PlaceIcon(iconRect, alignment, frame, W, size, row.top);
          target->SetIconImageName(icon.GetResourceName().GetString());
          target->SetIconImageCompressed(item.GetIconCompressed(key));
          target->SetIconImageRes(iconImage);
          target->SetIconImageJustify(static_cast<JUSTIFICATION>(alignment));
          target->SetIconImagePosition(iconRect);
          target->SetTransparentColor(icon.GetTransparencyColor());
          target->SetTransparentColorFlag(icon.m_bTransparent ? 1 : 0);
        }
      }
      converted = legend->Convert();
    }
  } else {
    grnPage->SetLocalDigitalJoin(m_nLocalDigitalJoin);
    auto conversion = std::make_unique<CGRNVerticalScrollingListConversion>(page, 4);
    objs::FillControlConversion(*this, *conversion);
    pnlSetCurrectObjID(39);
    conversion->SetObjectIndex(static_cast<int>(static_cast<unsigned>(m_nIndexAndEditType) >> 16));
    conversion->SetObjectEditType(m_nIndexAndEditType & 0xFFFF);
    CRect listRect = r;
    if (m_bDisplayScrollBar && m_nScrollBarWidth) listRect.right -= m_nScrollBarWidth;
    conversion->SetPosition(listRect);
    conversion->SetTotalItems(shown);
    conversion->SetJoin(m_nListAnalogJoin);
    conversion->SetItemHeight(H);
    conversion->SetTopListItem(m_nTopListItemJoin);
    conversion->SetLogicNumberStatic(m_bLogicNumberStatic);
    conversion->SetDislpayItemNum(displayItems);
    conversion->SetExternalCtlItemJoin(m_nExternalCtlItemJoin);
    conversion->SetExternalHighlightedJoin(m_nExternalHighlightedJoin);
    conversion->SetExternalTopHighlighJoin(m_nExternalTopHighlightJoin);
    conversion->SetFeedbackAnalogJoin(GetFeedbackAnalogJoin());
    for (int k = 0; k < 4; ++k) {
      CVerticalScrollListPropState* look = GetListState(k);
      CPanelButtonState* state = conversion->GetState(k);
      if (!look || !state) continue;
      const CTextDisplay& text = look->TextDisplay();
      state->SetFrame(look->GetFrameThickness());
      state->SetFrameColor(look->GetFrameColor());
      state->SetFaceColorFlag(look->GetFaceColorFlag());
      state->SetFaceColor(look->GetFaceColor());
      state->SetTextJustify(static_cast<JUSTIFICATION>(text.m_nTextJustify));
      state->SetFont(text.m_font);
      state->SetTextColor(text.m_crTextColor);
      state->SetTextColorFlag(text.m_wTextColorFlag);
      SetRowPicture(*state, *look, r, W, H);
    }
    const CRect firstRow(r.left, r.top, r.right - m_nScrollBarWidth, r.top + H);
    for (int i = 0; i < shown; ++i) {
      Item& source = *m_items[static_cast<size_t>(i)];
      auto item = std::make_unique<CVerticalScrollingChildItem>();
      const ItemFlip flip = ResolveItemFlip(source.m_strPageFlip);
      grnPage->AddListJoin(i, source.m_nDigitalJoin);
      grnPage->AddListPageFlip(i, flip.name.GetString());
      item->SetPageFlip(flip.name.GetString());
      if (flip.slot != 0) item->SetPageFlipSlotNumber(flip.slot);
      if (flip.notCompiled) {
        CString line;
        line.Format("[%s]:The item %d has page flip to %s . But this page is set not to be compiled.",
                    pageName.GetString(), i + 1, source.m_strPageFlip.GetString());
        objs::ReportCompileWarning(page, static_cast<int>(objs::kCompileWarningCode), line);
      }
      if (!source.m_strText.IsEmpty()) {
        item->SetText(source.m_strText.GetString());
        conversion->SetListHasText(1);
      }
      item->SetJoin(source.m_nDigitalJoin);
      item->SetSerialJoin(source.m_nSerialJoin);
      item->SetSyncIconStates(source.m_nSyncIconStates);
      CRect textRect = firstRow;
      for (int j = 0; j < Item::kIconCount; ++j) {
        const CString name = source.GetIconName(j);
        if (name.IsEmpty()) continue;
        CVerticalScrollListPropState* look = GetListState(j);
        CImageResource* image = nullptr;
        if (NamesAnimationList(name)) {
          image = AddItemAnimationList(name, item.get(), j, conversion.get());
          if (image) item->SetAOListAnalogJoin(source.GetIconAnalogJoin(j), j);
        } else {
          item->SetAOListAnalogJoin(0, j);
          image = IconImage(*source.GetIcon(j), document);
          if (image && (!image->GetName() || !*image->GetName())) image = nullptr;
        }
        if (!image || !look) continue;
        const CTextDisplay& text = look->TextDisplay();
        const int frame = look->GetFrameThickness();
        const int alignment = look->m_container.m_nGraphicSector % 3;
        const int limit = std::min({W, r.Height(), H}) - 2 * frame;
        const int size = std::min({image->GetImage().Width(), image->GetImage().Height(), limit});
        int measured = 0;
        if (alignment == 2 && text.m_nTextJustify == 5)
          measured = MeasureRenderedTextWidth(source.m_strText, source.m_strText.GetLength(), text.m_font, nullptr);
        CRect iconRect = firstRow;
        if (measured < W) {
          PlaceIcon(iconRect, alignment, frame, W, size, firstRow.top);
          if (CPanelButtonState* state = conversion->GetState(j)) {
            state->SetIconImageJustify(static_cast<JUSTIFICATION>(alignment));
            state->SetIconImagePosition(iconRect);
            state->SetHasIcon(1);
          }
          if (j == 0 && !source.m_strText.IsEmpty()) ShiftTextForIcon(textRect, iconRect, alignment);
        }
        if (!NamesAnimationList(name)) {
          CResContainer& icon = *source.GetIcon(j);
          item->SetIconGraphicName(image->GetName(), j);
          item->SetIconImageRes(image, j);
          item->SetCompression(source.GetIconCompressed(j), j);
          item->SetIconPosition(iconRect, j);
          item->SetBleedColor(static_cast<int>(icon.GetTransparencyColor()), j);
          item->SetTransparentFlag(icon.m_bTransparent ? 1 : 0, j);
          item->SetDither(icon.m_bDither, j);
          item->SetDitherStyle(icon.m_nDitherStyle, j);
        }
      }
      // The text beside icon 0 (only icon 0 narrows it).
      if (!source.m_strText.IsEmpty())
        if (CVerticalScrollListPropState* look = GetListState(0))
          CheckItemTextFits(page, source.m_strText, textRect.Width(), look->TextDisplay().m_font, i + 1);
      conversion->AddChildItem(item.release());
    }
    converted = conversion->Convert();
  }

  // The scroll bar: a gauge on the list's analog join (panel type 6 has
  // none).
  if (m_bDisplayScrollBar && m_nScrollBarWidth && pnlGetPanelType("") != 6) {
    const CRect bar(r.right - m_nScrollBarWidth, r.top, r.right, r.bottom);
    const int h = r.Height();
    auto gauge = std::make_unique<CGRNAnalogGaugeConversion>(page, 1, m_nHideBarJoin ? 1 : 0);
    if (m_nHideBarJoin) gauge->SetHideBarJoin(m_nHideBarJoin);
    gauge->SetPosition(bar);
    gauge->SetShape(0);
    gauge->SetStyle(0);
    gauge->SetJoin(m_nListAnalogJoin);
    gauge->SetLogicNumberStatic(m_bLogicNumberStatic);
    gauge->SetListCount(displayItems);
    if (auto* s = dynamic_cast<CPanelGaugeBaseState*>(gauge->GetInactiveState(0))) {
      s->SetGaugeColor(m_crBarFace);
      s->SetGaugeColorFlag(m_wBarFaceFlag);
      s->SetIndicatorColor(m_crBarIndicator);
      s->SetIndicatorColorFlag(m_wBarIndicatorFlag);
      s->SetBarOrLine(1);
      s->SetLineStyle(0);
      s->SetLineThickness(h / 10);
      s->SetLineOrientation(0);
      s->SetMode(0);
      for (int part = 0; part < 2; ++part) {
        CResContainer& image = m_barImages[part];
        CObjectResource* resource = image.GetResourceItem();
        if (!resource) continue;
        if (part == 0) {
          s->SetFaceImageCompressed(m_barImageCompressed[0]);
          s->SetFaceImageName(resource->GetFileName().GetString());
          s->SetFaceImageRes(resource->GetImageResource());
          s->SetFaceImagePosition(bar);
          s->SetFaceTransparentColor(image.GetTransparencyColor());
          s->SetFaceTransparentColorFlag(image.m_bTransparent ? 1 : 0);
          s->SetFaceImageLockWidth(bar.Width());
          s->SetFaceImageLockHeight(h);
          s->SetFaceDither(image.m_bDither);
          s->SetFaceDitherStyle(static_cast<unsigned long>(image.m_nDitherStyle));
        } else {
          s->SetIndicatorImageCompressed(m_barImageCompressed[1]);
          s->SetIndicatorImageName(resource->GetFileName().GetString());
          s->SetIndicatorImageRes(resource->GetImageResource());
          s->SetIndicatorImagePosition(bar);
          s->SetIndicatorTransparentColor(image.GetTransparencyColor());
          s->SetIndicatorTransparentColorFlag(image.m_bTransparent ? 1 : 0);
          s->SetIndicatorImageLockWidth(bar.Width());
          s->SetIndicatorImageLockHeight(h);
          s->SetIndicatorDither(image.m_bDither);
          s->SetIndicatorDitherStyle(static_cast<unsigned long>(image.m_nDitherStyle));
        }
      }
    }
    if (m_nHideBarJoin)
      if (auto* hidden = dynamic_cast<CPanelGaugeBaseState*>(gauge->GetActiveState(0))) {
        hidden->SetFaceColorFlag(2);
        hidden->SetIndicatorColorFlag(2);
        hidden->SetBarOrLine(1);
        hidden->SetLineStyle(0);
        hidden->SetLineThickness(0);
        hidden->SetLineOrientation(0);
        hidden->SetMode(0);
      }
    converted = gauge->Convert();
  }
  return converted == 1 ? 0 : objs::kConvertFailed;
}

void CVerticalScrollList::CheckItemTextFits(CPanelPageConversion* page, const CString& text, int width,
                                            const LOGFONTA& font, int line) {
  if (text.IsEmpty()) return;
  if (width >= MeasureRenderedTextWidth(text, text.GetLength(), font, nullptr)) return;
  CString message;
  message.Format("Text in line %d does not fit on the object's, but has been compiled.", line);
  const CString shown = text.GetLength() > 20 ? text.Left(20) + "..." : text;
  CString report;
  report.Format("[%s]:[%s with Text %s%s%s]:%s", ListPageName(*this, page).GetString(), "List", "\"",
                shown.GetString(), "\"", message.GetString());
  if (report.GetLength() > 255) report = report.Left(255);
  objs::ReportCompileWarning(page, 12, report);
}

CImageResource* CVerticalScrollList::AddItemAnimationList(const CString& fileName, CVerticalScrollingChildItem* item,
                                                         int index, CGRNVerticalScrollingListConversion* list) {
  std::unique_ptr<CAnimationItemList> frames = BuildAnimationList(fileName, 0);
  if (!frames || frames->GetCount() == 0) return nullptr;
  list->AddChildItemAoList(item, objs::MakeAnimationChain(*frames, index).release());
  // The list's first frame that has an image.
  for (const CAnimationItemList::Item& frame : frames->m_items)
    if (frame.image) return frame.image;
  return nullptr;
}

int CVerticalScrollList::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType,
                                           int oldWidth, int oldHeight, int oldValue, const CString& sourceType,
                                           int scaling) {
  if (qv::objects::PageSupportsType(*this, 39)) {
    ReloadImages(GetDocument());
    return 0;
  }
  const qv::objects::PanelChange change{newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                        scaling};
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

BOOL CVerticalScrollList::ReloadImages(CObjectProject* document) {
  if (!document) return TRUE;
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos))))
      Rebind(s->m_container, *document);
  for (CResContainer& image : m_barImages) Rebind(image, *document);
  ReloadItemIcons(document);
  return TRUE;
}

void CVerticalScrollList::ReloadItemIcons(CObjectProject* document) {
  if (!document) return;
  for (auto& item : m_items)
    for (int j = 0; j < Item::kIconCount; ++j) {
      CResContainer* icon = item->GetIcon(j);
      if (icon->GetResourceName().IsEmpty() || NamesAnimationList(icon->GetResourceName())) continue;
      Rebind(*icon, *document);
    }
}

void CVerticalScrollList::PlaceIcon(CRect& rect, int alignment, int frame, int rowWidth, int iconSize, int rowTop) {
  if (alignment == 2) {
    rect.right -= frame;
    rect.left = rect.right - iconSize;
  } else {
    rect.left += alignment == 0 ? frame : rowWidth / 2 - iconSize / 2;
    rect.right = rect.left + iconSize;
  }
  if (iconSize < rect.Height()) {
    rect.top = rowTop + (rect.Height() - iconSize) / 2;
    rect.bottom = rect.top + iconSize;
  }
  rect.top += frame;
}

void CVerticalScrollList::ShiftTextForIcon(CRect& text, const CRect& icon, int alignment) {
  if (alignment == 0) text.left += icon.Width() + 1;
  if (alignment == 2) text.right -= icon.Width() + 1;
}
