/*
 * Builds a page's objects from its project data, routes mouse input to them, moves the panel from
 * one page to another and paints the result. Create and Build must run before the rest, since they
 * fill the object list and the touch list that the input and drawing methods walk. A press, drag
 * or release goes through the touch candidates from the top down, and the engine remembers which
 * object took the press. A flip sends the page joins, updates the engine's current and previous
 * page and invalidates the panel. CRenderXPage then paints the clip area: background, page
 * objects, then the references to subpages, which draw through OnRenderSpRef.
 */
#include "velkorengine/pagex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"
#include "qvui/window.h"
#include "velkorcomm/xmessages.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkorengine/controlx.h"
#include "velkorengine/kindx.h"
#include "velkorengine/popups.h"
#include "velkorengine/soundx.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

using velkorengine::WM_LBUTTONDOWN;
using velkorengine::WM_LBUTTONUP;
using velkorengine::WM_MOUSEMOVE;
using velkorengine::WM_RBUTTONDOWN;
using velkorengine::WM_RBUTTONUP;

namespace {

// A null on either side makes the names differ, even when both are null, so callers may pass a
// page name that could be missing.
bool SameName(const char* a, const char* b) { return a && b && qv::CompareNoCase(a, b) == 0; }

// The comparisons are strict, so rectangles that merely share an edge do not meet: one ending at x
// = 10 and one starting at x = 10 give false.
bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool ContainsRect(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// The object kinds that may take a place in a page's touch list.
bool TouchableKind(DWORD id, int join) {
  // Kind 17, the slider, qualifies only when it has a join; the subpage reference, button and
  // combo box (10, 20 and 29) qualify with or without one.
  if (join != 0) return id == 10 || id == 17 || id == 20 || id == 29;
  return id == 10 || id == 20 || id == 29;
}

}  // namespace

CPageX::CPageX() = default;

CPageX::~CPageX() {
  // The touch records point at the page's objects, so they go before the objects they refer to.
  CleanListTouch();
  CleanListObj();
}

void CPageX::CleanListTouch() {
  if (!m_pTouchList) return;
  // The slots end with a null entry, which delete ignores, so no test is needed here.
  for (CXJoin* j : m_pTouchList->Slots()) delete j;
  m_pTouchList.reset();
}

// The linked list owns the objects; m_objects, m_subpageRefs and m_childObjects merely point at
// the same ones. All of these are emptied before the first delete, so nothing reached from a
// destructor can find a half-deleted object through them.
void CPageX::CleanListObj() {
  m_subpageRefs.clear();
  m_childObjects.clear();
  CObjX* o = m_pFirstObj;
  m_pFirstObj = m_pLastObj = m_pCursor = nullptr;
  m_objects.clear();
  while (o) {
    // The link must be read before the delete, because it lives inside the object being freed.
    CObjX* next = o->m_pNext;
    delete o;
    o = next;
  }
}

// ---- creation ------------------------------------------------------------------

int CPageX::Create(CXEngine* engine, CPageXData* data, int id) {
  // A null pointer or a negative id keeps the value set earlier, so a caller can supply just what
  // changes.
  if (engine) m_pEngine = engine;
  if (data) m_pData = data;
  if (id >= 0) m_id = id;
  if (!m_pEngine || !m_pData || m_id >= m_pEngine->GetPageCount()) return 0;
  const int built = Build();
  // Build returns the object count on success and a smaller number on failure. A page with no
  // objects gives 0 == 0 and counts as built.
  if (built != m_objCount) return 0;
  // The popup window is made last, so it receives a page whose objects already exist.
  if (m_pData->IsPopupWnd() && m_pEngine->GetPopupWndList())
    m_pEngine->GetPopupWndList()->CreatePopupWnd(static_cast<int>(m_pData->GetPageJoin()), this);
  return 1;
}

int CPageX::Build() {
  m_objCount = m_pData->GetObjCount();
  // The touch list must exist before the objects are created, because AddJoinTouch refuses a
  // registration while there is none.
  m_pTouchList = std::make_unique<CXJoinList>();
  // The page's own joins are registered with a null object, which tells them apart from the joins
  // of its objects. For a referenced subpage both calls do nothing.
  AddJoinDigital(nullptr, static_cast<int>(m_pData->GetPageJoin()));
  AddJoinAnalog(nullptr, static_cast<int>(m_pData->GetDGJoinAnalog()));
  if (m_objCount == 0) return 0;
  int i = 0;
  for (CObjXData* data = m_pData->GetFirstObj(); data && i < m_objCount; data = m_pData->GetNextObj(), ++i) {
    CObjX* object = CreateObjX(data, i);
    // Navigation number 0 means the page names no default. If several records carry the page's
    // number, the last one built becomes the default.
    if (object && m_pData->GetNavNum() != 0 && data->GetNavNum() == m_pData->GetNavNum()) m_pDefaultNavObj = object;
    if (!object || !object->Create(this, data, i)) {
      // The last argument is the class id when the object was made but its Create failed, and 0
      // when no object was made for the record's kind.
      m_pEngine->SetStatus(CXEngine::kStatusObjectFailed, m_pData->GetPageName(),
                           object ? static_cast<int>(data->GetClassId()) : 0);
      // i is below m_objCount here, so i - 1 can never equal it and Create sees the failure.
      // Failing on the fourth of five records (i = 3) gives 2, and failing on the first gives -1.
      // Objects made so far stay in the list and are freed by CleanListObj.
      return i - 1;
    }
  }
  // Records of a kind the project data does not model (video windows) were
  // stepped over when the data was read; they still count among the page's
  // objects, and the page shows the others.
  return m_objCount;
}

// Adds the object to the owning linked list and to m_objects in the same order. That order matters
// later: painting goes from first to last, so later objects lie on top, and OnHitTest walks back
// from the last.
void CPageX::AppendObj(CObjX* object) {
  object->m_pPrev = m_pLastObj;
  object->m_pNext = nullptr;
  if (m_pLastObj)
    m_pLastObj->m_pNext = object;
  else
    m_pFirstObj = object;
  m_pLastObj = object;
  m_objects.push_back(object);
}

// Chooses the class by the record's class id. The grouped ids are switched on again in the helper,
// so a new kind has to be added in both places or the helper returns null and Build fails.
CObjX* CPageX::CreateObjX(CObjXData* data, int index) {
  if (!data) return nullptr;
  CObjX* object = nullptr;
  switch (data->GetClassId()) {
    case 4: object = new CLineX; break;
    case 19: object = new CImageX; break;
    case 2:
    case 5: object = CreateObjXSerial(data, index); break;
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
    case 18:
    case 25:
    case 27: object = CreateObjXAnalog(data, index); break;
    case 10:
    case 11:
    case 20:
    case 26:
    case 28:
    case 29:
    case 31: object = CreateObjXDigital(data, index); break;
    default: return nullptr;
  }
  // The object joins the list before its own Create runs, so the page already owns it if that
  // Create fails.
  if (object) AppendObj(object);
  return object;
}

CObjX* CPageX::CreateObjXSerial(CObjXData* data, int) {
  return data->GetClassId() == 2 ? static_cast<CObjX*>(new CBorderX) : new CTextX;
}

CObjX* CPageX::CreateObjXAnalog(CObjXData* data, int) {
  switch (data->GetClassId()) {
    case 12: return new CDigitalGaugeX;
    case 13: return new CClockX;
    case 14: return new CTimeX;
    case 16: return new CPercentX;
    case 17: return new CSliderX;
    case 18: return new CGaugeX;
    case 25: return new CAnimationX;
    case 27: return new CHexGaugeX;
    default: return nullptr;
  }
}

CObjX* CPageX::CreateObjXDigital(CObjXData* data, int index) {
  switch (data->GetClassId()) {
    case 10: return CreateObjXDigitalSubpage(data, index);
    case 11: return new CLegendX;
    case 20: return new CButtonX;
    case 26: return new CSoundX;
    case 28: return CreateEditBox(data, index);
    case 29: return CreateCombo(data, index);
    case 31: return CreateMediaPlayer(data, index);
    default: return nullptr;
  }
}

CObjX* CPageX::CreateObjXDigitalSubpage(CObjXData*, int) {
  auto* ref = new CSubpageX;
  // References are also kept in their own list, whose order is the stacking order: the last entry
  // is the top-most, and SetTopMost rearranges it without touching m_objects.
  m_subpageRefs.push_back(ref);
  return ref;
}

CObjX* CPageX::CreateCombo(CObjXData*, int) {
  auto* o = new CComboX;
  // Edit boxes, combo boxes and media players are also listed here, so that ShowChildWindows can
  // show or hide them when the page is flipped to or left.
  m_childObjects.push_back(o);
  return o;
}

CObjX* CPageX::CreateEditBox(CObjXData*, int) {
  auto* o = new CEditBoxX;
  m_childObjects.push_back(o);
  return o;
}

CObjX* CPageX::CreateMediaPlayer(CObjXData*, int) {
  auto* o = new CMediaPlayerX;
  m_childObjects.push_back(o);
  return o;
}

// Starts a walk and leaves the cursor on the second object, which the first GetNextObj returns.
// There is one cursor per page, so a second walk started inside the first one moves it, and an
// object deleted during a walk may be the one it points at.
CObjX* CPageX::GetFirstObj() {
  m_pCursor = m_pFirstObj ? m_pFirstObj->m_pNext : nullptr;
  return m_pFirstObj;
}

CObjX* CPageX::GetNextObj() {
  CObjX* o = m_pCursor;
  if (o) m_pCursor = o->m_pNext;
  return o;
}

CSubpageX* CPageX::GetSubpageRef(int i) const {
  return i >= 0 && i < static_cast<int>(m_subpageRefs.size()) ? m_subpageRefs[static_cast<std::size_t>(i)] : nullptr;
}

// True for a subpage shown through references on another page. A popup window is also a subpage
// but has a window of its own, so it is left out.
bool CPageX::IsReferencedSubpage() const { return m_pData && m_pData->IsSubpage() && !m_pData->IsPopupWnd(); }

// ---- joins --------------------------------------------------------------------

CXJoinAnalog* CPageX::AddJoinAnalog(CObjX* object, int join) {
  // A referenced subpage registers no joins through these three methods; they return null for it,
  // and callers must expect that.
  if (!m_pEngine || !m_pData || IsReferencedSubpage()) return nullptr;
  return m_pEngine->AddJoinAnalog(this, object, join);
}

CXJoinDigital* CPageX::AddJoinDigital(CObjX* object, int join) {
  if (!m_pEngine || !m_pData || IsReferencedSubpage()) return nullptr;
  return m_pEngine->AddJoinDigital(this, object, join);
}

CXJoinSerial* CPageX::AddJoinSerial(CObjX* object, int join) {
  if (!m_pEngine || !m_pData || IsReferencedSubpage()) return nullptr;
  return m_pEngine->AddJoinSerial(this, object, join, nullptr, 0);
}

CXJoinDigital* CPageX::AddJoinTouch(CObjX* object, int join) {
  if (!object || !m_pTouchList || !TouchableKind(object->GetClassId(), join)) return nullptr;
  auto* record = static_cast<CXJoinDigital*>(CXJoin::New(CXJoin::kDigital));
  if (!record) return nullptr;
  record->Create(this, object, join, nullptr, 0);
  std::vector<CXJoin*>& slots = m_pTouchList->Slots();
  // Keeps the slots null-terminated: the old terminator is dropped, the record added and a new
  // terminator put back. After two registrations the slots are {a, b, null} while the count is 2,
  // so the count never includes the terminator.
  if (!slots.empty() && slots.back() == nullptr) slots.pop_back();
  slots.push_back(record);
  slots.push_back(nullptr);
  m_pTouchList->SetCount(m_pTouchList->GetCount() + 1);
  return record;
}

bool CPageX::OnXDigital(CXJoinDigital* record, int value) {
  // True only when the page's own join drops to 0 and the page is not a popup window.
  return record && m_pData && record->GetJoin() == static_cast<int>(m_pData->GetPageJoin()) && value == 0 &&
         !m_pData->IsPopupWnd();
}

int CPageX::SendXDigital(int join, int value, int repeat) {
  // Join 0 stands for no join, so nothing is sent and the result is 0.
  return m_pEngine && join ? m_pEngine->SendXDigital(join, value, repeat) : 0;
}

int CPageX::SendXAnalog(int join, unsigned short value) {
  return m_pEngine && join ? m_pEngine->SendXAnalog(join, value) : 0;
}

int CPageX::SendXSerial(int join, char* text, int length) {
  return m_pEngine && join ? m_pEngine->SendXSerial(join, text, length) : 0;
}

int CPageX::DoPageJoinXmit(int join, int value) {
  // Having no join, or having page joins switched off, counts as success. DoPageFlipFromPopupWnd
  // depends on this, because it gives up when a send fails.
  if (join == 0) return 1;
  if (!m_pEngine) return 0;
  if (!m_pEngine->IsPageJoinXmitON()) return 1;
  // With the delay on, only the 1 for the page being entered goes through the engine's timer; the
  // 0 for the page being left is sent at once.
  if (m_pEngine->IsPageJoinXmitDelayON() && value == 1) return m_pEngine->SetPJNXTimer(join);
  return SendXDigital(join, value, 0) ? 1 : 0;
}

// ---- touches ----------------------------------------------------------------------

int CPageX::FireScriptEventLBtn(unsigned int message, CObjX* object, int x, int y) {
  if (!m_pEngine) return 1;
  IXScriptHost* script = m_pEngine->GetScriptHost();
  if (message == WM_LBUTTONDOWN) {
    // A press on the empty part of a referenced subpage is not reported and leaves m_pressed
    // alone, so no drag or release follows from this page either.
    if (!object && IsReferencedSubpage()) return 1;
    script->OnPress(this, object, x, y);
    m_pressed = 1;
  } else if (message == WM_LBUTTONUP) {
    // m_pressed pairs the events: the script sees a release or a drag from this page only after it
    // has seen a press from it.
    if (!m_pressed) return 1;
    script->OnRelease(this, object, x, y);
    m_pressed = 0;
  } else if (message == WM_MOUSEMOVE) {
    if (m_pressed) script->OnDrag(this, object, x, y);
  }
  return 1;
}

namespace {
// The touch candidates of a page, top-most first: its subpage references
// from the top down, then the other entries of its touch list from the
// last registered down.
std::vector<CObjX*> Candidates(CPageX& page) {
  // References come from m_subpageRefs and not from the touch list, because SetTopMost changes
  // only the former. That is why class 10 is skipped in the second loop; otherwise each registered
  // reference would be offered twice.
  std::vector<CObjX*> out;
  for (int i = page.GetSubpageRefCount() - 1; i >= 0; --i) out.push_back(page.GetSubpageRef(i));
  if (CXJoinList* touch = page.GetTouchList())
    for (int i = touch->GetCount() - 1; i >= 0; --i) {
      CObjX* o = touch->GetAt(i) ? touch->GetAt(i)->GetObjX() : nullptr;
      if (o && o->GetClassId() != 10) out.push_back(o);
    }
  return out;
}
}  // namespace

// Offers the event to the candidates from the top down. The result is that of the object that
// handled it, or 0 when none did.
int CPageX::OnLButton(unsigned int message, int x, int y) {
  if (!m_pEngine) return 0;
  CObjX* last = m_pEngine->GetLastTouchObj();
  if (message == WM_LBUTTONUP && last) {
    // The object that took the press gets its release wherever it happens.
    FireScriptEventLBtn(WM_LBUTTONUP, last, x, y);
    const int result = last->OnLButtonUp(x, y);
    m_pEngine->SetLastTouchObj(nullptr);
    return result;
  }
  if (!m_pTouchList) {
    FireScriptEventLBtn(message, nullptr, x, y);
    return 0;
  }
  const std::vector<CObjX*> candidates = Candidates(*this);
  if (candidates.empty()) {
    FireScriptEventLBtn(message, nullptr, x, y);
    return 0;
  }
  bool pressFired = false;
  bool lastMoved = false;
  for (CObjX* c : candidates) {
    if (c->IsHit(x, y)) {
      if (message == WM_MOUSEMOVE) {
        // The top-most object under the pointer ends the search. If it is not the one holding the
        // press, the drag is dropped instead of passing to something underneath.
        if (c != last) return 0;
        FireScriptEventLBtn(WM_MOUSEMOVE, c, x, y);
        return c->OnLButtonMove(x, y);
      }
      if (message == WM_LBUTTONDOWN) {
        FireScriptEventLBtn(WM_LBUTTONDOWN, c, x, y);
        pressFired = true;
        const int result = c->OnLButtonDown(x, y);
        // An ordinary object takes the press even when its handler returns 0. A reference that
        // returns 0 had nothing to handle it, so it takes the press only when the page it shows is
        // exclusive; otherwise the press goes on to whatever lies below.
        bool takes = result != 0 || c->GetClassId() != 10;
        if (!takes) {
          CPageX* shown = static_cast<CSubpageX*>(c)->GetPageXRef();
          takes = shown && shown->GetData() && shown->GetData()->IsExclusive();
        }
        if (takes) {
          // Recorded after the handler has run. From here the release goes to this object through
          // the early branch at the top, even if the pointer has left it.
          m_pEngine->SetLastTouchObj(c);
          return result;
        }
        continue;
      }
      if (message == WM_LBUTTONUP) {
        FireScriptEventLBtn(WM_LBUTTONUP, c, x, y);
        const int result = c->OnLButtonUp(x, y);
        m_pEngine->SetLastTouchObj(nullptr);
        return result;
      }
    } else if (message == WM_MOUSEMOVE && last && !lastMoved) {
      // The object holding the press follows the drag (once per move).
      lastMoved = true;
      FireScriptEventLBtn(WM_MOUSEMOVE, last, x, y);
      last->OnLButtonMove(x, y);
    }
  }
  // No candidate handled the event, so it is reported as one on the page itself. A press already
  // reported for a reference that let it through is not reported a second time.
  if (!pressFired) FireScriptEventLBtn(message, nullptr, x, y);
  return 0;
}

int CPageX::OnRButton(unsigned int message, int x, int y) {
  if (!m_pEngine) return 0;
  // Unlike the left button, this looks at all the page's objects and not just those in the touch
  // list. The references are put first so that they win over the objects beneath them.
  std::vector<CObjX*> candidates;
  for (int i = GetSubpageRefCount() - 1; i >= 0; --i) candidates.push_back(GetSubpageRef(i));
  for (CObjX* o = m_pFirstObj; o; o = o->m_pNext) candidates.push_back(o);
  for (CObjX* c : candidates) {
    if (!c->IsHit(x, y)) continue;
    if (message == WM_RBUTTONDOWN) {
      const int result = c->OnRButtonDown(x, y);
      // Only a result of 1 keeps the touch. Anything else clears the last touched object and goes
      // back to the caller as it is.
      if (result != 1) {
        m_pEngine->SetLastTouchObj(nullptr);
        return result;
      }
      // A reference has made the touched object of its page the last touch.
      if (c->GetClassId() != 10) m_pEngine->SetLastTouchObj(c);
      return 1;
    }
    if (message == WM_RBUTTONUP) {
      m_pEngine->GetScriptHost()->OnRelease(this, c, x, y);
      c->OnRButtonUp(x, y);
      m_pEngine->SetLastTouchObj(nullptr);
      return 1;
    }
  }
  m_pEngine->SetLastTouchObj(nullptr);
  return 1;
}

int CPageX::isValidGesture(int x, int y) {
  int result = 1;
  for (CObjX* c : Candidates(*this))
    if (c->IsHit(x, y) && c->IsTouchable()) {
      result = 0;
      break;
    }
  std::printf("isValidGesture = %d \r\n", result);
  return result;
}

int CPageX::OnHitTest(POINT& point) {
  CObjX* picked = nullptr;
  CSubpageX* pickedRef = nullptr;
  for (int i = GetSubpageRefCount() - 1; i >= 0 && !picked; --i) {
    CSubpageX* ref = GetSubpageRef(i);
    if (!ref->IsVisible()) continue;
    if (CObjX* o = ref->IsHit(point)) {
      picked = o;
      // The reference is remembered only when the hit is an object inside the subpage.
      // GetToolTipText passes it on, since such an object may be shown through several references.
      if (o != ref) pickedRef = ref;
    }
  }
  for (CObjX* o = m_pLastObj; o && !picked; o = o->m_pPrev) {
    if (o->GetClassId() == 10) continue;
    picked = o->IsHit(point);
  }
  CToolTipWnd* tip = m_pEngine ? m_pEngine->GetToolTipWnd() : nullptr;
  if (!tip) return 1;
  // The same object as last time just keeps the tip on, or off when both are null. For a different
  // one the tip is switched off first, so that it comes up afresh with the new object's text.
  if (picked == m_pToolTipObj) {
    tip->Activate(picked != nullptr);
  } else {
    tip->Activate(false);
    m_pToolTipObj = picked;
    m_pToolTipRef = pickedRef;
    if (picked) tip->Activate(true);
  }
  return 1;
}

int CPageX::GetToolTipText(HDC dc, char* buffer, int& width) {
  if (!buffer) return 0;
  // The buffer is emptied first, so the caller gets an empty string when no object is under the
  // pointer.
  buffer[0] = 0;
  if (m_pToolTipObj) m_pToolTipObj->GetToolTipText(dc, buffer, width, m_pToolTipRef);
  return 1;
}

CObjX* CPageX::FindObjFromNavNum(int number) {
  for (CObjX* o = m_pFirstObj; o; o = o->m_pNext)
    if (o->GetData() && o->GetData()->GetNavNum() == static_cast<WORD>(number)) return o;
  return nullptr;
}

CSubpageX* CPageX::FindSPRFromNavNum(int number) {
  // 0 means that a reference has no navigation number, so looking for it would match the first
  // reference without one.
  if (number == 0) return nullptr;
  for (CSubpageX* r : m_subpageRefs)
    if (r->GetData() && r->GetData()->GetNavNum() == static_cast<WORD>(number)) return r;
  return nullptr;
}

CObjX* CPageX::GetHighlightedObj() const { return m_pEngine ? m_pEngine->GetHighlightedObj() : nullptr; }

void CPageX::SetBestSubpageHighlightedObj() {
  if (!m_pEngine) return;
  CSubpageX* best = nullptr;
  // Picks the visible reference nearest the top left corner, by left + top, among those whose page
  // has a default navigation object. On an 800 by 600 page the limit starts at 1400; references at
  // (100, 50) and (0, 200) give 150 and 200, so the first wins. On a tie the earlier one stays. If
  // none qualifies, the highlight is cleared.
  long long bestSum = static_cast<long long>(GetWidth()) + GetHeight();
  for (CSubpageX* ref : m_subpageRefs) {
    if (!ref->IsVisible() || !ref->GetPageXRef() || !ref->GetPageXRef()->GetDefaultNavObj()) continue;
    const RECT p = ref->GetPosition(0);
    const long long sum = static_cast<long long>(p.left) + p.top;
    if (sum < bestSum) {
      bestSum = sum;
      best = ref;
    }
  }
  if (best)
    m_pEngine->DoNavigationChange(best->GetPageXRef()->GetDefaultNavObj(), best);
  else
    m_pEngine->DoNavigationChange(nullptr, nullptr);
}

// ---- flips --------------------------------------------------------------------

int CPageX::DoPageFlip(const char* name) {
  // Read before any flip, because the flip changes the engine's current page and PostDoPageFlip
  // needs the page that was left.
  const int current = m_pEngine ? m_pEngine->GetCurrentPage() : -1;
  if (!name || !m_pEngine) {
    PostDoPageFlip(name, 0, current);
    return 0;
  }
  const bool toReturn = SameName(name, "Return");
  // Pages are matched by the names of the open's index; only the page
  // flipped to is built.
  for (int i = 0; i < m_pEngine->GetPageCount(); ++i) {
    const char* own = m_pEngine->PageNameAt(i);
    if (i == m_id) {
      // Naming the page itself flips nothing but is still reported as done. For "Return" the page
      // is passed over here, so a return never leads back to the page it started from.
      if (SameName(name, own)) {
        PostDoPageFlip(name, 1, current);
        return 0;
      }
      continue;
    }
    const bool match = toReturn ? i == m_pEngine->GetPrevPageID() : SameName(name, own);
    if (!match) continue;
    // A page that cannot be built stays unshown.
    CPageX* page = m_pEngine->GetPage(i);
    if (!page || !page->m_pData) continue;
    // A nonzero result from the pre-show and pre-hide events cancels the flip before any join is
    // sent or any page state changes.
    if (m_pEngine->SendPagePreShowHideEvents(this, page)) return 0;
    PostDoPageFlip(name, DoPageFlip(page, toReturn ? 1 : 0), current);
    return 0;
  }
  // Page names are tried first, so a page whose name begins with these letters is still reached as
  // a page. The length test keeps the four-character view inside the string.
  if (std::strlen(name) >= 4 && qv::CompareNoCase(std::string_view(name, 4), "HTTP") == 0) {
    // The host opens the address; it takes the text from the engine by the
    // number the message carries.
    const WPARAM id = m_pEngine->m_nextHttpFlip++;
    m_pEngine->m_httpFlips[id] = name;
    if (m_pEngine->GetPanelWindow()) qvui::PostMessage(m_pEngine->GetPanelWindow(), velkorcomm::WM_XHTTPFLIP, id, 0);
    PostDoPageFlip(name, 1, current);
    return 0;
  }
  if (!toReturn) m_pEngine->OnLogMessage(1, "Page flip to \"%s\" ignored: the project has no such page", name);
  PostDoPageFlip(name, 0, current);
  return 0;
}

int CPageX::PostDoPageFlip(const char* name, int flipped, int previousIndex) {
  if (!m_pEngine) return 1;
  if (flipped) {
    // A flip that was made stores the page that was current before it. The other branch serves a
    // popup window whose "Return" found no page to flip to, and goes to the engine's previous page
    // instead.
    m_pEngine->SetPrevPage(m_pEngine->GetPage(previousIndex));
  } else if (m_pData && m_pData->IsPopupWnd() && SameName(name, "Return") && m_pEngine->GetPrevPage()) {
    DoPageFlipFromPopupWnd(m_pEngine->GetPrevPage(), 0);
  }
  return 1;
}

int CPageX::PostDoPageFlip(CPageX* target, int isReturn) {
  if (m_pData && m_pData->IsPopupWnd()) DoPageFlipFromPopupWnd(target, isReturn);
  return 1;
}

void CPageX::ShowChildWindows(bool show) {
  for (CObjX* o : m_childObjects) o->ShowChildWindow(show);
}

int CPageX::DoPageFlip(CPageX* target, int isReturn) {
  if (!target || target == this) return 0;
  if (!m_pData || !m_pEngine) return 1;
  // The target's child windows are shown before this page's own are hidden further down.
  target->ShowChildWindows(true);
  if (m_pData->IsSubpage()) {
    // A subpage is not the current page, so it cannot leave the panel itself. It notes the
    // request, and PostDoPageFlip carries the flip out if the subpage is a popup window.
    m_flipRequested = 1;
    PostDoPageFlip(target, isReturn);
    return 0;
  }
  m_flipRequested = 0;
  // The join of the page being left goes to 0 before the join of the new page goes to 1, so the
  // two are not high together.
  DoPageJoinXmit(static_cast<int>(m_pData->GetPageJoin()), 0);
  if (target->m_pData) DoPageJoinXmit(static_cast<int>(target->m_pData->GetPageJoin()), 1);
  ShowChildWindows(false);
  m_pEngine->SetCurPageId(target->m_id);
  // m_returnPage is the page to go back to, or -1. Flipping from page 1 to page 2 sets page 2's to
  // 1. Returning from 2 to 1 finds the target equal to it and resets it to -1, so the pair does
  // not bounce back and forth. A plain flip always overwrites the target's value.
  if (m_returnPage == target->m_id)
    m_returnPage = -1;
  else if (target->m_returnPage < 0)
    target->m_returnPage = m_id;
  if (!isReturn) target->m_returnPage = m_id;
  if (isReturn && target->m_id == m_pEngine->GetPrevPageID())
    m_pEngine->SetReturnPage();
  else if (!isReturn || m_pEngine->GetPrevPageID() < 0)
    m_pEngine->SetPrevPageID(m_id, 1);
  // The target's own default object gets the highlight; without one, the best placed subpage
  // reference is asked for its default.
  if (target->m_pDefaultNavObj)
    m_pEngine->DoNavigationChange(target->m_pDefaultNavObj, nullptr);
  else
    target->SetBestSubpageHighlightedObj();
  if (CPrjXDataPC* prj = m_pEngine->GetPrjXData()) prj->OnShowPage(target->m_pData, 1);
  m_pEngine->InvalidateRect(nullptr, true);
  return 1;
}

int CPageX::DoPageFlipFromPopupWnd(CPageX* target, int isReturn) {
  if (!m_pEngine || !target) return 1;
  // The page being left is the engine's current page, not this one, because the popup window lies
  // over it.
  CPageX* current = m_pEngine->GetCurrentPageX();
  int join = 0, sent = 1;
  if (current && current->m_pData) {
    join = static_cast<int>(current->m_pData->GetPageJoin());
    sent = DoPageJoinXmit(join, 0);
  }
  if (target->m_pData) {
    join = static_cast<int>(target->m_pData->GetPageJoin());
    sent = DoPageJoinXmit(join, 1);
  }
  // sent holds the result of the last send, normally the 1 for the target's join. If that failed,
  // the current page stays as it was.
  if (join && !sent) return 1;
  const int left = current ? current->m_id : -1;
  m_pEngine->SetCurPageId(target->m_id);
  if (target->m_returnPage < 0 || !isReturn) target->m_returnPage = left;
  if (isReturn && target->m_id == m_pEngine->GetPrevPageID())
    m_pEngine->SetReturnPage();
  else if (!isReturn || m_pEngine->GetPrevPageID() < 0)
    m_pEngine->SetPrevPageID(left, 1);
  m_pEngine->InvalidateRect(nullptr, true);
  return 1;
}

void CPageX::SendPageEvents() {
  if (!m_pEngine || !m_pEngine->IsPageFlipInProgress()) return;
  m_pEngine->SendPageShowHideEvents(m_pEngine->GetPage(m_pEngine->GetPrevPageID()), this);
}

// ---- subpage references -----------------------------------------------------------

template <class F>
void CPageX::ForReferencesShowingThis(F fn) {
  // A subpage does not know where it is shown, so the references of the current page are searched
  // for those that show it. fn must not add or remove references while this loop runs.
  CPageX* current = m_pEngine ? m_pEngine->GetCurrentPageX() : nullptr;
  if (!current) return;
  for (CSubpageX* ref : current->m_subpageRefs)
    if (ref->GetPageXRef() == this) fn(ref);
}

int CPageX::UpdateObjectOnVisibleSubpageRefs(CObjX* object) {
  if (!IsReferencedSubpage()) return 0;
  ForReferencesShowingThis([&](CSubpageX* ref) {
    // The subpage may be shown in several places at once, so the object is updated at the position
    // of each reference.
    const RECT p = ref->GetPosition(0);
    ref->Update(object, p.left, p.top);
  });
  return 1;
}

int CPageX::UpdateVisibleSubpageRefs() {
  if (!IsReferencedSubpage()) return 0;
  ForReferencesShowingThis([&](CSubpageX* ref) {
    if (!ref->IsVisible()) return;
    const RECT p = ref->GetPosition(0);
    m_pEngine->InvalidateRect(&p, false);
  });
  return 1;
}

int CPageX::SetVisibleFlagSubpageRefs(int visible) {
  if (!IsReferencedSubpage()) return 0;
  ForReferencesShowingThis([&](CSubpageX* ref) { ref->SetVisible(visible); });
  return 1;
}

// The return value tells whether any reference here shows the page, and *visible whether at least
// one of those is visible. A page that is referenced but hidden gives 1 and 0.
int CPageX::IsSubpageVisible(CPageX* page, int* visible) {
  int shows = 0, any = 0;
  for (CSubpageX* ref : m_subpageRefs) {
    if (ref->GetPageXRef() != page) continue;
    shows = 1;
    if (ref->IsVisible()) any = 1;
  }
  if (visible) *visible = any;
  return shows;
}

void CPageX::SetTopMost(CSubpageX* reference) {
  if (!m_pEngine || m_pEngine->IsSubpageZOrderLocked()) return;
  auto it = std::find(m_subpageRefs.begin(), m_subpageRefs.end(), reference);
  if (it == m_subpageRefs.end()) return;
  // Moves the reference to the end, the top-most place, and keeps the order of the others: raising
  // B in {A, B, C, D} gives {A, C, D, B}.
  std::rotate(it, it + 1, m_subpageRefs.end());
}

void CPageX::CheckForSubpageEffects() {
  for (CSubpageX* ref : m_subpageRefs) {
    CSubpageXData* data = ref->GetSubpageData();
    if (data && data->GetShowEffect() && ref->IsBecommingVisible() && !ref->IsVisibleFlag() && !ref->GetInEffect()) {
      // This repaints the whole panel, so one reference about to appear with an effect is enough
      // and the rest need not be looked at.
      m_pEngine->InvalidateRect(nullptr, true);
      return;
    }
  }
}

// ---- drawing --------------------------------------------------------------------

void CPageX::DrawPage(HDC dc, int x, int y) {
  if (!m_pEngine || !m_pEngine->GetRenderXPage()) return;
  m_pEngine->GetRenderXPage()->OnRender(dc, x, y, this);
  // Sent after the render, so the show and hide events of a flip follow the first paint of the new
  // page.
  if (m_pEngine->IsPageFlipInProgress()) SendPageEvents();
}

void CPageX::OnDraw(CDibDC* dib, int x, int y) {
  if (m_pEngine && m_pEngine->GetRenderXPage()) m_pEngine->GetRenderXPage()->OnRenderSpRef(dib, x, y, this);
}

int CPageX::Update(CObjX* object, RECT area) {
  if (!object || !m_pEngine) return 0;
  // Only the current page and popup windows have something on screen to update directly. A
  // referenced subpage gets 0 here and is updated through its references.
  if (m_pEngine->GetCurrentPageX() == this) {
    if (!m_pEngine->GetRenderXPage()) return 0;
    m_pEngine->GetRenderXPage()->Update(object, area);
    return 1;
  }
  if (m_pData && m_pData->IsPopupWnd() && m_pEngine->GetPopupWndList()) {
    m_pEngine->GetPopupWndList()->OnUpdateInvalRect(object, &area);
    return 1;
  }
  return 0;
}

int CPageX::IsInvalidated(CObjX* object, RECT area, int dx, int dy) {
  if (!object || !object->IsVisible()) return 0;
  RECT r = object->GetPosition(1);
  // Lines may be stored with their ends swapped, which the overlap test cannot handle, so the
  // sides are put in order first.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  // An empty extent is widened by one pixel. A horizontal line with top and bottom both 0 would
  // otherwise miss an area starting at 0, because 0 < 0 is false; as 0 to 1 it is found.
  if (r.left == r.right) ++r.right;
  if (r.top == r.bottom) ++r.bottom;
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return Intersects(r, area) ? 1 : 0;
}

void CPageX::DrawSubpage(CDibDC* dib, CObjX* reference, int useFirst, RECT& first, RECT& second, int dx, int dy) {
  // The caller passes two areas, and useFirst chooses the one the reference is tested against.
  if (reference && IsInvalidated(reference, useFirst ? first : second, dx, dy)) reference->OnDraw(dib);
}

void CPageX::DrawPopupWndBackground(CDibDC* dib) {
  if (!m_pData || !dib) return;
  CPageXDraw drawer(m_pData);
  drawer.SetPosition(RECT{0, 0, GetWidth(), GetHeight()});
  drawer.Draw(dib);
}

void CPageX::DrawPopupWndCtrls(CDibDC* dib, const RECT* area) {
  if (!dib || !area) return;
  for (CObjX* o : m_objects)
    if (IsInvalidated(o, *area, 0, 0)) o->OnDraw(dib);
}

// ---- accessors ---------------------------------------------------------------------

HWND CPageX::GetWindow() const { return m_pEngine ? m_pEngine->GetPanelWindow() : nullptr; }
// The stored size is unsigned and is capped at 1048576 before the cast, so a value such as
// 0xFFFFFFFF becomes 1048576 and not a negative width.
int CPageX::GetWidth() const { return m_pData ? static_cast<int>(std::min<DWORD>(m_pData->GetWidth(), 1u << 20)) : 0; }
int CPageX::GetHeight() const {
  return m_pData ? static_cast<int>(std::min<DWORD>(m_pData->GetHeight(), 1u << 20)) : 0;
}
int CPageX::IsDebugging() const {
  return m_pEngine && m_pEngine->GetPrjXData() ? m_pEngine->GetPrjXData()->IsDebugMode() : 0;
}
int CPageX::GetDefaultId() const { return m_pEngine ? m_pEngine->GetCurrentPage() : -1; }
CObjX* CPageX::GetLastTouch() const { return m_pEngine ? m_pEngine->GetLastTouchObj() : nullptr; }

int CPageX::GetHardware(unsigned short& ipId, unsigned char** address, unsigned short& port) {
  if (!m_pData) return 0;
  ipId = m_pData->GetIPId();
  // The caller gets the project data's own pointer with const cast away. It must neither free nor
  // write through it, nor keep it longer than the data lives.
  if (address) *address = const_cast<unsigned char*>(m_pData->GetIPAddress());
  port = static_cast<unsigned short>(m_pData->GetPortAddress());
  return 1;
}

int CPageX::GetHardware(unsigned short& ipId, char** hostName, unsigned short& port) {
  // Without a host name the call fails before any output is written, so the caller's values stay
  // as they were.
  if (!m_pData || !m_pData->GetHostName()) return 0;
  ipId = m_pData->GetIPId();
  if (hostName) *hostName = const_cast<char*>(m_pData->GetHostName());
  port = static_cast<unsigned short>(m_pData->GetPortAddress());
  return 1;
}

// ---- the renderer -------------------------------------------------------------------

int CRenderXPage::OnCreate(CXEngine* engine) {
  m_pEngine = engine;
  if (!engine) return 0;
  m_panelRect = RECT{0, 0, engine->GetPanelSize().cx, engine->GetPanelSize().cy};
  return 1;
}

// Notes what kind of object asked for the repaint, then invalidates its area. For an object on a
// subpage the area is kept too, since OnRender takes its short path only when the clip box equals
// it.
int CRenderXPage::Update(CObjX* object, RECT area) {
  if (!m_pEngine || !object) return 0;
  if (object->GetClassId() == 10) {
    m_flags |= kReference;
  } else if (object->GetPage() != m_pEngine->GetCurrentPageX()) {
    m_flags |= kSubpageObject;
    m_lastSubpageArea = area;
    m_pLastSubpageObj = object;
    m_pLastUpdateRef = m_pEngine->GetUpdateSpRefX();
  } else {
    m_flags |= kPageObject;
  }
  m_pEngine->InvalidateRect(&area, false);
  return 1;
}

bool CRenderXPage::IsTransparentOrTranslucent(CSubpageX* reference) {
  CPageX* shown = reference->GetPageXRef();
  // Background flag 2 means that the page does not fill its background, so whatever lies below the
  // reference shows through.
  if (shown && shown->GetData() && shown->GetData()->GetBackgroundColorFlag() == 2) return true;
  CObjXData* data = reference->GetData();
  CObjStateXData* first = data ? data->GetInactiveState(0) : nullptr;
  // State 0 may be absent, in which case the first inactive state there is decides.
  if (!first && data) first = data->GetFirstInactiveState();
  return first && first->GetTranslucentLevel() != 0;
}

void CRenderXPage::GetSprefsForRender(RECT area, std::vector<CSubpageX*>& references, int& needFull) {
  CPageX* page = m_pEngine ? m_pEngine->GetCurrentPageX() : nullptr;
  if (!page) return;
  // Collects the references that meet the area, from the top down, and stops at the first opaque
  // one that contains it, since nothing below can show. With a translucent T over such a B, the
  // list is {T, B}; needFull becomes 1 at T and 0 at B. If none covers the area, needFull keeps
  // the caller's value or becomes 1, so callers start it at 1.
  for (int i = page->GetSubpageRefCount() - 1; i >= 0; --i) {
    CSubpageX* ref = page->GetSubpageRef(i);
    CSubpageXData* data = ref->GetSubpageData();
    const RECT r = ref->GetPosition(0);
    if (!data || !data->IsVisible() || !Intersects(r, area)) continue;
    references.push_back(ref);
    if (IsTransparentOrTranslucent(ref)) {
      needFull = 1;
    } else if (ContainsRect(r, area)) {
      needFull = 0;
      return;
    }
  }
}

int CRenderXPage::IsSprefInvalAreaCovered(CSubpageX* reference, RECT area) {
  CPageX* page = m_pEngine ? m_pEngine->GetCurrentPageX() : nullptr;
  if (!page) return 0;
  // Looks only at the references above the given one. 0 means none meets the area, 1 that an
  // opaque one contains it, 2 that one covers it partly and 3 that one lets the area show through.
  // Only 1 ends the search; between 2 and 3 the lowest such reference decides.
  int finding = 0;
  for (int i = page->GetSubpageRefCount() - 1; i >= 0; --i) {
    CSubpageX* ref = page->GetSubpageRef(i);
    if (ref == reference) break;
    CSubpageXData* data = ref->GetSubpageData();
    const RECT r = ref->GetPosition(0);
    if (!data || !data->IsVisible() || !Intersects(r, area)) continue;
    if (IsTransparentOrTranslucent(ref))
      finding = 3;
    else if (ContainsRect(r, area))
      return 1;
    else
      finding = 2;
  }
  return finding;
}

CRenderXPage::~CRenderXPage() = default;

void CRenderXPage::OnRenderPageBackground(CDibDC* dib, CPageX* page) {
  if (!page || !page->GetData()) return;
  CPageXDraw drawer(page->GetData());
  drawer.SetPosition(RECT{0, 0, page->GetWidth(), page->GetHeight()});
  drawer.Draw(dib);
  if (page->IsDebugging() && page->GetData()->GetPageJoin())
    drawer.DrawJoinNumber(dib, static_cast<int>(page->GetData()->GetPageJoin()), 0xFF0000, 1);
}

bool CRenderXPage::BackgroundCovers(CPageX* page, const RECT& area) {
  CPageXData* data = page ? page->GetData() : nullptr;
  if (!data || data->GetBackgroundColorFlag() == 2) return false;
  // A picture is drawn over the colour, or in its place.
  if (data->GetGraphicRes() && data->GetGraphicState()) return false;
  // The same cap as in GetWidth and GetHeight, so this tests the very rectangle that
  // OnRenderPageBackground fills.
  const long long width = std::min<DWORD>(data->GetWidth(), 1u << 20);
  const long long height = std::min<DWORD>(data->GetHeight(), 1u << 20);
  return area.left >= 0 && area.top >= 0 && area.right <= width && area.bottom <= height;
}

void CRenderXPage::OnRender(HDC dc, int x, int y, CPageX* page) {
  if (!dc || !page) return;
  RECT area{};
  if (GetClipBox(dc, &area) == NULLREGION || area.right <= area.left || area.bottom <= area.top) return;
  // Kept for OnRenderSpRef, which runs when the references below are drawn and tests its objects
  // against this area.
  m_renderArea = area;
  if (!m_surface) m_surface = std::make_unique<CDibDC>();
  CDibDC& dib = *m_surface;
  // The paint goes straight into the target's pixels where the surface can
  // be made on them, else into the kept surface, which reaches the target
  // however the paint ends. Either way the area begins as a surface made
  // for it begins, black, unless the page's background covers it.
  const bool onTarget = dib.CreateOn(dc) == 1;
  if (!onTarget && !dib.Create(dc, &area)) return;
  // Presents the surface from its destructor, so the short path's early return reaches the target
  // as well as the full paint does.
  struct Presented {
    CDibDC& surface;
    ~Presented() { surface.Present(); }
  } presented{dib};
  auto clear = [&]() {
    if (onTarget) FillRect(dib.GetHDC(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  };
  // Short path for a change inside a subpage. If opaque references cover exactly the area that was
  // asked for, the page's background and objects would be hidden anyway and are not drawn. Any
  // other clip box goes through the full paint.
  if ((m_flags & kSubpageObject) && area.left == m_lastSubpageArea.left && area.top == m_lastSubpageArea.top &&
      area.right == m_lastSubpageArea.right && area.bottom == m_lastSubpageArea.bottom) {
    std::vector<CSubpageX*> refs;
    int needFull = 1;
    GetSprefsForRender(area, refs, needFull);
    if (!needFull) {
      clear();
      // The list was collected from the top down, so it is drawn in reverse to put the top-most
      // reference last.
      for (auto it = refs.rbegin(); it != refs.rend(); ++it) page->DrawSubpage(&dib, *it, 1, area, area, x, y);
      m_flags &= ~kSubpageObject;
      return;
    }
  }
  if (!BackgroundCovers(page, area)) clear();
  OnRenderPageBackground(&dib, page);
  for (CObjX* o : page->Objects()) {
    if (o->GetClassId() == 10) {
      // References lie above the page's objects, bottom to top.
      for (int i = 0; i < page->GetSubpageRefCount(); ++i) {
        CSubpageX* ref = page->GetSubpageRef(i);
        if (ref->GetSubpageData() && ref->GetSubpageData()->IsVisible())
          page->DrawSubpage(&dib, ref, 1, area, area, x, y);
      }
      // The first reference found draws all of them, in the order of m_subpageRefs, and ends the
      // loop. The references therefore have to come last in the page's object list, since nothing
      // after the first one is drawn here.
      break;
    }
    if (o->IsVisible() == 1 && page->IsInvalidated(o, area, x, y)) o->OnDraw(&dib);
  }
  m_flags = 0;
}

void CRenderXPage::OnRenderSpRef(CDibDC* dib, int x, int y, CPageX* page) {
  // The reference being drawn comes from the engine, because the same page may be shown by several
  // references and cannot tell which one is meant.
  CSubpageX* ref = m_pEngine ? m_pEngine->GetDrawSpRefX() : nullptr;
  if (!ref || !page || !page->GetData() || !dib) return;
  const int w = page->GetWidth(), h = page->GetHeight();
  if (w <= 0 || h <= 0) return;
  CObjXData* refData = ref->GetData();
  CObjStateXData* first = refData ? refData->GetFirstInactiveState() : nullptr;
  const bool translucent = first && first->GetTranslucentLevel() != 0;
  // A translucent reference draws its page from the origin of dib, while an opaque one draws
  // straight at its place on the panel.
  RECT viewRect = translucent ? RECT{0, 0, w, h} : RECT{x, y, x + w, y + h};
  CDibDC view;
  view.CreateMapped(*dib, &viewRect);
  CPageXDraw drawer(page->GetData());
  drawer.SetPosition(RECT{0, 0, w, h});
  drawer.Draw(&view);
  if (page->IsDebugging() && page->GetData()->GetPageJoin())
    drawer.DrawJoinNumber(dib, static_cast<int>(page->GetData()->GetPageJoin()), 0xFF0000, 1);
  const RECT area = translucent ? RECT{0, 0, w, h} : m_renderArea;
  // Objects are stored in the subpage's own coordinates, so x and y are added for the test. For an
  // opaque reference at (100, 50), an object at (10, 10) is compared with the render area as lying
  // at (110, 60).
  for (CObjX* o : page->Objects())
    if (page->IsInvalidated(o, area, x, y)) o->OnDraw(&view);
}
