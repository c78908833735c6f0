// The message log tool: the log pane's list shows the shell's output
// model, which is the shell's output window and takes what the projects
// log; a double click on a line goes where the line points, Ctrl+C copies
// the selected lines, Ctrl+A selects them all, and the pane's context menu
// is the program's "Message Log" menu, whose actions (copy, select all,
// clear, close, help) are the tool's.
#include <algorithm>
#include <functional>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvshell/seams.h"
#include "qvshell/shell.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/outputlist.h"
#include "wxtext.h"

namespace qv::windows {

class CMainFrame::CMessageLogTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override {
    const qvui::CommandRule always = FrameRule([](const CommandContext&) { return true; });
    std::vector<qvui::CommandInfo> actions;
    auto add = [&](qvui::CommandInfo info, qvui::CommandRule rule, std::function<void(CommandContext&)> run) {
      info.enabledWhen = std::move(rule);
      info.run = FrameHandler(std::move(run));
      actions.push_back(std::move(info));
    };
    // The texts show the log's own keys.
    add(ActionRecord(cmd::kLogCopy, "log.copy", "Copy\tCtrl+C", "", "Copy selection to Clipboard\nCopy", "edit-copy"),
        always, [this](CommandContext&) { CopySelection(); });
    add(ActionRecord(cmd::kLogSelectAll, "log.selectall", "Select All\tCtrl+A", "", "Select all lines\nSelect All",
                     "edit-select-all"),
        always, [this](CommandContext&) { SelectAll(); });
    add(ActionRecord(cmd::kLogClear, "log.clear", "Clear", "", "Erase everything", "edit-delete"), always,
        [this](CommandContext&) { m_frame.m_output.ClearLog(); });
    add(ActionRecord(cmd::kLogClose, "log.close", "Close", "", "Close Message Log window", "document-close"), always,
        [this](CommandContext&) {
          if (m_frame.IsPaneShown("MessageLog")) m_frame.TogglePane("MessageLog");
        });
    // Help for a line the help explains.
    add(ActionRecord(cmd::kLogHelp, "log.help", "Help", "", "", "help-contents"),
        FrameRule([this](const CommandContext&) { return IsHelpLineCurrent(); }), [](CommandContext& c) {
          if (c.shell) c.shell->OpenHelpTopic(56, FALSE, TRUE);
        });
    return actions;
  }

  void Install() override {
    CMainFrame& f = m_frame;
    f.m_log->Bind(wxEVT_LISTBOX_DCLICK, &CMessageLogTool::OnDoubleClick, this);
    f.m_log->Bind(wxEVT_KEY_DOWN, &CMessageLogTool::OnKey, this);
    f.m_log->Bind(wxEVT_CONTEXT_MENU, &CMessageLogTool::OnContext, this);
    // What the projects log (paste and save warnings) shows in the log.
    f.m_shell.GetProjectContext().messageLog = [&f](const CString& line) { f.m_output.AddLine(line, TRUE); };
    qv::document::WindowServices& services = Services();
    services.showMessageLog = [&f] { f.ShowPane("MessageLog", true); };
    // The shell's output window is the message log.
    f.m_output.SetChangeListener([this] { m_dirty = true; });
    f.m_shell.SetOutputWindow(std::make_unique<COutputWindowAdapter>(
        f.m_output, [&f](BOOL show) { f.ShowPane("MessageLog", show); },
        [&f]() -> BOOL { return f.IsPaneShown("MessageLog"); }));
  }
  void Uninstall() override {
    m_frame.m_log->Unbind(wxEVT_LISTBOX_DCLICK, &CMessageLogTool::OnDoubleClick, this);
    m_frame.m_log->Unbind(wxEVT_KEY_DOWN, &CMessageLogTool::OnKey, this);
    m_frame.m_log->Unbind(wxEVT_CONTEXT_MENU, &CMessageLogTool::OnContext, this);
    m_frame.m_shell.GetProjectContext().messageLog = {};
    qv::document::WindowServices& services = Services();
    services.showMessageLog = {};
    m_frame.m_shell.SetOutputWindow(std::make_unique<qv::shell::CTextOutputWindow>());
    m_frame.m_output.SetChangeListener({});
  }
  void OnIdle() override { Refresh(true); }
  void Refresh(bool onlyChanged) {
    if (onlyChanged && !m_dirty) return;
    m_dirty = false;
    wxArrayString lines;
    for (const CString& line : m_frame.m_output.GetLines()) lines.Add(U(line));
    m_frame.m_log->Set(lines);
    if (!lines.IsEmpty()) m_frame.m_log->EnsureVisible(static_cast<int>(lines.GetCount()) - 1);
  }

  void CopySelection() {
    wxArrayInt selected;
    m_frame.m_log->GetSelections(selected);
    const CString text = m_frame.m_output.CopyText(std::vector<int>(selected.begin(), selected.end()));
    if (!text.IsEmpty() && wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(U(text)));
      wxTheClipboard->Close();
    }
  }
  void SelectAll() {
    for (unsigned i = 0; i < m_frame.m_log->GetCount(); ++i) m_frame.m_log->SetSelection(static_cast<int>(i));
  }
  bool IsHelpLineCurrent() const {
    // The list selects several lines: the current one is the first of them.
    wxArrayInt selected;
    if (m_frame.m_log) m_frame.m_log->GetSelections(selected);
    const int current = selected.IsEmpty() ? wxNOT_FOUND : selected[0];
    const COutputListModel& output = m_frame.m_output;
    return current >= 0 && current < output.GetLineCount() &&
           COutputListModel::IsHelpLine(output.GetLines()[static_cast<size_t>(current)]);
  }

 private:
  void OnDoubleClick(wxCommandEvent& event) {
    CMainFrame& f = m_frame;
    const int index = event.GetSelection();
    if (index < 0 || index >= f.m_output.GetLineCount()) return;
    CPrjDoc* doc = f.m_shell.GetActiveDocument();
    if (!doc) return;
    const OutputLineAction action =
        ParseOutputLine(f.m_output.GetLines()[static_cast<size_t>(index)], doc->IsKelvoGraphicsProject() != 0);
    switch (action.kind) {
      case OutputLineAction::kShowFile: {
        // The file manager opens the folder that holds the file.
        CString folder = action.path;
        const int slash = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
        if (slash > 0) folder = folder.Left(slash);
        qv::shell::CXdgOpener().Open(folder);
        break;
      }
      case OutputLineAction::kOpenPage:
      case OutputLineAction::kSelectObject:
      case OutputLineAction::kSelectInProject:
        for (size_t i = 0; i < f.m_tabPages.size(); ++i)
          if (f.m_tabPages[i].second->GetPageName() == action.page) f.m_pages->SetSelection(i);
        break;
      default: break;
    }
  }
  void OnKey(wxKeyEvent& event) {
    if (event.ControlDown() && (event.GetKeyCode() == 'C' || event.GetKeyCode() == WXK_INSERT))
      CopySelection();
    else if (event.ControlDown() && event.GetKeyCode() == 'A')
      SelectAll();
    event.Skip();
  }
  void OnContext(wxContextMenuEvent&) {
    CMainFrame& f = m_frame;
    const CommandContext context = f.MakeCommandContext();
    wxMenu menu;
    f.AppendCommandEntries(menu, ContextMenu("Message Log").entries, &context);
    f.UpdateCommandItems(menu);
    const int chosen = f.m_log->GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE) f.RunCommand(static_cast<int>(FromWxId(chosen)));
  }

  bool m_dirty = false;  // the output model changed since the list showed it
};

CMainFrame::CMessageLogTool& CMainFrame::MessageLogTool() const { return *m_tools->Find<CMessageLogTool>(); }
void CMainFrame::AddMessageLogTool() { m_tools->Add(std::make_unique<CMessageLogTool>(*this)); }
void CMainFrame::RefreshLog(bool onlyChanged) { MessageLogTool().Refresh(onlyChanged); }

}  // namespace qv::windows
