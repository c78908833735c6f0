// The project document: construction and destruction, its items and pages,
// the panel's object types and hard keys, the modification state and the
// undo entry points, the interlock and sequence groups.
#include "qvdocument/prjdoc.h"
#include "qvdocument/richpages.h"

#include "qvbridge/myswf.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/panelchange.h"
#include "qvdocument/toolsession.h"
#include "qvdocument/pageops.h"
#include "qvmodel/offsetobject.h"

#include <tinyxml.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjitem.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/pushbutton.h"
#include "qvprogress/progresswnd.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvstorage/storage.h"
#include "qvdocument/prjdocthemes.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvwizard/logicgroup.h"
#include "qvxml/xmlread.h"
#include "pageops_internal.h"
#include "qvdocument/projectcontext.h"
#include "undohost.h"

// VERSIONABLE_SCHEMA is or-ed onto the schema number 102 in both registrations here. With that
// flag CArchive does not refuse an object stored under another schema number; it leaves the number
// for the object's own loading code to ask for.
IMPLEMENT_SERIAL(CPrjDoc, CObject, VERSIONABLE_SCHEMA | 102)
// Serializable (so that the item list can ask for it) but never created by name.
QV_IMPLEMENT_RUNTIMECLASS(CDocItem, CObject, VERSIONABLE_SCHEMA | 102, nullptr)

// ---- Items ------------------------------------------------------------------------------

CDocItem::~CDocItem() {
  // An item still in the list takes itself out, so the document is never left with a pointer to a
  // deleted item. RemoveItem and DeleteContents unlink before deletion, and then the search finds
  // nothing. Since m_pDocument is followed here, an item taken out of the list must still be
  // destroyed before its document.
  if (m_pDocument) {
    CObList& list = m_pDocument->GetItemList();
    if (POSITION pos = list.Find(this)) list.RemoveAt(pos);
  }
}

void CDocItem::Serialize(CArchive& ar) {
  // Only an item with no document yet takes one from the archive. An archive that belongs to
  // another kind of document gives null through the downcast.
  if (ar.IsLoading() && !m_pDocument) m_pDocument = DYNAMIC_DOWNCAST(CPrjDoc, ar.m_pDocument);
}

namespace {

// The item list mixes pages with resources; this is the filter the page loops below rely on. It
// answers null for null and for anything that is not a CPrjItem.
CPrjItem* AsPage(CObject* object) { return DYNAMIC_DOWNCAST(CPrjItem, object); }

// Hands each push button of the project's pages whose main join is the
// join, with its page, to take() until take answers true; whether one did.
template <class Take>
bool TakePushButtonOnJoin(const CObList& items, int join, Take&& take) {
  // The walk goes through every page, subpages included, because a join may be used on either
  // kind.
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(const_cast<CObList&>(items).GetNext(pos));
    CObList* list = page ? page->GetDrawObjList() : nullptr;
    for (POSITION at = list ? list->GetHeadPosition() : nullptr; at;) {
      // GetNext moves the position on before the button is looked at, so the walk no longer
      // depends on the current node when take() runs.
      auto* button = dynamic_cast<CPushButton*>(static_cast<CObject*>(list->GetNext(at)));
      // The class id is checked besides the C++ type, so an object that derives from CPushButton
      // but carries another id is left out. take() stands last in the condition and therefore sees
      // only buttons that passed the other tests.
      if (button && button->GetClassID() == 20 && button->GetMainJoin() == join && take(*page, *button)) return true;
    }
  }
  return false;
}

}  // namespace

// The text is stored before it is shown, so a project without a message window still keeps its
// whole log.
void CPrjDoc::LogMessage(const CString& text) {
  m_log.push_back(text);
  if (const auto& shown = GetContext().messageLog) shown(text);
}

int CPrjDoc::AskDesigner(const CString& text, UINT style) {
  // Without an owner to ask, the answer is worked out from the style alone and the question goes
  // to the log together with that answer, so an unattended run leaves a trace of what was decided
  // for it.
  if (const auto& ask = GetContext().askDesigner) return ask(text, style);
  const int answer = qv::ui::SafeAnswer(style);
  LogMessage("Not asked (no program owns the project): " + CUnattendedBoxes::ReportLine(text, style, answer));
  return answer;
}

void CPrjDoc::TellDesigner(const CString& text, UINT style) {
  if (const auto& report = GetContext().report) {
    report(text, style);
    return;
  }
  LogMessage("Not shown (no program owns the project): " + CUnattendedBoxes::OneLine(text));
}

// Unlike TellDesigner, the fallback logs the bare text with no remark that it was not shown; the
// icon is lost on that path.
void CPrjDoc::Report(const CString& text, UINT icon) {
  if (const auto& report = GetContext().report)
    report(text, icon);
  else
    LogMessage(text);
}

CModelHost* CPrjDoc::GetModelHost() const { return GetContext().modelHost; }

// ---- Construction and destruction ----------------------------------------------------------

CPrjDoc::CPrjDoc() {
  // Order matters here: the undo history is built on a bare pointer to the undo host and the theme
  // manager on a bare pointer to the theme project, so each of the two must exist before its user
  // does.
  m_prjData.SetOwner(this);
  m_pUndoHost = std::make_unique<qv::document::detail::CDocumentUndoHost>(*this);
  m_pUndoHistory = std::make_unique<CActionHistory>(m_pUndoHost.get());
  m_pThemeProject = std::make_unique<CPrjDocThemes>(*this);
  m_pThemeMgr = std::make_unique<CThemeMgr>(m_pThemeProject.get());
  m_pOpenPageSteps = std::make_unique<qv::document::COpenPageSteps>(*this);
  m_pJoinUsage = std::make_unique<qv::document::CJoinUsage>(*this);
  m_pPanelChange = std::make_unique<qv::document::CPanelTypeChange>(*this);
  m_pToolSession = std::make_unique<qv::document::CToolSession>(*this);
  CreateLogicGroup();
  m_creationTime = std::time(nullptr);
  LoadManifestXmlFlash();
  // GetProgram makes a program of the project's own when none has been given, so this works before
  // any context is handed over.
  GetProgram().m_bDataSourceControlsLoaded = FALSE;
}

// The pointers are only compared, never followed, until found among the
// project's own pages and their objects: one deleted or taken away since
// it was set reads as none (an object in an undo step outlives its page).
CDrawObj* CPrjDoc::GetPropertyObject() const {
  if (!m_pPropertyObject) return nullptr;
  for (CPrjItem* page : qv::document::detail::DocumentPages(const_cast<CPrjDoc&>(*this)))
    for (CDrawObj* object : qv::document::detail::PageObjects(*page))
      if (object == m_pPropertyObject) return object;
  return nullptr;
}

CPrjItem* CPrjDoc::GetPropertyPage() const {
  if (!m_pPropertyPage) return nullptr;
  for (CPrjItem* page : qv::document::detail::DocumentPages(const_cast<CPrjDoc&>(*this)))
    if (page == m_pPropertyPage) return page;
  return nullptr;
}

CUndoHost* CPrjDoc::GetUndoHost() const { return m_pUndoHost.get(); }

CScriptEngineHooks* CPrjDoc::GetScriptEngine() const { return GetContext().scriptEngine; }
CScriptPackageSource* CPrjDoc::GetScriptPackages() const { return GetContext().scriptPackages; }

// The empty context stands in when there is none, so callers test the single member they need and
// never the context itself. It is static because a reference to it is returned.
const qv::document::ProjectContext& CPrjDoc::GetContext() const {
  static const qv::document::ProjectContext none;
  return m_pContext ? *m_pContext : none;
}

CQuorvelApp& qv::document::ProgramOf(const CPrjDoc& project) { return project.GetProgram(); }

CQuorvelApp* qv::document::ProgramOf(const CPrjDoc* project) { return project ? &project->GetProgram() : nullptr; }

// A null project answers with a static empty panel, so the result can be used as a reference
// without a check. The other free functions here treat a null project the same way, with null,
// false or an empty string.
const qvpanelcaps::PanelRef& qv::document::PanelOf(const CPrjDoc* project) {
  static const qvpanelcaps::PanelRef kNone;
  return project ? project->GetPanel() : kNone;
}

CConfigToolLink* qv::document::ToolLinkOf(const CPrjDoc* project) {
  return project ? project->GetProgram().GetConfigToolLink() : nullptr;
}

CConfigToolLink* qv::document::DrivingToolOf(const CPrjDoc* project) {
  return project ? project->GetProgram().GetDrivingTool() : nullptr;
}

bool qv::document::IsWizardModeOf(const CPrjDoc* project) { return project && project->GetProgram().IsWizardMode(); }

CString qv::document::SettingsFileOf(const CPrjDoc* project) {
  return project ? project->GetProgram().GetIniFilePath() : CString();
}

void CPrjDoc::UseProjectContext(const qv::document::ProjectContext* context) {
  m_pContext = context;
  // A project stays its program's when its owner takes the context away
  // (the shell going before its projects): it is still in that program's
  // project list and closes from it. Handed to another program, an open
  // project leaves the list of the one it belonged to for the new one's.
  if (context && context->program != m_pProgram) {
    // The old program has to be fetched before m_pProgram changes. The open list is a reference to
    // that program's live list, so membership is also settled before the project is taken off it.
    CQuorvelApp& before = GetProgram();
    const std::vector<CPrjDoc*>& open = before.GetProjectList();
    const bool listed = std::find(open.begin(), open.end(), this) != open.end();
    if (listed) before.UnregisterProject(this);
    m_pProgram = context->program;
    if (listed) GetProgram().RegisterProject(this);
  }
  // A null context drops the rich-page state and the clipboard; RichPageState and RichClipboard
  // then make private ones when next asked. The program themes are treated differently: they stay
  // when the context goes, and they are not exchanged while the project theme has graphics that
  // depend on them.
  m_pRichPages = context ? context->richPages : nullptr;
  if (context && context->programThemes && context->programThemes != m_pProgramThemes && !SharesThemeGraphics())
    m_pProgramThemes = context->programThemes;
  m_pRichClipboard = context ? context->richClipboard : nullptr;
  if (m_pThemeMgr) m_pThemeMgr->UseDialogs(context ? &context->themeStyleDialogs : nullptr);
  // The control library's manifest lies in the folders of the owner's
  // program: a project made before its owner handed the context reads it
  // now.
  if (context && !m_bManifestLoaded) LoadManifestXmlFlash();
}

// The owner's context is taken first because it may already bring a program. If that leaves none,
// the owner's program is used directly. It is kept as a bare pointer, so that program must outlive
// this project.
void CPrjDoc::ServeProject(const CPrjDoc& owner) {
  if (owner.m_pContext) UseProjectContext(owner.m_pContext);
  if (!m_pProgram) m_pProgram = &owner.GetProgram();
}

// Made on first use, even from a const project, when no owner has supplied one. Being held by a
// shared pointer, a state that came with the context is the same object for each project given
// that context.
FlashAppState& CPrjDoc::RichPageState() const {
  if (!m_pRichPages) m_pRichPages = std::make_shared<FlashAppState>();
  return *m_pRichPages;
}

qv::themes::CProgramThemes& CPrjDoc::GetProgramThemes() const {
  if (!m_pProgramThemes) m_pProgramThemes = std::make_shared<qv::themes::CProgramThemes>();
  return *m_pProgramThemes;
}

// m_pProgramThemes is read directly, not through GetProgramThemes, because the getter would create
// the very object whose presence is being tested.
bool CPrjDoc::SharesThemeGraphics() const {
  const CTheme* theme = m_pThemeMgr ? m_pThemeMgr->GetProjectTheme() : nullptr;
  return m_pProgramThemes && theme && !theme->GetGraphicList().IsEmpty();
}

qv::document::CopiedRichControls& CPrjDoc::RichClipboard() const {
  if (!m_pRichClipboard) m_pRichClipboard = std::make_shared<qv::document::CopiedRichControls>();
  return *m_pRichClipboard;
}

// A project its owner gave no program (a scratch project, a test's) has
// one of its own: it never reads or changes the settings, tool link or
// wizard mode of a program it does not belong to.
CQuorvelApp& CPrjDoc::GetProgram() const {
  if (m_pProgram) return *m_pProgram;
  // Kept for the project's whole life once made, so references handed out earlier stay valid even
  // after another program has been assigned.
  if (!m_pOwnProgram) m_pOwnProgram = std::make_unique<CQuorvelApp>();
  return *m_pOwnProgram;
}

CQuorvelApp* CDocItem::GetProgram() const { return qv::document::ProgramOf(m_pDocument); }

const qv::objects::ObjectDialogServices& CPrjDoc::GetObjectDialogs() const { return GetContext().objectDialogs; }

// The owner may announce the closing early and the destructor calls this again; the flag lets
// listeners hear it once. It is set before Notify, so a listener that calls back here does not
// start a second round.
void CPrjDoc::AnnounceClosing() {
  if (m_closingAnnounced) return;
  m_closingAnnounced = true;
  Notify(qv::document::CDocumentEvent::kDocumentClosing, nullptr);
}

CPrjDoc::~CPrjDoc() {
  // Whatever still shows the document lets go of it while it is whole.
  AnnounceClosing();
  // The member is cleared before the manager closes, so anything the closing calls back into finds
  // no manager to notify.
  if (IHardKeyManager* manager = m_pHardButtonMgr) {
    m_pHardButtonMgr = nullptr;
    manager->CloseWithoutCommit();
  }
  m_progressWnd.reset();
  CloseHourGlass();
  CQuorvelApp& app = GetProgram();
  if (app.m_bTemporaryImport) DeleteWorkFiles();
  // The link forgets the project in every mode: the tool may have chosen
  // it before wizard mode ended.
  if (CConfigToolLink* link = app.GetConfigToolLink()) link->OnObjectDeleted(this);
  // A project copied from that closes leaves nothing to paste from.
  if (app.GetCopySourceDoc() == this) app.SetCopySourceDoc(nullptr);
  // The objects the undo steps hold go while the pages they were taken from
  // still stand: a deleted object tells its project's owner through its page.
  m_pUndoHistory.reset();
  DeleteContents();
  // The id map holds bare pointers to objects it does not own. Once DeleteContents has run they
  // lead nowhere, so they must not be looked up after that point.
  m_kelvoIds.clear();
  m_validObjects.clear();
  m_pLogicGroup.reset();
  m_pThemeMgr.reset();
  ClearManifestXmlFlash();
  ReleaseStorage();
  // This has to come before the test for an empty project list just below; while the project is
  // still registered, the list could never be empty there.
  app.UnregisterProject(this);
  // With no project of its program left open nothing can take the copied
  // rich-page controls: they go now, while what their trees tell of still
  // exists.
  if (app.GetProjectList().empty() && m_pRichClipboard) m_pRichClipboard->Clear();
  app.m_bDataSourceControlsLoaded = FALSE;
}

CThemeProject* CPrjDoc::GetThemeProject() const { return m_pThemeProject.get(); }

// Safe to call again: an existing group is returned unchanged. The restoring and editing methods
// further down rely on this to get a group whether or not one was made before.
CLogicGroup* CPrjDoc::CreateLogicGroup() {
  if (!m_pLogicGroup) {
    m_pLogicGroup = std::make_unique<CLogicGroup>();
    m_pLogicGroup->SetAppIniPath(GetProgram().GetIniFilePath());
  }
  return m_pLogicGroup.get();
}

void CPrjDoc::ReleaseStorage() { m_pStorage.reset(); }

// ---- Path, title, kind ------------------------------------------------------------------

const qvpanelcaps::PanelRef& CPrjDoc::GetPanel() const {
  // A working panel set by a WorkingPanel scope wins over the project's type. Otherwise the cached
  // panel is rebuilt only when its name no longer matches m_strPanelType, which is why
  // SetPanelType need not refresh it. Callers should not keep the reference across a change of
  // type.
  if (!m_workingPanel.IsEmpty()) return m_workingPanel;
  if (m_panel.Name() != m_strPanelType) m_panel = qvpanelcaps::PanelRef(m_strPanelType);
  return m_panel;
}

// A scope that makes GetPanel answer for another type without touching the stored type or telling
// listeners. The earlier value is saved, so scopes nest: with one for type A open and one for B
// inside it, GetPanel gives B, then A again when the inner scope ends, then the project's own.
CPrjDoc::WorkingPanel::WorkingPanel(CPrjDoc& document, const CString& targetType)
    : m_document(document), m_previous(document.m_workingPanel) {
  m_document.m_workingPanel = qvpanelcaps::PanelRef(targetType);
}

// Scopes must end in the reverse order of their creation, and before the document goes, since the
// document is written to here.
CPrjDoc::WorkingPanel::~WorkingPanel() { m_document.m_workingPanel = m_previous; }

// The new type is stored before the event is sent, so a listener that calls GetPanel already gets
// the new panel. Setting the same type again sends nothing.
void CPrjDoc::SetPanelType(const CString& panelType) {
  if (panelType == m_strPanelType) return;
  m_strPanelType = panelType;
  Notify(qv::document::CDocumentEvent::kPanelTypeChanged, nullptr);
}

void CPrjDoc::SetPathName(const CString& path, BOOL addToRecent) {
  // The length is checked twice because making a relative path absolute can lengthen it past
  // kMaxPath. Every throw comes before the first member is changed, so a refused path leaves the
  // old path and title as they were.
  if (path.GetLength() > kMaxPath) throw CFileException(CFileException::badPath, 0, path);
  const std::optional<CString> absolute = qv::AbsolutePath(path);
  if (!absolute) throw CFileException(CFileException::badPath, 0, path);
  const CString& full = *absolute;
  if (full.GetLength() > kMaxPath) throw CFileException(CFileException::badPath, 0, path);
  const CString before = m_strPathName;
  const CString titleBefore = m_strTitle;
  m_strPathName = full;
  const CString title = CPathName(full).GetFileName();
  // A path that ends without a file name keeps the former title instead of blanking it; a long
  // name is cut to 256 characters.
  if (!title.IsEmpty()) m_strTitle = title.Left(256);
  if (addToRecent) GetProgram().AddToRecentFileList(full);
  if (m_strPathName != before && GetProgram().m_onProjectPathsChanged) GetProgram().m_onProjectPathsChanged();
  // The title bar and the trees name the project by its file.
  if (m_strPathName != before || m_strTitle != titleBefore)
    Notify(qv::document::CDocumentEvent::kFileNameChanged, nullptr);
}

// An empty stored name reads as "Project", so a document whose kind was never set does not count
// as a template in IsTemplate.
CString CPrjDoc::GetDocTypeName() const { return m_strDocTypeName.IsEmpty() ? CString("Project") : m_strDocTypeName; }

BOOL CPrjDoc::IsTemplate() const { return GetDocTypeName() == "Template" ? TRUE : FALSE; }

CString CPrjDoc::GetProjectFolder() const { return CPathName(m_strPathName).GetDirectory(); }

void CPrjDoc::SetTemplateEditorMode(BOOL flag) {
  // Switching on also needs a nonzero TemplateEditorEnable in the program's settings file, where a
  // missing entry counts as 0. Switching off never looks at the file.
  m_bTemplateEditorMode =
      flag && qv::GetProfileNumber(GetProgram().GetIniFilePath(), "Settings", "TemplateEditorEnable", 0) != 0;
}

// ---- The item list -----------------------------------------------------------------------

namespace {

// The listeners hear of a page or resource that came or went.
void NotifyItem(CPrjDoc& document, CDocItem* item, bool added) {
  using qv::document::CDocumentEvent;
  // A page is passed in the event's page argument, while a resource goes in the item argument with
  // a null page. Items of any other kind come and go unannounced.
  if (auto* page = AsPage(item))
    document.Notify(added ? CDocumentEvent::kPageAdded : CDocumentEvent::kPageRemoved, page);
  else if (dynamic_cast<CResourceItem*>(item))
    document.Notify(CDocumentEvent::kResourceChanged, nullptr, item);
}

}  // namespace

// Ownership passes from the unique pointer to the list, which holds bare pointers that
// DeleteContents or RemoveItem must deal with later. The returned pointer is only borrowed. The
// item knows its document and stands in the list before listeners hear of it.
CDocItem* CPrjDoc::AddItem(std::unique_ptr<CDocItem> item) {
  CDocItem* raw = item.release();
  raw->m_pDocument = this;
  m_items.AddTail(raw);
  NotifyItem(*this, raw, true);
  return raw;
}

CDocItem* CPrjDoc::InsertItemAfter(POSITION after, std::unique_ptr<CDocItem> item) {
  CDocItem* raw = item.release();
  raw->m_pDocument = this;
  // A null position means the front of the list, not the end; AddItem is the way to append.
  if (after)
    m_items.InsertAfter(after, raw);
  else
    m_items.AddHead(raw);
  // An item before the end may stand before one kept by file name.
  ForgetKeptImages();
  NotifyItem(*this, raw, true);
  return raw;
}

// Hands ownership back to the caller, or returns null and changes nothing when the item is not in
// the list. The item keeps its document pointer, so it must be destroyed before the document is.
std::unique_ptr<CDocItem> CPrjDoc::RemoveItem(CDocItem* item) {
  POSITION pos = m_items.Find(item);
  if (!pos) return nullptr;
  m_items.RemoveAt(pos);
  ForgetKeptImages();
  // The active page is cleared before the event goes out, so no listener can reach the removed
  // page through it. The item itself is still alive while they are told.
  if (m_pActivePageItem == item) m_pActivePageItem = nullptr;
  NotifyItem(*this, item, false);
  return std::unique_ptr<CDocItem>(item);
}

void CPrjDoc::DeleteContents() {
  // Empties the document without sending an event for each item, unlike RemoveItem. The pointers
  // to the active page and the dummy page are cleared before the items they may refer to are
  // deleted.
  ForgetKeptImages();
  m_readPages = ReadPagesNote();
  // The threads that made pictures ahead for the last binding are done
  // with: whatever they still make is dropped, and they are waited for.
  m_imageThreads.reset();
  m_pActivePageItem = nullptr;
  m_pDummyFlashPage = nullptr;
  // The click-assign tool's graphic template is bound to the project's
  // pictures too: it goes before them.
  m_clickAssign.m_pGraphicTemplate.reset();
  // Pages and their objects let go of the resource items they are bound
  // to as they go, so the resource items go last, wherever they stand in
  // the list (one added after the pages stands behind them).
  for (POSITION pos = m_items.GetTailPosition(); pos;) {
    // GetPrev has already moved on when the node is removed, so its position is kept apart. The
    // item leaves the list before it is deleted; its destructor then finds nothing to unlink and
    // cannot disturb the walk.
    const POSITION at = pos;
    auto* item = static_cast<CDocItem*>(m_items.GetPrev(pos));
    if (dynamic_cast<CResourceItem*>(item)) continue;
    m_items.RemoveAt(at);
    delete item;
  }
  while (!m_items.IsEmpty()) delete static_cast<CDocItem*>(m_items.RemoveTail());
}

// ---- Pages ---------------------------------------------------------------------------------

CPrjItem* CPrjDoc::CreatePageItem(const CString& name, BOOL subpage) {
  // Only an empty name is refused. A name already in use is accepted, so a caller that needs a
  // free one gets it from MakeUniquePageName first.
  if (name.IsEmpty()) return nullptr;
  auto page = std::make_unique<CPrjItem>(this);
  CPageData& data = *page->GetPageData();
  data.m_strName = name;
  data.m_bSubpage = subpage ? 1 : 0;
  // A new page copies the project's size, grid and colour settings as they stand now; later
  // changes to the project defaults do not reach it from here.
  data.m_nWidth = m_prjData.m_nPageWidth;
  data.m_nHeight = m_prjData.m_nPageHeight;
  data.m_nGridX = m_prjData.m_nGridX;
  data.m_nGridY = m_prjData.m_nGridY;
  data.m_bGridVisible = m_prjData.m_bGridVisible;
  data.m_bSnapToGrid = m_prjData.m_bSnapToGrid;
  data.m_b16Bit = m_prjData.m_b16BitGraphics;
  data.m_crBack = subpage ? m_prjData.m_crSubpageBack : m_prjData.m_crPageBack;
  data.m_wBack = subpage ? m_prjData.m_wSubpageBack : m_prjData.m_wPageBack;
  if (pnlGetPanelCodeForPanel(m_strPanelType) == pnl::kCodeCharacter) data.m_nBlockSwitch = 1;
  page->SetNewPage(TRUE);
  page->SetProjectPath(GetProjectFilePath());
  // The page is completed before AddItem, because AddItem announces it and listeners may read it
  // at once.
  if (m_bFlashPageProject) PrepareKelvoPage(*page);
  return static_cast<CPrjItem*>(AddItem(std::move(page)));
}

CObjectPage* CPrjDoc::FindObjectPage(const CString& name) const { return FindPageByName(name); }

CObjectPage* CPrjDoc::GetObjectPageAt(int index) const {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    // The index is zero-based and counts pages only, since it is lowered just when the item is a
    // page. For a list of resource, page A, resource, page B, index 1 drops to 0 at A and matches
    // at B. A negative index or one past the last page gives null.
    if (page && index-- == 0) return page;
  }
  return nullptr;
}

int CPrjDoc::GetPageCount() const {
  int count = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (AsPage(m_items.GetNext(pos))) ++count;
  return count;
}

namespace {

CPrjItem* FindNamed(const CObList& items, const CString& name, const CPrjItem* skip) {
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(items.GetNext(pos));
    // Page names are matched without regard to case and the first match in list order wins, so
    // "Main" and "main" count as the same name throughout the project.
    if (page && page != skip && page->GetPageName().CompareNoCase(name) == 0) return page;
  }
  return nullptr;
}

}  // namespace

CPrjItem* CPrjDoc::FindPageByName(const CString& name, const CPrjItem* skip) const {
  // An empty name is looked up only when a page to skip is given; the call then finds another page
  // that has no name.
  if (name.IsEmpty() && !skip) return nullptr;
  return FindNamed(m_items, name, skip);
}

// The argument is compared by address and never followed, so a pointer to a page that has since
// been deleted may be asked about. An item in the list that is not a page gives null.
CPrjItem* CPrjDoc::FindPage(const CObject* object) const {
  if (!object) return nullptr;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CObject* item = m_items.GetNext(pos);
    if (item == object) return AsPage(item);
  }
  return nullptr;
}

bool CPrjDoc::HoldsItem(const CObject* item) const {
  if (!item) return false;
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (m_items.GetNext(pos) == item) return true;
  return false;
}

// The position counts pages and subpages but no resources. A name that is not found also gives 0,
// the same as the first page, so a caller that must tell the two apart has to look the page up
// separately.
int CPrjDoc::GetPageIndex(const CString& name) const {
  int index = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page) continue;
    if (page->GetPageName().CompareNoCase(name) == 0) return index;
    ++index;
  }
  return 0;
}

int CPrjDoc::GetPageItemIndex(const CPrjItem* wanted) const {
  int index = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page) continue;
    if (page == wanted) return index;
    ++index;
  }
  return 0;
}

CPrjItem* CPrjDoc::GetNthPage(int n) const {
  int counted = 0;
  CPrjItem* firstReal = nullptr;
  CPrjItem* reached = nullptr;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page || page->IsSubpage()) continue;
    if (!firstReal && page->GetPageName() != CPrjItem::kDummyFlashPage) firstReal = page;
    if (++counted == n) {
      reached = page;
      break;
    }
  }
  if (counted == 1) return firstReal;
  return reached;
}

CString CPrjDoc::MakeUniquePageName(const CString& name) const { return MakeUniqueName(name, nullptr); }

CString CPrjDoc::MakeUniqueName(const CString& name, const CPrjItem* self) const {
  const BOOL naming = GetProgram().m_bMainPageNaming;
  CString base = name;
  CString candidate = name;
  int counter = 0;
  // The first look skips the page itself; a later name it has ends the
  // search as well.
  CPrjItem* found = FindNamed(m_items, candidate, self);
  while (found && found != self) {
    // Each round starts again from the base name, so the numbers do not pile up: with "Motor" and
    // "Motor-1" both taken the result is "Motor-2", not "Motor-1-2". A name that is free at the
    // first look never enters the loop and comes back unchanged.
    candidate = base;
    ++counter;
    // The main-page rule, unless the page named is a popup window.
    if (!(self ? self : found)->IsPopupWindow()) {
      CString prefix;
      const int bracket = candidate.ReverseFind(']');
      if (naming && bracket > 0) {
        prefix = candidate.Left(bracket + 1);
        prefix.TrimRight();
      }
      // An empty name has no text to number, so it becomes "Main page" first and, in the first
      // round, "Main page-1". The base stays empty, and the next round passes through here again
      // to give "Main page-2".
      if (candidate.IsEmpty()) {
        candidate = "Main page";
      } else {
        const CString mainName = prefix + " <Main page>";
        if (naming && (candidate == prefix || candidate == mainName)) {
          // With main-page naming on and "[Lobby]" taken, the prefix is "[Lobby]" and equals the
          // whole name, so the result is "[Lobby]Copy of Main page-1". The base is replaced too;
          // otherwise the next round would start from the bare prefix again.
          candidate = prefix + "Copy of Main page";
          candidate.TrimLeft();
          base = candidate;
        }
      }
    }
    candidate.AppendFormat("-%d", counter);
    found = FindNamed(m_items, candidate, nullptr);
  }
  return candidate;
}

CString CPrjDoc::WritePageListFile(const CString&) const {
  std::FILE* file = std::fopen("qvp_error.txt", "w");
  if (!file) return CString();
  int counter = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page) std::fprintf(file, "%d) %s,\n", ++counter, page->GetPageName().GetString());
  }
  std::fclose(file);
  return CString();
}

// Subpages are in the total, but they count for nothing without a page to show them: three
// compiled subpages alone give 0, and with one compiled page added the answer is 4. Sound manager
// pages are left out of both counts.
int CPrjDoc::GetCompiledPageCount() const {
  int compiled = 0;
  int pages = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page || !page->GetPageData()->m_bCompile || page->IsSoundManagerPage()) continue;
    ++compiled;
    if (!page->IsSubpage()) ++pages;
  }
  return pages == 0 ? 0 : compiled;
}

int CPrjDoc::GetCompiledSubpageCount() const {
  int count = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && page->GetPageData()->m_bCompile && page->IsSubpage() && !page->IsSoundManagerPage()) ++count;
  }
  return count;
}

void CPrjDoc::SetFirstPage(const CString& name, BOOL notify) {
  if (name == m_strFirstPageName) return;
  const CString before = m_strFirstPageName;
  m_strFirstPageName = name;
  // Without notify only the stored name changes. The project tree then keeps its old marks until
  // something else refreshes it.
  if (!notify) return;
  // The page that stops being the first and the one that becomes it are
  // marked otherwise in the project tree.
  for (const CString& changed : {before, name})
    if (CPrjItem* page = changed.IsEmpty() ? nullptr : FindPageByName(changed))
      Notify(qv::document::CDocumentEvent::kPageLabelChanged, page);
}

void CPrjDoc::MarkPageAsFirst(CPrjItem* page) {
  if (!page || page->IsWindowLayout()) return;
  if (!page->GetPageData()->m_bCompile) return;
  // (Already the first page: nothing changes, nobody is told.)
  if (!m_strFirstPageName.IsEmpty() && m_strFirstPageName == page->GetPageName()) return;
  // The new name is stored first, so the hard key manager and the driving tool, told next, already
  // find this page marked when they look.
  SetFirstPage(page->GetPageName());
  HardKeyChange change;
  change.kind = 5;
  NotifyHardButtonMgr(change);
  if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyProjectPageChanged(page);
}

// Answers 1 when the caller may go on and 0 only when the designer chose to go back and mark a
// page. A panel with a built-in project, or a first page already named, needs nothing more.
int CPrjDoc::CheckFirstPage() {
  char builtIn[100] = {};
  if (pnlGetBuiltInProjectNameForPanel(m_strPanelType, builtIn, sizeof builtIn) && builtIn[0]) return 1;
  if (!m_strFirstPageName.IsEmpty()) return 1;
  int compiledPages = 0;
  int compiled = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page || !page->GetPageData()->m_bCompile) continue;
    // Two counts are kept: everything marked for compiling decides whether there is anything to do
    // at all, while pages that are not subpages decide whether there is a choice to ask about.
    ++compiled;
    if (!page->IsSubpage()) ++compiledPages;
  }
  if (compiled == 0) return 1;
  CQuorvelApp& app = GetProgram();
  // The question is put only when more than one page could be first. With a single one, in wizard
  // mode, or during a conversion, an import or an open from an archive, the code goes straight on
  // to tag a page.
  if (compiledPages > 1 && !app.IsWizardMode() && !app.m_bConversionInProgress && !app.m_bImportingQvz &&
      !app.m_bOpenedFromArchive) {
    // The dialog of the project's owner; without one, or with nobody at
    // the screen (whose box then takes the answer of the quiet mode or the
    // caller: OK), the program's box.
    const auto& dialog = GetContext().markPageAsFirst;
    const int answer = dialog && !IsUnattended()
                           ? dialog()
                           : AppMessageBox(
                                 "No Page Marked As First\n\nOK: let Quorvel tag the first page in the "
                                 "list as First.\nCancel: go back and mark a specific page as First.",
                                 MB_OKCANCEL | MB_ICONQUESTION);
    if (answer != IDOK) return 0;
  }
  // The first page in list order that is compiled and is no subpage, window layout or sound
  // manager page is tagged. If none qualifies the name stays empty, and the answer is still 1.
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && !page->IsSubpage() && !page->IsWindowLayout() && page->GetPageData()->m_bCompile &&
        !page->IsSoundManagerPage()) {
      SetFirstPage(page->GetPageName());
      if (CConfigToolLink* tool = app.GetDrivingTool()) tool->NotifyProjectPageChanged(page);
      break;
    }
  }
  return 1;
}

void CPrjDoc::SetPagesProjectPath() {
  const CString path = GetProjectFilePath();
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (CPrjItem* page = AsPage(m_items.GetNext(pos))) page->SetProjectPath(path);
  m_bPagesKnowPath = TRUE;
}

namespace {

// The page items as wrappers, the list owning them.
struct Wrappers {
  CObList list;
  // The vector is what owns the wrappers; the list holds bare pointers to them and is valid only
  // while this struct lives. Since each wrapper is allocated by itself, growth of the vector does
  // not move it.
  std::vector<std::unique_ptr<CPageWrapper>> owned;
  Wrappers(const CObList& items, bool subpagesOnly) {
    for (POSITION pos = items.GetHeadPosition(); pos;) {
      CPrjItem* page = AsPage(items.GetNext(pos));
      if (!page || (subpagesOnly && !page->IsSubpage())) continue;
      owned.push_back(std::make_unique<CPageWrapper>(page, page->GetPageName()));
      list.AddTail(owned.back().get());
    }
  }
};

}  // namespace

void CPrjDoc::CheckSubpageReferences() {
  Wrappers subpages(m_items, true);
  const BOOL popupsTakeReferences = pnlIsPopupWinAllowSubref(GetPanelType());
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page || page->IsPageGroup() || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
    // A subpage is normally the target of references and not checked for its own. The exception is
    // a popup window on a panel that lets popups contain references.
    if (page->IsSubpage() && !(page->IsPopupWindow() && popupsTakeReferences)) continue;
    if (IsKelvoGraphicsProject() && page->IsFlashPage()) {
      // A rich page's references are its container's reference records:
      // each names the subpage it shows.
      BOOL broken = FALSE;
      for (const auto& child : page->GetFlashContainer().Children()) {
        if (!child->IsSubpageRef || child->Removed) continue;
        const CPrjItem* shown = FindPageByName(child->Name);
        // A record is good only if its name leads to a page that really is a subpage; an ordinary
        // page of that name does not do. Removed records are ignored, and a single bad one marks
        // the whole page.
        if (!shown || !shown->IsSubpage()) broken = TRUE;
      }
      page->SetBrokenReference(broken);
      continue;
    }
    page->SetBrokenReference(ResolveSubpageReferences(page, subpages.list) ? FALSE : TRUE);
  }
}

int CPrjDoc::ResolveSubpageReferences(CPrjItem* page, const CObList& subpages) {
  if (!page) return 0;
  return page->GetObjectList()->RelinkSubpageRefs(subpages) ? 1 : 0;
}

BOOL CPrjDoc::RelinkSubpageReferences(CPrjItem* page) {
  if (!page) return FALSE;
  // All pages are offered as targets here, while CheckSubpageReferences passes only the subpages.
  Wrappers pages(m_items, false);
  return page->GetObjectList()->RelinkSubpageRefs(pages.list);
}

// A page counts as open while it has at least one snapshot; CountOpenPages and CloseAllPages go by
// that. Opening a page again makes it the active one but takes no second snapshot, so the state
// saved at the first opening stays.
void CPrjDoc::OpenPage(CPrjItem* page) {
  if (!page) return;
  m_pActivePageItem = page;
  if (page->GetSnapshotCount() == 0) page->TakeSnapshot();
}

// Each call to OpenPage replaces the active page, so the last page opened in list order is the
// active one afterwards.
void CPrjDoc::OpenAllPages() {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && !page->IsSoundManagerPage()) OpenPage(page);
  }
}

CPrjItem* CPrjDoc::OpenPagesFromList(const CString& name) {
  CPrjItem* page = FindPageByName(name);
  if (page) OpenPage(page);
  return page;
}

int CPrjDoc::CountOpenPages() const {
  int open = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    const CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && page->GetSnapshotCount() > 0) ++open;
  }
  return open;
}

BOOL CPrjDoc::CloseAllPages(BOOL ask) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page || page->GetSnapshotCount() == 0) continue;
    BOOL changed = FALSE, hadChanges = FALSE;
    if (ask) {
      const int answer = page->PromptKeepChanges(&hadChanges);
      // Cancel stops at this page: the pages handled before it stay closed, the later ones stay
      // open and the active page is left as it was.
      if (answer == IDCANCEL) return FALSE;
      if (answer == IDYES) {
        SetProjectModified(TRUE, TRUE);
        changed = TRUE;
      }
    } else {
      // The page's history goes with its editor; changes only it knew of
      // stay counted by the project.
      changed = hadChanges = page->IsModified();
      if (changed) SetProjectModified(TRUE, FALSE);
      while (page->GetSnapshotCount() > 0) page->RestoreSnapshot(0, 0, 1);
    }
    // The history is freed only after the modified state has been carried over to the project,
    // because IsModified could no longer learn of those changes from it.
    page->FreeUndoHistory();
    if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyPageClosed(page, changed, hadChanges);
  }
  m_pActivePageItem = nullptr;
  return TRUE;
}

// ---- Object types and hard keys --------------------------------------------------------------

void CPrjDoc::RebuildValidObjectTypes() {
  m_validObjects.clear();
  // The panel itself keeps the place of this walk between the calls, and an id of 0 ends it, so no
  // other walk over the same panel may be started in between.
  for (int id = GetPanel().GetFirstObjectID(); id != 0; id = GetPanel().GetNextObjectID())
    m_validObjects.emplace_back(id);
}

int CPrjDoc::IsObjectTypeSupported(int typeId) { return GetPanel().IsObjectIDInList(typeId) ? 1 : 0; }

void CPrjDoc::SyncProjectHardKeys() {
  // A negative answer from the panel library counts as no keys. When both the stored count and the
  // list's length already agree with the panel, nothing is touched and the existing key
  // assignments stay.
  const int count = std::max(0, pnlGetMaxHardKeysForPanel(m_strPanelType));
  if (count == m_prjData.m_nHardKeyCount && static_cast<int>(m_prjData.m_hardKeys.size()) == count) return;
  m_prjData.m_nHardKeyCount = count;
  qv::document::ResizeHardKeys(m_prjData.m_hardKeys, [this] { m_prjData.ResetHardKeys(); });
}

void CPrjDoc::SyncPageHardKeys(CPrjItem* page) {
  if (!page) return;
  CPageData& data = *page->GetPageData();
  // A page that uses the project's keys follows the project's count, so SyncProjectHardKeys has to
  // run first after a change of panel type. Other pages take the panel's own number of page keys.
  const int count =
      data.m_bUseProjectKeys ? m_prjData.m_nHardKeyCount : std::max(0, pnlGetHardKeysForPageForPanel(m_strPanelType));
  if (count == data.m_nHardKeyCount && static_cast<int>(data.m_hardKeys.size()) == count) return;
  data.m_nHardKeyCount = count;
  qv::document::ResizeHardKeys(data.m_hardKeys, [&data] { data.ResetHardKeys(); });
}

void CPrjDoc::SyncAllPageHardKeys() {
  const int count = std::max(0, pnlGetHardKeysForPageForPanel(m_strPanelType));
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    // Subpages are passed over: this pass gives key lists only to full pages.
    if (!page || page->IsSubpage()) continue;
    CPageData& data = *page->GetPageData();
    if (count == data.m_nHardKeyCount && static_cast<int>(data.m_hardKeys.size()) == count) continue;
    data.m_nHardKeyCount = count;
    qv::document::ResizeHardKeys(data.m_hardKeys, [&data] { data.ResetHardKeys(); });
  }
}

void CPrjDoc::ApplyHardKeyWakeUp() {
  m_prjData.ApplyHardKeyWakeUp();
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && !page->IsSubpage()) page->GetPageData()->ApplyHardKeyWakeUp();
  }
}

// ---- Modification state and undo -------------------------------------------------------------

int CPrjDoc::SetProjectModified(BOOL modified, BOOL notify) {
  CQuorvelApp& app = GetProgram();
  BOOL wasModified = FALSE;
  if (modified) {
    // While an automatic save is running the time of the last change stands still, so saving the
    // backup does not itself look like a new change.
    if (!m_bAutoSave) m_lastModified = std::chrono::system_clock::now();
    // The old state must be read before m_bModified is overwritten below. It is asked for only in
    // wizard mode, because IsModified walks all pages and their histories.
    if (app.IsWizardMode()) wasModified = IsModified();
  }
  m_bModified = modified;
  return (app.IsWizardMode() && modified && notify && !wasModified) ? 1 : 0;
}

BOOL CPrjDoc::IsModified() { return IsModifiedExcept(nullptr); }

BOOL CPrjDoc::IsModifiedExcept(const CActionHistory* ignored) {
  if (m_bModified) return TRUE;
  CQuorvelApp& app = GetProgram();
  // Asking has a side effect: unless the flag above already settled the answer, this project
  // becomes its program's active document.
  if (app.GetActiveDocument() != this) app.SetActiveDocument(this);
  // For a template the undo histories do not count; only the project's flag and the pages' own
  // flags can make it modified.
  const BOOL histories = !IsTemplate();
  // The history passed as ignored is left out here and in the page loop, so a caller can learn
  // whether anything apart from that one history has changed.
  if (histories && m_pUndoHistory && m_pUndoHistory.get() != ignored && m_pUndoHistory->IsModifiedSinceSave())
    return TRUE;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page) continue;
    if (page->GetModifiedFlag()) return TRUE;
    const CActionHistory* history = page->GetUndoHistory();
    if (histories && history && history != ignored && history->IsModifiedSinceSave()) return TRUE;
  }
  return FALSE;
}

std::chrono::system_clock::time_point CPrjDoc::GetLastModifiedTime() const {
  using TimePoint = std::chrono::system_clock::time_point;
  TimePoint latest = m_lastModified;
  auto later = [&latest](TimePoint t) {
    // A default time point means "unknown": it never replaces a known time, and any known time
    // replaces it.
    if (t != TimePoint{} && (latest == TimePoint{} || t > latest)) latest = t;
  };
  // A history that never changed tells nothing.
  auto history = [&later](const CActionHistory* h) {
    if (h && (h->GetUndoCount() > 0 || h->GetRedoCount() > 0)) later(h->GetChangeTime());
  };
  history(m_pUndoHistory.get());
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (!page) continue;
    // A page's time is used only while its flag is set, since a page that is not modified has no
    // change to date.
    if (page->GetModifiedFlag()) later(page->GetModifiedTime());
    history(page->GetUndoHistory());
  }
  return latest;
}

void CPrjDoc::AddUndoAction(std::unique_ptr<CActionStep> step) {
  // An empty step is dropped before m_bUndoChanged is set, so an action that did nothing leaves
  // neither an undo entry nor a mark.
  if (!step || step->IsEmpty()) return;
  m_bUndoChanged = TRUE;
  m_pUndoHistory->AddStep(std::move(step), 0);
}

BOOL CPrjDoc::IsNameFreeInUndoHistory(const CString& name) const {
  return m_pUndoHistory && m_pUndoHistory->HoldsPageName(name) ? FALSE : TRUE;
}

int CPrjDoc::GetNextPageNumber(BOOL subpage, const std::vector<CPrjItem*>& tracked) const {
  // With fewer than two tracked pages the answer is 1 without looking at their names.
  if (tracked.size() < 2) return 1;
  const CString word = subpage ? "Subpage" : "Page";
  bool used[256] = {};
  for (const CPrjItem* page : tracked) {
    if (!page) continue;
    const CString name = page->GetPageName();
    int at = -1;
    // The last occurrence of the word counts, so "Page2Page7" stands for 7. The search minds case,
    // which keeps "Subpage4" from being taken for a "Page".
    for (int i = name.Find(word); i >= 0; i = name.Find(word, i + 1)) at = i;
    if (at < 0) continue;
    const CString rest = name.Mid(at + word.GetLength());
    // What follows the word must be one to three digits and nothing else, which also keeps atoi in
    // range: "Page12" counts, "Page 12" and "Page12b" do not. Values of 256 and more pass here but
    // fall to the range check below.
    if (rest.IsEmpty() || rest.GetLength() > 3 || rest.SpanIncluding("0123456789") != rest) continue;
    const int number = std::atoi(rest);
    if (number >= 1 && number <= 255) used[number] = true;
  }
  // The lowest gap is used: with "Page1" and "Page3" tracked, the next number is 2. Only when all
  // of 1 to 255 are taken does the number of tracked pages serve instead.
  for (int number = 1; number <= 255; ++number)
    if (!used[number]) return number;
  return static_cast<int>(tracked.size());
}

void CPrjDoc::Undo() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  if (!m_pUndoHistory) return;
  m_bUndoChanged = TRUE;
  m_pUndoHistory->Undo();
}

void CPrjDoc::Redo() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  if (!m_pUndoHistory) return;
  m_bUndoChanged = TRUE;
  m_pUndoHistory->Redo();
}

// The project's history and those of all pages must be marked together, since IsModifiedExcept
// asks each of them. The m_bModified flag and the pages' own flags are not cleared here.
void CPrjDoc::MarkUndoSavePoint() {
  if (m_pUndoHistory) m_pUndoHistory->MarkSavePoint();
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && page->GetUndoHistory()) page->GetUndoHistory()->MarkSavePoint();
  }
}

void CPrjDoc::ForgetUndoRecordsOf(const CObject* object) {
  if (!object) return;
  // The object may be a page or something on a page, so the project's history is purged in both
  // ways. The pages' histories are purged of it as an object only.
  if (m_pUndoHistory) {
    m_pUndoHistory->PurgeObject(object);
    m_pUndoHistory->PurgePageItem(object);
  }
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(m_items.GetNext(pos));
    if (page && page->GetUndoHistory()) page->GetUndoHistory()->PurgeObject(object);
  }
}

void CPrjDoc::SyncFeedbackTypeByJoin(CDrawObj* button) {
  // Join 0 means that no join is assigned. Without this test all unassigned push buttons would be
  // treated as a group and given the same setting.
  if (!button || button->GetClassID() != 20 || button->GetMainJoin() == 0) return;
  TakePushButtonOnJoin(m_items, button->GetMainJoin(), [button](CPrjItem& page, CPushButton& other) {
    if (&other != button && other.m_nOptionA != button->m_nOptionA) {
      other.m_nOptionA = button->m_nOptionA;
      page.UpdateObjectViews(ViewUpdate::kObject, &other);
    }
    // Answering false keeps the walk going, so all buttons on the join are brought in line and not
    // just the first.
    return false;
  });
}

int CPrjDoc::FindButtonNumberForJoin(int join) const {
  int type = 0;
  // The first button found on the join decides, as the true answer ends the walk. With no button
  // on it the result is 0.
  TakePushButtonOnJoin(m_items, join, [&type](CPrjItem&, CPushButton& button) {
    type = button.GetFeedbackType();
    return true;
  });
  return type;
}

CString CPrjDoc::GetAutoSavePath() const { return GetProjectFilePath() + ".ASV"; }

int CPrjDoc::NeedsAutoSave() {
  if (IsTemplate()) return 0;
  CQuorvelApp& app = GetProgram();
  if (app.m_bSaveAs || app.m_bConversionInProgress || app.m_bSaveInProgress) return 0;
  const CString path = GetProjectFilePath();
  if (path.IsEmpty()) return 0;
  // A path without a folder part means the current directory, which access() must be given as ".".
  const std::string folder = qv::NativePath(CPathName(path).GetDirectory());
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return 0;
  // An existing project file must be writable, but one that has not been written yet is no
  // obstacle.
  if (::access(qv::NativePath(path).c_str(), F_OK) == 0 && ::access(qv::NativePath(path).c_str(), W_OK) != 0) return 0;
  const auto lastChange = GetLastModifiedTime();
  if (lastChange <= m_unchangedSince) return 0;
  struct stat st;
  // No backup file yet means one is due, given that the checks above found a change to protect.
  if (::stat(qv::NativePath(GetAutoSavePath()).c_str(), &st) != 0) return 1;
  // The file time has whole seconds while the change time is finer. A change at second 5.4 with a
  // backup written later in that same second compares as 5.4 against 5.0, so the backup is made
  // once more rather than missed.
  const auto backupTime = std::chrono::system_clock::from_time_t(st.st_mtime);
  return lastChange > backupTime ? 1 : 0;
}

// ---- Interlock and sequence groups -----------------------------------------------------------

void CPrjDoc::CollectInterlocks() {
  // Without a logic group the stored interlocks stay untouched. With one, its count sizes the
  // array first, and the loop stops at the array's end even if the walk were to yield more names.
  if (!m_pLogicGroup) return;
  m_prjData.m_nInterlockCount = m_pLogicGroup->GetInterlockCount();
  m_prjData.AllocInterlockGroups();
  size_t i = 0;
  for (CString name = m_pLogicGroup->GetFirstInterlockName(); !name.IsEmpty() && i < m_prjData.m_interlocks.size();
       name = m_pLogicGroup->GetNextInterlockName(), ++i) {
    CInterlockGroup& group = m_prjData.m_interlocks[i];
    group.m_strName = name;
    // This walk over joins runs inside the walk over names. Both keep their place within the logic
    // group, the names ending with an empty string and the joins with 0.
    for (int join = m_pLogicGroup->GetFirstInterlockJoin(name); join != 0;
         join = m_pLogicGroup->GetNextInterlockJoin(name))
      group.m_joins.Add(static_cast<WORD>(join));
  }
}

// The counterpart of CollectInterlocks: it adds the stored groups and joins to the logic group
// without clearing it first, so groups already there remain.
void CPrjDoc::RestoreInterlocks() {
  CLogicGroup* group = CreateLogicGroup();
  for (const CInterlockGroup& interlock : m_prjData.m_interlocks) {
    group->AddInterlock(interlock.m_strName);
    for (WORD join : interlock.m_joins) group->AddInterlockJoin(interlock.m_strName, join);
  }
}

void CPrjDoc::CollectSequences() {
  if (!m_pLogicGroup) return;
  m_prjData.m_nSequenceCount = m_pLogicGroup->GetTotalSequenceGroup();
  m_prjData.AllocSequenceGroups();
  size_t i = 0;
  // A group join of 0 marks the end of the walk, so 0 cannot serve as a real sequence group's join
  // here.
  for (int join = m_pLogicGroup->GetFirstSequenceGroup(); join != 0 && i < m_prjData.m_sequences.size();
       join = m_pLogicGroup->GetNextSequenceGroup(), ++i) {
    m_prjData.m_sequences[i].m_nGroupJoin = join;
    m_prjData.m_sequences[i].m_strItems = m_pLogicGroup->GetSequenceItems(join);
  }
}

void CPrjDoc::RestoreSequences() {
  CLogicGroup* group = CreateLogicGroup();
  for (const CSequenceGroup& sequence : m_prjData.m_sequences)
    group->AddSequenceGroup(sequence.m_nGroupJoin, sequence.m_strItems);
}

int CPrjDoc::RebuildInterlocks() {
  const int removed = CreateLogicGroup()->RemoveAllInterlockGroups();
  CollectInterlocks();
  return removed;
}

int CPrjDoc::RenameInterlock(const CString& oldName, const CString& newName) {
  const int result = CreateLogicGroup()->RenameInterlockGroup(oldName, newName);
  // The logic group is where edits are made, and m_prjData holds the copy of it. Each editing
  // method therefore collects again afterwards, or the project data would keep the old names.
  CollectInterlocks();
  return result;
}

int CPrjDoc::AddInterlockGroup(const CString& name) {
  CreateLogicGroup()->AddInterlock(name);
  CollectInterlocks();
  return 1;
}

int CPrjDoc::DeleteInterlockGroup(const CString& name) {
  const int result = CreateLogicGroup()->DeleteInterlockGroup(name);
  CollectInterlocks();
  return result;
}

// ---- Kelvo Graphics ids and reports ------------------------------------------------------------

void CPrjDoc::RegisterKelvoObjectId(CObject* owner, int id) {
  // Ids of 0 and below mean "no id" and are ignored. Registering an id again silently replaces the
  // former object. The map does not own what it points to, so an object that goes away must be
  // unregistered.
  if (id > 0) m_kelvoIds[id] = owner;
}

void CPrjDoc::RegisterObjectId(int id, CDrawObj* object) { RegisterKelvoObjectId(object, id); }

void CPrjDoc::UnregisterKelvoObjectId(int id) {
  if (id > 0) m_kelvoIds.erase(id);
}

CObject* CPrjDoc::FindKelvoObject(int id) const {
  const auto it = m_kelvoIds.find(id);
  return it == m_kelvoIds.end() ? nullptr : it->second;
}

void CPrjDoc::AddUnsupportedObject(const CString& text) {
  // Each text is listed once however often it occurs, compared exactly; AddUnsupportedFeature does
  // the same for its own list.
  for (const CString& s : m_unsupportedObjects)
    if (s == text) return;
  m_unsupportedObjects.Add(text);
}

void CPrjDoc::ClearUnsupportedLists() {
  m_unsupportedObjects.RemoveAll();
  m_unsupportedFeatures.RemoveAll();
}

void CPrjDoc::GetUnsupportedLists(CStringArray& objects, CStringArray& features) const {
  objects.Copy(m_unsupportedObjects);
  features.Copy(m_unsupportedFeatures);
}

void CPrjDoc::AddUnsupportedFeature(const CString& text) {
  for (const CString& s : m_unsupportedFeatures)
    if (s == text) return;
  m_unsupportedFeatures.Add(text);
}

BOOL CPrjDoc::IsProtectedJoin(int kind, int join) const {
  const CPrjProtect& protect = m_prjData.m_protect;
  // Join 0 stands for "not assigned" and is never protected. Any kind other than digital and
  // analog is looked up among the serial joins.
  if (join == 0) return FALSE;
  if (kind == kDigitalJoin) return protect.IsProtectedDigitalJoin(join);
  return kind == kAnalogJoin ? protect.IsProtectedAnalogJoin(join) : protect.IsProtectedSerialJoin(join);
}

// ---- Control library manifest and project information files ----------------------------------

void CPrjDoc::LoadManifestXmlFlash() {
  // The manifest lies in the "Controls" folder of the application's
  // controls folder, else of the control library's system folder; a
  // library that an earlier program wrote keeps it in the folder itself.
  CString folder = GetProgram().m_strControlsFolder;
  if (folder.IsEmpty()) folder = RichPageState().systemControlsFolder;
  CString path;
  for (const CString& candidate : {qv::JoinPath(qv::JoinPath(folder, "Controls"), "LibraryManifest.xml"),
                                   qv::JoinPath(folder, "LibraryManifest.xml")}) {
    // With no folder known the candidates would be relative paths that could match something in
    // the current directory, so they are not even tried.
    if (folder.IsEmpty() || !CPathName(candidate).Exists()) continue;
    path = candidate;
    break;
  }
  m_bManifestLoaded = FALSE;
  if (path.IsEmpty()) return;
  auto manifest = std::make_unique<TiXmlDocument>();
  std::string why;
  if (!qv::xml::Load(*manifest, qv::NativePath(path), TIXML_DEFAULT_ENCODING, &why)) {
    const CString refusal = "The control library's manifest " + path + " was not read: it " + why.c_str();
    // UseProjectContext tries again as long as no manifest is loaded, so the same refusal could
    // come up repeatedly; it is logged only when its text differs from the last one. A successful
    // read clears the memory.
    if (refusal != m_manifestRefusal) LogMessage(refusal);
    m_manifestRefusal = refusal;
    return;
  }
  m_manifestRefusal.Empty();
  m_pManifest = std::move(manifest);
  m_bManifestLoaded = TRUE;
}

void CPrjDoc::ClearManifestXmlFlash() {
  if (!m_bManifestLoaded) return;
  m_pManifest.reset();
  m_bManifestLoaded = FALSE;
}

CString CPrjDoc::GetPanelTypeFromProjectName(const CString& infoFile) {
  char buffer[80] = {};
  // The type comes from the TargetName entry in the file's Properties section. A missing file or
  // entry gives an empty string, and the buffer limits the result to 79 characters.
  GetPrivateProfileString("Properties", "TargetName", "", buffer, sizeof buffer, infoFile);
  return CString(buffer);
}

// ---- Remembered grid rows ----------------------------------------------------------------------------

const CPrjDoc::RememberedRows* CPrjDoc::FindRememberedRows(const CString& name) const {
  // The result points into the vector, so it holds only until a record is added or forgotten.
  for (const RememberedRows& record : m_rememberedRows)
    if (record.name == name) return &record;
  return nullptr;
}

void CPrjDoc::RememberRows(const CString& name, int selectedRow, int topRow) {
  // An existing record gets new row numbers in place and keeps its remembered tree; a new record
  // starts without one.
  for (RememberedRows& record : m_rememberedRows)
    if (record.name == name) {
      record.selectedRow = selectedRow;
      record.topRow = topRow;
      return;
    }
  m_rememberedRows.emplace_back(name, selectedRow, topRow);
}

CPrjDoc::RememberedRows::RememberedRows(const CString& kind, int selected, int top)
    : name(kind), selectedRow(selected), topRow(top) {}
CPrjDoc::RememberedRows::RememberedRows(RememberedRows&&) noexcept = default;
CPrjDoc::RememberedRows& CPrjDoc::RememberedRows::operator=(RememberedRows&&) noexcept = default;
CPrjDoc::RememberedRows::~RememberedRows() = default;

void CPrjDoc::RememberGridState(const CString& name, int selectedRow, int topRow, const CProperty* tree) {
  RememberRows(name, selectedRow, topRow);
  // RememberRows has just made sure that a record of this name exists, so the index cannot be -1
  // here.
  RememberedRows& record = m_rememberedRows[static_cast<size_t>(FindGridStateIndex(name))];
  // Without a tree only the rows are updated, and a tree remembered earlier stays.
  if (!tree) return;
  if (record.tree) {
    // The old children go before the new ones are copied in; otherwise each call would add another
    // set below the same root.
    record.tree->DeleteChildren();
  } else {
    record.tree = std::make_unique<CProperty>(0, tree->GetName().GetString(), tree->GetDisplayName().GetString(), 0);
  }
  record.tree->DuplicateChildrenOf(tree, 0);
}

int CPrjDoc::FindGridStateIndex(const CString& name) const {
  for (size_t i = 0; i < m_rememberedRows.size(); ++i)
    if (m_rememberedRows[i].name == name) return static_cast<int>(i);
  return -1;
}

void CPrjDoc::ForgetGridState(const CString& name) {
  if (const int at = FindGridStateIndex(name); at >= 0) m_rememberedRows.erase(m_rememberedRows.begin() + at);
}

BOOL CPrjDoc::HasPageItem(const CPrjItem* page) const {
  if (!page) return FALSE;
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (AsPage(m_items.GetNext(pos)) == page) return TRUE;
  return FALSE;
}

// ---- Item iteration ------------------------------------------------------------------------------

CObject* CPrjDocIterator::NextOfKind(const CRuntimeClass* cls, bool anyCreation) {
  if (!m_pDocument) return nullptr;
  const CObList& items = m_pDocument->GetItemList();
  while (m_pos) {
    // GetNext moves the iterator on before the item is returned, so the caller may remove the item
    // it was given and still continue.
    CObject* item = items.GetNext(m_pos);
    if (!item->IsKindOf(cls)) continue;
    // The cast is valid only because callers pass anyCreation as false just for the resource
    // class. An iteration over another class must pass true, as the page iteration does.
    if (!anyCreation && static_cast<CResourceItem*>(item)->GetCreationFlag()) continue;
    return item;
  }
  return nullptr;
}

CPrjItem* CPrjDocIterator::GetFirstPage() {
  m_pos = m_pDocument ? m_pDocument->GetItemList().GetHeadPosition() : nullptr;
  return GetNextPage();
}

// A set of pointers is ordered by address, which says nothing about the project, so the document
// is walked and the wanted pages are picked out in passing. The walk ends early once all have been
// found.
std::vector<CPrjItem*> PagesInProjectOrder(CPrjDoc* document, const std::set<CPrjItem*>& pages) {
  std::vector<CPrjItem*> ordered;
  ordered.reserve(pages.size());
  CPrjDocIterator it(document);
  for (CPrjItem* page = it.GetFirstPage(); page && ordered.size() < pages.size(); page = it.GetNextPage())
    if (pages.count(page)) ordered.push_back(page);
  // A page the document does not list (none should be) keeps its place after them.
  if (ordered.size() < pages.size())
    for (CPrjItem* page : pages)
      if (std::find(ordered.begin(), ordered.end(), page) == ordered.end()) ordered.push_back(page);
  return ordered;
}

CPrjItem* CPrjDocIterator::GetNextPage() { return static_cast<CPrjItem*>(NextOfKind(RUNTIME_CLASS(CPrjItem), true)); }

CResourceItem* CPrjDocIterator::GetFirstResource() {
  m_pos = m_pDocument ? m_pDocument->GetItemList().GetHeadPosition() : nullptr;
  return GetNextResource();
}

CResourceItem* CPrjDocIterator::GetNextResource() {
  return static_cast<CResourceItem*>(NextOfKind(RUNTIME_CLASS(CResourceItem), false));
}

CResourceItem* CPrjDocIterator::GetFirstAnyResource() {
  m_pos = m_pDocument ? m_pDocument->GetItemList().GetHeadPosition() : nullptr;
  return GetNextAnyResource();
}

CResourceItem* CPrjDocIterator::GetNextAnyResource() {
  return static_cast<CResourceItem*>(NextOfKind(RUNTIME_CLASS(CResourceItem), true));
}

CResourceItem* CPrjDocIterator::FindLikeResource(const CResourceItem* item) {
  if (!item) return nullptr;
  // The search restarts this iterator's own position, so a caller in the middle of a loop needs a
  // second iterator for it. Names are compared without regard to case, and the given item itself
  // can be the match.
  for (CResourceItem* r = GetFirstAnyResource(); r; r = GetNextAnyResource())
    if (r->GetType() == item->GetType() && r->GetFileName().CompareNoCase(item->GetFileName()) == 0) return r;
  return nullptr;
}

int CPrjDocIterator::GetItemIndex(const CDocItem* item) const {
  if (!m_pDocument) return -1;
  const CObList& items = m_pDocument->GetItemList();
  int index = -1;
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    ++index;
    if (items.GetNext(pos) == item) return index;
  }
  return index;
}

// The index is zero-based and counts all items, resources as well as pages, unlike
// GetObjectPageAt. A negative index or one past the end gives null.
CDocItem* CPrjDocIterator::GetItemAt(int index) const {
  if (!m_pDocument || index < 0) return nullptr;
  POSITION pos = m_pDocument->GetItemList().FindIndex(index);
  return pos ? static_cast<CDocItem*>(m_pDocument->GetItemList().GetAt(pos)) : nullptr;
}

void CPrjDocIterator::InsertItemAt(std::unique_ptr<CDocItem> item, int index) {
  // The item was passed by ownership, so without a document it is destroyed when the call returns.
  if (!m_pDocument || !item) return;
  if (index <= 0) {
    m_pDocument->AddItem(std::move(item));
    return;
  }
  // The list inserts behind a position, so the item before the wanted place is looked up: for
  // index 2 that is item 1, and the new one becomes item 2. An index beyond the end appends
  // instead.
  POSITION pos = m_pDocument->GetItemList().FindIndex(index - 1);
  if (!pos) {
    m_pDocument->AddItem(std::move(item));
    return;
  }
  m_pDocument->InsertItemAfter(pos, std::move(item));
  // The iterator is left on the item before the new one, so the next step of an iteration looks at
  // that item first and then at the new one.
  m_pos = pos;
}
