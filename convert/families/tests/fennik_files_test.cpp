// The Fennik family's files byte for byte: a fixture project with a page
// of every control kind, a background picture, hard keys and a subpage is
// compiled in the current and in the 1.0.8 format, and every XML file of
// the archive and the manifest beside it is compared with a file written
// out by hand from the format (data/fennik). The expected files are kept
// with line feeds; the format stores each one as CR LF. Sizes that depend
// on the archive are filled into the expected manifests.
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "qvconvert/fennik.h"
#include "qvconvert/panelflashpage.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/database.h"
#include "qvzip/zip.h"
#include "ftest.h"
#include "vtest.h"
#include "xmlcheck.h"

namespace fs = std::filesystem;

namespace {

using ftest::Entry;
using ftest::FixedTime;
using ftest::Font;
using ftest::ReadFile;

// An expected file as the format stores it: each line feed as CR LF, and
// "{name}" replaced by the value the map gives.
std::string Expected(const std::string& file, const std::map<std::string, std::string>& values = {}) {
  std::string text = ReadFile(std::string(QV_SOURCE_ROOT) + "/convert/families/tests/data/fennik/" + file);
  EXPECT_FALSE(text.empty()) << file;
  for (const auto& [key, value] : values) {
    const std::string mark = "{" + key + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), value);
  }
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The first line where two files part, for the failure message.
std::string FirstDifference(const std::string& want, const std::string& got) {
  if (want == got) return {};
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  const std::size_t line = static_cast<std::size_t>(std::count(want.begin(), want.begin() + at, '\n')) + 1;
  const std::size_t from = want.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t start = from == std::string::npos ? 0 : from + 1;
  auto show = [&](const std::string& s) {
    std::string r = s.substr(start, std::min<std::size_t>(s.find('\n', start) - start, 200));
    std::string out;
    for (const char c : r) out += c == '\r' ? std::string("\\r") : std::string(1, c);
    return out;
  };
  return "line " + std::to_string(line) + ":\n want: " + show(want) + "\n  got: " + show(got);
}

const RECT kRect{10, 20, 110, 60};

class FennikFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ftest::UsePanels(dir);
    back = vtest::MakeImage(dir.file("Back Drop.png"), 48, 32, true);
    lamp = vtest::MakeImage(dir.file("Lamp & Fan.png"), 20, 10, true);
    logo = vtest::MakeImage(dir.file("Logo.png"), 20, 10, true);
    f1 = vtest::MakeImage(dir.file("f1.png"), 8, 8, true);
    f2 = vtest::MakeImage(dir.file("f2.bmp"), 8, 8, false);
    for (auto* r : {back.get(), lamp.get(), logo.get(), f1.get(), f2.get()}) r->Load();
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  // The Flash variant's conversion of a 480 x 320 project into Out/Rich.zip,
  // at the fixed time, without themes.
  void SetUpFlash(CFennikFlashProjectConversion& p) {
    p.SetCompileSink(&sink);
    p.SetClock(FixedTime);
    p.SetProjectName(dir.file("Out/Rich.zip").c_str());
    p.SetTarget("FNK-FLASH");
    p.SetPanelSize(SIZE{480, 320});
    p.SetCompileDialog(0);
    p.SetThemesPaths("", "");
  }
  std::unique_ptr<CFennikProjectConversion> Begin(const char* panel) {
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    auto p = std::make_unique<CFennikProjectConversion>();
    p->SetCompileSink(&sink);
    p->SetClock(FixedTime);
    p->SetProjectName(dir.file("Out/Show.zip").c_str());
    p->SetTarget(panel);
    p->SetPanelType(pnlGetPanelType(""));
    p->SetPanelSize(SIZE{480, 320});
    p->SetPageCountTotal(2);
    p->SetCompileDialog(0);
    p->SetVersion(4200);
    p->SetJoin(3);
    p->SetGatewayHostName("ctrl");
    p->SetGatewayIPAddress("10.0.0.5");
    p->SetGatewayPortAddress(41794);
    EXPECT_NE(p->BeginConvertProject(), 0);
    p->SetOpenURLDefaultPath("http://x/?a=1&b=2");
    return p;
  }

  // The subpage, with its transition and nothing on it.
  void Popup(CFennikProjectConversion& project, const char* name) {
    CFennikPageConversion page(&project);
    page.SetName(name);
    page.SetSubPage(1);
    page.SetPageWidth(100);
    page.SetPageHeight(50);
    page.SetIniTransitionEffect(5);
    page.SetTransitionSpeedIni(100);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    page.Convert();
    page.EndConvertPage();
  }

  // The page of every kind.
  void Main(CFennikProjectConversion& project) {
    CFennikPageConversion page(&project);
    page.SetName("Main");
    page.SetPageWidth(480);
    page.SetPageHeight(320);
    page.SetJoin(9);
    page.SetBackgroundColor(0x0000FF);
    page.SetBackgroundColorFlag(8);
    page.SetIniTransitionEffect(3);
    page.SetTransitionSpeedIni(50);
    page.SetImageFileName("C:\\art\\Back Drop.png");
    page.SetImageRes(back.get());
    page.SetImageType(0);
    page.SetGraphicSerialJoin(21);
    page.SetGraphicFillMode(3);
    page.InitialHardKeys(2);
    page.SetHardKeys(0, "Lights", 0, 0, 0);
    page.SetHardKeys(8, nullptr, 1, 0, 0);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    {
      CFennikButtonConversion c(&page, 1, 1);
      c.SetPosition(kRect);
      c.SetObjectName("Power");
      c.SetJoin(5);
      c.SetPageJumpName("Lights");
      c.SetJumpEffectType(2);
      c.SetJumpEffectDuration(150);
      auto* s = static_cast<CPanelButtonState*>(c.GetInactiveState(0));
      s->SetStyle(1);
      s->SetFaceColor(0xFF8000);
      s->SetFrame(2);
      s->SetFrameStyle(1);
      s->SetFrameColorFlag(4);
      s->SetImageName("C:\\art\\Lamp & Fan.png");
      s->SetImageRes(lamp.get());
      s->SetTransparentColor(0x00FF00);
      s->SetTransparentColorFlag(1);
      s->SetImagePosition(RECT{12, 24, 32, 34});
      s->SetGraphicFillMode(-1);
      auto* a = static_cast<CPanelButtonState*>(c.GetActiveState(0));
      a->SetFaceColor(0x0000FF);
      a->SetText("On");
      a->SetFont(Font("Arial", -20, 700));
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikTextConversion c(&page, 1);
      c.SetPosition(kRect);
      CPanelControlState* s = c.GetInactiveState(0);
      s->SetText(project.GetCurrentFormat() ? "A & <B>" : "Line\nbreak & more");
      s->SetTextColor(0xFFFFFF);
      s->SetFont(Font("Arial", -20, 700));
      s->SetTextJustify(static_cast<JUSTIFICATION>(4));
      s->SetWordWrappedFlag(1);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikTimeConversion c(&page, 1);
      c.SetPosition(kRect);
      c.SetJoin(15);
      static_cast<CPanelTimeState*>(c.GetInactiveState(0))->SetDisplayHour(1);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikDigitalGaugeConversion c(&page, 1);
      c.SetPosition(kRect);
      auto* s = static_cast<CPanelDigitalGaugeState*>(c.GetInactiveState(0));
      s->SetDecimalDigit(2);
      s->SetDigit(3);
      s->SetSignedFeedbackFlag(1);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikHexGaugeConversion c(&page, 1);
      c.SetPosition(kRect);
      auto* s = static_cast<CPanelHexGaugeState*>(c.GetInactiveState(0));
      s->SetPrefix0x(1);
      s->SetDigit(3);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikPercentConversion c(&page, 1);
      c.SetPosition(kRect);
      auto* s = static_cast<CPanelPercentState*>(c.GetInactiveState(0));
      s->SetRange(100);
      s->SetDecimalDigit(2);
      s->SetDisplayPercentSymbol(1);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikVideoConversion c(&page, 1, 1);
      c.SetPosition(kRect);
      c.SetURLPath("http://cam/a&b");
      c.SetJoinHeight(12);
      c.Convert();
    }
    {
      CFennikSliderConversion c(&page, 1);
      c.SetPosition(kRect);
      c.SetJoin(7);
      c.SetDigitalJoin(3);
      c.SetSpringReturned(1);
      c.SetSuppressKeyClick(1);
      auto* s = static_cast<CPanelSliderState*>(c.GetInactiveState(0));
      s->SetGaugeColor(0xFF8000);
      s->SetIndicatorColor(0x0000FF);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikAnalogGaugeConversion c(&page, 1);
      c.SetPosition(kRect);
      c.SetJoin(20);
      auto* s = static_cast<CPanelAnalogGaugeState*>(c.GetInactiveState(0));
      s->SetBarOrLine(1);
      s->SetLineStyle(1);
      s->SetLineThickness(4);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikImageConversion c(&page, 1);
      c.SetPosition(kRect);
      auto* s = static_cast<CPanelImageState*>(c.GetInactiveState(0));
      s->SetImageRes(logo.get());
      s->SetResName("Logo.png");
      s->SetGraphicSerialJoin(4);
      s->SetGraphicAnalogJoin(6);
      s->SetRefreshRate(30);
      s->SetGraphicFillMode(2);
      c.Convert();
    }
    {
      CImageResource* frames[3] = {f1.get(), f2.get(), nullptr};
      char n1[] = "f1.png", n2[] = "f2.bmp";
      char* names[] = {n1, n2};
      CFennikAnimationConversion c(&page, 1);
      c.SetPosition(kRect);
      c.SetJoin(9);
      auto* s = static_cast<CPanelAnimationState*>(c.GetActiveState(0));
      s->SetFileNameArray(names, 2);
      s->SetNumberOfBitmaps(2);
      s->SetBitmapResArray(frames, 2);
      s->SetGraphicFillMode(-1);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikSubPageRefConversion c(&page, 1);
      c.SetPosition(kRect);
      c.SetJoin(11);
      c.SetIniTransitionEffect(1);
      c.SetTransitionSpeedIni(50);
      c.SetFinalTransitionEffect(2);
      c.SetTransitionSpeedFinal(-1);
      auto* s = static_cast<CPanelSubPageRefState*>(c.GetInactiveState(0));
      s->SetSourcePageName("Tom & Jerry's");
      s->SetDigitalOffset(1);
      s->SetAnalogOffset(2);
      s->SetSerialOffset(3);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikLineConversion c(&page, 1);
      const POINT points[2] = {{10, 20}, {110, 20}};
      c.SetNumPoints(2);
      c.SetPoints(points, 2);
      c.SetPosition(RECT{10, 19, 110, 22});
      static_cast<CPanelLineState*>(c.GetInactiveState(0))->SetLineThickness(3);
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikScriptConversion list(&page, 1);
      list.SetPosition(kRect);
      list.SetOrientation(1);
      EXPECT_EQ(list.Convert(), 1);
    }
    page.SetListObjectXPos(0);
    page.SetListObjectYPos(40);
    {
      CFennikTextConversion item(&page, 1);
      item.SetPosition(kRect);
      item.SetScriptChildFlag(1);
      item.Convert();
    }
    // In the 1.0.8 format the list writes nothing (the page file is not
    // open) and the item stands on the page as a control of its own.
    page.ScriptObjectDone();
    {
      CFennikBorderConversion c(&page, 1);
      c.SetPosition(kRect);
      CPanelControlState* s = c.GetInactiveState(0);
      s->SetFrame(1);
      s->SetFrameStyle(2);
      s->SetText("Hi");
      s->SetFont(Font("Arial", -12, 400));
      EXPECT_EQ(c.Convert(), 1);
    }
    {
      CFennikLegendConversion c(&page, 1, 1);
      c.SetPosition(kRect);
      c.SetJoin(17);
      CPanelControlState* off = c.GetInactiveState(0);
      off->SetText("Off");
      off->SetScrollTextJoin(40);
      off->SetScrollTextOffset(5);
      CPanelControlState* on = c.GetActiveState(0);
      on->SetText("On");
      on->SetIndirectText(1);
      on->SetIndirectTextJoin(41);
      c.Convert();
    }
    page.Convert();
    page.EndConvertPage();
  }

  std::string Archive() const { return dir.file("Out/Show.zip"); }
  std::string Manifest() const { return ReadFile(dir.file("Out/Show_Manifest.xml")); }

  qvtest::TempDir dir;
  vtest::Sink sink;
  std::unique_ptr<CImageResource> back, lamp, logo, f1, f2;
};

#define EXPECT_SAME_FILE(want, got) EXPECT_EQ(FirstDifference(want, got), "")

TEST_F(FennikFiles, TheCurrentFormatFilesAreTheFormatsBytes) {
  auto project = Begin("FNK-TEST");
  Popup(*project, "Tom & Jerry's");
  Main(*project);
  ASSERT_EQ(project->EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);

  const std::string app = Entry(Archive(), "Show.xml");
  const std::string resources = Entry(Archive(), "Show_Resource.xml");
  const std::string main = Entry(Archive(), "Main.xml");
  const std::string popup = Entry(Archive(), "Tom & Jerry's.xml");
  EXPECT_SAME_FILE(Expected("current/Show.xml"), app);
  EXPECT_SAME_FILE(Expected("current/Show_Resource.xml"), resources);
  EXPECT_SAME_FILE(Expected("current/Main.xml"), main);
  EXPECT_SAME_FILE(Expected("current/Tom & Jerry's.xml"), popup);
  EXPECT_SAME_FILE(
      Expected("current/Show_Manifest.xml", {{"archive", std::to_string(fs::file_size(Archive()))},
                                             {"app", std::to_string(Expected("current/Show.xml").size())},
                                             {"resource", std::to_string(Expected("current/Show_Resource.xml").size())},
                                             {"main", std::to_string(Expected("current/Main.xml").size())},
                                             {"popup", std::to_string(Expected("current/Tom & Jerry's.xml").size())}}),
      Manifest());
  // And each of them reads as XML.
  for (const std::string* file : {&app, &resources, &main, &popup}) {
    TiXmlDocument doc;
    doc.Parse(file->c_str());
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " at row " << doc.ErrorRow() << "\n" << file->substr(0, 200);
  }
  // Every file the pages name is in the archive.
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(Archive(), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Back_20Drop.png", "Lamp_20~_20Fan.png", "Logo.png", "Main.xml", "Show.xml",
                                      "Show_Resource.xml", "Tom & Jerry's.xml", "f1.png", "f2.bmp"}));
}

TEST_F(FennikFiles, TheOldFormatFilesAreTheFormatsBytes) {
  auto project = Begin("FNK-OLD");
  Main(*project);
  Popup(*project, "Popup");
  ASSERT_EQ(project->EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const std::string app = Entry(Archive(), "Show.xml");
  EXPECT_SAME_FILE(Expected("v108/Show.xml"), app);
  TiXmlDocument doc;
  doc.Parse(app.c_str());
  EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " at row " << doc.ErrorRow();
  EXPECT_SAME_FILE(Expected("v108/Show_Manifest.xml", {{"app", std::to_string(Expected("v108/Show.xml").size())},
                                                       {"archive", std::to_string(project->GetArchiveSize())}}),
                   Manifest());
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(Archive(), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Back_20Drop.png", "Lamp_20~_20Fan.png", "Logo.png", "Show.xml", "f1.png",
                                             "f2.bmp"}));
}

// The Flash variant: the application file, the environment file (UTF-16
// with CR LF line ends) and the manifest, and the copied picture in the
// archive's images folder.
TEST_F(FennikFiles, TheFlashVariantFilesAreTheFormatsBytes) {
  ASSERT_EQ(pnlSetCurrentPanelType("FNK-FLASH"), PNL_OK);
  fs::create_directories(dir.file("src"));
  auto picture = vtest::MakeImage(dir.file("src/lamp.png"), 4, 4, true);
  CFennikFlashProjectConversion p;
  SetUpFlash(p);
  p.SetVersion(4200);
  p.AddFlashPage("<Page Name='Main'/>");
  p.AddFlashPage("<Page Name='Second'/>");
  p.SetFlashPropDumpPre("<Pre/>");
  p.SetFlashPropDumpPost("<Post/>");
  p.SetFlashLockProp("<Lock Pages='1'/>\n");
  CFlashObjInfo control;
  control.SetName("Lamp");
  control.SetRunFile("lamp.png");
  control.SetSrcPath(dir.file("src").c_str());
  control.SetTrgDir("images");
  p.AddFlashObjInfoToList(&control);
  ASSERT_EQ(p.BeginConvertProject(), 1);
  ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);

  const std::string archive = dir.file("Out/Rich.zip");
  EXPECT_SAME_FILE(Expected("flash/Rich.xml"), Entry(archive, "Rich.xml"));
  const std::string wide = Entry(archive, "Environment.xml");
  // UTF-16 little-endian behind its byte-order mark, which XML readers need
  // for a file without declaration.
  ASSERT_GE(wide.size(), 2u);
  EXPECT_EQ(wide.substr(0, 2), "\xFF\xFE");
  std::string narrow;
  for (std::size_t i = 2; i + 1 < wide.size(); i += 2) {
    EXPECT_EQ(wide[i + 1], '\0') << i;
    narrow += wide[i];
  }
  EXPECT_SAME_FILE(Expected("flash/Environment.xml"), narrow);
  const xmlcheck::Parsed environment(wide);
  EXPECT_TRUE(environment.Ok()) << environment.Error();
  EXPECT_SAME_FILE(Expected("flash/Rich_Manifest.xml", {{"archive", std::to_string(fs::file_size(archive))},
                                                        {"app", std::to_string(Expected("flash/Rich.xml").size())}}),
                   ReadFile(dir.file("Out/Rich_Manifest.xml")));
  std::vector<std::uint8_t> copied;
  EXPECT_TRUE(qv::zip::ReadEntry(archive, "images/lamp.png", copied));
}

// Under a set language a text with multi-byte characters makes the resource
// file UTF-8: its own declaration and single line feeds; the application
// file keeps its declaration and CR LF.
TEST_F(FennikFiles, TextsWithMultiByteCharactersMakeTheResourceFileUtf8) {
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  struct Restore {
    ~Restore() { qv::SetAnsiCodePage(1252); }
  } restore;
  auto project = Begin("FNK-TEST");
  project->SetLanguage(1041);
  {
    CFennikPageConversion page(project.get());
    page.SetName("Main");
    page.SetPageWidth(480);
    page.SetPageHeight(320);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CFennikTextConversion c(&page, 1);
    c.SetPosition(kRect);
    c.GetInactiveState(0)->SetText("\x93\xfa & \x96\x7b");  // two Shift-JIS characters
    c.GetInactiveState(0)->SetFont(Font("Arial", -12, 400));
    c.Convert();
    page.Convert();
    page.EndConvertPage();
  }
  ASSERT_EQ(project->EndConvertProject(), 1);
  EXPECT_EQ(Entry(Archive(), "Show_Resource.xml"),
            "<?xml version='1.0' encoding='UTF-8' ?>\n"
            "<File Type='Resource' Version='3.1.0'>\n"
            "<Resources>\n"
            "<Font Id='1' Size ='12' FaceName='ArialMT' Weight='400' Bold='False' Italic='False' Underline='False' "
            "Strike='False' />\n"
            "<Text Id='1'>\xe6\x97\xa5 &amp; \xe6\x9c\xac</Text>\n"
            "</Resources>\n"
            "</File>\n");
  EXPECT_EQ(Entry(Archive(), "Show.xml").rfind("<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n", 0), 0u);
}

// The project's texts are in the program's code page; every XML file of the
// compile holds them in the encoding it declares: an independent parser
// reads each file and gives the texts back. ISO-8859-1 files carry a
// character beyond it as a character reference; a UTF-8 resource file (a
// multi-byte text under a set language) holds every text in UTF-8.
TEST_F(FennikFiles, EveryFileHoldsItsTextsInTheEncodingItDeclares) {
  struct Restore {
    ~Restore() { qv::SetAnsiCodePage(1252); }
  } restore;
  struct Case {
    const char* what;
    const char* panel;
    int codePage;
    unsigned language;
    const char* name;  // an object's name, a page flip and a text, in the code page
    const char* utf8;
    const char* plainUtf8;  // "Plain \xB1" in the code page, a text with no multi-byte character
    const char* resourceDeclaration;
  } cases[] = {
      {"current format, Western", "FNK-TEST", 1252, 0,
       "20 \xB0"
       "C \x80 K\xFC"
       "che",
       "20 \xC2\xB0"
       "C \xE2\x82\xAC K\xC3\xBC"
       "che",
       "Plain \xC2\xB1", "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n"},
      {"current format, Japanese", "FNK-TEST", 932, 0, "\x93\xFA\x96\x7B \xB1", "\xE6\x97\xA5\xE6\x9C\xAC \xEF\xBD\xB1",
       "Plain \xEF\xBD\xB1", "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n"},
      {"current format, Japanese under its language", "FNK-TEST", 932, 1041, "\x93\xFA\x96\x7B \xB1",
       "\xE6\x97\xA5\xE6\x9C\xAC \xEF\xBD\xB1", "Plain \xEF\xBD\xB1", "<?xml version='1.0' encoding='UTF-8' ?>\n"},
      {"format 1.0.8", "FNK-OLD", 1252, 0,
       "20 \xB0"
       "C \x80",
       "20 \xC2\xB0"
       "C \xE2\x82\xAC",
       "Plain \xC2\xB1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(qv::SetAnsiCodePage(c.codePage));
    auto project = Begin(c.panel);
    project->SetLanguage(c.language);
    project->SetOpenURLDefaultPath((std::string("http://x/?room=") + c.name).c_str());
    {
      CFennikPageConversion page(project.get());
      page.SetName("Main");
      page.SetPageWidth(480);
      page.SetPageHeight(320);
      ASSERT_EQ(page.BeginConvertPage(), 1);
      // A text without multi-byte characters first: the resource file
      // turns UTF-8 only at the next.
      CFennikTextConversion plain(&page, 1);
      plain.SetPosition(kRect);
      plain.GetInactiveState(0)->SetText("Plain \xB1");
      plain.GetInactiveState(0)->SetFont(Font("Arial", -12, 400));
      plain.Convert();
      CFennikButtonConversion b(&page, 1, 0);
      b.SetPosition(kRect);
      b.SetObjectName(c.name);
      b.SetPageJumpName(c.name);
      b.GetInactiveState(0)->SetText(c.name);
      b.GetInactiveState(0)->SetFont(Font("Arial", -12, 400));
      b.Convert();
      page.Convert();
      page.EndConvertPage();
    }
    ASSERT_EQ(project->EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);
    qv::SetAnsiCodePage(1252);
    const std::string text = c.utf8;
    std::vector<std::pair<std::string, std::string>> files = {{"Show.xml", Entry(Archive(), "Show.xml")},
                                                              {"Show_Manifest.xml", Manifest()}};
    if (c.resourceDeclaration) {
      files.emplace_back("Main.xml", Entry(Archive(), "Main.xml"));
      files.emplace_back("Show_Resource.xml", Entry(Archive(), "Show_Resource.xml"));
    }
    for (const auto& [name, bytes] : files) {
      SCOPED_TRACE(name);
      const xmlcheck::Parsed parsed(bytes);
      EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    }
    // Where each text went, read back through the parser.
    const xmlcheck::Parsed app(files[0].second);
    if (c.resourceDeclaration) {
      const xmlcheck::Parsed page(files[2].second);
      EXPECT_EQ(page.Value("string(//Control[@Type='Button']/@Name[. != 'Text'])"), text);
      EXPECT_EQ(page.Value("string(//@PageFlip)"), text);
      EXPECT_EQ(app.Value("string(//DefaultLaunchUrl)"), "http://x/?room=" + text);
      const std::string& resources = files[3].second;
      EXPECT_EQ(resources.rfind(c.resourceDeclaration, 0), 0u) << resources.substr(0, 60);
      const xmlcheck::Parsed parsed(resources);
      EXPECT_EQ(parsed.Value("string(//Text[@Id='1'])"), c.plainUtf8);
      EXPECT_EQ(parsed.Value("string(//Text[@Id='2'])"), text);
    } else {
      // The format keeps names without blanks.
      std::string name = text;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      EXPECT_EQ(app.Value("string(//Control[Type='Button']/@Name[. != 'Text'])"), name);
      EXPECT_EQ(app.Value("string(//Resource/Text[@Id='1']/String)"), c.plainUtf8);
      EXPECT_EQ(app.Value("string(//Resource/Text[@Id='2']/String)"), text);
    }
  }
}

// The Flash variant's files with texts beyond ASCII: the application file
// (ISO-8859-1) and the environment (UTF-16) give them back to a parser.
TEST_F(FennikFiles, TheFlashVariantsFilesHoldTheirTextsInTheirEncodings) {
  ASSERT_EQ(pnlSetCurrentPanelType("FNK-FLASH"), PNL_OK);
  fs::create_directories(dir.file("src"));
  auto picture = vtest::MakeImage(dir.file("src/lamp.png"), 4, 4, true);
  CFennikFlashProjectConversion p;
  SetUpFlash(p);
  p.AddFlashPage(
      "<Page Name='K\xFC"
      "che \x80'/>");
  p.SetFlashLockProp(
      "<Lock Room='20 \xB0"
      "C'/>\n");
  CFlashObjInfo control;
  control.SetName("Lamp");
  control.SetRunFile("lamp.png");
  control.SetSrcPath(dir.file("src").c_str());
  control.SetTrgDir("images");
  p.AddFlashObjInfoToList(&control);
  ASSERT_EQ(p.BeginConvertProject(), 1);
  ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const xmlcheck::Parsed app(Entry(dir.file("Out/Rich.zip"), "Rich.xml"));
  ASSERT_TRUE(app.Ok()) << app.Error();
  EXPECT_EQ(app.Value("string(//Lock/@Room)"),
            "20 \xC2\xB0"
            "C");
  const xmlcheck::Parsed environment(Entry(dir.file("Out/Rich.zip"), "Environment.xml"));
  ASSERT_TRUE(environment.Ok()) << environment.Error();
  EXPECT_EQ(environment.Value("string(//Pages/Page/@Name)"),
            "K\xC3\xBC"
            "che \xE2\x82\xAC");
  const xmlcheck::Parsed manifest(ReadFile(dir.file("Out/Rich_Manifest.xml")));
  EXPECT_TRUE(manifest.Ok()) << manifest.Error();
}

// A Flash project without rich controls writes no file at all.
TEST_F(FennikFiles, AFlashProjectWithoutRichControlsWritesNothing) {
  ASSERT_EQ(pnlSetCurrentPanelType("FNK-FLASH"), PNL_OK);
  CFennikFlashProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Out/Rich.zip").c_str());
  p.SetCompileDialog(0);
  p.SetThemesPaths("", "");
  p.AddFlashPage("<Page Name='Main'/>");
  ASSERT_EQ(p.BeginConvertProject(), 1);
  p.EndConvertProject();
  EXPECT_EQ(p.GetCompiledOutput(), "");
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
  EXPECT_FALSE(fs::exists(dir.file("Out/Rich.zip")));
  EXPECT_FALSE(fs::exists(dir.file("Out/Rich_Manifest.xml")));
  EXPECT_FALSE(fs::exists(dir.file("Out/Rich.xml")));
}

// ---- the Flash variant's files, themes and archive updates ----

// A rich control as the compile driver lists it: its file, the folder it
// lies in and the target folder inside the panel's file tree.
struct RichFile {
  std::string run;
  std::string source;
  std::string target;
};

// A packer written in the test: it records the arguments and the folder it
// ran in, and packs the theme by copying it; "fail" makes it report a
// failure, "nothing" makes it pack nothing.
class RecordingPacker : public IThemePacker {
 public:
  bool Pack(const std::string& themeFile, const std::string& targetFolder, const std::string& workFolder,
            std::string& failure) override {
    calls.push_back({themeFile, targetFolder, workFolder});
    if (mode == "fail") {
      failure = "packer failed";
      return false;
    }
    if (mode != "nothing")
      fs::copy_file(themeFile, fs::path(targetFolder) / (fs::path(themeFile).stem().string() + ".zip"),
                    fs::copy_options::overwrite_existing);
    return true;
  }
  std::vector<std::vector<std::string>> calls;
  std::string mode;
};

class FennikFlashFiles : public FennikFiles {
 protected:
  void SetUp() override {
    FennikFiles::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("FNK-FLASH"), PNL_OK);
    fs::create_directories(dir.file("src"));
    fs::create_directories(dir.file("AppThemes/Themes"));
    fs::create_directories(dir.file("UserThemes"));
    std::ofstream(dir.file("src/lamp.png")) << "lamp";
    std::ofstream(dir.file("src/fan.png")) << "fan";
    std::ofstream(dir.file("src/Click.wav")) << "click";
    std::ofstream(dir.file("AppThemes/Themes/Carbon.zip")) << "carbon theme";
    std::ofstream(dir.file("UserThemes/Mine.pelix_theme")) << "my theme";
  }

  // One compile of a project with one page and the files given; the result
  // of EndConvertProject.
  int Compile(const std::vector<RichFile>& files, const char* page = "<Page Name='Main'/>",
              std::time_t time = 1257413407, bool firstPage = false) {
    sink.messages.clear();
    CFennikFlashProjectConversion p;
    p.SetCompileSink(&sink);
    p.SetClock(FixedTime);
    p.SetCompileTime(time);
    p.SetProjectName(dir.file("Out/Rich.zip").c_str());
    p.SetTarget("FNK-FLASH");
    p.SetPanelSize(SIZE{480, 320});
    p.SetCompileDialog(0);
    p.SetVersion(4200);
    p.SetThemesPaths(dir.file("AppThemes").c_str(), dir.file("UserThemes").c_str());
    if (packer) p.SetThemePacker(packer);
    p.AddFlashPage(page);
    std::vector<CFlashObjInfo> infos(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      infos[i].SetName(("Control " + std::to_string(i)).c_str());
      infos[i].SetRunFile(files[i].run.c_str());
      infos[i].SetSrcPath(files[i].source.c_str());
      infos[i].SetTrgDir(files[i].target.c_str());
      p.AddFlashObjInfoToList(&infos[i]);
    }
    if (p.BeginConvertProject() != 1) return -1;
    if (firstPage) {
      // The first page as the compile driver converts it.
      CPanelFlashPageConversion flash(&p);
      flash.SetName("Main");
      flash.SetFirstPage(1);
      flash.SetFlashPropDump(page);
      if (flash.BeginConvertPage() != 1 || flash.Convert() != 1) return -2;
      flash.EndConvertPage();
    }
    return p.EndConvertProject();
  }

  std::string Archive() const { return dir.file("Out/Rich.zip"); }
  std::map<std::string, qv::zip::Entry> Entries() const {
    std::vector<qv::zip::Entry> list;
    EXPECT_TRUE(qv::zip::ListEntries(Archive(), list));
    std::map<std::string, qv::zip::Entry> out;
    for (const auto& e : list) out[e.name] = e;
    return out;
  }
  static std::string Names(const std::map<std::string, qv::zip::Entry>& entries) {
    std::string out;
    for (const auto& [name, e] : entries) out += (out.empty() ? "" : ",") + name;
    return out;
  }
  std::string Errors() const {
    std::string out;
    for (const std::string& t : sink.Texts(qv::kCompileError)) out += t + "\n";
    return out;
  }

  IThemePacker* packer = nullptr;
};

// The first page's information, which the common page frame writes into
// the output folder, enters the archive at its root and leaves no file
// there; a compile that packs nothing leaves none either.
TEST_F(FennikFlashFiles, TheFirstPagesInformationEntersTheArchiveAndLeavesNoFileBehind) {
  ASSERT_NE(Compile({{"lamp.png", dir.file("src"), "images"}}, "<Page Name='Main'/>", 1257413407, true), -2)
      << Errors();
  EXPECT_EQ(Names(Entries()), "Environment.xml,FirstPage.qvinfo,Rich.xml,images/lamp.png");
  // The common file header, the length word and "Main.qvpage" padded.
  EXPECT_EQ(Entries().at("FirstPage.qvinfo").size, 44u + 4 + 12);
  EXPECT_FALSE(fs::exists(dir.file("Out/FirstPage.qvinfo")));
  fs::remove(Archive());
  fs::remove(dir.file("Out/Rich_Manifest.xml"));
  ASSERT_NE(Compile({}, "<Page Name='Main'/>", 1257413407, true), -2) << Errors();
  EXPECT_FALSE(fs::exists(Archive()));
  EXPECT_FALSE(fs::exists(dir.file("Out/FirstPage.qvinfo")));
}

// Two controls of one picture copy it once; a sound target in any case is
// the archive's sounds folder; a system theme named twice is taken once
// from the installed themes.
TEST_F(FennikFlashFiles, EachFileEntersTheArchiveOnceInItsFolder) {
  const std::string src = dir.file("src");
  ASSERT_NE(Compile({{"lamp.png", src, "images"},
                     {"lamp.png", src, "IMAGES"},
                     {"Click.wav", src, "Swf\\SOUNDS"},
                     {"<None>", "", "swf\\themes\\Carbon [System]"},
                     {"Carbon.xml", "", "swf\\themes\\Carbon [System]"}}),
            0)
      << Errors();
  EXPECT_EQ(Names(Entries()), "Environment.xml,Rich.xml,images/lamp.png,sounds/Click.wav,themes/Carbon.zip");
  EXPECT_EQ(Entry(Archive(), "images/lamp.png"), "lamp");
  EXPECT_EQ(Entry(Archive(), "sounds/Click.wav"), "click");
  EXPECT_EQ(Entry(Archive(), "themes/Carbon.zip"), "carbon theme");
  // The copies are gone from the output folder once they are archived.
  for (const char* sub : {"images", "sounds", "themes"}) EXPECT_FALSE(fs::exists(dir.file("Out") + "/" + sub)) << sub;
  EXPECT_SAME_FILE(Expected("flash/Rich_Manifest.xml", {{"archive", std::to_string(fs::file_size(Archive()))},
                                                        {"app", std::to_string(Entry(Archive(), "Rich.xml").size())}}),
                   ReadFile(dir.file("Out/Rich_Manifest.xml")));
}

// A second compile takes out what the project no longer uses, replaces
// what changed and leaves the entries that did not change as they were.
TEST_F(FennikFlashFiles, ASecondCompileUpdatesTheEarlierArchive) {
  const std::string src = dir.file("src");
  ASSERT_NE(Compile({{"lamp.png", src, "images"}, {"fan.png", src, "images"}}, "<Page Name='Main'/>", 1257413407), 0)
      << Errors();
  const auto first = Entries();
  EXPECT_EQ(Names(first), "Environment.xml,Rich.xml,images/fan.png,images/lamp.png");
  ASSERT_NE(Compile({{"lamp.png", src, "images"}}, "<Page Name='Other'/>", 1257500000), 0) << Errors();
  const auto second = Entries();
  EXPECT_EQ(Names(second), "Environment.xml,Rich.xml,images/lamp.png");
  // Entries written again go to the end: only the changed environment is.
  std::vector<qv::zip::Entry> order;
  ASSERT_TRUE(qv::zip::ListEntries(Archive(), order));
  std::string names;
  for (const auto& e : order) names += e.name + ",";
  EXPECT_EQ(names, "images/lamp.png,Rich.xml,Environment.xml,");
  EXPECT_EQ(second.at("images/lamp.png").crc, first.at("images/lamp.png").crc);
  const std::string wide = Entry(Archive(), "Environment.xml");
  std::string narrow;
  for (std::size_t i = 2; i < wide.size(); i += 2) narrow += wide[i];
  EXPECT_NE(narrow.find("<Page Name='Other'/>"), std::string::npos) << narrow;
  EXPECT_FALSE(fs::exists(Archive() + ".~building"));
}

// A compile that fails leaves the earlier archive and manifest as they were.
TEST_F(FennikFlashFiles, AFailedCompileLeavesTheEarlierArchive) {
  const std::string src = dir.file("src");
  ASSERT_NE(Compile({{"lamp.png", src, "images"}}), 0) << Errors();
  const std::string archive = ReadFile(Archive());
  const std::string manifest = ReadFile(dir.file("Out/Rich_Manifest.xml"));
  struct Case {
    std::vector<RichFile> files;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{{"fan.png", src, "images"}, {"<None>", "", "swf\\themes\\Carbon"}}, "Norvane app themes not installed.\n"},
      {{{"<None>", "", "swf\\themes\\Missing [System]"}}, "Norvane app themes not installed.\n"},
      {{{"gone.png", src, "images"}},
       "Failed to copy file \"" + src + "/gone.png\" To: \"" + dir.file("Out") + "/images/gone.png\". "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compile(c.files), 0) << c.error;
    const std::string errors = Errors();
    EXPECT_EQ(errors.substr(0, c.error.size()), c.error) << errors;
    EXPECT_EQ(ReadFile(Archive()), archive) << c.error;
    EXPECT_EQ(ReadFile(dir.file("Out/Rich_Manifest.xml")), manifest) << c.error;
    EXPECT_FALSE(fs::exists(dir.file("Out/images"))) << c.error;
  }
}

// The archive is written beside its place and takes it whole: a file named
// like a working copy stays as it was, and a folder in the archive's place
// fails the compile with the reason and leaves nothing behind.
TEST_F(FennikFlashFiles, TheArchiveTakesItsPlaceWholeOrNotAtAll) {
  const std::string src = dir.file("src");
  fs::create_directories(dir.file("Out"));
  for (const char* other : {"Rich.zip.~building", ".Rich.zip.~1"}) {
    std::ofstream(dir.file("Out/") + other) << "keep";
  }
  ASSERT_NE(Compile({{"lamp.png", src, "images"}}), 0) << Errors();
  EXPECT_EQ(Names(Entries()), "Environment.xml,Rich.xml,images/lamp.png");
  for (const char* other : {"Rich.zip.~building", ".Rich.zip.~1"})
    EXPECT_EQ(ReadFile(dir.file("Out/") + other), "keep");

  fs::remove(Archive());
  fs::create_directories(Archive() + "/inside");
  EXPECT_EQ(Compile({{"lamp.png", src, "images"}}), 0);
  EXPECT_EQ(Errors().substr(0, Errors().find('\n')),
            "The archive \"" + Archive() + "\" cannot be replaced: Is a directory.");
  EXPECT_TRUE(fs::is_directory(Archive() + "/inside"));
  std::set<std::string> working;
  for (const auto& entry : fs::directory_iterator(dir.file("Out")))
    if (entry.path().filename().string().rfind(".Rich.zip.~", 0) == 0) working.insert(entry.path().filename().string());
  EXPECT_EQ(working, std::set<std::string>{".Rich.zip.~1"});
}

// A user theme goes through the packer, run in the installed themes folder
// with the theme file and the output's themes folder; a theme named twice
// is packed once; a user theme that is not there is left out.
TEST_F(FennikFlashFiles, AUserThemeIsPackedOnceByThePacker) {
  RecordingPacker recording;
  packer = &recording;
  ASSERT_NE(Compile({{"Mine.xml", "", "swf\\themes\\[User]"},
                     {"Mine.swf", "", "swf\\themes\\[User]"},
                     {"Absent.xml", "", "swf\\themes\\[User]"}}),
            0)
      << Errors();
  ASSERT_EQ(recording.calls.size(), 1u);
  EXPECT_EQ(recording.calls[0], (std::vector<std::string>{dir.file("UserThemes/Mine.pelix_theme"),
                                                          dir.file("Out/themes"), dir.file("AppThemes")}));
  EXPECT_EQ(Names(Entries()), "Environment.xml,Rich.xml,themes/Mine.zip");
  EXPECT_EQ(Entry(Archive(), "themes/Mine.zip"), "my theme");
}

// A packer that fails, or that packs nothing, fails the compile with the
// reason; the earlier archive stays.
TEST_F(FennikFlashFiles, AUserThemeThatCannotBePackedFailsTheCompile) {
  RecordingPacker recording;
  packer = &recording;
  ASSERT_NE(Compile({{"lamp.png", dir.file("src"), "images"}}), 0) << Errors();
  const std::string archive = ReadFile(Archive());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fail", "packer failed\n"},
      {"nothing", "The theme packer made no \"Mine.zip\" for the user theme \"" + dir.file("UserThemes") +
                      "/Mine.pelix_theme\".\n"},
  };
  for (const auto& [mode, error] : cases) {
    recording.mode = mode;
    EXPECT_EQ(Compile({{"Mine.xml", "", "swf\\themes\\[User]"}}), 0) << mode;
    EXPECT_EQ(Errors(), error);
    EXPECT_EQ(ReadFile(Archive()), archive) << mode;
  }
}

// The packer of the installed application: found in the themes folder
// (before the PATH), given each name as one argument with no shell between,
// and reported as not installed when it is nowhere.
TEST_F(FennikFlashFiles, TheInstalledPackerGetsEachNameAsOneArgument) {
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  struct RestorePath {
    std::string path;
    ~RestorePath() { setenv("PATH", path.c_str(), 1); }
  } restore{savedPath};
  fs::create_directories(dir.file("empty"));
  setenv("PATH", dir.file("empty").c_str(), 1);
  std::ofstream(dir.file("UserThemes/My $(touch pwned) 'x'.pelix_theme")) << "odd";
  EXPECT_EQ(Compile({{"My $(touch pwned) 'x'.xml", "", "swf\\themes\\[User]"}}), 0);
  EXPECT_EQ(Errors(),
            "The theme packer kivpack is not installed: it was found neither in the application themes folder nor on "
            "the PATH.\n");
  setenv("PATH", savedPath.c_str(), 1);

  // The packer records its arguments and folder beside itself and packs by
  // copying.
  {
    std::ofstream script(dir.file("AppThemes/kivpack"));
    script << "#!/bin/sh\n"
              "here=$(dirname \"$0\")\n"
              "printf '%s\\n' \"$#\" \"$1\" \"$2\" \"$(pwd)\" > \"$here/args.txt\"\n"
              "name=$(basename \"$1\" .pelix_theme)\n"
              "cp \"$1\" \"$2/$name.zip\"\n";
  }
  fs::permissions(dir.file("AppThemes/kivpack"), fs::perms::owner_all);
  EXPECT_EQ(CKivpackThemePacker::Find(dir.file("AppThemes")), dir.file("AppThemes/kivpack"));
  ASSERT_NE(Compile({{"My $(touch pwned) 'x'.xml", "", "swf\\themes\\[User]"}}), 0) << Errors();
  EXPECT_EQ(ReadFile(dir.file("AppThemes/args.txt")), "2\n" + dir.file("UserThemes/My $(touch pwned) 'x'.pelix_theme") +
                                                          "\n" + dir.file("Out/themes") + "\n" +
                                                          fs::canonical(dir.file("AppThemes")).string() + "\n");
  EXPECT_EQ(Entry(Archive(), "themes/My $(touch pwned) 'x'.zip"), "odd");
  EXPECT_FALSE(fs::exists(dir.file("AppThemes/pwned")));
  EXPECT_FALSE(fs::exists(dir.file("Out/pwned")));

  // A packer that ends with a failure is named with its status.
  {
    std::ofstream script(dir.file("AppThemes/kivpack"));
    script << "#!/bin/sh\nexit 3\n";
  }
  EXPECT_EQ(Compile({{"Mine.xml", "", "swf\\themes\\[User]"}}), 0);
  EXPECT_EQ(Errors(), "The theme packer \"" + dir.file("AppThemes/kivpack") + "\" failed on the user theme \"" +
                          dir.file("UserThemes/Mine.pelix_theme") + "\" (exit status 3).\n");
}

}  // namespace
