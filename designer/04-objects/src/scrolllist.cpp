/*
 * Implements a list object whose inactive states each hold a title, an indicator, an analog join
 * and a row of text items with digital joins. Loading, copying and editing all end in the inactive
 * state list, and the compile, export and join queries read from there. m_pCurrentInactiveState
 * points into that list and does not own its state, so it must be cleared before the list is
 * emptied and reselected afterwards. Compiling checks the item joins first, then the panel family,
 * then fits the rectangle, and only then hands the states to a conversion, which may give a state
 * its analog join.
 */
#include "qvobjects/scrolllist.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recorddispatch.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

namespace objs = qv::objects;

// VERSIONABLE_SCHEMA lets CArchive pass on objects stored under another schema number instead of
// throwing on the mismatch.
IMPLEMENT_SERIAL(CScrollList, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {
CDrawObj* CreateScrollList(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CScrollList(rect, createStates, panel);
}
// Registration happens during static initialisation, so merely linking this file in makes
// CreateScrollList known under 36.
qv::model::ObjectClassRegistrar g_scrollList(36, &CreateScrollList);

// Collects the inactive states in list order and leaves out entries of any other type. The vector
// holds borrowed pointers: the list still owns the states, so the result must not outlive a
// DeleteAll on it.
std::vector<CScrollListPropState*> StatesOf(const CDrawObj& object) {
  std::vector<CScrollListPropState*> out;
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CScrollListPropState*>(static_cast<CObject*>(list->GetNext(pos)))) out.push_back(s);
  return out;
}
}  // namespace

// Makes both lists but no state, so m_pCurrentInactiveState has to be set by loading or by
// CreateDefaultPropStates before anything relies on it.
CScrollList::CScrollList() {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}
CScrollList::CScrollList(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  if (createStates) CreateDefaultPropStates();
}
CScrollList::~CScrollList() = default;

// Gives the object its state for key 0. Calling it again is harmless, because a current state ends
// it at once and a list that already has entries gets no further one.
void CScrollList::CreateDefaultPropStates() {
  if (m_pCurrentInactiveState) return;
  if (GetInactiveStateList()->IsEmpty()) GetInactiveStateList()->AddState(new CScrollListPropState(this, 0));
  m_pCurrentInactiveState = GetInactiveStateList()->FindState(0);
  m_pCurrentInactiveState->SetMode(0);
  // The stored count follows the list, which can hold more than the one state made here.
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
}

// Null when the state found under 0 is of another type or there is none, so callers test the
// result unless they have just created the defaults.
CScrollListPropState* CScrollList::FirstState() const {
  return dynamic_cast<CScrollListPropState*>(GetInactiveStateList()->FindState(0));
}

// Fills the whole page. The size packs width in the low word and height in the high word:
// 0x01E00280 gives 0x0280 = 640 wide and 0x01E0 = 480 high.
void CScrollList::SetDefaultProperties() {
  const DWORD size = GetPanel().GetMaxPageSize();
  m_position = CRect(0, 0, static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16));
}

void CScrollList::Serialize(CArchive& ar) {
  // The legacy field list holds no list: its defaults stand.
  qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                        .current = [&] { SerializeCurrentFormat(ar); },
                                        .defaultStates = [&] { CreateDefaultPropStates(); }});
}

void CScrollList::SerializeCurrentFormat(CArchive& ar) {
  try {
    // Refreshed before anything is written, so the count handed to SerializeStateList equals the
    // number of states in the list. When loading, the member is used as it stands after the base
    // class has run, which is why the base call comes first.
    if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    CDrawRect::SerializeCurrentFormat(ar);
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                             [this](int kind) { return new CScrollListPropState(this, kind); });
  } catch (const CException&) {
    // The failure is noted while this object is still known, then rethrown so that the caller also
    // stops reading or writing.
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Only the CDrawRect part takes part in this form; items, titles and joins are neither written nor
// read here.
void CScrollList::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

BOOL CScrollList::AddPropState(int key) {
  // The base class decides whether the key may be added; on refusal nothing has been allocated or
  // changed.
  if (!CDrawObj::AddPropState(key)) return FALSE;
  // A throwaway list with default states supplies the style and text display of a fresh state. It
  // is destroyed on return, so the values are copied out before that.
  auto model = std::make_unique<CScrollList>(CRect(), TRUE);
  auto* state = new CScrollListPropState(this, 0);
  state->SetMode(key);
  state->SetStyle(model->FirstState()->GetStyle());
  state->CopyTextDisplay(model->FirstState());
  GetInactiveStateList()->AddState(state);
  return TRUE;
}

// Joins the item texts of the current state, one per line. Items "A", "" and "B" give "A\r\nB":
// empty texts leave no blank line, and the break is put before an item so none trails at the end.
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

// One item with join 0 in a compiled state makes this FALSE. A list without items passes, and
// states beyond the compiled count are ignored: with a count of 1 the second state stops the loop
// before its items are seen.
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

// The copy is shifted by 8 in both directions when a page is given, so that it does not cover the
// original. The caller takes ownership of the result.
CDrawObj* CScrollList::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CScrollList>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  // Together with the constructor flag this gives the copy a default state in either case;
  // CopyPropertiesTo then replaces it with copies of this object's states.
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
  // The current state belongs to the list emptied on the next line, so the pointer is cleared
  // first and would otherwise dangle.
  target->m_pCurrentInactiveState = nullptr;
  target->GetInactiveStateList()->DeleteAll();
  for (CScrollListPropState* from : StatesOf(*this)) {
    // Each new state is built for the target, not for this object, and the target's list receives
    // it once its items are filled in.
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
  target->m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  // Comes last because it needs the rebuilt list and the copied key; until here the target has no
  // current state.
  objs::ReselectCurrent(*target, 0);
}

// Describes the joins of state 0 only. Items with join 0 are skipped but still counted in the
// name, so joins 11, 0 and 13 yield SCROLL_LIST_ITEM_1 and SCROLL_LIST_ITEM_3.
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

// Reports the joins of every state, whether compiled or not, and keeps duplicates. CObList does
// not delete what it points to, so the caller must delete the CJoinNumber objects.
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

// CollectAnalogJoins relies on this answer to learn which numbers are taken, so a join left out
// here could be handed out a second time.
BOOL CScrollList::GetAnalogJoins(CObList* list, int) {
  BOOL added = FALSE;
  for (CScrollListPropState* state : StatesOf(*this))
    if (state->m_nAnalogJoin > 0) {
      list->AddTail(new CJoinNumber(state->m_nAnalogJoin, CString()));
      added = TRUE;
    }
  return added;
}

// Returns 0 after a successful conversion and also when a zero join stops the compile, in which
// case the message to the project is the only sign. A conversion that does not answer 1 gives -1.
int CScrollList::CompileForPanel(CPanelPageConversion* page) {
  if (!HasItemJoins()) {
    if (CPanelProjectConversion* project = page ? page->GetPanelProject() : nullptr)
      project->ReportCompileError("The Scroll list object does not allow text with join = 0.");
    return 0;
  }
  // Only the older family's scroll-list control compiles the list; its
  // menu records have no place in another family's files.
  const objs::Family family = objs::ChooseFamily(*this).family;
  if (!qv::convert::CanBuild(qv::convert::ConversionKind::scrollList, family))
    return objs::LeaveOutUnsupportedKind(*this, page);
  // Must precede the conversion and the text check, since both work from the rectangle as fitted.
  objs::FitRectToPage(*this);
  const int count = objs::CompiledStateCount(*this);
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::scrollList;
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& made) { objs::FillControlConversion(*this, made); };
  // Lives in this frame and is captured by reference, so fillStates may only run before this
  // method returns.
  bool anyItems = false;
  what.fillStates = [this, count, &anyItems](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    if (!conversion) return;
    int index = 0;
    for (CScrollListPropState* record : StatesOf(*this)) {
      if (index >= count) break;
      // The index advances even when the conversion state has another type, which keeps record and
      // conversion state paired by position.
      auto* state = dynamic_cast<CPanelScrollListState*>(conversion->GetInactiveState(index++));
      if (!state) continue;
      state->SetTitle(record->m_strTitle.GetString());
      state->SetTitleFont(record->m_titleFont);
      state->SetSector(static_cast<JUSTIFICATION>(record->m_nTitleSector));
      state->SetIndicator(record->m_strIndicator.GetString());
      // The number found is stored in the record, so it stays with the object and later searches
      // see it as used. It remains 0 when no join is free or no compile context exists.
      if (record->m_nAnalogJoin == 0) record->m_nAnalogJoin = FreeAnalogJoin();
      state->SetAnalogJoin(record->m_nAnalogJoin);
      state->SetScrollBar(record->m_bScrollBarRight);
      state->SetScrollListExt(record->m_bExtendIntoMenu);
      state->SetFont(record->m_itemFont);
      state->SetHalfRate(record->m_bHalfRate);
      state->SetTextColorFlag(32);
      int spacing = 0;
      const int width = IndicatorWidth(*record, &spacing);
      state->SetIndicatorWidth(width);
      state->SetIndicatorOffsetAfter(spacing);
      state->SetWrappedFlag(record->m_bWrapSelector);
      state->SetFrame(1);
      state->SetFrameColorFlag(32);
      const int n = record->GetItemCount();
      // A state without items still gets its title, fonts and joins, but no item arrays; vectors
      // of size 0 would have nothing to pass on.
      if (n == 0) continue;
      anyItems = true;
      // The strings are sized up front and never grow, because the pointer arrays below point into
      // their buffers until SetScrollList has returned.
      std::vector<CString> joins(static_cast<std::size_t>(n)), flips(static_cast<std::size_t>(n));
      std::vector<char*> texts(static_cast<std::size_t>(n)), joinTexts(static_cast<std::size_t>(n)),
          flipTexts(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        CScrollListChildItem* item = record->GetItem(i);
        const auto k = static_cast<std::size_t>(i);
        // An empty text is passed as a null pointer, while an empty flip name becomes the text
        // "(None)".
        texts[k] = item->m_strText.IsEmpty() ? nullptr : const_cast<char*>(item->m_strText.GetString());
        joins[k].Format("%d", item->m_nNumber);
        flips[k] = item->m_strExtra1.IsEmpty() ? CString("(None)") : item->m_strExtra1;
        joinTexts[k] = const_cast<char*>(joins[k].GetString());
        flipTexts[k] = const_cast<char*>(flips[k].GetString());
      }
      state->SetScrollList(n, texts.data(), joinTexts.data(), flipTexts.data());
    }
  };
  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(family, page, what);
  if (!conversion) return objs::LeaveOutUnsupportedKind(*this, page);
  // Asked only after the build, which is given the callback that sets anyItems.
  if (anyItems) WarnTextsDoNotFit();
  return conversion->Convert() == 1 ? 0 : -1;
}

namespace {
// Callback for FreeAnalogJoin, where data is its table of 1026 flags. Each join object is deleted
// as soon as its number is marked. Numbers outside the table are clamped to 0 or 1025, two slots
// the search never looks at.
void CollectAnalogJoins(CDrawObj* object, void* data) {
  CObList joins;
  if (object->GetAnalogJoins(&joins, 0))
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
      std::unique_ptr<CJoinNumber> join(static_cast<CJoinNumber*>(joins.GetNext(pos)));
      static_cast<std::vector<bool>*>(data)->at(static_cast<std::size_t>(std::clamp(join->GetNumber(), 0, 1025))) =
          true;
    }
}
}  // namespace

// Returns the lowest number from 1 to 1024 that no visited object reports: with 1, 2 and 4 in use
// the answer is 3. Zero means that none is free or that no compile is running.
int CScrollList::FreeAnalogJoin() const {
  objs::CObjectCompileContext* context = objs::CompileContext();
  if (!context) return 0;
  std::vector<bool> used(1026, false);
  context->ForEachObject(&CollectAnalogJoins, &used);
  for (int join = 1; join <= 1024; ++join)
    if (!used[static_cast<std::size_t>(join)]) return join;
  return 0;
}

// Measures only the first character of the indicator. The spacing is zeroed before the early
// return, so the caller gets a defined value for an empty indicator too.
int CScrollList::IndicatorWidth(const CScrollListPropState& state, int* spacing) {
  if (spacing) *spacing = 0;
  if (state.m_strIndicator.IsEmpty()) return 0;
  return MeasureRenderedTextWidth(state.m_strIndicator.Left(1), 1, state.m_itemFont, spacing);
}

// Compares titles and items with the width left beside the indicator and scroll bar. A rectangle
// 200 wide with a 10 wide indicator and the bar on the right leaves 200 - 12 - 5 = 183, so a text
// of 183 passes and one of 184 is reported.
void CScrollList::WarnTextsDoNotFit() {
  const int count = objs::CompiledStateCount(*this);
  int index = 0;
  for (CScrollListPropState* state : StatesOf(*this)) {
    if (index >= count) break;
    const int mode = index++;
    CRect usable = m_position;
    // A rectangle drawn from right to left would have a negative width and make every text look
    // too wide.
    usable.NormalizeRect();
    const int indicator = IndicatorWidth(*state, nullptr);
    if (indicator != 0) usable.left += indicator + 2;
    if (state->m_bScrollBarRight) usable.right -= 5;
    const auto tooWide = [&](const CString& text, const LOGFONTA& font) {
      return !text.IsEmpty() && MeasureRenderedTextWidth(text, text.GetLength(), font, nullptr) > usable.Width();
    };
    if (tooWide(state->m_strTitle, state->m_titleFont)) WarnTextDoesNotFit(0, state->m_strTitle, mode);
    for (int i = 0; i < state->GetItemCount(); ++i)
      if (tooWide(state->GetItem(i)->m_strText, state->m_itemFont))
        WarnTextDoesNotFit(0, state->GetItem(i)->m_strText, mode);
  }
}

// ---- Panel change and protection ------------------------------------------------------------

int CScrollList::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                   int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  if (newValue == 2) return 0;
  // With the default effect the base class does all the work and its result is dropped; the shape
  // and style changes below are not applied.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                 scaling);
    return 0;
  }
  // Asked before the shape and style are touched, and acted on only after them, so a placeholder
  // is made from the already adjusted object.
  const bool supported = objs::PageSupportsType(*this, GetClassID());
  if (qvpanelcaps::PanelRef(targetType).HasPageTitle()) {
    SetShape(0);
    CDrawObjPropState* first = GetInactivePropState(0);
    if (first && (first->GetStyle() == 1 || first->GetStyle() == 3)) first->SetStyle(0);
  }
  if (!supported) {
    const objs::PanelChange change{newWidth,  newHeight, newValue,   targetType, oldWidth,
                                   oldHeight, oldValue,  sourceType, scaling};
    return objs::ReplaceByPlaceholder(*this, change);
  }
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                               scaling);
  return 0;
}

// TRUE as soon as one item of state 0 uses a digital join that the document protects. Without a
// document or a first state nothing can be protected, and join 0 counts as no join.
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
