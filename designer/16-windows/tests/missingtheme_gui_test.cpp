// A Kelvo Graphics project opened on a machine without one of its themes:
// "Set Theme" asks for a replacement with the project's own prompt, and
// the project opens with the theme picked in place of the missing one.
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>

#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvwinmodels/themeselect.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class MissingThemeUse : public RichPageUserTest {};

TEST_F(MissingThemeUse, OpeningAProjectWhoseThemeIsNotInstalledAsksForAReplacement) {
  // The project is written where "Gone.xml" was installed beside the
  // shipped theme; its theme slots name both.
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Lobby.qvp");
  {
    shell->GetProjectContext().themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"},
                                                       {"Gone.xml", "/themes/Gone.xml"}};
    };
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    made->AddProjectTheme("Gone.xml");
    CProperty* root = made->GetProjectSWF().PropertyRoot;
    CProperty* themes = root->AddChildProperty("Themes", "Themes", 0, 0);
    themes->AddChildProperty("Theme-0", "Theme uid=\"0\"", 0, 0)
        ->AddChildProperty("Path", "Path", 41, 0)
        ->SetValue("Carbon.xml");
    themes->AddChildProperty("Theme-1", "Theme uid=\"1\"", 0, 0)
        ->AddChildProperty("Path", "Path", 41, 0)
        ->SetValue("Gone.xml");
    root->AddChildProperty("ProjectTheme", "ProjectTheme", 1, 0)->SetValue("Carbon.xml");
    root->AddChildProperty("NumThemes", "NumThemes", 1, 0)->SetValue("2");
    ASSERT_NE(made->CreatePageItem("Entrance", FALSE), nullptr);
    made->SetFirstPage("Entrance");
    ASSERT_TRUE(made->OnSaveDocument(path)) << Said();
    DropProject(made);
  }
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  ASSERT_FALSE(shell->GetFlashCtrlMgr().GetThemes().empty());

  wxString prompt;
  int listed = 0;
  DialogHand setTheme(CThemeSelectModel::kTitle, [&](wxDialog& dialog) {
    prompt = Child<wxStaticText>(dialog, "m_prompt")->GetLabel();
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    listed = list->GetItemCount();
    const long carbon = list->FindItem(-1, "Carbon.xml");
    ASSERT_GE(carbon, 0);
    list->SetItemState(carbon, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Shoot(dialog, "missing-theme-set-theme.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  EXPECT_TRUE(setTheme.Seen());
  // The dialog wraps its prompt to its width.
  prompt.Replace("\n", " ");
  EXPECT_EQ(prompt.utf8_string(),
            "The project is referencing theme Gone.xml which is not installed. Please select a replacement theme "
            "from the list below");
  EXPECT_GE(listed, 1);
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  // Carbon was the project's already: the missing theme's slot is gone.
  EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FindPropertyByName("NumThemes", 1)->GetValue(), "1");
  EXPECT_EQ(root->FindPropertyByName("Theme uid=\"1\"", 1), nullptr);
  EXPECT_TRUE(LogHas("Theme Gone.xml was replaced with Carbon.xml")) << Log();
}

}  // namespace
}  // namespace qvguitest
