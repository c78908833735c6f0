/*
 * Numbers the objects and pages of a panel project that can take the key focus, and turns each
 * object's direction targets into those numbers. Prepare runs the steps in a fixed order, because
 * each one reads what earlier ones stored: navigation names, then focus numbers, then the offsets
 * of repeated subpage references, then the targets. A number of 0 means no target, and an offset
 * of 0 means that a reference uses its subpage's numbers as they stand. Offset records gather in
 * the document until PassOffsetObjectsToConversion hands them over and frees them.
 */
#include "qvdocument/navfocus.h"

#include <cstdio>
#include <memory>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/offsetobject.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelproject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

namespace {

constexpr int kTypeSubpageReference = 10;
constexpr int kTypeSlider = 17;
constexpr int kTypePushButton = 20;
// Sixteen codes start here: 18120 for "Exit Default", 18121 for "Exit Forward" and 18122 to 18135
// for "Exit 1" to "Exit 14".
constexpr int kFirstExitCode = 18120;

// Directions in the order the preparation visits them, with their codes
// and the slot of the objects' per-direction members (up, right, down, left).
struct Direction {
  int code;
  int slot;
};
// Codes and slots are not interchangeable: left has code 0 but slot 3. The objects' arrays take
// the slot, while the forwarding calls on keys and on the conversion take the code.
constexpr Direction kDirections[4] = {{2, 0}, {1, 1}, {3, 2}, {0, 3}};

// An unknown code gives -1, which must be tested before it is used as an index.
int SlotOfCode(int code) {
  for (const Direction& d : kDirections)
    if (d.code == code) return d.slot;
  return -1;
}

// The join-list slot of an offset record for a direction code: the lists
// lie up, left, down, right.
int ListSlotOfCode(int code) {
  switch (code) {
    case 2: return COffsetObject::kListUp;
    case 0: return COffsetObject::kListLeft;
    case 3: return COffsetObject::kListDown;
    default: return COffsetObject::kListRight;
  }
}

// Copies the pointers only; the objects still belong to the page. A missing page or list gives an
// empty result.
std::vector<CDrawObj*> ObjectsOf(CPrjItem* page) {
  std::vector<CDrawObj*> out;
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return out;
  for (POSITION pos = list->GetHeadPosition(); pos;) out.push_back(static_cast<CDrawObj*>(list->GetNext(pos)));
  return out;
}

// The page's objects in their order, read in place: visit(object) returns
// false to stop. For the walks over every object of the project.
template <class Visit>
void VisitObjects(CPrjItem* page, Visit&& visit) {
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (!visit(static_cast<CDrawObj*>(list->GetNext(pos)))) return;
}

bool IsFocusableKind(int type) { return type == kTypePushButton || type == kTypeSlider; }

// The object's key navigation and its subpage reference, for an object of
// the kind `type` (the walks over every object ask the kind once).
qv::objects::KeyNavigation* KeysOf(CDrawObj* object, int type) {
  // The cheap test of the kind comes first, so the cast is paid only for push buttons and sliders.
  return IsFocusableKind(type) ? dynamic_cast<qv::objects::KeyNavigation*>(object) : nullptr;
}
CSubObject* ReferenceOf(CDrawObj* object, int type) {
  return type == kTypeSubpageReference ? dynamic_cast<CSubObject*>(object) : nullptr;
}

qv::objects::KeyNavigation* Keys(CDrawObj* object) { return object ? KeysOf(object, object->GetClassID()) : nullptr; }

CSubObject* AsReference(CDrawObj* object) { return object ? ReferenceOf(object, object->GetClassID()) : nullptr; }

// A reference that can be hidden at runtime.
bool CanBeHidden(CSubObject* reference) {
  return reference->GetMainJoin() != 0 || reference->m_bHideOnJoin != 0 || reference->m_nHideJoin != 0;
}

// An index past the end reads as an empty entry, since a reference need not have all its exits
// filled in. The index must not be negative.
CString ExitEntry(CSubObject* reference, int index) {
  return index < reference->m_exits.GetSize() ? reference->m_exits[index] : CString();
}

void GiveNavigationName(CDrawObj* object, const CString& name) {
  if (auto* button = dynamic_cast<CPanelPushButton*>(object))
    button->AssignNavigationName(name);
  else
    object->SetNavigationName(name);
}

}  // namespace

// Navigation kinds other than 1 and 2 become 0, on which Prepare does nothing.
int NavigationFocus::NavigationKind() const {
  const int kind = pnlGetNavigation(m_doc.GetPanelType());
  return kind == 1 || kind == 2 ? kind : 0;
}

// Pages come in document order, without those left out of the compile and without window layouts.
// CheckDuplicatePageJoins relies on getting the same pages in the same order as
// ResolveNavigationTargets.
std::vector<CPrjItem*> NavigationFocus::PreparedPages() const {
  std::vector<CPrjItem*> pages;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page->GetPageData()->m_bCompile && !page->IsWindowLayout()) pages.push_back(page);
  return pages;
}

// During an object compile the warning goes to the compile context; otherwise the document takes
// it.
void NavigationFocus::Warn(const CString& text) {
  if (qv::objects::CObjectCompileContext* context = qv::objects::CompileContext())
    context->ReportWarning(qv::objects::kCompileWarningCode, text);
  else
    m_doc.ReportCompileWarning(text);
}

// Matches the whole name, case included, and returns 0 for anything that is not an exit. "Exit 3"
// gives 18124.
int NavigationFocus::GetExitCode(const CString& name) {
  if (name == "Exit Default") return kFirstExitCode;
  if (name == "Exit Forward") return kFirstExitCode + 1;
  for (int i = 1; i <= 14; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "Exit %d", i);
    if (name == text) return kFirstExitCode + 1 + i;
  }
  return 0;
}

// The reverse step, from a code to the position in a reference's exit list: 18124 gives 4. Other
// codes give -1.
int NavigationFocus::GetExitIndex(int code) {
  return code >= kFirstExitCode && code <= kFirstExitCode + 15 ? code - kFirstExitCode : -1;
}

// Navigation kind 2 needs only default objects and focus numbers. Kind 1 also needs the offsets,
// which must be fixed before any target is resolved, because a target inside a subpage is the sum
// of an offset and a focus number.
void NavigationFocus::Prepare(CFocusConversion* conversion) {
  const int kind = NavigationKind();
  if (kind == 0) return;
  EnsureDefaultFocusObjects(true);
  AssignFocusNumbers();
  if (kind != 1) return;
  AssignSubpageReferenceOffsets();
  CStringArray names;
  const std::vector<int> joins = ResolveNavigationTargets(names, conversion);
  CheckDuplicatePageJoins(names, joins);
}

// A page without a default focus object gets the one whose top left corner lies nearest to the
// page's origin. Pages that have a default already, or no candidate at all, are left alone.
void NavigationFocus::EnsureDefaultFocusObjects(bool report) {
  const int kind = NavigationKind();
  int candidateFlag = 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // The flag is not reset between pages: on kind 2 a subpage after an
    // ordinary page keeps it.
    if (!page->IsSubpage()) candidateFlag = 1;
    if (kind == 1 && page->IsSubpage()) candidateFlag = 0;
    if (!page->GetPageData()->m_bCompile || page->IsWindowLayout() || page->IsSoundManagerPage() || candidateFlag != 1)
      continue;
    CDrawObj* best = nullptr;
    long bestDistance = 0;
    bool hasDefault = false;
    VisitObjects(page, [&](CDrawObj* object) {
      const int type = object->GetClassID();
      // On kind 2 a subpage reference can itself be the default.
      const bool candidate = IsFocusableKind(type) || (kind == 2 && type == kTypeSubpageReference);
      if (!candidate) return true;
      if (object->m_nOptionF) {
        hasDefault = true;
        return false;
      }
      const CRect& r = object->GetPosition();
      const long distance = static_cast<long>(r.left) * r.left + static_cast<long>(r.top) * r.top;
      // Squared distances are enough for comparing. A tie goes to the higher object: left 30, top
      // 40 and left 40, top 30 both give 2500, and the second wins.
      if (!best || distance < bestDistance || (distance == bestDistance && r.top < best->GetPosition().top)) {
        best = object;
        bestDistance = distance;
      }
      return true;
    });
    if (hasDefault || !best) continue;
    best->m_nOptionF = 1;
    // Only a missing name is filled in; a name given by the designer stays.
    if (best->GetNavigationName().IsEmpty() && candidateFlag == 1)
      GiveNavigationName(best, page->MakeUniqueNavigationName("Item"));
    if (report) {
      CString text;
      text.Format("Page [%s] does not has default focus object. The compiler will assign for you.",
                  page->GetPageName().GetString());
      Warn(text);
    }
  }
}

// Hands out numbers page by page in object order. The result is not the count of numbers but of
// ordinary pages that have a join.
int NavigationFocus::AssignFocusNumbers() {
  int withJoin = 0;
  m_entryFocus.clear();
  for (CPrjItem* page : PreparedPages()) {
    if (!page->IsSubpage() && page->GetPageJoin() != 0) ++withJoin;
    bool entrySet = false;
    const bool subpage = page->IsSubpage();
    VisitObjects(page, [&](CDrawObj* object) {
      // The kind is asked once: the casts below are the walk's cost.
      const int type = object->GetClassID();
      if (qv::objects::KeyNavigation* keys = KeysOf(object, type)) {
        keys->m_nFocusJoin = NextFocusNumber();
        // Only the slider (kind 17) has a second number, for its selection.
        if (type == kTypeSlider)
          if (auto* slider = dynamic_cast<CPanelSlider*>(object)) slider->m_nSelFocusJoin = NextFocusNumber();
        if (subpage && !entrySet) {
          // The first push button or slider on a subpage marks where its numbers begin;
          // AssignSubpageReferenceOffsets measures from it. Subpage references do not count as an
          // entry.
          m_entryFocus[page] = keys->m_nFocusJoin;
          entrySet = true;
        }
      } else if (CSubObject* reference = ReferenceOf(object, type)) {
        reference->m_nFocusJoin = NextFocusNumber();
        // Offsets from an earlier run must go, because AssignSubpageReferenceOffsets takes 0 as
        // not yet assigned.
        reference->m_nNavigationOffset = 0;
      }
      return true;
    });
    // A page with a join is reached by that join, so only ordinary pages without one need a
    // number.
    if (page->GetPageJoin() == 0 && !page->IsSubpage()) page->GetPageData()->m_nFocusNumber = NextFocusNumber();
  }
  return withJoin;
}

// Gives 0 for a subpage without push buttons or sliders, and before AssignFocusNumbers has run.
int NavigationFocus::GetSubpageEntryFocus(CPrjItem* subpage) const {
  auto it = m_entryFocus.find(subpage);
  return it == m_entryFocus.end() ? 0 : it->second;
}

// The first reference to a subpage keeps offset 0 and uses the objects' own numbers. Each further
// reference gets a new range, and its offset shifts the subpage's numbers into it. With entry
// focus 5, three objects and the counter at 20, the range starts at 21 and the offset is 16, so 5
// becomes 21.
void NavigationFocus::AssignSubpageReferenceOffsets() {
  const std::vector<CPrjItem*> pages = PreparedPages();
  for (CPrjItem* page : pages) {
    if (page->IsSubpage()) continue;
    for (CDrawObj* object : ObjectsOf(page)) {
      CSubObject* first = AsReference(object);
      // A reference that already has an offset was served as a repeat of an earlier one.
      if (!first || first->m_nNavigationOffset != 0) continue;
      CPrjItem* subpage = m_doc.FindPageByName(first->GetSubpageName());
      if (!subpage) continue;
      // Every other reference to the same subpage gets a block of its own.
      for (CPrjItem* other : pages) {
        if (other->IsSubpage()) continue;
        for (CDrawObj* candidate : ObjectsOf(other)) {
          CSubObject* reference = AsReference(candidate);
          if (!reference || reference == first || reference->m_nNavigationOffset != 0) continue;
          if (reference->GetSubpageName() != first->GetSubpageName()) continue;
          const int base = m_nCounter + 1;
          reference->m_nNavigationOffset = base - GetSubpageEntryFocus(subpage);
          // Two numbers are set aside per object because a slider uses two. In the example above,
          // three objects move the counter from 21 to 27.
          m_nCounter = base + 2 * static_cast<int>(ObjectsOf(subpage).size());
        }
      }
    }
  }
  // Every reference with a block of its own leaves the offset records of
  // its subpage's objects for the compile.
  for (CPrjItem* page : pages) {
    if (page->IsSubpage()) continue;
    for (CDrawObj* object : ObjectsOf(page)) {
      CSubObject* reference = AsReference(object);
      if (!reference || reference->m_nNavigationOffset == 0) continue;
      // Runs as a second pass because a record also takes in the offsets of other references on
      // the page, which must all be known by then.
      if (CPrjItem* subpage = m_doc.FindPageByName(reference->GetSubpageName()))
        page->AddOffsetRecord(subpage, reference, page);
    }
  }
}

// The list is freed even when there is no conversion to receive it, so the records can be passed
// on only once.
void NavigationFocus::PassOffsetObjectsToConversion(CPanelProjectConversion* conversion) {
  COffsetObjectList* records = m_doc.GetOffsetObjectList();
  if (records && conversion) {
    for (POSITION pos = records->GetHeadPosition(); pos;) {
      const auto* record = static_cast<const COffsetObject*>(records->GetNext(pos));
      CSubrefOffsetObject offset;
      offset.SetFocusJoin(record->m_nFocusJoin);
      offset.SetOffset(record->m_nReferenceValue);
      offset.SetEnterListCount(record->m_nJoinCount);
      // The conversion reads the lists while it takes the record over.
      std::vector<int> lists[4];
      // The record is read as const, so its lists are copied into vectors whose memory can be
      // handed over as plain pointers.
      for (int slot = 0; slot < 4; ++slot) lists[slot] = record->m_joinLists[slot];
      // An empty list is passed as null, not as a pointer to no elements.
      auto list = [&](int slot) { return lists[slot].empty() ? nullptr : lists[slot].data(); };
      offset.SetEnterSubRefLists(list(COffsetObject::kListUp), list(COffsetObject::kListLeft),
                                 list(COffsetObject::kListDown), list(COffsetObject::kListRight));
      for (const Direction& d : kDirections) {
        // The conversion is addressed by direction code, the record by slot.
        offset.SetForwardValues(d.code, record->GetForwardConditionJoin(d.slot), record->GetForwardIndex(d.slot));
        const int count = record->GetForwardCount(d.slot);
        if (count == 0) continue;
        offset.InitialSubrefForwardData(count, d.code);
        const std::vector<COffsetObject::ForwardEntry>& entries = record->GetForwardEntries(d.slot);
        for (int i = 0; i < count; ++i) {
          const COffsetObject::ForwardEntry& e = entries[static_cast<size_t>(i)];
          offset.SetSubrefForwardDataForDir(i, e.count, d.code, e.firstValue, e.secondValue, e.data,
                                            e.hasList ? e.list.data() : nullptr);
        }
      }
      conversion->SetOffsetObject(&offset);
      // The vectors are destroyed before the offset object, which is declared earlier. Clearing
      // the pointers keeps it from holding memory that is already gone.
      offset.SetEnterSubRefLists(nullptr, nullptr, nullptr, nullptr);
    }
  }
  m_doc.FreeOffsetObjectList();
}

// Returns the joins of the ordinary pages that have one and fills names in step with them, so the
// same index means the same page in both.
std::vector<int> NavigationFocus::ResolveNavigationTargets(CStringArray& names, CFocusConversion* conversion) {
  std::vector<int> joins;
  const std::vector<CPrjItem*> pages = PreparedPages();
  for (CPrjItem* page : pages) {
    if (page->IsSubpage() || page->GetPageJoin() == 0) continue;
    names.Add(page->GetPageName());
    joins.push_back(page->GetPageJoin());
  }
  for (CPrjItem* page : pages) {
    for (CDrawObj* object : ObjectsOf(page)) {
      qv::objects::KeyNavigation* keys = Keys(object);
      if (!keys) continue;
      if (auto* button = dynamic_cast<CPushButton*>(object)) {
        CPrjItem* target = m_doc.FindPageByName(button->m_strPageFlip);
        // A page that some button flips to is reached by its join, and ResolvePageTarget then
        // returns that number first.
        if (target && target->GetPageJoin() > 0) target->GetPageData()->m_nFocusNumber = target->GetPageJoin();
      }
      for (const Direction& d : kDirections) {
        const CString& name = keys->m_strNavTarget[d.slot];
        // Type 0 names an object, a reference or an exit; type 1 names a page. For other types the
        // neighbour join stays as it is.
        if (keys->m_nNavType[d.slot] == 0)
          keys->m_nNeighbourJoin[d.slot] = ResolveNavigationTarget(name, object, d.code, true);
        else if (keys->m_nNavType[d.slot] == 1)
          keys->m_nNeighbourJoin[d.slot] = ResolvePageTarget(name, conversion);
      }
    }
  }
  return joins;
}

int NavigationFocus::ResolvePageTarget(const CString& name, CFocusConversion* conversion) {
  // When the project has no return join, the return target gets a number of its own, which the
  // conversion must learn. Otherwise the text is looked up like any page name.
  if (name == "(Return)" && m_doc.GetPrjData()->m_nReturnJoin == 0) {
    const int number = NextFocusNumber();
    if (conversion) conversion->SetJoin(number);
    return number;
  }
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->GetPageName() != name) continue;
    CPageData* data = page->GetPageData();
    // An existing focus number wins over the page join. A page with neither gets a new number,
    // stored on the page so that every later link to it resolves to the same value.
    if (data->m_nFocusNumber != 0) return data->m_nFocusNumber;
    if (page->GetPageJoin() == 0) return data->m_nFocusNumber = NextFocusNumber();
    return page->GetPageJoin();
  }
  return 0;
}

// The first object with the name decides. If it is neither a key object nor a subpage reference
// the result is 0, and later objects of that name are not tried.
int NavigationFocus::FindObjectFocusNumber(CPrjItem* page, const CString& name) const {
  for (CDrawObj* object : ObjectsOf(page)) {
    if (object->GetNavigationName() != name) continue;
    if (qv::objects::KeyNavigation* keys = Keys(object)) return keys->m_nFocusJoin;
    if (CSubObject* reference = AsReference(object)) return reference->m_nFocusJoin;
    return 0;
  }
  return 0;
}

// Unlike FindObjectFocusNumber, this passes over other objects of the same name and goes on until
// it meets a reference.
CSubObject* NavigationFocus::FindReference(CPrjItem* page, const CString& name) const {
  for (CDrawObj* object : ObjectsOf(page))
    if (CSubObject* reference = AsReference(object))
      if (object->GetNavigationName() == name) return reference;
  return nullptr;
}

// A target takes one of three forms: an exit name gives its exit code, "reference:object" gives a
// number inside the referenced subpage, and a plain name gives an object on the same page. Apart
// from the result, the first two also store forwarding data on the object.
int NavigationFocus::ResolveNavigationTarget(const CString& name, CDrawObj* object, int directionCode,
                                             bool forwarding) {
  if (name.IsEmpty() || !object) return 0;
  auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
  if (const int exitCode = GetExitCode(name)) {
    // A colon position of -1 tells BuildForwarding to follow an exit instead of a named reference.
    if (page) BuildForwarding(name, ForwardTable{Keys(object), nullptr, directionCode}, -1, page);
    ResolveExitThroughReferences(page, object, directionCode, exitCode);
    return exitCode;
  }
  if (!page) return 0;
  const int colon = name.Find(':');
  if (colon < 0) return FindObjectFocusNumber(page, name);
  if (forwarding) BuildForwarding(name, ForwardTable{Keys(object), nullptr, directionCode}, colon, page);
  return ResolveReferencedObjectTarget(name, page, object, directionCode, colon, true);
}

// Does two jobs: it stores the reference's main join and offset on the object for this direction,
// and works out the focus number. With value false only the first is wanted, and the result is 0.
// The page is the one holding the reference, which need not be the object's own.
int NavigationFocus::ResolveReferencedObjectTarget(const CString& path, CPrjItem* page, CDrawObj* object,
                                                   int directionCode, int colon, bool value) {
  const CString referenceName = path.Left(colon);
  const CString objectName = path.Mid(colon + 1);
  CSubObject* reference = page ? FindReference(page, referenceName) : nullptr;
  if (object && !AsReference(object) && page) {
    if (qv::objects::KeyNavigation* keys = Keys(object)) {
      const int slot = SlotOfCode(directionCode);
      if (slot >= 0 && reference) {
        keys->m_nNavJoinKind[slot] = 16;
        keys->m_nSubrefJoin[slot] = reference->GetMainJoin();
        keys->m_nSubrefID[slot] = reference->m_nNavigationOffset;
      }
    }
    auto* ownPage = dynamic_cast<CPrjItem*>(object->GetPageItem());
    if (ownPage && ownPage->IsSubpage())
      BuildForwarding(path, ForwardTable{Keys(object), nullptr, directionCode}, colon, ownPage);
  }
  if (!value || !page || !reference) return 0;
  CPrjItem* subpage = m_doc.FindPageByName(reference->GetSubpageName());
  // An object numbered 7, seen through a reference with offset 16, has the focus number 23.
  return reference->m_nNavigationOffset + (subpage ? FindObjectFocusNumber(subpage, objectName) : 0);
}

// An exit leaves the subpage for the page that refers to it, so the pages are searched for
// references to this subpage, and their entry for the exit is resolved there.
void NavigationFocus::ResolveExitThroughReferences(CPrjItem* page, CDrawObj* object, int directionCode, int exitCode) {
  if (!page) return;
  const int index = GetExitIndex(exitCode);
  for (CPrjItem* other : PreparedPages()) {
    for (CDrawObj* candidate : ObjectsOf(other)) {
      CSubObject* reference = AsReference(candidate);
      // Only a reference with offset 0 is handled on the object itself; those with an offset get
      // their exits through the records made by AddOffsetRecords.
      if (!reference || reference->m_nNavigationOffset != 0 || reference->GetSubpageName() != page->GetPageName())
        continue;
      const CString entry = ExitEntry(reference, index);
      const int colon = entry.Find(':');
      if (entry.IsEmpty() || entry == "(None)" || colon < 0) continue;
      ResolveReferencedObjectTarget(entry, other, object, directionCode, colon, false);
    }
  }
}

// The table goes to an object's keys, to an offset record or to both, whichever is set. Keys take
// the direction code and the record takes the slot: down is code 3 but slot 2.
void NavigationFocus::ForwardTable::Init(int count) const {
  if (keys) keys->InitNavForwardData(count, code);
  const int slot = SlotOfCode(code);
  if (record && slot >= 0) record->InitialSubrefForwardData(count, slot);
}

void NavigationFocus::ForwardTable::Set(int index, int chainJoin, int focus) const {
  if (keys) keys->SetNavForwardData(index, 0, code, chainJoin, 0, focus, nullptr);
  const int slot = SlotOfCode(code);
  if (record && slot >= 0) record->SetSubrefForwardDataForDir(index, 0, slot, chainJoin, 0, focus, nullptr);
}

// Works in two passes, because the table must be created at its full size before entries are set.
// m_nDepth is the number of entries in the first pass and the position to write in the second.
void NavigationFocus::BuildForwarding(const CString& path, const ForwardTable& table, int colon, CPrjItem* page) {
  if (!page) return;
  m_nDepth = 0;
  if (colon < 0)
    CountExitForwarding(page->GetPageName());
  else
    CountReferenceForwarding(path.Left(colon), page);
  // Each step between references has been counted, and the object at the end needs an entry too. A
  // first reference that cannot be hidden has left -1, which becomes 0 here, so no table is made.
  if (m_nDepth < kMaxDepth) ++m_nDepth;
  if (m_nDepth != 0) {
    table.Init(m_nDepth);
    m_nDepth = 0;
    if (colon < 0)
      WriteExitForwarding(page->GetPageName(), table);
    else
      WriteReferenceForwarding(path.Left(colon), table, page);
  }
  // The write pass reaches kMaxDepth only when the chain of references that can be hidden did not
  // end before it. The warning is left out in config tool mode and for subpages.
  if (!qv::model::host::ConfigToolMode(&m_doc) && m_nDepth > kMaxDepth - 1 && !page->IsSubpage()) {
    CString text;
    text.Format(
        "Subpage reference reference(s) forwarding on the %s are all set to use subpages that can be hidden "
        "at runtime. This may create a forwarding loop.",
        page->GetPageName().GetString());
    Warn(text);
  }
}

void NavigationFocus::CountExitForwarding(const CString& subpageName) {
  for (CPrjItem* page : PreparedPages())
    for (CDrawObj* candidate : ObjectsOf(page)) {
      CSubObject* reference = AsReference(candidate);
      if (!reference || reference->m_nNavigationOffset != 0 || reference->GetSubpageName() != subpageName) continue;
      const CString forward = ExitEntry(reference, 1);
      // Only a forward entry that leads into another reference adds to the count.
      if (reference->m_exits.GetSize() > 1 && !forward.IsEmpty() && forward != "(None)" && forward.Find(':') >= 0)
        CountReferenceForwarding(forward.Left(forward.Find(':')), page);
    }
}

// Follows the "Exit Forward" entry, index 1, from one reference to the next on the same page and
// counts the steps. References that forward to each other in a circle would never end, so
// kMaxDepth stops the walk.
void NavigationFocus::CountReferenceForwarding(const CString& referenceName, CPrjItem* page) {
  CString name = referenceName;
  while (CSubObject* reference = FindReference(page, name)) {
    if (!CanBeHidden(reference)) {
      // The focus cannot have to pass on from a reference that is never hidden, so it needs no
      // entry. If A can be hidden and forwards to such a B, the step to B counts 1, B takes it
      // back, and BuildForwarding adds the final 1: one entry, from A to B.
      --m_nDepth;
      return;
    }
    const CString forward = ExitEntry(reference, 1);
    if (reference->m_exits.GetSize() <= 1 || forward.IsEmpty() || forward.Find(':') < 0) return;
    if (++m_nDepth == kMaxDepth) return;
    name = forward.Left(forward.Find(':'));
  }
}

void NavigationFocus::WriteExitForwarding(const CString& subpageName, const ForwardTable& table) {
  m_bWritten = false;
  for (CPrjItem* page : PreparedPages())
    for (CDrawObj* candidate : ObjectsOf(page)) {
      CSubObject* reference = AsReference(candidate);
      if (!reference || reference->m_nNavigationOffset != 0 || reference->GetSubpageName() != subpageName ||
          reference->m_exits.GetSize() <= 1)
        continue;
      const CString forward = ExitEntry(reference, 1);
      if (!forward.IsEmpty() && forward != "(None)") {
        // The names in an exit entry belong to the page that holds the reference, so the chain is
        // followed on that page and not on the subpage.
        if (forward.Find(':') >= 0) WriteReferenceForwarding(forward.Left(forward.Find(':')), table, page);
        continue;
      }
      if (!m_bWritten) {
        const int focus = FindObjectFocusNumber(page, forward);
        if (focus) table.Set(0, 0, focus);
        return;
      }
    }
}

// Walks the same chain as CountReferenceForwarding and writes an entry per step, starting at
// m_nDepth. The tests that end the walk here must stay in line with those there, or entries would
// be set beyond the size given to Init.
void NavigationFocus::WriteReferenceForwarding(const CString& referenceName, const ForwardTable& table,
                                               CPrjItem* page) {
  CString name = referenceName;
  while (m_nDepth != kMaxDepth) {
    CSubObject* reference = FindReference(page, name);
    if (!reference || !CanBeHidden(reference)) return;
    const CString forward = ExitEntry(reference, 1);
    if (reference->m_exits.GetSize() <= 1 || forward.IsEmpty()) return;
    const int colon = forward.Find(':');
    // A plain name is an object on the page itself: it cannot lead further, so it closes the
    // chain, with 0 as its join.
    if (colon < 0) {
      const int focus = FindObjectFocusNumber(page, forward);
      if (focus) table.Set(m_nDepth, 0, focus);
      m_bWritten = true;
      return;
    }
    CSubObject* next = FindReference(page, forward.Left(colon));
    CPrjItem* subpage = next ? m_doc.FindPageByName(next->GetSubpageName()) : nullptr;
    const int focus =
        next ? next->m_nNavigationOffset + (subpage ? FindObjectFocusNumber(subpage, forward.Mid(colon + 1)) : 0) : 0;
    // The entry names the next reference's main join and the focus inside its subpage, offset
    // included. If that reference does not exist both are 0, and the next round ends the walk.
    table.Set(m_nDepth, next ? next->GetMainJoin() : 0, focus);
    m_bWritten = true;
    ++m_nDepth;
    name = forward.Left(colon);
  }
}

// Resolves the same three forms as ResolveNavigationTarget but stores nothing and builds no
// forwarding, so it can be used while records are being filled.
int NavigationFocus::ResolveEntryOnPage(const CString& entry, CPrjItem* page) const {
  if (entry.IsEmpty() || !page) return 0;
  if (const int exitCode = GetExitCode(entry)) return exitCode;
  const int colon = entry.Find(':');
  if (colon < 0) return FindObjectFocusNumber(page, entry);
  CSubObject* reference = FindReference(page, entry.Left(colon));
  if (!reference) return 0;
  CPrjItem* subpage = m_doc.FindPageByName(reference->GetSubpageName());
  return reference->m_nNavigationOffset + (subpage ? FindObjectFocusNumber(subpage, entry.Mid(colon + 1)) : 0);
}

// Gives one focus number for each of the sixteen exits, in the order of GetExitIndex. A reference
// without any exit entries sends them all to the page's first focus.
std::vector<int> NavigationFocus::ExitTable(CSubObject* reference, CPrjItem* page) const {
  constexpr int kExits = 16;
  std::vector<int> table(kExits, 0);
  if (!reference || !page) return table;
  if (reference->m_exits.GetSize() == 0) {
    table.assign(kExits, page->GetFirstFocusJoin());
    return table;
  }
  int first = 0;
  for (int i = 0; i < kExits; ++i) {
    const CString entry = ExitEntry(reference, i);
    if (entry.IsEmpty() || entry == "(None)") {
      // An empty exit takes the first number resolved so far, or 0 before there is one. The
      // entries "", "A", "", "B" with A at 5 and B at 9 give 0, 5, 5, 9, and the empty exits after
      // them give 5.
      table[static_cast<size_t>(i)] = first;
      continue;
    }
    table[static_cast<size_t>(i)] = ResolveEntryOnPage(entry, page);
    if (first == 0) first = table[static_cast<size_t>(i)];
  }
  return table;
}

// Makes a record for each push button or slider of the subpage with at least one direction of type
// 0. It tells how that object behaves when shown through this one reference, so the same object
// has a separate record for every reference with an offset.
void NavigationFocus::AddOffsetRecords(CPrjItem* subpage, CSubObject* reference, CPrjItem* page) {
  if (!subpage || !reference || !page) return;
  for (CDrawObj* object : ObjectsOf(subpage)) {
    qv::objects::KeyNavigation* keys = Keys(object);
    if (!keys) continue;
    bool onward = false;
    for (const Direction& d : kDirections) onward = onward || keys->m_nNavType[d.slot] == 0;
    if (!onward) continue;
    auto record = std::make_unique<COffsetObject>();
    record->m_strOwnerName = object->GetNavigationName();
    record->m_nFocusJoin = keys->m_nFocusJoin;
    record->m_nReferenceValue = reference->m_nNavigationOffset;
    for (const Direction& d : kDirections) {
      if (keys->m_nNavType[d.slot] != 0) continue;
      const int exitCode = GetExitCode(keys->m_strNavTarget[d.slot]);
      // Only targets that leave the subpage depend on the reference; for the others the direction
      // stays empty in the record.
      if (exitCode == 0) continue;
      // The reference's exit leads into another reference on its page:
      // the focus entering that reference's subpage takes its exits.
      const CString entry = ExitEntry(reference, GetExitIndex(exitCode));
      const int colon = entry.Find(':');
      if (entry.IsEmpty() || entry == "(None)" || colon < 0) continue;
      CSubObject* next = FindReference(page, entry.Left(colon));
      if (!next) continue;
      const std::vector<int> exits = ExitTable(next, page);
      // The join lists have an order of their own, hence ListSlotOfCode here, while the forward
      // values below use the direction's slot.
      record->m_joinLists[ListSlotOfCode(d.code)] = exits;
      record->m_nJoinCount = static_cast<int>(exits.size());
      record->SetForwardValues(d.slot, next->GetMainJoin(), next->m_nNavigationOffset);
      // The keys are null on purpose: the object is shared by all references to the subpage, so
      // this forwarding may go only into the record.
      BuildForwarding(entry, ForwardTable{nullptr, record.get(), d.code}, colon, page);
    }
    // Ownership passes from the unique_ptr to the document's list, which keeps the record until it
    // is handed to the conversion.
    m_doc.EnsureOffsetObjectList().AddTail(record.release());
  }
}

// Expects the two lists from ResolveNavigationTargets. Two pages sharing a join are reported
// twice, once from each side.
void NavigationFocus::CheckDuplicatePageJoins(const CStringArray& names, const std::vector<int>& joins) {
  int i = 0;
  for (CPrjItem* page : PreparedPages()) {
    if (page->IsSubpage() || page->GetPageJoin() == 0) continue;
    for (int j = 0; j < static_cast<int>(joins.size()); ++j) {
      if (j == i || joins[static_cast<size_t>(j)] != page->GetPageJoin()) continue;
      CString text;
      text.Format("Page %s and page %s have the same join %i assigned. This will cause problems with page flip",
                  page->GetPageName().GetString(), names[j].GetString(), page->GetPageJoin());
      Warn(text);
    }
    // The index has to advance for exactly the pages that went into the lists; otherwise a page
    // would be compared with its own join.
    ++i;
  }
}

}  // namespace qv::document

// The list is created with the first record, so a project without repeated references has none.
COffsetObjectList& CPrjDoc::EnsureOffsetObjectList() {
  if (!m_offsetObjects) m_offsetObjects = std::make_unique<COffsetObjectList>();
  return *m_offsetObjects;
}

void CPrjDoc::FreeOffsetObjectList() { m_offsetObjects.reset(); }

// A temporary NavigationFocus is enough, because the records are built from numbers and offsets
// already stored on the objects and references, not from the state of the running one.
void CPrjItem::AddOffsetRecord(CPrjItem* subpage, CSubObject* reference, CPrjItem* page) {
  if (CPrjDoc* document = GetDocument())
    qv::document::NavigationFocus(*document).AddOffsetRecords(subpage, reference, page);
}
