// What the engine asks of the program that shows it, and of the parts of
// the runtime that are built elsewhere.
//
// The engine draws into its own off-screen surface and tells the host
// which rectangles changed (IXPanelHost::OnPanelPainted); the host copies
// them to the screen. Native controls (the lists and edit boxes some page
// objects put on the panel), the tool tip and the popup windows are mirrors
// the host may supply: the engine keeps their state and drawing itself and
// works without them, so a headless run (and every test) needs none.
// Sounds go to a sound sink; the script events go to a script host, which
// does nothing until scripting is attached.
//
// Every call into these interfaces is made on the engine's UI thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CXEngine;
class CPageX;
class CObjX;
class CSubpageX;
class CXChildWindow;
class CPopupWnd;

// A native control that shows one of the engine's child windows. The
// engine calls Sync whenever the model changed (bounds, visibility, items,
// text, selection, read-only, focus); user input comes back through the
// engine's OnListBoxSelect, OnEditBoxTextChange and OnEditBoxFocusChange.
class IXNativeControl {
 public:
  virtual ~IXNativeControl() = default;
  virtual void Sync(const CXChildWindow& model) = 0;
};

// A native top-level window that shows one popup window of the project.
class IXNativePopup {
 public:
  virtual ~IXNativePopup() = default;
  // Bounds (screen coordinates), visibility and the top-most order.
  virtual void Place(const RECT& bounds, bool visible) = 0;
  // The popup's surface changed in these rectangles (popup coordinates).
  virtual void Painted(const CPopupWnd& popup, const std::vector<RECT>& rects) = 0;
};

// A native tool tip over the panel.
class IXNativeToolTip {
 public:
  virtual ~IXNativeToolTip() = default;
  virtual void Activate(bool on) = 0;
  virtual void SetText(const char* text, int maxWidth) = 0;
};

class IXPanelHost {
 public:
  virtual ~IXPanelHost() = default;
  // The off-screen surface holds new pixels in these rectangles (panel
  // coordinates); the host copies them to its window.
  virtual void OnPanelPainted(const std::vector<RECT>& rects) { (void)rects; }
  // A line for the runtime's log.
  virtual void OnLog(long level, const char* line) {
    (void)level;
    (void)line;
  }
  // A page could not be built after the open and stays unshown: the
  // engine's status text for it and, for a damaged record, the data
  // library's reason (else empty). The host shows it to the user.
  virtual void OnPageFailed(const char* status, const char* reason) {
    (void)status;
    (void)reason;
  }
  // Mirrors; null means none (the engine's own drawing stands in).
  virtual IXNativeControl* CreateNativeControl(CXChildWindow& model) {
    (void)model;
    return nullptr;
  }
  virtual void DestroyNativeControl(IXNativeControl* control) { (void)control; }
  virtual IXNativePopup* CreateNativePopup(CPopupWnd& popup) {
    (void)popup;
    return nullptr;
  }
  virtual void DestroyNativePopup(IXNativePopup* popup) { (void)popup; }
  virtual IXNativeToolTip* CreateNativeToolTip(const RECT& area) {
    (void)area;
    return nullptr;
  }
  virtual void DestroyNativeToolTip(IXNativeToolTip* tip) { (void)tip; }
};

// Where sounds are played: a complete WAVE image from memory, played
// asynchronously, replacing the sound that plays.
class IXSoundSink {
 public:
  virtual ~IXSoundSink() = default;
  virtual void PlayWave(const BYTE* data, std::size_t size) = 0;
};

// The project's scripts as the engine sees them: the events it fires. The
// base class is what runs until scripting is attached: it does nothing,
// lets every page flip go ahead and reports success.
class IXScriptHost {
 public:
  // Results of the pre-hide and pre-show events.
  enum : unsigned long { kFailed = 1, kRefuseHide = 0x20000, kRefuseShow = 0x20001 };

  virtual ~IXScriptHost() = default;
  // Starts the project's scripts for the engine (the document opens);
  // stops them.
  virtual int Start(CXEngine* engine) {
    (void)engine;
    return 0;
  }
  virtual void Stop() {}

  virtual int OnDigital(void* connection, int join, int value) {
    (void)connection, (void)join, (void)value;
    return 1;
  }
  virtual int OnAnalog(void* connection, int join, unsigned short value) {
    (void)connection, (void)join, (void)value;
    return 1;
  }
  virtual int OnSerial(void* connection, int join, const char* text, int length) {
    (void)connection, (void)join, (void)text, (void)length;
    return 1;
  }
  virtual int OnConnect(void* connection) {
    (void)connection;
    return 1;
  }
  virtual int OnDisconnect(void* connection) {
    (void)connection;
    return 1;
  }
  virtual int OnClearAll(void* connection) {
    (void)connection;
    return 1;
  }
  virtual unsigned long OnPagePreHide(CPageX* page) {
    (void)page;
    return 0;
  }
  virtual unsigned long OnPagePreShow(CPageX* page) {
    (void)page;
    return 0;
  }
  virtual unsigned long OnPageHide(CPageX* page) {
    (void)page;
    return 0;
  }
  virtual unsigned long OnPageShow(CPageX* page) {
    (void)page;
    return 0;
  }
  // Touches on a page (the object touched, or none) in panel coordinates;
  // a release inside a subpage reference names the reference in place of
  // the page and gives the point in the subpage's coordinates.
  virtual int OnPress(CPageX* page, CObjX* object, int x, int y) {
    (void)page, (void)object, (void)x, (void)y;
    return 1;
  }
  virtual int OnRelease(CPageX* page, CObjX* object, int x, int y) {
    (void)page, (void)object, (void)x, (void)y;
    return 1;
  }
  virtual int OnDrag(CPageX* page, CObjX* object, int x, int y) {
    (void)page, (void)object, (void)x, (void)y;
    return 1;
  }
  virtual int OnSubpageRelease(CSubpageX* reference, CObjX* object, int x, int y) {
    (void)reference, (void)object, (void)x, (void)y;
    return 1;
  }
};
