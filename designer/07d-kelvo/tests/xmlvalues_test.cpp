/*
 * Runs CFlashObj::ApplyControlXml on a property tree built by hand and checks what the XML leaves
 * in the tree, the record, the fake document and the fake host's log. The fixture connects these
 * objects to flash; a test then adds the properties it needs, calls Apply with an XML text and a
 * mode, and reads the results back through At. Elements find their property by name along the
 * tree, and the property's type number decides how the text becomes a value. The mode changes how
 * much is read and how list items are matched: 0 is a first build, 1 looks for the target schema,
 * 2 is used when lists grow and 3 is an update.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvkelvo/themesinfo.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"

namespace {

class XmlValuesTest : public ::testing::Test {
 protected:
  // flash takes the host's address while the members are being built. The other pointers are set
  // in the body, when record, declared after flash, exists too.
  XmlValuesTest() : flash(&host) {
    host.debugging = true;
    record.SwfId = 3;
    root = record.CreateRootProperty(nullptr, "Button");
    flash.m_pCurrentRecord = &record;
    flash.m_pCurrentRoot = root;
    flash.SetDocument(&document);
  }

  // The label is passed for both text arguments, so the keys given to At are made of the same
  // words. The child is returned so that a test can nest further properties under it.
  CProperty* Add(CProperty* parent, const char* label, int type) {
    CProperty* p = parent->AddChildProperty(label, label, type, 0);
    p->SetLinkedChild(&record);
    return p;
  }

  // A mode selector with two modes, each with one value.
  CProperty* AddFill(CProperty* parent) {
    // The choice list, modeNames and the groups' mode names must agree in spelling and order,
    // since a choice is an index into them: Solid is 0 and Picture is 1.
    CProperty* fill = Add(parent, "Fill", 44);
    fill->SetChoiceList("Solid|Picture|");
    fill->Schema().modeNames = {"Solid", "Picture"};
    CProperty* solid = Add(fill, "Solid", 0);
    solid->SetModeName("Solid");
    Add(solid, "Colour", 2);
    CProperty* picture = Add(fill, "Picture", 0);
    picture->SetModeName("Picture");
    Add(picture, "File", 2);
    return fill;
  }

  // The file is always Button.xml, so a second call replaces it, while the tree and the record
  // keep what the first call left. ApplyControlXml gets no path: it works on the document loaded
  // into flash here. The load is checked with EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  int Apply(const std::string& xml, int mode) {
    const std::string path = dir.file("Button.xml");
    std::ofstream(path) << xml;
    EXPECT_TRUE(flash.XmlFileDoc().LoadFile(path.c_str()));
    return flash.ApplyControlXml(mode);
  }

  // Keys begin with "Root" whatever name the root property has. A missing key fails the test but
  // still returns an empty property, so the checks after it can run without a null pointer.
  const CProperty& At(const char* key) {
    const CProperty* p = root->FindPropertyByKey(key, 0);
    if (!p) {
      ADD_FAILURE() << "no property " << key;
      static CProperty none;
      return none;
    }
    return *p;
  }

  // Order matters: host has to come before flash, whose constructor takes its address.
  qvtest::TempDir dir;
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
  mySWF record;
  CProperty* root = nullptr;
};

TEST_F(XmlValuesTest, IdentityFieldsGoIntoTheRecordAndTheRootName) {
  Apply(R"(<root>
    <TargetControl>PushButton</TargetControl><ControlName>Big Button</ControlName>
    <ParentSWF>Base.swf<IsRSL>true</IsRSL></ParentSWF>
    <IsSubpageHost>TRUE</IsSubpageHost><ControlSize>12</ControlSize><GraphicSizeMultiplier>2</GraphicSizeMultiplier>
    <IsDSP>yes</IsDSP><IsDataSource>True</IsDataSource>
  </root>)",
        0);
  EXPECT_EQ(record.Name, "PushButton");
  EXPECT_EQ(root->GetName(), "Big Button");
  EXPECT_EQ(record.ParentSwf, "Base.swf");
  EXPECT_EQ(record.IsRsl, 0);  // inside ParentSWF: not walked
  EXPECT_EQ(record.IsSubpageHost, 1);
  EXPECT_EQ(record.ControlSize, 12);
  EXPECT_EQ(record.GraphicSizeMultiplier, 2);
  // These flags are set by the word true in any of the letter cases used above; "yes" leaves the
  // flag at 0.
  EXPECT_EQ(record.IsDsp, 0);
  EXPECT_EQ(record.IsDataSource, 1);
  // A subpage reference keeps its own name.
  record.IsSubpageRef = 1;
  Apply("<root><TargetControl>Other</TargetControl><ControlName>X</ControlName></root>", 0);
  EXPECT_EQ(record.Name, "PushButton");
  EXPECT_EQ(root->GetName(), "Big Button");
}

TEST_F(XmlValuesTest, AFirstBuildTakesTheValuesByTypeAndReportsMissingDefaults) {
  CProperty* props = Add(root, "Properties", 0);
  Add(props, "Text", 2);
  Add(props, "Off", 16);
  Add(props, "On", 16);
  Add(props, "Align", 10)->SetChoiceList("Left|Centre|Right");
  Add(props, "Back", 39);
  Add(props, "Theme", 40);
  Add(props, "Video", 43);
  Add(props, "Empty", 2)->SetValue("kept");
  AddFill(props);
  // The video input is set before Apply, because the Video property takes its value from the
  // document and not from its element's text.
  document.videoId = 7, document.videoName = "HDMI 1";
  Apply(R"(<root><Properties>
    <Text>Hello</Text><Off>FALSE</Off><On>no</On><Align>Right</Align><Back>0x112233</Back>
    <Theme>Dark</Theme><Video>ignored</Video><Empty/>
    <Fill><Solid><Colour>Red</Colour></Solid><Picture default="true"><File>a.png</File></Picture></Fill>
  </Properties></root>)",
        0);
  EXPECT_EQ(At("Root.Properties.Text").GetValue(), "Hello");
  EXPECT_EQ(At("Root.Properties.Off").Schema().boolValue, 0);
  // A boolean property works the other way round from the record's flags: FALSE gives 0, and
  // another text such as "no" gives 1.
  EXPECT_EQ(At("Root.Properties.On").Schema().boolValue, 1);
  // The index counts from 0 in "Left|Centre|Right", so Right is 2.
  EXPECT_EQ(At("Root.Properties.Align").GetSelectedIndex(), 2);
  // 0xRRGGBB: the first pair is red.
  EXPECT_EQ(At("Root.Properties.Back").GetValue(), "RGB(17,34,51)");
  // The pairs are hexadecimal: 11 is 17, 22 is 34 and 33 is 51.
  EXPECT_EQ(At("Root.Properties.Back").GetColor(), RGB(17, 34, 51));
  EXPECT_EQ(At("Root.Properties.Theme").GetSelectedIndex(), 2);
  EXPECT_EQ(At("Root.Properties.Theme").GetValue(), "Dark");
  EXPECT_EQ(At("Root.Properties.Video").GetValue(), "7-HDMI 1");
  // An empty element does not clear the value already there; it produces the message checked at
  // the end of this test.
  EXPECT_EQ(At("Root.Properties.Empty").GetValue(), "kept");
  const CProperty& fill = At("Root.Properties.Fill");
  // default="true" on the Picture group makes its index both the default and the selection. The
  // Solid group is still read, as its Colour shows, and is merely hidden.
  EXPECT_EQ(fill.Schema().defaultIndex, 1);
  EXPECT_EQ(fill.GetSelectedIndex(), 1);
  EXPECT_EQ(fill.GetValue(), "Picture");
  EXPECT_EQ(At("Root.Properties.Fill.Solid.Colour").GetValue(), "Red");
  EXPECT_EQ(At("Root.Properties.Fill.Picture.File").GetValue(), "a.png");
  EXPECT_FALSE(At("Root.Properties.Fill.Solid").GetVisibleFlag());
  EXPECT_TRUE(At("Root.Properties.Fill.Picture").GetVisibleFlag());
  EXPECT_EQ(
      host.lines,
      (std::vector<CString>{"Quorvel MESSAGE: Control 'Button': Property 'Empty' is missing its default value."}));
}

TEST_F(XmlValuesTest, AColourIsLeftAsItIsWithoutThePropertyGrid) {
  Add(root, "Back", 39)->SetValue("");
  // With the grid, the first-build test gets "RGB(17,34,51)" from the same text; without it the
  // hexadecimal text itself stays as the value.
  document.grid = false;
  Apply("<root><Back>0x112233</Back></root>", 0);
  EXPECT_EQ(At("Root.Back").GetValue(), "0x112233");
}

TEST_F(XmlValuesTest, ModeOneReadsOnlyTheTargetSchemaAndStopsThere) {
  Add(root, "Text", 2);
  // Text stands before TargetXSD and the record's fields after it, so the checks cover both an
  // element passed on the way and those behind the stopping point.
  Apply(R"(<root><Text>no value</Text><TargetXSD>Button_2.xsd</TargetXSD>
    <ControlSize>5</ControlSize><IsDataSource>true</IsDataSource><TargetControl>Late</TargetControl></root>)",
        1);
  EXPECT_EQ(flash.m_strTargetSchema, "Button_2.xsd");
  EXPECT_EQ(At("Root.Text").GetValue(), "");
  EXPECT_EQ(record.ControlSize, 0);
  EXPECT_EQ(record.IsDataSource, 0);
  EXPECT_EQ(record.Name, "");
}

TEST_F(XmlValuesTest, AnUpdateMatchesListItemsByUid) {
  CProperty* items = Add(root, "Items", 0);
  for (int i = 0; i < 4; ++i) {
    CString label;
    // The uid is part of the property's name, quotes included. That is why the keys below contain
    // the quotes, and why an update has to put the element's name and uid together to find the
    // item.
    label.Format("Item uid=\"%d\"", i);
    CProperty* item = Add(items, label, 0);
    Add(item, "Text", 2);
  }
  Apply(
      R"(<root><Items><Item uid="2" Type="Btn"><Text>two</Text></Item><Item><Text>plain</Text></Item></Items></root>)",
      3);
  EXPECT_EQ(At("Root.Items.Item uid=\"2\".Text").GetValue(), "two");
  EXPECT_EQ(At("Root.Items.Item uid=\"2\"").GetAttributes(), "uid=\"2\" Type=\"Btn\"");
  // The element without a uid does not fall to the first item by position.
  EXPECT_EQ(At("Root.Items.Item uid=\"0\".Text").GetValue(), "");
  // In a first build the uid is not looked at: no item is named "Item".
  Apply(R"(<root><Items><Item uid="1"><Text>one</Text></Item></Items></root>)", 0);
  EXPECT_EQ(At("Root.Items.Item uid=\"1\".Text").GetValue(), "");
}

TEST_F(XmlValuesTest, AChoiceWithoutTextTakesItsFirstModeExceptWhenListsGrow) {
  CProperty* fill = AddFill(root);
  // Mode 2 has to run first: the mode 0 call sets "Solid", which would hide that mode 2 leaves the
  // value empty.
  Apply("<root><Fill/></root>", 2);
  EXPECT_EQ(fill->GetValue(), "");
  Apply("<root><Fill/></root>", 0);
  EXPECT_EQ(fill->GetValue(), "Solid");
}

TEST_F(XmlValuesTest, AnImageOfTheControlBecomesAProjectResourceAndTheFileIsPointedAtIt) {
  Add(root, "Icon", 6);
  flash.m_pCurrentPageItem = reinterpret_cast<CPrjItem*>(&document);  // any page item
  Apply("<root><Icon>images\\icon.png</Icon></root>", 0);
  ASSERT_EQ(document.resources.size(), 1u);
  EXPECT_EQ(document.resources[0].first, 100);
  // The relative path gets the controls folder in front, and its backslash becomes a slash.
  EXPECT_EQ(document.resources[0].second, "/sys/controls/images/icon.png");
  EXPECT_EQ(record.ImageFile, "icon.png");
  EXPECT_EQ(record.ImagePath, "/sys/controls/images/icon.png");
  // The property shows the bare file name; the full path is kept in the record.
  EXPECT_EQ(At("Root.Icon").GetValue(), "icon.png");
  // Reads back the file that Apply wrote, because the new path must reach the disk and not just
  // the document in memory.
  std::ifstream in(dir.file("Button.xml"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<Icon>/sys/controls/images/icon.png</Icon>"), std::string::npos) << text.str();
}

TEST_F(XmlValuesTest, ASoundOfTheControlBecomesAProjectResourceEvenOnAPanelWithVideo) {
  Add(root, "Click", 47);
  // With a video input named, the value must still become the sound's file name and not a video
  // text like the "7-HDMI 1" of the first-build test.
  document.videoName = "HDMI 1";
  document.existing = {"/media/click.wav"};
  flash.m_pCurrentPageItem = reinterpret_cast<CPrjItem*>(&document);
  Apply("<root><Click>/media/click.wav</Click></root>", 0);
  ASSERT_EQ(document.resources.size(), 1u);
  EXPECT_EQ(document.resources[0].first, 104);
  // This path is listed as existing and comes through unchanged, with no folder put in front.
  EXPECT_EQ(document.resources[0].second, "/media/click.wav");
  EXPECT_EQ(At("Root.Click").GetValue(), "click.wav");
  EXPECT_EQ(At("Root.Click").GetSoundPath(), "/media/click.wav");
  EXPECT_EQ(record.SoundFile, "click.wav");
  EXPECT_EQ(record.SoundPath, "/media/click.wav");
}

TEST_F(XmlValuesTest, ASystemThemeNotOnDiskIsTakenFromTheInstalledThemes) {
  Add(root, "Theme", 41);
  // The pair is a file name and its full path. The XML below says "carbon.xml" in a different
  // folder, so the match is by file name and ignores letter case.
  document.installed = {{"Carbon.xml", "/themes/Carbon.xml"}};
  host.debugging = true;
  Apply("<root><Theme>C:\\Old\\carbon.xml</Theme></root>", 0);
  EXPECT_EQ(document.themeFilesAdded, (std::vector<CString>{"/themes/Carbon.xml"}));
  EXPECT_EQ(At("Root.Theme").GetImagePath(), "C:/Old");  // the folder the XML named
  Apply("<root><Theme>/nowhere/Gone.xml</Theme></root>", 0);
  // A theme found nowhere is still handed to the document under the path from the XML, and the log
  // names it as well.
  EXPECT_EQ(document.themeFilesAdded.back(), "/nowhere/Gone.xml");
  EXPECT_EQ(host.lines.back(), "Unable to find theme specified, \"/nowhere/Gone.xml\".");
}

TEST_F(XmlValuesTest, AStyleChoiceComesFromThePagesTheme) {
  const std::string path = dir.file("theme.xml");
  std::ofstream(path) << R"(<Categorylist><Buttons/></Categorylist>
<ControlStyles><Control Category="Buttons" name="Button"><Face title="Up"><StyleID>1</StyleID><StyleID>2</StyleID><DefaultID>2</DefaultID></Face></Control></ControlStyles>
<Styles><Style uid="1" Name="Red"><Categories><Buttons/></Categories></Style><Style uid="2" Name="Blue"><Categories><Buttons/></Categories></Style></Styles>)";
  document.themes.resize(1);
  // The theme's Document must point at the vector that holds it, because CacheControlStyles takes
  // a theme index into that vector; pageTheme below is such an index.
  document.themes[0].Document = &document.themes;
  ASSERT_EQ(document.themes[0].LoadThemeXML(path.c_str()), "");
  document.pageTheme = 0;
  flash.m_pCurrentPageItem = reinterpret_cast<CPrjItem*>(&document);
  CProperty* face = Add(root, "Face", 0);
  Add(face, "Style", 38);
  Apply(R"(<root><Face title="Up"><Style>any</Style></Face></root>)", 0);
  // The element's text "any" plays no part. Control Button, part Face and title Up lead to the
  // theme's entry with DefaultID 2, and style 2 is Blue, hence "2-Blue".
  EXPECT_EQ(At("Root.Face.Style").GetValue(), "2-Blue");
  // In this first build the stored attributes start with a space, while the text checked in the
  // update test does not.
  EXPECT_EQ(face->GetAttributes(), " title=\"Up\"");
  EXPECT_TRUE(document.themes[0].StyleCache.empty());  // cached on a copy
}

// The prefix may be 0x or 0X and exactly six digits must follow. The three pairs are reversed, 11
// 22 33 to 33 22 11, and the digits come out in lower case. Four digits, eight digits or a missing
// prefix give an empty text.
TEST(ColourTexts, AnRgbTextTurnsIntoBgrAndAnythingElseIntoNothing) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {{"0x112233", "0x332211"}, {"0XAABBCC", "0xccbbaa"}, {"0x1122", ""}, {"112233", ""}, {"0xFF112233", ""}};
  for (const auto& r : rows) EXPECT_EQ(CFlashObj::ConvertColorToBgr(r.in), r.out) << r.in;
}

}  // namespace
