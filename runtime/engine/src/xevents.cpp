// The engine's traffic: join updates to pages and objects, the join
// tables, sends, window input, navigation keys, tool tips, the native
// controls' notifications and the engine's timers.
#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"
#include "qvui/messages.h"
#include "qvui/timers.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xtimer.h"
#include "velkorengine/controlx.h"
#include "velkorengine/kindx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/popups.h"
#include "velkorengine/soundx.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

namespace {

int PointX(LPARAM l) { return static_cast<int>(static_cast<DWORD>(l) & 0xFFFF); }
int PointY(LPARAM l) { return static_cast<int>((static_cast<DWORD>(l) >> 16) & 0xFFFF); }

// The run of records of a join in a table: the first index, -1 for none.
int RunStart(const CXJoinList* list, int join) {
  if (!list || list->GetCount() == 0) return -1;
  return CXEngine::FindJoin(join, list->GetArray(), list->GetCount());
}

// The records of a join's run, taken before any handler runs: a handler
// may build a page, whose records go into the table (and get the join from
// the store instead). end tells where a run stops.
class CRun {
 public:
  template <class End>
  CRun(const CXJoinList* list, int join, End end) {
    const int start = RunStart(list, join);
    for (int i = start; i >= 0 && i < list->GetCount(); ++i) {
      CXJoin* r = list->GetAt(i);
      if (!r || r->GetJoin() != join || end(r)) break;
      Push(r);
    }
  }
  bool Found() const { return m_found; }
  std::size_t Size() const { return m_count; }
  CXJoin* operator[](std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }

 private:
  static constexpr std::size_t kInline = 16;
  void Push(CXJoin* r) {
    m_found = true;
    if (m_count < kInline)
      m_inline[m_count] = r;
    else
      m_more.push_back(r);
    ++m_count;
  }
  CXJoin* m_inline[kInline];
  std::vector<CXJoin*> m_more;
  std::size_t m_count = 0;
  bool m_found = false;
};

}  // namespace

// ---- join updates -----------------------------------------------------------

int CXEngine::OnXDigital(int join, int value) {
  BuildActivePages();
  // A page this join flips to is built before the join goes anywhere.
  if (value == 0) BuildPagesFlippedBy(join);
  FireOnXDigitalEvent(m_pConnectionWhoFiredEvent, join, value);
  const DWORD returnJoin = s_returnPageJoin, soundMute = s_soundMuteJoin, clickMute = s_clickMuteJoin;
  if (returnJoin && static_cast<DWORD>(join) == returnJoin && value == 0)
    if (CPageX* page = GetCurrentPageX()) page->DoPageFlip("Return");
  if (soundMute && static_cast<DWORD>(join) == soundMute) CSoundX::MuteSound(!value);
  if (clickMute && static_cast<DWORD>(join) == clickMute) OnSetKeyClick(value);
  // Pages built from here on take the value from the store; the run holds
  // the records of the pages built before.
  m_joinStore.SetDigital(join, value);
  const CRun run(m_pDigitalJoins.get(), join, [](const CXJoin* r) { return !r->GetPageX() && !r->GetObjX(); });
  if (!run.Found()) return 0;
  int target = -1;
  for (std::size_t i = 0; i < run.Size(); ++i) {
    auto* record = static_cast<CXJoinDigital*>(run[i]);
    if (record->GetObjX()) {
      OnXDigitalObj(record->GetObjX(), record, value);
    } else if (record->GetPageX()->OnXDigital(record, value) && record->GetPageX() != GetCurrentPageX()) {
      target = record->GetPageX()->GetId();
    }
  }
  if (target >= 0) {
    if (CPageX* page = GetCurrentPageX()) page->DoPageFlip(GetPage(target), 0);
  }
  return 1;
}

int CXEngine::OnXAnalog(int join, unsigned short value) {
  BuildActivePages();
  FireOnXAnalogEvent(m_pConnectionWhoFiredEvent, join, value);
  m_joinStore.SetAnalog(join, value);
  const CRun run(m_pAnalogJoins.get(), join, [](const CXJoin* r) { return !r->GetPageX() && !r->GetObjX(); });
  if (!run.Found()) return 0;
  for (std::size_t i = 0; i < run.Size(); ++i) {
    auto* record = static_cast<CXJoinAnalog*>(run[i]);
    if (record->GetObjX()) OnXAnalogObj(record->GetObjX(), record, value);
  }
  return 1;
}

int CXEngine::OnXSerial(int join, char* text, int length, bool a, bool b, bool c) {
  BuildActivePages();
  FireOnXSerialEvent(m_pConnectionWhoFiredEvent, join, text, length);
  m_joinStore.SetSerial(join, text, length, a, b, c);
  const CRun run(m_pSerialJoins.get(), join,
                 [](const CXJoin* r) { return !r->GetPageX() && !r->GetObjX() && !r->GetVoid(); });
  if (!run.Found()) return 0;
  for (std::size_t i = 0; i < run.Size(); ++i) {
    auto* record = static_cast<CXJoinSerial*>(run[i]);
    if (record->GetObjX())
      OnXSerialObj(record->GetObjX(), record, text, length, a, b, c);
    else if (!record->GetPageX() && record->GetVoid())
      OnXSerialSpecial(record->GetVoid(), record, text, length);
  }
  return 1;
}

int CXEngine::OnXDigitalObj(CObjX* object, CXJoinDigital* record, int value) {
  return object ? object->OnXDigital(record, value) : 0;
}

int CXEngine::OnXAnalogObj(CObjX* object, CXJoinAnalog* record, unsigned short value) {
  return object ? object->OnXAnalog(record, value) : 0;
}

int CXEngine::OnXSerialObj(CObjX* object, CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) {
  return object ? object->OnXSerial(record, text, length, a, b, c) : 0;
}

int CXEngine::OnXSerialSpecial(void* user, CXJoinSerial* record, char* text, int length) {
  if (!record || record->GetSpecialType() != 1 || !m_pDGX) return 0;
  return m_pDGX->OnXSerial(user, record->GetJoin(), text, length);
}

int CXEngine::Reset(int analog, int digital, int serial) {
  BuildActivePages();
  // Pages built later take the clear from the store.
  m_joinStore.Clear(analog != 0, digital != 0, serial != 0);
  int sum = 0;
  auto each = [&](CXJoinList* list, auto fn) {
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
      CXJoin* r = list->GetAt(i);
      if (r && r->GetObjX() && r->GetJoin() != 0) sum += fn(r);
    }
  };
  if (analog)
    each(m_pAnalogJoins.get(), [](CXJoin* r) { return r->GetObjX()->OnXAnalog(static_cast<CXJoinAnalog*>(r), 0); });
  if (digital)
    each(m_pDigitalJoins.get(), [](CXJoin* r) { return r->GetObjX()->OnXDigital(static_cast<CXJoinDigital*>(r), 1); });
  if (serial)
    each(m_pSerialJoins.get(), [](CXJoin* r) {
      return r->GetObjX()->OnXSerial(static_cast<CXJoinSerial*>(r), nullptr, 0, true, true, false);
    });
  return sum != 0 ? 1 : 0;
}

int CXEngine::OnXCommand(unsigned int command, WPARAM, LPARAM) {
  BuildActivePages();
  if (command == 0 || command == 31) {
    FireClearAllEvent(m_pConnectionWhoFiredEvent);
    const int result = Reset(1, 1, 1);
    if (m_pSocketList && !m_pSocketList->IsCondensedUpdateEnabled() && m_pPrjXData) {
      m_pPrjXData->OnAllConnectionCompleted();
      m_pPrjXData->OnSingleConnectionSucceeded();
    }
    return result;
  }
  if (command == 22) {
    if (m_pSocketList && m_pSocketList->IsCondensedUpdateEnabled() && m_pPrjXData) {
      m_pPrjXData->OnAllConnectionCompleted();
      m_pPrjXData->OnSingleConnectionSucceeded();
    }
    return 1;
  }
  return 0;
}

int CXEngine::OnCSConnectionChanged(int state) {
  BuildActivePages();
  if (state == 3)
    FireOnXDisconnectEvent(m_pConnectionWhoFiredEvent);
  else if (state == 0)
    FireOnXConnectEvent(m_pConnectionWhoFiredEvent);
  return OnXAnalog(kConnectionStateJoin, static_cast<unsigned short>(state));
}

int CXEngine::GetDigitalValue(int join, int& value) {
  CompleteBuild();
  const int start = RunStart(m_pDigitalJoins.get(), join);
  if (start < 0) return 0;
  CObjX* object = m_pDigitalJoins->GetAt(start)->GetObjX();
  if (!object) return 0;
  object->GetValue(join, value);
  return 1;
}

int CXEngine::GetAnalogValue(int join, unsigned short& value) {
  CompleteBuild();
  const int start = RunStart(m_pAnalogJoins.get(), join);
  if (start < 0) return 0;
  CObjX* object = m_pAnalogJoins->GetAt(start)->GetObjX();
  if (!object) return 0;
  object->GetValue(join, value);
  return 1;
}

int CXEngine::GetSerialValue(int join, int& length, char* buffer, int capacity) {
  CompleteBuild();
  const int start = RunStart(m_pSerialJoins.get(), join);
  if (start < 0) return 0;
  CObjX* object = m_pSerialJoins->GetAt(start)->GetObjX();
  if (!object) return 0;
  CXJoinSerial* text = object->GetXJoinSerialIndirectText();
  const int size = text ? text->GetSize() : 0;
  if (!buffer || capacity < size + 3) return 0;
  length = size;
  if (text && text->GetValue())
    text->GetValue(buffer, length);
  else
    buffer[0] = buffer[1] = buffer[2] = 0;
  return 1;
}

// ---- join tables --------------------------------------------------------------

int CXEngine::FindJoin(int join, CXJoin* const* array, int count) {
  if (!array || count < 1) return -1;
  int low = 0, high = count - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int j = array[middle] ? array[middle]->GetJoin() : 0;
    if (join < j)
      high = middle - 1;
    else if (join > j)
      low = middle + 1;
    else
      return FindJoinFirst(join, array, middle);
  }
  return -1;
}

int CXEngine::FindJoinFirst(int join, CXJoin* const* array, int index) {
  while (index > 0 && array[index - 1] && array[index - 1]->GetJoin() == join) --index;
  return index;
}

CXJoinDigital* CXEngine::FindXJoinDigitalForObj(CObjX* object, CXJoin* const* array, int count) {
  if (!array) return nullptr;
  for (int i = 0; i < count; ++i)
    if (array[i] && array[i]->GetObjX() == object) return static_cast<CXJoinDigital*>(array[i]);
  return nullptr;
}

int CXEngine::AddJoinFirst(CXJoinList* list, CXJoin* record) {
  if (!list || !record) return 0;
  list->Slots().assign({record, nullptr});
  list->SetCount(1);
  return 1;
}

int CXEngine::AddJoinNext(CXJoinList* list, CXJoin* record) {
  if (!list || !record) return 0;
  if (list->GetCount() == 0) return AddJoinFirst(list, record);
  std::vector<CXJoin*>& slots = list->Slots();
  const int count = list->GetCount();
  const int join = record->GetJoin();
  // The first record with a greater number; records of equal numbers are
  // passed (the new one lands after them) unless one has the same object.
  auto begin = slots.begin(), end = slots.begin() + count;
  auto at = std::upper_bound(begin, end, join, [](int j, const CXJoin* r) { return j < r->GetJoin(); });
  for (auto it = std::lower_bound(begin, at, join, [](const CXJoin*r, int j) { return r->GetJoin() < j; }); it != at;
       ++it)
    if (record->GetObjX() && (*it)->GetObjX() == record->GetObjX()) return 0;
  slots.insert(at, record);
  list->SetCount(count + 1);
  if (static_cast<int>(slots.size()) < count + 2) slots.push_back(nullptr);
  slots[static_cast<std::size_t>(count + 1)] = nullptr;
  return 1;
}

namespace {
template <class T>
T* AddRecord(CXJoinList* list, unsigned long kind, CPageX* page, CObjX* object, int join, void* user, int special,
             std::set<std::pair<int, const void*>>* bulk) {
  if (join == 0 || !list) return nullptr;
  CXJoin* record = CXJoin::New(kind);
  if (!record) return nullptr;
  bool added = false;
  if (record->Create(page, object, join, user, special)) {
    if (bulk) {
      // While the engine builds, records are collected and put in order
      // once at the end (BuildEx of the tables); the same object binds a
      // number once.
      if (!object || bulk->insert({join, object}).second) {
        list->Slots().push_back(record);
        list->SetCount(list->GetCount() + 1);
        added = true;
      }
    } else {
      added = CXEngine::AddJoinNext(list, record) != 0;
    }
  }
  if (!added) {
    delete record;
    return nullptr;
  }
  return static_cast<T*>(record);
}
}  // namespace

CXJoinDigital* CXEngine::AddJoinDigital(CPageX* page, CObjX* object, int join) {
  return AddRecord<CXJoinDigital>(m_pDigitalJoins.get(), CXJoin::kDigital, page, object, join, nullptr, 0,
                                  m_building ? &m_bulk[1] : nullptr);
}

CXJoinAnalog* CXEngine::AddJoinAnalog(CPageX* page, CObjX* object, int join) {
  return AddRecord<CXJoinAnalog>(m_pAnalogJoins.get(), CXJoin::kAnalog, page, object, join, nullptr, 0,
                                 m_building ? &m_bulk[0] : nullptr);
}

CXJoinSerial* CXEngine::AddJoinSerial(CPageX* page, CObjX* object, int join, void* user, int special) {
  return AddRecord<CXJoinSerial>(m_pSerialJoins.get(), CXJoin::kSerial, page, object, join, user, special,
                                 m_building ? &m_bulk[2] : nullptr);
}

void CXEngine::BeginBulkJoins() {
  m_building = true;
  for (auto& s : m_bulk) s.clear();
  // The lists may hold records of pages built before: their terminators
  // go while records are appended.
  for (CXJoinList* list : {m_pAnalogJoins.get(), m_pDigitalJoins.get(), m_pSerialJoins.get()})
    if (list) list->Slots().resize(static_cast<std::size_t>(list->GetCount()));
}

void CXEngine::EndBulkJoins() {
  if (!m_building) return;
  m_building = false;
  for (auto& s : m_bulk) s.clear();
  for (CXJoinList* list : {m_pAnalogJoins.get(), m_pDigitalJoins.get(), m_pSerialJoins.get()}) {
    if (!list) continue;
    std::vector<CXJoin*>& slots = list->Slots();
    slots.resize(static_cast<std::size_t>(list->GetCount()));
    // Equal numbers are in the order of their pages, as when every page is
    // built at once in file order (records of no page, added after the
    // build, after them), each page's in the order they were added.
    auto pageOrder = [](const CXJoin* r) { return r->GetPageX() ? r->GetPageX()->GetId() : INT_MAX; };
    std::stable_sort(slots.begin(), slots.end(), [&](const CXJoin* a, const CXJoin* b) {
      if (a->GetJoin() != b->GetJoin()) return a->GetJoin() < b->GetJoin();
      return pageOrder(a) < pageOrder(b);
    });
    if (!slots.empty()) slots.push_back(nullptr);
  }
}

// ---- sending ------------------------------------------------------------------

int CXEngine::SendXDigital(int join, int value, int repeat) {
  // A simulation answers from the join tables: every page is in them then.
  if (m_pSimulMode) CompleteBuild();
  if (m_pSimulMode) return m_pSimulMode->SimulateDigital(reinterpret_cast<void*>(-1), join, value);
  if (!m_pSocketList) return 0;
  if (repeat && m_digitalRepeat) return m_pSocketList->SendXDigitalContinuous(join, value, -1);
  return m_pSocketList->SendXDigital(join, value, -1);
}

int CXEngine::SendXAnalog(int join, unsigned short value) {
  if (m_pSimulMode) CompleteBuild();
  if (m_pSimulMode) return m_pSimulMode->SimulateAnalog(reinterpret_cast<void*>(-1), join, value);
  if (!m_pSocketList) return 0;
  return m_pSocketList->SendXAnalog(join, value, -1);
}

int CXEngine::SendXSerial(int join, char* text, int length) {
  if (!m_pSocketList || !text || length < 0) return 0;
  return m_pSocketList->SendXSerial(join, text, length, -1);
}

bool CXEngine::KnowsConnection(void* connection) const {
  return m_pSocketList && connection && m_pSocketList->ContainsSocket(static_cast<CSocket*>(connection));
}

int CXEngine::SendXDigital(void* connection, int join, int value, int repeat) {
  if (!connection || connection == m_pSocketList || m_pSimulMode) return SendXDigital(join, value, repeat);
  if (!KnowsConnection(connection)) return 0;
  const int joins[1] = {join};
  const int values[1] = {value};
  return m_pSocketList->SendXDigitalMulti(joins, values, 1, static_cast<CSocket*>(connection)->GetSocketId());
}

int CXEngine::SendXAnalog(void* connection, int join, unsigned short value) {
  if (!connection || connection == m_pSocketList || m_pSimulMode) return SendXAnalog(join, value);
  if (!KnowsConnection(connection)) return 0;
  const int joins[1] = {join};
  const unsigned short values[1] = {value};
  return m_pSocketList->SendXAnalogMulti(joins, values, 1, static_cast<CSocket*>(connection)->GetSocketId());
}

int CXEngine::SendXSerial(void* connection, int join, char* text, int length) {
  if (!connection || connection == m_pSocketList) return SendXSerial(join, text, length);
  if (!KnowsConnection(connection) || !text || length < 0) return 0;
  return m_pSocketList->SendXSerial(join, text, length, 0, static_cast<CSocket*>(connection)->GetSocketId());
}

// ---- connections and script events --------------------------------------------

// The connections are the socket list's control-system connections, the
// same handles that the join and connection events carry (the host hands
// the engine the connection whose joins it passes on), so that a script's
// connection object is the one its handlers are called on. The socket list
// itself still stands for every connection at once.
void* CXEngine::GetFirstConnection() const { return m_pSocketList ? m_pSocketList->GetFirstConnection() : nullptr; }

void* CXEngine::GetNextConnection(void* connection) const {
  if (!m_pSocketList || !connection || connection == m_pSocketList) return nullptr;
  return m_pSocketList->GetNextConnection(connection);
}

int CXEngine::IsConnected(void* connection) const {
  if (!connection || !m_pSocketList) return 0;
  if (connection == m_pSocketList) return m_pSocketList->IsXConnected();
  return KnowsConnection(connection) ? m_pSocketList->IsConnected(connection) : 0;
}

int CXEngine::Reconnect(int mode) { return m_pSocketList ? m_pSocketList->Reconnect(mode) : 0; }

int CXEngine::FireOnXDigitalEvent(void* connection, int join, int value) {
  m_pScriptHost->OnDigital(connection, join, !value);
  return 1;
}

int CXEngine::FireOnXAnalogEvent(void* connection, int join, unsigned short value) {
  m_pScriptHost->OnAnalog(connection, join, value);
  return 1;
}

int CXEngine::FireOnXSerialEvent(void* connection, int join, char* text, int length) {
  m_pScriptHost->OnSerial(connection, join, text, length);
  return 1;
}

int CXEngine::FireOnXConnectEvent(void* connection) {
  m_pScriptHost->OnConnect(connection);
  return 1;
}

int CXEngine::FireOnXDisconnectEvent(void* connection) {
  m_pScriptHost->OnDisconnect(connection);
  return 1;
}

int CXEngine::FireClearAllEvent(void* connection) {
  m_pScriptHost->OnClearAll(connection);
  return 1;
}

// ---- window input -----------------------------------------------------------------

int CXEngine::OnLButtonDown(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pages.empty() || !page) return 0;
  if (page->OnLButton(velkorengine::WM_LBUTTONDOWN, PointX(lParam), PointY(lParam))) return 1;
  if (m_pLastTouch && m_pLastTouch->IsTouchable() && GetCurrentPageX() == page) return 0;
  return 1;
}

int CXEngine::OnLButtonUp(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pages.empty() || !page) return 0;
  return page->OnLButton(velkorengine::WM_LBUTTONUP, PointX(lParam), PointY(lParam));
}

int CXEngine::OnLButtonMove(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pages.empty() || !page) return 0;
  return page->OnLButton(velkorengine::WM_MOUSEMOVE, PointX(lParam), PointY(lParam));
}

int CXEngine::OnRButtonDown(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pages.empty() || !page) return 0;
  return page->OnRButton(velkorengine::WM_RBUTTONDOWN, PointX(lParam), PointY(lParam));
}

int CXEngine::OnRButtonUp(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pages.empty() || !page) return 0;
  return page->OnRButton(velkorengine::WM_RBUTTONUP, PointX(lParam), PointY(lParam));
}

int CXEngine::OnHitTest(WPARAM, LPARAM lParam) {
  CPageX* page = GetCurrentPageX();
  if (m_pPrjXData && m_pPrjXData->IsDebugMode() && m_pToolTip && page) {
    POINT p{PointX(lParam), PointY(lParam)};
    page->OnHitTest(p);
  }
  return 1;
}

int CXEngine::OnToolTipNotify(int toolId) {
  if (!m_pToolTip) return 0;
  char buffer[CObjX::kToolTipSize] = {0};
  int width = 0;
  if (CPageX* page = GetCurrentPageX()) page->GetToolTipText(m_hOffscreenDC, buffer, width);
  if (width) return m_pToolTip->OnNeedText(toolId, buffer, width);
  m_pToolTip->Activate(false);
  return 0;
}

// ---- native controls ------------------------------------------------------------------

CObjX* CXEngine::GetObjForHwnd(HWND window) const {
  CPageX* page = GetCurrentPageX();
  if (!page) return nullptr;
  for (CObjX* o = page->GetHeadObj(); o; o = o->m_pNext)
    if (o->IsHwndInObject(window)) return o;
  return nullptr;
}

int CXEngine::GetTextColorAndFaceColorForHwnd(HWND window, unsigned long colors[2], HBRUSH& brush) const {
  CObjX* object = GetObjForHwnd(window);
  CObjStateXData* state = object ? object->GetCurrentMode() : nullptr;
  if (!state) return 0;
  colors[0] = state->GetTextState() ? state->GetTextState()->GetTextColor() : 0;
  colors[1] = state->GetAppearState() ? state->GetAppearState()->GetFaceColor() : 0;
  brush = object->GetBGBrush(static_cast<COLORREF>(colors[1]));
  return 1;
}

CObjStateXData* CXEngine::GetStateForHwnd(HWND window) const {
  CPageX* page = GetCurrentPageX();
  RECT r{};
  if (!page || !page->GetData() || !PanelRectOfHwnd(window, r)) return nullptr;
  CObjXData* data = page->GetData()->GetObjEnclosing(r);
  if (!data) return nullptr;
  for (CObjStateXData* s = data->GetFirstInactiveState(); s; s = data->GetNextInactiveState())
    if (s->GetHWND() == window) return s;
  return nullptr;
}

int CXEngine::PanelRectOfHwnd(HWND window, RECT& rect) const {
  if (!m_hWnd || !window) return 0;
  CXChildWindow* child = FindChildWindow(window);
  if (!child) return 0;
  rect = child->GetRect();
  return 1;
}

void CXEngine::OnListBoxSelectionChange(HWND window) {
  CXChildWindow* child = FindChildWindow(window);
  if (auto* combo = child ? dynamic_cast<CComboX*>(child->GetOwner()) : nullptr) combo->OnSelectionChange();
}

void CXEngine::OnEditBoxFocusChange(HWND window, int gained) {
  CXChildWindow* child = FindChildWindow(window);
  auto* edit = child ? dynamic_cast<CEditBoxX*>(child->GetOwner()) : nullptr;
  if (!edit) return;
  if (auto* box = dynamic_cast<CXEditBox*>(child)) box->SetFocus(gained != 0);
  edit->OnFocusChange(gained);
}

void CXEngine::OnListBoxSelect(HWND window, int index) {
  auto* list = dynamic_cast<CXListBox*>(FindChildWindow(window));
  if (!list) return;
  list->SetCurSel(index);
  OnListBoxSelectionChange(window);
}

void CXEngine::OnEditBoxTextChange(HWND window, const std::string& text) {
  if (auto* edit = dynamic_cast<CXEditBox*>(FindChildWindow(window))) edit->OnUserText(text);
}

// ---- timers and sound -------------------------------------------------------------

int CXEngine::SetPJNXTimer(int join) {
  if (GetPJNXTimerId() && !KillPJNXTimer()) return SendXDigital(join, 1, 0);
  const UINT_PTR id = qvui::SetTimer(nullptr, 0, kPageJoinDelayMs, &CXEngine::PJNXTimerProc);
  if (!id) return SendXDigital(join, 1, 0);
  SetPJNXTimerId(id);
  SetPressedJoinNumber(join);
  return 1;
}

int CXEngine::KillPJNXTimer() {
  const UINT_PTR id = GetPJNXTimerId();
  if (!id) return 1;
  const int result = qvui::KillTimer(nullptr, id);
  SetPJNXTimerId(0);
  return result;
}

void CXEngine::PJNXTimerProc(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message != qvui::WM_TIMER) return;
  CXEngine* engine = GetThreadEngine();
  if (!engine) {
    qvui::KillTimer(nullptr, id);
    return;
  }
  const int join = engine->GetPressedJoinNumber();
  if (join && engine->GetPJNXTimerId() == id) {
    engine->SendXDigital(join, 1, 0);
    engine->SetPressedJoinNumber(0);
  }
  if (engine->GetPJNXTimerId() != id) qvui::KillTimer(nullptr, id);
  engine->KillPJNXTimer();
}

int CXEngine::SliderTimer(CXTimer*, void* argument) {
  auto* engine = static_cast<CXEngine*>(argument);
  if (!engine) return 0;
  // The timer's own thread: the step runs on the UI thread.
  engine->PostTask([engine] { engine->StepHighlightedSlider(); });
  return 1;
}

void CXEngine::StepHighlightedSlider() {
  auto* slider = dynamic_cast<CSliderX*>(m_pHighlightedObj);
  if (!slider || !m_pSliderTimer) return;
  if (m_sliderStep == 0) {
    // One hundredth of the slider's range a tick.
    auto* data = dynamic_cast<CSliderXData*>(slider->GetData());
    const unsigned range = data && data->GetMaxAnalogValue() ? data->GetMaxAnalogValue() : 100;
    m_sliderStep = static_cast<int>(std::max(1u, range / 100));
  }
  const int up = m_sliderDirection == 0 || m_sliderDirection == 3;
  slider->StepValue(up ? m_sliderStep : -m_sliderStep);
}

void CXEngine::UpdateTime(unsigned long long offset) { CClockX::UpdateTime(offset); }

int CXEngine::ApplyKeyClick(int) {
  // The key click's sound page is one of the pages that act on joins.
  BuildActivePages();
  if (CSoundX::IsKeyClickMute() || !m_pPrjXData || m_pages.empty()) return 0;
  for (auto& page : m_pages) {
    const char* name = page->GetData() ? page->GetData()->GetPageName() : nullptr;
    if (!name || qv::CompareNoCase(name, kSoundManagerPage) != 0) continue;
    for (CObjX* o = page->GetHeadObj(); o; o = o->m_pNext) {
      if (!o->GetData() || o->GetData()->GetJoin() != 0xFFFFFFFFu) continue;
      const int start = RunStart(m_pDigitalJoins.get(), -1);
      if (start < 0) return 0;
      auto* record = static_cast<CXJoinDigital*>(m_pDigitalJoins->GetAt(start));
      record->SetValue(1);
      o->OnXDigital(record, 0);
      return 1;
    }
  }
  return 0;
}

void CXEngine::OnSetKeyClick(int value) { CSoundX::MuteClick(!value); }

void CXEngine::SetMasterMode(int value) { CSoundX::MuteSound(!value); }

void CXEngine::SetKeyClickMode(int mode) { CSoundX::SetKeyClickMode(mode); }

void CXEngine::SetWavMode(int mode) { CSoundX::SetWavMode(mode); }

// ---- navigation ----------------------------------------------------------------

int CXEngine::OnNavKeyPress(int down, NavKey direction) {
  if (down == m_lastNavKeyState) return 0;
  m_lastNavKeyState = down;
  auto* slider = dynamic_cast<CSliderX*>(m_pHighlightedObj);
  const bool navigable =
      m_pHighlightedObj && m_pHighlightedObj->GetData() && m_pHighlightedObj->GetData()->GetNavData();
  if (direction == 4) {
    if (navigable && slider && down) {
      slider->SetAdjustMode(!slider->GetAdjustMode());
      slider->Update();
      DoNavigationUpdate();
      return 1;
    }
    ProcessNavJoinAndPageFlip(4, down);
  } else if (down) {
    if (slider && slider->GetAdjustMode()) {
      m_sliderDirection = direction;
      m_sliderStep = 0;
      if (!m_pSliderTimer)
        m_pSliderTimer = std::make_unique<CXTimer>(0, kSliderRepeatMs, &CXEngine::SliderTimer, this, 2, nullptr);
      DoNavigationUpdate();
      return 1;
    }
    const CPageX* before = GetCurrentPageX();
    if (!ProcessNavJoinAndPageFlip(direction, 1) && m_pHighlightedObj && GetCurrentPageX() == before) {
      for (int i = 0;; ++i) {
        const _NavigateTo_PtrEntry choice = m_pHighlightedObj->GetNavChoice(direction, i);
        if (choice.reference && !choice.reference->IsVisible()) continue;
        if (choice.object) DoNavigationChange(choice.object, choice.reference);
        break;
      }
    }
  } else {
    ProcessNavJoinAndPageFlip(direction, 0);
    m_pSliderTimer.reset();
  }
  DoNavigationUpdate();
  return 1;
}

int CXEngine::ProcessNavJoinAndPageFlip(int direction, int down) {
  if (direction < 0 || direction > 4) return 0;
  if (down) {
    CObjNavigationXData* nav =
        m_pHighlightedObj && m_pHighlightedObj->GetData() ? m_pHighlightedObj->GetData()->GetNavData() : nullptr;
    if (!nav) return 0;
    const int join = static_cast<int>(nav->GetNavJoin(direction));
    m_navJoins[direction] = join;
    if (join) SendXDigital(join, 1, 0);
    const char* name = nav->GetNavPageFlipName(direction);
    if (name && *name) {
      if (CPageX* page = GetCurrentPageX()) page->DoPageFlip(name);
      return 1;
    }
    return 0;
  }
  if (m_navJoins[direction]) SendXDigital(m_navJoins[direction], 0, 0);
  return 0;
}

void CXEngine::DoNavigationChange(CObjX* object, CSubpageX* reference) {
  // References lead to the default object of the page they show; a cycle
  // of references ends after a few steps.
  for (int depth = 0; object && object->GetClassId() == 10; ++depth) {
    auto* ref = static_cast<CSubpageX*>(object);
    CPageX* shown = ref->GetPageXRef();
    CObjX* next = shown ? shown->GetDefaultNavObj() : nullptr;
    if (!next || !ref->IsVisible() || depth >= 8) {
      if (CPageX* page = GetCurrentPageX(); page && depth < 8) {
        // The page picks among its visible references; it calls back here
        // with a plain object or none.
        static thread_local int nesting = 0;
        if (nesting < 4) {
          ++nesting;
          page->SetBestSubpageHighlightedObj();
          --nesting;
        }
      }
      return;
    }
    reference = ref;
    object = next;
  }
  CObjX* oldObject = m_pHighlightedObj;
  CSubpageX* oldReference = m_pHighlightedSPR;
  m_pHighlightedObj = object;
  m_pHighlightedSPR = reference;
  if (oldReference)
    oldReference->Update();
  else if (oldObject)
    oldObject->Update();
  DoNavigationUpdate();
}

void CXEngine::DoNavigationUpdate() {
  if (m_pHighlightedSPR)
    m_pHighlightedSPR->Update();
  else if (m_pHighlightedObj)
    m_pHighlightedObj->Update();
}

// ---- the engine's side of page flips --------------------------------------------

unsigned long CXEngine::DoPageFlip(CPageX* target, int byName) {
  CPageX* current = GetCurrentPageX();
  if (!current) return 1;
  if (byName) {
    if (!target || !target->GetData()) return 1;
    if (target == current) return 0x20003;
  } else {
    target = GetPage(GetPrevPageID());
    if (!target || target == current) return 0x20003;
  }
  // The script may refuse; the page's flip then finds the flip in progress
  // and goes ahead.
  if (const unsigned long answer = SendPagePreShowHideEvents(current, target)) return answer;
  current->DoPageFlip(byName ? target->GetData()->GetPageName() : "Return");
  return 0;
}

unsigned long CXEngine::SendPagePreShowHideEvents(CPageX* from, CPageX* to) {
  if (m_pageFlipInProgress) return 0;
  const unsigned long hide = m_pScriptHost->OnPagePreHide(from);
  if (hide == IXScriptHost::kFailed || hide == IXScriptHost::kRefuseHide) return hide;
  const unsigned long show = m_pScriptHost->OnPagePreShow(to);
  if (show == IXScriptHost::kFailed || show == IXScriptHost::kRefuseShow) return show;
  m_pageFlipInProgress = 1;
  return 0;
}

unsigned long CXEngine::SendPageShowHideEvents(CPageX* from, CPageX* to) {
  if (!m_pageFlipInProgress) return 0;
  m_pageFlipInProgress = 0;
  if (m_pScriptHost->OnPageHide(from) == IXScriptHost::kFailed) return 1;
  return m_pScriptHost->OnPageShow(to) == IXScriptHost::kFailed ? 1 : 0;
}

unsigned long CXEngine::SendSubpageRefPreShowHideEvents(CPageX* page, int show) {
  return show ? m_pScriptHost->OnPagePreShow(page) : m_pScriptHost->OnPagePreHide(page);
}

int CXEngine::GetCurrentHardware(unsigned short& ipId, unsigned char** address, unsigned short& port) {
  CPageX* page = GetCurrentPageX();
  if (!page) {
    ipId = 0;
    port = 0;
    return 0;
  }
  return page->GetHardware(ipId, address, port);
}

int CXEngine::GetCurrentHardware(unsigned short& ipId, char** hostName, unsigned short& port) {
  CPageX* page = GetCurrentPageX();
  if (!page) {
    ipId = 0;
    port = 0;
    return 0;
  }
  return page->GetHardware(ipId, hostName, port);
}
