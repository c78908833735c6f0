// The project documentation report: the XML of a small project byte for
// byte, the rules of the element tree (order, kinds, nesting, joins, hard
// keys) as a table of cases, the demo project checked against the element
// list, the stylesheet transform and its failures with their messages.
#include <tinyxml.h>

#include <map>

#include "compile_driver_support.h"
#include "qvcompile/docreport.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/gauge.h"
#include "qvui/msgbox.h"
#include "xmlcheck.h"

using qv::compile::CDocumentationReport;
using qv::compile::DocReportOptions;

namespace {

const std::string kShippedData = QV_SHIPPED_DATA;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DocReportTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return answer;
    });
    context.report = [this](const CString& text, UINT icon) {
      reports.push_back(text.GetString());
      icons.push_back(icon);
    };
    SetQuietMode(0);
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previous);
    CompileDriverTest::TearDown();
  }

  static CPanelPushButton* Button(CPrjItem* page, int join, const char* text) {
    auto* b = new CPanelPushButton(CRect(0, 0, 40, 20), TRUE);
    b->SetMainJoin(join);
    b->GetInactivePropState(0)->SetText(text);
    EXPECT_NE(page->AddObject(b), 0);
    return b;
  }
  static CSubObject* Reference(CPrjItem* page, CPrjItem* subpage, int digital, int analog, int serial) {
    auto* r = new CSubObject(CRect(0, 0, 80, 60), TRUE);
    r->SetSubpage(subpage);
    r->m_nDigitalOffset = digital;
    r->m_nAnalogOffset = analog;
    r->m_nSerialOffset = serial;
    EXPECT_NE(page->AddObject(r), 0);
    return r;
  }

  // The report's XML of the pages (every page when none are named).
  std::string Xml(CPrjDoc& doc, const DocReportOptions& options, bool joins, std::vector<CString> pages = {}) {
    if (pages.empty()) {
      CPrjDocIterator it(&doc);
      for (CPrjItem* p = it.GetFirstPage(); p; p = it.GetNextPage()) pages.push_back(p->GetPageName());
    }
    CDocumentationReport report(doc, options, CString("/opt/qv"));
    report.BuildXml(pages, CString(dir.file("Lobby.doc/Lobby.htm").c_str()), joins);
    return report.GetXmlText();
  }

  qv::ui::MessageBoxPresenter previous;
  // The questions the report asks (boxes) and what it reports to the
  // project's reporter (reports, their icons).
  std::vector<std::string> boxes;
  std::vector<std::string> reports;
  std::vector<UINT> icons;
  int answer = IDOK;
};

// The texts of every element with the name, in document order ("" for
// one without text), read from the text as written (a parser would drop
// the texts of one blank).
std::vector<std::string> Values(const std::string& xml, const char* name) {
  std::vector<std::string> out;
  const std::string open = std::string("<") + name;
  const std::string close = std::string("</") + name + ">";
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const size_t end = at + open.size();
    if (end >= xml.size() || (xml[end] != '>' && xml[end] != ' ')) continue;
    const size_t tagEnd = xml.find('>', end);
    if (xml[tagEnd - 1] == '/') {
      out.emplace_back();
      continue;
    }
    const size_t closing = xml.find(close, tagEnd);
    const std::string inner = xml.substr(tagEnd + 1, closing - tagEnd - 1);
    out.push_back(inner.find('<') == std::string::npos ? inner : std::string());
  }
  return out;
}

TEST_F(DocReportTest, TheXmlOfASmallProjectIsWrittenByteForByte) {
  auto doc = Project("QV-3500", {"Main", "*Pop"});
  CPrjData* data = doc->GetPrjData();
  data->m_strProjectText[0] = "Dealer & Co";
  data->m_strProjectText[1] = "Ann";
  data->m_strProjectText[2] = "Lobby";
  data->m_strProjectText[4] = "Two\r\nlines";
  data->m_strJobNumber = "J-7";
  CPrjItem* main = doc->FindPageByName("Main");
  CPrjItem* pop = doc->FindPageByName("Pop");
  main->GetPageData()->m_strDescription = "The first page";
  main->GetPageData()->GetJoin().SetNumber(9);
  CPanelPushButton* go = Button(main, 5, "Go\r\nthere|now");
  go->m_strPageFlip = "Lights";
  go->m_strExtraB = "tpl";
  go->SetDescription("A  button");
  auto* border = new CBorder(CRect(0, 0, 30, 30), TRUE);
  border->GetInactivePropState(0)->SetIndirectTextJoin(7);
  ASSERT_NE(main->AddObject(border), 0);
  main->GetDrawObjList()->AddTail(new CLine(CRect(0, 0, 30, 2), TRUE));  // lines are not listed
  Reference(main, pop, 100, 200, 300);
  Button(pop, 2, "In");

  DocReportOptions options;
  const std::string xml = Xml(*doc, options, true);
  const std::string expected =
      "<?xml version='1.0'?>\n"
      "<project>\n"
      "\t<logo>/opt/qv/LOGOGR.JPG</logo>\n"
      "\t<name>Lobby</name>\n"
      "\t<filename>Lobby.qvp</filename>\n"
      "\t<designer>Ann</designer>\n"
      "\t<job>J-7</job>\n"
      "\t<dealer>Dealer &amp; Co</dealer>\n"
      "\t<comments>Two&#x0D;&#x0A;lines</comments>\n"
      "\t<additional>1</additional>\n"
      "\t<page subpage=\"no\">\n"
      "\t\t<join>9</join>\n"
      "\t\t<name>Main</name>\n"
      "\t\t<description>The first page</description>\n"
      "\t\t<object>\n"
      "\t\t\t<join>5</join>\n"
      "\t\t\t<type>Button</type>\n"
      "\t\t\t<theme>None</theme>\n"
      "\t\t\t<text>Go there now</text>\n"
      "\t\t\t<color>blue</color>\n"
      "\t\t\t<font>Arial</font>\n"
      "\t\t\t<description>A  button</description>\n"
      "\t\t\t<templatedata>tpl</templatedata>\n"
      "\t\t\t<flip>Lights</flip>\n"
      "\t\t\t<mode>\n"
      "\t\t\t\t<indirecttext>0</indirecttext>\n"
      "\t\t\t\t<scrolltext>0</scrolltext>\n"
      "\t\t\t\t<analog>0</analog>\n"
      "\t\t\t\t<modenumber>0</modenumber>\n"
      "\t\t\t\t<activity>0</activity>\n"
      "\t\t\t</mode>\n"
      "\t\t</object>\n";
  ASSERT_EQ(xml.substr(0, expected.size()), expected) << xml;
  // After the digital objects: the border (serial) with its state's join,
  // the reference and, nested, the subpage's button with the offset.
  EXPECT_EQ(Values(xml, "type"),
            (std::vector<std::string>{"Button", "Border", "Subpage Reference", "+Button", "Button"}));
  EXPECT_EQ(Values(xml, "join"), (std::vector<std::string>{"9", "5", "7", "0", "102", "0", "2"}));
  EXPECT_EQ(Values(xml, "color"), (std::vector<std::string>{"blue", "black", "blue", "blue", "blue"}));
  EXPECT_EQ(Values(xml, "text"), (std::vector<std::string>{"Go there now", "Border", "Pop", "In", "In"}));
  EXPECT_EQ(Values(xml, "flip"), (std::vector<std::string>{"Lights", " ", " ", "None", "None"}));
  EXPECT_NE(xml.find("<page subpage=\"yes\">\n\t\t<join>0</join>\n\t\t<name>Pop</name>\n\t\t<description />"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.substr(xml.size() - 11), "</project>\n");
}

// The XML declares no encoding, so it is UTF-8: the project's texts from
// its code page read back through an independent parser.
TEST_F(DocReportTest, TheXmlHoldsTheProjectsTextsInUtf8) {
  auto doc = Project("QV-3500", {"K\xFC"
                                 "che"});
  doc->GetPrjData()->m_strProjectText[2] = "Haus \x80";
  Button(doc->FindPageByName("K\xFC"
                             "che"),
         5,
         "20 \xB0"
         "C");
  const xmlcheck::Parsed xml(Xml(*doc, DocReportOptions{}, true));
  ASSERT_TRUE(xml.Ok()) << xml.Error();
  EXPECT_EQ(xml.Value("string(/project/name)"), "Haus \xE2\x82\xAC");
  EXPECT_EQ(xml.Value("string(//page/name)"),
            "K\xC3\xBC"
            "che");
  EXPECT_EQ(xml.Value("string(//object/text)"),
            "20 \xC2\xB0"
            "C");
}

// The rules of the listing, one project and one expectation per case.
TEST_F(DocReportTest, ObjectsAreListedByKindJoinOrderAndNesting) {
  struct Case {
    const char* what;
    std::function<void(CPrjDoc&)> build;
    DocReportOptions options;
    bool joins;
    std::vector<CString> pages;  // none: every page
    const char* element;
    std::vector<std::string> values;
  };
  DocReportOptions noDigital;
  noDigital.digital = false;
  DocReportOptions noThemes;
  noThemes.themeStyle = false;
  DocReportOptions graphics;
  graphics.graphics = true;
  const std::vector<Case> cases = {
      {"two objects with one join come out in reverse page order",
       [](CPrjDoc& d) {
         CPrjItem* m = d.FindPageByName("Main");
         Button(m, 4, "first");
         Button(m, 4, "second");
         Button(m, 1, "low");
       },
       {},
       true,
       {},
       "text",
       {"low", "second", "first"}},
      {"a reference inside a subpage is followed with its own offsets, one + each",
       [](CPrjDoc& d) {
         CPrjItem* m = d.FindPageByName("Main");
         CPrjItem* a = d.FindPageByName("A");
         CPrjItem* b = d.FindPageByName("B");
         Reference(m, a, 10, 0, 0);
         Button(a, 1, "in a");
         Reference(a, b, 20, 0, 0);
         Button(b, 2, "in b");
       },
       {},
       true,
       {"Main"},
       "join",
       {"0", "0", "11", "0", "22"}},
      {"an object of a kind whose option is off is not listed, nested or not",
       [](CPrjDoc& d) {
         CPrjItem* m = d.FindPageByName("Main");
         Button(m, 1, "out");
         Reference(m, d.FindPageByName("A"), 0, 0, 0);
         Button(d.FindPageByName("A"), 2, "nested out");
       },
       noDigital,
       false,
       {"Main"},
       "type",
       {"Subpage Reference"}},
      {"without join numbers neither pages nor objects carry a join",
       [](CPrjDoc& d) { Button(d.FindPageByName("Main"), 3, "x"); },
       {},
       false,
       {},
       "join",
       {}},
      {"a reference without a subpage is written without a nested listing",
       [](CPrjDoc& d) { Reference(d.FindPageByName("Main"), nullptr, 5, 5, 5); },
       {},
       true,
       {"Main"},
       "type",
       {"Subpage Reference"}},
      {"a hidden reference lists no objects of its subpage",
       [](CPrjDoc& d) {
         Reference(d.FindPageByName("Main"), d.FindPageByName("A"), 0, 0, 0)->m_bVisible = 0;
         Button(d.FindPageByName("A"), 1, "hidden");
       },
       {},
       true,
       {"Main"},
       "type",
       {"Subpage Reference"}},
      {"a subpage that refers to itself is listed once",
       [](CPrjDoc& d) {
         Reference(d.FindPageByName("Main"), d.FindPageByName("A"), 0, 0, 0);
         Reference(d.FindPageByName("A"), d.FindPageByName("A"), 0, 0, 0);
       },
       {},
       true,
       {"Main"},
       "type",
       {"Subpage Reference", "+Subpage Reference"}},
      {"the theme element follows its option; an object without a style says None",
       [](CPrjDoc& d) { Button(d.FindPageByName("Main"), 1, "x")->m_strThemeStyle = "Blue"; },
       {},
       true,
       {"Main"},
       "theme",
       {"Blue"}},
      {"no theme element with the option off",
       [](CPrjDoc& d) { Button(d.FindPageByName("Main"), 1, "x"); },
       noThemes,
       true,
       {"Main"},
       "theme",
       {}},
      {"analog kinds write their main join; a line is not listed",
       [](CPrjDoc& d) {
         CPrjItem* m = d.FindPageByName("Main");
         auto* g = new CPanelGauge(CRect(0, 0, 20, 80), TRUE);
         g->SetMainJoin(12);
         ASSERT_NE(m->AddObject(g), 0);
         m->GetDrawObjList()->AddTail(new CLine(CRect(0, 0, 9, 2), TRUE));
       },
       {},
       true,
       {"Main"},
       "color",
       {"red"}},
      {"a page list that names no page leaves the eight fixed children only",
       [](CPrjDoc& d) { Button(d.FindPageByName("Main"), 1, "x"); },
       {},
       true,
       {"Nowhere"},
       "page",
       {}},
      {"a page's picture is named after it, the separators of a folder path left out",
       [](CPrjDoc& d) { d.FindPageByName("Main")->GetPageData()->m_strName = "Floor/Main"; },
       graphics,
       false,
       {},
       "graphic",
       {"Floor_Main.JPG", "A.JPG", "B.JPG"}},
      {"pages are matched without regard to case, in the project's order",
       [](CPrjDoc&) {},
       {},
       false,
       {"b", "MAIN"},
       "name",
       {"", "Main", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = Project("QV-3500", {"Main", "*A", "*B"});
    c.build(*doc);
    const std::string xml = Xml(*doc, c.options, c.joins, c.pages);
    EXPECT_EQ(Values(xml, c.element), c.values) << xml;
  }
}

TEST_F(DocReportTest, HardKeysOfAPageAreListedUpToThePanelsCount) {
  auto doc = Project("QLT-5000", {"Main", "*Pop"});
  // The panel's six keys, in the order the device database lists them.
  const std::vector<std::string> names = {"Menu", "Up", "Down", "Left", "Right", "Power"};
  const int keys = pnlGetMaxHardKeysForPanel("QLT-5000");
  ASSERT_EQ(keys, static_cast<int>(names.size()));
  CPrjItem* main = doc->FindPageByName("Main");
  HardKeyArray& array = main->GetPageData()->m_hardKeys;
  ASSERT_EQ(static_cast<int>(array.size()), keys);
  array[0]->m_strJoin = "";
  array[0]->m_strPageFlip = "Lights\r\nnow";
  array[1]->m_strJoin = "17";
  array[1]->m_strTemplateData = "a|b";
  const std::string xml = Xml(*doc, {}, true);
  const auto buttons = Values(xml, "Button");
  ASSERT_EQ(buttons, names) << "subpages list no keys";
  EXPECT_EQ(Values(xml, "HardKeysJoin")[0], " ");
  EXPECT_EQ(Values(xml, "HardKeysJoin")[1], "17");
  EXPECT_EQ(Values(xml, "PageFlip")[0], "Lights now");
  EXPECT_EQ(Values(xml, "HardTemplateData")[1], "a b");
}

TEST(DocReportTexts, CleaningPathsAndEncodings) {
  const std::pair<const char*, const char*> cleaned[] = {
      {"", ""},         {"a\r\nb", "a b"},  {"\nlead", "lead"}, {"a|b", "a b"},
      {"a \nb", "a b"}, {"a||\n|b", "a b"}, {"a\rb", "ab"},     {"end\n", "end "},
  };
  for (const auto& [in, out] : cleaned) EXPECT_EQ(CDocumentationReport::CleanText(in), CString(out)) << in;
  const std::pair<const char*, const char*> reports[] = {
      {"/p/Demo.qvp", "/p/Demo.doc/Demo.htm"},
      {"/p/My Room.v2.qvp", "/p/My Room.v2.doc/My Room.v2.htm"},
      {"/p/NoExtension", ""},
  };
  for (const auto& [in, out] : reports) EXPECT_EQ(CDocumentationReport::ReportPathFor(in), CString(out)) << in;
  EXPECT_EQ(CDocumentationReport::XmlPathFor("/p/Demo.doc/Demo.htm"), CString("/p/Demo.doc/Demo.xml"));
  const std::pair<const char*, const char*> encodings[] = {
      {"text/html; charset=UTF-8", "UTF-8"},
      {"text/html", "UTF-16"},
      {"=latin1", "UTF-16"},
      {"", "UTF-16"},
      {"a=b=c", "b=c"},
  };
  for (const auto& [in, out] : encodings)
    EXPECT_EQ(CDocumentationReport::EncodingOfContentType(in), CString(out)) << in;
}

// The element list of the report, checked on every element of a report
// of the demo project (every kind of object, subpage references, hard
// keys where the panel has them, pictures with the graphics option): the
// fixed children of the project, then one page element for each page
// named, in their order.
void CheckElementTree(const TiXmlElement* project, bool joins, bool themes, const std::vector<std::string>& pageNames) {
  auto names = [](const TiXmlElement* e) {
    std::vector<std::string> out;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) out.push_back(c->ValueStr());
    return out;
  };
  std::vector<std::string> top = {"logo", "name", "filename", "designer", "job", "dealer", "comments", "additional"};
  top.insert(top.end(), pageNames.size(), "page");
  EXPECT_EQ(names(project), top);
  std::vector<std::string> pagesNamed;
  for (const TiXmlElement* page = project->FirstChildElement("page"); page; page = page->NextSiblingElement("page")) {
    const TiXmlElement* name = page->FirstChildElement("name");
    pagesNamed.push_back(name && name->GetText() ? name->GetText() : "");
    const char* sub = page->Attribute("subpage");
    ASSERT_TRUE(sub && (std::string(sub) == "yes" || std::string(sub) == "no"));
    std::vector<std::string> children = names(page);
    std::vector<std::string> head = {"name", "description", "graphic"};
    if (joins) head.insert(head.begin(), "join");
    ASSERT_GE(children.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(children.begin(), children.begin() + static_cast<long>(head.size())), head);
    const TiXmlElement* graphic = page->FirstChildElement("graphic");
    EXPECT_TRUE(graphic->Attribute("width") && graphic->Attribute("height"));
    bool keys = false;
    for (size_t i = head.size(); i < children.size(); ++i) {
      if (children[i] == "HardKeys") {
        keys = true;
      } else {
        EXPECT_TRUE(children[i] == "object" && !keys) << children[i] << " after the hard keys";
      }
    }
    if (keys) {
      EXPECT_EQ(std::string(sub), "no");
    }
    for (const TiXmlElement* o = page->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
      std::vector<std::string> expected = {"type",        "text",         "color", "font",
                                           "description", "templatedata", "flip",  "mode"};
      if (themes) expected.insert(expected.begin() + 1, "theme");
      if (joins) expected.insert(expected.begin(), "join");
      EXPECT_EQ(names(o), expected);
      EXPECT_EQ(names(o->FirstChildElement("mode")),
                (std::vector<std::string>{"indirecttext", "scrolltext", "analog", "modenumber", "activity"}));
      const std::string colour = o->FirstChildElement("color")->GetText();
      EXPECT_TRUE(colour == "blue" || colour == "red" || colour == "black") << colour;
    }
    for (const TiXmlElement* k = page->FirstChildElement("HardKeys"); k; k = k->NextSiblingElement("HardKeys"))
      EXPECT_EQ(names(k), (std::vector<std::string>{"Button", "HardKeysJoin", "PageFlip", "HardTemplateData"}));
  }
  EXPECT_EQ(pagesNamed, pageNames);
}

// Every kind the object factory makes, one on a page: the report lists it
// by the class of the object made, under that class's type name, in the
// colour of its kind, or leaves it out. Type id 8 makes a push button (as
// 1 and 20 do), so it is listed as a digital "Button", not as the "Image"
// that the type-name table holds for class id 8.
TEST_F(DocReportTest, EveryFactoryKindIsListedUnderItsClasssNameAndColourOrLeftOut) {
  const std::map<int, std::pair<std::string, std::string>> listed = {
      {1, {"Button", "blue"}},    {2, {"Border", "black"}},       {6, {"Gauge", "red"}},
      {7, {"Slider", "red"}},     {8, {"Button", "blue"}},        {10, {"Subpage Reference", "blue"}},
      {11, {"Legend", "blue"}},   {12, {"Digital Gauge", "red"}}, {14, {"Timer", "red"}},
      {16, {"Percent", "red"}},   {17, {"Slider", "red"}},        {18, {"Gauge", "red"}},
      {20, {"Button", "blue"}},   {23, {"Video Window", "blue"}}, {24, {"RGB Video Window", "blue"}},
      {27, {"Hex Gauge", "red"}},
  };
  for (int typeId : qv::demo::FactoryTypeIds()) {
    SCOPED_TRACE(typeId);
    auto doc = Project("QLT-5000", {"Main"});
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(typeId, TRUE, 10, 10, 60, 40);
    ASSERT_NE(object, nullptr);
    object->SetMainJoin(7);
    doc->FindPageByName("Main")->GetDrawObjList()->AddTail(object);
    const std::string xml = Xml(*doc, DocReportOptions{}, true);
    const auto row = listed.find(typeId);
    if (row == listed.end()) {
      EXPECT_TRUE(Values(xml, "object").empty()) << xml;
      continue;
    }
    EXPECT_EQ(Values(xml, "type"), std::vector<std::string>{row->second.first}) << xml;
    EXPECT_EQ(Values(xml, "color"), std::vector<std::string>{row->second.second}) << xml;
  }
}

TEST_F(DocReportTest, TheDemoProjectsReportFollowsTheElementListAndBecomesHtml) {
  EXPECT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  auto doc = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(doc->NewProjectOfType(CString(dir.file("Demo.qvp").c_str()), "QLT-5000"));
  qv::demo::BuildDemoProject(*doc);
  DocReportOptions options;
  options.graphics = true;
  const CString report = CDocumentationReport::ReportPathFor(CString(dir.file("Demo.qvp").c_str()));
  std::vector<CString> pages;
  CPrjDocIterator it(doc.get());
  for (CPrjItem* p = it.GetFirstPage(); p; p = it.GetNextPage()) pages.push_back(p->GetPageName());
  CDocumentationReport builder(*doc, options, CString(kShippedData.c_str()));
  ASSERT_EQ(builder.Build(pages, report, true), 0) << (boxes.empty() ? "" : boxes.front());
  EXPECT_TRUE(boxes.empty());
  const std::string xml = ReadText(dir.file("Demo.doc/Demo.xml"));
  TiXmlDocument parsed;
  parsed.Parse(xml.c_str());
  ASSERT_FALSE(parsed.Error()) << parsed.ErrorDesc();
  // The panel's system bar and page-group indicator come before the demo's
  // pages, which follow in the order they were made.
  CheckElementTree(parsed.RootElement(), true, true,
                   {"System Bar", "PageGroupIndicator", "Main", "Lights", "Settings", "Volume Popup", "Keypad", "Media",
                    "Rooms", "Room Controls"});
  // The objects each page lists: those with a digital, analog or serial
  // join and the subpage references, each reference followed by its
  // subpage's objects. The system bar's and the indicator's objects have
  // none; Main: the digital kinds 1, 8, 11, 20, 23 and 24, the eight analog
  // kinds, the border and the keypad's reference with its 12 keys; Lights:
  // 2 buttons, 4 variants and the mode button, the popup's reference and
  // its gauge; Settings: 3 sliders, 2 timers, 2 digital gauges, 2 hex gauges,
  // 2 levels, the legend, the border, 5 gauges and 2 sliders; the popup's
  // gauge; the keypad's 12 keys; Media: the two video windows; Rooms: 3
  // buttons and the references of the room controls (2 buttons) and the
  // keypad (12 keys); the room controls' 2 buttons.
  std::vector<int> objects;
  for (const TiXmlElement* page = parsed.RootElement()->FirstChildElement("page"); page;
       page = page->NextSiblingElement("page")) {
    int count = 0;
    for (const TiXmlElement* o = page->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) ++count;
    objects.push_back(count);
  }
  EXPECT_EQ(objects, (std::vector<int>{0, 0, 28, 9, 20, 1, 12, 2, 19, 2}));
  // Each page's picture lies beside the report under the name it gives.
  for (const std::string& picture : Values(xml, "graphic"))
    EXPECT_TRUE(fs::exists(dir.file("Demo.doc/" + picture))) << picture;
  const std::string html = ReadText(dir.file("Demo.doc/Demo.htm"));
  EXPECT_EQ(html.rfind("<?xml version='1.0' encoding='UTF-8'?>\n", 0), 0u) << html.substr(0, 80);
  EXPECT_NE(html.find("<html>"), std::string::npos);
  for (const CString& page : pages) EXPECT_NE(html.find(page.GetString()), std::string::npos) << page.GetString();
}

TEST_F(DocReportTest, TransformFailuresSayWhatWentWrongAndLeaveTheXml) {
  auto doc = Project("QV-3500", {"Main"});
  Button(doc->FindPageByName("Main"), 1, "x");
  const CString report = CDocumentationReport::ReportPathFor(CString(dir.file("Lobby.qvp").c_str()));
  fs::create_directories(dir.file("Lobby.doc"));

  // No stylesheet where the program looks: the XML is there, no HTML.
  fs::create_directories(dir.file("empty"));
  {
    CDocumentationReport r(*doc, {}, CString(dir.file("empty").c_str()));
    EXPECT_EQ(r.Build({"Main"}, report, true), -2);
  }
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(reports, (std::vector<std::string>{dir.file("empty") + "/quorvel.xsl not found in expected location"}));
  EXPECT_EQ(icons, std::vector<UINT>{MB_OK});
  EXPECT_TRUE(fs::exists(dir.file("Lobby.doc/Lobby.xml")));
  EXPECT_FALSE(fs::exists(dir.file("Lobby.doc/Lobby.htm")));

  // A stylesheet whose META names no encoding declares UTF-16.
  boxes.clear();
  reports.clear();
  fs::create_directories(dir.file("plain"));
  std::ofstream(dir.file("plain/quorvel.xsl"))
      << "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:template match='/'><html><META content='text/html'/><body><xsl:value-of select='project/name'/>"
         "</body></html></xsl:template></xsl:stylesheet>";
  {
    CDocumentationReport r(*doc, {}, CString(dir.file("plain").c_str()));
    EXPECT_EQ(r.Build({"Main"}, report, true), 0);
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(ReadText(dir.file("Lobby.doc/Lobby.htm")).rfind("<?xml version='1.0' encoding='UTF-16'?>\n", 0), 0u);

  // An existing report is kept when the designer declines to overwrite it.
  answer = IDNO;
  {
    CDocumentationReport r(*doc, {}, CString(dir.file("plain").c_str()));
    EXPECT_EQ(r.Build({"Main"}, report, true), -1);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "The report file " + dir.file("Lobby.doc/Lobby.htm") + " already exists. Do you wish to overwrite it ?\n");
  EXPECT_TRUE(fs::exists(dir.file("Lobby.doc/Lobby.htm")));

  // An XML file that cannot be written.
  boxes.clear();
  answer = IDYES;
  fs::remove(dir.file("Lobby.doc/Lobby.xml"));
  fs::create_directories(dir.file("Lobby.doc/Lobby.xml"));
  {
    CDocumentationReport r(*doc, {}, CString(dir.file("plain").c_str()));
    EXPECT_EQ(r.Build({"Main"}, report, true), -1);
  }
  // The overwrite question is asked; the failure is reported.
  EXPECT_EQ(boxes, (std::vector<std::string>{"The report file " + dir.file("Lobby.doc/Lobby.htm") +
                                             " already exists. Do you wish to overwrite it ?\n"}));
  EXPECT_EQ(reports, (std::vector<std::string>{"Couldn't create " + dir.file("Lobby.doc/Lobby.xml") +
                                               ". File in use by another application or disk full."}));

  // An HTML report that cannot be written.
  boxes.clear();
  reports.clear();
  fs::remove(dir.file("Lobby.doc/Lobby.xml"));
  fs::create_directories(dir.file("Lobby.doc/Lobby.htm"));
  {
    CDocumentationReport r(*doc, {}, CString(dir.file("plain").c_str()));
    r.BuildXml({"Main"}, report, true);
    ASSERT_EQ(r.SaveXml(report), 0);
    EXPECT_EQ(r.Transform(report), -1);
  }
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(reports, (std::vector<std::string>{"Couldn't create " + dir.file("Lobby.doc/Lobby.htm") +
                                               ".  File in use by another application,  disk full, or stylesheet "
                                               "invalid."}));
}

}  // namespace
