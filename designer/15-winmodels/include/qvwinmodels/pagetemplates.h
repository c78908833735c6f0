// Page templates without a window: the history list files the template
// dialogs keep, the folder write probe, the save-to-template dialog's
// name and location boxes with their checks, the folder chooser's box and
// its "New Folder", and a tree of the file system's folders read as its
// branches open.
//
// A history list file is plain text, one entry a line, the current entry
// marked by a "*" right after it. The lists lie in the user's settings
// folder: "Templates.dat" (template names), "DirSaveList.dat" (template
// folders) and "DirList.dat" (folders of the page-template manager).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/designerasks.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

struct CHistoryList {
  std::vector<CString> entries;  // in file order, marks removed
  CString current;               // the marked entry (empty when none)
};
// An unreadable file gives an empty list.
CHistoryList ReadHistoryList(const CString& path);
// Writes the entries, the one equal to `current` (exact comparison)
// marked; false when the file cannot be written.
bool WriteHistoryList(const CString& path, const std::vector<CString>& entries, const CString& current);
// The path of a history list of that name in the settings folder.
CString HistoryListPath(const char* name);

// Whether a file can be made in the folder: "DymmyCheck.txt" is created
// there and removed again. On failure a beep and the access-denied
// message (error icon) to the reporter (or the project's, see qv::model::ReportTo).
bool ProbeFolderWritable(const CString& folder, const qv::model::Reporter& report = {},
                         CObjectProject* project = nullptr);
inline constexpr const char* kAccessDeniedText =
    "Access Denied.  Please verify that you have enough free space and/or sufficient\n"
    "permissions to create or modify files in the selected location.";

// Whether a folder exists.
bool FolderExists(const CString& path);

// ---- The save-to-template dialog ------------------------------------------------------------
class CSavePgTempModel : public qv::model::CModelReports {
 public:
  static constexpr const char* kTitle = "  Save Page(s) to Template";
  static constexpr int kMostLocations = 20;

  // Reads both lists: every name, and every location that exists and is
  // no preview folder (no "-Images" after its first character).
  void Load();
  // Both boxes are sorted (letter case ignored); an empty entry or one the
  // box holds (letter case ignored) is not added. A location added to a
  // box of 20 or more drops the box's first entry.
  void AddName(const CString& name);
  void AddLocation(const CString& location);
  const std::vector<CString>& GetNames() const { return m_names; }
  const std::vector<CString>& GetLocations() const { return m_locations; }
  // The OK of the dialog with the texts of the two boxes: false (with the
  // message shown) when the name has a character files may not have, is
  // empty, or the location cannot be written to or is empty; otherwise the
  // name is added and both lists are written.
  bool Accept(const CString& name, const CString& location);

  CString m_strName;
  CString m_strLocation;

 private:
  std::vector<CString> m_names;
  std::vector<CString> m_locations;
};

// ---- The folder chooser ------------------------------------------------------------------
class CDirSelectModel : public qv::model::CModelReports {
 public:
  static constexpr const char* kTitle = "  Select Folder";
  // Reads "DirSaveList.dat": the marked folder becomes the folder, every
  // folder that exists goes into the box.
  void Load();
  // The box's rule: 20 or more entries drop the first, an entry the box
  // holds (letter case ignored) is not added again.
  void AddFolder(const CString& folder);
  const std::vector<CString>& GetFolders() const { return m_folders; }
  // "New Folder" below the parent with the name: nothing for the name
  // "PageGroupIndicator" (any letter case); else the folder is made and
  // answered when it can be written to (empty otherwise).
  CString MakeNewFolder(const CString& parent, const CString& name);
  // OK: the folder goes into the box and the box is written.
  void Accept();

  CString m_strFolder;

 private:
  std::vector<CString> m_folders;
};

// ---- The folder tree ------------------------------------------------------------------------
// The file system's folders from its root down, each branch read when it
// opens (one level ahead, so that a folder shows whether it has any);
// folders whose name begins with "." are not shown. The item's data is
// its path.
class CDirTreeModel : public CTreeModel {
 public:
  explicit CDirTreeModel(const CString& root = "/");
  // Inserts the root and reads it (deletes no item: an owner empties the
  // tree first when it rebuilds it).
  void Rebuild();
  // Opening a folder reads it again (a folder added on disk shows).
  void SetExpanded(TreeItem item, bool expanded) override;
  CString GetPath(TreeItem item) const;
  // The folder of the path: opened down to it and, with `select`,
  // selected (which reports it). A path that is not absolute:
  // "Folder not found!"; a folder on the way that does not exist: none,
  // without a message. A trailing slash is dropped.
  TreeItem SelectPath(const CString& path, bool select);
  TreeItem GetSelected() const { return m_selected; }
  void Select(TreeItem item);
  // The selected folder's path (the root is selected first when nothing is).
  CString GetSelectedPath();
  // Told every newly selected folder.
  std::function<void(const CString&)> onSelected;

 private:
  void Fill(TreeItem item);
  CString m_root;
  TreeItem m_rootItem = kNoTreeItem;
  TreeItem m_selected = kNoTreeItem;
  std::map<TreeItem, CString> m_paths;
  std::set<TreeItem> m_read;
};

}  // namespace qv::windows
