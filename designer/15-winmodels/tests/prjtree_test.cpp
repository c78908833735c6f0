// The project tree without a window, on a project of its own pages: three
// pages in two folders ([House] [Lights] Kitchen, [House] Hall, [Garden]
// Pond), a popup page with a reference to it on Hall, and a popup window. Kinds by image, folders read
// from names, comparators, path texts, menus as data, drop actions, and
// the commands going through the document with undo.
#include <fstream>
#include "qvdocument/toolsession.h"
#include "qvdocument/prjdsp.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvdocument/doctemplate.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvstorage/storage.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvdocument/prjdata.h"
#include "qvobjects/appdialogs.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/objfactory.h"
#include "qvsettings/registry.h"
#include "qvshell/seams.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvui/msgbox.h"
#include "qvui/msgloop.h"
#include "qvwinmodels/pastespecial.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/prjtreedrag.h"
#include "qvwinmodels/projectdialogs.h"
#include "recordingtool_fixture.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::TreeItem;

class RecordingHost : public qv::windows::IPrjTreeHost {
 public:
  void OpenPageView(CPrjDoc&, CPrjItem& page) override { opened.push_back(page.GetPageName().GetString()); }
  bool IsPageViewLoaded(CPrjItem& page) override { return loaded.count(page.GetPageName().GetString()) != 0; }
  std::set<std::string> loaded;
  void WarnInvalidSelection() override { ++warnings; }
  UINT ChooseCopyOrMove() override { return choice; }
  void EditLabel(TreeItem item) override { edited = item; }
  void RunFrameCommand(UINT id) override { frameCommands.push_back(id); }
  std::optional<std::pair<int, CString>> AskSearch(CPrjDoc&) override {
    ++searches;
    return search;
  }
  // The designer types the digital offset and presses OK (none: Cancel).
  bool RunPasteSpecial(qv::windows::CPasteSpecialModel& model) override {
    ++pasteSpecials;
    if (!digitalOffset) return false;
    model.ValidateOffsetText(qv::windows::CPasteSpecialModel::kDigital, *digitalOffset);
    model.Accept();
    return true;
  }
  // The designer types the new name and presses OK (none: Cancel).
  bool RunRenameDialog(qv::windows::CRenamePageModel& model) override {
    renameTitles.push_back(model.GetTitle().GetString());
    if (!renameTo) return false;
    model.SetNewName(*renameTo);
    return model.Accept();
  }
  CString SelectDspFileToAdd() override { return dspFile; }
  CString dspFile = "<None>";
  std::optional<CString> renameTo;
  void FocusTree() override { ++focused; }
  int focused = 0;
  std::vector<std::string> renameTitles;
  std::optional<CString> digitalOffset;
  int pasteSpecials = 0;
  std::vector<std::string> opened;
  std::optional<std::pair<int, CString>> search;
  int searches = 0;
  int warnings = 0;
  UINT choice = 0;
  TreeItem edited = 0;
  std::vector<UINT> frameCommands;
};

class PrjTreeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const CString path = WriteDemoProject("projects/demo.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    document = shell->GetLastOpenedDocument();
    // Only the fixture's own pages.
    std::vector<CPrjItem*> demoPages;
    const CObList& items = document->GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && !page->IsSoundManagerPage())
        demoPages.push_back(page);
    for (CPrjItem* page : demoPages) document->DeletePage(page, 0);
    for (const char* name : {"[House] [Lights] Kitchen", "[House] Hall", "[Garden] Pond"})
      document->CreatePageItem(name, FALSE);
    document->CreatePageItem("Popup", TRUE);
    CPrjItem* window = document->CreatePageItem("Window", TRUE);
    window->GetPageData()->m_popup[0] = 1;
    reference = AddReference(document->FindPageByName("[House] Hall"), "Popup", 5, CRect(0, 120, 60, 180));
    tree = std::make_unique<CPrjTreeModel>(*shell, &host);
    tree->SyncProjects();
    project = tree->GetProjectItemOf(document);
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  }
  void TearDown() override {
    tree.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  CSubObject* AddReference(CPrjItem* page, const char* subpage, int join, const CRect& rect) {
    auto* object = new CSubObject(rect, TRUE);
    object->SetSubpageName(subpage);
    object->GetMainJoinRecord().SetNumber(join);
    page->GetObjectList()->AddTail(object);
    document->Notify(qv::document::CDocumentEvent::kObjectAdded, page, object);
    return object;
  }
  // The item by its labels from the project down.
  TreeItem Find(std::vector<CString> labels) const {
    TreeItem at = project;
    for (const CString& label : labels) {
      TreeItem next = 0;
      for (TreeItem child : tree->GetChildren(at))
        if (CPrjTreeModel::CutJoin(tree->GetText(child)) == label) next = child;
      if (!next) return 0;
      at = next;
    }
    return at;
  }
  std::vector<std::string> Labels(TreeItem item) const {
    std::vector<std::string> out;
    for (TreeItem child : tree->GetChildren(item)) out.push_back(tree->GetText(child).GetString());
    return out;
  }
  std::vector<std::string> PageNames() const {
    std::vector<std::string> out;
    const CObList& items = document->GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && !page->IsSoundManagerPage())
        out.push_back(page->GetPageName().GetString());
    std::sort(out.begin(), out.end());
    return out;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  RecordingHost host;
  std::unique_ptr<CPrjTreeModel> tree;
  TreeItem project = 0;
  CSubObject* reference = nullptr;
};

TEST_F(PrjTreeTest, FoldersComeFromBracketedPrefixesAndPagesShowTheirOwnName) {
  EXPECT_EQ(tree->GetText(tree->GetRootItem()), "Quorvel");
  EXPECT_TRUE(tree->IsProjectItem(project));
  // Sorted A-Z, the project's stored mode: folders and pages by label.
  // The wall panel has page groups: their branch sorts among the others.
  EXPECT_EQ(Labels(project), (std::vector<std::string>{"Garden", "House", "Page Groups", "Popup", "Popup Windows"}));
  EXPECT_EQ(Labels(Find({"Popup Windows"})), (std::vector<std::string>{"Window (join:0, left:0, top:0)"}));
  EXPECT_EQ(Labels(Find({"House"})), (std::vector<std::string>{"Hall", "Lights"}));
  EXPECT_EQ(Labels(Find({"House", "Lights"})), (std::vector<std::string>{"Kitchen"}));
  EXPECT_EQ(tree->GetItemPathText(Find({"House", "Lights", "Kitchen"})), "[House] [Lights] Kitchen");
  EXPECT_EQ(tree->GetItemPathText(Find({"House"})), "[House]");
  EXPECT_EQ(tree->GetItemPathText(project), "");
  EXPECT_EQ(tree->GetItemPathText(tree->GetRootItem()), "");
}

TEST_F(PrjTreeTest, AnItemsKindIsItsImage) {
  const TreeItem kitchen = Find({"House", "Lights", "Kitchen"});
  const TreeItem popup = Find({"Popup"});
  const TreeItem window = Find({"Popup Windows", "Window"});
  const TreeItem house = Find({"House"});
  EXPECT_EQ(tree->GetImage(kitchen), CPrjTreeModel::kImagePage);
  EXPECT_EQ(tree->GetImage(popup), CPrjTreeModel::kImageSubpage);
  EXPECT_EQ(tree->GetImage(window), CPrjTreeModel::kImagePopupWindow);
  EXPECT_EQ(tree->GetImage(house), CPrjTreeModel::kImageFolder);
  EXPECT_TRUE(tree->IsPageItem(kitchen));
  EXPECT_TRUE(tree->IsPopupPageItem(popup));
  EXPECT_TRUE(tree->IsPageItem(window)) << "popup windows count as pages";
  EXPECT_TRUE(tree->IsPopupWindowItem(window));
  EXPECT_TRUE(tree->IsAnyFolderItem(house));
  // Opening a folder or branch shows its open image; a project keeps its own.
  tree->SetExpanded(house, true);
  EXPECT_EQ(tree->GetImage(house), CPrjTreeModel::kImageFolderOpen);
  tree->SetExpanded(house, false);
  EXPECT_EQ(tree->GetImage(house), CPrjTreeModel::kImageFolder);
  tree->SetExpanded(tree->GetParent(window), true);
  EXPECT_EQ(tree->GetImage(tree->GetParent(window)), CPrjTreeModel::kImagePopupBranchOpen);
  tree->SetExpanded(project, false);
  EXPECT_EQ(tree->GetImage(project), CPrjTreeModel::kImageProject);
  // A project item is a project whatever its image.
  tree->SetImage(project, CPrjTreeModel::kImagePage);
  EXPECT_FALSE(tree->IsPageItem(project));
  EXPECT_EQ(tree->GetProjectItem(kitchen), project);
  EXPECT_EQ(tree->GetProjectItem(project), project);
  EXPECT_EQ(tree->GetProjectItem(tree->GetRootItem()), 0);
}

TEST_F(PrjTreeTest, SubpageReferencesShowBelowTheirPageAndFollowItsObjects) {
  const TreeItem hall = Find({"House", "Hall"});
  ASSERT_EQ(tree->GetChildren(hall).size(), 1u);
  const TreeItem item = tree->GetChildren(hall).front();
  EXPECT_EQ(tree->GetText(item), "Popup (join:5, left:0, top:120)");
  EXPECT_EQ(tree->GetImage(item), CPrjTreeModel::kImageVisibleReference);
  EXPECT_TRUE(tree->IsObjectItem(item));
  EXPECT_FALSE(tree->IsPageItem(item));
  EXPECT_EQ(tree->GetObjectOfItem(item), reference);
  EXPECT_EQ(tree->GetProjectItem(item), project);
  // A double click opens the subpage it shows.
  tree->OnDoubleClick(item);
  EXPECT_EQ(host.opened, std::vector<std::string>{"Popup"});
  // A reference to a subpage the project lacks.
  CSubObject* broken = AddReference(document->FindPageByName("[House] Hall"), "Gone", 0, CRect(10, 10, 40, 40));
  ASSERT_EQ(tree->GetChildren(hall).size(), 2u);
  EXPECT_EQ(tree->GetText(tree->GetChildren(hall).back()), "Gone (No source subpage)");
  EXPECT_EQ(tree->GetImage(tree->GetChildren(hall).back()), CPrjTreeModel::kImageBrokenReference);
  // Renaming the subpage relabels the reference; deleting the object
  // takes its item.
  ASSERT_TRUE(document->RenamePageCommand(document->FindPageByName("Popup"), "Keys", TRUE, FALSE));
  EXPECT_EQ(tree->GetText(tree->GetObjectItem(reference)), "Keys (join:5, left:0, top:120)");
  CPrjItem* page = document->FindPageByName("[House] Hall");
  page->GetObjectList()->GetList().RemoveAt(page->GetObjectList()->GetList().Find(broken));
  document->Notify(qv::document::CDocumentEvent::kObjectRemoved, page, broken);
  EXPECT_EQ(tree->GetChildren(hall).size(), 1u);
  delete broken;
}

TEST_F(PrjTreeTest, AReferenceMovedInTheStackingOrderIsSelectedAgainWhileItsPageIsOpen) {
  // The program asks the reference's project, whose event the frame hands
  // the tree (kTreeSelectionWanted, kReference).
  struct TreeTap : qv::document::CDocumentListener {
    CPrjTreeModel* tree = nullptr;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      if (event.kind == qv::document::CDocumentEvent::kTreeSelectionWanted &&
          event.treeSelection == qv::document::CDocumentEvent::TreeSelection::kReference)
        tree->ReselectSubpageRefItem(dynamic_cast<CDrawObj*>(event.object));
    }
  } tap;
  tap.tree = tree.get();
  tap.ListenTo(dynamic_cast<CPrjDoc*>(reference->GetDocument()));
  const TreeItem hall = Find({"House", "Hall"});
  const TreeItem item = tree->GetObjectItem(reference);
  tree->OnLeftDown(Find({"Garden"}), false, false);
  GetQuorvelApp().ReselectSubpageRefItem(reference);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{Find({"Garden"})}) << "its page is closed";
  tree->SetExpanded(hall, true);
  GetQuorvelApp().ReselectSubpageRefItem(reference);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{item});
  EXPECT_EQ(tree->GetCaret(), item);
  GetQuorvelApp().SetWindowHooks({});
}

TEST_F(PrjTreeTest, DroppedFilesOpenProjectsAndAnswerOthers) {
  messages.clear();
  tree->DragDrop().OnDropFiles({"/tmp/one.dsx", "/tmp/two.DSX"}, project);
  EXPECT_EQ(messages, std::vector<std::string>{"Only 1 DSP Design Time Configuration File can be imported at a time."});
  messages.clear();
  tree->DragDrop().OnDropFiles({"/tmp/notes.txt"}, 0);
  EXPECT_EQ(messages, std::vector<std::string>{"The selected file with extension .TXT is not a valid Norvane file."});
  // A project file dropped opens and gets its item.
  const CString other = WriteDemoProject("projects/other.qvp");
  messages.clear();
  tree->DragDrop().OnDropFiles({other}, 0);
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 2u);
  EXPECT_EQ(tree->GetChildren(tree->GetRootItem()).size(), 2u);
}

TEST_F(PrjTreeTest, ReferencesAreCopiedPastedMovedAndDeletedFromTheTree) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CSubObject* second = AddReference(hall, "Popup", 6, CRect(100, 0, 160, 60));
  const TreeItem hallItem = Find({"House", "Hall"});
  auto labels = [&](TreeItem page) { return Labels(page); };
  ASSERT_EQ(labels(hallItem),
            (std::vector<std::string>{"Popup (join:5, left:0, top:120)", "Popup (join:6, left:100, top:0)"}));
  // The second dragged onto the first moves behind it... it is already
  // there; the first onto the second moves it to the end.
  tree->SetExpanded(hallItem, true);
  const TreeItem first = tree->GetObjectItem(reference);
  tree->OnLeftDown(first, false, false);
  EXPECT_EQ(tree->DragDrop().ClassifyDragSelection(), 18);
  ASSERT_EQ(tree->DragDrop().GetDropAction(first, tree->GetObjectItem(second)), CPrjTreeModel::kCursorMove);
  tree->DragDrop().DropItems(first, tree->GetObjectItem(second));
  EXPECT_EQ(labels(hallItem),
            (std::vector<std::string>{"Popup (join:6, left:100, top:0)", "Popup (join:5, left:0, top:120)"}));
  // Copied with Ctrl+C, pasted onto another page with Ctrl+V.
  tree->OnLeftDown(tree->GetObjectItem(second), false, false);
  ASSERT_TRUE(tree->CanCopyObjects());
  ASSERT_EQ(tree->CopySelection(), 1);
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->OnLeftDown(pond, false, false);
  ASSERT_EQ(tree->Paste(), 1);
  ASSERT_EQ(tree->GetChildren(pond).size(), 1u);
  EXPECT_EQ(tree->GetText(tree->GetChildren(pond).front()).Left(5), "Popup");
  // Deleted with the Delete key: one undo step brings it back.
  tree->OnLeftDown(tree->GetObjectItem(second), false, false);
  tree->OnKey(127, false, false);
  EXPECT_EQ(tree->GetChildren(hallItem).size(), 1u);
  EXPECT_EQ(host.warnings, 0);
  hall->Undo();
  tree->SyncProjects();
  EXPECT_EQ(tree->GetChildren(hallItem).size(), 2u);
  // Listed by label, they are not reordered by a drag.
  const TreeItem one = tree->GetChildren(hallItem)[0], two = tree->GetChildren(hallItem)[1];
  tree->OnLeftDown(one, false, false);
  tree->OnLeftUp(one);
  EXPECT_EQ(tree->DragDrop().GetDropAction(one, two), CPrjTreeModel::kCursorMove);
  ASSERT_TRUE(tree->SetObjectSortMode(hallItem, 1));
  EXPECT_EQ(tree->DragDrop().GetDropAction(one, two), CPrjTreeModel::kCursorRefused);
}

TEST_F(PrjTreeTest, AProjectThatClosedLeavesNoSelectionBehind) {
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/other.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* other = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  auto& shellTree = dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree());
  // A page of the project that closes is selected; before the tree hears
  // of the close, the other project tells of a new page.
  tree->OnLeftDown(Find({"Garden"}), false, false);
  tree->SetExpanded(Find({"Garden"}), true);
  tree->OnLeftDown(Find({"Garden", "Pond"}), false, false);
  ASSERT_EQ(shellTree.GetSelectedProject(), document);
  document->OnCloseDocument();
  document = nullptr;
  other->CreatePageItem("Later", FALSE);
  EXPECT_EQ(shellTree.GetSelectedProject(), nullptr);
  tree->SyncProjects();
  EXPECT_EQ(tree->GetChildren(tree->GetRootItem()).size(), 1u);
}

TEST_F(PrjTreeTest, PageImagesFollowTheFirstPreviewAndCompileFlags) {
  CPrjItem* pond = document->FindPageByName("[Garden] Pond");
  CPrjItem* popup = document->FindPageByName("Popup");
  struct Case {
    const char* what;
    CPrjItem* page;
    bool first, preview, compiled;
    int image;
  } cases[] = {
      {"plain page", pond, false, false, true, 6},
      {"first page", pond, true, false, true, 8},
      {"preview", pond, false, true, true, 9},
      {"not compiled", pond, false, false, false, 10},
      {"both", pond, false, true, false, 11},
      {"plain subpage", popup, false, false, true, 13},
      {"preview subpage", popup, false, true, true, 15},
      {"subpage not compiled", popup, false, false, false, 16},
      {"preview subpage not compiled", popup, false, true, false, 17},
  };
  for (const Case& c : cases) {
    document->SetFirstPage(c.first ? c.page->GetPageName() : CString("[House] Hall"), FALSE);
    document->GetPrjData()->m_strPreviewPage = c.preview ? c.page->GetPageName() : CString();
    c.page->GetPageData()->m_bCompile = c.compiled ? 1 : 0;
    EXPECT_EQ(tree->GetPageImage(*c.page), c.image) << c.what;
  }
}

TEST_F(PrjTreeTest, NamesSplitIntoFoldersOnlyWithBothBrackets) {
  using V = std::vector<CString>;
  struct Case {
    const char* name;
    V folders;
    const char* own;
  } cases[] = {
      {"[Lobby] [Lights] Dimmers", {"Lobby", "Lights"}, "Dimmers"},
      {"[Lobby][Lights] Dimmers", {"Lobby", "Lights"}, "Dimmers"},
      {"[Lobby]   [Lights] Dimmers", {"Lobby", "Lights"}, "Dimmers"},
      {"[Lobby] [Lights]", {"Lobby", "Lights"}, ""},
      {"[Lobby Dimmers", {}, "[Lobby Dimmers"},
      {"Lobby] Dimmers", {}, "Dimmers"},
      {"Plain", {}, "Plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPrjTreeModel::FolderPathOfName(c.name), c.folders) << c.name;
    EXPECT_EQ(CPrjTreeModel::OwnNameOf(c.name), c.own) << c.name;
  }
  EXPECT_EQ(CPrjTreeModel::CutJoin("Kitchen (join:12)"), "Kitchen");
  EXPECT_EQ(CPrjTreeModel::CutJoin("(join:12)"), "");
}

TEST_F(PrjTreeTest, AFolderPageShowsAsMainPageAndFoldersCompareWithLetterCase) {
  document->CreatePageItem("[House] [Lights]", FALSE);
  document->CreatePageItem("[house] Attic", FALSE);
  tree->SyncProjects();
  EXPECT_EQ(Labels(Find({"House", "Lights"})), (std::vector<std::string>{"<Main page>", "Kitchen"}));
  EXPECT_NE(Find({"house"}), 0) << "a folder of other letter case is a folder of its own";
  EXPECT_EQ(tree->GetItemPathText(Find({"House", "Lights", "<Main page>"})), "[House] [Lights]");
}

TEST_F(PrjTreeTest, TheComparatorsOrderByTheirModes) {
  document->CreatePageItem("J10", FALSE)->GetPageData()->GetJoin().SetNumber(10);
  document->CreatePageItem("J9", FALSE)->GetPageData()->GetJoin().SetNumber(9);
  tree->SyncProjects();
  const TreeItem j10 = Find({"J10"}), j9 = Find({"J9"}), garden = Find({"Garden"}), popup = Find({"Popup"});
  EXPECT_EQ(tree->GetText(j10), "J10 (join:10)");
  EXPECT_LT(tree->CompareItems(j10, j9, 5), 0) << "join numbers compare as text: 10 before 9";
  EXPECT_LT(tree->CompareItems(garden, popup, 1), 0);
  EXPECT_GT(tree->CompareItems(garden, popup, 2), 0);
  EXPECT_LT(tree->CompareItems(garden, j9, 3), 0) << "folders go first by page type";
  EXPECT_LT(tree->CompareItems(j9, popup, 3), 0) << "pages before popup pages by page type";
  tree->SortPages(*document, 2);
  EXPECT_EQ(document->GetPrjData()->m_nTreeSortMode, 2);
  EXPECT_EQ(tree->GetText(tree->GetChildren(project).front()), "Popup Windows");
}

// The project's system bar follows the document: made for the panel, it
// is the first entry of the popup windows' branch, with the system bar's
// picture; removed, the branch shows the popup windows alone. (The tree
// is told by the document's notices; nothing refreshes it by hand.)
TEST_F(PrjTreeTest, TheSystemBarTheProjectMakesIsTheFirstEntryOfThePopupWindowsBranch) {
  // A folder of the project (the popup windows' branch, closed or open)
  // whose first entry shows the system bar's picture.
  const auto systemBarFolder = [&] {
    for (TreeItem child : tree->GetChildren(project)) {
      const int image = tree->GetImage(child);
      if (image != CPrjTreeModel::kImagePopupBranch && image != CPrjTreeModel::kImagePopupBranchOpen) continue;
      const std::vector<TreeItem> entries = tree->GetChildren(child);
      if (!entries.empty() && tree->GetImage(entries.front()) == CPrjTreeModel::kImageSystemBar) return true;
    }
    return false;
  };
  ASSERT_FALSE(systemBarFolder());
  ASSERT_EQ(document->GetPanelType(), "QLT-5000");
  CPrjItem* bar = document->CreateSystemBarPage(document->GetPanelType());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPageName(), "System Bar");
  EXPECT_TRUE(systemBarFolder());
  EXPECT_EQ(Labels(Find({"Popup Windows"})),
            (std::vector<std::string>{"System Bar", "Window (join:0, left:0, top:0)"}));
  EXPECT_EQ(tree->GetPageItem(bar), tree->GetChildren(Find({"Popup Windows"})).front());
  // A second one is not made while the project has one.
  EXPECT_EQ(document->CreateSystemBarPage(document->GetPanelType()), nullptr);
  document->RemoveSystemBarPages();
  EXPECT_FALSE(systemBarFolder());
  EXPECT_EQ(Labels(Find({"Popup Windows"})), (std::vector<std::string>{"Window (join:0, left:0, top:0)"}));
}

TEST_F(PrjTreeTest, ThePagesFollowTheDocumentsNotices) {
  CPrjItem* added = document->CreatePageItem("[Garden] Shed", FALSE);
  EXPECT_NE(tree->GetPageItem(added), 0) << "a page added is shown at once";
  EXPECT_EQ(Labels(Find({"Garden"})), (std::vector<std::string>{"Pond", "Shed"}));
  ASSERT_TRUE(document->RenamePageCommand(added, "[House] Shed", TRUE, FALSE));
  EXPECT_EQ(Labels(Find({"Garden"})), (std::vector<std::string>{"Pond"}));
  EXPECT_EQ(Labels(Find({"House"})), (std::vector<std::string>{"Hall", "Lights", "Shed"}));
  // The last page of a folder going takes the folder with it.
  ASSERT_TRUE(document->RenamePageCommand(document->FindPageByName("[Garden] Pond"), "Pond", TRUE, FALSE));
  EXPECT_EQ(Find({"Garden"}), 0);
  document->Undo();
  EXPECT_NE(Find({"Garden", "Pond"}), 0);
}

// The window that shows the tree hears of each change, whatever made it,
// and of nothing that changes nothing.
// A project given another file (a project saved for the first time takes
// one) is listed by it at once, with no other change to bring the tree up
// to date.
TEST_F(PrjTreeTest, AProjectGivenAnotherFileIsListedByItAtOnce) {
  const CString before = tree->GetText(project);
  ASSERT_EQ(before, document->GetTitle());
  document->SetPathName(document->GetProjectFolder() + "/Upstairs.qvp", FALSE);
  EXPECT_EQ(tree->GetText(project), "Upstairs.qvp");
  EXPECT_EQ(tree->GetText(project), document->GetTitle());
}

TEST_F(PrjTreeTest, ItsWatcherHearsEveryChangeTheTreeShows) {
  int heard = 0;
  tree->SetChangeWatcher([&] { ++heard; });
  const TreeItem garden = Find({"Garden"});
  struct Row {
    const char* change;
    std::function<void()> make;
    bool told;
  };
  const std::vector<Row> rows = {
      {"a page made in the document", [&] { document->CreatePageItem("[Garden] Shed", FALSE); }, true},
      {"the page renamed in the document",
       [&] { document->RenamePageCommand(document->FindPageByName("[Garden] Shed"), "Shed", TRUE, FALSE); }, true},
      {"the rename undone", [&] { document->Undo(); }, true},
      {"a click on a folder",
       [&] {
         tree->OnLeftDown(garden, false, false);
         tree->OnLeftUp(garden);
       },
       true},
      {"the folder closed or opened", [&] { tree->SetExpanded(garden, !tree->IsExpanded(garden)); }, true},
      {"a label set to what it is", [&] { tree->SetText(garden, tree->GetText(garden)); }, false},
  };
  for (const Row& row : rows) {
    heard = 0;
    const unsigned before = tree->GetRevision();
    row.make();
    EXPECT_EQ(heard > 0, row.told) << row.change;
    EXPECT_EQ(static_cast<unsigned>(heard), tree->GetRevision() - before) << row.change;
  }
  tree->SetChangeWatcher({});
  document->CreatePageItem("Later", FALSE);
  EXPECT_EQ(heard, 0) << "a watcher taken away hears nothing";
}

TEST_F(PrjTreeTest, ClicksSelectAndShiftAndCtrlExtend) {
  const TreeItem garden = Find({"Garden"}), popup = Find({"Popup"}), house = Find({"House"});
  tree->OnLeftDown(garden, false, false);
  tree->OnLeftUp(garden);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{garden});
  // The visible range from Garden to Popup; once a folder is selected, a
  // further folder brings the pages below it instead of itself.
  tree->OnLeftDown(popup, false, true);
  const TreeItem hall = Find({"House", "Hall"}), kitchen = Find({"House", "Lights", "Kitchen"});
  const TreeItem pond = Find({"Garden", "Pond"});
  // (The range passes the page groups' branch, which comes along.)
  const TreeItem groups = Find({"Page Groups"});
  for (TreeItem item : {pond, popup, hall, kitchen, groups}) EXPECT_TRUE(tree->IsSelected(item)) << tree->GetText(item);
  EXPECT_EQ(tree->GetSelection().size(), 5u);
  // Ctrl toggles one item.
  tree->OnLeftDown(house, true, false);
  EXPECT_FALSE(tree->IsSelected(house));
  // A click on a selected item keeps the selection until the button is up.
  const std::vector<TreeItem> selected = tree->GetSelection();
  ASSERT_EQ(selected.size(), 5u);
  tree->OnLeftDown(popup, false, false);
  EXPECT_EQ(tree->GetSelection(), selected);
  tree->OnLeftUp(popup);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{popup});
  tree->OnLeftDown(0, false, false);
  EXPECT_TRUE(tree->GetSelection().empty());
}

TEST_F(PrjTreeTest, CtrlTSwitchesTheToolTipsAndStoresTheChoice) {
  EXPECT_TRUE(tree->IsShowingToolTips());
  EXPECT_EQ(tree->GetToolTipText(Find({"House", "Lights", "Kitchen"})), "[House] [Lights] Kitchen");
  EXPECT_EQ(tree->GetToolTipText(project), tree->GetText(project));
  tree->OnKey('T', true, false);
  EXPECT_FALSE(tree->IsShowingToolTips());
  EXPECT_EQ(GetQuorvelApp().GetProfileString("ProjectTree", "ToolTip", ""), "0");
  tree->OnRightDown(project);
  const auto menu = tree->BuildContextMenu(project);
  EXPECT_FALSE(
      std::find_if(menu.begin(), menu.end(), [](const CTreeMenuEntry& e) { return e.id == 1647; })->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdToggleToolTips));
  EXPECT_TRUE(tree->IsShowingToolTips());
  EXPECT_EQ(GetQuorvelApp().GetProfileString("ProjectTree", "ToolTip", ""), "1");
}

// With the project theme's page styles, New Page offers them: the kind's
// default style first, marked as the menu's default entry under its own
// name, a line, then the others.
TEST_F(PrjTreeTest, NewPageOffersThePageStylesWithTheDefaultOneMarkedAsTheMenusDefault) {
  auto theme = std::make_unique<CTheme>();
  theme->SetPanelTypeName(document->GetPanelType());
  theme->SetName("Blue");
  theme->BuildObjectTypes();
  theme->CreateDefaultStyles();
  ASSERT_NE(theme->CreateStyle(theme->FindObjectType("Page"), "Dusk", FALSE), nullptr);
  const CDrawObj* first = theme->FindDefaultStyle("Page");
  ASSERT_NE(first, nullptr);
  const CString firstName = first->m_strThemeStyle;
  document->GetThemeMgr()->SetProjectTheme(std::move(theme));
  tree->OnRightDown(project);
  const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(project);
  const auto newPage =
      std::find_if(menu.begin(), menu.end(), [](const CTreeMenuEntry& e) { return e.text == "New Pa&ge"; });
  ASSERT_NE(newPage, menu.end());
  ASSERT_EQ(newPage->children.size(), 3u);
  EXPECT_EQ(newPage->children[0].text, firstName);
  EXPECT_TRUE(newPage->children[0].IsDefault());
  EXPECT_TRUE(newPage->children[1].IsSeparator());
  EXPECT_EQ(newPage->children[2].text, "Dusk");
  EXPECT_FALSE(newPage->children[2].IsDefault());
  EXPECT_FALSE(newPage->IsDefault());
}

TEST_F(PrjTreeTest, ARefusedKeyWarnsAndAnAllowedOneActs) {
  tree->OnLeftDown(tree->GetRootItem(), false, false);
  EXPECT_TRUE(tree->OnKey('C', true, false));
  EXPECT_EQ(host.warnings, 1) << "the root cannot be copied";
  tree->OnLeftDown(Find({"Popup"}), false, false);
  tree->OnKey(13, false, false);
  EXPECT_EQ(host.opened, std::vector<std::string>{"Popup"});
  tree->OnKey(0x71, false, false);
  EXPECT_EQ(host.renameTitles, std::vector<std::string>{"Rename Page"});
  tree->OnLeftDown(Find({"House"}), false, false);
  EXPECT_TRUE(tree->OnKey('F', true, false));
  EXPECT_EQ(host.warnings, 2) << "a folder cannot be the first page";
}

TEST_F(PrjTreeTest, SearchIsGrayedOnAHandheldRemotesProject) {
  auto search = [&] {
    tree->OnRightDown(project);
    for (const CTreeMenuEntry& e : tree->BuildContextMenu(project))
      if (e.id == CPrjTreeModel::kCmdSearch) return e;
    return CTreeMenuEntry();
  };
  ASSERT_EQ(search().id, CPrjTreeModel::kCmdSearch);
  EXPECT_FALSE(search().IsGrayed());
  const CString panel = document->GetPanelType();
  document->SetPanelType("ZDL-500");
  EXPECT_TRUE(search().IsGrayed());
  document->SetPanelType("RMT-500");
  EXPECT_FALSE(search().IsGrayed()) << "the remote family (code 5) is no handheld remote";
  document->SetPanelType(panel);
}

// With the project's hard-key manager open, a click on a page (or the
// arrow keys reaching one) shows that page's keys there, a click on the
// project the project's keys; other items change nothing.
TEST_F(PrjTreeTest, AnOpenHardKeyManagerFollowsThePageClickedInTheTree) {
  struct Manager : IHardKeyManager {
    void FillKeyRow(const HardKeyChange&) override {}
    void CommitShownRows() override {}
    void CloseWithoutCommit() override {}
    void Raise() override {}
    void SelectKeyRow(int index, const CString& pageName) override {
      shown.push_back(std::to_string(index) + " " + pageName.GetString());
    }
    void ShowObjectTab(const CString&, const CDrawObj&) override {}
    void Close(bool) override {}
    std::vector<std::string> shown;
  } manager;
  struct Forget {
    CPrjDoc* document;
    ~Forget() { document->SetHardButtonMgr(nullptr); }
  } forget{document};
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->SetExpanded(Find({"Garden"}), true);
  tree->OnLeftDown(pond, false, false);
  EXPECT_TRUE(manager.shown.empty()) << "no manager open: nothing to follow";
  document->SetHardButtonMgr(&manager);
  tree->OnLeftDown(pond, false, false);
  tree->OnLeftDown(Find({"Garden"}), false, false);
  tree->OnLeftDown(project, false, false);
  tree->OnLeftDown(pond, true, false);  // Ctrl adds: no plain click
  EXPECT_EQ(manager.shown, (std::vector<std::string>{"0 [Garden] Pond", "0 "}));
  manager.shown.clear();
  tree->OnLeftDown(Find({"Garden"}), false, false);
  tree->OnArrowKey(true, false);
  EXPECT_EQ(manager.shown, std::vector<std::string>{"0 [Garden] Pond"});
}

// What the project's panel allows shows in the project's menu: a handheld
// remote makes no pages or folders, sorts nothing and opens its design
// pages; panel codes 8 and 5 have no page-type or join sort; a Kelvo
// Graphics panel keeps its pages out of folders and in their order; the
// Remote Editor's panel shows no folders.
TEST_F(PrjTreeTest, TheProjectsMenuFollowsWhatItsPanelAllows) {
  struct Case {
    const char* panel;
    const char* properties;
    bool newPagesGrayed, newFolderGrayed, sortsGrayed, typeAndJoinSorts, showFoldersGrayed;
  };
  auto Find = [](const std::vector<CTreeMenuEntry>& menu, UINT id) -> const CTreeMenuEntry* {
    for (const CTreeMenuEntry& e : menu)
      if (e.id == id) return &e;
    return nullptr;
  };
  const Case cases[] = {
      {"QLT-5000", "Proper&ties\tCtrl+P", false, false, false, true, false},
      {"ZDL-500", "Open Design Pages\tCtrl+P", true, true, true, true, true},
      {"ZLT-1000C", "Proper&ties\tCtrl+P", false, false, false, false, false},
      {"RMT-500", "Proper&ties\tCtrl+P", false, false, false, false, false},
      {"ZDLX-4", "Proper&ties\tCtrl+P", false, false, false, true, true},
  };
  const CString panel = document->GetPanelType();
  struct Restore {
    CPrjDoc* document;
    CString panel;
    ~Restore() { document->SetPanelType(panel); }
  } restore{document, panel};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    document->SetPanelType(c.panel);
    tree->OnRightDown(project);
    const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(project);
    auto entry = [&](UINT id) { return Find(menu, id); };
    ASSERT_NE(entry(CPrjTreeModel::kCmdProjectProperties), nullptr);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdProjectProperties)->text, c.properties);
    ASSERT_NE(entry(CPrjTreeModel::kCmdNewPage), nullptr);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdNewPage)->IsGrayed(), c.newPagesGrayed);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdNewFolder)->IsGrayed(), c.newFolderGrayed);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdSortAtoZ)->IsGrayed(), c.sortsGrayed);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdSortPageType) != nullptr, c.typeAndJoinSorts);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdSortJoin) != nullptr, c.typeAndJoinSorts);
    ASSERT_NE(entry(CPrjTreeModel::kCmdShowFolders), nullptr);
    EXPECT_EQ(entry(CPrjTreeModel::kCmdShowFolders)->IsGrayed(), c.showFoldersGrayed);
    EXPECT_FALSE(entry(CPrjTreeModel::kCmdCompile)->IsGrayed());
  }
  // The Remote Editor's panel shows folders unchecked; a Kelvo Graphics
  // panel grays New Folder and the sorts.
  document->SetPanelType("ZDLX-4");
  tree->OnRightDown(project);
  EXPECT_FALSE(Find(tree->BuildContextMenu(project), CPrjTreeModel::kCmdShowFolders)->IsChecked());
  document->SetPanelType("PELIX-UI");
  tree->OnRightDown(project);
  const std::vector<CTreeMenuEntry> rich = tree->BuildContextMenu(project);
  EXPECT_TRUE(Find(rich, CPrjTreeModel::kCmdNewFolder)->IsGrayed());
  EXPECT_TRUE(Find(rich, CPrjTreeModel::kCmdSortAtoZ)->IsGrayed());
}

// With the developers' tools on, "Quib's Tools" offers the three object
// states (the one last applied checked), the theme scan and the style
// search; a state applies to every object of the project.
TEST_F(PrjTreeTest, TheDevelopersToolsSetTheStateEveryObjectOfTheProjectShows) {
  WriteRegistry(HKEY_LOCAL_MACHINE, "Software\\Norvane\\Quorvel(R)\\Settings", "QuibToolsActiveFlag", "Active");
  shell->ReadQuibToolsFlag();
  ASSERT_TRUE(shell->IsDeveloperTools());
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  ASSERT_NE(kitchen, nullptr);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 50, 50);
  CDrawObj* legend = CQWNObjectFactory().NewObject(11, TRUE, 60, 0, 110, 50);
  ASSERT_TRUE(button && legend);
  for (CDrawObj* object : {button, legend}) {
    object->SetPageItem(kitchen);
    kitchen->GetObjectList()->AddTail(object);
  }
  button->m_bShowsActive = button->m_bSavedShowsActive = 0;
  legend->m_bShowsActive = legend->m_bSavedShowsActive = 1;
  document->SetProjectModified(FALSE, TRUE);
  auto tools = [&] {
    tree->OnRightDown(project);
    for (const CTreeMenuEntry& e : tree->BuildContextMenu(project))
      if (e.text == "Quib's Tools") return e.children;
    return std::vector<CTreeMenuEntry>();
  };
  auto entries = [](const std::vector<CTreeMenuEntry>& menu) {
    std::vector<std::pair<UINT, bool>> out;
    for (const CTreeMenuEntry& e : menu) out.emplace_back(e.id, e.IsChecked());
    return out;
  };
  using Entries = std::vector<std::pair<UINT, bool>>;
  EXPECT_EQ(entries(tools()), (Entries{{1737, true}, {1738, false}, {1739, false}, {1744, false}, {1749, false}}));
  struct Case {
    UINT command;
    int button, legend;
  };
  for (const Case& c :
       {Case{CPrjTreeModel::kCmdSetActiveState, 1, 1}, Case{CPrjTreeModel::kCmdSetInactiveState, 0, 1},
        Case{CPrjTreeModel::kCmdSetActiveState, 1, 1}, Case{CPrjTreeModel::kCmdSetDefaultState, 0, 1}}) {
    tree->OnRightDown(project);
    ASSERT_TRUE(tree->RunCommand(c.command));
    EXPECT_EQ(button->m_bShowsActive, c.button) << c.command;
    EXPECT_EQ(legend->m_bShowsActive, c.legend) << c.command;
    EXPECT_EQ(tree->GetDefaultStateMode(), static_cast<int>(c.command - CPrjTreeModel::kCmdSetDefaultState));
    EXPECT_TRUE(tools()[c.command - CPrjTreeModel::kCmdSetDefaultState].IsChecked());
  }
  legend->m_bSavedShowsActive = 0;
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSetDefaultState));
  EXPECT_EQ(legend->m_bShowsActive, 0) << "the default is the state the object was read with";
  EXPECT_FALSE(document->IsModified());
}

TEST_F(PrjTreeTest, MenusAreDataWithTheirStates) {
  auto ids = [](const std::vector<CTreeMenuEntry>& menu) {
    std::vector<UINT> out;
    for (const CTreeMenuEntry& e : menu)
      if (!e.IsSeparator()) out.push_back(e.id);
    return out;
  };
  auto find = [](const std::vector<CTreeMenuEntry>& menu, UINT id) {
    return *std::find_if(menu.begin(), menu.end(), [&](const CTreeMenuEntry& e) { return e.id == id; });
  };
  tree->OnRightDown(tree->GetRootItem());
  const auto rootMenu = tree->BuildContextMenu(tree->GetRootItem());
  EXPECT_EQ(ids(rootMenu), (std::vector<UINT>{1645, 1646, 1786, 1647}));
  EXPECT_EQ(find(rootMenu, 1786).text, "Import Archive...");
  EXPECT_FALSE(find(rootMenu, 1786).IsGrayed());
  // The root's commands are the frame's: the tree hands them on.
  host.frameCommands.clear();
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdImportArchive));
  EXPECT_EQ(host.frameCommands, (std::vector<UINT>{1786}));
  {
    struct Restore {
      ~Restore() { GetQuorvelApp().SetWizardMode(FALSE); }
    } restore;
    GetQuorvelApp().SetWizardMode(TRUE);
    tree->OnRightDown(tree->GetRootItem());
    const auto wizardMenu = tree->BuildContextMenu(tree->GetRootItem());
    for (UINT id : {1645u, 1646u, 1786u}) EXPECT_TRUE(find(wizardMenu, id).IsGrayed()) << id;
  }
  tree->OnRightDown(project);
  const auto projectMenu = tree->BuildContextMenu(project);
  EXPECT_TRUE(find(projectMenu, 1674).IsChecked()) << "the project's sort mode A-Z is checked";
  EXPECT_TRUE(find(projectMenu, 1723).IsChecked());
  CString count;
  count.Format("Pages in this Project: %u", static_cast<unsigned>(document->GetPageCount()));
  EXPECT_EQ(find(projectMenu, 7).text, count);
  EXPECT_TRUE(find(projectMenu, 7).IsGrayed());
  tree->SetShowFolders(false);
  tree->OnRightDown(project);
  EXPECT_TRUE(find(tree->BuildContextMenu(project), 1721).IsGrayed()) << "no New Folder while folders are hidden";
  tree->SetShowFolders(true);
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->SetExpanded(Find({"Garden"}), true);
  tree->OnRightDown(pond);
  const auto pageMenu = tree->BuildContextMenu(pond);
  EXPECT_EQ(find(pageMenu, 1791).text, "&Open\tEnter");
  EXPECT_FALSE(find(pageMenu, 1657).IsGrayed());
  EXPECT_FALSE(find(pageMenu, 1659).IsChecked());
  // "Mark as Preview Page" makes the page the project's preview page (and
  // its image says so); chosen again it is not one any more.
  EXPECT_FALSE(find(pageMenu, 1660).IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdPreviewPage));
  EXPECT_EQ(document->GetPrjData()->m_strPreviewPage, "[Garden] Pond");
  EXPECT_EQ(tree->GetImage(pond), CPrjTreeModel::kImagePreviewPage);
  EXPECT_TRUE(find(tree->BuildContextMenu(pond), 1660).IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdPreviewPage));
  EXPECT_EQ(document->GetPrjData()->m_strPreviewPage, "");
  EXPECT_EQ(tree->GetImage(pond), CPrjTreeModel::kImagePage);
}

// While the configuration tool drives the program, a page's menu opens
// with the tool's top entries and ends, before the tree's tooltips, with
// its end entries, numbered from 50 by their place among all of them as in
// the page views' menus; a chosen one tells the tool its index. Without
// the tool the menu has none, and their numbers do nothing.
TEST_F(PrjTreeTest, AToolsOwnEntriesOpenAndEndAPagesMenuAndReachIt) {
  auto texts = [](const std::vector<CTreeMenuEntry>& menu) {
    std::vector<std::string> out;
    for (const CTreeMenuEntry& e : menu)
      out.push_back(e.IsSeparator() ? "-"
                                    : std::to_string(e.id) + (e.IsGrayed() ? " (grey) " : " ") + e.text.GetString());
    return out;
  };
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->SetExpanded(Find({"Garden"}), true);
  std::vector<std::string> heard;
  CQuorvelApp& app = GetQuorvelApp();
  auto previous = app.SetConfigToolLink(std::make_unique<RecordingTool>(&heard));
  struct Restore {
    CQuorvelApp& app;
    std::unique_ptr<CConfigToolLink>& previous;
    ~Restore() {
      app.SetWizardMode(FALSE);
      app.SetConfigToolLink(std::move(previous));
    }
  } restore{app, previous};
  app.SetWizardMode(TRUE);
  // The menu of the tool that has added no entries.
  tree->OnRightDown(pond);
  const std::vector<std::string> plain = texts(tree->BuildContextMenu(pond));
  ASSERT_GE(plain.size(), 2u);
  EXPECT_EQ(plain.front(), "1791 &Open\tEnter");
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Program Scene", 1, 1), 1);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Learn IR", 0, 0), 2);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("-", 1, 1), 3);
  ASSERT_EQ(document->ToolSession().AddCustomMenuItem("Test Join", 1, 1), 4);
  tree->OnRightDown(pond);
  heard.clear();
  const std::vector<std::string> menu = texts(tree->BuildContextMenu(pond));
  std::vector<std::string> expected = {"50 Program Scene", "-", "53 Test Join", "-"};
  expected.insert(expected.end(), plain.begin(), plain.end() - 2);
  expected.insert(expected.end(), {"51 (grey) Learn IR", "-", "1647 Show &Tree Tooltip\tCtrl+T"});
  EXPECT_EQ(menu, expected);
  EXPECT_TRUE(tree->RunCommand(53));
  EXPECT_EQ(heard, (std::vector<std::string>{"custom entry 3"}));
  EXPECT_EQ(document->ToolSession().GetCustomMenuItemText(3), "Test Join");

  // The tool gone: no entries, and their numbers reach nobody.
  auto tool = app.SetConfigToolLink(nullptr);
  tree->OnRightDown(pond);
  EXPECT_EQ(texts(tree->BuildContextMenu(pond)), plain);
  EXPECT_FALSE(tree->RunCommand(53));
  app.SetConfigToolLink(std::move(tool));
}

TEST_F(PrjTreeTest, TheDropActionFollowsTheDraggedKindAndTheTarget) {
  const TreeItem garden = Find({"Garden"}), house = Find({"House"}), lights = Find({"House", "Lights"});
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->OnLeftDown(pond, false, false);
  EXPECT_EQ(tree->DragDrop().ClassifyDragSelection(), 6);
  EXPECT_EQ(tree->DragDrop().GetDropAction(pond, house), CPrjTreeModel::kCursorCopy);
  EXPECT_EQ(tree->DragDrop().GetLastDropAction(), 2);
  EXPECT_EQ(tree->DragDrop().GetDropAction(pond, project), CPrjTreeModel::kCursorCopy);
  EXPECT_EQ(tree->DragDrop().GetDropAction(pond, Find({"Popup"})), CPrjTreeModel::kCursorRefused);
  EXPECT_EQ(tree->DragDrop().GetLastDropAction(), 3);
  tree->OnLeftDown(house, false, false);
  EXPECT_EQ(tree->DragDrop().ClassifyDragSelection(), 53);
  EXPECT_EQ(tree->DragDrop().GetDropAction(house, project), CPrjTreeModel::kCursorRefused) << "onto its own parent";
  EXPECT_EQ(tree->DragDrop().GetDropAction(house, lights), CPrjTreeModel::kCursorRefused) << "into itself";
  EXPECT_EQ(tree->DragDrop().GetDropAction(house, garden), CPrjTreeModel::kCursorCopy);
  tree->OnLeftDown(project, false, false);
  EXPECT_EQ(tree->DragDrop().ClassifyDragSelection(), 2) << "a project cannot be dragged";
  EXPECT_EQ(tree->DragDrop().GetDropAction(project, garden), CPrjTreeModel::kCursorRefused);
}

TEST_F(PrjTreeTest, TheDropTargetShowsBoldOrAnInsertMarkAndGoesBackAsItWas) {
  const TreeItem garden = Find({"Garden"}), house = Find({"House"}), pond = Find({"Garden", "Pond"});
  const bool projectBold = tree->IsBold(project);
  tree->OnLeftDown(pond, false, false);
  // A folder under a page: bold, whether it takes the drop or not.
  tree->DragDrop().ShowDropTarget(pond, house);
  EXPECT_TRUE(tree->IsBold(house));
  EXPECT_EQ(tree->DragDrop().GetInsertMarkItem(), 0);
  tree->DragDrop().ShowDropTarget(pond, Find({"Popup"}));
  EXPECT_FALSE(tree->IsBold(house));
  EXPECT_TRUE(tree->IsBold(Find({"Popup"})));
  // The project item keeps its own mark; an item bold before stays bold.
  tree->DragDrop().ShowDropTarget(pond, project);
  EXPECT_EQ(tree->IsBold(project), projectBold);
  EXPECT_FALSE(tree->IsBold(Find({"Popup"})));
  tree->SetBold(garden, true);
  tree->DragDrop().ShowDropTarget(pond, garden);
  tree->DragDrop().ShowDropTarget(pond, house);
  EXPECT_TRUE(tree->IsBold(garden));
  tree->SetBold(garden, false);
  // One reference over another of its page: the insert mark, no bold
  // (while the page lists them by stacking order).
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CSubObject* second = AddReference(hall, "Popup", 6, CRect(100, 0, 160, 60));
  const TreeItem hallItem = Find({"House", "Hall"});
  tree->SyncProjects();
  tree->SetExpanded(hallItem, true);
  const TreeItem one = tree->GetObjectItem(reference), two = tree->GetObjectItem(second);
  tree->OnLeftDown(one, false, false);
  tree->DragDrop().ShowDropTarget(one, two);
  EXPECT_EQ(tree->DragDrop().GetInsertMarkItem(), two);
  EXPECT_FALSE(tree->IsBold(two));
  EXPECT_FALSE(tree->IsBold(house));
  ASSERT_TRUE(tree->SetObjectSortMode(hallItem, 1));
  tree->DragDrop().ShowDropTarget(one, two);
  EXPECT_EQ(tree->DragDrop().GetInsertMarkItem(), 0);
  EXPECT_TRUE(tree->IsBold(two));
  // Two references dragged: no mark either.
  ASSERT_TRUE(tree->SetObjectSortMode(hallItem, 0));
  tree->OnLeftDown(two, true, false);
  tree->DragDrop().ShowDropTarget(one, two);
  EXPECT_EQ(tree->DragDrop().GetInsertMarkItem(), 0);
  // The end of the drag leaves nothing shown.
  tree->DragDrop().EndDropTargetFeedback();
  EXPECT_EQ(tree->DragDrop().GetInsertMarkItem(), 0);
  EXPECT_FALSE(tree->IsBold(two));
  EXPECT_EQ(tree->IsBold(project), projectBold);
}

TEST_F(PrjTreeTest, ReferencesDroppedOnAPageLieFromTheDropPointOnAndAreSelected) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CPrjItem* pond = document->FindPageByName("[Garden] Pond");
  CSubObject* second = AddReference(hall, "Popup", 6, CRect(100, 0, 160, 60));
  const TreeItem hallItem = Find({"House", "Hall"});
  tree->SyncProjects();
  tree->SetExpanded(hallItem, true);
  tree->OnLeftDown(tree->GetObjectItem(reference), false, false);
  tree->OnLeftDown(tree->GetObjectItem(second), true, false);
  ASSERT_EQ(tree->DragDrop().ClassifyDragSelection(), 18);
  ASSERT_EQ(tree->DragDrop().GetPageDropAction(*pond, CPoint(300, 200)), CPrjTreeModel::kCursorCopy);
  ASSERT_TRUE(tree->DragDrop().DropOnPage(*pond, CPoint(300, 200)));
  // Both, their places to each other kept: the corner of the two is the
  // drop point (the first lay at 0,120, the second at 100,0).
  std::vector<std::string> placed;
  std::vector<TreeItem> items;
  for (POSITION pos = pond->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* copy = dynamic_cast<CSubObject*>(pond->GetDrawObjList()->GetNext(pos))) {
      const CRect rect = copy->GetPosition();
      placed.push_back(std::to_string(rect.left) + "," + std::to_string(rect.top));
      items.push_back(tree->GetObjectItem(copy));
    }
  EXPECT_EQ(placed, (std::vector<std::string>{"300,320", "400,200"}));
  EXPECT_EQ(tree->GetSelection(), items);
  EXPECT_EQ(reference->GetPosition(), CRect(0, 120, 60, 180)) << "the originals stay";
  // One step takes both away.
  pond->Undo();
  EXPECT_EQ(pond->GetDrawObjList()->GetCount(), 0);
}

TEST_F(PrjTreeTest, MovingPagesIntoAFolderRenamesThemAsOneUndoStep) {
  const TreeItem pond = Find({"Garden", "Pond"});
  tree->OnLeftDown(pond, false, false);
  ASSERT_EQ(tree->DragDrop().GetDropAction(pond, Find({"House", "Lights"})), CPrjTreeModel::kCursorCopy);
  host.choice = CPrjTreeModel::kCmdMoveSelected;
  tree->DragDrop().DropItems(pond, Find({"House", "Lights"}));
  // Garden, emptied, stays: a placeholder page keeps it.
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Popup", "Window", "[Garden]", "[House] Hall",
                                                   "[House] [Lights] Kitchen", "[House] [Lights] Pond"}));
  EXPECT_EQ(Labels(Find({"Garden"})), std::vector<std::string>{"<No pages added>"});
  EXPECT_NE(Find({"House", "Lights", "Pond"}), 0);
  tree->Undo();
  EXPECT_EQ(PageNames(),
            (std::vector<std::string>{"Popup", "Window", "[Garden] Pond", "[House] Hall", "[House] [Lights] Kitchen"}));
  EXPECT_NE(Find({"Garden", "Pond"}), 0);
}

TEST_F(PrjTreeTest, AFolderRenamedInPlaceRenamesEveryPageBelowIt) {
  ASSERT_TRUE(tree->OnEndLabelEdit(Find({"House"}), "Home"));
  EXPECT_EQ(PageNames(),
            (std::vector<std::string>{"Popup", "Window", "[Garden] Pond", "[Home] Hall", "[Home] [Lights] Kitchen"}));
  EXPECT_EQ(tree->GetText(tree->GetCaret()), "Home");
  document->Undo();
  EXPECT_EQ(PageNames(),
            (std::vector<std::string>{"Popup", "Window", "[Garden] Pond", "[House] Hall", "[House] [Lights] Kitchen"}));
  EXPECT_FALSE(tree->OnEndLabelEdit(Find({"House"}), "A]B")) << "brackets would make other folders";
}

TEST_F(PrjTreeTest, APageRenamedInPlaceKeepsItsFolder) {
  ASSERT_TRUE(tree->OnEndLabelEdit(Find({"Garden", "Pond"}), "Lake"));
  EXPECT_NE(document->FindPageByName("[Garden] Lake"), nullptr);
  EXPECT_NE(Find({"Garden", "Lake"}), 0);
}

TEST_F(PrjTreeTest, DeletedPagesComeBackWithUndo) {
  tree->OnLeftDown(Find({"Garden"}), false, false);
  ASSERT_EQ(tree->DeleteSelection(), 1);
  EXPECT_EQ(Find({"Garden"}), 0);
  EXPECT_EQ(document->FindPageByName("[Garden] Pond"), nullptr);
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_NE(Find({"Garden", "Pond"}), 0);
}

TEST_F(PrjTreeTest, CopiedPagesPasteIntoTheTargetFolderWithTheirFolders) {
  tree->OnLeftDown(Find({"House"}), false, false);
  ASSERT_EQ(tree->CopySelection(), 1);
  tree->OnLeftDown(Find({"Garden"}), false, false);
  ASSERT_EQ(tree->Paste(), 1);
  const std::vector<std::string> names = PageNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "[Garden] [House] Hall"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "[Garden] [House] [Lights] Kitchen"), names.end());
  EXPECT_NE(Find({"Garden", "House", "Lights", "Kitchen"}), 0);
  // The paste is one step.
  document->Undo();
  EXPECT_EQ(Find({"Garden", "House"}), 0);
}

// The folders the tree remembers from its copy belong to that copy alone:
// pages copied since by another command paste without them, and a copied
// page the target does not take leaves the others their own folders.
TEST_F(PrjTreeTest, TheTreesCopiedFoldersGoOnlyWithTheCopyTheyCameFrom) {
  // A page group among the copied pages is not pasted; the page after it
  // still takes its own folders.
  document->FindPageByName("[House] Hall")->GetPageData()->m_bPageGroup = 1;
  tree->OnLeftDown(Find({"House"}), false, false);
  ASSERT_EQ(tree->CopySelection(), 1);
  tree->OnLeftDown(Find({"Garden"}), false, false);
  ASSERT_EQ(tree->Paste(), 1);
  std::vector<std::string> names = PageNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "[Garden] [House] [Lights] Kitchen"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "[Garden] [House] Hall"), names.end());

  // Edit > Copy Page on Pond replaces the copy: Pond is pasted without the
  // folders and names of the tree's copy.
  CObList list;
  list.AddTail(document->FindPageByName("[Garden] Pond"));
  document->CopyPages(list);
  tree->OnLeftDown(Find({"House", "Lights"}), false, false);
  ASSERT_EQ(tree->Paste(), 1);
  names = PageNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "[House] [Lights] Pond-1"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "[House] [Lights] [House] [Lights] Kitchen"), names.end());
}

// "Search..." on the project: the dialog's choice is searched through the
// project's items, the matches shown bold with their folders opened.
TEST_F(PrjTreeTest, SearchShowsTheMatchingItemsBoldAndSaysWhenNothingIsFound) {
  std::vector<std::string> told;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    told.push_back(request.text.GetString());
    return IDOK;
  };
  const auto bold = [&] {
    std::vector<std::string> out;
    std::function<void(TreeItem)> walk = [&](TreeItem item) {
      for (TreeItem child : tree->GetChildren(item)) {
        if (tree->IsBold(child)) out.push_back(CPrjTreeModel::CutJoin(tree->GetText(child)).GetString());
        walk(child);
      }
    };
    walk(project);
    return out;
  };
  tree->OnLeftDown(project, false, false);
  tree->OnRightDown(project);
  const auto menu = tree->BuildContextMenu(project);
  ASSERT_TRUE(
      std::any_of(menu.begin(), menu.end(), [](const CTreeMenuEntry& e) { return e.id == 1726 && !e.IsGrayed(); }));
  // Cancel, and OK without a choice, search nothing.
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  host.search = std::make_pair(0, CString());
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_EQ(host.searches, 2);
  EXPECT_TRUE(told.empty());
  // A name in another case; the folder holding the match is opened.
  tree->SetExpanded(Find({"House"}), false);
  host.search = std::make_pair(1, CString("KITCH"));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_EQ(bold(), std::vector<std::string>{"Kitchen"});
  EXPECT_TRUE(tree->IsExpanded(Find({"House"})));
  EXPECT_TRUE(tree->IsExpanded(Find({"House", "Lights"})));
  // A folder's own label is tested by name; the last matches go.
  host.search = std::make_pair(1, CString("garden"));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_EQ(bold(), std::vector<std::string>{"Garden"});
  // A page holding an object of the type named.
  host.search = std::make_pair(6, CString("Subpage Reference"));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_EQ(bold(), std::vector<std::string>{"Hall"});
  // Nothing: said so, and nothing stays bold.
  host.search = std::make_pair(1, CString("cellar"));
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_EQ(told, std::vector<std::string>{"Finished! Nothing found."});
  EXPECT_TRUE(bold().empty());
  // A reference whose subpage is missing.
  CSubObject* lost = AddReference(document->FindPageByName("[House] Hall"), "Gone", 6, CRect(0, 200, 60, 260));
  ASSERT_NE(tree->GetObjectItem(lost), 0);
  ASSERT_EQ(tree->GetImage(tree->GetObjectItem(lost)), CPrjTreeModel::kImageBrokenReference);
  host.search = std::make_pair(5, CString());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSearch));
  EXPECT_TRUE(tree->IsBold(tree->GetObjectItem(lost)));
  EXPECT_FALSE(tree->IsBold(tree->GetObjectItem(reference)));
}

}  // namespace

// "Paste Special..." of the project and folder menus (and Ctrl+Shift+V):
// the dialog's offsets move the pasted page's and objects' joins; Cancel
// pastes nothing.
TEST_F(PrjTreeTest, PasteSpecialMovesThePastedJoinsByTheOffsetsGiven) {
  auto find = [](const std::vector<CTreeMenuEntry>& menu, UINT id) {
    const auto at = std::find_if(menu.begin(), menu.end(), [&](const CTreeMenuEntry& e) { return e.id == id; });
    return at == menu.end() ? std::optional<CTreeMenuEntry>() : std::optional<CTreeMenuEntry>(*at);
  };
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  hall->GetPageData()->GetJoin().SetNumber(40);
  const TreeItem garden = Find({"Garden"});
  tree->OnRightDown(garden);
  ASSERT_TRUE(find(tree->BuildContextMenu(garden), CPrjTreeModel::kCmdPasteSpecialPages).has_value());
  tree->SetExpanded(Find({"House"}), true);
  tree->OnLeftDown(Find({"House", "Hall"}), false, false);
  ASSERT_EQ(tree->CopySelection(), 1);
  tree->OnRightDown(garden);
  const auto folderMenu = tree->BuildContextMenu(garden);
  ASSERT_TRUE(find(folderMenu, CPrjTreeModel::kCmdPasteSpecialPages).has_value());
  EXPECT_EQ(find(folderMenu, CPrjTreeModel::kCmdPasteSpecialPages)->text, "Paste Special...");
  EXPECT_FALSE(find(folderMenu, CPrjTreeModel::kCmdPasteSpecialPages)->IsGrayed());
  tree->OnRightDown(project);
  EXPECT_FALSE(find(tree->BuildContextMenu(project), CPrjTreeModel::kCmdPasteSpecialPages)->IsGrayed());

  // Cancel: nothing pasted, no warning.
  tree->OnLeftDown(garden, false, false);
  const std::vector<std::string> before = PageNames();
  EXPECT_TRUE(tree->OnKey('V', true, true));
  EXPECT_EQ(host.pasteSpecials, 1);
  EXPECT_EQ(PageNames(), before);
  EXPECT_EQ(host.warnings, 0);

  // OK with 100: the page and its reference come in 100 joins higher.
  host.digitalOffset = CString("100");
  tree->OnLeftDown(garden, false, false);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdPasteSpecialPages));
  CPrjItem* pasted = document->FindPageByName("[Garden] Hall");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetPageData()->GetJoin().GetNumber(), 140);
  std::vector<int> joins;
  for (POSITION pos = pasted->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(pasted->GetDrawObjList()->GetNext(pos)))
      joins.push_back(object->GetMainJoin());
  EXPECT_EQ(joins, std::vector<int>{105});
  EXPECT_EQ(hall->GetPageData()->GetJoin().GetNumber(), 40);
  EXPECT_EQ(reference->GetMainJoin(), 5);
  // One undo step takes it back.
  document->Undo();
  EXPECT_EQ(document->FindPageByName("[Garden] Hall"), nullptr);
}

// The project's menu offers the archive exports, a new popup window (on
// panels with them) and the project's properties, each run by the frame
// on the project the tree made current.
TEST_F(PrjTreeTest, TheProjectMenuHandsItsProjectCommandsToTheFrame) {
  tree->OnRightDown(project);
  const auto menu = tree->BuildContextMenu(project);
  auto entry = [&](UINT id) {
    const auto at = std::find_if(menu.begin(), menu.end(), [&](const CTreeMenuEntry& e) { return e.id == id; });
    return at == menu.end() ? std::optional<CTreeMenuEntry>() : std::optional<CTreeMenuEntry>(*at);
  };
  const std::pair<UINT, const char*> expected[] = {{CPrjTreeModel::kCmdExportArchive, "Export Archive..."},
                                                   {CPrjTreeModel::kCmdExportArchiveWithQvz, "Export Archive with QVZ"},
                                                   {CPrjTreeModel::kCmdCreatePopupWindow, "Create Popup Window"},
                                                   {CPrjTreeModel::kCmdProjectProperties, "Proper&ties\tCtrl+P"}};
  ASSERT_TRUE(pnlGetPopupWindowsForPanel(document->GetPanelType()));
  for (const auto& [id, text] : expected) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(entry(id).has_value());
    EXPECT_EQ(entry(id)->text, text);
    EXPECT_FALSE(entry(id)->IsGrayed());
  }
  // In the order the menu shows them: the exports after Save Project As.
  const auto at = [&](UINT id) {
    return std::find_if(menu.begin(), menu.end(), [&](const CTreeMenuEntry& e) { return e.id == id; }) - menu.begin();
  };
  EXPECT_EQ(at(CPrjTreeModel::kCmdExportArchive), at(CPrjTreeModel::kCmdSaveAs) + 1);
  EXPECT_LT(at(CPrjTreeModel::kCmdProjectProperties), at(CPrjTreeModel::kCmdSearch));
  host.frameCommands.clear();
  for (const auto& [id, text] : expected) EXPECT_TRUE(tree->RunCommand(id));
  EXPECT_EQ(host.frameCommands, (std::vector<UINT>{1782, 1783, 1684, 1651}));
  EXPECT_EQ(GetQuorvelApp().GetActiveDocument(), document);
}

// With the memory limit reached a paste in the tree says so and brings no
// page in; once memory is free again the same paste goes in.
TEST_F(PrjTreeTest, APasteWithTheMemoryLimitReachedWarnsAndPastesNothing) {
  tree->SetExpanded(Find({"House"}), true);
  tree->OnLeftDown(Find({"House", "Hall"}), false, false);
  ASSERT_EQ(tree->CopySelection(), 1);
  tree->OnLeftDown(Find({"Garden"}), false, false);
  const std::vector<std::string> before = PageNames();
  shell->SetMemoryLimitReached(TRUE);
  messages.clear();
  EXPECT_TRUE(tree->OnKey('V', true, false));
  EXPECT_EQ(messages, std::vector<std::string>{CQuorvelShell::kMemoryWarning});
  EXPECT_EQ(PageNames(), before);
  EXPECT_EQ(host.warnings, 0);
  shell->SetMemoryLimitReached(FALSE);
  EXPECT_TRUE(tree->OnKey('V', true, false));
  EXPECT_NE(document->FindPageByName("[Garden] Hall"), nullptr);
}

// "Elapsed Time Clock" of the project's menu tells its file, when it was
// opened and how long ago.
TEST_F(PrjTreeTest, TheElapsedTimeClockTellsTheProjectsFileAndTimes) {
  tree->OnRightDown(project);
  const auto menu = tree->BuildContextMenu(project);
  const auto at = std::find_if(menu.begin(), menu.end(),
                               [](const CTreeMenuEntry& e) { return e.id == CPrjTreeModel::kCmdElapsedTime; });
  ASSERT_NE(at, menu.end());
  EXPECT_EQ(at->text, "Elapsed Time Clock");
  messages.clear();
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdElapsedTime));
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages.front();
  EXPECT_EQ(
      text.rfind(std::string("Project Name:   ") + document->GetProjectFilePath().GetString() + "\n\nProject Opened: ",
                 0),
      0u)
      << text;
  EXPECT_NE(text.find("\n\nElapsed Time:   00:"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 11), " (hh:mm:ss)") << text;
}

// A template project is locked in the tree until "Enable Template
// Editing" switches its editing on; switched off with changes, the tree
// asks about saving them (No keeps the file) and the changes are let go.
TEST_F(PrjTreeTest, TemplateEditingUnlocksATemplateProjectAndAsksBeforeItLocksAgain) {
  document->SetDocTypeName("Template");
  document->MarkPageAsFirst(document->FindPageByName("[House] Hall"));
  tree->OnLeftDown(Find({"House"}), false, false);
  ASSERT_EQ(tree->CopySelection(), 1);
  auto entry = [&](UINT id) {
    tree->OnRightDown(project);
    const auto menu = tree->BuildContextMenu(project);
    const auto at = std::find_if(menu.begin(), menu.end(), [&](const CTreeMenuEntry& e) { return e.id == id; });
    return at == menu.end() ? std::optional<CTreeMenuEntry>() : std::optional<CTreeMenuEntry>(*at);
  };
  ASSERT_TRUE(entry(CPrjTreeModel::kCmdTemplateEditing).has_value());
  EXPECT_EQ(entry(CPrjTreeModel::kCmdTemplateEditing)->text, "Enable Template Editing");
  EXPECT_FALSE(entry(CPrjTreeModel::kCmdTemplateEditing)->IsChecked());
  EXPECT_TRUE(entry(CPrjTreeModel::kCmdPastePages)->IsGrayed());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdTemplateEditing));
  EXPECT_TRUE(document->IsTemplateEditing());
  EXPECT_TRUE(entry(CPrjTreeModel::kCmdTemplateEditing)->IsChecked());
  EXPECT_FALSE(entry(CPrjTreeModel::kCmdPastePages)->IsGrayed());
  // A page pasted into the unlocked template, then editing off: asked.
  tree->OnLeftDown(project, false, false);
  ASSERT_EQ(tree->Paste(), 1);
  ASSERT_TRUE(document->IsModified());
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDNO;
  };
  tree->OnRightDown(project);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdTemplateEditing));
  EXPECT_FALSE(document->IsTemplateEditing());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::string("Do you want to save the changes you made to project ") +
                          document->GetProjectFilePath().GetString() + " ?");
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(entry(CPrjTreeModel::kCmdPastePages)->IsGrayed());
}

// On a panel with window layouts the project's menu makes one: the new
// page dialog is asked for a window layout, and the page made is one.
TEST_F(PrjTreeTest, CreateWindowLayoutMakesAWindowLayoutPageInTheProject) {
  tree->OnRightDown(project);
  {
    const auto menu = tree->BuildContextMenu(project);
    EXPECT_EQ(std::find_if(menu.begin(), menu.end(),
                           [](const CTreeMenuEntry& e) { return e.id == CPrjTreeModel::kCmdCreateWindowLayout; }),
              menu.end())
        << "the demo's panel has no window layouts";
  }
  const CString path = Path("projects/layouts.qvp");
  {
    CPrjDoc written;
    written.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written.NewProjectOfType(path, "VELKOR"));
    ASSERT_TRUE(written.OnSaveDocument(path));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* layouts = shell->GetLastOpenedDocument();
  ASSERT_TRUE(pnlGetWinLayout(layouts->GetPanelType()));
  tree->SyncProjects();
  const TreeItem item = tree->GetProjectItemOf(layouts);
  std::vector<int> kinds;
  shell->SetNewPagePrompt([&kinds](const CQuorvelShell::NewPageRequest& request) {
    kinds.push_back(request.kind);
    CQuorvelShell::NewPageAnswer named;
    named.name = "Layout A";
    return std::optional<CQuorvelShell::NewPageAnswer>(named);
  });
  tree->OnRightDown(item);
  const auto menu = tree->BuildContextMenu(item);
  const auto at = std::find_if(menu.begin(), menu.end(),
                               [](const CTreeMenuEntry& e) { return e.id == CPrjTreeModel::kCmdCreateWindowLayout; });
  ASSERT_NE(at, menu.end());
  EXPECT_EQ(at->text, "Create Window Layout");
  EXPECT_FALSE(at->IsGrayed());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdCreateWindowLayout));
  shell->SetNewPagePrompt({});
  EXPECT_EQ(kinds, std::vector<int>{5});
  CPrjItem* made = layouts->FindPageByName("Layout A");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsWindowLayout());
}

// ---- Drags that end on a page view ----------------------------------------------------------

namespace {

const CTreeMenuEntry* MenuEntry(const std::vector<CTreeMenuEntry>& menu, UINT id) {
  const auto at = std::find_if(menu.begin(), menu.end(), [id](const CTreeMenuEntry& e) { return e.id == id; });
  return at == menu.end() ? nullptr : &*at;
}

std::vector<CSubObject*> ReferencesOn(CPrjItem* page) {
  std::vector<CSubObject*> out;
  for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* reference = dynamic_cast<CSubObject*>(page->GetDrawObjList()->GetNext(pos))) out.push_back(reference);
  return out;
}

}  // namespace

// Which pages a dragged subpage may go onto: ordinary pages take it, a
// subpage never, a popup window as the panel says, a locked page never.
TEST_F(PrjTreeTest, ASubpageHeldOverAPageViewIsTakenByThePagesThatCanHoldReferences) {
  CPrjItem* window = document->FindPageByName("Window");
  struct Case {
    const char* page;
    bool locked;
    int cursor;
  };
  const int popupCursor =
      pnlIsPopupWinAllowSubref(document->GetPanelType()) ? CPrjTreeModel::kCursorCopy : CPrjTreeModel::kCursorRefused;
  const Case cases[] = {
      {"[House] [Lights] Kitchen", false, CPrjTreeModel::kCursorCopy},
      {"[House] [Lights] Kitchen", true, CPrjTreeModel::kCursorRefused},
      {"Popup", false, CPrjTreeModel::kCursorRefused},
      {"Window", false, popupCursor},
  };
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    CPrjItem* page = document->FindPageByName(c.page);
    ASSERT_NE(page, nullptr) << c.page;
    page->SetPageLocked(c.locked ? TRUE : FALSE);
    tree->SelectOnly(Find({"Popup"}));
    EXPECT_EQ(tree->DragDrop().GetPageDropAction(*page, CPoint(30, 40)), c.cursor)
        << c.page << (c.locked ? " locked" : "");
    page->SetPageLocked(FALSE);
  }
}

// The drop makes a reference at the drop point, one undo step; the tree
// shows it below the page.
TEST_F(PrjTreeTest, ASubpageDroppedOnAPageViewBecomesAReferenceAtThePointAndUndoTakesItAway) {
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  ASSERT_TRUE(ReferencesOn(kitchen).empty());
  tree->SelectOnly(Find({"Popup"}));
  ASSERT_TRUE(tree->DragDrop().DropOnPage(*kitchen, CPoint(30, 40)));
  const std::vector<CSubObject*> made = ReferencesOn(kitchen);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made.front()->GetSubpageName(), "Popup");
  EXPECT_EQ(made.front()->GetPosition().TopLeft(), CPoint(30, 40));
  ASSERT_EQ(tree->GetChildren(Find({"House", "Lights", "Kitchen"})).size(), 1u);
  EXPECT_TRUE(tree->IsObjectItem(tree->GetChildren(Find({"House", "Lights", "Kitchen"})).front()));
  EXPECT_TRUE(document->IsModified());
  kitchen->Undo();
  EXPECT_TRUE(ReferencesOn(kitchen).empty());
  // A page is no subpage: dropped on a subpage's view nothing happens.
  tree->SelectOnly(Find({"Popup"}));
  CPrjItem* popup = document->FindPageByName("Popup");
  EXPECT_FALSE(tree->DragDrop().DropOnPage(*popup, CPoint(0, 0)));
  EXPECT_TRUE(ReferencesOn(popup).empty());
}

// A reference of Hall dragged onto Kitchen's view is copied there; Hall
// keeps its own.
TEST_F(PrjTreeTest, AReferenceDroppedOnAnotherPagesViewIsCopiedThere) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  const TreeItem item = tree->GetObjectItem(reference);
  ASSERT_NE(item, 0);
  tree->SelectOnly(item);
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*kitchen, CPoint(5, 5)), CPrjTreeModel::kCursorCopy);
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*document->FindPageByName("Popup"), CPoint(5, 5)),
            CPrjTreeModel::kCursorRefused);
  ASSERT_TRUE(tree->DragDrop().DropOnPage(*kitchen, CPoint(5, 5)));
  ASSERT_EQ(ReferencesOn(kitchen).size(), 1u);
  EXPECT_EQ(ReferencesOn(kitchen).front()->GetSubpageName(), "Popup");
  EXPECT_EQ(ReferencesOn(hall).size(), 1u);
}

// A page held over a button lights it and shows the link cursor; off the
// button it shows its own state again; dropped, the button flips to the
// page (one undo step). Legends and empty places take no page.
TEST_F(PrjTreeTest, APageDroppedOnAButtonOfAPageViewBecomesItsPageFlip) {
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  CDrawObj* object = CQWNObjectFactory().NewObject(20, TRUE, 100, 100, 200, 160);
  ASSERT_NE(object, nullptr);
  object->SetPageItem(kitchen);
  ASSERT_EQ(kitchen->AddObject(object), 1);
  auto* button = dynamic_cast<CPushButton*>(object);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->m_bShowsActive, 0);
  const CString before = button->m_strPageFlip;
  tree->SelectOnly(Find({"Garden", "Pond"}));
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*kitchen, CPoint(150, 130)), CPrjTreeModel::kCursorLink);
  EXPECT_EQ(button->m_bShowsActive, 1);
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*kitchen, CPoint(20, 20)), CPrjTreeModel::kCursorRefused);
  EXPECT_EQ(button->m_bShowsActive, 0);
  EXPECT_FALSE(tree->DragDrop().DropOnPage(*kitchen, CPoint(20, 20)));
  EXPECT_EQ(button->m_strPageFlip, before);
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*kitchen, CPoint(150, 130)), CPrjTreeModel::kCursorLink);
  ASSERT_TRUE(tree->DragDrop().DropOnPage(*kitchen, CPoint(150, 130)));
  EXPECT_EQ(button->m_strPageFlip, "[Garden] Pond");
  EXPECT_EQ(button->m_bShowsActive, 0);
  kitchen->Undo();
  EXPECT_EQ(button->m_strPageFlip, before);
  // A locked page takes nothing.
  kitchen->SetPageLocked(TRUE);
  EXPECT_EQ(tree->DragDrop().GetPageDropAction(*kitchen, CPoint(150, 130)), CPrjTreeModel::kCursorRefused);
  EXPECT_FALSE(tree->DragDrop().DropOnPage(*kitchen, CPoint(150, 130)));
  EXPECT_EQ(button->m_strPageFlip, before);
}

// ---- Page locking ----------------------------------------------------------------------------

// "Don't Compile" on the pages selected in the tree: a page flip from a
// compiled page that is selected too asks nothing (both leave the
// compile together); one from a compiled page left out of the selection
// asks first, and No keeps the page compiled. The entry's check follows
// the selection's compile state.
TEST_F(PrjTreeTest, DontCompileAsksOnlyForAPageFlipFromACompiledPageOutsideTheSelection) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CPrjItem* pond = document->FindPageByName("[Garden] Pond");
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  ASSERT_TRUE(hall && pond && kitchen);
  document->SetFirstPage(kitchen->GetPageName(), FALSE);
  const auto flip = [&](CPrjItem* from, CPrjItem* to) {
    auto* button = static_cast<CPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 60, 40));
    ASSERT_NE(button, nullptr);
    button->m_strPageFlip = to->GetPageName();
    button->SetPageItem(from);
    ASSERT_EQ(from->AddObject(button), 1);
  };
  flip(hall, pond);
  flip(pond, hall);
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDNO;
  };
  const auto dontCompile = [&](std::initializer_list<CPrjItem*> pages) {
    tree->SelectOnly(tree->GetPageItem(*pages.begin()));
    for (CPrjItem* page : pages) tree->AddToSelection(tree->GetPageItem(page));
    tree->OnRightDown(tree->GetPageItem(*pages.begin()));
    return tree->BuildContextMenu(tree->GetPageItem(*pages.begin()));
  };
  std::vector<CTreeMenuEntry> menu = dontCompile({hall, pond});
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdDontCompile), nullptr);
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdDontCompile)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDontCompile));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(hall->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(pond->GetPageData()->m_bCompile, 0);
  menu = dontCompile({hall, pond});
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdDontCompile)->IsChecked());
  // Chosen again: both compiled again.
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDontCompile));
  EXPECT_EQ(hall->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(pond->GetPageData()->m_bCompile, 1);
  // Pond alone, while the compiled Hall flips to it: asked, No keeps it.
  dontCompile({pond});
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDontCompile));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "The page '[Garden] Pond' is currently referenced as a page flip.\n"
            "Turning off compilation may break page flips.\n\nDo you wish to do it anyway?");
  EXPECT_EQ(pond->GetPageData()->m_bCompile, 1);
  // The first page is never left out.
  asked.clear();
  dontCompile({kitchen});
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDontCompile));
  EXPECT_EQ(asked, (std::vector<std::string>{"Must compile first page."}));
  EXPECT_EQ(kitchen->GetPageData()->m_bCompile, 1);
}

// "&Page Locked" locks the page: the menu shows it checked with
// Properties, Rename and Don't Compile grayed, the page does not open,
// F2 and Delete are refused, and a folder holding it is neither renamed
// nor deleted (the designer is told). The same entry unlocks it.
TEST_F(PrjTreeTest, ALockedPageIsNeitherOpenedRenamedNorDeletedFromTheTree) {
  const TreeItem kitchen = Find({"House", "Lights", "Kitchen"});
  CPrjItem* page = document->FindPageByName("[House] [Lights] Kitchen");
  tree->OnRightDown(kitchen);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(kitchen);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdPageLocked), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdPageLocked)->text, "&Page Locked");
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdPageLocked)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdPageLocked));
  EXPECT_TRUE(page->IsPageLocked());
  EXPECT_EQ(tree->GetLockedPageCount(), 1);
  menu = tree->BuildContextMenu(kitchen);
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdPageLocked)->IsChecked());
  for (UINT id : {CPrjTreeModel::kCmdOpenPages, CPrjTreeModel::kCmdPageProperties, CPrjTreeModel::kCmdRename,
                  CPrjTreeModel::kCmdDontCompile, CPrjTreeModel::kCmdDeletePages}) {
    ASSERT_NE(MenuEntry(menu, id), nullptr) << id;
    EXPECT_TRUE(MenuEntry(menu, id)->IsGrayed()) << id;
  }
  host.opened.clear();
  tree->OnDoubleClick(kitchen);
  tree->OnKey(13, false, false);
  EXPECT_TRUE(host.opened.empty());
  const int warnings = host.warnings;
  tree->SelectOnly(kitchen);
  tree->OnKey(0x71, false, false);
  tree->OnKey(127, false, false);
  EXPECT_EQ(host.warnings, warnings + 2);
  EXPECT_EQ(host.edited, 0);
  EXPECT_EQ(document->FindPageByName("[House] [Lights] Kitchen"), page);
  // The folder holding it.
  const TreeItem lights = Find({"House", "Lights"});
  tree->OnRightDown(lights);
  EXPECT_EQ(MenuEntry(tree->BuildContextMenu(lights), CPrjTreeModel::kCmdRename), nullptr);
  messages.clear();
  tree->SelectOnly(lights);
  EXPECT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeleteFolder));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(),
            "One or more pages in the selected folders are locked.\nNothing will be deleted at this time.");
  EXPECT_EQ(document->FindPageByName("[House] [Lights] Kitchen"), page);
  // Unlocked again, it opens.
  tree->SelectOnly(kitchen);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdPageLocked));
  EXPECT_FALSE(page->IsPageLocked());
  EXPECT_EQ(tree->GetLockedPageCount(), 0);
  tree->OnDoubleClick(kitchen);
  EXPECT_EQ(host.opened, std::vector<std::string>{"[House] [Lights] Kitchen"});
}

// ---- Folders kept by placeholders --------------------------------------------------------------

// The last page deleted out of a folder leaves the folder, kept by an
// empty page named with its path; Undo brings the page back and the
// placeholder goes. A folder deleted itself goes with no placeholder.
TEST_F(PrjTreeTest, AFolderWhoseLastPageIsDeletedStaysWithAPlaceholderUntilAPageIsBack) {
  CPrjItem* pond = document->FindPageByName("[Garden] Pond");
  tree->SelectOnly(Find({"Garden", "Pond"}));
  ASSERT_TRUE(tree->OnKey(127, false, false));
  EXPECT_EQ(document->FindPageByName("[Garden] Pond"), nullptr);
  ASSERT_NE(Find({"Garden"}), 0) << "the folder stays";
  EXPECT_EQ(Labels(Find({"Garden"})), std::vector<std::string>{"<No pages added>"});
  CPrjItem* placeholder = document->FindPageByName("[Garden]");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_TRUE(placeholder->IsFolderPlaceholder());
  EXPECT_EQ(placeholder->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(tree->GetImage(tree->GetChildren(Find({"Garden"})).front()), CPrjTreeModel::kImagePlaceholder);
  // Ctrl+Z: the page is back and the placeholder gone.
  ASSERT_TRUE(tree->OnKey('Z', true, false));
  EXPECT_EQ(document->FindPageByName("[Garden] Pond"), pond);
  EXPECT_EQ(document->FindPageByName("[Garden]"), nullptr);
  EXPECT_EQ(Labels(Find({"Garden"})), std::vector<std::string>{"Pond"});
  // The folder itself, deleted: gone with its page.
  tree->SelectOnly(Find({"Garden"}));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeleteFolder));
  EXPECT_EQ(Find({"Garden"}), 0);
  EXPECT_EQ(document->FindPageByName("[Garden]"), nullptr);
  EXPECT_EQ(document->FindPageByName("[Garden] Pond"), nullptr);
}

// A page moved out of its folder by a drag onto the project leaves the
// folder with a placeholder; moved back, the placeholder goes.
TEST_F(PrjTreeTest, APageMovedOutOfItsFolderLeavesThePlaceholderThatItsReturnRemoves) {
  CPrjItem* kitchen = document->FindPageByName("[House] [Lights] Kitchen");
  tree->OnLeftDown(Find({"House", "Lights", "Kitchen"}), false, false);
  host.choice = CPrjTreeModel::kCmdMoveSelected;
  ASSERT_EQ(tree->DragDrop().GetDropAction(Find({"House", "Lights", "Kitchen"}), project), CPrjTreeModel::kCursorCopy);
  tree->DragDrop().DropItems(Find({"House", "Lights", "Kitchen"}), project);
  EXPECT_EQ(kitchen->GetPageName(), "Kitchen");
  ASSERT_NE(Find({"House", "Lights"}), 0);
  EXPECT_EQ(Labels(Find({"House", "Lights"})), std::vector<std::string>{"<No pages added>"});
  ASSERT_NE(document->FindPageByName("[House] [Lights]"), nullptr);
  tree->OnLeftDown(Find({"Kitchen"}), false, false);
  ASSERT_EQ(tree->DragDrop().GetDropAction(Find({"Kitchen"}), Find({"House", "Lights"})), CPrjTreeModel::kCursorCopy);
  tree->DragDrop().DropItems(Find({"Kitchen"}), Find({"House", "Lights"}));
  EXPECT_EQ(kitchen->GetPageName(), "[House] [Lights] Kitchen");
  EXPECT_EQ(document->FindPageByName("[House] [Lights]"), nullptr);
  EXPECT_EQ(Labels(Find({"House", "Lights"})), std::vector<std::string>{"Kitchen"});
}

// ---- Embedded applications and widgets --------------------------------------------------------

class PrjTreeAppsTest : public PrjTreeTest {
 protected:
  void SetUp() override {
    PrjTreeTest::SetUp();
    UseAppsPanel();
    const CString path = Path("projects/apps.qvp");
    {
      CPrjDoc written;
      written.UseProjectContext(&shell->GetProjectContext());
      ASSERT_TRUE(written.NewProjectOfType(path, shelltest::kAppsPanel));
      ASSERT_TRUE(written.OnSaveDocument(path));
    }
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    appsProject = shell->GetLastOpenedDocument();
    CEmbedAppList& apps = appsProject->GetPrjData()->m_embedApps;
    if (apps.GetCount() == 0) apps.AddAllForPanel(appsProject->GetPanelType());
    tree->SyncProjects();
    root = tree->GetProjectItemOf(appsProject);
  }
  TreeItem Branch(const char* label) const {
    for (TreeItem child : tree->GetChildren(root))
      if (tree->IsBranchItem(child) && tree->GetText(child) == label) return child;
    return 0;
  }
  CPrjDoc* appsProject = nullptr;
  TreeItem root = 0;
};

// Every embedded application of the panel shows below "Embedded
// Applications" with its name and the image of its type; the demo's panel
// offers none and shows no branch.
TEST_F(PrjTreeAppsTest, EmbeddedApplicationsShowWithTheImagesOfTheirTypes) {
  struct Case {
    int type, image;
  };
  const Case cases[] = {{0, 25}, {3, 28}, {7, 31}, {19, 37}, {29, 52}, {8, 0}, {30, 0}};
  for (const Case& c : cases) EXPECT_EQ(CPrjTreeModel::GetEmbeddedAppImage(c.type), c.image) << c.type;
  EXPECT_EQ(CPrjTreeModel::GetEmbeddedAppType(37), 19);
  EXPECT_EQ(CPrjTreeModel::GetEmbeddedAppType(49), -1);
  const CEmbedAppList& apps = appsProject->GetPrjData()->m_embedApps;
  ASSERT_GT(apps.GetCount(), 0);
  const TreeItem branch = Branch("Embedded Applications");
  ASSERT_NE(branch, 0);
  ASSERT_EQ(tree->GetChildren(branch).size(), static_cast<size_t>(apps.GetCount()));
  for (int i = 0; i < apps.GetCount(); ++i) {
    const TreeItem item = tree->GetEmbeddedAppItem(apps.GetAt(i));
    ASSERT_NE(item, 0);
    EXPECT_EQ(tree->GetText(item), apps.GetAt(i)->GetDisplayName());
    EXPECT_EQ(tree->GetImage(item), CPrjTreeModel::GetEmbeddedAppImage(apps.GetAt(i)->m_nAppType));
    EXPECT_TRUE(tree->IsEmbeddedAppItem(item));
    EXPECT_EQ(tree->GetProjectOfItem(item), appsProject);
  }
  EXPECT_EQ(Branch("Widgets"), 0) << "no widget yet";
  const bool demoApps = pnlGetFirstEmbedAppForPanel(document->GetPanelType()) != -19;
  bool demoBranch = false;
  for (TreeItem child : tree->GetChildren(project)) demoBranch |= tree->GetText(child) == "Embedded Applications";
  EXPECT_EQ(demoBranch, demoApps && document->GetPrjData()->m_embedApps.GetCount() > 0);
}

// "&Application Locked" switches the application's lock, which the
// project keeps.
TEST_F(PrjTreeAppsTest, TheApplicationsMenuLocksAndUnlocksIt) {
  CEmbedApp* app = appsProject->GetPrjData()->m_embedApps.GetAt(0);
  const TreeItem item = tree->GetEmbeddedAppItem(app);
  tree->OnRightDown(item);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(item);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdAppLocked), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdAppLocked)->text, "&Application Locked");
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdAppLocked)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdAppLocked));
  EXPECT_EQ(app->m_bTreeFlag, 1);
  EXPECT_TRUE(appsProject->IsModified());
  menu = tree->BuildContextMenu(item);
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdAppLocked)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdAppLocked));
  EXPECT_EQ(app->m_bTreeFlag, 0);
}

// An application's and a widget's Properties (their menu entries, Ctrl+P
// or a double click) run their dialogs; a confirmed one is one undo step
// of the project, whose Undo gives the records back and the tree follows
// them. A locked application offers its entry grey and opens nothing.
// While the configuration tool drives the program, a click or an opening
// in the tree tells it what was picked: a page, an embedded application;
// nothing for an object's item; otherwise that nothing is selected.
TEST_F(PrjTreeAppsTest, WhileTheToolDrivesTheProgramItHearsWhatAClickInTheTreePicked) {
  std::vector<std::string> heard;
  CQuorvelApp& app = GetQuorvelApp();
  auto previous = app.SetConfigToolLink(std::make_unique<RecordingTool>(&heard));
  struct Restore {
    CQuorvelApp& app;
    std::unique_ptr<CConfigToolLink>& previous;
    ~Restore() {
      app.SetWizardMode(FALSE);
      app.SetConfigToolLink(std::move(previous));
    }
  } restore{app, previous};
  CPrjItem* page = appsProject->CreatePageItem("Lobby", FALSE);
  tree->SyncProjects();
  const TreeItem pageItem = tree->GetPageItem(page);
  const CEmbedApp* application = appsProject->GetPrjData()->m_embedApps.GetAt(0);
  const TreeItem appItem = tree->GetEmbeddedAppItem(application);
  ASSERT_NE(pageItem, 0);
  ASSERT_NE(appItem, 0);
  // Not in wizard mode: the tool hears nothing.
  tree->OnLeftDown(pageItem, false, false);
  EXPECT_TRUE(heard.empty());
  app.SetWizardMode(TRUE);
  tree->OnLeftDown(pageItem, false, false);
  tree->OnRightDown(appItem);
  tree->OnLeftDown(root, false, false);
  tree->OnLeftDown(pageItem, true, false);  // Ctrl adds: no plain click
  EXPECT_EQ(heard, (std::vector<std::string>{"page Lobby", "application " + std::to_string(application->m_nAppType),
                                             "selected nothing 0"}));
}

TEST_F(PrjTreeAppsTest, AnApplicationsAndAWidgetsPropertiesAreOneUndoStepEach) {
  int sheets = 0, dialogs = 0;
  qv::objects::ObjectDialogServices& owner = shell->GetProjectContext().objectDialogs;
  owner.embedAppSheet = [&sheets](CEmbedAppPropModel& model) {
    ++sheets;
    model.m_width = 200;
    return TRUE;
  };
  owner.widgetDialog = [&dialogs](CWidgetPropModel& model) {
    ++dialogs;
    model.SetTranslucency(40);
    return dialogs == 1 ? TRUE : FALSE;  // the second one is cancelled
  };
  CEmbedAppList& apps = appsProject->GetPrjData()->m_embedApps;
  ASSERT_GT(apps.GetCount(), 0);
  TreeItem appItem = tree->GetEmbeddedAppItem(apps.GetAt(0));
  tree->OnRightDown(appItem);
  const std::vector<CTreeMenuEntry> appMenu = tree->BuildContextMenu(appItem);
  const CTreeMenuEntry* entry = MenuEntry(appMenu, CPrjTreeModel::kCmdAppProperties);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text, tree->GetText(appItem));
  const int undoBefore = appsProject->GetUndoHistory()->GetUndoCount();
  const int widthBefore = apps.GetAt(0)->m_nWidth;
  ASSERT_NE(widthBefore, 200);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdAppProperties));
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(apps.GetAt(0)->m_nWidth, 200);
  EXPECT_EQ(appsProject->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
  EXPECT_TRUE(appsProject->IsModified());
  // Undo reads the records again: the tree shows the new ones.
  appsProject->Undo();
  ASSERT_GT(apps.GetCount(), 0);
  EXPECT_EQ(apps.GetAt(0)->m_nWidth, widthBefore);
  appItem = tree->GetEmbeddedAppItem(apps.GetAt(0));
  ASSERT_NE(appItem, 0);
  EXPECT_EQ(tree->GetEmbeddedAppOfItem(appItem), apps.GetAt(0));
  // Locked: grey, and a double click opens nothing.
  tree->SelectOnly(appItem);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdAppLocked));
  tree->OnRightDown(appItem);
  const std::vector<CTreeMenuEntry> lockedMenu = tree->BuildContextMenu(appItem);
  ASSERT_NE(MenuEntry(lockedMenu, CPrjTreeModel::kCmdAppProperties), nullptr);
  EXPECT_TRUE(MenuEntry(lockedMenu, CPrjTreeModel::kCmdAppProperties)->IsGrayed());
  tree->OnDoubleClick(appItem);
  EXPECT_EQ(sheets, 1);

  // A widget: Ctrl+P confirmed, then a double click cancelled.
  CString name = "Clock";
  CWidget* widget = appsProject->AddWidget(name, [](CString&) { return TRUE; });
  ASSERT_NE(widget, nullptr);
  tree->SyncProjects();
  const TreeItem widgetItem = tree->GetWidgetItem(widget);
  ASSERT_NE(widgetItem, 0);
  tree->OnRightDown(widgetItem);
  const std::vector<CTreeMenuEntry> widgetMenu = tree->BuildContextMenu(widgetItem);
  ASSERT_NE(MenuEntry(widgetMenu, CPrjTreeModel::kCmdWidgetProperties), nullptr);
  const int steps = appsProject->GetUndoHistory()->GetUndoCount();
  tree->SelectOnly(widgetItem);
  ASSERT_TRUE(tree->OnKey('P', true, false));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(widget->m_nTranslucent, 40);
  EXPECT_EQ(appsProject->GetUndoHistory()->GetUndoCount(), steps + 1);
  tree->OnDoubleClick(widgetItem);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(appsProject->GetUndoHistory()->GetUndoCount(), steps + 1);
}

// A widget is made from the project's menu with the name the designer
// gives, kept out of the compile (image 50) and back, renamed through the
// rename dialog (its widget objects follow) and deleted after the
// question; the branch goes with the last widget.
TEST_F(PrjTreeAppsTest, AWidgetIsMadeRenamedKeptOutOfTheCompileAndDeleted) {
  std::vector<int> modes;
  shell->SetNamePrompt([&modes](const CString& proposal, int mode) -> std::optional<CString> {
    modes.push_back(mode);
    EXPECT_EQ(proposal, "Widget1");
    return CString("Clock");
  });
  tree->OnRightDown(root);
  const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(root);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdCreateWidget), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdCreateWidget)->text, "Create Widget");
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdCreateWidget));
  shell->SetNamePrompt({});
  EXPECT_EQ(modes, std::vector<int>{8});
  CWidget* widget = appsProject->GetPrjData()->m_widgets.FindByName("Clock");
  ASSERT_NE(widget, nullptr);
  const TreeItem item = tree->GetWidgetItem(widget);
  ASSERT_NE(item, 0);
  EXPECT_EQ(tree->GetParent(item), Branch("Widgets"));
  EXPECT_EQ(tree->GetText(item), "Clock");
  EXPECT_EQ(tree->GetImage(item), CPrjTreeModel::kImageWidget);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{item});
  // The widgets branch offers Create Widget too.
  tree->OnRightDown(Branch("Widgets"));
  EXPECT_NE(MenuEntry(tree->BuildContextMenu(Branch("Widgets")), CPrjTreeModel::kCmdCreateWidget), nullptr);
  // Don't Compile, and back.
  tree->OnRightDown(item);
  std::vector<CTreeMenuEntry> own = tree->BuildContextMenu(item);
  for (UINT id :
       {CPrjTreeModel::kCmdDeleteWidgets, CPrjTreeModel::kCmdRenameWidget, CPrjTreeModel::kCmdWidgetDontCompile})
    EXPECT_NE(MenuEntry(own, id), nullptr) << id;
  EXPECT_FALSE(MenuEntry(own, CPrjTreeModel::kCmdWidgetDontCompile)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdWidgetDontCompile));
  EXPECT_EQ(widget->m_bCompile, 0);
  EXPECT_EQ(tree->GetImage(item), CPrjTreeModel::kImageWidgetNoCompile);
  EXPECT_TRUE(MenuEntry(tree->BuildContextMenu(item), CPrjTreeModel::kCmdWidgetDontCompile)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdWidgetDontCompile));
  EXPECT_EQ(widget->m_bCompile, 1);
  // F2: the rename dialog; a widget object of a page that shows the widget
  // shows it under its new name.
  CPrjItem* page = appsProject->CreatePageItem("Home", FALSE);
  ASSERT_NE(page, nullptr);
  CDrawObj* object = CQWNObjectFactory().NewObject(34, TRUE, 0, 0, 100, 100);
  ASSERT_NE(object, nullptr);
  object->SetPageItem(page);
  ASSERT_EQ(page->AddObject(object), 1);
  ASSERT_NE(object->GetInactiveStateList(), nullptr);
  ASSERT_FALSE(object->GetInactiveStateList()->IsEmpty());
  auto* state = static_cast<CDrawObjPropState*>(object->GetInactiveStateList()->GetHead());
  state->SetText("Clock");
  host.renameTo = CString("Alarm");
  tree->SelectOnly(item);
  ASSERT_TRUE(tree->OnKey(0x71, false, false));
  EXPECT_EQ(host.renameTitles, std::vector<std::string>{"Rename Widget"});
  EXPECT_EQ(widget->m_strName, "Alarm");
  EXPECT_EQ(tree->GetText(item), "Alarm");
  EXPECT_EQ(state->GetText(), "Alarm");
  // Cancel in the question keeps it; Yes deletes it with its object.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  tree->SelectOnly(item);
  ASSERT_TRUE(tree->OnKey(127, false, false));
  EXPECT_EQ(appsProject->GetPrjData()->m_widgets.GetCount(), 1);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeleteWidgets));
  EXPECT_EQ(appsProject->GetPrjData()->m_widgets.GetCount(), 0);
  EXPECT_EQ(Branch("Widgets"), 0);
  EXPECT_EQ(page->GetDrawObjList()->GetCount(), 0);
  EXPECT_EQ(tree->GetSelection().size(), 1u);
}

// ---- The rename dialog ------------------------------------------------------------------------

// F2 opens the rename dialog: a page is renamed inside its folders (one
// undo step), a folder renames every page below it, a name a sibling
// folder has is refused, and Cancel changes nothing.
TEST_F(PrjTreeTest, F2RenamesPagesAndFoldersThroughTheRenameDialog) {
  struct Case {
    std::vector<CString> item;
    std::optional<CString> typed;
    const char* title;
    std::vector<std::string> names;
  };
  const std::vector<std::string> unchanged{"Popup", "Window", "[Garden] Pond", "[House] Hall",
                                           "[House] [Lights] Kitchen"};
  const Case cases[] = {
      {{"Garden", "Pond"},
       CString("Lake"),
       "Rename Page",
       {"Popup", "Window", "[Garden] Lake", "[House] Hall", "[House] [Lights] Kitchen"}},
      {{"Popup"},
       CString("Overlay"),
       "Rename Page",
       {"Overlay", "Window", "[Garden] Pond", "[House] Hall", "[House] [Lights] Kitchen"}},
      {{"House"},
       CString("Home"),
       "Rename Folder",
       {"Popup", "Window", "[Garden] Pond", "[Home] Hall", "[Home] [Lights] Kitchen"}},
      {{"House", "Lights"},
       CString("Lamps"),
       "Rename Folder",
       {"Popup", "Window", "[Garden] Pond", "[House] Hall", "[House] [Lamps] Kitchen"}},
      {{"House"}, CString("Garden"), "Rename Folder", unchanged},
      {{"Garden", "Pond"}, std::nullopt, "Rename Page", unchanged},
  };
  for (const Case& c : cases) {
    const std::string label = c.typed ? c.typed->GetString() : "(cancel)";
    host.renameTitles.clear();
    host.renameTo = c.typed;
    tree->OnLeftDown(Find(c.item), false, false);
    tree->OnLeftUp(Find(c.item));
    ASSERT_TRUE(tree->OnKey(0x71, false, false)) << label;
    EXPECT_EQ(host.renameTitles, std::vector<std::string>{c.title}) << label;
    EXPECT_EQ(PageNames(), c.names) << label;
    if (c.names != unchanged) {
      document->Undo();
      tree->SyncProjects();
      EXPECT_EQ(PageNames(), unchanged) << label << " undone";
    }
  }
}

// Inside folders a page's own name may take what its folders leave of 255
// characters: 5 after a prefix of 250; a prefix that leaves nothing is
// said so and no dialog opens. Outside folders the name keeps 80.
TEST_F(PrjTreeTest, F2InsideLongFoldersLimitsThePagesOwnNameToWhatTheFoldersLeave) {
  struct Case {
    std::string folder;
    std::string page;
    std::vector<std::string> said;
    std::vector<std::string> titles;
    std::string renamed;  // the page's name afterwards
  };
  const std::string longFolder(248, 'G');  // "[" and "]" make the prefix 250 characters
  const std::string fullFolder(253, 'H');  // 255 characters: no room left
  const std::string longName(90, 'L');
  const Case cases[] = {
      {longFolder, "Pond", {"Enter no more than 5 characters."}, {"Rename Page"}, "[" + longFolder + "] Lakes"},
      {fullFolder,
       "Hut",
       {"A page name alongwith folder path has already reached maximum characters:\n\n"},
       {},
       "[" + fullFolder + "] Hut"},
      {"", "Shed", {"Enter no more than 80 characters."}, {"Rename Page"}, longName.substr(0, 80)},
  };
  for (const Case& c : cases) {
    const std::string name = c.folder.empty() ? c.page : "[" + c.folder + "] " + c.page;
    CPrjItem* page = document->CreatePageItem(CString(name.c_str()), FALSE);
    ASSERT_NE(page, nullptr) << name;
    tree->SyncProjects();
    const TreeItem item =
        c.folder.empty() ? Find({CString(c.page.c_str())}) : Find({CString(c.folder.c_str()), CString(c.page.c_str())});
    ASSERT_NE(item, 0) << name;
    tree->OnLeftDown(item, false, false);
    tree->OnLeftUp(item);
    host.renameTitles.clear();
    host.renameTo = CString(c.folder.empty() ? longName.c_str() : "Lakeside");
    messages.clear();
    ASSERT_TRUE(tree->OnKey(0x71, false, false)) << name;
    EXPECT_EQ(messages, c.said) << name;
    EXPECT_EQ(host.renameTitles, c.titles) << name;
    EXPECT_EQ(page->GetPageName().GetString(), c.renamed);
  }
}

// ---- Commands on subpage references -----------------------------------------------------------

// "&Visible" hides the selected reference (one undo step of its page) and
// shows it again; the menu shows its state and the item its image.
TEST_F(PrjTreeTest, VisibleShowsAndHidesTheSelectedReferences) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  const TreeItem item = tree->GetObjectItem(reference);
  ASSERT_TRUE(reference->IsVisible());
  tree->OnRightDown(item);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(item);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdRefVisible), nullptr);
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdRefVisible)->IsChecked());
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdObjectProperties), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdObjectProperties)->text, "Proper&ties\tCtrl+P");
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdRefVisible));
  EXPECT_FALSE(reference->IsVisible());
  // An ordinary page's item tells whether the reference can be picked on
  // the canvas, not whether it shows.
  EXPECT_EQ(tree->GetImage(tree->GetObjectItem(reference)), CPrjTreeModel::kImageVisibleReference);
  EXPECT_FALSE(MenuEntry(tree->BuildContextMenu(item), CPrjTreeModel::kCmdRefVisible)->IsChecked());
  hall->Undo();
  EXPECT_TRUE(reference->IsVisible());
  // A locked page keeps its references as they are.
  hall->SetPageLocked(TRUE);
  tree->SelectOnly(tree->GetObjectItem(reference));
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdRefVisible));
  EXPECT_TRUE(reference->IsVisible());
}

// "Pic&kable" switches whether the selected references can be picked on
// the canvas: checked while all of them can, the page's flag given to
// each, their items showing 19 while pickable and 18 when not (46 stays
// for a reference without its subpage); the page and the project turn
// modified. A locked page keeps them as they are.
TEST_F(PrjTreeTest, PickableSwitchesTheSelectedReferencesAndTheirImages) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CSubObject* second = AddReference(hall, "Popup", 6, CRect(100, 120, 160, 180));
  CSubObject* third = AddReference(hall, "Window", 7, CRect(200, 120, 260, 180));
  CSubObject* broken = AddReference(hall, "Gone", 8, CRect(300, 120, 360, 180));
  third->m_bPickable = 0;
  document->Notify(qv::document::CDocumentEvent::kObjectChanged, hall, third);
  auto image = [&](CSubObject* r) { return tree->GetImage(tree->GetObjectItem(r)); };
  EXPECT_EQ(image(reference), CPrjTreeModel::kImageVisibleReference);
  EXPECT_EQ(image(third), CPrjTreeModel::kImageReference);
  EXPECT_EQ(image(broken), CPrjTreeModel::kImageBrokenReference);

  // The one already not pickable among three made not pickable: two
  // change, all three show 18.
  tree->SelectOnly(tree->GetObjectItem(reference));
  tree->OnLeftDown(tree->GetObjectItem(second), true, false);
  tree->OnLeftDown(tree->GetObjectItem(third), true, false);
  ASSERT_EQ(tree->GetSelection().size(), 3u);
  hall->SetModified(FALSE);
  document->SetProjectModified(FALSE, FALSE);
  tree->OnRightDown(tree->GetObjectItem(third));
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(tree->GetObjectItem(third));
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdRefPickable), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdRefPickable)->text, "Pic&kable");
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdRefPickable)->IsChecked()) << "one of them is not pickable";
  ASSERT_EQ(tree->SetSelectedRefsPickable(false), 1);
  for (CSubObject* r : {reference, second, third}) {
    EXPECT_FALSE(r->IsPickable());
    EXPECT_EQ(image(r), CPrjTreeModel::kImageReference);
  }
  EXPECT_TRUE(hall->GetModifiedFlag());
  EXPECT_TRUE(document->GetModifiedFlag());

  // Chosen while unchecked, the entry makes them all pickable again.
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdRefPickable));
  for (CSubObject* r : {reference, second, third}) {
    EXPECT_TRUE(r->IsPickable());
    EXPECT_EQ(image(r), CPrjTreeModel::kImageVisibleReference);
  }
  tree->OnRightDown(tree->GetObjectItem(reference));
  EXPECT_TRUE(
      MenuEntry(tree->BuildContextMenu(tree->GetObjectItem(reference)), CPrjTreeModel::kCmdRefPickable)->IsChecked());

  // Without its subpage a reference keeps the image that says so.
  tree->SelectOnly(tree->GetObjectItem(broken));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdRefPickable));
  EXPECT_FALSE(broken->IsPickable());
  EXPECT_EQ(image(broken), CPrjTreeModel::kImageBrokenReference);

  hall->SetPageLocked(TRUE);
  tree->SelectOnly(tree->GetObjectItem(reference));
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdRefPickable));
  EXPECT_TRUE(reference->IsPickable());
}

// "Sort Alphabetically" orders a page's reference items by label, "Sort
// by Z Order" as the page stacks them; the menu checks the one in use.
TEST_F(PrjTreeTest, APagesReferenceItemsSortByLabelOrByStackingOrder) {
  document->CreatePageItem("Alpha", TRUE);
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  AddReference(hall, "Alpha", 7, CRect(0, 0, 40, 40));
  tree->SyncProjects();
  const TreeItem hallItem = Find({"House", "Hall"});
  auto labels = [&] {
    std::vector<std::string> out;
    for (TreeItem child : tree->GetChildren(hallItem))
      out.push_back(CPrjTreeModel::CutJoin(tree->GetText(child)).GetString());
    return out;
  };
  EXPECT_EQ(labels(), (std::vector<std::string>{"Popup", "Alpha"}));
  tree->OnRightDown(hallItem);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(hallItem);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdSortByZOrder), nullptr);
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdSortByZOrder)->IsChecked());
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdSortRefsAlphabetically)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSortRefsAlphabetically));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Alpha", "Popup"}));
  EXPECT_TRUE(MenuEntry(tree->BuildContextMenu(hallItem), CPrjTreeModel::kCmdSortRefsAlphabetically)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSortByZOrder));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Popup", "Alpha"}));
}

// "Mark as Additive" and "Mark as Exclusive" on subpages (this panel's
// code is 4): the entries show the selection's mode, a mix checks
// neither, and the mode set is one undo step of the project.
TEST_F(PrjTreeTest, SubpagesAreMarkedAdditiveOrExclusiveFromTheirMenu) {
  ASSERT_EQ(pnlGetPanelCodeForPanel(document->GetPanelType()), 4);
  CPrjItem* popup = document->FindPageByName("Popup");
  CPrjItem* alpha = document->CreatePageItem("Alpha", TRUE);
  tree->SyncProjects();
  ASSERT_EQ(popup->GetPageData()->m_nSubpageDisplayMode, 1);
  alpha->GetPageData()->m_nSubpageDisplayMode = 0;
  auto states = [&] {
    tree->OnRightDown(tree->GetFirstSelected());
    const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(tree->GetFirstSelected());
    const CTreeMenuEntry* additive = MenuEntry(menu, CPrjTreeModel::kCmdMarkAdditive);
    const CTreeMenuEntry* exclusive = MenuEntry(menu, CPrjTreeModel::kCmdMarkExclusive);
    if (!additive || !exclusive) return std::string("none");
    return std::string(additive->IsChecked() ? "A" : "-") + (exclusive->IsChecked() ? "E" : "-");
  };
  tree->SelectOnly(Find({"Popup"}));
  EXPECT_EQ(states(), "-E");
  tree->SelectOnly(Find({"Alpha"}));
  EXPECT_EQ(states(), "A-");
  // Both together: a mix, then both exclusive.
  tree->OnLeftDown(Find({"Popup"}), true, false);
  ASSERT_EQ(tree->GetSelection().size(), 2u);
  EXPECT_TRUE(tree->CanMarkAdditiveExclusive());
  EXPECT_EQ(states(), "--");
  ASSERT_EQ(tree->SetSelectedSubpagesAdditive(false), 1);
  EXPECT_EQ(alpha->GetPageData()->m_nSubpageDisplayMode, 1);
  EXPECT_EQ(tree->GetAdditiveExclusiveState(), 1);
  document->Undo();
  EXPECT_EQ(alpha->GetPageData()->m_nSubpageDisplayMode, 0);
  // A page among them: not offered.
  tree->OnLeftDown(Find({"Garden", "Pond"}), true, false);
  EXPECT_FALSE(tree->CanMarkAdditiveExclusive());
}

// A page's preview submenus on a panel with both: "Preview Embedded App"
// lists the project's applications by the ids of their types, "Preview
// Widget" its widgets; an entry chosen puts the object on the page (the
// entry then checked) and takes it off again.
TEST_F(PrjTreeAppsTest, APagesPreviewMenusPutApplicationsAndWidgetsOnItAndTakeThemOff) {
  CPrjItem* home = appsProject->CreatePageItem("Home", FALSE);
  ASSERT_NE(home, nullptr);
  auto widget = std::make_unique<CWidget>(appsProject);
  widget->m_strName = "Clock";
  appsProject->GetPrjData()->m_widgets.Add(std::move(widget));
  tree->SyncProjects();
  const TreeItem item = tree->GetPageItem(home);
  ASSERT_NE(item, 0);
  tree->OnRightDown(item);
  auto submenu = [&](const char* text) -> std::vector<CTreeMenuEntry> {
    for (const CTreeMenuEntry& entry : tree->BuildContextMenu(item))
      if (entry.text == text) return entry.children;
    return {};
  };
  const CEmbedApp* app = appsProject->GetPrjData()->m_embedApps.GetAt(0);
  const UINT appId = CPrjTreeModel::GetPreviewCommandOfType(app->m_nAppType);
  ASSERT_NE(appId, 0u);
  std::vector<CTreeMenuEntry> apps = submenu("Preview Embedded App");
  ASSERT_FALSE(apps.empty());
  const CTreeMenuEntry* entry = MenuEntry(apps, appId);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text, app->GetDisplayName());
  EXPECT_FALSE(entry->IsChecked());
  const int objects = home->GetDrawObjList()->GetCount();
  ASSERT_TRUE(tree->RunCommand(appId));
  EXPECT_EQ(home->GetDrawObjList()->GetCount(), objects + 1);
  EXPECT_EQ(host.opened, std::vector<std::string>{"Home"});
  EXPECT_TRUE(MenuEntry(submenu("Preview Embedded App"), appId)->IsChecked());
  ASSERT_TRUE(tree->RunCommand(appId));
  EXPECT_EQ(home->GetDrawObjList()->GetCount(), objects);
  // The widget.
  std::vector<CTreeMenuEntry> widgets = submenu("Preview Widget");
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets.front().text, "Clock");
  EXPECT_EQ(widgets.front().id, 142u);
  ASSERT_TRUE(tree->RunCommand(142));
  EXPECT_TRUE(home->HasWidget("Clock"));
  EXPECT_TRUE(MenuEntry(submenu("Preview Widget"), 142)->IsChecked());
  home->Undo();
  EXPECT_FALSE(home->HasWidget("Clock"));
}

namespace {

// A Kelvo Graphics project: its pages list the subpage references their
// containers hold.
class RichPrjTreeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->GetProjectContext().themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    std::filesystem::create_directories(File("projects"));
    const CString path = Path("projects/Wall.qvp");
    {
      auto made = std::make_unique<CPrjDoc>();
      made->UseProjectContext(&shell->GetProjectContext());
      ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
      made->CreatePageItem("Main", FALSE);
      made->CreatePageItem("Keypad", TRUE);
      ASSERT_TRUE(made->OnSaveDocument(path));
      GetQuorvelApp().UnregisterProject(made.get());
    }
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    document = shell->GetLastOpenedDocument();
    main = document->FindPageByName("Main");
    ASSERT_NE(main, nullptr);
    tree = std::make_unique<CPrjTreeModel>(*shell, &host);
    tree->SyncProjects();
    project = tree->GetProjectItemOf(document);
  }
  void TearDown() override {
    tree.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // A child of Main's container, with the rows a reference's tree has.
  mySWF& AddChild(int id, const char* name, int reference, int subpageHost,
                  std::vector<std::pair<const char*, const char*>> rows) {
    auto record = std::make_unique<mySWF>();
    record->PageItem = main;
    record->SwfId = id;
    record->Name = name;
    record->IsSubpageRef = reference;
    record->IsSubpageHost = subpageHost;
    CProperty* root = record->CreateRootProperty(main, name);
    CProperty* place = root->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    for (const auto& [row, value] : rows) {
      CProperty* parent = CString(row) == "Top" || CString(row) == "Left" || CString(row) == "Z" ? place : root;
      parent->AddChildProperty(row, row, 1, 0)->SetValue(value);
    }
    record->AssignUniquePropId(root);
    mySWF& added = *record;
    main->GetFlashContainer().Children().push_back(std::move(record));
    document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
    return added;
  }
  TreeItem MainItem() const {
    for (TreeItem child : tree->GetChildren(project))
      if (tree->GetText(child) == "Main") return child;
    return 0;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  CPrjItem* main = nullptr;
  RecordingHost host;
  std::unique_ptr<CPrjTreeModel> tree;
  TreeItem project = 0;
};

TEST_F(RichPrjTreeTest, ARichPagesSubpageReferencesShowBelowItWithTheirJoinPlaceAndLevel) {
  const TreeItem item = MainItem();
  ASSERT_NE(item, 0);
  EXPECT_TRUE(tree->GetChildren(item).empty());
  mySWF& keypad =
      AddChild(1, "Keypad", 1, 0, {{"DigitalJoin", "12"}, {"Top", "40"}, {"Left", "30"}, {"Z", "2"}, {"PageID", "0"}});
  keypad.Visible = 0;
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  ASSERT_EQ(tree->GetChildren(item).size(), 1u);
  const TreeItem entry = tree->GetChildren(item).front();
  EXPECT_EQ(tree->GetText(entry), "Keypad (join: 12, top: 40, left: 30, Z: 2)");
  EXPECT_EQ(tree->GetImage(entry), CPrjTreeModel::kImageReference);
  EXPECT_EQ(tree->GetRichReferenceOfItem(entry), &keypad);
  EXPECT_EQ(keypad.TreeItem, reinterpret_cast<void*>(static_cast<intptr_t>(entry)));
  EXPECT_TRUE(tree->IsObjectItem(entry));
  // A double click opens the subpage it shows.
  tree->OnDoubleClick(entry);
  EXPECT_EQ(host.opened, std::vector<std::string>{"Keypad"});
  CString index;
  index.Format("%d", document->GetPageIndex("Keypad"));
  EXPECT_EQ(keypad.PropertyRoot->FindPropertyByDisplayName("PageID")->GetValue(), index);

  // Told again, the page keeps its one entry; shown, its icon follows.
  keypad.Visible = 1;
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  ASSERT_EQ(tree->GetChildren(item).size(), 1u);
  EXPECT_EQ(tree->GetChildren(item).front(), entry);
  EXPECT_EQ(tree->GetImage(entry), CPrjTreeModel::kImageVisibleReference);

  // A subpage host, a control, a reference to a page that is no subpage
  // and one whose subpage has gone get no entry; a reference without a
  // tree shows its name.
  AddChild(2, "Keypad", 0, 1, {});
  AddChild(3, "Button", 0, 0, {});
  AddChild(4, "Main", 1, 0, {});
  AddChild(5, "Gone", 1, 0, {});
  mySWF& bare = AddChild(6, "Keypad", 1, 0, {});
  bare.DeletePropertyTree();
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  std::vector<std::string> labels;
  for (TreeItem child : tree->GetChildren(item)) labels.push_back(tree->GetText(child).GetString());
  EXPECT_EQ(labels, (std::vector<std::string>{"Keypad (join: 12, top: 40, left: 30, Z: 2)", "Keypad"}));
  // A reference taken off the page takes its entry.
  main->GetFlashContainer().Children().front()->Removed = 1;
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  ASSERT_EQ(tree->GetChildren(item).size(), 1u);
  EXPECT_EQ(tree->GetRichReferenceOfItem(tree->GetChildren(item).front()), &bare);
}

// A rich page's label follows its name when renamed from the tree, and the
// page join its container's page tree holds once the document asks the
// tree to label it again (or the page's references are listed anew).
TEST_F(RichPrjTreeTest, ARichPagesLabelFollowsItsNameAndItsPageJoin) {
  const TreeItem item = MainItem();
  ASSERT_NE(item, 0);
  host.renameTo = CString("Lobby");
  tree->OnLeftDown(item, false, false);
  tree->OnLeftUp(item);
  ASSERT_TRUE(tree->OnKey(0x71, false, false));
  EXPECT_EQ(main->GetPageName(), "Lobby");
  EXPECT_EQ(tree->GetText(tree->GetPageItem(main)), "Lobby");
  // The page's join, set in its tree: the label shows it when told.
  CProperty* pageTree = main->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(pageTree, nullptr);
  CProperty* properties = pageTree->FindPropertyByName("Properties", 1);
  if (!properties) properties = pageTree->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* join = properties->FindPropertyByName("DigitalJoin", 1);
  if (!join) join = properties->AddChildProperty("DigitalJoin", "DigitalJoin", 1, 0);
  join->SetValue("12");
  ASSERT_NE(pageTree->FindPropertyByKey("Root.Properties.DigitalJoin", 0), nullptr);
  EXPECT_EQ(tree->GetText(tree->GetPageItem(main)), "Lobby");
  document->UpdatePageTreeItem(main);
  EXPECT_EQ(tree->GetText(tree->GetPageItem(main)), "Lobby (join:12)");
  // Join 0 or none: the name alone; the references' listing relabels too.
  join->SetValue("0");
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  EXPECT_EQ(tree->GetText(tree->GetPageItem(main)), "Lobby");
  // A subpage shows no page join.
  CPrjItem* keypad = document->FindPageByName("Keypad");
  ASSERT_NE(keypad, nullptr);
  CProperty* subTree = keypad->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(subTree, nullptr);
  CProperty* subProperties = subTree->FindPropertyByName("Properties", 1);
  if (!subProperties) subProperties = subTree->AddChildProperty("Properties", "Properties", 0, 0);
  subProperties->AddChildProperty("DigitalJoin", "DigitalJoin", 1, 0)->SetValue("7");
  document->UpdatePageTreeItem(keypad);
  EXPECT_EQ(tree->GetText(tree->GetPageItem(keypad)), "Keypad");
}

// Asked through the shell's tree (as a package import does), the tree
// takes the focus on the project's item, collapsed, its pages listed anew.
TEST_F(RichPrjTreeTest, TheShellsTreeFocusesTheProjectCollapsedInTheWindowTree) {
  tree->SetExpanded(project, true);
  CPrjItem* added = document->CreatePageItem("Added", FALSE);
  ASSERT_NE(added, nullptr);
  shell->ProjectTree().FocusProjectCollapsed(*document);
  EXPECT_EQ(host.focused, 1);
  EXPECT_FALSE(tree->IsExpanded(project));
  EXPECT_TRUE(tree->IsSelected(project));
  EXPECT_NE(tree->GetPageItem(added), 0);
  EXPECT_EQ(shell->ProjectTree().GetSelectedProject(), document);
  EXPECT_TRUE(shell->ProjectTree().IsSelectionRoot());
  // A tree model gone leaves the shell's tree selecting alone.
  tree.reset();
  shell->ProjectTree().FocusProjectCollapsed(*document);
  EXPECT_EQ(host.focused, 1);
  EXPECT_EQ(shell->ProjectTree().GetSelectedProject(), document);
}

// A rich page's references are shown and hidden from their menu: one at a
// time with "&Visible", all of the page with "Show all subpage refs" and
// "Hide all subpage refs"; their icons and the project follow.
TEST_F(RichPrjTreeTest, ARichPagesReferencesAreShownAndHiddenFromTheirMenu) {
  mySWF& first = AddChild(1, "Keypad", 1, 0, {{"DigitalJoin", "12"}, {"Top", "40"}, {"Left", "30"}, {"Z", "2"}});
  mySWF& second = AddChild(2, "Keypad", 1, 0, {{"DigitalJoin", "13"}, {"Top", "90"}, {"Left", "30"}, {"Z", "3"}});
  second.Visible = 0;
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  const TreeItem item = MainItem();
  ASSERT_EQ(tree->GetChildren(item).size(), 2u);
  const TreeItem one = tree->GetChildren(item)[0], two = tree->GetChildren(item)[1];
  document->SetProjectModified(FALSE, TRUE);
  tree->SetActive(true);

  tree->OnRightDown(one);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(one);
  std::vector<UINT> ids;
  for (const CTreeMenuEntry& entry : menu)
    if (!entry.IsSeparator()) ids.push_back(entry.id);
  for (UINT id : {1683u, 1772u, 1773u, 1676u}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 1682u), ids.end()) << "no Properties for a rich page's reference";
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 1685u), ids.end()) << "no pickable switch on a rich page";
  ASSERT_NE(MenuEntry(menu, 1772), nullptr);
  EXPECT_EQ(MenuEntry(menu, 1772)->text, "Show all subpage refs");
  EXPECT_EQ(MenuEntry(menu, 1773)->text, "Hide all subpage refs");
  EXPECT_TRUE(MenuEntry(menu, 1676)->IsChecked()) << "the first one is shown";

  // "&Visible" hides the one selected.
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdRefVisible));
  EXPECT_EQ(first.Visible, 0);
  EXPECT_EQ(second.Visible, 0);
  EXPECT_EQ(tree->GetImage(one), CPrjTreeModel::kImageReference);
  EXPECT_TRUE(document->IsModified());
  tree->OnRightDown(one);
  EXPECT_FALSE(MenuEntry(tree->BuildContextMenu(one), 1676)->IsChecked());

  // Show all: both of the page, both selected.
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdShowAllRichRefs));
  EXPECT_EQ(first.Visible, 1);
  EXPECT_EQ(second.Visible, 1);
  EXPECT_EQ(tree->GetSelection(), (std::vector<TreeItem>{one, two}));
  EXPECT_EQ(tree->GetImage(one), CPrjTreeModel::kImageVisibleReference);
  EXPECT_EQ(tree->GetImage(two), CPrjTreeModel::kImageVisibleReference);
  // Hide all from the second one alone.
  tree->OnLeftDown(two, false, false);
  tree->OnLeftUp(two);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdHideAllRichRefs));
  EXPECT_EQ(first.Visible, 0);
  EXPECT_EQ(second.Visible, 0);
  EXPECT_EQ(tree->GetImage(one), CPrjTreeModel::kImageReference);
  EXPECT_EQ(tree->GetImage(two), CPrjTreeModel::kImageReference);
  // The entries stay the page's: told again, the tree keeps the icons.
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, main);
  EXPECT_EQ(tree->GetImage(tree->GetChildren(item)[0]), CPrjTreeModel::kImageReference);
}

// A refused key's box says, while Kelvo Graphics controls are copied,
// where they are pasted.
TEST_F(RichPrjTreeTest, ARefusedKeyWhileControlsAreCopiedSaysWhereToPasteThem) {
  EXPECT_EQ(qv::windows::InvalidSelectionWarning(shell->RichClipboard()),
            std::make_pair(CString("Warning"), CString("Invalid Selection!")));
  struct Clear {
    qv::document::CopiedRichControls& copied;
    ~Clear() { copied.Clear(); }
  } clear{shell->RichClipboard()};
  shell->RichClipboard().controls.push_back(std::make_unique<mySWF>());
  EXPECT_EQ(qv::windows::InvalidSelectionWarning(shell->RichClipboard()),
            std::make_pair(CString("Information!"), CString("Set focus to the page layout to paste a control.")));
}

// A rich page's reference deleted from the tree (Del, the menu's Delete)
// leaves the page's container as one undo step.
TEST_F(RichPrjTreeTest, ARichPagesReferenceDeletedFromTheTreeComesBackWithUndo) {
  AddChild(1, "Keypad", 1, 0, {{"DigitalJoin", "12"}, {"Top", "40"}, {"Left", "30"}, {"Z", "2"}});
  AddChild(2, "Keypad", 1, 0, {{"DigitalJoin", "13"}, {"Top", "90"}, {"Left", "30"}, {"Z", "3"}});
  const TreeItem item = MainItem();
  ASSERT_EQ(tree->GetChildren(item).size(), 2u);
  const TreeItem second = tree->GetChildren(item)[1];
  document->SetProjectModified(FALSE, TRUE);
  tree->SetActive(true);
  tree->OnRightDown(second);
  const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(second);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdDeleteObjects), nullptr);
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdDeleteObjects)->IsGrayed());
  const int steps = main->GetUndoHistory() ? main->GetUndoHistory()->GetUndoCount() : 0;

  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeleteObjects));
  CFlashContainer& box = main->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(box.Children().front()->SwfId, 1);
  ASSERT_EQ(tree->GetChildren(MainItem()).size(), 1u);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{MainItem()});
  EXPECT_TRUE(document->IsModified());
  ASSERT_NE(main->GetUndoHistory(), nullptr);
  EXPECT_EQ(main->GetUndoHistory()->GetUndoCount(), steps + 1) << "one step of the page, as its other object edits";

  // Dragged onto a subpage they are refused (a subpage holds no
  // subpage references).
  const TreeItem first = tree->GetChildren(MainItem())[0];
  tree->OnLeftDown(first, false, false);
  tree->OnLeftUp(first);
  EXPECT_EQ(tree->DragDrop().GetDropAction(first, tree->GetPageItem(document->FindPageByName("Keypad"))),
            CPrjTreeModel::kCursorRefused);

  // The page's undo brings it back in its place, its redo takes it again;
  // the tree follows.
  main->Undo();
  ASSERT_EQ(box.Children().size(), 2u);
  EXPECT_EQ(box.Children()[1]->SwfId, 2);
  EXPECT_EQ(tree->GetChildren(MainItem()).size(), 2u);
  main->Redo();
  EXPECT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(tree->GetChildren(MainItem()).size(), 1u);
}

// A rich page's references are copied from the tree as the page copies
// them (into the program's copied controls, with the subpages they show),
// a page then offers Paste; dragged onto another reference of their page
// they move just above it in the page's stacking order.
TEST_F(RichPrjTreeTest, ARichPagesReferencesAreCopiedAndRestackedFromTheTree) {
  struct Clear {
    qv::document::CopiedRichControls& copied;
    ~Clear() { copied.Clear(); }
  } clear{shell->RichClipboard()};
  shell->RichClipboard().Clear();
  CPrjItem* lobby = document->CreatePageItem("Lobby", FALSE);
  ASSERT_NE(lobby, nullptr);
  tree->SyncProjects();
  AddChild(1, "Keypad", 1, 0, {{"DigitalJoin", "12"}, {"Top", "40"}, {"Left", "30"}, {"Z", "0"}});
  AddChild(2, "Keypad", 1, 0, {{"DigitalJoin", "13"}, {"Top", "90"}, {"Left", "30"}, {"Z", "1"}});
  AddChild(3, "Keypad", 1, 0, {{"DigitalJoin", "14"}, {"Top", "140"}, {"Left", "30"}, {"Z", "2"}});
  CFlashContainer& box = main->GetFlashContainer();
  for (int i = 0; i < 3; ++i) box.Children()[i]->ZOrder = i;
  document->SetProjectModified(FALSE, TRUE);
  tree->SetActive(true);
  const auto ids = [&] {
    std::vector<int> out;
    for (const auto& child : box.Children()) out.push_back(child->SwfId);
    return out;
  };
  const auto itemOf = [&](int id) {
    for (TreeItem child : tree->GetChildren(MainItem()))
      if (tree->GetRichReferenceOfItem(child) && tree->GetRichReferenceOfItem(child)->SwfId == id) return child;
    return TreeItem{0};
  };
  const auto zRow = [&](int id) {
    const mySWF* child = box.FindChildById(id);
    const CProperty* z = child->PropertyRoot->FindPropertyByNameAndParent("Z", "PositionAndSize", 1);
    return z ? z->GetValue() : CString("?");
  };

  // Copy: offered, and the copy is the page's own.
  const TreeItem second = itemOf(2);
  tree->OnRightDown(second);
  std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(second);
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdCopyObjects), nullptr);
  EXPECT_FALSE(MenuEntry(menu, CPrjTreeModel::kCmdCopyObjects)->IsGrayed());
  ASSERT_NE(MenuEntry(menu, CPrjTreeModel::kCmdShowControlsZOrder), nullptr);
  EXPECT_EQ(MenuEntry(menu, CPrjTreeModel::kCmdShowControlsZOrder)->text, "Show Controls Z order");
  EXPECT_TRUE(MenuEntry(menu, CPrjTreeModel::kCmdShowControlsZOrder)->IsGrayed());
  // Lobby's Paste is grayed while nothing is copied.
  const TreeItem lobbyItem = tree->GetPageItem(lobby);
  tree->OnRightDown(lobbyItem);
  ASSERT_NE(MenuEntry(tree->BuildContextMenu(lobbyItem), CPrjTreeModel::kCmdPasteObjects), nullptr);
  EXPECT_TRUE(MenuEntry(tree->BuildContextMenu(lobbyItem), CPrjTreeModel::kCmdPasteObjects)->IsGrayed());
  tree->OnLeftDown(itemOf(3), false, false);
  tree->OnLeftUp(itemOf(3));
  tree->OnLeftDown(second, true, false);
  tree->OnLeftUp(second);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdCopyObjects));
  const qv::document::CopiedRichControls& copied = shell->RichClipboard();
  ASSERT_EQ(copied.controls.size(), 2u);
  EXPECT_EQ(copied.controls[0]->SwfId, 2) << "in the page's stacking order";
  EXPECT_EQ(copied.controls[1]->SwfId, 3);
  EXPECT_EQ(copied.controls[0]->PageItem, nullptr);
  EXPECT_NE(copied.controls[0]->PropertyRoot, box.FindChildById(2)->PropertyRoot) << "a copy of the tree";
  EXPECT_EQ(copied.subpageNames, std::vector<CString>{"Keypad"});
  EXPECT_EQ(copied.pageName, "Main");
  EXPECT_TRUE(copied.FromPage(main));
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), document);
  EXPECT_EQ(box.Children().size(), 3u) << "the page keeps its own";
  tree->OnRightDown(lobbyItem);
  EXPECT_FALSE(MenuEntry(tree->BuildContextMenu(lobbyItem), CPrjTreeModel::kCmdPasteObjects)->IsGrayed());
  // Dragged onto another page they are copied there; onto a subpage refused.
  tree->OnLeftDown(itemOf(1), false, false);
  tree->OnLeftUp(itemOf(1));
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(1), lobbyItem), CPrjTreeModel::kCursorCopy);
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(1), tree->GetPageItem(document->FindPageByName("Keypad"))),
            CPrjTreeModel::kCursorRefused);

  // The lowest one dropped on the top one goes above it.
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(1), itemOf(3)), CPrjTreeModel::kCursorMove);
  tree->DragDrop().DropItems(itemOf(1), itemOf(3));
  EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(zRow(2), "0");
  EXPECT_EQ(zRow(3), "1");
  EXPECT_EQ(zRow(1), "2");
  std::vector<int> listed;
  for (TreeItem child : tree->GetChildren(MainItem())) listed.push_back(tree->GetRichReferenceOfItem(child)->SwfId);
  EXPECT_EQ(listed, (std::vector<int>{2, 3, 1})) << "the items follow the page";
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{itemOf(1)});
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(document->IsModified());
  // One step of the page: its undo gives the order back, its redo takes
  // it again; the tree follows.
  ASSERT_NE(main->GetUndoHistory(), nullptr);
  main->Undo();
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(zRow(1), "0");
  EXPECT_EQ(tree->GetRichReferenceOfItem(tree->GetChildren(MainItem())[0])->SwfId, 1);
  main->Redo();
  EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(zRow(1), "2");
  tree->OnLeftDown(itemOf(1), false, false);
  tree->OnLeftUp(itemOf(1));
  // Onto the one below it: it goes just above that one.
  tree->DragDrop().DropItems(itemOf(1), itemOf(2));
  EXPECT_EQ(ids(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(zRow(1), "1");
  // Onto its page's own entry: it becomes the page's first (lowest)
  // reference and its first entry; Ctrl+Z puts it back.
  tree->OnLeftDown(itemOf(3), false, false);
  tree->OnLeftUp(itemOf(3));
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(3), MainItem()), CPrjTreeModel::kCursorMove);
  tree->DragDrop().DropItems(itemOf(3), MainItem());
  EXPECT_EQ(ids(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(zRow(3), "0");
  EXPECT_EQ(zRow(1), "2");
  EXPECT_EQ(tree->GetRichReferenceOfItem(tree->GetChildren(MainItem())[0])->SwfId, 3);
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{itemOf(3)});
  main->Undo();
  EXPECT_EQ(ids(), (std::vector<int>{2, 1, 3}));
  tree->OnLeftDown(itemOf(1), false, false);
  tree->OnLeftUp(itemOf(1));
  // Two dragged, or the references sorted by label: refused.
  tree->OnLeftDown(itemOf(3), true, false);
  tree->OnLeftUp(itemOf(3));
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(1), itemOf(2)), CPrjTreeModel::kCursorRefused);
  tree->OnLeftDown(itemOf(1), false, false);
  tree->OnLeftUp(itemOf(1));
  ASSERT_TRUE(tree->SetObjectSortMode(MainItem(), 1));
  EXPECT_EQ(tree->DragDrop().GetDropAction(itemOf(1), itemOf(2)), CPrjTreeModel::kCursorRefused);
}

TEST_F(PrjTreeTest, DeviceFilesGoIntoAKelvoGraphicsProjectFromItsMenuAndByDrop) {
  // The demo is no Kelvo Graphics project: no entry, a dropped device file
  // is answered as any other file.
  const auto menuHas = [&](TreeItem item, UINT id) {
    const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(item);
    return std::any_of(menu.begin(), menu.end(), [id](const CTreeMenuEntry& e) { return e.id == id; });
  };
  EXPECT_FALSE(menuHas(project, CPrjTreeModel::kCmdImportDevices));
  EXPECT_FALSE(menuHas(project, CPrjTreeModel::kCmdUpdateThemes));
  const std::string dsx = Path("projects/Amp.dsx").GetString();
  std::ofstream(dsx, std::ios::binary) << "<Device DeviceType=\"DSP-Quad\"><ZKGObject Type=\"Analog\">"
                                          "<DSPParameterId>lvl</DSPParameterId></ZKGObject></Device>";
  messages.clear();
  tree->DragDrop().OnDropFiles({dsx.c_str()}, project);
  EXPECT_EQ(messages, std::vector<std::string>{"The selected file with extension .DSX is not a valid Norvane file."});

  shell->LoadControlLibrary();
  const CString path = Path("projects/Hall.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(path, "PELIX-UI"));
    ASSERT_TRUE(made.OnSaveDocument(path));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* rich = shell->GetLastOpenedDocument();
  ASSERT_TRUE(rich && rich->IsKelvoGraphicsProject());
  tree->SyncProjects();
  const TreeItem hall = tree->GetProjectItemOf(rich);
  tree->OnLeftDown(hall, false, false);
  EXPECT_TRUE(menuHas(hall, CPrjTreeModel::kCmdImportDevices));
  EXPECT_TRUE(menuHas(hall, CPrjTreeModel::kCmdUpdateThemes));
  // The project's tree with data sources.
  CProperty* sources = rich->GetProjectSWF().PropertyRoot->AddChildProperty("DataSources", "DataSources", 0, 0);
  sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0)->SetValue("0");
  CProperty* source = sources->AddChildProperty("DataSource", "DataSource", 0, 0);
  source->SetCountPropertyName("DataSourceCount");
  source->Schema().uid = 1;
  source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0);
  CProperty* files = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  files->AddChildProperty("NumFiles", "NumFiles", 1, 0)->SetValue("0");
  CProperty* file = files->AddChildProperty("File", "File", 0, 0);
  file->SetCountPropertyName("NumFiles");
  file->Schema().uid = 1;
  file->AddChildProperty("XMLScript", "XMLScript", 1, 0);
  int dialogs = 0;
  // The shell's projects reach the import's dialog through its context.
  shell->GetProjectContext().dspImport.addDeviceDialog = [&dialogs](CPrjDoc&, AddDeviceRequest& request) {
    ++dialogs;
    request.addAsNew = 1;
    request.number = dialogs;
    return true;
  };

  // "Import Devices...": Cancel in the file dialog does nothing, another
  // extension is refused, a device file goes into the project.
  tree->OnLeftDown(hall, false, false);
  messages.clear();
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdImportDevices));
  host.dspFile = "/tmp/Amp.xml";
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdImportDevices));
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid file extension. Only \".dsx\" files are supported"});
  EXPECT_EQ(dialogs, 0);
  host.dspFile = dsx.c_str();
  EXPECT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdImportDevices));
  EXPECT_EQ(sources->FindPropertyByName("DataSourceCount", 1)->GetValue(), "1");
  EXPECT_EQ(sources->FindPropertyByDisplayName("DataSource uid=\"1\"")->GetValue(), "DSP 1");

  // Dropped on the demo's item, whose project has no rich pages, while the
  // Kelvo Graphics project is not the active one: answered as before.
  messages.clear();
  tree->OnLeftDown(project, false, false);
  GetQuorvelApp().SetActiveDocument(document);
  tree->DragDrop().OnDropFiles({dsx.c_str()}, project);
  EXPECT_EQ(messages, std::vector<std::string>{"The selected file with extension .DSX is not a valid Norvane file."});
  // Dropped on the Kelvo Graphics project's item: a second data source,
  // the project selected and active.
  const std::string two = Path("projects/Two.dsx").GetString();
  std::filesystem::copy_file(dsx, two);
  tree->DragDrop().OnDropFiles({two.c_str()}, hall);
  EXPECT_EQ(sources->FindPropertyByName("DataSourceCount", 1)->GetValue(), "2");
  EXPECT_EQ(sources->FindPropertyByDisplayName("DataSource uid=\"2\"")
                ->FindPropertyByDisplayName("File uid=\"1\"")
                ->GetValue(),
            "Two");
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{hall});
  EXPECT_EQ(GetQuorvelApp().GetActiveDocument(), rich);
  shell->GetProjectContext().dspImport = {};
}

// Double-clicked pages of a Kelvo Graphics project open one at a time:
// the first at once, the others when a step finds the page before loaded
// (or after it waited more than 8 steps); a page is queued once; the
// limit warning gives the queue up.
TEST_F(RichPrjTreeTest, DoubleClickedPagesOpenOneAfterAnotherAsEachLoads) {
  document->CreatePageItem("Lobby", FALSE);
  tree->SyncProjects();
  auto item = [&](const char* name) {
    for (TreeItem child : tree->GetChildren(project))
      if (tree->GetText(child) == name) return child;
    return TreeItem(0);
  };
  auto queue = [&] {
    std::vector<std::string> names;
    for (CPrjItem* page : tree->GetOpenQueue()) names.emplace_back(page->GetPageName().GetString());
    return names;
  };
  ASSERT_NE(item("Lobby"), 0);
  tree->OnDoubleClick(MainItem());
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Main"}));
  EXPECT_FALSE(shell->IsIdleDone());  // waiting for Main to load
  shell->CheckOpenPages(1);           // its editor counts as open
  tree->OnDoubleClick(item("Lobby"));
  tree->OnDoubleClick(item("Lobby"));
  tree->OnDoubleClick(item("Keypad"));
  EXPECT_EQ(queue(), (std::vector<std::string>{"Main", "Lobby", "Keypad"}));
  EXPECT_EQ(host.opened.size(), 1u);
  // A step before Main has loaded opens nothing.
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(shell->GetPageOpenSteps(), 1);
  // Main loads: the tick drops it, and the step opens Lobby.
  host.loaded.insert("Main");
  shell->SetPageReady(TRUE);
  tree->RemoveLoadedFromOpenQueue();
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Main", "Lobby"}));
  EXPECT_EQ(queue(), (std::vector<std::string>{"Lobby", "Keypad"}));
  // Lobby never reports: once the wait passed 8 steps (the one before
  // Main loaded counts too) the next step opens it again.
  for (int i = 0; i < 7; ++i) tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(shell->GetPageOpenSteps(), 8);
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(shell->GetPageOpenSteps(), 0);
  EXPECT_EQ(host.opened.size(), 2u);
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Main", "Lobby", "Lobby"}));
  // Lobby and Keypad load; with the queue empty the step stops the timer.
  host.loaded.insert("Lobby");
  shell->SetPageReady(TRUE);
  tree->RemoveLoadedFromOpenQueue();
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(host.opened.back(), "Keypad");
  host.loaded.insert("Keypad");
  tree->RemoveLoadedFromOpenQueue();
  EXPECT_TRUE(queue().empty());
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_TRUE(shell->IsIdleDone());
  EXPECT_EQ(host.opened.size(), 4u);

  // The open-page limit reached while pages wait: the queue is given up.
  host.opened.clear();
  host.loaded.clear();
  tree->OnDoubleClick(MainItem());
  tree->OnDoubleClick(item("Lobby"));
  ASSERT_EQ(queue().size(), 2u);
  shell->CancelPageOpenQueue();
  EXPECT_TRUE(queue().empty());
  EXPECT_TRUE(shell->IsIdleDone());
  // A page deleted while it waits is left out.
  tree->OnDoubleClick(MainItem());
  tree->OnDoubleClick(item("Lobby"));
  CPrjItem* lobby = document->FindPageByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  document->DeletePage(lobby, 0);
  host.loaded.insert("Main");
  shell->SetPageReady(TRUE);
  tree->RemoveLoadedFromOpenQueue();
  tree->RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Main", "Main"}));
  EXPECT_TRUE(queue().empty());
}

// A Kelvo Graphics page of a panel that turns: its menu turns it and
// discards its rotated layout, once its editor has loaded it.
TEST_F(RichPrjTreeTest, APageOfAPanelThatTurnsIsTurnedAndItsRotatedLayoutResetFromItsMenu) {
  // PELIX-UI pages do not turn: no rotate entries.
  tree->OnRightDown(MainItem());
  EXPECT_EQ(MenuEntry(tree->BuildContextMenu(MainItem()), CPrjTreeModel::kCmdRotatePage), nullptr);
  EXPECT_EQ(MenuEntry(tree->BuildContextMenu(MainItem()), CPrjTreeModel::kCmdResetRotatedPage), nullptr);

  const CString path = Path("projects/Phone.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "Norvane App"));
    made->CreatePageItem("Hall", FALSE)->SetPageSize(640, 400);
    made->CreatePageItem("Dial", TRUE)->SetPageSize(300, 200);
    ASSERT_TRUE(made->OnSaveDocument(path));
    GetQuorvelApp().UnregisterProject(made.get());
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* phone = shell->GetLastOpenedDocument();
  CPrjItem* hall = phone->FindPageByName("Hall");
  ASSERT_NE(hall, nullptr);
  // A button already placed in the rotated layout.
  auto placed = std::make_unique<mySWF>();
  placed->PageItem = hall;
  placed->SwfId = 1;
  placed->Name = "Button";
  placed->Left = placed->Top = 40;
  placed->Width = 200;
  placed->Height = 80;
  placed->CreateRootProperty(hall, "Button");
  mySWF& button = *placed;
  hall->GetFlashContainer().Children().push_back(std::move(placed));
  button.RotatedLeft = button.RotatedTop = 40;
  button.RotatedWidth = 200;
  button.RotatedHeight = 80;
  tree->SyncProjects();
  const TreeItem hallItem = tree->GetPageItem(hall);
  const TreeItem dialItem = tree->GetPageItem(phone->FindPageByName("Dial"));
  ASSERT_NE(hallItem, 0);
  ASSERT_NE(dialItem, 0);
  const auto menuOf = [&](TreeItem item) {
    tree->OnLeftDown(item, false, false);
    tree->OnLeftUp(item);
    tree->OnRightDown(item);
    return tree->BuildContextMenu(item);
  };
  // Offered, grayed while the page is not loaded in its editor.
  struct Row {
    TreeItem item;
    const char* rotate;
    const char* reset;
  };
  for (const Row& row : {Row{hallItem, "Rotate Page\tCtrl+R", "Reset Rotated Page Layout"},
                         Row{dialItem, "Rotate Subpage\tCtrl+R", "Reset Rotated Subpage Layout"}}) {
    const std::vector<CTreeMenuEntry> menu = menuOf(row.item);
    const CTreeMenuEntry* rotate = MenuEntry(menu, CPrjTreeModel::kCmdRotatePage);
    const CTreeMenuEntry* reset = MenuEntry(menu, CPrjTreeModel::kCmdResetRotatedPage);
    ASSERT_NE(rotate, nullptr) << row.rotate;
    ASSERT_NE(reset, nullptr) << row.reset;
    EXPECT_EQ(rotate->text, row.rotate);
    EXPECT_EQ(reset->text, row.reset);
    EXPECT_TRUE(rotate->IsGrayed()) << row.rotate;
    EXPECT_TRUE(reset->IsGrayed()) << row.reset;
  }
  menuOf(hallItem);
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdRotatePage));
  EXPECT_TRUE(host.frameCommands.empty());

  // Loaded: the page comes forward and the frame turns it.
  auto view = std::make_unique<CPageView>(phone, hall);
  CRichPageSession* rich = view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  EXPECT_FALSE(MenuEntry(menuOf(hallItem), CPrjTreeModel::kCmdRotatePage)->IsGrayed());
  EXPECT_FALSE(MenuEntry(menuOf(hallItem), CPrjTreeModel::kCmdResetRotatedPage)->IsGrayed());
  EXPECT_TRUE(MenuEntry(menuOf(dialItem), CPrjTreeModel::kCmdRotatePage)->IsGrayed());
  menuOf(hallItem);
  host.opened.clear();
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdRotatePage));
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Hall"}));
  EXPECT_EQ(host.frameCommands, (std::vector<UINT>{CPrjTreeModel::kCmdRotatePage}));
  ASSERT_TRUE(view->OnCommand(qv::views::kCmdRotateLayout));  // what the frame's command does
  ASSERT_TRUE(rich->ShowsRotatedLayout());

  // Reset asks; No keeps the rotated layout, Yes discards it.
  std::vector<std::string> asked;
  int reply = IDNO;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    EXPECT_EQ(request.style & (MB_YESNO | MB_ICONQUESTION), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    return reply;
  };
  menuOf(hallItem);
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdResetRotatedPage));
  EXPECT_TRUE(rich->ShowsRotatedLayout());
  EXPECT_EQ(button.RotatedLeft, 40);
  reply = IDYES;
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdResetRotatedPage));
  const std::string question =
      "Are you sure you want to reset the rotated layout of this page?  If so, all controls will be moved back to "
      "their default rotated position and any custom positioning will be permanently discarded.";
  EXPECT_EQ(asked, (std::vector<std::string>{question, question}));
  EXPECT_FALSE(rich->ShowsRotatedLayout());
  EXPECT_EQ(std::make_tuple(button.RotatedLeft, button.RotatedTop, button.RotatedWidth, button.RotatedHeight),
            std::make_tuple(-1, -1, 0, 0));
  EXPECT_TRUE(hall->IsModified());
  view.reset();
}

// A project of a panel that turns: its menu sets every page back to its
// primary layout after a question; the page loaded turned in its editor
// comes back upright there.
TEST_F(RichPrjTreeTest, AProjectOfAPanelThatTurnsResetsEveryPagesRotatedLayoutFromItsMenu) {
  // PELIX-UI pages do not turn: no entry.
  tree->OnRightDown(project);
  EXPECT_EQ(MenuEntry(tree->BuildContextMenu(project), CPrjTreeModel::kCmdResetRotatedProject), nullptr);

  const CString path = Path("projects/Phone.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "Norvane App"));
    made->CreatePageItem("Hall", FALSE)->SetPageSize(640, 400);
    ASSERT_TRUE(made->OnSaveDocument(path));
    GetQuorvelApp().UnregisterProject(made.get());
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* phone = shell->GetLastOpenedDocument();
  CPrjItem* hall = phone->FindPageByName("Hall");
  ASSERT_NE(hall, nullptr);
  tree->SyncProjects();
  const TreeItem phoneItem = tree->GetProjectItemOf(phone);
  const auto menuOf = [&](TreeItem item) {
    tree->OnLeftDown(item, false, false);
    tree->OnLeftUp(item);
    tree->OnRightDown(item);
    return tree->BuildContextMenu(item);
  };
  // After the exports, before Compile Project.
  const std::vector<CTreeMenuEntry> menu = menuOf(phoneItem);
  std::vector<UINT> order;
  for (const CTreeMenuEntry& entry : menu)
    if (entry.id == CPrjTreeModel::kCmdExportArchiveWithQvz || entry.id == CPrjTreeModel::kCmdResetRotatedProject ||
        entry.id == CPrjTreeModel::kCmdCompile)
      order.push_back(entry.id);
  EXPECT_EQ(order, (std::vector<UINT>{CPrjTreeModel::kCmdExportArchiveWithQvz, CPrjTreeModel::kCmdResetRotatedProject,
                                      CPrjTreeModel::kCmdCompile}));
  const CTreeMenuEntry* reset = MenuEntry(menu, CPrjTreeModel::kCmdResetRotatedProject);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->text, "Reset Rotated Project Layout");
  EXPECT_FALSE(reset->IsGrayed());

  auto view = std::make_unique<CPageView>(phone, hall);
  ASSERT_NE(view->GetRichPage(), nullptr);
  ASSERT_TRUE(view->OnCommand(qv::views::kCmdRotateLayout));
  ASSERT_TRUE(view->GetRichPage()->ShowsRotatedLayout());
  std::vector<std::string> asked;
  int reply = IDNO;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    EXPECT_EQ(request.style & (MB_YESNO | MB_ICONQUESTION), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    return reply;
  };
  menuOf(phoneItem);
  EXPECT_FALSE(tree->RunCommand(CPrjTreeModel::kCmdResetRotatedProject));
  EXPECT_TRUE(view->GetRichPage()->ShowsRotatedLayout());
  reply = IDYES;
  menuOf(phoneItem);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdResetRotatedProject));
  const std::string question = "All pages will be set back to primary orientation. Proceed?";
  EXPECT_EQ(asked, (std::vector<std::string>{question, question}));
  ASSERT_NE(view->GetRichPage(), nullptr);
  EXPECT_FALSE(view->GetRichPage()->ShowsRotatedLayout());
  EXPECT_FALSE(hall->GetRotatedLayout());
  EXPECT_EQ(view->GetShownPageSize(), CSize(640, 400));
  view.reset();
}

// Pages of an ordinary project open at once, without a queue.
TEST_F(PrjTreeTest, PagesOfAnOrdinaryProjectOpenAtOnceWithoutAQueue) {
  const TreeItem hall = Find({"House", "Hall"});
  ASSERT_NE(hall, 0);
  tree->OnDoubleClick(hall);
  tree->OnDoubleClick(hall);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"[House] Hall", "[House] Hall"}));
  EXPECT_TRUE(tree->GetOpenQueue().empty());
}

// Detached, the tree holds no project and follows none (a page made
// meanwhile, a sync asked for); attached again it shows the project as it
// is then.
TEST_F(PrjTreeTest, ADetachedTreeHoldsNoProjectUntilItIsAttachedAgain) {
  tree->SelectOnly(tree->GetPageItem(document->FindPageByName("[Garden] Pond")));
  ASSERT_FALSE(tree->GetSelection().empty());
  tree->SetDetached(true);
  EXPECT_TRUE(tree->IsDetached());
  EXPECT_EQ(tree->GetProjectItemOf(document), 0);
  EXPECT_TRUE(tree->GetChildren(tree->GetRootItem()).empty());
  EXPECT_TRUE(tree->GetSelection().empty());
  CPrjItem* made = document->CreatePageItem("[Garden] Shed", FALSE);
  ASSERT_NE(made, nullptr);
  tree->SyncProjects();
  EXPECT_EQ(tree->GetPageItem(made), 0);
  EXPECT_TRUE(tree->GetChildren(tree->GetRootItem()).empty());
  tree->SetDetached(false);
  EXPECT_FALSE(tree->IsDetached());
  project = tree->GetProjectItemOf(document);
  ASSERT_NE(project, 0);
  EXPECT_NE(tree->GetPageItem(made), 0);
  EXPECT_EQ(tree->GetParent(tree->GetPageItem(made)), Find({"Garden"}));
}

// The configuration tool shows the tree's own icons: the icon number of the
// image each page item, widget and application carries (the one it would
// carry while it has no item), the two warning icons flagged.
TEST_F(PrjTreeAppsTest, TheToolIsToldTheIconOfTheImageEachItemShows) {
  appsProject->SetFirstPage("Home", FALSE);
  CPrjItem* home = appsProject->CreatePageItem("Home", FALSE);
  CPrjItem* keypad = appsProject->CreatePageItem("Keypad", TRUE);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(keypad, nullptr);
  auto made = std::make_unique<CWidget>(appsProject);
  made->m_strName = "Clock";
  CWidget* widget = made.get();
  appsProject->GetPrjData()->m_widgets.Add(std::move(made));
  const CEmbedAppList& apps = appsProject->GetPrjData()->m_embedApps;
  ASSERT_GT(apps.GetCount(), 0);
  CEmbedApp* app = apps.GetAt(0);
  CWidget unlisted(appsProject);
  unlisted.m_bCompile = 0;

  auto icon = [&](const CObject& item) { return CPrjTreeModel::GetIconIdOfImage(tree->GetImageOfItem(item)); };
  // While the tree has no items for them, the images they would get.
  tree->SetDetached(true);
  EXPECT_EQ(icon(*home), 562);
  EXPECT_EQ(icon(*keypad), 570);
  EXPECT_EQ(icon(*widget), 731);
  EXPECT_EQ(icon(unlisted), 732);
  tree->SetDetached(false);
  ASSERT_NE(tree->GetPageItem(home), 0);
  ASSERT_NE(tree->GetWidgetItem(widget), 0);
  EXPECT_EQ(icon(*home), 562) << "first page";
  EXPECT_EQ(icon(*keypad), 570) << "popup page";
  EXPECT_EQ(icon(*widget), 731);
  EXPECT_EQ(tree->GetImageOfItem(*app), CPrjTreeModel::GetEmbeddedAppImage(app->m_nAppType));
  // What the item shows is what is told, a warning image among them.
  tree->SetImage(tree->GetPageItem(keypad), CPrjTreeModel::kImageSubpageWarning);
  EXPECT_EQ(icon(*keypad), 600);
  EXPECT_EQ(tree->GetImageOfItem(*appsProject), -1) << "a project is no such item";

  struct Case {
    int image, icon;
    bool flagged;
  };
  const Case cases[] = {{0, 569, false},  {2, 566, false},  {6, 560, false},  {9, 563, false},  {12, 599, true},
                        {19, 608, false}, {20, 600, true},  {25, 601, false}, {30, 606, false}, {36, 646, false},
                        {43, 907, false}, {46, 729, false}, {52, 756, false}, {55, 735, false}, {66, 782, false},
                        {71, 851, false}, {72, 0, false},   {-1, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CPrjTreeModel::GetIconIdOfImage(c.image), c.icon) << c.image;
    EXPECT_EQ(CPrjTreeModel::IsFlaggedIconId(c.icon), c.flagged) << c.image;
  }
}

// A subpage reference is told with the icon of its tree image: the one its
// item shows or, while the tree holds no item for it, the one it would get.
TEST_F(PrjTreeTest, TheToolIsToldTheIconOfTheImageASubpageReferenceShows) {
  auto icon = [&](const CObject& item) { return CPrjTreeModel::GetIconIdOfImage(tree->GetImageOfItem(item)); };
  const TreeItem item = tree->GetObjectItem(reference);
  ASSERT_NE(item, 0);
  EXPECT_EQ(tree->GetImageOfItem(*reference), CPrjTreeModel::kImageVisibleReference);
  EXPECT_EQ(icon(*reference), 608);
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CSubObject* broken = AddReference(hall, "Gone", 0, CRect(10, 10, 40, 40));
  EXPECT_EQ(tree->GetImageOfItem(*broken), CPrjTreeModel::kImageBrokenReference);
  EXPECT_EQ(icon(*broken), 729);
  // What the item shows is what is told (the page's reference items were
  // made anew for the second reference).
  tree->SetImage(tree->GetObjectItem(reference), CPrjTreeModel::kImageReference);
  EXPECT_EQ(tree->GetImageOfItem(*reference), CPrjTreeModel::kImageReference);
  tree->SetDetached(true);
  EXPECT_EQ(tree->GetImageOfItem(*reference), CPrjTreeModel::kImageVisibleReference) << "the image it would get";
  EXPECT_EQ(tree->GetImageOfItem(*broken), CPrjTreeModel::kImageBrokenReference);
  EXPECT_EQ(tree->GetObjectItem(reference), 0) << "its item went with the project's";
  tree->SetDetached(false);
  EXPECT_NE(tree->GetObjectItem(reference), 0);
  hall->GetObjectList()->GetList().RemoveAt(hall->GetObjectList()->GetList().Find(broken));
  document->Notify(qv::document::CDocumentEvent::kObjectRemoved, hall, broken);
  delete broken;
}

// A project of classic pages is offered "Convert to Kelvo Graphics": the
// new-project dialog names the new project, its pages are rebuilt there
// (the reference to the popup subpage kept), it is saved and closed with
// the source project. A Kelvo Graphics project is not offered the entry.
TEST_F(PrjTreeTest, AProjectOfClassicPagesIsConvertedIntoANewKelvoGraphicsProjectFromItsMenu) {
  tree->OnRightDown(project);
  const std::vector<CTreeMenuEntry> menu = tree->BuildContextMenu(project);
  const CTreeMenuEntry* convert = MenuEntry(menu, CPrjTreeModel::kCmdConvertToKelvo);
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(convert->text, "Convert to Kelvo Graphics");
  EXPECT_FALSE(convert->IsGrayed());
  // After Compile Project.
  std::vector<UINT> order;
  for (const CTreeMenuEntry& entry : menu)
    if (entry.id == CPrjTreeModel::kCmdCompile || entry.id == CPrjTreeModel::kCmdConvertToKelvo)
      order.push_back(entry.id);
  EXPECT_EQ(order, (std::vector<UINT>{CPrjTreeModel::kCmdCompile, CPrjTreeModel::kCmdConvertToKelvo}));

  shell->GetProjectContext().themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
  };
  const CString target = Path("projects/Converted.qvp");
  int dialogs = 0;
  docTemplate.SetNewProjectDialog([&](const CString&, const CString&, const CString&) {
    ++dialogs;
    CQPCDocTemplate::NewProjectChoice choice;
    choice.path = target;
    choice.panelType = "PELIX-UI";
    return std::optional<CQPCDocTemplate::NewProjectChoice>(choice);
  });
  const CString source = document->GetPathName();
  document->SetFirstPage("[House] Hall", FALSE);
  tree->OnRightDown(project);
  tree->BuildContextMenu(project);
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdConvertToKelvo));
  EXPECT_EQ(dialogs, 1);
  // Both projects are closed; the new one is on disk.
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  ASSERT_TRUE(std::filesystem::exists(std::string(target.GetString())));
  tree->SyncProjects();
  EXPECT_EQ(tree->GetChildren(tree->GetRootItem()).size(), 0u);

  ASSERT_EQ(shell->OpenProjectFile(target), CQuorvelShell::kOpened);
  CPrjDoc* converted = shell->GetLastOpenedDocument();
  ASSERT_TRUE(converted->IsKelvoGraphicsProject());
  for (const char* name : {"[House] [Lights] Kitchen", "[House] Hall", "[Garden] Pond", "Popup", "Window"}) {
    CPrjItem* page = converted->FindPageByName(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_TRUE(page->IsFlashPage()) << name;
  }
  EXPECT_TRUE(converted->FindPageByName("Popup")->IsSubpage());
  EXPECT_EQ(converted->GetFirstPageName(), "[House] Hall");
  const auto& children = converted->FindPageByName("[House] Hall")->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0]->IsSubpageRef, 1);
  EXPECT_EQ(children[0]->Name, "Popup");
  tree->SyncProjects();
  const TreeItem hall = tree->GetPageItem(converted->FindPageByName("[House] Hall"));
  ASSERT_NE(hall, 0);
  ASSERT_EQ(tree->GetChildren(hall).size(), 1u);
  EXPECT_EQ(tree->GetText(tree->GetChildren(hall)[0]).Find("Popup (join: 5"), 0)
      << tree->GetText(tree->GetChildren(hall)[0]);

  // A Kelvo Graphics project has no such entry.
  const TreeItem made = tree->GetProjectItemOf(converted);
  tree->OnRightDown(made);
  EXPECT_EQ(MenuEntry(tree->BuildContextMenu(made), CPrjTreeModel::kCmdConvertToKelvo), nullptr);
  EXPECT_NE(source, target);
}

// A converted project whose save fails (the disk full once the new
// project's file has been made) stays open with its rich pages and its
// changes after the save's message, so that the conversion is not lost.
TEST_F(PrjTreeTest, AConvertedProjectThatCannotBeSavedStaysOpenWithItsPages) {
  shell->GetProjectContext().themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
  };
  int made = 0;  // files written whole
  qv::SetCommitFaultHook([&](qv::CommitStep step) {
    if (step == qv::CommitStep::kRename) ++made;
    return made >= 1 && step == qv::CommitStep::kWrite ? ENOSPC : 0;
  });
  struct Forget {
    ~Forget() { qv::SetCommitFaultHook({}); }
  } forget;
  const CString target = Path("projects/Converted.qvp");
  docTemplate.SetNewProjectDialog([&](const CString&, const CString&, const CString&) {
    CQPCDocTemplate::NewProjectChoice choice;
    choice.path = target;
    choice.panelType = "PELIX-UI";
    return std::optional<CQPCDocTemplate::NewProjectChoice>(choice);
  });
  document->SetFirstPage("[House] Hall", FALSE);
  std::vector<UINT> boxes;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    boxes.push_back(request.style & 0xF);
    return IDOK;
  };
  tree->OnRightDown(project);
  tree->BuildContextMenu(project);
  tree->RunCommand(CPrjTreeModel::kCmdConvertToKelvo);
  ASSERT_EQ(made, 1) << "the new project's file was not made, or its save did not fail";
  // The save said why, on the error output of a shell without windows,
  // and no box waited.
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(ErrorText().find("quorvel: The project could not be saved to " + std::string(target.GetString())),
            std::string::npos)
      << ErrorText();
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  CPrjDoc* converted = GetQuorvelApp().GetProjectList().front();
  EXPECT_EQ(converted->GetProjectFilePath(), target);
  EXPECT_TRUE(converted->IsKelvoGraphicsProject());
  EXPECT_TRUE(converted->IsModified());
  for (const char* name : {"[House] Hall", "Popup"}) {
    ASSERT_NE(converted->FindPageByName(name), nullptr) << name;
    EXPECT_TRUE(converted->FindPageByName(name)->IsFlashPage()) << name;
  }
  EXPECT_EQ(converted->FindPageByName("[House] Hall")->GetFlashContainer().Children().size(), 1u);
}

// The page's container restacks a reference or lets one go: the tree
// lists the page's references again in the container's order, without a
// view telling it (the container's own requests do).
TEST_F(RichPrjTreeTest, TheTreeFollowsTheContainersOrderWhenAReferenceIsRestackedOrDeleted) {
  const int tops[] = {40, 200, 360};
  for (int id = 1; id <= 3; ++id) {
    CString top, z;
    top.Format("%d", tops[id - 1]);
    z.Format("%d", id - 1);
    mySWF& reference = AddChild(id, "Keypad", 1, 0, {{"DigitalJoin", "12"}, {"Top", top}, {"Left", "30"}, {"Z", z}});
    reference.Left = 30;
    reference.Top = tops[id - 1];
    reference.Width = 100;
    reference.Height = 100;
    reference.ZOrder = id - 1;
  }
  CFlashContainer& box = main->GetFlashContainer();
  auto listed = [&] {
    std::vector<int> ids;
    for (TreeItem child : tree->GetChildren(MainItem()))
      if (const mySWF* record = tree->GetRichReferenceOfItem(child)) ids.push_back(record->SwfId);
    return ids;
  };
  auto records = [&] {
    std::vector<int> ids;
    for (const auto& child : box.Children())
      if (!child->Removed) ids.push_back(child->SwfId);
    return ids;
  };
  ASSERT_EQ(listed(), (std::vector<int>{1, 2, 3}));
  auto session = std::make_unique<CRichPageSession>(document, *main);
  session->Load();
  auto drain = [] { qvui::PumpUntil([] { return false; }, 20); };
  drain();
  ASSERT_EQ(session->Inside().Children().size(), 3u);
  auto menuAt = [&](CPoint point, int entry) {
    session->ContextMenu(point);
    session->RunContextEntry(entry);
    drain();
  };
  // The lowest one to the front: last in the page's order and in the tree.
  menuAt(CPoint(50, 60), CRichPageSession::kMenuMoveToFront);
  EXPECT_EQ(records(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(listed(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(tree->GetText(tree->GetChildren(MainItem()).back()), "Keypad (join: 12, top: 40, left: 30, Z: 2)");
  // Deleted from the page: its entry goes too.
  menuAt(CPoint(50, 220), CRichPageSession::kMenuDeleteObject);
  EXPECT_EQ(records(), (std::vector<int>{3, 1}));
  EXPECT_EQ(listed(), (std::vector<int>{3, 1}));
  session.reset();
}

}  // namespace

// The first page's icon moves in the tree as soon as another page is
// marked first, and back when the mark goes back (as undo sets it), with
// no resync of the tree.
TEST_F(PrjTreeTest, TheFirstPageIconFollowsTheMarkWithoutAResync) {
  CPrjItem* hall = document->FindPageByName("[House] Hall");
  CPrjItem* pond = document->FindPageByName("[Garden] Pond");
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(pond, nullptr);
  const TreeItem hallItem = tree->GetPageItem(hall);
  const TreeItem pondItem = tree->GetPageItem(pond);
  ASSERT_NE(hallItem, qv::windows::kNoTreeItem);
  ASSERT_NE(pondItem, qv::windows::kNoTreeItem);
  const int plain = tree->GetImage(pondItem);
  ASSERT_NE(plain, CPrjTreeModel::kImageFirstPage);

  document->MarkPageAsFirst(hall);
  EXPECT_EQ(tree->GetImage(hallItem), CPrjTreeModel::kImageFirstPage);
  document->MarkPageAsFirst(pond);
  EXPECT_EQ(tree->GetImage(pondItem), CPrjTreeModel::kImageFirstPage);
  EXPECT_EQ(tree->GetImage(hallItem), plain);
  document->SetFirstPage(hall->GetPageName());
  EXPECT_EQ(tree->GetImage(hallItem), CPrjTreeModel::kImageFirstPage);
  EXPECT_EQ(tree->GetImage(pondItem), plain);
  // The labels stay what they were.
  EXPECT_EQ(CPrjTreeModel::CutJoin(tree->GetText(pondItem)), "Pond");
}

// ---- The context menu of each kind of item, whole ----------------------------------------------------

namespace {

// "text" per entry with its id, " [grey]" and " [check]" after it, a
// submenu's entries indented below it; "-" for a separator.
void ListMenu(const std::vector<CTreeMenuEntry>& menu, const std::string& indent, std::string& out) {
  for (const CTreeMenuEntry& entry : menu) {
    if (entry.IsSeparator()) {
      out += indent + "-\n";
      continue;
    }
    out += indent + std::to_string(entry.id) + " " + entry.text.GetString();
    if (entry.IsGrayed()) out += " [grey]";
    if (entry.IsChecked()) out += " [check]";
    if (entry.IsDefault()) out += " [default]";
    out += "\n";
    ListMenu(entry.children, indent + "  ", out);
  }
}

}  // namespace

// A right click on each kind of item shows that kind's entries, greyed and
// checked as the project stands; a change to how the menu is put together
// must leave each of these lists as it stands.
TEST_F(PrjTreeTest, EachKindOfItemHasItsOwnContextMenu) {
  struct Case {
    const char* kind;
    std::function<TreeItem()> item;
    const char* menu;
  };
  const Case cases[] = {
      {"root", [&] { return tree->GetRootItem(); },
       "1645 New Project\tCtrl+N\n"
       "1646 Open Project\tCtrl+O\n"
       "1786 Import Archive...\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"project", [&] { return project; },
       "1648 C&lose\n"
       "1649 &Save Project\tCtrl+S [grey]\n"
       "1650 Save Project As\n"
       "1782 Export Archive...\n"
       "1783 Export Archive with QVZ\n"
       "1671 Co&mpile Project\tF12\n"
       "1776 Convert to Kelvo Graphics\n"
       "-\n"
       "1721 New Folder\n"
       "1793 New S&ubpage\n"
       "1792 New Pa&ge\n"
       "1734 Page from Template...\n"
       "-\n"
       "1684 Create Popup Window\n"
       "-\n"
       "1751 Create Page Group\n"
       "-\n"
       "1663 &Paste\tCtrl+V [grey]\n"
       "1715 Paste Special... [grey]\n"
       "-\n"
       "1651 Proper&ties\tCtrl+P\n"
       "1726 Search...\n"
       "1652 Elapsed Time Clock\n"
       "-\n"
       "1672 Sort by Creation Time\n"
       "1674 Sort Alphabetically A-Z [check]\n"
       "1673 Sort Alphabetically Z-A\n"
       "1675 Sort Alphabetically by Page Type\n"
       "1716 Sort by Join Number\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"
       "-\n"
       "1723 Show Folders [check]\n"
       "7 Pages in this Project: 5 [grey]\n"},
      {"folder", [&] { return Find({"House"}); },
       "1721 New Folder\n"
       "1793 New S&ubpage\n"
       "1792 New Pa&ge\n"
       "1734 Page from Template...\n"
       "-\n"
       "1661 &Copy\tCtrl+C\n"
       "1663 &Paste\tCtrl+V [grey]\n"
       "1715 Paste Special... [grey]\n"
       "1722 &Delete\tDel\n"
       "1668 &Rename\n"
       "-\n"
       "1672 Sort by Creation Time\n"
       "1674 Sort Alphabetically A-Z [check]\n"
       "1673 Sort Alphabetically Z-A\n"
       "1675 Sort Alphabetically by Page Type\n"
       "1716 Sort by Join Number\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"page",
       [&] {
         return Find({"House", "Hall"});
       },
       "1791 &Open\tEnter\n"
       "1661 &Copy\tCtrl+C\n"
       "1664 &Paste\tCtrl+V [grey]\n"
       "1657 &Delete\tDel\n"
       "1712 &Page Locked\n"
       "-\n"
       "1665 Proper&ties\tCtrl+P\n"
       "1668 &Rename\tF2\n"
       "1659 Mark Page as &First\tCtrl+F\n"
       "1660 Mark as Previe&w Page\n"
       "1678 Sort by Z Order [check]\n"
       "1679 Sort Alphabetically\n"
       "-\n"
       "0 Preview Popup Windows\n"
       "  91 Window\n"
       "1669 Don't Compile\n"
       "-\n"
       "1733 Save Page(s) to Template\n"
       "-\n"
       "1751 Create New Page Group\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"page in a subfolder",
       [&] {
         return Find({"House", "Lights", "Kitchen"});
       },
       "1791 &Open\tEnter\n"
       "1661 &Copy\tCtrl+C\n"
       "1664 &Paste\tCtrl+V [grey]\n"
       "1657 &Delete\tDel\n"
       "1712 &Page Locked\n"
       "-\n"
       "1665 Proper&ties\tCtrl+P\n"
       "1668 &Rename\tF2\n"
       "1659 Mark Page as &First\tCtrl+F\n"
       "1660 Mark as Previe&w Page\n"
       "1678 Sort by Z Order [check]\n"
       "1679 Sort Alphabetically\n"
       "-\n"
       "0 Preview Popup Windows\n"
       "  91 Window\n"
       "1669 Don't Compile\n"
       "-\n"
       "1733 Save Page(s) to Template\n"
       "-\n"
       "1751 Create New Page Group\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"subpage reference",
       [&] {
         return tree->GetChildren(Find({"House", "Hall"})).front();
       },
       "1662 &Copy\tCtrl+C\n"
       "1658 &Delete\tDel\n"
       "-\n"
       "1683 Open So&urce Subpage\n"
       "1682 Proper&ties\tCtrl+P\n"
       "1676 &Visible [check]\n"
       "1685 Pic&kable [check]\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"page groups", [&] { return Find({"Page Groups"}); },
       "1751 Create Page Group\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"subpage", [&] { return Find({"Popup"}); },
       "1791 &Open\tEnter\n"
       "1661 &Copy\tCtrl+C\n"
       "1657 &Delete\tDel\n"
       "1712 &Page Locked\n"
       "-\n"
       "1665 Proper&ties\tCtrl+P\n"
       "1668 &Rename\tF2\n"
       "1680 Mark as Additive\n"
       "1681 Mark as Exclusive [check]\n"
       "1669 Don't Compile\n"
       "-\n"
       "1733 Save Page(s) to Template\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"popup window",
       [&] {
         return Find({"Popup Windows", "Window"});
       },
       "1791 &Open\tEnter\n"
       "1661 &Copy\tCtrl+C\n"
       "1664 &Paste\tCtrl+V [grey]\n"
       "1657 &Delete\tDel\n"
       "-\n"
       "1665 Proper&ties\tCtrl+P\n"
       "1668 &Rename\tF2\n"
       "1669 Don't Compile\n"
       "-\n"
       "1733 Save Page(s) to Template\n"
       "-\n"
       "1751 Create New Page Group\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"popup windows", [&] { return Find({"Popup Windows"}); },
       "1684 Create Popup Window\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
  };
  for (const Case& c : cases) {
    const TreeItem item = c.item();
    ASSERT_NE(item, 0u) << c.kind << " among " << ::testing::PrintToString(Labels(project));
    tree->OnRightDown(item);
    std::string listed;
    ListMenu(tree->BuildContextMenu(item), "", listed);
    EXPECT_EQ(listed, c.menu) << c.kind;
  }
}

// Every entry of the tree's menu names one of its actions, which runs
// through the tree's command dispatch.
TEST(PrjTreeMenuActions, EveryItemOfTheMenuNamesAnActionWithAHandler) {
  const qvui::CommandRegistry& actions = CPrjTreeModel::MenuActions();
  for (const CPrjTreeModel::MenuItem& item : CPrjTreeModel::MenuItems()) {
    if (item.generate || item.id == 0) continue;
    EXPECT_TRUE(actions.HasHandler(item.id)) << item.id;
    EXPECT_NE(actions.Find(item.id), nullptr) << item.id;
  }
  for (const qvui::CommandInfo& info : actions.All()) EXPECT_EQ(info.name.rfind("tree.", 0), 0u) << info.name;
}
