// The dynamic-graphics service: registry, shared resources, drawing
// lookups, the download thread and the auto-refresh window and timer.
#include "velkordata/dgxsrv.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <set>

#include "qvcore/nocase.h"
#include "qvcore/pendingfiles.h"
#include "qvcore/paths.h"
#include "qvui/masterthread.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "velkordata/prjxdata.h"
#include "velkordata/resxdata.h"
#include "velkordata/urldownload.h"
#include "velkordata/xdata.h"

namespace {

// These numbers serve two receivers: the download thread, through PostThreadMessage and Handle,
// and the "DGARWindow" window, through WindowProc. kLoadDefault, kLoadSerial and kAutoRefresh also
// serve as the request kind stored in the queue and in each load result. Handle tests the range
// from kEnableReports to kKeepAlive, so the order of the values matters.
enum : UINT {
  kEnableReports = 1029,
  kLoadQueued = 1030,
  kLoadDefault = 1031,
  kLoadSerial = 1032,
  kAutoRefresh = 1033,
  kShowAgain = 1034,
  kReload = 1035,
  kReportAnalog = 1036,
  kReportText = 1037,
  kKeepAlive = 1038,
  kEndThread = 1039,
  kRepaint = 1040,
  // Passed to UpdateLoadFileStatus it means "store the status but post nothing";
  // ReportFileLoadError later skips objects that carry it.
  kQuietStatus = 1041,
  kReportTextOne = 1042,
  kReportAnalogOne = 1043,
  kReportBoth = 1044,
  kThreadStarted = 1046,
  kLoaded = 1047,  // our own: load results wait for the UI thread
};

// CDGXSrv::GetGraphicRes returns null for this name while the object's own picture is not there
// yet, so the placeholder itself is not handed out in that case.
constexpr const char* kPlaceholder = "~Norvane Dynamic Graphic.jpg";

// Window and timer callbacks get no instance pointer; they find their service through this entry,
// which is null before construction and after destruction.
CMasterThreadMap<CDGXARSrv*>& ARServers() {
  static CMasterThreadMap<CDGXARSrv*> map;
  return map;
}

bool IsUrl(const std::string& path) {
  return qv::StartsWithNoCase(path, "http://") || qv::StartsWithNoCase(path, "https://");
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Two nulls count as equal, a null and a text do not; the comparison of two texts ignores case.
bool SamePath(const char* a, const char* b) {
  if (!a || !b) return !a && !b;
  return qv::EqualNoCase(a, b);
}

// Null both for a null resource and for one of another kind, so callers test the result once.
CResGraphicXDataPC* PC(CResGraphicXData* r) { return dynamic_cast<CResGraphicXDataPC*>(r); }

}  // namespace

// ---- CNodeList ------------------------------------------------------------------------------

CNodeList::~CNodeList() { DeleteAllElements(); }

// The list takes the node's links as its own: they are overwritten here, so a node must not be in
// another list at the same time.
void CNodeList::AddHead(CNode* node) {
  node->m_pPrev = nullptr;
  node->m_pNext = m_pHead;
  if (m_pHead)
    m_pHead->m_pPrev = node;
  else
    m_pTail = node;
  m_pHead = node;
  ++m_count;
}

void CNodeList::AddTail(CNode* node) {
  node->m_pNext = nullptr;
  node->m_pPrev = m_pTail;
  if (m_pTail)
    m_pTail->m_pNext = node;
  else
    m_pHead = node;
  m_pTail = node;
  ++m_count;
}

void CNodeList::InsertBefore(CNode* node, CNode* position) {
  // Without a position the node becomes the sole element, whatever head and tail were, so a null
  // position is meant for an empty list.
  if (!position) {
    m_pHead = m_pTail = node;
    node->m_pNext = node->m_pPrev = nullptr;
    m_count = 1;
    return;
  }
  node->m_pNext = position;
  node->m_pPrev = position->m_pPrev;
  if (position->m_pPrev)
    position->m_pPrev->m_pNext = node;
  else
    m_pHead = node;
  position->m_pPrev = node;
  ++m_count;
}

void CNodeList::InsertAfter(CNode* node, CNode* position) {
  // The same rule for a null position as in InsertBefore.
  if (!position) {
    InsertBefore(node, nullptr);
    return;
  }
  node->m_pPrev = position;
  node->m_pNext = position->m_pNext;
  if (position->m_pNext)
    position->m_pNext->m_pPrev = node;
  else
    m_pTail = node;
  position->m_pNext = node;
  ++m_count;
}

// Unlinks without deleting; the caller owns the node afterwards. The node must belong to this
// list, since the count and the ends are adjusted without a check.
void CNodeList::RemoveElement(CNode* node) {
  if (!node) return;
  if (node->m_pPrev)
    node->m_pPrev->m_pNext = node->m_pNext;
  else
    m_pHead = node->m_pNext;
  if (node->m_pNext)
    node->m_pNext->m_pPrev = node->m_pPrev;
  else
    m_pTail = node->m_pPrev;
  // A walk with GetNextElement goes on at the successor. This has to happen before the node's
  // links are cleared on the next line.
  if (m_pCursor == node) m_pCursor = node->m_pNext;
  node->m_pNext = node->m_pPrev = nullptr;
  if (--m_count <= 0) {
    m_count = 0;
    m_pHead = m_pTail = m_pCursor = nullptr;
  }
}

// Frees the nodes, so the list owns what is still in it when it is destroyed.
void CNodeList::DeleteAllElements() {
  for (CNode* n = m_pHead; n;) {
    // Read before the delete, because the link lies inside the node.
    CNode* next = n->m_pNext;
    delete n;
    n = next;
  }
  RemoveAllElements();
}

// Forgets the nodes without freeing them; they keep their old links.
void CNodeList::RemoveAllElements() {
  m_pHead = m_pTail = m_pCursor = nullptr;
  m_count = 0;
}

CNode* CNodeList::GetAt(int index) const { return index >= 0 ? FindElement(m_pHead, index) : nullptr; }

// Zero steps gives the start itself. In a list A, B, C, two steps from A pass B with one step left
// and stop at C with none; running off the end gives null.
CNode* CNodeList::FindElement(CNode* from, int steps) const {
  for (CNode* n = from; n; n = n->m_pNext, --steps)
    if (steps == 0) return n;
  return nullptr;
}

// Returns the head and leaves the cursor one element ahead, so the next GetNextElement gives the
// second element. There is one cursor per list: a nested walk with this pair would move the outer
// one.
CNode* CNodeList::GetFirstElement() {
  m_pCursor = m_pHead ? m_pHead->m_pNext : nullptr;
  return m_pHead;
}

CNode* CNodeList::GetNextElement() {
  CNode* n = m_pCursor;
  if (n) m_pCursor = n->m_pNext;
  return n;
}

// ---- CDGXObj ------------------------------------------------------------------------------

void CDGXObj::SetDGRes(CResGraphicXData* res) {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  // Sets the link alone; the resource's reference count is the business of the callers, which call
  // IncrDGRefCount and DecrDGRefCount themselves.
  m_pRes = res;
  // Null detaches the object and leaves the resource it had untouched.
  if (!res) return;
  res->SetDGResFlag(1);
  // Zero means no join, and so it does not overwrite a join that the resource already has.
  if (m_serialJoin) res->SetDGSerialJoin(m_serialJoin);
  if (m_pState) res->SetDGRefreshRate(m_pState->GetDGRefreshRate());
}

// The temp path is what the next load will fetch, as opposed to m_path, which is what is on show.
// It is cut to kPathSize - 1 characters so that it fits a terminated buffer of kPathSize; null
// stores an empty path.
void CDGXObj::SetDGPathTemp(const char* path) {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  m_pathTemp.assign(path ? path : "", path ? std::min<std::size_t>(std::strlen(path), kPathSize - 1) : 0);
}

// Returns a copy made under the lock, since the download thread reads the path while the UI thread
// may set it.
std::string CDGXObj::GetDGPathTemp() const {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  return m_pathTemp;
}

// The path on show. CDGXObjList::GetDGRes compares it with the path in the resource and gives the
// resource out when the two agree, so both have to be updated together.
void CDGXObj::SetDGPath(const char* path) {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  m_path.assign(path ? path : "", path ? std::min<std::size_t>(std::strlen(path), kPathSize - 1) : 0);
}

std::string CDGXObj::GetDGPath() const {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  return m_path;
}

// Stores the status and posts a report when it changes to a value from 0 to 2. Going from 0 to 1
// with kReportBoth posts one message with 1 in lParam; a second failure, 1 to 1, posts nothing.
// Both the UI thread and the download thread call it, hence a posted message instead of a direct
// call.
void CDGXObj::UpdateLoadFileStatus(int status, UINT reportMessage) {
  // Recorded even when nothing is posted, because ReportFileLoadError decides by it later.
  m_reportMessage = reportMessage;
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  const bool changed = status != m_status && status >= 0 && status <= 2;
  if (data && data->IsErrReportInited() && reportMessage != kQuietStatus && changed)
    qvui::PostMessage(m_pSrv->GetDGARHWnd(), reportMessage, reinterpret_cast<WPARAM>(this), status);
  m_status = status;
}

// ---- CDGXObjList ----------------------------------------------------------------------------

CDGXObj* CDGXObjList::RegisterDG(CPageXData* page, CSubpageXData* ref, CObjXData* obj, CObjGraphicStateXData* state) {
  if (!state) return nullptr;
  const char* path = state->GetDGDefFilePath();
  // Without a serial join the path is all there is to load, so it needs at least five characters,
  // as in "a.png". With a join the path may be missing: it arrives later as text.
  if (!state->GetDGSerialJoin() && (!path || std::strlen(path) < 5)) return nullptr;
  if (obj) {
    const DWORD id = obj->GetClassId();
    // Objects of other classes are not registered.
    if (id != 20 && id != 19) return nullptr;
    // An object on a subpage is registered through the references that show it (RegisterDGSpRef),
    // not for the subpage itself. Popups and ordinary pages need no reference.
    if (!ref && !(page && (page->IsPopupWnd() || !page->IsSubpage()))) return nullptr;
  } else if (!page) {
    return nullptr;
  }
  auto* o = new CDGXObj;
  o->m_pPage = page;
  o->m_pSpRef = ref;
  o->m_pObj = obj;
  o->m_pState = state;
  o->m_pSrv = m_pSrv;
  o->m_pList = this;
  // SetDGPathTemp takes the path lock through m_pSrv, so the service must have been set before.
  if (path && *path) o->SetDGPathTemp(path);
  o->m_serialJoin = state->GetDGSerialJoin();
  // The reference shifts the joins of what it shows: join 12 with offset 100 becomes 112. A join
  // of 0 means none and stays 0, offset or not.
  if (ref && o->m_serialJoin) o->m_serialJoin += ref->GetJoinOffsetSerial();
  o->m_analogJoin = state->GetDGAnalogJoin();
  if (ref && o->m_analogJoin) o->m_analogJoin += ref->GetJoinOffsetAnalog();
  // From here on the object belongs to the list; callers get a plain pointer to it.
  InsertOrdered(o);
  return o;
}

// Keeps the list sorted: objects without a serial join first, then by ascending join. ForSameJoin
// and GetSerialJoins rely on equal joins standing next to each other. Adding another 5 to 0, 5, 9
// gives 0, 5, 5, 9.
void CDGXObjList::InsertOrdered(CDGXObj* obj) {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->ObjListLock());
  if (!m_pHead) {
    AddHead(obj);
    if (obj->m_serialJoin) ++m_joinedCount;
    // The first object also sets the bound that the shortcut for larger joins below compares with.
    m_joinBound = std::max(m_joinBound, obj->m_serialJoin);
    return;
  }
  if (!obj->m_serialJoin) {
    AddHead(obj);
    return;
  }
  ++m_joinedCount;
  // In order of serial join after the objects without one. No object in
  // the list has a larger join than any given before: one at least as
  // large goes last without a walk (the service registers its objects
  // mostly in that order).
  if (obj->m_serialJoin >= m_joinBound) {
    m_joinBound = obj->m_serialJoin;
    AddTail(obj);
    return;
  }
  CNode* position = nullptr;
  // The comparison is strict, so an object goes behind those with the same join and equal joins
  // keep their order of arrival.
  for (CNode* n = m_pHead; n; n = n->m_pNext)
    if (static_cast<CDGXObj*>(n)->m_serialJoin > obj->m_serialJoin) {
      position = n;
      break;
    }
  if (position)
    InsertBefore(obj, position);
  else
    AddTail(obj);
}

// Registers the graphics of the subpage that a reference names, once for this reference, with its
// join offsets. The objects are listed under the page that holds the reference, which is what
// IsDGVisible compares with the current page.
void CDGXObjList::RegisterDGSpRef(CPageXData* page, CObjXData* refObj, std::vector<CDGXObj*>* made) {
  auto* ref = dynamic_cast<CSubpageXData*>(refObj);
  if (!page || !ref || !ref->GetPageRefName()) return;
  // The last page of the name; only that one is built for it.
  CPageXData* target = nullptr;
  // The loop runs on after a match, so among pages of equal name the last one wins.
  for (CPageXData* p : m_pPrjXData->PageIndex())
    if (p->GetPageName() && qv::EqualNoCase(p->GetPageName(), ref->GetPageRefName())) target = p;
  // BuildPage may do the actual building here, so registering one page can turn further pages into
  // built ones.
  if (!target || !m_pPrjXData->BuildPage(target)) return;
  auto reg = [&](CObjXData* o, CObjGraphicStateXData* g) {
    CDGXObj* obj = RegisterDG(page, ref, o, g);
    if (obj && made) made->push_back(obj);
  };
  for (CObjXData* o : target->Objects()) {
    // This walk uses the object's own state cursor, so nothing called from the body may start
    // GetFirstInactiveState on the same object.
    for (CObjStateXData* s = o->GetFirstInactiveState(); s; s = o->GetNextInactiveState())
      if (s->GetGraphicState()) reg(o, s->GetGraphicState());
    for (CObjStateXData* s = o->GetFirstActiveState(); s; s = o->GetNextActiveState())
      if (s->GetGraphicState()) reg(o, s->GetGraphicState());
  }
  // The page's own graphic has no object; null stands for it and IsDGVisible takes its state as
  // shown.
  if (target->GetGraphicState()) reg(nullptr, target->GetGraphicState());
}

// Looks for another object whose resource this one can share and attaches it. Definition path,
// serial join, refresh rate and image rectangle must all agree: the picture is decoded for a
// rectangle, and a different join or rate would load at other times. False means the caller has to
// create a resource.
bool CDGXObjList::IsDGResCreated(CDGXObj* obj) {
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (o == obj || !o->m_pRes) continue;
    if (!SamePath(o->m_pState->GetDGDefFilePath(), obj->m_pState->GetDGDefFilePath())) continue;
    if (o->m_serialJoin != obj->m_serialJoin) continue;
    if (o->m_pState->GetDGRefreshRate() != obj->m_pState->GetDGRefreshRate()) continue;
    if (!SameRect(o->m_pState->GetImagePosition(), obj->m_pState->GetImagePosition())) continue;
    obj->SetDGRes(o->m_pRes);
    // SetDGRes does not count, so the new user is entered here; UpdateGraphicRes reads the count
    // to see whether a resource is shared.
    o->m_pRes->IncrDGRefCount(obj->m_pState);
    return true;
  }
  return false;
}

void CDGXObjList::CreateDGRes(CDGXObj* obj) {
  CResGraphicXData* res = nullptr;
  m_pPrjXData->CreateResGraphicXData(res);
  // On failure the object stays without a resource, and GetDGRes answers 2 for it.
  if (!res) return;
  if (CResGraphicXDataPC* pc = PC(res)) pc->CreateXImage();
  const char* name = obj->m_pState->GetGraphicName();
  res->SetDGPath(name ? name : "");
  res->SetMaintainAspectRatio(obj->m_pState->MaintainingAspectRatio());
  res->SetObjectClassID(obj->m_pObj ? obj->m_pObj->GetClassId() : 0);
  res->IncrDGRefCount(obj->m_pState);
  obj->SetDGRes(res);
  // Marks the object that made the resource. The default picture is queued for it alone, so
  // objects sharing the resource cause one load between them.
  obj->m_prime = true;
  m_pPrjXData->AddGraphicRes(res);
  obj->m_pState->SetGraphicRes(nullptr, 0);
}

// An empty vector stands for "all objects" in the overload below.
void CDGXObjList::InitDGRes() { InitDGRes({}); }

// Gives each object concerned a resource, enters those with a refresh rate in the auto-refresh
// chain and queues the default loads. A caller with nothing to add must not pass its empty vector,
// as that would enter the whole list in the chain again.
void CDGXObjList::InitDGRes(const std::vector<CDGXObj*>& added) {
  const bool all = added.empty();
  std::set<const CDGXObj*> fresh(added.begin(), added.end());
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (!all && fresh.count(o) == 0) continue;
    if (!IsDGResCreated(o)) CreateDGRes(o);
    const int rate = static_cast<int>(o->m_pState->GetDGRefreshRate());
    // Rates 30, 10 and 0 put two objects in the chain and make m_minRate 10. A minimum above zero
    // is what makes StartARSrv choose the short timer period.
    if (rate > 0) {
      if (m_pARTail)
        m_pARTail->m_pARNext = o;
      else
        m_pARHead = o;
      m_pARTail = o;
      ++m_arCount;
      if (m_minRate == 0 || rate < m_minRate) m_minRate = rate;
    }
    o->m_pState->SetGraphicRes(nullptr, 0);
  }
  if (all) {
    LoadDefDG();
    return;
  }
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  if (!data) return;
  // A second walk, so that all new objects have their resources before the first load is queued;
  // the queue merges requests by resource.
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    // An empty temp path is normal for an object with a serial join whose text has not come yet.
    if (fresh.count(o) && o->m_prime && o->m_pRes && !o->GetDGPathTemp().empty())
      data->PushDGObjToQueue(o, kLoadDefault);
  }
}

void CDGXObjList::LoadDefDG() {
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  if (!data) return;
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (o->m_prime && o->m_pRes && !o->GetDGPathTemp().empty()) data->PushDGObjToQueue(o, kLoadDefault);
  }
}

// Finds the resource for drawing a state. 0: res is set. 1: the state is not registered, or its
// picture is not on show yet. 2: the list is empty or the object has no resource.
// CDGXSrv::GetGraphicRes chooses its fallback by this number.
int CDGXObjList::GetDGRes(CObjGraphicStateXData* state, CResGraphicXData*& res) {
  res = nullptr;
  if (!m_pHead) return 2;
  CDGXObj* found = nullptr;
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (o->m_pState != state) continue;
    // One state has an object for each reference that shows its subpage; the reference being drawn
    // picks the right one.
    if (m_pDrawSpRef && o->m_pSpRef != m_pDrawSpRef) continue;
    found = o;
    break;
  }
  // No object for that reference: any object of the state will do.
  if (!found && m_pDrawSpRef)
    for (CNode* n = m_pHead; n && !found; n = n->m_pNext)
      if (static_cast<CDGXObj*>(n)->m_pState == state) found = static_cast<CDGXObj*>(n);
  if (!found) return 1;
  // Held over the comparison, so that the object's path and resource cannot change between the
  // tests.
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->PathLock());
  if (!found->m_pRes) return 2;
  char resPath[CDGXObj::kPathSize] = {0};
  const BOOL has = found->m_pRes->GetDGPath(resPath, sizeof resPath);
  // A resource still showing another path is not given out. Before the first load m_path is empty
  // and the answer is 1.
  if (has && !found->m_path.empty() && qv::EqualNoCase(found->m_path.c_str(), resPath)) {
    res = found->m_pRes;
    return 0;
  }
  return 1;
}

// Writes two numbers for each distinct join: the join and its first object. Joins 0, 5, 5, 9 give
// two pairs, for 5 and 9. The count of joined objects is an upper bound for the pairs, so an array
// of twice that length is enough.
void CDGXObjList::GetSerialJoins(unsigned long long* out, int& count) {
  count = 0;
  DWORD last = 0;
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    // Comparing with the previous join alone is enough because the list is sorted by join.
    if (!o->m_serialJoin || o->m_serialJoin == last) continue;
    last = o->m_serialJoin;
    out[2 * count] = o->m_serialJoin;
    // The object's address comes back as the context of CDGXSrv::OnXSerial.
    out[2 * count + 1] = reinterpret_cast<std::uintptr_t>(o);
    ++count;
  }
}

// Gives the first of the objects with this join. Zero would match the first object without a join.
CDGXObj* CDGXObjList::GetDGObj(DWORD serialJoin) {
  for (CNode* n = m_pHead; n; n = n->m_pNext)
    if (static_cast<CDGXObj*>(n)->m_serialJoin == serialJoin) return static_cast<CDGXObj*>(n);
  return nullptr;
}

// New text on a serial join is a new path. The text is taken by length and needs no terminator; a
// null text or a length of zero or less gives an empty path, which OnLoad treats as "no picture".
// The other objects of the join follow in OnDynImageLoaded.
void CDGXObjList::OnXSerial(CDGXObj* obj, const char* text, int length) {
  std::string path(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0);
  if (path.size() > CDGXObj::kPathSize - 1) path.resize(CDGXObj::kPathSize - 1);
  obj->SetDGPathTemp(path.c_str());
  if (CDGXDataSrv* data = m_pSrv->GetDGDataSrv()) data->PushDGObjToQueue(obj, kLoadSerial);
}

// Stops at 1000 objects, the same limit as for the reference pairs below.
std::vector<CDGXObj*> CDGXObjList::Collect(CObjGraphicStateXData* state) {
  std::vector<CDGXObj*> out;
  for (CNode* n = m_pHead; n && out.size() < 1000; n = n->m_pNext)
    if (static_cast<CDGXObj*>(n)->m_pState == state) out.push_back(static_cast<CDGXObj*>(n));
  return out;
}

// Shows an existing resource in a state. An unregistered state is registered for all its
// references first; a resource shared with others is replaced by a fresh one, so that the change
// stays with this state's objects.
void CDGXObjList::UpdateGraphicRes(CObjGraphicStateXData* state, CResGraphicXData* res) {
  if (!state || !res) return;
  std::vector<CDGXObj*> objs = Collect(state);
  if (objs.empty()) {
    CObjXData* owner = state->GetObjStateXData() ? state->GetObjStateXData()->GetObjXData() : nullptr;
    if (!owner) return;
    // Each pair is a page and a reference, two numbers, so 2000 entries hold the 1000 pairs
    // announced in count.
    std::uintptr_t pairs[2000];
    int count = 1000;
    m_pPrjXData->GetReferenceInfo(owner, pairs, count);
    // Must come before RegisterDG, which reads this path and turns away a state without a usable
    // path or join.
    state->SetDGDefFilePath(res->GetGraphicName());
    for (int i = 0; i < count; ++i) {
      auto* page = reinterpret_cast<CPageXData*>(pairs[2 * i]);
      auto* ref = reinterpret_cast<CSubpageXData*>(pairs[2 * i + 1]);
      if (CDGXObj* o = RegisterDG(page, ref, owner, state)) objs.push_back(o);
    }
    if (objs.empty()) return;
    CreateDGRes(objs[0]);
  } else {
    if (objs[0]->m_pRes == res) return;
    // With a count of 3, two users keep the old resource and this state goes on with a new one.
    if (objs[0]->m_pRes && objs[0]->m_pRes->GetDGRefCount() > 1) {
      objs[0]->m_pRes->DecrDGRefCount();
      CreateDGRes(objs[0]);
    } else if (!objs[0]->m_pRes) {
      CreateDGRes(objs[0]);
    }
  }
  CResGraphicXData* own = objs[0]->m_pRes;
  if (!own) return;
  {
    // The download thread decodes into resources under the same lock.
    std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
    own->UpdateDGRes(res, state->GetImagePosition(), 0);
  }
  char path[CDGXObj::kPathSize] = {0};
  own->GetDGPath(path, sizeof path);
  for (CDGXObj* o : objs) {
    if (o != objs[0]) o->SetDGRes(own);
    // The object's path is set to the one in the resource, as GetDGRes requires; otherwise the
    // picture would not be drawn.
    o->SetDGPath(path);
    qvui::PostMessage(m_pSrv->GetDGARHWnd(), kRepaint, reinterpret_cast<WPARAM>(o), 0);
  }
}

// The same for a path: the picture still has to be loaded, so this ends in a queued request
// instead of a repaint.
void CDGXObjList::UpdateGraphicRes(CObjGraphicStateXData* state, const char* path) {
  if (!state || !path || !*path) return;
  std::vector<CDGXObj*> objs = Collect(state);
  if (objs.empty()) {
    CObjXData* owner = state->GetObjStateXData() ? state->GetObjStateXData()->GetObjXData() : nullptr;
    if (!owner) return;
    std::uintptr_t pairs[2000];
    int count = 1000;
    m_pPrjXData->GetReferenceInfo(owner, pairs, count);
    // As above, the path has to be in the state before RegisterDG looks at it.
    state->SetDGDefFilePath(path);
    for (int i = 0; i < count; ++i) {
      auto* page = reinterpret_cast<CPageXData*>(pairs[2 * i]);
      auto* ref = reinterpret_cast<CSubpageXData*>(pairs[2 * i + 1]);
      if (CDGXObj* o = RegisterDG(page, ref, owner, state)) objs.push_back(o);
    }
    if (objs.empty()) return;
    CreateDGRes(objs[0]);
    for (CDGXObj* o : objs)
      if (o != objs[0]) o->SetDGRes(objs[0]->m_pRes);
  } else {
    // Already on show, so no load. This comparison minds the case, unlike the one in GetDGRes.
    if (objs[0]->GetDGPath() == path) return;
    if (objs[0]->m_pRes && objs[0]->m_pRes->GetDGRefCount() > 1) {
      CResGraphicXData* old = objs[0]->m_pRes;
      old->DecrDGRefCount();
      CreateDGRes(objs[0]);
      // The new resource starts with the old picture, which stays on show until the load is done.
      std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
      objs[0]->m_pRes->UpdateDGRes(old, state->GetImagePosition(), 0);
    }
    for (CDGXObj* o : objs)
      if (o != objs[0]) o->SetDGRes(objs[0]->m_pRes);
  }
  // One load is enough: the other objects share the resource, and OnDefImageLoaded passes the path
  // on to them.
  objs[0]->SetDGPathTemp(path);
  if (CDGXDataSrv* data = m_pSrv->GetDGDataSrv()) data->PushDGObjToQueue(objs[0], kLoadDefault);
}

// Tells whether the object is on screen now, and on success where: the rectangle in the
// coordinates of the given window. Both results are optional and stay untouched when the answer is
// false.
bool CDGXObjList::IsDGVisible(CDGXObj* obj, RECT* rect, qvui::HWND* window) {
  // An object shows one state at a time; the graphic counts when it belongs to the state on
  // display. A page's own graphic has no states to choose from.
  auto showsState = [&]() {
    if (!obj->m_pObj) return true;
    CObjStateXData* shown = obj->m_pObj->GetCurDisplayState();
    return shown && shown->GetGraphicState() == obj->m_pState;
  };
  const RECT image = obj->m_pState->GetImagePosition();
  // A visible popup has a window of its own and does not depend on the current page.
  if (obj->m_pPage && obj->m_pPage->IsPopupWnd() && obj->m_pPage->IsVisible()) {
    if (!showsState()) return false;
    if (rect) *rect = image;
    if (window) *window = obj->m_pPage->GetHWndPopup();
    return true;
  }
  if (obj->m_pSpRef) {
    if (obj->m_pPage != m_pCurPage || !obj->m_pSpRef->IsVisible() || !showsState()) return false;
    if (rect) {
      *rect = image;
      // The image position is relative to the subpage, so the reference's place is added: 10 to 60
      // in a reference at 100 becomes 110 to 160.
      const LONG dx = obj->m_pSpRef->GetLeft(), dy = obj->m_pSpRef->GetTop();
      rect->left += dx;
      rect->right += dx;
      rect->top += dy;
      rect->bottom += dy;
    }
  } else {
    if (obj->m_pPage != m_pCurPage || !showsState()) return false;
    if (rect) *rect = image;
  }
  // Everything except popups is drawn in the panel window.
  if (window) *window = m_pPrjXData->GetHWndPanel();
  return true;
}

void CDGXObjList::OnRefreshDG(CDGXObj* obj) {
  RECT r{0, 0, 0, 0};
  qvui::HWND window = nullptr;
  // An object that is not visible needs no repaint; its new picture is found when its page is next
  // drawn.
  if (IsDGVisible(obj, &r, &window)) m_pPrjXData->Invalidate(window, r);
}

// The object shows the path: its resource takes the decoded picture (on the
// UI thread, where drawing reads it).
void CDGXObjList::ShowPath(CDGXObj* obj, const std::string& path) {
  if (obj->m_pRes) {
    // Keeps the download thread from decoding into the resource while the pictures are swapped.
    std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
    obj->m_pRes->ReplaceImageWithTemp();
    obj->m_pRes->SetDGPath(path.c_str());
  }
  // The resource and the object now hold the same path, which is what lets GetDGRes give the
  // resource out.
  obj->SetDGPath(path.c_str());
  OnRefreshDG(obj);
}

// Calls f for the other objects with the same serial join, not for obj itself. It walks outwards
// from obj in both directions and stops at the first different join, which works because
// InsertOrdered keeps equal joins together. Join 0 forms no group.
template <class F>
void CDGXObjList::ForSameJoin(CDGXObj* obj, F f) {
  if (!obj->m_serialJoin) return;
  for (CNode* n = obj->m_pPrev; n && static_cast<CDGXObj*>(n)->m_serialJoin == obj->m_serialJoin; n = n->m_pPrev)
    f(static_cast<CDGXObj*>(n));
  for (CNode* n = obj->m_pNext; n && static_cast<CDGXObj*>(n)->m_serialJoin == obj->m_serialJoin; n = n->m_pNext)
    f(static_cast<CDGXObj*>(n));
}

void CDGXObjList::OnDefImageLoaded(CDGXObj* obj, const std::string& path) {
  ShowPath(obj, path);
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->ObjListLock());
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    // The others with this resource already have the picture; they lack the path and the repaint.
    if (o == obj || o->m_pRes != obj->m_pRes) continue;
    // An object on a subpage without a reference has no place on screen.
    if (o->m_pPage && o->m_pPage->IsSubpage() && !o->m_pPage->IsPopupWnd() && !o->m_pSpRef) continue;
    o->SetDGPath(path.c_str());
    OnRefreshDG(o);
  }
}

// A path from a serial join applies to every object of that join, though just one of them was
// loaded. Objects with a resource of their own are updated from the loaded one, in their own
// rectangle.
void CDGXObjList::OnDynImageLoaded(CDGXObj* obj, const std::string& path) {
  ShowPath(obj, path);
  if (obj->m_pRes) {
    obj->m_pRes->SetMaintainAspectRatio(obj->m_pState->MaintainingAspectRatio());
    obj->m_pRes->SetObjectClassID(obj->m_pObj ? obj->m_pObj->GetClassId() : 0);
  }
  ForSameJoin(obj, [&](CDGXObj* o) {
    if (o->m_pRes && o->m_pRes != obj->m_pRes) {
      std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
      o->m_pRes->UpdateDGRes(obj->m_pRes, o->m_pState->GetImagePosition(), 0);
      o->m_pRes->SetDGPath(path.c_str());
    }
    o->SetDGPath(path.c_str());
    // Later refreshes load the temp path, so it must follow the new picture too.
    o->SetDGPathTemp(path.c_str());
    // The loading thread has already reported for obj. A neighbour reports for itself only when it
    // has a different analog join; otherwise the same join would be signalled twice.
    o->UpdateLoadFileStatus(CDGXObj::kLoaded,
                            o->m_analogJoin && o->m_analogJoin != obj->m_analogJoin ? kReportAnalogOne : kQuietStatus);
    OnRefreshDG(o);
  });
  // The temporary image goes last, after all neighbours have been updated.
  if (obj->m_pRes) {
    std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
    obj->m_pRes->DestroyTempImage();
  }
}

// The neighbours take over the failed path and status; the picture on show is left as it is.
void CDGXObjList::OnDynImageLoadFailed(CDGXObj* obj, const std::string& path, int status) {
  ForSameJoin(obj, [&](CDGXObj* o) {
    o->SetDGPathTemp(path.c_str());
    o->UpdateLoadFileStatus(status,
                            o->m_analogJoin && o->m_analogJoin != obj->m_analogJoin ? kReportAnalogOne : kQuietStatus);
  });
}

void CDGXObjList::OnARImageLoaded(CDGXObj* obj, const std::string& path) { ShowPath(obj, path); }

void CDGXObjList::OnARImageLoadFailed(CDGXObj* obj, int status) {
  // Quiet: the neighbours note the status of a failed refresh without a further report.
  ForSameJoin(obj, [&](CDGXObj* o) { o->UpdateLoadFileStatus(status, kQuietStatus); });
}

// Called once per timer tick, which is one second when any object has a rate. With rate 10 the
// counter goes from 1 to 10 in nine ticks and the tenth queues a load and sets it back to 1.
void CDGXObjList::OnAutoRefreshDG() {
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  for (CDGXObj* o = m_pARHead; o; o = o->m_pARNext) {
    const int rate = static_cast<int>(o->m_pState->GetDGRefreshRate());
    if (rate <= 0 || o->GetDGPathTemp().size() <= 4) continue;
    if (o->m_countdown != rate) {
      ++o->m_countdown;
    } else if (IsDGVisible(o)) {
      if (data) data->PushDGObjToQueue(o, kAutoRefresh);
      o->m_countdown = 1;
    }
  }
}

// Posts the stored statuses again, whether or not they changed: type 1 as text, type 2 as analog
// values, others as both. Without "all", objects with status 1 or 2 are the ones reported.
void CDGXObjList::ReportFileLoadError(int type, bool all) {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->ObjListLock());
  const UINT message = type == 1 ? kReportTextOne : type == 2 ? kReportAnalogOne : kReportBoth;
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (o->m_reportMessage == kQuietStatus) continue;
    if (!all && o->m_status != 1 && o->m_status != 2) continue;
    qvui::PostMessage(m_pSrv->GetDGARHWnd(), message, reinterpret_cast<WPARAM>(o), o->m_status);
  }
}

// Tries the failed objects again. Those whose path came from a serial join are queued as
// kLoadSerial, so that the result reaches the whole join group.
void CDGXObjList::ReloadDGFile() {
  std::lock_guard<std::recursive_mutex> lock(m_pSrv->ObjListLock());
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  if (!data) return;
  for (CNode* n = m_pHead; n; n = n->m_pNext) {
    auto* o = static_cast<CDGXObj*>(n);
    if (o->m_status == 1 || o->m_status == 2) data->PushDGObjToQueue(o, o->m_dynamicPath ? kLoadSerial : kLoadDefault);
  }
}

// ---- CDGXDataSrv ------------------------------------------------------------------------------

CDGXDataSrv::CDGXDataSrv(CPrjXData* project, CDGXSrv* service)
    : m_pPrjXData(project), m_pSrv(service), m_http(std::make_unique<CUrlDownload>()) {
  // The queue and the downloader must be ready before the thread starts, hence the thread comes
  // last.
  m_queue.reserve(64);
  CreateDGDThread();
}

// Joins the thread while the queue, the locks and the downloader still exist.
CDGXDataSrv::~CDGXDataSrv() { TerminateDGDThread(); }

// Expects the extension with its dot; the case does not matter.
bool CDGXDataSrv::IsValidExt(const char* extension) {
  if (!extension) return false;
  for (const char* e : {".bmp", ".jpg", ".png", ".gif"})
    if (qv::EqualNoCase(extension, e)) return true;
  return false;
}

bool CDGXDataSrv::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  // The id is zero while no thread runs; the message is then dropped and the answer is false.
  const DWORD id = m_threadId;
  return id && qvui::PostThreadMessage(id, message, wParam, lParam);
}

std::size_t CDGXDataSrv::QueuedRequests() {
  std::lock_guard<std::mutex> lock(m_queueLock);
  return m_queue.size();
}

// Queues a load and wakes the thread. There is at most one entry for each resource: while a
// default load waits, a serial request takes its entry over with its own object, whereas a default
// or refresh request leaves the waiting entry as it is. False means the queue was full and nothing
// was done.
bool CDGXDataSrv::PushDGObjToQueue(CDGXObj* obj, UINT request) {
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    if (m_queue.size() >= static_cast<std::size_t>(kMaxRequests)) return false;
    bool merged = false;
    for (Request& r : m_queue)
      if (r.res == obj->GetDGRes()) {
        if (request == kLoadSerial) {
          r.message = kLoadSerial;
          r.obj = obj;
        }
        merged = true;
        break;
      }
    if (!merged) m_queue.push_back(Request{obj, obj->GetDGRes(), request});
  }
  // Posted even after a merge. The surplus message finds the queue empty and Handle does nothing.
  Post(kLoadQueued, reinterpret_cast<WPARAM>(obj), request);
  return true;
}

bool CDGXDataSrv::PopDGObjFromQueue(CDGXObj*& obj, UINT& request) {
  std::lock_guard<std::mutex> lock(m_queueLock);
  if (m_queue.empty()) return false;
  obj = m_queue.front().obj;
  request = m_queue.front().message;
  m_queue.erase(m_queue.begin());
  return true;
}

// Empties the queue and marks each waiting load as failed; called once the thread has ended. The
// entries are swapped out first so that the queue lock is not held while statuses are set.
void CDGXDataSrv::PostTerminateDGDThread() {
  std::vector<Request> failed;
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    failed.swap(m_queue);
  }
  for (Request& r : failed) r.obj->UpdateLoadFileStatus(CDGXObj::kLoadFailed, kReportBoth);
}

void CDGXDataSrv::CreateDGDThread() {
  if (m_thread.joinable()) return;
  // Both stop signals remain set after TerminateDGDThread, so a restart has to clear them or the
  // new thread would end at once.
  m_exit = false;
  m_http->ClearStop();
  // Taken here, on the creating thread, and registered for the new one, so that it belongs to the
  // same master thread.
  const DWORD master = MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId());
  std::mutex readyLock;
  std::condition_variable ready;
  bool started = false;
  m_thread = std::thread([&, master] {
    // The queue has to exist before the id is published, since Post sends to that id.
    qvui::EnsureMessageQueue();
    MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), master);
    m_threadId = qvui::GetCurrentThreadId();
    {
      // Notified under the lock: the waiter cannot return and destroy the
      // condition while the notification is still running.
      std::lock_guard<std::mutex> lock(readyLock);
      started = true;
      ready.notify_all();
    }
    ThreadProc();
  });
  std::unique_lock<std::mutex> lock(readyLock);
  // The thread uses these local variables by reference, so the function may not return earlier.
  // The wait also ensures that m_threadId is set and Post works when the caller goes on.
  ready.wait(lock, [&] { return started; });
}

// Sets the flag, stops a running download and then posts a message, because the thread may be
// asleep in GetMessage. It returns when the thread has ended; a second call does nothing.
void CDGXDataSrv::TerminateDGDThread() {
  if (!m_thread.joinable()) return;
  m_exit = true;
  m_http->RequestStop();
  Post(kEndThread);
  m_thread.join();
  // From now on Post refuses messages instead of sending them to an ended thread.
  m_threadId = 0;
}

void CDGXDataSrv::ThreadProc() {
  // Tells the window that the thread lives, which sets the missed count to 0 and so starts the
  // watch over it.
  qvui::PostMessage(m_pSrv->GetDGARHWnd(), kThreadStarted, 0, 0);
  qvui::MSG msg;
  // The flag is checked between messages, so loads still queued at the end stay in m_queue.
  while (!m_exit && qvui::GetMessage(&msg, nullptr, 0, 0)) {
    Handle(msg.message, msg.wParam, msg.lParam);
  }
}

void CDGXDataSrv::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handling any of these messages proves that the thread is not stuck, so the missed count goes
  // back to 0.
  if (message >= kEnableReports && message <= kKeepAlive)
    if (CDGXARSrv* ar = m_pSrv->GetDGARSrv()) ar->UpdateMissedKAMsgCount(2);
  CDGXObjList* list = m_pSrv->GetDGObjList();
  switch (message) {
    case kEnableReports: m_reportsEnabled = true; break;
    case kLoadQueued: {
      CDGXObj* obj = nullptr;
      UINT request = 0;
      // The object and request come from the queue, not from the message, since a merge may have
      // changed the entry after the message was posted.
      if (PopDGObjFromQueue(obj, request)) OnLoad(obj, request);
      break;
    }
    case kLoadDefault:
    case kLoadSerial:
    case kAutoRefresh: OnLoad(reinterpret_cast<CDGXObj*>(wParam), message); break;
    case kShowAgain: {
      auto* obj = reinterpret_cast<CDGXObj*>(wParam);
      // lParam holds the kind of the original request. Status and error flag are cleared and the
      // object goes back to the path its resource holds; a refresh is left alone while the status
      // is 2.
      if (lParam == kLoadDefault || (lParam == kAutoRefresh && obj->GetStatus() != 2)) {
        obj->UpdateLoadFileStatus(0, kReportBoth);
        obj->SetErrorReportedFlag(false);
        char path[CDGXObj::kPathSize] = {0};
        if (obj->GetDGRes()) obj->GetDGRes()->GetDGPath(path, sizeof path);
        obj->SetDGPath(path);
        qvui::PostMessage(m_pSrv->GetDGARHWnd(), kRepaint, wParam, 0);
      }
      break;
    }
    case kReload:
      if (list) list->ReloadDGFile();
      break;
    case kReportAnalog:
      if (list) list->ReportFileLoadError(2, true);
      break;
    case kReportText:
      if (list) list->ReportFileLoadError(1, false);
      break;
    case kEndThread: m_exit = true; break;
    default: break;
  }
}

// Runs on the download thread. It loads and passes the outcome on through PushLoaded; the lists
// and the screen are updated later on the window's side.
void CDGXDataSrv::OnLoad(CDGXObj* obj, UINT request) {
  if (!obj) return;
  std::string path;
  bool url = false;
  int status = 0;
  // An empty text on the join is a valid order to show no dynamic picture. It counts as a success
  // with an empty path and skips the loader.
  if (request == kLoadSerial && obj->GetDGPathTemp().empty()) {
    m_pSrv->PushLoaded({obj, request, std::string(), 0, true});
    return;
  }
  const bool ok = LoadDGFile(obj, path, url, status);
  m_pSrv->PushLoaded({obj, request, path, status, ok});
}

// Fetches and decodes the object's temp path and sets its status; path returns what was tried,
// even on failure. Paths of up to three characters give kNoPath without a report.
bool CDGXDataSrv::LoadDGFile(CDGXObj* obj, std::string& path, bool& url, int& status) {
  path = obj->GetDGPathTemp();
  url = false;
  if (path.size() <= 3) {
    status = CDGXObj::kNoPath;
    return false;
  }
  auto* res = PC(obj->GetDGRes());
  // Null when there is no resource or it is of another kind; the load then ends as kLoadFailed.
  CXImageIF* image = res ? res->GetXImageIF() : nullptr;
  const RECT rect = obj->GetGraphicState()->GetImagePosition();
  DWORD type = 0;
  if (IsUrl(path)) {
    url = true;
    const std::string_view ext = qv::ExtensionPart(path);
    // The extension and the format are checked before any download, so a bad address fails as an
    // invalid path at once.
    if (!IsValidExt(std::string(ext).c_str()) || !CXImageIF::GetImageFormat(path.c_str(), type)) {
      status = CDGXObj::kInvalidPath;
      obj->UpdateLoadFileStatus(status, kReportBoth);
      return false;
    }
    const BYTE* bytes = nullptr;
    DWORD length = 0;
    bool decoded = false;
    // The download runs without the resource lock, which is taken for the decoding alone; a slow
    // server therefore does not hold up others who need the lock.
    if (image && m_http->GetImage(path.c_str(), &bytes, &length)) {
      std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
      decoded = image->CreateDGXImage(type, rect, bytes, length) != 0;
    }
    status = decoded ? CDGXObj::kLoaded : CDGXObj::kLoadFailed;
    obj->UpdateLoadFileStatus(status, kReportBoth);
    return decoded;
  }
  // A file: a name inside the project's folder.
  const char* folder = m_pPrjXData->GetProjectPath();
  const std::optional<CString> file = qv::ConfinedJoin(CString(folder ? folder : ""), CString(path.c_str()));
  std::error_code ec;
  if (file) qv::AwaitFile(qv::NativePath(*file));  // a package may still be writing it
  // The overload with an error code reports a missing or unreadable file as false and does not
  // throw. An empty project folder or a name that could not be joined ends here as well.
  if (!folder || !*folder || !file || !std::filesystem::is_regular_file(qv::NativePath(*file), ec)) {
    status = CDGXObj::kInvalidPath;
    obj->UpdateLoadFileStatus(status, kReportBoth);
    return false;
  }
  bool decoded = false;
  if (image) {
    std::lock_guard<std::recursive_mutex> lock(m_pSrv->ResLock());
    decoded = image->CreateDGXImage(file->GetString(), rect) != 0;
  }
  status = decoded ? CDGXObj::kLoaded : CDGXObj::kLoadFailed;
  obj->UpdateLoadFileStatus(status, kReportBoth);
  return decoded;
}

// ---- CDGXARSrv ---------------------------------------------------------------------------------

CDGXARSrv::CDGXARSrv(CPrjXData* project, CDGXSrv* service) : m_pPrjXData(project), m_pSrv(service) {
  // Entered before the window is created, since WindowProc passes everything to the default
  // handler while the entry is null.
  ARServers() = this;
  // The window exists from the start so that the download thread's first
  // report has somewhere to go.
  qvui::RegisterClass("DGARWindow", &CDGXARSrv::WindowProc);
  m_hWnd = qvui::CreateWindow("DGARWindow", "DGAR Window", qvui::WS_POPUP, 0, 0, 0, 0, nullptr);
}

CDGXARSrv::~CDGXARSrv() {
  // Timer and window go before the entry is cleared, so a callback in between still finds its
  // service.
  if (m_timer) qvui::KillTimer(nullptr, m_timer);
  if (m_hWnd) qvui::DestroyWindow(m_hWnd);
  ARServers() = nullptr;
}

// One second per tick when some object refreshes, otherwise five, just for watching the thread. It
// is called again after each newly built page; the timer is replaced only when the period changes.
void CDGXARSrv::StartARSrv() {
  CDGXObjList* list = m_pSrv->GetDGObjList();
  const UINT period = list && list->GetMinARRate() > 0 ? 1000 : 5000;
  if (m_timer && period == m_period) return;
  if (m_timer) qvui::KillTimer(nullptr, m_timer);
  m_period = period;
  m_timer = qvui::SetTimer(nullptr, 0, period, &CDGXARSrv::TimerProc);
}

LRESULT CDGXARSrv::WindowProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CDGXARSrv* me = ARServers();
  if (!me) return qvui::DefWindowProc(hwnd, message, wParam, lParam);
  // Meaningful for the repaint and report messages alone; kLoaded and kThreadStarted carry zero
  // here.
  auto* obj = reinterpret_cast<CDGXObj*>(wParam);
  switch (message) {
    case kRepaint:
      if (CDGXObjList* list = me->m_pSrv->GetDGObjList()) list->OnRefreshDG(obj);
      return 0;
    case kReportTextOne: me->OnReportError(obj, static_cast<int>(lParam), 1); return 0;
    case kReportAnalogOne: me->OnReportError(obj, static_cast<int>(lParam), 2); return 0;
    case kReportBoth: me->OnReportError(obj, static_cast<int>(lParam), 3); return 0;
    // The results wait in the service's own list; the message merely says that there are some.
    case kLoaded: me->m_pSrv->DeliverLoaded(); return 0;
    case kThreadStarted: me->UpdateMissedKAMsgCount(2); break;
    default: break;
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

void CDGXARSrv::TimerProc(qvui::HWND, UINT, UINT_PTR, DWORD) {
  if (CDGXARSrv* me = ARServers()) me->OnTimer();
}

void CDGXARSrv::OnTimer() {
  // Neither refresh nor watching the thread begins before all connections are complete.
  if (!m_pSrv->IsAllConnectionCompleted()) return;
  CDGXObjList* list = m_pSrv->GetDGObjList();
  if (list && list->GetMinARRate() > 0) {
    list->OnAutoRefreshDG();
    CheckDataSrvThreadStatus(true);
  } else {
    CheckDataSrvThreadStatus(false);
  }
}

// Watches the download thread; scale turns ticks into seconds. Each tick raises the missed count
// and each handled message sets it to 0. At 180 seconds, 180 fast or 36 slow ticks without a sign,
// the thread is restarted. A count of -1 means that no watch is on.
void CDGXARSrv::CheckDataSrvThreadStatus(bool fast) {
  const int scale = fast ? 1 : 5;
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  const int missed = GetMissedKAMsgCount();
  if (missed >= 0 && missed * scale >= 180) {
    // Sets the count to -1, so no second restart can follow until the new thread has reported with
    // kThreadStarted.
    UpdateMissedKAMsgCount(0);
    m_reloadCountdown = 0;
    RestartDataSrvThread();
    return;
  }
  // A sign of life is asked for every five seconds: at counts 0, 5, 10 with the fast timer, at
  // every tick with the slow one.
  if (missed >= 0 && (missed * scale) % 5 == 0) {
    if (data) data->Post(kKeepAlive);
    UpdateMissedKAMsgCount(1);
  } else if (missed != -1) {
    UpdateMissedKAMsgCount(1);
  }
  // Failed loads are tried again about every three minutes.
  if (m_reloadCountdown * scale >= 180) {
    if (data) data->Post(kReload);
    m_reloadCountdown = 0;
  } else {
    ++m_reloadCountdown;
  }
}

// The order matters: end the old thread, fail what it left queued, deliver what it had finished,
// then start the new one.
void CDGXARSrv::RestartDataSrvThread() {
  if (g_pPrjXDataProc) {
    char text[] = "Restart DGDownload thread";
    g_pPrjXDataProc(2, 0, 0, text, 2);
  }
  CDGXDataSrv* data = m_pSrv->GetDGDataSrv();
  if (!data) return;
  data->TerminateDGDThread();
  data->PostTerminateDGDThread();
  qvui::MSG msg;
  // Empties the window's queue. Finished loads are delivered; other messages are removed
  // unhandled. This has to be over before the new thread starts, or its kThreadStarted could be
  // removed here and the count would stay at -1.
  while (qvui::PeekMessage(&msg, m_hWnd, 0, 0, qvui::PM_REMOVE)) {
    if (msg.message == kLoaded) m_pSrv->DeliverLoaded();
  }
  data->CreateDGDThread();
}

// Passes a load status to the engine's callback. Bit 1 of flags asks for the text, bit 2 for the
// analog join. Status 2 with flags 3 and join 7 calls it with join 7, value 1 and the "invalid
// path" text.
void CDGXARSrv::OnReportError(CDGXObj* obj, int status, int flags) {
  if (!g_pPrjXDataProc || !obj) return;
  std::string text;
  const std::string path = obj->GetDGPathTemp();
  if ((flags & 1) && !path.empty()) {
    if (status == 1)
      text = "Load DG file " + path + " failed";
    else if (status == 2)
      text = "Load DG file " + path + " failed - invalid path";
  }
  // The callback takes a writable, terminated buffer; with no text it gets an empty string.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  if ((flags & 2) && obj->GetDGAnalogJoin()) {
    // The analog values are numbered differently from the statuses: a failed load, 1, is sent as 2
    // and an invalid path, 2, as 1.
    const int value = status == 1 ? 2 : status == 2 ? 1 : 0;
    g_pPrjXDataProc(2, static_cast<int>(obj->GetDGAnalogJoin()), value, buffer.data(), 2);
  } else if (!text.empty()) {
    g_pPrjXDataProc(2, 0, 0, buffer.data(), 2);
  }
}

// 0 switches the watch off (-1), 1 counts one more tick, anything else notes a sign of life. The
// lock is needed because the timer and the download thread both come here.
void CDGXARSrv::UpdateMissedKAMsgCount(int how) {
  std::lock_guard<std::mutex> lock(m_kaLock);
  if (how == 0)
    m_missedKA = -1;
  else if (how == 1)
    ++m_missedKA;
  else
    m_missedKA = 0;
}

int CDGXARSrv::GetMissedKAMsgCount() {
  std::lock_guard<std::mutex> lock(m_kaLock);
  return m_missedKA;
}

// ---- CDGXSrv ---------------------------------------------------------------------------------------

CDGXSrv::CDGXSrv(CPrjXData* project) : m_pPrjXData(project) {}

CDGXSrv::~CDGXSrv() {
  // The thread first: nothing may post to the window or touch the list
  // once they go.
  m_pData.reset();
  m_pAR.reset();
  m_pList.reset();
}

// The window first and the thread last: the thread posts to the window as soon as it runs and uses
// the list. Parts that exist already are kept.
void CDGXSrv::OnCreate() {
  if (!m_pAR) m_pAR = std::make_unique<CDGXARSrv>(m_pPrjXData, this);
  if (!m_pList) m_pList = std::make_unique<CDGXObjList>(m_pPrjXData, this);
  if (!m_pData) m_pData = std::make_unique<CDGXDataSrv>(m_pPrjXData, this);
}

void CDGXSrv::Init() {
  // While this is set GetGraphicRes answers with the project's own resources, since the list is
  // incomplete.
  m_registering = true;
  RegisterGraphicRes();
  m_registering = false;
  if (m_pList) m_pList->InitDGRes();
  // The refresh rates are known only after InitDGRes, and the timer period depends on them.
  if (m_pAR) m_pAR->StartARSrv();
}

void CDGXSrv::RegisterPageGraphics(CPageXData* page, std::vector<CDGXObj*>* made) {
  auto keep = [&](CDGXObj* obj) {
    if (obj && made) made->push_back(obj);
  };
  for (CObjXData* o : page->Objects()) {
    // Class 10 is a reference to a subpage, whose graphics are registered as seen through it.
    if (o->GetClassId() == 10) m_pList->RegisterDGSpRef(page, o, made);
    auto reg = [&](CObjStateXData* s) {
      CObjGraphicStateXData* g = s->GetGraphicState();
      if (!g) return;
      keep(m_pList->RegisterDG(page, nullptr, o, g));
      // Each graphic state gets the project's resource of its name first; InitDGRes takes it away
      // again from the states registered as dynamic.
      g->SetGraphicRes(m_pPrjXData->GetGraphicRes(g->GetGraphicName()), 1);
    };
    for (CObjStateXData* s = o->GetFirstInactiveState(); s; s = o->GetNextInactiveState()) reg(s);
    for (CObjStateXData* s = o->GetFirstActiveState(); s; s = o->GetNextActiveState()) reg(s);
  }
  if (CObjGraphicStateXData* g = page->GetGraphicState()) {
    // A subpage's own graphic is registered through its references instead.
    if (page->IsPopupWnd() || !page->IsSubpage()) keep(m_pList->RegisterDG(page, nullptr, nullptr, g));
    g->SetGraphicRes(m_pPrjXData->GetGraphicRes(g->GetGraphicName()), 1);
  }
}

// Adds the graphics of a page built after Init and returns the new objects, which the list owns. A
// page that is not built yet gives an empty result.
std::vector<CDGXObj*> CDGXSrv::RegisterBuiltPage(CPageXData* page) {
  std::vector<CDGXObj*> made;
  if (!m_pList || !page || page->GetBuildState() != CPageXData::BuildState::kBuilt) return made;
  m_registering = true;
  RegisterPageGraphics(page, &made);
  m_registering = false;
  // An empty vector would mean "all objects" to InitDGRes, hence the test.
  if (!made.empty()) m_pList->InitDGRes(made);
  if (m_pAR) m_pAR->StartARSrv();
  return made;
}

void CDGXSrv::RegisterGraphicRes() {
  if (!m_pList) return;
  // The pages built so far; the others join when they are built.
  std::vector<CPageXData*> pages;
  for (CPageXData* p : m_pPrjXData->PageIndex())
    if (p->GetBuildState() == CPageXData::BuildState::kBuilt) pages.push_back(p);
  // Works on a collected copy because registering a reference can build further pages while this
  // loop runs.
  for (CPageXData* page : pages) RegisterPageGraphics(page, nullptr);
  const char* first = m_pPrjXData->GetFirstPageName();
  for (CPageXData* page : pages)
    if (!page->IsSubpage() && first && page->GetPageName() && qv::EqualNoCase(page->GetPageName(), first)) {
      // The first page counts as current until OnShowPage names another; without it nothing
      // outside popups would be taken as visible.
      m_pList->SetCurPage(page);
      break;
    }
}

// The resource to draw for a state: the dynamic picture when it is on show, otherwise the
// project's graphic of that name.
CResGraphicXData* CDGXSrv::GetGraphicRes(CObjGraphicStateXData* state) {
  if (!state) return nullptr;
  const char* name = state->GetGraphicName();
  if (m_registering || !m_pList) return m_pPrjXData->GetGraphicRes(name);
  CResGraphicXData* res = nullptr;
  const int outcome = m_pList->GetDGRes(state, res);
  if (outcome == 0) return res;
  if (outcome == 2) return m_pPrjXData->GetGraphicRes(name);
  // Known but not loaded yet: a state that names just the placeholder draws nothing.
  if (!name || qv::EqualNoCase(name, kPlaceholder)) return nullptr;
  return m_pPrjXData->GetGraphicRes(name);
}

void CDGXSrv::OnShowPage(CPageXData* page, int shown) {
  // Hiding a page does not clear the current page; the next one shown replaces it.
  if (shown && m_pList) m_pList->SetCurPage(page);
}

void CDGXSrv::SetDrawSpRef(CObjXData* ref) {
  // Narrows GetDGRes to the objects of this reference while its subpage is drawn.
  if (m_pList) m_pList->SetDrawSpRef(ref);
}

int CDGXSrv::GetJoinedDGObjCountSerial() { return m_pList ? m_pList->GetJoinedDGObjCount() : 0; }

void CDGXSrv::GetSerialJoins(unsigned long long* out, int& count) {
  // Set first, so the caller reads zero even when there is no list.
  count = 0;
  if (m_pList && out) m_pList->GetSerialJoins(out, count);
}

// The context must be an object address as GetSerialJoins gave it out; it is used without a check
// beyond null.
void CDGXSrv::OnXSerial(void* context, int flag, const char* text, int length) {
  if (!flag || !m_pList || m_pList->GetJoinedDGObjCount() == 0 || !context) return;
  m_pList->OnXSerial(static_cast<CDGXObj*>(context), text, length);
}

void CDGXSrv::UpdateGraphicRes(CObjGraphicStateXData* state, CResGraphicXData* res) {
  if (m_pList) m_pList->UpdateGraphicRes(state, res);
}

void CDGXSrv::UpdateGraphicRes(CObjGraphicStateXData* state, const char* path) {
  if (m_pList) m_pList->UpdateGraphicRes(state, path);
}

void CDGXSrv::OnAllConnectionCompleted() {
  m_allCompleted = true;
  if (m_pData) {
    // Reports are enabled before the failures so far are sent, and the thread handles the messages
    // in this order.
    m_pData->Post(kEnableReports);
    m_pData->Post(kReportText);
  }
}

void CDGXSrv::OnSingleConnectionCompleted() {
  if (m_pData) m_pData->Post(kReportAnalog);
}

// Ends the thread but keeps the data service, so later posts are refused instead of failing on a
// null pointer. The result is 0 when there was no service.
int CDGXSrv::DestroyDGDSrvThread() {
  if (!m_pData) return 0;
  m_pData->TerminateDGDThread();
  return 1;
}

// Called on the download thread. The result is stored before the message is posted, so the
// receiver finds it.
void CDGXSrv::PushLoaded(Loaded result) {
  {
    std::lock_guard<std::mutex> lock(m_loadedLock);
    m_loaded.push_back(std::move(result));
  }
  qvui::PostMessage(GetDGARHWnd(), kLoaded, 0, 0);
}

// Takes all waiting results at once, in order; the messages for the later ones then find nothing
// to do. The lock is released before the results are handled, so the thread can go on adding.
void CDGXSrv::DeliverLoaded() {
  std::vector<Loaded> results;
  {
    std::lock_guard<std::mutex> lock(m_loadedLock);
    results.swap(m_loaded);
  }
  if (!m_pList) return;
  for (const Loaded& r : results) {
    switch (r.request) {
      case kLoadDefault:
        // A failed default load needs nothing here, as LoadDGFile has already set and reported the
        // status.
        if (r.ok) m_pList->OnDefImageLoaded(r.obj, r.path);
        break;
      case kLoadSerial:
        // The empty text from the join: the group drops its dynamic picture and the status returns
        // to 0.
        if (r.ok && r.path.empty()) {
          m_pList->OnDynImageLoaded(r.obj, r.path);
          r.obj->UpdateLoadFileStatus(0, kReportBoth);
        } else if (r.ok) {
          m_pList->OnDynImageLoaded(r.obj, r.path);
        } else if (!r.path.empty()) {
          // Makes ReloadDGFile repeat this load as a serial one, so that a late success still
          // reaches the whole join group.
          r.obj->SetDynamicPath(true);
          m_pList->OnDynImageLoadFailed(r.obj, r.path, r.status);
        }
        break;
      case kAutoRefresh:
        if (r.ok)
          m_pList->OnARImageLoaded(r.obj, r.path);
        else
          m_pList->OnARImageLoadFailed(r.obj, r.status);
        break;
      default: break;
    }
  }
}
