// The documentation report on the screen: the "Project Documentation"
// options dialog over its model (qvwinmodels/docreportcommand.h) and the
// window that shows the finished report in the browser.
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>

#include "qvcore/paths.h"
#include "qvshell/shell.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/webview.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/docreportcommand.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The handlers write each edit to the model, and ShowModel then copies the model back into the
// controls, so the rules for what is enabled stay in the model. The model is held by reference and
// must outlive the dialog.
class CPresentationDlg : public CPresentationBase {
 public:
  CPresentationDlg(wxWindow* parent, CQuorvelShell& shell, CPresentationModel& model)
      : CPresentationBase(parent), m_model(model) {
    // The order must match CPresentationModel::Section, as the loops here and in ShowModel turn
    // the index into a Section: m_boxes[0], m_digital, edits section 0. The vector needs
    // kSectionCount entries.
    m_boxes = {m_digital, m_subpages, m_analog, m_serial, m_additional, m_themeStyle, m_graphics};
    for (const CString& page : m_model.GetPages()) m_pageList->Append(U(page));
    for (int i = 0; i < CPresentationModel::kSectionCount; ++i) {
      const auto section = static_cast<CPresentationModel::Section>(i);
      // The section is captured by value, so each handler keeps its own one after the loop has
      // moved on.
      m_boxes[static_cast<size_t>(i)]->Bind(wxEVT_CHECKBOX, [this, section](wxCommandEvent& e) {
        m_model.SetSection(section, e.IsChecked());
        ShowModel();
      });
    }
    // No other control is refreshed after this edit; a rule that made one depend on the joins flag
    // would need a ShowModel call here.
    m_displayJoins->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_model.SetJoins(e.IsChecked()); });
    m_pageList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      // One click can change several rows, so the whole selection is sent and not just the row of
      // the event: with rows 0 and 2 of three selected, the model gets true, false, true.
      for (int i = 0; i < static_cast<int>(m_pageList->GetCount()); ++i)
        m_model.SetPageSelected(i, m_pageList->IsSelected(i));
      ShowModel();
    });
    m_selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.SelectAll();
      ShowModel();
    });
    m_unselectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.UnselectAll();
      ShowModel();
    });
    // The event is not skipped, so the standard OK handling of wxDialog does not run and the
    // dialog closes only through EndModal. While the model refuses OK, the press does nothing.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (m_model.IsOkEnabled()) EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this, &shell](wxCommandEvent&) { shell.OpenHelpTopic(m_model.GetHelpTopic()); }, wxID_HELP);
    // The first fill comes before the fit, so that the size takes in the real count text.
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("Presentation", m_pageList);
    CentreOnParent();
  }

 private:
  // The controls show the model: selection, count, boxes and their states.
  void ShowModel() {
    for (int i = 0; i < static_cast<int>(m_pageList->GetCount()); ++i) {
      // Only rows that differ are touched, so a redraw after a click leaves alone what the user
      // has just selected.
      if (m_pageList->IsSelected(i) != m_model.IsPageSelected(i)) {
        if (m_model.IsPageSelected(i))
          m_pageList->SetSelection(i);
        else
          m_pageList->Deselect(i);
      }
    }
    m_countLabel->SetLabel(U(m_model.GetCountText()));
    for (int i = 0; i < CPresentationModel::kSectionCount; ++i) {
      const auto section = static_cast<CPresentationModel::Section>(i);
      wxCheckBox* box = m_boxes[static_cast<size_t>(i)];
      box->SetValue(m_model.GetSection(section));
      box->Enable(m_model.IsSectionEnabled(section));
    }
    m_displayJoins->SetValue(m_model.GetJoins());
    m_displayJoins->Enable(m_model.IsJoinsEnabled());
    // The button is looked up by its id and the step is skipped when there is none.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->Enable(m_model.IsOkEnabled());
    Layout();
  }

  CPresentationModel& m_model;
  std::vector<wxCheckBox*> m_boxes;
};

// The finished report in a window of its own, in the browser.
class CDocReportFrame : public wxFrame {
 public:
  CDocReportFrame(wxWindow* parent, const CString& reportPath)
      : wxFrame(parent, wxID_ANY, U("Project Documentation - " + reportPath), wxDefaultPosition, wxSize(900, 640),
                wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SetName("DocumentationReport");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const char* textOnly = std::getenv("QV_REPORT_VIEWER_TEXT");
    // An empty variable counts as unset. When it holds text, or when NewWebView returns null,
    // m_view stays null and the text box below takes its place.
    if (!(textOnly && *textOnly)) m_view = NewWebView(this, "file://" + qv::NativePath(reportPath));
    if (!m_view) {
      // The report's source where no browser is to be made.
      std::ifstream in(qv::NativePath(reportPath), std::ios::binary);
      // The extra parentheses around the first iterator keep this from being read as a function
      // declaration.
      const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      m_view = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(html), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
    }
    m_view->SetName("m_report");
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
  }
  wxWindow* View() const { return m_view; }

 private:
  wxWindow* m_view = nullptr;
};

}  // namespace

// The model is edited while the dialog is open, so after false it still holds what the user
// changed before cancelling.
bool RunPresentationDialog(wxWindow* parent, CQuorvelShell& shell, CPresentationModel& model) {
  LoadDialogResources();
  CPresentationDlg dialog(parent, shell, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakePresentationDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // The flags follow the Section order, so the ones line up with m_digital, m_analog and m_serial.
  static const int sections[CPresentationModel::kSectionCount] = {1, 0, 1, 1, 0, 0, 0};
  // Static because the dialog returned keeps only a reference to it. A second call gets the same
  // model, with the edits made through the first dialog.
  static CPresentationModel model({"Main", "Lights", "Keypad"}, sections, true, false);
  return new CPresentationDlg(parent, shell, model);
}

// The frame is not modal and wxWidgets deletes it once it is closed, so the caller must not delete
// the pointer or keep it past that.
wxWindow* ShowDocumentationReport(wxWindow* parent, const CString& reportPath) {
  auto* frame = new CDocReportFrame(parent, reportPath);
  frame->Show();
  return frame;
}

}  // namespace qv::windows
