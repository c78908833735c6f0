// The resource tree's property dialogs, "Image Property" and "Font
// Property": read-only views of what the tree's model gathered.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "qvwinmodels/restree.h"

namespace qv::windows {

// Opens the dialogs modally over the parent.
class CResTreeDialogs : public IResTreeDialogs {
 public:
  explicit CResTreeDialogs(wxWindow* parent) : m_parent(parent) {}
  void ShowImageProperties(const CResImageProperties& properties) override;
  void ShowFontProperties(const CResFontProperties& properties) override;
  bool RunImageExport(CResourceExportModel& model) override;
  bool RunSoundExport(CSoundExportModel& model) override;
  void OpenFile(const CString& path) override;

 private:
  wxWindow* m_parent;
};

// The small popup beside the workspace bar that shows the picture or the
// font sample under the pointer; it hides itself five seconds after it
// was last placed.
class CResTreePreview {
 public:
  explicit CResTreePreview(wxWindow* tree);
  ~CResTreePreview();
  CResTreePreview(const CResTreePreview&) = delete;
  CResTreePreview& operator=(const CResTreePreview&) = delete;
  // Shows the picture (or the font sample) below the label's bottom, on
  // the side of the tree away from the frame's edge the bar docks at.
  void ShowImage(const CImageResource* image, const wxRect& labelOnScreen);
  void ShowFont(const CResFontProperties& sample, const wxRect& labelOnScreen);
  void Hide();
  bool IsShown() const;
  wxWindow* GetWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Both dialogs with sample contents (for the test that opens every dialog).
std::vector<wxDialog*> MakeResourceTreeDialogs(wxWindow* parent);

// "Export Resource" for a picture and for a sound: wxID_OK with the
// model's path, format and open flag, else wxID_CANCEL.
int RunImageExportDialog(wxWindow* parent, CResourceExportModel& model);
int RunSoundExportDialog(wxWindow* parent, CSoundExportModel& model);
// Both with sample contents (for the test that opens every dialog).
std::vector<wxDialog*> MakeResourceExportDialogs(wxWindow* parent);

}  // namespace qv::windows
