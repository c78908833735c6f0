/*
 * Implements the scroll list object: its states with their items, its stored form, its joins and
 * its behaviour in a compile or a panel change. The work is done on the inactive list; the active
 * one is created but gets no states here. The constructors must set up both lists first, since
 * StatesOf and FirstState use the inactive one without a null check. Item joins feed the join
 * export, the join collections, the protection test and the compile check. Loading and copying
 * both end by choosing the current state again from its key.
 */
#include "qvobjects/scrolllist.h"

#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

namespace objs = qv::objects;

IMPLEMENT_SERIAL(CScrollList, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {
CDrawObj* CreateScrollList(const CRect& rect, BOOL createStates) { return new CScrollList(rect, createStates); }
// Built during static initialisation, so the factory is handed over under class number 36 before
// main runs.
qv::model::ObjectClassRegistrar g_scrollList(36, &CreateScrollList);

// Takes a snapshot of the inactive states in list order and leaves out entries of another class.
// The pointers still belong to the list and are valid as long as it is not changed.
std::vector<CScrollListPropState*> StatesOf(const CDrawObj& object) {
  std::vector<CScrollListPropState*> out;
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)))) out.push_back(s);
  return out;
}
}  // namespace

// Leaves the object without states; Serialize or a later CreateDefaultPropStates has to supply
// them.
CScrollList::CScrollList() {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}
CScrollList::CScrollList(const CRect& rect, BOOL createStates) : CDrawRect(rect) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  if (createStates) CreateDefaultPropStates();
}
CScrollList::~CScrollList() = default;

// Can be called repeatedly: once a current state exists it does nothing. Otherwise it makes a
// state for an empty list, or picks one from a filled list and sets that state's key to 0.
void CScrollList::CreateDefaultPropStates() {
  if (m_pCurrentInactiveState) return;
  if (GetInactiveStateList()->IsEmpty()) GetInactiveStateList()->AddState(new CScrollListPropState(this, 0));
  m_pCurrentInactiveState = GetInactiveStateList()->FindState(0);
  m_pCurrentInactiveState->SetMode(0);
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
}

CScrollListPropState* CScrollList::FirstState() const {
  return dynamic_cast<CScrollListPropState*>(GetInactiveStateList()->FindState(0));
}

void CScrollList::SetDefaultProperties() {
  const DWORD size = pnlGetMaxPageSize();
  // The page size comes packed, width in the low 16 bits and height in the high ones: 0x01E00320
  // gives 800 by 480.
  m_position = CRect(0, 0, static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16));
}

void CScrollList::Serialize(CArchive& ar) {
  switch (qv::model::ChooseObjectRecordForm(ar)) {
    case qv::model::ObjectRecordForm::tagged:
      SerializeTaggedFormat(ar);
      return;
    case qv::model::ObjectRecordForm::legacy:
      // Nothing is read from a legacy record here; the object just gets its default state.
      CreateDefaultPropStates();
      return;
    case qv::model::ObjectRecordForm::current:
      SerializeCurrentFormat(ar);
      // Covers a record with no states, which would otherwise leave the object without a current
      // one. After a normal load it returns at once.
      CreateDefaultPropStates();
      return;
  }
}

void CScrollList::SerializeCurrentFormat(CArchive& ar) {
  try {
    // The member may lag behind the list, so it is refreshed before storing. When loading, nothing
    // in this method reads a count, so the state list relies on what the member holds after the
    // base call.
    if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    CDrawRect::SerializeCurrentFormat(ar);
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                             [this](int kind) { return new CScrollListPropState(this, kind); });
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    // The bare throw passes on the original exception with its type, after the failure has been
    // noted.
    throw;
  }
}

void CScrollList::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// A temporary scroll list with default states lends its style and text display to the new state,
// then goes away on return. The key is set before AddState because it decides the place in the
// list.
BOOL CScrollList::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  auto model = std::make_unique<CScrollList>(CRect(), TRUE);
  auto* state = new CScrollListPropState(this, 0);
  state->SetMode(key);
  state->SetStyle(model->FirstState()->GetStyle());
  state->CopyTextDisplay(model->FirstState());
  GetInactiveStateList()->AddState(state);
  return TRUE;
}

// Joins the current state's texts with line breaks and skips empty ones: "A", "" and "B" give two
// lines. A line number is therefore not an item index.
CString CScrollList::GetItemsText() const {
  CString text;
  auto* state = dynamic_cast<CScrollListPropState*>(m_pCurrentInactiveState);
  if (!state) return text;
  for (int i = 0; i < state->GetItemCount(); ++i) {
    const CString& item = state->GetItem(i)->m_strText;
    if (item.IsEmpty()) continue;
    if (!text.IsEmpty()) text += "\r\n";
    text += item;
  }
  return text;
}

// Checks only the states that a compile would cover. The count is at least 1 even for an empty
// list, so the loop is bounded by the list as well. A list without states or items passes.
BOOL CScrollList::HasItemJoins() {
  const int count = objs::CompiledStateCount(*this);
  int index = 0;
  for (CScrollListPropState* state : StatesOf(*this)) {
    if (index++ >= count) break;
    for (int i = 0; i < state->GetItemCount(); ++i)
      if (state->GetItem(i)->m_nNumber == 0) return FALSE;
  }
  return TRUE;
}

// The copy has default states before the properties are copied, but CopyPropertiesTo replaces them
// with copies of the source's states. With a page given, the copy is moved by 8 in both
// directions. The caller owns the result.
CDrawObj* CScrollList::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CScrollList>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CScrollList::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CScrollList*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->m_nInactiveModeJoin = m_nInactiveModeJoin;
  target->m_pageSize = m_pageSize;
  // Cleared before DeleteAll, as the pointer would otherwise refer to a deleted state. The target
  // must be a different object, because its states go before the source's are read.
  target->m_pCurrentInactiveState = nullptr;
  target->GetInactiveStateList()->DeleteAll();
  for (CScrollListPropState* from : StatesOf(*this)) {
    auto* to = new CScrollListPropState(target, 0);
    to->SetStyleName(from->GetThemeStyleName());
    to->SetMode(from->GetMode());
    to->m_titleFont = from->m_titleFont;
    to->m_strTitle = from->m_strTitle;
    to->m_nTitleSector = from->m_nTitleSector;
    to->m_strIndicator = from->m_strIndicator;
    to->m_nAnalogJoin = from->m_nAnalogJoin;
    to->m_bWrapSelector = from->m_bWrapSelector;
    to->m_bScrollBarRight = from->m_bScrollBarRight;
    to->m_bExtendIntoMenu = from->m_bExtendIntoMenu;
    for (int i = 0; i < from->GetItemCount(); ++i) {
      CScrollListChildItem* item = to->InsertItem(-1);
      const CScrollListChildItem* source = from->GetItem(i);
      item->m_strText = source->m_strText;
      item->m_nNumber = source->m_nNumber;
      item->m_strExtra1 = source->m_strExtra1;
      item->m_strExtra2 = source->m_strExtra2;
    }
    target->GetInactiveStateList()->AddState(to);
  }
  target->m_nInactiveStateCount = static_cast<int>(target->GetInactiveStateList()->GetCount());
  // The key is copied, not the pointer, which would refer to a state of the source;
  // ReselectCurrent finds the matching state in the target's own list.
  target->m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  objs::ReselectCurrent(*target, 0);
}

// Exports the first state only. Items are numbered by position, counting those without a join:
// joins 11, 0 and 13 give SCROLL_LIST_ITEM_1 and SCROLL_LIST_ITEM_3. The analog join is left out
// when there are no items.
CString CScrollList::ExportJoinList() {
  CString text;
  CScrollListPropState* state = FirstState();
  if (!state) return text;
  for (int i = 0; i < state->GetItemCount(); ++i) {
    const int join = state->GetItem(i)->m_nNumber;
    if (join != 0)
      text.AppendFormat("|JOIN=%u~IO=BOTH~TYPE=DIGITAL~DESC=SCROLL_LIST_ITEM_%u", static_cast<unsigned>(join),
                        static_cast<unsigned>(i + 1));
  }
  if (state->GetItemCount() > 0 && state->m_nAnalogJoin != 0)
    text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=SCROLL_LIST_BEHAVIOR",
                      static_cast<unsigned>(state->m_nAnalogJoin));
  return text;
}

// Collects from all states, unlike ExportJoinList, and adds a join again if several items use it.
// The new CJoinNumber objects are left to the caller, as a CObList does not delete its elements.
BOOL CScrollList::GetDigitalJoins(CObList* list, int) {
  BOOL added = FALSE;
  for (CScrollListPropState* state : StatesOf(*this))
    for (int i = 0; i < state->GetItemCount(); ++i)
      if (state->GetItem(i)->m_nNumber > 0) {
        list->AddTail(new CJoinNumber(state->GetItem(i)->m_nNumber, CString()));
        added = TRUE;
      }
  return added;
}

BOOL CScrollList::GetAnalogJoins(CObList* list, int) {
  BOOL added = FALSE;
  for (CScrollListPropState* state : StatesOf(*this))
    if (state->m_nAnalogJoin > 0) {
      list->AddTail(new CJoinNumber(state->m_nAnalogJoin, CString()));
      added = TRUE;
    }
  return added;
}

// A failed join check returns 0 after reporting the error, if there is a project to report to; a
// list that passes returns kNotBuilt.
int CScrollList::CompileForPanel(CPanelPageConversion* page) {
  if (!HasItemJoins()) {
    if (CPanelProjectConversion* project = page ? page->GetPanelProject() : nullptr)
      project->ReportCompileError("The Scroll list object does not allow text with join = 0.");
    return 0;
  }
  // Only the older family's scroll-list control compiles the list.
  return objs::kNotBuilt;
}

// ---- Panel change and protection ------------------------------------------------------------

int CScrollList::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType,
                                   int oldWidth, int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  // A new value of 2 leaves the object completely untouched.
  if (newValue == 2) return 0;
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                 scaling);
    return 0;
  }
  // Determined before the shape and style are adjusted below, and those adjustments are made even
  // if a placeholder then takes the object's place.
  const bool supported = objs::PageSupportsType(*this, GetClassID());
  if (pnlHasPageTitle()) {
    SetShape(0);
    CDrawObjPropState* first = GetInactivePropState(0);
    if (first && (first->GetStyle() == 1 || first->GetStyle() == 3)) first->SetStyle(0);
  }
  if (!supported) {
    const objs::PanelChange change{newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue,
                                   sourceType, scaling};
    return objs::ReplaceByPlaceholder(*this, change);
  }
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                               scaling);
  return 0;
}

// Looks at the first state only, and one protected item join is enough. Without a document or a
// state the answer is FALSE.
BOOL CScrollList::IsProtected() const {
  const CObjectProject* document = GetDocument();
  const CScrollListPropState* first = document ? FirstState() : nullptr;
  if (!first) return FALSE;
  for (int i = 0; i < first->GetItemCount(); ++i) {
    const int join = first->GetItem(i)->m_nNumber;
    if (join != 0 && document->IsProtectedJoin(CObjectProject::kDigitalJoin, join)) return TRUE;
  }
  return FALSE;
}
