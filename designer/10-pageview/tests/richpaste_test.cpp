// Copying and pasting the controls of a rich (Kelvo Graphics) page with the
// page view's Copy, Cut and Paste: on the page copied from, on another page
// and in another project, with new ids, unique object names and the paste
// offset, what the panel cannot show left out, each paste one undo step;
// and the container menu's grid size, join display and locks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pageview_fixture.h"
#include "richcontrol_records.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "qvui/msgloop.h"

namespace {

class RichPasteTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    view.reset();
    document.reset();
    Copied().Clear();
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    document = MakeProject("rich.qvp");
    page = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
  }
  void TearDown() override {
    Copied().Clear();
    views.clear();
    others.clear();
    context.richPages->showAssigns = 0;
    PageViewTest::TearDown();
  }
  std::unique_ptr<CPrjDoc> MakeProject(const char* name) {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&context);
    EXPECT_TRUE(made->NewProjectOfType(CString(dir.file(name).c_str()), "PELIX-UI"));
    EXPECT_TRUE(made->IsKelvoGraphicsProject());
    return made;
  }
  // A project of a panel that turns (its pages have a rotated layout).
  std::unique_ptr<CPrjDoc> MakeTurningProject(const char* name) {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&context);
    EXPECT_TRUE(made->NewProjectOfType(CString(dir.file(name).c_str()), "Norvane App"));
    return made;
  }
  // The page of the turning panel's project "from.qvp" (made the fixture's
  // document) with a slider placed in both layouts, its place rows there.
  mySWF& MakeTurningPageWithSlider() {
    views.clear();
    document.reset();
    EXPECT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
    document = MakeTurningProject("from.qvp");
    page = document->CreatePageItem("Main", FALSE);
    mySWF& slider = AddChild(*page, 1, "Slider", CRect(100, 40, 200, 80), "Volume");
    slider.RotatedLeft = 30;
    slider.RotatedTop = 60;
    slider.RotatedWidth = 90;
    slider.RotatedHeight = 30;
    for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"}) {
      CProperty* place = slider.PropertyRoot->AddChildProperty(group, group, 0, 0);
      for (const char* name : {"Left", "Top", "Width", "Height"})
        place->AddChildProperty(name, name, 1, 0)->SetValue("0");
    }
    slider.AssignUniquePropId(slider.PropertyRoot);
    return slider;
  }
  // A project's rotated page size: its height plus the panel's offset by its
  // width less it.
  static CSize RotatedPageSize(CPrjDoc& project, CSize size) {
    const int offset = project.GetKelvo().RotationOffset(size.cx, size.cy);
    return CSize(size.cy + offset, size.cx - offset);
  }
  mySWF& AddChild(CPrjItem& on, int id, const char* name, CRect place, const char* label,
                  const char* objectName = nullptr) {
    mySWF& child = richtest::AddControl(on, id, name, place, label);
    if (objectName) child.PropertyRoot->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(objectName);
    return child;
  }
  CPageView& Open(CPrjDoc& project, CPrjItem& on) {
    views.push_back(std::make_unique<CPageView>(&project, &on));
    return *views.back();
  }
  void Drain() {
    qvui::PumpUntil([] { return false; }, 20);
  }
  static std::vector<CRect> Places(const CPrjItem& on) {
    std::vector<CRect> places;
    for (const auto& c : on.GetFlashContainer().Children())
      places.emplace_back(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height);
    return places;
  }
  static std::vector<int> Ids(const CPrjItem& on) {
    std::vector<int> ids;
    for (const auto& c : on.GetFlashContainer().Children()) ids.push_back(c->SwfId);
    return ids;
  }
  // The controls selected in the container, as the designer selects them.
  static void Select(CPageView& in, std::vector<std::string> idTexts) {
    CString list;
    for (const std::string& id : idTexts) list += CString(id.c_str()) + ",";
    CFlashContainer& box = in.GetPageItem()->GetFlashContainer();
    box.SelectMultipleIds(list);
    box.m_selection.clear();
    for (const std::string& id : idTexts) box.m_selection.push_back(std::atoi(id.c_str() + 1));
  }
  static bool Logged(CPageView& in, const char* line) {
    const auto& log = in.GetRichPage()->Log();
    return std::find(log.begin(), log.end(), CString(line)) != log.end();
  }
  // The clipboard of the program the fixture's projects belong to.
  qv::document::CopiedRichControls& Copied() { return *context.richClipboard; }
  std::vector<std::unique_ptr<CPageView>> views;
  std::vector<std::unique_ptr<CPrjDoc>> others;
};

TEST_F(RichPasteTest, PastesOnThePageCopiedFromStepEightFurtherEachAndAnotherPageStartsOnTheCopiedPlaces) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(*page, 2, "Slider", CRect(200, 200, 340, 236), "Volume");
  AddChild(*page, 3, "Gauge", CRect(400, 20, 500, 120), "Level");
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->SetPageSize(640, 480);
  CPageView& main = Open(*document, *page);
  EXPECT_FALSE(main.UpdateCommand(kCmdCopy).enabled);
  EXPECT_FALSE(main.UpdateCommand(kCmdPaste).enabled);
  Select(main, {"C1", "C2"});
  EXPECT_TRUE(main.UpdateCommand(kCmdCopy).enabled);
  EXPECT_TRUE(main.OnKeyDown('C', TRUE, FALSE, FALSE));
  EXPECT_EQ(Copied().controls.size(), 2u);
  EXPECT_TRUE(Logged(main, "Selected Count = 2"));
  EXPECT_TRUE(Logged(main, "CopyPaste Count = 2"));
  EXPECT_TRUE(Logged(main, "C1,0 | C2,1 | "));
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), document.get());
  EXPECT_TRUE(main.UpdateCommand(kCmdPaste).enabled);

  // Twice on the same page: 8, then 16 right and down, new ids each time,
  // the pasted ones selected in the container.
  page->SetModified(FALSE);
  EXPECT_TRUE(main.OnKeyDown('V', TRUE, FALSE, FALSE));
  EXPECT_TRUE(main.OnCommand(kCmdPaste));
  Drain();
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  const std::vector<CRect> places = Places(*page);
  EXPECT_EQ(places[3], CRect(28, 28, 148, 78));
  EXPECT_EQ(places[4], CRect(208, 208, 348, 244));
  EXPECT_EQ(places[5], CRect(36, 36, 156, 86));
  EXPECT_EQ(places[6], CRect(216, 216, 356, 252));
  EXPECT_TRUE(page->GetModifiedFlag());
  CRichPageSession& rich = *main.GetRichPage();
  EXPECT_EQ(rich.Inside().Selection(), (std::vector<std::string>{"C6", "C7"}));
  EXPECT_EQ(page->GetFlashContainer().m_selection, (std::vector<int>{6, 7}));
  ASSERT_NE(rich.Inside().FindChild("C6"), nullptr);
  EXPECT_EQ(rich.Inside().FindChild("C6")->normal, (qv::container::Geometry{36, 36, 120, 50}));
  EXPECT_EQ(rich.Inside().FindChild("C7")->label, "Volume");
  // The pasted record is the page's own: its tree belongs to it.
  const mySWF& pasted = *page->GetFlashContainer().FindChildById(6);
  EXPECT_EQ(pasted.PageItem, page);
  EXPECT_EQ(pasted.PropertyRoot->GetLinkedChild(), &pasted);

  // One undo step takes one paste back, out of the container too; redo
  // brings it again.
  EXPECT_TRUE(main.OnKeyDown('Z', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rich.Inside().FindChild("C6"), nullptr);
  EXPECT_TRUE(main.OnKeyDown('Y', TRUE, FALSE, FALSE));
  Drain();
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_NE(rich.Inside().FindChild("C7"), nullptr);

  // Another page of the same size: the copied places first, then 8 on.
  CPageView& second = Open(*document, *other);
  EXPECT_TRUE(second.OnCommand(kCmdPaste));
  EXPECT_TRUE(second.OnCommand(kCmdPaste));
  Drain();
  EXPECT_EQ(Ids(*other), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Places(*other), (std::vector<CRect>{CRect(20, 20, 140, 70), CRect(200, 200, 340, 236),
                                                CRect(28, 28, 148, 78), CRect(208, 208, 348, 244)}));
  // A new copy starts every page on the copied places again.
  Select(main, {"C3"});
  EXPECT_TRUE(main.OnCommand(kCmdCopy));
  EXPECT_TRUE(second.OnCommand(kCmdPaste));
  EXPECT_EQ(Places(*other).back(), CRect(400, 20, 500, 120));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPasteTest, APastedObjectNameIsMadeUniqueAndAJoinedControlLosesATakenName) {
  mySWF& door = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Door", "Door");
  AddChild(*page, 2, "Slider", CRect(200, 200, 340, 236), "Volume", "Volume")
      .PropertyRoot->AddChildProperty("ControlJoin", "ControlJoin", 1, 0)
      ->SetValue("12");
  AddChild(*page, 3, "Gauge", CRect(400, 20, 500, 120), "Level", "Level_2");
  door.Guid = "0A1B2C3D-0000-4000-8000-000000000001";
  CPageView& main = Open(*document, *page);
  Select(main, {"C1", "C2"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  ASSERT_TRUE(main.OnCommand(kCmdPaste));
  ASSERT_TRUE(main.OnCommand(kCmdPaste));
  auto name = [&](int id) {
    return page->GetFlashContainer()
        .FindChildById(id)
        ->PropertyRoot->FindPropertyByName("ObjectName", 1)
        ->GetValue()
        .str();
  };
  EXPECT_EQ(name(4), "Door_2");
  EXPECT_EQ(name(5), "");  // the joined slider's name is taken
  EXPECT_EQ(name(6), "Door_3");
  EXPECT_EQ(name(1), "Door");
  // The copies are new objects: the compile gives them their own ids.
  EXPECT_TRUE(page->GetFlashContainer().FindChildById(4)->Guid.IsEmpty());
  EXPECT_EQ(door.Guid, "0A1B2C3D-0000-4000-8000-000000000001");
}

TEST_F(RichPasteTest, ControlsGoToAnotherProjectAndNotAfterTheirProjectClosed) {
  mySWF& button = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  CProperty* place = button.PropertyRoot->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  for (const char* name : {"Left", "Top", "Width", "Height"}) place->AddChildProperty(name, name, 1, 0)->SetValue("0");
  button.AssignUniquePropId(button.PropertyRoot);
  auto target = MakeProject("target.qvp");
  CPrjItem* lobby = target->CreatePageItem("Lobby", FALSE);
  // A project of twice the page size: places, sizes and labels follow.
  target->GetPrjData()->m_nPageWidth = 2 * document->GetPrjData()->m_nPageWidth;
  target->GetPrjData()->m_nPageHeight = 2 * document->GetPrjData()->m_nPageHeight;
  lobby->SetPageSize(1280, 960);
  AddChild(*lobby, 1, "Gauge", CRect(400, 20, 500, 120), "Level");
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  CPageView& there = Open(*target, *lobby);
  ASSERT_TRUE(there.OnCommand(kCmdPaste));
  ASSERT_EQ(Ids(*lobby), (std::vector<int>{1, 2}));
  EXPECT_EQ(Places(*lobby)[1], CRect(40, 40, 280, 140));
  // Its rows say so, and its labels grew with it.
  const mySWF* pasted = lobby->GetFlashContainer().FindChildById(2);
  ASSERT_NE(pasted, nullptr);
  const auto row = [&](const char* name) {
    const CProperty* p = pasted->PropertyRoot->FindPropertyByNameAndParent(name, "PositionAndSize", 1);
    return p ? p->GetValue().str() : std::string("(none)");
  };
  EXPECT_EQ(row("Width"), "240");
  EXPECT_EQ(row("Height"), "100");
  EXPECT_EQ(row("Left"), "40");
  EXPECT_EQ(pasted->FontInfo, "Arial|32|#FFFFFF|");
  EXPECT_EQ(pasted->PropertyRoot->FindPropertyByName("Label", 1)->GetValue(), "<FONT size=\"32\">Lights</FONT>");
  EXPECT_EQ(there.GetRichPage()->Inside().Selection(), std::vector<std::string>{"C2"});
  EXPECT_TRUE(target->IsModified());

  // The project copied from closes: a paste is refused and says why.
  views.front().reset();
  document.reset();
  page = nullptr;
  EXPECT_FALSE(there.OnCommand(kCmdPaste));
  EXPECT_EQ(messages, std::vector<std::string>{"Source project was closed - Must reopen and recopy control to paste"});
  EXPECT_EQ(Ids(*lobby), (std::vector<int>{1, 2}));
  views.clear();
  others.push_back(std::move(target));
}

// The copied controls are the program's: another project of the same
// program pastes them, a project of another program (its own context, its
// own clipboard) has nothing to paste and its own copy leaves the first
// program's clipboard as it was.
TEST_F(RichPasteTest, TheCopiedControlsAreTheirProgramsAndNotAnotherPrograms) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  CQuorvelApp secondProgram;
  qv::document::ProjectContext secondContext = context;
  secondContext.program = &secondProgram;
  secondContext.richPages = std::make_shared<FlashAppState>();
  secondContext.richClipboard = std::make_shared<qv::document::CopiedRichControls>();
  auto theirs = std::make_unique<CPrjDoc>();
  theirs->UseProjectContext(&secondContext);
  ASSERT_TRUE(theirs->NewProjectOfType(CString(dir.file("theirs.qvp").c_str()), "PELIX-UI"));
  CPrjItem* theirPage = theirs->CreatePageItem("Theirs", FALSE);
  theirPage->SetPageSize(640, 480);
  AddChild(*theirPage, 1, "Gauge", CRect(400, 20, 500, 120), "Level");
  auto mine = MakeProject("mine.qvp");
  CPrjItem* myPage = mine->CreatePageItem("Mine", FALSE);
  myPage->SetPageSize(640, 480);

  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  ASSERT_EQ(Copied().controls.size(), 1u);
  CPageView& there = Open(*theirs, *theirPage);
  EXPECT_FALSE(there.GetRichPage()->CanPasteControls());
  EXPECT_EQ(there.GetRichPage()->PasteControls(), 0);
  EXPECT_EQ(Ids(*theirPage), std::vector<int>{1});
  CPageView& here = Open(*mine, *myPage);
  EXPECT_TRUE(here.GetRichPage()->CanPasteControls());
  ASSERT_TRUE(here.OnCommand(kCmdPaste));
  EXPECT_EQ(Ids(*myPage), std::vector<int>{1});

  // The other program copies its gauge: the first program's clipboard
  // still holds the button, and each program pastes its own.
  Select(there, {"C1"});
  ASSERT_TRUE(there.OnCommand(kCmdCopy));
  ASSERT_EQ(secondContext.richClipboard->controls.size(), 1u);
  EXPECT_EQ(secondContext.richClipboard->controls[0]->Name, "Gauge");
  ASSERT_EQ(Copied().controls.size(), 1u);
  EXPECT_EQ(Copied().controls[0]->Name, "Button");
  EXPECT_EQ(secondProgram.GetCopySourceDoc(), theirs.get());
  EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), document.get());
  views.clear();
  theirs.reset();
  others.push_back(std::move(mine));
}

// On a panel that turns, a control pasted into a project of another page
// size between pages of the same layout takes its rotated place scaled
// from the one rotated page size to the other, its rotated size kept.
TEST_F(RichPasteTest, OnAPanelThatTurnsTheRotatedPlaceFollowsTheRotatedPageSizes) {
  MakeTurningPageWithSlider();
  ASSERT_TRUE(document->GetKelvo().RotationSupported());
  auto target = MakeTurningProject("to.qvp");
  const CSize from(document->GetPrjData()->m_nPageWidth, document->GetPrjData()->m_nPageHeight);
  target->GetPrjData()->m_nPageWidth = 2 * from.cx;
  target->GetPrjData()->m_nPageHeight = 2 * from.cy;
  CPrjItem* lobby = target->CreatePageItem("Lobby", FALSE);
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  CPageView& there = Open(*target, *lobby);
  ASSERT_TRUE(there.OnCommand(kCmdPaste));
  const mySWF* pasted = lobby->GetFlashContainer().FindChildById(1);
  ASSERT_NE(pasted, nullptr);
  const CSize rFrom = RotatedPageSize(*document, from), rTo = RotatedPageSize(*target, CSize(2 * from.cx, 2 * from.cy));
  EXPECT_EQ(pasted->RotatedLeft, CFlashContainer::RoundHalfAwayFromZero(30.0 * rTo.cx / rFrom.cx));
  EXPECT_EQ(pasted->RotatedTop, CFlashContainer::RoundHalfAwayFromZero(60.0 * rTo.cy / rFrom.cy));
  EXPECT_EQ(pasted->RotatedWidth, 90);
  EXPECT_EQ(pasted->Left, 200);
  const CProperty* left = pasted->PropertyRoot->FindPropertyByNameAndParent("Left", "RotatedPositionAndSize", 1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetValue(), CString(std::to_string(pasted->RotatedLeft).c_str()));
  views.clear();
  others.push_back(std::move(target));
}

// Onto a page shown in its rotated layout a control copied from a page
// shown normally takes the place the designer saw into the rotated layout;
// that place is kept where the rotated page is as big as the source's page,
// else scaled by the rotated page sizes.
TEST_F(RichPasteTest, OntoAPageShownTurnedAControlTakesThePlaceItHadIntoThatLayout) {
  MakeTurningPageWithSlider();
  const auto rotated = [](CPrjDoc& project, CSize size) { return RotatedPageSize(project, size); };
  const CSize from(document->GetPrjData()->m_nPageWidth, document->GetPrjData()->m_nPageHeight);
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  struct Case {
    const char* name;
    bool rotatedAsBigAsTheSource;  // the target's rotated page equals the source's page
  } cases[] = {{"kept.qvp", true}, {"scaled.qvp", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeTurningProject(c.name);
    // A page size whose rotated size is the source's page size, or twice the source's.
    CSize size(2 * from.cx, 2 * from.cy);
    if (c.rotatedAsBigAsTheSource) {
      // The rotated size is the height plus the panel's offset by the width
      // less it: look for the offset that gives the source's page.
      bool found = false;
      for (int offset = -400; offset <= 400 && !found; ++offset) {
        size = CSize(from.cy + offset, from.cx - offset);
        found = size.cx > 0 && size.cy > 0 && rotated(*target, size) == from;
      }
      ASSERT_TRUE(found);
    }
    target->GetPrjData()->m_nPageWidth = size.cx;
    target->GetPrjData()->m_nPageHeight = size.cy;
    CPrjItem* lobby = target->CreatePageItem("Lobby", FALSE);
    CPageView& there = Open(*target, *lobby);
    ASSERT_NE(there.GetRichPage(), nullptr);
    ASSERT_TRUE(there.GetRichPage()->Rotate(true, false));
    ASSERT_TRUE(there.OnCommand(kCmdPaste));
    const mySWF* pasted = lobby->GetFlashContainer().FindChildById(1);
    ASSERT_NE(pasted, nullptr);
    // The normal place, scaled to this project's page size when it differs,
    // went into the rotated layout; the rotated place into the normal one.
    const double xr = static_cast<double>(size.cx) / from.cx, yr = static_cast<double>(size.cy) / from.cy;
    const bool scales = document->GetKelvo().GetResizeOption(*lobby, 2);
    int left = scales ? CFlashContainer::RoundHalfAwayFromZero(100 * xr) : 100;
    int top = scales ? CFlashContainer::RoundHalfAwayFromZero(40 * yr) : 40;
    if (!c.rotatedAsBigAsTheSource) {
      const CSize rFrom = rotated(*document, from), rTo = rotated(*target, size);
      left = CFlashContainer::RoundHalfAwayFromZero(left * static_cast<double>(rTo.cx) / rFrom.cx);
      top = CFlashContainer::RoundHalfAwayFromZero(top * static_cast<double>(rTo.cy) / rFrom.cy);
    }
    EXPECT_EQ(pasted->RotatedLeft, left);
    EXPECT_EQ(pasted->RotatedTop, top);
    EXPECT_EQ(pasted->Left, 30);
    EXPECT_EQ(pasted->Top, 60);
    EXPECT_EQ(pasted->Width, 90);
    const CProperty* rotatedLeft =
        pasted->PropertyRoot->FindPropertyByNameAndParent("Left", "RotatedPositionAndSize", 1);
    const CProperty* normalLeft = pasted->PropertyRoot->FindPropertyByNameAndParent("Left", "PositionAndSize", 1);
    ASSERT_TRUE(rotatedLeft && normalLeft);
    EXPECT_EQ(rotatedLeft->GetValue(), CString(std::to_string(left).c_str()));
    EXPECT_EQ(normalLeft->GetValue(), "30");
    views.pop_back();
    others.push_back(std::move(target));
  }
  views.clear();
}

// Within one project a control copied from a small subpage onto a page
// keeps its place and size: only a project of another page size scales.
TEST_F(RichPasteTest, AControlCopiedFromASubpageOfTheSameProjectKeepsItsPlaceAndSize) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  ASSERT_NE(popup, nullptr);
  popup->SetPageSize(200, 100);
  AddChild(*popup, 1, "Button", CRect(10, 10, 90, 40), "Close");
  CPageView& onPopup = Open(*document, *popup);
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.OnCommand(kCmdCopy));
  CPageView& main = Open(*document, *page);
  ASSERT_TRUE(main.OnCommand(kCmdPaste));
  ASSERT_EQ(Ids(*page), std::vector<int>{1});
  EXPECT_EQ(Places(*page)[0], CRect(10, 10, 90, 40));
  EXPECT_EQ(page->GetFlashContainer().FindChildById(1)->PropertyRoot->FindPropertyByName("Label", 1)->GetValue(),
            "Close");
}

void AddDataSource(CPrjDoc& project, int n, const char* controlId, const char* script) {
  richtest::AddDataSource(project.GetProjectSWF().PropertyRoot, n, "Mixer", controlId, script);
}

TEST_F(RichPasteTest, ADataSourceControlPastedIntoAnotherProjectIsBoundLoadedWithItsDeviceFileOrLeftBehind) {
  constexpr char kScript[] =
      "<Device DeviceType=\"DSP-Mixer\"><ZKGObject Type=\"Fader\">"
      "<DSPParameterId>Gain</DSPParameterId></ZKGObject></Device>";
  AddDataSource(*document, 2, "EQ", kScript);
  AddDataSource(*document, 3, "Comp", "");
  auto fader = [&](int id, const char* controlId, const char* instance) {
    mySWF& child = AddChild(*page, id, "Fader", CRect(20 + 40 * id, 20, 50 + 40 * id, 220), "Gain");
    child.IsDsp = 1;
    CProperty* root = child.PropertyRoot;
    root->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("true");
    root->AddChildProperty("DSPControlId", "DSPControlId", 1, 0)->SetValue(controlId);
    root->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue(instance);
    root->AddChildProperty("NumberParameter", "NumberParameter", 1, 0)->SetValue(CString("Gain:DSP(") + instance + ")");
    root->AddChildProperty("Device", "Device", 51, 0)->SetValue(CString("Gain:DSP(") + instance + ")");
  };
  fader(1, "EQ", "2");    // a device file that reads
  fader(2, "Comp", "3");  // a device file that does not read
  AddChild(*page, 3, "Button", CRect(200, 20, 320, 70), "Lights");
  CPageView& main = Open(*document, *page);
  Select(main, {"C1", "C2", "C3"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));

  const struct {
    const char* name;
    bool eqHere;       // the target has a parameter of EQ in its data source 2
    int mappedBefore;  // an earlier paste mapped (EQ, 2) to this instance (0: none)
    const char* pending;
    const char* value;  // the pasted fader's parameter afterwards
  } cases[] = {
      {"no data source here", false, 0, "EQ,2,;Comp,3,;", "Gain:DSP(2)"},
      {"its data source here", true, 0, "EQ,2,2,;Comp,3,;", "Gain:DSP(2)"},
      {"mapped before", true, 5, "EQ,2,5,;Comp,3,;", "Gain:DSP(5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    others.push_back(MakeProject((std::string("target") + std::to_string(&c - cases) + ".qvp").c_str()));
    CPrjDoc& target = *others.back();
    CPrjItem* lobby = target.CreatePageItem("Lobby", FALSE);
    lobby->SetPageSize(640, 480);
    CPrjKelvo& kelvo = target.GetKelvo();
    if (c.eqHere) {
      AddDataSource(target, 2, "EQ", kScript);
      target.GetKelvo().DataSources()->push_back(DSPParam("EQ", 2, "0", "", "Gain"));
    }
    if (c.mappedBefore) {
      kelvo.MapPendingInstance(2, "EQ");
      kelvo.AppendPendingInstance(c.mappedBefore);
    }
    CPageView& there = Open(target, *lobby);
    ASSERT_TRUE(there.OnCommand(kCmdPaste));
    // The fader whose device file does not read stays behind; the others come.
    ASSERT_EQ(Ids(*lobby), (std::vector<int>{1, 2})) << "the fader of Comp is not pasted";
    const mySWF& eq = *lobby->GetFlashContainer().Children()[0];
    EXPECT_EQ(eq.PropertyRoot->FindPropertyByName("NumberParameter", 1)->GetValue(), c.value);
    EXPECT_EQ(lobby->GetFlashContainer().Children()[1]->Name, "Button");
    std::string pending;
    for (const auto& pair : kelvo.PendingInstances()) {
      for (const CString& part : pair) pending += part.str() + ",";
      pending += ";";
    }
    EXPECT_EQ(pending, c.pending);
    // Only a control that no data source here takes is loaded with the
    // source's device file.
    std::vector<CString> expected;
    if (!c.eqHere) expected.push_back("Pasted DSP control EQ (instance 2, Gain:DSP(2)) loaded");
    expected.push_back("Pasted DSP control Comp (instance 3, Gain:DSP(3)) refused: its device file does not read");
    std::vector<CString> dspLines;
    for (const CString& line : there.GetRichPage()->Log())
      if (line.Find("Pasted DSP control") == 0) dspLines.push_back(line);
    EXPECT_EQ(dspLines, expected);
    EXPECT_FALSE(kelvo.IsDspPending()) << "the paste's data-source part is over";
    EXPECT_EQ(kelvo.PasteDataSourceInstance(), 0);
    views.pop_back();
  }
}

TEST_F(RichPasteTest, CutTakesTheControlsOffAsOneUndoStepAndPasteBringsCopies) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(*page, 2, "Slider", CRect(200, 200, 340, 236), "Volume");
  CPageView& main = Open(*document, *page);
  Select(main, {"C2"});
  EXPECT_TRUE(main.OnKeyDown('X', TRUE, FALSE, FALSE));
  EXPECT_EQ(Ids(*page), std::vector<int>{1});
  EXPECT_EQ(main.GetRichPage()->Inside().FindChild("C2"), nullptr);
  ASSERT_TRUE(main.OnCommand(kCmdPaste));
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 3}));
  EXPECT_EQ(Places(*page)[1], CRect(208, 208, 348, 244));
  // Undo: the paste goes, then the cut slider comes back.
  ASSERT_TRUE(main.OnCommand(kCmdUndo));
  ASSERT_TRUE(main.OnCommand(kCmdUndo));
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 2}));
  EXPECT_NE(main.GetRichPage()->Inside().FindChild("C2"), nullptr);
}

TEST_F(RichPasteTest, ASubpageTakesNoSubpageReferenceAndAReferenceBringsItsSubpageToAnotherProject) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  ASSERT_NE(popup, nullptr);
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  AddChild(*page, 2, "Popup", CRect(200, 200, 300, 300), "").IsSubpageRef = 1;
  CPageView& main = Open(*document, *page);
  Select(main, {"C1", "S2"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  EXPECT_EQ(Copied().subpageNames, std::vector<CString>{"Popup"});

  // Onto the subpage: the reference stays out.
  CPageView& onPopup = Open(*document, *popup);
  ASSERT_TRUE(onPopup.OnCommand(kCmdPaste));
  ASSERT_EQ(popup->GetFlashContainer().Children().size(), 1u);
  EXPECT_EQ(popup->GetFlashContainer().Children()[0]->Name, "Button");

  // Into a project without the subpage: the subpage comes first, and the
  // pasted reference shows it.
  auto target = MakeProject("target.qvp");
  CPrjItem* lobby = target->CreatePageItem("Lobby", FALSE);
  lobby->SetPageSize(640, 480);
  CPageView& there = Open(*target, *lobby);
  ASSERT_TRUE(there.OnCommand(kCmdPaste));
  EXPECT_NE(target->FindPageByName("Popup"), nullptr);
  ASSERT_EQ(lobby->GetFlashContainer().Children().size(), 2u);
  const mySWF& reference = *lobby->GetFlashContainer().Children()[1];
  EXPECT_TRUE(reference.IsSubpageRef);
  EXPECT_EQ(reference.Name, "Popup");
  EXPECT_EQ(popup->m_nControlCopyMark, 0);
  views.clear();
  others.push_back(std::move(target));
}

TEST_F(RichPasteTest, ControlsThePanelCannotShowAreLeftOutAndNamedInTheLog) {
  // The panel shows one video on a page and none on a subpage.
  mySWF& video = AddChild(*page, 1, "Enhanced_Embedded_Video", CRect(20, 20, 340, 260), "");
  video.PropertyRoot->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue("EmbeddedApps");
  video.PropertyRoot->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue("EnhancedEmbeddedVideo");
  AddChild(*page, 2, "Slider", CRect(400, 200, 540, 236), "Volume");
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  CPageView& main = Open(*document, *page);
  Select(main, {"C1", "C2"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  ASSERT_TRUE(main.OnCommand(kCmdPaste));
  EXPECT_EQ(Ids(*page), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(page->GetFlashContainer().FindChildById(3)->Name, "Slider");
  const CString line =
      "Warning!  Could not copy Enhanced_Embedded_Video from Main because it is not supported by the PELIX-UI";
  EXPECT_TRUE(Logged(main, line.GetString()));
  EXPECT_NE(std::find(document->GetLog().begin(), document->GetLog().end(), line), document->GetLog().end());
  EXPECT_EQ(Copied().controls.size(), 1u);
  // Copied again, onto the subpage: the video stays out there too.
  Select(main, {"C1", "C2"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  CPageView& onPopup = Open(*document, *popup);
  EXPECT_EQ(onPopup.GetRichPage()->FilterCopiedControlsForPage(), 1);
  ASSERT_TRUE(onPopup.OnCommand(kCmdPaste));
  ASSERT_EQ(popup->GetFlashContainer().Children().size(), 1u);
  EXPECT_EQ(popup->GetFlashContainer().Children()[0]->Name, "Slider");
  EXPECT_TRUE(messages.empty());
}

// Whether the panel shows embedded video is the page's project's question
// when copied controls are pasted, whichever panel is current.
TEST_F(RichPasteTest, ACopiedControlNeedingVideoIsLeftOutForThePagesPanelWhicheverIsCurrent) {
  const std::string description = dir.file("VideoButton.xml");
  std::ofstream(description, std::ios::binary)
      << "<root><TargetControl>Button</TargetControl><ControlName>Button</ControlName>"
         "<EmbeddedVideoSupport>true</EmbeddedVideoSupport></root>";
  mySWF& button = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  button.PropertyRoot->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue("EmbeddedApps");
  button.ControlXmlPath = CString(description.c_str());
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  ASSERT_EQ(Copied().controls.size(), 1u);
  // Another project's panel, one with video, is current.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-6X"), PNL_OK);
  ASSERT_TRUE(pnlVideoEnabled(0, ""));
  EXPECT_EQ(main.GetRichPage()->FilterCopiedControlsForPage(), 1);
  EXPECT_TRUE(Copied().controls.empty());
  EXPECT_TRUE(Logged(main, "Warning!  Could not copy Button from Main because it is not supported by the PELIX-UI"));
  char current[PNL_TEXT_SIZE] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  EXPECT_STREQ(current, "QLT-6X");
}

// A video pasted into a project of another panel takes a source that panel
// has; the control copied keeps its own.
TEST_F(RichPasteTest, APastedVideoTakesASourceOfTheTargetProjectsPanel) {
  views.clear();
  document.reset();
  // The document library's panels: one with video inputs (Camera 3, Dvd 4,
  // Dvd first) and one video a page.
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/designer/08-document/data/devices").c_str()), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("DOC-KELVO"), PNL_OK);
  document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  ASSERT_TRUE(document->NewProjectOfType(CString(dir.file("from.qvp").c_str()), "DOC-KELVO"));
  page = document->CreatePageItem("Main", FALSE);
  mySWF& video = AddChild(*page, 1, "Embedded_Video", CRect(20, 20, 340, 260), "");
  video.PropertyRoot->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue("EmbeddedApps");
  video.PropertyRoot->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue("EmbeddedVideo");
  CProperty* source = video.PropertyRoot->AddChildProperty("SourceID", "SourceID", 43, 0);
  source->SetValue("5-Unknown");
  video.AssignUniquePropId(video.PropertyRoot);
  auto target = std::make_unique<CPrjDoc>();
  target->UseProjectContext(&context);
  ASSERT_TRUE(target->NewProjectOfType(CString(dir.file("to.qvp").c_str()), "DOC-KELVO-LIMITS"));
  ASSERT_TRUE(target->IsKelvoGraphicsProject());
  CPrjItem* lobby = target->CreatePageItem("Lobby", FALSE);
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  CPageView& there = Open(*target, *lobby);
  ASSERT_TRUE(there.OnCommand(kCmdPaste));
  ASSERT_EQ(lobby->GetFlashContainer().Children().size(), 1u);
  const mySWF& pasted = *lobby->GetFlashContainer().Children()[0];
  const CProperty* row = pasted.PropertyRoot->FindPropertyByName("SourceID", 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetValue(), "4-Dvd");
  EXPECT_EQ(source->GetValue(), "5-Unknown");
  views.clear();
  others.push_back(std::move(target));
}

// A view's host that answers the container's menu with the entry of a
// label, and the grid size dialog with the numbers it holds.
class MenuHost : public IPageViewHost {
 public:
  int TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint&) override {
    shown.clear();
    for (const auto& entry : entries) shown.emplace_back(entry.second.str(), (entry.first & kCheckedEntry) != 0);
    for (const auto& entry : entries)
      if (entry.second.str() == choose) return entry.first;
    return 0;
  }
  BOOL ChooseGridSize(int& width, int& height) override {
    asked = {width, height};
    width = answer.first;
    height = answer.second;
    return ok;
  }
  BOOL ChooseSubpageReference(CPrjDoc&, SubpageReferenceChoice& choice) override {
    choice.subpage = subpage.c_str();
    return !subpage.empty();
  }
  std::string choose;
  std::vector<std::pair<std::string, bool>> shown;
  std::pair<int, int> asked, answer;
  BOOL ok = TRUE;
  std::string subpage;
};

TEST_F(RichPasteTest, TheSubpageToolPlacesAReferenceThatFitsTheContainerHavingTheSubpageOnce) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  ASSERT_NE(popup, nullptr);
  popup->SetPageSize(200, 100);
  AddChild(*popup, 1, "Button", CRect(10, 10, 90, 40), "Close");
  AddChild(*page, 1, "Gauge", CRect(20, 20, 140, 70), "Level");
  MenuHost host;
  host.subpage = "Popup";
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  CPageView& main = *views.back();
  const CPoint inset = main.GetPageInset();
  CFlashContainer& box = page->GetFlashContainer();
  const qv::container::Container& inside = main.GetRichPage()->Inside();
  auto place = [&](CPoint at) {
    main.SetCurrentToolKind(qv::views::kToolSubpage);
    main.OnLButtonDown(kMkLButton, CPoint(inset.x + at.x, inset.y + at.y));
    main.OnLButtonUp(0, CPoint(inset.x + at.x, inset.y + at.y));
    Drain();
  };
  // Near the page's corner: moved in so that the 200 x 100 subpage fits.
  page->SetModified(FALSE);
  place(CPoint(600, 450));
  ASSERT_EQ(box.Children().size(), 2u);
  const mySWF& first = *box.Children().back();
  EXPECT_TRUE(first.IsSubpageRef);
  EXPECT_EQ(first.Name, "Popup");
  EXPECT_EQ(first.SwfId, 2);
  EXPECT_EQ(CRect(first.Left, first.Top, first.Left + first.Width, first.Top + first.Height),
            CRect(440, 380, 640, 480));
  EXPECT_EQ(first.PropertyRoot->FindPropertyByKey("Root.PositionAndSize.Left", 0)->GetValue(), "440");
  EXPECT_EQ(first.PropertyRoot->FindPropertyById(49)->GetValue(), "Popup");
  ASSERT_NE(inside.FindChild("S2"), nullptr);
  EXPECT_EQ(inside.FindChild("S2")->normal, (qv::container::Geometry{440, 380, 200, 100}));
  EXPECT_EQ(inside.Selection(), std::vector<std::string>{"S2"});
  EXPECT_TRUE(page->GetModifiedFlag());
  // A second reference: the container has the subpage already.
  place(CPoint(300, 40));
  ASSERT_EQ(box.Children().size(), 3u);
  EXPECT_EQ(box.Children().back()->Left, 300);
  ASSERT_EQ(box.m_subpageList.size(), 1u);
  EXPECT_EQ(box.m_subpageList[0].name, "Popup");
  // The container holds the subpage with its own control.
  ASSERT_EQ(inside.Subpages().size(), 1u);
  const std::string& sent = inside.Subpages().begin()->second;
  EXPECT_EQ(inside.Subpages().begin()->first, document->GetPageIndex("Popup"));
  EXPECT_NE(sent.find("<ObjectName>Popup</ObjectName>"), std::string::npos);
  EXPECT_NE(sent.find("<Label>Close</Label>"), std::string::npos);
  // Each placement is one undo step.
  EXPECT_TRUE(main.OnCommand(kCmdUndo));
  EXPECT_EQ(box.Children().size(), 2u);
  EXPECT_EQ(inside.FindChild("S3"), nullptr);
  // The page shown again: the subpage goes to the container first, then
  // the reference.
  views.clear();
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  EXPECT_NE(views.back()->GetRichPage()->Inside().FindChild("S2"), nullptr);
  EXPECT_EQ(box.m_subpageList.size(), 1u);
  // A subpage takes no reference.
  CPageView& onPopup = Open(*document, *popup);
  EXPECT_EQ(onPopup.GetRichPage()->AddSubpageRef(*popup, CPoint(0, 0)), nullptr);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPasteTest, TheContainersMenuSetsTheGridSizeShowsTheJoinsAndLocksTheSelection) {
  mySWF& button = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  button.PropertyRoot->AddChildProperty("PressJoin", "PressJoin", 1, 0)->SetValue("12");
  button.PropertyRoot->AddChildProperty("AnalogJoin", "AnalogJoin", 1, 0)->SetValue("0");
  AddChild(*page, 2, "Slider", CRect(200, 200, 340, 236), "Volume")
      .PropertyRoot->AddChildProperty("AnalogJoin", "AnalogJoin", 1, 0)
      ->SetValue("3");
  AddChild(*page, 3, "Gauge", CRect(400, 20, 500, 120), "Level");
  page->GetPageData()->m_nGridX = 32;
  page->GetPageData()->m_nGridY = 32;
  MenuHost host;
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  CPageView& main = *views.back();
  const CPoint inset = main.GetPageInset();
  const qv::container::Container& inside = main.GetRichPage()->Inside();
  EXPECT_EQ(inside.EditingAids().gridX, 32);
  auto menuAt = [&](CPoint at, const char* entry) {
    host.choose = entry;
    main.OnRButtonDown(kMkRButton, CPoint(inset.x + at.x, inset.y + at.y));
    Drain();
  };
  // Set grid pixel size: both numbers above 0 are the page's; otherwise the
  // page keeps its spacing. Either way the container's grid is the page's.
  struct Case {
    std::pair<int, int> typed, kept;
  } cases[] = {{{16, 24}, {16, 24}}, {{0, 10}, {16, 24}}, {{8, -4}, {16, 24}}, {{4, 4}, {4, 4}}};
  for (const Case& c : cases) {
    host.answer = c.typed;
    const std::pair<int, int> before{page->GetPageData()->m_nGridX, page->GetPageData()->m_nGridY};
    menuAt(CPoint(600, 400), "Set grid pixel size");
    EXPECT_EQ(host.asked, before);
    EXPECT_EQ(std::make_pair(page->GetPageData()->m_nGridX, page->GetPageData()->m_nGridY), c.kept);
    EXPECT_EQ(std::make_pair(inside.EditingAids().gridX, inside.EditingAids().gridY), c.kept);
  }
  host.ok = FALSE;
  host.answer = {40, 40};
  menuAt(CPoint(600, 400), "Set grid pixel size");
  EXPECT_EQ(page->GetPageData()->m_nGridX, 4);

  // Show Assigns: the container shows the joins each control carries;
  // the entry carries its check mark while on.
  EXPECT_EQ(inside.FindChild("C1")->joins, "D12");
  EXPECT_EQ(inside.FindChild("C2")->joins, "A3");
  EXPECT_EQ(inside.FindChild("C3")->joins, "");
  menuAt(CPoint(600, 400), "Show Assigns");
  EXPECT_EQ(context.richPages->showAssigns, 1);
  EXPECT_TRUE(inside.EditingAids().joins);
  menuAt(CPoint(600, 400), "");
  EXPECT_NE(std::find(host.shown.begin(), host.shown.end(), std::pair<std::string, bool>{"Show Assigns", true}),
            host.shown.end());
  menuAt(CPoint(600, 400), "Show Assigns");
  EXPECT_FALSE(inside.EditingAids().joins);

  // Lock Selected Objects locks the button and the slider; then the menu
  // offers to unlock every lock of the page (checked), which also empties
  // the selection.
  Select(main, {"C1", "C2"});
  menuAt(CPoint(30, 30), "Lock Selected Objects");
  CFlashContainer& box = page->GetFlashContainer();
  EXPECT_EQ(box.FindChildById(1)->Locked, 1);
  EXPECT_EQ(box.FindChildById(2)->Locked, 1);
  EXPECT_EQ(box.FindChildById(3)->Locked, 0);
  EXPECT_TRUE(inside.FindChild("C2")->locked);
  EXPECT_TRUE(page->GetModifiedFlag());
  Select(main, {"C3"});
  menuAt(CPoint(450, 60), "Lock Selected Objects");
  menuAt(CPoint(450, 60), "");
  EXPECT_EQ(host.shown.back(), (std::pair<std::string, bool>{"Unlock all locked objects", true}));
  menuAt(CPoint(450, 60), "Unlock all locked objects");
  for (int id : {1, 2, 3}) EXPECT_EQ(box.FindChildById(id)->Locked, 0) << id;
  EXPECT_FALSE(inside.FindChild("C1")->locked);
  EXPECT_TRUE(box.m_selection.empty());
  EXPECT_TRUE(inside.Selection().empty());
}

}  // namespace

namespace {

TEST_F(RichPasteTest, ThePageLoadsInItsStagesTheLibraryThemesAndPageAndTheWatchdogStaysQuiet) {
  // The system controls folder's movies, in name order; other files stay out.
  const std::filesystem::path controls = dir.file("system/controls");
  std::filesystem::create_directories(controls);
  for (const char* name : {"b.swf", "a.swf", "readme.txt"}) std::ofstream(controls / name) << "x";
  context.richPages->systemControlsFolder = dir.file("system").c_str();
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  CPageView& main = Open(*document, *page);
  CRichPageSession& rich = *main.GetRichPage();
  const qv::container::Container& inside = rich.Inside();
  EXPECT_EQ(inside.Libraries(),
            (std::vector<std::string>{(controls / "a.swf").string(), (controls / "b.swf").string()}));
  ASSERT_EQ(inside.Themes().size(), 1u);
  EXPECT_EQ(inside.Themes()[0].name, "Carbon.xml");
  EXPECT_EQ(inside.Themes()[0].path, "/themes/Carbon.xml");
  EXPECT_EQ(inside.Themes()[0].uid, 0);
  EXPECT_EQ(inside.ProjectTheme(), 0);
  EXPECT_NE(inside.FindChild("C1"), nullptr);
  EXPECT_EQ(rich.Dialog().m_bLoadDone, 1);
  EXPECT_FALSE(rich.Watching());
  for (int i = 0; i < 60; ++i) rich.Tick();
  EXPECT_TRUE(messages.empty());
  context.richPages->systemControlsFolder = CString();
}

TEST_F(RichPasteTest, APageWhoseLibraryStageFailsIsReportedOnceAfterFortyFiveTicksWithItsStage) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  // Without its project the first stage cannot be sent.
  auto rich = std::make_unique<CRichPageSession>(nullptr, *page);
  EXPECT_EQ(rich->Load(), 1);
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Error! Project Doc is NULL. See 'CFlashContainer::Initialize_BaseObjects_Library()'."});
  EXPECT_EQ(rich->Inside().FindChild("C1"), nullptr);
  EXPECT_TRUE(rich->Watching());
  messages.clear();
  for (int i = 0; i < CRichPageSession::kLoadTimeoutTicks; ++i) rich->Tick();
  EXPECT_TRUE(messages.empty());
  rich->Tick();
  EXPECT_EQ(messages, std::vector<std::string>{"Could not load Base Objects Library"});
  const auto& log = rich->Log();
  EXPECT_NE(
      std::find(log.begin(), log.end(), CString("******** Page Main failed to load within 45s and timed out *******")),
      log.end());
  EXPECT_FALSE(rich->Watching());
  for (int i = 0; i < 10; ++i) rich->Tick();
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

TEST_F(RichPasteTest, TheCopiedControlsGoWhenTheLastProjectCloses) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  CPageView& main = Open(*document, *page);
  Select(main, {"C1"});
  ASSERT_TRUE(main.OnCommand(kCmdCopy));
  auto other = MakeProject("other.qvp");
  views.clear();
  document.reset();
  page = nullptr;
  // Another project is open: a paste there still says why it cannot.
  EXPECT_EQ(Copied().controls.size(), 1u);
  other.reset();
  EXPECT_TRUE(Copied().controls.empty());
}

}  // namespace

namespace {

TEST_F(RichPasteTest, AReferencePlacedBeforeItsSubpageWaitsForTheContainersConfirmationAndIsThenSelected) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  popup->SetPageSize(200, 100);
  AddChild(*popup, 1, "Button", CRect(10, 10, 90, 40), "Close");
  MenuHost host;
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  CRichPageSession& rich = *views.back()->GetRichPage();
  CFlashContainer& box = page->GetFlashContainer();
  const qv::container::Container& inside = rich.Inside();
  ASSERT_NE(rich.AddSubpageRef(*popup, CPoint(40, 40)), nullptr);
  // Until the container has confirmed the subpage the reference waits.
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 1u);
  EXPECT_EQ(box.m_pendingSubpageRefs[0].refId, 1);
  EXPECT_EQ(box.m_pendingSubpageRefs[0].pageId, document->GetPageIndex("Popup"));
  EXPECT_EQ(inside.FindChild("S1"), nullptr);
  ASSERT_EQ(box.m_subpageList.size(), 1u);
  EXPECT_EQ(box.m_subpageList[0].confirmed, 0);
  Drain();
  EXPECT_EQ(box.m_subpageList[0].confirmed, 1);
  EXPECT_TRUE(box.m_pendingSubpageRefs.empty());
  ASSERT_NE(inside.FindChild("S1"), nullptr);
  EXPECT_EQ(inside.FindChild("S1")->pageId, document->GetPageIndex("Popup"));
  EXPECT_EQ(inside.Selection(), std::vector<std::string>{"S1"});
  // The container holds what the subpage shows, and the debug list the
  // reference's line.
  const qv::container::SubpageContents* shown = inside.FindSubpage(document->GetPageIndex("Popup"));
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->children.size(), 1u);
  EXPECT_EQ(shown->children[0].label, "Close");
  EXPECT_EQ(rich.Dialog().ChildList(), std::vector<CString>{"1.Popup"});
  EXPECT_TRUE(Logged(*views.back(), ">>>--> CONTAINER: VISIBLE '1'  ,  ID '1'  , NAME 'Popup'"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPasteTest, ASubpageEditedGoesAgainToTheHostsShowingItAndToTheSubpagesWhoseHostShowsIt) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  popup->SetPageSize(200, 100);
  AddChild(*popup, 1, "Button", CRect(10, 10, 90, 40), "Close");
  // Main shows Popup in a subpage host; Frame (a subpage with a host that
  // shows Popup) is shown on Other by a reference.
  auto host = [&](CPrjItem& on, int id) {
    mySWF& list = AddChild(on, id, "List", CRect(300, 20, 500, 120), "");
    list.IsSubpageHost = 1;
    list.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue("Popup");
  };
  host(*page, 1);
  CPrjItem* frame = document->CreatePageItem("Frame", TRUE);
  frame->SetPageSize(300, 200);
  host(*frame, 1);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  other->SetPageSize(640, 480);
  mySWF& reference = AddChild(*other, 1, "Frame", CRect(100, 100, 400, 300), "");
  reference.IsSubpageRef = 1;
  CPageView& main = Open(*document, *page);
  CPageView& onOther = Open(*document, *other);
  Drain();
  const int popupId = document->GetPageIndex("Popup");
  const qv::container::Container& mainInside = main.GetRichPage()->Inside();
  auto count = [](CPageView& in, const char* line) {
    const auto& log = in.GetRichPage()->Log();
    return std::count(log.begin(), log.end(), CString(line));
  };
  const char* updateHost = ">>>--> CONTAINER: UpdateChildXML on Page 'Main'";
  const char* loadFrame = ">>>--> CONTAINER: LoadSubpageRef , VISIBLE '1' , ID '1' , NAME 'Frame' on Page 'Other'";
  const auto hostUpdates = count(main, updateHost), frameLoads = count(onOther, loadFrame);
  ASSERT_EQ(frameLoads, 1);

  // Popup's button moved in its own view.
  CPageView& onPopup = Open(*document, *popup);
  Drain();
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.GetRichPage()->OnKeyDown(qv::views::kVkRight, TRUE));
  Drain();
  // Main's container has Popup as it is now, and its host again, inside a
  // live update that is over.
  ASSERT_NE(mainInside.FindSubpage(popupId), nullptr);
  EXPECT_EQ(mainInside.FindSubpage(popupId)->children[0].normal.left, 11);
  EXPECT_EQ(count(main, updateHost), hostUpdates + 1);
  EXPECT_EQ(count(main, ">>>--> CONTAINER: Ping 'LiveUpdate' , ID '101'"), 1);
  EXPECT_EQ(count(main, ">>>--> CONTAINER: Ping 'LiveUpdate' , ID '102'"), 1);
  // Other's reference to Frame takes Frame again.
  EXPECT_EQ(count(onOther, loadFrame), frameLoads + 1);
  EXPECT_EQ(count(onOther, ">>>--> CONTAINER: Ping 'LiveUpdate' , ID '101'"), 1);
  EXPECT_TRUE(page->GetFlashContainer().m_pendingSubpageRefs.empty());
  EXPECT_TRUE(other->GetFlashContainer().m_pendingSubpageRefs.empty());

  // A host showing another subpage is left alone.
  page->GetFlashContainer().FindChildById(1)->PropertyRoot->FindPropertyById(49)->SetValue("(None)");
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.GetRichPage()->OnKeyDown(qv::views::kVkRight, TRUE));
  Drain();
  EXPECT_EQ(count(main, updateHost), hostUpdates + 1);
  EXPECT_EQ(mainInside.FindSubpage(popupId)->children[0].normal.left, 11);
}

TEST_F(RichPasteTest, ThePagesShowingASubpageFollowItsEditsItsSizeAndTheirUndo) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  popup->SetPageSize(200, 100);
  AddChild(*popup, 1, "Button", CRect(10, 10, 90, 40), "Close");
  mySWF& reference = AddChild(*page, 1, "Popup", CRect(100, 100, 300, 200), "");
  reference.IsSubpageRef = 1;
  AddChild(*page, 2, "Gauge", CRect(400, 20, 500, 70), "Level");
  CPageView& main = Open(*document, *page);
  Drain();
  const qv::container::Container& inside = main.GetRichPage()->Inside();
  const int pageId = document->GetPageIndex("Popup");
  ASSERT_NE(inside.FindSubpage(pageId), nullptr);
  EXPECT_EQ(inside.FindSubpage(pageId)->children[0].normal.left, 10);
  // The page's load is over once the container has every child.
  EXPECT_EQ(main.GetRichPage()->Dialog().m_nFirstLoad, 0);

  // The subpage edited in its own view: the main page's container has the
  // subpage again and the reference follows it.
  CPageView& onPopup = Open(*document, *popup);
  Drain();
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.GetRichPage()->OnKeyDown(qv::views::kVkRight, TRUE));
  Drain();
  ASSERT_NE(inside.FindSubpage(pageId), nullptr);
  EXPECT_EQ(inside.FindSubpage(pageId)->children[0].normal.left, 11);
  CFlashContainer& box = page->GetFlashContainer();
  EXPECT_TRUE(box.m_pendingSubpageRefs.empty());
  EXPECT_EQ(box.m_subpageList.size(), 1u);
  // A subpage of another size: the reference takes it.
  popup->SetPageSize(300, 150);
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.GetRichPage()->OnKeyDown(qv::views::kVkDown, TRUE));
  Drain();
  EXPECT_EQ(box.FindChildById(1)->Width, 300);
  EXPECT_EQ(box.FindChildById(1)->Height, 150);
  ASSERT_NE(inside.FindChild("S1"), nullptr);
  EXPECT_EQ(inside.FindChild("S1")->normal, (qv::container::Geometry{100, 100, 300, 150}));
  EXPECT_EQ(inside.FindSubpage(pageId)->children[0].normal.top, 11);
  // The subpage's control deleted, then brought back by undo: the main
  // page shows each.
  Select(onPopup, {"C1"});
  ASSERT_TRUE(onPopup.GetRichPage()->OnKeyDown(qv::views::kVkDelete, FALSE));
  Drain();
  EXPECT_TRUE(inside.FindSubpage(pageId)->children.empty());
  ASSERT_TRUE(onPopup.OnCommand(kCmdUndo));
  Drain();
  ASSERT_EQ(inside.FindSubpage(pageId)->children.size(), 1u);
  // An edit of the main page itself sends no subpage.
  const std::size_t sent = inside.Subpages().size();
  Select(main, {"C2"});
  ASSERT_TRUE(main.GetRichPage()->OnKeyDown(qv::views::kVkLeft, TRUE));
  Drain();
  EXPECT_EQ(inside.Subpages().size(), sent);
  EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

TEST_F(RichPasteTest, TheFormatCommandsSetTheLabelsOfTheSelectedControlsAsOneUndoStepTheContainerShowing) {
  mySWF& button = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "");
  // A control's label row as the schema makes it.
  CProperty* label = button.PropertyRoot->FindPropertyByName("Label", 1);
  label->SetKind(45);
  label->SetValue("Lights");
  mySWF& slider = AddChild(*page, 2, "Slider", CRect(20, 100, 300, 140), "");
  slider.PropertyRoot->FindPropertyByName("Label", 1)->SetKind(45);
  slider.PropertyRoot->FindPropertyByName("Label", 1)->SetValue("<FONT size=\"14\" face=\"Arial\">Vol</FONT>");
  AddChild(*page, 3, "Gauge", CRect(400, 20, 500, 70), "");  // its row is no label
  CPageView& main = Open(*document, *page);
  CRichPageSession& rich = *main.GetRichPage();
  const qv::container::Container& inside = rich.Inside();
  // Nothing with a label selected: the commands are off.
  Select(main, {"C3"});
  EXPECT_FALSE(main.UpdateCommand(kCmdTextBold).enabled);
  EXPECT_TRUE(rich.SelectedTextFormat().IsEmpty());

  // Bold on the button and the slider (the button's plain label takes its
  // text format's face, size and colour).
  Select(main, {"C1", "C2"});
  ASSERT_TRUE(main.UpdateCommand(kCmdTextBold).enabled);
  EXPECT_FALSE(main.UpdateCommand(kCmdTextBold).checked);
  ASSERT_TRUE(main.OnCommand(kCmdTextBold));
  EXPECT_EQ(label->GetValue(), "<FONT size=\"16\" face=\"Arial\" color=\"#FFFFFF\"><B>Lights</B></FONT>");
  EXPECT_EQ(button.FontInfo, "Arial|16|#FFFFFF|<B>|");
  EXPECT_EQ(slider.PropertyRoot->FindPropertyById(45)->GetValue(),
            "<FONT size=\"14\" face=\"Arial\"><B>Vol</B></FONT>");
  EXPECT_TRUE(main.UpdateCommand(kCmdTextBold).checked);
  ASSERT_NE(inside.FindChild("C1"), nullptr);
  EXPECT_TRUE(inside.FindChild("C1")->labelStyle.bold);
  EXPECT_EQ(inside.FindChild("C1")->label, "Lights");
  EXPECT_TRUE(inside.FindChild("C2")->labelStyle.bold);

  // The format bar's face and size.
  LOGFONTA font{};
  qv::SetFaceName(font, "Verdana");
  main.ApplyTextFormat(2, 0, reinterpret_cast<std::intptr_t>(&font), 0);
  main.ApplyTextFormat(3, 0, 24, 0);
  EXPECT_EQ(button.FontInfo, "Verdana|24|#FFFFFF|<B>|");
  EXPECT_EQ(inside.FindChild("C1")->labelStyle.face, "Verdana");
  EXPECT_EQ(inside.FindChild("C1")->labelStyle.size, 24);
  EXPECT_EQ(inside.FindChild("C2")->labelStyle.size, 24);
  EXPECT_EQ(rich.SelectedTextFormat(), "Verdana|24|#FFFFFF|<B>|");
  // A colour, and bold off again.
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextColour, "#FF0000"), 2);
  EXPECT_EQ(inside.FindChild("C2")->labelStyle.colour, RGB(0xFF, 0, 0));
  ASSERT_TRUE(main.OnCommand(kCmdTextBold));
  EXPECT_EQ(label->GetValue().Find("<B>"), -1);
  EXPECT_EQ(button.FontInfo, "Verdana|24|#FF0000|");
  EXPECT_FALSE(inside.FindChild("C1")->labelStyle.bold);

  // Each command was one step: undone, the labels and formats come back
  // and the container shows them again.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(main.OnCommand(kCmdUndo)) << i;
  EXPECT_EQ(label->GetValue(), "<FONT size=\"16\" face=\"Arial\" color=\"#FFFFFF\"><B>Lights</B></FONT>");
  EXPECT_EQ(button.FontInfo, "Arial|16|#FFFFFF|<B>|");
  EXPECT_EQ(inside.FindChild("C1")->labelStyle.face, "Arial");
  ASSERT_TRUE(main.OnCommand(kCmdUndo));
  EXPECT_EQ(label->GetValue(), "Lights");
  EXPECT_EQ(button.FontInfo, kDefaultFontInfo);
  EXPECT_FALSE(inside.FindChild("C1")->labelStyle.bold);
  ASSERT_TRUE(main.OnCommand(kCmdRedo));
  EXPECT_TRUE(inside.FindChild("C1")->labelStyle.bold);
  // A locked control keeps its labels.
  button.Locked = 1;
  Select(main, {"C1"});
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextItalic, "<I>|"), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RichPasteTest, GrowAndShrinkStepThroughTheToolbarsSizesAndAlignmentMarksTheFormat) {
  mySWF& button = AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "");
  CProperty* label = button.PropertyRoot->FindPropertyByName("Label", 1);
  label->SetKind(45);
  label->SetValue("<FONT size=\"16\">Go</FONT>");
  CPageView& main = Open(*document, *page);
  CRichPageSession& rich = *main.GetRichPage();
  Select(main, {"C1"});
  const std::vector<CString> sizes{"12", "16", "20", "24"};
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextGrow, "", true, sizes), 1);
  EXPECT_EQ(button.FontInfo, "Arial|20|#FFFFFF|");
  EXPECT_NE(label->GetValue().Find("size=\"20\""), -1);
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextShrink, "", true, sizes), 1);
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextShrink, "", true, sizes), 1);
  EXPECT_EQ(button.FontInfo, "Arial|12|#FFFFFF|");
  // Without a size list the size stays.
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextShrink, ""), 1);
  EXPECT_EQ(button.FontInfo, "Arial|12|#FFFFFF|");
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextAlignCentre, "<AC>|"), 1);
  EXPECT_EQ(button.FontInfo, "Arial|12|#FFFFFF|<AC>|");
  EXPECT_EQ(rich.ApplyTextFormat(CRichPageSession::kTextAlignRight, "<AR>|"), 1);
  EXPECT_EQ(button.FontInfo, "Arial|12|#FFFFFF|<AR>|");
}

}  // namespace

namespace {

TEST_F(RichPasteTest, ThePageMenuShowsTheRulersClearsAndLocksTheirGuidesAndHidingDropsThem) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  MenuHost host;
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  CPageView& main = *views.back();
  const CPoint inset = main.GetPageInset();
  const qv::container::Container& inside = main.GetRichPage()->Inside();
  CFlashContainer& box = page->GetFlashContainer();
  auto menuAt = [&](CPoint at, const char* entry) {
    host.choose = entry;
    main.OnRButtonDown(kMkRButton, CPoint(inset.x + at.x, inset.y + at.y));
    Drain();
  };
  auto checkedEntry = [&](const char* entry) {
    return std::find(host.shown.begin(), host.shown.end(), std::pair<std::string, bool>{entry, true}) !=
           host.shown.end();
  };
  menuAt(CPoint(600, 400), "Show//Hide Ruler");
  EXPECT_TRUE(inside.EditingAids().rulers);
  menuAt(CPoint(600, 400), "");
  EXPECT_TRUE(checkedEntry("Show//Hide Ruler"));
  menuAt(CPoint(600, 400), "Lock Guides");
  EXPECT_TRUE(inside.EditingAids().guidesLocked);
  EXPECT_EQ(box.m_bGuidesLocked, 1);
  menuAt(CPoint(600, 400), "");
  EXPECT_TRUE(checkedEntry("Lock Guides"));
  menuAt(CPoint(600, 400), "Lock Guides");
  EXPECT_FALSE(inside.EditingAids().guidesLocked);
  // The guides as the container keeps them come back verbatim; clearing
  // fetches what is left.
  box.m_strRulerData = "<string>40;80</string>";
  box.RestoreRulerData();
  EXPECT_EQ(inside.EditingAids().rulerData, "40;80");
  menuAt(CPoint(600, 400), "Clear All Guides");
  EXPECT_TRUE(box.m_strRulerData.IsEmpty());
  EXPECT_TRUE(inside.EditingAids().rulerData.empty());
  // Hidden, the rulers take their guides along.
  box.m_strRulerData = "<string>12</string>";
  menuAt(CPoint(600, 400), "Show//Hide Ruler");
  EXPECT_FALSE(inside.EditingAids().rulers);
  EXPECT_TRUE(box.m_strRulerData.IsEmpty());
  EXPECT_TRUE(page->GetModifiedFlag());
  // Shown when the view closes, the rulers and their guides come back with
  // the page (unlocked).
  menuAt(CPoint(600, 400), "Show//Hide Ruler");
  box.m_strRulerData = "<string>40;80</string>";
  box.RestoreRulerData();
  menuAt(CPoint(600, 400), "Lock Guides");
  views.clear();
  EXPECT_EQ(box.m_strRulerData, "<string>40;80</string>");
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  const qv::container::Container& again = views.back()->GetRichPage()->Inside();
  EXPECT_TRUE(again.EditingAids().rulers);
  EXPECT_EQ(again.EditingAids().rulerData, "40;80");
  EXPECT_FALSE(again.EditingAids().guidesLocked);
  // Closed with the rulers hidden, the page comes back without them.
  views.back()->GetRichPage()->RunContextEntry(CRichPageSession::kMenuRuler);
  views.clear();
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  EXPECT_FALSE(views.back()->GetRichPage()->Inside().EditingAids().rulers);
  EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

// A host that answers the file question with a path of the test's folder.
class SaveHost : public MenuHost {
 public:
  CString ChooseSaveFile(const CString& filter, const CString&, const CString& ext, const CString&) override {
    asked = filter.str() + " " + ext.str();
    return path;
  }
  std::string asked;
  CString path;
};

TEST_F(RichPasteTest, PrintToFileSavesTheContainersPictureAsAJpeg) {
  AddChild(*page, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  SaveHost host;
  host.path = dir.file("Main.jpg").c_str();
  views.push_back(std::make_unique<CPageView>(document.get(), page, &host));
  CPageView& main = *views.back();
  ASSERT_TRUE(main.OnCommand(kCmdPrintToFile));
  EXPECT_EQ(host.asked, "JPEG Files (*.JPG)|*.jpg|| JPG");
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(dir.file("Main.jpg"));
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // Cancelled: nothing is written.
  host.path.Empty();
  EXPECT_FALSE(main.OnCommand(kCmdPrintToFile));
  // The debug screen's capture goes beside the project.
  CFlashContainer& box = page->GetFlashContainer();
  ASSERT_EQ(box.SavePagePicture(CString()), 1);
  const std::filesystem::path project(document->GetProjectFilePath().GetString());
  EXPECT_TRUE(std::filesystem::exists(project.parent_path() / "rich.doc" / "images" / "rich_Main.jpg"));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
