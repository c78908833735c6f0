#include "hardkeyspanel.h"

#include "wxtext.h"

namespace qv::windows {

void CHardKeysPanel::Fill() {
  for (const CString& name : m_model.keyNames) m_button->Append(U(name));
  for (const CString& flip : m_model.pageFlips) m_pageFlip->Append(U(flip));
  m_button->SetSelection(m_model.keys.empty() ? wxNOT_FOUND : 0);
  m_join->Show(m_model.hasJoins);
  m_joinLabel->Show(m_model.hasJoins);
  m_autoJoin->Show(m_model.hasJoins);
  const bool page = !m_model.ProjectLevel();
  m_allKeys->Show(page);
  m_thisKey->Show(page);
  m_allKeys->SetValue(m_model.allKeys);
  ShowKey();
  m_button->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_model.OnKeySelected(m_button->GetSelection());
    ShowKey();
  });
  m_pageFlip->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_model.OnPageFlipSelected(A(m_pageFlip->GetStringSelection()));
  });
  m_join->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnJoinText(A(m_join->GetValue())); });
  m_autoJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnAutoJoin();
    ShowKey();
  });
  m_templateData->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnTemplateText(A(m_templateData->GetValue())); });
  m_allKeys->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_model.OnAllKeys(m_allKeys->GetValue());
    ShowKey();
  });
  m_thisKey->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_model.OnThisKey(m_thisKey->GetValue());
    ShowKey();
  });
  Layout();
}

void CHardKeysPanel::ShowKey() {
  if (m_model.current < static_cast<int>(m_model.keys.size())) {
    const CHardKeysPageModel::Key& key = m_model.keys[static_cast<size_t>(m_model.current)];
    m_join->ChangeValue(U(m_model.JoinShown(m_model.current)));
    if (!m_pageFlip->SetStringSelection(U(key.pageFlip))) m_pageFlip->SetStringSelection("(None)");
    m_templateData->ChangeValue(U(key.templateData));
    m_thisKey->SetValue(key.useProject != 0);
  }
  Enable();
}

void CHardKeysPanel::Enable() {
  const bool keyControls = m_model.KeyControlsEnabled();
  for (wxWindow* control : std::initializer_list<wxWindow*>{m_pageFlip, m_join, m_autoJoin, m_templateData})
    control->Enable(keyControls);
  m_thisKey->Enable(m_model.ThisKeyEnabled());
}

}  // namespace qv::windows
