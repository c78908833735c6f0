// The document's window services: the busy window, the join manager, the
// page editors (printing, minimising, arranging), the selections of the
// project and resources views, the pages that use a resource; and the
// popup windows in menus and trees, and the window layouts rescaled. The
// windows themselves are the frame's, reached through the project's
// context (qv::document::WindowServices).
#include <algorithm>
#include <ctime>
#include <utility>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/pagewindow.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/modelhost.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objectlist.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "pageops_internal.h"

using qv::document::detail::DocumentPages;

// ---- Busy window ----------------------------------------------------------------------------

int CPrjDoc::ShowHourGlass() {
  // Quiet mode and the configuration tool count as success without a window. The flag then stays
  // FALSE, so later text changes and the close send nothing to the frame.
  if (m_bHourGlassShown || IsQuietMode() || qv::model::host::ConfigToolMode(this)) return 1;
  const auto& windows = GetContext().windows;
  // 0 is returned only here, when no window could be made; the flag is set after creation has
  // succeeded.
  if (!windows.createHourGlass || !windows.createHourGlass(*this)) return 0;
  m_bHourGlassShown = TRUE;
  return 1;
}

void CPrjDoc::SetHourGlassWindowText(const CString& text) {
  // The text is stored even while no window is shown.
  SetHourGlassText(text);
  const auto& windows = GetContext().windows;
  if (m_bHourGlassShown && windows.showHourGlassText) windows.showHourGlassText(*this, text);
}

void CPrjDoc::CloseHourGlass() {
  if (!m_bHourGlassShown) return;
  // Cleared before the callback, so a nested close returns at the check above.
  m_bHourGlassShown = FALSE;
  if (const auto& close = GetContext().windows.closeHourGlass) close(*this);
}

// ---- Elapsed time --------------------------------------------------------------------------

CString CPrjDoc::GetElapsedTimeText(std::time_t now) const {
  char opened[64] = {};
  std::tm local{};
  localtime_r(&m_creationTime, &local);
  std::strftime(opened, sizeof opened, "%a %b %d %Y %I:%M:%S %p", &local);
  // A clock set back since the project was opened would give a negative span; it is shown as zero.
  const long long seconds = std::max<long long>(0, static_cast<long long>(now - m_creationTime));
  CString elapsed;
  // Hours are not wrapped at a day: 93784 seconds give 26:03:04, from 93784 / 3600 = 26, 1563
  // minutes % 60 = 3 and 93784 % 60 = 4.
  elapsed.Format("%02lld:%02lld:%02lld (hh:mm:ss)", seconds / 3600, seconds / 60 % 60, seconds % 60);
  CString text;
  text.Format("%s %s\n\n%s %s\n\n%s %s", "Project Name:  ", GetProjectFilePath().GetString(), "Project Opened:", opened,
              "Elapsed Time:  ", elapsed.GetString());
  return text;
}

void CPrjDoc::ShowElapsedTimeClock() {
  qv::ui::MessageBoxRequest request;
  // The time is taken once, before the box opens, so the figure shown stands still.
  request.text = GetElapsedTimeText(std::time(nullptr));
  request.caption = "Elapsed Time Clock";
  request.style = MB_OK;
  CBusyScope busy(CBusyScope::kBusy);
  qv::ui::ShowMessageBox(request);
}

// ---- Project-wide switches of the page editor's hidden keys ------------------------------------

BOOL CPrjDoc::SetReplaceGraphicFlag(BOOL flag) {
  // Any non-zero BOOL becomes 1, so the comparisons below do not see a difference between two true
  // values.
  const int value = flag ? 1 : 0;
  BOOL changed = FALSE;
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    BOOL pageChanged = FALSE;
    for (CDrawObj* object : qv::document::detail::PageObjects(*page)) {
      if (object->m_nOptionFlagG != value) {
        object->m_nOptionFlagG = value;
        pageChanged = TRUE;
      }
      // The style the object takes its looks from replaces graphics alike.
      if (CDrawObj* style = FindThemeStyle(object->GetTypeName(), object->m_strThemeStyle);
          style && style->m_nOptionFlagG != value) {
        style->m_nOptionFlagG = value;
        // A style is not part of the page, so changing it marks the project but not the page.
        // Further objects with the same style find the flag already set.
        changed = TRUE;
      }
    }
    // The page is marked and announced once, after all its objects are done, and not at all when
    // nothing on it differed.
    if (pageChanged) {
      page->SetModified(TRUE);
      Notify(qv::document::CDocumentEvent::kObjectChanged, page);
      changed = TRUE;
    }
  }
  // The flags are saved with the project: a change is one to keep.
  if (changed) SetProjectModified(TRUE, TRUE);
  return changed;
}

int CPrjDoc::CleanUpInvalidObjects() {
  qv::ui::MessageBoxRequest request;
  request.text = "Delete invalid object pointers?\nOutput will be sent to Message Log.";
  request.caption = "Clean-Up";
  request.style = MB_YESNO;
  // Any answer but Yes leaves the lists alone and returns 0.
  if (qv::ui::ShowMessageBox(request) != IDYES) return 0;
  int removed = 0;
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      // GetNext moves pos on, so the entry's own position is kept for the removal, and the walk
      // continues from pos after it.
      const POSITION at = pos;
      CObject* entry = list->GetNext(pos);
      if (entry && dynamic_cast<CDrawObj*>(entry)) continue;
      // Nothing is asked of an entry that is no drawing object.
      list->RemoveAt(at);
      CString line;
      line.Format("Object '%s' from Page '%s' had a bad pointer and was removed", entry ? "Unknown" : "(null)",
                  page->GetPageName().GetString());
      LogMessage(line);
      ++removed;
    }
    if (removed) page->SetModified(TRUE);
  }
  if (removed) SetProjectModified(TRUE, TRUE);
  return removed;
}

// ---- Join manager ---------------------------------------------------------------------------

void CPrjDoc::OpenJoinManager(HWND /*parent*/, BOOL notify) {
  const auto& windows = GetContext().windows;
  if (m_bJoinManagerOpen) {
    // A window brought to the front ends the call here, so the driving tool is not told of a
    // second opening.
    if (windows.bringJoinManagerToFront && windows.bringJoinManagerToFront(*this)) return;
    // Its window is gone: a new one is made.
    m_bJoinManagerOpen = FALSE;
  }
  // The pages are numbered 1 analog, 2 digital, 3 serial and 4 Kelvo Graphics, and a join type
  // whose maximum is 0 is left out. A panel with only digital joins, in a project that is not
  // Kelvo Graphics, gets {2}.
  std::vector<int> pages;
  if (GetPanel().GetMaxAnalogJoin() > 0) pages.push_back(1);
  if (GetPanel().GetMaxDigitalJoin() > 0) pages.push_back(2);
  if (GetPanel().GetMaxSerialJoin() > 0) pages.push_back(3);
  if (IsKelvoGraphicsProject()) pages.push_back(4);
  // On failure the flag stays FALSE and the tool is not notified, so a later call can try again.
  if (!windows.createJoinManager || !windows.createJoinManager(*this, pages)) return;
  m_bJoinManagerOpen = TRUE;
  if (notify)
    if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyProjectToolOpened(0);
}

void CPrjDoc::CloseJoinManager(BOOL notify) {
  // A second close does nothing, which keeps the tool from getting two closing notices for one
  // window.
  if (!m_bJoinManagerOpen) return;
  m_bJoinManagerOpen = FALSE;
  if (const auto& destroy = GetContext().windows.destroyJoinManager) destroy(*this);
  if (notify)
    if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyProjectToolClosed(0);
}

// Views are notified only for pages that report a removal.
void CPrjDoc::RemoveJoinAnimateCtrls() {
  for (CPrjItem* page : qv::document::detail::DocumentPages(*this))
    if (page->RemoveJoinAnimateCtrls()) Notify(qv::document::CDocumentEvent::kObjectChanged, page);
}

void CPrjDoc::RefreshJoinManager() {
  // While the manager is closed or suspended the change is dropped, not queued.
  if (!m_bJoinManagerOpen || m_bJoinManagerSuspended) return;
  Notify(qv::document::CDocumentEvent::kJoinsChanged, nullptr);
}

// ---- Page editors ---------------------------------------------------------------------------

void CPrjDoc::PrintAllPages() {
  const auto& windows = GetContext().windows;
  if (!windows.printPageViews) return;
  // The sound page holds the project's sounds and has no picture of its own.
  std::vector<CPrjItem*> pages;
  for (CPrjItem* page : DocumentPages(*this))
    if (!page->IsSoundManagerPage()) pages.push_back(page);
  if (pages.empty()) return;
  // Remembers the pages opened just for printing, so that those alone are closed afterwards and
  // windows already open stay.
  std::vector<CPrjItem*> opened;
  for (CPrjItem* page : pages) {
    if (windows.hasPageView && windows.hasPageView(page)) continue;
    OpenPage(page);
    if (windows.openPageView) windows.openPageView(page);
    opened.push_back(page);
  }
  // One call prints the whole list, so the missing views are opened before it and closed only
  // after it.
  windows.printPageViews(pages);
  if (windows.closePageView)
    for (CPrjItem* page : opened) windows.closePageView(page);
}

void CPrjDoc::MinimizeAllPages() {
  const auto& windows = GetContext().windows;
  if (!windows.minimizePageView) return;
  // Without a hasPageView service it can't be told which pages are open, so the request goes out
  // for each page.
  for (CPrjItem* page : DocumentPages(*this))
    if (!windows.hasPageView || windows.hasPageView(page)) windows.minimizePageView(page);
}

void CPrjDoc::CloseAllPageWindows() {
  const auto& windows = GetContext().windows;
  if (!windows.closePageView) return;
  for (CPrjItem* page : DocumentPages(*this))
    if (!windows.hasPageView || windows.hasPageView(page)) windows.closePageView(page);
}

void CPrjDoc::ArrangePageWindows() {
  const auto& windows = GetContext().windows;
  if (!windows.movePageFrame || !windows.mainClientRect) return;
  for (CPrjItem* page : DocumentPages(*this)) {
    if (windows.hasPageView && !windows.hasPageView(page)) continue;
    const CRect client = windows.mainClientRect();
    const int bars = windows.dockedBarsWidth ? windows.dockedBarsWidth() : 0;
    // The frames share the client area's top left corner and one width, and so lie over each
    // other. A client width of 1200 with 200 of docked bars gives 1200 - 200 - 15 = 985.
    windows.movePageFrame(page, client.TopLeft(), client.Width() - bars - 15);
  }
}

void CPrjDoc::OnReferenceReselected(CDrawObj* reference) {
  // The document holds no tree itself; the event carries the reference to the listeners, which do
  // the selecting.
  qv::document::CDocumentEvent event{qv::document::CDocumentEvent::kTreeSelectionWanted};
  event.treeSelection = qv::document::CDocumentEvent::TreeSelection::kReference;
  event.object = reference;
  m_broadcaster.Notify(std::move(event));
}

void CPrjDoc::ClearProjectViewSelection() {
  // The argument picks the view: 0 for the project view here, 1 for the resources view in the
  // method below.
  if (const auto& clear = GetContext().windows.clearViewSelection) clear(0);
}

void CPrjDoc::ClearResourcesViewSelection() {
  if (const auto& clear = GetContext().windows.clearViewSelection) clear(1);
}

void CPrjDoc::SelectPagesUsingResource(CObjectResource* resource) {
  using Selection = qv::document::CDocumentEvent::TreeSelection;
  const auto& windows = GetContext().windows;
  // The clear comes before the page selections and the refresh after them. Both are sent even when
  // the resource is null or no page uses it.
  NotifyTreeSelection(Selection::kClear);
  // In a Kelvo Graphics project a resource that is not a CResourceItem enters neither branch, so
  // no page is selected.
  auto* item = dynamic_cast<CResourceItem*>(resource);
  if (item && IsKelvoGraphicsProject()) {
    // A rich page uses a picture through the picture rows of its own
    // record and of its controls: such a page is selected in the tree.
    CPrjItem* soundPage = FindSoundManagerPage();
    for (CPrjItem* page : DocumentPages(*this)) {
      if (page == soundPage || page->GetPageName() == "~DummyFlashPage" || !IsResourceUsedOnFlashPage(item, page))
        continue;
      // Each matching page is made active in turn, so the last match is the one left active.
      SetActivePageItem(page);
      NotifyTreeSelection(Selection::kPage, page);
    }
  } else if (resource && !IsKelvoGraphicsProject()) {
    for (CPrjItem* page : DocumentPages(*this)) {
      // Either use is enough: as the page's background or by at least one object in its list. Here
      // matching pages are opened in editors, where the branch above selects them in the tree.
      const BOOL used = page->UsesAsBackground(resource) || page->GetObjectList()->CountResourceUsers(resource) > 0;
      if (!used) continue;
      SetActivePageItem(page);
      if (windows.openPageView) windows.openPageView(page);
    }
  }
  NotifyTreeSelection(Selection::kRefresh);
}

void CPrjDoc::OpenReferringPages(const std::vector<CResourceItem*>& resources) {
  for (CResourceItem* resource : resources) SelectPagesUsingResource(resource);
}

// ---- Popup windows and window layouts -----------------------------------------------------

void CPrjDoc::RefreshPopupWindowLabels(const std::function<void(CPrjItem*, const CString&)>& relabel) {
  if (!relabel) return;
  for (CPrjItem* page : DocumentPages(*this))
    if (page->IsPopupWindow()) relabel(page, page->GetPageName());
}

void CPrjDoc::AppendPopupWindowMenu(std::vector<qv::document::PopupMenuItem>& menu, UINT firstId, CPrjItem* page) {
  // Counts popup windows only, so the ids have no gaps. With firstId 500 and pages popup,
  // ordinary, popup, the items get 500 and 501.
  UINT n = 0;
  for (CPrjItem* popup : DocumentPages(*this)) {
    if (!popup->IsPopupWindow()) continue;
    qv::document::PopupMenuItem item;
    item.text = popup->GetPageName();
    item.id = firstId + n++;
    // With a null page no item is checked.
    item.checked = page && page->HasPopupReference(popup->GetPageName()) ? TRUE : FALSE;
    menu.push_back(item);
  }
}

// Page windows are closed before the layouts are converted, and they are not opened again here.
// Only window layouts are converted; other pages keep their size.
void CPrjDoc::RescaleWindowLayouts(int targetWidth, int targetHeight, int targetCode, const CString& targetType,
                                   int sourceWidth, int sourceHeight, int sourceCode, const CString& sourceType,
                                   int projectWide) {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  CloseAllPageWindows();
  for (CPrjItem* page : DocumentPages(*this))
    if (page->IsWindowLayout())
      page->ConvertToPanel(targetWidth, targetHeight, targetCode, targetType, sourceWidth, sourceHeight, sourceCode,
                           sourceType, projectWide, nullptr);
}
