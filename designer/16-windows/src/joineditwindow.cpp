// The in-place join editor on the screen over its model
// (qvobjdialogs/joineditonobj.h): the popup placed over its field, the
// combo box's edits, choices and drop-down press handed to the model.
#include "qvwindows/joineditwindow.h"

#include <wx/menu.h>

#include <algorithm>

#include "joincombo.h"
#include "qvobjdialogs/joineditonobj.h"
#include "qvuiwx/combokeys.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CJoinEditOnObj;

class CJoinEditOnObjWindow : public CJoinEditOnObjBase {
 public:
  CJoinEditOnObjWindow(wxWindow* parent, CJoinEditOnObj& model)
      : CJoinEditOnObjBase(parent),
        m_model(model),
        m_combo(m_join, 1522),
        // A character typed while the described joins are dropped down
        // closes the list and goes into the text, in place of its selected
        // part (the list would take the keys and lose them): the designer
        // may type a number over the chosen entry.
        m_listTyping(*m_join, [this](wxUniChar ch) {
          // At once: the next key goes straight into the text.
          m_dropped = false;
          if (m_ended) return;
          m_join->SetFocus();
          long from = 0, to = 0;
          m_join->GetSelection(&from, &to);
          m_join->Replace(from, to, wxString(ch));
        }) {
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    // No place is kept: the popup goes where its field is.
    InitDialogBase(std::string(), m_join);
    const CRect popup = m_model.GetPopupRect();
    // The box is never lower than the toolkit draws a combo box.
    const int height = std::max(popup.Height(), m_join->GetBestSize().y + 2);
    SetSize(popup.left, popup.top, std::max(popup.Width(), 40), height);
    m_join->SetSize(GetClientSize());

    m_join->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_ended) return;
      // A character the join does not take is taken out again (which
      // reports the edit once more).
      const int at = m_model.OnEditChangeJoin(A(m_join->GetValue()));
      if (at >= 0) m_join->Remove(at, at + 1);
    });
    m_join->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      // A choice from the list ends the edit.
      m_model.OnSelChangeJoin(m_join->GetSelection());
      End(true);
    });
    m_join->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Enter(); });
    m_join->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
      if (m_model.IsReservedMode()) {
        m_dropped = true;
        event.Skip();
        return;
      }
      // In number mode the drop-down part opens the join map instead.
      m_join->Dismiss();
      PickFromMap();
    });
    m_join->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
      m_dropped = false;
      event.Skip();
    });
    m_join->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      const wxSize size = m_join->GetClientSize();
      if (m_model.IsReservedMode() || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      PickFromMap();
    });
    m_join->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { ShowMenu(event.GetPosition()); });
    m_join->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowMenu(wxPoint(0, m_join->GetSize().y)); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if (key == WXK_ESCAPE)
        End(false);
      else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        Enter();
      else
        event.Skip();
    });
    // A press outside the popup takes the focus from it: the edit ends
    // with OK.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      event.Skip();
      if (event.GetActive() || !m_started || m_busy || m_dropped || m_ended) return;
      m_model.OnPressOutside(A(m_join->GetValue()));
      End(true);
    });
    // The model fills the box once the popup is on the screen (the join
    // map it may open goes under the box).
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      event.Skip();
      if (!event.IsShown() || m_started) return;
      CallAfter([this] { Start(); });
    });
  }

 private:
  void Start() {
    if (m_started) return;
    m_busy = true;
    const CJoinEditOnObj::Opening opening = m_model.OnInitDialog(&m_combo);
    m_busy = false;
    m_started = true;
    if (opening == CJoinEditOnObj::kEndOk) {
      End(true);
      return;
    }
    Raise();
    m_join->SetFocus();
    if (!m_model.IsReservedMode()) m_join->SelectAll();
    if (opening == CJoinEditOnObj::kDropList) m_join->Popup();
  }

  void Enter() {
    if (!m_started) return;
    m_model.OnOK(m_join->GetSelection(), A(m_join->GetValue()));
    End(true);
  }

  // After the press is handled, so that the map has the mouse's release.
  void PickFromMap() {
    if (m_busy || !m_started) return;
    m_busy = true;
    CallAfter([this] {
      m_model.OnDropDownPress();
      m_busy = false;
      if (m_ended) return;
      Raise();
      m_join->SetFocus();
      m_join->SelectAll();
    });
  }

  void ShowMenu(const wxPoint& at) {
    if (m_model.IsMenuDisabled() || !m_started) return;
    wxMenu menu;
    menu.AppendRadioItem(CJoinEditOnObj::kCmdReservedJoin, "Reserved Join");
    menu.AppendRadioItem(CJoinEditOnObj::kCmdNormalJoin, "Normal Join");
    menu.Check(m_model.IsReservedMode() ? CJoinEditOnObj::kCmdReservedJoin : CJoinEditOnObj::kCmdNormalJoin, true);
    m_busy = true;
    const int chosen = m_join->GetPopupMenuSelectionFromUser(menu, at);
    m_busy = false;
    if (chosen == wxID_NONE || m_ended) return;
    m_model.OnCommand(chosen, m_join->GetSelection(), A(m_join->GetValue()));
    m_join->SetFocus();
  }

  void End(bool ok) {
    if (m_ended) return;
    m_ended = true;
    if (IsModal()) EndModal(ok ? wxID_OK : wxID_CANCEL);
  }

  CJoinEditOnObj& m_model;
  CJoinComboAdapter m_combo;
  qvuiwx::CDroppedListTyping m_listTyping;
  bool m_started = false;
  bool m_busy = false;
  bool m_dropped = false;
  bool m_ended = false;
};

}  // namespace

bool RunJoinEditOnObj(wxWindow* parent, CJoinEditOnObj& model) {
  LoadDialogResources();
  CJoinEditOnObjWindow window(parent, model);
  return window.ShowModal() == wxID_OK;
}

wxDialog* MakeJoinEditOnObjDialog(wxWindow* parent) {
  LoadDialogResources();
  static CJoinEditOnObj model(nullptr, nullptr, false);
  model.SetJoinKind(CJoinEditOnObj::kDigital);
  model.SetJoin(12);
  return new CJoinEditOnObjWindow(parent, model);
}

}  // namespace qv::windows
