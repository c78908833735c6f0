#include "qvuiwx/wxhost.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "qvcore/codec.h"
#include "qvui/msgloop.h"

namespace qvui {

// ---- CWxQueuePump -----------------------------------------------------------------------------

CWxQueuePump::CWxQueuePump() : m_alive(std::make_shared<std::atomic<bool>>(true)) {
  EnsureMessageQueue();
  m_timer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Pump(); });
  std::shared_ptr<std::atomic<bool>> alive = m_alive;
  // The hook may fire on any thread: it only asks the wx loop to pump.
  SetQueueWakeHook([this, alive] {
    if (!alive->load()) return;
    if (!m_pending.exchange(true)) CallAfter([this] { Pump(); });
  });
  CallAfter([this] { Pump(); });
}

CWxQueuePump::~CWxQueuePump() {
  m_alive->store(false);
  SetQueueWakeHook(nullptr);
  m_timer.Stop();
}

void CWxQueuePump::Pump() {
  m_pending = false;
  // A message it pumps may destroy the pump (the program's end): then it
  // touches nothing of itself afterwards.
  const std::shared_ptr<std::atomic<bool>> alive = m_alive;
  PumpMessages();
  if (!alive->load()) return;
  Schedule();
}

void CWxQueuePump::Schedule() {
  const DWORD delay = GetNextTimerDelay();
  if (delay == 0xFFFFFFFFu) {
    m_timer.Stop();
    return;
  }
  m_timer.StartOnce(static_cast<int>(std::max<DWORD>(delay, 1)));
}

// ---- Message boxes ------------------------------------------------------------------------------

long WxMessageBoxStyle(UINT style) {
  long out = 0;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: out = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: out = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: out = wxYES_NO; break;
    case MB_RETRYCANCEL:
    case MB_ABORTRETRYIGNORE:
    case MB_CANCELTRYCONTINUE: out = wxOK | wxCANCEL; break;
    default: out = wxOK; break;
  }
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: out |= wxICON_ERROR; break;
    case MB_ICONQUESTION: out |= wxICON_QUESTION; break;
    case MB_ICONWARNING: out |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: out |= wxICON_INFORMATION; break;
    default: break;
  }
  // The second button as default: No of Yes/No, Cancel of OK/Cancel.
  if ((style & MB_DEFMASK) == MB_DEFBUTTON2)
    out |= ((style & MB_TYPEMASK) == MB_OKCANCEL) ? wxCANCEL_DEFAULT : wxNO_DEFAULT;
  return out;
}

int WxAnswerToId(int wxAnswer) {
  switch (wxAnswer) {
    case wxID_OK:
    case wxOK: return IDOK;
    case wxID_YES:
    case wxYES: return IDYES;
    case wxID_NO:
    case wxNO: return IDNO;
    default: return IDCANCEL;
  }
}

qv::ui::WaitCursorHooks InstallWxWaitCursor() {
  // The busy cursor stands for the whole program: the carrier window does
  // not limit it.
  return qv::ui::SetWaitCursorHooks({[](auto) { wxBeginBusyCursor(); },
                                     [](auto) {
                                       if (wxIsBusy()) wxEndBusyCursor();
                                     }});
}

qv::ui::MessageBoxPresenter InstallWxMessageBoxes(wxWindow* defaultParent) {
  return qv::ui::SetMessageBoxPresenter([defaultParent](const qv::ui::MessageBoxRequest& request) {
    const UINT type = request.style & MB_TYPEMASK;
    wxMessageDialog dialog(defaultParent, wxString::FromUTF8(qv::AnsiToUtf8(request.text.view())),
                           wxString::FromUTF8(qv::AnsiToUtf8(request.caption.view())),
                           WxMessageBoxStyle(request.style));
    // The button sets wx has no form for keep their own words.
    if (type == MB_RETRYCANCEL) dialog.SetOKCancelLabels("&Retry", "Cancel");
    if (type == MB_ABORTRETRYIGNORE) dialog.SetOKCancelLabels("&Retry", "&Abort");
    if (type == MB_CANCELTRYCONTINUE) dialog.SetOKCancelLabels("&Try Again", "Cancel");
    const int answer = WxAnswerToId(dialog.ShowModal());
    if (type == MB_RETRYCANCEL && answer == IDOK) return IDRETRY;
    if (type == MB_ABORTRETRYIGNORE) return answer == IDOK ? IDRETRY : IDABORT;
    if (type == MB_CANCELTRYCONTINUE && answer == IDOK) return IDTRYAGAIN;
    return answer;
  });
}

// ---- Dialog base --------------------------------------------------------------------------------

namespace {
IPlacementStore* g_store = nullptr;
}

void SetPlacementStore(IPlacementStore* store) { g_store = store; }
IPlacementStore* GetPlacementStore() { return g_store; }

DialogPlacement ClampToScreen(const DialogPlacement& placement, int screenWidth, int screenHeight) {
  DialogPlacement out = placement;
  out.width = std::clamp(out.width, 1, std::max(screenWidth, 1));
  out.height = std::clamp(out.height, 1, std::max(screenHeight, 1));
  const int reach = 50;
  out.x = std::clamp(out.x, std::min(0, reach - out.width), std::max(0, screenWidth - std::min(reach, out.width)));
  out.y = std::clamp(out.y, 0, std::max(0, screenHeight - std::min(reach, out.height)));
  // A dialog that fits is moved wholly onto the screen.
  if (out.x + out.width > screenWidth && out.width <= screenWidth) out.x = screenWidth - out.width;
  if (out.y + out.height > screenHeight && out.height <= screenHeight) out.y = screenHeight - out.height;
  if (out.x < 0 && out.width <= screenWidth) out.x = 0;
  return out;
}

void CWxDialogBase::InitDialogBase(const std::string& dialogName, wxWindow* initialFocus) {
  m_name = dialogName;
  m_initialFocus = initialFocus;
  m_placeAtInit = GetPosition();
  Bind(wxEVT_CHAR_HOOK, &CWxDialogBase::OnCharHook, this);
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    event.Skip();
    if (m_watchPlace) CallAfter([this] { HoldIntendedPlace(); });
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive() || !m_watchPlace) return;
    HoldIntendedPlace();
    m_watchPlace = false;
  });
}

wxWindow* CWxDialogBase::OwnerWindow() const {
  wxWindow* owner = GetParent() ? wxGetTopLevelParent(GetParent()) : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  return owner && owner != this && owner->IsShown() ? owner : nullptr;
}

wxRect CWxDialogBase::WorkArea() const {
  wxWindow* owner = OwnerWindow();
  const int index = wxDisplay::GetFromWindow(owner ? owner : this);
  return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

wxPoint CWxDialogBase::CentredPlace(const wxSize& size) const {
  wxWindow* owner = OwnerWindow();
  const wxRect over = owner ? owner->GetScreenRect() : WorkArea();
  return wxPoint(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
}

void CWxDialogBase::PlaceOnScreen() {
  // Placed when first shown, once the dialog's layout has its size: centred
  // over the window that owns it (the main window), moved by what the user
  // moved it last time, kept inside the screen's work area.
  const wxRect work = WorkArea();
  wxSize size = GetSize();
  wxPoint offset(0, 0);
  std::optional<DialogPlacement> kept = g_store && !m_name.empty() ? g_store->Load(m_name) : std::nullopt;
  if (kept && kept->width > 0 && kept->height > 0) {
    // Never smaller than the layout needs.
    const wxSize best = GetBestSize();
    size = wxSize(std::max(kept->width, best.x), std::max(kept->height, best.y));
    offset = wxPoint(kept->x, kept->y);
  }
  // What the layout needs (the toolkit's fit already stops at the screen,
  // cutting the controls off).
  const wxSize frameExtra = GetSize() - GetClientSize();
  const wxSize need = GetSizer() ? GetSizer()->GetMinSize() + frameExtra : size;
  if (need.x > work.width || need.y > work.height || size.x > work.width || size.y > work.height) {
    // Never larger than the work area, now or when its layout refits it.
    SetMaxSize(work.GetSize());
    size = wxSize(std::min(size.x, work.width), std::min(size.y, work.height));
  }
  // A dialog its own code moved (a popup over a grid cell, say) stays
  // where it was put.
  if (!m_ownPlace && m_placeAtInit && GetPosition() != *m_placeAtInit) m_ownPlace = GetPosition();
  const wxPoint at = m_ownPlace ? *m_ownPlace : CentredPlace(size) + offset;
  DialogPlacement p{at.x - work.x, at.y - work.y, size.x, size.y};
  p = ClampToScreen(p, work.width, work.height);
  // Wholly inside the work area (the clamp leaves a part reachable only).
  p.x = std::clamp(p.x, 0, std::max(0, work.width - p.width));
  p.y = std::clamp(p.y, 0, std::max(0, work.height - p.height));
  SetSize(work.x + p.x, work.y + p.y, p.width, p.height);
  m_intended = wxPoint(work.x + p.x, work.y + p.y);
}

void CWxDialogBase::HoldIntendedPlace() {
  // The window manager may still place the window elsewhere as it maps it
  // (seen: a dialog opened again soon after its twin closed put at the
  // screen's top-left). Until the dialog is first activated, which the
  // manager does once it has placed it, and before the user can have
  // moved it, a place other than ours is taken back, a few times at most.
  if (!m_watchPlace || !m_intended || !IsShown() || GetPosition() == *m_intended) return;
  if (m_placeCorrections >= 3) {
    m_watchPlace = false;
    return;
  }
  ++m_placeCorrections;
  Move(*m_intended);
}

void CWxDialogBase::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_ESCAPE) {
    // Escape cancels, as the Cancel button (or the close box) would.
    wxCommandEvent cancel(wxEVT_BUTTON, GetEscapeId() == wxID_ANY ? wxID_CANCEL : GetEscapeId());
    if (wxWindow* button = FindWindow(cancel.GetId())) {
      cancel.SetEventObject(button);
      button->GetEventHandler()->ProcessEvent(cancel);
    } else if (IsModal()) {
      EndModal(wxID_CANCEL);
    } else {
      Close();
    }
    return;
  }
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
    // Enter in a multi-line text goes to the text.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && (focus->GetWindowStyle() & wxTE_MULTILINE) && focus->IsKindOf(wxCLASSINFO(wxTextCtrl))) {
      event.Skip();
      return;
    }
    // Enter in a grid (its cell editor among them) ends the cell's edit
    // and moves to the next row, as the grid does it.
    for (wxWindow* window = focus; window && window != this; window = window->GetParent())
      if (window->IsKindOf(wxCLASSINFO(wxGrid))) {
        event.Skip();
        return;
      }
    if (wxButton* def = wxDynamicCast(GetDefaultItem(), wxButton); def && def->IsEnabled()) {
      wxCommandEvent press(wxEVT_BUTTON, def->GetId());
      press.SetEventObject(def);
      def->GetEventHandler()->ProcessEvent(press);
      return;
    }
  }
  event.Skip();
}

bool CWxDialogBase::Show(bool show) {
  // The place is kept while the dialog is still on the screen.
  if (!show) SavePlacement();
  if (show && !m_shownOnce && !IsShown()) {
    PlaceOnScreen();
    m_watchPlace = true;
  }
  const bool result = wxDialog::Show(show);
  if (show && !m_shownOnce) {
    m_shownOnce = true;
    if (m_initialFocus && m_initialFocus->IsEnabled()) m_initialFocus->SetFocus();
  }
  return result;
}

void CWxDialogBase::EndModal(int code) {
  SavePlacement();
  wxDialog::EndModal(code);
}

void CWxDialogBase::SavePlacement() {
  if (!g_store || m_name.empty() || !IsShown()) return;
  // The size, and the place as an offset from the place centred over the
  // owner, so that the dialog comes back over the main window wherever
  // that is next time.
  const wxRect r = GetRect();
  const wxPoint centred = CentredPlace(r.GetSize());
  g_store->Save(m_name, DialogPlacement{r.x - centred.x, r.y - centred.y, r.width, r.height});
}

}  // namespace qvui
