// The project tree's structure: the items of each project built and kept
// in line with its document (its pages in their folders, the references
// below their pages, the branches of its embedded applications, widgets and
// page groups) and sorted as the project's sort mode says. It works on the
// tree's items; the tree calls it whenever a document's notice or a command
// changed what a project holds.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/prjtree.h"

class CPrjDoc;
class CPrjItem;

namespace qv::windows {

class CPrjTreeStructure {
 public:
  explicit CPrjTreeStructure(CPrjTreeModel& tree) : m_tree(tree) {}

  // Brings the project's embedded-application and widget items in line
  // with its lists.
  void SyncAppsAndWidgets(CPrjDoc& document, CPrjTreeModel::Project& project);
  TreeItem FindOrCreateBranch(CPrjTreeModel::Project& project, const CString& label, int image);
  // Brings a project's page items in line with its pages.
  void SyncPages(CPrjDoc& document);
  void InsertPage(CPrjDoc& document, CPrjTreeModel::Project& project, CPrjItem& page);
  // Brings the page's reference items in line with its subpage references
  // (in the order of its object list).
  void SyncReferences(CPrjItem& page);
  void SyncRichReferences(CPrjItem& page, TreeItem pageItem);
  // The reference items below a page's item go.
  void DeleteReferenceItems(TreeItem pageItem);
  TreeItem FindOrCreateFolderPath(TreeItem start, const std::vector<CString>& folders);
  void PruneEmptyFolders(TreeItem item);
  // The folders above a folder item, outer first.
  std::vector<CString> FolderPathOf(TreeItem folder) const;
  // The folders that lost their last page while that was asked for get a
  // placeholder.
  void KeepEmptiedFolders();
  // The page groups' branch rebuilt when the document's groups changed.
  void SyncPageGroups(CPrjDoc& document);
  void Sort(CPrjDoc& document);
  void SortBelow(TreeItem item, int mode);

 private:
  CPrjTreeModel& m_tree;
};

}  // namespace qv::windows
