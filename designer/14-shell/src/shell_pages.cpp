// New pages and folders of the project tree: the default names offered to
// them and the folder items themselves. Folders are read from page names;
// an empty folder is kept by a folder placeholder page named with the
// folder path alone, never compiled.
#include <algorithm>
#include <memory>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"

namespace {

constexpr const char* kNewFolder = "New Folder";
// The new-name dialog asking for a folder's name.
constexpr int kFolderNameMode = 0;

// The folder names of a typed path: split at "/", empty parts dropped.
std::vector<CString> SplitTypedPath(const CString& text) {
  std::vector<CString> parts;
  int start = 0;
  while (start <= text.GetLength()) {
    int slash = text.Find('/', start);
    if (slash < 0) slash = text.GetLength();
    const CString part = text.Mid(start, slash - start);
    if (!part.IsEmpty()) parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

}  // namespace

int CQuorvelShell::FindFreeFolderNumber(int depth, const CString& name, const CString& baseName) {
  if (!m_projectTree->GetSelectedProject()) return -1;
  for (const CString& child : m_projectTree->GetSelectedChildren()) {
    if (child != name) continue;
    CString next;
    next.Format("%s (%d)", baseName.GetString(), depth + 1);
    return FindFreeFolderNumber(depth + 1, next, baseName);
  }
  return depth;
}

void CQuorvelShell::CreateProjectFolder(CPrjDoc* document) {
  if (!document) document = m_app.GetActiveDocument();
  if (!document) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  const int n = FindFreeFolderNumber(0, kNewFolder, kNewFolder);
  if (n == -1) {
    AppMessageBox("No parent selected to create folder.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A folder name still held by the undo history would come back on undo:
  // the name is checked as the folder's page would be named, below the
  // selected folder.
  const std::vector<CString> parent =
      m_projectTree->GetSelectedProject() == document ? m_projectTree->GetSelectedFolderPath() : std::vector<CString>();
  int m = n;
  for (int k = 0;; ++k) {
    CString candidate = kNewFolder;
    if (n + k > 0) candidate.Format("%s (%d)", kNewFolder, n + k);
    std::vector<CString> heldPath = parent;
    heldPath.push_back(candidate);
    if (document->IsNameFreeInUndoHistory(CPrjItem::MakeFolderPath(heldPath))) {
      m = n + k;
      break;
    }
  }
  CString proposal = kNewFolder;
  if (m > 0) proposal.Format("%s (%d)", kNewFolder, m);
  if (!m_namePrompt) return;  // without windows there is no dialog: as if cancelled
  const std::optional<CString> entered = m_namePrompt(proposal, kFolderNameMode);
  if (!entered) return;
  for (const CString& child : m_projectTree->GetSelectedChildren()) {
    if (child.CompareNoCase(*entered) == 0) {
      AppMessageBox("A folder with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  const std::vector<CString> parts = SplitTypedPath(*entered);
  if (parts.empty()) return;
  // The folder goes below the selected folder.
  std::vector<CString> path =
      m_projectTree->GetSelectedProject() == document ? m_projectTree->GetSelectedFolderPath() : std::vector<CString>();
  path.insert(path.end(), parts.begin(), parts.end());
  const CString folderPath = CPrjItem::MakeFolderPath(path);
  if (document->FindPageByName(folderPath)) {
    AppMessageBox("A folder with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CPrjItem* folder = document->CreatePageItem(folderPath, FALSE);
  if (!folder) return;
  folder->SetPageTitle(parts.back());
  folder->SetFolderPlaceholder(TRUE);
  folder->SetSubpage(FALSE);
  folder->SetCompileFlag(FALSE);
  document->SetActivePageItem(folder);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(folder, ACTION_NEW_FOLDER));
  document->AddUndoAction(std::move(step));
  document->SetProjectModified(TRUE, TRUE);
  m_projectTree->InsertPage(*document, *folder, TRUE);
}

CPrjItem* CQuorvelShell::AddTreePlaceholderItem(const std::vector<CString>& folderPath, BOOL placeholder) {
  CPrjDoc* document = m_app.GetActiveDocument();
  if (!document || folderPath.empty()) return nullptr;
  CPrjItem* item = document->CreatePageItem(CPrjItem::MakeFolderPath(folderPath), FALSE);
  if (!item) return nullptr;
  if (placeholder)
    item->SetTreePlaceholder(TRUE);
  else
    item->SetFolderPlaceholder(TRUE);
  item->SetSubpage(FALSE);
  item->SetCompileFlag(FALSE);
  document->SetActivePageItem(item);
  if (placeholder) {
    if (auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(m_projectTree.get()))
      tree->Select(document, folderPath);
  }
  m_projectTree->InsertPage(*document, *item, placeholder ? FALSE : TRUE);
  return item;
}

CString CQuorvelShell::FindDefaultPageName(CPrjDoc& document, int kind, BOOL subpage, BOOL popup, int* number) {
  // Pages and subpages take the folders of the tree's selection.
  const bool windowLayout = kind == 5 || kind == 6;
  const CString prefix = !windowLayout && !popup ? GetFolderPrefix(document) : CString();
  int base = 0;
  if (windowLayout || popup) {
    // The document's count of window layouts (popup windows).
    const CObList& items = document.GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;) {
      auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
      if (page && (windowLayout ? page->IsWindowLayout() != 0 : page->IsPopupWindow() != 0)) ++base;
    }
  } else {
    base = document.GetNextPageNumber(subpage, m_projectTree->GetTrackedPages());
  }
  // From the number before the base on (the base may be taken by now);
  // numbering never starts below 1.
  int candidateNumber = base <= 1 ? 1 : base - 1;
  const char* format = windowLayout ? "Window Layout %d" : popup ? "Popup Window%d" : subpage ? "Subpage%d" : "Page%d";
  for (;; ++candidateNumber) {
    CString name;
    name.Format(format, candidateNumber);
    if (!windowLayout && !popup) name = prefix + name;
    if (!document.FindPageByName(name) && document.IsNameFreeInUndoHistory(name)) {
      if (number) *number = candidateNumber;
      return name;
    }
  }
}

void CQuorvelShell::ApplyNewPageThemeStyle(CPrjItem& page) {
  CString name = m_projectTree->GetPendingThemeStyle();
  if (name.IsEmpty() && m_activeViewThemeStyle) name = m_activeViewThemeStyle();
  if (name.IsEmpty() || name == "None") return;
  page.ApplyDefaultThemeStyle(name);
}

CString CQuorvelShell::GetFolderPrefix(CPrjDoc& document) {
  CString prefix;
  if (m_projectTree->GetSelectedProject() == &document)
    for (const CString& folder : m_projectTree->GetSelectedFolderPath()) prefix += "[" + folder + "] ";
  return prefix;
}

void CQuorvelShell::OnNewPage(BOOL subpage, BOOL popup) {
  // (Disabled without a project; a page counted for opening must open.)
  if (!m_app.GetActiveDocument()) return;
  if (WarnIfMemoryLimitReached()) return;
  if (!CheckOpenPages(0)) return;
  CheckOpenPages(1);
  int folderOption = 0;
  OpenPageView(nullptr, subpage, popup, folderOption, 0, CString(), 0);
}

void CQuorvelShell::OpenPageView(CPrjDoc* document, BOOL subpage, BOOL popup, int& folderOption, int kind,
                                 const CString& name, int) {
  CBusyScope busy(CBusyScope::kBusy);
  if (document) {
    // An existing page: its editor comes to the front.
    if (CPrjItem* page = document->GetActivePageItem()) {
      document->OpenPage(page);
      if (m_pageViewOpener) m_pageViewOpener(*document, *page);
    }
    return;
  }
  // From here on a new page is made: the page the command counted for
  // opening is given back on every way out that opens none.
  document = m_app.GetActiveDocument();
  if (!document) {
    CheckOpenPages(-1);
    return;
  }
  const DWORD maxSize = pnlGetMaxPageSize();
  char layout[100] = {0};
  const BOOL presets = pnlGetPagelayout(layout, sizeof layout, 0, 22, "") == 1 ? TRUE : FALSE;
  int number = 1;
  CString pageName = name;
  CString description;
  int width = static_cast<int>(maxSize & 0xFFFF), height = static_cast<int>(maxSize >> 16);
  if (name.IsEmpty()) {
    NewPageRequest request;
    request.defaultName = presets ? CString() : FindDefaultPageName(*document, kind, subpage, popup, &number);
    request.kind = kind;
    request.subpage = subpage;
    request.popup = popup;
    folderOption = m_nShowFolders;
    request.folderOption = folderOption;
    request.presetLayouts = presets;
    request.width = document->GetPrjData()->m_nPageWidth;
    request.height = document->GetPrjData()->m_nPageHeight;
    // A popup window takes its panel's share of the page: the dialog shows
    // the size it gets.
    const int divisor = popup ? pnlGetPopupWindowSize(document->GetPanelType()) : 0;
    if (divisor > 1) {
      request.width /= divisor;
      request.height /= divisor;
    }
    std::unique_ptr<qv::shell::CNewPresetPage> presetPage;
    if (presets) {
      presetPage = std::make_unique<qv::shell::CNewPresetPage>(
          document, request.defaultName, GetFolderPrefix(*document), ReadDeviceDatabaseImagesKey());
      presetPage->Open();
      request.presetPage = presetPage.get();
    }
    const std::optional<NewPageAnswer> answer = m_newPagePrompt ? m_newPagePrompt(request) : std::nullopt;
    if (!answer) {
      CheckOpenPages(-1);  // the page the command counted is not opened
      return;
    }
    pageName = answer->name;
    description = answer->description;
    if (presetPage) {
      // The name made from the layout chosen, with the layout's description;
      // the page goes into the selected folder, which its name carries.
      presetPage->OnOK();
      pageName = presetPage->GetName();
      if (!pageName.IsEmpty()) pageName = GetFolderPrefix(*document) + pageName;
      description = presetPage->GetDescription();
    }
    if (!presets && answer->width > 0 && answer->height > 0) {
      width = answer->width;
      height = answer->height;
    }
  }
  // The document tells the designer why a name cannot be taken.
  if (!document->ValidatePageName(pageName, FALSE)) {
    CheckOpenPages(-1);
    return;
  }
  CPrjItem* page = document->CreatePageItem(pageName, subpage);
  if (!page) {
    CheckOpenPages(-1);
    return;
  }
  CPageData& data = *page->GetPageData();
  data.m_strTitle = pageName;
  data.m_strDescription = description;
  data.m_popup[0] = popup ? 1 : 0;
  if (kind == 5 || kind == 6) data.m_nKind = kind;
  document->SetActivePageItem(page);
  const CString panel = document->GetPanelType();
  if (pnlGetHardKeysForPageForPanel(panel) && pnlGetMaxHardKeysForPanel(panel)) document->SyncPageHardKeys(page);
  ApplyNewPageThemeStyle(*page);
  const int popupDivisor = pnlGetPopupWindowSize(panel);
  if (popup && popupDivisor > 1)
    page->SetPageSize(document->GetPrjData()->m_nPageWidth / popupDivisor,
                      document->GetPrjData()->m_nPageHeight / popupDivisor);
  else if (subpage && width > 0 && height > 0)
    page->SetPageSize(width, height);
  if (kind != 6) {
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionItem>(page, ACTION_NEW_PAGE));
    document->AddUndoAction(std::move(step));
  }
  document->SetProjectModified(TRUE, TRUE);
  m_projectTree->InsertPage(*document, *page, FALSE);
  // An open hard-key manager lists the new page and shows it.
  if (!subpage && kind != 5 && kind != 6) {
    HardKeyChange change;
    change.kind = 3;
    change.secondName = page->GetPageName();
    document->NotifyHardButtonMgr(change);
  }
  document->OpenPage(page);
  if (m_pageViewOpener) m_pageViewOpener(*document, *page);
}
