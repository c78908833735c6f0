// Pages and items of the document: the item walks, page lookups and unique
// names, page kinds, snapshots with keep-or-discard, the undo histories
// and the modified state, and the interlock and sequence groups.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <filesystem>
#include <functional>
#include <string>

#include "qvdemoproject/demoproject.h"
#include "qvtest/writtenbuild.h"
#include "document_test_support.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvwizard/logicgroup.h"

using namespace doctest;

namespace {

// The fixture adds nothing to DocumentTest. Tests that reach a message box set `answer` beforehand
// to choose the reply and read the text that was shown from `messages`.
class PagesTest : public DocumentTest {};

// An undo action whose only effect is on an outside int, so the counter tells how many undos and
// redos really ran. Making or adding the action leaves the counter alone: with a counter at 0, one
// undo gives -1 and the redo after it gives 0 again.
class CountingAction : public CActionBase {
 public:
  explicit CountingAction(int* counter, const CObject* about = nullptr) : m_counter(counter), m_about(about) {
    m_nType = ACTION_EDIT_PROPERTIES;
    // Inside the constructor this virtual call resolves to the empty override below, so the type
    // set above stays as it is.
    Init();
  }
  BOOL Undo() override {
    --*m_counter;
    return TRUE;
  }
  BOOL Redo() override {
    ++*m_counter;
    return TRUE;
  }
  void Init() override {}
  // An action made without an object answers true only for a null pointer, so purging a real
  // object leaves it in its step.
  BOOL RefersToObject(const CObject* object) const override { return object == m_about; }

 private:
  // Not owned: the int must outlive every history that can still undo or redo this action.
  int* m_counter;
  // Only its address is compared and it is never dereferenced, so a test may pass an address where
  // no CObject lives.
  const CObject* m_about;
};

// Each step holds exactly one action, so a step whose action is purged becomes empty.
std::unique_ptr<CActionStep> Step(int* counter, const CObject* about = nullptr) {
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CountingAction>(counter, about));
  return step;
}

// Adds one object to the page's list, so a change of content shows in GetCount. It does not mark
// the page modified; callers that need the closing question call SetModified themselves.
void AddPlaceholder(CPrjItem* page) {
  CQWNObjectFactory factory;
  page->GetObjectList()->AddTail(factory.NewObject(5, TRUE, 0, 0, 10, 10));
}

TEST_F(PagesTest, ItemWalksFilterByKindAndCreationFlag) {
  // An iterator over no document is allowed and finds no page.
  CPrjDocIterator none(nullptr);
  EXPECT_EQ(none.GetFirstPage(), nullptr);
  CPrjDoc document;
  CPrjDocIterator empty(&document);
  EXPECT_EQ(empty.GetFirstPage(), nullptr);
  EXPECT_EQ(empty.GetFirstResource(), nullptr);
  // With no items the answer is -1, which is also the last position of an empty list, in line with
  // the answer for an unlisted item further down.
  EXPECT_EQ(empty.GetItemIndex(nullptr), -1);

  CPrjItem* a = document.CreatePageItem("A", FALSE);
  auto* made = static_cast<CResourceItem*>(
      document.AddItem(std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString("Made.png"), TRUE)));
  CPrjItem* b = document.CreatePageItem("B", TRUE);
  auto* logo = static_cast<CResourceItem*>(document.AddItem(
      std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString("dir/Logo.png"), FALSE)));
  // The list is now A, Made.png, B, Logo.png at indexes 0 to 3. Pages and resources share this one
  // numbering, though each walk shows only its own kind.
  CPrjDocIterator it(&document);
  EXPECT_EQ(it.GetFirstPage(), a);
  EXPECT_EQ(it.GetNextPage(), b);
  EXPECT_EQ(it.GetNextPage(), nullptr);
  EXPECT_EQ(it.GetFirstResource(), logo);  // the item made with the creation flag is passed over
  EXPECT_EQ(it.GetFirstAnyResource(), made);
  EXPECT_EQ(it.GetNextAnyResource(), logo);
  // The match ignores case and the directory: LOGO.PNG finds dir/Logo.png.
  CResourceItem probe(&document, CResourceItem::kImage, CString("LOGO.PNG"), FALSE);
  EXPECT_EQ(it.FindLikeResource(&probe), logo);
  // The name alone would match the logo, so it is the different kind that makes this search fail.
  CResourceItem sound(&document, CResourceItem::kSound, CString("logo.png"), FALSE);
  EXPECT_EQ(it.FindLikeResource(&sound), nullptr);

  EXPECT_EQ(it.GetItemIndex(b), 2);
  EXPECT_EQ(it.GetItemIndex(&probe), 3);  // not in the list: the last position
  // GetItemIndex therefore cannot serve as a membership test: the index given for the unlisted
  // probe leads to the logo, a different item.
  EXPECT_EQ(it.GetItemAt(it.GetItemIndex(&probe)), logo);
  EXPECT_EQ(it.GetItemAt(9), nullptr);
  // Index 0 puts the item last; n puts it after the element at n - 1.
  auto first = std::make_unique<CPrjItem>(&document);
  CPrjItem* firstRaw = first.get();
  // The list holds four items here, so the appended one lands at index 4.
  it.InsertItemAt(std::move(first), 0);
  EXPECT_EQ(it.GetItemIndex(firstRaw), 4);
  auto second = std::make_unique<CPrjItem>(&document);
  CPrjItem* secondRaw = second.get();
  // With n = 1 the item goes after A, the element at 0, and everything from Made.png on moves up
  // by one.
  it.InsertItemAt(std::move(second), 1);
  EXPECT_EQ(it.GetItemIndex(secondRaw), 1);
  EXPECT_EQ(secondRaw->GetDocument(), &document);
  // An item taken out is handed back.
  std::unique_ptr<CDocItem> removed = document.RemoveItem(b);
  EXPECT_EQ(removed.get(), b);
  // The two items inserted above count as pages and the two resources do not, so A and those two
  // make 3.
  EXPECT_EQ(document.GetPageCount(), 3);
}

TEST_F(PagesTest, PagesOfASetComeInTheProjectsOrder) {
  // A set of pages is kept by address; pages opened for a search follow
  // the project's list instead, whatever the addresses.
  CPrjDoc document;
  // Keeps the creation order, which is also the order of the document's list and so the reference
  // for the results.
  std::vector<CPrjItem*> made;
  for (const char* name : {"A", "B", "C", "D", "E"}) made.push_back(document.CreatePageItem(name, FALSE));
  // The picks cover no page, one page, a gap, and orders that run against the list. The order of
  // insertion is lost anyway, because std::set sorts the pointers by address.
  const std::vector<std::vector<int>> picks = {{}, {0}, {4, 2, 0}, {1, 3}, {4, 3, 2, 1, 0}};
  for (const std::vector<int>& pick : picks) {
    std::set<CPrjItem*> pages;
    for (int i : pick) pages.insert(made[static_cast<size_t>(i)]);
    // The expectation is built by walking the creation order and keeping the pages that are in the
    // set, so it does not depend on addresses either.
    std::vector<CPrjItem*> expected;
    for (CPrjItem* page : made)
      if (pages.count(page)) expected.push_back(page);
    EXPECT_EQ(PagesInProjectOrder(&document, pages), expected) << pick.size();
  }
  // A page the document does not list is not lost: it comes last.
  CPrjDoc other;
  CPrjItem* stranger = other.CreatePageItem("X", FALSE);
  const std::vector<CPrjItem*> mixed = PagesInProjectOrder(&document, {made[3], stranger, made[1]});
  // made[1] is B and made[3] is D, so the result is B, D, X even if X has the lowest address.
  EXPECT_EQ(mixed, (std::vector<CPrjItem*>{made[1], made[3], stranger}));
}

TEST_F(PagesTest, APageBelongsToTheDocumentThatListsItAndToNoOther) {
  CPrjDoc document, other;
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPrjItem* popup = document.CreatePageItem("Popup", TRUE);
  // It bears the same name as a page of the first document, so HasPageItem has to go by the item
  // itself and not by its name.
  CPrjItem* stranger = other.CreatePageItem("Main", FALSE);
  EXPECT_TRUE(document.HasPageItem(main));
  EXPECT_TRUE(document.HasPageItem(popup));
  EXPECT_FALSE(document.HasPageItem(stranger));
  EXPECT_FALSE(document.HasPageItem(nullptr));
  // A page taken out of the list is the document's no longer.
  std::unique_ptr<CDocItem> taken = document.RemoveItem(popup);
  ASSERT_NE(taken, nullptr);
  // `taken` still owns the item, so popup points to a live object here; it is only the list that
  // no longer has it.
  EXPECT_FALSE(document.HasPageItem(popup));
}

TEST_F(PagesTest, PagesAreFoundByNameWithoutRegardToCase) {
  CPrjDoc document;
  CPrjItem* main = document.CreatePageItem("Main", FALSE);
  CPrjItem* sub = document.CreatePageItem("Popup", TRUE);
  CPrjItem* other = document.CreatePageItem("Other", FALSE);
  // An empty name is refused: null comes back and no page is added, so the indexes below count
  // three pages.
  EXPECT_EQ(document.CreatePageItem("", FALSE), nullptr);
  EXPECT_EQ(document.FindPageByName("MAIN"), main);
  // The second argument leaves that page out of the search, so a name that only this page bears is
  // not found.
  EXPECT_EQ(document.FindPageByName("main", main), nullptr);
  EXPECT_EQ(document.FindPageByName(""), nullptr);
  EXPECT_EQ(document.PageExists("popup"), 1);
  EXPECT_EQ(document.GetPageIndex("Main"), 0);
  // An unknown name gives 0, the same answer as for the first page. A caller that must tell the
  // two apart has to ask PageExists or FindPageByName.
  EXPECT_EQ(document.GetPageIndex("Nope"), 0);
  EXPECT_EQ(document.GetPageIndex("other"), 2);
  // Pages made with the TRUE flag take part in the numbering: Main is 0, Popup 1, Other 2.
  EXPECT_EQ(document.GetPageItemIndex(sub), 1);
  EXPECT_EQ(document.GetNthPage(2), other);
  EXPECT_EQ(document.GetNthPage(3), nullptr);
  // With one ordinary page any n gives it.
  CPrjDoc single;
  CPrjItem* only = single.CreatePageItem("Only", FALSE);
  single.CreatePageItem("Sub", TRUE);
  // The number 5 is past the end and still gives the page, whereas 3 gave null above, where there
  // were two ordinary pages.
  EXPECT_EQ(single.GetNthPage(5), only);
}

TEST_F(PagesTest, UniquePageNamesCountFromTheBase) {
  CPrjDoc document;
  document.CreatePageItem("Page", FALSE);
  document.CreatePageItem("Page-1", FALSE);
  // Page and Page-1 are both taken, so 2 is the first free number. A base name that is free comes
  // back without a number.
  EXPECT_EQ(document.MakeUniquePageName("Page"), "Page-2");
  EXPECT_EQ(document.MakeUniquePageName("Fresh"), "Fresh");
  // An empty name where a page has an empty name becomes "Main page-1".
  document.CreatePageItem("x", FALSE)->SetPageName("");
  EXPECT_EQ(document.MakeUniquePageName(""), "Main page-1");
  // In main-page naming mode copies of the main page are named after it.
  document.GetProgram().m_bMainPageNaming = TRUE;
  document.CreatePageItem("[A] <Main page>", FALSE);
  // The bracketed prefix stays in front, the angle brackets go, and the counting starts at 1
  // although no copy exists yet.
  EXPECT_EQ(document.MakeUniquePageName("[A] <Main page>"), "[A]Copy of Main page-1");
  document.CreatePageItem("[A]Copy of Main page-1", FALSE);
  EXPECT_EQ(document.MakeUniquePageName("[A] <Main page>"), "[A]Copy of Main page-2");
}

TEST_F(PagesTest, PageKindsGiveTheirTreeImages) {
  CPrjDoc document;
  CPrjItem* page = document.CreatePageItem("P", FALSE);
  // The flags below are added and never cleared, so each step also shows which one wins: 22 for a
  // plain page, 21 for a subpage, 37 once it is a popup as well, 38 when the system bar flag joins
  // them.
  EXPECT_EQ(page->GetTreeImageIndex(), 22);
  page->GetPageData()->m_bSubpage = 1;
  EXPECT_EQ(page->GetTreeImageIndex(), 21);
  page->GetPageData()->m_popup[0] = 1;
  EXPECT_EQ(page->GetTreeImageIndex(), 37);
  page->GetPageData()->m_bSystemBar = 1;
  EXPECT_EQ(page->GetTreeImageIndex(), 38);  // a popup window that is also the system bar
  // Kinds 5 and 6 are window layouts, 4 is the docking release page, and 7 is neither.
  for (int kind : {4, 5, 6, 7}) {
    page->GetPageData()->m_nKind = kind;
    EXPECT_EQ(page->IsWindowLayout(), kind == 5 || kind == 6 ? 1 : 0);
    EXPECT_EQ(page->IsDockingReleasePage(), kind == 4 ? 1 : 0);
  }
  int x = 0;
  int y = 0;
  // Both values start at 0, so the 32 by 32 of a page whose spacing was never set must have been
  // written by this call.
  page->GetGridSize(x, y);
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 32);
}

TEST_F(PagesTest, DiscardingReadsThePageBackAndKeepingKeepsIt) {
  auto document = NewProject("Pages.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  // Added before the page is opened, so the snapshots start from one object and a successful
  // read-back returns to a count of 1, not 0.
  AddPlaceholder(page);
  // Needed for the read-back below: a page that is still new is marked deleted when its changes
  // are refused, and its snapshot is not read.
  page->SetNewPage(FALSE);
  // Closing a page without changes asks nothing and drops its snapshot.
  document->OpenPage(page);
  EXPECT_EQ(page->GetSnapshotCount(), 1);
  // Starts at TRUE so that the FALSE checked below can only come from the call.
  BOOL modified = TRUE;
  EXPECT_EQ(page->PromptKeepChanges(&modified), IDNO);
  EXPECT_FALSE(modified);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(page->GetSnapshotCount(), 0);
  // No: the page reads back its snapshot.
  document->OpenPage(page);
  AddPlaceholder(page);
  page->GetPageData()->m_strDescription = "changed";
  // The object and the description were written straight into the page; this flag is what makes
  // closing ask the question.
  page->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // Both No and Yes let the frame close; what differs is what happens to the page's content.
  EXPECT_TRUE(document->CanClosePageFrame(page));
  EXPECT_EQ(messages.back(), "The page Main has been modified. Would you like to keep your changes ?");
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(page->GetPageData()->m_strDescription, "");
  EXPECT_FALSE(page->IsModified());
  EXPECT_FALSE(page->IsDeleted());
  // Yes keeps the changes and marks the project modified.
  document->SetProjectModified(FALSE, FALSE);
  document->OpenPage(page);
  AddPlaceholder(page);
  page->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(document->CanClosePageFrame(page));
  // One object from the read-back above and the one just added.
  EXPECT_EQ(page->GetObjectList()->GetCount(), 2);
  EXPECT_TRUE(document->IsModified());
  // Cancel leaves the page open.
  document->OpenPage(page);
  page->SetModified(TRUE);
  // With no reply set, the box counts as cancelled here. The snapshot has to stay, since the page
  // may still be discarded later.
  answer = {};
  EXPECT_FALSE(document->CanClosePageFrame(page));
  EXPECT_EQ(page->GetSnapshotCount(), 1);
}

TEST_F(PagesTest, ANewPageThatIsNotKeptIsMarkedDeleted) {
  auto document = NewProject("Pages.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Fresh", FALSE);
  // CreatePageItem leaves the page marked as new, and this test does not clear the mark, which
  // sends the No below down a different path from the test before.
  document->OpenPage(page);
  AddPlaceholder(page);
  page->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(document->CanClosePageFrame(page));
  EXPECT_TRUE(page->IsDeleted());
  EXPECT_TRUE(page->IsNewPage());
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);  // nothing was read back
  // The sound-manager page asks in its own words.
  CPrjItem* sounds = document->CreatePageItem(CPrjItem::kSoundManagerPage, TRUE);
  sounds->SetNewPage(FALSE);
  document->OpenPage(sounds);
  sounds->SetModified(TRUE);
  messages.clear();
  // The out parameter may be null when the caller does not need to know whether the page was
  // modified. The reply is still the No set above.
  sounds->PromptKeepChanges(nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "You have made changes in _QUORVEL_Sound_Manager_QUORVEL_.  Would you like to keep your changes ?");
}

TEST_F(PagesTest, RestoringPropertiesOnlyKeepsTheObjects) {
  auto document = NewProject("Pages.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->TakeSnapshot();
  AddPlaceholder(page);
  page->GetPageData()->m_strDescription = "changed";
  // This combination reads the properties back, leaves the objects alone and ends with a fresh
  // snapshot. The call with 1, 0, 1 in the demo test brings the objects back too.
  page->RestoreSnapshot(1, 1, 0);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(page->GetPageData()->m_strDescription, "");
  EXPECT_EQ(page->GetSnapshotCount(), 1);  // taken again
  // The flag has to be 1 afterwards even though this restore left the objects out.
  EXPECT_EQ(page->GetPageData()->m_bIncludeObjects, 1);
  // Uses up the snapshot without taking another, which sets up the call after it.
  page->RestoreSnapshot(0, 0, 1);
  page->RestoreSnapshot(1, 0, 1);  // without a snapshot nothing happens
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
}

TEST_F(PagesTest, UndoHistoriesMakeTheProjectModifiedUntilTheNextSavePoint) {
  auto document = NewProject("Pages.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  // The page's flag and the project's are both cleared, so any modified state found later comes
  // from an undo history.
  page->SetModified(FALSE);
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_FALSE(document->IsModified());
  // A step without actions is dropped and makes no history.
  page->AddUndoAction(std::make_unique<CActionStep>());
  // The history is made only with the first step that holds an action, so callers must expect null
  // before that.
  EXPECT_EQ(page->GetUndoHistory(), nullptr);
  int value = 0;
  // A page step clears this flag and a document step, further down, sets it. Starting from TRUE
  // makes the clearing visible.
  document->SetUndoChangedFlag(TRUE);
  page->AddUndoAction(Step(&value));
  EXPECT_FALSE(document->GetUndoChangedFlag());
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_TRUE(document->IsModified());
  page->Undo();
  EXPECT_EQ(value, -1);
  page->Redo();
  EXPECT_EQ(value, 0);
  // One call covers the page's history as well as the document's. The redo above brought the page
  // back to its newest step, so that is the state taken as saved.
  document->MarkUndoSavePoint();
  EXPECT_FALSE(document->IsModified());
  // Document-level steps.
  document->AddUndoAction(Step(&value));
  EXPECT_TRUE(document->GetUndoChangedFlag());
  EXPECT_TRUE(document->IsModified());
  // The page's history is at its save point, so with the document's own history left out nothing
  // counts as modified.
  EXPECT_FALSE(document->IsModifiedExcept(document->GetUndoHistory()));
  // Templates never count as modified through their histories.
  document->SetDocTypeName("Template");
  EXPECT_FALSE(document->IsModified());
  document->SetDocTypeName("Project");
  // Undoes the document's step only: the counter goes from 0 to -1, while the page's step stays in
  // the page's own history.
  document->Undo();
  EXPECT_EQ(value, -1);
  EXPECT_GE(document->GetLastModifiedTime(), page->GetUndoHistory()->GetChangeTime());
}

// With two projects open, a history answers for its own project, whichever
// one the designer has in front: a template's steps never make it modified
// and a project's steps do, also behind a template in front.
TEST_F(PagesTest, AHistoryAnswersForItsOwnProjectWhicheverIsActive) {
  // `edited` is the type of the project that receives the steps and `active` that of the project
  // in front. `modified` follows the first alone.
  struct Case {
    const char* edited;
    const char* active;
    bool modified;
  };
  const Case cases[] = {{"Project", "Template", true}, {"Template", "Project", false}};
  CQuorvelApp& app = GetQuorvelApp();
  // Clears the application's active document however the test is left, so that no pointer to a
  // destroyed project reaches the tests that follow.
  struct Deactivate {
    CQuorvelApp& app;
    ~Deactivate() { app.SetActiveDocument(nullptr); }
  } deactivate{app};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    auto edited = NewProject("Edited.qvp", "QV-3500");
    auto active = NewProject("Active.qvp", "QV-3500");
    edited->SetDocTypeName(c.edited);
    active->SetDocTypeName(c.active);
    app.SetActiveDocument(active.get());
    CPrjItem* page = edited->CreatePageItem("Main", FALSE);
    page->SetModified(FALSE);
    edited->SetProjectModified(FALSE, FALSE);
    int value = 0;
    page->AddUndoAction(Step(&value));
    // The comparison with FALSE turns any nonzero BOOL into true before it is compared with the
    // bool of the case.
    EXPECT_EQ(page->IsModified() != FALSE, c.modified);
    edited->AddUndoAction(Step(&value));
    EXPECT_EQ(edited->GetUndoHistory()->IsModifiedSinceSave() != FALSE, c.modified);
    // Has to come before the end of the pass, where `active` is destroyed and the application
    // would be left with a dangling pointer.
    app.SetActiveDocument(nullptr);
  }
}

TEST_F(PagesTest, TheHistoryKeepsTwentyFiveStepsAndForgetsObjects) {
  // A history on its own, as in a program without windows.
  CActionHistory history;
  int value = 0;
  // Marks the empty history as saved, so the saved state lies before the first step.
  history.MarkSavePoint();
  // Serves only as an identity for RefersToObject. There is no CObject at this address, so it must
  // never be dereferenced.
  CObject* about = reinterpret_cast<CObject*>(&value);
  // Of the 30 steps the five oldest fall out and 25 remain. Only the newest, i = 29, refers to
  // `about`.
  for (int i = 0; i < 30; ++i) history.AddStep(Step(&value, i == 29 ? about : nullptr), 1);
  EXPECT_EQ(history.GetUndoCount(), 25);
  EXPECT_TRUE(history.IsModifiedSinceSave());
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(history.Undo());
  // The 26th undo finds nothing, answers FALSE and leaves the counter at -25.
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(value, -25);
  // Undoing everything reaches the state after the fifth step, not the saved one before the first.
  EXPECT_TRUE(history.IsModifiedSinceSave());  // the saved state left the history
  // Brings the counter back to 0 and puts the newest step on the undo side again, where
  // GetUndoCount shows its loss.
  for (int i = 0; i < 25; ++i) history.Redo();
  history.PurgeObject(about);
  EXPECT_EQ(history.GetUndoCount(), 24);  // the newest step lost its only action
  history.Undo();
  // Purging did not run the action, so the counter was still 0 and the next older step takes it to
  // -1.
  EXPECT_EQ(value, -1);
}

TEST_F(PagesTest, InterlocksTravelBetweenTheLogicGroupAndTheProjectData) {
  CPrjDoc document;
  document.CollectInterlocks();
  EXPECT_EQ(document.GetPrjData()->m_nInterlockCount, 0);
  EXPECT_TRUE(document.GetPrjData()->m_interlocks.empty());
  EXPECT_EQ(document.AddInterlockGroup("Lights"), 1);
  document.GetLogicGroup()->AddInterlockJoin("Lights", 12);
  document.GetLogicGroup()->AddInterlockJoin("Lights", 300);
  document.GetLogicGroup()->AddSequenceGroup(40, "");
  document.GetLogicGroup()->AddSequenceGroup(41, "a,b");
  // Adding groups and joins works on the logic group; the collect calls carry them into the
  // project data, so they must run before that data is read.
  document.CollectInterlocks();
  document.CollectSequences();
  // A reference and not a copy, so the rename and the deletion below can be seen through it.
  const CPrjData& data = *document.GetPrjData();
  ASSERT_EQ(data.m_interlocks.size(), 1u);
  EXPECT_EQ(data.m_interlocks[0].m_strName, "Lights");
  EXPECT_EQ(data.m_interlocks[0].m_joins.vector(), (std::vector<WORD>{12, 300}));
  ASSERT_EQ(data.m_sequences.size(), 1u);  // an empty sequence group is not saved
  EXPECT_EQ(data.m_sequences[0].m_nGroupJoin, 41);
  // The rename reaches the project data at once, with no further CollectInterlocks. The result is
  // 1 when a group was renamed and 0 when none has that name.
  EXPECT_EQ(document.RenameInterlock("Lights", "Lamps"), 1);
  EXPECT_EQ(document.RenameInterlock("Nothing", "X"), 0);
  EXPECT_EQ(data.m_interlocks[0].m_strName, "Lamps");
  // Back from the project data into a new logic group.
  CPrjDoc copy;
  copy.GetPrjData()->m_nInterlockCount = 1;
  // Makes as many groups as m_nInterlockCount says, so the count must be set first; otherwise
  // index 0 below would not exist.
  copy.GetPrjData()->AllocInterlockGroups();
  copy.GetPrjData()->m_interlocks[0].m_strName = "Lamps";
  copy.GetPrjData()->m_interlocks[0].m_joins.Add(300);
  // Added after 300 on purpose: the joins come back in the order they were added, not in numeric
  // order.
  copy.GetPrjData()->m_interlocks[0].m_joins.Add(12);
  copy.RestoreInterlocks();
  EXPECT_EQ(copy.GetLogicGroup()->GetFirstInterlockJoin("Lamps"), 300);
  // Carries on the walk begun by GetFirstInterlockJoin, so the two calls must come in this order.
  EXPECT_EQ(copy.GetLogicGroup()->GetNextInterlockJoin("Lamps"), 12);
  EXPECT_EQ(document.DeleteInterlockGroup("lamps"), 0);  // names compare with case
  EXPECT_EQ(document.DeleteInterlockGroup("Lamps"), 1);
  EXPECT_TRUE(data.m_interlocks.empty());
}

TEST_F(PagesTest, HardKeysFollowThePanelWhenSynchronised) {
  auto document = NewProject("Keys.qvp", "DOC-KEYS");
  CPrjData& data = *document->GetPrjData();
  ASSERT_EQ(data.m_hardKeys.size(), 2u);
  // Marks an existing key, so the check after the synchronisation can tell a key that was kept
  // from one made anew.
  data.m_hardKeys[1]->m_strLabel = "Kept";
  document->SyncProjectHardKeys();  // the panel's maximum is 4
  ASSERT_EQ(data.m_hardKeys.size(), 4u);
  EXPECT_EQ(data.m_hardKeys[1]->m_strLabel, "Kept");
  // The keys added to reach 4 continue the numbering, with each index equal to the position in the
  // list.
  EXPECT_EQ(data.m_hardKeys[3]->m_nIndex, 3);
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  // The page gets two keys even though the project now has four.
  EXPECT_EQ(page->GetPageData()->m_hardKeys.size(), 2u);
  // Each key of a page points back to its page and to the document.
  EXPECT_EQ(page->GetPageData()->m_hardKeys[0]->m_pPageItem, page);
  EXPECT_EQ(page->GetPageData()->m_hardKeys[0]->m_pDocument, document.get());
}

}  // namespace

namespace {

TEST_F(PagesTest, TheAutosaveStampShowsATwelveHourClock) {
  // Hour and minute are the only inputs that change between the cases; path and date stay the
  // same.
  struct Case {
    WORD hour, minute;
    const char* expected;
  };
  // Hour 0 is written as 12AM, 12 as 12PM and 23 as 11PM. Minutes are padded to two digits and the
  // hour is not: 9 and 7 give 9:07AM.
  for (const Case& c : {Case{12, 5, "Project:lobby autosaved at  3/9/2026 at 12:05PM"},
                        Case{0, 30, "Project:lobby autosaved at  3/9/2026 at 12:30AM"},
                        Case{9, 7, "Project:lobby autosaved at  3/9/2026 at 9:07AM"},
                        Case{23, 59, "Project:lobby autosaved at  3/9/2026 at 11:59PM"}}) {
    // Zeroes the fields that are not set below, such as the seconds.
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 9;
    t.wHour = c.hour;
    t.wMinute = c.minute;
    // The project name in the stamp is the file name in lower case, without directory and
    // extension: Lobby.QVP gives lobby. The date puts the month before the day.
    EXPECT_EQ(CPrjDoc::FormatAutoSaveStamp("D:\\Projects\\Lobby.QVP", t), c.expected);
  }
}

TEST_F(PagesTest, FolderContentsGoWithOrWithoutTheTrailingSeparator) {
  for (const char* tail : {"", "/"}) {
    // The folder is filled anew in each pass, because the pass before has emptied it.
    const std::string folder = File("box");
    // Nested folders with a file at the bottom, so deleting only the top level would not be
    // enough.
    std::filesystem::create_directories(folder + "/inner/deeper");
    qvtest::WriteFileBytes(folder + "/a.txt", qvtest::Bytes("'a'"));
    qvtest::WriteFileBytes(folder + "/inner/deeper/b.txt", qvtest::Bytes("'b'"));
    DeleteFolderContents(CString((folder + tail).c_str()));
    EXPECT_TRUE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
}

TEST_F(PagesTest, KeysOfAnOlderPanelDatabaseTakeTheirNumbersAsJoins) {
  Use("DOC-OLDDB");
  CPrjData data;
  data.m_strPanelType = "DOC-OLDDB";
  // ResetHardKeys makes as many keys as this count says, so the count and the panel type must be
  // set before the call.
  data.m_nHardKeyCount = 2;
  data.ResetHardKeys();
  // The join is the key's number counted from 1, so the key at index 0 gets "1".
  EXPECT_EQ(data.m_hardKeys[0]->m_strJoin, "1");
  EXPECT_EQ(data.m_hardKeys[1]->m_strJoin, "2");
  // Compiler type 12 gives none.
  Use("DOC-C12");
  CPrjData c12;
  c12.m_strPanelType = "DOC-C12";
  c12.m_nHardKeyCount = 1;
  c12.ResetHardKeys();
  EXPECT_EQ(c12.m_hardKeys[0]->m_strJoin, "");
}

}  // namespace

namespace {

// Writes the page to memory and returns the bytes, so two states of a page can be compared as a
// whole instead of field by field.
std::vector<BYTE> PageRecord(CPrjItem& page) {
  CMemFile file;
  {
    // The inner block ends the archive's life before the buffer is detached from the file it
    // writes to.
    CArchive ar(&file, CArchive::store, 4096);
    qvtest::WriteAsNamed(ar);
    ar.m_pDocument = page.GetDocument();
    page.Serialize(ar);
    // Flushes what is still in the archive's buffer; without it the end of the record could be
    // missing from the file.
    ar.Close();
  }
  return file.Detach();
}

TEST_F(PagesTest, ReadingASnapshotBackGivesEveryPageOfTheDemoItsRecordAgain) {
  // The demo's panel as the program knows it: its objects, made and read
  // back, ask that panel.
  UseShippedPanel(qv::demo::kDemoPanelType);
  auto document = NewProject("Demo.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(*document);
  std::vector<CPrjItem*> pages;
  CPrjDocIterator it(document.get());
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(page);
  // Without this check a demo with no pages would pass, because the loop below would never run.
  ASSERT_GT(pages.size(), 2u);
  for (CPrjItem* page : pages) {
    SCOPED_TRACE(page->GetPageName().GetString());
    page->SetNewPage(FALSE);
    // Taken before the snapshot and the changes, so it is a reference that does not depend on the
    // snapshot itself.
    const std::vector<BYTE> before = PageRecord(*page);
    page->TakeSnapshot();
    // The changes touch different parts of the page: the object list, a text, a number and a
    // nested hard key.
    AddPlaceholder(page);
    page->GetPageData()->m_strDescription = "changed";
    page->GetPageData()->m_nWidth += 10;
    // A page may have no hard keys, and index 0 would then be out of range.
    if (!page->GetPageData()->m_hardKeys.empty()) page->GetPageData()->m_hardKeys[0]->m_strLabel = "changed";
    page->RestoreSnapshot(1, 0, 1);
    // The vectors are compared inside EXPECT_TRUE, so a failure does not print two long byte
    // lists; the trace above names the page.
    EXPECT_TRUE(PageRecord(*page) == before);
  }
}

TEST_F(PagesTest, APageMadeBeforeASaveIsNoLongerNewAfterIt) {
  auto document = NewProject("Saved.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Fresh", FALSE);
  document->OpenPage(page);
  AddPlaceholder(page);
  page->SetModified(TRUE);
  // Besides clearing the new mark, the save has to renew the open page's snapshot; the count at
  // the end depends on it.
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  EXPECT_FALSE(page->IsNewPage());
  // Changes after the save are discarded back to the saved page, which stays.
  AddPlaceholder(page);
  page->SetModified(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(document->CanClosePageFrame(page));
  EXPECT_FALSE(page->IsDeleted());
  // The snapshot from OpenPage held no object, so a count of 1 shows that the page went back to
  // the state at the save and not to the one at opening.
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
}

TEST_F(PagesTest, ClosingThePageEditorsKeepsTheirUndoneChangesCounted) {
  auto document = NewProject("Close.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->SetNewPage(FALSE);
  int value = 0;
  // Without asking.
  document->OpenPage(page);
  page->AddUndoAction(Step(&value));
  document->SetProjectModified(FALSE, FALSE);
  // The project flag was cleared after the step was added, so only the page's history makes the
  // project modified here. That state must survive the closing of the editor.
  ASSERT_TRUE(document->IsModified());
  EXPECT_TRUE(document->CloseAllPages(FALSE));
  EXPECT_TRUE(document->IsModified());
  // Asking, answered Yes.
  document->SetProjectModified(FALSE, FALSE);
  // The project flag has been cleared again, so the result of the first half cannot carry over
  // into the last check.
  document->OpenPage(page);
  page->AddUndoAction(Step(&value));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(document->CloseAllPages(TRUE));
  EXPECT_TRUE(document->IsModified());
}

}  // namespace

// ---- The page settings a page item gives ---------------------------------------------------------

TEST_F(PagesTest, ANewPageStartsWithTheDefaultsOfItsSettings) {
  auto document = NewProject("Defaults.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageResizeMode(), 1);  // crop
  EXPECT_EQ(page->GetThemeStyleName(), "None");
  EXPECT_EQ(page->GetZoomFactor(), 1);
  EXPECT_EQ(page->GetShowRuler(), 0);
  EXPECT_EQ(page->GetHighlightSubpages(), 0);
  EXPECT_EQ(page->IsWholePageCopy(), 0);
  EXPECT_EQ(page->GetPageJoin(), 0);
  EXPECT_EQ(page->GetObjectCount(), 0);
  EXPECT_TRUE(page->GetBackgroundImageName().IsEmpty());
  EXPECT_EQ(page->GetPanelType(), document->GetPanelType());
  EXPECT_FALSE(page->GetRotatedLayout());
  // Starts away from zero, so the call has to write both values.
  CSize container(5, 5);
  page->GetContainerPageSize(container);
  EXPECT_EQ(container, CSize(0, 0)) << "a page that is not rich has no container size";
  // A page of no project has no panel type.
  CPrjItem loose;
  EXPECT_TRUE(loose.GetPanelType().IsEmpty());
}

// Each setting set on a page, the project written and read into another
// project: the stored settings come back, the ones kept only while the
// program runs come back as their defaults.
TEST_F(PagesTest, PageSettingsTravelThroughTheProjectFileAndTheUnstoredOnesStayBehind) {
  // set_value and read_value differ for settings that are not stored: the ruler answers 1 once set
  // and 0 after the project is read back.
  struct Case {
    const char* name;
    std::function<void(CPrjItem&)> set;
    std::function<std::string(CPrjItem&)> get;
    std::string set_value;   // what the page answers once set
    std::string read_value;  // what the page read back answers
  };
  // Many of the lambdas below capture this by reference, so it must be declared before the table
  // and live as long as it.
  auto text = [](int v) { return std::to_string(v); };
  const Case cases[] = {
      {"page join", [](CPrjItem& p) { p.SetPageJoin(37); }, [&](CPrjItem& p) { return text(p.GetPageJoin()); }, "37",
       "37"},
      {"show grid", [](CPrjItem& p) { p.SetShowGrid(FALSE); }, [&](CPrjItem& p) { return text(p.GetShowGrid()); }, "0",
       "0"},
      {"grid size", [](CPrjItem& p) { p.SetGridSize(12, 7); },
       [&](CPrjItem& p) {
         CSize size;
         p.GetGridSize(size);
         return text(size.cx) + "x" + text(size.cy);
       },
       "12x7", "12x7"},
      {"snap flag", [](CPrjItem& p) { p.SetSnapToGrid(0); }, [&](CPrjItem& p) { return text(p.GetSnapToGrid()); }, "0",
       "0"},
      {"theme style", [](CPrjItem& p) { p.SetThemeStyleName("Brushed"); },
       [](CPrjItem& p) { return std::string(p.GetThemeStyleName().GetString()); }, "Brushed", "Brushed"},
      {"background style", [](CPrjItem& p) { p.GetPageData()->m_wBack = 6; },
       [&](CPrjItem& p) { return text(p.GetBackgroundStyle()); }, "6", "6"},
      {"show ruler", [](CPrjItem& p) { p.SetShowRuler(1); }, [&](CPrjItem& p) { return text(p.GetShowRuler()); }, "1",
       "0"},
      {"highlight subpages", [](CPrjItem& p) { p.SetHighlightSubpages(1); },
       [&](CPrjItem& p) { return text(p.GetHighlightSubpages()); }, "1", "0"},
      {"whole page copy", [](CPrjItem& p) { p.SetWholePageCopy(1); },
       [&](CPrjItem& p) { return text(p.IsWholePageCopy()); }, "1", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new pair of projects, so a setting from one case cannot show up in the
    // next.
    auto document = NewProject("Settings.qvp");
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    c.set(*page);
    // Checked before anything is written, so a failing setter is not mistaken for a setting lost
    // in the file.
    EXPECT_EQ(c.get(*page), c.set_value);
    const std::vector<BYTE> bytes = ArchiveBytes(*document);
    auto reread = NewProject("Reread.qvp");
    ASSERT_TRUE(LoadArchive(*reread, bytes));
    // The page that was read is a different object, so it is looked up by name and the old pointer
    // is not used for it.
    CPrjItem* back = reread->FindPageByName("Main");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(c.get(*back), c.read_value);
  }
}

TEST_F(PagesTest, SnapNeedsTheFlagAndBothGridSpacingsAboveZero) {
  struct Case {
    int flag, x, y;
    BOOL snaps;
  };
  // One spacing of 0 is enough to switch snapping off, and 1 by 1 is the smallest grid that still
  // snaps.
  const Case cases[] = {{1, 16, 16, TRUE}, {1, 0, 16, FALSE},  {1, 16, 0, FALSE},
                        {1, 0, 0, FALSE},  {0, 16, 16, FALSE}, {1, 1, 1, TRUE}};
  auto document = NewProject("Snap.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    page->SetSnapToGrid(c.flag);
    page->SetGridSize(c.x, c.y);
    EXPECT_EQ(page->IsSnapToGrid(), c.snaps) << c.flag << " " << c.x << "x" << c.y;
    // The stored flag stays what was set, whatever the spacing.
    EXPECT_EQ(page->GetSnapToGrid(), c.flag);
  }
}

TEST_F(PagesTest, TheKeptGridSpacingComesBackOnlyWhenBothOfItsSpacingsAreSet) {
  auto document = NewProject("Grid.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  // Reads the spacing in use, which is separate from the kept pair that GetSecondGridPair returns.
  auto grid = [&] {
    CSize size;
    page->GetGridSize(size);
    return size;
  };
  page->SetGridSize(20, 10);
  page->SaveGridSize();
  EXPECT_EQ(page->GetSecondGridPair(), CSize(20, 10));
  // Moves the spacing away from the kept 20 by 10, so that the restore has something to change.
  page->SetGridSize(5, 5);
  page->RestoreGridSize();
  EXPECT_EQ(grid(), CSize(20, 10));
  // A kept pair with a spacing of 0 is no spacing to come back to.
  EXPECT_EQ(page->SetSecondGridPair(0, 8), page);
  page->SetGridSize(5, 5);
  page->RestoreGridSize();
  // The kept pair is 0 by 8, so the restore leaves the 5 by 5 in use.
  EXPECT_EQ(grid(), CSize(5, 5));
  // The video grid keeps the page's own spacing and gives it back.
  page->SetGridSize(24, 12);
  page->SetVideoGrid(TRUE);
  // The page's 24 by 12 must be set aside before 128 by 24 replaces it, or the switch back below
  // could not bring it back.
  page->ApplyVideoGrid();
  EXPECT_EQ(grid(), CSize(128, 24));
  page->SetVideoGrid(FALSE);
  page->ApplyVideoGrid();
  EXPECT_EQ(grid(), CSize(24, 12));
}
