/*
 * Holds the project tree as data, keeps it in step with the open documents and runs the commands
 * given on it. CTreeModel is a plain store of items by handle; CPrjTreeModel adds projects, pages,
 * folders and references, whose kind is told by their image number. Commands change the document,
 * and SyncPages then brings the items in line. Folders are the bracketed parts of page names, so
 * moving or renaming one means renaming pages. Selection changes go to the shell's folder model,
 * which the shell's page commands read. Menus come from a table of conditions and end in
 * RunCommand.
 */
#include "qvdocument/toolsession.h"
#include "qvwinmodels/prjtree.h"
#include "prjtreestructure.h"
#include "qvwinmodels/prjtreedrag.h"

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

#include "qvwinmodels/pastespecial.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/searchtree.h"
#include "qvwinmodels/themescan.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvapp/projectpanel.h"
#include "qvcore/stringtable.h"
#include "qvdocument/actions.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/pagedata.h"
#include "qvpageview/viewcommands.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/richpages.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvshell/seams.h"
#include "qvshell/shell.h"
#include "qvui/clipboard.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvdocument/pageops.h"

namespace qv::windows {

// ==== The plain tree ==========================================================================

CTreeModel::CTreeModel() { m_items[kNoTreeItem] = Node{}; }

// Returns the new handle, or kNoTreeItem when the parent is unknown. Handles count upwards and are
// not given out twice, so an old handle cannot come to mean another item. A given after takes
// precedence over where; if it is not among the siblings, the item goes to the end.
TreeItem CTreeModel::Insert(TreeItem parent, const CString& text, int image, InsertAt where, TreeItem after) {
  auto found = m_items.find(parent);
  if (found == m_items.end()) return kNoTreeItem;
  const TreeItem item = m_next++;
  Node node;
  node.parent = parent;
  node.text = text;
  node.image = image;
  std::vector<TreeItem>& siblings = m_items[parent].children;
  auto at = siblings.end();
  if (after != kNoTreeItem) {
    at = std::find(siblings.begin(), siblings.end(), after);
    if (at != siblings.end()) ++at;
  } else if (where == InsertAt::kFirst) {
    at = siblings.begin();
  } else if (where == InsertAt::kSorted) {
    // Finds the first sibling that sorts after the text, without regard to case. This gives a
    // sorted result if the siblings are in that order already.
    at = std::find_if(siblings.begin(), siblings.end(),
                      [&](TreeItem other) { return m_items[other].text.CompareNoCase(text) > 0; });
  }
  siblings.insert(at, item);
  m_items[item] = std::move(node);
  Touch();
  return item;
}

// Removes the item with everything below it. The node of kNoTreeItem is the parent of the top
// items and has to stay, so a call for it is ignored.
void CTreeModel::Delete(TreeItem item) {
  if (item == kNoTreeItem || !Exists(item)) return;
  DeleteChildren(item);
  std::vector<TreeItem>& siblings = m_items[m_items[item].parent].children;
  // The handle leaves its parent's list before its own node goes, since the parent is looked up
  // through that node.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
  m_items.erase(item);
  Touch();
}

void CTreeModel::DeleteChildren(TreeItem item) {
  if (!Exists(item)) return;
  // Works on a copy, because each Delete takes the child out of the very list that is being
  // walked.
  const std::vector<TreeItem> children = m_items[item].children;
  for (TreeItem child : children) Delete(child);
}

// Top items and unknown ones both give kNoTreeItem, so a loop that walks upwards ends without a
// check of its own.
TreeItem CTreeModel::GetParent(TreeItem item) const {
  auto found = m_items.find(item);
  return found == m_items.end() || item == kNoTreeItem ? kNoTreeItem : found->second.parent;
}

// Returns a reference to the live list, or to a shared empty one for an unknown item. A caller
// that inserts or deletes below the same item while looping has to copy it first.
const std::vector<TreeItem>& CTreeModel::GetChildren(TreeItem item) const {
  static const std::vector<TreeItem> none;
  auto found = m_items.find(item);
  return found == m_items.end() ? none : found->second.children;
}

CString CTreeModel::GetText(TreeItem item) const {
  auto found = m_items.find(item);
  return found == m_items.end() ? CString() : found->second.text;
}

// Touch is called when the text really changes, so a sync that sets the same labels again does not
// count as a change. SetImage, SetBold and SetExpanded follow the same rule.
void CTreeModel::SetText(TreeItem item, const CString& text) {
  auto found = m_items.find(item);
  if (found == m_items.end() || found->second.text == text) return;
  found->second.text = text;
  Touch();
}

// An unknown item gives -1, which lies outside the image ranges the kind tests ask for.
int CTreeModel::GetImage(TreeItem item) const {
  auto found = m_items.find(item);
  return found == m_items.end() ? -1 : found->second.image;
}

void CTreeModel::SetImage(TreeItem item, int image) {
  auto found = m_items.find(item);
  if (found == m_items.end() || found->second.image == image) return;
  found->second.image = image;
  Touch();
}

bool CTreeModel::IsBold(TreeItem item) const {
  auto found = m_items.find(item);
  return found != m_items.end() && found->second.bold;
}

void CTreeModel::SetBold(TreeItem item, bool bold) {
  auto found = m_items.find(item);
  if (found == m_items.end() || found->second.bold == bold) return;
  found->second.bold = bold;
  Touch();
}

bool CTreeModel::IsExpanded(TreeItem item) const {
  auto found = m_items.find(item);
  return found != m_items.end() && found->second.expanded;
}

void CTreeModel::SetExpanded(TreeItem item, bool expanded) {
  auto found = m_items.find(item);
  if (found == m_items.end() || found->second.expanded == expanded) return;
  found->second.expanded = expanded;
  Touch();
}

// Walks up from item to the top. With kNoTreeItem as item the loop does not run and the answer is
// false, which lets callers ask about an empty caret or anchor.
bool CTreeModel::IsAncestorOrSelf(TreeItem ancestor, TreeItem item) const {
  for (TreeItem walk = item; walk != kNoTreeItem; walk = GetParent(walk))
    if (walk == ancestor) return true;
  return false;
}

// A negative result of compare puts a in front of b. The sort is stable, so children that compare
// equal keep their present order, and Touch is called when the order really changed.
void CTreeModel::SortChildren(TreeItem parent, const std::function<int(TreeItem, TreeItem)>& compare) {
  auto found = m_items.find(parent);
  if (found == m_items.end()) return;
  std::vector<TreeItem>& children = found->second.children;
  const std::vector<TreeItem> before = children;
  std::stable_sort(children.begin(), children.end(), [&](TreeItem a, TreeItem b) { return compare(a, b) < 0; });
  if (children != before) Touch();
}

// Lists the items from top to bottom as they appear, without those below a closed item. Range
// selection and the arrow keys count in this order.
std::vector<TreeItem> CTreeModel::VisibleItems() const {
  std::vector<TreeItem> out;
  std::function<void(TreeItem)> walk = [&](TreeItem parent) {
    for (TreeItem child : GetChildren(parent)) {
      out.push_back(child);
      if (IsExpanded(child)) walk(child);
    }
  };
  walk(kNoTreeItem);
  return out;
}

// ==== The project tree ========================================================================

namespace {

bool Between(int value, int low, int high) { return value >= low && value <= high; }

constexpr const char* kMainPage = "<Main page>";
constexpr const char* kNoPages = "<No pages added>";

}  // namespace

// Builds the root item and registers with the shell, so that the shell can clear the queue of
// pages to open and ask for a project to be shown closed. The second hook exists if the shell's
// tree is a CFolderModelTree. Projects are not read here; SyncProjects adds them.
CPrjTreeModel::CPrjTreeModel(CQuorvelShell& shell, IPrjTreeHost* host)
    : m_shell(shell),
      m_host(host),
      m_structure(std::make_unique<CPrjTreeStructure>(*this)),
      m_dragDrop(std::make_unique<CPrjTreeDragDrop>(*this)) {
  m_root = Insert(kNoTreeItem, "Quorvel", kImageRoot);
  SetExpanded(m_root, true);
  m_shell.SetPageOpenQueueCanceller(this, [this] { ClearOpenQueue(); });
  if (auto* shellTree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree()))
    shellTree->SetFocusCollapsedHandler(this, [this](CPrjDoc& project) { FocusProjectCollapsed(project); });
}

// The callbacks registered in the constructor hold this, so they have to be withdrawn before the
// object goes.
CPrjTreeModel::~CPrjTreeModel() {
  m_shell.ClearPageOpenQueueCanceller(this);
  if (auto* shellTree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree()))
    shellTree->ClearFocusCollapsedHandler(this);
}

// Syncs first, because a project that has just been opened may have no item yet. Does nothing if
// there is still none, as for a detached tree.
void CPrjTreeModel::FocusProjectCollapsed(CPrjDoc& project) {
  SyncProjects();
  const TreeItem item = GetProjectItemOf(&project);
  if (item == kNoTreeItem) return;
  SetExpanded(item, false);
  SelectOnly(item);
  PushSelectionToShell();
  if (m_host) m_host->FocusTree();
}

// ---- Kinds ----------------------------------------------------------------------------------

bool CPrjTreeModel::IsPageItem(TreeItem item) const {
  // Popup windows (images 29 and 30) and window layouts (63, 65 and 66) count as pages here. A
  // caller that wants ordinary pages has to rule them out as well, as CanMarkFirstPage does.
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return Between(image, 6, 12) || image == 29 || image == 30 || image == 63 || image == 65 || image == 66;
}

bool CPrjTreeModel::IsPopupPageItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  // These images are the subpages, which is what the name means throughout this model. Popup
  // windows answer to IsPopupWindowItem.
  const int image = GetImage(item);
  // The indicators of the page groups' branch are entries of the groups.
  return (Between(image, 13, 17) || image == 20) && !IsInPageGroupsBranch(item);
}

bool CPrjTreeModel::IsPopupWindowItem(TreeItem item) const {
  return Exists(item) && !IsRootItem(item) && !IsProjectItem(item) && Between(GetImage(item), 29, 30);
}

bool CPrjTreeModel::IsWindowLayoutItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return image == 63 || image == 65 || image == 66;
}

bool CPrjTreeModel::IsAnyFolderItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  // The folder images form closed and open pairs, listed in SetExpanded. 55 is in none of those
  // pairs and is left out.
  return Between(image, 53, 61) && image != 55;
}

bool CPrjTreeModel::IsPlaceholderItem(TreeItem item) const {
  return Exists(item) && !IsRootItem(item) && !IsProjectItem(item) && GetImage(item) == kImagePlaceholder;
}

bool CPrjTreeModel::IsFirstPageItem(TreeItem item) const {
  return Exists(item) && !IsRootItem(item) && GetImage(item) == kImageFirstPage;
}

bool CPrjTreeModel::IsBranchItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return Between(image, 21, 24) || image == 47 || image == 48 || image == 64 || image == 67 || image == 68;
}

// Marks matching items below item in bold and opens the way to them; returns whether anything
// matched. Kinds 1 and 6 compare with text, which must be lower case already because only the
// labels are lowered here. Items that do not match lose the bold of an earlier search.
bool CPrjTreeModel::HighlightMatches(TreeItem item, int kind, const CString& text) {
  bool found = false;
  const auto matches = [&](TreeItem child) {
    switch (kind) {
      case 1: {
        // The label is searched as shown, with its join part, so a search for "join:5" finds pages
        // by number too.
        CString label = GetText(child);
        label.MakeLower();
        return label.Find(text) >= 0;
      }
      case 2: return GetImage(child) == kImageFirstPage;
      case 3: return GetImage(child) == kImagePageWarning || GetImage(child) == 20;
      case 4: return GetImage(child) == kImagePreviewPage;
      case 5: return GetImage(child) == kImageBrokenReference;
      case 6: {
        // Kind 6 looks at the objects on the page and needs the whole type name to agree, while
        // kind 1 is content with a part of the label.
        CPrjItem* page = GetPageOfItem(child);
        CObList* objects = page ? page->GetDrawObjList() : nullptr;
        for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
          const auto* object = dynamic_cast<const CDrawObj*>(objects->GetNext(pos));
          if (!object) continue;
          CString type = ObjectTypeName(object->GetClassID());
          type.MakeLower();
          if (!type.IsEmpty() && type == text) return true;
        }
        return false;
      }
      default: return false;
    }
  };
  // Opens every ancestor below the root, so the match is in view, and records the result for the
  // return value.
  const auto show = [&](TreeItem match) {
    SetBold(match, true);
    for (TreeItem up = GetParent(match); up != kNoTreeItem && !IsRootItem(up); up = GetParent(up))
      SetExpanded(up, true);
    found = true;
  };
  const std::vector<TreeItem> children = GetChildren(item);
  for (TreeItem child : children) {
    const CString label = GetText(child);
    const bool branch = IsBranchItem(child) && (label == "Popup Windows" || label == "Window Layout");
    if (IsAnyFolderItem(child) || branch) {
      // An empty folder or branch is passed over as a whole: it is neither matched by name nor
      // cleared of a mark.
      if (GetChildren(child).empty()) continue;
      // A folder's label is tested by name; a mark of an earlier search
      // goes in any case.
      if (kind == 1 && matches(child))
        show(child);
      else
        SetBold(child, false);
      // Each recursive call starts with its own found, so the results have to be joined here.
      if (HighlightMatches(child, kind, text)) found = true;
      continue;
    }
    if (!IsPageItem(child) && !IsPopupPageItem(child) && !IsObjectItem(child)) continue;
    if (matches(child))
      show(child);
    else
      SetBold(child, false);
    // References are the children of pages, and the search goes down to them for kind 5 alone,
    // whose target is the broken reference.
    if (kind == 5 && !GetChildren(child).empty() && HighlightMatches(child, kind, text)) found = true;
  }
  return found;
}

bool CPrjTreeModel::IsObjectItem(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item)) return false;
  const int image = GetImage(item);
  return image == kImageReference || image == kImageVisibleReference || image == kImageBrokenReference;
}

// Gives null for anything that is not a reference of an ordinary page. References on rich pages
// are kept apart, in m_richReferenceItems.
CDrawObj* CPrjTreeModel::GetObjectOfItem(TreeItem item) const {
  auto found = m_objectItems.find(item);
  return found == m_objectItems.end() ? nullptr : found->second;
}

// Searches the whole map, since it is keyed by item. A null object finds nothing as long as no
// item is stored for null.
TreeItem CPrjTreeModel::GetObjectItem(const CDrawObj* object) const {
  for (const auto& [item, held] : m_objectItems)
    if (held == object) return item;
  return kNoTreeItem;
}

// A reference whose subpage exists reads like "Keypad (join:5, left:10, top:20)", one whose
// subpage is gone "Keypad (No source subpage)". An object that is no reference gives an empty
// label. CutJoin can take the first form apart again.
CString CPrjTreeModel::GetReferenceLabel(const CDrawObj& object) const {
  const auto* reference = dynamic_cast<const CSubObject*>(&object);
  if (!reference) return CString();
  const CPrjItem* page = dynamic_cast<const CPrjItem*>(object.GetPageItem());
  const CPrjDoc* document = page ? page->GetDocument() : nullptr;
  const CString name = reference->GetSubpageName();
  if (document && document->FindPageByName(name)) {
    CString label;
    label.Format("%s%sjoin:%d, left:%d, top:%d%s", name.GetString(), " (", object.GetMainJoin(),
                 object.GetPosition().left, object.GetPosition().top, ")");
    if (m_bShowFolders) label.TrimLeft();
    return label;
  }
  CString label = name;
  if (m_bShowFolders) {
    if (label.IsEmpty()) label = kMainPage;
    label.TrimLeft();
  }
  return label + " (No source subpage)";
}

// The image follows the same test as the label: without a document or a page of that name it is
// the broken one. Otherwise the pickable flag chooses between the two ordinary images.
int CPrjTreeModel::GetReferenceImage(const CDrawObj& object) const {
  const auto* reference = dynamic_cast<const CSubObject*>(&object);
  if (!reference) return 0;
  const CPrjItem* page = dynamic_cast<const CPrjItem*>(object.GetPageItem());
  const CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!document || !document->FindPageByName(reference->GetSubpageName())) return kImageBrokenReference;
  return reference->IsPickable() ? kImageVisibleReference : kImageReference;
}

// Brings the reference items below one page in line with the objects on it. If the same objects
// stand in the same order, the items stay and just get new labels and images, so selection and
// caret survive a move or a rename. Otherwise all of them are made anew.
void CPrjTreeStructure::SyncReferences(CPrjItem& page) {
  const TreeItem pageItem = m_tree.GetPageItem(&page);
  if (pageItem == kNoTreeItem || page.IsFolderPlaceholder()) return;
  CPrjDoc* document = page.GetDocument();
  if (!document) return;
  if (document->IsKelvoGraphicsProject()) {
    SyncRichReferences(page, pageItem);
    // With its references listed, the page's own label follows its name
    // and its page join.
    m_tree.SetText(pageItem, m_tree.GetPageLabel(page));
    return;
  }
  struct Wanted {
    CDrawObj* object;
    CString label;
    int image;
  };
  std::vector<Wanted> wanted;
  CObList& objects = *page.GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
    if (object && object->GetClassID() == 10 && dynamic_cast<CSubObject*>(object))
      wanted.push_back({object, m_tree.GetReferenceLabel(*object), m_tree.GetReferenceImage(*object)});
  }
  // The page may list its references by label instead of in object order. The stable sort keeps
  // object order among equal labels, so the comparison below does not see a change where there is
  // none.
  if (page.GetPageData()->m_nObjectSort == 1)
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.label.CompareNoCase(b.label) < 0; });
  const std::vector<TreeItem> children = m_tree.GetChildren(pageItem);
  bool same = children.size() == wanted.size();
  // Position counts as well as membership: two objects that swapped places make the items be
  // rebuilt.
  for (size_t i = 0; same && i < wanted.size(); ++i) same = m_tree.GetObjectOfItem(children[i]) == wanted[i].object;
  if (!same) {
    DeleteReferenceItems(pageItem);
    for (const Wanted& entry : wanted)
      m_tree.m_objectItems[m_tree.Insert(pageItem, entry.label, entry.image)] = entry.object;
    return;
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    m_tree.SetText(children[i], wanted[i].label);
    m_tree.SetImage(children[i], wanted[i].image);
  }
}

// A rich reference reads like "Clock (join: 12, top: 0, left: 40, Z: 3)". A property that is
// missing leaves its place empty, and a record without a property root shows its bare name.
CString CPrjTreeModel::GetRichReferenceLabel(const mySWF& reference) {
  auto value = [&](const char* name) {
    const CProperty* p = reference.PropertyRoot ? reference.PropertyRoot->FindPropertyByDisplayName(name) : nullptr;
    return p ? p->GetValue() : CString();
  };
  if (!reference.PropertyRoot) return reference.Name;
  CString label;
  label.Format("%s (join: %s, top: %s, left: %s, Z: %s)", reference.Name.GetString(), value("DigitalJoin").GetString(),
               value("Top").GetString(), value("Left").GetString(), value("Z").GetString());
  return label;
}

void CPrjTreeStructure::SyncRichReferences(CPrjItem& page, TreeItem pageItem) {
  // A rich page lists the subpage references placed on it, in the order
  // of its container; a subpage host only learns the subpage it shows.
  CPrjDoc* document = page.GetDocument();
  struct Wanted {
    mySWF* record;
    CString label;
    int image;
  };
  std::vector<Wanted> wanted;
  if (page.IsFlashPage() && !page.IsSubpage())
    for (const auto& child : page.GetFlashContainer().Children()) {
      // Records that were removed or that cannot be shown stay in the container, so they are
      // passed over here.
      if (child->Removed || child->IsUnsupported) continue;
      if (child->IsSubpageHost && !child->IsSubpageRef) continue;
      if (!child->IsSubpageRef) continue;
      CPrjItem* subpage = document->FindPageByName(child->Name);
      if (!subpage || !subpage->IsSubpage()) continue;
      // Page numbers shift when pages come, go or move, so the PageID held by the reference is set
      // to the present index. Syncing the tree therefore also writes into the page's container.
      if (child->PropertyRoot)
        if (CProperty* id = child->PropertyRoot->FindPropertyByDisplayName("PageID")) {
          CString index;
          index.Format("%d", document->GetPageIndex(child->Name));
          id->SetValue(index);
        }
      wanted.push_back({child.get(), m_tree.GetRichReferenceLabel(*child),
                        child->Visible ? CPrjTreeModel::kImageVisibleReference : CPrjTreeModel::kImageReference});
    }
  const std::vector<TreeItem> children = m_tree.GetChildren(pageItem);
  // As for ordinary pages, items are kept when records and order agree, and rebuilt otherwise.
  bool same = children.size() == wanted.size();
  for (size_t i = 0; same && i < wanted.size(); ++i)
    same = m_tree.GetRichReferenceOfItem(children[i]) == wanted[i].record;
  if (!same) {
    DeleteReferenceItems(pageItem);
    for (const Wanted& entry : wanted) {
      const TreeItem item = m_tree.Insert(pageItem, entry.label, entry.image);
      m_tree.m_richReferenceItems[item] = entry.record;
      // The record keeps its item as a number stored in a pointer-sized field; it is not an
      // address and must not be followed.
      entry.record->TreeItem = reinterpret_cast<void*>(static_cast<intptr_t>(item));
    }
    return;
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    m_tree.SetText(children[i], wanted[i].label);
    m_tree.SetImage(children[i], wanted[i].image);
  }
}

// Removes the items below a page together with every trace of them: selection, drag item and both
// reference maps. A caret that stood on one moves to the page, so the keyboard position is not
// lost.
void CPrjTreeStructure::DeleteReferenceItems(TreeItem pageItem) {
  // A copy, because Delete shortens the list of children during the loop.
  const std::vector<TreeItem> children = m_tree.GetChildren(pageItem);
  for (TreeItem child : children) {
    m_tree.DeselectItem(child);
    if (m_tree.m_caret == child) m_tree.m_caret = pageItem;
    if (m_tree.m_dragItem == child) m_tree.m_dragItem = kNoTreeItem;
    m_tree.m_objectItems.erase(child);
    m_tree.m_richReferenceItems.erase(child);
    m_tree.Delete(child);
  }
}

mySWF* CPrjTreeModel::GetRichReferenceOfItem(TreeItem item) const {
  auto found = m_richReferenceItems.find(item);
  return found == m_richReferenceItems.end() ? nullptr : found->second;
}

// The reverse of GetRichReferenceOfItem, by a search through the map. The record is compared by
// address and not read, so a pointer whose record is gone does no harm here.
TreeItem CPrjTreeModel::GetRichReferenceItem(const mySWF* reference) const {
  if (!reference) return kNoTreeItem;
  for (const auto& [item, shown] : m_richReferenceItems)
    if (shown == reference) return item;
  return kNoTreeItem;
}

// Finds the project an item belongs to by walking up, once its image shows it to be a known kind.
// The root, an item that does not exist and an unknown kind give kNoTreeItem.
TreeItem CPrjTreeModel::GetProjectItem(TreeItem item) const {
  if (!Exists(item) || item == kNoTreeItem || IsRootItem(item)) return kNoTreeItem;
  if (IsProjectItem(item)) return item;
  const int image = GetImage(item);
  const bool known = IsPageItem(item) || IsPopupPageItem(item) || IsAnyFolderItem(item) || IsPlaceholderItem(item) ||
                     IsBranchItem(item) || image == 4 || image == 5 || image == 18 || image == 19 || image == 46 ||
                     image == kImageSystemBar || image == kImageDockingRelease || Between(image, 25, 52) ||
                     Between(image, 69, 71) || IsInPageGroupsBranch(item);
  if (!known) return kNoTreeItem;
  TreeItem walk = item;
  while (walk != kNoTreeItem && !IsProjectItem(walk)) walk = GetParent(walk);
  return walk;
}

// ---- Names and labels -----------------------------------------------------------------------

CString CPrjTreeModel::CutJoin(const CString& label) {
  // "Main (join:5)" becomes "Main": the blank before the bracket goes too if there is one. A label
  // without a join part is returned as it is.
  const int at = label.Find("(join:");
  if (at < 0) return label;
  CString cut = label.Left(at > 0 && label[at - 1] == ' ' ? at - 1 : at);
  return cut;
}

// "[Rooms] [Attic] Lights" gives Rooms and Attic. The gaps between brackets turn into slashes,
// which makes "[Rooms/Attic] Lights"; the opening bracket goes, the text is cut at the closing one
// and the rest is split at the slashes. A slash inside a folder's name therefore splits it as
// well.
std::vector<CString> CPrjTreeModel::FolderPathOfName(const CString& name) {
  const bool open = name.Find('[') >= 0, close = name.Find(']') >= 0;
  if (!open || !close) return {};
  CString text = name;
  for (const char* gap : {"]   [", "]  [", "] [", "]["}) text.Replace(gap, "/");
  text.Remove('[');
  const int end = text.Find(']');
  if (end >= 0) text = text.Left(end);
  std::vector<CString> folders;
  int start = 0;
  while (start <= text.GetLength()) {
    int slash = text.Find('/', start);
    if (slash < 0) slash = text.GetLength();
    CString part = text.Mid(start, slash - start);
    // Empty parts are left out, so "[]" stands for no folder at all.
    if (!part.IsEmpty()) folders.push_back(part);
    start = slash + 1;
  }
  return folders;
}

// What follows the last closing bracket: "[Rooms] [Attic] Lights" gives "Lights", and a name made
// of folders alone gives an empty text.
CString CPrjTreeModel::OwnNameOf(const CString& name) {
  const int close = name.ReverseFind(']');
  CString own = close >= 0 ? name.Mid(close + 1) : name;
  own.TrimLeft();
  return own;
}

// Pages for which this is true stay out of the page list that SyncPages builds. Page groups among
// them appear in a branch of their own.
bool CPrjTreeModel::IsReservedPage(const CPrjItem& page) const {
  return CPrjItem::IsHiddenPageName(page.GetPageName()) || page.IsPageGroup() || page.IsPageGroupIndicator() ||
         page.GetPageData()->m_nKind == 7 || page.IsTreePlaceholder();
}

int CPrjTreeModel::GetPageImage(const CPrjItem& page) const {
  const CPrjDoc* document = page.GetDocument();
  if (!document) return 0;
  const CPageData& data = *page.GetPageData();
  // The tests run from the most special kind to the plain page, and the first that fits wins.
  // Changing their order changes the pictures.
  if (page.IsFolderPlaceholder() || (page.IsPageGroup() && !page.IsSubpage())) return kImagePlaceholder;
  const bool compiled = data.m_bCompile != 0;
  // The stored preview name must not be empty, or a page without a name would pass for the preview
  // page.
  const bool preview = !document->GetPrjData()->m_strPreviewPage.IsEmpty() &&
                       document->GetPrjData()->m_strPreviewPage == page.GetPageName();
  if (page.IsPopupWindow()) {
    if (page.IsSystemBar()) return kImageSystemBar;
    if (page.IsDockingReleasePage()) return kImageDockingRelease;
    return compiled && page.GetPageJoin() != 0 ? kImagePopupWindowJoin : kImagePopupWindow;
  }
  if (page.IsSubpage()) {
    if (!compiled && preview) return kImagePreviewSubpageNoCompile;
    if (!compiled) return kImageSubpageNoCompile;
    if (preview) return kImagePreviewSubpage;
    return kImageSubpage;
  }
  if (page.IsWindowLayout()) {
    if (data.m_nKind == 6) return kImageDefaultWindowLayout;
    return compiled ? kImageWindowLayout : kImageWindowLayoutNoCompile;
  }
  // The first page keeps its image even if it is left out of the compile or is the preview page as
  // well, because this test comes before those.
  if (document->GetFirstPageName() == page.GetPageName()) return kImageFirstPage;
  if (!compiled && preview) return kImagePreviewNoCompile;
  if (!compiled) return kImagePageNoCompile;
  if (preview) return kImagePreviewPage;
  return kImagePage;
}

namespace {

// The icon of each tree image, in image order.
constexpr int kImageIcons[CPrjTreeModel::kImageCount] = {
    569, 569, 566, 567, 610, 864, 560, 561, 562, 563, 564, 565, 599, 570, 571, 572, 574, 575,
    573, 608, 600, 509, 510, 509, 510, 601, 602, 604, 603, 605, 606, 634, 635, 640, 638, 636,
    646, 663, 662, 664, 660, 684, 706, 907, 717, 733, 729, 509, 510, 731, 732, 755, 756, 509,
    510, 735, 739, 740, 743, 744, 742, 741, 761, 780, 510, 781, 782, 509, 510, 509, 510, 851};
// The warning icons (a page's and a popup page's).
constexpr int kFlaggedIcons[] = {599, 600};

}  // namespace

// An image outside the table, such as the -1 of an unknown item, gives 0.
int CPrjTreeModel::GetIconIdOfImage(int image) { return image >= 0 && image < kImageCount ? kImageIcons[image] : 0; }

bool CPrjTreeModel::IsFlaggedIconId(int iconId) {
  return std::find(std::begin(kFlaggedIcons), std::end(kFlaggedIcons), iconId) != std::end(kFlaggedIcons);
}

// Prefers the image of the item shown in the tree and works it out from the object when it has
// none, for example while the tree is detached. An object of another kind gives -1.
int CPrjTreeModel::GetImageOfItem(const CObject& item) const {
  if (const auto* page = dynamic_cast<const CPrjItem*>(&item)) {
    const TreeItem shown = GetPageItem(page);
    return shown != kNoTreeItem ? GetImage(shown) : GetPageImage(*page);
  }
  if (const auto* widget = dynamic_cast<const CWidget*>(&item)) {
    const TreeItem shown = GetWidgetItem(widget);
    return shown != kNoTreeItem ? GetImage(shown) : widget->m_bCompile ? kImageWidget : kImageWidgetNoCompile;
  }
  if (const auto* app = dynamic_cast<const CEmbedApp*>(&item)) {
    const TreeItem shown = GetEmbeddedAppItem(app);
    return shown != kNoTreeItem ? GetImage(shown) : GetEmbeddedAppImage(app->m_nAppType);
  }
  if (const auto* reference = dynamic_cast<const CSubObject*>(&item)) {
    const TreeItem shown = GetObjectItem(reference);
    return shown != kNoTreeItem ? GetImage(shown) : GetReferenceImage(*reference);
  }
  return -1;
}

// Builds the text of a page's item. "[Rooms] Lights" with join 12 reads "Lights (join:12)" while
// folders are shown and "[Rooms] Lights (join:12)" while they are not.
CString CPrjTreeModel::GetPageLabel(const CPrjItem& page) const {
  const CString name = page.GetPageName();
  CString label = name;
  if (m_bShowFolders && !page.IsPopupWindow()) {
    label = OwnNameOf(name);
    if (label.IsEmpty()) label = page.IsFolderPlaceholder() || page.IsPageGroup() ? kNoPages : kMainPage;
  }
  const int join = page.GetPageJoin();
  CString text;
  // These two special pages show their bare name, whatever join they hold, and have to leave
  // before the popup window form below.
  if (page.IsSystemBar() || page.IsDockingReleasePage()) return name;
  if (page.IsPopupWindow()) {
    const CPageData& data = *page.GetPageData();
    // A popup window keeps its whole name, since it lies in a branch and not in a folder, and its
    // position is read from the page data.
    text.Format("%s (join:%d, left:%d, top:%d)", name.GetString(), join, data.m_popup[1], data.m_popup[2]);
    return text;
  }
  if (join != 0 && !page.IsFolderPlaceholder()) {
    // The label is cut first, so a name that itself holds a join part does not show two of them.
    text.Format("%s (join:%d)", CutJoin(label).GetString(), join);
    return text;
  }
  // A rich page (not a subpage) shows the page join its container's page
  // tree holds.
  const CPrjDoc* document = page.GetDocument();
  if (document && document->IsKelvoGraphicsProject() && !page.IsSubpage() && page.IsFlashPage()) {
    const CProperty* tree = page.GetFlashContainer().GetPagePropertyTree();
    const CProperty* row = tree ? tree->FindPropertyByKey("Root.Properties.DigitalJoin", 0) : nullptr;
    // An empty value and "0" both mean that there is no page join, and the plain label is shown.
    if (row && !row->GetValue().IsEmpty() && row->GetValue() != "0") {
      CString base = CutJoin(label);
      base.TrimRight();
      text.Format("%s (join:%s)", base.GetString(), row->GetValue().GetString());
      return text;
    }
  }
  return label;
}

// The path of a page or folder with its folders in brackets: the page "Lights (join:12)" in the
// folder Rooms gives "[Rooms] Lights". The path starts at stop; without one, at the nearest item
// at or above this one that is in the secondary selection, or just below the project. Branches and
// popup windows have no path.
CString CPrjTreeModel::GetItemPathText(TreeItem item, TreeItem stop) const {
  if (!Exists(item) || IsRootItem(item) || IsProjectItem(item) || IsBranchItem(item) || IsPopupWindowItem(item))
    return CString();
  if (stop == kNoTreeItem)
    for (TreeItem walk = item; walk != kNoTreeItem && !IsProjectItem(walk); walk = GetParent(walk))
      if (std::find(m_secondary.begin(), m_secondary.end(), walk) != m_secondary.end()) {
        stop = walk;
        break;
      }
  CString path;
  for (TreeItem walk = item; walk != kNoTreeItem && !IsProjectItem(walk) && !IsRootItem(walk); walk = GetParent(walk)) {
    CString label = CutJoin(GetText(walk));
    if (label == kMainPage || label == kNoPages) label.Empty();
    CString part;
    if (IsAnyFolderItem(walk))
      part.Format(" [%s]", label.GetString());
    else
      part.Format(" %s", label.GetString());
    // The walk goes upwards, so each part is put in front of what is there.
    path = part + path;
    if (walk == stop) break;
  }
  path.Trim();
  return path;
}

// The folders down to and including this one, as they stand in page names: "[Rooms] [Attic]"
// without a blank at the end. An item that is no folder gives an empty text, so callers can pass a
// page's parent even when that is the project.
CString CPrjTreeModel::FolderPrefixOf(TreeItem item) const {
  if (!IsAnyFolderItem(item)) return CString();
  CString prefix;
  for (TreeItem walk = item; walk != kNoTreeItem && !IsProjectItem(walk); walk = GetParent(walk))
    if (IsAnyFolderItem(walk)) prefix = "[" + GetText(walk) + "] " + prefix;
  prefix.TrimRight();
  return prefix;
}

// ---- Projects and pages ---------------------------------------------------------------------

CPrjTreeModel::Project* CPrjTreeModel::FindProject(const CPrjDoc* document) {
  // The map is keyed by a plain pointer. The cast serves the lookup alone, and the document is not
  // read, so its address may be that of one already closed.
  auto found = m_projects.find(const_cast<CPrjDoc*>(document));
  return found == m_projects.end() ? nullptr : &found->second;
}

const CPrjTreeModel::Project* CPrjTreeModel::FindProject(const CPrjDoc* document) const {
  auto found = m_projects.find(const_cast<CPrjDoc*>(document));
  return found == m_projects.end() ? nullptr : &found->second;
}

TreeItem CPrjTreeModel::GetProjectItemOf(const CPrjDoc* document) const {
  const Project* project = FindProject(document);
  return project ? project->item : kNoTreeItem;
}

// Asks the page for its document to find the right project, so the page has to be alive. Null, an
// unknown project and a page that is not listed give kNoTreeItem.
TreeItem CPrjTreeModel::GetPageItem(const CPrjItem* page) const {
  if (!page) return kNoTreeItem;
  const Project* project = FindProject(page->GetDocument());
  if (!project) return kNoTreeItem;
  auto found = project->pages.find(const_cast<CPrjItem*>(page));
  return found == project->pages.end() ? kNoTreeItem : found->second;
}

// The second test keeps an item without a project from matching. The document comes from the map's
// key and is not read here, so the pointer may outlive its document until the tree hears of the
// closing.
CPrjDoc* CPrjTreeModel::GetProjectOfItem(TreeItem item) const {
  const TreeItem projectItem = IsProjectItem(item) ? item : GetProjectItem(item);
  for (const auto& [document, project] : m_projects)
    if (project.item == projectItem && projectItem != kNoTreeItem) return document;
  return nullptr;
}

// Searches the project's pages for the item. Folders, branches and references give null, and
// callers use that to tell them from pages.
CPrjItem* CPrjTreeModel::GetPageOfItem(TreeItem item) const {
  if (item == kNoTreeItem) return nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  const Project* project = FindProject(document);
  if (!project) return nullptr;
  for (const auto& [page, pageItem] : project->pages)
    if (pageItem == item) return page;
  return nullptr;
}

// Adds the item of a document, lists its pages and makes the project current. A document that is
// listed already gives back its item and nothing changes.
TreeItem CPrjTreeModel::AddProject(CPrjDoc& document) {
  if (Project* known = FindProject(&document)) return known->item;
  Project& project = m_projects[&document];
  project.item = Insert(m_root, document.GetTitle(), kImageProject, InsertAt::kSorted);
  // Has to be set before SyncPages, which uses the mode to place and sort the pages.
  project.sortMode = document.GetPrjData()->m_nTreeSortMode;
  SetExpanded(project.item, true);
  ListenTo(&document);
  Structure().SyncPages(document);
  ClearSelection();
  SetCurrentProject(project.item);
  return project.item;
}

// Takes the document out of the tree and then tells the shell, in that order, so the shell does
// not get a selection that lies in the project being removed.
void CPrjTreeModel::RemoveDocument(CPrjDoc& document) {
  ForgetDocument(&document);
  PushSelectionToShell();
}

// Drops everything the tree holds about a document. Selection, caret, anchor and drag item are
// cleaned while the items still exist, because the test for lying inside the project walks up
// their parents. It does not push the selection; callers do that once all documents are dealt
// with.
void CPrjTreeModel::ForgetDocument(CPrjDoc* document) {
  // The document may be gone already: only its address is used.
  Project* project = FindProject(document);
  if (!project) return;
  const TreeItem item = project->item;
  auto inside = [&](TreeItem selected) { return IsAncestorOrSelf(item, selected); };
  m_selected.erase(std::remove_if(m_selected.begin(), m_selected.end(), inside), m_selected.end());
  m_secondary.erase(std::remove_if(m_secondary.begin(), m_secondary.end(), inside), m_secondary.end());
  if (inside(m_caret)) m_caret = kNoTreeItem;
  if (inside(m_anchor)) m_anchor = kNoTreeItem;
  if (inside(m_dragItem)) m_dragItem = kNoTreeItem;
  if (m_boldItem == item) m_boldItem = kNoTreeItem;
  if (m_copySource == document) m_copySource = nullptr;
  // Pages of this project that wait in the open queue are taken out, or they would be opened after
  // their document has gone.
  m_openQueue.erase(std::remove_if(m_openQueue.begin(), m_openQueue.end(),
                                   [&](const auto& entry) { return entry.first == document; }),
                    m_openQueue.end());
  m_dragDrop->ForgetDocument(document);
  // A document that went has let its listeners go itself.
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  if (std::find(open.begin(), open.end(), document) != open.end()) StopListening(document);
  // The items of its subpage references go with it.
  std::erase_if(m_objectItems, [&](const auto& entry) { return inside(entry.first); });
  std::erase_if(m_richReferenceItems, [&](const auto& entry) { return inside(entry.first); });
  // After this line project points at nothing, which is why its item was copied at the start.
  m_projects.erase(document);
  Delete(item);
}

// A detached tree shows no projects and ignores SyncProjects. Attaching it again reads all open
// projects afresh.
void CPrjTreeModel::SetDetached(bool detached) {
  m_bDetached = detached;
  if (!detached) {
    SyncProjects();
    return;
  }
  // The documents are gathered first, since ForgetDocument takes entries out of the map.
  std::vector<CPrjDoc*> shown;
  for (const auto& [document, project] : m_projects) shown.push_back(document);
  for (CPrjDoc* document : shown) ForgetDocument(document);
  if (!shown.empty()) PushSelectionToShell();
}

// Compares the tree with the application's list of open projects: closed ones are dropped, new
// ones added, and the title and pages of the rest brought up to date.
void CPrjTreeModel::SyncProjects() {
  if (m_bDetached) return;
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  std::vector<CPrjDoc*> gone;
  for (const auto& [document, project] : m_projects)
    if (std::find(open.begin(), open.end(), document) == open.end()) gone.push_back(document);
  // Projects that closed are forgotten all together before anything asks
  // for the selection: their pages are gone.
  for (CPrjDoc* document : gone) ForgetDocument(document);
  // Pushed once after the last closed project has gone, so the shell does not see a state in
  // between.
  if (!gone.empty()) PushSelectionToShell();
  for (CPrjDoc* document : open) {
    if (!FindProject(document))
      AddProject(*document);
    else {
      SetText(GetProjectItemOf(document), document->GetTitle());
      Structure().SyncPages(*document);
    }
  }
}

// Brings one project's items in line with its document, in fixed steps: remove stale items, add
// missing ones, refresh labels, list references, applications, widgets and groups, restore the
// selection, sort. The m_bSyncing flag turns a call made while another runs into nothing, as
// document events can arrive in between.
void CPrjTreeStructure::SyncPages(CPrjDoc& document) {
  CPrjTreeModel::Project* project = m_tree.FindProject(&document);
  if (!project || m_tree.m_bSyncing) return;
  m_tree.m_bSyncing = true;
  // The pages the tree shows, in the document's order.
  std::vector<CPrjItem*> pages;
  const CObList& items = document.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    if (!page || m_tree.IsReservedPage(*page)) continue;
    // With folders hidden a placeholder has nothing to hold open, so it is not listed.
    if (page->IsFolderPlaceholder() && !m_tree.m_bShowFolders) continue;
    pages.push_back(page);
  }
  // Items of pages that went, or whose name moved them, go first.
  std::vector<CPrjItem*> stale;
  for (const auto& [page, item] : project->pages) {
    const bool present = std::find(pages.begin(), pages.end(), page) != pages.end();
    // A renamed page is treated as stale too, since its name decides its folder; its item is
    // deleted and inserted again. A page missing from the list is settled by the first test and is
    // not asked for its name.
    if (!present || project->names[page] != page->GetPageName()) stale.push_back(page);
  }
  std::vector<CPrjItem*> reselect;
  for (CPrjItem* page : stale) {
    const TreeItem item = project->pages[page];
    const TreeItem parent = m_tree.GetParent(item);
    // Noted by page and not by item, because the page gets a new handle when it is inserted again.
    if (m_tree.IsSelected(item)) reselect.push_back(page);
    m_tree.DeselectItem(item);
    if (m_tree.m_caret == item) m_tree.m_caret = kNoTreeItem;
    if (m_tree.m_anchor == item) m_tree.m_anchor = kNoTreeItem;
    if (m_tree.m_dragItem == item) m_tree.m_dragItem = kNoTreeItem;
    for (TreeItem child : m_tree.GetChildren(item)) {
      // The references below go with the page's item, so their entries in the selection and in
      // both maps have to go as well.
      m_tree.DeselectItem(child);
      m_tree.m_objectItems.erase(child);
      m_tree.m_richReferenceItems.erase(child);
    }
    // A placeholder that goes takes its folder with it.
    const bool placeholder = m_tree.IsPlaceholderItem(item);
    m_tree.Delete(item);
    project->pages.erase(page);
    project->names.erase(page);
    const bool keep = m_tree.m_bKeepEmptiedFolders;
    // Switched off for this one call and put back afterwards, so a folder whose placeholder was
    // removed is not noted for a new placeholder.
    if (placeholder) m_tree.m_bKeepEmptiedFolders = false;
    PruneEmptyFolders(parent);
    m_tree.m_bKeepEmptiedFolders = keep;
  }
  for (CPrjItem* page : pages) {
    // A page gets its number when it is first seen and keeps it through renames, which is what
    // sorting by creation goes by.
    if (!project->order.count(page)) project->order[page] = project->nextOrder++;
    // Labels and images are set for all pages below, inserted or not, so a change of join or
    // compile flag shows without a new item.
    if (!project->pages.count(page)) InsertPage(document, *project, *page);
    const TreeItem item = project->pages[page];
    m_tree.SetText(item, m_tree.GetPageLabel(*page));
    m_tree.SetImage(item, m_tree.GetPageImage(*page));
  }
  for (CPrjItem* page : pages) SyncReferences(*page);
  SyncAppsAndWidgets(document, *project);
  SyncPageGroups(document);
  // Selection is put back directly and not through AddToSelection, which would move the caret to
  // each page in turn. The caret is set if it was lost with an old item.
  for (CPrjItem* page : reselect) {
    const TreeItem item = m_tree.GetPageItem(page);
    if (item == kNoTreeItem) continue;
    m_tree.m_selected.push_back(item);
    if (m_tree.m_caret == kNoTreeItem) m_tree.m_caret = item;
  }
  // Sorted last, when all items are there with their final labels, and while the flag is still
  // set.
  Sort(document);
  m_tree.m_bSyncing = false;
}

// Makes the item of one page in its branch or folder, and records the handle and the name.
// SyncPages compares that name later to notice a rename.
void CPrjTreeStructure::InsertPage(CPrjDoc& document, CPrjTreeModel::Project& project, CPrjItem& page) {
  TreeItem parent = project.item;
  // Popup windows, the system bar and the docking-release page go to the
  // "Popup Windows" branch, window layouts to "Window Layout"; each
  // branch is made when its first item comes.
  const bool popupBranch = page.IsPopupWindow() || page.IsSystemBar() || page.IsDockingReleasePage();
  if (popupBranch || page.IsWindowLayout()) {
    const TreeItem branch =
        FindOrCreateBranch(project, popupBranch ? "Popup Windows" : "Window Layout",
                           popupBranch ? CPrjTreeModel::kImagePopupBranch : CPrjTreeModel::kImageWindowLayoutBranch);
    // Branch entries are sorted by label whatever sort mode the project has.
    const TreeItem item =
        m_tree.Insert(branch, m_tree.GetPageLabel(page), m_tree.GetPageImage(page), CTreeModel::InsertAt::kSorted);
    project.pages[&page] = item;
    project.names[&page] = page.GetPageName();
    return;
  }
  if (m_tree.m_bShowFolders) {
    const std::vector<CString> folders = m_tree.FolderPathOfName(page.GetPageName());
    // Missing folders of the path are created on the way. A name without folders leaves the page
    // directly below the project.
    if (!folders.empty()) parent = FindOrCreateFolderPath(project.item, folders);
  }
  // In creation order the page goes to the front. Sort then arranges the project's own children,
  // while pages inside a folder stay as they were inserted.
  const CTreeModel::InsertAt where =
      project.sortMode != 0 ? CTreeModel::InsertAt::kSorted : CTreeModel::InsertAt::kFirst;
  const TreeItem item = m_tree.Insert(parent, m_tree.GetPageLabel(page), m_tree.GetPageImage(page), where);
  project.pages[&page] = item;
  project.names[&page] = page.GetPageName();
  (void)document;
  // A placeholder keeps an empty folder only while it is alone there.
  for (TreeItem child : m_tree.GetChildren(parent))
    if (m_tree.IsPlaceholderItem(child))
      m_tree.SetText(child, m_tree.GetChildren(parent).size() == 1 ? CString(kNoPages) : m_tree.GetText(child));
}

// Goes down one folder per name and creates those that are missing. Names are compared exactly, so
// Rooms and rooms are two folders. An empty list returns start.
TreeItem CPrjTreeStructure::FindOrCreateFolderPath(TreeItem start, const std::vector<CString>& folders) {
  TreeItem parent = start;
  for (const CString& name : folders) {
    TreeItem next = kNoTreeItem;
    for (TreeItem child : m_tree.GetChildren(parent))
      if (m_tree.IsAnyFolderItem(child) && m_tree.GetText(child) == name) {
        next = child;
        break;
      }
    if (next == kNoTreeItem)
      next = m_tree.Insert(parent, name, CPrjTreeModel::kImageFolder, CTreeModel::InsertAt::kSorted);
    parent = next;
  }
  return parent;
}

// Deletes the folder or branch if it is empty, then its parent if that became empty, and so on up
// to the first one with other children or the project.
void CPrjTreeStructure::PruneEmptyFolders(TreeItem item) {
  // The innermost folder a command empties may be kept (its placeholder
  // brings back the folders above it too).
  if (m_tree.m_bKeepEmptiedFolders && m_tree.IsAnyFolderItem(item) && m_tree.GetChildren(item).empty())
    if (CPrjDoc* document = m_tree.GetProjectOfItem(item))
      m_tree.m_emptiedFolders.emplace_back(document, FolderPathOf(item));
  while ((m_tree.IsAnyFolderItem(item) || m_tree.IsBranchItem(item)) && m_tree.GetChildren(item).empty()) {
    // The parent is read before the item goes, since the walk goes on from there.
    const TreeItem parent = m_tree.GetParent(item);
    m_tree.DeselectItem(item);
    m_tree.m_secondary.erase(std::remove(m_tree.m_secondary.begin(), m_tree.m_secondary.end(), item),
                             m_tree.m_secondary.end());
    if (m_tree.m_caret == item) m_tree.m_caret = kNoTreeItem;
    if (m_tree.m_anchor == item) m_tree.m_anchor = kNoTreeItem;
    if (m_tree.m_dragItem == item) m_tree.m_dragItem = kNoTreeItem;
    m_tree.Delete(item);
    item = parent;
  }
}

// The names from the outermost folder to this one, the form FindOrCreateFolderPath and
// MakeFolderPath work with.
std::vector<CString> CPrjTreeStructure::FolderPathOf(TreeItem folder) const {
  std::vector<CString> path;
  for (TreeItem walk = folder; m_tree.IsAnyFolderItem(walk); walk = m_tree.GetParent(walk))
    path.insert(path.begin(), m_tree.GetText(walk));
  return path;
}

// Puts a placeholder page into each folder noted by PruneEmptyFolders, so a folder outlives its
// last page. DeleteSelection sets the flag, syncs and then calls this.
void CPrjTreeStructure::KeepEmptiedFolders() {
  m_tree.m_bKeepEmptiedFolders = false;
  std::vector<std::pair<CPrjDoc*, std::vector<CString>>> emptied;
  // The list is taken over before anything else, so the syncs at the end start with an empty one.
  emptied.swap(m_tree.m_emptiedFolders);
  std::set<CPrjDoc*> touched;
  for (const auto& [document, path] : emptied) {
    // Looked up again, because the project may have left the tree since the folder was noted. With
    // folders hidden nothing is kept.
    CPrjTreeModel::Project* project = m_tree.FindProject(document);
    if (!project || path.empty() || !m_tree.m_bShowFolders) continue;
    // Nothing to keep when the folder is back (or its name is a page's).
    TreeItem at = project->item;
    for (const CString& name : path) {
      // Follows the path by exact name. Reaching its end means that the folder exists, and no
      // placeholder is made.
      TreeItem next = kNoTreeItem;
      for (TreeItem child : m_tree.GetChildren(at))
        if (m_tree.IsAnyFolderItem(child) && m_tree.GetText(child) == name) next = child;
      at = next;
      if (at == kNoTreeItem) break;
    }
    const CString name = CPrjItem::MakeFolderPath(path);
    if (at != kNoTreeItem || document->FindPageByName(name)) continue;
    // The placeholder's page name is the folder path itself, such as "[Rooms] [Attic]", with no
    // own name after it. That is enough for the next sync to build the folder again.
    CPrjItem* placeholder = document->CreatePageItem(name, FALSE);
    if (!placeholder) continue;
    placeholder->SetPageTitle(path.back());
    placeholder->SetFolderPlaceholder(TRUE);
    placeholder->SetSubpage(FALSE);
    placeholder->SetCompileFlag(FALSE);
    // A set, so a document with several emptied folders is synced once, after all its placeholders
    // exist.
    touched.insert(document);
  }
  for (CPrjDoc* document : touched) SyncPages(*document);
}

// The counterpart of KeepEmptiedFolders: a placeholder goes as soon as its folder holds anything
// besides placeholders. It runs after every key and command of the tree, and after undo and redo.
void CPrjTreeModel::TidyFolderPlaceholders() {
  for (auto& [document, project] : m_projects) {
    // A template is changed only while its editing is on.
    if (document->IsTemplate() && !document->IsTemplateEditing()) continue;
    // Gathered before the first deletion, since document events can change the page map while it
    // is being walked.
    std::vector<CPrjItem*> gone;
    for (const auto& [page, item] : project.pages) {
      if (!IsPlaceholderItem(item) || !page->IsFolderPlaceholder()) continue;
      const std::vector<TreeItem>& siblings = GetChildren(GetParent(item));
      if (std::any_of(siblings.begin(), siblings.end(),
                      [&, item = item](TreeItem other) { return other != item && !IsPlaceholderItem(other); }))
        gone.push_back(page);
    }
    if (gone.empty()) continue;
    for (CPrjItem* page : gone) {
      const TreeItem item = project.pages[page];
      // Selection, caret, anchor and drag item let go of the placeholder before its page is
      // deleted.
      DeselectItem(item);
      if (m_caret == item) m_caret = kNoTreeItem;
      if (m_anchor == item) m_anchor = kNoTreeItem;
      if (m_dragItem == item) m_dragItem = kNoTreeItem;
      CPrjItem* doomed = page;
      document->DeletePage(doomed, 0);
    }
    Structure().SyncPages(*document);
  }
}

// Answers the events of the listed documents. Changes of the page list bring a full sync and a new
// push to the shell, changes of objects sync one page's references, and a label change touches one
// item.
void CPrjTreeModel::OnDocumentChanged(const qv::document::CDocumentEvent& event) {
  using qv::document::CDocumentEvent;
  if (!event.document) return;
  switch (event.kind) {
    case CDocumentEvent::kPageAdded:
    case CDocumentEvent::kPageRemoved:
    case CDocumentEvent::kPageRenamed:
    case CDocumentEvent::kAppsChanged:
      Structure().SyncPages(*event.document);
      PushSelectionToShell();
      break;
    case CDocumentEvent::kObjectAdded:
    case CDocumentEvent::kObjectRemoved:
    case CDocumentEvent::kObjectChanged:
    case CDocumentEvent::kRichPageChanged:
      // Skipped during a sync, which lists the references of every page itself.
      if (event.page && !m_bSyncing) Structure().SyncReferences(*event.page);
      break;
    case CDocumentEvent::kFileNameChanged:
      // The item keeps its place among the projects, as a new title does not sort it again.
      if (FindProject(event.document)) SetText(GetProjectItemOf(event.document), event.document->GetTitle());
      break;
    case CDocumentEvent::kDocumentClosing:
      // The project's items go with it now, before it is destroyed.
      if (FindProject(event.document)) {
        ForgetDocument(event.document);
        PushSelectionToShell();
      }
      break;
    // Sets text and image in place, so the page stays where it is even if the project is sorted by
    // join.
    case CDocumentEvent::kPageLabelChanged:
      if (event.page) {
        const TreeItem item = GetPageItem(event.page);
        if (item != kNoTreeItem) {
          SetText(item, GetPageLabel(*event.page));
          SetImage(item, GetPageImage(*event.page));
        }
      }
      break;
    default: break;
  }
}

// Switching folders on or off changes where pages lie, so all items below the projects are made
// again. The creation numbers in project.order are left alone, and the creation order survives.
void CPrjTreeModel::SetShowFolders(bool show) {
  if (m_bShowFolders == show) return;
  m_bShowFolders = show;
  ClearSelection();
  for (auto& [document, project] : m_projects) {
    DeleteChildren(project.item);
    project.pages.clear();
    project.names.clear();
    Structure().SyncPages(*document);
  }
}

// ---- Sorting --------------------------------------------------------------------------------

int CPrjTreeModel::GetPageSortMode(const CPrjDoc* document) const {
  const Project* project = FindProject(document);
  return project ? project->sortMode : 0;
}

// Orders two siblings for one sort mode; a negative result puts a first. Join parts are cut off
// for comparing labels, so "Main (join:5)" is compared as "Main".
int CPrjTreeModel::CompareItems(TreeItem a, TreeItem b, int mode) const {
  const CString la = CutJoin(GetText(a)), lb = CutJoin(GetText(b));
  auto byLabel = [&] { return la.CompareNoCase(lb); };
  if (mode == 0) {
    // Creation: folders and branches keep their place after the pages.
    const CPrjItem* pa = GetPageOfItem(a);
    const CPrjItem* pb = GetPageOfItem(b);
    const Project* project = FindProject(GetProjectOfItem(a));
    // The number counts for pages directly below the project. Everything else compares as 0.
    const int ia = project && pa && IsProjectItem(GetParent(a)) ? project->order.at(const_cast<CPrjItem*>(pa)) : 0;
    const int ib = project && pb && IsProjectItem(GetParent(b)) ? project->order.at(const_cast<CPrjItem*>(pb)) : 0;
    return ia < ib ? -1 : ia > ib ? 1 : -1;
  }
  if (mode == 1 || mode == 2 || mode == 5) {
    // Placeholders go last in either direction, which is why this stands before the reversed order
    // of mode 2.
    if (IsPlaceholderItem(a)) return 1;
    if (IsPlaceholderItem(b)) return -1;
    if (mode == 1) return byLabel();
    if (mode == 2) return -byLabel();
    auto joinPart = [&](TreeItem item) {
      const CString text = GetText(item);
      const int at = text.Find("(join:");
      // A page without a join has no such part and is compared by its whole label.
      return at < 0 ? text : text.Mid(at);
    };
    return joinPart(a).CompareNoCase(joinPart(b));
  }
  // By page type: folders by name, then branches, then the page shown as the main page, then
  // pages, then the rest by label.
  if (mode == 3) {
    if (IsPlaceholderItem(a)) return 1;
    if (IsPlaceholderItem(b)) return -1;
    if (IsAnyFolderItem(a) && IsAnyFolderItem(b)) return byLabel();
    auto early = [&](TreeItem item) {
      const int image = GetImage(item);
      return IsAnyFolderItem(item) || Between(image, 21, 24);
    };
    if (early(a)) return -1;
    if (early(b)) return 1;
    if (IsPageItem(a) && GetText(a) == kMainPage) return -1;
    if (IsPageItem(b) && GetText(b) == kMainPage) return 1;
    if (IsPageItem(a) && !IsPageItem(b)) return -1;
    if (IsPageItem(b) && !IsPageItem(a)) return 1;
    return byLabel();
  }
  return -1;
}

// Sorts the children and goes on into every folder that is not empty. Branches are not entered,
// and mode 4 leaves the order as it is.
void CPrjTreeStructure::SortBelow(TreeItem item, int mode) {
  if (mode == 4) return;
  m_tree.SortChildren(item, [&](TreeItem a, TreeItem b) { return m_tree.CompareItems(a, b, mode); });
  if (!m_tree.m_bShowFolders) return;
  for (TreeItem child : m_tree.GetChildren(item))
    if (m_tree.IsAnyFolderItem(child) && !m_tree.GetChildren(child).empty()) SortBelow(child, mode);
}

// Mode 0 is handled here for the project's own children alone; all other modes go down through the
// folders.
void CPrjTreeStructure::Sort(CPrjDoc& document) {
  const CPrjTreeModel::Project* project = m_tree.FindProject(&document);
  if (!project) return;
  const int mode = project->sortMode;
  if (mode == 0) {
    // Creation order among the project's own pages; folders sort by name.
    m_tree.SortChildren(project->item, [&](TreeItem a, TreeItem b) {
      const bool fa = m_tree.IsAnyFolderItem(a), fb = m_tree.IsAnyFolderItem(b);
      // Folders come before everything else in creation order. Two folders are then compared by
      // name, two other items by their creation number.
      if (fa != fb) return fa ? -1 : 1;
      if (fa) return m_tree.CompareItems(a, b, 1);
      return m_tree.CompareItems(a, b, 0);
    });
    return;
  }
  SortBelow(project->item, mode);
}

// The mode is kept in the project's data, so it is saved with it, and the project is marked
// modified when the mode really changes. The tree is sorted in either case.
void CPrjTreeModel::SortPages(CPrjDoc& document, int mode) {
  Project* project = FindProject(&document);
  if (!project) return;
  if (project->sortMode != mode) {
    project->sortMode = mode;
    document.GetPrjData()->m_nTreeSortMode = mode;
    document.SetProjectModified(TRUE, TRUE);
  }
  Structure().Sort(document);
}

// ---- Tool tips ------------------------------------------------------------------------------

bool CPrjTreeModel::IsShowingToolTips() const {
  // The switch lives in the profile and not in the model. Any stored text other than "0" means on,
  // and so does a missing entry.
  return m_shell.App().GetProfileString("ProjectTree", "ToolTip", "1") != "0";
}

void CPrjTreeModel::ToggleToolTips() {
  m_shell.App().WriteProfileString("ProjectTree", "ToolTip", IsShowingToolTips() ? "0" : "1");
  Touch();
}

CString CPrjTreeModel::GetToolTipText(TreeItem item) const {
  if (!Exists(item) || item == kNoTreeItem) return CString();
  // Projects, branches and popup windows have no path and show their label instead.
  const CString path = GetItemPathText(item);
  return path.IsEmpty() ? GetText(item) : path;
}

// ---- Selection ------------------------------------------------------------------------------

bool CPrjTreeModel::IsSelected(TreeItem item) const {
  return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
}

// Empties both selection lists but leaves caret and anchor where they are, so a later key or shift
// click can start from them.
void CPrjTreeModel::ClearSelection() {
  if (m_selected.empty() && m_secondary.empty()) return;
  m_selected.clear();
  m_secondary.clear();
  Touch();
}

// Adds an item and puts the caret on it; false means that it is unknown or selected already. With
// m_bFolderSelected set, a folder is not listed itself: the pages, subpages and placeholders below
// it are added, through all its inner folders.
bool CPrjTreeModel::AddToSelection(TreeItem item) {
  if (!Exists(item) || item == kNoTreeItem) return false;
  if (m_bShowFolders && IsAnyFolderItem(item) && m_bFolderSelected) {
    std::function<void(TreeItem)> below = [&](TreeItem parent) {
      for (TreeItem child : GetChildren(parent)) {
        if ((IsPageItem(child) || IsPopupPageItem(child) || IsPlaceholderItem(child)) && !IsSelected(child))
          m_selected.push_back(child);
        if (IsAnyFolderItem(child)) below(child);
      }
    };
    below(item);
    m_caret = item;
    Touch();
    return true;
  }
  if (IsSelected(item)) return false;
  // Pages go to the front, everything else to the end.
  if (IsPageItem(item) || IsPopupPageItem(item)) {
    // Keeps all pages ahead of other items, in the order they were chosen. Many commands judge the
    // selection by its first item, so this order decides what they do.
    auto firstOther = std::find_if(m_selected.begin(), m_selected.end(),
                                   [&](TreeItem s) { return !IsPageItem(s) && !IsPopupPageItem(s); });
    m_selected.insert(firstOther, item);
  } else {
    m_selected.push_back(item);
  }
  m_caret = item;
  if (IsAnyFolderItem(item)) m_bFolderSelected = true;
  Touch();
  return true;
}

// Takes the item out of both lists. Caret, anchor and drag item are left to the caller, which has
// to clear them if the item is about to be deleted.
void CPrjTreeModel::DeselectItem(TreeItem item) {
  const size_t before = m_selected.size() + m_secondary.size();
  m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), item), m_selected.end());
  m_secondary.erase(std::remove(m_secondary.begin(), m_secondary.end(), item), m_secondary.end());
  if (before != m_selected.size() + m_secondary.size()) Touch();
}

// Selects one item and tells the shell. With kNoTreeItem the selection is just cleared, without a
// push.
void CPrjTreeModel::SelectOnly(TreeItem item) {
  ClearSelection();
  if (item == kNoTreeItem) return;
  m_caret = item;
  AddToSelection(item);
  PushSelectionToShell();
}

// Selects the item of a reference after syncing its page, as the reference may have got a new
// item. Nothing is selected while its page is closed in the tree.
void CPrjTreeModel::ReselectSubpageRefItem(CDrawObj* reference) {
  auto* page = reference ? dynamic_cast<CPrjItem*>(reference->GetPageItem()) : nullptr;
  if (!page) return;
  Structure().SyncReferences(*page);
  const TreeItem item = GetObjectItem(reference);
  if (item == kNoTreeItem || !IsExpanded(GetParent(item))) return;
  SelectOnly(item);
}

// Moves the bold mark alone. SetCurrentProject does the same and also makes the document the
// active one.
void CPrjTreeModel::MarkCurrentProject(const CPrjDoc* document) {
  const TreeItem item = GetProjectItemOf(document);
  if (item == kNoTreeItem || item == m_boldItem) return;
  SetBold(m_boldItem, false);
  SetBold(item, true);
  m_boldItem = item;
}

void CPrjTreeModel::SetCurrentProject(TreeItem projectItem) {
  if (projectItem == kNoTreeItem) return;
  if (m_boldItem != projectItem) {
    SetBold(m_boldItem, false);
    SetBold(projectItem, true);
    m_boldItem = projectItem;
  }
  // Runs even if the project is bold already, because another part of the program may have made a
  // different document active.
  if (CPrjDoc* document = GetProjectOfItem(projectItem)) m_shell.App().SetActiveDocument(document);
}

// Opens or closes the item and swaps its picture to match. Projects and the root keep theirs, and
// an image found in no pair stays as it is.
void CPrjTreeModel::SetExpanded(TreeItem item, bool expanded) {
  CTreeModel::SetExpanded(item, expanded);
  if (IsProjectItem(item) || IsRootItem(item)) return;
  // (closed, open) image pairs of the items that show their state.
  static const int pairs[][2] = {{21, 22}, {23, 24}, {47, 48}, {53, 54}, {57, 56},
                                 {58, 59}, {61, 60}, {67, 68}, {69, 70}};
  const int image = GetImage(item);
  for (const auto& pair : pairs)
    if (image == pair[0] || image == pair[1]) {
      SetImage(item, pair[expanded ? 1 : 0]);
      return;
    }
}

CPrjDoc* CPrjTreeModel::GetCurrentProject() const { return GetProjectOfItem(m_boldItem); }

// Handles a press of the left button: plain, with Ctrl (toggle one item) or with Shift (a range
// from the caret). The shell is told at the end in every case, and a press beside all items clears
// the selection.
void CPrjTreeModel::OnLeftDown(TreeItem item, bool ctrl, bool shift) {
  m_bPendingReselect = false;
  if (item == kNoTreeItem || !Exists(item)) {
    ClearSelection();
    PushSelectionToShell();
    return;
  }
  const TreeItem project = GetProjectItem(item);
  // A click in another project starts a new selection there.
  if (project != kNoTreeItem && project != m_boldItem && m_boldItem != kNoTreeItem) ClearSelection();
  // Taken before the caret moves, as the Shift range starts where the caret stood.
  const TreeItem anchor = m_caret;
  if (project != kNoTreeItem) SetCurrentProject(project);
  if (ctrl) {
    if (IsSelected(item)) {
      DeselectItem(item);
    } else {
      AddToSelection(item);
      // Items chosen with Ctrl or Shift are noted in the secondary list too. The menus look there
      // for folders, and an item path starts at such an item.
      if (std::find(m_secondary.begin(), m_secondary.end(), item) == m_secondary.end()) m_secondary.push_back(item);
    }
    m_caret = item;
  } else if (shift && anchor != kNoTreeItem) {
    const std::vector<TreeItem> visible = VisibleItems();
    auto a = std::find(visible.begin(), visible.end(), anchor);
    auto b = std::find(visible.begin(), visible.end(), item);
    if (a != visible.end() && b != visible.end()) {
      // The range may run upwards, so the two ends are put in order first.
      if (a > b) std::swap(a, b);
      ClearSelection();
      // The range can cross several projects; items outside the project clicked in are left out.
      for (auto it = a; it <= b; ++it)
        if (GetProjectItem(*it) == project) {
          AddToSelection(*it);
          m_secondary.push_back(*it);
        }
    }
    m_caret = item;
    m_anchor = anchor;
  } else if (IsSelected(item)) {
    // A press on a selected item may be the start of a drag of the whole selection, so the
    // selection stays. OnLeftUp reduces it to this item if no drag came of it.
    m_bPendingReselect = true;
    m_caret = item;
  } else {
    ClearSelection();
    m_caret = item;
    AddToSelection(item);
  }
  if (!shift) m_anchor = item;
  m_dragItem = item;
  Touch();
  PushSelectionToShell();
  if (!ctrl && !shift) {
    // A page of a rich project on a panel with hard keys: its keys and the
    // manager follow the page's tree.
    if (CPrjDoc* document = IsPageItem(item) ? GetProjectOfItem(item) : nullptr;
        document && document->IsKelvoGraphicsProject() && pnlGetMaxHardKeysForPanel(document->GetPanelType()) > 0)
      if (const CPrjItem* page = GetPageOfItem(item)) {
        const CString name = page->GetPageName();
        document->ShowPageHardKeys(name);
        document->ReadPageHardKeys(name);
      }
    NotifySelection(item);
    SyncHardKeyManager(item);
  }
  if (IsObjectItem(item)) ShowSelectedObjectsOnPage();
}

// Lets the hard key manager follow the item: a project selects the row without a page name, a page
// the row of its name. Other items leave the manager as it is.
void CPrjTreeModel::SyncHardKeyManager(TreeItem item) {
  CPrjDoc* document = GetProjectOfItem(item);
  IHardKeyManager* manager = document ? document->GetHardButtonMgr() : nullptr;
  if (!manager) return;
  if (IsProjectItem(item)) {
    manager->SelectKeyRow(0, CString());
  } else if (CPrjItem* page = IsPageItem(item) ? GetPageOfItem(item) : nullptr) {
    manager->SelectKeyRow(0, page->GetPageName());
  }
}

// Tells the configuration tool what is selected, in wizard mode and when the tool is linked. The
// first kind that fits is reported; an item that is none of them, such as a folder, is reported as
// no object. References send nothing here.
void CPrjTreeModel::NotifySelection(TreeItem item) const {
  CQuorvelApp& app = m_shell.App();
  CConfigToolLink* tool = app.IsWizardMode() ? app.GetConfigToolLink() : nullptr;
  if (!tool) return;
  if (item != kNoTreeItem && Exists(item)) {
    if (CPrjItem* page = IsPageItem(item) || IsPopupPageItem(item) ? GetPageOfItem(item) : nullptr) {
      tool->NotifyPageSelected(page, 0, 0);
      return;
    }
    if (CEmbedApp* application = IsEmbeddedAppItem(item) ? GetEmbeddedAppOfItem(item) : nullptr) {
      tool->NotifyEmbeddedAppSelected(application, 0);
      return;
    }
    if (CWidget* widget = IsWidgetItem(item) ? GetWidgetOfItem(item) : nullptr) {
      tool->NotifyWidgetSelected(widget, 0);
      return;
    }
    if (IsObjectItem(item)) return;
  }
  tool->NotifyObjectSelected(nullptr, FALSE, 0);
}

// Finishes a press that OnLeftDown left open. The flag is cleared in any case, so it cannot act on
// a later release.
void CPrjTreeModel::OnLeftUp(TreeItem item) {
  if (m_bPendingReselect && item != kNoTreeItem && Exists(item)) {
    ClearSelection();
    m_caret = item;
    AddToSelection(item);
    PushSelectionToShell();
    if (IsObjectItem(item)) ShowSelectedObjectsOnPage();
  }
  m_bPendingReselect = false;
}

void CPrjTreeModel::OnRightDown(TreeItem item) {
  if (item == kNoTreeItem || !Exists(item)) return;
  if (const TreeItem project = GetProjectItem(item); project != kNoTreeItem) SetCurrentProject(project);
  // A right click inside a selection keeps it, so the menu applies to all selected items. Outside,
  // the item clicked becomes the selection.
  if (!IsSelected(item)) {
    ClearSelection();
    AddToSelection(item);
  }
  m_caret = item;
  m_dragItem = item;
  Touch();
  PushSelectionToShell();
  NotifySelection(item);
}

// Moves the caret one visible item up or down and stays put at either end. A caret that is not
// visible, say inside a closed folder, goes to the first item.
void CPrjTreeModel::OnArrowKey(bool down, bool shift) {
  const std::vector<TreeItem> visible = VisibleItems();
  if (visible.empty()) return;
  auto at = std::find(visible.begin(), visible.end(), m_caret);
  TreeItem next;
  if (at == visible.end())
    next = visible.front();
  else if (down)
    next = at + 1 == visible.end() ? *at : *(at + 1);
  else
    next = at == visible.begin() ? *at : *(at - 1);
  if (shift && m_caret != kNoTreeItem) {
    if (m_anchor == kNoTreeItem) m_anchor = m_caret;
    if (!IsSelected(next)) {
      AddToSelection(next);
      m_secondary.push_back(next);
    } else if (IsSelected(m_caret) && m_caret != m_anchor) {
      DeselectItem(m_caret);
    }
    m_caret = next;
  } else {
    ClearSelection();
    m_caret = next;
    AddToSelection(next);
    m_anchor = next;
  }
  if (const TreeItem project = GetProjectItem(next); project != kNoTreeItem) SetCurrentProject(project);
  // The drag item follows the caret, because rename and paste look at it first; otherwise F2 would
  // act on the item last clicked.
  m_dragItem = m_caret;
  Touch();
  PushSelectionToShell();
  SyncHardKeyManager(m_caret);
  if (IsObjectItem(m_caret)) ShowSelectedObjectsOnPage();
}

void CPrjTreeModel::PushSelectionToShell() {
  // The application's page and folder commands read the tree through
  // the shell's folder model: it gets the caret's project, folders and page.
  auto* shellTree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree());
  if (!shellTree) return;
  // The caret counts if it is part of the selection; otherwise the first selected item stands for
  // it.
  const TreeItem item = m_caret != kNoTreeItem && IsSelected(m_caret) ? m_caret : GetFirstSelected();
  CPrjDoc* document = GetProjectOfItem(item);
  // A project that closed a moment ago may still have its items here
  // until the tree hears of it: its pages are gone.
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  if (!document || std::find(open.begin(), open.end(), document) == open.end()) {
    shellTree->ClearSelection();
    return;
  }
  std::vector<CString> folders;
  // A folder is passed on with its own name as the last of the path, any other item with the
  // folders it lies in.
  const TreeItem folderOf = IsAnyFolderItem(item) ? item : GetParent(item);
  for (TreeItem walk = folderOf; IsAnyFolderItem(walk); walk = GetParent(walk))
    folders.insert(folders.begin(), GetText(walk));
  shellTree->Select(document, folders, GetPageOfItem(item));
}

// ---- What the selection allows --------------------------------------------------------------

bool CPrjTreeModel::CanCopyPages() const {
  if (m_selected.empty()) return false;
  const TreeItem first = m_selected.front();
  const int image = GetImage(first);
  // The system bar and the docking-release page cannot be copied, and since CanDeletePages builds
  // on this, not deleted either.
  if (image == kImageSystemBar || image == kImageDockingRelease) return false;
  const TreeItem project = GetProjectItem(first);
  // Popup windows and window layouts can be copied together, but not mixed with ordinary pages,
  // and all have to come from one project.
  if (IsPopupWindowItem(first) || IsWindowLayoutItem(first)) {
    for (TreeItem item : m_selected)
      if (!(IsPopupWindowItem(item) || IsWindowLayoutItem(item)) || GetProjectItem(item) != project) return false;
    return true;
  }
  for (TreeItem item : m_selected) {
    const int other = GetImage(item);
    // Items with these images do not stop the copy, and their project is not compared.
    if (other == 18 || other == 19 || other == 46) continue;
    if (!(IsPageItem(item) || IsPopupPageItem(item) || IsAnyFolderItem(item) || IsPlaceholderItem(item))) return false;
    if (GetProjectItem(item) != project) return false;
  }
  return true;
}

// Looks at the lock of the first selected item alone, which is enough for the menu;
// DeleteSelection tests every page before it deletes.
bool CPrjTreeModel::CanDeletePages() const {
  if (!m_bActive || m_selected.empty()) return false;
  if (GetImage(m_selected.front()) == kImageDefaultWindowLayout) return false;
  if (const CPrjItem* page = GetPageOfItem(m_selected.front()); page && IsPageLocked(*page)) return false;
  return CanCopyPages();
}

bool CPrjTreeModel::CanRenameHitItem() const {
  if (!m_bActive || m_selected.empty()) return false;
  // The item last clicked goes before the caret. RenameHitItem picks its item in the same way, and
  // the two have to agree.
  const TreeItem item = m_dragItem != kNoTreeItem ? m_dragItem : m_caret;
  if (const CPrjItem* page = GetPageOfItem(item); page && IsPageLocked(*page)) return false;
  // Renaming a folder renames every page below it, so one locked page forbids it.
  if (IsAnyFolderItem(item) && HasLockedPageBelow(item)) return false;
  return IsPageItem(item) || IsPopupPageItem(item) || IsAnyFolderItem(item) || IsPageGroupItem(item);
}

// ---- Page locking ---------------------------------------------------------------------------

bool CPrjTreeModel::IsPageLocked(const CPrjItem& page) const { return page.IsPageLocked() != FALSE; }

bool CPrjTreeModel::HasLockedPageBelow(TreeItem item) const {
  std::vector<CPrjItem*> pages;
  CollectPagesBelow(item, pages);
  return std::any_of(pages.begin(), pages.end(), [&](const CPrjItem* page) { return IsPageLocked(*page); });
}

// Returns 1 when the lock changed and 0 when there is no page or it has that state already, so the
// count of locked pages moves by one per real change.
int CPrjTreeModel::SetPageLocked(TreeItem item, bool locked) {
  CPrjItem* page = GetPageOfItem(item);
  if (!page || IsPageLocked(*page) == locked) return 0;
  page->SetPageLocked(locked ? TRUE : FALSE);
  m_nLockedPages += locked ? 1 : -1;
  PushSelectionToShell();
  return 1;
}

bool CPrjTreeModel::CanMarkFirstPage() const {
  // A popup window or a window layout passes as a page item, hence the two extra tests.
  return m_bActive && m_selected.size() == 1 && IsPageItem(m_selected.front()) &&
         !IsPopupWindowItem(m_selected.front()) && !IsWindowLayoutItem(m_selected.front());
}

bool CPrjTreeModel::IsSinglePasteTarget() const {
  return m_bActive && m_selected.size() == 1 &&
         (IsProjectItem(m_selected.front()) || IsAnyFolderItem(m_selected.front()));
}

// Gives the page if every selected item is a reference on that one page, otherwise null. Copy and
// delete use it to choose between objects and pages.
CPrjItem* CPrjTreeModel::GetPageOfSelectedObjects() const {
  if (m_selected.empty()) return nullptr;
  TreeItem pageItem = kNoTreeItem;
  for (TreeItem item : m_selected) {
    if (!IsObjectItem(item)) return nullptr;
    if (pageItem != kNoTreeItem && GetParent(item) != pageItem) return nullptr;
    pageItem = GetParent(item);
  }
  return GetPageOfItem(pageItem);
}

// Fills the list in the order of the objects on the page, whatever order they were selected in.
void CPrjTreeModel::CollectSelectedObjects(CPrjItem& page, CObList& list) const {
  CObList& objects = *page.GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
    const TreeItem item = GetObjectItem(object);
    if (item != kNoTreeItem && IsSelected(item)) list.AddTail(object);
  }
}

// ---- Commands -------------------------------------------------------------------------------

void CPrjTreeModel::CollectPagesBelow(TreeItem item, std::vector<CPrjItem*>& pages) const {
  // Goes through the whole subtree in tree order. A page already in the list is not added again,
  // so the function can be called for overlapping folders.
  for (TreeItem child : GetChildren(item)) {
    if (CPrjItem* page = GetPageOfItem(child))
      if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    CollectPagesBelow(child, pages);
  }
}

// Pages of the selection in selection order, with a folder standing for all pages below it. A page
// selected together with its folder is listed once.
std::vector<CPrjItem*> CPrjTreeModel::CollectSelectedPages(TreeItem) const {
  std::vector<CPrjItem*> pages;
  for (TreeItem item : m_selected) {
    if (CPrjItem* page = GetPageOfItem(item)) {
      if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    } else if (IsAnyFolderItem(item)) {
      CollectPagesBelow(item, pages);
    }
  }
  return pages;
}

// Copies references or pages to the clipboard. Returns 0 when the selection cannot be copied, on
// which OnKey shows the warning about an invalid selection.
int CPrjTreeModel::CopySelection() {
  if (!m_bActive) return 0;
  // Subpage references are copied by their page.
  if (CPrjItem* page = GetPageOfSelectedObjects()) {
    if (page->IsFlashPage()) return CopySelectedRichRefs(*page);
    CObList references;
    CollectSelectedObjects(*page, references);
    page->CopySubpageReferences(references);
    m_bLastCopyObjects = true;
    return 1;
  }
  if (!CanCopyPages()) return 0;
  m_bLastCopyObjects = false;
  CPrjDoc* document = GetProjectOfItem(m_selected.front());
  const std::vector<CPrjItem*> pages = CollectSelectedPages();
  if (!document || pages.empty()) return 0;
  // Each page keeps the folders it lies in below the folder it was
  // copied with, so that a paste rebuilds them.
  m_copyPrefixes.clear();
  CObList list;
  for (CPrjItem* page : pages) {
    const TreeItem item = GetPageItem(page);
    TreeItem base = kNoTreeItem;
    // Ends with the outermost selected folder above the page, as later hits replace earlier ones.
    for (TreeItem walk = GetParent(item); walk != kNoTreeItem && !IsProjectItem(walk); walk = GetParent(walk))
      if (IsSelected(walk) && IsAnyFolderItem(walk)) base = walk;
    CString prefix;
    if (base != kNoTreeItem) {
      // Collects the folders from the page up to that base. A page in Attic inside Rooms, copied
      // with Rooms, gets "[Rooms] [Attic]"; a page copied without its folder gets no prefix.
      for (TreeItem walk = GetParent(item); walk != kNoTreeItem; walk = GetParent(walk)) {
        prefix = "[" + GetText(walk) + "] " + prefix;
        if (walk == base) break;
      }
      prefix.TrimRight();
    }
    m_copyPrefixes.push_back({prefix, OwnNameOf(page->GetPageName()), page->GetPageName()});
    list.AddTail(page);
  }
  m_copySource = document;
  // Rich pages bring the subpages they show.
  document->CopyPagesForTransfer(list);
  // Remembers size and hash of what the clipboard now holds. If it cannot be read back, the
  // prefixes are dropped, since a later paste could not tell whose pages it gets.
  const std::optional<std::size_t> block = CopiedBlockHash(m_nCopiedBlockSize);
  if (block)
    m_nCopiedBlockHash = *block;
  else
    m_copyPrefixes.clear();
  return 1;
}

// Size is returned beside the hash and compared as well, which makes a chance match less likely.
// Without a block the size is 0 and there is no hash.
std::optional<std::size_t> CPrjTreeModel::CopiedBlockHash(std::size_t& size) {
  const std::optional<std::vector<BYTE>> block =
      qv::ui::GetClipboardData(qv::document::kPageClipboardFormat, qv::document::kPageClipboardMaxBytes);
  size = block ? block->size() : 0;
  if (!block) return std::nullopt;
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(block->data()), block->size()));
}

// "Main-2" passes as a pasted "Main", but "Main-" and "Main-2a" do not: at least one digit has to
// follow the dash, and nothing but digits.
bool CPrjTreeModel::IsPastedNameOf(const CString& pasted, const CString& copied) {
  if (pasted == copied) return true;
  // The paste's unique name: the copied name, "-" and a number.
  if (pasted.GetLength() < copied.GetLength() + 2 || pasted.Left(copied.GetLength()) != copied ||
      pasted[copied.GetLength()] != '-')
    return false;
  for (int i = copied.GetLength() + 1; i < pasted.GetLength(); ++i)
    if (pasted[i] < '0' || pasted[i] > '9') return false;
  return true;
}

// Where pasted pages go: a selected project or folder itself, or the one that holds the selected
// page. A popup window or layout lies in a branch and gives no target.
TreeItem CPrjTreeModel::PasteTarget() const {
  const TreeItem item = m_dragItem != kNoTreeItem && IsSelected(m_dragItem) ? m_dragItem : GetFirstSelected();
  if (IsProjectItem(item) || IsAnyFolderItem(item)) return item;
  if (IsPageItem(item) || IsPopupPageItem(item) || IsPlaceholderItem(item)) {
    const TreeItem parent = GetParent(item);
    if (IsProjectItem(parent) || IsAnyFolderItem(parent)) return parent;
  }
  return kNoTreeItem;
}

// Chooses between controls of a rich page, subpage references and whole pages. When both
// references and pages are on the clipboard, the last copy made in this tree decides. Returns 0
// when nothing suits the selection.
int CPrjTreeModel::Paste() {
  if (!m_bActive) return 0;
  // References go onto the one selected page (or the page of the selected
  // reference).
  const bool pagesCopied = qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat);
  const TreeItem first = GetFirstSelected();
  const TreeItem pageItem = IsObjectItem(first) ? GetParent(first) : m_selected.size() == 1 ? first : kNoTreeItem;
  CPrjItem* page = IsPageItem(pageItem) || IsPopupPageItem(pageItem) ? GetPageOfItem(pageItem) : nullptr;
  // A rich page takes the controls copied on a page or in the tree.
  if (page && page->IsFlashPage() && page->GetDocument() && !page->GetDocument()->RichClipboard().controls.empty() &&
      (m_bLastCopyObjects || !pagesCopied))
    return PasteRichControls(*page, pageItem);
  const bool references = qv::ui::IsClipboardFormatAvailable(qv::document::kSubpageRefClipboardFormat);
  if (references && (m_bLastCopyObjects || !pagesCopied)) {
    // References need a page to land on; without one the paste is refused and does not fall back
    // to pages.
    if (!page) return 0;
    page->PasteFromClipboard();
    Structure().SyncReferences(*page);
    SetExpanded(pageItem, true);
    SelectOnly(pageItem);
    return 1;
  }
  return PastePagesBelowTarget(false);
}

// Returns 0 for a project that is no template. When editing is switched off with changes pending
// and CheckFirstPage agrees, the user is asked whether to save; switching on asks nothing.
int CPrjTreeModel::ToggleTemplateEditing() {
  CPrjDoc* document = GetProjectOfItem(m_caret != kNoTreeItem ? m_caret : GetFirstSelected());
  if (!document || !document->IsTemplate()) return 0;
  const BOOL on = document->IsTemplateEditing();
  if (on && (document->IsModified() || document->GetModifiedFlag()) && document->CheckFirstPage()) {
    CString question;
    question.Format(qv::LoadStringOrEmpty(51463).GetString(), document->GetProjectFilePath().GetString());
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        document->OnSaveDocument(document->GetProjectFilePath()))
      document->MarkUndoSavePoint();
    document->SetProjectModified(FALSE, TRUE);
  }
  document->SetTemplateEditing(on ? FALSE : TRUE);
  Structure().SyncPages(*document);
  return 1;
}

// Pastes pages with join offsets chosen in a dialog. It is refused for Kelvo Graphics projects,
// locked templates and pages the project cannot take, before the dialog opens.
int CPrjTreeModel::PasteSpecial() {
  if (!m_bActive || !qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat)) return 0;
  const TreeItem target = PasteTarget();
  CPrjDoc* document = target == kNoTreeItem ? nullptr : GetProjectOfItem(target);
  if (!document || (document->IsTemplate() && !document->IsTemplateEditing()) || document->IsKelvoGraphicsProject() ||
      !m_host)
    return 0;
  if (document->CanPasteFromSource() != 1) return 0;
  CPasteSpecialModel model(document);
  model.FillOffsetCombos();
  // Cancel is an answer, not a refused key.
  if (!m_host->RunPasteSpecial(model)) return 1;
  return PastePagesBelowTarget(true);
}

// Shared by the plain and the special paste; offsetJoins is handed to the document. A return of 1
// means that the command was dealt with, which includes a paste the document turned down.
int CPrjTreeModel::PastePagesBelowTarget(bool offsetJoins) {
  if (!qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat)) return 0;
  const TreeItem target = PasteTarget();
  if (target == kNoTreeItem) return 0;
  CPrjDoc* document = GetProjectOfItem(target);
  if (!document || (document->IsTemplate() && !document->IsTemplateEditing())) return 0;
  // With the memory limit reached the designer is told, and nothing comes in.
  if (m_shell.WarnIfMemoryLimitReached()) return 1;
  CObList pasted;
  // Worked out before the paste, while the target's item is certain to be there.
  const CString targetPrefix = FolderPrefixOf(target);
  // The folders of this tree's last copy belong to what is on the
  // clipboard only while that copy is still there (pages copied since by
  // another command, or another program, come without them).
  std::size_t size = 0;
  const std::optional<std::size_t> block = CopiedBlockHash(size);
  const bool ownCopy = block && !m_copyPrefixes.empty() && size == m_nCopiedBlockSize && *block == m_nCopiedBlockHash;
  if (!document->PastePages(nullptr, offsetJoins ? TRUE : FALSE, &pasted)) return 1;
  // The pasted pages land in the target folder, with the folders they
  // were copied with below it (the names as part of the paste, no step
  // of their own). Each pasted page is matched to its copied page by
  // name (the paste may have made the name unique, and pages the target
  // cannot take are left out), in copy order.
  size_t next = 0;
  for (POSITION pos = pasted.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(pasted.GetNext(pos));
    // Popup windows lie in their branch and not in folders, so their names are left as pasted.
    if (!page || page->IsPopupWindow()) continue;
    CString prefix = targetPrefix;
    CString name = OwnNameOf(page->GetPageName());
    // The search starts behind the last match, so two copied pages with similar names are matched
    // in turn and not both to the first.
    for (size_t i = next; ownCopy && i < m_copyPrefixes.size(); ++i) {
      const CopiedPage& copied = m_copyPrefixes[i];
      if (!IsPastedNameOf(page->GetPageName(), copied.fullName)) continue;
      // With the target "[Attic]", the copied folder "[Rooms]" and the page Lights the new name is
      // "[Attic] [Rooms] Lights".
      if (!copied.prefix.IsEmpty()) prefix = prefix.IsEmpty() ? copied.prefix : prefix + " " + copied.prefix;
      name = copied.ownName;
      next = i + 1;
      break;
    }
    if (!prefix.IsEmpty()) name = name.IsEmpty() ? prefix : prefix + " " + name;
    // A page whose name is right already is not renamed. The unique name is asked for because the
    // target folder may hold a page of that name.
    if (name != page->GetPageName()) document->RenamePage(page, document->MakeUniquePageName(name), TRUE, FALSE);
  }
  Structure().SyncPages(*document);
  SelectOnly(target);
  return 1;
}

// Handles references, pages and folders, and entries of page groups when no page can be deleted.
// With nothing selected the caret's item is taken. The result is 0 for a refused selection and 1
// when the command was dealt with, even if a message was all that came of it.
int CPrjTreeModel::DeleteSelection() {
  if (m_selected.empty() && m_caret != kNoTreeItem) AddToSelection(m_caret);
  // Subpage references go from their page, one undo step.
  if (CPrjItem* page = GetPageOfSelectedObjects(); page && m_bActive) {
    if (page->IsFlashPage()) return IsPageLocked(*page) ? 0 : DeleteSelectedRichRefs(*page);
    CObList references;
    CollectSelectedObjects(*page, references);
    page->DeleteObjects(references);
    Structure().SyncReferences(*page);
    SelectOnly(GetPageItem(page));
    return 1;
  }
  // A folder that holds a locked page is not deleted.
  const bool folderChosen =
      IsAnyFolderItem(m_caret) ||
      std::any_of(m_secondary.begin(), m_secondary.end(), [&](TreeItem i) { return IsAnyFolderItem(i); }) ||
      std::any_of(m_selected.begin(), m_selected.end(), [&](TreeItem i) { return IsAnyFolderItem(i); });
  // Locked pages are looked for before CanDeletePages, which would refuse without a word; here the
  // user learns why a folder stays.
  if (folderChosen && m_bActive) {
    const std::vector<CPrjItem*> below = CollectSelectedPages();
    if ((IsAnyFolderItem(m_caret) && HasLockedPageBelow(m_caret)) ||
        std::any_of(below.begin(), below.end(), [&](const CPrjItem* page) { return IsPageLocked(*page); })) {
      AppMessageBox("One or more pages in the selected folders are locked.\nNothing will be deleted at this time.",
                    MB_OK | MB_ICONINFORMATION);
      return 1;
    }
  }
  if (!CanDeletePages()) return AreAllSelectedGroupEntries() ? RemoveFromPageGroups() : 0;
  CPrjDoc* document = GetProjectOfItem(m_selected.front());
  const std::vector<CPrjItem*> pages = CollectSelectedPages();
  if (!document || pages.empty()) return 0;
  // Looks at the selection alone, unlike the test above, as it decides whether folders are deleted
  // along with their pages.
  const bool folder = std::any_of(m_selected.begin(), m_selected.end(), [&](TreeItem i) { return IsAnyFolderItem(i); });
  if (std::any_of(pages.begin(), pages.end(), [&](const CPrjItem* page) { return IsPageLocked(*page); })) return 0;
  // The item before the first selected one takes the caret afterwards.
  const std::vector<TreeItem> visible = VisibleItems();
  // Worked out before the deletion, while the selected item still has a place in the visible
  // order. With nothing before it, the root is used.
  auto first = std::find(visible.begin(), visible.end(), m_selected.front());
  const TreeItem before = first != visible.end() && first != visible.begin() ? *(first - 1) : m_root;
  const CPrjItem* beforePage = GetPageOfItem(before);
  const TreeItem beforeProject = GetProjectItem(before);
  CObList list;
  for (CPrjItem* page : pages) list.AddTail(page);
  // Pages deleted out of a folder leave it in place; a deleted folder goes.
  m_bKeepEmptiedFolders = !folder;
  // A refused deletion has to clear the flag and the notes, or the next sync would still keep
  // folders that it empties.
  if (!document->DeletePages(list, folder ? TRUE : FALSE)) {
    m_bKeepEmptiedFolders = false;
    m_emptiedFolders.clear();
    return 1;
  }
  // The order matters: the sync removes the items and notes the emptied folders, and then the
  // placeholders are made for them.
  Structure().SyncPages(*document);
  Structure().KeepEmptiedFolders();
  TreeItem caret = beforePage ? GetPageItem(beforePage) : (Exists(before) ? before : beforeProject);
  if (caret == kNoTreeItem) caret = GetProjectItemOf(document);
  SelectOnly(caret);
  return 1;
}

// Opens every selected page that is not locked. If no page is selected, a single project, folder
// or branch is opened or closed instead, so Enter works on those too.
int CPrjTreeModel::OpenSelection() {
  if (std::any_of(m_selected.begin(), m_selected.end(), [&](TreeItem i) { return IsPageGroupEntryItem(i); }))
    return OpenPageGroupEntries();
  std::vector<CPrjItem*> pages;
  bool locked = false;
  for (TreeItem item : m_selected)
    if (IsPageItem(item) || IsPopupPageItem(item))
      if (CPrjItem* page = GetPageOfItem(item)) {
        if (IsPageLocked(*page))
          locked = true;
        else
          pages.push_back(page);
      }
  // With nothing but locked pages selected the key does nothing, rather than toggling a folder.
  if (pages.empty() && locked) return 1;
  if (pages.empty()) {
    const TreeItem first = GetFirstSelected();
    if (IsProjectItem(first) || IsAnyFolderItem(first) || IsBranchItem(first)) SetExpanded(first, !IsExpanded(first));
    return 1;
  }
  for (CPrjItem* page : pages)
    if (m_host && page->GetDocument()) {
      // A page a cancelled control update left waiting is no longer left
      // over once its container has it.
      page->GetDocument()->GetOpenPageSteps().RemovePageLeftOver(page->GetPageName());
      m_host->OpenPageView(*page->GetDocument(), *page);
    }
  NotifySelection(GetFirstSelected());
  return 1;
}

// Works on one item: an application and a widget have their own dialogs, and an entry of a page
// group leads to the page it stands for. Kelvo Graphics pages and locked ones are refused.
int CPrjTreeModel::ShowProperties() {
  if (!m_bActive || m_selected.size() != 1) return 0;
  const TreeItem item = m_selected.front();
  if (IsEmbeddedAppItem(item)) return ShowEmbeddedAppProperties(item);
  if (IsWidgetItem(item)) return ShowWidgetProperties(item);
  CPrjItem* page = IsIndicatorPageItem(item) ? GetPageOfGroupEntry(item) : GetPageOfItem(item);
  CPrjDoc* document = GetProjectOfItem(item);
  if (!page || !document || document->IsKelvoGraphicsProject() || IsPageLocked(*page)) return 0;
  // The page's property sheet, one undo step when confirmed.
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
  if (page->ShowPropertiesDialog()) {
    document->AddUndoAction(std::move(step));
    document->SetProjectModified(TRUE, TRUE);
    Structure().SyncPages(*document);
  }
  return 1;
}

// Acts on the caret's project, or on the current one when the caret stands on none. An undo can
// bring pages back into a folder kept by a placeholder, so the placeholders are tidied afterwards.
int CPrjTreeModel::Undo() {
  CPrjDoc* document = GetProjectOfItem(m_caret);
  if (!document) document = GetCurrentProject();
  if (!document) return 0;
  document->Undo();
  Structure().SyncPages(*document);
  TidyFolderPlaceholders();
  return 1;
}

int CPrjTreeModel::Redo() {
  CPrjDoc* document = GetProjectOfItem(m_caret);
  if (!document) document = GetCurrentProject();
  if (!document) return 0;
  document->Redo();
  Structure().SyncPages(*document);
  TidyFolderPlaceholders();
  return 1;
}

// Renames a page group, folder or page through a dialog of the host. A return of 1 includes a
// cancelled dialog; 0 is kept for items that cannot be renamed.
int CPrjTreeModel::RenameHitItem() {
  if (!CanRenameHitItem()) return 0;
  const TreeItem item = m_dragItem != kNoTreeItem ? m_dragItem : m_caret;
  if (IsPageGroupItem(item)) return RenamePageGroup(item);
  CPrjDoc* document = GetProjectOfItem(item);
  if (!document || !m_host) return 0;
  // A folder: its new name in the rename dialog (not one of its
  // siblings'), then every page below it is renamed as one step.
  if (IsAnyFolderItem(item)) {
    CRenamePageModel rename(document, GetText(item), CRenamePageModel::kFolder, FolderPrefixOf(GetParent(item)));
    std::vector<CString> siblings;
    for (TreeItem child : GetChildren(GetParent(item)))
      if (child != item && IsAnyFolderItem(child)) siblings.push_back(GetText(child));
    // The dialog refuses these names, because two folders of one name under one parent would
    // become the same folder.
    rename.SetSiblings(std::move(siblings));
    if (m_host->RunRenameDialog(rename)) OnEndLabelEdit(item, rename.GetNewName());
    return 1;
  }
  // A page keeps its folders: the dialog edits the name inside them (a
  // popup window's whole name).
  CPrjItem* page = GetPageOfItem(item);
  if (!page) return 0;
  // With folders hidden the tree shows whole names, so the whole name is edited, brackets
  // included.
  const bool whole = page->IsPopupWindow() || !m_bShowFolders;
  CString own = whole ? page->GetPageName() : OwnNameOf(page->GetPageName());
  if (own.IsEmpty()) own = kMainPage;
  const CString prefix = whole ? CString() : FolderPrefixOf(GetParent(item));
  // A name with its folders holds at most 255 characters: the folders'
  // prefix and the blank after it leave the rest to the page's own name.
  int maxLength = 80;
  if (!prefix.IsEmpty()) {
    // For "[Rooms]", which has 7 characters, this gives 256 - 7 - 1 = 248. Without a prefix the
    // limit stays at 80.
    maxLength = 256 - prefix.GetLength() - 1;
    if (maxLength < 1) {
      AppMessageBox("A page name alongwith folder path has already reached maximum characters:\n\n", 0);
      return 1;
    }
  }
  CRenamePageModel rename(document, own, CRenamePageModel::kPage, prefix, maxLength);
  if (!m_host->RunRenameDialog(rename)) return 1;
  const CString name = rename.GetFullName();
  // An unchanged name ends here, so no undo step is made for it.
  if (name == page->GetPageName()) return 1;
  if (document->RenamePageCommand(page, name, TRUE, FALSE)) {
    document->UpdatePageTreeItem(page);
    Structure().SyncPages(*document);
    SelectOnly(GetPageItem(page));
  }
  return 1;
}

// Renames a group of pages as one undo step and returns how many took their new name. Names that
// cannot be used are left out and the others still go ahead.
int CPrjTreeModel::RenamePages(CPrjDoc& document, const std::vector<std::pair<CPrjItem*, CString>>& names, int kind) {
  // Every name is checked first: a name another page (outside the move)
  // has, or a name given twice, keeps its page where it is.
  std::set<CString> taken;
  std::vector<std::pair<CPrjItem*, CString>> accepted;
  for (const auto& [page, name] : names) {
    if (name == page->GetPageName()) continue;
    CPrjItem* other = document.FindPageByName(name, page);
    // A page that holds the wanted name is no obstacle if it is itself in the group, so two pages
    // can trade names.
    const bool moving =
        other && std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.first == other; });
    if ((other && !moving) || taken.count(name)) continue;
    taken.insert(name);
    accepted.emplace_back(page, name);
  }
  if (accepted.empty()) return 0;
  auto step = std::make_unique<CActionStep>();
  // The actions for all pages are made before the first rename, while every page still has its old
  // name.
  for (const auto& [page, name] : accepted) step->AddAction(std::make_unique<CActionItem>(page, kind));
  for (const auto& [page, name] : accepted) document.RenamePage(page, name, TRUE, FALSE);
  document.AddUndoAction(std::move(step));
  document.SetProjectModified(TRUE, TRUE);
  Structure().SyncPages(document);
  return static_cast<int>(accepted.size());
}

// Takes a new label for a folder or page, typed in the tree or handed on by the rename dialog. An
// empty or unchanged text and a refused name return false and change nothing.
bool CPrjTreeModel::OnEndLabelEdit(TreeItem item, const CString& text) {
  CString edited = text;
  edited.Trim();
  if (edited.IsEmpty() || edited == GetText(item)) return false;
  CPrjDoc* document = GetProjectOfItem(item);
  if (!document) return false;
  if (IsAnyFolderItem(item)) {
    // Brackets mark folders inside page names, so a folder's name cannot hold them.
    if (edited.FindOneOf("[]") >= 0) return false;
    // Every page below the folder takes the new folder name.
    const CString oldPrefix = FolderPrefixOf(item);
    const TreeItem parent = GetParent(item);
    CString newPrefix = FolderPrefixOf(parent);
    newPrefix = newPrefix.IsEmpty() ? "[" + edited + "]" : newPrefix + " [" + edited + "]";
    std::vector<CPrjItem*> pages;
    CollectPagesBelow(item, pages);
    std::vector<std::pair<CPrjItem*, CString>> names;
    for (CPrjItem* page : pages) {
      CString name = page->GetPageName();
      // Just the leading folder part is exchanged: with Rooms renamed to Halls, "[Rooms] Lights"
      // becomes "[Halls]" plus " Lights". Names that do not start with the old path are left
      // alone.
      if (name.Left(oldPrefix.GetLength()) != oldPrefix) continue;
      names.emplace_back(page, newPrefix + name.Mid(oldPrefix.GetLength()));
    }
    const bool renamed = RenamePages(*document, names, ACTION_RENAME_FOLDER) > 0;
    if (renamed) {
      // The renamed pages got new items in new folders, so the old handle is no use. The folder is
      // found again along its new path, as far as that exists.
      const std::vector<CString> folders = FolderPathOfName(newPrefix);
      TreeItem folder = GetProjectItemOf(document);
      for (const CString& name : folders) {
        TreeItem next = kNoTreeItem;
        for (TreeItem child : GetChildren(folder))
          if (IsAnyFolderItem(child) && GetText(child) == name) next = child;
        if (next == kNoTreeItem) break;
        folder = next;
      }
      SelectOnly(folder);
    }
    return renamed;
  }
  CPrjItem* page = GetPageOfItem(item);
  if (!page) return false;
  // With folders shown the text is the own name alone, and brackets would move the page. With
  // folders hidden the whole name is edited and they are allowed.
  if (edited.FindOneOf("[]") >= 0 && m_bShowFolders) return false;
  const CString prefix = FolderPrefixOf(GetParent(item));
  const CString name = prefix.IsEmpty() || page->IsPopupWindow() ? edited : prefix + " " + edited;
  if (!document->RenamePageCommand(page, name, TRUE, FALSE)) return false;
  Structure().SyncPages(*document);
  SelectOnly(GetPageItem(page));
  return true;
}

// Toggles containers, opens group entries, shows the dialog of an application or widget, and
// otherwise opens a page. For a reference that page is the subpage it shows.
void CPrjTreeModel::OnDoubleClick(TreeItem item) {
  if (!Exists(item)) return;
  if (IsProjectItem(item) || IsAnyFolderItem(item) || IsBranchItem(item) || IsPageGroupItem(item)) {
    SetExpanded(item, !IsExpanded(item));
    return;
  }
  if (IsPageGroupEntryItem(item)) {
    SelectOnly(item);
    OpenPageGroupEntries();
    return;
  }
  if (IsEmbeddedAppItem(item)) {
    ShowEmbeddedAppProperties(item);
    return;
  }
  if (IsWidgetItem(item)) {
    ShowWidgetProperties(item);
    return;
  }
  CPrjItem* page = GetPageOfItem(item);
  // A reference opens the subpage it shows.
  if (const auto* reference = dynamic_cast<const CSubObject*>(GetObjectOfItem(item))) {
    CPrjDoc* document = GetProjectOfItem(item);
    page = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr;
  } else if (const mySWF* rich = GetRichReferenceOfItem(item)) {
    // A rich page's reference, while its page's container still holds it.
    CPrjItem* holder = GetPageOfItem(GetParent(item));
    CPrjDoc* document = GetProjectOfItem(item);
    page = nullptr;
    if (holder && holder->IsFlashPage() && document)
      for (const auto& child : holder->GetFlashContainer().Children())
        if (child.get() == rich) page = document->FindPageByName(child->Name);
  }
  // A locked page opens nothing; a locked subpage says so.
  if (page && IsPageLocked(*page)) {
    if (GetObjectOfItem(item))
      AppMessageBox("The Source Subpage for this subpage reference is locked.", MB_ICONINFORMATION);
    return;
  }
  if (!page || !m_host || !page->GetDocument()) return;
  CPrjDoc& document = *page->GetDocument();
  // A Kelvo Graphics page waits its turn; the first opens at once.
  if (document.IsKelvoGraphicsProject() && !GetObjectOfItem(item) && !GetRichReferenceOfItem(item)) {
    // With no page open there is nothing to wait for, so the shell is set ready and the queue can
    // move at once.
    if (m_shell.GetOpenPageCount() == 0) m_shell.SetPageReady(TRUE);
    QueuePageToOpen(*page);
    return;
  }
  m_host->OpenPageView(document, *page);
}

// Every key ends with a tidy of the folder placeholders, whatever it did. The result says whether
// the key belongs to the tree.
bool CPrjTreeModel::OnKey(int key, bool ctrl, bool shift) {
  const bool mine = OnTreeKey(key, ctrl, shift);
  TidyFolderPlaceholders();
  return mine;
}

bool CPrjTreeModel::OnTreeKey(int key, bool ctrl, bool shift) {
  // A command that returns 0 brings the warning of the host, but the key still counts as handled
  // and is not passed on.
  auto result = [&](int done) {
    if (!done && m_host) m_host->WarnInvalidSelection();
    return true;
  };
  if (ctrl && shift) {
    if (key == 'V') return result(PasteSpecial());
    return false;
  }
  if (ctrl) {
    switch (key) {
      case 'C': return result(CopySelection());
      case 'V': return result(Paste());
      case 'Z': return result(Undo());
      case 'Y': return result(Redo());
      case 'P':
        return result(IsObjectItem(GetFirstSelected()) ? ShowObjectProperties(GetFirstSelected()) : ShowProperties());
      case 'F':
        if (!CanMarkFirstPage()) return result(0);
        return RunCommand(kCmdMarkFirst);
      case 'T': ToggleToolTips(); return true;
      case 'N':
        // The key is swallowed in wizard mode, where projects are not made or opened by hand.
        if (!m_shell.App().IsWizardMode() && m_host) m_host->RunFrameCommand(kCmdNewProject);
        return true;
      case 'O':
        if (!m_shell.App().IsWizardMode() && m_host) m_host->RunFrameCommand(kCmdOpenProject);
        return true;
      default: return false;
    }
  }
  // Delete and F2 have their own versions for widgets, which apply if everything selected is a
  // widget. A mixed selection takes the page versions.
  const bool widgets = !m_selected.empty() &&
                       std::all_of(m_selected.begin(), m_selected.end(), [&](TreeItem i) { return IsWidgetItem(i); });
  switch (key) {
    case 127:  // Delete
      return result(widgets ? DeleteSelectedWidgets() : DeleteSelection());
    case 13:  // Enter
      // The result is not looked at, so Enter does not bring the warning.
      OpenSelection();
      return true;
    case 0x71:  // F2
      return result(widgets && m_selected.size() == 1 ? RenameWidget(m_selected.front()) : RenameHitItem());
    case 0x7B:  // F12
      if (GetCurrentProject() && m_host) m_host->RunFrameCommand(kCmdCompile);
      return true;
    default: return false;
  }
}

// ---- Context menus --------------------------------------------------------------------------

namespace {

CTreeMenuEntry Entry(UINT id, const char* text, bool grayed = false, bool checked = false) {
  return CTreeMenuEntry::Command(id, text, grayed, checked);
}

CTreeMenuEntry Separator() { return CTreeMenuEntry::Line(); }

}  // namespace

// What the items of the project tree's menu look at.
struct CPrjTreeModel::MenuContext {
  // The kinds of item the menu is built for, in the order they are told
  // apart.
  enum class Kind {
    kRoot,
    kProject,
    kPopupBranch,
    kWidgetBranch,
    kLayoutBranch,
    kEmbeddedApp,
    kWidget,
    kPageGroupBranch,
    kPageGroup,
    kGroupEntry,
    kGroupMember,
    kFolder,
    kPages
  };
  CPrjTreeModel* tree = nullptr;
  TreeItem hit = 0;
  Kind kind = Kind::kPages;
  bool single = false, wizard = false;
  CPrjDoc* document = nullptr;
  // A template project is locked until its editing is switched on.
  bool editable = false;
  bool pagesOnClipboard = false;
  int panelKind = 0;
  // All filled by BuildContextMenu from the panel type. The entries of the table read them instead
  // of asking the panel again.
  bool remote = false, soundOnly = false, noNewPages = false, richPanel = false, noFolders = false;
  bool rich = false;  // a Kelvo Graphics project
  // Of the pages' menu: every selected item is a page, a folder is among
  // the secondary selection, the page of the hit item is locked, objects
  // are selected.
  bool allPages = false, folderInSecondary = false, locked = false, objects = false;
};

namespace {

using Kind = CPrjTreeModel::MenuContext::Kind;

}  // namespace

// Gives each command its action name and default text; the part after the tab is the shortcut
// shown beside it. Every action leads back to RunCommand, so menu and keyboard share one path. A
// new menu command needs a row here and one in MenuItems.
std::vector<qvui::CommandInfo> CPrjTreeModel::MenuActionRecords(MenuReach reach) {
  const std::vector<qvui::MenuActionRow> rows = {
      {kCmdNewProject, "tree.newproject", "New Project\tCtrl+N"},
      {kCmdOpenProject, "tree.openproject", "Open Project\tCtrl+O"},
      {kCmdImportArchive, "tree.importarchive", "Import Archive..."},
      {kCmdClose, "tree.close", "C&lose"},
      {kCmdSave, "tree.save", "&Save Project\tCtrl+S"},
      {kCmdSaveAs, "tree.saveas", "Save Project As"},
      {kCmdExportArchive, "tree.exportarchive", "Export Archive..."},
      {kCmdExportArchiveWithQvz, "tree.exportarchiveqvz", "Export Archive with QVZ"},
      {kCmdResetRotatedProject, "tree.resetrotatedproject", "Reset Rotated Project Layout"},
      {kCmdCompile, "tree.compile", "Co&mpile Project\tF12"},
      {kCmdUpdateProjectXsd, "tree.updateprojectxsd", "Update Project XSD"},
      {kCmdUpdateAllControls, "tree.updateallcontrols", "Update All Controls"},
      {kCmdRunQuietBackup, "tree.runquietbackup", "Run Quiet Backup"},
      {kCmdImportDevices, "tree.importdevices", "Import Devices..."},
      {kCmdUpdateThemes, "tree.updatethemes", "Update Themes"},
      {kCmdConvertToKelvo, "tree.converttokelvo", "Convert to Kelvo Graphics"},
      {kCmdTemplateEditing, "tree.templateediting", "Enable Template Editing"},
      {kCmdNewFolder, "tree.newfolder", "New Folder"},
      {kCmdNewSubpage, "tree.newsubpage", "New S&ubpage"},
      {kCmdNewPage, "tree.newpage", "New Pa&ge"},
      {kCmdPageTemplates, "tree.pagetemplates", "Page from Template..."},
      {kCmdCreatePopupWindow, "tree.createpopupwindow", "Create Popup Window"},
      {kCmdCreateWidget, "tree.createwidget", "Create Widget"},
      {kCmdCreateWindowLayout, "tree.createwindowlayout", "Create Window Layout"},
      {kCmdCreatePageGroup, "tree.createpagegroup", "Create Page Group"},
      {kCmdPastePages, "tree.pastepages", "&Paste\tCtrl+V"},
      {kCmdPasteSpecialPages, "tree.pastespecialpages", "Paste Special..."},
      {kCmdProjectProperties, "tree.projectproperties", "Proper&ties\tCtrl+P"},
      {kCmdSearch, "tree.search", "Search..."},
      {kCmdElapsedTime, "tree.elapsedtime", "Elapsed Time Clock"},
      {kCmdSortCreation, "tree.sortcreation", "Sort by Creation Time"},
      {kCmdSortAtoZ, "tree.sortatoz", "Sort Alphabetically A-Z"},
      {kCmdSortZtoA, "tree.sortztoa", "Sort Alphabetically Z-A"},
      {kCmdSortPageType, "tree.sortpagetype", "Sort Alphabetically by Page Type"},
      {kCmdSortJoin, "tree.sortjoin", "Sort by Join Number"},
      {kCmdAppProperties, "tree.appproperties", "Application Properties"},
      {kCmdAppLocked, "tree.applocked", "&Application Locked"},
      {kCmdWidgetProperties, "tree.widgetproperties", "Proper&ties\tCtrl+P"},
      {kCmdDeleteWidgets, "tree.deletewidgets", "&Delete\tDel"},
      {kCmdRenameWidget, "tree.renamewidget", "&Rename\tF2"},
      {kCmdWidgetDontCompile, "tree.widgetdontcompile", "Don't Compile"},
      {kCmdRenamePageGroup, "tree.renamepagegroup", "Rename"},
      {kCmdDeletePageGroup, "tree.deletepagegroup", "&Delete\tDel"},
      {kCmdOpenPageGroupEntry, "tree.openpagegroupentry", "&Open\tEnter"},
      {kCmdPageProperties, "tree.pageproperties", "Proper&ties\tCtrl+P"},
      {kCmdRemoveFromPageGroup, "tree.removefrompagegroup", "&Delete\tDel"},
      {kCmdCopyPages, "tree.copypages", "&Copy\tCtrl+C"},
      {kCmdDeleteFolder, "tree.deletefolder", "&Delete\tDel"},
      {kCmdRename, "tree.rename", "&Rename\tF2"},
      {kCmdOpenPages, "tree.openpages", "&Open\tEnter"},
      {kCmdUpdateSelectedControls, "tree.updateselectedcontrols", "&Update Selected Controls"},
      {kCmdShowControlsZOrder, "tree.showcontrolszorder", "Show Controls Z order"},
      {kCmdCopyObjects, "tree.copyobjects", "&Copy\tCtrl+C"},
      {kCmdPasteObjects, "tree.pasteobjects", "&Paste\tCtrl+V"},
      {kCmdDeleteObjects, "tree.deleteobjects", "&Delete\tDel"},
      {kCmdDeletePages, "tree.deletepages", "&Delete\tDel"},
      {kCmdOpenSourceSubpage, "tree.opensourcesubpage", "Open So&urce Subpage"},
      {kCmdObjectProperties, "tree.objectproperties", "Proper&ties\tCtrl+P"},
      {kCmdShowAllRichRefs, "tree.showallrichrefs", "Show all subpage refs"},
      {kCmdHideAllRichRefs, "tree.hideallrichrefs", "Hide all subpage refs"},
      {kCmdRefVisible, "tree.refvisible", "&Visible"},
      {kCmdRefPickable, "tree.refpickable", "Pic&kable"},
      {kCmdPageLocked, "tree.pagelocked", "&Page Locked"},
      {kCmdRotatePage, "tree.rotatepage", "Rotate Page\tCtrl+R"},
      {kCmdResetRotatedPage, "tree.resetrotatedpage", "Reset Rotated Page Layout"},
      {kCmdMarkFirst, "tree.markfirst", "Mark Page as &First\tCtrl+F"},
      {kCmdPreviewPage, "tree.previewpage", "Mark as Previe&w Page"},
      {kCmdSortByZOrder, "tree.sortbyzorder", "Sort by Z Order"},
      {kCmdSortRefsAlphabetically, "tree.sortrefsalphabetically", "Sort Alphabetically"},
      {kCmdSetDefaultLayout, "tree.setdefaultlayout", "Set Window Layout as Default"},
      {kCmdMarkAdditive, "tree.markadditive", "Mark as Additive"},
      {kCmdMarkExclusive, "tree.markexclusive", "Mark as Exclusive"},
      {kCmdDontCompile, "tree.dontcompile", "Don't Compile"},
      {kCmdSavePagesToTemplate, "tree.savepagestotemplate", "Save Page(s) to Template"},
      {kCmdToggleToolTips, "tree.tooltips", "Show &Tree Tooltip\tCtrl+T"},
      {kCmdShowFolders, "tree.showfolders", "Show Folders"},
      {kCmdPageCount, "tree.pagecount", "Pages in this Project"},
      {kCmdSetDefaultState, "tree.setdefaultstate", "Set Default State"},
      {kCmdSetInactiveState, "tree.setinactivestate", "Set Inactive State"},
      {kCmdSetActiveState, "tree.setactivestate", "Set Active State"},
      {kCmdScanTheme, "tree.scantheme", "Scan Theme For Missing Graphics"},
      {kCmdSearchMissingStyle, "tree.searchmissingstyle", "Search Objects For Missing Style"},
  };
  return qvui::MenuActionRecordsOf(rows, reach,
                                   [](MenuContext& situation, UINT id) { situation.tree->RunCommand(id); });
}

// Built on the first call and shared by all trees. That works because the actions hold no tree; it
// comes in with the context.
const qvui::CommandRegistry& CPrjTreeModel::MenuActions() {
  static const qvui::CommandRegistry registry = qvui::OwnMenuRegistry(MenuActionRecords);
  return registry;
}

// The context carries the tree alone, which is all the actions read. An id the registry does not
// take, such as a theme style made while the menu was built, goes to RunCommand directly.
bool CPrjTreeModel::RunMenuEntry(UINT id) {
  MenuContext situation;
  situation.tree = this;
  return qvui::RunLentAction(m_menuActions, MenuActions(), &situation, id) || RunCommand(id);
}

// The whole context menu as one table, for all kinds of item. Each row says when it is shown,
// greyed and checked, and the order of the rows is the order in the menu. The conditions read
// everything from the context and hold no tree, so the one static table serves every menu.
const std::vector<CPrjTreeModel::MenuItem>& CPrjTreeModel::MenuItems() {
  using C = const MenuContext&;
  // An entry of the action's text (or one of its own), in the menu under
  // the condition, greyed and checked under theirs.
  auto item = [](UINT id, std::function<bool(C)> shown, std::function<bool(C)> grey = nullptr,
                 std::function<bool(C)> check = nullptr, std::function<CString(C)> text = nullptr) {
    MenuItem made;
    made.id = id;
    made.shown = std::move(shown);
    made.grey = std::move(grey);
    made.check = std::move(check);
    made.text = std::move(text);
    return made;
  };
  // A separator has a condition and no command. It needs the same condition as the entries it
  // divides, or it would stand alone in other menus.
  auto line = [](std::function<bool(C)> shown) {
    MenuItem made;
    made.shown = std::move(shown);
    return made;
  };
  // For entries whose number or text is not known in advance: the function adds them to the menu
  // while it is being built.
  auto generated = [](std::function<bool(C)> shown,
                      std::function<void(MenuContext&, std::vector<CTreeMenuEntry>&)> make) {
    MenuItem made;
    made.shown = std::move(shown);
    made.generate = std::move(make);
    return made;
  };
  auto text = [](const char* label) { return [label](C) { return CString(label); }; };
  // The helpers are captured by value wherever they are combined, because the static table lives
  // on after these locals are gone.
  auto is = [](Kind kind) { return [kind](C c) { return c.kind == kind; }; };
  auto either = [](Kind a, Kind b) { return [a, b](C c) { return c.kind == a || c.kind == b; }; };
  auto wizard = [](C c) { return c.wizard; };
  auto notEditable = [](C c) { return !c.editable; };
  auto project = is(Kind::kProject);
  auto pages = is(Kind::kPages);
  auto projectOrFolder = either(Kind::kProject, Kind::kFolder);

  // The sort entries of a project and a folder, greyed on a handheld
  // remote's and a rich panel's project.
  auto sortGrey = [](C c) { return c.remote || c.richPanel; };
  auto sortMode = [](C c) { return c.tree->GetPageSortMode(c.document); };
  auto sortChecked = [sortGrey, sortMode](int mode) {
    // A greyed sort entry shows no check, even if the project has that mode stored.
    return [sortGrey, sortMode, mode](C c) { return !sortGrey(c) && sortMode(c) == mode; };
  };
  auto moreSorts = [projectOrFolder](C c) {
    return projectOrFolder(c) && c.panelKind != pnl::kCodeRichClock && c.panelKind != pnl::kCodeRemote;
  };
  // The new-page entries, with the project theme's page (subpage) styles
  // under New Page and New Subpage.
  auto newPages = [](MenuContext& c, std::vector<CTreeMenuEntry>& menu) {
    const bool grayed = c.noNewPages;
    // Styles come as popups from the style menus; they are spread over the two fixed entries New
    // Subpage and New Page. Without a theme both entries stay plain commands.
    CPrjTreeModel& tree = *c.tree;
    menu.push_back(Entry(kCmdNewFolder, "New Folder", grayed || !tree.m_bShowFolders || c.richPanel));
    const CThemeMgr* themes = c.document ? c.document->GetThemeMgr() : nullptr;
    const CTheme* theme = themes ? themes->GetProjectTheme() : nullptr;
    const int panelCode = c.document ? CTheme::GetPanelCode(c.document->GetPanelType()) : 0;
    const std::vector<qv::windows::StyleMenuItem> styled =
        tree.m_styleMenus.AppendNewPageMenuItems(theme, panelCode, grayed, grayed);
    for (const auto& [command, label] :
         {std::pair{kCmdNewSubpage, "New S&ubpage"}, std::pair{kCmdNewPage, "New Pa&ge"}}) {
      const UINT kind =
          command == kCmdNewPage ? qv::windows::CStyleMenus::kNewPage : qv::windows::CStyleMenus::kNewSubpage;
      CTreeMenuEntry entry = Entry(command, label, grayed);
      for (const qv::windows::StyleMenuItem& styleItem : styled) {
        if (styleItem.kind != qv::windows::StyleMenuItem::kPopup || styleItem.items.empty()) continue;
        // All styles of a popup are of one kind, so its first one tells whether it belongs to New
        // Page or New Subpage.
        const qv::windows::StyleCommandRecord* first = tree.m_styleMenus.FindStyleCommand(styleItem.items.front().id);
        if (!first || first->kind != static_cast<int>(kind)) continue;
        for (const qv::windows::StyleMenuItem& style : styleItem.items) {
          if (style.kind == qv::windows::StyleMenuItem::kSeparator) {
            entry.children.push_back(Separator());
            continue;
          }
          CTreeMenuEntry choice = CTreeMenuEntry::Command(style.id, style.text.GetString(), grayed);
          if (style.isDefault) choice.flags |= CTreeMenuEntry::kDefault;
          entry.children.push_back(choice);
        }
      }
      menu.push_back(entry);
    }
    menu.push_back(
        Entry(kCmdPageTemplates, "Page from Template...", grayed || !c.document || c.document->IsTemplate()));
  };
  // Pages on the clipboard that this project may take.
  auto cannotPastePages = [](C c) {
    // The document is asked last: editable is false without one, so the pointer is not followed
    // when it is null.
    return !(c.pagesOnClipboard && c.editable && c.document->CanPasteFromSource() == 1);
  };
  auto pastesSpecial = [projectOrFolder](C c) {
    return projectOrFolder(c) && (!c.document || !c.document->IsKelvoGraphicsProject());
  };
  auto richWithExtras = [](C c) {
    return c.document && c.document->IsKelvoGraphicsProject() && c.tree->m_shell.m_bExtraFunctions;
  };
  auto richProject = [project](C c) { return project(c) && c.rich; };
  auto turningRich = [](C c) {
    return c.document && c.document->IsKelvoGraphicsProject() &&
           pnlGetCompilerTypeForPanel(c.document->GetPanelType()) == 16;
  };
  auto popups = [](C c) { return c.document && pnlGetPopupWindowsForPanel(c.document->GetPanelType()); };
  auto widgets = [](C c) { return c.document && pnlIsSupportWidgetForPanel(c.document->GetPanelType()); };
  auto layouts = [](C c) { return c.document && pnlGetWinLayout(c.document->GetPanelType()); };
  auto groups = [](C c) { return c.tree->HasPageGroups(c.document); };
  // Of the pages' menu.
  auto singlePage = [pages](C c) { return pages(c) && c.allPages && c.single; };
  auto hitIsPage = [](C c) { return c.tree->IsPageItem(c.hit); };
  auto plainPage = [singlePage](C c) {
    // IsPageItem lets popup windows and layouts through, so they are excluded by name. Being
    // editable also means that there is a document, which previewable relies on.
    return singlePage(c) && c.tree->IsPageItem(c.hit) && !c.tree->IsPopupWindowItem(c.hit) &&
           !c.tree->IsWindowLayoutItem(c.hit) && c.editable;
  };
  auto previewable = [plainPage](C c) {
    if (!plainPage(c)) return false;
    const int code = pnlGetPanelCodeForPanel(c.document->GetPanelType());
    return code != 8 && code != 5;
  };
  // A folder in the secondary selection stands for pages not listed here, so entries that work on
  // the listed pages are not offered with one.
  auto compiledPages = [pages](C c) { return pages(c) && c.allPages && !c.folderInSecondary; };
  auto objectSort = [](C c) { return c.tree->GetObjectSortMode(c.hit); };
  auto subpageText = [](const char* page, const char* subpage) {
    return [page, subpage](C c) { return CString(c.tree->IsPopupPageItem(c.hit) ? subpage : page); };
  };
  auto developer = [project](C c) { return project(c) && c.document && c.tree->m_shell.IsDeveloperTools(); };

  // Built once. Several rows share a command id under conditions that exclude each other, so a
  // menu shows one of them; a change to one condition has to be matched in its partners.
  static const std::vector<MenuItem> items = {
      // The root.
      item(kCmdNewProject, is(Kind::kRoot), wizard),
      item(kCmdOpenProject, is(Kind::kRoot), wizard),
      item(kCmdImportArchive, is(Kind::kRoot), wizard),
      // A project.
      item(kCmdClose, project, wizard),
      item(kCmdSave, project, [](C c) { return !(c.document && c.document->IsModified()) || !c.editable; }),
      item(kCmdSaveAs, project, wizard),
      item(kCmdExportArchive, project),
      item(kCmdExportArchiveWithQvz, project),
      // Every page of a project whose panel turns set back to its primary
      // layout.
      item(kCmdResetRotatedProject, [project, turningRich](C c) { return project(c) && turningRich(c); }),
      item(kCmdCompile, project,
           [](C c) { return !c.document || (c.document->GetPageCount() == 0 && !c.soundOnly && !c.remote); }),
      // The extra functions (a start-up switch) of a Kelvo Graphics project.
      item(
          kCmdUpdateProjectXsd, [project, richWithExtras](C c) { return project(c) && richWithExtras(c); }, wizard),
      item(
          kCmdUpdateAllControls, [project, richWithExtras](C c) { return project(c) && richWithExtras(c); }, wizard),
      item(
          kCmdRunQuietBackup, [project, richWithExtras](C c) { return project(c) && richWithExtras(c); },
          [](C c) { return c.document->GetPageCount() == 0; }),
      line(richProject),
      item(kCmdImportDevices, richProject, notEditable),
      item(kCmdUpdateThemes, richProject, wizard),
      item(kCmdConvertToKelvo, [project](C c) { return project(c) && c.tree->CanConvertToKelvoGraphics(c.document); }),
      line(project),
      item(
          kCmdTemplateEditing, [project](C c) { return project(c) && c.document && c.document->IsTemplate(); }, nullptr,
          [](C c) { return c.document->IsTemplateEditing() != FALSE; }),
      generated(project, newPages),
      line([project, popups](C c) { return project(c) && popups(c); }),
      item(
          kCmdCreatePopupWindow, [project, popups](C c) { return project(c) && popups(c); }, notEditable),
      line([project, widgets](C c) { return project(c) && widgets(c); }),
      item(
          kCmdCreateWidget, [project, widgets](C c) { return project(c) && widgets(c); }, notEditable),
      line([project, layouts](C c) { return project(c) && layouts(c); }),
      item(
          kCmdCreateWindowLayout, [project, layouts](C c) { return project(c) && layouts(c); }, notEditable),
      line(project),
      item(
          kCmdCreatePageGroup, [project, groups](C c) { return project(c) && groups(c); }, notEditable),
      line([project, groups](C c) { return project(c) && groups(c); }),
      item(kCmdPastePages, project, cannotPastePages),
      item(
          kCmdPasteSpecialPages, [project, pastesSpecial](C c) { return project(c) && pastesSpecial(c); },
          cannotPastePages),
      line(project),
      item(
          kCmdProjectProperties, project, [](C c) { return !c.document || c.document->IsKelvoGraphicsProject(); },
          nullptr, [](C c) { return CString(c.remote ? "Open Design Pages\tCtrl+P" : "Proper&ties\tCtrl+P"); }),
      item(kCmdSearch, project, [](C c) { return c.remote; }),
      item(kCmdElapsedTime, project),
      line(project),
      // The branches of popup windows, widgets and window layouts.
      item(kCmdCreatePopupWindow, is(Kind::kPopupBranch), notEditable),
      item(kCmdCreateWidget, is(Kind::kWidgetBranch), notEditable),
      item(kCmdCreateWindowLayout, is(Kind::kLayoutBranch), notEditable),
      // An embedded application: its properties under its own name.
      item(
          kCmdAppProperties, is(Kind::kEmbeddedApp), [](C c) { return c.tree->IsEmbeddedAppLocked(c.hit); }, nullptr,
          [](C c) { return c.tree->GetText(c.hit); }),
      item(kCmdAppLocked, is(Kind::kEmbeddedApp), notEditable, [](C c) { return c.tree->IsEmbeddedAppLocked(c.hit); }),
      // A widget.
      item(kCmdWidgetProperties, is(Kind::kWidget)),
      item(kCmdDeleteWidgets, is(Kind::kWidget), notEditable),
      item(kCmdRenameWidget, is(Kind::kWidget), notEditable),
      item(kCmdWidgetDontCompile, is(Kind::kWidget), notEditable,
           [](C c) { return !c.tree->AreSelectedWidgetsCompiled(); }),
      // The page groups.
      item(kCmdCreatePageGroup, is(Kind::kPageGroupBranch), notEditable),
      item(kCmdRenamePageGroup, is(Kind::kPageGroup), notEditable),
      item(kCmdDeletePageGroup, is(Kind::kPageGroup), notEditable),
      item(kCmdOpenPageGroupEntry, is(Kind::kGroupEntry)),
      item(kCmdPageProperties, [](C c) { return c.kind == Kind::kGroupEntry && c.tree->IsIndicatorPageItem(c.hit); }),
      item(kCmdOpenPageGroupEntry, is(Kind::kGroupMember)),
      item(kCmdRemoveFromPageGroup, is(Kind::kGroupMember), notEditable),
      // A folder.
      generated(is(Kind::kFolder), newPages),
      line(is(Kind::kFolder)),
      item(kCmdCopyPages, is(Kind::kFolder), [](C c) { return !c.tree->CanCopyPages(); }),
      item(kCmdPastePages, is(Kind::kFolder), cannotPastePages),
      item(
          kCmdPasteSpecialPages, [pastesSpecial](C c) { return c.kind == Kind::kFolder && pastesSpecial(c); },
          cannotPastePages),
      item(kCmdDeleteFolder, [](C c) { return c.kind == Kind::kFolder && c.tree->CanDeletePages() && c.editable; }),
      item(
          kCmdRename, [](C c) { return c.kind == Kind::kFolder && !c.tree->HasLockedPageBelow(c.hit); }, notEditable,
          nullptr, text("&Rename")),
      line(is(Kind::kFolder)),
      // The sort entries of a project and a folder.
      item(kCmdSortCreation, projectOrFolder, sortGrey, sortChecked(0)),
      item(kCmdSortAtoZ, projectOrFolder, sortGrey, sortChecked(1)),
      item(kCmdSortZtoA, projectOrFolder, sortGrey, sortChecked(2)),
      item(kCmdSortPageType, moreSorts, sortGrey, sortChecked(3)),
      item(
          kCmdSortJoin, moreSorts,
          [sortGrey](C c) { return sortGrey(c) || (c.document && c.document->IsKelvoGraphicsProject()); },
          sortChecked(5)),
      // Pages, subpages, popup windows, objects; first the configuration
      // tool's entries of the top.
      generated(pages, [](MenuContext& c,
                          std::vector<CTreeMenuEntry>& menu) { c.tree->AppendToolEntries(menu, c.document, 1); }),
      item(
          kCmdOpenPages, [pages](C c) { return pages(c) && c.allPages && !c.folderInSecondary; },
          [](C c) { return c.single && c.locked; }),
      // A rich project's z-order listing is not offered: always grayed.
      item(
          kCmdUpdateSelectedControls,
          [pages](C c) { return pages(c) && c.rich && c.tree->m_shell.m_bExtraFunctions && c.allPages; }, notEditable),
      item(
          kCmdShowControlsZOrder, [pages](C c) { return pages(c) && c.rich; }, [](C) { return true; }),
      item(
          kCmdCopyObjects, [pages](C c) { return pages(c) && c.tree->IsPlaceholderItem(c.hit); },
          [](C) { return true; }),
      item(
          kCmdCopyObjects,
          [pages](C c) { return pages(c) && !c.tree->IsPlaceholderItem(c.hit) && c.tree->IsObjectItem(c.hit); },
          [](C c) { return !c.objects; }),
      item(
          kCmdCopyPages,
          [pages](C c) { return pages(c) && !c.tree->IsPlaceholderItem(c.hit) && !c.tree->IsObjectItem(c.hit); },
          [](C c) { return !c.tree->CanCopyPages(); }),
      item(
          kCmdPasteObjects, [pages](C c) { return pages(c) && c.single && c.tree->IsPageItem(c.hit) && c.editable; },
          [](C c) {
            const CPrjItem* page = c.tree->GetPageOfItem(c.hit);
            // A rich page takes controls from the document's own clipboard, any other page subpage
            // references from the system clipboard. Paste makes the same distinction.
            const bool copied = page && page->IsFlashPage()
                                    ? page->GetDocument() && !page->GetDocument()->RichClipboard().controls.empty()
                                    : qv::ui::IsClipboardFormatAvailable(qv::document::kSubpageRefClipboardFormat);
            return !copied;
          }),
      item(
          kCmdDeleteObjects, [pages](C c) { return pages(c) && c.tree->IsPlaceholderItem(c.hit); },
          [](C) { return true; }),
      item(
          kCmdDeleteFolder,
          [pages](C c) {
            // One Delete entry appears per menu: greyed for a placeholder, the folder's if a
            // folder is in the secondary selection and can go, and otherwise the one for objects
            // or for pages.
            return pages(c) && !c.tree->IsPlaceholderItem(c.hit) && c.folderInSecondary && c.tree->CanDeletePages();
          },
          notEditable),
      item(
          kCmdDeleteObjects,
          [pages](C c) {
            return pages(c) && !c.tree->IsPlaceholderItem(c.hit) &&
                   !(c.folderInSecondary && c.tree->CanDeletePages()) && c.tree->IsObjectItem(c.hit);
          },
          [](C c) { return !c.objects || !c.editable; }),
      item(
          kCmdDeletePages,
          [pages](C c) {
            return pages(c) && !c.tree->IsPlaceholderItem(c.hit) &&
                   !(c.folderInSecondary && c.tree->CanDeletePages()) && !c.tree->IsObjectItem(c.hit);
          },
          [](C c) { return !c.tree->CanDeletePages() || !c.editable; }),
      line([pages](C c) { return pages(c) && c.objects; }),
      item(
          kCmdOpenSourceSubpage, [pages](C c) { return pages(c) && c.objects && c.single; },
          [](C c) {
            const auto* reference = dynamic_cast<const CSubObject*>(c.tree->GetObjectOfItem(c.hit));
            const CPrjItem* source =
                reference && c.document ? c.document->FindPageByName(reference->GetSubpageName()) : nullptr;
            // Opening a locked subpage is not offered. If the source cannot be found, the entry
            // stays active.
            return source && c.tree->IsPageLocked(*source);
          }),
      item(
          kCmdObjectProperties,
          [pages](C c) { return pages(c) && c.objects && c.single && !c.document->IsKelvoGraphicsProject(); },
          [](C c) {
            // The reference itself has no lock; the lock of the page it lies on counts for its
            // properties.
            const CPrjItem* refPage = c.tree->GetPageOfSelectedObjects();
            return refPage && c.tree->IsPageLocked(*refPage);
          }),
      item(
          kCmdShowAllRichRefs, [pages](C c) { return pages(c) && c.objects && c.document->IsKelvoGraphicsProject(); },
          notEditable),
      item(
          kCmdHideAllRichRefs, [pages](C c) { return pages(c) && c.objects && c.document->IsKelvoGraphicsProject(); },
          notEditable),
      item(
          kCmdRefVisible, [pages](C c) { return pages(c) && c.objects; }, notEditable,
          [](C c) { return c.tree->AreSelectedRefsVisible(); }),
      item(
          kCmdRefPickable, [pages](C c) { return pages(c) && c.objects && !c.document->IsKelvoGraphicsProject(); },
          [](C c) {
            const CPrjItem* refPage = c.tree->GetPageOfSelectedObjects();
            return !c.editable || (refPage && c.tree->IsPageLocked(*refPage));
          },
          [](C c) { return c.tree->AreSelectedRefsPickable(); }),
      item(
          kCmdPageLocked,
          [singlePage](C c) {
            // The lock entry is for ordinary pages and subpages of projects that are not Kelvo
            // Graphics ones.
            return singlePage(c) && !c.tree->IsPopupWindowItem(c.hit) && !c.tree->IsWindowLayoutItem(c.hit) &&
                   c.document && !c.document->IsKelvoGraphicsProject();
          },
          notEditable, [](C c) { return c.locked; }),
      // A Kelvo Graphics page of a panel that turns, loaded in its editor.
      item(
          kCmdRotatePage, [singlePage, turningRich](C c) { return singlePage(c) && turningRich(c); },
          [](C c) { return !c.tree->CanRotatePageOfItem(c.hit); }, nullptr,
          subpageText("Rotate Page\tCtrl+R", "Rotate Subpage\tCtrl+R")),
      item(
          kCmdResetRotatedPage, [singlePage, turningRich](C c) { return singlePage(c) && turningRich(c); },
          [](C c) { return !c.tree->CanRotatePageOfItem(c.hit); }, nullptr,
          subpageText("Reset Rotated Page Layout", "Reset Rotated Subpage Layout")),
      line(singlePage),
      item(kCmdPageProperties, singlePage, [](C c) { return c.locked; }),
      item(
          kCmdRename, [singlePage](C c) { return singlePage(c) && c.editable; }, [](C c) { return c.locked; }),
      item(kCmdMarkFirst, plainPage, nullptr, [](C c) { return c.tree->IsFirstPageItem(c.hit); }),
      item(kCmdPreviewPage, previewable, nullptr,
           [](C c) {
             const int image = c.tree->GetImage(c.hit);
             return image == 9 || image == 11;
           }),
      item(kCmdSortByZOrder, previewable, nullptr, [objectSort](C c) { return objectSort(c) == 0; }),
      item(kCmdSortRefsAlphabetically, previewable, nullptr, [objectSort](C c) { return objectSort(c) == 1; }),
      item(
          kCmdSetDefaultLayout,
          [singlePage](C c) { return singlePage(c) && c.tree->IsWindowLayoutItem(c.hit) && c.editable; }, nullptr,
          [](C c) { return c.tree->GetImage(c.hit) == kImageDefaultWindowLayout; }),
      generated([singlePage, hitIsPage](C c) { return singlePage(c) && hitIsPage(c) && c.editable; },
                [](MenuContext& c, std::vector<CTreeMenuEntry>& menu) { c.tree->AppendPreviewMenus(menu, c.hit); }),
      item(
          kCmdMarkAdditive, [pages](C c) { return pages(c) && c.allPages && c.tree->CanMarkAdditiveExclusive(); },
          notEditable, [](C c) { return c.tree->GetAdditiveExclusiveState() == 0; }),
      item(
          kCmdMarkExclusive, [pages](C c) { return pages(c) && c.allPages && c.tree->CanMarkAdditiveExclusive(); },
          notEditable, [](C c) { return c.tree->GetAdditiveExclusiveState() == 1; }),
      item(
          kCmdDontCompile, compiledPages, [](C c) { return c.locked; },
          [](C c) {
            // Checked when none of the selected pages is compiled. RunPageRoleCommand goes by the
            // same rule: while one is still compiled, the command switches all of them off.
            for (TreeItem i : c.tree->m_selected)
              if (CPrjItem* page = c.tree->GetPageOfItem(i); page && page->GetPageData()->m_bCompile) return false;
            return true;
          }),
      line([compiledPages](C c) { return compiledPages(c) && c.document && !c.document->IsKelvoGraphicsProject(); }),
      item(
          kCmdSavePagesToTemplate,
          [compiledPages](C c) { return compiledPages(c) && c.document && !c.document->IsKelvoGraphicsProject(); },
          wizard),
      line([compiledPages, groups](C c) {
        // A selection made of subpages alone cannot start a page group from here, so the separator
        // goes together with the entry that follows it.
        return compiledPages(c) && groups(c) &&
               !std::all_of(c.tree->m_selected.begin(), c.tree->m_selected.end(),
                            [&c](TreeItem i) { return c.tree->IsPopupPageItem(i); });
      }),
      item(
          kCmdCreatePageGroup,
          [compiledPages, groups](C c) {
            return compiledPages(c) && groups(c) &&
                   !std::all_of(c.tree->m_selected.begin(), c.tree->m_selected.end(),
                                [&c](TreeItem i) { return c.tree->IsPopupPageItem(i); });
          },
          [](C c) { return c.wizard || !c.editable; }, nullptr, text("Create New Page Group")),
      // The tool's entries of the end, before the tail.
      generated(pages, [](MenuContext& c,
                          std::vector<CTreeMenuEntry>& menu) { c.tree->AppendToolEntries(menu, c.document, 0); }),
      // Every menu ends with the tree's tooltips; a project's with its
      // folders, its page count and the developers' tools.
      line([](C) { return true; }),
      item(
          kCmdToggleToolTips, [](C) { return true; }, nullptr, [](C c) { return c.tree->IsShowingToolTips(); }),
      line([](C c) { return c.tree->IsProjectItem(c.hit) && c.document; }),
      item(
          kCmdShowFolders, [](C c) { return c.tree->IsProjectItem(c.hit) && c.document; },
          [](C c) { return c.soundOnly || c.remote || c.noFolders; },
          [](C c) { return c.tree->m_bShowFolders && !c.noFolders; }),
      item(
          kCmdPageCount, [](C c) { return c.tree->IsProjectItem(c.hit) && c.document; }, [](C) { return true; },
          nullptr,
          [](C c) {
            CString count;
            // The entry is there to be read: it is greyed in every case and its text is made each
            // time the menu is built.
            count.Format("Pages in this Project: %u", static_cast<unsigned>(c.document->GetPageCount()));
            return count;
          }),
      line(developer),
      generated(developer,
                [](MenuContext& c, std::vector<CTreeMenuEntry>& menu) {
                  // The mode in use is checked. The three entries stand for the modes 0, 1 and 2
                  // in this order.
                  const int mode = c.tree->m_nDefaultStateMode;
                  CTreeMenuEntry tools;
                  tools.text = "Quib's Tools";
                  tools.children.push_back(Entry(kCmdSetDefaultState, "Set Default State", false, mode == 0));
                  tools.children.push_back(Entry(kCmdSetInactiveState, "Set Inactive State", false, mode == 1));
                  tools.children.push_back(Entry(kCmdSetActiveState, "Set Active State", false, mode == 2));
                  tools.children.push_back(Entry(kCmdScanTheme, "Scan Theme For Missing Graphics"));
                  tools.children.push_back(Entry(kCmdSearchMissingStyle, "Search Objects For Missing Style"));
                  menu.push_back(tools);
                }),
  };
  return items;
}

// Gathers the state of the project and the selection once, decides which kind of item was hit, and
// lets the table make the entries. The selection has to be up to date, so OnRightDown comes before
// it.
std::vector<CTreeMenuEntry> CPrjTreeModel::BuildContextMenu(TreeItem hit) {
  MenuContext c;
  c.tree = this;
  c.hit = hit;
  c.single = m_selected.size() == 1;
  c.wizard = m_shell.App().IsWizardMode();
  c.document = GetProjectOfItem(hit);
  CPrjDoc* document = c.document;
  // False without a document as well, so conditions that ask for an editable project may use the
  // document afterwards.
  c.editable = document && (!document->IsTemplate() || document->IsTemplateEditing());
  c.pagesOnClipboard = qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat);
  // What the project's panel allows: a handheld remote (code 7) and a
  // sound-only panel make no pages; a panel of Kelvo Graphics pages keeps
  // its pages out of folders and in its own order; the Remote Editor's
  // panels show no folders.
  const CString panel = document ? document->GetPanelType() : CString();
  c.panelKind = document ? pnlGetPanelCodeForPanel(panel) : 0;
  c.remote = c.panelKind == pnl::kCodeHandheld;
  // The sound-only question below takes no panel as argument, so the project's panel has to be in
  // force for it; the scope sets that and has to stand before the question.
  CProjectPanelScope panelScope(document);
  c.soundOnly = document && pnlIsSoundOnlyPanel();
  c.noNewPages = !c.editable || c.remote || c.soundOnly;
  c.richPanel = document && pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, panel) == 2;
  c.noFolders = document && pnlIsPropSupport(pnl::kPropRemoteEditor, 0, 1, panel) == 2;
  c.rich = document && document->IsKelvoGraphicsProject();
  const bool single = c.single;
  // The first test that fits decides. Order matters where tests overlap: a group entry that is no
  // member is caught before the members. Whatever fits nowhere, a mixed selection included, gets
  // the menu of pages.
  if (single && IsRootItem(hit))
    c.kind = Kind::kRoot;
  else if (single && IsProjectItem(hit))
    c.kind = Kind::kProject;
  else if (single && IsBranchItem(hit) && GetText(hit) == "Popup Windows" && document &&
           pnlGetPopupWindowsForPanel(document->GetPanelType()))
    c.kind = Kind::kPopupBranch;
  else if (single && IsBranchItem(hit) && GetText(hit) == "Widgets" && document &&
           pnlIsSupportWidgetForPanel(document->GetPanelType()))
    c.kind = Kind::kWidgetBranch;
  else if (single && IsBranchItem(hit) && GetText(hit) == "Window Layout" && document &&
           pnlGetWinLayout(document->GetPanelType()))
    c.kind = Kind::kLayoutBranch;
  else if (single && IsEmbeddedAppItem(hit))
    c.kind = Kind::kEmbeddedApp;
  else if (single && IsWidgetItem(hit))
    c.kind = Kind::kWidget;
  else if (IsPageGroupsBranch(hit) && HasPageGroups(document))
    c.kind = Kind::kPageGroupBranch;
  else if (IsPageGroupItem(hit) && HasPageGroups(document))
    c.kind = Kind::kPageGroup;
  else if (single && (IsIndicatorPageItem(hit) || (IsPageGroupEntryItem(hit) && !IsGroupMemberItem(hit))))
    c.kind = Kind::kGroupEntry;
  else if (IsGroupMemberItem(hit) && HasPageGroups(document))
    c.kind = Kind::kGroupMember;
  else if (!m_selected.empty() && IsAnyFolderItem(hit) && m_secondary.empty())
    c.kind = Kind::kFolder;
  else
    c.kind = Kind::kPages;
  // Worked out for the pages' menu alone. In the other menus these flags stay false, so their rows
  // must not rely on them.
  if (c.kind == Kind::kPages) {
    c.allPages = !m_selected.empty() && std::all_of(m_selected.begin(), m_selected.end(),
                                                    [&](TreeItem i) { return IsPageItem(i) || IsPopupPageItem(i); });
    c.folderInSecondary =
        std::any_of(m_secondary.begin(), m_secondary.end(), [&](TreeItem i) { return IsAnyFolderItem(i); });
    const CPrjItem* hitPage = GetPageOfItem(hit);
    c.locked = hitPage && IsPageLocked(*hitPage);
    c.objects = CanCopyObjects();
  }
  std::vector<CTreeMenuEntry> menu;
  // The context lives on this stack frame and is lent for the time of the call, so the entries are
  // copied out into menu before it ends.
  qvui::UseLentActions(m_menuActions, MenuActions(), &c, [&](const qvui::CommandRegistry& actions, void*) {
    menu = BuildTreeMenu(MenuItems(), actions, c);
  });
  return menu;
}

// Adds the configuration tool's own entries, if a tool is linked. Group 1 stands at the top of the
// menu and group 0 near its end.
void CPrjTreeModel::AppendToolEntries(std::vector<CTreeMenuEntry>& menu, const CPrjDoc* document, int group) const {
  if (!document || !m_shell.App().GetConfigToolLink()) return;
  // The tool is told the last command above its entries; an empty menu or a separator counts as 0.
  const int last = menu.empty() || menu.back().IsSeparator() ? 0 : static_cast<int>(menu.back().id);
  const std::vector<qv::document::CToolSession::CustomMenuEntry> entries = document->ToolSession().GetCustomMenuEntries(
      group, qv::views::kFirstToolEntry, static_cast<int>(menu.size()), last);
  const size_t before = menu.size();
  // Adds no separator at the top of the menu or after another one, whatever the tool asks for.
  auto line = [&menu] {
    if (!menu.empty() && !menu.back().IsSeparator()) menu.push_back(CTreeMenuEntry::Line());
  };
  for (const qv::document::CToolSession::CustomMenuEntry& entry : entries) {
    if (entry.separator)
      line();
    else
      menu.push_back(
          CTreeMenuEntry::Command(static_cast<UINT>(entry.command), entry.text.GetString(), entry.grayed != FALSE));
  }
  // The top entries stand apart from the tree's own below them.
  if (group == 1 && menu.size() > before) line();
}

// Tool entries have a range of ids of their own, and the offset in it is the entry's number. False
// for an id outside the range lets RunTreeCommand try the preview commands.
bool CPrjTreeModel::RunToolEntry(UINT id) {
  const int index = static_cast<int>(id) - qv::views::kFirstToolEntry;
  if (index < 0 || index >= qv::views::kToolEntries) return false;
  CConfigToolLink* tool = m_shell.App().GetConfigToolLink();
  if (!tool) return false;
  tool->NotifyCustomMenuClick(index);
  return true;
}

// The way in for menus and keys. Whatever the command did, folder placeholders that are no longer
// needed are removed afterwards.
bool CPrjTreeModel::RunCommand(UINT id) {
  const bool done = RunTreeCommand(id);
  TidyFolderPlaceholders();
  return done;
}

// Tries a theme style first, then three groups of commands, then the tool's and the preview
// entries. The first selected item and its project are worked out once and handed on.
bool CPrjTreeModel::RunTreeCommand(UINT id) {
  const TreeItem first = GetFirstSelected();
  CPrjDoc* document = GetProjectOfItem(first);
  // A theme style chosen under New Page or New Subpage: the page is made
  // in it.
  if (const qv::windows::StyleCommandRecord* record = m_styleMenus.FindStyleCommand(id)) {
    const UINT command =
        record->kind == static_cast<int>(qv::windows::CStyleMenus::kNewSubpage) ? kCmdNewSubpage : kCmdNewPage;
    // Copied before the style menu items are cleared, since the record belongs to them.
    const CString style = record->style;
    m_styleMenus.ClearStyleMenuItems();
    auto* pending = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree());
    // The style waits in the shell's tree while the new-page command runs and is taken back right
    // after, so the next plain New Page is not made in it.
    if (pending) pending->SetPendingThemeStyle(style);
    const bool made = RunCommand(command);
    if (pending) pending->SetPendingThemeStyle(CString());
    return made;
  }
  // An empty result means that the group does not know the command. False means that it knows it
  // and could not do it, and the search ends there too.
  if (const std::optional<bool> done = RunSelectionCommand(id, first)) return *done;
  if (const std::optional<bool> done = RunPageRoleCommand(id, first, document)) return *done;
  if (const std::optional<bool> done = RunProjectCommand(id, first, document)) return *done;
  return RunToolEntry(id) || RunPreviewCommand(id);
}

// The commands on the items picked in the tree, and those the frame runs.
std::optional<bool> CPrjTreeModel::RunSelectionCommand(UINT id, TreeItem first) {
  switch (id) {
    case kCmdNewProject:
    case kCmdOpenProject:
    case kCmdImportArchive:
    case kCmdClose:
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdCompile:
    case kCmdRunQuietBackup:
    case kCmdExportArchive:
    case kCmdExportArchiveWithQvz:
    case kCmdCreatePopupWindow:
    case kCmdProjectProperties:
      // These are left to the frame, and they count as handled even without a host.
      if (m_host) m_host->RunFrameCommand(id);
      return true;
    case kCmdOpenNextQueuedPage: OpenNextQueuedPage(); return true;
    case kCmdPageProperties: return ShowProperties() != 0;
    case kCmdCreateWidget: return CreateWidget(first != kNoTreeItem ? first : m_caret) != 0;
    case kCmdDeleteWidgets: return DeleteSelectedWidgets() != 0;
    case kCmdRenameWidget: return RenameWidget(first) != 0;
    // Toggles for the whole selection: the new state is the opposite of what the selection reports
    // as a whole, so a mixed selection ends up uniform.
    case kCmdWidgetDontCompile: return SetSelectedWidgetsCompile(!AreSelectedWidgetsCompiled()) != 0;
    case kCmdAppLocked: return SetEmbeddedAppLocked(first, !IsEmbeddedAppLocked(first)) != 0;
    case kCmdAppProperties: return ShowEmbeddedAppProperties(first) != 0;
    case kCmdWidgetProperties: return ShowWidgetProperties(first) != 0;
    case kCmdObjectProperties: return ShowObjectProperties(first) != 0;
    case kCmdMarkAdditive:
    case kCmdMarkExclusive: return SetSelectedSubpagesAdditive(id == kCmdMarkAdditive) != 0;
    case kCmdRefVisible: return SetSelectedRefsVisible(!AreSelectedRefsVisible()) != 0;
    case kCmdRefPickable: return SetSelectedRefsPickable(!AreSelectedRefsPickable()) != 0;
    case kCmdShowAllRichRefs: return SetAllRichRefsVisible(true) != 0;
    case kCmdHideAllRichRefs: return SetAllRichRefsVisible(false) != 0;
    case kCmdSortByZOrder:
    case kCmdSortRefsAlphabetically: return SetObjectSortMode(first, id == kCmdSortRefsAlphabetically ? 1 : 0) != 0;
    case kCmdPageLocked:
      if (const CPrjItem* page = GetPageOfItem(first)) return SetPageLocked(first, !IsPageLocked(*page)) != 0;
      return false;
    case kCmdTemplateEditing: return ToggleTemplateEditing() != 0;
    case kCmdImportDevices: return ImportDevices() != 0;
    case kCmdUpdateThemes: return UpdateThemes() != 0;
    case kCmdUpdateSelectedControls: return UpdateSelectedControls() != 0;
    case kCmdRotatePage: return RotatePage() != 0;
    case kCmdResetRotatedPage: return ResetRotatedPageLayout() != 0;
    case kCmdConvertToKelvo: return ConvertToKelvoGraphics() != 0;
    case kCmdSetDefaultState:
    case kCmdSetInactiveState:
    // The difference gives the mode 0, 1 or 2, so the three command ids have to follow each other
    // in this order.
    case kCmdSetActiveState: return ApplyObjectState(GetCaret(), static_cast<int>(id - kCmdSetDefaultState)) != 0;
    case kCmdCopyPages:
    case kCmdCopyObjects: return CopySelection() != 0;
    case kCmdPastePages:
    case kCmdPasteObjects: return Paste() != 0;
    case kCmdPasteSpecialPages: return PasteSpecial() != 0;
    case kCmdDeletePages:
    case kCmdDeleteFolder:
    case kCmdDeleteObjects: return DeleteSelection() != 0;
    // The same path as a double click on the reference, with its handling of locked subpages.
    case kCmdOpenSourceSubpage: OnDoubleClick(first); return true;
    case kCmdOpenPages: return OpenSelection() != 0;
    case kCmdRename: return RenameHitItem() != 0;
    case kCmdShowFolders: SetShowFolders(!m_bShowFolders); return true;
    case kCmdSavePagesToTemplate: return SavePagesToTemplate() != 0;
    case kCmdPageTemplates: return ShowPageTemplates() != 0;
    case kCmdCreatePageGroup: return CreatePageGroup(first != kNoTreeItem ? first : m_caret) != 0;
    // Group commands go by the caret and take the first selected item if there is none, the
    // reverse of the create commands.
    case kCmdRenamePageGroup: return RenamePageGroup(m_caret != kNoTreeItem ? m_caret : first) != 0;
    case kCmdDeletePageGroup: return DeletePageGroups() != 0;
    case kCmdRemoveFromPageGroup: return RemoveFromPageGroups() != 0;
    case kCmdOpenPageGroupEntry: return OpenPageGroupEntries() != 0;
    case kCmdCopySelected:
    case kCmdMoveSelected: m_dragDrop->RunCopyOrMove(id, m_dragItem); return true;
    case kCmdToggleToolTips: ToggleToolTips(); return true;
    default: return std::nullopt;
  }
}

// The commands that give a page of the project its role: the default window
// layout, the first page, the preview page, the pages left out of the
// compile.
std::optional<bool> CPrjTreeModel::RunPageRoleCommand(UINT id, TreeItem first, CPrjDoc* document) {
  // Each command checks its page and project itself, as it can arrive without the menu having been
  // built. After the change the project is synced, because the role shows in the images of several
  // pages.
  switch (id) {
    case kCmdSetDefaultLayout:
      if (CPrjItem* layout = GetPageOfItem(first); layout && document && IsWindowLayoutItem(first)) {
        document->SetDefaultWindowLayout(layout);
        Structure().SyncPages(*document);
        return true;
      }
      return false;
    case kCmdMarkFirst:
      if (CPrjItem* page = GetPageOfItem(first); page && document && CanMarkFirstPage()) {
        document->MarkPageAsFirst(page);
        Structure().SyncPages(*document);
        return true;
      }
      return false;
    case kCmdPreviewPage:
      if (CPrjItem* page = GetPageOfItem(first); page && document) {
        document->TogglePreviewPage(page);
        Structure().SyncPages(*document);
        return true;
      }
      return false;
    case kCmdDontCompile: {
      if (!document) return false;
      CObList pages;
      bool anyCompiled = false;
      for (TreeItem item : m_selected)
        if (CPrjItem* page = GetPageOfItem(item)) {
          pages.AddTail(page);
          // If at least one selected page is compiled, all are switched off; otherwise all are
          // switched on. A mixed selection therefore takes two calls to be compiled throughout.
          anyCompiled = anyCompiled || page->GetPageData()->m_bCompile;
        }
      document->SetPagesCompileFlag(pages, anyCompiled ? FALSE : TRUE);
      Structure().SyncPages(*document);
      return true;
    }
    default: return std::nullopt;
  }
}

// The commands on the project of the item picked (or the current one).
std::optional<bool> CPrjTreeModel::RunProjectCommand(UINT id, TreeItem first, CPrjDoc* document) {
  // Commands on a whole project. Those that make pages or sort fall back to the current project
  // when nothing is selected; the others return false without a document.
  switch (id) {
    case kCmdCreateWindowLayout: {
      // A new page of kind 5 in the project, as New Page makes pages.
      if (!document || !pnlGetWinLayout(document->GetPanelType())) return false;
      // The call that opens the new page is not given the document, so the project has to be made
      // active and the selection pushed first.
      m_shell.App().SetActiveDocument(document);
      PushSelectionToShell();
      if (m_shell.WarnIfMemoryLimitReached() || !m_shell.CheckOpenPages(0)) return true;
      m_shell.CheckOpenPages(1);
      int folderOption = 0;
      m_shell.OpenPageView(nullptr, FALSE, FALSE, folderOption, 5, CString(), 0);
      Structure().SyncPages(*document);
      return true;
    }
    case kCmdElapsedTime:
      if (!document) return false;
      document->ShowElapsedTimeClock();
      return true;
    case kCmdSearch: {
      // The search starts from a project item. On any other item the command does nothing.
      if (!document || !IsProjectItem(first) || !m_host) return false;
      const std::optional<std::pair<int, CString>> choice = m_host->AskSearch(*document);
      if (!choice || choice->first == CSearchTreeModel::kNothing) return false;
      CString text = choice->second;
      // Lowered here because HighlightMatches compares with lowered labels and expects the text in
      // that form.
      text.MakeLower();
      const bool found = HighlightMatches(first, choice->first, text);
      if (!found) AppMessageBox("Finished! Nothing found.", MB_OK | MB_ICONINFORMATION);
      return found;
    }
    case kCmdShowControlsZOrder: {
      // The page the caret stands on (or in).
      CPrjItem* page = GetPageOfItem(m_caret);
      // Goes by the caret and not by the first selected item, so with several pages selected the
      // one last reached is logged.
      if (!document || !document->IsKelvoGraphicsProject() || !page) return false;
      document->LogSelectedPageZOrder(page->GetPageName());
      return true;
    }
    case kCmdUpdateProjectXsd:
    case kCmdUpdateAllControls: {
      if (!document || !document->IsKelvoGraphicsProject() || m_shell.App().IsWizardMode()) return false;
      const int done = document->UpdateControls(id == kCmdUpdateProjectXsd ? 1 : 0);
      // A project that has to be saved as a new project is offered the
      // Save As of its item.
      if (done == CPrjDoc::kUpdateWantsSaveAs && m_host) m_host->RunFrameCommand(kCmdSaveAs);
      return done != 0;
    }
    case kCmdResetRotatedProject:
      // A result of 0 still counts as done; a negative one is a failure.
      return document && document->IsKelvoGraphicsProject() && document->ResetAllPagesOrientation() >= 0;
    case kCmdScanTheme:
      if (!document || !m_host) return false;
      m_host->ScanTheme(*document);
      return true;
    case kCmdSearchMissingStyle:
      if (!document || !m_host) return false;
      qv::windows::SearchObjectsForMissingStyle(*document, [this](CPrjDoc& d) { m_host->SearchMissingStyle(d); });
      return true;
    case kCmdSortCreation:
    case kCmdSortAtoZ:
    case kCmdSortZtoA:
    case kCmdSortPageType:
    case kCmdSortJoin: {
      CPrjDoc* target = document ? document : GetCurrentProject();
      if (!target) return false;
      // There is no command for mode 4, which SortBelow treats as leaving the order alone.
      const int mode = id == kCmdSortCreation   ? 0
                       : id == kCmdSortAtoZ     ? 1
                       : id == kCmdSortZtoA     ? 2
                       : id == kCmdSortPageType ? 3
                                                : 5;
      SortPages(*target, mode);
      return true;
    }
    case kCmdNewFolder:
    case kCmdNewPage:
    case kCmdNewSubpage: {
      CPrjDoc* target = document ? document : GetCurrentProject();
      if (!target) return false;
      // The shell makes folders and pages from the active document and the selection in its folder
      // model, so both are set before it is called.
      m_shell.App().SetActiveDocument(target);
      PushSelectionToShell();
      if (id == kCmdNewFolder)
        m_shell.CreateProjectFolder(target);
      else
        m_shell.OnNewPage(id == kCmdNewSubpage ? TRUE : FALSE);
      return true;
    }
    default: return std::nullopt;
  }
}

// ---- Drag and drop --------------------------------------------------------------------------

std::pair<CString, CString> InvalidSelectionWarning(const qv::document::CopiedRichControls& copied) {
  // Returns title and text of the message for a refused key. With controls copied, the user is
  // pointed to the page layout, where they can be pasted.
  if (!copied.controls.empty()) return {"Information!", "Set focus to the page layout to paste a control."};
  return {"Warning", "Invalid Selection!"};
}

// "plan.png" gives ".PNG", with the dot. The last dot must come after the last separator, so
// "/a.b/file" has no extension and gives an empty text.
CString UpperExtension(const CString& path) {
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  const int dot = path.ReverseFind('.');
  if (dot < 0 || dot < slash) return CString();
  CString extension = path.Mid(dot);
  extension.MakeUpper();
  return extension;
}

// Lets the user pick a device file and hands it to the project. The ending is compared in lower
// case, so ".DSX" is accepted as well.
int CPrjTreeModel::ImportDevices() {
  if (!m_host) return 0;
  const CString path = m_host->SelectDspFileToAdd();
  // The host answers "<None>" when no file was chosen, and that ends the command without a
  // message.
  if (path == "<None>") return 0;
  CString tail = path.Right(4);
  tail.MakeLower();
  if (tail != ".dsx") {
    AppMessageBox("Invalid file extension. Only \".dsx\" files are supported", MB_OK);
    return 0;
  }
  // The project comes from the first selected item, or from the caret when nothing is selected.
  CPrjDoc* document = GetProjectOfItem(m_selected.empty() ? m_caret : m_selected.front());
  return document ? document->ImportDspFile(path) : 0;
}

int CPrjTreeModel::UpdateThemes() {
  CPrjDoc* document = GetProjectOfItem(m_selected.empty() ? m_caret : m_selected.front());
  if (!document || !document->IsKelvoGraphicsProject()) return 0;
  // Keeps the wait cursor up until the function returns, whichever way that happens.
  CBusyScope busy(CBusyScope::kWaitCursor);
  return document->ReloadThemesAndControls();
}

int CPrjTreeModel::UpdateSelectedControls() {
  CPrjDoc* document = GetProjectOfItem(m_selected.empty() ? m_caret : m_selected.front());
  if (!document || !document->IsKelvoGraphicsProject()) return 0;
  CBusyScope busy(CBusyScope::kWaitCursor);
  // The controls are marked before the selected pages are opened, and the update runs after that.
  // It returns 1 if at least one control was updated.
  document->MarkRichControlsForUpdate();
  OpenSelection();
  return document->UpdateRichControls() > 0 ? 1 : 0;
}

}  // namespace qv::windows
