/*
 * Keeps a tree of the open projects with their images, sounds, fonts and built-in pictures, and
 * carries out the menu, key, mouse and drag commands given on it. Document events and SyncProjects
 * lead to Refresh, which compares what a project holds with the items shown and changes just the
 * differences. Maps tie items to documents, image resources and sound objects, while an item's
 * kind is read from its icon. A command starts from the selection, asks a Can method whether it
 * applies, finds the project by walking up from the first selected item, and lets the document or
 * the dialogs do the work. A refresh follows where the contents may have changed.
 */
#include "qvwinmodels/restree.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "qvapp/app.h"
#include "qvapp/projectpanel.h"
#include "qvcore/logfont.h"
#include "qvcore/paths.h"
#include "qvdocument/fontregister.h"
#include "qvdocument/pageops.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvshell/shell.h"
#include "qvui/clipboard.h"
#include "qvapp/appmsgbox.h"
#include "qvwinmodels/resourceexport.h"
#include "qvwinmodels/soundmanager.h"
#include "qvmodel/designerasks.h"

namespace qv::windows {

namespace {

// A project's label: its file's title, the name without extension.
CString ProjectLabel(CPrjDoc& document) {
  // A document without a file path has no name to cut down, so its own title stands in.
  const CString path = document.GetProjectFilePath();
  return path.IsEmpty() ? document.GetTitle() : CPathName(path).GetFileTitle();
}

// Looks at the last three letters only and ignores case: "photo.JPG" counts, while "photo.jpeg"
// ends in "peg" and gets the plain image icon.
bool EndsWithJpg(const CString& name) { return name.GetLength() >= 3 && name.Right(3).CompareNoCase("jpg") == 0; }

// The pages whose objects' fonts the tree lists: not popup windows, the
// system bar or window layouts.
bool CountsFonts(CPrjItem& page) { return !page.IsPopupWindow() && !page.IsSystemBar() && !page.IsWindowLayout(); }

// Objects of class 35 take part in the font count even when they report no font attributes.
bool UsesFonts(CDrawObj& object) { return object.SupportsFontAttributes() || object.GetClassID() == 35; }

}  // namespace

// The tree starts with its root alone. Projects come later, through AddProject or SyncProjects,
// and hang directly below it.
CResTreeModel::CResTreeModel(CQuorvelShell& shell, IPrjTreeHost* host) : m_shell(shell), m_host(host) {
  m_root = Insert(kNoTreeItem, "Quorvel Resources", kImageRoot);
  CTreeModel::SetExpanded(m_root, true);
}

CResTreeModel::~CResTreeModel() { StopListeningAll(); }

// ---- Projects ------------------------------------------------------------------------------

TreeItem CResTreeModel::AddProject(CPrjDoc& document) {
  // Adding a project twice is harmless: the second call gives back the item made by the first and
  // neither listens nor refreshes again.
  if (TreeItem known = GetProjectItemOf(&document)) return known;
  const TreeItem item = Insert(m_root, ProjectLabel(document), kImageProject, InsertAt::kSorted);
  // The map entry has to be in place before Refresh, which looks the project's item up in it and
  // returns at once when there is none.
  m_projects[&document] = item;
  ListenTo(&document);
  Refresh(document);
  // Built-in pictures belong to the panel and not to the project's contents, so they are inserted
  // once here and Refresh leaves them alone.
  AddBuiltInImages(document, item);
  SetCurrentProject(item);
  return item;
}

// For a document that still exists: StopListening works on the document itself. One that may
// already be destroyed goes through ForgetDocument alone.
void CResTreeModel::RemoveDocument(CPrjDoc& document) {
  ForgetDocument(&document);
  StopListening(&document);
}

void CResTreeModel::ForgetDocument(CPrjDoc* document) {
  // The document may be gone already: only its address is used (a gone
  // document's broadcaster let go of its listeners itself).
  const auto found = m_projects.find(document);
  if (found == m_projects.end()) return;
  // The maps and the selection are cleaned before the tree items are deleted, because ForgetItem
  // finds the descendants through the tree.
  ForgetItem(found->second);
  Delete(found->second);
  // Clearing the bold item here keeps SetCurrentProject and SyncProjects from later taking the
  // bold off an item that has gone.
  if (m_boldItem == found->second) m_boldItem = kNoTreeItem;
  m_projects.erase(found);
}

// Drops an item and everything below it from the lookup maps and the selection, children first.
// The tree items themselves stay: the caller deletes them afterwards. The child list is copied so
// that the loop does not depend on the tree's own list.
void CResTreeModel::ForgetItem(TreeItem item) {
  for (TreeItem child : std::vector<TreeItem>(GetChildren(item))) ForgetItem(child);
  // The resource may be gone with its document: it is not touched.
  m_imageItems.erase(item);
  m_soundItems.erase(item);
  m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), item), m_selected.end());
}

// A detached tree shows no projects and SyncProjects does nothing for it. The flag is set first
// because attaching again calls SyncProjects, which would return early on the old value.
void CResTreeModel::SetDetached(bool detached) {
  m_bDetached = detached;
  if (!detached) {
    SyncProjects();
    return;
  }
  // The documents are collected before any is removed, since RemoveDocument erases from m_projects
  // and would invalidate the iterator of a loop over it.
  std::vector<CPrjDoc*> shown;
  for (const auto& [document, item] : m_projects) shown.push_back(document);
  for (CPrjDoc* document : shown) RemoveDocument(*document);
}

// Brings the project items in line with the application's open list in three steps: drop those no
// longer open, add or rename the rest, then move the bold to the active project.
void CResTreeModel::SyncProjects() {
  if (m_bDetached) return;
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  std::vector<CPrjDoc*> gone;
  for (const auto& [document, item] : m_projects)
    if (std::find(open.begin(), open.end(), document) == open.end()) gone.push_back(document);
  // A document missing from the open list may already be destroyed, so only its address is used
  // here and RemoveDocument, which would call into it, is not.
  for (CPrjDoc* document : gone) ForgetDocument(document);
  for (CPrjDoc* document : open) {
    if (!m_projects.count(document)) AddProject(*document);
    const TreeItem item = m_projects[document];
    // The label is compared first so that an unchanged project causes no SetText. A project saved
    // under another file name gets its new label here.
    if (GetText(item) != ProjectLabel(*document)) SetText(item, ProjectLabel(*document));
  }
  // The active project is bold in both trees.
  if (CPrjDoc* active = m_shell.App().GetActiveDocument()) {
    const TreeItem item = GetProjectItemOf(active);
    // An active document that has no item in this tree leaves the bold where it was.
    if (item != kNoTreeItem && item != m_boldItem) {
      SetBold(m_boldItem, false);
      SetBold(item, true);
      m_boldItem = item;
    }
  }
}

TreeItem CResTreeModel::GetProjectItemOf(const CPrjDoc* document) const {
  // The cast only makes the pointer match the map's key type; the document is not changed.
  const auto found = m_projects.find(const_cast<CPrjDoc*>(document));
  return found == m_projects.end() ? kNoTreeItem : found->second;
}

// Walks up to the nearest project item and then looks for it in m_projects. The root, an item
// outside the projects and kNoTreeItem all end at kNoTreeItem and give null, so callers must test
// the result. A project item gives its own document.
CPrjDoc* CResTreeModel::GetProjectOfItem(TreeItem item) const {
  TreeItem walk = item;
  while (walk != kNoTreeItem && !IsProjectItem(walk)) walk = GetParent(walk);
  for (const auto& [document, project] : m_projects)
    if (project == walk && walk != kNoTreeItem) return document;
  return nullptr;
}

void CResTreeModel::Refresh(CPrjDoc& document) {
  const TreeItem project = GetProjectItemOf(&document);
  // The flag stops a nested refresh: if a document event arrives while the lists are being
  // compared, the inner call returns and the outer loops keep valid items. A document that is not
  // in the tree is ignored as well.
  if (project == kNoTreeItem || m_bRefreshing) return;
  m_bRefreshing = true;
  SyncSounds(document, project);
  SyncImages(document, project);
  SyncFonts(document, project);
  m_bRefreshing = false;
}

// Compares two sides: wanted starts as the set of resources that should be shown, each item
// already right takes its resource out of the set, and what is left at the end gets a new item.
// Items that match nothing are removed.
void CResTreeModel::SyncImages(CPrjDoc& document, TreeItem project) {
  // The image resources the project holds now (sounds are listed by their
  // objects; built-in resources not at all).
  std::set<CResourceItem*> wanted;
  CPrjDocIterator it(&document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->IsBuiltIn() || item->GetType() != CResourceItem::kImage) continue;
    // Resources of type image can still carry a sound file's name. These and nameless ones are
    // left out.
    CString lower = item->GetFileName();
    lower.MakeLower();
    if (lower.Find(".mp3") >= 0 || lower.Find(".wav") >= 0 || item->GetFileName().IsEmpty()) continue;
    wanted.insert(item);
  }
  const TreeItem folder = FindFolder(project, kImageFolderLabel);
  if (folder != kNoTreeItem) {
    // The loop runs over a copy because Delete changes the folder's children while it goes on.
    for (TreeItem child : std::vector<TreeItem>(GetChildren(folder))) {
      const auto shown = m_imageItems.find(child);
      CResourceItem* resource = shown == m_imageItems.end() ? nullptr : shown->second;
      // The item is kept only if its resource is still in the project and its text still agrees.
      // The set is asked by address before the resource is used, so one that was destroyed is not
      // read.
      if (resource && wanted.count(resource) && GetText(child) == resource->GetFileName()) {
        wanted.erase(resource);
        continue;
      }
      ForgetItem(child);
      Delete(child);
    }
  }
  for (CResourceItem* resource : wanted) {
    const CString name = qv::FileNameOf(resource->GetFileName());
    const TreeItem item = InsertImageItem(project, name, EndsWithJpg(name), true);
    m_imageItems[item] = resource;
    // The link is kept both ways: the map leads from item to resource, and the resource is told
    // its item. A recreated item has to renew both.
    resource->SetTreeItem(item);
  }
}

// Lists sounds by the sound objects on the document's sound manager page and not by its resources.
// A project without that page wants no sounds, so the items left from before are removed.
void CResTreeModel::SyncSounds(CPrjDoc& document, TreeItem project) {
  std::set<CSoundObj*> wanted;
  if (CPrjItem* page = document.FindSoundManagerPage()) {
    CObList* list = page->GetDrawObjList();
    // GetNext returns the object at pos and moves pos on, which is why the loop has no step of its
    // own. Objects of other classes fail the cast and are passed over.
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
      if (auto* sound = dynamic_cast<CSoundObj*>(list->GetNext(pos))) wanted.insert(sound);
  }
  const TreeItem folder = FindFolder(project, kSoundFolderLabel);
  if (folder != kNoTreeItem) {
    for (TreeItem child : std::vector<TreeItem>(GetChildren(folder))) {
      const auto shown = m_soundItems.find(child);
      CSoundObj* sound = shown == m_soundItems.end() ? nullptr : shown->second;
      // As with the images, membership in wanted is tested before the sound is read. A renamed
      // sound fails the text test, so its item is removed and a new one is made under the new
      // name.
      if (sound && wanted.count(sound) && GetText(child) == qv::FileNameOf(sound->GetSoundName())) {
        wanted.erase(sound);
        continue;
      }
      ForgetItem(child);
      Delete(child);
    }
  }
  for (CSoundObj* sound : wanted) {
    const CString name = qv::FileNameOf(sound->GetSoundName());
    const TreeItem item = InsertSoundItem(project, name, true);
    m_soundItems[item] = sound;
    // The sound's resource shows in the same item.
    if (CResourceItem* resource = document.FindResource(CResourceItem::kSound, name)) resource->SetTreeItem(item);
  }
}

void CResTreeModel::SyncFonts(CPrjDoc& document, TreeItem project) {
  // The register counts every font state of the objects that show text.
  CFontTreeCtrl& fonts = document.GetFontData();
  // The counts are rebuilt from zero on each refresh. Without the clearing, the uses found below
  // would be added to those of the last refresh, and fonts no longer used would stay listed.
  fonts.ClearFontUse();
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!CountsFonts(*page)) continue;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      if (!object || !UsesFonts(*object)) continue;
      qv::document::ForEachCountedState(*object, [&](CDrawObjPropState& state) {
        // Uses are counted under the formatted font text, which is also the item's label.
        // GetFontProperties can therefore read the count back with the item's text as the key.
        if (const LOGFONTA* font = state.GetFont()) fonts.AddFontUse(object, CFontTreeCtrl::FormatFontString(*font));
      });
    }
  }
  std::set<CString> wanted;
  for (const auto& [key, count] : fonts.GetFontUses())
    if (count > 0) wanted.insert(key);
  // The fonts the themes of rich pages name, by their face.
  for (const CString& face : fonts.GetPageFonts()) wanted.insert(face);
  const TreeItem folder = FindFolder(project, kFontFolderLabel);
  if (folder != kNoTreeItem) {
    for (TreeItem child : std::vector<TreeItem>(GetChildren(folder))) {
      // erase returns how many keys it removed: 1 means the font is still wanted, so the item
      // stays and will not be inserted again; 0 means that nothing uses it any more.
      if (wanted.erase(GetText(child))) continue;
      ForgetItem(child);
      Delete(child);
    }
    // The folder goes with its last font.
    if (GetChildren(folder).empty() && wanted.empty()) Delete(folder);
  }
  // When the folder was deleted just above, wanted is empty and this loop does not make it again.
  // When the first font appears, InsertFontItem creates the folder.
  for (const CString& key : wanted) InsertFontItem(project, key, true);
}

void CResTreeModel::AddBuiltInImages(CPrjDoc& document, TreeItem project) {
  const CString panel = document.GetPanelType();
  // Names are asked for one index at a time. An index whose call does not return 1 is skipped
  // without ending the loop, so a gap does not hide the pictures after it.
  const int count = pnlGetTotalBuitInImages(panel);
  for (int index = 0; index < count; ++index) {
    char name[260] = {};
    if (pnlGetBuitInImageDisplayName(name, 260, index, panel) != 1) continue;
    const CString display(name);
    // The panel's list marks entries that are not for display with this text in place of a name.
    if (display == "DO NOT SHOW" || display.IsEmpty()) continue;
    InsertBuiltInImageItem(project, display, EndsWithJpg(display), true);
  }
}

// ---- Kinds ---------------------------------------------------------------------------------

bool CResTreeModel::HasImage(TreeItem item, std::initializer_list<int> images) const {
  // An item's kind is told by its icon number, with the root and the projects ruled out first. The
  // caller gives a list because one kind can have several icons: SetExpanded, for example, swaps a
  // folder's closed icon for its open one. Changing an item's image can therefore change its kind.
  if (item == kNoTreeItem || !Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return std::find(images.begin(), images.end(), image) != images.end();
}

// Searches the ancestors, since a built-in picture may lie several folders deep. A folder counts
// only if it has the built-in label and sits directly below a project, so a subfolder that happens
// to have the same name does not decide it.
bool CResTreeModel::IsBuiltInImageItem(TreeItem item) const {
  if (!IsImageItem(item)) return false;
  for (TreeItem walk = GetParent(item); walk != kNoTreeItem && !IsProjectItem(walk); walk = GetParent(walk))
    if (GetText(walk) == kBuiltInFolderLabel && IsProjectItem(GetParent(walk))) return true;
  return false;
}

// Gives the project by position: a folder is one level below it, an image, sound or font two.
// Built-in pictures and their folders give kNoTreeItem, unlike in GetProjectOfItem, so a middle
// click on them leaves the current project as it is.
TreeItem CResTreeModel::GetProjectItem(TreeItem item) const {
  if (item == kNoTreeItem || IsRootItem(item) || !Exists(item)) return kNoTreeItem;
  if (IsProjectItem(item)) return item;
  if (IsImageFolder(item) || IsSoundFolder(item) || IsFontFolder(item)) return GetParent(item);
  if ((IsImageItem(item) && !IsBuiltInImageItem(item)) || IsSoundItem(item) || IsFontItem(item))
    return GetParent(GetParent(item));
  return kNoTreeItem;
}

// Looks only at the project's direct children and compares labels, so the folder labels serve as
// keys and must be the same for finding and making.
TreeItem CResTreeModel::FindFolder(TreeItem project, const char* label) const {
  if (project == kNoTreeItem || !Exists(project)) return kNoTreeItem;
  for (TreeItem child : GetChildren(project))
    if (GetText(child) == label) return child;
  return kNoTreeItem;
}

// ---- Items ---------------------------------------------------------------------------------

TreeItem CResTreeModel::FindOrMakeFolder(TreeItem project, const char* label, int image) {
  const TreeItem found = FindFolder(project, label);
  return found != kNoTreeItem ? found : Insert(project, label, image, InsertAt::kSorted);
}

// Refresh inserts with noExpand set, so a background update does not open folders the user has
// closed. The folder itself goes through this class's SetExpanded, which also gives it the open
// icon.
void CResTreeModel::Expand(TreeItem folder, bool noExpand) {
  if (noExpand) return;
  if (!IsExpanded(folder)) SetExpanded(folder, true);
  CTreeModel::SetExpanded(GetParent(folder), true);
}

TreeItem CResTreeModel::InsertImageItem(TreeItem project, const CString& name, bool jpeg, bool noExpand) {
  const TreeItem folder = FindOrMakeFolder(project, kImageFolderLabel, kImageImageFolder);
  const TreeItem item = Insert(folder, name, jpeg ? kImageJpeg : kImageImage, InsertAt::kSorted);
  Expand(folder, noExpand);
  return item;
}

TreeItem CResTreeModel::InsertSoundItem(TreeItem project, const CString& name, bool noExpand) {
  const TreeItem folder = FindOrMakeFolder(project, kSoundFolderLabel, kImageSoundFolder);
  const TreeItem item = Insert(folder, name, kImageSound, InsertAt::kSorted);
  Expand(folder, noExpand);
  return item;
}

TreeItem CResTreeModel::InsertFontItem(TreeItem project, const CString& key, bool noExpand) {
  const TreeItem folder = FindOrMakeFolder(project, kFontFolderLabel, kImageFontFolder);
  // The face is the part of the key before the first bracket: for "Arial(12)" Find gives 5 and
  // Left(5) is "Arial". A key without a bracket, such as a face named by a page theme, is taken
  // whole.
  const int open = key.Find('(');
  const CString face = open >= 0 ? key.Left(open) : key;
  int image = kImageFont;
  if (!m_shell.App().IsFaceInstalled(face)) {
    // A missing face is marked as the item's project's panel tells.
    const CPrjDoc* document = GetProjectOfItem(project);
    const CString panel = document ? document->GetPanelType() : CString();
    // The icon is chosen once, at insertion. Refresh keeps an item whose key is unchanged, so a
    // face installed later does not change the icon of an item already shown.
    image = pnlIsLimitedFontPanel(panel) ? kImageFontMissingLimited : kImageFontMissing;
  }
  const TreeItem item = Insert(folder, key, image, InsertAt::kSorted);
  Expand(folder, noExpand);
  return item;
}

// Returns kNoTreeItem when the key is already listed, so a valid result means that an item was
// added. The installed test of InsertFontItem is not made here: the item gets the normal font
// icon.
TreeItem CResTreeModel::InsertFontItemIfMissing(TreeItem project, const CString& key, bool noExpand) {
  const TreeItem folder = FindOrMakeFolder(project, kFontFolderLabel, kImageFontFolder);
  for (TreeItem child : GetChildren(folder))
    if (GetText(child) == key) return kNoTreeItem;
  const TreeItem item = Insert(folder, key, kImageFont, InsertAt::kSorted);
  Expand(folder, noExpand);
  return item;
}

TreeItem CResTreeModel::InsertBuiltInImageItem(TreeItem project, const CString& displayName, bool jpeg, bool noExpand) {
  const TreeItem folder = FindOrMakeFolder(project, kBuiltInFolderLabel, kImageBuiltInFolder);
  const TreeItem item = InsertBuiltInImagePath(displayName, folder);
  // InsertBuiltInImagePath gives the leaf the plain image icon, so the JPEG icon has to be set
  // afterwards.
  SetImage(item, jpeg ? kImageJpeg : kImageImage);
  if (!noExpand) CTreeModel::SetExpanded(folder, true);
  return item;
}

// Splits the name at its backslashes: "Buttons\Round\Red" finds or makes the folder "Buttons", in
// it "Round", and adds the picture "Red" there. Folders are shared between names, while the last
// part always becomes a new item. A name without a backslash goes straight into the folder given.
TreeItem CResTreeModel::InsertBuiltInImagePath(const CString& displayName, TreeItem folder) {
  TreeItem current = folder;
  CString collected;
  for (int i = 0; i < displayName.GetLength(); ++i) {
    if (displayName[i] != '\\') {
      collected += displayName[i];
      continue;
    }
    TreeItem next = kNoTreeItem;
    for (TreeItem child : GetChildren(current))
      if (GetText(child) == collected) next = child;
    if (next == kNoTreeItem) next = Insert(current, collected, kImageBuiltInFolder, InsertAt::kSorted);
    current = next;
    collected.Empty();
  }
  return Insert(current, collected, kImageImage, InsertAt::kSorted);
}

// Only images held by the project are in the map. A built-in picture has no resource and gives
// null, which commands working on resources rely on to pass over it.
CResourceItem* CResTreeModel::GetResourceOfItem(TreeItem item) const {
  const auto found = m_imageItems.find(item);
  return found == m_imageItems.end() ? nullptr : found->second;
}

CSoundObj* CResTreeModel::GetSoundOfItem(TreeItem item) const {
  const auto found = m_soundItems.find(item);
  return found == m_soundItems.end() ? nullptr : found->second;
}

// A linear search through the map, which is keyed by item and not by resource.
TreeItem CResTreeModel::GetItemOfResource(const CResourceItem* resource) const {
  for (const auto& [item, shown] : m_imageItems)
    if (shown == resource) return item;
  return kNoTreeItem;
}

std::vector<TreeItem> CResTreeModel::GetFontItems(TreeItem project) const {
  const TreeItem folder = FindFolder(project, kFontFolderLabel);
  return folder == kNoTreeItem ? std::vector<TreeItem>() : GetChildren(folder);
}

// ---- Selection -----------------------------------------------------------------------------

bool CResTreeModel::IsSelected(TreeItem item) const {
  return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
}

// A plain click selects the item alone; with ctrl it is added, or taken out if already selected.
// New picks go to the end of m_selected, so its front is the earliest pick still selected. A click
// on nothing clears the selection and leaves the current project alone.
void CResTreeModel::OnLeftDown(TreeItem item, bool ctrl) {
  if (item == kNoTreeItem || !Exists(item)) {
    ClearSelection();
    return;
  }
  if (ctrl && IsSelected(item)) {
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), item), m_selected.end());
  } else {
    if (!ctrl) m_selected.clear();
    m_selected.push_back(item);
  }
  // This walk, unlike GetProjectItem, also reaches the project from a built-in picture. From the
  // root it ends at kNoTreeItem, which SetCurrentProject ignores.
  TreeItem project = item;
  while (project != kNoTreeItem && !IsProjectItem(project)) project = GetParent(project);
  SetCurrentProject(project);
  Touch();
}

// A right click inside the selection leaves it whole, so the menu that follows acts on all the
// selected items. Outside it, the click selects like a plain left click.
void CResTreeModel::OnRightDown(TreeItem item) {
  if (item != kNoTreeItem && !IsSelected(item)) OnLeftDown(item, false);
}

// Makes the item's project current without touching the selection.
void CResTreeModel::OnMiddleDown(TreeItem item) {
  if (item == kNoTreeItem || !Exists(item)) return;
  SetCurrentProject(GetProjectItem(item));
}

void CResTreeModel::SetCurrentProject(TreeItem project) {
  if (project == kNoTreeItem) return;
  // The bold item is recorded before the application is told, so a kActiveChanged event that comes
  // back to SyncProjects meanwhile finds nothing left to move.
  if (m_boldItem != project) {
    SetBold(m_boldItem, false);
    SetBold(project, true);
    m_boldItem = project;
  }
  if (CPrjDoc* document = GetProjectOfItem(project)) m_shell.App().SetActiveDocument(document);
}

CPrjDoc* CResTreeModel::GetCurrentProject() const { return GetProjectOfItem(m_boldItem); }

// Besides the expansion, the three resource folders swap between a closed and an open icon. Code
// that expands such a folder through the base class leaves the icon closed.
void CResTreeModel::SetExpanded(TreeItem item, bool expanded) {
  CTreeModel::SetExpanded(item, expanded);
  if (IsImageFolder(item))
    SetImage(item, expanded ? kImageImageFolderOpen : kImageImageFolder);
  else if (IsSoundFolder(item))
    SetImage(item, expanded ? kImageSoundFolderOpen : kImageSoundFolder);
  else if (IsFontFolder(item))
    SetImage(item, expanded ? kImageFontFolderOpen : kImageFontFolder);
}

// ---- What the selection allows -------------------------------------------------------------

bool CResTreeModel::AllOfOneFolder(bool (CResTreeModel::*kind)(TreeItem) const) const {
  // True only if the selection is not empty, every selected item passes the kind test given and
  // all have the same parent. Two images from two projects fail by their different folders, so a
  // command that passed this test has a single project to work on.
  if (m_selected.empty()) return false;
  const TreeItem parent = GetParent(m_selected.front());
  for (TreeItem item : m_selected)
    if (!(this->*kind)(item) || GetParent(item) != parent) return false;
  return true;
}

// Tests only the folder directly above the first item. A picture in a deeper built-in subfolder is
// caught by IsBuiltInImageItem, which is why the Can methods below ask both.
bool CResTreeModel::IsBuiltInImageSelected() const {
  const TreeItem first = GetFirstSelected();
  return first != kNoTreeItem && GetText(GetParent(first)) == kBuiltInFolderLabel;
}

bool CResTreeModel::IsProjectLocked(TreeItem item) const {
  // An item without a project counts as not locked. The callers therefore also need a test of the
  // kind of item or of the document.
  CPrjDoc* document = GetProjectOfItem(item);
  return document && document->GetPrjProtect()->IsActive();
}

bool CResTreeModel::CanDeleteImages() const {
  return m_bActive && !IsProjectLocked(GetFirstSelected()) && !IsBuiltInImageSelected() && AreAllSelectedImages() &&
         !IsBuiltInImageItem(GetFirstSelected());
}

bool CResTreeModel::CanOpenImageReferringPages() const {
  // The answer does not depend on m_bActive, unlike that for deleting, exporting or copying
  // images.
  return AreAllSelectedImages() && !IsBuiltInImageSelected() && !IsBuiltInImageItem(GetFirstSelected()) &&
         !IsProjectLocked(GetFirstSelected());
}

bool CResTreeModel::CanOpenFontReferringPages() const {
  return AreAllSelectedFonts() && !IsProjectLocked(GetFirstSelected());
}

bool CResTreeModel::CanExportImages() const {
  return m_bActive && !IsBuiltInImageSelected() && AreAllSelectedImages() && !IsBuiltInImageItem(GetFirstSelected());
}

bool CResTreeModel::CanDeleteSounds() const {
  return m_bActive && !IsProjectLocked(GetFirstSelected()) && AreAllSelectedSounds();
}

bool CResTreeModel::IsSingleSoundSelected() const {
  return m_bActive && m_selected.size() == 1 && IsSoundItem(m_selected.front());
}

bool CResTreeModel::CanCopyImages() const {
  return m_bActive && !IsBuiltInImageSelected() && !IsBuiltInImageItem(GetFirstSelected()) &&
         !IsProjectLocked(GetFirstSelected()) && AreAllSelectedImages();
}

bool CResTreeModel::CanPasteImages() const {
  if (!m_bActive || m_selected.size() != 1 || IsProjectLocked(GetFirstSelected())) return false;
  const TreeItem item = m_selected.front();
  CPrjDoc* document = GetProjectOfItem(item);
  // The panel is that of the selected item's project, not the current panel. A project on a panel
  // with code 11 takes no pasted pictures.
  if (!document || pnlGetPanelCodeForPanel(document->GetPanelType()) == 11) return false;
  // A picture of the project itself also passes, which keeps the menu entry enabled over it; Paste
  // then treats that case as done without inserting anything.
  return IsImageFolder(item) || IsProjectItem(item) || (IsImageItem(item) && !IsBuiltInImageItem(item));
}

bool CResTreeModel::CanCopySounds() const { return m_bActive && AreAllSelectedSounds(); }

bool CResTreeModel::CanReplaceImage() const {
  return m_bActive && m_selected.size() == 1 && IsImageItem(GetFirstSelected()) && !IsBuiltInImageSelected() &&
         !IsBuiltInImageItem(GetFirstSelected()) && !IsProjectLocked(GetFirstSelected());
}

bool CResTreeModel::CanCompressImages() const {
  return m_bActive && AreAllSelectedImages() && !IsBuiltInImageSelected() && !IsBuiltInImageItem(GetFirstSelected()) &&
         !IsProjectLocked(GetFirstSelected());
}

bool CResTreeModel::CanReplaceFont() const {
  if (!m_bActive || m_selected.size() != 1 || !IsFontItem(GetFirstSelected()) || IsProjectLocked(GetFirstSelected()))
    return false;
  const CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  return document && pnlGetCompilerTypeForPanel(document->GetPanelType()) != 13;
}

bool CResTreeModel::CanPasteSounds() const {
  return m_bActive && m_selected.size() == 1 &&
         (IsSoundFolder(m_selected.front()) || IsProjectItem(m_selected.front()));
}

// Returns 1 when something was put on the clipboard and 0 when the selection allows no copy.
// Pictures are tried first, but the order does not matter: a selection that is all images cannot
// also be all sounds.
int CResTreeModel::CopySelection() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!document) return 0;
  if (CanCopyImages()) {
    document->CopyImagesToClipboard(SelectedResources());
    return 1;
  }
  if (CanCopySounds()) {
    CObList sounds;
    for (TreeItem item : m_selected)
      if (CSoundObj* sound = GetSoundOfItem(item)) sounds.AddTail(sound);
    document->CopySoundsToClipboard(sounds);
    return 1;
  }
  return 0;
}

int CResTreeModel::Paste() {
  const TreeItem first = GetFirstSelected();
  CPrjDoc* document = GetProjectOfItem(first);
  if (!document) return 0;
  // The selection and the clipboard must both fit. On a project item with both formats on the
  // clipboard the pictures win, because sounds needs images to be false.
  const bool images = CanPasteImages() && qv::ui::IsClipboardFormatAvailable(qv::document::kImageClipboardFormat);
  const bool sounds =
      !images && CanPasteSounds() && qv::ui::IsClipboardFormatAvailable(qv::document::kSoundClipboardFormat);
  if (!images && !sounds) return 0;
  // Pictures go into the project of the selected folder or project (a
  // picture item selected takes none: the paste counts as done).
  if (images && IsImageItem(first)) return 1;
  if (images)
    document->PasteImages();
  else
    document->PasteSounds();
  Refresh(*document);
  return 1;
}

// ---- Commands ------------------------------------------------------------------------------

// What the items of the resource tree's menu look at.
struct CResTreeModel::MenuContext {
  // The kinds of item the menu is built for, in the order they are told
  // apart.
  enum class Kind { kRoot, kProject, kImageFolder, kSoundFolder, kFontFolder, kResources };
  CResTreeModel* tree = nullptr;
  // hit is the item under the mouse and first the first selected one. The project and the kind of
  // menu follow first; hit is used to recognise a font.
  TreeItem hit = 0, first = 0;
  Kind kind = Kind::kResources;
  CPrjDoc* document = nullptr;
  bool wizard = false;
  // Images are not offered to a sound-only panel; sounds not to a panel
  // without sound definitions.
  bool imagesOff = false, soundsOff = false;
  bool imagesOnClipboard = false, soundsOnClipboard = false;
};

// One row for each command: its id, a stable name and the label, with the shortcut as text after
// the tab. The shortcut shown does nothing by itself, since keys arrive through OnKey, so a change
// there needs the label changed too.
std::vector<qvui::CommandInfo> CResTreeModel::MenuActionRecords(MenuReach reach) {
  const std::vector<qvui::MenuActionRow> rows = {
      {kCmdNewProject, "resources.newproject", "&New Project\tCtrl+N"},
      {kCmdOpenProject, "resources.openproject", "&Open Project\tCtrl+O"},
      {kCmdClose, "resources.close", "C&lose"},
      {kCmdSave, "resources.save", "&Save\tCtrl+S"},
      {kCmdSaveAs, "resources.saveas", "&Save As"},
      {kCmdCompile, "resources.compile", "Co&mpile Project\tF12"},
      {kCmdImportImage, "resources.importimage", "&Import Image"},
      {kCmdDeleteUnusedImages, "resources.deleteunusedimages", "Delete &Unused Images"},
      {kCmdMouseOverPreview, "resources.mouseoverpreview", "Mouse Over Preview Image\tF4"},
      {kCmdImportSound, "resources.importsound", "&Import Sound"},
      {kCmdPasteImages, "resources.pasteimages", "&Paste\tCtrl+V"},
      {kCmdPasteSounds, "resources.pastesounds", "&Paste\tCtrl+V"},
      {kCmdConvert16Bit, "resources.convert16bit", "&Convert to 16 Bits Images"},
      {kCmdCopyImages, "resources.copyimages", "&Copy\tCtrl+C"},
      {kCmdCopySounds, "resources.copysounds", "&Copy\tCtrl+C"},
      {kCmdDeleteImages, "resources.deleteimages", "&Delete\tDel"},
      {kCmdDeleteSounds, "resources.deletesounds", "&Delete\tDel"},
      {kCmdOpenImagePages, "resources.openimagepages", "Open Image Referring Pages"},
      {kCmdExportImages, "resources.exportimages", "&Export Image(s)"},
      {kCmdReplaceImage, "resources.replaceimage", "Repl&ace Image"},
      {kCmdCompressImages, "resources.compressimages", "Comp&ress\tCtrl+M"},
      {kCmdUncompressImages, "resources.uncompressimages", "Uncomp&ress\tCtrl+U"},
      {kCmdExportSounds, "resources.exportsounds", "&Export Sound(s)"},
      {kCmdImageProperties, "resources.imageproperties", "Proper&ties\tCtrl+P"},
      {kCmdSoundProperties, "resources.soundproperties", "Proper&ties\tCtrl+P"},
      {kCmdPlaySound, "resources.playsound", "P&lay Sound"},
      {kCmdStopSound, "resources.stopsound", "Stop Sound"},
      {kCmdOpenFontPages, "resources.openfontpages", "Open Font Referring Pages"},
      {kCmdReplaceFont, "resources.replacefont", "Repl&ace Font"},
      {kCmdFontProperties, "resources.fontproperties", "Proper&ties\tCtrl+P"},
      {kCmdToggleToolTips, "resources.tooltips", "Show &Tree Tooltip\tCtrl+T"},
  };
  // The action captures nothing and takes the tree from the context it is run with, which lets one
  // registry serve more than one tree.
  return qvui::MenuActionRecordsOf(rows, reach,
                                   [](MenuContext& situation, UINT id) { situation.tree->RunCommand(id); });
}

const qvui::CommandRegistry& CResTreeModel::MenuActions() {
  // Built on the first call and shared from then on.
  static const qvui::CommandRegistry registry = qvui::OwnMenuRegistry(MenuActionRecords);
  return registry;
}

bool CResTreeModel::RunMenuEntry(UINT id) {
  MenuContext situation;
  // Only the tree is filled in, as it is the one member the actions registered here read. If the
  // lent action reports false, the command is run directly.
  situation.tree = this;
  return qvui::RunLentAction(m_menuActions, MenuActions(), &situation, id) || RunCommand(id);
}

namespace {

// The entries show the tree's own texts ("&Save", "&Save As", ...) also
// where their action is one the project tree shares, which the registry
// a frame lends names with the project tree's texts.
std::vector<CResTreeModel::MenuItem> WithOwnTexts(std::vector<CResTreeModel::MenuItem> items) {
  for (CResTreeModel::MenuItem& item : items)
    if (const qvui::CommandInfo* own = CResTreeModel::MenuActions().Find(item.id); own && !item.text) {
      // The label is copied into the lambda, so the text does not depend on the registry's string.
      // An entry that already has a text function keeps it.
      const CString label = own->label.c_str();
      item.text = [label](const CResTreeModel::MenuContext&) { return label; };
    }
  return items;
}

}  // namespace

const std::vector<CResTreeModel::MenuItem>& CResTreeModel::MenuItems() {
  using C = const MenuContext&;
  using Kind = MenuContext::Kind;
  // Small builders for the table: item makes a command with its tests for being shown, greyed and
  // checked; line makes a separator, which has a test for being shown but no id.
  auto item = [](UINT id, std::function<bool(C)> shown, std::function<bool(C)> grey = nullptr,
                 std::function<bool(C)> check = nullptr) {
    MenuItem made;
    made.id = id;
    made.shown = std::move(shown);
    made.grey = std::move(grey);
    made.check = std::move(check);
    return made;
  };
  auto line = [](std::function<bool(C)> shown) {
    MenuItem made;
    made.shown = std::move(shown);
    return made;
  };
  auto is = [](Kind kind) { return [kind](C c) { return c.kind == kind; }; };
  auto always = [](C) { return true; };
  auto wizard = [](C c) { return c.wizard; };
  auto imagesOff = [](C c) { return c.imagesOff; };
  auto soundsOff = [](C c) { return c.soundsOff; };
  auto preview = [](C c) { return c.tree->IsMouseOverPreviewOn(); };
  auto project = is(Kind::kProject);
  auto picturesPanel = [](C) { return pnlGetPanelCode() != 11; };
  auto importsImages = [](C) {
    return pnlGetPanelCode() != 11 && pnlIsPropSupport(pnl::kPropBuiltInImages, 0, 1, "") != 2;
  };
  // Which paste a project or the sound folder offers: the pictures' or the
  // sounds' while that kind is on the clipboard and may go here, else the
  // pictures' greyed.
  auto pastesImages = [](C c) { return c.tree->CanPasteImages() && c.imagesOnClipboard; };
  // Pictures take precedence, so at most one of the two tests is true. The third paste entry of a
  // project is shown when both are false, which leaves exactly one Paste in its menu. The helper
  // is captured by value because the table outlives this function's locals.
  auto pastesSounds = [pastesImages](C c) {
    return !pastesImages(c) && c.tree->CanPasteSounds() && c.soundsOnClipboard;
  };
  // The pictures' command of the resources' menu, else the sounds', else
  // the pictures' greyed (none over a font).
  auto pictures = [](bool (CResTreeModel::*can)() const) {
    // Requires the menu of selected resources and one given test. The table uses it with tests for
    // sounds and fonts too, where a single condition is enough.
    return [can](C c) { return c.kind == Kind::kResources && (c.tree->*can)(); };
  };
  auto sounds = [](bool (CResTreeModel::*images)() const, bool (CResTreeModel::*can)() const) {
    // With the picture and neither variants this forms three exclusive cases. For one selected
    // sound CanCopyImages is false and CanCopySounds true, so the menu has the sounds' Copy alone
    // and no greyed duplicate.
    return [images, can](C c) { return c.kind == Kind::kResources && !(c.tree->*images)() && (c.tree->*can)(); };
  };
  auto neither = [](bool (CResTreeModel::*images)() const, bool (CResTreeModel::*soundsCan)() const) {
    return [images, soundsCan](C c) {
      return c.kind == Kind::kResources && !(c.tree->*images)() && !(c.tree->*soundsCan)() &&
             !c.tree->IsFontItem(c.hit);
    };
  };
  // Font commands are greyed without a document, for a project of the kind IsKelvoGraphicsProject
  // reports, and where images are off.
  auto fontsOff = [](C c) { return !c.document || c.document->IsKelvoGraphicsProject() || c.imagesOff; };
  // The table is built once, but its tests run for each menu. They must take whatever can change
  // from the context or by calling the panel functions, never from a value captured at this point.
  static const std::vector<MenuItem> items = WithOwnTexts({
      // The root.
      item(kCmdNewProject, is(Kind::kRoot), wizard),
      item(kCmdOpenProject, is(Kind::kRoot), wizard),
      // A project.
      item(kCmdClose, project, wizard),
      item(kCmdSave, project,
           [](C c) { return !(c.document && (c.document->IsModified() || c.document->GetModifiedFlag())); }),
      item(kCmdSaveAs, project, wizard),
      item(kCmdCompile, project),
      line([project, picturesPanel](C c) { return project(c) && picturesPanel(c); }),
      item(
          kCmdImportImage, [project, importsImages](C c) { return project(c) && importsImages(c); }, imagesOff),
      item(
          kCmdDeleteUnusedImages, [project, picturesPanel](C c) { return project(c) && picturesPanel(c); }, imagesOff),
      item(
          kCmdMouseOverPreview, [project, picturesPanel](C c) { return project(c) && picturesPanel(c); }, imagesOff,
          preview),
      line(project),
      item(kCmdImportSound, project, soundsOff),
      line(project),
      item(
          kCmdPasteImages, [project, pastesImages](C c) { return project(c) && pastesImages(c); }, imagesOff),
      item(
          kCmdPasteSounds, [project, pastesSounds](C c) { return project(c) && pastesSounds(c); }, soundsOff),
      item(
          kCmdPasteImages,
          [project, pastesImages, pastesSounds](C c) { return project(c) && !pastesImages(c) && !pastesSounds(c); },
          always),
      // The image folder.
      item(
          kCmdImportImage, [importsImages](C c) { return c.kind == Kind::kImageFolder && importsImages(c); },
          imagesOff),
      item(
          kCmdMouseOverPreview, [picturesPanel](C c) { return c.kind == Kind::kImageFolder && picturesPanel(c); },
          imagesOff, preview),
      line(is(Kind::kImageFolder)),
      item(kCmdPasteImages, is(Kind::kImageFolder), [pastesImages](C c) { return c.imagesOff || !pastesImages(c); }),
      line([](C c) { return c.kind == Kind::kImageFolder && pnlIsSupport16BitsGraphic(); }),
      item(
          kCmdConvert16Bit, [](C c) { return c.kind == Kind::kImageFolder && pnlIsSupport16BitsGraphic(); }, nullptr,
          [](C c) { return c.tree->Is16BitConversionOn(c.first); }),
      // The sound folder.
      item(kCmdImportSound, is(Kind::kSoundFolder), soundsOff),
      line(is(Kind::kSoundFolder)),
      item(
          kCmdPasteSounds,
          [](C c) { return c.kind == Kind::kSoundFolder && c.tree->CanPasteSounds() && c.soundsOnClipboard; },
          soundsOff),
      item(
          kCmdPasteImages,
          [](C c) { return c.kind == Kind::kSoundFolder && !(c.tree->CanPasteSounds() && c.soundsOnClipboard); },
          always),
      // The selected pictures, sounds and fonts.
      item(kCmdCopyImages, pictures(&CResTreeModel::CanCopyImages), imagesOff),
      item(kCmdCopySounds, sounds(&CResTreeModel::CanCopyImages, &CResTreeModel::CanCopySounds), soundsOff),
      item(kCmdCopyImages, neither(&CResTreeModel::CanCopyImages, &CResTreeModel::CanCopySounds), always),
      item(kCmdDeleteImages, pictures(&CResTreeModel::CanDeleteImages), imagesOff),
      item(kCmdDeleteSounds, sounds(&CResTreeModel::CanDeleteImages, &CResTreeModel::CanDeleteSounds), soundsOff),
      item(kCmdDeleteImages, neither(&CResTreeModel::CanDeleteImages, &CResTreeModel::CanDeleteSounds), always),
      line(pictures(&CResTreeModel::CanOpenImageReferringPages)),
      item(kCmdOpenImagePages, pictures(&CResTreeModel::CanOpenImageReferringPages), imagesOff),
      item(kCmdExportImages, pictures(&CResTreeModel::CanExportImages)),
      item(kCmdReplaceImage, pictures(&CResTreeModel::CanReplaceImage), imagesOff),
      item(kCmdCompressImages, pictures(&CResTreeModel::CanCompressImages), imagesOff),
      item(kCmdUncompressImages, pictures(&CResTreeModel::CanCompressImages), imagesOff),
      item(kCmdExportSounds, pictures(&CResTreeModel::AreAllSelectedSounds)),
      line(pictures(&CResTreeModel::IsSingleImageSelected)),
      item(kCmdImageProperties, pictures(&CResTreeModel::IsSingleImageSelected), imagesOff),
      line(sounds(&CResTreeModel::IsSingleImageSelected, &CResTreeModel::IsSingleSoundSelected)),
      item(
          kCmdSoundProperties,
          [soundCase = sounds(&CResTreeModel::IsSingleImageSelected, &CResTreeModel::IsSingleSoundSelected)](C c) {
            return soundCase(c) && c.document && !c.document->IsKelvoGraphicsProject();
          },
          soundsOff),
      item(kCmdPlaySound, sounds(&CResTreeModel::IsSingleImageSelected, &CResTreeModel::IsSingleSoundSelected),
           soundsOff),
      item(kCmdStopSound, sounds(&CResTreeModel::IsSingleImageSelected, &CResTreeModel::IsSingleSoundSelected),
           soundsOff),
      item(kCmdMouseOverPreview, pictures(&CResTreeModel::AreAllSelectedImages), imagesOff, preview),
      item(kCmdOpenFontPages, pictures(&CResTreeModel::CanOpenFontReferringPages), fontsOff),
      item(kCmdReplaceFont, pictures(&CResTreeModel::CanReplaceFont), fontsOff),
      line(pictures(&CResTreeModel::IsSingleFontSelected)),
      item(kCmdFontProperties, pictures(&CResTreeModel::IsSingleFontSelected), fontsOff),
      // Every menu but the font folder's has a line before the tooltips.
      line([](C c) { return c.kind != Kind::kFontFolder; }),
      item(
          kCmdToggleToolTips, always, [](C c) { return !c.document || c.document->IsKelvoGraphicsProject(); },
          [](C c) { return c.tree->m_shell.App().GetProfileString("ProjectTree", "ToolTip", "1") != "0"; }),
  });
  return items;
}

// Fills the context from the first selected item, picks the kind of menu and filters the shared
// table. The selection has to be settled before, as OnRightDown does, because hit does not choose
// the project.
std::vector<CTreeMenuEntry> CResTreeModel::BuildContextMenu(TreeItem hit) {
  using Kind = MenuContext::Kind;
  MenuContext c;
  c.tree = this;
  c.hit = hit;
  c.first = GetFirstSelected();
  c.document = GetProjectOfItem(c.first);
  // The entries are those of the selected item's project's panel.
  CProjectPanelScope panel(c.document);
  c.wizard = m_shell.App().IsWizardMode() != FALSE;
  // Off means that the image entries using this flag are greyed; entries that test for panel code
  // 11 are hidden instead.
  c.imagesOff = pnlIsSoundOnlyPanel() || pnlGetPanelCode() == 7;
  char soundDef[96] = {};
  // The sounds are off when the panel of the selected project gives no first sound definition.
  // Without a project the panel name passed is empty.
  c.soundsOff = !pnlGetFirstSoundDef(soundDef, 95, c.document ? c.document->GetPanelType() : CString());
  c.imagesOnClipboard = qv::ui::IsClipboardFormatAvailable(qv::document::kImageClipboardFormat);
  c.soundsOnClipboard = qv::ui::IsClipboardFormatAvailable(qv::document::kSoundClipboardFormat);
  // The special menus need exactly one selected item. Several items, none, or a single image,
  // sound, font or built-in folder all get the menu for resources, whose entries then test the
  // selection themselves.
  const bool single = m_selected.size() == 1;
  if (single && IsRootItem(c.first))
    c.kind = Kind::kRoot;
  else if (single && IsProjectItem(c.first))
    c.kind = Kind::kProject;
  else if (single && IsImageFolder(c.first))
    c.kind = Kind::kImageFolder;
  else if (single && IsSoundFolder(c.first))
    c.kind = Kind::kSoundFolder;
  else if (single && IsFontFolder(c.first))
    c.kind = Kind::kFontFolder;
  else
    c.kind = Kind::kResources;
  std::vector<CTreeMenuEntry> menu;
  // Building happens inside this call, while the lent context and the panel scope above are both
  // alive. Several tests in the table call pnlGetPanelCode without a panel and would otherwise
  // answer for another project. The context is a local and must not be kept after the call.
  qvui::UseLentActions(m_menuActions, MenuActions(), &c, [&](const qvui::CommandRegistry& actions, void*) {
    menu = BuildTreeMenu(MenuItems(), actions, c);
  });
  return menu;
}

// Carries out a command for menu and keys alike. False means an unknown id or a command that found
// nothing it could work on; a command the user cancels in its dialog can still give true.
bool CResTreeModel::RunCommand(UINT id) {
  switch (id) {
    case kCmdNewProject:
    case kCmdOpenProject:
    case kCmdClose:
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdCompile:
    case kCmdImportImage:
    case kCmdImportSound:
      // These commands belong to the frame. Without a host they do nothing, yet count as handled.
      if (m_host) m_host->RunFrameCommand(id);
      return true;
    case kCmdDeleteImages: return DeleteImages() != 0;
    case kCmdCopyImages:
    case kCmdCopySounds: return CopySelection() != 0;
    case kCmdPasteImages:
    case kCmdPasteSounds: return Paste() != 0;
    case kCmdDeleteUnusedImages:
      if (CPrjDoc* document = GetProjectOfItem(GetFirstSelected())) {
        // A rich project purges the images nothing names.
        if (document->DeleteUnusedResourcesCommand() > 0) Refresh(*document);
      }
      return true;
    case kCmdOpenImagePages: return OpenImageReferringPages() != 0;
    case kCmdOpenFontPages: return OpenFontReferringPages() != 0;
    case kCmdImageProperties:
    case kCmdFontProperties: return ShowProperties() != 0;
    case kCmdExportImages: return ExportImages() != 0;
    case kCmdExportSounds: return ExportSounds() != 0;
    case kCmdDeleteSounds: return DeleteSounds() != 0;
    case kCmdSoundProperties: return ShowSoundProperties() != 0;
    case kCmdPlaySound: return PlaySound() != 0;
    case kCmdStopSound: return StopSound() != 0;
    case kCmdReplaceImage: return ReplaceImage() != 0;
    case kCmdCompressImages:
    case kCmdUncompressImages: return CompressImages(id == kCmdCompressImages) != 0;
    case kCmdConvert16Bit: return Toggle16BitConversion() != 0;
    case kCmdReplaceFont: return ReplaceFont() != 0;
    case kCmdMouseOverPreview: ToggleMouseOverPreview(); return true;
    case kCmdToggleToolTips: {
      // One setting for both trees.
      const bool tips = m_shell.App().GetProfileString("ProjectTree", "ToolTip", "1") != "0";
      // The setting is stored as text and counts as on unless it is "0". A missing entry reads as
      // "1", so the first toggle writes "0".
      m_shell.App().WriteProfileString("ProjectTree", "ToolTip", tips ? "0" : "1");
      Touch();
      return true;
    }
    default: return false;
  }
}

// Returns whether the key was used. A command given by key that does not fit the selection still
// uses the key and lets the host warn, which is what the result helper is for.
bool CResTreeModel::OnKey(int key, bool ctrl, bool shift) {
  auto result = [this](int done) {
    if (!done && m_host) m_host->WarnInvalidSelection();
    return true;
  };
  // Combinations with both ctrl and shift are left to others. Shift alone changes nothing below.
  if (ctrl && shift) return false;
  if (ctrl) {
    switch (key) {
      case 'T': return RunCommand(kCmdToggleToolTips);
      case 'P': return result(ShowProperties());
      case 'C': return result(CopySelection());
      case 'V': return result(Paste());
      case 'M':
      // The test is made here so that an unsuitable selection gives 0 and with it the warning.
      case 'U': return result(CanCompressImages() ? CompressImages(key == 'M') : 0);
      case 'N':
      case 'O':
        // In wizard mode the key is swallowed without opening anything, matching the greyed
        // entries in the root's menu.
        if (!m_shell.App().IsWizardMode() && m_host)
          m_host->RunFrameCommand(key == 'N' ? kCmdNewProject : kCmdOpenProject);
        return true;
      default: return false;
    }
  }
  switch (key) {
    // The delete key serves images and sounds alike: the first kind the selection allows is
    // deleted, and with neither the warning appears.
    case 127: return result(CanDeleteImages() ? DeleteImages() : CanDeleteSounds() ? DeleteSounds() : 0);
    case 13: {
      const TreeItem first = GetFirstSelected();
      // Enter opens or closes a folder or project. On other items it shows the properties and,
      // unlike Ctrl+P, gives no warning when there are none.
      if (IsImageFolder(first) || IsSoundFolder(first) || IsFontFolder(first) || IsProjectItem(first))
        SetExpanded(first, !IsExpanded(first));
      else
        ShowProperties();
      return true;
    }
    case 0x7B:
      if (GetCurrentProject() && m_host) m_host->RunFrameCommand(kCmdCompile);
      return true;
    case 0x73:  // F4
      ToggleMouseOverPreview();
      return true;
    default: return false;
  }
}

// Gives the resources in the order they were picked. Selected items without one are left out, so
// the result can be shorter than the selection.
std::vector<CResourceItem*> CResTreeModel::SelectedResources() const {
  std::vector<CResourceItem*> resources;
  for (TreeItem item : m_selected)
    if (CResourceItem* resource = GetResourceOfItem(item)) resources.push_back(resource);
  return resources;
}

int CResTreeModel::DeleteImages() {
  if (!CanDeleteImages()) return 0;
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!document) return 0;
  // The item above the first one takes the selection when it goes.
  const std::vector<TreeItem> visible = VisibleItems();
  const auto at = std::find(visible.begin(), visible.end(), GetFirstSelected());
  const TreeItem above = at != visible.end() && at != visible.begin() ? *(at - 1) : kNoTreeItem;
  const int deleted = document->DeleteResources(SelectedResources());
  Refresh(*document);
  // The item above may have been deleted as well when several were selected. Then the selection
  // stays as ForgetItem left it during the refresh.
  if (deleted > 0 && above != kNoTreeItem && Exists(above)) {
    m_selected.assign(1, above);
    Touch();
  }
  return 1;
}

int CResTreeModel::ReplaceImage() {
  CResourceItem* image = GetResourceOfItem(GetFirstSelected());
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  // The pointers are fetched first but used only after these tests. 0 is returned when the command
  // does not apply; a dialog that changes nothing still gives 1, so no warning follows.
  if (!CanReplaceImage() || !image || !document || !m_dialogs) return 0;
  if (m_dialogs->ReplaceImage(*image)) Refresh(*document);
  return 1;
}

// One method for both directions: compress chooses which, and the selection rules are the same.
int CResTreeModel::CompressImages(bool compress) {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!CanCompressImages() || !document) return 0;
  document->CompressImages(SelectedResources(), compress ? TRUE : FALSE);
  return 1;
}

bool CResTreeModel::Is16BitConversionOn(TreeItem item) const {
  const CPrjDoc* document = GetProjectOfItem(item);
  return document && document->Is16BitConversionOn();
}

int CResTreeModel::Toggle16BitConversion() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  // Works from a single selected image folder, although the setting belongs to the whole project.
  // Touch follows because the tree's contents stay the same and just the check mark's state has
  // changed.
  if (!document || m_selected.size() != 1 || !IsImageFolder(GetFirstSelected())) return 0;
  document->Toggle16BitConversion();
  Touch();
  return 1;
}

int CResTreeModel::ReplaceFont() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!CanReplaceFont() || !document || !m_dialogs) return 0;
  // The key is copied out before the font is replaced, as the refresh afterwards may delete the
  // item it comes from.
  const CString key = GetText(GetFirstSelected());
  if (document->ReplaceFont(key, [&](const LOGFONTA& font) { return m_dialogs->ChooseFont(*document, font); })) {
    Refresh(*document);
    Touch();
  }
  return 1;
}

int CResTreeModel::OpenImageReferringPages() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!document) return 0;
  // A rich page names its pictures in its rows: the project selects the
  // pages that do.
  if (document->IsKelvoGraphicsProject()) {
    document->ShowResourceUsage(SelectedResources());
    return 1;
  }
  // The pictures go to the project in the tree's order, not the order in
  // which they were picked.
  std::vector<CResourceItem*> resources;
  // The walk needs a std::function because a lambda cannot call itself by name. It visits each
  // item before its children and begins at the project, so selected items elsewhere in the tree
  // are not collected.
  std::function<void(TreeItem)> walk = [&](TreeItem at) {
    for (TreeItem child : GetChildren(at)) {
      if (IsSelected(child))
        if (CResourceItem* resource = GetResourceOfItem(child)) resources.push_back(resource);
      walk(child);
    }
  };
  walk(GetProjectItemOf(document));
  document->OpenReferringPages(resources);
  return 1;
}

int CResTreeModel::OpenFontReferringPages() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  // The host is needed by the callback below, which opens the page that is active in the document
  // at the time it is called.
  if (!document || !m_host) return 0;
  std::vector<CString> keys;
  for (TreeItem item : m_selected)
    if (IsFontItem(item)) keys.push_back(GetText(item));
  document->GetFontData().OpenPagesUsingFonts(document, keys, [this](CPrjDoc& doc) {
    if (CPrjItem* page = doc.GetActivePageItem()) m_host->OpenPageView(doc, *page);
  });
  return 1;
}

// Folders open or close whether they are selected or not. For the rest, the item must be the only
// one selected, so a double click within a larger selection does nothing.
void CResTreeModel::OnDoubleClick(TreeItem item) {
  if (IsImageFolder(item) || IsSoundFolder(item) || IsFontFolder(item)) {
    SetExpanded(item, !IsExpanded(item));
    return;
  }
  if (item == kNoTreeItem || !IsSelected(item) || m_selected.size() != 1) return;
  if (IsImageItem(item) && m_dialogs) {
    m_dialogs->ShowImageProperties(GetImageProperties(item));
    // After the properties have been shown, the preview under the mouse stays off until
    // ToggleMouseOverPreview lifts the suspension. The stored setting is not changed.
    m_bPreviewSuspended = true;
  } else if (IsFontItem(item) && m_dialogs)
    m_dialogs->ShowFontProperties(GetFontProperties(item));
  else if (IsSoundItem(item))
    ShowSoundProperties();
}

int CResTreeModel::ExportImages() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!CanExportImages() || !document || !m_dialogs) return 0;
  // Each picture gets its own proposal and dialog. Cancelling or failing on one moves on to the
  // next, so the rest of the selection can still be exported.
  for (CResourceItem* resource : SelectedResources()) {
    CImageResource* image = resource->GetImageResource();
    if (!image) continue;
    CResourceExportModel model;
    model.ProposeFor(document->GetPathName(), resource->GetFileName(), image->GetFormat());
    if (!m_dialogs->RunImageExport(model)) continue;
    CString error;
    if (!ExportImageFile(*image, model.exportPath, model.formatIndex, &error)) {
      qv::model::TellDesigner(document, "Could not export '" + model.exportPath + "': " + error + ".",
                              MB_OK | MB_ICONERROR);
      continue;
    }
    if (model.openAfterExport) m_dialogs->OpenFile(model.exportPath);
  }
  return 1;
}

int CResTreeModel::ExportSounds() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!AreAllSelectedSounds() || !document || !m_dialogs) return 0;
  for (TreeItem item : m_selected) {
    CSoundObj* sound = GetSoundOfItem(item);
    // The sound is looked up afresh for each item, and an item without one is skipped.
    if (!sound) continue;
    CSoundExportModel model(document->IsKelvoGraphicsProject() != FALSE);
    model.ProposeFor(document->GetPathName(), sound->GetSoundName());
    if (!m_dialogs->RunSoundExport(model)) continue;
    if (!sound->ExportSound(model.exportPath)) {
      qv::model::TellDesigner(document, "Could not export '" + model.exportPath + "': the file cannot be written.",
                              MB_OK | MB_ICONERROR);
      continue;
    }
    if (model.openAfterExport) m_dialogs->OpenFile(model.exportPath);
  }
  return 1;
}

int CResTreeModel::DeleteSounds() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!CanDeleteSounds() || !document) return 0;
  // The folder is noted while the selected item still exists; once the refresh has removed the
  // sound, its parent could not be asked for.
  const TreeItem folder = GetParent(GetFirstSelected());
  CObList sounds;
  for (TreeItem item : m_selected)
    if (CSoundObj* sound = GetSoundOfItem(item)) {
      // The preview is closed before the object is deleted, so that no sound goes on playing from
      // an object that has gone.
      sound->ClosePreview();
      sounds.AddTail(sound);
    }
  if (document->IsKelvoGraphicsProject() && sounds.GetCount() >= 2) {
    AppMessageBox("Please delete one sound file at a time", MB_OK);
    // Returning 1 marks the key as dealt with, so OnKey does not add its own warning to this
    // message. Nothing has been deleted at this point.
    return 1;
  }
  if (sounds.GetCount() > 0) document->DeleteSoundObjects(sounds);
  Refresh(*document);
  // The selection moves to the folder, or is emptied if the refresh took the folder away.
  if (Exists(folder))
    m_selected.assign(1, folder);
  else
    m_selected.clear();
  Touch();
  return 1;
}

int CResTreeModel::ShowSoundProperties() {
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  if (!IsSingleSoundSelected() || !document || document->IsKelvoGraphicsProject()) return 0;
  CSoundObj* sound = GetSoundOfItem(GetFirstSelected());
  if (!sound) return 0;
  CSoundManagerModel manager(document);
  manager.TakeProjectJoins();
  manager.EditSoundProperties(*sound, [](CSoundObj& s) { return s.ShowPropertiesDialog(nullptr); });
  return 1;
}

int CResTreeModel::PlaySound() {
  if (!IsSingleSoundSelected()) return 0;
  CSoundObj* sound = GetSoundOfItem(GetFirstSelected());
  if (!sound) return 0;
  // A preview that is already running is closed first, so playing again starts from the beginning.
  sound->ClosePreview();
  CPrjDoc* document = GetProjectOfItem(GetFirstSelected());
  // The player comes from the project's context and is passed as null when there is no project. A
  // failure is reported here and the command still counts as carried out.
  if (!sound->PlayPreview(document ? document->GetContext().soundPlayer : nullptr)) {
    CString message;
    message.Format("Could not play sound file '%s'.", sound->GetSoundName().GetString());
    qv::model::TellDesigner(document, message, MB_OK | MB_ICONWARNING);
  }
  return 1;
}

// Can be called when nothing is playing; the selection has to be one sound, otherwise 0 is
// returned.
int CResTreeModel::StopSound() {
  if (!IsSingleSoundSelected()) return 0;
  if (CSoundObj* sound = GetSoundOfItem(GetFirstSelected())) sound->ClosePreview();
  return 1;
}

bool CResTreeModel::IsSingleImageSelected() const {
  return m_bActive && m_selected.size() == 1 && IsImageItem(m_selected.front());
}

bool CResTreeModel::IsSingleFontSelected() const {
  return m_bActive && m_selected.size() == 1 && IsFontItem(m_selected.front());
}

int CResTreeModel::ShowProperties() {
  // Sounds come before the test for m_dialogs because they show their own dialog through the sound
  // object. Images and fonts need m_dialogs.
  if (IsSingleSoundSelected()) return ShowSoundProperties();
  if (!m_dialogs) return 0;
  if (IsSingleImageSelected()) {
    m_dialogs->ShowImageProperties(GetImageProperties(GetFirstSelected()));
    m_bPreviewSuspended = true;
    return 1;
  }
  if (IsSingleFontSelected()) {
    m_dialogs->ShowFontProperties(GetFontProperties(GetFirstSelected()));
    return 1;
  }
  return 0;
}

// The number of colours is two to the power of the bit depth: 4 bits give 16, 16 bits give 65536.
// A depth of 24 has no case and takes the default, and 32 bits are 24 of colour plus 8 of alpha. A
// depth of 0 gives an empty text.
CString DescribeImageColors(const CImageResource& image) {
  switch (image.GetBitsPerPixel()) {
    case 0: return CString();
    case 1: return "2 Colors";
    case 2: return "4 Colors";
    case 4: return "16 Colors";
    case 8: return "256 Colors";
    case 16: return "65536 Colors";
    case 32: return "16.7 Million Colors + Alpha";
    default: return "16.7 Million Colors";
  }
}

// A picture of 100 by 50 pixels at 24 bits takes 100 * 50 * 24 / 8 = 15000 bytes for display,
// shown as "14.6 KB". The width is made a double before multiplying, so large pictures do not
// overflow an int. Exactly 1024 bytes already read "1.0 KB".
CString FormatImageSize(const CImageResource& image, bool display) {
  // The file's bytes as imported; the pixels at their depth as shown.
  const double bytes = display ? static_cast<double>(image.GetWidth()) * image.GetHeight() * image.GetBitsPerPixel() / 8
                               : static_cast<double>(image.GetSize());
  CString text;
  if (bytes < 1024)
    text.Format("%.0f Bytes", bytes);
  else if (bytes < 1024.0 * 1024)
    text.Format("%.1f KB", bytes / 1024);
  else
    text.Format("%.1f MB", bytes / (1024.0 * 1024));
  return text;
}

bool CResTreeModel::IsMouseOverPreviewOn() const {
  // Two things must agree: the stored setting, which is on unless "0", and no suspension by the
  // image properties.
  return !m_bPreviewSuspended && m_shell.App().GetProfileString("ProjectTree", "MouseOverPreviewImage", "1") != "0";
}

void CResTreeModel::ToggleMouseOverPreview() {
  // The state is read before the suspension is lifted. With the setting at "1" but suspended, on
  // is false, so "1" is written and the preview comes back; with the order reversed the same key
  // press would turn it off.
  const bool on = IsMouseOverPreviewOn();
  m_bPreviewSuspended = false;
  m_shell.App().WriteProfileString("ProjectTree", "MouseOverPreviewImage", on ? "0" : "1");
  Touch();
}

// Null tells the caller to show no preview: it is switched off, the item is not an image, or, as
// for built-in pictures, no resource belongs to it.
CImageResource* CResTreeModel::GetPreviewImage(TreeItem item) const {
  if (!IsMouseOverPreviewOn() || !IsImageItem(item)) return nullptr;
  CResourceItem* resource = GetResourceOfItem(item);
  return resource ? resource->GetImageResource() : nullptr;
}

CResFontProperties CResTreeModel::GetFontPreview(TreeItem item) {
  CResFontProperties p = GetFontProperties(item);
  // A face replaced by a similar one counts as installed here, since GetFontProperties sets the
  // flag for it as well.
  if (p.installed) {
    p.sample = "AaBbCc";
  } else {
    p.sample = "Uninstalled Font";
    // The structure is cleared first, which also removes the italic flag GetFontProperties sets
    // for a missing face. The notice is then drawn upright in Times New Roman.
    p.font = LOGFONTA{};
    p.font.lfHeight = 16;
    qv::SetFaceName(p.font, "Times New Roman");
  }
  return p;
}

CResImageProperties CResTreeModel::GetImageProperties(TreeItem item) {
  CResImageProperties p;
  CResourceItem* resource = GetResourceOfItem(item);
  CImageResource* image = resource ? resource->GetImageResource() : nullptr;
  const CString path = resource ? resource->GetFileName() : CString();
  p.title = path + " Properties";
  // Without an image the result has a title and nothing else, so the other fields must be expected
  // to be empty.
  if (!image) return p;
  // The image the panel shows is the project's picture of the file.
  p.displayed = image;
  p.original = image;
  p.displayColors = DescribeImageColors(*image);
  // Both halves describe the same image; what differs is the size. At 640 by 480 pixels and 24
  // bits the display size is 921600 bytes, "900.0 KB", while the original size is that of the
  // imported file.
  p.displaySize = FormatImageSize(*image, true);
  p.displayBits.Format("%s%d%s", "Display: ", image->GetBitsPerPixel(), " Bits");
  p.width.Format("%d", image->GetWidth());
  p.height.Format("%d", image->GetHeight());
  p.colors = DescribeImageColors(*image);
  p.size = FormatImageSize(*image, false);
  p.originalBits.Format("%s%d%s", "Original: ", image->GetBitsPerPixel(), " Bits");
  return p;
}

// Rebuilds the font from the item's text. If the face is missing, the panel may name a similar
// one, which is then shown and counted as installed; otherwise the font is marked italic and the
// sample says that it is not available.
CResFontProperties CResTreeModel::GetFontProperties(TreeItem item) {
  CResFontProperties p;
  CPrjDoc* document = GetProjectOfItem(item);
  const CString key = GetText(item);
  if (!document) return p;
  CFontTreeCtrl& fonts = document->GetFontData();
  p.font = CFontTreeCtrl::ParseFontString(key);
  // The register is given the font as the key describes it, before a similar face or the italic
  // flag goes into p.font.
  fonts.SetCurrentFont(p.font);
  p.name = p.font.lfFaceName;
  p.installed = m_shell.App().IsFaceInstalled(p.name) != FALSE;
  if (!p.installed) {
    char similar[100] = {};
    if (pnlGetSimilarFontName(similar, 100, p.font.lfFaceName, document->GetPanelType()) == 2) {
      qv::SetFaceName(p.font, similar);
      p.name = similar;
      p.installed = true;
    } else {
      p.font.lfItalic = 1;
    }
  }
  p.size = fonts.GetPointSize();
  p.style = fonts.GetStyleName();
  // The count is asked for with the item's own key, so a substituted face does not change it.
  p.useCount.Format("%d", fonts.GetFontUseCount(document, key));
  p.sample = p.installed ? "AaBbYyZz" : "Font Not Available";
  return p;
}

// Sums the selection up as one number: 6 for images, 8 for sounds, 9 for an image folder, 11 for a
// sound folder, 2 if a project is among the items and 1 if nothing fits. Two images of one folder
// give 6, an image and a sound 1, an image and a font still 6, because the font is passed over.
int CResTreeModel::ClassifyDragSelection() const {
  if (m_selected.empty()) return 1;
  int kind = 0;
  TreeItem parent = kNoTreeItem;
  bool project = false;
  for (TreeItem item : m_selected) {
    if (IsRootItem(item)) return 1;
    if (IsProjectItem(item)) {
      project = true;
      continue;
    }
    int own = 0;
    if (IsImageItem(item))
      own = 6;
    else if (IsSoundItem(item))
      own = 8;
    else if (IsImageFolder(item))
      own = 9;
    else if (IsSoundFolder(item))
      own = 11;
    if (own == 0) continue;  // fonts and built-in folders count for nothing
    // The first item that counts sets kind and parent, and each later one must match both. A
    // mismatch ends the search at once, even if a project was seen before.
    if (kind != 0 && (own != kind || GetParent(item) != parent)) return 1;
    kind = own;
    parent = GetParent(item);
  }
  if (project) return 2;
  return kind == 0 ? 1 : kind;
}

// The resource test matters for built-in pictures: they classify as 6 but have no entry in the
// map, so they cannot be dropped on a page.
bool CResTreeModel::CanDragImageToPage() const {
  return ClassifyDragSelection() == 6 && m_selected.size() == 1 && GetDraggedImage() != nullptr;
}

bool CResTreeModel::CanDrag() const {
  const int kind = ClassifyDragSelection();
  return kind == 6 || kind == 8;
}

// Gives 5 for a drop on a page, 2 for a copy into another project and 4 for a refusal. Dragging
// a.bmp from project A, its own folder and A itself give 4, the image folder of B can give 2, and
// the sound folder of B gives 4.
int CResTreeModel::GetDropAction(TreeItem target, bool overPageView) const {
  const int kind = ClassifyDragSelection();
  if (target == kNoTreeItem) return overPageView && CanDragImageToPage() ? 5 : 4;
  if (kind != 6 && kind != 8) return 4;
  const TreeItem dragged = GetFirstSelected();
  const TreeItem folder = GetParent(dragged), source = GetParent(folder);
  const bool images = kind == 6;
  // Another project's item, or its folder of the kind.
  const bool ownFolder = images ? IsImageFolder(target) : IsSoundFolder(target);
  if (!(ownFolder && target != folder) && !(IsProjectItem(target) && target != source)) return 4;
  CPrjDoc* document = GetProjectOfItem(target);
  // Comparing documents also covers a dragged built-in picture deep in subfolders, for which
  // source is a folder and not the project.
  if (!document || document == GetProjectOfItem(dragged)) return 4;
  if (images) {
    // Pictures go to a project that may change them, on a panel that
    // shows them.
    CProjectPanelScope panel(document);
    if (IsProjectLocked(target) || pnlIsSoundOnlyPanel() || pnlGetPanelCodeForPanel(document->GetPanelType()) == 11 ||
        pnlGetPanelCodeForPanel(document->GetPanelType()) == 7)
      return 4;
  } else {
    char definition[96] = {};
    // A panel without any sound definition cannot take sounds, the same test that turns the sound
    // entries off in the menu.
    if (!pnlGetFirstSoundDef(definition, 95, document->GetPanelType())) return 4;
  }
  return 2;
}

bool CResTreeModel::DropOnProject(TreeItem target) {
  // The full test is repeated at the drop, and it also ensures that both projects exist, so the
  // pointers below are used without further checks.
  if (GetDropAction(target, false) != 2) return false;
  CPrjDoc* source = GetProjectOfItem(GetFirstSelected());
  CPrjDoc* document = GetProjectOfItem(target);
  const bool images = ClassifyDragSelection() == 6;
  // Through the clipboard, as Copy and Paste.
  if (images) {
    source->CopyImagesToClipboard(SelectedResources());
    document->PasteImages();
  } else {
    CObList sounds;
    for (TreeItem item : m_selected)
      if (CSoundObj* sound = GetSoundOfItem(item)) sounds.AddTail(sound);
    source->CopySoundsToClipboard(sounds);
    document->PasteSounds();
  }
  // Only the target is refreshed, since copying leaves the source as it was. As with Copy, the
  // clipboard's former contents are replaced.
  Refresh(*document);
  SetCurrentProject(GetProjectItemOf(document));
  Touch();
  return true;
}

// Files go to the application's active project, or to the bold one if none is active. Each file is
// sorted by its extension; other kinds are passed over without a message.
void CResTreeModel::OnDropFiles(const std::vector<CString>& paths) {
  CPrjDoc* document = m_shell.App().GetActiveDocument();
  if (!document) document = GetCurrentProject();
  if (!document || !m_dialogs) return;
  const bool richPages = document->IsKelvoGraphicsProject() != FALSE;
  for (const CString& path : paths) {
    const CString extension = UpperExtension(path);
    if (extension == ".BMP" || extension == ".PCX" || extension == ".DIB" || extension == ".JPG" ||
        extension == ".PNG" || extension == ".GIF") {
      if (richPages && extension != ".BMP" && extension != ".PNG" && extension != ".JPG") {
        CString message;
        message.Format("%s images not supported in this project", extension.GetString());
        AppMessageBox(message, MB_OK);
        // A picture type the project does not take ends the whole drop: files before it have been
        // handed over, those after it are not looked at. A sound of the wrong kind only skips
        // itself.
        break;
      }
      m_dialogs->ImportImageFiles(*document, {path});
    } else if (extension == ".WAV" || extension == ".MP3") {
      CString lower = path;
      lower.MakeLower();
      const bool mp3 = lower.Find(".mp3") >= 0;
      if (richPages && !mp3)
        AppMessageBox("Only .MP3 sound files may be added to Norvane Graphics projects", MB_OK);
      else if (!richPages && mp3)
        AppMessageBox("Only .WAV sound files are supported by this panel", MB_OK);
      else
        m_dialogs->ImportSoundFiles(*document, {path});
    }
  }
  Refresh(*document);
  Touch();
}

CResourceItem* CResTreeModel::GetDraggedImage() const {
  return m_selected.size() == 1 ? GetResourceOfItem(m_selected.front()) : nullptr;
}

// Decides how much work an event needs. Changes to resources, objects or pages refresh that
// project, while a new active project or file name needs only the labels and the bold put right.
void CResTreeModel::OnDocumentChanged(const qv::document::CDocumentEvent& event) {
  if (!event.document) return;
  switch (event.kind) {
    case qv::document::CDocumentEvent::kResourceChanged:
    case qv::document::CDocumentEvent::kObjectAdded:
    case qv::document::CDocumentEvent::kObjectRemoved:
    case qv::document::CDocumentEvent::kPageAdded:
    case qv::document::CDocumentEvent::kPageRemoved: Refresh(*event.document); break;
    case qv::document::CDocumentEvent::kObjectChanged:
      // A refresh goes through the objects of the pages to count fonts again, so an object change
      // leads to one only when it may concern fonts.
      if (event.update == ViewUpdate::kEverything || event.update == ViewUpdate::kFonts) Refresh(*event.document);
      break;
    case qv::document::CDocumentEvent::kActiveChanged:
    case qv::document::CDocumentEvent::kFileNameChanged:
      // The active project is the bold one; each is named by its file.
      SyncProjects();
      break;
    case qv::document::CDocumentEvent::kDocumentClosing:
      // The project's items go with it now, before it is destroyed.
      if (m_projects.count(event.document)) RemoveDocument(*event.document);
      break;
    default: break;
  }
}

}  // namespace qv::windows
