// The "Image Lists" dialog of a hard key with an image, without its
// window: the key's image list chosen among the panel's built-in lists
// and the user's own of the key's size, its pictures shown in a strip of
// frames, pictures browsed for, appended, inserted or removed, and a
// changed strip saved as a new user list (an ".ao" settings file in the
// user's list folder). The "Save As" dialog that asks for the new list's
// name is a callback of the window.
//
// An image list file:
//   [Image Props]   Max=<highest position>  Total=<entries written>
//   [Images List]   0=... or 1=...          one picture per position
//   [SubFolder]     Dir=<built-in folder of the list's size>
//   [Display Image] Size=<W>x<H>            Display=<first entry>
// A list with a key "0" numbers its positions from 0 (zero-based), any
// other from 1. A built-in list's file name begins with "~".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphanimation.h"

class CPrjDoc;
class CAnimatedObject;
class CImageResource;

namespace qv::objdialogs {
class CGraphFileDlg;
}

namespace qv::windows::hardkeys {

using qv::objdialogs::CGraphFileDlg;
using qv::objdialogs::CImageFrame;
class CAnimationFrameDlg;

// The frame strip inside the dialog: four thumbnails at a time, a scroll
// bar, a list of every frame, the frame count with the current frame's
// colours, and append, insert and remove of the owner's new selections.
class CAnimationImageDlg {
 public:
  static constexpr int kSlots = 4;
  static constexpr const char* kAppendTip = "Append image(s)";
  static constexpr const char* kInsertTip = "Insert image(s)";
  static constexpr const char* kRemoveTip = "Remove image(s)";
  enum ScrollCode { kLineLeft, kLineRight, kPageLeft, kPageRight, kThumbPosition, kThumbTrack, kLeft, kRight, kOther };

  explicit CAnimationImageDlg(CAnimationFrameDlg& owner);
  ~CAnimationImageDlg();
  CAnimationImageDlg(const CAnimationImageDlg&) = delete;
  CAnimationImageDlg& operator=(const CAnimationImageDlg&) = delete;

  void SetDocument(CPrjDoc* document) { m_pDoc = document; }
  void SetZeroBased(bool on) { m_bZeroBased = on; }
  bool IsZeroBased() const { return m_bZeroBased; }
  // Every frame dropped, the owner's list files appended, and those paths
  // kept as the loaded ones; the first frame chosen.
  void Reload();
  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  CString GetFramePath(int position) const;
  int GetFrameColors(int position) const;
  const CImageResource* GetFrameImage(int position) const;
  // The strip differs from what the last reload gave.
  bool HasChanges() const;
  void UpdateButtons();

  // ---- The user's acts ----
  void AppendFrames();
  void InsertFrames();
  void RemoveSelectedFrames();
  void RemoveAllFrames();
  void OnSelchangeFrameList(int position);
  // A press on thumbnail slot 0-3 (-1: on none), with Ctrl held or not.
  void OnThumbnailClick(int slot, bool control);
  void OnHScroll(ScrollCode code, int position);

  // ---- What the window shows ----
  int GetCurrent() const { return m_nCurrent; }
  int GetFirstVisible() const { return m_nFirstVisible; }
  const std::vector<int>& GetSelection() const { return m_selection; }
  // The thumbnail slots (1-4) that show a selected frame.
  const std::vector<int>& GetVisibleMarks() const { return m_marks; }
  int GetScrollPosition() const { return m_nScrollPos; }
  bool IsScrollEnabled() const { return m_bScroll; }
  bool IsAppendEnabled() const { return m_bAppend; }
  bool IsInsertEnabled() const { return m_bInsert; }
  bool IsRemoveEnabled() const { return m_bRemove; }
  const CString& GetTotalText() const { return m_strTotal; }
  const CString& GetCurrentText() const { return m_strCurrent; }
  // The frame list's entries: each frame's file name.
  const std::vector<CString>& GetFrameNames() const { return m_names; }

 private:
  std::unique_ptr<CImageResource> LoadFrameImage(const CString& path, int* colours) const;
  void AddFrameAt(size_t at, const CString& path);
  void Renumber();
  void UpdateScrollBar();
  void UpdateInfoText();
  void RedrawThumbnails();
  void FillFrameList();
  void AfterChange();

  CAnimationFrameDlg& m_owner;
  CPrjDoc* m_pDoc = nullptr;
  std::vector<CImageFrame> m_frames;
  std::vector<CString> m_loadedPaths;
  int m_nFirstVisible = 0;
  int m_nCurrent = -1;
  bool m_bZeroBased = false;
  int m_nThumbPos = 0;
  bool m_bDragging = false;
  std::vector<int> m_selection;
  std::vector<int> m_marks;
  int m_nScrollPos = 0;
  bool m_bScroll = false, m_bAppend = false, m_bInsert = false, m_bRemove = false;
  CString m_strTotal, m_strCurrent;
  std::vector<CString> m_names;
};

// The "Image Lists" dialog.
class CAnimationFrameDlg {
 public:
  static constexpr int kHelpTopic = 47;
  static constexpr const char* kNone = "None";
  static constexpr const char* kNoList = "<None>";
  static constexpr const char* kBuiltInPrefix = "(Built-In) ";
  static constexpr const char* kTildeRefused = "An Image List name may not start with '~'.";
  // The characters a list name may not hold, in the order the refusal
  // names them.
  static constexpr const char* kForbidden = "/\\|:*?\"<>[]()";

  // Results of saving the strip as a new list.
  enum SaveResult { kSaved = 1, kNothingSaved = 2, kNotSaved = 7 };

  explicit CAnimationFrameDlg(CAnimatedObject* object);
  ~CAnimationFrameDlg();
  CAnimationFrameDlg(const CAnimationFrameDlg&) = delete;
  CAnimationFrameDlg& operator=(const CAnimationFrameDlg&) = delete;

  // ---- What the caller sets and reads ----
  void SetDocument(CPrjDoc* document) { m_pDoc = document; }
  CPrjDoc* GetDocument() const { return m_pDoc; }
  void SetKeySize(int height, int width) {
    m_nKeyHeight = height;
    m_nKeyWidth = width;
  }
  // The file name of the key's list, or "<None>".
  void SetImageListName(const CString& name) { m_strListName = name; }
  const CString& GetImageListName() const { return m_strListName; }
  const CString& GetImageListPath() const { return m_strListPath; }
  // The folders: the built-in lists, the user's lists (both ending with
  // their separator) and the built-in image library. The list folders
  // default to the program's; the library is the caller's.
  void SetFolders(const CString& builtIn, const CString& user, const CString& images);
  const CString& GetUserFolder() const { return m_strUserFolder; }

  // ---- The window's calls ----
  // Runs the graphic file dialog: the path confirmed (the dialog's chosen
  // paths hold a multiple selection), none when cancelled.
  void SetFileDialogRunner(std::function<std::optional<CString>(CGraphFileDlg&)> run) {
    m_runFileDialog = std::move(run);
  }
  // The "Save As" dialog with the name it starts with: the name typed, or
  // none when cancelled.
  void SetNameAsker(std::function<std::optional<CString>(const CString&)> ask) { m_askName = std::move(ask); }
  // The picture warning of the program for a chosen file.
  void SetPngWarning(std::function<void(const CString&)> warn) { m_pngWarning = std::move(warn); }

  // The list choice filled, the frame strip made and the chosen list shown.
  void OnInitDialog();
  const std::vector<CString>& GetListChoices() const { return m_choices; }
  int GetListSelection() const { return m_nSelection; }
  bool IsListChoiceEnabled() const { return m_bChoiceEnabled; }
  void OnSelchangeImageList(int index);
  // "&Browse...": the graphic file dialog; the result file ("" when none).
  CString BrowseForImages();
  void OnBrowse();
  // "C&lear".
  void OnClear();
  // OK: IDOK or IDCANCEL to end the dialog with, 0 to stay open.
  int OnOK();
  // The strip saved as a new user list.
  int SaveAsNewImageList();
  bool IsBrowseEnabled() const { return m_bBrowse; }
  bool IsClearEnabled() const { return m_bClear; }
  bool IsEditorShown() const { return m_bEditorShown; }
  // The names in "Image: New Selections".
  const std::vector<CString>& GetNewSelectionNames() const { return m_newNames; }
  CAnimationImageDlg* GetFrameEditor() const { return m_pEditor.get(); }
  bool IsBrowsed() const { return m_bBrowsed; }

  // ---- The frame strip's calls ----
  CAnimatedObject* GetObject() const { return m_pObject; }
  const std::vector<CString>& GetListFiles() const { return m_listFiles; }
  const std::vector<unsigned>& GetListPresence() const { return m_presence; }
  int GetImageCount() const { return m_nImageCount; }
  bool HasNewSelections() const { return !m_newNames.empty(); }
  void ClearNewSelections();
  // The panel's black picture of the key's size ("" when it has none).
  CString GetBlackImage() const;
  const CString& GetImagesFolder() const { return m_strImages; }

  // ---- Names ----
  // "~Battery.ao" -> "(Built-In) Battery".
  static CString BuiltInDisplayName(const CString& fileName);
  // An entry of the list choice back to its file name.
  static CString DisplayNameToFileName(const CString& text);
  // The refusal of a new list's name ("" when it is taken).
  static CString CheckListName(const CString& name);

 private:
  void FillImageLists();
  void ShowEditor();
  void HideEditor();

  CAnimatedObject* m_pObject;
  CPrjDoc* m_pDoc = nullptr;
  int m_nKeyHeight = 0, m_nKeyWidth = 0;
  CString m_strListName = kNoList;
  CString m_strListPath;
  CString m_strBuiltInFolder, m_strUserFolder, m_strImages;
  std::function<std::optional<CString>(CGraphFileDlg&)> m_runFileDialog;
  std::function<std::optional<CString>(const CString&)> m_askName;
  std::function<void(const CString&)> m_pngWarning;

  std::vector<CString> m_choices;
  int m_nSelection = 0;
  bool m_bChoiceEnabled = true;
  std::vector<CString> m_listFiles;
  std::vector<unsigned> m_presence;
  std::vector<CString> m_newNames;
  int m_nImageCount = 0;
  int m_nWritten = 0;
  bool m_bZeroBased = false;
  bool m_bBrowsed = false;
  bool m_bBrowse = false, m_bClear = false, m_bEditorShown = false;
  CString m_strFoundPath, m_strSubFolder, m_strMax;
  std::unique_ptr<CAnimationImageDlg> m_pEditor;
};

}  // namespace qv::windows::hardkeys
