#pragma once

// A choice box (or a read-only combo box) filled with a model's entries,
// for the windows' own sources.

#include <wx/choice.h>
#include <wx/ctrlsub.h>

#include <vector>

#include "wxtext.h"

namespace qv::windows {

// The entries, replaced only when they differ (so that an open list stays
// as it is), and the selection (none when out of range).
inline void FillChoice(wxItemContainer* choice, const std::vector<CString>& entries, int selection) {
  bool same = choice->GetCount() == entries.size();
  for (size_t i = 0; same && i < entries.size(); ++i)
    same = choice->GetString(static_cast<unsigned>(i)) == U(entries[i]);
  if (!same) {
    choice->Clear();
    for (const CString& entry : entries) choice->Append(U(entry));
  }
  choice->SetSelection(selection >= 0 && selection < static_cast<int>(entries.size()) ? selection : wxNOT_FOUND);
}

}  // namespace qv::windows
