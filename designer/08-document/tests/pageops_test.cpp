// Page operations: deleting and restoring pages with every kind of
// reference to them, renaming, the page clipboard within and between
// projects, sizes and rescaling, groups, key navigation and label markup.
#include <map>
#include <functional>
#include <memory>
#include <utility>

#include "pageops_support.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/actions.h"
#include "qvobjects/script.h"

namespace {

CRect GroupRect(const CGroup& group) {
  // GetRect fills a rectangle it is handed; returning that rectangle by value lets a test compare
  // it directly in an EXPECT_EQ.
  CRect rect;
  group.GetRect(rect);
  return rect;
}

// ---- Deleting and restoring pages ------------------------------------------------------------

// A project whose subpage "Menu" is shown by two pages and flipped to by
// a button, a navigation target, a project hard key and a page hard key.
struct ReferencedProject {
  // The only owner in the struct. The pages, references and button below are plain pointers into
  // this document, so a test must not follow one after its page or object has really been
  // destroyed.
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* main = nullptr;
  CPrjItem* other = nullptr;
  CPrjItem* menu = nullptr;
  CSubObject* onMain = nullptr;
  CSubObject* onOther = nullptr;
  CPanelPushButton* flip = nullptr;
};

class DeletionTest : public PageOpsTest {
 protected:
  // Menu is created between Main and Other on purpose: an undone deletion then has to put it back
  // in the middle, which appending it at the end would not satisfy.
  ReferencedProject Make() {
    ReferencedProject p;
    p.document = Project("refs.qvp");
    p.main = p.document->CreatePageItem("Main", FALSE);
    p.menu = p.document->CreatePageItem("Menu", TRUE);
    // The size is set before the references are made, and a reference takes it over:
    // ReferencesAreBoundAndCountedByKind expects one on Main to be 200 wide.
    p.menu->SetPageSize(200, 100);
    p.other = p.document->CreatePageItem("Other", FALSE);
    p.document->SetFirstPage("Main");
    p.onMain = p.main->AddSubpageReference(p.menu, 10, 20, nullptr);
    p.onOther = p.other->AddSubpageReference(p.menu, 30, 40, nullptr);
    p.flip = Button(p.other, 300, 300, 360, 340, "Menu");
    // With the button's own flip and the two hard keys below, this makes four flips to Menu held
    // in four different places. CountPageFlipsTo and a rename have to find each of them, so the
    // tests expect 4.
    p.flip->m_strNavTarget[qv::objects::kDirectionUp] = "Menu";
    p.document->GetPrjData()->m_hardKeys.at(0)->m_strPageFlip = "Menu";
    p.other->GetPageData()->m_hardKeys.at(1)->m_strPageFlip = "Menu";
    return p;
  }
};

// Shows the starting state the other deletion tests build on: two bound references, counted by
// exact subpage name, and four page flips, counted apart from the references.
TEST_F(DeletionTest, ReferencesAreBoundAndCountedByKind) {
  ReferencedProject p = Make();
  ASSERT_NE(p.onMain, nullptr);
  ASSERT_NE(p.onOther, nullptr);
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  EXPECT_EQ(p.onMain->m_position.Width(), 200);
  EXPECT_EQ(p.document->CountSubpageReferences("Menu"), 2);
  EXPECT_EQ(p.document->CountSubpageReferences("menu"), 0);  // exact names
  // Button, navigation target, page hard key and project hard key.
  EXPECT_EQ(p.document->CountPageFlipsTo("Menu"), 4);
  // A reference to an ordinary page is refused.
  EXPECT_EQ(p.main->AddSubpageReference(p.other, 0, 0, nullptr), nullptr);
}

TEST_F(DeletionTest, KeepingReferencesDetachesThemAndUndoGivesThemBack) {
  ReferencedProject p = Make();
  CStringArray seen;
  // The manager gets the subpage's name and the names of the pages that show it; its return value
  // decides what becomes of the references. The lambda writes to the local list, so the deletion
  // must run while that list exists.
  context.subpageRefManager = [&](const CString& subpage, const CStringArray& pages) {
    seen.Append(pages);
    EXPECT_EQ(subpage, "Menu");
    return qv::document::kKeepReferences;
  };
  // The deletion also asks for a confirmation in a message box. Without the Yes the page would
  // stay, whatever the reference manager chose.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.menu);
  EXPECT_EQ(p.document->DeletePages(list, FALSE), 1);
  // Two entries, in page order: Main and Other each show Menu once. The size is asserted first
  // because the next lines index into the array.
  ASSERT_EQ(seen.GetSize(), 2);
  EXPECT_EQ(seen[0], "Main");
  EXPECT_EQ(seen[1], "Other");
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Other"}));
  // The references stay, named, and point at nothing.
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  EXPECT_EQ(p.onOther->GetSubpage(), nullptr);
  EXPECT_EQ(p.onMain->GetSubpageName(), "Menu");
  // The count goes by the stored name and not by the link, so detached references still count: 2
  // before the deletion and 2 after it.
  EXPECT_EQ(p.document->CountSubpageReferences("Menu"), 2);

  // Undo has to bring back the same page object, not an equal copy: the references are compared
  // with the old p.menu pointer. The count of detached references falling to 0 shows that none is
  // left waiting to be bound.
  p.document->Undo();
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Menu", "Other"}));
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  EXPECT_EQ(p.onOther->GetSubpage(), p.menu);
  EXPECT_EQ(p.menu->GetDetachedReferenceCount(), 0);
  EXPECT_EQ(p.document->CountPageFlipsTo("Menu"), 4);

  // A second round, because the restored links must be cut again by the redo and then found again
  // by the next undo.
  p.document->Redo();
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Other"}));
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  p.document->Undo();
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
}

// Two projects of two owners (frames): each deletion asks its own
// project's manager; a project whose owner has none takes the preselected
// choice and deletes the references.
TEST_F(DeletionTest, EachProjectAsksTheReferenceManagerOfItsOwner) {
  ReferencedProject mine = Make();
  ReferencedProject theirs = Make();
  // This owner is left without a subpageRefManager, so the project moved to it has nobody to ask,
  // while the other project stays with the fixture's context.
  qv::document::ProjectContext theirOwner;
  theirs.document->UseProjectContext(&theirOwner);
  int asked = 0;
  context.subpageRefManager = [&](const CString&, const CStringArray&) {
    ++asked;
    return qv::document::kKeepReferences;
  };
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(theirs.menu);
  EXPECT_EQ(theirs.document->DeletePages(list, FALSE), 1);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(theirs.document->CountSubpageReferences("Menu"), 0);
  // The list holds bare page pointers and deleting does not take them out. It is emptied so that
  // the second call gets only the page of the other project.
  list.RemoveAll();
  list.AddTail(mine.menu);
  EXPECT_EQ(mine.document->DeletePages(list, FALSE), 1);
  EXPECT_EQ(asked, 1);
  // The same kind of deletion ends with 2 here and with 0 above: keeping leaves the named
  // references in place, while the preselected choice removes them.
  EXPECT_EQ(mine.document->CountSubpageReferences("Menu"), 2);
}

// Covers the three choices other than keeping. Only deleting the references lets the page go
// (result 1, two pages left). Opening the referring pages or cancelling gives 0 and leaves three
// pages and both references, and only the former brings the pages' tabs into view.
TEST_F(DeletionTest, ChoicesOfTheReferenceManager) {
  struct Case {
    int choice;
    int result;
    int pagesLeft;
    int referencesLeft;
    std::vector<CString> shown;  // the pages whose tabs come into view
  };
  const std::vector<CString> none;
  for (const Case& c : {Case{qv::document::kDeleteReferences, 1, 2, 0, none},
                        Case{qv::document::kOpenReferringPages, 0, 3, 2, {"Main", "Other"}},
                        Case{qv::document::kCancelDeletion, 0, 3, 2, none}}) {
    SCOPED_TRACE(c.choice);
    ReferencedProject p = Make();
    // Building the project may have marked the page as modified. The flag is cleared here so that
    // the check after the deletion speaks of the deletion alone.
    p.main->SetModified(FALSE);
    std::vector<CString> shown;
    qv::document::WindowServices windows;
    windows.openPageView = [&](CPrjItem* page) { shown.push_back(page->GetPageName()); };
    context.windows = windows;
    context.subpageRefManager = [&](const CString&, const CStringArray&) { return c.choice; };
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    CObList list;
    list.AddTail(p.menu);
    EXPECT_EQ(p.document->DeletePages(list, FALSE), c.result);
    EXPECT_EQ(static_cast<int>(Names(*p.document).size()), c.pagesLeft);
    EXPECT_EQ(p.document->CountSubpageReferences("Menu"), c.referencesLeft);
    // Removing the references leaves an unmodified page unmodified.
    EXPECT_FALSE(p.main->GetModifiedFlag());
    EXPECT_EQ(shown, c.shown);
    // The window callback refers to this pass's list of shown pages, which ends with the pass, so
    // the service is taken out of the shared context first.
    context.windows = {};
  }
}

// Deleting the first page leaves the project without one, seen as an empty first page name. Undo
// has to restore two things: the page at the front of the order and the project's first page name.
TEST_F(DeletionTest, FirstPageAndPositionComeBackWithUndo) {
  ReferencedProject p = Make();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.main);
  EXPECT_EQ(p.document->DeletePages(list, FALSE), 1);
  // Calling back() on an empty vector is undefined, so the test stops here if no question was
  // asked.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Are you certain you want to delete this entire page?");
  EXPECT_EQ(p.document->GetFirstPageName(), "");
  p.document->Undo();
  EXPECT_EQ(p.document->GetFirstPageName(), "Main");
  EXPECT_EQ(Names(*p.document).front(), "Main");
}

// The question depends on the number of pages listed: one page gets the singular text of the test
// before, two get the plural. After No the result is 0 and the three pages remain.
TEST_F(DeletionTest, NoAnswerDeletesNothingAndTwoPagesAskTheOtherQuestion) {
  ReferencedProject p = Make();
  CObList list;
  list.AddTail(p.main);
  list.AddTail(p.other);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(p.document->DeletePages(list, FALSE), 0);
  EXPECT_EQ(messages.back(), "Are you certain you want to delete these pages?");
  EXPECT_EQ(Names(*p.document).size(), 3u);
}

// Undo binds the kept references again after one of them has been destroyed. It must not follow a
// pointer remembered from the deletion, or it would write into freed memory.
TEST_F(DeletionTest, AReferenceDeletedMeanwhileIsNotTouchedOnRestore) {
  ReferencedProject p = Make();
  context.subpageRefManager = [](const CString&, const CStringArray&) { return qv::document::kKeepReferences; };
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.menu);
  ASSERT_EQ(p.document->DeletePages(list, FALSE), 1);
  // The reference on Other goes for good while Menu is deleted.
  p.other->RemoveObject(p.onOther);
  // RemoveObject only takes the reference off the page, so it is deleted by hand. The order
  // matters: deleting it first would leave the page's list pointing at a freed object.
  delete p.onOther;
  p.document->Undo();
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  // One reference is left out of two: the one on Main is bound again and the one on Other is not
  // brought back.
  EXPECT_EQ(p.document->CountSubpageReferences("Menu"), 1);
}

TEST_F(DeletionTest, RemovingAndDetachingReferencesOnOnePage) {
  ReferencedProject p = Make();
  // Detaching empties the link but leaves the name, and the name is what RelinkSubpageReferences
  // needs to find the page again. Its result of 1 is the number of references bound.
  p.main->DetachSubpageReferencesTo("Menu");
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  EXPECT_EQ(p.main->RelinkSubpageReferences(), 1);
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  p.main->RemoveSubpageReferencesTo("Menu");
  EXPECT_EQ(p.main->CountSubpageReferencesTo("Menu"), 0);
  // The result is the number of references on that page which show the given subpage: 0 on Main,
  // where they were just removed, and 1 on Other. p.onMain is not used any more from the removal
  // on.
  EXPECT_EQ(p.main->UpdateSubpageReferenceNames(p.menu), 0);
  EXPECT_EQ(p.other->UpdateSubpageReferenceNames(p.menu), 1);
}

// ---- Renaming ----------------------------------------------------------------------------------

TEST_F(DeletionTest, RenameFollowsEveryReferenceInOneUndoStep) {
  ReferencedProject p = Make();
  p.main->DetachSubpageReferencesTo("Menu");  // a reference cut loose still names the page
  // The count is compared with its value before the rename, because building the project may have
  // recorded steps already. The rename must add exactly one, although it changes a page, two
  // references and four flips.
  const int steps = p.document->GetUndoHistory()->GetUndoCount();
  ASSERT_EQ(p.document->RenamePageCommand(p.menu, "Tools", TRUE, FALSE), 1);
  EXPECT_EQ(p.document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(p.menu->GetPageName(), "Tools");
  EXPECT_EQ(p.onMain->GetSubpageName(), "Tools");
  EXPECT_EQ(p.onOther->GetSubpageName(), "Tools");
  EXPECT_EQ(p.flip->m_strPageFlip, "Tools");
  EXPECT_EQ(p.flip->m_strNavTarget[qv::objects::kDirectionUp], "Tools");
  EXPECT_EQ(p.document->GetPrjData()->m_hardKeys[0]->m_strPageFlip, "Tools");
  EXPECT_EQ(p.other->GetPageData()->m_hardKeys[1]->m_strPageFlip, "Tools");
  EXPECT_EQ(p.document->CountPageFlipsTo("Tools"), 4);
  // One undo is enough to bring the page's name, the references and the flips back together; a
  // rename recorded in several steps would leave some of them on Tools.
  p.document->Undo();
  EXPECT_EQ(p.menu->GetPageName(), "Menu");
  EXPECT_EQ(p.onOther->GetSubpageName(), "Menu");
  EXPECT_EQ(p.flip->m_strPageFlip, "Menu");
  EXPECT_EQ(p.document->CountPageFlipsTo("Menu"), 4);
}

// The first page is known by name, so a rename has to carry the project's first page name along.
// Flips are matched letter for letter, which makes "home" a different target from "Home".
TEST_F(DeletionTest, RenamingTheFirstPageMovesIt) {
  ReferencedProject p = Make();
  ASSERT_EQ(p.document->RenamePageCommand(p.main, "Home", TRUE, FALSE), 1);
  EXPECT_EQ(p.document->GetFirstPageName(), "Home");
  // A flip that names the page in other letters is not renamed.
  CPanelPushButton* lower = Button(p.other, 0, 0, 10, 10, "home");
  ASSERT_EQ(p.document->RenamePageCommand(p.main, "Start", TRUE, FALSE), 1);
  EXPECT_EQ(lower->m_strPageFlip, "home");
  // Letter case alone is a rename.
  EXPECT_EQ(p.document->RenamePageCommand(p.main, "START", TRUE, FALSE), 1);
  // Two pages may not have names that differ only in letter case, as the MAIN case of the next
  // test shows. Going from Start to START works because a page does not clash with its own name.
  EXPECT_EQ(p.main->GetPageName(), "START");
}

TEST_F(PageOpsTest, PageNamesThatAreRefused) {
  auto document = Project("names.qvp");
  document->CreatePageItem("Main", FALSE);
  // A null message stands for a name that is accepted, and then no report may be made either;
  // otherwise the report must match word for word.
  struct Case {
    const char* name;
    int ok;
    const char* message;
  };
  // Device names are matched whole, in any letter case and also before an extension: "con" and
  // "Con.txt" are refused while "Console" passes. MAIN is refused because a page called Main
  // exists, so that comparison ignores letter case too.
  const Case cases[] = {
      {"Console", 1, nullptr},
      {"con", 0, "con is reserved device name. Please choose another name."},
      {"Con.txt", 0, "Con.txt is reserved device name. Please choose another name."},
      {"LPT2", 0, "LPT2 is reserved device name. Please choose another name."},
      {"(page flip to first page)", 0,
       "(page flip to first page) is reserved device name. Please choose another name."},
      {"", 0, "Page name could not be empty"},
      {" Lead", 0, "Page names may not start with a space or a backslash character. Please re-enter."},
      {"\\Lead", 0, "Page names may not start with a space or a backslash character. Please re-enter."},
      {"a/b", 0, "A page name cannot contain any of the following characters:\n\n\t\t/ \\ | = ; : * ? \" < >"},
      {"MAIN", 0, "A page with this name already belongs to this project"},
      {"tab\there", 0, "A page name cannot contain control characters."},
      {"..", 0, ".. is reserved device name. Please choose another name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_EQ(document->ValidatePageName(c.name, FALSE), c.ok);
    // A refusal is a report to the project's reporter: no box of the
    // library's own waits for a click.
    EXPECT_EQ(boxes, std::vector<std::string>{});
    if (c.message) {
      EXPECT_EQ(reports, std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(reports, std::vector<std::string>{});
    }
    // Both lists grow with each call, so they are emptied for the next case; the comparison above
    // expects exactly one report or none.
    boxes.clear();
    reports.clear();
  }
  // A refused rename changes nothing and records nothing.
  CPrjItem* page = document->FindPageByName("Main");
  // The colon in "a:b" is a refused character. The step count must stay equal, since an empty undo
  // step would make the user's next undo appear to do nothing.
  const int steps = document->GetUndoHistory()->GetUndoCount();
  EXPECT_EQ(document->RenamePageCommand(page, "a:b", TRUE, FALSE), 0);
  EXPECT_EQ(page->GetPageName(), "Main");
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
}

// ---- Page clipboard -------------------------------------------------------------------------------

TEST_F(PageOpsTest, CopyAndPasteWithinTheProject) {
  auto document = Project("copy.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  // The three targets take three ways through the paste: "Return" is no page of the project and is
  // still kept, "Nowhere" names no page and becomes "None", and "Main" names a page that exists
  // and stays.
  Button(main, 10, 10, 50, 50, "Return");
  Button(main, 60, 10, 90, 50, "Nowhere");
  Button(main, 100, 10, 140, 50, "Main");
  CObList list;
  list.AddTail(main);
  document->CopyPages(list);
  // The multi-page state is only for copies of several pages. A single copied page gives 0 for the
  // flag and also for the count, not 1; SeveralPagesTravelTogether shows 1 and 2 for two pages.
  EXPECT_EQ(document->IsMultiPageCopy(), 0);
  EXPECT_EQ(document->GetCopiedPageCount(), 0);
  EXPECT_FALSE(document->IsCarryingPageRecords());
  CObList pasted;
  EXPECT_EQ(document->PastePages(nullptr, FALSE, &pasted), 1);
  // The name Main is taken by the page that was copied, so the copy gets the first numbered name,
  // Main-1.
  EXPECT_EQ(Names(*document), (std::vector<CString>{"Main", "Main-1"}));
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  // Asserted before the loop, which casts each object to a push button and uses the result without
  // a test: the page has to hold the three copied buttons.
  ASSERT_EQ(copy->GetObjectList()->GetCount(), 3);
  std::vector<CString> flips;
  CObList* objects = copy->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;)
    flips.push_back(dynamic_cast<CPushButton*>(objects->GetNext(pos))->m_strPageFlip);
  EXPECT_EQ(flips, (std::vector<CString>{"Return", "None", "Main"}));
  // The page-flip warning counts what is left after clearing.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "Main-1 : Warning: there are 2 controls on this page with assigned page flip targets. If this page flip "
            "does not exist in the target project, it will automatically be cleared from the object once it is "
            "pasted.");
  document->Undo();
  EXPECT_EQ(Names(*document), (std::vector<CString>{"Main"}));
  document->Redo();
  EXPECT_EQ(Names(*document), (std::vector<CString>{"Main", "Main-1"}));
}

// Three images meet the three cases of a paste. The logo exists in the target with other bytes and
// gets a new name, same.bmp exists with equal bytes and is shared, and fresh.bmp is unknown there
// and is added under its own name.
TEST_F(PageOpsTest, PastingIntoAnotherProjectBringsImagesWithoutOverwriting) {
  auto source = Project("source.qvp");
  auto target = Project("target.qvp");
  // The document takes over the item, so nothing is left for the test to free. The bytes are
  // passed by value and moved in, which lets each call write them as a short list.
  auto addImage = [](CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::move(bytes));
    document.AddItem(std::move(item));
  };
  addImage(*source, "logo.bmp", {1, 2, 3});
  addImage(*source, "same.bmp", {7, 7});
  addImage(*source, "fresh.bmp", {9});
  // The name differs from the source's logo.bmp in letter case alone. It still counts as the same
  // name, which forces the renaming to logo-1.bmp.
  addImage(*target, "LOGO.bmp", {4, 5, 6});
  addImage(*target, "same.bmp", {7, 7});
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  CPrjItem* subpage = source->CreatePageItem("Menu", TRUE);
  page->AddSubpageReference(subpage, 0, 0, nullptr);
  for (const char* image : {"logo.bmp", "same.bmp", "fresh.bmp"}) {
    CPanelPushButton* button = Button(page, 0, 0, 40, 40);
    button->GetInactivePropState(-1)->SetImageName(image);
  }
  Use("DOC-PAGES");
  CObList list;
  list.AddTail(page);
  source->CopyPages(list);
  // An empty Main is put into the target first, so the pasted page must come in as Main-1 and can
  // be told from it.
  target->CreatePageItem("Main", FALSE);
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  CPrjItem* pasted = target->FindPageByName("Main-1");
  ASSERT_NE(pasted, nullptr);
  std::vector<CString> images;
  CObList* objects = pasted->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;) {
    auto* button = dynamic_cast<CPushButton*>(objects->GetNext(pos));
    // The page also holds the subpage reference, for which the cast gives null. Skipping it keeps
    // the list to the image names of the three buttons, in drawing order.
    if (button) images.push_back(button->GetInactivePropState(-1)->GetImageName());
  }
  EXPECT_EQ(images, (std::vector<CString>{"logo-1.bmp", "same.bmp", "fresh.bmp"}));
  // An image that is not found gives an empty vector, so a lost image fails the comparison and
  // does not crash the test.
  auto bytes = [&](const char* name) {
    auto* item = dynamic_cast<CResourceItem*>(target->FindImageResource(name, FALSE));
    return item ? item->GetData() : std::vector<BYTE>{};
  };
  EXPECT_EQ(bytes("LOGO.bmp"), (std::vector<BYTE>{4, 5, 6}));  // the project's own image stays
  EXPECT_EQ(bytes("logo-1.bmp"), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(bytes("fresh.bmp"), (std::vector<BYTE>{9}));
  // The reference names a subpage the target lacks: it is reported.
  EXPECT_TRUE(pasted->HasBrokenReference());
  bool warned = false;
  // The paste may raise other messages as well, so the list is searched for this text and its
  // place is not relied on.
  for (const std::string& m : messages)
    warned |= m ==
              "Main-1 : Warning: there is one subpage reference contained inside this page and the referenced "
              "subpage may not exist in the target project.";
  EXPECT_TRUE(warned);
}

TEST_F(PageOpsTest, ADamagedPageClipboardIsRefused) {
  auto document = Project("damaged.qvp");
  // Pages copied from this project (a paste from no open project is refused before the block is read).
  GetQuorvelApp().SetCopySourceDoc(document.get());
  GetQuorvelApp().SetCopySourcePanelType(document->GetPanelType());
  // A block starts with twelve bytes: four letters, four more bytes and the length of the rest,
  // low byte first. The first block is too short for that, the second starts with a wrong letter,
  // and the third announces 9 bytes while only 2 follow.
  for (std::vector<BYTE> block :
       {std::vector<BYTE>{'Q', 'W'}, std::vector<BYTE>{'X', 'W', 'P', 'G', 1, 0, 0, 0, 0, 0, 0, 0},
        std::vector<BYTE>{'Q', 'W', 'P', 'G', 1, 0, 0, 0, 9, 0, 0, 0, 1, 2}}) {
    messages.clear();
    ASSERT_TRUE(qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, block));
    EXPECT_EQ(document->PastePages(nullptr, FALSE, nullptr), 0);
    // Exactly one message: the paste has to stop at the damage and must not go on to report
    // follow-up errors.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], qv::document::kDamagedPageClipboardMessage);
  }
  // A block whose records end early.
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CObList list;
  list.AddTail(page);
  document->CopyPages(list);
  auto good = qv::ui::GetClipboardData(qv::document::kPageClipboardFormat, 1 << 20);
  ASSERT_TRUE(good);
  // Ten bytes are cut from the end of a block that was good. With the old length left in the
  // header, the paste would be refused for the mismatch and never reach the records.
  std::vector<BYTE> cut(good->begin(), good->end() - 10);
  const UINT length = static_cast<UINT>(cut.size() - 12);
  // Writes the new length into bytes 8 to 11, low byte first, so the header agrees with the
  // shorter block. For a cut block of 312 bytes the length is 300, stored as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) cut[8 + i] = static_cast<BYTE>(length >> (8 * i));
  qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, cut);
  messages.clear();
  EXPECT_EQ(document->PastePages(nullptr, FALSE, nullptr), 0);
  // Only the page made above is there: a page whose record breaks off must not be added half read,
  // and the project must not stay in the state of carrying page records.
  EXPECT_EQ(Names(*document).size(), 1u);
  EXPECT_FALSE(document->IsCarryingPageRecords());
}

TEST_F(PageOpsTest, SeveralPagesTravelTogether) {
  auto document = Project("multi.qvp");
  CPrjItem* a = document->CreatePageItem("A", FALSE);
  CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
  a->AddSubpageReference(menu, 0, 0, nullptr);
  CObList list;
  list.AddTail(a);
  list.AddTail(menu);
  document->CopyPages(list);
  EXPECT_EQ(document->IsMultiPageCopy(), 1);
  EXPECT_EQ(document->GetCopiedPageCount(), 2);
  auto other = Project("other.qvp");
  CObList subpages;
  // The result counts both pages, while the first list receives only the pasted subpages, here
  // Menu.
  EXPECT_EQ(other->PastePages(&subpages, FALSE, nullptr), 2);
  EXPECT_EQ(Names(*other), (std::vector<CString>{"A", "Menu"}));
  EXPECT_EQ(subpages.GetCount(), 1);
  // The pasted reference must show the target's own Menu and not the one in the source project. A
  // is listed before Menu, so its link depends on a page that follows it.
  EXPECT_EQ(References(other->FindPageByName("A")).at(0)->GetSubpage(), other->FindPageByName("Menu"));
}

// ---- Subpage references on the clipboard ----------------------------------------------------------

TEST_F(PageOpsTest, ReferencesPasteShiftedOntoTheirOwnPage) {
  auto document = Project("refclip.qvp");
  CPrjItem* a = document->CreatePageItem("A", FALSE);
  CPrjItem* b = document->CreatePageItem("B", FALSE);
  CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
  CSubObject* reference = a->AddSubpageReference(menu, 10, 20, nullptr);
  CObList copied;
  copied.AddTail(reference);
  a->CopySubpageReferences(copied);
  // The same clipboard is pasted on both pages. On the page it came from, the reference is moved
  // by 8 in both directions, from 10, 20 to 18, 28, so it does not cover the original; on page B
  // it keeps 10, 20.
  a->PasteFromClipboard();
  b->PasteFromClipboard();
  ASSERT_EQ(References(a).size(), 2u);
  EXPECT_EQ(References(a)[1]->m_position.left, 18);
  EXPECT_EQ(References(a)[1]->m_position.top, 28);
  ASSERT_EQ(References(b).size(), 1u);
  EXPECT_EQ(References(b)[0]->m_position.left, 10);
  EXPECT_EQ(References(b)[0]->GetSubpage(), menu);
  // Without the subpage only a container is made.
  CSubObject* gone = References(b)[0];
  b->RemoveObject(gone);
  delete gone;
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  // The page is renamed directly and not through RenamePageCommand, so nothing else follows: the
  // clipboard still says Menu, and the project has no page of that name any more.
  menu->SetPageName("Gone");
  messages.clear();
  b->PasteFromClipboard();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "You are attempting to paste a SubObject referencing a sub-page Menu but there is no such "
            "sub-page in the project B. Quorvel will therefore only create a container for this "
            "SubObject.");
  // A container is a reference with no subpage behind it. The paste still adds it after the
  // message has been answered with OK.
  EXPECT_EQ(References(b).back()->GetSubpage(), nullptr);
}

TEST_F(PageOpsTest, DeletingAndReorderingReferences) {
  auto document = Project("order.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  std::vector<CSubObject*> refs;
  for (const char* name : {"A", "B", "C", "X"})
    refs.push_back(page->AddSubpageReference(document->CreatePageItem(name, TRUE), 0, 0, nullptr));
  CObList moving;
  moving.AddTail(refs[1]);
  moving.AddTail(refs[2]);
  // B and C land directly behind A in the reverse of their former order. Putting each right after
  // A in turn gives A B C X first and then A C B X.
  page->MoveSubpageReferencesAfter(refs[0], moving);
  std::vector<CString> order;
  for (CSubObject* r : References(page)) order.push_back(r->GetSubpageName());
  EXPECT_EQ(order, (std::vector<CString>{"A", "C", "B", "X"}));
  CObList doomed;
  doomed.AddTail(refs[3]);
  page->DeleteObjects(doomed);
  EXPECT_EQ(References(page).size(), 3u);
  page->Undo();
  EXPECT_EQ(References(page).size(), 4u);
  // The same object has to come back, in its old place at the end. The undo history must therefore
  // keep a deleted reference alive, and the old pointer is good to compare with.
  EXPECT_EQ(References(page).back(), refs[3]);
}

TEST_F(PageOpsTest, AReferenceDragIsUndoneAndRedoneAsOneStepWholeOrder) {
  // The page's references by subpage name, the dragged ones and the one
  // they are dropped on; then the order after the drag.
  struct Case {
    std::vector<const char*> start, moving;
    const char* target;
    std::vector<CString> after;
  };
  // The dragged references end up behind the target in the reverse of their drawing order,
  // whatever order they are listed in. In the third case C is listed before P, the page has P
  // before C, and the result is T, C, P, B. In the second the target stands last, so B and C move
  // towards the end.
  const std::vector<Case> cases = {
      {{"A", "X", "B", "C"}, {"B", "C"}, "A", {"A", "C", "B", "X"}},
      {{"X", "B", "C", "T"}, {"B", "C"}, "T", {"X", "T", "C", "B"}},
      {{"T", "P", "B", "C"}, {"C", "P"}, "T", {"T", "C", "P", "B"}},
  };
  for (const Case& c : cases) {
    // A new project for each case keeps the subpage names free for reuse and starts the page with
    // no earlier steps to undo.
    auto document = Project("drag.qvp");
    CPrjItem* page = document->CreatePageItem("P", FALSE);
    std::map<CString, CSubObject*> byName;
    for (const char* name : c.start)
      byName[name] = page->AddSubpageReference(document->CreatePageItem(name, TRUE), 0, 0, nullptr);
    // Reads the page anew at each call, so the same lambda serves for the order before the drag
    // and after each undo and redo.
    auto order = [&] {
      std::vector<CString> names;
      for (CSubObject* r : References(page)) names.push_back(r->GetSubpageName());
      return names;
    };
    const std::vector<CString> start = order();
    CObList moving;
    for (const char* name : c.moving) moving.AddTail(byName[name]);
    page->MoveSubpageReferencesAfter(byName[c.target], moving);
    EXPECT_EQ(order(), c.after) << c.target;
    // The whole order is compared, not just the dragged references. In the second case the undo
    // has to put B and C back between X and T, and returning them to either end would be wrong.
    page->Undo();
    EXPECT_EQ(order(), start) << c.target;
    page->Redo();
    EXPECT_EQ(order(), c.after) << c.target;
    page->Undo();
    EXPECT_EQ(order(), start) << c.target;
  }
}

namespace {
// The configuration tool as the page's commands on subpage references
// reach it: one line a notice, references named by their subpage.
class ReferenceToolLink : public CConfigToolLink {
 public:
  void NotifyObjectDeleted(CObject* object, int flag) override {
    lines.push_back("deleted " + Name(object) + " " + std::to_string(flag));
  }
  void NotifyObjectJoinAdded(CObject* object, int a, int b, int c) override {
    lines.push_back("added " + Name(object) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c));
  }
  void NotifyObjectZOrderChanged(const CObject* object) override { lines.push_back("moved " + Name(object)); }
  void NotifyItemCopied() override { lines.push_back("copied"); }
  // These notices write no line, so a command that sends them does not disturb the exact lists the
  // tests compare.
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyMultiplePropertiesChanging(int phase, int flag) override {
    lines.push_back("several " + std::to_string(phase) + " " + std::to_string(flag));
  }
  void NotifyPropertiesChanged(const CObject* object, int phase, int flag) override {
    lines.push_back(Name(object) + " " + std::to_string(phase) + " " + std::to_string(flag));
  }
  std::vector<std::string> lines;

 private:
  // A null object is written as "nothing", which is how the closing notice of a paste or a
  // deletion shows up in the lines. An object that is no reference gives "other", so an unexpected
  // one stands out.
  static std::string Name(const CObject* object) {
    if (!object) return "nothing";
    const auto* reference = dynamic_cast<const CSubObject*>(object);
    return reference ? std::string(reference->GetSubpageName()) : std::string("other");
  }
};

// The tool attached while the program works for it (wizard mode), for one
// case; the lines it heard.
class DrivingTool {
 public:
  DrivingTool() {
    auto owned = std::make_unique<ReferenceToolLink>();
    // The plain pointer is taken before the application becomes the owner, because the link has to
    // stay readable afterwards. It is good until the destructor puts the former link back.
    m_tool = owned.get();
    m_previous = GetQuorvelApp().SetConfigToolLink(std::move(owned));
    GetQuorvelApp().SetWizardMode(TRUE);
  }
  ~DrivingTool() {
    // Reverse order of the constructor: wizard mode goes off first, so the link that returns is
    // not in place while the mode is still on.
    GetQuorvelApp().SetWizardMode(FALSE);
    GetQuorvelApp().SetConfigToolLink(std::move(m_previous));
  }
  // A copy would also restore the former link when it is destroyed, and the link can be handed
  // back only once.
  DrivingTool(const DrivingTool&) = delete;
  DrivingTool& operator=(const DrivingTool&) = delete;
  // Hands over the lines and leaves an empty list, so each call gives what was heard since the
  // last one and a test can check command after command.
  std::vector<std::string> Take() { return std::exchange(m_tool->lines, {}); }

 private:
  ReferenceToolLink* m_tool = nullptr;
  std::unique_ptr<CConfigToolLink> m_previous;
};

}  // namespace

// The pickable switch of the project tree: only the references whose flag
// differs change, each heard by the configuration tool between its two
// notices (the view's part is the page view's test); the page and the project
// turn modified only when one changed; other objects and empty entries of
// the list are passed over.
TEST_F(PageOpsTest, SubpageReferencesTakeThePickableFlagAndOnlyAChangeMarksThePage) {
  // The "several" pair depends on how many entries are listed, not on how many change. Two
  // references with nothing to change still get it, and so does the list with an empty entry, a
  // button and one reference. A list of one entry gets only the two notices of its own change.
  const struct Case {
    const char* name;
    std::vector<int> before;  // the flags of A, B and C
    std::vector<int> listed;  // indexes into A, B, C; -1 an empty entry, 3 a push button
    BOOL pickable;
    int changed;
    std::vector<int> after;
    std::vector<std::string> tool;
  } cases[] = {
      {"three made not pickable, one already is",
       {1, 0, 1},
       {0, 1, 2},
       FALSE,
       2,
       {0, 0, 0},
       {"several 0 0", "A 0 0", "A 1 0", "C 0 0", "C 1 0", "several 1 0"}},
      {"all already as asked", {1, 1, 1}, {0, 1}, TRUE, 0, {1, 1, 1}, {"several 0 0", "several 1 0"}},
      {"one made pickable again among an empty entry and a button",
       {0, 1, 1},
       {-1, 3, 0},
       TRUE,
       1,
       {1, 1, 1},
       {"several 0 0", "A 0 0", "A 1 0", "several 1 0"}},
      {"a single reference", {1, 1, 1}, {1}, FALSE, 1, {1, 0, 1}, {"B 0 0", "B 1 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Project("pickable.qvp");
    CPrjItem* page = document->CreatePageItem("P", FALSE);
    std::vector<CSubObject*> refs;
    for (const char* name : {"A", "B", "C"})
      refs.push_back(page->AddSubpageReference(document->CreatePageItem(name, TRUE), 0, 0, nullptr));
    CPanelPushButton* button = Button(page, 300, 300, 340, 340);
    // The flags are set directly, as part of the setting up. The page and the project are marked
    // unmodified after that, so what the flags say later comes from the command alone.
    for (size_t i = 0; i < refs.size(); ++i) refs[i]->m_bPickable = c.before[i];
    page->SetModified(FALSE);
    document->SetProjectModified(FALSE, FALSE);
    CObList list;
    for (int index : c.listed) {
      // The casts bring the null, the button and the reference to the common type that the list
      // stores; index 3 is the button because the references take 0 to 2.
      CObject* entry = index < 0 ? nullptr : index == 3 ? static_cast<CObject*>(button) : refs[index];
      list.AddTail(entry);
    }
    int changed = 0;
    std::vector<std::string> heard;
    {
      // The tool is attached for this one call. Its lines are taken inside the block because the
      // link goes with it.
      DrivingTool tool;
      changed = page->SetSubpageReferencesPickable(list, c.pickable);
      heard = tool.Take();
    }
    EXPECT_EQ(changed, c.changed);
    std::vector<int> after;
    for (CSubObject* reference : refs) after.push_back(reference->IsPickable() ? 1 : 0);
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(button->IsPickable()) << "any other object stays pickable";
    EXPECT_EQ(heard, c.tool);
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero flag matches a case that
    // changed something.
    EXPECT_EQ(page->GetModifiedFlag() != FALSE, c.changed > 0);
    EXPECT_EQ(document->GetModifiedFlag() != FALSE, c.changed > 0);
  }
}

// While the configuration tool drives the program it hears of the tree's
// commands on references: each one pasted and then once with none, each
// one deleted and then once with none (a reference that refuses is not
// told), each one moved in the drawing order.
TEST_F(PageOpsTest, TheToolHearsOfReferencesPastedDeletedAndMoved) {
  auto document = Project("toolrefs.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  CPrjItem* other = document->CreatePageItem("Q", FALSE);
  std::vector<CSubObject*> refs;
  for (const char* name : {"A", "B", "C"})
    refs.push_back(page->AddSubpageReference(document->CreatePageItem(name, TRUE), 0, 0, nullptr));
  // Attached only now, after the pages and references have been made, so that making them leaves
  // no lines in front of those of the commands.
  DrivingTool tool;
  CObList two;
  two.AddTail(refs[0]);
  two.AddTail(refs[1]);
  page->CopySubpageReferences(two);
  ASSERT_EQ(other->PasteFromClipboard().size(), 2u);
  EXPECT_EQ(tool.Take(), (std::vector<std::string>{"copied", "added A 0 0 1", "added B 0 0 1", "added nothing 0 0 1"}));
  CObList moving;
  moving.AddTail(refs[2]);
  page->MoveSubpageReferencesAfter(refs[0], moving);
  EXPECT_EQ(tool.Take(), std::vector<std::string>{"moved C"});
  CObList doomed;
  doomed.AddTail(refs[1]);
  // The empty entry gets no line. The "deleted nothing" expected below is the closing notice that
  // follows the last deleted reference.
  doomed.AddTail(static_cast<CObject*>(nullptr));
  page->DeleteObjects(doomed);
  EXPECT_EQ(tool.Take(), (std::vector<std::string>{"deleted B 0", "deleted nothing 0"}));
  CObList none;
  page->DeleteObjects(none);
  EXPECT_TRUE(tool.Take().empty()) << "nothing deleted, nothing told";
}

// The flag has no place in the reference's record: a reference written and
// read again, pasted or copied, is pickable, and the record is the same
// bytes whatever the flag.
TEST_F(PageOpsTest, TheReferencesRecordKeepsNoPickableFlag) {
  auto document = Project("pickrecord.qvp");
  CPrjItem* a = document->CreatePageItem("A", FALSE);
  CPrjItem* b = document->CreatePageItem("B", FALSE);
  CSubObject* reference = a->AddSubpageReference(document->CreatePageItem("Menu", TRUE), 10, 20, nullptr);
  const std::vector<BYTE> pickable = qv::document::WriteObjectRecord(*reference);
  reference->m_bPickable = 0;
  // Byte for byte equality with the flag at 1 and at 0 is the strictest form of the rule: even a
  // changed length or an extra byte would show.
  EXPECT_EQ(qv::document::WriteObjectRecord(*reference), pickable);
  CObList copied;
  copied.AddTail(reference);
  a->CopySubpageReferences(copied);
  ASSERT_EQ(b->PasteFromClipboard().size(), 1u);
  // The pasted reference is built from the record and so starts pickable, although the one it was
  // copied from had the flag off at that moment.
  EXPECT_TRUE(References(b)[0]->IsPickable());
  EXPECT_FALSE(reference->IsPickable()) << "the copied one keeps its own";
}

// ---- Size, defaults, conversion, rescaling ------------------------------------------------------

TEST_F(PageOpsTest, SnapBackMovesStrayObjectsInOneStep) {
  auto document = Project("snap.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  page->SetPageSize(800, 600);
  // The button sticks out on two sides of the 800 by 600 page: its left edge is at -10 and its
  // bottom at 605. Snapping brings them to 0 and 600, and the button already inside must not move.
  CPanelPushButton* stray = Button(page, -10, 580, 40, 605);
  CPanelPushButton* inside = Button(page, 10, 10, 20, 20);
  page->SnapBackInsidePage();
  EXPECT_EQ(stray->m_position.left, 0);
  EXPECT_EQ(stray->m_position.bottom, 600);
  EXPECT_EQ(inside->m_position.left, 10);
  page->Undo();
  EXPECT_EQ(stray->m_position.left, -10);
  EXPECT_EQ(stray->m_position.bottom, 605);
}

TEST_F(PageOpsTest, NewPagesTakeTheProjectDefaults) {
  auto document = Project("defaults.qvp");
  // Taken by reference: the grid and colour have to be set in the project's own data, since a copy
  // would leave the defaults that the page reads unchanged.
  CPrjData& data = *document->GetPrjData();
  data.m_nGridX = 12;
  data.m_nGridY = 14;
  data.m_crSubpageBack = 0x123456;
  CPrjItem* subpage = document->CreatePageItem("S", TRUE);
  subpage->ApplyProjectPageDefaults();
  EXPECT_EQ(subpage->GetPageSize(), CSize(800, 600));
  int x = 0, y = 0;
  subpage->GetGridSize(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 14);
  // A subpage takes its background from the subpage colour of the project, m_crSubpageBack, and
  // keeps it in the same field that a page uses for its background.
  EXPECT_EQ(subpage->GetPageData()->m_crBack, 0x123456u);
}

TEST_F(PageOpsTest, SubpagesFollowTheResizeModeInAProjectWideConversion) {
  auto document = Project("convert.qvp");
  struct Case {
    int mode;
    CSize size;
  };
  // The screen grows from 800 by 600 to 1024 by 768, a factor of 1.28 both ways. Mode 2 scales the
  // subpage with it, 400 to 512 and 300 to 384, and the button's left edge and width from 100 to
  // 128. Modes 1 and 0 leave the subpage's size alone.
  for (const Case& c : {Case{2, CSize(512, 384)}, Case{1, CSize(400, 300)}, Case{0, CSize(400, 300)}}) {
    SCOPED_TRACE(c.mode);
    document->GetPrjData()->m_bResizeApplyToPages = 1;
    document->GetPrjData()->m_nResizeMode = c.mode;
    CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
    subpage->SetPageSize(400, 300);
    CPanelPushButton* button = Button(subpage, 100, 100, 200, 150);
    subpage->ConvertToPanel(1024, 768, 3, "DOC-PAGES2", 800, 600, 3, "DOC-PAGES", 1, nullptr);
    EXPECT_EQ(subpage->GetPageSize(), c.size);
    if (c.mode == 2) {
      EXPECT_EQ(button->m_position.left, 128);
      EXPECT_EQ(button->m_position.Width(), 128);
    }
    CPrjItem* doomed = subpage;
    // The next pass creates a page called Sub again, so this one has to leave the project first.
    document->DeletePage(doomed, 1);
  }
}

// A panel with page titles turns converted subpages into pages only when
// it cannot show a subpage through a subpage reference: where it can, the
// references on its pages go on naming subpages.
TEST_F(PageOpsTest, OnAPanelWithPageTitlesOnlySubpagesNoReferenceCanShowBecomePages) {
  auto document = Project("titles.qvp");
  struct Case {
    const char* panel;
    int subpage;
  };
  for (const Case& c : {Case{"DOC-TITLES", 1}, Case{"DOC-TITLES-NOREF", 0}, Case{"DOC-PAGES", 1}}) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
    subpage->SetPageSize(400, 300);
    // The old and new sizes are equal, so nothing is scaled and the pass shows only what the panel
    // does to the kind of page.
    subpage->ConvertToPanel(800, 600, 3, c.panel, 800, 600, 3, "DOC-PAGES", 1, nullptr);
    EXPECT_EQ(subpage->GetPageData()->m_bSubpage, c.subpage);
    CPrjItem* doomed = subpage;
    document->DeletePage(doomed, 1);
  }
}

TEST_F(PageOpsTest, RescalingAllPagesKeepsObjectsInsideAndNeverDividesByZero) {
  auto document = Project("rescale.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->SetPageSize(800, 600);
  CPanelPushButton* edge = Button(page, 700, 500, 800, 600);
  CPanelPushButton* stray = Button(page, 790, 590, 900, 700);
  CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
  subpage->SetPageSize(400, 300);
  // The first pair is the new size and the second the old one. Equal sizes leave nothing to do, a
  // new size of 0 would shrink everything to nothing, and an old size of 0 would be the divisor.
  // Each returns 0 before a question is asked.
  EXPECT_EQ(document->RescaleAllPages(800, 600, 800, 600), 0);
  EXPECT_EQ(document->RescaleAllPages(0, 0, 800, 600), 0);
  EXPECT_EQ(document->RescaleAllPages(400, 300, 0, 0), 0);
  EXPECT_TRUE(messages.empty());
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // Both pages count in the result. The factor is 400 / 800, so the subpage goes from 400 by 300
  // to 200 by 150: it is scaled by the same factor and not set to the new page size.
  EXPECT_EQ(document->RescaleAllPages(400, 300, 800, 600), 2);
  EXPECT_EQ(page->GetPageSize(), CSize(400, 300));
  EXPECT_EQ(subpage->GetPageSize(), CSize(200, 150));
  // Scaling alone would put the stray button at 395 to 450 across and 295 to 350 down, beyond the
  // new page of 400 by 300, so it has to be moved or cut as well. The one at the edge just fits,
  // with its left side at 700 / 2 = 350.
  for (CPanelPushButton* button : {edge, stray}) {
    EXPECT_GE(button->m_position.left, 0);
    EXPECT_GE(button->m_position.top, 0);
    EXPECT_LE(button->m_position.right, 400);
    EXPECT_LE(button->m_position.bottom, 300);
  }
  EXPECT_EQ(edge->m_position.left, 350);
  EXPECT_EQ(document->GetPrjData()->m_nPageWidth, 400);
}

// ---- Groups ----------------------------------------------------------------------------------------

TEST_F(PageOpsTest, GroupsTakeTheSmallestFreeIdAndKeepTheirOrder) {
  auto document = Project("groups.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  std::vector<CDrawObj*> o;
  for (int i = 0; i < 6; ++i) o.push_back(Button(page, i * 50, 0, i * 50 + 40, 40));
  EXPECT_EQ(page->UpdateGroupSelector(), "Show All");
  CGroup* g1 = page->CreateGroup({o[0], o[1]});
  CGroup* g2 = page->CreateGroup({o[2], o[3]});
  ASSERT_NE(g1, nullptr);
  ASSERT_NE(g2, nullptr);
  // The same two members in another order are the same group, so no second one is made. The next
  // line shows that a single object is not enough for a group.
  EXPECT_EQ(page->CreateGroup({o[1], o[0]}), nullptr);  // exactly an existing group
  EXPECT_EQ(page->CreateGroup({o[4]}), nullptr);
  CGroup* g3 = page->CreateGroup({o[4], o[5]});
  // Frees id 2 while 3 is in use. The next group must fill the gap with 2 and take the matching
  // name Group-2, and the selector lists it between 1 and 3.
  page->DeleteGroup(g2);
  CGroup* again = page->CreateGroup({o[2], o[3]});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetId(), 2);
  EXPECT_EQ(again->GetName(), "Group-2");
  EXPECT_EQ(page->UpdateGroupSelector(), "Show All|[1] Group-1|[2] Group-2|[3] Group-3");
  // The members reach from 200 to 240 and from 250 to 290, so the box around both runs from 200 to
  // 290.
  const CRect bounds(200, 0, 290, 40);
  EXPECT_EQ(GroupRect(*g3), bounds);
  // The selector writes ids in square brackets, and brackets in a name are turned into round ones.
  // The new name must reach the copy kept in each member too, since the saved project has only
  // those copies.
  page->RenameGroup("A[1]", "Group-1", 1);
  EXPECT_EQ(g1->GetName(), "A(1)");
  EXPECT_EQ(o[0]->m_groupNames[0], "A(1)");
  // Leaving a group of two deletes it.
  page->RemoveObjectFromGroups(o[0]);
  // Looked up by id and not through g1, because the group is gone. The member left behind must
  // also lose the id, or it would name a group that does not exist.
  EXPECT_EQ(page->FindGroupById(1), nullptr);
  EXPECT_EQ(o[1]->m_groupIds.GetSize(), 0);
  // Showing one group alone hides the rest.
  page->ShowGroup(2, TRUE);
  EXPECT_EQ(page->GetShownGroup(), 2);
  EXPECT_FALSE(page->IsObjectShown(o[4]));
  EXPECT_FALSE(page->IsObjectShown(o[0]));
  EXPECT_TRUE(page->IsObjectShown(o[2]));
  page->ShowAllGroups(TRUE);
  // A shown group of 0 means that no group is shown alone.
  EXPECT_EQ(page->GetShownGroup(), 0);
  EXPECT_TRUE(page->IsObjectShown(o[4]));
}

// A page's groups are saved only as their members' group ids and names:
// the reopened page has them again, with their names, members and bounds,
// a group within a group among them.
TEST_F(PageOpsTest, APagesGroupsComeBackWhenTheProjectIsReopened) {
  const std::string path = File("kept-groups.qvp");
  {
    auto document = Project("kept-groups.qvp");
    CPrjItem* page = document->CreatePageItem("P", FALSE);
    std::vector<CDrawObj*> o(5);
    for (int i = 0; i < 5; ++i) o[static_cast<size_t>(i)] = Button(page, i * 50, 0, i * 50 + 40, 40);
    ASSERT_NE(page->CreateGroup({o[0], o[1]}), nullptr);
    page->RenameGroup("Lights", "Group-1", 1);
    ASSERT_NE(page->CreateGroup({o[2], o[3]}), nullptr);
    // Encloses the two groups before it, so four of the buttons carry two group ids each and the
    // fifth carries none.
    ASSERT_NE(page->CreateGroup({o[0], o[1], o[2], o[3]}), nullptr);
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  messages.clear();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  ASSERT_NE(reopened, nullptr) << (messages.empty() ? "" : messages.back());
  CPrjItem* page = reopened->FindPageByName("P");
  ASSERT_NE(page, nullptr);
  std::vector<CDrawObj*> o;
  for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
    o.push_back(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
  // The table below takes its expected members from o[0] to o[3], so the count must be certain
  // before it is built.
  ASSERT_EQ(o.size(), 5u);
  EXPECT_EQ(page->UpdateGroupSelector(), "Show All|[1] Lights|[2] Group-2|[3] Group-3");
  const struct {
    int id;
    std::vector<CDrawObj*> members;
    CRect bounds;
  } groups[] = {{1, {o[0], o[1]}, CRect(0, 0, 90, 40)},
                {2, {o[2], o[3]}, CRect(100, 0, 190, 40)},
                {3, {o[0], o[1], o[2], o[3]}, CRect(0, 0, 190, 40)}};
  for (const auto& expected : groups) {
    CGroup* group = page->FindGroupById(expected.id);
    ASSERT_NE(group, nullptr) << expected.id;
    EXPECT_EQ(group->GetMembers(), expected.members) << expected.id;
    EXPECT_EQ(GroupRect(*group), expected.bounds) << expected.id;
  }
  // A click on a member picks its outermost group; the object outside
  // every group has none.
  EXPECT_EQ(o[1]->GetGroupId(), 3);
  EXPECT_EQ(o[4]->GetGroupId(), 0);
  // Building the groups again while opening must not count as an edit; the project would otherwise
  // ask to be saved without having been touched.
  EXPECT_FALSE(reopened->IsModified());
}

// Every change to a page's groups has the views read the page's group
// rows again, and the page's own selector row lists the groups as they are.
class GroupRowChanges : public qv::document::CDocumentListener {
 public:
  // Takes only changes to a page as a whole, those that name no object and carry the group update.
  // Redraws of single objects do not get into the list.
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kObjectChanged && !event.object &&
        event.update == ViewUpdate::kGroup)
      pages.push_back(event.page);
  }
  std::vector<CPrjItem*> pages;
};

TEST_F(PageOpsTest, GroupChangesReachThePagesSelectorRowAndItsViews) {
  auto document = Project("grouprows.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  auto tree = std::make_unique<CProperty>(0, "P", "P", 0);
  CProperty* selector = tree->AddChildProperty("Groups", "Groups", 0, 0);
  selector->SetPropertyId(100011);
  // The page takes over the tree, and the selector pointer stays usable because the row lives on
  // inside it.
  page->SetPropertyTree(std::move(tree));
  std::vector<CDrawObj*> o;
  for (int i = 0; i < 4; ++i) o.push_back(Button(page, i * 50, 0, i * 50 + 40, 40));
  GroupRowChanges changes;
  changes.ListenTo(document.get());
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* selector;
  };
  CGroup* first = nullptr;
  // The steps build on one another and have to run in this order: the first one stores the group
  // that the third deletes, and the last one empties the group made by the second.
  const Step steps[] = {
      {"create",
       [&] {
         first = page->CreateGroup({o[0], o[1]});
       },
       "Show All|[1] Group-1"},
      {"create another",
       [&] {
         page->CreateGroup({o[2], o[3]});
       },
       "Show All|[1] Group-1|[2] Group-2"},
      {"delete", [&] { page->DeleteGroup(first); }, "Show All|[2] Group-2"},
      {"purge",
       [&] {
         // Taking the members off the page sends no group change of its own. PurgeGroupMembers
         // then drops the emptied group and sends the single one expected.
         page->RemoveObject(o[2]);
         page->RemoveObject(o[3]);
         page->PurgeGroupMembers();
       },
       "Show All"},
  };
  for (const Step& step : steps) {
    changes.pages.clear();
    step.run();
    EXPECT_EQ(changes.pages, std::vector<CPrjItem*>{page}) << step.what;
    EXPECT_EQ(selector->GetChoiceList(), step.selector) << step.what;
  }
  // The removed buttons belong to the test. They are deleted only after the purge, because until
  // then the group may still hold pointers to them.
  delete o[2];
  delete o[3];
  changes.StopListening(document.get());
}

TEST_F(PageOpsTest, AGroupsScriptedControlHidesAndShowsWithItsItemsWhichAreNoMembers) {
  auto document = Project("script-groups.qvp", "DOC-SCRIPT");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  auto* control = dynamic_cast<CScript*>(CQWNObjectFactory().NewObject(35, TRUE, 100, 100, 300, 200));
  ASSERT_NE(control, nullptr);
  control->SetObjectName("Meter");
  control->SetPageItem(page);
  ASSERT_EQ(page->AddObject(control), 1);
  std::vector<CDrawObj*> items;
  for (const char* name : {"Meter|needle", "Meter|scale"}) {
    CPanelPushButton* item = Button(page, 120, 120, 180, 160);
    // Three things tie an item to its control: this flag, a name made of the control's name, a bar
    // and the item's own, and the entry in the control's list of child names.
    item->m_bScriptChild = 1;
    item->SetObjectName(name);
    control->AddChildName(name);
    items.push_back(item);
  }
  CDrawObj* button = Button(page, 320, 100, 360, 140);
  CDrawObj* alone = Button(page, 400, 100, 440, 140);
  CDrawObj* other = Button(page, 400, 200, 440, 240);
  // Four objects are offered and two become members. The items' group ids stay empty, so hiding
  // and showing have to find them through their control.
  CGroup* group = page->CreateGroup({control, items[0], items[1], button});
  ASSERT_NE(group, nullptr);
  // The items never join: they go with their control.
  EXPECT_EQ(group->GetMembers(), (std::vector<CDrawObj*>{control, button}));
  EXPECT_TRUE(items[0]->m_groupIds.IsEmpty());
  ASSERT_NE(page->CreateGroup({alone, other}), nullptr);
  // Gives one flag for each object, in the order of the list, so a whole state can be compared in
  // a line.
  auto shown = [&](const std::vector<CDrawObj*>& objects) {
    std::vector<bool> out;
    for (CDrawObj* o : objects) out.push_back(page->IsObjectShown(o) != FALSE);
    return out;
  };
  const std::vector<CDrawObj*> all{control, items[0], items[1], button, alone, other};
  page->HideGroup(group->GetId());
  EXPECT_EQ(shown(all), (std::vector<bool>{false, false, false, false, true, true}));
  page->ShowAllGroups(TRUE);
  EXPECT_EQ(shown(all), (std::vector<bool>(6, true)));
  // The group shown alone shows the control's items too; the other group
  // and the objects outside any group are hidden.
  page->ShowGroup(group->GetId(), TRUE);
  EXPECT_EQ(shown(all), (std::vector<bool>{true, true, true, true, false, false}));
  // The items have no group ids and could be taken for ungrouped objects. They must stay visible,
  // because their control is in the group that is shown.
  page->HideUngroupedObjects(TRUE);
  EXPECT_EQ(shown(all), (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(PageOpsTest, AGroupThatLostItsMembersKeepsItsBounds) {
  auto document = Project("bounds.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  // A line drawn from right to left counts with its normalised rectangle.
  CDrawObj* a = Button(page, 10, 10, 90, 50);
  // Left is 90 and right 10. Taken as it stands, the rectangle would be empty or wrong in a union;
  // put in order it spans 10 to 90, and with the second button the group reaches from 10, 10 to
  // 120, 80.
  a->m_position = CRect(90, 10, 10, 50);
  CDrawObj* b = Button(page, 50, 30, 120, 80);
  CGroup* group = page->CreateGroup({a, b});
  ASSERT_NE(group, nullptr);
  const CRect bounds(10, 10, 120, 80);
  EXPECT_EQ(GroupRect(*group), bounds);
  group->DropMember(a);
  group->DropMember(b);
  // With no members there is nothing to compute bounds from. The last known rectangle has to stay
  // and must not collapse to an empty one.
  group->RecalcBounds();
  EXPECT_EQ(GroupRect(*group), bounds);
}

TEST_F(PageOpsTest, PastedObjectsGetNewGroupIds) {
  auto document = Project("renumber.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  // Leaves 1, 2 and 5 in use, with a gap at 3 and 4. Each id has its name at the same index in the
  // second array, so the two are filled together.
  for (int id : {1, 2, 5}) {
    CDrawObj* a = Button(page, 0, 0, 10, 10);
    CDrawObj* b = Button(page, 0, 0, 10, 10);
    a->m_groupIds.Add(id);
    a->m_groupNames.Add("g");
    b->m_groupIds.Add(id);
    b->m_groupNames.Add("g");
    page->AddObjectToGroups(a);
    page->AddObjectToGroups(b);
  }
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> one(factory.NewObject(20, TRUE, 0, 0, 10, 10));
  one->m_groupIds.Add(2);
  page->RenumberObjectGroups(one.get());
  // A single group id is replaced by the smallest free one, which is 3.
  EXPECT_EQ(one->m_groupIds[0], 3);
  std::unique_ptr<CDrawObj> two(factory.NewObject(20, TRUE, 0, 0, 10, 10));
  two->m_groupIds.Add(1);
  two->m_groupIds.Add(2);
  page->RenumberObjectGroups(two.get());
  // Two ids are not put into the gap, though 3 and 4 are both free. They are numbered on from the
  // highest in use, 5, and become 6 and 7 in their former order, so the inner group keeps the
  // lower id.
  EXPECT_EQ(two->m_groupIds[0], 6);
  EXPECT_EQ(two->m_groupIds[1], 7);
}

// ---- Key navigation ------------------------------------------------------------------------------

TEST_F(PageOpsTest, AutoNavigationNamesAndLinksNeighbours) {
  auto document = Project("nav.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  CPanelPushButton* left = Button(page, 0, 100, 50, 150);
  CPanelPushButton* middle = Button(page, 100, 100, 150, 150);
  CPanelPushButton* right = Button(page, 200, 100, 250, 150);
  // Takes the number 1, and letter case does not matter, so the automatic names begin with Item 2.
  // They follow the drawing order: left, middle and then the one above. A name assigned earlier is
  // kept.
  right->AssignNavigationName("item 1");  // used already, in other letters
  // Above the middle: one overlapping by exactly half, one by more.
  CPanelPushButton* half = Button(page, 125, 0, 175, 50);
  EXPECT_EQ(page->AutoAssignNavigation(), 0);
  EXPECT_EQ(left->GetNavigationName(), "Item 2");
  EXPECT_EQ(middle->GetNavigationName(), "Item 3");
  EXPECT_EQ(half->GetNavigationName(), "Item 4");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionLeft], "Item 2");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionRight], "item 1");
  // The button above covers 125 to 150 of the middle one, 25 of its 50, and exactly half is not
  // enough for a neighbour.
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionUp], "");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionDown], "");
  // Moved by one to the left, it covers 26 of the 50 and becomes the neighbour above. Only the
  // middle button is linked anew, which is enough to see it.
  half->m_position = CRect(124, 0, 174, 50);
  page->AssignNavigationDirections(middle);
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionUp], "Item 4");
  // Clear asks first; No keeps everything.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  EXPECT_EQ(page->ClearNavigation(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Are you sure you wish to delete all the Navigation settings?");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(page->ClearNavigation(), 1);
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDirectionLeft], "");
  messages.clear();
  // Nothing is left to clear the second time, so the result is 0 and the question is not even
  // asked.
  EXPECT_EQ(page->ClearNavigation(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PageOpsTest, DefaultFocusOfNewObjectsAndOfTheCompile) {
  auto document = Project("focus.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  // A page without objects has no default focus, which is reported as -1.
  EXPECT_EQ(page->GetDefaultFocusJoin(1), -1);
  CPanelPushButton* a = Button(page, 10, 30, 20, 40);
  CPanelPushButton* b = Button(page, 30, 10, 40, 20);
  a->m_nFocusJoin = 11;
  b->m_nFocusJoin = 22;
  // Equal distance: the smaller top wins.
  EXPECT_EQ(page->GetDefaultFocusJoin(1), 22);
  page->InitObjectNavigation(a);
  EXPECT_EQ(a->m_nOptionF, 1);
  // Two objects must not both be the default focus. The mark is set on b by hand so that the call
  // has something to take away, as a already has it.
  b->m_nOptionF = 1;
  page->InitObjectNavigation(b);  // a has the focus already
  EXPECT_EQ(b->m_nOptionF, 0);
  // The mark counts for more than the position: b would win by place, as it did before, but a is
  // marked, so the answer changes from 22 to 11.
  EXPECT_EQ(page->GetDefaultFocusJoin(1), 11);
  EXPECT_EQ(page->GetFirstFocusJoin(), 11);
  EXPECT_EQ(page->GetTargetFocusJoin(b->GetNavigationName()), 22);
}

TEST_F(PageOpsTest, TargetsInsideSubpagesResolveThroughTheirReference) {
  auto document = Project("subnav.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
  CPanelPushButton* inner = Button(menu, 0, 0, 10, 10);
  inner->AssignNavigationName("Ok");
  inner->m_nFocusJoin = 77;
  CSubObject* reference = page->AddSubpageReference(menu, 0, 0, nullptr);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(page->FindReferencedSubpage("menu"), nullptr);  // references carry no navigation name yet
  // An empty navigation name leaves the subpage's name to search by, and that finds the reference
  // which the search above could not.
  EXPECT_EQ(page->FindSubpageReference("", "Menu"), reference);
  // A target inside a subpage is written as the reference's name, a colon and the object's name.
  // No reference is called Nowhere, so the result is 0 even though an object called Ok exists on
  // Menu.
  EXPECT_EQ(page->GetTargetFocusJoin("Nowhere:Ok"), 0);
}

// ---- Label markup --------------------------------------------------------------------------------

class PageChanges : public qv::document::CDocumentListener {
 public:
  // Keeps the page of each change that names no object, whatever kind of update it is.
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kObjectChanged && !event.object) pages.push_back(event.page);
  }
  std::vector<CPrjItem*> pages;
};

TEST_F(PageOpsTest, JoinHighlightsWithoutOwnerGoFromEveryObjectAndOnlyTheirPagesRedraw) {
  auto document = Project("joinmarks.qvp");
  CPrjItem* marked = document->CreatePageItem("Marked", FALSE);
  CPrjItem* plain = document->CreatePageItem("Plain", FALSE);
  CDrawObj* analog = Button(marked, 0, 0, 40, 40);
  CDrawObj* owned = Button(marked, 50, 0, 90, 40);
  Button(plain, 0, 0, 40, 40);
  // An analog search puts up to three unowned highlights on one object;
  // a subpage reference keys the highlights it put on its subpage's
  // objects with itself.
  for (int code : {41, 41, 40}) analog->AddJoinAnimateCtrl(0, code);
  owned->AddJoinAnimateCtrl(7, 40);
  // This object has a highlight with an owner, 7, and one without. The removal must tell them
  // apart on the same object and take only the one keyed with 0.
  owned->AddJoinAnimateCtrl(0, 42);
  PageChanges changes;
  changes.ListenTo(document.get());
  document->RemoveJoinAnimateCtrls();
  changes.StopListening(document.get());
  // One entry: the page is told once, although two of its objects changed, and the page without
  // highlights is not told at all.
  EXPECT_EQ(changes.pages, std::vector<CPrjItem*>{marked});
  // Three highlights were added under the key 0, two of them with the same code. Removing only the
  // first match would leave the others behind.
  EXPECT_FALSE(analog->HasJoinAnimateCtrl(0));
  EXPECT_FALSE(owned->HasJoinAnimateCtrl(0));
  EXPECT_TRUE(owned->HasJoinAnimateCtrl(7));
  EXPECT_EQ(marked->RemoveJoinAnimateCtrls(), 0);
}

TEST_F(PageOpsTest, AnObjectPutInPlaceOfAnotherTakesThePageAndItsSize) {
  auto document = Project("setat.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  page->SetPageSize(640, 480);
  CDrawObj* old = Button(page, 0, 0, 40, 40);
  CDrawObj* replacement = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 50, 50);
  replacement->SetPageSize(100, 100);
  std::unique_ptr<CDrawObj> previous;
  // The page takes over the replacement and hands the old object to the unique pointer, which
  // frees it at the end of the test. The replacement's own page size of 100 by 100 must give way
  // to the page's 640 by 480.
  ASSERT_EQ(page->SetObjectAt(page->FindObjectPosition(old), replacement, &previous), 1);
  EXPECT_EQ(previous.get(), old);
  EXPECT_EQ(replacement->GetPageItem(), page);
  EXPECT_EQ(replacement->GetPageSize(), CSize(640, 480));
  EXPECT_EQ(page->FindObjectPosition(old), nullptr);
}

TEST(LabelMarkup, StyleTagsOfBuiltLabels) {
  const CString run = "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\">Hi</FONT>";
  struct Case {
    int b, i, u;
    const char* expected;
  };
  // The tags go inside the font run, directly around the text, with bold innermost, then italic,
  // then underline.
  const Case cases[] = {
      {0, 1, 0, "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\"><I>Hi</I></FONT>"},
      {1, 1, 1, "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\"><U><I><B>Hi</B></I></U></FONT>"},
      {0, 0, 0, "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\">Hi</FONT>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CPrjItem::AddFontStyleTags(run, c.b, c.i, c.u), c.expected);
  // Without an end tag only the first style's opening tag is added.
  EXPECT_EQ(CPrjItem::AddFontStyleTags("<FONT size=\"2\">x", 1, 1, 1), "<FONT size=\"2\"><B>x");
  // Malformed markup stays text.
  EXPECT_EQ(CPrjItem::AddFontStyleTags("no markup", 1, 1, 1), "no markup");
  EXPECT_EQ(CPrjItem::FindNoCase("A SIZE=", "size=", 0), 2);
  // A start beyond the end of the text is answered with -1, the same as text that does not occur.
  EXPECT_EQ(CPrjItem::FindNoCase("abc", "c", 9), -1);
}

TEST(LabelMarkup, SelectedFormatAndToolbarChanges) {
  CPrjItem page;
  page.GetPageFonts() = {"Arial", "Tahoma"};
  // The fields are face, size, colour and style, parted by bars. The face is empty here, and the
  // first of the page's fonts is taken in its place.
  page.ClearSelectedControlInfo()->ParseSelectedControlFormat("|20|#00ff00|<B>|");
  EXPECT_EQ(page.GetSelectedFormat().face, "Arial");
  EXPECT_EQ(page.GetSelectedFormat().size, "20");
  EXPECT_EQ(page.GetSelectedFormat().color, "#00ff00");
  EXPECT_EQ(page.GetSelectedFormat().bold, 1);
  EXPECT_EQ(page.GetSelectedFormat().italic, 0);

  const std::vector<CString> sizes = {"8", "10", "12", "18", "24"};
  page.ClearSelectedControlInfo();
  CString label = "abc";
  // Plain text has no run to change, so mode 0 wraps it in one. The size 18, the colour #ffffff
  // and the first page font are what the record gives after it has been cleared.
  page.ApplyTextFormatToLabel(label, 0, sizes);
  EXPECT_EQ(label, "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">abc</FONT>");

  struct Case {
    int mode;
    const char* expected;
    const char* recordSize;
  };
  // Mode 1 goes to the next larger size in the list and mode 2 to the next smaller, so 18 becomes
  // 24 or 12. The record takes one step for the whole label: a step for each of the two runs would
  // bring it to 10 in the second case.
  const Case cases[] = {
      {1, "<FONT size=\"24\" face=\"Arial\">a</FONT><FONT size=\"24\" face=\"Arial\">b</FONT>", "24"},
      {2, "<FONT size=\"12\" face=\"Arial\">a</FONT><FONT size=\"12\" face=\"Arial\">b</FONT>", "12"},
  };
  for (const Case& c : cases) {
    page.ClearSelectedControlInfo();
    page.GetSelectedFormat().size = "18";
    CString two = "<FONT size=\"18\" face=\"Arial\">a</FONT><FONT size=\"18\" face=\"Arial\">b</FONT>";
    page.ApplyTextFormatToLabel(two, c.mode, sizes);
    EXPECT_EQ(two, c.expected);
    EXPECT_EQ(page.GetSelectedFormat().size, c.recordSize);
  }
  // Grow on the last size keeps it.
  page.ClearSelectedControlInfo();
  page.GetSelectedFormat().size = "24";
  // There is no larger size than 24 in the list, so the step must stop there and must not read
  // beyond the list's end.
  CString last = "<FONT size=\"24\">x</FONT>";
  page.ApplyTextFormatToLabel(last, 1, sizes);
  EXPECT_EQ(last, "<FONT size=\"24\">x</FONT>");
  EXPECT_EQ(page.GetSelectedFormat().size, "24");
  // One run of 18 grows to 24, the record follows.
  page.GetSelectedFormat().size = "18";
  CString one = "<FONT size=\"18\" face=\"Arial\">x</FONT>";
  page.ApplyTextFormatToLabel(one, 1, sizes);
  EXPECT_EQ(one, "<FONT size=\"24\" face=\"Arial\">x</FONT>");
  EXPECT_EQ(page.GetSelectedFormat().size, "24");
  // A run without a size gets one after "<FONT ".
  page.GetSelectedFormat().size = "30";
  CString bare = "<FONT face=\"Arial\">x</FONT>";
  page.ApplyTextFormatToLabel(bare, 3, sizes);
  EXPECT_EQ(bare, "<FONT size=\"30\" face=\"Arial\">x</FONT>");
  // Colour and bold on a run that ends early: nothing read past the end.
  page.ClearSelectedControlInfo();
  page.GetSelectedFormat().color = "#0000ff";
  page.GetSelectedFormat().bold = 1;
  // The tag has no closing bracket, so there is no place for an attribute or a style tag and the
  // text is left as it was.
  CString open = "<FONT size=\"9\"";
  page.ApplyTextFormatToLabel(open, 5, sizes);
  EXPECT_EQ(open, "<FONT size=\"9\"");
  CString colour = "<FONT size=\"9\">x</FONT>";
  // Mode 5 adds the record's colour behind the attributes that are there and puts the bold tags
  // around the text. The run's own size of 9 stays.
  page.ApplyTextFormatToLabel(colour, 5, sizes);
  EXPECT_EQ(colour, "<FONT size=\"9\" color=\"#0000ff\"><B>x</B></FONT>");
}

}  // namespace
