// The project's working folder of the rich-page platform: where it is and
// what it holds, each kind of media placed in it, the export of a
// project's pages, controls and images, and when the project's opening,
// saving and closing make, fill and remove it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvimage/image.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"

namespace {

using namespace doctest;
namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not an error, so a missing file shows up as a
// mismatch against the expected bytes. Binary mode keeps zero bytes and line ends as they are on
// disk.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the parent folders first because an output stream doesn't create them; a test can thus put
// a file into the project's folder before the project has made that folder. The stream is a
// temporary, closed at the end of its statement, so the bytes are on disk when the function
// returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A picture of two pixels, red and half-transparent blue.
qv::image::Image TwoPixels() {
  // The second pixel's alpha of 128 gives the picture real transparency, which the PNG form keeps
  // and the test of the image forms checks in the file's header.
  qv::image::Image image(2, 1);
  image.SetPixel(0, 0, {255, 0, 0, 255});
  image.SetPixel(1, 0, {0, 0, 255, 128});
  return image;
}

std::vector<BYTE> TwoPixelPng() {
  std::vector<std::uint8_t> bytes;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and can't be
  // used in a function that returns one. The copy into a second vector gives callers the BYTE type
  // that SetData and WriteFileBytes are handed.
  EXPECT_TRUE(qv::image::EncodePng(TwoPixels(), bytes));
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The names in a folder, sorted.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  // The error code overload keeps a missing folder from throwing: the loop then runs zero times
  // and the set is empty. An empty result therefore stands for an empty folder as well as for
  // none.
  for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
  return names;
}

// What the program's windows lend the project: a tree's XML (a fixed
// document naming the tree's root).
class XmlWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty* node, const CString& name, bool) override {
    // The answer depends on the two names alone, and the width is fixed whatever the tree holds. A
    // node named "Button" asked for as "root" gives <root><Object
    // Name="Button"><Width>10</Width></Object></root>, so an expected text also proves which tree
    // was asked for. The node is dereferenced and must not be null.
    return "<" + name + "><Object Name=\"" + node->GetName() + "\"><Width>10</Width></Object></" + name + ">";
  }
  bool HasObjectPropertyGrid() const override { return false; }
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override {}
  void ClearMessageLog() override {}
};

// Tests make a project, run a copy, an export, an opening or a save, and compare what lies below
// Pelix() on disk with what the objects remember. Settings reach the project through the context
// and the application object, so a test must change them before the call that reads them.
class PelixExportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Set after the base class has run, so these values stand over whatever it prepares. Tests
    // that write their own control files point this folder elsewhere later on.
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    // The context gets the address of a fixture member and doesn't own it, which is why TearDown
    // sets the pointer back to null before the fixture goes.
    context.kelvoWindows = &windows;
  }
  void TearDown() override {
    context.kelvoWindows = nullptr;
    CQuorvelApp& app = GetQuorvelApp();
    // The application object is no member of the fixture. An internal operation or a selected
    // panel left set here could switch on the panel check in a later test.
    app.m_bInternalOperation = FALSE;
    app.m_strSelectedPanelType.Empty();
    context.richPages->verboseContainerLog = false;
    context.richPages->systemControlsFolder.Empty();
    DocumentTest::TearDown();
  }
  // Below the temporary folder's Pelix folder.
  std::string Pelix(const std::string& rest) { return File("system-tmp/quorvel/Pelix/" + rest); }
  static CResourceItem* AddImage(CPrjDoc& document, const char* name) {
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
    // The data is PNG whatever ending the name has, so a resource called "sky.gif" also holds PNG
    // bytes. A test that finds another form on disk has thus seen a conversion and not a plain
    // copy.
    item->SetData(TwoPixelPng());
    // Taken before the move, since the unique_ptr is empty afterwards. The document owns the item
    // from then on, and the pointer is good for as long as the document keeps it.
    CResourceItem* raw = item.get();
    document.AddItem(std::move(item));
    return raw;
  }
  // A control of a category on the page, placed right of the one before.
  static mySWF& AddNamedControl(CPrjItem& page, int id, const char* name, const char* category) {
    // With id 2 the control spans 20 to 25 across and 10 to 20 down. The five units of space to
    // the next one keep neighbours apart, and no edge is negative, so the position gives the
    // export no reason to leave the control out.
    mySWF& child = richtest::AddControl(page, id, name, CRect(10 * id, 10, 10 * id + 5, 20), "");
    child.PropertyRoot->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(name);
    child.PropertyRoot->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue(category);
    return child;
  }
  // The videos' descriptions, which the panel check reads.
  void WriteVideoDescriptions() {
    const std::string system = File("system");
    for (const char* control : {"EmbeddedVideo", "EnhancedEmbeddedVideo"})
      WriteBytes(system + "/controls/" + control + ".xml",
                 "<Control><EmbeddedVideoSupport></EmbeddedVideoSupport></Control>");
    // Replaces the shipped controls folder chosen in SetUp, so the two descriptions written here
    // are the ones found there. It has to be called before the export that checks the panel.
    context.richPages->systemControlsFolder = CString(system.c_str());
  }
  static std::vector<CString> Log(const CPrjDoc& document) { return document.GetMessageLog(); }
  // The lines logged after the first `count`.
  static std::vector<CString> Since(const CPrjDoc& document, std::size_t count) {
    const std::vector<CString>& log = document.GetMessageLog();
    // The smaller of the two numbers keeps the start inside the log. With five lines and a count
    // of 3 the last two come back; with a count of 9 the start is the end of the log and the
    // result is empty.
    return std::vector<CString>(log.begin() + static_cast<std::ptrdiff_t>(std::min(count, log.size())), log.end());
  }
  XmlWindows windows;
};

TEST_F(PelixExportTest, TheFolderOfTheProjectLobbyIsLobbyBelowThePelixFolderWithItsSixSubFolders) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  // Asking for the folder's path doesn't depend on the folder being there: it is asked for before
  // EnsurePelixProjectFolder makes it.
  EXPECT_EQ(qv::NativePath(document->GetPelixProjectFolder()), Pelix("Lobby"));
  document->EnsurePelixProjectFolder();
  EXPECT_EQ(Entries(Pelix("Lobby")),
            (std::set<std::string>{"controls", "icons", "images", "sounds", "swfs", "themes"}));
  // Made again over what it holds: nothing is lost, nothing is an error.
  WriteBytes(Pelix("Lobby/images/kept.png"), "kept");
  document->EnsurePelixProjectFolder();
  EXPECT_EQ(ReadBytes(Pelix("Lobby/images/kept.png")), "kept");
  // The sounds folder comes back with its closing separator, unlike the project's folder, so a
  // file name can be appended to it directly.
  EXPECT_EQ(qv::NativePath(document->GetSoundExportFolder()), Pelix("Lobby/sounds/"));
}

TEST_F(PelixExportTest, ATitleThatIsNoFolderNameGivesNoFolderAndNothingIsWritten) {
  // A file named "..qvp" has the title ".", which would be the Pelix
  // folder itself; "...qvp" the title "..", the temporary folder.
  for (const char* name : {"..qvp", "...qvp"}) {
    SCOPED_TRACE(name);
    auto document = NewProject(name, "DOC-KELVO");
    // An empty path is the sign for "no folder". It matters because closing a project removes its
    // folder with all it holds, and a title of ".." would aim that at the parent of the Pelix
    // folder.
    EXPECT_EQ(document->GetPelixProjectFolder(), "");
    document->EnsurePelixProjectFolder();
    EXPECT_EQ(document->CopyMediaToPelixFolder(nullptr, "sky.png", 0), "ERROR!");
    EXPECT_EQ(document->ExportPelixProject(), 0);
    // The Pelix folder itself must be missing too, which shows that none of the calls above
    // created part of a path before giving up.
    EXPECT_FALSE(fs::exists(Pelix("")));
    EXPECT_EQ(document->GetSoundExportFolder(), "");
  }
}

TEST_F(PelixExportTest, CreatingAFolderPathMakesEveryLevelAndFailsOnlyWhereAFileStandsInTheWay) {
  WriteBytes(File("plain"), "a file");
  // The rows share one folder and run in order: the second repeats the first to meet folders that
  // exist, the third finds "one" there and adds two levels written with backslashes, and the last
  // needs the plain file made above.
  const struct {
    const char* path;
    BOOL made;
  } cases[] = {
      {"one/two/three", TRUE},
      {"one/two/three", TRUE},  // there already
      {"one\\two\\four", TRUE},
      {"plain/below", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CPrjDoc::CreateFolderPath(CString(File(c.path).c_str())), c.made);
  }
  EXPECT_TRUE(fs::is_directory(File("one/two/four")));
  // An empty path is a failure, not a path with nothing left to create.
  EXPECT_FALSE(CPrjDoc::CreateFolderPath(""));
}

TEST_F(PelixExportTest, AMediaFileIsCopiedAsItIsIntoSoundsForMp3AndMp4InAnyCaseAndIntoImagesOtherwise) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  // What follows the last dot decides, without regard to case: "tune.mp3.txt" counts as txt, and
  // "mp3" has no dot and so no ending. The name keeps its own spelling in the new place. The last
  // two rows fail because the file is missing or the path names a folder.
  const struct {
    const char* file;
    const char* source;  // the path given, "@" standing for the media folder
    const char* placed;  // below the project's folder; "" for a failure
  } cases[] = {
      {"Intro.MP3", "@/Intro.MP3", "sounds/Intro.MP3"},
      {"clip.mp4", "@/clip.mp4", "sounds/clip.mp4"},
      {"Clip.Mp4", "@\\Clip.Mp4", "sounds/Clip.Mp4"},
      {"door.wav", "@\\door.wav", "images/door.wav"},
      {"tune.mp3.txt", "@/tune.mp3.txt", "images/tune.mp3.txt"},
      {"mp3", "@/mp3", "images/mp3"},
      {nullptr, "@/gone.mp3", ""},
      {nullptr, "@/", ""},
  };
  const std::string media = File("media");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    if (c.file) WriteBytes(media + "/" + c.file, std::string("bytes of ") + c.file);
    std::string source = c.source;
    // Swaps the leading "@" for the media folder and leaves the rest alone, so "@\Clip.Mp4"
    // becomes a path with both kinds of separator, which the copy has to accept.
    source.replace(0, 1, media);
    mySWF object;
    // The last argument picks the treatment: in these tests 47 copies media into sounds or images,
    // 36 a movie into swfs, 1 deals with a control's movie, and 0 writes an image resource.
    // Failure is reported as the text "ERROR!", not as an empty path.
    const CString result = document->CopyMediaToPelixFolder(&object, CString(source.c_str()), 47);
    if (!*c.placed) {
      EXPECT_EQ(result, "ERROR!");
      continue;
    }
    EXPECT_EQ(qv::NativePath(result), Pelix(std::string("Lobby/") + c.placed));
    // SoundPath is set for this kind wherever the file lands, so door.wav, which goes to images,
    // is remembered there as well.
    EXPECT_EQ(object.SoundPath, result);
    EXPECT_EQ(ReadBytes(qv::NativePath(result)), std::string("bytes of ") + c.file);
  }
}

TEST_F(PelixExportTest, AMovieGoesToSwfsAndAControlsMovieNamesItsSharedLibraryWrittenOnlyWhenMissing) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  // The content is no real movie; the copy goes byte for byte and doesn't look into it.
  WriteBytes(File("media/Clock.swf"), "FWS clock");
  mySWF movie;
  const CString swf = document->CopyMediaToPelixFolder(&movie, CString(File("media\\Clock.swf").c_str()), 36);
  EXPECT_EQ(qv::NativePath(swf), Pelix("Lobby/swfs/Clock.swf"));
  EXPECT_EQ(movie.SwfPath, swf);
  EXPECT_EQ(ReadBytes(Pelix("Lobby/swfs/Clock.swf")), "FWS clock");
  EXPECT_EQ(document->CopyMediaToPelixFolder(&movie, CString(File("media/none.swf").c_str()), 36), "ERROR!");

  // A control named as a movie file keeps its movie in the project's
  // controls folder; nothing is copied.
  mySWF named;
  // The ending is in capitals here and in small letters in the path below, which shows two things:
  // the control's name is recognised in either case, and the returned file name comes from the
  // path, not from the control's name.
  named.Name = "Dial.SWF";
  EXPECT_EQ(qv::NativePath(document->CopyMediaToPelixFolder(&named, "C:\\Movies\\Dial.swf", 1)),
            Pelix("Lobby/controls/Dial.swf"));
  EXPECT_TRUE(Entries(Pelix("Lobby/controls")).empty());
  EXPECT_EQ(named.RslPath, "");

  // Any other control: the shared library of the system controls folder,
  // written from the first control's movie data while it is missing.
  const std::string system = File("system");
  fs::create_directories(system + "/controls");
  context.richPages->systemControlsFolder = CString(system.c_str());
  mySWF first, second;
  first.Name = "Button";
  // The length is given because the data has a zero in the middle: seven characters, the zero and
  // four more make 12. Read as a plain C string it would end after seven, so the library file must
  // be written by its length.
  first.LegacyData = CString("RSL-one\0tail", 12);
  first.LegacyDataLength = 12;
  second.Name = "Slider";
  second.LegacyData = "RSL-two";
  second.LegacyDataLength = 7;
  const std::string library = system + "/controls/BaseObjectsRSL.swf";
  EXPECT_EQ(qv::NativePath(document->CopyMediaToPelixFolder(&first, "Button.swf", 1)), library);
  EXPECT_EQ(qv::NativePath(first.RslPath), library);
  EXPECT_EQ(ReadBytes(library), std::string("RSL-one\0tail", 12));
  // The library is there by now, so the second control is given its path and its own data is not
  // written. Were it written, the bytes compared next would read "RSL-two".
  EXPECT_EQ(qv::NativePath(document->CopyMediaToPelixFolder(&second, "Slider.swf", 1)), library);
  EXPECT_EQ(ReadBytes(library), std::string("RSL-one\0tail", 12));
  // A control's movie needs the object, whose name and data decide what happens. An image can be
  // copied without one, as the tests below do with a null object.
  EXPECT_EQ(document->CopyMediaToPelixFolder(nullptr, "Slider.swf", 1), "ERROR!");
}

TEST_F(PelixExportTest, AnImageResourceIsWrittenUnderItsOwnNameInTheFormItsEndingAsksFor) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  const qv::image::Image pixels = TwoPixels();
  std::vector<std::uint8_t> pcx, png, jpg, bmp;
  ASSERT_TRUE(qv::image::EncodePcx(pixels, pcx));
  ASSERT_TRUE(qv::image::EncodePng(pixels, png));
  // The kit's quality factor 16 (of 2 finest to 255 smallest) is our
  // encoder's quality 95.
  ASSERT_TRUE(qv::image::EncodeJpeg(pixels, 95, jpg));
  // A copy, because ApplyPalette changes the image it is given and the other expected forms are
  // made from the unchanged pixels.
  qv::image::Image paletted = pixels;
  qv::image::ApplyPalette(paletted, qv::image::MakePalette(paletted, 256), 8, qv::image::Dither::None);
  ASSERT_TRUE(qv::image::EncodeBmp(paletted, bmp));
  const struct {
    const char* resource;
    const char* source;  // as an object or the project names it
    std::string bytes;
  } cases[] = {
      {"sky.gif", "sky.gif", AsText(pcx)},  // an ending without its own form: PCX
      {"Hall.PCX", "C:\\Art\\Hall.PCX", AsText(pcx)},
      {"plan.wmf", "plan.wmf", AsText(pcx)},  // no metafile writer: PCX as well
      {"logo.png", "/art/LOGO.PNG", AsText(png)},
      {"photo.jpg", "photo.jpg", AsText(jpg)},
      {"icon.bmp", "art/icon.bmp", AsText(bmp)},
      {"noend", "noend", AsText(pcx)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    CResourceItem* image = AddImage(*document, c.resource);
    mySWF object;
    // Only the file name goes into the object, as in "Hall.PCX" for "C:\Art\Hall.PCX", while the
    // copy below is handed the full source.
    object.ImageFile = qv::FileNameOf(c.source);
    const CString result = document->CopyMediaToPelixFolder(&object, c.source, 0);
    // The expected name is the resource's, not the source's: "/art/LOGO.PNG" finds the resource
    // "logo.png" without regard to folder or case, and the file is written as "logo.png".
    const std::string placed = Pelix(std::string("Lobby/images/") + c.resource);
    EXPECT_EQ(qv::NativePath(result), placed);
    EXPECT_EQ(object.ImagePath, result);
    // The place is remembered twice, on the object that asked and on the resource itself.
    EXPECT_EQ(image->GetImagePath(), result);
    EXPECT_EQ(ReadBytes(placed), c.bytes);
  }
  // The 8-bit bitmap and the 32-bit PNG.
  EXPECT_EQ(bmp[28], 8);
  // Byte 25 of a PNG is its colour type: 8 bytes of signature, 8 of chunk length and name, 8 of
  // width and height and 1 of bit depth come before it. The value 6 means colour with alpha.
  EXPECT_EQ(png[25], 6);
  // Without the resource an object's picture is let go.
  mySWF object;
  object.ImageFile = "gone.png";
  object.ImagePath = "/old/gone.png";
  EXPECT_EQ(document->CopyMediaToPelixFolder(&object, "gone.png", 0), "ERROR!");
  EXPECT_EQ(object.ImageFile, "");
  EXPECT_EQ(object.ImagePath, "");
  // A resource whose bytes are no picture is not written.
  AddImage(*document, "broken.png")->SetData({1, 2, 3});
  // The resource is found here, but its three bytes can't be decoded. The answer is the same as
  // for a missing resource, and no empty or partial file may stay behind.
  EXPECT_EQ(document->CopyMediaToPelixFolder(nullptr, "broken.png", 0), "ERROR!");
  EXPECT_FALSE(fs::exists(Pelix("Lobby/images/broken.png")));
}

TEST_F(PelixExportTest, AnImageThereAlreadyIsWrittenAgainOnlyWhileTheProjectReplacesImages) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  AddImage(*document, "sky.png");
  // Text that is no picture stands in for an earlier export, so any rewrite would show at once in
  // the bytes.
  WriteBytes(Pelix("Lobby/images/sky.png"), "the first export's");
  // Leaving the file alone still counts as success: the caller gets the path and can't tell from
  // it whether anything was written.
  const CString placed = document->CopyMediaToPelixFolder(nullptr, "sky.png", 0);
  EXPECT_EQ(qv::NativePath(placed), Pelix("Lobby/images/sky.png"));
  EXPECT_EQ(ReadBytes(Pelix("Lobby/images/sky.png")), "the first export's");
  // The designer agrees to replace an image of that name.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // This resource is never added to the project. Agreeing to the question sets the project's
  // replace flag, and the picture written afterwards is the one the project already holds.
  CResourceItem incoming(document.get(), CResourceItem::kImage, "sky.png", FALSE);
  ASSERT_EQ(document->ConfirmImageReplace(&incoming, TRUE), 1);
  ASSERT_TRUE(document->GetReplaceFlag());
  EXPECT_EQ(document->CopyMediaToPelixFolder(nullptr, "sky.png", 0), placed);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(TwoPixels(), png));
  EXPECT_EQ(ReadBytes(Pelix("Lobby/images/sky.png")), AsText(png));
}

TEST_F(PelixExportTest, PictureRowsArePointedAtTheirImagesInTheProjectsFolder) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  mySWF object;
  object.CreateRootProperty(nullptr, "Button");
  // No image is added to the project and no file exists, so the paths are worked out from the
  // rows' file names alone. Rows made with 6 are repointed, also inside a group, while the Label
  // row made with 1 keeps an empty path although its text is the same.
  CProperty* back = object.PropertyRoot->AddChildProperty("Back", "Back", 6, 0);
  back->SetValue("sky.png");
  CProperty* group = object.PropertyRoot->AddChildProperty("States", "States", 0, 0);
  CProperty* pressed = group->AddChildProperty("Pressed", "Pressed", 6, 0);
  pressed->SetValue("C:\\Art\\down.png");  // only the file name counts
  CProperty* label = object.PropertyRoot->AddChildProperty("Label", "Label", 1, 0);
  label->SetValue("sky.png");
  document->RepointImageProperties(object);
  EXPECT_EQ(qv::NativePath(back->GetImagePath()), Pelix("Lobby/images/sky.png"));
  EXPECT_EQ(qv::NativePath(pressed->GetImagePath()), Pelix("Lobby/images/down.png"));
  EXPECT_EQ(label->GetImagePath(), "");
  EXPECT_EQ(back->GetValue(), "sky.png");
}

// The pictures a control brought from another project names become this
// project's images (each an undo step of the project), its rows name them
// and their places in this project's folder, where they are written; a
// picture the project has already is taken as it is. Rows that are
// read-only, kept out of the XML, or name no picture file register
// nothing.
TEST_F(PelixExportTest, APastedControlsPicturesBecomeTheProjectsImagesInItsFolder) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  const std::string elsewhere = File("other/Pelix/Hall/images/");
  fs::create_directories(elsewhere);
  qvtest::WriteFileBytes(elsewhere + "sky.png", TwoPixelPng());
  qvtest::WriteFileBytes(elsewhere + "down.png", TwoPixelPng());
  AddImage(*document, "Held.png");
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 10, 60, 40), "Go");
  const auto row = [&](const char* name, const std::string& path) {
    CProperty* picture = button.PropertyRoot->AddChildProperty(name, name, 6, 0);
    // As in a control brought from elsewhere, the value holds the bare file name and the image
    // path holds the full place in the other folder.
    picture->SetValue(CString(fs::path(path).filename().string().c_str()));
    picture->SetImagePath(CString(path.c_str()));
    return picture;
  };
  CProperty* back = row("Back", elsewhere + "sky.png");
  CProperty* pressed = row("Pressed", elsewhere + "down.png");
  // No such file exists at this path. The row still counts below, because the project has an image
  // of that name and uses it instead of reading the file.
  CProperty* held = row("Held", File("nowhere/Held.png"));
  CProperty* locked = row("Locked", elsewhere + "sky.png");
  locked->SetReadOnly(TRUE);
  CProperty* left = row("Left", elsewhere + "down.png");
  left->SetSavedXml(FALSE);
  CProperty* missing = row("Missing", File("nowhere/gone.png"));
  // The history may not exist before the first undo step, so a null pointer counts as no steps.
  const int steps = document->GetUndoHistory() ? document->GetUndoHistory()->GetUndoCount() : 0;

  // Three rows are taken: Back, Pressed and Held. Locked and Left name files that exist but are
  // passed over for their flags, and Missing names a file that isn't there.
  EXPECT_EQ(main->ReimportKelvoImages(document.get(), "PELIX-UI", "DOC-KELVO", &button), 3);
  ASSERT_NE(document->FindResource(CResourceItem::kImage, "sky.png"), nullptr);
  ASSERT_NE(document->FindResource(CResourceItem::kImage, "down.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "gone.png"), nullptr);
  ASSERT_NE(document->GetUndoHistory(), nullptr);
  // Two steps for three rows, since Held.png was in the project already and adding nothing leaves
  // nothing to undo.
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 2);
  EXPECT_EQ(qv::NativePath(back->GetImagePath()), Pelix("Lobby/images/sky.png"));
  EXPECT_EQ(qv::NativePath(pressed->GetImagePath()), Pelix("Lobby/images/down.png"));
  EXPECT_EQ(qv::NativePath(held->GetImagePath()), Pelix("Lobby/images/Held.png"));
  EXPECT_EQ(AsText(qvtest::ReadFileBytes(Pelix("Lobby/images/sky.png"))), AsText(TwoPixelPng()));
  EXPECT_TRUE(fs::exists(Pelix("Lobby/images/Held.png")));
  // The rows passed over keep what they named.
  EXPECT_EQ(qv::NativePath(locked->GetImagePath()), elsewhere + "sky.png");
  EXPECT_EQ(qv::NativePath(left->GetImagePath()), elsewhere + "down.png");
  EXPECT_EQ(qv::NativePath(missing->GetImagePath()), File("nowhere/gone.png"));
  EXPECT_EQ(missing->GetValue(), "gone.png");
  // Undo takes the added pictures out again, one step each.
  document->Undo();
  document->Undo();
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "sky.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "down.png"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "Held.png"), nullptr);
}

// A rich page converted for another panel takes the pictures its page
// record and its controls name as the project's images.
TEST_F(PelixExportTest, ARichPageConvertedForAnotherPanelTakesItsControlsPicturesAsTheProjectsImages) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  const std::string elsewhere = File("library/images/");
  fs::create_directories(elsewhere);
  qvtest::WriteFileBytes(elsewhere + "wall.png", TwoPixelPng());
  qvtest::WriteFileBytes(elsewhere + "knob.png", TwoPixelPng());
  const auto picture = [](CProperty* root, const char* name, const std::string& path) {
    CProperty* row = root->AddChildProperty(name, name, 6, 0);
    row->SetValue(CString(fs::path(path).filename().string().c_str()));
    row->SetImagePath(CString(path.c_str()));
  };
  // This row belongs to the page's own record and the one below to a control, so the conversion
  // has to go through both to find the two pictures.
  picture(main->GetFlashContainer().GetPagePropertyTree(), "Background", elsewhere + "wall.png");
  mySWF& knob = richtest::AddControl(*main, 1, "Slider", CRect(10, 10, 60, 40), "Level");
  picture(knob.PropertyRoot, "Thumb", elsewhere + "knob.png");
  const CSize size = main->GetPageSize();
  // The old and new sizes are the same, so nothing is scaled and the change of panel is the one
  // difference the conversion has to deal with.
  EXPECT_EQ(main->ConvertToPanel(size.cx, size.cy, pnlGetPanelCodeForPanel("DOC-KELVO"), "DOC-KELVO", size.cx, size.cy,
                                 pnlGetPanelCodeForPanel("PELIX-UI"), "PELIX-UI", 1, nullptr),
            1);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "wall.png"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "knob.png"), nullptr);
  EXPECT_TRUE(fs::exists(Pelix("Lobby/images/knob.png")));
}

TEST_F(PelixExportTest, TheExportWritesEachPagesImagesAndXmlAndLeavesOutASuspiciousControlNamingIt) {
  // Switches on the page XML file and the log lines checked below. Without it the export still
  // marks controls and writes images but leaves both of these out.
  context.richPages->verboseContainerLog = true;
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  AddImage(*document, "sky.png");
  AddImage(*document, "logo.gif");
  AddImage(*document, "spare.bmp");  // used by nothing: exported too
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_TRUE(main->IsFlashPage());
  mySWF& page = main->GetFlashContainer().GetPageRecord();
  ASSERT_NE(page.PropertyRoot, nullptr);
  page.ImageFile = "sky.png";
  CProperty* background = page.PropertyRoot->AddChildProperty("BackgroundImage", "BackgroundImage", 6, 0);
  background->SetValue("sky.png");
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 10, 60, 40), "On");
  button.ImageFile = "logo.gif";
  CProperty* icon = button.PropertyRoot->AddChildProperty("Icon", "Icon", 6, 0);
  icon->SetValue("logo.gif");
  // Ghost has a negative left edge and Above a negative top edge, so one negative coordinate of
  // either kind is enough to be left out.
  mySWF& ghost = richtest::AddControl(*main, 2, "Ghost", CRect(-5, 10, 20, 30), "X");
  mySWF& above = richtest::AddControl(*main, 3, "Above", CRect(5, -1, 20, 30), "Y");
  mySWF& slider = richtest::AddControl(*main, 4, "Slider", CRect(100, 10, 200, 30), "Volume");
  // Set by hand so that the check for an unmodified page at the end proves the export cleared the
  // mark.
  main->SetModified(TRUE);

  const std::size_t before = Log(*document).size();
  EXPECT_EQ(document->ExportPelixProject(), 1);
  EXPECT_EQ(Since(*document, before), (std::vector<CString>{
                                          "Found a suspicious swf 'Ghost' object on page Main. It will be removed.",
                                          "Found a suspicious swf 'Above' object on page Main. It will be removed.",
                                      }));
  // Removed is a mark, not a deletion: the control's object is still there after the export and
  // can be read through the same reference.
  EXPECT_EQ(ghost.Removed, 1);
  EXPECT_EQ(above.Removed, 1);
  EXPECT_EQ(button.Removed, 0);
  EXPECT_EQ(slider.Removed, 0);
  EXPECT_EQ(Entries(Pelix("Lobby/images")), (std::set<std::string>{"logo.gif", "sky.png", "spare.bmp"}));
  // The one line supplied by XmlWindows arrives in the file indented by four spaces a level and
  // ended with a line break. The controls' PropertyXml further down keeps the unindented form.
  EXPECT_EQ(ReadBytes(Pelix("Lobby/Main.xml")),
            "<root>\n    <Object Name=\"Main\">\n        <Width>10</Width>\n    </Object>\n</root>\n");
  EXPECT_EQ(qv::NativePath(page.ImagePath), Pelix("Lobby/images/sky.png"));
  EXPECT_EQ(qv::NativePath(background->GetImagePath()), Pelix("Lobby/images/sky.png"));
  EXPECT_EQ(qv::NativePath(button.ImagePath), Pelix("Lobby/images/logo.gif"));
  EXPECT_EQ(qv::NativePath(icon->GetImagePath()), Pelix("Lobby/images/logo.gif"));
  EXPECT_EQ(button.PropertyXml, "<root><Object Name=\"Button\"><Width>10</Width></Object></root>");
  EXPECT_EQ(slider.PropertyXml, "<root><Object Name=\"Slider\"><Width>10</Width></Object></root>");
  EXPECT_EQ(ghost.PropertyXml, "");
  EXPECT_FALSE(main->IsModified());
  // The hidden page is no page of the export.
  EXPECT_FALSE(fs::exists(Pelix("Lobby/~DummyFlashPage.xml")));
}

TEST_F(PelixExportTest, WithoutTheVerboseLogNoPageXmlIsWrittenAndTheSuspiciousControlIsStillLeftOut) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  mySWF& ghost = richtest::AddControl(*main, 1, "Ghost", CRect(-5, 10, 20, 30), "X");
  // This control and the next have sound positions, so each tests a single cause: here the missing
  // page, below the missing property tree. Both are set after AddControl, which is given a page to
  // work with.
  mySWF& unplaced = richtest::AddControl(*main, 2, "Loose", CRect(5, 5, 20, 30), "Y");
  unplaced.PageItem = nullptr;
  mySWF& bare = richtest::AddControl(*main, 3, "Bare", CRect(5, 5, 20, 30), "Z");
  bare.DeletePropertyTree();
  EXPECT_EQ(document->ExportPelixProject(), 1);
  EXPECT_EQ(Entries(Pelix("Lobby")),
            (std::set<std::string>{"controls", "icons", "images", "sounds", "swfs", "themes"}));
  EXPECT_EQ(ghost.Removed, 1);
  EXPECT_EQ(unplaced.Removed, 1);
  EXPECT_EQ(bare.Removed, 1);
  // The container's log shows only important lines without its verbose log.
  EXPECT_TRUE(Log(*document).empty());
}

TEST_F(PelixExportTest, AProjectTheProgramConvertsLeavesOutTheControlsTheSelectedPanelCannotTake) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  int id = 0;
  const auto add = [&](const char* name, const char* category) -> mySWF& {
    // The id is raised before use, giving 1 to 9. A braced list is evaluated from left to right,
    // so ids, positions and the order in the vector agree, and so does the order in which the
    // panel's limits are used up.
    return AddNamedControl(*main, ++id, name, category);
  };
  std::vector<mySWF*> children = {
      &add("Slider", "Sliders"),
      &add("Slider", "Sliders"),
      &add("Slider", "Sliders"),
      &add("Gauge", "Gauges"),
      &add("Button", "Buttons"),
      &add("EmbeddedVideo", "EmbeddedApps"),
      &add("EmbeddedVideo", "EmbeddedApps"),
      &add("Keyboard", "EmbeddedApps"),
      &add("Windows Media Player", "EmbeddedApps"),
  };
  WriteVideoDescriptions();
  CQuorvelApp& app = GetQuorvelApp();
  // Choosing a panel doesn't start the check by itself; the first export below removes nothing
  // until the internal operation is switched on.
  app.m_strSelectedPanelType = "DOC-KELVO-LIMITS";
  const auto removed = [&] {
    std::string marks;
    for (const mySWF* child : children) marks += child->Removed ? '1' : '0';
    return marks;
  };
  // Saved by the designer, nothing is checked against the panel.
  EXPECT_EQ(document->ExportPelixProject(), 1);
  EXPECT_EQ(removed(), "000000000");
  EXPECT_TRUE(Log(*document).empty());

  app.m_bInternalOperation = TRUE;
  EXPECT_EQ(document->ExportPelixProject(), 1);
  // One digit for each control in the order added. Two sliders fit and the third is too many; the
  // gauge is not supported; the button stays; one video fits and the second is too many; the
  // keyboard is not supported; the media player stays although it shares the keyboard's category.
  EXPECT_EQ(removed(), "001100110");
  EXPECT_EQ(Log(*document),
            (std::vector<CString>{
                "Warning!  Could not copy Slider from Main because number of Slider is reached max.",
                "Warning!  Could not copy Gauge from Main because it is not supported by the DOC-KELVO-LIMITS",
                "Warning!  Could not copy EmbeddedVideo from Main because number of EmbeddedVideo is reached max.",
                "Warning!  Could not copy Keyboard from Main because it is not supported by the DOC-KELVO-LIMITS",
            }));
}

TEST_F(PelixExportTest, AnEmbeddedVideoTheSelectedPanelKeepsTakesASourceOfThatPanel) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  const auto video = [&](int id, const char* control, const char* source) -> CProperty* {
    mySWF& child = AddNamedControl(*main, id, control, "EmbeddedApps");
    CProperty* row = child.PropertyRoot->AddChildProperty("SourceID", "SourceID", 43, 0);
    row->SetValue(source);
    return row;
  };
  CProperty* unknown = video(1, "EmbeddedVideo", "5-Unknown");
  // Has the same source as the video before it, so the different results below come from the
  // panel's limit and not from the value.
  CProperty* over = video(2, "EmbeddedVideo", "5-Unknown");  // one more than the panel takes
  CProperty* known = video(3, "EnhancedEmbeddedVideo", "1-Camera");
  WriteVideoDescriptions();
  CQuorvelApp& app = GetQuorvelApp();
  app.m_strSelectedPanelType = "DOC-KELVO-LIMITS";
  char before[100] = {};
  // The current panel type is state outside the document. It is read before the exports and again
  // after them, because adapting the sources must leave it as it was.
  pnlGetCurrentPanelType(before, sizeof before);
  const auto sources = [&] { return std::vector<CString>{unknown->GetValue(), over->GetValue(), known->GetValue()}; };
  // Saved by the designer, nothing is checked and nothing adapted.
  EXPECT_EQ(document->ExportPelixProject(), 1);
  EXPECT_EQ(sources(), (std::vector<CString>{"5-Unknown", "5-Unknown", "1-Camera"}));

  app.m_bInternalOperation = TRUE;
  EXPECT_EQ(document->ExportPelixProject(), 1);
  // The panel's default input for a source it does not know, the panel's
  // own id for one it knows; a video left out is left as it was.
  EXPECT_EQ(sources(), (std::vector<CString>{"4-Dvd", "5-Unknown", "3-Camera"}));
  // Index 1 shows that the default source is not simply the first of the panel's list; the camera
  // is at index 0.
  EXPECT_EQ(unknown->GetSelectedIndex(), 1);
  EXPECT_EQ(known->GetSelectedIndex(), 0);
  char after[100] = {};
  pnlGetCurrentPanelType(after, sizeof after);
  EXPECT_STREQ(after, before);
  EXPECT_EQ(Log(*document),
            (std::vector<CString>{
                "Warning!  Could not copy EmbeddedVideo from Main because number of EmbeddedVideo is reached max.",
            }));
}

TEST_F(PelixExportTest, OpeningARichProjectFillsItsFolderAndClosingItRemovesTheFolder) {
  const std::string path = File("Lobby.qvp");
  {
    // The inner block destroys this document before the file is opened again, so what is found in
    // the folder afterwards comes from the opening.
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    AddImage(*document, "sky.png");
    mySWF& button = richtest::AddControl(*document->CreatePageItem("Main", FALSE), 1, "Button", CRect(1, 1, 9, 9), "");
    button.ImageFile = "sky.png";
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
    // A save for the same panel exports nothing.
    EXPECT_FALSE(fs::exists(Pelix("Lobby")));
  }
  CPrjDoc* opened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  ASSERT_NE(opened, nullptr) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(Entries(Pelix("Lobby/images")), std::set<std::string>{"sky.png"});
  // A file the export didn't put there, so the closing has to remove a folder that holds more than
  // its own output.
  WriteBytes(Pelix("Lobby/themes/Carbon.xml"), "theme");
  opened->OnCloseDocument();
  EXPECT_FALSE(fs::exists(Pelix("Lobby")));
  // The removal stops at the project's own folder; the Pelix folder above it stays.
  EXPECT_TRUE(fs::exists(Pelix("")));
}

TEST_F(PelixExportTest, ASaveAfterThePanelChangedExportsButAnAutomaticSaveDoesNot) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  AddImage(*document, "sky.png");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  EXPECT_FALSE(fs::exists(Pelix("Lobby")));
  document->SetPanelType("DOC-KELVO-SMALL");
  document->SetProjectModified(TRUE, FALSE);
  // Asserted so that the missing folder checked next can't be explained by a save that never took
  // place.
  ASSERT_TRUE(document->AutoSave());
  EXPECT_FALSE(fs::exists(Pelix("Lobby")));
  // The automatic save wrote the record for the new panel; the panel
  // changes once more for the designer's save, whose progress window
  // names the export after the pages.
  document->SetPanelType("DOC-KELVO");
  std::vector<std::string> seen;
  context.progressViews = [&seen](CProgressWnd&) { return std::make_unique<ProgressTexts>(seen); };
  // An empty function in place of the pause, so the test doesn't wait for the progress window.
  context.progressHoldPause = [](CProgressWnd&, int) {};
  // The result is kept and tested after the two hooks are cleared. A failing ASSERT leaves the
  // function at once, and the context would then still hold a function that refers to the local
  // list of texts.
  const BOOL saved = document->OnSaveDocument(CString(File("Lobby.qvp").c_str()));
  context.progressViews = {};
  context.progressHoldPause = {};
  ASSERT_TRUE(saved);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Saving pages. Please wait...", "Exporting resources to disk. Please wait."}));
  EXPECT_EQ(Entries(Pelix("Lobby/images")), std::set<std::string>{"sky.png"});
  // The document keeps the last text shown, which is the export's, since the export comes after
  // the pages.
  EXPECT_EQ(document->GetHourGlassText(), "Exporting resources to disk. Please wait.");
}

}  // namespace
