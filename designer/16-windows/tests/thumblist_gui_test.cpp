// The page-template manager as a designer uses it: "Page from Template..."
// from the project's menu in the project tree, a template folder chosen in
// the folder box, its page's thumbnail clicked (its preview shown beside
// the tree) and Add Page(s) adding the page to the project.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/slider.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvimage/image.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/pagetemplates.h"
#include "qvwinmodels/prjtree.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class PageTemplateManagerUse : public ProjectTreeUserTest {};

TEST_F(PageTemplateManagerUse, PageFromTemplateAddsTheChosenThumbnailsPageToTheProject) {
  OpenDemoInTree();
  // A template of the demo's pages with the preview of its "Main" page.
  const std::string folder = File("templates");
  std::filesystem::create_directories(folder + "/Lobby-Images");
  std::filesystem::copy_file(demo->GetPathName().GetString(), folder + "/Lobby.qvt");
  qv::image::Image picture(160, 100, qv::image::Rgba{40, 110, 190, 255});
  for (int y = 30; y < 70; ++y)
    for (int x = 40; x < 120; ++x) picture.SetPixel(x, y, qv::image::Rgba{250, 200, 40, 255});
  std::vector<std::uint8_t> jpeg;
  ASSERT_TRUE(qv::image::EncodeJpeg(picture, 90, jpeg));
  for (const char* state : {"D", "I"})
    std::ofstream(folder + "/Lobby-Images/Main{LOBBY.qvt}" + state + ".jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  // The manager's folder box remembers the template's folder.
  const CString images = (folder + "/Lobby-Images").c_str();
  ASSERT_TRUE(qv::windows::WriteHistoryList(qv::windows::HistoryListPath("DirList.dat"), {images}, images));
  const int pages = demo->GetPageCount();

  {
    DialogHand hand("  Page Template Manager", [&](wxDialog& dialog) {
      auto* box = Child<wxChoice>(dialog, "m_folderBox");
      auto* thumbs = Child<wxListCtrl>(dialog, "m_thumbnails");
      auto* preview = Child<wxWindow>(dialog, "m_preview");
      ASSERT_TRUE(box && thumbs && preview);
      Pick(box, wxString::FromUTF8(images.GetString()));
      ASSERT_TRUE(WaitUntil([&] { return thumbs->GetItemCount() == 1; }, 10000)) << Said();
      EXPECT_EQ(thumbs->GetItemText(0), "Main{LOBBY.qvt}D.jpg");
      // The inactive state lists the inactive previews; the default one
      // the default previews again.
      Click(dialog.FindWindow("m_inactiveState"));
      ASSERT_TRUE(WaitUntil([&] {
        return thumbs->GetItemCount() == 1 && thumbs->GetItemText(0) == "Main{LOBBY.qvt}I.jpg";
      })) << Said();
      Click(dialog.FindWindow("m_defaultState"));
      ASSERT_TRUE(WaitUntil([&] { return thumbs->GetItemText(0) == "Main{LOBBY.qvt}D.jpg"; })) << Said();
      // The slider's right end clicked: the thumbnails at 320 by 240.
      auto* size = Child<wxSlider>(dialog, "m_size");
      ASSERT_NE(size, nullptr);
      Click(size, wxPoint(size->GetClientSize().x * 9 / 10, size->GetClientSize().y / 2));
      ASSERT_TRUE(WaitUntil([&] {
        int w = 0, h = 0;
        wxImageList* cells = thumbs->GetImageList(wxIMAGE_LIST_NORMAL);
        return cells && cells->GetSize(0, w, h) && w == 320 && h == 240 && thumbs->GetItemCount() == 1;
      })) << "slider at "
          << size->GetValue() << " " << Said();
      // Add Page(s) with nothing chosen: said, the dialog stays.
      messages.clear();
      Click(dialog.FindWindow("m_addPages"));
      ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
      EXPECT_EQ(messages.front(), "Please select one or more pages to be added to the current project");
      // The thumbnail clicked: the preview shows it.
      wxRect item;
      ASSERT_TRUE(thumbs->GetItemRect(0, item, wxLIST_RECT_ICON));
      Click(thumbs, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
      ASSERT_TRUE(WaitUntil([&] {
        return thumbs->GetSelectedItemCount() == 1 && preview->GetSize().x > 20 && preview->GetSize().y > 10;
      })) << Said();
      PumpUntilIdle();
      {
        // (The folder tree shows the build's folders, those of the other
        // cases running at the time among them.)
        ShotTolerance tolerance;
        tolerance.masks = TreesIn(dialog);
        EXPECT_EQ(tolerance.masks.size(), 1u);
        MovePointerAway();
        AwaitPlaced(dialog);
        KeepShot(SettledShot(ScreenPlaceOf(dialog)), "page-template-manager.png");
      }
      Click(dialog.FindWindow("m_addPages"));
    });
    ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdPageTemplates);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("  Page Template Manager"); }, 20000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPageCount() == pages + 1; }, 10000)) << Said();
  // The template was closed again.
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  Shot("page-template-added.png");
}

TEST_F(PageTemplateManagerUse, CreateThumbnailsMakesThePreviewsOfAChosenTemplateAndListsThem) {
  OpenDemoInTree();
  const std::string folder = File("made");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(demo->GetPathName().GetString(), folder + "/Show.qvt");
  {
    DialogHand hand("  Page Template Manager", [&](wxDialog& dialog) {
      auto* thumbs = Child<wxListCtrl>(dialog, "m_thumbnails");
      ASSERT_NE(thumbs, nullptr);
      auto file = ChooseFile("Open", folder + "/Show.qvt", nullptr);
      Click(dialog.FindWindow("m_createThumbnails"));
      ASSERT_TRUE(WaitUntil([&] { return file->Seen() && thumbs->GetItemCount() > 0; }, 20000)) << Said();
      EXPECT_NE(thumbs->FindItem(-1, "Main{SHOW.qvt}D.jpg"), -1);
      PumpUntilIdle();
      {
        // (The folder tree shows the build's folders, those of the other
        // cases running at the time among them.)
        ShotTolerance tolerance;
        tolerance.masks = TreesIn(dialog);
        EXPECT_EQ(tolerance.masks.size(), 1u);
        MovePointerAway();
        AwaitPlaced(dialog);
        KeepShot(SettledShot(ScreenPlaceOf(dialog)), "page-template-thumbnails-made.png");
      }
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdPageTemplates);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("  Page Template Manager"); }, 30000)) << Said();
  }
  for (const char* state : {"D", "I", "A"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/Show-Images/Main{SHOW.qvt}" + state + ".jpg")) << state;
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

// Project > "Page from Template..." opens the manager as the tree's entry
// does: the designer opens the Project menu with its key and goes down to
// the entry; the Project Tools bar carries its button too.
TEST_F(PageTemplateManagerUse, PageFromTemplateOnTheProjectMenuOpensTheManager) {
  OpenDemoInTree();
  const UINT command = qv::windows::cmd::kPageFromTemplate;
  auto* tools = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("ProjectTools").window);
  ASSERT_NE(tools, nullptr);
  EXPECT_NE(tools->FindTool(qv::windows::ToWxId(command)), nullptr);
  wxMenuBar* menus = frame->GetMenuBar();
  const int place = menus->FindMenu("Project");
  ASSERT_NE(place, wxNOT_FOUND);
  wxMenu* project = menus->GetMenu(static_cast<size_t>(place));
  ASSERT_NE(project->FindChildItem(qv::windows::ToWxId(command)), nullptr);
  frame->Raise();
  frame->SetFocus();
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // The entries the keys stop at, down to this one.
  int downs = 0;
  for (wxMenuItem* item : project->GetMenuItems()) {
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    ++downs;
    if (item->GetId() == qv::windows::ToWxId(command)) break;
  }
  ASSERT_TRUE(project->FindChildItem(qv::windows::ToWxId(command))->IsEnabled());
  {
    DialogHand hand("  Page Template Manager", [&](wxDialog& dialog) {
      EXPECT_NE(Child<wxListCtrl>(dialog, "m_thumbnails"), nullptr);
      PumpUntilIdle();
      // (The folder tree shows the machine's folders.)
      ShotTolerance tolerance;
      tolerance.masks = TreesIn(dialog);
      AwaitPlaced(dialog);
      KeepShot(SettledShot(ScreenPlaceOf(dialog)), "page-template-manager-from-project-menu.png");
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    const wxRect area =
        wxRect(frame->GetScreenRect().GetPosition(), wxSize(500, 700)).Intersect(wxRect(wxGetDisplaySize()));
    MenuPickHand pick(
        frame, [downs] { return downs; }, m_sim, area, "project-menu-page-from-template.png");
    SyncWithServer();
    m_sim.Char('p', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("  Page Template Manager"); }, 20000)) << Said();
    EXPECT_TRUE(pick.Done());
  }
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

// A page whose subpage list is damaged: clicking its thumbnail with
// "Include Subpages" on selects the page alone and says once that the
// list is not used.
TEST_F(PageTemplateManagerUse, APageWithADamagedSubpageListIsSelectedAloneWithAMessage) {
  OpenDemoInTree();
  const std::string folder = File("templates");
  std::filesystem::create_directories(folder + "/Lobby-Images");
  std::filesystem::copy_file(demo->GetPathName().GetString(), folder + "/Lobby.qvt");
  qv::image::Image picture(160, 100, qv::image::Rgba{40, 110, 190, 255});
  std::vector<std::uint8_t> jpeg;
  ASSERT_TRUE(qv::image::EncodeJpeg(picture, 90, jpeg));
  for (const char* page : {"Main", "Sub1"})
    std::ofstream(folder + "/Lobby-Images/" + page + "{LOBBY.qvt}D.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  std::ofstream(folder + "/Lobby-Images/Main.ref", std::ios::binary) << "Sub1\n../../Secret\n";
  const CString images = (folder + "/Lobby-Images").c_str();
  ASSERT_TRUE(qv::windows::WriteHistoryList(qv::windows::HistoryListPath("DirList.dat"), {images}, images));
  {
    DialogHand hand("  Page Template Manager", [&](wxDialog& dialog) {
      auto* box = Child<wxChoice>(dialog, "m_folderBox");
      auto* thumbs = Child<wxListCtrl>(dialog, "m_thumbnails");
      auto* include = Child<wxCheckBox>(dialog, "m_includeSubpages");
      ASSERT_TRUE(box && thumbs && include);
      EXPECT_TRUE(include->GetValue());
      Pick(box, wxString::FromUTF8(images.GetString()));
      ASSERT_TRUE(WaitUntil([&] { return thumbs->GetItemCount() == 2; }, 10000)) << Said();
      const long main = thumbs->FindItem(-1, "Main{LOBBY.qvt}D.jpg");
      ASSERT_NE(main, -1);
      messages.clear();
      wxRect item;
      ASSERT_TRUE(thumbs->GetItemRect(main, item, wxLIST_RECT_ICON));
      Click(thumbs, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
      ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
      PumpUntilIdle();
      EXPECT_EQ(messages, std::vector<std::string>{"The subpage list " + folder +
                                                   "/Lobby-Images/Main.ref is damaged; the subpages it names are "
                                                   "not selected."});
      EXPECT_EQ(thumbs->GetSelectedItemCount(), 1);
      EXPECT_EQ(thumbs->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), main);
      {
        // (The folder tree shows the build's folders, those of the other
        // cases running at the time among them.)
        ShotTolerance tolerance;
        tolerance.masks = TreesIn(dialog);
        EXPECT_EQ(tolerance.masks.size(), 1u);
        MovePointerAway();
        AwaitPlaced(dialog);
        KeepShot(SettledShot(ScreenPlaceOf(dialog)), "page-template-damaged-subpage-list.png");
      }
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdPageTemplates);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("  Page Template Manager"); }, 20000)) << Said();
  }
}

}  // namespace
