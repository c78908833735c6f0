// The resource tree without a window, on a project of its own: two
// pictures (one a JPEG with an upper-case extension), a button that shows
// one of them and texts in two fonts. Folders made with their first child,
// kinds by image, the project of an item, built-in image paths, fonts
// counted from the objects, the menus as data, and deleting a picture in
// use with the question and its undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvcore/logfont.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/pnl.h"
#include "qvundo/actionhistory.h"
#include "qvui/clipboard.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/restree.h"
#include "actionspace_fixture.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CResTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::kNoTreeItem;
using qv::windows::TreeItem;

// Stands in for the frame around the tree. What the tree asks for is recorded, so a test can tell
// a command the tree carried out itself from one it passed on. The warnings add up over a test,
// which is why later checks compare with a count taken before.
class ResourceTreeHost : public qv::windows::IPrjTreeHost {
 public:
  void OpenPageView(CPrjDoc&, CPrjItem& page) override { opened.push_back(page.GetPageName().GetString()); }
  void WarnInvalidSelection() override { ++warnings; }
  // A fixed answer: no menu for copying or moving is shown in these tests.
  UINT ChooseCopyOrMove() override { return 0; }
  void EditLabel(TreeItem) override {}
  void RunFrameCommand(UINT id) override { frameCommands.push_back(id); }
  std::vector<std::string> opened;
  int warnings = 0;
  std::vector<UINT> frameCommands;
};

// Opens a real project through the shell and builds the tree on it. The raw pointers are borrowed
// from the shell's project, and the fixture deletes none of them. They hold good as long as the
// project is open, and project is a tree item that has to be fetched again once the tree has
// dropped its project.
class ResTreeTest : public shelltest::ShellTest {
 protected:
  // The order matters: the template is registered before a project is opened, the project is
  // filled before the tree exists, and the project's item is asked for after the tree has
  // synchronised. A failed ASSERT ends SetUp at once and gtest then skips the test's body.
  void SetUp() override {
    ShellTest::SetUp();
    // The project is saved to disk first and then opened by path. The file name "pictures" becomes
    // the label of the project's item.
    const CString path = WriteEmptyProject("projects/pictures.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    document = shell->GetLastOpenedDocument();
    main = document->CreatePageItem("Lobby", FALSE);
    document->CreatePageItem("Other", FALSE);
    // Both pictures are added while there is no tree, so the first SyncProjects has to find them
    // in the document.
    logo = document->AddResource(CResourceItem::kImage, Picture("logo.png", false), FALSE);
    photo = document->AddResource(CResourceItem::kImage, Picture("photo.JPG", true), FALSE);
    ASSERT_TRUE(logo && photo);
    // The two buttons give the font folder its two entries, Arial(12,Regular) and
    // Verdana(10,Regular).
    button = AddButton(main, "Arial", 12);
    AddButton(main, "Verdana", 10);
    CResContainer* face = button->GetInactivePropState(0)->GetImageContainer();
    ASSERT_NE(face, nullptr);
    // Binds logo.png to the button's first inactive state. The tests on the delete question, the
    // referring pages and the compression rely on this use; photo.JPG is left without one.
    face->BindOwned(button, logo);
    face->SetResourceName("logo.png");
    tree = std::make_unique<CResTreeModel>(*shell, &host);
    tree->SyncProjects();
    project = tree->GetProjectItemOf(document);
    // Message boxes are answered with Yes unless a test puts its own answer here.
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  }
  void TearDown() override {
    // The tree was built on the shell and the host, so it goes before them. The loop after it
    // closes projects until the list is empty, which needs OnCloseDocument to take its project off
    // that list.
    tree.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    // The shell lets go of the template, a member of the fixture, before it is destroyed.
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // Writes the project with a document of its own that is gone on return, so whoever opens the
  // path reads the file. The checks are EXPECT and not ASSERT, because gtest's fatal checks cannot
  // be used in a function that returns a value.
  CString WriteEmptyProject(const std::string& name) {
    const CString path = Path(name);
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    CPrjDoc empty;
    EXPECT_TRUE(empty.NewProjectOfType(path, "QLT-5000"));
    EXPECT_TRUE(empty.OnSaveDocument(empty.GetPathName()));
    return path;
  }
  // The flag picks the encoding and the name plays no part in it, so a .JPG name has to be passed
  // with true. The 4 by 3 pixels are the width and height the properties test expects.
  CString Picture(const std::string& name, bool jpeg) {
    qv::image::Image image(4, 3, qv::image::Rgba{30, 90, 200, 255});
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(jpeg ? qv::image::EncodeJpeg(image, 90, bytes) : qv::image::EncodePng(image, bytes));
    const std::string path = File(name);
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return CString(path.c_str());
  }
  // Puts one font into the property states of the object's four state lists, so that the tree sees
  // one font key for the object. A state left with its default font would add a font of its own to
  // the folder.
  CDrawObj* AddButton(CPrjItem* page, const char* face, int points) {
    CDrawObj* object = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 90, 50);
    EXPECT_NE(object, nullptr);
    object->SetPageItem(page);
    for (CDrawObjPropStateList* states :
         {object->GetInactiveStateList(), object->GetActiveStateList(), object->GetHighlightedInactiveStateList(),
          object->GetHighlightedActiveStateList()})
      for (POSITION at = states ? states->GetHeadPosition() : nullptr; at;)
        if (auto* state = static_cast<CDrawObjPropState*>(states->GetNext(at)); state && state->GetFont()) {
          // The state's font is copied, changed and set again, so the fields not named here keep
          // their values.
          LOGFONTA font = *state->GetFont();
          qv::SetFaceName(font, face);
          // Points become a pixel height at 96 dots an inch, negative as Windows writes a
          // character height. 12 points give -16. 10 points give -13, as integer division drops
          // the .33, and the tree still has to show 10.
          font.lfHeight = -points * 96 / 72;
          font.lfWeight = 400;
          font.lfItalic = 0;
          state->SetFont(&font);
        }
    // From here the object is the page's; a test that removes it from the page has to delete it
    // itself.
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }
  // Walks down from the first project's item, one label a level. It returns 0 as soon as a label
  // is not found, and the project itself for an empty path. Among children with equal labels the
  // last one is taken. Items of a second project cannot be reached this way.
  TreeItem Find(std::vector<CString> labels) const {
    TreeItem at = project;
    for (const CString& label : labels) {
      TreeItem next = 0;
      for (TreeItem child : tree->GetChildren(at))
        if (tree->GetText(child) == label) next = child;
      if (!next) return 0;
      at = next;
    }
    return at;
  }
  // The labels come in the order of the tree, so comparing them checks the sorting too.
  std::vector<std::string> Labels(TreeItem item) const {
    std::vector<std::string> out;
    for (TreeItem child : tree->GetChildren(item)) out.push_back(tree->GetText(child).GetString());
    return out;
  }
  // A separator is written as "-" and a grayed entry gets a "~" in front. Check marks are not
  // shown.
  static std::vector<std::string> Texts(const std::vector<CTreeMenuEntry>& menu) {
    std::vector<std::string> out;
    for (const CTreeMenuEntry& entry : menu)
      out.push_back(entry.IsSeparator() ? "-" : std::string(entry.IsGrayed() ? "~" : "") + entry.text.GetString());
    return out;
  }

  // Members are destroyed in reverse order, so the template outlives the shell, and the host,
  // declared before the tree, outlives the tree.
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  CPrjItem* main = nullptr;
  CResourceItem* logo = nullptr;
  CResourceItem* photo = nullptr;
  CDrawObj* button = nullptr;
  ResourceTreeHost host;
  std::unique_ptr<CResTreeModel> tree;
  // 0 means no item, the value Find returns for a missing label too.
  TreeItem project = 0;
};

TEST_F(ResTreeTest, AProjectShowsItsImagesAndFontsInSortedFolders) {
  EXPECT_EQ(tree->GetText(tree->GetRootItem()), "Quorvel Resources");
  EXPECT_TRUE(tree->IsProjectItem(project));
  EXPECT_EQ(tree->GetText(project), "pictures");  // the file's title
  EXPECT_EQ(tree->GetImage(project), CResTreeModel::kImageProject);
  // The folders are there because each has a child: nothing in the setup creates them by name.
  EXPECT_EQ(Labels(project), (std::vector<std::string>{"Fonts", "Image Files"}));
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"logo.png", "photo.JPG"}));
  EXPECT_EQ(Labels(Find({"Fonts"})), (std::vector<std::string>{"Arial(12,Regular)", "Verdana(10,Regular)"}));
  // Each picture keeps its item.
  EXPECT_EQ(logo->GetTreeItem(), Find({"Image Files", "logo.png"}));
  // The link works both ways: the picture knows its tree item, and the item leads back to the same
  // resource object.
  EXPECT_EQ(tree->GetResourceOfItem(Find({"Image Files", "photo.JPG"})), photo);
}

// Detached, the tree lets go of the project and takes no picture added
// meanwhile; attached again it shows the project with it.
TEST_F(ResTreeTest, ADetachedTreeHoldsNoProjectUntilItIsAttachedAgain) {
  tree->SetDetached(true);
  EXPECT_EQ(tree->GetProjectItemOf(document), 0);
  EXPECT_TRUE(tree->GetChildren(tree->GetRootItem()).empty());
  // The document takes the picture as usual; it is the tree that must not react.
  CResourceItem* added = document->AddResource(CResourceItem::kImage, Picture("added.png", false), FALSE);
  ASSERT_NE(added, nullptr);
  // A synchronisation must not bring the project back while the tree is detached.
  tree->SyncProjects();
  EXPECT_TRUE(tree->GetChildren(tree->GetRootItem()).empty());
  tree->SetDetached(false);
  // The item kept from SetUp went with the detaching, and Find starts from this member, so it is
  // fetched again before the labels are compared.
  project = tree->GetProjectItemOf(document);
  ASSERT_NE(project, 0);
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"added.png", "logo.png", "photo.JPG"}));
}

TEST_F(ResTreeTest, AnItemsKindIsItsImageAndItsProjectDependsOnTheKind) {
  const TreeItem folder = Find({"Image Files"});
  const TreeItem png = Find({"Image Files", "logo.png"});
  const TreeItem jpg = Find({"Image Files", "photo.JPG"});
  const TreeItem font = Find({"Fonts", "Arial(12,Regular)"});
  // The two pictures differ in their images although both are image items. "photo.JPG" shows that
  // the extension's case does not matter.
  EXPECT_EQ(tree->GetImage(png), CResTreeModel::kImageImage);
  EXPECT_EQ(tree->GetImage(jpg), CResTreeModel::kImageJpeg);
  EXPECT_EQ(tree->GetImage(folder), CResTreeModel::kImageImageFolder);
  // Opening a folder swaps its image and closing it swaps it back. Code that asks for a folder by
  // its image has to reckon with both.
  tree->SetExpanded(folder, true);
  EXPECT_EQ(tree->GetImage(folder), CResTreeModel::kImageImageFolderOpen);
  tree->SetExpanded(folder, false);
  EXPECT_EQ(tree->GetImage(folder), CResTreeModel::kImageImageFolder);
  // Each row gives the item, the four answers about its kind, and the project it belongs to. The
  // project's item is its own project, and the root has none, which reads 0.
  struct Case {
    TreeItem item;
    bool image, font, imageFolder, fontFolder;
    TreeItem projectOf;
  } cases[] = {
      {project, false, false, false, false, project},
      {folder, false, false, true, false, project},
      {png, true, false, false, false, project},
      {font, false, true, false, false, project},
      {Find({"Fonts"}), false, false, false, true, project},
      {tree->GetRootItem(), false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tree->GetText(c.item).GetString());
    EXPECT_EQ(tree->IsImageItem(c.item), c.image);
    EXPECT_EQ(tree->IsFontItem(c.item), c.font);
    EXPECT_EQ(tree->IsImageFolder(c.item), c.imageFolder);
    EXPECT_EQ(tree->IsFontFolder(c.item), c.fontFolder);
    EXPECT_EQ(tree->GetProjectItem(c.item), c.projectOf);
  }
}

// The path is split at its backslashes and each part but the last becomes a folder. "Panels\Dark"
// is made by the first insertion and found again by the second, so both pictures end up in one
// Dark folder.
TEST_F(ResTreeTest, BuiltInImagePathsShareTheirSubFoldersAndBelongToNoProject) {
  const TreeItem a = tree->InsertBuiltInImageItem(project, "Panels\\Dark\\knob.png", false, true);
  const TreeItem b = tree->InsertBuiltInImageItem(project, "Panels\\Dark\\slot.JPG", true, true);
  tree->InsertBuiltInImageItem(project, "arrow.bmp", false, true);
  EXPECT_EQ(Labels(project), (std::vector<std::string>{"Built-In Image Files", "Fonts", "Image Files"}));
  // Capitals come before small letters in a plain byte order, which would put Panels first. The
  // tree shows arrow.bmp before it.
  EXPECT_EQ(Labels(Find({"Built-In Image Files"})), (std::vector<std::string>{"arrow.bmp", "Panels"}));
  EXPECT_EQ(Labels(Find({"Built-In Image Files", "Panels", "Dark"})),
            (std::vector<std::string>{"knob.png", "slot.JPG"}));
  EXPECT_EQ(tree->GetImage(Find({"Built-In Image Files", "Panels"})), CResTreeModel::kImageBuiltInFolder);
  // The picture inserted with the third argument true gets the JPEG image, as the project's own
  // JPEG does.
  EXPECT_EQ(tree->GetImage(b), CResTreeModel::kImageJpeg);
  EXPECT_TRUE(tree->IsImageItem(a));
  EXPECT_TRUE(tree->IsBuiltInImageItem(a));
  // It is an image item inside a project's branch and still has no project. Code that takes an
  // image's project has to expect 0 here.
  EXPECT_EQ(tree->GetProjectItem(a), 0);
  // Nothing can be deleted among the built-in images.
  tree->OnLeftDown(a, false);
  tree->SetActive(true);
  EXPECT_FALSE(tree->CanDeleteImages());
  // 127 is the delete key. The key counts as handled although nothing is deleted, and the designer
  // gets one warning.
  EXPECT_TRUE(tree->OnKey(127, false, false));
  EXPECT_EQ(host.warnings, 1);
}

TEST_F(ResTreeTest, FontsFollowTheObjectsThatUseThem) {
  // A font key added twice by the if-missing road stays one item.
  EXPECT_NE(tree->InsertFontItemIfMissing(project, "Tahoma(8,Bold)", true), 0);
  // 0 tells the caller that the font was there already and no item was made.
  EXPECT_EQ(tree->InsertFontItemIfMissing(project, "Tahoma(8,Bold)", true), 0);
  // The tree follows the objects: the Verdana button goes, and its font
  // with it (the unused Tahoma too, which no object uses).
  CDrawObj* verdana = nullptr;
  CObList* list = main->GetDrawObjList();
  // The page holds the two buttons of the setup, so the drawing object that is not the Arial
  // button is the Verdana one.
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos)); object && object != button) verdana = object;
  ASSERT_NE(verdana, nullptr);
  // The object leaves the page but is not destroyed. The next check comes without a SyncProjects
  // in between, so the removal itself has to reach the tree.
  main->RemoveObject(verdana);
  EXPECT_EQ(Labels(Find({"Fonts"})), (std::vector<std::string>{"Arial(12,Regular)"}));
  EXPECT_EQ(document->GetFontData().GetFontUseCount(document, "Verdana(10,Regular)"), 0);
  // After RemoveObject the page no longer owns the button, so the test frees it.
  delete verdana;
}

TEST_F(ResTreeTest, AFaceThatIsNotInstalledShowsInRed) {
  const TreeItem item = tree->InsertFontItem(project, "NoSuchFaceAnywhere(9,Regular)", true);
  // Two images stand for a missing font and the test accepts either, as which one comes up is not
  // fixed here.
  EXPECT_TRUE(tree->GetImage(item) == CResTreeModel::kImageFontMissing ||
              tree->GetImage(item) == CResTreeModel::kImageFontMissingLimited);
  // Just one of the two is drawn in red. Comparing the two answers holds the rule whichever image
  // was chosen.
  EXPECT_EQ(tree->ShowsInRed(item), tree->GetImage(item) == CResTreeModel::kImageFontMissing);
}

TEST_F(ResTreeTest, MenusDependOnWhatIsSelected) {
  tree->SetActive(true);
  tree->OnRightDown(tree->GetRootItem());
  // The root offers the frame's project commands. The tooltip entry is grayed here, unlike in the
  // menus of the items below.
  EXPECT_EQ(
      Texts(tree->BuildContextMenu(tree->GetRootItem())),
      (std::vector<std::string>{"&New Project\tCtrl+N", "&Open Project\tCtrl+O", "-", "~Show &Tree Tooltip\tCtrl+T"}));
  const TreeItem png = Find({"Image Files", "logo.png"});
  tree->OnRightDown(png);
  // The right click has selected the picture, and the menu is built from the selection as well as
  // from the item passed in.
  EXPECT_EQ(Texts(tree->BuildContextMenu(png)),
            (std::vector<std::string>{"&Copy\tCtrl+C", "&Delete\tDel", "-", "Open Image Referring Pages",
                                      "&Export Image(s)", "Repl&ace Image", "Comp&ress\tCtrl+M", "Uncomp&ress\tCtrl+U",
                                      "-", "Proper&ties\tCtrl+P", "Mouse Over Preview Image\tF4", "-",
                                      "Show &Tree Tooltip\tCtrl+T"}));
  // A picture and a font together allow nothing of either.
  tree->OnLeftDown(Find({"Fonts", "Arial(12,Regular)"}), true);
  // The item is the same picture as before, but a font is now selected beside it. The picture's
  // commands disappear, and Copy and Delete stay in view grayed.
  EXPECT_EQ(Texts(tree->BuildContextMenu(png)),
            (std::vector<std::string>{"~&Copy\tCtrl+C", "~&Delete\tDel", "-", "Show &Tree Tooltip\tCtrl+T"}));
  // The image folder offers the import, which the frame runs.
  const TreeItem folder = Find({"Image Files"});
  tree->OnRightDown(folder);
  tree->OnLeftDown(folder, false);
  const auto menu = tree->BuildContextMenu(folder);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.front().id, CResTreeModel::kCmdImportImage);
  // The tree does not import by itself: it accepts the command and hands the id to its host.
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdImportImage));
  EXPECT_EQ(host.frameCommands, (std::vector<UINT>{CResTreeModel::kCmdImportImage}));
}

TEST_F(ResTreeTest, APictureInUseIsDeletedOnlyAfterTheQuestionAndUndoBringsItBack) {
  tree->SetActive(true);
  const TreeItem png = Find({"Image Files", "logo.png"});
  tree->OnLeftDown(png, false);
  // No: nothing goes.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // The key is handled even when the answer is No; the question's text and the unchanged labels
  // below show what happened.
  EXPECT_TRUE(tree->OnKey(127, false, false));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "Resource logo.png is still being used by one or more objects in this project. Are you sure you want "
            "to delete it ?\n");
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"logo.png", "photo.JPG"}));
  // Yes: it goes from the tree and from the button.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // The picture is looked up and selected anew before it is deleted through the method, this time
  // without the key.
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  EXPECT_EQ(tree->DeleteImages(), 1);
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"photo.JPG"}));
  // The button's image container stays in place and just loses its resource, so the button never
  // points to a deleted picture.
  EXPECT_EQ(button->GetInactivePropState(0)->GetImageContainer()->GetResourceItem(), nullptr);
  // Undo: back in the tree and on the button.
  document->Undo();
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"logo.png", "photo.JPG"}));
  // Undo gives back the same resource object and not a copy, so the pointer taken in SetUp
  // compares equal again.
  EXPECT_EQ(button->GetInactivePropState(0)->GetImageContainer()->GetResourceItem(), logo);
  // The item is found by its label again rather than by the old handle, and it has to lead to the
  // restored resource.
  EXPECT_EQ(tree->GetResourceOfItem(Find({"Image Files", "logo.png"})), logo);
}

// Each picture in turn: the project tree's selection goes, the pages that
// use the picture are opened (and made active) in the project's order,
// and the tree takes the selection state up again.
TEST_F(ResTreeTest, OpeningTheReferringPagesOpensThePagesThatShowThePicture) {
  CPrjItem* other = document->FindPageByName("Other");
  ASSERT_NE(other, nullptr);
  // Here the page itself shows the photo, through its own container and not through an object on
  // it. Such a page has to count as a referring page too.
  other->GetPageData()->GetResContainer().BindOwnedByPage(other, photo);
  std::vector<std::string> calls;
  // The frame's tree follows the document's kTreeSelectionWanted.
  struct TreeTap : qv::document::CDocumentListener {
    std::vector<std::string>* calls = nullptr;
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      using Selection = qv::document::CDocumentEvent::TreeSelection;
      // Other kinds of document events are left out, so the list holds tree selections and opened
      // pages alone.
      if (event.kind != qv::document::CDocumentEvent::kTreeSelectionWanted) return;
      if (event.treeSelection == Selection::kClear) calls->push_back("clear tree");
      if (event.treeSelection == Selection::kRefresh) calls->push_back("update tree");
    }
  } treeTap;
  treeTap.calls = &calls;
  // Events reach the tap from here on, so what the setup changed in the document is not in the
  // list.
  treeTap.ListenTo(document);
  qv::document::WindowServices services;
  // The page views and the tree events write to one list, which is what lets the test compare
  // their order.
  services.openPageView = [&](CPrjItem* page) { calls.push_back("open " + std::string(page->GetPageName())); };
  shell->GetProjectContext().windows = services;
  tree->SetActive(true);
  // The photo is picked first and the logo is added with the second argument true. The result
  // still begins with Lobby, the logo's page, so the order of the clicks does not decide.
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), false);
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), true);
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdOpenImagePages));
  // The service refers to a list local to this test, while the shell lives on until TearDown, so
  // it is taken out here.
  shell->GetProjectContext().windows = {};
  // The sequence clear, open, update runs once for a picture, so two pictures give it twice and
  // not one clear around both pages.
  EXPECT_EQ(calls, (std::vector<std::string>{"clear tree", "open Lobby", "update tree", "clear tree", "open Other",
                                             "update tree"}));
  // The page opened last stays the active one.
  EXPECT_EQ(document->GetActivePageItem(), other);
  // Takes the photo off the page's container again before the fixture closes the project.
  other->GetPageData()->GetResContainer().SetResourceItem(nullptr, FALSE);
}

// Keeps a copy of what each properties dialog would have shown. Both exports answer false, as if
// the designer had cancelled them.
class RecordingDialogs : public qv::windows::IResTreeDialogs {
 public:
  void ShowImageProperties(const qv::windows::CResImageProperties& p) override { images.push_back(p); }
  void ShowFontProperties(const qv::windows::CResFontProperties& p) override { fonts.push_back(p); }
  bool RunImageExport(qv::windows::CResourceExportModel&) override { return false; }
  bool RunSoundExport(qv::windows::CSoundExportModel&) override { return false; }
  void OpenFile(const CString&) override {}
  std::vector<qv::windows::CResImageProperties> images;
  std::vector<qv::windows::CResFontProperties> fonts;
};

TEST_F(ResTreeTest, ThePropertiesOfAPictureTellItsSizeColoursAndBits) {
  RecordingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  tree->SetActive(true);
  const TreeItem png = Find({"Image Files", "logo.png"});
  tree->OnLeftDown(png, false);
  // Ctrl+P, Enter and a double click each open it.
  EXPECT_TRUE(tree->OnKey('P', true, false));
  EXPECT_TRUE(tree->OnKey(13, false, false));
  tree->OnDoubleClick(png);
  ASSERT_EQ(dialogs.images.size(), 3u);
  const qv::windows::CResImageProperties& p = dialogs.images.front();
  EXPECT_EQ(p.title, "logo.png Properties");
  EXPECT_EQ(p.width, "4");
  EXPECT_EQ(p.height, "3");
  // The size is the number of bytes of the stored picture data, not of its pixels.
  EXPECT_EQ(p.size, CString(std::to_string(logo->GetData().size()).c_str()) + " Bytes");
  // Just the fixed start of the two bit texts is compared, so the test does not depend on the
  // colour depth behind it.
  EXPECT_EQ(p.originalBits.Left(10), "Original: ");
  EXPECT_EQ(p.displayBits.Left(9), "Display: ");
  // The dialog gets the resource's own picture and not a copy of it.
  EXPECT_EQ(p.original, logo->GetImageResource());
  // A folder, or two pictures, have no properties.
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), true);
  EXPECT_TRUE(tree->OnKey('P', true, false));
  // This is the first warning of the test, so the three ways of opening the dialog before it gave
  // none.
  EXPECT_EQ(host.warnings, 1);
  EXPECT_EQ(dialogs.images.size(), 3u);
}

TEST_F(ResTreeTest, ThePropertiesOfAFontTellItsSizeStyleAndUses) {
  RecordingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  tree->SetActive(true);
  tree->OnLeftDown(Find({"Fonts", "Arial(12,Regular)"}), false);
  EXPECT_EQ(tree->ShowProperties(), 1);
  ASSERT_EQ(dialogs.fonts.size(), 1u);
  // This refers to the copy the dialog received. It was made before the next button is added, so
  // its use count serves as the count before.
  const qv::windows::CResFontProperties& p = dialogs.fonts.front();
  EXPECT_EQ(p.size, "12");
  EXPECT_EQ(p.style, "Regular");
  // One more use per property state of another button in the font, in
  // its four state lists as far as its state counts reach.
  CDrawObj* another = AddButton(main, "Arial", 12);
  int uses = 0;
  // The highlighted lists are limited by the counts of the plain ones: inactive, active, then the
  // same two again, in the order of the lists below.
  const int counts[] = {another->m_nInactiveStateCount, another->m_nActiveStateCount, another->m_nInactiveStateCount,
                        another->m_nActiveStateCount};
  int list = 0;
  for (CDrawObjPropStateList* states :
       {another->GetInactiveStateList(), another->GetActiveStateList(), another->GetHighlightedInactiveStateList(),
        another->GetHighlightedActiveStateList()}) {
    int taken = 0;
    // The walk ends at the list's end or at the state count, whichever comes first, because a list
    // may hold more states than the object uses. A state without a font is passed over but still
    // counts as taken.
    for (POSITION at = states ? states->GetHeadPosition() : nullptr; at && taken < counts[list]; ++taken)
      if (auto* state = static_cast<CDrawObjPropState*>(states->GetNext(at)); state && state->GetFont()) ++uses;
    ++list;
  }
  // Without this the comparison below would also pass for a button that adds no use at all.
  EXPECT_GT(uses, 0);
  const int before = std::atoi(p.useCount.GetString());
  const qv::windows::CResFontProperties after = tree->GetFontProperties(Find({"Fonts", "Arial(12,Regular)"}));
  // The count is worked out afresh for this call: the count from before plus the new button's
  // uses.
  EXPECT_EQ(std::atoi(after.useCount.GetString()), before + uses);
  // Whether Arial is there depends on the computer, so the sample is checked against the model's
  // own answer.
  EXPECT_EQ(p.sample, p.installed ? "AaBbYyZz" : "Font Not Available");
  // A face the computer lacks is not available, in italic.
  const TreeItem missing = tree->InsertFontItem(project, "NoSuchFaceAnywhere(9,Bold)", true);
  // The item was put in the tree by hand and no object uses the font; its properties still come
  // from the key in its label.
  const qv::windows::CResFontProperties none = tree->GetFontProperties(missing);
  EXPECT_FALSE(none.installed);
  EXPECT_EQ(none.sample, "Font Not Available");
  EXPECT_EQ(none.font.lfItalic, 1);
  EXPECT_EQ(none.style, "Bold");
}

TEST_F(ResTreeTest, PreviewsSwitchWithF4AndRestAfterTheImagePropertiesUntilSwitchedOn) {
  RecordingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  tree->SetActive(true);
  const TreeItem png = Find({"Image Files", "logo.png"});
  const TreeItem font = Find({"Fonts", "Arial(12,Regular)"});
  EXPECT_TRUE(tree->IsMouseOverPreviewOn());
  EXPECT_EQ(tree->GetPreviewImage(png), logo->GetImageResource());
  EXPECT_TRUE(tree->HasFontPreview(font));
  // A font is previewed as a sample text and has no picture, so the two previews are asked for by
  // different methods.
  EXPECT_EQ(tree->GetPreviewImage(font), nullptr);
  EXPECT_EQ(tree->GetFontPreview(font).sample, "AaBbCc");
  EXPECT_EQ(tree->GetFontPreview(tree->InsertFontItem(project, "NoSuchFaceAnywhere(9,Bold)", true)).sample,
            "Uninstalled Font");
  // F4: off, stored.
  EXPECT_TRUE(tree->OnKey(0x73, false, false));
  EXPECT_FALSE(tree->IsMouseOverPreviewOn());
  // The default passed is "1", so reading "0" proves that the key stored the setting.
  EXPECT_EQ(GetQuorvelApp().GetProfileString("ProjectTree", "MouseOverPreviewImage", "1"), "0");
  EXPECT_EQ(tree->GetPreviewImage(png), nullptr);
  EXPECT_FALSE(tree->HasFontPreview(font));
  // The menu command switches the same setting as F4, here back on.
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdMouseOverPreview));
  EXPECT_TRUE(tree->IsMouseOverPreviewOn());
  // The image properties hold them off; the setting stays on.
  tree->OnLeftDown(png, false);
  EXPECT_EQ(tree->ShowProperties(), 1);
  // Two things decide whether previews show: the stored setting and a hold the image properties
  // put on them. The next check finds the setting still at "1".
  EXPECT_FALSE(tree->IsMouseOverPreviewOn());
  EXPECT_EQ(GetQuorvelApp().GetProfileString("ProjectTree", "MouseOverPreviewImage", "1"), "1");
  // While previews are held off, the switch ends the hold and does not turn the setting off.
  tree->ToggleMouseOverPreview();
  EXPECT_TRUE(tree->IsMouseOverPreviewOn());
}

TEST_F(ResTreeTest, AClosedProjectLeavesTheTree) {
  document->OnCloseDocument();
  // The tree is compared after a synchronisation, which has to drop the projects that are no
  // longer open.
  tree->SyncProjects();
  EXPECT_TRUE(tree->GetChildren(tree->GetRootItem()).empty());
}

}  // namespace

// Pictures copied in one project paste into another through its picture
// folder or the project itself (Ctrl+C, Ctrl+V or the menus), as one undo
// step; a picture of a name the project has is replaced only when the
// designer says so.
// A middle click makes the item's project the current one (shown bold)
// and leaves the selection.
TEST_F(ResTreeTest, AMiddleClickMakesTheItemsProjectCurrentAndKeepsTheSelection) {
  ASSERT_EQ(shell->OpenProjectFile(WriteEmptyProject("projects/second.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  // Both items are fetched after the synchronisation that added the second project.
  const TreeItem first = tree->GetProjectItemOf(document), other = tree->GetProjectItemOf(second);
  const TreeItem picture = Find({"Image Files", "logo.png"});
  tree->OnLeftDown(picture, false);
  // A left click makes the picture's project current as well, so the middle click below has
  // something to change.
  ASSERT_EQ(tree->GetCurrentProject(), document);
  tree->OnMiddleDown(other);
  EXPECT_EQ(tree->GetCurrentProject(), second);
  EXPECT_TRUE(tree->IsBold(other));
  EXPECT_FALSE(tree->IsBold(first));
  EXPECT_EQ(tree->GetSelection(), std::vector<TreeItem>{picture});
  // The item need not be a project: a picture leads to the project it belongs to.
  tree->OnMiddleDown(picture);
  EXPECT_EQ(tree->GetCurrentProject(), document);
}

TEST_F(ResTreeTest, PicturesAreCopiedAndPastedBetweenProjects) {
  tree->SetActive(true);
  ASSERT_EQ(shell->OpenProjectFile(WriteEmptyProject("projects/second.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  const TreeItem secondProject = tree->GetProjectItemOf(second);
  // Find starts from the first project, so the second one needs its own way to the picture folder.
  // The list is empty when there is no such folder, as in a new project, whose folder comes with
  // the first picture.
  auto labelsOf = [&](TreeItem projectItem) {
    for (TreeItem child : tree->GetChildren(projectItem))
      if (tree->GetText(child) == "Image Files") return Labels(child);
    return std::vector<std::string>{};
  };
  ASSERT_TRUE(labelsOf(secondProject).empty());
  // Nothing on the clipboard: the folder's Paste is grayed and Ctrl+V warns.
  qv::ui::EmptyClipboard();
  const int warnings = host.warnings;
  tree->OnLeftDown(secondProject, false);
  EXPECT_TRUE(tree->OnKey('V', true, false));
  EXPECT_EQ(host.warnings, warnings + 1);
  // The right click comes before the menu is built, as in the program, because it sets the
  // selection the menu depends on.
  auto menuOf = [&](TreeItem item) {
    tree->OnRightDown(item);
    return Texts(tree->BuildContextMenu(item));
  };
  const std::vector<std::string> projectMenu = menuOf(secondProject);
  EXPECT_EQ(projectMenu.back(), "Show &Tree Tooltip\tCtrl+T");
  // The entry is searched for with its "~", so it has to be there and grayed.
  EXPECT_NE(std::find(projectMenu.begin(), projectMenu.end(), "~&Paste\tCtrl+V"), projectMenu.end());

  // Copy both pictures of the first project.
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), true);
  EXPECT_EQ(menuOf(Find({"Image Files", "photo.JPG"})).front(), "&Copy\tCtrl+C");
  EXPECT_TRUE(tree->OnKey('C', true, false));
  // The count has not moved since the failed paste, so the copy gave no warning.
  EXPECT_EQ(host.warnings, warnings + 1);
  // Paste them through the second project's menu.
  const std::vector<std::string> withPictures = menuOf(secondProject);
  EXPECT_NE(std::find(withPictures.begin(), withPictures.end(), "&Paste\tCtrl+V"), withPictures.end());
  ASSERT_TRUE(tree->RunCommand(CResTreeModel::kCmdPasteImages));
  EXPECT_EQ(labelsOf(secondProject), (std::vector<std::string>{"logo.png", "photo.JPG"}));
  auto* pasted = second->FindResource(CResourceItem::kImage, "logo.png");
  ASSERT_NE(pasted, nullptr);
  // The second project gets a resource of its own with equal bytes. Editing or deleting one leaves
  // the other project's picture alone.
  EXPECT_NE(pasted, logo);
  EXPECT_EQ(pasted->GetData(), logo->GetData());
  // One undo step takes both out again.
  second->Undo();
  tree->SyncProjects();
  // The two pictures went in together, so a single Undo empties the folder.
  EXPECT_TRUE(labelsOf(secondProject).empty());

  // Into the project they came from, through its picture folder: the
  // designer is asked about each name; No keeps the project's own.
  second->Redo();
  // Redo puts the pictures back in the document, and the synchronisation makes sure the tree shows
  // them before the next paste.
  tree->SyncProjects();
  std::vector<std::string> asked;
  // Collects the questions and answers No, so a picture the project has already must stay as it
  // is.
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDNO;
  };
  tree->OnLeftDown(Find({"Image Files"}), false);
  EXPECT_TRUE(tree->OnKey('V', true, false));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "logo.png already exists. Would you like to replace with new image?");
  EXPECT_EQ(Labels(Find({"Image Files"})), (std::vector<std::string>{"logo.png", "photo.JPG"}));
  // The name would also match after a replacement; the same pointer shows that the project kept
  // its own picture.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "logo.png"), logo);
}

namespace {

// The tree's dialogs as a designer answers them: a chosen font, a
// replacement that succeeds, files imported.
class EditingDialogs : public RecordingDialogs {
 public:
  // Reports success without touching the picture: the tests check just that the tree asked, and
  // for which picture.
  bool ReplaceImage(CResourceItem& image) override {
    replaced.push_back(image.GetFileName().GetString());
    return true;
  }
  std::optional<LOGFONTA> ChooseFont(CPrjDoc&, const LOGFONTA& font) override {
    // Records the font the dialog would open with, whatever the answer is.
    started.push_back(font);
    return chosen;
  }
  void ImportImageFiles(CPrjDoc&, const std::vector<CString>& paths) override {
    for (const CString& path : paths) imported.push_back(std::string("image ") + path.GetString());
  }
  void ImportSoundFiles(CPrjDoc&, const std::vector<CString>& paths) override {
    for (const CString& path : paths) imported.push_back(std::string("sound ") + path.GetString());
  }
  // Left empty it means that the designer cancelled the font dialog.
  std::optional<LOGFONTA> chosen;
  std::vector<LOGFONTA> started;
  std::vector<std::string> replaced;
  std::vector<std::string> imported;
};

}  // namespace

// What the menu of a selection offers for replacing and compressing, by
// what is selected and whether the project is protected.
TEST_F(ResTreeTest, ReplaceAndCompressAreOfferedForPicturesAndFontsOfAnUnlockedProject) {
  tree->SetActive(true);
  // The selection is a list of label paths as Find takes them, and the menu is compared by the
  // entries it must hold and those it must not.
  struct Case {
    std::vector<std::vector<CString>> selection;
    bool locked;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {{{"Image Files", "logo.png"}},
       false,
       {"Repl&ace Image", "Comp&ress\tCtrl+M", "Uncomp&ress\tCtrl+U"},
       {"Repl&ace Font"}},
      // Two pictures compress together; only one is replaced.
      {{{"Image Files", "logo.png"}, {"Image Files", "photo.JPG"}},
       false,
       {"Comp&ress\tCtrl+M", "Uncomp&ress\tCtrl+U"},
       {"Repl&ace Image"}},
      {{{"Fonts", "Arial(12,Regular)"}}, false, {"Repl&ace Font"}, {"Repl&ace Image", "Comp&ress\tCtrl+M"}},
      // A protected project changes none of them.
      {{{"Image Files", "logo.png"}}, true, {}, {"Repl&ace Image", "Comp&ress\tCtrl+M", "Uncomp&ress\tCtrl+U"}},
      {{{"Fonts", "Arial(12,Regular)"}}, true, {}, {"Repl&ace Font"}},
  };
  for (const Case& c : cases) {
    // The lock is set before the menu is built and set anew in each round, so a locked case does
    // not reach into the next one.
    document->GetPrjData()->m_protect.m_bActive = c.locked;
    // The paths are all added with the second argument true, so the selection of the round before
    // has to be cleared first.
    tree->ClearSelection();
    for (const std::vector<CString>& path : c.selection) tree->OnLeftDown(Find(path), true);
    // The menu is asked for at the item selected last, and the whole selection still decides what
    // it offers.
    const std::vector<std::string> menu = Texts(tree->BuildContextMenu(Find(c.selection.back())));
    const std::string where = c.selection.back().back().GetString() + std::string(c.locked ? " locked" : "");
    for (const std::string& entry : c.present)
      EXPECT_NE(std::find(menu.begin(), menu.end(), entry), menu.end()) << where << ": " << entry;
    for (const std::string& entry : c.absent)
      EXPECT_EQ(std::find(menu.begin(), menu.end(), entry), menu.end()) << where << ": " << entry;
  }
  // The last case left the project locked. The folder menu below is to be seen in an unlocked one.
  document->GetPrjData()->m_protect.m_bActive = FALSE;
  // The picture folder offers the 16-bit conversion where the panel has it.
  tree->ClearSelection();
  tree->OnLeftDown(Find({"Image Files"}), false);
  const std::vector<std::string> folderMenu = Texts(tree->BuildContextMenu(Find({"Image Files"})));
  // Both sides are yes or no, so the test holds for a panel with 16-bit graphics and for one
  // without.
  EXPECT_EQ(std::find(folderMenu.begin(), folderMenu.end(), "&Convert to 16 Bits Images") != folderMenu.end(),
            pnlIsSupport16BitsGraphic() != FALSE);
}

TEST_F(ResTreeTest, CtrlMAndCtrlUCompressAndUncompressThePictureWhereObjectsShowIt) {
  tree->SetActive(true);
  CDrawObjPropState* face = button->GetInactivePropState(0);
  ASSERT_FALSE(face->IsCompressed());
  // The setup has changed the project already, so the flag is cleared to let the check below show
  // that compressing sets it.
  document->SetProjectModified(FALSE, FALSE);
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  EXPECT_TRUE(tree->OnKey('M', true, false));
  // The compression is a flag on the property state that shows the picture, not a change to the
  // picture's data.
  EXPECT_TRUE(face->IsCompressed());
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(tree->OnKey('U', true, false));
  EXPECT_FALSE(face->IsCompressed());
  // The menu's entries do the same.
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdCompressImages));
  EXPECT_TRUE(face->IsCompressed());
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdUncompressImages));
  EXPECT_FALSE(face->IsCompressed());
  // A picture no object shows changes nothing; a folder selected warns.
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), false);
  // No state shows the photo, so there is nothing to mark and the result is 0.
  EXPECT_EQ(document->CompressImages({photo}, TRUE), 0);
  const int warnings = host.warnings;
  tree->OnLeftDown(Find({"Image Files"}), false);
  EXPECT_TRUE(tree->OnKey('M', true, false));
  // The key is still handled, but with a folder selected it ends in one more warning.
  EXPECT_EQ(host.warnings, warnings + 1);
  EXPECT_FALSE(face->IsCompressed());
}

// Compress and Uncompress are each one step of the project: its undo
// gives every state its own flag back (a state compressed already stays
// so), its redo sets them again.
TEST_F(ResTreeTest, CompressingAPictureIsOneUndoStepOfTheProject) {
  tree->SetActive(true);
  CDrawObjPropState* face = button->GetInactivePropState(0);
  ASSERT_FALSE(face->IsCompressed());
  CActionHistory* history = document->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  // The steps are counted from here, so the checks do not depend on how many the setup left in the
  // history.
  const int steps = history->GetUndoCount();
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  ASSERT_TRUE(tree->RunCommand(CResTreeModel::kCmdCompressImages));
  ASSERT_TRUE(face->IsCompressed());
  EXPECT_EQ(history->GetUndoCount(), steps + 1);
  document->Undo();
  EXPECT_FALSE(face->IsCompressed());
  document->Redo();
  EXPECT_TRUE(face->IsCompressed());
  // Nothing to change: no step.
  ASSERT_TRUE(tree->RunCommand(CResTreeModel::kCmdCompressImages));
  // The state is compressed already, so the command is accepted but adds no step. Otherwise the
  // designer would need an Undo that does nothing.
  EXPECT_EQ(history->GetUndoCount(), steps + 1);
  ASSERT_TRUE(tree->RunCommand(CResTreeModel::kCmdUncompressImages));
  EXPECT_FALSE(face->IsCompressed());
  EXPECT_EQ(history->GetUndoCount(), steps + 2);
  document->Undo();
  // Undo gives back the flag from before the last step, which was set. It does not simply clear
  // it.
  EXPECT_TRUE(face->IsCompressed()) << "the uncompress undone";
}

TEST_F(ResTreeTest, TheSixteenBitConversionSwitchesWithOneUndoStep) {
  tree->SetActive(true);
  tree->OnLeftDown(Find({"Image Files"}), false);
  ASSERT_FALSE(tree->Is16BitConversionOn(Find({"Image Files"})));
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdConvert16Bit));
  EXPECT_TRUE(document->Is16BitConversionOn());
  // The document's answer and the field in the project data are checked side by side, as both have
  // to carry the setting.
  EXPECT_EQ(document->GetPrjData()->m_b16BitGraphics, 1);
  document->Undo();
  EXPECT_FALSE(document->Is16BitConversionOn());
  document->Redo();
  EXPECT_TRUE(document->Is16BitConversionOn());
}

TEST_F(ResTreeTest, ReplaceFontPutsTheChosenFontInEveryObjectAsOneUndoStep) {
  EditingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  tree->SetActive(true);
  const TreeItem arial = Find({"Fonts", "Arial(12,Regular)"});
  tree->OnLeftDown(arial, false);
  // Cancel, then an empty face (refused with its message): nothing changes.
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdReplaceFont));
  // The chosen font is still empty, so this was the cancelled round. The dialog was opened all the
  // same, with the font of the selected item.
  ASSERT_EQ(dialogs.started.size(), 1u);
  EXPECT_STREQ(dialogs.started.front().lfFaceName, "Arial");
  dialogs.chosen = LOGFONTA{};
  std::vector<std::string> said;
  // Keeps the text of the message box, which has to appear once for the refused font.
  answer = [&said](const qv::ui::MessageBoxRequest& request) {
    said.push_back(request.text.GetString());
    return IDOK;
  };
  tree->OnLeftDown(arial, false);
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdReplaceFont));
  EXPECT_EQ(said, (std::vector<std::string>{"Font name could not be empty"}));
  // Neither the cancelled round nor the refused one may leave a trace in the font folder.
  EXPECT_EQ(Labels(Find({"Fonts"})), (std::vector<std::string>{"Arial(12,Regular)", "Verdana(10,Regular)"}));
  // Georgia 14 bold takes Arial's place.
  LOGFONTA georgia = dialogs.started.front();
  qv::SetFaceName(georgia, "Georgia");
  // The integer result is -18, where 14 points are 18.67 pixels. The label below still has to read
  // 14.
  georgia.lfHeight = -14 * 96 / 72;
  georgia.lfWeight = 700;
  dialogs.chosen = georgia;
  tree->OnLeftDown(Find({"Fonts", "Arial(12,Regular)"}), false);
  // Counted just before the replacement, so the difference below is this command's alone.
  const int steps = document->GetUndoHistory()->GetUndoCount();
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdReplaceFont));
  EXPECT_EQ(Labels(Find({"Fonts"})), (std::vector<std::string>{"Georgia(14,Bold)", "Verdana(10,Regular)"}));
  // The tree's label is not enough: the button's own state must hold the new face as well.
  EXPECT_STREQ(button->GetInactivePropState(0)->GetFont()->lfFaceName, "Georgia");
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);
  document->Undo();
  // The fonts are read again from the objects before the labels are compared with those from the
  // start.
  tree->Refresh(*document);
  EXPECT_EQ(Labels(Find({"Fonts"})), (std::vector<std::string>{"Arial(12,Regular)", "Verdana(10,Regular)"}));
  EXPECT_STREQ(button->GetInactivePropState(0)->GetFont()->lfFaceName, "Arial");
  // Choosing the font it has already is no change.
  dialogs.chosen = dialogs.started.front();
  tree->OnLeftDown(Find({"Fonts", "Arial(12,Regular)"}), false);
  const int before = document->GetUndoHistory()->GetUndoCount();
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdReplaceFont));
  // Arial replaces itself here, so nothing differs and the history must not grow.
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), before);
}

TEST_F(ResTreeTest, ReplaceImageAsksTheProgramForTheOnePictureSelected) {
  EditingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  tree->SetActive(true);
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  EXPECT_TRUE(tree->RunCommand(CResTreeModel::kCmdReplaceImage));
  EXPECT_EQ(dialogs.replaced, (std::vector<std::string>{"logo.png"}));
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), true);
  // With a second picture selected the command is refused, and the count below shows that the
  // program was not asked again.
  EXPECT_FALSE(tree->RunCommand(CResTreeModel::kCmdReplaceImage));
  EXPECT_EQ(dialogs.replaced.size(), 1u);
}

// Pictures dragged onto another project (its item or picture folder) are
// copied there; onto their own project, a font or a sound folder they
// are refused.
TEST_F(ResTreeTest, PicturesDraggedOntoAnotherProjectAreCopiedThere) {
  tree->SetActive(true);
  ASSERT_EQ(shell->OpenProjectFile(WriteEmptyProject("projects/target.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  const TreeItem secondProject = tree->GetProjectItemOf(second);
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  tree->OnLeftDown(Find({"Image Files", "photo.JPG"}), true);
  EXPECT_TRUE(tree->CanDrag());
  // The number is what GetDropAction returns: 2 where the drop is taken and 4 where it is refused.
  struct Case {
    TreeItem target;
    int cursor;
    const char* what;
  };
  const Case cases[] = {
      {secondProject, 2, "the other project"},
      {project, 4, "its own project"},
      {Find({"Image Files"}), 4, "its own folder"},
      {Find({"Fonts"}), 4, "a fonts folder"},
      {Find({"Fonts", "Arial(12,Regular)"}), 4, "a font"},
      {kNoTreeItem, 4, "nothing (two pictures over no page view)"},
  };
  // The same two pictures are selected for all cases, so the target alone makes the difference.
  for (const Case& c : cases) EXPECT_EQ(tree->GetDropAction(c.target, false), c.cursor) << c.what;
  // A protected project takes no pictures.
  second->GetPrjData()->m_protect.m_bActive = TRUE;
  EXPECT_EQ(tree->GetDropAction(secondProject, false), 4);
  // The lock is tested in the drop as well as in the cursor, so a drop that comes anyway still
  // copies nothing.
  EXPECT_FALSE(tree->DropOnProject(secondProject));
  EXPECT_EQ(second->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  second->GetPrjData()->m_protect.m_bActive = FALSE;
  // A drop on the pictures' own project returns false, in line with the cursor 4 above.
  EXPECT_FALSE(tree->DropOnProject(project));
  ASSERT_TRUE(tree->DropOnProject(secondProject));
  ASSERT_NE(second->FindResource(CResourceItem::kImage, "logo.png"), nullptr);
  ASSERT_NE(second->FindResource(CResourceItem::kImage, "photo.JPG"), nullptr);
  // The project that took the pictures becomes the current one.
  EXPECT_EQ(tree->GetCurrentProject(), second);
  // Now onto its picture folder: the copies are asked about.
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDNO;
  };
  TreeItem secondFolder = kNoTreeItem;
  // The folder came with the copied pictures and lies in the second project, out of Find's reach,
  // so it is searched for here.
  for (TreeItem child : tree->GetChildren(secondProject))
    if (tree->GetText(child) == "Image Files") secondFolder = child;
  ASSERT_NE(secondFolder, kNoTreeItem);
  // Cleared first, so that the logo is the one picture dragged now.
  tree->ClearSelection();
  tree->OnLeftDown(Find({"Image Files", "logo.png"}), false);
  // The name exists in the target already and the cursor still allows the drop; the question comes
  // when the picture is dropped.
  EXPECT_EQ(tree->GetDropAction(secondFolder, false), 2);
  // The result is true although the designer answers No to the replacement.
  EXPECT_TRUE(tree->DropOnProject(secondFolder));
  EXPECT_FALSE(asked.empty());
  // A font cannot be dragged at all.
  tree->OnLeftDown(Find({"Fonts", "Arial(12,Regular)"}), false);
  EXPECT_FALSE(tree->CanDrag());
}

// Files dropped from the desktop: pictures and sounds by their extension
// into the current project, other files skipped; a sound the panel does
// not take is refused with its message and the rest still go.
TEST_F(ResTreeTest, FilesDroppedOnTheTreeAreImportedByTheirExtensions) {
  EditingDialogs dialogs;
  tree->SetDialogs(&dialogs);
  std::vector<std::string> said;
  answer = [&said](const qv::ui::MessageBoxRequest& request) {
    said.push_back(request.text.GetString());
    return IDOK;
  };
  // Dropped files go to the current project, and no item of the tree is clicked here, so the
  // project is made current through the application.
  GetQuorvelApp().SetActiveDocument(document);
  tree->OnDropFiles({"/tmp/a.png", "/tmp/notes.txt", "/tmp/b.Gif", "/tmp/music.mp3", "/tmp/bell.WAV", "/tmp/c.bmp"});
  // The imports follow the order of the dropped files, and "b.Gif" and "bell.WAV" show that the
  // extension's case does not matter. The text file is passed over silently, the MP3 with the
  // message below.
  EXPECT_EQ(dialogs.imported, (std::vector<std::string>{"image /tmp/a.png", "image /tmp/b.Gif", "sound /tmp/bell.WAV",
                                                        "image /tmp/c.bmp"}));
  EXPECT_EQ(said, (std::vector<std::string>{"Only .WAV sound files are supported by this panel"}));
}

// A right click on each kind of item shows that kind's entries, greyed and
// checked as the project stands, whole.
TEST_F(ResTreeTest, EachKindOfItemHasItsOwnContextMenu) {
  tree->SetActive(true);
  // The item is given as a function and looked up when its turn comes, right before its menu is
  // built.
  struct Case {
    const char* kind;
    std::function<TreeItem()> item;
    // The whole menu as one text: a line has the command's id, its label and the marks for grayed
    // and checked, and "-" is a separator. One string thus fixes ids, order and state together.
    const char* menu;
  };
  const Case cases[] = {
      {"root", [&] { return tree->GetRootItem(); },
       "1645 &New Project\tCtrl+N\n"
       "1646 &Open Project\tCtrl+O\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [grey] [check]\n"},
      {"project", [&] { return project; },
       "1648 C&lose\n"
       "1649 &Save\tCtrl+S [grey]\n"
       "1650 &Save As\n"
       "1671 Co&mpile Project\tF12\n"
       "-\n"
       "1687 &Import Image\n"
       "1693 Delete &Unused Images\n"
       "1694 Mouse Over Preview Image\tF4 [check]\n"
       "-\n"
       "1699 &Import Sound\n"
       "-\n"
       "1690 &Paste\tCtrl+V [grey]\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"image folder", [&] { return Find({"Image Files"}); },
       "1687 &Import Image\n"
       "1694 Mouse Over Preview Image\tF4 [check]\n"
       "-\n"
       "1690 &Paste\tCtrl+V [grey]\n"
       "-\n"
       "1714 &Convert to 16 Bits Images\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"image",
       [&] {
         return Find({"Image Files", "logo.png"});
       },
       "1689 &Copy\tCtrl+C\n"
       "1692 &Delete\tDel\n"
       "-\n"
       "1695 Open Image Referring Pages\n"
       "1688 &Export Image(s)\n"
       "1691 Repl&ace Image\n"
       "1696 Comp&ress\tCtrl+M\n"
       "1697 Uncomp&ress\tCtrl+U\n"
       "-\n"
       "1698 Proper&ties\tCtrl+P\n"
       "1694 Mouse Over Preview Image\tF4 [check]\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"font folder", [&] { return Find({"Fonts"}); }, "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
      {"font",
       [&] {
         return Find({"Fonts", "Arial(12,Regular)"});
       },
       "1730 Open Font Referring Pages\n"
       "1729 Repl&ace Font\n"
       "-\n"
       "1731 Proper&ties\tCtrl+P\n"
       "-\n"
       "1647 Show &Tree Tooltip\tCtrl+T [check]\n"},
  };
  // The same menus from the tree's own actions and from the frame's one
  // registry, where the project commands are the project tree's actions.
  for (const bool lent : {false, true}) {
    if (lent)
      tree->SetMenuActions([](void* situation, const qvui::ActionUse& use) {
        // The context lives just for this call, so it is used inside and not kept. The situation
        // comes untyped and must be the tree's MenuContext for the cast below.
        qv::windows::CommandContext context;
        context.resourceTreeMenu = static_cast<CResTreeModel::MenuContext*>(situation);
        use(winmodelstest::LibraryActions(), &context);
      });
    for (const Case& c : cases) {
      const TreeItem item = c.item();
      ASSERT_NE(item, 0u) << c.kind;
      // The right click selects the item first, so each menu is compared with the selection that
      // belongs to it.
      tree->OnRightDown(item);
      std::string listed;
      for (const CTreeMenuEntry& entry : tree->BuildContextMenu(item)) {
        if (entry.IsSeparator()) {
          listed += "-\n";
          continue;
        }
        listed += std::to_string(entry.id) + " " + entry.text.GetString() + (entry.IsGrayed() ? " [grey]" : "") +
                  (entry.IsChecked() ? " [check]" : "") + "\n";
      }
      // Both rounds are compared with the same text, so the two sets of actions must agree in
      // labels, graying and check marks.
      EXPECT_EQ(listed, c.menu) << c.kind << (lent ? " (the frame's registry)" : "");
    }
  }
  // Takes the lent actions away again, before the fixture ends the tree.
  tree->SetMenuActions({});
}

// Every entry of the resource tree's menu names one of its actions.
TEST(ResTreeMenuActions, EveryItemOfTheMenuNamesAnActionWithAHandler) {
  const qvui::CommandRegistry& actions = CResTreeModel::MenuActions();
  for (const CResTreeModel::MenuItem& item : CResTreeModel::MenuItems()) {
    // Entries that are generated when the menu is built, and those with id 0, have no fixed
    // command to look up.
    if (item.generate || item.id == 0) continue;
    EXPECT_TRUE(actions.HasHandler(item.id)) << item.id;
  }
}
