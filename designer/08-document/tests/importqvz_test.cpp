// The project description of a compiled package read back into a project:
// the file as the compile writes it (UTF-16 with its byte-order mark) or
// with bytes before its first element, damaged files refused with the
// parser's place, single values, the pages and controls made, and each
// kind of row's text turned back into its value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tinyxml.h>

#include "document_test_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/importqvz.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"

namespace fs = std::filesystem;

namespace {

// Records what the reader tells its host.
class RecordingHost : public IImportQvzHost {
 public:
  void Output(const CString& line) override { lines.push_back(line.GetString()); }
  void SetProgressText(const CString& text) override { progress.push_back(text.GetString()); }
  // Every poll counts as one tick. With cancelAfter at 3 the first three polls answer no and the
  // fourth yes, and later ones keep answering yes.
  bool IsCancelled() override { return ++ticks > cancelAfter; }
  void CreatePage(CPrjDoc& project, const CString& name, bool subpage) override {
    made.push_back(std::string(subpage ? "subpage " : "page ") + name.GetString());
    // The base class makes the page; without this call the log would fill while the project stayed
    // empty.
    IImportQvzHost::CreatePage(project, name, subpage);
  }
  std::vector<std::string> lines, progress, made;
  int ticks = 0;
  // The default is so high that a test which doesn't set it is never cancelled.
  int cancelAfter = 1 << 30;
};

class ImportQvzTest : public doctest::DocumentTest {
 protected:
  // The base set-up runs first, because the lines below use its folder and context. The shipped
  // controls are copied into the test's own folder, so whatever a test does there leaves the
  // originals as they were.
  void SetUp() override {
    DocumentTest::SetUp();
    library = fs::path(File("controls"));
    fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
    context.richPages->systemControlsFolder = CString(library.string().c_str());
    // One fixed entry replaces the lookup of installed themes, so results don't depend on the
    // machine.
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    // The folder has to be set before LoadControls reads it.
    controls.SetFolder(0, library.string().c_str());
    controls.LoadControls();
    importer.SetHost(&host);
    importer.SetControlsManager(&controls);
  }
  // The shared context must not keep pointing at this test's folder, so the path is emptied before
  // the base class tears down.
  void TearDown() override {
    context.richPages->systemControlsFolder.Empty();
    DocumentTest::TearDown();
  }
  CString Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps \r\n and the zero bytes of UTF-16 as given. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before its path is handed back.
    std::ofstream(File(name), std::ios::binary) << bytes;
    return CString(File(name).c_str());
  }
  // Writes the mark FF FE and then each byte followed by a zero, low byte first. This is right for
  // characters up to U+00FF only: B0 becomes B0 00, the degree sign. UTF-8 text passed in would be
  // widened byte by byte and come out wrong.
  static std::string Utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (unsigned char c : text) {
      out += static_cast<char>(c);
      out += '\0';
    }
    return out;
  }

  fs::path library;
  CFlashCtrlMgr controls;
  RecordingHost host;
  // Declared last and so destroyed first, while the host and the controls manager it was given
  // still exist.
  CImportQvz importer;
};

TEST_F(ImportQvzTest, TheDescriptionIsReadAsTheCompileWritesItAndBytesBeforeItsFirstElementAreLeftOut) {
  const std::string xml = "<Norvane>\r\n<PanelType>DOC-KELVO</PanelType>\r\n</Norvane>\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain.xml", xml},
      {"banner.xml", "Compiled by Quorvel\r\n" + xml},
      {"utf8.xml", "\xEF\xBB\xBF" + xml},
      {"utf16.xml", Utf16(xml)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new reader for each case, so a value left from the previous file can't answer for this
    // one.
    CImportQvz reader;
    reader.SetHost(&host);
    ASSERT_EQ(reader.LoadXml(Write(c.name, c.bytes)), 1);
    EXPECT_EQ(reader.GetValue("PanelType"), "DOC-KELVO");
  }
  // Bytes before the first element are dropped quietly: none of the four files brings a line of
  // output.
  EXPECT_TRUE(host.lines.empty());
}

// A value beyond ASCII reaches the program in its code page, whichever
// encoding the description is in: UTF-8 by its declaration or mark, UTF-16
// by its mark; one without either is taken in the code page, as before.
TEST_F(ImportQvzTest, ADescriptionsTextsReachTheProgramInItsCodePage) {
  // The literal is split before the C because a hex escape takes every hex digit that follows, and
  // C is one.
  const std::string utf8 =
      "<Norvane>\n<PanelType>20 \xC2\xB0"
      "C</PanelType>\n</Norvane>\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"declared.xml", "<?xml version='1.0' encoding='utf-8' ?>\n" + utf8},
      {"declared-upper.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + utf8},
      {"marked.xml", "\xEF\xBB\xBF" + utf8},
      {"utf16.xml", Utf16("<Norvane>\n<PanelType>20 \xB0"
                          "C</PanelType>\n</Norvane>\n")},
      {"plain.xml",
       "<Norvane>\n<PanelType>20 \xB0"
       "C</PanelType>\n</Norvane>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImportQvz reader;
    reader.SetHost(&host);
    ASSERT_EQ(reader.LoadXml(Write(c.name, c.bytes)), 1);
    // All five files must end in the same single byte B0. UTF-8 holds the sign as C2 B0, so a text
    // passed on without conversion would show one byte too many.
    EXPECT_EQ(reader.GetValue("PanelType"), CString("20 \xB0"
                                                    "C"));
  }
  EXPECT_TRUE(host.lines.empty());
}

TEST_F(ImportQvzTest, ADamagedDescriptionIsRefusedWithTheParsersPlaceAndAMissingOneSilently) {
  // The Page opened on row 3 meets </Pages> on row 4. The first six characters agree with its end
  // tag </Page, and column 7 holds the s where the two part, which is the place reported.
  const CString damaged = Write("damaged.xml", "<Norvane>\n<Pages>\n<Page uid=\"1\">\n</Pages>\n</Norvane>\n");
  EXPECT_EQ(importer.LoadXml(damaged), 0);
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_EQ(host.lines[0],
            "File Read Error! : " + File("damaged.xml") + " Error reading end tag.. Examine code at Row=4 , Col=7.");
  host.lines.clear();
  // A missing file returns 0 without a line, whereas the empty file below returns 0 and adds one.
  // The single line counted at the end is therefore the empty file's.
  EXPECT_EQ(importer.LoadXml(CString(File("missing.xml").c_str())), 0);
  EXPECT_EQ(importer.LoadXml(Write("empty.xml", "")), 0);
  EXPECT_EQ(host.lines.size(), 1u) << "an empty file is no XML";
}

TEST_F(ImportQvzTest, ValuesAreTheFirstInDocumentOrderUnderTheWantedParent) {
  ASSERT_EQ(importer.LoadXml(Write("values.xml",
                                   "<Norvane><Info><PanelType>Project</PanelType></Info><PanelType>QLT-5000</PanelType>"
                                   "<Properties><PositionAndSize><Width>800</Width></PositionAndSize>"
                                   "<RotatedPositionAndSize><Width>480</Width></RotatedPositionAndSize></Properties>"
                                   "<Pages><Page uid=\"1\" Name=\"Main\" Kind=\"x\"/><Page uid=\"12\" Name=\"Twelve\"/>"
                                   "</Pages></Norvane>")),
            1);
  EXPECT_EQ(importer.GetValue("PanelType"), "QLT-5000") << "a PanelType of \"Project\" is passed over";
  // Two elements are called Width. Without a wanted parent the earlier one wins, 800 from
  // PositionAndSize.
  EXPECT_EQ(importer.GetValue("Width"), "800");
  // The wanted parent holds for one query only, so set it again before each value that needs it.
  importer.SetWantedParent("RotatedPositionAndSize");
  EXPECT_EQ(importer.GetValue("Width"), "480");
  EXPECT_EQ(importer.GetValue("Width"), "800") << "each query clears the wanted parent";
  // An element that isn't there reads as empty text, which a caller can't tell from an element
  // without content.
  EXPECT_EQ(importer.GetValue("PageCount"), "");
  // The first argument is looked for in the element's attribute text. Its quotes matter: uid="1"
  // doesn't match uid="12", and neither does uid="2" further down.
  const TiXmlElement* page = importer.FindElement("uid=\"1\"", "Page", 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CImportQvz::GetAttributeText(page), "uid=\"1\" Name=\"Main\" Kind=\"x\"");
  EXPECT_EQ(CImportQvz::GetAttributeText(importer.FindElement("uid=\"12\"", "Page", 1)), "uid=\"12\" Name=\"Twelve\"");
  EXPECT_EQ(importer.FindElement("uid=\"2\"", "Page", 1), nullptr);
  // An empty search text accepts any attributes, so the first Page in the document is returned.
  EXPECT_EQ(importer.FindElement("", "Page", 0), page);
  EXPECT_EQ(CImportQvz::GetAttributeText(nullptr), "");
}

// A package's description of three pages and a page without name: the
// pages and subpages made in order, the controls with their ids and
// places, the reference to the subpage, the first page.
const char* const kPages =
    "<Norvane>\n<PanelType>DOC-KELVO</PanelType>\n<FirstToLoad>2</FirstToLoad>\n<Page_Count>3</Page_Count>\n"
    "<Pages>\n"
    "<Page uid=\"1\" Name=\"Main\">\n<ControlName>Page</ControlName>\n<Children>\n"
    "<Child uid=\"3\"> <!-- Name [ Button ] -->\n<ControlName>Button</ControlName>\n<Properties>\n"
    "<PositionAndSize><Left>10</Left><Top>20</Top><Width>100</Width><Height>40</Height></PositionAndSize>\n"
    "<Label><![CDATA[<HTML ><FONT COLOR=\"#FF112233\">Go</FONT> <FONT COLOR=\"#445566\">on</FONT></HTML>]]></Label>\n"
    "<PressJoin>12</PressJoin>\n</Properties>\n</Child>\n"
    "<Child uid=\"4\"><ControlName>Dial</ControlName></Child>\n"
    "<Subpage uid=\"5\"> <!-- Name [ Keys ],Visible 1 -->\n"
    "<PositionAndSize><Left>50</Left><Top>60</Top><Width>200</Width><Height>100</Height></PositionAndSize>\n"
    "<Subpage>3</Subpage>\n<PageID>3</PageID>\n</Subpage>\n"
    "</Children>\n</Page>\n"
    "<Page uid=\"2\"><ObjectName>Lights</ObjectName><Children><Child uid=\"1\"><ControlName>Slider</ControlName>"
    "<Properties><Level>75%</Level></Properties></Child></Children></Page>\n"
    "<Page uid=\"3\" Name=\"Keys\"><IsSubpage>TRUE</IsSubpage></Page>\n"
    "<Page uid=\"0\"><Children><Child uid=\"1\"><ControlName>Button</ControlName></Child></Children></Page>\n"
    "</Pages>\n</Norvane>\n";

TEST_F(ImportQvzTest, PagesSubpagesAndTheirControlsAreMadeAndTheFirstPageIsChosen) {
  auto project = NewProject("Lobby.qvp", "DOC-KELVO");
  importer.SetProject(project.get());
  importer.SetImportFolder(CString(dir.path().string().c_str()));
  ASSERT_EQ(importer.LoadXml(Write("Environment.xml", Utf16(kPages))), 1);
  importer.ImportPages();
  // Pages come in document order. The second takes its name from ObjectName because it has no Name
  // attribute, the third is a subpage by its IsSubpage element, and the one with neither name is
  // not made at all.
  EXPECT_EQ(host.made, (std::vector<std::string>{"page Main", "page Lights", "subpage Keys"}));
  // The Controls Manager doesn't know Dial, so that child is skipped with a warning and the import
  // goes on.
  EXPECT_EQ(host.lines, (std::vector<std::string>{
                            "WARNING! SWF \" Dial \" not created! : Can't find this name in the Controls Manager."}));
  EXPECT_EQ(host.progress[0], "Creating Page \"Main\". Please wait...");
  // Progress gets a text for each page made, so index 2 belongs to the third, Keys.
  EXPECT_EQ(host.progress[2], "Creating Subpage \"Keys\". Please wait...");
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* keys = project->FindPageByName("Keys");
  ASSERT_TRUE(main && keys && project->FindPageByName("Lights"));
  EXPECT_TRUE(keys->IsSubpage());
  EXPECT_FALSE(main->IsSubpage());
  EXPECT_EQ(main->GetPageId(), 1);
  EXPECT_TRUE(main->IsModified());

  const auto& children = main->GetFlashContainer().Children();
  // Main lists three children; Dial was dropped, which leaves the button and the subpage reference
  // in their order.
  ASSERT_EQ(children.size(), 2u);
  const mySWF& button = *children[0];
  EXPECT_EQ(button.SwfId, 3);
  EXPECT_EQ(button.Name, "Button");
  // The file gives width and height, CRect wants right and bottom: 10 + 100 = 110 and 20 + 40 =
  // 60.
  EXPECT_EQ(CRect(button.Left, button.Top, button.Left + button.Width, button.Top + button.Height),
            CRect(10, 20, 110, 60));
  const CProperty* root = button.PropertyRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FindPropertyByName("PressJoin", 1)->GetValue(), "12");
  EXPECT_EQ(root->FindPropertyByName("Left", 1)->GetValue(), "10");
  // An HTML label's colours of eight digits lose their alpha part.
  EXPECT_EQ(root->FindPropertyByName("Label", 1)->GetValue(),
            "<HTML ><FONT COLOR=\"#112233\">Go</FONT> <FONT COLOR=\"#445566\">on</FONT></HTML>");
  // The property tree leads back to the control it belongs to.
  EXPECT_EQ(root->GetLinkedChild(), children[0].get());
  // The reference shows the subpage named by the page it gives the id of.
  const mySWF& reference = *children[1];
  EXPECT_EQ(reference.SwfId, 5);
  EXPECT_EQ(reference.IsSubpageRef, 1);
  EXPECT_EQ(reference.Name, "Keys");
  EXPECT_EQ(CPoint(reference.Left, reference.Top), CPoint(50, 60));
  // The file holds the number 3 here, the uid of Keys. The row must hold the name instead,
  // although Keys is described only after the page that refers to it.
  EXPECT_EQ(reference.PropertyRoot->FindPropertyByName("Subpage", 1)->GetValue(), "Keys");

  const mySWF& slider = *project->FindPageByName("Lights")->GetFlashContainer().Children().at(0);
  EXPECT_EQ(slider.PropertyRoot->FindPropertyByName("Level", 1)->GetValue(), "75") << "a percentage loses its %";
  // FirstToLoad is 2, a uid, and is turned into the name of that page.
  EXPECT_EQ(project->GetFirstPageName(), "Lights");

  // References are checked after all pages exist; Keys is found by name, so Main has no broken
  // one.
  project->CheckSubpageReferences();
  EXPECT_FALSE(main->HasBrokenReference());
}

TEST_F(ImportQvzTest, ACancelInTheProgressWindowEndsEveryWalk) {
  auto project = NewProject("Lobby.qvp", "DOC-KELVO");
  importer.SetProject(project.get());
  ASSERT_EQ(importer.LoadXml(Write("Environment.xml", kPages)), 1);
  // Set only after the file has loaded, so that the polls run out during ImportPages, before the
  // second page is made.
  host.cancelAfter = 3;
  importer.ImportPages();
  EXPECT_TRUE(importer.IsCancelled());
  EXPECT_EQ(project->FindPageByName("Lights"), nullptr);
  // The file does hold a PanelType, so the empty answer comes from the cancel, which outlasts the
  // walk it stopped.
  EXPECT_EQ(importer.GetValue("PanelType"), "") << "a cancelled reader answers nothing more";
}

// One row of each kind read from a control's element.
TEST_F(ImportQvzTest, EachKindOfRowTakesItsValueFromItsText) {
  auto project = NewProject("Lobby.qvp", "DOC-KELVO");
  // Both pages must exist and carry the names in the package's page list, since rows that hold a
  // page number are turned into a name: 2 becomes Menu.
  project->CreatePageItem("Main", FALSE);
  project->CreatePageItem("Menu", FALSE);
  importer.SetProject(project.get());
  fs::create_directories(File("pkg/swf/images"));
  fs::create_directories(File("pkg/swf/sounds"));
  // Three letters, not a picture: the row accepts the file without its content being a valid
  // image.
  std::ofstream(File("pkg/swf/images/lamp.png")) << "png";
  std::ofstream(File("pkg/swf/sounds/click.wav")) << "wav";
  importer.SetImportFolder(CString(File("pkg").c_str()));
  // Page rows take -1 as (Return) and 0 as (None). A text that can't be used leaves the row as it
  // was, which shows as "before": an empty flag, a colour that is no colour, a file that is
  // missing or outside the package. 0x102030 is read as red, green, blue: 16, 32, 48. The
  // eight-digit colour loses its first two digits only inside HTML; the same words as plain text
  // stay whole.
  const struct {
    const char* row;
    int kind;
    const char* text;
    const char* value;
  } cases[] = {
      {"PageFlip", 3, "2", "Menu"},
      {"ReleaseFlip", 3, "-1", "(Return)"},
      {"Target", 49, "1", "Main"},
      {"Gone", 4, "0", "(None)"},
      {"Graphic", 6, "images\\lamp.png", "lamp.png"},
      {"Outside", 6, "..\\..\\secret.png", "before"},
      {"Click", 47, "sounds\\click.wav", "click.wav"},
      {"Lost", 6, "images\\gone.png", "before"},
      {"Parameters", 10, "a,b", "a,b"},
      {"Blank", 16, "", "before"},
      {"Off", 16, "FALSE", "false"},
      {"On", 16, "yes", "true"},
      {"Level", 17, "40%", "40"},
      {"Fill", 39, "0x102030", "RGB(16,32,48)"},
      {"Stroke", 39, "RGB(1,2,3)", "RGB(1,2,3)"},
      {"Broken", 39, "blue", "before"},
      {"State", 42, "2", "2"},
      {"Text", 45, "<HTML ><FONT COLOR=\"#AABBCCDD\">x</FONT></HTML>",
       "<HTML ><FONT COLOR=\"#BBCCDD\">x</FONT></HTML>"},
      {"Plain", 45, "COLOR=\"#AABBCCDD\"", "COLOR=\"#AABBCCDD\""},
      {"Name", 2, "Lamp & Fan", "Lamp & Fan"},
  };
  // The text is XML: the ampersand and markup of a value are escaped.
  std::string escaped;
  for (const auto& c : cases) {
    std::string text;
    // Without escaping, the HTML rows would be parsed as child elements and the bare ampersand
    // would not be valid XML.
    TiXmlBase::EncodeString(c.text, &text);
    escaped += std::string("<") + c.row + ">" + text + "</" + c.row + ">";
  }
  const std::string xml =
      "<Norvane><Pages><Page uid=\"1\" Name=\"Main\"/><Page uid=\"2\" Name=\"Menu\"/></Pages><Child uid=\"7\">"
      "<Properties>" +
      escaped + "<PageFlip2>7</PageFlip2></Properties></Child></Norvane>";
  ASSERT_EQ(importer.LoadXml(Write("kinds.xml", xml)), 1);

  mySWF record;
  record.SwfId = 7;
  // Set before the root is made, because CreateRootProperty is given this page.
  record.PageItem = project->FindPageByName("Main");
  CProperty* root = record.CreateRootProperty(record.PageItem, "Button");
  CProperty* group = root->AddChildProperty("Properties", "Properties", 0, 0);
  // Each row starts with a known value, so one that was skipped can be told from one that was set
  // to empty text.
  for (const auto& c : cases) group->AddChildProperty(c.row, c.row, c.kind, 0)->SetValue("before");
  // The two names differ on purpose: the element PageFlip2 matches the second one, not the
  // displayed "Page Flip".
  CProperty* flip = group->AddChildProperty("Page Flip", "PageFlip2", 3, 0);
  importer.ReadProperties(root, importer.FindElement("", "Child", 0), &record);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(group->FindPropertyByName(c.row, 1)->GetValue(), c.value);
  }
  EXPECT_EQ(group->FindPropertyByName("Fill", 1)->GetColor(), RGB(16, 32, 48));
  // The row's value is the bare file name, while the full path is kept beside it, with the
  // package's backslashes turned into slashes.
  EXPECT_EQ(group->FindPropertyByName("Graphic", 1)->GetImagePath(), File("pkg/swf/images/lamp.png").c_str());
  // The rows Outside and Lost come later and fail, and neither replaces the path taken from
  // Graphic.
  EXPECT_EQ(record.ImagePath, File("pkg/swf/images/lamp.png").c_str());
  EXPECT_EQ(record.SoundFile, "click.wav");
  // The package lists pages 1 and 2 only. The number is kept behind a marker so that
  // ResolveImportedPageFlips can try it again later.
  EXPECT_EQ(flip->GetValue(), "~unresolved~:7") << "a page flip to a page the package lacks";
  // Only the two files bring warnings, in the order of their rows; the blank flag and the bad
  // colour are passed over in silence.
  EXPECT_EQ(host.lines,
            (std::vector<std::string>{
                "WARNING! The file \"..\\..\\secret.png\" named in the package lies outside it and is "
                "not added.",
                "WARNING! The graphic \"images\\gone.png\" named in the package was not added: it is not in "
                "the package or cannot be read."}));
}

TEST_F(ImportQvzTest, PageFlipsKeptAsNumbersNameTheirPagesAgain) {
  auto project = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = project->CreatePageItem("Main", FALSE);
  // A subpage is put between the two pages on purpose: number 2 must still give Menu, the second
  // full page, and not Popup.
  project->CreatePageItem("Popup", TRUE);
  project->CreatePageItem("Menu", FALSE);
  const struct {
    const char* stored;
    const char* value;
  } cases[] = {
      {"~unresolved~:-1", "(Return)"},  {"~unresolved~:2", "Menu"}, {"~unresolved~:9", "~unresolved~:9"},
      {"~unresolved~", "~unresolved~"}, {"Main", "Main"},
  };
  std::vector<CProperty*> flips;
  int id = 1;
  for (const auto& c : cases) {
    auto child = std::make_unique<mySWF>();
    child->SwfId = id++;
    child->PageItem = main;
    child->CreateRootProperty(main, "Button");
    // The pointer stays valid after the child is moved into the page below, because moving a
    // unique_ptr leaves the object where it is.
    flips.push_back(child->PropertyRoot->AddChildProperty("PageFlip", "PageFlip", 3, 0));
    flips.back()->SetValue(c.stored);
    main->GetFlashContainer().Children().push_back(std::move(child));
  }
  // -1 becomes (Return), and 9 fits no page, so its marker stays for another attempt. A marker
  // without a number and a value that is already a name, such as Main, are left untouched.
  project->ResolveImportedPageFlips();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(flips[i]->GetValue(), cases[i].value) << cases[i].stored;
}

}  // namespace
