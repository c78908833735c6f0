/*
 * Builds the property trees of a project, a page and a subpage, and checks the rows, values and
 * states the panel's facts give them. A test changes the fake document first, because the build
 * reads the panel from it; Run then makes the root and builds the tree, with a temporary folder as
 * the controls folder. Results are read back by key from the tree, and from the record and the
 * document. Later tests write the facts into a finished tree again with ApplyPanelFacts, or change
 * the length of numbered lists without building an object's tree.
 */
#include <gtest/gtest.h>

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

// A project schema with the rows the program looks after: the runtime's
// connection (hidden until a runtime panel shows it), the orientation
// lock and a list of hard keys.
constexpr const char* kProjectSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root"><xs:complexType><xs:sequence>
    <xs:element name="TargetXSD" type="xs:string" hidden="true"/>
    <xs:element name="ControlName" type="xs:string" readOnly="true"/>
    <xs:element name="Velkor" type="Group" readOnly="true"><xs:complexType><xs:sequence>
      <xs:element name="Name" type="xs:string"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="RQLConnection" type="Group" readOnly="true"><xs:complexType><xs:sequence>
      <xs:element name="Host" type="xs:string"/>
      <xs:element name="IPID" type="xs:string"/>
      <xs:element name="Port" type="xs:string"/>
      <xs:element name="EnableSSL" type="xs:boolean"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Hardkeys" type="Group"><xs:complexType><xs:sequence>
      <xs:element name="NumHardkeys" type="xs:int" value="0" dependency="Hardkey"/>
      <xs:element name="Hardkey" type="Group" minOccurs="0" maxOccurs="20" startingValue="1" dependency="NumHardkeys">
        <xs:complexType><xs:sequence>
          <xs:element name="JoinNumber" type="xs:int"/>
        </xs:sequence></xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Properties" type="Group"><xs:complexType><xs:sequence>
      <xs:element name="LockOrientation" type="xs:boolean"/>
      <xs:element name="PositionAndSize" type="PositionAndSize"/>
      <xs:element name="RotatedPositionAndSize" type="RotatedPositionAndSize" rotatedHidden="false"/>
      <xs:element name="ControlJoin" type="xs:int"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// Several values here differ from what the tests expect after a build, such as the place 5,5, the
// size 1 by 1 and the empty port. A row that the build failed to fill in would still show them.
constexpr const char* kProjectXml = R"(<root>
  <TargetXSD>Project.xsd</TargetXSD>
  <ControlName>Project</ControlName>
  <Velkor><Name>Hall</Name></Velkor>
  <RQLConnection><Host>10.0.0.9</Host><IPID>0x05</IPID><Port></Port><EnableSSL>false</EnableSSL></RQLConnection>
  <Hardkeys><NumHardkeys>0</NumHardkeys><Hardkey uid="1"><JoinNumber>0</JoinNumber></Hardkey></Hardkeys>
  <Properties>
    <LockOrientation>True</LockOrientation>
    <PositionAndSize><Left>5</Left><Top>5</Top><Width>1</Width><Height>1</Height><Z>0</Z></PositionAndSize>
    <RotatedPositionAndSize><Left>0</Left><Top>0</Top><Width>1</Width><Height>1</Height><Z>0</Z></RotatedPositionAndSize>
    <ControlJoin>4</ControlJoin>
  </Properties>
</root>)";

// The system folder of a test: the shipped library's type definitions,
// pages and subpages, and the project above.
struct PanelLibrary {
  // Declared first so that the folder exists before the constructor body copies into it.
  qvtest::TempDir dir;
  // The five library files are copied and the two project files written next to them. A missing
  // library file makes copy_file throw, which ends the test at once. The unnamed streams close at
  // the end of their statements, so both project files are complete before a tree is built.
  PanelLibrary() {
    const std::filesystem::path shipped = QV_SHIPPED_CONTROLS;
    for (const char* file : {"PropertyDef.xsd", "Page.xml", "Page.xsd", "Subpage.xml", "Subpage.xsd"})
      std::filesystem::copy_file(shipped / file, dir.path() / file);
    std::ofstream(dir.path() / "Project.xsd") << kProjectSchema;
    std::ofstream(dir.path() / "Project.xml") << kProjectXml;
  }
  CString Folder() const { return dir.path().string().c_str(); }
};

// Everything one build needs. The order of the members matters: flash takes the address of host,
// and container that of app. The document and flash also point at members of this object, so it
// must stay where it was made and not be copied.
struct TreeBuild {
  PanelLibrary library;
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash{&host};
  FlashAppState app;
  CFlashContainer container{&app};
  mySWF record;
  // The tests use id -1 for the project and 0 for a page; with the second argument true, page 0 is
  // a subpage. System and user folder are the same, so a definition is found in either. The size
  // 1024 by 600 differs from the fake's own 800 by 480. Facts that a test wants to change are set
  // between this and Run.
  TreeBuild(int id, bool subpage = false) {
    document.systemFolder = document.userFolder = library.Folder();
    document.pages.push_back({&container, false, false, subpage});
    document.pageWidth = 1024;
    document.pageHeight = 600;
    flash.SetDocument(&document);
    record.PageItem = FakeDocument::PageAt(0);
    record.SwfId = id;
  }
  // Makes a new root in the record on each call. To build a second time into the same tree, call
  // BuildObjectProperties with the old root instead.
  CProperty* Run() {
    CProperty* root = record.CreateRootProperty(record.PageItem, "Tree");
    return flash.BuildObjectProperties(root, &record, 1);
  }
  // Keys are full paths from "Root", and a list item is named with its uid, as in Hardkey uid="1".
  // A key that is not in the tree gives null.
  CProperty* At(const char* key) const { return record.PropertyRoot->FindPropertyByKey(key, 0); }
  // A missing row reads as "(none)", so a failed comparison names the problem where following a
  // null pointer would end the whole run.
  CString Value(const char* key) const {
    const CProperty* p = At(key);
    return p ? p->GetValue() : CString("(none)");
  }
  // What a row is: "shown", "greyed" (shown, not edited) or "hidden".
  std::string State(const char* key) const {
    const CProperty* p = At(key);
    if (!p) return "(none)";
    // The read-only flag is asked first and means "hidden" here, whatever IsVisible says. A row
    // that is not read-only but not visible either counts as "greyed".
    return p->IsReadOnly() ? "hidden" : p->IsVisible() ? "shown" : "greyed";
  }
};

TEST(ProgramRows, AProjectTreeGetsThePageResizeGroupAndOnAnAppPanelTheDeviceOnce) {
  TreeBuild b(-1);
  b.document.facts.compilerType = 16;
  // The device name is left empty, which is why both device rows are expected to show the type.
  b.document.deviceType = "Tablet 10 inch";
  ASSERT_TRUE(b.Run());
  CProperty* root = b.record.PropertyRoot;
  // The device rows stand first, the page-resize group before "Properties".
  ASSERT_GE(root->GetChildCount(), 3);
  EXPECT_EQ(root->GetChildAt(0)->GetDisplayName(), "DeviceName");
  EXPECT_EQ(root->GetChildAt(1)->GetDisplayName(), "DeviceName2");
  EXPECT_EQ(b.Value("Root.DeviceName"), "Tablet 10 inch");
  EXPECT_EQ(b.Value("Root.DeviceName2"), "Tablet 10 inch");  // no name of its own
  EXPECT_EQ(b.State("Root.DeviceName"), "hidden");
  EXPECT_EQ(b.State("Root.DeviceName2"), "greyed");
  // Starting from -1 keeps the comparison honest: with neither row found it would be 0 against -1
  // and fail.
  int resize = -1, properties = -1;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    if (root->GetChildAt(i)->GetDisplayName() == "PageResize") resize = i;
    if (root->GetChildAt(i)->GetDisplayName() == "Properties") properties = i;
  }
  EXPECT_EQ(resize + 1, properties);
  const CProperty* group = b.At("Root.PageResize");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetName(), "Page Resize");
  EXPECT_EQ(group->GetDescription(), "These properties define subpage and control scaling.");
  std::vector<std::string> rows;
  for (int i = 0; i < group->GetChildCount(); ++i) {
    const CProperty* row = group->GetChildAt(i);
    // Each row becomes one text of display name, name, value, kind and whether it is exported.
    // Comparing the whole list then also checks the order and that there is no further row.
    rows.push_back(std::string(row->GetDisplayName().GetString()) + "|" + row->GetName().GetString() + "|" +
                   row->GetValue().GetString() + "|" + row->GetKindName().GetString() + "|" +
                   (row->IsSavedXml() ? "exported" : "own"));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "ApplyToAllPages|Apply to entire project|TRUE|prop_checkbox|own",
                      "ResizeSubpages|Scale Subpages|TRUE|prop_checkbox|own",
                      "ResizeControls|Scale Controls|TRUE|prop_checkbox|own",
                  }));
  EXPECT_EQ(b.At("Root.PageResize.ResizeControls")->GetLinkedChild(), &b.record);
  EXPECT_EQ(b.At("Root.PageResize.ResizeControls")->GetRoot(), root);
  // Built again: the same rows, the device given once only.
  ASSERT_TRUE(b.flash.BuildObjectProperties(root, &b.record, 1));
  // The first build took the device and the document emptied it, so building into the same root
  // again finds no device to show.
  EXPECT_EQ(b.Value("Root.DeviceName"), "");
  // Three rows and not six: the second build must not add the group's rows again.
  EXPECT_EQ(b.At("Root.PageResize")->GetChildCount(), 3);
  // Another panel: no device rows.
  TreeBuild other(-1);
  ASSERT_TRUE(other.Run());
  EXPECT_EQ(other.At("Root.DeviceName"), nullptr);
}

TEST(ProgramRows, APageHasOnlyItsControlsScaledAndASubpageBothButNeitherAppliesToThePages) {
  const struct {
    bool subpage;
    // Neither list holds ApplyToAllPages, and the lists are compared whole, so that row turning up
    // on a page or subpage fails the test.
    std::vector<std::string> rows;
  } cases[] = {{false, {"ResizeControls"}}, {true, {"ResizeSubpages", "ResizeControls"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subpage ? "subpage" : "page");
    TreeBuild b(0, c.subpage);
    ASSERT_TRUE(b.Run());
    const CProperty* group = b.At("Root.PageResize");
    ASSERT_TRUE(group);
    std::vector<std::string> rows;
    for (int i = 0; i < group->GetChildCount(); ++i) rows.push_back(group->GetChildAt(i)->GetDisplayName().GetString());
    EXPECT_EQ(rows, c.rows);
  }
}

// A runtime panel's project shows the runtime's connection with the
// runtime's port; the web runtime keeps the runtime group hidden.
TEST(ProjectTree, ARuntimePanelShowsItsConnectionWithTheRuntimesPort) {
  // The project's own port is empty, so the 41794 expected for the two runtime panels has to come
  // from the build. The secure flag goes with the web runtime, whose EnableSSL row is then
  // expected to show.
  const struct {
    const char* rack;
    bool secure;
    const char* runtime;
    const char* connection;
    const char* port;
    const char* ssl;
  } cases[] = {
      {"PELIXUI_VELKOR", false, "shown", "shown", "41794", "hidden"},
      {"PELIXUI_VELKOR-WEB", true, "hidden", "shown", "41794", "shown"},
      {"HMDX-9", false, "hidden", "hidden", "", "shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rack);
    TreeBuild b(-1);
    b.document.facts.rackName = c.rack;
    b.document.facts.secureConnection = c.secure;
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.State("Root.Velkor"), c.runtime);
    EXPECT_EQ(b.State("Root.RQLConnection"), c.connection);
    EXPECT_EQ(b.Value("Root.RQLConnection.Port"), c.port);
    // Without a runtime the whole connection group is hidden, so the row inside it is not
    // compared.
    if (std::string(c.rack) != "HMDX-9") {
      EXPECT_EQ(b.State("Root.RQLConnection.EnableSSL"), c.ssl);
    }
    // The build must not leave the root marked as synchronized.
    EXPECT_FALSE(b.record.PropertyRoot->IsSynchronized());
  }
}

TEST(ProjectTree, TheLockIsTakenOnlyAsTrueAndARotatingPanelGetsItsOffset) {
  TreeBuild b(-1);
  // Rotation is set in two places because the document answers for it twice, through
  // RotationSupported and through the facts.
  b.document.rotation = true;
  b.document.facts.rotation = true;
  b.document.offset = 48;
  ASSERT_TRUE(b.Run());
  EXPECT_TRUE(b.document.panelState.hasLockOrientation);
  EXPECT_FALSE(b.document.panelState.orientationLocked);  // "True" is not "true"
  EXPECT_TRUE(b.document.panelState.rotation);
  EXPECT_EQ(b.document.panelState.rotationOffset, 48);
  // The size rows are brought into line once per build, not once for each layout.
  EXPECT_EQ(b.document.sizeSyncs, 1);
  // The project stands at the origin and has the panel's size; turned, the
  // app's room is taken off its width.
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Left"), "0");
  EXPECT_EQ(b.State("Root.Properties.PositionAndSize.Left"), "hidden");
  EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Width"), "1024");
  // Turned, the sides change places and the offset of 48 moves from one to the other: the width is
  // 600 + 48 = 648 and the height 1024 - 48 = 976.
  EXPECT_EQ(b.Value("Root.Properties.RotatedPositionAndSize.Width"), "648");
  EXPECT_EQ(b.Value("Root.Properties.RotatedPositionAndSize.Height"), "976");
  // The record must carry the same place and size as the tree, not the 5 and 1 of the project
  // file.
  EXPECT_EQ(b.record.Width, 1024);
  EXPECT_EQ(b.record.Left, 0);
  // The turned layout is offered (the panel turns).
  EXPECT_EQ(b.State("Root.Properties.RotatedPositionAndSize"), "greyed");
}

TEST(ProjectTree, OnlyThePanelsOfManySizesSizeTheirProjectInTheTree) {
  // The first case is the plain one; each of the others changes a single fact from it or names
  // another rack, and any one of these is enough to make the size editable. The kind of the row
  // has to change along with its state.
  const struct {
    const char* name;
    bool multiResolution;
    const char* rack;
    int compiler;
    const char* state;
    const char* kind;
  } cases[] = {
      {"fixed size", false, "HMDX-9", 5, "greyed", "prop_int"},
      {"many sizes", true, "", 5, "shown", "prop_widthheightctrl"},
      {"runtime", false, "PELIXUI_VELKOR", 5, "shown", "prop_widthheightctrl"},
      {"bezel", false, "ZBK-2", 5, "shown", "prop_widthheightctrl"},
      {"app", false, "", 16, "shown", "prop_widthheightctrl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TreeBuild b(-1);
    b.document.facts.multiResolution = c.multiResolution;
    b.document.facts.rackName = c.rack;
    b.document.facts.compilerType = c.compiler;
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.State("Root.Properties.PositionAndSize.Width"), c.state);
    EXPECT_EQ(b.At("Root.Properties.PositionAndSize.Height")->GetKindName(), c.kind);
    // Without rotation the turned layout is not offered at all.
    EXPECT_EQ(b.State("Root.Properties.RotatedPositionAndSize"), "hidden");
  }
}

TEST(PageTree, APageIsGreyedAtItsSizeASubpageSizedByItsOwnAndTheThemeRowsFollowTheMixedFlag) {
  {
    TreeBuild b(0);
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.State("Root.Properties.PositionAndSize.Width"), "greyed");
    // No page sizes are given here, so the fake falls back to the project's 600.
    EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Height"), "600");
    EXPECT_EQ(b.State("Root.Properties.ThemeID"), "hidden");  // no page has a theme of its own
    EXPECT_EQ(b.State("Root.Properties.UseProjectTheme"), "hidden");
  }
  {
    TreeBuild b(0, true);
    // Stands for a project where pages may have their own theme; with it the theme row is expected
    // to show, while the block above leaves it off and expects it hidden.
    b.document.pageThemeFlag = true;
    // Unlike the project's 1024 by 600, so the checks below can tell the subpage's own size from
    // the project's.
    b.document.pageSizes = {{400, 300}};
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.Value("Root.IsSubpage"), "true");
    EXPECT_EQ(b.record.IsSubpageRef, 1);
    EXPECT_EQ(b.State("Root.Properties.PositionAndSize.Width"), "shown");
    EXPECT_EQ(b.At("Root.Properties.PositionAndSize.Width")->GetKindName(), "prop_widthheightctrl");
    EXPECT_EQ(b.Value("Root.Properties.PositionAndSize.Width"), "400");
    // The size has to reach the record as well as the rows.
    EXPECT_EQ(b.record.Width, 400);
    EXPECT_EQ(b.record.Height, 300);
    EXPECT_EQ(b.State("Root.Properties.ThemeID"), "shown");
  }
}

TEST(ProjectTree, EachHardKeyTakesThePanelsLabelAndFirstJoinAndItsJoinIsGreyedWithoutKeysPerPage) {
  const struct {
    bool perPage;
    const char* join;
  } cases[] = {{true, "shown"}, {false, "greyed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perPage);
    TreeBuild b(-1);
    // The project file says 0 keys and the panel says 3, so the build has to raise the number and
    // add the items.
    b.document.maxHardKeys = 3;
    b.document.facts.hardKeysPerPage = c.perPage;
    b.document.keyLabels = {"Power", "Menu", "Back"};
    // One join fewer than there are keys. The fake answers with an empty text for the third, which
    // is why "Back" is expected with nothing between its bars.
    b.document.keyJoins = {"101", "102"};
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.Value("Root.Hardkeys.NumHardkeys"), "3");
    std::vector<std::string> keys;
    for (int n = 1; n <= 3; ++n) {
      CString key;
      // For n = 2 the key is Root.Hardkeys.Hardkey uid="2", the form in which list items are
      // stored in the tree.
      key.Format("Root.Hardkeys.Hardkey uid=\"%d\"", n);
      keys.push_back(std::string(b.Value(key.GetString()).GetString()) + "|" +
                     b.Value((key + ".JoinNumber").GetString()).GetString() + "|" +
                     b.State((key + ".JoinNumber").GetString()));
    }
    const std::string state = c.join;
    EXPECT_EQ(keys, (std::vector<std::string>{"Power|101|" + state, "Menu|102|" + state, "Back||" + state}));
  }
}

// The panel's facts written into a tree again (as after a schema update).
TEST(ApplyPanelFacts, TheProjectsResizeOptionsAndConnectionDefaultsReachTheDocument) {
  TreeBuild b(-1);
  ASSERT_TRUE(b.Run());
  CProperty* root = b.record.PropertyRoot;
  // The three values are spelled in different cases, and the options read from them below must not
  // depend on that.
  b.At("Root.PageResize.ApplyToAllPages")->SetValue("FALSE");
  b.At("Root.PageResize.ResizeSubpages")->SetValue("true");
  b.At("Root.PageResize.ResizeControls")->SetValue("false");
  b.At("Root.RQLConnection.Host")->SetValue("changed");
  b.At("Root.Properties.LockOrientation")->SetValue("TRUE");
  // Another panel's project while it is set up: the shipped connection.
  b.document.settingUp = true;
  // This one call is expected to do three things: pass the resize options and the lock to the
  // document, grey the two scale rows because the options no longer apply to all pages, and put
  // the shipped connection back.
  b.flash.ApplyPanelFacts(root, &b.record);
  EXPECT_FALSE(b.document.panelState.resizeAllPages);
  EXPECT_TRUE(b.document.panelState.resizeSubpages);
  EXPECT_FALSE(b.document.panelState.resizeControls);
  EXPECT_EQ(b.State("Root.PageResize.ResizeSubpages"), "greyed");
  EXPECT_EQ(b.State("Root.PageResize.ResizeControls"), "greyed");
  EXPECT_TRUE(b.document.panelState.orientationLocked);  // any case here
  // The host was overwritten above and is back to the one in the project file, as the project is
  // being set up.
  EXPECT_EQ(b.Value("Root.RQLConnection.Host"), "10.0.0.9");
  EXPECT_EQ(b.Value("Root.RQLConnection.IPID"), "0x05");
  EXPECT_EQ(b.State("Root.RQLConnection"), "hidden");
  // A runtime panel keeps a port it has, and takes the shipped one for an
  // empty one only while the project is set up.
  b.document.facts.rackName = "PELIXUI_VELKOR";
  b.At("Root.RQLConnection.Port")->SetValue("");
  // Outside setup an empty port stays empty, even on a runtime panel; the group is shown all the
  // same.
  b.document.settingUp = false;
  b.flash.ApplyPanelFacts(root, &b.record);
  EXPECT_EQ(b.Value("Root.RQLConnection.Port"), "");
  EXPECT_EQ(b.State("Root.RQLConnection"), "shown");
  b.document.settingUp = true;
  b.flash.ApplyPanelFacts(root, &b.record);
  EXPECT_EQ(b.Value("Root.RQLConnection.Port"), "");  // the shipped one is empty too
  // Replaces the shipped project with one that holds nothing but a port. The next check passes
  // only if the file is read again at the call and not remembered from an earlier one.
  std::ofstream(b.library.dir.path() / "Project.xml")
      << "<root><RQLConnection><Port>41794</Port></RQLConnection></root>";
  b.flash.ApplyPanelFacts(root, &b.record);
  EXPECT_EQ(b.Value("Root.RQLConnection.Port"), "41794");
  // Setup is still on and the shipped port is still there, so this shows that a port already
  // filled in wins over both.
  b.At("Root.RQLConnection.Port")->SetValue("5000");
  b.flash.ApplyPanelFacts(root, &b.record);
  EXPECT_EQ(b.Value("Root.RQLConnection.Port"), "5000");
  // The control join keeps its range.
  EXPECT_EQ(b.At("Root.Properties.ControlJoin")->Schema().rangeMax, 99999);
}

TEST(ApplyPanelFacts, APagesOwnResizeOptionsGoToItsPageAndAPanelsHardKeysGrowTheList) {
  TreeBuild b(0, true);
  ASSERT_TRUE(b.Run());
  b.At("Root.PageResize.ResizeSubpages")->SetValue("false");
  // Drops whatever the build has sent, so that the list holds just what ApplyPanelFacts sends.
  b.document.resizeOptions.clear();
  b.flash.ApplyPanelFacts(b.record.PropertyRoot, &b.record);
  // The pair is subpages, then controls. The second was not touched and still has the TRUE it was
  // built with.
  EXPECT_EQ(b.document.resizeOptions, (std::vector<std::pair<bool, bool>>{{false, true}}));

  TreeBuild p(-1);
  ASSERT_TRUE(p.Run());
  EXPECT_EQ(p.Value("Root.Hardkeys.NumHardkeys"), "0");
  // The panel changes after the tree was built with no keys, so the list has to grow from 0 to 2
  // in the finished tree.
  p.document.maxHardKeys = 2;
  p.document.keyLabels = {"Up", "Down"};
  p.flash.ApplyPanelFacts(p.record.PropertyRoot, &p.record);
  EXPECT_EQ(p.Value("Root.Hardkeys.NumHardkeys"), "2");
  EXPECT_EQ(p.Value("Root.Hardkeys.Hardkey uid=\"1\""), "Up");
  EXPECT_EQ(p.Value("Root.Hardkeys.Hardkey uid=\"2\""), "Down");
}

TEST(SetListItemCount, ItemsAreNumberedOnFromTheTemplateAndTakenFromTheEnd) {
  CProperty list(0, "Items", "Items", 0);
  // The first child is the template and stays in the list for good; the items follow it. A list of
  // 2 items therefore has 3 children.
  CProperty* pattern = list.AddChildProperty("Item", "Item", 0, 0);
  pattern->Schema().uid = 1;
  pattern->SetAttributes("uid=\"1\" kind=\"row\"");
  CProperty* number = pattern->AddChildProperty("Number", "Number", 1, 0);
  // A number row counts in steps of 10 from item to item: item 3 gets 30 and item 4 gets 40.
  number->Schema().increment = 10;
  CFlashObj::ExpandListTemplate(&list, "2", "Item");
  ASSERT_EQ(list.GetChildCount(), 3);
  auto items = [&] {
    std::vector<std::string> all;
    // Starts at 1 to leave out the template.
    for (int i = 1; i < list.GetChildCount(); ++i) {
      const CProperty* item = list.GetChildAt(i);
      all.push_back(std::string(item->GetName().GetString()) + "|" + item->GetDisplayName().GetString() + "|" +
                    item->GetAttributes().GetString() + "|" + item->GetFirstChild()->GetValue().GetString());
    }
    return all;
  };
  // A negative count and the count the list already has both change nothing, and the result 0 says
  // so; a real change returns 1.
  EXPECT_EQ(CFlashObj::SetListItemCount(&list, "-1", "Item"), 0);
  EXPECT_EQ(CFlashObj::SetListItemCount(&list, "2", "Item"), 0);
  EXPECT_EQ(list.GetChildCount(), 3);
  EXPECT_EQ(CFlashObj::SetListItemCount(&list, "4", "Item"), 1);
  const std::vector<std::string> grown = items();
  ASSERT_EQ(grown.size(), 4u);
  // The new item carries its number in four places: name, key, uid attribute and the counted row.
  // The other attribute, kind, is copied from the template unchanged.
  EXPECT_EQ(grown[2], "Item-3|Item uid=\"3\"|uid=\"3\" kind=\"row\"|30");
  EXPECT_EQ(grown[3], "Item-4|Item uid=\"4\"|uid=\"4\" kind=\"row\"|40");
  EXPECT_EQ(list.Schema().itemCount, 4);
  EXPECT_EQ(CFlashObj::SetListItemCount(&list, "1", "Item"), 1);
  // Going from 4 to 1 takes items 4, 3 and 2 away; the first must be exactly as it was.
  EXPECT_EQ(items(), std::vector<std::string>{grown[0]});
}

// Given a tree of data sources, new data-source items are numbered as
// data sources, and one that tree holds with rows takes its lists; other
// items and the items of a list without such a tree keep their values.
TEST(SetListItemCount, NewDataSourceItemsAreNumberedAndTakeTheListsTheDataSourceTreeHolds) {
  FakeKelvoHost host;
  CFlashObj flash(&host);
  CProperty held(0, "Held", "Held", 0);
  // The held tree knows data source 2 only. Item 1 of the new list has nothing to take over, which
  // shows that the match goes by number.
  CProperty* second = held.AddChildProperty("DataSource-2", "DataSource uid=\"2\"", 0, 0);
  CProperty* files = second->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  files->AddChildProperty("File-1", "File uid=\"1\"", 2, 0)->SetValue("Amp.dsx");
  // Makes a template with a value and an empty file list, so that both a changed value and a
  // filled list can be seen in the items made from it.
  auto make = [](CProperty& list, const char* name) {
    CProperty* pattern = list.AddChildProperty(name, name, 0, 0);
    pattern->Schema().uid = 1;
    pattern->SetValue("template");
    pattern->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  };
  CProperty sources(0, "DataSources", "DataSources", 0);
  make(sources, "DataSource");
  ASSERT_EQ(flash.SetListItemCount(&sources, "2", "DataSource", &held), 1);
  ASSERT_EQ(sources.GetChildCount(), 3);
  const CProperty* one = sources.GetChildAt(1);
  const CProperty* two = sources.GetChildAt(2);
  EXPECT_EQ(one->GetDisplayName(), "DataSource uid=\"1\"");
  EXPECT_EQ(one->GetValue(), "DSP 1");
  // Nothing is held for number 1, so its file list stays as empty as the template's.
  EXPECT_EQ(one->FindPropertyByName("DSPFiles", 1)->GetChildCount(), 0);
  EXPECT_EQ(two->GetValue(), "DSP 2");
  // The file is expected below the new item itself, under its own DSPFiles row.
  const CProperty* copied = two->FindPropertyByName("DSPFiles", 1);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->GetChildCount(), 1);
  EXPECT_EQ(copied->GetChildAt(0)->GetValue(), "Amp.dsx");
  // Items that are no data sources, or no tree given: values as copied.
  CProperty items(0, "Items", "Items", 0);
  make(items, "Item");
  // The same held tree is passed, so it is the item's name that keeps the numbering and the
  // copying away.
  ASSERT_EQ(flash.SetListItemCount(&items, "1", "Item", &held), 1);
  EXPECT_EQ(items.GetChildAt(1)->GetValue(), "template");
  CProperty plain(0, "DataSources", "DataSources", 0);
  make(plain, "DataSource");
  ASSERT_EQ(flash.SetListItemCount(&plain, "1", "DataSource", nullptr), 1);
  EXPECT_EQ(plain.GetChildAt(1)->GetValue(), "template");
}

TEST(ProjectTree, TheRotatedLayoutsOffsetIsKeptInThePanelStateOfADocumentWithProjectData) {
  TreeBuild b(-1);
  b.document.offset = 56;
  // No tree is built here, so the record is given its size by hand.
  b.record.Width = 1024;
  b.record.Height = 600;
  int* offset = b.flash.UpdateAndroidOffset(&b.document, b.record);
  // The address is compared, not just the number: the caller gets the field in the panel state
  // itself, so a change through the pointer reaches the document.
  ASSERT_EQ(offset, &b.document.panelState.rotationOffset);
  EXPECT_EQ(*offset, 56);
  // Without a document there is no place to keep the offset, and the result is null.
  EXPECT_EQ(b.flash.UpdateAndroidOffset(nullptr, b.record), nullptr);
}

}  // namespace
