// The subpages a rich page's references show: the references that wait in
// the container's queue, the themes of the subpages, and the live update
// of the pages that show a subpage when it changes.
#include <algorithm>

#include "qvpageview/pageview.h"
#include "qvpageview/richkelvo.h"
#include "qvpageview/richpagesession.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"

// The tree notice is flushed even while the page loads, but the rest waits: a pending page update
// keeps its flag through loading and is served by the first call after it. The flag is cleared
// before the other pages are updated, so a call that comes back here meanwhile does not start the
// same update again.
void CRichPageSession::Changed() {
  FlushTreeNotice();
  if (m_bLoading) return;
  if (m_bPageUpdatePending) {
    m_bPageUpdatePending = false;
    UpdatePagesShowingThis();
  }
  if (m_changed) m_changed();
}

// Gives -1 for a child that is not a subpage reference and for a session without a document;
// otherwise the index the document has for the page named by the child.
int CRichPageSession::ShownPageId(const mySWF& child) const {
  if (!child.IsSubpageRef || !m_pDocument) return -1;
  return m_pDocument->GetPageIndex(child.Name);
}

// An index outside the list gives an empty name instead of failing: with three project themes 0 to
// 2 are valid, while -1 and 3 both come back empty.
CString CRichPageSession::ProjectThemeName(int index) const {
  if (!m_pDocument) return CString();
  const std::vector<CString>& themes = m_pDocument->GetProjectThemes();
  return index >= 0 && index < static_cast<int>(themes.size()) ? themes[static_cast<std::size_t>(index)] : CString();
}

// The page holds only an index into the project's themes, so the path takes two lookups, index to
// name and name to installed path. Either one failing leaves the result empty.
CString CRichPageSession::PageThemeFilePath() const {
  const CString name = ProjectThemeName(m_page.GetThemeIndex());
  return name.IsEmpty() ? CString() : InstalledThemePath(name);
}

CString CRichPageSession::PageThemeName() const { return ProjectThemeName(m_page.GetThemeIndex()); }

bool CRichPageSession::HasProjectProperties() const {
  return m_pDocument && m_pDocument->GetProjectSWF().PropertyRoot != nullptr;
}

// Reads the value of the project's own property row, not the theme index of this page, so the two
// can differ. Without a document, a property tree or that row the result is empty.
CString CRichPageSession::ProjectThemeChoice() const {
  const CProperty* root = m_pDocument ? m_pDocument->GetProjectSWF().PropertyRoot : nullptr;
  const CProperty* chosen = root ? root->FindPropertyByName("ProjectTheme", 1) : nullptr;
  return chosen ? chosen->GetValue() : CString();
}

std::vector<CString> CRichPageSession::ProjectThemes() const {
  return m_pDocument ? m_pDocument->GetProjectThemes() : std::vector<CString>{};
}

void CRichPageSession::AppendProjectTheme(const CString& name) {
  if (m_pDocument) m_pDocument->AddProjectTheme(name);
}

// The first installed theme with exactly this name wins; a project theme that is not installed
// gives an empty path.
CString CRichPageSession::InstalledThemePath(const CString& name) const {
  if (!m_pDocument) return CString();
  for (const auto& [installed, path] : qv::document::InstalledThemes(*m_pDocument))
    if (installed == name) return path;
  return CString();
}

void CRichPageSession::AddPageFont(const CString& face) {
  if (m_pDocument) m_pDocument->AddPageFont(&m_page, face);
}

// The argument decides only whether the application's grid flag is raised. With false the flag
// keeps its value, and the host is asked to show the bar in both cases.
void CRichPageSession::ShowObjectPropertiesBar(bool enable) {
  if (FlashAppState* app = Container().GetApp(); app && enable) app->propertyGridEnabled = 1;
  if (CModelHost* host = qv::model::HostOf(m_pDocument)) host->ShowPropertyGridBar();
}

bool CRichPageSession::HasObjectPropertyGrid() const {
  const CModelHost* host = qv::model::HostOf(m_pDocument);
  return host && host->HasPropertyGrid();
}

// The host writes the row and the top row straight into place; without a host the result is false
// and place keeps what it had.
bool CRichPageSession::OpenGridRow(mySWF&, CProperty* property, bool openEditor, GridPlace& place) {
  CModelHost* host = qv::model::HostOf(m_pDocument);
  return host && host->OpenPropertyRow(property, openEditor ? TRUE : FALSE, &place.row, &place.topRow);
}

void CRichPageSession::RememberGridState(const CString& kind, int row, int topRow, const CProperty* tree) {
  if (m_pDocument) m_pDocument->RememberGridState(kind, row, topRow, tree);
}

void CRichPageSession::RedrawPropertyGrid(mySWF&) {
  if (m_pDocument) m_pDocument->Notify(qv::document::CDocumentEvent::kSelectionChanged, &m_page);
}

// The container is asked for the common properties only when something is selected, but the redraw
// goes out regardless, so an emptied selection reaches the grid too.
void CRichPageSession::RefreshGridFromSelection() {
  CFlashContainer& container = Container();
  if (!container.m_selection.empty()) container.Ping("DisplayCommonProperties", 0);
  RedrawPropertyGrid(container.GetPageRecord());
}

// A single selected control is named by its id, several by -1: a selection of 12 gives 12, one of
// 12 and 15 gives -1. An empty selection opens nothing and returns 0.
int CRichPageSession::OpenCommandProperty() {
  CFlashContainer& container = Container();
  if (container.m_selection.empty()) return 0;
  const int id = container.m_selection.size() == 1 ? container.m_selection.front() : -1;
  FlashAppState* app = container.GetApp();
  if (!app) return container.OpenCommandProperty(id, 0);
  // The page asks for the row; once it is open the container's selection
  // requests go out again.
  app->pendingCommandProperty = 1;
  return container.OpenPendingCommandProperty(id);
}

// The index used here counts the installed themes, not the project's themes as in
// ProjectThemeName, so the two must not be mixed. It is checked against the descriptions because
// either may be lacking.
std::vector<CString> CRichPageSession::PageThemeCategories() const {
  if (!m_pDocument) return {};
  CPrjKelvo& kelvo = m_pDocument->GetKelvo();
  const int installed = kelvo.PageInstalledThemeIndex(&m_page);
  const std::vector<ThemesInfo>* themes = kelvo.ThemeDescriptions();
  if (!themes || installed < 0 || installed >= static_cast<int>(themes->size())) return {};
  return (*themes)[static_cast<std::size_t>(installed)].CategoryList;
}

std::optional<CString> CRichPageSession::PageThemeFonts() const {
  return m_pDocument ? m_pDocument->GetKelvo().PageThemeFonts(&m_page) : std::nullopt;
}

CString CRichPageSession::ProjectFolder() const {
  return m_pDocument && !m_pDocument->GetProjectFilePath().IsEmpty()
             ? CPathName(m_pDocument->GetProjectFilePath()).GetDirectory()
             : CString();
}

CString CRichPageSession::ProjectTitle() const {
  return m_pDocument && !m_pDocument->GetProjectFilePath().IsEmpty()
             ? CPathName(m_pDocument->GetProjectFilePath()).GetFileTitle()
             : CString();
}

// A result of -1 stands for no subpage at all: the child is no reference, or no page has its name.
int CRichPageSession::SubpageThemeIndex(const mySWF& child) const {
  const CPrjItem* subpage = m_pDocument && child.IsSubpageRef ? m_pDocument->FindPageByName(child.Name) : nullptr;
  return subpage ? subpage->GetThemeIndex() : -1;
}

void CRichPageSession::QueueSubpageRef(const mySWF& reference) {
  const int pageId = ShownPageId(reference);
  Container().QueueSubpageRef(pageId, reference.SwfId, reference.Visible,
                              CFlashContainer::SubpageRefDocument(reference.SwfId, ChildDocument(reference, pageId)));
}

// The entry wraps the list's document in a Child element whose uid is the list's SwfId, so a list
// with id 7 is queued under uid 7. Unlike a reference, which passes on its own Visible, a list is
// queued with 1.
void CRichPageSession::QueueSubpageListEntry(const mySWF& list, int pageId) {
  CString entry;
  entry.Format("<Child uid='%d'>\n%s\n</Child>\n", list.SwfId, ChildDocument(list).GetString());
  Container().QueueSubpageRef(pageId, list.SwfId, 1, entry);
}

// Returns 1 only when the subpage was really sent. Already loaded, not a flash page and a failed
// send all give 0, and the send phase is set to 1 even then. Nothing is queued for the list here;
// LoadSubpageAndQueueRef does that as well.
int CRichPageSession::LoadSubpageForList(CPrjItem& subpage, int pageId, mySWF& list) {
  CFlashContainer& container = Container();
  container.m_bSubpageSendPhase = 1;
  if (container.IsSubpageLoaded(subpage.GetPageName()) || !subpage.IsFlashPage()) return 0;
  list.RefPageId = pageId;
  if (!SendSubpage(subpage, NestedLists::Ignore)) return 0;
  ++container.m_nSubpagesSent;
  return 1;
}

int CRichPageSession::LoadSubpageAndQueueRef(CPrjItem& subpage, int pageId, mySWF& list) {
  CFlashContainer& container = Container();
  container.m_bSubpageSendPhase = 1;
  // This and ReloadSubpageForList call each other, but on opposite answers of IsSubpageLoaded, so
  // control passes over at most once. The reload returns 0, hence 1 from this method means a first
  // send.
  if (container.IsSubpageLoaded(subpage.GetPageName())) return ReloadSubpageForList(subpage, pageId, list, 1);
  if (!subpage.IsFlashPage()) return 0;
  list.RefPageId = pageId;
  if (!SendSubpage(subpage, NestedLists::Load)) return 0;
  ++container.m_nSubpagesSent;
  // The control shows the subpage once the container has confirmed it.
  QueueSubpageListEntry(list, pageId);
  return 1;
}

// The result is 0 on every path, so it tells nothing about success; LiveUpdateSubpage asks
// IsSubpageLoaded afterwards instead. When the subpage is not loaded yet, the load path queues the
// list whatever the queue argument says.
int CRichPageSession::ReloadSubpageForList(CPrjItem& subpage, int pageId, mySWF& list, int queue) {
  CFlashContainer& container = Container();
  container.m_bSubpageSendPhase = 0;
  const CString name = subpage.GetPageName();
  if (!container.IsSubpageLoaded(name)) {
    LoadSubpageAndQueueRef(subpage, pageId, list);
    return 0;
  }
  if (!subpage.IsFlashPage()) return 0;
  list.RefPageId = pageId;
  // The name stands on this stack just while SendSubpage runs. Push and pop have to stay paired,
  // so no return may come between them.
  m_reloadingLists.push_back(name);
  const int sent = SendSubpage(subpage, NestedLists::Reload, true);
  m_reloadingLists.pop_back();
  if (sent && queue) QueueSubpageListEntry(list, pageId);
  return 0;
}

// Only a subpage can be shown by other pages. Pages without an open rich view are passed over, and
// each remaining session finds out for itself whether it shows this one.
void CRichPageSession::UpdatePagesShowingThis() {
  if (!m_pDocument || !m_page.IsSubpage()) return;
  for (CPrjItem* page : m_kelvo->PageItems()) {
    if (page == &m_page) continue;
    auto* view = dynamic_cast<CPageView*>(page->GetView());
    if (CRichPageSession* session = view ? view->GetRichPage() : nullptr) session->LiveUpdateSubpage(m_page);
  }
}

// True means the subpage was sent again. Without a reference to it, or before this page is loaded,
// nothing is touched and the result is false.
bool CRichPageSession::ReloadReferencesTo(CPrjItem& subpage) {
  CFlashContainer& container = Container();
  const CString name = subpage.GetPageName();
  std::vector<mySWF*> references;
  for (const auto& child : container.Children())
    if (child->IsSubpageRef && !child->Removed && child->Name == name) references.push_back(child.get());
  if (references.empty() || !container.m_bPageLoaded) return false;
  container.m_bSubpageSendPhase = 0;
  // Each reference takes the subpage's size in both layouts (the turned
  // one from the subpage's page record; without one there, the page's
  // size goes to the layout the page edits) and waits for the subpage,
  // which the container has again below.
  const mySWF& shown = subpage.GetFlashContainer().GetPageRecord();
  const CSize size = subpage.GetPageSize();
  const bool rotatedKnown = shown.RotatedWidth > 0 && shown.RotatedHeight > 0;
  for (mySWF* reference : references) {
    // For a subpage of 400 by 300 with a turned size of 300 by 400, both layouts are set. Without
    // a turned size, a page being edited in its turned layout gets 400 by 300 there and keeps its
    // other size.
    if (rotatedKnown) {
      reference->Width = size.cx;
      reference->Height = size.cy;
      reference->RotatedWidth = shown.RotatedWidth;
      reference->RotatedHeight = shown.RotatedHeight;
    } else {
      (container.RotatedLayout() ? reference->RotatedWidth : reference->Width) = size.cx;
      (container.RotatedLayout() ? reference->RotatedHeight : reference->Height) = size.cy;
    }
    // Only the rows of the layouts changed above are written, so the grid agrees with the record.
    if (reference->PropertyRoot) {
      if (rotatedKnown || !container.RotatedLayout())
        reference->WriteSizeRows("PositionAndSize", reference->Width, reference->Height);
      if (rotatedKnown || container.RotatedLayout())
        reference->WriteSizeRows("RotatedPositionAndSize", reference->RotatedWidth, reference->RotatedHeight);
    }
    QueueSubpageRef(*reference);
  }
  // The references are queued before this point, and the container must forget its copy before the
  // new one is sent, so that they wait for the fresh subpage.
  container.ForgetSubpage(name);
  if (!SendSubpage(subpage, NestedLists::Reload)) {
    // With no subpage on its way the queued entries would wait in vain, so those of these
    // references are taken out again.
    for (mySWF* reference : references)
      std::erase_if(container.m_pendingSubpageRefs, [&](const auto& entry) { return entry.refId == reference->SwfId; });
    return false;
  }
  return true;
}

// True says that a child of this page shows the subpage directly, by reference or as a host, not
// that it was sent again.
bool CRichPageSession::RefreshSubpageShown(const CString& name) {
  CPrjItem* subpage = m_pDocument ? m_pDocument->FindPageByName(name) : nullptr;
  if (!subpage || !subpage->IsFlashPage()) return false;
  const auto& children = Container().Children();
  const bool shown = std::any_of(children.begin(), children.end(), [&](const auto& child) {
    return !child->Removed && ((child->IsSubpageRef && child->Name == name) || HostedSubpage(*child) == name);
  });
  if (!shown) return false;
  LiveUpdateSubpage(*subpage);
  return true;
}

// An empty result covers all records that host nothing, so callers must compare it with a
// non-empty name.
CString CRichPageSession::HostedSubpage(const mySWF& record) {
  if (!record.IsSubpageHost || record.Removed || !record.PropertyRoot) return CString();
  const CProperty* shown = record.ShownPageRow();
  return shown ? shown->GetValue() : CString();
}

// The change flag is used up here: the first call after a change returns true, the next false.
bool CRichPageSession::ApplyChangedPageTheme() {
  if (!m_pDocument || !m_page.m_themeState.themeChanged) return false;
  m_pDocument->GetKelvo().UpdatePageContainerThemes(PageThemeName(), 1, &m_page);
  m_page.m_themeState.themeChanged = 0;
  return true;
}

void CRichPageSession::SendPageTheme() {
  if (m_pDocument) m_pDocument->GetKelvo().SetPageTheme(&m_page);
}

void CRichPageSession::LiveUpdateSubpage(CPrjItem& subpage) {
  CFlashContainer& container = Container();
  const CString name = subpage.GetPageName();
  // An empty name would match each child that hosts nothing, since HostedSubpage returns empty for
  // those.
  if (name.IsEmpty() || !container.m_bPageLoaded) return;
  bool updated = false;
  // The container's live-update count stays up while a subpage is sent
  // again, so the selection it reports meanwhile is not echoed.
  auto bracket = [&](auto&& work) {
    container.Ping("LiveUpdate", 101);
    const bool done = work();
    container.Ping("LiveUpdate", 102);
    return done;
  };
  // The subpage hosts of this page that show it have it again.
  std::vector<mySWF*> hosts;
  for (const auto& child : container.Children())
    if (HostedSubpage(*child) == name) hosts.push_back(child.get());
  if (!hosts.empty() && m_pDocument && m_pDocument->FindPageByName(name))
    updated |= bracket([&] {
      const int pageId = m_pDocument->GetPageIndex(name);
      for (mySWF* host : hosts) ReloadSubpageForList(subpage, pageId, *host, 1);
      return container.IsSubpageLoaded(name) != 0;
    });
  // The compound assignment does not short-circuit, so references are reloaded even if the hosts
  // above already were.
  updated |= ReloadReferencesTo(subpage);
  // A subpage this page's references show whose own host shows the
  // changed one is sent again with it.
  std::vector<CPrjItem*> showing;
  if (m_pDocument)
    for (const auto& child : container.Children()) {
      if (!child->IsSubpageRef || child->Removed || child->Name == name) continue;
      CPrjItem* shown = m_pDocument->FindPageByName(child->Name);
      // A subpage is collected once however many references show it, because ReloadReferencesTo
      // serves all references to it in one go.
      if (!shown || !shown->IsFlashPage() || std::find(showing.begin(), showing.end(), shown) != showing.end())
        continue;
      const auto& inside = shown->GetFlashContainer().Children();
      if (std::any_of(inside.begin(), inside.end(), [&](const auto& c) { return HostedSubpage(*c) == name; }))
        showing.push_back(shown);
    }
  for (CPrjItem* shown : showing) updated |= bracket([&] { return ReloadReferencesTo(*shown); });
  // The callback is called directly, not through Changed, so this update does not set off one of
  // the pages showing this page.
  if (updated && m_changed) m_changed();
}
