// The vertical scroll list and its items: defaults, records, joins, copies
// and the compile hand-off.
#include "qvobjects/vscrolllist.h"

#include <algorithm>
#include <cstdlib>

#include "qvconvert/compilemessages.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/listdescription.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/projectconversion.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/typestate.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace objs = qv::objects;
using qv::model::AdmitsOutsideGap;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

// Holds a scrolling list object and the rows it owns: construction with defaults, reading and
// writing in two record layouts, copying, join queries, image rebinding and the compile step. Each
// row keeps a raw pointer to its list, which owns it through a unique_ptr in m_items or
// m_spareItems, so rows must not outlive the list. Serialize picks the field-list or the tagged
// layout, and both end with a current state in place. CompileForPanel checks that there is
// something to show, then has Describe gather everything into a ListDescription whose callbacks
// reach back into the list while BuildList runs.
IMPLEMENT_DYNAMIC(CVerticalScrollListChildItem, CObject)
IMPLEMENT_SERIAL(CVerticalScrollList, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

// Returns a raw pointer that the caller owns. The registrar below stores this function under type
// number 39, the same number CheckPanelSupport asks about, so the two must change together.
CDrawObj* CreateVerticalScrollList(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CVerticalScrollList(rect, createStates, panel);
}
// A namespace-scope object, so its constructor registers the type during static initialisation and
// no explicit call is needed.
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
  // An unchanged binding returns early, so the container's reference is not dropped and taken
  // again. Otherwise the old item is released before the new one is set, and a name that finds
  // nothing leaves the container unbound.
  if (item == container.GetResourceItem()) return;
  container.SetResourceItem(nullptr, FALSE);
  if (item) container.SetResourceItem(item, TRUE);
}

// The extension test ignores case, so "Spin.AO" counts as an animation list. ItemOf flags such
// icons for the conversion, and ReloadItemIcons does not look them up as images.
bool NamesAnimationList(const CString& name) {
  return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0;
}

// A container takes another's look and resource item, with the reference
// of its own owner.
void CopyContainer(CResContainer& to, const CResContainer& from) {
  // The order matters: the assignment replaces the resource item, so references to the old one
  // must be released while the container still names it, and the new ones added once it names the
  // other.
  to.ReleaseItemRefs();
  to = from;
  to.AddItemRefs();
}

}  // namespace

// ---- Items --------------------------------------------------------------------------

CVerticalScrollListChildItem::CVerticalScrollListChildItem(CVerticalScrollList* owner) : m_pOwner(owner) {
  // The icons get the list as owner, not the row, so resource references are held in the name of
  // the drawn object.
  for (CResContainer& icon : m_icons) icon.SetOwner(owner);
}

// Runs while the list still exists: SetUniqueId asks the owner for its document. The list's
// destructor empties its rows first for that reason, and a row taken out with RemoveListItem must
// be destroyed before its list.
CVerticalScrollListChildItem::~CVerticalScrollListChildItem() {
  for (CResContainer& icon : m_icons) icon.SetResourceItem(nullptr, FALSE);
  SetUniqueId(0);
}

// Searches m_items by address, so the cost grows with the row's position. A row without an owner,
// a spare row and a row already removed all give -1.
int CVerticalScrollListChildItem::GetIndex() const {
  if (!m_pOwner) return -1;
  for (int i = 0; i < m_pOwner->GetListItemCount(); ++i)
    if (m_pOwner->GetListItem(i) == this) return i;
  return -1;
}

// Gives the former id back to the document before storing the new one. Nothing is registered for
// the new id here, and without an owner or a document the number is simply replaced. Passing 0
// clears it, as the destructor does.
void CVerticalScrollListChildItem::SetUniqueId(int id) {
  CObjectProject* document = m_pOwner ? m_pOwner->GetDocument() : nullptr;
  if (m_nUniqueId > 0 && document) document->UnregisterKelvoObjectId(m_nUniqueId);
  m_nUniqueId = id;
}

// Copies content and icons but not the owner, the unique id or the file version: the copy stays a
// row of its own list, and sharing an id would let the destruction of one row unregister the
// other's.
void CVerticalScrollListChildItem::CopyFrom(const CVerticalScrollListChildItem& other) {
  m_strText = other.m_strText;
  m_nDigitalJoin = other.m_nDigitalJoin;
  m_strPageFlip = other.m_strPageFlip;
  m_strItemTemplateData = other.m_strItemTemplateData;
  m_nSerialJoin = other.m_nSerialJoin;
  m_nSyncIconStates = other.m_nSyncIconStates;
  for (int j = 0; j < kIconCount; ++j) {
    // Goes through CopyContainer rather than plain assignment so that the references on the
    // resource replaced and the resource taken stay balanced.
    CopyContainer(m_icons[j], other.m_icons[j]);
    m_iconCompressed[j] = other.m_iconCompressed[j];
    m_iconValue[j] = other.m_iconValue[j];
    m_iconAnalogJoin[j] = other.m_iconAnalogJoin[j];
  }
}

// Version 4300 gives 0 and 4301 gives 23. SerializeTagged passes the result to the level writer as
// the row's field count, so a change to the fields written there has to be matched here.
int CVerticalScrollListChildItem::GetTaggedFieldCount(int version) { return version < kListGroupA ? 0 : 23; }

// A failure is noted with the record's name and then passed on. The bare throw keeps the
// exception's dynamic type, which throwing e again would slice to CException.
void CVerticalScrollListChildItem::Serialize(CArchive& ar) {
  try {
    SerializeFields(ar);
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "VerticalScrollListChildItem", e));
    throw;
  }
}

// The field order is the record layout and serves both directions, so a reordering makes stored
// documents unreadable. m_nFileVersion must be set beforehand, as SerializeItems does, because it
// decides whether the icon values are present.
void CVerticalScrollListChildItem::SerializeFields(CArchive& ar) {
  for (CResContainer& icon : m_icons) icon.SerializePlain(ar);
  qv::model::Xfer(ar, m_strText, m_nDigitalJoin, m_strPageFlip, m_strItemTemplateData, m_nSerialJoin,
                  m_nSyncIconStates);
  // Writer and reader use one gate, so that a record reads back whatever
  // version it was written with.
  const bool values = AdmitsOutsideGap(m_nFileVersion, kListGroupA);
  // Fields are interleaved per icon: compressed flag, value, analog join, then the next icon. When
  // the gate is closed the flags follow each other directly, and on reading the values and joins
  // keep what they had.
  for (int j = 0; j < kIconCount; ++j) {
    qv::model::Xfer(ar, m_iconCompressed[j]);
    if (values) qv::model::Xfer(ar, m_iconValue[j], m_iconAnalogJoin[j]);
  }
}

void CVerticalScrollListChildItem::SerializeTagged(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTaggedFieldCount(qv::model::WrittenVersion(ar)));
      for (CResContainer& icon : m_icons) WriteNested(out, ar, icon);
      // The && chain stops at the first field the writer refuses, so the rest of this group is not
      // attempted. The reading branch below uses the same order.
      out.String(m_strText) && out.Int(m_nDigitalJoin) && out.String(m_strPageFlip) &&
          out.String(m_strItemTemplateData) && out.Int(m_nSerialJoin) && out.Long(m_nSyncIconStates);
      for (int j = 0; j < kIconCount; ++j)
        out.Long(m_iconCompressed[j]) && out.Int(m_iconValue[j]) && out.Int(m_iconAnalogJoin[j]);
      return;
    }
    TaggedLevelReader in(ar);
    // On reading, the first field that cannot be had ends the method, and the remaining members
    // keep their earlier values. SkipSurplus is reached when all known fields were read, and
    // passes over extra ones at the end of the level.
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

CVerticalScrollList::CVerticalScrollList(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  // The state lists must exist before CreateDefaultStates, which adds to the inactive one without
  // a null test. The panel goes to the base first because SetDefaults asks GetPanel for the hard
  // buttons.
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  SetDefaults();
  InitContainers();
  if (createStates) CreateDefaultStates();
}

CVerticalScrollList::~CVerticalScrollList() {
  // Rows are destroyed explicitly while the list is still whole, since each row's destructor calls
  // back to its owner. Left to member destruction, that call would reach a list already partly
  // torn down.
  DeleteAllItems();
  for (CResContainer& image : m_barImages) image.SetResourceItem(nullptr, FALSE);
}

void CVerticalScrollList::InitContainers() {
  for (CResContainer& image : m_barImages) {
    // With the list as owner, the bar pictures take and release resource references in its name,
    // as the row icons do.
    image.SetOwner(this);
    image.m_nGraphicsMode = 2;
    image.m_nGraphicSector = 4;
  }
}

// Puts each setting in a known state before a record is read, because records of older versions
// lack some groups and those members then keep the values given here. A member added to a later
// version group needs its default here too.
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
  // The button defaults come from the panel, so two new lists on different panels can start with
  // different numbers.
  m_nHardButtonUp = GetPanel().GetPrevNavButton();
  m_nHardButtonDown = GetPanel().GetNextNavButton();
  m_nHardButtonSelect = GetPanel().GetSelectNavButton();
  m_bListIsLocal = 1;
  m_nLocalDigitalJoin = 0;
  for (CString& s : m_dialogScratch) s.Empty();
  // This is also the cap on compiled rows: CompileForPanel hands over the smaller of this and the
  // row count, so a new list with 80 rows compiles 50.
  m_nTotalItems = 50;
  m_strFeedbackAnalogJoin.Empty();
  m_strSpare.Empty();
  m_nReserved4 = 1;
  m_nReserved5 = 0;
  m_nReserved6 = 0;
}

// Returns a raw pointer; the callers pass it to a state list through AddState, which then holds
// it. The state is built with 0 and its key set afterwards through SetMode.
CVerticalScrollListPropState* CVerticalScrollList::NewState(int key) {
  auto* state = new CVerticalScrollListPropState(this, 0);
  state->SetMode(key);
  return state;
}

// Finds a state by its mode, not by its position in the list. Objects of another state type are
// passed over by the cast, and a missing key gives null, which callers have to test.
CVerticalScrollListPropState* CVerticalScrollList::GetListState(int key) const {
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos))))
      if (s->GetMode() == key) return s;
  return nullptr;
}

void CVerticalScrollList::CreateDefaultStates() {
  // Makes repeated calls harmless: once a current state exists nothing is added. Clone, Serialize
  // and both directions of the tagged layout rely on this to guarantee a current state without
  // knowing whether one was made.
  if (m_pCurrentInactiveState) return;
  CDrawObjPropStateList* list = GetInactiveStateList();
  list->AddState(NewState(0));
  m_nCurrentInactiveKey = 0;
  m_pCurrentInactiveState = GetListState(0);
  // Falls back to the list's own lookup when the typed search finds no state with key 0, so that
  // the calls on the pointer below have a state to work on.
  if (!m_pCurrentInactiveState) m_pCurrentInactiveState = list->FindState(0);
  m_pCurrentInactiveState->SetMode(0);
  m_nInactiveStateCount = static_cast<int>(list->GetCount());
}

// The base method decides first whether the key may be added; on its refusal the list and its
// count stay untouched.
BOOL CVerticalScrollList::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  CVerticalScrollListPropState* state = NewState(key);
  // Colours hold red in the lowest byte, so key 1 starts red, key 2 green and key 3 blue. Key 0
  // and higher keys keep the state's own default.
  if (key == 1) state->SetFaceColor(0x0000FF);
  if (key == 2) state->SetFaceColor(0x00FF00);
  if (key == 3) state->SetFaceColor(0xFF0000);
  GetInactiveStateList()->AddState(state);
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  return TRUE;
}

void CVerticalScrollList::SetDefaultProperties() {
  // Together with key 0 from CreateDefaultStates this gives the four keys, 0 to 3, that Describe
  // looks up for the conversion.
  for (int key = 1; key <= 3; ++key) AddPropState(key);
}

// Spreads the current state's frame, font, justification and picture settings to the other states
// when m_bSyncStates is set. Face and text colours are left out, so the states stay
// distinguishable. The argument is ignored.
void CVerticalScrollList::CopyCurrentStateLook(int) {
  if (!m_bSyncStates) return;
  auto* current = dynamic_cast<CVerticalScrollListPropState*>(m_pCurrentInactiveState);
  if (!current) return;
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* s = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)));
    // Skipping the current state avoids assigning it to itself; a null here is a state of another
    // type.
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
  // An integer stands before the state's own record. Its value is not used, but it has to be read
  // or the state would start four bytes early.
  ar >> discarded;
  state->Serialize(ar);
  state->SetMode(m_nCurrentInactiveKey);
  return TRUE;
}

BOOL CVerticalScrollList::HasBackquotedText() const {
  const CDrawObjPropState* s = m_pCurrentInactiveState;
  if (!s) return FALSE;
  // TextDisplay has no const form, hence the cast; the text is only looked at. The emptiness test
  // must come before the first character is read.
  const CString& text = const_cast<CDrawObjPropState*>(s)->TextDisplay().m_strText;
  return !text.IsEmpty() && text[0] == '`' ? TRUE : FALSE;
}

// ---- Items of the list ----

CVerticalScrollListChildItem* CVerticalScrollList::GetListItem(int index) const {
  // An index outside the list gives null. The pointer stays owned by the list and is valid until
  // that row is deleted.
  return index >= 0 && index < GetListItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// An index below 0 or past the last row appends, so -1 is the usual way to add at the end. The
// returned pointer survives later insertions, because the vector moves the unique_ptrs and not the
// rows.
CVerticalScrollListChildItem* CVerticalScrollList::InsertListItem(int index) {
  auto item = std::make_unique<Item>(this);
  Item* raw = item.get();
  if (index < 0 || index >= GetListItemCount())
    m_items.push_back(std::move(item));
  else
    m_items.insert(m_items.begin() + index, std::move(item));
  return raw;
}

// Ownership passes to the caller, which can insert or drop the row; null means the index was out
// of range. The pointer is moved out before the erase, otherwise the erase would destroy the row.
std::unique_ptr<CVerticalScrollListChildItem> CVerticalScrollList::RemoveListItem(int index) {
  if (index < 0 || index >= GetListItemCount()) return nullptr;
  std::unique_ptr<Item> item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  return item;
}

std::vector<std::unique_ptr<CVerticalScrollListChildItem>> CVerticalScrollList::RemoveAllListItems() {
  // Swapping with an empty vector leaves the list empty and hands all rows over in order. Spare
  // rows stay with the list.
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
  // The target index counts in the list after removal. With A B C D, moving 0 to 2 leaves B C D
  // and then gives B C A D. Moving 0 to 3 finds three rows left, so it appends and gives B C D A.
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

// The join is kept as text. Parsing stops at the first character that is no digit, so "12abc"
// gives 12, and text that does not start with a number gives 0.
int CVerticalScrollList::GetFeedbackAnalogJoin() const {
  return static_cast<int>(std::strtol(m_strFeedbackAnalogJoin.GetString(), nullptr, 10));
}

void CVerticalScrollList::SetFeedbackAnalogJoin(int join) { m_strFeedbackAnalogJoin.Format("%d", join); }

// ---- Records ----

void CVerticalScrollList::Serialize(CArchive& ar) {
  // A list's record of an older document holds the current field list.
  const auto fieldList = [&] {
    // The default state is made after the fields are read, so it is added just when the record
    // brought no current state.
    SerializeCurrentFormat(ar);
    CreateDefaultStates();
  };
  qv::model::SerializeInRecordForm(
      ar, "List", {.tagged = [&] { SerializeTaggedFormat(ar); }, .current = fieldList, .legacy = fieldList});
}

// Serves both the rows and the spare rows: a 32-bit count followed by the records.
void CVerticalScrollList::SerializeItems(CArchive& ar, std::vector<std::unique_ptr<Item>>& items, int version) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(items.size());
    for (auto& item : items) {
      // The version must be set before the row serializes itself, since the row's own gate tests
      // it. The reading loop does the same.
      item->m_nFileVersion = version;
      item->Serialize(ar);
    }
    return;
  }
  // The count is checked against the bytes left at 86 per row, the smallest possible record, so a
  // damaged count fails before rows are allocated. Existing rows are cleared after that check has
  // passed.
  const int n = qv::model::ReadCount32(ar, kMinItemBytes, "of list items");
  items.clear();
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<Item>(this);
    item->m_nFileVersion = version;
    item->Serialize(ar);
    // A row joins the list once its record has been read completely; if reading throws, the
    // unfinished row is destroyed by its unique_ptr.
    items.push_back(std::move(item));
  }
}

void CVerticalScrollList::SerializeCurrentFormat(CArchive& ar) {
  const bool storing = ar.IsStoring();
  // Refreshed before the base part is written. The same count tells SerializeStateList below how
  // many states to handle, and on reading nothing in this method sets it.
  if (storing) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  CDrawRect::SerializeCurrentFormat(ar);
  // On reading, the version is asked for after the base part, which precedes all fields of the
  // list. When storing, it is the version being written, so both directions open the same groups.
  const int version = storing ? qv::model::WrittenVersion(ar) : GetObjectFileVersion();
  for (CResContainer& image : m_barImages) image.SerializePlain(ar);
  // The colours travel through DWORD variables because one call serves both directions. Copying
  // them back changes nothing when storing.
  DWORD face = m_crBarFace;
  DWORD indicator = m_crBarIndicator;
  qv::model::Xfer(ar, face, indicator, m_wBarFaceFlag, m_wBarIndicatorFlag);
  m_crBarFace = face;
  m_crBarIndicator = indicator;
  // Fixed order shared by writer and reader; these fields have no version gate. New fields belong
  // in a gated group after the existing ones, or older records would be read out of step.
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
  // Each group is tested separately, so a record of version 4304 holds this pair but not the sixth
  // reserved field and the spare rows.
  if (AdmitsOutsideGap(version, kListGroupB)) qv::model::Xfer(ar, m_nDisplayItemNumJoin, m_nHideBarJoin);
  if (AdmitsOutsideGap(version, kListGroupC)) {
    qv::model::Xfer(ar, m_nReserved6);
    SerializeItems(ar, m_spareItems, version);
  }
  // The factory ignores its argument and takes the number of states already in the list as the
  // key, so states read into an empty list get 0, 1, 2 and so on.
  objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                           [this](int) { return NewState(static_cast<int>(GetInactiveStateList()->GetCount())); });
  if (!storing) {
    // These corrections apply to values just read from older versions. Up to 4209 the list is
    // treated as local whatever was stored. Up to 4403 the row limit becomes the row count, so a
    // list of 60 rows is not cut at another number when compiled.
    if (version <= 4209) m_bListIsLocal = 1;
    if (version <= 4403) m_nTotalItems = GetListItemCount();
  }
}

// Example with three rows: 74 from 4304 on, 72 from 4301 on, 56 before. The steps are the ten
// fields of the first group and the two of the second. The third group has no place in this
// layout. The reader derives the fields per row from this total, so the formula and the reader
// must agree.
int CVerticalScrollList::OwnTaggedFieldCount(int version, int items) {
  if (version >= kListGroupB) return 12 * items + 38;
  if (version >= kListGroupA) return 12 * items + 36;
  return 10 * items + 26;
}

int CVerticalScrollList::GetTaggedFieldCount(int version) { return OwnTaggedFieldCount(version, GetListItemCount()); }

void CVerticalScrollList::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion(ar);
    const int n = GetListItemCount();
    // The items count 12 fields each (10 before 4301) in the level's
    // count; they are written outside the level's own fields, so the
    // groups are gated by version, not by the count.
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(version, n));
    WriteNested(out, ar, m_barImages[0]);
    WriteNested(out, ar, m_barImages[1]);
    // Guarantees the current state that the next lines use without a null test. This level nests
    // that one state.
    CreateDefaultStates();
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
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
    // The row count precedes the rows, which open levels of their own. The reader needs it to size
    // the loop and to interpret the level's field count.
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
  // From here on the reads mirror the writer's order, and the first one that fails ends the method
  // with later members unchanged.
  if (!ReadNested(in, ar, m_barImages[0]) || !ReadNested(in, ar, m_barImages[1])) return;
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  DWORD face = 0, indicator = 0;
  // Both colours are read into locals first, so the members change together or not at all.
  if (!in.Dword(face) || !in.Dword(indicator)) return;
  m_crBarFace = face;
  m_crBarIndicator = indicator;
  if (!in.Word(m_wBarFaceFlag) || !in.Word(m_wBarIndicatorFlag)) return;
  // The list follows the writer's order exactly; moving a member here without moving its write
  // would shift the values that follow.
  for (int* f :
       {&m_nScrollBarWidth, &m_bDisplayScrollBar, &m_nListAnalogJoin, &m_bWrapped, &m_nItemHeight, &m_nReserved3,
        &m_nHardButtonUp, &m_nHardButtonDown, &m_nHardButtonSelect, &m_barImageCompressed[0], &m_barImageCompressed[1]})
    if (!in.Int(*f)) return;
  int n = 0;
  if (!in.Int(n)) return;
  // Must come before the cast to an unsigned type, which would turn a negative count into a huge
  // one.
  if (n < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of list items");
  // The product is formed in 64 bits so it cannot overflow. A count of 100 asks for at least 8600
  // bytes still in the archive before any row is allocated.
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
  // With three rows the limit is 72. A level written at 4304 stores 74 and one at 4301 stores 72,
  // so both mean 12 per row; an older one stores 56 and means 10.
  const int perItem = stored >= 36 + 12 * n ? 12 : 10;
  // The rows were read through their own level readers, so this level has not counted them. Three
  // rows of 12 fields need 36 counts, or the fields after the rows would be judged against the
  // wrong remainder.
  if (stored > 0)
    for (int i = 0; i < perItem * n; ++i) in.Count();
  if (!in.Int(m_nExternalTopHighlightJoin) || !in.Int(m_nTotalItems) || !in.Int(m_bListIsLocal) ||
      !in.Int(m_bRetainLastPos) || !in.String(m_strFeedbackAnalogJoin) || !in.String(m_strSpare))
    return;
  // No version is tested on reading. When the level has no further field to give, the loop returns
  // and the remaining members keep the values they had, which covers levels written before these
  // groups existed.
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
  // Copying onto itself must stop here, because the target's rows and states are deleted before
  // the source's are read.
  if (!target || target == this) return;
  CDrawObj::CopyPropertiesTo(target);
  target->m_pageSize = m_pageSize;
  // Cleared before the states are deleted, otherwise it would point to a destroyed state until the
  // selection is made again at the end.
  target->m_pCurrentInactiveState = nullptr;
  target->GetInactiveStateList()->DeleteAll();
  target->DeleteAllItems();
  // Each row is created by the target, so it has the right owner, and then filled. Appending in
  // source order keeps the order.
  for (auto& item : m_items) target->InsertListItem(-1)->CopyFrom(*item);
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* from = dynamic_cast<CVerticalScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)));
    if (!from) continue;
    // States are rebuilt through the target's NewState rather than shared, so each list holds
    // states of its own. The mode carries the key over.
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
  // Has to come last: it works on the rebuilt state list and on the current key copied just above.
  objs::ReselectCurrent(*target, 0);
}

void CVerticalScrollList::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CDrawObj::CopyStatesFrom(source, key, option);
  if (!source) {
    // Without a source, the document's theme style is looked up by this object's type name and the
    // style name of the current state. If there is none, nothing beyond the base call happens.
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
    // The bar pictures go through CopyContainer so that this list's references replace those on
    // its former pictures.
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

// The argument should be a positive join number: unset joins are stored as 0 and would match a
// search for 0. The same joins appear in GetDigitalJoins, so a new digital join must be added to
// both.
BOOL CVerticalScrollList::UsesDigitalJoin(int join) const {
  for (int j : {m_nLocalDigitalJoin, m_nExternalHighlightedJoin, m_nExternalTopHighlightJoin, m_nHideBarJoin})
    if (j == join) return TRUE;
  for (auto& item : m_items)
    if (item->m_nDigitalJoin == join) return TRUE;
  return FALSE;
}

// Covers the three list joins and each row's icon joins, the same set that GetAnalogJoins
// collects. In a new list the top-item join is 1, so join 1 already counts as used.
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

// Appends a new CJoinNumber for each join above 0 and tells whether any was added. The list holds
// plain pointers, so whoever receives it has to delete the entries. A number used twice appears
// twice.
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

namespace {

CImageResource* ImageOf(const CResContainer& container) {
  CObjectResource* item = container.GetResourceItem();
  return item ? item->GetImageResource() : nullptr;
}

// Where an item's page flip goes (see qv::convert::ListFlip).
qv::convert::ListFlip ResolveItemFlip(const CString& flip) {
  qv::convert::ListFlip out;
  if (flip == "(Return)") {
    out.name = flip.GetString();
    out.slot = -1;
    return out;
  }
  if (flip == "(None)") return out;
  objs::CompilePageInfo info;
  objs::CObjectCompileContext* context = objs::CompileContext();
  if (!flip.IsEmpty() && context && context->FindPage(flip, info)) {
    if (info.compile) {
      out.name = flip.GetString();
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

// A state's look as the list's conversion takes it.
qv::convert::ListLook LookOf(CVerticalScrollListPropState& state) {
  qv::convert::ListLook look;
  look.present = true;
  const CTextDisplay& text = state.TextDisplay();
  look.frame = state.GetFrameThickness();
  look.frameColor = state.GetFrameColor();
  look.faceColorFlag = state.GetFaceColorFlag();
  look.faceColor = state.GetFaceColor();
  look.textJustify = text.m_nTextJustify;
  look.font = text.m_font;
  look.textColor = text.m_crTextColor;
  look.textColorFlag = text.m_wTextColorFlag;
  // Reduces the sector to one of three values: sectors 1, 4 and 7 all give 1.
  look.iconAlignment = state.m_container.m_nGraphicSector % 3;
  // The picture part is filled when an image is actually bound; a name without an image leaves it
  // at its defaults.
  if (CImageResource* image = ImageOf(state.m_container)) {
    look.picture.image = image;
    look.picture.name = state.m_container.GetResourceName().GetString();
    look.picture.compressed = state.IsCompressed();
    look.picture.type = state.GetGraphicsMode();
    look.picture.transparentColor = state.GetTransparentColor();
    look.picture.transparent = state.IsTransparent() ? 1 : 0;
  }
  return look;
}

// An item as the list's conversion takes it.
qv::convert::ListItem ItemOf(CVerticalScrollListChildItem& source, CObjectProject* document) {
  qv::convert::ListItem item;
  item.text = source.m_strText.GetString();
  item.digitalJoin = source.m_nDigitalJoin;
  item.serialJoin = source.m_nSerialJoin;
  item.syncIconStates = source.m_nSyncIconStates;
  item.flip = ResolveItemFlip(source.m_strPageFlip);
  for (int j = 0; j < CVerticalScrollListChildItem::kIconCount; ++j) {
    CResContainer& container = *source.GetIcon(j);
    qv::convert::ListIcon& icon = item.icons[j];
    icon.name = container.GetResourceName().GetString();
    // An icon without a name keeps its default entry. The slot itself stays, so icon positions
    // still match those of the row.
    if (icon.name.empty()) continue;
    icon.image = IconImage(container, document);
    icon.animationList = NamesAnimationList(container.GetResourceName());
    icon.compressed = source.GetIconCompressed(j);
    icon.analogJoin = source.GetIconAnalogJoin(j);
    icon.transparentColor = container.GetTransparencyColor();
    icon.transparent = container.m_bTransparent ? 1 : 0;
    icon.dither = container.m_bDither;
    icon.ditherStyle = container.m_nDitherStyle;
  }
  return item;
}

// A bar picture as the list's conversion takes it (none when not bound).
qv::convert::ListBarPicture BarPictureOf(const CResContainer& image, int compressed) {
  qv::convert::ListBarPicture picture;
  CObjectResource* resource = image.GetResourceItem();
  if (!resource) return picture;
  picture.present = true;
  picture.compressed = compressed;
  // The name comes from the bound resource, not from the container, unlike the row icons and state
  // pictures.
  picture.name = resource->GetFileName().GetString();
  picture.image = resource->GetImageResource();
  picture.transparentColor = image.GetTransparencyColor();
  picture.transparent = image.m_bTransparent ? 1 : 0;
  picture.dither = image.m_bDither;
  picture.ditherStyle = static_cast<unsigned long>(image.m_nDitherStyle);
  return picture;
}

}  // namespace

int CVerticalScrollList::CompileForPanel(CPanelPageConversion* page) {
  CRect r = m_position;
  r.NormalizeRect();
  const int count = GetListItemCount();
  const int height = m_nItemHeight;
  // No rows: nothing is handed over, not even the page's list settings.
  if ((count == 0 && !m_bDisplayScrollBar) || height <= 0) return 0;
  // Whole rows only: a height of 100 with rows of 30 gives 3. A list lower than one row ends here
  // with 1, before the number of rows is looked at.
  const int visible = r.Height() / height;
  if (visible == 0) return 1;
  // Rows beyond m_nTotalItems are left out. An empty list with its bar displayed passes the first
  // test and ends here.
  const int shown = std::min(count, m_nTotalItems);
  if (shown <= 0) return 0;
  // Asked after the row checks, so a list with nothing to show causes no warning about the panel's
  // family.
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  if (!qv::convert::HasListBuilder(choice.family)) {
    // The family has no list control: the list is left out, and the
    // compile says so.
    CString line;
    line.Format("[%s]:[%s]:The panel's family has no list control; the list has not been compiled.",
                objs::PageNameOf(*this).GetString(), GetObjectName().IsEmpty() ? "List" : GetObjectName().GetString());
    objs::ReportCompileWarning(page, 12, line);
    return 0;
  }
  // The description holds callbacks that capture this list and the page, so both must stay alive,
  // and the rows unchanged, until BuildList returns.
  qv::convert::ListDescription what = Describe(page, visible, shown);
  switch (qv::convert::BuildList(choice.family, page, what)) {
    case qv::convert::ListBuild::built: return 0;
    case qv::convert::ListBuild::notForPage: return objs::kNotBuilt;
    default: return objs::kConvertFailed;
  }
}

qv::convert::ListDescription CVerticalScrollList::Describe(CPanelPageConversion* page, int visible, int shown) {
  qv::convert::ListDescription what;
  what.rect = objs::NormalRect(m_position);
  what.itemHeight = m_nItemHeight;
  // What remains for the rows beside the bar: with left 10, right 210 and a bar of 20 it is 180.
  what.rowWidth = what.rect.right - m_nScrollBarWidth - what.rect.left;
  what.scrollBarWidth = m_nScrollBarWidth;
  what.displayScrollBar = m_bDisplayScrollBar != 0;
  what.visibleRows = visible;
  // One field with two meanings: a fixed number of rows when logicNumberStatic is set, otherwise
  // the join that supplies the number. The flag is handed over below so the two can be told apart.
  what.displayItems = m_bLogicNumberStatic ? m_nDisplayItemNum : m_nDisplayItemNumJoin;
  what.hardButtonUp = m_nHardButtonUp;
  what.hardButtonDown = m_nHardButtonDown;
  what.hardButtonSelect = m_nHardButtonSelect;
  what.wrapped = m_bWrapped;
  what.retainLastPos = m_bRetainLastPos;
  what.listIsLocal = m_bListIsLocal;
  what.logicNumberStatic = m_bLogicNumberStatic;
  what.topListItemJoin = m_nTopListItemJoin;
  what.listAnalogJoin = m_nListAnalogJoin;
  // A list without its behaviour join takes a free one, and keeps it.
  what.freeAnalogJoin = [this] {
    if (objs::CObjectCompileContext* context = objs::CompileContext()) m_nListAnalogJoin = context->GetFreeAnalogJoin();
    return m_nListAnalogJoin;
  };
  what.topItemIsPageListJoin = IsPropSupported(pnl::kPropTopListItemJoin, 2) == 2;
  what.localDigitalJoin = m_nLocalDigitalJoin;
  what.rowsAsLegends = IsPropSupported(pnl::kPropLegendList, 1) == 2;
  // One integer packs two values: 0x00030002 gives index 3 and edit type 2. The unsigned cast
  // keeps a set top bit from being shifted in as a sign.
  what.objectIndex = static_cast<int>(static_cast<unsigned>(m_nIndexAndEditType) >> 16);
  what.objectEditType = m_nIndexAndEditType & 0xFFFF;
  what.externalCtlItemJoin = m_nExternalCtlItemJoin;
  what.externalHighlightedJoin = m_nExternalHighlightedJoin;
  what.externalTopHighlightJoin = m_nExternalTopHighlightJoin;
  what.feedbackAnalogJoin = GetFeedbackAnalogJoin();
  what.fillCommon = [this](CControlConversion& conversion) { objs::FillControlConversion(*this, conversion); };
  // A key without a state leaves its look at the default; LookOf marks the ones that exist as
  // present.
  for (int key = 0; key < 4; ++key)
    if (CVerticalScrollListPropState* state = GetListState(key)) what.looks[key] = LookOf(*state);
  CObjectProject* document = GetDocument();
  // Safe to index because shown is never above the row count. Rows keep their positions, so the
  // row numbers the callbacks receive are valid for m_items as well.
  for (int i = 0; i < shown; ++i) what.items.push_back(ItemOf(*m_items[static_cast<size_t>(i)], document));

  // The scroll bar (panel type 6 has none).
  what.bar.shown = m_bDisplayScrollBar && m_nScrollBarWidth && GetPanel().GetPanelType() != 6;
  what.bar.faceColor = m_crBarFace;
  what.bar.faceColorFlag = m_wBarFaceFlag;
  what.bar.indicatorColor = m_crBarIndicator;
  what.bar.indicatorColorFlag = m_wBarIndicatorFlag;
  what.bar.hideJoin = m_nHideBarJoin;
  for (int part = 0; part < 2; ++part)
    what.bar.pictures[part] = BarPictureOf(m_barImages[part], m_barImageCompressed[part]);

  what.measureText = [this](const std::string& text, const LOGFONTA& font) {
    const CString s(text.c_str());
    return MeasureRenderedTextWidth(s, s.GetLength(), font, nullptr);
  };
  what.checkTextFits = [this, page](int line, const std::string& text, int width, const LOGFONTA& font) {
    CheckItemTextFits(page, CString(text.c_str()), width, font, line);
  };
  // Row numbers arrive counted from 0 and are reported from 1. The page name shown is the row's
  // stored flip text.
  what.flipNotCompiled = [this, page](int item) {
    CString line;
    line.Format("[%s]:The item %d has page flip to %s . But this page is set not to be compiled.",
                ListPageName(*this, page).GetString(), item + 1,
                m_items[static_cast<size_t>(item)]->m_strPageFlip.GetString());
    objs::ReportCompileWarning(page, static_cast<int>(objs::kCompileWarningCode), line);
  };
  // The frames are built when the conversion asks for them, from the file name of the icon in that
  // row.
  what.animationFrames = [this](int item, int icon, CImageResource*& first) {
    return AnimationFrames(m_items[static_cast<size_t>(item)]->GetIconName(icon), icon, first);
  };
  return what;
}

// Warns without changing the text, which is compiled in full. Empty text and text exactly as wide
// as the room are accepted.
void CVerticalScrollList::CheckItemTextFits(CPanelPageConversion* page, const CString& text, int width,
                                            const LOGFONTA& font, int line) {
  if (text.IsEmpty()) return;
  if (width >= MeasureRenderedTextWidth(text, text.GetLength(), font, nullptr)) return;
  CString message;
  message.Format("Text in line %d does not fit on the object's, but has been compiled.", line);
  // Long texts are cut to 20 characters plus three dots in the message, so a text of 25 characters
  // shows its first 20.
  const CString shown = text.GetLength() > 20 ? text.Left(20) + "..." : text;
  CString report;
  report.Format("[%s]:[%s with Text %s%s%s]:%s", ListPageName(*this, page).GetString(), "List", "\"", shown.GetString(),
                "\"", message.GetString());
  // Page names have no limit here, so the finished message is cut to 255 characters.
  if (report.GetLength() > 255) report = report.Left(255);
  objs::ReportCompileWarning(page, 12, report);
}

std::unique_ptr<CVerticalScrollingChildItemAoList> CVerticalScrollList::AnimationFrames(const CString& fileName,
                                                                                        int index,
                                                                                        CImageResource*& first) {
  // Set before any return, so the caller never sees an old pointer. It also stays null when there
  // are frames but none has an image, while the chain is still returned.
  first = nullptr;
  std::unique_ptr<CAnimationItemList> frames = BuildAnimationList(fileName, 0);
  if (!frames || frames->GetCount() == 0) return nullptr;
  // The list's first frame that has an image.
  for (const CAnimationItemList::Item& frame : frames->m_items)
    if (frame.image) {
      first = frame.image;
      break;
    }
  return objs::MakeAnimationChain(*frames, index);
}

int CVerticalScrollList::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType,
                                           int oldWidth, int oldHeight, int oldValue, const CString& sourceType,
                                           int scaling) {
  // When the page supports the type, the list is moved or scaled and its images are bound again.
  // When it does not, a placeholder takes over and its result is returned.
  if (qv::objects::PageSupportsType(*this, 39)) {
    // The list keeps its place on the converted page as every object does
    // (moved, or scaled, by the page's resize mode).
    ConvertPositionForPage(newWidth, newHeight, oldWidth, oldHeight, scaling);
    ReloadImages(GetDocument());
    return 0;
  }
  const qv::objects::PanelChange change{newWidth,  newHeight, newValue,   targetType, oldWidth,
                                        oldHeight, oldValue,  sourceType, scaling};
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

// Binds state pictures, bar pictures and row icons to the document's resources by file name.
// Without a document there is nothing to search, and the result is still TRUE.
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
      // Icons without a name are left alone, where Rebind would unbind them. Animation lists are
      // no image resources; AnimationFrames builds their frames during the compile.
      if (icon->GetResourceName().IsEmpty() || NamesAnimationList(icon->GetResourceName())) continue;
      Rebind(*icon, *document);
    }
}

// The geometry itself lives in the conversion library, so a change to icon placement or to the
// text beside it belongs there and not in these two wrappers.
void CVerticalScrollList::PlaceIcon(CRect& rect, int alignment, int frame, int rowWidth, int iconSize, int rowTop) {
  qv::convert::PlaceListIcon(rect, alignment, frame, rowWidth, iconSize, rowTop);
}

void CVerticalScrollList::ShiftTextForIcon(CRect& text, const CRect& icon, int alignment) {
  qv::convert::NarrowListTextForIcon(text, icon, alignment);
}

namespace {

// The image index of a resource's record of a list's bar images and icons
// (the states' records use 0 and 1).
constexpr int kListImagesRecord = -2;

}  // namespace

// Swaps one resource for another in the bar pictures and all icons, or unbinds it when newItem is
// null. The base handles its own containers first. Containers bound to other resources are not
// touched.
void CVerticalScrollList::ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) {
  CDrawRect::ReplaceResourceRefs(oldItem, newItem);
  if (!oldItem) return;
  auto take = [&](CResContainer& container, std::vector<int>& places, int place) {
    if (container.GetResourceItem() != oldItem) return;
    places.push_back(place);
    if (newItem) {
      container.SetResourceName(newItem->GetFileName());
      container.BindOwned(this, newItem);
    } else {
      container.SetResourceItem(nullptr, FALSE);
    }
  };
  std::vector<int> bars, icons;
  for (int i = 0; i < 2; ++i) take(m_barImages[i], bars, i);
  // Icons are numbered through, rows first and spare rows after them. With four icons a row, icon
  // 1 of row 2 has place 9, and with three rows the first spare icon has place 12. The number
  // advances for a missing icon too, so RestoreResourceUses arrives at the same numbering.
  int place = 0;
  for (const auto* list : {&m_items, &m_spareItems})
    for (const auto& item : *list)
      for (int j = 0; j < Item::kIconCount; ++j, ++place)
        if (CResContainer* icon = item->GetIcon(j)) take(*icon, icons, place);
  if (bars.empty() && icons.empty()) return;
  // Recorded for a removal only, since a replacement leaves the containers bound. The special
  // image index lets RestoreResourceUses tell this record from those of the states.
  if (!newItem) oldItem->AddObjectUser(this, bars, icons, kListImagesRecord, FALSE);
  Invalidate();
}

void CVerticalScrollList::RestoreResourceUses(CObjectResource* item, const std::vector<int>& inactive,
                                              const std::vector<int>& active, int imageIndex, BOOL highlighted) {
  // Records with another index belong to the base. In the list's own record the two vectors change
  // meaning: the first holds bar pictures, the second icon places, as ReplaceResourceRefs passed
  // them.
  if (imageIndex != kListImagesRecord) {
    CDrawRect::RestoreResourceUses(item, inactive, active, imageIndex, highlighted);
    return;
  }
  if (!item) return;
  auto bind = [&](CResContainer& container) {
    // A name with a folder keeps it while it names the same file.
    if (qv::FileNameOf(container.GetResourceName()).CompareNoCase(item->GetFileName()) != 0)
      container.SetResourceName(item->GetFileName());
    container.BindOwned(this, item);
  };
  for (int bar : inactive)
    if (bar == 0 || bar == 1) bind(m_barImages[bar]);
  std::vector<CResContainer*> places;
  // Rebuilds the numbering used when the record was made, rows before spare rows. Places therefore
  // fit as long as rows were not added, removed or moved in between.
  for (const auto* list : {&m_items, &m_spareItems})
    for (const auto& listItem : *list)
      for (int j = 0; j < Item::kIconCount; ++j) places.push_back(listItem->GetIcon(j));
  for (int place : active)
    if (place >= 0 && place < static_cast<int>(places.size()) && places[static_cast<size_t>(place)])
      bind(*places[static_cast<size_t>(place)]);
  Invalidate();
}
