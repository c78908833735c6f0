// Pages: the running form of every page of the project (subpages
// included), and the engine's renderer.
//
// A page creates its objects from its data, registers its own joins, finds
// the object a touch hits, flips to other pages (keeping the engine's page
// history), sends its page join when it is shown and left, and draws. A
// subpage is never current: its objects are drawn and touched through the
// subpage references that show it.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"
#include "velkordata/xdata.h"
#include "velkorengine/xjoin.h"

class CXEngine;
class CObjX;
class CSubpageX;
class CDibDC;

class CPageX {
 public:
  CPageX();
  virtual ~CPageX();
  CPageX(const CPageX&) = delete;
  CPageX& operator=(const CPageX&) = delete;

  // ---- creation ----
  virtual int Create(CXEngine* engine, CPageXData* data, int id);

  // ---- joins ----
  virtual CXJoinAnalog* AddJoinAnalog(CObjX* object, int join);
  virtual CXJoinDigital* AddJoinDigital(CObjX* object, int join);
  virtual CXJoinSerial* AddJoinSerial(CObjX* object, int join);
  // The object's place in the touch list (subpage references, sliders,
  // buttons and lists only; join 0 not for sliders).
  CXJoinDigital* AddJoinTouch(CObjX* object, int join);
  bool OnXDigital(CXJoinDigital* record, int value);
  int SendXDigital(int join, int value, int repeat);
  int SendXAnalog(int join, unsigned short value);
  int SendXSerial(int join, char* text, int length);
  virtual int DoPageJoinXmit(int join, int value);

  // ---- touches, keys and tool tips ----
  int OnLButton(unsigned int message, int x, int y);
  int OnRButton(unsigned int message, int x, int y);
  int FireScriptEventLBtn(unsigned int message, CObjX* object, int x, int y);
  int isValidGesture(int x, int y);
  int OnHitTest(POINT& point);
  int GetToolTipText(HDC dc, char* buffer, int& width);
  CObjX* FindObjFromNavNum(int number);
  CSubpageX* FindSPRFromNavNum(int number);
  CObjX* GetHighlightedObj() const;
  void SetBestSubpageHighlightedObj();

  // ---- flips ----
  virtual int DoPageFlip(const char* name);
  virtual int DoPageFlip(CPageX* target, int isReturn);
  virtual int DoPageFlipFromPopupWnd(CPageX* target, int isReturn);
  int PostDoPageFlip(const char* name, int flipped, int previousIndex);
  int PostDoPageFlip(CPageX* target, int isReturn);
  void SendPageEvents();
  int GetReturnPage() const { return m_returnPage; }
  int IsFlipRequested() const { return m_flipRequested; }
  void ClearFlipRequested() { m_flipRequested = 0; }

  // ---- subpage references ----
  int UpdateObjectOnVisibleSubpageRefs(CObjX* object);
  int UpdateVisibleSubpageRefs();
  int SetVisibleFlagSubpageRefs(int visible);
  int IsSubpageVisible(CPageX* page, int* visible);
  void CheckForSubpageEffects();
  int GetSubpageRefCount() const { return static_cast<int>(m_subpageRefs.size()); }
  CSubpageX* const* GetSubpageRefList() const { return m_subpageRefs.empty() ? nullptr : m_subpageRefs.data(); }
  CSubpageX* GetSubpageRef(int i) const;
  int GetComboEditCount() const { return static_cast<int>(m_childObjects.size()); }
  CObjX* const* GetComboEditList() const { return m_childObjects.empty() ? nullptr : m_childObjects.data(); }
  unsigned long GetSubpageRefJoin() const { return m_subpageRefJoin; }
  void SetSubpageRefJoin(unsigned long j) { m_subpageRefJoin = j; }
  unsigned long GetDigitalOffset() const { return m_digitalOffset; }
  void SetDigitalOffset(unsigned long v) { m_digitalOffset = v; }
  unsigned long GetAnalogOffset() const { return m_analogOffset; }
  void SetAnalogOffset(unsigned long v) { m_analogOffset = v; }
  unsigned long GetSerialOffset() const { return m_serialOffset; }
  void SetSerialOffset(unsigned long v) { m_serialOffset = v; }

  // ---- drawing ----
  void DrawPage(HDC dc, int x, int y);
  void OnDraw(CDibDC* dib, int x, int y);
  virtual int Update(CObjX* object, RECT area);
  virtual int IsInvalidated(CObjX* object, RECT area, int dx, int dy);
  virtual void DrawSubpage(CDibDC* dib, CObjX* reference, int useFirst, RECT& first, RECT& second, int dx, int dy);
  void DrawPopupWndBackground(CDibDC* dib);
  void DrawPopupWndCtrls(CDibDC* dib, const RECT* area);
  int GetDrawTranslucent() const { return m_drawTranslucent; }
  void SetDrawTranslucent(int v) { m_drawTranslucent = v; }

  // ---- accessors ----
  CXEngine* GetEngine() const { return m_pEngine; }
  CPageXData* GetData() const { return m_pData; }
  int GetId() const { return m_id; }
  int GetObjCount() const { return m_objCount; }
  CObjX* GetFirstObj();
  CObjX* GetNextObj();
  CObjX* GetHeadObj() const { return m_pFirstObj; }
  // The objects in list order, side by side: a walk that only reads them
  // (the renderer's, which meets every object of the page to find those
  // that touch the area it paints) does not wait for each link in turn.
  const std::vector<CObjX*>& Objects() const { return m_objects; }
  CXJoinList* GetTouchList() const { return m_pTouchList.get(); }
  int GetInEffect() const { return m_inEffect; }
  void SetInEffect(int v) { m_inEffect = v; }
  HWND GetWindow() const;
  int GetWidth() const;
  int GetHeight() const;
  int IsDebugging() const;
  int GetDefaultId() const;
  CObjX* GetLastTouch() const;
  CObjX* GetDefaultNavObj() const { return m_pDefaultNavObj; }
  void SetDefaultNavObj(CObjX* o) { m_pDefaultNavObj = o; }
  void SetPrevPageX(CPageX* p) { m_pPrevPage = p; }
  int IsPressed() const { return m_pressed; }
  int GetHardware(unsigned short& ipId, unsigned char** address, unsigned short& port);
  int GetHardware(unsigned short& ipId, char** hostName, unsigned short& port);
  // True for a subpage that is not a popup-window page (shown only
  // through subpage references).
  bool IsReferencedSubpage() const;

 protected:
  int Build();
  virtual CObjX* CreateObjX(CObjXData* data, int index);
  CObjX* CreateObjXSerial(CObjXData* data, int index);
  CObjX* CreateObjXAnalog(CObjXData* data, int index);
  CObjX* CreateObjXDigital(CObjXData* data, int index);
  virtual CObjX* CreateObjXDigitalSubpage(CObjXData* data, int index);
  virtual CObjX* CreateCombo(CObjXData* data, int index);
  virtual CObjX* CreateEditBox(CObjXData* data, int index);
  virtual CObjX* CreateMediaPlayer(CObjXData* data, int index);
  void SetTopMost(CSubpageX* reference);
  void CleanListTouch();
  void CleanListObj();

 private:
  friend class CSubpageX;
  friend class CRenderXPage;
  void AppendObj(CObjX* object);
  void ShowChildWindows(bool show);
  // Calls fn for every subpage reference of the current page that shows
  // this page.
  template <class F>
  void ForReferencesShowingThis(F fn);

  int m_returnPage = -1;
  CPageX* m_pPrevPage = nullptr;
  CObjX* m_pFirstObj = nullptr;
  CObjX* m_pLastObj = nullptr;
  CObjX* m_pCursor = nullptr;
  std::vector<CObjX*> m_objects;  // the list's objects in its order (not owned)
  std::unique_ptr<CXJoinList> m_pTouchList;
  int m_inEffect = 0;
  CXEngine* m_pEngine = nullptr;
  CPageXData* m_pData = nullptr;
  int m_flipRequested = 0;
  int m_objCount = 0;
  int m_id = -1;
  std::vector<CSubpageX*> m_subpageRefs;
  std::vector<CObjX*> m_childObjects;
  unsigned long m_subpageRefJoin = 0;
  unsigned long m_digitalOffset = 0, m_analogOffset = 0, m_serialOffset = 0;
  int m_drawTranslucent = 0;
  CObjX* m_pToolTipObj = nullptr;
  CSubpageX* m_pToolTipRef = nullptr;
  int m_pressed = 0;
  CObjX* m_pDefaultNavObj = nullptr;
};

// The engine's single renderer: the invalid areas of the panel become
// drawing of the current page, its objects and its subpage references.
class CRenderXPage {
 public:
  enum : int { kPageObject = 1, kSubpageObject = 2, kReference = 4 };

  CRenderXPage() = default;
  virtual ~CRenderXPage();
  CRenderXPage(const CRenderXPage&) = delete;
  CRenderXPage& operator=(const CRenderXPage&) = delete;

  int OnCreate(CXEngine* engine);
  int Update(CObjX* object, RECT area);
  // Draws the page into the context; the context's clip box is the area.
  // The page is painted straight into the context's bitmap where that is
  // a 24-bit bottom-up one clipped to one rectangle, else into a surface
  // of the area kept between paints and copied to the context.
  void OnRender(HDC dc, int x, int y, CPageX* page);
  // Draws a subpage through the engine's drawing subpage reference.
  void OnRenderSpRef(CDibDC* dib, int x, int y, CPageX* page);
  void OnRenderPageBackground(CDibDC* dib, CPageX* page);
  int IsSprefInvalAreaCovered(CSubpageX* reference, RECT area);
  void GetSprefsForRender(RECT area, std::vector<CSubpageX*>& references, int& needFull);
  int GetUpdateFlags() const { return m_flags; }
  const RECT& GetRenderArea() const { return m_renderArea; }
  const RECT& GetPanelRect() const { return m_panelRect; }

 private:
  static bool IsTransparentOrTranslucent(CSubpageX* reference);
  // Whether the page's background fills every pixel of the area (its
  // colour, with no picture over it).
  static bool BackgroundCovers(CPageX* page, const RECT& area);
  CXEngine* m_pEngine = nullptr;
  RECT m_panelRect{0, 0, 0, 0};
  int m_flags = 0;
  RECT m_lastSubpageArea{0, 0, 0, 0};
  RECT m_renderArea{0, 0, 0, 0};
  CObjX* m_pLastSubpageObj = nullptr;
  CSubpageX* m_pLastUpdateRef = nullptr;
  // The surface of the last paint, kept so that a paint of the same size
  // reuses its bitmap.
  std::unique_ptr<CDibDC> m_surface;
};
