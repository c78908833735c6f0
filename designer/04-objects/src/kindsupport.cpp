/*
 * Gives the drawable object kinds their shared work: keeping state lists and current-state
 * pointers in step, reading and writing state records, filling panel conversions and swapping
 * objects on a panel change. A kind number of 0 means the inactive list throughout, and 1 the
 * active one. After a list has been read, copied or realigned, its current pointer is looked up
 * again by key, because the old pointer may refer to a deleted state. For compiling, small adapter
 * classes pass the drawing model's calls on to the conversion library. New states and replacement
 * objects stay in a unique_ptr until a list, page or selection has taken them.
 */
#include "qvobjects/kindsupport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/compilemessages.h"
#include "qvconvert/controlconversion.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/projectconversion.h"
#include "qvcore/paths.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/unknown.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace qv::objects {

namespace {

CDrawObjPropStateList* ListOf(CDrawObj& object, int kind) {
  return kind == 0 ? object.GetInactiveStateList() : object.GetActiveStateList();
}

CDrawObjPropState* CurrentOf(CDrawObj& object, int kind) {
  return kind == 0 ? object.m_pCurrentInactiveState : object.m_pCurrentActiveState;
}

}  // namespace

// Finds the state whose mode equals the remembered key and makes it current. With keys 0, 1, 4 and
// a remembered key of 4 the third state is chosen. The remembered key is not changed, even when no
// state matches it.
void ReselectCurrent(CDrawObj& object, int kind) {
  CDrawObjPropStateList* list = ListOf(object, kind);
  if (!list) return;
  const int key = kind == 0 ? object.m_nCurrentInactiveKey : object.m_nCurrentActiveKey;
  CDrawObjPropState* found = nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state && state->GetMode() == key) {
      found = state;
      break;
    }
  }
  // No state carries the key, so the list's own lookup for 0 decides. Its result is stored as it
  // comes, so the current pointer may become null here.
  if (!found) found = list->FindState(0);
  if (kind == 0)
    object.m_pCurrentInactiveState = found;
  else
    object.m_pCurrentActiveState = found;
}

// Refuses a count from the archive before any state is made for it, so a damaged number can't
// start a huge loop of allocations. The limit is the remaining bytes divided by the least size of
// a state, rounded down: with 100 bytes left and a least size of 30, a count of 3 passes and 4
// throws. A count of 0 always passes.
void CheckStateCount(CArchive& ar, int count, const char* what) {
  // Read for every state list: the message is made only for a refusal.
  const char* name = what ? what : "object states";
  // Tested before the cast below, which would turn -1 into a huge unsigned number and report it as
  // missing data instead of a bad index.
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                            (std::string("a negative count of ") + name).c_str());
  if (static_cast<ULONGLONG>(count) > ar.BytesRemaining() / kMinStateBytes)
    throw CArchiveException(CArchiveException::endOfFile, ar.m_strFileName,
                            ("a count of " + std::to_string(count) + " " + name + " exceeds the data").c_str());
}

// Brings the list to exactly count states while reading or writing them. There are three paths:
// appending new states on a fresh read, writing the list unchanged when the counts agree, and
// otherwise reusing the present states in order, then removing the surplus or making the missing
// ones. The last path also runs while storing, so a count that differs from the list's changes the
// object being saved.
void SerializeStateRecords(CArchive& ar, CDrawObjPropStateList& list, int kind, int count, bool fresh,
                           const StateMaker& make, const StateDropper& dropping, const char* what) {
  if (!ar.IsStoring()) CheckStateCount(ar, count, what);
  if (fresh && !ar.IsStoring()) {
    for (int i = 0; i < count; ++i) {
      // The unique_ptr frees the state if Serialize throws. The list gets it after a complete
      // read, when AddState can see the key that was read.
      std::unique_ptr<CDrawObjPropState> state(make(kind));
      state->Serialize(ar);
      list.AddState(state.release());
    }
    return;
  }
  // Writing as many states as the list holds leaves the list as it is.
  if (ar.IsStoring() && list.GetCount() == count) {
    for (POSITION pos = list.GetHeadPosition(); pos;) static_cast<CDrawObjPropState*>(list.GetNext(pos))->Serialize(ar);
    return;
  }
  // Collect the states first: reading a state may change its key and with
  // it its place in the list.
  std::vector<CDrawObjPropState*> states;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    states.push_back(static_cast<CDrawObjPropState*>(list.GetNext(pos)));
  int index = 0;
  // With three states listed and a count of 2, the first two are serialized and the third is
  // removed. With one listed and a count of 3, that one is serialized and the loop below makes two
  // more.
  for (CDrawObjPropState* state : states) {
    if (index < count) {
      state->Serialize(ar);
    } else {
      // Told before the removal, so that the caller can clear its own pointers to the state while
      // the address still means something.
      if (dropping) dropping(state);
      list.RemoveState(state);
    }
    ++index;
  }
  for (; index < count; ++index) {
    std::unique_ptr<CDrawObjPropState> state(make(kind));
    state->Serialize(ar);
    list.AddState(state.release());
  }
}

// Serializes one of the object's two lists and then restores its current pointer. An object
// without that list reads and writes nothing here.
void SerializeStateList(CDrawObj& object, int kind, int count, CArchive& ar, const StateMaker& make) {
  CDrawObjPropStateList* list = ListOf(object, kind);
  if (!list) return;
  // Worked out before the records are handled, because dropping a state may clear the current
  // pointer. No current state on a read means that nothing has been set up yet, so states are
  // appended instead of read in place.
  const bool fresh = !ar.IsStoring() && !CurrentOf(object, kind);
  // Both pointers are compared whatever the kind, so neither can be left on a removed state.
  SerializeStateRecords(ar, *list, kind, count, fresh, make, [&object](CDrawObjPropState* state) {
    if (object.m_pCurrentInactiveState == state) object.m_pCurrentInactiveState = nullptr;
    if (object.m_pCurrentActiveState == state) object.m_pCurrentActiveState = nullptr;
  });
  if (!ar.IsStoring() && !fresh) {
    // Re-sort: a state read in place may carry another key now.
    std::vector<CDrawObjPropState*> all;
    while (!list->IsEmpty()) all.push_back(static_cast<CDrawObjPropState*>(list->RemoveHead()));
    // Sorts by key, and states of equal key keep the order they were read in. Keys read as 2, 0, 1
    // end up as 0, 1, 2. The list is emptied first and refilled with the same pointers, so no
    // state is copied or deleted.
    std::stable_sort(all.begin(), all.end(), [](const CDrawObjPropState* a, const CDrawObjPropState* b) {
      return a->GetMode() < b->GetMode();
    });
    for (CDrawObjPropState* s : all) list->AddTail(s);
  }
  ReselectCurrent(object, kind);
}

// Makes the highlighted list carry the same set of keys as the plain list, one state for each key.
// States that already fit are kept, others are given a missing key, and what is still surplus is
// deleted. For plain keys 0, 1, 2 and highlighted keys 0, 0, 5 the first 0 stays, the second 0
// becomes 1 and the 5 becomes 2. With a highlighted list of just 0, add is called for 1 and 2. If
// either list is absent, nothing happens.
void AlignHighlightedKeys(CDrawObj& object, CDrawObjPropStateList* highlighted, const CDrawObjPropStateList* plain,
                          const std::function<void(int key)>& add) {
  if (!highlighted || !plain) return;
  std::vector<int> keys;
  for (POSITION pos = plain->GetHeadPosition(); pos;)
    keys.push_back(static_cast<const CDrawObjPropState*>(plain->GetNext(pos))->GetMode());
  // Both the removal of duplicates and the binary search below rely on the sorted order.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<CDrawObjPropState*> kept, misfits;
  std::vector<int> taken;
  while (!highlighted->IsEmpty()) {
    auto* state = static_cast<CDrawObjPropState*>(highlighted->RemoveHead());
    const int key = state->GetMode();
    const bool known = std::binary_search(keys.begin(), keys.end(), key);
    // The first state of a known key keeps it. A second one with the same key counts as a misfit,
    // just like a state whose key the plain list lacks.
    if (known && std::find(taken.begin(), taken.end(), key) == taken.end()) {
      taken.push_back(key);
      kept.push_back(state);
    } else {
      misfits.push_back(state);
    }
  }
  std::vector<int> missing;
  for (int key : keys)
    if (std::find(taken.begin(), taken.end(), key) == taken.end()) missing.push_back(key);
  size_t next = 0;
  for (CDrawObjPropState* state : misfits) {
    if (next < missing.size()) {
      // A misfit is reused under the lowest key still free, so its look survives where a newly
      // added state would start afresh.
      state->SetMode(missing[next++]);
      kept.push_back(state);
      continue;
    }
    // The object may still point at this state as its current highlighted one, so both pointers
    // are checked before the delete.
    if (object.m_pCurrentHighlightedInactiveState == state) object.m_pCurrentHighlightedInactiveState = nullptr;
    if (object.m_pCurrentHighlightedActiveState == state) object.m_pCurrentHighlightedActiveState = nullptr;
    delete state;
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const CDrawObjPropState* a, const CDrawObjPropState* b) { return a->GetMode() < b->GetMode(); });
  for (CDrawObjPropState* state : kept) highlighted->AddTail(state);
  // Runs after the list has been refilled, since add goes through the object and puts its states
  // into that same list. next already stands behind the keys given to misfits.
  for (; next < missing.size(); ++next) add(missing[next]);
}

// Aligns both highlighted lists with their plain ones. The caller supplies the keys for the active
// side, and passing null leaves that list as it is. The current pointers are looked up last,
// because aligning can delete, rename or add states.
void AlignHighlightedLists(CDrawObj& object, const CDrawObjPropStateList* activeKeys) {
  AlignHighlightedKeys(object, object.GetHighlightedInactiveStateList(), object.GetInactiveStateList(),
                       [&object](int key) { object.CanAddHighlightedInactiveState(key); });
  AlignHighlightedKeys(object, object.GetHighlightedActiveStateList(), activeKeys,
                       [&object](int key) { object.CanAddHighlightedActiveState(key); });
  if (CDrawObjPropStateList* list = object.GetHighlightedInactiveStateList())
    object.m_pCurrentHighlightedInactiveState = list->FindState(object.m_nCurrentHighlightedInactiveKey);
  if (CDrawObjPropStateList* list = object.GetHighlightedActiveStateList())
    object.m_pCurrentHighlightedActiveState = list->FindState(object.m_nCurrentHighlightedActiveKey);
}

// Called from the catch blocks of the object kinds, which rethrow afterwards. The text passed on
// is empty.
void NoteObjectFailure(CArchive& ar, const CDrawObj&) {
  // The page that holds the object reports the failure with its cause.
  qv::model::NoteRecordFailure(ar, CString());
}

// Gives each kind without a current state a list with at least one state, and selects it. A kind
// that already has a current state is skipped, so a repeated call adds nothing there. With
// giveKeyZero the selected state is also set to mode 0, whatever mode the maker gave it.
void CreateDefaultStates(CDrawObj& object, const StateMaker& make, bool giveKeyZero) {
  for (int kind = 0; kind < 2; ++kind) {
    if (CurrentOf(object, kind)) continue;
    CDrawObjPropStateList* list = ListOf(object, kind);
    if (!list) continue;
    if (list->IsEmpty()) list->AddState(make(kind));
    CDrawObjPropState* head = list->FindState(0);
    if (giveKeyZero && head) head->SetMode(0);
    if (kind == 0) {
      object.m_pCurrentInactiveState = head;
    } else {
      object.m_pCurrentActiveState = head;
    }
  }
}

// Replaces the target's inactive states with newly made copies of the source's. The maker decides
// the class of the copies, so source and target may be different kinds of object. The mode join
// and page size are taken over even when one of the lists is absent and the states can't be
// copied.
void CopyInactiveLooks(CDrawObj& source, CDrawObj& target, const StateMaker& make) {
  target.m_nInactiveModeJoin = source.m_nInactiveModeJoin;
  target.m_pageSize = source.m_pageSize;
  CDrawObjPropStateList* list = target.GetInactiveStateList();
  CDrawObjPropStateList* from = source.GetInactiveStateList();
  if (!list || !from) return;
  // Cleared before the states are deleted, so that the pointer never refers to freed memory.
  // ReselectCurrent sets it again at the end.
  target.m_pCurrentInactiveState = nullptr;
  list->DeleteAll();
  for (POSITION pos = from->GetHeadPosition(); pos;) {
    auto* original = static_cast<CDrawObjPropState*>(from->GetNext(pos));
    std::unique_ptr<CDrawObjPropState> state(make(0));
    state->SetStyleName(original->GetThemeStyleName());
    state->SetMode(original->GetMode());
    state->CopyFromObject(original);
    state->CopyTextDisplay(original);
    list->AddState(state.release());
  }
  target.m_nInactiveStateCount = source.m_nInactiveStateCount;
  // Must be set before ReselectCurrent, which searches the new list for this key.
  target.m_nCurrentInactiveKey = source.m_nCurrentInactiveKey;
  ReselectCurrent(target, 0);
}

Family ChooseFamily(KindTable table, int panelCode, int compilerType, const CString& panelType) {
  // The panel type tells the PC runtime panel among the panels of code 4.
  const bool pcRuntime = panelCode == 4 && PanelModelHas(pnlIsPcRuntime, panelType);
  return qv::convert::ChooseFamily(table, panelCode, compilerType, pcRuntime);
}

// Takes the codes from the object's own panel but the type from PanelTypeOf, which prefers the
// project's. The codes are returned along with the family, so a caller need not ask the panel
// again.
FamilyChoice ChooseFamily(const CDrawObj& object, KindTable table) {
  FamilyChoice choice;
  choice.compilerType = object.GetPanel().GetCompilerType();
  choice.panelCode = object.GetPanel().GetPanelCode();
  choice.family = ChooseFamily(table, choice.panelCode, choice.compilerType, PanelTypeOf(object));
  return choice;
}

// Asks the document first, then the running compile's context, and falls back on the object's own
// panel name. An object outside a document can thus still take the type of the project being
// compiled.
CString PanelTypeOf(const CDrawObj& object) {
  if (const CObjectProject* doc = object.GetDocument()) return doc->GetPanelType();
  if (CObjectCompileContext* context = CompileContext()) return context->GetPanelType();
  return object.GetPanel().Name();
}

CString PageNameOf(const CDrawObj& object) {
  CObjectPage* page = object.GetPageItem();
  return page ? page->GetPageName() : CString();
}

// Builds a step name such as "X legend conversion" for a family called X and the kind "legend".
// The text lives in one buffer per thread: the pointer is good until the next call on the same
// thread, so copy it if it must last longer. A family without a name gives an empty string, not
// null.
const char* FamilyStep(Family family, const char* kind) {
  static thread_local CString step;
  const char* name = qv::convert::FamilyName(family);
  if (!name) return "";
  step.Format("%s %s conversion", name, kind);
  return step.GetString();
}

// Puts the page name in brackets before the text, as in "[Main]:" for a page called Main. The
// result is kNotBuilt whether or not a compile context exists to receive the line, so callers can
// return it directly.
int ReportFamilyNotBuilt(const CDrawObj& object, const char* step) {
  CString line;
  line.Format("[%s]:%s", PageNameOf(object).GetString(), NotBuiltText(step).GetString());
  if (CObjectCompileContext* context = CompileContext()) context->ReportError(line);
  return kNotBuilt;
}

// Turns the item list into the chain that a legend state takes, item i going to slot i. The chain
// is created for the full item count before any slot is filled. Each item's low value is used
// twice, as the start of its range and as its image index. The caller owns the result.
std::unique_ptr<CVerticalScrollingChildItemAoList> MakeAnimationChain(const CAnimationItemList& list, int aoIndex) {
  auto chain = std::make_unique<CVerticalScrollingChildItemAoList>(list.GetCount(), aoIndex);
  chain->SetAOListName(list.m_strName.GetString());
  for (int i = 0; i < list.GetCount(); ++i) {
    const CAnimationItemList::Item& item = list.m_items[static_cast<std::size_t>(i)];
    chain->SetAnimationLowValue(item.low, i);
    chain->SetAnimationHighValue(item.high, i);
    chain->SetIconImageResName(item.name.GetString(), i);
    chain->SetIconImageRes(item.image, i);
    chain->SetImageIndex(item.low, i);
  }
  return chain;
}

// Without a page, or with a page that has no project, the warning is dropped silently; callers
// don't have to check first.
void ReportCompileWarning(CPanelPageConversion* page, int code, const CString& text) {
  if (!page || !page->GetProject()) return;
  page->GetProject()->SendCompileMessage(qv::kCompileWarning, static_cast<WPARAM>(code), text);
}

// What the user sees is just a warning, but the result is kConvertFailed, so the caller can tell
// that no control was made.
int LeaveOutUnsupportedKind(const CDrawObj& object, CPanelPageConversion* page) {
  CString text;
  text.Format("The project does not support %s object.", object.GetTypeName().GetString());
  ReportCompileWarning(page, 14, text);
  return kConvertFailed;
}

// Changes the object's own rectangle so that it has positive sides; the page's size plays no part.
// Normalizing comes first because swapped edges would give a negative width, which the tests for 0
// would miss. A line from (10, 20) to (10, 50) becomes one pixel wide, with right at 11.
void FitRectToPage(CDrawObj& object) {
  CRect& r = object.m_position;
  r.NormalizeRect();
  if (r.Width() == 0) r.right = r.left + 1;
  if (r.Height() == 0) r.bottom = r.top + 1;
}

namespace {

// The conversion library's control seen as the drawing model's conversion
// sink: the rectangle object's common compile step fills it.
class ControlConversionSink final : public CControlConversionSink {
 public:
  // Keeps a reference, so the conversion must outlive the sink.
  explicit ControlConversionSink(CControlConversion& conversion) : m_conversion(conversion) {}
  void SetPosition(const CRect& rect) override { m_conversion.SetPosition(rect); }
  void SetShape(int shape) override { m_conversion.SetShape(shape); }
  void SetStyle(int style) override { m_conversion.SetStyle(style); }
  void SetJoin(int join) override { m_conversion.SetJoin(join); }
  void SetInactiveStateJoin(int join) override { m_conversion.SetInactiveStateJoin(join); }
  void SetActiveStateJoin(int join) override { m_conversion.SetActiveStateJoin(join); }
  void SetDescription(const CString& text) override { m_conversion.SetDescription(text.GetString()); }
  void SetScriptName(const CString& name) override { m_conversion.SetScriptName(name.GetString()); }
  void SetObjectName(const CString& name) override { m_conversion.SetObjectName(name.GetString()); }
  void SetScriptChildFlag(int flag) override { m_conversion.SetScriptChildFlag(flag); }
  void SetTouchIndex(int index) override { m_conversion.SetTouchIndex(index); }
  void SetSimFeedbackType(int type) override { m_conversion.SetSimFeedbackType(type); }
  void SetAliasedFlag(int flag) override { m_conversion.SetAliasedFlag(flag); }
  void SetRadiusValue(int radius) override { m_conversion.SetRadiusValue(radius); }
  void SetAnchorType(int anchors) override { m_conversion.SetAnchorType(anchors); }
  void SetObjectIndex(int index) override { m_conversion.SetObjectIndex(index); }
  void SetObjectEditType(int type) override { m_conversion.SetObjectEditType(type); }

 private:
  CControlConversion& m_conversion;
};

// The target family's legend for an animation list, of one inactive and
// one active state (none where the family keeps no such legend).
std::unique_ptr<CPanelLegendConversion> MakeAnimationListLegend(CPanelPageConversion* page,
                                                                const qvpanelcaps::PanelRef& panel) {
  // The fill callbacks stay unset, since the values arrive later through the setters of
  // LegendAnimationListConversion.
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::animationList;
  what.inactiveCount = 1;
  what.activeCount = 1;
  const Family family = ChooseFamily(KindTable::any, panel.GetPanelCode(), panel.GetCompilerType(), panel.Name());
  // Asked before building, so that a family without this legend gives a quiet null instead of an
  // attempted build.
  if (!qv::convert::HasConversion(what.kind, family)) return nullptr;
  std::unique_ptr<CControlConversion> made = qv::convert::BuildConversion(family, page, what);
  auto* legend = dynamic_cast<CPanelLegendConversion*>(made.get());
  // Ownership moves over only when the cast succeeds. A conversion of another class stays in made
  // and is destroyed on return, and the caller gets null.
  if (legend) made.release();
  return std::unique_ptr<CPanelLegendConversion>(legend);
}

// The legend conversion of an animation-list export (the target family's
// legend for animation lists): one inactive and one active state; the
// inactive state carries the list as its animation item chain with the
// list's analog join and image layout.
class LegendAnimationListConversion final : public CAnimationListConversion {
 public:
  // The sink is bound to the legend that the member holds, so m_legend has to be declared before
  // m_sink: members are initialized in the order of their declaration. The legend must not be
  // null.
  explicit LegendAnimationListConversion(std::unique_ptr<CPanelLegendConversion> legend)
      : m_legend(std::move(legend)), m_sink(*m_legend) {}
  void SetPosition(const CRect& rect) override { m_sink.SetPosition(rect); }
  void SetShape(int shape) override { m_sink.SetShape(shape); }
  void SetStyle(int style) override { m_sink.SetStyle(style); }
  void SetJoin(int join) override { m_sink.SetJoin(join); }
  void SetInactiveStateJoin(int join) override { m_sink.SetInactiveStateJoin(join); }
  void SetActiveStateJoin(int join) override { m_sink.SetActiveStateJoin(join); }
  void SetDescription(const CString& text) override { m_sink.SetDescription(text); }
  void SetScriptName(const CString& name) override { m_sink.SetScriptName(name); }
  void SetObjectName(const CString& name) override { m_sink.SetObjectName(name); }
  void SetScriptChildFlag(int flag) override { m_sink.SetScriptChildFlag(flag); }
  void SetTouchIndex(int index) override { m_sink.SetTouchIndex(index); }
  void SetSimFeedbackType(int type) override { m_sink.SetSimFeedbackType(type); }
  void SetAliasedFlag(int flag) override { m_sink.SetAliasedFlag(flag); }
  void SetRadiusValue(int radius) override { m_sink.SetRadiusValue(radius); }
  void SetAnchorType(int anchors) override { m_sink.SetAnchorType(anchors); }
  void SetObjectIndex(int index) override { m_sink.SetObjectIndex(index); }
  void SetObjectEditType(int type) override { m_sink.SetObjectEditType(type); }

  // The fixed settings of a state's picture: dither, dither style,
  // foreground colour flag and width lock.
  void SetStateSettings(int state, int first, int second, int third, int fourth) override {
    // State 0 is the inactive one, and any other number means the active one. The setters further
    // down address the inactive state alone, as it carries the list.
    CPanelLegendState* s = state == 0 ? m_legend->GetInactive(0) : m_legend->GetActive(0);
    if (!s) return;
    s->SetDither(first);
    s->SetDitherStyle(static_cast<unsigned long>(second));
    s->SetColorFlagForeground(static_cast<unsigned short>(third));
    s->SetImageLockWidth(fourth);
  }
  void SetAnimationList(const CAnimationItemList& list, int analogJoin) override {
    CPanelLegendState* s = m_legend->GetInactive(0);
    if (!s) return;
    // The list's highest value goes into the chain as its index argument, while the analog join is
    // set on the state itself.
    s->AddAoList(MakeAnimationChain(list, list.m_nHighest).release());  // the state owns its chain
    s->SetAOListAnalogJoin(analogJoin);
  }
  void SetImageLayout(int sector, int compressed, int width, int height, int graphicsMode) override {
    CPanelLegendState* s = m_legend->GetInactive(0);
    if (!s) return;
    s->SetImageJustify(static_cast<JUSTIFICATION>(sector));
    s->SetImageCompressed(compressed);
    s->SetImageWidth(width);
    s->SetImageHeight(height);
    s->SetImageType(graphicsMode);
  }
  void SetImagePosition(const CRect& rect) override {
    if (CPanelLegendState* s = m_legend->GetInactive(0)) s->SetImagePosition(rect);
  }
  void SetImageOffsets(int x, int y) override {
    if (CPanelLegendState* s = m_legend->GetInactive(0)) {
      s->SetImageXOffset(x);
      s->SetImageYOffset(y);
    }
  }
  void SetStateColors(COLORREF back, COLORREF fore, int value) override {
    if (CPanelLegendState* s = m_legend->GetInactive(0)) {
      s->SetColorBackground(back);
      s->SetColorForeground(fore);
      // The third argument ends up as the flag for the transparent colour, not as a colour.
      s->SetTransparentColorFlag(value);
    }
  }
  int Convert() override { return m_legend->Convert(); }

 private:
  std::unique_ptr<CPanelLegendConversion> m_legend;
  ControlConversionSink m_sink;
};

// The maker the drawing model asks for animation-list exports.
class LegendAnimationListExporter final : public CAnimationListExporter {
 public:
  std::unique_ptr<CAnimationListConversion> MakeAnimationListConversion(CPanelPageConversion* page,
                                                                        const qvpanelcaps::PanelRef& panel) override {
    // A null result tells the drawing model that there is no such export: either there is no page,
    // or the family has no legend for animation lists.
    if (!page) return nullptr;
    std::unique_ptr<CPanelLegendConversion> legend = MakeAnimationListLegend(page, panel);
    if (!legend) return nullptr;
    return std::make_unique<LegendAnimationListConversion>(std::move(legend));
  }
};

}  // namespace

CAnimationListExporter& AnimationListExporter() {
  // Created on the first call and shared from then on. The exporter has no data members, so
  // sharing it carries nothing over between exports.
  static LegendAnimationListExporter exporter;
  return exporter;
}

void FillControlConversion(CDrawRect& object, CControlConversion& conversion) {
  // The sink is a local, valid during this call alone; the object fills the conversion through it
  // before the function returns.
  ControlConversionSink sink(conversion);
  object.FillControlConversion(sink);
}

namespace {

// The join tags of debug output as border controls of the page: the
// number in the tag's rectangle, in the tag's font and colour on white.
class PageJoinTags final : public CJoinTagTarget {
 public:
  // The page is used without a null check later on, so the functions that create this class test
  // it first.
  explicit PageJoinTags(CPanelPageConversion* page) : m_page(page) {}
  void AddJoinTagControl(const CRect& rect, const CString& text, const LOGFONTA& font, COLORREF textColour) override {
    // A family page that writes only its own classes has no place for it.
    if (!m_page->TakesGenericControls()) return;
    // A border with a single state, made for this one tag. Position, text and colours must all be
    // set before Convert, which comes last; the control is gone when the method returns.
    CPanelBorderConversion tag(m_page, 1);
    tag.SetPosition(rect);
    CControlState* state = tag.GetInactiveState(0);
    if (!state) return;
    state->SetText(text.GetString());
    state->SetFont(font);
    state->SetTextColor(textColour);
    state->SetFaceColor(RGB(255, 255, 255));
    tag.Convert();
  }

 private:
  CPanelPageConversion* m_page;
};

}  // namespace

// Labels an object for debug output. If the inactive state of key 0 shows indirect text, the tags
// are asked for with kind 3 and that text's join; otherwise with plainKind and the number 0.
void AddJoinLabels(CDrawObj& object, CPanelPageConversion* page, bool labelled, int plainKind) {
  if (!labelled || !page) return;
  PageJoinTags tags(page);
  CDrawObjPropState* first = StateOfKey(object.GetInactiveStateList(), 0);
  if (first && first->GetIndirectTextFlag())
    object.AddJoinTags(&tags, 3, first->GetIndirectTextJoin());
  else
    object.AddJoinTags(&tags, plainKind, 0);
}

// Unlike AddJoinLabels this has no switch and doesn't look at the states; the caller decides on
// kind and number.
void AddJoinLabel(CDrawObj& object, CPanelPageConversion* page, int kind, int number) {
  if (!page) return;
  PageJoinTags tags(page);
  object.AddJoinTags(&tags, kind, number);
}

// Adds nothing when the object has no inactive state of key 0 or that state's text is not
// indirect.
void AddIndirectTextJoinLabel(CDrawObj& object, CPanelPageConversion* page, int kind) {
  CDrawObjPropState* first = StateOfKey(object.GetInactiveStateList(), 0);
  if (first && first->GetIndirectTextFlag()) AddJoinLabel(object, page, kind, first->GetIndirectTextJoin());
}

// More than one inactive state matters when something can switch between them: a mode join, a
// script parent, or a caller that wants them all. Four listed states give 4 with a mode join of
// 12, but 1 without any of these. The result is never below 1, even for an empty list.
int CompiledStateCount(CDrawObj& object, bool allStates) {
  int listed = 0;
  if (CDrawObjPropStateList* list = object.GetInactiveStateList()) listed = static_cast<int>(list->GetCount());
  if (object.m_nInactiveModeJoin > 0 || object.m_bScriptChild || allStates) return std::max(listed, 1);
  return 1;
}

int FrameWidthPixels(const CDrawObjPropState& record) {
  // The getter is not const, so the constness is cast away to let callers pass a const record.
  return const_cast<CDrawObjPropState&>(record).GetStyleDepthPixels();
}

// Copies one state's look into the conversion's state. Colours pass through AdjustColorForPanel
// first, while their flags go over unadjusted. One alpha value, the face's, serves face, frame,
// text and fringe alike, and is written only when the caller asks for it.
void FillDisplayState(CDrawObj&, CDrawObjPropState& record, CControlState& state, bool frameFlag, bool alpha,
                      bool adjustBevel) {
  const int alphaValue = record.GetFaceAlpha();
  state.SetFaceColor(AdjustColorForPanel(record.GetPanel(), record.GetFaceColor()));
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetFrameColor(AdjustColorForPanel(record.GetPanel(), record.GetFrameColor()));
  // Callers that don't want a frame colour flag get 0 here, whatever the record says.
  state.SetFrameColorFlag(frameFlag ? record.GetFrameColorFlag() : 0);
  state.SetFrameContrast(record.GetFrameStyleContrast());
  state.SetFrameStyle(record.GetFrameStyle());
  state.SetTextColor(AdjustColorForPanel(record.GetPanel(), record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetTranslucent(record.GetTranslucency());
  state.SetFrame(record.GetFrameThickness());
  state.SetStyle(record.GetStyle());
  if (alpha) {
    state.SetFaceAlphaValue(alphaValue);
    state.SetFrameAlphaValue(alphaValue);
    state.SetTextAlphaValue(alphaValue);
  }
  // Style 2 alone needs bevel values. Rich panel families take contrast and depth; the others take
  // the deltas along with ready-made light and dark edge colours.
  if (record.GetStyle() == 2) {
    if (IsRichPanelFamily(record.GetPanel())) {
      state.SetStyleContrast(record.GetStyleContrast());
      state.SetStyleDepth(FrameWidthPixels(record));
    } else {
      // Must run before the deltas are read, as it derives the bevel settings they belong to.
      record.DeriveBevelSettings();
      state.SetLiterDelta(record.GetLighterDelta());
      state.SetDarkerDelta(record.GetDarkerDelta());
      COLORREF face = record.GetFaceColor();
      if (adjustBevel) face = AdjustColorForPanel(record.GetPanel(), face);
      // Keeps each colour channel within 0 to 255, since RGB would cut an overflowing sum down to
      // its low byte. A face of (250, 100, 10) with a lighter delta of 20 and a darker delta of 30
      // gives the light edge (255, 120, 30) and the dark edge (220, 70, 0).
      const auto clampAdd = [](int v) { return std::clamp(v, 0, 255); };
      const int lighter = record.GetLighterDelta();
      const int darker = record.GetDarkerDelta();
      const COLORREF lit = RGB(clampAdd(GetRValue(face) + lighter), clampAdd(GetGValue(face) + lighter),
                               clampAdd(GetBValue(face) + lighter));
      const COLORREF dark = RGB(clampAdd(GetRValue(face) - darker), clampAdd(GetGValue(face) - darker),
                                clampAdd(GetBValue(face) - darker));
      state.SetLiterColor(lit);
      state.SetDarkerColor(dark);
    }
  }
  state.SetFont(*record.GetFont());
  // Compiler type 1 gets no fringe from here, whatever the record holds.
  state.SetFringe(record.GetPanel().GetCompilerType() == 1 ? 0 : record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(record.GetTextSector()));
  state.SetFringeColor(AdjustColorForPanel(record.GetPanel(), record.GetFringeColor()));
  state.SetTextContrast(record.GetTextContrast());
  if (alpha) state.SetTextFringeAlphaValue(alphaValue);
  state.SetMode(record.GetMode());
}

// Copies the text part of a state. Label and index are passed to the object's text style check,
// whose result is stored in place of the record's own style.
void FillTextValues(CControlState& target, CDrawObjPropState& record, int compilerType, bool forceFringeZero,
                    bool withScroll, const char* label, int index, CDrawObj& object) {
  const CTextDisplay& t = record.TextDisplay();
  target.SetText(t.m_strText.GetString());
  target.SetFont(t.m_font);
  // Here the fringe is suppressed for compiler type 1 only if the caller asks for it; otherwise
  // the flag becomes a plain 1 or 0.
  target.SetFringe(forceFringeZero && compilerType == 1 ? 0 : (t.m_bFringe ? 1 : 0));
  target.SetTextJustify(static_cast<JUSTIFICATION>(t.m_nTextJustify));
  target.SetScrollTextJoin(t.m_nScrollTextJoin);
  target.SetTextStyle(object.CheckTextStyleSupport(t.m_nTextStyle, 0, 1, label, index, CString()));
  target.SetFringeColor(AdjustColorForPanel(record.GetPanel(), t.m_crFringeColor));
  target.SetScrollTextOffset(t.m_nScrollTextOffset);
  target.SetWordWrappedFlag(t.m_bWordWrapped);
  target.SetScrollLimitFlag(t.m_bScrollLimit);
  target.SetTextContrast(t.m_nTextContrast);
  // The horizontal scroll settings are optional. Without withScroll they keep whatever the target
  // state already had.
  if (withScroll) {
    target.SetHScrollMode(t.m_nHScrollMode);
    target.SetScrollDelayTime(t.m_nScrollDelayTime);
    target.SetScrollRate(t.m_nScrollRate);
    target.SetScrollDirectory(t.m_bScrollVertical);
    target.SetHoriScrollOnce(t.m_bScrollOnce);
  }
}

// Returns the first state with exactly this key, or null. Unlike ReselectCurrent it doesn't fall
// back on another state, so callers can tell that the key is missing.
CDrawObjPropState* StateOfKey(CDrawObjPropStateList* list, int key) {
  if (!list) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state && state->GetMode() == key) return state;
  }
  return nullptr;
}

// Carries over bevel, frame shape, text and indirect text. The target keeps its mode and its face,
// frame and text colours, so states stay distinguishable after synchronising; the fringe colour is
// the one colour copied.
void CopySynchronisedLook(const CDrawObjPropState& source, CDrawObjPropState& to) {
  if (&source == &to) return;
  // The getters used here are not const. The source is only read through this reference.
  auto& from = const_cast<CDrawObjPropState&>(source);
  to.SetStyle(from.GetStyle());
  to.SetStyleContrast(from.GetStyleContrast());
  to.SetStyleDepth(from.GetStyleDepth());
  to.SetFrameWidth(from.GetFrameWidth());
  to.SetFrameStyle(from.GetFrameStyle());
  to.SetFrameStyleContrast(from.GetFrameStyleContrast());
  CTextDisplay& t = to.TextDisplay();
  const CTextDisplay& f = from.TextDisplay();
  t.m_strText = f.m_strText;
  t.m_nTextStyle = f.m_nTextStyle;
  t.m_nTextContrast = f.m_nTextContrast;
  t.m_nTextJustify = f.m_nTextJustify;
  t.m_font = f.m_font;
  t.m_bFringe = f.m_bFringe;
  t.m_crFringeColor = f.m_crFringeColor;
  to.SetIndirectTextFlag(from.GetIndirectTextFlag());
  to.SetIndirectTextJoin(from.GetIndirectTextJoin());
  t.m_nScrollTextJoin = f.m_nScrollTextJoin;
  t.m_nScrollTextOffset = f.m_nScrollTextOffset;
  t.m_bScrollLimit = f.m_bScrollLimit;
  t.m_bWordWrapped = f.m_bWordWrapped;
}

int PanelChange::CheckOn(CDrawObj& object) const {
  // The new panel's values go first and the old one's second. Both groups have the same order of
  // width, height, code and type, so a mix-up would still compile.
  return object.CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType,
                                  scaling);
}

bool PageSupportsType(const CDrawObj& object, int typeId) {
  CObjectPage* page = object.GetPageItem();
  // An object that is on no page is held back by no page, so the type counts as supported.
  return !page || page->IsObjectTypeSupported(typeId);
}

namespace {

// The replacement takes the object's place on its page, else (when
// allowed) in the selection of the page's view.
int TakePlace(CDrawObj& object, std::unique_ptr<CDrawObj> replacement, bool trySelection) {
  // Returns 1 when the replacement was taken over and 0 when not. On 0 the unique_ptr destroys the
  // replacement, and the object has not been exchanged.
  CObjectPage* page = object.GetPageItem();
  if (!page) return 0;
  // The page gets a bare pointer, and ownership is released after it has reported success.
  // Releasing earlier would leak the replacement on a refusal.
  if (page->ReplaceObject(&object, replacement.get())) {
    [[maybe_unused]] CDrawObj* owned = replacement.release();  // the page owns it now
    return 1;
  }
  if (!trySelection || !page->GetView()) return 0;
  CObjectSelection& selection = page->GetView()->GetSelection();
  // The selection is changed only if the object is really in it, which covers objects that the
  // page itself couldn't replace.
  if (!selection.Find(&object)) return 0;
  selection.ReplaceObject(&object, replacement.get());
  // Who holds the selection's objects holds the replacement now.
  [[maybe_unused]] CDrawObj* held = replacement.release();
  return 1;
}

}  // namespace

// Checks the replacement against the new panel before it is put in place. The outcome of that
// check doesn't stop the exchange; the result tells only whether a place was found.
int ReplaceByOtherClass(CDrawObj& object, std::unique_ptr<CDrawObj> replacement, const PanelChange& change) {
  if (!replacement) return 0;
  change.CheckOn(*replacement);
  return TakePlace(object, std::move(replacement), true);
}

// Puts a CUnknown with the same position and type name where the object stood. The object is
// warned about and handed to the placeholder's constructor before the exchange, while it is still
// in its place. The view's selection is not tried, so an object the page can't replace gives 0.
int ReplaceByPlaceholder(CDrawObj& object, const PanelChange& change, bool warn) {
  if (warn) object.WarnCannotConvert();
  auto placeholder = std::make_unique<CUnknown>(object.m_position, CUnknown::kClassId, object.GetTypeName(), &object);
  change.CheckOn(*placeholder);
  return TakePlace(object, std::move(placeholder), false);
}

void RefreshStateImagesForPanel(CDrawObj& object, int imagePart, const CString& sourceType, const CString& targetType) {
  // Objects that are not a CDrawRect are passed over without a message.
  if (auto* rect = dynamic_cast<CDrawRect*>(&object))
    rect->LoadStateImages(object.GetDocument(), 0, TRUE, imagePart, sourceType, targetType);
}

// Runs body with the panel of that name, or not at all if the name gives no valid panel. The panel
// is a local, so body must not keep the reference.
void WithPanelType(const CString& panelType, const std::function<void(const qvpanelcaps::PanelRef&)>& body) {
  const qvpanelcaps::PanelRef panel(panelType);
  if (panel.IsValid()) body(panel);
}

bool SupportsMultipleModes(CDrawObj& object) {
  // A value of 2 settles it for any panel. Otherwise only panel codes 3 and 4 can still say yes,
  // through the panel's own property value for this class.
  if (object.IsPropSupported(pnl::kPropModes, 0) == 2) return true;
  const int code = object.GetPanel().GetPanelCode();
  return (code == 3 || code == 4) && object.GetPanel().GetPropValue(object.GetClassID(), 2) != 0;
}

// textFits works as a latch over a run of states. Once it is 0, further calls return at once, so a
// text that is too long is warned about one time and not for each state. Start it at 1. Without a
// document the latch still falls, but no warning is raised.
void CheckTextFit(CDrawRect& object, CDrawObjPropState& record, int which, int index, int& textFits) {
  if (!textFits) return;
  textFits = object.CheckStateTextFits(&record) ? 1 : 0;
  if (!textFits && object.GetDocument()) object.WarnTextDoesNotFit(which, record.TextDisplay().m_strText, index);
}

// For callers that hold a plain CDrawObj. An object that is not a CDrawRect leaves textFits as it
// was.
void CheckTextFit(CDrawObj& object, CDrawObjPropState& record, int which, int index, int& textFits) {
  if (auto* rect = dynamic_cast<CDrawRect*>(&object)) CheckTextFit(*rect, record, which, index, textFits);
}

CString JoinLine(int join, const char* io, const char* type, const char* desc) {
  CString line;
  // Join 12 with "IN", "D" and "Press" gives "|JOIN=12~IO=IN~TYPE=D~DESC=Press". Join 0 means that
  // none is assigned and gives an empty line, so callers can append the result without a test.
  if (join != 0) line.Format("|JOIN=%u~IO=%s~TYPE=%s~DESC=%s", static_cast<unsigned>(join), io, type, desc);
  return line;
}

// Works on a copy and leaves the caller's rectangle alone, in contrast to FitRectToPage, and
// doesn't widen empty sides.
CRect NormalRect(const CRect& rect) {
  CRect r = rect;
  r.NormalizeRect();
  return r;
}

}  // namespace qv::objects
