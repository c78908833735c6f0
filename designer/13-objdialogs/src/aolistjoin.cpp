/*
 * Connects a graphic page's analog join to a join picker working over a combo box. OnInitDialog
 * builds the picker, and until it has run the other handlers do nothing. Each edit or drop-down
 * copies the picker's result into m_nJoin before the dialog applies its changes.
 */
#include "qvobjdialogs/aolistjoin.h"

#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/legend.h"

namespace qv::objdialogs {

CAOListAnalogJoin::CAOListAnalogJoin(CObjectGraphicPage& page) : m_page(page) {}

CAOListAnalogJoin::~CAOListAnalogJoin() = default;

void CAOListAnalogJoin::OnInitDialog(IJoinPickerOwner* owner, IJoinComboBox* box) {
  m_placeholder = std::make_unique<CLegend>();
  m_picker = std::make_unique<CJoinPicker>();
  m_picker->Init(owner, m_placeholder.get(), box, CJoinPicker::kAnalog, m_nJoin, 0);
  CDrawObj* object = m_page.GetObject();
  // Without an object, or with a document of another type, the picker gets a null document.
  m_picker->SetDocument(object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr);
}

void CAOListAnalogJoin::Refresh() {
  if (m_picker) m_picker->SetJoin(m_nJoin);
}

void CAOListAnalogJoin::OnEditChange() {
  if (!m_picker) return;
  m_nJoin = m_picker->OnEditChange();
  m_page.GetDialog().ApplyChanges(0);
}

void CAOListAnalogJoin::OnDropDown() {
  if (!m_picker) return;
  m_nJoin = m_picker->PickFromJoinMap();
  m_page.GetDialog().ApplyChanges(0);
}

}  // namespace qv::objdialogs
