// The user-interface layer inside a wxWidgets program:
//  - CWxQueuePump runs the thread's message queue (windows, posted
//    messages, timers of qvui) inside the wxWidgets event loop; a message
//    it pumps may destroy it;
//  - InstallWxWaitCursor shows the program's wait cursor as the toolkit's
//    busy cursor (over every window, nested calls counted);
//  - InstallWxMessageBoxes shows the program's message boxes as wx dialogs
//    (Yes/No/Cancel and the other button sets, the icons, the default
//    button); quiet mode is decided before a box reaches the presenter;
//  - CWxDialogBase is the base of every dialog: when first shown it opens
//    centred over the window that owns it, inside the screen's work area
//    (a dialog larger than that is cut to it); its
//    size and its offset from that centred place are kept per dialog
//    through a placement store; Enter presses the default button, Escape
//    cancels, and the initial focus is set when the dialog is first shown.
// Everything here runs on the user-interface thread.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "qvcore/types.h"
#include "qvui/cursor.h"
#include "qvui/msgbox.h"

namespace qvui {

class CWxQueuePump : public wxEvtHandler {
 public:
  CWxQueuePump();
  ~CWxQueuePump() override;
  CWxQueuePump(const CWxQueuePump&) = delete;
  CWxQueuePump& operator=(const CWxQueuePump&) = delete;
  // Dispatches what is ready now and schedules the next timer.
  void Pump();

 private:
  void Schedule();
  wxTimer m_timer;
  std::atomic<bool> m_pending{false};
  std::shared_ptr<std::atomic<bool>> m_alive;
};

// The wx button set, icon and default of a box's style.
long WxMessageBoxStyle(UINT style);
// The answer of a wx dialog result under a box's style.
int WxAnswerToId(int wxAnswer);
// Installs the wx wait cursor; returns the hooks it replaces.
qv::ui::WaitCursorHooks InstallWxWaitCursor();
// Installs the wx presenter; returns the one it replaces.
qv::ui::MessageBoxPresenter InstallWxMessageBoxes(wxWindow* defaultParent);

// Where dialogs keep their placement: the size, and the place as an offset
// from the place centred over the owning window.
struct DialogPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};
class IPlacementStore {
 public:
  virtual ~IPlacementStore() = default;
  virtual std::optional<DialogPlacement> Load(const std::string& dialogName) = 0;
  virtual void Save(const std::string& dialogName, const DialogPlacement& placement) = 0;
};
// The store every dialog uses (null: placements are not kept).
void SetPlacementStore(IPlacementStore* store);
IPlacementStore* GetPlacementStore();

// A placement moved and shrunk so that it lies on a screen of the given
// size (at least 50 pixels of the dialog stay reachable, never larger than
// the screen).
DialogPlacement ClampToScreen(const DialogPlacement& placement, int screenWidth, int screenHeight);

class CWxDialogBase : public wxDialog {
 public:
  CWxDialogBase() = default;
  // Call after the controls exist: names the kept placement (restored when
  // the dialog is first shown), binds Enter and Escape, chooses the
  // initial focus.
  void InitDialogBase(const std::string& dialogName, wxWindow* initialFocus = nullptr);
  // The dialog keeps a place of its own: it opens there (inside the work
  // area) instead of centred over its owner.
  void PlaceAt(const wxPoint& topLeft) { m_ownPlace = topLeft; }
  // Saves the placement; called when the dialog ends.
  void SavePlacement();
  bool Show(bool show = true) override;
  void EndModal(int code) override;

 private:
  void OnCharHook(wxKeyEvent& event);
  // The shown top-level window the dialog opens over (null: none).
  wxWindow* OwnerWindow() const;
  wxRect WorkArea() const;
  // The top-left corner of a dialog of the size centred over its owner.
  wxPoint CentredPlace(const wxSize& size) const;
  void PlaceOnScreen();
  // Takes back a place the window manager gave the dialog instead of ours,
  // until the dialog is first activated.
  void HoldIntendedPlace();
  std::optional<wxPoint> m_intended;
  bool m_watchPlace = false;
  int m_placeCorrections = 0;
  std::optional<wxPoint> m_ownPlace;
  std::optional<wxPoint> m_placeAtInit;
  std::string m_name;
  wxWindow* m_initialFocus = nullptr;
  bool m_shownOnce = false;
};

}  // namespace qvui
