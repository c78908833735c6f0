// Page operations: deleting and restoring pages with every kind of
// reference to them, renaming, the page clipboard within and between
// projects, sizes and rescaling, groups, key navigation and label markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvdocument/pageops.h"
#include "qvdocument/pageprops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvproperties/property.h"
#include "qvmodel/propstate.h"
#include "qvui/clipboard.h"

using namespace doctest;

namespace {

class PageOpsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qv::ui::SetClipboardFolder(File("clipboard"));
    qv::document::SetSubpageRefManager({});
  }
  void TearDown() override {
    qv::document::SetSubpageRefManager({});
    qv::ui::SetClipboardFolder("");
    GetQuorvelApp().SetCopySourceDoc(nullptr);
    DocumentTest::TearDown();
  }

  std::unique_ptr<CPrjDoc> Project(const std::string& name, const char* panel = "DOC-PAGES") {
    auto document = NewProject(name, panel);
    Use(panel);
    document->RebuildValidObjectTypes();
    return document;
  }

  static CPanelPushButton* Button(CPrjItem* page, int l, int t, int r, int b, const char* flip = "") {
    CQWNObjectFactory factory;
    auto* button = dynamic_cast<CPanelPushButton*>(factory.NewObject(20, TRUE, l, t, r, b));
    EXPECT_NE(button, nullptr);
    button->m_strPageFlip = flip;
    EXPECT_EQ(page->AddObject(button), 1);
    button->SetPageItem(page);
    return button;
  }

  static std::vector<CString> Names(CPrjDoc& document) {
    std::vector<CString> names;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) names.push_back(page->GetPageName());
    return names;
  }

  static std::vector<CSubObject*> References(CPrjItem* page) {
    std::vector<CSubObject*> out;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(list->GetNext(pos))) out.push_back(reference);
    return out;
  }
};

// ---- Deleting and restoring pages ------------------------------------------------------------

// A project whose subpage "Menu" is shown by two pages and flipped to by
// a button, a navigation target, a project hard key and a page hard key.
struct ReferencedProject {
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
  ReferencedProject Make() {
    ReferencedProject p;
    p.document = Project("refs.qvp");
    p.main = p.document->CreatePageItem("Main", FALSE);
    p.menu = p.document->CreatePageItem("Menu", TRUE);
    p.menu->SetPageSize(200, 100);
    p.other = p.document->CreatePageItem("Other", FALSE);
    p.document->SetFirstPage("Main");
    p.onMain = p.main->AddSubpageReference(p.menu, 10, 20, nullptr);
    p.onOther = p.other->AddSubpageReference(p.menu, 30, 40, nullptr);
    p.flip = Button(p.other, 300, 300, 360, 340, "Menu");
    p.flip->m_strNavTarget[qv::objects::kUp] = "Menu";
    p.document->GetPrjData()->m_hardKeys.at(0)->m_strPageFlip = "Menu";
    p.other->GetPageData()->m_hardKeys.at(1)->m_strPageFlip = "Menu";
    return p;
  }
};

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
  qv::document::SetSubpageRefManager([&](const CString& subpage, const CStringArray& pages) {
    seen.Append(pages);
    EXPECT_EQ(subpage, "Menu");
    return qv::document::kKeepReferences;
  });
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.menu);
  EXPECT_EQ(p.document->DeletePages(list, FALSE), 1);
  ASSERT_EQ(seen.GetSize(), 2);
  EXPECT_EQ(seen[0], "Main");
  EXPECT_EQ(seen[1], "Other");
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Other"}));
  // The references stay, named, and point at nothing.
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  EXPECT_EQ(p.onOther->GetSubpage(), nullptr);
  EXPECT_EQ(p.onMain->GetSubpageName(), "Menu");
  EXPECT_EQ(p.document->CountSubpageReferences("Menu"), 2);

  p.document->Undo();
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Menu", "Other"}));
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  EXPECT_EQ(p.onOther->GetSubpage(), p.menu);
  EXPECT_EQ(p.menu->GetDetachedReferenceCount(), 0);
  EXPECT_EQ(p.document->CountPageFlipsTo("Menu"), 4);

  p.document->Redo();
  EXPECT_EQ(Names(*p.document), (std::vector<CString>{"Main", "Other"}));
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  p.document->Undo();
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
}

TEST_F(DeletionTest, ChoicesOfTheReferenceManager) {
  struct Case {
    int choice;
    int result;
    int pagesLeft;
    int referencesLeft;
  };
  for (const Case& c : {Case{qv::document::kDeleteReferences, 1, 2, 0}, Case{qv::document::kOpenReferringPages, 0, 3, 2},
                        Case{qv::document::kCancelDeletion, 0, 3, 2}}) {
    SCOPED_TRACE(c.choice);
    ReferencedProject p = Make();
    p.main->SetModified(FALSE);
    qv::document::SetSubpageRefManager([&](const CString&, const CStringArray&) { return c.choice; });
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    CObList list;
    list.AddTail(p.menu);
    EXPECT_EQ(p.document->DeletePages(list, FALSE), c.result);
    EXPECT_EQ(static_cast<int>(Names(*p.document).size()), c.pagesLeft);
    EXPECT_EQ(p.document->CountSubpageReferences("Menu"), c.referencesLeft);
    // Removing the references leaves an unmodified page unmodified.
    EXPECT_FALSE(p.main->GetModifiedFlag());
  }
}

TEST_F(DeletionTest, FirstPageAndPositionComeBackWithUndo) {
  ReferencedProject p = Make();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.main);
  EXPECT_EQ(p.document->DeletePages(list, FALSE), 1);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Are you certain you want to delete this entire page?");
  EXPECT_EQ(p.document->GetFirstPageName(), "");
  p.document->Undo();
  EXPECT_EQ(p.document->GetFirstPageName(), "Main");
  EXPECT_EQ(Names(*p.document).front(), "Main");
}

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

TEST_F(DeletionTest, AReferenceDeletedMeanwhileIsNotTouchedOnRestore) {
  ReferencedProject p = Make();
  qv::document::SetSubpageRefManager([](const CString&, const CStringArray&) { return qv::document::kKeepReferences; });
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CObList list;
  list.AddTail(p.menu);
  ASSERT_EQ(p.document->DeletePages(list, FALSE), 1);
  // The reference on Other goes for good while Menu is deleted.
  p.other->RemoveObject(p.onOther);
  delete p.onOther;
  p.document->Undo();
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  EXPECT_EQ(p.document->CountSubpageReferences("Menu"), 1);
}

TEST_F(DeletionTest, RemovingAndDetachingReferencesOnOnePage) {
  ReferencedProject p = Make();
  p.main->DetachSubpageReferencesTo("Menu");
  EXPECT_EQ(p.onMain->GetSubpage(), nullptr);
  EXPECT_EQ(p.main->RelinkSubpageReferences(), 1);
  EXPECT_EQ(p.onMain->GetSubpage(), p.menu);
  p.main->RemoveSubpageReferencesTo("Menu");
  EXPECT_EQ(p.main->CountSubpageReferencesTo("Menu"), 0);
  EXPECT_EQ(p.main->UpdateSubpageReferenceNames(p.menu), 0);
  EXPECT_EQ(p.other->UpdateSubpageReferenceNames(p.menu), 1);
}

// ---- Renaming ----------------------------------------------------------------------------------

TEST_F(DeletionTest, RenameFollowsEveryReferenceInOneUndoStep) {
  ReferencedProject p = Make();
  p.main->DetachSubpageReferencesTo("Menu");  // a reference cut loose still names the page
  const int steps = p.document->GetUndoHistory()->GetUndoCount();
  ASSERT_EQ(p.document->RenamePageCommand(p.menu, "Tools", TRUE, FALSE), 1);
  EXPECT_EQ(p.document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(p.menu->GetPageName(), "Tools");
  EXPECT_EQ(p.onMain->GetSubpageName(), "Tools");
  EXPECT_EQ(p.onOther->GetSubpageName(), "Tools");
  EXPECT_EQ(p.flip->m_strPageFlip, "Tools");
  EXPECT_EQ(p.flip->m_strNavTarget[qv::objects::kUp], "Tools");
  EXPECT_EQ(p.document->GetPrjData()->m_hardKeys[0]->m_strPageFlip, "Tools");
  EXPECT_EQ(p.other->GetPageData()->m_hardKeys[1]->m_strPageFlip, "Tools");
  EXPECT_EQ(p.document->CountPageFlipsTo("Tools"), 4);
  p.document->Undo();
  EXPECT_EQ(p.menu->GetPageName(), "Menu");
  EXPECT_EQ(p.onOther->GetSubpageName(), "Menu");
  EXPECT_EQ(p.flip->m_strPageFlip, "Menu");
  EXPECT_EQ(p.document->CountPageFlipsTo("Menu"), 4);
}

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
  EXPECT_EQ(p.main->GetPageName(), "START");
}

TEST_F(PageOpsTest, PageNamesThatAreRefused) {
  auto document = Project("names.qvp");
  document->CreatePageItem("Main", FALSE);
  struct Case {
    const char* name;
    int ok;
    const char* message;
  };
  const Case cases[] = {
      {"Console", 1, nullptr},
      {"con", 0, "con is reserved device name. Please choose another name."},
      {"Con.txt", 0, "Con.txt is reserved device name. Please choose another name."},
      {"LPT2", 0, "LPT2 is reserved device name. Please choose another name."},
      {"(page flip to first page)", 0, "(page flip to first page) is reserved device name. Please choose another name."},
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
    if (c.message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
  // A refused rename changes nothing and records nothing.
  CPrjItem* page = document->FindPageByName("Main");
  const int steps = document->GetUndoHistory()->GetUndoCount();
  EXPECT_EQ(document->RenamePageCommand(page, "a:b", TRUE, FALSE), 0);
  EXPECT_EQ(page->GetPageName(), "Main");
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
}

// ---- Page clipboard -------------------------------------------------------------------------------

TEST_F(PageOpsTest, CopyAndPasteWithinTheProject) {
  auto document = Project("copy.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Button(main, 10, 10, 50, 50, "Return");
  Button(main, 60, 10, 90, 50, "Nowhere");
  Button(main, 100, 10, 140, 50, "Main");
  CObList list;
  list.AddTail(main);
  document->CopyPages(list);
  EXPECT_EQ(CPrjDoc::IsMultiPageCopy(), 0);
  EXPECT_EQ(CPrjDoc::GetCopiedPageCount(), 0);
  EXPECT_EQ(GetQuorvelApp().m_strCopyAndPaste, "FALSE");
  CObList pasted;
  EXPECT_EQ(document->PastePages(nullptr, FALSE, &pasted), 1);
  EXPECT_EQ(Names(*document), (std::vector<CString>{"Main", "Main-1"}));
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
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

TEST_F(PageOpsTest, PastingIntoAnotherProjectBringsImagesWithoutOverwriting) {
  auto source = Project("source.qvp");
  auto target = Project("target.qvp");
  auto addImage = [](CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::move(bytes));
    document.AddItem(std::move(item));
  };
  addImage(*source, "logo.bmp", {1, 2, 3});
  addImage(*source, "same.bmp", {7, 7});
  addImage(*source, "fresh.bmp", {9});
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
  target->CreatePageItem("Main", FALSE);
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  CPrjItem* pasted = target->FindPageByName("Main-1");
  ASSERT_NE(pasted, nullptr);
  std::vector<CString> images;
  CObList* objects = pasted->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;) {
    auto* button = dynamic_cast<CPushButton*>(objects->GetNext(pos));
    if (button) images.push_back(button->GetInactivePropState(-1)->GetImageName());
  }
  EXPECT_EQ(images, (std::vector<CString>{"logo-1.bmp", "same.bmp", "fresh.bmp"}));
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
  for (const std::string& m : messages)
    warned |= m == "Main-1 : Warning: there is one subpage reference contained inside this page and the referenced "
                   "subpage may not exist in the target project.";
  EXPECT_TRUE(warned);
}

TEST_F(PageOpsTest, ADamagedPageClipboardIsRefused) {
  auto document = Project("damaged.qvp");
  for (std::vector<BYTE> block : {std::vector<BYTE>{'Q', 'W'}, std::vector<BYTE>{'X', 'W', 'P', 'G', 1, 0, 0, 0, 0, 0, 0, 0},
                                  std::vector<BYTE>{'Q', 'W', 'P', 'G', 1, 0, 0, 0, 9, 0, 0, 0, 1, 2}}) {
    messages.clear();
    ASSERT_TRUE(qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, block));
    EXPECT_EQ(document->PastePages(nullptr, FALSE, nullptr), 0);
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
  std::vector<BYTE> cut(good->begin(), good->end() - 10);
  const UINT length = static_cast<UINT>(cut.size() - 12);
  for (int i = 0; i < 4; ++i) cut[8 + i] = static_cast<BYTE>(length >> (8 * i));
  qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, cut);
  messages.clear();
  EXPECT_EQ(document->PastePages(nullptr, FALSE, nullptr), 0);
  EXPECT_EQ(Names(*document).size(), 1u);
  EXPECT_EQ(GetQuorvelApp().m_strCopyAndPaste, "FALSE");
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
  EXPECT_EQ(CPrjDoc::IsMultiPageCopy(), 1);
  EXPECT_EQ(CPrjDoc::GetCopiedPageCount(), 2);
  auto other = Project("other.qvp");
  CObList subpages;
  EXPECT_EQ(other->PastePages(&subpages, FALSE, nullptr), 2);
  EXPECT_EQ(Names(*other), (std::vector<CString>{"A", "Menu"}));
  EXPECT_EQ(subpages.GetCount(), 1);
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
  menu->SetPageName("Gone");
  messages.clear();
  b->PasteFromClipboard();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "You are attempting to paste a SubObject referencing a sub-page Menu but there is no such "
                         "sub-page in the project B. Quorvel will therefore only create a container for this "
                         "SubObject.");
  EXPECT_EQ(References(b).back()->GetSubpage(), nullptr);
}

TEST_F(PageOpsTest, DeletingAndReorderingReferences) {
  auto document = Project("order.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  std::vector<CSubObject*> refs;
  for (const char* name : {"A", "B", "C", "X"}) refs.push_back(page->AddSubpageReference(document->CreatePageItem(name, TRUE), 0, 0, nullptr));
  CObList moving;
  moving.AddTail(refs[1]);
  moving.AddTail(refs[2]);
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
  EXPECT_EQ(References(page).back(), refs[3]);
}

// ---- Size, defaults, conversion, rescaling ------------------------------------------------------

TEST_F(PageOpsTest, SnapBackMovesStrayObjectsInOneStep) {
  auto document = Project("snap.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  page->SetPageSize(800, 600);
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
  EXPECT_EQ(subpage->GetPageData()->m_crBack, 0x123456u);
}

TEST_F(PageOpsTest, SubpagesFollowTheResizeModeInAProjectWideConversion) {
  auto document = Project("convert.qvp");
  struct Case {
    int mode;
    CSize size;
  };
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
  EXPECT_EQ(document->RescaleAllPages(800, 600, 800, 600), 0);
  EXPECT_EQ(document->RescaleAllPages(0, 0, 800, 600), 0);
  EXPECT_EQ(document->RescaleAllPages(400, 300, 0, 0), 0);
  EXPECT_TRUE(messages.empty());
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->RescaleAllPages(400, 300, 800, 600), 2);
  EXPECT_EQ(page->GetPageSize(), CSize(400, 300));
  EXPECT_EQ(subpage->GetPageSize(), CSize(200, 150));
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
  EXPECT_EQ(page->CreateGroup({o[1], o[0]}), nullptr);  // exactly an existing group
  EXPECT_EQ(page->CreateGroup({o[4]}), nullptr);
  CGroup* g3 = page->CreateGroup({o[4], o[5]});
  page->DeleteGroup(g2);
  CGroup* again = page->CreateGroup({o[2], o[3]});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetId(), 2);
  EXPECT_EQ(again->GetName(), "Group-2");
  EXPECT_EQ(page->UpdateGroupSelector(), "Show All|[1] Group-1|[2] Group-2|[3] Group-3");
  const CRect bounds(200, 0, 290, 40);
  EXPECT_TRUE(g3->GetBounds().EqualRect(&bounds));
  page->RenameGroup("A[1]", "Group-1", 1);
  EXPECT_EQ(g1->GetName(), "A(1)");
  EXPECT_EQ(o[0]->m_groupNames[0], "A(1)");
  // Leaving a group of two deletes it.
  page->RemoveObjectFromGroups(o[0]);
  EXPECT_EQ(page->FindGroupById(1), nullptr);
  EXPECT_EQ(o[1]->m_groupIds.GetSize(), 0);
  // Showing one group alone hides the rest.
  page->ShowGroup(2, TRUE);
  EXPECT_EQ(page->GetShownGroup(), 2);
  EXPECT_FALSE(page->IsObjectShown(o[4]));
  EXPECT_FALSE(page->IsObjectShown(o[0]));
  EXPECT_TRUE(page->IsObjectShown(o[2]));
  page->ShowAllGroups(TRUE);
  EXPECT_EQ(page->GetShownGroup(), 0);
  EXPECT_TRUE(page->IsObjectShown(o[4]));
}

TEST_F(PageOpsTest, PastedObjectsGetNewGroupIds) {
  auto document = Project("renumber.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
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
  EXPECT_EQ(one->m_groupIds[0], 3);
  std::unique_ptr<CDrawObj> two(factory.NewObject(20, TRUE, 0, 0, 10, 10));
  two->m_groupIds.Add(1);
  two->m_groupIds.Add(2);
  page->RenumberObjectGroups(two.get());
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
  right->AssignNavigationName("item 1");  // used already, in other letters
  // Above the middle: one overlapping by exactly half, one by more.
  CPanelPushButton* half = Button(page, 125, 0, 175, 50);
  EXPECT_EQ(page->AutoAssignNavigation(), 0);
  EXPECT_EQ(left->GetNavigationName(), "Item 2");
  EXPECT_EQ(middle->GetNavigationName(), "Item 3");
  EXPECT_EQ(half->GetNavigationName(), "Item 4");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kLeft], "Item 2");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kRight], "item 1");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kUp], "");
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kDown], "");
  half->m_position = CRect(124, 0, 174, 50);
  page->AssignNavigationDirections(middle);
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kUp], "Item 4");
  // Clear asks first; No keeps everything.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  EXPECT_EQ(page->ClearNavigation(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Are you sure you wish to delete all the Navigation settings?");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(page->ClearNavigation(), 1);
  EXPECT_EQ(middle->m_strNavTarget[qv::objects::kLeft], "");
  messages.clear();
  EXPECT_EQ(page->ClearNavigation(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PageOpsTest, DefaultFocusOfNewObjectsAndOfTheCompile) {
  auto document = Project("focus.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  EXPECT_EQ(page->GetDefaultFocusJoin(1), -1);
  CPanelPushButton* a = Button(page, 10, 30, 20, 40);
  CPanelPushButton* b = Button(page, 30, 10, 40, 20);
  a->m_nFocusJoin = 11;
  b->m_nFocusJoin = 22;
  // Equal distance: the smaller top wins.
  EXPECT_EQ(page->GetDefaultFocusJoin(1), 22);
  page->InitObjectNavigation(a);
  EXPECT_EQ(a->m_nOptionF, 1);
  b->m_nOptionF = 1;
  page->InitObjectNavigation(b);  // a has the focus already
  EXPECT_EQ(b->m_nOptionF, 0);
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
  EXPECT_EQ(page->FindSubpageReference("", "Menu"), reference);
  EXPECT_EQ(page->GetTargetFocusJoin("Nowhere:Ok"), 0);
}

// ---- Label markup --------------------------------------------------------------------------------

TEST(LabelMarkup, StyleTagsOfBuiltLabels) {
  const CString run = "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\">Hi</FONT>";
  struct Case {
    int b, i, u;
    const char* expected;
  };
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
  EXPECT_EQ(CPrjItem::FindNoCase("abc", "c", 9), -1);
}

TEST(LabelMarkup, SelectedFormatAndToolbarChanges) {
  CPrjItem page;
  page.GetPageFonts() = {"Arial", "Tahoma"};
  page.ClearSelectedControlInfo()->ParseSelectedControlFormat("|20|#00ff00|<B>|");
  EXPECT_EQ(page.GetSelectedFormat().face, "Arial");
  EXPECT_EQ(page.GetSelectedFormat().size, "20");
  EXPECT_EQ(page.GetSelectedFormat().color, "#00ff00");
  EXPECT_EQ(page.GetSelectedFormat().bold, 1);
  EXPECT_EQ(page.GetSelectedFormat().italic, 0);

  const std::vector<CString> sizes = {"8", "10", "12", "18", "24"};
  page.ClearSelectedControlInfo();
  CString label = "abc";
  page.ApplyTextFormatToLabel(label, 0, sizes);
  EXPECT_EQ(label, "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">abc</FONT>");

  struct Case {
    int mode;
    const char* expected;
    const char* recordSize;
  };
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
  CString open = "<FONT size=\"9\"";
  page.ApplyTextFormatToLabel(open, 5, sizes);
  EXPECT_EQ(open, "<FONT size=\"9\"");
  CString colour = "<FONT size=\"9\">x</FONT>";
  page.ApplyTextFormatToLabel(colour, 5, sizes);
  EXPECT_EQ(colour, "<FONT size=\"9\" color=\"#0000ff\"><B>x</B></FONT>");
}

}  // namespace

// ---- Page properties and background ------------------------------------------------------------

namespace {

class PagePropertiesTest : public PageOpsTest {
 protected:
  void TearDown() override {
    qv::document::SetPagePropertySheetPresenter({});
    PageOpsTest::TearDown();
  }
};

TEST_F(PagePropertiesTest, CancelLeavesThePageAsItWas) {
  auto document = Project("props.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPanelPushButton* button = Button(page, 10, 10, 50, 50);
  qv::document::SetPagePropertySheetPresenter([](qv::document::PagePropertySheet& sheet) {
    EXPECT_EQ(sheet.caption, "Page Properties");
    EXPECT_EQ(sheet.title, "Main");
    EXPECT_TRUE(sheet.hasJoin);
    EXPECT_TRUE(sheet.hasHardKeys);
    sheet.width = 400;
    sheet.background = 0x112233;
    sheet.gridX = "5";
    return IDCANCEL;
  });
  const CSize size = page->GetPageSize();
  EXPECT_EQ(page->ShowPropertiesDialog(), 0);
  EXPECT_EQ(page->GetPageSize(), size);
  EXPECT_EQ(page->GetPageData()->m_crBack, 0xFFFFFFu);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(page->GetObjectList()->GetList().GetHead(), button);
  EXPECT_EQ(page->GetSnapshotCount(), 0);
}

TEST_F(PagePropertiesTest, OkWritesBackAndResizesWithTheObjects) {
  auto document = Project("propsok.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Other", FALSE);
  CPanelPushButton* button = Button(page, 400, 300, 480, 360);
  document->GetPrjData()->m_bResizeApplyToPages = 0;
  page->SetResizeMode(2);
  qv::document::SetPagePropertySheetPresenter([](qv::document::PagePropertySheet& sheet) {
    sheet.width = 400;
    sheet.height = 300;
    sheet.gridX = "8";
    sheet.gridY = "9";
    sheet.description = "Start page";
    sheet.activeIndex = 3;
    EXPECT_EQ(sheet.keys.size(), 2u);
    sheet.keys[0].pageFlip = "Other";
    sheet.keys[1].pageFlip = "Gone";
    return IDOK;
  });
  EXPECT_EQ(page->ShowPropertiesDialog(), 1);
  EXPECT_EQ(page->GetPageSize(), CSize(400, 300));
  EXPECT_EQ(button->m_position.left, 200);
  EXPECT_EQ(button->m_position.top, 150);
  EXPECT_EQ(button->m_position.Width(), 40);
  EXPECT_EQ(button->m_position.Height(), 30);
  int x = 0, y = 0;
  page->GetGridSize(x, y);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 9);
  EXPECT_EQ(page->GetPageData()->m_strDescription, "Start page");
  EXPECT_EQ(page->GetPageData()->m_hardKeys[0]->m_strPageFlip, "Other");
  EXPECT_EQ(page->GetPageData()->m_hardKeys[1]->m_strPageFlip, "(None)");
  // The sheet opens next time on the page last confirmed.
  qv::document::SetPagePropertySheetPresenter([](qv::document::PagePropertySheet& sheet) {
    EXPECT_EQ(sheet.startIndex, 3);
    EXPECT_EQ(sheet.caption, "Subpage Properties");
    EXPECT_FALSE(sheet.hasTitle);
    return IDOK;
  });
  CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
  EXPECT_EQ(subpage->ShowPropertiesDialog(), 1);
  EXPECT_EQ(subpage->GetPageData()->m_strTitle, "");
}

TEST_F(PagePropertiesTest, BackgroundBindsTheProjectImageOrReportsItMissing) {
  auto document = Project("background.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  EXPECT_EQ(page->ConvertBackgroundForPanel(nullptr, CString(), CString()), 1);  // none: fine
  page->GetPageData()->GetResContainer().SetResourceName("missing.png");
  EXPECT_EQ(page->ConvertBackgroundForPanel(nullptr, CString(), CString()), 0);
  EXPECT_EQ(page->GetPageData()->GetResContainer().GetResourceName(), "missing.png");
}

// A picture added to the project after its pages and made a page's
// background: closing the project lets the page go (and with it its hold
// on the picture) before the picture itself.
TEST_F(PagePropertiesTest, AProjectClosesWithABackgroundAddedAfterItsPages) {
  auto document = Project("late.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("late.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(4, 4, 1));
  auto* picture = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.SetResourceName("late.bmp");
  ASSERT_EQ(page->ConvertBackgroundForPanel(document.get(), CString(), CString()), 1);
  ASSERT_EQ(back.GetResourceItem(), picture);
  EXPECT_EQ(document->GetItemList().GetTail(), picture);
  document->DeleteContents();
  EXPECT_TRUE(document->GetItemList().IsEmpty());
}

TEST_F(PagePropertiesTest, ThemeIndexOutOfRangeIsReset) {
  auto document = Project("theme.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->SetThemeIndex(5);
  const CString name = page->GetThemeName();
  if (document->GetProjectThemes().empty()) {
    EXPECT_EQ(name, "");
  } else {
    EXPECT_EQ(page->GetThemeIndex(), 0);
    EXPECT_EQ(name, document->GetProjectThemes()[0]);
  }
}

}  // namespace

// ---- Control property transfer ---------------------------------------------------------------

namespace {

class TransferTest : public PageOpsTest {
 protected:
  // A control tree with the properties the transfer writes.
  static qv::document::ControlRecord Control() {
    qv::document::ControlRecord control;
    control.root = std::make_unique<CProperty>(0, "Root", "", 0);
    CProperty* props = control.root->AddChildProperty("Properties", "", 0, 0);
    props->AddChildProperty("Style", "", 0, 0)->AddChildProperty("StyleID", "", 1, 0);
    CProperty* place = props->AddChildProperty("PositionAndSize", "", 0, 0);
    for (const char* name : {"Left", "Top", "Width", "Height"}) place->AddChildProperty(name, "", 1, 0);
    props->AddChildProperty("TextLabel", "", 1, 0);
    for (const char* name : {"Label", "PageFlip", "DigitalPressJoin", "Orientation"})
      control.root->AddChildProperty(name, "", 1, 0);
    return control;
  }
  static CString Value(qv::document::ControlRecord& control, const char* keyOrName) {
    CProperty* p = CString(keyOrName).Find('.') >= 0 ? qv::document::FindPropertyByKey(control.root.get(), keyOrName)
                                                       : control.root->FindPropertyByName(keyOrName, 1);
    return p ? p->GetValue() : CString("<none>");
  }
};

TEST_F(TransferTest, JoinsAndFlipsAreWrittenOnlyWhenSet) {
  auto document = Project("transfer.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPanelPushButton* none = Button(page, 0, 0, 10, 10, "(None)");
  none->SetMainJoin(0);
  auto a = Control();
  page->TransferObjectProperties(page, none, &a, 1);
  EXPECT_EQ(Value(a, "PageFlip"), "");
  EXPECT_EQ(Value(a, "DigitalPressJoin"), "");
  CPanelPushButton* set = Button(page, 0, 0, 10, 10, "Lights");
  set->SetMainJoin(12);
  auto b = Control();
  page->TransferObjectProperties(page, set, &b, 1);
  EXPECT_EQ(Value(b, "PageFlip"), "Lights");
  EXPECT_EQ(Value(b, "DigitalPressJoin"), "12");
}

TEST_F(TransferTest, LinesBecomeHorizontalOrVerticalLineControls) {
  auto document = Project("lines.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  struct Case {
    CRect rect;
    int left, top, width, height;
    const char* style;
  };
  const Case cases[] = {{CRect(10, 50, 110, 50), 10, 50, 100, 8, "107-Horizontal Line"},
                        {CRect(40, 10, 40, 90), 40, 10, 8, 80, "108-Vertical Line"}};
  for (const Case& c : cases) {
    std::unique_ptr<CDrawObj> line(factory.NewObject(4, TRUE, 0, 0, 1, 1));
    ASSERT_NE(line, nullptr);
    line->m_position = c.rect;
    auto control = Control();
    page->TransferObjectProperties(page, line.get(), &control, 4);
    EXPECT_EQ(control.left, c.left);
    EXPECT_EQ(control.top, c.top);
    EXPECT_EQ(control.width, c.width);
    EXPECT_EQ(control.height, c.height);
    EXPECT_EQ(Value(control, "Root.Properties.Style.StyleID"), c.style);
    EXPECT_EQ(Value(control, "Root.Properties.PositionAndSize.Width"), CString(std::to_string(c.width).c_str()));
  }
}

TEST_F(TransferTest, TextLabelsCarryFontColourAndStyle) {
  auto document = Project("text.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> text(factory.NewObject(5, TRUE, 0, 0, 100, 30));
  CDrawObjPropState* state = text->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  state->SetText("Hi");
  ASSERT_NE(state->GetFont(), nullptr);
  state->GetFont()->lfHeight = -20;
  state->GetFont()->lfWeight = 700;
  state->GetFont()->lfItalic = 0;
  state->GetFont()->lfUnderline = 0;
  state->SetTextColor(0x0000FF);
  auto control = Control();
  page->TransferObjectProperties(page, text.get(), &control, 5);
  EXPECT_EQ(Value(control, "Label"), "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\"><B>Hi</B></FONT>");
}

TEST_F(TransferTest, ClocksBecomePlaceholdersAndMissingPropertiesAreReported) {
  auto document = Project("clock.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> clock(factory.NewObject(13, TRUE, 0, 0, 100, 30));
  auto control = Control();
  page->TransferObjectProperties(page, clock.get(), &control, 13);
  ASSERT_FALSE(document->GetLog().empty());
  EXPECT_EQ(document->GetLog().back(), "ConvertWarning! Page:Main - Clock object found that was not converted. A "
                                       "Border control was created as place holder. User edit required.");
  EXPECT_EQ(Value(control, "TextLabel"), "Clock object");
  EXPECT_EQ(page->SetPropertyValue(control.root.get(), "CornerRadius", "4", FALSE), nullptr);
  EXPECT_EQ(document->GetHourGlassText(), "Warning! Value '4' was not set for 'CornerRadius' property");
  EXPECT_EQ(page->SetPropertyValue(nullptr, "Label", "x", FALSE), nullptr);
}

TEST(ControlScaling, LabelSizesScaleAndNeverVanish) {
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"20\">a</FONT><FONT SIZE=\"10\">b</FONT>", 1.5),
            "<FONT size=\"30\">a</FONT><FONT SIZE=\"15\">b</FONT>");
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"3\">a</FONT>", 0.1), "<FONT size=\"1\">a</FONT>");
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"3", 2.0), "<FONT size=\"3");
  qv::document::ControlRecord control;
  control.left = 100;
  control.width = 50;
  EXPECT_DOUBLE_EQ(qv::document::ScalePastedChild(control, CSize(0, 0), CSize(400, 300)), 1.0);
  EXPECT_EQ(control.left, 100);
  EXPECT_DOUBLE_EQ(qv::document::ScalePastedChild(control, CSize(800, 600), CSize(400, 300)), 0.5);
  EXPECT_EQ(control.left, 50);
  EXPECT_EQ(control.width, 25);
}

}  // namespace

// ---- Sounds on the clipboard ------------------------------------------------------------------

namespace {

std::vector<BYTE> Wave(int rate, int bits, int channels, int samples) {
  std::vector<BYTE> b = {'R', 'I', 'F', 'F'};
  auto put32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
  };
  const int block = channels * bits / 8;
  put32(static_cast<unsigned>(36 + samples * block));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<BYTE>(c));
  put32(16);
  put16(1);
  put16(static_cast<unsigned>(channels));
  put32(static_cast<unsigned>(rate));
  put32(static_cast<unsigned>(rate * block));
  put16(static_cast<unsigned>(block));
  put16(static_cast<unsigned>(bits));
  for (char c : std::string("data")) b.push_back(static_cast<BYTE>(c));
  put32(static_cast<unsigned>(samples * block));
  b.resize(b.size() + static_cast<size_t>(samples * block), 0x80);
  return b;
}

CSoundObj* AddSound(CPrjItem* page, const char* name, int join, const std::vector<BYTE>& bytes) {
  auto* sound = new CSoundObj(CString(name), bytes.data(), bytes.size());
  sound->CreateDefaultStates();
  sound->SetMainJoin(join);
  page->GetObjectList()->AddTail(sound);
  sound->SetPageItem(page);
  return sound;
}

TEST_F(PageOpsTest, SoundsPasteWithTheirChecks) {
  auto source = Project("sounds.qvp");
  CPrjItem* manager = source->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  CObList list;
  list.AddTail(AddSound(manager, "tone.wav", 5, Wave(11025, 8, 1, 1102)));
  list.AddTail(AddSound(manager, "hifi.wav", 6, Wave(44100, 16, 2, 441)));
  list.AddTail(AddSound(manager, "odd.wav", 7, Wave(22050, 8, 1, 100)));
  EXPECT_EQ(CPrjDoc::GetSoundLength(*dynamic_cast<CSoundObj*>(list.GetHead())), 99);
  source->CopySoundsToClipboard(list);

  auto target = Project("target.qvp");
  EXPECT_EQ(target->FindSoundManagerPage(), nullptr);
  CPrjItem* page = target->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  AddSound(page, "TONE.wav", 1, Wave(11025, 8, 1, 10));
  AddSound(page, "other.wav", 6, Wave(11025, 8, 1, 10));
  messages.clear();
  EXPECT_EQ(target->PasteSounds(), 1);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "The sound tone.wav already exists.");
  EXPECT_EQ(messages[1], "A sound with the same join number already exists, the join number for hifi.wav has been set "
                         "to 0.");
  EXPECT_EQ(messages[2], "Could not add sound resource.  The format of this sound resource is not supported by the "
                         "target.\nThe following formats are supported by the target:\n\nFormat\tBits\tChannel\t"
                         "Frequency (Hz)\n\nPCM\t8\tmono\t11025\nPCM\t16\tstereo\t44100\n");
  EXPECT_EQ(page->GetObjectList()->GetCount(), 3);
  auto* pasted = dynamic_cast<CSoundObj*>(page->GetDrawObjList()->GetTail());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetSoundName(), "hifi.wav");
  EXPECT_EQ(pasted->GetMainJoin(), 0);
}

TEST_F(PageOpsTest, TheSoundManagerPageComesAndGoesWithItsSounds) {
  auto source = Project("s1.qvp");
  CPrjItem* manager = source->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  CObList list;
  list.AddTail(AddSound(manager, "tone.wav", 5, Wave(11025, 8, 1, 50)));
  source->CopySoundsToClipboard(list);
  auto target = Project("s2.qvp");
  EXPECT_EQ(target->PasteSounds(), 1);
  CPrjItem* page = target->FindSoundManagerPage();
  ASSERT_NE(page, nullptr);
  CObList sounds;
  sounds.AddTail(page->GetDrawObjList()->GetHead());
  target->DeleteSoundObjects(sounds);
  EXPECT_EQ(target->FindSoundManagerPage(), nullptr);
  target->Undo();
  ASSERT_EQ(target->FindSoundManagerPage(), page);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  // A damaged block is refused.
  qv::ui::SetClipboardData("QWN32.Sound", {'Q', 'W', 'S', 'D', 1, 0, 0, 0, 3, 0, 0, 0, 1});
  messages.clear();
  EXPECT_EQ(target->PasteSounds(), 0);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

// ---- Preview pictures ---------------------------------------------------------------------------

namespace {

std::vector<BYTE> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PageOpsTest, PreviewPicturesAreKeptOnlyForPagesThatHaveOne) {
  auto document = Project("Home.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  main->SetPageSize(64, 48);
  CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
  menu->SetPageSize(16, 16);
  main->AddSubpageReference(menu, 0, 0, nullptr);
  main->AddSubpageReference(menu, 20, 0, nullptr);
  Button(main, 4, 4, 30, 20);
  const std::string folder = File("Home-Images");
  EXPECT_EQ(std::string(main->GetPreviewPicturePath('D', FALSE).GetString()), folder + "\\Main{Home.qvp}D.jpg");
  EXPECT_EQ(std::string(main->GetPreviewPicturePath('A', TRUE).GetString()), folder + "\\Main{Home.qvp}A-Lock.jpg");
  // Without a default picture nothing is written.
  main->UpdatePreviewImages(FALSE);
  EXPECT_FALSE(std::filesystem::exists(folder));
  std::filesystem::create_directories(folder);
  const std::string d = folder + "/Main{Home.qvp}D.jpg";
  std::ofstream(d) << "old";
  main->UpdatePreviewImages(FALSE);
  for (const char* kind : {"D", "I", "A"}) {
    const std::vector<BYTE> bytes = ReadAll(folder + "/Main{Home.qvp}" + kind + ".jpg");
    ASSERT_GE(bytes.size(), 2u) << kind;
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
  }
  const std::vector<BYTE> list = ReadAll(folder + "/Main.ref");
  EXPECT_EQ(std::string(list.begin(), list.end()), "Menu\n");
  std::ofstream(folder + "/Main{Home.qvp}I-Lock.jpg") << "lock";
  main->UpdatePreviewImages(TRUE);
  for (const char* name : {"D", "I", "A", "I-Lock"})
    EXPECT_FALSE(std::filesystem::exists(folder + "/Main{Home.qvp}" + name + ".jpg")) << name;
  // A page of no size gets no picture.
  main->SetPageSize(0, 0);
  EXPECT_FALSE(main->WritePreviewImage(CString(d.c_str())));
}

}  // namespace

// ---- Page-list commands ----------------------------------------------------------------------------

namespace {

TEST_F(PageOpsTest, LeavingPagesOutOfTheCompile) {
  auto document = Project("compile.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* a = document->CreatePageItem("A", FALSE);
  CPrjItem* b = document->CreatePageItem("B", FALSE);
  CPrjItem* c = document->CreatePageItem("C", FALSE);
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  CPrjItem* lone = document->CreatePageItem("Lone", TRUE);
  document->SetFirstPage("Main");
  Button(a, 0, 0, 10, 10, "B");
  Button(b, 0, 0, 10, 10, "A");
  Button(main, 0, 0, 10, 10, "C");
  main->AddSubpageReference(sub, 0, 0, nullptr);
  std::vector<std::unique_ptr<CObList>> lists;
  auto list = [&](std::initializer_list<CPrjItem*> pages) -> CObList& {
    lists.push_back(std::make_unique<CObList>());
    for (CPrjItem* p : pages) lists.back()->AddTail(p);
    return *lists.back();
  };
  // The first page stays compiled; two pages flipping to each other go
  // without a question.
  EXPECT_EQ(document->SetPagesCompileFlag(list({main, a, b}), FALSE), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Must compile first page.");
  EXPECT_EQ(main->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(a->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(b->GetPageData()->m_bCompile, 0);
  document->Undo();
  EXPECT_EQ(a->GetPageData()->m_bCompile, 1);
  // C is flipped to from the compiled first page: the question; Cancel
  // stops before the subpages (no notice).
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  EXPECT_EQ(document->SetPagesCompileFlag(list({c, sub}), FALSE), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The page 'C' is currently referenced as a page flip.\nTurning off compilation may break "
                         "page flips.\n\nDo you wish to do it anyway?");
  EXPECT_EQ(c->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(sub->GetPageData()->m_bCompile, 1);
  // A subpage a compiled page shows stays compiled, with one notice.
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(document->SetPagesCompileFlag(list({sub, lone}), FALSE), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The Subpage(s) is currently referenced\nand must be compiled");
  EXPECT_EQ(sub->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(lone->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(CPrjDoc::GetSelectionSubpageMode(list({sub, lone})), 1);
  lone->GetPageData()->m_nSubpageDisplayMode = 0;
  EXPECT_EQ(CPrjDoc::GetSelectionSubpageMode(list({sub, lone})), 2);
  EXPECT_EQ(CPrjDoc::GetSelectionSubpageMode(list({a})), 3);
}

}  // namespace

namespace {

TEST_F(PageOpsTest, ConversionDropsAndReportsWhatTheTargetCannotShow) {
  auto document = Project("warn.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  CDrawObj* video = factory.NewObject(23, TRUE, 0, 0, 100, 100);
  ASSERT_EQ(page->AddObject(video), 1);
  video->SetPageItem(page);
  const CString videoName = video->GetTypeName();
  AddSound(page, "tone.wav", 3, Wave(11025, 8, 1, 20));
  CPanelPushButton* kept = Button(page, 400, 300, 480, 360);
  // The project moves to a panel without videos and sounds.
  document->SetPanelType("QV-3500");
  Use("QV-3500");
  document->RebuildValidObjectTypes();
  document->GetPrjData()->m_bResizeApplyToPages = 1;
  document->GetPrjData()->m_nResizeMode = 2;
  page->ConvertToPanel(640, 480, 3, "QV-3500", 800, 600, 3, "DOC-PAGES", 1, nullptr);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(kept->m_position.left, 320);
  EXPECT_EQ(kept->m_position.top, 240);
  const CStringArray& objects = document->GetUnsupportedObjects();
  std::vector<CString> reported;
  for (INT_PTR i = 0; i < objects.GetSize(); ++i) reported.push_back(objects[i]);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0], videoName);
  EXPECT_EQ(reported[1], "tone.wav");
}

TEST_F(PageOpsTest, UndoOfAPasteIntoAnotherProjectAndRedo) {
  auto source = Project("a.qvp");
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  CObList list;
  list.AddTail(page);
  source->CopyPageByName("main");
  EXPECT_EQ(source->CopyPageByName("nothing"), 0);
  auto target = Project("b.qvp");
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  EXPECT_EQ(Names(*target), (std::vector<CString>{"Main"}));
  target->Undo();
  EXPECT_TRUE(Names(*target).empty());
  target->Redo();
  EXPECT_EQ(Names(*target), (std::vector<CString>{"Main"}));
}

}  // namespace

// ---- Popup windows and widgets on a page ----------------------------------------------------

namespace {

TEST_F(PageOpsTest, TogglesPlaceAndRemovePopupReferencesAndWidgets) {
  auto document = Project("toggles.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  std::vector<CPrjItem*> popups;
  for (const char* name : {"P1", "P2", "P3"}) {
    document->CreatePageItem(CString(name) + " page", FALSE);
    CPrjItem* popup = document->CreatePageItem(name, TRUE);
    popup->GetPageData()->m_popup[0] = 1;
    popup->GetPageData()->m_popup[1] = 30;
    popup->GetPageData()->m_popup[2] = 40;
    popup->SetPageSize(100, 50);
    popups.push_back(popup);
  }
  EXPECT_EQ(page->GetPopupWindow(2), popups[2]);
  EXPECT_EQ(page->GetPopupWindow(3), nullptr);
  page->TogglePopupWindow(1);
  EXPECT_EQ(page->HasPopupReference("P2"), 1);
  const CRect& r = References(page).at(0)->m_position;
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  CDrawObj* placed = References(page).at(0);
  page->TogglePopupWindow(1);
  EXPECT_EQ(page->HasPopupReference("P2"), 0);
  // The reference left the page: the history keeps its removal alone (the
  // placing step named the object the removal now keeps).
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), 1);
  page->Undo();
  EXPECT_EQ(page->HasPopupReference("P2"), 1);
  EXPECT_EQ(References(page).at(0), placed);  // the same reference back

  auto widget = std::make_unique<CWidget>(document.get());
  widget->m_strName = "Clock";
  widget->m_nLeft = 5;
  widget->m_nTop = 6;
  document->GetPrjData()->m_widgets.Add(std::move(widget));
  auto hidden = std::make_unique<CWidget>(document.get());
  hidden->m_strName = "Hidden";
  hidden->m_nLeft = -1;
  document->GetPrjData()->m_widgets.Add(std::move(hidden));
  const int before = page->GetObjectList()->GetCount();
  page->ToggleWidget(1);  // a negative place is ignored
  EXPECT_EQ(page->GetObjectList()->GetCount(), before);
  page->ToggleWidget(0);
  EXPECT_EQ(page->HasWidget("Clock"), 1);
  page->ToggleWidget(0);
  EXPECT_EQ(page->HasWidget("Clock"), 0);
  EXPECT_EQ(page->GetObjectList()->GetCount(), before);
  // A discarded page loses its popup references (not a popup window itself).
  EXPECT_EQ(page->RemovePopupAndAppObjects(), 1);
  EXPECT_EQ(page->HasPopupReference("P2"), 0);
  EXPECT_EQ(popups[0]->RemovePopupAndAppObjects(), 0);
}

}  // namespace

namespace {

TEST_F(PageOpsTest, ReleasingThePageContents) {
  auto document = Project("release.qvp");
  CPrjItem* page = document->CreatePageItem("P", FALSE);
  CDrawObj* a = Button(page, 0, 0, 10, 10);
  CDrawObj* b = Button(page, 20, 0, 30, 10);
  page->CreateGroup({a, b});
  page->TakeSnapshot();
  page->SnapBackInsidePage();
  page->ReleaseContents();
  EXPECT_EQ(page->GetGroupCount(), 0);
  EXPECT_EQ(page->GetSnapshotCount(), 0);
  EXPECT_EQ(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(a->m_groupIds.GetSize(), 0);
}

}  // namespace
