// The runtime's model of one compiled project and the reader of its display
// list ("VAzar.qvx" names the list; the list holds the project record, the
// pages with their objects and states, the resources, embedded applications
// and widgets).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvcore/controlsystem.h"
#include "qvcore/mappedfile.h"
#include "velkordata/datatool.h"
#include "velkordata/embedxdata.h"
#include "velkordata/threadregistry.h"
#include "velkordata/resxdata.h"
#include "velkordata/xdata.h"
#include "velkordata/xlist.h"

namespace velkordata {
int Initialize();
int Destroy();
// The library's version text.
const char* VersionText();
}  // namespace velkordata

// Progress of the reader: (step, total, colour, text); the result is ignored.
using PrjXDataProgressProc = int (*)(unsigned long, unsigned long, unsigned long, char*);
// The process-wide event callback of the dynamic-graphics service.
using PrjXDataEventProc = int (*)(unsigned int, int, int, char*, unsigned long);
void SetPrjXDataProc(PrjXDataEventProc proc);
extern PrjXDataEventProc g_pPrjXDataProc;

// The last error of the reader, per master thread.
class CErrorInfo {
 public:
  enum : unsigned {
    kNone = 0,
    kNoData = 1,      // the project file holds no data
    kCannotOpen = 2,  // the project file cannot be opened
    kDamaged = 3,     // the display list is damaged; see GetLastErrorMessage
  };
  virtual ~CErrorInfo();
  static void SetLastErrorCode(unsigned code);
  static unsigned GetLastErrorCode();
  // The text that goes with the last code set by this library.
  static void SetLastErrorMessage(const std::string& text);
  static std::string GetLastErrorMessage();
};

class CFileInfo {
 public:
  CFileInfo() = default;
  virtual ~CFileInfo() = default;
};

// One slot of the project's bitmap-font table.
struct CBitmapFontSlot {
  std::string name;
  std::vector<BYTE> data;  // empty when the load failed
  bool loaded = false;
};

struct CFontFolderCache {
  std::string folder;
  bool refresh = true;
};

class CPrjXData {
 public:
  static constexpr int kMaxBitmapFonts = 1024;

  CPrjXData();
  virtual ~CPrjXData();
  CPrjXData(const CPrjXData&) = delete;
  CPrjXData& operator=(const CPrjXData&) = delete;

  // Reads "VAzar.qvx" in the folder, then the display list it names.
  virtual int ReadDataFromFile(const char* folder, PrjXDataProgressProc progress);
  // Reads the display list folder + fileName.
  virtual int LoadPrjData(const char* folder, const char* fileName, PrjXDataProgressProc progress);
  // Reads a display list held in memory (the whole file; the project keeps
  // a copy for its pages). 1 on success; 0 with the last error set (the
  // model is then empty).
  int LoadPrjDataFromMemory(const void* data, std::size_t size, PrjXDataProgressProc progress);
  // The reader indexes the pages by their records' lengths, walking each
  // record's parts by their lengths and counts (CPageXData::ReadIndex); a
  // page is read and built the first time it is asked for, through the
  // page accessors (GetFirstPage, GetNextPage, GetPage) or BuildPage, from
  // any thread. True when the page is built; false for a damaged page (its
  // error then set as a damaged open sets it: GetLoadError and the last
  // error), which stays without objects. A page whose walk found damage
  // (GetIndexDamage) fails so at its first build, without being read.
  bool BuildPage(CPageXData* page);
  // Builds every page not yet built: 1, or 0 at the first damaged page.
  int BuildAllPages();
  // What a runtime must know of a page before it builds it
  // (CPageXData::IndexFacts): an indexed page has it from the open's walk
  // of its record, another from its data; from any thread.
  void ReadIndexFacts(CPageXData* page);
  // Parses the project record at the cursor; throws CDisplayListError.
  virtual int ReadDataFromBuffer(CDataCursor& c, PrjXDataProgressProc progress);
  virtual void PostReadDataFromBuffer() {}
  virtual CResGraphicXData* GetGraphicRes(CObjGraphicStateXData* state);
  virtual void CreateResGraphicXData(CResGraphicXData*& res);
  virtual void UpdateGraphicRes(CObjGraphicStateXData*, const char*) {}
  virtual void UpdateGraphicRes(CObjGraphicStateXData*, CResGraphicXData*) {}
  virtual void SetDebugMode(int mode) { m_debugMode = mode; }
  virtual void AdjustPageSize(const SIZE&) {}
  virtual void GetCustFontFileDir(char*, std::size_t) {}
  virtual int GetProgressBarCount() { return 0; }
  virtual void OnShowPage(CPageXData*, int) {}
  virtual void SetDrawSpRef(CObjXData*) {}
  virtual void GetUsableMemoryForGraphic(void*& p, int, int, int&) { p = nullptr; }
  virtual HDC GetBlackboard(HDC) { return nullptr; }
  virtual void OnAllConnectionCompleted() {}
  virtual void OnSingleConnectionSucceeded() {}

  // The text of the last load failure of this object ("" after success).
  const std::string& GetLoadError() const { return m_loadError; }

  void AddPage(CPageXData* p) { m_pages.Append(p); }
  void AddGraphicRes(CResGraphicXData* r);
  void AddSoundRes(CResSoundXData* r) { m_sounds.Append(r); }
  void AddFontRes(CResFontXData* r) { m_fonts.Append(r); }
  void AddEmbedApp(CEmbedAppXData* a) { m_embedApps.Append(a); }
  void AddWidget(CWidgetXData* w) { m_widgets.Append(w); }
  // The pages as the open indexed them (names known, contents built by
  // BuildPage), for a walk of its own that builds nothing.
  const CXList<CPageXData>& PageIndex() const { return m_pages; }
  CPageXData* GetFirstPage() { return Built(m_pages.First()); }
  CPageXData* GetNextPage() { return Built(m_pages.Next()); }
  CResGraphicXData* GetFirstGraphicRes() { return m_graphics.First(); }
  CResGraphicXData* GetNextGraphicRes() { return m_graphics.Next(); }
  CResSoundXData* GetFirstSoundRes() { return m_sounds.First(); }
  CResSoundXData* GetNextSoundRes() { return m_sounds.Next(); }
  CResFontXData* GetFirstFontRes() { return m_fonts.First(); }
  CResFontXData* GetNextFontRes() { return m_fonts.Next(); }
  CEmbedAppXData* GetFirstEmbedApp() { return m_embedApps.First(); }
  CEmbedAppXData* GetNextEmbedApp() { return m_embedApps.Next(); }
  CWidgetXData* GetFirstWidget() { return m_widgets.First(); }
  CWidgetXData* GetNextWidget() { return m_widgets.Next(); }
  int GetFontResCount() const { return m_fonts.Count(); }
  int GetEmbedAppListCount() const { return m_embedApps.Count(); }
  int GetWidgetCount() const { return m_widgets.Count(); }
  CPageXData* GetPage(const char* name);
  CResGraphicXData* GetGraphicRes(const char* name);
  CResSoundXData* GetSoundRes(const char* name);
  void LockResList() { m_resLock.lock(); }
  void UnlockResList() { m_resLock.unlock(); }
  void GetReferenceInfo(CObjXData* obj, std::uintptr_t* pairs, int& count);
  int GetFirmwareVersion(long* a, long* b, long* c, long* d);
  // The version text into a buffer of size bytes; a text that does not fit
  // leaves the buffer as it is, as when there is no text.
  int GetFirmwareVersion(char* text, int size);
  void SetProjectName(const char* name);
  void SetProjectPath(const char* path);
  void SetHWnd(HWND h) { m_hWnd = h; }
  HWND GetHWndPanel() const { return m_hWnd; }
  void SetSoundFeedbackJoinValue(int v) { m_soundFeedbackValue = v; }
  int GetSoundFeedbackJoinValue() const { return m_soundFeedbackValue; }
  void SetSoundMuteJoinValue(int v) { m_soundMuteValue = v; }
  int GetSoundMuteJoinValue() const { return m_soundMuteValue; }
  void SetClickMuteJoinValue(int v) { m_clickMuteValue = v; }
  int GetClickMuteJoinValue() const { return m_clickMuteValue; }
  void SetReturnPageJoinValue(int v) { m_returnPageValue = v; }
  int GetReturnPageJoinValue() const { return m_returnPageValue; }
  void LockSubpageZOrder(bool lock) { m_zOrderLocked = lock; }
  bool IsSubpageZOrderLocked() const { return m_zOrderLocked; }

  DWORD GetVersion() const { return m_version; }
  DWORD GetSoundFeedbackJoin() const { return m_soundFeedbackJoin; }
  DWORD GetSoundMuteJoin() const { return m_soundMuteJoin; }
  DWORD GetClickMuteJoin() const { return m_clickMuteJoin; }
  DWORD GetReturnPageJoin() const { return m_returnPageJoin; }
  int IsDebugMode() const { return m_debugMode; }
  int IsShowToolTips() const { return m_showToolTips; }
  DWORD GetPortAddress() const { return m_portAddress; }
  const BYTE* GetGatewayIPAddress() const { return m_gatewayIP; }
  int IsGatewayDHCP() const { return m_gatewayDHCP; }
  const char* GetGatewayHostName() const { return Opt(m_gatewayHostName); }
  const char* GetFirstPageName() const { return Opt(m_firstPageName); }
  WORD GetPageCount() const { return m_pageCount; }
  WORD GetGraphicResCount() const { return m_graphicCount; }
  WORD GetSoundResCount() const { return m_soundCount; }
  WORD GetEmbedAppCount() const { return m_embedAppCount; }
  WORD GetHeartBeatTime() const { return m_heartBeat; }
  const char* GetConnectionWarning() const { return Opt(m_connectionWarning); }
  const char* GetProjectName() const { return Opt(m_projectName); }
  const char* GetProjectPath() const { return Opt(m_projectPath); }
  const char* GetReservedJoinListFileName() const { return nullptr; }
  const char* GetReservedJoinListFilePath() const { return nullptr; }
  int GetReservedJoinListCount() const { return 0; }
  int GetReservedJoinListFileSize() const { return 0; }
  DWORD GetStatusReportConnectionJoin() const { return 0; }
  DWORD GetStatusReportAnnotationJoinJoin() const { return 0; }
  DWORD GetStatusReportOtherJoin() const { return 0; }
  DWORD GetStatusReportScreenCaptureJoin() const { return 0; }

  // The bitmap-font table, filled by the text states and read by the
  // drawing library.
  // A deque: a slot's data stays where it is while later fonts are loaded
  // (pages built after the open load theirs).
  std::deque<CBitmapFontSlot>& FontTable() { return m_fontTable; }
  CFontFolderCache& FontFolderCache(int which) { return m_fontFolders[which ? 1 : 0]; }
  // The project's one copy of a font that text states read (they keep a
  // pointer to it); it lives as long as the project's contents.
  const LOGFONTA* InternFont(const LOGFONTA& font);
  // Empties the font table (the engine does so after creating the project
  // and before deleting it).
  void ResetFontTable();
  // Loads a bitmap font file into the table under its font file name; the
  // slot's data, or null when the load failed.
  const std::vector<BYTE>* LoadFontFile(const std::string& fontFileName, const std::string& folder);
  const std::vector<BYTE>* GetFontData(const char* fontFileName) const;

  // Where the engine's invalidation goes (window, rectangle); set by the
  // engine, which owns the windows.
  using InvalidateProc = void (*)(HWND, const RECT&);
  void SetInvalidateProc(InvalidateProc p) { m_invalidate = p; }
  void Invalidate(HWND h, const RECT& r) const {
    if (m_invalidate) m_invalidate(h, r);
  }

  CXArena& Arena() { return m_arena; }

 protected:
  virtual void Cleanup();
  void ConstructReservedJoinListFilePath() {}

 private:
  static const char* Opt(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }
  CPageXData* Built(CPageXData* p) {
    BuildPage(p);
    return p;
  }
  void ReadIndexedPage(CPageXData* page);
  // The bytes of an indexed page's record (under the page lock): null with
  // the reason when they cannot be had.
  const char* IndexedRecord(CPageXData* page, std::size_t& got, std::string& error);
  void ReadWidgetDataFromBuffer(CDataCursor& c, PrjXDataProgressProc progress);
  // Reads the project record from the file's bytes (the project emptied
  // first by the caller).
  int LoadPrjDataFromBytes(const char* bytes, std::size_t size, PrjXDataProgressProc progress);
  void SetDamaged(const std::string& message);

  CXArena m_arena;
  // Where indexed pages are read from: the opened file (read through its
  // descriptor once the open is done), or the copy of a list loaded from
  // memory.
  qv::MappedFile m_file;
  std::string m_fileName;
  std::unique_ptr<char[]> m_ownBytes;
  // Taken while a page is built: builds share the arena and the buffer a
  // page's record is read into.
  std::mutex m_pageLock;
  std::vector<char> m_pageBuffer;
  CXList<CPageXData> m_pages;
  CXList<CResGraphicXData> m_graphics;
  CXList<CResSoundXData> m_sounds;
  CXList<CResFontXData> m_fonts;
  CXList<CEmbedAppXData> m_embedApps;
  CXList<CWidgetXData> m_widgets;
  std::recursive_mutex m_resLock;

  DWORD m_version = 0;
  DWORD m_soundFeedbackJoin = 0, m_soundMuteJoin = 0, m_clickMuteJoin = 0, m_returnPageJoin = 0;
  int m_debugMode = 0, m_showToolTips = 0;
  DWORD m_portAddress = qv::kDefaultControllerPort;
  BYTE m_gatewayIP[4] = {0, 0, 0, 0};
  int m_gatewayDHCP = 0;
  std::string m_gatewayHostName, m_firstPageName, m_connectionWarning;
  WORD m_pageCount = 0, m_graphicCount = 0, m_soundCount = 0, m_embedAppCount = 0;
  WORD m_heartBeat = 5;
  bool m_zOrderLocked = false;
  int m_soundFeedbackValue = 0, m_soundMuteValue = 0, m_clickMuteValue = 0, m_returnPageValue = 0;
  HWND m_hWnd = nullptr;
  std::string m_projectName, m_projectPath;
  std::string m_loadError;
  std::deque<CBitmapFontSlot> m_fontTable;
  std::mutex m_fontPoolLock;
  std::unordered_map<std::string_view, const LOGFONTA*> m_fontPool;
  CFontFolderCache m_fontFolders[2];
  InvalidateProc m_invalidate = nullptr;
};

class CDGXSrv;

// The PC runtime's project data: decodes its images while reading, and
// runs the project's dynamic-graphics service once StartDGService finds
// states that load their pictures at run time.
class CPrjXDataPC : public CPrjXData {
 public:
  CPrjXDataPC();
  ~CPrjXDataPC() override;
  void CreateResGraphicXData(CResGraphicXData*& res) override;
  CResGraphicXData* GetGraphicRes(CObjGraphicStateXData* state) override;
  using CPrjXData::GetGraphicRes;
  void OnAllConnectionCompleted() override;
  void OnSingleConnectionSucceeded() override;
  void OnShowPage(CPageXData* page, int shown) override;
  void SetDrawSpRef(CObjXData* ref) override;
  void SendDGErrorMsgToRack(int, int) {}
  // Creates and starts the dynamic-graphics service when a graphic state
  // of a page built so far has a dynamic-graphic serial join or default
  // path (on the UI thread, after the project was read); 1 when a service
  // runs. Pages built later join it by CDGXSrv::RegisterBuiltPage.
  int StartDGService();
  // Ends the service's download thread and deletes the service.
  void StopDGService();
  CDGXSrv* GetDGXSrv() const { return m_pDGXSrv.get(); }
  int IsAllConnectionCompleted() const { return m_allConnectionsCompleted; }

 private:
  std::unique_ptr<CDGXSrv> m_pDGXSrv;
  int m_allConnectionsCompleted = 0;
};
