/*
 * Holds back the program's input during a wait: between Begin and End a wxWidgets event filter
 * sees events ahead of their handlers and passes, drops or keeps them. Kept events are clones in
 * m_kept, each with a weak reference to its target. FilterEvent keeps input until the stroke under
 * way is complete, then at most one double click. End takes the filter off and, if asked to
 * replay, queues the clones in the order they came.
 */
#include "qvwindows/toolwaitinput.h"

#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace qv::windows {

namespace {

bool IsKeyInput(wxEventType type) {
  return type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CHAR || type == wxEVT_CHAR_HOOK;
}

bool IsMouseInput(wxEventType type) {
  return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DOWN ||
         type == wxEVT_MIDDLE_UP || type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP ||
         type == wxEVT_RIGHT_DCLICK || type == wxEVT_AUX1_DOWN || type == wxEVT_AUX1_UP || type == wxEVT_AUX1_DCLICK ||
         type == wxEVT_AUX2_DOWN || type == wxEVT_AUX2_UP || type == wxEVT_AUX2_DCLICK || type == wxEVT_MOTION ||
         type == wxEVT_MOUSEWHEEL || type == wxEVT_CONTEXT_MENU;
}

bool IsDoubleClick(wxEventType type) {
  return type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DCLICK ||
         type == wxEVT_AUX1_DCLICK || type == wxEVT_AUX2_DCLICK;
}

// A key or button released, or a double click: the stroke under way when
// the wait began is complete.
bool CompletesInput(wxEventType type) {
  return type == wxEVT_KEY_UP || type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_UP ||
         type == wxEVT_AUX1_UP || type == wxEVT_AUX2_UP || IsDoubleClick(type);
}

bool AnyModalDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) return true;
  return false;
}

wxEvtHandler* TargetOf(wxEvent& event) {
  // A tick is replayed to its timer's owner. Where no handler is found the result is null, and
  // Keep drops the event.
  if (auto* tick = dynamic_cast<wxTimerEvent*>(&event)) return tick->GetTimer().GetOwner();
  return dynamic_cast<wxEvtHandler*>(event.GetEventObject());
}

}  // namespace

CToolWaitInput::~CToolWaitInput() {
  // The filter chain holds a bare pointer to this object, so one destroyed in the middle of a wait
  // must leave it first.
  if (m_active) wxEvtHandler::RemoveFilter(this);
}

void CToolWaitInput::Begin() {
  if (m_active) return;
  m_kept.clear();
  m_inputCompleted = m_doubleClickKept = false;
  wxEvtHandler::AddFilter(this);
  m_active = true;
}

void CToolWaitInput::End(bool replay) {
  if (!m_active) return;
  wxEvtHandler::RemoveFilter(this);
  m_active = false;
  // Swapped out before the replay test, so the kept events are freed even when they are not
  // replayed.
  std::vector<Kept> kept;
  kept.swap(m_kept);
  if (!replay) return;
  for (Kept& k : kept)
    if (wxEvtHandler* target = k.target.get()) wxQueueEvent(target, k.event.release());
}

void CToolWaitInput::Keep(wxEvent& event, wxEvtHandler* target) {
  // (A long wait keeps no more than this: mouse moves come by the hundred.)
  constexpr size_t kMostKept = 512;
  // At the limit the newcomers are dropped and the earliest 512 stay.
  if (!target || m_kept.size() >= kMostKept) return;
  m_kept.push_back({wxWeakRef<wxEvtHandler>(target), std::unique_ptr<wxEvent>(event.Clone())});
}

int CToolWaitInput::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  const bool key = IsKeyInput(type), mouse = IsMouseInput(type);
  const bool closing = type == wxEVT_CLOSE_WINDOW || type == wxEVT_AUINOTEBOOK_PAGE_CLOSE;
  const bool later = type == wxEVT_ACTIVATE || type == wxEVT_TIMER;
  if (!key && !mouse && !closing && !later) return Event_Skip;
  // A dialog of the program holds the main window: it takes its input.
  if ((key || mouse) && (m_modalOpen ? m_modalOpen() : AnyModalDialog())) return Event_Skip;
  // The dialog test above covers keys and mouse only, so ticks and activations are kept even with
  // a dialog up.
  if (later) {
    Keep(event, TargetOf(event));
    return Event_Processed;
  }
  if (closing) {
    // The main window and the pages' tabs stay; another window closes
    // once the wait is over.
    if (type == wxEVT_AUINOTEBOOK_PAGE_CLOSE) {
      static_cast<wxAuiNotebookEvent&>(event).Veto();
      return Event_Processed;
    }
    auto& close = static_cast<wxCloseEvent&>(event);
    if (event.GetEventObject() == m_mainWindow) {
      if (close.CanVeto()) close.Veto();
      return Event_Processed;
    }
    // Cloned ahead of the veto, so the replayed close does not carry it.
    Keep(event, TargetOf(event));
    if (close.CanVeto()) close.Veto();
    return Event_Processed;
  }
  // A wait begun with the left button down keeps the moves and the release; the release sets the
  // flag, and a later single press is dropped.
  if (!m_inputCompleted) {
    if (CompletesInput(type)) m_inputCompleted = true;
    Keep(event, TargetOf(event));
    return Event_Processed;
  }
  // After the stroke: one double click still counts, nothing else.
  if (IsDoubleClick(type) && !m_doubleClickKept) {
    m_doubleClickKept = true;
    Keep(event, TargetOf(event));
  }
  return Event_Processed;
}

}  // namespace qv::windows
