// The document's progress window on the screen.
#include "qvwindows/docprogresswindow.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvuiwx/drawnow.h"
#include "qvwindows/windowdialogs.h"
#include "xrcclasses.h"
#include "wxtext.h"

namespace qv::windows {
namespace {

class CDocProgressDlg : public CDocProgressBase {
 public:
  CDocProgressDlg(wxWindow* parent, CProgressWnd& state) : CDocProgressBase(parent), m_state(state) {
    m_cancel = wxDynamicCast(FindWindow(wxID_CANCEL), wxButton);
    // The window stays until the work closes it: Cancel (the button or
    // Escape) only asks to stop.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AskToCancel(); }, wxID_CANCEL);
    SetSizerAndFit(GetSizer());
    InitDialogBase("DocumentProgress", m_cancel);
    CentreOnParent();
  }

  void ShowFromState() {
    if (!m_state.IsShown()) {
      if (IsShown()) Hide();
      return;
    }
    bool changed = false;
    auto label = [&changed](wxWindow* window, const wxString& text) {
      if (window->GetLabel() == text) return;
      window->SetLabel(text);
      changed = true;
    };
    if (const wxString title = U(m_state.GetTitle().c_str()); GetTitle() != title) {
      SetTitle(title);
      changed = true;
    }
    label(m_text, U(m_state.GetText().c_str()));
    // The text line holds as many lines as the longest text had, and three
    // while the inner bar is shown (its texts name the page, the part and
    // a wait, so the window grows once for the inner bar and its texts);
    // it does not shrink under a shorter text.
    bool fit = false;
    const std::string& text = m_state.GetText();
    if (const int lines = std::max(m_state.IsInnerBarShown() ? 3 : 1,
                                   1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
        lines > m_textLines) {
      m_textLines = lines;
      m_text->SetMinSize(wxSize(m_text->GetMinSize().x, lines * m_text->GetCharHeight()));
      fit = true;
    }
    changed |= ShowBar(*m_bar, m_state.GetLower(), m_state.GetUpper(), m_state.GetPos());
    // The inner bar takes room only while it is shown: the window grows to
    // hold it and shrinks when it goes.
    if (const bool inner = m_state.IsInnerBarShown(); m_innerBar->IsShown() != inner) {
      GetSizer()->Show(m_innerBar, inner);
      fit = true;
    }
    if (fit) {
      GetSizer()->SetSizeHints(this);
      changed = true;
    }
    if (m_innerBar->IsShown()) {
      const CProgressWnd::Bar& bar = m_state.GetInnerBar();
      changed |= ShowBar(*m_innerBar, bar.lower, bar.upper, bar.pos);
    }
    if (m_cancel && m_cancel->IsEnabled() != m_state.IsCancelEnabled()) {
      m_cancel->Enable(m_state.IsCancelEnabled());
      changed = true;
    }
    if (!IsShown()) {
      Show(true);
      Raise();
    }
    // The work goes on as soon as this returns: what changed is on the
    // screen before it does.
    if (changed) qvuiwx::DrawNow(*this);
  }

 private:
  static bool ShowBar(wxGauge& gauge, int lower, int upper, int pos) {
    return qvuiwx::ShowGauge(gauge, upper - lower, pos - lower);
  }
  void AskToCancel() {
    if (!m_state.IsCancelEnabled() || m_asking) return;
    m_asking = true;
    const std::string& prompt = m_state.GetCancelMessage();
    const bool stop = prompt.empty() || AppMessageBox(prompt.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    m_asking = false;
    if (stop) m_state.Cancel();
  }

  CProgressWnd& m_state;
  wxButton* m_cancel = nullptr;
  int m_textLines = 1;
  bool m_asking = false;
};

class CDocProgressView : public qv::IProgressWndView {
 public:
  CDocProgressView(wxWindow* parent, CProgressWnd& state, std::function<void()> closed)
      : m_parent(parent), m_dialog(new CDocProgressDlg(parent, state)), m_closed(std::move(closed)) {}
  ~CDocProgressView() override {
    if (m_disabled && m_parent) m_parent->Enable();
    m_dialog->Destroy();
    if (m_closed) m_closed();
  }
  void Changed(const CProgressWnd& state) override {
    // Modal over the parent: the parent takes no input while the window
    // is there.
    if (state.IsModal() && !m_disabled && m_parent) {
      m_parent->Disable();
      m_disabled = true;
    }
    m_dialog->ShowFromState();
    if (state.IsModal()) m_dialog->Enable();
  }
  // The input and the painting that wait, and the timers: the window's
  // Cancel and its picture stay alive. What the other windows would do at
  // idle time (a tree that follows every page the work adds) waits until
  // the work is done.
  void Pump(CProgressWnd&) override {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
      loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_TIMER);
  }
  wxDialog* Dialog() const { return m_dialog; }

 private:
  wxWindow* m_parent;
  CDocProgressDlg* m_dialog;
  std::function<void()> m_closed;
  bool m_disabled = false;
};

}  // namespace

std::unique_ptr<qv::IProgressWndView> MakeDocProgressView(wxWindow* parent, CProgressWnd& state,
                                                          std::function<void()> closed) {
  LoadDialogResources();
  return std::make_unique<CDocProgressView>(parent, state, std::move(closed));
}

wxDialog* DocProgressDialogOf(const qv::IProgressWndView* view) {
  const auto* own = dynamic_cast<const CDocProgressView*>(view);
  return own ? own->Dialog() : nullptr;
}

wxDialog* MakeDocProgressDialog(wxWindow* parent) {
  LoadDialogResources();
  static CProgressWnd state;
  return new CDocProgressDlg(parent, state);
}

}  // namespace qv::windows
