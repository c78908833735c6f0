// The project tree's embedded applications and widgets: the two branches
// below a project item kept in step with the project's lists, and the
// commands on them (a widget made, renamed, deleted, kept out of the
// compile; an application locked).
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvwinmodels/prjtree.h"
#include "prjtreestructure.h"
#include "qvwinmodels/projectdialogs.h"

namespace qv::windows {

namespace {

// The label is also the key by which FindOrCreateBranch finds the branch again, so the text shown
// and the text searched for have to stay the same.
constexpr const char* kEmbeddedAppsLabel = "Embedded Applications";
constexpr const char* kWidgetsLabel = "Widgets";
// The new-name dialog's widget mode.
constexpr int kWidgetNameMode = 8;
// The class ID that RenameWidget looks for when it picks out the drawing objects that may carry a
// widget's name.
constexpr int kWidgetObject = 34;

// Application type and its image.
constexpr std::pair<int, int> kAppImages[] = {{0, 25},  {1, 26},  {2, 27},  {3, 28},  {7, 31},  {10, 32}, {12, 33},
                                              {13, 34}, {14, 35}, {16, 38}, {17, 39}, {18, 40}, {19, 37}, {21, 41},
                                              {22, 42}, {23, 43}, {24, 44}, {26, 45}, {28, 51}, {29, 52}};

// SyncAppsAndWidgets and SetSelectedWidgetsCompile both take the image from here, so a toggled
// widget looks the same as a freshly synced one.
int WidgetImage(const CWidget& widget) {
  return widget.m_bCompile ? CPrjTreeModel::kImageWidget : CPrjTreeModel::kImageWidgetNoCompile;
}

// Whether the project shows embedded applications at all.
bool ShowsEmbeddedApps(CPrjDoc& document) {
  // When this yields false, SyncAppsAndWidgets works from an empty record list, which removes
  // application items already in the tree.
  const CString panel = document.GetPanelType();
  return pnlGetFirstEmbedAppForPanel(panel) != -19 && !document.IsKelvoGraphicsProject() &&
         pnlGetPanelCodeForPanel(panel) != 14;
}

}  // namespace

// Types and images don't run in step (type 18 has image 40, type 19 has 37), so the pair is
// searched for, not computed. An unlisted type gives 0, which is no application's image, so
// IsEmbeddedAppItem is false for such an item.
int CPrjTreeModel::GetEmbeddedAppImage(int type) {
  for (const auto& [appType, image] : kAppImages)
    if (appType == type) return image;
  return 0;
}

// The reverse lookup fails with -1 because 0 is a valid application type; callers must test for >=
// 0, not for non-zero.
int CPrjTreeModel::GetEmbeddedAppType(int image) {
  for (const auto& [appType, appImage] : kAppImages)
    if (appImage == image) return appType;
  return -1;
}

// The image alone tells an application item from other items, so a new entry in kAppImages must
// not reuse an image that another kind of item has.
bool CPrjTreeModel::IsEmbeddedAppItem(TreeItem item) const {
  return Exists(item) && !IsRootItem(item) && !IsProjectItem(item) && GetEmbeddedAppType(GetImage(item)) >= 0;
}

bool CPrjTreeModel::IsWidgetItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return image == kImageWidget || image == kImageWidgetNoCompile;
}

// The map runs from application to item, so this direction is a linear search by value. The result
// is null for an item outside a known project and for one that stands for no application, such as
// the branch itself.
CEmbedApp* CPrjTreeModel::GetEmbeddedAppOfItem(TreeItem item) const {
  const Project* project = FindProject(GetProjectOfItem(item));
  if (!project || item == kNoTreeItem) return nullptr;
  for (const auto& [app, appItem] : project->apps)
    if (appItem == item) return app;
  return nullptr;
}

CWidget* CPrjTreeModel::GetWidgetOfItem(TreeItem item) const {
  const Project* project = FindProject(GetProjectOfItem(item));
  if (!project || item == kNoTreeItem) return nullptr;
  for (const auto& [widget, widgetItem] : project->widgets)
    if (widgetItem == item) return widget;
  return nullptr;
}

// The search covers all projects in the model. The const_cast is there because the map's key is a
// non-const pointer; the application is never dereferenced, so an address whose object is gone
// simply finds nothing.
TreeItem CPrjTreeModel::GetEmbeddedAppItem(const CEmbedApp* app) const {
  for (const auto& [document, project] : m_projects)
    if (auto found = project.apps.find(const_cast<CEmbedApp*>(app)); found != project.apps.end()) return found->second;
  return kNoTreeItem;
}

// DeleteSelectedWidgets relies on this comparing addresses alone: it asks for a widget that may
// just have been deleted and gets kNoTreeItem.
TreeItem CPrjTreeModel::GetWidgetItem(const CWidget* widget) const {
  for (const auto& [document, project] : m_projects)
    if (auto found = project.widgets.find(const_cast<CWidget*>(widget)); found != project.widgets.end())
      return found->second;
  return kNoTreeItem;
}

// Looks among the project item's direct children, and both the branch kind and the label must
// match, so another item that happens to have the same text is not taken for the branch.
TreeItem CPrjTreeStructure::FindOrCreateBranch(CPrjTreeModel::Project& project, const CString& label, int image) {
  for (TreeItem child : m_tree.GetChildren(project.item))
    if (m_tree.IsBranchItem(child) && m_tree.GetText(child) == label) return child;
  return m_tree.Insert(project.item, label, image, CTreeModel::InsertAt::kSorted);
}

// Brings the maps and the tree in line with the document's lists in three passes: forget entries
// whose items are gone, remove items whose records are gone, then add and refresh. With A and B
// shown and a list of B and C, A's item goes, B's is relabelled and C's is inserted.
void CPrjTreeStructure::SyncAppsAndWidgets(CPrjDoc& document, CPrjTreeModel::Project& project) {
  // Items the tree dropped (the folders switched) are made again.
  for (auto it = project.apps.begin(); it != project.apps.end();)
    it = m_tree.Exists(it->second) ? std::next(it) : project.apps.erase(it);
  for (auto it = project.widgets.begin(); it != project.widgets.end();)
    it = m_tree.Exists(it->second) ? std::next(it) : project.widgets.erase(it);
  // Generic over the two kinds of record: the map's key type gives the pointer type, and the two
  // callables supply the label and image.
  const auto sync = [&](auto& shown, auto& list, bool show, const CString& label, int branchImage, auto labelOf,
                        auto imageOf) {
    using Record = typename std::remove_reference_t<decltype(shown)>::key_type;
    std::vector<Record> records;
    if (show)
      for (int i = 0; i < list.GetCount(); ++i) records.push_back(list.GetAt(i));
    // Records that went lose their items (only their addresses are used).
    for (auto it = shown.begin(); it != shown.end();) {
      // A record missing from the list may already be destroyed, so nothing in this loop may
      // dereference it->first.
      if (std::find(records.begin(), records.end(), it->first) != records.end()) {
        ++it;
        continue;
      }
      const TreeItem item = it->second;
      // The parent has to be read while the item still exists; PruneEmptyFolders needs it after
      // the deletion.
      const TreeItem parent = m_tree.GetParent(item);
      // Selection, caret, anchor and drag item hold plain item handles, so they are cleared first;
      // otherwise they would go on naming a deleted item.
      m_tree.DeselectItem(item);
      if (m_tree.m_caret == item) m_tree.m_caret = kNoTreeItem;
      if (m_tree.m_anchor == item) m_tree.m_anchor = kNoTreeItem;
      if (m_tree.m_dragItem == item) m_tree.m_dragItem = kNoTreeItem;
      m_tree.Delete(item);
      PruneEmptyFolders(parent);
      it = shown.erase(it);
    }
    for (Record record : records) {
      auto found = shown.find(record);
      if (found == shown.end()) {
        // The branch is asked for inside the loop, so an empty list creates no branch, and one
        // pruned by the removals above is made anew.
        const TreeItem branch = FindOrCreateBranch(project, label, branchImage);
        const TreeItem item = m_tree.Insert(branch, labelOf(*record), imageOf(*record));
        found = shown.emplace(record, item).first;
        record->m_nTreeId = item;
      }
      // Runs for items that were already there too, which is how a changed name or compile state
      // reaches the tree.
      m_tree.SetText(found->second, labelOf(*record));
      m_tree.SetImage(found->second, imageOf(*record));
    }
  };
  sync(
      project.apps, document.GetPrjData()->m_embedApps, ShowsEmbeddedApps(document), kEmbeddedAppsLabel,
      CPrjTreeModel::kImageEmbeddedAppsBranch, [](const CEmbedApp& app) { return app.GetDisplayName(); },
      [](const CEmbedApp& app) { return CPrjTreeModel::GetEmbeddedAppImage(app.m_nAppType); });
  sync(
      project.widgets, document.GetPrjData()->m_widgets, true, kWidgetsLabel, CPrjTreeModel::kImageWidgetsBranch,
      [](const CWidget& widget) { return widget.m_strName; },
      [](const CWidget& widget) { return WidgetImage(widget); });
}

// ---- Widget commands ------------------------------------------------------------------------

int CPrjTreeModel::CreateWidget(TreeItem item) {
  // An item that belongs to no project falls back to the current one. The result 0 means the
  // command does not apply; 1 means it was handled, even if no widget came of it.
  CPrjDoc* document = GetProjectOfItem(item);
  if (!document) document = GetCurrentProject();
  if (!document || !pnlIsSupportWidgetForPanel(document->GetPanelType())) return 0;
  CString name;
  m_shell.App().SetActiveDocument(document);
  // The callback gets the proposed name by reference and writes the entered one back. A cancelled
  // dialog or an empty name returns FALSE.
  CWidget* widget = document->AddWidget(name, [this](CString& proposal) {
    const std::optional<CString> entered = m_shell.PromptName(proposal, kWidgetNameMode);
    if (!entered || entered->IsEmpty()) return FALSE;
    proposal = *entered;
    return TRUE;
  });
  if (!widget) return 1;
  document->SetProjectModified(TRUE, TRUE);
  Project* project = FindProject(document);
  // The sync comes before GetWidgetItem because it enters the new widget in the map; without it
  // there would be no item to select.
  if (project) Structure().SyncAppsAndWidgets(*document, *project);
  if (const TreeItem made = GetWidgetItem(widget); made != kNoTreeItem) {
    SetExpanded(GetParent(made), true);
    SelectOnly(made);
  }
  return 1;
}

int CPrjTreeModel::DeleteSelectedWidgets() {
  CPrjDoc* document = nullptr;
  std::vector<CWidget*> widgets;
  for (TreeItem item : m_selected)
    if (CWidget* widget = IsWidgetItem(item) ? GetWidgetOfItem(item) : nullptr) {
      CPrjDoc* own = GetProjectOfItem(item);
      // One call deletes from a single project: the first selected widget decides which, and
      // selected widgets of other projects are passed over.
      if (document && own != document) continue;
      document = own;
      widgets.push_back(widget);
    }
  if (!document || widgets.empty()) return 0;
  // The item before the first widget takes the caret.
  const std::vector<TreeItem> visible = VisibleItems();
  auto first = std::find(visible.begin(), visible.end(), GetWidgetItem(widgets.front()));
  // The neighbour is found before the deletion changes the rows. With rows Widgets, A, B, deleting
  // B gives A, and deleting A gives the Widgets branch.
  const TreeItem before =
      first != visible.end() && first != visible.begin() ? *(first - 1) : GetProjectItemOf(document);
  const bool beforeIsWidget = GetWidgetOfItem(before) != nullptr;
  // The widget is remembered as well as its item, since it may be among those deleted. Afterwards
  // its pointer serves as a lookup key and is not dereferenced.
  CWidget* beforeWidget = GetWidgetOfItem(before);
  if (!document->DeleteWidgets(widgets)) return 1;
  Project* project = FindProject(document);
  if (project) Structure().SyncAppsAndWidgets(*document, *project);
  // If the neighbour did not survive, for instance because its branch was pruned with the last
  // widget, the project item takes the caret.
  TreeItem caret = beforeIsWidget ? GetWidgetItem(beforeWidget) : (Exists(before) ? before : kNoTreeItem);
  if (caret == kNoTreeItem) caret = GetProjectItemOf(document);
  SelectOnly(caret);
  return 1;
}

int CPrjTreeModel::RenameWidget(TreeItem item) {
  CWidget* widget = IsWidgetItem(item) ? GetWidgetOfItem(item) : nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  if (!widget || !document || !m_host) return 0;
  const CString old = widget->m_strName;
  CRenamePageModel model(document, old, CRenamePageModel::kWidget);
  if (!m_host->RunRenameDialog(model)) return 1;
  const CString name = model.GetFullName();
  // An unchanged name must leave before the duplicate check, which would otherwise meet the
  // widget's own name.
  if (name.IsEmpty() || name == old) return 1;
  if (document->WidgetNameExists(name)) {
    AppMessageBox("A Widget with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  widget->m_strName = name;
  // The widget objects that show the widget show it by its name.
  const CObList& items = document->GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    if (!page) continue;
    CObList& objects = *page->GetDrawObjList();
    for (POSITION at = objects.GetHeadPosition(); at;) {
      auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(at));
      if (!object || object->GetClassID() != kWidgetObject) continue;
      CDrawObjPropStateList* states = object->GetInactiveStateList();
      if (!states || states->IsEmpty()) continue;
      auto* state = static_cast<CDrawObjPropState*>(states->GetHead());
      // The old name is the sole link from a drawing object to its widget here, so it is compared
      // exactly, and in the first state alone.
      if (state->GetText() == old) state->SetText(name);
    }
  }
  document->SetProjectModified(TRUE, TRUE);
  // The list's membership is unchanged, so setting this item's text is enough and no sync is
  // needed.
  SetText(item, name);
  return 1;
}

// Items that are not widgets are ignored, but a single widget from another project or kept out of
// the compile makes the answer false, as does a selection without widgets.
bool CPrjTreeModel::AreSelectedWidgetsCompiled() const {
  CPrjDoc* current = GetCurrentProject();
  bool any = false;
  for (TreeItem item : m_selected) {
    if (!IsWidgetItem(item)) continue;
    const CWidget* widget = GetWidgetOfItem(item);
    if (!widget || GetProjectOfItem(item) != current || !widget->m_bCompile) return false;
    any = true;
  }
  return any;
}

int CPrjTreeModel::SetSelectedWidgetsCompile(bool compile) {
  CPrjDoc* document = nullptr;
  for (TreeItem item : m_selected)
    if (CWidget* widget = IsWidgetItem(item) ? GetWidgetOfItem(item) : nullptr) {
      // Widgets already in the wanted state are skipped, so a call that changes nothing returns 0
      // and does not mark the project modified.
      if (widget->m_bCompile == (compile ? 1 : 0)) continue;
      widget->m_bCompile = compile ? 1 : 0;
      SetImage(item, WidgetImage(*widget));
      document = GetProjectOfItem(item);
    }
  if (!document) return 0;
  document->SetProjectModified(TRUE, TRUE);
  return 1;
}

// ---- Embedded applications ------------------------------------------------------------------

bool CPrjTreeModel::IsEmbeddedAppLocked(TreeItem item) const {
  // An item that is no application reads as unlocked, so false does not prove that the item is an
  // application.
  const CEmbedApp* app = IsEmbeddedAppItem(item) ? GetEmbeddedAppOfItem(item) : nullptr;
  return app && app->m_bTreeFlag != 0;
}

int CPrjTreeModel::SetEmbeddedAppLocked(TreeItem item, bool locked) {
  CEmbedApp* app = IsEmbeddedAppItem(item) ? GetEmbeddedAppOfItem(item) : nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  if (!app || !document) return 0;
  // Asking for the state it already has counts as handled but leaves the project unmodified.
  if ((app->m_bTreeFlag != 0) == locked) return 1;
  app->m_bTreeFlag = locked ? 1 : 0;
  document->SetProjectModified(TRUE, TRUE);
  return 1;
}

// ---- Preview submenus of a page -----------------------------------------------------------------

namespace {

constexpr std::pair<int, UINT> kPreviewCommands[] = {
    {0, 72},  {1, 74},  {2, 73},  {3, 71},  {7, 75},  {10, 76}, {12, 77}, {13, 78}, {14, 79}, {16, 80},
    {17, 81}, {18, 82}, {19, 83}, {21, 84}, {22, 85}, {23, 86}, {24, 87}, {26, 88}, {28, 89}, {29, 90}};
// Popup commands run from 91 to 140 and widget commands from 142 to 641, above the application
// commands 71 to 90. RunPreviewCommand tells the kinds apart by these ranges, so they must not
// overlap.
constexpr UINT kFirstPopupPreview = 91, kMostPopupPreviews = 50;
constexpr UINT kFirstWidgetPreview = 142, kMostWidgetPreviews = 500;

// The order is that of the document's item list, and a popup's position in it becomes its offset
// from kFirstPopupPreview.
std::vector<CPrjItem*> PopupWindowsOf(CPrjDoc& document) {
  std::vector<CPrjItem*> popups;
  const CObList& items = document.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && page->IsPopupWindow()) popups.push_back(page);
  return popups;
}

}  // namespace

UINT CPrjTreeModel::GetPreviewCommandOfType(int type) {
  for (const auto& [appType, id] : kPreviewCommands)
    if (appType == type) return id;
  return 0;
}

// Adds nothing for a popup page or when the item has no page or project. RunPreviewCommand decodes
// the ids built here, so the two must change together.
void CPrjTreeModel::AppendPreviewMenus(std::vector<CTreeMenuEntry>& menu, TreeItem hit) {
  CPrjItem* page = GetPageOfItem(hit);
  CPrjDoc* document = GetProjectOfItem(hit);
  if (!page || !document || page->IsPopupWindow()) return;
  const CString panel = document->GetPanelType();
  const bool apps = pnlGetFirstEmbedAppForPanel(panel) != -19;
  const bool rich = document->IsKelvoGraphicsProject() != FALSE;
  const bool locked = IsPageLocked(*page);
  if (apps) {
    CTreeMenuEntry preview;
    preview.text = "Preview Embedded App";
    const CEmbedAppList& list = document->GetPrjData()->m_embedApps;
    for (int i = 0; i < list.GetCount(); ++i) {
      const UINT id = GetPreviewCommandOfType(list.GetAt(i)->m_nAppType);
      // An application without a command is left out, but i still counts it, because
      // HasEmbeddedApp is asked by position in the full list.
      if (id == 0) continue;
      preview.children.push_back(CTreeMenuEntry::Command(id, list.GetAt(i)->GetDisplayName().GetString(),
                                                         rich || locked, page->HasEmbeddedApp(i) != 0));
    }
    if (!preview.children.empty()) {
      menu.push_back(CTreeMenuEntry::Line());
      menu.push_back(preview);
    }
  }
  if (pnlGetPopupWindowsForPanel(panel)) {
    CTreeMenuEntry preview;
    preview.text = "Preview Popup Windows";
    const std::vector<CPrjItem*> popups = PopupWindowsOf(*document);
    // The cap keeps popup ids from running on into the widget range; further popups get no entry.
    for (size_t i = 0; i < popups.size() && i < kMostPopupPreviews; ++i)
      preview.children.push_back(CTreeMenuEntry::Command(kFirstPopupPreview + static_cast<UINT>(i),
                                                         popups[i]->GetPageName().GetString(), locked,
                                                         page->HasPopupReference(popups[i]->GetPageName()) != 0));
    if (!preview.children.empty()) {
      menu.push_back(CTreeMenuEntry::Line());
      menu.push_back(preview);
    }
  }
  const CWidgetList& widgets = document->GetPrjData()->m_widgets;
  if (widgets.GetCount() > 0) {
    CTreeMenuEntry preview;
    preview.text = "Preview Widget";
    for (int i = 0; i < widgets.GetCount() && static_cast<UINT>(i) < kMostWidgetPreviews; ++i)
      preview.children.push_back(CTreeMenuEntry::Command(kFirstWidgetPreview + static_cast<UINT>(i),
                                                         widgets.GetAt(i)->m_strName.GetString(), locked,
                                                         page->HasWidget(widgets.GetAt(i)->m_strName) != 0));
    menu.push_back(CTreeMenuEntry::Line());
    menu.push_back(preview);
  }
}

// Acts on the page of the first selected item and repeats the menu's popup and lock checks, since
// the id arrives without the item it was built for.
bool CPrjTreeModel::RunPreviewCommand(UINT id) {
  const TreeItem first = GetFirstSelected();
  CPrjItem* page = GetPageOfItem(first);
  CPrjDoc* document = GetProjectOfItem(first);
  if (!page || !document || IsPageLocked(*page) || page->IsPopupWindow()) return false;
  int appIndex = -1;
  for (const auto& [type, command] : kPreviewCommands)
    if (command == id) {
      const CEmbedAppList& list = document->GetPrjData()->m_embedApps;
      // The id carries the application's type, not its position: 75 stands for type 7, whose index
      // is looked up in the current list.
      for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_nAppType == type) appIndex = i;
      if (appIndex < 0) return false;
    }
  // Popup and widget ids carry the position itself: 93 is popup index 2 and 145 is widget index 3.
  const bool popup = id >= kFirstPopupPreview && id < kFirstPopupPreview + kMostPopupPreviews;
  const bool widget = id >= kFirstWidgetPreview && id < kFirstWidgetPreview + kMostWidgetPreviews;
  if (appIndex < 0 && !popup && !widget) return false;
  if (m_host) m_host->OpenPageView(*document, *page);
  if (appIndex >= 0)
    page->ToggleEmbeddedApp(appIndex);
  else if (popup)
    page->TogglePopupWindow(static_cast<int>(id - kFirstPopupPreview));
  else
    page->ToggleWidget(static_cast<int>(id - kFirstWidgetPreview));
  document->SetProjectModified(TRUE, TRUE);
  // The toggle changed what the page refers to, so its reference items in the tree are synced
  // afterwards.
  Structure().SyncReferences(*page);
  return true;
}

namespace {

// Runs an application's or widget's dialog inside one properties step of
// the project; the step stays only when the dialog was confirmed.
int EditProjectRecord(CPrjDoc& document, const std::function<int()>& edit) {
  // The step is made before the dialog can change the record. On cancel the unique_ptr discards
  // it, and neither the undo list nor the modified flag is touched.
  std::unique_ptr<CActionStep> step = qv::document::MakeAppRecordsStep(document);
  if (!edit()) return 1;
  document.AddUndoAction(std::move(step));
  document.SetProjectModified(TRUE, TRUE);
  return 1;
}

}  // namespace

int CPrjTreeModel::ShowEmbeddedAppProperties(TreeItem item) {
  CEmbedApp* app = IsEmbeddedAppItem(item) ? GetEmbeddedAppOfItem(item) : nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  // A locked application is refused before a step is made or a dialog opens; 0 reports that the
  // command did not apply.
  if (!app || !document || IsEmbeddedAppLocked(item)) return 0;
  return EditProjectRecord(*document, [app] { return app->EditProperties(); });
}

int CPrjTreeModel::ShowWidgetProperties(TreeItem item) {
  CWidget* widget = IsWidgetItem(item) ? GetWidgetOfItem(item) : nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  if (!widget || !document) return 0;
  return EditProjectRecord(*document, [widget] { return widget->EditProperties(); });
}

}  // namespace qv::windows
