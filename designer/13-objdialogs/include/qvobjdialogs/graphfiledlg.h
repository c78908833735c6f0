// The program's one file chooser for pictures and picture lists, without
// its window. Besides choosing a file it hands the file under the cursor to
// the page that opened it while the user clicks through the folder (live
// update), so the page previews the picture before the user confirms, and
// for a multiple selection it keeps the order in which the user picked the
// files.
//
// The window (a file control with the preview beside it) tells the model
// of every selection, folder and type change; the model decides whether
// the calling page is told. A path that does not exist, or that names a
// folder, is never handed to a page. After the folder or the file type
// changed, the next selection change is the control's own reaction to it
// and does nothing.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

namespace qv::objdialogs {

class CObjectGraphicPage;

// The page image page of the page properties: the live-update target of
// mode 1.
class IPageImageTarget {
 public:
  virtual ~IPageImageTarget() = default;
  virtual void SetImageFileName(const CString& path) = 0;
  virtual void SetImageChosen(BOOL chosen) = 0;
  virtual void ReloadImage() = 0;
};

class CGraphFileDlg {
 public:
  // The callers' modes.
  static constexpr int kModeGraphicPage = 0;
  static constexpr int kModePageImage = 1;
  static constexpr int kModeImageList = 3;
  // Flags of the classic file dialog that the callers combine.
  static constexpr DWORD kReadOnly = 0x1;
  static constexpr DWORD kHideReadOnly = 0x4;
  static constexpr DWORD kShowHelp = 0x10;
  static constexpr DWORD kAllowMultiSelect = 0x200;
  static constexpr DWORD kPathMustExist = 0x800;
  static constexpr DWORD kFileMustExist = 0x1000;
  static constexpr DWORD kNoNetworkButton = 0x20000;
  static constexpr DWORD kExplorer = 0x80000;
  static constexpr DWORD kEnableHook = 0x20;
  static constexpr DWORD kEnableSizing = 0x800000;
  static constexpr int kDefaultHelpTopic = 1635;

  // `parentTitle` is the title of the window that opens the dialog; the
  // page is the live-update target of modes 0 and 3, the page image page
  // that of mode 1 (either may be null).
  CGraphFileDlg(BOOL openDialog, const CString& defaultExtension, const CString& fileName, DWORD flags,
                const CString& filter, const CString& parentTitle, int mode, CObjectGraphicPage* graphicPage,
                IPageImageTarget* pageImagePage = nullptr);
  ~CGraphFileDlg();
  CGraphFileDlg(const CGraphFileDlg&) = delete;
  CGraphFileDlg& operator=(const CGraphFileDlg&) = delete;

  BOOL IsOpenDialog() const { return m_bOpenDialog; }
  DWORD GetFlags() const { return m_flags; }
  const CString& GetFilter() const { return m_strFilter; }
  const CString& GetDefaultExtension() const { return m_strDefaultExtension; }
  int GetMode() const { return m_nMode; }

  // What the caller sets before the dialog runs.
  void SetTitle(const CString& title) { m_strTitle = title; }
  const CString& GetTitle() const { return m_strTitle; }
  void SetInitialFolder(const CString& folder) { m_strInitialFolder = folder; }
  const CString& GetInitialFolder() const { return m_strInitialFolder; }
  // 1-based, as the filter's pairs are counted.
  void SetFilterIndex(int index) { m_nFilterIndex = index; }
  int GetFilterIndex() const { return m_nFilterIndex; }
  void SetFileName(const CString& name) { m_strFileName = name; }
  const CString& GetFileName() const { return m_strFileName; }
  void SetLiveUpdate(BOOL on) { m_bLiveUpdate = on; }
  BOOL IsLiveUpdate() const { return m_bLiveUpdate; }
  void SetHelpTopic(int topic) { m_nHelpTopic = topic; }
  int GetHelpTopic() const { return m_nHelpTopic; }
  // The files of a multiple selection as the window reports them when
  // the user confirms.
  void SetChosenPaths(std::vector<CString> paths) { m_chosenPaths = std::move(paths); }
  const std::vector<CString>& GetChosenPaths() const { return m_chosenPaths; }
  void SetBuiltInFolder(const CString& folder) { m_strBuiltInFolder = folder; }
  const CString& GetBuiltInFolder() const { return m_strBuiltInFolder; }
  BOOL IsImageListsHelp() const { return m_bImageListsHelp; }
  BOOL IsDspHelp() const { return m_bDspHelp; }

  // TRUE when something is found at the path; a folder only with
  // allowFolder.
  static BOOL PathExists(const CString& path, BOOL allowFolder);

  // The dialog's top-left corner, centred on the main window (unless the
  // program runs embedded, when it keeps its place).
  static CPoint CentredTopLeft(const CRect& mainWindow, CSize dialog);
  // The dialog opened: the help topic the application then shows, 0 for
  // none.
  int OnInitDialog() const { return m_bDspHelp ? 6130 : 0; }
  // The help topic the dialog's help request opens; 0 opens none.
  int OnHelpCommand() const;

  // ---- What the window reports ---------------------------------------------------------
  // The selection changed: `path` is the full path under the cursor (for a
  // multiple selection, the folder followed by the quoted names),
  // `firstSelectedText` the text of the first selected list item.
  void OnFileNameChange(const CString& path, const CString& firstSelectedText);
  void OnFolderChange() { m_bSkipAfterFolderChange = TRUE; }
  void OnTypeChange() { m_bSkipAfterTypeChange = TRUE; }

  // ---- The selection order of a multiple selection --------------------------------------
  std::vector<CString>& GetSelectionOrder() { return m_selectionOrder; }
  BOOL IsInSelectionOrder(const std::vector<CString>& names) const;
  // The newly selected full paths of a selection text (one name, or
  // quoted names each followed by a blank) in the folder (which ends with
  // its separator); names whose files do not exist are left out.
  static std::vector<CString> ParseSelection(const CString& rest, const CString& folder);
  int CountLeadingNew(const std::vector<CString>& list) const;
  void MergeSelectionOrder(const std::vector<CString>& list);
  void RebuildSelectionOrder(const std::vector<CString>& list);

 private:
  // Clears both skip flags; TRUE when one was set (the update is skipped).
  BOOL Skip();
  void UpdateGraphicPage(const CString& path);
  void UpdatePageImagePage(const CString& path);
  void UpdateImageList(const CString& path);
  void ApplyImageList(const std::vector<CString>& list);

  std::vector<CString> m_chosenPaths;
  BOOL m_bOpenDialog;
  CString m_strDefaultExtension;
  CString m_strFileName;
  DWORD m_flags;
  CString m_strFilter;
  CString m_strTitle;
  CString m_strInitialFolder;
  int m_nFilterIndex = 1;

  CObjectGraphicPage* m_pGraphicPage = nullptr;  // not owned
  IPageImageTarget* m_pPageImagePage = nullptr;  // not owned
  BOOL m_bLiveUpdate = TRUE;
  BOOL m_bImageListsHelp = FALSE;
  int m_nMode;
  BOOL m_bDspHelp = FALSE;
  std::vector<CString> m_selectionOrder;
  BOOL m_bSkipAfterFolderChange = FALSE;
  BOOL m_bSkipAfterTypeChange = FALSE;
  int m_nHelpTopic = kDefaultHelpTopic;
  CString m_strBuiltInFolder;
};

}  // namespace qv::objdialogs
