// Every kind of edit the designer undoes, three ways: undone, redone, and
// undone, followed by another edit, then redone. After each the project
// is compared with what it must be: the same objects, pages and
// resources (by identity) with the same records (byte for byte).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid_test_support.h"
#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/actions.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvsettings/settings_folder.h"
#include "qvui/clipboard.h"
#include "qvui/msgbox.h"

using namespace qv::views;
using qv::propgrid::testing::FakeGrid;
using qv::propgrid::testing::FakeMessages;
using qv::propgrid::testing::TestTempFolder;

namespace {

constexpr const char* kPanel = "QLT-5000";

// The project as the comparisons see it.
struct ProjectState {
  std::vector<CPrjItem*> pages;
  std::vector<CString> pageNames;
  std::vector<std::vector<BYTE>> pageRecords;
  std::vector<std::vector<CDrawObj*>> objects;
  std::vector<CResourceItem*> resources;
  std::vector<std::vector<BYTE>> resourceRecords;
  bool operator==(const ProjectState&) const = default;
  // The records alone (another project built the same way).
  bool SameRecords(const ProjectState& other) const {
    return pageNames == other.pageNames && pageRecords == other.pageRecords &&
           resourceRecords == other.resourceRecords;
  }
};

std::vector<BYTE> ResourceRecord(CResourceItem& item) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = item.GetDocument();
    item.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// One build of the project: a main page with a button, a border and a
// third object, two more pages, an image resource that a picture on the
// main page shows, and the main page's view.
class Project {
 public:
  explicit Project(const std::string& folder) {
    GetQuorvelApp().SetDocTemplate(&docTemplate);
    document = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(document->NewProjectOfType(CString((folder + "/table.qvp").c_str()), kPanel));
    page = document->CreatePageItem("Main", FALSE);
    page->SetPageSize(640, 480);
    page->SetSnapToGrid(0);
    other = document->CreatePageItem("Other", FALSE);
    doomed = document->CreatePageItem("Doomed", FALSE);
    // Pages of a project as saved (a new page's mark ends with its first
    // rename).
    for (CPrjItem* each : {page, other, doomed}) each->SetNewPage(FALSE);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("logo.png"), FALSE);
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    logo = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
    first = Add(20, 10, 10, 110, 60);
    second = Add(2, 150, 100, 250, 180);
    third = Add(20, 300, 40, 380, 90);
    picture = Add(19, 400, 200, 440, 240);
    if (CDrawObjPropState* state = picture->GetInactivePropState(-1)) state->SetImageName("logo.png");
    page->ImportPastedObjectResources(picture);
    view = std::make_unique<CPageView>(document.get(), page);
    manager = std::make_unique<CPropertyGridManager>();
    manager->SetGrid(&grid);
    manager->SetMessages(&messages);
    // The records settle once written (a button provides the states its
    // record holds).
    Capture();
  }
  ~Project() {
    manager.reset();
    view.reset();
    document.reset();
  }

  CDrawObj* Add(int type, int l, int t, int r, int b) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, l, t, r, b);
    EXPECT_NE(object, nullptr);
    object->SetPageItem(page);
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }

  ProjectState Capture() {
    ProjectState state;
    CPrjDocIterator it(document.get());
    for (CPrjItem* each = it.GetFirstPage(); each; each = it.GetNextPage()) {
      state.pages.push_back(each);
      state.pageNames.push_back(each->GetPageName());
      state.pageRecords.push_back(qv::document::WritePageRecord(*each));
      std::vector<CDrawObj*> objects;
      CObList* list = each->GetDrawObjList();
      for (POSITION pos = list->GetHeadPosition(); pos;) objects.push_back(static_cast<CDrawObj*>(list->GetNext(pos)));
      state.objects.push_back(objects);
    }
    CPrjDocIterator resources(document.get());
    for (CResourceItem* item = resources.GetFirstAnyResource(); item; item = resources.GetNextAnyResource()) {
      state.resources.push_back(item);
      state.resourceRecords.push_back(ResourceRecord(*item));
    }
    return state;
  }

  // The other edit after the undo: the third object moves (a page step),
  // or the other page is renamed (a project step).
  void OtherEdit(bool projectStep) {
    if (projectStep) {
      EXPECT_TRUE(document->RenamePageCommand(other, "Other Renamed", TRUE, FALSE));
    } else {
      view->SelectDrawObj(third, FALSE);
      EXPECT_TRUE(view->OnCommand(kCmdMoveDown4));
    }
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CPrjItem* other = nullptr;
  CPrjItem* doomed = nullptr;
  CResourceItem* logo = nullptr;
  CDrawObj* first = nullptr;
  CDrawObj* second = nullptr;
  CDrawObj* third = nullptr;
  CDrawObj* picture = nullptr;
  std::unique_ptr<CPageView> view;
  FakeGrid grid;
  FakeMessages messages;
  std::unique_ptr<CPropertyGridManager> manager;
};

class UndoTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
    folder = TestTempFolder("undotable");
    std::filesystem::create_directories(folder);
    qv::SetSettingsFolder(CString((folder + "/settings").c_str()));
    qv::ui::SetClipboardFolder(folder + "/clipboard");
    // Questions are answered Yes (the delete of a page asks).
    m_previous = qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest& r) {
      const UINT type = r.style & MB_TYPEMASK;
      return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
    });
    CPageView::SetCurrentToolKind(kToolSelect);
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    qvpanelcaps::ResetLibrary();
  }

  std::string folder;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// The history a case's step goes into.
CActionHistory* HistoryOf(Project& p, bool projectStep) {
  return projectStep ? p.document->GetUndoHistory() : p.page->GetUndoHistory();
}

void Undo(Project& p, bool projectStep) {
  if (projectStep)
    p.document->Undo();
  else
    ASSERT_TRUE(p.view->Undo());
}

void Redo(Project& p, bool projectStep) {
  if (projectStep)
    p.document->Redo();
  else
    ASSERT_TRUE(p.view->Redo());
}

TEST_F(UndoTableTest, EveryEditUndoesRedoesAndRedoesAfterAnotherEditOnTheSameThings) {
  struct Case {
    const char* name;
    std::function<BOOL(Project&)> edit;
    int type;
    bool projectStep;
    // Run on every build of the project before it is captured (null:
    // nothing); it records no step.
    std::function<void(Project&)> setup = nullptr;
  };
  auto selectTwo = [](Project& p) {
    p.view->SelectDrawObj(p.first, FALSE);
    p.view->SelectDrawObj(p.second, TRUE);
  };
  const std::vector<Case> cases = {
      {"move", [](Project& p) { p.view->SelectDrawObj(p.first, FALSE); return p.view->OnCommand(kCmdMoveRight4); },
       ACTION_MOVE_OBJECTS, false},
      {"move by dragging",
       [](Project& p) {
         p.view->OnLButtonDown(kMkLButton, CPoint(50, 30));
         p.view->OnMouseMove(kMkLButton, CPoint(70, 40));
         p.view->OnMouseMove(kMkLButton, CPoint(90, 50));
         p.view->OnLButtonUp(kMkLButton, CPoint(90, 50));
         return p.first->GetPosition() == CRect(50, 30, 150, 80);
       },
       ACTION_MOVE_OBJECTS, false},
      {"resize", [](Project& p) { p.view->SelectDrawObj(p.first, FALSE); return p.view->OnCommand(kCmdWiden4); },
       ACTION_RESIZE_OBJECT, false},
      {"align", [&](Project& p) { selectTwo(p); return p.view->OnCommand(kCmdAlignTop); }, ACTION_ALIGN_TOP, false},
      {"space",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         p.view->SelectDrawObj(p.second, TRUE);
         return p.view->OnCommand(kCmdSpaceAcross);
       },
       ACTION_SPACE_ACROSS, false},
      {"stack", [](Project& p) { p.view->SelectDrawObj(p.second, FALSE); return p.view->OnCommand(kCmdMoveToBack); },
       ACTION_MOVE_TO_BACK, false},
      {"group moved as one",
       [](Project& p) {
         // Dragging one member moves the whole group.
         p.view->OnLButtonDown(kMkLButton, CPoint(50, 30));
         p.view->OnMouseMove(kMkLButton, CPoint(70, 40));
         p.view->OnMouseMove(kMkLButton, CPoint(90, 50));
         p.view->OnLButtonUp(kMkLButton, CPoint(90, 50));
         return p.first->GetPosition() == CRect(50, 30, 150, 80) && p.second->GetPosition() == CRect(190, 120, 290, 200) &&
                p.page->GetGroupBounds(p.first->GetGroupId()) == CRect(50, 30, 290, 200);
       },
       ACTION_MOVE_OBJECTS, false,
       [&](Project& p) {
         // Grouping is no step of its own.
         selectTwo(p);
         EXPECT_TRUE(p.view->OnCommand(kCmdGroup));
         EXPECT_EQ(p.page->GetGroupCount(), 1);
         EXPECT_EQ(p.page->GetUndoHistory() ? p.page->GetUndoHistory()->GetUndoCount() : 0, 0);
         p.view->ClearSelection();
       }},
      {"delete", [&](Project& p) { selectTwo(p); return p.view->OnCommand(kCmdDelete); }, ACTION_DELETE_OBJECTS,
       false},
      {"cut", [](Project& p) { p.view->SelectDrawObj(p.second, FALSE); return p.view->OnCommand(kCmdCut); },
       ACTION_DELETE_OBJECTS, false},
      {"paste",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         return p.view->OnCommand(kCmdCopy) && p.view->OnCommand(kCmdPaste);
       },
       ACTION_PASTE_OBJECTS, false},
      {"property change",
       [](Project& p) {
         p.manager->SetSelectedObjects({p.first});
         p.manager->ShowObjectProperties(p.first, p.document.get(), 0, nullptr, 0);
         CProperty* width = p.manager->GetCurrentTree()->FindPropertyByIdAndItem(104, 0, 1);
         if (!width) return FALSE;
         width->SetValue("77");
         p.manager->ApplyToSelection(width, p.first, TRUE);
         return p.first->GetPosition().Width() == 77 ? TRUE : FALSE;
       },
       ACTION_PROPERTY_GRID_CHANGE, false},
      {"font change",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         LOGFONTA face{};
         std::strcpy(face.lfFaceName, "Liberation Serif");
         return p.view->SetSelectionFontFace(face);
       },
       ACTION_FONT, false},
      {"colour change",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         return p.view->ApplySelectionColor(CObjectSelection::ColorTargetCode(3), RGB(200, 10, 10), 0);
       },
       ACTION_FACE_COLOR, false},
      {"page add",
       [](Project& p) {
         CPrjItem* added = p.document->CreatePageItem("Added", FALSE);
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionItem>(added, ACTION_NEW_PAGE));
         p.document->AddUndoAction(std::move(step));
         return added != nullptr;
       },
       ACTION_NEW_PAGE, true},
      {"page delete",
       [](Project& p) {
         CObList pages;
         pages.AddTail(p.doomed);
         return p.document->DeletePages(pages, FALSE) == 1;
       },
       ACTION_DELETE_PAGE, true},
      {"page rename", [](Project& p) { return p.document->RenamePageCommand(p.doomed, "Renamed", TRUE, FALSE); },
       ACTION_RENAME_PAGE, true},
      {"resource import",
       [](Project& p) {
         // A picture file read in as the import does, then its action.
         std::vector<std::uint8_t> png;
         if (!qv::image::EncodePng(qv::image::Image(6, 3, {200, 20, 30, 255}), png)) return FALSE;
         const std::filesystem::path file =
             std::filesystem::path(p.document->GetProjectFilePath().GetString()).parent_path() / "new.png";
         std::ofstream(file, std::ios::binary)
             .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
         CResourceItem* added = p.document->AddResource(CResourceItem::kImage, CString(file.string().c_str()), FALSE);
         if (!added) return FALSE;
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionResItem>(added, ACTION_IMPORT_RESOURCES));
         p.document->AddUndoAction(std::move(step));
         return TRUE;
       },
       ACTION_IMPORT_RESOURCES, true},
      {"resource delete",
       [](Project& p) {
         // The action takes the resource out; the picture lets go of it.
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionResItem>(p.logo, ACTION_DELETE_RESOURCES));
         p.document->AddUndoAction(std::move(step));
         return p.picture->GetInactivePropState(-1)->GetResourceItem() == nullptr;
       },
       ACTION_DELETE_RESOURCES, true},
      {"font replaced in the project",
       [](Project& p) {
         const LOGFONTA before = *p.first->GetInactivePropState(-1)->GetFont();
         LOGFONTA after = before;
         std::strcpy(after.lfFaceName, "Liberation Mono");
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionFont>(p.document.get(), before, after));
         const BOOL changed = qv::document::ReplaceFontInProject(*p.document, before, after) > 0;
         p.document->AddUndoAction(std::move(step));
         return changed;
       },
       ACTION_REPLACE_FONT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the rules give for the edit followed by the other edit.
    ProjectState expectedAfterOther;
    {
      Project fresh(folder);
      if (c.setup) c.setup(fresh);
      ASSERT_TRUE(c.edit(fresh));
      fresh.view->ClearSelection();
      fresh.OtherEdit(c.projectStep);
      expectedAfterOther = fresh.Capture();
    }
    Project p(folder);
    if (c.setup) c.setup(p);
    const ProjectState before = p.Capture();
    ASSERT_TRUE(c.edit(p));
    const ProjectState after = p.Capture();
    EXPECT_FALSE(after.SameRecords(before));
    CActionHistory* history = HistoryOf(p, c.projectStep);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->GetUndoCount(), 1);
    EXPECT_EQ(history->GetUndoStep(0)->GetType(), c.type);
    EXPECT_EQ(history->GetUndoText(), GetActionName(c.type, 0));

    Undo(p, c.projectStep);
    EXPECT_EQ(p.Capture(), before);
    Redo(p, c.projectStep);
    EXPECT_EQ(p.Capture(), after);

    // Undone, another edit, then redone: the redo list stays and the
    // redone edit lands beside the other one.
    Undo(p, c.projectStep);
    EXPECT_EQ(p.Capture(), before);
    p.view->ClearSelection();
    p.OtherEdit(c.projectStep);
    ASSERT_EQ(history->GetRedoCount(), 1);
    Redo(p, c.projectStep);
    const ProjectState redone = p.Capture();
    EXPECT_TRUE(redone.SameRecords(expectedAfterOther));
    EXPECT_EQ(redone.pages, after.pages);
    EXPECT_EQ(redone.objects, after.objects);
    EXPECT_EQ(redone.resources, after.resources);
  }
}

}  // namespace
