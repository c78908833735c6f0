// What the configuration tool hears while the designer edits a page that
// it drives: every object deleted, pasted or drawn, each batch closed by a
// notice without object, and a properties dialog opened and confirmed.
// While the logic wizard works on an interlock group nothing is deleted.
#include <gtest/gtest.h>

#include <set>

#include "pageview_fixture.h"
#include "qvobjects/propdialogs.h"
#include "qvsettings/profile.h"

namespace {

// The link's notices in the order they came, with their arguments.
class NoticeRecordingTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyObjectDeleted(CObject* object, int flag) override { Hear("deleted", object, {flag}); }
  void NotifyObjectJoinAdded(CObject* object, int a, int b, int c) override { Hear("added", object, {a, b, c}); }
  void WaitForPendingMessages() override { Hear("wait", nullptr, {}); }
  void NotifyPropertiesChanged(const CObject* object, int phase, int flag) override {
    Hear("properties", object, {phase, flag});
  }
  struct Notice {
    std::string text;
    const CObject* object;
    bool operator==(const Notice&) const = default;
  };
  std::vector<Notice> heard;

 private:
  void Hear(const char* what, const CObject* object, std::initializer_list<int> args) {
    std::string text = what;
    for (int arg : args) text += " " + std::to_string(arg);
    heard.push_back({text, object});
  }
};

using Notices = std::vector<NoticeRecordingTool::Notice>;

// The logic wizard's answer to the view: an interlock group is open, or
// its feedback dialog is.
class WizardHost : public IPageViewHost {
 public:
  BOOL IsLogicWizardOpen() const override { return open; }
  BOOL IsFeedbackDialogOpen() const override { return feedback; }
  BOOL open = FALSE;
  BOOL feedback = FALSE;
};

class PageViewToolNoticeTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    GetQuorvelApp().SetWizardMode(TRUE);
    m_before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool = new NoticeRecordingTool));
  }
  void TearDown() override {
    GetQuorvelApp().SetConfigToolLink(std::move(m_before));
    GetQuorvelApp().SetWizardMode(FALSE);
    view->SetHost(nullptr);
    PageViewTest::TearDown();
  }
  CPoint Client(CPoint at) {
    view->DocToClient(at);
    return at;
  }
  void SelectOnly(const std::vector<CDrawObj*>& objects) {
    view->SelectDrawObj(nullptr, FALSE);
    for (CDrawObj* object : objects) view->SelectDrawObj(object, TRUE);
  }

  NoticeRecordingTool* tool = nullptr;  // owned by the application

 private:
  std::unique_ptr<CConfigToolLink> m_before;
};

TEST_F(PageViewToolNoticeTest, EachDeletedObjectIsToldLastSelectedFirstThenTheEndOfTheDeletion) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* border = Add(2, 100, 100, 220, 180);
  SelectOnly({button, border});
  ASSERT_TRUE(view->DeleteSelection());
  EXPECT_EQ(tool->heard, (Notices{{"deleted 0", border}, {"deleted 0", button}, {"deleted 0", nullptr}}));

  // Nothing deleted (grouped objects under the Direct Select tool): no
  // notice at all, not even the end of a batch.
  ASSERT_TRUE(view->Undo());
  std::vector<CDrawObj*> back = Objects();
  SelectOnly(back);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  view->SetCurrentToolKind(kToolDirectSelect);
  SelectOnly({back[0]});
  tool->heard.clear();
  view->DeleteSelection();
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_TRUE(tool->heard.empty());
}

// Each pasted object comes under an id of its own and is told once the
// tool has handled what it was sent before; Paste Special does not wait.
TEST_F(PageViewToolNoticeTest, PastedObjectsTakeIdsOfTheirOwnAndAreToldOneByOneThenTheEnd) {
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  CDrawObj* border = Add(2, 100, 100, 220, 180);
  button->SetUniqueId(document->AllocateObjectId());
  border->SetUniqueId(document->AllocateObjectId());
  SelectOnly({button, border});
  ASSERT_TRUE(view->CopySelection());

  struct Case {
    BOOL special;
    bool waits;
  } cases[] = {{FALSE, true}, {TRUE, false}};
  std::set<int> ids{button->m_nKelvoObjectId, border->m_nKelvoObjectId};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.special ? "Paste Special" : "Paste");
    tool->heard.clear();
    ASSERT_TRUE(view->Paste(c.special));
    const std::vector<CDrawObj*> copies = view->GetSelectedObjects();
    ASSERT_EQ(copies.size(), 2u);
    Notices expected;
    for (CDrawObj* copy : copies) {
      if (c.waits) expected.push_back({"wait", nullptr});
      expected.push_back({"added 0 0 0", copy});
      EXPECT_GT(copy->m_nKelvoObjectId, 0);
      EXPECT_TRUE(ids.insert(copy->m_nKelvoObjectId).second) << "id " << copy->m_nKelvoObjectId << " given twice";
      EXPECT_EQ(document->FindKelvoObject(copy->m_nKelvoObjectId), copy);
    }
    expected.push_back({"added 0 0 1", nullptr});
    EXPECT_EQ(tool->heard, expected);
    // The originals keep their own ids.
    EXPECT_EQ(document->FindKelvoObject(button->m_nKelvoObjectId), button);
    EXPECT_EQ(document->FindKelvoObject(border->m_nKelvoObjectId), border);
  }
}

// An object drawn with an insertion tool is told as added (with the
// document's path recorded), then the batch ends; a click that draws
// nothing tells nothing.
TEST_F(PageViewToolNoticeTest, AnObjectDrawnWithAnInsertionToolIsToldAsAddedAndAClickTellsNothing) {
  view->SetCurrentToolKind(kToolBorder);
  view->OnLButtonDown(kMkLButton, Client(CPoint(300, 300)));
  view->OnLButtonUp(0, Client(CPoint(300, 300)));
  EXPECT_TRUE(Objects().empty());
  EXPECT_TRUE(tool->heard.empty());

  view->SetCurrentToolKind(kToolBorder);
  view->OnLButtonDown(kMkLButton, Client(CPoint(40, 40)));
  view->OnMouseMove(kMkLButton, Client(CPoint(100, 80)));
  view->OnMouseMove(kMkLButton, Client(CPoint(160, 120)));
  view->OnLButtonUp(0, Client(CPoint(160, 120)));
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(tool->heard, (Notices{{"added 1 0 1", Objects()[0]}, {"added 1 0 1", nullptr}}));

  // Moving it afterwards is no addition.
  view->SetCurrentToolKind(kToolSelect);
  tool->heard.clear();
  Drag(Client(CPoint(100, 80)), Client(CPoint(140, 100)), 0);
  EXPECT_TRUE(tool->heard.empty());
}

// An object's dialog opened by a double click: the tool hears that its
// properties are about to change, and that they did once the dialog was
// confirmed (a cancelled one leaves only the first notice).
TEST_F(PageViewToolNoticeTest, ADoubleClickedObjectsDialogIsToldBeforeAndWhenConfirmedAfter) {
  CDrawObj* button = Add(20, 10, 10, 90, 50);
  int answer = IDCANCEL;
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun&, CDrawObj&) { return answer; };
  SelectOnly({button});
  const CPoint centre = Client(button->GetPosition().CenterPoint());
  view->OnLButtonDblClk(0, centre);
  EXPECT_EQ(tool->heard, (Notices{{"properties 0 0", button}}));
  tool->heard.clear();
  answer = IDOK;
  view->OnLButtonDblClk(0, centre);
  EXPECT_EQ(tool->heard, (Notices{{"properties 0 0", button}, {"properties 1 0", button}}));
}

// While the logic wizard creates or edits an interlock group, or shows
// its feedback dialog, Delete leaves the objects (and asks nothing);
// afterwards it deletes them.
TEST_F(PageViewToolNoticeTest, DeleteLeavesTheObjectsWhileTheLogicWizardWorksOnAnInterlockGroup) {
  WizardHost host;
  view->SetHost(&host);
  CDrawObj* button = Add(20, 10, 10, 60, 60);
  SelectOnly({button});
  WritePrivateProfileString("Application", "ExpertMode", "False", GetQuorvelApp().GetIniFilePath());
  for (BOOL interlock : {TRUE, FALSE}) {
    host.open = interlock;
    host.feedback = !interlock;
    EXPECT_FALSE(view->DeleteSelection()) << interlock;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(tool->heard.empty());
  }
  // The feedback dialog follows the selection: the keys neither move the
  // object nor step the selection while it is open.
  CDrawObj* other = Add(20, 100, 10, 150, 60);
  SelectOnly({button});
  const CRect placed = button->GetPosition();
  view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE);
  view->OnKeyDown(kVkDown, TRUE, FALSE, FALSE);
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  EXPECT_EQ(button->GetPosition(), placed);
  EXPECT_EQ(view->GetSelectedObjects(), (std::vector<CDrawObj*>{button}));
  host.feedback = FALSE;
  view->OnKeyDown(kVkRight, FALSE, FALSE, FALSE);
  EXPECT_NE(button->GetPosition(), placed);
  view->OnKeyDown(kVkTab, FALSE, FALSE, FALSE);
  EXPECT_EQ(view->GetSelectedObjects(), (std::vector<CDrawObj*>{other}));
  SelectOnly({button});
  host.open = FALSE;
  WritePrivateProfileString("Application", "ExpertMode", "True", GetQuorvelApp().GetIniFilePath());
  EXPECT_TRUE(view->DeleteSelection());
  EXPECT_EQ(Objects(), (std::vector<CDrawObj*>{other}));
}

}  // namespace

namespace {

// What the designer changes on the page is told to the tool as the
// designer's own (the second value 0): a join given by the click-assign
// tool, a mode shown; only an undo or redo of a recorded change is told
// as one (1).
TEST_F(PageViewToolNoticeTest, TheDesignersChangesAreToldAsTheirOwnAndOnlyAnUndoAsAnUndo) {
  CDrawObj* button = Add(20, 10, 10, 90, 50);
  const struct {
    const char* what;
    std::function<void()> change;
    const char* before;
    const char* after;
  } cases[] = {
      {"a join assigned by a click", [&] { button->SetJoinForKind(40, 12); }, "properties 0 0", "properties 1 0"},
      {"a mode shown", [&] { view->SetObjectShownState(1, FALSE, button, FALSE); }, "properties 0 0", "properties 1 0"},
      {"an undone text",
       [&] {
         auto step = std::make_unique<CActionStep>();
         step->AddAction(std::make_unique<CActionObj>(button, ACTION_TEXT));
         button->GetShownState()->SetText("Hall");
         page->AddUndoAction(std::move(step));
         tool->heard.clear();
         ASSERT_TRUE(view->Undo());
       },
       "properties 0 1", "properties 1 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tool->heard.clear();
    c.change();
    EXPECT_EQ(tool->heard, (Notices{{c.before, button}, {c.after, button}}));
  }
  EXPECT_EQ(button->GetMainJoin(), 12);
}

}  // namespace
