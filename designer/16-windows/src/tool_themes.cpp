// The themes tool: Options > Theme Library... and Tools > Theme Manager...
// are its actions, and the projects' theme questions are asked in its
// frame's windows: the theme of a new Kelvo Graphics project, and the
// replacement of a theme a project names that is not installed.
#include <vector>

#include "frametools.h"
#include "qvdocument/projectcontext.h"
#include "qvshell/shell.h"
#include "qvapp/appmsgbox.h"
#include "qvwindows/themeselectwindow.h"
#include "qvwinmodels/themeselect.h"

namespace qv::windows {

class CMainFrame::CThemesTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return ThemeActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    // The New Project command of a Kelvo Graphics project asks for its
    // theme (not while nobody sees the program).
    f.m_shell.GetProjectContext().themes.chooseForNewProject =
        [&f](const std::vector<qv::document::InstalledTheme>& installed) {
          if (IsUnattended() || !f.m_shell.IsNewProjectRunning()) return CString();
          CThemeSelectModel model(installed, CString());
          RunThemeSelectDialog(&f, model);
          return model.m_strSelectedTheme;
        };
    // A project naming a theme that is not installed asks for a
    // replacement as it is read; Cancel (or nobody at the screen) picks
    // none.
    f.m_shell.GetProjectContext().themes.chooseReplacement =
        [&f](const CString& prompt, const std::vector<qv::document::InstalledTheme>& installed) {
          if (IsUnattended()) return CString();
          CThemeSelectModel model(installed, prompt);
          if (!RunThemeSelectDialog(&f, model)) return CString();
          return model.m_strSelectedTheme;
        };
  }
  void Uninstall() override {
    m_frame.m_shell.GetProjectContext().themes.chooseForNewProject = {};
    m_frame.m_shell.GetProjectContext().themes.chooseReplacement = {};
  }
};

void CMainFrame::AddThemesTool() { m_tools->Add(std::make_unique<CThemesTool>(*this)); }

}  // namespace qv::windows
