// The next free join of a rich project: every join row of the project's,
// its pages' and its controls' trees, and the joins written into the
// controls' label markup, taken as used.
#include <algorithm>
#include <cstdlib>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace {

constexpr int kAnalogJoinRow = 7, kSerialJoinRow = 9, kLabelRow = 45;

}  // namespace

int CPrjDoc::GetJoinFromMarkup(const CString& marker, const CString& text) {
  for (int at = text.Find(marker); at >= 0; at = text.Find(marker, at + 1)) {
    const int start = at + 6;
    const int end = text.Find('?', start);
    if (end < 0) continue;
    if (const int join = std::atoi(text.Mid(start, end - start).GetString())) return join;
  }
  return 0;
}

int CPrjDoc::CollectMarkupJoins(CPropertyList& list, const CProperty* root, const CString& marker) {
  if (!root) return 0;
  CPropertyList labels;
  root->CollectPropertiesById(kLabelRow, labels, 1, 0);
  int added = 0;
  for (CProperty* label : labels) {
    if (label->GetValue().IsEmpty()) break;
    if (!GetJoinFromMarkup(marker, label->GetValue())) continue;
    list.push_back(label);
    ++added;
  }
  return added;
}

int CPrjDoc::CollectJoinProperties(int kind, CPropertyList& list, const CString& marker) {
  if (!IsKelvoGraphicsProject()) return 0;
  if (const CProperty* project = GetProjectSWF().PropertyRoot) project->CollectPropertiesById(kind, list, 1, 0);
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(m_items.GetNext(pos));
    if (!page || !page->IsFlashPage() || page->IsPageGroup()) continue;
    CFlashContainer& container = page->GetFlashContainer();
    if (const CProperty* tree = container.GetPagePropertyTree()) tree->CollectPropertiesById(kind, list, 1, 0);
    for (const auto& control : container.Children()) {
      if (!control || control->Removed || !control->PropertyRoot) continue;
      control->PropertyRoot->CollectPropertiesById(kind, list, 1, 0);
      CollectMarkupJoins(list, control->PropertyRoot, marker);
    }
  }
  return static_cast<int>(list.size());
}

int CPrjDoc::AssignFreePropertyJoin(const CProperty& property) {
  // The project's panel answers for the ranges.
  const qvpanelcaps::PanelRef& panel = GetPanel();
  const int kind = property.GetKind();
  int maximum = 0;
  CString marker;
  if (kind == kAnalogJoinRow) {
    maximum = panel.GetMaxAnalogJoin();
    marker = "<nwxa>";
  } else if (kind == kSerialJoinRow || property.GetKey().Find("Text") >= 0) {
    maximum = panel.GetMaxSerialJoin();
    marker = "<nwxs>";
  } else {
    maximum = panel.GetMaxDigitalJoin();
    marker = "<nwxd>";
  }
  CPropertyList used;
  if (CollectJoinProperties(kind, used, marker) == 0) return 1;
  std::vector<bool> taken(static_cast<size_t>(std::max(maximum, 0)) + 1, false);
  for (const CProperty* each : used) {
    const int join = each->GetKind() == kLabelRow ? GetJoinFromMarkup(marker, each->GetValue())
                                                  : std::atoi(each->GetValue().GetString());
    if (join >= 1 && join <= maximum) taken[static_cast<size_t>(join)] = true;
  }
  for (int n = 1; n <= maximum; ++n)
    if (!taken[static_cast<size_t>(n)]) return n;
  return maximum + 1;
}
