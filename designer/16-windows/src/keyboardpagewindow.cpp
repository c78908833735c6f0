/*
 * Shows the keyboard settings, a check box and a serial join, as a panel that can stand in a sheet
 * or in a dialog of its own. Control events go to the page model, which decides what is enabled,
 * and the panel copies that answer to the controls. The values live in the model: they are put in
 * at construction and fetched with ReadKeyboardPage, which must happen while the panel still
 * exists.
 */
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "qvcore/codec.h"
#include "qvwindows/windowdialogs.h"
#include "qvuiwx/wxhost.h"
#include "qvwinmodels/keyboardpage.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "joincombo.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

class CKeyboard : public CKeyboardBase {
  friend void qv::windows::ReadKeyboardPage(wxPanel* page, BOOL& include, int& serialJoin);

 public:
  CKeyboard(wxWindow* parent, CPrjDoc* document, BOOL include, int serialJoin)
      : CKeyboardBase(parent), m_model(document), m_combo(m_serialJoin, CKeyboardPageModel::kSerialJoinCombo) {
    // Both values have to be in the model before OnInitDialog, which sets up the page and its join
    // combo box from them.
    m_model.m_bIncludeKeyboard = include;
    m_model.m_nSerialJoin = serialJoin;
    m_model.OnInitDialog(&m_combo, nullptr);
    m_includeKeyboard->SetValue(include != FALSE);
    m_includeKeyboard->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.OnIncludeClicked();
      UpdateControls();
    });
    m_serialJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnEditChange(); });
    // A press into the combo box picks from the join map (button 1).
    m_serialJoin->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      // When the model has handled the press, the event is not skipped, so the combo box does not
      // also act on it. Otherwise its normal handling goes on.
      if (!m_model.PreTranslateMessage(true, 1)) event.Skip();
    });
    SetName(CKeyboardPageModel::kCaption);
    UpdateControls();
  }

 private:
  void UpdateControls() {
    const CKeyboardPageModel::Controls controls = m_model.UpdateControls();
    m_includeKeyboard->Enable(controls.includeCheck);
    m_serialJoinLabel->Enable(controls.serialJoinLabel);
    m_serialJoin->Enable(controls.serialJoinCombo);
  }

  CKeyboardPageModel m_model;
  CJoinComboAdapter m_combo;
};

}  // namespace

wxPanel* MakeKeyboardPage(wxWindow* parent, CPrjDoc* document, BOOL include, int serialJoin) {
  LoadDialogResources();
  return new CKeyboard(parent, document, include, serialJoin);
}

void ReadKeyboardPage(wxPanel* page, BOOL& include, int& serialJoin) {
  auto* keyboard = dynamic_cast<CKeyboard*>(page);
  // For null or another kind of panel both outputs keep the caller's values.
  if (!keyboard) return;
  include = keyboard->m_model.m_bIncludeKeyboard;
  serialJoin = keyboard->m_model.m_nSerialJoin;
}

wxDialog* MakeKeyboardPageHost(wxWindow* parent, CPrjDoc* document, BOOL include, int serialJoin) {
  LoadDialogResources();
  auto* host = new qvui::CWxDialogBase();
  host->Create(parent, wxID_ANY, CKeyboardPageModel::kCaption);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The page is a child of the host and is destroyed with it, so its values must be read before
  // the host goes.
  wxPanel* page = MakeKeyboardPage(host, document, include, serialJoin);
  sizer->Add(page, 1, wxEXPAND);
  sizer->Add(host->CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  host->SetSizerAndFit(sizer);
  host->InitDialogBase("KeyboardPage", page);
  return host;
}

}  // namespace qv::windows
