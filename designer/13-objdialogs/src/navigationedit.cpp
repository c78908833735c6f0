#include "qvobjdialogs/navigationedit.h"

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/subobject.h"

namespace qv::objdialogs {

void CDlgNavigationEdit::OnEditProperties() {
  auto* reference = dynamic_cast<CSubObject*>(GetObject());
  if (!reference) return;
  for (;;) {
    qv::objects::SubpageNavigationValues values;
    values.supportsNavigation = m_supports ? TRUE : FALSE;
    values.name = m_name;
    values.targets = m_exits;
    if (qv::objects::RunSubpageNavigationDialog(values, *reference, nullptr) != IDOK) return;
    const CString& name = values.name;
    if (name != m_name && name.CompareNoCase(m_name) != 0 && m_page && m_page->IsObjectNameUsed(name, reference)) {
      AppMessageBox(kNameUsedText, MB_OK);
      continue;
    }
    // "<reference>:<object>" names the objects inside a subpage, so a
    // reference's own name cannot hold a colon.
    if (name.Find(':') >= 0) {
      AppMessageBox(kColonText, MB_OK);
      continue;
    }
    // Emptying the name: the reference asks when other objects navigate
    // to the old one; a refusal opens the dialog again, an agreement takes
    // the dialog's values as the reference's own navigation command does.
    if (name.IsEmpty() && !reference->ChangeNavigationName(0, m_name, nullptr)) continue;
    m_supports = values.supportsNavigation ? 1 : 0;
    m_name = name;
    m_exits = values.targets;
    ApplyChanges(0);
    return;
  }
}

}  // namespace qv::objdialogs
