// The engine's lifecycle: construction, loading and building a project,
// status texts, the engine registry, the UI thread's posted work and the
// paint passes.
#include "velkorengine/xengine.h"

#include "velkordata/dgxsrv.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"
#include "qvcore/version.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xtimer.h"
#include "velkordraw/objxdraw.h"
#include "velkordraw/velkordraw.h"
#include "velkorengine/controlx.h"
#include "velkorengine/debuginfo.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/popups.h"
#include "velkorengine/subpagex.h"

namespace {

// The work window brings work from other threads to the engine. PostTask queues a function and
// posts kWorkMessage, InvalidateRect queues a rectangle and posts kPaintMessage, and
// WorkWindowProc answers them with RunPostedTasks and Paint. The messages carry no data of their
// own, as the queues in the engine hold it.
const char* const kWorkClass = "VelkorEngineWork";
const UINT kWorkMessage = qvui::RegisterWindowMessage("VelkorEngineWork");
const UINT kPaintMessage = qvui::RegisterWindowMessage("VelkorEnginePaint");

// The engine of each master thread.
std::mutex g_registryLock;
// The key is a master thread, not the calling thread. Cleanup sets the entry to null and leaves
// the key, so a lookup has to expect null.
std::map<DWORD, CXEngine*> g_registry;

// The engine of each work window.
std::mutex g_windowLock;
std::map<HWND, CXEngine*> g_workWindows;

DWORD CallerMaster() { return MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId()); }

// More invalid rectangles than this are drawn as their bounding box.
constexpr std::size_t kMaxInvalidRects = 64;

// Equal edges count as inside, so a rectangle contains itself and asking twice for the same area
// adds nothing to the invalid list.
bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// A code without a text, 0 among them, gives null, which GetStatusMsg passes on to its caller.
const char* StatusText(int code) {
  switch (code) {
    case CXEngine::kStatusNoDisplayList: return "Could not be initialized from the display list.";
    case CXEngine::kStatusNoPages: return "No pages in the display list.";
    case CXEngine::kStatusPageFailed: return "Could not initialize a page in the display list.";
    case CXEngine::kStatusObjectFailed: return "Could not initialize an object in a page in the display list.";
    default: return nullptr;
  }
}

}  // namespace

// These four joins are static, one value each for the whole process. Init sets them to 0 and Build
// fills them from the project.
std::atomic<DWORD> CXEngine::s_returnPageJoin{0};
std::atomic<DWORD> CXEngine::s_soundMuteJoin{0};
std::atomic<DWORD> CXEngine::s_clickMuteJoin{0};
std::atomic<DWORD> CXEngine::s_soundFeedbackJoin{0};

namespace velkorengine {

int Initialize() {
  velkordata::Initialize();
  velkordraw::Initialize();
  velkorcomm::Initialize();
  return 1;
}

int Destroy() {
  velkordata::Destroy();
  velkordraw::Destroy();
  velkorcomm::Destroy();
  return 1;
}

const char* VersionText() { return qv::kFileVersion; }

UINT WorkMessage() { return kWorkMessage; }

}  // namespace velkorengine

// ---- the tool tip and the dynamic-graphics wrapper ------------------------

CToolTipWnd::CToolTipWnd(IXPanelHost* host, const RECT& area) : m_pHost(host), m_rect(area) {
  if (m_pHost) m_pNative = m_pHost->CreateNativeToolTip(area);
}

CToolTipWnd::~CToolTipWnd() {
  if (m_pHost && m_pNative) m_pHost->DestroyNativeToolTip(m_pNative);
}

void CToolTipWnd::Activate(bool on) {
  m_active = on;
  if (m_pNative) m_pNative->Activate(on);
}

void CToolTipWnd::SetText(const char* text) {
  // Null, empty or unchanged text leaves the stored text alone, so OnNeedText then hands the
  // native tip the last text it had.
  if (!text || !*text || m_text == text) return;
  m_text = text;
}

int CToolTipWnd::OnNeedText(int toolId, const char* text, int maxWidth) {
  if (toolId != 1) return 0;
  m_maxWidth = maxWidth;
  SetText(text);
  if (m_pNative) m_pNative->SetText(m_text.c_str(), maxWidth);
  return 1;
}

// Registers newly built pages with the dynamic-graphics service, starting it on the first call,
// and connects the objects this yields to their serial joins. BuildPages and BuildActivePages may
// call it again and again: m_registered keeps a page from being registered twice.
int CDGX::OnPagesBuilt() {
  CPrjXDataPC* data = m_pEngine ? m_pEngine->GetPrjXData() : nullptr;
  if (!data) return 0;
  const int pages = m_pEngine->GetPageCount();
  // Growing the vector keeps the flags already set; only added entries start at 0.
  m_registered.resize(static_cast<std::size_t>(pages), 0);
  std::vector<CDGXObj*> made;
  CDGXSrv* service = data->GetDGXSrv();
  if (!service) {
    // The service registers every page built so far as it starts.
    if (!data->StartDGService()) return 0;
    service = data->GetDGXSrv();
    for (int i = 0; i < pages; ++i)
      if (m_pEngine->IsPageBuilt(i)) m_registered[static_cast<std::size_t>(i)] = 1;
    // The object list belongs to the service, so it is walked under the service's own lock and the
    // objects are copied out. The joins below are then handled without holding it.
    std::lock_guard<std::recursive_mutex> lock(service->ObjListLock());
    if (CDGXObjList* list = service->GetDGObjList())
      for (CNode* n = list->GetHead(); n; n = n->m_pNext) made.push_back(static_cast<CDGXObj*>(n));
  } else {
    int i = 0;
    // The counter i runs in step with the page index, so it names the same page in m_registered
    // and in the engine.
    for (CPageXData* page : data->PageIndex()) {
      if (i >= pages) break;
      if (!m_registered[static_cast<std::size_t>(i)] && m_pEngine->IsPageBuilt(i)) {
        m_registered[static_cast<std::size_t>(i)] = 1;
        std::vector<CDGXObj*> add = service->RegisterBuiltPage(page);
        made.insert(made.end(), add.begin(), add.end());
      }
      ++i;
    }
  }
  // Each serial join of the service's objects is bound once, to the first
  // object that has it; the service hands a value on to the others of the
  // join. A join that came before the object was registered goes to it now.
  std::set<int> replayed;
  for (CDGXObj* obj : made) {
    const int join = static_cast<int>(obj->GetDGSerialJoin());
    // Join 0 means that the object has no join. For others, m_joins lasts across calls while
    // replayed lasts for one: with two new objects on join 12, the join is added once and its
    // stored text is sent once, through the first object.
    if (join == 0) continue;
    if (m_joins.insert(join).second) m_pEngine->AddJoinSerial(nullptr, nullptr, join, obj, 1);
    CXJoinStore::Entry* last = m_pEngine->GetJoinStore().Find(CXJoinStore::kSerial, join);
    if (last && replayed.insert(join).second) service->OnXSerial(obj, 1, last->Text(), last->TextLength());
  }
  return 1;
}

int CDGX::OnXSerial(void* context, int, char* text, int length) {
  CPrjXDataPC* data = m_pEngine ? m_pEngine->GetPrjXData() : nullptr;
  CDGXSrv* service = data ? data->GetDGXSrv() : nullptr;
  if (!service) return 0;
  service->OnXSerial(context, 1, text, length);
  return 1;
}

// ---- construction -----------------------------------------------------------

CXEngine::CXEngine(HWND window, CSocketList* sockets) { Construct(window, sockets); }

CXEngine::CXEngine() { Construct(nullptr, nullptr); }

// The work window comes last, so that the window procedure can't reach an engine whose fields are
// not set yet. Registration follows Init for the same reason: GetThreadEngine hands out the engine
// from then on.
void CXEngine::Construct(HWND window, CSocketList* sockets) {
  m_uiThread = qvui::GetCurrentThreadId();
  Init(window, sockets);
  RegisterInRegistry(this);
  m_digitalRepeat = 1;
  m_pHighlightedObj = nullptr;
  m_pHighlightedSPR = nullptr;
  m_pSPRNowDrawing = nullptr;
  m_pDrawSpRef = m_pUpdateSpRef = m_pAnimatingSpRef = nullptr;
  m_lastNavKeyState = 0;
  m_pConnectionWhoFiredEvent = nullptr;
  m_pSimulMode = nullptr;
  CreateWorkWindow();
}

void CXEngine::Init(HWND window, CSocketList* sockets) {
  m_hWnd = window;
  m_pSocketList = sockets;
  // Page indexes start at 0, so -1 stands for no page.
  m_curPage = -1;
  m_startPage = -1;
  m_pageCount = 0;
  m_lastStatus = 0;
  m_pageFlipInProgress = 0;
  m_pjnxTimer = 0;
  std::fill(std::begin(m_navJoins), std::end(m_navJoins), 0);
  m_masterVolume = 65535;
  m_keyClickVolume = m_wavVolume = m_intercomVolume = 32767;
  m_pageJoinXmit = 1;
  m_pageJoinXmitDelay = 0;
  m_loadOOTBF = 0;
  s_returnPageJoin = s_soundMuteJoin = s_clickMuteJoin = s_soundFeedbackJoin = 0;
  CObjXDraw::SetAppHWND(window);
}

void CXEngine::RegisterInRegistry(CXEngine* engine) {
  std::lock_guard<std::mutex> lock(g_registryLock);
  g_registry[CallerMaster()] = engine;
}

CXEngine* CXEngine::GetThreadEngine() {
  std::lock_guard<std::mutex> lock(g_registryLock);
  // Indexing the map adds a null entry for a master thread it doesn't know, so even this lookup
  // can write and needs the lock.
  return g_registry[CallerMaster()];
}

void CXEngine::CreateWorkWindow() {
  // The static initializer runs once per process, so further engines reuse the window class
  // instead of registering it again.
  static const bool registered = [] {
    qvui::RegisterClass(kWorkClass, &CXEngine::WorkWindowProc);
    return true;
  }();
  (void)registered;
  m_hWorkWnd = qvui::CreateWindow(kWorkClass, "", 0, 0, 0, 0, 0, nullptr);
  if (m_hWorkWnd) {
    std::lock_guard<std::mutex> lock(g_windowLock);
    g_workWindows[m_hWorkWnd] = this;
  }
}

// A static procedure has no engine of its own and finds it by window handle. The lock is released
// before the engine runs, since a task or paint may create or destroy an engine, which takes the
// same lock. Messages for a window not in the map get the default handling.
LRESULT CXEngine::WorkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CXEngine* engine = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_windowLock);
    auto it = g_workWindows.find(hwnd);
    if (it != g_workWindows.end()) engine = it->second;
  }
  if (engine && message == kWorkMessage) {
    engine->RunPostedTasks();
    return 0;
  }
  if (engine && message == kPaintMessage) {
    engine->Paint();
    return 0;
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// Cleanup runs while the work window still exists. The window then leaves the map before it is
// destroyed, so a late message finds no engine, and tasks queued during the cleanup are dropped
// last.
CXEngine::~CXEngine() {
  Cleanup();
  if (m_hWorkWnd) {
    {
      std::lock_guard<std::mutex> lock(g_windowLock);
      g_workWindows.erase(m_hWorkWnd);
    }
    qvui::DestroyWindow(m_hWorkWnd);
    m_hWorkWnd = nullptr;
  }
  std::lock_guard<std::mutex> lock(m_workLock);
  m_tasks.clear();
}

// The engine owns the list: it deletes the one it replaces and, in Cleanup, the last one. Setting
// the same pointer again must do nothing, or the list in use would be deleted. SetDebugInfo
// follows the same rule.
void CXEngine::SetPopupWndList(CPopupWndList* list) {
  if (m_pPopupWndList == list) return;
  delete m_pPopupWndList;
  m_pPopupWndList = list;
}

void CXEngine::SetDebugInfo(CDebugInfo* info) {
  if (m_pDebugInfo == info) return;
  delete m_pDebugInfo;
  m_pDebugInfo = info;
}

void CXEngine::SetURL(const char* bytes, long length) {
  m_pURL.reset();
  if (length < 0) length = 0;
  // Two zero bytes follow the text. A length of 3 allocates 5 bytes and clears those at 3 and 4; a
  // negative length is taken as 0 and leaves just the two zeros.
  m_pURL.reset(new char[static_cast<std::size_t>(length) + 2]);
  if (bytes && length) std::memcpy(m_pURL.get(), bytes, static_cast<std::size_t>(length));
  m_pURL[length] = 0;
  m_pURL[length + 1] = 0;
}

// This only notes that scripts are wanted. The script host is started by Create, once the first
// pages and the renderer exist. An empty path leaves the flag as it was.
void CXEngine::InitScriptEngine(const char* path) {
  ClearPageFlipInProgress();
  if (path && *path) m_scriptingEnabled = true;
}

void CXEngine::ShutdownScriptEngine() {
  if (m_scriptingEnabled) m_pScriptHost->Stop();
  m_scriptingEnabled = false;
}

// ---- loading ------------------------------------------------------------------

int CXEngine::Create(int width, int height, const char* folder, PrjXDataProgressProc progress) {
  // Create returns 1 when the first pages stand and the rest is scheduled. On 0, a failed load or
  // build leaves its reason in m_lastStatus, which GetStatusMsg turns into text; a zero width or
  // height returns before anything is touched.
  CErrorInfo::SetLastErrorCode(0);
  if (width == 0 || height == 0) return 0;
  m_panelSize = SIZE{width, height};
  // The window is the panel from now on: a popup that says why the open
  // failed is placed on it as on a running panel.
  if (m_hWnd) velkorengine::RegisterPanelWindow(m_hWnd, m_panelSize);
  if (!CreateXData()) {
    CErrorInfo::SetLastErrorCode(5);
    Cleanup();
    return 0;
  }
  EmptyFontCache();
  if (!m_pPrjXData->ReadDataFromFile(folder, progress)) {
    m_lastStatus = kStatusNoDisplayList;
    return 0;
  }
  m_pPrjXData->AdjustPageSize(m_panelSize);
  const int pages = m_pPrjXData->GetPageCount();
  if (pages == 0) {
    m_lastStatus = kStatusNoPages;
    return 0;
  }
  // Only a full success returns the page count. A failure at page i returns i - 1, so with 5 pages
  // a failure at page 0 gives -1 and one at page 4 gives 3. If no status was recorded, as when the
  // offscreen bitmap can't be made, the general one is set.
  if (Build() != pages) {
    if (m_lastStatus == 0) m_lastStatus = kStatusNoPages;
    return 0;
  }
  if (m_pPrjXData->IsShowToolTips()) m_pToolTip = std::make_unique<CToolTipWnd>(m_pHost, RECT{0, 0, width, height});
  // The dynamic-graphics service starts once every page is built.
  m_pDGX = std::make_unique<CDGX>(this);
  m_pRender = std::make_unique<CRenderXPage>();
  if (!m_pRender || !m_pRender->OnCreate(this)) {
    m_lastStatus = kStatusNoDisplayList;
    // Marking the build complete stops page lookups from building more pages for a project that
    // failed to open.
    m_buildComplete = true;
    return 0;
  }
  if (m_scriptingEnabled) m_pScriptHost->Start(this);
  // The pages that act on joins are built once the first is on its way
  // to the screen: after the first paint pass, or with no panel to paint
  // as the next work; with every page built the service starts now.
  if (m_buildComplete) {
    BuildActivePages();
  } else if (m_hWnd) {
    m_completeAfterPaint = true;
    // The paint pass is what starts BuildActivePages here, so the whole panel is invalidated to
    // make sure that a pass comes.
    InvalidateRect(nullptr, true);
  } else {
    PostTask([this] { BuildActivePages(); });
  }
  return 1;
}

int CXEngine::CreateXData() {
  if (!m_pPrjXData) m_pPrjXData = std::make_unique<CPrjXDataPC>();
  if (!m_pPrjXData) return 0;
  m_pPrjXData->SetHWnd(m_hWnd);
  SetPrjXDataProc(&CXEngine::PrjXDataProc);
  return 1;
}

void CXEngine::EmptyFontCache() {
  if (m_pPrjXData) m_pPrjXData->ResetFontTable();
}

// Makes the 24-bit offscreen bitmap that paint passes draw into. An existing one is kept. A panel
// without area gets none and still counts as success; Paint and DrawPage therefore test the device
// context before using it.
int CXEngine::BuildEx() {
  if (m_hOffscreenDC) return 1;
  if (m_panelSize.cx <= 0 || m_panelSize.cy <= 0) return 1;
  m_hOffscreenDC = CreateCompatibleDC(nullptr);
  if (!m_hOffscreenDC) {
    CErrorInfo::SetLastErrorCode(6);
    return 0;
  }
  const BITMAPINFO info = qv::gdi::Rgb24Info(m_panelSize.cx, m_panelSize.cy);
  m_hOffscreenBitmap = CreateDIBSection(m_hOffscreenDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!m_hOffscreenBitmap) {
    DeleteDC(m_hOffscreenDC);
    m_hOffscreenDC = nullptr;
    CErrorInfo::SetLastErrorCode(6);
    return 0;
  }
  // The bitmap that was selected before is kept, because Cleanup must select it back: a bitmap
  // can't be deleted while a device context holds it.
  m_hReplacedBitmap = SelectObject(m_hOffscreenDC, m_hOffscreenBitmap);
  return 1;
}

// Every page gets an empty object at once, so m_pages has the project's page numbering from the
// start. BuildPageAt fills the objects in later.
int CXEngine::CreatePageX() {
  m_pages.clear();
  m_pages.reserve(static_cast<std::size_t>(m_pageCount));
  for (int i = 0; i < m_pageCount; ++i) m_pages.push_back(std::make_unique<CPageX>());
  return 1;
}

int CXEngine::Build() {
  if (!BuildEx()) return 0;
  m_pAnalogJoins = std::make_unique<CXJoinList>();
  m_pDigitalJoins = std::make_unique<CXJoinList>();
  m_pSerialJoins = std::make_unique<CXJoinList>();
  m_pageCount = m_pPrjXData->GetPageCount();
  SetupPageFlipList(m_pageCount);
  CreatePageX();
  s_returnPageJoin = m_pPrjXData->GetReturnPageJoin();
  s_soundMuteJoin = m_pPrjXData->GetSoundMuteJoin();
  s_clickMuteJoin = m_pPrjXData->GetClickMuteJoin();
  s_soundFeedbackJoin = m_pPrjXData->GetSoundFeedbackJoin();
  m_startPage = -1;
  // The page data first, in file order, as the open indexed it: pages look
  // each other up by name while they are built (subpage references).
  m_pageData.clear();
  m_deferredRefs.clear();
  for (CPageXData* p : m_pPrjXData->PageIndex()) m_pageData.push_back(p);
  // The states are 0 for not built, 1 for built and 2 for failed. BuildPages takes only pages in
  // state 0, so a failed page is not tried again.
  m_pageState.assign(static_cast<std::size_t>(m_pageCount), 0);
  m_buildComplete = false;
  m_activeBuilt = false;
  m_pageJoins.clear();
  // A damaged page record refuses the open, whichever page it is: the
  // index walked every record's parts by their lengths and counts, and
  // builds nothing for this.
  for (int i = 0; i < m_pageCount && i < static_cast<int>(m_pageData.size()); ++i) {
    CPageXData* page = m_pageData[static_cast<std::size_t>(i)];
    if (!page->GetIndexDamage()) continue;
    // The call is made for the status it records; whatever it returns, the open is refused.
    BuildPageAt(i);
    m_buildComplete = true;
    return i - 1;
  }
  // The open builds the pages named as the first page and the pages their
  // subpage references show, transitively, in file order; the others come
  // with CompleteBuild.
  const char* first = m_pPrjXData->GetFirstPageName();
  // A page is marked as wanted when it is pushed, so it enters the list once and circular
  // references end. If page 4 shows page 2 and page 2 shows page 4, then 4 is taken, 2 is pushed
  // and taken, and 4 is found marked already.
  std::vector<char> wanted(static_cast<std::size_t>(m_pageCount), 0);
  std::vector<int> todo;
  for (int i = 0; i < m_pageCount && i < static_cast<int>(m_pageData.size()); ++i) {
    const char* name = m_pageData[static_cast<std::size_t>(i)]->GetPageName();
    if (first && name && qv::CompareNoCase(name, first) == 0) {
      wanted[static_cast<std::size_t>(i)] = 1;
      todo.push_back(i);
    }
  }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    CPageXData* page = m_pageData[static_cast<std::size_t>(i)];
    if (!m_pPrjXData->BuildPage(page)) continue;  // reported when it is built below
    for (CObjXData* o : page->Objects()) {
      // Class id 10 marks a subpage reference. The cast below is valid only after this test.
      if (o->GetClassId() != 10) continue;
      const int ref = FindPageIndex(static_cast<CSubpageXData*>(o)->GetPageRefName());
      if (ref >= 0 && ref < m_pageCount && !wanted[static_cast<std::size_t>(ref)]) {
        wanted[static_cast<std::size_t>(ref)] = 1;
        todo.push_back(ref);
      }
    }
  }
  {
    BeginBulkJoins();
    // Pages looked up while these are built are not built with them.
    m_completing = true;
    // The destructor ends the bulk on every way out of the block, including the early return for a
    // page that fails.
    struct BulkEnd {
      CXEngine* e;
      ~BulkEnd() {
        e->m_completing = false;
        e->EndBulkJoins();
      }
    } bulkEnd{this};
    for (int i = 0; i < m_pageCount; ++i) {
      if (!wanted[static_cast<std::size_t>(i)]) continue;
      if (!BuildPageAt(i)) {
        // The open fails: nothing more is built.
        m_buildComplete = true;
        return i - 1;
      }
      CPageXData* page = m_pageData[static_cast<std::size_t>(i)];
      const char* name = page->GetPageName();
      if (first && name && qv::CompareNoCase(name, first) == 0) {
        // If several pages carry the first page's name, the last of them becomes the start page.
        // If none does, m_startPage stays -1 and no page is current.
        m_startPage = i;
        CPageX* start = m_pages[static_cast<std::size_t>(i)].get();
        if (start->GetDefaultNavObj())
          DoNavigationChange(start->GetDefaultNavObj(), nullptr);
        else
          start->SetBestSubpageHighlightedObj();
      }
    }
  }
  // References to pages built after their own bind the referenced objects
  // now that those pages have theirs.
  std::vector<CSubpageX*> deferred;
  // The list is swapped out first, so a reference that is deferred again while it completes goes
  // to the member and doesn't disturb this loop.
  deferred.swap(m_deferredRefs);
  for (CSubpageX* ref : deferred) ref->CompleteBuild();
  // Complete means that no page is left in state 0; a failed page counts as dealt with.
  m_buildComplete = std::find(m_pageState.begin(), m_pageState.end(), 0) == m_pageState.end();
  m_curPage = m_startPage;
  return m_pageCount;
}

int CXEngine::BuildPageAt(int i) {
  CPageXData* page =
      i >= 0 && i < static_cast<int>(m_pageData.size()) ? m_pageData[static_cast<std::size_t>(i)] : nullptr;
  // The status says why this page failed: the one an object records, or
  // the page's own. The data library holds the reason of a damaged record.
  const int before = m_lastStatus;
  // Starting from 0 shows whether the build set a status of its own. If it didn't, the general
  // page status is set below. After a success the earlier status returns, so a good page doesn't
  // hide an older failure.
  m_lastStatus = 0;
  if (!page || !m_pPrjXData->BuildPage(page) || !m_pages[static_cast<std::size_t>(i)]->Create(this, page, i)) {
    if (page) m_pageState[static_cast<std::size_t>(i)] = 2;
    if (m_lastStatus == 0) SetStatus(kStatusPageFailed, page ? page->GetPageName() : nullptr, 0);
    return 0;
  }
  m_lastStatus = before;
  m_pageState[static_cast<std::size_t>(i)] = 1;
  return 1;
}

// Builds pages after the open. A call made while pages are being built returns at once, so page
// lookups from within a build don't nest. Unlike Build, it goes on after a page that fails.
void CXEngine::BuildPages(const std::vector<int>& pages) {
  if (m_buildComplete || m_completing || !m_pPrjXData) return;
  // The pages asked for and, transitively, the pages their subpage
  // references show.
  std::vector<char> wanted(static_cast<std::size_t>(m_pageCount), 0);
  std::vector<int> todo;
  // Takes a page only if it exists, is not marked yet and is in state 0. The range test also drops
  // the -1 that FindPageIndex gives for an unknown name.
  auto want = [&](int i) {
    if (i < 0 || i >= m_pageCount || i >= static_cast<int>(m_pageData.size()) || wanted[static_cast<std::size_t>(i)] ||
        m_pageState[static_cast<std::size_t>(i)] != 0)
      return;
    wanted[static_cast<std::size_t>(i)] = 1;
    todo.push_back(i);
  };
  for (int i : pages) want(i);
  if (todo.empty()) return;
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    CPageXData* page = m_pageData[static_cast<std::size_t>(i)];
    if (!m_pPrjXData->BuildPage(page)) continue;  // reported when it is built below
    for (CObjXData* o : page->Objects())
      if (o->GetClassId() == 10) want(FindPageIndex(static_cast<CSubpageXData*>(o)->GetPageRefName()));
  }
  m_completing = true;
  std::vector<int> built;
  {
    BeginBulkJoins();
    // This block closes the bulk before the deferred references complete and before ReplayJoins
    // searches the join lists.
    struct BulkEnd {
      CXEngine* e;
      ~BulkEnd() { e->EndBulkJoins(); }
    } bulkEnd{this};
    for (int i = 0; i < m_pageCount; ++i) {
      if (!wanted[static_cast<std::size_t>(i)]) continue;
      if (BuildPageAt(i)) {
        built.push_back(i);
        continue;
      }
      // The page stays unshown; the open of such a project would have
      // failed with this status and, for a damaged record, this reason. The
      // host shows it.
      const std::string why = m_pageData[static_cast<std::size_t>(i)]->IsDamaged() ? m_pPrjXData->GetLoadError() : "";
      const char* text = GetStatusMsg(0);
      // The text is copied because GetStatusMsg returns the engine's own buffer, which the next
      // status replaces.
      const std::string status = text ? text : "";
      OnLogMessage(1, "%s%s%s", status.c_str(), why.empty() ? "" : " ", why.c_str());
      m_pHost->OnPageFailed(status.c_str(), why.c_str());
    }
  }
  std::vector<CSubpageX*> deferred;
  deferred.swap(m_deferredRefs);
  for (CSubpageX* ref : deferred) ref->CompleteBuild();
  m_buildComplete = std::find(m_pageState.begin(), m_pageState.end(), 0) == m_pageState.end();
  // The flag falls before the replay, so a handler that needs a page not built yet can have it
  // built.
  m_completing = false;
  ReplayJoins(built);
  // Before BuildActivePages has begun, the service must not start, so pages built on demand until
  // then are left for its first registration.
  if (m_activeBuilt && m_pDGX) m_pDGX->OnPagesBuilt();
}

void CXEngine::BuildActivePages() {
  // Runs once per project. A call during a build returns before the flag is set, so a later call
  // can still do the work.
  if (m_activeBuilt || m_completing || !m_pPrjXData || m_pageState.empty()) return;
  m_activeBuilt = true;
  // What the pages not built yet hold, as the open's walk of their records
  // found it.
  std::vector<int> active;
  m_pageJoins.clear();
  for (int i = 0; i < m_pageCount && i < static_cast<int>(m_pageData.size()); ++i) {
    if (m_pageState[static_cast<std::size_t>(i)] != 0) continue;
    m_pPrjXData->ReadIndexFacts(m_pageData[static_cast<std::size_t>(i)]);
    const CPageXData::IndexFacts& facts = m_pageData[static_cast<std::size_t>(i)]->GetIndexFacts();
    if (facts.pageJoin) m_pageJoins.emplace_back(facts.pageJoin, i);
    // A sound plays and a list collects its rows on a join whatever page
    // is shown; a page in a window of its own has that window from the
    // start. (A record the walk could not read refused the open.)
    if (facts.popupWnd || facts.HasKind(26) || facts.HasKind(29)) active.push_back(i);
  }
  // Sorted by join and then by page index, as the binary search in BuildPagesFlippedBy needs.
  std::sort(m_pageJoins.begin(), m_pageJoins.end());
  BuildPages(active);
  // BuildPages returns early when the active list is empty, so the service is started from here as
  // well. If it has run already, this call finds no new pages.
  if (m_pDGX) m_pDGX->OnPagesBuilt();
}

void CXEngine::CompleteBuild() {
  BuildActivePages();
  // The list is made after BuildActivePages, so it holds only what that left unbuilt.
  std::vector<int> rest;
  for (int i = 0; i < m_pageCount && i < static_cast<int>(m_pageState.size()); ++i)
    if (m_pageState[static_cast<std::size_t>(i)] == 0) rest.push_back(i);
  BuildPages(rest);
}

void CXEngine::BuildPagesFlippedBy(int join) {
  if (m_buildComplete || m_pageJoins.empty()) return;
  std::vector<int> targets;
  // INT_MIN sorts before any page index, so the search lands on the join's first entry. With
  // (5,2), (7,1), (7,4), (9,3) and join 7 it lands on (7,1); the loop takes pages 1 and 4 and
  // stops at join 9.
  auto it = std::lower_bound(m_pageJoins.begin(), m_pageJoins.end(), std::make_pair(static_cast<DWORD>(join), INT_MIN));
  for (; it != m_pageJoins.end() && it->first == static_cast<DWORD>(join); ++it)
    if (!IsPageBuilt(it->second)) targets.push_back(it->second);
  if (!targets.empty()) BuildPages(targets);
}

void CXEngine::BuildPageFor(int index) const {
  if (m_buildComplete || IsPageBuilt(index)) return;
  // The engine itself is not const: only the accessors that build on
  // demand are, for their callers.
  const_cast<CXEngine*>(this)->BuildPages({index});
}

// Brings pages built late to the state they would have if they had been there all along: first the
// clears, then each join's last value. Only records of the pages given are touched, so older pages
// don't get a value twice.
void CXEngine::ReplayJoins(const std::vector<int>& pages) {
  if (pages.empty()) return;
  std::vector<char> fresh(static_cast<std::size_t>(m_pageCount), 0);
  for (int i : pages) fresh[static_cast<std::size_t>(i)] = 1;
  // A record counts only if it has an object and a page, and the page's id is checked against the
  // page count before it indexes the vector.
  auto isFresh = [&](const CXJoin* r) {
    return r && r->GetObjX() && r->GetPageX() && r->GetPageX()->GetId() >= 0 && r->GetPageX()->GetId() < m_pageCount &&
           fresh[static_cast<std::size_t>(r->GetPageX()->GetId())];
  };
  std::vector<CXJoinStore::Entry*> entries = m_joinStore.Ordered();
  const bool cleared = m_joinStore.WasCleared(CXJoinStore::kDigital) || m_joinStore.WasCleared(CXJoinStore::kAnalog) ||
                       m_joinStore.WasCleared(CXJoinStore::kSerial);
  if (entries.empty() && !cleared) return;
  m_replaying = true;
  // Resets m_replaying on any exit, even if a handler throws.
  struct ReplayEnd {
    bool& flag;
    ~ReplayEnd() { flag = false; }
  } replayEnd{m_replaying};
  // A clear of all joins came first: the new records take it as the
  // others did.
  auto clear = [&](CXJoinList* list, auto fn) {
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (CXJoin* r = list->GetAt(i); isFresh(r) && r->GetJoin() != 0) fn(r);
  };
  if (m_joinStore.WasCleared(CXJoinStore::kAnalog))
    clear(m_pAnalogJoins.get(), [](CXJoin* r) { r->GetObjX()->OnXAnalog(static_cast<CXJoinAnalog*>(r), 0); });
  if (m_joinStore.WasCleared(CXJoinStore::kDigital))
    clear(m_pDigitalJoins.get(), [](CXJoin* r) { r->GetObjX()->OnXDigital(static_cast<CXJoinDigital*>(r), 1); });
  if (m_joinStore.WasCleared(CXJoinStore::kSerial))
    clear(m_pSerialJoins.get(),
          [](CXJoin* r) { r->GetObjX()->OnXSerial(static_cast<CXJoinSerial*>(r), nullptr, 0, true, true, false); });
  // Then each join's last value, in the order they came; the run of the
  // join is taken before any handler runs.
  std::vector<CXJoin*> run;
  for (CXJoinStore::Entry* e : entries) {
    CXJoinList* list = e->kind == CXJoinStore::kDigital  ? m_pDigitalJoins.get()
                       : e->kind == CXJoinStore::kAnalog ? m_pAnalogJoins.get()
                                                         : m_pSerialJoins.get();
    run.clear();
    // The walk relies on records of one join lying side by side and on the search giving the
    // first. With joins 3, 8, 8, 12 and an entry for 8, it starts at 1, takes 1 and 2, and stops
    // at 3.
    const int start = list && list->GetCount() ? FindJoin(e->join, list->GetArray(), list->GetCount()) : -1;
    for (int i = start; i >= 0 && i < list->GetCount(); ++i) {
      CXJoin* r = list->GetAt(i);
      if (!r || r->GetJoin() != e->join) break;
      if (isFresh(r)) run.push_back(r);
    }
    for (CXJoin* r : run) {
      if (e->kind == CXJoinStore::kDigital) {
        OnXDigitalObj(r->GetObjX(), static_cast<CXJoinDigital*>(r), e->digital);
      } else if (e->kind == CXJoinStore::kAnalog) {
        OnXAnalogObj(r->GetObjX(), static_cast<CXJoinAnalog*>(r), e->analog);
      } else {
        // The text held before the last message, then the message.
        auto* serial = static_cast<CXJoinSerial*>(r);
        if (e->held && e->held->GetValue())
          OnXSerialObj(r->GetObjX(), serial, e->held->GetValue(), e->held->GetSize(), e->a, false, e->c);
        OnXSerialObj(r->GetObjX(), serial, e->Text(), e->TextLength(), e->a, e->b, e->c);
      }
    }
  }
}

// Builds a ring of 32 entries that remembers the pages shown. The remainder closes it: entry 31
// has 0 as next, and entry 0 has 31 as prev, where adding 31 avoids a negative index. An existing
// ring keeps its history.
void CXEngine::SetupPageFlipList(int) {
  if (m_pFlipRing) return;
  m_pFlipRing.reset(new CPageFlipEntry[32]);
  for (int i = 0; i < 32; ++i) {
    m_pFlipRing[i].page = -1;
    m_pFlipRing[i].next = &m_pFlipRing[(i + 1) % 32];
    m_pFlipRing[i].prev = &m_pFlipRing[(i + 31) % 32];
  }
  m_pFlipCursor = &m_pFlipRing[0];
}

void CXEngine::DeletePageFlipList() {
  m_pFlipRing.reset();
  m_pFlipCursor = nullptr;
}

int CXEngine::GetPrevPageID() const { return m_pFlipCursor ? m_pFlipCursor->page : -1; }

// With advance the id goes into the next entry, and after 32 steps the oldest is overwritten.
// Without it, the current entry is replaced.
void CXEngine::SetPrevPageID(int id, int advance) {
  if (!m_pFlipCursor) return;
  if (advance) m_pFlipCursor = m_pFlipCursor->next;
  m_pFlipCursor->page = id;
}

// Drops the newest entry and steps back. After pages 3 and 7 were stored, 7 is cleared and
// GetPrevPageID gives 3. Stepping back past the stored history gives -1.
void CXEngine::SetReturnPage() {
  if (!m_pFlipCursor) return;
  m_pFlipCursor->page = -1;
  m_pFlipCursor = m_pFlipCursor->prev;
}

int CXEngine::OnPostCreate() {
  CPageX* page = GetCurrentPageX();
  if (!page || !page->GetData() || page->GetData()->IsSubpage()) return 0;
  const DWORD join = page->GetData()->GetPageJoin();
  // A page without a join has nothing to send and counts as success here, while OnDestroy returns
  // 0 in the same case.
  if (join == 0) return 1;
  return SendXDigital(static_cast<int>(join), 1, 0) ? 1 : 0;
}

int CXEngine::OnDestroy() {
  CPageX* page = GetCurrentPageX();
  if (!page || !page->GetData() || page->GetData()->IsSubpage()) return 0;
  const DWORD join = page->GetData()->GetPageJoin();
  if (join == 0) return 0;
  return SendXDigital(static_cast<int>(join), 0, 0) ? 1 : 0;
}

int CXEngine::ShutdownServices() { return ShutdownDGService(); }

int CXEngine::ShutdownDGService() {
  CDGXSrv* service = m_pPrjXData ? m_pPrjXData->GetDGXSrv() : nullptr;
  return service ? service->DestroyDGDSrvThread() : 0;
}

// Takes the project down in an order that matters: services and posting threads, then queued work,
// drawing, pages, join tables and last the project data. It can run twice, as Create calls it on a
// failure and the destructor calls it again, so members are reset as they are released.
void CXEngine::Cleanup() {
  ShutdownServices();
  {
    std::lock_guard<std::mutex> lock(g_registryLock);
    auto it = g_registry.find(CallerMaster());
    // The entry is cleared only if it still names this engine. A newer engine of the same master
    // thread stays registered.
    if (it != g_registry.end() && it->second == this) it->second = nullptr;
  }
  // Threads that post here stop first (slider repeat, show effects), so
  // that nothing is queued for objects about to go.
  m_pSliderTimer.reset();
  for (auto& page : m_pages)
    for (int r = 0; page && r < page->GetSubpageRefCount(); ++r)
      if (CSubpageX* ref = page->GetSubpageRef(r)) ref->StopEffect();
  {
    std::lock_guard<std::mutex> lock(m_workLock);
    m_tasks.clear();
    m_invalid.clear();
  }
  m_pRender.reset();
  m_pDGX.reset();
  if (m_pjnxTimer) KillPJNXTimer();
  CObjXDraw::Destroy();
  ShutdownScriptEngine();
  if (m_hOffscreenDC) {
    SelectObject(m_hOffscreenDC, m_hReplacedBitmap);
    DeleteDC(m_hOffscreenDC);
    m_hOffscreenDC = nullptr;
  }
  if (m_hOffscreenBitmap) {
    DeleteObject(m_hOffscreenBitmap);
    m_hOffscreenBitmap = nullptr;
  }
  // Objects hold records of the tables: the pages go before the tables.
  m_pHighlightedObj = nullptr;
  m_pHighlightedSPR = nullptr;
  m_pLastTouch = nullptr;
  m_pPrevPage = nullptr;
  // The popup windows show pages: they go before the pages.
  delete m_pPopupWndList;
  m_pPopupWndList = nullptr;
  delete m_pDebugInfo;
  m_pDebugInfo = nullptr;
  m_pages.clear();
  CleanJoinList(m_pAnalogJoins);
  CleanJoinList(m_pDigitalJoins);
  CleanJoinList(m_pSerialJoins);
  ClearStatus();
  if (m_pPrjXData) {
    EmptyFontCache();
    m_pPrjXData.reset();
  }
  m_pToolTip.reset();
  if (m_hWnd) velkorengine::UnregisterPanelWindow(m_hWnd);
  ClearPageFlipInProgress();
  DeletePageFlipList();
  m_childWindows.clear();
  m_pageData.clear();
  m_deferredRefs.clear();
  m_pageState.clear();
  m_pageJoins.clear();
  // A fresh store forgets the last join values, so they aren't replayed into the pages of the next
  // project.
  m_joinStore = CXJoinStore();
  m_activeBuilt = false;
  // With no project there is nothing to build on demand, and this keeps page lookups from trying.
  m_buildComplete = true;
  m_completeAfterPaint = false;
  m_curPage = -1;
  m_pageCount = 0;
}

void CXEngine::CleanJoinList(std::unique_ptr<CXJoinList>& list) {
  if (!list) return;
  // The records are deleted one by one before the list that points to them. A null slot does no
  // harm.
  for (CXJoin* j : list->Slots()) delete j;
  list.reset();
}

// ---- status --------------------------------------------------------------------

void CXEngine::SetStatus(int code, const char* detail, int number) {
  m_lastStatus = code;
  m_statusDetail = detail ? detail : "";
  m_statusNumber = number;
}

void CXEngine::ResetStatus(int code) {
  m_lastStatus = code;
  // Each status gets a new buffer filled with zeros, which ends the life of any text GetStatusMsg
  // returned before.
  m_pStatusMsg.reset(new char[256]());
}

void CXEngine::ClearStatus() {
  m_lastStatus = 0;
  m_pStatusMsg.reset();
}

// Code 0 asks for the last status; any other code becomes the last status. A failed page named
// Main gives "Could not initialize a page in the display list. [Main]", and a failed object adds
// its number in a second pair of brackets. The caller may use the pointer until the next status
// call.
const char* CXEngine::GetStatusMsg(int code) {
  if (code == 0) code = m_lastStatus;
  ResetStatus(code);
  const char* text = StatusText(code);
  if (!text) return nullptr;
  std::string message;
  if (code == kStatusPageFailed)
    message = qv::StrFormat("%s [%s]", text, m_statusDetail.c_str());
  else if (code == kStatusObjectFailed)
    message = qv::StrFormat("%s [%s][%d]", text, m_statusDetail.c_str(), m_statusNumber);
  else
    message = text;
  qv::CopyToBuffer(m_pStatusMsg.get(), 256, message);
  return m_pStatusMsg.get();
}

int CXEngine::GetGateway(int& port, unsigned char** address) {
  if (!m_pPrjXData) return 0;
  port = static_cast<int>(m_pPrjXData->GetPortAddress());
  // The caller gets the pointer the project data returned, with no copy made here, so it must not
  // free it.
  if (address) *address = const_cast<unsigned char*>(m_pPrjXData->GetGatewayIPAddress());
  return 1;
}

int CXEngine::GetFirmwareVersion(char* buffer, int size) {
  return m_pPrjXData ? m_pPrjXData->GetFirmwareVersion(buffer, size) : 0;
}

int CXEngine::GetFirmwareVersion(long* a, long* b, long* c, long* d) {
  return m_pPrjXData ? m_pPrjXData->GetFirmwareVersion(a, b, c, d) : 0;
}

const char* CXEngine::PageNameAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_pageData.size()) || !m_pageData[static_cast<std::size_t>(index)])
    return nullptr;
  return m_pageData[static_cast<std::size_t>(index)]->GetPageName();
}

// Builds the page first if needed. During a build in progress that does nothing, so the object
// returned may still be an empty one; callers that need its data must test GetData.
CPageX* CXEngine::GetPage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
  BuildPageFor(index);
  // A page that failed to build stays unshown.
  if (index < static_cast<int>(m_pageState.size()) && m_pageState[static_cast<std::size_t>(index)] == 2) return nullptr;
  return m_pages[static_cast<std::size_t>(index)].get();
}

CPageX* CXEngine::GetPage(const char* name) const {
  if (!name) return nullptr;
  const int index = FindPageIndex(name);
  if (index >= 0) return GetPage(index);
  // Reached only when the name is not in the page data. It looks at the names held by the page
  // objects themselves and builds nothing.
  for (const auto& p : m_pages) {
    const char* own = p->GetData() ? p->GetData()->GetPageName() : nullptr;
    if (own && qv::CompareNoCase(own, name) == 0) return p.get();
  }
  return nullptr;
}

int CXEngine::FindPageIndex(const char* name) const {
  if (!name) return -1;
  for (std::size_t i = 0; i < m_pageData.size(); ++i) {
    const char* own = m_pageData[i] ? m_pageData[i]->GetPageName() : nullptr;
    if (own && qv::CompareNoCase(own, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

// The search includes the page at from, so a caller that wants the following one passes the last
// index plus 1. A negative start means 0. Pages on the way are built, as GetPage does that.
CPageX* CXEngine::GetNextScriptablePage(int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(m_pages.size()); ++i) {
    CPageX* p = GetPage(i);
    if (!p) continue;
    const char* own = p->GetData() ? p->GetData()->GetPageName() : nullptr;
    if (own && qv::CompareNoCase(own, kSoundManagerPage) == 0) continue;
    return p;
  }
  return nullptr;
}

int CXEngine::PrjXDataProc(unsigned int what, int join, int value, char* text, unsigned long extra) {
  // The callback has no engine argument and finds the engine by the calling thread's master
  // thread. Without one the report is dropped, and the result is still 1.
  if (CXEngine* engine = GetThreadEngine()) engine->OnPrjXDataProc(what, join, value, text, extra);
  return 1;
}

int CXEngine::OnPrjXDataProc(unsigned int what, int join, int value, char*, unsigned long) {
  if (what != 2 || !m_pSocketList || join == 0) return 0;
  // Reports come from the data library's worker thread: the send goes
  // through the UI thread.
  CSocketList* list = m_pSocketList;
  // Only the low 16 bits are sent: 70000 becomes 4464. The task keeps the list's pointer and not
  // the engine's, so the list must live until the task has run.
  const unsigned short v = static_cast<unsigned short>(value & 0xFFFF);
  PostTask([list, join, v] { list->SendXAnalog(join, v, -1); });
  return 1;
}

int CXEngine::OnLogMessage(long level, const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  const std::string line = qv::StrFormatV(format, args);
  va_end(args);
  m_pHost->OnLog(level, line.c_str());
  return 0;
}

// ---- posted work and painting ------------------------------------------------

void CXEngine::PostTask(std::function<void()> task) {
  // One message serves a whole batch. Of three tasks queued before the window answers, only the
  // first posts. The message is posted after the lock is released.
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(m_workLock);
    m_tasks.push_back(std::move(task));
    if (!m_workPosted) {
      m_workPosted = true;
      post = true;
    }
  }
  if (post && m_hWorkWnd) qvui::PostMessage(m_hWorkWnd, kWorkMessage, 0, 0);
}

void CXEngine::RunPostedTasks() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lock(m_workLock);
      // The queue is found empty and the flag is cleared under one lock, so a task added later
      // sees false and posts a new message. Otherwise it could sit in the queue unnoticed.
      if (m_tasks.empty()) {
        m_workPosted = false;
        return;
      }
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    // The task runs without the lock, so it may call PostTask itself. What it adds runs in this
    // same loop, with no further message.
    if (task) task();
  }
}

void CXEngine::InvalidateRect(const RECT* rect, bool) {
  // A null rectangle means the whole panel. Others are cut to it: (-10,-10,50,50) becomes
  // (0,0,50,50), and one wholly outside comes out empty and is dropped.
  RECT r = rect ? *rect : RECT{0, 0, m_panelSize.cx, m_panelSize.cy};
  // Only the panel is drawn.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, m_panelSize.cx);
  r.bottom = std::min<LONG>(r.bottom, m_panelSize.cy);
  if (r.right <= r.left || r.bottom <= r.top) return;
  {
    std::lock_guard<std::mutex> lock(m_workLock);
    bool covered = false;
    for (const RECT& existing : m_invalid)
      if (Contains(existing, r)) {
        covered = true;
        break;
      }
    if (!covered) {
      // A new rectangle replaces those lying wholly inside it, so they aren't drawn a second time.
      // Partial overlaps stay separate.
      m_invalid.erase(std::remove_if(m_invalid.begin(), m_invalid.end(),
                                     [&](const RECT& existing) { return Contains(r, existing); }),
                      m_invalid.end());
      m_invalid.push_back(r);
      // The 65th rectangle turns the list into one box around them all. That draws more area but
      // fewer passes over the page.
      if (m_invalid.size() > kMaxInvalidRects) {
        RECT all = m_invalid.front();
        for (const RECT& e : m_invalid) {
          all.left = std::min(all.left, e.left);
          all.top = std::min(all.top, e.top);
          all.right = std::max(all.right, e.right);
          all.bottom = std::max(all.bottom, e.bottom);
        }
        m_invalid.assign(1, all);
      }
    }
  }
  RequestPaint();
}

void CXEngine::RequestPaint() {
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(m_workLock);
    // One paint message is outstanding at a time, however many rectangles arrive before it is
    // handled.
    if (!m_paintPosted && !m_invalid.empty()) {
      m_paintPosted = true;
      post = true;
    }
  }
  if (post && m_hWorkWnd) qvui::PostMessage(m_hWorkWnd, kPaintMessage, 0, 0);
}

std::vector<RECT> CXEngine::GetInvalidRects() const {
  std::lock_guard<std::mutex> lock(m_workLock);
  return m_invalid;
}

int CXEngine::Paint() {
  std::vector<RECT> rects;
  {
    std::lock_guard<std::mutex> lock(m_workLock);
    // The list is taken and the flag cleared in one step, so an area invalidated while this pass
    // draws goes into a new list and posts a new message.
    rects.swap(m_invalid);
    m_paintPosted = false;
  }
  if (rects.empty()) return 0;
  if (m_hOffscreenDC) {
    for (const RECT& r : rects) {
      HRGN clip = CreateRectRgnIndirect(&r);
      // OnDraw draws the page anew for each rectangle, and the clip limits what reaches the
      // bitmap. The device context works with a copy of the region, so the region can be deleted;
      // selecting null afterwards lifts the clip for later drawing.
      SelectClipRgn(m_hOffscreenDC, clip);
      OnDraw(m_hOffscreenDC);
      SelectClipRgn(m_hOffscreenDC, nullptr);
      DeleteObject(clip);
    }
  }
  ++m_paintCount;
  OnPanelPainted(rects);
  if (m_completeAfterPaint) {
    // The flag falls first, so this happens once. The build is posted instead of called, so that
    // this pass, with its report to the host, ends before the longer work starts.
    m_completeAfterPaint = false;
    PostTask([this] { BuildActivePages(); });
  }
  return static_cast<int>(rects.size());
}

void CXEngine::OnPanelPainted(const std::vector<RECT>& rects) { m_pHost->OnPanelPainted(rects); }

// Draws the whole current page into the offscreen bitmap at once. The invalid list is left alone,
// so a pending paint pass still comes.
int CXEngine::DrawPage() {
  if (!m_hOffscreenDC) return 0;
  return OnDraw(m_hOffscreenDC);
}

int CXEngine::OnDraw(HDC dc) {
  CPageX* page = GetCurrentPageX();
  if (!page || !dc) return 0;
  page->DrawPage(dc, 0, 0);
  return 1;
}

// An address can be taken once: it is moved out and its entry removed, so a second call with the
// same id returns false. On false the caller's string is unchanged.
bool CXEngine::TakeHttpFlip(WPARAM id, std::string& address) {
  auto it = m_httpFlips.find(id);
  if (it == m_httpFlips.end()) return false;
  address = std::move(it->second);
  m_httpFlips.erase(it);
  return true;
}

// ---- native controls -----------------------------------------------------------

void CXEngine::RegisterChildWindow(CXChildWindow* window) {
  // The map holds plain pointers and deletes none of them. The handle is the key, so a window must
  // be unregistered while GetHandle still returns the value it was registered with.
  if (window) m_childWindows[window->GetHandle()] = window;
}

void CXEngine::UnregisterChildWindow(CXChildWindow* window) {
  if (window) m_childWindows.erase(window->GetHandle());
}

CXChildWindow* CXEngine::FindChildWindow(HWND window) const {
  auto it = m_childWindows.find(window);
  return it == m_childWindows.end() ? nullptr : it->second;
}
