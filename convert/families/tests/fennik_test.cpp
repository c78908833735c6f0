// The Fennik family: every control kind's XML in the current and the 1.0.8
// format against golden XML written out from the format, compared element
// by element after parsing; the application, resource and manifest files;
// the archive read by an independent zip reader.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "qvconvert/fennik.h"
#include "qvcore/byteorder.h"
#include "qvpanelcaps/database.h"
#include "qvzip/zip.h"
#include "ftest.h"
#include "vtest.h"

namespace fs = std::filesystem;

namespace {

using ftest::Entry;
using ftest::FixedTime;
using ftest::Font;
using ftest::ReadFile;

// ---- XML comparison ----

std::string Describe(const TiXmlElement* e) {
  // Attribute values come out decoded and unescaped, because the text goes into failure messages
  // and is not parsed again.
  std::string s = "<" + std::string(e->Value());
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    s += " " + std::string(a->Name()) + "='" + a->Value() + "'";
  return s + ">";
}

// TinyXML's GetText gives null unless the first child is a text node, so absent text and empty
// text compare as equal, and text that follows a child element does not count.
std::string TextOf(const TiXmlElement* e) { return e->GetText() ? e->GetText() : ""; }

// The first difference between two elements, "" when they are equal:
// name, attributes (as a set), text and child elements in order.
std::string Diff(const TiXmlElement* want, const TiXmlElement* got, const std::string& path) {
  // The path grows by one name per level, so a message starts like "/Wrap/Control/VisualStyles:
  // ...". The wanted name is used, which keeps the path readable when the other element is
  // missing.
  const std::string here = path + "/" + want->Value();
  // Null arrives here when the compared side ran out of siblings, or when the caller had no root
  // element to pass. The check must come before the first use of got.
  if (!got) return here + ": missing";
  if (std::string(want->Value()) != got->Value()) return here + ": got " + Describe(got);
  // Maps sort the attributes by name, so the order in which the converter wrote them does not
  // matter, while a missing, extra or changed one makes the maps unequal.
  std::map<std::string, std::string> a, b;
  for (const TiXmlAttribute* x = want->FirstAttribute(); x; x = x->Next()) a[x->Name()] = x->Value();
  for (const TiXmlAttribute* x = got->FirstAttribute(); x; x = x->Next()) b[x->Name()] = x->Value();
  if (a != b) return here + ": want " + Describe(want) + " got " + Describe(got);
  if (TextOf(want) != TextOf(got)) return here + ": text '" + TextOf(want) + "' got '" + TextOf(got) + "'";
  // Children are paired by position. Two swapped siblings are therefore reported as a difference
  // in name, attributes or content, not matched up with each other.
  const TiXmlElement* w = want->FirstChildElement();
  const TiXmlElement* g = got->FirstChildElement();
  for (; w; w = w->NextSiblingElement(), g = g ? g->NextSiblingElement() : nullptr) {
    const std::string d = Diff(w, g, here);
    // The first difference ends the walk, so later differences in the same document stay hidden
    // until this one is gone.
    if (!d.empty()) return d;
  }
  // The loop ends when the wanted children run out. A g that is still set then is a child the
  // golden XML does not have; only the first such child is named.
  if (g) return here + ": extra " + Describe(g);
  return {};
}

// Parsing errors do not throw. They stay in the returned document, and the caller has to ask
// Error(). The document owns its elements, so pointers taken from it are valid only as long as it
// lives.
std::unique_ptr<TiXmlDocument> Parse(const std::string& text) {
  auto doc = std::make_unique<TiXmlDocument>();
  doc->Parse(text.c_str());
  return doc;
}

// Golden XML: the format's own literals (single quotes) inside a wrapper.
std::string Compare(const std::string& golden, const TiXmlElement* gotParent, const char* skipAttr = nullptr) {
  // A golden string may hold several sibling controls, as the slider does, or none, while an XML
  // document needs one root. The wrapper gives it that root, and the same name is used for the
  // compared side.
  auto want = Parse("<Wrap>" + golden + "</Wrap>");
  // A typing error in a golden string is reported as such here, rather than as a confusing
  // difference in the converter's output.
  if (want->Error()) return std::string("golden XML does not parse: ") + want->ErrorDesc();
  // The controls of the parent (hard buttons and the page's own elements
  // left out).
  TiXmlElement wrap("Wrap");
  // A null parent counts as a parent without children, so the wrapper stays empty and equals just
  // an empty golden string.
  for (const TiXmlElement* e = gotParent ? gotParent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
    if (std::string(e->Value()) != "Control") continue;
    // Attribute() gives null when the attribute is absent, so any value of skipAttr leaves the
    // control out. With "HardButtonID" this removes the hard buttons that the page adds to the
    // controls under test.
    if (skipAttr && e->Attribute(skipAttr)) continue;
    // InsertEndChild stores a copy, so the document under test is unchanged and the local wrapper
    // owns what it holds.
    wrap.InsertEndChild(*e);
  }
  return Diff(want->RootElement(), &wrap, "");
}

// Returns the entry names of the archive, one per line with a final newline. Sorting in the C
// locale orders by byte value, so capitals come before small letters and the order of entries in
// the zip has no effect on the expected string.
std::string PythonListing(const std::string& archive) {
  const std::string cmd =
      "python3 -c \"import sys,zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
      "print(i.filename)\" '" +
      archive + "' | LC_ALL=C sort";
  // The result stays empty when the command cannot be started or prints nothing, which no expected
  // listing equals.
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the command to end; its exit status is not used, as a failed listing shows
    // in the text that the callers compare.
    pclose(p);
  }
  return out;
}

// Holds what one compile needs: a temporary directory, a message sink, and the project with its
// page. Tests either go through CompilePage or, when they need other page settings or several
// pages, drive the conversion objects themselves.
class Fennik : public ::testing::Test {
 protected:
  // The panel names used below, such as FNK-TEST and FNK-OLD, must be known before the first call
  // to pnlSetCurrentPanelType, so the panels are set up before each test body runs.
  void SetUp() override { ftest::UsePanels(dir); }
  // Resets the panel library after each test, so that a database opened by one test, as in the
  // size limit test, does not carry over to the next.
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  // Compiles one page "Main" (and optionally the subpage "Popup") with the
  // controls the function adds; returns the end result.
  int CompilePage(const char* panel, const std::function<void(CFennikPageConversion&)>& controls,
                  const std::function<void(CFennikProjectConversion&)>& setup = {}) {
    // EXPECT is used because an ASSERT macro contains a plain return and does not compile in a
    // function that returns a value. An unknown panel name is reported and the compile still goes
    // on.
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    // A new project replaces the previous one, so a test can call this function in a loop without
    // texts, fonts or images keeping their numbers from the last round. It remains a member after
    // the return, because a test may still ask it for GetArchiveSize.
    project = std::make_unique<CFennikProjectConversion>();
    project->SetCompileSink(&sink);
    // The clock is fixed so that dates and build stamps in the output are the same on every run,
    // for example 20091105093007.
    project->SetClock(FixedTime);
    project->SetProjectName(dir.file("Out/Show.zip").c_str());
    project->SetTarget(panel);
    project->SetPanelType(pnlGetPanelType(""));
    project->SetPanelSize(SIZE{480, 320});
    project->SetPageCountTotal(1);
    project->SetCompileDialog(0);
    // Appears again as ToolVersion 4200 in the golden application file.
    project->SetVersion(4200);
    // The extra setup runs after the defaults, so it can replace them, and before
    // BeginConvertProject, so its values are in place when the conversion starts.
    if (setup) setup(*project);
    // -1 marks a project that could not be started. It differs from the 0 that EndConvertProject
    // gives for a refused compile, so tests that expect 0 also check that the failure came at the
    // end.
    if (!project->BeginConvertProject()) return -1;
    // The page is built with a raw pointer to the project, so the project has to exist first and
    // outlive it.
    page = std::make_unique<CFennikPageConversion>(project.get());
    // The name decides the entry Main.xml in the current format, and it is the RootPage of the
    // application file.
    page->SetName("Main");
    page->SetPageWidth(480);
    page->SetPageHeight(320);
    // Colours are given with red in the lowest byte, so 0x0000FF is pure red and would be written
    // as R='1' G='0' B='0'.
    page->SetBackgroundColor(0x0000FF);
    page->BeginConvertPage();
    // The controls are added between BeginConvertPage and Convert, so a callback finds an open
    // page and each control writes itself when its own Convert is called.
    controls(*page);
    page->Convert();
    page->EndConvertPage();
    // Destroys the page before the project is closed, so it no longer holds its pointer when the
    // caller later replaces the project.
    page.reset();
    return project->EndConvertProject();
  }

  // Must stay the same path as the one CompilePage gives to SetProjectName; the manifest is looked
  // up beside it as Show_Manifest.xml.
  std::string Archive() const { return dir.file("Out/Show.zip"); }
  std::unique_ptr<TiXmlDocument> PageXml(const char* name = "Main.xml") { return Parse(Entry(Archive(), name)); }
  // The page's own Control element (current format).
  static const TiXmlElement* PageControl(const TiXmlDocument& doc) {
    // The page element sits directly under the File root, and the controls under test are its
    // children. A document without a root gives null, which Compare accepts.
    return doc.RootElement() ? doc.RootElement()->FirstChildElement("Control") : nullptr;
  }
  // The page's element in the 1.0.8 application file.
  const TiXmlElement* OldPage(const TiXmlDocument& doc) {
    // In this format the page is a Control next to the Application element, not inside it, so the
    // first Control under the root is the page.
    return doc.RootElement() ? doc.RootElement()->FirstChildElement("Control") : nullptr;
  }

  // Members are destroyed in reverse order: page, project, sink, directory. The order matters
  // because the page points to the project and the project points to the sink.
  qvtest::TempDir dir;
  vtest::Sink sink;
  std::unique_ptr<CFennikProjectConversion> project;
  std::unique_ptr<CFennikPageConversion> page;
};

// Left, top, right and bottom. The golden sizes follow as differences: 110 - 10 = 100 wide and 60
// - 20 = 40 high.
const RECT kRect{10, 20, 110, 60};
// kRect in the current format. The parser drops the difference in spacing inside tags, so the
// literals need not match the output byte for byte.
const char* kPos = "<Position Units='Pixels' X='10' Y='20' /><Size Units='Pixels' Width='100' Height='40' />";
// What the converter writes for a state whose face was left at its defaults: flat and black, with
// colour parts from 0 to 1.
const char* kFace0 = "<Face Type='2D' Contrast='25' Depth='0'><Color R='0' G='0' B='0' A='1' /></Face>";
// A state without text still gets a Text element carrying font and alignment. It has no Id,
// because there is no string in the resource file to refer to.
const char* kText0 = "<Text FontId='1' Alignment='TopLeft' Wrap='False'><Color R='0' G='0' B='0' A='1' /></Text>";
// kRect in the 1.0.8 format, where each number has an element of its own with the unit as the
// attribute name.
const char* kOldPos =
    "<Position><X Pixels='10'/><Y Pixels='20'/></Position>"
    "<Size><Width Pixels='100'/><Height Pixels='40'/></Size>";

// Checks the checker, since every golden test below relies on it: if Diff missed a kind of
// difference, those tests would pass without proving anything.
TEST(FennikGolden, TheComparisonSeesEveryKindOfDifference) {
  auto got = Parse("<Page><Control Type='Button' Name='A'><Text Id='1'>x</Text></Control></Page>");
  // Points into the document held by got, which therefore has to stay alive for the whole test.
  const TiXmlElement* page = got->RootElement();
  // The same attributes in another order must count as equal.
  EXPECT_EQ(Compare("<Control Name='A' Type='Button'><Text Id='1'>x</Text></Control>", page), "");
  // The next lines change one thing at a time: an attribute value, then the text, then a wanted
  // child that is missing.
  EXPECT_NE(Compare("<Control Type='Button' Name='B'><Text Id='1'>x</Text></Control>", page), "");
  EXPECT_NE(Compare("<Control Type='Button' Name='A'><Text Id='1'>y</Text></Control>", page), "");
  EXPECT_NE(Compare("<Control Type='Button' Name='A'><Text Id='1'>x</Text><Face/></Control>", page), "");
  // Here the golden side is the shorter one, so the difference is found by the check for extra
  // children after the loop.
  EXPECT_NE(Compare("<Control Type='Button' Name='A'></Control>", page), "");
  // An empty golden string must not accept a page that has a control. The 1.0.8 tests depend on
  // this for the kinds that should leave nothing behind.
  EXPECT_NE(Compare("", page), "");
}

// ---- the current format, one kind at a time ----

struct KindCase {
  // Shown in the failure trace, and used by OldKinds as the key for finding the matching add
  // function.
  const char* name;
  // Runs while the page is open. It builds the control, sets its properties and converts it; the
  // conversion object is local and gone before the page is closed.
  std::function<void(CFennikPageConversion&, qvtest::TempDir&)> add;
  // The expected sibling controls in output order, without a common root. Empty means that no
  // control may appear.
  std::string golden;
};

std::vector<KindCase> CurrentKinds() {
  std::vector<KindCase> cases;
  cases.push_back({"text",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikTextConversion c(&p, 1);
                     c.SetPosition(kRect);
                     CPanelControlState* s = c.GetInactiveState(0);
                     // The string itself does not appear in the page's golden XML, just its number
                     // Id='1'. Texts are kept in the resource file, and the page refers to them.
                     s->SetText("A & <B>");
                     s->SetTextColor(0xFFFFFF);
                     // A negative height, as in a Windows LOGFONT, means character height, so -20
                     // becomes Size='20' in the font resource.
                     s->SetFont(Font("Arial", -20, 700));
                     // Alignment number 4 comes out as CenterCenter, whereas a state that sets
                     // none has TopLeft.
                     s->SetTextJustify(static_cast<JUSTIFICATION>(4));
                     s->SetWordWrappedFlag(1);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Text' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>"
                       "<Text Id='1' FontId='1' Alignment='CenterCenter' Wrap='True'><Color R='1' G='1' B='1' A='1' "
                       "/></Text></VisualStyle></VisualStyles></Control>"});
  cases.push_back({"button",
                   [](CFennikPageConversion& p, qvtest::TempDir& d) {
                     // The state receives a raw pointer, and this lambda returns before the
                     // project is closed and the archive written. A static keeps the picture alive
                     // that long. It is made anew on each run, because each test has its own
                     // directory.
                     static std::unique_ptr<CImageResource> lamp;
                     lamp = vtest::MakeImage(d.file("Lamp & Fan.png"), 20, 10, true);
                     lamp->Load();
                     CFennikButtonConversion c(&p, 1, 1);
                     c.SetPosition(kRect);
                     c.SetObjectName("Power");
                     // The join gives three things in the current format: the State binding and a
                     // command pair that sends True on touch down and False on touch up, each with
                     // Id 5.
                     c.SetJoin(5);
                     c.SetPageJumpName("Lights");
                     c.SetJumpEffectType(2);
                     // Durations are given in hundredths of a second and written in seconds in the
                     // current format: 150 becomes 1.5.
                     c.SetJumpEffectDuration(150);
                     auto* s = static_cast<CPanelButtonState*>(c.GetInactiveState(0));
                     s->SetStyle(1);
                     // Red is the lowest byte: 0xFF8000 has red 0, green 0x80 = 128 and blue 255.
                     // The golden green is 128 / 255 = 0.501961, and the 1.0.8 format writes 128
                     // unchanged.
                     s->SetFaceColor(0xFF8000);
                     // The frame number becomes the thickness, and the frame style selects the
                     // type: style 1 gives Neon here, style 2 gives Raised in the border case.
                     s->SetFrame(2);
                     s->SetFrameStyle(1);
                     // Colour flag 4 adds Flag='Video' to the frame's colour. Without a flag, as
                     // in the border case, the attribute is left out.
                     s->SetFrameColorFlag(4);
                     s->SetImageName("C:\\art\\Lamp & Fan.png");
                     s->SetImageRes(lamp.get());
                     // The transparent colour is written because its flag is set on the next line.
                     // It gets A='0' where the ordinary colours have full alpha.
                     s->SetTransparentColor(0x00FF00);
                     s->SetTransparentColorFlag(1);
                     // In page coordinates. The 1.0.8 format writes it relative to the control at
                     // 10,20: 12 - 10 = 2 and 24 - 20 = 4, with size 20 by 10. The current
                     // format's golden XML carries no image position.
                     s->SetImagePosition(RECT{12, 24, 32, 34});
                     // With -1 the Image element has no FillMode attribute; the image case below
                     // sets 2 and gets one.
                     s->SetGraphicFillMode(-1);
                     // The active state becomes the element with State='1'. Its text is the first
                     // one of the project and therefore gets Id 1, although it is set on the
                     // second state.
                     auto* a = static_cast<CPanelButtonState*>(c.GetActiveState(0));
                     a->SetFaceColor(0x0000FF);
                     a->SetText("On");
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Power' KeyClick='True'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>"
                       "<Face Type='3D' Contrast='25' Depth='0'><Color R='0' G='0.501961' B='1' A='1' /></Face>"
                       "<Frame Tpye='Neon' Contrast='0' Thickness='2'><Color R='0' G='0' B='0' A='1' Flag='Video' "
                       "/></Frame>"
                       "<Image Id='1' Alpha='1'><TransparentColor R='0' G='1' B='0' A='0' /></Image>"
                       "</VisualStyle><VisualStyle State='1' Mode='0'>"
                       "<Face Type='2D' Contrast='25' Depth='0'><Color R='1' G='0' B='0' A='1' /></Face>"
                       "<Text Id='1' FontId='1' Alignment='TopLeft' Wrap='False'><Color R='0' G='0' B='0' A='1' "
                       "/></Text></VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='5' Type='Digital' Property='State'/></Bindings>"
                       "<Commands><Command Action='TouchDown' Id='5' Type='Digital' Value='True' />"
                       "<Command Action='TouchUp' Id='5' Type='Digital' Value='False' />"
                       "<Command Action='TouchDown' PageFlip='Lights' Transition='2' TransitionDuration='1.5' />"
                       "</Commands></Control>"});
  cases.push_back({"time",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikTimeConversion c(&p, 1);
                     c.SetPosition(kRect);
                     c.SetJoin(5);
                     // Display hour 1 is written as Timer Format='0'. The join goes to an analog
                     // Mode binding here, not to the digital State binding of a button.
                     static_cast<CPanelTimeState*>(c.GetInactiveState(0))->SetDisplayHour(1);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Gauge' Name='TimerGauge' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='6' Signed='False'>"
                       "<Timer Format='0' /></Format>" +
                       kFace0 + kText0 +
                       "</VisualStyle></VisualStyles><Bindings><Binding Id='5' Type='Analog' "
                       "Property='Mode'/></Bindings></Control>"});
  cases.push_back({"digital gauge",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikDigitalGaugeConversion c(&p, 1);
                     c.SetPosition(kRect);
                     // No join is set, so the golden XML has no Bindings element at all instead of
                     // an empty one.
                     auto* s = static_cast<CPanelDigitalGaugeState*>(c.GetInactiveState(0));
                     s->SetDecimalDigit(2);
                     s->SetDigit(3);
                     s->SetSignedFeedbackFlag(1);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Gauge' Name='DigitalGauge' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='3' Signed='True'>"
                       "<Digital DecimalPosition='2' Digits='3' /></Format>" +
                       kFace0 + kText0 + "</VisualStyle></VisualStyles></Control>"});
  cases.push_back({"hex gauge",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikHexGaugeConversion c(&p, 1);
                     c.SetPosition(kRect);
                     auto* s = static_cast<CPanelHexGaugeState*>(c.GetInactiveState(0));
                     s->SetPrefix0x(1);
                     // The digit setting is written one higher for this gauge: 3 becomes
                     // Digits='4'. The digital gauge above writes its 3 unchanged.
                     s->SetDigit(3);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Gauge' Name='HexGauge' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='5' Signed='False'>"
                       "<Hex Prefix='0x' Suffix='' Digits='4' /></Format>" +
                       kFace0 + kText0 + "</VisualStyle></VisualStyles></Control>"});
  cases.push_back({"percent",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikPercentConversion c(&p, 1);
                     c.SetPosition(kRect);
                     auto* s = static_cast<CPanelPercentState*>(c.GetInactiveState(0));
                     // Range, decimal digits and symbol flag map one to one to Range, Precision
                     // and Symbol. As no join is set, there is no Bindings element.
                     s->SetRange(100);
                     s->SetDecimalDigit(2);
                     s->SetDisplayPercentSymbol(1);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Gauge' Name='PercentGauge' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='4' Signed='False'>"
                       "<Percent Range='100' Precision='2' Symbol='True'/></Format>" +
                       kFace0 + kText0 + "</VisualStyle></VisualStyles></Control>"});
  cases.push_back({"video",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikVideoConversion c(&p, 1, 1);
                     c.SetPosition(kRect);
                     // The address does not show up in the page element, which refers to the video
                     // as Id='1'. The ampersand must not upset the files on the way.
                     c.SetURLPath("http://cam/a&b");
                     // Only the height gets a join, so there is a single Height binding. The
                     // golden XML also fixes the order of the states: State 1 with the face comes
                     // before State 0 with the video, and Diff compares in order.
                     c.SetJoinHeight(12);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Video' Name='Video' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='1'>" + kFace0 +
                       "</VisualStyle><VisualStyle State='0'><Video Id='1' /></VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='12' Type='Analog' Property='Height'/></Bindings></Control>"});
  cases.push_back({"slider",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     // One slider becomes two controls at the same place: a button as the
                     // backdrop, then the slider itself. The backdrop has to come first, as the
                     // comparison follows the order of the elements.
                     CFennikSliderConversion c(&p, 1);
                     c.SetPosition(kRect);
                     // The analog join drives the position: a Mode binding plus commands for touch
                     // down and for analog feedback, all with Id 7.
                     c.SetJoin(7);
                     // The digital join reports the touch: a State binding and a True/False
                     // command pair with Id 3, placed after the analog entries.
                     c.SetDigitalJoin(3);
                     c.SetSpringReturned(1);
                     c.SetSuppressKeyClick(1);
                     auto* s = static_cast<CPanelSliderState*>(c.GetInactiveState(0));
                     // The two colours end up in different controls: the gauge colour is the face
                     // of the backdrop, the indicator colour the face of the slider.
                     s->SetGaugeColor(0xFF8000);
                     s->SetIndicatorColor(0x0000FF);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='SliderBackdrop' KeyClick='True'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>"
                       "<Face Type='2D' Contrast='25' Depth='0'><Color R='0' G='0.501961' B='1' A='1' /></Face>" +
                       kText0 + "</VisualStyle></VisualStyles></Control>" +
                       "<Control Type='Slider' Name='Slider' KeyClick='False'>" + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='2' Signed='False'>"
                       "<Slider Direction='0' SpringReturn='True' SignedTouch='False' /></Format>"
                       "<Face Type='2D' Contrast='25' Depth='0'><Color R='1' G='0' B='0' A='1' /></Face>" +
                       kText0 +
                       "</VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='7' Type='Analog' Property='Mode'/>"
                       "<Binding Id='3' Type='Digital' Property='State'/></Bindings>"
                       "<Commands><Command Action='TouchDown' Id='7' Type='Analog' />"
                       "<Command Action='AnalogFeedback' Id='7' Type='Analog' Value='Mode' />"
                       "<Command Action='TouchDown' Id='3' Type='Digital' Value='True' />"
                       "<Command Action='TouchUp' Id='3' Type='Digital' Value='False' /></Commands></Control>"});
  cases.push_back({"analog gauge (styled line)",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     // This line style yields three controls: the backdrop and two sliders at the
                     // same place. The first slider has direction 0 and the gauge's own join 7,
                     // the second has direction 3 and the next join, 8.
                     CFennikAnalogGaugeConversion c(&p, 1);
                     c.SetPosition(kRect);
                     c.SetJoin(7);
                     auto* s = static_cast<CPanelAnalogGaugeState*>(c.GetInactiveState(0));
                     // Line instead of bar, together with the line style below, is what leads to
                     // Format Type='1' and the Thickness attribute taken from the line thickness.
                     s->SetBarOrLine(1);
                     s->SetLineStyle(1);
                     s->SetLineThickness(4);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='GaugeBackdrop' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>" + kFace0 + kText0 +
                       "</VisualStyle></VisualStyles></Control>" +
                       "<Control Type='Slider' Name='Analog Gauge' KeyClick='False'>" + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='1' Signed='False' "
                       "Thickness='4'><Slider Direction='0' /></Format>" +
                       kFace0 + kText0 +
                       "</VisualStyle></VisualStyles><Bindings><Binding Id='7' Type='Analog' Property='Mode'/>"
                       "</Bindings></Control>" +
                       "<Control Type='Slider' Name='Analog Gauge' KeyClick='False'>" + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'><Format Type='1' Signed='False' "
                       "Thickness='4'><Slider Direction='3' /></Format>" +
                       kFace0 + kText0 +
                       "</VisualStyle></VisualStyles><Bindings><Binding Id='8' Type='Analog' Property='Mode'/>"
                       "</Bindings></Control>"});
  cases.push_back({"image",
                   [](CFennikPageConversion& p, qvtest::TempDir& d) {
                     static std::unique_ptr<CImageResource> logo;
                     logo = vtest::MakeImage(d.file("Logo.png"), 20, 10, true);
                     logo->Load();
                     CFennikImageConversion c(&p, 1);
                     c.SetPosition(kRect);
                     auto* s = static_cast<CPanelImageState*>(c.GetInactiveState(0));
                     s->SetImageRes(logo.get());
                     s->SetResName("Logo.png");
                     // The serial join becomes a Path binding and the analog join a
                     // DynamicGraphicError command. Both sit inside the Image element, not at the
                     // end of the control.
                     s->SetGraphicSerialJoin(4);
                     s->SetGraphicAnalogJoin(6);
                     s->SetRefreshRate(30);
                     s->SetGraphicFillMode(2);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Image' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>"
                       "<Image Id='1' Alpha='1' RefreshRate='30' FillMode='2'>"
                       "<Bindings><Binding Id='4' Type='Serial' Property='Path'/></Bindings>"
                       "<Commands><Command Action='DynamicGraphicError' Id='6' Type='Analog' /></Commands>"
                       "</Image></VisualStyle></VisualStyles></Control>"});
  cases.push_back({"animation",
                   [](CFennikPageConversion& p, qvtest::TempDir& d) {
                     static std::unique_ptr<CImageResource> f1, f2;
                     f1 = vtest::MakeImage(d.file("f1.png"), 8, 8, true);
                     f2 = vtest::MakeImage(d.file("f2.bmp"), 8, 8, false);
                     // The arrays are static because the state is given raw pointers and the
                     // compile goes on after this lambda has returned. The count passed is 2, so
                     // the null in the third place lies behind the counted frames.
                     static CImageResource* frames[3];
                     frames[0] = f1.get();
                     frames[1] = f2.get();
                     frames[2] = nullptr;
                     // Writable arrays, because the names are passed as char* and string literals
                     // do not convert to that in C++.
                     static char n1[] = "f1.png", n2[] = "f2.bmp";
                     static char* names[] = {n1, n2};
                     CFennikAnimationConversion c(&p, 1);
                     c.SetPosition(kRect);
                     c.SetJoin(9);
                     // The frames belong to the active state, yet the golden styles carry
                     // State='0'. The frame number goes into Mode, 0 and 1, and the analog join 9
                     // selects among them.
                     auto* s = static_cast<CPanelAnimationState*>(c.GetActiveState(0));
                     s->SetFileNameArray(names, 2);
                     s->SetNumberOfBitmaps(2);
                     s->SetBitmapResArray(frames, 2);
                     s->SetGraphicFillMode(-1);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Animation' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle  Mode='0' State='0'><Image Id='1' Alpha='1' /></VisualStyle>"
                       "<VisualStyle  Mode='1' State='0'><Image Id='2' Alpha='1' /></VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='9' Type='Analog' Property='Mode'/></Bindings></Control>"});
  cases.push_back({"subpage reference",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikSubPageRefConversion c(&p, 1);
                     c.SetPosition(kRect);
                     c.SetJoin(11);
                     // Show and hide each have an effect number and a speed. The speed 50 is
                     // divided to 0.5 seconds, while the hide speed -1 is a special value and is
                     // written as -1, not as -0.01.
                     c.SetIniTransitionEffect(1);
                     c.SetTransitionSpeedIni(50);
                     c.SetFinalTransitionEffect(2);
                     c.SetTransitionSpeedFinal(-1);
                     auto* s = static_cast<CPanelSubPageRefState*>(c.GetInactiveState(0));
                     s->SetSourcePageName("Popup");
                     // Three different offsets, so that mixing up the digital, analog and serial
                     // one would show.
                     s->SetDigitalOffset(1);
                     s->SetAnalogOffset(2);
                     s->SetSerialOffset(3);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Subpage' SubPageShowTransition='1' SubPageShowTransitionDuration='0.5' "
                               "SubPageHideTransition='2' SubPageHideTransitionDuration='-1' Name='Subref' "
                               "Reference='Popup'>") +
                       kPos +
                       "<Offsets Digital='1' Analog='2' Serial='3' />"
                       "<Bindings><Binding Id='11' Type='Digital' Property='Visible'/></Bindings></Control>"});
  cases.push_back({"line",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikLineConversion c(&p, 1);
                     // The ends are written in reverse: X='110' is the second point and X2='10'
                     // the first.
                     const POINT points[2] = {{10, 20}, {110, 20}};
                     c.SetNumPoints(2);
                     c.SetPoints(points, 2);
                     const POINT other[2] = {{0, 0}, {5, 5}};
                     c.SetPoints(other, 2);  // the first points stay
                     // One unit above and two below the line, so its top is 19. The golden Y='20'
                     // shows that the element takes its place from the points and not from this
                     // rectangle.
                     c.SetPosition(RECT{10, 19, 110, 22});
                     static_cast<CPanelLineState*>(c.GetInactiveState(0))->SetLineThickness(3);
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Line' Name='Line' KeyClick='False'>"
                               "<Position Units='Pixels' X='110' X2='10' Y='20' Y2='20' />"
                               "<Size Units='Pixels' Width='3' /><VisualStyle>") +
                       kFace0 + "</VisualStyle></Control>"});
  cases.push_back({"list with an item",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     {
                       // Converting the list opens its ContentArea and leaves it open, so that
                       // controls converted next land inside it until ScriptObjectDone is called.
                       CFennikScriptConversion list(&p, 1);
                       list.SetPosition(kRect);
                       list.SetOrientation(1);
                       EXPECT_EQ(list.Convert(), 1);
                     }
                     // The item is placed by the page's list position, not by its own rectangle:
                     // the golden XML has X='0' Y='40' where kRect would give 10 and 20. Its size
                     // still comes from kRect.
                     p.SetListObjectXPos(0);
                     p.SetListObjectYPos(40);
                     {
                       CFennikTextConversion item(&p, 1);
                       item.SetPosition(kRect);
                       // This flag marks the control as an item of the open list and has to be set
                       // before Convert.
                       item.SetScriptChildFlag(1);
                       EXPECT_EQ(item.Convert(), 1);
                     }
                     // Closes the list's elements; without it the page XML would not be
                     // well-formed. It also sets the list position back to 0, so a later list
                     // starts from the top.
                     p.ScriptObjectDone();
                     EXPECT_EQ(p.GetListObjectYPos(), 0);
                   },
                   std::string("<Control Type='ScrollableArea' Name='List'>") + kPos +
                       "<ContentArea Orientation='1'><Control Type='Button' Name='Text' KeyClick='False'>"
                       "<Position Units='Pixels' X='0' Y='40' /><Size Units='Pixels' Width='100' Height='40' />"
                       "<VisualStyles><VisualStyle State='0' Mode='0'>" +
                       kText0 + "</VisualStyle></VisualStyles></Control></ContentArea></Control>"});
  cases.push_back({"border",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikBorderConversion c(&p, 1);
                     c.SetPosition(kRect);
                     CPanelControlState* s = c.GetInactiveState(0);
                     // Frame 1 gives Thickness='1' and style 2 gives the type Raised.
                     s->SetFrame(1);
                     s->SetFrameStyle(2);
                     s->SetText("Hi");
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Border' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>" + kFace0 +
                       "<Frame Tpye='Raised' Contrast='0' Thickness='1'><Color R='0' G='0' B='0' A='1' /></Frame>"
                       "<Text Id='1' FontId='1' Alignment='TopLeft' Wrap='False'><Color R='0' G='0' B='0' A='1' "
                       "/></Text></VisualStyle></VisualStyles></Control>"});
  cases.push_back({"legend",
                   [](CFennikPageConversion& p, qvtest::TempDir&) {
                     CFennikLegendConversion c(&p, 1, 1);
                     c.SetPosition(kRect);
                     c.SetJoin(17);
                     // Two different texts get Ids 1 and 2 in the order of the states. Both use
                     // the default font, so both refer to FontId 1.
                     c.GetInactiveState(0)->SetText("Off");
                     c.GetActiveState(0)->SetText("On");
                     EXPECT_EQ(c.Convert(), 1);
                   },
                   std::string("<Control Type='Button' Name='Legend' KeyClick='False'>") + kPos +
                       "<VisualStyles><VisualStyle State='0' Mode='0'>" + kFace0 +
                       "<Text Id='1' FontId='1' Alignment='TopLeft' Wrap='False'><Color R='0' G='0' B='0' A='1' "
                       "/></Text></VisualStyle><VisualStyle State='1' Mode='0'>" +
                       kFace0 +
                       "<Text Id='2' FontId='1' Alignment='TopLeft' Wrap='False'><Color R='0' G='0' B='0' A='1' "
                       "/></Text></VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='17' Type='Digital' Property='State'/></Bindings></Control>"});
  return cases;
}

// Compiles each entry of the table as a project of its own, so each golden string can count its
// texts, fonts and images from 1.
TEST_F(Fennik, EveryControlKindWritesItsCurrentFormatElement) {
  for (const KindCase& c : CurrentKinds()) {
    SCOPED_TRACE(c.name);
    // The sink is shared by all rounds. Clearing it makes sure that a message shown on failure
    // belongs to the current kind.
    sink.messages.clear();
    ASSERT_EQ(CompilePage("FNK-TEST", [&](CFennikPageConversion& p) { c.add(p, dir); }), 1)
        << (sink.messages.empty() ? "" : sink.messages.back().text);
    auto doc = PageXml();
    // Checked apart from the comparison, so a page that is not well-formed is reported with the
    // parser's reason.
    ASSERT_FALSE(doc->Error()) << doc->ErrorDesc();
    EXPECT_EQ(Compare(c.golden, PageControl(*doc), "HardButtonID"), "");
  }
}

// ---- the 1.0.8 format ----

std::vector<KindCase> OldKinds() {
  // Takes the control setups from CurrentKinds and pairs them with 1.0.8 golden XML, so both
  // formats are tested with exactly the same input.
  std::vector<KindCase> cases;
  const std::vector<KindCase> all = CurrentKinds();
  auto find = [&](const char* name) {
    // The name must match an entry of CurrentKinds exactly. The function is returned as a copy, so
    // the cases stay usable after the local table is gone.
    return std::find_if(all.begin(), all.end(), [&](const KindCase& k) { return std::string(k.name) == name; })->add;
  };
  // Text of a state that sets none: no Id, as in the current format. In this format font,
  // alignment and wrap are child elements instead of attributes.
  const std::string text0 =
      "<Text><Color A='255' R='0' G='0' B='0'/><Font Id='1'/><Alignment>TopLeft</Alignment>"
      "<Wrap>False</Wrap></Text>";
  // Colour parts are whole numbers from 0 to 255 here, with alpha first; the current format writes
  // fractions from 0 to 1.
  const std::string face0 = "<Face Type='2D' Contrast='25' Depth='0'><Color A='255' R='0' G='0' B='0'/></Face>";
  cases.push_back({"text", find("text"),
                   std::string("<Control Name='Text' KeyClick='False'>") + kOldPos +
                       "<Type>Button</Type><Control><VisualStyle><Text Id='1'><Color A='255' R='255' G='255' "
                       "B='255'/><Font Id='1'/><Alignment>CenterCenter</Alignment><Wrap>True</Wrap></Text>"
                       "</VisualStyle></Control></Control>"});
  // Each state is a nested Control with its own commands. The page flip is repeated in both and
  // carries no transition, and the join's command has Value False for the inactive and True for
  // the active state. Unlike the current format, the inactive state also gets a Text element.
  cases.push_back({"button", find("button"),
                   std::string("<Control Name='Power' KeyClick='True'>") + kOldPos +
                       "<Type>Button</Type>"
                       "<Control><VisualStyle><Face Type='3D' Contrast='25' Depth='0'><Color A='255' R='0' G='128' "
                       "B='255'/></Face><Frame Tpye='Neon' Contrast='0' Thickness='2'><Color A='255' R='0' G='0' "
                       "B='0' Flag='Video'/></Frame>" +
                       text0 +
                       "<Image Id='1' Alpha='255'><Position><X>2</X><Y>4</Y></Position><Size><Width>20</Width>"
                       "<Height>10</Height></Size><TransparentColor A='0' R='0' G='255' B='0'/></Image>"
                       "</VisualStyle><Commands><Command Id='0' Type='PageFlip' Value='Lights'/>"
                       "<Command Id='5' Type='DigitalPress' Name='State' Value='False'/></Commands></Control>"
                       "<Control><VisualStyle><Face Type='2D' Contrast='25' Depth='0'><Color A='255' R='255' G='0' "
                       "B='0'/></Face><Text Id='1'><Color A='255' R='0' G='0' B='0'/><Font Id='1'/>"
                       "<Alignment>TopLeft</Alignment><Wrap>False</Wrap></Text></VisualStyle>"
                       "<Commands><Command Id='0' Type='PageFlip' Value='Lights'/>"
                       "<Command Id='5' Type='DigitalPress' Name='State' Value='True'/></Commands></Control>"
                       "</Control>"});
  // The setup gives the picture no position, so the control's rectangle 10,20 with 100 by 40 is
  // written. Fill mode 2 appears as AspectRatio='False', and the joins become commands inside the
  // VisualStyle.
  cases.push_back({"image", find("image"),
                   std::string("<Control Name='Image' KeyClick='False'>") + kOldPos +
                       "<Type>Button</Type><Control><VisualStyle><Image Id='1' Alpha='255' RefreshRate='30' "
                       "AspectRatio='False'><Position><X>10</X><Y>20</Y></Position><Size><Width>100</Width>"
                       "<Height>40</Height></Size></Image><Commands>"
                       "<Command Id='4' Type='Serial' Name='DynamicGraphic' Value='False'/>"
                       "<Command Id='6' Type='AnalogFeedback' Name='DynamicGraphicError' Value='False'/>"
                       "</Commands></VisualStyle></Control></Control>"});
  // One nested Control per frame. The analog join 9 is repeated in each, and Value tells at which
  // number, 0 or 1, the frame is shown.
  cases.push_back({"animation", find("animation"),
                   std::string("<Control Name='Animation' KeyClick='False'>") + kOldPos +
                       "<Type>Button</Type>"
                       "<Control><VisualStyle><Image Id='1' Alpha='255'><Position><X>10</X><Y>20</Y></Position>"
                       "<Size><Width>100</Width><Height>40</Height></Size></Image></VisualStyle><Commands>"
                       "<Command Id='9' Type='AnalogFeedback' Name='Mode' Value='0'/></Commands></Control>"
                       "<Control><VisualStyle><Image Id='2' Alpha='255'><Position><X>10</X><Y>20</Y></Position>"
                       "<Size><Width>100</Width><Height>40</Height></Size></Image></VisualStyle><Commands>"
                       "<Command Id='9' Type='AnalogFeedback' Name='Mode' Value='1'/></Commands></Control>"
                       "</Control>"});
  // Effects are written as words: 1 becomes Fly In with Dissolve, 2 becomes Fly In with Top. The
  // durations stay as set, 50 and -1, without the division of the current format.
  cases.push_back({"subpage reference", find("subpage reference"),
                   std::string("<Control Name='Subref'>") + kOldPos +
                       "<Type Reference='Popup'>Subpage</Type><Offsets Digital='1' Analog='2' Serial='3'/>"
                       "<Control><VisualStyle><Effect><Type>Fly In</Type><Duration>50</Duration>"
                       "<Direction>Dissolve</Direction></Effect><Effect><Type>Fly In</Type><Duration>-1</Duration>"
                       "<Direction>Top</Direction></Effect></VisualStyle></Control>"
                       "<Commands><Command Id='11' Type='DigitalFeedback' Name='Mode'/></Commands></Control>"});
  // The ends are swapped as in the current format, and the line has a single VisualStyle directly
  // under its Control.
  cases.push_back({"line", find("line"),
                   "<Control Name='Line' KeyClick='False'><Position><X Pixels='110'/><X2 Pixels='10'/>"
                   "<Y Pixels='20'/><Y2 Pixels='20'/></Position><Size><Width Pixels='3'/></Size><Type>Line</Type>"
                   "<VisualStyle>" +
                       face0 + "</VisualStyle></Control>"});
  cases.push_back({"border", find("border"),
                   std::string("<Control Name='Border' KeyClick='False'>") + kOldPos +
                       "<Type>Button</Type><Control><VisualStyle>" + face0 +
                       "<Frame Tpye='Raised' Contrast='0' Thickness='1'><Color A='255' R='0' G='0' B='0'/></Frame>"
                       "<Text Id='1'><Color A='255' R='0' G='0' B='0'/><Font Id='1'/><Alignment>TopLeft</Alignment>"
                       "<Wrap>False</Wrap></Text></VisualStyle></Control></Control>"});
  // The text numbers 1 and 2 are the same as in the current format; the digital join appears once
  // per state with the value that selects it.
  cases.push_back({"legend", find("legend"),
                   std::string("<Control Name='Legend' KeyClick='False'>") + kOldPos +
                       "<Type>Button</Type><Control><VisualStyle>" + face0 +
                       "<Text Id='1'><Color A='255' R='0' G='0' B='0'/><Font Id='1'/><Alignment>TopLeft</Alignment>"
                       "<Wrap>False</Wrap></Text></VisualStyle><Commands><Command Id='17' Type='DigitalFeedback' "
                       "Name='State' Value='False'/></Commands></Control>"
                       "<Control><VisualStyle>" +
                       face0 +
                       "<Text Id='2'><Color A='255' R='0' G='0' B='0'/><Font Id='1'/><Alignment>TopLeft</Alignment>"
                       "<Wrap>False</Wrap></Text></VisualStyle><Commands><Command Id='17' Type='DigitalFeedback' "
                       "Name='State' Value='True'/></Commands></Control></Control>"});
  // The kinds without a 1.0.8 form leave nothing in the application file.
  for (const char* kind :
       {"time", "digital gauge", "hex gauge", "percent", "video", "slider", "analog gauge (styled line)"})
    cases.push_back({kind, find(kind), ""});
  return cases;
}

TEST_F(Fennik, EveryControlKindWritesItsOldFormatElementOrNothing) {
  // An empty golden string in the table means that the compile must succeed and the page must
  // still hold no control.
  for (const KindCase& c : OldKinds()) {
    SCOPED_TRACE(c.name);
    sink.messages.clear();
    ASSERT_EQ(CompilePage("FNK-OLD", [&](CFennikPageConversion& p) { c.add(p, dir); }), 1)
        << (sink.messages.empty() ? "" : sink.messages.back().text);
    // There is no separate page file in this format, so the controls are read from the application
    // file.
    auto doc = Parse(Entry(Archive(), "Show.xml"));
    ASSERT_FALSE(doc->Error()) << doc->ErrorDesc();
    EXPECT_EQ(Compare(c.golden, OldPage(*doc)), "");
  }
}

// ---- files of a compile ----

// Each picture goes into the archive in the format its name says, from the
// picture the resource holds in memory (a project read back from its file
// names no picture file on disk): the entries are decoded again.
TEST_F(Fennik, EachPictureIsArchivedInTheFormatItsNameSays) {
  struct PictureCase {
    // The name as the project gives it, possibly with a path, blanks or a capital extension.
    const char* resName;
    // The expected name in the archive: the directory is cut off, a blank becomes _20, and the
    // case is kept.
    const char* entry;
    // The format that the bytes must have. It can differ from the extension: a .pcx entry holds a
    // JPEG and a .tif entry a BMP.
    qv::image::Format format;
  };
  const PictureCase cases[] = {
      {"C:\\art\\Lamp.png", "Lamp.png", qv::image::Format::Png},
      {"My Pic.JPG", "My_20Pic.JPG", qv::image::Format::Jpeg},
      {"logo.pcx", "logo.pcx", qv::image::Format::Jpeg},
      {"wave.gif", "wave.gif", qv::image::Format::Gif},
      {"Wave.GIF", "Wave.GIF", qv::image::Format::Gif},
      {"icon.tif", "icon.tif", qv::image::Format::Bmp},
      {"plain.bmp", "plain.bmp", qv::image::Format::Bmp},
  };
  // Three plain colours, so a GIF palette can hold them exactly. The coloured row and the single
  // corner pixel make a flipped or shifted picture fail the comparison.
  qv::image::Image picture(6, 4, qv::image::Rgba{200, 10, 30, 255});
  for (int x = 0; x < 6; ++x) picture.SetPixel(x, 1, qv::image::Rgba{0, 128, 255, 255});
  picture.SetPixel(5, 3, qv::image::Rgba{255, 255, 0, 255});
  for (const char* panel : {"FNK-TEST", "FNK-OLD"}) {
    SCOPED_TRACE(panel);
    // Declared outside the callback, because the states hold raw pointers to the resources and the
    // project is closed after the callback has returned.
    std::vector<std::unique_ptr<CImageResource>> resources;
    for (size_t i = 0; i < std::size(cases); ++i) {
      // The resource names a file that does not exist: only its picture counts.
      resources.push_back(std::make_unique<CImageResource>(kImageResourceType, CString(dir.file("gone.png").c_str())));
      resources.back()->SetImage(picture);
    }
    // The second panel writes to the same path. Removing the first archive makes sure that an old
    // file cannot pass for a new one.
    fs::remove_all(dir.file("Out"));
    const int result = CompilePage(panel, [&](CFennikPageConversion& p) {
      for (size_t i = 0; i < std::size(cases); ++i) {
        CFennikImageConversion image(&p, 1);
        image.SetPosition(kRect);
        auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
        s->SetImageRes(resources[i].get());
        s->SetResName(cases[i].resName);
        // The return value is not looked at here, since an error on any picture makes the result
        // of the whole compile differ from 1.
        image.Convert();
      }
    });
    ASSERT_EQ(result, 1) << (sink.messages.empty() ? "" : sink.messages.back().text);
    const std::string listing = PythonListing(Archive());
    for (const PictureCase& c : cases) {
      SCOPED_TRACE(c.entry);
      // The newline ties the match to the end of an entry name. The listing keeps case, so
      // wave.gif and Wave.GIF must both be there as separate entries.
      EXPECT_NE(listing.find(std::string(c.entry) + "\n"), std::string::npos) << listing;
      const std::string bytes = Entry(Archive(), c.entry);
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
      // Decides by the content of the entry, not by its name.
      EXPECT_EQ(qv::image::SniffFormat(data, bytes.size()), c.format);
      qv::image::Image back;
      std::string why;
      ASSERT_TRUE(qv::image::Decode(data, bytes.size(), c.format, back, &why)) << why;
      // ASSERT, because the pixel loops below read up to 5,3 and need a picture of at least that
      // size.
      ASSERT_EQ(back.Width(), 6);
      ASSERT_EQ(back.Height(), 4);
      if (c.format == qv::image::Format::Jpeg) continue;  // lossy
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
          const qv::image::Rgba a = picture.Pixel(x, y);
          const qv::image::Rgba b = back.Pixel(x, y);
          // Red, green and blue are compared, alpha is not.
          EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
    }
  }
}

// On a panel of 16 bits per pixel the pictures are reduced to that depth and
// stored at it: the BMP at 16 bits per pixel, the PNG recording five
// significant bits per colour channel; the colours are the source's top
// five bits (a BMP's 5-bit channels read back scaled to 8 bits).
TEST_F(Fennik, PicturesOfASixteenBitPanelAreStoredAtItsDepth) {
  qv::image::Image picture(6, 4, qv::image::Rgba{200, 10, 30, 255});
  for (int x = 0; x < 6; ++x) picture.SetPixel(x, 1, qv::image::Rgba{0, 128, 255, 255});
  // The blue value 7 lies below the five kept bits: 7 >> 3 = 0, so it must come back as 0.
  picture.SetPixel(5, 3, qv::image::Rgba{255, 255, 7, 255});
  const char* names[] = {"deep.png", "deep.bmp"};
  std::vector<std::unique_ptr<CImageResource>> resources;
  for (size_t i = 0; i < std::size(names); ++i) {
    // One resource per name, holding the same picture, so both files can be checked against the
    // same source pixels.
    resources.push_back(std::make_unique<CImageResource>(kImageResourceType, CString(dir.file("gone.png").c_str())));
    resources.back()->SetImage(picture);
  }
  ASSERT_EQ(CompilePage("FNK-16",
                        [&](CFennikPageConversion& p) {
                          for (size_t i = 0; i < std::size(names); ++i) {
                            CFennikImageConversion image(&p, 1);
                            image.SetPosition(kRect);
                            auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
                            s->SetImageRes(resources[i].get());
                            s->SetResName(names[i]);
                            image.Convert();
                          }
                        }),
            1);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string bytes = Entry(Archive(), name);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const bool bmp = std::string(name).find(".bmp") != std::string::npos;
    if (bmp) {
      // Offset 28 is the bit count in a BMP header: 14 bytes of file header plus 14 into the info
      // header, stored with the low byte first.
      EXPECT_EQ(qv::LoadLE16(data + 28), 16u);
    }
    qv::image::Image back;
    // No format is named, so the decoder has to recognise the file from its bytes.
    ASSERT_TRUE(qv::image::Decode(data, bytes.size(), qv::image::Format::Unknown, back));
    EXPECT_EQ(back.BitsPerPixel(), 16);
    // Expected value of one channel after the reduction. For 200 the top five bits are 25: the PNG
    // gives 25 << 3 = 200, the BMP (25 * 255 + 15) / 31 = 206. For 255 they are 31: the PNG gives
    // 248, the BMP 255. Adding 15 before dividing by 31 rounds to the nearest value.
    auto channel = [bmp](std::uint8_t c) {
      const int top = c >> 3;
      return bmp ? static_cast<std::uint8_t>((top * 255 + 15) / 31) : static_cast<std::uint8_t>(top << 3);
    };
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        const qv::image::Rgba a = picture.Pixel(x, y);
        const qv::image::Rgba b = back.Pixel(x, y);
        EXPECT_TRUE(b.r == channel(a.r) && b.g == channel(a.g) && b.b == channel(a.b))
            << x << "," << y << ": " << int(b.r) << " " << int(b.g) << " " << int(b.b);
      }
  }
}

TEST_F(Fennik, ACurrentFormatCompileGivesTheApplicationPagesResourcesArchiveAndManifest) {
  // Lives in the test body, so it outlasts the callback and is still there when the archive is
  // written.
  auto logo = vtest::MakeImage(dir.file("Logo.png"), 20, 10, true);
  logo->Load();
  const int result = CompilePage(
      "FNK-TEST",
      [&](CFennikPageConversion& p) {
        CFennikImageConversion image(&p, 1);
        image.SetPosition(kRect);
        auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
        s->SetImageRes(logo.get());
        s->SetResName("Logo.png");
        image.Convert();
        CFennikTextConversion text(&p, 1);
        text.SetPosition(kRect);
        text.GetInactiveState(0)->SetText("Tom & Jerry's");
        // Weight 700 shows up three times in the font resource: as Weight='700', as Bold='True'
        // and in the face name ArialBD.
        text.GetInactiveState(0)->SetFont(Font("Arial", -20, 700));
        text.Convert();
      },
      [](CFennikProjectConversion& p) {
        // The project's own join becomes the digital Return binding in the application file.
        p.SetJoin(3);
        p.SetGatewayHostName("ctrl");
        p.SetGatewayIPAddress("10.0.0.5");
        p.SetGatewayPortAddress(41794);
        // The ampersand has to be escaped in the file; the golden XML writes it as &amp;amp; for
        // the same reason.
        p.SetOpenURLDefaultPath("http://x/?a=1&b=2");
      });
  ASSERT_EQ(result, 1) << (sink.messages.empty() ? "" : sink.messages.back().text);
  // The archive as an independent reader lists it; the manifest beside it.
  EXPECT_EQ(PythonListing(Archive()), "Logo.png\nMain.xml\nShow.xml\nShow_Resource.xml\n");
  EXPECT_TRUE(fs::exists(dir.file("Out/Show_Manifest.xml")));
  EXPECT_FALSE(fs::exists(dir.file("Out/Main.xml")));  // intermediate files are gone

  const std::string app = Entry(Archive(), "Show.xml");
  // rfind with position 0 tests for a prefix. The XML declaration is checked as raw text, with its
  // line end, because the parsed comparison does not look at it.
  EXPECT_EQ(app.rfind("<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n", 0), 0u) << app;
  auto appDoc = Parse(app);
  // The temporary document made by Parse lives until the end of this whole statement, so its root
  // element is valid while Diff runs.
  EXPECT_EQ(Diff(Parse("<File Type='Application' Version='3.1.0'><Application Debug='False'>"
                       "<Platform Name='iPhone 4'><OS>4.0</OS><DeviceName>FNK_PHONE</DeviceName>"
                       "<DisplayUnit>pixel</DisplayUnit><DisplayWidth>480</DisplayWidth>"
                       "<DisplayHeight>320</DisplayHeight></Platform><Information><ToolName>Quorvel</ToolName>"
                       "<ToolVersion>4200</ToolVersion><Date>20091105093007</Date></Information>"
                       "<Setting><NetworkName>ctrl</NetworkName><Address>10.0.0.5</Address><Port>41794</Port>"
                       "</Setting><ZOrder Fixed='False'/><Bindings><Binding Id='3' Type='Digital' "
                       "Property='Return'/></Bindings><RootPage>Main</RootPage>"
                       "<DefaultLaunchUrl>http://x/?a=1&amp;b=2</DefaultLaunchUrl></Application></File>")
                     ->RootElement(),
                 appDoc->RootElement(), ""),
            "");

  // The numbers here are the targets of the references in the page: FontId, Text Id and Image Id
  // are all 1 in this project. The entities in the text are decoded by the parser on both sides.
  auto resources = Parse(Entry(Archive(), "Show_Resource.xml"));
  EXPECT_EQ(Diff(Parse("<File Type='Resource' Version='3.1.0'><Resources>"
                       "<Font Id='1' Size='20' FaceName='ArialBD' Weight='700' Bold='True' Italic='False' "
                       "Underline='False' Strike='False' />"
                       "<Text Id='1'>Tom &amp; Jerry&apos;s</Text>"
                       "<Image Id='1' Native='False' Path='Logo.png' Format='png'>"
                       "<Size Units='Pixels' Width='20' Height='10' /></Image></Resources></File>")
                     ->RootElement(),
                 resources->RootElement(), ""),
            "");

  auto manifest = Parse(ReadFile(dir.file("Out/Show_Manifest.xml")));
  // Sizes are measured from the files instead of being written down, so the test does not depend
  // on how well the archive compresses.
  const long archiveSize = static_cast<long>(fs::file_size(Archive()));
  // The build stamps are not uniform: the page's ends in 37, the others in 07. The test of the
  // name tables below shows the two functions that make these stamps.
  const std::string want =
      "<File Type='Manifest' Version='3.1.0' ObjectDisplayList='0'><Project FileName='Show.zip' "
      "Size='" +
      std::to_string(archiveSize) +
      "' Build='20091105093007'><Sources>"
      "<Source FileName='Show.xml' Size='" +
      std::to_string(app.size()) +
      "' Type='Application' Build='20091105093007' />"
      "<Source FileName='Show_Resource.xml' Size='" +
      std::to_string(Entry(Archive(), "Show_Resource.xml").size()) +
      "' Type='Resource' Build='20091105093007' />"
      "<Source FileName='Main.xml' Size='" +
      std::to_string(Entry(Archive(), "Main.xml").size()) +
      "' Type='Page' Build='20091105093037' /></Sources></Project></File>";
  EXPECT_EQ(Diff(Parse(want)->RootElement(), manifest->RootElement(), ""), "");
}

TEST_F(Fennik, ThePageHeadCarriesBackgroundJoinTransitionAndHardButtons) {
  auto back = vtest::MakeImage(dir.file("Back Drop.png"), 48, 32, true);
  back->Load();
  // The steps of CompilePage are written out here, because this test needs a second page and page
  // settings that must be in place before BeginConvertPage.
  EXPECT_EQ(pnlSetCurrentPanelType("FNK-TEST"), PNL_OK);
  project = std::make_unique<CFennikProjectConversion>();
  project->SetCompileSink(&sink);
  project->SetClock(FixedTime);
  project->SetProjectName(dir.file("Out/Show.zip").c_str());
  // Panel type 12 selects file version 3.1.0, which the golden root element expects.
  project->SetPanelType(12);
  project->SetCompileDialog(0);
  ASSERT_NE(project->BeginConvertProject(), 0);
  {
    // The block ends the subpage, including its destruction, before the main page is begun.
    CFennikPageConversion popup(project.get());
    popup.SetName("Tom & Jerry's");
    // The flag turns the Type of the page element from Page into Subpage.
    popup.SetSubPage(1);
    popup.SetPageWidth(100);
    popup.SetPageHeight(50);
    popup.BeginConvertPage();
    popup.EndConvertPage();
  }
  CFennikPageConversion main(project.get());
  main.SetName("Main");
  main.SetPageWidth(480);
  main.SetPageHeight(320);
  // The join of a page gives two entries: a PageFlip binding and a digital PageJoin command, both
  // with Id 9.
  main.SetJoin(9);
  main.SetBackgroundColor(0x0000FF);
  // Colour flag 8 is written as Flag='Rgb' on the background's colour.
  main.SetBackgroundColorFlag(8);
  main.SetIniTransitionEffect(3);
  // 50 hundredths become TransitionDuration='0.5'.
  main.SetTransitionSpeedIni(50);
  // The directory is dropped and the blank becomes _20, so the archive entry is Back_20Drop.png.
  main.SetImageFileName("C:\\art\\Back Drop.png");
  main.SetImageRes(back.get());
  // The serial join becomes a Path binding inside the background's Image element.
  main.SetGraphicSerialJoin(21);
  main.SetGraphicFillMode(3);
  // Sets the number of hard keys; the next line fills the key with index 0, which is written as
  // HardButtonID='1'. The label Home in the golden XML is not set by this test.
  main.InitialHardKeys(1);
  main.SetHardKeys(0, "Lights", 0, 0, 0);
  main.BeginConvertPage();
  main.EndConvertPage();
  ASSERT_EQ(project->EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);

  auto doc = Parse(Entry(Archive(), "Main.xml"));
  // The golden XML covers the complete file including the root, so nothing is filtered out here
  // and the hard button is part of the comparison.
  EXPECT_EQ(Diff(Parse("<File Type='Page' Version='3.1.0'><Control Type='Page' Name='Main' Transition='3' "
                       "TransitionDuration='0.5'><Position Units='Pixels' X='0' Y='0' />"
                       "<Size Units='Pixels' Width='480' Height='320' /><VisualStyles><VisualStyle><Background>"
                       "<Color R='1' G='0' B='0' Flag='Rgb' A='1' /></Background>"
                       "<Image Id='1' RefreshRate='0' FillMode='3'><Bindings><Binding Id='21' "
                       "Type='Serial' Property='Path'/></Bindings></Image></VisualStyle></VisualStyles>"
                       "<Bindings><Binding Id='9' Property='PageFlip'/></Bindings><Commands><Command "
                       "Action='PageJoin' Id='9' Type='Digital' /></Commands>"
                       "<Control Type='Button' Name='Home' HardButtonID='1'><Commands><Command Action='TouchDown' "
                       "PageFlip='Lights' Transition='0' TransitionDuration='-1' /></Commands></Control>"
                       "</Control></File>")
                     ->RootElement(),
                 doc->RootElement(), ""),
            "");
  // The subpage's name is escaped in the file and kept raw as its file name.
  auto popup = Parse(Entry(Archive(), "Tom & Jerry's.xml"));
  // ASSERT, because the next lines use the pointer.
  ASSERT_NE(PageControl(*popup), nullptr);
  EXPECT_STREQ(PageControl(*popup)->Attribute("Type"), "Subpage");
  // The parser has decoded the attribute, so this shows that the name reads back unchanged.
  EXPECT_STREQ(PageControl(*popup)->Attribute("Name"), "Tom & Jerry's");
  // The decoded value cannot show whether the file was escaped, so the raw text is searched as
  // well.
  EXPECT_NE(Entry(Archive(), "Tom & Jerry's.xml").find("Name='Tom &amp; Jerry&apos;s'"), std::string::npos);
  EXPECT_EQ(PythonListing(Archive()), "Back_20Drop.png\nMain.xml\nShow.xml\nShow_Resource.xml\nTom & Jerry's.xml\n");
}

TEST_F(Fennik, TheOldFormatKeepsEverythingInTheApplicationFileAndAManifestOfTwoSources) {
  ASSERT_EQ(CompilePage("FNK-OLD",
                        [&](CFennikPageConversion& p) {
                          CFennikTextConversion text(&p, 1);
                          text.SetPosition(kRect);
                          // The line break is dropped on the way into the file: the expected
                          // string is "Linebreak & more", without a blank in its place.
                          text.GetInactiveState(0)->SetText("Line\nbreak & more");
                          text.Convert();
                        }),
            1);
  // Pages and resources have no entries of their own in this format, and this project has no
  // picture.
  EXPECT_EQ(PythonListing(Archive()), "Show.xml\n");
  const std::string app = Entry(Archive(), "Show.xml");
  auto doc = Parse(app);
  const TiXmlElement* file = doc->RootElement();
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->Attribute("Version"), "1.0.8");
  const TiXmlElement* application = file->FirstChildElement("Application");
  ASSERT_NE(application, nullptr);
  // This date form has no leading zeros in month, day and hour, and its last part is 370, unlike
  // the digit-only stamps in the manifest.
  EXPECT_STREQ(application->FirstChildElement("Information")->FirstChildElement("Date")->GetText(),
               "2009/11/5 9:30:370");
  EXPECT_STREQ(application->FirstChildElement("RootPage")->GetText(), "Main");
  // Page, then the resources: fonts before texts.
  const TiXmlElement* pageElement = application->NextSiblingElement();
  // The order of the siblings under the root is part of what is tested, so the walk goes from one
  // element to the next and stops at the first one missing.
  ASSERT_NE(pageElement, nullptr);
  EXPECT_STREQ(pageElement->Value(), "Control");
  EXPECT_STREQ(pageElement->FirstChildElement("Type")->GetText(), "Page");
  const TiXmlElement* fonts = pageElement->NextSiblingElement("Resource");
  ASSERT_NE(fonts, nullptr);
  // No font is set on the text, so this is the default font that the Font Id in the page refers
  // to.
  EXPECT_NE(fonts->FirstChildElement("Font"), nullptr);
  const TiXmlElement* texts = fonts->NextSiblingElement("Resource");
  ASSERT_NE(texts, nullptr);
  EXPECT_STREQ(texts->FirstChildElement("Text")->FirstChildElement("String")->GetText(), "Linebreak & more");

  auto manifest = Parse(ReadFile(dir.file("Out/Show_Manifest.xml")));
  // Two sources, the application file and the archive itself, with attribute Name instead of
  // FileName. The archive size is asked from the project, which the fixture keeps after the
  // compile.
  const std::string want =
      "<File Type='Manifest' Version='1.0.8'><Project><Sources>"
      "<Source Name='Show.xml' Size='" +
      std::to_string(app.size()) +
      "' Type='Application' Build='20091105093037'/>"
      "<Source Name='Show.zip' Size='" +
      std::to_string(project->GetArchiveSize()) +
      "' Type='Archive' Build='20091105093037'/></Sources></Project></File>";
  EXPECT_EQ(Diff(Parse(want)->RootElement(), manifest->RootElement(), ""), "");
}

TEST_F(Fennik, AnOldFormatFileOverThePanelsLimitIsRefused) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the database is opened again. The new panel takes over the settings of FNK-OLD and
  // adds a limit of 300.
  std::ofstream(dir.file("db/devices.txt"), std::ios::app) << "\n[panel FNK-TINY]\nlike = FNK-OLD\nid = 969\n"
                                                              "maxdisplaylist = 300\n";
  // The panels were set up before this entry was added, so the database has to be opened again for
  // the new name to be found.
  ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK);
  // A page without controls already exceeds 300. The result is 0 and not -1, so the project was
  // started and refused when it was closed.
  EXPECT_EQ(CompilePage("FNK-TINY", [](CFennikPageConversion&) {}), 0);
  const auto errors = sink.Texts(qv::kCompileError);
  ASSERT_FALSE(errors.empty());
  // The message is checked in two parts, before and after the actual size, so the test does not
  // depend on that number.
  EXPECT_EQ(errors.back().find("The project size ("), 0u) << errors.back();
  EXPECT_NE(errors.back().find(") is too large. Max size = 300."), std::string::npos) << errors.back();
  // A refused compile must leave no files that could be taken for a result.
  EXPECT_FALSE(fs::exists(Archive()));
  EXPECT_FALSE(fs::exists(dir.file("Out/Show_Manifest.xml")));
}

// The version is chosen by the panel type number. Both 0 and 14 give 2.1.0, and 6 selects the old
// 1.0.8 format.
TEST_F(Fennik, TheFileVersionFollowsThePanelType) {
  struct Case {
    int panelType;
    const char* version;
  } cases[] = {{12, "3.1.0"}, {13, "5.1.0"}, {0, "2.1.0"}, {14, "2.1.0"}, {6, "1.0.8"}};
  for (const Case& c : cases) {
    CFennikProjectConversion p;
    p.SetPanelType(c.panelType);
    p.SetProjectName(dir.file("V/Show.zip").c_str());
    p.SetCompileDialog(0);
    // The version is asked after the project has begun, with a fresh project per type so that
    // nothing remains from the one before.
    ASSERT_NE(p.BeginConvertProject(), 0);
    EXPECT_STREQ(p.GetFileVersion(), c.version) << c.panelType;
  }
}

// Adding the same resource twice must give the same number, since pages refer to resources by it.
// Numbers start at 1 separately for texts, fonts and images.
TEST_F(Fennik, ResourcesAreSharedAndTheDisplayVersionOnlyRises) {
  CFennikProjectConversion p;
  EXPECT_EQ(p.AddText("Hi"), 1);
  // Texts are told apart by case, so "hi" is a new entry.
  EXPECT_EQ(p.AddText("hi"), 2);
  EXPECT_EQ(p.AddText("Hi"), 1);
  EXPECT_EQ(p.AddFont(Font("Arial", -20, 400)), 1);
  // Face names are compared without regard to case, but another height makes another font.
  EXPECT_EQ(p.AddFont(Font("ARIAL", -20, 400)), 1);
  EXPECT_EQ(p.AddFont(Font("Arial", -21, 400)), 2);
  FennikResource small{"a.png", true, "png", 10, 10, 0};
  FennikResource large{"a.png", true, "png", 99, 99, 0};
  EXPECT_EQ(p.AddImage(small), 1);
  // An image with the same file name is the same entry even if its size differs. The first one
  // wins, so the width stays 10 and not 99.
  EXPECT_EQ(p.AddImage(large), 1);
  EXPECT_EQ(p.Images()[0].width, 10);
  p.SetDisplayVersion(5);
  // A lower version after a higher one is ignored, so the result is the highest one asked for, 5.
  p.SetDisplayVersion(3);
  EXPECT_EQ(p.GetDisplayVersion(), 5);
}

TEST_F(Fennik, NameTablesAndRules) {
  // Effect 0 has no name and gives null, so a caller must test for that before using the string.
  EXPECT_EQ(CFennikControlConversion::GetEffectStringType(0), nullptr);
  // An effect number carries both movement and direction: 3 is Fly In from the Right, 12 is Fly
  // Out with the same direction.
  EXPECT_STREQ(CFennikControlConversion::GetEffectStringType(3), "Fly In");
  EXPECT_STREQ(CFennikControlConversion::GetEffectStringDirection(3), "Right");
  EXPECT_STREQ(CFennikControlConversion::GetEffectStringType(12), "Fly Out");
  EXPECT_STREQ(CFennikControlConversion::GetEffectStringDirection(12), "Right");
  EXPECT_STREQ(CFennikControlConversion::GetEffectStringDirection(7), "Top");
  // Number 7 has the frame name None.
  EXPECT_STREQ(CFennikControlConversion::GetFrameStringType(7), "None");
  // The directory is removed, each blank becomes _20 and the ampersand becomes ~.
  EXPECT_EQ(CFennikControlConversion::GenerateImageFileName("C:\\art\\Lamp & Fan.png"), "Lamp_20~_20Fan.png");
  EXPECT_EQ(CFennikControlConversion::GenerateImageFileName("My Pic.JPG"), "My_20Pic.JPG");
  EXPECT_EQ(CFennikPageConversion::GetImageTileName("back.png"), "back_tile.png");
  // Both stamps come from the same moment and differ in the last two digits: 07 here, 37 in the
  // other.
  EXPECT_EQ(qv::fennik::BuildStamp(FixedTime()), "20091105093007");
  EXPECT_EQ(qv::fennik::HundredthsStamp(FixedTime()), "20091105093037");
  EXPECT_TRUE(qv::fennik::IsPlainFileName("Main.xml"));
  // Rejected are the empty name, the two directory names, both kinds of slash and a drive colon,
  // as none of these names a single file in the archive.
  for (const char* bad : {"", ".", "..", "a/b.png", "a\\b.png", "c:x.png"})
    EXPECT_FALSE(qv::fennik::IsPlainFileName(bad)) << bad;
}

TEST_F(Fennik, AnImageNameThatIsNoPlainFileNameFailsTheCompileNamingPageAndObject) {
  auto logo = vtest::MakeImage(dir.file("x.png"), 4, 4, true);
  logo->Load();
  const int result = CompilePage("FNK-TEST", [&](CFennikPageConversion& p) {
    CFennikImageConversion image(&p, 1);
    image.SetPosition(kRect);
    image.SetObjectName("Logo");
    auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
    s->SetImageRes(logo.get());
    // Cutting off the directory leaves "..", so the check has to be made on the shortened name.
    // The error message quotes that form.
    s->SetResName("pictures\\..");
    image.Convert();
  });
  // The 0 comes from EndConvertProject: the bad name is recorded as an error and the page is still
  // finished.
  EXPECT_EQ(result, 0);
  const auto errors = sink.Texts(qv::kCompileError);
  ASSERT_FALSE(errors.empty());
  // The first error must be the one that names the cause. Its prefix is the page name and the
  // object name in brackets.
  EXPECT_EQ(errors.front(),
            "[Main]:[Logo]:The file name \"..\" is not a plain file name inside the archive; the "
            "project cannot be compiled.");
  EXPECT_FALSE(fs::exists(Archive()));
}

TEST_F(Fennik, APanelWithoutOptionalPropertiesGetsNoOptionalAttributes) {
  ASSERT_EQ(CompilePage("FNK-PLAIN",
                        [&](CFennikPageConversion& p) {
                          // With 0 as the last argument the golden XML has a single state; the
                          // button case above passes 1 and has two.
                          CFennikButtonConversion b(&p, 1, 0);
                          b.SetPosition(kRect);
                          // The frame is set on purpose although the golden state is empty: on
                          // this panel it must leave no Frame element, just as KeyClick, Face and
                          // Text are absent.
                          b.GetInactiveState(0)->SetFrame(3);
                          b.Convert();
                        }),
            1);
  auto doc = PageXml();
  // No attribute is skipped here, so a hard button on the page would be reported as an extra
  // control.
  EXPECT_EQ(Compare(std::string("<Control Type='Button' Name='Button'>") + kPos +
                        "<VisualStyles><VisualStyle State='0' Mode='0'></VisualStyle></VisualStyles></Control>",
                    PageControl(*doc)),
            "");
  EXPECT_STREQ(doc->RootElement()->Attribute("Version"), "5.1.0");
}

TEST_F(Fennik, ACompileWithErrorsLeavesNeitherArchiveNorManifest) {
  // The error is reported from inside an open page. The compile still runs to its end, and only
  // the final result turns into 0.
  const int result =
      CompilePage("FNK-TEST", [&](CFennikPageConversion& p) { p.GetFennikProject()->ReportCompileError("broken"); });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(Archive()));
  EXPECT_FALSE(fs::exists(dir.file("Out/Show_Manifest.xml")));
  // Besides the single errors, the sink gets a closing message that the compile failed.
  EXPECT_FALSE(sink.Texts(qv::kCompileFail).empty());
}

}  // namespace

namespace {

// Names, labels, paths and page flips come from the project: whatever they
// hold, the files stay well-formed and read back as given.
TEST_F(Fennik, TextsFromTheProjectReachTheFilesInTheirXmlForm) {
  // Contains all five characters that XML replaces by entities, including both kinds of quotes, so
  // it would break an attribute whichever quote surrounds it.
  const char* odd = "A<'&\">";
  ASSERT_EQ(CompilePage("FNK-TEST",
                        [&](CFennikPageConversion& p) {
                          CFennikButtonConversion b(&p, 1, 0);
                          b.SetPosition(kRect);
                          b.SetObjectName(odd);
                          b.SetPageJumpName(odd);
                          b.Convert();
                          CFennikImageConversion image(&p, 1);
                          image.SetPosition(kRect);
                          auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
                          // Static, so that the picture still exists when the project is closed
                          // after the callback has returned.
                          static auto logo = vtest::MakeImage(dir.file("Logo.png"), 4, 4, true);
                          s->SetImageRes(logo.get());
                          s->SetResName("Logo.png");
                          // Both the ampersand and the single quotes matter, as the format puts
                          // its attribute values in single quotes.
                          s->SetDynamicGraphicPath("http://cam/?a=1&b='2'");
                          image.Convert();
                        }),
            1);
  auto doc = PageXml();
  ASSERT_FALSE(doc->Error()) << doc->ErrorDesc();
  const TiXmlElement* pageElement = PageControl(*doc);
  ASSERT_NE(pageElement, nullptr);
  const TiXmlElement* button = pageElement->FirstChildElement("Control");
  ASSERT_NE(button, nullptr);
  // The parser decodes the entities, so equality with the original string shows that it was
  // escaped exactly once.
  EXPECT_STREQ(button->Attribute("Name"), odd);
  // No join is set on this button, so the page flip is its first command; in the button case above
  // it comes after the two commands of the join.
  const TiXmlElement* flip = button->FirstChildElement("Commands")->FirstChildElement("Command");
  EXPECT_STREQ(flip->Attribute("PageFlip"), odd);
  // Controls appear in the order in which they were converted, so the image follows the button.
  const TiXmlElement* image = button->NextSiblingElement("Control");
  ASSERT_NE(image, nullptr);
  EXPECT_STREQ(image->FirstChildElement("VisualStyles")
                   ->FirstChildElement("VisualStyle")
                   ->FirstChildElement("Image")
                   ->Attribute("Path"),
               "http://cam/?a=1&b='2'");
}

}  // namespace
