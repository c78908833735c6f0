// Every kind of edit the designer undoes, three ways: undone, redone, and
// undone, followed by another edit, then redone. After each the project
// is compared with what it must be: the same objects, pages and
// resources (by identity) with the same records (byte for byte).
#include <gtest/gtest.h>

#include <algorithm>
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

// Both the device library's current panel type and each new project use this one type.
constexpr const char* kPanel = "QLT-5000";

// The project as the comparisons see it.
struct ProjectState {
  // Pages, names, page records and object lists run in step: index i in each belongs to the same
  // page. The pointers stand for identity and are compared as addresses only.
  std::vector<CPrjItem*> pages;
  std::vector<CString> pageNames;
  std::vector<std::vector<BYTE>> pageRecords;
  std::vector<std::vector<CDrawObj*>> objects;
  std::vector<CResourceItem*> resources;
  std::vector<std::vector<BYTE>> resourceRecords;
  // The defaulted comparison goes member by member, pointers included. An undo that rebuilt an
  // equal object at another address would therefore fail it, as would the same objects in another
  // list order.
  bool operator==(const ProjectState&) const = default;
  // The records alone (another project built the same way).
  bool SameRecords(const ProjectState& other) const {
    // Two builds hold their objects at different addresses, so the three pointer lists are left
    // out here; names and records must still agree in order and number.
    return pageNames == other.pageNames && pageRecords == other.pageRecords && resourceRecords == other.resourceRecords;
  }
};

std::vector<BYTE> ResourceRecord(CResourceItem& item) {
  CMemFile file;
  {
    // The inner block ends the archive's life before the file's bytes are taken out.
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = item.GetDocument();
    item.Serialize(ar);
    // Closing flushes what still sits in the 4096-byte buffer into the memory file. Without it a
    // short record could be missing from the detached bytes.
    ar.Close();
  }
  return file.Detach();
}

// One build of the project: a main page with a button, a border and a
// third object, two more pages, an image resource that a picture on the
// main page shows, and the main page's view.
class Project {
 public:
  // The order matters: the template and context are in place before the document is made, the
  // pages exist before their objects, and the view and manager come last. Builds made with the
  // same folder share the path table.qvp, so the tests let one build end before they start the
  // next.
  explicit Project(const std::string& folder) {
    GetQuorvelApp().SetDocTemplate(&docTemplate);
    context.program = &GetQuorvelApp();
    docTemplate.UseProjectContext(&context);
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    EXPECT_TRUE(document->NewProjectOfType(CString((folder + "/table.qvp").c_str()), kPanel));
    page = document->CreatePageItem("Main", FALSE);
    page->SetPageSize(640, 480);
    // With snapping off, a drag moves an object by exactly the mouse's distance, which the
    // expected rectangles below count on.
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
    // The document takes the item over through the moved pointer; logo is only a borrowed pointer
    // for the resource cases.
    logo = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
    // The numbers after the type are left, top, right and bottom, so the first object is 100 wide
    // and 50 high. None of the four rectangles overlap, so a press at (50, 30) can only meet the
    // first object.
    first = Add(20, 10, 10, 110, 60);
    second = Add(2, 150, 100, 250, 180);
    third = Add(20, 300, 40, 380, 90);
    picture = Add(19, 400, 200, 440, 240);
    // The name matches the resource already added above, so the picture refers to something the
    // document holds by the time its resources are imported.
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
  // The manager and the view were given pointers to the grid, the document and the page, so they
  // go before the document does. The context and the template are members and outlive all three.
  ~Project() {
    manager.reset();
    view.reset();
    document.reset();
  }

  // Tells the object its page before the page takes it in. Building the project this way must
  // leave no undo step, because the cases later insist on exactly one step in the history.
  CDrawObj* Add(int type, int l, int t, int r, int b) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, l, t, r, b);
    EXPECT_NE(object, nullptr);
    object->SetPageItem(page);
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }

  // Reads the whole project in the order the document lists it. Object lists are taken in page
  // order, from the lowest object to the highest, so a change of stacking alone already makes two
  // states differ.
  ProjectState Capture() {
    ProjectState state;
    CPrjDocIterator it(document.get());
    for (CPrjItem* each = it.GetFirstPage(); each; each = it.GetNextPage()) {
      state.pages.push_back(each);
      state.pageNames.push_back(each->GetPageName());
      state.pageRecords.push_back(qv::document::WritePageRecord(*each));
      std::vector<CDrawObj*> objects;
      CObList* list = each->GetDrawObjList();
      // GetNext hands back the element at pos and moves pos on; pos becomes null after the last
      // one, and an empty page gives an empty list.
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
    // The page cases select only the first and second objects and no project case renames the
    // other page. The two edits therefore touch different things, and their combined result can be
    // compared whichever was made first.
    if (projectStep) {
      EXPECT_TRUE(document->RenamePageCommand(other, "Other Renamed", TRUE, FALSE));
    } else {
      view->SelectDrawObj(third, FALSE);
      EXPECT_TRUE(view->OnCommand(kCmdMoveDown4));
    }
  }

  // Declared ahead of the document so that both are destroyed after it; the document and the
  // template keep being handed this context's address.
  qv::document::ProjectContext context;  // the test's program's, handed to its projects
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CPrjDoc> document;
  // Borrowed pointers for the cases to name their targets; nothing here deletes them. They are
  // also what makes a comparison by identity meaningful after an undo.
  CPrjItem* page = nullptr;
  CPrjItem* other = nullptr;
  CPrjItem* doomed = nullptr;
  CResourceItem* logo = nullptr;
  CDrawObj* first = nullptr;
  CDrawObj* second = nullptr;
  CDrawObj* third = nullptr;
  CDrawObj* picture = nullptr;
  std::unique_ptr<CPageView> view;
  // The manager holds the addresses of the grid and messages, so they are declared before it and
  // live longer.
  FakeGrid grid;
  FakeMessages messages;
  std::unique_ptr<CPropertyGridManager> manager;
};

class UndoTableTest : public ::testing::Test {
 protected:
  // The library is reset first, so that a database or panel type left by an earlier test has no
  // effect. Settings and clipboard are pointed into the test's own folder, which keeps the copy,
  // cut and paste cases apart from anything outside it.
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
      // The mask drops icon and default-button bits, so a Yes/No question with a question icon
      // (0x24) still compares equal to MB_YESNO (4).
      const UINT type = r.style & MB_TYPEMASK;
      return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
    });
  }
  // The presenter is shared by the whole program, so the earlier one is put back before other
  // tests run.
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
  // Document steps and page steps live in separate histories. A page's history can be null, as the
  // group setup below allows for, so callers check it before use.
  return projectStep ? p.document->GetUndoHistory() : p.page->GetUndoHistory();
}

// A failed ASSERT leaves only this helper, not the test; the comparison that follows each call
// then reports the state as well.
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

// Each case builds the project twice. The first build makes the edit and then the other edit,
// which gives the expected records. The second goes through edit, undo, redo, undo, other edit and
// redo, and must arrive at those same records although the edits landed in the opposite order.
TEST_F(UndoTableTest, EveryEditUndoesRedoesAndRedoesAfterAnotherEditOnTheSameThings) {
  struct Case {
    const char* name;
    std::function<BOOL(Project&)> edit;
    int type;
    // Chooses three things together: the history that is inspected, the undo and redo that are
    // called, and which other edit follows. A wrong value would look for the step in the wrong
    // history.
    bool projectStep;
    // Run on every build of the project before it is captured (null:
    // nothing); it records no step.
    std::function<void(Project&)> setup = nullptr;
  };
  // FALSE starts a new selection and TRUE adds to it, so the order of these two calls matters. The
  // cases hold this lambda by reference, which works because they run inside this same function.
  auto selectTwo = [](Project& p) {
    p.view->SelectDrawObj(p.first, FALSE);
    p.view->SelectDrawObj(p.second, TRUE);
  };
  const std::vector<Case> cases = {
      {"move",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         return p.view->OnCommand(kCmdMoveRight4);
       },
       ACTION_MOVE_OBJECTS, false},
      {"move by dragging",
       [](Project& p) {
         // The press lands inside the first object and the mouse ends 40 right and 20 down, so
         // (10, 10, 110, 60) becomes (50, 30, 150, 80). There are two mouse moves, yet the history
         // must show a single step.
         p.view->OnLButtonDown(kMkLButton, CPoint(50, 30));
         p.view->OnMouseMove(kMkLButton, CPoint(70, 40));
         p.view->OnMouseMove(kMkLButton, CPoint(90, 50));
         p.view->OnLButtonUp(kMkLButton, CPoint(90, 50));
         return p.first->GetPosition() == CRect(50, 30, 150, 80);
       },
       ACTION_MOVE_OBJECTS, false},
      {"resize",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         return p.view->OnCommand(kCmdWiden4);
       },
       ACTION_RESIZE_OBJECT, false},
      {"align",
       [&](Project& p) {
         // The tops start at 10 and 100, so aligning them has to change a record.
         selectTwo(p);
         return p.view->OnCommand(kCmdAlignTop);
       },
       ACTION_ALIGN_TOP, false},
      {"space",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         p.view->SelectDrawObj(p.second, TRUE);
         return p.view->OnCommand(kCmdSpaceAcross);
       },
       ACTION_SPACE_ACROSS, false},
      {"stack",
       [](Project& p) {
         // The second object lies above the first in the page's list, so sending it to the back
         // has an order to change.
         p.view->SelectDrawObj(p.second, FALSE);
         return p.view->OnCommand(kCmdMoveToBack);
       },
       ACTION_MOVE_TO_BACK, false},
      {"group moved as one",
       [](Project& p) {
         // Dragging one member moves the whole group.
         p.view->OnLButtonDown(kMkLButton, CPoint(50, 30));
         p.view->OnMouseMove(kMkLButton, CPoint(70, 40));
         p.view->OnMouseMove(kMkLButton, CPoint(90, 50));
         p.view->OnLButtonUp(kMkLButton, CPoint(90, 50));
         // Both members shift by the same (40, 20): the second goes from (150, 100, 250, 180) to
         // (190, 120, 290, 200). The group's bounds are the union of the two rectangles, hence
         // (50, 30, 290, 200).
         return p.first->GetPosition() == CRect(50, 30, 150, 80) &&
                p.second->GetPosition() == CRect(190, 120, 290, 200) &&
                p.page->GetGroupBounds(p.first->GetGroupId()) == CRect(50, 30, 290, 200);
       },
       ACTION_MOVE_OBJECTS, false,
       [&](Project& p) {
         // Grouping is no step of its own.
         selectTwo(p);
         EXPECT_TRUE(p.view->OnCommand(kCmdGroup));
         EXPECT_EQ(p.page->GetGroupCount(), 1);
         // With no step recorded yet the history may not exist, and a null history counts as zero
         // steps.
         EXPECT_EQ(p.page->GetUndoHistory() ? p.page->GetUndoHistory()->GetUndoCount() : 0, 0);
         p.view->ClearSelection();
       }},
      {"delete",
       [&](Project& p) {
         selectTwo(p);
         return p.view->OnCommand(kCmdDelete);
       },
       ACTION_DELETE_OBJECTS, false},
      {"cut",
       [](Project& p) {
         p.view->SelectDrawObj(p.second, FALSE);
         // A cut is recorded as a delete, so the expected type is the same as in the case above.
         // The clipboard is not part of the compared state.
         return p.view->OnCommand(kCmdCut);
       },
       ACTION_DELETE_OBJECTS, false},
      {"paste",
       [](Project& p) {
         p.view->SelectDrawObj(p.first, FALSE);
         // The copy must record nothing: only one step is allowed after the edit, and it has to be
         // the paste.
         return p.view->OnCommand(kCmdCopy) && p.view->OnCommand(kCmdPaste);
       },
       ACTION_PASTE_OBJECTS, false},
      {"property change",
       [](Project& p) {
         p.manager->SetSelectedObjects({p.first});
         // The tree is filled by showing the object's properties, so the lookup comes after this
         // call. The first object is 100 wide (10 to 110), so 77 is a real change. A property that
         // isn't found returns FALSE and fails the case instead of crashing.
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
         // Zeroed first, so that the face name is the only field that carries a value.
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
         // Creating a page records no step, as the three pages made by every build show, so the
         // case records its own. Without that step the history would hold nothing to undo.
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
         // The result is the number of pages deleted. Undo has to bring back this very page
         // object, since pages are compared by address and a page rebuilt elsewhere would not
         // match.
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
         // The stream is a temporary, so it is flushed and closed at the end of this statement,
         // before AddResource reads the file. The second build of the case writes the same path
         // again, and opening it for output empties it first.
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
         // In the page add and import cases the new thing is already in the document when its step
         // is recorded. Here nothing has taken the logo out before the step is made.
         p.document->AddUndoAction(std::move(step));
         return p.picture->GetInactivePropState(-1)->GetResourceItem() == nullptr;
       },
       ACTION_DELETE_RESOURCES, true},
      {"font replaced in the project",
       [](Project& p) {
         // Copied by value, because the replacement below changes the font this pointer leads to.
         // The new font starts from the same copy, so only the face name differs.
         const LOGFONTA before = *p.first->GetInactivePropState(-1)->GetFont();
         LOGFONTA after = before;
         std::strcpy(after.lfFaceName, "Liberation Mono");
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionFont>(p.document.get(), before, after));
         // The result counts replacements; zero means no font matched, and the case fails.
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
      // The block ends this build before the next one begins, as both use the same project path.
      // Only the captured state leaves it, and its pointers no longer lead anywhere, so just its
      // records may be used.
      Project fresh(folder);
      if (c.setup) c.setup(fresh);
      ASSERT_TRUE(c.edit(fresh));
      // The second build clears its selection at the same point, so the other edit starts alike in
      // both.
      fresh.view->ClearSelection();
      fresh.OtherEdit(c.projectStep);
      expectedAfterOther = fresh.Capture();
    }
    Project p(folder);
    if (c.setup) c.setup(p);
    // Taken after the setup, so a group made there belongs to the state that undo must return to.
    const ProjectState before = p.Capture();
    ASSERT_TRUE(c.edit(p));
    const ProjectState after = p.Capture();
    // An edit that changed nothing would let the undo and redo comparisons below pass without
    // proving anything.
    EXPECT_FALSE(after.SameRecords(before));
    CActionHistory* history = HistoryOf(p, c.projectStep);
    ASSERT_NE(history, nullptr);
    // One gesture has to be one step. This also makes index 0 below the step of this edit.
    ASSERT_EQ(history->GetUndoCount(), 1);
    EXPECT_EQ(history->GetUndoStep(0)->GetType(), c.type);
    EXPECT_EQ(history->GetUndoText(), GetActionName(c.type, 0));

    Undo(p, c.projectStep);
    // Full equality, addresses included, since both states come from the same build.
    EXPECT_EQ(p.Capture(), before);
    Redo(p, c.projectStep);
    EXPECT_EQ(p.Capture(), after);

    // Undone, another edit, then redone: the redo list stays and the
    // redone edit lands beside the other one.
    Undo(p, c.projectStep);
    EXPECT_EQ(p.Capture(), before);
    p.view->ClearSelection();
    p.OtherEdit(c.projectStep);
    // The new edit must not empty the redo list. The step undone just before it is still the one
    // waiting here.
    ASSERT_EQ(history->GetRedoCount(), 1);
    Redo(p, c.projectStep);
    const ProjectState redone = p.Capture();
    // Only records can be compared with the other build. For identity the lines below use this
    // build's own state after the edit, which still fits because moving an object or renaming a
    // page adds, removes and reorders nothing.
    EXPECT_TRUE(redone.SameRecords(expectedAfterOther));
    EXPECT_EQ(redone.pages, after.pages);
    EXPECT_EQ(redone.objects, after.objects);
    EXPECT_EQ(redone.resources, after.resources);
  }
}

// A designer's session on a page: objects drawn with the tools, then
// every kind of page edit, one step each. Walked back N steps and forward
// N steps again (N from 1 to 10, then the whole session back to the page
// before the first drawing and forward again), the project after each undo
// and each redo is the project as it was at that point of the session:
// the same pages and objects (by identity) with the same records, byte for
// byte. Grouping is no step of its own: the group the drag moves is made
// before the session.
TEST_F(UndoTableTest, EveryEditWalkedBackAndForwardGivesTheProjectOfEachPointOfTheSession) {
  // The session works on the empty other page through a view of its own; the build's own view
  // stays on the main page.
  Project p(folder);
  CPrjItem* page = p.other;
  page->SetPageSize(640, 480);
  page->SetSnapToGrid(0);
  CQWNObjectFactory factory;
  std::vector<CDrawObj*> grouped;
  // Gives two objects 50 wide and 40 high, at (500, 20, 550, 60) and (570, 20, 620, 60).
  for (int left : {500, 570}) {
    CDrawObj* object = factory.NewObject(20, TRUE, left, 20, left + 50, 60);
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
    grouped.push_back(object);
  }
  // Grouped directly on the page. The first edit must then find a step count of 1, so the grouping
  // can't have left a step behind.
  page->CreateGroup(grouped);
  CPageView view(p.document.get(), page);
  // Passes through the midpoint on the way: from (20, 20) to (120, 70) the mouse is first reported
  // at (70, 45).
  auto drag = [&](CPoint from, CPoint to) {
    view.OnLButtonDown(kMkLButton, from);
    view.OnMouseMove(kMkLButton, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    view.OnMouseMove(kMkLButton, to);
    view.OnLButtonUp(kMkLButton, to);
  };
  // The objects the session draws, in their order.
  std::vector<CDrawObj*> drawn;
  // The new object is found by comparing the page's objects before and after, because the tool
  // hands back no pointer. Success means exactly one more object than before.
  auto draw = [&](UINT tool, CPoint from, CPoint to) {
    const std::vector<CDrawObj*> before = view.GetPageObjects();
    view.OnCommand(tool);
    drag(from, to);
    // A drawing tool stays active after a drag, which the last test of the file uses to draw
    // twice. Without this the next drag would draw instead of moving something.
    view.OnCommand(kCmdToolSelect);
    for (CDrawObj* object : view.GetPageObjects())
      if (std::find(before.begin(), before.end(), object) == before.end()) drawn.push_back(object);
    return view.GetPageObjects().size() == before.size() + 1 ? TRUE : FALSE;
  };
  // The indexes follow the order of creation: 0 and 1 are the buttons, 2 the border, 3 the text
  // and 4 the pasted copy. Deleted objects keep their place in the list, so the later indexes stay
  // valid; an index out of range throws.
  auto select = [&](std::initializer_list<size_t> which) {
    view.ClearSelection();
    for (size_t i : which) view.SelectDrawObj(drawn.at(i), TRUE);
  };
  struct Edit {
    const char* name;
    std::function<BOOL()> run;
    int type;
  };
  // The edits depend on each other's results and must run in this order. The expected rectangles,
  // the indexes and the need for each edit to change something all rest on the ones before.
  const std::vector<Edit> edits = {
      {"draw a button", [&] { return draw(kCmdToolButton, CPoint(20, 20), CPoint(120, 70)); }, ACTION_DRAW_OBJECT},
      {"draw a second button", [&] { return draw(kCmdToolButton, CPoint(200, 40), CPoint(300, 90)); },
       ACTION_DRAW_OBJECT},
      {"draw a border", [&] { return draw(kCmdToolBorder, CPoint(40, 150), CPoint(400, 420)); }, ACTION_DRAW_OBJECT},
      {"draw a text", [&] { return draw(kCmdToolText, CPoint(300, 300), CPoint(400, 340)); }, ACTION_DRAW_OBJECT},
      {"move by dragging",
       [&] {
         view.ClearSelection();
         drag(CPoint(250, 60), CPoint(290, 110));
         // The mouse travels (40, 50), so the second button goes from (200, 40, 300, 90) to (240,
         // 90, 340, 140).
         return drawn.at(1)->GetPosition() == CRect(240, 90, 340, 140);
       },
       ACTION_MOVE_OBJECTS},
      {"resize by the corner",
       [&] {
         select({0});
         // The press is on the selected button's bottom right corner. Moving it by (30, 20) leaves
         // the top left at (20, 20) and takes the far corner from (120, 70) to (150, 90).
         drag(CPoint(120, 70), CPoint(150, 90));
         return drawn.at(0)->GetPosition() == CRect(20, 20, 150, 90);
       },
       ACTION_RESIZE_OBJECT},
      {"move by key",
       [&] {
         select({2});
         return view.OnCommand(kCmdMoveRight4);
       },
       ACTION_MOVE_OBJECTS},
      {"widen by key",
       [&] {
         select({3});
         return view.OnCommand(kCmdWiden4);
       },
       ACTION_RESIZE_OBJECT},
      {"align left",
       [&] {
         select({0, 1});
         return view.OnCommand(kCmdAlignLeft);
       },
       ACTION_ALIGN_LEFT},
      {"align bottom",
       [&] {
         select({2, 3});
         return view.OnCommand(kCmdAlignBottom);
       },
       ACTION_ALIGN_BOTTOM},
      {"space across",
       [&] {
         select({0, 2, 3});
         return view.OnCommand(kCmdSpaceAcross);
       },
       ACTION_SPACE_ACROSS},
      {"same size",
       [&] {
         // The buttons were left at 130 by 70 and 100 by 50, so making them equal has something to
         // change.
         select({0, 1});
         return view.OnCommand(kCmdSameSize);
       },
       ACTION_SAME_SIZE},
      {"centre",
       [&] {
         select({3});
         return view.OnCommand(kCmdCenterHorizontal);
       },
       ACTION_CENTER_HORIZONTAL},
      {"to back",
       [&] {
         select({3});
         return view.OnCommand(kCmdMoveToBack);
       },
       ACTION_MOVE_TO_BACK},
      {"forward",
       [&] {
         // The lowest drawn object that an object above it overlaps.
         const std::vector<CDrawObj*> order = view.GetPageObjects();
         // Only an object the session drew may be moved, but the one above it can be any object on
         // the page. With no overlapping pair the edit returns FALSE and the test stops.
         for (size_t i = 0; i < order.size(); ++i) {
           if (std::find(drawn.begin(), drawn.end(), order[i]) == drawn.end()) continue;
           for (size_t j = i + 1; j < order.size(); ++j) {
             CRect common;
             const CRect below(order[i]->GetPosition()), above(order[j]->GetPosition());
             // IntersectRect returns zero when the rectangles share no area, so the search moves
             // on to the next pair.
             if (!common.IntersectRect(&below, &above)) continue;
             view.SelectDrawObj(order[i], FALSE);
             return view.OnCommand(kCmdMoveForward);
           }
         }
         return FALSE;
       },
       ACTION_MOVE_FORWARD},
      {"property change",
       [&] {
         CDrawObj* object = drawn.at(1);
         // The manager belongs to the project, not to a view, yet its step must land in this
         // page's history, where the loop below counts it.
         p.manager->SetSelectedObjects({object});
         p.manager->ShowObjectProperties(object, p.document.get(), 0, nullptr, 0);
         CProperty* width = p.manager->GetCurrentTree()->FindPropertyByIdAndItem(104, 0, 1);
         if (!width) return FALSE;
         width->SetValue("77");
         p.manager->ApplyToSelection(width, object, TRUE);
         return object->GetPosition().Width() == 77 ? TRUE : FALSE;
       },
       ACTION_PROPERTY_GRID_CHANGE},
      {"font",
       [&] {
         select({1});
         LOGFONTA face{};
         std::strcpy(face.lfFaceName, "Liberation Serif");
         return view.SetSelectionFontFace(face);
       },
       ACTION_FONT},
      {"colour",
       [&] {
         select({1});
         return view.ApplySelectionColor(CObjectSelection::ColorTargetCode(3), RGB(200, 10, 10), 0);
       },
       ACTION_FACE_COLOR},
      {"bold",
       [&] {
         select({1});
         return view.ToggleSelectionFontStyle(0);
       },
       ACTION_FONT_BOLD},
      {"lock",
       [&] {
         select({2});
         return view.OnCommand(kCmdLockPosition);
       },
       ACTION_LOCK_POSITION},
      {"group moved as one",
       [&] {
         view.ClearSelection();
         // The centre of (500, 20, 550, 60) is (525, 40). Dragging it 40 down must carry the
         // second member along, although the mouse never touches that one.
         const CPoint grip = grouped[0]->GetPosition().CenterPoint();
         drag(grip, grip + CPoint(0, 40));
         return grouped[0]->GetPosition() == CRect(500, 60, 550, 100) &&
                grouped[1]->GetPosition() == CRect(570, 60, 620, 100);
       },
       ACTION_MOVE_OBJECTS},
      {"copy and paste",
       [&] {
         select({3});
         const std::vector<CDrawObj*> before = view.GetPageObjects();
         if (!view.OnCommand(kCmdCopy) || !view.OnCommand(kCmdPaste)) return FALSE;
         // The paste, like the drawing tools, hands back no pointer. The copy is picked out here
         // and becomes index 4, which the delete below uses.
         for (CDrawObj* object : view.GetPageObjects())
           if (std::find(before.begin(), before.end(), object) == before.end()) drawn.push_back(object);
         return drawn.size() == 5 ? TRUE : FALSE;
       },
       ACTION_PASTE_OBJECTS},
      {"delete",
       [&] {
         // The text at index 3 is spared, because the cut that follows needs it on the page.
         select({2, 4});
         return view.OnCommand(kCmdDelete);
       },
       ACTION_DELETE_OBJECTS},
      {"cut",
       [&] {
         select({3});
         return view.OnCommand(kCmdCut);
       },
       ACTION_DELETE_OBJECTS},
  };
  // The last walk goes back over the whole session, so all its steps must fit in the history at
  // once.
  ASSERT_LE(edits.size(), static_cast<size_t>(CActionHistory::kMaxSteps));
  // states[0] is the page before the first drawing and states[k] the project after the k-th edit,
  // so there is one more state than there are edits.
  std::vector<ProjectState> states{p.Capture()};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    ASSERT_TRUE(edit.run());
    view.ClearSelection();
    ASSERT_NE(page->GetUndoHistory(), nullptr);
    // The new state isn't stored yet, so the size equals the number of edits made: after the first
    // edit both are 1.
    ASSERT_EQ(page->GetUndoHistory()->GetUndoCount(), static_cast<int>(states.size()));
    EXPECT_EQ(page->GetUndoHistory()->GetUndoStep(0)->GetType(), edit.type);
    states.push_back(p.Capture());
    EXPECT_FALSE(states.back().SameRecords(states[states.size() - 2]));
  }
  const int last = static_cast<int>(edits.size());
  // Undoes the given number of steps and redoes them all, which leaves the project at the
  // session's end, ready for the next walk. With 24 edits and two steps the undos must give states
  // 23 and 22, and the redos 23 and 24.
  auto walk = [&](int steps) {
    SCOPED_TRACE(steps);
    CActionHistory& history = *page->GetUndoHistory();
    for (int i = 1; i <= steps; ++i) {
      SCOPED_TRACE(edits[static_cast<size_t>(last - i)].name);
      ASSERT_TRUE(view.Undo());
      // The i-th undo takes back edits[last - i], and the state before that edit has the same
      // index.
      EXPECT_EQ(p.Capture(), states[static_cast<size_t>(last - i)]);
      EXPECT_EQ(history.GetRedoCount(), i);
    }
    for (int i = steps; i >= 1; --i) {
      SCOPED_TRACE(edits[static_cast<size_t>(last - i)].name);
      ASSERT_TRUE(view.Redo());
      // Redoing edits[last - i] gives the state after it, one index higher. The loop counts down
      // because the step undone last is the first to be redone.
      EXPECT_EQ(p.Capture(), states[static_cast<size_t>(last - i + 1)]);
    }
    // Together these show that the walk left the history as it found it: nothing to redo and every
    // step undoable again.
    EXPECT_EQ(history.GetRedoCount(), 0);
    EXPECT_EQ(history.GetRedoText(), kCantRedoText);
    EXPECT_EQ(history.GetUndoCount(), last);
  };
  // The walks share one project, so damage left by a short walk would also show in the longer
  // ones.
  for (int steps = 1; steps <= 10; ++steps) walk(steps);
  walk(last);
}

// The designer's gesture on a new page: two buttons drawn and one of them
// dragged, undone three times (the page is empty again) and redone three
// times: every step comes back in its order, the move last.
TEST_F(UndoTableTest, RedoAfterUndoHasEmptiedThePageBringsBackEveryStep) {
  Project p(folder);
  CPrjItem* page = p.other;
  page->SetPageSize(640, 480);
  page->SetSnapToGrid(0);
  CPageView view(p.document.get(), page);
  auto drag = [&](CPoint from, CPoint to) {
    view.OnLButtonDown(kMkLButton, from);
    view.OnMouseMove(kMkLButton, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    view.OnMouseMove(kMkLButton, to);
    view.OnLButtonUp(kMkLButton, to);
  };
  std::vector<ProjectState> states{p.Capture()};
  // Chosen once for both drawings; the tool stays active between the two drags.
  view.OnCommand(kCmdToolButton);
  drag(CPoint(20, 20), CPoint(120, 70));
  states.push_back(p.Capture());
  drag(CPoint(200, 40), CPoint(300, 90));
  states.push_back(p.Capture());
  // Back to selecting before the third drag, which would otherwise draw another button. The count
  // of two objects below confirms that it moved one.
  view.OnCommand(kCmdToolSelect);
  view.ClearSelection();
  drag(CPoint(250, 60), CPoint(290, 110));
  states.push_back(p.Capture());
  ASSERT_EQ(view.GetPageObjects().size(), 2u);
  // Taken only now, because a page without steps may have no history to refer to.
  CActionHistory& history = *page->GetUndoHistory();
  // Undo names run from the newest step to the oldest.
  ASSERT_EQ(history.GetUndoNames(), (std::vector<CString>{"Move Objects", "Draw Object", "Draw Object"}));
  // Counts down to states[0], the page before anything was drawn: the first undo takes back the
  // move and gives states[2].
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(p.Capture(), states[static_cast<size_t>(i)]);
  }
  EXPECT_TRUE(view.GetPageObjects().empty());
  // Redo names start with the step that will be redone next, so they run in the order the edits
  // were made.
  EXPECT_EQ(history.GetRedoNames(), (std::vector<CString>{"Draw Object", "Draw Object", "Move Objects"}));
  // The menu text expected after each redo names the step still to come. After the first that is
  // the second drawing, after the second the move, and after the third nothing is left.
  const std::vector<const char*> redoTexts = {"&Redo Draw Object\tCtrl+Y", "&Redo Move Objects\tCtrl+Y", kCantRedoText};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(view.Redo());
    EXPECT_EQ(p.Capture(), states[static_cast<size_t>(i)]);
    EXPECT_EQ(history.GetRedoText(), redoTexts[static_cast<size_t>(i - 1)]);
  }
}

}  // namespace
