/*
 * Loads children from XML files in a temporary package folder into a real container and checks
 * both ends: what the bridge returns and logs, and what the container then holds. A page has to be
 * set before children are loaded. Load results and errors can be checked at once, but the
 * container's own events arrive through the UI queue, so the tests drain it before looking for
 * them in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdlg.h"
#include "qvcontainer/container.h"
#include "qvtest/testsupport.h"
#include "qvui/msgloop.h"
#include "page_fixture.h"

namespace {

// A control's XML file as a package holds it.
std::string ControlXml(const char* name, int left, int top, int width, int height, const char* label) {
  return std::string("<?xml version=\"1.0\"?>\n<Control>\n<Properties Version=\"1\">") + "<ObjectName>" + name +
         "1</ObjectName><PositionAndSize><Left>" + std::to_string(left) + "</Left><Top>" + std::to_string(top) +
         "</Top><Width>" + std::to_string(width) + "</Width><Height>" + std::to_string(height) +
         "</Height></PositionAndSize><Label>" + label + "</Label></Properties>\n</Control>\n";
}

class LoadChildTest : public OverContainerTest {
 protected:
  LoadChildTest() {
    // The output stream in Write does not create missing folders, so this comes first.
    std::filesystem::create_directories(folder.path() / "controls");
    Write("Button", ControlXml("Button", 20, 20, 120, 50, "Lights"));
    Write("Slider", ControlXml("Slider", 160, 30, 140, 36, "Volume"));
    Write("Gauge", ControlXml("Gauge", 40, 110, 260, 90, "Level"));
    // The position group is never closed, which makes this the damaged control.
    Write("Knob", "<Control><Properties><PositionAndSize></Properties></Control>");
    // The setting names the parent folder; a bare control name is looked up below it as
    // controls/<name>.xml.
    app.systemControlsFolder = folder.path().string();
  }
  void Write(const char* name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(folder.path() / "controls" / (std::string(name) + ".xml")) << text;
  }
  // The returned reference stays valid while more records are added, because the array holds
  // pointers and growing it does not move the records.
  mySWF& AddRecord(int id, const char* name) {
    box.Children().push_back(std::make_unique<mySWF>());
    mySWF& r = *box.Children().back();
    r.SwfId = id;
    r.Name = name;
    r.CreateRootProperty(nullptr, name);
    return r;
  }

  qvtest::TempDir folder;
};

TEST_F(LoadChildTest, AControlsXmlIsReadFromItsFileAsItsPropertiesPart) {
  EXPECT_EQ(box.Read_SWF_XML_File("Button"),
            "<Properties Version=\"1\"><ObjectName>Button1</ObjectName><PositionAndSize><Left>20</Left><Top>20</Top>"
            "<Width>120</Width><Height>50</Height></PositionAndSize><Label>Lights</Label></Properties>");
  // A full path works as well as a bare name; 11 characters are just the opening "<Properties".
  EXPECT_EQ(box.Read_SWF_XML_File((folder.path() / "controls" / "Slider.xml").string()).Left(11), "<Properties");
  EXPECT_EQ(box.Read_SWF_XML_File("Missing"), "");
  // Without a closing Properties tag there is no complete part to return, so the result is empty,
  // as for a missing file.
  Write("Open", "<Control><Properties>");
  EXPECT_EQ(box.Read_SWF_XML_File("Open"), "");
}

TEST_F(LoadChildTest, ThreeChildrenLoadIntoTheContainerAndADamagedOneIsRefusedWithItsName) {
  const char kPage[] =
      "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName><PositionAndSize>"
      "<Width>320</Width><Height>240</Height></PositionAndSize></Properties></Page>\n</Pages>\n</Properties>\n</"
      "Norvane>";
  ASSERT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
  int id = 1;
  for (const char* name : {"Button", "Slider", "Gauge"}) {
    mySWF& record = AddRecord(id++, name);
    // The XML argument is empty, so the properties come from the control's file, as the slider's
    // label and geometry show further down.
    EXPECT_EQ(box.Load_Base_SWF(name, "", record, 0), 1) << name;
  }
  // Both fields keep the values of the latest load, here the third record.
  EXPECT_EQ(box.m_strLoadingFileName, "Gauge");
  EXPECT_EQ(box.m_strLoadingChildId, "3");
  mySWF& knob = AddRecord(4, "Knob");
  EXPECT_EQ(box.Load_Base_SWF("Knob", "", knob, 0), 0);
  // The opening tags take 12 and 17 characters, so the mismatched closing tag starts at column 30
  // of its row.
  EXPECT_TRUE(Logged("Error reading end tag. Please examine Knob.xml (id 4). Examine code at Row=4 , Col=30."));
  Drain();
  EXPECT_TRUE(Logged("<--<<< CONTAINER: 'PageLoaded' , SWF: None , ID:  , 'Main' (Page)"));
  EXPECT_TRUE(Logged("<--<<< CONTAINER: 'ChildLoaded' , SWF: Slider , ID: 2"));

  const qv::container::Container& inside = control.container();
  // The refused knob has a record in the bridge but never reached the container.
  ASSERT_EQ(inside.Children().size(), 3u);
  // An ordinary child is found under C and its id; a subpage reference, in the next test, under S
  // and its id.
  const qv::container::Child* slider = inside.FindChild("C2");
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->controlName, "Slider");
  EXPECT_EQ(slider->target, "Slider");
  EXPECT_EQ(slider->label, "Volume");
  EXPECT_EQ(slider->normal, (qv::container::Geometry{160, 30, 140, 36}));

  // The page as the container draws it (the button selected by a click),
  // kept for people to look at.
  control.container().UserClick(60, 40, false, false);
  // The click at 60,40 falls inside the button, which covers 20 to 140 across and 20 to 70 down.
  EXPECT_EQ(inside.Selection(), std::vector<std::string>{"C1"});
  const std::vector<unsigned char> png = inside.Picture("");
  ASSERT_FALSE(png.empty());
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  std::ofstream(std::string(QV_ARTIFACT_DIR) + "/container-page.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Events still queued are handed out while the fixture's dialog exists to take them.
  Drain();
}

TEST_F(LoadChildTest, AReferenceLoadsAsItsSubpageDocumentAndNothingLoadsWithoutADocument) {
  const char kPage[] = "<Page uid='0'><PositionAndSize><Width>100</Width><Height>100</Height></PositionAndSize></Page>";
  ASSERT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
  mySWF& ref = AddRecord(5, "Popup");
  ref.IsSubpageRef = 1;
  ref.Visible = 0;
  // Here the XML is passed in, since the folder holds no Popup file.
  EXPECT_EQ(box.Load_Base_SWF("Popup", "<Properties><PositionAndSize><Width>10</Width></PositionAndSize></Properties>",
                              ref, 0),
            1);
  Drain();
  const qv::container::Child* inside = control.container().FindChild("S5");
  ASSERT_TRUE(inside);
  EXPECT_FALSE(inside->visible);
  EXPECT_TRUE(Logged(">>>--> CONTAINER: LoadSubpageRef , VISIBLE '0' , ID '5' , NAME 'Popup' on Page 'Main'"));
  // Without a document even a reference that loaded before is refused, and the error is the last
  // line logged.
  page.document = false;
  EXPECT_EQ(box.Load_Base_SWF("Popup", "", ref, 0), 0);
  EXPECT_EQ(log.back(), "ERROR! Project Doc is NULL in CFlashContainer::Load_Base_SWF()");
}

}  // namespace
