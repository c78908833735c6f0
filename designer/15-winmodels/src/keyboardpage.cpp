/*
 * Models a page that chooses whether a keyboard is included and which serial join it uses.
 * OnInitDialog must run first: until it creates the picker, edits and keys are ignored. Afterwards
 * the picker's answers land in m_nSerialJoin, which UpdateControls checks against the document's
 * protection.
 */
#include "qvwinmodels/keyboardpage.h"

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvobjects/legend.h"

namespace qv::windows {

using qv::objdialogs::CJoinPicker;

CKeyboardPageModel::CKeyboardPageModel(CPrjDoc* document) : m_pDocument(document) {}

// The picker goes before the legend it edits.
CKeyboardPageModel::~CKeyboardPageModel() { m_pPicker.reset(); }

void CKeyboardPageModel::OnInitDialog(qv::objdialogs::IJoinComboBox* combo, qv::objdialogs::IJoinPickerOwner* owner) {
  // On a repeated call the old picker must go before the legend it was given is replaced.
  m_pPicker.reset();
  m_pLegend = std::make_unique<CLegend>();
  m_pPicker = std::make_unique<CJoinPicker>();
  m_pPicker->Init(owner, m_pLegend.get(), combo, CJoinPicker::kSerial, m_nSerialJoin, 0);
  m_pPicker->SetDocument(m_pDocument);
}

CKeyboardPageModel::Controls CKeyboardPageModel::UpdateControls() const {
  Controls controls;
  controls.serialJoinLabel = controls.serialJoinCombo = m_bIncludeKeyboard != FALSE;
  // A protected join turns off all three controls, whatever the include flag says.
  if (m_pDocument && m_pDocument->GetPrjProtect()->IsProtectedSerialJoin(m_nSerialJoin))
    controls.includeCheck = controls.serialJoinLabel = controls.serialJoinCombo = false;
  return controls;
}

void CKeyboardPageModel::OnEditChange() {
  if (m_pPicker) m_nSerialJoin = m_pPicker->OnEditChange();
}

BOOL CKeyboardPageModel::PreTranslateMessage(bool toCombo, WPARAM wParam) {
  if (!toCombo || !m_pPicker || (wParam != 7 && wParam != 335 && wParam != 1)) return FALSE;
  m_nSerialJoin = m_pPicker->PickFromJoinMap();
  return TRUE;
}

}  // namespace qv::windows
