// Delete, copy and paste of the page view as the designer meets them:
// where the copies land, what comes with them from another project, the
// names they take on a panel with key navigation, and what a delete
// leaves on the page and in the project's interlocks.
#include <gtest/gtest.h>

#include "pageview_fixture.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/propstate.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvsettings/profile.h"
#include "qvwizard/logicgroup.h"

namespace {

class PageViewPasteTest : public PageViewTest {
 protected:
  CPanelPushButton* Button(CPrjItem* on, int l, int t, int r, int b) {
    auto* button = dynamic_cast<CPanelPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, l, t, r, b));
    EXPECT_NE(button, nullptr);
    button->SetPageItem(on);
    EXPECT_EQ(on->AddObject(button), 1);
    return button;
  }
  static void AddImage(CPrjDoc& project, const char* name, std::vector<BYTE> bytes) {
    auto item = std::make_unique<CResourceItem>(&project, CResourceItem::kImage, CString(name), FALSE);
    item->SetData(std::move(bytes));
    project.AddItem(std::move(item));
  }
  // Pastes onto the page "Main" of a new project at "target.qvp"; the
  // page's view.
  std::unique_ptr<CPageView> PasteIntoNewProject(CPrjDoc& target) {
    // The program that owns the source project owns the target too.
    target.UseProjectContext(&context);
    EXPECT_TRUE(target.NewProjectOfType(CString(dir.file("target.qvp").c_str()), kPanel));
    CPrjItem* targetPage = target.CreatePageItem("Main", FALSE);
    targetPage->SetPageSize(640, 480);
    auto targetView = std::make_unique<CPageView>(&target, targetPage);
    EXPECT_TRUE(targetView->Paste());
    return targetView;
  }
  // A page of the project with a button on it, copied whole in a view of
  // its own; null when the copy failed.
  CPrjItem* CopiedPage(CPrjDoc& project, const char* name, const CRect& button) {
    CPrjItem* from = project.CreatePageItem(name, FALSE);
    from->SetPageSize(640, 480);
    Button(from, button.left, button.top, button.right, button.bottom);
    CPageView fromView(&project, from);
    fromView.SelectAll();
    return fromView.CopySelection() ? from : nullptr;
  }
  static std::vector<CRect> Positions(const std::vector<CDrawObj*>& objects) {
    std::vector<CRect> rects;
    for (CDrawObj* object : objects) rects.push_back(object->GetPosition());
    return rects;
  }
};

TEST_F(PageViewPasteTest, APasteOntoThePageCopiedFromLandsEightPixelsRightAndDownOfTheOriginals) {
  Add(20, 10, 10, 60, 60);
  Add(2, 100, 100, 220, 180);
  view->SelectAll();
  ASSERT_TRUE(view->CopySelection());
  ASSERT_TRUE(view->Paste());
  const std::vector<CDrawObj*> copies = view->GetSelectedObjects();
  EXPECT_EQ(Positions(copies), (std::vector<CRect>{CRect(18, 18, 68, 68), CRect(108, 108, 228, 188)}));
  // The same clipboard pasted on another page keeps the places.
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->SetPageSize(640, 480);
  CPageView otherView(document.get(), other);
  ASSERT_TRUE(otherView.Paste());
  EXPECT_EQ(Positions(otherView.GetSelectedObjects()),
            (std::vector<CRect>{CRect(10, 10, 60, 60), CRect(100, 100, 220, 180)}));
  // One undo step takes the copies away again.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Objects().size(), 2u);
}

// The page copied from is its program's to remember, and only while it
// stands: once it is deleted, no page counts as the one copied from (a page
// made later in its place lands the copies where they were); a page of
// another program's project never does.
TEST_F(PageViewPasteTest, OnlyThePageCopiedFromWhileItStandsTakesTheCopiesOffset) {
  CPrjItem* gone = CopiedPage(*document, "Gone", CRect(10, 10, 60, 60));
  ASSERT_NE(gone, nullptr);
  CQuorvelApp& program = document->GetProgram();
  EXPECT_EQ(program.GetCopySourcePage(), gone);
  CQuorvelApp other;
  EXPECT_EQ(other.GetCopySourcePage(), nullptr) << "another program took the copy's page";
  CPrjItem* deleting = gone;
  EXPECT_EQ(document->DeletePage(deleting, 0), nullptr);
  EXPECT_EQ(deleting, nullptr);
  EXPECT_EQ(program.GetCopySourcePage(), nullptr) << "the deleted page is still the one copied from";
  ASSERT_TRUE(view->Paste());
  EXPECT_EQ(Positions(view->GetSelectedObjects()), (std::vector<CRect>{CRect(10, 10, 60, 60)}));
}

TEST_F(PageViewPasteTest, APasteIntoAnotherProjectBringsThePicturesTheObjectsShow) {
  AddImage(*document, "logo.png", {1, 2, 3, 4});
  CPanelPushButton* button = Button(page, 10, 10, 90, 50);
  button->GetInactivePropState(-1)->SetImageName("logo.png");
  view->SelectDrawObj(button, FALSE);
  ASSERT_TRUE(view->CopySelection());

  CPrjDoc target;
  std::unique_ptr<CPageView> targetView = PasteIntoNewProject(target);
  ASSERT_EQ(targetView->GetSelectedObjects().size(), 1u);
  auto* picture = dynamic_cast<CResourceItem*>(target.FindImageResource("logo.png", FALSE));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetData(), (std::vector<BYTE>{1, 2, 3, 4}));
  // Another page of the target: its own position, no second picture.
  EXPECT_EQ(targetView->GetSelectedObjects()[0]->GetPosition(), CRect(10, 10, 90, 50));
}

// The shell asked for the pictures of the pasted objects: whether the
// page view had the no-prompt flag set each time.
class RecordingShell : public CAppShellServices {
 public:
  CString ResolveBuiltInImageName(const CString& name, const CString&) override { return name; }
  CString GetBuiltInImagePath(const CString&, const CString&) override { return CString(); }
  CObjectResource* ImportImageFromProject(CObjectProject*, const CString&, const CString& name) override {
    asked.push_back(std::string(name.GetString()) + (GetQuorvelApp().GetNoPrompt() ? " quietly" : " with a prompt"));
    return nullptr;
  }
  std::vector<std::string> asked;
};

TEST_F(PageViewPasteTest, CopyAndPasteNeverAskForTheProjectOfAPicture) {
  CQuorvelApp& app = GetQuorvelApp();
  RecordingShell shell;
  struct Installed {
    CAppShellServices* before;
    ~Installed() { GetQuorvelApp().SetShellServices(before); }
  } installed{app.GetShellServices()};
  app.SetShellServices(&shell);
  CPanelPushButton* button = Button(page, 10, 10, 90, 50);
  button->GetInactivePropState(-1)->SetImageName("away.png");
  button->m_strProjectFilePath = dir.file("closed.qvp").c_str();
  view->SelectDrawObj(button, FALSE);
  ASSERT_TRUE(view->CopySelection());
  CPrjDoc target;
  std::unique_ptr<CPageView> targetView = PasteIntoNewProject(target);
  ASSERT_FALSE(shell.asked.empty());
  for (const std::string& asked : shell.asked) EXPECT_EQ(asked, "away.png quietly");
  EXPECT_FALSE(app.GetNoPrompt());
}

TEST_F(PageViewPasteTest, ClosingTheProjectCopiedFromLeavesNothingToPaste) {
  auto source = std::make_unique<CPrjDoc>();
  source->UseProjectContext(&context);
  ASSERT_TRUE(source->NewProjectOfType(CString(dir.file("source.qvp").c_str()), kPanel));
  ASSERT_NE(CopiedPage(*source, "Main", CRect(10, 10, 90, 50)), nullptr);
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), source.get());
  source.reset();
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), nullptr);
  EXPECT_FALSE(view->Paste());
  EXPECT_TRUE(Objects().empty());
}

// On a panel with key navigation (QLT-5000) a pasted button takes a name
// no other object of the page has, and the page keeps one default focus.
TEST_F(PageViewPasteTest, PastedButtonsTakeNavigationNamesOfTheirOwn) {
  ASSERT_EQ(pnlGetNavigation(""), 1);
  CPanelPushButton* button = Button(page, 10, 10, 90, 50);
  page->InitObjectNavigation(button);
  const CString name = button->GetNavigationName();
  ASSERT_FALSE(name.IsEmpty());
  view->SelectDrawObj(button, FALSE);
  ASSERT_TRUE(view->CopySelection());
  ASSERT_TRUE(view->Paste());
  ASSERT_TRUE(view->Paste());
  std::vector<CString> names;
  int focus = 0;
  for (CDrawObj* object : Objects()) {
    names.push_back(object->GetNavigationName());
    focus += object->IsDefaultFocus() ? 1 : 0;
  }
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], name);
  EXPECT_NE(names[1], name);
  EXPECT_NE(names[2], name);
  EXPECT_NE(names[1], names[2]);
  EXPECT_LE(focus, 1);
}

TEST_F(PageViewPasteTest, DeleteAsksFirstUnlessInExpertModeAndNoLeavesThePage) {
  Add(20, 10, 10, 60, 60);
  view->SelectAll();
  WritePrivateProfileString("Application", "ExpertMode", "False", GetQuorvelApp().GetIniFilePath());
  const std::vector<BYTE> before = Bytes();
  EXPECT_FALSE(view->DeleteSelection());  // the recorded boxes answer No
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Are you sure you wish to delete the selected object(s) ?");
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Steps(), 0);
  messages.clear();
  WritePrivateProfileString("Application", "ExpertMode", "True", GetQuorvelApp().GetIniFilePath());
  EXPECT_TRUE(view->DeleteSelection());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Objects().empty());
}

// Expert mode is one setting for every command that asks first: the same
// INI text skips the question of the delete and of the join clearing alike.
TEST_F(PageViewPasteTest, EveryConfirmingCommandReadsExpertModeAlike) {
  struct Case {
    const char* text;
    bool asks;
  };
  const Case cases[] = {{"False", true}, {"True", false},   {"true", false}, {"TRUE", false},
                        {"T", true},     {"Tuesday", true}, {"0", true}};
  const CString ini = GetQuorvelApp().GetIniFilePath();
  for (const Case& c : cases) {
    WritePrivateProfileString("Application", "ExpertMode", c.text, ini);
    CDrawObj* button = Add(20, 10, 10, 60, 60);
    button->SetMainJoin(5);
    messages.clear();
    view->OnCommand(33178);  // Clear All Joins
    EXPECT_EQ(!messages.empty(), c.asks) << "clearing joins with " << c.text;
    EXPECT_EQ(button->GetMainJoin(), c.asks ? 5 : 0) << c.text;
    messages.clear();
    view->SelectAll();
    view->DeleteSelection();
    EXPECT_EQ(!messages.empty(), c.asks) << "deleting with " << c.text;
    EXPECT_EQ(Objects().empty(), !c.asks) << c.text;
    // What a question kept goes before the next row.
    WritePrivateProfileString("Application", "ExpertMode", "True", ini);
    view->SelectAll();
    view->DeleteSelection();
    ASSERT_TRUE(Objects().empty());
  }
}

// On a panel with page groups, a reference to a page the page-group rules
// keep stays on the page; the other objects of the selection go.
TEST_F(PageViewPasteTest, DeleteKeepsReferencesToPagesThePageGroupRulesProtect) {
  ASSERT_NE(pnlGetPageGroupType(""), 0);
  CPrjItem* kept = document->CreatePageItem("Kept", TRUE);
  CPrjItem* free = document->CreatePageItem("Free", TRUE);
  kept->GetPageData()->m_nPageGroupPlace = 1;
  CDrawObj* keptRef = page->AddSubpageReference(kept, 10, 10, nullptr);
  CDrawObj* freeRef = page->AddSubpageReference(free, 300, 10, nullptr);
  CDrawObj* button = Add(20, 10, 300, 60, 340);
  ASSERT_NE(keptRef, nullptr);
  ASSERT_NE(freeRef, nullptr);
  view->SelectAll();
  ASSERT_TRUE(view->DeleteSelection());
  EXPECT_EQ(Objects(), std::vector<CDrawObj*>{keptRef});
  EXPECT_EQ(button->GetPageItem(), page);  // kept by the step, for undo
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Objects().size(), 3u);
}

// A button with interlock feedback leaves the interlock when it goes,
// unless another object of the project still uses its join.
TEST_F(PageViewPasteTest, DeletingAnInterlockedButtonReleasesItsJoin) {
  CLogicGroup* logic = document->GetLogicGroup();
  ASSERT_NE(logic, nullptr);
  ASSERT_TRUE(logic->AddInterlock("Sources"));
  ASSERT_TRUE(logic->AddInterlockJoin("Sources", 21));
  ASSERT_TRUE(logic->AddInterlockJoin("Sources", 22));
  CPanelPushButton* a = Button(page, 10, 10, 90, 50);
  CPanelPushButton* b = Button(page, 100, 10, 180, 50);
  CPanelPushButton* twin = Button(page, 200, 10, 280, 50);
  a->SetMainJoin(21);
  b->SetMainJoin(22);
  twin->SetMainJoin(22);
  for (CPanelPushButton* button : {a, b, twin}) button->SetFeedbackType(3);
  view->SelectDrawObj(a, FALSE);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->DeleteSelection());
  EXPECT_EQ(logic->IsInterlockJoinExist(21), "");
  EXPECT_EQ(logic->IsInterlockJoinExist(22), "Sources");  // the twin still uses 22
  // The released button's feedback becomes momentary; one whose join
  // another object still uses is left as it was.
  EXPECT_EQ(a->GetFeedbackType(), 1);
  EXPECT_EQ(b->GetFeedbackType(), 3);
  EXPECT_EQ(twin->GetFeedbackType(), 3);
}

// A scripted control "Menu" with the children "Menu|Up" and "Menu|Down",
// copied and pasted into its project: the copy is "Menu_2" with the
// children "Menu_2|Up" and "Menu_2|Down", and the selection is empty.
TEST_F(PageViewPasteTest, APastedScriptedControlAndItsChildrenTakeNamesOfTheirOwn) {
  auto* menu = new CScript(CRect(10, 10, 200, 120), TRUE);
  menu->SetPageItem(page);
  menu->SetObjectName("Menu");
  ASSERT_EQ(page->AddObject(menu), 1);
  CDrawObj* up = menu->AddChildObject(3, "Up", TRUE);
  CDrawObj* down = menu->AddChildObject(3, "Down", TRUE);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  ASSERT_EQ(up->GetObjectName(), "Menu|Up");
  view->SelectDrawObj(menu, FALSE);
  view->SelectDrawObj(up, TRUE);
  view->SelectDrawObj(down, TRUE);
  ASSERT_TRUE(view->CopySelection());
  ASSERT_TRUE(view->Paste());
  EXPECT_TRUE(view->GetSelectedObjects().empty());
  std::vector<CString> names;
  CScript* copy = nullptr;
  for (CDrawObj* object : Objects()) {
    names.push_back(object->GetObjectName());
    if (object != menu && object->GetClassID() == 35) copy = dynamic_cast<CScript*>(object);
  }
  EXPECT_EQ(names, (std::vector<CString>{"Menu", "Menu|Up", "Menu|Down", "Menu_2", "Menu_2|Up", "Menu_2|Down"}));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetChildNames().GetSize(), 2);
  EXPECT_STREQ(copy->GetChildNames()[0], "Menu_2|Up");
  EXPECT_STREQ(copy->GetChildNames()[1], "Menu_2|Down");
  // The original keeps its own.
  EXPECT_STREQ(menu->GetChildNames()[0], "Menu|Up");
  EXPECT_EQ(up->GetObjectName(), "Menu|Up");
}

// A member of a group copied and pasted with the Direct Select tool comes
// as an object of no group; with the selection tool, pasted onto another
// page, the group is made there again.
TEST_F(PageViewPasteTest, CopiesOfGroupedObjectsPastedWithTheDirectSelectToolBelongToNoGroup) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  view->SelectDrawObj(a, FALSE);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  ASSERT_EQ(page->GetGroupCount(), 1);
  CGroup* group = page->GetFirstGroup();
  ASSERT_EQ(group->GetMemberCount(), 2);

  view->SetCurrentToolKind(kToolDirectSelect);
  view->SelectDrawObj(a, FALSE);
  ASSERT_TRUE(view->CopySelection());
  ASSERT_TRUE(view->Paste());
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  EXPECT_TRUE(view->GetSelectedObjects()[0]->m_groupIds.IsEmpty());
  EXPECT_EQ(page->GetGroupCount(), 1);
  EXPECT_EQ(group->GetMemberCount(), 2);

  view->SetCurrentToolKind(kToolSelect);
  view->SelectDrawObj(a, FALSE);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->CopySelection());
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->SetPageSize(640, 480);
  CPageView otherView(document.get(), other);
  ASSERT_TRUE(otherView.Paste());
  ASSERT_EQ(other->GetGroupCount(), 1);
  EXPECT_EQ(other->GetFirstGroup()->GetMemberCount(), 2);
  EXPECT_EQ(other->GetFirstGroup()->GetName(), group->GetName());
}

// A group copied and pasted onto its own page is a second group of its
// own beside the first, under the page's first free group id.
TEST_F(PageViewPasteTest, AGroupPastedOntoItsOwnPageIsASecondGroupBesideTheFirst) {
  CDrawObj* a = Add(20, 10, 10, 60, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  view->SelectDrawObj(a, FALSE);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  const int first = a->GetGroupId();
  ASSERT_TRUE(view->CopySelection());
  ASSERT_TRUE(view->Paste());
  const std::vector<CDrawObj*> copies = view->GetSelectedObjects();
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_EQ(page->GetGroupCount(), 2);
  EXPECT_EQ(page->FindGroupById(first)->GetMemberCount(), 2);
  const int second = copies[0]->GetGroupId();
  EXPECT_NE(second, first);
  EXPECT_EQ(copies[1]->GetGroupId(), second);
  ASSERT_NE(page->FindGroupById(second), nullptr);
  EXPECT_EQ(page->FindGroupById(second)->GetMemberCount(), 2);
  // One undo step takes the copies and their group away.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_EQ(page->GetGroupCount(), 1);
}

// Copy, Cut and Paste are offered only where they would act: Paste once
// something that may come here was copied, Copy not for one reference to
// a popup window, nor for one object of a docking release page; nothing
// on a page locked from the project tree.
TEST_F(PageViewPasteTest, CopyCutAndPasteAreOfferedOnlyWhereTheyWouldAct) {
  auto offered = [&](CPageView& on) {
    std::string flags;
    for (UINT id : {kCmdCopy, kCmdCut, kCmdPaste}) flags += on.UpdateCommand(id).enabled ? "1" : "0";
    return flags;
  };
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  EXPECT_EQ(offered(*view), "000");  // nothing selected, nothing copied
  view->SelectDrawObj(button, FALSE);
  EXPECT_EQ(offered(*view), "110");
  ASSERT_TRUE(view->CopySelection());
  EXPECT_EQ(offered(*view), "111");

  // One reference to a popup window is not copied; to a subpage it is.
  CPrjItem* popup = document->CreatePageItem("Volume", TRUE);
  popup->GetPageData()->m_popup[0] = 1;
  CPrjItem* subpage = document->CreatePageItem("Keys", TRUE);
  CDrawObj* toPopup = page->AddSubpageReference(popup, 100, 100, nullptr);
  CDrawObj* toSubpage = page->AddSubpageReference(subpage, 300, 100, nullptr);
  ASSERT_TRUE(toPopup && toSubpage);
  view->SelectDrawObj(toPopup, FALSE);
  EXPECT_EQ(offered(*view), "011");
  EXPECT_FALSE(view->CopySelection());
  view->SelectDrawObj(toSubpage, FALSE);
  EXPECT_EQ(offered(*view), "111");
  view->SelectDrawObj(toPopup, TRUE);  // with another object it goes too
  EXPECT_EQ(offered(*view), "111");

  // One object of a docking release page stays; two are copied.
  page->GetPageData()->m_nKind = 4;
  view->SelectDrawObj(button, FALSE);
  EXPECT_EQ(offered(*view), "011");
  view->SelectDrawObj(toSubpage, TRUE);
  EXPECT_EQ(offered(*view), "111");
  page->GetPageData()->m_nKind = 0;

  // A page locked from the project tree offers none of them.
  page->GetPageData()->m_bLocked = 1;
  EXPECT_EQ(offered(*view), "000");
  page->GetPageData()->m_bLocked = 0;

  // The project copied from closed: nothing to paste any more.
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  EXPECT_EQ(offered(*view), "110");
}

}  // namespace
