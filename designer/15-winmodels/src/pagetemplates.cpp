/*
 * Keeps short text lists of template names and folders in the settings folder, and backs two
 * dialogs and a folder tree with them. A list file holds one entry per line, and a trailing star
 * marks the current one. Each dialog model reads its lists in Load and writes them in Accept; both
 * use DirSaveList.dat, so a folder accepted in one is offered by the other. The tree model reads
 * folders from disk as items open, two levels at a time, and keeps the path of each item it shows;
 * Rebuild has to run before its paths can be asked for or selected.
 */
#include "qvwinmodels/pagetemplates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvsettings/settings_folder.h"

namespace qv::windows {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list with no current entry, because the first
// getline already fails. Callers therefore need no check for a first start.
CHistoryList ReadHistoryList(const CString& path) {
  CHistoryList list;
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The stream is binary, so a carriage return stays at the end of the line and has to go before
    // the star is looked for.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    CString entry(line.c_str());
    // The line "Report*" becomes the entry "Report" and makes it current. Should several lines
    // carry a star, the last one wins.
    if (entry.Right(1) == "*") {
      entry = entry.Left(entry.GetLength() - 1);
      list.current = entry;
    }
    list.entries.push_back(entry);
  }
  return list;
}

// Replaces the whole file. The star goes to entries that equal current exactly, case included, so
// a current value missing from entries is not stored at all.
bool WriteHistoryList(const CString& path, const std::vector<CString>& entries, const CString& current) {
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const CString& entry : entries) out << entry.GetString() << (entry == current ? "*" : "") << "\n";
  return static_cast<bool>(out);
}

// Creates the settings folder on the way. The error code is not looked at: if the folder cannot be
// made, opening the file fails later, which the reader takes as an empty list.
CString HistoryListPath(const char* name) {
  const CString folder = qv::GetSettingsFolder();
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  return folder + "/" + name;
}

// The error_code form of is_directory does not throw, so an unreadable path or a vanished drive
// counts as missing. The empty path is ruled out first.
bool FolderExists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && fs::is_directory(qv::NativePath(path), ec);
}

// Finds out whether a folder can be written by creating a file in it and deleting it again, which
// permission bits alone would not tell. Trailing separators go first, down to one character, so
// that "/data//" is probed as "/data". A failure is reported to the user here, and callers just
// stop.
bool ProbeFolderWritable(const CString& folder, const qv::model::Reporter& report, CObjectProject* project) {
  CString probe = folder;
  while (probe.GetLength() > 1 && IsPathSeparator(probe[probe.GetLength() - 1]))
    probe = probe.Left(probe.GetLength() - 1);
  probe += "/DymmyCheck.txt";
  {
    std::ofstream out(qv::NativePath(probe), std::ios::binary | std::ios::trunc);
    if (out) {
      // The file is closed before it is removed, since some platforms refuse to delete a file that
      // is open.
      out.close();
      std::error_code ec;
      fs::remove(qv::NativePath(probe), ec);
      return true;
    }
  }
  qv::model::ReportTo(report, kAccessDeniedText, MB_OK | MB_ICONERROR, project);
  return false;
}

namespace {

bool HoldsNoCase(const std::vector<CString>& entries, const CString& entry) {
  return std::any_of(entries.begin(), entries.end(), [&](const CString& e) { return e.CompareNoCase(entry) == 0; });
}

// Puts the entry before the first one that sorts after it without regard to case. The list stays
// sorted as long as all additions come through here.
void InsertSorted(std::vector<CString>& entries, const CString& entry) {
  auto at = std::find_if(entries.begin(), entries.end(), [&](const CString& e) { return e.CompareNoCase(entry) > 0; });
  entries.insert(at, entry);
}

// A preview folder: "-Images" after the first character.
bool IsPreviewFolder(const CString& path) { return path.Find("-Images") > 0; }

}  // namespace

// ---- The save-to-template dialog ------------------------------------------------------------

void CSavePgTempModel::Load() {
  const CHistoryList names = ReadHistoryList(HistoryListPath("Templates.dat"));
  m_strName = names.current;
  // The names go through AddName rather than being copied, which sorts them and drops those that
  // differ in case alone.
  for (const CString& name : names.entries) AddName(name);
  if (m_names.empty()) AddName(m_strName);
  const CHistoryList locations = ReadHistoryList(HistoryListPath("DirSaveList.dat"));
  m_strLocation = locations.current;
  for (const CString& location : locations.entries)
    if (!IsPreviewFolder(location) && FolderExists(location)) AddLocation(location);
  // When no stored folder survives the filter, the current one is listed even if it no longer
  // exists, so that the field does not come up with an empty list.
  if (m_locations.empty()) AddLocation(m_strLocation);
}

void CSavePgTempModel::AddName(const CString& name) {
  if (name.IsEmpty() || HoldsNoCase(m_names, name)) return;
  InsertSorted(m_names, name);
}

// Ignores empty and already listed folders. Whenever the list reaches kMostLocations the entry
// that sorts first is dropped, so it stays below that size after each addition.
void CSavePgTempModel::AddLocation(const CString& location) {
  if (location.IsEmpty() || HoldsNoCase(m_locations, location)) return;
  InsertSorted(m_locations, location);
  if (static_cast<int>(m_locations.size()) >= kMostLocations) m_locations.erase(m_locations.begin());
}

// Checks the input in steps, each with its own message, and writes the lists once all have passed.
// Name and location are stored before the checks, so the model holds what was typed even when
// false is returned. The location is not added to m_locations here; it gets its star if it is
// listed already.
bool CSavePgTempModel::Accept(const CString& name, const CString& location) {
  m_strName = name;
  m_strLocation = location;
  if (name.FindOneOf("/\\|:*?\"<>#") >= 0) {
    AppMessageBox("Error! Invalid windows characters are not permitted in file names", MB_OK);
    return false;
  }
  if (name.IsEmpty()) {
    AppMessageBox("Error! Please enter a name for the template.", MB_OK);
    return false;
  }
  // An empty location is probed at the root of the file system.
  if (!ProbeFolderWritable(location.IsEmpty() ? CString("/") : location, GetReporter())) return false;
  if (location.IsEmpty()) {
    AppMessageBox("Error! Please specify a valid template path.", MB_OK);
    return false;
  }
  AddName(name);
  WriteHistoryList(HistoryListPath("Templates.dat"), m_names, m_strName);
  // Network folders, which begin with two separators of either kind, are left out of the file but
  // stay in m_locations for as long as this model lives.
  std::vector<CString> local;
  for (const CString& entry : m_locations)
    if (entry.Left(2) != "\\\\" && entry.Left(2) != "//") local.push_back(entry);
  WriteHistoryList(HistoryListPath("DirSaveList.dat"), local, m_strLocation);
  return true;
}

// ---- The folder chooser ------------------------------------------------------------------

void CDirSelectModel::Load() {
  const CHistoryList list = ReadHistoryList(HistoryListPath("DirSaveList.dat"));
  m_strFolder = list.current;
  for (const CString& folder : list.entries)
    if (FolderExists(folder)) AddFolder(folder);
  if (m_folders.empty()) AddFolder(m_strFolder);
}

// Unlike the save dialog's list this one keeps the order of arrival. With 20 folders held, the
// oldest goes before the new one is appended; a folder already listed keeps its place.
void CDirSelectModel::AddFolder(const CString& folder) {
  if (folder.IsEmpty() || HoldsNoCase(m_folders, folder)) return;
  if (static_cast<int>(m_folders.size()) >= 20) m_folders.erase(m_folders.begin());
  m_folders.push_back(folder);
}

// Returns the path of the folder, or an empty string when the name is refused or the folder cannot
// be written. The result of create_directories is not looked at, because the probe covers its
// failure, and a folder that exists already is accepted like a new one.
CString CDirSelectModel::MakeNewFolder(const CString& parent, const CString& name) {
  if (name.IsEmpty() || name.CompareNoCase("PageGroupIndicator") == 0) return CString();
  CString base = parent;
  while (base.GetLength() > 1 && IsPathSeparator(base[base.GetLength() - 1])) base = base.Left(base.GetLength() - 1);
  const CString folder = base + "/" + name;
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  if (!ProbeFolderWritable(folder, GetReporter())) return CString();
  return folder;
}

void CDirSelectModel::Accept() {
  AddFolder(m_strFolder);
  WriteHistoryList(HistoryListPath("DirSaveList.dat"), m_folders, m_strFolder);
}

// ---- The folder tree ------------------------------------------------------------------------

CDirTreeModel::CDirTreeModel(const CString& root) : m_root(root) {}

void CDirTreeModel::Rebuild() {
  m_paths.clear();
  m_read.clear();
  m_selected = kNoTreeItem;
  m_rootItem = Insert(kNoTreeItem, m_root, 0);
  m_paths[m_rootItem] = m_root;
  Fill(m_rootItem);
  SetExpanded(m_rootItem, true);
}

// Reads the item and each of its children, so that a child's open mark can be shown before anyone
// opens it. Handles of the items below are replaced by this.
void CDirTreeModel::Fill(TreeItem item) {
  // The item's folders anew, sorted by name, each with its own folders
  // read so that it shows whether it can open.
  auto read = [this](TreeItem parent) {
    DeleteChildren(parent);
    std::vector<std::string> names;
    std::error_code ec;
    // Both the construction and the increment use the error code, so a folder that cannot be read
    // ends the loop with the names found so far instead of throwing.
    for (fs::directory_iterator it(qv::NativePath(m_paths[parent]), fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
      std::error_code kind;
      const std::string name = it->path().filename().string();
      if (name.empty() || name[0] == '.' || !it->is_directory(kind)) continue;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // For the file system root the base is empty, which makes the child path "/usr" and not
    // "//usr".
    const CString base = m_paths[parent] == "/" ? CString() : m_paths[parent];
    for (const std::string& name : names) {
      const TreeItem child = Insert(parent, qv::FromNativePath(name), 0);
      m_paths[child] = base + "/" + qv::FromNativePath(name);
    }
    m_read.insert(parent);
  };
  read(item);
  for (TreeItem child : GetChildren(item)) read(child);
}

// Opening a closed item reads its folders again, so changes on disk show up. The items below get
// new handles, and a selection among them is lost.
void CDirTreeModel::SetExpanded(TreeItem item, bool expanded) {
  if (expanded && m_paths.count(item) && !IsExpanded(item)) {
    // The items below go: forget their paths first.
    std::function<void(TreeItem)> forget = [&](TreeItem at) {
      for (TreeItem child : GetChildren(at)) {
        forget(child);
        m_paths.erase(child);
        m_read.erase(child);
        if (m_selected == child) m_selected = kNoTreeItem;
      }
    };
    forget(item);
    Fill(item);
  }
  CTreeModel::SetExpanded(item, expanded);
}

CString CDirTreeModel::GetPath(TreeItem item) const {
  auto found = m_paths.find(item);
  return found == m_paths.end() ? CString() : found->second;
}

// Calls onSelected with the path on a real change. Unknown items and the one selected already are
// ignored, which also keeps a callback that selects the same item from looping.
void CDirTreeModel::Select(TreeItem item) {
  if (!m_paths.count(item) || item == m_selected) return;
  m_selected = item;
  Touch();
  const CString path = GetPath(item);
  if (!path.IsEmpty() && onSelected) onSelected(path);
}

// With nothing selected the root is selected first, so this getter can fire onSelected.
CString CDirTreeModel::GetSelectedPath() {
  if (m_selected == kNoTreeItem) Select(m_rootItem);
  return GetPath(m_selected);
}

// Walks down from the root one name at a time: with the root "/", "/data/img" looks for "data" and
// then for "img" below it. Returns the item reached, or kNoTreeItem. A path outside the root gets
// a message, while a missing folder on the way ends the walk quietly.
TreeItem CDirTreeModel::SelectPath(const CString& path, bool select) {
  if (path.IsEmpty()) return kNoTreeItem;
  CString wanted = path;
  if (wanted.GetLength() > 1 && IsPathSeparator(wanted[wanted.GetLength() - 1]))
    wanted = wanted.Left(wanted.GetLength() - 1);
  const CString root = m_root == "/" ? CString() : m_root;
  if (!IsPathSeparator(wanted[0]) || (!root.IsEmpty() && wanted.Left(root.GetLength()) != root)) {
    AppMessageBox("Folder not found!", MB_OK);
    return kNoTreeItem;
  }
  TreeItem at = m_rootItem;
  CString rest = wanted.Mid(root.GetLength());
  while (!rest.IsEmpty()) {
    while (!rest.IsEmpty() && IsPathSeparator(rest[0])) rest = rest.Mid(1);
    if (rest.IsEmpty()) break;
    int end = 0;
    while (end < rest.GetLength() && !IsPathSeparator(rest[end])) ++end;
    CString part = rest.Left(end);
    rest = rest.Mid(end);
    if (rest.IsEmpty()) part.TrimRight();
    // Each level is opened even when select is false, because deeper folders are read when their
    // parent opens.
    SetExpanded(at, true);
    TreeItem next = kNoTreeItem;
    for (TreeItem child : GetChildren(at))
      if (GetText(child) == part) next = child;
    if (next == kNoTreeItem) return kNoTreeItem;
    at = next;
  }
  if (select) {
    SetExpanded(at, true);
    Select(at);
  }
  return at;
}

}  // namespace qv::windows
