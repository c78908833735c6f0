// The resource tree's property dialogs, "Image Property" and "Font
// Property": read-only views of what the tree's model gathered.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "qvwinmodels/restree.h"

namespace qv::windows {

// Opens the dialogs modally over the parent.
class CResTreeDialogs : public IResTreeDialogs {
 public:
  explicit CResTreeDialogs(wxWindow* parent) : m_parent(parent) {}
  void ShowImageProperties(const CResImageProperties& properties) override;
  void ShowFontProperties(const CResFontProperties& properties) override;

 private:
  wxWindow* m_parent;
};

// Both dialogs with sample contents (for the test that opens every dialog).
std::vector<wxDialog*> MakeResourceTreeDialogs(wxWindow* parent);

}  // namespace qv::windows
