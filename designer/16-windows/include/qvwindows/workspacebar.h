// The workspace bar: a docking pane with the tabs "ResourceView" and
// "ProjectView" at its bottom, each showing one workspace tree. The tabs
// share the bar's width in two equal halves, so that both always show. A tree
// window shows its tree model and hands every click, key, drag and label
// edit to it; it keeps nothing of its own but the mapping of its items.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/simplebook.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/restree.h"

class CQuorvelShell;

namespace qv::windows {

// The picture of one of the project tree's images (CPrjTreeModel's image
// numbers), 16 by 16.
wxBitmap TreeImage(int image);

// A tree window over a tree model. Mouse and keys go to the model's rules
// (through the hooks the owner sets); the window mirrors the model's
// items, expanded states, bold marks and selection.
class CWorkspaceTree : public wxTreeCtrl {
 public:
  CWorkspaceTree(wxWindow* parent, wxWindowID id, CTreeModel& model);
  ~CWorkspaceTree() override;

  // Brings the window in line with the model when the model changed.
  void SyncFromModel(bool force = false);
  wxTreeItemId ItemOf(TreeItem item) const;
  TreeItem ModelItemOf(const wxTreeItemId& id) const;
  // The item under a point of the window (kNoTreeItem when none) and
  // whether the point is on its label or icon.
  TreeItem HitItem(const wxPoint& point, bool* onLabel = nullptr, bool* onButton = nullptr);
  bool IsDragging() const { return m_dragging; }
  TreeItem GetDropTargetItem() const { return m_dropTarget; }
  // The line a drag shows where the dragged item would go (null when none
  // is shown).
  wxWindow* GetInsertMark() const { return m_insertMark && m_insertMark->IsShown() ? m_insertMark : nullptr; }
  // Starts the in-place edit of an item's label.
  void StartLabelEdit(TreeItem item);
  // The pictures of the tree's images by index (the project tree's
  // unless set), and the items whose label shows in red.
  void SetImages(const std::function<wxBitmap(int)>& picture, int count);
  void SetRedItems(std::function<bool(TreeItem)> red) { m_red = std::move(red); }

  // What the owner's tree does with the input.
  struct Hooks {
    std::function<void(TreeItem, bool ctrl, bool shift)> leftDown;
    std::function<void(TreeItem)> leftUp;
    // A drag ended, with or without a drop.
    std::function<void()> dragEnded;
    std::function<void(TreeItem)> doubleClick;
    std::function<void(TreeItem, const wxPoint&)> contextMenu;
    std::function<void(TreeItem)> middleDown;
    std::function<bool(const wxKeyEvent&)> key;
    // Drag: may the gesture start from the item, the cursor for a target,
    // the drop.
    std::function<bool(TreeItem)> canDrag;
    std::function<int(TreeItem dragged, TreeItem target)> dragOver;
    // The feedback on the target (before the cursor is asked for): the
    // item an insert mark follows, kNoTreeItem for none.
    std::function<TreeItem(TreeItem dragged, TreeItem target)> showDropTarget;
    std::function<void(TreeItem dragged, TreeItem target)> drop;
    std::function<bool(TreeItem, const wxString&)> endLabelEdit;
    std::function<void(TreeItem, bool expanded)> expanded;
    // The tool tip of the item under the pointer (empty: none).
    std::function<wxString(TreeItem)> toolTip;
    // The pointer over an item (kNoTreeItem: none) whose icon or label it
    // is on, with the label's place on the screen; and any button
    // pressed in the tree.
    std::function<void(TreeItem, const wxRect& labelOnScreen)> hover;
    std::function<void()> pressed;
  };
  void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
  // The selection to show (the model's).
  void SetSelectionSource(std::function<std::vector<TreeItem>()> source) { m_selection = std::move(source); }

 private:
  void Rebuild();
  void AddChildren(TreeItem parent, const wxTreeItemId& id);
  void ShowSelection();
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMiddleDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnDragTimer(wxTimerEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void DragOver(TreeItem target);
  void EndDrag(bool drop);
  // The insert mark after the item (kNoTreeItem: hidden), and the bold
  // looks of the items the feedback touched.
  void ShowInsertMark(TreeItem after);
  void ShowBoldOf(TreeItem item);

  CTreeModel& m_model;
  Hooks m_hooks;
  std::function<bool(TreeItem)> m_red;
  std::function<std::vector<TreeItem>()> m_selection;
  unsigned m_revision = ~0u;
  std::vector<std::pair<TreeItem, TreeItem>> m_shape;  // (item, parent) in order
  std::map<TreeItem, wxTreeItemId> m_ids;
  std::unique_ptr<wxImageList> m_images;
  // The gesture: armed after a left button down on an item, dragging
  // after a move of more than 2 pixels.
  bool m_armed = false;
  bool m_dragging = false;
  wxPoint m_downPoint;
  TreeItem m_dragItem = kNoTreeItem;
  TreeItem m_dropTarget = kNoTreeItem;
  TreeItem m_previousTarget = kNoTreeItem;
  wxWindow* m_insertMark = nullptr;  // a child of the tree
  wxTimer m_dragTimer;
  bool m_editing = false;
  bool m_syncing = false;
  bool m_highlighted = false;
};

// The bar: the tab control with both trees, the project tree's model and
// the resource tree's projects.
class CWorkspaceBar : public wxPanel, public IPrjTreeHost {
 public:
  // What the program does for the trees.
  struct Services {
    std::function<void(CPrjDoc&, CPrjItem&)> openPage;
    // Whether the page's editor has loaded.
    std::function<bool(CPrjItem&)> isPageLoaded;
    std::function<void(UINT frameCommand)> runCommand;
    // Whether a page view is under the pointer, and a picture of the
    // project dropped there (the page view's page takes it).
    std::function<bool()> pageViewAtPointer;
    std::function<void(CPrjDoc& source, const CString& name)> dropImageOnPage;
    // The page of the view under the pointer and the pointer's place on
    // it (null when no view is there); the page shows what a drag or a
    // drop did to it (a drop also brings its view to the front).
    std::function<CPrjItem*(CPoint& at)> pageAtPointer;
    std::function<void(CPrjItem&, bool dropped)> showPageChange;
    // The resource tree's Replace Image, and files dropped on it imported
    // into a project.
    std::function<bool(CResourceItem&)> replaceImage;
    std::function<void(CPrjDoc&, const std::vector<CString>&)> importImages;
    std::function<void(CPrjDoc&, const std::vector<CString>&)> importSounds;
    // An item clicked alone: a project's item shows the project in the
    // grid (null: another item, the grid follows the page views again).
    std::function<void(CPrjDoc*)> showProjectProperties;
  };
  CWorkspaceBar(wxWindow* parent, CQuorvelShell& shell, Services services);
  ~CWorkspaceBar() override;

  CPrjTreeModel& ProjectModel() { return *m_projectModel; }
  CResTreeModel& ResourceModel() { return *m_resourceModel; }
  // The resource tree's hover preview.
  class CResTreePreview& ResourcePreview() {
    return *m_preview;
  }
  CWorkspaceTree* ProjectTree() const { return m_projectTree; }
  CWorkspaceTree* ResourceTree() const { return m_resourceTree; }
  // The tabs: 0 "ResourceView", 1 "ProjectView".
  int GetTabCount() const { return 2; }
  wxString GetTabText(int tab) const;
  int GetSelectedTab() const { return m_book->GetSelection(); }
  wxToggleButton* TabButton(int tab) const { return m_tabButtons[tab]; }
  // Shows the tab's tree, as a click on the tab does.
  void SelectTab(int tab);
  // The open projects came or went; every tree follows.
  void SyncProjects();
  // Shows the model's state in both trees (after a change made outside).
  void ShowModels();

  // IPrjTreeHost.
  void OpenPageView(CPrjDoc& document, CPrjItem& page) override;
  bool IsPageViewLoaded(CPrjItem& page) override;
  void WarnInvalidSelection() override;
  UINT ChooseCopyOrMove() override;
  void EditLabel(TreeItem item) override;
  void RunFrameCommand(UINT id) override;
  std::optional<std::pair<CString, CString>> AskTemplateNameAndFolder() override;
  PageTemplateChoice RunPageTemplateManager() override;
  int AskAddOrReplace(const CString& message, const CString& first, const CString& second) override;
  std::optional<std::pair<int, CString>> AskSearch(CPrjDoc& document) override;
  void ScanTheme(CPrjDoc& document) override;
  void SearchMissingStyle(CPrjDoc& document) override;
  bool RunPasteSpecial(CPasteSpecialModel& model) override;
  bool RunRenameDialog(CRenamePageModel& model) override;
  CString SelectDspFileToAdd() override;
  void FocusTree() override;

 private:
  // The steps of making the bar: the project tree's clicks, keys and drags
  // handed to its model and to the bar, the resource tree's likewise, and
  // the strip of tabs below the trees.
  void HookProjectTree();
  void AddProjectClickHooks(CWorkspaceTree::Hooks& hooks);
  void AddProjectDragHooks(CWorkspaceTree::Hooks& hooks);
  void HookResourceTree();
  void MakeTabStrip();
  // Shows both models in their trees once the change under way is done.
  void ScheduleShowModels();
  // A tab too narrow for its picture and its whole text shows the text
  // cut short with "...", so that the picture never covers letters.
  void FitTabTexts();
  // The button a dragged page lit on a page view shows its own state
  // again.
  void ClearPageDropFeedback();
  void ShowContextMenu(TreeItem item, const wxPoint& point);
  void ShowResourceContextMenu(TreeItem item, const wxPoint& point);

  CQuorvelShell& m_shell;
  Services m_services;
  // The trees' book and the strip of tabs below it.
  wxSimplebook* m_book = nullptr;
  wxToggleButton* m_tabButtons[2] = {};
  // What a tab takes beside its text: its picture, spacing and border.
  int m_tabOverhead[2] = {};
  std::unique_ptr<CPrjTreeModel> m_projectModel;
  std::unique_ptr<CResTreeModel> m_resourceModel;
  std::unique_ptr<IResTreeDialogs> m_resourceDialogs;
  std::unique_ptr<class CResTreePreview> m_preview;
  CWorkspaceTree* m_projectTree = nullptr;
  CWorkspaceTree* m_resourceTree = nullptr;
  // The page a drag over a view last showed feedback on.
  CPrjItem* m_feedbackPage = nullptr;
  bool m_showPending = false;
};

}  // namespace qv::windows
