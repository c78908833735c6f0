// The ODN family: page, image and sound files, the display list, the
// package files and the archive read by an independent zip reader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "qvconvert/odn.h"
#include "qvpanelcaps/propertyids.h"
#include "qvconvert/panelflashpage.h"
#include "qvzip/zip.h"
#include "vtest.h"
#include "xmlcheck.h"

namespace fs = std::filesystem;
using vtest::Rec;

namespace {

// Reads four bytes at an offset as a big-endian number: 01 02 03 04 gives 0x01020304. When fewer
// than four bytes are left it answers 0xFFFFFFFF, so a file that is too short fails the comparison
// in a test instead of being read past its end.
std::uint32_t cvt32(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (at + 4 > b.size()) return 0xFFFFFFFFu;
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Lists the archive with Python's zipfile, so the check does not rest on the project's own zip
// code. Each line is "name size", and sort drops the order in the archive. Callers put a line
// break in front of the text, so that a search for "\nname " finds a whole name, the first line
// included. If the command cannot be started the result is empty.
std::string PythonListing(const std::string& archive) {
  const std::string cmd =
      "python3 -c \"import sys,zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
      "print(i.filename, i.file_size)\" '" +
      archive + "' | sort";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The answer of ReadEntry is dropped, so an entry that is not there and an entry without bytes
// both come back as an empty vector. The tests use that emptiness to show that a file was not
// packed.
std::vector<std::uint8_t> Entry(const std::string& archive, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  qv::zip::ReadEntry(archive, name, bytes);
  return bytes;
}

// GoogleTest builds a new fixture for each test, so the temporary folder and the message sink
// start empty every time. Tests for other panels call UsePanel again, which replaces the choice
// made in SetUp.
class Odn : public ::testing::Test {
 protected:
  void SetUp() override { vtest::UsePanel("ODN"); }
  // A save-as compile of the package at the path (its name old and new),
  // as a project saved under its own name runs it: the conversion's answer.
  int SaveAsCompile(const std::string& archive) {
    // There is no begin call and no page here: the save-as flag makes EndConvertProject work on
    // the package already at the path. The answer is 1 on success and also when there is no
    // package there.
    COdnProjectConversion p;
    p.SetCompileSink(&sink);
    p.SetSaveAsCompileOnly(1);
    p.SetProjectName(archive.c_str());
    p.SetOldProjectName(archive.c_str());
    p.SetTarget("ODN");
    return p.EndConvertProject();
  }
  qvtest::TempDir dir;
  vtest::Sink sink;
};

TEST_F(Odn, PackageHoldsPagesImagesSoundsDisplayListAndSettings) {
  // The button is handed only the raw pointer of this image, so the image has to stay alive until
  // the button and the page have been converted.
  auto image = vtest::MakeImage(dir.file("logo.png"), 20, 10, true);
  const std::vector<char> wave = vtest::Wave(8);
  COdnProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Show.qvz").c_str());
  p.SetTarget("ODN");
  p.SetPanelSize(SIZE{1024, 768});
  // The four bytes all differ, so a wrong byte order would show in the display list, where the
  // value is read back at offset 54.
  p.SetVideoSourceJoin(0x01020304);
  p.SetDefaultOutput(2);
  // The annotation file numbers the fonts from 21817, so index 0 becomes key 21817 and index 2
  // would become 21819. Index 1 is left unset, and the first empty name ends the list, which is
  // why 21819 must not appear later.
  p.SetFontName(0, "Arial");
  p.SetFontName(2, "Ignored after an empty name");
  p.SetColor(8, 1);  // outside the table: nothing
  p.SetConnectionJoin(71);
  ASSERT_NE(p.BeginConvertProject(), 0);

  COdnPageConversion page(&p);
  page.SetName("Main");
  page.SetPageWidth(1024);
  page.SetPageHeight(768);
  // The page is begun before its controls are made, each control is converted while the page is
  // open, and page.Convert comes last. The project can be ended only after that.
  page.BeginConvertPage();
  COdnButtonConversion button(&page, 1, 0);
  button.SetPosition(RECT{0, 0, 20, 10});
  button.GetInactiveState(0)->SetImageName("logo.png");
  button.GetInactiveState(0)->SetImageRes(image.get());
  button.GetInactiveState(0)->SetImagePosition(RECT{0, 0, 20, 10});
  button.Convert();
  COdnSoundControlConversion sound(&page, 0);
  sound.SetPosition(RECT{0, 0, 1, 1});
  sound.SetJoin(5);
  sound.SetFileName("chime.wav");
  sound.SetData(wave.data());
  sound.SetDataSize(static_cast<int>(wave.size()));
  ASSERT_EQ(sound.Convert(), 1);
  page.Convert();
  // On a failure the last message in the sink is printed, as it most likely tells the cause. The
  // empty case is tested first because back() needs at least one message.
  ASSERT_EQ(p.EndConvertProject(), 1) << (sink.messages.empty() ? "" : sink.messages.back().text);

  const std::string archive = dir.file("Show.qvz");
  const std::string listing = "\n" + PythonListing(archive);
  // Panels that answer 2 for property 90366 get the reduced settings file.
  const bool reduced = pnlIsPropSupport(pnl::kPropDisplayListPanel, 0, -1, "") == 2;
  // The expected files follow the panel's own answer, so the test holds for either kind of panel:
  // the full kind has Velkor.ini and Annotation.ini, the reduced kind has displaylist.ini alone.
  const std::string iniName = reduced ? "displaylist.ini" : "Velkor.ini";
  EXPECT_EQ(listing.find("\nAnnotation.ini ") != std::string::npos, !reduced) << listing;
  // The blank at the end of each name closes it, so that a longer name with the same start does
  // not count as a match.
  for (const std::string& f : {std::string("Show.qvx "), std::string("Main.qvpage "), std::string("chime.wav.qvsnd "),
                               iniName + " ", std::string("~.FileInfo.dat ")})
    EXPECT_NE(listing.find(std::string("\n") + f), std::string::npos) << f << "\n" << listing;
  // Only the ending is checked, since the name under which the image is stored is not fixed by
  // this test.
  EXPECT_NE(listing.find(".png.qvimg "), std::string::npos) << listing;
  EXPECT_EQ(listing.find("~.HardKey.qvpage"), std::string::npos);  // the ODN device has none
  EXPECT_FALSE(fs::exists(dir.file("Show.Odn/Main.qvpage")));      // staged files are in the archive

  // The display list.
  const auto dl = Entry(archive, "Show.qvx");
  // Offset 60 is the last one read directly with [], so more than 60 bytes must be there before
  // the checks below.
  ASSERT_GT(dl.size(), 60u);
  // The length at offset 14 counts what follows it: the field ends at 14 + 4 = 18, so it holds the
  // file size less 18.
  EXPECT_EQ(cvt32(dl, 14), dl.size() - 18);
  EXPECT_EQ(dl[48], 0);
  // Bytes 48 and 49 are the 16-bit length of the name, and its four letters fill 50 to 53. That
  // puts the video join at 54, the default output at 58, the page count at 59 and the first page
  // entry at 61. A name of another length would move all of these.
  EXPECT_EQ(dl[49], 4);  // "Main"
  EXPECT_EQ(cvt32(dl, 54), 0x01020304u);
  EXPECT_EQ(dl[58], 2);
  EXPECT_EQ((dl[59] << 8) | dl[60], p.GetPageList().Count());
  // The page entry: total size and name.
  const auto pageFile = Entry(archive, "Main.qvpage");
  // The entry's total is 6 fixed bytes, the 4 letters of "Main" and the page file less 2. A page
  // file of 100 bytes would give 6 + 4 + 98 = 108.
  EXPECT_EQ(cvt32(dl, 61), 6 + 4 + pageFile.size() - 2);  // without the 2-byte 0 of a panel without hard keys
  // The sound file ends with its mark and join.
  const auto snd = Entry(archive, "chime.wav.qvsnd");
  // The 10 extra bytes are the 4-byte length of the wave in front and the 6 bytes after it. The
  // size has to be right before the last 6 bytes can be taken from the end.
  ASSERT_EQ(snd.size(), wave.size() + 10);
  EXPECT_EQ(cvt32(snd, 0), wave.size());
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(snd.end() - 6, snd.end())), "00 00 00 00 00 05");

  // The settings.
  const auto ini = Entry(archive, iniName);
  const std::string text(ini.begin(), ini.end());
  EXPECT_NE(text.find("ProjectName=Show.qvx"), std::string::npos);
  EXPECT_NE(text.find("PageCount=1"), std::string::npos);
  EXPECT_EQ(text.find("[Debug]") != std::string::npos, !reduced);
  // The full settings and the annotation file.
  p.CreateIniFile();
  // Binary mode keeps the CR LF pairs as they are on disk, and the search for "[Debug]\r\nmode=1"
  // depends on them.
  std::ifstream vin(dir.file("Show.Odn/Velkor.ini"), std::ios::binary);
  std::stringstream velkor;
  velkor << vin.rdbuf();
  EXPECT_NE(velkor.str().find("[Debug]\r\nmode=1"), std::string::npos) << velkor.str();
  std::ifstream ain(dir.file("Show.Odn/Annotation.ini"), std::ios::binary);
  std::stringstream annotation;
  annotation << ain.rdbuf();
  EXPECT_NE(annotation.str().find("21817=Arial"), std::string::npos);
  EXPECT_EQ(annotation.str().find("21819="), std::string::npos);
  // The file information lists the files newest first.
  const auto info = Entry(archive, "~.FileInfo.dat");
  ASSERT_GE(info.size(), 4u);
  EXPECT_GT(cvt32(info, 0), 3u);
}

// The smallest package, one page without controls, still gets a page of information about itself.
// The text is searched for inside the entry, so other bytes may stand around it.
TEST_F(Odn, AsShippedAPackageCarriesItsInfoPage) {
  COdnProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Show.qvz").c_str());
  p.SetTarget("ODN");
  ASSERT_NE(p.BeginConvertProject(), 0);
  COdnPageConversion page(&p);
  page.SetName("Main");
  page.SetPageWidth(100);
  page.SetPageHeight(100);
  page.BeginConvertPage();
  page.Convert();
  EXPECT_EQ(p.EndConvertProject(), 1);
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
  const auto info = Entry(dir.file("Show.qvz"), "~.LocalInfo.qvpage");
  const std::string text(info.begin(), info.end());
  EXPECT_NE(text.find("[BEGIN_INFO]\r\n[QLT]\r\nQVZ=Show.qvz\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Panel=ODN\r\n"), std::string::npos) << text;
}

TEST_F(Odn, HardKeyPageOfAPanelOtherThanTheDevice) {
  // Replaces the panel that SetUp chose. It has to match the target set below, for questions such
  // as pnlIsSupportHardButtonJoin("") name no panel and are answered for the chosen one.
  vtest::UsePanel("HMDX-4X");
  COdnProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Keys.qvz").c_str());
  p.SetTarget("HMDX-4X");
  ASSERT_NE(p.BeginConvertProject(), 0);
  // The number of keys is set first, then each key by its join, its name and an index from 0. In
  // the file, index 0 becomes key number 1, "(Return)" loses its brackets and a null name becomes
  // an empty text.
  p.InitialHardKeys(2);
  p.SetHardKeys(3, "(Return)", 0);
  p.SetHardKeys(4, nullptr, 1);
  COdnPageConversion page(&p);
  page.SetName("Main");
  page.SetPageWidth(100);
  page.SetPageHeight(100);
  page.BeginConvertPage();
  page.Convert();
  ASSERT_EQ(p.EndConvertProject(), 1);
  const std::string archive = dir.file("Keys.qvz");
  const auto keys = Entry(archive, "~.HardKey.qvpage");
  Rec r;
  // The first four bytes hold the size of the whole file, which is not known yet, so a 0 keeps the
  // place until the patch below. The 2 is the number of keys.
  r.u32(0).u16(2);
  const bool joins = pnlIsSupportHardButtonJoin("") != 0;
  // A key's record length grows with its name and join: an empty name gives 6, the six letters of
  // "Return" make it 12, and a panel with joins for hard keys adds 2 more, giving 14 and 8.
  r.u16(joins ? 14 : 12).u16(1).str("Return");
  if (joins) r.u16(3);
  r.u16(joins ? 8 : 6).u16(2).str("");
  if (joins) r.u16(4);
  r.patch(0, static_cast<std::uint32_t>(r.b.size()));
  EXPECT_EQ(qvtest::Hex(keys), qvtest::Hex(r.b));
  const std::string listing = "\n" + PythonListing(archive);
  EXPECT_NE(listing.find("displaylist.ini"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Velkor.ini"), std::string::npos);
  EXPECT_EQ(listing.find("Annotation.ini"), std::string::npos);
}

// The record is built straight from the project, without a begin or an end, so no folder and no
// package are involved.
TEST_F(Odn, CameraApplicationRecordCarriesTheCameraBlock) {
  COdnProjectConversion p;
  auto* app = new CEmbedAppObj;
  app->SetAppType(23);
  // Join type 1 decides which of the two joins below is kept. Both are set to values other than 0,
  // so that the check can tell a cleared join from one that was never set.
  app->SetOpenCloseJoinType(1);
  app->SetDigitalJoin(9);
  app->SetOpenCloseAnalogJoin(8);
  app->SetDefaultPath("/cam");
  app->SetDefaultSerialIPAddress("10.0.0.9");
  app->SetDefaultSerialUsername("viewer");
  // A join other than 0 keeps the default password out of the record. The address and the user
  // name have no join, so their default texts are written.
  app->SetSerialPasswordJoin(12);
  app->SetDefaultSerialPassword("hidden");
  p.SetEmbedApp(app);
  const std::vector<BYTE> bytes = p.BuildEmbedAppRecords();
  // The checks below read single bytes up to offset 58, so a short result has to stop the test
  // here.
  ASSERT_GE(bytes.size(), 72u);
  // 72 + path + 60 + the texts whose joins are 0 (address, user name).
  EXPECT_EQ(cvt32(bytes, 0), 72u + 4 + 60 + 8 + 6);
  EXPECT_EQ(cvt32(bytes, 0), bytes.size());
  EXPECT_EQ(bytes[51], 1);
  EXPECT_EQ(cvt32(bytes, 37), 9u);  // digital join kept for join type 1
  EXPECT_EQ(cvt32(bytes, 55), 0u);  // analog join cleared for join type 1
}

}  // namespace

namespace {

// Runs a whole compile with a container, one run file listed three times and an entry without a
// file, then looks at what reached the swf folder of the archive.
TEST_F(Odn, FlashEnvironmentCopiesTheContainerAndRunFilesOnce) {
  const std::string src = dir.file("flash");
  fs::create_directories(src);
  std::ofstream(src + "/Container.swf") << "container";
  // The name has two blanks on purpose: the file is found under this name on disk and is stored
  // with a single blank.
  std::ofstream(src + "/knob  one.swf") << "knob";
  COdnProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Show.qvz").c_str());
  p.SetTarget("ODN");
  p.SetFlashContainerName("Container.swf");
  p.SetFlashContainerSrcPath(src.c_str());
  p.SetFlashPropDumpPre("<Pre/>");
  // The same source is listed twice for one target folder and once for another. Only the first
  // entry leads to a copy, so swf/controls stays out of the archive.
  for (const char* target : {"swf\\images", "swf\\images", "swf\\controls"}) {
    auto* f = new CFlashObjInfo;
    f->SetRunFile("knob  one.swf");
    f->SetSrcPath(src.c_str());
    f->SetTrgDir(target);
    p.AddFlashObjInfoToList(f);
  }
  auto* none = new CFlashObjInfo;
  // This run file stands for no file at all. The compile must pass over it and still end with 1,
  // although no file of that name exists in the source folder.
  none->SetRunFile("<NONE>");
  none->SetSrcPath(src.c_str());
  p.AddFlashObjInfoToList(none);
  ASSERT_NE(p.BeginConvertProject(), 0);
  COdnPageConversion page(&p);
  page.SetName("Main");
  page.SetPageWidth(100);
  page.SetPageHeight(100);
  page.BeginConvertPage();
  page.Convert();
  ASSERT_EQ(p.EndConvertProject(), 1);
  const std::string archive = dir.file("Show.qvz");
  const std::string listing = "\n" + PythonListing(archive);
  // The listing gives the sizes too: "container" has 9 bytes and "knob" has 4, so these lines show
  // that the contents arrived whole and not only the names.
  EXPECT_NE(listing.find("\nswf/Container.swf 9\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\nswf/images/knob one.swf 4\n"), std::string::npos) << listing;  // blanks reduced
  EXPECT_EQ(listing.find("\nswf/controls/"), std::string::npos) << listing;  // the same source, taken once
  EXPECT_NE(listing.find("\nswf/swf.ini "), std::string::npos) << listing;
  const auto xml = Entry(archive, "swf/Environment.xml");
  ASSERT_GE(xml.size(), 4u);
  // FF FE is the byte-order mark of little-endian UTF-16, so each character has its low byte
  // first: '<' is followed by a 0.
  EXPECT_EQ(xml[0], 0xFF);
  EXPECT_EQ(xml[1], 0xFE);
  EXPECT_EQ(xml[2], '<');
  EXPECT_EQ(xml[3], 0);
  const auto ini = Entry(archive, "swf/swf.ini");
  EXPECT_EQ(std::string(ini.begin(), ini.end()), "[SWF]\r\nFilename=Container.swf\r\n");
}

}  // namespace

namespace {

// A project of the family on one page "Main", its package under
// folder/Show.qvz.
struct OdnCompile {
  // Prepares the project but does not begin it, so a test can still add its settings or put files
  // into the folders. The test then calls BeginConvertProject, AddPage for each page and
  // EndConvertProject itself.
  OdnCompile(const std::string& folder, const char* panel, vtest::Sink& sink) {
    vtest::UsePanel(panel);
    fs::create_directories(folder);
    archive = folder + "/Show.qvz";
    // The staging folder lies beside the archive under the same name, with .Odn in place of .qvz.
    // Several tests put files there or look for what is left.
    staging = folder + "/Show.Odn";
    p = std::make_unique<COdnProjectConversion>();
    p->SetCompileSink(&sink);
    p->SetProjectName(archive.c_str());
    p->SetTarget(panel);
    p->SetPanelSize(SIZE{800, 480});
  }
  // The page object lives only for this call, between the project's begin and end. What the end
  // needs of the page must therefore be with the project or in the staging folder when this
  // returns.
  void AddPage(const char* name = "Main") {
    COdnPageConversion page(p.get());
    page.SetName(name);
    page.SetPageWidth(800);
    page.SetPageHeight(480);
    page.BeginConvertPage();
    page.Convert();
  }
  std::string archive, staging;
  // Held by pointer so that a test can let go of the finished project with reset() before another
  // one works on the same package.
  std::unique_ptr<COdnProjectConversion> p;
};

TEST_F(Odn, APageNameThatLeavesTheStagingFolderFailsTheCompile) {
  OdnCompile c(dir.file("out"), "ODN", sink);
  // A file beside the staging folder that the page name points at.
  std::ofstream(dir.file("out/escaped.qvpage")) << "keep";
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  // Seen from out/Show.Odn, "../escaped" is out/escaped.qvpage, the file just written. The good
  // page that follows shows that one refused page is enough to fail the whole compile.
  c.AddPage("../escaped");
  c.AddPage();
  EXPECT_EQ(c.p->EndConvertProject(), 0);
  // The whole list is compared, so the refused page must give exactly one error and the good page
  // none.
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>{
                "The page name \"../escaped\" cannot be used as a file name; the page has not been compiled."});
  std::ifstream kept(dir.file("out/escaped.qvpage"));
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(fs::exists(c.archive));
  // No file of the package is written outside the staging folder.
  EXPECT_FALSE(c.p->WritePackageFile("../../outside.bin", "x", 1));
  EXPECT_FALSE(fs::exists(dir.file("outside.bin")));
}

std::string EntryText(const std::string& archive, const std::string& name) {
  const auto bytes = Entry(archive, name);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(Odn, FilesInFoldersKeepTheirPlaceInsideTheArchive) {
  // The web variant of the runtime (panel code 14) with a Flash object.
  const std::string src = dir.file("flash");
  fs::create_directories(src);
  std::ofstream(src + "/Container.swf") << "container";
  std::ofstream(src + "/knob.swf") << "knob";
  OdnCompile c(dir.file("out"), "PELIX-UI-WEB", sink);
  c.p->SetFlashContainerName("Container.swf");
  c.p->SetFlashContainerSrcPath(src.c_str());
  auto* f = new CFlashObjInfo;
  f->SetRunFile("knob.swf");
  f->SetSrcPath(src.c_str());
  // The target is given with a backslash, while the archive must store the path with forward
  // slashes, as the check on swf/controls/knob.swf shows.
  f->SetTrgDir("swf\\controls");
  c.p->AddFlashObjInfoToList(f);
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  c.AddPage();
  ASSERT_EQ(c.p->EndConvertProject(), 1);
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(c.archive, entries));
  // ConfinedPath gives an empty path for a name that would leave its base folder, so every stored
  // name must give one that is not empty.
  for (const qv::zip::Entry& e : entries) EXPECT_FALSE(qv::zip::ConfinedPath("/x", e.name).empty()) << e.name;
  EXPECT_EQ(EntryText(c.archive, "swf/controls/knob.swf"), "knob");
  EXPECT_EQ(EntryText(c.archive, "swf/Container.swf"), "container");
  EXPECT_FALSE(Entry(c.archive, "Show.qvx").empty());
}

TEST_F(Odn, AnArchiveThatCannotBeWrittenFailsTheCompile) {
  // A folder where the archive would go.
  const std::string folder = dir.file("case-folder");
  fs::create_directories(folder + "/Show.qvz");
  // With a file inside, the folder cannot simply be removed or replaced by a file, so putting the
  // archive in its place has to fail.
  std::ofstream(folder + "/Show.qvz/keep") << "keep";
  OdnCompile c(folder, "ODN", sink);
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  c.AddPage();
  std::set<std::string> before;
  // Taken after the page is staged, so the staging folder is already among the names. Whatever the
  // end leaves behind would be the only difference.
  for (const auto& entry : fs::directory_iterator(folder)) before.insert(entry.path().filename().string());
  EXPECT_EQ(c.p->EndConvertProject(), 0);
  const auto errors = sink.Texts(qv::kCompileError);
  // The message is looked for among the errors, so others may come with it without failing the
  // test.
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "An unknown error occurred while creating the compiled QVZ file. Project may need to be "
                      "recompiled."),
            errors.end())
      << ::testing::PrintToString(errors);
  EXPECT_TRUE(fs::is_regular_file(folder + "/Show.qvz/keep"));
  // No archive in part is left beside it.
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(folder)) after.insert(entry.path().filename().string());
  EXPECT_EQ(after, before);
  // The staged files stay for the next compile.
  EXPECT_TRUE(fs::is_regular_file(c.staging + "/Show.qvx"));
}

TEST_F(Odn, AFileOfThePackageThatCannotBeWrittenFailsTheCompileAndKeepsTheEarlierArchive) {
  OdnCompile c(dir.file("out"), "ODN", sink);
  {
    // A small valid archive stands for the result of an earlier compile. It is closed at the end
    // of the block, before the new compile starts, and 7 is the number of bytes in "earlier".
    qv::zip::Writer earlier;
    ASSERT_TRUE(earlier.Open(c.archive));
    ASSERT_TRUE(earlier.AddBytes("Show.qvx", "earlier", 7, 0));
    ASSERT_TRUE(earlier.Close());
  }
  // A folder where the display list would be staged.
  fs::create_directories(c.staging + "/Show.qvx");
  // The file inside keeps the folder from being empty, so the display list cannot take its place.
  std::ofstream(c.staging + "/Show.qvx/keep") << "keep";
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  c.AddPage();
  EXPECT_EQ(c.p->EndConvertProject(), 0);
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>{"The file \"" + c.staging + "/Show.qvx\" cannot be replaced: Is a directory."});
  EXPECT_EQ(EntryText(c.archive, "Show.qvx"), "earlier");
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(c.archive, entries));
  // One entry with the old content means that the archive was neither replaced nor added to.
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(Odn, SettingsFilesHoldOnlyTheKeysOfThisCompile) {
  // Files left in the staging folder by a compile that did not end.
  const struct {
    const char* panel;
    const char* file;
    const char* stale;
    std::vector<std::string> absent;
  } cases[] = {
      {"ODN",
       "Velkor.ini",
       "[Title]\r\nFlashEnabled=1\r\n[Network]\r\nproxy=10.9.9.9\r\n",
       {"FlashEnabled", "[Network]", "proxy"}},
      {"ODN", "Annotation.ini", "[DIGITAL]\r\n21818=Courier\r\n", {"21818"}},
      {"HMDX-4X", "displaylist.ini", "[NWXServer]\r\nProjectType=OLD\r\n", {"NWXServer", "ProjectType"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    // Each case has a folder of its own, so the output of one compile cannot become the leftover
    // of the next.
    const std::string folder = dir.file(std::string("case-") + k.file);
    OdnCompile c(folder, k.panel, sink);
    // Gives Annotation.ini one key of its own, 21817, so the file is not empty while the old 21818
    // must be gone.
    c.p->SetFontName(0, "Arial");
    fs::create_directories(c.staging);
    // The stale file has to be there before the begin call, as a broken-off compile would leave
    // it.
    std::ofstream(c.staging + "/" + k.file, std::ios::binary) << k.stale;
    ASSERT_NE(c.p->BeginConvertProject(), 0);
    c.AddPage();
    ASSERT_EQ(c.p->EndConvertProject(), 1);
    const std::string text = EntryText(c.archive, k.file);
    // Without this check a missing file would pass as well, since nothing can be found in an empty
    // text.
    EXPECT_FALSE(text.empty());
    for (const std::string& a : k.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << " in\n" << text;
  }
}

// The entries of a "~.FileInfo.dat" (big-endian count, then per entry a
// 16-bit name length, the name and a 32-bit size); empty when the bytes
// do not hold exactly that.
std::vector<std::pair<std::string, std::uint32_t>> FileInfoEntries(const std::vector<std::uint8_t>& b) {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  if (b.size() < 4) return {};
  const std::uint32_t count = cvt32(b, 0);
  std::size_t at = 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Each length is checked before the bytes are read, so a count that is too large ends in an
    // empty result and not in a read past the end.
    if (at + 2 > b.size()) return {};
    const std::size_t length = (std::size_t{b[at]} << 8) | b[at + 1];
    at += 2;
    if (at + length + 4 > b.size()) return {};
    std::string name(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + length));
    at += length;
    out.emplace_back(name, cvt32(b, at));
    at += 4;
  }
  // Bytes left over also make the result empty. One entry with a name of one letter takes exactly
  // 4 + 2 + 1 + 4 = 11 bytes.
  if (at != b.size()) return {};
  return out;
}

// A save-as compile into the package it read (as after the join remap
// file went into it): the file information is made anew from the
// archive's entries, newest first and without itself, and put back in.
TEST_F(Odn, ASaveAsCompileRewritesTheFileInformationFromThePackage) {
  OdnCompile c(dir.file("out"), "ODN", sink);
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  c.AddPage();
  c.AddPage("Lights");
  ASSERT_EQ(c.p->EndConvertProject(), 1);
  // The first project is gone before the save-as compile, so that compile can take what it needs
  // only from the package on disk.
  c.p.reset();
  const auto before = FileInfoEntries(Entry(c.archive, "~.FileInfo.dat"));
  ASSERT_FALSE(before.empty());
  {
    qv::zip::Writer add;
    // The second argument opens the existing archive for adding. The new file therefore comes
    // last, and first in the new file information.
    ASSERT_TRUE(add.Open(c.archive, true));
    ASSERT_TRUE(add.AddBytes("~.QLT_Join_Number_Remap.qvremap", "12345", 5, 0));
    ASSERT_TRUE(add.Close());
  }

  EXPECT_EQ(SaveAsCompile(c.archive), 1);
  // front() is evaluated only when the check fails, and then there is at least one text.
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty()) << sink.Texts(qv::kCompileError).front();

  std::vector<qv::zip::Entry> stored;
  ASSERT_TRUE(qv::zip::ListEntries(c.archive, stored));
  std::vector<std::pair<std::string, std::uint32_t>> expected;
  // ListEntries follows the order in the archive, oldest first, so going through it backwards
  // gives the expected order. The sizes are those of the unpacked files.
  for (auto it = stored.rbegin(); it != stored.rend(); ++it)
    if (it->name != "~.FileInfo.dat") expected.emplace_back(it->name, static_cast<std::uint32_t>(it->size));
  const auto after = FileInfoEntries(Entry(c.archive, "~.FileInfo.dat"));
  EXPECT_EQ(after, expected);
  // The remap file is the one addition: the pages and the other files are neither lost nor listed
  // twice.
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_NE(std::find(after.begin(), after.end(),
                      std::pair<std::string, std::uint32_t>("~.QLT_Join_Number_Remap.qvremap", 5)),
            after.end());
  // Every file the compile listed is still described.
  for (const auto& entry : before)
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& a) { return a.first == entry.first; }))
        << entry.first;
  // The old file information must be replaced. Adding the new one behind it would leave two
  // entries of the same name.
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const auto& e) { return e.name == "~.FileInfo.dat"; }), 1);
  EXPECT_FALSE(fs::exists(c.staging));
  EXPECT_FALSE(fs::exists(c.archive + ".~building"));
}

// A save-as compile updates the package in a working copy of its own
// beside it: files of the user's named like a working copy stay as they
// were, and nothing is left beside the package.
TEST_F(Odn, ASaveAsCompileLeavesTheUsersFilesBesideThePackage) {
  const std::string folder = dir.file("out");
  OdnCompile c(folder, "ODN", sink);
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  c.AddPage();
  ASSERT_EQ(c.p->EndConvertProject(), 1);
  c.p.reset();
  // Hidden and plain names that a working copy might well use. An update that took one of them
  // would overwrite the user's file or delete it when cleaning up.
  const std::vector<std::string> users = {"Show.qvz.~building", ".Show.qvz.~building", ".Show.qvz.~remap"};
  for (const std::string& name : users) std::ofstream(folder + "/" + name) << "keep";
  const auto names = [&] {
    std::set<std::string> all;
    for (const auto& e : fs::directory_iterator(folder)) all.insert(e.path().filename().string());
    return all;
  };
  // Taken when the user's files and the package are in place, so equal sets mean that nothing was
  // added and nothing removed.
  const std::set<std::string> before = names();

  EXPECT_EQ(SaveAsCompile(c.archive), 1);
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty()) << sink.Texts(qv::kCompileError).front();
  EXPECT_EQ(names(), before);
  for (const std::string& name : users) {
    // Equal names are not enough, as a file could have been overwritten and left in place, so the
    // content is read as well.
    std::ifstream kept(folder + "/" + name);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep") << name;
  }
  // The file information the save-as compile wrote is in the package.
  EXPECT_FALSE(FileInfoEntries(Entry(c.archive, "~.FileInfo.dat")).empty());
}

TEST_F(Odn, ASaveAsCompileOfAPackageThatIsNotThereWritesNothing) {
  // The answer is 1 although nothing was done: a missing package is no error here. Neither its
  // folder nor a message may be made.
  EXPECT_EQ(SaveAsCompile(dir.file("none/Show.qvz")), 1);
  EXPECT_FALSE(fs::exists(dir.file("none")));
  EXPECT_TRUE(sink.messages.empty());
}

// The quiet begin makes the staging folder and answers 1, but the later end answers 0 and leaves
// no archive. A caller must not take the begin's 1 as a sign that a package will follow.
TEST_F(Odn, TheQuietBeginPreparesTheOutputWithoutAProgressDialog) {
  COdnProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Show.qvz").c_str());
  p.SetTarget("ODN");
  EXPECT_EQ(p.BeginConvertProjectQ(), 1);
  EXPECT_TRUE(fs::is_directory(dir.file("Show.Odn")));
  EXPECT_EQ(p.GetFileZipedPath(), p.GetStagingFolder());
  // Without a progress dialog the end writes nothing.
  EXPECT_EQ(p.EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Show.qvz")));
  // An output in a folder that cannot be made cannot be created.
  std::ofstream(dir.file("plain")) << "x";
  COdnProjectConversion q;
  q.SetCompileSink(&sink);
  q.SetProjectName(dir.file("plain/Show.qvz").c_str());
  q.SetTarget("ODN");
  EXPECT_EQ(q.BeginConvertProjectQ(), 0);
}

}  // namespace

namespace {

// The environment of a project of rich pages: every page counted, the
// texts of those that have one in page order between the project's texts,
// UTF-16 with its byte-order mark and CR LF line ends.
TEST_F(Odn, TheEnvironmentCarriesTheRichPagesTextsInPageOrder) {
  const std::string src = dir.file("flash");
  fs::create_directories(src);
  std::ofstream(src + "/Container.swf") << "container";
  std::ofstream(src + "/lib.swf") << "lib";
  OdnCompile c(dir.file("out"), "PELIX-UI", sink);
  c.p->SetFlashContainerName("Container.swf");
  c.p->SetFlashContainerSrcPath(src.c_str());
  c.p->SetFlashPropDumpPre("<Pre/>");
  c.p->SetFlashPropDumpPost("<Post/>");
  auto* library = new CFlashObjInfo;  // taken over by the project
  library->SetRunFile("lib.swf");
  library->SetSrcPath(src.c_str());
  library->SetTrgDir("swf\\controls");
  c.p->AddFlashObjInfoToList(library);
  ASSERT_NE(c.p->BeginConvertProject(), 0);
  // The middle page has no text: it has to be counted but must leave no line between the other
  // two. Only "Main" is marked as the first page.
  const struct {
    const char* name;
    const char* text;
    int first;
  } pages[] = {{"Main", "<Page uid=\"1\">A &amp; B</Page>", 1}, {"Empty", "", 0}, {"Lights", "<Page uid=\"3\"/>", 0}};
  for (const auto& page : pages) {
    CPanelFlashPageConversion flash(c.p.get());
    flash.SetName(page.name);
    flash.SetFirstPage(page.first);
    flash.SetFlashPropDump(page.text);
    // An empty text is kept as null, so a page without a text can be told by the pointer alone.
    EXPECT_EQ(flash.GetFlashPropDump() == nullptr, *page.text == 0) << page.name;
    ASSERT_EQ(flash.BeginConvertPage(), 1);
    ASSERT_EQ(flash.Convert(), 1);
    flash.EndConvertPage();
  }
  // On a panel of compiler type 5 the first page names itself the
  // project's first page and writes no first-page file.
  EXPECT_STREQ(c.p->GetFirstPageName(), "Main");
  ASSERT_EQ(c.p->EndConvertProject(), 1);
  // Page_Count is 3 although only two page texts follow. The project's own texts stand before the
  // count and after the pages, and the "&amp;" goes through as given, without being escaped again.
  const std::string text =
      "<Norvane>\r\n<Pre/>\r\n<Page_Count>3</Page_Count>\r\n<Pages>\r\n<Page uid=\"1\">A &amp; B</Page>\r\n"
      "<Page uid=\"3\"/>\r\n</Pages>\r\n<Post/>\r\n</Norvane>\r\n";
  std::vector<std::uint8_t> expected = {0xFF, 0xFE};
  // All of these characters are ASCII, so in UTF-16 each is its own byte followed by a 0.
  for (const char ch : text) {
    expected.push_back(static_cast<std::uint8_t>(ch));
    expected.push_back(0);
  }
  EXPECT_EQ(Entry(c.archive, "swf/Environment.xml"), expected);
  EXPECT_TRUE(Entry(c.archive, "FirstPage.qvinfo").empty());
}

// Every XML file of the package, the web variant's too, reads back through
// an independent parser, the pages' texts beyond ASCII as they were.
TEST_F(Odn, ThePackagesXmlFilesReadBackWithTheirTexts) {
  for (const char* panel : {"PELIX-UI", "PELIX-UI-WEB"}) {
    SCOPED_TRACE(panel);
    const std::string src = dir.file(std::string("flash-") + panel);
    fs::create_directories(src);
    std::ofstream(src + "/Container.swf") << "container";
    OdnCompile c(dir.file(std::string("out-") + panel), panel, sink);
    c.p->SetFlashContainerName("Container.swf");
    c.p->SetFlashContainerSrcPath(src.c_str());
    auto* library = new CFlashObjInfo;
    library->SetRunFile("Container.swf");
    library->SetSrcPath(src.c_str());
    library->SetTrgDir("swf\\controls");
    c.p->AddFlashObjInfoToList(library);
    ASSERT_NE(c.p->BeginConvertProject(), 0);
    {
      CPanelFlashPageConversion flash(c.p.get());
      flash.SetName("Main");
      flash.SetFirstPage(1);
      // The bytes FC, B0 and 80 are u with diaeresis, the degree sign and the euro sign in
      // Windows-1252. The literal is split because a hex escape takes in every hex digit after it:
      // without the break the "c" of "che" would become part of the escape.
      flash.SetFlashPropDump(
          "<Page uid=\"1\">K\xFC"
          "che 20 \xB0"
          "C \x80</Page>");
      ASSERT_EQ(flash.BeginConvertPage(), 1);
      ASSERT_EQ(flash.Convert(), 1);
      flash.EndConvertPage();
    }
    ASSERT_EQ(c.p->EndConvertProject(), 1);
    const bool web = std::string(panel) == "PELIX-UI-WEB";
    // For the web variant this read finds nothing and is replaced below by the file from the inner
    // archive.
    std::vector<std::uint8_t> environment = Entry(c.archive, "swf/Environment.xml");
    if (web) {
      // The web variant packs it into an archive of its own.
      const std::vector<std::uint8_t> inner = Entry(c.archive, "swf/Environment.zip");
      // Entry reads an archive by its path, so the inner one is first written to disk, in binary
      // mode to keep its bytes.
      const std::string zipped = dir.file(std::string("env-") + panel + ".zip");
      std::ofstream(zipped, std::ios::binary)
          .write(reinterpret_cast<const char*>(inner.data()), static_cast<std::streamsize>(inner.size()));
      environment = Entry(zipped, "Environment.xml");
    }
    const xmlcheck::Parsed parsed(std::string(environment.begin(), environment.end()));
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // The parser gives UTF-8, where the three characters are C3 BC, C2 B0 and E2 82 AC. Byte 80
    // must have become U+20AC, which a plain Latin-1 conversion would not give.
    EXPECT_EQ(parsed.Value("string(//Pages/Page)"),
              "K\xC3\xBC"
              "che 20 \xC2\xB0"
              "C \xE2\x82\xAC");
    if (!web) continue;
    for (const char* name : {"swf/Show_Manifest.xml", "swf/Dimensions.xml"}) {
      const std::vector<std::uint8_t> bytes = Entry(c.archive, name);
      ASSERT_FALSE(bytes.empty()) << name;
      const xmlcheck::Parsed file(std::string(bytes.begin(), bytes.end()));
      EXPECT_TRUE(file.Ok()) << name << ": " << file.Error();
    }
  }
}

// The web variant's companions of the Flash environment, byte for byte;
// the environment file is packed into "Environment.zip" and leaves the
// folder; the other variant writes none of them.
TEST_F(Odn, TheWebVariantWritesTheManifestConfigurationDimensionsAndEnvironmentArchive) {
  auto asText = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
  for (const char* panel : {"PELIX-UI-WEB", "PELIX-UI"}) {
    SCOPED_TRACE(panel);
    const std::string src = dir.file(std::string("movie-") + panel);
    fs::create_directories(src);
    std::ofstream(src + "/Container.swf") << "container";
    OdnCompile c(dir.file(std::string("web-") + panel), panel, sink);
    // Replaces the 800 by 480 of OdnCompile, so the width and height in Dimensions.xml must come
    // from this later call.
    c.p->SetPanelSize(SIZE{1024, 600});
    c.p->SetFlashContainerName("Container.swf");
    c.p->SetFlashContainerSrcPath(src.c_str());
    auto* object = new CFlashObjInfo;
    object->SetRunFile("Container.swf");
    object->SetSrcPath(src.c_str());
    object->SetTrgDir("swf\\controls");
    c.p->AddFlashObjInfoToList(object);
    // The project is ended without any page, so the environment is left with its outer element
    // alone, as expected below.
    ASSERT_NE(c.p->BeginConvertProject(), 0);
    ASSERT_EQ(c.p->EndConvertProject(), 1);
    const bool web = std::string(panel) == "PELIX-UI-WEB";
    const struct {
      const char* name;
      const char* bytes;
    } files[] = {
        {"swf/Show_Manifest.xml",
         "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n<File Type='Manifest' Version='3.1.0'>\r\n"
         "<Project DeviceType='VelkorForPelix' >\r\n</Project>\r\n</File>\r\n"},
        {"swf/_config_ini_", "webdefault=PelixVelkor.html\r\n"},
        {"swf/Dimensions.xml",
         "<?xml version='1.0' encoding='utf-8' ?>\r\n<Properties>\r\n<PositionAndSize Type='Locale' >\r\n"
         "<Width>1024</Width>\r\n<Height>600</Height>\r\n</PositionAndSize>\r\n</Properties>\r\n"},
    };
    // For the variant without these files the expected text is empty, which is what Entry gives
    // for a name that is not in the archive.
    for (const auto& f : files) EXPECT_EQ(asText(Entry(c.archive, f.name)), web ? f.bytes : "") << f.name;
    const std::string expected = "<Norvane>\r\n</Norvane>\r\n";
    std::string utf16 = "\xFF\xFE";
    // The braces make a text of two characters, the letter and a zero byte. Appending a C string
    // would stop at the zero and lose it.
    for (char ch : expected) utf16 += std::string{ch, '\0'};
    const std::vector<std::uint8_t> inner = Entry(c.archive, "swf/Environment.zip");
    if (!web) {
      EXPECT_TRUE(inner.empty());
      EXPECT_EQ(asText(Entry(c.archive, "swf/Environment.xml")), utf16);
      continue;
    }
    // Only the web variant comes this far, so one fixed name is enough for the unpacked inner
    // archive.
    const std::string zipped = dir.file("environment.zip");
    std::ofstream(zipped, std::ios::binary)
        .write(reinterpret_cast<const char*>(inner.data()), static_cast<std::streamsize>(inner.size()));
    EXPECT_EQ(asText(Entry(zipped, "Environment.xml")), utf16);
    EXPECT_FALSE(fs::exists(c.staging + "/swf/Environment.xml"));
  }
}

}  // namespace
