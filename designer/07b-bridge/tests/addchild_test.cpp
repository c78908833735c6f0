#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvbridge/flashcontainer.h"
#include "qvcontainer/container.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "page_fixture.h"

namespace {

// Adding controls of the library to a page over the real container.
class AddChildTest : public OverContainerTest {
 public:
  AddChildTest() {
    box.SetPageItem(reinterpret_cast<CPrjItem*>(&pageItemStandIn));
    const char kPage[] =
        "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName>"
        "<PositionAndSize><Width>640</Width><Height>480</Height></PositionAndSize></Properties></Page>\n</Pages>\n"
        "</Properties>\n</Norvane>";
    EXPECT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
    Drain();
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return IDOK;
    });
  }
  ~AddChildTest() override { qv::ui::SetMessageBoxPresenter(old); }
  // A control's description in the test's folder.
  FlashLibraryEntry Entry(const char* movie, const std::string& extra = "") {
    const std::filesystem::path file = folder.path() / (std::string(movie) + ".xml");
    std::ofstream(file) << "<root><TargetControl>" << movie << "</TargetControl><TargetXSD>" << movie
                        << ".xsd</TargetXSD>" << extra << "<Properties/></root>";
    FlashLibraryEntry entry;
    entry.movieName = movie;
    entry.controlName = movie;
    entry.descriptionFile = file.string().c_str();
    return entry;
  }
  // Page document the tree gives the container: the fake page's TreeXml.
  int Add(const FlashLibraryEntry& entry, int x, int y) {
    const int added = box.AddControlFromLibrary(entry, x, y, CString(), 1);
    Drain();
    return added;
  }

  int pageItemStandIn = 0;
  qvtest::TempDir folder;
  std::vector<std::string> boxes;
  qv::ui::MessageBoxPresenter old;
};

TEST_F(AddChildTest, ANewControlGetsItsRecordTreeAndPlaceIsLoadedSelectedAndRecordedOnce) {
  box.m_nNextChildId = 7;
  ASSERT_EQ(Add(Entry("Button"), 30, 44), 1) << (log.empty() ? "" : log.back());
  ASSERT_EQ(box.Children().size(), 1u);
  const mySWF& child = *box.Children().front();
  EXPECT_EQ(child.SwfId, 7);
  EXPECT_EQ(child.Name, "Button");
  EXPECT_EQ(child.Left, 30);
  EXPECT_EQ(child.Top, 44);
  EXPECT_EQ(child.ControlXmlPath, Entry("Button").descriptionFile);
  EXPECT_EQ(child.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->GetValue(), "30");
  EXPECT_EQ(child.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Top", 0)->GetValue(), "44");
  EXPECT_EQ(box.m_nNextChildId, 8);
  EXPECT_EQ(box.m_addedIds, std::vector<int>{7});
  EXPECT_EQ(box.m_nLastSelectedId, 7);
  EXPECT_EQ(box.m_selection, std::vector<int>{7});
  // The container holds it at that place.
  const qv::container::Child* inside = control.container().FindChild("C7");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->controlName, "Button");
  const std::vector<std::string> expected{"build Button", "modified", "undo add 7"};
  std::vector<std::string> adding;
  for (const std::string& call : page.calls)
    if (call.rfind("build", 0) == 0 || call == "modified" || call.rfind("undo", 0) == 0) adding.push_back(call);
  EXPECT_EQ(adding, expected);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AddChildTest, RefusedControlsLeaveThePageAsItWasAndSayWhy) {
  struct Case {
    const char* name;
    std::function<FlashLibraryEntry(AddChildTest&)> entry;
    std::function<void(FakePage&)> page;
    const char* box;  // the message shown; empty: none
  } cases[] = {
      {"an embedded application the panel never has",
       [](AddChildTest& t) { return t.Entry("Camera", "<EmbeddedAppSupport>3|-1</EmbeddedAppSupport>"); },
       [](FakePage&) {}, "This control is not supported by the panel"},
      {"an app panel and a control not made for it", [](AddChildTest& t) { return t.Entry("Button"); },
       [](FakePage& p) { p.panelType = "Norvane App"; }, "This control is not supported by the panel"},
      {"an app panel and a control not saying true",
       [](AddChildTest& t) { return t.Entry("Button", "<MobileAppIncluded>yes</MobileAppIncluded>"); },
       [](FakePage& p) { p.panelType = "Norvane App"; }, "This control is not supported by the panel"},
      {"no theme loaded", [](AddChildTest& t) { return t.Entry("Button"); },
       [](FakePage& p) { p.projectTheme = false; }, "No theme was loaded, so the control cannot be added"},
      {"a schema that gives no tree", [](AddChildTest& t) { return t.Entry("Button"); },
       [](FakePage& p) { p.buildTree = false; }, ""},
      {"a description that cannot be read",
       [](AddChildTest& t) {
         FlashLibraryEntry e = t.Entry("Button");
         e.descriptionFile = (t.folder.path() / "gone.xml").string().c_str();
         return e;
       },
       [](FakePage&) {}, "This control is not supported by the panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePage saved = page;
    c.page(page);
    boxes.clear();
    const int next = box.m_nNextChildId;
    EXPECT_EQ(Add(c.entry(*this), 10, 10), 0);
    EXPECT_TRUE(box.Children().empty());
    EXPECT_TRUE(box.m_addedIds.empty());
    EXPECT_EQ(box.m_nNextChildId, next);
    EXPECT_TRUE(control.container().Children().empty());
    if (*c.box) EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    else EXPECT_TRUE(boxes.empty());
    page = saved;
  }
  // An app panel takes a control made for it.
  page.panelType = "Norvane App";
  EXPECT_EQ(Add(Entry("Button", "<MobileAppIncluded>True</MobileAppIncluded>"), 10, 10), 1);
}

TEST_F(AddChildTest, AControlTheContainerCannotLoadIsTakenOutAgainAndNamedInTheLog) {
  // The tree's document is no XML the container reads.
  struct BrokenPage : FakePage {
    CString TreeXml(CProperty*, bool) override { return "<Properties><Label>"; }
  };
  BrokenPage broken;
  box.SetPageHost(&broken);
  const int next = box.m_nNextChildId;
  EXPECT_EQ(Add(Entry("Slider"), 10, 10), 0);
  EXPECT_TRUE(box.Children().empty());
  EXPECT_TRUE(box.m_addedIds.empty());
  EXPECT_EQ(box.m_nNextChildId, next);
  EXPECT_TRUE(Logged("Failed to load Slider swf control."));
  box.SetPageHost(&page);
}

TEST_F(AddChildTest, TheEmbeddedApplicationListIsCheckedNumberByNumber) {
  struct Case {
    const char* element;
    int admitted;
  } cases[] = {
      {"<EmbeddedAppSupport></EmbeddedAppSupport>", 1},
      {"", 1},
      {"<EmbeddedAppSupport>-1</EmbeddedAppSupport>", 0},
      {"<EmbeddedAppSupport>-19|-1</EmbeddedAppSupport>", 0},
      {"<EmbeddedAppSupport/>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_EQ(box.CheckEmbeddedAppSupport(Entry("Camera", c.element).descriptionFile), c.admitted);
  }
  EXPECT_EQ(box.IsValidEmbedApp(-19), 0);
  EXPECT_EQ(box.IsValidEmbedApp(-1), 0);
}

}  // namespace
