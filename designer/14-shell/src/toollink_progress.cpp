// What the program tells the configuration tool besides its change
// notices: how far a save, open or compile the tool asked for has come,
// the status texts and compile entries of such work, the join a new
// object is to get, and the drawing order, list order and search results
// of objects.
#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;

namespace {

// The document a notice is about is the tool's own project at work (the
// path it asked to open, save or compile).
bool IsToolsWork(const CString& path, const CPrjDoc* document) {
  return document && !path.IsEmpty() && path.CompareNoCase(document->GetProjectFilePath()) == 0;
}

}  // namespace

int CToolLink::RequestAutoJoin(int kind, int suggested) {
  m_nAutoJoin = 0;
  const UINT id = ToolMessageId("WM_WIZARD_GET_AUTO_JOIN");
  // The tool answers through AUTO-JOIN of the application record while it
  // handles the message, inside the wait.
  if (IsEventToWaitFor(id)) {
    const std::string tool = FindToolWindow();
    if (!tool.empty()) PostNotification(tool, id, kind, suggested, FALSE);
  }
  return m_nAutoJoin;
}

int CToolLink::NotifySavingPage(const CPrjItem* page) {
  if (m_strSavingPath.IsEmpty() || !page || !m_pDocument) return 0;
  const std::string tool = FindToolWindow();
  if (tool.empty() || m_nPagesSaved >= m_nPagesToSave || !m_channel) return 0;
  const int percent = m_nPagesToSave > 0 ? m_nPagesSaved * 100 / m_nPagesToSave : 0;
  const int index = m_pDocument->GetPageItemIndex(const_cast<CPrjItem*>(page));
  m_channel->Post(tool, ToolMessageId("WM_WIZARD_PROJECT_SAVING_PAGE"), (percent << 16) | (index & 0xFFFF), 0);
  return ++m_nPagesSaved;
}

void CToolLink::NotifyLoadingProgress(const CPrjDoc* document, int value) {
  if (!IsToolsWork(m_strOpeningPath, document) || !m_channel) return;
  const std::string tool = FindToolWindow();
  if (!tool.empty()) m_channel->Post(tool, ToolMessageId("WM_WIZARD_PROJECT_LOADING_PROGRESS"), value & 0xFFFF, 0);
}

void CToolLink::SendStatusText(const CPrjDoc* document, const CString& text) {
  if (!IsToolsWork(m_strOpeningPath, document) || !m_channel) return;
  const std::string tool = FindToolWindow();
  if (!tool.empty()) m_channel->SendData(tool, 0, text);
}

int CToolLink::GetOpenFlag() const { return IsQuietMode() ? m_nOpeningOptions : 0; }

void CToolLink::NotifyCompileEntry(const CPrjDoc* document, int entry, int category) {
  if (!document || !m_channel) return;
  const std::string tool = FindToolWindow();
  if (tool.empty()) return;
  if (entry != 0) {
    if (!IsToolsWork(m_strCompilingPath, document)) return;
    m_channel->Post(tool, ToolMessageId("WM_WIZARD_COMPILEENTRYADDED"), (category << 16) | (entry & 0xFFFF), 0);
    if (const qv::document::CToolSession::CompilerMessage* line = document->ToolSession().FindCompilerMessage(entry))
      m_channel->SendData(tool, 1,
                          FormatRecordEntry("TEXT", line->text) + FormatRecordEntry("PAGE", line->context) +
                              FormatRecordEntry("TYPE", DecimalText(line->kind)));
    return;
  }
  if (!m_strCompilingPath.IsEmpty()) return;
  // The panel's built-in project and system bar are no project of the tool.
  const CString panel = document->GetPanelType();
  const CString path = document->GetProjectFilePath();
  char name[260] = {};
  for (auto query : {pnlGetBuiltInProjectNameForPanel, pnlGetSystemBarTemplateNameForPanel}) {
    name[0] = '\0';
    if (query(panel, name, sizeof name)) {
      name[sizeof name - 1] = '\0';
      if (name[0] && path.Find(name) >= 0) return;
    }
  }
  PostNotification(tool, ToolMessageId("WM_WIZARD_COMPILECOMPLETE"), 0, 0, FALSE);
}

void CToolLink::NotifyProjectDocsGenerated() {
  const std::string tool = FindToolWindow();
  if (!tool.empty()) PostNotification(tool, ToolMessageId("WM_WIZARD_PROJECT_DOCS_GENERATED"), 0, 0, FALSE);
}

// ---- Order, search and list notices ------------------------------------------------------------

void CToolLink::NotifyChildObjectOrderChanged(CObject* item, int position) {
  if (IsBusy() || FindToolWindow().empty()) return;
  CPrjDoc* document = nullptr;
  if (auto* object = dynamic_cast<CDrawObj*>(item))
    document = ObjectDocument(object);
  else if (IsListItem(item))
    document = ObjectDocument(ListOf(item));
  if (!document) return;
  MakeCurrent(document);
  Post("WM_WIZARD_CHILD_OBJECT_ORDER_CHANGED", EnsureItemId(item), position);
}

void CToolLink::NotifySwapObjectJoins(CObject* first, CObject* second) {
  if (IsBusy() || FindToolWindow().empty()) return;
  auto idOf = [](CObject* item) { return dynamic_cast<CVerticalScrollListChildItem*>(item) ? EnsureItemId(item) : 0; };
  Post("WM_WIZARD_SWAP_OBJECT_JOINS", idOf(first), idOf(second));
}

void CToolLink::NotifyPageObjectsFound(CPrjItem* page) {
  if (!page || IsBusy() || FindToolWindow().empty()) return;
  CPrjDoc* document = page->GetDocument();
  if (!document) return;
  MakeCurrent(document);
  // The marked object nearest the top, then the left, is the one found.
  CDrawObj* found = nullptr;
  CObList* list = page->GetDrawObjList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
    auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
    const CObList* marks = object ? object->GetJoinAnimateCtrls() : nullptr;
    if (!marks || marks->IsEmpty()) continue;
    const CRect& at = object->GetPosition();
    if (!found || at.top < found->GetPosition().top ||
        (at.top == found->GetPosition().top && at.left < found->GetPosition().left))
      found = object;
  }
  if (!found) return;
  Post("WM_WIZARD_PAGE_OBJECTS_FOUND", document->GetPageItemIndex(page), EnsureItemId(found));
}

void CToolLink::NotifyShowEmbeddedPropGrid() {
  if (IsBusy() || FindToolWindow().empty()) return;
  Post("WM_WIZARD_SHOW_EMBEDDED_PROP_GRID", 0, 0);
}

}  // namespace qv::automation

// ---- Project tools opened for the tool ------------------------------------------------------------

namespace qv::automation {

int CToolLink::SupportsProjectTool(int tool) const {
  if (!m_pDocument) return 0;
  const CString panel = m_pDocument->GetPanelType();
  switch (tool) {
    case 0: return m_pDocument->GetPageCount() > 0 ? 1 : 0;
    case 1: return 1;
    case 2: pnlSetCurrentPanelType(panel); return !pnlIsSoundOnlyPanel() && pnlGetPanelCode() != 7 ? 1 : 0;
    case 3: return pnlGetMaxHardKeysForPanel(panel) != 0 ? 1 : 0;
    default: return 0;
  }
}

int CToolLink::OpenCloseProjectTool(int tool, BOOL open, BOOL accept) {
  if (!m_pDocument) return 0;
  MakeCurrent(m_pDocument);
  switch (tool) {
    case 0:
      // The join manager opens and closes without telling the tool, which
      // asked for it.
      if (open)
        m_pDocument->OpenJoinManager(nullptr, FALSE);
      else
        m_pDocument->CloseJoinManager(FALSE);
      return 1;
    case 1:
    case 2: {
      // The sound and theme managers are modal: their menu command runs
      // once this call has returned, and the tool hears only that they
      // closed. Quiet, the command runs at once and tells nothing.
      if (!open) return 1;
      if (!m_window.runCommand) return 0;
      const UINT command = tool == 1 ? kSoundManagerCommand : kThemeManagerCommand;
      if (IsQuietMode()) {
        m_window.runCommand(command, true);
      } else {
        if (!IsBusy()) SuppressOnce(ToolMessageId("WM_WIZARD_PROJECT_TOOL_OPENED"));
        m_window.runCommand(command, false);
      }
      return 1;
    }
    case 3:
      if (open) {
        if (m_pDocument->GetHardButtonMgr()) return 1;
        return m_window.openHardKeyManager && m_window.openHardKeyManager(*m_pDocument) ? 1 : 0;
      }
      CloseHardKeyManager(accept != FALSE);
      return 1;
    default: return 0;
  }
}

void CToolLink::NotifyProjectToolOpened(int tool) {
  if (IsBusy() || FindToolWindow().empty()) return;
  Post("WM_WIZARD_PROJECT_TOOL_OPENED", tool, 0);
}

void CToolLink::NotifyProjectToolClosed(int tool) {
  if (IsBusy() || FindToolWindow().empty()) return;
  Post("WM_WIZARD_PROJECT_TOOL_CLOSED", tool, 0);
}

BOOL CToolLink::GetCompileLogEntry(int number, CString& text, CString& page, int& kind) const {
  if (!m_pDocument) return FALSE;
  const qv::document::CToolSession::CompilerMessage* line = m_pDocument->ToolSession().FindCompilerMessage(number);
  if (!line || number == 0) {
    text.Empty();
    page.Empty();
    return FALSE;
  }
  text = line->text;
  if (!line->context.IsEmpty()) page = line->context;
  kind = line->kind;
  return TRUE;
}

void NotifyToolOfCompileLine(CPrjDoc& document, int entry, int category) {
  if (auto* link = dynamic_cast<CToolLink*>(document.GetProgram().GetConfigToolLink()))
    link->NotifyCompileEntry(&document, entry, category);
}

}  // namespace qv::automation
