// The debug screen of a rich page's container on the screen over the
// page's event side (qvbridge/flashdlg.h).
#include "qvwindows/flashdebugwindow.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "qvbridge/flashdlg.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CFlashDebugScreen : public CFlashDebugBase {
 public:
  CFlashDebugScreen(wxWindow* parent, CFlashDlg& dialog, std::function<void()> changed)
      : CFlashDebugBase(parent), m_dialog(dialog), m_changed(std::move(changed)) {
    for (const CString& function : CFlashDlg::DebugFunctions()) m_function->Append(U(function));
    m_function->SetSelection(wxNOT_FOUND);
    m_function->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RunChosen(); });
    m_children->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_dialog.SelectChildLine(m_children->GetSelection()); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
      if (e.CanVeto()) {
        e.Veto();
        Hide();
      }
    });
    SetSizerAndFit(GetSizer());
    // Beside the page rather than over it: at the right of the program's window.
    if (wxWindow* top = wxGetTopLevelParent(parent)) {
      const wxRect area = top->GetScreenRect();
      Move(std::max(area.GetLeft(), area.GetRight() - GetSize().x), area.GetTop() + area.GetHeight() / 4);
    }
    Show();
    // The Delete key asks to take the chosen child off; Escape and Enter
    // only hide the screen (it is not modal).
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_DELETE) {
        m_dialog.SelectChildLine(m_children->GetSelection());
        m_dialog.OnDeleteKey();
        Changed();
        return;
      }
      if (e.GetKeyCode() == WXK_ESCAPE) {
        Hide();
        return;
      }
      e.Skip();
    });
    ShowState();
  }

  void ShowState() {
    m_dialog.FillChildList();
    const int chosen = m_children->GetSelection();
    m_children->Clear();
    for (const CString& line : m_dialog.ChildList()) m_children->Append(U(line));
    if (chosen != wxNOT_FOUND && chosen < static_cast<int>(m_children->GetCount())) m_children->SetSelection(chosen);
    m_messages->Clear();
    for (const CString& line : m_dialog.Messages()) m_messages->Append(U(line));
    m_coordinates->ChangeValue(U(m_dialog.m_strCoordinates));
    m_size->ChangeValue(U(m_dialog.m_strSize));
  }

 private:
  void RunChosen() {
    const int chosen = m_function->GetSelection();
    if (chosen == wxNOT_FOUND) return;
    m_dialog.SelectChildLine(m_children->GetSelection());
    m_dialog.OnSelectFunction(A(m_function->GetString(static_cast<unsigned>(chosen))));
    // The list is ready for the next function.
    m_function->SetSelection(wxNOT_FOUND);
    Changed();
  }
  void Changed() {
    ShowState();
    if (m_changed) m_changed();
  }

  CFlashDlg& m_dialog;
  std::function<void()> m_changed;
};

}  // namespace

wxDialog* MakeFlashDebugScreen(wxWindow* parent, CFlashDlg& dialog, std::function<void()> changed) {
  LoadDialogResources();
  return new CFlashDebugScreen(parent, dialog, std::move(changed));
}

void RefreshFlashDebugScreen(wxDialog* screen) {
  if (auto* debug = dynamic_cast<CFlashDebugScreen*>(screen)) debug->ShowState();
}

}  // namespace qv::windows
