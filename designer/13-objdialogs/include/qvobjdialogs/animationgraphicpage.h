// The "Graphic" page of animations, battery and RF indicators: instead of
// one picture it chooses the files that the frame-list editor appends to
// or inserts into the object's frames (several files picked in the
// graphic file dialog in the order they were picked, the project's
// pictures confirmed in the resources panel, or the entries of an
// animation-list file), shows them as text under "Image: New Selections",
// and previews a single picture when one is chosen in the resources list.
#pragma once

#include <memory>
#include <vector>

#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphAnimation;

class CAnimationGraphicPage : public CObjectGraphicPage {
 public:
  static constexpr const char* kNewSelectionsName = "m_newSelections";
  static constexpr const char* kNoFrame = "None";

  explicit CAnimationGraphicPage(CObjectPropDialog& dialog);

  void UpdateControls() override;
  void FillPropertyList() override;
  void UpdateImage() override;
  void SetConfirmedFiles(const std::vector<CString>& files) override;
  std::vector<CString> GetFrameList() const override { return m_arrNewSelections; }
  void OnFilesConfirmed() override;
  void OnStretchChanged() override;
  void OnResourceSelected() override;
  void OnFillModeChanged(int mode) override;
  BOOL IsImageShown() const override { return m_bImageShown; }
  void OnBrowse() override;
  void OnClear() override;
  CString BrowseForFile() override;

  CGraphAnimation* GetFramePanel() const;
  // The chosen files as the text box shows them (one name a line).
  const CString& GetSelectionsText() const { return m_strSelectionsText; }

  // ---- Animation-list files (".ao") ----
  static BOOL IsAnimationListFile(const CString& path);
  // Reads the list's entries into the chosen files (a missing entry is
  // "None") and answers the first entry found; empty (and nothing
  // changed) for a missing file, one without "Max", or a page off a
  // project. `builtInFolder` is the panels' built-in images folder.
  CString LoadAnimationList(const CString& path, const CString& builtInFolder);
  static CString GetFileTitle(const CString& path);

 private:
  std::vector<CString> m_arrNewSelections;
  BOOL m_bImageShown = FALSE;
  CString m_strSelectionsText;
};

// The dialog's transfers: the object's frames into the frame-list editor
// and the drawing and dithering choices into their panels; back, the
// editor's frames become the object's (on OK their files not yet in the
// project become its pictures).
void LoadAnimationPage(CAnimationGraphicPage& page, CDrawObj& object);
void StoreAnimationPage(const CAnimationGraphicPage& page, CDrawObj& object, BOOL closing);

}  // namespace qv::objdialogs
