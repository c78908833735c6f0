// The resource tree's property dialogs, "Image Property" and "Font
// Property": read-only views of what the tree's model gathered.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

#include "qvwinmodels/restree.h"

namespace qv::windows {

// Opens the dialogs modally over the parent.
class CResTreeDialogs : public IResTreeDialogs {
 public:
  // What the program does for the tree: a picture replaced through its
  // file dialog, files imported into a project.
  struct Program {
    std::function<bool(CResourceItem&)> replaceImage;
    std::function<void(CPrjDoc&, const std::vector<CString>&)> importImages;
    std::function<void(CPrjDoc&, const std::vector<CString>&)> importSounds;
  };
  explicit CResTreeDialogs(wxWindow* parent, Program program = {}) : m_parent(parent), m_program(std::move(program)) {}
  void ShowImageProperties(const CResImageProperties& properties) override;
  void ShowFontProperties(const CResFontProperties& properties) override;
  bool RunImageExport(CResourceExportModel& model) override;
  bool RunSoundExport(CSoundExportModel& model) override;
  void OpenFile(const CString& path) override;
  bool ReplaceImage(CResourceItem& image) override;
  std::optional<LOGFONTA> ChooseFont(CPrjDoc& document, const LOGFONTA& font) override;
  void ImportImageFiles(CPrjDoc& document, const std::vector<CString>& paths) override;
  void ImportSoundFiles(CPrjDoc& document, const std::vector<CString>& paths) override;

 private:
  wxWindow* m_parent;
  Program m_program;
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
