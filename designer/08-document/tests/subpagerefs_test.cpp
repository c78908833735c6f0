// The check of every page's subpage references: which pages are checked,
// and the broken-reference mark each one ends with.
#include "pageops_support.h"

namespace {

class SubpageReferenceCheck : public PageOpsTest {};

enum CheckedKind { kOrdinaryPage, kPopupWindowPage, kGroupOfPages, kHiddenContainerPage };

}  // namespace

TEST_F(SubpageReferenceCheck, MarksThePagesWhoseReferencesNameNoSubpage) {
  struct Case {
    const char* what;
    const char* panel;
    CheckedKind kind;
    bool references;    // the page shows the subpage "Menu"
    bool renamed;       // "Menu" was renamed without its references
    bool markedBefore;  // the page carried the mark before the check
    bool markedAfter;
  };
  const Case cases[] = {
      {"a page without references loses an old mark", "DOC-PAGES", kOrdinaryPage, false, false, true, false},
      {"a page whose subpage is there is not marked", "DOC-PAGES", kOrdinaryPage, true, false, false, false},
      {"a page that names a renamed subpage is marked", "DOC-PAGES", kOrdinaryPage, true, true, false, true},
      {"a popup window is not checked where popups take no references", "DOC-PAGES", kPopupWindowPage, true, true,
       false, false},
      {"a popup window keeps its mark where popups take no references", "DOC-PAGES", kPopupWindowPage, false, false,
       true, true},
      {"a popup window is checked where popups take references", "DOC-POPUPREFS", kPopupWindowPage, true, true, false,
       true},
      {"a page group is not checked", "DOC-PAGES", kGroupOfPages, true, true, false, false},
      {"the hidden container page is not checked", "DOC-PAGES", kHiddenContainerPage, true, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = Project("refs" + std::to_string(++n) + ".qvp", c.panel);
    CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
    const char* name = c.kind == kHiddenContainerPage ? CPrjItem::kDummyFlashPage : "Checked";
    CPrjItem* page = document->CreatePageItem(name, c.kind == kPopupWindowPage);
    if (c.kind == kPopupWindowPage) page->GetPageData()->m_popup[0] = 1;
    if (c.kind == kGroupOfPages) page->GetPageData()->m_bPageGroup = 1;
    if (c.references) page->AddSubpageReference(menu, 10, 10, nullptr);
    if (c.renamed) menu->SetPageName("Keypad");
    page->SetBrokenReference(c.markedBefore ? TRUE : FALSE);
    document->CheckSubpageReferences();
    EXPECT_EQ(page->HasBrokenReference() != 0, c.markedAfter);
  }
}

TEST_F(SubpageReferenceCheck, ResolvingLinksEachReferenceToTheSubpageOfItsName) {
  auto document = Project("resolve.qvp");
  CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
  CPrjItem* keypad = document->CreatePageItem("Keypad", TRUE);
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->AddSubpageReference(menu, 0, 0, nullptr);
  page->AddSubpageReference(keypad, 100, 0, nullptr);
  // The wrapped item is what a reference takes, whatever it showed before
  // (a subpage read again comes back as another item of the name); until
  // every name has one the answer is 0.
  CPrjItem* again = document->CreatePageItem("Menu again", TRUE);
  CPageWrapper menuAgain(again, "Menu");
  CObList wrappers;
  wrappers.AddTail(&menuAgain);
  EXPECT_EQ(document->ResolveSubpageReferences(page, wrappers), 0);
  EXPECT_EQ(References(page)[0]->GetSubpage(), again);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->AddSubpageReference(menu, 0, 0, nullptr);
  other->AddSubpageReference(keypad, 100, 0, nullptr);
  CPageWrapper menuWrapper(menu, "Menu"), keypadWrapper(keypad, "Keypad");
  CObList both;
  both.AddTail(&menuWrapper);
  both.AddTail(&keypadWrapper);
  EXPECT_EQ(document->ResolveSubpageReferences(other, both), 1);
  EXPECT_EQ(References(other)[0]->GetSubpage(), menu);
  EXPECT_EQ(References(other)[1]->GetSubpage(), keypad);
  EXPECT_EQ(document->ResolveSubpageReferences(nullptr, both), 0);
}

// A project opened from its file: each reference shows the subpage of its
// name as the open read it, and a page whose reference names no subpage
// (one renamed without its references) is marked.
TEST_F(SubpageReferenceCheck, AnOpenedProjectsReferencesShowTheSubpagesReadWithThem) {
  const CString path = [&] {
    auto document = Project("reopened.qvp");
    CPrjItem* menu = document->CreatePageItem("Menu", TRUE);
    CPrjItem* keypad = document->CreatePageItem("Keypad", TRUE);
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    CPrjItem* other = document->CreatePageItem("Other", FALSE);
    Button(main, 0, 0, 50, 50);
    main->AddSubpageReference(menu, 0, 60, nullptr);
    Button(main, 60, 0, 110, 50);
    main->AddSubpageReference(keypad, 100, 60, nullptr);
    other->AddSubpageReference(keypad, 0, 0, nullptr);
    other->AddSubpageReference(menu, 0, 100, nullptr);
    keypad->SetPageName("Dial");  // its references still name "Keypad"
    document->SetFirstPage("Main");
    EXPECT_TRUE(document->OnSaveDocument(document->GetProjectFilePath())) << (messages.empty() ? "" : messages.front());
    return document->GetProjectFilePath();
  }();
  auto again = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(again->OpenProjectPath(path)) << (messages.empty() ? "" : messages.front());
  CPrjItem* menu = again->FindPageByName("Menu");
  CPrjItem* main = again->FindPageByName("Main");
  CPrjItem* other = again->FindPageByName("Other");
  ASSERT_TRUE(menu && main && other);
  const auto onMain = References(main);
  const auto onOther = References(other);
  ASSERT_EQ(onMain.size(), 2u);
  ASSERT_EQ(onOther.size(), 2u);
  EXPECT_EQ(onMain[0]->GetSubpage(), menu);
  EXPECT_EQ(onMain[1]->GetSubpage(), nullptr) << "\"Keypad\" names no subpage now";
  EXPECT_EQ(onOther[1]->GetSubpage(), menu);
  EXPECT_TRUE(main->HasBrokenReference());
  EXPECT_TRUE(other->HasBrokenReference());
  // Renamed back, the check after a change of the page links it again.
  again->FindPageByName("Dial")->SetPageName("Keypad");
  main->AddObject(new CPanelPushButton);
  again->CheckSubpageReferences();
  EXPECT_EQ(References(main)[1]->GetSubpage(), again->FindPageByName("Keypad"));
  EXPECT_FALSE(main->HasBrokenReference());
}
