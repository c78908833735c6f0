// The editing aids a rich page's container draws and the debug screen that
// runs them by hand: the requests each sends, what the host keeps, and the
// screen's choice of child.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "page_fixture.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace {

std::string Plain(const char* name) {
  return std::string("<invoke name=\"") + name + "\" returntype=\"xml\"><arguments></arguments></invoke>";
}

class AidsTest : public AttachedContainerTest {
 protected:
  AidsTest() {
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return answer;
    });
  }
  ~AidsTest() override { qv::ui::SetMessageBoxPresenter(old); }
  qv::ui::MessageBoxPresenter old;
  std::vector<std::string> boxes;
  int answer = IDOK;
};

TEST_F(AidsTest, RulersGuidesAndZoomSendTheirRequestsAndTheGuidesAreKeptVerbatim) {
  box.ShowRulers(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Plain("ShowRulers")});
  EXPECT_EQ(log.back(), "Show or hide the Ruler: 1");
  control.replies = {"<string>12,40;88,0</string>"};
  box.FetchRulerData();
  EXPECT_EQ(box.m_strRulerData, "<string>12,40;88,0</string>");
  Sent();
  box.RestoreRulerData();
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"SetRulerDataString\" returntype=\"xml\"><arguments>"
                                             "<string>12,40;88,0</string></arguments></invoke>"});
  // The last guide cleared: the rest are fetched again (none left here).
  control.replies = {"<string>Success</string>", "<string></string>"};
  box.ClearGuides(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Plain("ClearLastGuide"), Plain("GetRulerDataString")}));
  EXPECT_TRUE(box.m_strRulerData.IsEmpty());
  box.LockRulerGuides(1);
  EXPECT_EQ(box.m_bGuidesLocked, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"LockUnlockRulerGuides\" returntype=\"xml\"><arguments>"
                                             "<number>1</number></arguments></invoke>"});
  // Hidden, the rulers take every guide with them.
  box.m_strRulerData = "<string>1</string>";
  box.ShowRulers(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Plain("HideRulers"), Plain("ClearAllGuides")}));
  EXPECT_TRUE(box.m_strRulerData.IsEmpty());
  box.SetZoom(1.5);
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"SetCurrentPageZoomV2\" returntype=\"xml\"><arguments>"
                                             "<number>1.500000</number></arguments></invoke>"});
  // A failure other than a failed call is logged with the aid's text.
  control.fail = RecordingControl::Fail::Other;
  box.SetZoom(2);
  EXPECT_EQ(log.back(), "Could not set the zoom in the page");
  control.fail = RecordingControl::Fail::Dispatch;
  box.ClearGuides(1);
  EXPECT_EQ(log.back(), "Could not set the zoom in the page");
}

TEST_F(AidsTest, JoinsCannotBeHiddenWhileClickAssignRunsAndASubpageAsksForItsUpdate) {
  box.m_bClickAssignMode = 1;
  EXPECT_EQ(box.ShowPageJoins(0, 1), 0);
  EXPECT_EQ(box.m_bJoinsShown, 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Page Main: cannot hide joins while in ClickAssign mode!"});
  EXPECT_TRUE(Sent().empty());
  box.m_bClickAssignMode = 0;
  page.subpage = true;
  EXPECT_EQ(box.ShowPageJoins(0, 1), 1);
  EXPECT_EQ(box.m_bJoinsShown, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Plain("HideAllPageJoins")});
  EXPECT_EQ(page.calls, std::vector<std::string>{"page update"});
  EXPECT_EQ(box.ShowPageJoins(1, 0), 1);
  EXPECT_EQ(page.calls.size(), 1u);
}

TEST_F(AidsTest, TheNextFreeJoinSkipsTheUsedOnesByNumberingMode) {
  box.m_usedJoins = {6, 5, 7};
  const struct {
    int mode, start, next;
  } cases[] = {{0, 5, 8}, {0, 0, 1}, {0, -3, 1}, {1, 5, 8}, {1, 2, 2}, {2, 5, 5}, {3, 6, 6}, {9, 40, 1}};
  for (const auto& c : cases) {
    box.m_nNumberingMode = c.mode;
    EXPECT_EQ(box.NextFreeJoin(c.start), c.next) << c.mode << " " << c.start;
  }
}

TEST_F(AidsTest, ALockIsToggledOnlyOnAChildOfTheKindItsIdTextNames) {
  box.Children().push_back(MakeChild(5, false));
  box.Children().push_back(MakeChild(6, true));
  // S5 names no reference: nothing toggles and the unlock goes with the same text.
  EXPECT_EQ(box.ToggleObjectLock("S5", 1), 0);
  EXPECT_EQ(box.Children()[0]->Locked, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"UnLockObjByIDStr\" returntype=\"xml\"><arguments>"
                                             "<string>S5</string></arguments></invoke>"});
  EXPECT_EQ(box.ToggleObjectLock("C5", 1), 1);
  EXPECT_EQ(box.Children()[0]->Locked, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"LockObjByIDStr\" returntype=\"xml\"><arguments>"
                                             "<string>C5</string></arguments></invoke>"});
  EXPECT_EQ(box.ToggleObjectLock("S6", 1), 1);
  EXPECT_EQ(box.ToggleObjectLock("C5", 1), 1);  // S6 is still locked
  EXPECT_EQ(box.ToggleObjectLock("S6", 1), 0);
}

// A lock toggled with the undo flag records its step; one toggled by an
// undo step itself turns the child even while the page is not live (the
// page keeps the lock) and tells the container only when it is; a failure
// to tell is logged, a dispatch failure passed over.
TEST_F(AidsTest, ALocksUndoStepIsRecordedAndTheChildsLockTurnsWithoutALivePage) {
  box.Children().push_back(MakeChild(5, false));
  box.Children().push_back(MakeChild(6, true));
  page.calls.clear();
  EXPECT_EQ(box.ToggleObjectLock("C5", 1), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"undo 8 of 5"});
  EXPECT_EQ(box.ToggleObjectLock("C5", 0), 0);
  EXPECT_EQ(page.calls, std::vector<std::string>{"undo 8 of 5"});
  Sent();
  const struct {
    RecordingControl::Fail fail;
    const char* logged;
  } failures[] = {{RecordingControl::Fail::Dispatch, nullptr},
                  {RecordingControl::Fail::Other, "Could not lock or unlock object"}};
  for (const auto& f : failures) {
    log.clear();
    control.fail = f.fail;
    box.SendObjectLock("S6", true);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(log, f.logged ? std::vector<std::string>{f.logged} : std::vector<std::string>{});
  }
  control.fail = RecordingControl::Fail::None;

  box.DetachView();
  // Without a live page the aid does nothing.
  EXPECT_EQ(box.ToggleObjectLock("C5", 1), 0);
  EXPECT_EQ(box.Children()[0]->Locked, 0);
  // The lock itself turns all the same; nothing is sent.
  EXPECT_EQ(box.ToggleChildLock("S6"), box.Children()[1].get());
  EXPECT_EQ(box.Children()[1]->Locked, 1);
  EXPECT_EQ(box.ToggleChildLock("C6"), nullptr);  // a reference, not a control
  EXPECT_EQ(box.AnyChildLocked(), 1);
  box.Children()[1]->Removed = 1;
  EXPECT_EQ(box.AnyChildLocked(), 0);  // a removed child's lock does not count
  box.SendObjectLock("S6", true);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AidsTest, JoinsOfAKindAreClearedOnAChildAndOnThePageLeavingReadOnlyOnesAndOtherKinds) {
  box.Children().push_back(MakeChild(5, false));
  CProperty* props = box.Children()[0]->PropertyRoot->FindPropertyByName("Properties", 1);
  ASSERT_NE(props, nullptr);
  CProperty* press = props->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0);
  press->SetValue("12");
  CProperty* fixed = props->AddChildProperty("FeedbackJoin", "FeedbackJoin", 8, 0);
  fixed->SetValue("5");
  fixed->SetReadOnly(TRUE);
  CProperty* level = props->AddChildProperty("LevelJoin", "LevelJoin", 7, 0);
  level->SetValue("3");
  // A position row of the join's name takes the value too.
  CProperty* placed = box.Children()[0]->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Z", 0);
  ASSERT_NE(placed, nullptr);
  CProperty* shadow = placed->GetParent()->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 1, 0);
  shadow->SetValue("12");

  EXPECT_EQ(box.ClearChildJoins(5, 1), 1);
  EXPECT_EQ(press->GetValue(), "0");
  EXPECT_EQ(shadow->GetValue(), "0");
  EXPECT_EQ(fixed->GetValue(), "5");
  EXPECT_EQ(level->GetValue(), "3");
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("UpdateChildXML"), std::string::npos) << sent[0];
  EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "modified"), 1);
  // Nothing left of the kind: nothing sent, the page not marked again.
  EXPECT_EQ(box.ClearChildJoins(5, 1), 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(box.ClearChildJoins(9, 2), 0);  // no such child
  EXPECT_EQ(box.ClearChildJoins(5, 4), 0);  // no such kind
  EXPECT_EQ(level->GetValue(), "3");
  EXPECT_EQ(box.ClearChildJoins(5, 2), 1);
  EXPECT_EQ(level->GetValue(), "0");
  EXPECT_EQ(Sent().size(), 1u);

  // The page's own joins: cleared and the page marked, nothing sent.
  box.GetPageRecord().CreateRootProperty(nullptr, "Page");
  CProperty* pageJoin = box.GetPageRecord().PropertyRoot->AddChildProperty("SerialJoin", "SerialJoin", 9, 0);
  pageJoin->SetValue("40");
  page.calls.clear();
  EXPECT_EQ(box.ClearPageJoins(1), 0);
  EXPECT_EQ(box.ClearPageJoins(3), 1);
  EXPECT_EQ(pageJoin->GetValue(), "0");
  EXPECT_EQ(page.calls, std::vector<std::string>{"modified"});
  EXPECT_TRUE(Sent().empty());
  // A read-only page tree keeps them.
  pageJoin->SetValue("41");
  box.GetPageRecord().PropertyRoot->SetReadOnly(TRUE);
  EXPECT_EQ(box.ClearPageJoins(3), 0);
  EXPECT_EQ(pageJoin->GetValue(), "41");
}

// A click-assigned join goes only to a child of the kind the id text names:
// a control is sent again and becomes the current child, a reference is
// handed to the document's change handling and selected; id 0 only clears
// the selection, and a read-only tree takes nothing.
TEST_F(AidsTest, AClickAssignedJoinGoesToTheChildOfTheKindItsIdTextNames) {
  box.Children().push_back(MakeChild(5, false));
  box.Children().push_back(MakeChild(6, true));
  box.Children().push_back(MakeChild(7, false));
  std::vector<CProperty*> joins;
  for (const auto& child : box.Children()) {
    CProperty* row = child->PropertyRoot->FindPropertyByName("Properties", 1)
                         ->AddChildProperty("AnalogJoin", "AnalogJoin", CFlashContainer::JoinPropertyId(2), 0);
    row->SetValue("0");
    joins.push_back(row);
  }
  box.Children()[2]->PropertyRoot->SetReadOnly(TRUE);
  box.m_bClickAssignMode = 1;
  box.m_nClickAssignKind = 2;
  box.m_nClickAssignJoin = 3;
  box.m_nNumberingMode = 2;
  int remembered = 0;
  const auto sentNames = [this] {
    std::vector<std::string> names;
    for (const std::string& s : Sent()) names.push_back(s.substr(0, s.find("\" returntype")));
    return names;
  };
  // "S5" names no reference 5, and 7 is read-only: nothing is given.
  EXPECT_EQ(box.ClickAssignJoin("S5", &remembered), 0);
  EXPECT_EQ(box.ClickAssignJoin("C7", &remembered), 0);
  EXPECT_EQ(joins[0]->GetValue(), "0");
  EXPECT_EQ(joins[2]->GetValue(), "0");
  EXPECT_TRUE(page.calls.empty());
  EXPECT_TRUE(Sent().empty());

  EXPECT_EQ(box.ClickAssignJoin("C5", &remembered), 1);
  EXPECT_EQ(joins[0]->GetValue(), "3");
  EXPECT_EQ(box.m_nClickAssignJoin, 4);
  EXPECT_EQ(box.m_nLastSelectedId, 5);
  EXPECT_EQ(box.m_bJoinsShown, 1);
  EXPECT_EQ(sentNames(),
            (std::vector<std::string>{"<invoke name=\"Set_Object_XML", "<invoke name=\"ShowAllPageJoins"}));
  EXPECT_EQ(page.calls, (std::vector<std::string>{"undo 41 of 5", "grid redrawn 5", "modified"}));

  page.calls.clear();
  EXPECT_EQ(box.ClickAssignJoin("S6", &remembered), 1);
  EXPECT_EQ(joins[1]->GetValue(), "4");
  EXPECT_EQ(sentNames(),
            (std::vector<std::string>{"<invoke name=\"SelectSubPageObject", "<invoke name=\"ShowAllPageJoins"}));
  EXPECT_EQ(page.calls, (std::vector<std::string>{"undo 41 of 6", "reference 6 row 4", "grid redrawn 6", "modified"}));

  // Id 0: the selection goes, nothing else.
  page.calls.clear();
  box.m_bPageLoaded = 1;
  box.m_selection = {5};
  EXPECT_EQ(box.ClickAssignJoin("C0", &remembered), 0);
  const std::vector<std::string> cleared = sentNames();
  ASSERT_FALSE(cleared.empty());
  EXPECT_EQ(cleared.back(), "<invoke name=\"UnSelectAllChildren");
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(box.m_nClickAssignJoin, 5);
}

// The page's picture over the real container, into the project's
// documentation folder.
class PagePictureTest : public OverContainerTest {
 protected:
  struct Project : FakePage {
    CString ProjectFolder() const override { return folder; }
    CString ProjectTitle() const override { return "Demo"; }
    CString folder;
  };
};

TEST_F(PagePictureTest, ThePagesPictureIsWrittenAsAJpegBesideTheProjectOrWhereItIsAsked) {
  qvtest::TempDir dir;
  Project project;
  project.folder = dir.path().string().c_str();
  box.SetPageHost(&project);
  const char kPage[] =
      "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName>"
      "<PositionAndSize><Width>64</Width><Height>48</Height></PositionAndSize></Properties></Page>\n</Pages>\n"
      "</Properties>\n</Norvane>";
  ASSERT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
  Drain();
  ASSERT_EQ(box.SavePagePicture(CString()), 1);
  const std::filesystem::path written = dir.path() / "Demo.doc" / "images" / "Demo_Main.jpg";
  ASSERT_TRUE(std::filesystem::exists(written));
  std::ifstream in(written, std::ios::binary);
  unsigned char start[3] = {};
  in.read(reinterpret_cast<char*>(start), 3);
  EXPECT_EQ(start[0], 0xFF);
  EXPECT_EQ(start[1], 0xD8);
  EXPECT_EQ(start[2], 0xFF);
  const std::filesystem::path chosen = dir.path() / "chosen.jpg";
  EXPECT_EQ(box.SavePagePicture(chosen.string().c_str()), 1);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  // Without a project folder there is nowhere to put it.
  project.folder.Empty();
  EXPECT_EQ(box.SavePagePicture(CString()), 0);
  box.SetPageHost(&page);
}

// The debug screen over the real container.
class DebugScreenTest : public OverContainerTest {
 protected:
  DebugScreenTest() {
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return answer;
    });
    const char kPage[] =
        "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName>"
        "<PositionAndSize><Width>640</Width><Height>480</Height></PositionAndSize></Properties></Page>\n</Pages>\n"
        "</Properties>\n</Norvane>";
    EXPECT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
    box.m_bPageLoaded = 1;
    for (int id : {1, 2}) {
      box.Children().push_back(MakeChild(id, false));
      mySWF& child = *box.Children().back();
      child.Name = id == 1 ? "Button" : "Slider";
      CString doc;
      doc.Format(
          "<Properties><ObjectName>%s</ObjectName><PositionAndSize><Left>%d</Left><Top>10</Top><Width>50</Width>"
          "<Height>20</Height></PositionAndSize></Properties>",
          child.Name.GetString(), id * 100);
      EXPECT_EQ(box.Load_Base_SWF(child.Name, doc, child, 0), 1);
    }
    Drain();
    dialog.FillChildList();
  }
  ~DebugScreenTest() override { qv::ui::SetMessageBoxPresenter(old); }
  qv::ui::MessageBoxPresenter old;
  std::vector<std::string> boxes;
  int answer = IDOK;
};

TEST_F(DebugScreenTest, TheFunctionsOfItsListRunOnTheChosenChildAndMarkThePage) {
  EXPECT_EQ(CFlashDlg::DebugFunctions().size(), 17u);
  EXPECT_EQ(CFlashDlg::DebugFunctions().front(), "Debug Screen");
  EXPECT_EQ(CFlashDlg::DebugFunctions().back(), "Do Screen Capture");
  EXPECT_EQ(dialog.ChildList(), (std::vector<CString>{"1.Button", "2.Slider"}));
  const auto& aids = control.container().EditingAids();
  const struct {
    const char* function;
    std::function<bool()> done;
  } cases[] = {
      {"Show Ruler", [&] { return aids.rulers; }},
      {"Lock Guides", [&] { return aids.guidesLocked; }},
      {"Unlock Guides", [&] { return !aids.guidesLocked; }},
      {"Show Page Joins", [&] { return aids.joins; }},
      {"Hide Page Joins", [&] { return !aids.joins; }},
      {"Zoom 1.5", [&] { return control.container().Zoom() == 1.5; }},
      {"Hide Ruler", [&] { return !aids.rulers; }},
  };
  // Two lines and none selected: which child is meant is asked.
  EXPECT_EQ(dialog.OnSelectFunction("Remove SWF"), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"Select valid swf ID"});
  EXPECT_EQ(box.Children().size(), 2u);
  dialog.SelectChildLine(1);
  for (const auto& c : cases) {
    page.calls.clear();
    EXPECT_EQ(dialog.OnSelectFunction(c.function), 1) << c.function;
    EXPECT_TRUE(c.done()) << c.function;
    EXPECT_EQ(page.calls.front(), "modified") << c.function;
  }
  // "Load Theme XML" runs nothing but still marks the page.
  page.calls.clear();
  EXPECT_EQ(dialog.OnSelectFunction("Load Theme XML"), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"modified"});
  // "Remove SWF" on the selected line takes that child off and its line.
  EXPECT_EQ(dialog.OnSelectFunction("Remove SWF"), 1);
  EXPECT_EQ(box.FindChildById(2), nullptr);
  EXPECT_EQ(control.container().FindChild("C2"), nullptr);
  EXPECT_EQ(dialog.ChildList(), std::vector<CString>{"1.Button"});
  // One line left: it is the one meant.
  EXPECT_EQ(dialog.OnSelectFunction("Hide Debug"), 1);
  EXPECT_EQ(dialog.SelectedChildLine(), 0);
  // Without a project the screen capture has nowhere to go.
  boxes.clear();
  EXPECT_EQ(dialog.OnSelectFunction("Do Screen Capture"), 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error getting screen capture"});
}

TEST_F(DebugScreenTest, TheDeleteKeyAsksAndTakesTheSelectedChildOff) {
  answer = IDNO;
  dialog.SelectChildLine(0);
  dialog.OnDeleteKey();
  EXPECT_EQ(boxes, std::vector<std::string>{"Delete selected Swf object?"});
  EXPECT_NE(box.FindChildById(1), nullptr);
  answer = IDYES;
  dialog.OnDeleteKey();
  EXPECT_EQ(box.FindChildById(1), nullptr);
  EXPECT_EQ(control.container().FindChild("C1"), nullptr);
  EXPECT_EQ(box.m_bRemoving, 0);
  // No line selected: nothing goes.
  dialog.SelectChildLine(-1);
  dialog.OnDeleteKey();
  EXPECT_NE(box.FindChildById(2), nullptr);
}

TEST_F(DebugScreenTest, TheScreenIsShownOnlyWhenTheSettingSaysTrueOrTrue) {
  qvtest::TempDir config;
  const CString before = qv::GetSettingsFolder();
  qv::SetSettingsFolder(config.path().string().c_str());
  auto set = [](const char* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\Quorvel", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "ShowFlashDlg", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  };
  EXPECT_FALSE(CFlashDlg::ShowsDebugScreen());
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"true", true}, {"TRUE", false}, {"1", false}, {"", false}};
  for (const auto& [value, shown] : cases) {
    set(value);
    EXPECT_EQ(CFlashDlg::ShowsDebugScreen(), shown) << value;
  }
  qv::SetSettingsFolder(before);
}

}  // namespace

namespace {

TEST_F(AidsTest, TheLayoutSwitchGoesOutOnlyForALoadedPageAndTheLayoutsRowsFollowTheLayoutShown) {
  const std::string rotated =
      "<invoke name=\"setRotation\" returntype=\"xml\"><arguments><string>rotated</string>"
      "</arguments></invoke>";
  // A page still loading is not told; the main frame is redrawn either way.
  EXPECT_EQ(box.SetRotation(1), 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(page.calls, std::vector<std::string>{"redraw"});
  box.m_bPageLoaded = 1;
  EXPECT_EQ(box.SetRotation(1), 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{rotated});
  EXPECT_EQ(box.SetRotation(0), 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"setRotation\" returntype=\"xml\"><arguments><string>"
                                             "primary</string></arguments></invoke>"});
  // A container that throws: logged, and 0.
  control.fail = RecordingControl::Fail::Other;
  EXPECT_EQ(box.SetRotation(1), 0);
  EXPECT_EQ(log.back(), "Quorvel Message - Could not rotate the container. Container threw an exception!");
  control.fail = RecordingControl::Fail::None;
  Sent();

  // Rows marked for the primary layout (1) show in it, those of the
  // rotated layout (2) in that one; unmarked rows stay as they are.
  std::unique_ptr<mySWF> child = MakeChild(4, false);
  CProperty* props = child->PropertyRoot->FindPropertyByName("Properties", 1);
  CProperty* primaryGroup = props->FindPropertyByName("PositionAndSize", 1);
  CProperty* rotatedGroup = props->FindPropertyByName("RotatedPositionAndSize", 1);
  primaryGroup->SetMarked(1);
  rotatedGroup->SetMarked(2);
  rotatedGroup->SetVisible(0);
  CProperty* plain = props->AddChildProperty("Label", "Label", 1, 0);
  plain->SetVisible(0);
  EXPECT_EQ(box.RefreshMarkedProperties(*child, 0), 0);  // the primary layout: as they are
  page.rotated = true;
  EXPECT_EQ(box.RefreshMarkedProperties(*child, 1), 0);  // skipped
  EXPECT_TRUE(primaryGroup->GetVisibleFlag());
  EXPECT_EQ(box.RefreshMarkedProperties(*child, 0), 2);
  EXPECT_FALSE(primaryGroup->GetVisibleFlag());
  EXPECT_TRUE(rotatedGroup->GetVisibleFlag());
  EXPECT_FALSE(plain->GetVisibleFlag());
  EXPECT_EQ(box.RefreshMarkedProperties(*child, 0), 0);  // shown already: nothing toggles twice
  page.rotated = false;
  EXPECT_EQ(box.RefreshMarkedProperties(*child, 0), 2);
  EXPECT_TRUE(primaryGroup->GetVisibleFlag());
  EXPECT_FALSE(rotatedGroup->GetVisibleFlag());
  mySWF bare;
  EXPECT_EQ(box.RefreshMarkedProperties(bare, 0), 0);
}

}  // namespace

TEST_F(AidsTest, TheBackgroundAndTheArrowKeysGoOutAsTheContainerTakesThemAndAFailureIsLogged) {
  struct Case {
    std::function<void(CFlashContainer&)> run;
    std::string request, failure;
  };
  const std::vector<Case> cases = {
      {[](CFlashContainer& b) { b.SetBackgroundColor("RAMP1", "0x00FFFF", "0x102030"); },
       "<invoke name=\"SetBackgroundColor\" returntype=\"xml\"><arguments><string>RAMP1</string>"
       "<number>0x00FFFF</number><number>0x102030</number></arguments></invoke>",
       "Could not change page background color"},
      {[](CFlashContainer& b) { b.SetForArrowKeys(); },
       "<invoke name=\"Set_Object_XML\" returntype=\"xml\"><arguments><string>SetForArrowKeys</string></arguments>"
       "</invoke>",
       "SetForArrowKeys - Not Set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    control.fail = RecordingControl::Fail::None;
    log.clear();
    c.run(box);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
    EXPECT_TRUE(log.empty());
    // A refusal is no failure; a failed call is dropped; anything else is logged.
    control.replies = {"<string>Fail</string>"};
    c.run(box);
    EXPECT_TRUE(log.empty());
    control.fail = RecordingControl::Fail::Dispatch;
    c.run(box);
    EXPECT_TRUE(log.empty());
    control.fail = RecordingControl::Fail::Other;
    c.run(box);
    EXPECT_EQ(log, std::vector<std::string>{c.failure});
    Sent();
  }
  control.fail = RecordingControl::Fail::None;
  // Without its control the page sends nothing.
  box.DetachControl();
  box.SetBackgroundColor("CLEAR", "0x000000", "0x000000");
  box.SetForArrowKeys();
  EXPECT_TRUE(Sent().empty());
}

// The check of the children's theme styles: logged as it is switched, its
// reply not looked at, a failure other than a failed call logged by name.
TEST_F(AidsTest, TheThemeStyleCheckIsLoggedAndSwitchedAndAFailureNamesItsCall) {
  struct Case {
    int on;
    std::string line, request, failure;
  };
  const Case cases[] = {
      {1, ">>>--> CONTAINER: Turn ON Theme Style Check", Plain("TurnOnThemeStyleCheck"),
       "TurnOnThemeStyleCheck call has failed in flash container"},
      {0, ">>>--> CONTAINER: Turn OFF Theme Style Check", Plain("TurnOffThemeStyleCheck"),
       "TurnOffThemeStyleCheck call has failed in flash container"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    control.fail = RecordingControl::Fail::None;
    log.clear();
    control.replies = {"<string>Fail</string>"};
    box.SetThemeStyleCheck(c.on);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
    EXPECT_EQ(log, std::vector<std::string>{c.line});
    control.fail = RecordingControl::Fail::Dispatch;
    log.clear();
    box.SetThemeStyleCheck(c.on);
    EXPECT_EQ(log, std::vector<std::string>{c.line});
    control.fail = RecordingControl::Fail::Other;
    log.clear();
    box.SetThemeStyleCheck(c.on);
    EXPECT_EQ(log, (std::vector<std::string>{c.line, c.failure}));
    Sent();
  }
  control.fail = RecordingControl::Fail::None;
  // Without its control the page sends nothing; the switch is still logged.
  box.DetachControl();
  log.clear();
  box.SetThemeStyleCheck(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(log, std::vector<std::string>{cases[0].line});
}

TEST_F(AidsTest, ABackgroundPictureTravelsInThePagesDocumentAndARefusalIsLogged) {
  box.GetPageRecord().SwfId = 0;
  box.SetBackgroundImage("<Backgrounds><Image>sky.png</Image></Backgrounds>");
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        "<invoke name=\"Set_Object_XML\" returntype=\"xml\"><arguments><string>UpdatePageXML</string>"
                        "<string><Page uid='0'>\n<Properties><Backgrounds><Image>sky.png</Image></Backgrounds>"
                        "</Properties>\n</Page>\n</string><number>0</number></arguments></invoke>"});
  EXPECT_TRUE(log.empty());
  // Empty clears the picture: an empty background element.
  control.replies = {"<string>Fail</string>", "<string></string>"};
  box.SetBackgroundImage("");
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.front().find("<Properties><Backgrounds></Backgrounds></Properties>"), std::string::npos);
  EXPECT_EQ(log.back(), "Could not change background image");
}

// A control whose "Press" row is chosen by mode: "Action" shows in mode
// "Advanced", which is not the chosen one.
class CommandRowTest : public AidsTest {
 protected:
  CommandRowTest() {
    box.m_bPageLoaded = 1;
    auto child = MakeChild(4, false);
    CProperty* root = child->PropertyRoot;
    CProperty* props = root->GetChildAt(0);
    modes = props->AddChildProperty("Mode", "Mode", 0, 0);
    modes->SetKind(44);
    modes->AddChoiceText("Simple");
    modes->AddChoiceText("Advanced");
    modes->SetValue("Simple");
    CProperty* simple = modes->AddChildProperty("Label", "Label", 1, 0);
    simple->SetModeName("Simple");
    action = modes->AddChildProperty("Action", "Action", 1, 0);
    action->SetModeName("Advanced");
    modes->ApplyModeVisibility("Simple");
    child->AssignUniquePropId(root);
    box.Children().push_back(std::move(child));
    box.Children().push_back(MakeChild(5, true));
  }
  CProperty* modes = nullptr;
  CProperty* action = nullptr;
};

TEST_F(CommandRowTest, TheCommandRowOfAChildIsOpenedThroughItsModeByTheChosenWay) {
  mySWF& button = *box.FindChildById(4);
  button.PropertyRoot->SetControlCommandValue(action->GetKey(), 0);
  box.m_bSuppressSelectionEcho = 1;
  EXPECT_EQ(box.OpenCommandProperty(4, 0), 1);
  EXPECT_EQ(page.calls,
            (std::vector<std::string>{"grid bar", "open row Action of 4", "remember Button 7/3 of Button"}));
  EXPECT_EQ(modes->GetValue(), "Advanced");
  EXPECT_TRUE(action->GetVisibleFlag());
  EXPECT_EQ(box.m_bSuppressSelectionEcho, 0);
  EXPECT_EQ(app.pendingCommandProperty, 1);
  EXPECT_EQ(app.gridShowsPageObject, 1);
  // The way of the control list: the row remembered for the control type.
  page.calls.clear();
  modes->SetValue("Simple");
  modes->ApplyModeVisibility("Simple");
  app.controlCommands = {{"Button", action->GetKey(), "dblClk=Edit"}};
  button.PropertyRoot->SetControlCommandValue(CString(), 0);
  EXPECT_EQ(box.OpenCommandProperty(4, 1), 1);
  EXPECT_EQ(page.calls,
            (std::vector<std::string>{"grid bar", "open row Action of 4", "remember Button 7/3 of Button"}));
  // The third way only shows the control's rows again.
  page.calls.clear();
  EXPECT_EQ(box.OpenCommandProperty(4, 2), 1);
  EXPECT_EQ(page.calls, (std::vector<std::string>{"grid bar", "grid redrawn 4"}));
  // Several selected (-1): the grid alone.
  page.calls.clear();
  EXPECT_EQ(box.OpenCommandProperty(-1, 0), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"grid bar"});
  // Without a grid nothing opens; in a simulation the bar stays disabled.
  page.calls.clear();
  page.grid = false;
  app.simulationRunning = 1;
  EXPECT_EQ(box.OpenCommandProperty(4, 1), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"grid bar disabled"});
  EXPECT_TRUE(Sent().empty());
}

// Where the grid stood goes to the application and, with the control's
// tree, to the project under the control's kind; a check box is selected
// without its editor, which would tick it.
TEST_F(CommandRowTest, TheOpenedRowIsRememberedByTheKindOfControlAndACheckBoxIsOnlySelected) {
  CProperty* refRoot = box.FindChildById(5)->PropertyRoot;
  CProperty* visible = refRoot->GetChildAt(0)->AddChildProperty("Visible", "Visible", 16, 0);
  box.FindChildById(5)->AssignUniquePropId(refRoot);
  struct Case {
    int id;
    CProperty* row;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {4, action, {"grid bar", "open row Action of 4", "remember Button 7/3 of Button"}},
      {5, visible, {"grid bar", "select row Visible of 5", "remember Subpage 7/3 of Popup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    page.calls.clear();
    app.gridSelectedRow = -1;
    app.gridTopRow = 0;
    box.FindChildById(c.id)->PropertyRoot->SetControlCommandValue(c.row->GetKey(), 0);
    EXPECT_EQ(box.OpenCommandProperty(c.id, 0), 1);
    EXPECT_EQ(page.calls, c.calls);
    EXPECT_EQ(app.gridSelectedRow, 7);
    EXPECT_EQ(app.gridTopRow, 3);
  }
  // A row the grid does not show is remembered nowhere.
  page.calls.clear();
  app.gridSelectedRow = -1;
  page.grid = false;
  EXPECT_EQ(box.OpenCommandProperty(4, 0), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"grid bar"});
  EXPECT_EQ(app.gridSelectedRow, -1);
}

TEST_F(CommandRowTest, NoCommandRowIsOpenedWithoutAKeyAnEntryOrALoadedPage) {
  // No key on the tree: the designer is told how to assign one.
  EXPECT_EQ(box.OpenCommandProperty(4, 0), 0);
  EXPECT_EQ(log, std::vector<std::string>{
                     "WARNING! No property is assigned to this Button control to execute a command. Right-Click "
                     "property and assign command from popup menu."});
  // A subpage reference goes by the type "SubpageRef".
  log.clear();
  EXPECT_EQ(box.OpenCommandProperty(5, 0), 0);
  EXPECT_EQ(log, std::vector<std::string>{
                     "WARNING! No property is assigned to this SubpageRef control to execute a command. Right-Click "
                     "property and assign command from popup menu."});
  // No entry of the control list for the type.
  log.clear();
  app.controlCommands = {{"Slider", "k", ""}};
  EXPECT_EQ(box.OpenCommandProperty(4, 1), 0);
  EXPECT_TRUE(log.empty());
  // A key no row has: the grid is shown, no row opened.
  page.calls.clear();
  box.FindChildById(4)->PropertyRoot->SetControlCommandValue("no-such-key", 0);
  EXPECT_EQ(box.OpenCommandProperty(4, 0), 1);
  EXPECT_EQ(page.calls, std::vector<std::string>{"grid bar"});
  // A page not loaded in its container: nothing at all.
  page.calls.clear();
  app.pendingCommandProperty = 0;
  box.m_bPageLoaded = 0;
  EXPECT_EQ(box.OpenCommandProperty(4, 0), 0);
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(app.pendingCommandProperty, 0);
}
