#include "qvdocument/toolsession.h"
#include "qvshell/toollink.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/pathname.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/placeholders.h"
#include "qvobjects/projectapps.h"
#include "qvproperties/property.h"
#include "qvshell/shell.h"
#include "qvui/clipboard.h"
#include "qvui/clock.h"
#include "qvui/messages.h"
#include "toolitems.h"

namespace qv::automation {

namespace {

struct MessageTable {
  UINT ids[kToolMessageCount] = {};
  MessageTable() {
    for (size_t i = 0; i < kToolMessageCount; ++i) ids[i] = qvui::RegisterWindowMessage(kToolMessageNames[i]);
  }
};

const MessageTable& Messages() {
  static const MessageTable table;
  return table;
}

// Registered during static initialisation, in the order of the set.
const MessageTable& g_registered = Messages();

}  // namespace

UINT ToolMessageId(const char* name) {
  // Message names are compared without regard to ASCII case, as they are
  // registered.
  for (size_t i = 0; name && i < kToolMessageCount; ++i)
    if (qv::EqualNoCase(kToolMessageNames[i], name)) return Messages().ids[i];
  return 0;
}

const char* ToolMessageName(UINT id) {
  for (size_t i = 0; id && i < kToolMessageCount; ++i)
    if (Messages().ids[i] == id) return kToolMessageNames[i];
  return nullptr;
}

CToolLink::CToolLink(CQuorvelShell& owner) : m_owner(owner) {
  (void)g_registered;
  m_wait.tickCount = [] { return qvui::GetTickCount(); };
  m_wait.prompt = [](const CString& text, UINT style) { return AppMessageBox(text, style); };
  m_wait.isModalOpen = [] { return FALSE; };
  m_wait.hasDebugSwitch = [this] { return HasSwitchFile("_debugwizard_"); };
}

CToolLink::~CToolLink() = default;

// ---- Items --------------------------------------------------------------------------

CString CToolLink::GetItemPath(const CObject* item) {
  if (auto* page = dynamic_cast<const CPrjItem*>(item)) return page->GetPageName();
  if (auto* document = dynamic_cast<const CPrjDoc*>(item)) return document->GetProjectFilePath();
  if (auto* widget = dynamic_cast<const CWidget*>(item)) return CString("Widgets\\") + widget->m_strName;
  if (auto* app = dynamic_cast<const CEmbedApp*>(item))
    return CString("Embedded Applications\\") + app->GetDisplayName();
  return CString();
}

int CToolLink::GetItemKind(const CObject* item) {
  if (dynamic_cast<const CPrjDoc*>(item)) return -2;
  if (dynamic_cast<const CPrjItem*>(item)) return -3;
  if (dynamic_cast<const CWidget*>(item)) return -4;
  if (dynamic_cast<const CEmbedApp*>(item)) return -5;
  return -1;
}

CString CToolLink::FindPageItem(const CString& given, int* kind, CObject** item, CPrjDoc* document) const {
  if (kind) *kind = -1;
  if (item) *item = nullptr;
  CPrjDoc* doc = document ? document : m_pDocument;
  if (!doc) return CString();
  CString name = given;
  if (name.IsEmpty() && m_pCurrentPage) {
    if (auto* project = dynamic_cast<CPrjDoc*>(m_pCurrentPage))
      name = project->GetProjectFilePath();
    else
      name = GetItemPath(m_pCurrentPage);
  }
  CPrjItem* page = nullptr;
  if (CPrjItem* active = doc->GetActivePageItem(); active && active->GetPageName() == name) page = active;
  if (!page) {
    if (name.CompareNoCase(doc->GetProjectFilePath()) == 0) {
      if (kind) *kind = -2;
      if (item) *item = doc;
      return name;
    }
    const int slash = name.Find('\\');
    if (slash >= 0) {
      const CString head = name.Left(slash);
      const CString tail = name.Mid(slash + 1);
      if (head == "Widgets") {
        if (kind) *kind = -4;
        CWidgetList* widgets = doc->GetWidgetList();
        for (int i = 0; widgets && i < widgets->GetCount(); ++i) {
          CWidget* widget = widgets->GetAt(i);
          if (widget->m_strName == tail) {
            if (item) *item = widget;
            return tail;
          }
        }
        return CString();
      }
      if (head == "Embedded Applications") {
        if (kind) *kind = -5;
        CEmbedAppList* apps = doc->GetEmbedAppList();
        for (int i = 0; apps && i < apps->GetCount(); ++i) {
          CEmbedApp* app = apps->GetAt(i);
          if (app->GetDisplayName() == tail) {
            if (item) *item = app;
            return tail;
          }
        }
        return CString();
      }
    }
  }
  if (!page || !page->GetDocument()) page = doc->FindPageByName(name);
  if (!page) return CString();
  if (kind) *kind = -3;
  if (item) *item = page;
  return name;
}

CObject* CToolLink::FindObject(int id, CPrjDoc* document) const {
  if (document) return document->FindKelvoObject(id);
  if (!m_pDocument) return nullptr;
  if (auto* object = dynamic_cast<const CDrawObj*>(m_pCurrentItem);
      object && object->GetDocument() == m_pDocument && object->m_nKelvoObjectId == id)
    return const_cast<CDrawObj*>(object);
  return m_pDocument->FindKelvoObject(id);
}

void CToolLink::OnObjectDeleted(const CObject* item) {
  if (item && item == m_pChangedItem) m_pChangedItem = nullptr;
  if (item && item == m_pDocument) {
    m_pDocument = nullptr;
    m_programmedJoins.clear();
    m_pCurrentPage = nullptr;
    m_strCurrentItemName.Empty();
  } else if (!m_strCurrentItemName.IsEmpty() && m_strCurrentItemName == GetItemPath(item)) {
    m_strCurrentItemName.Empty();
  } else if (item != m_pCurrentItem) {
    return;
  }
  m_pCurrentItem = nullptr;
}

CPrjDoc* CToolLink::DocumentOf(const CObject* item) const {
  if (auto* page = dynamic_cast<const CPrjItem*>(item)) return page->GetDocument();
  if (auto* widget = dynamic_cast<const CWidget*>(item)) return dynamic_cast<CPrjDoc*>(widget->GetDocument());
  return nullptr;
}

void CToolLink::MakeCurrent(CPrjDoc* document) {
  if (document != m_owner.GetActiveDocument()) m_owner.SetActiveDocument(document, FALSE, FALSE);
}

// ---- Notification channel --------------------------------------------------------------

int CToolLink::IsBusy() const {
  if (IsQuietMode()) return 1;
  if (m_bCreateInterlockOpen || m_bEditInterlockOpen) return 1;
  return m_strOpeningPath.IsEmpty() && m_strSavingPath.IsEmpty() && m_strCompilingPath.IsEmpty() ? 0 : 1;
}

void CToolLink::PostNotification(const std::string& tool, UINT message, int wparam, int lparam, BOOL noWait) {
  if (m_suppressOnce.erase(message)) return;
  if (IsBusy()) return;
  // While a waited-for event is outstanding everything else is dropped,
  // not queued.
  if (m_nOutstanding != 0 || m_bHeldBack) return;
  const bool counted = m_waitFor.count(message) != 0;
  if (counted) ++m_nOutstanding;
  if (m_channel) m_channel->Post(tool, message, wparam, lparam);
  // The tool is blocked in its own call and could not answer.
  if (noWait || m_bCallInProgress) return;
  if (counted) WaitForEventProcessed();
}

DWORD CToolLink::SecondsSinceTick(DWORD tick, DWORD now) {
  const DWORD difference = tick > now ? 0xFFFFFFFFu - tick + now : now - tick;
  return difference / 1000;
}

CString CToolLink::StopPrompt(const CString& toolName) {
  return CString("Norvane Quorvel has been waiting for ") +
         (toolName.IsEmpty() ? CString("an external application") : toolName) +
         " to respond to your last action.  If " +
         (toolName.IsEmpty() ? CString("the external application") : toolName) +
         " appears to be idle, you may tell Quorvel to stop waiting.\n\nDo you want Quorvel to continue waiting?";
}

const char* CToolLink::DebugPrompt() {
  return "Norvane Quorvel is waiting for the last event to be processed.  Do you want Quorvel to continue waiting "
         "while you debug?  Press Cancel for Quorvel to continue waiting and not ask you this again.";
}

bool CToolLink::ToolHoldsTheWait(DWORD totalWait) const {
  if (m_strToolWindowName.IsEmpty()) return false;
  const std::optional<CToolWindowLook> tool =
      m_wait.findToolWindow ? m_wait.findToolWindow(m_strToolWindowName) : std::nullopt;
  if ((tool && tool->enabled) || totalWait >= 30) return tool && tool->hasEnabledPopup;
  return true;
}

int CToolLink::WaitForEventProcessed() {
  if (m_nOutstanding == 0) return 1;
  CBusyScope waitCursor(CBusyScope::kWaitCursor);
  // The designer's stroke under way is kept for after the wait, the rest
  // of the input meanwhile thrown away; quiet, nothing is given back.
  struct InputHeld {
    const CWaitHost& wait;
    explicit InputHeld(const CWaitHost& w) : wait(w) {
      if (wait.holdInput) wait.holdInput();
    }
    ~InputHeld() {
      if (wait.releaseInput) wait.releaseInput(IsQuietMode() ? FALSE : TRUE);
    }
    InputHeld(const InputHeld&) = delete;
    InputHeld& operator=(const InputHeld&) = delete;
  } held(m_wait);
  int result = 1;
  m_dwTickMark = m_wait.tickCount();
  DWORD totalWait = 0;
  int idle = 0;
  const BOOL debugSwitch = m_wait.hasDebugSwitch ? m_wait.hasDebugSwitch() : FALSE;
  while (m_nOutstanding > 0) {
    // The tool's calls (its acknowledgement among them) run inside.
    if (m_wait.pump) m_wait.pump(true);
    if (m_nOutstanding <= 0) break;
    const DWORD elapsed = SecondsSinceTick(m_dwTickMark, m_wait.tickCount());
    if (elapsed <= 10) continue;
    totalWait += elapsed;
    if (idle != -1) idle += static_cast<int>(elapsed);
    // A modal dialog of the program holds the wait without asking, and so
    // does the tool while it is plainly at work: a window of its own stands
    // over its main window, or (for the first half minute) its main window
    // is held by a dialog or not there yet.
    if ((m_wait.isModalOpen && m_wait.isModalOpen()) || ToolHoldsTheWait(totalWait)) {
      m_dwTickMark = m_wait.tickCount();
      continue;
    }
    if (debugSwitch) {
      if (idle == -1 || idle < 30) continue;
      const int answer = m_wait.prompt(DebugPrompt(), MB_YESNOCANCEL | MB_ICONWARNING);
      if (answer == IDCANCEL) {
        idle = -1;
      } else if (answer == IDNO) {
        m_nOutstanding = 0;
        result = 0;
      } else {
        m_dwTickMark = m_wait.tickCount();
        idle = 0;
      }
      continue;
    }
    if (m_wait.prompt(StopPrompt(m_strToolWindowName), MB_YESNO | MB_ICONWARNING) == IDNO) {
      m_nOutstanding = 0;
      result = 0;
    } else {
      m_dwTickMark = m_wait.tickCount();
    }
  }
  return result;
}

// ---- Hiding, showing and ending the program -----------------------------------------------

BOOL CToolLink::HasSwitchFile(const char* name) const {
  // As the program's other switch files: beside the program or, for an
  // installed program, in the settings folder.
  return m_owner.ProgramFileExists(name);
}

int CToolLink::Hide() {
  const BOOL visible = m_window.isVisible ? m_window.isVisible() : FALSE;
  const BOOL debugWindow = HasSwitchFile("_debugquorvel_");
  if (!(IsQuietMode() && !visible)) {
    // A long operation holds the program: it stays on screen.
    if (::IsBusy()) return answer::kBusy;
    if (debugWindow) {
      if (m_window.show && !visible) m_window.show();
    } else if (visible && m_window.hide) {
      // Where the window was (and whether maximised) is kept for the show.
      m_owner.SaveMainWindowState();
      m_window.hide();
    }
    // The designer's folder mode is kept for the show; while hidden, pages
    // the tool makes take no folder unless the debug switch asks for it.
    m_nSavedDisplayFlag = m_owner.GetShowFolders();
    m_bDisplayFlagKept = TRUE;
    m_owner.SetShowFolders(HasSwitchFile("_debugfoldermode_") ? 1 : 0);
    // The trees follow none of the projects while nobody sees them.
    if (m_window.detachTrees) m_window.detachTrees(true);
  }
  m_bRefreshViews = debugWindow ? 1 : 0;
  // The moment of hiding, for the elapsed time that closing reports.
  if (HasSwitchFile("_showtimer_")) m_tHidden = std::time(nullptr);
  SetQuietMode(1);
  ResetCurrentItem();
  // The project tools close keeping what they show, and the grid shows
  // nothing while the program works unseen.
  for (int tool = 0; tool <= 3; ++tool) OpenCloseProjectTool(tool, FALSE, TRUE);
  if (m_window.clearPropertyGrid) {
    CPrjDoc* active = m_owner.GetActiveDocument();
    m_window.clearPropertyGrid(active ? active : m_pDocument);
  }
  m_nOutstanding = 0;
  return 0;
}

int CToolLink::Show() {
  const BOOL hiddenForTool = IsQuietMode() && m_bRefreshViews == 0;
  const BOOL visible = m_window.isVisible ? m_window.isVisible() : FALSE;
  if (IsQuietMode() || !visible) {
    m_bRefreshViews = 1;
    SetQuietMode(0);
    const BOOL minimized = m_window.isMinimized ? m_window.isMinimized() : FALSE;
    if ((hiddenForTool || !visible || minimized) && m_window.show) m_window.show();
    // The folder mode comes back only when a hiding kept it (a program made
    // quiet otherwise keeps the designer's).
    if (m_bDisplayFlagKept) {
      m_owner.SetShowFolders(m_nSavedDisplayFlag);
      if (m_window.setTreeFolderMode) m_window.setTreeFolderMode(m_nSavedDisplayFlag);
      m_bDisplayFlagKept = FALSE;
    }
    if (m_window.detachTrees) m_window.detachTrees(false);
    for (CPrjDoc* document : m_owner.App().GetProjectList()) document->RefreshJoinManager();
  }
  ResetCurrentItem();
  // What the tool copied while the program was hidden is not the user's.
  if (hiddenForTool) qv::ui::EmptyClipboard();
  return 0;
}

void CToolLink::Terminate() {
  // The frame closes without questions.
  SetQuietMode(1);
  m_owner.RequestClose();
}

// ---- Events to wait for, page options, server mode ---------------------------------------

int CToolLink::IsWaitingForPropertiesChanged() const {
  return IsEventToWaitFor(ToolMessageId("WM_WIZARD_PROPERTIESCHANGED")) ? 1 : 0;
}

void CToolLink::SetPageOption(int option, int value) {
  if (option != 0 && option != 1) return;
  qv::objects::DisplayOptions& options = m_owner.App().GetDisplayOptions();
  (option == 0 ? options.displayJoins : options.displayGroups) = value;
  if (!m_pDocument || !m_bRefreshViews) return;
  // Every page's views draw their objects again.
  CObList& pages = m_pDocument->GetItemList();
  for (POSITION pos = pages.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(pages.GetNext(pos)))
      m_pDocument->Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
}

int CToolLink::GetPageOption(int option) const {
  if (!m_pDocument) return 0;
  const qv::objects::DisplayOptions& options = m_owner.App().GetDisplayOptions();
  if (option == 0) return options.displayJoins;
  if (option == 1) return options.displayGroups;
  return 0;
}

int CToolLink::SetEmbeddedServerMode() {
  SetQuietMode(1);
  return 0;
}

int CToolLink::ClearEmbeddedServerMode() {
  if (IsQuietMode()) {
    m_bRefreshViews = 1;
    SetQuietMode(0);
  }
  return 0;
}

// ---- Notifications ----------------------------------------------------------------------

void CToolLink::Post(const char* name, int wparam, int lparam, BOOL noWait) {
  const std::string tool = FindToolWindow();
  if (tool.empty()) return;
  PostNotification(tool, ToolMessageId(name), wparam, lparam, noWait);
}

void CToolLink::NotifyPageAdded(CObject* item, int flag, int undoRedo, int recordPath) {
  if (IsBusy() || FindToolWindow().empty()) return;
  if (m_bBatchAdded) {
    m_strPagesAdded.Empty();
    m_bBatchAdded = FALSE;
  } else if (!item) {
    m_bBatchAdded = TRUE;
  }
  if (item) {
    const CString path = GetItemPath(item);
    if (path.IsEmpty()) return;
    CPrjDoc* document = DocumentOf(item);
    if (!document) return;
    MakeCurrent(document);
    if (recordPath) m_strRecordedDocPath = document->GetProjectFilePath();
    if (!m_strPagesAdded.IsEmpty()) m_strPagesAdded += "|";
    m_strPagesAdded += path;
  }
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_PAGEADDED", item ? 0 : -1, flag ? 1 : 0);
}

void CToolLink::NotifyPageDeleted(CObject* item, int undoRedo) {
  if (IsBusy() || FindToolWindow().empty()) return;
  if (m_bBatchDeleted) {
    m_strPagesDeleted.Empty();
    m_bBatchDeleted = FALSE;
  } else if (!item) {
    m_bBatchDeleted = TRUE;
  }
  if (item) {
    const CString path = GetItemPath(item);
    if (path.IsEmpty()) return;
    if (item == m_pCurrentPage) m_pCurrentPage = nullptr;
    MakeCurrent(DocumentOf(item));
    if (path == m_strCurrentItemName) {
      NotifyNoObjectSelected(0);
      m_strCurrentItemName.Empty();
    }
    if (!m_strPagesDeleted.IsEmpty()) m_strPagesDeleted += "|";
    m_strPagesDeleted += path;
  }
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_PAGEDELETED", item ? 0 : -1, 0);
}

void CToolLink::NotifyPageRenamed(CObject* item, const CString& oldName, int undoRedo) {
  if (IsBusy() || FindToolWindow().empty()) return;
  if (m_bBatchRenamed) {
    m_strPagesRenamed.Empty();
    m_bBatchRenamed = FALSE;
  } else if (!item) {
    m_bBatchRenamed = TRUE;
  }
  if (item) {
    const CString path = GetItemPath(item);
    if (path.IsEmpty()) return;
    CString old = oldName;
    if (dynamic_cast<const CWidget*>(item)) old = CString("Widgets\\") + oldName;
    MakeCurrent(DocumentOf(item));
    if (!m_strPagesRenamed.IsEmpty()) m_strPagesRenamed += "|";
    m_strPagesRenamed += old + "=" + path;
    if (old.CompareNoCase(m_strCurrentItemName) == 0) m_strCurrentItemName = path;
  }
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_PAGERENAMED", item ? 0 : -1, 0);
}

// ---- Selection and object notices ----------------------------------------------------------

namespace {

// Embedded-application and widget placeholders are reported as what they show.
constexpr int kEmbedAppObjectType = 30;
constexpr int kWidgetObjectType = 34;

CPrjDoc* DocumentOfObject(const CDrawObj* object) { return dynamic_cast<CPrjDoc*>(object->GetDocument()); }

}  // namespace

CObject* CToolLink::ListItemShownInGrid(CObject* item) const {
  auto* list = dynamic_cast<CDrawObj*>(item);
  if (!list || !m_window.gridRowProperty) return item;
  const int type = list->GetClassID();
  if (type != toolitems::kScrollListType && type != toolitems::kVerticalListType) return item;
  // The row, or one of the rows it lies under, is an item of the list's
  // items row.
  constexpr int kListItemsRow = 2700;
  for (const CProperty* row = m_window.gridRowProperty(*list); row; row = row->GetParent()) {
    if (row->GetPropertyId() == kListItemsRow) break;
    const CProperty* parent = row->GetParent();
    if (!parent || parent->GetPropertyId() != kListItemsRow) continue;
    const int index = row->GetSubItemNumber();
    if (index < 0 || index >= toolitems::ChildItemCount(*list)) break;
    if (CObject* child = toolitems::ChildItemAt(*list, index)) return child;
    break;
  }
  return item;
}

int CToolLink::SelectObject(CObject* item, BOOL adding, int noWait) {
  if (IsBusy() || FindToolWindow().empty()) return 0;
  if (!item) {
    NotifyNoObjectSelected(0);
    return 1;
  }
  item = ListItemShownInGrid(item);
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    // A hard key is named by its page, or by the project file for a key of
    // the project level.
    CPrjDoc* document = key->m_pDocument;
    const int id = EnsureItemId(key);
    if (document && document != m_owner.GetActiveDocument())
      m_owner.SetActiveDocument(document, m_bRefreshViews, m_bRefreshViews);
    m_strCurrentItemName = key->m_pPageItem ? key->m_pPageItem->GetPageName()
                           : document       ? document->GetProjectFilePath()
                                            : CString();
    return ReportSelected(key, id, 0, noWait);
  }
  if (CDrawObj* list = toolitems::ListOf(item)) {
    CPrjDoc* document = DocumentOfObject(list);
    const int id = EnsureItemId(item);
    if (document && document != m_owner.GetActiveDocument())
      m_owner.SetActiveDocument(document, m_bRefreshViews, m_bRefreshViews);
    auto* page = dynamic_cast<CPrjItem*>(list->GetPageItem());
    m_strCurrentItemName = page ? page->GetPageName() : CString();
    return ReportSelected(item, id, 0, noWait);
  }
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return 0;
  const int type = object->GetClassID();
  // A placeholder is reported as the application or widget it shows.
  if (type == kEmbedAppObjectType || type == kWidgetObjectType) {
    CObject* shown = nullptr;
    if (auto* placeholder = dynamic_cast<CEmbedObj*>(object)) shown = placeholder->FindEmbedApp();
    if (auto* placeholder = dynamic_cast<CWidgetObject*>(object)) shown = placeholder->FindWidget();
    if (!shown) return 0;
    if (type == kEmbedAppObjectType)
      NotifyEmbeddedAppSelected(shown, 0);
    else
      NotifyWidgetSelected(shown, 0);
    return 1;
  }
  CPrjDoc* document = DocumentOfObject(object);
  auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
  const int id = EnsureItemId(object);
  int state = 0;
  if (CDrawView* view = page ? page->GetView() : nullptr) {
    if (adding) {
      state = 2;
    } else {
      CObjectSelection& selection = view->GetSelection();
      state = selection.Find(object) ? (selection.GetCount() > 1 ? 1 : 0) : -1;
    }
  }
  if (document && document != m_owner.GetActiveDocument())
    m_owner.SetActiveDocument(document, m_bRefreshViews, m_bRefreshViews);
  m_strCurrentItemName = page ? page->GetPageName() : CString();
  return ReportSelected(object, id, state, noWait);
}

int CToolLink::ReportSelected(CObject* item, int id, int state, int noWait) {
  m_pCurrentItem = item;
  if (id > 0) {
    Post("WM_WIZARD_OBJECTSELECTED", id, state, noWait);
    return 1;
  }
  NotifyNoObjectSelected(0);
  return 0;
}

void CToolLink::NotifyEmbeddedAppSelected(CObject* application, int noWait) {
  auto* app = dynamic_cast<CEmbedApp*>(application);
  if (!app || IsBusy() || !m_owner.GetActiveDocument() || FindToolWindow().empty()) return;
  ClearCurrentItem();
  m_strCurrentItemName = GetItemPath(app);
  Post("WM_WIZARD_EMBEDDAPPSELECTED", app->m_nAppType, 0, noWait);
  Post("WM_WIZARD_PAGESELECTEDEX", 0, 0, noWait);
}

void CToolLink::NotifyWidgetSelected(CObject* widget, int noWait) {
  if (!dynamic_cast<CWidget*>(widget) || IsBusy() || FindToolWindow().empty()) return;
  ClearCurrentItem();
  m_strCurrentItemName = GetItemPath(widget);
  Post("WM_WIZARD_WIDGETSELECTED", 0, 0, noWait);
  Post("WM_WIZARD_PAGESELECTEDEX", 0, 0, noWait);
}

void CToolLink::NotifyPageSelected(CObject* item, int flag, int noWait) {
  if (IsBusy() || FindToolWindow().empty()) return;
  auto* page = dynamic_cast<CPrjItem*>(item);
  int kind = 0;
  if (page) {
    if (page->IsSoundManagerPage() || page->IsPageGroup()) {
      NotifyNoObjectSelected(0);
      return;
    }
    if (page->GetDocument() && page->GetDocument() != m_owner.GetActiveDocument())
      m_owner.SetActiveDocument(page->GetDocument(), m_bRefreshViews, m_bRefreshViews);
    kind = page->IsPopupWindow() ? 1 : page->IsSystemBar() ? 2 : 0;
    m_pCurrentPage = page;
  } else {
    m_pCurrentPage = m_owner.GetActiveDocument();
  }
  ClearCurrentItem();
  m_strCurrentItemName = GetItemPath(m_pCurrentPage);
  Post("WM_WIZARD_PAGESELECTED", page ? page->GetPageJoin() : 0, kind, noWait);
  Post("WM_WIZARD_PAGESELECTEDEX", flag ? 1 : 0, 0, noWait);
}

void CToolLink::NotifyPropertiesChanged(const CObject* item, int changed, int undoRedo) {
  if (!item || IsBusy()) return;
  if (m_bHeldBack) {
    if (changed) m_bChangedWhileHeldBack = 1;
    return;
  }
  if (FindToolWindow().empty()) return;
  const CString kept = m_strCurrentItemName;
  CPrjDoc* document = nullptr;
  const CObject* pathItem = nullptr;
  int id = 0;
  if (auto* project = dynamic_cast<const CPrjDoc*>(item)) {
    document = const_cast<CPrjDoc*>(project);
    pathItem = project;
  } else if (auto* page = dynamic_cast<const CPrjItem*>(item)) {
    document = page->GetDocument();
    pathItem = page;
  } else if (dynamic_cast<const CWidget*>(item) || dynamic_cast<const CEmbedApp*>(item)) {
    document = DocumentOf(item);
    if (auto* app = dynamic_cast<const CEmbedApp*>(item)) document = dynamic_cast<CPrjDoc*>(app->GetDocument());
    pathItem = item;
  } else if (auto* object = dynamic_cast<const CDrawObj*>(item)) {
    const int type = object->GetClassID();
    if (type == kEmbedAppObjectType || type == kWidgetObjectType) return;
    auto* editable = const_cast<CDrawObj*>(object);
    document = DocumentOfObject(editable);
    pathItem = dynamic_cast<const CPrjItem*>(editable->GetPageItem());
    id = EnsureItemId(editable);
  } else if (auto* key = dynamic_cast<const HARDKEYS*>(item)) {
    // A key of the project level has no path item: the name stays.
    auto* editable = const_cast<HARDKEYS*>(key);
    document = key->m_pDocument;
    pathItem = key->m_pPageItem;
    id = EnsureItemId(editable);
  } else if (CDrawObj* list = toolitems::ListOf(item)) {
    document = DocumentOfObject(list);
    pathItem = dynamic_cast<const CPrjItem*>(list->GetPageItem());
    id = EnsureItemId(const_cast<CObject*>(item));
  } else {
    return;
  }
  MakeCurrent(document);
  if (pathItem)
    m_strCurrentItemName = GetItemPath(pathItem);
  else if (!document && m_owner.GetActiveDocument())
    m_strCurrentItemName = m_owner.GetActiveDocument()->GetProjectFilePath();
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_PROPERTIESCHANGED", id, changed);
  m_strCurrentItemName = kept;
}

void CToolLink::NotifyObjectDeleted(CObject* item, int undoRedo) {
  if (IsBusy() || FindToolWindow().empty()) return;
  int id = -1;
  if (!item) {
    if (!m_bDeletionReported) return;
    m_bDeletionReported = FALSE;
  } else if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    const int type = object->GetClassID();
    if (type == kEmbedAppObjectType || type == kWidgetObjectType) {
      NotifyNoObjectSelected(0);
      return;
    }
    m_bDeletionReported = TRUE;
    MakeCurrent(DocumentOfObject(object));
    if (object == m_pCurrentItem) NotifyNoObjectSelected(0);
    id = EnsureItemId(object);
  } else {
    return;
  }
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_OBJECTJOINDELETED", id, 0);
}

void CToolLink::NotifyObjectJoinAdded(CObject* item, int flag, int undoRedo, int recordPath) {
  if (IsBusy() || FindToolWindow().empty()) return;
  int id = -1;
  int lparam = flag ? 1 : 0;
  if (!item) {
    if (!m_bAdditionReported) return;
    m_bAdditionReported = FALSE;
  } else if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    const int type = object->GetClassID();
    if (type == kEmbedAppObjectType || type == kWidgetObjectType) return;
    m_bAdditionReported = TRUE;
    CPrjDoc* document = DocumentOfObject(object);
    MakeCurrent(document);
    id = EnsureItemId(object);
    if (recordPath && document) m_strRecordedDocPath = document->GetProjectFilePath();
    lparam = static_cast<int>(((static_cast<unsigned>(type) & 0xFFFFu) << 16) |
                              (static_cast<unsigned>(object->GetMainJoin()) & 0xFFFFu));
  } else {
    return;
  }
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_OBJECTJOINADDED", id, lparam);
}

void CToolLink::NotifyObjectZOrderChanged(const CObject* item) {
  if (IsBusy() || FindToolWindow().empty()) return;
  auto* object = const_cast<CDrawObj*>(dynamic_cast<const CDrawObj*>(item));
  auto* page = object ? dynamic_cast<CPrjItem*>(object->GetPageItem()) : nullptr;
  if (!page) return;
  CPrjDoc* document = DocumentOfObject(object);
  if (document && document != m_owner.GetActiveDocument())
    m_owner.SetActiveDocument(document, m_bRefreshViews, m_bRefreshViews);
  const int id = EnsureItemId(object);
  int position = 0;
  CObList* list = page->GetDrawObjList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos; ++position)
    if (list->GetNext(pos) == object) break;
  Post("WM_WIZARD_OBJECT_ZORDER_CHANGED", id, position);
}

void CToolLink::NotifyObjectRightClick(CObject* item, int /*x*/, int /*y*/) {
  if (!item || IsBusy()) return;
  const std::string tool = FindToolWindow();
  if (tool.empty()) return;
  CPrjDoc* document = nullptr;
  int id = 0;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    document = DocumentOfObject(object);
    id = EnsureItemId(object);
  } else if (auto* page = dynamic_cast<CPrjItem*>(item)) {
    document = page->GetDocument();
  } else {
    return;
  }
  if (!document || document != m_owner.GetActiveDocument()) return;
  // The tool adds this menu's entries while it handles the notice (the
  // program waits for it when the tool asked to).
  document->ToolSession().ClearCustomMenuItems();
  PostNotification(tool, ToolMessageId("WM_WIZARD_OBJECTRIGHTCLICK"), id, 0, FALSE);
}

void CToolLink::NotifyProjectModified() {
  if (IsBusy()) return;
  Post("WM_WIZARD_PROJECT_MODIFIED", 0, 0);
}

void CToolLink::NotifyMultiplePropertiesChanging(int flag, int undoRedo) {
  if (IsBusy() || FindToolWindow().empty()) return;
  m_bUndoRedo = undoRedo;
  Post("WM_WIZARD_MULTIPLEPROPERTIESCHANGING", 0, flag);
}

void CToolLink::NotifyNoObjectSelected(int closing) {
  if (IsBusy()) return;
  Post("WM_WIZARD_NOOBJECTSELECTED", closing, 0);
}

void CToolLink::NotifyInterlockEditOk() { Post("WM_WIZARD_ONINTERLOCKEDITOK", 0, 0); }

void CToolLink::NotifyHideFunctionDialog() {
  if (IsBusy() || m_bHeldBack || m_bDialogHidden) return;
  m_bDialogHidden = 1;
  Post("WM_WIZARD_ONHIDEFUNCTIONDIALOG", 0, 0);
}

void CToolLink::NotifyShowFunctionDialog(int force) {
  if (IsBusy() || m_bHeldBack || (!m_bDialogHidden && !force)) return;
  m_bDialogHidden = 0;
  Post("WM_WIZARD_ONFUNCTIONDIALOG", force ? 1 : 0, 0);
}

void CToolLink::NotifyBusyStateChanged(BOOL busy) {
  if (IsBusy()) return;
  Post("WM_WIZARD_APP_BUSY_STATE_CHANGED", busy ? 1 : 0, 0);
}

void CToolLink::NotifyCloseApp() { Post("WM_WIZARD_CLOSEAPP", 0, 0); }

void CToolLink::NotifyItemCopied() {
  if (IsBusy()) return;
  Post("WM_WIZARD_ITEM_COPIED", 0, 0);
}

void CToolLink::NotifyPageSizePropertiesChanging() {
  if (IsBusy()) return;
  Post("WM_WIZARD_PAGE_SIZE_PROPERTIES_CHANGING", 0, 0);
}

void CToolLink::NotifyProjectJoinsCleared(int value) {
  if (IsBusy()) return;
  Post("WM_WIZARD_PROJECT_JOINS_CLEARED", value, 0);
}

void CToolLink::NotifyCustomMenuClick(int value) {
  if (IsBusy()) return;
  Post("WM_WIZARD_ONCLICKCUSTOMMENU", value, 0);
}

void CToolLink::NotifySaveProject(CObject* item, int begin, int autoSave) {
  if (IsBusy()) return;
  // Embedded in the tool, the program's own saves are the tool's business;
  // only the automatic ones are told.
  if (m_owner.IsWizardEmbeddedMode() && !autoSave) return;
  const std::string tool = FindToolWindow();
  if (tool.empty()) return;
  CPrjDoc* kept = m_owner.GetActiveDocument();
  auto* document = dynamic_cast<CPrjDoc*>(item);
  const UINT message = ToolMessageId("WM_WIZARD_SAVEPROJECT");
  // While the tool handles a notice it waits for, its calls work on the
  // project being saved.
  if (document && document != kept && IsEventToWaitFor(message)) m_owner.SetActiveDocument(document, FALSE, FALSE);
  PostNotification(tool, message, begin ? 1 : 0, autoSave ? 1 : 0, FALSE);
  // (The tool may have closed the project that was current meanwhile.)
  const std::vector<CPrjDoc*> open = m_owner.App().GetProjectList();
  if (kept && std::find(open.begin(), open.end(), kept) == open.end()) kept = nullptr;
  m_owner.SetActiveDocument(kept, FALSE, FALSE);
}

void CToolLink::NotifyPageClosed(CObject* page, int kept, int hadChanges) {
  if (IsBusy() || FindToolWindow().empty()) return;
  m_pCurrentItem = nullptr;
  m_strCurrentItemName = page ? GetItemPath(page) : CString();
  Post("WM_WIZARD_PAGE_CLOSED", kept, hadChanges);
}

void CToolLink::NotifyProjectPageChanged(CObject* page) {
  if (IsBusy() || FindToolWindow().empty()) return;
  m_pChangedItem = page;
  Post("WM_WIZARD_PROJECT_PAGE_CHANGED", 0, 0);
}

void CToolLink::NotifyHardButtonManagerOpened() {
  if (IsBusy()) return;
  Post("WM_WIZARD_HARD_BUTTON_MGR_OPENED", 0, 0);
}

}  // namespace qv::automation
