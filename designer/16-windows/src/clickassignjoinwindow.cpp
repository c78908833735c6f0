// "Click Assign Join" and "Select Shape" over their models.
#include "qvwindows/clickassigndialogs.h"

#include <memory>

#include "qvwinmodels/clickassignjoin.h"
#include "qvwinmodels/clickassignshape.h"
#include "qvwinmodels/pagesheet.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "joincombo.h"
#include "shapemenu.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// The join dialog: the model decides the starting join and whether the list can be used, and
// reaches the combo box through m_adapter. Results stay in the model, where the caller reads them
// after OK.
class CCAJoinDlg : public CCAJoinBase {
 public:
  CCAJoinDlg(wxWindow* parent, CPrjDoc* document, int kind, std::function<void(int)> help)
      : CCAJoinBase(parent), m_model(document), m_adapter(m_joinList, CClickAssignJoinModel::kJoinCombo) {
    // The kind is set before the caption is asked for and before OnInitDialog, so that both can
    // depend on it.
    m_model.kind = kind;
    SetTitle(U(m_model.Caption()));
    m_model.OnInitDialog(&m_adapter);
    wxRadioButton* radios[] = {m_firstUnused, m_afterLargest, m_selectedJoin, m_alwaysSelected};
    // The array's order is the meaning of mode: 0 is the first unused join, 2 the selected one.
    // Mode is used as an index, so it must be 0 to 3, and a reordered array would change what the
    // caller gets as startChoice.
    radios[m_model.mode]->SetValue(true);
    for (int mode = 0; mode < 4; ++mode)
      radios[mode]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) {
        m_model.OnModeChanged(mode);
        ShowStartingJoin();
      });
    m_joinList->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnJoinEditChange(); });
    // A press into the box picks from the join map.
    m_joinList->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      // The press is not skipped, so the combo box does not go on to handle it and open its own
      // list.
      m_model.OnPickJoin();
      ShowStartingJoin();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.OnOK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [help](wxCommandEvent&) {
          // The callback may be empty, as it is for the windows made by
          // MakeClickAssignJoinDialogs.
          if (help) help(kClickAssignHelpTopic);
        },
        wxID_HELP);
    ShowStartingJoin();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignJoin", radios[m_model.mode]);
    CentreOnParent();
  }
  const CClickAssignJoinModel& Model() const { return m_model; }

 private:
  void ShowStartingJoin() {
    // The model updates first, because joinListEnabled is read from it right after.
    m_model.UpdateStartingJoin();
    m_joinList->Enable(m_model.joinListEnabled);
  }
  CClickAssignJoinModel m_model;
  CJoinComboAdapter m_adapter;
};

// The shape dialog shows the model's list, and the model takes each choice as it is made, through
// the menu or the list.
class CCAShapeDlg : public CCAShapeBase, public qv::objects::IStylePageView {
 public:
  CCAShapeDlg(wxWindow* parent, std::function<void(int)> help) : CCAShapeBase(parent) {
    // The view is set before OnInitDialog so that the model already has a window to report to.
    m_model.SetStyleView(this);
    m_model.OnInitDialog();
    // On the rich families a press on the list opens the shape menu.
    m_shapeList->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      if (!m_shapeList->IsEnabled() || !m_model.GetShapeMenu().shown) {
        event.Skip();
        return;
      }
      // The menu waits until the mouse event has been dealt with, so it does not run its own loop
      // inside the press. The values are shown again even when nothing was chosen.
      CallAfter([this] {
        const int chosen = ChooseFromShapeMenu(this, m_shapeList, m_model.GetShapeMenu());
        if (chosen != wxID_NONE) m_model.OnShapeCommand(chosen);
        ShowStyleValues();
      });
    });
    // Elsewhere the list's own choice is the shape.
    m_shapeList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      // While the shape menu is in use, the list's own selection event is ignored and the menu's
      // command alone sets the shape.
      if (!m_model.GetShapeMenu().shown) m_model.ChooseFromList(A(m_shapeList->GetStringSelection()));
    });
    Bind(
        wxEVT_BUTTON,
        [help](wxCommandEvent&) {
          if (help) help(CCAShapeModel::kHelpTopic);
        },
        wxID_HELP);
    ShowStyleValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ClickAssignShape", m_shapeList);
    CentreOnParent();
  }
  ~CCAShapeDlg() override { m_model.SetStyleView(nullptr); }
  void ShowStyleValues() override {
    const qv::objects::CChoiceList& list = m_model.ShapeList();
    if (m_shown != list.GetEntries()) {
      m_shown = list.GetEntries();
      m_shapeList->Clear();
      for (const CString& entry : m_shown) m_shapeList->Append(U(entry));
    }
    // A selection past the end shows as none: with four entries, 4 becomes wxNOT_FOUND. An index
    // of -1 passes the test and is wxNOT_FOUND itself.
    m_shapeList->SetSelection(list.GetSelection() < static_cast<int>(m_shapeList->GetCount()) ? list.GetSelection()
                                                                                              : wxNOT_FOUND);
    m_shapeList->Enable(list.IsEnabled() != FALSE);
  }
  void FocusShapeList() override { m_shapeList->SetFocus(); }
  const CCAShapeModel& Model() const { return m_model; }

 private:
  CCAShapeModel m_model;
  std::vector<CString> m_shown;
};

}  // namespace

// The three results are written only after OK; otherwise the caller's values are left alone.
bool RunClickAssignJoinDialog(wxWindow* parent, CPrjDoc& document, int kind, int& join, int& alwaysUse,
                              int& startChoice, std::function<void(int)> help) {
  LoadDialogResources();
  CCAJoinDlg dialog(parent, &document, kind, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  join = dialog.Model().join;
  alwaysUse = dialog.Model().alwaysUse;
  startChoice = dialog.Model().mode;
  return true;
}

bool RunClickAssignShapeDialog(wxWindow* parent, int& shape, int& radius, std::function<void(int)> help) {
  LoadDialogResources();
  CCAShapeDlg dialog(parent, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  shape = dialog.Model().GetShape();
  radius = dialog.Model().GetRadius();
  return true;
}

std::vector<wxDialog*> MakeClickAssignJoinDialogs(wxWindow* parent) {
  LoadDialogResources();
  // The join dialog is built here with a null document, so its model has to start without one.
  return {new CCAJoinDlg(parent, nullptr, 1, {}), new CCAShapeDlg(parent, {})};
}

}  // namespace qv::windows
