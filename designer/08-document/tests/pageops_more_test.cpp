// Page operations, continued: the page properties dialog and the page
// background, the transfer of control properties, sounds on the clipboard,
// preview pictures, the page-list commands, popup windows and widgets on a
// page and the release of a page's contents; image resources on the
// clipboard and deleting resources.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "pageops_support.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/doctemplate.h"
#include "qvimage/image.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/vscrolllist.h"
#include "qvobjects/script.h"

// ---- Page properties and background ------------------------------------------------------------

namespace {

// Adds nothing to the shared fixture; it just gives the tests of the sheet and the background a
// name of their own.
class PagePropertiesTest : public PageOpsTest {};

// The page's sheet is shown by the project's own owner (its frame); an
// owner without one says so and leaves the page as it was.
TEST_F(PagePropertiesTest, TheSheetIsTheOwnersAndWithoutOneThePageIsLeftAsItWas) {
  auto mine = Project("props.qvp");
  auto theirs = Project("theirs.qvp");
  qv::document::ProjectContext theirOwner;
  // This project gets an owner of its own with no hooks set, while the other one keeps the
  // fixture's context. The two lists of captions then show which owner was asked.
  theirs->UseProjectContext(&theirOwner);
  std::vector<std::string> shownByMine, shownByTheirs;
  // Stands for the user: it notes the caption, changes the width and answers OK. The new width
  // must reach the page of the project whose owner this is, and no other.
  context.pagePropertySheet = [&](qv::document::PagePropertySheet& sheet) {
    shownByMine.push_back(sheet.caption.GetString());
    sheet.width = 400;
    return IDOK;
  };
  CPrjItem* myPage = mine->CreatePageItem("Main", FALSE);
  CPrjItem* theirPage = theirs->CreatePageItem("Pop", TRUE);
  EXPECT_FALSE(qv::document::HasPagePropertySheetPresenter(*theirs));
  // Emptied so that the check after the call speaks of this call alone. The answer 0 is the same
  // as for a cancelled sheet.
  messages.clear();
  EXPECT_EQ(theirPage->ShowPropertiesDialog(), 0);
  // Their owner has no reporter either: a line of their message log.
  EXPECT_TRUE(messages.empty());
  ASSERT_FALSE(theirs->GetLog().empty());
  EXPECT_EQ(theirs->GetLog().back(),
            "The page's properties cannot be shown: there is no window for the property sheet.");
  EXPECT_TRUE(shownByMine.empty());
  EXPECT_FALSE(theirPage->IsModified());

  // Giving the owner a hook later is enough; the project is not attached again. This hook cancels,
  // so their page answers 0 while the other page, confirmed by its own owner, answers 1 and takes
  // the width 400.
  theirOwner.pagePropertySheet = [&](qv::document::PagePropertySheet& sheet) {
    shownByTheirs.push_back(sheet.caption.GetString());
    return IDCANCEL;
  };
  EXPECT_TRUE(qv::document::HasPagePropertySheetPresenter(*theirs));
  EXPECT_EQ(theirPage->ShowPropertiesDialog(), 0);
  EXPECT_EQ(myPage->ShowPropertiesDialog(), 1);
  EXPECT_EQ(shownByTheirs, std::vector<std::string>{"Subpage Properties"});
  EXPECT_EQ(shownByMine, std::vector<std::string>{"Page Properties"});
  EXPECT_EQ(myPage->GetPageSize().cx, 400);
}

TEST_F(PagePropertiesTest, CancelLeavesThePageAsItWas) {
  auto document = Project("props.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPanelPushButton* button = Button(page, 10, 10, 50, 50);
  // The hook changes three fields and then cancels, so each change must be lost. The checks inside
  // it show how the sheet is filled for an ordinary page: caption, title, join and hard keys.
  context.pagePropertySheet = [](qv::document::PagePropertySheet& sheet) {
    EXPECT_EQ(sheet.caption, "Page Properties");
    EXPECT_EQ(sheet.title, "Main");
    EXPECT_TRUE(sheet.hasJoin);
    EXPECT_TRUE(sheet.hasHardKeys);
    sheet.width = 400;
    sheet.background = 0x112233;
    sheet.gridX = "5";
    return IDCANCEL;
  };
  const CSize size = page->GetPageSize();
  EXPECT_EQ(page->ShowPropertiesDialog(), 0);
  EXPECT_EQ(page->GetPageSize(), size);
  EXPECT_EQ(page->GetPageData()->m_crBack, 0xFFFFFFu);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(page->GetObjectList()->GetList().GetHead(), button);
  // A cancelled sheet must leave no snapshot behind, or the page would offer a step back for a
  // change that never took place.
  EXPECT_EQ(page->GetSnapshotCount(), 0);
}

TEST_F(PagePropertiesTest, APanelWithEffectsOnEveryPageGivesAPageTheEffectsButNoPopupWindowPage) {
  auto document = Project("effects.qvp", "DOC-EFFECTS");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPrjItem* popup = document->CreatePageItem("Pop", TRUE);
  // The first popup field makes this subpage a popup window page. It has the popup part of the
  // sheet, and the effects as well, while the ordinary page has the effects alone.
  popup->GetPageData()->m_popup[0] = 1;
  struct Seen {
    BOOL popup = FALSE, effect = FALSE;
  };
  // Opens the sheet, copies the two flags out and cancels, so that looking at a page doesn't
  // change it. The hook writes to a local of this call, which is why each call puts in its own
  // hook.
  auto seen = [this](CPrjItem* item) {
    Seen result;
    context.pagePropertySheet = [&result](qv::document::PagePropertySheet& sheet) {
      result = {sheet.hasPopup, sheet.hasEffect};
      return IDCANCEL;
    };
    item->ShowPropertiesDialog();
    return result;
  };
  const Seen onPage = seen(page), onPopup = seen(popup);
  EXPECT_FALSE(onPage.popup);
  EXPECT_TRUE(onPage.effect);
  EXPECT_TRUE(onPopup.popup);
  EXPECT_TRUE(onPopup.effect);
}

TEST_F(PagePropertiesTest, OkWritesBackAndResizesWithTheObjects) {
  auto document = Project("propsok.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Other", FALSE);
  CPanelPushButton* button = Button(page, 400, 300, 480, 360);
  // The project's own resizing is turned off for its pages, so the page's mode set on the next
  // line is the one that counts. With mode 2 the objects are scaled along with the page.
  document->GetPrjData()->m_bResizeApplyToPages = 0;
  page->SetPageResizeMode(2);
  context.pagePropertySheet = [](qv::document::PagePropertySheet& sheet) {
    sheet.width = 400;
    sheet.height = 300;
    // The sheet carries the grid as text, while the page gives it back as numbers: "8" and "9" are
    // read as 8 and 9 further down.
    sheet.gridX = "8";
    sheet.gridY = "9";
    sheet.description = "Start page";
    sheet.activeIndex = 3;
    EXPECT_EQ(sheet.keys.size(), 2u);
    sheet.keys[0].pageFlip = "Other";
    // No page has this name. The first key keeps "Other", which exists; the second is stored as
    // "(None)", so a key can't be left flipping to a page that isn't there.
    sheet.keys[1].pageFlip = "Gone";
    return IDOK;
  };
  EXPECT_EQ(page->ShowPropertiesDialog(), 1);
  EXPECT_EQ(page->GetPageSize(), CSize(400, 300));
  // The page's halving takes the button along: 400,300 becomes 200,150, and the size 80 x 60
  // becomes 40 x 30. Both place and size are checked, since a mode that only moved the objects
  // would pass the first two checks.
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
  context.pagePropertySheet = [](qv::document::PagePropertySheet& sheet) {
    EXPECT_EQ(sheet.startIndex, 3);
    EXPECT_EQ(sheet.caption, "Subpage Properties");
    EXPECT_FALSE(sheet.hasTitle);
    return IDOK;
  };
  // A subpage has no title part in the sheet, so confirming it must leave the stored title empty.
  // It also shows that the last sheet page is remembered across pages, as index 3 was confirmed on
  // another one.
  CPrjItem* subpage = document->CreatePageItem("Sub", TRUE);
  EXPECT_EQ(subpage->ShowPropertiesDialog(), 1);
  EXPECT_EQ(subpage->GetPageData()->m_strTitle, "");
}

// The dynamic graphic given in the sheet is the one the page record stores
// and the compile reads: it survives a save and a reopening.
TEST_F(PagePropertiesTest, ADynamicGraphicSetInTheSheetIsStoredWithThePage) {
  auto document = Project("dynamic.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  context.pagePropertySheet = [](qv::document::PagePropertySheet& sheet) {
    EXPECT_TRUE(sheet.hasImage);
    sheet.dynamicPathJoin = 12;
    sheet.dynamicErrorJoin = 34;
    sheet.dynamicDefaultPath = "http://camera/still.jpg";
    sheet.dynamicRefreshRate = 5;
    return IDOK;
  };
  ASSERT_EQ(page->ShowPropertiesDialog(), 1);
  // Copied out before the document is destroyed, because the path is needed again for opening the
  // file.
  const std::string path = document->GetPathName().GetString();
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  // The first document goes away before the file is opened, so the values checked below can only
  // come from what was saved.
  document.reset();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  ASSERT_NE(reopened, nullptr);
  // A reference into the reopened project, good until the document is closed at the end. The
  // refresh rate of 5 given in the sheet is found in m_nRow27.
  const CPageData& data = *reopened->FindPageByName("Main")->GetPageData();
  EXPECT_EQ(data.m_nDynamicPathJoin, 12);
  EXPECT_EQ(data.m_nDynamicErrorJoin, 34);
  EXPECT_EQ(data.m_strDynamicDefaultPath, "http://camera/still.jpg");
  EXPECT_EQ(data.m_nRow27, 5);
  // The reopened document is held by a plain pointer and is let go by closing it, unlike the
  // documents the fixture hands out.
  reopened->OnCloseDocument();
}

TEST_F(PagePropertiesTest, BackgroundBindsTheProjectImageOrReportsItMissing) {
  auto document = Project("background.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  EXPECT_EQ(page->ConvertBackgroundForPanel(nullptr, CString(), CString()), 1);  // none: fine
  // A name without a resource of that name in the project gives 0, whereas no name at all gave 1.
  // The name is kept after the failure, so the page still tells which picture it wanted.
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
  // The picture is made after the page on purpose: it then stands behind the page in the item
  // list, which the check on the tail confirms before the project is emptied.
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("late.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(4, 4, 1));
  auto* picture = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.SetResourceName("late.bmp");
  // This binds the container to the picture, so the page now holds on to it. If the list were
  // emptied without regard to that, the page would be left holding a picture already gone.
  ASSERT_EQ(page->ConvertBackgroundForPanel(document.get(), CString(), CString()), 1);
  ASSERT_EQ(back.GetResourceItem(), picture);
  EXPECT_EQ(document->GetItemList().GetTail(), picture);
  document->DeleteContents();
  EXPECT_TRUE(document->GetItemList().IsEmpty());
}

namespace {
// A configuration tool that is loading a project while its flag is set.
class LoadingToolLink : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  BOOL IsLoadingProject() const override { return loading ? TRUE : FALSE; }
  bool loading = true;
};
}  // namespace

// While the configuration tool loads the project a page's re-import of its
// images waits: the page's background stays unbound, marked pending, and
// is bound when the pending import runs after the load, which clears
// the mark.
TEST_F(PagePropertiesTest, AReimportAskedForWhileTheToolLoadsTheProjectRunsWhenTheLoadIsDone) {
  auto document = Project("pending.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("wall.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(4, 4, 1));
  auto* picture = static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.SetResourceName("wall.bmp");
  // With nothing pending the call is a success that does nothing: it answers 1 and leaves the
  // background unbound, though a picture of its name is there.
  EXPECT_EQ(page->RunPendingResourceImport(FALSE, FALSE), 1);  // nothing pending
  EXPECT_EQ(back.GetResourceItem(), nullptr);
  CQuorvelApp& app = GetQuorvelApp();
  // The application takes the link over, so a plain pointer is kept to change its flag later. That
  // pointer is good until the previous link is put back.
  auto owned = std::make_unique<LoadingToolLink>();
  LoadingToolLink* link = owned.get();
  std::unique_ptr<CConfigToolLink> previous = app.SetConfigToolLink(std::move(owned));
  // The answer is 1 although nothing is imported yet; waiting is no failure. What tells the two
  // apart is the pending mark.
  EXPECT_EQ(page->ReimportObjectResources(FALSE, FALSE), 1);
  // The states are stored now and checked after the previous link is back, so the application is
  // restored before the first check can report anything.
  const bool pendingWhileLoading = page->IsResourceImportPending() != FALSE;
  const bool boundWhileLoading = back.GetResourceItem() != nullptr;
  link->loading = false;
  const int ran = page->RunPendingResourceImport(FALSE, FALSE);
  const bool pendingAfter = page->IsResourceImportPending() != FALSE;
  const CObjectResource* boundAfter = back.GetResourceItem();
  app.SetConfigToolLink(std::move(previous));
  EXPECT_TRUE(pendingWhileLoading);
  EXPECT_FALSE(boundWhileLoading);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(pendingAfter);
  EXPECT_EQ(boundAfter, picture);
}

// The Join page's remote wake operation is the page's own and goes with
// the project: a new page starts at the panel's default operation for
// pages, Cancel keeps it, and the one chosen comes back when the project
// is read again.
TEST_F(PagePropertiesTest, ThePagesRemoteWakeOperationIsKeptWithTheProject) {
  auto document = Project("wake.qvp", "QV-3500");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  // Starts at a value the sheet is not expected to show, so a hook that was not called would be
  // noticed.
  int opened = -1;
  // Puts in a hook that first notes the operation the sheet opens with and then sets the chosen
  // one. What was stored by one sheet is therefore seen when the next one opens.
  auto choose = [&](int chosen, int closedWith) {
    context.pagePropertySheet = [&opened, chosen, closedWith](qv::document::PagePropertySheet& sheet) {
      EXPECT_TRUE(sheet.hasJoin);
      opened = sheet.remoteWake;
      sheet.remoteWake = chosen;
      return closedWith;
    };
  };
  choose(4, IDCANCEL);
  EXPECT_EQ(page->ShowPropertiesDialog(), 0);
  EXPECT_EQ(opened, 7);  // the panel's "Page Default"
  choose(4, IDOK);
  EXPECT_EQ(page->ShowPropertiesDialog(), 1);
  // Opening with 7 again shows that the 4 chosen in the cancelled sheet was dropped. The 4
  // confirmed here is seen after the project has been read again.
  EXPECT_EQ(opened, 7);
  // Reads the project back from bytes in memory and needs no file. The second document gets the
  // same context, as otherwise its page would have no one to show the sheet.
  CPrjDoc reread;
  reread.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(reread, ArchiveBytes(*document)));
  CPrjItem* again = reread.FindPageByName("Main");
  ASSERT_NE(again, nullptr);
  // Cancels, so this sheet is used just for reading; the 0 it sets must not matter.
  choose(0, IDCANCEL);
  again->ShowPropertiesDialog();
  EXPECT_EQ(opened, 4);
}

TEST_F(PagePropertiesTest, ThemeIndexOutOfRangeIsReset) {
  auto document = Project("theme.qvp");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  // The index is set without a check here; the correction is seen after the theme's name has been
  // read. With themes in the project the index goes to 0 and the first name is given, without
  // themes the name is empty.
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

// The transfer writes into a tree of properties, so the fixture supplies a tree and a way to read
// it. A property that is not in the tree is not added by the transfer but reported, as the clock
// test shows.
class TransferTest : public PageOpsTest {
 protected:
  // A control tree with the properties the transfer writes.
  static qv::document::ControlRecord Control() {
    qv::document::ControlRecord control;
    control.root = std::make_unique<CProperty>(0, "Root", "", 0);
    CProperty* props = control.root->AddChildProperty("Properties", "", 0, 0);
    // AddChildProperty gives the new child back, so the second call hangs StyleID under Style and
    // not beside it.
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
  // Join 0 and the flip "(None)" are the two ways of saying "not set". The transfer must leave
  // both properties empty and not write "0" or "(None)" into them.
  none->SetMainJoin(0);
  auto a = Control();
  page->TransferObjectProperties(page, none, &a, 1);
  EXPECT_EQ(Value(a, "PageFlip"), "");
  EXPECT_EQ(Value(a, "DigitalPressJoin"), "");
  CPanelPushButton* set = Button(page, 0, 0, 10, 10, "Lights");
  set->SetMainJoin(12);
  // A second tree, so that values written for the first button could not be mistaken for those of
  // this one.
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
  // A horizontal line has no height of its own: from (10,50) to (110,50) it is 100 wide and 0
  // high, and gets 8. The vertical one is 80 high and gets the 8 as its width. The direction also
  // picks the style.
  const Case cases[] = {{CRect(10, 50, 110, 50), 10, 50, 100, 8, "107-Horizontal Line"},
                        {CRect(40, 10, 40, 90), 40, 10, 8, 80, "108-Vertical Line"}};
  for (const Case& c : cases) {
    // The line is not put on the page, so the test owns it. Its rectangle is set afterwards, past
    // whatever the factory made of the one given.
    std::unique_ptr<CDrawObj> line(factory.NewObject(4, TRUE, 0, 0, 1, 1));
    ASSERT_NE(line, nullptr);
    line->m_position = c.rect;
    auto control = Control();
    page->TransferObjectProperties(page, line.get(), &control, 4);
    // The result is found twice: as numbers in the record and as text in the tree. Both are
    // checked, since a later step may read either of them.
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
  // The text, font and colour the transfer uses are those of the inactive state, so that state is
  // filled here.
  CDrawObjPropState* state = text->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  state->SetText("Hi");
  ASSERT_NE(state->GetFont(), nullptr);
  // A negative height is the character height in the Windows font record, so -20 becomes size 20.
  // Weight 700 is bold and gives the B tag; italic and underline are set to 0 so that no further
  // tags appear.
  state->GetFont()->lfHeight = -20;
  state->GetFont()->lfWeight = 700;
  state->GetFont()->lfItalic = 0;
  state->GetFont()->lfUnderline = 0;
  // Windows colours have red in the lowest byte, while the label's text has it first: 0x0000FF is
  // written as "#ff0000".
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
  // The clock has no counterpart, so the transfer fills the control's label with "Clock object"
  // and adds a line to the project's log naming the page. The user can then find the place to
  // edit.
  page->TransferObjectProperties(page, clock.get(), &control, 13);
  ASSERT_FALSE(document->GetLog().empty());
  EXPECT_EQ(document->GetLog().back(),
            "ConvertWarning! Page:Main - Clock object found that was not converted. A "
            "Border control was created as place holder. User edit required.");
  EXPECT_EQ(Value(control, "TextLabel"), "Clock object");
  // A property missing from the tree gives null and a warning in the hourglass text, naming both
  // value and property. With no tree at all the answer is null as well.
  EXPECT_EQ(page->SetPropertyValue(control.root.get(), "CornerRadius", "4", FALSE), nullptr);
  EXPECT_EQ(document->GetHourGlassText(), "Warning! Value '4' was not set for 'CornerRadius' property");
  EXPECT_EQ(page->SetPropertyValue(nullptr, "Label", "x", FALSE), nullptr);
}

TEST(ControlScaling, LabelSizesScaleAndNeverVanish) {
  // Each size in the text is scaled by itself, 20 to 30 and 10 to 15, and SIZE in capitals is
  // found too and kept as written. The size 3 at a tenth would be 0.3 and is held at 1; a size
  // without its closing quote leaves the text as it was.
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"20\">a</FONT><FONT SIZE=\"10\">b</FONT>", 1.5),
            "<FONT size=\"30\">a</FONT><FONT SIZE=\"15\">b</FONT>");
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"3\">a</FONT>", 0.1), "<FONT size=\"1\">a</FONT>");
  EXPECT_EQ(qv::document::ScaleLabelSizes("<FONT size=\"3", 2.0), "<FONT size=\"3");
  qv::document::ControlRecord control;
  control.left = 100;
  control.width = 50;
  // A source size of 0 x 0 gives no ratio, so the factor is 1 and the control stays where it is.
  // From 800 x 600 to 400 x 300 it is 0.5, which takes left from 100 to 50 and width from 50 to
  // 25.
  EXPECT_DOUBLE_EQ(qv::document::ScalePastedChild(control, CSize(0, 0), CSize(400, 300)), 1.0);
  EXPECT_EQ(control.left, 100);
  EXPECT_DOUBLE_EQ(qv::document::ScalePastedChild(control, CSize(800, 600), CSize(400, 300)), 0.5);
  EXPECT_EQ(control.left, 50);
  EXPECT_EQ(control.width, 25);
}

}  // namespace

// ---- Sounds on the clipboard ------------------------------------------------------------------

namespace {

// Builds a small uncompressed sound file in memory, so that rate, bits and channels can be chosen
// freely. The number of samples counts per channel, since the data size is samples times the block
// of all channels.
std::vector<BYTE> Wave(int rate, int bits, int channels, int samples) {
  std::vector<BYTE> b = {'R', 'I', 'F', 'F'};
  // Writes the lowest byte first, as the format wants it, whatever the machine's own order is.
  auto put32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
  };
  // The bytes of one sample over all channels: 1 for 8 bits mono, 4 for 16 bits stereo. The byte
  // rate and both sizes in the file are worked out from it, so they agree with each other.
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
  // Lengthens the vector by the whole data part at once. The value 0x80 is silence for 8-bit
  // samples.
  b.resize(b.size() + static_cast<size_t>(samples * block), 0x80);
  return b;
}

// The sound goes straight into the page's list, past AddObject and its checks, so that sounds can
// be placed which the target would refuse. Its page is set by hand for the same reason.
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
  // The three sounds stand for the three outcomes of the paste: a name already there, a join
  // already used, and a format the target doesn't take.
  list.AddTail(AddSound(manager, "tone.wav", 5, Wave(11025, 8, 1, 1102)));
  list.AddTail(AddSound(manager, "hifi.wav", 6, Wave(44100, 16, 2, 441)));
  list.AddTail(AddSound(manager, "odd.wav", 7, Wave(22050, 8, 1, 100)));
  // 1102 samples at 11025 a second last 99.95 milliseconds; the length is cut down to 99 and not
  // rounded to 100.
  EXPECT_EQ(CPrjDoc::GetSoundLength(*dynamic_cast<CSoundObj*>(list.GetHead())), 99);
  source->CopySoundsToClipboard(list);

  auto target = Project("target.qvp");
  EXPECT_EQ(target->FindSoundManagerPage(), nullptr);
  CPrjItem* page = target->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  // The name differs from the copied one in case only and still counts as the same sound. The
  // other sound takes join 6, which hifi.wav brings along.
  AddSound(page, "TONE.wav", 1, Wave(11025, 8, 1, 10));
  AddSound(page, "other.wav", 6, Wave(11025, 8, 1, 10));
  messages.clear();
  EXPECT_EQ(target->PasteSounds(), 1);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "The sound tone.wav already exists.");
  EXPECT_EQ(messages[1],
            "A sound with the same join number already exists, the join number for hifi.wav has been set "
            "to 0.");
  // odd.wav has 22050 samples a second, which is in neither of the two formats listed. The message
  // gives the whole list, taken from the panel in use.
  EXPECT_EQ(messages[2],
            "Could not add sound resource.  The format of this sound resource is not supported by the "
            "target.\nThe following formats are supported by the target:\n\nFormat\tBits\tChannel\t"
            "Frequency (Hz)\n\nPCM\t8\tmono\t11025\nPCM\t16\tstereo\t44100\n");
  // Two sounds were there and one came in. It is added at the tail with its join set to 0, so it
  // doesn't share join 6 with the sound that had it first.
  EXPECT_EQ(page->GetObjectList()->GetCount(), 3);
  auto* pasted = dynamic_cast<CSoundObj*>(page->GetDrawObjList()->GetTail());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetSoundName(), "hifi.wav");
  EXPECT_EQ(pasted->GetMainJoin(), 0);
}

// Push buttons on one join share their feedback setting: a button's
// setting is taken over by every other push button of the project on its
// join, whatever the page; other joins, other kinds of object and a button
// without a join are left as they are.
TEST_F(PageOpsTest, PushButtonsOnOneJoinTakeOverTheFeedbackSettingOfOneOfThem) {
  auto document = Project("feedback.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* lights = document->CreatePageItem("Lights", FALSE);
  CPanelPushButton* chosen = Button(main, 0, 0, 20, 20);
  CPanelPushButton* sameJoin = Button(lights, 0, 0, 20, 20);
  CPanelPushButton* otherJoin = Button(main, 30, 0, 50, 20);
  CPanelPushButton* noJoin = Button(lights, 30, 0, 50, 20);
  // An object of another kind on the same join 5; it must neither take over the setting nor pass
  // its own on.
  CDrawObj* gauge = CQWNObjectFactory().NewObject(6, TRUE, 0, 30, 40, 50);
  ASSERT_NE(gauge, nullptr);
  main->GetObjectList()->AddTail(gauge);
  gauge->SetPageItem(main);
  chosen->SetMainJoin(5);
  sameJoin->SetMainJoin(5);
  otherJoin->SetMainJoin(6);
  gauge->SetMainJoin(5);
  // All five start at 1, so a value that differs later shows who was changed. noJoin is left
  // without a join.
  for (CDrawObj* object : std::vector<CDrawObj*>{chosen, sameJoin, otherJoin, noJoin, gauge}) object->m_nOptionA = 1;
  // Reads the field itself and not the getter of the push button, so the gauge can be compared in
  // the same list.
  auto feedbacks = [&] {
    std::vector<int> values;
    for (CDrawObj* object : std::vector<CDrawObj*>{chosen, sameJoin, otherJoin, noJoin, gauge})
      values.push_back(object->m_nOptionA);
    return values;
  };
  chosen->SetFeedbackType(3);
  document->SyncFeedbackTypeByJoin(chosen);
  // chosen and sameJoin have 3 although they are on different pages. otherJoin has another join,
  // noJoin has none, and the gauge on join 5 is no push button, so these keep their 1.
  EXPECT_EQ(feedbacks(), (std::vector<int>{3, 3, 1, 1, 1}));
  // A button without a join, or no object, changes nobody.
  noJoin->SetFeedbackType(2);
  document->SyncFeedbackTypeByJoin(noJoin);
  document->SyncFeedbackTypeByJoin(nullptr);
  EXPECT_EQ(feedbacks(), (std::vector<int>{3, 3, 1, 2, 1}));
  // Nor does an object other than a push button on the join.
  gauge->m_nOptionA = 4;
  document->SyncFeedbackTypeByJoin(gauge);
  EXPECT_EQ(feedbacks(), (std::vector<int>{3, 3, 1, 2, 4}));
}

TEST_F(PageOpsTest, TheSoundManagerPageComesAndGoesWithItsSounds) {
  auto source = Project("s1.qvp");
  CPrjItem* manager = source->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  CObList list;
  list.AddTail(AddSound(manager, "tone.wav", 5, Wave(11025, 8, 1, 50)));
  source->CopySoundsToClipboard(list);
  auto target = Project("s2.qvp");
  // The target has no sound-manager page yet, so the paste makes one. The answer counts the sound
  // and not the page.
  EXPECT_EQ(target->PasteSounds(), 1);
  CPrjItem* page = target->FindSoundManagerPage();
  ASSERT_NE(page, nullptr);
  CObList sounds;
  sounds.AddTail(page->GetDrawObjList()->GetHead());
  // Taking away the last sound removes the page too. One undo brings both back, and the page must
  // be the same object as before, since the pointer held by the test is compared.
  target->DeleteSoundObjects(sounds);
  EXPECT_EQ(target->FindSoundManagerPage(), nullptr);
  target->Undo();
  ASSERT_EQ(target->FindSoundManagerPage(), page);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  // The paste that made the page is one step with it: its undo takes the
  // page away with the sound, its redo brings both back.
  target->Undo();
  EXPECT_EQ(target->FindSoundManagerPage(), nullptr);
  target->Redo();
  ASSERT_NE(target->FindSoundManagerPage(), nullptr);
  EXPECT_EQ(target->FindSoundManagerPage()->GetObjectList()->GetCount(), 1);
  // A paste whose every sound is refused makes no page.
  auto refusing = Project("s3.qvp");
  // The refused sound comes from the source project, whose clipboard copy replaces the earlier
  // one. The new project must stay without a page and without an undo step, so the page can't be
  // made before a sound has been accepted.
  CObList odd;
  odd.AddTail(AddSound(manager, "odd.wav", 7, Wave(22050, 8, 1, 100)));
  source->CopySoundsToClipboard(odd);
  messages.clear();
  EXPECT_EQ(refusing->PasteSounds(), 0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(refusing->FindSoundManagerPage(), nullptr);
  EXPECT_EQ(refusing->GetUndoHistory()->GetUndoCount(), 0);
  // A damaged block is refused.
  qv::ui::SetClipboardData("QWN32.Sound", {'Q', 'W', 'S', 'D', 1, 0, 0, 0, 3, 0, 0, 0, 1});
  messages.clear();
  EXPECT_EQ(target->PasteSounds(), 0);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

// ---- Preview pictures ---------------------------------------------------------------------------

namespace {

// A file that can't be opened gives an empty vector, so callers check the size before looking at
// the bytes. The extra parentheses keep the line from being read as the declaration of a function.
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
  // The same subpage is placed twice, yet the .ref file holds its name once, as the expected
  // "Menu\n" shows.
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
  // The default picture being there is what makes the page keep pictures; its content doesn't
  // matter. The text "old" lets the test see that the file was written anew, as it is no picture.
  std::ofstream(d) << "old";
  main->UpdatePreviewImages(FALSE);
  for (const char* kind : {"D", "I", "A"}) {
    const std::vector<BYTE> bytes = ReadAll(folder + "/Main{Home.qvp}" + kind + ".jpg");
    ASSERT_GE(bytes.size(), 2u) << kind;
    // A JPEG file starts with FF D8, so these two bytes tell a real picture from the old text.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
  }
  const std::vector<BYTE> list = ReadAll(folder + "/Main.ref");
  EXPECT_EQ(std::string(list.begin(), list.end()), "Menu\n");
  std::ofstream(folder + "/Main{Home.qvp}I-Lock.jpg") << "lock";
  // With TRUE the pictures are removed instead of drawn. The lock picture, made by hand just
  // before, goes with the others.
  main->UpdatePreviewImages(TRUE);
  for (const char* name : {"D", "I", "A", "I-Lock"})
    EXPECT_FALSE(std::filesystem::exists(folder + "/Main{Home.qvp}" + name + ".jpg")) << name;
  // Marking the page as the preview page draws its pictures again.
  std::ofstream(d) << "old";
  // Marking the page writes its name into the project data and draws the pictures again, because
  // the file put back on the line before makes it a page that has one.
  document->TogglePreviewPage(main);
  EXPECT_EQ(std::string(document->GetPrjData()->m_strPreviewPage.GetString()), "Main");
  const std::vector<BYTE> redrawn = ReadAll(d);
  ASSERT_GE(redrawn.size(), 2u);
  EXPECT_EQ(redrawn[0], 0xFF);
  // A page of no size gets no picture.
  main->SetPageSize(0, 0);
  // The size is asked for before drawing, and the answer is false when there is nothing to draw.
  EXPECT_FALSE(main->WritePreviewImage(CString(d.c_str())));
}

// The project's own picture beside its file shows the page marked as the
// project's preview page, in that page's size and colours, and goes when
// no page is marked.
TEST_F(PageOpsTest, TheProjectPictureFollowsTheMarkedPreviewPage) {
  auto document = Project("Tour.qvp");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  main->SetPageSize(64, 48);
  main->GetPageData()->m_crBack = RGB(0x20, 0x60, 0xC0);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->SetPageSize(32, 16);
  const std::string picture = File("Tour.jpg");
  // Gives (0, 0) when the file is missing or can't be read as a JPEG, so the steps below can use
  // that size for "no picture".
  auto pictureSize = [&]() {
    qv::image::Image image;
    if (!std::filesystem::exists(picture) || !qv::image::Load(picture, qv::image::Format::Jpeg, image))
      return CSize(0, 0);
    return CSize(image.Width(), image.Height());
  };
  struct Step {
    CPrjItem* toggled;
    CSize expected;  // (0, 0): no picture
  };
  // Marking another page moves the mark and draws the picture in that page's size. Toggling the
  // marked page once more takes the mark away and the file with it, and the last step shows that a
  // picture can come back after that.
  const Step steps[] = {{main, {64, 48}}, {other, {32, 16}}, {other, {0, 0}}, {main, {64, 48}}};
  for (const Step& step : steps) {
    document->TogglePreviewPage(step.toggled);
    EXPECT_EQ(pictureSize(), step.expected) << step.toggled->GetPageName().GetString();
  }
  // The page's background colour, not black and white.
  qv::image::Image written;
  ASSERT_TRUE(qv::image::Load(picture, qv::image::Format::Jpeg, written));
  const qv::image::Rgba corner = written.Pixel(2, 2);
  // JPEG doesn't keep colours exactly, hence the margin of 12. The three parts are far enough
  // apart for swapped red and blue to be noticed.
  EXPECT_NEAR(corner.r, 0x20, 12);
  EXPECT_NEAR(corner.g, 0x60, 12);
  EXPECT_NEAR(corner.b, 0xC0, 12);
  // A page that is not the preview page leaves the picture as it is.
  other->WriteProjectPreviewImage(CString());
  EXPECT_EQ(pictureSize(), CSize(64, 48));
}

// The project's picture shows the page without the design marks of its
// groups, whatever the views show; the views keep showing them.
TEST_F(PageOpsTest, TheProjectPictureLeavesOutTheGroupMarks) {
  auto document = Project("Marks.qvp", "DOC-KEYS");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  main->SetPageSize(120, 60);
  CQWNObjectFactory factory;
  std::vector<CDrawObj*> images;
  // Two images side by side, at 10 to 50 and 60 to 100, so both lie within the 120 x 60 page and
  // the marks of their group have room to show.
  for (int i = 0; i < 2; ++i) {
    CDrawObj* image = factory.NewObject(19, TRUE, 10 + 50 * i, 10, 50 + 50 * i, 50);
    ASSERT_NE(image, nullptr);
    image->SetPageItem(main);
    ASSERT_EQ(main->AddObject(image), 1);
    images.push_back(image);
  }
  ASSERT_NE(main->CreateGroup(images), nullptr);
  CModelHost& program = *document->GetModelHost();
  // The display marks belong to the program and not to this project, so they are put back however
  // the test ends, also when an ASSERT leaves early. The host must stay the first member, as the
  // two that follow are read from it.
  struct MarksKept {
    CModelHost& program;
    bool joins = qv::objects::DisplaysJoins(&program), groups = qv::objects::DisplaysGroups(&program);
    ~MarksKept() { qv::objects::SetDisplayMarks(program, joins, groups); }
  } kept{program};
  const std::string plain = File("plain.jpg"), marked = File("marked.jpg");
  qv::objects::SetDisplayMarks(program, false, false);
  ASSERT_TRUE(main->WritePreviewImage(CString(plain.c_str())));
  qv::objects::SetDisplayMarks(program, false, true);
  ASSERT_TRUE(main->WritePreviewImage(CString(marked.c_str())));
  // Without this the comparison further down would prove nothing: if the marks didn't show in any
  // picture, both files would be alike anyway.
  ASSERT_NE(ReadAll(plain), ReadAll(marked));  // the marks show in a picture drawn with them
  document->TogglePreviewPage(main);
  // The groups are switched on at this moment, and the picture still equals the one drawn without
  // marks. The last check shows that the setting was put back after the drawing.
  EXPECT_EQ(ReadAll(File("Marks.jpg")), ReadAll(plain));
  EXPECT_TRUE(qv::objects::DisplaysGroups(&program));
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
  // A and B flip to each other, the first page flips to C and shows Sub, and Lone is referred to
  // by nobody. Each of the cases below rests on one of these links.
  Button(a, 0, 0, 10, 10, "B");
  Button(b, 0, 0, 10, 10, "A");
  Button(main, 0, 0, 10, 10, "C");
  main->AddSubpageReference(sub, 0, 0, nullptr);
  // Keeps the lists alive to the end of the test. The lambda gives out references, which stay good
  // as the vector grows because it holds pointers and not the lists themselves.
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
  // The first page is refused, but the two others of the same call are still switched off. Their
  // flips to each other don't raise the question, since neither page is compiled any more.
  EXPECT_EQ(main->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(a->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(b->GetPageData()->m_bCompile, 0);
  // Brings the pages left out by the call above back into the compile, which the next case needs
  // as its start.
  document->Undo();
  EXPECT_EQ(a->GetPageData()->m_bCompile, 1);
  // C is flipped to from the compiled first page: the question; Cancel
  // stops before the subpages (no notice).
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  // The question comes for C because the first page, which stays compiled, flips to it. Cancel
  // ends the whole call: C keeps its flag, and Sub is not even looked at, so there is one message
  // and not two.
  EXPECT_EQ(document->SetPagesCompileFlag(list({c, sub}), FALSE), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The page 'C' is currently referenced as a page flip.\nTurning off compilation may break "
            "page flips.\n\nDo you wish to do it anyway?");
  EXPECT_EQ(c->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(sub->GetPageData()->m_bCompile, 1);
  // A subpage a compiled page shows stays compiled, with one notice.
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // Yes answers questions but can't force a subpage out: Sub is shown by the compiled first page
  // and stays. Lone goes, since no page shows it.
  EXPECT_EQ(document->SetPagesCompileFlag(list({sub, lone}), FALSE), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The Subpage(s) is currently referenced\nand must be compiled");
  EXPECT_EQ(sub->GetPageData()->m_bCompile, 1);
  EXPECT_EQ(lone->GetPageData()->m_bCompile, 0);
  // The answer is 1 while both subpages have the display mode they were made with, 2 once one of
  // them has another mode, and 3 when the selection is an ordinary page.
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
  // Taken now, because the conversion drops the video and its pointer must not be used after that.
  const CString videoName = video->GetTypeName();
  AddSound(page, "tone.wav", 3, Wave(11025, 8, 1, 20));
  CPanelPushButton* kept = Button(page, 400, 300, 480, 360);
  // The project moves to a panel without videos and sounds.
  document->SetPanelType("QV-3500");
  Use("QV-3500");
  document->RebuildValidObjectTypes();
  document->GetPrjData()->m_bResizeApplyToPages = 1;
  document->GetPrjData()->m_nResizeMode = 2;
  // The new size and panel come first, the old ones after them. From 800 x 600 to 640 x 480 the
  // factor is 0.8, which takes the button from 400,300 to 320,240.
  page->ConvertToPanel(640, 480, 3, "QV-3500", 800, 600, 3, "DOC-PAGES", 1, nullptr);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
  EXPECT_EQ(kept->m_position.left, 320);
  EXPECT_EQ(kept->m_position.top, 240);
  const CStringArray& objects = document->GetUnsupportedObjects();
  std::vector<CString> reported;
  for (INT_PTR i = 0; i < objects.GetSize(); ++i) reported.push_back(objects[i]);
  ASSERT_EQ(reported.size(), 2u);
  // The video is reported by the name of its kind and the sound by its own name. Both are in the
  // order in which they stood on the page.
  EXPECT_EQ(reported[0], videoName);
  EXPECT_EQ(reported[1], "tone.wav");
}

TEST_F(PageOpsTest, UndoOfAPasteIntoAnotherProjectAndRedo) {
  auto source = Project("a.qvp");
  CPrjItem* page = source->CreatePageItem("Main", FALSE);
  CObList list;
  list.AddTail(page);
  // The page is called "Main", so the name is matched without regard to case. The failed copy of
  // an unknown name answers 0 and leaves the clipboard alone, as the paste still finds the page.
  source->CopyPageByName("main");
  EXPECT_EQ(source->CopyPageByName("nothing"), 0);
  auto target = Project("b.qvp");
  EXPECT_EQ(target->PastePages(nullptr, FALSE, nullptr), 1);
  EXPECT_EQ(Names(*target), (std::vector<CString>{"Main"}));
  // The undo is the target project's own; the source is not touched by it. The pasted page goes
  // completely, and the redo brings it back under the same name.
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
    // An ordinary page before each popup, so that the index given to GetPopupWindow can't be a
    // place in the whole page list: index 2 must be P3, and index 3 is past the end.
    document->CreatePageItem(CString(name) + " page", FALSE);
    CPrjItem* popup = document->CreatePageItem(name, TRUE);
    popup->GetPageData()->m_popup[0] = 1;
    // The second and third popup fields are the left and top at which the reference is placed: 30
    // and 40, as the rectangle shows below.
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
  // Kept to show that undo and redo work on one and the same reference and don't make a new one
  // each time.
  CDrawObj* placed = References(page).at(0);
  page->TogglePopupWindow(1);
  EXPECT_EQ(page->HasPopupReference("P2"), 0);
  // The reference left the page: the history keeps its placing and its
  // removal, both on the same reference (the removal keeps it).
  EXPECT_EQ(page->GetUndoHistory()->GetUndoNames(), (std::vector<CString>{"Delete Objects", "Draw Object"}));
  // The first undo takes back the removal, so the reference is on the page again. The second takes
  // back its placing, and the redo after that places it once more.
  page->Undo();
  EXPECT_EQ(page->HasPopupReference("P2"), 1);
  EXPECT_EQ(References(page).at(0), placed);  // the same reference back
  page->Undo();
  EXPECT_EQ(page->HasPopupReference("P2"), 0);
  page->Redo();
  EXPECT_EQ(References(page).at(0), placed);

  auto widget = std::make_unique<CWidget>(document.get());
  widget->m_strName = "Clock";
  widget->m_nLeft = 5;
  widget->m_nTop = 6;
  // The project data take the widget over. The index used by ToggleWidget is the place in this
  // list: "Clock" is 0 and "Hidden" is 1.
  document->GetPrjData()->m_widgets.Add(std::move(widget));
  auto hidden = std::make_unique<CWidget>(document.get());
  hidden->m_strName = "Hidden";
  hidden->m_nLeft = -1;
  document->GetPrjData()->m_widgets.Add(std::move(hidden));
  // The count is the measure for the widget calls: the one with a left of -1 must not change it,
  // and placing and removing the other must come back to it.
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
  // Group, snapshot and the step back are made first, so that the release has each of these to
  // clear away and the zeros below mean something.
  page->CreateGroup({a, b});
  page->TakeSnapshot();
  page->SnapBackInsidePage();
  page->ReleaseContents();
  EXPECT_EQ(page->GetGroupCount(), 0);
  EXPECT_EQ(page->GetSnapshotCount(), 0);
  EXPECT_EQ(page->GetUndoHistory(), nullptr);
  // The button is read after the release, so the objects themselves must outlive ReleaseContents;
  // what they lose is their membership of the group.
  EXPECT_EQ(a->m_groupIds.GetSize(), 0);
}

}  // namespace

// ---- Image resources on the clipboard and deleting resources ------------------------------------

namespace {

// The project takes the item over, and the returned pointer is for looking at it. The bytes
// needn't be a real picture: these tests compare them as they are.
CResourceItem* AddImage(CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
  auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
  item->SetData(std::move(bytes));
  return static_cast<CResourceItem*>(document.AddItem(std::move(item)));
}

// A missing image gives an empty vector, so a comparison with the expected byte fails instead of
// following a null pointer.
std::vector<BYTE> ImageBytes(CPrjDoc& document, const char* name) {
  CResourceItem* item = document.FindResource(CResourceItem::kImage, name);
  return item ? item->GetData() : std::vector<BYTE>{};
}

}  // namespace

TEST_F(PageOpsTest, PastedImagesReplaceTheirNamesakesWithOneQuestionForAll) {
  auto source = Project("images-source.qvp");
  auto target = Project("images-target.qvp");
  std::vector<CResourceItem*> copied;
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
    // The byte tells whose image it is: 1 from the source, 2 from the target, 3 for the one that
    // is new. After a paste the content alone shows whether an image was replaced.
    copied.push_back(AddImage(*source, name, {1}));
    AddImage(*target, name, {2});
  }
  AddImage(*source, "fresh.bmp", {3});
  copied.push_back(source->FindResource(CResourceItem::kImage, "fresh.bmp"));
  source->CopyImagesToClipboard(copied);
  int asked = 0;
  qv::document::WindowServices services;
  services.confirmFileReplace = [&](const CString& name, const CString& kind, BOOL& applyToAll) {
    ++asked;
    // The name is checked in the hook because the question may come for the first clash only; with
    // "apply to all" set there, b.bmp and c.bmp are replaced without asking.
    EXPECT_EQ(name, "a.bmp");
    EXPECT_EQ(kind, "image");
    applyToAll = TRUE;
    return IDOK;
  };
  // The context gets a copy of the services. A hook changed later has to be handed over again,
  // which is done before the third paste.
  context.windows = services;
  // Three replaced images and one new one make 4. When the answer is No, further down, the count
  // is 1, as images that were kept don't count.
  EXPECT_EQ(target->PasteImages(), 4);
  context.windows = {};
  EXPECT_EQ(asked, 1);
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    EXPECT_EQ(ImageBytes(*target, name), std::vector<BYTE>{1}) << name;
  EXPECT_EQ(ImageBytes(*target, "fresh.bmp"), std::vector<BYTE>{3});
  // One undo step brings the project's own images back.
  target->Undo();
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    EXPECT_EQ(ImageBytes(*target, name), std::vector<BYTE>{2}) << name;
  EXPECT_EQ(target->FindResource(CResourceItem::kImage, "fresh.bmp"), nullptr);

  // Without windows the question is a message box; No keeps the image.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  // The clipboard still has the four images, so the same paste can be run again without a new
  // copy.
  EXPECT_EQ(target->PasteImages(), 1);  // only the fresh one
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "a.bmp already exists. Would you like to replace with new image?");
  EXPECT_EQ(messages.size(), 3u);  // every clash is asked without "Apply to all."
  EXPECT_EQ(ImageBytes(*target, "a.bmp"), std::vector<BYTE>{2});

  // No with "Apply to all." keeps every image of the project, and no
  // second image of a name comes in.
  target->Undo();
  asked = 0;
  services.confirmFileReplace = [&](const CString&, const CString&, BOOL& applyToAll) {
    ++asked;
    applyToAll = TRUE;
    return IDNO;
  };
  context.windows = services;
  EXPECT_EQ(target->PasteImages(), 1);
  context.windows = {};
  EXPECT_EQ(asked, 1);
  // A search by name would stop at the first hit. Going through all resources shows that the
  // refused b.bmp was not added as a second one beside the project's own.
  int named = 0;
  CPrjDocIterator it(target.get());
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    named += item->GetFileName() == "b.bmp" ? 1 : 0;
  EXPECT_EQ(named, 1);
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    EXPECT_EQ(ImageBytes(*target, name), std::vector<BYTE>{2}) << name;
}

TEST_F(PageOpsTest, DeletingResourcesAsksForThoseInUseAndIsOneUndoStep) {
  auto document = Project("delete-res.qvp");
  CResourceItem* unused = AddImage(*document, "free.bmp", {1});
  CResourceItem* used = AddImage(*document, "used.bmp", {2});
  CResourceItem* last = AddImage(*document, "last.bmp", {3});
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPanelPushButton* button = Button(page, 0, 0, 40, 40);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  // The name and the binding are both set, and the binding is what counts as a use. The check on
  // the reference count makes sure that the question about used.bmp will really come.
  state->SetImageName("used.bmp");
  ASSERT_NE(state->GetImageContainer(), nullptr);
  state->GetImageContainer()->SetResourceItem(used, TRUE);
  ASSERT_NE(used->GetObjectRefCount(), 0);
  // No at the one in use stops there; the one before is deleted.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // The resources are taken in the order given: free.bmp goes without a question, No at used.bmp
  // ends the call, and last.bmp stays although nobody uses it. The answer is the number deleted.
  EXPECT_EQ(document->DeleteResources({unused, used, last}), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Resource used.bmp is still being used by one or more objects in this project. Are you sure "
            "you want to delete it ?\n");
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "free.bmp"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "last.bmp"), nullptr);
  document->Undo();
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "free.bmp"), nullptr);
  // Yes deletes both in one step.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // Counted anew after the undo, so that the two deletions can be seen to add exactly one step.
  // One undo must then bring back both.
  const int steps = document->GetUndoHistory()->GetUndoCount();
  EXPECT_EQ(document->DeleteResources({used, last}), 2);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "used.bmp"), nullptr);
  document->Undo();
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "used.bmp"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "last.bmp"), nullptr);
}

// Replacing a resource: the replacement takes its place wherever it is
// used, as one undo step; a replacement named as another resource of the
// project (any case) is refused with its message and changes nothing.
TEST_F(PageOpsTest, AResourceReplacedWithUndoTakesItsUsersAndANameTakenIsRefused) {
  auto document = Project("replace-res.qvp");
  CResourceItem* old = AddImage(*document, "old.bmp", {1});
  AddImage(*document, "taken.bmp", {2});
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CDrawObjPropState* state = Button(page, 0, 0, 40, 40)->GetInactivePropState(-1);
  state->SetImageName("old.bmp");
  ASSERT_NE(state->GetImageContainer(), nullptr);
  state->GetImageContainer()->SetResourceItem(old, TRUE);
  const int steps = document->GetUndoHistory()->GetUndoCount();
  // Makes a replacement that is not part of the project yet. It is handed over when the replacing
  // is called, so the test keeps no pointer to it.
  auto named = [&](const char* name, BYTE byte) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    item->SetData({byte});
    return item;
  };
  messages.clear();
  // The refusal comes before anything is changed: there is no undo step, the button still holds
  // the old picture, and the resource that has the name keeps its byte 2.
  EXPECT_EQ(document->ReplaceResourceWithUndo(old, named("TAKEN.bmp", 5)), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"The selected resource name already exists in the project.  Either "
                                               "remove the existing resource or rename the replacement graphic "
                                               "resource."});
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
  EXPECT_EQ(state->GetImageContainer()->GetResourceItem(), old);
  EXPECT_EQ(ImageBytes(*document, "taken.bmp"), std::vector<BYTE>{2});

  EXPECT_EQ(document->ReplaceResourceWithUndo(old, named("new.bmp", 7)), 1);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "old.bmp"), nullptr);
  EXPECT_EQ(ImageBytes(*document, "new.bmp"), std::vector<BYTE>{7});
  // The button's container points to the new resource without being touched by the test, so the
  // replacing itself goes through the users of the old one.
  EXPECT_EQ(state->GetImageContainer()->GetResourceItem(), document->FindResource(CResourceItem::kImage, "new.bmp"));
  document->Undo();
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "new.bmp"), nullptr);
  // The undo brings back the same object and not a copy, since the pointer from the start is
  // compared. The button's container is bound to it again as well.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "old.bmp"), old);
  EXPECT_EQ(state->GetImageContainer()->GetResourceItem(), old);
}

// The sound and Flash-file replace questions: asked for a resource of
// their own kind and name (any case) other than the one skipped; only Yes
// goes on.
TEST_F(PageOpsTest, SoundAndSwfReplaceQuestionsAskOnlyForANamesakeOfTheirKind) {
  auto document = Project("confirm-res.qvp");
  auto add = [&](int type, const char* name) {
    auto item = std::make_unique<CResourceItem>(document.get(), type, CString(name), FALSE);
    item->SetData({1});
    return static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  };
  CResourceItem* bell = add(CResourceItem::kSound, "bell.wav");
  CResourceItem* intro = add(CResourceItem::kFlash, "intro.swf");
  add(CResourceItem::kImage, "pic.bmp");
  // The message quotes the name as it was asked for, in capitals here, and not as the resource has
  // it.
  const std::string sound = "Sound 'BELL.WAV' already exists. Would you like to replace with new sound?";
  const std::string swf = "Swf 'intro.swf' already exists. Would you like to replace with new swf?";
  // The last column is empty where no question may come. Those rows answer No and still expect 1,
  // which can only hold if the answer was never asked for.
  const struct {
    const char* name;
    bool swf;
    // The resource to leave out of the search, so that replacing one under its own name is not
    // taken for a clash with itself.
    const CResourceItem* self;
    int answer;
    int expected;
    std::string asked;
  } cases[] = {
      {"BELL.WAV", false, nullptr, IDYES, 1, sound},    {"BELL.WAV", false, nullptr, IDNO, 0, sound},
      {"BELL.WAV", false, nullptr, IDCANCEL, 0, sound}, {"BELL.WAV", false, bell, IDNO, 1, ""},
      {"pic.bmp", false, nullptr, IDNO, 1, ""},         {"intro.swf", true, nullptr, IDYES, 1, swf},
      {"intro.swf", true, nullptr, IDCANCEL, 0, swf},   {"intro.swf", true, intro, IDNO, 1, ""},
      {"bell.wav", true, nullptr, IDNO, 1, ""},
  };
  for (const auto& c : cases) {
    // Copied into a local so that the hook holds the value itself and not a reference into the
    // table.
    const int given = c.answer;
    answer = [given](const qv::ui::MessageBoxRequest&) { return given; };
    messages.clear();
    const int result =
        c.swf ? document->ConfirmSwfReplace(c.name, c.self) : document->ConfirmSoundReplace(c.name, c.self);
    EXPECT_EQ(result, c.expected) << c.name << " " << c.answer;
    EXPECT_EQ(messages, c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked}) << c.name;
  }
}

TEST_F(PageOpsTest, SoundJoinsAndNamesOfTheSoundManagerPage) {
  auto document = Project("sound-joins.qvp");
  CPrjItem* page = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  const BYTE wave[4] = {0, 0, 0, 0};
  struct Sound {
    const char* name;
    int join;
  };
  for (const Sound& s : {Sound{"door.wav", 12}, Sound{"bell.wav", 0}, Sound{"chime.wav", 12}, Sound{"horn.wav", 5}}) {
    auto* sound = new CSoundObj(s.name, wave, sizeof wave);
    sound->SetMainJoin(s.join);
    ASSERT_EQ(page->AddObject(sound), 1);
    sound->SetPageItem(page);
  }
  CObList joins;
  EXPECT_EQ(page->CollectSoundJoins(joins), 1);
  std::vector<int> numbers;
  for (POSITION pos = joins.GetHeadPosition(); pos;) {
    // The entries are made for the caller, who has to free them; the unique_ptr does so at the end
    // of each round.
    std::unique_ptr<CJoinNumber> join(dynamic_cast<CJoinNumber*>(joins.GetNext(pos)));
    numbers.push_back(join->GetNumber());
  }
  // The joins come in the order of the page. The bell's 0 is left out as no join, and 12 is listed
  // twice because two sounds have it.
  EXPECT_EQ(numbers, (std::vector<int>{12, 12, 5}));
  struct Case {
    const char* name;
    int join;
    int found;
    BOOL clash;
  };
  // From the topmost sound down: the clash counts the sounds passed.
  for (const Case& c : {Case{"DOOR.WAV", 0, 1, FALSE}, Case{"door.wav", 12, 1, TRUE}, Case{"horn.wav", 12, 1, FALSE},
                        Case{"none.wav", 5, 0, TRUE}, Case{"none.wav", 7, 0, FALSE}}) {
    // The sounds are searched from horn.wav down to door.wav. For door.wav with 12 the chime is
    // passed on the way and gives the clash; horn.wav with 12 is found first, so no sound has been
    // passed. Join 0 clashes with nobody, not even the bell.
    BOOL clash = FALSE;
    EXPECT_EQ(page->FindSoundObject(c.name, c.join, clash), c.found) << c.name << " " << c.join;
    EXPECT_EQ(clash, c.clash) << c.name << " " << c.join;
  }
  CPrjItem* empty = document->CreatePageItem("Empty", FALSE);
  CObList none;
  EXPECT_EQ(empty->CollectSoundJoins(none), 0);
}

// The push buttons of one join share one feedback type: the given
// button's goes to the page's other buttons of its join, and nothing else
// moves (a sound of the join is no button).
TEST_F(PageOpsTest, TheButtonsOfAJoinTakeTheFeedbackTypeOfOne) {
  auto document = Project("join-shared.qvp");
  // The first row changes the two buttons on join 12 that have 2 and 4, and the button on join 7
  // keeps its 1. In the second row one of them has the value already, so the count is 1: it counts
  // changes and not buttons on the join.
  struct Case {
    const char* what;
    std::vector<int> joins;     // the page's buttons'; the first is given
    std::vector<int> feedback;  // before
    int changed;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"the join's other buttons", {12, 12, 7, 12}, {3, 2, 1, 4}, 2, {3, 3, 1, 3}},
      {"one that has it already", {12, 12, 7, 12}, {2, 2, 1, 4}, 1, {2, 2, 1, 2}},
      {"none left to change", {12, 12, 7}, {1, 1, 3}, 0, {1, 1, 3}},
      {"join 0 changes no button", {0, 0, 12}, {3, 1, 1}, 0, {3, 1, 1}},
  };
  for (const Case& c : cases) {
    // A new page for each row in the same project. The field is shared within one page here, so
    // buttons left on the earlier pages don't disturb the counts.
    CPrjItem* page = document->CreatePageItem(c.what, FALSE);
    ASSERT_NE(page, nullptr);
    std::vector<CPanelPushButton*> buttons;
    for (size_t i = 0; i < c.joins.size(); ++i) {
      const int x = 10 + 60 * static_cast<int>(i);
      auto* button = new CPanelPushButton(CRect(x, 10, x + 50, 40), TRUE);
      button->SetMainJoin(c.joins[i]);
      button->SetFeedbackType(c.feedback[i]);
      ASSERT_EQ(page->AddObject(button), 1);
      buttons.push_back(button);
    }
    const BYTE wave[4] = {0, 0, 0, 0};
    auto* sound = new CSoundObj("beep.wav", wave, sizeof wave);
    sound->SetMainJoin(12);
    ASSERT_EQ(page->AddObject(sound), 1);
    // Adding the objects has marked the page as changed. The mark is cleared so that it shows
    // afterwards whether the sync itself changed anything; with a count of 0 it must stay clear.
    page->SetModified(FALSE);
    EXPECT_EQ(page->SyncJoinSharedField(buttons[0]), c.changed) << c.what;
    std::vector<int> after;
    for (CPanelPushButton* button : buttons) after.push_back(button->GetFeedbackType());
    EXPECT_EQ(after, c.after) << c.what;
    EXPECT_EQ(page->IsModified(), c.changed != 0 ? TRUE : FALSE) << c.what;
    // Given a sound of the join, or nothing: no change.
    EXPECT_EQ(page->SyncJoinSharedField(sound), 0) << c.what;
    EXPECT_EQ(page->SyncJoinSharedField(nullptr), 0) << c.what;
  }
}

// A scripted control's items go with it through a conversion: scaled with
// it while the target holds it, taken off the page when it does not (they
// would be left without their control).
TEST_F(PageOpsTest, AScriptedControlsItemsAreConvertedWithItOrGoWithIt) {
  struct Case {
    const char* what;
    const char* target;
    int width, height;
    bool controlKept;
  };
  const Case cases[] = {{"scaled to half the size", "DOC-SCRIPT-SMALL", 400, 300, true},
                        {"moved to a panel without scripted controls", "DOC-SCRIPT-NONE", 400, 300, false}};
  // Rectangles are compared as text, so a failure prints the four numbers.
  auto at = [](const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each round, because the round before has left its target panel in use.
    Use("DOC-SCRIPT");
    auto document = Project(std::string("script-") + c.target + ".qvp", "DOC-SCRIPT");
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    CDrawObj* made = CQWNObjectFactory().NewObject(35, TRUE, 100, 100, 300, 200);
    auto* control = dynamic_cast<CScript*>(made);
    ASSERT_NE(control, nullptr);
    control->SetObjectName("Meter");
    control->SetPageItem(page);
    ASSERT_EQ(page->AddObject(control), 1);
    std::vector<CDrawObj*> items;
    for (const char* name : {"Meter|needle", "Meter|scale"}) {
      CPanelPushButton* item = Button(page, 120, 120, 180, 160);
      // Three things tie an item to its control: the mark, a name that starts with the control's
      // name, and the entry in the control's list of child names.
      item->m_bScriptChild = 1;
      item->SetObjectName(name);
      control->AddChildName(name);
      items.push_back(item);
    }
    CPanelPushButton* other = Button(page, 400, 300, 480, 360);
    EXPECT_EQ(page->FindScriptItem("Meter|scale"), items[1]);
    // Items are found by their exact name, unlike sounds and pages, where case doesn't count. The
    // control's own name finds nothing, as the search is for items alone.
    EXPECT_EQ(page->FindScriptItem("meter|scale"), nullptr);
    EXPECT_EQ(page->FindScriptItem("Meter"), nullptr) << "the control is no item";

    document->SetPanelType(c.target);
    Use(c.target);
    document->RebuildValidObjectTypes();
    document->GetPrjData()->m_bResizeApplyToPages = 1;
    document->GetPrjData()->m_nResizeMode = 2;
    // From 800 x 600 to 400 x 300 everything is halved: the control goes from 100,100,300,200 to
    // 50,50,150,100 and its items from 120,120,180,160 to 60,60,90,80.
    page->ConvertToPanel(c.width, c.height, 3, c.target, 800, 600, 3, "DOC-SCRIPT", 1, nullptr);

    std::vector<CDrawObj*> left;
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      left.push_back(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
    EXPECT_EQ(at(other->m_position), "200,150,240,180");
    if (c.controlKept) {
      EXPECT_EQ(left, (std::vector<CDrawObj*>{control, items[0], items[1], other}));
      EXPECT_EQ(at(control->m_position), "50,50,150,100");
      for (CDrawObj* item : items) EXPECT_EQ(at(item->m_position), "60,60,90,80");
      // The control must still find both items after the conversion, and not just have them beside
      // it on the page.
      EXPECT_EQ(control->GetChildObjects().GetCount(), 2);
    } else {
      // The items are push buttons, a kind the target does take, as the other button shows. They
      // go only because their control goes.
      EXPECT_EQ(left, std::vector<CDrawObj*>{other});
      EXPECT_EQ(page->FindScriptItem("Meter|needle"), nullptr);
    }
  }
}

TEST_F(PageOpsTest, TheElapsedTimeIsCountedFromTheOpeningInHoursMinutesAndSeconds) {
  // The opening lies somewhere between these two readings. If both are the same second it is known
  // exactly, otherwise it may be one second earlier than the later one.
  const std::time_t before = std::time(nullptr);
  auto document = Project("clock.qvp");
  const std::time_t after = std::time(nullptr);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so the text must end with 01:02:05. If the
  // project was opened a second before the later reading, it ends with 01:02:06.
  const CString text = document->GetElapsedTimeText(after + 3725);
  const CString name = "Project Name:   " + document->GetProjectFilePath() + "\n\nProject Opened: ";
  EXPECT_EQ(text.Left(name.GetLength()), name);
  // The opening second, in the clock's own form ("Mon Dec 28 2026 01:02:03 PM").
  char opened[64] = {};
  std::tm local{};
  localtime_r(&after, &local);
  // Just the date is formed and compared; the time of day could differ by that one second.
  std::strftime(opened, sizeof opened, "%a %b %d %Y", &local);
  EXPECT_EQ(text.Mid(name.GetLength(), static_cast<int>(std::strlen(opened))), CString(opened));
  // (Opened within one second: 3725 seconds later, or one more.)
  const CString tail = "\n\nElapsed Time:   01:02:05 (hh:mm:ss)";
  const CString later = "\n\nElapsed Time:   01:02:06 (hh:mm:ss)";
  EXPECT_TRUE(text.Right(tail.GetLength()) == tail || (before != after && text.Right(later.GetLength()) == later))
      << text.GetString();
  // A clock behind the opening shows no negative time.
  EXPECT_EQ(document->GetElapsedTimeText(before - 100).Right(19), "00:00:00 (hh:mm:ss)");
}

// A picture a page's background and an animation's frames show leaves the
// project when it is deleted: the background loses it and its name, the
// frames that showed it go; one undo step puts it back in every place,
// redo takes it again.
TEST_F(PageOpsTest, APictureShownByABackgroundAndAnAnimationsFramesIsDeletedAndComesBackWithUndo) {
  auto document = Project("delete-held.qvp");
  CResourceItem* wall = AddImage(*document, "wall.bmp", {4});
  AddImage(*document, "spin.bmp", {5});
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.SetResourceName("wall.bmp");
  back.BindOwnedByPage(page, wall);
  auto* animation = new CAnimatedObject(CRect(0, 0, 16, 16), TRUE);
  other->GetObjectList()->AddTail(animation);
  animation->SetPageItem(other);
  // The picture is used in the first and the last frame with another between them. Its return must
  // therefore put each frame back in its own place and not just at the end.
  for (const char* frame : {"wall.bmp", "spin.bmp", "wall.bmp"}) animation->AddFrameName(frame);
  animation->LoadFrameResources();
  // The two frames count as two uses by the animation, and the background counts separately as a
  // use by a page. Both counts must fall to 0 with the deletion and come back with the undo.
  ASSERT_EQ(wall->GetObjectRefCount(animation), 2);
  ASSERT_EQ(wall->GetPageRefCount(), 1);
  auto frames = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < animation->GetFrameCount(); ++i) names.emplace_back(animation->GetFrameName(i).GetString());
    return names;
  };

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  const int steps = document->GetUndoHistory()->GetUndoCount();
  EXPECT_EQ(document->DeleteResources({wall}), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Resource wall.bmp is still being used by one or more objects in this project. Are you sure "
            "you want to delete it ?\n");
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "wall.bmp"), nullptr);
  EXPECT_EQ(back.GetResourceItem(), nullptr);
  EXPECT_EQ(back.GetResourceName(), "");
  EXPECT_EQ(frames(), (std::vector<std::string>{"spin.bmp"}));
  // The deleted picture can still be read here because the undo step keeps it. It is out of the
  // project but alive, and the undo below puts this same object back.
  EXPECT_EQ(wall->GetObjectRefCount(), 0);
  EXPECT_EQ(wall->GetPageRefCount(), 0);

  document->Undo();
  ASSERT_EQ(document->FindResource(CResourceItem::kImage, "wall.bmp"), wall);
  EXPECT_EQ(back.GetResourceItem(), wall);
  EXPECT_EQ(back.GetResourceName(), "wall.bmp");
  EXPECT_EQ(frames(), (std::vector<std::string>{"wall.bmp", "spin.bmp", "wall.bmp"}));
  EXPECT_EQ(wall->GetObjectRefCount(animation), 2);
  EXPECT_EQ(wall->GetPageRefCount(), 1);

  document->Redo();
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "wall.bmp"), nullptr);
  EXPECT_EQ(back.GetResourceItem(), nullptr);
  EXPECT_EQ(frames(), (std::vector<std::string>{"spin.bmp"}));
  document->Undo();
  EXPECT_EQ(back.GetResourceItem(), wall);
  EXPECT_EQ(frames().size(), 3u);

  // A page deleted while the picture is out of the project is left out
  // when it comes back; the other places still take it.
  EXPECT_EQ(document->DeleteResources({wall}), 1);
  // Set before the page is deleted, and the page is then held in a local until the end of the
  // test. It is out of the project but not destroyed when the undo comes.
  page->SetKeptByUndo(TRUE);
  CPrjItem* leaving = page;
  std::unique_ptr<CPrjItem> gone = document->DeletePage(leaving, 0);
  ASSERT_NE(gone, nullptr);
  // Takes back the deletion of the picture; the page deleted meanwhile is not part of this step.
  // The animation gets its three frames again, while the page count stays 0 because the background
  // is no longer bound.
  document->Undo();
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "wall.bmp"), wall);
  EXPECT_EQ(frames().size(), 3u);
  EXPECT_EQ(wall->GetPageRefCount(), 0);
}

// A vertical scroll list's bar image and an item's icon let go of a
// deleted picture (their names stay) and take it again with the undo.
TEST_F(PageOpsTest, AVerticalListsBarAndIconLetGoOfADeletedPictureUntilUndo) {
  auto document = Project("delete-list.qvp");
  CResourceItem* knob = AddImage(*document, "knob.bmp", {6});
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  auto* list = new CVerticalScrollList(CRect(0, 0, 120, 200), TRUE);
  page->GetObjectList()->AddTail(list);
  list->SetPageItem(page);
  // Two items, of which only the second gets the picture. The first one and the bar image 0 serve
  // as places that must stay empty through deletion and undo.
  CVerticalScrollList::Item* first = list->InsertListItem(0);
  CVerticalScrollList::Item* second = list->InsertListItem(1);
  ASSERT_TRUE(first && second);
  CResContainer* bar = list->GetBarImage(1);
  CResContainer* icon = second->GetIcon(2);
  for (CResContainer* place : {bar, icon}) {
    place->SetResourceName("knob.bmp");
    // Both places are bound in the name of the list, so the picture counts two uses by one object.
    place->BindOwned(list, knob);
  }
  ASSERT_EQ(knob->GetObjectRefCount(list), 2);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(document->DeleteResources({knob}), 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "knob.bmp"), nullptr);
  EXPECT_EQ(bar->GetResourceItem(), nullptr);
  EXPECT_EQ(icon->GetResourceItem(), nullptr);
  // The name is kept here, unlike that of a page's background, which is emptied. The place then
  // still tells which picture it had.
  EXPECT_EQ(bar->GetResourceName(), "knob.bmp");
  EXPECT_EQ(knob->GetObjectRefCount(), 0);
  EXPECT_EQ(first->GetIcon(2)->GetResourceItem(), nullptr);

  document->Undo();
  ASSERT_EQ(document->FindResource(CResourceItem::kImage, "knob.bmp"), knob);
  EXPECT_EQ(bar->GetResourceItem(), knob);
  EXPECT_EQ(icon->GetResourceItem(), knob);
  EXPECT_EQ(list->GetBarImage(0)->GetResourceItem(), nullptr);
  EXPECT_EQ(first->GetIcon(2)->GetResourceItem(), nullptr);
  EXPECT_EQ(knob->GetObjectRefCount(list), 2);
}

// The project's 16-bit switch, after its question: No changes nothing;
// Yes takes the project, every page and every object that takes the
// graphics depth (a push button here, not a text) to the new depth as one
// undo step; the next switch asks for 32 bits and goes back.
TEST_F(PageOpsTest, TheSixteenBitSwitchTakesThePagesAndTheObjectsThatTakeTheDepthAlong) {
  auto document = Project("depth.qvp", "DOC-DEPTH");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->GetPageData()->m_b16Bit = 1;  // already at 16 bits: not recorded
  CPanelPushButton* button = Button(main, 10, 10, 60, 40);
  CPanelPushButton* second = Button(other, 10, 10, 60, 40);
  CQWNObjectFactory factory;
  CDrawObj* text = factory.NewObject(5, TRUE, 70, 10, 150, 30);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(main->AddObject(text), 1);
  ASSERT_TRUE(button->SupportsGraphics());
  ASSERT_FALSE(text->SupportsGraphics());
  // Collects the depth of every state in both lists, as an object could have changed one list and
  // not the other. An object may lack a list, so a null one is passed over.
  auto depths = [&](CDrawObj* object) {
    std::vector<int> out;
    for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()})
      for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        out.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->Is16BitsGraphic() ? 1 : 0);
    return out;
  };
  // An empty list counts as false. Otherwise an object without states would pass each check
  // without having shown anything.
  auto all = [](const std::vector<int>& values, int value) {
    return !values.empty() && std::all_of(values.begin(), values.end(), [&](int v) { return v == value; });
  };
  ASSERT_TRUE(all(depths(button), 0));
  ASSERT_TRUE(all(depths(text), 0));
  const int steps = document->GetUndoHistory()->GetUndoCount();

  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // The answer tells whether the switch was made. After No the project, the page, the button's
  // states and the number of undo steps are all as before.
  EXPECT_FALSE(document->Toggle16BitConversion());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Are you sure you want to convert all the graphics to 16 Bits?");
  EXPECT_EQ(document->GetPrjData()->m_b16BitGraphics, 0);
  EXPECT_EQ(main->GetPageData()->m_b16Bit, 0);
  EXPECT_TRUE(all(depths(button), 0));
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // Used after the switch and after the redo, so both must reach the same state in the project,
  // both pages and all three objects.
  auto sixteen = [&] {
    EXPECT_EQ(document->GetPrjData()->m_b16BitGraphics, 1);
    EXPECT_EQ(main->GetPageData()->m_b16Bit, 1);
    EXPECT_EQ(other->GetPageData()->m_b16Bit, 1);
    EXPECT_TRUE(all(depths(button), 1));
    EXPECT_TRUE(all(depths(second), 1));
    EXPECT_TRUE(all(depths(text), 0));
  };
  EXPECT_TRUE(document->Toggle16BitConversion());
  sixteen();
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);

  document->Undo();
  EXPECT_EQ(document->GetPrjData()->m_b16BitGraphics, 0);
  EXPECT_EQ(main->GetPageData()->m_b16Bit, 0);
  // This page was at 16 bits before the switch, so the undo leaves it there. Its button was not,
  // and goes back with the others.
  EXPECT_EQ(other->GetPageData()->m_b16Bit, 1);
  EXPECT_TRUE(all(depths(button), 0));
  EXPECT_TRUE(all(depths(second), 0));
  document->Redo();
  sixteen();

  messages.clear();
  EXPECT_TRUE(document->Toggle16BitConversion());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Are you sure you want to convert all the graphics to 32 bits?");
  EXPECT_EQ(document->GetPrjData()->m_b16BitGraphics, 0);
  EXPECT_EQ(main->GetPageData()->m_b16Bit, 0);
  // The switch back takes every page to 32 bits, this one included, although an undo would have
  // left it at 16.
  EXPECT_EQ(other->GetPageData()->m_b16Bit, 0);
  EXPECT_TRUE(all(depths(button), 0));
  EXPECT_TRUE(all(depths(second), 0));
}
