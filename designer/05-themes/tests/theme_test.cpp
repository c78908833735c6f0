// The theme record byte for byte, theme files written, read and refused,
// the conversion to another panel type, and the styles of a theme.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/defaulttheme.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// The head of a theme record of panel type THEME-RICH named Blue, without
// layout file, written at version 6202: count N, then the five first
// fields (45 bytes); the style count follows.
std::vector<BYTE> Head(int count) {
  std::vector<BYTE> head = Bytes("06 00 00 00");
  head.push_back(static_cast<BYTE>(count));
  const auto rest = Bytes(
      "00 00 00"
      " 09 00 00 00 3A 18 00 00"
      " 0B 00 00 00 0A 'THEME-RICH'"
      " 0B 00 00 00 04 'Blue'"
      " 0B 00 00 00 00");
  head.insert(head.end(), rest.begin(), rest.end());
  return head;
}

std::vector<BYTE> Join(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ThemeRecordTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    qvtest::WriteAs(6202);
  }
  // A theme of the panel type with its object types.
  std::unique_ptr<CTheme> NewTheme(const char* panel, const char* name = "Blue") {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName(panel);
    theme->SetName(name);
    theme->BuildObjectTypes();
    return theme;
  }
  std::string ThemeFile(const char* panel, const char* name = "Blue") const {
    return Library() + "/" + panel + "/" + name + ".thm";
  }
};

}  // namespace

// ---- The record ----------------------------------------------------------------------------

TEST_F(ThemeRecordTest, AnEmptyThemeWritesItsNineFixedFields) {
  auto theme = NewTheme("THEME-RICH");
  theme->SetDescription("Calm");
  const auto bytes = Store([&](CArchive& ar) { theme->Serialize(ar); });
  const auto want = Join(Head(9), Bytes("06 00 00 00 00 00 00 00"      // no style
                                        " 06 00 00 00 00 00 00 00"     // no graphic
                                        " 0B 00 00 00 04 'Calm'"       // description
                                        " 06 00 00 00 0B 00 00 00"));  // panel id 11
  EXPECT_EQ(Hex(bytes), Hex(want));
  EXPECT_EQ(theme->GetPanelId(), 11);
  EXPECT_EQ(theme->GetFileVersion(), 6202);
}

TEST_F(ThemeRecordTest, TheFieldCountFollowsTheVersionWritten) {
  auto theme = NewTheme("THEME-RICH");
  theme->CreateStyle(42, "Style1", FALSE);
  theme->CreateStyle(31, "Style1", FALSE);
  struct Case {
    int version;
    int count;
  };
  for (const Case c :
       {Case{6202, 11}, Case{3500, 11}, Case{3499, 10}, Case{3203, 10}, Case{3202, 9}, Case{2400, 9}, Case{2399, 0}}) {
    EXPECT_EQ(theme->GetFieldCount(c.version), c.count) << c.version;
    EXPECT_EQ(theme->GetFileVersion(), c.version);
  }
}

TEST_F(ThemeRecordTest, AnOlderRecordEndsAfterItsGraphicsAndKeepsTheDescription) {
  // N = S + G + 7: neither description nor panel id.
  const auto bytes = Join(Head(7), Bytes("06 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 5A"));
  auto theme = NewTheme("THEME-RICH", "Old");
  theme->SetDescription("kept");
  Load(bytes, [&](CArchive& ar) {
    theme->Serialize(ar);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
  });
  EXPECT_EQ(theme->GetDescription(), "kept");
  EXPECT_EQ(theme->GetName(), "Blue");
  EXPECT_EQ(theme->GetPanelTypeName(), "THEME-RICH");
  EXPECT_EQ(theme->GetPanelId(), 0);
}

TEST_F(ThemeRecordTest, ANewerRecordsSurplusFieldsAreSkipped) {
  const auto bytes = Join(Head(11), Bytes("06 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00"
                                          " 0B 00 00 00 01 'd' 06 00 00 00 0B 00 00 00"
                                          " 0A 00 00 00 01 00 00 00 0B 00 00 00 02 'ok' 5A"));
  auto theme = NewTheme("THEME-RICH");
  Load(bytes, [&](CArchive& ar) {
    theme->Serialize(ar);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
  });
  EXPECT_EQ(theme->GetDescription(), "d");
}

// The stored panel id names the panel type a theme was made for, unless the
// stored panel type was kept under that id before it got its own
// (THEME-MOVED under THEME-WEB's 13). A theme read from the browser panel
// type (code 2) into another one loses its styles, so the styles tell which
// panel type the record was read as.
TEST_F(ThemeRecordTest, ThePanelIdWinsOverTheStoredNameUnlessTheNamedPanelHadThatIdBefore) {
  struct Case {
    const char* stored;
    BYTE id;
    std::vector<std::string> styles;
  };
  const std::vector<std::string> kept{"Text/Style1"};
  for (const Case& c : {Case{"THEME-SMALL", 13, {}}, Case{"THEME-MOVED", 13, kept}, Case{"THEME-MOVED", 16, kept},
                        Case{"THEME-SMALL", 12, kept}}) {
    SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.id));
    auto theme = NewTheme(c.stored);
    theme->CreateStyle(42, "Style1", FALSE);
    auto bytes = Store([&](CArchive& ar) { theme->Serialize(ar); });
    // The record ends with the panel id.
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_EQ(bytes[bytes.size() - 4], pnlGetPanelIDForPanel(c.stored));
    bytes[bytes.size() - 4] = c.id;
    auto read = NewTheme(c.stored);
    Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(StyleKeys(*read), c.styles);
    EXPECT_EQ(read->GetPanelTypeName(), c.stored);
  }
}

TEST_F(ThemeRecordTest, AStyleOfAKindWithoutClassIsSkippedByItsFieldCount) {
  auto theme = NewTheme("THEME-RICH");
  theme->CreateStyle(42, "Style1", FALSE);
  auto bytes = Store([&](CArchive& ar) { theme->Serialize(ar); });
  // A scroll-list style (71) of two fields goes before the text style.
  const auto scroll = Bytes("47 00 00 00 02 00 00 00 06 00 00 00 01 00 00 00 0B 00 00 00 01 'x'");
  bytes.insert(bytes.begin() + 53, scroll.begin(), scroll.end());
  bytes[4] += 1;  // N
  bytes[49] = 2;  // S
  auto read = NewTheme("THEME-RICH");
  Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
  EXPECT_EQ(StyleKeys(*read), std::vector<std::string>{"Text/Style1"});
  ASSERT_EQ(read->GetReadReport().size(), 1u);
  EXPECT_EQ(read->GetReadReport()[0],
            "A theme style of kind 71 was left out: this program has no styles of that kind.");
  EXPECT_FALSE(read->WasReadDamaged());
}

// A date style's state is in the plain form, so that its record has no
// length its fields tell: a date style of a kind the panel type lacks is
// passed over by reading it, and the rest of the theme reads.
TEST_F(ThemeRecordTest, ADateStyleThePanelTypeLacksIsPassedOverByReadingIt) {
  auto theme = NewTheme("THEME-RICH");
  theme->SetDescription("After the styles");
  CDrawObj* date = theme->CreateStyle(68, "Style1", FALSE);
  date->GetInactivePropState(0)->SetText("Kept out");
  theme->CreateStyle(42, "Style1", FALSE);
  const auto bytes = Store([&](CArchive& ar) { theme->Serialize(ar); });
  auto read = NewTheme("THEME-SMALL");
  read->SetReadPanelType("THEME-SMALL");
  Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
  EXPECT_EQ(StyleKeys(*read), std::vector<std::string>{"Text/Style1"});
  EXPECT_EQ(read->GetDescription(), "After the styles");
  EXPECT_FALSE(read->WasReadDamaged());
  ASSERT_EQ(read->GetReadReport().size(), 1u);
  EXPECT_EQ(read->GetReadReport()[0],
            "A theme style of kind 68 was left out: the panel type THEME-SMALL has no such objects.");
}

// ---- Theme files ---------------------------------------------------------------------------

TEST_F(ThemeRecordTest, AThemeSavedReopenedAndSavedAgainIsByteIdentical) {
  auto theme = NewTheme("THEME-RICH");
  theme->CreateDefaultStyles();
  theme->SetDescription("Every kind, one graphic");
  WritePicture(File("layout.png"), "png");
  ASSERT_NE(theme->AddGraphic(CString(File("layout.png").c_str()), nullptr, nullptr), nullptr);
  theme->SetLayoutFile("layouts\\layout.png");
  ASSERT_TRUE(theme->Save()) << theme->GetLastError();
  const auto first = qvtest::ReadFileBytes(ThemeFile("THEME-RICH"));

  auto reopened = NewTheme("THEME-RICH");
  ASSERT_TRUE(reopened->Load()) << reopened->GetLastError();
  EXPECT_EQ(StyleKeys(*reopened), StyleKeys(*theme));
  EXPECT_EQ(reopened->GetDescription(), "Every kind, one graphic");
  EXPECT_EQ(reopened->GetFilePath(), "layout.png");
  EXPECT_EQ(reopened->GetGraphicList().GetCount(), 1);
  EXPECT_TRUE(reopened->GetReadReport().empty());
  ASSERT_TRUE(reopened->Save(CString(File("again").c_str()))) << reopened->GetLastError();
  EXPECT_EQ(Hex(qvtest::ReadFileBytes(File("again/Blue.thm"))), Hex(first));
  // Every style reads back as a theme object, the defaults still marked.
  CObList* styles = reopened->GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    EXPECT_TRUE(qv::themes::IsThemeObject(*style)) << style->GetTypeName().GetString();
    EXPECT_TRUE(qv::themes::IsDefaultStyle(*style)) << style->GetTypeName().GetString();
  }
}

TEST_F(ThemeRecordTest, ADamagedThemeFileIsRefusedNamingTheFileAndTheThemeStaysAsItWas) {
  auto theme = NewTheme("THEME-RICH");
  theme->CreateStyle(42, "Style1", FALSE);
  theme->CreateStyle(31, "Style1", FALSE);
  WritePicture(File("face.bmp"));
  theme->AddGraphic(CString(File("face.bmp").c_str()), nullptr, nullptr);
  ASSERT_TRUE(theme->Save());
  const std::string path = ThemeFile("THEME-RICH");
  const auto good = qvtest::ReadFileBytes(path);

  auto target = NewTheme("THEME-RICH");
  target->CreateStyle(38, "Keep", FALSE);
  const std::string prefix = "The theme file " + path + " is damaged and cannot be read";
  auto refused = [&](const std::vector<BYTE>& bytes, const std::string& why) {
    qvtest::WriteFileBytes(path, bytes);
    EXPECT_FALSE(target->Load()) << why;
    const std::string error = target->GetLastError().GetString();
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << why << ": " << error;
    EXPECT_EQ(StyleKeys(*target), std::vector<std::string>{"Line/Keep"}) << why;
  };
  // Cuts: in the head, in every style and graphic record, at the end.
  for (size_t n = 0; n < good.size(); n += (n < 120 ? 1 : 37))
    refused(std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(n)), "cut at " + std::to_string(n));
  refused(std::vector<BYTE>(good.begin(), good.end() - 1), "last byte cut");
  // Flipped counts.
  struct Flip {
    size_t at;
    std::vector<BYTE> bytes;
    const char* why;
  };
  std::vector<BYTE> bad = good;
  for (const Flip& f :
       {Flip{49, Bytes("FF FF FF 7F"), "the theme's count of styles exceeds its data"},
        Flip{49, Bytes("FF FF FF FF"), "the theme's count of styles exceeds its data"},
        Flip{57, Bytes("FF FF FF 7F"), "a theme style's field count exceeds the data"},
        Flip{4, Bytes("02 00 00 00"), "the theme's field count is smaller than its styles and graphics"}}) {
    bad = good;
    std::copy(f.bytes.begin(), f.bytes.end(), bad.begin() + static_cast<long>(f.at));
    refused(bad, f.why);
    EXPECT_NE(target->GetLastError().Find(f.why), -1) << target->GetLastError().GetString();
  }
  // A graphic whose image bytes are no picture.
  bad = good;
  for (size_t i = bad.size() - 70; i < bad.size() - 30; ++i) bad[i] = 0x11;
  refused(bad, "image bytes");
  // A missing file: the message says so.
  std::filesystem::remove(path);
  EXPECT_FALSE(target->Load());
  EXPECT_EQ(target->GetLastError(),
            CString(("The theme file " + path + " cannot be opened: No such file or directory").c_str()));
}

TEST_F(ThemeRecordTest, SavingHonoursTheReadOnlyFileAndAnEmptyName) {
  auto theme = NewTheme("THEME-RICH");
  ASSERT_TRUE(theme->Save());
  const std::string path = ThemeFile("THEME-RICH");
  const auto before = qvtest::ReadFileBytes(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  theme->SetDescription("changed");

  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(theme->Save());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Cannot update current Theme file.\nFile might be set to Read Only.\nSet it back to Normal (write) ?");
  EXPECT_EQ(theme->GetLastError(), CString(("The theme file " + path + " is read-only.").c_str()));
  EXPECT_EQ(qvtest::ReadFileBytes(path), before);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(theme->Save());
  auto read = NewTheme("THEME-RICH");
  ASSERT_TRUE(read->Load());
  EXPECT_EQ(read->GetDescription(), "changed");

  // Without a name nothing is written.
  auto unnamed = NewTheme("THEME-RICH", "");
  EXPECT_FALSE(unnamed->Save());
  EXPECT_FALSE(std::filesystem::exists(Library() + "/THEME-RICH/.thm"));
}

// ---- Panel-type conversion -------------------------------------------------------------------

TEST_F(ThemeRecordTest, ReadingIntoAnotherPanelTypeKeepsOnlyWhatThatPanelSupports) {
  auto rich = NewTheme("THEME-RICH");
  rich->CreateDefaultStyles();
  ASSERT_TRUE(rich->Save());
  auto web = NewTheme("THEME-WEB");
  web->CreateDefaultStyles();
  ASSERT_TRUE(web->Save());
  auto small = NewTheme("THEME-SMALL");
  small->CreateDefaultStyles();
  ASSERT_TRUE(small->Save());

  struct Case {
    const char* from;
    const char* into;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"THEME-RICH", "THEME-SMALL", {"Button/Style1", "Page/Style1", "Subpage/Style1", "Text/Style1"}},
      {"THEME-RICH", "THEME-REMOTE", {"Button/Style1", "Page/Style1"}},
      // Styles of a browser panel type cannot be converted.
      {"THEME-WEB", "THEME-RICH", {}},
      // THEME-ALIAS names THEME-SMALL as the panel type it reads.
      {"THEME-SMALL", "THEME-ALIAS", {"Button/Style1", "Page/Style1", "Subpage/Style1", "Text/Style1"}},
  };
  for (const Case& c : cases) {
    auto theme = NewTheme(c.into);
    ASSERT_TRUE(theme->Load(CString((Library() + "/" + c.from).c_str()))) << theme->GetLastError().GetString();
    EXPECT_EQ(theme->GetPanelTypeName(), c.into) << c.from;
    EXPECT_EQ(StyleKeys(*theme), c.keys) << c.from << " into " << c.into;
  }
}

// ---- Styles ----------------------------------------------------------------------------------

TEST_F(ThemeRecordTest, StylesAreKeptInTheOrderOfTypeAndNameWithoutCase) {
  auto theme = NewTheme("THEME-RICH");
  CDrawObj* upper = theme->CreateStyle(42, "STYLE", FALSE);
  theme->CreateStyle(31, "zeta", FALSE);
  theme->CreateStyle(42, "alpha", FALSE);
  CDrawObj* lower = theme->CreateStyle(42, "style", FALSE);
  theme->CreateStyle(31, "Alpha", FALSE);
  EXPECT_EQ(StyleKeys(*theme),
            (std::vector<std::string>{"Button/Alpha", "Button/zeta", "Text/alpha", "Text/STYLE", "Text/style"}));
  // Equal keys: the later one follows.
  CObList* styles = theme->GetStyleList();
  POSITION at = styles->Find(upper);
  styles->GetNext(at);
  EXPECT_EQ(styles->GetAt(at), lower);

  // The name is in the states of key 0 too.
  EXPECT_EQ(upper->GetInactivePropState(0)->GetThemeStyleName(), "STYLE");
  // Lookups: FindStyle exact; GetStylesOfType without case.
  EXPECT_EQ(theme->FindStyle("Text", "style"), lower);
  EXPECT_EQ(theme->FindStyle("text", "style"), nullptr);
  CObList ofType;
  theme->GetStylesOfType("text", &ofType);
  EXPECT_EQ(ofType.GetCount(), 3);
  CStringArray names;
  theme->GetStyleNamesOfType("text", &names);
  EXPECT_EQ(names.GetSize(), 0);
  EXPECT_TRUE(theme->HasStylesOfType("Button"));
  EXPECT_FALSE(theme->HasStyle("Button", "ALPHA"));
  EXPECT_EQ(theme->FindObjectType("Button"), 31);
  EXPECT_EQ(theme->FindObjectType("button"), -1);
}

TEST_F(ThemeRecordTest, OnlyKindsOfThePanelTypeGetStyles) {
  auto remote = NewTheme("THEME-REMOTE");
  EXPECT_EQ(remote->CreateStyle(42, "Style1", FALSE), nullptr);
  EXPECT_EQ(remote->CreateStyle(26, "Style1", FALSE), nullptr);  // no subpage kind on code 5
  EXPECT_TRUE(StyleKeys(*remote).empty());
  // Kinds listed without a style class.
  auto rich = NewTheme("THEME-RICH");
  for (int type : {27, 28, 69, 71, 72, 99}) EXPECT_EQ(rich->CreateStyle(type, "Style1", FALSE), nullptr) << type;
  EXPECT_TRUE(rich->IsObjectTypeSupported(71));
  // The browser panel type: no page style classes for its web page kinds.
  auto web = NewTheme("THEME-WEB");
  web->CreateDefaultStyles();
  EXPECT_EQ(StyleKeys(*web), (std::vector<std::string>{"Button/Style1", "Text/Style1"}));
  for (const auto& type : web->GetObjectTypes()) EXPECT_NE(type->themeType, 25);
  EXPECT_NE(web->FindDefaultStyle("Text"), nullptr);
}

// A panel type whose database entry lists no object kinds has every kind
// of the table, in the order of the panel object ids.
TEST_F(ThemeRecordTest, APanelTypeThatListsNoKindsHasEveryKind) {
  auto open = NewTheme("THEME-OPEN");
  std::vector<int> types;
  for (const auto& type : open->GetObjectTypes()) types.push_back(type->themeType);
  EXPECT_EQ(types, (std::vector<int>{25, 26, 30, 38, 42, 37, 33, 32, 43, 68, 39, 41,
                                     34, 36, 31, 44, 40, 29, 35, 66, 67, 69, 71, 72}));
  EXPECT_EQ(open->GetObjectTypes()[2]->name, "Border");
  EXPECT_EQ(open->GetObjectTypes()[2]->panelObjectId, 2);
  open->CreateDefaultStyles();
  // Every kind with a style class (the listed-only 69, 71 and 72 have none).
  EXPECT_EQ(open->GetStyleList()->GetCount(), 21);
}

TEST_F(ThemeRecordTest, ANewStyleCopiesTheDefaultStyleOfItsKind) {
  auto theme = NewTheme("THEME-RICH");
  CDrawObj* standard = theme->CreateStyle(31, "Style1", FALSE);
  qv::themes::SetDefaultStyle(*standard, TRUE);
  standard->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  CDrawObj* copy = theme->CreateStyle(31, "Style2", TRUE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_EQ(copy->GetInactivePropState(0)->GetThemeStyleName(), "Style2");
  EXPECT_FALSE(qv::themes::IsDefaultStyle(*copy));
  CDrawObj* plain = theme->CreateStyle(31, "Style3", FALSE);
  EXPECT_NE(plain->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
}

TEST_F(ThemeRecordTest, DeletingAStyleDeletesEveryEntryOfItsNamesAndReleasesItsGraphics) {
  auto theme = NewTheme("THEME-RICH");
  WritePicture(File("face.bmp"));
  CDrawObj* a = theme->CreateStyle(31, "Twin", FALSE);
  CDrawObj* b = theme->CreateStyle(31, "Twin", FALSE);
  theme->CreateStyle(31, "Other", FALSE);
  for (CDrawObj* style : {a, b}) {
    style->GetInactivePropState(0)->SetImageName(CString(File("face.bmp").c_str()));
    CStringArray names;
    names.Add(CString(File("face.bmp").c_str()));
    theme->UpdateStyleGraphics(style, &names, TRUE);
  }
  ASSERT_NE(theme->FindGraphic("face.bmp"), nullptr);
  EXPECT_EQ(theme->FindGraphic("FACE.BMP")->GetTotalUseCount(), 2);
  theme->DeleteStyle("Button", "Twin");
  EXPECT_EQ(StyleKeys(*theme), std::vector<std::string>{"Button/Other"});
  EXPECT_EQ(theme->FindGraphic("face.bmp"), nullptr);
}

// ---- The shipped theme -----------------------------------------------------------------------

// Every shipped theme file is what the program writes for its panel type,
// byte for byte (made again by make_default_theme when they differ), and
// a settings folder without theme library gets them all.
TEST_F(ThemeRecordTest, TheShippedThemesAreWhatTheProgramWritesAndSeedANewLibrary) {
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
  const std::string shippedFolder = std::string(QV_SOURCE_ROOT) + "/data/themes/";
  // Nothing else lies in the shipped folder.
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(shippedFolder))
    folders.push_back(entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  std::vector<std::string> expected(qv::themes::kShippedThemePanelTypes.begin(),
                                    qv::themes::kShippedThemePanelTypes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folders, expected);
  std::map<std::string, std::vector<std::string>> made;
  for (const char* panel : qv::themes::kShippedThemePanelTypes) {
    SCOPED_TRACE(panel);
    const std::string shipped = shippedFolder + panel + "/" + qv::themes::kDefaultThemeName + ".thm";
    auto theme = qv::themes::MakeDefaultTheme(panel, qv::themes::kDefaultThemeName);
    const std::string into = File(std::string("made/") + panel);
    std::filesystem::create_directories(into);
    ASSERT_TRUE(theme->Save(CString(into.c_str())));
    EXPECT_EQ(Hex(qvtest::ReadFileBytes(into + "/Standard.thm")), Hex(qvtest::ReadFileBytes(shipped)))
        << "run make_default_theme data/devices data/themes";
    EXPECT_GT(theme->GetStyleList()->GetCount(), 2);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(shippedFolder + panel))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Standard.thm"});
    made[panel] = StyleKeys(*theme);
  }

  // A settings folder without theme library gets the shipped themes.
  themes.ResetThemePath();
  const CString library = themes.GetThemePath();
  EXPECT_EQ(library, CString(File("settings/themes").c_str()));
  for (const char* panel : qv::themes::kShippedThemePanelTypes) {
    SCOPED_TRACE(panel);
    CStringArray names;
    ASSERT_TRUE(themes.ListThemeFiles(panel, &names, nullptr));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], qv::themes::kDefaultThemeName);
    auto seeded = NewTheme(panel, qv::themes::kDefaultThemeName);
    ASSERT_TRUE(seeded->Load()) << seeded->GetLastError().GetString();
    EXPECT_EQ(StyleKeys(*seeded), made[panel]);
    EXPECT_TRUE(seeded->GetReadReport().empty());
  }
}
