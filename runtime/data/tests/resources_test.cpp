// Resources, embedded applications, widgets, bitmap fonts and the files
// the reader opens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dl_controls.h"
#include "qvimage/image.h"
#include "qvtest/testsupport.h"
#include "velkordata/prjxdata.h"

using namespace dltest;

namespace {

// The sides differ, so a swap of width and height cannot pass unseen.
std::vector<std::uint8_t> Png2x1() {
  qv::image::Image img(2, 1, qv::image::Rgba{255, 0, 0, 255});
  std::vector<std::uint8_t> out;
  qv::image::EncodePng(img, out);
  return out;
}

// The figures after the bytes are fixed at 2 by 1, order 1 and 24 bits, whatever picture is given.
// They agree with the picture for red.png; blue.bmp is 3 by 3, so its record says something else
// than its bytes.
void ImageRecord(Dl& d, const std::string& name, const std::vector<std::uint8_t>& bytes, unsigned format) {
  const std::size_t at = d.open();
  d.str(name).u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes).u32(2).u32(1).u8(1).u16(24).u16(format);
  d.close(at);
}

// A WAVE header is little-endian, so its figures are written byte by byte. u32 serves just for
// zeros, which look the same in either order. The byte rate 0x0002B110 is 176400, that is 44100
// blocks of 4 bytes.
std::vector<std::uint8_t> Wave() {
  Dl d;
  d.raw("RIFF").u32(0).raw("WAVEfmt ");
  d.u8(16).u8(0).u8(0).u8(0);       // chunk size, little-endian
  d.u8(1).u8(0).u8(2).u8(0);        // PCM, 2 channels
  d.u8(0x44).u8(0xAC).u8(0).u8(0);  // 44100
  d.u8(0x10).u8(0xB1).u8(2).u8(0);  // byte rate
  d.u8(4).u8(0).u8(16).u8(0);       // block align, 16 bits
  d.raw("data").u8(4).u8(0).u8(0).u8(0).u32(0);
  return d.b;
}

// Plays a system that already has Arial and nothing else, and notes the calls. Install answers
// with a path, or with an empty string when it is given no bytes; the path is what the project
// later hands to Uninstall.
class FakeInstaller : public CFontInstaller {
 public:
  bool IsFaceInstalled(const std::string& face) override { return face == "Arial"; }
  std::string Install(const std::string& name, const BYTE*, std::size_t size) override {
    installed.push_back(name);
    return size ? "/fonts/" + name : "";
  }
  void Uninstall(const std::string& path) override { removed.push_back(path); }
  std::vector<std::string> installed, removed;
};

// Writes the sections in the order the reader expects them, each with its count in front: the
// page, images, sounds, fonts, embedded applications, the gateway fields, the widgets and a
// closing byte. The version is a parameter because the two tests load the same content as 3329 and
// as 3330.
std::vector<std::uint8_t> Resources(std::uint32_t version) {
  Dl body;
  PageRecord(body, Page{}, 0, {});
  body.u16(2);
  ImageRecord(body, "red.png", Png2x1(), 3);
  std::vector<std::uint8_t> bmp;
  qv::image::EncodeBmp(qv::image::Image(3, 3, qv::image::Rgba{0, 0, 255, 255}), bmp);
  ImageRecord(body, "blue.bmp", bmp, 1);
  body.u16(1);
  const auto wave = Wave();
  const std::size_t s = body.open();
  body.str("beep.wav").u32(static_cast<std::uint32_t>(wave.size())).raw(wave).u16(0xFFFD).u32(0);
  body.close(s);
  body.u16(2);
  for (const char* face : {"Arial", "Orbitron"}) {
    const std::size_t f = body.open();
    body.str(face).str(std::string(face) + ".ttf").u32(4).raw("TTF!");
    body.close(f);
  }
  // Embedded applications: one of the runtime family (no camera group),
  // one camera with its group, one that ends after the transition effects.
  body.u16(3);
  std::size_t e = body.open();
  // The rising numbers tie a getter to its place in the record: GetLeft gives 1, GetJoinHeight 8,
  // GetDigitalJoin 9 and GetSerialJoin 13.
  body.u8(23).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7).u32(8).u32(9).u8(10).u16(11).u16(12);
  body.u32(13).u8(1).u8(0).u8(1).u8(0).u8(1).u32(14).u8(2).u32(15).str("C:\\app.exe").u8(3).u32(16).u8(1);
  body.close(e);
  e = body.open();
  body.u8(23).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7).u32(8).u32(9).u8(10).u16(11).u16(12);
  body.u32(13).u8(0).u8(0).u8(0).u8(0).u8(0).u32(0).u8(1).u32(0).str("").u8(0).u32(0);
  body.u32(2).u32(20).str("10.0.0.9").u32(21).u32(0).u32(22).u8(70).u32(23).u8(15).u32(24).u8(5).u32(25);
  // The last byte is the auto-start flag. It closes the record and so comes after the camera group
  // when there is one.
  body.u8(0).u32(26).str("snap").u32(27).u8(1);
  body.close(e);
  e = body.open();
  body.u8(4).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7).u32(8).u32(9).u8(10).u16(11).u16(12);
  body.close(e);
  body.u8(0).str("").u16(5).str("").u16(1);
  const std::size_t w = body.open();
  // The cast wraps -5 to 0xFFFFFFFB, and the reader has to take the field as signed to get -5
  // back.
  body.u32(static_cast<std::uint32_t>(-5)).u32(6).u32(7).u32(8).u32(9).u32(10).u32(11).u32(12).u32(13).u32(14);
  body.str("").u8(60);
  body.close(w);
  body.u8(0);
  Project p;
  p.version = version;
  return File(p, 1, body);
}

}  // namespace

TEST(Resources, ImagesSoundsFontsAppsAndWidgets) {
  FakeInstaller installer;
  SetFontInstaller(&installer);
  {
    // The inner block ends the project's life before the test looks at installer.removed, because
    // the fonts are uninstalled when the project is destroyed.
    CPrjXDataPC prj;
    const auto bytes = Resources(3329);
    ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1) << prj.GetLoadError();
    // Resource names are matched without regard to case: the record says red.png.
    auto* red = dynamic_cast<CResGraphicXDataPC*>(prj.GetGraphicRes("RED.PNG"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetWidth(), 2u);
    EXPECT_EQ(red->GetHeight(), 1u);
    EXPECT_EQ(red->GetOrder(), 1);
    EXPECT_EQ(red->GetBitsPerPixel(), 24);
    EXPECT_EQ(red->GetFormat(), 3);
    EXPECT_EQ(red->GetData(), nullptr);  // decoded at once, bytes not kept
    ASSERT_NE(red->GetXImageIF()->GetXImage(), nullptr);
    EXPECT_EQ(red->GetXImageIF()->GetType(), 0u);  // version 3329: any type
    EXPECT_EQ(red->GetXImageIF()->GetXImage()->Pixel(1, 0).r, 255);
    qv::image::Image target(4, 4);
    // The right and bottom edges are exclusive: the rectangle covers the pixels (1, 1) and (2, 1),
    // one for each pixel of the picture.
    EXPECT_EQ(red->RenderImage(target, RECT{1, 1, 3, 2}, 0, 0), 1);
    EXPECT_EQ(target.Pixel(2, 1).r, 255);
    EXPECT_EQ(target.Pixel(0, 0).r, 0);
    // An image partly or wholly off the target lays only what lands on it.
    qv::image::Image edge(3, 2);
    // The left half falls off the target, so the picture's second pixel lands on (0, 0). The next
    // call puts the first pixel on (2, 1), and the last two calls miss the target altogether. The
    // loop expects red at those two places and nowhere else.
    red->RenderImage(edge, RECT{-1, 0, 1, 1}, 0, 0);
    red->RenderImage(edge, RECT{2, 1, 4, 2}, 0, 0);
    red->RenderImage(edge, RECT{-5, 7, -3, 8}, 0, 0);
    red->RenderImage(edge, RECT{1, -1, 3, 0}, 0, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(edge.Pixel(x, y).r, (x == 0 && y == 0) || (x == 2 && y == 1) ? 255 : 0) << x << "," << y;
    // Rendering with red as the colour key leaves the target alone.
    qv::image::Image keyed(4, 4);
    red->RenderImage(keyed, RECT{0, 0, 2, 1}, 1, RGB(255, 0, 0));
    EXPECT_EQ(keyed.Pixel(0, 0).r, 0);

    CResSoundXData* snd = prj.GetSoundRes("beep.wav");
    ASSERT_NE(snd, nullptr);
    EXPECT_EQ(snd->GetFormat(), 1);
    EXPECT_EQ(snd->GetChannel(), 2);
    EXPECT_EQ(snd->GetFrequency(), 44100u);
    EXPECT_EQ(snd->GetBitsPerSample(), 16);
    EXPECT_EQ(snd->GetSpecialJoin(), -3);
    EXPECT_EQ(snd->GetJoin(), 0u);

    // The face the system already has is dropped and not written.
    EXPECT_EQ(prj.GetFontResCount(), 1);
    EXPECT_STREQ(prj.GetFirstFontRes()->GetFaceName(), "Orbitron");
    // Install is called for Orbitron alone, so the check for an installed face comes before the
    // file is written.
    EXPECT_EQ(installer.installed, std::vector<std::string>{"Orbitron.ttf"});

    CEmbedAppXData* app = prj.GetFirstEmbedApp();
    ASSERT_NE(app, nullptr);
    auto* cam0 = dynamic_cast<CEmbedAppMjpegXData*>(app);
    ASSERT_NE(cam0, nullptr);  // type 23 without camera group
    EXPECT_EQ(app->GetLeft(), 1);
    EXPECT_EQ(app->GetJoinHeight(), 8u);
    EXPECT_EQ(app->GetDigitalJoin(), 9);
    EXPECT_EQ(app->GetTranslucent(), 10);
    EXPECT_EQ(app->GetSerialJoin(), 13);
    EXPECT_EQ(app->IsHideTitleBar(), 1);
    EXPECT_EQ(app->IsDisableResizeButton(), 1);
    EXPECT_EQ(app->GetAnalogControlJoin(), 14u);
    EXPECT_EQ(app->GetOpenCloseJoinType(), 2);
    EXPECT_STREQ(app->GetDefaultPath(), "C:\\app.exe");
    EXPECT_EQ(app->GetDisplayMode(), 3);
    EXPECT_EQ(app->IsAutoStart(), 1);
    // This record has no camera group, so the figures from here to IsStretched are defaults.
    EXPECT_EQ(cam0->GetCompression(), 60);
    EXPECT_EQ(cam0->GetFps(), 10);
    EXPECT_EQ(cam0->GetScale(), 1);
    EXPECT_TRUE(cam0->IsStretched());
    auto* cam = dynamic_cast<CEmbedAppMjpegXData*>(prj.GetNextEmbedApp());
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetCameraType(), 2);
    EXPECT_STREQ(cam->GetIpAddr(), "10.0.0.9");
    // No 80 stands in the record: a port of 0 is replaced by this default.
    EXPECT_EQ(cam->GetPort(), 80);
    EXPECT_EQ(cam->GetCompression(), 70);
    EXPECT_EQ(cam->GetFps(), 15);
    EXPECT_EQ(cam->GetBrightness(), 5);
    EXPECT_FALSE(cam->IsStretched());
    EXPECT_STREQ(cam->GetGenericCmd(), "snap");
    EXPECT_EQ(cam->GetJoinGenericCmd(), 27u);
    EXPECT_EQ(cam->GetScale(), 0);
    EXPECT_STREQ(cam->GetUsername(), "");
    EXPECT_EQ(cam->IsAutoStart(), 1);
    CEmbedAppXData* plain = prj.GetNextEmbedApp();
    // The record stops after the transition effects, so the fields behind them keep their
    // defaults: join type 1 and a null path.
    EXPECT_EQ(plain->GetOpenCloseJoinType(), 1);
    EXPECT_EQ(plain->GetDefaultPath(), nullptr);
    EXPECT_EQ(plain->GetAppName(nullptr, 0), nullptr);
    char name[4] = "xyz";
    // With a buffer, a missing name is written as an empty string over the old content. Without
    // one the call gives null.
    EXPECT_STREQ(plain->GetAppName(name, sizeof name), "");

    CWidgetXData* w = prj.GetFirstWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_left, -5);
    EXPECT_EQ(w->m_popupMenuJoin, 14u);
    EXPECT_EQ(w->m_translucent, 60);
  }
  EXPECT_EQ(installer.removed, std::vector<std::string>{"/fonts/Orbitron.ttf"});
  // The installer is a local, so the global pointer to it has to be dropped before the test
  // returns.
  SetFontInstaller(nullptr);
}

TEST(Resources, BaseProjectKeepsImageBytes) {
  FakeInstaller installer;
  SetFontInstaller(&installer);
  CPrjXData prj;
  const auto bytes = Resources(3330);
  ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1) << prj.GetLoadError();
  CResGraphicXData* r = prj.GetGraphicRes("blue.bmp");
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetData(), nullptr);
  EXPECT_EQ(r->GetData()[0], 'B');
  // A BMP has 54 bytes of headers, and its rows are padded to a multiple of 4: 3 pixels of 3 bytes
  // make 9, padded to 12. With three rows that is 54 + 36 = 90.
  EXPECT_EQ(r->GetSize(), 54u + 12u * 3u);
  SetFontInstaller(nullptr);
}

TEST(Resources, ImageWrapperHelpers) {
  DWORD type = 99;
  EXPECT_TRUE(CXImageIF::GetImageFormat("a.JPG", type));
  EXPECT_EQ(type, 3u);
  type = 99;
  EXPECT_FALSE(CXImageIF::GetImageFormat("a.jpeg", type));
  EXPECT_EQ(type, 99u);
  RECT r;
  // The picture of 100 by 50 is enlarged by the smaller of 200 / 100 and 200 / 50, so it becomes
  // 200 by 100. The 100 rows left over are split evenly, which puts it from 50 to 150.
  CXImageIF::SizeRectWithConstantAspectRatio(RECT{0, 0, 200, 200}, 100, 50, r, 1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 150);
  CResGraphicXData res;
  int a, b;
  res.IncrDGRefCount(&a);
  // The count is of distinct users and not of calls: the same address given twice counts once, so
  // three calls make 2.
  res.IncrDGRefCount(&a);
  res.IncrDGRefCount(&b);
  EXPECT_EQ(res.GetDGRefCount(), 2);
}

TEST(Resources, SoundWithoutRiffKeepsZeroFigures) {
  CResSoundXData s;
  Dl d;
  const std::size_t at = d.open();
  d.str("x.wav").u32(5).raw("data!").u16(0).u32(12);
  d.close(at);
  CDataCursor c(reinterpret_cast<const char*>(d.b.data()), d.size());
  // Bytes without a RIFF header are no error. The join 12 stands behind them, so getting it right
  // shows that the five bytes were passed over in full.
  EXPECT_EQ(s.ReadData(c), 1);
  EXPECT_EQ(s.GetFormat(), 0);
  EXPECT_EQ(s.GetFrequency(), 0u);
  EXPECT_EQ(s.GetJoin(), 12u);
}

namespace {
// A project whose fonts are installed in a folder of the test's.
class FolderProject : public CPrjXData {
 public:
  explicit FolderProject(std::string folder) : m_folder(std::move(folder)) {}
  // The folder is handed over with its closing slash. snprintf cuts a path that is too long for
  // the buffer and still ends it with a zero.
  void GetCustFontFileDir(char* buffer, std::size_t size) override {
    std::snprintf(buffer, size, "%s/", m_folder.c_str());
  }

 private:
  std::string m_folder;
};

// The first field is the size of the whole file: 4 bytes for itself, 20 zeros and 4 for the header
// length make 28, then the 3 bytes "hdr" and the payload. For "GLYPHS" that is 28 + 3 + 6 = 37.
// The glyph data starts after the header.
std::vector<BYTE> Qvfon(const std::string& payload) {
  Dl d;
  d.u32(static_cast<std::uint32_t>(28 + 3 + payload.size()));
  for (int i = 0; i < 20; ++i) d.u8(0);
  d.u32(3).raw("hdr").raw(payload);
  return d.b;
}
}  // namespace

TEST(Resources, BitmapFontsShareOneSlot) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("Arial_012.qvfon"), Qvfon("GLYPHS"));
  qvtest::WriteFileBytes(dir.file("Uni_Table.qvfon"), Qvfon("WIDE"));
  // Four bytes that announce a size of 255: the file is shorter than it claims, so it must not
  // yield a font.
  qvtest::WriteFileBytes(dir.file("Short.qvfon"), qvtest::Bytes("00 00 00 FF"));
  Dl c;
  TextObject(c, Text{.text = "a", .bitmapFont = "Arial_012.QVFON"});
  TextObject(c, Text{.text = "b", .bitmapFont = "arial_012.qvfon"});
  // The text is UTF-16, low byte first. The length 4 is needed because the string would otherwise
  // end at its first zero byte.
  TextObject(c, Text{.text = std::string("h\0i\0", 4), .bitmapFont = "Uni"});
  TextObject(c, Text{.text = "c", .bitmapFont = "Short.qvfon"});
  TextObject(c, Text{.text = "d", .bitmapFont = "../escape.qvfon"});
  Dl body;
  PageRecord(body, Page{}, 5, c.b);
  EmptyTail(body);
  const auto bytes = File(Project{}, 1, body);
  FolderProject prj(dir.path().string());
  ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr), 1) << prj.GetLoadError();
  // The text states load their fonts when their page is built.
  EXPECT_EQ(prj.FontTable().size(), 0u);
  ASSERT_NE(prj.GetFirstPage(), nullptr);
  // Five texts, two slots: the first two names differ in case alone and share one, Uni has the
  // other, and the last two texts get no font.
  EXPECT_EQ(prj.FontTable().size(), 2u);
  CObjXData* o = prj.GetFirstPage()->GetFirstObj();
  CObjTextStateXData* t = o->GetInactiveState(0)->GetTextState();
  EXPECT_EQ(t->IsUseBitmapFont(), 1);
  EXPECT_EQ(t->IsUnicodeBitmapFont(), 0);
  EXPECT_STREQ(t->GetBitmapFontName(), "Arial_012.QVFON");
  EXPECT_STREQ(t->GetFontFileName(), "Arial_012.QVFON");
  EXPECT_EQ(t->GetTextW(), nullptr);
  const void* data = t->GetFontDataPtr("Arial_012.qvfon");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(0, std::memcmp(data, "GLYPHS", 6));
  // GetNextObj moves on by one object per call, so the checks have to stay in the order of the
  // texts. The same pointer as above proves that the data is shared and not loaded twice.
  EXPECT_EQ(prj.GetFirstPage()->GetNextObj()->GetInactiveState(0)->GetTextState()->GetFontDataPtr("ARIAL_012.qvfon"),
            data);
  CObjTextStateXData* u = prj.GetFirstPage()->GetNextObj()->GetInactiveState(0)->GetTextState();
  EXPECT_EQ(u->IsUnicodeBitmapFont(), 1);
  EXPECT_STREQ(u->GetBitmapFontName(), "Uni");
  EXPECT_STREQ(u->GetFontFileName(), "Uni_Table.qvfon");
  // A text with a Unicode font is available through GetTextW alone, and a text with a plain font
  // through GetText, as the null from GetTextW above shows.
  EXPECT_EQ(u->GetText(), nullptr);
  EXPECT_EQ(std::u16string(u->GetTextW()), u"hi");
  CObjTextStateXData* s = prj.GetFirstPage()->GetNextObj()->GetInactiveState(0)->GetTextState();
  // The flag says that the text asks for a bitmap font and not that one was loaded. GetFontDataPtr
  // tells that, by giving null.
  EXPECT_EQ(s->IsUseBitmapFont(), 1);
  EXPECT_EQ(s->GetFontDataPtr("Short.qvfon"), nullptr);
}

TEST(Resources, ReadsTheStartFileAndTheListItNames) {
  qvtest::TempDir dir;
  Dl c;
  Button(c, 0, false);
  Dl body;
  PageRecord(body, Page{}, 1, c.b);
  EmptyTail(body);
  qvtest::WriteFileBytes(dir.file("Lobby.qvx"), File(Project{}, 1, body));
  Dl start;
  start.u32(0).str("Lobby.qvx").str("202401021530");
  qvtest::WriteFileBytes(dir.file("VAzar.qvx"), start.b);
  const std::string folder = dir.path().string() + "/";
  CPrjXData prj;
  ASSERT_EQ(prj.ReadDataFromFile(folder.c_str(), nullptr), 1) << prj.GetLoadError();
  EXPECT_STREQ(prj.GetProjectName(), "Lobby.qvx");
  EXPECT_STREQ(prj.GetProjectPath(), folder.c_str());
  EXPECT_EQ(prj.GetFirstPage()->GetFirstObj()->GetClassId(), 20u);

  // A start file that names a list outside the folder: not opened.
  Dl evil;
  evil.u32(0).str("../Lobby.qvx");
  qvtest::WriteFileBytes(dir.file("VAzar.qvx"), evil.b);
  // The error code outlasts the call that set it, so it is cleared first. Otherwise a code from an
  // earlier load could pass for the one expected here.
  CErrorInfo::SetLastErrorCode(0);
  EXPECT_EQ(prj.ReadDataFromFile(folder.c_str(), nullptr), 0);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kCannotOpen);
  // No start file: 0, no error code.
  CErrorInfo::SetLastErrorCode(0);
  EXPECT_EQ(prj.ReadDataFromFile((folder + "missing/").c_str(), nullptr), 0);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), 0u);
  // An empty project file: no data.
  qvtest::WriteFileBytes(dir.file("Empty.qvx"), {});
  EXPECT_EQ(prj.LoadPrjData(folder.c_str(), "Empty.qvx", nullptr), 0);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kNoData);
}

TEST(Resources, FirmwareVersionOfThreePartsLeavesOutputsAlone) {
  CPrjXData prj;
  long a = 1, b = 2, c = 3, d = 4;
  // The return value is 1 although no numbers are delivered, so a caller has to preset its
  // variables and cannot rely on the result.
  EXPECT_EQ(prj.GetFirmwareVersion(&a, &b, &c, &d), 1);  // "6.2.02" has three parts
  EXPECT_EQ(a, 1);
  char text[32];
  EXPECT_EQ(prj.GetFirmwareVersion(text, sizeof text), 1);
  EXPECT_STREQ(text, "6.2.02");
  // A buffer too small for the text is left as it is.
  char small[6] = "none";
  // "6.2.02" needs 7 bytes with its closing zero and the buffer has 6. The text is not cut to fit.
  EXPECT_EQ(prj.GetFirmwareVersion(small, sizeof small), 1);
  EXPECT_STREQ(small, "none");
}

TEST(Resources, FontconfigInstallerIsPerProcess) {
  // A null pointer brings back the real installer, so this test depends on the machine: Liberation
  // Sans has to be installed at the path read below.
  SetFontInstaller(nullptr);
  CFontInstaller& fc = GetFontInstaller();
  EXPECT_TRUE(fc.IsFaceInstalled("Liberation Sans"));
  EXPECT_FALSE(fc.IsFaceInstalled("No Such Face Qv"));
  // Bytes that are no font are refused and not left behind.
  EXPECT_EQ(fc.Install("bogus.ttf", reinterpret_cast<const BYTE*>("nope"), 4), "");
  // A name that tries to leave the private folder is refused.
  EXPECT_EQ(fc.Install("../evil.ttf", reinterpret_cast<const BYTE*>("nope"), 4), "");
  const auto font = qvtest::ReadFileBytes("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
  ASSERT_FALSE(font.empty());
  const std::string path = fc.Install("Embedded.ttf", font.data(), font.size());
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  // Uninstall also deletes the file that Install wrote.
  fc.Uninstall(path);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// fontconfig keeps what it parsed of an added application font for the
// life of the process; that is the library's cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
