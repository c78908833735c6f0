// The theme library's folders and list, the default theme record, the
// missing-graphics report and the style clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvsettings/registry.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeclipboard.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;
using qvtest::Bytes;

namespace {

// Fixture for tests that work on theme files and styles directly, without a project. Its helpers
// make a theme ready for styles, put placeholder files on disk and make styles whose picture is
// either held by the theme or missing from it.
class ThemeFilesTest : public ThemeTest {
 protected:
  // The panel type is set before BuildObjectTypes because the kinds of object depend on it: a
  // gauge has a kind in THEME-RICH but none in THEME-SMALL.
  std::unique_ptr<CTheme> NewTheme(const char* panel, const char* name = "Blue") {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName(panel);
    theme->SetName(name);
    theme->BuildObjectTypes();
    return theme;
  }
  static std::vector<std::string> Names(const CStringArray& names) {
    std::vector<std::string> out;
    for (const CString& name : names) out.push_back(name.GetString());
    return out;
  }
  // The content is no real theme, which is enough for tests that look at names and folders alone.
  void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  // A style of the theme whose inactive state of key 0 names the picture.
  CDrawObj* StyleWithGraphic(CTheme& theme, int type, const char* name, const char* picture, bool inTheme = true) {
    CDrawObj* style = theme.CreateStyle(type, name, FALSE);
    style->GetInactivePropState(0)->SetImageName(picture);
    // Without this step the style names a graphic the theme does not hold, which is the state the
    // missing-graphics and corrupted-style tests need. The file written is a BMP whatever the name
    // says, so names used here should end in .bmp.
    if (inTheme) {
      WritePicture(File(picture));
      CStringArray names;
      names.Add(CString(File(picture).c_str()));
      theme.UpdateStyleGraphics(style, &names, TRUE);
    }
    return style;
  }
};

}  // namespace

// ---- Folders and list ----------------------------------------------------------------------

TEST_F(ThemeFilesTest, ThemeNamesAreOrderedWithoutCaseAfterNoneEachOnce) {
  struct Case {
    std::vector<const char*> inserted;
    std::vector<std::string> list;
  };
  // In the first case "None" moves to the head although it came third, and "ALPHA" is dropped
  // because "Alpha" is already there; the spelling inserted first stays. The third case shows that
  // "None" is not added by itself.
  const std::vector<Case> cases = {
      {{"beta", "Alpha", "None", "ALPHA"}, {"None", "Alpha", "beta"}},
      {{"b", "None", "a", "NONE"}, {"None", "a", "b"}},
      {{"Zed", "zed", "Mid"}, {"Mid", "Zed"}},
  };
  for (const Case& c : cases) {
    CStringArray names;
    for (const char* name : c.inserted) CTheme::InsertThemeName(&names, name);
    EXPECT_EQ(Names(names), c.list);
  }
}

TEST_F(ThemeFilesTest, ListingAPanelTypesFolder) {
  const std::string folder = Library() + "/THEME-RICH";
  // Two of these must not be listed: "notes.txt" for its extension and "Capital.THM" because the
  // extension is matched with case. "Theme1" is created before "Blue" so that the sorted result
  // does not merely repeat the order of creation.
  for (const char* file : {"Theme1.thm", "Capital.THM", "notes.txt", "Blue.thm"}) Touch(folder + "/" + file);
  CStringArray names;
  EXPECT_TRUE(themes.ListThemeFiles("THEME-RICH", &names, nullptr));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Blue", "Theme1"}));
  // The library dialog's backups are not listed; they raise the flag.
  Touch(folder + "/Blue.tmp");
  Touch(folder + "/Blue_jpg.tmp");
  CStringArray again;
  BOOL backups = FALSE;
  EXPECT_TRUE(themes.ListThemeFiles("THEME-RICH", &again, &backups));
  EXPECT_TRUE(backups);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"Blue", "Theme1"}));
  // A panel type without folder: FALSE, the list unchanged.
  EXPECT_FALSE(themes.ListThemeFiles("THEME-SMALL", &again, &backups));
  // The two names are those left by the call before.
  EXPECT_EQ(again.GetSize(), 2);

  // An empty panel type gives the library folder itself. The name is only put together, not
  // checked: no qv3500 folder was made.
  EXPECT_EQ(themes.GetThemeFolder(""), CString(Library().c_str()));
  EXPECT_EQ(themes.GetThemeFolder("qv3500"), CString((Library() + "/qv3500").c_str()));
  // With TRUE the path must be a folder, so Blue.thm fails; with FALSE a plain file will do. A
  // path that does not exist fails even then.
  EXPECT_TRUE(CTheme::FolderExists(CString(folder.c_str()), TRUE));
  EXPECT_FALSE(CTheme::FolderExists(CString((folder + "/Blue.thm").c_str()), TRUE));
  EXPECT_TRUE(CTheme::FolderExists(CString((folder + "/Blue.thm").c_str()), FALSE));
  EXPECT_FALSE(CTheme::FolderExists(CString((folder + "/Nothing").c_str()), FALSE));
}

TEST_F(ThemeFilesTest, TheDefaultThemeRecordHoldsOneArchiveString) {
  auto theme = NewTheme("THEME-RICH");
  EXPECT_EQ(theme->ReadDefaultThemeRecord(), "");  // no record
  const std::string record = Library() + "/THEME-RICH/DefaultThemeRecord.dat";
  std::filesystem::create_directories(Library() + "/THEME-RICH");
  // The leading byte is the length of the string: 05 for the five letters of "Ocean".
  qvtest::WriteFileBytes(record, Bytes("05 'Ocean'"));
  EXPECT_EQ(theme->ReadDefaultThemeRecord(), "Ocean");
  // Damaged records name no theme.
  for (const char* bytes : {"09 'Ocean'", "", "05 'Oc/an'"}) {
    // The first record claims nine characters where five follow, the second lacks even the length
    // byte, and the third has the right length but a slash inside the name.
    qvtest::WriteFileBytes(record, Bytes(bytes));
    EXPECT_EQ(theme->ReadDefaultThemeRecord(), "") << bytes;
  }
}

// ---- Missing-graphics report -------------------------------------------------------------------

TEST_F(ThemeFilesTest, TheMissingGraphicsReportListsStylesFromTheTail) {
  // The report goes beside the installation folder, not into it: with Tools/Quorvel installed, the
  // parent is Tools and the report lies in Tools/ThemeMissingGraphics under the panel type.
  const std::string install = File("Tools/Quorvel");
  std::filesystem::create_directories(install);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value includes the closing null, hence the added 1.
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(install.c_str()),
                          static_cast<DWORD>(install.size() + 1)),
            ERROR_SUCCESS);
  EXPECT_EQ(CTheme::GetInstallParentFolder(), CString(File("Tools").c_str()));

  auto theme = NewTheme("THEME-RICH");
  const std::string report = File("Tools/ThemeMissingGraphics/THEME-RICH/Blue.txt");
  theme->WriteMissingGraphicsReport();
  auto contents = [&] {
    const auto bytes = qvtest::ReadFileBytes(report);
    return std::string(bytes.begin(), bytes.end());
  };
  // A theme with nothing missing still gets its file, holding the heading alone.
  EXPECT_EQ(contents(), "ThemeStyle\tGraphicName\r\n");

  StyleWithGraphic(*theme, 31, "Alpha", "gone1.png", false);
  StyleWithGraphic(*theme, 31, "Beta", "gone2.png", false);
  StyleWithGraphic(*theme, 31, "Good", "here.bmp");
  CDrawObj* image = StyleWithGraphic(*theme, 36, "Twice", "lost.png", false);
  // The inactive and the active state now both name lost.png. The report has a line per state, so
  // "Twice" appears two times.
  image->GetActivePropState(0)->SetImageName("lost.png");
  theme->WriteMissingGraphicsReport();
  // Kinds and the styles within them both run from last to first: Image before Button, Beta before
  // Alpha. "Good" is absent because the theme holds its picture, and the single heading shows that
  // the file was replaced, not appended to.
  EXPECT_EQ(contents(),
            "ThemeStyle\tGraphicName\r\n"
            "Image::\r\n"
            "Twice:\tlost.png\r\n"
            "Twice:\tlost.png\r\n"
            "Button::\r\n"
            "Beta:\tgone2.png\r\n"
            "Alpha:\tgone1.png\r\n");

  // An installation path without "Quorvel" gives no report folder.
  const std::string other = File("Elsewhere/Tool");
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                          static_cast<DWORD>(other.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The changed registry value takes effect at once, so the path is not kept from the earlier
  // call.
  EXPECT_EQ(CTheme::GetInstallParentFolder(), "");
}

// ---- Style clipboard -------------------------------------------------------------------------

TEST_F(ThemeFilesTest, CopiedStylesCarryEachGraphicOnceAndPasteIntoAnotherPanelType) {
  auto source = NewTheme("THEME-RICH");
  CDrawObj* a = StyleWithGraphic(*source, 31, "Round", "face.bmp");
  CDrawObj* b = StyleWithGraphic(*source, 42, "Plain", "face.bmp");
  CDrawObj* gauge = StyleWithGraphic(*source, 34, "Dial", "face.bmp");
  // The default mark and the colour are set to tell them apart after pasting: the colour must
  // travel with the style, the mark must not.
  qv::themes::SetDefaultStyle(*a, TRUE);
  a->GetInactivePropState(0)->SetFaceColor(RGB(9, 8, 7));
  CObList copied;
  copied.AddTail(a);
  copied.AddTail(b);
  copied.AddTail(gauge);

  // This relies on SetUp having cleared the copied flag, which the whole test program shares.
  EXPECT_FALSE(CTheme::CanPasteStyles());  // nothing copied by this program yet
  source->CopyStyles(&copied);
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(CTheme::CanPasteStyles());
  // The prefix compared below is 15 bytes: one length byte (0A is 10), the ten characters of the
  // panel type, and the count 3 in four bytes, lowest first.
  std::vector<BYTE> record;
  ASSERT_TRUE(qv::themes::GetStyleClipboard().GetData(qv::themes::kStyleClipboardFormat, record));
  // Source panel type, then the count of styles.
  EXPECT_EQ(std::vector<BYTE>(record.begin(), record.begin() + 15), Bytes("0A 'THEME-RICH' 03 00 00 00"));

  // Into a theme of another panel type: the gauge has no kind there.
  auto target = NewTheme("THEME-SMALL", "Green");
  CObList pasted;
  target->PasteStyles(&pasted);
  ASSERT_EQ(pasted.GetCount(), 2);
  CDrawObj* button = target->FindStyle("Button", "Round");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(qv::themes::IsDefaultStyle(*button));
  EXPECT_EQ(button->GetInactivePropState(0)->GetFaceColor(), RGB(9, 8, 7));
  ASSERT_NE(target->FindStyle("Text", "Plain"), nullptr);
  EXPECT_EQ(target->FindStyle("Gauge", "Dial"), nullptr);
  // Button and Text both use face.bmp, yet the theme receives it once.
  ASSERT_EQ(target->GetGraphicList().GetCount(), 1);
  EXPECT_TRUE(target->FindGraphic("face.bmp")->HasImage());
}

TEST_F(ThemeFilesTest, ACorruptedStyleIsNamedOnceAndCopiedWithoutItsMissingGraphic) {
  auto source = NewTheme("THEME-RICH");
  CDrawObj* style = StyleWithGraphic(*source, 31, "Broken", "face.bmp");
  style->GetActivePropState(0)->SetImageName("absent.png");
  // A second style of the same kind and name, also with a missing graphic, shows that the message
  // names "Broken" once and not per style.
  CDrawObj* again = source->CreateStyle(31, "Broken", FALSE);
  again->GetInactivePropState(0)->SetImageName("absent.png");
  CObList copied;
  copied.AddTail(style);
  copied.AddTail(again);
  source->CopyStyles(&copied);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Following theme styles are corrupted, please correct them before copy : \nBroken\n");
  // The list is emptied after the message, so a later copy does not report these styles again.
  EXPECT_TRUE(source->GetCorruptedStyles().empty());

  // The receiving theme keeps its own graphic of the same name.
  auto target = NewTheme("THEME-RICH", "Green");
  std::filesystem::create_directories(File("other"));
  // A red of 20 instead of the default 200 makes the bytes differ from the copied face.bmp, so a
  // replaced graphic would show in the last comparison.
  WritePicture(File("other/face.bmp"), "bmp", 20);
  CThemeRes* own = target->AddGraphic(CString(File("other/face.bmp").c_str()), nullptr, nullptr);
  ASSERT_NE(own, nullptr);
  // This is a copy of the bytes, taken before the paste, and not a reference to the image that
  // might change.
  const std::vector<BYTE> ownImage = own->GetImage()->GetData();
  CObList pasted;
  target->PasteStyles(&pasted);
  EXPECT_EQ(pasted.GetCount(), 2);
  ASSERT_EQ(target->GetGraphicList().GetCount(), 1);
  EXPECT_EQ(target->FindGraphic("face.bmp"), own);
  EXPECT_EQ(own->GetImage()->GetData(), ownImage);
}

TEST_F(ThemeFilesTest, ADamagedClipboardRecordIsRefusedAndKeepsWhatWasPasted) {
  auto source = NewTheme("THEME-RICH");
  CObList copied;
  copied.AddTail(source->CreateStyle(31, "One", FALSE));
  copied.AddTail(source->CreateStyle(42, "Two", FALSE));
  const std::vector<BYTE> record = source->WriteStyleRecord(&copied);
  auto target = NewTheme("THEME-RICH", "Green");
  // Every cut ends in an archive error, never a crash.
  for (size_t n = 0; n + 1 < record.size(); n += 13) {
    // The cut lengths are 0, 13, 26 and so on, and stay at least two bytes short of the full
    // record. Each cut gets a fresh list, so none sees styles left by another.
    CObList pasted;
    EXPECT_THROW(
        target->ReadStyleRecord(std::vector<BYTE>(record.begin(), record.begin() + static_cast<long>(n)), &pasted),
        CArchiveException)
        << n;
  }
  auto flipped = record;
  // The count starts at offset 11, after one length byte and the ten characters of "THEME-RICH".
  for (size_t i = 11; i < 15; ++i) flipped[i] = 0xFF;  // the count of styles
  // With 7F as its highest byte the count stays positive: FF FF FF 7F is 2147483647, far more
  // styles than the record can hold.
  flipped[14] = 0x7F;
  CObList none;
  // Caught by hand because the cause matters as well as the type: an impossible count must give
  // badSchema.
  try {
    target->ReadStyleRecord(flipped, &none);
    ADD_FAILURE() << "a flipped count was read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
  EXPECT_TRUE(none.IsEmpty());
}
