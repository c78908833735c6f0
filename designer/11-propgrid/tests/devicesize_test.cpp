// The app project's size from a device: which rows open the device list,
// what it opens on and what a confirmed device does to the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qvapp/app.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvpropgrid/devicesize.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

// The reserved height is taken off each height and never off a width: 1701 - 75 = 1626 and 1005 -
// 75 = 930. Turning firstIsLayout off swaps which pair becomes the layout and which the rotated
// size.
TEST(DeviceSizeOf, TheChosenOrientationSizesTheLayoutAndTheBarComesOffBothHeights) {
  struct Case {
    bool firstIsLayout;
    int reserved;
    DeviceSizes expected;
  };
  const Case cases[] = {
      {true, 75, {1080, 1626, 1794, 930}},
      {false, 75, {1794, 930, 1080, 1626}},
      {true, 0, {1080, 1701, 1794, 1005}},
  };
  for (const Case& c : cases) {
    DeviceSizeTexts texts;
    texts.firstWidth = "1080";
    texts.firstHeight = "1701";
    texts.secondWidth = "1794";
    texts.secondHeight = "1005px";  // leading digits count
    texts.firstIsLayout = c.firstIsLayout;
    texts.reservedHeight = c.reserved;
    const DeviceSizes sizes = SizesOfDevice(texts);
    EXPECT_EQ(sizes.width, c.expected.width) << c.firstIsLayout << " " << c.reserved;
    EXPECT_EQ(sizes.height, c.expected.height) << c.firstIsLayout << " " << c.reserved;
    EXPECT_EQ(sizes.rotatedWidth, c.expected.rotatedWidth) << c.firstIsLayout << " " << c.reserved;
    EXPECT_EQ(sizes.rotatedHeight, c.expected.rotatedHeight) << c.firstIsLayout << " " << c.reserved;
  }
}

// Adds projects made from a panel type and stored in a temporary folder to the grid fixture, with
// a project context of their own.
class DeviceSizeTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // What the owner of the tests' projects has installed.
  qv::document::ProjectContext context;
  // The base must be set up first, since its projectContext supplies the rich pages and the
  // program used here.
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    context.richPages = projectContext.richPages;  // the same program's projects
    context.program = projectContext.program;
    // The rich pages object is shared with the base fixture's context, so this folder is seen
    // there too; TearDown empties it again.
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    folder = TestTempFolder("devicesize");
    std::filesystem::create_directories(folder);
  }
  // The projects go first, while their folder and context still exist, and the base fixture goes
  // last.
  void TearDown() override {
    // The loop runs over addresses because a unique_ptr cannot be copied into an initializer list.
    for (auto& p : {&app, &other}) p->reset();
    std::filesystem::remove_all(folder);
    context.richPages->systemControlsFolder.Empty();
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  // Makes a new project under the temporary folder. The library's current panel and the project
  // context are set before the project is created. The checks are EXPECT because ASSERT cannot be
  // used in a function that returns a value, so a project comes back even after a failure and
  // callers test its PropertyRoot.
  std::unique_ptr<CPrjDoc> Make(const char* name, const char* panel) {
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    auto project = std::make_unique<CPrjDoc>();
    project->UseProjectContext(&context);
    EXPECT_TRUE(project->NewProjectOfType(CString((folder + "/" + name).c_str()), panel));
    return project;
  }
  // Reads a row's value by key; the project must have a PropertyRoot. A missing row gives
  // "(none)", which keeps it apart from a row with an empty value.
  static CString At(CPrjDoc& project, const char* key) {
    const CProperty* p = project.GetProjectSWF().PropertyRoot->FindPropertyByKey(key, 0);
    return p ? p->GetValue() : CString("(none)");
  }
  std::string folder;
  std::unique_ptr<CPrjDoc> app, other;
};

TEST_F(DeviceSizeTest, OnlyTheProjectRecordOfAnAppOpensTheDeviceList) {
  // The application object outlives a single test, so each test sets the device name it relies on
  // before making its project.
  GetQuorvelApp().m_strDeviceName = "Phone 5 inch";
  app = Make("app.qvp", "Norvane App");
  ASSERT_NE(app->GetProjectSWF().PropertyRoot, nullptr);
  EXPECT_TRUE(OpensDeviceList(app->GetProjectSWF(), *app));
  CPrjItem* main = app->CreatePageItem("Main", FALSE);
  ASSERT_TRUE(main && main->IsFlashPage());
  // A page of the same app has a record too, but only the project's own record opens the list.
  EXPECT_FALSE(OpensDeviceList(main->GetFlashContainer().GetPageRecord(), *app));
  other = Make("panel.qvp", "PELIX-UI");
  ASSERT_NE(other->GetProjectSWF().PropertyRoot, nullptr);
  EXPECT_FALSE(OpensDeviceList(other->GetProjectSWF(), *other));
  // Another project's record is none of this one's.
  EXPECT_FALSE(OpensDeviceList(app->GetProjectSWF(), *other));
}

TEST_F(DeviceSizeTest, TheListOpensOnTheShownLayoutFirstAndTheProjectsDevice) {
  GetQuorvelApp().m_strDeviceName = "Phone 5 inch";
  app = Make("app.qvp", "Norvane App");
  CProperty* root = app->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  // The shipped project keeps its rotated size in its record only; a
  // tree with rows for it shows those.
  app->GetProjectSWF().RotatedWidth = 600;
  // The record gets 600 x 1024 and the rows added later 610 x 1014, so the numbers tell which of
  // the two was read.
  app->GetProjectSWF().RotatedHeight = 1024;
  const DeviceSizeTexts fromRecord = StartDeviceSize(*app, false);
  EXPECT_EQ(fromRecord.secondWidth, "600");
  EXPECT_EQ(fromRecord.secondHeight, "1024");
  CProperty* properties = root->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(properties, nullptr);
  // Once these rows exist they win over the record, which still holds 600 x 1024.
  CProperty* rotated = properties->AddChildProperty("RotatedPositionAndSize", "RotatedPositionAndSize", 0, 0);
  rotated->AddChildProperty("Width", "Width", 46, 0)->SetValue("610");
  rotated->AddChildProperty("Height", "Height", 46, 0)->SetValue("1014");
  const DeviceSizeTexts shown = StartDeviceSize(*app, false);
  EXPECT_EQ(shown.firstWidth, "1024");
  EXPECT_EQ(shown.firstHeight, "600");
  EXPECT_EQ(shown.secondWidth, "610");
  EXPECT_EQ(shown.secondHeight, "1014");
  EXPECT_TRUE(shown.firstIsLayout);
  EXPECT_EQ(shown.deviceName, "Phone 5 inch");
  // Asking for the turned view swaps the pairs: the rotated 610 comes first and the layout's 1024
  // second. firstIsLayout turns false with them, so the texts still tell which pair sizes the
  // layout.
  const DeviceSizeTexts turned = StartDeviceSize(*app, true);
  EXPECT_EQ(turned.firstWidth, "610");
  EXPECT_EQ(turned.secondWidth, "1024");
  EXPECT_FALSE(turned.firstIsLayout);
}

TEST_F(DeviceSizeTest, AConfirmedDeviceSizesBothLayoutsAndNamesTheDeviceUnlessRefused) {
  GetQuorvelApp().m_strDeviceName = "Phone 5 inch";
  app = Make("app.qvp", "Norvane App");
  CPrjItem* main = app->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  // This is a reference to the project's own record, so the lock set through it takes effect and
  // the checks at the end see the new sizes.
  mySWF& record = app->GetProjectSWF();
  DeviceSizeTexts tablet;
  tablet.firstWidth = "800";
  tablet.firstHeight = "1280";
  tablet.secondWidth = "1280";
  tablet.secondHeight = "800";
  // The second pair therefore sizes the layout: 1280 wide and 800 - 64 = 736 high. The first pair
  // gives the rotated size, 800 by 1280 - 64 = 1216.
  tablet.firstIsLayout = false;  // landscape chosen
  tablet.reservedHeight = 64;
  tablet.deviceName = "Tablet 10 inch";

  // Refused: a locked project, and a size that leaves nothing.
  record.Locked = 1;
  EXPECT_FALSE(ApplyDeviceSize(*app, tablet));
  record.Locked = 0;
  DeviceSizeTexts none = tablet;
  // A height of 64 less the reserved 64 leaves 0, which is refused.
  none.secondHeight = "64";
  EXPECT_FALSE(ApplyDeviceSize(*app, none));
  // A refusal must leave nothing half done: the size and the device name are still those the
  // project started with.
  EXPECT_EQ(app->GetProjectPageSize(), CSize(1024, 600));
  EXPECT_EQ(At(*app, "Root.DeviceName2"), "Phone 5 inch");

  ASSERT_TRUE(ApplyDeviceSize(*app, tablet));
  EXPECT_EQ(app->GetProjectPageSize(), CSize(1280, 736));
  // The page was created before the change, so existing pages are resized along with the project.
  EXPECT_EQ(main->GetPageSize(), CSize(1280, 736));
  EXPECT_EQ(At(*app, "Root.Properties.PositionAndSize.Width"), "1280");
  EXPECT_EQ(At(*app, "Root.Properties.PositionAndSize.Height"), "736");
  // The rotated size is checked in the record, since this project's tree was given no rows for it.
  EXPECT_EQ(record.RotatedWidth, 800);
  EXPECT_EQ(record.RotatedHeight, 1216);
  EXPECT_EQ(At(*app, "Root.DeviceName"), "Tablet 10 inch");
  EXPECT_EQ(At(*app, "Root.DeviceName2"), "Tablet 10 inch");
  EXPECT_TRUE(app->IsModified());
}

}  // namespace
