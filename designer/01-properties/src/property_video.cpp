// The video-source rows: the panel's video input sources as choices, and
// the row's source re-selected for another panel type.
#include <algorithm>
#include <iterator>

#include "qvpanelcaps/panelref.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

// Walks the panel's sources with a first/next pair that shares one buffer and appends each as
// "id-name". Entries already in the list stay and count towards the 10000 limit. A non-zero
// selectFirst also makes the first entry the row's value.
void CProperty::BuildVideoSourceList(const qvpanelcaps::PanelRef& panel, std::vector<CString>& list, int selectFirst) {
  char buffer[255] = {};
  bool first = true;
  for (BOOL more = panel.GetFirstVideoInputSource(buffer, sizeof buffer); more && list.size() < 10000;
       more = panel.GetNextVideoInputSource(buffer, sizeof buffer)) {
    CString entry;
    entry.Format("%d-%s", panel.GetVideoInputSourceID(buffer), buffer);
    list.push_back(entry);
    if (first && selectFirst) SetValue(entry);
    first = false;
    // Clears the whole buffer so that no tail of a longer name is left behind a shorter one.
    std::fill(std::begin(buffer), std::end(buffer), 0);
  }
}

void CProperty::SelectVideoSource(const qvpanelcaps::PanelRef& panel) {
  CPropertyList found;
  if (CollectPropertiesByLabel("SourceID", found, 0) == 0) return;
  CProperty* row = found.front();
  std::vector<CString> list;
  row->BuildVideoSourceList(panel, list, 0);
  // The value is "id-name"; the id is the one the panel gives the name.
  const CString value = row->GetValue();
  // Splits at the first dash, so "3-HDMI-1" gives the name "HDMI-1"; without a dash the name is
  // empty.
  const int dash = value.Find('-');
  CString name = dash >= 0 ? value.Mid(dash + 1) : CString();
  int id = panel.GetVideoInputSourceID(name.GetString());
  if (id == -1) {
    char fallback[100] = {};
    panel.GetDefaultVideoInputSource(fallback, sizeof fallback);
    name = fallback;
    id = name.IsEmpty() ? -1 : panel.GetVideoInputSourceID(name.GetString());
  }
  if (id == -1) return;
  CString selected;
  selected.Format("%d-%s", id, name.GetString());
  row->SetValue(selected);
  // The index is the entry's place in the rebuilt list; if the text is not there, the old index
  // stays.
  const auto at = std::find(list.begin(), list.end(), selected);
  if (at != list.end()) row->SetSelectedIndex(static_cast<int>(at - list.begin()));
}
