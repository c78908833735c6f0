// The page-template manager without its window: the preview files of a
// folder, the thumbnails' cells, the selection widened to the subpages the
// selected pages reference, the folder box's history and the manager's
// checks; and the splitter bar's travel.
//
// Preview files: beside a template (".qvt") or project (".qvp") file the
// folder of its name and "-Images" holds JPEG previews named page name,
// "{", the file's name with its extension, "}", a state letter (D default,
// I inactive, A active) and ".jpg"; a page that shows subpages has a text
// file of its name and ".ref" listing them, one a line.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/designerasks.h"

namespace qv::windows {

// Appends the previews of the state found in the folder (and, with
// `recurse`, its subfolders, depth first in listing order) to `paths`; a
// file counts when its extension is `extension` (letter case ignored) and
// the state's suffix ("}D.jpg", "}I.jpg", "}A.jpg", letter case kept)
// stands after its first character. Names beginning with "." are skipped.
// 0, or the system's error code that stopped the listing (the paths found
// until then stay).
int FindPreviewFiles(std::vector<CString>& paths, const CString& folder, const CString& extension, bool recurse,
                     int state);

// Where a picture of w by h goes in a cell of width by height: scaled to
// fit and centred along the axis it does not fill (whole pixels).
struct ThumbRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ThumbRect&) const = default;
};
ThumbRect PlaceThumbnail(int cellWidth, int cellHeight, int width, int height);
// The preview pane in an area of width by height: as high as the area and
// centred across it when the picture is the taller, else as wide and
// centred down it; empty without a picture.
ThumbRect FitPreview(int areaWidth, int areaHeight, int width, int height);

// The thumbnail list: the previews of the folder last loaded, the selected
// ones with the subpages they reference, and the copy of the last selected
// one that the preview pane shows.
class CThumbsListModel : public qv::model::CModelReports {
 public:
  // Finds the previews of the folder at the state; false when none (the
  // items are then left as they were). `step` is asked before each item
  // (false: stop, the items until then stay).
  bool LoadFolder(const CString& folder, bool recurse, const std::function<bool(size_t)>& step = nullptr);
  const std::vector<CString>& GetAllPaths() const { return m_allPaths; }
  // An item's label: its file name with the extension.
  CString GetLabel(size_t index) const;
  void SetState(int state) { m_state = state; }
  int GetState() const { return m_state; }
  void SetExtensionFilter(const CString& extension) { m_extension = extension; }
  // The list's selection changed (item indices in list order): the paths,
  // with the subpages' previews when asked; returns the indices the list
  // must select besides. The last selected preview is copied beside
  // itself with "-Lock" before ".jpg" for the preview pane. A subpage
  // list that is damaged (a line that is no page name: a folder separator
  // or a control character in it) is not used, and said once.
  std::vector<int> UpdateSelection(const std::vector<int>& selected, bool includeSubpages);
  const std::vector<CString>& GetSelectedPaths() const { return m_selectedPaths; }
  const std::vector<int>& GetSelectedIndices() const { return m_selectedIndices; }
  int GetLastSelectedIndex() const { return m_lastSelected; }
  // The copy the preview pane shows (empty before a selection).
  const CString& GetLockPath() const { return m_lockPath; }
  const CString& GetFolder() const { return m_folder; }

 private:
  std::vector<CString> m_allPaths;
  std::vector<CString> m_selectedPaths;
  std::vector<int> m_selectedIndices;
  CString m_folder;
  CString m_extension = "jpg";
  CString m_lockPath;
  int m_state = 0;
  int m_lastSelected = 0;
  std::vector<CString> m_damagedLists;  // the damaged subpage lists already named
};

// The manager's settings, folder box and checks.
class CThumbListModel {
 public:
  static constexpr const char* kTitle = "  Page Template Manager";
  static constexpr int kHelpTopic = 1472;
  static constexpr int kMostFolders = 20;
  // The cell of each slider position.
  static constexpr int kCellWidths[3] = {100, 160, 320};
  static constexpr int kCellHeights[3] = {80, 120, 240};

  // The default folder ("PageTemplates" in `programFolder`, made when
  // missing) and the history of "DirList.dat".
  void Initialize(const CString& programFolder);
  // The folder to list for a chosen folder: an "-Images" folder names its
  // template (".qvt") or project (".qvp") file, which must exist (the
  // other extension is tried and then kept); a plain folder is listed as
  // it is. Empty (told) when neither file exists. With `recurse` the
  // folder is listed as chosen.
  CString ResolveFolder(const CString& folder, bool recurse);
  // Adds a folder to the box (the first entry goes at 20; equal entries,
  // letter case ignored, are not added twice).
  void AddFolder(const CString& folder);
  const std::vector<CString>& GetFolders() const { return m_folders; }
  // Writes "DirList.dat" with the current folder marked.
  void SaveHistory() const;
  // "Add Page(s)" and "Edit Template Pages": true when pages are chosen,
  // else told.
  static bool CheckAdd(const std::vector<CString>& selected);
  static bool CheckEdit(const std::vector<CString>& selected);

  CString currentFolder;
  CString templateExtension = ".qvt";
  bool searchSubfolders = false;
  bool includeSubpages = true;
  int sizeIndex = 0;
  int stateIndex = 0;

 private:
  std::vector<CString> m_folders;
};

// The splitter bar's travel along its axis: created over a place-holder
// (vertical when narrower than high, 5 pixels across), it moves between
// the limits its parent sets and tells each move's distance.
class CSplitterModel {
 public:
  enum Orientation { kVertical = 1, kHorizontal = 2 };
  // The bar's rectangle from the place-holder's; its range is none (the
  // bar stays) until SetRange.
  void Create(int left, int top, int width, int height);
  int GetOrientation() const { return m_orientation; }
  int GetLeft() const { return m_left; }
  int GetTop() const { return m_top; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // Below and above the root (a negative root: the bar's centre).
  void SetRange(int below, int above, int root = -1);
  int GetLowerLimit() const { return m_lower; }
  int GetUpperLimit() const { return m_upper; }
  // The press, the pointer's place along the axis (parent client
  // coordinates), the release. A move puts the bar's centre at the point
  // held within the limits and returns the distance travelled since the
  // last move (0 when none).
  void Press();
  int MoveTo(int position);
  void Release() { m_dragging = false; }
  bool IsDragging() const { return m_dragging; }

 private:
  int Centre() const;
  int m_orientation = kVertical;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  int m_lower = -1, m_upper = -1;
  int m_last = 0;
  bool m_dragging = false;
};

}  // namespace qv::windows
