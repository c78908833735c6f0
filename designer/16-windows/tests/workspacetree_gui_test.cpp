// The workspace bar as a designer uses it: pages made from the project's
// context menu, renamed with F2, moved into a folder by dragging,
// copied and pasted with the keys, deleted and brought back by undo, the
// document and the page tabs following each step.
#include <wx/combobox.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <filesystem>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/framecommands.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::CWorkspaceBar;
using qv::windows::CWorkspaceTree;
using qv::windows::TreeItem;

class WorkspaceTreeTest : public ProjectTreeUserTest {
 protected:
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    OpenDemoInTree();
    // Two folders to work with.
    demo->CreatePageItem("[Garden] Pond", FALSE);
    demo->CreatePageItem("[House] [Lights] Kitchen", FALSE);
    ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Pond"}) != 0; }));
    PumpUntilIdle();
  }

  std::vector<std::string> TabTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < frame->GetPageTabCount(); ++i) texts.push_back(frame->GetPageTabText(i).utf8_string());
    return texts;
  }
  bool HasTab(const char* text) const {
    const std::vector<std::string> texts = TabTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(WorkspaceTreeTest, TheBarShowsBothTabsAndTheProjectWithItsFolders) {
  ASSERT_EQ(bar->GetTabCount(), 2);
  EXPECT_EQ(bar->GetTabText(0), "ResourceView");
  EXPECT_EQ(bar->GetTabText(1), "ProjectView");
  EXPECT_EQ(bar->GetSelectedTab(), 1);
  // Both tabs show side by side, whatever the bar's width.
  const wxRect left = bar->TabButton(0)->GetRect(), right = bar->TabButton(1)->GetRect();
  EXPECT_EQ(left.GetTop(), right.GetTop());
  EXPECT_LE(left.GetRight(), right.GetLeft());
  EXPECT_LE(right.GetRight(), bar->GetClientSize().x);
  // A tab too narrow for its picture and whole text cuts the text short:
  // what it shows fits it, so the picture covers no letter.
  for (int tab = 0; tab < 2; ++tab) {
    wxToggleButton* button = bar->TabButton(tab);
    const wxString shown = button->GetLabel();
    EXPECT_TRUE(shown == bar->GetTabText(tab) ||
                (shown.EndsWith("...") && bar->GetTabText(tab).StartsWith(shown.Left(3))))
        << shown;
    EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << shown;
  }
  EXPECT_TRUE(tree->IsEnabled());
  EXPECT_FALSE(bar->ResourceTree()->IsEnabled());
  ClickItem(Find({"House", "Lights", "Kitchen"}));
  EXPECT_EQ(tree->GetItemText(tree->ItemOf(Find({"House", "Lights"}))), "Lights");
  Shot("workspace-1-project-tree.png");
  // The other tab, clicked: exactly one tree is enabled and active.
  ASSERT_TRUE(ClickWorkspaceTab(0));
  ASSERT_TRUE(WaitUntil([&] { return bar->ResourceTree()->IsEnabled() && !tree->IsEnabled(); }));
  EXPECT_FALSE(model->IsActive());
  EXPECT_FALSE(bar->TabButton(1)->GetValue());
  Shot("workspace-2-resource-view.png");
  ASSERT_TRUE(ClickWorkspaceTab(1));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsEnabled() && model->IsActive() && bar->GetSelectedTab() == 1; }));
}

TEST_F(WorkspaceTreeTest, ANewPageIsMadeFromTheProjectsContextMenu) {
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  DialogHand hand("Enter New Page Name", [&](wxDialog& dialog) {
    Type(Child<wxTextCtrl>(dialog, "m_name"), "Lobby");
    Click(dialog.FindWindow(wxID_OK));
  });
  ChooseFromMenu(project, CPrjTreeModel::kCmdNewPage);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && demo->FindPageByName("Lobby"); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Lobby"}) != 0 && HasTab("Lobby"); }));
  Shot("workspace-3-new-page.png");
}

TEST_F(WorkspaceTreeTest, APageIsRenamedWithF2AndItsTabFollows) {
  CPrjItem* pond = demo->FindPageByName("[Garden] Pond");
  frame->ShowPage(*demo, *pond);
  ASSERT_TRUE(WaitUntil([&] { return HasTab("[Garden] Pond"); }));
  ClickItem(Find({"Garden", "Pond"}));
  // F2 opens "Rename Page" with the name inside the folder.
  DialogHand hand("Rename Page", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_newName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), "Pond");
    Type(name, "Lake");
    Shoot(dialog, "workspace-4-rename-page.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Press(WXK_F2);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen(); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Lake"; }));
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Lake"}) != 0 && HasTab("[Garden] Lake"); }));
  // The rename is one step of the project's history.
  ClickItem(Find({"Garden", "Lake"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Pond" && Find({"Garden", "Pond"}) != 0; }));
}

TEST_F(WorkspaceTreeTest, APageDraggedOntoAFolderMovesIntoIt) {
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  const TreeItem page = Find({"Lights"});
  const TreeItem garden = Find({"Garden"});
  ASSERT_NE(page, 0);
  ClickItem(page);
  // Inside one project the drop asks: copy or move.
  auto pending = std::make_shared<bool>(true);
  tree->Bind(wxEVT_MENU_OPEN, [this, pending](wxMenuEvent& event) {
    event.Skip();
    if (!*pending) return;
    *pending = false;
    m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RETURN);
  });
  const wxPoint from = PointOf(page), to = PointOf(garden);
  ASSERT_TRUE(m_mouse.Drag(tree, from, to, 6));
  ASSERT_TRUE(WaitUntil([&] { return !*pending; }));
  ASSERT_TRUE(WaitUntil([&] { return lights->GetPageName() == "[Garden] Lights"; })) << lights->GetPageName();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Lights"}) != 0 && Find({"Lights"}) == 0; }));
  ASSERT_TRUE(WaitUntil([&] { return HasTab("[Garden] Lights"); }));
  Shot("workspace-5-moved-into-folder.png");
  // Undo puts it back where it was.
  ClickItem(Find({"Garden", "Lights"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return lights->GetPageName() == "Lights" && Find({"Lights"}) != 0; }));
}

TEST_F(WorkspaceTreeTest, APageCopiedAndPastedWithTheKeysLandsInTheChosenFolder) {
  ClickItem(Find({"Settings"}));
  Press('c', wxMOD_CONTROL);
  ClickItem(Find({"House", "Lights"}));
  const int pages = demo->GetPageCount();
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPageCount() == pages + 1; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("[House] [Lights] Settings") != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] { return Find({"House", "Lights", "Settings"}) != 0; }));
  Shot("workspace-6-pasted.png");
}

// A folder copied in the tree, then a page copied as Copy Page of its
// tab's menu copies it: the tree's paste brings that page into the folder
// under its own name, not under the names and folders of the folder
// copied before.
TEST_F(WorkspaceTreeTest, APageCopiedFromItsTabAfterAFolderCopyPastesUnderItsOwnName) {
  ClickItem(Find({"House"}));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetCopySourceDoc() == demo; }));
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_NE(settings, nullptr);
  // What the tab menu's Copy Page does with the page of its tab.
  CObList copied;
  copied.AddTail(settings);
  demo->CopyPages(copied);
  PumpUntilIdle();
  ClickItem(Find({"Garden", "Pond"}));
  const int pages = demo->GetPageCount();
  RepeatUntil([&] { Press('v', wxMOD_CONTROL); }, [&] { return demo->GetPageCount() != pages; }, 3, 5000);
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPageCount() == pages + 1; })) << Said();
  // The paste made the name unique before the page went into the folder.
  EXPECT_NE(demo->FindPageByName("[Garden] Settings-1"), nullptr);
  EXPECT_EQ(demo->FindPageByName("[Garden] [House] [Lights] Kitchen"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Settings-1"}) != 0; }));
  ClickItem(Find({"Garden", "Settings-1"}));
  Shot("workspace-tab-copy-pasted.png");
}

TEST_F(WorkspaceTreeTest, APageDeletedWithTheDeleteKeyComesBackWithUndo) {
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_TRUE(WaitUntil([&] { return HasTab("Settings"); }));
  ClickItem(Find({"Settings"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Settings") == nullptr; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Settings"}) == 0 && !HasTab("Settings"); }));
  Shot("workspace-7-deleted.png");
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Settings") == settings && Find({"Settings"}) != 0; }));
  // A refused key says so: the root cannot be deleted.
  ClickItem(model->GetRootItem());
  messages.clear();
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return Said().find("Invalid Selection!") != std::string::npos; })) << Said();
}

// Paste Special from the tree: Ctrl+Shift+V opens the offsets and Cancel
// pastes nothing; "Paste Special..." of a folder's menu with a digital
// offset of 200 pastes the copied page into the folder with its joins
// moved by 200, and one Undo takes it back.
TEST_F(WorkspaceTreeTest, PasteSpecialPutsTheCopiedPageIntoTheFolderWithItsJoinsMoved) {
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_NE(settings, nullptr);
  settings->GetPageData()->GetJoin().SetNumber(30);
  // The digital joins move (the analog offset stays 0).
  std::vector<int> joins;
  for (POSITION pos = settings->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(settings->GetDrawObjList()->GetNext(pos)))
      joins.push_back(object->GetMainJoin() == 0 || object->HasAnalogMainJoin() ? object->GetMainJoin()
                                                                                : object->GetMainJoin() + 200);
  ClickItem(Find({"Settings"}));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetCopySourceDoc() == demo; }));
  const int pages = demo->GetPageCount();
  // Ctrl+Shift+V on the folder, then Cancel.
  ClickItem(Find({"Garden"}));
  {
    DialogHand hand("Paste Special", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_CANCEL)); });
    Press('v', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Paste Special"); }, 10000)) << Said();
  }
  PumpUntilIdle();
  EXPECT_EQ(demo->GetPageCount(), pages);
  EXPECT_EQ(Said().find("Invalid Selection!"), std::string::npos) << Said();
  // The folder's menu, with 200 typed as the digital offset.
  {
    DialogHand hand("Paste Special", [&](wxDialog& dialog) {
      auto* digital = Child<wxComboBox>(dialog, "m_digitalOffset");
      ASSERT_NE(digital, nullptr);
      Click(digital, wxPoint(12, digital->GetSize().y / 2));
      Press('a', wxMOD_CONTROL);
      m_sim.Text("200");
      EXPECT_TRUE(WaitUntil([&] { return digital->GetValue() == "200"; }, 3000)) << digital->GetValue();
      Shoot(dialog, "workspace-paste-special.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    ChooseFromMenu(Find({"Garden"}), CPrjTreeModel::kCmdPasteSpecialPages);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && demo->FindPageByName("[Garden] Settings") != nullptr; }, 10000))
        << Said();
  }
  CPrjItem* pasted = demo->FindPageByName("[Garden] Settings");
  EXPECT_EQ(pasted->GetPageData()->GetJoin().GetNumber(), 230);
  std::vector<int> moved;
  for (POSITION pos = pasted->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(pasted->GetDrawObjList()->GetNext(pos)))
      moved.push_back(object->GetMainJoin());
  ASSERT_EQ(moved.size(), joins.size());
  EXPECT_EQ(moved, joins);
  EXPECT_EQ(settings->GetPageData()->GetJoin().GetNumber(), 30);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Settings"}) != 0; }));
  ClickItem(Find({"Garden", "Settings"}));
  Shot("workspace-paste-special-pasted.png");
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return demo->FindPageByName("[Garden] Settings") == nullptr && Find({"Garden", "Settings"}) == 0;
  }));
}

// The project's context menu opens the project's properties and writes
// its archive, as the frame's commands do.
TEST_F(WorkspaceTreeTest, TheProjectsMenuOpensItsPropertiesAndExportsItsArchive) {
  const TreeItem project = model->GetProjectItemOf(demo);
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      Shoot(sheet, "workspace-project-properties.png");
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    ChooseFromMenu(project, CPrjTreeModel::kCmdProjectProperties);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Project Properties"); }, 10000)) << Said();
  }
  const std::filesystem::path archive =
      std::filesystem::path(demo->GetProjectFilePath().GetString()).replace_extension(".qva");
  std::filesystem::remove(archive);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  ChooseFromMenu(project, CPrjTreeModel::kCmdExportArchive);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(archive); }, 10000)) << Said();
}

// The archive the project's menu wrote comes back through the root's menu:
// "Import Archive..." unpacks it into a folder of its name and the project
// it holds opens in the tree.
TEST_F(WorkspaceTreeTest, AnExportedArchiveIsImportedFromTheRootsMenu) {
  const std::filesystem::path archive =
      std::filesystem::path(demo->GetProjectFilePath().GetString()).replace_extension(".qva");
  const std::filesystem::path unpacked = archive.parent_path() / archive.stem() / archive.stem().concat(".qvp");
  std::filesystem::remove(archive);
  std::filesystem::remove_all(unpacked.parent_path());
  // The folders made for the test are changes of the project: the export
  // asks to save them first, and Yes puts them into the archive.
  demo->SetProjectModified(TRUE, TRUE);
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDYES;
  };
  ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdExportArchive);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(archive); }, 10000)) << Said();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Save project before creating an archive?"), asked.end());
  const int pages = demo->GetPageCount();
  ChooseFromMenu(model->GetProjectItemOf(demo), CPrjTreeModel::kCmdClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); }, 10000)) << Said();
  demo = nullptr;

  auto hand = ChooseFile("Import Archive", archive.string(), "workspace-import-archive-dialog.png");
  ChooseWithShot(model->GetRootItem(), CPrjTreeModel::kCmdImportArchive, "workspace-menu-root.png");
  ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && GetQuorvelApp().GetProjectList().size() == 1; }, 15000)) << Said();
  CPrjDoc* archived = GetQuorvelApp().GetProjectList().front();
  EXPECT_EQ(std::filesystem::path(archived->GetProjectFilePath().GetString()), unpacked);
  EXPECT_EQ(archived->GetPageCount(), pages);
  demo = archived;
  ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(archived) != 0 && Find({"Garden", "Pond"}) != 0; }));
  Shot("workspace-import-archive.png");
}

}  // namespace

namespace {

using namespace qvguitest;
using qv::windows::TreeItem;

// F2 on a page inside folders whose names take 250 characters: the page's
// own name may have the 5 characters left of 255, more typed are refused
// with a message; folders that leave none are said so and no dialog opens.
TEST_F(WorkspaceTreeTest, APageInsideLongFoldersIsRenamedWithinWhatTheFoldersLeave) {
  const std::string folder(248, 'G');
  CPrjItem* pond = demo->CreatePageItem(CString(("[" + folder + "] Pond").c_str()), FALSE);
  const std::string full(253, 'H');
  CPrjItem* hut = demo->CreatePageItem(CString(("[" + full + "] Hut").c_str()), FALSE);
  ASSERT_TRUE(pond && hut);
  ASSERT_TRUE(WaitUntil([&] { return Find({folder.c_str(), "Pond"}) != 0 && Find({full.c_str(), "Hut"}) != 0; }));
  ClickItem(Find({folder.c_str(), "Pond"}));
  messages.clear();
  DialogHand hand("Rename Page", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_newName");
    ASSERT_NE(name, nullptr);
    // Typed over the name: the box keeps the first 5 characters, each one
    // more is refused with the message and the typing goes on at the end.
    Click(name);
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text("Lakeside");
    EXPECT_TRUE(WaitUntil([&] { return name->GetValue() == "Lakes" && messages.size() == 3; }))
        << name->GetValue() << " " << messages.size();
    EXPECT_EQ(name->GetInsertionPoint(), 5);
    Shoot(dialog, "workspace-rename-in-long-folders.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Press(WXK_F2);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen(); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == CString(("[" + folder + "] Lakes").c_str()); })) << Said();
  EXPECT_EQ(messages, std::vector<std::string>(3, "Enter no more than 5 characters."));

  ClickItem(Find({full.c_str(), "Hut"}));
  messages.clear();
  Press(WXK_F2);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages,
            std::vector<std::string>{"A page name alongwith folder path has already reached maximum characters:\n\n"});
  EXPECT_EQ(hut->GetPageName(), CString(("[" + full + "] Hut").c_str()));
}

}  // namespace
