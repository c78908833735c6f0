// "Export Resource": the format a picture's format id proposes, the path's
// extension following the format box and Browse, the sound export's one
// format, and the picture written in the chosen format.
#include "qvwinmodels/resourceexport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvtest/testsupport.h"

namespace {

using qv::windows::CResourceExportModel;
using qv::windows::CSoundExportModel;

using qvtest::Str;

// The proposal joins the project's folder, the picture's name without its extension, and the
// extension of the row. Id 75 gives row 4 and so logo.png. Several ids share the JPEG row 3, and
// an id without a row of its own, such as 33, falls back to row 0, the bitmap.
TEST(ResourceExport, APicturesFormatIdProposesItsRowAndExtensionBesideTheProject) {
  struct Case {
    int format;
    int row;
    const char* path;
  } cases[] = {
      {84, 1, "/work/demo/logo.dib"}, {22, 3, "/work/demo/logo.jpg"}, {10, 3, "/work/demo/logo.jpg"},
      {11, 3, "/work/demo/logo.jpg"}, {21, 3, "/work/demo/logo.jpg"}, {24, 3, "/work/demo/logo.jpg"},
      {75, 4, "/work/demo/logo.png"}, {1, 2, "/work/demo/logo.pcx"},  {2, 5, "/work/demo/logo.gif"},
      {6, 0, "/work/demo/logo.bmp"},  {0, 0, "/work/demo/logo.bmp"},  {33, 0, "/work/demo/logo.bmp"},
  };
  for (const Case& c : cases) {
    CResourceExportModel model;
    model.ProposeFor("/work/demo/lobby.qvp", "logo.png", c.format);
    EXPECT_EQ(model.formatIndex, c.row) << c.format;
    EXPECT_EQ(Str(model.exportPath), c.path) << c.format;
    EXPECT_EQ(Str(model.folder), "/work/demo") << c.format;
  }
}

// Just the part after the last dot of the file name is replaced, so logo.old.bmp becomes
// logo.old.gif and keeps its "old".
TEST(ResourceExport, TheFormatBoxAndBrowseSetThePathsExtension) {
  struct Case {
    const char* path;
    int row;
    const char* result;
  } cases[] = {
      {"/out/logo.bmp", 4, "/out/logo.png"},
      // Without an extension it is appended.
      {"/out/logo", 4, "/out/logo.png"},
      // A dot in a folder is no extension.
      {"/out.d/logo", 3, "/out.d/logo.jpg"},
      {"/out/logo.old.bmp", 5, "/out/logo.old.gif"},
  };
  for (const Case& c : cases) {
    CResourceExportModel model;
    model.exportPath = c.path;
    model.ChangeFormat(c.row);
    EXPECT_EQ(Str(model.exportPath), c.result) << c.path;
    EXPECT_EQ(model.formatIndex, c.row) << c.path;
  }
  // A row outside the box changes nothing.
  CResourceExportModel model;
  model.exportPath = "/out/logo.bmp";
  // The rows run from 0 to 5, so 6 is the first one outside.
  model.ChangeFormat(6);
  EXPECT_EQ(Str(model.exportPath), "/out/logo.bmp");
  // Browse: the row's extension replaces the chosen file's; no row keeps it.
  model.TakeBrowsedPath("/pick/face.bmp", 1);
  EXPECT_EQ(Str(model.exportPath), "/pick/face.dib");
  EXPECT_EQ(model.formatIndex, 1);
  // With -1 the path is taken as it was picked and the row stays at 1, left by the call before.
  model.TakeBrowsedPath("/pick/face.bmp", -1);
  EXPECT_EQ(Str(model.exportPath), "/pick/face.bmp");
  EXPECT_EQ(model.formatIndex, 1);
  EXPECT_EQ(CResourceExportModel::FormatRows()[2], std::string("Zsoft (PCX)"));
}

// The constructor's flag settles the one format: without it the model offers WAV, with it MP3. Row
// text, browse filter and default extension all follow from that.
TEST(ResourceExport, ASoundOfAFlashPageProjectIsOfferedAsMp3Only) {
  CSoundExportModel wave;
  EXPECT_EQ(Str(wave.GetFormatRow()), "Windows Sound (WAV)");
  EXPECT_EQ(Str(wave.GetBrowseFilter()), "Sound Files (*.wav)|*.wav||");
  CSoundExportModel mp3(true);
  EXPECT_EQ(Str(mp3.GetFormatRow()), "MP3 Sound File");
  EXPECT_EQ(Str(mp3.GetBrowseFilter()), "Sound Files (*.mp3)|*.mp3||");
  EXPECT_EQ(Str(mp3.GetDefaultExtension()), "MP3");
  mp3.ProposeFor("/work/demo/lobby.qvp", "tune.mp3");
  EXPECT_EQ(Str(mp3.exportPath), "/work/demo/tune.mp3");
  // Browse keeps the chosen file's extension.
  mp3.TakeBrowsedPath("/elsewhere/tune.MP3");
  EXPECT_EQ(Str(mp3.exportPath), "/elsewhere/tune.MP3");
}

TEST(ResourceExport, ThePictureIsWrittenInTheChosenFormatAndAFailureSaysWhy) {
  qvtest::TempDir dir;
  CImageResource image;
  std::vector<std::uint8_t> png;
  // The source is encoded in memory, so the test needs no picture file. Its width of 5 is what the
  // written files are checked against.
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(5, 4, qv::image::Rgba{10, 200, 30, 255}), png));
  ASSERT_TRUE(image.SetData(std::vector<BYTE>(png.begin(), png.end())));
  // Each file is recognised by its first bytes. Rows 0 and 1 both begin with "BM", since the .dib
  // row is written as a bitmap file too.
  struct Case {
    int row;
    std::string magic;
  } cases[] = {{0, "BM"},      {1, "BM"},   {3, "\xFF\xD8"},
               {4, "\x89PNG"}, {5, "GIF8"}, {2, std::string("\x0A\x05\x01\x08", 4)}};
  for (const Case& c : cases) {
    // The file names carry no extension, so the format written can come just from the row passed
    // in.
    const std::string path = dir.file("out" + std::to_string(c.row));
    CString error;
    ASSERT_TRUE(qv::windows::ExportImageFile(image, path.c_str(), c.row, &error)) << c.row << " " << Str(error);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.row;
    if (c.row == 2) continue;  // no PCX reader here
    qv::image::Image back;
    // The decoder is told no format and has to find it from the bytes.
    EXPECT_TRUE(qv::image::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                  qv::image::Format::Unknown, back))
        << c.row;
    // JPEG is lossy and GIF has a palette, so the size is compared and not the pixels.
    EXPECT_EQ(back.Width(), 5) << c.row;
  }
  CString error;
  // The folder exists and the picture is good, so the row is the one thing left to fail on. A
  // failure returns false and puts its reason in the string.
  EXPECT_FALSE(qv::windows::ExportImageFile(image, dir.file("out.xyz").c_str(), 6, &error));
  EXPECT_EQ(Str(error), "the format is not one of the export's");
  EXPECT_FALSE(qv::windows::ExportImageFile(image, dir.file("no/such/folder/x.bmp").c_str(), 0, &error));
  EXPECT_EQ(Str(error), "the file cannot be written");
  CImageResource empty;
  // Path and row are valid here; the failure comes from the resource, which was never given data.
  EXPECT_FALSE(qv::windows::ExportImageFile(empty, dir.file("e.bmp").c_str(), 0, &error));
  EXPECT_EQ(Str(error), "the picture holds no image");
}

}  // namespace
