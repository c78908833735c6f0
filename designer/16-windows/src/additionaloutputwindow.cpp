// "Additional Output": three blocks of controls that mirror the blocks of
// the model. Every change goes to the model first; the block is then shown
// again from it.
#include "qvwindows/additionaloutputwindow.h"

#include <array>
#include <memory>

#include <wx/valtext.h>

#include "qvwinmodels/additionaloutput.h"
#include "qvwindows/windowdialogs.h"
#include "qvapp/appmsgbox.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// Runs a modal dialog of three like blocks of controls over a model that the caller owns. A user's
// change goes through Read, which copies the block's controls into the model; for a resolution or
// Confirm the model's handler follows, and then ShowBlock writes the block back. m_showing is true
// while ShowBlock fills the controls, so that events raised by the filling are not stored as
// edits. The control table must stand before the first ShowBlock, and OK reads all three blocks
// once more before the model's OnOK runs.
class CPrjAdditionalOutputDlg : public CPrjAdditionalOutputBase {
 public:
  CPrjAdditionalOutputDlg(wxWindow* parent, CPrjAdditionalOutputModel& model)
      : CPrjAdditionalOutputBase(parent), m_model(model) {
    m_model.SetReporter(ShowReportBox);
    // Each row follows the member order of Controls, and row b belongs to m_model.blocks[b].
    // Members of one type, such as width and height, would swap without a compile error if the
    // order changed.
    m_controls = {{{m_resolution1, m_refreshRate1, m_clipPosition1, m_width1, m_height1, m_confirm1, m_index1,
                    m_xLabel1, m_yLabel1, m_customGroup1, m_hz1, m_refreshLabel1},
                   {m_resolution2, m_refreshRate2, m_clipPosition2, m_width2, m_height2, m_confirm2, m_index2,
                    m_xLabel2, m_yLabel2, m_customGroup2, m_hz2, m_refreshLabel2},
                   {m_resolution3, m_refreshRate3, m_clipPosition3, m_width3, m_height3, m_confirm3, m_index3,
                    m_xLabel3, m_yLabel3, m_customGroup3, m_hz3, m_refreshLabel3}}};
    // Runs before a handler is bound and before ShowBlock first reads the blocks, so what the
    // model sets up here is what the dialog shows.
    m_model.OnInitDialog();
    for (int b = 0; b < 3; ++b) {
      Controls& c = m_controls[static_cast<size_t>(b)];
      // The filter lets only digits be typed, but a box can still be empty, so the model may
      // receive an empty width or height text.
      for (wxTextCtrl* number : {c.width, c.height}) number->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      c.resolution->Bind(wxEVT_CHOICE, [this, b](wxCommandEvent&) {
        // Refilling the list makes the toolkit report changes of its own
        // (some of them later): only a choice that differs from the
        // model's is the user's.
        const int chosen = m_controls[static_cast<size_t>(b)].resolution->GetSelection();
        // With 2 in the model, a late event from a list that still shows 2 ends here; choosing 3
        // goes on.
        if (m_showing || chosen == wxNOT_FOUND || chosen == m_model.blocks[static_cast<size_t>(b)].resolutionSel)
          return;
        // OnResolutionChange gets only the block number, so the new selection must be in the model
        // before the call.
        Read(b);
        m_model.OnResolutionChange(b);
        ShowBlock(b);
      });
      c.rate->Bind(wxEVT_CHOICE, [this, b](wxCommandEvent&) {
        if (!m_showing) Read(b);
      });
      c.clip->Bind(wxEVT_CHOICE, [this, b](wxCommandEvent&) {
        if (!m_showing) Read(b);
      });
      for (wxTextCtrl* text : {c.width, c.height, c.index})
        text->Bind(wxEVT_TEXT, [this, b](wxCommandEvent&) {
          // Read copies the whole block, so an event from a half-filled block would overwrite
          // model values that are not on the screen yet.
          if (!m_showing && !m_model.initialising) Read(b);
        });
      c.confirm->Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
        Read(b);
        m_model.OnConfirm(b);
        ShowBlock(b);
      });
      ShowBlock(b);
    }
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // Reads every block again, so that a change whose event the guards passed over still
          // reaches the model before OnOK.
          for (int b = 0; b < 3; ++b) Read(b);
          m_model.OnOK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AdditionalOutput", m_resolution1);
    CentreOnParent();
  }

 private:
  struct Controls {
    wxChoice *resolution, *rate, *clip;
    wxTextCtrl *width, *height;
    wxButton* confirm;
    wxTextCtrl* index;
    wxStaticText *xLabel, *yLabel;
    wxPanel* group;
    wxStaticText *hz, *rateLabel;
  };

  // Replaces the strings only if they differ, then sets the selection in either case. An index
  // outside the items clears it: with three items, both -1 and 3 give wxNOT_FOUND.
  static void Fill(wxChoice* choice, const std::vector<CString>& items, int selection) {
    wxArrayString texts;
    for (const CString& item : items) texts.Add(U(item));
    if (choice->GetStrings() != texts) choice->Set(texts);
    choice->SetSelection(selection >= 0 && selection < static_cast<int>(items.size()) ? selection : wxNOT_FOUND);
  }

  // What the controls hold goes to the model.
  void Read(int b) {
    CPrjAdditionalOutputModel::Block& block = m_model.blocks[static_cast<size_t>(b)];
    const Controls& c = m_controls[static_cast<size_t>(b)];
    block.resolutionSel = c.resolution->GetSelection();
    block.rateSel = c.rate->GetSelection();
    block.clipSel = c.clip->GetSelection();
    block.widthText = A(c.width->GetValue());
    block.heightText = A(c.height->GetValue());
    block.indexText = A(c.index->GetValue());
  }

  // The block as the model has it.
  void ShowBlock(int b) {
    m_showing = true;
    const CPrjAdditionalOutputModel::Block& block = m_model.blocks[static_cast<size_t>(b)];
    const Controls& c = m_controls[static_cast<size_t>(b)];
    Fill(c.resolution, block.resolutions, block.resolutionSel);
    Fill(c.rate, block.rates, block.rateSel);
    Fill(c.clip, block.clips, block.clipSel);
    // ChangeValue sends no wxEVT_TEXT, and a box whose text already matches is left alone, so its
    // caret stays in place.
    if (c.width->GetValue() != U(block.widthText)) c.width->ChangeValue(U(block.widthText));
    if (c.height->GetValue() != U(block.heightText)) c.height->ChangeValue(U(block.heightText));
    if (c.index->GetValue() != U(block.indexText)) c.index->ChangeValue(U(block.indexText));
    for (wxWindow* window :
         {static_cast<wxWindow*>(c.rate), static_cast<wxWindow*>(c.hz), static_cast<wxWindow*>(c.rateLabel)})
      window->Show(block.ratesShown);
    for (wxWindow* window :
         {static_cast<wxWindow*>(c.xLabel), static_cast<wxWindow*>(c.yLabel), static_cast<wxWindow*>(c.width),
          static_cast<wxWindow*>(c.height), static_cast<wxWindow*>(c.confirm)})
      window->Show(block.customSizeShown);
    c.confirm->Enable(block.confirmEnabled);
    c.group->Show(block.indexShown);
    m_showing = false;
    Layout();
    // Showing or hiding rows changes the room needed; this fits the dialog again and renews its
    // least size.
    GetSizer()->SetSizeHints(this);
  }

  CPrjAdditionalOutputModel& m_model;
  std::array<Controls, 3> m_controls;
  bool m_showing = false;
};

// The model of the dialog that the test of every dialog opens.
class COwnModelDlg : public CPrjAdditionalOutputDlg {
 public:
  // The base takes its reference before the pointer moves into m_owned, and the model itself does
  // not move. m_owned is destroyed before the base part, so a base destructor may not touch the
  // model.
  explicit COwnModelDlg(wxWindow* parent, std::unique_ptr<CPrjAdditionalOutputModel> model)
      : CPrjAdditionalOutputDlg(parent, *model), m_owned(std::move(model)) {}

 private:
  std::unique_ptr<CPrjAdditionalOutputModel> m_owned;
};

}  // namespace

// Edits reach the model as they are made, so after false the model can still differ from its state
// before the call.
bool RunAdditionalOutputDialog(wxWindow* parent, CPrjAdditionalOutputModel& model) {
  LoadDialogResources();
  CPrjAdditionalOutputDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakeAdditionalOutputDialog(wxWindow* parent) {
  LoadDialogResources();
  return new COwnModelDlg(parent, std::make_unique<CPrjAdditionalOutputModel>());
}

}  // namespace qv::windows
