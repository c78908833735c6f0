// "Add DSP Device" on the screen over its model (qvwinmodels/adddevice.h).
#include <wx/listctrl.h>

#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/dspremoval.h"
#include "qvwinmodels/adddevice.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// Three dialogs share one generated layout, CAddDeviceDlgBase, and the functions at the end run
// them. The first edits a CAddDeviceModel: a control's event writes to the model, then Sync copies
// the model's state back, so the model alone decides what is ticked and enabled. The other two
// only display rows, so they hide the choice controls and fill the same message and list. Each Run
// function loads the dialog resources before constructing its dialog, and returns true only when
// the modal loop ends with wxID_OK.
class CAddDeviceDlg : public CAddDeviceDlgBase {
 public:
  CAddDeviceDlg(wxWindow* parent, CQuorvelShell& shell, CAddDeviceModel& model)
      : CAddDeviceDlgBase(parent), m_model(model) {
    if (!m_model.Caption().IsEmpty()) SetTitle(U(m_model.Caption()));
    m_message->ChangeValue(U(m_model.Message()));
    for (int number : m_model.Numbers()) m_dspNumber->Append(wxString::Format("%d", number));
    m_dspNumber->ChangeValue(U(m_model.NumberText()));
    // Check boxes must be on before the first Sync: without them IsItemChecked answers false for
    // every row and ticks cannot show.
    m_dspList->EnableCheckBoxes(true);
    m_dspList->AppendColumn("DSP", wxLIST_FORMAT_LEFT, 200);
    m_dspList->AppendColumn("Index", wxLIST_FORMAT_LEFT, 50);
    for (const CAddDeviceModel::Row& row : m_model.Rows()) {
      // Rows are appended in model order, so a list index is also the model's row index. Check and
      // Sync both depend on that.
      const long at = m_dspList->InsertItem(m_dspList->GetItemCount(), U(row.name));
      m_dspList->SetItem(at, 1, wxString::Format("%d", row.number));
    }
    (m_model.AddAsNew() ? m_addAsNew : m_append)->SetValue(true);
    m_addAsNew->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Choose(true); });
    m_append->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Choose(false); });
    m_dspNumber->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_model.SetNumberText(A(m_dspNumber->GetStringSelection()));
      Sync();
    });
    // Typing hands over the edit field's text after each change, so the model also sees empty and
    // half-typed input.
    m_dspNumber->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.SetNumberText(A(m_dspNumber->GetValue()));
      Sync();
    });
    m_dspList->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& e) { Check(e.GetIndex(), true); });
    m_dspList->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& e) { Check(e.GetIndex(), false); });
    m_selectAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.CheckAll(m_selectAll->GetValue());
      Sync();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // A refused Accept keeps the dialog open and shows the model's message again, since it
          // may have changed. The event is not skipped, so wxDialog's own OK handling does not
          // close the window.
          if (m_model.Accept()) {
            EndModal(wxID_OK);
            return;
          }
          m_message->ChangeValue(U(m_model.Message()));
          Sync();
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(CAddDeviceModel::kHelpTopic); }, wxID_HELP);
    Sync();
    // The sizer is the one already set; the call only recomputes the minimum size and fits the
    // window now that the controls are filled.
    SetSizerAndFit(GetSizer());
    InitDialogBase("AddDevice", m_addAsNew);
    CentreOnParent();
  }

 private:
  // SetValue on the check box raises no event, so clearing "select all" does not run
  // CheckAll(false). The ticks become whatever SetAddAsNew left in the model.
  void Choose(bool addAsNew) {
    m_model.SetAddAsNew(addAsNew);
    m_selectAll->SetValue(false);
    Sync();
  }
  // CheckItem raises the same events as a user's click. If the model has row 0 ticked and the list
  // does not, Sync calls CheckItem(0, true) and lands here; the guard drops that call, which would
  // otherwise write to the model and re-enter Sync in mid-loop.
  void Check(long index, bool checked) {
    if (m_syncing) return;
    m_model.CheckRow(static_cast<int>(index), checked);
    Sync();
  }
  // The controls show the model's state.
  void Sync() {
    m_syncing = true;
    const auto& rows = m_model.Rows();
    // Stops at the shorter of list and model, and touches only rows that differ, so a row already
    // in step raises no event.
    for (long i = 0; i < m_dspList->GetItemCount() && i < static_cast<long>(rows.size()); ++i)
      if (m_dspList->IsItemChecked(i) != rows[static_cast<std::size_t>(i)].checked)
        m_dspList->CheckItem(i, rows[static_cast<std::size_t>(i)].checked);
    m_syncing = false;
    m_append->Enable(m_model.IsAppendEnabled());
    m_dspList->Enable(m_model.IsListEnabled());
    // The grey follows the add-as-new choice, while enabling the list is a separate answer of the
    // model.
    m_dspList->SetTextColour(m_model.AddAsNew() ? wxColour(192, 192, 192) : *wxBLACK);
    m_dspNumber->Enable(m_model.IsNumberEnabled());
    m_selectAll->Enable(m_model.IsSelectAllEnabled());
    FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
  }

  // Not owned; it must outlive the dialog, whose handlers use it.
  CAddDeviceModel& m_model;
  bool m_syncing = false;
};

// The same dialog when data sources or device files are deleted: the
// message, and the controls the deletion leaves without a source.
class CDataSourceRemovalDlg : public CAddDeviceDlgBase {
 public:
  static constexpr int kHelpTopic = 6141;
  // The removal is read only here: its texts are copied into the controls and no reference is
  // kept.
  CDataSourceRemovalDlg(wxWindow* parent, CQuorvelShell& shell, const qv::document::CDataSourceRemoval& removal)
      : CAddDeviceDlgBase(parent) {
    SetName("DataSourceRemoval");
    if (!removal.Title().IsEmpty()) SetTitle(U(removal.Title()));
    m_message->ChangeValue(U(removal.Message()));
    // Hidden before the fit below, because a sizer gives hidden windows no space.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_addAsNew, m_append, m_dspLabel, m_dspNumber, m_selectAll})
      w->Hide();
    m_dspList->AppendColumn("File Name", wxLIST_FORMAT_LEFT, 200);
    m_dspList->AppendColumn("Control Name", wxLIST_FORMAT_LEFT, 150);
    m_dspList->AppendColumn("Page", wxLIST_FORMAT_LEFT, 150);
    for (const auto& row : removal.Rows()) {
      const long at = m_dspList->InsertItem(m_dspList->GetItemCount(), U(row.fileName));
      m_dspList->SetItem(at, 1, U(row.controlId));
      m_dspList->SetItem(at, 2, U(row.pages));
    }
    // Wide enough for the columns: 200 + 150 + 150 = 500, with 10 to spare.
    m_dspList->SetMinSize(wxSize(510, 160));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(kHelpTopic); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("DataSourceRemoval", FindWindow(wxID_OK));
    CentreOnParent();
  }
};

// The same dialog as the warning of a file that replaces files of its
// name: the data sources and the controls of the parameters the new file
// lacks, and the files the chosen data source loses.
class CDspReplaceWarningDlg : public CAddDeviceDlgBase {
 public:
  CDspReplaceWarningDlg(wxWindow* parent, CQuorvelShell& shell, const qv::document::CDataSourceReplacement& warning)
      : CAddDeviceDlgBase(parent) {
    SetName("DspReplaceWarning");
    SetTitle("Warning");
    m_message->ChangeValue(U(warning.Message()));
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_addAsNew, m_append, m_dspLabel, m_dspNumber, m_selectAll})
      w->Hide();
    m_dspList->AppendColumn("DSP", wxLIST_FORMAT_LEFT, 100);
    m_dspList->AppendColumn("Controls not in new file", wxLIST_FORMAT_LEFT, 300);
    for (const auto& row : warning.Rows()) {
      const long at = m_dspList->InsertItem(m_dspList->GetItemCount(), U(row.dataSource));
      m_dspList->SetItem(at, 1, U(row.controlId));
    }
    // The shared layout has no second list, so this one is made in code, as a child that the
    // dialog destroys.
    m_fileList =
        new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(410, 100), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    m_fileList->SetName("m_fileList");
    m_fileList->AppendColumn("File(s) to be removed:", wxLIST_FORMAT_LEFT, 400);
    for (const CString& file : warning.RemovedFiles()) m_fileList->InsertItem(m_fileList->GetItemCount(), U(file));
    // Goes last in the sizer that holds the DSP list, and takes a share of any extra height.
    if (wxSizer* column = m_dspList->GetContainingSizer())
      column->Insert(column->GetItemCount(), m_fileList, 1, wxEXPAND | wxTOP, 6);
    // Each list shows when it has something to show.
    m_dspList->Show(!warning.Rows().empty());
    m_fileList->Show(!warning.RemovedFiles().empty());
    m_dspList->SetMinSize(wxSize(410, 120));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(CAddDeviceModel::kHelpTopic); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("DspReplaceWarning", FindWindow(wxID_OK));
    CentreOnParent();
  }

 private:
  wxListCtrl* m_fileList = nullptr;
};

}  // namespace

bool RunDspReplaceWarning(wxWindow* parent, CQuorvelShell& shell, const qv::document::CDataSourceReplacement& warning) {
  LoadDialogResources();
  CDspReplaceWarningDlg dialog(parent, shell, warning);
  return dialog.ShowModal() == wxID_OK;
}

bool RunDataSourceRemovalDialog(wxWindow* parent, CQuorvelShell& shell, qv::document::CDataSourceRemoval& removal) {
  LoadDialogResources();
  CDataSourceRemovalDlg dialog(parent, shell, removal);
  return dialog.ShowModal() == wxID_OK;
}

bool RunAddDeviceDialog(wxWindow* parent, CQuorvelShell& shell, AddDeviceRequest& request,
                        const std::vector<DSPParam>& records, std::function<bool(int, const CString&)> slotCheck,
                        std::function<int(wxWindow*, int, bool, const CString&)> replaceCheck) {
  CAddDeviceModel model(request, records);
  // Set before Initialize, so that the check is already in place when the model starts up.
  model.SetSlotCheck(std::move(slotCheck));
  const CString refusal = model.Initialize();
  // A refusal is shown on its own and no dialog is made. The caller gets false, the same answer as
  // for Cancel.
  if (!refusal.IsEmpty()) {
    AppMessageBox(refusal.GetString(), MB_OK | MB_ICONSTOP);
    return false;
  }
  LoadDialogResources();
  CAddDeviceDlg dialog(parent, shell, model);
  // Installed only now because the callback passes the dialog on as parent window. It captures
  // locals by reference, which is valid because they live until ShowModal has returned.
  if (replaceCheck)
    model.SetReplaceCheck([&](int number, bool addAsNew, const CString& deviceType) {
      return replaceCheck(&dialog, number, addAsNew, deviceType);
    });
  return dialog.ShowModal() == wxID_OK;
}

// The dialog outlives this call and keeps a reference to the model, hence the statics. Every
// dialog made here shares that one model, including changes made through an earlier one.
wxDialog* MakeAddDeviceDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  static AddDeviceRequest request;
  static std::vector<DSPParam> records;
  static CAddDeviceModel model(request, records);
  return new CAddDeviceDlg(parent, shell, model);
}

}  // namespace qv::windows
