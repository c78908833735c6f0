// "Image Lists": a hard key's image list chosen, its pictures looked at
// and changed in the frame strip, and a changed strip saved as a new list
// under the name "Save As" asks for.
#pragma once

#include <functional>
#include <vector>

#include <wx/dialog.h>

#include "qvcore/cstring.h"

class CPrjDoc;
class CAnimatedObject;
class CQuorvelShell;

namespace qv::windows {

// What the caller gives and gets back.
struct ImageListRequest {
  CPrjDoc* document = nullptr;
  CAnimatedObject* object = nullptr;  // may be null
  int keyHeight = 0, keyWidth = 0;
  CString listName = "<None>";  // the key's list file name
  CString imagesFolder;         // the built-in image library
};
// True after OK, with the chosen list's file name and full path.
bool RunImageListDialog(wxWindow* parent, CQuorvelShell& shell, const ImageListRequest& request, CString& listName,
                        CString& listPath);
// The dialogs over a model of their own, for the test that opens every
// dialog.
std::vector<wxDialog*> MakeImageListDialogs(wxWindow* parent);

}  // namespace qv::windows
