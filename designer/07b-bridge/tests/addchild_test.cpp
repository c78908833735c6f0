/*
 * Adds library controls to a page and checks what each step leaves in the child records, the page
 * host's call list, the log and the message boxes. The fixture sends a default page first and
 * diverts message boxes into a list, so a test can compare their texts. Most tests then write a
 * control's description file, add the control and drain before they look. They set members of the
 * shared box and page directly, and those that swap in a page host of their own put the shared one
 * back at the end. Other cases cover pictures, Base64 text, Z order, style rows and unsaved
 * children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "qvbridge/flashcontainer.h"
#include "qvcontainer/container.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "page_fixture.h"

namespace {

// Adding controls of the library to a page over the real container.
class AddChildTest : public OverContainerTest {
 public:
  AddChildTest() {
    // Only the address counts: the member is an int and no CPrjItem, so nothing may read through
    // this pointer.
    box.SetPageItem(reinterpret_cast<CPrjItem*>(&pageItemStandIn));
    const char kPage[] =
        "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName>"
        "<PositionAndSize><Width>640</Width><Height>480</Height></PositionAndSize></Properties></Page>\n</Pages>\n"
        "</Properties>\n</Norvane>";
    // The page has to be in place before a control can be added to it. EXPECT is used because the
    // fatal ASSERT macros do not compile in a constructor.
    EXPECT_EQ(box.SetObjectXml("SetDefaultPage", kPage, 0, 1), 1);
    Drain();
    // The presenter answers OK at once, so no dialog holds up the run. It captures this, which is
    // why the destructor must put the old one back.
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return IDOK;
    });
  }
  ~AddChildTest() override { qv::ui::SetMessageBoxPresenter(old); }
  // A control's description in the test's folder.
  FlashLibraryEntry Entry(const char* movie, const std::string& extra = "") {
    const std::filesystem::path file = folder.path() / (std::string(movie) + ".xml");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is handed on. The extra elements go directly under the root, where the cases
    // put EmbeddedAppSupport or MobileAppIncluded.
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
    // The answer is kept while Drain runs, so a test sees the state after both.
    const int added = box.AddControlFromLibrary(entry, x, y, CString(), 1);
    Drain();
    return added;
  }

  int pageItemStandIn = 0;
  qvtest::TempDir folder;
  std::vector<std::string> boxes;
  // The presenter found at construction, put back by the destructor.
  qv::ui::MessageBoxPresenter old;
};

TEST_F(AddChildTest, ANewControlGetsItsRecordTreeAndPlaceIsLoadedSelectedAndRecordedOnce) {
  // A fixed start makes the ids known: the child gets 7, the counter moves to 8, and the container
  // knows the child as "C7".
  box.m_nNextChildId = 7;
  ASSERT_EQ(Add(Entry("Button"), 30, 44), 1) << (log.empty() ? "" : log.back());
  ASSERT_EQ(box.Children().size(), 1u);
  const mySWF& child = *box.Children().front();
  EXPECT_EQ(child.SwfId, 7);
  EXPECT_EQ(child.Name, "Button");
  EXPECT_EQ(child.Left, 30);
  EXPECT_EQ(child.Top, 44);
  // Calling Entry again rewrites the same file in the same folder, so the path is equal.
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
  // The full order matters: the tree is built, the page is marked modified, then one undo step is
  // recorded. The loop below drops other calls, so that they do not disturb the comparison.
  const std::vector<std::string> expected{"build Button", "modified", "undo add 7"};
  std::vector<std::string> adding;
  for (const std::string& call : page.calls)
    if (call.rfind("build", 0) == 0 || call == "modified" || call.rfind("undo", 0) == 0) adding.push_back(call);
  EXPECT_EQ(adding, expected);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AddChildTest, RefusedControlsLeaveThePageAsItWasAndSayWhy) {
  // Each case makes its own library entry and changes the fake page before the control is added,
  // so one loop covers reasons lying in the control and reasons lying in the page.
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
         // The path is valid but no file is there, so the description cannot be read.
         FlashLibraryEntry e = t.Entry("Button");
         e.descriptionFile = (t.folder.path() / "gone.xml").string().c_str();
         return e;
       },
       [](FakePage&) {}, "This control is not supported by the panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is copied before the case changes it and put back after, so one case does not
    // affect the next.
    FakePage saved = page;
    c.page(page);
    boxes.clear();
    // A refused control must not use up an id, so the counter is compared after the call.
    const int next = box.m_nNextChildId;
    EXPECT_EQ(Add(c.entry(*this), 10, 10), 0);
    EXPECT_TRUE(box.Children().empty());
    EXPECT_TRUE(box.m_addedIds.empty());
    EXPECT_EQ(box.m_nNextChildId, next);
    EXPECT_TRUE(control.container().Children().empty());
    // An empty string in the table means that no message may appear, which is a check of its own
    // and not a case left out.
    if (*c.box)
      EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    else
      EXPECT_TRUE(boxes.empty());
    page = saved;
  }
  // An app panel takes a control made for it.
  page.panelType = "Norvane App";
  // The same panel refuses "yes" in the table above and takes "True" here.
  EXPECT_EQ(Add(Entry("Button", "<MobileAppIncluded>True</MobileAppIncluded>"), 10, 10), 1);
}

TEST_F(AddChildTest, AControlTheContainerCannotLoadIsTakenOutAgainAndNamedInTheLog) {
  // The tree's document is no XML the container reads.
  struct BrokenPage : FakePage {
    // Both elements are left open, so the text cannot be parsed as XML.
    CString TreeXml(CProperty*, bool) override { return "<Properties><Label>"; }
  };
  BrokenPage broken;
  box.SetPageHost(&broken);
  // The id given to the failed control has to be free again, so the counter must end where it
  // began.
  const int next = box.m_nNextChildId;
  EXPECT_EQ(Add(Entry("Slider"), 10, 10), 0);
  EXPECT_TRUE(box.Children().empty());
  EXPECT_TRUE(box.m_addedIds.empty());
  EXPECT_EQ(box.m_nNextChildId, next);
  EXPECT_TRUE(Logged("Failed to load Slider swf control."));
  // The broken host is a local object; without this the box would keep a pointer to it after the
  // test's end.
  box.SetPageHost(&page);
}

TEST_F(AddChildTest, TheEmbeddedApplicationListIsCheckedNumberByNumber) {
  // A missing, an empty and a self-closed element all admit the control. A list holding only
  // numbers that are not valid refuses it.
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
  // The two numbers from the refused lists, asked for directly.
  EXPECT_EQ(box.IsValidEmbedApp(-19), 0);
  EXPECT_EQ(box.IsValidEmbedApp(-1), 0);
}

}  // namespace

namespace {

TEST_F(AddChildTest, AChildsPictureComesBackAsTheBytesTheContainerDrew) {
  // A child with a size, which the container draws.
  struct SizedPage : FakePage {
    // The tree's text carries a position and a size of 100 by 40, so that there is an area to
    // draw.
    CString TreeXml(CProperty*, bool) override {
      return "<Properties><PositionAndSize><Left>30</Left><Top>44</Top><Width>100</Width><Height>40</Height>"
             "</PositionAndSize></Properties>";
    }
  };
  SizedPage sized;
  box.SetPageHost(&sized);
  ASSERT_EQ(Add(Entry("Button"), 30, 44), 1);
  // Taken from the record, since this test does not set the counter.
  const int id = box.Children().front()->SwfId;
  const std::string file = folder.file("button.png");
  ASSERT_EQ(box.SaveChildImage(id, file.c_str()), 1);
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(file);
  // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
  // "PNG", so a real picture has to be longer than 8 bytes.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  // A child the container does not have gives no picture.
  EXPECT_EQ(box.SaveChildImage(99, folder.file("none.png").c_str()), 0);
  EXPECT_EQ(box.GetChildName(id), "Button");
  EXPECT_EQ(box.GetChildName(99), "");
  box.SetPageHost(&page);
}

TEST_F(AddChildTest, Base64TextsDecodeToTheirBytesAndDamagedOnesToNothing) {
  // Covers one and two padding characters, a line break inside the text, a character outside the
  // alphabet, data after the padding, and empty text, which is valid and decodes to no bytes.
  struct Case {
    const char* text;
    const char* decoded;  // null: refused
  } cases[] = {
      {"QUJD", "ABC"},   {"QUI=", "AB"},        {"QQ==", "A"}, {"QU\r\nJD", "ABC"},
      {"QU*D", nullptr}, {"QQ==QQ==", nullptr}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Refused text and empty text both decode to "", so this line cannot tell them apart; the
    // result of WriteBase64File below does, with 0 for refused and 1 for empty.
    EXPECT_EQ(box.DecodeBase64Text(c.text, static_cast<int>(std::strlen(c.text))), c.decoded ? c.decoded : "");
    const std::string file = folder.file("decoded.bin");
    // The cases share one file name, so the file of the case before is removed first and cannot
    // pass for this one's.
    std::filesystem::remove(file);
    EXPECT_EQ(box.WriteBase64File(file.c_str(), c.text, static_cast<int>(std::strlen(c.text))), c.decoded ? 1 : 0);
    if (c.decoded) {
      const std::vector<BYTE> bytes = qvtest::ReadFileBytes(file);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.decoded);
    }
  }
  // Only the given number of characters is read.
  EXPECT_EQ(box.DecodeBase64Text("QUJDREVG", 4), "ABC");
}

TEST_F(AddChildTest, NewChildrenTakeTheNextZAndReferencesWithoutTheirSubpageGo) {
  auto reference = MakeChild(3, true);
  reference->Name = "Gone";
  box.Children().push_back(std::move(reference));
  auto kept = MakeChild(4, true);
  kept->Name = "Popup";
  box.Children().push_back(std::move(kept));
  auto pasted = MakeChild(5, false);
  // The page holds two children, so the pasted one, which is not in the list yet, gets 3, and its
  // Z row shows the same number.
  EXPECT_EQ(box.SetNewChildZ(*pasted), 3);
  EXPECT_EQ(pasted->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Z", 0)->GetValue(), "3");
  // A record without a property tree has no row to write, and the answer is 0.
  mySWF bare;
  EXPECT_EQ(box.SetNewChildZ(bare), 0);

  // Cleared so that the "modified" looked for below can only come from the removal.
  page.calls.clear();
  box.DeleteOrphanSubpageRefs();
  ASSERT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(box.Children().front()->Name, "Popup");
  EXPECT_TRUE(Logged("SubpageRef ID:3 Name:Gone on Page \"Main\" has no source Subpage and has been deleted."));
  EXPECT_NE(std::find(page.calls.begin(), page.calls.end(), "modified"), page.calls.end());
  // Nothing more to remove: nothing changes.
  page.calls.clear();
  box.DeleteOrphanSubpageRefs();
  EXPECT_EQ(box.Children().size(), 1u);
  EXPECT_TRUE(page.calls.empty());
}

TEST_F(AddChildTest, AnAddedControlsStyleRowsArePutRightAndRememberedAndItsTextFormatFollowsItsLabelsStyle) {
  // Each text is a category's name followed by its styles as id and title: in
  // "Buttons;1$Red;2$Blue;" style 1 is Red. "Empty;" has no styles at all.
  page.categories = {"Buttons;1$Red;2$Blue;", "Empty;", "Dials;5$Round;"};
  // Each row gives a value, the category attribute and the choice index.
  page.styleRows = {{"0", "categoryName=\"Buttons\" ", -1},  // the category's first style
                    {"0", "categoryName=\"Knobs\" ", 0},     // no such category: left, logged
                    {"0", "categoryName=\"Empty\" ", 0},     // a category without styles: left
                    {"7-Blue", "", 2},                       // chosen: kept
                    {"", "", 0}};                            // none: nothing remembered
  page.styledLabel = "Hall";
  // Style 7 of theme Blue, which the label's text format is built from.
  box.m_fontStyles = {{7, "Blue", "Title", "Verdana", "true", "", "18", "#00FF00", "Left", ""}};
  box.m_nNextChildId = 3;
  ASSERT_EQ(Add(Entry("Button"), 10, 10), 1) << (log.empty() ? "" : log.back());
  const mySWF& child = *box.Children().front();
  CPropertyList rows;
  // Collects the style rows, here by the property id 38, in the order in which the page listed
  // them.
  child.PropertyRoot->CollectPropertiesById(38, rows, 1, 0);
  std::vector<std::string> values;
  for (const CProperty* row : rows) values.push_back(row->GetValue().str());
  // Only the first row changes: its category is known and has styles, so "0" becomes "1-Red". The
  // rows for Knobs and Empty keep "0".
  EXPECT_EQ(values, (std::vector<std::string>{"1-Red", "0", "0", "7-Blue", ""}));
  EXPECT_TRUE(
      Logged("Quorvel MESSAGE: Control Button has invalid StyleID 0, and the style title was not found. "
             "Replacing with the first StyleID found for category Buttons "));
  EXPECT_TRUE(Logged("Quorvel MESSAGE: Control Button has invalid StyleID 0, it may not display properly."));
  // Two lines for three rows holding "0": the category without styles is left alone without a
  // message.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("StyleID 0") != std::string::npos; }),
            2);
  // Each row with a style in its slot: theme, style id, choice index.
  std::vector<std::vector<std::string>> history;
  for (const auto& slot : child.ThemeStyleStrings) {
    history.emplace_back();
    for (const CString& entry : *slot) history.back().push_back(entry.str());
  }
  // Five rows give four slots, since the empty row is not remembered. The first row shows its
  // mended style 1 and choice 0 in place of -1; the two rows left at "0" have nothing between the
  // first two '$'.
  EXPECT_EQ(history, (std::vector<std::vector<std::string>>{
                         {"Carbon.xml$1$0$;"}, {"Carbon.xml$$0$;"}, {"Carbon.xml$$0$;"}, {"Carbon.xml$7$2$;"}}));
  // The label's style gave the text format (read before the rows were put right).
  EXPECT_EQ(child.FontInfo, "Verdana|18|#00FF00|<B>|<AL>|");
  // The container was sent the child's XML again.
  EXPECT_TRUE(Logged(">>>--> CONTAINER: UpdateChildXML on Page 'Main'"));
}

TEST_F(AddChildTest, AnAddedControlWhoseStylesNeedNothingIsNotSentAgain) {
  page.categories = {"Buttons;1$Red;"};
  // The value already names a style of its category and the choice is set, so there is nothing to
  // put right.
  page.styleRows = {{"1-Red", "categoryName=\"Buttons\" ", 0}};
  ASSERT_EQ(Add(Entry("Button"), 10, 10), 1);
  EXPECT_FALSE(Logged(">>>--> CONTAINER: UpdateChildXML on Page 'Main'"));
  // The style is remembered although no row was changed, and the font text stays that of a fresh
  // record.
  ASSERT_EQ(box.Children().front()->ThemeStyleStrings.size(), 1u);
  EXPECT_EQ(box.Children().front()->FontInfo, CString(mySWF().FontInfo));
}

// Controls added since the page was saved: a save keeps them (they are no
// longer counted as added); discarding the page's changes drops them, the
// document forgetting a control with a Kelvo Object ID by its GUID and
// one without by its object number, and the page's tree entry is rebuilt.
TEST_F(AddChildTest, ControlsAddedSinceTheSaveStayWithASaveAndGoWhenThePagesChangesAreDiscarded) {
  box.m_nNextChildId = 7;
  ASSERT_EQ(Add(Entry("Button"), 10, 10), 1);
  // The argument 1 stands for a save: the button stays and merely leaves the list of added ids.
  // The call with 0 further down is the discard.
  box.DropUnsavedChildren(1);
  EXPECT_TRUE(box.m_addedIds.empty());
  ASSERT_EQ(Add(Entry("Slider"), 20, 20), 1);
  ASSERT_EQ(Add(Entry("Gauge"), 30, 30), 1);
  // The button took 7, so the two controls added after the save have 8 and 9.
  ASSERT_EQ(box.m_addedIds, (std::vector<int>{8, 9}));
  mySWF& slider = *box.Children()[1];
  // The slider gets a GUID and a join row and the gauge only an object number, so that each of the
  // two ways of forgetting is taken once.
  slider.Guid = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
  slider.PropertyRoot->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue("5");
  box.Children()[2]->KelvoObjectId = 3;
  page.calls.clear();
  box.DropUnsavedChildren(0);
  ASSERT_EQ(box.Children().size(), 1u);
  EXPECT_EQ(box.Children().front()->Name, "Button");
  EXPECT_TRUE(box.m_addedIds.empty());
  // The whole list is compared: "memory" comes before each control is forgotten, and the tree item
  // is rebuilt once, after both.
  EXPECT_EQ(page.calls, (std::vector<std::string>{"memory", "forget AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE", "memory",
                                                  "forget 3", "tree item"}));
  // The gauge was the last control added; its id must not stay selected once the child is gone.
  EXPECT_TRUE(std::find(box.m_selection.begin(), box.m_selection.end(), 9) == box.m_selection.end());
  // Nothing was added since: a second discard leaves the page alone.
  page.calls.clear();
  box.DropUnsavedChildren(0);
  EXPECT_EQ(box.Children().size(), 1u);
  EXPECT_TRUE(page.calls.empty());
}

}  // namespace
