// The engine: runs one compiled project in one panel window.
//
// A host creates the engine on its UI thread with its panel window and its
// socket list, asks it to load the project from its folder at the panel
// size (Create), then feeds it join updates (from its socket list), touches,
// navigation keys and native-control notifications, all on that thread.
// The engine builds one CPageX per page of the project, keeps the join
// tables, sends the joins its objects produce through the socket list and
// draws the current page into its off-screen surface.
//
// Threads. Everything runs on the UI thread (the thread that constructed
// the engine, which runs the qvui message loop). Worker threads (the slider
// repeat timer, a subpage reference's show effect, a sound's stop thread)
// never touch pages, objects, drawing state or sockets: they hand work to
// the UI thread with PostTask. InvalidateRect and PostTask may be called
// from any thread.
//
// Painting. Every change only invalidates rectangles of the panel; the
// invalid rectangles are collected (equal and covered ones merged) and one
// paint pass follows on the UI thread once the work already queued is
// done, so a burst of updates to one object redraws it once. The pass
// renders each invalid rectangle into the off-screen surface and hands the
// list to the host (IXPanelHost::OnPanelPainted).
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvgdi/gdi.h"
#include "qvui/window.h"
#include "velkordata/prjxdata.h"
#include "velkorengine/joinstore.h"
#include "velkorengine/xhost.h"
#include "velkorengine/xjoin.h"

class CSocketList;
class CXTimer;
class CPageX;
class CObjX;
class CSubpageX;
class CRenderXPage;
class CPopupWndList;
class CDebugInfo;
class CXChildWindow;

namespace velkorengine {
// Start-up and shut-down of the runtime libraries: the data, drawing and
// communication libraries' entries in that order. Both return 1.
int Initialize();
int Destroy();
// The library's version text.
const char* VersionText();
// The message the engine posts to its own window to run posted work.
UINT WorkMessage();
}  // namespace velkorengine

// The simulation host's target: digital and analog sends go here instead
// of the socket list while a host has set one.
class CXSimulMode {
 public:
  virtual ~CXSimulMode() = default;
  virtual int SimulateDigital(void* connection, int join, int value) = 0;
  virtual int SimulateAnalog(void* connection, int join, int value) = 0;
  virtual void* GetSimulHost() = 0;
};

// The engine's tool tip: one tool (id 1) over the panel, its text supplied
// on request. Shown through the host's native tool tip when there is one.
class CToolTipWnd {
 public:
  CToolTipWnd(IXPanelHost* host, const RECT& area);
  ~CToolTipWnd();
  CToolTipWnd(const CToolTipWnd&) = delete;
  CToolTipWnd& operator=(const CToolTipWnd&) = delete;

  void Activate(bool on);
  bool IsActive() const { return m_active; }
  // A null or empty text changes nothing.
  void SetText(const char* text);
  const char* GetText() const { return m_text.c_str(); }
  // The control's request for the text of a tool: only tool 1 is answered.
  int OnNeedText(int toolId, const char* text, int maxWidth);
  int GetMaxWidth() const { return m_maxWidth; }
  const RECT& GetRect() const { return m_rect; }

 private:
  IXPanelHost* m_pHost;
  IXNativeToolTip* m_pNative = nullptr;
  std::string m_text;
  RECT m_rect;
  int m_maxWidth = 0;
  bool m_active = false;
};

// The engine's side of the project's dynamic graphics: registers the serial
// joins of dynamic-graphics objects and forwards their values. Without the
// project's dynamic-graphics service both do nothing.
class CDGX {
 public:
  explicit CDGX(CXEngine* engine) : m_pEngine(engine) {}
  virtual ~CDGX() = default;
  // The pages built since the last call join the service (which starts
  // when the first of them shows a dynamic graphic): their objects' serial
  // joins get a record each and the last value each join received.
  int OnPagesBuilt();
  int OnXSerial(void* context, int join, char* text, int length);

 private:
  CXEngine* m_pEngine;
  std::vector<char> m_registered;
  std::set<int> m_joins;
};

// One entry of the page history ring.
struct CPageFlipEntry {
  int page = -1;
  CPageFlipEntry* next = nullptr;
  CPageFlipEntry* prev = nullptr;
};

// The directions of the navigation keys.
using NavKey = int;  // 0 up, 1 down, 2 left, 3 right, 4 select

class CXEngine {
 public:
  // Status codes of a load (GetLastStatus, GetStatusMsg).
  enum : int {
    kStatusNoDisplayList = 0x1000100,
    kStatusNoPages = 0x1000101,
    kStatusPageFailed = 0x1000102,
    kStatusObjectFailed = 0x1000103,
  };
  // The analog join that carries the control-system connection state.
  static constexpr int kConnectionStateJoin = 17517;
  // The reserved page that holds the panel's key-click sound.
  static constexpr const char* kSoundManagerPage = "_QUORVEL_Sound_Manager_QUORVEL_";
  // How long the page join waits when its transmission is delayed.
  static constexpr unsigned kPageJoinDelayMs = 1500;
  // The slider repeat of the navigation keys.
  static constexpr unsigned kSliderRepeatMs = 100;

  CXEngine(HWND window, CSocketList* sockets);
  virtual ~CXEngine();
  CXEngine(const CXEngine&) = delete;
  CXEngine& operator=(const CXEngine&) = delete;

  // ---- what the host supplies ----
  void SetHost(IXPanelHost* host) { m_pHost = host ? host : &m_noHost; }
  IXPanelHost* GetHost() const { return m_pHost; }
  void SetSoundSink(IXSoundSink* sink) { m_pSoundSink = sink; }
  IXSoundSink* GetSoundSink() const { return m_pSoundSink; }
  void SetScriptHost(IXScriptHost* host) { m_pScriptHost = host ? host : &m_noScript; }
  IXScriptHost* GetScriptHost() const { return m_pScriptHost; }
  bool IsScriptingEnabled() const { return m_scriptingEnabled; }
  void SetSimulMode(CXSimulMode* target) { m_pSimulMode = target; }
  CXSimulMode* GetSimulMode() const { return m_pSimulMode; }
  // Attaches a popup-window list or debug information; the engine deletes
  // them at clean-up.
  void SetPopupWndList(CPopupWndList* list);
  CPopupWndList* GetPopupWndList() const { return m_pPopupWndList; }
  void SetDebugInfo(CDebugInfo* info);
  CDebugInfo* GetDebugInfo() const { return m_pDebugInfo; }

  // ---- lifecycle ----
  void SetURL(const char* bytes, long length);
  const char* GetURL() const { return m_pURL.get(); }
  virtual void InitScriptEngine(const char* path);
  virtual void ShutdownScriptEngine();
  virtual int Create(int width, int height, const char* folder, PrjXDataProgressProc progress);
  int OnPostCreate();
  int OnDestroy();
  int ShutdownServices();
  int ShutdownDGService();

  // ---- status and project ----
  virtual const char* GetStatusMsg(int code);
  int GetLastStatus() const { return m_lastStatus; }
  int GetGateway(int& port, unsigned char** address);
  virtual int GetFirmwareVersion(char* buffer, int size);
  virtual int GetFirmwareVersion(long* a, long* b, long* c, long* d);
  CPrjXDataPC* GetPrjXData() const { return m_pPrjXData.get(); }
  CPageX* GetPage(int index) const;
  CPageX* GetPage(const char* name) const;
  CPageX* GetNextScriptablePage(int from) const;
  // The index of the page with the name (ignoring case), -1 for none; the
  // pages are known by name from the start of the build.
  int FindPageIndex(const char* name) const;
  // The page's name from the open's index (null for none); builds nothing.
  const char* PageNameAt(int index) const;
  // A subpage reference whose page is built after its own binds the
  // page's objects once the pages built with it are.
  void DeferSubpageReference(CSubpageX* reference) { m_deferredRefs.push_back(reference); }
  int GetPageCount() const { return m_pageCount; }
  // Pages are built when first asked for. The open refuses a project any
  // of whose page records the data library's index found damaged (status
  // kStatusPageFailed naming that page; the walk builds no object), then
  // builds the first page and the pages its subpage references show.
  // After the first paint (or at the first join) the pages whose objects
  // act on a join whatever page is shown are built: sounds, lists that
  // collect their rows and pages in windows of their own; the
  // dynamic-graphics service then starts. Every other page is built when
  // GetPage asks for it (a flip, a script, a reference), or when a join
  // flips to it. A page built late gets the joins received before (the
  // join store), so it shows what it would have shown had it been built at
  // the open. A page whose data turns out damaged when it is read or whose
  // object cannot be made stays unshown (GetPage gives null for it), with
  // the status an open gives for it, a log line and the host's
  // OnPageFailed.
  //
  // BuildPages builds the pages asked for and the pages their references
  // show, in file order; BuildActivePages the pages that act on joins;
  // CompleteBuild every page not built yet (value queries, simulation).
  void BuildPages(const std::vector<int>& pages);
  void BuildActivePages();
  void CompleteBuild();
  bool IsBuildComplete() const { return m_buildComplete; }
  bool IsPageBuilt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pageState.size()) &&
           m_pageState[static_cast<std::size_t>(index)] != 0;
  }
  // While the store's joins go into pages just built (a sound object then
  // keeps the value without playing).
  bool IsReplayingJoins() const { return m_replaying; }
  CXJoinStore& GetJoinStore() { return m_joinStore; }
  SIZE GetPanelSize() const { return m_panelSize; }
  int GetCurrentPage() const { return m_curPage; }
  CPageX* GetCurrentPageX() const { return GetPage(m_curPage); }
  void SetCurPageId(int id) { m_curPage = id; }
  CPageX* GetMarkedFirstPage() const { return GetPage(m_startPage); }
  HWND GetPanelWindow() const { return m_hWnd; }
  CToolTipWnd* GetToolTipWnd() const { return m_pToolTip.get(); }
  CRenderXPage* GetRenderXPage() const { return m_pRender.get(); }
  CSocketList* GetSocketList() const { return m_pSocketList; }
  CXJoinList* GetAnalogJoinList() const { return m_pAnalogJoins.get(); }
  CXJoinList* GetDigitalJoinList() const { return m_pDigitalJoins.get(); }
  CXJoinList* GetSerialJoinList() const { return m_pSerialJoins.get(); }
  bool IsSubpageZOrderLocked() const { return m_pPrjXData && m_pPrjXData->IsSubpageZOrderLocked(); }
  virtual int OnPrjXDataProc(unsigned int what, int join, int value, char* text, unsigned long extra);
  static int PrjXDataProc(unsigned int what, int join, int value, char* text, unsigned long extra);
  // The engine of the calling thread's master thread (null for none).
  static CXEngine* GetThreadEngine();

  // ---- the special joins of the last engine built ----
  static DWORD GetReturnPageJoin() { return s_returnPageJoin; }
  static DWORD GetSoundMuteJoin() { return s_soundMuteJoin; }
  static DWORD GetClickMuteJoin() { return s_clickMuteJoin; }
  static DWORD GetSoundFeedbackJoin() { return s_soundFeedbackJoin; }

  // ---- join updates ----
  virtual int OnXDigital(int, int, int) { return 0; }
  virtual int OnXDigital(int join, int value);
  virtual int OnXAnalog(int, unsigned short, int) { return 0; }
  virtual int OnXAnalog(int join, unsigned short value);
  virtual int OnXSerial(int join, char* text, int length, bool a, bool b, bool c);
  virtual int OnXCommand(unsigned int command, WPARAM wParam, LPARAM lParam);
  virtual int OnCSConnectionChanged(int state);
  virtual int OnCSConnectionChanged(int state, unsigned long) { return OnCSConnectionChanged(state); }
  virtual int OnXDigitalObj(CObjX* object, CXJoinDigital* record, int value);
  virtual int OnXAnalogObj(CObjX* object, CXJoinAnalog* record, unsigned short value);
  virtual int OnXSerialObj(CObjX* object, CXJoinSerial* record, char* text, int length, bool a, bool b, bool c);
  int OnXSerialSpecial(void* user, CXJoinSerial* record, char* text, int length);
  virtual int Reset(int analog, int digital, int serial);
  virtual int GetDigitalValue(int join, int& value);
  virtual int GetAnalogValue(int join, unsigned short& value);
  // The text of the join's indirect-text record into buffer, which holds
  // capacity bytes; length becomes the text's size. 0 when the join is
  // unknown, has no object or the text and its three zero bytes do not fit.
  virtual int GetSerialValue(int join, int& length, char* buffer, int capacity);
  void SetConnectionWhoFiredEvent(void* connection) { m_pConnectionWhoFiredEvent = connection; }
  void ClearConnectionWhoFiredEvent() { m_pConnectionWhoFiredEvent = nullptr; }
  void* GetConnectionWhoFiredEvent() const { return m_pConnectionWhoFiredEvent; }

  // ---- join tables ----
  virtual CXJoinDigital* AddJoinDigital(CPageX* page, CObjX* object, int join);
  virtual CXJoinAnalog* AddJoinAnalog(CPageX* page, CObjX* object, int join);
  virtual CXJoinSerial* AddJoinSerial(CPageX* page, CObjX* object, int join, void* user, int special);
  // Index of the first record carrying join, -1 when none (or count < 1).
  static int FindJoin(int join, CXJoin* const* array, int count);
  static int FindJoinFirst(int join, CXJoin* const* array, int index);
  static CXJoinDigital* FindXJoinDigitalForObj(CObjX* object, CXJoin* const* array, int count);
  // Inserts a made record into a list in order (the first into an empty
  // list); 0 when the same object already has the number in the list.
  static int AddJoinFirst(CXJoinList* list, CXJoin* record);
  static int AddJoinNext(CXJoinList* list, CXJoin* record);
  // Deletes the records of a list and the list.
  static void CleanJoinList(std::unique_ptr<CXJoinList>& list);

  // ---- sending ----
  virtual int SendXDigital(int join, int value, int repeat);
  virtual int SendXAnalog(int join, unsigned short value);
  virtual int SendXSerial(int join, char* text, int length);
  // "This connection only": the join goes to that connection alone (null
  // sends to every connection as the forms above).
  virtual int SendXDigital(void* connection, int join, int value, int repeat);
  virtual int SendXAnalog(void* connection, int join, unsigned short value);
  virtual int SendXSerial(void* connection, int join, char* text, int length);

  // ---- connections ----
  virtual void* GetFirstConnection() const;
  virtual void* GetNextConnection(void* connection) const;
  virtual int IsConnected(void* connection) const;
  virtual int Reconnect(int mode);

  // ---- script events ----
  virtual int FireOnXDigitalEvent(void* connection, int join, int value);
  virtual int FireOnXAnalogEvent(void* connection, int join, unsigned short value);
  virtual int FireOnXSerialEvent(void* connection, int join, char* text, int length);
  virtual int FireOnXConnectEvent(void* connection);
  virtual int FireOnXDisconnectEvent(void* connection);
  int FireClearAllEvent(void* connection);

  // ---- window input (x in the low 16 bits of lParam, y in the next 16) ----
  virtual int OnLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual int OnLButtonUp(WPARAM wParam, LPARAM lParam);
  virtual int OnLButtonMove(WPARAM wParam, LPARAM lParam);
  virtual int OnRButtonDown(WPARAM wParam, LPARAM lParam);
  int OnRButtonUp(WPARAM wParam, LPARAM lParam);
  int OnHitTest(WPARAM wParam, LPARAM lParam);
  // The tool tip asks for the text of its tool.
  int OnToolTipNotify(int toolId);
  int OnNavKeyPress(int down, NavKey direction);
  void SetLastTouchObj(CObjX* object) { m_pLastTouch = object; }
  CObjX* GetLastTouchObj() const { return m_pLastTouch; }

  // ---- painting ----
  // Marks a rectangle of the panel (all of it for null) for the next paint
  // pass; any thread.
  void InvalidateRect(const RECT* rect, bool erase);
  // The rectangles waiting for the next pass.
  std::vector<RECT> GetInvalidRects() const;
  // Runs a paint pass now (on the UI thread): the invalid rectangles are
  // drawn into the off-screen surface and handed to the host. The number
  // of rectangles drawn.
  virtual int Paint();
  // Draws the current page into the off-screen surface (all of it).
  int DrawPage();
  // Draws the current page into a context; the context's clip box is the
  // area drawn.
  int OnDraw(HDC dc);
  HDC GetOffscreenDC() const { return m_hOffscreenDC; }
  HBITMAP GetOffscreenBitmap() const { return m_hOffscreenBitmap; }
  // Paint passes run so far.
  std::uint64_t GetPaintCount() const { return m_paintCount.load(); }
  // Runs a task on the UI thread after the work already queued; any
  // thread. Tasks still queued when the engine is deleted are dropped.
  void PostTask(std::function<void()> task);
  // Runs the queued tasks (the UI thread's handler of the work message).
  void RunPostedTasks();

  // ---- native controls ----
  CObjX* GetObjForHwnd(HWND window) const;
  int GetTextColorAndFaceColorForHwnd(HWND window, unsigned long colors[2], HBRUSH& brush) const;
  CObjStateXData* GetStateForHwnd(HWND window) const;
  int PanelRectOfHwnd(HWND window, RECT& rect) const;
  void OnListBoxSelectionChange(HWND window);
  void OnEditBoxFocusChange(HWND window, int gained);
  // What the host's native controls report: the user picked a row, typed.
  void OnListBoxSelect(HWND window, int index);
  void OnEditBoxTextChange(HWND window, const std::string& text);
  // The child windows of the panel, by handle.
  void RegisterChildWindow(CXChildWindow* window);
  void UnregisterChildWindow(CXChildWindow* window);
  CXChildWindow* FindChildWindow(HWND window) const;

  // ---- timers and sound ----
  virtual int SetPJNXTimer(int join);
  virtual int KillPJNXTimer();
  static void PJNXTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  static int SliderTimer(CXTimer* timer, void* engine);
  void UpdateTime(unsigned long long offset);
  int ApplyKeyClick(int join);
  void OnSetKeyClick(int value);
  void SetMasterMode(int value);
  void SetKeyClickMode(int mode);
  void SetWavMode(int mode);

  // ---- navigation ----
  void DoNavigationChange(CObjX* object, CSubpageX* reference);
  void DoNavigationUpdate();
  int ProcessNavJoinAndPageFlip(int direction, int down);
  CObjX* GetHighlightedObj() const { return m_pHighlightedObj; }
  void SetHighlightedObj(CObjX* object) { m_pHighlightedObj = object; }
  CSubpageX* GetHighlightedSPR() const { return m_pHighlightedSPR; }
  void SetHighlightedSPR(CSubpageX* reference) { m_pHighlightedSPR = reference; }
  bool HasSliderRepeat() const { return m_pSliderTimer != nullptr; }

  // ---- page flips ----
  unsigned long DoPageFlip(CPageX* target, int byName);
  unsigned long SendPagePreShowHideEvents(CPageX* from, CPageX* to);
  unsigned long SendPageShowHideEvents(CPageX* from, CPageX* to);
  unsigned long SendSubpageRefPreShowHideEvents(CPageX* page, int show);
  int IsPageFlipInProgress() const { return m_pageFlipInProgress; }
  void SetPageFlipInProgress() { m_pageFlipInProgress = 1; }
  void ClearPageFlipInProgress() { m_pageFlipInProgress = 0; }
  CPageX* GetPrevPage() const { return m_pPrevPage; }
  void SetPrevPage(CPageX* page) { m_pPrevPage = page; }
  // The page history (32 entries in a ring).
  int GetPrevPageID() const;
  void SetPrevPageID(int id, int advance);
  void SetReturnPage();
  const CPageFlipEntry* GetPageFlipCursor() const { return m_pFlipCursor; }
  // An address the project asked to flip to ("HTTP..."): the host takes
  // it by the number the WM_XHTTPFLIP message carried.
  bool TakeHttpFlip(WPARAM id, std::string& address);
  int GetCurrentHardware(unsigned short& ipId, unsigned char** address, unsigned short& port);
  int GetCurrentHardware(unsigned short& ipId, char** hostName, unsigned short& port);

  // ---- subpage references while drawing and updating ----
  CSubpageX* GetSPRNowDrawing() const { return m_pSPRNowDrawing; }
  void SetSPRNowDrawing(CSubpageX* r) { m_pSPRNowDrawing = r; }
  CSubpageX* GetDrawSpRefX() const { return m_pDrawSpRef; }
  void SetDrawSpRefX(CSubpageX* r) { m_pDrawSpRef = r; }
  CSubpageX* GetUpdateSpRefX() const { return m_pUpdateSpRef; }
  void SetUpdateSpRefX(CSubpageX* r) { m_pUpdateSpRef = r; }
  CSubpageX* GetAnimatingSpRefX() const { return m_pAnimatingSpRef; }
  void SetAnimatingSpRefX(CSubpageX* r) { m_pAnimatingSpRef = r; }
  void ClearAnimatingSpRefX() { m_pAnimatingSpRef = nullptr; }

  // ---- settings the host keeps in the engine ----
  void SetMasterVolume(int v) { m_masterVolume = v; }
  int GetMasterVolume() const { return m_masterVolume; }
  void SetKeyClickVolume(int v) { m_keyClickVolume = v; }
  int GetKeyClickVolume() const { return m_keyClickVolume; }
  void SetWavVolume(int v) { m_wavVolume = v; }
  int GetWavVolume() const { return m_wavVolume; }
  void SetIntercomVolume(int v) { m_intercomVolume = v; }
  int GetIntercomVolume() const { return m_intercomVolume; }
  void EnableDigitalRepeat(int on) { m_digitalRepeat = on; }
  void EnablePIVRADebugPrint(int on) { m_navDebugPrint = on; }
  int IsPIVRADebugPrintEnabled() const { return m_navDebugPrint; }
  virtual int IsPageJoinXmitON() { return m_pageJoinXmit; }
  virtual int IsPageJoinXmitDelayON() { return m_pageJoinXmitDelay; }
  virtual int IsOOTBFLoadON() { return m_loadOOTBF; }
  virtual void SetPageJoinXmitON(int on) { m_pageJoinXmit = on; }
  virtual void SetPageJoinXmitDelayON(int on) { m_pageJoinXmitDelay = on; }
  virtual void SetLoadOOTBFDispList(int on) { m_loadOOTBF = on; }
  virtual void SetPressedJoinNumber(int join) { m_pressedJoin = join; }
  virtual int GetPressedJoinNumber() { return m_pressedJoin; }
  virtual void SetPJNXTimerId(UINT_PTR id) { m_pjnxTimer = id; }
  virtual UINT_PTR GetPJNXTimerId() { return m_pjnxTimer; }
  virtual int DisplayWapDisconnectWindow() { return 57005; }
  int GetNavJoin(int direction) const { return direction >= 0 && direction < 5 ? m_navJoins[direction] : 0; }

  // ---- hooks a host may replace; here they do nothing ----
  virtual int OnXEnableAutoDiscovery(int) { return 0; }
  virtual int GetHideScreenUpdates() { return 0; }
  virtual void SetHideScreenUpdates(int) {}
  virtual void SetNetworkConnection(unsigned short) {}
  virtual void SetInvalidRect(RECT) {}
  virtual void SetPanelPowerMode(int) {}
  virtual int GetPanelPowerMode() { return 0; }
  virtual int IgnoreTouchScreenPress() { return 0; }
  virtual int IgnoreTouchScreenRelease() { return 0; }
  virtual int IgnoreTouchScreenMove() { return 0; }
  virtual void ShowBlackWindow(int) {}
  virtual void* GetAnnotationEngine() { return nullptr; }
  virtual void CopyAnnotation(void*, RECT) {}
  // A line for the runtime's log (to the host); returns 0.
  virtual int OnLogMessage(long level, const char* format, ...) __attribute__((format(printf, 3, 4)));

 protected:
  // For hosts that bind their window and socket list later.
  CXEngine();
  void Init(HWND window, CSocketList* sockets);
  void SetSocketList(CSocketList* sockets) { m_pSocketList = sockets; }
  virtual int CreateXData();
  virtual int CreatePageX();
  // The page objects CreatePageX fills, one per page of the data.
  std::vector<std::unique_ptr<CPageX>>& PageList() { return m_pages; }
  virtual int Build();
  virtual void LockSubpageRefList() {}
  virtual void UnlockSubpageRefList() {}
  // Called after each paint pass with the rectangles drawn.
  virtual void OnPanelPainted(const std::vector<RECT>& rects);
  void SetupPageFlipList(int);
  void DeletePageFlipList();
  // While the pages are built, join records are collected unsorted and
  // put in order once at the end.
  void BeginBulkJoins();
  void EndBulkJoins();

 private:
  friend class CPageX;
  void Construct(HWND window, CSocketList* sockets);
  void Cleanup();
  int BuildEx();
  void ResetStatus(int code);
  void ClearStatus();
  void SetStatus(int code, const char* detail, int number);
  void EmptyFontCache();
  CObjX* FindObjectOnPagesForHwnd(HWND window) const;
  void StepHighlightedSlider();
  void RegisterInRegistry(CXEngine* engine);
  void CreateWorkWindow();
  static LRESULT WorkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static int SendXDigitalTo(CSocketList* list, void* connection, int join, int value);
  // Whether connection still names a connection of the socket list.
  bool KnowsConnection(void* connection) const;
  void RequestPaint();

  // State in the order of the engine's description.
  void* m_pConnectionWhoFiredEvent = nullptr;
  int m_pressedJoin = 0;
  std::unique_ptr<CPageFlipEntry[]> m_pFlipRing;
  CPageFlipEntry* m_pFlipCursor = nullptr;
  std::unique_ptr<CPrjXDataPC> m_pPrjXData;
  std::vector<std::unique_ptr<CPageX>> m_pages;
  CObjX* m_pLastTouch = nullptr;
  CSocketList* m_pSocketList = nullptr;
  CXSimulMode* m_pSimulMode = nullptr;
  std::unique_ptr<CXJoinList> m_pAnalogJoins, m_pDigitalJoins, m_pSerialJoins;
  SIZE m_panelSize{0, 0};
  int m_pageCount = 0;
  int m_curPage = -1;
  int m_lastStatus = 0;
  std::string m_statusDetail;
  int m_statusNumber = 0;
  std::unique_ptr<char[]> m_pStatusMsg;
  std::unique_ptr<char[]> m_pURL;
  HDC m_hOffscreenDC = nullptr;
  HBITMAP m_hOffscreenBitmap = nullptr;
  HGDIOBJ m_hReplacedBitmap = nullptr;
  HWND m_hWnd = nullptr;
  std::unique_ptr<CToolTipWnd> m_pToolTip;
  CPopupWndList* m_pPopupWndList = nullptr;
  CDebugInfo* m_pDebugInfo = nullptr;
  CPageX* m_pPrevPage = nullptr;
  int m_masterVolume = 65535, m_keyClickVolume = 32767, m_wavVolume = 32767, m_intercomVolume = 32767;
  CObjX* m_pHighlightedObj = nullptr;
  CSubpageX* m_pSPRNowDrawing = nullptr;
  CSubpageX* m_pHighlightedSPR = nullptr;
  int m_lastNavKeyState = 0;
  int m_sliderStep = 0;
  std::unique_ptr<CXTimer> m_pSliderTimer;
  int m_sliderDirection = 0;
  std::unique_ptr<CRenderXPage> m_pRender;
  std::unique_ptr<CDGX> m_pDGX;
  CSubpageX* m_pDrawSpRef = nullptr;
  CSubpageX* m_pUpdateSpRef = nullptr;
  CSubpageX* m_pAnimatingSpRef = nullptr;
  int m_startPage = -1;
  int m_pageFlipInProgress = 0;
  int m_pageJoinXmit = 1;
  int m_pageJoinXmitDelay = 0;
  int m_loadOOTBF = 0;
  UINT_PTR m_pjnxTimer = 0;
  int m_navDebugPrint = 0;
  int m_navJoins[5] = {0, 0, 0, 0, 0};
  int m_digitalRepeat = 1;

  // The headless host: the host's interfaces and the engine's own window.
  IXPanelHost m_noHost;
  IXScriptHost m_noScript;
  IXPanelHost* m_pHost = &m_noHost;
  IXSoundSink* m_pSoundSink = nullptr;
  IXScriptHost* m_pScriptHost = &m_noScript;
  bool m_scriptingEnabled = false;
  HWND m_hWorkWnd = nullptr;
  DWORD m_uiThread = 0;
  std::map<HWND, CXChildWindow*> m_childWindows;
  std::vector<CPageXData*> m_pageData;
  std::vector<CSubpageX*> m_deferredRefs;
  // Per page: 0 not built yet, 1 built, 2 failed (stays unshown).
  std::vector<char> m_pageState;
  bool m_buildComplete = true;
  bool m_completing = false;
  bool m_completeAfterPaint = false;
  // Builds page i from its data: 1, or 0 with the status set.
  int BuildPageAt(int i);
  // BuildPages of one page from an accessor that is const for its callers.
  void BuildPageFor(int index) const;
  // The store's joins into the records of the pages just built.
  void ReplayJoins(const std::vector<int>& pages);
  // Pages not built yet that a digital join turning on flips to.
  void BuildPagesFlippedBy(int join);
  CXJoinStore m_joinStore;
  bool m_replaying = false;
  bool m_activeBuilt = false;
  // Page joins of the pages by the open's index, sorted: (join, page).
  std::vector<std::pair<DWORD, int>> m_pageJoins;
  bool m_building = false;
  std::set<std::pair<int, const void*>> m_bulk[3];
  std::map<WPARAM, std::string> m_httpFlips;
  WPARAM m_nextHttpFlip = 1;

  // Shared with worker threads (under m_workLock).
  mutable std::mutex m_workLock;
  std::deque<std::function<void()>> m_tasks;
  bool m_workPosted = false;
  std::vector<RECT> m_invalid;
  bool m_paintPosted = false;
  std::atomic<std::uint64_t> m_paintCount{0};

  static std::atomic<DWORD> s_returnPageJoin, s_soundMuteJoin, s_clickMuteJoin, s_soundFeedbackJoin;
};
