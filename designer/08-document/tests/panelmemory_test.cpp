// The panel memory estimate of a Kelvo Graphics project: controls of one
// name and size counted once, the same control counted again skipped, the
// bar's share, colour and text, images counted by name and size, and no
// estimate on a panel without a display-list capacity.
#include <gtest/gtest.h>

#include <fstream>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvimage/image.h"

using namespace doctest;

namespace {

class PanelMemoryTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    GetQuorvelApp().SetMemoryCheck(TRUE);
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
  }
  void TearDown() override {
    GetQuorvelApp().SetMemoryCheck(FALSE);
    DocumentTest::TearDown();
  }
  // A project of the panel read back from its archive (a project takes
  // its panel's capacity as it is read), with a page "Main".
  std::unique_ptr<CPrjDoc> Project(const char* panel) {
    auto made = NewProject("Hall.qvp", panel);
    made->CreatePageItem("Main", FALSE);
    const std::vector<BYTE> bytes = ArchiveBytes(*made);
    auto read = std::make_unique<CPrjDoc>();
    read->UseProjectContext(&context);
    read->SetPathName(made->GetPathName());
    EXPECT_TRUE(LoadArchive(*read, bytes));
    return read;
  }
};

TEST_F(PanelMemoryTest, ControlsOfOneNameAndSizeAreCountedOnceAndTheBarShowsTheShare) {
  auto document = Project("DOC-KELVO-MEM");
  ASSERT_EQ(document->GetMaxDisplayListSize(), 100000);
  CPrjItem* main = document->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  mySWF& first = richtest::AddControl(*main, 1, "Button", CRect(0, 0, 10, 10), "A");
  mySWF& second = richtest::AddControl(*main, 2, "Button", CRect(20, 0, 30, 10), "B");
  mySWF& slider = richtest::AddControl(*main, 3, "Slider", CRect(0, 20, 20, 30), "");
  slider.ControlSize = 50;
  document->RecalcProjectMemory();
  // The buttons once (10 x 10 x 4), the slider with its own size (50 + 20 x 10 x 4);
  // a page without a background picture takes nothing of its own.
  EXPECT_EQ(document->GetProjectMemoryUsed(), 400 + 850);
  EXPECT_EQ(document->GetProjectMemoryBar().text, "Project Memory 1%");
  EXPECT_EQ(document->GetProjectMemoryBar().colour, RGB(0, 255, 0));
  const auto count = [&](const char* name) {
    for (const CPrjDoc::ControlInMemory& entry : document->GetCountedMemory())
      if (entry.name == name) return entry.count;
    return 0;
  };
  EXPECT_EQ(count("Button"), 2);
  // The same control counted again is skipped; so is the first of two
  // buttons taken away; the second takes the buttons' memory with it.
  EXPECT_NE(document->CalcProjectMemory(&slider, 0), 0);
  EXPECT_EQ(count("Slider"), 1);
  EXPECT_NE(document->CalcProjectMemory(&first, 1), 0);
  EXPECT_EQ(document->GetProjectMemoryUsed(), 1250);
  EXPECT_EQ(document->CalcProjectMemory(&second, 1), 0);
  EXPECT_EQ(document->GetProjectMemoryUsed(), 850);
  EXPECT_EQ(count("Button"), 0);

  // Past the capacity: 100 % in dark red; an image's update does not cap
  // its text.
  mySWF& big = richtest::AddControl(*main, 4, "Panel", CRect(0, 0, 200, 200), "");
  EXPECT_EQ(document->CalcProjectMemory(&big, 0), 0);
  EXPECT_EQ(document->GetProjectMemoryUsed(), 850 + 160000);
  EXPECT_EQ(document->GetProjectMemoryBar().text, "Project Memory 100%");
  EXPECT_EQ(document->GetProjectMemoryBar().colour, RGB(160, 0, 0));
  EXPECT_EQ(document->GetProjectMemoryBar().percent, 100);
  qv::image::Image picture(8, 4, qv::image::Rgba{10, 120, 200, 255});
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(picture, png));
  std::ofstream(File("logo.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  CResourceItem* logo = document->AddResource(CResourceItem::kImage, CString(File("logo.png").c_str()), TRUE);
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->GetImageResource(), nullptr);
  const int size = static_cast<int>(logo->GetImageResource()->GetSize());
  EXPECT_EQ(document->CalcImageMemory(logo, 0), 0);
  EXPECT_EQ(document->GetProjectMemoryUsed(), 850 + 160000 + size);
  CString shown;
  shown.Format("Project Memory %0.2f%%", (850.0 + 160000 + size) * 100 / 100000);
  EXPECT_EQ(document->GetProjectMemoryBar().text, shown);
  // The same picture again is counted once; taken away, it leaves.
  EXPECT_NE(document->CalcImageMemory(logo, 0), 0);
  EXPECT_NE(document->CalcImageMemory(logo, 1), 0);
  EXPECT_EQ(document->CalcImageMemory(logo, 1), 0);
  EXPECT_EQ(document->GetProjectMemoryUsed(), 850 + 160000);
}

TEST_F(PanelMemoryTest, APanelWithoutACapacityOrTheCheckSwitchedOffKeepsNoEstimate) {
  for (const bool capacity : {false, true}) {
    SCOPED_TRACE(capacity ? "memory check off" : "no capacity");
    GetQuorvelApp().SetMemoryCheck(capacity ? FALSE : TRUE);
    auto document = Project(capacity ? "DOC-KELVO-MEM" : "DOC-KELVO");
    CPrjItem* main = document->FindPageByName("Main");
    mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(0, 0, 10, 10), "A");
    document->RecalcProjectMemory();
    EXPECT_NE(document->CalcProjectMemory(&button, 0), 0);
    EXPECT_EQ(document->GetProjectMemoryUsed(), 0);
    EXPECT_TRUE(document->GetProjectMemoryBar().text.IsEmpty());
  }
}

}  // namespace
