// The base of every runtime page object.
//
// An object ties one object's data (and its states) to its page, keeps the
// join records it listens to, chooses the state to show, formats the
// state's text from serial and scrolling-text joins, draws itself opaque or
// translucent, tests touches, sends joins through its page and builds its
// debug tool-tip text. The kinds replace Draw, Build and Format() and, as
// they need, the touch and join handlers.
//
// Received digital values are 0 for on and nonzero for off; sent digital
// values are 1 for on (press) and 0 for off (release).
#pragma once

#include <mutex>

#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"
#include "velkordata/xdata.h"
#include "velkorengine/xjoin.h"

class CPageX;
class CXEngine;
class CSubpageX;
class CDibDC;
class CXChildWindow;

struct _NavigateTo_PtrEntry {
  CObjX* object = nullptr;
  CSubpageX* reference = nullptr;
};

class CObjX {
 public:
  CObjX();
  virtual ~CObjX();
  CObjX(const CObjX&) = delete;
  CObjX& operator=(const CObjX&) = delete;

  // ---- life ----
  virtual int Create(CPageX* page, CObjXData* data, int id);
  DWORD GetClassId() const { return m_pData ? m_pData->GetClassId() : 0; }
  CPageX* GetPage() const { return m_pPage; }
  CObjXData* GetData() const { return m_pData; }
  int GetId() const { return m_id; }
  CXEngine* GetEngine() const;

  // ---- drawing ----
  virtual void OnDraw(CDibDC* dib);
  virtual void OnDrawTranslucent(CDibDC* dib, unsigned char level);
  virtual void Draw(CDibDC* dib) = 0;
  virtual void DrawTranslucent(CDibDC* dib, unsigned char level);

  // ---- touches ----
  virtual int OnLButtonDown(int x, int y);
  virtual int OnLButtonUp(int x, int y);
  virtual int OnLButtonMove(int x, int y);
  virtual int OnRButtonDown(int x, int y);
  virtual int OnRButtonUp(int x, int y);

  // ---- joins ----
  virtual int OnXAnalog(CXJoinAnalog* record, unsigned short value);
  virtual int OnXDigital(CXJoinDigital* record, int value);
  virtual int OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c);
  virtual int SendXAnalog(int join, unsigned short value);
  virtual int SendXDigital(int join, int value, int repeat);
  virtual int SendXSerial(int join, char* text, int length);

  // ---- geometry ----
  virtual RECT GetPosition(int flag);
  virtual RECT GetCurrentPosition();
  virtual CObjX* IsHit(POINT& point);
  virtual int IsHit(int x, int y);
  virtual CObjStateXData* GetCurrentMode();
  virtual int GetWidth();
  virtual int GetHeight();

  // ---- tool tips ----
  virtual void GetToolTipText(HDC dc, char* buffer, int& width, CObjX* reference);
  virtual void GetToolTipTextPageFlipInfo(HDC, char*, int&) {}
  virtual void GetToolTipTextDigitalJoinInfo(HDC, char*, int&, CObjX*) {}
  virtual void GetToolTipTextAnalogJoinInfo(HDC, char*, int&, CObjX*) {}
  virtual void GetToolTipTextActiveStateInfo(HDC, char*, int&, int) {}
  virtual void GetToolTipTextStateJoinInfo(HDC dc, char* buffer, int& width, int inactive, CObjStateXData* state,
                                           CObjX* reference);
  virtual void GetToolTipTextSpecialTextJoinInfo(HDC dc, char* buffer, int& width, CObjStateXData* state,
                                                 CObjX* reference);
  virtual void GetToolTipTextJoinOffsetInfo(HDC, char*, int&) {}
  virtual unsigned long GetAdjustedJoin(unsigned long join, int kind, CObjX* reference);
  // The buffer of a tool-tip text (the engine's 512 bytes).
  static constexpr int kToolTipSize = 512;

  // ---- values ----
  virtual int GetFeedback(int) const;
  virtual int GetValue(int kind, int& value);
  virtual int GetValue(int kind, unsigned short& value);

  // ---- child windows ----
  virtual void SetEditHWND(HWND) {}
  virtual HWND GetEditHWND() { return nullptr; }
  virtual void SetListHWND(HWND) {}
  virtual HWND GetListHWND() { return nullptr; }
  virtual int IsHwndInObject(HWND) { return 0; }
  // Shows or hides the object's child window when its page is left or shown.
  virtual void ShowChildWindow(bool) {}

  // Formats the current state's text again (a subpage reference does so
  // for the shared objects it binds).
  int Reformat() { return Format(); }

  // ---- redraw and visibility ----
  virtual int Update();
  int Updated();
  int IsUpdateable() const { return m_pendingUpdates; }
  virtual int IsVisible();
  virtual void SetVisible(int on);
  virtual void ClearVisible();

  // ---- navigation ----
  _NavigateTo_PtrEntry GetNavChoice(int direction, int index);

  // ---- child-window helpers ----
  HBRUSH GetBGBrush(COLORREF colour);
  void MakeFakeControl(CXChildWindow* window, int force);
  void DrawFakeControl(CDibDC* dib, CXChildWindow* window);
  int IsControlCoveredBySubpage(CXChildWindow* window);
  int IsControlCoveredByObject(CXChildWindow* window);
  // A control window's rectangle on the panel (empty for a window the
  // engine does not know).
  RECT ControlToPanelRect(HWND window);

  // ---- join records ----
  void SetXJoinAnalog(CXJoinAnalog* r) { m_pAnalog = r; }
  CXJoinAnalog* GetXJoinAnalog() const { return m_pAnalog; }
  void SetXJoinDigital(CXJoinDigital* r) { m_pDigital = r; }
  CXJoinDigital* GetXJoinDigital() const { return m_pDigital; }
  void SetXJoinAnalogInactiveState(CXJoinAnalog* r) { m_pInactiveState = r; }
  CXJoinAnalog* GetXJoinAnalogInactiveState() const { return m_pInactiveState; }
  void SetXJoinAnalogActiveState(CXJoinAnalog* r) { m_pActiveState = r; }
  CXJoinAnalog* GetXJoinAnalogActiveState() const { return m_pActiveState; }
  void SetXJoinSerialIndirectText(CXJoinSerial* r) { m_pIndirectText = r; }
  CXJoinSerial* GetXJoinSerialIndirectText() const { return m_pIndirectText; }
  void SetXJoinAnalogScrollingText(CXJoinAnalog* r) { m_pScrollingText = r; }
  CXJoinAnalog* GetXJoinAnalogScrollingText() const { return m_pScrollingText; }
  // The second analog record of gauges and sliders (null in other kinds).
  virtual void SetXJoinAnalogSecond(CXJoinAnalog*) {}
  virtual CXJoinAnalog* GetXJoinAnalogSecond() const { return nullptr; }
  int IsTouchable() const { return m_touchable; }
  void SetTouchable(int on) { m_touchable = on; }
  void SetPositionOverride(const RECT& r) { m_positionOverride = r; }
  const RECT& GetPositionOverride() const { return m_positionOverride; }
  void ClearPositionOverride() { m_positionOverride = RECT{0, 0, 0, 0}; }

  // The page's object list.
  CObjX* m_pNext = nullptr;
  CObjX* m_pPrev = nullptr;

  // ---- pieces shared by the kinds (open for tests) ----
  static int GetSignedFeedbackValue(unsigned short value, int& negative);
  static char* AppendSerial(const char* old, const char* add, int& length, int separator, int oldLength, bool wide);
  // What SetSerial does to the indirect-text record, on any record: the
  // text replaces the held one, or is added behind it (after a carriage
  // return when separator is set) when append is set and text is held.
  static void ApplySerial(CXJoinSerial* record, const char* text, int length, int separator, bool append, bool wide);
  static void CopyString(char*& to, const char* from);
  // Both free text and return a new copy from the scrolled line on (or the
  // text itself when it has one line).
  static char* GetScrollingText(char* text, unsigned short n);
  static char* GetIndirectScrollingText(char* text, unsigned short n);
  static void UpdateToolTipText(HDC dc, char* buffer, int& width, const char* line);

 protected:
  virtual int Build() = 0;
  virtual int Format(CObjTextStateXData* text, unsigned short value, int useValue);
  virtual int Format(CObjStateXData* state, char* text, int length);
  virtual int Format(CObjStateXData* state, unsigned short value);
  virtual int Format(unsigned short) { return 1; }
  virtual int Format() = 0;

  int OnStateJoin(CXJoinAnalog* record, unsigned short value, int inactive);
  int OnScrollingTextJoin(CXJoinAnalog* record, unsigned short value, int inactive, int highlight);
  int OnIndirectTextJoin(CXJoinSerial* record, char* text, int length, bool a, int inactive, int highlight);
  int OnScrollingTextJoinEx(CXJoinAnalog* record, CObjStateXData* state, unsigned short value, int inactive);
  int OnIndirectTextJoinEx(CXJoinSerial* record, CObjStateXData* state, char* text, int length, bool a, int inactive);
  int SetSerial(char* text, int length, int separator, bool append, bool wide);
  CObjStateXData* GetCurrentMode(int inactive, int highlight);
  // Draws the join number in debug mode (data join plus the page's offset
  // of the kind when the data join is nonzero).
  void DrawDebugJoin(CDibDC* dib, class CObjXDraw& drawer, int kind, COLORREF colour);
  // The draw text of a state replaced (under the object's lock on a
  // subpage): in the text's own form, or from bytes (widened for a
  // Unicode bitmap font).
  void SetDrawText(CObjTextStateXData* text, const void* value);
  void SetDrawTextA(CObjTextStateXData* text, const char* value);
  // The current state's texts from the scrolling-text and indirect-text
  // records: nonzero when either formatted.
  int FormatStateTexts();
  bool IsOnSubpage() const;
  // Whether the state is the one shown of its list.
  bool IsShownState(CObjStateXData* state, int inactive);
  // Walks one state list of the data: 1 when fn answered true for any.
  template <class F>
  int ForEachState(int inactive, int highlight, F fn) {
    if (!m_pData) return 0;
    CObjStateXData* s =
        highlight ? (inactive ? m_pData->GetFirstHighlightInactiveState() : m_pData->GetFirstHighlightActiveState())
                  : (inactive ? m_pData->GetFirstInactiveState() : m_pData->GetFirstActiveState());
    int any = 0;
    for (; s; s = s->m_pNext)
      if (fn(s)) any = 1;
    return any;
  }

  CPageX* m_pPage = nullptr;
  CObjXData* m_pData = nullptr;
  RECT m_positionOverride{0, 0, 0, 0};
  int m_touchable = 0;
  CXJoinAnalog* m_pAnalog = nullptr;
  CXJoinDigital* m_pDigital = nullptr;
  CXJoinAnalog* m_pInactiveState = nullptr;
  CXJoinAnalog* m_pActiveState = nullptr;
  CXJoinSerial* m_pIndirectText = nullptr;
  CXJoinAnalog* m_pScrollingText = nullptr;
  HBITMAP m_hSnapshot = nullptr;
  HBRUSH m_hBGBrush = nullptr;
  COLORREF m_brushColour = 0;
  int m_id = -1;
  int m_pendingUpdates = 0;
  std::mutex m_lock;
  int m_visible = 1;
};
