#include "qvwindows/ddlistbox.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/utils.h>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"

namespace qv::windows {

namespace {

CDdcWnd* s_current = nullptr;

wxStockCursor StockCursor(CDdcWnd::Cursor cursor) {
  switch (cursor) {
    case CDdcWnd::Cursor::kNoDrop: return wxCURSOR_NO_ENTRY;
    case CDdcWnd::Cursor::kDrop: return wxCURSOR_HAND;
    case CDdcWnd::Cursor::kDropSeveral: return wxCURSOR_BULLSEYE;
    case CDdcWnd::Cursor::kStart: break;
  }
  return wxCURSOR_NONE;
}

}  // namespace

LRESULT SendDragDropMessage(wxWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* target = dynamic_cast<CDragDropWindow*>(window);
  return target ? target->OnDragDropMessage(message, wParam, lParam) : 0;
}

// ---- The list ----------------------------------------------------------------------------------------

CDDListBox::CDDListBox(wxWindow* parent, CQuorvelApp& program, wxWindowID id, long style)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, style), m_program(program) {
  Bind(wxEVT_LEFT_DOWN, &CDDListBox::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CDDListBox::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CDDListBox::OnMouseMove, this);
}

void CDDListBox::OnLeftDown(wxMouseEvent& event) {
  // The list selects the line itself; the press holds the mouse until the
  // release.
  event.Skip();
  m_tracker.Press(CPoint(event.GetX(), event.GetY()));
  if (!m_program.IsWizardMode()) return;
  // The configuration tool hears of the line once the list has chosen it.
  const int line = HitTest(event.GetPosition());
  CallAfter([this, line] {
    CConfigToolLink* link = m_program.GetConfigToolLink();
    if (!link) return;
    CObject* item = line != wxNOT_FOUND && static_cast<int>(GetCount()) > 0
                        ? static_cast<CObject*>(GetClientData(static_cast<unsigned>(line)))
                        : nullptr;
    if (item)
      link->NotifyPageSelected(item, 0, 0);
    else
      link->NotifyNoObjectSelected(0);
  });
}

void CDDListBox::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  m_tracker.Release();
}

void CDDListBox::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!event.LeftIsDown()) {
    m_tracker.Release();
    return;
  }
  if (!m_tracker.Move(CPoint(event.GetX(), event.GetY()))) return;
  // Posted: the parent starts the drag once this move has been handled.
  CallAfter(
      [this] { SendDragDropMessage(GetParent(), BeginDragDropMessage(), GetId(), reinterpret_cast<LPARAM>(this)); });
}

LRESULT CDDListBox::OnDragDropMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QueryDropMessage() || message == DoDropMessage())
    return SendDragDropMessage(GetParent(), message, wParam, lParam);
  return 0;
}

// ---- The drag ----------------------------------------------------------------------------------------

BOOL DDCBeginDragDrop(wxWindow* source, UINT kind, CObject& object, BOOL several) {
  if (!source || !DDCWriteDragData(object)) return FALSE;
  new CDdcWnd(source, kind, several);  // ends itself with the release
  return TRUE;
}

CDdcWnd::CDdcWnd(wxWindow* source, UINT kind, BOOL several)
    : m_source(source), m_kind(kind), m_dropCursor(several ? Cursor::kDropSeveral : Cursor::kDrop) {
  // One drag at a time: a drag still under way ends first.
  if (s_current) s_current->End();
  s_current = this;
  Bind(wxEVT_MOTION, &CDdcWnd::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CDdcWnd::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDdcWnd::OnCaptureLost, this);
  // Every mouse message of the source comes here first while the drag
  // runs. The held button keeps the mouse with the source until it is let
  // go (the pointer's moves and the release come to the source wherever
  // the pointer is), so the drag takes no capture of its own; and
  // whatever window held the mouse before keeps it.
  m_source->PushEventHandler(this);
  // Let go before the drag could start: it ends at once, dropping nothing.
  if (!wxGetMouseState().LeftIsDown()) {
    m_released = true;
    m_source->CallAfter([this] { End(); });
  }
}

CDdcWnd::~CDdcWnd() {
  if (s_current == this) s_current = nullptr;
}

CDdcWnd* CDdcWnd::Current() { return s_current; }

void CDdcWnd::Show(Cursor cursor) {
  if (m_cursor == cursor) return;
  m_cursor = cursor;
  m_source->SetCursor(cursor == Cursor::kStart ? wxNullCursor : wxCursor(StockCursor(cursor)));
}

void CDdcWnd::OnMouseMove(wxMouseEvent& event) {
  // The list's own handling sees the move too (its drag tracking has
  // ended with the start).
  event.Skip();
  if (m_released) return;
  wxWindow* under = wxFindWindowAtPoint(m_source->ClientToScreen(event.GetPosition()));
  if (!under) {
    Show(Cursor::kNoDrop);
    m_hovered = nullptr;
    return;
  }
  if (under == m_hovered) return;
  const bool takes = under == m_source || SendDragDropMessage(under, QueryDropMessage(), m_kind, 0) != 0;
  Show(takes ? m_dropCursor : Cursor::kNoDrop);
  m_hovered = under;
}

void CDdcWnd::OnLeftUp(wxMouseEvent& event) {
  // The list lets go of the button as well.
  event.Skip();
  if (m_released) return;
  m_released = true;
  // The queries and the drop are sent: the target reads the exchange file
  // before the drag ends.
  wxWindow* target = m_hovered;
  if (target && target != m_source && SendDragDropMessage(target, QueryDropMessage(), m_kind, 0) != 0)
    SendDragDropMessage(target, DoDropMessage(), m_kind, 0);
  m_hovered = nullptr;
  Show(Cursor::kStart);
  // The drag leaves the source's handlers once this release has gone on.
  m_source->CallAfter([this] { End(); });
}

void CDdcWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // Another window took the mouse: the drag ends without a drop.
  m_released = true;
  m_source->CallAfter([this] { End(); });
}

void CDdcWnd::End() {
  if (m_ended) return;
  m_ended = true;
  m_hovered = nullptr;
  Show(Cursor::kStart);
  m_source->RemoveEventHandler(this);
  if (s_current == this) s_current = nullptr;
  // This handler may be handling the source's event still: it goes once
  // the program is idle.
  wxTheApp->ScheduleForDestruction(this);
}

}  // namespace qv::windows
