// The GRN family's compile settings taken from the project: a page's own
// values and the battery saving of its keys, and the project's options.
#include "compile_driver_support.h"
#include "xmlcheck.h"

// A GRN page takes its returnable flag, layout index and incoming data
// and, in a battery-saving project, the battery-saving values of its keys:
// the page's own keys, or the project's where the page uses them or a key
// says so; a key flag of -1 from an old project becomes 0.
TEST_F(CompileDriverTest, AGrnPageTakesItsValuesAndTheBatterySavingOfItsKeys) {
  auto doc = Project("GRN-700", {"Main", "*Popup"});
  ASSERT_TRUE(doc->IsBatterySavingSupported());
  CPrjItem* main = doc->FindPageByName("Main");
  CPageData* pd = main->GetPageData();
  pd->m_bReturnable = 0;
  pd->m_nLayoutIndex = 3;
  pd->m_nIncomingData = 7;
  const int keys = pnlGetHardKeysForPage("");
  ASSERT_GE(keys, 3);
  CPrjData* data = doc->GetPrjData();
  ASSERT_GE(static_cast<int>(data->m_hardKeys.size()), keys);
  pd->m_bUseProjectKeys = 0;
  pd->m_nHardKeyCount = keys;
  pd->ResetHardKeys();
  ASSERT_GE(static_cast<int>(pd->m_hardKeys.size()), keys);
  for (int i = 0; i < keys; ++i) {
    HARDKEYS& own = *pd->m_hardKeys[static_cast<size_t>(i)];
    own.m_nKeyInt2 = 10 + i, own.m_nKeyInt3 = 20 + i, own.m_nWakeUp = 30 + i, own.m_nKeyInt5 = 40 + i;
    HARDKEYS& project = *data->m_hardKeys[static_cast<size_t>(i)];
    project.m_nKeyInt2 = 50 + i, project.m_nKeyInt3 = 60 + i, project.m_nWakeUp = 70 + i, project.m_nKeyInt5 = 80 + i;
  }
  pd->m_hardKeys[0]->m_nKeyInt0 = -1;  // old projects: the page's own key
  pd->m_hardKeys[1]->m_nKeyInt0 = 1;   // the project's key
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CGRNProjectConversion project;
  CGRNPageConversion conv(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&conv, main));
  compiler.SetGrnPageValues(&conv, main);
  EXPECT_EQ(conv.GetPageReturable(), 0);
  EXPECT_EQ(conv.GetLayoutIndex(), 3);
  EXPECT_EQ(conv.GetInComingData(), 7);
  EXPECT_EQ(conv.IsSupportBatterySaving(), 1);
  EXPECT_EQ(pd->m_hardKeys[0]->m_nKeyInt0, 0);
  for (int i = 0; i < keys; ++i) {
    int v[4];
    conv.GetBettarySavingHardkeys(i, v[0], v[1], v[2], v[3]);
    const int base = i == 1 ? 50 : 10;
    EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{base + i, base + 10 + i, base + 20 + i, base + 30 + i}))
        << "key " << i;
  }
  // The page that uses the project's keys takes all of them.
  pd->m_bUseProjectKeys = 1;
  CGRNPageConversion shared(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&shared, main));
  compiler.SetGrnPageValues(&shared, main);
  int v[4];
  shared.GetBettarySavingHardkeys(0, v[0], v[1], v[2], v[3]);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{50, 60, 70, 80}));
  // A subpage has no battery saving.
  CGRNPageConversion popup(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&popup, doc->FindPageByName("Popup")));
  compiler.SetGrnPageValues(&popup, doc->FindPageByName("Popup"));
  EXPECT_EQ(popup.IsSupportBatterySaving(), 0);
  popup.GetBettarySavingHardkeys(0, v[0], v[1], v[2], v[3]);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{0, 0, 0, 0}));
}

// The GRN family's project options: the battery-saving flag and the
// remote wake operation of the project, the controller's IP table, a free
// analog join for a list without one (kept by the list), and in a
// battery-saving project the light, battery, RF and list-key settings with
// the battery values of the project's keys; two list keys that are one key
// stop the compile.
TEST_F(CompileDriverTest, TheGrnProjectOptionsComeFromTheProject) {
  auto doc = Project("GRN-700", {"Main", "Lights"});
  ASSERT_TRUE(doc->IsBatterySavingSupported());
  CPrjData* data = doc->GetPrjData();
  data->m_nRemoteWake = 2;
  data->m_strHostName = "controller";
  const int settings[14] = {1, 30, 11, 40, 12, 1, 410, 370, 1, 5, 1, 3, 4, 5};
  std::copy(std::begin(settings), std::end(settings), data->m_handheld);
  for (size_t j = 0; j < data->m_hardKeys.size(); ++j) {
    HARDKEYS& key = *data->m_hardKeys[j];
    key.m_nKeyInt2 = 1, key.m_nKeyInt3 = 2, key.m_nWakeUp = 3 + static_cast<int>(j), key.m_nKeyInt5 = 7;
  }
  auto* list = new CVerticalScrollList(CRect(10, 10, 110, 100), TRUE);
  list->m_nListAnalogJoin = 0;
  doc->FindPageByName("Lights")->GetObjectList()->AddTail(list);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  {
    CGRNProjectConversion project;
    project.SetPanelType(pnlGetPanelType(""));
    project.InitialHardKeys(pnlGetMaxHardKeys());
    ASSERT_TRUE(compiler.SetGrnProjectOptions(&project, 4));
    EXPECT_EQ(project.IsSupportBatterySaving(), 1);
    EXPECT_EQ(project.GetRemoteWakeOperation(), 2);
    EXPECT_STREQ(project.GetHostName(), "controller");
    EXPECT_NE(list->m_nListAnalogJoin, 0);  // kept by the list
    EXPECT_EQ(project.GetTotalListObjs(), 1);
    EXPECT_EQ(project.GetOverrideLightAndTimeout(), 1);
    EXPECT_EQ(project.GetScreenLight(), 30);
    EXPECT_EQ(project.GetScreenTimeout(), 11);
    EXPECT_EQ(project.GetKeypadLight(), 40);
    EXPECT_EQ(project.GetKeypadTimeout(), 12);
    EXPECT_EQ(project.GetOverrideBatterySetting(), 1);
    EXPECT_EQ(project.GetBatteryWarningLevel(), 410);
    EXPECT_EQ(project.GetBatteryCriticalLevel(), 370);
    EXPECT_EQ(project.GetOverrideRFSetting(), 1);
    EXPECT_EQ(project.GetRFPowerSetting(), 5);
    EXPECT_EQ(project.IsOverrideScrollSettings(), 1);
    EXPECT_EQ(project.GetPageUpKey(), 3);
    EXPECT_EQ(project.GetPageDownKey(), 4);
    EXPECT_EQ(project.GetPageSelectKey(), 5);
    ASSERT_FALSE(project.HardKeyTable().empty());
    for (size_t j = 0; j < project.HardKeyTable().size(); ++j) {
      EXPECT_EQ(project.HardKeyTable()[j].wakeUp, 1) << j;
      EXPECT_EQ(project.HardKeyTable()[j].batteryOptionB, 3 + static_cast<int>(j)) << j;
      EXPECT_EQ(project.HardKeyTable()[j].batteryOptionA, 7) << j;
    }
  }
  // Page up and page select on one key: the compile error, and the compile
  // stops; without the override no check is made.
  data->m_handheld[13] = 3;
  {
    CGRNProjectConversion project;
    EXPECT_FALSE(compiler.SetGrnProjectOptions(&project, 4));
    EXPECT_TRUE(Has(Lines(log), "    [ error ]: The project has duplicate Hard Button List control setting"))
        << Joined(Lines(log));
  }
  data->m_handheld[10] = 0;
  {
    CGRNProjectConversion project;
    EXPECT_TRUE(compiler.SetGrnProjectOptions(&project, 4));
  }
  data->m_handheld[10] = 1;
  CCompileLogWindow whole;
  CProjectCompiler again(*doc, &whole);
  EXPECT_EQ(again.RunCompile(FALSE, FALSE), 0);
  EXPECT_TRUE(Has(Lines(whole), "    [ error ]: The project has duplicate Hard Button List control setting"))
      << Joined(Lines(whole));
}

// The room demo compiled for a GRN panel of the XML form: its "°C" (the
// code page's 0xB0) stands in the application file in the UTF-8 its
// declaration names, and the file reads back through an independent parser.
TEST_F(CompileDriverTest, TheRoomDemosXmlApplicationFileIsUtf8AsItDeclares) {
  auto doc = Project("GRN-700", {}, "Rooms.qvp");
  qv::demo::BuildRoomControlDemo(*doc);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  std::ifstream in(dir.file("Rooms.pnl/swf/Environment.xml"), std::ios::binary);
  ASSERT_TRUE(in) << Joined(Lines(log));
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(xml.rfind("<?xml version='1.0' encoding='utf-8' ?>\n", 0), 0u);
  EXPECT_NE(xml.find("Text='\xC2\xB0"
                     "C'"),
            std::string::npos);
  const xmlcheck::Parsed parsed(xml);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_EQ(parsed.Value("string(//Text/@Text[. = '\xC2\xB0"
                         "C'])"),
            "\xC2\xB0"
            "C");
}
