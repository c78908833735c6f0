/*
 * Places a control with an old property tree, installs a newer description and schema for it in a
 * temporary folder, runs the update, and checks which old values survive and which come from the
 * new files. The fixture holds the old tree in a record, the fake host collects the lines said,
 * and the fake document supplies the folders, flags and counters that the expectations read back.
 * Each test first changes the installed files, the tree or the document flags, and only then calls
 * the updater, which reads the files from disk. A second fixture adds a manifest of installed
 * versions and checks how records are marked as due before an update.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <tinyxml.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

// Defines the one type, "Label", that the Text row of the new schema refers to. It is a file of
// its own because the updater reads the type library separately from the control's schema.
const char kUpdateTypeLibrary[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Label" control="xs:string"/>
</xs:schema>)";

// The installed version of the control: a new "Count", "Text" kept, the
// old "Old" gone, and a list of items.
const char kNewSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="TargetXSD" type="xs:string"/>
    <xs:element name="VersionNumber" type="xs:string"/>
    <xs:element name="Properties" type="Group">
      <xs:element name="Text" type="Label"/>
      <xs:element name="Count" type="xs:int"/>
      <xs:element name="Items" type="Group">
        <xs:element name="Item" type="Group" maxOccurs="8"><xs:element name="Caption" type="xs:string"/></xs:element>
      </xs:element>
    </xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

const char kNewXml[] = R"(<root><TargetXSD>Button_2.xsd</TargetXSD><VersionNumber>2.1</VersionNumber>
<Properties><Text>new default</Text><Count>3</Count><Items/></Properties></root>)";

// Members are constructed in the order they are declared, and that order matters: host and
// document come before flash and page, which take their addresses, and record is built last and so
// destroyed first.
class SchemaUpdateTest : public ::testing::Test {
 protected:
  SchemaUpdateTest() : flash(&host) {
    document.systemFolder = CString(dir.file("sys"));
    document.userFolder = CString(dir.file("Pelix/UserCtrls"));
    flash.SetDocument(&document);
    record.SwfId = 3;
    record.Name = "Button";
    record.PageItem = page;
    record.UpdatePending = 1;
    record.Version = "2.1.0.0";
    record.ControlXmlPath = document.systemFolder + "/controls/Button.xml";
    CProperty* root = record.CreateRootProperty(page, "Button");
    root->AddChildProperty("TargetXSD", "TargetXSD", 2, 0)->SetValue("Button_2.xsd");
    root->AddChildProperty("VersionNumber", "VersionNumber", 2, 0)->SetValue("2.0");
    CProperty* props = root->AddChildProperty("Properties", "Properties", 0, 0);
    props->AddChildProperty("Text", "Text", 2, 0)->SetValue("kept");
    props->AddChildProperty("Old", "Old", 2, 0)->SetValue("gone");
    CProperty* items = props->AddChildProperty("Items", "Items", 0, 0);
    // The key part carries the uid attribute, so this row is later found as
    // Root.Properties.Items.Item uid="1" and stays distinct from a plain "Item" row.
    items->AddChildProperty("Item", "Item uid=\"1\"", 0, 0)
        ->AddChildProperty("Caption", "Caption", 2, 0)
        ->SetValue("one");
    // The ids are given out once the tree is complete. Tests that add rows of their own call this
    // again before they update.
    record.AssignUniquePropId(root);
  }

  // Writes the control's XML, and its schema unless told otherwise, under the given folder. The
  // type library goes to the system folder whatever the argument, so a user control also finds it
  // there. Each stream is a temporary that closes at the end of its statement, so the files are
  // complete on disk before an update reads them.
  void Install(const CString& folder, bool withSchema = true) {
    // An output stream does not create folders; without this line the writes below would fail
    // silently and the update would report missing files.
    std::filesystem::create_directories(std::string(folder.GetString()) + "/controls");
    std::ofstream(std::string(folder.GetString()) + "/controls/Button.xml") << kNewXml;
    if (withSchema) std::ofstream(std::string(folder.GetString()) + "/controls/Button_2.xsd") << kNewSchema;
    std::filesystem::create_directories(document.systemFolder.GetString());
    std::ofstream(std::string(document.systemFolder.GetString()) + "/PropertyDef.xsd") << kUpdateTypeLibrary;
  }

  // Looks the row up afresh from the record's root on each call, so it shows the tree as it stands
  // after an update. The path starts with "Root" even though the root row is named "Button". A row
  // that is not there gives null, which is why tests assert the pointer before they read through
  // it.
  const CProperty* At(const char* key) { return record.PropertyRoot->FindPropertyByKey(key, 0); }

  qvtest::TempDir dir;
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
  // Only the address matters: it is handed on as the identity of a page, and nothing in these
  // tests reads through it.
  CPrjItem* page = reinterpret_cast<CPrjItem*>(&document);  // any page item
  mySWF record;
};

// Follows one update from end to end. The root must be the same object afterwards, since callers
// may hold a pointer to it, while the rows below it are looked up again by key.
TEST_F(SchemaUpdateTest, AnUpdateKeepsTheRootAndTheOldValuesUnderTheNewSchema) {
  Install(document.systemFolder);
  CProperty* root = record.PropertyRoot;
  ASSERT_EQ(flash.UpdateObjectSchema(nullptr, &record), root);
  EXPECT_EQ(record.PropertyRoot, root);
  ASSERT_TRUE(At("Root.Properties.Text"));
  EXPECT_EQ(At("Root.Properties.Text")->GetValue(), "kept");
  ASSERT_TRUE(At("Root.Properties.Count"));
  EXPECT_EQ(At("Root.Properties.Count")->GetValue(), "3");  // new, from the control's XML
  EXPECT_EQ(At("Root.Properties.Old"), nullptr);
  ASSERT_TRUE(At("Root.Properties.Items.Item uid=\"1\".Caption"));
  EXPECT_EQ(At("Root.Properties.Items.Item uid=\"1\".Caption")->GetValue(), "one");
  EXPECT_EQ(At("Root.VersionNumber")->GetValue(), "2.1.0.0");  // the record's version
  EXPECT_FALSE(At("Root.Properties")->IsExpanded());
  // A group the schema gave no title shows its element's name.
  EXPECT_EQ(At("Root.Properties")->GetName(), "Properties");
  // A row of the updated tree leads back to the record that owns it.
  EXPECT_EQ(At("Root.Properties.Text")->GetLinkedChild(), &record);
  EXPECT_EQ(record.SchemaFlag, 1);
  EXPECT_EQ(record.UpdatePending, 0);
  EXPECT_EQ(record.IsUserControl, 0);
  EXPECT_EQ(document.modified, 1);
  EXPECT_EQ(document.panelSettings, 1);
  EXPECT_EQ(document.placementResets, 1);  // no "LockOrientation" in the project
  EXPECT_EQ(record.PropertyXml, "<Button><ControlName>Button</ControlName></Button>");
}

// A list the new schema counts grows to the count the placed control had,
// even beyond the items its tree kept; the items kept keep their values
// and the template stays hidden.
TEST_F(SchemaUpdateTest, ACountedListGrowsToTheOldCountBeforeTheOldValuesAreCarried) {
  // Installs the usual files first, so that below only the schema has to be written again.
  Install(document.systemFolder);
  std::string schema = kNewSchema;
  // This text must match the Item element in kNewSchema to the letter. If the two drift apart,
  // find returns npos and replace throws std::out_of_range.
  const std::string from = R"(<xs:element name="Item" type="Group" maxOccurs="8">)";
  schema.replace(schema.find(from), from.size(),
                 R"(<xs:element name="Count" type="xs:int"/><xs:element name="Item" type="Group" maxOccurs="8" )"
                 R"(dependency="Count" startingValue="1">)");
  // Opening the file again truncates it, so this schema takes the place of the one Install wrote.
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button_2.xsd") << schema;
  CProperty* items = record.PropertyRoot->FindPropertyByKey("Root.Properties.Items", 0);
  ASSERT_NE(items, nullptr);
  // The old count says 3 while the tree holds a single item. The updated list must follow the
  // count, with items 1 to 3 present and no item 4, although the new schema starts with one item.
  items->AddChildProperty("Count", "Count", 1, 0)->SetValue("3");
  record.AssignUniquePropId(record.PropertyRoot);
  ASSERT_EQ(flash.UpdateObjectSchema(nullptr, &record), record.PropertyRoot);
  EXPECT_EQ(At("Root.Properties.Items.Count")->GetValue(), "3");
  ASSERT_TRUE(At("Root.Properties.Items.Item uid=\"1\".Caption"));
  EXPECT_EQ(At("Root.Properties.Items.Item uid=\"1\".Caption")->GetValue(), "one");
  ASSERT_TRUE(At("Root.Properties.Items.Item uid=\"2\".Caption"));
  ASSERT_TRUE(At("Root.Properties.Items.Item uid=\"3\".Caption"));
  EXPECT_EQ(At("Root.Properties.Items.Item uid=\"4\""), nullptr);
  // Each item once: the one kept is not brought over beside its new self.
  EXPECT_EQ(At("Root.Properties.Items")->GetChildCount(), 5);
  // The key without a uid finds the template row. It explains the five children: Count, the hidden
  // template, and the items with uid 1, 2 and 3.
  const CProperty* pattern = At("Root.Properties.Items.Item");
  ASSERT_NE(pattern, nullptr);
  EXPECT_FALSE(pattern->IsVisible());
}

// Splits the rows into two groups. The rows that describe the control itself take the new file's
// values, while Text, which the designer may have edited, keeps the old one.
TEST_F(SchemaUpdateTest, TheControlsOwnNamesComeFromTheNewSchemaAndEveryOtherValueFromTheOldTree) {
  Install(document.systemFolder);
  // The new description names the control anew; the old tree has them all.
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button_2.xsd")
      << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="TargetXSD" type="xs:string"/>
    <xs:element name="ControlName" type="xs:string"/>
    <xs:element name="CategoryName" type="xs:string"/>
    <xs:element name="Thumbnail" type="xs:string"/>
    <xs:element name="VersionNumber" type="xs:string"/>
    <xs:element name="LockOrientation" type="xs:string"/>
    <xs:element name="Properties" type="Group"><xs:element name="Text" type="Label"/></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button.xml")
      << "<root><TargetXSD>Button_2.xsd</TargetXSD><ControlName>Push</ControlName><CategoryName>Keys</CategoryName>"
         "<Thumbnail>push.png</Thumbnail><VersionNumber>3.0</VersionNumber><LockOrientation>false</LockOrientation>"
         "<Properties><Text>new default</Text></Properties></root>";
  CProperty* root = record.PropertyRoot;
  // Each of these rows gets the value "old", so one that is wrongly carried over shows up as "old"
  // in place of the new file's text.
  for (const char* name : {"ControlName", "CategoryName", "Thumbnail", "LockOrientation"})
    root->AddChildProperty(name, name, 2, 0)->SetValue("old");
  record.AssignUniquePropId(root);
  record.Version = "0.0.0.0";  // the schema's own version stands
  ASSERT_EQ(flash.UpdateObjectSchema(nullptr, &record), root);
  const struct {
    const char* key;
    const char* value;
  } rows[] = {
      {"Root.ControlName", "Push"},     {"Root.CategoryName", "Keys"},      {"Root.Thumbnail", "push.png"},
      {"Root.VersionNumber", "3.0"},    {"Root.TargetXSD", "Button_2.xsd"}, {"Root.LockOrientation", "false"},
      {"Root.Properties.Text", "kept"},  // any other value is the old tree's
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(At(row.key)) << row.key;
    EXPECT_EQ(At(row.key)->GetValue(), row.value) << row.key;
  }
  // On a panel that rotates, the orientation lock is the designer's.
  CProperty probe;
  // The rule can be asked with a bare row because it goes by the row's name, the panel's rotation
  // and the current record. The update above has to run first: it leaves this record as the
  // current one, which is why changing record.SwfId further down changes the answer.
  probe.SetDisplayName("LockOrientation");
  EXPECT_EQ(flash.IsCarriedProperty(&probe), 0);
  document.rotation = true;
  EXPECT_EQ(flash.IsCarriedProperty(&probe), 1);
  probe.SetDisplayName("VersionNumber");
  EXPECT_EQ(flash.IsCarriedProperty(&probe), 0);
  record.SwfId = -1;  // the project keeps its version
  EXPECT_EQ(flash.IsCarriedProperty(&probe), 1);
}

// A control's Kelvo Object ID goes over to the new schema wherever that
// keeps its row: from the old tree's ID row, else from its "ControlJoin".
TEST_F(SchemaUpdateTest, TheKelvoObjectIdGoesOverWhereverTheNewSchemaKeepsItsRow) {
  // The installed files are then overwritten by versions with an ID row. Its place in the new
  // tree, Properties.Identity.ControlJoin, differs from that of the old rows below, so the value
  // cannot arrive merely by matching keys.
  Install(document.systemFolder);
  std::ofstream(std::string(document.systemFolder.GetString()) + "/PropertyDef.xsd")
      << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Label" control="xs:string"/>
  <xs:simpleType name="ControlJoin" control="kelvoobjectid"/>
</xs:schema>)";
  // The new version keeps the ID in a group of its own.
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button_2.xsd")
      << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="TargetXSD" type="xs:string"/>
    <xs:element name="Properties" type="Group">
      <xs:element name="Text" type="Label"/>
      <xs:element name="Identity" type="Group"><xs:element name="ControlJoin" type="ControlJoin"/></xs:element>
    </xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";
  // The default ID is 0, so a 0 after the update means nothing was carried and a 5 means the old
  // value arrived.
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button.xml")
      << "<root><TargetXSD>Button_2.xsd</TargetXSD><Properties><Text>new default</Text>"
         "<Identity><ControlJoin>0</ControlJoin></Identity></Properties></root>";
  // A row of kind 48 gives its value whatever it is called, as "ObjectId" does. A row of kind 1
  // gives it only under the name "ControlJoin", so "Other" leaves the 0.
  const struct {
    const char* name;
    int oldKind;  // the kind of the old tree's row
    const char* oldName;
    const char* carried;
  } cases[] = {
      {"an ID row", 48, "ObjectId", "5"},
      {"a row named ControlJoin", 1, "ControlJoin", "5"},
      {"neither", 1, "Other", "0"},
  };
  // The cases share one record, and each starts from the tree that the one before it left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CProperty* root = record.PropertyRoot;
    CProperty* props = root->FindPropertyByKey("Root.Properties", 0);
    ASSERT_NE(props, nullptr);
    // Takes out the Identity group left by the previous case. Its ID row would otherwise still
    // hold 5 and feed the next case, and the last one could no longer end at 0.
    for (CProperty* stale = props->FindPropertyByName("Identity", 1); stale;
         stale = props->FindPropertyByName("Identity", 1))
      props->RemoveChild(stale, 1, 1);
    props->AddChildProperty(c.oldName, c.oldName, c.oldKind, 0)->SetValue("5");
    record.AssignUniquePropId(root);
    // A successful update sets the flag back to 0, and a record that is not pending keeps its
    // tree, so each pass has to mark it again.
    record.UpdatePending = 1;
    ASSERT_EQ(flash.UpdateObjectSchema(nullptr, &record), root);
    ASSERT_TRUE(At("Root.Properties.Identity.ControlJoin"));
    EXPECT_EQ(At("Root.Properties.Identity.ControlJoin")->GetKind(), 48);
    EXPECT_EQ(At("Root.Properties.Identity.ControlJoin")->GetValue(), c.carried);
    EXPECT_EQ(At("Root.Properties.Text")->GetValue(), "kept");
  }
}

// A mode choice goes over by its text: the new schema may list its modes
// in another order, and the rows of the mode chosen are the ones shown. A
// mode the new schema no longer offers leaves the new choice as it is.
TEST_F(SchemaUpdateTest, AModeChoiceGoesOverByItsTextAndShowsTheRowsOfItsMode) {
  // The new schema lists Picture first and Solid colour second, while the old tree lists Solid
  // colour, Picture, Gradient. Copying the old index instead of the text would therefore choose
  // the wrong mode.
  Install(document.systemFolder);
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button_2.xsd")
      << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="TargetXSD" type="xs:string"/>
    <xs:element name="Properties" type="Group">
      <xs:element name="Text" type="Label"/>
      <xs:element name="Fill"><xs:complexType><xs:choice>
        <xs:element name="Picture" title="Picture" type="Group"><xs:element name="File" type="xs:string"/></xs:element>
        <xs:element name="Solid" title="Solid colour" type="Group"><xs:element name="Colour" type="xs:string"/></xs:element>
      </xs:choice></xs:complexType></xs:element>
    </xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";
  std::ofstream(std::string(document.systemFolder.GetString()) + "/controls/Button.xml")
      << "<root><TargetXSD>Button_2.xsd</TargetXSD><Properties><Text>new default</Text><Fill/></Properties></root>";
  // In the first case "Solid colour" moves from index 0 to index 1, and Solid is the group shown.
  // In the second, "Gradient" has no counterpart, so the new tree's own first choice, Picture at
  // index 0, stands.
  const struct {
    const char* what;
    const char* oldMode;
    const char* value;
    int index;
    bool solidShown;
  } cases[] = {
      {"a mode listed in another place", "Solid colour", "Solid colour", 1, true},
      {"a mode the schema no longer has", "Gradient", "Picture", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CProperty* root = record.PropertyRoot;
    CProperty* props = root->FindPropertyByKey("Root.Properties", 0);
    ASSERT_NE(props, nullptr);
    while (CProperty* stale = props->FindPropertyByName("Fill", 1)) props->RemoveChild(stale, 1, 1);
    // The placed control's tree, its modes in the old order.
    CProperty* fill = props->AddChildProperty("Fill", "Fill", 44, 0);
    // The modes are one string in which each text is followed by a bar; a mode's position in it is
    // its index.
    fill->SetChoiceList("Solid colour|Picture|Gradient|");
    fill->SetValue(c.oldMode);
    // The index is taken from the old list, 0 for "Solid colour" and 2 for "Gradient", so value
    // and index agree before the update as they would in a placed control.
    fill->SetSelectedIndex(fill->GetChoiceIndex(c.oldMode, 0));
    // The mode name ties this group to its mode: the group belongs to the choice "Solid colour"
    // although the row itself is called "Solid".
    fill->AddChildProperty("Solid", "Solid", 0, 0)->SetModeName("Solid colour");
    record.AssignUniquePropId(root);
    record.UpdatePending = 1;
    ASSERT_EQ(flash.UpdateObjectSchema(nullptr, &record), root);
    const CProperty* carried = At("Root.Properties.Fill");
    ASSERT_NE(carried, nullptr);
    // An element whose type is a choice is read as kind 44, the same kind the handmade old row was
    // given.
    EXPECT_EQ(carried->GetKind(), 44);
    EXPECT_EQ(carried->GetValue(), c.value);
    EXPECT_EQ(carried->GetSelectedIndex(), c.index);
    ASSERT_TRUE(At("Root.Properties.Fill.Solid"));
    ASSERT_TRUE(At("Root.Properties.Fill.Picture"));
    // IsVisible is compared with 0 first, so that two truth values are compared whatever nonzero
    // number it returns.
    EXPECT_EQ(At("Root.Properties.Fill.Solid")->IsVisible() != 0, c.solidShown);
    EXPECT_EQ(At("Root.Properties.Fill.Picture")->IsVisible() != 0, !c.solidShown);
  }
}

// With mode 0 the check follows the restriction kind and its range; with mode 1 it follows
// minOccurs and maxOccurs. A refused value goes back to the saved one and puts up one message box.
TEST_F(SchemaUpdateTest, AValueOutsideItsRowsLimitsIsRefusedSaidAndTakenBack) {
  // For maxLength the number compared is the length: "12345678" has 8 characters and passes,
  // "123456789" has 9 and is refused, and the message quotes the 9. For the inclusive limits it is
  // the value itself, so 99999 passes and 100000 does not. A range of 0 to 0 sets no upper limit,
  // a pattern is not measured against the range, and "unbounded" lets 500 through.
  const struct {
    const char* facet;
    int low, high;
    const char* minOccurs;
    const char* maxOccurs;
    int mode;
    const char* typed;
    int taken;
    const char* said;
  } rows[] = {
      {"xs:maxLength", 0, 8, "", "", 0, "12345678", 1, nullptr},
      {"xs:maxLength", 0, 8, "", "", 0, "123456789", 0,
       "Value entered '9' is outside of specified range (min = 0 to max = 8).\nSetting back to previous value."},
      {"xs:maxInclusive", 0, 99999, "", "", 0, "99999", 1, nullptr},
      {"xs:maxInclusive", 0, 99999, "", "", 0, "100000", 0,
       "Value entered '100000' is outside of specified range (min = 0 to max = 99999).\nSetting back to previous "
       "value."},
      {"xs:minInclusive", 5, 10, "", "", 0, "4", 0,
       "Value entered '4' is outside of specified range (min = 5 to max = 10).\nSetting back to previous value."},
      {"xs:maxInclusive", 0, 0, "", "", 0, "123456", 1, nullptr},  // no top
      {"xs:pattern", 0, 3, "", "", 0, "anything long", 1, nullptr},
      {"", 0, 0, "1", "unbounded", 1, "500", 1, nullptr},
      {"", 0, 0, "1", "4", 1, "5", 0,
       "Value entered '5' is outside of specified range (min = 1 to max = 4).\nSetting back to previous value."},
      {"", 0, 0, "1", "4", 1, "0", 0,
       "Value entered '0' is outside of specified range (min = 1 to max = 4).\nSetting back to previous value."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    CProperty row;
    row.Schema().restrictionKind = r.facet;
    row.Schema().rangeMin = r.low;
    row.Schema().rangeMax = r.high;
    row.Schema().minOccurs = r.minOccurs;
    row.Schema().maxOccurs = r.maxOccurs;
    // The saved value is what a refusal puts back, so it must be set before the check. It differs
    // from the typed texts, which makes the step back visible.
    row.SetSavedValue("2");
    row.SetValue(r.typed);
    // The boxes pile up in the shared document; clearing them lets each row be compared with its
    // own message alone.
    document.boxes.clear();
    EXPECT_EQ(flash.CheckValueRange(&row, r.mode), r.taken);
    EXPECT_EQ(row.GetValue(), r.taken ? r.typed : "2");
    EXPECT_EQ(document.boxes, r.said ? std::vector<CString>{r.said} : std::vector<CString>{});
  }
}

// Two conditions must both hold for an update: the document asks for it and the record is pending.
// Each row lacks one of them, and the call hands back the root it was given with the old rows
// still in it.
TEST_F(SchemaUpdateTest, AnObjectThatIsNotDueKeepsItsTree) {
  // A pending record whose update was not requested still refreshes the panel settings once and
  // stays pending for later. A record that is not pending does not even do that.
  const struct {
    bool requested;
    int pending;
    int panelSettings;
  } rows[] = {{false, 1, 1}, {true, 0, 0}};
  for (const auto& r : rows) {
    document.updateRequested = r.requested;
    document.panelSettings = 0;
    record.UpdatePending = r.pending;
    CProperty* root = record.PropertyRoot;
    EXPECT_EQ(flash.UpdateObjectSchema(root, &record), root);
    EXPECT_NE(At("Root.Properties.Old"), nullptr);
    EXPECT_EQ(document.modified, 0);
    EXPECT_EQ(document.panelSettings, r.panelSettings);
    EXPECT_EQ(record.UpdatePending, r.pending);
  }
}

// The control's XML and schema lie in the user folder, the type library in the system folder. The
// update succeeds only if it looks in both.
TEST_F(SchemaUpdateTest, AUserControlIsReadFromTheUserFolderWithTheSystemTypeLibrary) {
  // The location of this path is what makes the record a user control: the flag ends at 1 here and
  // at 0 for the same control under the system folder.
  record.ControlXmlPath = document.userFolder + "/controls/Button.xml";
  Install(document.userFolder);
  // A failure prints the first line the host was told, which is likely to name the file that could
  // not be read.
  ASSERT_NE(flash.UpdateObjectSchema(nullptr, &record), nullptr)
      << (host.lines.empty() ? "" : host.lines[0].GetString());
  EXPECT_EQ(record.IsUserControl, 1);
  EXPECT_EQ(At("Root.Properties.Count")->GetValue(), "3");
}

// A failed update returns null, keeps the old tree and leaves the record pending, so it can be
// tried again once the files are there.
TEST_F(SchemaUpdateTest, MissingFilesLeaveTheTreeAsItWasAndSayWhy) {
  host.debugging = true;
  // The XML is installed but the schema it names, Button_2.xsd, is not.
  Install(document.systemFolder, false);
  // The position is set because the error line quotes it, to help the designer find the control on
  // its page.
  record.Top = 7, record.Left = 9;
  EXPECT_EQ(flash.UpdateObjectSchema(nullptr, &record), nullptr);
  ASSERT_FALSE(host.lines.empty());
  EXPECT_EQ(host.lines.back(),
            "ERROR! Control did not update correctly. Delete the control and add it again. Located on Page: "
            "'Main' , Control: 'Button' , Loc at: Top 7 Left 9");
  EXPECT_EQ(At("Root.Properties.Old")->GetValue(), "gone");
  EXPECT_EQ(record.UpdatePending, 1);
  // Without a target schema anywhere the control's XML file is not found.
  host.lines.clear();
  record.PropertyRoot->FindPropertyByKey("Root.TargetXSD", 0)->SetValue("");
  // The record is still pending from the failed attempt above, so the next call runs without
  // marking it again.
  record.ControlXmlPath = CString(dir.file("none/Button.xml"));
  EXPECT_EQ(flash.UpdateObjectSchema(nullptr, &record), nullptr);
  ASSERT_EQ(host.lines.size(), 2u);
  EXPECT_EQ(host.lines[0], "WARNING! File Not Found : " + record.ControlXmlPath);
  EXPECT_EQ(host.lines[1].Find("File Not Found :  "), 0) << host.lines[1].GetString();
  EXPECT_EQ(At("Root.Properties.Old")->GetValue(), "gone");
}

// The name is cut at "-Ref", which also drops the number and the trailing blanks: "Sub1-Ref 3  "
// becomes "Sub1". With a width of 0 the record takes the project's 800 by 480. Both happen even
// though the update itself finds no files.
TEST_F(SchemaUpdateTest, ASubpageReferenceLosesItsRefSuffixAndAPageTakesTheProjectSize) {
  record.IsSubpageRef = 1;
  record.Name = "Sub1-Ref 3  ";
  record.Width = 0;
  flash.UpdateObjectSchema(nullptr, &record);  // its files are not there
  EXPECT_EQ(record.Name, "Sub1");
  EXPECT_EQ(record.Width, 800);
  EXPECT_EQ(record.Height, 480);
}

TEST_F(SchemaUpdateTest, EachKindOfRecordReadsItsOwnFiles) {
  host.debugging = true;
  // SwfId chooses first: 0 is a page or subpage, -1 the project, and a positive id a placed
  // object. IsSubpageRef then tells the two kinds apart where the id leaves a choice. The project
  // row has to stay last, because the checks after the loop read the name it leaves on the record.
  const struct {
    int id, subpage;
    const char* file;
  } rows[] = {{0, 0, "/Page.xml"},
              {0, 1, "/Subpage.xml"},
              {4, 1, "/SubpageRef.xml"},
              {4, 0, "/controls/Button.xml"},
              {-1, 0, "/Project.xml"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    host.lines.clear();
    record.SwfId = r.id;
    record.IsSubpageRef = r.subpage;
    record.UpdatePending = 1;
    EXPECT_EQ(flash.UpdateObjectSchema(nullptr, &record), nullptr);  // none of them is installed
    ASSERT_FALSE(host.lines.empty());
    // Find returning 0 means the line begins with this text, and the blank after the file name
    // makes sure the name ends there.
    EXPECT_EQ(host.lines[0].Find("File Not Found : " + document.systemFolder + r.file + " "), 0)
        << host.lines[0].GetString();
  }
  // The project record takes the panel's name.
  EXPECT_EQ(record.Name, "KV-10");
  EXPECT_EQ(record.PropertyRoot->GetName(), "KV-10");
}

// The choice is kept in two places, the command on the chosen row and that row's key on the root.
// After the update they must still agree, and no other row may have gained a command.
TEST_F(SchemaUpdateTest, TheRowChosenForQuickEditStaysChosenAcrossAnUpdate) {
  Install(document.systemFolder);
  record.PropertyRoot->FindPropertyByKey("Root.Properties.Text", 0)->SetControlCommandValue("dblClk=Edit", 0);
  record.PropertyRoot->SetControlCommandValue("Root.Properties.Text", 0);
  ASSERT_NE(flash.UpdateObjectSchema(nullptr, &record), nullptr);
  EXPECT_EQ(At("Root.Properties.Text")->GetControlCommandValue(), "dblClk=Edit");
  EXPECT_EQ(At("Root.Properties.Count")->GetControlCommandValue(), "");
  EXPECT_EQ(record.PropertyRoot->GetControlCommandValue(), "Root.Properties.Text");
}

TEST_F(SchemaUpdateTest, TheQuickEditCommandOfTheControlsKindGoesToItsRowWhenTheControlHasAnObjectName) {
  // The kind's entry in the program's list names the Count row.
  document.commandKey = "Root.Properties.Count";
  document.commandText = "dblClk=Edit";
  document.objectNames = {"Lamp"};
  // The last five columns are the expected state: the object name, the commands on Text and Count,
  // the key on the root, and how often a name was registered.
  const struct {
    bool enabled, objectName, subpageRef;
    const char* kind;  // the kind the list has an entry for
    const char *name, *text, *count, *root;
    int registered;
  } rows[] = {
      // Quick edit switched off, or no object name: nothing is touched.
      {false, true, false, "Button", "Lamp", "dblClk=Edit", "", "Root.Properties.Text", 0},
      {true, false, false, "Button", "", "dblClk=Edit", "", "Root.Properties.Text", 0},
      // The kind's row takes the command from the row that had it.
      {true, true, false, "Button", "Lamp_2", "", "dblClk=Edit", "Root.Properties.Count", 1},
      // No entry for the kind: only the name is made unique.
      {true, true, false, "Slider", "Lamp_2", "dblClk=Edit", "", "Root.Properties.Text", 1},
      // A subpage reference is of the kind "SubpageRef".
      {true, true, true, "SubpageRef", "Lamp_2", "", "dblClk=Edit", "Root.Properties.Count", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    // Each pass builds a new record and tree, since the call changes names and commands that the
    // next row expects in their first state.
    mySWF control;
    control.SwfId = 3;
    control.IsSubpageRef = r.subpageRef ? 1 : 0;
    CProperty* root = control.CreateRootProperty(page, "Button");
    // "Lamp" is already among the document's object names, so the control must come out as
    // "Lamp_2" wherever the call goes ahead.
    if (r.objectName) root->AddChildProperty("ObjectName", "ObjectName", 2, 0)->SetValue("Lamp");
    CProperty* props = root->AddChildProperty("Properties", "Properties", 0, 0);
    props->AddChildProperty("Text", "Text", 2, 0)->SetControlCommandValue("dblClk=Edit", 0);
    props->AddChildProperty("Count", "Count", 1, 0);
    root->SetControlCommandValue("Root.Properties.Text", 0);
    control.AssignUniquePropId(root);
    document.quickEdit = r.enabled;
    document.commandType = r.kind;
    document.registered = 0;
    flash.ApplyQuickEditCommand(page, control);
    const CProperty* name = root->FindPropertyByKey("Root.ObjectName", 0);
    // Without an ObjectName row the lookup gives null, which is compared as an empty text.
    EXPECT_EQ(name ? name->GetValue() : CString(), r.name);
    EXPECT_EQ(root->FindPropertyByKey("Root.Properties.Text", 0)->GetControlCommandValue(), r.text);
    EXPECT_EQ(root->FindPropertyByKey("Root.Properties.Count", 0)->GetControlCommandValue(), r.count);
    EXPECT_EQ(root->GetControlCommandValue(), r.root);
    EXPECT_EQ(document.registered, r.registered);
  }
}

// Adds a manifest of installed controls to the placed control. Slider.xml stands before
// Button.xml, so taking the first entry instead of the one with the record's file name would
// compare with 1.0.
class VersionCheckTest : public SchemaUpdateTest {
 protected:
  VersionCheckTest() {
    manifest.Parse(R"(<Library><Category name="Buttons">
      <Control><ControlXML>Slider.xml</ControlXML><Version>1.0</Version></Control>
      <Control><ControlXML>Button.xml</ControlXML><Version>2.1</Version></Control>
    </Category></Library>)");
    // The document only points at the manifest, which this fixture owns and which must stay alive
    // while checks run.
    document.manifest = &manifest;
  }
  TiXmlDocument manifest;
};

TEST_F(VersionCheckTest, ARecordOlderThanTheInstalledControlIsMarkedAndItsPageListed) {
  flash.CheckForUpdate(record);
  EXPECT_EQ(record.UpdatePending, 1);
  EXPECT_EQ(record.Version, "2.1");
  EXPECT_EQ(document.controlsToUpdate, (std::vector<CString>{"Button"}));
  EXPECT_EQ(document.pagesToUpdate, (std::vector<CString>{"Main"}));
  EXPECT_EQ(document.flags.queued, 1);
  EXPECT_EQ(document.flags.hasUpdates, 1);
  // A second control on the page lists the page only once.
  mySWF other(record);
  // The copy inherits the mark from the first record. It is cleared so that the 1 expected below
  // can only come from this call.
  other.UpdatePending = 0;
  flash.CheckForUpdate(other);
  EXPECT_EQ(other.UpdatePending, 1);
  EXPECT_EQ(document.pagesToUpdate.size(), 1u);
}

TEST_F(VersionCheckTest, TheSameVersionIsNotMarkedUnlessThePageForcesIt) {
  record.UpdatePending = 0;
  record.PropertyRoot->FindPropertyByKey("Root.VersionNumber", 0)->SetValue("2.1");
  flash.CheckForUpdate(record);
  EXPECT_EQ(record.UpdatePending, 0);
  document.flags.force = 1;
  flash.CheckForUpdate(record);
  EXPECT_EQ(record.UpdatePending, 1);
  // Nothing once the project has been opened.
  mySWF later(record);
  later.UpdatePending = 0;
  // The force flag is still set here, so this also shows that a suspended check wins over a forced
  // one.
  document.checkSuspended = true;
  flash.CheckForUpdate(later);
  EXPECT_EQ(later.UpdatePending, 0);
}

TEST_F(VersionCheckTest, APageRecordWithoutPageResizeForcesItsPage) {
  mySWF pageRecord;
  pageRecord.SwfId = 0;
  pageRecord.PageItem = page;
  pageRecord.ControlXmlPath = "Page.xml";
  pageRecord.CreateRootProperty(page, "Main")->AddChildProperty("VersionNumber", "VersionNumber", 2, 0)->SetValue("1");
  // Set beforehand so that the 0 expected below shows the call clearing it. The force flag it
  // raises is the one that, in the test above, marks a control of equal version.
  document.flags.queued = 1;
  flash.CheckForUpdate(pageRecord);
  EXPECT_EQ(document.flags.force, 1);
  EXPECT_EQ(document.flags.queued, 0);
  EXPECT_EQ(pageRecord.UpdatePending, 0);  // the manifest has no Page.xml
}

}  // namespace
