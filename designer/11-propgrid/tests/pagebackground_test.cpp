// Page rows beyond the plain settings: the background image and its
// drawing rows, the dynamic graphic of the background, and the page's
// group selector and group rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "grid_test_support.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"

namespace {

using namespace qv::propgrid::testing;

// Drives a page row the way a cell edit would: `ShowPage` builds and reads the rows, `Apply` puts
// text into one and hands it to the manager, and a test then compares the page's data with what
// the row shows. The rows exist only after `ShowPage`, so images and groups that a test expects to
// see are made before it.
class PageRowsTest : public GridManagerTest {
 protected:
  // The bytes are a PNG whatever the name says, so two images made here differ only in name. The
  // document takes the item over, and the returned pointer is only borrowed from it.
  CResourceItem* AddImage(const char* name) {
    auto item = std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE);
    item->SetData(Png());
    return static_cast<CResourceItem*>(document->AddItem(std::move(item)));
  }
  // Uses `EXPECT_TRUE` because the fatal `ASSERT_` macros return without a value and do not
  // compile in a function that returns one.
  static std::vector<BYTE> Png() {
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(qv::image::EncodePng(qv::image::Image(4, 4, {10, 20, 30, 255}), png));
    return std::vector<BYTE>(png.begin(), png.end());
  }
  CProperty* ShowPage() {
    manager->ShowPageProperties(page, 0);
    manager->RefreshTreeValues(page, 0);
    return manager->GetCurrentTree();
  }
  // An index of -2 leaves the row's selection alone, which keeps -1 free as a value that can be
  // passed on. A missing row ends only this helper, not the test that called it.
  void Apply(int id, const char* text, int index = -2) {
    CProperty* row = Row(id);
    ASSERT_NE(row, nullptr) << id;
    row->SetValue(text);
    if (index != -2) row->SetSelectedIndex(index);
    manager->ApplyPagePropertyValue(row, document.get());
  }
  CResContainer& Back() { return page->GetPageData()->GetResContainer(); }
};

// "wall.Bmp" mixes upper and lower case on purpose: the dither row (20302) must show for it and
// stay hidden for "sky.png", so the ending has to be matched without regard to case.
TEST_F(PageRowsTest, TheBackgroundImageIsBoundAndItsDitherRowFollowsTheFileKind) {
  CResourceItem* png = AddImage("sky.png");
  CResourceItem* bmp = AddImage("wall.Bmp");
  ASSERT_NE(ShowPage(), nullptr);
  Apply(20306, "sky.png");
  EXPECT_EQ(Back().GetResourceItem(), png);
  EXPECT_EQ(Back().GetResourceName(), "sky.png");
  EXPECT_EQ(Row(20302)->GetVisibleFlag(), 0);
  Apply(20306, "wall.Bmp");
  EXPECT_EQ(Back().GetResourceItem(), bmp);
  // Binding another image has to release the page's count on the old one as well as take one on
  // the new. The undo at the end checks that the count comes back along with the item.
  EXPECT_EQ(png->GetPageRefCount(page), 0);
  EXPECT_GT(bmp->GetPageRefCount(page), 0);
  EXPECT_EQ(Row(20302)->GetVisibleFlag(), 1);
  // Read back: the file name only.
  Back().SetResourceName("C:\\art\\wall.Bmp");
  // The full path above went straight into the container, past the manager, so it is this read
  // that has to cut it down to the file name.
  manager->RefreshTreeValues(page, 0);
  EXPECT_EQ(Row(20306)->GetValue(), "wall.Bmp");
  // "<None>" empties the background and hides its rows; undo binds it again.
  Apply(20306, "<None>");
  EXPECT_EQ(Back().GetResourceItem(), nullptr);
  EXPECT_EQ(Back().GetResourceName(), "");
  EXPECT_EQ(bmp->GetPageRefCount(page), 0);
  EXPECT_EQ(Row(20302)->GetVisibleFlag(), 0);
  page->Undo();
  EXPECT_EQ(Back().GetResourceItem(), bmp);
  EXPECT_GT(bmp->GetPageRefCount(page), 0);
}

// The title shows in its row and in the title's copy row (a row the
// device database may give a page), which reading hides.
TEST_F(PageRowsTest, TheTitleAndItsHiddenCopy) {
  ASSERT_NE(ShowPage(), nullptr);
  ASSERT_NE(Row(20002), nullptr);
  // This row is not in the tree, so nothing fills it in: it gets its id and its page by hand
  // before the manager can read or apply it. "stale" makes sure that the later "Lobby" came from
  // the read.
  CProperty copy;
  copy.SetPropertyId(20003);
  copy.SetPageItem(page);
  copy.SetValue("stale");
  Apply(20002, "Lobby");
  EXPECT_EQ(page->GetPageData()->m_strTitle, "Lobby");
  manager->GetPagePropertyText(&copy, document.get());
  EXPECT_EQ(copy.GetValue(), "Lobby");
  copy.SetValue("Hall");
  manager->ApplyPagePropertyValue(&copy, document.get());
  EXPECT_EQ(page->GetPageData()->m_strTitle, "Hall");
  manager->RefreshTreeValues(page, 0);
  EXPECT_EQ(Row(20002)->GetValue(), "Hall");
}

// On panel code 11 the snap row is hidden as the grid spacing rows are,
// when read and when applied; elsewhere it stays shown.
TEST_F(PageRowsTest, SnapToGridIsHiddenOnPanelCode11) {
  for (const char* panel : {"QV-3500", "ZDLX-2"}) {
    SCOPED_TRACE(panel);
    // The panel library and the document each hold a panel type, so both are set before the page
    // is made. Each pass gets its own page, and with it its own snap setting and undo.
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    document->SetPanelType(panel);
    page = document->CreatePageItem(CString("Snap ") + panel, FALSE);
    ASSERT_NE(ShowPage(), nullptr);
    const int shown = std::string(panel) == "ZDLX-2" ? 0 : 1;
    ASSERT_NE(Row(20144), nullptr);
    EXPECT_EQ(Row(20144)->GetVisibleFlag(), shown);
    EXPECT_EQ(Row(20141)->GetVisibleFlag(), shown);
    // Forced to visible so that the check after `Apply` proves that applying sets the flag itself,
    // rather than finding it left over from the read.
    Row(20144)->SetVisible(1);
    const int was = page->GetPageData()->m_bSnapToGrid;
    // Flips whatever the page starts with: a setting of 1 is applied as "No" with index 0, a
    // setting of 0 as "Yes" with index 1.
    Apply(20144, was ? "No" : "Yes", was ? 0 : 1);
    EXPECT_EQ(page->GetPageData()->m_bSnapToGrid, was ? 0 : 1);
    EXPECT_EQ(Row(20144)->GetVisibleFlag(), shown);
    page->Undo();
    EXPECT_EQ(page->GetPageData()->m_bSnapToGrid, was);
  }
}

// The stored numbers are shifted from the row's index. Drawing index 0 is mode 1 and index 1 is
// mode 2; for dithering, index 0 is off and index 3 is style 2.
TEST_F(PageRowsTest, DrawingAndDitherRows) {
  ASSERT_NE(ShowPage(), nullptr);
  Apply(20301, "Tile", 0);
  EXPECT_EQ(Back().m_nGraphicsMode, 1);
  Apply(20301, "Stretch", 1);
  EXPECT_EQ(Back().m_nGraphicsMode, 2);
  Apply(20302, "Style 3", 3);
  EXPECT_TRUE(Back().m_bDither);
  EXPECT_EQ(Back().m_nDitherStyle, 2);
  Apply(20302, "Off", 0);
  EXPECT_FALSE(Back().m_bDither);
  EXPECT_EQ(Back().m_nDitherStyle, 2);  // the style stays for the next time
  manager->RefreshTreeValues(page, 0);
  // The kept style 2 must not leak into the row: with dithering off it reads back as index 0, not
  // 3.
  EXPECT_EQ(Row(20302)->GetSelectedIndex(), 0);
  page->Undo();
  EXPECT_TRUE(Back().m_bDither);
}

// Runs the page rows on a panel type made up for the test, with a placeholder picture in a
// temporary graphics folder.
class PageDynamicGraphicTest : public PageRowsTest {
 protected:
  void SetUp() override {
    PageRowsTest::SetUp();
    const std::string folder = TestTempFolder("propgrid_pagemedia");
    std::filesystem::create_directories(folder);
    // Overwriting matters because the section below is appended: a copy left by an earlier run
    // would otherwise end up with the section twice.
    std::filesystem::copy_file(std::string(QV_SOURCE_ROOT) + "/data/devices/devices.txt", folder + "/devices.txt",
                               std::filesystem::copy_options::overwrite_existing);
    std::FILE* file = std::fopen((folder + "/devices.txt").c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs("\n[panel QV-TEST]\nlike = QV-3500\ndyngraphic = 1\ndefuse.22 = page, pagedrawing, pagemedia\n", file);
    std::fclose(file);
    // The file is closed by now, so the appended section is on disk when the database is opened.
    // The type can be selected only after that, since just this copy defines it.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
    ASSERT_EQ(pnlSetCurrentPanelType("QV-TEST"), PNL_OK);
    document->SetPanelType("QV-TEST");
    // The program's graphics hold the placeholder picture.
    graphics = TestTempFolder("propgrid_graphics");
    std::filesystem::create_directories(graphics);
    const std::vector<BYTE> png = Png();
    // The name ends in .jpg but the bytes are PNG. Binary mode keeps them from being changed by
    // newline translation on Windows.
    file = std::fopen((graphics + "/~Norvane Dynamic Graphic.jpg").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    qv::objects::SetProgramGraphicsFolder(graphics.c_str());
  }
  // The graphics folder is set through a free function and not held by the fixture, so it is
  // replaced here to keep it from reaching later tests in the same run.
  void TearDown() override {
    qv::objects::SetProgramGraphicsFolder("");
    PageRowsTest::TearDown();
  }
  std::string graphics;
};

TEST_F(PageDynamicGraphicTest, APathJoinBindsThePlaceholderAndNoneKeepsIt) {
  ASSERT_NE(ShowPage(), nullptr);
  ASSERT_NE(Row(20351), nullptr);
  Apply(20351, "12");
  EXPECT_EQ(page->GetPageData()->m_nDynamicPathJoin, 12);
  EXPECT_EQ(Back().GetResourceName(), "~Norvane Dynamic Graphic.jpg");
  ASSERT_NE(Back().GetResourceItem(), nullptr);
  EXPECT_EQ(Row(20306)->GetValue(), "~Norvane Dynamic Graphic.jpg");
  EXPECT_EQ(manager->GetImportNames(), std::vector<CString>{"~Norvane Dynamic Graphic.jpg"});
  // The default path row (20352) is hidden while a path join is set and comes back once the join
  // is 0.
  EXPECT_EQ(Row(20352)->GetVisibleFlag(), 0);
  // With the join, "<None>" binds the placeholder instead of emptying.
  Apply(20306, "<None>");
  EXPECT_NE(Back().GetResourceItem(), nullptr);
  EXPECT_EQ(Back().GetResourceName(), "~Norvane Dynamic Graphic.jpg");
  // Join 0 with the placeholder bound keeps the binding and shows "<None>"?
  // No: a bound image stays, and the image row names it.
  Apply(20351, "0");
  EXPECT_EQ(page->GetPageData()->m_nDynamicPathJoin, 0);
  EXPECT_EQ(Row(20352)->GetVisibleFlag(), 1);
  page->Undo();
  EXPECT_EQ(page->GetPageData()->m_nDynamicPathJoin, 12);
}

// Both protected ranges are 100 to 199, so 150 is refused whichever of the two a row is checked
// against. A refused join leaves the page's data alone, puts the row back to "0" and records no
// undo step.
TEST_F(PageDynamicGraphicTest, ProtectedJoinsAndANegativeRefreshRate) {
  auto& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = 1;
  protect.m_nAnalogFrom = protect.m_nSerialFrom = 100;
  protect.m_nAnalogTo = protect.m_nSerialTo = 199;
  ASSERT_NE(ShowPage(), nullptr);
  for (int id : {20351, 20353}) {
    SCOPED_TRACE(id);
    messages.texts.clear();
    Apply(id, "150");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Join 150 is protected join"});
    EXPECT_EQ(Row(id)->GetValue(), "0");
  }
  EXPECT_EQ(page->GetPageData()->m_nDynamicPathJoin, 0);
  EXPECT_EQ(page->GetPageData()->m_nDynamicErrorJoin, 0);
  EXPECT_EQ(UndoSteps(), 0);
  // A negative rate is not refused but loses its sign: -5 is stored as 5, and the row is rewritten
  // to match.
  Apply(20354, "-5");
  EXPECT_EQ(page->GetPageData()->m_nRow27, 5);
  EXPECT_EQ(Row(20354)->GetValue(), "5");
  EXPECT_EQ(UndoSteps(), 1);
}

// No path join is set here, so the default path alone binds the placeholder, and emptying it
// leaves nothing to hold the binding.
TEST_F(PageDynamicGraphicTest, ADefaultPathBindsThePlaceholderAndAnEmptyOneEmptiesTheBackground) {
  ASSERT_NE(ShowPage(), nullptr);
  Apply(20352, "http://host/image.jpg");
  EXPECT_EQ(page->GetPageData()->m_strDynamicDefaultPath, "http://host/image.jpg");
  EXPECT_EQ(Back().GetResourceName(), "~Norvane Dynamic Graphic.jpg");
  EXPECT_EQ(Row(20306)->GetValue(), "~Norvane Dynamic Graphic.jpg");
  Apply(20352, "");
  EXPECT_EQ(Back().GetResourceItem(), nullptr);
  EXPECT_EQ(Row(20306)->GetValue(), "<None>");
}

// Objects 0 and 1 form the first group, 2 and 3 the second, and 4 stays in none, so a test can
// tell "another group" from "no group".
class PageGroupsTest : public PageRowsTest {
 protected:
  void SetUp() override {
    PageRowsTest::SetUp();
    CQWNObjectFactory factory;
    for (int i = 0; i < 5; ++i) {
      made[i] = factory.NewObject(20, TRUE, 10 * i, 10, 10 * i + 8, 18);
      ASSERT_NE(made[i], nullptr);
      page->GetPageData()->GetObjectList().AddTail(made[i]);
    }
    first = page->CreateGroup({made[0], made[1]});
    second = page->CreateGroup({made[2], made[3]});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(ShowPage(), nullptr);
    selector = Row(100011);
    ASSERT_NE(selector, nullptr);
  }
  CDrawObj* made[5] = {};
  CGroup* first = nullptr;
  CGroup* second = nullptr;
  CProperty* selector = nullptr;
};

TEST_F(PageGroupsTest, TheSelectorListsTheGroupsAndEachGroupHasARow) {
  EXPECT_EQ(selector->GetChoiceList(), "Show All|[1] Group-1|[2] Group-2");
  CProperty* groups = selector->GetParent();
  ASSERT_EQ(groups->GetChildCount(), 3);
  EXPECT_EQ(groups->GetPropertyId(), 100010);
  EXPECT_EQ(groups->GetChildAt(0), selector);
  EXPECT_EQ(groups->GetChildAt(1)->GetPropertyId(), 100012);
  EXPECT_EQ(groups->GetChildAt(1)->GetValue(), "Group-1");
  EXPECT_EQ(groups->GetChildAt(2)->GetSubItemNumber(), 2);
  // A group gone is a row gone.
  page->DeleteGroup(first);
  manager->RefreshTreeValues(page, 0);
  // `groups` was fetched before the refresh and is used again, so a refresh has to keep the parent
  // row and change only its children. The group left over moves up to child 1 but keeps its name.
  ASSERT_EQ(groups->GetChildCount(), 2);
  EXPECT_EQ(groups->GetChildAt(1)->GetValue(), "Group-2");
}

TEST_F(PageGroupsTest, TheSelectorShowsOneGroupOrAll) {
  selector->SetValue("[2] Group-2");
  manager->ApplyPagePropertyValue(selector, document.get());
  EXPECT_FALSE(page->IsObjectShown(made[0]));
  EXPECT_TRUE(page->IsObjectShown(made[2]));
  EXPECT_FALSE(page->IsObjectShown(made[4]));  // in no group
  selector->SetValue("Show All");
  manager->ApplyPagePropertyValue(selector, document.get());
  for (CDrawObj* object : made) EXPECT_TRUE(page->IsObjectShown(object));
  // A number that fits no group must not hide anything; all objects were shown just before.
  selector->SetValue("[-3]");
  manager->ApplyPagePropertyValue(selector, document.get());
  for (CDrawObj* object : made) EXPECT_TRUE(page->IsObjectShown(object));
  EXPECT_EQ(UndoSteps(), 0);  // what is shown is no edit
}

// Square brackets mark the number in the selector's entries, and in a name they are turned into
// round ones. Each object also carries its groups' names, so renaming, and undoing it, has to
// change the group and its objects together.
TEST_F(PageGroupsTest, AGroupRowRenamesItsGroupAsOneUndoStep) {
  CProperty* row = selector->GetParent()->GetChildAt(2);
  ASSERT_NE(row, nullptr);
  row->SetValue("Buttons [left]");
  manager->ApplyPagePropertyValue(row, document.get());
  EXPECT_EQ(second->GetName(), "Buttons (left)");
  EXPECT_EQ(made[2]->m_groupNames.GetAt(made[2]->m_groupNames.GetUpperBound()), "Buttons (left)");
  EXPECT_EQ(row->GetValue(), "Buttons (left)");
  EXPECT_FALSE(page->IsObjectShown(made[0]));  // the group is shown alone
  EXPECT_EQ(UndoSteps(), 1);
  page->Undo();
  EXPECT_EQ(second->GetName(), "Group-2");
  EXPECT_EQ(made[2]->m_groupNames.GetAt(made[2]->m_groupNames.GetUpperBound()), "Group-2");
  page->Redo();
  EXPECT_EQ(second->GetName(), "Buttons (left)");
}

// Several selected lines show their groups together.
TEST_F(PageGroupsTest, SeveralSelectedGroupRowsShowTheirGroupsTogether) {
  struct SelectingGrid : FakeGrid {
    std::vector<CProperty*> GetSelectedRows() const override { return selected; }
    std::vector<CProperty*> selected;
  } selecting;
  manager->SetGrid(&selecting);
  CProperty* groups = selector->GetParent();
  ASSERT_EQ(groups->GetChildCount(), 3);
  selecting.selected = {groups->GetChildAt(1), groups->GetChildAt(2)};
  // Only the first group's row is applied; the second group shows because the grid reports its row
  // as selected too.
  manager->ApplyPagePropertyValue(groups->GetChildAt(1), document.get());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(page->IsObjectShown(made[i])) << i;
  EXPECT_FALSE(page->IsObjectShown(made[4]));
  EXPECT_EQ(UndoSteps(), 0);  // the names stayed
  // `selecting` ends with this test, so the manager is pointed back at the fixture's grid before
  // that.
  manager->SetGrid(&grid);
}

}  // namespace
