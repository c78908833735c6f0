#include "qvpropgrid/richgridcommands.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/dspremoval.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/propertyxml.h"
#include "qvpropgrid/richrowpaste.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"

namespace qv::propgrid {

CPrjItem* RichPageOf(const CProperty* row) {
  if (!row) return nullptr;
  CPrjItem* page = row->GetPageItem();
  if (!page) {
    const CProperty* root = row->GetRoot() ? row->GetRoot() : row;
    page = root->GetPageItem();
  }
  if (!page) {
    if (const auto* control = dynamic_cast<const mySWF*>(row->GetLinkedChild())) page = control->PageItem;
  }
  return page && page->IsFlashPage() && page->GetDocument() ? page : nullptr;
}

mySWF* RichControlOf(const CProperty* row) {
  if (!RichPageOf(row)) return nullptr;
  auto* control = dynamic_cast<mySWF*>(row->GetLinkedChild());
  if (!control) {
    const CProperty* root = row->GetRoot() ? row->GetRoot() : row;
    control = dynamic_cast<mySWF*>(root->GetLinkedChild());
  }
  // The page's own record has the id 0; its controls count from 1.
  return control && control->SwfId >= 1 ? control : nullptr;
}

CString ControlKindName(const mySWF& control) {
  if (control.IsSubpageRef) return "SubpageRef";
  return control.PropertyRoot ? control.PropertyRoot->GetName().Left(100) : CString();
}

int ApplyControlCommand(CPrjDoc& document, const CString& kind, const CString& command, const CString& key) {
  int changed = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    for (const auto& control : page->GetFlashContainer().Children()) {
      CProperty* root = control ? control->PropertyRoot : nullptr;
      if (!root || control->Removed || ControlKindName(*control) != kind) continue;
      // The old choice of the control goes first.
      if (const CString old = root->GetControlCommandValue(); !old.IsEmpty())
        if (CProperty* row = root->FindPropertyByKey(old, 0)) row->SetControlCommandValue(CString(), 0);
      root->SetControlCommandValue(key, 0);
      if (!key.IsEmpty())
        if (CProperty* row = root->FindPropertyByKey(key, 0)) row->SetControlCommandValue(command, 0);
      page->SetModified(TRUE);
      ++changed;
    }
  }
  return changed;
}

// ---- List items -------------------------------------------------------------------------------------

namespace {

// "<base> uid=\"<n>\"": the base and the number of an item's display name.
bool SplitItemName(const CProperty& item, CString& base, int& uid) {
  const CString label = item.GetDisplayName();
  const int at = label.Find(" uid=\"");
  if (at <= 0) return false;
  base = label.Left(at);
  uid = std::atoi(label.Mid(at + 6).GetString());
  return true;
}

// The list's template: the row named as its items' base alone.
CProperty* FindTemplate(const CProperty& list, const CString& base) {
  for (int i = 0; i < list.GetChildCount(); ++i)
    if (list.GetChildAt(i)->GetDisplayName() == base) return list.GetChildAt(i);
  return list.FindPropertyByDisplayName(base);
}

// The number the list's items count from: its template's first number,
// else the lowest number of its items.
int FirstNumberOf(const CProperty& list, const CString& base) {
  if (const CProperty* pattern = FindTemplate(list, base); pattern && pattern->Schema().uid > 0)
    return pattern->Schema().uid;
  int lowest = -1;
  for (int i = 0; i < list.GetChildCount(); ++i) {
    CString b;
    int uid = 0;
    if (SplitItemName(*list.GetChildAt(i), b, uid) && b == base && (lowest < 0 || uid < lowest)) lowest = uid;
  }
  return lowest < 0 ? 0 : lowest;
}

// The row that counts the list's items: named by the items' count name,
// below the list or beside it.
CProperty* FindCountRow(const CProperty& list, const CProperty& item) {
  CString name = item.GetCountPropertyName();
  if (name.IsEmpty()) {
    CString base;
    int uid = 0;
    if (SplitItemName(item, base, uid))
      if (const CProperty* pattern = FindTemplate(list, base)) name = pattern->GetCountPropertyName();
  }
  if (name.IsEmpty()) return nullptr;
  if (CProperty* below = list.FindPropertyByDisplayName(name)) return below;
  if (CProperty* below = list.FindPropertyByName(name, 1)) return below;
  const CProperty* parent = list.GetParent();
  if (!parent || parent == &list) return nullptr;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProperty* sibling = parent->GetChildAt(i);
    if (sibling->GetDisplayName() == name || sibling->GetName() == name) return sibling;
  }
  return nullptr;
}

void SetCount(CProperty& list, CProperty* count, int n) {
  CString text;
  text.Format("%d", n);
  if (count) count->SetValue(text);
  list.Schema().itemCount = n;
}

// The page's undo record of a change of a control's tree: the tree as it
// was before (or after) is kept whole and changes places with the
// control's tree, so no row the grid still names is freed by an undo. A
// subpage's references are told as the change itself told them.
class CActionSwfTree : public CActionBase {
 public:
  CActionSwfTree(CPrjItem& page, const mySWF& control, std::unique_ptr<CProperty> other,
                 std::function<void(CPrjItem&)> subpageChanged)
      : m_page(page),
        m_lifetime(page.GetLifetime()),
        m_nId(control.SwfId),
        m_tree(std::move(other)),
        m_subpageChanged(std::move(subpageChanged)) {
    m_nType = ACTION_EDIT_PROPERTIES;
  }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == &m_page; }

 private:
  BOOL Exchange() {
    if (m_lifetime.expired() || !m_tree) return FALSE;
    mySWF* control = m_page.GetFlashContainer().FindChildById(m_nId);
    if (!control || !control->PropertyRoot) return FALSE;
    CProperty* live = control->PropertyRoot;
    control->PropertyRoot = m_tree.release();
    m_tree.reset(live);
    // The control may be a record made again since (a deleted control
    // brought back): the tree names the record it now belongs to.
    CProperty* root = control->PropertyRoot;
    root->SetLinkedChild(control);
    root->SetPageItem(&m_page);
    root->SetLinkedObjectRecursive(control, &m_page);
    CFlashContainer& container = m_page.GetFlashContainer();
    if (container.CanSend()) container.UpdateChildXml(*control);
    m_page.SetModified(TRUE);
    if (m_page.IsSubpage() && m_subpageChanged) m_subpageChanged(m_page);
    return TRUE;
  }
  CPrjItem& m_page;
  std::weak_ptr<void> m_lifetime;
  int m_nId = 0;
  std::unique_ptr<CProperty> m_tree;
  std::function<void(CPrjItem&)> m_subpageChanged;
};

// The page's undo record of a subpage's size set from the grid: the width
// and height rows of its layout take the other pair of texts, and the page
// its size from them, as an edit of the rows does.
class CActionSubpageSize : public CActionBase {
 public:
  CActionSubpageSize(CPrjItem& page, const CString& group, const CString (&other)[2])
      : m_page(page), m_lifetime(page.GetLifetime()), m_group(group), m_other{other[0], other[1]} {
    m_nType = ACTION_EDIT_PROPERTIES;
  }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == &m_page; }
  // Gives the page's rows the texts (taken as typed), keeping what they held.
  static bool Apply(CPrjItem& page, const CString& group, CString (&texts)[2]) {
    CProperty* root = page.GetFlashContainer().GetPageRecord().PropertyRoot;
    CPrjDoc* document = page.GetDocument();
    if (!root || !document) return false;
    bool changed = false;
    const char* names[2] = {"Width", "Height"};
    for (int i = 0; i < 2; ++i) {
      CProperty* row = root->FindPropertyByNameAndParent(names[i], group, 1);
      if (!row || row->GetValue() == texts[i]) continue;
      const CString before = row->GetValue();
      row->SetValue(texts[i]);
      document->GetKelvo().ApplyPageProperty(page, row, before);
      changed = changed || row->GetValue() != before;
      texts[i] = before;
    }
    return changed;
  }

 private:
  BOOL Exchange() {
    if (m_lifetime.expired()) return FALSE;
    Apply(m_page, m_group, m_other);
    return TRUE;
  }
  CPrjItem& m_page;
  std::weak_ptr<void> m_lifetime;
  CString m_group;
  CString m_other[2];
};

// A whole copy of a control's tree, linked to the control and its page.
std::unique_ptr<CProperty> CopyTree(mySWF& control) {
  mySWF holder;
  holder.PageItem = control.PageItem;
  holder.CloneProperties(control.PropertyRoot);
  std::unique_ptr<CProperty> copy(holder.PropertyRoot);
  holder.PropertyRoot = nullptr;
  if (!copy) return copy;
  copy->SetLinkedChild(&control);
  copy->SetPageItem(control.PageItem);
  copy->SetLinkedObjectRecursive(&control, control.PageItem);
  control.AssignUniquePropId(copy.get());
  return copy;
}

}  // namespace

bool IsListItem(const CProperty* row) {
  CString base;
  int uid = 0;
  return row && row->GetParent() && row->GetAttributes().Find("uid=") >= 0 && SplitItemName(*row, base, uid);
}

void RenumberListItems(CProperty& list) {
  int k = 0;
  std::map<std::string, int> firsts;
  for (int i = 0; i < list.GetChildCount(); ++i) {
    CProperty& c = *list.GetChildAt(i);
    CString base;
    int uid = 0;
    if (!SplitItemName(c, base, uid)) continue;
    auto first = firsts.find(base.GetString());
    if (first == firsts.end()) first = firsts.emplace(base.GetString(), FirstNumberOf(list, base)).first;
    const int u = first->second + k;
    CString text;
    text.Format("%s-%d", base.GetString(), u);
    c.SetName(text);
    text.Format("%s uid=\"%d\"", base.GetString(), u);
    c.SetDisplayName(text);
    c.SetItemUid(u);
    CString head;
    head.Format("uid=\"%d\"", u);
    CString attributes = c.GetAttributes();
    const int blank = attributes.Find(' ');
    if (blank >= 1) {
      attributes = head + attributes.Mid(blank);
      attributes.TrimRight(' ');
    } else {
      attributes = head;
    }
    c.SetAttributes(attributes);
    ++k;
  }
}

bool CRichGridCommands::ChangeTree(mySWF& control, const std::function<CProperty*()>& change) {
  CPrjItem* page = control.PageItem ? control.PageItem : RichPageOf(control.PropertyRoot);
  if (!page || !control.PropertyRoot) return false;
  std::unique_ptr<CProperty> before = CopyTree(control);
  CProperty* root = control.PropertyRoot;
  // The rows let go of the tree before any of its rows may go.
  m_rows.LoadProperties(nullptr);
  CProperty* select = change();
  if (!select) {
    m_rows.LoadProperties(root);
    m_rows.SetLoaded(TRUE);
    return false;
  }
  control.AssignUniquePropId(root);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionSwfTree>(*page, control, std::move(before), m_host.subpageChanged));
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(page);
  page->AddUndoAction(std::move(step));
  CFlashContainer& container = page->GetFlashContainer();
  if (container.CanSend()) container.UpdateChildXml(control);
  page->SetModified(TRUE);
  SubpageChanged(*page);
  // The control's tree shown again, the row of the change selected.
  const CString key = select->GetKey();
  m_rows.LoadProperties(nullptr);
  m_manager.SetCurrentTree(root);
  m_rows.LoadProperties(root);
  m_rows.SetLoaded(TRUE);
  const int index = m_rows.FindRow(root->FindPropertyByKey(key, 0));
  if (index >= 0) {
    m_rows.SelectTreeItem(index);
    m_rows.SelectRow(index);
  }
  return true;
}

namespace {

// The row below a group that a single copied row goes to: its child of the
// copied row's name.
CProperty* ChildNamedAs(const CProperty& group, const CProperty& copied) {
  for (int i = 0; i < group.GetChildCount(); ++i)
    if (CProperty* child = group.GetChildAt(i); child && child->GetDisplayName() == copied.GetDisplayName())
      return child;
  return nullptr;
}

}  // namespace

void CRichGridCommands::SubpageChanged(CPrjItem& page) {
  if (page.IsSubpage() && m_host.subpageChanged) m_host.subpageChanged(page);
}

int CRichGridCommands::SetKelvoTreesExpanded(const CProperty* property, bool expanded) {
  CPrjItem* page = RichPageOf(property);
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!document || !document->IsKelvoGraphicsProject()) return 0;
  CFlashContainer& container = page->GetFlashContainer();
  const CProperty* shown = m_rows.GetRootProperty();
  for (int id : container.m_selection)
    if (mySWF* control = container.FindChildById(id);
        control && control->PropertyRoot && control->PropertyRoot != shown)
      m_rows.LeaveGroupsOpen(*control->PropertyRoot, expanded);
  return container.GetSelectedCount();
}

bool CRichGridCommands::CanPasteCopied(const CProperty& copied, int rowsCopied) const {
  CProperty* target = SelectedProperty();
  if (!target || !RichControlOf(target) || target->IsFixed() || rowsCopied < 1) return false;
  const std::vector<CProperty*> selected = m_rows.GetSelectedRows();
  // Several copied rows go onto one group, whose rows take them by their
  // keys.
  if (rowsCopied > 1) return selected.size() <= 1 && CProperty::IsContainerKind(target->GetKind());
  if (target->IsContainer() && !copied.IsContainer()) {
    CProperty* into = ChildNamedAs(*target, copied);
    if (!into || into->GetKind() != copied.GetKind()) return false;
    if (selected.size() <= 1) return CanPasteValue(copied, *into, nullptr);
  } else if (target->GetKind() != copied.GetKind()) {
    return false;
  }
  // One row onto several: every one of them of the copied row's kind or a
  // group.
  if (selected.size() > 1)
    return std::all_of(selected.begin(), selected.end(),
                       [&](const CProperty* row) { return row->GetKind() == copied.GetKind() || row->GetKind() == 0; });
  // A group's rows are asked one by one as they are pasted.
  return copied.IsContainer() || CanPasteValue(copied, *target, nullptr);
}

bool CRichGridCommands::PasteCopied(const CProperty& copied, int rowsCopied) {
  CProperty* target = SelectedProperty();
  mySWF* control = RichControlOf(target);
  if (!control || !CanPasteCopied(copied, rowsCopied)) return false;
  CPrjItem* page = control->PageItem ? control->PageItem : RichPageOf(target);
  if (!page || !control->PropertyRoot) return false;
  // What goes where: a copied row and the key of the row that takes it in
  // every control (the shown control's own row, when known).
  struct Paste {
    const CProperty* copied;
    CString key;
    CProperty* shownRow;
  };
  std::vector<Paste> pastes;
  CFlashContainer& container = page->GetFlashContainer();
  // The rows shown may be the summary of several selected controls: each
  // control then takes the paste in its own row of the key.
  CProperty* summary = container.GetSelectedCount() > 1 ? container.SelectionSummary() : nullptr;
  if (summary && target->GetRoot() != summary) summary = nullptr;
  if (rowsCopied > 1) {
    for (int i = 0; i < copied.GetChildCount(); ++i)
      if (const CProperty* row = copied.GetChildAt(i); row->IsVisible())
        pastes.push_back({row, row->GetKey(), nullptr});
  } else {
    for (CProperty* row : m_rows.GetSelectedRows()) {
      CProperty* into = row->IsContainer() && !copied.IsContainer() ? ChildNamedAs(*row, copied) : row;
      if (into) pastes.push_back({&copied, into->GetKey(), summary ? nullptr : into});
    }
  }
  const CString selectKey = target->GetKey();
  // The control shown, then the others selected with it on the page.
  std::vector<mySWF*> controls{control};
  for (int id : container.m_selection)
    if (mySWF* other = container.FindChildById(id);
        other && other->PropertyRoot && std::find(controls.begin(), controls.end(), other) == controls.end())
      controls.push_back(other);
  CProperty* shown = summary ? summary : control->PropertyRoot;
  // The rows let go of the trees while their rows change.
  m_rows.LoadProperties(nullptr);
  auto step = std::make_unique<CActionStep>();
  std::vector<mySWF*> changed;
  for (mySWF* c : controls) {
    std::unique_ptr<CProperty> before = CopyTree(*c);
    bool done = false;
    // Several rows onto the shown control's group: by their keys below
    // the group (a control of another kind too).
    CProperty* group = !summary ? target : c->PropertyRoot->FindPropertyByKey(target->GetKey(), 0);
    if (rowsCopied > 1 && (c == control || summary) && group)
      done = PasteCopiedValues(copied, *group, &m_manager, nullptr) > 0;
    // What is refused is told once, for the shown control.
    CPropertyGridManager* teller = c == control && rowsCopied == 1 ? &m_manager : nullptr;
    for (const Paste& paste : pastes) {
      CProperty* row =
          c == control && paste.shownRow ? paste.shownRow : c->PropertyRoot->FindPropertyByKey(paste.key, 0);
      if (!row || row->IsFixed()) continue;
      if (paste.copied->IsContainer())
        done = PasteCopiedValues(*paste.copied, *row, teller, nullptr) > 0 || done;
      else if (CanPasteValue(*paste.copied, *row, teller) && CopyRowValues(*paste.copied, *row)) {
        done = true;
        // A row that depends on its group sets the group's preview back
        // to the first state and mode.
        if (CProperty* owner = row->GetParent(); row->Schema().groupDependency && owner && owner != row)
          for (int i = 0; i < owner->GetChildCount(); ++i)
            if (CProperty* preview = owner->GetChildAt(i);
                preview->GetDisplayName() == "PreviewState" || preview->GetDisplayName() == "PreviewMode")
              preview->SetValue("0");
      }
    }
    if (!done) continue;
    step->AddAction(std::make_unique<CActionSwfTree>(*page, *c, std::move(before), m_host.subpageChanged));
    changed.push_back(c);
  }
  if (!changed.empty()) {
    step->SetType(ACTION_EDIT_PROPERTIES);
    step->SetPageItem(page);
    page->AddUndoAction(std::move(step));
    for (mySWF* c : changed)
      if (container.CanSend()) container.UpdateChildXml(*c);
    page->SetModified(TRUE);
    SubpageChanged(*page);
    // A summary shows the values its controls have now.
    if (summary) container.RefreshSelection(summary, changed.back(), 0, 0);
  }
  // The control's tree shown again, the pasted row selected.
  m_manager.SetCurrentTree(shown);
  m_rows.LoadProperties(shown);
  m_rows.SetLoaded(TRUE);
  const int index = m_rows.FindRow(shown->FindPropertyByKey(selectKey, 0));
  if (index >= 0) {
    m_rows.SelectTreeItem(index);
    m_rows.SelectRow(index);
  }
  return !changed.empty();
}

mySWF* ListRecordOf(const CProperty* row) {
  if (mySWF* control = RichControlOf(row)) return control;
  if (!RichPageOf(row)) return nullptr;
  auto* record = dynamic_cast<mySWF*>(row->GetLinkedChild());
  if (!record) {
    const CProperty* root = row->GetRoot() ? row->GetRoot() : row;
    record = dynamic_cast<mySWF*>(root->GetLinkedChild());
  }
  return record && record->SwfId == -1 ? record : nullptr;
}

bool IsThemeListCount(const CProperty& count) {
  return count.GetName().CompareNoCase("NumThemes") == 0 || count.GetDisplayName().CompareNoCase("NumThemes") == 0 ||
         count.GetName().CompareNoCase("Number of Themes") == 0;
}

bool CRichGridCommands::ChangeList(mySWF& record, const std::function<CProperty*()>& change) {
  if (record.SwfId >= 1) return ChangeTree(record, change);
  // The project's own tree: changed where it stands (its theme list goes
  // with the document's and the pages', which no undo step gives back).
  CPrjItem* page = record.PageItem ? record.PageItem : RichPageOf(record.PropertyRoot);
  CProperty* root = record.PropertyRoot;
  if (!page || !root) return false;
  m_rows.LoadProperties(nullptr);
  CProperty* select = change();
  if (select) {
    record.AssignUniquePropId(root);
    page->SetModified(TRUE);
  }
  const CString key = select ? select->GetKey() : CString();
  m_manager.SetCurrentTree(root);
  m_rows.LoadProperties(root);
  m_rows.SetLoaded(TRUE);
  if (const int index = select ? m_rows.FindRow(root->FindPropertyByKey(key, 0)) : -1; index >= 0) {
    m_rows.SelectTreeItem(index);
    m_rows.SelectRow(index);
  }
  return select != nullptr;
}

bool CRichGridCommands::RefuseThemeSwitch(const CProperty* property) {
  if (!property || !IsPageThemeHeld(*property)) return false;
  m_manager.Tell("Cannot switch themes while Use Project Theme is checked", MB_OK);
  return true;
}

bool CRichGridCommands::InsertListItem(bool after) {
  CProperty* item = SelectedProperty();
  mySWF* control = ListRecordOf(item);
  if (!control || !IsListItem(item)) return false;
  CProperty* list = item->GetParent();
  CString base;
  int uid = 0;
  SplitItemName(*item, base, uid);
  CProperty* count = FindCountRow(*list, *item);
  int n = 0;
  if (count) {
    n = std::atoi(count->GetValue().GetString()) + 1;
    const int low = std::atoi(count->Schema().minOccurs.GetString());
    const CString maxText = count->Schema().maxOccurs;
    // The theme list holds at most the themes installed here, whatever its
    // schema says.
    const CPrjItem* page = RichPageOf(item);
    const CPrjDoc* document = page ? page->GetDocument() : nullptr;
    const int high = IsThemeListCount(*count)
                         ? (document ? static_cast<int>(qv::document::InstalledThemes(*document).size()) : 0)
                         : std::atoi(maxText.GetString());
    if (maxText != "unbounded" && high != 0 && (n < low || n > high)) {
      CString text;
      text.Format(
          "Value entered '%d' is outside of specified range (min = %d to max = %d).\nSetting back to previous value.",
          n, low, high);
      m_manager.Tell(text, MB_OK);
      return false;
    }
  }
  CProperty* pattern = FindTemplate(*list, base);
  if (!pattern || pattern == item) return false;
  return ChangeList(*control, [&]() -> CProperty* {
    // The rows are those of the live tree: found again by key after the
    // copy for the undo step was taken.
    if (count) SetCount(*list, count, n);
    CString name, label;
    name.Format("%s-%d", base.GetString(), pattern->Schema().uid);
    label.Format("%s uid=\"%d\"", base.GetString(), pattern->Schema().uid);
    std::unique_ptr<CProperty> made =
        list->CreateChildProperty(name.GetString(), label.GetString(), pattern->GetKind(), 0);
    made->CopyFrom(*pattern);
    made->SetName(name);
    made->SetDisplayName(label);
    made->SetReadOnly(FALSE);
    made->SetVisible(TRUE);
    made->SetSuppressed(FALSE);
    made->Schema().itemNumber = 0;
    if (made->GetAttributes().Find("uid=") < 0) made->SetAttributes("uid=\"0\"");
    made->DuplicateChildrenOf(pattern, 0);
    CProperty* placed = made.get();
    list->InsertChild(std::move(made), item, after ? 3 : 2);
    placed->SetLinkedObjectRecursive(control, control->PageItem);
    placed->SetLinkedChild(control);
    RenumberListItems(*list);
    return placed;
  });
}

bool CRichGridCommands::DeleteListItem() {
  CProperty* item = SelectedProperty();
  mySWF* control = ListRecordOf(item);
  if (!control || !IsListItem(item)) return false;
  CProperty* list = item->GetParent();
  CProperty* count = FindCountRow(*list, *item);
  int n = 0;
  if (count) {
    n = std::atoi(count->GetValue().GetString());
    if (n == 1) {
      m_manager.Tell("This is the only item in the list. It cannot be deleted.", MB_OK);
      return false;
    }
    // A theme of the project's list goes only when its Kelvo Graphics
    // object lets it (not the project theme; the designer asked).
    if (IsThemeListCount(*count)) {
      CPrjItem* page = RichPageOf(item);
      CPrjDoc* document = page ? page->GetDocument() : nullptr;
      if (!document || !document->IsKelvoGraphicsProject()) return false;
      if (!document->GetKelvo().Manager().ConfirmThemeDeletion(item)) return false;
    }
  }
  return ChangeList(*control, [&]() -> CProperty* {
    if (count) SetCount(*list, count, n - 1);
    for (const char* preview : {"PreviewState", "PreviewMode"})
      for (int i = 0; i < list->GetChildCount(); ++i)
        if (list->GetChildAt(i)->GetDisplayName() == preview) list->GetChildAt(i)->SetValue("0");
    CProperty* next = list->GetChildAfter(item);
    list->DeleteChild(item);
    RenumberListItems(*list);
    return next && IsListItem(next) ? next : list;
  });
}

bool CRichGridCommands::RemoveListItem() {
  CProperty* item = SelectedProperty();
  mySWF* control = RichControlOf(item);
  if (!control || !IsListItem(item)) return false;
  CProperty* list = item->GetParent();
  return ChangeTree(*control, [&]() -> CProperty* {
    list->DeleteChild(item);
    return list;
  });
}

namespace {

// The first item of a counted list ("Growl-1" right below the count's
// parent), and the item a remove takes away (the parent's last row when
// it is an item other than the first and more than one is counted).
CProperty* FirstCountedItem(const CProperty& count) {
  CProperty* parent = count.GetParent();
  CProperty* first = parent ? parent->FindPropertyByName("Growl-1", 1) : nullptr;
  return first && first->GetParent() == parent ? first : nullptr;
}

CProperty* LastCountedItem(const CProperty& count) {
  CProperty* first = FirstCountedItem(count);
  if (!first || std::atoi(count.GetValue().GetString()) - 1 < 1) return nullptr;
  CProperty* last = count.GetParent()->GetLastChild();
  return last && last != first && last->GetDisplayName().Find("Growl-") == 0 ? last : nullptr;
}

}  // namespace

bool CanAddRemoveCountedItem(const CProperty& count, bool add) {
  return add ? FirstCountedItem(count) != nullptr : LastCountedItem(count) != nullptr;
}

bool AddRemoveCountedItem(CProperty& count, bool add) {
  if (!CanAddRemoveCountedItem(count, add)) return false;
  CProperty* parent = count.GetParent();
  const int n = std::atoi(count.GetValue().GetString());
  CString text;
  if (add) {
    CProperty* first = FirstCountedItem(count);
    CString name;
    name.Format("Growl-%d", n + 1);
    std::unique_ptr<CProperty> made =
        parent->CreateChildProperty(name.GetString(), name.GetString(), first->GetKind(), 0);
    if (!made) return false;
    made->DuplicateChildrenOf(first, 0);
    CProperty* placed = made.get();
    parent->InsertChild(std::move(made), nullptr, 1);
    if (CDrawObj* owner = first->GetOwningObject()) placed->SetOwningObjectRecursive(owner);
    if (auto* control = dynamic_cast<mySWF*>(first->GetLinkedChild())) {
      placed->SetLinkedObjectRecursive(control, control->PageItem);
      placed->SetLinkedChild(control);
    }
    text.Format("%d", n + 1);
  } else {
    parent->DeleteChild(LastCountedItem(count));
    text.Format("%d", n - 1);
  }
  count.SetValue(text);
  return true;
}

bool CRichGridCommands::AddRemoveListItem(bool add) {
  CProperty* count = SelectedProperty();
  mySWF* control = RichControlOf(count);
  if (!control || !count || count->GetKind() != 37 || !CanAddRemoveCountedItem(*count, add)) return false;
  return ChangeTree(*control, [&]() -> CProperty* { return AddRemoveCountedItem(*count, add) ? count : nullptr; });
}

bool CRichGridCommands::SetSubpageSize(CPrjItem& page, const CString& width, const CString& height) {
  mySWF& record = page.GetFlashContainer().GetPageRecord();
  if (!page.IsFlashPage() || !page.IsSubpage() || !record.PropertyRoot || record.Locked) return false;
  const CString group = page.GetFlashContainer().RotatedLayout() ? "RotatedPositionAndSize" : "PositionAndSize";
  CString texts[2] = {width, height};
  for (CString& text : texts)
    if (std::atoi(text.GetString()) < 1) text = "1";
  if (!CActionSubpageSize::Apply(page, group, texts)) return false;
  // `texts` holds what the rows had: the step gives it back.
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionSubpageSize>(page, group, texts));
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(&page);
  page.AddUndoAction(std::move(step));
  return true;
}

bool CRichGridCommands::CanDropListItem(const CProperty* dragged, const CProperty* target) const {
  return dragged && target && dragged != target && RichControlOf(dragged) && IsListItem(dragged) &&
         IsListItem(target) && dragged->GetParent() == target->GetParent() &&
         dragged->GetAttributes().Find("Theme") < 0;
}

bool CRichGridCommands::MoveListItem(CProperty* dragged, CProperty* target) {
  if (!CanDropListItem(dragged, target)) return false;
  mySWF* control = RichControlOf(dragged);
  CProperty* list = dragged->GetParent();
  CString base;
  int from = 0, to = 0;
  SplitItemName(*dragged, base, from);
  SplitItemName(*target, base, to);
  return ChangeTree(*control, [&]() -> CProperty* {
    std::unique_ptr<CProperty> moved;
    if (!list->RemoveChild(dragged, 0, 0, &moved) || !moved) return nullptr;
    CProperty* placed = moved.get();
    list->InsertChild(std::move(moved), target, to < from ? 2 : 3);
    RenumberListItems(*list);
    return placed;
  });
}

// ---- The menu's entries -----------------------------------------------------------------------------

CProperty* CRichGridCommands::SelectedProperty() const {
  const GridRow* row = m_rows.GetRow(m_rows.GetSelectedRow());
  return row ? row->property : nullptr;
}

bool CRichGridCommands::QuickEditOffered(const CProperty* row) const {
  // The grid does not let the designer edit a read-only row: it is never
  // a control's quick-edit row either.
  return row && RichControlOf(row) && !row->IsReadOnly();
}

bool CRichGridCommands::IsQuickEditRow() const {
  const CProperty* row = SelectedProperty();
  return row && row->GetControlCommandValue() == kQuickEditCommand;
}

void CRichGridCommands::FillMenuContext(GridMenuContext& context) const {
  const CProperty* row = SelectedProperty();
  context.richPage = RichPageOf(row) != nullptr;
  if (context.richPage && QuickEditOffered(row)) {
    context.quickEditOffered = true;
    context.quickEditEnabled = m_host.quickEditEnabled && m_host.quickEditEnabled();
    context.quickEditRow = row->GetControlCommandValue() == kQuickEditCommand;
  }
  // A list's item (a theme of the project's list too: the grid inserts
  // and deletes them, against the installed themes and the project's
  // theme).
  if (ListRecordOf(row) && IsListItem(row) && row->GetParent()->GetName() != "Hardkeys") {
    const CProperty* list = row->GetParent();
    const CString listLabel = list->GetDisplayName();
    const CProperty* root = row->GetRoot() ? row->GetRoot() : row;
    const bool fixedModes = root->GetName() == "Advanced Button" && listLabel == "Modes";
    context.listItemInsert = listLabel != "DSPFiles" && listLabel != "DataSources" && !fixedModes;
    context.listItemDelete = true;
  }
  FillSyncContext(context);
  FillDataSourceContext(context);
}

// ---- Data sources ------------------------------------------------------------------------------------

std::vector<CProperty*> CRichGridCommands::SelectedProperties() const {
  std::vector<CProperty*> properties;
  for (int index : m_rows.GetSelectedIndexes())
    if (const GridRow* row = m_rows.GetRow(index); row && row->property) properties.push_back(row->property);
  return properties;
}

std::vector<CProperty*> CRichGridCommands::SelectedRowAlone() const {
  CProperty* row = SelectedProperty();
  return row ? std::vector<CProperty*>{row} : std::vector<CProperty*>{};
}

int CRichGridCommands::DataSourceSelectionKind() const {
  int kind = 0;
  for (const CProperty* property : SelectedProperties()) {
    const CString label = property->GetDisplayName();
    if (label.Find("DataSources") >= 0) {
      const CProperty* count = nullptr;
      for (int i = 0; i < property->GetChildCount() && !count; ++i)
        if (property->GetChildAt(i)->GetDisplayName() == "DataSourceCount") count = property->GetChildAt(i);
      return count && std::atoi(count->GetValue().GetString()) != 0 ? -1 : -2;
    }
    if (label.Find("DataSource uid=") >= 0 && property->CountLeaves(0) > 0) ++kind;
  }
  return kind;
}

void CRichGridCommands::FillDataSourceContext(GridMenuContext& context) const {
  const std::vector<CProperty*> selected = SelectedProperties();
  if (selected.empty() || !RichPageOf(selected.front())) return;
  const int kind = DataSourceSelectionKind();
  if ((selected.size() == 1 && selected.front()->GetDisplayName().Find("DataSources") >= 0 && kind != -2) || kind == -1)
    context.dataSourceExport = 1;
  else if (kind == 1)
    context.dataSourceExport = 2;
  else if (kind >= 2)
    context.dataSourceExport = 3;
  int deleteKind = 0;
  context.dataSourceDelete = qv::document::DataSourceDeleteText(selected, deleteKind);
  context.dataSourceDeletable = deleteKind != 3;
}

bool CRichGridCommands::DeleteDataSources() {
  const std::vector<CProperty*> selected = SelectedProperties();
  CPrjItem* page = selected.empty() ? nullptr : RichPageOf(selected.front());
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  int kind = 0;
  const CString text = qv::document::DataSourceDeleteText(selected, kind);
  if (!document || text.IsEmpty() || kind == 3) return false;
  qv::document::CDataSourceRemoval removal(*document, selected, text);
  if (!qv::document::PresentDataSourceRemoval(removal)) return false;
  // The rows let go of the project's tree before its rows go.
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  m_rows.LoadProperties(nullptr);
  removal.Apply();
  m_manager.SetCurrentTree(root);
  m_rows.LoadProperties(root);
  m_rows.SetLoaded(TRUE);
  return true;
}

// ---- Mode states -------------------------------------------------------------------------------------

namespace {

bool IsStateGroup(const CProperty* p) {
  const CString name = p ? p->GetDisplayName() : CString();
  return name == "NormalModeState" || name == "PressedModeState" || name == "SelectedModeState";
}

// Whether the row is a mode of a modes list ("Mode uid=\"<n>\""); its number.
bool IsModeRow(const CProperty* p, int* uid = nullptr) {
  CString base;
  int number = 0;
  if (!p || !SplitItemName(*p, base, number) || base != "Mode") return false;
  if (uid) *uid = number;
  return true;
}

CProperty* NormalStateOf(CProperty* mode) {
  for (int i = 0; i < mode->GetChildCount(); ++i)
    if (mode->GetChildAt(i)->GetDisplayName() == "NormalModeState") return mode->GetChildAt(i);
  return nullptr;
}

}  // namespace

int CRichGridCommands::GetModeSyncKind() const {
  const CProperty* row = SelectedProperty();
  if (!RichControlOf(row) || !row->FindFirstSynchronized()) return 0;
  // The control's "Synchronize" row switches the synchronisation off.
  const CProperty* root = row->GetRoot() ? row->GetRoot() : row;
  const CProperty* on = root->FindPropertyByDisplayName("Synchronize");
  if (!on || on->GetValue() == "false") return 0;
  if (IsModeRow(row)) return 1;
  if (IsStateGroup(row) && IsModeRow(row->GetParent())) return 2;
  return 0;
}

void CRichGridCommands::FillSyncContext(GridMenuContext& context) const {
  const CProperty* row = SelectedProperty();
  const int kind = GetModeSyncKind();
  if (kind == 0) return;
  int uid = 0;
  IsModeRow(kind == 1 ? row : row->GetParent(), &uid);
  CString name = row->GetName();
  CString normal;
  normal.Format("Mode-%d", uid);
  if (name == normal) name = "Normal";
  context.syncKind = kind;
  context.syncMode = uid;
  context.syncName = name;
}

bool CRichGridCommands::SyncStatesInMode() {
  CProperty* row = SelectedProperty();
  mySWF* control = RichControlOf(row);
  if (!control || GetModeSyncKind() == 0) return false;
  CPrjItem* page = control->PageItem ? control->PageItem : RichPageOf(row);
  if (page && page->GetFlashContainer().GetSelectedCount() > 1) return SyncStatesOfSelectedControls(*page, *row);
  CProperty* source = IsModeRow(row) ? NormalStateOf(row) : row;
  if (!source || !source->GetParent()) return false;
  return ChangeTree(*control, [&]() -> CProperty* {
    source->CopyAllSynchronized(source->GetParent(), 1);
    return row;
  });
}

bool CRichGridCommands::SwitchSyncMark(int index) {
  const GridRow* row = m_rows.GetRow(index);
  CProperty* property = row && row->secondIcon != -1 ? row->property : nullptr;
  if (!property) return false;
  const BOOL on = property->IsSyncEnabled() ? FALSE : TRUE;
  property->SetSyncEnabled(on);
  // The other controls selected on the page follow.
  mySWF* control = RichControlOf(property);
  CPrjItem* page = control && control->PageItem ? control->PageItem : RichPageOf(property);
  if (page && page->GetFlashContainer().GetSelectedCount() > 1) {
    const CString key = property->GetKey();
    CFlashContainer& container = page->GetFlashContainer();
    for (int id : container.m_selection) {
      mySWF* other = container.FindChildById(id);
      if (CProperty* same = other && other->PropertyRoot ? other->PropertyRoot->FindPropertyByKey(key, 0) : nullptr)
        same->SetSyncEnabled(on);
    }
  }
  // The switch is kept with the page's controls.
  if (page) page->SetModified(TRUE);
  m_rows.SetRowSecondIcon(index, on ? kIconSynchronized : kIconSyncable);
  return true;
}

bool CRichGridCommands::SyncStatesOfSelectedControls(CPrjItem& page, const CProperty& row) {
  const CString key = row.GetKey();
  CProperty* shown = m_rows.GetRootProperty();
  CFlashContainer& container = page.GetFlashContainer();
  // The rows let go of the trees while they change.
  m_rows.LoadProperties(nullptr);
  auto step = std::make_unique<CActionStep>();
  std::vector<mySWF*> changed;
  for (int id : container.m_selection) {
    mySWF* control = container.FindChildById(id);
    CProperty* same = control && control->PropertyRoot ? control->PropertyRoot->FindPropertyByKey(key, 0) : nullptr;
    CProperty* source = same && IsModeRow(same) ? NormalStateOf(same) : same;
    if (!source || !source->GetParent()) continue;
    std::unique_ptr<CProperty> before = CopyTree(*control);
    if (source->CopyAllSynchronized(source->GetParent(), 1) == 0) continue;
    step->AddAction(std::make_unique<CActionSwfTree>(page, *control, std::move(before), m_host.subpageChanged));
    changed.push_back(control);
  }
  if (!changed.empty()) {
    step->SetType(ACTION_EDIT_PROPERTIES);
    step->SetPageItem(&page);
    page.AddUndoAction(std::move(step));
    for (mySWF* control : changed)
      if (container.CanSend()) container.UpdateChildXml(*control);
    page.SetModified(TRUE);
    SubpageChanged(page);
    // The summary of the selected controls shows their values now.
    if (mySWF* last = container.FindChildById(container.m_selection.back()))
      container.RefreshSelection(nullptr, last, 0, 0);
  }
  // The tree shown before is shown again, its row selected.
  m_manager.SetCurrentTree(shown);
  m_rows.LoadProperties(shown);
  m_rows.SetLoaded(TRUE);
  const int index = shown ? m_rows.FindRow(shown->FindPropertyByKey(key, 0)) : -1;
  if (index >= 0) {
    m_rows.SelectTreeItem(index);
    m_rows.SelectRow(index);
  }
  return !changed.empty();
}

bool CRichGridCommands::SyncAcrossModes() {
  CProperty* row = SelectedProperty();
  mySWF* control = RichControlOf(row);
  if (!control || GetModeSyncKind() != 1 || !row->GetParent()) return false;
  CProperty* modes = row->GetParent();
  CProperty* source = NormalStateOf(row);
  if (!source) return false;
  return ChangeTree(*control, [&]() -> CProperty* {
    source->CopyAllSynchronized(modes, 1);
    return row;
  });
}

// ---- Property XML -----------------------------------------------------------------------------------

CString CRichGridCommands::SelectedRowXml(bool includeHidden) const {
  CProperty* row = SelectedProperty();
  CPrjItem* page = RichPageOf(row);
  if (!page) return CString();
  // The row is named by its own key: a display name may stand for several
  // rows of the tree (every item's "Label"), its key for this one only.
  const bool isRoot = !row->GetRoot() || row->GetRoot() == row;
  const CString key = isRoot ? CString("root") : !row->GetKey().IsEmpty() ? row->GetKey() : row->GetDisplayName();
  const CDocumentXmlContext context(*page->GetDocument(),
                                    m_host.controlsTempFolder ? m_host.controlsTempFolder() : CString(), includeHidden);
  return GetObjectPropertyXml(row, key, true, context);
}

CString CRichGridCommands::ExportXml(const CString& path, bool includeHidden) const {
  const CString text = SelectedRowXml(includeHidden);
  if (text.IsEmpty()) {
    CString failed;
    failed.Format("File '%s' was not saved", path.GetString());
    return failed;
  }
  return SaveXmlFile(path, text);
}

// ---- Quick edit -------------------------------------------------------------------------------------

bool CRichGridCommands::SetQuickEdit(bool clear) {
  int index = m_rows.GetSelectedRow();
  const bool noSelection = !m_rows.GetRow(index);
  if (noSelection) {
    if (!clear) return false;
    index = 0;
  }
  const GridRow* gridRow = m_rows.GetRow(index);
  CProperty* row = gridRow ? gridRow->property : nullptr;
  if (!QuickEditOffered(row)) return false;
  mySWF* control = RichControlOf(row);
  CPrjItem* page = RichPageOf(row);
  CPrjDoc* document = page->GetDocument();
  CProperty* root = row->GetRoot() ? row->GetRoot() : row;
  const CString kind = ControlKindName(*control);
  const bool global = m_host.quickEditGlobal && m_host.quickEditGlobal();
  auto spread = [&](const CString& command, const CString& key) {
    if (!global) return;
    std::vector<CPrjDoc*> projects = m_host.openProjects ? m_host.openProjects() : std::vector<CPrjDoc*>{document};
    for (CPrjDoc* project : projects)
      if (project) ApplyControlCommand(*project, kind, command, key);
  };
  auto forget = [&] {
    if (m_host.removeControlCommand) m_host.removeControlCommand(kind);
  };
  const CPropertyGridRows::RowPlace place{index, row->GetPropertyId(), row->GetItemNumber(), row->GetSubItemNumber(),
                                          row->GetName()};
  page->SetModified(TRUE);
  CProperty* current = root->FindFirstControlCommand();
  if (clear) {
    // Clearing a control's choice: the choice goes from every control of
    // the kind and from the program's list.
    if (current) {
      current->SetControlCommandValue(CString(), 0);
      root->SetControlCommandValue(CString(), 0);
      spread(CString(), CString());
      forget();
      m_rows.ReadRowsAgain(place);
      return true;
    }
    root->SetControlCommandValue(CString(), 0);
  }
  // The tree's root keeps the choice; it is never the choice itself.
  if (row == root) return false;
  const CString key = row->GetKey().Left(200);
  if (row->GetControlCommandValue() == kQuickEditCommand) {
    // The quick-edit row again: its choice is cleared.
    row->SetControlCommandValue(CString(), 0);
    root->SetControlCommandValue(CString(), 0);
    spread(CString(), CString());
    forget();
  } else {
    if (current && current != row) current->SetControlCommandValue(CString(), 0);
    row->SetControlCommandValue(kQuickEditCommand, 0);
    root->SetControlCommandValue(key, 0);
    spread(kQuickEditCommand, key);
    if (m_host.recordControlCommand) m_host.recordControlCommand(kind, key, kQuickEditCommand);
  }
  m_rows.ReadRowsAgain(place);
  return true;
}

}  // namespace qv::propgrid
