// The undo actions of the document's things: a whole object's record read
// back into the object itself (every kind), the object actions that keep
// the object through a deletion, the page actions that keep the page, the
// resource actions that keep the resource and put its users back, and
// the document's notices that the views follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document_test_support.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/actions.h"
#include "qvdocument/docevents.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"

using namespace doctest;

namespace {

class ActionsTest : public DocumentTest {};

std::vector<CDrawObj*> ObjectsOf(CPrjItem& page) {
  std::vector<CDrawObj*> objects;
  CObList* list = page.GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;) objects.push_back(static_cast<CDrawObj*>(list->GetNext(pos)));
  return objects;
}

// Every object of the demo's pages (one of every kind the factory makes,
// and their variants): its record read into the same object after the
// object took another object's record gives the object back byte for
// byte, twice over, and the object's state lists stay its own.
TEST_F(ActionsTest, EveryKindReadsItsRecordBackIntoItself) {
  auto document = NewProject("kinds.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(*document);
  int checked = 0;
  CPrjDocIterator it(document.get());
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    for (CDrawObj* object : ObjectsOf(*page)) {
      SCOPED_TRACE(object->GetTypeName().GetString());
      qv::document::WriteObjectRecord(*object);  // a record provides the states it writes
      const std::vector<BYTE> own = qv::document::WriteObjectRecord(*object);
      // A fresh object of the kind, with the object's page.
      CQWNObjectFactory factory;
      std::unique_ptr<CDrawObj> fresh(factory.NewObject(object->GetClassID(), TRUE, 1, 2, 30, 40));
      if (!fresh || fresh->GetRuntimeClass() != object->GetRuntimeClass()) continue;
      fresh->SetPageItem(page);
      qv::document::WriteObjectRecord(*fresh);
      std::vector<BYTE> other = qv::document::WriteObjectRecord(*fresh);
      // The other record as an object on the page gives it back: a load
      // settles what the fresh object left open (a scripted control
      // without a name takes one from its control name).
      qv::document::ReadObjectRecord(*object, other);
      other = qv::document::WriteObjectRecord(*object);
      for (int round = 0; round < 2; ++round) {
        qv::document::ReadObjectRecord(*object, other);
        EXPECT_EQ(qv::document::WriteObjectRecord(*object), other);
        qv::document::ReadObjectRecord(*object, own);
        EXPECT_EQ(qv::document::WriteObjectRecord(*object), own);
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 30);
}

TEST_F(ActionsTest, AnUndoneDeletionBringsBackTheSameObjectAtItsPlace) {
  auto document = NewProject("delete.qvp", qv::demo::kDemoPanelType);
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  std::vector<CDrawObj*> placed;
  for (int i = 0; i < 5; ++i) {
    CDrawObj* object = factory.NewObject(20, TRUE, 10 + 40 * i, 10, 40 + 40 * i, 40);
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
    placed.push_back(object);
  }
  CDrawObj* third = placed[2];
  // Something holds the object the whole time (a list, a dialog).
  const CDrawObj* held = third;
  const std::vector<BYTE> before = qv::document::WritePageRecord(*page);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionObj>(third, ACTION_DELETE_OBJECTS));
  EXPECT_EQ(ObjectsOf(*page).size(), 4u);  // the action took it off
  page->AddUndoAction(std::move(step));
  page->Undo();
  EXPECT_EQ(ObjectsOf(*page), placed);
  EXPECT_EQ(ObjectsOf(*page)[2], held);
  EXPECT_EQ(qv::document::WritePageRecord(*page), before);
  page->Redo();
  const std::vector<CDrawObj*> afterRedo = ObjectsOf(*page);
  EXPECT_EQ(std::find(afterRedo.begin(), afterRedo.end(), held), afterRedo.end());
  // Deleting the first object and undoing puts it back at the head.
  auto first = std::make_unique<CActionStep>();
  first->AddAction(std::make_unique<CActionObj>(placed[0], ACTION_DELETE_OBJECTS));
  page->AddUndoAction(std::move(first));
  page->Undo();
  EXPECT_EQ(ObjectsOf(*page).front(), placed[0]);
}

TEST_F(ActionsTest, AnUndoneDeletionOfAPageBringsBackTheSamePageAtItsPlace) {
  auto document = NewProject("pages.qvp", qv::demo::kDemoPanelType);
  CPrjItem* a = document->CreatePageItem("A", FALSE);
  CPrjItem* b = document->CreatePageItem("B", FALSE);
  CPrjItem* c = document->CreatePageItem("C", FALSE);
  auto action = std::make_unique<CActionItem>(b, ACTION_DELETE_PAGE);
  ASSERT_TRUE(action->DeleteFromDocument());
  EXPECT_EQ(document->FindPageByName("B"), nullptr);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::move(action));
  document->AddUndoAction(std::move(step));
  EXPECT_EQ(document->GetUndoHistory()->GetUndoText(), "&Undo Delete Page\tCtrl+Z");
  // The name stays taken while undo may bring the page back.
  EXPECT_FALSE(document->IsNameFreeInUndoHistory("b"));
  document->Undo();
  EXPECT_EQ(document->FindPageByName("B"), b);
  std::vector<CPrjItem*> order;
  CPrjDocIterator it(document.get());
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page == a || page == b || page == c) order.push_back(page);
  EXPECT_EQ(order, (std::vector<CPrjItem*>{a, b, c}));
}

TEST_F(ActionsTest, ASystemBarsPageStepsAreNamedAsPopupWindows) {
  auto document = NewProject("bar.qvp", qv::demo::kDemoPanelType);
  CPrjItem* bar = document->CreatePageItem("Bar", TRUE);
  bar->GetPageData()->m_bSystemBar = 1;
  CActionItem added(bar, ACTION_NEW_PAGE);
  EXPECT_EQ(added.GetType(), ACTION_NEW_POPUP);
  CActionItem deleted(bar, ACTION_DELETE_PAGE);
  EXPECT_EQ(deleted.GetType(), ACTION_DELETE_POPUP);
  EXPECT_EQ(GetActionName(deleted.GetType(), 0), "&Undo Delete Popup Window\tCtrl+Z");
}

// An object taken off its page by an undone drawing or a deletion stays
// named by the other steps (they undo and redo on it again once it is
// back); when the step that keeps it goes for good (pushed out by the
// limit of steps, or its page refused it back), the object goes with it
// and no step names it any more.
TEST_F(ActionsTest, StepsForgetAnObjectOnlyWhenItGoesWithTheStepThatKeepsIt) {
  auto document = NewProject("kept.qvp", qv::demo::kDemoPanelType);
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  auto place = [&](int left) {
    CDrawObj* object = factory.NewObject(20, TRUE, left, 10, left + 40, 50);
    object->SetPageItem(page);
    EXPECT_EQ(page->AddObject(object), 1);
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_DRAW_OBJECT));
    page->AddUndoAction(std::move(step));
    return object;
  };
  auto move = [&](CDrawObj* object) {
    auto step = qv::document::MakeObjectStep(ACTION_MOVE_OBJECTS, {object});
    object->MoveToRect(object->GetPosition() + CPoint(0, 5));
    page->AddUndoAction(std::move(step));
  };
  CActionHistory& history = *(place(10), page->GetUndoHistory());
  CDrawObj* doomed = ObjectsOf(*page).front();
  move(doomed);
  // Undone, the move waits on the redo list; the deletion keeps the
  // object, and the earlier steps still name it.
  page->Undo();
  auto deletion = std::make_unique<CActionStep>();
  deletion->AddAction(std::make_unique<CActionObj>(doomed, ACTION_DELETE_OBJECTS));
  page->AddUndoAction(std::move(deletion));
  EXPECT_EQ(history.GetUndoNames(), (std::vector<CString>{"Delete Objects", "Draw Object"}));
  EXPECT_EQ(history.GetRedoNames(), std::vector<CString>{"Move Objects"});
  page->Undo();
  page->Redo();
  // Twenty-five steps on another object push the deletion out: the object
  // goes, and the move that named it leaves the redo list.
  CDrawObj* other = place(200);
  for (int i = 0; i < CActionHistory::kMaxSteps - 1; ++i) move(other);
  EXPECT_EQ(history.GetUndoCount(), CActionHistory::kMaxSteps);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_EQ(ObjectsOf(*page), std::vector<CDrawObj*>{other});
  // A drawing undone stays in the redo list whatever comes after (a step
  // that checks itself for unchanged actions checks the redo list too).
  page->Undo();
  for (int i = 0; i < CActionHistory::kMaxSteps - 1; ++i) page->Undo();
  EXPECT_TRUE(ObjectsOf(*page).empty());
  auto lock = qv::document::MakeObjectStep(ACTION_LOCK_POSITION, {});
  CDrawObj* third = factory.NewObject(20, TRUE, 300, 10, 340, 50);
  third->SetPageItem(page);
  page->AddObject(third);
  lock->AddAction(std::make_unique<CActionObj>(third, ACTION_LOCK_POSITION));
  third->m_bLocked = TRUE;
  page->AddUndoAction(std::move(lock));
  EXPECT_EQ(history.GetRedoCount(), CActionHistory::kMaxSteps);
  while (history.GetRedoCount() > 0) page->Redo();
  EXPECT_EQ(ObjectsOf(*page), (std::vector<CDrawObj*>{third, other}));
}

// A listener that writes down what it hears.
class Recorder : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { events.push_back(event); }
  int Count(qv::document::CDocumentEvent::Kind kind) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [kind](const auto& e) { return e.kind == kind; }));
  }
  // The kinds heard, in order (a failed comparison prints their names).
  std::vector<qv::document::CDocumentEvent::Kind> Kinds() const {
    std::vector<qv::document::CDocumentEvent::Kind> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    return kinds;
  }
  std::vector<qv::document::CDocumentEvent> events;
};

// Every kind of event and every view update has a name of its own, the
// one the code writes, and an event prints as its name and payload: a
// test that expects one event and hears another names both.
TEST(DocumentEventNames, EveryKindAndViewUpdatePrintsTheNameTheCodeWrites) {
  using qv::document::CDocumentEvent;
  const std::vector<std::pair<CDocumentEvent::Kind, std::string>> kinds = {
      {CDocumentEvent::kObjectAdded, "kObjectAdded"},
      {CDocumentEvent::kObjectRemoved, "kObjectRemoved"},
      {CDocumentEvent::kObjectChanged, "kObjectChanged"},
      {CDocumentEvent::kPageAdded, "kPageAdded"},
      {CDocumentEvent::kPageRemoved, "kPageRemoved"},
      {CDocumentEvent::kPageRenamed, "kPageRenamed"},
      {CDocumentEvent::kResourceChanged, "kResourceChanged"},
      {CDocumentEvent::kSelectionChanged, "kSelectionChanged"},
      {CDocumentEvent::kAppsChanged, "kAppsChanged"},
      {CDocumentEvent::kRichPageChanged, "kRichPageChanged"},
      {CDocumentEvent::kRichPageRefitted, "kRichPageRefitted"},
      {CDocumentEvent::kPageLabelChanged, "kPageLabelChanged"},
      {CDocumentEvent::kActiveChanged, "kActiveChanged"},
      {CDocumentEvent::kFileNameChanged, "kFileNameChanged"},
      {CDocumentEvent::kPagePictureChanged, "kPagePictureChanged"},
      {CDocumentEvent::kThemeChanged, "kThemeChanged"},
      {CDocumentEvent::kPanelTypeChanged, "kPanelTypeChanged"},
      {CDocumentEvent::kOrientationLockChanged, "kOrientationLockChanged"},
      {CDocumentEvent::kObjectValuesChanged, "kObjectValuesChanged"},
      {CDocumentEvent::kJoinsChanged, "kJoinsChanged"},
      {CDocumentEvent::kMemoryRecountWanted, "kMemoryRecountWanted"},
      {CDocumentEvent::kMemoryEstimateChanged, "kMemoryEstimateChanged"},
      {CDocumentEvent::kObjectShown, "kObjectShown"},
      {CDocumentEvent::kPropertyTreeShown, "kPropertyTreeShown"},
      {CDocumentEvent::kTreeSelectionWanted, "kTreeSelectionWanted"},
      {CDocumentEvent::kDocumentClosing, "kDocumentClosing"},
  };
  for (const auto& [kind, name] : kinds) {
    EXPECT_EQ(qv::document::DocumentEventName(kind), name);
    EXPECT_EQ(testing::PrintToString(kind), name);
  }
  for (const auto& [update, name] :
       std::vector<std::pair<ViewUpdate, std::string>>{{ViewUpdate::kEverything, "kEverything"},
                                                       {ViewUpdate::kObject, "kObject"},
                                                       {ViewUpdate::kGroup, "kGroup"},
                                                       {ViewUpdate::kFonts, "kFonts"}})
    EXPECT_EQ(testing::PrintToString(update), name);
  CDocumentEvent changed{CDocumentEvent::kObjectChanged};
  changed.update = ViewUpdate::kGroup;
  EXPECT_EQ(testing::PrintToString(changed), "kObjectChanged kGroup");
  CDocumentEvent active{CDocumentEvent::kActiveChanged};
  active.active = true;
  EXPECT_EQ(testing::PrintToString(active), "kActiveChanged active");
  CDocumentEvent pages{CDocumentEvent::kTreeSelectionWanted};
  pages.treeSelection = CDocumentEvent::TreeSelection::kPages;
  pages.pages = {nullptr, nullptr};
  EXPECT_EQ(testing::PrintToString(pages), "kTreeSelectionWanted kPages (2)");
  // A list of kinds heard prints as their names.
  EXPECT_EQ(testing::PrintToString(
                std::vector<CDocumentEvent::Kind>{CDocumentEvent::kPageAdded, CDocumentEvent::kDocumentClosing}),
            "{ kPageAdded, kDocumentClosing }");
}

TEST_F(ActionsTest, TheDocumentTellsItsListenersWhatChangedAndUndoTellsThemToo) {
  using qv::document::CDocumentEvent;
  auto document = NewProject("notices.qvp", qv::demo::kDemoPanelType);
  Recorder recorder;
  recorder.ListenTo(document.get());
  recorder.ListenTo(document.get());  // once is once
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  EXPECT_EQ(recorder.Kinds(), (std::vector<CDocumentEvent::Kind>{CDocumentEvent::kPageAdded}));
  CQWNObjectFactory factory;
  CDrawObj* object = factory.NewObject(20, TRUE, 10, 10, 50, 50);
  object->SetPageItem(page);
  page->AddObject(object);
  EXPECT_EQ(recorder.Count(CDocumentEvent::kObjectAdded), 1);
  // An edit's step tells that its object changed.
  recorder.events.clear();
  auto step = qv::document::MakeObjectStep(ACTION_MOVE_OBJECTS, {object});
  object->MoveToRect(CRect(20, 20, 60, 60));
  page->AddUndoAction(std::move(step));
  ASSERT_EQ(recorder.Count(CDocumentEvent::kObjectChanged), 1);
  EXPECT_EQ(recorder.events.back().object, object);
  EXPECT_EQ(recorder.events.back().page, page);
  recorder.events.clear();
  page->Undo();
  EXPECT_GE(recorder.Count(CDocumentEvent::kObjectChanged), 1);
  // A deletion tells that the object went, its undo that it came back.
  recorder.events.clear();
  auto deletion = std::make_unique<CActionStep>();
  deletion->AddAction(std::make_unique<CActionObj>(object, ACTION_DELETE_OBJECTS));
  page->AddUndoAction(std::move(deletion));
  EXPECT_EQ(recorder.Count(CDocumentEvent::kObjectRemoved), 1);
  page->Undo();
  EXPECT_EQ(recorder.Count(CDocumentEvent::kObjectAdded), 1);
  // A page's settings changed by its dialog: told whether or not an
  // editor of the page is open (the trees and the grid show it too).
  ASSERT_EQ(page->GetView(), nullptr);
  for (const ViewUpdate update : {ViewUpdate::kEverything, ViewUpdate::kFonts}) {
    recorder.events.clear();
    page->UpdateViews(update, nullptr);
    ASSERT_EQ(recorder.Count(CDocumentEvent::kObjectChanged), 1) << update;
    EXPECT_EQ(recorder.events.back().page, page);
    EXPECT_EQ(recorder.events.back().update, update);
  }
  // Renaming a page.
  recorder.events.clear();
  EXPECT_TRUE(document->RenamePageCommand(page, "Lobby", TRUE, FALSE));
  EXPECT_EQ(recorder.Count(CDocumentEvent::kPageRenamed), 1);
  document->Undo();
  EXPECT_EQ(recorder.Count(CDocumentEvent::kPageRenamed), 2);
  EXPECT_EQ(page->GetPageName(), "Main");
  // A listener that goes stops hearing; one whose document goes is let go.
  {
    Recorder shortLived;
    shortLived.ListenTo(document.get());
    EXPECT_EQ(document->GetBroadcaster().GetListenerCount(), 2);
  }
  EXPECT_EQ(document->GetBroadcaster().GetListenerCount(), 1);
  document.reset();
  EXPECT_FALSE(recorder.IsListeningTo(nullptr));
}

// The project the application makes active tells its listeners, and so
// does the one it was before; making the active one active again tells
// nothing.
TEST_F(ActionsTest, AProjectTellsItsListenersWhenItBecomesOrStopsBeingTheActiveOne) {
  using qv::document::CDocumentEvent;
  auto first = NewProject("first.qvp", qv::demo::kDemoPanelType);
  auto second = NewProject("second.qvp", qv::demo::kDemoPanelType);
  CQuorvelApp& app = GetQuorvelApp();
  app.SetActiveDocument(first.get());
  Recorder one, two;
  one.ListenTo(first.get());
  two.ListenTo(second.get());
  app.SetActiveDocument(second.get());
  ASSERT_EQ(one.Count(CDocumentEvent::kActiveChanged), 1);
  ASSERT_EQ(two.Count(CDocumentEvent::kActiveChanged), 1);
  EXPECT_FALSE(one.events.back().active);
  EXPECT_EQ(one.events.back().document, first.get());
  EXPECT_TRUE(two.events.back().active);
  EXPECT_EQ(two.events.back().document, second.get());
  app.SetActiveDocument(second.get());
  EXPECT_EQ(two.Count(CDocumentEvent::kActiveChanged), 1);
  app.SetActiveDocument(nullptr);
  EXPECT_EQ(two.Count(CDocumentEvent::kActiveChanged), 2);
  EXPECT_FALSE(two.events.back().active);
  EXPECT_EQ(one.Count(CDocumentEvent::kActiveChanged), 1);
}

// A project given another file tells its listeners once; the same file
// again tells nothing.
TEST_F(ActionsTest, AProjectGivenAnotherFileTellsItsListeners) {
  using qv::document::CDocumentEvent;
  auto document = NewProject("first.qvp", qv::demo::kDemoPanelType);
  Recorder recorder;
  recorder.ListenTo(document.get());
  const CString other = document->GetProjectFolder() + "/second.qvp";
  document->SetPathName(other, FALSE);
  EXPECT_EQ(recorder.Count(CDocumentEvent::kFileNameChanged), 1);
  EXPECT_EQ(document->GetTitle(), "second.qvp");
  document->SetPathName(other, FALSE);
  EXPECT_EQ(recorder.Count(CDocumentEvent::kFileNameChanged), 1);
}

// A project converted to another panel type tells its listeners once, and
// so does its theme as it comes, goes and comes back with an undo; the
// same panel type again tells nothing.
TEST_F(ActionsTest, AProjectTellsItsListenersOfAnotherPanelTypeAndOfItsThemeChanging) {
  using qv::document::CDocumentEvent;
  auto document = NewProject("converted.qvp", qv::demo::kDemoPanelType);
  Recorder recorder;
  recorder.ListenTo(document.get());
  document->SetPanelType("FENNIK-PHONE");
  document->SetPanelType("FENNIK-PHONE");
  EXPECT_EQ(recorder.Count(CDocumentEvent::kPanelTypeChanged), 1);
  EXPECT_EQ(document->GetPanelType(), "FENNIK-PHONE");
  EXPECT_EQ(recorder.events.back().document, document.get());

  CThemeMgr* themes = document->GetThemeMgr();
  themes->SetProjectTheme(std::make_unique<CTheme>());
  EXPECT_EQ(recorder.Count(CDocumentEvent::kThemeChanged), 1);
  CActionTheme before(document.get());
  themes->ReleaseProjectTheme();
  EXPECT_EQ(recorder.Count(CDocumentEvent::kThemeChanged), 2);
  ASSERT_TRUE(before.Undo());
  EXPECT_TRUE(themes->HasProjectTheme());
  EXPECT_EQ(recorder.Count(CDocumentEvent::kThemeChanged), 3);
}

TEST_F(ActionsTest, ADeletedResourceComesBackWithItsUsersBound) {
  auto document = NewProject("resources.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(*document);
  // A picture of the media page and the resource it shows.
  CPrjItem* media = document->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  CDrawObj* picture = nullptr;
  for (CDrawObj* object : ObjectsOf(*media))
    if (object->GetClassID() == 19 && object->GetInactivePropState(-1)->GetResourceItem()) picture = object;
  ASSERT_NE(picture, nullptr);
  CObjectResource* item = picture->GetInactivePropState(-1)->GetResourceItem();
  const std::vector<BYTE> before = qv::document::WritePageRecord(*media);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionResItem>(static_cast<CResourceItem*>(item), ACTION_DELETE_RESOURCES));
  document->AddUndoAction(std::move(step));
  EXPECT_EQ(picture->GetInactivePropState(-1)->GetResourceItem(), nullptr);
  document->Undo();
  EXPECT_EQ(picture->GetInactivePropState(-1)->GetResourceItem(), item);  // the same item, bound again
  EXPECT_EQ(qv::document::WritePageRecord(*media), before);
  document->Redo();
  EXPECT_EQ(picture->GetInactivePropState(-1)->GetResourceItem(), nullptr);
  document->Undo();
  EXPECT_EQ(picture->GetInactivePropState(-1)->GetResourceItem(), item);
}

}  // namespace
