// Surfaces over the panel: message popups and popup windows.
//
// CXMessage draws a message popup (a rounded, translucent box with an
// icon, the library's own mark and a text) straight into the context it is
// given; hosts show connection and status messages with it and keep, per
// master thread, a flag that a message is on screen so that they paint it
// again after the page.
//
// CPopupWnd and CPopupWndList show the popup-window pages of a project as
// windows of their own (a qvui window each, mirrored by the host's native
// popup when there is one): they take touches, which the host forwards,
// and draw the page's objects into their own surface. Each popup works on
// the list that made it, so several engines in one process keep their
// popups apart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"
#include "qvui/window.h"
#include "velkorcomm/containers.h"

class CXEngine;
class CPageX;
class CPageXData;
class CObjX;
class CPopupWndList;
class IXNativePopup;

// Window messages of the panel and popup windows (the host forwards its
// input with them).
namespace velkorengine {
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline LPARAM MakePoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(x))) |
                             (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}
// The client size of a panel window as its engine registered it.
void RegisterPanelWindow(HWND window, SIZE size);
void UnregisterPanelWindow(HWND window);
bool GetPanelWindowSize(HWND window, SIZE& size);
}  // namespace velkorengine

class CXMessage {
 public:
  // The icons of a style (MB_ICON* bits) and the library's own mark.
  enum Icon { IconError, IconQuestion, IconExclamation, IconInformation, IconOwn };

  CXMessage();
  virtual ~CXMessage();
  CXMessage(const CXMessage& other);
  CXMessage& operator=(const CXMessage& other);

  // Draws a message popup into dc; 0 (nothing drawn) without window or
  // message, else the result of drawing (0).
  static int Popup(HWND window, HDC dc, const char* message, const char* title, int error, unsigned long style,
                   unsigned long faceColour, unsigned long textColour, unsigned long frameColour);
  // Invalidates the place a popup takes in the window.
  static void InvalidatePopupArea(HWND window);
  // The calling master thread's message flag.
  static void Push();
  static void Pop();
  static int IsXMessage();
  static void ClearMsg(HWND window);
  // The place of a popup in a window (open for tests).
  static RECT PopupRect(HWND window);
  static Icon LeftIcon(unsigned long style);

  virtual int Popup(HWND window, HDC dc);
  virtual void InvalidatePopupArea(HWND window, RECT& rect, int erase);

 protected:
  virtual void PrepareRect(HWND window, RECT& rect);
  void SetMsg(const char* text);
  const char* GetMsg() const { return m_message; }
  void SetTitle(const char* text);
  const char* GetTitle() const { return m_title; }
  void SetStyle(unsigned long s) { m_style = s; }
  unsigned long GetStyle() const { return m_style; }
  void SetFaceColor(COLORREF c) { m_faceColour = c; }
  COLORREF GetFaceColor() const { return m_faceColour; }
  void SetTextColor(COLORREF c) { m_textColour = c; }
  COLORREF GetTextColor() const { return m_textColour; }
  void SetFrameColor(COLORREF c) { m_frameColour = c; }
  COLORREF GetFrameColor() const { return m_frameColour; }
  void SetTranslucentLevel(unsigned char l) { m_level = l; }
  unsigned char GetTranslucentLevel() const { return m_level; }
  void SetError(int e) { m_error = e; }
  int GetError() const { return m_error; }
  void SetRect(const RECT& r) { m_rect = r; }
  const RECT& GetRect() const { return m_rect; }
  int GetWidth() const { return m_rect.right - m_rect.left; }
  int GetHeight() const { return m_rect.bottom - m_rect.top; }

  void OnDrawTranslucent(HDC memDC, unsigned char level);
  void Draw(HDC memDC);
  static void DrawIcon(HDC dc, int x, int y, Icon icon);

 private:
  void Release();
  unsigned long m_style = 0;
  COLORREF m_faceColour = 0, m_textColour = 0, m_frameColour = 0;
  char m_message[260] = {0};
  char m_title[260] = {0};
  RECT m_rect{0, 0, 0, 0};
  HBITMAP m_bitmap = nullptr;
  BYTE* m_bits = nullptr;
  unsigned char m_level = 25;
  int m_error = 0;
};

class CPopupWnd : public CElement {
 public:
  CPopupWnd() = default;
  ~CPopupWnd() override;

  virtual int OnCreate(CPopupWndList* list, int join, CPageX* page);
  virtual void ShowPopupWnd(int show);
  virtual int OnLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual int OnMouseMove(WPARAM wParam, LPARAM lParam);
  virtual int OnLButtonUp(WPARAM wParam, LPARAM lParam);
  virtual int OnOtherPopupWndMsg(UINT, WPARAM, LPARAM) { return 0; }
  int OnCaptureChanged(WPARAM wParam, LPARAM lParam);
  int OnXAnalog(int join, unsigned short value);
  int OnUpdateInvalRect(CObjX* object, const RECT* area);
  // Draws the invalid area into the popup's surface and hands it to the
  // native popup.
  void OnDraw();
  void InvalidateRect(const RECT* rect);
  void OnClearAllJoins() { ShowPopupWnd(0); }
  int IsHit(POINT point) const;
  int IsTransparent() const;

  int GetJoin() const { return m_join; }
  CPageX* GetPage() const { return m_pPage; }
  CPageXData* GetPageXData() const { return m_pPageData; }
  int GetLeft() const { return m_left; }
  int GetTop() const { return m_top; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int IsVisible() const { return m_visible; }
  void SetVisibleFlag(int v) { m_visible = v; }
  int GetPressLocation() const { return m_pressLocation; }
  int IsCaptured() const { return m_captured; }
  DWORD GetJoinLeft() const;
  DWORD GetJoinTop() const;
  DWORD GetJoinWidth() const;
  DWORD GetJoinHeight() const;
  HWND GetHWnd() const { return m_hWnd; }
  const std::string& GetClassName() const { return m_className; }
  const std::string& GetTitle() const { return m_title; }
  // The popup's surface (its own size).
  HDC GetSurfaceDC() const { return m_surfaceDC; }
  HBITMAP GetSurfaceBitmap() const { return m_surface; }
  CPopupWndList* GetList() const { return m_pList; }

 protected:
  void CleanUp();

 private:
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void MakeSurface();

  CPopupWndList* m_pList = nullptr;
  HWND m_hWnd = nullptr;
  IXNativePopup* m_pNative = nullptr;
  int m_join = 0;
  CPageX* m_pPage = nullptr;
  CPageXData* m_pPageData = nullptr;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  int m_visible = 0;
  int m_pressLocation = 0;
  int m_pressHandled = 0;
  COLORREF m_faceColour = 0;
  int m_captured = 0;
  POINT m_pressPoint{0, 0};
  std::string m_className, m_title;
  HDC m_surfaceDC = nullptr;
  HBITMAP m_surface = nullptr;
  HGDIOBJ m_replaced = nullptr;
  std::vector<RECT> m_invalid;
  bool m_paintPosted = false;
};

class CPopupWndList : public CListBase {
 public:
  CPopupWndList(HWND parent, CXEngine* engine);
  ~CPopupWndList() override;

  virtual int CreatePopupWnd(int join, CPageX* page);
  int OnPostCreate();
  int OnPopupWndVisible(CPopupWnd* popup);
  virtual int OnXAnalog(int join, unsigned short value);
  virtual int OnShowPopupWnd(int join, int show);
  virtual void SetWindowStyleEx(HWND) {}
  int OnUpdateInvalRect(CObjX* object, const RECT* area);
  void InvalidateAllPopupWnds();
  void OnClearAllJoins();
  HWND GetPopupHWnd(int join);
  int GetPopupWndDefState(int join, int flag);
  int GetXDigitalJoinCnt() const { return GetCount(); }
  int GetXAnalogJoinCnt() const { return 4 * GetCount(); }
  int GetAllXDigitalJoins(int* out, int size);
  int GetAllXAnalogJoins(int* out, int size);
  // Messages of the popup windows (the host forwards input here).
  int OnDraw(HWND window);
  virtual int OnLButtonDown(HWND window, WPARAM wParam, LPARAM lParam);
  int OnLButtonUp(HWND window, WPARAM wParam, LPARAM lParam);
  int OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
  int OnCaptureChanged(HWND window, WPARAM wParam, LPARAM lParam);
  int OnOtherPopupWndMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CPopupWnd* FindPopup(HWND window);
  CPopupWnd* GetPopup(int index) const { return static_cast<CPopupWnd*>(GetAt(index)); }
  const std::vector<CPopupWnd*>& GetZOrder() const { return m_zOrder; }
  HWND GetParent() const { return m_hParent; }
  CXEngine* GetEngine() const { return m_pEngine; }
  // Where a popup window's number comes from (the process counts them).
  static int NextPopupNumber();

 private:
  HWND m_hParent;
  CXEngine* m_pEngine;
  std::vector<CPopupWnd*> m_zOrder;
};
