#pragma once

// The "Page Flip Effect" page over its model: the effect list,
// the duration box and the check box that records the default duration
// without being shown. The page's sheet shows it with "Use Project
// Setting", the project's sheet without.

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "qvwinmodels/pagesheet.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

class CJumpEffectPanel : public CPageJumpEffectBase {
 public:
  explicit CJumpEffectPanel(wxWindow* parent) : CPageJumpEffectBase(parent) {}

 protected:
  // Fills the list from the model and binds the controls to it; once. The
  // model outlives the panel's controls.
  void Attach(CPageJumpEffectModel& model) {
    m_pModel = &model;
    for (const CString& name : model.Names()) m_effectType->Append(U(name));
    m_useDefaultDuration->Hide();
    m_effectType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_pModel->OnEffectChange(A(m_effectType->GetStringSelection()));
      ShowSettings();
    });
    m_duration->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_pModel->OnDurationText(A(m_duration->GetValue())); });
    ShowSettings();
  }

 private:
  void ShowSettings() {
    m_effectType->SetStringSelection(U(m_pModel->Selected()));
    m_duration->ChangeValue(U(m_pModel->DurationText()));
    m_duration->Enable(m_pModel->DurationEnabled());
    m_useDefaultDuration->SetValue(m_pModel->DefaultDuration());
  }

  CPageJumpEffectModel* m_pModel = nullptr;
};

}  // namespace qv::windows
