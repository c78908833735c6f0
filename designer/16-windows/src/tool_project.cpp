// The project tool: the File menu's projects (new, open, close, save,
// their archives, documents and imports), the Project menu's new pages and
// page templates, its properties, joins, caches, memory and remap files,
// and the hard-key manager are its actions; the projects are saved on its
// timer when the settings ask for it, and the shell opens a page's view
// through it; the busy window of an open and the progress window of long
// work on a project stand over its frame; files dropped on the main window
// open through it.
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "frametools.h"
#include "qvapp/appmsgbox.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvwindows/docprogresswindow.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/prjtreedrag.h"
#include "wxtext.h"

namespace qv::windows {

void CMainFrame::OnAutoSave(wxTimerEvent&) {
  const CAppSettings* settings = m_shell.GetAppSettings();
  const bool on = settings && settings->GetSettingValues().m_bAutoSave != 0;
  if (!m_ticker.Tick(m_shell.GetAutoSavePeriod(), on)) return;
  // The PNG warning stays quiet while projects are saved automatically.
  const int previous = m_shell.GetPngWarningFlag(0);
  m_shell.SetPngWarningFlag(1, 0);
  m_shell.AutoSaveProjects();
  m_shell.SetPngWarningFlag(previous, 0);
}

// Files dropped from the desktop anywhere on the main window open as the
// project tree opens them (OpenDroppedFiles); the tree keeps its own
// target, which also knows the item under the drop.
class CMainFrame::CFileDrop : public wxFileDropTarget {
 public:
  explicit CFileDrop(CMainFrame& frame) : m_frame(frame) {}
  // Always a copy: a file the program opens stays where it is, even when
  // the user asked the source to move it (the source would delete it).
  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override {
    return m_frame.TakesDroppedFiles() ? wxDragCopy : wxDragNone;
  }
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    const wxDragResult result = wxFileDropTarget::OnData(x, y, def);
    return result == wxDragNone || result == wxDragError || result == wxDragCancel ? result : wxDragCopy;
  }
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    if (!m_frame.TakesDroppedFiles()) return false;
    std::vector<CString> paths;
    for (const wxString& name : names) paths.push_back(A(name));
    m_frame.OpenDroppedFiles(paths);
    return true;
  }

 private:
  CMainFrame& m_frame;
};

bool CMainFrame::TakesDroppedFiles() const { return m_shell.AcceptsDroppedFiles() && m_workspace; }

void CMainFrame::OpenDroppedFiles(const std::vector<CString>& paths) {
  // Opened once the drop is over: the drag's source waits for its answer.
  CallAfter([this, paths] {
    if (!TakesDroppedFiles()) return;
    Raise();
    // Projects, archives and templates open; any other file is refused
    // with a message.
    m_workspace->ProjectModel().DragDrop().OnDropFiles(paths, kNoTreeItem);
  });
}

class CMainFrame::CProjectTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return ProjectActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    f.SetDropTarget(new CFileDrop(f));
    f.m_autoSaveTimer.SetOwner(&f);
    f.Bind(wxEVT_TIMER, &CMainFrame::OnAutoSave, &f, f.m_autoSaveTimer.GetId());
    f.m_autoSaveTimer.Start(60000);
    f.m_shell.SetPageViewOpener([&f](CPrjDoc& project, CPrjItem& page) { f.ShowPage(project, page); });
    // The busy window of an open: over the main window, with its animation
    // and the line of what is being read; each project has its own.
    qv::document::WindowServices& services = Services();
    auto hourGlasses = std::make_shared<std::map<const CPrjDoc*, std::unique_ptr<CHourGlass>>>();
    services.createHourGlass = [&f, hourGlasses](CPrjDoc& document) {
      std::unique_ptr<CHourGlass> glass = CHourGlass::Create(&f, true);
      if (!glass) return FALSE;
      (*hourGlasses)[&document] = std::move(glass);
      return TRUE;
    };
    services.showHourGlassText = [hourGlasses](CPrjDoc& document, const CString& text) {
      const auto found = hourGlasses->find(&document);
      if (found == hourGlasses->end()) return;
      found->second->SetText(text);
      // The open reads on without giving the windows their turn: the busy
      // window is shown and drawn now (the painting that waits, no input).
      if (wxDialog* window = found->second->GetWindow()) window->Show();
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
    };
    services.closeHourGlass = [hourGlasses](CPrjDoc& document) { hourGlasses->erase(&document); };
    // The progress window of long work on a project, over the frame.
    f.m_shell.GetProjectContext().progressViews = [&f](CProgressWnd& state) -> std::unique_ptr<qv::IProgressWndView> {
      if (IsQuietMode()) return nullptr;
      ++f.m_docProgressShown;
      return MakeDocProgressView(&f, state, [&f] {
        --f.m_docProgressShown;
        f.ScheduleFollowUp();
      });
    };
  }
  void Uninstall() override {
    m_frame.m_autoSaveTimer.Stop();
    m_frame.m_shell.SetPageViewOpener({});
    qv::document::WindowServices& services = Services();
    services.createHourGlass = {};
    services.showHourGlassText = {};
    services.closeHourGlass = {};
    m_frame.m_shell.GetProjectContext().progressViews = {};
  }
};

void CMainFrame::AddProjectTool() { m_tools->Add(std::make_unique<CProjectTool>(*this)); }

}  // namespace qv::windows
