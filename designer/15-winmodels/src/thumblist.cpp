/*
 * Finds preview images on disk, works out where to draw them, and keeps the state behind a
 * thumbnail list, its folder history and a draggable splitter. LoadFolder fills m_allPaths, and
 * the indices passed to UpdateSelection refer to that list, so a folder has to be loaded before a
 * selection means anything. UpdateSelection turns indices into paths, can add the subpages named
 * in a .ref file, and keeps a "-Lock" copy of the last chosen preview. The folder history is read
 * in Initialize and written back by SaveHistory. The splitter needs Create first, and MoveTo acts
 * only while a press is in progress.
 */
#include "qvwinmodels/thumblist.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/pagetemplates.h"

namespace fs = std::filesystem;

namespace qv::windows {

namespace {

bool IsFolder(const CString& path) {
  // The error_code overload keeps is_directory from throwing; a path that cannot be examined
  // simply counts as no folder.
  std::error_code ec;
  return !path.IsEmpty() && fs::is_directory(qv::NativePath(path), ec);
}

const char* StateSuffix(int state) { return state == 1 ? "}I.jpg" : state == 2 ? "}A.jpg" : "}D.jpg"; }

// The extension comes without its dot and is compared ignoring case, while the state suffix must
// match exactly and have something before it. "Main{Demo.qvt}D.jpg" qualifies for "jpg" in state
// 0; in state 1 the search for "}I.jpg" fails and the file is left out.
bool Qualifies(const std::string& name, const CString& extension, int state) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  if (CString(name.substr(dot + 1).c_str()).CompareNoCase(extension) != 0) return false;
  const size_t at = name.rfind(StateSuffix(state));
  return at != std::string::npos && at > 0;
}

// Works depth first, so a subfolder's files land at the place the folder's name has among its
// siblings. An error from opening a folder ends the whole search and is returned; paths gathered
// before it stay in the vector.
int Find(std::vector<CString>& paths, const fs::path& folder, const CString& extension, bool recurse, int state) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return ec.value();
  std::vector<fs::directory_entry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return ec.value();
    entries.push_back(*it);
  }
  // The listing's order: by name, as a directory search returns it here.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename() < b.path().filename();
  });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // This applies to folders too, so a recursive search does not enter one whose name starts with
    // a dot.
    if (name.empty() || name[0] == '.') continue;
    if (entry.is_directory(ec)) {
      if (!recurse) continue;
      if (const int error = Find(paths, entry.path(), extension, recurse, state)) return error;
      continue;
    }
    if (Qualifies(name, extension, state)) paths.push_back(qv::FromNativePath(entry.path().string()));
  }
  return 0;
}

}  // namespace

// Appends to paths without clearing it. Returns 0 on success, otherwise the system error value.
int FindPreviewFiles(std::vector<CString>& paths, const CString& folder, const CString& extension, bool recurse,
                     int state) {
  return Find(paths, fs::path(qv::NativePath(folder)), extension, recurse, state);
}

// Scales both sides by the smaller ratio, so the image keeps its shape, and centres it along the
// side with room left. A 200x100 image in a 100x100 cell has sx 0.5 and sy 1, giving 100x50 at y
// 25. Images smaller than the cell are enlarged.
ThumbRect PlaceThumbnail(int cellWidth, int cellHeight, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const float sx = static_cast<float>(cellWidth) / static_cast<float>(width);
  const float sy = static_cast<float>(cellHeight) / static_cast<float>(height);
  ThumbRect r;
  if (sx > sy) {
    r.width = static_cast<int>(static_cast<float>(width) * sy);
    r.height = static_cast<int>(static_cast<float>(height) * sy);
    r.x = static_cast<int>((static_cast<float>(cellWidth) - static_cast<float>(width) * sy) / 2);
  } else {
    r.width = static_cast<int>(static_cast<float>(width) * sx);
    r.height = static_cast<int>(static_cast<float>(height) * sx);
    r.y = static_cast<int>((static_cast<float>(cellHeight) - static_cast<float>(height) * sx) / 2);
  }
  return r;
}

// Same idea as PlaceThumbnail, but sized in integers. An area of 400x300 and an image of 400x600
// compare 0.75 with 1.5, so height is the limit: 300 high, 300 * 400 / 600 = 200 wide, x 100.
// Multiplying before dividing matters, since 400 / 600 alone would be 0.
ThumbRect FitPreview(int areaWidth, int areaHeight, int width, int height) {
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  ThumbRect r;
  if (static_cast<double>(areaHeight) / areaWidth < static_cast<double>(height) / width) {
    r.height = areaHeight;
    r.width = areaHeight * width / height;
    r.x = (areaWidth - r.width) / 2;
  } else {
    r.width = areaWidth;
    r.height = areaWidth * height / width;
    r.y = (areaHeight - r.height) / 2;
  }
  return r;
}

// ---- The list ----------------------------------------------------------------------------------

bool CThumbsListModel::LoadFolder(const CString& folder, bool recurse, const std::function<bool(size_t)>& step) {
  m_folder = folder;
  std::vector<CString> found;
  FindPreviewFiles(found, folder, m_extension, recurse, m_state);
  m_allPaths.clear();
  if (found.empty()) return false;
  for (size_t i = 0; i < found.size(); ++i) {
    // The callback runs before the path is added; when it returns false the list keeps the entries
    // before i, and the load still reports true.
    if (step && !step(i)) break;
    m_allPaths.push_back(found[i]);
  }
  return true;
}

CString CThumbsListModel::GetLabel(size_t index) const {
  return index < m_allPaths.size() ? qv::FileNameOf(m_allPaths[index]) : CString();
}

// Rebuilds the selection from list indices, ignoring those out of range, and returns the indices
// of subpages found through the .ref files. Those indices are not added to m_selectedIndices, only
// their paths to m_selectedPaths, so the caller has to mark them in the view itself.
std::vector<int> CThumbsListModel::UpdateSelection(const std::vector<int>& selected, bool includeSubpages) {
  m_selectedPaths.clear();
  m_selectedIndices.clear();
  for (int index : selected) {
    if (index < 0 || index >= static_cast<int>(m_allPaths.size())) continue;
    m_lastSelected = index;
    m_selectedIndices.push_back(index);
    m_selectedPaths.push_back(m_allPaths[static_cast<size_t>(index)]);
  }
  std::vector<int> more;
  if (includeSubpages) {
    std::vector<CString> found;
    for (const CString& path : std::vector<CString>(m_selectedPaths)) {
      // Main{Demo.qvt}D.jpg reads Main.ref beside it.
      CString ref = path;
      // In "Main{Demo.qvt}D.ref" the braces are at 4 and 13. Left(4) gives "Main", and Mid(15)
      // skips the closing brace and the state letter to give ".ref".
      ref.Replace(".jpg", ".ref");
      const int open = ref.ReverseFind('{');
      const int close = ref.ReverseFind('}');
      if (open < 0 || close < open) continue;
      ref = ref.Left(open) + ref.Mid(close + 2);
      std::ifstream in(qv::NativePath(ref), std::ios::binary);
      if (!in) continue;
      const CString name = qv::FileNameOf(path);
      const int brace = name.ReverseFind('{');
      if (brace < 0) continue;
      std::vector<std::string> lines;
      bool damaged = false;
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative
        // and count as control characters.
        damaged = damaged || std::any_of(line.begin(), line.end(), [](char c) {
                    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
                  });
        lines.push_back(line);
      }
      if (damaged) {
        // Each list is reported once; m_damagedLists remembers it, so reselecting the page does
        // not raise the message again.
        if (std::find(m_damagedLists.begin(), m_damagedLists.end(), ref) == m_damagedLists.end()) {
          m_damagedLists.push_back(ref);
          Report("The subpage list " + ref + " is damaged; the subpages it names are not selected.",
                 MB_OK | MB_ICONWARNING);
        }
        continue;
      }
      for (const std::string& line : lines) {
        // The page's own tail is reused, so a line "Sub1" under Main{Demo.qvt}D.jpg looks for
        // "Sub1{Demo.qvt}D.jpg", a preview of the same project and state.
        const CString candidate = CString(line.c_str()) + name.Mid(brace);
        for (size_t i = 0; i < m_allPaths.size(); ++i) {
          if (GetLabel(i).CompareNoCase(candidate) != 0) continue;
          const CString subpage = qv::FolderOf(path) + "/" + GetLabel(i);
          // Two selected pages may name the same subpage; it is taken once.
          if (std::find(found.begin(), found.end(), subpage) == found.end()) {
            found.push_back(subpage);
            more.push_back(static_cast<int>(i));
          }
          break;
        }
      }
    }
    for (const CString& subpage : found)
      if (std::find(m_selectedPaths.begin(), m_selectedPaths.end(), subpage) == m_selectedPaths.end())
        m_selectedPaths.push_back(subpage);
  }
  // m_lastSelected can be left over from an earlier call, so it is used only when this call
  // accepted at least one index.
  if (m_lastSelected < static_cast<int>(m_allPaths.size()) && !m_selectedIndices.empty()) {
    const CString& preview = m_allPaths[static_cast<size_t>(m_lastSelected)];
    // Main{Demo.qvt}D.jpg becomes Main{Demo.qvt}D-Lock.jpg. That name lacks the "}D.jpg" ending,
    // so a later folder search does not list the copy as a preview. The 4 assumes a three-letter
    // extension plus its dot.
    const CString lock = preview.Left(preview.GetLength() - 4) + "-Lock" + preview.Right(4);
    std::error_code ec;
    if (!m_lockPath.IsEmpty() && m_lockPath != lock) fs::remove(qv::NativePath(m_lockPath), ec);
    m_lockPath = lock;
    fs::copy_file(qv::NativePath(preview), qv::NativePath(lock), fs::copy_options::overwrite_existing, ec);
  }
  return more;
}

// ---- The manager ----------------------------------------------------------------------------------

void CThumbListModel::Initialize(const CString& programFolder) {
  currentFolder = programFolder + "/PageTemplates";
  std::error_code ec;
  fs::create_directories(qv::NativePath(currentFolder), ec);
  const CHistoryList history = ReadHistoryList(HistoryListPath("DirList.dat"));
  // Stored folders that no longer exist are dropped here. If none remain, the current folder is
  // added, so the list does not start empty.
  for (const CString& folder : history.entries)
    if (IsFolder(folder)) AddFolder(folder);
  if (!history.current.IsEmpty()) currentFolder = history.current;
  if (m_folders.empty()) AddFolder(currentFolder);
}

// Returns the folder to load, or an empty string when there is nothing to load. A recursive
// request is accepted unchecked. A "-Images" folder is accepted only if its project file exists
// beside it: Demo-Images with ".qvt" looks for Demo.qvt, then for Demo.qvp.
CString CThumbListModel::ResolveFolder(const CString& folder, bool recurse) {
  if (folder.IsEmpty()) return CString();
  if (recurse) return folder;
  if (folder.Find("-Images") < 0) return IsFolder(folder) ? folder : CString();
  CString file = folder;
  file.Replace("-Images", templateExtension);
  if (fs::exists(qv::NativePath(file))) return folder;
  const CString other = templateExtension.CompareNoCase(".qvt") == 0 ? ".qvp" : ".qvt";
  CString swapped = folder;
  swapped.Replace("-Images", other);
  if (fs::exists(qv::NativePath(swapped))) {
    // Finding the project under the other extension switches templateExtension for later calls
    // too.
    templateExtension = other;
    return folder;
  }
  CString message;
  message.Format("Project [ %s ] not found.\nThumbnail Image load was aborted.", swapped.GetString());
  AppMessageBox(message, MB_OK);
  return CString();
}

void CThumbListModel::AddFolder(const CString& folder) {
  if (folder.IsEmpty()) return;
  if (static_cast<int>(m_folders.size()) >= kMostFolders) m_folders.erase(m_folders.begin());
  for (const CString& entry : m_folders)
    if (entry.CompareNoCase(folder) == 0) return;
  m_folders.push_back(folder);
}

void CThumbListModel::SaveHistory() const {
  WriteHistoryList(HistoryListPath("DirList.dat"), m_folders, currentFolder);
}

bool CThumbListModel::CheckAdd(const std::vector<CString>& selected) {
  if (!selected.empty()) return true;
  AppMessageBox("Please select one or more pages to be added to the current project", MB_OK);
  return false;
}

bool CThumbListModel::CheckEdit(const std::vector<CString>& selected) {
  if (!selected.empty()) return true;
  AppMessageBox("Please select one or more template pages to open for editing.", MB_OK);
  return false;
}

// ---- The splitter -----------------------------------------------------------------------------------

void CSplitterModel::Create(int left, int top, int width, int height) {
  // The shape decides the orientation: taller than wide is a vertical bar, and a square counts as
  // horizontal. The thin side is then fixed at 5.
  m_orientation = width < height ? kVertical : kHorizontal;
  m_left = left;
  m_top = top;
  m_width = m_orientation == kVertical ? 5 : width;
  m_height = m_orientation == kVertical ? height : 5;
  // A zero range pins the bar to its present centre until the caller sets a real one.
  SetRange(0, 0);
}

int CSplitterModel::Centre() const { return m_orientation == kVertical ? m_left + m_width / 2 : m_top + m_height / 2; }

// Limits are absolute centre positions around root; a negative root stands for the present centre.
// With the centre at 102, SetRange(50, 30) allows 52 to 132.
void CSplitterModel::SetRange(int below, int above, int root) {
  if (root < 0) root = Centre();
  m_lower = root - below;
  m_upper = root + above;
}

void CSplitterModel::Press() {
  m_dragging = true;
  m_last = Centre();
}

int CSplitterModel::MoveTo(int position) {
  if (!m_dragging) return 0;
  // std::clamp is undefined when the upper bound is below the lower, hence the max. A reversed
  // range holds the bar at m_lower.
  const int at = std::clamp(position, m_lower, std::max(m_lower, m_upper));
  if (m_orientation == kVertical)
    m_left = at - m_width / 2;
  else
    m_top = at - m_height / 2;
  // The result is the distance since the previous move, not since Press, so the caller can shift
  // the neighbouring panes by it each time.
  const int distance = at - m_last;
  if (distance != 0) m_last = at;
  return distance;
}

}  // namespace qv::windows
