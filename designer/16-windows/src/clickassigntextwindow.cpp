/*
 * Edits a clicked object's text in place: BeginEdit lays the window over the object and fills it
 * from the model, and the model checks each change as it is typed. Loss of focus ends the edit
 * through EndEdit, which hands the model's action step to the page view; Escape drops it through
 * Cancel. The control's line breaks are "\n" and the model's "\r\n", so text is converted each
 * way.
 */
#include "clickassigntextwindow.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

#include "qvdocument/actions.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The edit's font: the state's face, pixel height, weight and slant.
wxFont EditFont(const LOGFONTA& font) {
  wxFont shown(wxFontInfo()
                   .FaceName(wxString::FromUTF8(font.lfFaceName))
                   .Bold(font.lfWeight >= 700)
                   .Italic(font.lfItalic != 0)
                   .Underlined(font.lfUnderline != 0));
  // The sign of lfHeight is dropped and 6 pixels is the least: -20 gives 20, and -3 or 0 gives 6.
  shown.SetPixelSize(wxSize(0, std::max(6, std::abs(static_cast<int>(font.lfHeight)))));
  return shown;
}

}  // namespace

CCATextWindow::CCATextWindow(wxWindow* viewWindow) : CCATextBase(viewWindow) {
  Hide();
  const wxColour blue(0, 0, 255), white(255, 255, 255);
  SetBackgroundColour(blue);
  m_textEdit->SetBackgroundColour(blue);
  m_textEdit->SetForegroundColour(white);
  m_textEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    EndEdit();
  });
  // A change the state's text may not take is put right at once.
  m_textEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_model.IsEditing()) return;
    wxString typed = m_textEdit->GetValue();
    typed.Replace("\n", "\r\n");
    const CString text = A(typed);
    const CString kept = m_model.OnEditChange(text, pnlGetCompilerType());
    if (kept == text) return;
    wxString shown = U(kept);
    shown.Replace("\r\n", "\n");
    const long at = m_textEdit->GetInsertionPoint();
    // ChangeValue sends no text event, so the correction does not run this handler again.
    m_textEdit->ChangeValue(shown);
    m_textEdit->SetInsertionPoint(std::min(at, m_textEdit->GetLastPosition()));
  });
  m_textEdit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      Cancel();
    else
      event.Skip();
  });
}

void CCATextWindow::BeginEdit(CPageView& view, CDrawObj& object) {
  m_model.BeginEdit(&object);
  // The model may decline the object; the window then stays as it is.
  if (!m_model.IsEditing()) return;
  m_view = &view;
  CRect rect(object.GetPosition());
  view.DocToClient(rect);
  const CRect editor = CCATextModel::EditorRect(rect, m_model.GetFrameThickness());
  const CRect edit = CCATextModel::EditRect(editor);
  SetSize(editor.left, editor.top, editor.Width(), editor.Height());
  m_textEdit->SetSize(1, 1, std::max(1, edit.Width() - 1), std::max(1, edit.Height() - 1));
  m_textEdit->SetFont(EditFont(m_model.GetFont()));
  wxString text = U(m_model.GetText());
  text.Replace("\r\n", "\n");
  m_textEdit->ChangeValue(text);
  Show();
  Raise();
  m_textEdit->SetFocus();
  m_textEdit->SetSelection(-1, -1);
  m_textEdit->ShowPosition(0);
}

void CCATextWindow::EndEdit() {
  CDrawObj* object = m_model.GetObject();
  wxString text = m_textEdit->GetValue();
  // Pairs are reduced first, or an existing "\r\n" would become "\r\r\n".
  text.Replace("\r\n", "\n");
  text.Replace("\n", "\r\n");
  std::unique_ptr<CActionStep> step = m_model.OnKillFocus(A(text));
  CallAfter([this] { Hide(); });
  if (!step || !m_view || !object) return;
  m_view->InvalidateObject(object);
  m_view->RecordStep(std::move(step));
}

void CCATextWindow::Cancel() {
  // The model is told before Hide, because hiding can take the focus and so run EndEdit.
  m_model.OnCancel();
  Hide();
  if (GetParent()) GetParent()->SetFocus();
}

}  // namespace qv::windows
