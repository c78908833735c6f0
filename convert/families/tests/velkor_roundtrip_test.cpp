// Round trips: a project built through the conversion library's setters is
// compiled for the runtime panel, and the runtime data library reads the
// package back; pages, objects, states and resources are compared field by
// field with what was set.
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "velkordata/prjxdata.h"
#include "velkordata/resxdata.h"
#include "vtest.h"

namespace fs = std::filesystem;

namespace {

// Records the fonts that the reader would install.
class RecordingInstaller : public CFontInstaller {
 public:
  bool IsFaceInstalled(const std::string&) override { return false; }
  void Uninstall(const std::string&) override {}
  std::string Install(const std::string& fileName, const BYTE* data, std::size_t size) override {
    installed[fileName] = std::vector<BYTE>(data, data + size);
    return "/fonts/" + fileName;
  }
  std::map<std::string, std::vector<BYTE>> installed;
};

LOGFONTA Font(const char* face, long height, long weight = 400) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
  return f;
}

struct Compiled {
  std::string package;
  std::vector<std::string> errors;
  int result = 0;
};

class VelkorRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    vtest::UsePanel("VELKOR");
    SetFontInstaller(&installer);
    // An exported font of the maker, where the compile looks for it.
    fontsDir = fs::path(QV_BUILD_TESTS_DIR) / "Fonts";
    fs::create_directories(fontsDir);
    qvtest::WriteFileBytes((fontsDir / "Pellhand.ttf").string(), fontBytes);
  }
  void TearDown() override {
    SetFontInstaller(nullptr);
    std::error_code ec;
    fs::remove_all(fontsDir, ec);
  }

  RecordingInstaller installer;
  fs::path fontsDir;
  std::vector<BYTE> fontBytes = {0, 1, 0, 0, 'f', 'o', 'n', 't'};
  qvtest::TempDir dir;
};

TEST_F(VelkorRoundTrip, EveryObjectStateResourceNavigationAndSubPageReadsBack) {
  vtest::Sink sink;
  auto image = vtest::MakeImage(dir.file("logo.png"), 40, 30, true);
  auto photo = vtest::MakeImage(dir.file("photo.bmp"), 64, 48, false);
  const std::vector<char> wave = vtest::Wave(16);

  auto project = std::make_unique<CVelkorProjectConversion>();
  project->SetCompileSink(&sink);
  project->SetProjectName(dir.file("Lobby.qvp").c_str());
  project->SetTarget("VELKOR");
  project->SetCompileTarget("Executable - PC");
  // Panel type 8 packs the package into an archive; this compile keeps
  // the folder.
  project->SetPanelType(0);
  project->SetPanelSize(SIZE{800, 600});
  project->SetPageCountTotal(3);
  project->SetVersion(3330);
  project->SetJoin(9);
  project->SetSoundFeedBack(11);
  project->SetSoundMute(12);
  project->SetClickMute(13);
  project->SetShowToolTipsFlag(1);
  project->SetGatewayIPAddress("192.168.1.5");
  project->SetGatewayPortAddress(41795);
  project->SetGatewayDHCP(1);
  project->SetGatewayHostName("controller");
  project->SetHeartBeatTime(7);
  project->SetWarningMsg("No connection");
  project->SetSubPageZOrder(1);
  auto* app = new CEmbedAppObj;
  app->SetAppType(7);
  app->SetLeft(5);
  app->SetWidth(320);
  app->SetHeight(200);
  app->SetDefaultPath("C:\\app.exe");
  app->SetAutoStart(1);
  project->SetEmbedApp(app);
  auto* widget = new CWidgetObj;
  widget->SetLeft(1);
  widget->SetTop(2);
  widget->SetWidth(3);
  widget->SetHeight(4);
  widget->SetPopupMenuJoin(55);
  widget->SetDefaultPath("clock.wgt");
  widget->SetTranslucent(80);
  project->SetWidgetApp(widget);
  ASSERT_NE(project->BeginConvertProject(), 0);

  // The main page with one object of every kind.
  CVelkorPageConversion main(project.get());
  main.SetName("Main");
  main.SetPageWidth(800);
  main.SetPageHeight(600);
  main.SetBackgroundColor(0x00204060);
  main.SetBackgroundColorFlag(1);
  main.SetJoin(1);
  main.SetIPAddress("10.0.0.2");
  main.SetDefaultNavObjName(2);
  main.SetImageFileName("photo.bmp");
  main.SetImageRes(photo.get());
  main.BeginConvertPage();

  CVelkorButtonConversion button(&main, 1, 1);
  button.SetPosition(RECT{10, 10, 110, 60});
  button.SetJoin(100);
  button.SetDescription("Lights");
  button.SetPageJumpName("Second");
  button.GetInactiveState(0)->SetText("Off");
  button.GetInactiveState(0)->SetFont(Font("Pellhand", -14));
  button.GetInactiveState(0)->SetFaceColor(0x000000FF);
  button.GetActiveState(0)->SetImageName("logo.png");
  button.GetActiveState(0)->SetImageRes(image.get());
  button.GetActiveState(0)->SetImagePosition(RECT{10, 10, 50, 40});
  button.SetFocusJoin(3);
  button.IntialForwardList(1, 0, 0, 0);
  button.IntialExitList(1, 0, 0, 0);
  button.SetForwardT(2, 1, 0);
  button.SetNavTypeTop(0);
  button.SetNavTypeLeft(1);
  button.SetPageflipL("Second");
  button.CreateNavigaionState(1, 1);
  button.Convert();

  CVelkorSliderConversion slider(&main, 1);
  slider.SetPosition(RECT{10, 70, 210, 90});
  slider.SetJoin(200);
  slider.SetDigitalJoin(201);
  slider.SetSlewRate(33);
  slider.GetInactiveState(0)->SetIndicatorColor(0x00FF0000);
  slider.GetInactiveState(0)->SetLineThickness(5);
  slider.Convert();

  CVelkorAnalogGaugeConversion gauge(&main, 1);
  gauge.SetPosition(RECT{10, 100, 210, 120});
  gauge.SetJoin(300);
  gauge.GetInactiveState(0)->SetBarOrLine(1);
  gauge.Convert();

  CVelkorAnimationConversion animation(&main, 1);
  animation.SetPosition(RECT{220, 10, 260, 40});
  animation.SetFrameRate(40);
  char* frames[2] = {const_cast<char*>("logo.png"), const_cast<char*>("photo.bmp")};
  CImageResource* frameRes[2] = {image.get(), photo.get()};
  animation.GetActiveState(0)->SetNumberOfBitmaps(2);
  animation.GetActiveState(0)->SetFileNameArray(frames, 2);
  animation.GetActiveState(0)->SetBitmapResArray(frameRes, 2);
  animation.Convert();

  CVelkorBorderConversion border(&main, 1);
  border.SetPosition(RECT{300, 10, 400, 60});
  border.GetInactiveState(0)->SetFrame(2);
  border.Convert();
  CVelkorClockConversion clock(&main, 1);
  clock.SetPosition(RECT{300, 70, 400, 120});
  clock.GetInactiveState(0)->SetShowSeconds(1);
  clock.Convert();
  CVelkorTextConversion text(&main, 1);
  text.SetPosition(RECT{300, 130, 400, 160});
  text.GetInactiveState(0)->SetText("Welcome");
  text.GetInactiveState(0)->SetFont(Font("Arial", -18, 700));
  text.GetInactiveState(0)->SetScrollTextJoin(44);
  text.GetInactiveState(0)->SetScrollTextOffset(3);
  text.Convert();
  CVelkorTimeConversion time(&main, 1);
  time.SetPosition(RECT{300, 170, 400, 190});
  time.GetInactiveState(0)->SetDisplayHour(1);
  time.Convert();
  CVelkorDigitalGaugeConversion digital(&main, 1);
  digital.SetPosition(RECT{410, 10, 500, 40});
  digital.GetInactiveState(0)->SetDigit(4);
  digital.Convert();
  CVelkorHexGaugeConversion hex(&main, 1);
  hex.SetPosition(RECT{410, 50, 500, 80});
  hex.GetInactiveState(0)->SetSuffixH(1);
  hex.Convert();
  CVelkorPercentConversion percent(&main, 1);
  percent.SetPosition(RECT{410, 90, 500, 120});
  percent.GetInactiveState(0)->SetRange(50);
  percent.Convert();
  CVelkorImageConversion img(&main, 1);
  img.SetPosition(RECT{510, 10, 550, 40});
  img.GetInactiveState(0)->SetResName("logo.png");
  img.GetInactiveState(0)->SetImageRes(image.get());
  img.GetInactiveState(0)->SetGraphicSerialJoin(21);
  img.Convert();
  CVelkorLegendConversion legend(&main, 1, 1);
  legend.SetPosition(RECT{510, 50, 600, 80});
  legend.GetActiveState(0)->SetText("Active");
  legend.Convert();
  CVelkorLineConversion line(&main, 1);
  const POINT points[2] = {{5, 5}, {100, 5}};
  line.SetPosition(RECT{5, 5, 100, 5});
  line.SetPoints(points, 2);
  line.GetInactiveState(0)->SetLineThickness(2);
  line.GetInactiveState(0)->SetFaceColor(0x00ABCDEF);
  line.Convert();
  CVelkorScriptConversion script(&main, 1);
  script.SetPosition(RECT{0, 0, 10, 10});
  script.Convert();  // writes no record
  CVelkorSubPageRefConversion ref(&main, 1);
  ref.SetPosition(RECT{600, 300, 700, 400});
  ref.GetInactiveState(0)->SetSourcePageName("Popup");
  ref.GetInactiveState(0)->SetDigitalOffset(1000);
  ref.IntialExit(1);
  ref.SetExitList(2, 7, 1, 0);
  ref.SetFocusJoin(5);
  ref.Convert();
  CVelkorSoundControlConversion sound(&main, 0);
  sound.SetPosition(RECT{0, 0, 1, 1});
  sound.SetJoin(14);
  sound.SetFileName("ding.wav");
  sound.SetData(wave.data());
  sound.SetDataSize(static_cast<int>(wave.size()));
  sound.Convert();
  CVelkorVideoConversion video(&main, 1, 0);
  video.SetPosition(RECT{600, 10, 700, 100});
  video.Convert();  // the runtime skips it by its length
  main.Convert();

  CVelkorPageConversion popup(project.get());
  popup.SetName("Popup");
  popup.SetSubPage(1);
  popup.SetPageWidth(200);
  popup.SetPageHeight(100);
  popup.BeginConvertPage();
  popup.Convert();

  CVelkorPageConversion second(project.get());
  second.SetName("Second");
  second.SetPageWidth(800);
  second.SetPageHeight(600);
  second.BeginConvertPage();
  CVelkorButtonConversion reuse(&second, 1, 0);
  reuse.SetPosition(RECT{0, 0, 40, 30});
  reuse.GetInactiveState(0)->SetImageName("logo.png");
  reuse.GetInactiveState(0)->SetImageRes(image.get());
  reuse.GetInactiveState(0)->SetImagePosition(RECT{10, 10, 50, 40});
  reuse.Convert();  // the same image, stored once
  second.Convert();

  ASSERT_EQ(project->EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const std::string package = dir.file("Lobby.xexe");
  ASSERT_TRUE(fs::exists(package + "/Lobby.qvx"));
  ASSERT_TRUE(fs::exists(package + "/VAzar.qvx"));

  CPrjXDataPC data;
  ASSERT_EQ(data.ReadDataFromFile(package.c_str(), nullptr), 1) << data.GetLoadError();
  EXPECT_EQ(data.GetVersion(), 3330u);
  EXPECT_EQ(data.GetReturnPageJoin(), 9u);
  EXPECT_EQ(data.GetSoundFeedbackJoin(), 11u);
  EXPECT_EQ(data.GetSoundMuteJoin(), 12u);
  EXPECT_EQ(data.GetClickMuteJoin(), 13u);
  EXPECT_EQ(data.GetPortAddress(), 41795u);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(data.GetGatewayIPAddress(), data.GetGatewayIPAddress() + 4)), "C0 A8 01 05");
  EXPECT_STREQ(data.GetFirstPageName(), "Main");
  EXPECT_STREQ(data.GetGatewayHostName(), "controller");
  EXPECT_EQ(data.GetHeartBeatTime(), 7);
  EXPECT_STREQ(data.GetConnectionWarning(), "No connection");
  // Main, Popup, Second and the sound page with the key click (when the
  // program folder has one) or without it.
  EXPECT_EQ(data.GetPageCount(), project->GetPagesWritten());

  CPageXData* page = data.GetPage("Main");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetBackgroundColor(), 0x00204060u);
  EXPECT_EQ(page->GetBackgroundColorFlag(), 1);
  EXPECT_EQ(page->GetPageJoin(), 1u);
  EXPECT_EQ(page->GetWidth(), 800u);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(page->GetIPAddress(), page->GetIPAddress() + 4)), "0A 00 00 02");
  EXPECT_EQ(page->GetNavNum(), 2);
  ASSERT_NE(page->GetGraphicRes(), nullptr);
  EXPECT_EQ(page->GetGraphicRes()->GetWidth(), 800u);
  EXPECT_EQ(page->GetGraphicRes()->GetFormat(), 2);  // an opaque BMP is stored as JPEG
  // Video and script controls are not among the objects the runtime keeps.
  std::vector<DWORD> ids;
  for (CObjXData* o = page->GetFirstObj(); o; o = page->GetNextObj()) ids.push_back(o->GetClassId());
  EXPECT_EQ(ids, (std::vector<DWORD>{20, 17, 18, 25, 2, 13, 5, 14, 12, 27, 16, 19, 11, 4, 10, 26}));
  EXPECT_EQ(page->GetObjCount(), 17);  // the video record is counted and skipped

  auto* b = dynamic_cast<CButtonXData*>(page->GetObj(RECT{10, 10, 110, 60}));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetJoin(), 100u);
  EXPECT_STREQ(b->GetDescription(), "Lights");
  EXPECT_STREQ(b->GetPageFlipName(), "Second");
  CObjStateXData* off = b->GetInactiveState(0);
  ASSERT_NE(off, nullptr);
  EXPECT_STREQ(off->GetTextState()->GetText(), "Off");
  EXPECT_STREQ(off->GetTextState()->GetFont()->lfFaceName, "Pellhand");
  EXPECT_EQ(off->GetAppearState()->GetFaceColor(), 0x000000FFu);
  CObjStateXData* on = b->GetActiveState(0);
  ASSERT_NE(on, nullptr);
  ASSERT_NE(b->GetGraphicRes(on), nullptr);
  EXPECT_EQ(b->GetGraphicRes(on)->GetFormat(), 3);
  EXPECT_EQ(b->GetGraphicRes(on)->GetWidth(), 40u);
  ASSERT_NE(b->GetNavData(), nullptr);
  EXPECT_EQ(b->GetNavNum(), 3);
  EXPECT_EQ(b->GetNavData()->GetObjNavChoice(0, 0), 2);
  EXPECT_EQ(b->GetNavData()->GetSPRNavChoice(0, 0), 1);
  EXPECT_STREQ(b->GetNavData()->GetNavPageFlipName(2), "Second");
  EXPECT_NE(b->GetHighlightInactiveState(0), nullptr);
  EXPECT_NE(b->GetHighlightActiveState(0), nullptr);

  auto* s = dynamic_cast<CSliderXData*>(page->GetObj(RECT{10, 70, 210, 90}));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSecondAnalogJoin(), 201u);
  EXPECT_EQ(s->GetDigitalJoin(), 201u);
  EXPECT_EQ(s->GetSlewRate(), 33);
  EXPECT_EQ(s->GetMaxAnalogValue(), 0xFFFF);
  auto* ss = dynamic_cast<CSliderStateXData*>(s->GetInactiveState(0));
  ASSERT_NE(ss, nullptr);
  EXPECT_EQ(ss->GetIndicatorColor(), 0x00FF0000u);
  EXPECT_EQ(ss->GetLineThickness(), 5u);

  auto* ga = dynamic_cast<CGaugeXData*>(page->GetObj(RECT{10, 100, 210, 120}));
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(ga->GetSecondAnalogJoin(), 301u);
  EXPECT_EQ(dynamic_cast<CGaugeStateXData*>(ga->GetInactiveState(0))->GetType(), 1);

  auto* an = dynamic_cast<CAnimationXData*>(page->GetObj(RECT{220, 10, 260, 40}));
  ASSERT_NE(an, nullptr);
  EXPECT_EQ(an->GetFrameRate(), 40u);
  auto* as = dynamic_cast<CAnimationStateXData*>(an->GetFirstInactiveState());
  ASSERT_NE(as, nullptr);
  EXPECT_EQ(as->GetGraphicCount(), 2);

  auto* tx = dynamic_cast<CTextXData*>(page->GetObj(RECT{300, 130, 400, 160}));
  ASSERT_NE(tx, nullptr);
  CObjTextStateXData* ts = tx->GetInactiveState(0)->GetTextState();
  EXPECT_STREQ(ts->GetText(), "Welcome");
  EXPECT_EQ(ts->GetTextType(), 3);
  EXPECT_EQ(ts->GetScollingTextJoin(), 44u);
  EXPECT_EQ(ts->GetScrollTextOffset(), 3);
  EXPECT_EQ(ts->GetFont()->lfWeight, 700);

  EXPECT_EQ(dynamic_cast<CClockStateXData*>(page->GetObj(RECT{300, 70, 400, 120})->GetInactiveState(0))->HasSecond(),
            1);
  EXPECT_EQ(dynamic_cast<CTimeStateXData*>(page->GetObj(RECT{300, 170, 400, 190})->GetInactiveState(0))->GetFormat(),
            0);
  EXPECT_EQ(
      dynamic_cast<CDigitalGaugeStateXData*>(page->GetObj(RECT{410, 10, 500, 40})->GetInactiveState(0))->GetDigits(),
      4);
  auto* hs = dynamic_cast<CHexGaugeStateXData*>(page->GetObj(RECT{410, 50, 500, 80})->GetInactiveState(0));
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->HasSuffixH(), 1);
  EXPECT_EQ(dynamic_cast<CPercentStateXData*>(page->GetObj(RECT{410, 90, 500, 120})->GetInactiveState(0))->GetRange(),
            50);
  auto* im = page->GetObj(RECT{510, 10, 550, 40});
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->GetInactiveState(0)->GetGraphicState()->GetDGSerialJoin(), 21u);
  auto* lg = page->GetObj(RECT{510, 50, 600, 80});
  ASSERT_NE(lg, nullptr);
  EXPECT_STREQ(lg->GetActiveState(0)->GetTextState()->GetText(), "Active");
  auto* ln = dynamic_cast<CLineStateXData*>(page->GetObj(RECT{5, 5, 100, 5})->GetInactiveState(0));
  ASSERT_NE(ln, nullptr);
  EXPECT_EQ(ln->GetLineColor(), 0x00ABCDEFu);
  EXPECT_EQ(ln->GetLineThickness(), 2u);
  auto* sp = dynamic_cast<CSubpageXData*>(page->GetObj(RECT{600, 300, 700, 400}));
  ASSERT_NE(sp, nullptr);
  EXPECT_STREQ(sp->GetPageRefName(), "Popup");
  EXPECT_EQ(sp->GetJoinOffsetDigital(), 1000u);
  EXPECT_EQ(sp->GetNavNum(), 5);
  EXPECT_EQ(sp->GetObjNumForExitEntry(2), 7);
  EXPECT_EQ(sp->GetSPRNumForExitEntry(2), 1);
  auto* so = dynamic_cast<CSoundXData*>(page->GetObj(RECT{0, 0, 1, 1}));
  ASSERT_NE(so, nullptr);
  EXPECT_STREQ(so->GetSoundName(), "ding.wav");
  ASSERT_NE(so->GetSoundRes(), nullptr);
  EXPECT_EQ(so->GetSoundRes()->GetJoin(), 14u);
  EXPECT_EQ(so->GetSoundRes()->GetDataSize(), wave.size());
  EXPECT_EQ(so->GetSoundRes()->GetFrequency(), 22050u);

  CPageXData* pop = data.GetPage("Popup");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->IsSubpage());
  ASSERT_NE(data.GetPage("Second"), nullptr);

  // Images: the page background, the button's and the image control's PNG
  // (the same name, stored once), the animation frames.
  std::set<std::string> names;
  for (CResGraphicXData* r = data.GetFirstGraphicRes(); r; r = data.GetNextGraphicRes()) {
    EXPECT_TRUE(names.insert(r->GetGraphicName()).second) << r->GetGraphicName();
    EXPECT_GT(r->GetSize(), 0u);
  }
  EXPECT_EQ(data.GetGraphicResCount(), project->GetImageList().Count());
  // The exported font was embedded once and is installed by the reader.
  ASSERT_EQ(installer.installed.count("Pellhand.ttf"), 1u);
  EXPECT_EQ(installer.installed["Pellhand.ttf"], fontBytes);
  // Embedded application and widget.
  ASSERT_EQ(data.GetEmbedAppListCount(), 1);
  CEmbedAppXData* ea = data.GetFirstEmbedApp();
  EXPECT_EQ(ea->GetAppType(), 7);
  EXPECT_EQ(ea->GetWidth(), 320u);
  EXPECT_STREQ(ea->GetDefaultPath(), "C:\\app.exe");
  EXPECT_EQ(ea->IsAutoStart(), 1);
  ASSERT_EQ(data.GetWidgetCount(), 1);
  CWidgetXData* wd = data.GetFirstWidget();
  EXPECT_EQ(wd->m_left, 1);
  EXPECT_EQ(wd->m_height, 4);
  EXPECT_EQ(wd->m_popupMenuJoin, 55u);
  EXPECT_EQ(wd->m_defaultPath, "clock.wgt");
  EXPECT_EQ(wd->m_translucent, 80);
  EXPECT_TRUE(data.IsSubpageZOrderLocked());
}

}  // namespace
