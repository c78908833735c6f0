// The video-source rows: the panel's video input sources as choices, and
// the row's source re-selected for another panel type.
#include <algorithm>
#include <iterator>

#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

void CProperty::BuildVideoSourceList(std::vector<CString>& list, int selectFirst) {
  char buffer[255] = {};
  bool first = true;
  for (BOOL more = pnlGetFirstVideoInputSource(buffer, sizeof buffer); more && list.size() < 10000;
       more = pnlGetNextVideoInputSource(buffer, sizeof buffer)) {
    CString entry;
    entry.Format("%d-%s", pnlGetVideoInputSourceID(buffer), buffer);
    list.push_back(entry);
    if (first && selectFirst) SetValue(entry);
    first = false;
    std::fill(std::begin(buffer), std::end(buffer), 0);
  }
}

void CProperty::SelectVideoSource(const CString& panelType) {
  CPropertyList found;
  if (CollectPropertiesByLabel("SourceID", found, 0) == 0) return;
  CProperty* row = found.front();
  char saved[100] = {};
  pnlGetCurrentPanelType(saved, sizeof saved);
  if (!panelType.IsEmpty()) pnlSetCurrentPanelType(panelType.GetString());
  std::vector<CString> list;
  row->BuildVideoSourceList(list, 0);
  // The value is "id-name"; the id is the one the panel gives the name.
  const CString value = row->GetValue();
  const int dash = value.Find('-');
  CString name = dash >= 0 ? value.Mid(dash + 1) : CString();
  int id = pnlGetVideoInputSourceID(name.GetString());
  if (id == -1) {
    char fallback[100] = {};
    pnlGetDefaultVideoInputSource(fallback, sizeof fallback);
    name = fallback;
    id = name.IsEmpty() ? -1 : pnlGetVideoInputSourceID(name.GetString());
  }
  // Restored only after the ids are asked: they are the given panel's.
  if (saved[0]) pnlSetCurrentPanelType(saved);
  if (id == -1) return;
  CString selected;
  selected.Format("%d-%s", id, name.GetString());
  row->SetValue(selected);
  const auto at = std::find(list.begin(), list.end(), selected);
  if (at != list.end()) row->SetSelectedIndex(static_cast<int>(at - list.begin()));
}
