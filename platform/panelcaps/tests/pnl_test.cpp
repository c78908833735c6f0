// The pnl calls, theme by theme, over the fixture database.
#include <cstring>
#include <fstream>

#include "pnl_support.h"
#include "qvtest/testsupport.h"

using pnltest::FixtureTest;
using pnltest::IntCase;
using pnltest::TextCase;

namespace {

// ---- identity and codes --------------------------------------------------------

TEST_F(FixtureTest, IdentityAndCodes) {
  // Each row makes its first column current before the call, so an empty name or a missing
  // argument asks that panel, while rows naming another one prove that the current one does not
  // leak into the answer. pnlCanSaveAs2ThisPanel takes the target first and the source second:
  // ("QV-3500", "NOPE") is the unknown source. TEST-ZKT13 shows inheritance field by field, with
  // its own code 13 beside an inherited compiler type 12.
  pnltest::RunInts({
      {"QV-3500", "panel code", [] { return pnlGetPanelCode(); }, 3},
      {"QV-3500", "compiler type", [] { return pnlGetCompilerType(); }, 1},
      {"QV-3500", "type number", [] { return pnlGetPanelType(""); }, 1},
      {"QV-3500", "panel id", [] { return pnlGetPanelID(); }, 144},
      {"QV-3500", "size type from the defaults", [] { return pnlGetPanelSizeType(); }, 2},
      {"VELKOR", "free size type", [] { return pnlGetPanelSizeType(); }, 1},
      {"ODN", "resolution-name size type", [] { return pnlGetPanelSizeTypeForPanel(""); }, 3},
      {"QV-3500", "code of another panel", [] { return pnlGetPanelCodeForPanel("ZDL-500"); }, 7},
      {"QV-3500", "compiler of another panel", [] { return pnlGetCompilerTypeForPanel("VELKOR"); }, 9},
      {"QV-3500", "id of another panel", [] { return pnlGetPanelIDForPanel("VELKOR"); }, 173},
      {"OPLU", "four-colour display", [] { return pnlGetCurrentDisplayType(); }, 15},
      {"TEST-ZKT13", "green display", [] { return pnlGetCurrentDisplayType(); }, 13},
      {"TEST-ZKT10", "white display", [] { return pnlGetCurrentDisplayType(); }, 14},
      {"TEST-ZKT13", "code overrides the inherited one", [] { return pnlGetPanelCode(); }, 13},
      {"TEST-ZKT13", "compiler inherited", [] { return pnlGetCompilerType(); }, 12},
      {"QV-3500", "valid name", [] { return pnlIsValidPanelType("QLT-5000"); }, TRUE},
      {"QV-3500", "names are case-sensitive", [] { return pnlIsValidPanelType("qlt-5000"); }, FALSE},
      {"QV-3500", "second validity list, default", [] { return pnlIsValidSBPanelType("ZDL-500"); }, TRUE},
      {"QV-3500", "second validity list, excluded", [] { return pnlIsValidSBPanelType("ZDL-600"); }, FALSE},
      {"QV-3500", "shown in target lists by default", [] { return pnlGetShowInTargetListForPanel("QV-3500"); }, TRUE},
      {"QV-3500", "hidden from target lists", [] { return pnlGetShowInTargetListForPanel("ZDL-500"); }, FALSE},
      {"QV-3500", "hidden, inherited", [] { return pnlGetShowInTargetListForPanel("ZDL-600"); }, FALSE},
      {"QV-3500", "target application version", [] { return pnlGetTargetAppVersion(""); }, 6000},
      {"QV-3500", "same panel saves as itself", [] { return pnlCanSaveAs2ThisPanel("QV-3500", "QV-3500"); }, 1},
      {"QV-3500", "same conversion group", [] { return pnlCanSaveAs2ThisPanel("QLT-5000", "QV-3500"); }, 1},
      {"QV-3500", "no conversion to a browser panel", [] { return pnlCanSaveAs2ThisPanel("TEST-BROWSER", "QV-3500"); },
       0},
      {"QV-3500", "no conversion from outside the group", [] { return pnlCanSaveAs2ThisPanel("QV-3500", "ZDL-500"); },
       0},
      {"QV-3500", "unknown source", [] { return pnlCanSaveAs2ThisPanel("QV-3500", "NOPE"); }, 0},
      {"TEST-SINGLE", "home version", [] { return pnlIsHomeVersion(); }, 1},
      {"QV-3500", "not a home version", [] { return pnlIsHomeVersion(); }, 0},
      {"QV-3500", "home version of a named panel", [] { return pnlPanelIsHomeVersion("TEST-SINGLE"); }, TRUE},
      {"TEST-REMOTE", "upload offered", [] { return pnlIsShowUpload(""); }, TRUE},
      {"QV-3500", "no upload", [] { return pnlIsShowUpload(""); }, FALSE},
  });

  // RunTexts fills the buffer with 'x' first, so an expected empty text means that the call wrote
  // the terminator itself, also when it fails. The rack row of QLT-5000 compares with PNL_OK
  // inside the lambda: its TRUE means that some error came back, without tying the test to one
  // code. The place of the size differs between calls; pnlGetPanelNameFromID takes it after the
  // id.
  pnltest::RunTexts({
      {"QV-3500", "current name", [](char* b, int n) { return pnlGetCurrentPanelType(b, n); }, PNL_OK, "QV-3500"},
      {"QV-3500", "rack of the current panel", [](char* b, int n) { return pnlGetRackNameForPanel(b, n); }, PNL_OK,
       "QV3500-RACK"},
      {"QV-3500", "rack of a named panel",
       [](char* b, int n) { return pnlGetRackNameForPanel(b, n, "TEST-PELIX-WEB"); }, PNL_OK, "PELIXUI_VELKOR-WEB"},
      {"QLT-5000", "no rack: an error and an empty name",
       [](char* b, int n) { return pnlGetRackNameForPanel(b, n) != PNL_OK; }, TRUE, ""},
      {"QV-3500", "name from id", [](char* b, int n) { return pnlGetPanelNameFromID(b, 173, n); }, TRUE, "VELKOR"},
      {"QV-3500", "unknown id", [](char* b, int n) { return pnlGetPanelNameFromID(b, 9999, n); }, FALSE, ""},
      {"QV-3500", "description", [](char* b, int n) { return pnlGetDescriptionForPanel(b, n, "QV-3500"); }, TRUE,
       "Desk panel, 640x480"},
      {"QV-3500", "equivalent type", [](char* b, int n) { return pnlGetProjEquType("TEST-SINGLE", b, n); }, TRUE,
       "QV-3500"},
      {"QV-3500", "database name", [](char* b, int n) { return pnlGetPanelDatabaseName(b, n); }, PNL_OK, "TESTDB"},
      {"TEST-REMOTE", "firmware prefix", [](char* b, int n) { return pnlGetFirmwarePrefix(b, n); }, TRUE, "RMT5"},
      {"TEST-REMOTE", "firmware notice", [](char* b, int n) { return pnlGetFirmwareVerMsg(b, n, ""); }, TRUE,
       "Firmware|Update the remote to firmware 2.0 or later."},
      {"QV-3500", "no firmware notice", [](char* b, int n) { return pnlGetFirmwareVerMsg(b, n, ""); }, FALSE, ""},
  });
}

// The rules the programs once keyed on panel names: reduced models, kept
// corner radius and page size, translucency taken as given, the panel type
// of new projects and former names.
TEST_F(FixtureTest, ModelRulesOfNamedPanels) {
  // Calls without an argument ask the panel in the first column, the others the one they name. The
  // page-size answer has three values: 0 for not kept, 1 for kept when the panel is the target,
  // and 2 for kept both as target and as source, so it must not be read as a plain yes or no.
  pnltest::RunInts({
      {"HMDX-10", "a reduced model", [] { return pnlIsReducedModel(); }, TRUE},
      {"QV-3500", "not a reduced model", [] { return pnlIsReducedModel(); }, FALSE},
      {"QV-3500", "a named reduced model", [] { return pnlIsReducedModel("HMDX-10"); }, TRUE},
      {"QV-3500", "an unknown panel is no reduced model", [] { return pnlIsReducedModel("NOPE"); }, FALSE},
      {"QLT-5000", "keeps the radius in every form", [] { return pnlGetKeepsCornerRadius(); }, 1},
      {"QV-3500", "the radius of another panel", [] { return pnlGetKeepsCornerRadius("ZRV-4DI"); }, 1},
      {"QV-3500", "the radius is not kept", [] { return pnlGetKeepsCornerRadius(); }, 0},
      {"QV-3500", "page size kept as a target", [] { return pnlGetKeepsPageSize("VELKOR"); }, 1},
      {"QV-3500", "page size kept as a target and a source", [] { return pnlGetKeepsPageSize("ZRV-4"); }, 2},
      {"QV-3500", "page size not kept", [] { return pnlGetKeepsPageSize("QLT-5000"); }, 0},
      {"ZRV-4DI", "translucency as given, inherited", [] { return pnlIsTranslucencyAsGiven(); }, TRUE},
      {"VELKOR", "translucency not as given", [] { return pnlIsTranslucencyAsGiven(); }, FALSE},
  });
  // The lookup goes from a former name to the present one and not back: "VARNIOWIFI" gives
  // "HMDX-10", while "HMDX-10" itself is no former name and gives FALSE. A null name is answered
  // like an unknown one, with FALSE and an empty buffer.
  pnltest::RunTexts({
      {"QV-3500", "the panel type of new projects", [](char* b, int n) { return pnlGetDefaultPanelType(b, n); }, PNL_OK,
       "QV-3500"},
      {"QV-3500", "a former name", [](char* b, int n) { return pnlGetRenamedPanelType("VARNIOWIFI", b, n); }, TRUE,
       "HMDX-10"},
      {"QV-3500", "a name that was never renamed",
       [](char* b, int n) { return pnlGetRenamedPanelType("HMDX-10", b, n); }, FALSE, ""},
      {"QV-3500", "no name", [](char* b, int n) { return pnlGetRenamedPanelType(nullptr, b, n); }, FALSE, ""},
  });
}

TEST_F(FixtureTest, CurrentPanelTypeIsOnePerProcess) {
  char buf[80];
  // Having no current panel is not an error for this call: it succeeds and hands back an empty
  // name. A caller has to look at the text to tell the two states apart.
  EXPECT_EQ(pnlGetCurrentPanelType(buf, sizeof(buf)), PNL_OK);
  EXPECT_STREQ(buf, "") << "nothing is current at start";
  EXPECT_EQ(pnlGetPanelCode(), 0);
  // -1 means that there is no panel to answer for. It differs from 0, which a current panel such
  // as QV-3500 gives when it is not a home version, so the result cannot be tested as a truth
  // value.
  EXPECT_EQ(pnlIsHomeVersion(), -1);

  // An unknown name, an empty one and null are refused with the same code. The empty name, which
  // stands for the current panel in many other calls, cannot be used here to clear the current
  // panel.
  EXPECT_EQ(pnlSetCurrentPanelType("NOPE"), PNL_ERR_UNKNOWN_PANEL);
  EXPECT_EQ(pnlSetCurrentPanelType(""), PNL_ERR_UNKNOWN_PANEL);
  EXPECT_EQ(pnlSetCurrentPanelType(nullptr), PNL_ERR_UNKNOWN_PANEL);
  // The size of 80 does not help: a null buffer is refused before anything is written.
  EXPECT_EQ(pnlGetCurrentPanelType(nullptr, 80), PNL_ERR_BUFFER);

  Use("QLT-5000");
  // Ask about another type the way callers do: save, set, restore.
  ASSERT_EQ(pnlGetCurrentPanelType(buf, sizeof(buf)), PNL_OK);
  // From here to the restoring call buf holds the saved name, so it must not serve as the buffer
  // of another call in between.
  Use("ZDL-500");
  EXPECT_EQ(pnlGetPanelCode(), 7);
  ASSERT_EQ(pnlSetCurrentPanelType(buf), PNL_OK);
  // Code 4 belongs to QLT-5000 and 7 to ZDL-500, so this shows that the saved name brought the
  // first panel back.
  EXPECT_EQ(pnlGetPanelCode(), 4);

  // A failed switch leaves the current type as it was.
  EXPECT_NE(pnlSetCurrentPanelType("NOPE"), PNL_OK);
  // 11 is the compiler type of QLT-5000, the panel that was current before the refused switch.
  EXPECT_EQ(pnlGetCompilerType(), 11);

  // Names are cut to the caller's buffer.
  char small[5];
  // Five bytes hold four characters and the terminator, so "QLT-5000" is cut to "QLT-". The result
  // is still PNL_OK: a cut name is not reported, and a caller that goes on to use the name must
  // offer enough room.
  EXPECT_EQ(pnlGetCurrentPanelType(small, sizeof(small)), PNL_OK);
  EXPECT_STREQ(small, "QLT-");
}

TEST_F(FixtureTest, PanelTypeListInDatabaseOrder) {
  char buf[80];
  std::vector<std::string> names;
  // The walk ends on a result other than PNL_OK or on an empty name. The position is kept by the
  // library between calls, which is why the next call takes nothing but the buffer.
  for (int rc = pnlGetFirstPanelType(buf, sizeof(buf)); rc == PNL_OK && buf[0];
       rc = pnlGetNextPanelType(buf, sizeof(buf))) {
    names.emplace_back(buf);
  }
  // Every panel of the fixture, in the database's order.
  const std::vector<std::string> expected = {"QV-3500",
                                             "QLT-5000",
                                             "HMDX-10",
                                             "VELKOR",
                                             "ZRV-4",
                                             "ZRV-4DI",
                                             "ODN",
                                             "ZDL-500",
                                             "ZDL-600",
                                             "TEST-REMOTE",
                                             "TEST-SINGLE",
                                             "TEST-BROWSER",
                                             "OPLU",
                                             "TEST-ZKT13",
                                             "TEST-ZKT10",
                                             "ZDLX-2",
                                             "ZLT-1000C",
                                             "TEST-ZLT16",
                                             "TEST-GRN",
                                             "TEST-GRN-DISPLAY",
                                             "TEST-GRN-PRECOMPILED",
                                             "TEST-PELIX",
                                             "TEST-PELIX-WEB",
                                             "Norvane App",
                                             "TEST-CODE12",
                                             "TEST-EFFECT7"};
  // Compares names, order and count at once, so adding, removing or moving a panel in the fixture
  // requires the same change in the list above.
  EXPECT_EQ(names, expected);
  // Asked once more after the loop has already met the end: the walk stays at its end and does not
  // begin again by itself.
  EXPECT_EQ(pnlGetNextPanelType(buf, sizeof(buf)), PNL_ERR_END_OF_LIST);
  // The buffer still held "TEST-EFFECT7" or was already empty from the loop; either way the end of
  // the list leaves it empty.
  EXPECT_STREQ(buf, "");
  // First starts over.
  EXPECT_EQ(pnlGetFirstPanelType(buf, sizeof(buf)), PNL_OK);
  EXPECT_STREQ(buf, "QV-3500");
}

TEST_F(FixtureTest, PanelFieldsAsTaggedValues) {
  // One record is reused for all queries. The tag vt set by each call tells which member to read:
  // lVal for numbers and flags, strVal for text.
  PNLVARIANT v;
  ASSERT_TRUE(pnlGetPanelField("code", &v, "QV-3500"));
  EXPECT_EQ(v.vt, PNL_VT_I4);
  EXPECT_EQ(v.lVal, 3);
  ASSERT_TRUE(pnlGetPanelField("logic", &v, "QV-3500"));
  // A flag has a tag of its own but is read from lVal like a number, with 1 for true.
  EXPECT_EQ(v.vt, PNL_VT_BOOL);
  EXPECT_EQ(v.lVal, 1);
  ASSERT_TRUE(pnlGetPanelField("rack", &v, "QV-3500"));
  EXPECT_EQ(v.vt, PNL_VT_BSTR);
  EXPECT_STREQ(v.strVal, "QV3500-RACK");
  // An unknown field and, in the next check, an unknown panel both give FALSE, so the result alone
  // does not say which of the two names was wrong.
  EXPECT_FALSE(pnlGetPanelField("nosuchfield", &v, "QV-3500"));
  EXPECT_FALSE(pnlGetPanelField("code", &v, "NOPE"));

  // The walk: "name" first, then the fields in database order; a small
  // buffer answers the length needed and does not advance.
  char name[4];
  // Four bytes cannot hold "name" with its terminator, so the call answers the five bytes needed.
  // The same 5 comes back when the buffer is large enough; a caller has to compare the answer with
  // its own buffer size to know whether the text arrived.
  EXPECT_EQ(pnlGetPanelFirstField(name, sizeof(name), &v, "ZRV-4DI"), 5);  // "name" + NUL
  char big[255];
  EXPECT_EQ(pnlGetPanelFirstField(big, sizeof(big), &v, "ZRV-4DI"), 5);
  EXPECT_STREQ(big, "name");
  EXPECT_STREQ(v.strVal, "ZRV-4DI");
  std::vector<std::string> fields;
  std::vector<long> values;
  // The next call names no panel: it goes on with the one given to the first call, here ZRV-4DI
  // although nothing is current. The name field was consumed by the first call and is therefore
  // not among the collected fields. A result of 0 ends the walk.
  while (pnlGetPanelNextField(big, sizeof(big), &v) > 0) {
    fields.emplace_back(big);
    // Stored for each field whatever its tag, so that fields and values share their indexes. The
    // check of "id" below relies on that; entries of text fields are not looked at.
    values.push_back(v.lVal);
  }
  // Inherited fields keep their place; overridden ones take the new value.
  ASSERT_GE(fields.size(), 4u);
  EXPECT_EQ(fields[0], "code");
  EXPECT_NE(std::find(fields.begin(), fields.end(), "effecttype"), fields.end());
  auto id = std::find(fields.begin(), fields.end(), "id");
  ASSERT_NE(id, fields.end());
  // The distance from the start of fields is the index of "id", and the same index in values holds
  // the number that came with it.
  EXPECT_EQ(values[static_cast<size_t>(id - fields.begin())], 151);
  // A walk that has ended keeps answering 0.
  EXPECT_EQ(pnlGetPanelNextField(big, sizeof(big), &v), 0);
}

// ---- joins -------------------------------------------------------------------------

TEST_F(FixtureTest, JoinRangesAndNames) {
  // The kind numbers differ between the calls. pnlIsReservedJoin takes 1 for digital and 3 for
  // serial and refuses 0, while the keyboard calls take 0 for digital and 2 for serial. A join is
  // therefore looked up with the numbering of the call in hand: 18001 is a keyboard join for kind
  // 0 and none for kind 2. Name lookups answer 0 when nothing matches, so 0 is never a join here;
  // QV-3500 counts its joins from 1.
  pnltest::RunInts({
      {"QV-3500", "min digital", [] { return pnlGetMinDigitalJoin(); }, 1},
      {"QV-3500", "max digital", [] { return pnlGetMaxDigitalJoin(); }, 4000},
      {"QV-3500", "max analog", [] { return pnlGetMaxAnalogJoin(); }, 4000},
      {"QV-3500", "min serial", [] { return pnlGetMinSerialJoin(); }, 1},
      {"QV-3500", "max serial", [] { return pnlGetMaxSerialJoin(); }, 500},
      {"OPLU", "a panel with a join minimum", [] { return pnlGetMinDigitalJoin(); }, 10},
      {"OPLU", "no analog joins", [] { return pnlGetMaxAnalogJoin(); }, 0},
      {"TEST-ZKT10", "own range replaces the inherited one", [] { return pnlGetMaxDigitalJoin(); }, 100},
      {"VELKOR", "full range", [] { return pnlGetMaxSerialJoin(); }, 65535},
      {"QV-3500", "join of a name", [] { return pnlGetJoinValue("System Sound Mute"); }, 17902},
      {"QV-3500", "analog join of a name", [] { return pnlGetJoinValue("Backlight Level"); }, 17100},
      {"QV-3500", "not a join name", [] { return pnlGetJoinValue("1234"); }, 0},
      {"QLT-5000", "no names on this panel", [] { return pnlGetJoinValue("System Sound Mute"); }, 0},
      {"QV-3500", "reserved digital (kind 1)", [] { return pnlIsReservedJoin(17500, 1); }, TRUE},
      {"QV-3500", "reserved serial (kind 3)", [] { return pnlIsReservedJoin(17000, 3); }, TRUE},
      {"QV-3500", "outside the reserved range", [] { return pnlIsReservedJoin(16999, 1); }, FALSE},
      {"QV-3500", "bad kind", [] { return pnlIsReservedJoin(17500, 0); }, FALSE},
      {"QV-3500", "keyboard join (kind 0)", [] { return pnlIsKeyboardJoin(18001, 0); }, TRUE},
      {"QV-3500", "keyboard serial join (kind 2)", [] { return pnlIsKeyboardJoin(18003, 2); }, TRUE},
      {"QV-3500", "digital keyboard join asked as serial", [] { return pnlIsKeyboardJoin(18001, 2); }, FALSE},
      {"QV-3500", "keyboard join value", [] { return pnlGetKeyboardJoinValue("Keyboard Clear", 0); }, 18002},
      {"QV-3500", "keyboard name of another category", [] { return pnlGetKeyboardJoinValue("Keyboard Clear", 2); }, 0},
      {"HMDX-10", "reserved analog flag", [] { return pnlGetResAnalogFlag(17001); }, 2},
      {"HMDX-10", "not reserved analog", [] { return pnlGetResAnalogFlag(17100); }, 0},
      {"QV-3500", "feedback from the defaults", [] { return pnlGetFeedbackType(); }, 2},
      {"QV-3500", "feedback of a named panel", [] { return pnlGetFeedbackTypeForPanel("VELKOR"); }, 2},
  });

  // These calls number the kinds 0 digital, 1 analog and 2 serial; 3 is out of range and gives
  // FALSE with an empty text. An analog range is returned as minimum and maximum with a semicolon
  // between them. Joins 17001 and 17050 show that ranges may overlap: where more than one covers a
  // join, the narrowest decides, so 17050 gets "-100;100" while 17001 keeps "0;100".
  pnltest::RunTexts({
      {"QV-3500", "digital name (kind 0)", [](char* b, int n) { return pnlGetJoinDescription(b, n, 17901, 0); }, TRUE,
       "System Sound Feedback"},
      {"QV-3500", "analog name (kind 1)", [](char* b, int n) { return pnlGetJoinDescription(b, n, 17100, 1); }, TRUE,
       "Backlight Level"},
      {"QV-3500", "serial name (kind 2)", [](char* b, int n) { return pnlGetJoinDescription(b, n, 17200, 2); }, TRUE,
       "Panel Name"},
      {"QV-3500", "no name: empty text", [](char* b, int n) { return pnlGetJoinDescription(b, n, 5, 0); }, FALSE, ""},
      {"QV-3500", "kind out of range", [](char* b, int n) { return pnlGetJoinDescription(b, n, 17901, 3); }, FALSE, ""},
      {"QLT-5000", "names of a named panel",
       [](char* b, int n) { return pnlGetJoinDescriptionForPanel("QV-3500", b, n, 17902, 0); }, TRUE,
       "System Sound Mute"},
      {"QV-3500", "keyboard join name", [](char* b, int n) { return pnlGetKeyboardJoinDescription(b, n, 18003, 2); },
       TRUE, "Keyboard Text"},
      {"HMDX-10", "reserved analog range", [](char* b, int n) { return pnlGetResAnalogValue(17001, b, n); }, TRUE,
       "0;100"},
      {"HMDX-10", "the narrowest range wins", [](char* b, int n) { return pnlGetResAnalogValue(17050, b, n); }, TRUE,
       "-100;100"},
      {"HMDX-10", "no range", [](char* b, int n) { return pnlGetResAnalogValue(16000, b, n); }, FALSE, ""},
  });
}

TEST_F(FixtureTest, JoinEnumerations) {
  Use("QV-3500");
  char buf[100];
  std::vector<std::string> digital;
  // Here a nonzero answer means that a name was written and zero ends the walk. The keyboard walk
  // further down reports its end differently.
  for (BOOL ok = pnlGetFirstDigitalJoinDescription(buf, sizeof(buf)); ok;
       ok = pnlGetNextDigitalJoinDescription(buf, sizeof(buf))) {
    digital.emplace_back(buf);
  }
  EXPECT_EQ(digital, (std::vector<std::string>{"System Sound Feedback", "System Sound Mute"}));
  EXPECT_TRUE(pnlGetFirstAnalogJoinDescription(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "Backlight Level");
  // The only analog name was delivered by the first call, so the walk is over at its second step.
  EXPECT_FALSE(pnlGetNextAnalogJoinDescription(buf, sizeof(buf)));
  EXPECT_TRUE(pnlGetFirstSerialJoinDescription(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "Panel Name");

  // Keyboard joins: 1 per entry, -1 at the end.
  std::vector<std::string> keys;
  // The loop compares with 1 because the end is reported as -1, which counts as true in a plain
  // condition and would keep the loop running. The kind has to be given to each call, unlike in
  // the walks above.
  for (int rc = pnlGetFirstKeyboardJoin(buf, 80, 0); rc == 1; rc = pnlGetNextKeyboardJoin(buf, 80, 0)) {
    keys.emplace_back(buf);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Keyboard Enter", "Keyboard Clear"}));
  EXPECT_EQ(pnlGetFirstKeyboardJoin(buf, 80, 2), 1);
  EXPECT_STREQ(buf, "Keyboard Text");
  EXPECT_EQ(pnlGetNextKeyboardJoin(buf, 80, 2), -1);
  // There are no keyboard joins of kind 1, so already the first call reports the end.
  EXPECT_EQ(pnlGetFirstKeyboardJoin(buf, 80, 1), -1);

  Use("QLT-5000");
  // On a panel without join names the first call itself fails. The buffer still held a keyboard
  // name or other old text, and the call empties it.
  EXPECT_FALSE(pnlGetFirstDigitalJoinDescription(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "");
}

// ---- pages and sizes ---------------------------------------------------------------

TEST_F(FixtureTest, PageSizesPacked) {
  Use("QLT-5000");
  // Width in the low 16 bits and height in the high ones: 800 | (600 << 16) is 39322400. A caller
  // takes the parts out again with a mask of 0xFFFF and a shift by 16.
  EXPECT_EQ(pnlGetMaxPageSize(), 800u | (600u << 16));
  EXPECT_EQ(pnlGetNextMaxPageSize(), 1024u | (768u << 16));
  EXPECT_EQ(pnlGetNextMaxPageSize(), 0u);
  // Asking again after the end gives 0 once more; the walk does not wrap round to the first size.
  EXPECT_EQ(pnlGetNextMaxPageSize(), 0u);
  EXPECT_EQ(pnlGetMaxPageSize(), 800u | (600u << 16)) << "the first call starts over";

  // Names a panel other than the current QLT-5000. Its list has a single size, so the next call
  // with the same name answers 0.
  EXPECT_EQ(pnlGetMaxPageSizeForPanel("ZDL-500"), 240u | (320u << 16));
  EXPECT_EQ(pnlGetNextMaxPageSizeForPanel("ZDL-500"), 0u);
  // An empty name stands for the current panel, and the two calls walk the same sizes as the calls
  // without a name.
  EXPECT_EQ(pnlGetMaxPageSizeForPanel(""), 800u | (600u << 16));
  EXPECT_EQ(pnlGetNextMaxPageSizeForPanel(""), 1024u | (768u << 16));
  // An unknown panel answers like one whose list is empty.
  EXPECT_EQ(pnlGetMaxPageSizeForPanel("NOPE"), 0u);

  EXPECT_FALSE(pnlAllowChangePageSize());
  // QLT-5000 is still current and refuses the change, so these two answers must come from the
  // named panels.
  EXPECT_TRUE(pnlAllowChangePageSizeForPanel("VELKOR"));
  EXPECT_TRUE(pnlAllowChangePageSizeForPanel("ZRV-4DI"));
}

TEST_F(FixtureTest, ResolutionsRatesAndClipPositions) {
  Use("VELKOR");
  char buf[100];
  // A resolution may be listed by a name or by its size: "1080p" is a name, "1280x720" the size
  // itself. pnlGetRealPageSize turns the name into numbers.
  ASSERT_TRUE(pnlGetFirstResolution(buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "1080p");
  ASSERT_TRUE(pnlGetNextResolution(buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "1280x720");
  EXPECT_FALSE(pnlGetNextResolution(buf, sizeof(buf), ""));

  EXPECT_TRUE(pnlGetRealPageSize("1080p", buf, sizeof(buf)));
  EXPECT_STREQ(buf, "1920x1080");
  EXPECT_FALSE(pnlGetRealPageSize("720i", buf, sizeof(buf)));
  EXPECT_TRUE(pnlGetRefreshRate("1080p", buf, sizeof(buf)));
  // Rates come as one text with semicolons between them, in the order that the joint index below
  // counts them.
  EXPECT_STREQ(buf, "60;50");
  EXPECT_TRUE(pnlGetRefreshRate("1920x1080", buf, sizeof(buf))) << "a resolution also by its size";

  // Joint index over every (resolution, rate) pair, from 1.
  EXPECT_EQ(pnlGetRefreshRateIndex("1920x1080", "60", ""), 1);
  // 1080p contributes the rates 60 and 50 as pairs 1 and 2, and 1280x720 has 60 as pair 3. The
  // numbering runs on from one resolution to the next, so adding a rate to the first one would
  // move the pairs of the second.
  EXPECT_EQ(pnlGetRefreshRateIndex("1920x1080", "50", ""), 2);
  EXPECT_EQ(pnlGetRefreshRateIndex("1280x720", "60", ""), 3);
  // 1280x720 does not offer 50, and a pair that does not exist gives 0. That is why the numbering
  // starts at 1.
  EXPECT_EQ(pnlGetRefreshRateIndex("1280x720", "50", ""), 0);
  char res[50];
  char rate[50];
  // The way back from index to pair returns the listed name "1080p", although the index was asked
  // for with "1920x1080". The call takes no buffer sizes, so both buffers must be roomy enough for
  // the texts.
  ASSERT_TRUE(pnlGetResolutionAndRateFromIndex(2, res, rate));
  EXPECT_STREQ(res, "1080p");
  EXPECT_STREQ(rate, "50");
  EXPECT_FALSE(pnlGetResolutionAndRateFromIndex(4, res, rate));
  // 0, the answer for a missing pair, is refused here too, so the result of a failed search can be
  // passed on without turning into a resolution.
  EXPECT_FALSE(pnlGetResolutionAndRateFromIndex(0, res, rate));

  ASSERT_TRUE(pnlGetFirstClipPosition(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "Full Screen");
  // The last argument is the position to read, counted from 0, so position 2 is reached without
  // asking for 1 first. The list has three entries, and 3 is past its end.
  ASSERT_TRUE(pnlGetNextClipPosition(buf, sizeof(buf), 2));
  EXPECT_STREQ(buf, "Top Left");
  EXPECT_FALSE(pnlGetNextClipPosition(buf, sizeof(buf), 3));
  // The number is the value of the entry and not a step of the walk, and the call takes no buffer
  // size. pnlGetClipPositionValue is the way back from text to value.
  EXPECT_TRUE(pnlGetClipPosition(1, buf));
  EXPECT_STREQ(buf, "Center");
  EXPECT_EQ(pnlGetClipPositionValue("Top Left"), 2);
  // -1 and not 0 marks an unknown name, because the values leave 0 free for a real position.
  EXPECT_EQ(pnlGetClipPositionValue("Nowhere"), -1);

  Use("QV-3500");
  EXPECT_FALSE(pnlGetFirstResolution(buf, sizeof(buf), ""));
  EXPECT_FALSE(pnlGetFirstClipPosition(buf, sizeof(buf)));
  // QV-3500 has no resolutions of its own, as the check before shows, so the text must come from
  // the panel named in the call.
  EXPECT_TRUE(pnlGetFirstResolution(buf, sizeof(buf), "ODN")) << "a named panel's list";
  EXPECT_STREQ(buf, "XGA");
}

TEST_F(FixtureTest, SpecialPagesAndTemplates) {
  // Layout indexes count from 1 through the page layouts and then on through the subpage layouts:
  // "Full Page" is 1, "Split" 2 and "Popup" 3, with 0 for an unknown name. Mind the two uses of
  // -1: for list items it means unlimited, for the page count of index 9 it means that there is no
  // such layout.
  pnltest::RunInts({
      {"QLT-5000", "page groups with indicator", [] { return pnlGetPageGroupType(""); }, 1},
      {"QV-3500", "no page groups", [] { return pnlGetPageGroupType(""); }, 0},
      {"QLT-5000", "popups", [] { return pnlGetPopupWindows(); }, TRUE},
      {"QV-3500", "popups of a named panel", [] { return pnlGetPopupWindowsForPanel("QLT-5000"); }, TRUE},
      {"QLT-5000", "popup size divisor", [] { return pnlGetPopupWindowSize(""); }, 2},
      {"QLT-5000", "subpage references in popups", [] { return pnlIsPopupWinAllowSubref(""); }, TRUE},
      {"QLT-5000", "system bar", [] { return pnlHasSystemBar(); }, TRUE},
      {"QV-3500", "no system bar", [] { return pnlHasSystemBarForPanel(""); }, FALSE},
      {"QLT-5000", "page title is 1", [] { return pnlHasPageTitle(); }, 1},
      {"VELKOR", "window layouts", [] { return pnlGetWinLayout(""); }, TRUE},
      {"QV-3500", "layout index from 1", [] { return pnlGetPagelayoutIndex("Split", ""); }, 2},
      {"QV-3500", "subpage layouts follow the page layouts", [] { return pnlGetPagelayoutIndex("Popup", ""); }, 3},
      {"QV-3500", "no such layout", [] { return pnlGetPagelayoutIndex("Nope", ""); }, 0},
      {"QV-3500", "single-page layout", [] { return pnlGetMaxPages(1, ""); }, 1},
      {"QV-3500", "max pages", [] { return pnlGetMaxPages(2, ""); }, 4},
      {"QV-3500", "list items unlimited", [] { return pnlGetMaxListItem(1, ""); }, -1},
      {"QV-3500", "list items", [] { return pnlGetMaxListItem(2, ""); }, 60},
      {"QV-3500", "layout index out of range", [] { return pnlGetMaxPages(9, ""); }, -1},
  });

  // Two ways of counting layouts meet here. pnlGetPagelayout counts from 0 within one kind, so
  // "Popup" is entry 0 of kind 21. The calls taking an index count from 1 over both kinds, where
  // the same layout is 3 and answers "popup.bmp". The page template's last argument may be empty,
  // a panel or a template name, and "Welcome" is answered although it is no panel.
  pnltest::RunTexts({
      {"QLT-5000", "system-bar template", [](char* b, int n) { return pnlGetSystemBarTemplateName(b, n); }, TRUE,
       "Templates\\SystemBar5000.qvt"},
      {"QV-3500", "template of a named panel",
       [](char* b, int n) { return pnlGetSystemBarTemplateNameForPanel("QLT-5000", b, n); }, TRUE,
       "Templates\\SystemBar5000.qvt"},
      {"QV-3500", "no template", [](char* b, int n) { return pnlGetSystemBarTemplateName(b, n); }, FALSE, ""},
      {"QLT-5000", "docking template", [](char* b, int n) { return pnlGetDSWTemplateName(b, n); }, TRUE,
       "Templates\\Dock5000.qvt"},
      {"QV-3500", "docking template of a named panel",
       [](char* b, int n) { return pnlGetDSWTemplateNameForPanel("QLT-5000", b, n); }, TRUE, "Templates\\Dock5000.qvt"},
      {"QV-3500", "page template of the current panel", [](char* b, int n) { return pnlGetPageTemplate(b, n, ""); },
       TRUE, "Desk.qvt:Main|Setup"},
      {"QLT-5000", "page template of a named panel", [](char* b, int n) { return pnlGetPageTemplate(b, n, "QV-3500"); },
       TRUE, "Desk.qvt:Main|Setup"},
      {"QV-3500", "page template by template name", [](char* b, int n) { return pnlGetPageTemplate(b, n, "Welcome"); },
       TRUE, "Welcome.qvt:Start"},
      {"QLT-5000", "no page template", [](char* b, int n) { return pnlGetPageTemplate(b, n, ""); }, FALSE, ""},
      {"QV-3500", "first page layout (kind 22)", [](char* b, int n) { return pnlGetPagelayout(b, n, 0, 22, ""); }, 1,
       "Full Page"},
      {"QV-3500", "first subpage layout (kind 21)", [](char* b, int n) { return pnlGetPagelayout(b, n, 0, 21, ""); }, 1,
       "Popup"},
      {"QV-3500", "past the layouts", [](char* b, int n) { return pnlGetPagelayout(b, n, 2, 22, ""); }, 0, ""},
      {"QV-3500", "layout name from index", [](char* b, int n) { return pnlGetPagelayoutFromIndex(b, n, 2, ""); }, TRUE,
       "Split"},
      {"QV-3500", "layout description", [](char* b, int n) { return pnlGetPagelayoutDescription(b, n, 1, ""); }, TRUE,
       "One page filling the screen"},
      {"QV-3500", "layout picture", [](char* b, int n) { return pnlGetPagelayoutImageName(b, n, 3, ""); }, TRUE,
       "popup.bmp"},
      {"QV-3500", "layout subpages", [](char* b, int n) { return pnlGetPagelayoutSubpages(b, n, "Split", ""); }, TRUE,
       "Left;Right"},
      {"QV-3500", "layout without subpages",
       [](char* b, int n) { return pnlGetPagelayoutSubpages(b, n, "Full Page", ""); }, FALSE, ""},
      {"QV-3500", "theme", [](char* b, int n) { return pnlGetTheme(b, n, ""); }, TRUE, "Classic"},
  });
}

TEST_F(FixtureTest, BuiltInObjectsOfThePageTemplate) {
  Use("QV-3500");
  CompileBuiltInObjData data;
  // Fills parallel arrays: entry i of each array belongs to the same object, and the entries below
  // count are the ones in use. That is why the checks mix indexes 0 and 1 over several arrays.
  ASSERT_TRUE(pnlGetCompileBuiltInObjData(&data, ""));
  ASSERT_EQ(data.count, 2);
  EXPECT_STREQ(data.names[1], "Setup");
  EXPECT_STREQ(data.geometries[1], "40;0;100;80");
  EXPECT_STREQ(data.texts[0], "Banner");
  EXPECT_EQ(data.types[0], 10);
  EXPECT_EQ(data.joins[1], 22);
  EXPECT_EQ(data.extra2[1], 2);
  Use("QLT-5000");
  EXPECT_FALSE(pnlGetCompileBuiltInObjData(&data, ""));
  // The record still held the two objects of QV-3500. A caller that ignores the result and loops
  // up to count therefore does not see the objects of the panel asked before.
  EXPECT_EQ(data.count, 0) << "the record is cleared";
  EXPECT_FALSE(pnlGetCompileBuiltInObjData(nullptr, ""));
}

TEST_F(FixtureTest, PadAreasAndCommunication) {
  Use("ODN");
  // The answer is a number and not a plain yes. It is not the count of pad types either, since two
  // are listed below; 0 means no pad area.
  EXPECT_EQ(pnlHasPadArea(""), 3);
  char buf[50];
  std::vector<std::string> pads;
  for (BOOL ok = pnlGetFirstPadType(buf, sizeof(buf)); ok; ok = pnlGetNextPadType(buf, sizeof(buf)))
    pads.emplace_back(buf);
  EXPECT_EQ(pads, (std::vector<std::string>{"Pad A", "Pad B"}));
  // Pad types are numbered from 1: "Pad A" has the value 1 and "Pad B" is type 2. Unknown pads
  // give -1.
  EXPECT_TRUE(pnlGetPadType(2, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "Pad B");
  EXPECT_EQ(pnlGetPadAnalogValue("Pad A"), 1);
  EXPECT_EQ(pnlGetPadAnalogValue("Pad Z"), -1);

  std::vector<std::string> comms;
  // The buffer comes before the pad name, and the size last. Each pad has its own list of methods,
  // so the pad is repeated in each step of the walk.
  for (BOOL ok = pnlGetFirstComm(buf, "Pad A", sizeof(buf)); ok; ok = pnlGetNextComm(buf, "Pad A", sizeof(buf))) {
    comms.emplace_back(buf);
  }
  EXPECT_EQ(comms, (std::vector<std::string>{"Serial", "TCP/IP"}));
  // Communication methods count from 0, unlike the pads, so 1 is the second method of "Pad A".
  EXPECT_TRUE(pnlGetCommType(1, "Pad A", buf, sizeof(buf)));
  EXPECT_STREQ(buf, "TCP/IP");
  EXPECT_FALSE(pnlGetCommType(1, "Pad B", buf, sizeof(buf)));
  EXPECT_EQ(pnlGetCommIndex("TCP/IP", "Pad A"), 1);
  // "Serial" exists on "Pad A", but the search covers the pad that is named, and "Pad B" does not
  // offer it. Since 0 is a valid index, the miss is -1.
  EXPECT_EQ(pnlGetCommIndex("Serial", "Pad B"), -1);
  // Which 0 = uses a serial join, 1 = uses a device id; -1 = no answer.
  EXPECT_EQ(pnlGetPadareaCommProp("Serial", "Pad A", 0), 1);
  // A 0 is a real answer: the method exists on this pad and does not use a device id. A caller has
  // to keep it apart from the -1 of the checks below.
  EXPECT_EQ(pnlGetPadareaCommProp("Serial", "Pad A", 1), 0);
  EXPECT_EQ(pnlGetPadareaCommProp("TCP/IP", "Pad B", 1), 1);
  EXPECT_EQ(pnlGetPadareaCommProp("Serial", "Pad B", 0), -1) << "method not offered by that pad";
  // The method is offered by this pad, but 2 is neither of the two questions that the last
  // argument can ask.
  EXPECT_EQ(pnlGetPadareaCommProp("Serial", "Pad A", 2), -1);

  Use("QV-3500");
  EXPECT_EQ(pnlHasPadArea(""), 0);
  EXPECT_FALSE(pnlGetFirstPadType(buf, sizeof(buf)));
}

TEST_F(FixtureTest, PointersRemoteOperationsAndAppPanels) {
  Use("ODN");
  char buf[100];
  // The pointer calls take no size, so the buffer must be large enough for the longest name in the
  // database.
  EXPECT_TRUE(pnlGetFirstMousePointerName(buf));
  EXPECT_STREQ(buf, "Arrow");
  EXPECT_TRUE(pnlGetNextMousePointerName(buf));
  EXPECT_STREQ(buf, "Hand");
  // Reads the pointer by its value and leaves out the walk: "Hand" is 1 and "None" is 2.
  EXPECT_TRUE(pnlGetMousePointerName(2, buf));
  EXPECT_STREQ(buf, "None");
  EXPECT_EQ(pnlGetMousePointerValue("Hand"), 1);

  // The third argument is the position in the list, the result whether there is one. Position 1
  // holds "Power On", and position 2 is past the end.
  EXPECT_EQ(pnlGetRemoteOperationName(buf, sizeof(buf), 1, 1, ""), 1);
  EXPECT_STREQ(buf, "Power On");
  EXPECT_EQ(pnlGetRemoteOperationName(buf, sizeof(buf), 2, 1, ""), 0);
  // The same operation is found here by its index 7, which is its own value and not its position 1
  // in the list.
  EXPECT_TRUE(pnlGetRemoteOperationNameFromIndex(buf, sizeof(buf), 7, 1, ""));
  EXPECT_STREQ(buf, "Power On");
  EXPECT_EQ(pnlGetRemoteOperationIndex("Wake On LAN", 1, ""), 5);
  EXPECT_EQ(pnlGetRemoteOperationIndex("Page Wake", 22, ""), 0) << "without a value the position counts";
  // -1 marks an unknown operation, because 0 is a valid index, as the check before shows.
  EXPECT_EQ(pnlGetRemoteOperationIndex("Nope", 1, ""), -1);

  Use("Norvane App");
  EXPECT_TRUE(pnlGetFirstAndroidPageSize(buf, sizeof(buf), ""));
  // One text carries the whole entry with bars between its parts. The third part may be missing,
  // as the entry of the tablet below shows, so a reader must not count on two bars.
  EXPECT_STREQ(buf, "Phone|480x800|res");
  // The number before the panel name is the position to read, counted from 0; 2 is already past
  // the two sizes.
  EXPECT_TRUE(pnlGetNextAndroidPageSize(buf, sizeof(buf), 1, ""));
  EXPECT_STREQ(buf, "Tablet|800x1280");
  EXPECT_FALSE(pnlGetNextAndroidPageSize(buf, sizeof(buf), 2, ""));
  EXPECT_TRUE(pnlGetFirstAndroidName(buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "Phone 5");
  EXPECT_TRUE(pnlGetNextAndroidName(buf, sizeof(buf), 1, ""));
  EXPECT_STREQ(buf, "Custom");
  // The index counts from 0, so an unknown name has to be -1.
  EXPECT_EQ(pnlGetAndroidIndexFromName("Custom", 1, ""), 1);
  EXPECT_EQ(pnlGetAndroidIndexFromName("Nope", 1, ""), -1);
  EXPECT_TRUE(pnlGetAndroidNameFromIndex(buf, sizeof(buf), 0, ""));
  EXPECT_STREQ(buf, "Phone 5");
  // The argument after the index chooses the orientation: 1 gives 480x800 and 2 the same size
  // turned to 800x480.
  EXPECT_TRUE(pnlGetAndroidPageSize(buf, sizeof(buf), 0, 1, ""));
  EXPECT_STREQ(buf, "480x800");
  EXPECT_TRUE(pnlGetAndroidPageSize(buf, sizeof(buf), 0, 2, ""));
  EXPECT_STREQ(buf, "800x480");
  // 1 portrait, 2 landscape, 3 custom size, 0 none.
  EXPECT_EQ(pnlGetAndroidNameFromPageSize(buf, sizeof(buf), 480, 800, ""), 1);
  EXPECT_EQ(pnlGetAndroidNameFromPageSize(buf, sizeof(buf), 800, 480, ""), 2);
  EXPECT_STREQ(buf, "Phone 5");
  // 333 by 444 fits no listed device in either orientation, so the answer is 3 with the name of
  // the entry that has no fixed size.
  EXPECT_EQ(pnlGetAndroidNameFromPageSize(buf, sizeof(buf), 333, 444, ""), 3);
  EXPECT_STREQ(buf, "Custom");
  EXPECT_TRUE(pnlIsFixedAndroidSize(0, ""));
  // Index 1 is "Custom", the entry whose size is up to the user, while index 0 has the fixed size
  // of "Phone 5".
  EXPECT_FALSE(pnlIsFixedAndroidSize(1, ""));
  EXPECT_EQ(pnlGetAndroidOffsetFromPageSize(480, 800, ""), 48);
  EXPECT_EQ(pnlGetAndroidOffsetFromPageSize(800, 480, ""), 48) << "either orientation";
  // A size that no device has is given no offset.
  EXPECT_EQ(pnlGetAndroidOffsetFromPageSize(100, 100, ""), 0);

  Use("QV-3500");
  // On a panel without such devices the answer is 0, not the 3 for a custom size: with no list
  // there is no custom entry to fall back on.
  EXPECT_EQ(pnlGetAndroidNameFromPageSize(buf, sizeof(buf), 480, 800, ""), 0);
  char row[200];
  ASSERT_TRUE(pnlGetFirstAndroidDevice(row, sizeof(row), "Norvane App"));
  // The parts are the name, the portrait size 480 by 800, the landscape size 800 by 480, the
  // offset 48 that was also found by size above, the name of the page size and a last number.
  // QV-3500 is current, so the rows come from the panel named in the call.
  EXPECT_STREQ(row, "Phone 5|480|800|800|480|48|Phone|1");
  ASSERT_TRUE(pnlGetNextAndroidDevice(row, sizeof(row), 1, "Norvane App"));
  EXPECT_STREQ(row, "Tab 10|800|1280|1280|800|0|Tablet|1");
  EXPECT_FALSE(pnlGetNextAndroidDevice(row, sizeof(row), 2, "Norvane App"));
}

TEST_F(FixtureTest, DisplayListAndCompileHelpers) {
  qvtest::TempDir dir;
  std::string file = dir.file("page.bin");
  // The contents do not matter here, only the length of 1234 bytes that the size query must
  // report.
  qvtest::WriteFileBytes(file, std::vector<BYTE>(1234, 0));

  Use("QV-3500");
  // 4194304 bytes are 4 * 1024 * 1024, the 4 MB that the message below speaks of.
  EXPECT_EQ(pnlGetMaxDisplayListSize(), 4194304);
  EXPECT_EQ(pnlGetDisplayListSize(file.c_str()), 1234);
  // A missing file counts as size 0 and raises no error, so the result does not tell it from an
  // empty one.
  EXPECT_EQ(pnlGetDisplayListSize(dir.file("missing.bin").c_str()), 0);
  char msg[300];
  EXPECT_TRUE(pnlGetMemoryMsg(msg, sizeof(msg)));
  // The placeholder comes back unfilled: the caller puts the needed size in. The text is thus a
  // format with one string argument.
  EXPECT_STREQ(msg, "The project needs %s bytes; the panel holds 4 MB.");

  Use("TEST-SINGLE");
  EXPECT_EQ(pnlGetMaxDisplayListSize(), 0) << "no check";
  // The same existing file as above, yet the answer is a marker and not 1234. A caller must check
  // for the marker before comparing the size with the maximum, because that maximum is 0 on this
  // panel.
  EXPECT_EQ(pnlGetDisplayListSize(file.c_str()), PNL_DISPLAYLIST_NO_MAX);

  // RunInts switches the current panel for each row, so the Use above no longer counts. The font
  // scale answers 18 on HMDX-10 although a typeface is passed, so the argument need not be a
  // panel. The memory of application 23 is 2 * 1024 * 1024 bytes, and an application that the
  // panel does not have needs 0.
  pnltest::RunInts({
      {"QLT-5000", "pre-render 1", [] { return pnlIsNeedPreRender(""); }, 1},
      {"HMDX-10", "pre-render 2", [] { return pnlIsNeedPreRender(""); }, 2},
      {"ODN", "pre-render 3", [] { return pnlIsNeedPreRender(""); }, 3},
      {"TEST-GRN", "pre-render 4", [] { return pnlIsNeedPreRender(""); }, 4},
      {"HMDX-10", "camera memory", [] { return pnlGetEmbeddedAppMemoryUsage(23); }, 2097152},
      {"HMDX-10", "unknown application", [] { return pnlGetEmbeddedAppMemoryUsage(10); }, 0},
      {"QLT-5000", "font scale 16", [] { return pnlGetFontScaleLevel(nullptr); }, 16},
      {"HMDX-10", "font scale 18", [] { return pnlGetFontScaleLevel("Arial"); }, 18},
  });
  // Each call is asked with an empty panel name and so answers for the panel in the first column.
  // QV-3500 shows the case without an entry: FALSE and an empty text.
  pnltest::RunTexts({
      {"TEST-GRN", "one-time font folder", [](char* b, int n) { return pnlGetOneTimeFontPath(b, n, ""); }, TRUE,
       "OneTime"},
      {"ZLT-1000C", "key-click file", [](char* b, int n) { return pnlGetKeyclickFileName(b, n, ""); }, TRUE,
       "click.wav"},
      {"QV-3500", "no key click", [](char* b, int n) { return pnlGetKeyclickFileName(b, n, ""); }, FALSE, ""},
  });
}

// ---- properties -------------------------------------------------------------------

TEST_F(FixtureTest, PropertySupportAnswersAllThreeCodes) {
  // -1 = not listed, 1 = not supported, 2 = supported.
  pnltest::RunInts({
      {"QV-3500", "frame: not supported", [] { return pnlIsPropSupport(1077, 0, -1, ""); }, 1},
      {"QLT-5000", "frame: supported", [] { return pnlIsPropSupport(1077, 0, -1, ""); }, 2},
      {"TEST-SINGLE", "frame: not listed", [] { return pnlIsPropSupport(1077, 0, -1, ""); }, -1},
      {"QV-3500", "shape 2 for every object", [] { return pnlIsPropSupport(122, 2, 20, ""); }, 2},
      {"QV-3500", "shape 2, clocks excluded", [] { return pnlIsPropSupport(122, 2, 13, ""); }, 1},
      {"QV-3500", "shape with another value", [] { return pnlIsPropSupport(122, 3, 20, ""); }, -1},
      {"QLT-5000", "panel entry beats a default", [] { return pnlIsPropSupport(122, 2, 20, ""); }, 1},
      {"TEST-SINGLE", "default entry (object kind)", [] { return pnlIsPropSupport(4000, 0, 20, ""); }, 2},
      {"TEST-SINGLE", "default entry, other object", [] { return pnlIsPropSupport(4000, 0, 5, ""); }, -1},
      {"TEST-SINGLE", "default entry (value)", [] { return pnlIsPropSupport(1460, 2, -1, ""); }, 2},
      {"QV-3500", "a named panel", [] { return pnlIsPropSupport(90650, 0, 1, "VELKOR"); }, 2},
      {"QV-3500", "unknown panel", [] { return pnlIsPropSupport(90650, 0, 1, "NOPE"); }, -1},
      {"OPLU", "project kind 1", [] { return pnlIsPropSupport(90368, 0, 1, ""); }, 2},
      {"OPLU", "other kind", [] { return pnlIsPropSupport(90368, 0, 20, ""); }, -1},
      {"TEST-GRN", "slot page join (object 22)", [] { return pnlIsPropSupport(20001, 0, 22, ""); }, 1},
      {"TEST-GRN", "numbered slots (object 22)", [] { return pnlIsPropSupport(20006, 0, 22, ""); }, 2},
      {"TEST-GRN", "file header (object 39)", [] { return pnlIsPropSupport(325, 0, 39, ""); }, 2},
      {"ZDLX-2", "multi-line text", [] { return pnlIsPropSupport(1801, 2, -1, ""); }, 2},
      {"ZDLX-2", "first line only", [] { return pnlIsPropSupport(1803, 0x709, -1, ""); }, 2},
      {"HMDX-10", "limited objects: none listed", [] { return pnlIsLimitedObjPropSupport(1401, 0, 11, ""); }, -1},
      {"QV-3500", "limited objects", [] { return pnlIsLimitedObjPropSupport(1401, 0, 11, ""); }, 2},
      {"QV-3500", "project click modes", [] { return pnlGetPropsSupportForPrj(1042, 4, ""); }, 1},
      {"QV-3500", "project click modes, other value", [] { return pnlGetPropsSupportForPrj(1042, 5, ""); }, -1},
  });
}

TEST_F(FixtureTest, CurrentObjectKindDrivesPropertyQueries) {
  Use("QV-3500");
  // The library was reset before the test, and 0 is the state in which no object kind has been
  // chosen.
  EXPECT_EQ(pnlGetCurrectObjID(), 0);
  pnlSetCurrectObjID(13);
  EXPECT_EQ(pnlGetCurrectObjID(), 13);
  EXPECT_EQ(pnlIsPropSupport(122, 2, -1, ""), 1) << "-1 asks for the current object (a clock)";
  pnlSetCurrectObjID(20);
  EXPECT_EQ(pnlIsPropSupport(122, 2, -1, ""), 2);
  // 20 is the current kind and would give 2, so the answer 1 can only come from the 13 in the
  // call. Passing -1 is what brings the remembered kind into play.
  EXPECT_EQ(pnlIsPropSupport(122, 2, 13, ""), 1) << "an explicit object wins";

  // The class table of the current panel (from the defaults here).
  EXPECT_EQ(pnlGetPropValue(20, 1), 1);
  // 0 is the answer both for an index that is not set and, as the last check shows, for a class
  // that does not exist.
  EXPECT_EQ(pnlGetPropValue(20, 2), 0);
  // Most callers can treat the table as flags, but an entry may carry a number instead: here 4020
  // comes back where index 1 of the same class gives 1.
  EXPECT_EQ(pnlGetPropValue(20, 81), 4020) << "an index with its own value";
  EXPECT_EQ(pnlGetPropValue(13, 22), 0);
  // There is no class 99 in the table; the lookup answers 0 and reports no error.
  EXPECT_EQ(pnlGetPropValue(99, 1), 0);
}

TEST_F(FixtureTest, InitialValuesAndChoiceLists) {
  Use("QV-3500");
  char buf[150];
  // The arguments are the property, the buffer and its size, the object kind, the mode and the
  // panel. A result of 2 says that there is a value, and the value is always delivered as text, so
  // a zero arrives as "0".
  EXPECT_EQ(pnlGetPropInitialValue(122, buf, 50, -1, 2, ""), 2);
  EXPECT_STREQ(buf, "0");
  EXPECT_EQ(pnlGetPropInitialValue(1012, buf, sizeof(buf), 20, 0, ""), 2);
  EXPECT_STREQ(buf, "255,255,255");
  // Mode 3 has an entry of its own for this property and gives black, where mode 0 gives white.
  EXPECT_EQ(pnlGetPropInitialValue(1012, buf, sizeof(buf), 20, 3, ""), 2);
  EXPECT_STREQ(buf, "0,0,0");
  EXPECT_EQ(pnlGetPropInitialValue(1012, buf, sizeof(buf), 20, 2, ""), 2) << "other modes fall back to mode 0";
  EXPECT_STREQ(buf, "255,255,255");
  // The same property has a value for object 20 but none for object 5. The buffer still held
  // "255,255,255" from the call before and is emptied.
  EXPECT_EQ(pnlGetPropInitialValue(1012, buf, sizeof(buf), 5, 0, ""), 1) << "1 = none";
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(pnlGetPropInitialValue(90122, buf, sizeof(buf), 1, 0, ""), 2);
  EXPECT_STREQ(buf, "RGB(10,20,30)");
  char tiny[4];
  // Three characters and the terminator fit. As with panel names the text is cut without notice:
  // the result stays 2, as for the full value.
  EXPECT_EQ(pnlGetPropInitialValue(90122, tiny, sizeof(tiny), 1, 0, ""), 2);
  EXPECT_STREQ(tiny, "RGB");

  Use("TEST-GRN");
  char name[200];
  EXPECT_EQ(pnlGetPropInitialValue(90385, name, 200, 1, 0, ""), 2);
  // The value may be a list, here two names separated by a comma in one text.
  EXPECT_STREQ(name, "LogicA,LogicB");
  EXPECT_EQ(pnlGetPropInitialValue(90381, name, 260, 1, 0, ""), 2);
  EXPECT_STREQ(name, "1");
  Use("Norvane App");
  char port[20];
  EXPECT_EQ(pnlGetPropInitialValue(90860, port, 20, 1, 0, ""), 2);
  EXPECT_STREQ(port, "443");

  Use("QV-3500");
  // The choices come as one text with bars between them. The value asked with is 2, as in the
  // support queries for this property, and the -1 leaves the object kind to the current one.
  EXPECT_TRUE(pnlGetPropString(122, 2, buf, 200, -1, ""));
  EXPECT_STREQ(buf, "Rectangular|Elliptical|Obround|Radius");
  EXPECT_TRUE(pnlGetPropString(1460, 2, buf, 200, -1, ""));
  EXPECT_STREQ(buf, "Aliased|Anti-Aliased|Embossed|Raised|Shadow");
  EXPECT_TRUE(pnlGetPropString(90363, 1, buf, 200, -1));
  EXPECT_STREQ(buf, "Executable - PC|Executable - HPC|Executable - PPC|Browser");
  // There is no list of choices for this property, which is reported as FALSE.
  EXPECT_FALSE(pnlGetPropString(130, 1, buf, 200, -1, ""));
  Use("QLT-5000");
  EXPECT_TRUE(pnlGetPropString(122, 2, buf, 200, -1, ""));
  // A panel's own list replaces the longer one seen on QV-3500 as a whole: two choices remain, and
  // nothing is merged in.
  EXPECT_STREQ(buf, "Rectangular|Radius");
}

TEST_F(FixtureTest, PropertyGridDefinitions) {
  Use("QV-3500");
  // Three definitions give 4, so a caller runs from 1 up to, but not including, the count.
  EXPECT_EQ(pnlGetObjPropCount(20, ""), 4) << "three definitions, index 0 unused";
  // Without definitions the count is 0 and not 1: the unused index is counted only when there is
  // something to list.
  EXPECT_EQ(pnlGetObjPropCount(5, ""), 0);
  // pnlGetObjPropData has no parameter for the object kind and reads the current one, so this has
  // to come before the calls below. The count above was given its kind directly.
  pnlSetCurrectObjID(20);
  PanelPropertyRecord rec;
  ASSERT_TRUE(pnlGetObjPropData(&rec, 2, ""));
  EXPECT_EQ(rec.id, 1001);
  EXPECT_EQ(rec.parentId, 100);
  EXPECT_EQ(rec.kind, 1);
  EXPECT_STREQ(rec.name, "Mode");
  // The bar separates the choices and is also the separator of the definition's fields. It has to
  // be escaped in the database and comes back without the escape.
  EXPECT_STREQ(rec.choices, "On|Off") << "an escaped bar inside a field";
  EXPECT_STREQ(rec.defaultValue, "1");
  EXPECT_STREQ(rec.help, "Mode of the state");
  EXPECT_EQ(rec.synchronized, 1);
  EXPECT_EQ(rec.shown, 1);
  ASSERT_TRUE(pnlGetObjPropData(&rec, 3, ""));
  // The definition is placed by the id 1001, which is the id of the record read just before.
  EXPECT_EQ(rec.placementId, 1001);
  EXPECT_EQ(rec.synchronized, 0);
  // 0 is the unused index and 4 the count itself; both lie just outside the valid range of 1 to 3.
  EXPECT_FALSE(pnlGetObjPropData(&rec, 0, ""));
  EXPECT_FALSE(pnlGetObjPropData(&rec, 4, ""));
  EXPECT_FALSE(pnlGetObjPropData(nullptr, 1, ""));

  char ids[200];
  EXPECT_TRUE(pnlGetObjProps(20, 3, ids, sizeof(ids), 3, ""));
  // Property ids come as one text separated by semicolons, in the order of the database entry and
  // not sorted by any rule a caller could rely on.
  EXPECT_STREQ(ids, "4;5;1804");
  EXPECT_TRUE(pnlGetObjProps(1, 1, ids, sizeof(ids), 1, ""));
  EXPECT_STREQ(ids, "90137;90139");
  EXPECT_FALSE(pnlGetObjProps(22, 1, ids, sizeof(ids), 2, ""));

  EXPECT_EQ(pnlGetPropSignal(4, ""), 1);
  EXPECT_EQ(pnlGetPropSignal(1804, ""), 2);
  // 77 has no entry. 0 is thus the answer for an unknown property, next to 1 and 2 for the known
  // ones.
  EXPECT_EQ(pnlGetPropSignal(77, ""), 0);
  EXPECT_EQ(pnlGetPropIO(4, ""), 2);
  EXPECT_EQ(pnlGetPropIO(1804, ""), 3);
  EXPECT_EQ(pnlGetPropSynchronize(4, ""), 1);
  char text[200];
  EXPECT_TRUE(pnlGetPropertyName(4, text, 200, ""));
  EXPECT_STREQ(text, "Digital Press");
  // Full and short name are separate entries of the same property: "Digital Press" and "Press".
  EXPECT_TRUE(pnlGetPropertyShortName(4, text, 200, ""));
  EXPECT_STREQ(text, "Press");
  EXPECT_TRUE(pnlGetPropDescription(1804, text, 200, ""));
  EXPECT_STREQ(text, "Join that scrolls the text");
  // Property 5 appears in the id list above and still has no description, so being listed does not
  // mean that all texts exist. The buffer held the text of property 1804 before this call.
  EXPECT_FALSE(pnlGetPropDescription(5, text, 200, ""));
  EXPECT_STREQ(text, "") << "left empty when unknown";
}

TEST_F(FixtureTest, ObjectListsLimitsAndControls) {
  Use("QV-3500");
  std::vector<int> ids;
  // 0 ends the walk, which works because no object kind in the list has the id 0.
  for (int id = pnlGetFirstObjectID(); id != 0; id = pnlGetNextObjectID()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{2, 5, 10, 13, 17, 19, 20}));
  // The search by name is not limited to the kinds that the panel offers: "Button" is 1 and
  // "Scroll List" 36, and neither is in the list just walked.
  EXPECT_EQ(pnlGetObjectID("Button"), 1);
  EXPECT_EQ(pnlGetObjectID("Scroll List"), 36);
  EXPECT_EQ(pnlGetObjectID("Nope"), -1);
  EXPECT_EQ(pnlGetObjectsHelpID(), 81);
  EXPECT_FALSE(pnlIsNewFormat());

  // -1 unlimited, 0 not allowed, n a limit; by page kind 22, 21, 37, 38.
  EXPECT_EQ(pnlGetObjMaxNumber(23, 22, 1, ""), 1);
  // 0 forbids the object on this kind of page and must not be mistaken for a missing limit, which
  // is -1.
  EXPECT_EQ(pnlGetObjMaxNumber(23, 21, 1, ""), 0);
  EXPECT_EQ(pnlGetObjMaxNumber(23, 37, 1, ""), -1);
  EXPECT_EQ(pnlGetObjMaxNumber(23, 38, 1, ""), 0);
  // Object 20 has no limits in the database, and the absence of an entry allows any number.
  EXPECT_EQ(pnlGetObjMaxNumber(20, 22, 1, ""), -1) << "no entry: unlimited";

  Use("TEST-PELIX");
  EXPECT_EQ(pnlGetControlsMaxNumber("Clock", 22, ""), -1);
  EXPECT_EQ(pnlGetControlsMaxNumber("Camera", 22, ""), 2);
  // The limit depends on the kind of page: two cameras on kind 22 and one on kind 21.
  EXPECT_EQ(pnlGetControlsMaxNumber("Camera", 21, ""), 1);
  EXPECT_EQ(pnlGetControlsMaxNumber("Gauge", 22, ""), 0);
  // An unknown control has no limit by this call, yet pnlAllowAddControl below answers 0 for it.
  // The limit alone does not tell whether a control may be added.
  EXPECT_EQ(pnlGetControlsMaxNumber("Unknown", 22, ""), -1);
  EXPECT_EQ(pnlAllowAddControl("Clock", ""), 1);
  // 1 is the answer that allows the control. -2, 5 and 0 are different ways of saying no, so a
  // caller must compare with 1: -2 and 5 would pass a test for nonzero.
  EXPECT_EQ(pnlAllowAddControl("Camera", ""), -2);
  EXPECT_EQ(pnlAllowAddControl("Gauge", ""), 5) << "any other answer refuses";
  EXPECT_EQ(pnlAllowAddControl("Unknown", ""), 0);
  // pnlGetControlMsg takes no size, so the buffer has to have the size that the header defines for
  // it.
  char msg[PNL_MSG_SIZE];
  EXPECT_TRUE(pnlGetControlMsg(msg, "", "Clock"));
  EXPECT_STREQ(msg, "The clock needs|a running controller");
  EXPECT_FALSE(pnlGetControlMsg(msg, "", "Camera"));
  // TEST-PELIX is current, and the panel named here inherits the controls, so the message is found
  // without an entry of its own.
  EXPECT_TRUE(pnlGetControlMsg(msg, "TEST-PELIX-WEB", "Clock")) << "inherited controls";
}

// ---- fonts ---------------------------------------------------------------------------

TEST_F(FixtureTest, BuiltInFonts) {
  Use("HMDX-10");
  EXPECT_EQ(pnlGetNumberBuiltInFontDetail(""), 3);
  EXPECT_TRUE(pnlIsLimitedFontPanel(""));
  LOGFONTA lf;
  // The first call reads position 0 and the next call takes its position as an argument. Position
  // 2 is therefore the third and last of the three fonts.
  ASSERT_TRUE(pnlGetFirstBuiltInFontDetail(&lf, ""));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  // A negative height in a LOGFONT asks for a character height of 16 units, where a positive one
  // would mean the height of the cell.
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 400);
  ASSERT_TRUE(pnlGetNextBuiltInFontDetail(&lf, 2, ""));
  EXPECT_STREQ(lf.lfFaceName, "Courier New");
  EXPECT_EQ(lf.lfItalic, 1);
  // Past the count the buffer is left alone (callers read 30 entries).
  std::memset(&lf, 0x5A, sizeof(lf));
  // Position 3 equals the count and is past the end. Unlike the text calls, which empty their
  // buffer on failure, this one writes nothing.
  EXPECT_FALSE(pnlGetNextBuiltInFontDetail(&lf, 3, ""));
  // The field is four bytes, each still 0x5A from the fill above.
  EXPECT_EQ(lf.lfHeight, 0x5A5A5A5A);

  EXPECT_EQ(pnlGetBuiltInFontDetailMinID(), 10);
  // The ids run from 10 to 14 while there are three fonts, so a loop over this range must check
  // the result for each id, as the missing id 12 shows.
  EXPECT_EQ(pnlGetBuiltInFontDetailMaxID(), 14);
  ASSERT_TRUE(pnlGetBuiltInFontFromIndex(11, &lf));
  EXPECT_STREQ(lf.lfFaceName, "Arial Bold");
  EXPECT_FALSE(pnlGetBuiltInFontFromIndex(12, &lf)) << "ids may have gaps";
  // The result is the position counted from 1, here 2 for the second font, and not the font's id,
  // which is 11. It leaves 0 for a face that the panel does not have.
  EXPECT_EQ(pnlGetBuiltInFontIndex("arial bold", ""), 2) << "faces ignore case";
  EXPECT_EQ(pnlGetBuiltInFontIndex("Tahoma", ""), 0);
  EXPECT_EQ(pnlGetBuiltInFontFirmwareVersion("Arial Bold"), 10100002);
  // The font exists, but no firmware version is recorded for it, which is answered as 0.
  EXPECT_EQ(pnlGetBuiltInFontFirmwareVersion("Courier New"), 0);

  Use("QV-3500");
  EXPECT_EQ(pnlGetNumberBuiltInFontDetail(""), 0);
  // The named panel is asked while QV-3500, which has no built-in fonts, stays current.
  EXPECT_EQ(pnlGetNumberBuiltInFontDetail("HMDX-10"), 3);
  EXPECT_EQ(pnlGetMaxAllowedNumFonts(), 64);
  EXPECT_FALSE(pnlIsLimitedFontPanel(""));
}

TEST_F(FixtureTest, FontNamesAndSystemFonts) {
  Use("TEST-GRN");
  // The most specific entry wins: Arial with character set 128 gives 3, while 77 has no entry and
  // falls back to the 1 of the face. In the bitmap-font rows 2 means that no font is to be created
  // and 0 that it may be; Arial gives 2 for style 4 and 0 for style 1. The TAHOMA rows go from
  // TEST-GRN to QV-3500 and back, so an answer remembered from the panel before would be noticed
  // in the second or third row.
  pnltest::RunInts({
      {"TEST-GRN", "face with an answer", [] { return pnlIsFontInSystem("Arial", -1, ""); }, 1},
      {"TEST-GRN", "face and character set", [] { return pnlIsFontInSystem("Arial", 128, ""); }, 3},
      {"TEST-GRN", "a panel font", [] { return pnlIsFontInSystem("Tahoma", -1, ""); }, 1},
      {"TEST-GRN", "unknown face", [] { return pnlIsFontInSystem("Wingdings", -1, ""); }, 0},
      {"TEST-GRN", "no compiled bitmap font", [] { return pnlIsNeedCreateQVFON("Tahoma", 0); }, 2},
      {"TEST-GRN", "face of another case and character set", [] { return pnlIsFontInSystem("ARIAL", 128, ""); }, 3},
      {"TEST-GRN", "character set without an entry", [] { return pnlIsFontInSystem("Arial", 77, ""); }, 1},
      {"TEST-GRN", "no bitmap font for one style", [] { return pnlIsNeedCreateQVFON("Arial", 4); }, 2},
      {"TEST-GRN", "bitmap font for the other styles", [] { return pnlIsNeedCreateQVFON("Arial", 1); }, 0},
      {"TEST-GRN", "bitmap font for a face not listed", [] { return pnlIsNeedCreateQVFON("Verdana", 0); }, 0},
      {"TEST-GRN", "no compiled font for one style", [] { return pnlIsNeedCreateQVFON("Arial", 4); }, 2},
      {"TEST-GRN", "compiled font allowed", [] { return pnlIsNeedCreateQVFON("Arial", 1); }, 0},
      {"TEST-GRN", "no compiled bitmap font, face of another case", [] { return pnlIsNeedCreateQVFON("TAHOMA", 0); },
       2},
      {"QV-3500", "the same face on a panel that lists none", [] { return pnlIsNeedCreateQVFON("TAHOMA", 0); }, 0},
      {"TEST-GRN", "and on the panel that lists it again", [] { return pnlIsNeedCreateQVFON("TAHOMA", 0); }, 2},
      {"TEST-GRN", "language pack", [] { return pnlHasLanguagePack(""); }, TRUE},
      {"TEST-GRN", "old font table", [] { return pnlHasOldFontTable(""); }, TRUE},
      {"QV-3500", "no language pack", [] { return pnlHasLanguagePack(""); }, FALSE},
  });
  // A similar font is reported with 2, not with TRUE, and 0 means none. The font firmware comes as
  // text: Arial has "1.2.3" in general and "2.0.0" for character set 128. The next calls take a
  // position counted from 0, so 1 is the second annotation font, while the list of supported fonts
  // has already ended there.
  pnltest::RunTexts({
      {"TEST-GRN", "similar font", [](char* b, int n) { return pnlGetSimilarFontName(b, n, "helvetica", ""); }, 2,
       "Arial"},
      {"TEST-GRN", "no similar font", [](char* b, int n) { return pnlGetSimilarFontName(b, n, "Courier", ""); }, 0, ""},
      {"TEST-GRN", "compile font", [](char* b, int n) { return pnlGetCompileFontName(b, n, "Arial", ""); }, TRUE,
       "GRN Sans"},
      {"TEST-GRN", "font firmware, general",
       [](char* b, int n) { return pnlGetFontFirmwareVersion("Arial", 0, b, 1, n); }, 1, "1.2.3"},
      {"TEST-GRN", "font firmware, character set",
       [](char* b, int n) { return pnlGetFontFirmwareVersion("Arial", 128, b, 0, n); }, 1, "2.0.0"},
      {"TEST-GRN", "no font firmware", [](char* b, int n) { return pnlGetFontFirmwareVersion("Tahoma", 0, b, 0, n); },
       0, ""},
      {"TEST-GRN", "first annotation font", [](char* b, int n) { return pnlGetFirstFontName(b, n, ""); }, TRUE,
       "Arial"},
      {"TEST-GRN", "next annotation font", [](char* b, int n) { return pnlGetNextFontName(b, n, 1, ""); }, TRUE,
       "Tahoma"},
      {"TEST-GRN", "past the fonts", [](char* b, int n) { return pnlGetNextFontName(b, n, 2, ""); }, FALSE, ""},
      {"TEST-GRN", "supported font", [](char* b, int n) { return pnlGetFirstSupportFont(b, n, ""); }, TRUE, "Arial"},
      {"TEST-GRN", "one supported font", [](char* b, int n) { return pnlGetNextSupportFont(b, n, 1, ""); }, FALSE, ""},
  });
}

// ---- effects ---------------------------------------------------------------------------

TEST_F(FixtureTest, PageObjectAndFlipEffects) {
  Use("QLT-5000");
  EXPECT_EQ(pnlGetEffectType(""), 4);
  EXPECT_EQ(pnlGetTranslucent(), 255);
  EXPECT_EQ(pnlGetEffectSpeed(0), 10);
  EXPECT_EQ(pnlGetEffectSpeed(1), 20);
  // Two speeds are known, with the indexes 0 and 1; anything beyond answers 0.
  EXPECT_EQ(pnlGetEffectSpeed(2), 0);
  // The effect calls below take no size, so the buffer uses the constant from the header.
  char buf[PNL_TEXT_SIZE];
  std::vector<std::string> hide;
  // The second argument picks the direction of the change: 0 gives the effects for hiding, 1 those
  // for showing. It has to stay the same throughout one walk.
  for (BOOL ok = pnlGetFirstPageEffectName(buf, 0); ok; ok = pnlGetNextPageEffectName(buf, 0)) hide.emplace_back(buf);
  EXPECT_EQ(hide, (std::vector<std::string>{"[None]", "Dissolve", "Collapse Inward"}));
  ASSERT_TRUE(pnlGetFirstPageEffectName(buf, 1));
  ASSERT_TRUE(pnlGetNextPageEffectName(buf, 1));
  // At the second step of the other list, where the hide list has "Dissolve", comes an effect that
  // the hide list does not contain at all.
  EXPECT_STREQ(buf, "Expand Outward");
  EXPECT_TRUE(pnlGetPageEffectName(19, buf, 0));
  EXPECT_STREQ(buf, "Collapse Inward");
  // Value 19 belongs to a hide effect, so looking it up among the show effects finds nothing.
  EXPECT_FALSE(pnlGetPageEffectName(19, buf, 1));
  // Searching by name takes no direction: an effect of the show list is found as well.
  EXPECT_EQ(pnlGetPageEffectValue("Expand Outward"), 20);
  EXPECT_EQ(pnlGetPageEffectValue("Fly"), -1);

  EXPECT_TRUE(pnlGetFirstObjectEffectName(buf, 1));
  EXPECT_STREQ(buf, "Fade In");
  // There is a single effect for showing an object, and the first call already delivered it.
  EXPECT_FALSE(pnlGetNextObjectEffectName(buf, 1));
  EXPECT_TRUE(pnlGetObjectEffectName(31, buf, 0));
  EXPECT_STREQ(buf, "Fade Out");
  EXPECT_EQ(pnlGetObjectEffectValue("Fade In"), 32);
  // "Dissolve" is a page effect. The object effects are a table of their own, and its search does
  // not look into the other one.
  EXPECT_EQ(pnlGetObjectEffectValue("Dissolve"), -1);

  EXPECT_TRUE(pnlGetFirstPageFlipEffectName(buf));
  EXPECT_STREQ(buf, "Replace");
  EXPECT_TRUE(pnlGetNextPageFlipEffectName(buf));
  EXPECT_STREQ(buf, "Left To Right");
  // The list has two flips. "Left To Right" is its second entry and has the value 1, so the values
  // count from 0 and an unknown name must be -1.
  EXPECT_FALSE(pnlGetNextPageFlipEffectName(buf));
  EXPECT_TRUE(pnlGetPageFlipEffectName(1, buf));
  EXPECT_EQ(pnlGetPageFlipEffectValue("Left To Right"), 1);
  EXPECT_EQ(pnlGetPageFlipEffectValue("Spin"), -1);

  // The last row passes a null buffer on a panel without flips: the call answers FALSE, having no
  // name to write. The other rows together with QLT-5000 above cover the effect types 1 to 5 and
  // 7, each on a panel of its own.
  pnltest::RunInts({
      {"ZLT-1000C", "effect type 2", [] { return pnlGetEffectType(""); }, 2},
      {"HMDX-10", "effect type 5", [] { return pnlGetEffectType(""); }, 5},
      {"TEST-EFFECT7", "effect type 7", [] { return pnlGetEffectType(""); }, 7},
      {"ZRV-4", "effect type 1", [] { return pnlGetEffectType(""); }, 1},
      {"ZRV-4DI", "effect type 3", [] { return pnlGetEffectType(""); }, 3},
      {"QV-3500", "no effects", [] { return pnlGetFirstPageFlipEffectName(nullptr); }, FALSE},
  });
}

TEST_F(FixtureTest, VideoEffectsDirectionsAndDurations) {
  Use("ODN");
  char buf[PNL_TEXT_SIZE];
  std::vector<std::string> names;
  // An effect with directions appears once in this walk, under its plain name.
  for (BOOL ok = pnlGetFirstVideoEffectName(buf); ok; ok = pnlGetNextVideoEffectName(buf)) names.emplace_back(buf);
  EXPECT_EQ(names, (std::vector<std::string>{"Cut", "Dissolve", "Fly"}));
  // The value of the effect itself. Its directions are found by adding their number to it.
  EXPECT_EQ(pnlGetVideoEffectValue("Fly"), 200);
  EXPECT_EQ(pnlGetVideoEffectValue("Zoom"), -1);
  // Direction 3 of "Fly" is value 203: its name, offset and id.
  EXPECT_TRUE(pnlGetVideoEffectName(203, buf));
  EXPECT_STREQ(buf, "Fly");
  // 203 less the effect's 200 leaves direction 3.
  EXPECT_EQ(pnlGetEffectDir(203), 3);
  EXPECT_EQ(pnlGetEffectDirID(205), 5);
  // The plain value of the effect carries no direction, which is reported as 0.
  EXPECT_EQ(pnlGetEffectDir(200), 0);
  // 204 would be direction 4 of "Fly", which the effect does not offer. A value is recognised only
  // when its direction is listed, not by lying near the effect's number.
  EXPECT_FALSE(pnlGetVideoEffectName(204, buf));
  EXPECT_EQ(pnlGetTransitonDir(5, "Fly"), 5);
  EXPECT_EQ(pnlGetTransitonDir(2, "Fly"), 0) << "0 hides that direction button";
  // Joins name and direction into one value: 200 + 1 is 201. "Cut" has no directions, so the
  // answer for it is 0.
  EXPECT_EQ(pnlGetTransitonDirValue(1, "Fly"), 201);
  EXPECT_EQ(pnlGetTransitonDirValue(1, "Cut"), 0);
  EXPECT_EQ(pnlGetMinDuration("Dissolve"), 1);
  EXPECT_EQ(pnlGetMaxDuration("Dissolve"), 30);
  EXPECT_EQ(pnlGetMaxDuration("Cut"), 0) << "0 disables the duration edit";

  std::vector<std::string> modes;
  // The same -1 is passed to all the fill-mode calls here, as their last argument; for the names
  // it follows the buffer.
  for (BOOL ok = pnlGetFirstImageFillModeName(buf, -1); ok; ok = pnlGetNextImageFillModeName(buf, -1)) {
    modes.emplace_back(buf);
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"Tile", "Stretch", "Center"}));
  EXPECT_TRUE(pnlGetImageFillModeName(2, buf, -1));
  EXPECT_STREQ(buf, "Center");
  EXPECT_EQ(pnlGetImageFillModeValue("Stretch", -1), 1);
  // Stretch is 1 and Tile, Stretch, Center are in the order of their values, so an unknown mode
  // needs an answer outside them.
  EXPECT_EQ(pnlGetImageFillModeValue("Fit", -1), -1);
  // The default is given as a value: 1 is "Stretch", the second entry and not the first.
  EXPECT_EQ(pnlGetImageFillModeDefaultValue(-1), 1);
}

// ---- hard keys and navigation ---------------------------------------------------------

TEST_F(FixtureTest, HardKeys) {
  // Keys are addressed from 0, so the six keys of QLT-5000 have the indexes 0 to 5, and index 6 is
  // the first one outside. The wake-up value is 0 there, the same as for key 0, so it does not
  // tell whether the key exists. ZDL-600 has no key count of its own and takes over the 2 of the
  // panel it is based on.
  pnltest::RunInts({
      {"QLT-5000", "project keys", [] { return pnlGetMaxHardKeys(); }, 6},
      {"QLT-5000", "keys of a named panel", [] { return pnlGetMaxHardKeysForPanel("TEST-REMOTE"); }, 4},
      {"QLT-5000", "keys per page", [] { return pnlGetHardKeysForPage(); }, 6},
      {"QLT-5000", "keys per page of a named panel", [] { return pnlGetHardKeysForPageForPanel("QV-3500"); }, 0},
      {"QV-3500", "no keys", [] { return pnlGetMaxHardKeys(); }, 0},
      {"ZDL-600", "keys inherited", [] { return pnlGetMaxHardKeys(); }, 2},
      {"QLT-5000", "keys carry joins", [] { return pnlIsSupportHardButtonJoin(); }, TRUE},
      {"QLT-5000", "joins of a named panel", [] { return pnlIsSupportHardButtonJoinForPanel("QV-3500"); }, FALSE},
      {"QLT-5000", "wake-up 0", [] { return pnlGetHardkeyWakeUpValue(0, ""); }, 0},
      {"QLT-5000", "wake-up 3", [] { return pnlGetHardkeyWakeUpValue(2, ""); }, 3},
      {"QLT-5000", "wake-up past the keys", [] { return pnlGetHardkeyWakeUpValue(6, ""); }, 0},
      {"QLT-5000", "help id", [] { return pnlGetHardButtonMgrPropHelpID(); }, 5100},
  });
  // An index below 0 or past the last key gives FALSE and an empty label. The initial join is a
  // text: key 3 has the explicit entry "NONE" and gives TRUE, while key 4 has no entry and gives
  // FALSE, so the two cases must not be merged. Where a size is passed to the label call, it
  // stands after the panel name.
  pnltest::RunTexts({
      {"QLT-5000", "label of key 0", [](char* b, int) { return pnlGetHardkeyLabel(b, 0, ""); }, TRUE, "Menu"},
      {"QLT-5000", "label of key 5", [](char* b, int) { return pnlGetHardkeyLabel(b, 5, ""); }, TRUE, "Power"},
      {"QLT-5000", "no key 6", [](char* b, int) { return pnlGetHardkeyLabel(b, 6, ""); }, FALSE, ""},
      {"QLT-5000", "negative index", [](char* b, int) { return pnlGetHardkeyLabel(b, -1, ""); }, FALSE, ""},
      {"QLT-5000", "initial join", [](char* b, int) { return pnlGetHardkeyInitialJoin(b, 1, ""); }, TRUE, "17002"},
      {"QLT-5000", "initial join NONE", [](char* b, int) { return pnlGetHardkeyInitialJoin(b, 3, ""); }, TRUE, "NONE"},
      {"QLT-5000", "no initial join", [](char* b, int) { return pnlGetHardkeyInitialJoin(b, 4, ""); }, FALSE, ""},
      {"QLT-5000", "key picture", [](char* b, int n) { return pnlGetHardKeyImageFileName(b, n); }, TRUE,
       "QLT5000Keys.png"},
      {"QV-3500", "label on another panel", [](char* b, int n) { return pnlGetHardkeyLabel(b, 2, "TEST-REMOTE", n); },
       TRUE, "Three"},
  });
}

TEST_F(FixtureTest, KeyNavigation) {
  // The three key numbers have no meaning on a panel without navigation, where they are 0.
  // TEST-ZKT10 has no entry of its own and answers the inherited 5.
  pnltest::RunInts({
      {"QV-3500", "no navigation", [] { return pnlGetNavigation(""); }, 0},
      {"QLT-5000", "navigation 1", [] { return pnlGetNavigation(""); }, 1},
      {"HMDX-10", "navigation 2", [] { return pnlGetNavigation(""); }, 2},
      {"QV-3500", "navigation of a named panel", [] { return pnlGetNavigation("TEST-EFFECT7"); }, 2},
      {"QLT-5000", "previous key", [] { return pnlGetPrevNavButton(); }, 13},
      {"QLT-5000", "next key", [] { return pnlGetNextNavButton(); }, 15},
      {"QLT-5000", "select key", [] { return pnlGetSelectNavButton(); }, 28},
      {"TEST-ZKT10", "keys inherited", [] { return pnlGetSelectNavButton(); }, 5},
      {"QV-3500", "no keys", [] { return pnlGetPrevNavButton(); }, 0},
  });
  char buf[50];
  Use("QV-3500");
  // The version belongs to a named group of properties and comes as text. It depends on the panel:
  // QV-3500 has "6200" and ODN "6300".
  EXPECT_TRUE(pnlGetPropsVersion("Navigation", buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "6200");
  Use("ODN");
  EXPECT_TRUE(pnlGetPropsVersion("Navigation", buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "6300");
  // A group without an entry gives FALSE, also on a panel that has other groups.
  EXPECT_FALSE(pnlGetPropsVersion("Other", buf, sizeof(buf), ""));
}

// ---- images --------------------------------------------------------------------------

TEST_F(FixtureTest, BuiltInImages) {
  // Image names are matched without folder, extension and case, so "C:\Pics\LOGO.PNG" finds
  // "Logo.png". The four images have the ids 1, 2, 3 and 7: the largest id is not the count, and a
  // loop over ids meets gaps. 0 means that the image is not built in.
  pnltest::RunInts({
      {"HMDX-10", "image id by file", [] { return pnlGetImageID("Black.bmp", ""); }, 1},
      {"HMDX-10", "by name without extension", [] { return pnlGetImageID("Arrow Up", ""); }, 2},
      {"HMDX-10", "ignoring case and folder", [] { return pnlGetImageID("C:\\Pics\\LOGO.PNG", ""); }, 7},
      {"HMDX-10", "not built in", [] { return pnlGetImageID("Other.bmp", ""); }, 0},
      {"HMDX-10", "largest id", [] { return pnlGetBuitInImagesMaxID(""); }, 7},
      {"HMDX-10", "count", [] { return pnlGetTotalBuitInImages(""); }, 4},
      {"QV-3500", "none", [] { return pnlGetBuitInImagesMaxID(""); }, 0},
      {"HMDX-10", "sub-folder label", [] { return pnlIsImageSubFolder("arrows", ""); }, TRUE},
      {"HMDX-10", "not a sub-folder", [] { return pnlIsImageSubFolder("Built-In Image Files", ""); }, FALSE},
      {"HMDX-10", "animation lists", [] { return pnlGetTotalAOFiles(""); }, 2},
      {"HMDX-10", "a built-in list", [] { return pnlIsAoListSupport("spinner.ao", ""); }, TRUE},
      {"HMDX-10", "not a built-in list", [] { return pnlIsAoListSupport("Mine.ao", ""); }, FALSE},
      {"HMDX-10", "image version", [] { return pnlGetImageVersion("Arrow Up.bmp"); }, 10100005},
      {"HMDX-10", "no version", [] { return pnlGetImageVersion("Black"); }, 0},
  });
  // "Arrow Up.bmp" and "Arrow Up Big.bmp" share the display name "[1] Arrow Up", so a size or a
  // sub-folder is needed to get back to the file: 96 by 96 selects the big one. Index arguments
  // count from 0 over the images, unlike ids: index 3 is "Logo" with id 7. An image without a
  // size, like "Logo", matches any size asked for. An animation list without a display name is
  // shown by its file name, "Bar.ao".
  pnltest::RunTexts({
      {"HMDX-10", "file from name", [](char* b, int n) { return pnlGetImageFileName(b, n, "Logo", ""); }, TRUE,
       "Logo.png"},
      {"HMDX-10", "file from id", [](char* b, int n) { return pnlGetImageFileNameFromID(b, n, 3); }, TRUE,
       "Arrow Up Big.bmp"},
      {"HMDX-10", "no image of that id", [](char* b, int n) { return pnlGetImageFileNameFromID(b, n, 4); }, FALSE, ""},
      {"HMDX-10", "display name by index",
       [](char* b, int n) { return pnlGetBuitInImageDisplayName(b, n, 1, nullptr); }, 1, "[1] Arrow Up"},
      {"HMDX-10", "display name of a matching size",
       [](char* b, int n) { return pnlGetBuiltInImageDisplayNameWithMatchSize(b, n, 2, 96, 96, ""); }, 1,
       "[1] Arrow Up"},
      {"HMDX-10", "size does not match",
       [](char* b, int n) { return pnlGetBuiltInImageDisplayNameWithMatchSize(b, n, 2, 48, 48, ""); }, 0, ""},
      {"HMDX-10", "image of any size",
       [](char* b, int n) { return pnlGetBuiltInImageDisplayNameWithMatchSize(b, n, 3, 5, 5, ""); }, 1, "Logo"},
      {"HMDX-10", "display name from file",
       [](char* b, int n) { return pnlGetImageDisplayNameFromFileName(b, n, "Black.bmp", ""); }, TRUE, "Black"},
      {"HMDX-10", "file from display name and size",
       [](char* b, int n) { return pnlGetImageFileNameFromDisplayNameWithMatchSize(b, n, "[1] Arrow Up", 96, 96, ""); },
       TRUE, "Arrow Up Big.bmp"},
      {"HMDX-10", "file from display name and sub-folder",
       [](char* b, int n) {
         // The sub-folder takes the part that the size has in the row before: "Arrows" selects the
         // other of the two files with this display name.
         return pnlGetImageFileNameFromDisplayNameWithSubFolder(b, n, "[1] Arrow Up", "Arrows", "");
       },
       TRUE, "Arrow Up.bmp"},
      {"HMDX-10", "own sub-folder", [](char* b, int n) { return pnlGetImageSubFolder(b, n, "Black.bmp", -1, ""); },
       TRUE, "Common"},
      {"HMDX-10", "common folder by size",
       [](char* b, int n) { return pnlGetImageSubFolder(b, n, "Arrow Up.bmp", -2, ""); }, TRUE, "Common\\48x48"},
      {"HMDX-10", "image size", [](char* b, int n) { return pnlGetImageSize(b, n, "Arrow Up Big", ""); }, TRUE,
       "96x96"},
      {"HMDX-10", "image without a size", [](char* b, int n) { return pnlGetImageSize(b, n, "Logo", ""); }, FALSE, ""},
      {"HMDX-10", "default folder", [](char* b, int n) { return pnlGetBuiltInImageDefaultFolder(b, n, 90854, 1, ""); },
       TRUE, "Built-In Image Files"},
      {"HMDX-10", "animation list of a size", [](char* b, int n) { return pnlGetAOListName(b, n, 0, 48, 48, ""); }, 1,
       "Spinner"},
      {"HMDX-10", "animation list of another size",
       [](char* b, int n) { return pnlGetAOListName(b, n, 0, 32, 32, ""); }, 0, ""},
      {"HMDX-10", "animation list without display name",
       [](char* b, int n) { return pnlGetAOListName(b, n, 1, 1, 1, ""); }, 1, "Bar.ao"},
  });
  // A depth of 0 is the answer for HMDX-10, where QV-3500 has 16, so a caller must be ready for a
  // panel that states no depth.
  pnltest::RunInts({
      {"QV-3500", "colour depth", [] { return pnlGetBitsPerPixel(); }, 16},
      {"QV-3500", "depth of a named panel", [] { return pnlGetBitsPerPixelForPanel("HMDX-10"); }, 0},
      {"QV-3500", "PNG", [] { return pnlIsSupportPNGFormat(); }, TRUE},
      {"QV-3500", "PNG of a named panel", [] { return pnlIsSupportPNGFormatForPanel("ZDL-500"); }, FALSE},
      {"QV-3500", "16-bit graphics", [] { return pnlIsSupport16BitsGraphic(); }, TRUE},
      {"TEST-CODE12", "dynamic graphics", [] { return pnlHasDynamicGraphic(); }, TRUE},
      {"QV-3500", "dynamic graphics of a named panel", [] { return pnlHasDynamicGraphicForPanel("TEST-CODE12"); },
       TRUE},
  });
}

// ---- video and sound -----------------------------------------------------------------

TEST_F(FixtureTest, VideoInputs) {
  Use("HMDX-10");
  // 0 with an empty input asks whether the panel has video at all. The two calls below ask for one
  // input, and then its name must be among the panel's inputs.
  EXPECT_TRUE(pnlVideoEnabled(0, ""));
  EXPECT_TRUE(pnlVideoEnabled(4, "RGB 1"));
  EXPECT_FALSE(pnlVideoEnabled(4, "HDMI 9"));
  EXPECT_TRUE(pnlRGBEnabled());
  EXPECT_TRUE(pnlIsSupportVideoImage(""));
  EXPECT_TRUE(pnlVideoObjHasSourceSelect());
  EXPECT_EQ(pnlGetVideoSourceType(), 5);
  // The count matches the two inputs that the walk below delivers.
  EXPECT_EQ(pnlGetVideoSources(), 2);
  char buf[100];
  EXPECT_TRUE(pnlGetFirstVideoInputSource(buf));
  EXPECT_STREQ(buf, "Camera 1");
  EXPECT_TRUE(pnlGetNextVideoInputSource(buf));
  EXPECT_STREQ(buf, "RGB 1");
  EXPECT_FALSE(pnlGetNextVideoInputSource(buf));
  // The argument is the input's own number: "RGB 1" is 3 although it comes second in the walk, so
  // numbers must not be derived from positions.
  EXPECT_TRUE(pnlGetVideoInputSource(3, buf));
  EXPECT_STREQ(buf, "RGB 1");
  EXPECT_EQ(pnlGetVideoInputSourceID("Camera 1"), 1);
  EXPECT_EQ(pnlGetVideoInputSourceID("Camera 9"), -1);
  EXPECT_TRUE(pnlGetDefaultVideoInputSource(buf, 100));
  EXPECT_STREQ(buf, "Camera 1");
  EXPECT_TRUE(pnlGetVideoSourceBlackBar());
  EXPECT_TRUE(pnlGetVideoSourceAspectRatio());
  // Keeping the aspect ratio and having a join for it are separate settings: this panel has the
  // first and not the second.
  EXPECT_FALSE(pnlGetVideoSourceAspectRatioJoin());
  EXPECT_TRUE(pnlHasVideoSourceSerialJoin());
  // The panel-wide question above says that some input has a serial join. Which one is asked by
  // number: 3, "RGB 1", has it and 1, "Camera 1", does not.
  EXPECT_TRUE(pnlGetVideoSourceSerialJoin(3));
  EXPECT_FALSE(pnlGetVideoSourceSerialJoin(1));

  // Packed inputs (source type 7): mother and daughter lists.
  Use("ODN");
  EXPECT_EQ(pnlGetVideoSourceType(), 7);
  // Equals the three mother entries, with "NONE" among them, and the two daughter entries that are
  // walked below.
  EXPECT_EQ(pnlGetVideoSources(), 5);
  // The argument is the value of the input and not its place: "HDMI 2" has 3 and "HDMI 1" has 1.
  EXPECT_TRUE(pnlGetMotherInputName(3, buf));
  EXPECT_STREQ(buf, "HDMI 2");
  EXPECT_TRUE(pnlGetDaughterInputName(4, buf));
  EXPECT_STREQ(buf, "Composite");
  // 3 is a mother value. The two lists share one range of numbers without sharing entries, so a
  // number has to be looked up in the right list.
  EXPECT_FALSE(pnlGetDaughterInputName(3, buf));
  EXPECT_EQ(pnlGetMotherInputValue("HDMI 1"), 1);
  EXPECT_EQ(pnlGetDaughterInputValue("VGA"), 2);
  // The search by name keeps the lists apart in the same way, and a name from the mother list is
  // unknown here.
  EXPECT_EQ(pnlGetDaughterInputValue("HDMI 1"), -1);
  std::vector<std::string> mothers;
  for (BOOL ok = pnlGetFirstMotherVideoInput(buf); ok; ok = pnlGetNextMotherVideoInput(buf)) mothers.emplace_back(buf);
  EXPECT_EQ(mothers, (std::vector<std::string>{"NONE", "HDMI 1", "HDMI 2"}));
  EXPECT_TRUE(pnlGetFirstDaughterVideoInput(buf));
  EXPECT_STREQ(buf, "VGA");
  EXPECT_TRUE(pnlGetNextDaughterVideoInput(buf));
  EXPECT_FALSE(pnlGetNextDaughterVideoInput(buf));
  // A daughter input counts as an input of the panel when video is asked for by name.
  EXPECT_TRUE(pnlVideoEnabled(3, "Composite"));

  Use("QV-3500");
  EXPECT_FALSE(pnlVideoEnabled(0, ""));
  EXPECT_FALSE(pnlRGBEnabled());
  // The buffer still holds the name of a daughter input, so the result and not the text tells that
  // there is no input.
  EXPECT_FALSE(pnlGetFirstVideoInputSource(buf));
}

TEST_F(FixtureTest, SoundDefinitions) {
  char buf[95];
  Use("ZLT-1000C");
  EXPECT_TRUE(pnlGetFirstSoundDef(buf, sizeof(buf), ""));
  // A definition is one text of four parts separated by commas: format, bits, channels and
  // sampling rate.
  EXPECT_STREQ(buf, "PCM,16,mono,22050");
  // The position is passed in, counted from 0, so 1 is the second definition and 2 is past the
  // end.
  EXPECT_TRUE(pnlGetNextSoundDef(buf, sizeof(buf), 1, ""));
  EXPECT_STREQ(buf, "NON-PCM,8,stereo,11025");
  EXPECT_FALSE(pnlGetNextSoundDef(buf, sizeof(buf), 2, ""));
  EXPECT_TRUE(pnlHasKeyClick(""));
  EXPECT_FALSE(pnlIsSoundOnlyPanel());
  Use("TEST-GRN");
  EXPECT_FALSE(pnlGetFirstSoundDef(buf, sizeof(buf), ""));
  EXPECT_FALSE(pnlHasKeyClick(""));
  // A sound-only panel may still have no sound definitions and no key click, as the checks above
  // show; the three are answered independently.
  EXPECT_TRUE(pnlIsSoundOnlyPanel());
  EXPECT_TRUE(pnlGetFirstSoundDef(buf, sizeof(buf), "ZLT-1000C")) << "a named panel";
}

// ---- logic and embedded applications ----------------------------------------------------

TEST_F(FixtureTest, LogicEmbeddedApplicationsAndWidgets) {
  // Application type 0 is valid, so validity cannot be tested by a nonzero type. The end marker
  // -19 and -1 are refused, which keeps the end of a walk or a failed search from passing as an
  // application. Horizontal scrolling answers a packed number, 2 on QLT-5000, and not just TRUE.
  // Help ids that the database does not set are 0.
  pnltest::RunInts({
      {"QV-3500", "logic", [] { return pnlLogicEnabled(); }, TRUE},
      {"QLT-5000", "no logic", [] { return pnlLogicEnabled(); }, FALSE},
      {"TEST-CODE12", "local logic", [] { return pnlIsSupportLocalLogic(""); }, TRUE},
      {"QLT-5000", "packed horizontal scrolling", [] { return pnlIsSupportHoriScrolling(); }, 2},
      {"QV-3500", "scrolling of a named panel", [] { return pnlIsSupportHoriScrollingForPanel("QLT-5000"); }, 2},
      {"TEST-CODE12", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"VELKOR", "widgets", [] { return pnlIsSupportWidget(); }, TRUE},
      {"QV-3500", "widgets of a named panel", [] { return pnlIsSupportWidgetForPanel("VELKOR"); }, TRUE},
      {"VELKOR", "valid application", [] { return pnlIsValidEmbedApp("", 10); }, TRUE},
      {"VELKOR", "type 0 is an application", [] { return pnlIsValidEmbedAppForPanel("", 0); }, TRUE},
      {"VELKOR", "end marker is never valid", [] { return pnlIsValidEmbedApp("", -19); }, FALSE},
      {"VELKOR", "-1 is never valid", [] { return pnlIsValidEmbedApp("", -1); }, FALSE},
      {"QV-3500", "camera application of a named panel", [] { return pnlIsValidEmbedApp("HMDX-10", 23); }, TRUE},
      {"QV-3500", "no camera here", [] { return pnlIsValidEmbedApp("", 23); }, FALSE},
      {"QV-3500", "width", [] { return pnlGetEmbeddedAppWidthForPanel("VELKOR", 10); }, 1024},
      {"QV-3500", "height", [] { return pnlGetEmbeddedAppHeightForPanel("VELKOR", 10); }, 600},
      {"VELKOR", "help id", [] { return pnlGetEmbeddedAppHelpID(23); }, 3023},
      {"QV-3500", "project help id", [] { return pnlGetProjectHelpID(); }, 4001},
      {"QV-3500", "page help id", [] { return pnlGetPagePropHelpID(); }, 4002},
      {"QV-3500", "unset help ids are 0", [] { return pnlGetSubpapePropHelpID(); }, 0},
      {"QV-3500", "unset help ids are 0", [] { return pnlGetProjectPropHelpID(); }, 0},
      {"QV-3500", "unset help ids are 0", [] { return pnlGetPopupWinHelpID(); }, 0},
      {"QV-3500", "unset help ids are 0", [] { return pnlGetSystemHelpID(); }, 0},
      {"QV-3500", "unset help ids are 0", [] { return pnlGetWinLayoutPropHelpID(); }, 0},
  });

  Use("VELKOR");
  std::vector<int> apps;
  // The loop must compare with the marker: the first type of VELKOR is 0, and a test for nonzero
  // would end before it began.
  for (int t = pnlGetFirstEmbedApp(); t != PNL_EMBEDAPP_END; t = pnlGetNextEmbedApp()) apps.push_back(t);
  EXPECT_EQ(apps, (std::vector<int>{0, 10, 23}));
  // Once at its end the walk stays there and goes on returning the marker.
  EXPECT_EQ(pnlGetNextEmbedApp(), PNL_EMBEDAPP_END);
  Use("QV-3500");
  EXPECT_EQ(pnlGetFirstEmbedApp(), PNL_EMBEDAPP_END) << "-19 when there are none";
  EXPECT_EQ(pnlGetFirstEmbedAppForPanel(""), PNL_EMBEDAPP_END);
  // Walks the list of a named panel with one application while QV-3500, which has none, is
  // current. The name has to be given again for the next step.
  EXPECT_EQ(pnlGetFirstEmbedAppForPanel("HMDX-10"), 23);
  EXPECT_EQ(pnlGetNextEmbedAppForPanel("HMDX-10"), PNL_EMBEDAPP_END);
  char buf[200];
  EXPECT_TRUE(pnlGetEmbeddedAppProps(23, buf, sizeof(buf), "VELKOR"));
  EXPECT_STREQ(buf, "7;8;9;11");
  // Type 0 is listed on VELKOR but has no properties, so a valid application can still give FALSE
  // here.
  EXPECT_FALSE(pnlGetEmbeddedAppProps(0, buf, sizeof(buf), "VELKOR"));
}

// ---- versions --------------------------------------------------------------------------

TEST_F(FixtureTest, VersionsOfTheDatabase) {
  EXPECT_EQ(pnlGetVersionNumeric(""), 20010017u) << "nothing current: the database version";
  Use("QV-3500");
  EXPECT_EQ(pnlGetVersionNumeric(""), 20010017u);
  // The named panel carries a version of its own, which takes the place of the database's
  // 20010017. It may be lower than that, as here.
  EXPECT_EQ(pnlGetVersionNumeric("QLT-5000"), 10110000u) << "a panel with its own version";
  pnlSetQVPropVersion(6202);
  // The version set in the line above does not change this answer, and a null name is treated like
  // an empty one.
  EXPECT_EQ(pnlGetVersionNumeric(nullptr), 20010017u);
}

// Every threshold the callers compare with, on both sides: the database is
// loaded with the version set to the threshold minus one and to the threshold.
TEST(PanelCapsVersions, ThresholdsOnBothSides) {
  // The fixture is read as text and changed in memory, so the file in the source tree stays as it
  // is. This is a plain test without the fixture class, since each pass below loads a database of
  // its own.
  std::ifstream in(pnltest::FixtureFolder() + "/devices.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "version = 20010017";
  size_t at = text.find(key);
  // The replacement depends on this exact spelling in the file, with its spaces. If the fixture's
  // version changes, the test stops here and does not run on with an unchanged copy.
  ASSERT_NE(at, std::string::npos);
  for (DWORD threshold : {1005013u, 10060002u, 10070000u, 10070017u, 10090000u, 10100000u, 10100004u, 10100006u,
                          10100018u, 10100019u, 10100020u, 10110000u, 20000002u, 20000012u, 20010001u, 20010017u}) {
    // For 1005013 the passes load 1005012, which must fall below the threshold, and 1005013, which
    // must reach it.
    for (DWORD v : {threshold - 1, threshold}) {
      qvtest::TempDir dir;
      // Each pass starts again from the unchanged text. The offset found above stays valid that
      // way, even though a version such as 1005012 is a digit shorter than the one it replaces.
      std::string copy = text;
      copy.replace(at, key.size(), "version = " + std::to_string(v));
      // The stream is a temporary and is destroyed at the end of this statement, which writes out
      // and closes the file. With a named stream the text could still be in its buffer when the
      // database is opened below.
      std::ofstream(dir.file("devices.txt"), std::ios::binary) << copy;
      // Drops the database and the current panel of the pass before, so an answer cannot stem from
      // an earlier version.
      qvpanelcaps::ResetLibrary();
      ASSERT_EQ(pnlOpenNewDatabase(dir.path().c_str()), PNL_OK);
      // QV-3500 has no version of its own, so the query below returns the version of the database.
      // A panel such as QLT-5000 would return its own 10110000 instead.
      ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
      EXPECT_EQ(pnlGetVersionNumeric(""), v);
      // v is either the threshold or one less, so the comparison must hold in exactly one of the
      // two passes. This is the test that callers make on the version.
      EXPECT_EQ(pnlGetVersionNumeric("") >= threshold, v == threshold);
    }
  }
  // Does what TearDown does for the tests with the fixture class: the last database and panel do
  // not remain for the next test.
  qvpanelcaps::ResetLibrary();
}

// Where callers disagree about a call, the library follows one reading.
TEST_F(FixtureTest, ReadingsWhereCallersDisagree) {
  // Property support takes (id, value, object, panel): 122 value 2 for a
  // clock (13) is listed; with value and object swapped nothing is.
  Use("QV-3500");
  EXPECT_EQ(pnlIsPropSupport(122, 2, 13, ""), 1);
  // Read in the right order this asks for value 13 on object 2, for which there is no entry, hence
  // -1 and not 1.
  EXPECT_EQ(pnlIsPropSupport(122, 13, 2, ""), -1);

  // 90137 is a restriction: "supported" (2) means the panel may not be
  // edited by the configuration tool; the library answers it like any
  // other property.
  EXPECT_EQ(pnlIsPropSupport(90137, 0, 1, ""), 1) << "from the defaults: editable";

  // The page template is keyed on its third argument: a panel type ("" =
  // current) or a template name.
  char buf[500];
  EXPECT_TRUE(pnlGetPageTemplate(buf, 100, ""));
  EXPECT_STREQ(buf, "Desk.qvt:Main|Setup");
  // "Welcome" is not a panel of the fixture and is found among the template names. QV-3500 is
  // still current, yet its own template "Desk.qvt" is not returned.
  EXPECT_TRUE(pnlGetPageTemplate(buf, 500, "Welcome"));
  EXPECT_STREQ(buf, "Welcome.qvt:Start");

  // Video: (0, "") asks for any video; (code, input) for one input.
  Use("HMDX-10");
  EXPECT_TRUE(pnlVideoEnabled(0, ""));
  // The first argument is the code of the current panel, taken from the library so that the test
  // does not depend on its number. "Camera 2" is refused in the next check although the code is
  // right, so the input name decides.
  EXPECT_TRUE(pnlVideoEnabled(pnlGetPanelCode(), "Camera 1"));
  EXPECT_FALSE(pnlVideoEnabled(pnlGetPanelCode(), "Camera 2"));

  // Embedded applications: (panel, type), also for the camera type alone.
  EXPECT_TRUE(pnlIsValidEmbedApp("", 23));

  // Hard keys count from 0.
  Use("QLT-5000");
  // The empty name stands for the current panel, so index 0 is the first key of QLT-5000.
  EXPECT_TRUE(pnlGetHardkeyLabel(buf, 0, ""));
  EXPECT_STREQ(buf, "Menu");

  // The font scale answers the panel's level whether a face, a panel or
  // nothing is passed.
  EXPECT_EQ(pnlGetFontScaleLevel("Arial"), 16);
  EXPECT_EQ(pnlGetFontScaleLevel(nullptr), 16);
  // A panel name is the one argument that changes the answer: HMDX-10 has 18, while a typeface or
  // null leaves the 16 of the current QLT-5000.
  EXPECT_EQ(pnlGetFontScaleLevel("HMDX-10"), 18);
}

// ---- branches that only test panels reach --------------------------------------

// The ZLT family keeps the fixed key identities (VOL+ to EXIT, no page jump
// on keys 14 to 16) only for a panel reporting thirteen keys; with any other
// count its keys send the joins of the project's key table.
TEST_F(FixtureTest, ZltHandheldsWithAndWithoutThirteenKeys) {
  // Both panels have compiler type 10, so the family alone does not decide about the fixed keys. A
  // caller must look at the count too, and 13 and 16 stand for the two sides of that choice.
  pnltest::RunInts({
      {"ZLT-1000C", "ZLT family", [] { return pnlGetCompilerType(); }, 10},
      {"ZLT-1000C", "thirteen keys: the fixed key identities", [] { return pnlGetMaxHardKeys(); }, 13},
      {"TEST-ZLT16", "ZLT family", [] { return pnlGetCompilerType(); }, 10},
      {"TEST-ZLT16", "sixteen keys: keys send the table's joins", [] { return pnlGetMaxHardKeys(); }, 16},
  });
  // The indexes count from 0, so 12 is the thirteenth key and 15 the sixteenth. The empty panel
  // name before the size asks the panel in the first column.
  pnltest::RunTexts({
      {"ZLT-1000C", "first key", [](char* b, int n) { return pnlGetHardkeyLabel(b, 0, "", n); }, TRUE, "VOL+"},
      {"ZLT-1000C", "thirteenth key", [](char* b, int n) { return pnlGetHardkeyLabel(b, 12, "", n); }, TRUE, "EXIT"},
      {"TEST-ZLT16", "sixteenth key", [](char* b, int n) { return pnlGetHardkeyLabel(b, 15, "", n); }, TRUE, "K16"},
  });
}

// The XML page family writes a display file when property 90366 answers 2,
// and a load-logic file unless 90366 and 90381 both answer 2.
TEST_F(FixtureTest, XmlPageFamilyDisplayFileAndLoadLogic) {
  // One panel of the family with the two decisions expected for it. The panels differ in their
  // answers to the two properties and share the compiler type.
  struct Case {
    const char* panel;
    bool displayFile;
    bool loadLogic;
  };
  for (const Case& c : {Case{"TEST-GRN", false, true}, Case{"TEST-GRN-DISPLAY", true, true},
                        Case{"TEST-GRN-PRECOMPILED", true, false}}) {
    Use(c.panel);
    EXPECT_EQ(pnlGetCompilerType(), 15) << c.panel;
    // Compared with 2 because the other answers, 1 for not supported and -1 for not listed, are
    // nonzero too and would count as true.
    const bool display = pnlIsPropSupport(90366, 0, 1, "") == 2;
    const bool precompiled = pnlIsPropSupport(90381, 0, 1, "") == 2;
    EXPECT_EQ(display, c.displayFile) << c.panel;
    // TEST-GRN has no display file, so the load-logic file is written whatever 90381 says.
    // TEST-GRN-DISPLAY has the display file but is not precompiled, so both files are written. On
    // TEST-GRN-PRECOMPILED both are true, and the load-logic file is left out.
    EXPECT_EQ(!(display && precompiled), c.loadLogic) << c.panel;
  }
}

}  // namespace
