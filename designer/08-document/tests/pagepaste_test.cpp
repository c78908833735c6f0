// Page paste from the page clipboard: within a project and between two
// open projects, with the page slots, page sizes, folders and subpages the
// target panel asks for, as one undo step.
#include <optional>

#include "pageops_support.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/projectops.h"
#include "qvundo/actionhistory.h"

namespace pagepaste_testing {

// The kind decides both how FillSource builds the copied page and which checks run after the
// paste. kPage gets a reference to the subpage "Menu"; the two popup kinds get a set m_popup[0]
// and no reference, and kPopupLayout also gets m_nKind 6.
enum Kind { kPage, kPopup, kPopupLayout };

// One row of the paste table: what to build, then what to expect. The rows are initialised by
// position, so a member added or moved here has to be added or moved in each row as well. When
// pasted is 0 the loop leaves a row early, and names, slot, size and folderPath are not read.
struct PasteCase {
  const char* what;
  const char* sourcePanel;
  const char* targetPanel;
  bool sameProject;      // the copy is pasted into the project it came from
  const char* pageName;  // the copied page (a page refers to the subpage "Menu")
  Kind kind;
  // Written to the page data as it is. Pasting on DOC-PASTE-A keeps the number (7 stays 7, 0 stays
  // 0), while on DOC-PASTE-B the page gets another one where this is taken or 0.
  int sourceSlot;
  std::vector<int> targetSlots;  // compiled pages "T<slot>" of the target
  // For rows within one project this is true but creates nothing, because FillSource has already
  // put "Menu" into that same document.
  bool targetHasMenu;            // the target has its own subpage "Menu"
  // Without a value PastePages gets a null place and the page keeps the folders in its own name.
  std::optional<CPagePastePlace> place;
  // What the paste gives.
  int pasted;
  // Compared as a whole list, so the order counts too: a subpage that comes along stands after the
  // page that refers to it, as in "T3", "T4", "Main", "Menu".
  std::vector<CString> names;  // the target's pages afterwards
  int slot;
  CSize size;
  CString folderPath;
};

// A place in the page tree. With atReference FALSE the folders of the text go in front of the
// page's own; with TRUE the page keeps its own folders and the text adds nothing, so "[Old]
// Dimmers" does not move below "[Lobby]".
CPagePastePlace Folder(const char* text, BOOL atReference = FALSE) {
  CPagePastePlace place;
  place.folderText = text;
  place.atReference = atReference;
  return place;
}

// A place inside a page group, for which the table expects a result of 0 and an unchanged target.
CPagePastePlace PageGroup() {
  CPagePastePlace place;
  place.inPageGroup = TRUE;
  return place;
}

// Builds both sides of a table row. FillSource has to run before FillTarget: within one project
// both fill the same document, and the expected lists count on "Menu" and the copied page coming
// first, as in "Menu", "Home", "T4", "T6", "Home-1".
class PagePasteTest : public PageOpsTest {
 protected:
  // The source project: the subpage "Menu" and the copied page.
  CPrjItem* FillSource(CPrjDoc& source, const PasteCase& c) {
    // Created for the popup kinds too, although they do not refer to it. The popup layout row then
    // shows that an unreferenced subpage stays behind: its target ends with "Pop" alone.
    CPrjItem* menu = source.CreatePageItem("Menu", TRUE);
    Button(menu, 0, 0, 20, 20);
    CPrjItem* page = source.CreatePageItem(c.pageName, FALSE);
    // Set after creation, so the row's number replaces whatever CreatePageItem gave the page.
    page->GetPageData()->m_nSlot = c.sourceSlot;
    if (c.kind == kPage) {
      page->AddSubpageReference(menu, 10, 10, nullptr);
    } else {
      page->GetPageData()->m_popup[0] = 1;
      if (c.kind == kPopupLayout) page->GetPageData()->m_nKind = 6;
    }
    return page;
  }

  // Occupies the slots of the row before the paste. The name carries the slot, so slots 4 and 6
  // give "T4" and "T6", and an expected list shows which pages were there already.
  static void FillTarget(CPrjDoc& target, const PasteCase& c) {
    for (int slot : c.targetSlots) {
      CString name;
      name.Format("T%d", slot);
      target.CreatePageItem(name, FALSE)->GetPageData()->m_nSlot = slot;
    }
    // Within one project a second "Menu" would clash with the one from FillSource and change the
    // list of names.
    if (c.targetHasMenu && !c.sameProject) target.CreatePageItem("Menu", TRUE);
  }
};

}  // namespace pagepaste_testing

using pagepaste_testing::PagePasteTest;
using pagepaste_testing::PasteCase;

// Each row builds fresh projects, copies one page, pastes it, and then undoes and redoes the
// paste. For example, "Main" with slot 3 goes into a target that holds 3 and 4: it gets slot 5,
// grows from 800 x 600 to 1024 x 768, and "Menu" comes with it.
TEST_F(PagePasteTest, PastedPagesTakeTheSlotsSizesFoldersAndSubpagesOfTheTarget) {
  using namespace pagepaste_testing;
  // On DOC-PASTE-B the expected slots start at 3: an empty target gives 3, a target with 3 gives
  // 4, one with 3 and 4 gives 5. In the row of "Home" the original holds 3 and the others 4 and 6,
  // so the copy fills the gap at 5.
  const PasteCase cases[] = {
      {"within a project without slots the page keeps its slot and folder",
       "DOC-PASTE-A",
       "DOC-PASTE-A",
       true,
       "[Lobby] Main",
       kPage,
       7,
       {},
       true,
       std::nullopt,
       1,
       {"Menu", "[Lobby] Main", "[Lobby] Main-1"},
       7,
       CSize(800, 600),
       "[Lobby]"},
      {"into a larger panel with slots the page takes the lowest free slot and brings its subpage",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "Main",
       kPage,
       3,
       {3, 4},
       false,
       std::nullopt,
       1,
       {"T3", "T4", "Main", "Menu"},
       5,
       CSize(1024, 768),
       ""},
      {"a subpage the target has is not copied again",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "Main",
       kPage,
       3,
       {3},
       true,
       std::nullopt,
       1,
       {"T3", "Menu", "Main"},
       4,
       CSize(1024, 768),
       ""},
      {"within a project with slots the copy does not take its original's slot",
       "DOC-PASTE-B",
       "DOC-PASTE-B",
       true,
       "Home",
       kPage,
       3,
       {4, 6},
       true,
       std::nullopt,
       1,
       {"Menu", "Home", "T4", "T6", "Home-1"},
       5,
       CSize(1024, 768),
       ""},
      {"into a folder of the tree the page goes below it with its own folders",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "[Old] Dimmers",
       kPage,
       0,
       {},
       false,
       Folder("[Lobby] [Lights]"),
       1,
       {"[Lobby] [Lights] [Old] Dimmers", "Menu"},
       3,
       CSize(1024, 768),
       "[Lobby] [Lights] [Old]"},
      {"back where the copy came from the page keeps its name",
       "DOC-PASTE-A",
       "DOC-PASTE-A",
       true,
       "[Old] Dimmers",
       kPage,
       0,
       {},
       true,
       Folder("[Lobby]", TRUE),
       1,
       {"Menu", "[Old] Dimmers", "[Old] Dimmers-1"},
       0,
       CSize(800, 600),
       "[Old]"},
      {"a popup window is not pasted into a panel without them",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "Pop",
       kPopup,
       0,
       {},
       false,
       std::nullopt,
       0,
       {},
       0,
       CSize(),
       ""},
      {"a popup window that is a window layout is pasted as an ordinary layout",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "Pop",
       kPopupLayout,
       0,
       {},
       false,
       std::nullopt,
       1,
       {"Pop"},
       3,
       CSize(1024, 768),
       ""},
      {"a panel of another family takes no pages",
       "DOC-PASTE-C",
       "DOC-PASTE-B",
       false,
       "Main",
       kPage,
       3,
       {},
       false,
       std::nullopt,
       0,
       {},
       0,
       CSize(),
       ""},
      {"nothing is pasted into a page group",
       "DOC-PASTE-A",
       "DOC-PASTE-B",
       false,
       "Main",
       kPage,
       3,
       {},
       false,
       PageGroup(),
       0,
       {},
       0,
       CSize(),
       ""},
  };
  int n = 0;
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter goes up before it is used, so the first row works on source1.qvp and
    // target1.qvp. Numbered names keep the rows from sharing a project file.
    const std::string tag = std::to_string(++n);
    auto source = Project("source" + tag + ".qvp", c.sourcePanel);
    CPrjItem* copied = FillSource(*source, c);
    std::unique_ptr<CPrjDoc> other;
    // Stays on the source for rows within one project; otherwise it is moved to the second
    // document, which the variable other keeps alive until the row ends.
    CPrjDoc* target = source.get();
    if (!c.sameProject) {
      other = Project("target" + tag + ".qvp", c.targetPanel);
      target = other.get();
    }
    FillTarget(*target, c);
    // The panel in use is named twice in a row: the source's panel for the copy and the target's
    // for the paste.
    Use(c.sourcePanel);
    CObList list;
    list.AddTail(copied);
    source->CopyPages(list);
    Use(c.targetPanel);
    // Taken after both projects are filled, so it is the state that a refused paste must leave
    // alone and that undoing a paste must bring back.
    const std::vector<CString> before = Names(*target);
    // The count is compared with this one and not with a fixed number, so steps recorded while the
    // projects were filled do not matter.
    const int steps = target->GetUndoHistory()->GetUndoCount();
    CObList pasted;
    // The expression gives the address of the place held in the row, or null when the row has
    // none. The row outlives the call, so the pointer stays valid for it.
    const int result = target->PastePages(nullptr, FALSE, c.place ? &*c.place : nullptr, &pasted);
    EXPECT_EQ(result, c.pasted);
    // A refused paste must change neither the pages nor the undo history. The remaining checks
    // read the pasted page, and there is none here.
    if (c.pasted == 0) {
      EXPECT_EQ(Names(*target), before);
      EXPECT_EQ(target->GetUndoHistory()->GetUndoCount(), steps);
      continue;
    }
    EXPECT_EQ(Names(*target), c.names);
    // The list holds the copied page alone. A subpage that came along is in the project but not in
    // this list, so the count is 1 even where "Menu" was brought over.
    ASSERT_EQ(pasted.GetCount(), 1);
    auto* page = dynamic_cast<CPrjItem*>(pasted.GetHead());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageData()->m_nSlot, c.slot);
    EXPECT_EQ(page->GetPageSize(), c.size);
    EXPECT_EQ(page->GetFolderPath(), c.folderPath);
    EXPECT_EQ(page->GetPageId(), 1);
    // The counter stands at 1 even when "Menu" came along, so neither that subpage nor the pages
    // made by CreatePageItem used up a page id.
    EXPECT_EQ(target->GetPageIdCounter(), 1);
    if (c.kind == kPage) {
      // The reference shows the target's own subpage.
      ASSERT_EQ(References(page).size(), 1u);
      // The pointers are compared and not the names: a reference still pointing at the source's
      // "Menu" has the right name too, but would fail here.
      EXPECT_EQ(References(page)[0]->GetSubpage(), target->FindPageByName("Menu"));
    }
    if (c.kind == kPopupLayout) {
      // FillSource set 6; a popup page arrives with 5. A page with 6 that is no popup keeps it, as
      // the test with several pages shows.
      EXPECT_EQ(page->GetPageData()->m_nKind, 5);
    }
    // The paste, with the subpages it brought, is one undo step.
    EXPECT_EQ(target->GetUndoHistory()->GetUndoCount(), steps + 1);
    // The checks on the pasted page stand before this line because undoing takes the page out of
    // the project. One call has to remove the page and the subpage it brought.
    target->Undo();
    EXPECT_EQ(Names(*target), before);
    target->Redo();
    EXPECT_EQ(Names(*target), c.names);
    GetQuorvelApp().SetCopySourceDoc(nullptr);
  }
}

// Three pages are pasted in one call. Slots are given out in list order, each page seeing those
// placed before it: 3 is taken in the target, so A, B and the layout get 4, 5 and 6. The page ids
// follow the same order as 1, 2 and 3.
TEST_F(PagePasteTest, SeveralPagesTakeOneSlotEachAndTheDefaultLayoutStaysDefault) {
  auto source = Project("multi-source.qvp", "DOC-PASTE-A");
  CPrjItem* a = source->CreatePageItem("A", FALSE);
  CPrjItem* b = source->CreatePageItem("B", FALSE);
  CPrjItem* layout = source->CreatePageItem("Layout", FALSE);
  layout->GetPageData()->m_nKind = 6;
  // A and B share slot 3, which the target's page "T" holds as well, so no page can keep the slot
  // it was copied with.
  a->GetPageData()->m_nSlot = b->GetPageData()->m_nSlot = 3;
  auto target = Project("multi-target.qvp", "DOC-PASTE-B");
  target->CreatePageItem("T", FALSE)->GetPageData()->m_nSlot = 3;
  // The target already has a page with m_nKind 6. After the paste the newcomer holds 6 and this
  // one has dropped to 5, so the two do not hold it together.
  CPrjItem* former = target->CreatePageItem("Old layout", FALSE);
  former->GetPageData()->m_nKind = 6;
  Use("DOC-PASTE-A");
  CObList list;
  list.AddTail(a);
  list.AddTail(b);
  list.AddTail(layout);
  source->CopyPages(list);
  Use("DOC-PASTE-B");
  const int steps = target->GetUndoHistory()->GetUndoCount();
  CObList pasted;
  ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 3);
  std::vector<int> slots, ids;
  for (POSITION pos = pasted.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(pasted.GetNext(pos));
    slots.push_back(page->GetPageData()->m_nSlot);
    ids.push_back(page->GetPageId());
  }
  EXPECT_EQ(slots, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(target->FindPageByName("Layout")->GetPageData()->m_nKind, 6);
  EXPECT_EQ(former->GetPageData()->m_nKind, 5);
  EXPECT_EQ(target->GetUndoHistory()->GetUndoCount(), steps + 1);
}

// Covers a page whose reference knows its subpage by name only, while the source project is
// closed. The call has to find the project file by the path kept in the application, fetch "Menu"
// from it, bind the reference and leave the source closed again.
TEST_F(PagePasteTest, MissingSubpagesComeFromTheSourceFileWhenItIsNoLongerOpen) {
  auto source = Project("closed-source.qvp", "DOC-PASTE-A");
  CPrjItem* menu = source->CreatePageItem("Menu", TRUE);
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  page->AddSubpageReference(menu, 0, 0, nullptr);
  // The subpage is later read from the file, so the source has to be on disk before the document
  // is destroyed.
  ASSERT_TRUE(source->OnSaveDocument(source->GetPathName()));
  const CString path = source->GetProjectFilePath();
  auto target = Project("closed-target.qvp", "DOC-PASTE-B");
  CPrjItem* pasted = target->CreatePageItem("Main", FALSE);
  // A reference to a subpage the target lacks.
  CSubObject* reference = pasted->AddSubpageReference(target->CreatePageItem("Other", TRUE), 0, 0, nullptr);
  // "Other" only served to create the reference. Clearing the pointer and setting the name leaves
  // a reference to "Menu", which the target does not have yet.
  reference->SetSubpage(nullptr);
  reference->SetSubpageName("Menu");
  // Closes the source for good. The pointers menu and page belong to it and must not be used from
  // here on, and the path was read beforehand for the same reason.
  source.reset();
  // No copy is made in this test, so the path is set by hand. It lives in the application object
  // and is emptied at the end.
  GetQuorvelApp().m_strCopySourceProjectPath = path;
  EXPECT_EQ(target->CopyMissingSubpagesFromSource(pasted), 1);
  ASSERT_NE(target->FindPageByName("Menu"), nullptr);
  EXPECT_TRUE(target->FindPageByName("Menu")->IsSubpage());
  EXPECT_EQ(reference->GetSubpage(), target->FindPageByName("Menu"));
  // The source was opened for the copy only.
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), path), nullptr);
  // Nothing more is missing.
  EXPECT_EQ(target->CopyMissingSubpagesFromSource(pasted), 0);
  GetQuorvelApp().m_strCopySourceProjectPath.Empty();
}

// The page itself is left out of the search: "Page" alone keeps its name. The flag says whether
// the name found is also given to the page; with FALSE it is only returned.
TEST_F(PagePasteTest, UniqueNamesForAPageSkipThePageItself) {
  auto document = Project("unique.qvp");
  CPrjItem* page = document->CreatePageItem("Page", FALSE);
  EXPECT_EQ(document->MakeUniqueNameForPage(page, TRUE), "Page");
  CPrjItem* second = document->CreatePageItem("Page-1", FALSE);
  // SetPageName lets two pages have the same name, which is how the clash comes about. It also
  // frees "Page-1", so that name is the next one available for this page.
  second->SetPageName("Page");
  EXPECT_EQ(document->MakeUniqueNameForPage(second, FALSE), "Page-1");
  EXPECT_EQ(second->GetPageName(), "Page");
  EXPECT_EQ(document->MakeUniqueNameForPage(second, TRUE), "Page-1");
  EXPECT_EQ(second->GetPageName(), "Page-1");
  // A page-group indicator keeps its name.
  CPrjItem* indicator = document->CreatePageItem("PageGroupIndicator", TRUE);
  // Gives a second subpage the same name, a clash that would bring any ordinary page a number.
  document->CreatePageItem("x", TRUE)->SetPageName("PageGroupIndicator");
  EXPECT_EQ(document->MakeUniqueNameForPage(indicator, TRUE), "PageGroupIndicator");
}

// Checks how the name of a pasted page is put together from the folder text and its own name,
// apart from the clipboard. The function returns the new name and also gives it to the page.
TEST_F(PagePasteTest, FolderPlacementTrimsJoinsAndTheMainPageMark) {
  auto document = Project("folders.qvp");
  struct Row {
    const char* name;
    CPagePastePlace place;
    const char* expected;
    const char* folder;
  };
  // In the first row only the bracketed folders of "[A] [B] Other" count and "Other" is dropped.
  // The second trims the blanks in front, the third keeps the page where it was, and the last two
  // remove the join note and the main page mark. With the mark gone, "[A]" is left as both name
  // and folder path.
  const Row rows[] = {
      {"Page", pagepaste_testing::Folder("[A] [B] Other"), "[A] [B] Page", "[A] [B]"},
      {"[C] Page", pagepaste_testing::Folder("  [A]"), "[A] [C] Page", "[A] [C]"},
      {"[C] Page", pagepaste_testing::Folder("[A]", TRUE), "[C] Page", "[C]"},
      {"Page (join: 12)", pagepaste_testing::Folder(""), "Page", ""},
      {"[A] <Main page>", pagepaste_testing::Folder(""), "[A]", "[A]"},
  };
  // The rows share one document. Their expected names all differ, so no row depends on how a clash
  // of names would be settled.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CPrjItem* page = document->CreatePageItem(row.name, FALSE);
    EXPECT_EQ(document->PlacePastedPageInFolder(page, row.place, TRUE), row.expected);
    EXPECT_EQ(page->GetPageName(), row.expected);
    EXPECT_EQ(page->GetFolderPath(), row.folder);
  }
  CPrjItem* popup = document->CreatePageItem("Pop", FALSE);
  popup->GetPageData()->m_popup[0] = 1;
  // A popup page is not put into folders: the result is an empty string and the name stays as it
  // was.
  EXPECT_EQ(document->PlacePastedPageInFolder(popup, pagepaste_testing::Folder("[A]"), TRUE), "");
  EXPECT_EQ(popup->GetPageName(), "Pop");
}

// The page has a button and a legend, and the target panel takes only the button. The paste still
// succeeds with 1; the legend is missing from the page, listed among the unsupported objects and
// told to the user.
TEST_F(PagePasteTest, WhatTheTargetPanelCannotShowIsLeftOutAndReported) {
  auto source = Project("legend-source.qvp", "DOC-PASTE-A");
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  Button(page, 0, 0, 40, 40);
  CQWNObjectFactory factory;
  CDrawObj* legend = factory.NewObject(11, TRUE, 50, 50, 100, 70);
  ASSERT_NE(legend, nullptr);
  ASSERT_EQ(page->AddObject(legend), 1);
  legend->SetPageItem(page);
  auto target = Project("legend-target.qvp", "DOC-PASTE-B");
  Use("DOC-PASTE-A");
  CObList list;
  list.AddTail(page);
  source->CopyPages(list);
  Use("DOC-PASTE-B");
  // Drops what was said while the projects were being built, so the last message below comes from
  // the paste.
  messages.clear();
  CObList pasted;
  ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 1);
  EXPECT_EQ(dynamic_cast<CPrjItem*>(pasted.GetHead())->GetDrawObjList()->GetCount(), 1);
  ASSERT_EQ(target->GetUnsupportedObjects().GetSize(), 1);
  EXPECT_EQ(target->GetUnsupportedObjects()[0], "Legend");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "The following objects and features are not supported by the target panel type and were not "
            "converted:\nObjects:\nLegend\nFeatures:\n");
  // While pages come from a template the lines go to the message log.
  GetQuorvelApp().m_bPageImport = TRUE;
  messages.clear();
  // Pastes the same clipboard contents a second time, now with the import flag set. The list of
  // pasted pages is optional, and null is passed for it here.
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  GetQuorvelApp().m_bPageImport = FALSE;
  EXPECT_TRUE(messages.empty());
  ASSERT_FALSE(target->GetMessageLog().empty());
  EXPECT_EQ(target->GetMessageLog().back(), "Warning! Object is invalid -Legend");
}

// A pasted page's flips to pages the target lacks become "None"; what
// still flips is told: one page in a box, several pages in the message log.
TEST_F(PagePasteTest, FlipWarningsOfOnePageComeInABoxAndOfSeveralInTheMessageLog) {
  // Each copied page has two buttons: "Home" exists in both projects, "Gone" in neither. After the
  // paste one flip is left on a page, which is why the warning speaks of one control.
  auto source = Project("flips-source.qvp", "DOC-PASTE-A");
  source->CreatePageItem("Home", FALSE);
  std::vector<CPrjItem*> copied;
  for (const char* name : {"A", "B"}) {
    CPrjItem* page = source->CreatePageItem(name, FALSE);
    Button(page, 0, 0, 20, 20, "Home");
    Button(page, 30, 0, 50, 20, "Gone");
    copied.push_back(page);
  }
  auto target = Project("flips-target.qvp", "DOC-PASTE-B");
  target->CreatePageItem("Home", FALSE);
  const std::string oneFlip = "Warning: there is one control on this page with an assigned page flip target.\n";
  // The order of the cases matters because both paste into the same target. The first leaves a
  // page "A" there, so the second paste of "A" is reported as "A-1" while "B" keeps its name.
  struct Case {
    const char* what;
    std::vector<CPrjItem*> pages;
    std::vector<std::string> boxes;
    std::vector<std::string> logged;
  } cases[] = {
      {"one page", {copied[0]}, {"A : " + oneFlip}, {}},
      {"two pages", copied, {}, {"A-1 : " + oneFlip, "B : " + oneFlip}},
  };
  int logShown = 0;
  qv::document::WindowServices services;
  services.showMessageLog = [&] { ++logShown; };
  // The callback refers to the local counter logShown, so the services are taken out again at the
  // end of the test, before the counter goes away.
  context.windows = std::move(services);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logShown = 0;
    Use("DOC-PASTE-A");
    CObList list;
    for (CPrjItem* page : c.pages) list.AddTail(page);
    source->CopyPages(list);
    Use("DOC-PASTE-B");
    messages.clear();
    // The message log grows from case to case. Only lines from this index on belong to the current
    // paste.
    const size_t logBefore = target->GetMessageLog().size();
    CObList pasted;
    ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), static_cast<int>(c.pages.size()));
    std::vector<CString> flips;
    for (POSITION pos = pasted.GetHeadPosition(); pos;) {
      CObList* objects = dynamic_cast<CPrjItem*>(pasted.GetNext(pos))->GetDrawObjList();
      for (POSITION at = objects->GetHeadPosition(); at;)
        flips.push_back(dynamic_cast<CPanelPushButton*>(objects->GetNext(at))->m_strPageFlip);
    }
    EXPECT_EQ(flips.size(), 2 * c.pages.size());
    // The flips were collected page by page in the order the buttons were added, so even positions
    // are the "Home" buttons and odd ones the "Gone" buttons, now "None".
    for (size_t i = 0; i < flips.size(); ++i) EXPECT_EQ(flips[i], i % 2 ? "None" : "Home");
    EXPECT_EQ(messages, c.boxes);
    std::vector<std::string> logged;
    for (size_t i = logBefore; i < target->GetMessageLog().size(); ++i)
      logged.push_back(target->GetMessageLog()[i].GetString());
    EXPECT_EQ(logged, c.logged);
    // The log comes into view for what it was given.
    EXPECT_EQ(logShown, c.logged.empty() ? 0 : 1);
  }
  context.windows = {};
}

// The names are given in lower case and in reverse project order, so the test covers both the
// comparison without case and the resulting order. With a count of 2, "c" and "[f] b" are taken
// and "a" is left out.
TEST_F(PagePasteTest, CopyingByNameCopiesNoMorePagesThanTheCopiedPageCount) {
  auto source = Project("byname.qvp");
  for (const char* name : {"A", "[F] B", "C"}) source->CreatePageItem(name, FALSE);
  CStringArray names;
  for (const char* name : {"c", "[f] b", "a"}) names.Add(name);
  source->SetCopiedPageCount(2);
  source->SetMultiPageCopy(1);
  std::vector<BYTE> block;
  // The result 1 means success and is not a number of pages: the block holds two.
  EXPECT_EQ(source->CopyPagesByName(names, &block), 1);
  ASSERT_FALSE(block.empty());
  // The block goes onto the clipboard as a copy would put it there.
  ASSERT_TRUE(qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, block));
  // The block was put on the clipboard by the test itself, so the source document and its panel
  // type are recorded by hand before the paste.
  GetQuorvelApp().SetCopySourceDoc(source.get());
  GetQuorvelApp().SetCopySourcePanelType(source->GetPanelType());
  auto target = Project("byname-target.qvp");
  CObList pasted;
  ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 2);
  // Project order, of the first two names only.
  EXPECT_EQ(Names(*target), (std::vector<CString>{"[F] B", "C"}));
  EXPECT_EQ(dynamic_cast<CPrjItem*>(pasted.GetHead())->GetFolderPath(), "[F]");

  // One page by name records its folder path.
  EXPECT_EQ(source->CopyPageByName("[f] b"), 1);
  EXPECT_EQ(source->FindPageByName("[F] B")->GetFolderPath(), "[F]");
  // Copying a single page by name also resets the marks set above: the multi-page mark and the
  // count are both 0 afterwards.
  EXPECT_EQ(source->IsMultiPageCopy(), 0);
  EXPECT_EQ(source->GetCopiedPageCount(), 0);
  EXPECT_EQ(source->CopyPageByName("missing"), 0);
}

// The copied page count and the multi-page mark belong to each document and not to the
// application. If they were shared, the copies in A would change the limit of 2 that B has set for
// its own copy.
TEST_F(PagePasteTest, ACopyInAnotherOpenProjectLeavesThisProjectsCopyMarksBe) {
  // Two projects open: B is about to copy two pages by name when three
  // pages, then one, are copied in A.
  auto a = Project("marks-a.qvp");
  CObList three;
  for (const char* name : {"One", "Two", "Three"}) three.AddTail(a->CreatePageItem(name, FALSE));
  auto b = Project("marks-b.qvp");
  for (const char* name : {"A", "B", "C"}) b->CreatePageItem(name, FALSE);
  b->SetCopiedPageCount(2);
  b->SetMultiPageCopy(1);

  a->CopyPages(three);
  EXPECT_EQ(a->GetCopiedPageCount(), 3);
  EXPECT_EQ(a->IsMultiPageCopy(), 1);
  EXPECT_EQ(b->GetCopiedPageCount(), 2);
  EXPECT_EQ(b->IsMultiPageCopy(), 1);

  // B's copy by name is still bounded by B's own count.
  CStringArray names;
  // All three names are offered, so only B's count of 2 can be the reason why "C" is missing in
  // the target.
  for (const char* name : {"a", "b", "c"}) names.Add(name);
  std::vector<BYTE> block;
  ASSERT_EQ(b->CopyPagesByName(names, &block), 1);
  ASSERT_TRUE(qv::ui::SetClipboardData(qv::document::kPageClipboardFormat, block));
  GetQuorvelApp().SetCopySourceDoc(b.get());
  GetQuorvelApp().SetCopySourcePanelType(b->GetPanelType());
  auto target = Project("marks-target.qvp");
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 2);
  EXPECT_EQ(Names(*target), (std::vector<CString>{"A", "B"}));

  // A single page copied in A clears A's marks only.
  EXPECT_EQ(a->CopyPageByName("Two"), 1);
  EXPECT_EQ(a->GetCopiedPageCount(), 0);
  EXPECT_EQ(a->IsMultiPageCopy(), 0);
  EXPECT_EQ(b->GetCopiedPageCount(), 2);
  EXPECT_EQ(b->IsMultiPageCopy(), 1);
}

namespace pagepaste_testing {

// The configuration tool's notices of added pages (null: several).
class RecordingToolLink : public CConfigToolLink {
 public:
  // Keeps the page pointer and ignores the three numbers. A null is recorded like any page, so the
  // test sees it as an entry of its own.
  void NotifyPageAdded(CObject* page, int, int, int) override { added.push_back(page); }
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  std::vector<CObject*> added;
};

}  // namespace pagepaste_testing

// The wizard mode and the tool link are application-wide. The paste runs between setting and
// restoring them, and its result is checked only after both are back, so a failed check does not
// leave them set for later tests.
TEST_F(PagePasteTest, ForTheConfigurationToolPastedObjectsTakeIdsOfTheirOwnAndTheToolHearsOfThePage) {
  auto source = Project("tool-source.qvp");
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  page->SetPageSize(400, 300);
  Button(page, 0, 0, 20, 20);
  Button(page, 30, 0, 50, 20);
  CObList list;
  list.AddTail(page);
  source->CopyPages(list);
  auto target = Project("tool-target.qvp");
  CQuorvelApp& app = GetQuorvelApp();
  auto owned = std::make_unique<pagepaste_testing::RecordingToolLink>();
  // Ownership passes to the application in the next step; this plain pointer is what remains for
  // reading the record.
  pagepaste_testing::RecordingToolLink* link = owned.get();
  std::unique_ptr<CConfigToolLink> previous = app.SetConfigToolLink(std::move(owned));
  app.SetWizardMode(TRUE);
  // Takes one id to learn where the counter stands. With n returned here, the two pasted buttons
  // must have n + 1 and n + 2, in the order they have on the page.
  const int before = target->AllocateObjectId();
  CObList pasted;
  const int result = target->PastePages(nullptr, FALSE, &pasted);
  app.SetWizardMode(FALSE);
  // Copied out before the previous link is put back, because the recording link is destroyed at
  // that point and its record goes with it.
  std::vector<CObject*> heard = link->added;
  app.SetConfigToolLink(std::move(previous));
  ASSERT_EQ(result, 1);
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  std::vector<CObject*> objects;
  for (POSITION pos = copy->GetDrawObjList()->GetHeadPosition(); pos;)
    objects.push_back(copy->GetDrawObjList()->GetNext(pos));
  EXPECT_EQ((std::vector<CObject*>{target->FindKelvoObject(before + 1), target->FindKelvoObject(before + 2)}), objects);
  // One pasted page gives two notices: the page first, then a null.
  EXPECT_EQ(heard, (std::vector<CObject*>{copy, nullptr}));
  EXPECT_EQ(app.m_nSourcePageWidth, copy->GetPageSize().cx);
  EXPECT_EQ(app.m_nSourcePageHeight, copy->GetPageSize().cy);
}

namespace pagepaste_testing {

// What the document tells an open hard-key manager.
class RecordingKeyManager : public IHardKeyManager {
 public:
  // Keeps the kind and the second name of each change, which is all the test compares. The other
  // calls are accepted and ignored.
  void FillKeyRow(const HardKeyChange& change) override { changes.emplace_back(change.kind, change.secondName); }
  void CommitShownRows() override {}
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int, const CString&) override {}
  void ShowObjectTab(const CString&, const CDrawObj&) override {}
  void Close(bool) override {}
  std::vector<std::pair<int, CString>> changes;
};

}  // namespace pagepaste_testing

// Three pages go in and two rows come out, since "Menu" is a subpage. "Lobby" already exists in
// the target, so the pasted one is renamed, and the manager has to hear the final name.
TEST_F(PagePasteTest, AnOpenHardKeyManagerGetsARowForEachPastedPage) {
  using namespace pagepaste_testing;
  auto source = Project("keys-source.qvp", "DOC-PASTE-A");
  CPrjItem* menu = source->CreatePageItem("Menu", TRUE);
  CPrjItem* lobby = source->CreatePageItem("Lobby", FALSE);
  CPrjItem* hall = source->CreatePageItem("[West] Hall", FALSE);
  auto target = Project("keys-target.qvp", "DOC-PASTE-A");
  target->CreatePageItem("Lobby", FALSE);
  RecordingKeyManager manager;
  target->SetHardButtonMgr(&manager);
  CObList list;
  for (CPrjItem* page : {menu, lobby, hall}) list.AddTail(page);
  source->CopyPages(list);
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 3);
  // Subpages have no keys; a page renamed on the way in is told by its
  // new name.
  const std::vector<CString> names = Names(*target);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "Menu");
  // Read from the project instead of being written out, so the test requires only that the name
  // has changed and that the manager was told the same one.
  const CString lobbyName = names[2];
  EXPECT_NE(lobbyName, "Lobby");
  EXPECT_EQ(manager.changes, (std::vector<std::pair<int, CString>>{{3, lobbyName}, {3, "[West] Hall"}}));
  // A paste that is refused tells the manager nothing.
  manager.changes.clear();
  // The clipboard still holds the three pages; without a source document the paste is refused all
  // the same and returns 0.
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 0);
  EXPECT_TRUE(manager.changes.empty());
  // The manager was created after the target and is destroyed before it, so the target must let go
  // of the pointer first.
  target->SetHardButtonMgr(nullptr);
}

TEST_F(PagePasteTest, CopyingWithProgressShowsEachPageAndPastesLikeAnyCopy) {
  using namespace pagepaste_testing;
  // Has to be in place before the copy starts, since it collects the progress texts as they are
  // shown.
  doctest::ProgressRecorder progress(context);
  auto source = Project("progress-source.qvp", "DOC-PASTE-A");
  CObList list;
  for (const char* name : {"Kitchen", "[Upstairs] Bath"}) list.AddTail(source->CreatePageItem(name, FALSE));
  // As with copying by name, 1 stands for success; two pages were copied. The progress display
  // must be gone by the time the call returns.
  EXPECT_EQ(source->CopyPagesWithProgress(list), 1);
  EXPECT_FALSE(source->IsProgressShown());
  std::vector<std::string> texts;
  // Keeps only lines that begin with this prefix, so progress texts of other work do not disturb
  // the comparison.
  for (const std::string& line : progress.Texts())
    if (line.rfind("Copying pages: ", 0) == 0) texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<std::string>{"Copying pages: Copying in progress. Please wait...",
                                             "Copying pages: Kitchen", "Copying pages: [Upstairs] Bath"}));
  GetQuorvelApp().SetCopySourceDoc(source.get());
  GetQuorvelApp().SetCopySourcePanelType(source->GetPanelType());
  source->SetMultiPageCopy(1);
  auto target = Project("progress-target.qvp", "DOC-PASTE-A");
  ASSERT_EQ(target->PastePages(nullptr, FALSE, nullptr), 2);
  EXPECT_EQ(Names(*target), (std::vector<CString>{"Kitchen", "[Upstairs] Bath"}));
}

// The clipboard holds pages as their project wrote them at the copy: a
// panel change of that project afterwards does not change what the pages
// may be pasted into.
TEST_F(PagePasteTest, PagesPasteByThePanelTheyWereCopiedInAfterTheSourceChangesPanel) {
  using namespace pagepaste_testing;
  // Projects of compiler type 12 take pages of that compiler type only.
  auto source = Project("changed-source.qvp", "DOC-C12");
  CObList list;
  list.AddTail(source->CreatePageItem("Kitchen", FALSE));
  source->CopyPages(list);
  auto target = Project("changed-target.qvp", "DOC-C12");
  ASSERT_EQ(target->CanPasteFromSource(), 1);
  // The change comes after the copy. The application still names DOC-C12, the panel recorded at
  // the copy, and the target goes by that one and accepts the pages.
  source->SetPanelType("DOC-PASTE-A");
  EXPECT_EQ(GetQuorvelApp().GetCopySourcePanelType(), "DOC-C12");
  EXPECT_EQ(target->CanPasteFromSource(), 1);
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  EXPECT_EQ(Names(*target), (std::vector<CString>{"Kitchen"}));
}

// A page with a picture pasted into another open project, and into its
// own: the picture is bound at once to the image it shows (the image
// that came along with it, or the project's own), so that the page draws
// it before the project is opened again.
TEST_F(PagePasteTest, APastedPagesPictureIsBoundToItsImageAtOnce) {
  UseShippedPanel(qv::demo::kDemoPanelType);
  auto source = NewProject("pictures.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(*source);
  CPrjItem* media = source->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  // Collects the objects with class id 19 whose image name is not empty. The same filter is used
  // on the original and on the pasted page, so the two counts can be compared.
  auto picturesOf = [](CPrjItem& page) {
    std::vector<CDrawObj*> pictures;
    CObList* list = page.GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
          object->GetClassID() == 19 && !object->GetInactivePropState(-1)->GetImageName().IsEmpty())
        pictures.push_back(object);
    return pictures;
  };
  // Without a picture on the page the loops below would check nothing and pass. The next line
  // makes sure the originals are bound before they are copied.
  ASSERT_FALSE(picturesOf(*media).empty());
  for (CDrawObj* picture : picturesOf(*media)) ASSERT_NE(picture->GetInactivePropState(-1)->GetResourceItem(), nullptr);
  auto target = NewProject("target.qvp", qv::demo::kDemoPanelType);
  target->CreatePageItem("Main", FALSE);
  // The other project comes first and the source itself second. The page is copied anew for each,
  // so neither paste relies on what the one before left behind.
  for (CPrjDoc* into : {target.get(), source.get()}) {
    SCOPED_TRACE(into == source.get() ? "the same project" : "another project");
    CObList list;
    list.AddTail(media);
    source->CopyPages(list);
    CObList pasted;
    ASSERT_EQ(into->CanPasteFromSource(), 1);
    ASSERT_EQ(into->PastePages(nullptr, FALSE, &pasted), 1) << messages.size();
    auto* page = dynamic_cast<CPrjItem*>(pasted.GetHead());
    ASSERT_NE(page, nullptr);
    const std::vector<CDrawObj*> pictures = picturesOf(*page);
    ASSERT_EQ(pictures.size(), picturesOf(*media).size());
    for (CDrawObj* picture : pictures) {
      CDrawObjPropState* state = picture->GetInactivePropState(-1);
      auto* bound = dynamic_cast<CResourceItem*>(state->GetResourceItem());
      ASSERT_NE(bound, nullptr) << state->GetImageName().GetString();
      EXPECT_EQ(bound->GetDocument(), into);
      // The bound item must be the very one the project finds under that name, so a second item
      // with equal contents would not do.
      EXPECT_EQ(bound, into->FindImageResource(state->GetImageName(), FALSE));
    }
  }
}

// A page whose background is one of its project's pictures, pasted into
// another open project: the picture comes along and the page's background
// shows it there (counted as that project's own use of it), so that the
// picture is neither missing from the compiled panel nor taken out as
// unused. A target that has a picture of that name of its own keeps it;
// the background shows the one that came along, under a name of its own.
TEST_F(PagePasteTest, APastedPagesBackgroundComesAlongAndIsBoundToThePictureOfTheTarget) {
  UseShippedPanel(qv::demo::kDemoPanelType);
  auto source = NewProject("backdrop.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(*source);
  CResourceItem* picture = nullptr;
  CPrjDocIterator it(source.get());
  // Stops at the first image that has data. The later comparison of data would say little about an
  // empty one.
  for (CResourceItem* item = it.GetFirstResource(); item && !picture; item = it.GetNextResource())
    if (item->GetType() == CResourceItem::kImage && !item->GetData().empty()) picture = item;
  ASSERT_NE(picture, nullptr);
  CPrjItem* page = source->CreatePageItem("Backdrop", FALSE);
  // This sets the name alone. The conversion that follows binds the background to the resource,
  // which the check after it confirms before anything is copied.
  page->GetPageData()->GetResContainer().SetResourceName(picture->GetFileName());
  ASSERT_EQ(page->ConvertBackgroundForPanel(source.get(), CString(), CString()), 1);
  ASSERT_EQ(page->GetPageData()->GetResContainer().GetResourceItem(), picture);

  for (const bool ownOfThatName : {false, true}) {
    SCOPED_TRACE(ownOfThatName ? "the target has a picture of that name" : "the target has none");
    auto target = NewProject(ownOfThatName ? "backdrop-own.qvp" : "backdrop-target.qvp", qv::demo::kDemoPanelType);
    target->CreatePageItem("Main", FALSE);
    CResourceItem* own = nullptr;
    if (ownOfThatName) {
      // The same file name with three bytes of its own, so the data tells the target's picture
      // from the one that comes along.
      auto item = std::make_unique<CResourceItem>(target.get(), CResourceItem::kImage, picture->GetFileName(), FALSE);
      item->SetData({1, 2, 3});
      // The document takes over the item and returns a pointer to it, which stays usable for the
      // comparisons after the paste.
      own = static_cast<CResourceItem*>(target->AddItem(std::move(item)));
    }
    CObList list;
    list.AddTail(page);
    source->CopyPages(list);
    CObList pasted;
    ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 1);
    auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
    ASSERT_NE(copy, nullptr);
    const CResContainer& back = copy->GetPageData()->GetResContainer();
    auto* shown = dynamic_cast<CResourceItem*>(back.GetResourceItem());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetDocument(), target.get());
    // Compared by content, since the target must hold an item of its own and not the source's.
    EXPECT_EQ(shown->GetData(), picture->GetData());
    EXPECT_EQ(back.GetResourceName(), shown->GetFileName());
    EXPECT_EQ(copy->UsesAsBackground(shown), 1);
    if (ownOfThatName) {
      EXPECT_NE(shown, own);
      // The names must differ by more than upper and lower case, because resources are told apart
      // by name when they are looked up.
      EXPECT_NE(shown->GetFileName().CompareNoCase(picture->GetFileName()), 0);
      EXPECT_EQ(target->FindResource(CResourceItem::kImage, picture->GetFileName()), own);
      EXPECT_EQ(own->GetData(), (std::vector<BYTE>{1, 2, 3}));
    } else {
      EXPECT_EQ(back.GetResourceName(), picture->GetFileName());
    }
  }
}
