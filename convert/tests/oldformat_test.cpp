// The older-format converter's output: a project of another type than 3
// compiled through it writes a page file per page, its pictures and the
// project file, each read back byte for byte, and the package lists them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/oldconverter.h"
#include "qvimageres/imageres.h"
#include "qvtest/testsupport.h"

namespace fs = std::filesystem;

using qvtest::Hex;

namespace {

// The values of a record as the converter's format lays them out, built
// independently of the converter.
class Fixture {
 public:
  Fixture& U(DWORD v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<BYTE>(v >> s));
    return *this;
  }
  Fixture& T(const std::string& s) {
    U(static_cast<DWORD>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    while (b.size() % 4) b.push_back(0);
    return *this;
  }
  Fixture& R(long l, long t, long r, long bo) { return U(l).U(t).U(r).U(bo); }
  Fixture& Font(long height, long weight, const std::string& face) {
    return U(height).U(0).U(weight).U(0).U(0).U(0).U(0).T(face);
  }
  // Wraps the values in a record of the kind.
  std::vector<BYTE> Record(WORD kind) const {
    Fixture r;
    r.U(static_cast<DWORD>(b.size() + 8)).U(DWORD{kind} << 16);
    r.b.insert(r.b.end(), b.begin(), b.end());
    return r.b;
  }
  std::vector<BYTE> b;
};

std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts) {
  std::vector<BYTE> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

LOGFONTA Arial12() {
  LOGFONTA f{};
  f.lfHeight = 12;
  f.lfWeight = 400;
  std::strcpy(f.lfFaceName, "Arial");
  return f;
}

// A compile of project type 4 on the wall panel: one page "Main" with a
// text, a border and a bitmap button whose active state has a picture.
struct OldCompile {
  explicit OldCompile(std::unique_ptr<CPanelProjectConversion> p) : project(std::move(p)) {}
  std::unique_ptr<CPanelProjectConversion> project;
  cvtest::RecordingSink sink;
  int begin = 0, page = 0, text = 0, border = 0, button = 0, end = 0;
};

void RunOld(OldCompile& c, const std::string& name, CImageResource* picture, const char* pageName = "Main",
            void (*moreObjects)() = nullptr) {
  cvtest::UsePanel("Code4");
  CPanelProjectConversion& project = *c.project;
  project.SetCompileSink(&c.sink);
  project.SetJoin(0);
  project.SetProjectName(name.c_str());
  project.SetTarget("Generic");
  project.SetProjectType(4);
  project.SetPageCountTotal(1);
  project.SetCompileLog(0);
  project.SetPanelSize(SIZE{800, 600});
  c.begin = project.BeginConvertProject();
  if (!c.begin) return;
  project.SetClickMute(9);
  {
    CPanelPageConversion page(&project);
    page.SetName(pageName);
    page.SetJoin(1);
    page.SetPageWidth(800);
    page.SetPageHeight(600);
    page.SetBackgroundColor(0xFF);
    page.SetBackgroundColorFlag(0);
    c.page = page.BeginConvertPage();
    c.text = oldcvt::ConvertText(RECT{10, 20, 110, 60}, "Hi", 0xFF00, 0, Arial12(), 0, JUSTIFY_TOP_LEFT);
    c.border = oldcvt::ConvertBorder(RECT{0, 0, 50, 30}, 1, 0, 2, 0, 3, 0, 4, 5, 6, "Box", 7, 0, Arial12(), 1,
                                     JUSTIFY_TOP_CENTER, 0, 0, 12);
    oldcvt::ButtonValues v;
    v.position = RECT{100, 100, 140, 140};
    v.text = "Go";
    v.font = Arial12();
    v.join = 20;
    v.act.position = RECT{100, 100, 140, 140};
    v.act.image = picture;
    v.act.name = "C:\\pictures\\lamp.bmp";
    c.button = oldcvt::ConvertBitmapButton(v);
    if (moreObjects) moreObjects();
    page.Convert();
    page.EndConvertPage();
  }
  project.Convert();
  c.end = project.EndConvertProject();
}

std::vector<BYTE> ButtonValuesFixture(const std::string& pictureFile) {
  Fixture f;
  f.R(100, 100, 140, 140).U(0).U(0).U(0);
  for (int i = 0; i < 12; ++i) f.U(0);  // the inactive and active frame, face and text colour pairs
  f.T("Go").Font(12, 400, "Arial").U(0).U(0).U(20).T("");
  f.R(0, 0, 0, 0).U(0).U(0).T("").T("").U(0).U(0);  // the inactive picture: none
  f.R(100, 100, 140, 140).U(0).U(0).T(pictureFile).T("lamp.bmp").U(0).U(0);
  f.U(0).U(0);
  for (int i = 0; i < 8; ++i) f.U(0);  // back and fore colours and flags of both states
  f.U(0).U(0).T("").U(0).U(0).U(0).U(0).U(0);
  return f.Record(11);
}

}  // namespace

TEST(OlderFormat, APageWithATextABorderAndAButtonIsWrittenAsDocumented) {
  qvtest::TempDir dir;
  auto picture = std::make_unique<CImageResource>(kImageResourceType, "lamp.bmp");
  picture->SetImage(qv::image::Image(2, 1, qv::image::Rgba{1, 2, 3, 255}));
  OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
  RunOld(c, dir.file("Wall.qvz"), picture.get());
  ASSERT_EQ(c.begin, 1);
  EXPECT_EQ(c.page, 1);
  EXPECT_EQ(c.text, 1);
  EXPECT_EQ(c.border, 1);
  EXPECT_EQ(c.button, 1);
  EXPECT_EQ(c.end, 1) << (c.sink.Texts(qv::kCompileError).empty() ? "" : c.sink.Texts(qv::kCompileError)[0]);

  // The page file: frame kind 1, the page record, the count, the records.
  const auto pageBytes = qvtest::ReadFileBytes((dir.path() / "Wall.pnl/Main.qvopage").string());
  const auto frame = cvtest::ParseFrame(pageBytes);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->kind, 1);
  EXPECT_EQ(frame->subKind, 0);
  EXPECT_EQ(frame->name, "Main.qvopage");
  EXPECT_EQ(frame->flags, 0xA0000000u);
  EXPECT_EQ(frame->storedCrc, frame->computedCrc);
  const std::string pageRecord =
      "00 00 00 3C 01 00 00 00 "
      "00 00 03 20 00 00 02 58 00 00 00 01 00 00 00 FF 00 00 00 00 "
      "00 00 00 04 4D 61 69 6E 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
  const std::string textRecord =
      "00 00 00 58 00 01 00 00 "
      "00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 3C "
      "00 00 00 02 48 69 00 00 00 00 FF 00 00 00 00 00 "
      "00 00 00 0C 00 00 00 00 00 00 01 90 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 05 41 72 69 61 6C 00 00 00 "
      "00 00 00 00 00 00 00 00";
  Fixture border;
  border.R(0, 0, 50, 30).U(1).U(0).U(2).U(0).U(3).U(0).U(4).U(5).U(6).T("Box").U(7).U(0).Font(12, 400, "Arial");
  border.U(1).U(1).U(0).U(0).U(12);
  const std::string records = Hex(Cat({border.Record(2), ButtonValuesFixture("Main.1.qvoimg")}));
  EXPECT_EQ(Hex(frame->payload), pageRecord + " 00 00 00 03 " + textRecord + " " + records);

  // The picture file: kind 5, its size and format and the picture's bytes.
  const auto imageFrame = cvtest::ParseFrame(qvtest::ReadFileBytes((dir.path() / "Wall.pnl/Main.1.qvoimg").string()));
  ASSERT_TRUE(imageFrame);
  EXPECT_EQ(imageFrame->kind, 5);
  EXPECT_EQ(imageFrame->storedCrc, imageFrame->computedCrc);
  const std::vector<BYTE>& data = picture->GetData();
  Fixture image;
  image.U(2).U(1).U(static_cast<DWORD>(picture->GetFormat())).U(static_cast<DWORD>(data.size()));
  image.b.insert(image.b.end(), data.begin(), data.end());
  while (image.b.size() % 4) image.b.push_back(0);
  EXPECT_EQ(Hex(imageFrame->payload), Hex(image.b));

  // The project file: the project record (target, joins, page files).
  const auto projectFrame =
      cvtest::ParseFrame(qvtest::ReadFileBytes((dir.path() / "Wall.pnl/~.Project.qvodata").string()));
  ASSERT_TRUE(projectFrame);
  EXPECT_EQ(projectFrame->kind, 13);
  EXPECT_EQ(Hex(projectFrame->payload),
            "00 00 00 01 "
            "00 00 00 38 01 01 00 00 00 00 00 07 47 65 6E 65 72 69 63 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 09 "
            "00 00 00 01 00 00 00 0C 4D 61 69 6E 2E 71 76 6F 70 61 67 65");
}

TEST(OlderFormat, ThePackageListsThePagePictureAndProjectFiles) {
  qvtest::TempDir dir;
  auto picture = std::make_unique<CImageResource>(kImageResourceType, "lamp.bmp");
  picture->SetImage(qv::image::Image(2, 1, qv::image::Rgba{1, 2, 3, 255}));
  OldCompile c(std::make_unique<CPanelProjectConversion>());
  RunOld(c, dir.file("Wall.qvz"), picture.get());
  ASSERT_EQ(c.end, 1) << (c.sink.Texts(qv::kCompileError).empty() ? "" : c.sink.Texts(qv::kCompileError)[0]);
  ASSERT_TRUE(fs::is_regular_file(dir.path() / "Wall.qvz"));
  const std::string listed = cvtest::ReadByPython(dir.file("Wall.qvz"));
  for (const char* name : {"Main.qvopage", "Main.1.qvoimg", "~.Project.qvodata"})
    EXPECT_NE(listed.find(name), std::string::npos) << name << " in " << listed;
  EXPECT_NE(listed.find(" None"), std::string::npos) << listed;  // every CRC good
}

TEST(OlderFormat, FailuresFailTheCompileWithAMessageNamingTheFile) {
  // A page file that cannot be written whole; a page name that is no file
  // name; a text too long for a record.
  {
    qvtest::TempDir dir;
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
    RunOld(c, dir.file("Wall.qvz"), nullptr);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(c.end, 0);
    const auto errors = c.sink.Texts(qv::kCompileError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "Could not write the file \"Main.qvopage\".");
    EXPECT_FALSE(fs::exists(dir.path() / "Wall.pnl/Main.qvopage"));
  }
  {
    qvtest::TempDir dir;
    OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
    RunOld(c, dir.file("Wall.qvz"), nullptr, "../escape");
    EXPECT_EQ(c.page, 0);
    EXPECT_EQ(c.end, 0);
    const auto errors = c.sink.Texts(qv::kCompileError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "The page name \"../escape\" cannot be used as a file name; the page has not been compiled.");
    EXPECT_FALSE(fs::exists(dir.path() / "escape.qvopage"));
  }
  {
    cvtest::UsePanel("Code4");
    const std::string text(65536, 'x');
    EXPECT_EQ(oldcvt::ConvertText(RECT{0, 0, 10, 10}, text.c_str(), 0, 0, Arial12(), 0, JUSTIFY_TOP_LEFT), 0);
    EXPECT_EQ(oldcvt::ConvertText(RECT{0, 0, 10, 10}, text.c_str() + 1, 0, 0, Arial12(), 0, JUSTIFY_TOP_LEFT), 1);
  }
}

TEST(OlderFormat, AProjectThatEndsAtItsBeginLeavesNothingBehindForTheNextCompile) {
  // The project file of a compile on its own.
  const auto projectPayload = [](const qvtest::TempDir& dir) {
    const auto frame = cvtest::ParseFrame(qvtest::ReadFileBytes((dir.path() / "Wall.pnl/~.Project.qvodata").string()));
    return frame ? Hex(frame->payload) : std::string("no project file");
  };
  qvtest::TempDir alone;
  {
    OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
    RunOld(c, alone.file("Wall.qvz"), nullptr);
    ASSERT_EQ(c.end, 1);
  }
  // A project of type 1 (which begins the converter itself) whose output
  // folder cannot be had (a name without an extension has none): its
  // compile ends at its begin.
  {
    qvtest::TempDir blocked;
    cvtest::UsePanel("Code4");
    cvtest::RecordingSink sink;
    CPanelProjectConversion project;
    project.SetCompileSink(&sink);
    project.SetProjectName(blocked.file("Other").c_str());
    project.SetTarget("Stale");
    project.SetJoin(77);
    project.SetProjectType(1);
    project.SetPageCountTotal(1);
    project.SetPanelSize(SIZE{800, 600});
    EXPECT_EQ(project.BeginConvertProject(), 0);
    EXPECT_EQ(
        sink.Texts(qv::kCompileError),
        std::vector<std::string>({"Could not compile this project because its output folder cannot be created."}));
  }
  // The next compile writes its own target and join, not the ones of the
  // project before it.
  qvtest::TempDir after;
  OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
  RunOld(c, after.file("Wall.qvz"), nullptr);
  ASSERT_EQ(c.end, 1);
  EXPECT_EQ(projectPayload(after), projectPayload(alone));
}

TEST(OlderFormat, AnAnimationRecordCountsThePicturesItHolds) {
  // Without an image array the record holds no pictures, and so a count of
  // none (the log shows the count as given).
  qvtest::TempDir dir;
  OldCompile c(std::make_unique<cvtest::UnpackagedProject>());
  oldcvt::ClearRecordedCalls();
  RunOld(c, dir.file("Wall.qvz"), nullptr, "Main", [] {
    EXPECT_EQ(oldcvt::ConvertAnimation(RECT{1, 2, 3, 4}, 0, 0, 0, 3, nullptr, 5), 1);
  });
  ASSERT_EQ(c.end, 1);
  const auto frame = cvtest::ParseFrame(qvtest::ReadFileBytes((dir.path() / "Wall.pnl/Main.qvopage").string()));
  ASSERT_TRUE(frame);
  Fixture animation;
  animation.R(1, 2, 3, 4).U(0).U(0).U(0).U(0).U(5);
  const std::string record = Hex(animation.Record(13));
  const std::string payload = Hex(frame->payload);
  ASSERT_GE(payload.size(), record.size());
  EXPECT_EQ(payload.substr(payload.size() - record.size()), record);
  const auto& calls = oldcvt::RecordedCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ConvertAnimation((1 2 3 4), 0, 0, 0, 3, null, 5)"), calls.end());
}
