// The style records of theme files byte for byte, against stored records
// checked by hand (tests/data/styles, one per style kind): the program
// writes each of them, the shipped theme holds them, the reader takes each
// into its values and reads every field of each, and records that earlier
// versions of this program wrote still read. The theme record itself, with
// a graphic, is stored in each form the reader takes (tests/data/themes):
// written as it, and read into the values it holds.
//
// A stored record is annotated hex text, one field a line: its bytes, then
// "# (tag) name = value". Layouts the records were checked against:
// - the theme type and the style's field count (the object's top-level
//   fields: its base level and its kind's level), then the object's tagged
//   record;
// - the object base level: 21 fields (count, version, theme-object flag,
//   style name, default-style flag, option D, synchronised states, shape,
//   style, description, simulation mode, runtime value 2, option I, aliased
//   flag, corner radius, anchor flags, options M, F and N, texts A and F);
// - the kind's level: border (count 3, the current inactive state, fill
//   mode tag 10), line (3, state, thickness tag 6), text and the display
//   kinds clock, date, digital and hex gauge, percent and timer (count 2 and
//   the current inactive state only), legend (3, inactive and active
//   state), button (32: both states and its page, link and navigation
//   fields, the jump-effect duration), gauge (2, inactive state), slider
//   (26: inactive state, spring return, key click, navigation, slew rate),
//   image (11: first state, the aspect and compress flags, the dynamic
//   graphic fields), animation (frames + 36), page and subpage (2, the
//   default inactive state);
// - a state: the common level of 27 fields (count, record version, style
//   name, style, frame width, face colour and flag, frame colour and flag,
//   indirect text, its join, style contrast and depth, frame style and its
//   contrast, translucency, extra colour, signed feedback, two state
//   options, 16-bit graphic, four extension values, two extension texts),
//   then its type's level: the text display (20 fields) for the text
//   kinds, the image container (18 fields) for the image kinds, and the
//   kind's own values (clock: 24-hour format, flashing colon, seconds,
//   hour and minute offset; digital gauge: digits, decimal position, value;
//   hex gauge: digits, prefix, suffix, values A to C; percent: range,
//   decimal digits, symbol; timer: format; gauge and slider: indicator
//   colour and geometry, two containers, compress flags, values A and B,
//   indicator 16-bit flag, two image extras);
// - the date's state, which has no tagged form: a nested count of 0, then
//   its current form (the common part: version, mode, state data, style,
//   frame width, face colour and flag, frame colour and flag, indirect
//   text and join, contrasts, depth, frame style, the text display in its
//   current form, style name, translucency, extra colour, signed feedback,
//   options, 16-bit graphic, extension values and texts), then the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/border.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/defaulttheme.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvtest/writtenbuild.h"
#include "qvthemes/themelibrary.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;
using qvtest::Bytes;
using qvtest::Hex;

namespace fs = std::filesystem;

namespace {

// One field of a stored record: where its bytes are, its tag (-1 for a
// value of the plain form) and its name.
struct Field {
  size_t offset = 0;
  size_t size = 0;
  int tag = -1;
  std::string name;
  bool text = false;  // a string: its length first
};

struct StoredRecord {
  std::vector<BYTE> bytes;
  std::vector<Field> fields;
};

StoredRecord ReadStoredRecord(const std::string& name, const std::string& folder = "styles") {
  const std::string path = std::string(QV_THEME_TEST_DATA) + "/" + folder + "/" + name + ".hex";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  StoredRecord record;
  std::string line;
  while (std::getline(in, line)) {
    const size_t hash = line.find('#');
    const std::string hex = line.substr(0, hash);
    const std::string note = hash == std::string::npos ? std::string() : line.substr(hash + 1);
    const std::vector<BYTE> bytes = Bytes(hex);
    if (bytes.empty()) continue;  // a heading
    if (note.empty()) {
      // The rest of a long value.
      record.fields.back().size += bytes.size();
    } else {
      Field field;
      field.offset = record.bytes.size();
      field.size = bytes.size();
      std::string text = note.substr(note.find_first_not_of(' '));
      if (text[0] == '(') {
        field.tag = std::stoi(text.substr(1));
        text = text.substr(text.find(')') + 2);
      }
      field.name = text.substr(0, text.find(" ="));
      field.text = text.find(" = \"") != std::string::npos;
      record.fields.push_back(field);
    }
    record.bytes.insert(record.bytes.end(), bytes.begin(), bytes.end());
  }
  return record;
}

std::vector<BYTE> StoredBytes(const std::string& name) { return ReadStoredRecord(name).bytes; }

std::vector<BYTE> Join(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The style records of the default theme of QV-3500, in the order of the
// theme's style list (type name and style name without case).
const std::vector<std::string> kShippedKinds = {"animation",     "border",  "button",    "clock",   "date",
                                                "digital-gauge", "gauge",   "hex-gauge", "image",   "legend",
                                                "page",          "percent", "slider",    "subpage", "text"};

// A theme file named Standard of the panel type holding the records, with
// no graphics and the default theme's description: (6) N = S + 9,
// (9) version 6202, (11) panel type, (11) name, (11) layout file "", (6) S,
// the records, (6) G = 0, (11) description, (6) panel id.
std::vector<BYTE> ThemeFile(const std::string& panel, int panelId, const std::vector<std::vector<BYTE>>& records) {
  std::vector<BYTE> file = Bytes("06 00 00 00");
  file.push_back(static_cast<BYTE>(records.size() + 9));
  file = Join(file, Bytes("00 00 00  09 00 00 00 3A 18 00 00  0B 00 00 00"));
  file.push_back(static_cast<BYTE>(panel.size()));
  file.insert(file.end(), panel.begin(), panel.end());
  file = Join(file, Bytes("0B 00 00 00 08 'Standard'  0B 00 00 00 00  06 00 00 00"));
  file.push_back(static_cast<BYTE>(records.size()));
  file = Join(file, Bytes("00 00 00"));
  for (const auto& record : records) file = Join(file, record);
  file = Join(file, Bytes("06 00 00 00 00 00 00 00"
                          " 0B 00 00 00 5D 'Plain looks of every kind of object: grey faces, dark frames, white"
                          " text on the active state.'"
                          " 06 00 00 00"));
  file.push_back(static_cast<BYTE>(panelId));
  return Join(file, Bytes("00 00 00"));
}

std::vector<BYTE> ShippedThemeFile() {
  std::vector<std::vector<BYTE>> records;
  for (const std::string& kind : kShippedKinds) records.push_back(StoredBytes(kind));
  // QV-3500 has the panel id 100.
  return ThemeFile("QV-3500", 100, records);
}

constexpr int kVelkorId = 173;

constexpr COLORREF kInactiveFace = RGB(96, 96, 104);
constexpr COLORREF kActiveFace = RGB(176, 176, 188);
constexpr COLORREF kFrame = RGB(32, 32, 40);

class ThemeStyleRecordTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
  }
  // The theme the bytes hold, read as the panel type's theme file.
  std::unique_ptr<CTheme> ReadTheme(const std::string& panel, const std::vector<BYTE>& bytes) {
    const std::string folder = File("read/" + panel);
    fs::create_directories(folder);
    qvtest::WriteFileBytes(folder + "/Standard.thm", bytes);
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName(panel.c_str());
    theme->SetName("Standard");
    EXPECT_TRUE(theme->Load(CString(folder.c_str()))) << theme->GetLastError().GetString();
    return theme;
  }
  // The theme of the stored theme records: "Small" of QV-3500 with the
  // graphic dot.bmp (a 4 x 2 BMP of 24 bits), which is its layout file
  // too, and the description "Two dots"; its graphics count for the owner
  // when it has one.
  std::unique_ptr<CTheme> SmallTheme(CThemeProject* owner = nullptr) {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName("QV-3500");
    theme->SetName("Small");
    theme->SetDescription("Two dots");
    theme->BuildObjectTypes();
    theme->SetOwner(owner);
    COLORREF first = 0;
    COLORREF second = 0;
    EXPECT_NE(theme->AddGraphic(CString(WritePicture(File("dot.bmp"), "bmp").c_str()), &first, &second), nullptr);
    theme->SetLayoutFile("dot.bmp");
    return theme;
  }
  // The theme file the program writes; for an older build the test names,
  // the record the file holds, written in that build's form (the program
  // itself only ever writes its own).
  std::vector<BYTE> WrittenFile(CTheme& theme) {
    const std::string folder = File("written");
    if (qvtest::WrittenBuild() == 0) {
      EXPECT_TRUE(theme.Save(CString(folder.c_str()))) << theme.GetLastError().GetString();
      return qvtest::ReadFileBytes(folder + "/" + theme.GetName().GetString() + ".thm");
    }
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_strFileName = CString((folder + "/" + theme.GetName().GetString() + ".thm").c_str());
      qvtest::WriteAsNamed(ar);
      ar.Context().fileVersion = qvtest::WrittenBuild();
      theme.Serialize(ar);
      ar.Close();
    }
    return file.Detach();
  }
};

}  // namespace

// ---- The writer --------------------------------------------------------------------------

TEST_F(ThemeStyleRecordTest, TheDefaultThemeIsWrittenAsItsStoredRecordsAndIsTheShippedTheme) {
  auto theme = qv::themes::MakeDefaultTheme(qv::themes::kDefaultThemePanelType, qv::themes::kDefaultThemeName);
  const std::vector<BYTE> expected = ShippedThemeFile();
  EXPECT_EQ(Hex(WrittenFile(*theme)), Hex(expected));
  const std::string shipped = std::string(QV_SOURCE_ROOT) + "/data/themes/QV-3500/Standard.thm";
  EXPECT_EQ(Hex(qvtest::ReadFileBytes(shipped)), Hex(expected)) << "run make_default_theme data/devices data/themes";
}

TEST_F(ThemeStyleRecordTest, TheLineAndTimerStylesAreWrittenAsTheirStoredRecords) {
  // VELKOR has lines and timers (QV-3500 neither).
  auto theme = qv::themes::MakeDefaultTheme("VELKOR", "Standard");
  const std::vector<BYTE> file = WrittenFile(*theme);
  for (const char* kind : {"line", "timer"}) {
    const std::vector<BYTE> record = StoredBytes(kind);
    EXPECT_NE(std::search(file.begin(), file.end(), record.begin(), record.end()), file.end()) << kind;
  }
}

// ---- The reader ------------------------------------------------------------------------

namespace {

template <class State>
State* Inactive(CDrawObj& style) {
  return dynamic_cast<State*>(style.GetInactivePropState(0));
}

// What a style of the default theme reads as, beyond what every style
// holds.
struct KindValues {
  const char* record;
  const char* typeName;
  std::function<void(CDrawObj&)> check;
};

const std::vector<KindValues>& Kinds() {
  static const std::vector<KindValues> kinds = {
      {"animation", "Animated Object", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetImageName(), ""); }},
      {"border", "Border",
       [](CDrawObj& s) {
         ASSERT_NE(dynamic_cast<CBorder*>(&s), nullptr);
         EXPECT_EQ(dynamic_cast<CBorder&>(s).GetFillMode(), 0);
         EXPECT_EQ(s.GetInactivePropState(0)->GetText(), "Border");
       }},
      {"button", "Button",
       [](CDrawObj& s) {
         EXPECT_EQ(s.GetActivePropState(0)->GetFaceColor(), kActiveFace);
         EXPECT_EQ(s.GetActivePropState(0)->GetThemeStyleName(), "Style1");
         EXPECT_EQ(s.GetInactivePropState(0)->GetText(), "Button");
       }},
      {"clock", "Clock",
       [](CDrawObj& s) {
         auto* state = Inactive<CClockPropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->GetSignedFeedback(), 1);
         EXPECT_EQ(state->GetText(), "Clock");
       }},
      {"date", "Date",
       [](CDrawObj& s) {
         auto* state = Inactive<CDatePropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->m_nDateFormat, 0);
         EXPECT_EQ(state->GetMode(), -1);  // a date's states keep the key of a new state
         EXPECT_EQ(state->GetText(), "Date");
         EXPECT_EQ(state->GetTextStyle(), 2);
       }},
      {"digital-gauge", "Digital Gauge",
       [](CDrawObj& s) {
         auto* state = Inactive<CDigitalGaugePropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->m_nDigits, 2);
         EXPECT_EQ(state->m_nDecimalPosition, 1);
       }},
      {"gauge", "Gauge", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetGraphicsMode(), 2); }},
      {"hex-gauge", "Hex Gauge",
       [](CDrawObj& s) {
         auto* state = Inactive<CHexGaugePropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->m_nHexDigits, 1);
         EXPECT_EQ(state->m_bPrefix0x, 1);
         EXPECT_EQ(state->m_nValueA, 1);
       }},
      {"image", "Image", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetGraphicsMode(), 0); }},
      {"legend", "Legend",
       [](CDrawObj& s) {
         EXPECT_EQ(s.GetActivePropState(0)->GetFaceColor(), kActiveFace);
         EXPECT_EQ(s.GetActivePropState(0)->GetThemeStyleName(), "Style1");
         EXPECT_EQ(s.GetInactivePropState(0)->GetText(), "Legend");
       }},
      {"page", "Page", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetFaceColorFlag(), 0); }},
      {"percent", "Percent",
       [](CDrawObj& s) {
         auto* state = Inactive<CPercentPropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->m_nRange, 1);
         EXPECT_EQ(state->m_bShowSymbol, 1);
       }},
      {"slider", "Slider", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetGraphicsMode(), 2); }},
      {"subpage", "Subpage", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetFaceColorFlag(), 2); }},
      {"text", "Text", [](CDrawObj& s) { EXPECT_EQ(s.GetInactivePropState(0)->GetText(), "Text"); }},
      {"line", "Line",
       [](CDrawObj& s) {
         ASSERT_NE(dynamic_cast<CLine*>(&s), nullptr);
         EXPECT_EQ(dynamic_cast<CLine&>(s).m_nLineThickness, 1);
       }},
      {"timer", "Timer",
       [](CDrawObj& s) {
         auto* state = Inactive<CTimePropState>(s);
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->m_nTimeFormat, 0);
         EXPECT_EQ(state->GetText(), "HH:MM:SS");  // a new timer shows its format
       }},
  };
  return kinds;
}

// What every style of the default theme holds.
void CheckCommonValues(CDrawObj& style, const char* record) {
  SCOPED_TRACE(record);
  EXPECT_TRUE(qv::themes::IsThemeObject(style));
  EXPECT_TRUE(qv::themes::IsDefaultStyle(style));
  EXPECT_EQ(style.m_strThemeStyle, "Style1");
  CDrawObjPropState* inactive = style.GetInactivePropState(0);
  ASSERT_NE(inactive, nullptr);
  EXPECT_EQ(inactive->GetThemeStyleName(), "Style1");
  EXPECT_EQ(inactive->GetFaceColor(), kInactiveFace);
  if (std::string(record) != "page" && std::string(record) != "subpage") {
    EXPECT_EQ(inactive->GetFrameColor(), kFrame);
  }
}

}  // namespace

TEST_F(ThemeStyleRecordTest, EachStoredRecordReadsIntoTheValuesItHolds) {
  std::map<std::string, std::unique_ptr<CTheme>> read;
  read["QV-3500"] = ReadTheme("QV-3500", ShippedThemeFile());
  read["VELKOR"] = ReadTheme("VELKOR", ThemeFile("VELKOR", kVelkorId, {StoredBytes("line"), StoredBytes("timer")}));
  EXPECT_EQ(read["QV-3500"]->GetStyleList()->GetCount(), static_cast<INT_PTR>(kShippedKinds.size()));
  EXPECT_TRUE(read["QV-3500"]->GetReadReport().empty());
  for (const KindValues& kind : Kinds()) {
    const std::string record = kind.record;
    CTheme& theme = *read[record == "line" || record == "timer" ? "VELKOR" : "QV-3500"];
    CDrawObj* style = theme.FindStyle(kind.typeName, "Style1");
    ASSERT_NE(style, nullptr) << record;
    CheckCommonValues(*style, kind.record);
    SCOPED_TRACE(record);
    kind.check(*style);
  }
}

// Each value of each stored record changed in turn: the record read and
// written again holds the changed value, so the reader took it (a reader
// that passed a field over would write the old value back).
TEST_F(ThemeStyleRecordTest, EveryValueOfEveryStoredRecordIsReadAndWrittenBack) {
  // Fields the writer writes anew: the versions (the program's build
  // number), the counts (an animation's frame count gives the number of
  // frame names that follow) and the text display's reserved word
  // (written 0); and the style names of the states, which take the style's
  // name once the theme is read.
  auto rewritten = [](const Field& f) {
    const std::string& n = f.name;
    return f.tag == 9 || f.tag == 24 || n == "theme type" || n.ends_with("count") || n == "file version" ||
           n == "archive version" || n == "reserved" || n == "theme style name";
  };
  std::vector<std::string> records = kShippedKinds;
  records.push_back("line");
  records.push_back("timer");
  int changed = 0;
  for (const std::string& name : records) {
    const bool velkor = name == "line" || name == "timer";
    const std::string panel = velkor ? "VELKOR" : "QV-3500";
    const int panelId = velkor ? kVelkorId : 100;
    const StoredRecord record = ReadStoredRecord(name);
    for (const Field& field : record.fields) {
      if (rewritten(field)) continue;
      std::vector<BYTE> bytes = record.bytes;
      // The first byte of the value: after the tag, after a string's
      // length; an empty string is left alone.
      size_t at = field.offset + (field.tag == -1 ? 0 : 4);
      if (field.text) {
        if (bytes[at] == 0) continue;
        ++at;
      }
      bytes[at] ^= 1;
      const std::vector<BYTE> file = ThemeFile(panel, panelId, {bytes});
      auto theme = std::make_unique<CTheme>();
      theme->SetProgramThemes(&themes);
      theme->SetPanelTypeName(panel.c_str());
      Load(file, [&](CArchive& ar) { theme->Serialize(ar); });
      EXPECT_TRUE(theme->GetReadReport().empty()) << name << ": " << field.name;
      const std::vector<BYTE> again = Store([&](CArchive& ar) { theme->Serialize(ar); });
      EXPECT_EQ(Hex(again), Hex(file)) << name << ": " << field.name;
      ++changed;
    }
  }
  EXPECT_GT(changed, 0);
}

// ---- Records of earlier versions -------------------------------------------------------

// The shipped theme as an earlier version of this program wrote it: the
// border, text and display styles with a second (active) state in their
// level, the date's states in the tagged form of their common part, and
// 6200 as every version. It reads whole and is written as this program
// writes the theme.
TEST_F(ThemeStyleRecordTest, TheEarlierShippedThemeReadsAndIsWrittenInTheCurrentLayout) {
  const std::string folder = std::string(QV_THEME_TEST_DATA) + "/earlier";
  CTheme theme;
  theme.SetProgramThemes(&themes);
  theme.SetPanelTypeName("QV-3500");
  theme.SetName("Standard");
  ASSERT_TRUE(theme.Load(CString(folder.c_str()))) << theme.GetLastError().GetString();
  EXPECT_TRUE(theme.GetReadReport().empty());
  EXPECT_EQ(theme.GetFileVersion(), 6200);
  for (const KindValues& kind : Kinds()) {
    if (std::string(kind.record) == "line" || std::string(kind.record) == "timer") continue;
    CDrawObj* style = theme.FindStyle(kind.typeName, "Style1");
    ASSERT_NE(style, nullptr) << kind.record;
    CheckCommonValues(*style, kind.record);
    SCOPED_TRACE(kind.record);
    kind.check(*style);
  }
  EXPECT_EQ(Hex(WrittenFile(theme)), Hex(ShippedThemeFile()));
}

// What an earlier version wrote for the kinds whose level it filled with
// both current states (a line, too, and a border whose face is not
// filled): each reads into an object of its kind's class with the looks
// of its inactive state, and the theme record stays in step.
TEST_F(ThemeStyleRecordTest, StylesThatEarlierVersionsWroteWithBothStatesRead) {
  for (const char* panel : {"QV-3500", "VELKOR"}) {
    CTheme earlier;
    earlier.SetProgramThemes(&themes);
    earlier.SetPanelTypeName(panel);
    earlier.SetName("Standard");
    earlier.SetDescription("Earlier");
    earlier.BuildObjectTypes();
    // The earlier writer: an object of the kind with its level of three
    // fields (count, inactive and active state).
    for (int type : {30, 32, 33, 35, 38, 39, 42, 43, 68}) {
      if (!earlier.IsObjectTypeSupported(type)) continue;
      auto* style = new CThemeKindObject(type);
      qv::themes::SetThemeObject(*style, TRUE);
      style->m_strThemeStyle = "Old";
      style->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, type));
      if (type == 30) style->GetInactivePropState(0)->SetFaceColorFlag(2);
      style->GetActivePropState(0)->SetFaceColor(RGB(9, 9, 9));
      earlier.AddStyleSorted(style);
    }
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { earlier.Serialize(ar); });
    CTheme read;
    read.SetProgramThemes(&themes);
    read.SetPanelTypeName(panel);
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetStyleList()->GetCount(), earlier.GetStyleList()->GetCount()) << panel;
    EXPECT_TRUE(read.GetReadReport().empty()) << panel;
    EXPECT_EQ(read.GetDescription(), "Earlier") << panel;
    CObList* styles = read.GetStyleList();
    for (POSITION pos = styles->GetHeadPosition(); pos;) {
      auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
      const int type = qv::themes::ThemeTypeOf(*style);
      SCOPED_TRACE(type);
      EXPECT_EQ(dynamic_cast<CThemeKindObject*>(style), nullptr);
      EXPECT_EQ(style->m_strThemeStyle, "Old");
      EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, type));
      if (auto* border = dynamic_cast<CBorder*>(style)) {
        EXPECT_EQ(border->GetFillMode(), 1);
      }
      if (auto* line = dynamic_cast<CLine*>(style)) {
        EXPECT_EQ(line->m_nLineThickness, 1);
      }
    }
  }
}

// ---- Another panel type ----------------------------------------------------------------

// QLT-5000's database entry lists no object kinds, and its projects hold
// objects of every kind: the shipped theme saved for it keeps every style.
TEST_F(ThemeStyleRecordTest, TheShippedThemeSavedForQlt5000KeepsEveryStyle) {
  const std::string library = File("library");
  fs::create_directories(library + "/QV-3500");
  fs::copy_file(std::string(QV_SOURCE_ROOT) + "/data/themes/QV-3500/Standard.thm", library + "/QV-3500/Standard.thm");
  CThemeLibrary service{themes};
  ASSERT_EQ(service.CopyTheme("Standard", "QV-3500", "Standard", "QLT-5000"), 1);
  CTheme saved;
  saved.SetProgramThemes(&themes);
  saved.SetPanelTypeName("QLT-5000");
  saved.SetName("Standard");
  ASSERT_TRUE(saved.Load()) << saved.GetLastError().GetString();
  std::vector<std::string> kinds;
  CObList* styles = saved.GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;)
    kinds.push_back(static_cast<CDrawObj*>(styles->GetNext(pos))->GetTypeName().GetString());
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"Animated Object", "Border", "Button", "Clock", "Date", "Digital Gauge", "Gauge",
                                      "Hex Gauge", "Image", "Legend", "Page", "Percent", "Slider", "Subpage", "Text"}));
  EXPECT_EQ(saved.GetPanelTypeName(), "QLT-5000");
}

// ---- The theme record in each of its forms ---------------------------------------------

// The theme files of tests/data/themes: one theme with one graphic, as this
// program writes it (current) and as each earlier version wrote it. The
// forms differ in the fixed fields the field count announces (nine from
// 3500, eight from 3203: no panel id, seven from 2400: no description
// either) and, before 2400, in counts of 0 for the theme and its graphic,
// with every field written.
struct ThemeForm {
  const char* file;
  int version;
  const char* description;  // what reading gives: empty when not stored
  int panelId;              // 0 when not stored
};

const std::vector<ThemeForm> kThemeForms = {
    {"current", 6202, "Two dots", 100},
    {"v3203", 3203, "Two dots", 0},
    {"v2400", 2400, "", 0},
    {"v2300", 2300, "Two dots", 100},
};

// The bytes of the field "image" of a stored record: the graphic's picture.
std::vector<BYTE> StoredPicture(const StoredRecord& record) {
  const auto image =
      std::find_if(record.fields.begin(), record.fields.end(), [](const Field& f) { return f.name == "image"; });
  if (image == record.fields.end()) return {};
  return std::vector<BYTE>(record.bytes.begin() + static_cast<std::ptrdiff_t>(image->offset),
                           record.bytes.begin() + static_cast<std::ptrdiff_t>(image->offset + image->size));
}

// Reads the record with the reader, which must take each of its bytes.
void LoadWhole(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  Load(bytes, [&](CArchive& ar) {
    read(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u) << "bytes the reader left";
  });
}

// The graphic of the stored theme records, as read.
void ExpectSmallGraphic(const CTheme& theme, int version, const std::vector<BYTE>& picture) {
  ASSERT_EQ(picture.size(), 78u);
  ASSERT_EQ(theme.GetGraphicList().GetCount(), 1);
  const auto* graphic = static_cast<const CThemeRes*>(theme.GetGraphicList().GetHead());
  EXPECT_EQ(graphic->GetFileVersion(), version);
  EXPECT_EQ(graphic->GetName(), "dot.bmp");
  EXPECT_EQ(graphic->GetTotalUseCount(), 1);
  EXPECT_EQ(graphic->GetColorOrder(), 1);
  EXPECT_EQ(graphic->GetBitsPerPixel(), 24);
  EXPECT_EQ(graphic->GetFormat(), 6);
  EXPECT_EQ(graphic->GetColors(), 0);
  EXPECT_EQ(graphic->GetFirstColor(), 0u);
  EXPECT_EQ(graphic->GetSecondColor(), 0u);
  ASSERT_NE(graphic->GetImage(), nullptr);
  EXPECT_EQ(Hex(graphic->GetImage()->GetData()), Hex(picture));
}

TEST_F(ThemeStyleRecordTest, EachThemeFormIsWrittenAsItsStoredRecord) {
  for (const ThemeForm& form : kThemeForms) {
    SCOPED_TRACE(form.file);
    qvtest::WriteAs(form.version);
    auto theme = SmallTheme();
    EXPECT_EQ(Hex(WrittenFile(*theme)), Hex(ReadStoredRecord(form.file, "themes").bytes));
  }
  qvtest::WriteAs(0);
}

TEST_F(ThemeStyleRecordTest, EachThemeFormReadsIntoTheValuesItHolds) {
  for (const ThemeForm& form : kThemeForms) {
    SCOPED_TRACE(form.file);
    const StoredRecord record = ReadStoredRecord(form.file, "themes");
    const std::vector<BYTE> picture = StoredPicture(record);

    // The record itself (a theme file's name is its file's, whatever it holds).
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName("QV-3500");
    LoadWhole(record.bytes, [&](CArchive& ar) { theme->Serialize(ar); });
    EXPECT_EQ(theme->GetFileVersion(), form.version);
    EXPECT_EQ(theme->GetPanelTypeName(), "QV-3500");
    EXPECT_EQ(theme->GetName(), "Small");
    EXPECT_EQ(theme->GetLayoutFile(), "dot.bmp");
    EXPECT_EQ(theme->GetStyleList()->GetCount(), 0);
    EXPECT_EQ(theme->GetDescription(), form.description);
    EXPECT_EQ(theme->GetPanelId(), form.panelId);
    ExpectSmallGraphic(*theme, form.version, picture);
  }
}

// The project theme manager's record in each of its forms
// (tests/data/themes/manager-*): the theme above nested whole, with the
// graphic counted for the project. From 3109 the record ends with the
// theme folder; from 2400 to 3108 it ends with the theme, and the theme
// then keeps the name it was stored with; before 2400 its count is 0 and
// every field follows.
struct ManagerForm {
  const char* file;
  int version;
  const char* themeName;  // the project theme's name once read into Lobby.qvp
};

const std::vector<ManagerForm> kManagerForms = {
    {"manager-current", 6202, "Small for Lobby"},
    {"manager-v2400", 2400, "Small"},
    {"manager-v2300", 2300, "Small for Lobby"},
};

TEST_F(ThemeStyleRecordTest, EachThemeManagerFormIsWrittenAsItsStoredRecord) {
  for (const ManagerForm& form : kManagerForms) {
    SCOPED_TRACE(form.file);
    qvtest::WriteAs(form.version);
    FakeProject project{themes};
    project.panelType = "QV-3500";
    project.manager->SetProjectTheme(SmallTheme(&project));
    project.manager->SetThemePath("");
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { project.manager->Serialize(ar); })),
              Hex(ReadStoredRecord(form.file, "themes").bytes));
    project.manager->ReleaseProjectTheme();
  }
  qvtest::WriteAs(0);
}

TEST_F(ThemeStyleRecordTest, EachThemeManagerFormReadsIntoTheValuesItHolds) {
  for (const ManagerForm& form : kManagerForms) {
    SCOPED_TRACE(form.file);
    const StoredRecord record = ReadStoredRecord(form.file, "themes");
    FakeProject project{themes};
    project.panelType = "QV-3500";
    LoadWhole(record.bytes, [&](CArchive& ar) { project.manager->Serialize(ar); });
    EXPECT_EQ(project.manager->GetFileVersion(), form.version);
    EXPECT_EQ(project.manager->GetThemePath(), "");
    ASSERT_TRUE(project.manager->HasProjectTheme());
    const CTheme& theme = *project.manager->GetProjectTheme();
    EXPECT_EQ(project.manager->GetProjectThemeName(), form.themeName);
    EXPECT_EQ(theme.GetName(), form.themeName);
    EXPECT_EQ(theme.GetFileVersion(), form.version);
    EXPECT_EQ(theme.GetPanelTypeName(), "QV-3500");
    EXPECT_EQ(theme.GetLayoutFile(), "dot.bmp");
    EXPECT_EQ(theme.GetDescription(), form.version >= 3203 || form.version < 2400 ? "Two dots" : "");
    ExpectSmallGraphic(theme, form.version, StoredPicture(record));
    project.manager->ReleaseProjectTheme();
  }
}
