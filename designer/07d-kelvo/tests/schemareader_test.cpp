/*
 * Checks how CFlashObj turns a control's XSD schema into a tree of CProperty rows, using a second
 * schema, PropertyDef.xsd, as its library of types. Read and ReadWith write both texts to a
 * temporary directory, load them into the two documents that flash holds and walk the control's
 * schema into the tree of record. The library has to be loaded before the walk, because references
 * to its types are resolved on the way. Tests then look rows up by key, such as Root.Items.Item,
 * and compare kinds, values and flags, while refusals and warnings are read from the lines that
 * host collects.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <tinyxml.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

// Several tests lean on details here. "Percent" is defined twice and the first must win; "Font
// Size" has a blank and is reached from an element called Font_Size; Colour is hidden, though a
// row referring to it is shown; the elements of the choice in Edge have no children, which makes
// it a plain list.
const char kPropertyDef[] = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Percent" control="slider">
    <xs:annotation><xs:documentation>A share</xs:documentation></xs:annotation>
    <xs:restriction base="xs:int">
      <xs:minInclusive value="0"/><xs:maxInclusive value="100"/><xs:increment value="5"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="Align" control="parameters">
    <xs:restriction base="xs:string">
      <xs:enumeration value="Left"/><xs:enumeration value="Centre"/><xs:enumeration value="Right"/>
    </xs:restriction>
  </xs:simpleType>
  <xs:complexType name="Colour" control="swatch" hidden="true"/>
  <xs:simpleType name="Font Size" control="xs:int"/>
  <xs:simpleType name="Percent" control="xs:string"/>
  <xs:simpleType name="Code" control="xs:string"><xs:pattern value="[A-Z]+"/></xs:simpleType>
  <xs:complexType name="Edge" control="Group">
    <xs:choice>
      <xs:element name="Thin" title="Thin" type="xs:string"/>
      <xs:element name="Thick" title="Thick" type="xs:string"/>
    </xs:choice>
  </xs:complexType>
  <xs:complexType name="Border" control="Group">
    <xs:element name="Width" type="xs:int" canStyle="true"/>
    <xs:element name="Corner" type="Group"><xs:element name="Radius" type="xs:float"/></xs:element>
  </xs:complexType>
</xs:schema>
)";

// A control's schema around `body`, inside the usual outer elements.
std::string Schema(const std::string& body) {
  return R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:include schemaLocation="PropertyDef.xsd"/>
  <xs:element name="root"><xs:complexType><xs:sequence>
)" + body +
         R"(
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
}

class SchemaReaderTest : public ::testing::Test {
 protected:
  SchemaReaderTest() : flash(&host) {
    host.debugging = true;  // the reader's lines are shown only then
    // The root property has to exist before m_pCurrentRoot is set from it, since flash takes the
    // pointer as it is at that moment.
    record.CreateRootProperty(nullptr, "Button");
    flash.m_pCurrentRecord = &record;
    flash.m_pCurrentRoot = record.PropertyRoot;
  }

  std::string Write(const char* name, const std::string& text) {
    const std::string path = dir.file(name);
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before a loader opens it.
    std::ofstream(path) << text;
    return path;
  }

  // Reads the schema with the given type library into the record's tree:
  // what ReadSchemaRoot answers.
  int ReadWith(const std::string& propertyDef, const std::string& body) {
    // The loads are checked with EXPECT because an ASSERT can be used only in a function returning
    // void, and this one hands back the reader's result.
    EXPECT_EQ(flash.LoadSchemaFile(flash.PropertyDefDoc(), Write("PropertyDef.xsd", propertyDef).c_str()), 1);
    EXPECT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), Write("Button.xsd", Schema(body)).c_str()), 1);
    // The first child of the document is the XML declaration, so ReadSchemaRoot is started on that
    // node and has to go on from there to the xs:schema element.
    return flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), record.PropertyRoot);
  }

  // Reads the schema with the type library above into the record's tree.
  void Read(const std::string& body) {
    // A failed ASSERT leaves this helper but not the test that called it. The test goes on, and
    // its At calls then report the rows that are absent.
    ASSERT_EQ(flash.LoadSchemaFile(flash.PropertyDefDoc(), Write("PropertyDef.xsd", kPropertyDef).c_str()), 1);
    ASSERT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), Write("Button.xsd", Schema(body)).c_str()), 1);
    flash.ReadSchemaRoot(flash.SchemaDoc().FirstChild(), record.PropertyRoot);
  }

  // A missing key is recorded as a failure and answered with an empty property, so the remaining
  // checks still run. The reference points into the tree and is good until the rows are deleted.
  const CProperty& At(const char* key) {
    const CProperty* p = record.PropertyRoot->FindPropertyByKey(key, 0);
    if (!p) {
      ADD_FAILURE() << "no property " << key;
      static CProperty none;
      return none;
    }
    return *p;
  }

  // The keys of the tree in order.
  std::vector<CString> Keys(const CProperty* node = nullptr) {
    // Walks depth first, putting a parent before its children and leaving out the root itself. The
    // null default stands for the record's root and is meant for the outermost call.
    std::vector<CString> keys;
    if (!node) node = record.PropertyRoot;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      keys.push_back(node->GetChildAt(i)->GetKey());
      for (const CString& k : Keys(node->GetChildAt(i))) keys.push_back(k);
    }
    return keys;
  }

  qvtest::TempDir dir;
  // host is declared before flash because flash is constructed with its address.
  FakeKelvoHost host;
  CFlashObj flash;
  mySWF record;
};

TEST(SchemaTypes, TypeNamesMapToPropertyTypesWithoutRegardToCase) {
  const struct {
    const char* name;
    int type;
  } rows[] = {
      {"xs:int", 1},          {"XS:INT", 1},         {"str", 2},          {"xs:boolean", 16}, {"image", 6},
      {"SLIDER", 17},         {"swatch", 39},        {"StylesCombo", 38}, {"xs:choice", 44},  {"DSPParameterCombo", 51},
      {"subpageRefList", 49}, {"kelvoobjectid", 48}, {"Group", 0},        {"something", 0},   {"", 0}};
  // The answer 0 has two meanings: it is the type of "Group" and also the result for a name that
  // is not in the map, such as "something" or an empty one. A caller cannot tell a misspelt type
  // from a group by this number.
  for (const auto& r : rows) EXPECT_EQ(GetPropertyTypeFromSchemaType(r.name), r.type) << r.name;
}

TEST_F(SchemaReaderTest, ElementsBecomePropertiesInSchemaOrderWithTheirTypesValuesAndFlags) {
  Read(R"(
    <xs:element name="Properties" type="Group">
      <xs:annotation><xs:documentation>Everything</xs:documentation></xs:annotation>
      <xs:element name="Label_Text" type="xs:string" value="OK" canProgram="true" synch="true" readOnly="true"/>
      <xs:element name="Width" type="xs:INT" fixed="10" doNotCompile="true" startingValue="4"/>
      <xs:element name="Level" type="xs:int" control="slider" value="50%"/>
      <XS:ELEMENT name="Shouting" type="xs:string"><xs:element name="Inner" type="xs:string"/></XS:ELEMENT>
      <xs:element name="Script" type="xs:string" control="parameters">A|B|C</xs:element>
      <xs:element name="Step" type="xs:int" increment="x" startingValue="-2" fontStyle="bold" dblClk="Edit"/>
      <xs:element name="Linked" type="xs:string" groupDependency="x"/>
    </xs:element>)");
  // Tags are matched with regard to case, unlike type names. XS:ELEMENT therefore gives no row for
  // Shouting, yet the xs:element inside it is still read and joins the enclosing group as
  // Root.Properties.Inner.
  EXPECT_EQ(Keys(), (std::vector<CString>{"Root.Properties", "Root.Properties.Label_Text", "Root.Properties.Width",
                                          "Root.Properties.Level", "Root.Properties.Inner", "Root.Properties.Script",
                                          "Root.Properties.Step", "Root.Properties.Linked"}));
  const CProperty& group = At("Root.Properties");
  EXPECT_EQ(group.GetKind(), 0);
  EXPECT_EQ(group.GetDescription(), "Everything");
  const CProperty& label = At("Root.Properties.Label_Text");
  EXPECT_EQ(label.GetKind(), 2);
  EXPECT_EQ(label.GetName(), "Label Text");  // the title from the name
  EXPECT_EQ(label.GetValue(), "OK");
  EXPECT_TRUE(label.Schema().canProgram);
  EXPECT_TRUE(label.Schema().synchronizable);
  EXPECT_TRUE(label.GetReadOnlyFlag());
  EXPECT_EQ(label.Schema().schemaName, "Label_Text");
  // Rows carry a link to the record they were read for, which leads from a single property back to
  // its control.
  EXPECT_EQ(label.GetLinkedChild(), &record);
  const CProperty& width = At("Root.Properties.Width");
  EXPECT_EQ(width.GetKind(), 1);
  // The value comes from the fixed attribute here, and startingValue="4" becomes the uid checked
  // below.
  EXPECT_EQ(width.GetValue(), "10");
  EXPECT_FALSE(width.Schema().compile);
  EXPECT_EQ(width.Schema().uid, 4);
  const CProperty& level = At("Root.Properties.Level");
  EXPECT_EQ(level.GetKind(), 17);  // from control, before type
  // The schema says "50%"; the percent sign is dropped, so that a slider holds a plain number.
  EXPECT_EQ(level.GetValue(), "50");
  const CProperty& script = At("Root.Properties.Script");
  EXPECT_EQ(script.GetKind(), 10);
  // This list comes from the text inside the element and is kept as written, with no bar at the
  // end.
  EXPECT_EQ(script.GetChoiceList(), "A|B|C");
  EXPECT_EQ(script.GetChoiceTexts().GetSize(), 3);
  const CProperty& step = At("Root.Properties.Step");
  // Numbers that cannot be used fall back to 0: the startingValue of -2 is negative and the
  // increment "x" is not a number.
  EXPECT_EQ(step.Schema().uid, 0);
  EXPECT_EQ(step.Schema().increment, 0);
  EXPECT_EQ(step.Schema().fontStyle, "bold");
  // The attribute is stored as one text of name and value, the same form that goes into the
  // document's command list.
  EXPECT_EQ(step.GetControlCommandValue(), "dblClk=Edit");
  EXPECT_FALSE(step.Schema().groupDependency);
  // The attribute on Linked is "x" and not "true", so its value need not be a boolean word for the
  // flag to be set. Step has no such attribute and stays false.
  EXPECT_TRUE(At("Root.Properties.Linked").Schema().groupDependency);
}

// A double-click setting of the schema goes into the program's
// control-command list through the project the control is read for: its
// control kind (the tree's root), the row's key and the command; the root
// keeps the key of its quick-edit row.
TEST_F(SchemaReaderTest, ADoubleClickSettingIsRecordedThroughTheControlsProject) {
  FakeDocument document;
  flash.SetDocument(&document);
  Read(R"(
    <xs:element name="Properties" type="Group">
      <xs:element name="Plain" type="xs:string"/>
      <xs:element name="Step" type="xs:int" dblClk="Edit"/>
    </xs:element>)");
  // The whole list is compared, so this also shows that Plain, which has no dblClk, adds no entry.
  EXPECT_EQ(
      document.recordedCommands,
      (std::vector<std::vector<CString>>{{record.PropertyRoot->GetName(), "Root.Properties.Step", "dblClk=Edit"}}));
  EXPECT_EQ(record.PropertyRoot->GetControlCommandValue(), "Root.Properties.Step");
}

TEST_F(SchemaReaderTest, HiddenAndRotationAttributesApplyInTheirOrder) {
  Read(R"(
    <xs:element name="Plain" type="xs:string" hidden="true"/>
    <xs:element name="RotShown" type="xs:string" hidden="true" rotatedHidden="true"/>
    <xs:element name="RotHidden" type="xs:string" rotatedHidden="false"/>
    <xs:element name="Project" type="xs:string" rotatedHidden="true" rotatableProjectHidden="true"/>
    <xs:element name="ProjectOnly" type="xs:string" rotatableProjectHidden="true"/>
    <xs:element name="ProjectShown" type="xs:string" rotatableProjectHidden="no"/>
    <xs:element name="Loud" type="xs:string" hidden="TRUE"/>)");
  // The attributes act in turn, the later ones overruling the earlier. RotShown is first hidden,
  // then shown again by rotatedHidden="true" and given to the primary layout, 1; "false" hides
  // RotHidden and gives it to layout 2. Project would end like RotShown, but
  // rotatableProjectHidden="true" hides it and puts it back to layout 0. For hidden the word is
  // compared exactly: "true" hides Plain, "TRUE" leaves Loud visible.
  const struct {
    const char* key;
    int visible, mark, projectVisibility;
    int layout;  // the layout the row belongs to: 1 primary, 2 rotated, 0 both
  } rows[] = {
      {"Root.Plain", 0, 0, 0, 0},   {"Root.RotShown", 1, 1, 0, 1},    {"Root.RotHidden", 0, 1, 0, 2},
      {"Root.Project", 0, 1, 0, 0}, {"Root.ProjectOnly", 0, 1, 0, 0}, {"Root.ProjectShown", 1, 1, 1, 0},
      {"Root.Loud", 1, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    const CProperty& p = At(r.key);
    EXPECT_EQ(p.GetVisibleFlag(), r.visible);
    EXPECT_EQ(p.Schema().rotationMark, r.mark);
    EXPECT_EQ(p.Schema().rotatableProjectVisibility, r.projectVisibility);
    EXPECT_EQ(p.IsMarked(), r.layout);
  }
}

TEST_F(SchemaReaderTest, ReferencesAreBuiltFromTheTypeLibraryWithTheReferencingElementsSettingsOverThem) {
  Read(R"(
    <xs:element name="Share" type="Percent" readOnly="true" propertyType="Pct" categoryName="Look"/>
    <xs:element name="Align"/>
    <xs:element name="Font_Size"/>
    <xs:element name="Back" type="Colour" title="Background"/>
    <xs:element name="Id" type="Code"/>
    <xs:element name="Edge" type="Edge"/>
    <xs:element name="Frame" type="Border" canProgram="true"/>
    <xs:element name="Missing" type="NoSuch"/>
    <xs:element name="After" type="xs:string"/>)");
  const CProperty& share = At("Root.Share");
  EXPECT_EQ(share.GetKind(), 17);  // the first "Percent" of the library
  // The limits 0 and 100 and the increment 5 are joined with commas in the order they stand in the
  // library. restrictionKind holds the tag of the last of them, xs:increment.
  EXPECT_EQ(share.GetChoiceList(), "0,100,5");
  EXPECT_EQ(share.Schema().restrictionKind, "xs:increment");
  EXPECT_EQ(share.GetDescription(), "A share");
  EXPECT_TRUE(share.GetReadOnlyFlag());
  EXPECT_TRUE(share.Schema().definitionLeaf);
  // The referencing element's propertyType is written out as Type, while categoryName keeps its
  // own name.
  EXPECT_EQ(share.GetAttributes(), "Type=\"Pct\" categoryName=\"Look\"");
  // Align has no type attribute, so its own name is what finds the definition in the library.
  const CProperty& align = At("Root.Align");
  EXPECT_EQ(align.GetKind(), 10);
  // A list made from enumerations ends with a bar, while the one made from the choice in Edge does
  // not. Code that splits such lists has to cope with both.
  EXPECT_EQ(align.GetChoiceList(), "Left|Centre|Right|");
  const CProperty& size = At("Root.Font_Size");  // looked up as "Font Size"
  EXPECT_EQ(size.GetKind(), 1);
  // No value is given in either schema, and an integer row then starts at "0".
  EXPECT_EQ(size.GetValue(), "0");
  const CProperty& back = At("Root.Back");
  EXPECT_EQ(back.GetKind(), 39);
  EXPECT_EQ(back.GetName(), "Background");
  // Colour is hidden in the library, but the row is visible: flags come from the referencing
  // element, which does not carry over hidden="true".
  EXPECT_EQ(back.GetVisibleFlag(), 1);  // the override gives its own flags
  EXPECT_EQ(At("Root.Id").Schema().pattern, "[A-Z]+");
  const CProperty& edge = At("Root.Edge");  // a choice without children
  // Neither Thin nor Thick has children, so there is nothing to switch between and the row becomes
  // a list of kind 10 instead of a mode selector of kind 44.
  EXPECT_EQ(edge.GetKind(), 10);
  EXPECT_EQ(edge.GetChoiceList(), "Thin|Thick");
  EXPECT_EQ(edge.Schema().modeNames, (std::vector<CString>{"Thin", "Thick"}));
  const CProperty& frame = At("Root.Frame");
  EXPECT_EQ(frame.GetKind(), 0);
  EXPECT_TRUE(frame.Schema().fromDefinition);
  EXPECT_TRUE(frame.Schema().canProgram);
  EXPECT_TRUE(At("Root.Frame.Width").Schema().canStyle);
  // Corner is a group written out inside the definition of Border, so its rows are built in place,
  // one level further down, without another lookup in the library.
  EXPECT_EQ(At("Root.Frame.Corner").GetKind(), 0);
  EXPECT_EQ(At("Root.Frame.Corner.Radius").GetKind(), 33);
  // An unknown type costs just its own row and one warning. Reading goes on, as the After row
  // behind it shows.
  EXPECT_EQ(record.PropertyRoot->FindPropertyByKey("Root.Missing", 0), nullptr);
  EXPECT_EQ(At("Root.After").GetKind(), 2);
  EXPECT_EQ(host.lines, (std::vector<CString>{"Warning! There is a reference of type \"NoSuch\" in NoSuch control but "
                                              "it's not found in PropertyDef.xsd"}));
}

TEST_F(SchemaReaderTest, ListTemplatesCarryTheirOccursCountPartnerAndUidAttributes) {
  Read(R"(
    <xs:element name="Items" type="Group">
      <xs:element name="NumItems" type="xs:int" value="2"/>
      <xs:element name="Item" type="Group" maxOccurs="10" dependency="NumItems" propertyType="Btn" startingValue="3">
        <xs:element name="Text" type="xs:string"/>
      </xs:element>
      <xs:element name="Row" type="xs:string" maxOccurs="unbounded"/>
      <xs:element name="Tag" type="xs:string" propertyType="Note"/>
      <xs:element name="Loose" type="Group" maxOccurs="3" minOccurs="1" dependency="Nobody"/>
    </xs:element>)");
  const CProperty& item = At("Root.Items.Item");
  // The uid comes from startingValue="3", and it is written in front of the Type taken from
  // propertyType.
  EXPECT_EQ(item.GetAttributes(), "uid=\"3\" Type=\"Btn\"");
  EXPECT_EQ(item.Schema().maxOccurs, "10");
  // Item gives maxOccurs alone, and a template without a minOccurs of its own gets "0". Loose
  // below shows that a given value is kept.
  EXPECT_EQ(item.Schema().minOccurs, "0");
  EXPECT_EQ(item.GetCountPropertyName(), "NumItems");
  EXPECT_EQ(item.Schema().partnerName, "NumItems");
  const CProperty& count = At("Root.Items.NumItems");
  // The dependency is recorded on both sides: Item names NumItems as its partner and NumItems
  // names Item. The count also takes over the upper limit of 10, which bounds how far it may be
  // raised, but its minOccurs stays empty.
  EXPECT_EQ(count.Schema().partnerName, "Item");
  EXPECT_EQ(count.Schema().maxOccurs, "10");
  EXPECT_EQ(count.Schema().minOccurs, "");
  EXPECT_EQ(At("Root.Items.Item.Text").GetKind(), 2);
  EXPECT_EQ(At("Root.Items.Row").GetAttributes(), "");  // a first build gives a template no uid
  EXPECT_EQ(At("Root.Items.Tag").GetAttributes(), "Type=\"Note\"");
  // The partner's name is kept even though the list has no row called Nobody, so finding it here
  // does not prove that the partner exists.
  EXPECT_EQ(At("Root.Items.Loose").Schema().partnerName, "Nobody");
  EXPECT_EQ(At("Root.Items.Loose").Schema().minOccurs, "1");
  // What makes an element a template is maxOccurs, whether it is a number or "unbounded". Tag has
  // a propertyType but no maxOccurs and is not listed. The keys stand in schema order.
  EXPECT_EQ(flash.m_listTemplateKeys, (std::vector<CString>{"Root.Items.Item", "Root.Items.Row", "Root.Items.Loose"}));
}

TEST_F(SchemaReaderTest, AfterTheFirstBuildATemplateWithoutTypeGetsItsUid) {
  // The flag has to be cleared before Read, because the attribute text is put together while the
  // rows are being built. With no startingValue the uid is 0.
  flash.m_bFirstBuild = 0;
  Read(R"(<xs:element name="Row" type="xs:string" maxOccurs="4"/>)");
  EXPECT_EQ(At("Root.Row").GetAttributes(), "uid=\"0\"");
}

TEST_F(SchemaReaderTest, AChoiceElementIsAModeSelectorWhoseModesTagTheirProperties) {
  Read(R"(
    <xs:element name="Fill">
      <xs:annotation><xs:documentation>How it fills</xs:documentation></xs:annotation>
      <xs:complexType>
        <xs:choice>
          <xs:element name="Solid" title="Solid colour" type="Group">
            <xs:element name="Colour" type="xs:string"/>
          </xs:element>
          <xs:element name="Picture" title="Picture" type="Group">
            <xs:element name="File" type="xs:string"/>
          </xs:element>
          <xs:element name="Gone" type="NoSuchDef"/>
        </xs:choice>
      </xs:complexType>
    </xs:element>)");
  const CProperty& fill = At("Root.Fill");
  EXPECT_EQ(fill.GetKind(), 44);
  EXPECT_EQ(fill.GetDescription(), "How it fills");
  // The list shows titles, and Gone, which has none, falls back to its element name. The list and
  // modeNames below run in step: position 0 is "Solid colour" in one and Solid in the other.
  EXPECT_EQ(fill.GetChoiceList(), "Solid colour|Picture|Gone|");
  EXPECT_EQ(fill.Schema().modeNames, (std::vector<CString>{"Solid", "Picture", "Gone"}));
  const CProperty& solid = At("Root.Fill.Solid");
  // A mode's group is tagged with the title, not the element name, so the tag can be matched
  // against the text chosen from the list.
  EXPECT_EQ(solid.GetModeName(), "Solid colour");
  EXPECT_TRUE(solid.Schema().fromDefinition);
  EXPECT_EQ(At("Root.Fill.Solid.Colour").GetKind(), 2);
  EXPECT_EQ(At("Root.Fill.Picture").GetModeName(), "Picture");
  EXPECT_EQ(host.lines.size(), 1u);  // the missing definition, its mode still registered
}

TEST_F(SchemaReaderTest, FilesAndTextsThatDoNotParseAreLoggedWithWhereTheyFail) {
  const std::string bad = Write("bad.xsd", "<xs:schema>\n<xs:element>\n</xs:schema>\n");
  EXPECT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), bad.c_str()), 0);
  ASSERT_EQ(host.lines.size(), 1u);
  // The message opens with "File Not Found" even though this file exists; a file that cannot be
  // parsed and one that cannot be opened share the same prefix.
  EXPECT_EQ(host.lines[0].Find(("File Not Found : " + bad + " ").c_str()), 0) << host.lines[0].GetString();
  EXPECT_GE(host.lines[0].Find(". Examine code at Row=3 , Col="), 0) << host.lines[0].GetString();
  const std::string missing = dir.file("none.xsd");
  EXPECT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), missing.c_str()), 0);
  EXPECT_EQ(host.lines[1].Find(("File Not Found : " + missing + " Failed to open file. Examine code at Row=").c_str()),
            0)
      << host.lines[1].GetString();
  EXPECT_EQ(flash.ValidateXmlText("<a>\n<b></a>", "Button", 4), 0);
  EXPECT_GE(host.lines[2].Find(" Please examine Button.xml (id 4). Examine code at Row=2 , Col="), 0)
      << host.lines[2].GetString();
  EXPECT_EQ(flash.ValidateXmlText("<a><b/></a>", "Button", 4), 1);
  // The count is still 3, so a text that parses leaves no line behind.
  EXPECT_EQ(host.lines.size(), 3u);
  // Not marked as important: nothing shows with the debugging switch off.
  host.debugging = false;
  flash.ValidateXmlText("<a>", "Button", 4);
  EXPECT_EQ(host.lines.size(), 3u);
}

// A type library around the definitions.
std::string Library(const std::string& definitions) {
  return "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n" + definitions +
         "</xs:schema>\n";
}

// Schemas that once expanded without end or for minutes: a type that
// refers to itself, two that refer to each other, a chain of types each
// holding two of the next (a tree doubling at every level), a chain deeper
// than any control's. Each is refused at once with its line in the log.
TEST_F(SchemaReaderTest, SchemasThatExpandWithoutBoundAreRefusedWithTheBoundTheyPassed) {
  // T0 holds one leaf and every further type holds two of the one below, so the rows under Tn
  // number 3 * 2^n - 2. T17 would give 393214, far beyond 50000, while its 18 levels stay within
  // the depth limit of 32; the number of rows alone can stop it.
  std::string doubling;
  for (int level = 0; level < 18; ++level)
    doubling += "<xs:complexType name=\"T" + std::to_string(level) + "\" control=\"Group\">" +
                (level == 0 ? std::string("<xs:element name=\"Leaf\" type=\"xs:int\"/>")
                            : "<xs:element name=\"A\" type=\"T" + std::to_string(level - 1) +
                                  "\"/><xs:element name=\"B\" type=\"T" + std::to_string(level - 1) + "\"/>") +
                "</xs:complexType>\n";
  // C0 to C39 each hold one element of the next type and C40 ends the chain. No type repeats and
  // there are few rows, which leaves depth as the one bound to pass. C0 is level 1 and C31 level
  // 32, so the refusal names C32.
  std::string chain;
  for (int level = 0; level < 40; ++level)
    chain += "<xs:complexType name=\"C" + std::to_string(level) +
             "\" control=\"Group\"><xs:element name=\"N\" type=\"C" + std::to_string(level + 1) +
             "\"/></xs:complexType>\n";
  chain += "<xs:simpleType name=\"C40\" control=\"xs:int\"/>\n";
  // The text in why is used twice, once as the answer of SchemaRefusal and once inside the log
  // line. For a loop it names the type that is met again: Ping leads to Pong and back to Ping, so
  // Ping is reported.
  const struct {
    const char* what;
    std::string library;
    std::string body;
    std::string why;
  } cases[] = {
      {"itself",
       Library("<xs:complexType name=\"Loop\" control=\"Group\"><xs:element name=\"Again\" type=\"Loop\"/>"
               "</xs:complexType>\n"),
       "<xs:element name=\"L\" type=\"Loop\"/>", "the type \"Loop\" refers to itself"},
      {"each other",
       Library(
           "<xs:complexType name=\"Ping\" control=\"Group\"><xs:element name=\"P\" type=\"Pong\"/></xs:complexType>\n"
           "<xs:complexType name=\"Pong\" control=\"Group\"><xs:element name=\"Q\" type=\"Ping\"/></xs:complexType>\n"),
       "<xs:element name=\"X\" type=\"Ping\"/>", "the type \"Ping\" refers to itself"},
      {"inside a choice",
       Library("<xs:complexType name=\"Mode\" control=\"Group\"><xs:choice><xs:element name=\"M\" type=\"Mode\"/>"
               "</xs:choice></xs:complexType>\n"),
       "<xs:element name=\"Y\" type=\"Mode\"/>", "the type \"Mode\" refers to itself"},
      {"doubling", Library(doubling), "<xs:element name=\"D\" type=\"T17\"/>",
       "it expands to more than 50000 properties"},
      {"deep chain", Library(chain), "<xs:element name=\"Z\" type=\"C0\"/>",
       "its types nest deeper than 32 levels (at the type \"C32\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.lines.clear();
    // A refused read may leave the rows it had built so far, and flash and record serve all the
    // cases. Clearing the tree makes each case start from an empty root.
    record.PropertyRoot->DeleteChildren();
    EXPECT_EQ(ReadWith(c.library, c.body), 0);
    EXPECT_EQ(flash.SchemaRefusal(), CString(c.why.c_str()));
    // One line is expected even for the doubling types, so a refusal met deep down must end the
    // whole walk without being reported again by the branches above.
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0],
              CString(("ERROR! The schema " + dir.file("Button.xsd") + " cannot be read: " + c.why + ".").c_str()));
  }
  // Read again with a sound library, the reader holds nothing of the
  // refusal.
  host.lines.clear();
  record.PropertyRoot->DeleteChildren();
  EXPECT_EQ(ReadWith(kPropertyDef, "<xs:element name=\"Share\" type=\"Percent\"/>"), 1);
  EXPECT_EQ(flash.SchemaRefusal(), "");
  EXPECT_EQ(At("Root.Share").GetKind(), 17);
  EXPECT_TRUE(host.lines.empty());
}

// Four thousand groups nested in one another, a few kilobytes of schema:
// the file is refused before it is parsed.
TEST_F(SchemaReaderTest, ASchemaNestedThousandsDeepIsRefusedBeforeItIsParsed) {
  std::string body;
  // None of these elements is closed, so a parser would complain about the missing end tags. The
  // nesting message shows that the depth is measured on the text beforehand.
  for (int i = 0; i < 4000; ++i) body += "<xs:element name=\"G\" type=\"Group\">";
  const std::string path = Write("Deep.xsd", Schema(body));
  EXPECT_EQ(flash.LoadSchemaFile(flash.SchemaDoc(), path.c_str()), 0);
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_EQ(host.lines[0], CString(("File Not Found : " + path +
                                    " nests deeper than 256 elements at line 5. Examine code at Row=0 , Col=0.")
                                       .c_str()));
  // The refused document is left empty, with no partly built tree for a later ReadSchemaRoot to
  // walk.
  EXPECT_EQ(flash.SchemaDoc().FirstChild(), nullptr);
}

TEST(SchemaElements, AnElementsAttributesReadAsNameValuePairsAndGiveItsUid) {
  TiXmlDocument doc;
  doc.Parse(R"(<Item uid="7" Type="Btn"/>)");
  CString uid;
  // The pairs follow the order of the attributes in the element, with one blank between them, and
  // the uid is also returned on its own through the pointer.
  EXPECT_EQ(CFlashObj::GetElementAttributeText(doc.RootElement(), &uid), "uid=\"7\" Type=\"Btn\"");
  EXPECT_EQ(uid, "7");
  // A null element gives an empty text, and the uid pointer may be left out by callers that want
  // the text alone.
  EXPECT_EQ(CFlashObj::GetElementAttributeText(nullptr), "");
}

}  // namespace
