// The context menus tool: the actions of the page views', the rich pages'
// container, the project tree's, the resource tree's and the property
// grid's context menus are its, in the frame's one registry; it lends
// that registry to the menus, each time with the frame's command context
// around the situation the menu was opened on, so that the menus are
// built and their entries run from the frame's actions.
#include <utility>
#include <vector>

#include "frametools.h"
#include "qvpageview/pagemenu.h"
#include "qvpageview/richpagemenu.h"
#include "qvpropgrid/gridcommands.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framecommands.h"

namespace qv::windows {

class CMainFrame::CContextMenusTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return ContextMenuActions(); }
  void Install() override {
    Services().pageMenuActions = Lender(
        [](CommandContext& c, void* situation) { c.pageMenu = static_cast<qv::views::PageMenuContext*>(situation); });
    Services().richPageMenuActions = Lender([](CommandContext& c, void* situation) {
      c.richPageMenu = static_cast<qv::views::RichPageMenuContext*>(situation);
    });
    if (CWorkspaceBar* workspace = m_frame.m_workspace) {
      workspace->ProjectModel().SetMenuActions(Lender([](CommandContext& c, void* situation) {
        c.projectTreeMenu = static_cast<CPrjTreeModel::MenuContext*>(situation);
      }));
      workspace->ResourceModel().SetMenuActions(Lender([](CommandContext& c, void* situation) {
        c.resourceTreeMenu = static_cast<CResTreeModel::MenuContext*>(situation);
      }));
    }
    if (CObjPropBar* bar = m_frame.m_propertyBar; bar && bar->GetGrid())
      bar->GetGrid()->SetMenuActions(Lender([](CommandContext& c, void* situation) {
        c.gridMenu = static_cast<qv::propgrid::GridMenuContext*>(situation);
      }));
  }
  void Uninstall() override {
    Services().pageMenuActions = {};
    Services().richPageMenuActions = {};
    if (CWorkspaceBar* workspace = m_frame.m_workspace) {
      workspace->ProjectModel().SetMenuActions({});
      workspace->ResourceModel().SetMenuActions({});
    }
    if (CObjPropBar* bar = m_frame.m_propertyBar; bar && bar->GetGrid()) bar->GetGrid()->SetMenuActions({});
  }

 private:
  // Lends the frame's registry with its command context, `place` putting
  // the menu's situation into it.
  qvui::ActionLender Lender(void (*place)(CommandContext&, void* situation)) {
    CMainFrame& f = m_frame;
    return [&f, place](void* situation, const qvui::ActionUse& use) {
      CommandContext context = f.MakeCommandContext();
      place(context, situation);
      use(f.m_actions, &context);
    };
  }
};

void CMainFrame::AddContextMenusTool() { m_tools->Add(std::make_unique<CContextMenusTool>(*this)); }

}  // namespace qv::windows
