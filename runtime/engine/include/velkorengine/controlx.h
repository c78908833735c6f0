// Objects that put a control on the panel: the combo box (a header row and
// a drop-down list), the edit box and the media player (a read-only edit).
//
// The engine keeps each control as a child window of its own (CXListBox,
// CXEditBox): its place, visibility, font, rows or text, selection and
// flags, with the list and edit rules the objects rely on. A host may show
// one through a native control (IXNativeControl), which mirrors the model
// and reports the user's input back through the engine. A control is shown
// only while its page is current and nothing covers it; otherwise the
// object draws a snapshot of it into the page.
#pragma once

#include <string>
#include <vector>

#include "qvcore/logfont.h"
#include "velkorengine/objx.h"

class IXNativeControl;

class CXChildWindow {
 public:
  enum Kind { ListBox, EditBox };
  // Styles the objects use.
  enum : DWORD {
    WS_CHILD = 0x40000000,
    WS_VSCROLL = 0x00200000,
    WS_BORDER = 0x00800000,
    LBS_NOTIFY = 0x0001,
    LBS_SORT = 0x0002,
    LBS_NOINTEGRALHEIGHT = 0x0100,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    ES_NUMBER = 0x2000,
  };

  CXChildWindow(CXEngine* engine, CObjX* owner, Kind kind, DWORD style, const RECT& rect);
  virtual ~CXChildWindow();
  CXChildWindow(const CXChildWindow&) = delete;
  CXChildWindow& operator=(const CXChildWindow&) = delete;

  HWND GetHandle() const { return reinterpret_cast<HWND>(const_cast<CXChildWindow*>(this)); }
  Kind GetKind() const { return m_kind; }
  DWORD GetStyle() const { return m_style; }
  CObjX* GetOwner() const { return m_pOwner; }
  const RECT& GetRect() const { return m_rect; }
  void SetRect(const RECT& r);
  bool IsWindowVisible() const { return m_shown; }
  void ShowWindow(bool show);
  void SetFont(const LOGFONTA& font);
  const LOGFONTA& GetFont() const { return m_font; }
  // Draws the control's look into a context at its panel rectangle's size
  // (the snapshot drawn when the control is covered).
  virtual void Print(HDC dc, int width, int height) const = 0;

 protected:
  void Sync();
  CXEngine* m_pEngine;
  CObjX* m_pOwner;
  IXNativeControl* m_pNative = nullptr;

 private:
  Kind m_kind;
  DWORD m_style;
  RECT m_rect;
  bool m_shown = false;
  LOGFONTA m_font{};
};

class CXListBox : public CXChildWindow {
 public:
  CXListBox(CXEngine* engine, CObjX* owner, DWORD style, const RECT& rect);
  // The list's rules: rows kept sorted (ignoring case) with LBS_SORT, else
  // in the order of arrival; exact finds ignore case.
  int AddString(const char* text);
  int FindStringExact(int start, const char* text) const;
  int DeleteString(int index);
  int SetCurSel(int index);
  int GetCurSel() const { return m_selection; }
  int GetTextLen(int index) const;
  int GetText(int index, char* buffer, int capacity) const;
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  const std::vector<std::string>& Rows() const { return m_rows; }
  void Print(HDC dc, int width, int height) const override;

 private:
  std::vector<std::string> m_rows;
  int m_selection = -1;
};

class CXEditBox : public CXChildWindow {
 public:
  CXEditBox(CXEngine* engine, CObjX* owner, DWORD style, const RECT& rect);
  void SetText(const char* text);
  const std::string& GetText() const { return m_text; }
  int GetTextLength() const { return static_cast<int>(m_text.size()); }
  void SetReadOnly(bool on);
  bool IsReadOnly() const { return m_readOnly; }
  void SetFocus(bool on);
  bool HasFocus() const { return m_focus; }
  // The user's typing (through the engine).
  void OnUserText(const std::string& text) { m_text = text; }
  void Print(HDC dc, int width, int height) const override;

 private:
  std::string m_text;
  bool m_readOnly = false;
  bool m_focus = false;
};

class CComboX : public CObjX {
 public:
  ~CComboX() override;
  void Draw(CDibDC* dib) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  int OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) override;
  RECT GetPosition(int flag) override;
  RECT GetCurrentPosition() override;
  CObjStateXData* GetCurrentMode() override;
  void SetListHWND(HWND window) override;
  HWND GetListHWND() override;
  int IsHwndInObject(HWND window) override;
  void ShowChildWindow(bool show) override;
  void OnSelectionChange();
  void ShowList(int show, int force);
  int IsListOpen() const { return m_listOpen; }
  CXListBox* GetList() const { return m_pList.get(); }
  int GetFullBottom() const { return m_fullBottom; }

 protected:
  int Build() override;
  int Format() override;
  using CObjX::Format;
  void CreateList();

 private:
  int m_listOpen = 0;
  std::unique_ptr<CXListBox> m_pList;
  CXJoinSerial* m_pAddItem = nullptr;
  CXJoinSerial* m_pRemoveItem = nullptr;
  int m_fullBottom = 0;
};

class CEditBoxX : public CObjX {
 public:
  ~CEditBoxX() override;
  void Draw(CDibDC* dib) override;
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  int OnXDigital(CXJoinDigital* record, int value) override;
  int OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) override;
  CObjStateXData* GetCurrentMode() override;
  void SetEditHWND(HWND window) override;
  HWND GetEditHWND() override;
  int IsHwndInObject(HWND window) override;
  void ShowChildWindow(bool show) override;
  void OnFocusChange(int gained);
  void SendText();
  CXEditBox* GetEdit() const { return m_pEdit.get(); }
  int IsWindowShown() const { return m_shown; }

 protected:
  int Build() override;
  int Format() override;
  using CObjX::Format;
  virtual bool IsMediaPlayer() const { return false; }
  void CreateEdit();
  int FormatText(int count);

  int m_lastSendText = 0;
  std::unique_ptr<CXEditBox> m_pEdit;
  CXJoinDigital* m_pSendText = nullptr;
  CXJoinDigital* m_pFocusRequest = nullptr;
  CXJoinDigital* m_pReadWrite = nullptr;
  int m_shown = 0;
};

class CMediaPlayerX : public CEditBoxX {
 public:
  void Draw(CDibDC* dib) override;
  int OnXDigital(CXJoinDigital* record, int value) override;

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override;
  bool IsMediaPlayer() const override { return true; }
};
