// The property grid's own drop list for a rich control's style and state
// rows: two columns (name and id), the entry under the pointer written into
// the row's value at once, the value from before put back when the list
// closes, the entry committed only by a click or Enter.
#include <wx/combo.h>

#include <optional>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvpropgrid/gridlist.h"
#include "qvpropgrid/previewlists.h"
#include "qvproperties/property.h"
#include "qvwindows/gridedit.h"
#include "qvwindows/propertybar.h"
#include "wxtext.h"

namespace qv::windows {

void CObjPropGrid::OnListDropDown(wxCommandEvent& event) {
  auto* list = dynamic_cast<wxComboCtrl*>(GetEditorControl());
  const int index = RowOf(GetSelection());
  const qv::propgrid::GridRow* row = m_rows.GetRow(index);
  if (!list || event.GetEventObject() != list || !row || row->control != qv::propgrid::kControlListControl) {
    event.Skip();
    return;
  }
  CallAfter([this, list, index, generation = m_generation] {
    if (generation != m_generation || GetEditorControl() != list) return;
    list->Dismiss();
    ShowListControl(index);
  });
}

bool CObjPropGrid::ShowListControl(int index) {
  const qv::propgrid::GridRow* row = m_rows.GetRow(index);
  CProperty* property = row ? row->property : nullptr;
  CPrjItem* page = property ? property->GetPageItem() : nullptr;
  auto* record = property ? dynamic_cast<mySWF*>(property->GetLinkedChild()) : nullptr;
  if (!page && record) page = record->PageItem;
  if (!row || row->control != qv::propgrid::kControlListControl || !page || !page->IsFlashPage()) return false;
  const std::vector<CString>& entries = row->offered.empty() ? row->choices : row->offered;
  // An empty list opens nothing.
  if (entries.empty()) return true;
  qv::propgrid::CGridListModel model(entries, property->GetValue());
  const wxRect cell = ValueCellOnScreen(index);
  if (cell.IsEmpty()) return true;
  const wxPoint cellTop = ScreenToClient(cell.GetTopLeft());
  const qv::propgrid::CGridListModel::Place place = qv::propgrid::CGridListModel::PlaceUnder(
      cellTop.y, cellTop.y + cell.height, GetClientSize().y, static_cast<int>(entries.size()));
  const wxPoint top = ClientToScreen(wxPoint(cellTop.x, place.top));
  const wxRect list(top, wxSize(cell.width, place.bottom - place.top));
  const unsigned opened = m_generation;
  const CString rowName = property->GetDisplayName();
  int last = -1;
  const bool above = place.bottom == cellTop.y;
  CPrjDoc* document = page->GetDocument();
  RunGridList(wxGetTopLevelParent(this), list, above, U(rowName), model, [&](int shown) {
    // The row takes the entry under the pointer, its page's log says
    // which, and the controls selected on the page show it for a moment.
    const auto& entry = model.Entries()[static_cast<size_t>(shown)];
    property->SetValue(entry.text);
    CString line;
    line.Format("%s-%s,iSel=%d,m_pos=%d,Changed=%d", entry.id.GetString(), entry.name.GetString(), shown, last, 1);
    page->GetFlashContainer().LogMessage(line);
    // The list offers the preview; an entry the page could not show keeps
    // the last one shown as the list's position.
    bool previewed = true;
    if (document && document->IsKelvoGraphicsProject()) {
      CFlashObj& flash = document->GetKelvo().Manager();
      flash.m_pCurrentPageItem = page;
      page->GetFlashContainer().m_bPreviewPending = 1;
      previewed = flash.PreviewOnSelection(property, entry.text) != 0;
      if (previewed) document->GetKelvo().RedrawViews(page);
    }
    if (previewed) last = shown;
  });
  // The control takes its value from before the list back, committed or not.
  property->SetValue(model.ValueAtOpening());
  SetFocus();
  // The rows may have gone while the list was open (the project closed).
  if (m_checkBinding) m_checkBinding();
  if (opened != m_generation) return true;
  const std::optional<CString> chosen = model.Result();
  if (!chosen) return true;
  CommitPicked(opened, [&](qv::propgrid::CPropertyGridRows::RowPlace* at) {
    return qv::propgrid::CommitChoiceEntry(m_rows, index, *chosen, m_choosers, at);
  });
  return true;
}

void CObjPropGrid::PreviewStateOfRow(CProperty& property) {
  CProperty* root = property.GetRoot();
  const auto* record = dynamic_cast<const mySWF*>(property.GetLinkedChild());
  if (!record && root) record = dynamic_cast<const mySWF*>(root->GetLinkedChild());
  CPrjItem* page = record && record->PageItem ? record->PageItem : property.GetPageItem();
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!record || record->SwfId < 1 || !page || !page->IsFlashPage() || !document || !document->IsKelvoGraphicsProject())
    return;
  CFlashObj& flash = document->GetKelvo().Manager();
  flash.m_pCurrentPageItem = page;
  flash.ApplyPreviewState(&property);
  // The page shows what its container now holds.
  document->GetKelvo().RedrawViews(page);
}

}  // namespace qv::windows
