// The shipped device database: it loads clean, answers the start-up and
// new-project questions, and keeps a panel for every code, compiler type,
// display type, navigation kind and compile family the programs branch on.
#include <algorithm>
#include <map>
#include <set>

#include "../src/databasefile.h"
#include "qvpanelcaps/propertyids.h"
#include "pnl_support.h"

namespace {

class ShippedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(pnltest::ShippedFolder().c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  static std::vector<std::string> PanelNames() {
    std::vector<std::string> names;
    char buf[80];
    for (int rc = pnlGetFirstPanelType(buf, sizeof(buf)); rc == PNL_OK && buf[0];
         rc = pnlGetNextPanelType(buf, sizeof(buf))) {
      names.emplace_back(buf);
    }
    return names;
  }
};

TEST_F(ShippedDatabase, LoadsCleanAndAnswersStartUp) {
  auto r = qvpanelcaps::LoadDatabaseFile(pnltest::ShippedFolder() + "/devices.txt");
  ASSERT_NE(r.db, nullptr) << r.message;
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(pnlGetLoadPanels(), PNL_OK);
  char name[80];
  EXPECT_EQ(pnlGetPanelDatabaseName(name, sizeof(name)), PNL_OK);
  EXPECT_STREQ(name, "NVDEVICES");
  EXPECT_EQ(pnlGetVersionNumeric(""), 20010017u);
}

TEST_F(ShippedDatabase, NewProjectOnTheDefaultPanelType) {
  // The new-project dialog lists QV-3500 and selects it.
  auto names = PanelNames();
  ASSERT_NE(std::find(names.begin(), names.end(), "QV-3500"), names.end());
  EXPECT_TRUE(pnlGetShowInTargetListForPanel("QV-3500"));
  EXPECT_LE(pnlGetTargetAppVersion("QV-3500"), 6202);

  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  DWORD size = pnlGetMaxPageSize();
  EXPECT_EQ(size & 0xFFFF, 640u);
  EXPECT_EQ(size >> 16, 480u);
  EXPECT_EQ(pnlGetMinDigitalJoin(), 1);
  EXPECT_EQ(pnlGetMaxDigitalJoin(), 4000);
  EXPECT_EQ(pnlGetMinAnalogJoin(), 1);
  EXPECT_EQ(pnlGetMaxAnalogJoin(), 4000);
  EXPECT_EQ(pnlGetMinSerialJoin(), 1);
  EXPECT_EQ(pnlGetMaxSerialJoin(), 500);
  EXPECT_EQ(pnlGetPanelCode(), 3);
  EXPECT_EQ(pnlGetCompilerType(), 1);
  EXPECT_TRUE(pnlLogicEnabled());
  // The project-level object kind the program sets at start.
  pnlSetCurrectObjID(1);
  EXPECT_EQ(pnlGetCurrectObjID(), 1);
  char sound[95];
  EXPECT_TRUE(pnlGetFirstSoundDef(sound, sizeof(sound), ""));
  EXPECT_EQ(pnlGetJoinValue("System Sound Feedback"), 17901);
}

TEST_F(ShippedDatabase, HoldsEveryNamedPanelType) {
  auto names = PanelNames();
  std::set<std::string> have(names.begin(), names.end());
  for (const char* n :
       {"QV-3500",     "QLT-4500",       "QLT-5000",     "QLT-6000", "QLT-ZGN",    "QLT-6X",      "QLT-6IR",
        "HMDX-10",     "HMDX-4X",        "HMDX-4XG",     "HMDX-12",  "HMDX-17-CH", "HMDX-17-XGK", "HMDX-15-CH",
        "HMDX-15-XGK", "HMDX-ZGN-CH",    "HMDX-ZGN-XGK", "HMDX-8X",  "HMDX-8L",    "ODN",         "ODN-2-MSO",
        "ODN-2_1GB",   "ODN-2-MSO-2007", "VELKOR",       "ZRV-4",    "ZRV-4DI",    "ZRVHD",       "ZLT-1000C",
        "ZLT-500C",    "ZDL-500",        "ZDL-600",      "OPLU",     "ZDLX-2",     "ZFT-3000",    "Norvane App"}) {
    EXPECT_TRUE(have.count(n)) << n;
  }
  // The rack names the programs compare with.
  std::set<std::string> racks;
  for (const auto& n : names) {
    char rack[100];
    if (pnlGetRackNameForPanel(rack, sizeof(rack), n.c_str()) == PNL_OK) racks.insert(rack);
  }
  for (const char* r :
       {"PELIXUI_VELKOR", "PELIXUI_VELKOR-WEB", "NORVANE_APP", "ZBK-2", "HMDX-9", "HMDX-9L", "HMDX-4SM", "HMDX-4SMD"}) {
    EXPECT_TRUE(racks.count(r)) << r;
  }
}

// A project stores its panel's id and the id names the panel when the
// project is read: no two panels share one, and an id a panel was stored
// under before names that panel's successor only through its name.
TEST_F(ShippedDatabase, EveryPanelHasAnIdOfItsOwn) {
  std::map<int, std::string> byId;
  for (const std::string& name : PanelNames()) {
    const int id = pnlGetPanelIDForPanel(name.c_str());
    EXPECT_GT(id, 0) << name;
    const auto [at, added] = byId.emplace(id, name);
    EXPECT_TRUE(added) << name << " and " << at->second << " share the id " << id;
    char back[80] = {};
    ASSERT_TRUE(pnlGetPanelNameFromID(back, id, sizeof back)) << name;
    EXPECT_EQ(back, name);
  }
  // GRN-500 was stored under PELIX-UI's id; its projects keep their panel.
  EXPECT_EQ(pnlGetPanelIDForPanel("PELIX-UI"), 142);
  EXPECT_NE(pnlGetPanelIDForPanel("GRN-500"), 142);
  EXPECT_TRUE(pnlIsFormerPanelID("GRN-500", 142));
  EXPECT_FALSE(pnlIsFormerPanelID("PELIX-UI", 142));
  EXPECT_FALSE(pnlIsFormerPanelID("GRN-500", pnlGetPanelIDForPanel("GRN-500")));
}

TEST_F(ShippedDatabase, EveryBranchHasAPanel) {
  std::set<int> codes, compilers, displays, navigations, sizeTypes, effectTypes, preRender, scrolling, groups,
      fontScales, depths;
  std::set<int> typeNumbers, ids;
  std::set<std::string> families;
  bool runtimeOfItsOwnType = false, equivalentOf4X = false, reducedIni = false, fullIni = false, webVariant = false,
       zltOfThirteenKeys = false;
  for (const auto& n : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(n.c_str()), PNL_OK);
    int code = pnlGetPanelCode();
    int compiler = pnlGetCompilerType();
    const int typeNumber = pnlGetPanelType("");
    codes.insert(code);
    compilers.insert(compiler);
    typeNumbers.insert(typeNumber);
    ids.insert(pnlGetPanelID());
    char text[100] = "";
    runtimeOfItsOwnType |= code == 4 && compiler == 9 && typeNumber != 8;
    equivalentOf4X |= pnlGetProjEquType("", text, sizeof(text)) && std::string(text) == "HMDX-4X";
    if (compiler == 5) (pnlIsPropSupport(pnl::kPropDisplayListPanel, 0, 1, "") == 2 ? reducedIni : fullIni) = true;
    webVariant |= compiler == 5 && code == 14 && pnlGetRackNameForPanel(text, sizeof(text)) == PNL_OK &&
                  std::string(text) == "PELIXUI_VELKOR-WEB";
    zltOfThirteenKeys |= compiler == 10 && pnlGetMaxHardKeys() == 13;
    displays.insert(pnlGetCurrentDisplayType());
    navigations.insert(pnlGetNavigation(""));
    sizeTypes.insert(pnlGetPanelSizeType());
    effectTypes.insert(pnlGetEffectType(""));
    preRender.insert(pnlIsNeedPreRender(""));
    scrolling.insert(pnlIsSupportHoriScrolling());
    groups.insert(pnlGetPageGroupType(""));
    fontScales.insert(pnlGetFontScaleLevel(nullptr));
    depths.insert(pnlGetBitsPerPixel());
    // The compile family, in the order the compile picks it.
    std::string family = (code == 4 && n == "VELKOR") || compiler == 9 ? "runtime"
                         : compiler == 5                               ? "odn"
                         : code == 5                                   ? "remote"
                         : compiler == 10                              ? "zlt"
                         : compiler == 12                              ? "zkt"
                         : compiler == 13                              ? "zdlx"
                         : compiler == 14                              ? "xml"
                         : compiler == 15                              ? "grn"
                         : compiler == 16                              ? "xml-app"
                                                                       : "generic";
    families.insert(family);
    EXPECT_NE(pnlGetMaxPageSize(), 0u) << n << " has no page size";
  }
  auto has = [](const std::set<int>& s, std::initializer_list<int> want) {
    for (int v : want) {
      if (!s.count(v)) return testing::AssertionFailure() << "missing " << v;
    }
    return testing::AssertionSuccess();
  };
  EXPECT_TRUE(has(codes, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_TRUE(has(compilers, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_TRUE(has(displays, {13, 14, 15}));
  EXPECT_TRUE(has(navigations, {0, 1, 2}));
  EXPECT_TRUE(has(sizeTypes, {1, 2, 3}));
  EXPECT_TRUE(has(effectTypes, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(has(preRender, {0, 1, 2, 3, 4}));
  EXPECT_TRUE(has(scrolling, {0, 1, 2}));
  EXPECT_TRUE(has(groups, {0, 1, 2}));
  EXPECT_TRUE(has(fontScales, {16, 18}));
  EXPECT_TRUE(has(depths, {18}));
  EXPECT_TRUE(has(typeNumbers, {1, 2, 3, 5, 6, 7, 8, 9, 10, 14, 197, 198, 199, 204, 225, 232, 233, 235}));
  EXPECT_TRUE(has(ids, {144, 147, 148, 149, 173}));
  EXPECT_TRUE(runtimeOfItsOwnType) << "a runtime panel whose type number is not 8";
  EXPECT_TRUE(equivalentOf4X) << "a panel whose equivalent panel type is HMDX-4X";
  EXPECT_TRUE(reducedIni && fullIni) << "display-list panels with the reduced and with the full INI";
  EXPECT_TRUE(webVariant) << "the web variant of the runtime";
  EXPECT_TRUE(zltOfThirteenKeys) << "a ZLT handheld with thirteen keys";
  EXPECT_EQ(families.size(), 10u);
}

// The join numbers the programs fix for themselves must not be taken by a
// named, reserved or keyboard join of any panel.
TEST_F(ShippedDatabase, NamedJoinsKeepClearOfFixedNumbers) {
  std::vector<int> fixed = {13, 999, 16383, 17032, 17106, 17119, 17169, 18226, 18228, 18241, 22000, 22200};
  for (int j = 17907; j <= 17910; ++j) fixed.push_back(j);
  for (int j = 18120; j <= 18135; ++j) fixed.push_back(j);
  for (int j = 26035; j <= 26045; ++j) fixed.push_back(j);
  fixed.push_back(18100);
  fixed.push_back(18118);
  for (const auto& n : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(n.c_str()), PNL_OK);
    for (int j : fixed) {
      char buf[100];
      for (int kind = 0; kind < 3; ++kind) {
        EXPECT_FALSE(pnlGetJoinDescription(buf, sizeof(buf), j, kind)) << n << " names join " << j;
        EXPECT_FALSE(pnlIsKeyboardJoin(j, kind)) << n << " keyboard join " << j;
        EXPECT_FALSE(pnlIsReservedJoin(j, kind + 1)) << n << " reserves join " << j;
      }
    }
  }
}

// What is known of the named panels, read through the library: one row per
// fact, with the panel, the fact in words and the value.
TEST_F(ShippedDatabase, KnownFactsOfNamedPanels) {
  auto page = [](int w, int h) { return static_cast<int>(static_cast<DWORD>(w) | (static_cast<DWORD>(h) << 16)); };
  auto prop = [](int id) { return pnlIsPropSupport(id, 0, 1, ""); };
  using pnltest::IntCase;
  std::vector<IntCase> ints = {
      // Handheld remotes of the ZLT family.
      {"ZLT-1000C", "compiled by the ZLT family", [] { return pnlGetCompilerType(); }, 10},
      {"ZLT-1000C", "panel code of the family with special clocks", [] { return pnlGetPanelCode(); }, 8},
      {"ZLT-1000C", "pages of 320 by 240", [&] { return static_cast<int>(pnlGetMaxPageSize()); }, page(320, 240)},
      {"ZLT-500C", "pages of 320 by 240", [&] { return static_cast<int>(pnlGetMaxPageSize()); }, page(320, 240)},
      {"ZLT-1000C", "thirteen keys", [] { return pnlGetMaxHardKeys(); }, 13},
      {"ZLT-500C", "thirteen keys", [] { return pnlGetMaxHardKeys(); }, 13},
      // The web variant of the runtime on the Pelix platform.
      {"PELIX-UI-WEB", "compiled by the display-list family", [] { return pnlGetCompilerType(); }, 5},
      {"PELIX-UI-WEB", "panel code of the Flash-page projects", [] { return pnlGetPanelCode(); }, 14},
      // The keypad with a character display.
      {"ZDLX-2", "compiled by the ZDLX family", [] { return pnlGetCompilerType(); }, 13},
      {"ZDLX-2", "character page 96 wide, down to the footer's last row 125",
       [&] { return static_cast<int>(pnlGetMaxPageSize()); }, page(96, 126)},
      // The reduced device INI: the three panels named for it and those
      // whose equivalent panel type is HMDX-4X; the full INI elsewhere.
      {"HMDX-10", "compiled by the display-list family", [] { return pnlGetCompilerType(); }, 5},
      {"HMDX-10", "panel code 4", [] { return pnlGetPanelCode(); }, 4},
      {"HMDX-4X", "panel code 4", [] { return pnlGetPanelCode(); }, 4},
      {"HMDX-10", "always a system bar", [] { return pnlHasSystemBar(); }, TRUE},
      {"HMDX-10", "reduced device INI", [&] { return prop(90366); }, 2},
      {"HMDX-4X", "reduced device INI", [&] { return prop(90366); }, 2},
      {"HMDX-4XG", "reduced device INI", [&] { return prop(90366); }, 2},
      {"TPX-430", "reduced device INI as an equivalent of HMDX-4X", [&] { return prop(90366); }, 2},
      {"ODN", "full device INI", [&] { return prop(90366); }, -1},
      {"ODN-2-MSO", "full device INI", [&] { return prop(90366); }, -1},
      {"ODN-2_1GB", "full device INI", [&] { return prop(90366); }, -1},
      {"ODN-2-MSO-2007", "full device INI", [&] { return prop(90366); }, -1},
      {"HMDX-12", "full device INI", [&] { return prop(90366); }, 1},
      {"HMDX-17-CH", "full device INI", [&] { return prop(90366); }, -1},
      {"HMDX-8X", "full device INI", [&] { return prop(90366); }, -1},
      // Annotation: the direct-upload models but HMDX-8X, and the ODN models,
      // whose annotation settings go into their INI.
      {"HMDX-17-CH", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-17-XGK", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-15-CH", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-15-XGK", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-ZGN-CH", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-ZGN-XGK", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-8L", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"HMDX-8X", "no annotation", [] { return pnlIsSupportAnnotation(""); }, FALSE},
      {"ODN", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      {"ODN-2-MSO-2007", "annotation", [] { return pnlIsSupportAnnotation(""); }, TRUE},
      // HMDX-8X is an old-format panel with a keyboard application, so the
      // keyboard's fixed size and the old-format start rule apply to it.
      {"HMDX-8X", "old-format embedded applications", [] { return pnlIsNewFormat(); }, FALSE},
      {"HMDX-8X", "keyboard application", [] { return pnlIsValidEmbedAppForPanel("", 10); }, TRUE},
      {"HMDX-17-CH", "direct-upload model: panel code 3", [] { return pnlGetPanelCode(); }, 3},
      {"HMDX-17-CH", "direct upload", [] { return pnlIsShowUpload(""); }, TRUE},
  };
  // The embedded applications that the old-format rules name for HMDX-10
  // and HMDX-4X.
  for (const char* panel : {"HMDX-10", "HMDX-4X"}) {
    ints.push_back({panel, "old-format embedded applications", [] { return pnlIsNewFormat(); }, FALSE});
    for (int type : {1, 2, 10, 13, 22}) {
      ints.push_back({panel, "embedded application of a type the old-format rules name",
                      [type] { return pnlIsValidEmbedAppForPanel("", type); }, TRUE});
    }
  }
  const std::vector<IntCase> more = {
      // Graphics engines: video and RGB windows.
      {"ZRV-4", "video windows", [] { return pnlVideoEnabled(0, ""); }, TRUE},
      {"ZRV-4", "RGB windows", [] { return pnlRGBEnabled(); }, TRUE},
      {"ZRV-4DI", "video windows", [] { return pnlVideoEnabled(0, ""); }, TRUE},
      {"ZRV-4DI", "RGB windows", [] { return pnlRGBEnabled(); }, TRUE},
      {"ZRV-4DI", "free page size", [] { return pnlAllowChangePageSize(); }, TRUE},
      // Keypads.
      {"OPLU", "compiled by the ZKT family", [] { return pnlGetCompilerType(); }, 12},
      {"OPLU", "panel code 9", [] { return pnlGetPanelCode(); }, 9},
      // Others named by the programs.
      {"ZDL-500", "panel code 7", [] { return pnlGetPanelCode(); }, 7},
      {"ZDL-600", "hidden from target lists", [] { return pnlGetShowInTargetListForPanel(""); }, FALSE},
      {"VELKOR", "free page size", [] { return pnlGetPanelSizeType(); }, 1},
      // The runtime's projects are ordinary pages, compiled by its own family:
      // neither the control-container projects nor the rotated layouts of
      // the panels that turn.
      {"VELKOR", "ordinary pages, no control-container projects", [&] { return prop(90853); }, -1},
      {"VELKOR", "no rotated layouts", [&] { return prop(90858); }, -1},
      {"VELKOR", "compiled by the runtime's family", [] { return pnlGetCompilerType(); }, 9},
      {"VELKOR", "panel code 4", [] { return pnlGetPanelCode(); }, 4},
      // The runtime knows no system bar, and its compile takes no embedded
      // applications (the widgets it takes): neither the runtime's panel nor
      // the panel PC running it offers them, nor the placeholder of one.
      {"VELKOR", "no system bar", [] { return pnlHasSystemBarForPanel(""); }, FALSE},
      {"VELKOR", "no embedded applications", [] { return pnlGetFirstEmbedAppForPanel(""); }, -19},
      {"VELKOR", "no camera viewer", [] { return pnlIsValidEmbedApp("", 23); }, FALSE},
      {"VELKOR", "no embedded-application placeholder", [] { return pnlIsObjectIDInList(30); }, FALSE},
      {"VELKOR", "widgets", [] { return pnlIsSupportWidgetForPanel(""); }, TRUE},
      {"VELKOR", "the widget placeholder", [] { return pnlIsObjectIDInList(34); }, TRUE},
      {"RTP-1000", "compiled by the runtime's family", [] { return pnlGetCompilerType(); }, 9},
      {"RTP-1000", "no system bar", [] { return pnlHasSystemBarForPanel(""); }, FALSE},
      {"RTP-1000", "no embedded applications", [] { return pnlGetFirstEmbedAppForPanel(""); }, -19},
      {"RTP-1000", "no embedded-application placeholder", [] { return pnlIsObjectIDInList(30); }, FALSE},
      {"RTP-1000", "widgets", [] { return pnlIsSupportWidgetForPanel(""); }, TRUE},
      {"ODN-2_1GB", "resolution names", [] { return pnlGetPanelSizeType(); }, 3},
      {"PELIX-UI-WEB", "control-container projects", [&] { return prop(90853); }, 2},
      {"Norvane App", "compiled as an app", [] { return pnlGetCompilerType(); }, 16},
      {"Norvane App", "rotation", [&] { return prop(90858); }, 2},
      {"Norvane App", "secure connection", [&] { return prop(90859); }, 2},
  };
  ints.insert(ints.end(), more.begin(), more.end());
  pnltest::RunInts(ints);

  using pnltest::TextCase;
  auto label = [](int key) { return [key](char* b, int n) { return pnlGetHardkeyLabel(b, key, "", n); }; };
  std::vector<TextCase> texts = {
      {"PELIX-UI-WEB", "rack of the web variant", [](char* b, int n) { return pnlGetRackNameForPanel(b, n); }, PNL_OK,
       "PELIXUI_VELKOR-WEB"},
      {"TPX-430", "equivalent panel type", [](char* b, int n) { return pnlGetProjEquType("", b, n); }, TRUE, "HMDX-4X"},
      {"OPLU", "the sixth key", label(5), TRUE, "Power"},
      {"Norvane App", "secure port", [](char* b, int n) { return pnlGetPropInitialValue(90860, b, n, 1, 0, ""); }, 2,
       "443"},
      {"VELKOR", "output kinds", [](char* b, int n) { return pnlGetPropString(90363, 1, b, n, -1); }, TRUE,
       "Executable - PC|Executable - HPC|Executable - PPC|Browser"},
      {"HMDX-10", "shapes", [](char* b, int n) { return pnlGetPropString(122, 2, b, n, -1); }, TRUE,
       "Rectangular|Elliptical|Obround|Radius"},
      {"HMDX-10", "text styles", [](char* b, int n) { return pnlGetPropString(1460, 2, b, n, -1); }, TRUE,
       "Aliased|Anti-Aliased|Embossed|Raised|Shadow"},
  };
  const char* zltKeys[] = {"VOL+", "VOL-", "CH+",   "CH-",    "MUTE", "INFO", "UP",
                           "DOWN", "LEFT", "RIGHT", "SELECT", "MENU", "EXIT"};
  for (int k = 0; k < 13; ++k) {
    texts.push_back({"ZLT-1000C", "key of the fixed set", label(k), TRUE, zltKeys[k]});
    texts.push_back({"ZLT-500C", "key of the fixed set", label(k), TRUE, zltKeys[k]});
  }
  pnltest::RunTexts(texts);

  ASSERT_EQ(pnlSetCurrentPanelType("QLT-4500"), PNL_OK);
  std::vector<std::string> flips;
  char buf[PNL_TEXT_SIZE];
  for (BOOL ok = pnlGetFirstPageFlipEffectName(buf); ok; ok = pnlGetNextPageFlipEffectName(buf))
    flips.emplace_back(buf);
  EXPECT_EQ(flips, (std::vector<std::string>{"Replace", "Left To Right", "Right To Left", "Top To Bottom"}));
  ASSERT_TRUE(pnlGetPageEffectName(20, buf, 1));
  EXPECT_STREQ(buf, "Expand Outward");
  ASSERT_EQ(pnlSetCurrentPanelType("ODN"), PNL_OK);
  EXPECT_TRUE(pnlIsValidEmbedApp("", 23));
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  EXPECT_EQ(pnlGetVideoInputSourceID("RGB 1"), 3);
  ASSERT_EQ(pnlSetCurrentPanelType("ODN"), PNL_OK);
  std::vector<std::string> effects;
  for (BOOL ok = pnlGetFirstVideoEffectName(buf); ok; ok = pnlGetNextVideoEffectName(buf)) effects.emplace_back(buf);
  EXPECT_EQ(effects, (std::vector<std::string>{"Cut", "Stretch", "Fly"}));
  char comm[50];
  ASSERT_TRUE(pnlGetFirstComm(comm, "Keypad", sizeof(comm)));
  EXPECT_STREQ(comm, "Serial");
  ASSERT_TRUE(pnlGetNextComm(comm, "Keypad", sizeof(comm)));
  EXPECT_STREQ(comm, "TCP/IP");
}

// The model rules the compile asks of a target by name hold for exactly the
// panels they are known of; panels made "like" one of them say otherwise.
TEST_F(ShippedDatabase, ModelRulesHoldForTheirNamedPanelsOnly) {
  using Rule = BOOL (*)(LPCTSTR);
  const struct {
    const char* rule;
    Rule ask;
    std::set<std::string> panels;
  } rules[] = {
      {"reducedmodel", pnlIsReducedModel, {"HMDX-10", "HMDX-4X", "HMDX-4XG"}},
      {"oddcolours", pnlHasOddColours, {"HMDX-12"}},
      {"intltextwarning", pnlWarnsOfIntlTextFirmware, {"HMDX-15-CH", "HMDX-17-CH", "HMDX-15-XGK", "HMDX-17-XGK"}},
      {"pcruntime", pnlIsPcRuntime, {"VELKOR"}},
      {"nohardkeys", pnlHasNoHardKeyPage, {"ODN"}},
      {"reducediniequivalent", pnlIsReducedIniEquivalent, {"HMDX-4X"}},
      {"fullcolourmodel", pnlIsFullColourModel, {"ZRV-4", "ZRV-4DI"}},
      {"directupload",
       pnlIsDirectUploadModel,
       {"HMDX-17-CH", "HMDX-17-XGK", "HMDX-15-CH", "HMDX-15-XGK", "HMDX-ZGN-CH", "HMDX-ZGN-XGK", "HMDX-8X", "HMDX-8L"}},
      {"limitedapps", pnlHasLimitedEmbedApps, {"HMDX-10", "HMDX-4X"}},
      {"nosampleapppath", pnlHasNoSampleAppPath, {"HMDX-10"}},
      {"noappautostart", pnlHasNoAppAutoStart, {"HMDX-8X"}},
      {"widekeyboardapp", pnlHasWideKeyboardApp, {"HMDX-8X"}},
      {"appdisplaymode", pnlHasAppDisplayMode, {"ODN", "ODN-2-MSO", "ODN-2_1GB"}},
      {"officeappwindows", pnlHasOfficeAppWindows, {"ODN-2-MSO"}},
      {"fullofficenames", pnlHasFullOfficeNames, {"ODN-2-MSO", "ODN-2-MSO-2007"}},
      {"droptransparency", pnlDropsTransparentColor, {"ZLT-1000C"}},
  };
  const std::vector<std::string> names = PanelNames();
  for (const auto& r : rules) {
    std::set<std::string> holding;
    for (const std::string& n : names)
      if (r.ask(n.c_str())) holding.insert(n);
    EXPECT_EQ(holding, r.panels) << r.rule;
    EXPECT_FALSE(r.ask("NO-SUCH-PANEL")) << r.rule;
  }
  // Asked without a name, a rule is the current panel's.
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-12"), PNL_OK);
  EXPECT_TRUE(pnlHasOddColours());
  EXPECT_FALSE(pnlIsPcRuntime());
}

// Property 90366 answers 2 exactly where the display-list family writes the
// reduced device INI: HMDX-10, HMDX-4X, HMDX-4XG and the panels whose
// equivalent panel type is HMDX-4X.
TEST_F(ShippedDatabase, OnlyReducedIniPanelsAnswerTheDisplayListProperty) {
  for (const auto& n : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(n.c_str()), PNL_OK);
    char equivalent[50] = "";
    pnlGetProjEquType("", equivalent, sizeof(equivalent));
    const bool reduced = pnlGetCompilerType() == 5 &&
                         (n == "HMDX-10" || n == "HMDX-4X" || n == "HMDX-4XG" || std::string(equivalent) == "HMDX-4X");
    EXPECT_EQ(pnlIsPropSupport(pnl::kPropDisplayListPanel, 0, 1, "") == 2, reduced) << n;
  }
}

// The display-list family reserves the analog joins from 17000 on and gives
// video backdrops the fixed joins 17032, 17119 and 17169: its panels' join
// ranges take them, so the join picker offers them.
TEST_F(ShippedDatabase, DisplayListPanelsOfferTheReservedAndVideoJoins) {
  int checked = 0;
  for (const auto& n : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(n.c_str()), PNL_OK);
    if (pnlGetCompilerType() != 5) continue;
    ++checked;
    for (int j : {17000, 17001, 17999, 65535}) {
      EXPECT_LE(pnlGetMinAnalogJoin(), j) << n;
      EXPECT_GE(pnlGetMaxAnalogJoin(), j) << n << " analog " << j;
    }
    for (int j : {17032, 17119, 17169}) {
      EXPECT_GE(pnlGetMaxAnalogJoin(), j) << n << " analog " << j;
      EXPECT_LE(pnlGetMinDigitalJoin(), j) << n;
      EXPECT_GE(pnlGetMaxDigitalJoin(), j) << n << " digital " << j;
    }
  }
  EXPECT_GT(checked, 10);
}

}  // namespace

namespace {

// Asking for one kind answers as the walk of the panel's object list does,
// for every panel type and kind, and for none while no panel type is set.
TEST_F(ShippedDatabase, AKindIsInTheListExactlyWhenTheWalkFindsIt) {
  for (int id = -1; id <= 80; ++id) EXPECT_FALSE(pnlIsObjectIDInList(id)) << "no panel type, kind " << id;
  EXPECT_EQ(pnlGetFirstObjectID(), 0);
  bool anyListed = false;
  for (const std::string& name : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(name.c_str()), PNL_OK) << name;
    std::set<int> walked;
    for (int id = pnlGetFirstObjectID(); id != 0; id = pnlGetNextObjectID()) walked.insert(id);
    anyListed = anyListed || !walked.empty();
    for (int id = -1; id <= 80; ++id)
      EXPECT_EQ(pnlIsObjectIDInList(id) != FALSE, walked.count(id) == 1) << name << " kind " << id;
  }
  EXPECT_TRUE(anyListed);
}

}  // namespace
