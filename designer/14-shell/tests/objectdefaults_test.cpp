// The per-panel-type object defaults file: the defaults of each kind when
// the file is missing, the keys written and their order, the reading rules
// of flags and words, the keys of panel codes 1 and 3, and the settings
// record's path and [PanelType] entry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/objectdefaults.h"
#include "shell_test_support.h"

namespace {

using qv::shell::CPanelObjectIniSettings;
using qv::shell::DefaultsHolder;
using qv::shell::DefaultsRole;
using shelltest::ShellTest;
using H = DefaultsHolder;
using R = DefaultsRole;

// Binary mode keeps the line ends as they are in the file, so a test can compare them. A file that
// cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file, so keys from an earlier step are gone. Binary mode means the caller
// writes the \r\n line ends itself.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// An object of any kind that holds every value; "unset" values read as -1
// so that a test sees which ones the store set.
class FakeTarget : public qv::shell::IObjectDefaultsTarget {
 public:
  // Both fonts are entered up front because GetFont uses at(), which throws for a holder that has
  // no entry.
  explicit FakeTarget(int classId) : m_classId(classId) {
    m_fonts[H::kInactive] = LOGFONTA{};
    m_fonts[H::kActive] = LOGFONTA{};
  }
  int GetClassID() const override { return m_classId; }
  // A removed holder lacks all its values at once; the role plays no part. HasFont follows the
  // same set.
  bool HasValue(H holder, R) const override { return !m_missing.count(holder); }
  long GetValue(H holder, R role) const override {
    auto it = m_values.find({holder, role});
    // A stored -1 looks the same as an unset value here. Tests that must tell the two apart ask
    // Has, which looks for the entry itself.
    return it == m_values.end() ? -1 : it->second;
  }
  void SetValue(H holder, R role, long value) override { m_values[{holder, role}] = value; }
  CString GetText(H holder, R role) const override {
    auto it = m_texts.find({holder, role});
    return it == m_texts.end() ? CString() : it->second;
  }
  void SetText(H holder, R role, const CString& text) override { m_texts[{holder, role}] = text; }
  bool HasFont(H holder) const override { return !m_missing.count(holder); }
  LOGFONTA GetFont(H holder) const override { return m_fonts.at(holder); }
  void SetFont(H holder, const LOGFONTA& font) override { m_fonts[holder] = font; }
  // Counted rather than carried out, so a test can check that a read asks for the presets exactly
  // once.
  void ApplySizePreset() override { ++m_presetsApplied; }

  bool Has(H holder, R role) const { return m_values.count({holder, role}) != 0; }
  void Remove(H holder) { m_missing.insert(holder); }

  int m_classId;
  std::map<std::pair<H, R>, long> m_values;
  std::map<std::pair<H, R>, CString> m_texts;
  std::map<H, LOGFONTA> m_fonts;
  std::set<H> m_missing;
  int m_presetsApplied = 0;
};

// A page object of a kind with its two state lists of one state each.
class KindObject : public CDrawRect {
 public:
  // Both lists hold the plain state class, so values that belong to a special state, such as a
  // clock's time format, do not exist on this object whatever class number it reports.
  explicit KindObject(int classId) : CDrawRect(CRect(0, 0, 100, 40)), m_classId(classId) {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    inactive->AddState(new CDrawObjPropState(this, 0));
    SetInactiveStateList(std::move(inactive));
    auto active = std::make_unique<CDrawObjPropStateList>(1);
    active->AddState(new CDrawObjPropState(this, 1));
    SetActiveStateList(std::move(active));
  }
  int GetClassID() const override { return m_classId; }

 private:
  int m_classId;
};

std::unique_ptr<CDrawObj> MakeObject(int classId) { return std::make_unique<KindObject>(classId); }

// Every font key gets a known value. The output precision is 3 because a read gives 4, which makes
// the one field that the file does not carry visible. Starting from a zeroed record also clears
// the bytes behind the face name, which a memcmp of two fonts compares too.
LOGFONTA SampleFont() {
  LOGFONTA font{};
  font.lfHeight = -20;
  font.lfWidth = 3;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 0;
  font.lfStrikeOut = 0;
  font.lfCharSet = 0;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 34;
  std::strcpy(font.lfFaceName, "Verdana");
  return font;
}

class ObjectDefaultsTest : public ShellTest {
 protected:
  // The panel type is a setting of the panel library, not of the store. It decides the panel code,
  // and with it which keys are read and written, so a test selects it before the first Read or
  // Write.
  void SelectPanel(const char* panelType) { ASSERT_EQ(pnlSetCurrentPanelType(panelType), PNL_OK); }
  std::string FilePath() const { return File("defaults.INI"); }
  int Read(qv::shell::IObjectDefaultsTarget& target) {
    // Read and Write each build a new store on the same path, so a value can pass from one to the
    // other through the file alone.
    CPanelObjectIniSettings store(FilePath().c_str());
    return store.ReadDefaults(target);
  }
  int Write(qv::shell::IObjectDefaultsTarget& target) {
    CPanelObjectIniSettings store(FilePath().c_str());
    return store.WriteDefaults(target);
  }
  CString Key(const char* section, const char* key) {
    char buffer[200] = {};
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof(buffer), FilePath().c_str());
    return CString(buffer);
  }
  // A clock with values of its own in every field.
  static FakeTarget Clock() {
    // Each value but the text fringing differs from what a read without a file gives, so a default
    // that slips in during a round trip is noticed.
    FakeTarget clock(13);
    clock.SetValue(H::kInactive, R::kFaceColor, 255);
    clock.SetValue(H::kInactive, R::kTextColor, 65280);
    clock.SetValue(H::kInactive, R::kFrameColor, 16711680);
    clock.SetValue(H::kInactive, R::kFrameWidth, 2);
    clock.SetValue(H::kInactive, R::kLoopLiter, 6);
    clock.SetValue(H::kInactive, R::kLoopDarker, 26);
    clock.SetValue(H::kInactive, R::kDeltaLiter, 7);
    clock.SetValue(H::kInactive, R::kDeltaDarker, 27);
    clock.SetValue(H::kObject, R::kBorderStyle, 2);
    clock.SetValue(H::kInactive, R::kMultiBorderStyle, 1);
    clock.SetValue(H::kObject, R::kShape, 1);
    clock.SetValue(H::kObject, R::kJoinNumber, 17);
    clock.SetFont(H::kInactive, SampleFont());
    clock.SetValue(H::kInactive, R::kTimeFormat, 1);
    clock.SetValue(H::kInactive, R::kBlinking, 1);
    clock.SetValue(H::kInactive, R::kTextFringing, 0);
    return clock;
  }
};

// The three panels stand for codes 1, 3 and 4. Code 1 reads the object's border style, code 3
// reads that and the state's style as well, and code 4 reads neither, which the fake reports as
// -1.
TEST_F(ObjectDefaultsTest, AClockReadWithoutAFileTakesEveryDefaultOfItsPanelCode) {
  struct Case {
    const char* panel;
    long borderStyle;       // -1: not read
    long multiBorderStyle;  // -1: not read
  };
  for (const Case& c : {Case{"TPS-100", 0, -1}, Case{"QV-3500", 0, 0}, Case{"QLT-5000", -1, -1}}) {
    SCOPED_TRACE(c.panel);
    SelectPanel(c.panel);
    FakeTarget clock(13);
    ASSERT_EQ(Read(clock), 1);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kFaceColor), 16777215);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kTextColor), 0);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kFrameColor), 0);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kFrameWidth), 1);  // Thin
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kLoopLiter), 5);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kLoopDarker), 25);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kDeltaLiter), 5);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kDeltaDarker), 25);
    EXPECT_EQ(clock.GetValue(H::kObject, R::kShape), 0);
    EXPECT_EQ(clock.GetValue(H::kObject, R::kJoinNumber), 0);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kTimeFormat), 0);  // 12-hour
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kBlinking), 0);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kTextFringing), 0);
    // TwoDim on code 1, the static style None on code 3: both 0.
    EXPECT_EQ(clock.GetValue(H::kObject, R::kBorderStyle), c.borderStyle);
    EXPECT_EQ(clock.GetValue(H::kInactive, R::kMultiBorderStyle), c.multiBorderStyle);
    const LOGFONTA& font = clock.m_fonts[H::kInactive];
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfWeight, 0);
    // The file has no key for the output precision; 4 is what a read puts there.
    EXPECT_EQ(font.lfOutPrecision, 4);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 34);
    EXPECT_EQ(font.lfItalic, 0);
  }
  // Reading falls back to the defaults without creating the file.
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// Compares the whole file, so a new, dropped or moved key fails here. Numbers with a word table
// are stored as words: frame width 2 is Medium, shape 1 is Elliptical, time format 1 is 24-Hour.
// The two border styles have tables of their own: the object's 2 is Extruded, the state's 1 is
// ThreeDim.
TEST_F(ObjectDefaultsTest, AClockIsWrittenKeyByKeyInItsOrder) {
  SelectPanel("QV-3500");  // code 3
  FakeTarget clock = Clock();
  ASSERT_EQ(Write(clock), 1);
  EXPECT_EQ(ReadText(FilePath()),
            "[Clock]\r\n"
            "FillColor=255\r\n"
            "TextColor=65280\r\n"
            "FrameColor=16711680\r\n"
            "JoinNumber=17\r\n"
            "FrameWidth=Medium\r\n"
            "LoopLiter=6\r\n"
            "LoopDarker=26\r\n"
            "DeltaLiter=7\r\n"
            "DeltaDarker=27\r\n"
            "Shape=Elliptical\r\n"
            "StaticBorderStyle=Extruded\r\n"
            "MultiBorderStyle=ThreeDim\r\n"
            "FontHeight=-20\r\n"
            "FontWidth=3\r\n"
            "FontEscapement=0\r\n"
            "FontOrientation=0\r\n"
            "FontWeight=700\r\n"
            "FontItalic=True\r\n"
            "FontUnderline=False\r\n"
            "FontStrikeout=False\r\n"
            "FontCharset=0\r\n"
            "FontClipPrecision=2\r\n"
            "FontQuality=1\r\n"
            "FontPitchAndFamily=34\r\n"
            "FontFaceName=Verdana\r\n"
            "TextFringing=False\r\n"
            "Format=24-Hour\r\n"
            "Blinking=True\r\n");
}

TEST_F(ObjectDefaultsTest, AClockWrittenAndReadBackKeepsItsValuesButTheFontsOutputPrecision) {
  for (const char* panel : {"TPS-100", "QV-3500", "QLT-5000"}) {
    SCOPED_TRACE(panel);
    SelectPanel(panel);
    // Each panel code writes its own set of border keys; without the removal those of the panel
    // before would still be in the file.
    std::filesystem::remove(FilePath());
    FakeTarget written = Clock();
    ASSERT_EQ(Write(written), 1);
    FakeTarget read(13);
    ASSERT_EQ(Read(read), 1);
    for (const auto& [key, value] : written.m_values) {
      // On QLT-5000, for example, neither border style is read, so there is nothing to compare for
      // them.
      if (!read.Has(key.first, key.second)) continue;  // a key of another panel code
      EXPECT_EQ(read.GetValue(key.first, key.second), value) << static_cast<int>(key.second);
    }
    LOGFONTA expected = SampleFont();
    // Written as 3 but not stored, so the read gives its own 4.
    expected.lfOutPrecision = 4;
    // Compares the full record, including the bytes behind the end of the face name; both records
    // start zeroed, so those bytes agree.
    EXPECT_EQ(std::memcmp(&read.m_fonts[H::kInactive], &expected, sizeof(LOGFONTA)), 0);
    EXPECT_EQ(Key("Clock", "FontOutPrecision"), "<none>");
  }
}

// Three rules are in use, and the key decides which one applies. Not-False takes everything but
// the word False as set, even an empty value. Is-True accepts just the word True. T-initial looks
// at the first letter, so "tuesday" sets the flag and "yes" does not. Moving a key to another rule
// changes how existing files are read.
TEST_F(ObjectDefaultsTest, FlagsFollowTheirOwnReadingRule) {
  SelectPanel("QLT-5000");
  struct Case {
    int classId;
    const char* section;
    const char* key;
    const char* value;
    H holder;
    R role;
    long expected;
  };
  const Case cases[] = {
      {13, "Clock", "Blinking", "no", H::kInactive, R::kBlinking, 1},               // not-False
      {13, "Clock", "Blinking", "FALSE", H::kInactive, R::kBlinking, 0},            // not-False
      {13, "Clock", "Blinking", "", H::kInactive, R::kBlinking, 1},                 // not-False, empty
      {19, "PanelImage", "StretchGraphics", "TRUE", H::kInactive, R::kStretch, 1},  // is-True
      {19, "PanelImage", "StretchGraphics", "yes", H::kInactive, R::kStretch, 0},   // is-True
      {23, "Video", "TouchAndGrow", "yes", H::kObject, R::kTouchAndGrow, 0},        // T-initial
      {23, "Video", "TouchAndGrow", "tuesday", H::kObject, R::kTouchAndGrow, 1},    // T-initial
      {10, "SubObject", "Visible", "true", H::kObject, R::kVisible, 1},             // is-True
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Starts each row from an empty file, so the one key written next is all that the read finds.
    std::filesystem::remove(FilePath());
    WritePrivateProfileString(c.section, c.key, c.value, FilePath().c_str());
    FakeTarget target(c.classId);
    ASSERT_EQ(Read(target), 1);
    EXPECT_EQ(target.GetValue(c.holder, c.role), c.expected);
  }
}

TEST_F(ObjectDefaultsTest, WordsAreMatchedInAnyCaseAndAnUnknownWordLeavesTheValue) {
  SelectPanel("TPS-100");  // code 1
  WriteText(FilePath(), "[Clock]\r\nShape=OBROUND\r\nBorderStyle=threedim\r\nFrameWidth=Huge\r\nFormat=24-hour\r\n");
  FakeTarget clock(13);
  // 3 is neither the default of 1 nor the fake's -1, so finding it afterwards proves that the
  // unknown word "Huge" set nothing, not even the default.
  clock.SetValue(H::kInactive, R::kFrameWidth, 3);
  ASSERT_EQ(Read(clock), 1);
  EXPECT_EQ(clock.GetValue(H::kObject, R::kShape), 2);
  EXPECT_EQ(clock.GetValue(H::kObject, R::kBorderStyle), 1);
  EXPECT_EQ(clock.GetValue(H::kInactive, R::kFrameWidth), 3);
  EXPECT_EQ(clock.GetValue(H::kInactive, R::kTimeFormat), 1);
}

// Two ways to treat a number without a word: the time format skips its key, so the word already in
// the file survives, while the shape falls back to the word of 0.
TEST_F(ObjectDefaultsTest, AClockFormatOutsideItsTableIsNotWrittenAndAStoredOneStays) {
  SelectPanel("QLT-5000");
  WriteText(FilePath(), "[Clock]\r\nFormat=24-Hour\r\n");
  FakeTarget clock = Clock();
  clock.SetValue(H::kInactive, R::kTimeFormat, 5);
  clock.SetValue(H::kObject, R::kShape, 9);  // outside: the word of 0
  ASSERT_EQ(Write(clock), 1);
  EXPECT_EQ(Key("Clock", "Format"), "24-Hour");
  EXPECT_EQ(Key("Clock", "Shape"), "Rectangular");
}

TEST_F(ObjectDefaultsTest, PanelCodesOtherThanOneAndThreeNeitherReadNorWriteBorderStylesOrALegendsInactiveText) {
  SelectPanel("QLT-5000");  // code 4
  WriteText(FilePath(),
            "[Legend]\r\nBorderStyle=Shadow\r\nStaticBorderStyle=Shadow\r\nMultiBorderStyle=shaded\r\n"
            "Text=Stored\r\nTextColor=99\r\n");
  FakeTarget legend(11);
  // These three are set before the read: keeping them shows that the keys in the file are passed
  // over and that no default is put in their place.
  legend.SetText(H::kInactive, R::kText, "Mine");
  legend.SetValue(H::kInactive, R::kTextColor, 7);
  legend.SetValue(H::kObject, R::kBorderStyle, 3);
  ASSERT_EQ(Read(legend), 1);
  EXPECT_EQ(legend.GetText(H::kInactive, R::kText), "Mine");
  EXPECT_EQ(legend.GetValue(H::kInactive, R::kTextColor), 7);
  EXPECT_EQ(legend.GetValue(H::kObject, R::kBorderStyle), 3);
  EXPECT_FALSE(legend.Has(H::kInactive, R::kMultiBorderStyle));
  // The active text has its own key, ActiveText. The file does not hold it, so the default comes,
  // not the "Stored" of the Text key.
  EXPECT_EQ(legend.GetText(H::kActive, R::kText), "Legend Text");
  EXPECT_EQ(legend.GetValue(H::kObject, R::kShowActive), 1);

  // The file made by hand holds some of the very keys that must not be written, so it has to go
  // before the write is checked.
  std::filesystem::remove(FilePath());
  ASSERT_EQ(Write(legend), 1);
  for (const char* key :
       {"BorderStyle", "StaticBorderStyle", "MultiBorderStyle", "Text", "TextColor", "FontHeight", "SyncStateProp"})
    EXPECT_EQ(Key("Legend", key), "<none>") << key;
  EXPECT_EQ(Key("Legend", "ActiveText"), "Legend Text");
  // The active state's font is kept in a section of its own, under the same key names as an
  // inactive font.
  EXPECT_EQ(Key("LegendActive", "FontFaceName"), "Arial");
}

// On this panel code a single key such as FrameWidth fills both states. The colours still have an
// active key of their own, and an empty one falls back to the inactive colour.
TEST_F(ObjectDefaultsTest, APanelPushButtonOnPanelCodeOneSharesOneSetOfSettingsInBothStates) {
  SelectPanel("TPS-100");
  WriteText(FilePath(),
            "[PanelPushButton]\r\nFrameWidth=Thick\r\nLoopLiter=9\r\nText=Go\r\nGraphicsMode=2\r\nCompression=True\r\n"
            "TextSector=7\r\nFontFaceName=Tahoma\r\nFrameColor=12\r\nActiveFrameColor=\r\nSizeBase=3\r\n");
  FakeTarget button(20);
  ASSERT_EQ(Read(button), 1);
  // Two unset values would be equal too, both being -1, so the lines below also check Thick as the
  // number 3 and the text as "Go".
  for (R role : {R::kFrameWidth, R::kLoopLiter, R::kLoopDarker, R::kDeltaLiter, R::kDeltaDarker, R::kTextSector,
                 R::kTextFringing, R::kIndirectTextJoin, R::kIndirectTextFlag, R::kGraphicsMode, R::kGraphicSector,
                 R::kCompression})
    EXPECT_EQ(button.GetValue(H::kActive, role), button.GetValue(H::kInactive, role)) << static_cast<int>(role);
  EXPECT_EQ(button.GetValue(H::kActive, R::kFrameWidth), 3);
  EXPECT_EQ(button.GetText(H::kActive, R::kText), "Go");
  EXPECT_STREQ(button.m_fonts[H::kActive].lfFaceName, "Tahoma");
  EXPECT_EQ(button.GetValue(H::kObject, R::kSizeBase), 3);
  // The file has no BorderStyle, so this is the default of the kind: 1 here, where a clock on the
  // same panel gets 0.
  EXPECT_EQ(button.GetValue(H::kObject, R::kBorderStyle), 1);  // ThreeDim
  // An empty active frame colour takes the inactive one.
  EXPECT_EQ(button.GetValue(H::kActive, R::kFrameColor), 12);
  // The code 3 part is not read.
  EXPECT_FALSE(button.Has(H::kObject, R::kSyncStates));
}

// Writing and reading are not mirror images for this kind: the word comes from the inactive
// state's style, but a read puts its number into the object's style. Panel code 4 does this as
// well, although it skips the border styles of clocks and legends.
TEST_F(ObjectDefaultsTest, APushButtonsBorderStyleIsWrittenFromItsStateInLowerCaseAndReadIntoTheObject) {
  SelectPanel("QLT-5000");
  FakeTarget button(1);
  button.SetValue(H::kInactive, R::kMultiBorderStyle, 2);
  // Differs from the state's 2, so the word "shadow" can come from the state alone.
  button.SetValue(H::kObject, R::kBorderStyle, 0);
  button.SetValue(H::kObject, R::kJoinNumber, -1);
  ASSERT_EQ(Write(button), 1);
  EXPECT_EQ(Key("PushButton", "BorderStyle"), "shadow");
  // The join number is written as an unsigned 32-bit number, so -1 becomes 4294967295.
  EXPECT_EQ(Key("PushButton", "JoinNumber"), "4294967295");
  FakeTarget read(1);
  ASSERT_EQ(Read(read), 1);
  EXPECT_EQ(read.GetValue(H::kObject, R::kBorderStyle), 2);
  EXPECT_FALSE(read.Has(H::kInactive, R::kMultiBorderStyle));
}

// The first three kinds share the section AnimatedObject, so defaults saved for one of them are
// read for the others too. Kinds without a section return 0 from both calls and change neither the
// object nor the disk.
TEST_F(ObjectDefaultsTest, KindsSharingASectionAndKindsWithoutOne) {
  SelectPanel("QLT-5000");
  for (int classId : {25, 32, 33}) {
    SCOPED_TRACE(classId);
    // With a shared section, the word written for the kind before would otherwise satisfy the
    // check for this one.
    std::filesystem::remove(FilePath());
    FakeTarget indicator(classId);
    indicator.SetValue(H::kObject, R::kDitherMode, 4);
    ASSERT_EQ(Write(indicator), 1);
    EXPECT_EQ(Key("AnimatedObject", "DitherMode"), "StevensonAce");
    FakeTarget read(classId);
    ASSERT_EQ(Read(read), 1);
    EXPECT_EQ(read.GetValue(H::kObject, R::kDitherMode), 4);
  }
  std::filesystem::remove(FilePath());
  for (int classId : {3, 15, 35, 36, 39}) {
    FakeTarget other(classId);
    EXPECT_EQ(Write(other), 0) << classId;
    EXPECT_EQ(Read(other), 0) << classId;
    EXPECT_TRUE(other.m_values.empty()) << classId;
  }
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// The buffers hold 80 characters for a text and 32 for a face name, each with its terminator, so
// 100 characters are cut to 79 and 40 to 31.
TEST_F(ObjectDefaultsTest, LongValuesAreCutToTheirBuffers) {
  SelectPanel("QLT-5000");
  const std::string text(100, 'x');
  const std::string face(40, 'F');
  WriteText(FilePath(), "[Text]\r\nText=" + text + "\r\nFontFaceName=" + face + "\r\n");
  FakeTarget target(5);
  ASSERT_EQ(Read(target), 1);
  EXPECT_EQ(std::string(target.GetText(H::kInactive, R::kText).GetString()), text.substr(0, 79));
  EXPECT_EQ(std::string(target.m_fonts[H::kInactive].lfFaceName), face.substr(0, 31));
}

TEST_F(ObjectDefaultsTest, AVideoWindowAppliesItsPresetsAndWritesItsSize) {
  SelectPanel("QLT-5000");
  FakeTarget video(23);
  ASSERT_EQ(Read(video), 1);
  EXPECT_EQ(video.m_presetsApplied, 1);
  EXPECT_EQ(video.GetValue(H::kInactive, R::kFaceColor), 16711680);
  EXPECT_EQ(video.GetValue(H::kInactive, R::kTextColor), 16777215);
  EXPECT_EQ(video.GetText(H::kInactive, R::kText), "Signal is lost");
  EXPECT_EQ(video.GetValue(H::kObject, R::kVideoInput), 1);
  // The size is written but not read: a read leaves width and height unset and calls for the
  // presets instead.
  EXPECT_FALSE(video.Has(H::kObject, R::kWidth));
  video.SetValue(H::kObject, R::kWidth, 320);
  video.SetValue(H::kObject, R::kHeight, 240);
  ASSERT_EQ(Write(video), 1);
  EXPECT_EQ(Key("Video", "SizeX"), "320");
  EXPECT_EQ(Key("Video", "SizeY"), "240");
}

// The face colour flags win over the Transparent key, which says False in all three files. The
// values 2 and 6 contain the bit 2 and give a transparent border; 5, which is 4 + 1, does not.
TEST_F(ObjectDefaultsTest, ABordersTransparentFlagFollowsItsFaceColourFlags) {
  SelectPanel("QLT-5000");
  for (const auto& [flags, transparent] : {std::pair{"2", 1L}, std::pair{"5", 0L}, std::pair{"6", 1L}}) {
    WriteText(FilePath(), std::string("[Border]\r\nFaceColorFlag=") + flags + "\r\nTransparent=False\r\n");
    FakeTarget border(2);
    ASSERT_EQ(Read(border), 1);
    EXPECT_EQ(border.GetValue(H::kObject, R::kTransparent), transparent) << flags;
  }
}

TEST_F(ObjectDefaultsTest, AStateRecordTheObjectLacksIsLeftOut) {
  SelectPanel("QLT-5000");
  FakeTarget button(1);
  // From here on the fake reports no values and no font for the active state. Both calls still
  // return 1 and handle the inactive state as usual.
  button.Remove(H::kActive);
  ASSERT_EQ(Read(button), 1);
  EXPECT_FALSE(button.Has(H::kActive, R::kFaceColor));
  EXPECT_EQ(button.GetValue(H::kInactive, R::kFaceColor), 16777215);
  ASSERT_EQ(Write(button), 1);
  EXPECT_EQ(Key("PushButton", "ActiveColor"), "<none>");
}

// Uses the overloads that take a page object instead of the fake, so this covers the way from the
// stored roles to the object's own setters: colours and frame width go to the state, shape and
// join number to the object.
TEST_F(ObjectDefaultsTest, ThePageObjectsStatesTakeTheDefaultsOfTheirKind) {
  SelectPanel("QV-3500");
  auto clock = MakeObject(13);
  ASSERT_TRUE(clock->GetInactivePropState(0));
  WriteText(FilePath(),
            "[Clock]\r\nFillColor=123\r\nFrameWidth=Thick\r\nShape=Radius\r\nJoinNumber=44\r\n"
            "FontFaceName=Courier\r\n");
  CPanelObjectIniSettings store(FilePath().c_str());
  ASSERT_EQ(store.ReadDefaults(clock.get()), 1);
  CDrawObjPropState* state = clock->GetInactivePropState(0);
  EXPECT_EQ(state->GetFaceColor(), 123u);
  EXPECT_EQ(state->GetFrameWidth(), 3);
  // LoopLiter and TextColor are not in the file, so their defaults of 5 and 0 are set along with
  // the stored values.
  EXPECT_EQ(state->GetLighterLoop(), 5);
  EXPECT_EQ(state->GetTextColor(), 0u);
  EXPECT_STREQ(state->GetFont()->lfFaceName, "Courier");
  EXPECT_EQ(clock->GetShape(), 3);
  EXPECT_EQ(clock->GetMainJoinRecord().GetNumber(), 44);

  // The same store is used again after its file is gone; the write creates the file anew from the
  // object's present values.
  std::filesystem::remove(FilePath());
  state->SetFaceColor(77);
  ASSERT_EQ(store.WriteDefaults(clock.get()), 1);
  EXPECT_EQ(Key("Clock", "FillColor"), "77");
  EXPECT_EQ(Key("Clock", "JoinNumber"), "44");
  EXPECT_EQ(Key("Clock", "Format"), "<none>");  // the placeholder object has no time format
}

// The file is named after the panel database, not the panel type, and sits in the folder of the
// settings file, not in the program folder passed as the second argument. The panel type itself is
// recorded under [PanelType].
TEST_F(ObjectDefaultsTest, TheSettingsRecordKeepsTheFileBesideItsIniFileAndNamesThePanelType) {
  SelectPanel("QV-3500");
  CAppSettings settings(Ini(), "/opt/quorvel/");
  auto text = MakeObject(5);
  char database[80] = {};
  ASSERT_EQ(pnlGetPanelDatabaseName(database, sizeof(database)), PNL_OK);
  const std::string expected = File("settings/") + database + ".INI";
  ASSERT_EQ(settings.WriteObjectDefaults(text.get()), 1);
  EXPECT_EQ(std::string(settings.GetObjectDefaultsPath().GetString()), expected);
  char name[80] = {};
  GetPrivateProfileString("PanelType", "Name", "", name, sizeof(name), expected.c_str());
  EXPECT_STREQ(name, "QV-3500");
  EXPECT_EQ(settings.ReadObjectDefaults(text.get()), 1);
  // No store stays current once the write and the read have returned.
  EXPECT_EQ(settings.GetCurrentObjectStore(), nullptr);
}

// The result and the effect are separate things: class 3 returns 1 although nothing is applied,
// while class 35 returns 0. A caller cannot take 1 as proof that the object was changed.
TEST_F(ObjectDefaultsTest, TheApplicationAppliesTheDefaultsOfTheKindsTheFileMayHold) {
  SelectPanel("QV-3500");
  auto shell = MakeShell();
  char database[80] = {};
  ASSERT_EQ(pnlGetPanelDatabaseName(database, sizeof(database)), PNL_OK);
  const std::string path = File("settings/") + database + ".INI";
  // The second section holds a colour that must reach none of the objects; the face colour checks
  // would show a 5.
  WriteText(path, "[Clock]\r\nFillColor=321\r\n[Script]\r\nFillColor=5\r\n");
  struct Case {
    int classId;
    int result;
    COLORREF face;  // the inactive face colour afterwards
  };
  for (const Case& c : {Case{13, 1, 321}, Case{3, 1, 1234}, Case{35, 0, 1234}}) {
    SCOPED_TRACE(c.classId);
    auto object = MakeObject(c.classId);
    // 1234 is neither in the file nor a default, so it survives just where no colour is applied.
    object->GetInactivePropState(0)->SetFaceColor(1234);
    EXPECT_EQ(shell->ApplyObjectDefaults(object.get(), nullptr), c.result);
    EXPECT_EQ(object->GetInactivePropState(0)->GetFaceColor(), c.face);
  }
  EXPECT_EQ(std::string(shell->GetAppSettings()->GetObjectDefaultsPath().GetString()), path);
}

// The values only some kinds keep, on the objects of this program: what a
// missing file gives, what is written, and a round trip through the file.
TEST_F(ObjectDefaultsTest, TheKindsOwnValuesAreReadAndWrittenOnTheirObjects) {
  SelectPanel("QV-3500");  // code 3
  const CRect rect(0, 0, 120, 60);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CDrawObj>()> make;
    std::function<void(CDrawObj&)> change;                     // away from every default
    std::vector<std::pair<const char*, const char*>> written;  // section key=value after the write
    std::function<void(CDrawObj&)> expectDefaults;             // after a read without a file
  };
  // These helpers give null when the state is not of the expected class. The cases below hold them
  // by reference, so they must stay declared before the table and outlive it.
  auto clockState = [](CDrawObj& o) { return dynamic_cast<CClockPropState*>(o.GetInactivePropState(0)); };
  auto gaugeState = [](CDrawObj& o) { return dynamic_cast<qv::model::GaugeLikePropState*>(o.GetInactivePropState(0)); };
  const std::vector<Case> cases = {
      {"clock",
       [&] { return std::make_unique<CClock>(rect, TRUE); },
       [&](CDrawObj& o) {
         clockState(o)->m_b24Hour = 1;
         clockState(o)->m_bFlashingColon = 1;
         // The same number goes into the state's style and the object's style, and each has its
         // own words: 2 is written as "shaded" under MultiBorderStyle and as "Extruded" under
         // StaticBorderStyle.
         o.GetInactivePropState(0)->SetStyle(2);
         o.SetStyle(2);
       },
       {{"Format", "24-Hour"}, {"Blinking", "True"}, {"MultiBorderStyle", "shaded"}, {"StaticBorderStyle", "Extruded"}},
       [&](CDrawObj& o) {
         EXPECT_EQ(clockState(o)->m_b24Hour, 0);
         EXPECT_EQ(clockState(o)->m_bFlashingColon, 0);
         EXPECT_EQ(o.GetInactivePropState(0)->GetStyle(), 0);
         EXPECT_EQ(o.GetStyle(), 0);
       }},
      {"timer",
       [&] { return std::make_unique<CAnalogTime>(rect, TRUE); },
       [](CDrawObj& o) { dynamic_cast<CTimePropState*>(o.GetInactivePropState(0))->m_nTimeFormat = 1; },
       {{"Format", "MM:SS"}},
       [](CDrawObj& o) { EXPECT_EQ(dynamic_cast<CTimePropState*>(o.GetInactivePropState(0))->m_nTimeFormat, 0); }},
      {"digital gauge",
       [&] { return std::make_unique<CDigitalGauge>(rect, TRUE); },
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CDigitalGaugePropState*>(o.GetInactivePropState(0));
         s->m_nDigits = 5;
         s->m_nDecimalPosition = 4;
       },
       {{"Digits", "5"}, {"DecimalPos", "4"}},
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CDigitalGaugePropState*>(o.GetInactivePropState(0));
         EXPECT_EQ(s->m_nDigits, 3);
         EXPECT_EQ(s->m_nDecimalPosition, 2);
       }},
      {"hex gauge",
       [&] { return std::make_unique<CHexGauge>(rect, TRUE); },
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CHexGaugePropState*>(o.GetInactivePropState(0));
         s->m_nHexDigits = 3;
         // The two flags have opposite defaults, prefix on and suffix off, so both are turned
         // round here.
         s->m_bPrefix0x = 0;
         s->m_bSuffixH = 1;
       },
       {{"HexDecimal", "3"}, {"Prefix", "False"}, {"Suffix", "True"}},
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CHexGaugePropState*>(o.GetInactivePropState(0));
         EXPECT_EQ(s->m_nHexDigits, 1);
         EXPECT_EQ(s->m_bPrefix0x, 1);
         EXPECT_EQ(s->m_bSuffixH, 0);
       }},
      {"percent",
       [&] { return std::make_unique<CPercent>(rect, TRUE); },
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CPercentPropState*>(o.GetInactivePropState(0));
         s->m_nRange = 1;
         s->m_nDecimalDigits = 2;
         s->m_bShowSymbol = 0;
       },
       {{"Range", "1"}, {"Precision", "2"}, {"Symbol", "False"}},
       [](CDrawObj& o) {
         auto* s = dynamic_cast<CPercentPropState*>(o.GetInactivePropState(0));
         EXPECT_EQ(s->m_nRange, 0);
         EXPECT_EQ(s->m_nDecimalDigits, 0);
         EXPECT_EQ(s->m_bShowSymbol, 1);
       }},
      {"gauge",
       [&] { return std::make_unique<CPanelGauge>(rect, TRUE); },
       [&](CDrawObj& o) {
         // The member names do not match the keys: m_nLineStyle is stored as Dimension and
         // m_nBarFillDirection as Polarity. Go by the key when looking for the field behind a
         // stored value.
         auto* s = gaugeState(o);
         s->m_nBarOrLine = 1;
         s->m_nLineStyle = 1;
         s->m_nLineThickness = 4;
         s->m_nLineOrientation = 1;
         s->m_nBarFillDirection = 1;
         s->m_nDirection = 1;
       },
       {{"Type", "1"},
        {"Dimension", "1"},
        {"LineThickness", "4"},
        {"LineDirection", "1"},
        {"Polarity", "1"},
        {"Direction", "1"}},
       [&](CDrawObj& o) {
         auto* s = gaugeState(o);
         EXPECT_EQ(s->m_nBarOrLine, 0);
         EXPECT_EQ(s->m_nLineStyle, 0);
         EXPECT_EQ(s->m_nLineThickness, 1);
         EXPECT_EQ(s->m_nLineOrientation, 0);
         EXPECT_EQ(s->m_nBarFillDirection, 0);
         EXPECT_EQ(s->m_nDirection, 0);
       }},
      {"line",
       [&] { return std::make_unique<CLine>(rect, TRUE); },
       [](CDrawObj& o) { dynamic_cast<CLine&>(o).m_nLineThickness = 6; },
       {{"Width", "6"}},
       [](CDrawObj& o) { EXPECT_EQ(dynamic_cast<CLine&>(o).m_nLineThickness, 1); }},
      {"subpage reference",
       [&] { return std::make_unique<CSubObject>(rect, TRUE); },
       [](CDrawObj& o) {
         // The mode is stored as a word, 1 as "exclusive", and visibility as a flag that is on by
         // default.
         dynamic_cast<CSubObject&>(o).m_nMode = 1;
         dynamic_cast<CSubObject&>(o).m_bVisible = 0;
       },
       {{"Mode", "exclusive"}, {"Visible", "False"}},
       [](CDrawObj& o) {
         EXPECT_EQ(dynamic_cast<CSubObject&>(o).m_nMode, 0);
         EXPECT_EQ(dynamic_cast<CSubObject&>(o).m_bVisible, 1);
       }},
      {"image",
       [&] { return std::make_unique<CPanelImage>(rect, TRUE); },
       [](CDrawObj& o) {
         auto& image = dynamic_cast<CPanelImage&>(o);
         // The stretch flag belongs to the state, while the aspect ratio and compression flags
         // belong to the object; all three share one section.
         dynamic_cast<CImagePropState*>(o.GetInactivePropState(0))->m_bStretch = 1;
         image.m_bKeepAspectOnResize = 0;
         image.m_bCompressed = TRUE;
       },
       {{"StretchGraphics", "True"}, {"MaintainAspectRatio", "False"}, {"Compression", "True"}},
       [](CDrawObj& o) {
         auto& image = dynamic_cast<CPanelImage&>(o);
         EXPECT_EQ(dynamic_cast<CImagePropState*>(o.GetInactivePropState(0))->m_bStretch, 0);
         EXPECT_EQ(image.m_bKeepAspectOnResize, 1);
         EXPECT_EQ(image.m_bCompressed, FALSE);
       }},
      {"battery indicator",
       [&] { return std::make_unique<CBattery>(rect, TRUE); },
       [](CDrawObj& o) {
         auto& a = dynamic_cast<CAnimatedObject&>(o);
         // The size mode is a number in the object but a flag in the file: 2 is written as True,
         // and the default read gives mode 0.
         a.m_nImageSizeMode = 2;
         a.m_bKeepAspectRatio = 1;
         a.m_bDither = TRUE;
         a.m_nDitherStyle = 5;
       },
       {{"StretchGraphics", "True"}, {"AspectRatio", "True"}, {"Dither", "True"}, {"DitherMode", "Jarvis"}},
       [](CDrawObj& o) {
         auto& a = dynamic_cast<CAnimatedObject&>(o);
         EXPECT_EQ(a.m_nImageSizeMode, 0);
         EXPECT_EQ(a.m_bKeepAspectRatio, 0);
         EXPECT_EQ(a.m_bDither, FALSE);
         EXPECT_EQ(a.m_nDitherStyle, 0);
       }},
      {"RGB video",
       [&] { return std::make_unique<CRGBVideo>(rect, TRUE); },
       [](CDrawObj& o) {
         auto& v = dynamic_cast<CRGBVideo&>(o);
         v.m_nRGBPreset = 2;
         v.m_nResizeMode = 1;
         // Each point is split into an X and a Y key. The two halves differ, so exchanged
         // coordinates would fail the check.
         v.m_ptCropPercent = CPoint(25, 75);
         v.m_ptOffset = CPoint(3, 4);
       },
       {{"Preset", "2"},
        {"DisplayMode", "1"},
        {"PercentX", "25"},
        {"PercentY", "75"},
        {"OffsetX", "3"},
        {"OffsetY", "4"}},
       [](CDrawObj& o) {
         auto& v = dynamic_cast<CRGBVideo&>(o);
         EXPECT_EQ(v.m_nRGBPreset, 0);
         EXPECT_EQ(v.m_nResizeMode, 0);
         EXPECT_EQ(v.m_ptCropPercent, CPoint(50, 50));
         EXPECT_EQ(v.m_ptOffset, CPoint(0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(FilePath());
    auto object = c.make();
    ASSERT_TRUE(object->GetInactivePropState(0));
    c.change(*object);
    CPanelObjectIniSettings store(FilePath().c_str());
    ASSERT_EQ(store.WriteDefaults(object.get()), 1);
    const char* section = CPanelObjectIniSettings::SectionOf(object->GetClassID());
    // Just the keys named in the case are compared; the section also holds the common ones, such
    // as colours and fonts.
    for (const auto& [key, value] : c.written) EXPECT_EQ(Key(section, key), value) << key;
    // Read back into a fresh object: the changed values come back.
    auto copy = c.make();
    ASSERT_EQ(store.ReadDefaults(copy.get()), 1);
    // The file still has the first object's values at this point. A value that the read failed to
    // bring over would now be overwritten with the fresh object's own, and the next loop would see
    // it.
    ASSERT_EQ(store.WriteDefaults(copy.get()), 1);
    for (const auto& [key, value] : c.written) EXPECT_EQ(Key(section, key), value) << key;
    // Without a file every value takes its default.
    std::filesystem::remove(FilePath());
    // Reads into the changed object, not a fresh one, so the defaults must really replace the
    // values and cannot simply be left from construction.
    ASSERT_EQ(store.ReadDefaults(object.get()), 1);
    c.expectDefaults(*object);
  }
}

TEST_F(ObjectDefaultsTest, AVideoWindowsPresetsAreReadIntoItAndItsSizeWritten) {
  SelectPanel("QV-3500");
  // The rectangle gives the size written below: 330 - 10 = 320 wide and 260 - 20 = 240 high.
  CVideo video(CRect(10, 20, 330, 260), TRUE);
  video.m_nDefInput = 3;
  video.m_bTouchAndGrow = 1;
  CPanelObjectIniSettings store(FilePath().c_str());
  ASSERT_EQ(store.WriteDefaults(&video), 1);
  EXPECT_EQ(Key("Video", "InputNumber"), "3");
  EXPECT_EQ(Key("Video", "TouchAndGrow"), "True");
  EXPECT_EQ(Key("Video", "SizeX"), "320");
  EXPECT_EQ(Key("Video", "SizeY"), "240");
  // Every value here differs from what the object holds or was just written with, so the checks
  // below show the effect of this read. "no" turns the flag off because it does not begin with a
  // T.
  WriteText(FilePath(), "[Video]\r\nInputNumber=2\r\nMaintainAspectRatio=true\r\nTouchAndGrow=no\r\n");
  ASSERT_EQ(store.ReadDefaults(&video), 1);
  EXPECT_EQ(video.m_nDefInput, 2);
  EXPECT_EQ(video.m_nAspectPreset, 1);
  EXPECT_EQ(video.m_bTouchAndGrow, 0);
  EXPECT_EQ(video.m_nSizePreset, 0);
}

}  // namespace
