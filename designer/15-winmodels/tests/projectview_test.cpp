// "Clear Join Numbers on Project": each kind asks first, then clears the
// joins of its kind on every page of the project (and the hard keys' joins
// for all and digital joins) without an undo step; the menu offers it
// where the panel has joins to clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qvapp/app.h"
#include "actionspace_fixture.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectview.h"
#include "panelproject_fixture.h"
#include "richcontrol_records.h"

namespace {

using namespace qv::windows;
using W = ProjectJoinClear;

class ProjectJoinClearTest : public winmodelstest::PanelProjectTest {
 protected:
  void SetUp() override {
    PanelProjectTest::SetUp();
    TakeMessageBoxes();
  }
  static CDrawObj* Add(CPrjItem& page, int classId, int left) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, 10, left + 60, 60);
    object->SetPageItem(&page);
    page.AddObject(object);
    return object;
  }
  // A page with a push button (own join 5, mode joins 10 and 11, serial
  // joins 20 and 21 in its states) and a slider (join 30), page join 7.
  struct Joined {
    CPrjItem* page;
    CDrawObj* button;
    CDrawObj* slider;
  };
  static Joined MakePage(CPrjDoc& project, const char* name, BOOL subpage) {
    Joined made{project.CreatePageItem(name, subpage), nullptr, nullptr};
    made.button = Add(*made.page, 20, 10);
    made.slider = Add(*made.page, 17, 100);
    made.button->SetMainJoin(5);
    made.button->m_nActiveModeJoin = 10;
    made.button->m_nInactiveModeJoin = 11;
    made.button->GetActivePropState(-1)->SetIndirectTextJoin(20);
    made.button->GetInactivePropState(-1)->SetIndirectTextJoin(21);
    made.slider->SetMainJoin(30);
    made.page->GetPageData()->GetJoin().SetNumber(7);
    return made;
  }
};

TEST_F(ProjectJoinClearTest, EachKindClearsItsJoinsOnEveryPageAndSubpage) {
  struct Case {
    W what;
    const char* question;
    int own;  // -1: cleared when the button's own join is analog
    int slider, activeMode, inactiveMode, activeSerial, inactiveSerial, pageJoin;
  } cases[] = {
      {W::kAll, "This is NOT a undoable operation!\nAre you sure you wish to delete all the joins?", 0, 0, 0, 0, 0, 0,
       0},
      {W::kDigital, "This is NOT a undoable operation!\nAre you sure you wish to delete all the digital joins?", 0, 30,
       10, 11, 20, 21, 0},
      {W::kAnalog, "This is NOT a undoable operation!\nAre you sure you wish to delete all the analog joins?", -1, 0, 0,
       0, 20, 21, 7},
      {W::kSerial, "This is NOT a undoable operation!\nAre you sure you wish to delete the all serial the joins?", 5,
       30, 10, 11, 0, 0, 7},
  };
  for (const Case& c : cases) {
    CPrjDoc& project = Project("QV-3500");
    const Joined main = MakePage(project, "Main", FALSE);
    const Joined sub = MakePage(project, "Sub", TRUE);
    boxes.clear();
    ASSERT_TRUE(CanClearProjectJoins(project, c.what));
    ASSERT_TRUE(ClearProjectJoins(project, c.what));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.question);
    for (const Joined& on : {main, sub}) {
      const std::string where = std::string(on.page->GetPageName().GetString()) + " " + c.question;
      EXPECT_EQ(on.button->GetMainJoin(), c.own >= 0 ? c.own : (on.button->HasAnalogJoin() ? 0 : 5)) << where;
      EXPECT_EQ(on.slider->GetMainJoin(), c.slider) << where;  // a slider keeps its join under Digital Only
      EXPECT_EQ(on.button->m_nActiveModeJoin, c.activeMode) << where;
      EXPECT_EQ(on.button->m_nInactiveModeJoin, c.inactiveMode) << where;
      EXPECT_EQ(on.button->GetActivePropState(-1)->GetIndirectTextJoin(), c.activeSerial) << where;
      EXPECT_EQ(on.button->GetInactivePropState(-1)->GetIndirectTextJoin(), c.inactiveSerial) << where;
      EXPECT_EQ(on.page->GetPageData()->GetJoin().GetNumber(), c.pageJoin) << where;
      // Nothing to undo: the question says so.
      EXPECT_TRUE(!on.page->GetUndoHistory() || on.page->GetUndoHistory()->GetUndoCount() == 0) << where;
    }
  }
}

TEST_F(ProjectJoinClearTest, CancelKeepsEveryJoin) {
  CPrjDoc& project = Project("QV-3500");
  const Joined main = MakePage(project, "Main", FALSE);
  answer = IDCANCEL;
  EXPECT_FALSE(ClearProjectJoins(project, W::kAll));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(main.button->GetMainJoin(), 5);
  EXPECT_EQ(main.slider->GetMainJoin(), 30);
  EXPECT_EQ(main.page->GetPageData()->GetJoin().GetNumber(), 7);
}

TEST_F(ProjectJoinClearTest, AllAndDigitalJoinsClearTheHardKeysJoinsSerialLeavesThem) {
  struct Case {
    W what;
    bool cleared;
  } cases[] = {{W::kAll, true}, {W::kDigital, true}, {W::kSerial, false}, {W::kAnalog, false}};
  for (const Case& c : cases) {
    CPrjDoc& project = Project("QLT-6000");
    CPrjItem* page = MakePage(project, "Main", FALSE).page;
    project.SyncProjectHardKeys();
    project.SyncPageHardKeys(page);
    CPageData& data = *page->GetPageData();
    ASSERT_FALSE(data.m_hardKeys.empty());
    ASSERT_FALSE(project.GetPrjData()->m_hardKeys.empty());
    data.m_bUseProjectKeys = 0;
    for (auto& key : data.m_hardKeys) {
      key->m_strJoin = "17";
      key->m_nKeyInt0 = 0;
    }
    for (auto& key : project.GetPrjData()->m_hardKeys) key->m_strJoin = "18";
    ASSERT_TRUE(ClearProjectJoins(project, c.what));
    for (auto& key : data.m_hardKeys) EXPECT_EQ(key->m_strJoin == "17", !c.cleared) << static_cast<int>(c.what);
    for (auto& key : project.GetPrjData()->m_hardKeys)
      EXPECT_EQ(key->m_strJoin == "18", !c.cleared) << static_cast<int>(c.what);
  }
}

TEST_F(ProjectJoinClearTest, TheMenuOffersTheKindsWhereThereArePagesToClear) {
  CPrjDoc& project = Project("QV-3500");
  for (W what : {W::kAll, W::kAnalog, W::kDigital, W::kSerial})
    EXPECT_FALSE(CanClearProjectJoins(project, what)) << static_cast<int>(what);  // no page yet
  MakePage(project, "Main", FALSE);
  for (W what : {W::kAll, W::kAnalog, W::kDigital, W::kSerial})
    EXPECT_TRUE(CanClearProjectJoins(project, what)) << static_cast<int>(what);
  // Kelvo Object IDs are carried by the controls of Kelvo Graphics pages
  // only.
  EXPECT_FALSE(CanClearProjectJoins(project, W::kKelvoObject));
  // The Project menu has the submenu with the five kinds.
  bool found = false;
  for (const MenuDefinition& menu : MainMenu())
    for (const MenuEntry& entry : menu.entries)
      if (entry.submenu == "&Clear Join Numbers on Project") {
        found = menu.title == "&Project";
        ASSERT_EQ(entry.entries.size(), 5u);
        EXPECT_EQ(entry.entries[0].id, cmd::kClearAllJoins);
        EXPECT_EQ(std::string(winmodelstest::LibraryActions().Find(entry.entries[3].id)->label), "&Serial Only");
        EXPECT_EQ(std::string(winmodelstest::LibraryActions().Find(entry.entries[4].id)->label), "&Kelvo Object Only");
      }
  EXPECT_TRUE(found);
}

// On a Kelvo Graphics project the joins stand in the property rows of the
// pages' controls and of the pages: each kind clears its rows of every
// control, all joins the page's own rows too; the project's data source
// loses its object id with all joins and with Kelvo Object Only. The
// hidden page of the project's own controls is left alone.
class KelvoJoinClearTest : public ProjectJoinClearTest {
 protected:
  static CProperty* Row(CProperty* parent, int id, const char* name, const char* value) {
    CProperty* row = parent->AddChildProperty(name, name, id, 0);
    row->SetValue(value);
    return row;
  }
  static CProperty* Control(CPrjItem& page, int id, const char* name) {
    return richtest::AddControl(page, id, name, CRect(10, 10, 110, 60), name).PropertyRoot;
  }
};

TEST_F(KelvoJoinClearTest, EachKindClearsItsRowsOfEveryControlAndAllJoinsThePagesToo) {
  shell->GetProjectContext().themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
  };
  struct Case {
    W what;
    const char *press, *level, *text, *object, *pageJoin, *source;
  };
  const Case cases[] = {
      {W::kAll, "0", "0", "0", "0", "0", "0"},           {W::kDigital, "0", "12", "4", "500", "1", "700"},
      {W::kAnalog, "10", "0", "4", "500", "1", "700"},   {W::kSerial, "10", "12", "0", "500", "1", "700"},
      {W::kKelvoObject, "10", "12", "4", "0", "1", "0"},
  };
  for (const Case& c : cases) {
    CPrjDoc& project = Project("PELIX-UI");
    ASSERT_TRUE(project.IsKelvoGraphicsProject());
    mySWF& record = project.GetProjectSWF();
    if (!record.PropertyRoot) record.CreateRootProperty(nullptr, "Project");
    Row(record.PropertyRoot, 1, "DataSourceCount", "1");
    CProperty* source = Row(Row(record.PropertyRoot, 0, "DataSource uid=\"1\"", ""), 48, "ObjectId", "700");
    CPrjItem* main = project.CreatePageItem("Main", FALSE);
    CPrjItem* keypad = project.CreatePageItem("Keypad", TRUE);
    ASSERT_TRUE(main && keypad);
    CProperty* pageJoin = Row(main->GetFlashContainer().GetPagePropertyTree(), 8, "DigitalJoin", "1");
    CProperty* button = Control(*main, 1, "Button");
    CProperty* press = Row(button, 8, "Digital Press", "10");
    CProperty* object = Row(button, 48, "ObjectId", "500");
    CProperty* slider = Control(*keypad, 2, "Slider");
    CProperty* level = Row(slider, 7, "Analog Level", "12");
    CProperty* text = Row(slider, 9, "Serial Text", "4");
    CProperty* ghost = nullptr;
    if (CPrjItem* hidden = project.GetDummyFlashPage())
      ghost = Row(Control(*hidden, 3, "Ghost"), 8, "Digital Press", "99");
    boxes.clear();
    ASSERT_TRUE(CanClearProjectJoins(project, c.what));
    ASSERT_TRUE(ClearProjectJoins(project, c.what));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], ProjectJoinClearQuestion(c.what).GetString());
    const std::string where = boxes[0];
    EXPECT_EQ(press->GetValue(), c.press) << where;
    EXPECT_EQ(level->GetValue(), c.level) << where;
    EXPECT_EQ(text->GetValue(), c.text) << where;
    EXPECT_EQ(object->GetValue(), c.object) << where;
    EXPECT_EQ(pageJoin->GetValue(), c.pageJoin) << where;
    EXPECT_EQ(source->GetValue(), c.source) << where;
    if (ghost) {
      EXPECT_EQ(ghost->GetValue(), "99") << where;
    }
    // Nothing to undo: the question says so.
    EXPECT_TRUE(!main->GetUndoHistory() || main->GetUndoHistory()->GetUndoCount() == 0) << where;
  }
}

// "Clear Image Cache" is offered while the project's cache of converted
// pictures holds a file, and empties it.
TEST_F(ProjectJoinClearTest, TheImageCacheIsOfferedWhileItHoldsFilesAndClearedWhole) {
  CPrjDoc& project = Project("QLT-6000");
  ASSERT_TRUE(project.HasImageCache());
  const std::filesystem::path cache(qv::NativePath(project.GetImageCacheFolder()));
  EXPECT_FALSE(CanClearImageCache(project));  // no cache yet
  std::filesystem::create_directories(cache);
  EXPECT_FALSE(CanClearImageCache(project));  // an empty one
  std::ofstream(cache / "logo_16.bmp") << "converted";
  std::ofstream(cache / "sunset_16.bmp") << "converted";
  EXPECT_TRUE(CanClearImageCache(project));
  project.ClearImageCache(CString(), TRUE);
  EXPECT_FALSE(std::filesystem::exists(cache / "logo_16.bmp"));
  EXPECT_FALSE(std::filesystem::exists(cache / "sunset_16.bmp"));
  EXPECT_FALSE(CanClearImageCache(project));
}

}  // namespace
