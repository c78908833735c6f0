// The project tree's "Workspace Search" as the designer uses it: the
// project's menu opens the dialog, a name typed and OK pressed, and the
// matching page shown bold in the tree; a search that finds nothing says so.
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "objectdialog_driver.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class WorkspaceSearchTest : public ProjectTreeUserTest {
 protected:
  static wxDialog* Search() { return ShownDialog("Workspace Search"); }
  // Types into the dialog's name box as the keyboard does.
  void TypeName(wxDialog& dialog, const char* text) {
    auto* box = Shown<wxTextCtrl>(&dialog, "m_name");
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
  }
};

TEST_F(WorkspaceSearchTest, ANameTypedInTheSearchShowsItsPageBoldAndNothingFoundIsSaid) {
  OpenDemoInTree();
  const TreeItem project = model->GetProjectItemOf(demo);
  const TreeItem lights = Find({"Lights"});
  ASSERT_NE(lights, 0);
  ClickItem(project);
  ModalDriver driver({
      {[&] { return Search() && OnScreen(Search()); },
       [&] {
         wxDialog& dialog = *Search();
         ASSERT_NO_FATAL_FAILURE(TypeName(dialog, "LIGHT"));
       }},
      {[&] { return Search() && Shown<wxTextCtrl>(Search(), "m_name")->GetValue() == "LIGHT"; },
       [&] {
         Shoot(*Search(), "workspace-search.png");
         ClickOn(Search()->FindWindow(wxID_OK));
       }},
  }, std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Search(); }, 40000)) << driver.StepsTaken();
  ASSERT_TRUE(WaitUntil([&] { return model->IsBold(lights); }));
  EXPECT_FALSE(model->IsBold(Find({"Settings"})));
  Shot("workspace-search-found.png");

  // A name no item has: the designer is told, and no mark is left.
  std::vector<std::string> told;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    told.push_back(request.text.GetString());
    return IDOK;
  };
  ModalDriver again({
      {[&] { return Search() && OnScreen(Search()); },
       [&] { ASSERT_NO_FATAL_FAILURE(TypeName(*Search(), "cellar")); }},
      {[&] { return Search() && Shown<wxTextCtrl>(Search(), "m_name")->GetValue() == "cellar"; },
       [&] { ClickOn(Search()->FindWindow(wxID_OK)); }},
  }, std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !Search() && !told.empty(); }, 40000)) << again.StepsTaken();
  EXPECT_EQ(told, std::vector<std::string>{"Finished! Nothing found."});
  EXPECT_FALSE(model->IsBold(lights));
}

}  // namespace
