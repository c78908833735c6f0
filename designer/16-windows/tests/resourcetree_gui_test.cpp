// The resource tree as a designer uses it: the ResourceView tab, a
// picture imported from the project's context menu, the folders opened
// by a double click, and a picture that a button shows deleted with the
// Delete key (the question answered) and brought back by Edit > Undo.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>

#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/soundobj.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvmodel/rescontainer.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/resourcedialogs.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/restree.h"
#include "qvui/clipboard.h"
#include "qvundo/actionhistory.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CPageViewWindow;
using qv::windows::CResTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::CWorkspaceBar;
using qv::windows::CWorkspaceTree;
using qv::windows::TreeItem;
namespace cmd = qv::windows::cmd;

class ResourceTreeTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    MakeFrame();
    SizeFrame(1100, 800);
    demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    bar = frame->GetWorkspaceBar();
    ASSERT_NE(bar, nullptr);
    tree = bar->ResourceTree();
    model = &bar->ResourceModel();
    ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(demo) != 0; }));
    // The tab shows the resource tree.
    ASSERT_TRUE(ClickWorkspaceTab(0));
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
    PumpUntilIdle();
  }

  TreeItem Find(std::vector<CString> labels) const {
    TreeItem at = model->GetProjectItemOf(demo);
    for (const CString& label : labels) {
      TreeItem next = 0;
      for (TreeItem child : model->GetChildren(at))
        if (model->GetText(child) == label) next = child;
      if (!next) return 0;
      at = next;
    }
    return at;
  }
  // The middle of the item's label, once the tree shows it.
  wxPoint PointOf(TreeItem item) {
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    EXPECT_TRUE(id.IsOk());
    tree->EnsureVisible(id);
    wxRect rect;
    EXPECT_TRUE(
        WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  }
  void ClickItem(TreeItem item) {
    ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
    ASSERT_TRUE(m_mouse.Click(tree));
    ASSERT_TRUE(WaitUntil([&] { return model->IsSelected(item); }));
  }
  void DoubleClickItem(TreeItem item) {
    ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
    m_sim.MouseDblClick();
    WaitForButton(false);
  }
  // A right click on the item and the entry chosen with the keys.
  void ChooseFromMenu(TreeItem item, UINT id) {
    auto pending = std::make_shared<bool>(true);
    tree->Bind(wxEVT_MENU_OPEN, [this, pending, item, id](wxMenuEvent& event) {
      event.Skip();
      if (!*pending) return;
      *pending = false;
      int steps = 0;
      for (const CTreeMenuEntry& entry : model->BuildContextMenu(item)) {
        if (entry.IsSeparator() || entry.IsGrayed()) continue;
        ++steps;
        if (entry.id == id) break;
      }
      for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return !*pending; }));
  }
  void WritePicture(const std::string& name, int width = 24, int height = 16,
                    qv::image::Rgba colour = qv::image::Rgba{220, 120, 20, 255}) {
    qv::image::Image image(width, height, colour);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(std::filesystem::is_regular_file(File(name)));
  }
  void Shot(const char* name) {
    PumpUntilIdle();
    EXPECT_EQ(CheckShot(SettledClientShot(bar), name), "");
  }

  // A picture file imported through the project's Import Image.
  void ImportPicture(const std::string& file, const CString& label) {
    auto hand = ChooseFile("Select Resource(s) to Import", File(file), nullptr);
    ChooseFromMenu(model->GetProjectItemOf(demo), CResTreeModel::kCmdImportImage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && Find({"Image Files", label}) != 0; }, 10000)) << Said();
    model->SetExpanded(Find({"Image Files"}), true);
  }
  // A page of its own whose background is the picture, shown in its tab.
  CPrjItem* WallPage(CResourceItem* picture) {
    CPrjItem* page = demo->CreatePageItem("Wall", FALSE);
    if (!page) return nullptr;
    page->GetPageData()->GetResContainer().BindOwnedByPage(page, picture);
    page->GetPageData()->GetResContainer().SetResourceName(picture->GetFileName());
    frame->SyncProjects();
    frame->ShowPage(*demo, *page);
    if (!WaitUntil([&] { return FindTab(frame, page) >= 0; })) return nullptr;
    ClickTab(page);
    if (!WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; })) return nullptr;
    return page;
  }
  // The first button of the demo whose first state holds a picture, now
  // showing the resource.
  CDrawObj* ButtonShowing(CResourceItem* picture) {
    CPrjDocIterator pages(demo);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
      CObList* list = page->GetDrawObjList();
      for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
            object && object->GetClassID() == 20 && object->GetInactivePropState(0) &&
            object->GetInactivePropState(0)->GetImageContainer()) {
          CResContainer* face = object->GetInactivePropState(0)->GetImageContainer();
          face->BindOwned(object, picture);
          face->SetResourceName(picture->GetFileName());
          return object;
        }
    }
    return nullptr;
  }
  // A second project of the demo's panel, open in the tree.
  CPrjDoc* OpenSecondProject(const char* name) {
    const CString path(File(std::string("projects/") + name).c_str());
    {
      auto written = std::make_unique<CPrjDoc>();
      written->UseProjectContext(&shell->GetProjectContext());
      EXPECT_TRUE(written->NewProjectOfType(path, demo->GetPanelType()));
      EXPECT_NE(written->CreatePageItem("Home", FALSE), nullptr);
      EXPECT_TRUE(written->OnSaveDocument(path));
      DropProject(written);
    }
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    CPrjDoc* other = shell->GetLastOpenedDocument();
    frame->SyncProjects();
    EXPECT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(other) != 0; }));
    EXPECT_TRUE(ClickWorkspaceTab(0));
    return other;
  }

  CPrjDoc* demo = nullptr;
  CWorkspaceBar* bar = nullptr;
  CWorkspaceTree* tree = nullptr;
  CResTreeModel* model = nullptr;
};

TEST_F(ResourceTreeTest, APictureImportedFromTheContextMenuIsListedAndDeletedWithUndo) {
  const TreeItem project = model->GetProjectItemOf(demo);
  EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Quorvel Resources");
  // Import Image from the project's menu, through the file dialog.
  WritePicture("pictures/sunset.png");
  {
    auto hand = ChooseFile("Select Resource(s) to Import", File("pictures/sunset.png"), nullptr);
    ChooseFromMenu(project, CResTreeModel::kCmdImportImage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && Find({"Image Files", "sunset.png"}) != 0; }, 10000)) << Said();
  }
  // A double click opens the folder; its image follows.
  const TreeItem folder = Find({"Image Files"});
  if (model->IsExpanded(folder)) DoubleClickItem(folder);
  DoubleClickItem(folder);
  ASSERT_TRUE(WaitUntil([&] { return model->IsExpanded(folder) && tree->IsExpanded(tree->ItemOf(folder)); }));
  EXPECT_EQ(model->GetImage(folder), CResTreeModel::kImageImageFolderOpen);
  Shot("resource-tree.png");

  // A double click on the picture shows its properties; Enter closes them.
  {
    std::string width;
    auto hand = std::make_unique<DialogHand>("sunset.png Properties", [&](wxDialog& dialog) {
      if (auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow("m_width")))
        width = text->GetLabel().utf8_string();
      Shoot(dialog, "resource-image-properties.png");
      m_sim.Char(WXK_RETURN);
    });
    DoubleClickItem(Find({"Image Files", "sunset.png"}));
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && !ShownDialog("sunset.png Properties"); }, 10000)) << Said();
    EXPECT_EQ(width, "24");
  }

  // The demo's first button shows the picture.
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "sunset.png");
  ASSERT_NE(picture, nullptr);
  CDrawObj* button = nullptr;
  CPrjDocIterator pages(demo);
  for (CPrjItem* page = pages.GetFirstPage(); page && !button; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos && !button;)
      if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
          object && object->GetClassID() == 20 && object->GetInactivePropState(0) &&
          object->GetInactivePropState(0)->GetImageContainer())
        button = object;
  }
  ASSERT_NE(button, nullptr);
  CResContainer* face = button->GetInactivePropState(0)->GetImageContainer();
  face->BindOwned(button, picture);
  face->SetResourceName("sunset.png");

  // Delete: the question, answered Yes; the picture leaves the tree and
  // the button.
  messages.clear();
  ClickItem(Find({"Image Files", "sunset.png"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "sunset.png"}) == 0; })) << Said();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(),
            "Resource sunset.png is still being used by one or more objects in this project. Are you sure you want "
            "to delete it ?\n");
  EXPECT_EQ(face->GetResourceItem(), nullptr);
  Shot("resource-tree-deleted.png");

  // Edit > Undo brings it back, in the tree and on the button.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] {
    return Find({"Image Files", "sunset.png"}) != 0 && tree->ItemOf(Find({"Image Files", "sunset.png"})).IsOk();
  })) << Said();
  EXPECT_EQ(face->GetResourceItem(), picture);
  Shot("resource-tree-undone.png");
}

TEST_F(ResourceTreeTest, APictureDraggedOntoAButtonIsShownInItsStateAndUndoTakesItAway) {
  // The demo's main page, opened from its tab.
  CPrjItem* page = demo->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  ClickTab(page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  CPageViewWindow* view = frame->ActivePageView();
  // A button of the page, the topmost under its middle.
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 560, 300, 720, 380);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  CResContainer* face = button->GetInactivePropState(-1)->GetImageContainer();
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->GetResourceItem(), nullptr);
  // The demo's logo, dragged from the tree to the button's middle.
  const TreeItem logo = Find({"Image Files", "demo_logo.bmp"});
  ASSERT_NE(logo, 0);
  model->SetExpanded(Find({"Image Files"}), true);
  CRect rect(button->GetPosition());
  view->View()->DocToClient(rect);
  const wxPoint target =
      tree->ScreenToClient(view->ClientToScreen(wxPoint(rect.CenterPoint().x, rect.CenterPoint().y)));
  // The press on the picture selects it and starts the drag.
  ASSERT_TRUE(m_mouse.Drag(tree, PointOf(logo), target, 8));
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "demo_logo.bmp");
  ASSERT_TRUE(WaitUntil([&] { return face->GetResourceItem() == picture; })) << Said();
  EXPECT_EQ(button->GetInactivePropState(-1)->GetImageName(), "demo_logo.bmp");
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-drag-onto-button.png"), "");
  // Edit > Undo: the button shows no picture again.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] {
    CDrawObjPropState* state = button->GetInactivePropState(-1);
    return state && state->GetImageContainer() && state->GetImageContainer()->GetResourceItem() == nullptr;
  })) << Said();
}

TEST_F(ResourceTreeTest, ThePointerOverAPictureOrAFontShowsItsPreviewAndF4SwitchesThemOff) {
  qv::windows::CResTreePreview& preview = bar->ResourcePreview();
  model->SetExpanded(Find({"Image Files"}), true);
  model->SetExpanded(Find({"Fonts"}), true);
  const TreeItem logo = Find({"Image Files", "demo_logo.bmp"});
  const TreeItem font = model->GetChildren(Find({"Fonts"})).front();
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(logo)));
  ASSERT_TRUE(WaitUntil([&] { return preview.IsShown() && OnScreen(preview.GetWindow()); }));
  // Beside the bar, which docks at the frame's left.
  EXPECT_GT(preview.GetWindow()->GetScreenRect().GetLeft(), tree->GetScreenRect().GetRight());
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(bar->GetScreenRect().Union(ScreenPlaceOf(preview.GetWindow()))),
                      "resource-preview-image.png"),
            "");
  // Over a font: the sample, the picture gone.
  wxWindow* imagePopup = preview.GetWindow();
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(font)));
  ASSERT_TRUE(WaitUntil([&] { return preview.IsShown() && preview.GetWindow() != imagePopup; }));
  EXPECT_FALSE(imagePopup->IsShown());
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(bar->GetScreenRect().Union(ScreenPlaceOf(preview.GetWindow()))),
                      "resource-preview-font.png"),
            "");
  // A press in the tree hides it.
  ASSERT_TRUE(m_mouse.Click(tree));
  ASSERT_TRUE(WaitUntil([&] { return !preview.IsShown(); }));
  // F4: no previews any more.
  Press(WXK_F4);
  ASSERT_TRUE(WaitUntil([&] { return !model->IsMouseOverPreviewOn(); }));
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(logo)));
  PumpUntilIdle();
  EXPECT_FALSE(preview.IsShown());
  Press(WXK_F4);
  ASSERT_TRUE(WaitUntil([&] { return model->IsMouseOverPreviewOn(); }));
}

TEST_F(ResourceTreeTest, TheFontsOfTheDemosTextsAreListed) {
  const TreeItem fonts = Find({"Fonts"});
  ASSERT_NE(fonts, 0);
  std::vector<std::string> listed;
  for (TreeItem font : model->GetChildren(fonts)) listed.push_back(model->GetText(font).GetString());
  EXPECT_EQ(listed, std::vector<std::string>{"Arial(12,Regular)"});
  DoubleClickItem(fonts);
  ASSERT_TRUE(WaitUntil([&] { return model->IsExpanded(fonts); }));
  for (TreeItem font : model->GetChildren(fonts)) {
    const CString key = model->GetText(font);
    EXPECT_GT(key.Find('('), 0) << key.GetString();
    EXPECT_EQ(key.Right(1), ")");
  }
  Shot("resource-tree-fonts.png");
  // A double click on a font shows its properties.
  const TreeItem font = model->GetChildren(fonts).front();
  std::string size;
  auto hand = std::make_unique<DialogHand>("Font Property", [&](wxDialog& dialog) {
    if (auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow("m_fontSize")))
      size = text->GetLabel().utf8_string();
    Shoot(dialog, "resource-font-properties.png");
    m_sim.Char(WXK_RETURN);
  });
  ClickItem(font);
  DoubleClickItem(font);
  ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && !ShownDialog("Font Property"); }, 10000)) << Said();
  const CString key = model->GetText(font);
  const int open = key.Find('('), comma = key.Find(',');
  EXPECT_EQ(size, std::string(key.Mid(open + 1, comma - open - 1).GetString()));
}

// A picture copied with Ctrl+C in the demo pastes into a second project
// through the project's Paste; Ctrl+V on its picture folder then asks
// before the name is taken again.
TEST_F(ResourceTreeTest, APictureCopiedInOneProjectPastesIntoAnother) {
  CPrjDoc* other = OpenSecondProject("other.qvp");
  ASSERT_FALSE(HasFailure());
  ASSERT_NE(other, demo);
  auto otherFolder = [&] {
    for (TreeItem child : model->GetChildren(model->GetProjectItemOf(other)))
      if (model->GetText(child) == "Image Files") return child;
    return TreeItem(0);
  };
  auto otherPictures = [&] {
    std::vector<std::string> names;
    if (const TreeItem folder = otherFolder())
      for (TreeItem child : model->GetChildren(folder)) names.push_back(model->GetText(child).GetString());
    return names;
  };
  const std::vector<std::string> before = otherPictures();
  ASSERT_EQ(std::find(before.begin(), before.end(), "demo_logo.bmp"), before.end());
  // Copy the demo's logo with the keys.
  model->SetExpanded(Find({"Image Files"}), true);
  ClickItem(Find({"Image Files", "demo_logo.bmp"}));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::document::kImageClipboardFormat); }))
      << Said();
  // A middle click on the other project makes it the current one and
  // keeps the copied picture selected.
  const TreeItem otherProject = model->GetProjectItemOf(other);
  const TreeItem copied = Find({"Image Files", "demo_logo.bmp"});
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(otherProject)));
  m_sim.MouseClick(wxMOUSE_BTN_MIDDLE);
  ASSERT_TRUE(WaitUntil([&] { return model->GetCurrentProject() == other; })) << Said();
  EXPECT_TRUE(model->IsBold(otherProject));
  EXPECT_TRUE(model->IsSelected(copied));
  // Paste from the other project's menu (it has no picture folder yet).
  ClickItem(otherProject);
  ChooseFromMenu(otherProject, CResTreeModel::kCmdPasteImages);
  ASSERT_TRUE(WaitUntil([&] { return other->FindResource(CResourceItem::kImage, "demo_logo.bmp") != nullptr; }))
      << Said();
  CResourceItem* pasted = other->FindResource(CResourceItem::kImage, "demo_logo.bmp");
  EXPECT_EQ(pasted->GetData(), demo->FindResource(CResourceItem::kImage, "demo_logo.bmp")->GetData());
  model->SetExpanded(otherProject, true);
  model->SetExpanded(otherFolder(), true);
  ASSERT_TRUE(WaitUntil([&] {
    const auto names = otherPictures();
    return std::find(names.begin(), names.end(), "demo_logo.bmp") != names.end();
  }));
  model->SetExpanded(model->GetProjectItemOf(demo), false);
  ClickItem(otherFolder());
  Shot("resource-tree-pasted.png");
  // Ctrl+V on its picture folder now: the replace question names the
  // picture, and No keeps the project's own.
  {
    const wxString title = qv::windows::CConfirmFileReplaceModel::kTitle;
    std::string question;
    DialogHand hand(title, [&](wxDialog& dialog) {
      if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("m_text")))
        question = text->GetValue().utf8_string();
      Shoot(dialog, "resource-image-replace.png");
      Click(dialog.FindWindow(wxID_NO));
    });
    Press('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog(title); }, 10000)) << Said();
    EXPECT_NE(question.find("demo_logo.bmp"), std::string::npos) << question;
  }
  EXPECT_EQ(other->FindResource(CResourceItem::kImage, "demo_logo.bmp"), pasted);
  EXPECT_EQ(other->GetUndoHistory()->GetUndoCount(), 1);
}

// Replace Image from the picture's menu: the replacement file chosen in
// "Select Replacement Resource" is shown wherever the picture was, under
// the file's name; a file named as another picture of the project is
// refused; Edit > Undo brings the old picture and its name back.
TEST_F(ResourceTreeTest, APictureReplacedFromItsMenuShowsTheNewFileAndUndoBringsTheOldBack) {
  WritePicture("pictures/sunset.png");
  WritePicture("pictures/dawn.png", 8, 8);
  WritePicture("replacement/evening.png", 40, 30);
  ImportPicture("pictures/sunset.png", "sunset.png");
  ImportPicture("pictures/dawn.png", "dawn.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "sunset.png");
  ASSERT_NE(picture, nullptr);
  CDrawObj* button = ButtonShowing(picture);
  ASSERT_NE(button, nullptr);
  CResContainer* face = button->GetInactivePropState(0)->GetImageContainer();
  auto shownWidth = [&] {
    auto* shown = face ? dynamic_cast<CResourceItem*>(face->GetResourceItem()) : nullptr;
    return shown && shown->GetImageResource() ? shown->GetImageResource()->GetWidth() : -1;
  };
  ASSERT_EQ(shownWidth(), 24);
  const TreeItem sunset = Find({"Image Files", "sunset.png"});
  ClickItem(sunset);
  {
    auto hand =
        ChooseFile("Select Replacement Resource", File("replacement/evening.png"), "resource-replace-image.png");
    ChooseFromMenu(sunset, CResTreeModel::kCmdReplaceImage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && shownWidth() == 40; }, 10000)) << Said();
  }
  // The tree and the button name the new file.
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "evening.png"}) != 0; })) << Said();
  EXPECT_EQ(Find({"Image Files", "sunset.png"}), 0);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "sunset.png"), nullptr);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "evening.png")->GetImageResource()->GetWidth(), 40);
  EXPECT_EQ(face->GetResourceName(), "evening.png");
  Shot("resource-tree-replaced.png");
  // A replacement named as the project's other picture.
  messages.clear();
  {
    ClickItem(Find({"Image Files", "evening.png"}));
    auto hand = ChooseFile("Select Replacement Resource", File("pictures/dawn.png"), nullptr);
    ChooseFromMenu(Find({"Image Files", "evening.png"}), CResTreeModel::kCmdReplaceImage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && !messages.empty(); }, 10000)) << Said();
  }
  EXPECT_EQ(messages.front(),
            "The selected resource name already exists in the project.  Either remove the existing resource or rename "
            "the replacement graphic resource.");
  EXPECT_EQ(shownWidth(), 40);
  // The refusal was the project's report, shown by the frame; the tree is
  // as it was.
  EXPECT_NE(Find({"Image Files", "evening.png"}), 0);
  Shot("resource-tree-replace-refused.png");
  // Edit > Undo: the old picture again, under its name.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return shownWidth() == 24 && Find({"Image Files", "sunset.png"}) != 0; })) << Said();
  EXPECT_EQ(Find({"Image Files", "evening.png"}), 0);
  EXPECT_EQ(face->GetResourceItem(), picture);
  EXPECT_EQ(face->GetResourceName(), "sunset.png");
}

// Replace Image on a picture a page's background shows: the background
// shows the replacement at once, under its file's name, as one undo step;
// Edit > Undo brings the old picture back to the background, Redo the new.
TEST_F(ResourceTreeTest, APageBackgroundsPictureReplacedFromItsMenuIsOneUndoStep) {
  WritePicture("pictures/wall.png", 24, 16);
  WritePicture("replacement/brick.png", 64, 48, qv::image::Rgba{40, 90, 200, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = WallPage(picture);
  ASSERT_NE(page, nullptr);
  CResContainer& back = page->GetPageData()->GetResContainer();
  auto width = [&] {
    auto* shown = dynamic_cast<CResourceItem*>(back.GetResourceItem());
    return shown && shown->GetImageResource() ? shown->GetImageResource()->GetWidth() : -1;
  };
  ASSERT_EQ(width(), 24);
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  const TreeItem wall = Find({"Image Files", "wall.png"});
  ClickItem(wall);
  {
    auto hand = ChooseFile("Select Replacement Resource", File("replacement/brick.png"), nullptr);
    ChooseFromMenu(wall, CResTreeModel::kCmdReplaceImage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && width() == 64; }, 10000)) << Said();
  }
  // A new resource of the file's name is the background's; one step more.
  EXPECT_EQ(back.GetResourceItem(), demo->FindResource(CResourceItem::kImage, "brick.png"));
  EXPECT_EQ(back.GetResourceName(), "brick.png");
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "wall.png"), nullptr);
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-replaced.png"), "");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return width() == 24; })) << Said();
  EXPECT_EQ(back.GetResourceItem(), picture);
  EXPECT_EQ(back.GetResourceName(), "wall.png");
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-undone.png"), "");
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return width() == 64; })) << Said();
}

// A page whose background is a picture of the project, saved (File >
// Save), closed (File > Close) and opened again (File > Open): the page
// shows its picture again, and the picture counts the page as its user.
TEST_F(ResourceTreeTest, APageBackgroundShowsItsPictureAgainWhenTheProjectIsOpenedAgain) {
  WritePicture("pictures/wall.png", 48, 32, qv::image::Rgba{200, 60, 40, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(WallPage(picture), nullptr);
  const CString path = demo->GetProjectFilePath();
  frame->SetFocus();
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return !demo->GetModifiedFlag() && !demo->IsModified(); }, 10000)) << Said();
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); })) << Said();
  demo = nullptr;
  {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", path.GetString(), nullptr);
    Choose(cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return files->Seen() && shell->GetLastOpenedDocument(); }, 20000)) << Said();
  }
  CPrjDoc* reopened = shell->GetLastOpenedDocument();
  ASSERT_NE(reopened, nullptr);
  CPrjItem* page = reopened->FindPageByName("Wall");
  ASSERT_NE(page, nullptr);
  CResourceItem* shown = reopened->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(), shown);
  ASSERT_NE(page->GetBackgroundImage(), nullptr);
  EXPECT_EQ(page->GetBackgroundImage()->GetWidth(), 48);
  EXPECT_EQ(shown->GetPageRefCount(page), 1);
  // The page's tab is brought to the top (clicked when the frame did not
  // show it by itself).
  frame->ShowPage(*reopened, *page);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, page) >= 0; }));
  auto onTop = [&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; };
  if (!WaitUntil(onTop, 3000)) ClickTab(page);
  ASSERT_TRUE(WaitUntil(onTop));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-reopened.png"), "");
}

// A page whose background is a picture of its project, copied in the
// project tree (Ctrl+C) and pasted into a page of a second project
// (Ctrl+V): the picture comes along into the second project's resources
// and the pasted page shows it as its background there.
TEST_F(ResourceTreeTest, APageWithABackgroundPastedIntoAnotherProjectBringsItsPictureAlong) {
  WritePicture("pictures/wall.png", 48, 32, qv::image::Rgba{30, 160, 90, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = WallPage(picture);
  ASSERT_NE(page, nullptr);
  CPrjDoc* other = OpenSecondProject("backdrop.qvp");
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(other->FindResource(CResourceItem::kImage, "wall.png"), nullptr);
  CPrjItem* home = other->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(ClickWorkspaceTab(1));
  ClickInTree(page);
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return GetQuorvelApp().GetCopySourceDoc() == demo &&
           qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat);
  })) << Said();
  ClickInTree(home);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == other; })) << Said();
  auto pastedPage = [&] { return other->FindPageByName("Wall"); };
  RepeatUntil([&] { Press('v', wxMOD_CONTROL); }, [&] { return pastedPage() != nullptr; }, 3, 5000);
  ASSERT_TRUE(WaitUntil([&] { return pastedPage() != nullptr; }, 10000)) << Said();
  CPrjItem* pasted = pastedPage();
  CResourceItem* brought = other->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(brought, nullptr);
  EXPECT_EQ(brought->GetData(), picture->GetData());
  const CResContainer& back = pasted->GetPageData()->GetResContainer();
  EXPECT_EQ(back.GetResourceName(), "wall.png");
  EXPECT_EQ(back.GetResourceItem(), brought);
  // The second project's resource tree lists the picture.
  ASSERT_TRUE(ClickWorkspaceTab(0));
  auto otherPictures = [&] {
    for (TreeItem child : model->GetChildren(model->GetProjectItemOf(other)))
      if (model->GetText(child) == "Image Files") return child;
    return TreeItem(0);
  };
  ASSERT_TRUE(WaitUntil([&] { return otherPictures() != 0; })) << Said();
  model->SetExpanded(model->GetProjectItemOf(demo), false);
  model->SetExpanded(model->GetProjectItemOf(other), true);
  model->SetExpanded(otherPictures(), true);
  bool listed = false;
  for (TreeItem child : model->GetChildren(otherPictures())) listed = listed || model->GetText(child) == "wall.png";
  EXPECT_TRUE(listed);
  // The page's tab is brought to the top (clicked when the frame did not
  // show it by itself).
  frame->ShowPage(*other, *pasted);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, pasted) >= 0; }));
  auto onTop = [&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == pasted; };
  if (!WaitUntil(onTop, 3000)) ClickTab(pasted);
  ASSERT_TRUE(WaitUntil(onTop));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-pasted-page-background.png"), "");
}

// Open Image Referring Pages from a picture's menu: the page whose
// background it is gets its tab and becomes the page shown, and the
// project tree's earlier selection gives way to that page.
TEST_F(ResourceTreeTest, OpenImageReferringPagesFromAPicturesMenuOpensThePageThatShowsIt) {
  WritePicture("pictures/wall.png", 48, 32, qv::image::Rgba{40, 160, 90, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = demo->CreatePageItem("Wall", FALSE);
  ASSERT_NE(page, nullptr);
  page->GetPageData()->GetResContainer().BindOwnedByPage(page, picture);
  page->GetPageData()->GetResContainer().SetResourceName(picture->GetFileName());
  frame->SyncProjects();
  ASSERT_LT(FindTab(frame, page), 0);
  // Another page picked in the project tree before.
  qv::windows::CPrjTreeModel& pages = bar->ProjectModel();
  pages.SyncProjects();
  const TreeItem wallItem = pages.GetPageItem(page);
  ASSERT_NE(wallItem, qv::windows::kNoTreeItem);
  CPrjDocIterator walk(demo);
  const TreeItem otherItem = pages.GetPageItem(walk.GetFirstPage());
  ASSERT_NE(otherItem, qv::windows::kNoTreeItem);
  ASSERT_NE(otherItem, wallItem);
  pages.SelectOnly(otherItem);
  const TreeItem wall = Find({"Image Files", "wall.png"});
  ClickItem(wall);
  ChooseFromMenu(wall, CResTreeModel::kCmdOpenImagePages);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, page) >= 0; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  EXPECT_EQ(demo->GetActivePageItem(), page);
  // The tree's selection is the page brought up, alone.
  EXPECT_TRUE(WaitUntil([&] { return pages.GetSelection() == std::vector<TreeItem>{wallItem}; }));
  EXPECT_TRUE(model->IsSelected(wall));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-open-referring-page.png"), "");
}

// Delete from the menu of a picture that only a page background shows:
// after the in-use question (Yes) the picture leaves the project and the
// page shows no background; Edit > Undo gives the page its background back.
TEST_F(ResourceTreeTest, APageBackgroundsPictureDeletedFromItsMenuLeavesThePageAndComesBackWithUndo) {
  WritePicture("pictures/wall.png", 24, 16, qv::image::Rgba{200, 60, 40, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = WallPage(picture);
  ASSERT_NE(page, nullptr);
  CResContainer& back = page->GetPageData()->GetResContainer();
  const TreeItem wall = Find({"Image Files", "wall.png"});
  ClickItem(wall);
  messages.clear();
  ChooseFromMenu(wall, CResTreeModel::kCmdDeleteImages);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindResource(CResourceItem::kImage, "wall.png") == nullptr; })) << Said();
  EXPECT_NE(Said().find("Resource wall.png is still being used"), std::string::npos) << Said();
  EXPECT_EQ(back.GetResourceItem(), nullptr);
  EXPECT_EQ(back.GetResourceName(), "");
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "wall.png"}) == 0; }));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-deleted-from-menu.png"), "");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindResource(CResourceItem::kImage, "wall.png") == picture; })) << Said();
  EXPECT_EQ(back.GetResourceItem(), picture);
  EXPECT_EQ(back.GetResourceName(), "wall.png");
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "wall.png"}) != 0; }));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-delete-undone-from-menu.png"), "");
}

// Compress and Uncompress from the menu of a picture that a button shows.
TEST_F(ResourceTreeTest, CompressFromAPicturesMenuCompressesItWhereAButtonShowsItAndTheFolderSwitches16Bits) {
  model->SetExpanded(Find({"Image Files"}), true);
  CResourceItem* logo = demo->FindResource(CResourceItem::kImage, "demo_logo.bmp");
  ASSERT_NE(logo, nullptr);
  CDrawObj* button = ButtonShowing(logo);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* face = button->GetInactivePropState(0);
  ASSERT_FALSE(face->IsCompressed());
  const TreeItem item = Find({"Image Files", "demo_logo.bmp"});
  ClickItem(item);
  ChooseFromMenu(item, CResTreeModel::kCmdCompressImages);
  ASSERT_TRUE(WaitUntil([&] { return face->IsCompressed() != FALSE; })) << Said();
  EXPECT_TRUE(demo->IsModified());
  // Edit > Undo takes it back, Redo compresses it again.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return face->IsCompressed() == FALSE; })) << Said();
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return face->IsCompressed() != FALSE; })) << Said();
  // Ctrl+U takes it back.
  ClickItem(item);
  Press('u', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return face->IsCompressed() == FALSE; })) << Said();

  // The picture folder's "Convert to 16 Bits Images" switches the
  // project's conversion; the menu shows it checked; Undo switches back.
  const TreeItem folder = Find({"Image Files"});
  ASSERT_FALSE(demo->Is16BitConversionOn());
  ClickItem(folder);
  ChooseFromMenu(folder, CResTreeModel::kCmdConvert16Bit);
  ASSERT_TRUE(WaitUntil([&] { return demo->Is16BitConversionOn() != FALSE; })) << Said();
  bool checked = false;
  for (const CTreeMenuEntry& entry : model->BuildContextMenu(folder))
    if (entry.id == CResTreeModel::kCmdConvert16Bit) checked = entry.IsChecked();
  EXPECT_TRUE(checked);
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return demo->Is16BitConversionOn() == FALSE; })) << Said();
}

// Replace Font from a font's menu: the font picker opens on the font, a
// new size is chosen, and the tree lists the new font instead; Edit >
// Undo puts the old one back.
TEST_F(ResourceTreeTest, AFontReplacedFromItsMenuIsListedInsteadAndUndoPutsItBack) {
  const TreeItem fonts = Find({"Fonts"});
  ASSERT_NE(fonts, 0);
  model->SetExpanded(fonts, true);
  const TreeItem font = model->GetChildren(fonts).front();
  const CString key = model->GetText(font);
  auto listed = [&](const char* text) {
    for (TreeItem child : model->GetChildren(Find({"Fonts"})))
      if (model->GetText(child).Find(text) >= 0) return true;
    return false;
  };
  ASSERT_FALSE(listed("(31,"));
  ClickItem(font);
  wxComboBox* size = nullptr;
  ModalDriver driver({
      {[] { return ShownDialog("Font") != nullptr; },
       [&] { ClickOn(size = Shown<wxComboBox>(ShownDialog("Font"), "m_size")); }},
      {[&] { return size && wxWindow::FindFocus() == size; },
       [&] {
         size->SelectAll();
         m_sim.Text("31");
         m_sim.Char(WXK_TAB);
       }},
      {[&] { return Shown<wxStaticText>(ShownDialog("Font"), "m_description")->GetLabel().Contains("(31,"); },
       [&] {
         Shoot(*ShownDialog("Font"), "resource-replace-font.png");
         ClickOn(ShownDialog("Font")->FindWindow(wxID_OK));
       }},
  });
  ChooseFromMenu(font, CResTreeModel::kCmdReplaceFont);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownDialog("Font"); }, 25000)) << driver.StepsTaken() << Said();
  ASSERT_TRUE(WaitUntil([&] { return listed("(31,"); })) << Said();
  bool oldListed = false;
  for (TreeItem child : model->GetChildren(Find({"Fonts"}))) oldListed = oldListed || model->GetText(child) == key;
  EXPECT_FALSE(oldListed) << key.GetString();
  Shot("resource-tree-font-replaced.png");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return !listed("(31,"); })) << Said();
}

// Pictures dragged from the demo onto a second project's item are copied
// into that project.
TEST_F(ResourceTreeTest, APictureDraggedOntoAnotherProjectIsCopiedThere) {
  CPrjDoc* other = OpenSecondProject("dragged.qvp");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->FindResource(CResourceItem::kImage, "demo_logo.bmp"), nullptr);
  // Only the demo's pictures open, so that both ends show.
  for (TreeItem folder : model->GetChildren(model->GetProjectItemOf(demo))) model->SetExpanded(folder, false);
  model->SetExpanded(Find({"Image Files"}), true);
  const TreeItem logo = Find({"Image Files", "demo_logo.bmp"});
  const TreeItem otherProject = model->GetProjectItemOf(other);
  const wxPoint from = PointOf(logo);
  const wxPoint to = PointOf(otherProject);
  ASSERT_EQ(tree->HitItem(from), logo);
  ASSERT_EQ(tree->HitItem(to), otherProject);
  ASSERT_TRUE(m_mouse.Drag(tree, from, to, 8));
  ASSERT_TRUE(WaitUntil([&] { return other->FindResource(CResourceItem::kImage, "demo_logo.bmp") != nullptr; }))
      << Said();
  EXPECT_EQ(other->FindResource(CResourceItem::kImage, "demo_logo.bmp")->GetData(),
            demo->FindResource(CResourceItem::kImage, "demo_logo.bmp")->GetData());
  EXPECT_EQ(other->GetUndoHistory()->GetUndoCount(), 1);
  model->SetExpanded(model->GetProjectItemOf(demo), false);
  model->SetExpanded(otherProject, true);
  Shot("resource-tree-dragged-to-project.png");
}

// Files dropped on the tree from the desktop: the picture is imported
// into the current project, the text file skipped.
TEST_F(ResourceTreeTest, FilesDroppedOnTheTreeFromTheDesktopAreImported) {
  WritePicture("desktop/harbour.png");
  std::ofstream(File("desktop/notes.txt")) << "notes";
  auto* drop = dynamic_cast<wxFileDropTarget*>(tree->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  wxArrayString names;
  names.Add(wxString::FromUTF8(File("desktop/harbour.png")));
  names.Add(wxString::FromUTF8(File("desktop/notes.txt")));
  const wxPoint at = PointOf(model->GetProjectItemOf(demo));
  messages.clear();
  EXPECT_TRUE(drop->OnDropFiles(at.x, at.y, names));
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "harbour.png"}) != 0; }, 10000)) << Said();
  EXPECT_NE(demo->FindResource(CResourceItem::kImage, "harbour.png"), nullptr);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "notes.txt"), nullptr);
  EXPECT_TRUE(messages.empty()) << Said();
}

// A picture of the demo dragged onto the page view of a second project:
// the project takes a copy of it (one undo step of that project) and the
// page shows it as its background.
TEST_F(ResourceTreeTest, APictureDraggedOntoAnotherProjectsPageIsCopiedAndBecomesItsBackground) {
  CPrjDoc* other = OpenSecondProject("pagedrop.qvp");
  ASSERT_NE(other, nullptr);
  CPrjItem* home = other->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  frame->ShowPage(*other, *home);
  ClickTab(home);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  CPageViewWindow* view = frame->ActivePageView();
  ASSERT_TRUE(ClickWorkspaceTab(0));
  for (TreeItem folder : model->GetChildren(model->GetProjectItemOf(demo))) model->SetExpanded(folder, false);
  model->SetExpanded(Find({"Image Files"}), true);
  const TreeItem logo = Find({"Image Files", "demo_logo.bmp"});
  const wxPoint target = tree->ScreenToClient(view->ClientToScreen(wxPoint(30, 30)));
  ASSERT_TRUE(m_mouse.Drag(tree, PointOf(logo), target, 8));
  ASSERT_TRUE(WaitUntil([&] { return home->GetPageData()->GetResContainer().GetResourceName() == "demo_logo.bmp"; }))
      << Said();
  CResourceItem* copy = other->FindResource(CResourceItem::kImage, "demo_logo.bmp");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetData(), demo->FindResource(CResourceItem::kImage, "demo_logo.bmp")->GetData());
  EXPECT_EQ(other->GetUndoHistory()->GetUndoCount(), 1);
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-drag-onto-other-page.png"), "");
}

TEST_F(ResourceTreeTest, APictureImportedWhileAButtonIsInTheGridIsOfferedByItsImageRowAtOnce) {
  CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(window->Page());
  ASSERT_EQ(window->Page()->AddObject(button), 1);
  window->View()->SelectDrawObj(button);
  // The first state's image row and what its list offers.
  auto offered = [&] {
    std::vector<std::string> names;
    const qv::propgrid::CPropertyGridRows& rows = grid->Rows();
    if (rows.GetRootProperty() != button->GetPropertyTree()) return names;
    for (const qv::propgrid::GridRow& row : rows.Rows())
      if (row.name == "Image" && !row.offered.empty()) {
        for (const CString& name : row.offered) names.push_back(name.GetString());
        return names;
      }
    return names;
  };
  auto offers = [&](const char* name) {
    const std::vector<std::string> names = offered();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  ASSERT_TRUE(WaitUntil([&] { return !offered().empty(); }));
  ASSERT_FALSE(offers("lantern.png"));
  ASSERT_NO_FATAL_FAILURE(WritePicture("pictures/lantern.png"));
  ASSERT_NO_FATAL_FAILURE(ImportPicture("pictures/lantern.png", "lantern.png"));
  // The button is still the one shown, and its list has the picture.
  EXPECT_TRUE(WaitUntil([&] { return offers("lantern.png"); }));
  int image = -1;
  for (int i = 0; i < grid->Rows().GetRowCount() && image < 0; ++i)
    if (grid->Rows().Rows()[static_cast<size_t>(i)].name == "Image") image = i;
  ASSERT_GE(image, 0);
  auto* cell = dynamic_cast<wxEnumProperty*>(grid->GetRowProperty(image));
  ASSERT_NE(cell, nullptr);
  EXPECT_GE(cell->GetChoices().Index("lantern.png"), 0);
  // Selected, the groups above it open, the row shows on the screen.
  grid->Rows().SelectTreeItem(image);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-image-row-after-import.png"), "");
  // Deleted from the tree again (its undo step undone): no longer offered.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return !offered().empty() && !offers("lantern.png"); }));
}

// Del on a picture that a page's background shows: after the question the
// picture leaves the tree and the background, which shows no picture;
// Edit > Undo puts it back on the page, Redo takes it again.
TEST_F(ResourceTreeTest, APictureAPageBackgroundShowsIsDeletedFromTheTreeAndUndoPutsItBack) {
  WritePicture("pictures/wall.png", 64, 48, qv::image::Rgba{40, 90, 200, 255});
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* picture = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = WallPage(picture);
  ASSERT_NE(page, nullptr);
  CResContainer& back = page->GetPageData()->GetResContainer();
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-before-delete.png"), "");
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  messages.clear();
  ClickItem(Find({"Image Files", "wall.png"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "wall.png"}) == 0; })) << Said();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(),
            "Resource wall.png is still being used by one or more objects in this project. Are you sure you want "
            "to delete it ?\n");
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "wall.png"), nullptr);
  EXPECT_EQ(back.GetResourceItem(), nullptr);
  EXPECT_EQ(back.GetResourceName(), "");
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-deleted.png"), "");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] {
    return Find({"Image Files", "wall.png"}) != 0 && back.GetResourceItem() == picture;
  })) << Said();
  EXPECT_EQ(back.GetResourceName(), "wall.png");
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-background-delete-undone.png"), "");
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "wall.png"}) == 0 && !back.GetResourceItem(); })) << Said();
}

}  // namespace

namespace {

// The "Image Property" dialog draws each picture into its square frame
// with the picture's own proportions: a picture four times as wide as it
// is high fills the frame's width and a quarter of its height, centred,
// and leaves the rest of the frame as it was.
TEST_F(ResourceTreeTest, TheImagePropertiesShowAWidePictureUnsquashed) {
  const std::string path = File("wide.bmp");
  wxImage wide(64, 16);
  wide.SetRGB(wxRect(0, 0, 64, 16), 0xE0, 0x20, 0x20);
  ASSERT_TRUE(wide.SaveFile(path, wxBITMAP_TYPE_BMP));
  std::unique_ptr<CImageResource> picture(GetImageClass(path.c_str()));
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(picture->LoadImageFile(CString(path.c_str())));
  qv::windows::CResImageProperties properties;
  properties.title = "wide.bmp Properties";
  properties.displayed = picture.get();
  properties.original = picture.get();
  qv::windows::CResTreeDialogs dialogs(frame);
  bool looked = false;
  DialogHand look("wide.bmp Properties", [&](wxDialog& dialog) {
    for (const char* name : {"m_displayFrame", "m_originalFrame"}) {
      SCOPED_TRACE(name);
      wxWindow* box = dialog.FindWindow(name);
      ASSERT_NE(box, nullptr);
      const wxSize size = box->GetClientSize();
      const wxRect onScreen(box->ClientToScreen(wxPoint(0, 0)), size);
      auto red = [](const wxImage& shot, int x, int y) {
        return shot.GetRed(x, y) > 0xC0 && shot.GetGreen(x, y) < 0x60 && shot.GetBlue(x, y) < 0x60;
      };
      wxImage shot;
      // Painted once the dialog is drawn: the middle is the picture's.
      ASSERT_TRUE(WaitUntil([&] {
        PumpUntilIdle();
        shot = QuickShot(onScreen);
        return shot.IsOk() && red(shot, size.x / 2, size.y / 2);
      }));
      EXPECT_TRUE(red(shot, 3, size.y / 2)) << "the picture fills the width";
      EXPECT_TRUE(red(shot, size.x - 4, size.y / 2)) << "the picture fills the width";
      EXPECT_FALSE(red(shot, size.x / 2, 4)) << "above the picture, the frame";
      EXPECT_FALSE(red(shot, size.x / 2, size.y - 5)) << "below the picture, the frame";
    }
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "image-properties-wide.png"), "");
    looked = true;
    Click(dialog.FindWindow(wxID_OK));
  });
  dialogs.ShowImageProperties(properties);
  EXPECT_TRUE(look.Seen());
  EXPECT_TRUE(looked);
}

}  // namespace

namespace {

// A short WAVE file the demo's panel plays (16-bit mono PCM, 22050 Hz).
std::vector<BYTE> Wave(int dataBytes) {
  std::vector<BYTE> b;
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  text("RIFF");
  put(36 + static_cast<unsigned>(dataBytes), 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(static_cast<unsigned>(dataBytes), 4);
  for (int i = 0; i < dataBytes; ++i) b.push_back(static_cast<BYTE>(i * 7));
  return b;
}

int SoundCount(CPrjDoc* document) {
  CPrjItem* page = document->FindSoundManagerPage();
  return page ? page->GetDrawObjList()->GetCount() : 0;
}

// A sound copied with Ctrl+C in the demo's Sound Files pastes from the
// other project's menu: the project gets a sound-manager page with it and
// the tree lists it; pasted again from that project's sound folder, the
// sound is refused by name and nothing is added.
TEST_F(ResourceTreeTest, ASoundCopiedInOneProjectPastesIntoAnotherFromItsMenu) {
  CPrjItem* manager = demo->FindSoundManagerPage();
  if (!manager) manager = demo->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  ASSERT_NE(manager, nullptr);
  const std::vector<BYTE> bytes = Wave(2205);
  auto* bell = new CSoundObj(CString("bell.wav"), bytes.data(), bytes.size());
  ASSERT_EQ(manager->AddObject(bell), 1);
  bell->SetPageItem(manager);
  model->Refresh(*demo);
  CPrjDoc* other = OpenSecondProject("sounds.qvp");
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(other->FindSoundManagerPage(), nullptr);
  model->SetExpanded(model->GetProjectItemOf(demo), true);
  model->SetExpanded(Find({"Sound Files"}), true);
  ClickItem(Find({"Sound Files", "bell.wav"}));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::document::kSoundClipboardFormat); }))
      << Said();
  const TreeItem otherProject = model->GetProjectItemOf(other);
  ClickItem(otherProject);
  messages.clear();
  ChooseFromMenu(otherProject, CResTreeModel::kCmdPasteSounds);
  ASSERT_TRUE(WaitUntil([&] { return SoundCount(other) == 1; })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
  auto* pasted = dynamic_cast<CSoundObj*>(other->FindSoundManagerPage()->GetDrawObjList()->GetHead());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetSoundName(), "bell.wav");
  EXPECT_EQ(pasted->GetSoundData(), bytes);
  const TreeItem otherSounds = model->FindFolder(otherProject, "Sound Files");
  ASSERT_NE(otherSounds, 0);
  model->SetExpanded(model->GetProjectItemOf(demo), false);
  model->SetExpanded(otherProject, true);
  model->SetExpanded(otherSounds, true);
  ASSERT_TRUE(WaitUntil([&] {
    for (TreeItem child : model->GetChildren(otherSounds))
      if (model->GetText(child) == "bell.wav") return true;
    return false;
  }));
  ClickItem(otherSounds);
  Shot("resource-sound-pasted.png");
  // Ctrl+V on its sound folder: the sound of that name is there already.
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages.front(), "The sound bell.wav already exists.");
  EXPECT_EQ(SoundCount(other), 1);
  // Edit > Undo takes the paste back whole: the sound and the sound page
  // it made go, and the tree lists no sound of the project; Redo brings
  // both back.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return other->FindSoundManagerPage() == nullptr; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const TreeItem folder = model->FindFolder(otherProject, "Sound Files");
    return folder == 0 || model->GetChildren(folder).empty();
  })) << Said();
  Shot("resource-sound-paste-undone.png");
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return SoundCount(other) == 1; })) << Said();
}

// Delete Unused Images from the project's menu: the project is saved
// first (the question answered Yes), the picture nothing shows goes from
// the tree while the one a page shows stays, and Edit > Undo brings it
// back.
TEST_F(ResourceTreeTest, DeleteUnusedImagesFromTheProjectsMenuTakesOutWhatNothingShowsAndUndoBringsItBack) {
  WritePicture("pictures/lonely.png");
  WritePicture("pictures/wall.png", 30, 20, qv::image::Rgba{40, 90, 200, 255});
  ImportPicture("pictures/lonely.png", "lonely.png");
  ImportPicture("pictures/wall.png", "wall.png");
  CResourceItem* wall = demo->FindResource(CResourceItem::kImage, "wall.png");
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(WallPage(wall), nullptr);
  messages.clear();
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  ChooseFromMenu(project, CResTreeModel::kCmdDeleteUnusedImages);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "lonely.png"}) == 0; }, 10000)) << Said();
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "lonely.png"), nullptr);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "wall.png"), wall);
  EXPECT_NE(Find({"Image Files", "wall.png"}), 0);
  ASSERT_GE(messages.size(), 2u) << Said();
  EXPECT_EQ(messages.front(),
            "The project must be saved before you can perform this action. Save now and then "
            "delete the unused resources ?");
  EXPECT_NE(messages.back().find("purged from this project."), std::string::npos) << messages.back();
  model->SetExpanded(model->GetProjectItemOf(demo), true);
  model->SetExpanded(Find({"Image Files"}), true);
  ClickItem(Find({"Image Files", "wall.png"}));
  Shot("resource-unused-deleted.png");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Image Files", "lonely.png"}) != 0; })) << Said();
  EXPECT_NE(demo->FindResource(CResourceItem::kImage, "lonely.png"), nullptr);
}

// Open Image Referring Pages on a picture: the page whose background shows
// it, not open before, opens in its tab and is the active page.
TEST_F(ResourceTreeTest, OpenImageReferringPagesOpensThePageThatShowsThePicture) {
  WritePicture("pictures/poster.png", 40, 30, qv::image::Rgba{30, 160, 60, 255});
  ImportPicture("pictures/poster.png", "poster.png");
  CResourceItem* poster = demo->FindResource(CResourceItem::kImage, "poster.png");
  ASSERT_NE(poster, nullptr);
  CPrjItem* page = demo->CreatePageItem("Poster", FALSE);
  ASSERT_NE(page, nullptr);
  page->GetPageData()->GetResContainer().BindOwnedByPage(page, poster);
  page->GetPageData()->GetResContainer().SetResourceName(poster->GetFileName());
  frame->SyncProjects();
  ASSERT_LT(FindTab(frame, page), 0);
  const TreeItem item = Find({"Image Files", "poster.png"});
  ClickItem(item);
  ChooseFromMenu(item, CResTreeModel::kCmdOpenImagePages);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, page) >= 0; })) << Said();
  EXPECT_EQ(demo->GetActivePageItem(), page);
  ClickTab(page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "resource-referring-page-opened.png"), "");
}

// Set Theme Style... from a page's menu: the theme's page style names a
// picture of the project; once the style is chosen and applied the page's
// background shows that picture, and Edit > Undo takes it away again.
TEST_F(ResourceTreeTest, APageStyleChosenFromThePagesMenuShowsItsPictureOnThePage) {
  ASSERT_TRUE(SaveTheme(demo->GetPanelType()));
  ASSERT_TRUE(demo->GetThemeMgr()->LoadProjectTheme("Blue"));
  WritePicture("pictures/dawn.png", 320, 200, qv::image::Rgba{240, 150, 30, 255});
  ImportPicture("pictures/dawn.png", "dawn.png");
  CResourceItem* logo = demo->FindResource(CResourceItem::kImage, "dawn.png");
  ASSERT_NE(logo, nullptr);
  auto* style = dynamic_cast<CThemePage*>(demo->GetThemeMgr()->GetProjectTheme()->FindStyle("Page", "Style1"));
  ASSERT_NE(style, nullptr);
  ASSERT_NE(style->GetPageState(), nullptr);
  style->GetPageState()->m_container.SetResourceName("dawn.png");
  CPrjItem* page = demo->CreatePageItem("Styled", FALSE);
  ASSERT_NE(page, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*demo, *page);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, page) >= 0; }));
  ClickTab(page);
  CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Page(), page);
  // The page's background as the page holds it now (an undo puts the
  // page's data back whole).
  auto shown = [&] { return page->GetPageData()->GetResContainer().GetResourceItem(); };
  ASSERT_EQ(shown(), nullptr);
  DialogHand hand("Page Theme Style", [&](wxDialog& dialog) {
    auto* combo = dynamic_cast<wxChoice*>(dialog.FindWindow("m_styleCombo"));
    ASSERT_NE(combo, nullptr);
    combo->SetStringSelection("Style1");
    wxCommandEvent chosen(wxEVT_CHOICE, combo->GetId());
    chosen.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(chosen);
    Shoot(dialog, "page-theme-style-chosen.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  // The page's own menu, opened with the right button on an empty spot.
  auto pending = std::make_shared<bool>(true);
  auto handler = [pending, this, window](wxMenuEvent& e) {
    e.Skip();
    if (!*pending || !e.GetMenu()) return;
    *pending = false;
    int downs = 0, index = 0;
    for (const wxMenuItem* item : e.GetMenu()->GetMenuItems()) {
      ++index;
      if (item->GetItemLabelText() == "Set Theme Style...") downs = index;
    }
    window->CallAfter([this, downs] {
      for (int i = 0; i < downs; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(downs > 0 ? WXK_RETURN : WXK_ESCAPE);
    });
  };
  window->Bind(wxEVT_MENU_OPEN, handler);
  CPoint at(300, 300);
  window->View()->DocToClient(at);
  ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(at.x, at.y)));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && shown() == logo; }, 10000)) << Said();
  window->Unbind(wxEVT_MENU_OPEN, handler);
  EXPECT_EQ(page->GetPageData()->m_strThemeStyle, "Style1");
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "dawn.png");
  // The page's view shows the picture at once.
  wxImage drawn;
  ASSERT_TRUE(WaitUntil([&] {
    PumpUntilIdle();
    drawn = ClientShot(window);
    const wxPoint middle(drawn.GetWidth() / 2, drawn.GetHeight() / 2);
    return drawn.GetRed(middle.x, middle.y) == 240 && drawn.GetGreen(middle.x, middle.y) == 150;
  })) << Said();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "page-theme-style-picture.png"), "");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return shown() == nullptr; })) << Said();
  EXPECT_EQ(page->GetPageData()->m_strThemeStyle, "None");
}

// Data a project of the test process put on the clipboard, pasted with
// Ctrl+V where the resource tree has the focus: three pictures whose
// names the demo holds already ask once, "Apply to all." checked and Yes
// replace all three, and Edit > Undo brings the demo's own back; then a
// sound, pasted on the project, is listed under its Sound Files.
TEST_F(ResourceTreeTest, PicturesAndASoundOnTheClipboardPasteWithCtrlVAndOneQuestionAnswersAllThree) {
  const char* names[] = {"north.png", "south.png", "west.png"};
  std::vector<std::vector<BYTE>> own;
  for (const char* name : names) {
    WritePicture(std::string("pictures/") + name, 24, 16, qv::image::Rgba{220, 120, 20, 255});
    WritePicture(std::string("clipboard/") + name, 32, 20, qv::image::Rgba{30, 60, 200, 255});
    CResourceItem* item =
        demo->AddResource(CResourceItem::kImage, CString(File(std::string("pictures/") + name).c_str()), FALSE);
    ASSERT_NE(item, nullptr) << name;
    own.push_back(item->GetData());
  }
  model->Refresh(*demo);
  // The test's own project (none of its pages open) puts its pictures of
  // those names on the clipboard.
  auto side = std::make_unique<CPrjDoc>();
  side->UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(side->NewProjectOfType(CString(File("projects/side.qvp").c_str()), demo->GetPanelType()));
  std::vector<CResourceItem*> copied;
  for (const char* name : names) {
    copied.push_back(
        side->AddResource(CResourceItem::kImage, CString(File(std::string("clipboard/") + name).c_str()), FALSE));
    ASSERT_NE(copied.back(), nullptr) << name;
  }
  side->CopyImagesToClipboard(copied);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::document::kImageClipboardFormat); }));
  const int steps = demo->GetUndoHistory()->GetUndoCount();
  model->SetExpanded(model->GetProjectItemOf(demo), true);
  ClickItem(Find({"Image Files"}));
  {
    const wxString title = qv::windows::CConfirmFileReplaceModel::kTitle;
    std::string question;
    DialogHand hand(title, [&](wxDialog& dialog) {
      if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("m_text")))
        question = text->GetValue().utf8_string();
      auto* all = dynamic_cast<wxCheckBox*>(dialog.FindWindow("m_applyToAll"));
      ASSERT_NE(all, nullptr);
      Click(all);
      ASSERT_TRUE(WaitUntil([&] { return all->GetValue(); }));
      Shoot(dialog, "resource-paste-apply-to-all.png");
      Click(dialog.FindWindow(wxID_YES));
    });
    Press('v', wxMOD_CONTROL);
    // A second question would hold the paste: all three replaced means
    // one answer did.
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (!hand.Seen() || ShownDialog(title)) return false;
          for (size_t i = 0; i < copied.size(); ++i) {
            const CResourceItem* now = demo->FindResource(CResourceItem::kImage, names[i]);
            if (!now || now->GetData() != copied[i]->GetData()) return false;
          }
          return true;
        },
        10000))
        << Said();
    EXPECT_NE(question.find("north.png"), std::string::npos) << question;
  }
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), steps + 1);
  // Each name is there once.
  CPrjDocIterator it(demo);
  std::map<std::string, int> counts;
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    ++counts[item->GetFileName().GetString()];
  for (const char* name : names) EXPECT_EQ(counts[name], 1) << name;
  model->SetExpanded(Find({"Image Files"}), true);
  ClickItem(Find({"Image Files", "north.png"}));
  Shot("resource-pictures-pasted-over.png");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] {
    for (size_t i = 0; i < own.size(); ++i) {
      const CResourceItem* now = demo->FindResource(CResourceItem::kImage, names[i]);
      if (!now || now->GetData() != own[i]) return false;
    }
    return true;
  })) << Said();

  // A sound of the test's project: Ctrl+V on the demo's project item.
  CPrjItem* sounds = side->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  ASSERT_NE(sounds, nullptr);
  const std::vector<BYTE> bytes = Wave(4410);
  auto* chime = new CSoundObj(CString("chime.wav"), bytes.data(), bytes.size());
  ASSERT_EQ(sounds->AddObject(chime), 1);
  chime->SetPageItem(sounds);
  CObList list;
  list.AddTail(chime);
  side->CopySoundsToClipboard(list);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::document::kSoundClipboardFormat); }));
  // The pictures copied before are no longer what a paste takes.
  EXPECT_FALSE(qv::ui::IsClipboardFormatAvailable(qv::document::kImageClipboardFormat));
  const int before = SoundCount(demo);
  messages.clear();
  ClickItem(model->GetProjectItemOf(demo));
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return SoundCount(demo) == before + 1; })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Sound Files", "chime.wav"}) != 0; })) << Said();
  auto* pasted = dynamic_cast<CSoundObj*>(demo->FindSoundManagerPage()->GetDrawObjList()->GetTail());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetSoundName(), "chime.wav");
  EXPECT_EQ(pasted->GetSoundData(), bytes);
  model->SetExpanded(Find({"Image Files"}), false);
  model->SetExpanded(Find({"Sound Files"}), true);
  ClickItem(Find({"Sound Files", "chime.wav"}));
  Shot("resource-sound-pasted-with-ctrl-v.png");
  DropProject(side);
}

}  // namespace
