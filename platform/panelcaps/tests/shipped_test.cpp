// The shipped device database: it loads clean, answers the start-up and
// new-project questions, and keeps a panel for every code, compiler type,
// display type, navigation kind and compile family the programs branch on.
#include <algorithm>
#include <set>

#include "../src/database.h"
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
       {"QV-3500",     "QLT-4500",    "QLT-5000",     "QLT-6000",    "QLT-ZGN",     "QLT-6X",     "QLT-6IR",
        "HMDX-10",     "HMDX-4X",     "HMDX-4XG",     "HMDX-12",     "HMDX-17-CH",  "HMDX-17-XGK", "HMDX-15-CH",
        "HMDX-15-XGK", "HMDX-ZGN-CH", "HMDX-ZGN-XGK", "HMDX-8X",     "HMDX-8L",     "ODN",        "ODN-2-MSO",
        "ODN-2_1GB",   "ODN-2-MSO-2007", "VELKOR",    "ZRV-4",       "ZRV-4DI",     "ZRVHD",      "ZLT-1000C",
        "ZLT-500C",    "ZDL-500",     "ZDL-600",      "OPLU",        "ZDLX-2",      "ZFT-3000",   "Norvane App"}) {
    EXPECT_TRUE(have.count(n)) << n;
  }
  // The rack names the programs compare with.
  std::set<std::string> racks;
  for (const auto& n : names) {
    char rack[100];
    if (pnlGetRackNameForPanel(rack, sizeof(rack), n.c_str()) == PNL_OK) racks.insert(rack);
  }
  for (const char* r : {"PELIXUI_VELKOR", "PELIXUI_VELKOR-WEB", "NORVANE_APP", "ZBK-2", "HMDX-9", "HMDX-9L",
                        "HMDX-4SM", "HMDX-4SMD"}) {
    EXPECT_TRUE(racks.count(r)) << r;
  }
}

TEST_F(ShippedDatabase, EveryBranchHasAPanel) {
  std::set<int> codes, compilers, displays, navigations, sizeTypes, effectTypes, preRender, scrolling, groups,
      fontScales, depths;
  std::set<std::string> families;
  for (const auto& n : PanelNames()) {
    ASSERT_EQ(pnlSetCurrentPanelType(n.c_str()), PNL_OK);
    int code = pnlGetPanelCode();
    int compiler = pnlGetCompilerType();
    codes.insert(code);
    compilers.insert(compiler);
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
                         : compiler == 5                                 ? "odn"
                         : code == 5                                     ? "remote"
                         : compiler == 10                                ? "zlt"
                         : compiler == 12                                ? "zkt"
                         : compiler == 13                                ? "zdlx"
                         : compiler == 14                                ? "xml"
                         : compiler == 15                                ? "grn"
                         : compiler == 16                                ? "xml-app"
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

TEST_F(ShippedDatabase, StatedFactsOfNamedPanels) {
  EXPECT_EQ(pnlGetCompilerTypeForPanel("HMDX-10"), 5);
  EXPECT_EQ(pnlGetPanelCodeForPanel("HMDX-4X"), 4);
  EXPECT_TRUE(pnlHasSystemBarForPanel("HMDX-10"));
  EXPECT_EQ(pnlGetPanelCodeForPanel("HMDX-17-CH"), 3);
  EXPECT_EQ(pnlGetPanelCodeForPanel("ZDL-500"), 7);
  EXPECT_FALSE(pnlGetShowInTargetListForPanel("ZDL-600"));
  EXPECT_EQ(pnlGetCompilerTypeForPanel("OPLU"), 12);
  EXPECT_EQ(pnlGetCompilerTypeForPanel("ZDLX-2"), 13);
  EXPECT_EQ(pnlGetPanelSizeTypeForPanel("VELKOR"), 1);
  EXPECT_TRUE(pnlAllowChangePageSizeForPanel("ZRV-4DI"));
  EXPECT_EQ(pnlGetPanelSizeTypeForPanel("ODN-2_1GB"), 3);
  EXPECT_EQ(pnlIsPropSupport(90853, 0, 1, "PELIX-UI-WEB"), 2);
  EXPECT_EQ(pnlIsPropSupport(90858, 0, 1, "Norvane App"), 2);
  EXPECT_EQ(pnlIsPropSupport(90859, 0, 1, "Norvane App"), 2);
  ASSERT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
  char port[20];
  EXPECT_EQ(pnlGetPropInitialValue(90860, port, sizeof(port), 1, 0, ""), 2);
  EXPECT_STREQ(port, "443");
  EXPECT_EQ(pnlGetCompilerType(), 16);

  ASSERT_EQ(pnlSetCurrentPanelType("QLT-4500"), PNL_OK);
  std::vector<std::string> flips;
  char buf[PNL_TEXT_SIZE];
  for (BOOL ok = pnlGetFirstPageFlipEffectName(buf); ok; ok = pnlGetNextPageFlipEffectName(buf)) flips.emplace_back(buf);
  EXPECT_EQ(flips, (std::vector<std::string>{"Replace", "Left To Right", "Right To Left", "Top To Bottom"}));
  ASSERT_TRUE(pnlGetPageEffectName(20, buf, 1));
  EXPECT_STREQ(buf, "Expand Outward");

  ASSERT_EQ(pnlSetCurrentPanelType("VELKOR"), PNL_OK);
  char kinds[200];
  ASSERT_TRUE(pnlGetPropString(90363, 1, kinds, sizeof(kinds), -1));
  EXPECT_STREQ(kinds, "Executable - PC|Executable - HPC|Executable - PPC|Browser");
  EXPECT_TRUE(pnlIsValidEmbedApp("", 23));
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  EXPECT_EQ(pnlGetVideoInputSourceID("RGB 1"), 3);
  ASSERT_TRUE(pnlGetPropString(122, 2, kinds, sizeof(kinds), -1));
  EXPECT_STREQ(kinds, "Rectangular|Elliptical|Obround|Radius");
  ASSERT_TRUE(pnlGetPropString(1460, 2, kinds, sizeof(kinds), -1));
  EXPECT_STREQ(kinds, "Aliased|Anti-Aliased|Embossed|Raised|Shadow");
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

}  // namespace
