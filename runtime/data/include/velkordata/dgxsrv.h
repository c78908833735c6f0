// The dynamic-graphics service of one project: pictures of button, image
// and page-background states that are loaded while the panel runs, from a
// file of the project's folder or an http(s) address, given by the project
// or by a serial join, some of them loaded again every so many seconds
// while they are visible.
//
// Threads. Registration, drawing lookups, page changes and the auto-refresh
// window and timer belong to the thread that calls Init (the panel's UI
// thread). One download thread per service loads the pictures, one request
// at a time, from a bounded queue; it reports repaints and status changes
// by posting to the auto-refresh window. The thread is stopped by asking
// it (a request, and the HTTP client told to give up) and joining it;
// nothing is killed.
//
// Bounds: a path of at most 260 characters, only the image extensions
// ".bmp", ".jpg", ".png" and ".gif" for addresses, only http and https, a
// local file confined to the project's folder, at most 4000 queued
// requests. A picture that fails to decode is reported and the picture
// shown before stays.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvui/window.h"

class CPrjXData;
class CPageXData;
class CObjXData;
class CObjGraphicStateXData;
class CResGraphicXData;
class CSubpageXData;
class CDGXSrv;
class CDGXObjList;
class CUrlDownload;

class CNode {
 public:
  virtual ~CNode() = default;
  CNode* m_pNext = nullptr;
  CNode* m_pPrev = nullptr;
};

class CNodeList {
 public:
  virtual ~CNodeList();
  void AddHead(CNode* node);
  void AddTail(CNode* node);
  void InsertBefore(CNode* node, CNode* position);
  void InsertAfter(CNode* node, CNode* position);
  void RemoveElement(CNode* node);
  void DeleteAllElements();
  void RemoveAllElements();
  CNode* GetAt(int index) const;
  CNode* FindElement(CNode* from, int steps) const;
  CNode* GetFirstElement();
  CNode* GetNextElement();
  int GetItemCount() const { return m_count; }
  CNode* GetHead() const { return m_pHead; }

 protected:
  CNode* m_pHead = nullptr;
  CNode* m_pTail = nullptr;
  CNode* m_pCursor = nullptr;
  int m_count = 0;
};

class CDGXObj : public CNode {
 public:
  enum Status { kLoaded = 0, kLoadFailed = 1, kInvalidPath = 2, kNoPath = 3 };
  static constexpr int kPathSize = 261;

  CPageXData* GetPage() const { return m_pPage; }
  CSubpageXData* GetSpRef() const { return m_pSpRef; }
  CObjXData* GetObj() const { return m_pObj; }
  CObjGraphicStateXData* GetGraphicState() const { return m_pState; }
  CResGraphicXData* GetDGRes() const { return m_pRes; }
  void SetDGRes(CResGraphicXData* res);
  DWORD GetDGSerialJoin() const { return m_serialJoin; }
  DWORD GetDGAnalogJoin() const { return m_analogJoin; }
  bool IsPrimeDGRes() const { return m_prime; }
  void SetPrimeDGRes(bool prime) { m_prime = prime; }
  int GetStatus() const { return m_status; }
  bool IsErrorReported() const { return m_errorReported; }
  void SetErrorReportedFlag(bool f) { m_errorReported = f; }
  UINT GetReportToFlag() const { return m_reportMessage; }
  // Paths under the service's path lock.
  void SetDGPathTemp(const char* path);
  std::string GetDGPathTemp() const;
  void SetDGPath(const char* path);
  std::string GetDGPath() const;
  bool IsDynamicPath() const { return m_dynamicPath; }
  void SetDynamicPath(bool f) { m_dynamicPath = f; }
  // Stores the status and, once reports are enabled, posts a change.
  void UpdateLoadFileStatus(int status, UINT reportMessage);

 private:
  friend class CDGXObjList;
  CPageXData* m_pPage = nullptr;
  CSubpageXData* m_pSpRef = nullptr;
  CObjXData* m_pObj = nullptr;
  CObjGraphicStateXData* m_pState = nullptr;
  int m_countdown = 1;
  CResGraphicXData* m_pRes = nullptr;
  CDGXSrv* m_pSrv = nullptr;
  CDGXObjList* m_pList = nullptr;
  CDGXObj* m_pARNext = nullptr;
  int m_status = kLoaded;
  bool m_errorReported = false;
  std::string m_pathTemp, m_path;
  bool m_dynamicPath = false;
  DWORD m_serialJoin = 0, m_analogJoin = 0;
  bool m_prime = false;
  UINT m_reportMessage = 1044;
};

class CDGXObjList : public CNodeList {
 public:
  CDGXObjList(CPrjXData* project, CDGXSrv* service) : m_pPrjXData(project), m_pSrv(service) {}
  CPrjXData* GetPrjXData() const { return m_pPrjXData; }
  CDGXObj* RegisterDG(CPageXData* page, CSubpageXData* ref, CObjXData* obj, CObjGraphicStateXData* state);
  // The objects of the page a reference shows, registered for the page
  // that holds the reference; each one made is added to made when given.
  void RegisterDGSpRef(CPageXData* page, CObjXData* ref, std::vector<CDGXObj*>* made = nullptr);
  void InitDGRes();
  // The same for the objects registered since the first InitDGRes (a page
  // built later), in the list's order; an empty list means every object.
  void InitDGRes(const std::vector<CDGXObj*>& added);
  bool IsDGResCreated(CDGXObj* obj);
  void CreateDGRes(CDGXObj* obj);
  // The resource to draw: 0 found (res set), 1 nothing, 2 the compiled picture.
  int GetDGRes(CObjGraphicStateXData* state, CResGraphicXData*& res);
  void GetSerialJoins(unsigned long long* out, int& count);
  CDGXObj* GetDGObj(DWORD serialJoin);
  void OnXSerial(CDGXObj* obj, const char* text, int length);
  void UpdateGraphicRes(CObjGraphicStateXData* state, CResGraphicXData* res);
  void UpdateGraphicRes(CObjGraphicStateXData* state, const char* path);
  bool IsDGVisible(CDGXObj* obj, RECT* rect = nullptr, qvui::HWND* window = nullptr);
  void OnRefreshDG(CDGXObj* obj);
  int GetMinARRate() const { return m_minRate; }
  int GetJoinedDGObjCount() const { return m_joinedCount; }
  void SetCurPage(CPageXData* page) { m_pCurPage = page; }
  CPageXData* GetCurPage() const { return m_pCurPage; }
  void SetDrawSpRef(CObjXData* ref) { m_pDrawSpRef = ref; }

  // The download thread's handlers.
  void OnDefImageLoaded(CDGXObj* obj, const std::string& path);
  void OnDynImageLoaded(CDGXObj* obj, const std::string& path);
  void OnDynImageLoadFailed(CDGXObj* obj, const std::string& path, int status);
  void OnARImageLoaded(CDGXObj* obj, const std::string& path);
  void OnARImageLoadFailed(CDGXObj* obj, int status);
  void OnAutoRefreshDG();
  void ReportFileLoadError(int type, bool all);
  void ReloadDGFile();
  void LoadDefDG();

 private:
  void InsertOrdered(CDGXObj* obj);
  std::vector<CDGXObj*> Collect(CObjGraphicStateXData* state);
  void ShowPath(CDGXObj* obj, const std::string& path);
  template <class F>
  void ForSameJoin(CDGXObj* obj, F f);

  CPrjXData* m_pPrjXData;
  CDGXSrv* m_pSrv;
  CPageXData* m_pCurPage = nullptr;
  CObjXData* m_pDrawSpRef = nullptr;
  CDGXObj* m_pARHead = nullptr;
  CDGXObj* m_pARTail = nullptr;
  int m_arCount = 0;
  int m_minRate = 0;
  int m_loadFailed = 0;
  int m_joinedCount = 0;
  // At least the largest serial join of an object in the list.
  DWORD m_joinBound = 0;
};

// The download thread and its queue.
class CDGXDataSrv {
 public:
  static constexpr int kMaxRequests = 4000;
  CDGXDataSrv(CPrjXData* project, CDGXSrv* service);
  virtual ~CDGXDataSrv();
  bool PushDGObjToQueue(CDGXObj* obj, UINT request);
  bool PopDGObjFromQueue(CDGXObj*& obj, UINT& request);
  // Loads the object's path to load; status 0 loaded, 1 failed, 2 invalid
  // path, 3 no path.
  virtual bool LoadDGFile(CDGXObj* obj, std::string& path, bool& url, int& status);
  static bool IsValidExt(const char* extension);
  void CreateDGDThread();
  void TerminateDGDThread();
  // Fails every queued request and empties the queue.
  void PostTerminateDGDThread();
  bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  DWORD GetDGDThreadId() const { return m_threadId; }
  bool IsErrReportInited() const { return m_reportsEnabled; }
  CUrlDownload* GetHttpClient() const { return m_http.get(); }
  std::size_t QueuedRequests();

 private:
  void ThreadProc();
  void Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnLoad(CDGXObj* obj, UINT request);

  CPrjXData* m_pPrjXData;
  CDGXSrv* m_pSrv;
  std::thread m_thread;
  std::atomic<DWORD> m_threadId{0};
  std::atomic<bool> m_exit{false};
  std::atomic<bool> m_reportsEnabled{false};
  std::mutex m_queueLock;
  struct Request {
    CDGXObj* obj;
    CResGraphicXData* res;
    UINT message;
  };
  std::vector<Request> m_queue;
  std::unique_ptr<CUrlDownload> m_http;
};

// The auto-refresh server: a hidden window and a timer on the UI thread.
class CDGXARSrv {
 public:
  CDGXARSrv(CPrjXData* project, CDGXSrv* service);
  virtual ~CDGXARSrv();
  // Starts the refresh timer, or changes its period when the objects'
  // refresh rates ask for another one.
  void StartARSrv();
  void CheckDataSrvThreadStatus(bool fast);
  void RestartDataSrvThread();
  void OnReportError(CDGXObj* obj, int status, int flags);
  void UpdateMissedKAMsgCount(int how);
  int GetMissedKAMsgCount();
  qvui::HWND GetDGARHWnd() const { return m_hWnd; }
  void OnTimer();

 private:
  static LRESULT WindowProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void TimerProc(qvui::HWND, UINT, UINT_PTR id, DWORD);

  CPrjXData* m_pPrjXData;
  CDGXSrv* m_pSrv;
  qvui::HWND m_hWnd = nullptr;
  UINT_PTR m_timer = 0;
  UINT m_period = 0;
  int m_reloadCountdown = 0;
  int m_missedKA = 0;
  std::mutex m_kaLock;
};

class CDGXSrv {
 public:
  explicit CDGXSrv(CPrjXData* project);
  virtual ~CDGXSrv();
  CDGXSrv(const CDGXSrv&) = delete;
  CDGXSrv& operator=(const CDGXSrv&) = delete;

  void OnCreate();
  // Registers the dynamic graphics of the pages built so far and starts
  // the refresh timer.
  void Init();
  void RegisterGraphicRes();
  // A page built after Init: its dynamic graphics join the service; the
  // objects registered for it.
  std::vector<CDGXObj*> RegisterBuiltPage(CPageXData* page);
  CResGraphicXData* GetGraphicRes(CObjGraphicStateXData* state);
  void OnShowPage(CPageXData* page, int shown);
  void SetDrawSpRef(CObjXData* ref);
  int GetJoinedDGObjCountSerial();
  void GetSerialJoins(unsigned long long* out, int& count);
  void OnXSerial(void* context, int flag, const char* text, int length);
  void UpdateGraphicRes(CObjGraphicStateXData* state, CResGraphicXData* res);
  void UpdateGraphicRes(CObjGraphicStateXData* state, const char* path);
  void OnAllConnectionCompleted();
  void OnSingleConnectionCompleted();
  int DestroyDGDSrvThread();
  bool IsAllConnectionCompleted() const { return m_allCompleted; }
  bool IsRegistering() const { return m_registering; }
  CDGXDataSrv* GetDGDataSrv() const { return m_pData.get(); }
  CDGXARSrv* GetDGARSrv() const { return m_pAR.get(); }
  CDGXObjList* GetDGObjList() const { return m_pList.get(); }
  CPrjXData* GetPrjXData() const { return m_pPrjXData; }
  qvui::HWND GetDGARHWnd() const { return m_pAR ? m_pAR->GetDGARHWnd() : nullptr; }
  // Load results waiting for the UI thread (the download thread decodes,
  // the UI thread puts the picture in place).
  struct Loaded {
    CDGXObj* obj;
    UINT request;
    std::string path;
    int status;
    bool ok;
  };
  void PushLoaded(Loaded result);
  void DeliverLoaded();

  std::recursive_mutex& ResLock() { return m_resLock; }
  std::recursive_mutex& PathLock() { return m_pathLock; }
  std::recursive_mutex& ObjListLock() { return m_objListLock; }

 private:
  // One page's objects and background into the list (made collects them).
  void RegisterPageGraphics(CPageXData* page, std::vector<CDGXObj*>* made);

  CPrjXData* m_pPrjXData;
  std::unique_ptr<CDGXARSrv> m_pAR;
  std::unique_ptr<CDGXDataSrv> m_pData;
  std::unique_ptr<CDGXObjList> m_pList;
  std::atomic<bool> m_allCompleted{false};
  bool m_registering = false;
  std::recursive_mutex m_resLock, m_pathLock, m_objListLock;
  std::mutex m_loadedLock;
  std::vector<Loaded> m_loaded;
};
