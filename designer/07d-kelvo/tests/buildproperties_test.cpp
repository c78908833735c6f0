#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kelvo_host.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

// A new control's record on the first page of a fake document, with the
// shipped library as the system folder.
struct Build {
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash{&host};
  FlashAppState app;
  CFlashContainer container{&app};
  mySWF record;
  Build() {
    document.systemFolder = QV_SHIPPED_CONTROLS;
    document.userFolder = QV_SHIPPED_CONTROLS;
    document.pages.push_back({&container});
    flash.SetDocument(&document);
    record.PageItem = FakeDocument::PageAt(0);
    record.SwfId = 1;
  }
  CProperty* Run(const char* control) {
    record.ControlXmlPath = CString(QV_SHIPPED_CONTROLS) + "/controls/" + control + ".xml";
    CProperty* root = record.CreateRootProperty(record.PageItem, control);
    return flash.BuildObjectProperties(root, &record, 1);
  }
  CString Value(const char* key) const {
    const CProperty* p = record.PropertyRoot->FindPropertyByKey(key, 0);
    return p ? p->GetValue() : CString("(none)");
  }
};

TEST(BuildObjectProperties, ANewButtonTakesItsDescriptionsValuesSizeAndTheNextZOfThePage) {
  Build b;
  // Two records on the page already, the higher at Z 4.
  for (int z : {2, 4}) {
    auto other = std::make_unique<mySWF>();
    other->CreateRootProperty(nullptr, "Other");
    CProperty* group = other->PropertyRoot->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    group->AddChildProperty("Z", "Z", 1, 0)->SetValue(std::to_string(z).c_str());
    b.container.Children().push_back(std::move(other));
  }
  ASSERT_EQ(b.Run("Button"), b.record.PropertyRoot);
  EXPECT_EQ(b.record.Name, "Button");
  EXPECT_EQ(b.Value("Root.Properties.Label"), "Button");
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Width"), "120");
  EXPECT_EQ(b.record.Width, 120);
  EXPECT_EQ(b.record.Height, 50);
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Z"), "5");
  EXPECT_EQ(b.Value("Root.Properties.RotatedPositionAndSize.Z"), "5");
  EXPECT_EQ(b.record.ZOrder, 5);
  const CProperty* width = b.record.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  EXPECT_EQ(width->GetKind(), 46);
  const CProperty* join = b.record.PropertyRoot->FindPropertyByName("ControlJoin", 1);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->Schema().rangeMax, 99999);
  const CProperty* properties = b.record.PropertyRoot->FindPropertyByName("Properties", 1);
  EXPECT_FALSE(properties->IsExpanded());
  EXPECT_EQ(properties->GetName(), "Properties");  // the name its row shows
  EXPECT_EQ(b.record.IsUserControl, 0);
}

TEST(BuildObjectProperties, OnAnEmptyPageTheZIsOneAndBuildingTwiceGivesTheSameTree) {
  Build b;
  ASSERT_TRUE(b.Run("Slider"));
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Z"), "1");
  const int rows = static_cast<int>(b.record.PropertyRoot->GetChildCount());
  ASSERT_TRUE(b.flash.BuildObjectProperties(b.record.PropertyRoot, &b.record, 1));
  EXPECT_EQ(static_cast<int>(b.record.PropertyRoot->GetChildCount()), rows);
}

TEST(BuildObjectProperties, RefusalsGiveNoTree) {
  qvtest::TempDir dir;
  const std::filesystem::path controls = dir.path() / "controls";
  std::filesystem::create_directories(controls);
  std::ofstream(controls / "NoSchema.xml") << "<root><TargetControl>NoSchema</TargetControl><Properties/></root>";
  std::ofstream(controls / "Lost.xml") << "<root><TargetXSD>Lost.xsd</TargetXSD></root>";
  struct Case {
    const char* name;
    const char* control;
    const char* box;  // the message shown, or none
  } cases[] = {
      {"no description", "Missing", nullptr},
      {"no TargetXSD", "NoSchema",
       "ERROR! TargetXSD not found.\nMake sure that <TargetXSD>Name.xsd</TargetXSD> looks like this in the XML file."},
      {"its schema missing", "Lost", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build b;
    b.host.debugging = true;  // the reader's lines are seen
    b.document.systemFolder = dir.path().string().c_str();
    EXPECT_EQ(b.Run(c.control), nullptr);
    if (c.box) {
      ASSERT_EQ(b.document.boxes.size(), 1u);
      EXPECT_EQ(b.document.boxes[0], c.box);
    } else {
      EXPECT_TRUE(b.document.boxes.empty());
      ASSERT_FALSE(b.host.lines.empty());
      EXPECT_GE(b.host.lines.back().Find("File Not Found : "), 0) << b.host.lines.back().GetString();
    }
  }
  // Without a page item there is nothing to build, and nothing is said.
  Build b;
  b.record.PageItem = nullptr;
  EXPECT_EQ(b.Run("Button"), nullptr);
  EXPECT_TRUE(b.document.boxes.empty());
  // No root.
  Build n;
  n.record.ControlXmlPath = CString(QV_SHIPPED_CONTROLS) + "/controls/Button.xml";
  EXPECT_EQ(n.flash.BuildObjectProperties(nullptr, &n.record, 1), nullptr);
  EXPECT_EQ(n.document.boxes, std::vector<CString>{"Property Root is NULL"});
}

}  // namespace
