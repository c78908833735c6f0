// Hard keys of a Kelvo Graphics project in its property trees: the project
// tree's "Hardkeys" list and each rich page's "Properties"/"Hardkeys" list
// mirror the project's and the pages' key records.
#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "pageops_internal.h"

using qv::document::detail::DocumentPages;

namespace {

// The list's items: its item count, or for a tree read back from a file
// (which keeps no counts) the items it holds.
int ItemCount(const CProperty& list) {
  if (list.Schema().itemCount > 0) return list.Schema().itemCount;
  int items = 0;
  for (int i = 0; i < list.GetChildCount(); ++i)
    if (list.GetChildAt(i)->GetDisplayName().Find("Hardkey uid=\"") == 0) ++items;
  return items;
}

// Key i's item (numbered from 1).
CProperty* KeyItem(const CProperty& list, int i) {
  CString name;
  name.Format("Hardkey uid=\"%d\"", i + 1);
  return list.FindPropertyByName(name, 1);
}

// The keys handled: the list's items, at most the panel's keys.
int KeyCount(const CProperty& list, const CString& panelType) {
  return std::max(0, std::min(ItemCount(list), pnlGetMaxHardKeysForPanel(panelType)));
}

// A child's value set; true when it changed.
bool SetChild(CProperty& item, const char* name, const CString& value) {
  CProperty* child = item.FindPropertyByName(name, 1);
  if (!child || child->GetValue() == value) return false;
  child->SetValue(value);
  return true;
}

void ReadChild(const CProperty& item, const char* name, CString& into) {
  if (const CProperty* child = item.FindPropertyByName(name, 1)) into = child->GetValue();
}

// A page's key array grown to `count` keys, the old keys' settings kept.
void ResizePageKeys(CPageData& data, int count) {
  data.m_nHardKeyCount = count;
  qv::document::ResizeHardKeys(data.m_hardKeys, [&data] { data.ResetHardKeys(); });
}

// A rich page's tree, or null.
CProperty* PageTree(CPrjItem* page) {
  if (!page || !page->IsFlashPage()) return nullptr;
  return page->GetFlashContainer().GetPagePropertyTree();
}

CProperty* PageKeyList(CProperty* tree) {
  CProperty* properties = tree ? tree->FindPropertyByName("Properties", 1) : nullptr;
  return properties ? properties->FindPropertyByName("Hardkeys", 1) : nullptr;
}

// The list's "NumHardkeys" set to `count`, the list's items following it.
void WriteKeyCount(CPrjDoc& document, CProperty& list, int count) {
  CProperty* row = list.FindPropertyByName("NumHardkeys", 1);
  if (!row) return;
  CString text;
  text.Format("%d", count);
  row->SetValue(text);
  document.GetKelvo().OnPropertyChanged(row);
}

// The panel's label of key i; empty when the panel names none.
CString PanelKeyLabel(int i, const CString& panelType) {
  char label[PNL_TEXT_SIZE + 1] = {};
  if (!pnlGetHardkeyLabel(label, i, panelType, PNL_TEXT_SIZE)) label[0] = 0;
  return CString(label);
}

CString PanelKeyInitialJoin(int i, const CString& panelType) {
  char join[PNL_TEXT_SIZE + 1] = {};
  if (!pnlGetHardkeyInitialJoin(join, i, panelType, PNL_TEXT_SIZE)) join[0] = 0;
  return CString(join);
}

// Key i of a page set in its record and, when the tree has the key's item,
// there: the item's value is the label.
void SetPageKey(CPageData& data, CProperty* list, int i, const CString& label, const CString& join,
                const CString& flip) {
  if (i < 0 || i >= static_cast<int>(data.m_hardKeys.size())) return;
  HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
  key.m_strLabel = label;
  key.m_strJoin = join;
  key.m_strPageFlip = flip;
  CProperty* item = list ? KeyItem(*list, i) : nullptr;
  if (!item) return;
  item->SetValue(label);
  SetChild(*item, "JoinNumber", join);
  SetChild(*item, "PageFlip", flip);
}

// The grid showing the tree reads its rows again.
void RefreshShownTree(CPrjDoc& document, const CProperty* tree) {
  if (tree && document.GetProgram().GetActiveDocument() == &document && document.GetKelvo().GridTree() == tree)
    document.GetKelvo().ReadGridRowsAgain();
}

}  // namespace

int CPrjDoc::ApplyProjectHardKeysToPage(CPrjDoc& doc, const CString& pageName, CPrjItem* page) {
  CPrjData& project = doc.m_prjData;
  CProperty* projectTree = doc.GetProjectSWF().PropertyRoot;
  CProperty* projectList = projectTree ? projectTree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (project.m_nHardKeyCount <= 0 || project.m_hardKeys.empty() || !projectList) return 0;
  CProperty* tree = PageTree(page);
  CProperty* list = PageKeyList(tree);
  CPageData* data = page ? page->GetPageData() : nullptr;
  if (!list || !data) return 0;
  const int n = project.m_nHardKeyCount;
  ResizePageKeys(*data, n);
  WriteKeyCount(doc, *list, n);
  data->m_bUseProjectKeys = 1;
  const CString& panel = doc.m_strPanelType;
  for (int i = 0; i < n && i < static_cast<int>(project.m_hardKeys.size()); ++i) {
    const CProperty* from = KeyItem(*projectList, i);
    if (!from) break;
    HARDKEYS& projectKey = *project.m_hardKeys[static_cast<size_t>(i)];
    const HARDKEYS* pageKey =
        i < static_cast<int>(data->m_hardKeys.size()) ? data->m_hardKeys[static_cast<size_t>(i)].get() : nullptr;
    if (!pageKey) break;
    // The project's rows are what the project's keys are: the records
    // take them on the way.
    ReadChild(*from, "JoinNumber", projectKey.m_strJoin);
    ReadChild(*from, "PageFlip", projectKey.m_strPageFlip);
    // The panel's label, or the key's own where the panel names none.
    CString label = PanelKeyLabel(i, panel);
    if (label.IsEmpty()) label = pageKey->m_strLabel;
    // A key flipping to this page flips nowhere on it.
    const CString flip = projectKey.m_strPageFlip == pageName ? CString("(None)") : projectKey.m_strPageFlip;
    SetPageKey(*data, list, i, label, projectKey.m_strJoin, flip);
  }
  RefreshShownTree(doc, tree);
  return 1;
}

int CPrjDoc::RemapPastedPageHardKeys(CPrjDoc& source, CPrjDoc& target, const CString& pageName, CPrjItem* page) {
  const CString& targetPanel = target.m_strPanelType;
  const int targetKeys = pnlGetMaxHardKeysForPanel(targetPanel);
  // Subpages have no keys of their own.
  if (source.m_strPanelType == targetPanel || target.m_prjData.m_nHardKeyCount <= 0 || targetKeys <= 0 || !page ||
      page->IsSubpage())
    return 0;
  const CString ownName = page->GetPageName();
  const int sourceKeys = pnlGetMaxHardKeysForPanel(source.m_strPanelType);
  if (sourceKeys <= 0) return ApplyProjectHardKeysToPage(target, ownName, page);
  CString name = pageName;
  if (const int at = name.Find(" (join:"); at >= 0) name = name.Left(at);
  CPrjItem* sourcePage = source.FindPageByName(name);
  CProperty* sourceTree = PageTree(sourcePage);
  const CPageData* sourceData = sourcePage ? sourcePage->GetPageData() : nullptr;
  CProperty* tree = PageTree(page);
  CPageData* data = page ? page->GetPageData() : nullptr;
  if (!sourceTree || !sourceData || !tree || !data) return 0;
  // A page that followed its project's keys follows this project's: the
  // source project's joins would not be the keys it follows here.
  if (sourceData->m_bUseProjectKeys) return ApplyProjectHardKeysToPage(target, ownName, page);
  CProperty* list = PageKeyList(tree);
  if (sourceKeys != targetKeys || data->m_nHardKeyCount != targetKeys ||
      static_cast<int>(data->m_hardKeys.size()) != targetKeys) {
    ResizePageKeys(*data, targetKeys);
    if (list) WriteKeyCount(target, *list, targetKeys);
  }
  const CProperty* sourceList = PageKeyList(sourceTree);
  const HardKeyArray& sourceProject = source.m_prjData.m_hardKeys;
  const int carried = std::min(sourceKeys, targetKeys);
  for (int i = 0; i < carried; ++i) {
    CString join, flip;
    const size_t at = static_cast<size_t>(i);
    const HARDKEYS* sourceKey = at < sourceData->m_hardKeys.size() ? sourceData->m_hardKeys[at].get() : nullptr;
    if (sourceKey && sourceKey->m_nKeyInt0 == 1 && at < sourceProject.size()) {
      join = sourceProject[at]->m_strJoin;
      flip = sourceProject[at]->m_strPageFlip;
    } else {
      if (sourceKey) {
        join = sourceKey->m_strJoin;
        flip = sourceKey->m_strPageFlip;
      }
      if (const CProperty* item = sourceList ? KeyItem(*sourceList, i) : nullptr) {
        ReadChild(*item, "JoinNumber", join);
        ReadChild(*item, "PageFlip", flip);
      }
    }
    // A flip to a page this project lacks flips nowhere.
    if (flip != "(Return)" && flip != "(None)" && !target.FindPageByName(flip)) flip = "(None)";
    SetPageKey(*data, list, i, PanelKeyLabel(i, targetPanel), join, flip);
  }
  for (int i = carried; i < targetKeys; ++i)
    SetPageKey(*data, list, i, PanelKeyLabel(i, targetPanel), PanelKeyInitialJoin(i, targetPanel), "(None)");
  RefreshShownTree(target, tree);
  return 1;
}

void CPrjDoc::ReadProjectHardKeys() {
  CProperty* tree = GetProjectSWF().PropertyRoot;
  CProperty* list = tree ? tree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (!list) return;
  const int n = KeyCount(*list, m_strPanelType);
  if (static_cast<int>(m_prjData.m_hardKeys.size()) < n) SyncProjectHardKeys();
  m_prjData.m_nHardKeyCount = n;
  for (int i = 0; i < n && i < static_cast<int>(m_prjData.m_hardKeys.size()); ++i) {
    const CProperty* item = KeyItem(*list, i);
    if (!item) continue;
    HARDKEYS& key = *m_prjData.m_hardKeys[static_cast<size_t>(i)];
    ReadChild(*item, "JoinNumber", key.m_strJoin);
    ReadChild(*item, "PageFlip", key.m_strPageFlip);
  }
}

int CPrjDoc::WriteProjectHardKeys() {
  CProperty* tree = GetProjectSWF().PropertyRoot;
  CProperty* list = tree ? tree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (!list) return 1;
  const int n = KeyCount(*list, m_strPanelType);
  if (static_cast<int>(m_prjData.m_hardKeys.size()) < n) SyncProjectHardKeys();
  m_prjData.m_nHardKeyCount = n;
  bool changed = false;
  for (int i = 0; i < n && i < static_cast<int>(m_prjData.m_hardKeys.size()); ++i) {
    CProperty* item = KeyItem(*list, i);
    if (!item) continue;
    const HARDKEYS& key = *m_prjData.m_hardKeys[static_cast<size_t>(i)];
    changed |= SetChild(*item, "JoinNumber", key.m_strJoin);
    changed |= SetChild(*item, "PageFlip", key.m_strPageFlip);
  }
  // The grid shows the project's rows of the active project: they are
  // written again.
  const CProperty* category = tree->FindPropertyByName("CategoryName", 1);
  if (changed && GetProgram().GetActiveDocument() == this && category && category->GetValue() == "Project" &&
      GetKelvo().GridTree() == tree)
    GetKelvo().ReadGridRowsAgain();
  return 1;
}

void CPrjDoc::ReadPageHardKeys(const CString& pageName) {
  CPrjItem* page = FindPageByName(pageName);
  CPageData* data = page ? page->GetPageData() : nullptr;
  CProperty* list = PageKeyList(PageTree(page));
  if (!data || data->m_hardKeys.empty() || !list) return;
  const int n = KeyCount(*list, m_strPanelType);
  if (data->m_nHardKeyCount < n || static_cast<int>(data->m_hardKeys.size()) < n) {
    CProperty* projectTree = GetProjectSWF().PropertyRoot;
    if (!m_bFlashPageProject || !projectTree) return;
    ResizePageKeys(*data, n);
    if (CProperty* count = projectTree->FindPropertyByNameAndParent("NumHardkeys", "Hardkeys", 1)) {
      CString text;
      text.Format("%d", n);
      count->SetValue(text);
      GetKelvo().OnPropertyChanged(count);
    }
    if (n < 1) return;
  }
  for (int i = 0; i < n && i < static_cast<int>(data->m_hardKeys.size()); ++i) {
    const CProperty* item = KeyItem(*list, i);
    if (!item) continue;
    HARDKEYS& key = *data->m_hardKeys[static_cast<size_t>(i)];
    ReadChild(*item, "JoinNumber", key.m_strJoin);
    ReadChild(*item, "PageFlip", key.m_strPageFlip);
  }
}

int CPrjDoc::WritePageHardKeys(const CString& pageName) {
  CPrjItem* page = FindPageByName(pageName);
  CPageData* data = page ? page->GetPageData() : nullptr;
  CProperty* tree = PageTree(page);
  if (!data || data->m_hardKeys.empty() || !tree) return 0;
  CProperty* list = PageKeyList(tree);
  if (!list) return 1;
  const int n = KeyCount(*list, m_strPanelType);
  bool changed = false;
  for (int i = 0; i < n && i < static_cast<int>(data->m_hardKeys.size()); ++i) {
    CProperty* item = KeyItem(*list, i);
    if (!item) continue;
    const HARDKEYS& key = *data->m_hardKeys[static_cast<size_t>(i)];
    changed |= SetChild(*item, "JoinNumber", key.m_strJoin);
    changed |= SetChild(*item, "PageFlip", key.m_strPageFlip);
  }
  // The grid showing this page reads the page's rows again.
  if (changed && GetProgram().GetActiveDocument() == this && GetKelvo().GridTree() == tree)
    GetKelvo().ReadGridRowsAgain();
  return 1;
}

void CPrjDoc::ShowPageHardKeys(const CString& pageName) {
  if (!GetKelvo().HasGrid()) return;
  CString rootName;
  bool projectLevel = false;
  if (CPrjItem* page = FindPageByName(pageName)) {
    CPageData* data = page->GetPageData();
    CProperty* tree = PageTree(page);
    if ((data && data->m_hardKeys.empty()) || !tree) return;
    rootName = tree->GetName();
    if (data && data->m_bUseProjectKeys) {
      if (data->m_nHardKeyCount != m_prjData.m_nHardKeyCount ||
          data->m_hardKeys.size() != static_cast<size_t>(m_prjData.m_nHardKeyCount))
        ResizePageKeys(*data, m_prjData.m_nHardKeyCount);
      for (size_t i = 0; i < data->m_hardKeys.size() && i < m_prjData.m_hardKeys.size(); ++i) {
        const HARDKEYS& from = *m_prjData.m_hardKeys[i];
        HARDKEYS& to = *data->m_hardKeys[i];
        to.m_strLabel = from.m_strLabel;
        to.m_strJoin = from.m_strJoin;
        // A key flipping to this page flips nowhere on it.
        to.m_strPageFlip = from.m_strPageFlip.CompareNoCase(rootName) == 0 ? CString("(None)") : from.m_strPageFlip;
      }
      WritePageHardKeys(pageName);
    }
    if (m_pHardButtonMgr) m_pHardButtonMgr->ReloadShownRows();
  } else {
    CProperty* projectTree = GetProjectSWF().PropertyRoot;
    if (!projectTree) return;
    rootName = projectTree->GetName();
    const CProperty* category = projectTree->FindPropertyByName("CategoryName", 1);
    projectLevel = category && category->GetValue() == "Project";
  }
  if (m_pHardButtonMgr && pageName == rootName) {
    m_pHardButtonMgr->ReloadShownRows();
    if (m_pHardButtonMgr->IsInitialized()) m_pHardButtonMgr->FillGrid(pageName, projectLevel);
  }
}

void CPrjDoc::CopyProjectHardKeysTo(CPrjDoc& target) {
  CPrjData& to = *target.GetPrjData();
  for (size_t i = 0; i < m_prjData.m_hardKeys.size() && i < to.m_hardKeys.size(); ++i) {
    HARDKEYS& key = *to.m_hardKeys[i];
    CPrjDoc* document = key.m_pDocument;
    CPrjItem* page = key.m_pPageItem;
    key.CopySettings(*m_prjData.m_hardKeys[i]);
    key.m_nIndex = static_cast<int>(i);
    key.m_pDocument = document;
    key.m_pPageItem = page;
  }
  target.WriteProjectHardKeys();
}

CPrjDoc::KelvoHardKeyRows CPrjDoc::ReadKelvoHardKeyRows() {
  KelvoHardKeyRows rows;
  const CProperty* tree = GetProjectSWF().PropertyRoot;
  const CProperty* list = tree ? tree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (!list || list->GetChildCount() <= 2) return rows;
  rows.valid = true;
  rows.count = m_prjData.m_nHardKeyCount;
  for (int i = 0; i < rows.count; ++i) {
    const CProperty* item = KeyItem(*list, i);
    if (!item) break;
    CString join, flip;
    ReadChild(*item, "JoinNumber", join);
    ReadChild(*item, "PageFlip", flip);
    rows.keys.emplace_back(join, flip);
  }
  return rows;
}

void CPrjDoc::CopyKelvoHardKeysTo(CPrjDoc* target) {
  if (!target) return;
  const KelvoHardKeyRows rows = ReadKelvoHardKeyRows();
  if (rows.valid) target->TakeKelvoHardKeys(rows, this);
}

void CPrjDoc::TakeKelvoHardKeys(const KelvoHardKeyRows& rows, CPrjDoc* source) {
  CProperty* tree = GetProjectSWF().PropertyRoot;
  CProperty* list = tree ? tree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (!rows.valid || !list) return;
  const int count = pnlGetMaxHardKeysForPanel(m_strPanelType);
  if (count != rows.count) {
    WriteKeyCount(*this, *list, std::max(0, count));
    if (count < 1) return;
  }
  SyncProjectHardKeys();
  HardKeyArray& records = m_prjData.m_hardKeys;
  // Key i set in its row and its record; false when the tree lacks the row.
  auto set = [&](int i, const CString& join, const CString& flip) {
    CProperty* item = KeyItem(*list, i);
    if (!item) return false;
    item->SetValue(PanelKeyLabel(i, m_strPanelType));
    SetChild(*item, "JoinNumber", join);
    SetChild(*item, "PageFlip", flip);
    if (i < static_cast<int>(records.size())) {
      records[static_cast<size_t>(i)]->m_strJoin = join;
      records[static_cast<size_t>(i)]->m_strPageFlip = flip;
    }
    return true;
  };
  const int carried = std::min({count, rows.count, static_cast<int>(rows.keys.size())});
  for (int i = 0; i < carried; ++i) {
    const auto& [join, sourceFlip] = rows.keys[static_cast<size_t>(i)];
    const bool kept = sourceFlip == "(Return)" || (!sourceFlip.IsEmpty() && FindPageByName(sourceFlip));
    if (!set(i, join, kept ? sourceFlip : CString("(None)"))) return;
  }
  for (int i = carried; i < count; ++i)
    if (!set(i, PanelKeyInitialJoin(i, m_strPanelType), "(None)")) return;
  if (source && source != this)
    for (CPrjItem* page : DocumentPages(*this))
      if (!CPrjItem::IsHiddenPageName(page->GetPageName()))
        RemapPastedPageHardKeys(*source, *this, page->GetPageName(), page);
  RefreshShownTree(*this, tree);
}

void CPrjDoc::CopyPageHardKeys(const CPrjItem* from, CPrjItem* to) {
  const CPageData* source = from ? from->GetPageData() : nullptr;
  CPageData* target = to ? to->GetPageData() : nullptr;
  if (!source || !target || source->m_hardKeys.empty()) return;
  target->m_bUseProjectKeys = source->m_bUseProjectKeys;
  for (size_t i = 0; i < source->m_hardKeys.size() && i < target->m_hardKeys.size(); ++i) {
    target->m_hardKeys[i]->m_strLabel = source->m_hardKeys[i]->m_strLabel;
    target->m_hardKeys[i]->m_strJoin = source->m_hardKeys[i]->m_strJoin;
    target->m_hardKeys[i]->m_strPageFlip = source->m_hardKeys[i]->m_strPageFlip;
  }
}

int CPrjDoc::PropagateProjectHardKey(const CProperty* changed, bool pageFlip) {
  if (!changed || !IsKelvoGraphicsProject()) return 0;
  // The row's place below the key list ("Hardkey uid=..." and the row),
  // the same in the project's tree and in a page's.
  const CString key = changed->GetKey();
  const int at = key.Find("Hardkeys.");
  if (at < 0) return 0;
  const CString below = key.Mid(at);
  const CString value = changed->GetValue();
  int written = 0;
  for (CPrjItem* page : DocumentPages(*this)) {
    CPageData* data = page->GetPageData();
    if (page->IsSubpage() || page->GetPageName() == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage() || !data ||
        !data->m_bUseProjectKeys)
      continue;
    CProperty* tree = PageTree(page);
    if (!tree) continue;
    // A key flipping to the page itself flips nowhere on it.
    const CString own = pageFlip && value == page->GetPageName() ? CString("(None)") : value;
    // The row is found hidden or shown (a panel without key joins hides
    // the pages' join rows).
    CProperty* row = tree->FindPropertyByKey("Root.Properties." + below, 0);
    if (!row) continue;
    row->SetValue(own);
    ReadPageHardKeys(page->GetPageName());
    ++written;
  }
  return written;
}

int CPrjDoc::PropagateProjectHardKeyValue(const CProperty* changed) { return PropagateProjectHardKey(changed, false); }

int CPrjDoc::PropagateProjectHardKeyPageFlip(const CProperty* changed) {
  return PropagateProjectHardKey(changed, true);
}

int CPrjDoc::RenameHardKeyPageFlips(const CString& oldName, const CString& newName) {
  // A paste names its pages itself; the keys it brings are remapped there.
  if (!IsKelvoGraphicsProject() || oldName == newName || IsCarryingPageRecords()) return 0;
  int renamed = 0;
  auto rename = [&](CProperty* list) {
    if (!list) return;
    const int n = KeyCount(*list, m_strPanelType);
    for (int i = 0; i < n; ++i) {
      CProperty* item = KeyItem(*list, i);
      CProperty* flip = item ? item->FindPropertyByName("PageFlip", 1) : nullptr;
      if (flip && flip->GetValue() == oldName) {
        flip->SetValue(newName);
        ++renamed;
      }
    }
  };
  CProperty* projectTree = GetProjectSWF().PropertyRoot;
  rename(projectTree ? projectTree->FindPropertyByName("Hardkeys", 1) : nullptr);
  for (CPrjItem* page : DocumentPages(*this))
    if (page->GetPageName() != newName) rename(PageKeyList(PageTree(page)));
  // The grid shows the rows again when it shows one of the trees.
  if (renamed && GetProgram().GetActiveDocument() == this && GetKelvo().GridTree()) GetKelvo().ReadGridRowsAgain();
  return renamed;
}

void CPrjKelvo::ShowPageHardKeys(const CString& pageName) { m_document.ShowPageHardKeys(pageName); }
