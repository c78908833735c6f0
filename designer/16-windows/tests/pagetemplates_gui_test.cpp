// A page saved as a page template from the project tree as a designer does
// it: the page's context menu, the template's name typed into the save
// dialog, its folder chosen in the folder chooser (from the folders used
// before, shown in the chooser's tree), and the template project with the
// page's three pictures on disk afterwards; saved again under the same
// name, the question box offers to add to it or replace it.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>

#include <wx/listctrl.h>

#include <filesystem>

#include "objectdialog_driver.h"
#include "projecttree_user.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/pagetemplates.h"

namespace {

using namespace qvguitest;

class PageTemplatesTest : public ProjectTreeUserTest {
 protected:
  // The pages go through a page clipboard of the test's own.
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    qv::ui::SetClipboardFolder(File("clipboard"));
  }
  void TearDown() override {
    ProjectTreeUserTest::TearDown();
    qv::ui::SetClipboardFolder(std::string());
  }
  static wxDialog* saveDialog() { return ShownDialog(qv::windows::CSavePgTempModel::kTitle); }
  static wxDialog* chooser() { return ShownDialog(qv::windows::CDirSelectModel::kTitle); }
  static wxDialog* question() { return ShownDialog("Information!"); }
  // Types into the box of the combo box, as the keyboard does.
  void TypeInto(wxComboBox* box, const char* text) {
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
  }
  static constexpr std::chrono::seconds kStepsLimit{45};
};

TEST_F(PageTemplatesTest, APageSavedAsATemplateFromTheTreeLeavesTheTemplateAndThePicturesOfThePage) {
  OpenDemoInTree();
  const std::string folder = File("templates");
  std::filesystem::create_directories(folder);
  // A folder used before is offered in the chooser.
  qv::windows::WriteHistoryList(qv::windows::HistoryListPath("DirSaveList.dat"), {CString(folder.c_str())}, CString());
  const TreeItem page = Find({"Settings"});
  ASSERT_NE(page, 0);
  ClickItem(page);
  ModalDriver driver(
      {
          {[&] { return saveDialog() && Shown<wxButton>(saveDialog(), "m_browse"); },
           [&] {
             TypeInto(Shown<wxComboBox>(saveDialog(), "m_templateName"), "Demo");
             ClickOn(Shown<wxButton>(saveDialog(), "m_browse"));
           },
           std::chrono::seconds(3)},
          {[&] { return chooser() && Shown<wxChoice>(chooser(), "m_folderBox"); },
           [&] { Pick(Shown<wxChoice>(chooser(), "m_folderBox"), folder.c_str()); }},
          {[&] { return chooser() && Shown<wxButton>(chooser(), "m_newFolder")->IsEnabled(); },
           [&] {
             KeepShot(SettledShot(ScreenPlaceOf(chooser())), "pagetemplates-2-folder-chooser.png");
             ClickOn(chooser()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
          {[&] {
             return !chooser() && saveDialog() &&
                    Shown<wxChoice>(saveDialog(), "m_templateLocation")->GetStringSelection() == folder &&
                    Shown<wxComboBox>(saveDialog(), "m_templateName")->GetValue() == "Demo";
           },
           [&] {
             KeepShot(SettledShot(ScreenPlaceOf(saveDialog())), "pagetemplates-1-save-dialog.png");
             ClickOn(saveDialog()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
      },
      kStepsLimit);
  ChooseFromMenu(page, CPrjTreeModel::kCmdSavePagesToTemplate);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !saveDialog(); }, 60000)) << driver.StepsTaken() << Said();
  for (const char* file : {"Demo.qvt", "Demo-Images/Settings{DEMO.qvt}D.jpg", "Demo-Images/Settings{DEMO.qvt}I.jpg",
                           "Demo-Images/Settings{DEMO.qvt}A.jpg"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + file)) << file;
  // The dialogs remember the name and the folder.
  const qv::windows::CHistoryList names = qv::windows::ReadHistoryList(qv::windows::HistoryListPath("Templates.dat"));
  EXPECT_EQ(names.current, "Demo");

  // Saved again under that name: the question box, answered Cancel.
  ModalDriver again(
      {
          {[&] {
             return saveDialog() && Shown<wxChoice>(saveDialog(), "m_templateLocation")->GetStringSelection() == folder;
           },
           [&] { ClickOn(saveDialog()->FindWindow(wxID_OK)); }, std::chrono::seconds(3)},
          {[&] { return question() != nullptr; },
           [&] {
             Shoot(*question(), "pagetemplates-3-add-or-replace.png");
             EXPECT_EQ(question()->FindWindow(wxID_YES)->GetLabel(), "Add to Existing");
             EXPECT_EQ(question()->FindWindow(wxID_NO)->GetLabel(), "Replace");
             ClickOn(question()->FindWindow(wxID_CANCEL));
           },
           std::chrono::seconds(3)},
      },
      kStepsLimit);
  ClickItem(page);
  ChooseFromMenu(page, CPrjTreeModel::kCmdSavePagesToTemplate);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !question() && !saveDialog(); }, 60000))
      << again.StepsTaken() << Said();
  EXPECT_TRUE(std::filesystem::exists(folder + "/Demo.qvt"));

  // A new page made from the template: "Page from Template...", the
  // template's folder, its thumbnail, Add Page(s).
  const CString images = (folder + "/Demo-Images").c_str();
  ASSERT_TRUE(qv::windows::WriteHistoryList(qv::windows::HistoryListPath("DirList.dat"), {images}, images));
  const int pages = demo->GetPageCount();
  {
    DialogHand hand("  Page Template Manager", [&](wxDialog& dialog) {
      auto* box = dynamic_cast<wxChoice*>(dialog.FindWindow("m_folderBox"));
      auto* thumbs = dynamic_cast<wxListCtrl*>(dialog.FindWindow("m_thumbnails"));
      ASSERT_TRUE(box && thumbs);
      Pick(box, wxString::FromUTF8(images.GetString()));
      ASSERT_TRUE(WaitUntil([&] { return thumbs->GetItemCount() == 1; }, 10000)) << Said();
      EXPECT_EQ(thumbs->GetItemText(0), "Settings{DEMO.qvt}D.jpg");
      wxRect item;
      ASSERT_TRUE(thumbs->GetItemRect(0, item, wxLIST_RECT_ICON));
      Click(thumbs, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
      ASSERT_TRUE(WaitUntil([&] { return thumbs->GetSelectedItemCount() == 1; })) << Said();
      EXPECT_EQ(TreesIn(dialog).size(), 1u);
      AwaitPlaced(dialog);
      KeepShot(SettledShot(ScreenPlaceOf(dialog)), "pagetemplates-4-template-manager.png");
      Click(dialog.FindWindow("m_addPages"));
    });
    ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdPageTemplates);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("  Page Template Manager"); }, 30000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPageCount() == pages + 1; }, 10000)) << Said();
  Shot("pagetemplates-5-page-added.png");
}

// Many pages saved as a template run under a progress window; its Cancel
// (confirmed) writes no template, and the previews written so far go when
// the designer agrees.
TEST_F(PageTemplatesTest, CancelWhileManyPagesAreSavedAsATemplateLeavesNoTemplate) {
  OpenDemoInTree();
  const std::string folder = File("templates");
  std::filesystem::create_directories(folder);
  qv::windows::WriteHistoryList(qv::windows::HistoryListPath("DirSaveList.dat"), {CString(folder.c_str())},
                                CString(folder.c_str()));
  for (int i = 1; i <= 40; ++i) {
    CString name;
    name.Format("Room %02d", i);
    ASSERT_NE(demo->CreatePageItem(name, FALSE), nullptr);
  }
  frame->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Room 40"}) != 0; }));
  // Every room selected (a click, then the others added as Ctrl+click adds).
  ClickItem(Find({"Room 01"}));
  for (int i = 2; i <= 40; ++i) {
    CString name;
    name.Format("Room %02d", i);
    model->OnLeftDown(Find({name}), true, false);
  }
  bar->ShowModels();
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDYES;
  };
  int progressAt = -1;
  DialogHand progress("Progress", [&](wxDialog& dialog) {
    if (auto* gauge = dynamic_cast<wxGauge*>(dialog.FindWindow("m_bar"))) progressAt = gauge->GetValue();
    // (Its bar stands where the work is at the moment.)
    ShotTolerance tolerance;
    if (const wxRect bar = PartOnScreen(dialog, "m_bar", dialog.GetScreenRect().GetPosition()); !bar.IsEmpty())
      tolerance.masks.push_back(bar);
    Shoot(dialog, "pagetemplates-6-progress.png", tolerance);
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  ModalDriver driver(
      {
          {[&] { return saveDialog() && Shown<wxComboBox>(saveDialog(), "m_templateName"); },
           [&] { TypeInto(Shown<wxComboBox>(saveDialog(), "m_templateName"), "Rooms"); }, std::chrono::seconds(3)},
          {[&] {
             return saveDialog() && Shown<wxComboBox>(saveDialog(), "m_templateName")->GetValue() == "Rooms" &&
                    Shown<wxChoice>(saveDialog(), "m_templateLocation")->GetStringSelection() == folder;
           },
           [&] { ClickOn(saveDialog()->FindWindow(wxID_OK)); }, std::chrono::seconds(3)},
      },
      kStepsLimit);
  ChooseFromMenu(Find({"Room 01"}), CPrjTreeModel::kCmdSavePagesToTemplate);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !saveDialog(); }, 60000)) << driver.StepsTaken() << Said();
  ASSERT_TRUE(WaitUntil([&] { return progress.Seen() && !ShownDialog("Progress"); }, 60000)) << Said();
  EXPECT_GE(progressAt, 0);
  PumpUntilIdle();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Terminate template creation?"), asked.end()) << Said();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Permanently delete newly created thumbnail page previews?"),
            asked.end())
      << Said();
  EXPECT_FALSE(std::filesystem::exists(folder + "/Rooms.qvt"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/Rooms-Images"));
  EXPECT_TRUE(model->GetSelection().empty());
}

}  // namespace
