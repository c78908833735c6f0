// Data sources of a control and unique object names.
#include <tinyxml.h>

#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

// Tries the name itself first, then replaces what follows its last underscore with numbers from 2
// up. If "Button" is taken it tries "Button_2"; if "Button_2" is taken the base is again "Button",
// so "Button_3" follows instead of "Button_2_2". The loop has no upper limit, so the test must
// turn false for some number.
CString MakeUniqueName(const CString& name, const std::function<bool(const CString&)>& taken) {
  if (!taken(name)) return name;
  const int bar = name.ReverseFind('_');
  const CString base = bar >= 0 ? name.Left(bar) : name;
  for (int n = 2;; ++n) {
    CString candidate;
    candidate.Format("%s_%d", base.GetString(), n);
    if (!taken(candidate)) return candidate;
  }
}

int CFlashObj::ApplyDataSourceSelection(CProperty* selection) {
  if (!selection) return 0;
  // The entry selected earlier. On the first call there is no saved value, so the current one is
  // saved and used; later calls leave the saved value alone.
  CString previous = selection->GetSavedValue();
  if (previous.IsEmpty()) {
    previous = selection->GetValue();
    selection->SetSavedValue(previous);
  }
  CProperty* root = selection->GetRoot() ? selection->GetRoot() : selection;
  // The instance number is looked up in the whole tree, the other two rows only below the
  // selection. Rows that are absent are passed over.
  auto write = [&](const CString& instance, const CString& snippet, const CString& controlId) {
    if (CProperty* p = root->FindPropertyByName("DataSourceInstance", 1)) p->SetValue(instance);
    if (CProperty* p = selection->FindPropertyByName("ExportSnipit", 1)) p->SetValue(snippet);
    if (CProperty* p = selection->FindPropertyByName("DSPControlId", 1)) p->SetValue(controlId);
  };
  std::vector<DSPParam>* sources = m_pDocument ? m_pDocument->DataSources() : nullptr;
  if (!sources || sources->empty()) {
    write("0", "", "");
    return 1;
  }
  const CString value = selection->GetValue();
  bool matched = false;
  // There is no early exit, so of several sources with the same entry the last one is what stays
  // written.
  for (DSPParam& source : *sources) {
    if (value == "(None)") {
      if (source.Entry() == previous) {
        write("0", "", "");
        matched = true;
      }
    } else if (source.Entry() == value) {
      // The source is held by reference, so the replacement stays in the document's list and a
      // later pass finds nothing left to replace.
      source.exportSnippet.Replace("!#", "&#");
      CString number;
      number.Format("%d", source.number);
      write(number, source.exportSnippet, source.controlId);
      matched = true;
    }
  }
  if (!matched) write("0", "", "");
  return 1;
}

// Copies a changed ControlJoin row into the source whose number equals the parent's item number.
// Other rows under a numbered parent also return 1, but change nothing.
int CFlashObj::UpdateDataSourceControlJoin(CProperty* property) {
  if (!property) return 0;
  const CProperty* item = property->GetParent();
  if (!item || item->Schema().itemNumber < 0) return 0;
  if (property->GetDisplayName() == "ControlJoin" && m_pDocument)
    if (std::vector<DSPParam>* sources = m_pDocument->DataSources())
      for (DSPParam& source : *sources)
        if (source.number == item->Schema().itemNumber) source.controlJoin = property->GetValue();
  return 1;
}

// Kind -1 copies "DataSources" and kind 1 "DSPFiles"; any other kind counts as done with nothing
// copied. Both trees must have the list, otherwise the target is untouched and the result is 0.
int CFlashObj::CopyDataSourceLists(CProperty* target, const CProperty* source, int kind) {
  if (!target || !source) return 0;
  const char* name = kind == -1 ? "DataSources" : kind == 1 ? "DSPFiles" : nullptr;
  if (!name) return 1;
  CProperty* to = target->FindPropertyByName(name, 1);
  const CProperty* from = source->FindPropertyByName(name, 1);
  if (!to || !from) return 0;
  // The old items go first, so the target ends up with the source's items instead of both sets.
  to->DeleteChildren();
  to->DuplicateChildrenOf(from, 0);
  return 1;
}

int CFlashObj::MakeObjectNameUnique(CProperty* name, CPrjItem* page, mySWF& record) {
  if ((m_pHost && m_pHost->IsCompiling()) || !m_pDocument || !name || !name->GetRoot()) return 0;
  if (m_pDocument->PageKeepsNames(m_pCurrentPageItem)) return 0;
  // A tree with a ControlJoin row keeps its name as it is.
  if (name->GetRoot()->FindPropertyByName("ControlJoin", 1)) return 0;
  name->SetValue(
      MakeUniqueName(name->GetValue(), [&](const CString& n) { return m_pDocument->IsObjectNameTaken(n, &record); }));
  // Runs after SetValue, so the record is registered when its tree already holds the unique name.
  m_pDocument->RegisterObjectNames(record, page);
  return 1;
}
