// A drop list that shows what its entries are while it is open: the
// picture of the image entry under the pointer in a popup beside the list,
// and the whole text of an entry too long for the list over the entry.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

#include "qvcore/cstring.h"

class wxOwnerDrawnComboBox;
class wxWindow;

namespace qv::windows {

// The picture popup the list shows its previews in (the property grid's).
struct ChoicePreviewHost {
  // Loads the picture of the name; false when there is none to show.
  std::function<bool(const CString&)> loadImage;
  // Shows the popup with its top left there (screen), hides it, asks it.
  std::function<void(const wxPoint&)> showImageAt;
  std::function<void()> hideImage;
  std::function<bool()> isImageShown;
};

// From the next time the list drops, the entry under the pointer (or the
// one the arrow keys select) is previewed; the previews go when it closes.
// A list is attached once; what is attached goes with the list.
void AttachChoiceListPreview(wxOwnerDrawnComboBox& list, ChoicePreviewHost host);

// The tip of the open list's entry, for tests: null when none is shown.
wxWindow* ShownChoiceListTip(wxOwnerDrawnComboBox& list);

}  // namespace qv::windows
