// Dragging the lines of a list to another window by the program's own
// small message protocol (the messages and the exchange file are in
// qvwinmodels/dragdrop.h).
//
// A window takes part by answering the three messages (`CDragDropWindow`);
// a window that does not answers 0, so it refuses every drop. The list
// (`CDDListBox`) notices a drag (the pointer more than 3 pixels from the
// press on either axis while the button is held) and posts
// "DDCBEGINDRAGDROP" to its parent with its id and itself; it passes
// "DDCQUERYDROP" and "DDCDODROP" on to its parent. The parent writes what
// is dragged into the exchange file and starts the drag
// (`DDCBeginDragDrop`); the drag (`CDdcWnd`) follows the pointer while the
// button that started it is held (the source list keeps the mouse until
// the release, as a held button does), asks each
// window the pointer comes over whether it takes the data kind (the
// cursor says so) and, when the button is let go over another window than
// the list that takes the kind, tells that window to drop. The drag
// object ends itself with the release.
//
// In wizard mode a press on the list tells the configuration tool which
// page the current line stands for (its client object), or that nothing
// is selected.
#pragma once

#include <wx/listbox.h>

#include "qvcore/types.h"
#include "qvwinmodels/dragdrop.h"

class CObject;
class CQuorvelApp;

namespace qv::windows {

// A window that answers the drag messages (message id, wParam, lParam).
class CDragDropWindow {
 public:
  virtual ~CDragDropWindow() = default;
  virtual LRESULT OnDragDropMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Sends a drag message to a window: its answer, 0 when it does not take
// part.
LRESULT SendDragDropMessage(wxWindow* window, UINT message, WPARAM wParam, LPARAM lParam);

class CDDListBox : public wxListBox, public CDragDropWindow {
 public:
  // In the program's wizard mode a press tells the program's configuration
  // tool which line's object was chosen.
  CDDListBox(wxWindow* parent, CQuorvelApp& program, wxWindowID id, long style = wxLB_EXTENDED);
  // The queries and the drop go on to the parent.
  LRESULT OnDragDropMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool IsTracking() const { return m_tracker.IsTracking(); }

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  CQuorvelApp& m_program;
  CDragStartTracker m_tracker;
};

// Writes the object into the exchange file and starts the drag from the
// list; FALSE (and no drag) when the file cannot be written.
BOOL DDCBeginDragDrop(wxWindow* source, UINT kind, CObject& object, BOOL several);

// One drag, from its start to the release of the button.
class CDdcWnd : public wxEvtHandler {
 public:
  enum class Cursor { kStart, kNoDrop, kDrop, kDropSeveral };
  CDdcWnd(wxWindow* source, UINT kind, BOOL several);
  ~CDdcWnd() override;
  // The drag under way (null when none).
  static CDdcWnd* Current();
  Cursor GetCursor() const { return m_cursor; }
  wxWindow* GetHovered() const { return m_hovered; }

 private:
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void Show(Cursor cursor);
  void End();
  wxWindow* m_source;
  UINT m_kind;
  Cursor m_dropCursor;
  Cursor m_cursor = Cursor::kStart;
  wxWindow* m_hovered = nullptr;
  bool m_released = false;
  bool m_ended = false;
};

}  // namespace qv::windows
