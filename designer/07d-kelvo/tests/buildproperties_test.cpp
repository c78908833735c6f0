/*
 * Builds property trees from control descriptions (XML) and the schemas they name (XSD), then
 * checks rows, values, record fields and messages. Build wires a fake host and document to one
 * CFlashObj and puts a record on page 0; Run gives that record a path and a fresh root and calls
 * BuildObjectProperties; Value reads a row back by its dotted key. Tests that write their own
 * files point the fake document's folders at them after constructing Build and before Run.
 * ExpandListTemplate is also called directly, on a hand-made list without files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kelvo_host.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

// A new control's record on the first page of a fake document, with the
// shipped library as the system folder.
struct Build {
  // The order of these members matters: flash is constructed with the address of host and
  // container with the address of app, so host and app have to be declared before them.
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash{&host};
  FlashAppState app;
  CFlashContainer container{&app};
  mySWF record;
  Build() {
    document.systemFolder = QV_SHIPPED_CONTROLS;
    document.userFolder = QV_SHIPPED_CONTROLS;
    // The first entry in pages and PageAt(0) below have to mean the same page, since the next Z is
    // worked out from the records already in this container.
    document.pages.push_back({&container});
    flash.SetDocument(&document);
    record.PageItem = FakeDocument::PageAt(0);
    record.SwfId = 1;
  }
  // Creates the root first, because building fills an existing tree and gives up on a null root.
  // "Button" becomes ".../controls/Button.xml". The result is the root on success and null on a
  // refusal.
  CProperty* Run(const char* control) {
    record.ControlXmlPath = CString(QV_SHIPPED_CONTROLS) + "/controls/" + control + ".xml";
    CProperty* root = record.CreateRootProperty(record.PageItem, control);
    return flash.BuildObjectProperties(root, &record, 1);
  }
  // A missing row reads as "(none)", so a failed check tells it from a row whose value is empty.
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
  // The build returns the root it was given, filled in place, and not a new tree.
  ASSERT_EQ(b.Run("Button"), b.record.PropertyRoot);
  EXPECT_EQ(b.record.Name, "Button");
  EXPECT_EQ(b.Value("Root.Properties.Label"), "Button");
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Width"), "120");
  EXPECT_EQ(b.record.Width, 120);
  EXPECT_EQ(b.record.Height, 50);
  // One above the highest Z on the page, 4 + 1 = 5; counting the two records instead would give 3.
  // The rotated group and the record's ZOrder have to get the same number.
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
  // A second build that appended its rows to the first one's would make this number grow.
  const int rows = static_cast<int>(b.record.PropertyRoot->GetChildCount());
  ASSERT_TRUE(b.flash.BuildObjectProperties(b.record.PropertyRoot, &b.record, 1));
  EXPECT_EQ(static_cast<int>(b.record.PropertyRoot->GetChildCount()), rows);
}

// A list's items are made from its template, as many as its count row
// says, and take their values from the description's items; the template
// stays behind, hidden.
TEST(BuildObjectProperties, AListGrowsItsCountsItemsFromItsTemplateWithTheDescriptionsValues) {
  Build b;
  ASSERT_TRUE(b.Run("List"));
  const CProperty* items = b.record.PropertyRoot->FindPropertyByKey("Root.Properties.Items", 0);
  ASSERT_TRUE(items);
  std::vector<std::string> shown;
  for (int i = 0; i < items->GetChildCount(); ++i) {
    const CProperty* c = items->GetChildAt(i);
    // The template is still a child of the list, so it is stepped over to leave just the numbered
    // items.
    if (!c->IsVisible()) continue;
    // The name is numbered with a dash (Item-1), while the display name carries the uid attribute
    // and is the part found in the key: Root.Properties.Items.Item uid="1".
    shown.push_back(std::string(c->GetName().GetString()) + "|" + c->GetDisplayName().GetString() + "|" +
                    c->GetAttributes().GetString() + "|" + c->GetKey().GetString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Item-1|Item uid=\"1\"|uid=\"1\"|Root.Properties.Items.Item uid=\"1\"",
                       "Item-2|Item uid=\"2\"|uid=\"2\"|Root.Properties.Items.Item uid=\"2\"",
                       "Item-3|Item uid=\"3\"|uid=\"3\"|Root.Properties.Items.Item uid=\"3\"",
                   }));
  for (int uid = 1; uid <= 3; ++uid) {
    CString key;
    key.Format("Root.Properties.Items.Item uid=\"%d\".Label", uid);
    CString label;
    label.Format("Item %d", uid);
    EXPECT_EQ(b.Value(key.GetString()), label);
  }
  // The copies' display names carry a uid, so the bare "Item" finds the template and none of the
  // copies.
  const CProperty* pattern = items->FindPropertyByDisplayName("Item");
  ASSERT_TRUE(pattern);
  EXPECT_FALSE(pattern->IsVisible());
  EXPECT_TRUE(pattern->IsReadOnly());
  EXPECT_EQ(items->Schema().itemCount, 3);
}

TEST(ExpandListTemplate, ACountOfNoneHidesTheTemplateAndAnyOtherMakesNumberedCopies) {
  // The field first is the uid put on the template, and it numbers the first copy. Count 2 from
  // uid 1 gives Mode-1 and Mode-2, count 1 from uid 0 gives Mode-0, and count 0 gives no copies.
  struct Case {
    const char* count;
    int first;
    std::vector<std::string> items;
  } cases[] = {
      {"0", 1, {}},
      {"2", 1, {"Mode-1|Mode uid=\"1\"|On", "Mode-2|Mode uid=\"2\"|On"}},
      {"1", 0, {"Mode-0|Mode uid=\"0\"|On"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CProperty list(0, "Modes", "Modes", 0);
    CProperty* pattern = list.AddChildProperty("Mode", "Mode", 0, 0);
    pattern->Schema().uid = c.first;
    pattern->AddChildProperty("Label", "Label", 1, 0)->SetValue("On");
    CFlashObj::ExpandListTemplate(&list, c.count, "Mode");
    std::vector<std::string> items;
    // Child 0 is the template and the copies follow it, so the walk starts at 1.
    for (int i = 1; i < list.GetChildCount(); ++i) {
      const CProperty* item = list.GetChildAt(i);
      items.push_back(std::string(item->GetName().GetString()) + "|" + item->GetDisplayName().GetString() + "|" +
                      item->GetFirstChild()->GetValue().GetString());
    }
    EXPECT_EQ(items, c.items);
    EXPECT_FALSE(pattern->IsVisible());
  }
}

TEST(BuildObjectProperties, RefusalsGiveNoTree) {
  qvtest::TempDir dir;
  const std::filesystem::path controls = dir.path() / "controls";
  std::filesystem::create_directories(controls);
  std::ofstream(controls / "NoSchema.xml") << "<root><TargetControl>NoSchema</TargetControl><Properties/></root>";
  std::ofstream(controls / "Lost.xml") << "<root><TargetXSD>Lost.xsd</TargetXSD></root>";
  // Schemas named as the folder itself, outside it, or by a full path.
  std::ofstream(controls / "Dot.xml") << "<root><TargetXSD>.</TargetXSD></root>";
  std::ofstream(controls / "Up.xml") << "<root><TargetXSD>../../..</TargetXSD></root>";
  std::ofstream(controls / "Passwd.xml") << "<root><TargetXSD>../../../../../../etc/passwd</TargetXSD></root>";
  std::ofstream(controls / "Rooted.xml") << "<root><TargetXSD>/etc/passwd</TargetXSD></root>";
  std::string deep = "<root><TargetXSD>Button.xsd</TargetXSD>";
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  std::ofstream(controls / "Deep.xml") << deep;
  const std::string c = controls.string();
  struct Case {
    const char* name;
    const char* control;
    const char* box;   // the message shown, or none
    std::string line;  // the start of the last line logged, when no box
  } cases[] = {
      {"no description", "Missing", nullptr, "File Not Found : " + c + "/Missing.xml Failed to open file."},
      {"no TargetXSD", "NoSchema",
       "ERROR! TargetXSD not found.\nMake sure that <TargetXSD>Name.xsd</TargetXSD> looks like this in the XML file.",
       ""},
      {"its schema missing", "Lost", nullptr, "File Not Found : " + c + "/Lost.xsd Failed to open file."},
      {"the folder", "Dot", nullptr, "File Not Found : " + c + "/. is no file."},
      {"above the folder", "Up", nullptr,
       "ERROR! The TargetXSD \"../../..\" of " + c + "/Up.xml names a file outside its controls folder."},
      {"a file far outside", "Passwd", nullptr, "ERROR! The TargetXSD \"../../../../../../etc/passwd\" of "},
      {"a full path", "Rooted", nullptr, "ERROR! The TargetXSD \"/etc/passwd\" of "},
      {"a description nested 40000 deep", "Deep", nullptr,
       "File Not Found : " + c + "/Deep.xml nests deeper than 256 elements at line 1."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Build b;
    b.host.debugging = true;  // the reader's lines are seen
    // Run still makes ControlXmlPath from the shipped folder, but the expected messages name files
    // in the temporary folder, so the lookup has to go by systemFolder.
    b.document.systemFolder = dir.path().string().c_str();
    EXPECT_EQ(b.Run(k.control), nullptr);
    if (k.box) {
      ASSERT_EQ(b.document.boxes.size(), 1u);
      EXPECT_EQ(b.document.boxes[0], k.box);
    } else {
      EXPECT_TRUE(b.document.boxes.empty());
      ASSERT_FALSE(b.host.lines.empty());
      // A result of 0 means the line starts with the expected text, so an entry may stop early, as
      // the ones ending in "of " do.
      EXPECT_EQ(b.host.lines.back().Find(k.line.c_str()), 0) << b.host.lines.back().GetString();
    }
    // A refusal leaves the record's root in place but without rows.
    EXPECT_EQ(b.record.PropertyRoot->GetChildCount(), 0);
  }
  // Without a page item there is nothing to build, and nothing is said.
  Build b;
  b.record.PageItem = nullptr;
  EXPECT_EQ(b.Run("Button"), nullptr);
  EXPECT_TRUE(b.document.boxes.empty());
  // No root.
  Build n;
  // The path is set by hand because Run would create the root that this case has to lack.
  n.record.ControlXmlPath = CString(QV_SHIPPED_CONTROLS) + "/controls/Button.xml";
  EXPECT_EQ(n.flash.BuildObjectProperties(nullptr, &n.record, 1), nullptr);
  EXPECT_EQ(n.document.boxes, std::vector<CString>{"Property Root is NULL"});
}

// A control of twenty thousand rows, each with its value in the
// description: once this took minutes (every row was looked up by walking
// its siblings by index, each step walking the list from its start); now
// the work grows with the rows. The bound is generous, for slow builds.
TEST(BuildObjectProperties, ManySiblingRowsBuildInTimeProportionalToTheirNumber) {
  qvtest::TempDir dir;
  std::filesystem::copy(QV_SHIPPED_CONTROLS, dir.path(), std::filesystem::copy_options::recursive);
  std::string xsd =
      "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"root\">"
      "<xs:complexType><xs:sequence><xs:element name=\"TargetXSD\" type=\"xs:string\" hidden=\"true\"/>"
      "<xs:element name=\"Properties\" type=\"Group\"><xs:complexType><xs:sequence>";
  std::string xml = "<root><TargetXSD>Wide.xsd</TargetXSD><Properties>";
  constexpr int kRows = 20000;
  // Row i is named E followed by i and holds i, so a value that lands in the wrong row shows up:
  // E12345 must read "12345".
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    xsd += "<xs:element name=\"E" + n + "\" type=\"xs:int\"/>";
    xml += "<E" + n + ">" + n + "</E" + n + ">";
  }
  xsd += "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element></xs:schema>";
  xml += "</Properties></root>";
  // The unnamed stream is closed at the end of its statement, so the file is complete on disk
  // before Run reads it.
  std::ofstream(dir.path() / "controls" / "Wide.xsd") << xsd;
  std::ofstream(dir.path() / "controls" / "Wide.xml") << xml;
  Build b;
  b.document.systemFolder = dir.path().string().c_str();
  b.document.userFolder = dir.path().string().c_str();
  // The clock starts after the files are written, so it covers making the root and building the
  // tree.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_NE(b.Run("Wide"), nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_EQ(b.Value("Root.Properties.E0"), "0");
  EXPECT_EQ(b.Value("Root.Properties.E12345"), "12345");
  EXPECT_EQ(b.Value("Root.Properties.E19999"), "19999");
}

}  // namespace
