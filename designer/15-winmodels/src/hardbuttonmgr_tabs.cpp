// The hard-key manager's Remote Editor side: which object tabs a page
// gets, finding the object a tab row edits, committing the tabs, and the
// paste rules every grid of the manager follows.

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objectlist.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/hardbuttonmgr.h"

namespace qv::windows::hardkeys {

// Only an answer of exactly 2 from the panel capability table counts as editable; every other
// value keeps the tab that depends on it from being made.
static bool PanelEdits(int property, int typeId) { return pnlIsLimitedObjPropSupport(property, 0, typeId, "") == 2; }

// Decides whether a tab for this object type is worth making. Objects count when the document
// supports their type and they carry a name, since FindKeyObject later looks them up by that name.
// A missing page or a subpage has none.
bool CHardButtonMgrModel::PageHasObjectOfType(int typeId) const {
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page || page->IsSubpage()) return false;
  CObjectIterator walk(page->GetObjectList());
  // The walk goes from the last object to the first, the same direction as in FindKeyObject. For a
  // scroll list the direction matters, because the first one met settles the answer even if it is
  // unnamed and another list further on has a name.
  for (CDrawObj* object = walk.Last(); object; object = walk.Prev()) {
    if (!m_pDoc->IsObjectTypeSupported(object->GetClassID()) || object->GetClassID() != typeId) continue;
    // A list decides by the first one met.
    if (typeId == kTypeScrollList)
      return !object->GetObjectName().IsEmpty() && page->GetLabelText().Find(":AnimationList:") < 0;
    if (!object->GetObjectName().IsEmpty()) return true;
  }
  return false;
}

// Gives the object behind a tab row, or null when the page is missing or a subpage, the name is
// empty, or nothing matches. Type and name must both match, the name exactly. If two objects of
// one type share a name, the one later in the page's list wins.
CDrawObj* CHardButtonMgrModel::FindKeyObject(const CString& pageName, const CString& name, int typeId) const {
  CPrjItem* page = FindPage(pageName);
  if (!page || page->IsSubpage() || name.IsEmpty()) return nullptr;
  CObjectIterator walk(page->GetObjectList());
  for (CDrawObj* object = walk.Last(); object; object = walk.Prev())
    if (m_pDoc->IsObjectTypeSupported(object->GetClassID()) && object->GetClassID() == typeId &&
        object->GetObjectName() == name)
      return object;
  return nullptr;
}

// Destroys the tabs, so pointers to them or to their grids must not be kept across this call. The
// generation number changes with every clearing, even when there were no tabs. Selecting tab 0
// afterwards keeps m_nCurTab from pointing at a tab that is gone.
void CHardButtonMgrModel::RemoveObjectTabs() {
  m_tabs.clear();
  ++m_nTabsGeneration;
  SetCurrentTab(0);
}

// Keeps the tabs in step with the shown page after a change to the document. Tabs that already
// belong to the shown page are left alone, so their grids and unsaved edits survive; otherwise
// they are committed where possible and built anew.
void CHardButtonMgrModel::FollowShownPageWithTabs(const KeyChange& change) {
  if (!m_bRemoteEditor) return;
  // Kind 0 is a rename from firstName to secondName. The tabs must take the new name before the
  // checks below, or FindPage would miss the page under its old name and the edits would be
  // dropped instead of committed.
  if (change.kind == 0)
    for (const std::unique_ptr<CHardBtnPropTab>& tab : m_tabs)
      if (tab->PageName().CompareNoCase(change.firstName) == 0) tab->SetPageName(change.secondName);
  // All tabs are built for one page, so the front tab's page name speaks for the whole set.
  const CString tabsPage = m_tabs.empty() ? CString() : m_tabs.front()->PageName();
  if (!m_tabs.empty() && tabsPage == m_strShownPage && FindPage(tabsPage)) return;
  // Edits of a page still there are kept before its tabs go.
  if (!m_tabs.empty() && FindPage(tabsPage)) CommitTabs();
  RebuildRemoteEditorTabs();
}

// Starts from an empty set, and the early return leaves it empty at project level, for an unknown
// page or outside the Remote Editor. The order of the blocks fixes the tab numbers: image, text,
// list, percent, with absent ones leaving no gap.
void CHardButtonMgrModel::RebuildRemoteEditorTabs() {
  RemoveObjectTabs();
  if (!m_bRemoteEditor || m_strShownPage == kProjectLevel || !FindPage(m_strShownPage)) return;
  // Images and legends share one tab, so either kind is enough to make it, provided the panel lets
  // that same kind's graphics be edited.
  if ((PageHasObjectOfType(kTypeImage) && PanelEdits(pnl::kPropGraphics, kTypeImage)) ||
      (PageHasObjectOfType(kTypeLegend) && PanelEdits(pnl::kPropGraphics, kTypeLegend)))
    m_tabs.push_back(std::make_unique<CHardBtnPropImageTab>(this, m_pDoc, m_strShownPage));
  if (PageHasObjectOfType(kTypeText) && PanelEdits(pnl::kPropTextEntry, kTypeText))
    m_tabs.push_back(std::make_unique<CHardBtnPropTextTab>(this, m_pDoc, m_strShownPage));
  // Unlike the other tabs, the list tab depends on the page's objects alone and asks nothing of
  // the panel.
  if (PageHasObjectOfType(kTypeScrollList))
    m_tabs.push_back(std::make_unique<CHardBtnPropListTab>(this, m_pDoc, m_strShownPage));
  if (PageHasObjectOfType(kTypePercent) && PanelEdits(pnl::kPropPercentPrecision, kTypePercent))
    m_tabs.push_back(std::make_unique<CHardBtnPropPercentTab>(this, m_pDoc, m_strShownPage));
  // The tabs' grids are built free of the key grid's column marks.
  m_hidden = m_locked = m_skipped = {};
  for (const std::unique_ptr<CHardBtnPropTab>& tab : m_tabs) {
    tab->Load();
    tab->RefreshJoinActionMarks();
  }
  // Going back to tab 0 also restores the key grid's column marks, which were emptied for loading.
  SetCurrentTab(0);
}

// Writes the edits of every tab to the document, all recorded in the same m_tabUndo.
void CHardButtonMgrModel::CommitTabs() {
  for (const std::unique_ptr<CHardBtnPropTab>& tab : m_tabs) {
    CKeyGrid& grid = tab->Grid();
    // A cell still being edited is closed first, with the text the grid reports for it, so that
    // Commit does not run on a grid in the middle of an edit.
    if (grid.IsEditing())
      grid.EndCellEdit(grid.FocusRow(), grid.FocusColumn(), grid.GetCellText(grid.FocusRow(), grid.FocusColumn()));
    tab->Commit(m_tabUndo);
  }
}

// Tab numbers are one higher than the index in m_tabs, because 0 stands for the key grid. With an
// image and a list tab present, the list has index 1 and the answer is 2; a type without a tab
// gives 0.
int CHardButtonMgrModel::FindTabForObjectType(int typeId) const {
  const int kind = TabKindForObjectType(typeId);
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i]->Kind() == kind) return static_cast<int>(i) + 1;
  return 0;
}

// Switches the working column marks along with the tab. m_hidden, m_locked and m_skipped describe
// the grid in view, while the m_key sets keep the key grid's own marks, so these can be put back
// whenever the user returns to it.
void CHardButtonMgrModel::SetCurrentTab(int tab) {
  m_nCurTab = tab;
  m_hidden = m_keyHidden;
  m_locked = m_keyLocked;
  m_skipped = m_keySkipped;
  // GetCurrentTabType also checks the range: a number outside the tabs comes back as kTabKeys and
  // leaves here. Past this point tab - 1 is a valid index, and the kind tells which class the
  // casts below may use.
  const int kind = GetCurrentTabType();
  if (kind == kTabKeys) return;
  m_hidden = m_locked = m_skipped = {};
  if (kind == kTabPercent) {
    auto* percent = static_cast<const CHardBtnPropPercentTab*>(m_tabs[static_cast<size_t>(tab - 1)].get());
    SetMark(m_locked, CHardBtnPropPercentTab::kPrecision);
    SetMark(m_hidden, CHardBtnPropPercentTab::kRange);
    if (percent->IsSignedColumnHidden()) SetMark(m_hidden, CHardBtnPropPercentTab::kSigned);
  }
  if (kind == kTabList) {
    auto* list = static_cast<const CHardBtnPropListTab*>(m_tabs[static_cast<size_t>(tab - 1)].get());
    // A list that hides its indirect texts keeps that column out of sight,
    // out of edits and out of pastes.
    if (list->HidesIndirectText())
      for (auto* marks : {&m_hidden, &m_locked, &m_skipped}) SetMark(*marks, CHardBtnPropListTab::kIndirect);
  }
}

// Any number outside 1 to the tab count reads as the key grid, so a number left over from a larger
// tab set does no harm.
int CHardButtonMgrModel::GetCurrentTabType() const {
  if (m_nCurTab < 1 || m_nCurTab > static_cast<int>(m_tabs.size())) return kTabKeys;
  return m_tabs[static_cast<size_t>(m_nCurTab - 1)]->Kind();
}

// In wizard mode the configuration tool is told the designer is busy
// (and free again) before a question or a refusal of the tabs.
static void BusyMomentInWizardMode(const CPrjDoc* document) {
  if (qv::document::IsWizardModeOf(document)) CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
}

bool CHardButtonMgrModel::AskTextDoesNotFit(const CString& text) {
  BusyMomentInWizardMode(m_pDoc);
  CString question;
  question.Format("Text [%s] does not fit on the object. Do you want to continue?", text.GetString());
  return AppMessageBoxEx(question, MB_YESNO | MB_SYSTEMMODAL, 0, nullptr) == IDYES;
}

// Notes where a copy was taken: panel, tab type and page layout, the three things CanPasteHere
// compares with the place of the paste.
void CHardButtonMgrModel::RecordCopySource(GridCopyContext& context) {
  context.sourcePanel = m_pDoc ? m_pDoc->GetPanelType() : CString();
  context.tabType = GetCurrentTabType();
  // The page kind stays as it was when the shown page is none.
  if (CPrjItem* page = FindPage(m_strShownPage); page && !page->IsSubpage())
    context.pageKind = page->GetPageData()->m_nLayoutIndex;
}

// Checks panel, then tab type, then page layout, and stops at the first mismatch with one message.
// The layout matters for list tabs alone.
bool CHardButtonMgrModel::CanPasteHere() {
  const GridCopyContext& source = CopyContext();
  if (m_pDoc && !pnlCanSaveAs2ThisPanel(m_pDoc->GetPanelType(), source.sourcePanel)) {
    CString text;
    text.Format("May not copy and paste data between the %s panels and %s.", source.sourcePanel.GetString(),
                m_pDoc->GetPanelType().GetString());
    BusyMomentInWizardMode(m_pDoc);
    AppMessageBox(text, MB_OK);
    return false;
  }
  if (source.tabType != GetCurrentTabType()) {
    BusyMomentInWizardMode(m_pDoc);
    AppMessageBox("May not copy and paste Remote Editor data between different tab types.", MB_OK);
    return false;
  }
  if (GetCurrentTabType() != kTabList) return true;
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return true;
  // Layout 4 is the remote's switch page.
  const int here = page->GetPageData()->m_nLayoutIndex, from = source.pageKind;
  // Refuses when exactly one side is layout 4. From 4 to 4 passes, from 2 to 3 passes, from 2 to 4
  // or from 4 to 2 does not.
  if ((here != 4 && from != 4) || here == from) return true;
  BusyMomentInWizardMode(m_pDoc);
  AppMessageBox("Remote Editor Switch page data may only be copied to another Switch Page", MB_OK);
  return false;
}

}  // namespace qv::windows::hardkeys

namespace qv::windows::hardkeys {

// ---- Page commands ------------------------------------------------------------------------

const char* CHardButtonMgrModel::ExchangeBusyMessage(PageCommand command) {
  switch (command) {
    case PageCommand::kNew:
      return "Cannot add a new page right now, an operation between Quorvel and Brevald is in progress.  Please try "
             "again in a few seconds.";
    case PageCommand::kRename:
      return "Cannot rename the selected page right now, an operation between Quorvel and Brevald is in progress.  "
             "Please try again in a few seconds.";
    case PageCommand::kDelete:
      return "Cannot delete the selected page right now, an operation between Quorvel and Brevald is in progress.  "
             "Please try again in a few seconds.";
    case PageCommand::kPaste:
      return "Cannot paste the selected page right now, an operation between Quorvel and Brevald is in progress.  "
             "Please try again in a few seconds";
  }
  return "";
}

// Returns true when the command must be dropped, after telling the user why. Both conditions are
// needed: outside wizard mode a pending exchange blocks nothing. The busy scope lasts until the
// message box is closed.
bool CHardButtonMgrModel::RefusesWhileExchangeBusy(PageCommand command, bool wizardMode, bool exchangePending) const {
  if (!wizardMode || !exchangePending) return false;
  CBusyScope busy(9);
  AppMessageBox(ExchangeBusyMessage(command), MB_OK);
  return true;
}

// Outside the Remote Editor, or without a document, the buttons keep their default state. The
// first page can be renamed but not removed.
CHardButtonMgrModel::PageButtons CHardButtonMgrModel::GetPageButtons() const {
  PageButtons buttons;
  if (!m_bRemoteEditor || !m_pDoc) return buttons;
  // A new page needs a page number of its own.
  buttons.newPage = m_pDoc->FindFreePageSlotNumber() != 0;
  const bool page = m_strShownPage != kProjectLevel && !m_treePages.empty() && FindPage(m_strShownPage);
  buttons.rename = page;
  buttons.remove = page && m_strShownPage != m_pDoc->GetFirstPageName();
  return buttons;
}

// Returns true only if the page is really gone. The button rule is checked again here, so the
// first page cannot be deleted by calling this directly.
bool CHardButtonMgrModel::DeleteShownPage() {
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page || !GetPageButtons().remove) return false;
  // The page after it in the tree is shown next.
  CString next = kProjectLevel;
  // The successor has to be picked while the page is still in the tree. With pages A, B and C,
  // deleting B shows C; deleting C finds nothing after it and falls back to the project level.
  for (size_t i = 0; i + 1 < m_treePages.size(); ++i)
    if (m_treePages[i] == m_strShownPage) next = m_treePages[i + 1];
  // What its tabs hold goes with it.
  RemoveObjectTabs();
  CObList pages;
  pages.AddTail(page);
  // If the document refuses, the page stays and its tabs are loaded from it again.
  if (!m_pDoc->DeletePages(pages, FALSE)) {
    RebuildRemoteEditorTabs();
    return false;
  }
  // The chosen successor may itself have disappeared during the deletion, so it is looked up once
  // more.
  if (next != kProjectLevel && !FindPage(next)) next = kProjectLevel;
  OnTreeClick(next);
  // The tool hears which page is shown now.
  if (CPrjItem* shown = m_pTool && next != kProjectLevel ? FindPage(next) : nullptr)
    m_pTool->NotifyPageSelected(shown, 0, 0);
  return true;
}

// The label a copied page carries: its name without the " <Main page>"
// marker, up to its last "]" (none without one).
CString CHardButtonMgrModel::CopyLabelOf(const CString& name) {
  // For example, "Home [3] <Main page>" has the marker at 9; deleting 12 characters from 8 takes
  // the space and the 11 of the marker, leaving "Home [3]". Text after the last "]" is cut too, so
  // "Home [3] old" gives the same label.
  CString label = name;
  const int marker = label.Find("<Main page>");
  if (marker > 0) label.Delete(marker - 1, 12);
  const int bracket = label.ReverseFind(']');
  if (bracket < 0) return CString();
  label = label.Left(bracket + 1);
  label.TrimRight(" ");
  return label;
}

// Grid rows and tab edits are stored before CopyPages, otherwise the copy would carry the page as
// it was before the latest typing.
bool CHardButtonMgrModel::CopyShownPage() {
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return false;
  StoreShownRows();
  CommitTabs();
  page->SetLabelText(CopyLabelOf(page->GetPageName()));
  CObList pages;
  pages.AddTail(page);
  m_pDoc->CopyPages(pages);
  return true;
}

// A free number of 0 means there is none left. Without a document it refuses nothing and shows
// nothing, so PasteCopiedPages tests for that itself.
bool CHardButtonMgrModel::RefusesPasteWithoutPageNumber() const {
  if (!m_pDoc || m_pDoc->FindFreePageSlotNumber() != 0) return false;
  AppMessageBoxEx("Cannot paste the selected page. The maximum number of pages has been reached",
                  MB_OK | MB_ICONINFORMATION, 0, nullptr);
  return true;
}

bool CHardButtonMgrModel::PasteCopiedPages() {
  if (!m_pDoc || RefusesPasteWithoutPageNumber()) return false;
  CObList pasted;
  if (!m_pDoc->PastePages(nullptr, FALSE, &pasted)) return false;
  // The document told of each new page (the tree and the keys follow);
  // the last one is shown with its tabs.
  CString shown;
  // GetNext moves the position on, and list entries that are not a CPrjItem are passed over. Each
  // page overwrites the name, which leaves the last one.
  for (POSITION at = pasted.GetHeadPosition(); at;)
    if (auto* item = dynamic_cast<CPrjItem*>(pasted.GetNext(at))) shown = item->GetPageName();
  RefillTree();
  if (!shown.IsEmpty() && FindPage(shown)) OnTreeClick(shown);
  if (m_pTool) m_bToolChanged = true;
  return true;
}

void CHardButtonMgrModel::OnNewPageMade(const CString& name, bool wizardMode) {
  CPrjItem* page = FindPage(name);
  if (!page) return;
  // A new page becomes the first page only while the project has none, and then only in wizard
  // mode or when its layout permits a single page.
  if (m_pDoc->GetFirstPageName().IsEmpty() && (wizardMode || pnlGetMaxPages(page->GetPageData()->m_nLayoutIndex) == 1))
    m_pDoc->MarkPageAsFirst(page);
  RefillTree();
  OnTreeClick(name);
  if (m_pTool) m_pTool->NotifyPageSelected(page, 0, 0);
}

void CHardButtonMgrModel::CommitTab(CHardBtnPropTab& tab) { tab.Commit(m_tabUndo); }

// Gives -1, no image, outside the Remote Editor, in wizard mode and for an unknown page. The
// first-page image takes precedence over the compile state.
int CHardButtonMgrModel::TreeItemImage(const CString& page) const {
  if (!m_bRemoteEditor || IsWizardMode()) return -1;
  if (IsProjectLevel(page)) return kTreeImageProject;
  const CPrjItem* item = FindPage(page);
  if (!item) return -1;
  if (m_pDoc && page == m_pDoc->GetFirstPageName()) return kTreeImageFirstPage;
  return item->GetPageData()->m_bCompile ? kTreeImageCompiled : kTreeImageNotCompiled;
}

void CHardButtonMgrModel::OnPageRenamedHere(CPrjItem* page, const CString& oldName) {
  if (!m_pTool || !page) return;
  m_bToolChanged = true;
  m_pTool->NotifyPageRenamed(page, oldName, 0);
  m_pTool->NotifyPageRenamed(nullptr, CString(), 0);
}

// ---- The page tree's numbered mode -------------------------------------------------------

CPageSlotNumberModel::CPageSlotNumberModel(CPrjDoc* document) : m_pDoc(document) {
  // Offers the numbers from 3 to 254 that are free, in rising order, and preselects the lowest.
  // With 3 and 4 taken that is 5; with all taken the list is empty and the choice is 0.
  for (int number = 3; number <= 254; ++number)
    if (!IsNumberUsed(number)) m_numbers.push_back(number);
  m_nNumber = m_numbers.empty() ? 0 : m_numbers.front();
}

// Only compiled pages that are not subpages occupy a number. A page that is not compiled may
// therefore hold the same number as another, which SetTreePageCompiled sorts out when it is
// switched on.
bool CPageSlotNumberModel::IsNumberUsed(int number) const {
  if (!m_pDoc) return false;
  CPrjDocIterator pages(m_pDoc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    const CPageData& data = *page->GetPageData();
    if (data.m_bCompile && !page->IsSubpage() && data.m_nSlot == number) return true;
  }
  return false;
}

// Text that does not start with a number turns into 0, which SetTreePageNumber rejects as out of
// range.
void CPageSlotNumberModel::OnSelchangeNumber(const CString& entry) { m_nNumber = std::atoi(entry); }

CString CHardButtonMgrModel::TreeItemText(const CString& page) const {
  const CPrjItem* item = m_bNumberedTree ? FindPage(page) : nullptr;
  if (!item) return page;
  return MakeTreeItemText(true, item->GetPageData()->m_nSlot, page, m_pDoc->GetFirstPageName() == page);
}

std::vector<CString> CHardButtonMgrModel::TreeOrder() const {
  std::vector<CString> order = m_treePages;
  if (!m_bNumberedTree) return order;
  auto number = [this](const CString& page) {
    const CPrjItem* item = FindPage(page);
    return item ? item->GetPageData()->m_nSlot : 0;
  };
  // The stable sort keeps pages with equal numbers in tree order: A 5, B 3, C 5 becomes B, A, C.
  // Names without a page count as 0 and so move to the front.
  std::stable_sort(order.begin(), order.end(),
                   [&](const CString& a, const CString& b) { return number(a) < number(b); });
  return order;
}

// The menu stays at its defaults unless the tree is numbered and the row is a real page. The first
// page cannot be set to not compiled or made returnable, and wizard mode also withholds the number
// and compile commands.
CHardButtonMgrModel::TreeMenu CHardButtonMgrModel::GetTreeMenu(const CString& page, bool wizardMode) const {
  TreeMenu menu;
  const CPrjItem* item = FindPage(page);
  if (!m_bRemoteEditor || !m_bNumberedTree || !item || IsProjectLevel(page)) return menu;
  const CPageData& data = *item->GetPageData();
  const bool first = m_pDoc->GetFirstPageName() == page;
  menu.offered = true;
  menu.markFirst = data.m_bCompile != 0;
  menu.isFirst = first;
  menu.changeNumber = !wizardMode;
  menu.dontCompile = !wizardMode && !first;
  menu.notCompiled = data.m_bCompile == 0;
  menu.returnable = pnlIsPropSupport(pnl::kPropReturnablePage, 0, 22, "") == 2 && !first;
  menu.isReturnable = data.m_bReturnable != 0;
  return menu;
}

// Answers without any message, so it can serve to enable a command. An unknown panel type on
// either side does not block the paste; two known, different types must pass the same capability
// check as in CanPasteHere.
bool CHardButtonMgrModel::CanPastePageHere() const {
  if (!m_pDoc || !qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat)) return false;
  const CPrjDoc* source = m_pDoc->GetProgram().GetCopySourceDoc();
  const CString copied = source ? source->GetPanelType() : CString();
  const CString panel = m_pDoc->GetPanelType();
  if (!copied.IsEmpty() && !panel.IsEmpty() && copied != panel && !pnlCanSaveAs2ThisPanel(panel, copied)) return false;
  return m_pDoc->FindFreePageSlotNumber() != 0;
}

// A page that is not compiled cannot be first. The result is read back from the document, so true
// means the mark really took hold.
bool CHardButtonMgrModel::MarkTreePageFirst(const CString& page) {
  CPrjItem* item = FindPage(page);
  if (!item || !item->GetPageData()->m_bCompile) return false;
  item->SetModified(TRUE);
  m_pDoc->MarkPageAsFirst(item);
  m_pDoc->SetProjectModified(TRUE, TRUE);
  return m_pDoc->GetFirstPageName() == page;
}

// Only the range is checked here; the caller has to pass a number that no other compiled page
// uses, such as one offered by CPageSlotNumberModel.
bool CHardButtonMgrModel::SetTreePageNumber(const CString& page, int number) {
  CPrjItem* item = FindPage(page);
  if (!item || number < 3 || number > 254) return false;
  item->SetModified(TRUE);
  item->GetPageData()->m_nSlot = number;
  m_pDoc->SetProjectModified(TRUE, TRUE);
  return true;
}

bool CHardButtonMgrModel::SetTreePageCompiled(const CString& page, bool compiled) {
  CPrjItem* item = FindPage(page);
  if (!item) return false;
  item->SetModified(TRUE);
  CPageData& data = *item->GetPageData();
  data.m_bCompile = compiled ? 1 : 0;
  // While the page was not compiled, another may have taken its number. If it held 7 and 7 is now
  // in use, it gets a free one instead; if none is left, the compile flag is taken back and the
  // call fails.
  if (compiled && !m_pDoc->IsPageSlotNumberFree(data.m_nSlot, page)) {
    const int free = m_pDoc->FindFreePageSlotNumber();
    if (free == 0) {
      data.m_bCompile = 0;
      AppMessageBox("Max pages are reached.", MB_OK);
      return false;
    }
    data.m_nSlot = free;
  }
  m_pDoc->SetProjectModified(TRUE, TRUE);
  BuildPageFlipTargets();
  return true;
}

bool CHardButtonMgrModel::SetTreePageReturnable(const CString& page, bool returnable) {
  CPrjItem* item = FindPage(page);
  if (!item) return false;
  item->SetModified(TRUE);
  item->GetPageData()->m_bReturnable = returnable ? 1 : 0;
  m_pDoc->SetProjectModified(TRUE, TRUE);
  return true;
}

}  // namespace qv::windows::hardkeys
