// The project data, page data and hard-key records: defaults and version
// gates against fixtures written from the record tables, the checks of
// counts read from a file, the custom colours and the project defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document_test_support.h"
#include "qvdocument/pagedata.h"
#include "qvtest/writtenbuild.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjsettings.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"

using namespace doctest;

namespace {

// Bytes of a record, built value by value from the tables.
struct Expect {
  std::vector<BYTE> b;
  Expect& I(int v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return *this;
  }
  Expect& Ints(std::initializer_list<int> values) {
    for (int v : values) I(v);
    return *this;
  }
  Expect& Zeros(int count) {
    for (int i = 0; i < count; ++i) I(0);
    return *this;
  }
  Expect& W(int v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
    return *this;
  }
  Expect& B(int v) {
    b.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Expect& S(const std::string& s) {
    b.push_back(static_cast<BYTE>(s.size()));  // every text here is shorter than 255
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

// Records and the record lists (which are no objects of their own) alike.
template <class Record>
std::vector<BYTE> Store(Record& record, int fileVersion = 6200) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  qvtest::WriteAsNamed(ar);
  ar.Context().fileVersion = fileVersion;
  record.Serialize(ar);
  ar.Close();
  return file.Detach();
}

// The reader is the project the archive is read into, if any.
void Load(CObject& record, const std::vector<BYTE>& bytes, int fileVersion = 6200, CPrjDoc* reader = nullptr) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = fileVersion;
  ar.m_pDocument = reader;
  record.Serialize(ar);
}

// A read that the record refuses: whether it ended with an archive error,
// and what the records noted in the archive for the caller to report.
struct Refusal {
  bool archiveError = false;
  bool noted = false;
  std::string message;
};

template <class Record>
Refusal LoadRefused(Record& record, const std::vector<BYTE>& bytes, int fileVersion = 6200) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = fileVersion;
  Refusal refusal;
  try {
    record.Serialize(ar);
  } catch (const CArchiveException&) {
    refusal.archiveError = true;
  }
  refusal.noted = qv::model::RecordFailed(ar);
  refusal.message = qv::model::RecordFailureMessage(ar).GetString();
  return refusal;
}

const std::string kPageHead =
    "<HEAD>\r\n<TITLE>Norvane Lumeo 2</TITLE>\r\n</HEAD>\r\n\r\n<BODY TOPMARGIN=\"0\" LEFTMARGIN=\"0\" "
    "MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n<CENTER>\r\n";

class RecordsTest : public DocumentTest {};

// ---- Project data --------------------------------------------------------------------

TEST_F(RecordsTest, ANewProjectDataRecordIsWrittenRowByRowWithItsDefaults) {
  CPrjData data;
  data.m_strPanelType = "QV-3500";
  data.ApplyPanelDefaults(data.GetPanel());
  Expect e;
  e.I(6202);                                                            // 1 build number
  e.I(1).Ints({640, 480}).Ints({32, 32}).S("QV-3500").I(0).S("").I(0);  // 2
  for (int i = 0; i < 6; ++i) e.S("");
  e.I(0x00FFFFFF).W(0).I(0).W(2);
  e.I(0).B(3).B(0).B(0).B(0).B(0);  // 3 virtual feedback, IP id 3, address
  e.Zeros(3);                       // 4 digital joins 2-4
  e.I(0);                           // 5 subpage Z-order
  e.Zeros(8).I(0).S("");            // 6 pads, no interlocks, the string
  e.I(1);                           // 7 native fonts
  e.I(0);                           // 8 no sequence groups
  e.S("").I(1).I(2);                // 9 saved-with, apply to pages, resize mode
  e.S("");                          // 10 preview page
  e.S("Browser").S("Main.html").S("").S(kPageHead).S("</CENTER>\r\n").S("").S("");
  e.I(0).I(16).I(0).I(41794).B(0).B(0).B(0).B(0);  // 11
  e.S("").I(0);                                    // 12 host name, DHCP
  e.I(0);                                          // 13 no hard keys
  e.I(1).I(0).B(0);                                // 14-16
  e.I(0).I(0).I(0);                                // 17 remote RF id, no banks
  for (const char* f : {"Times New Roman", "Arial", "Norvane Transport", "Norvane Transport Outline",
                        "Times New Roman Bold", "Tahoma", "Trebuchet MS"})
    e.S(f);
  e.Ints({6, 8, 10, 12, 14, 16, 18});
  for (int pass = 0; pass < 2; ++pass)
    e.Ints({0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF, 0x000000, 0xC4C4C4});
  e.Ints({1, 3, 5, 10, 15, 20, 17}).I(41794).S("").I(0);              // 18
  e.I(5).S("Experiencing network connectivity problems.").I(0).I(0);  // 19
  e.Zeros(4);                                                         // 20
  e.I(0);                                                             // 22 (21: no keys)
  e.I(0).I(19);                                                       // 23
  for (int i = 0; i < 16; ++i) e.I(0x00FFFFFF);
  e.S("60").S("1x1");              // 24
  e.S("");                         // 25
  e.I(1);                          // 26
  e.I(0).I(0).S("");               // 28
  e.I(0);                          // 29
  e.I(0).I(1).S("");               // 30
  e.Zeros(3).I(1).S("").Zeros(2);  // 31
  e.Zeros(4);                      // 32
  e.I(0).I(-1);                    // 33
  e.I(4);                          // 34 the panel's first remote wake operation
  e.I(0);                          // 35 no project fonts
  const size_t handheld = e.b.size();
  // 36 (no keys): override light and timeout, screen light, screen timeout,
  // keypad light, keypad timeout, override battery, warning and critical
  // levels, override RF, RF power, override scroll, page-up, page-down and
  // page-select keys (this panel has no navigation buttons), the last int.
  e.Ints({0, 25, 10, 25, 10, 0, 400, 363, 0, 0, 0, 0, 0, 0, 0});
  e.W(0).W(0);              // sub-record 2: key labels and jumps
  e.I(6202).I(0);           // 3 embedded applications
  e.I(100).S("").Zeros(6);  // 4 protection
  e.I(6202).I(0);           // 6 widgets
  e.I(6202).I(0);           // 7 video inputs (the panel has none)
  e.W(0);                   // 9 the string list
  e.W(0).W(0).W(0);         // 10 gateways
  e.I(6202).I(0);           // 11 page groups
  e.I(6202).I(0);           // 12 outputs
  e.I(6202).I(0);           // 13 image lists
  const std::vector<BYTE> bytes = Store(data);
  EXPECT_EQ(qvtest::Hex(bytes), qvtest::Hex(e.b));
  // The page keys of a handheld panel default to its previous, next and
  // select navigation buttons (13, 15 and 28 on this panel).
  CPrjData handheldData;
  handheldData.m_strPanelType = "DOC-NAV";
  handheldData.ApplyPanelDefaults(handheldData.GetPanel());
  Expect keys;
  keys.Ints({0, 25, 10, 25, 10, 0, 400, 363, 0, 0, 0, 13, 15, 28, 0});
  EXPECT_EQ(qvtest::Hex(Slice(Store(handheldData), handheld, keys.b.size())), qvtest::Hex(keys.b));
}

// The configuration tool's two texts of the project: the owner is the
// sixth project text of row 2, the savior the string after the interlock
// names in row 6; both read back from the file.
TEST_F(RecordsTest, TheToolsOwnerAndSaviorTextsAreStoredInTheirRows) {
  CPrjData data;
  data.m_strPanelType = "QV-3500";
  data.SetProjectOwner("Owner & Co");
  data.SetSavior("Brevald");
  Expect e;
  e.I(6202);
  e.I(1).Ints({640, 480}).Ints({32, 32}).S("QV-3500").I(0).S("").I(0);
  for (int i = 0; i < 5; ++i) e.S("");
  e.S("Owner & Co");  // project text 6
  e.I(0x00FFFFFF).W(0).I(0).W(2);
  e.I(0).B(3).B(0).B(0).B(0).B(0);  // 3
  e.Zeros(3);                       // 4
  e.I(0);                           // 5
  e.Zeros(8).I(0).S("Brevald");     // 6 pads, no interlocks, the savior
  e.I(1);                           // 7
  const std::vector<BYTE> bytes = Store(data);
  EXPECT_EQ(qvtest::Hex(Slice(bytes, 0, e.b.size())), qvtest::Hex(e.b));
  CPrjData read;
  Load(read, bytes);
  EXPECT_EQ(read.GetProjectOwner(), "Owner & Co");
  EXPECT_EQ(read.GetSavior(), "Brevald");
  // A new record has neither.
  const CPrjData fresh;
  EXPECT_EQ(fresh.GetProjectOwner(), "");
  EXPECT_EQ(fresh.GetSavior(), "");
}

TEST_F(RecordsTest, ProjectDataReadsOnlyTheRowsItsBuildCarries) {
  struct Case {
    int build;
    bool hasSequences, hasKeys, hasWake, hasFonts;
  };
  const Case cases[] = {{2200, false, false, false, false},
                        {4302, true, true, true, true},
                        {5002, true, true, false, false},
                        {6202, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    Use("DOC-KEYS");
    qvtest::WriteAs(c.build);
    CPrjData source;
    source.m_strPanelType = "DOC-KEYS";
    source.m_nSubpageZOrder = 1;
    source.m_nSequenceCount = 1;
    source.AllocSequenceGroups();
    source.m_sequences[0] = {7, "a"};
    source.m_nHardKeyCount = 2;
    source.ResetHardKeys();
    source.m_nRemoteWake = 3;
    source.m_fonts.resize(1);
    source.m_bNativeFonts = 0;
    const std::vector<BYTE> bytes = Store(source);
    qvtest::WriteAs(0);
    CPrjData read;
    Load(read, bytes);
    EXPECT_EQ(read.m_nVersion, c.build);
    EXPECT_EQ(read.m_nSubpageZOrder, 1);  // row 5 from 2200
    EXPECT_EQ(read.m_sequences.size(), c.hasSequences ? 1u : 0u);
    EXPECT_EQ(read.m_hardKeys.size(), c.hasKeys ? 2u : 0u);
    EXPECT_EQ(read.m_nRemoteWake, c.hasWake ? 3 : 0);
    EXPECT_EQ(read.m_fonts.size(), c.hasFonts ? 1u : 0u);
    EXPECT_EQ(read.m_bNativeFonts, c.build < 3608 ? 1 : 0);
    EXPECT_EQ(read.m_nPort, 41794u);
  }
}

TEST_F(RecordsTest, ProjectDataNormalisesWhatOlderProgramsStored) {
  CPrjData source;
  source.m_strPanelType = "VARNIOWIFI";
  source.m_bSimulationMode = 1;
  const std::vector<BYTE> bytes = Store(source);
  CPrjData read;
  Load(read, bytes);
  EXPECT_EQ(read.m_strPanelType, "HMDX-10");
  EXPECT_EQ(read.m_strTargetMode, "Executable - PC");
  // Without the simulation mode "Browser" stays.
  source.m_strPanelType = "QV-3500";
  source.m_bSimulationMode = 0;
  CPrjData again;
  Load(again, Store(source));
  EXPECT_EQ(again.m_strTargetMode, "Browser");
}

TEST_F(RecordsTest, RemoteBlockKeepsFiveCharacterLabelsAndBlanksOthers) {
  CPrjData source;
  source.m_strPanelType = "QV-3500";
  source.m_nDeviceBanks = 1;
  source.m_nMacroBanks = 2;
  source.m_pRemote = std::make_unique<CRemoteData>();
  source.m_pRemote->devices[0].label = "TV";
  source.m_pRemote->devices[1].label = "SIXSIX";
  source.m_pRemote->devices[2].pageCount = 1;
  source.m_pRemote->devices[2].names[3] = "Menu";
  source.m_pRemote->devices[9].learned[151] = 77;
  source.m_pRemote->macros[19].label = "";
  source.m_pRemote->macros[19].values[1] = 5;
  CPrjData read;
  Load(read, Store(source));
  ASSERT_NE(read.m_pRemote, nullptr);
  EXPECT_EQ(read.m_pRemote->devices[0].label, "TV");
  EXPECT_EQ(read.m_pRemote->devices[1].label, "     ");
  EXPECT_EQ(read.m_pRemote->devices[2].names[3], "Menu");
  EXPECT_EQ(read.m_pRemote->devices[2].names[4], "     ");
  EXPECT_EQ(read.m_pRemote->devices[9].learned[151], 77);
  EXPECT_EQ(read.m_pRemote->devices[10].label, "     ");  // beyond the first bank: not stored
  EXPECT_EQ(read.m_pRemote->macros[19].label, "     ");
  EXPECT_EQ(read.m_pRemote->macros[19].values[1], 5);
  EXPECT_EQ(read.m_pRemote->header[4], 1);
  EXPECT_EQ(read.m_pRemote->header[5], 2);
  // Without device banks no block is written or read, whatever the macro count.
  CPrjData none;
  none.m_strPanelType = "QV-3500";
  none.m_nMacroBanks = 3;
  CPrjData readNone;
  Load(readNone, Store(none));
  EXPECT_EQ(readNone.m_pRemote, nullptr);
  EXPECT_EQ(Store(none).size(), Store(readNone).size());
}

// Counts that do not fit the arrays they fill, or the stream, refuse the file.
TEST_F(RecordsTest, CountsBeyondTheirArraysOrTheStreamAreRefused) {
  CPrjData source;
  source.m_strPanelType = "QV-3500";
  source.m_nDeviceBanks = 1;
  source.m_pRemote = std::make_unique<CRemoteData>();
  const std::vector<BYTE> good = Store(source);
  // Offsets from the record table: rows 1-5, then the pads, then the count.
  Expect prefix;
  prefix.I(6202).I(1).Ints({640, 480}).Ints({32, 32}).S("QV-3500").I(0).S("").I(0);
  for (int i = 0; i < 6; ++i) prefix.S("");
  prefix.I(0).W(0).I(0).W(0).I(0).B(0).B(0).B(0).B(0).B(0).Zeros(3).I(0).Zeros(8);
  const size_t interlocks = prefix.b.size();
  prefix.I(0).S("").I(1).I(0).S("").I(1).I(2).S("");
  prefix.S("Browser").S("Main.html").S("").S(kPageHead).S("</CENTER>\r\n").S("").S("");
  prefix.I(0).I(16).I(0).I(41794).B(0).B(0).B(0).B(0).S("").I(0).I(0).I(1).I(0).B(0);
  const size_t rfId = prefix.b.size();
  ASSERT_EQ(qvtest::Hex(Slice(good, rfId, 12)), "00 00 00 00 01 00 00 00 00 00 00 00");
  struct Case {
    const char* what;
    size_t offset;
    int value;
    const char* detail;
  };
  const Case cases[] = {
      {"device banks", rfId + 4, 3, "20 devices"},
      {"macro banks", rfId + 8, 6, "50 macros"},
      {"device pages", rfId + 12, 5, "40 names"},
      // Ten times these wraps round to a small count: still refused.
      {"device banks that wrap", rfId + 4, 429496730, "20 devices"},
      {"macro banks that wrap", rfId + 8, 429496730, "50 macros"},
      {"device pages that wrap", rfId + 12, 429496730, "40 names"},
      {"interlock groups", interlocks, 100000, "interlock groups exceeds the data"},
      {"negative interlocks", interlocks, -1, "negative count of interlock groups"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> bad = good;
    for (int i = 0; i < 4; ++i)
      bad[c.offset + static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(c.value) >> (8 * i));
    CPrjData read;
    messages.clear();
    const Refusal refusal = LoadRefused(read, bad);
    EXPECT_TRUE(refusal.archiveError);
    EXPECT_TRUE(refusal.noted);
    EXPECT_EQ(refusal.message.rfind("An error occured while trying to load an object of type: Project Data", 0), 0u);
    EXPECT_NE(refusal.message.find(c.detail), std::string::npos) << refusal.message;
    // The record shows nothing: the document that reads the file does.
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(RecordsTest, ProjectFontsAboveThePanelsMaximumAreRefused) {
  Use("DOC-KEYS");  // at most two fonts
  CPrjData source;
  source.m_strPanelType = "DOC-KEYS";
  source.m_fonts.resize(2);
  CPrjData read;
  EXPECT_NO_THROW(Load(read, Store(source)));
  EXPECT_EQ(read.m_fonts.size(), 2u);
  source.m_fonts.resize(3);
  CPrjData tooMany;
  const Refusal refusal = LoadRefused(tooMany, Store(source));
  EXPECT_TRUE(refusal.archiveError);
  EXPECT_NE(refusal.message.find("at most 2 can be held"), std::string::npos) << refusal.message;
}

TEST_F(RecordsTest, CustomColoursArePerUserAndTheProjectKeepsItsOwn) {
  CPrjData source;
  source.m_strPanelType = "QV-3500";
  source.m_customColors[3] = 0x00123456;
  // The colour picker's colours of this user differ: the save still
  // writes the project's own.
  CPrjData picker;
  picker.m_customColors[3] = 0x00ABCDEF;
  ASSERT_TRUE(picker.SaveCustomColors());
  CPrjData read;
  Load(read, Store(source));
  EXPECT_EQ(read.m_customColors[3], 0x00123456u);
  // Reading gave the user's colour picker the project's colours, under the
  // user's own key.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  BYTE data[64] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "CustomColors", nullptr, &type, data, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 64u);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(data + 12, data + 16)), "56 34 12 00");
  HKEY machine = nullptr;
  EXPECT_NE(
      RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings", 0, KEY_READ, &machine),
      ERROR_SUCCESS);
  CPrjData loaded;
  EXPECT_TRUE(loaded.LoadCustomColors());
  EXPECT_EQ(loaded.m_customColors[3], 0x00123456u);
}

TEST_F(RecordsTest, ProjectDefaultsComeFromTheIniFile) {
  const CString ini = CString(File("app.ini").c_str());
  CPrjSettings settings(ini);
  settings.Load();
  EXPECT_EQ(settings.GetData().m_strPanelType, "QV-3500");
  EXPECT_EQ(settings.GetData().m_nPageWidth, 640);
  EXPECT_EQ(settings.GetData().m_bGridVisible, 1);
  EXPECT_EQ(settings.GetData().m_bSnapToGrid, 0);
  qv::WriteProfileText(ini, "ProjectDefaults", "Grid", "false");
  qv::WriteProfileText(ini, "ProjectDefaults", "SnapToGrid", "TRUE");
  qv::WriteProfileText(ini, "ProjectDefaults", "Width", "1024");
  qv::WriteProfileText(ini, "ProjectDefaults", "TargetName", "DOC-PADS");
  qv::WriteProfileText(ini, "ProjectDefaults", "AlwaysCompileModeData", "1");
  CPrjSettings changed(ini);
  changed.Load();
  EXPECT_EQ(changed.GetData().m_bGridVisible, 0);
  EXPECT_EQ(changed.GetData().m_bSnapToGrid, 1);
  EXPECT_EQ(changed.GetData().m_nPageWidth, 1024);
  EXPECT_EQ(changed.GetData().m_strPanelType, "DOC-PADS");
  EXPECT_EQ(changed.GetData().m_bAlwaysCompile, 1);
  changed.GetData().m_nGridX = 16;
  ASSERT_TRUE(changed.Save());
  EXPECT_EQ(qv::GetProfileText(ini, "ProjectDefaults", "GridPixelsX"), "16");
  EXPECT_EQ(qv::GetProfileText(ini, "ProjectDefaults", "Grid"), "False");
}

TEST_F(RecordsTest, PadAreaListDependsOnThePanel) {
  for (const char* panel : {"QV-3500", "DOC-PADS"}) {
    SCOPED_TRACE(panel);
    CPrjData source;
    source.m_strPanelType = panel;
    auto pad = std::make_unique<CPadArea>();
    pad->m_nSerialJoin = 9;
    source.m_padAreaList.Add(std::move(pad));
    CPrjData read;
    Load(read, Store(source));
    EXPECT_EQ(read.m_padAreaList.GetCount(), std::string(panel) == "DOC-PADS" ? 1 : 0);
  }
}

// ---- Hard keys ------------------------------------------------------------------------------

TEST_F(RecordsTest, ProjectKeysTakeThePanelsJoinsAndWakeUpValues) {
  Use("DOC-KEYS");
  CPrjData data;
  data.m_strPanelType = "DOC-KEYS";
  data.m_nHardKeyCount = 4;
  data.ResetHardKeys();
  ASSERT_EQ(data.m_hardKeys.size(), 4u);
  EXPECT_EQ(data.m_hardKeys[0]->m_strJoin, "17");  // the panel's initial join
  EXPECT_EQ(data.m_hardKeys[1]->m_strJoin, "");    // none given
  EXPECT_EQ(data.m_hardKeys[2]->m_nWakeUp, 1);     // wake-up value 3
  EXPECT_EQ(data.m_hardKeys[1]->m_nWakeUp, 0);     // 1 only counts for the wake-up defaults
  EXPECT_EQ(data.m_hardKeys[3]->m_nKeyInt5, 1);
  data.ApplyHardKeyWakeUp();
  EXPECT_EQ(data.m_hardKeys[1]->m_nWakeUp, 1);
  EXPECT_EQ(data.m_hardKeys[0]->m_nWakeUp, 0);
  // Compiler type 12: keys need no join.
  CPrjDoc document;
  document.SetPanelType("DOC-C12");
  EXPECT_EQ(IsHardKeyJoinUsable(&document, ""), 1);
  document.SetPanelType("DOC-KEYS");
  EXPECT_EQ(IsHardKeyJoinUsable(&document, ""), 0);
  EXPECT_EQ(IsHardKeyJoinUsable(nullptr, "5"), 1);
}

TEST_F(RecordsTest, RebuildingKeysKeepsKelvoIdsOnTheirIndexes) {
  CPrjDoc document;
  CPrjData& data = *document.GetPrjData();
  data.m_nHardKeyCount = 4;
  data.ResetHardKeys();
  for (int j = 0; j < 4; ++j) data.m_hardKeys[static_cast<size_t>(j)]->SetKelvoObjectId(10 + j, 1);
  EXPECT_EQ(document.FindKelvoObject(12), data.m_hardKeys[2].get());
  data.m_nHardKeyCount = 6;
  data.ResetHardKeys();
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(document.FindKelvoObject(10 + j), data.m_hardKeys[static_cast<size_t>(j)].get());
  EXPECT_EQ(data.m_hardKeys[4]->GetKelvoObjectId(), 0);
  // Shrinking drops the ids of the keys that go.
  data.m_nHardKeyCount = 2;
  data.ResetHardKeys();
  EXPECT_EQ(document.FindKelvoObject(11), data.m_hardKeys[1].get());
  EXPECT_EQ(document.FindKelvoObject(13), nullptr);
  // A count of 0 leaves no keys.
  data.m_nHardKeyCount = 0;
  data.ResetHardKeys();
  EXPECT_TRUE(data.m_hardKeys.empty());
}

// ---- Page data --------------------------------------------------------------------------------

TEST_F(RecordsTest, PageDataStartsWithItsFixedFields) {
  CPageData page;
  page.m_strName = "Main";
  page.GetJoin().SetNumber(7);
  const std::vector<BYTE> bytes = Store(page);
  Expect e;
  e.I(6202).S("Main").I(0x00FFFFFF).W(0).W(7).S("").Ints({320, 240}).Ints({32, 32});
  e.W(1).W(0).W(0).W(1).W(1);                  // the five page flags
  e.I(0).B(0).B(0).B(0).B(0).B(0).I(0).S("");  // row 2 up to the resource container
  EXPECT_EQ(qvtest::Hex(Slice(bytes, 0, e.b.size())), qvtest::Hex(e.b));
}

TEST_F(RecordsTest, PageDataGatesOnItsBuild) {
  struct Case {
    int build;
    const char* storedName;
    const char* readName;
    int displayMode, kind, compile;
  };
  // Records of builds whose rows the current writer still produces.
  const Case stored[] = {
      {2100, "Sound Manager", "_QUORVEL_Sound_Manager_QUORVEL_", 0, 0, 1},
      {2199, "Main", "Main", 0, 0, 1},
      {3708, "Main", "Main", 5, 0, 0},
      {3709, "Main", "Main", 5, 6, 0},
  };
  for (const Case& c : stored) {
    SCOPED_TRACE(c.build);
    qvtest::WriteAs(c.build);
    CPageData page;
    page.m_strName = c.storedName;
    page.m_nSubpageDisplayMode = 5;
    page.m_nKind = 6;
    page.m_bCompile = 0;
    const std::vector<BYTE> bytes = Store(page);
    qvtest::WriteAs(0);
    CPageData read;
    Load(read, bytes);
    EXPECT_EQ(read.m_strName, c.readName);
    EXPECT_EQ(read.m_nSubpageDisplayMode, c.displayMode);
    EXPECT_EQ(read.m_nKind, c.kind);
    EXPECT_EQ(read.m_bCompile, c.compile);
  }
  // Records of builds 2200, 3000 and 3102, written from the table (the
  // image container of row 2 in its form of that build).
  auto record = [](int build, const char* name) {
    Expect e;
    e.I(build).S(name).I(0xFFFFFF).W(0).W(0).S("").Ints({320, 240}).Ints({32, 32}).W(1).W(0).W(0).W(1).W(1);
    e.I(0).B(0).B(0).B(0).B(0).B(0).I(0).S("");
    e.I(build).S("").I(0).I(0).I(2).I(0).I(0).I(0).I(0).I(0xFFFFFF).I(0);
    if (build >= 2300) e.W(0).W(0);
    if (build > 2300) e.I(1).S("").I(0).I(1).S("None").I(0).I(0).I(0).I(41794);
    if (build > 3099) e.S("").I(0);
    if (build > 3101) e.I(5);
    e.W(0);  // no objects
    return e.b;
  };
  const Case written[] = {
      {2200, "Sound Manager", "Sound Manager", 0, 0, 1},
      {3000, "Main", "Main", 0, 0, 0},
      {3102, "Main", "Main", 5, 0, 0},
  };
  for (const Case& c : written) {
    SCOPED_TRACE(c.build);
    CPageData read;
    const std::vector<BYTE> bytes = record(c.build, c.storedName);
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    read.Serialize(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    EXPECT_EQ(read.m_strName, c.readName);
    EXPECT_EQ(read.m_nSubpageDisplayMode, c.displayMode);
    EXPECT_EQ(read.m_nKind, c.kind);
    EXPECT_EQ(read.m_bCompile, c.compile);
    EXPECT_EQ(read.m_strThemeStyle, "None");
  }
}

TEST_F(RecordsTest, PageKeysAndTheHeaderBlockRoundTrip) {
  Use("DOC-KEYS");
  CPageData page;
  page.m_nHardKeyCount = 2;
  page.ResetHardKeys();
  page.m_hardKeys[0]->m_nKeyInt0 = 7;
  page.m_hardKeys[1]->m_nKeyInt0 = 1;
  page.m_hardKeys[1]->m_strPageFlip = "(Return)";
  page.m_nBlockSwitch = 1;
  page.m_strHeader = "Top";
  page.m_nIndicatorFlags = 0x00010000;
  const std::vector<BYTE> bytes = Store(page);
  CPageData read;
  Load(read, bytes);
  ASSERT_EQ(read.m_hardKeys.size(), 2u);
  EXPECT_EQ(read.m_hardKeys[0]->m_nKeyInt0, 0);  // only 0 or 1 is kept
  EXPECT_EQ(read.m_hardKeys[1]->m_nKeyInt0, 1);
  EXPECT_EQ(read.m_hardKeys[1]->m_strPageFlip, "(Return)");
  EXPECT_EQ(read.m_strHeader, "Top");
  EXPECT_EQ(read.m_nIndicatorFlags, 0x00010000u);
  // Without the switch the ten values (37 bytes here) are neither written nor read.
  page.m_nBlockSwitch = 0;
  EXPECT_EQ(Store(page).size() + 37, Store(read).size());
}

TEST_F(RecordsTest, PageGroupPlaceDependsOnThePanelOfTheReader) {
  qvtest::WriteAs(4000);
  CPageData page;
  page.m_nPageGroupPlace = 5;  // written in the default place at build 4000
  page.m_nRow24Default = 5;
  const std::vector<BYTE> bytes = Store(page);
  qvtest::WriteAs(0);
  for (const char* panel : {"QV-3500", "DOC-PADS"}) {
    SCOPED_TRACE(panel);
    CPrjDoc reader;
    reader.SetPanelType(panel);
    CPageData read;
    Load(read, bytes, 6200, &reader);
    const bool groups = std::string(panel) == "DOC-PADS";
    EXPECT_EQ(read.m_nPageGroupPlace, groups ? 5 : 0);
    EXPECT_EQ(read.m_nRow24Default, groups ? 1 : 5);
  }
}

TEST_F(RecordsTest, PageKeyCountBeyondTheStreamIsRefused) {
  CPageData page;
  page.m_nHardKeyCount = 1;
  page.ResetHardKeys();
  page.m_hardKeys[0]->m_strLabel = "QQQQ";
  std::vector<BYTE> bytes = Store(page);
  const std::vector<BYTE> label = qvtest::Bytes("04 'QQQQ'");
  const auto it = std::search(bytes.begin(), bytes.end(), label.begin(), label.end());
  ASSERT_NE(it, bytes.end());
  const size_t count = static_cast<size_t>(it - bytes.begin()) - 4;
  ASSERT_EQ(qvtest::Hex(Slice(bytes, count, 4)), "01 00 00 00");
  bytes[count + 3] = 0x10;  // a count of 268 million keys
  CPageData read;
  EXPECT_THROW(Load(read, bytes), CArchiveException);
  EXPECT_TRUE(read.m_hardKeys.empty());
}

TEST_F(RecordsTest, RecordClassesAreCreatableByName) {
  for (const char* name : {"CPrjItem", "CResourceItem", "CPrjData", "CPageData", "CPrjDoc"}) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->m_wSchema, VERSIONABLE_SCHEMA | 102u) << name;
    std::unique_ptr<CObject> object(cls->CreateObject());
    ASSERT_NE(object, nullptr) << name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
  }
  // The item base is asked for by the item list but never made by name.
  const CRuntimeClass* base = CRuntimeClass::FromName("CDocItem");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->m_pfnCreateObject, nullptr);
}

// ---- The protection, pad-area and image-list records ---------------------------------------

TEST_F(RecordsTest, TheProtectionRecordIsStoredAsVersionPasswordAndSixRangeEnds) {
  CPrjProtect record;
  record.m_strPassword = "stored";
  record.SetDigitalRange(20, 10);
  record.SetAnalogRange(0, 50);
  record.SetSerialRange(0, 0);
  const std::vector<BYTE> bytes = Store(record);
  EXPECT_EQ(bytes, Expect().I(100).S("stored").Ints({10, 20, 1, 50, 0, 0}).b);
  // Read back: a password makes it active; saving never stores the state.
  CPrjProtect read;
  Load(read, bytes);
  EXPECT_TRUE(read.IsActive());
  EXPECT_EQ(Store(read), bytes);
  CPrjProtect open;
  Load(open, Expect().I(100).S("").Ints({10, 20, 0, 0, 0, 0}).b);
  EXPECT_FALSE(open.IsActive());
  EXPECT_FALSE(open.IsProtectedDigitalJoin(15));
  // A stored form of 128 characters keeps its one-byte length.
  CPrjProtect longer;
  longer.m_strPassword = CString(std::string(128, 'p').c_str());
  const std::vector<BYTE> longBytes = Store(longer);
  EXPECT_EQ(longBytes[4], 128);
  CPrjProtect longRead;
  Load(longRead, longBytes);
  EXPECT_EQ(longRead.m_strPassword, longer.m_strPassword);
  // Every shorter stream is refused.
  for (size_t size = 0; size < bytes.size(); ++size) {
    CPrjProtect cut;
    EXPECT_TRUE(LoadRefused(cut, Slice(bytes, 0, size)).archiveError) << size;
  }
}

TEST_F(RecordsTest, ProtectedRangesIncludeTheirEndsAndNeverJoinZero) {
  CPrjProtect record;
  EXPECT_FALSE(record.IsProtectedDigitalJoin(0));
  record.m_bActive = TRUE;
  record.SetDigitalRange(10, 20);
  EXPECT_FALSE(record.IsProtectedDigitalJoin(9));
  EXPECT_TRUE(record.IsProtectedDigitalJoin(10));
  EXPECT_TRUE(record.IsProtectedDigitalJoin(20));
  EXPECT_FALSE(record.IsProtectedDigitalJoin(21));
  // Entered the wrong way round and from 0: stored as 1 to 7; join 0 is
  // never locked, not even by the range 0 to 0.
  record.SetAnalogRange(7, 0);
  EXPECT_EQ(record.m_nAnalogFrom, 1);
  EXPECT_EQ(record.m_nAnalogTo, 7);
  EXPECT_FALSE(record.IsProtectedAnalogJoin(0));
  EXPECT_TRUE(record.IsProtectedAnalogJoin(7));
  record.m_nSerialFrom = record.m_nSerialTo = 0;
  EXPECT_FALSE(record.IsProtectedSerialJoin(0));
  record.m_bActive = FALSE;
  EXPECT_FALSE(record.IsProtectedDigitalJoin(10));
}

TEST_F(RecordsTest, ThePasswordIsKeptAsASaltedHashAndCheckedExactly) {
  CPrjProtect record;
  EXPECT_TRUE(record.CheckPassword(""));
  EXPECT_FALSE(record.CheckPassword("x"));
  EXPECT_TRUE(record.SetPassword("Open Sesame"));
  const CString stored = record.m_strPassword;
  EXPECT_EQ(stored.Find("Open"), -1);
  EXPECT_EQ(stored.Left(14), CString("pbkdf2-sha256$"));
  EXPECT_TRUE(record.CheckPassword("Open Sesame"));
  EXPECT_FALSE(record.CheckPassword("open sesame"));
  EXPECT_FALSE(record.CheckPassword(""));
  // A fresh salt each time: the same password stores differently.
  CPrjProtect other;
  other.SetPassword("Open Sesame");
  EXPECT_NE(other.m_strPassword, stored);
  // The stored form is fixed by salt and rounds.
  const std::vector<BYTE> salt{1, 2, 3, 4};
  EXPECT_EQ(CPrjProtect::HashPassword("abc", salt, 1000), CPrjProtect::HashPassword("abc", salt, 1000));
  EXPECT_NE(CPrjProtect::HashPassword("abc", salt, 1000), CPrjProtect::HashPassword("abd", salt, 1000));
  // A hash that cannot be made is no stored form (nothing is thrown).
  EXPECT_EQ(CPrjProtect::HashPassword("abc", salt, 0), CString());
  // A stored form this program did not write (an old scrambled one) is
  // matched by nothing.
  record.m_strPassword = "qrs";
  EXPECT_FALSE(record.CheckPassword("qrs"));
  EXPECT_FALSE(record.CheckPassword(""));
  // An empty new password ends the protection.
  record.m_bActive = TRUE;
  EXPECT_TRUE(record.SetPassword(""));
  EXPECT_TRUE(record.IsPasswordEmpty());
  EXPECT_FALSE(record.IsActive());
}

TEST_F(RecordsTest, PadAreaListsStoreTheirVersionCountAndFourIntegersEach) {
  CPadAreaList list;
  for (int i = 0; i < 3; ++i) {
    auto pad = std::make_unique<CPadArea>();
    pad->m_nPadType = 10 + i;
    pad->m_nCommMethod = i;
    pad->m_nSerialJoin = 100 + i;
    pad->m_nDeviceId = 3 + i;
    list.Add(std::move(pad));
  }
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    list.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  EXPECT_EQ(bytes, Expect().I(qv::ProgramBuildNumber()).I(3).Ints({10, 0, 100, 3, 11, 1, 101, 4, 12, 2, 102, 5}).b);
  CPadAreaList read;
  {
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    read.Serialize(ar);
  }
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read.GetAt(2)->m_nSerialJoin, 102);
  EXPECT_EQ(read.GetAt(1)->m_nDeviceId, 4);
  CPadArea fresh;
  EXPECT_EQ(Store(fresh), Expect().Zeros(4).b);
  // A stream that ends early is refused.
  for (size_t size : {size_t{4}, size_t{8}, bytes.size() - 1}) {
    CPadAreaList cut;
    CMemFile in(bytes.data(), size);
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(cut.Serialize(ar), CArchiveException) << size;
  }
}

TEST_F(RecordsTest, ImageListsStoreTheirFieldsWithTheNamesLast) {
  CAOListObject list;
  list.m_nImageCount = 2;
  list.m_nTotal = 5;
  list.m_strName = "lamps.ao";
  list.m_strDisplayImageName = "lamp0.png";
  list.m_nReserved[3] = 9;
  list.m_imageNames.Add("lamp0.png");
  list.m_imageNames.Add("");
  const std::vector<BYTE> bytes = Store(list);
  EXPECT_EQ(bytes, Expect()
                       .I(qv::ProgramBuildNumber())
                       .Ints({2, 5})
                       .S("lamps.ao")
                       .S("lamp0.png")
                       .Ints({0, 0, 0, 9})
                       .W(2)
                       .S("lamp0.png")
                       .S("")
                       .b);
  CAOListObject read;
  Load(read, bytes);
  EXPECT_EQ(read.m_nLoadedVersion, qv::ProgramBuildNumber());
  EXPECT_EQ(Store(read), bytes);
  // No slots: an empty name array.
  CAOListObject empty;
  EXPECT_EQ(Store(empty), Expect().I(qv::ProgramBuildNumber()).Ints({0, 0}).S("").S("").Zeros(4).W(0).b);
  for (size_t size = 0; size < bytes.size(); ++size) {
    CAOListObject cut;
    EXPECT_TRUE(LoadRefused(cut, Slice(bytes, 0, size)).archiveError) << size;
  }
}

// ---- Additional outputs and page groups ------------------------------------------------

CPrjMultiOutput* AddOutput(CPrjMultiOutputList& list, int index, int clip, int typed, int custom, const char* text) {
  auto output = std::make_unique<CPrjMultiOutput>();
  output->m_nResolutionIndex = index;
  output->m_nClipValue = clip;
  output->m_nIndex = typed;
  output->m_nCustom = custom;
  output->m_strText = text;
  return list.Add(std::move(output));
}

TEST_F(RecordsTest, ANewAdditionalOutputIsStoredAsZeroZeroMinusOneZeroAndAnEmptyText) {
  CPrjMultiOutput fresh;
  EXPECT_EQ(Store(fresh), Expect().Ints({0, 0, -1, 0}).S("").b);
}

TEST_F(RecordsTest, AdditionalOutputsStoreVersionCountAndFiveFieldsEachAndReadBackAppended) {
  CPrjMultiOutputList list;
  AddOutput(list, 7, 1, -1, 0, "XGA");
  AddOutput(list, 12, 0, 12, 1, "800x600");
  const std::vector<BYTE> bytes = Store(list);
  EXPECT_EQ(bytes,
            Expect().I(qv::ProgramBuildNumber()).I(2).Ints({7, 1, -1, 0}).S("XGA").Ints({12, 0, 12, 1}).S("800x600").b);
  // Loading appends to what the list holds.
  CPrjMultiOutputList read;
  AddOutput(read, 99, 99, 99, 0, "kept");
  EXPECT_FALSE(LoadRefused(read, bytes).noted);
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read.GetAt(0)->m_strText, "kept");
  EXPECT_EQ(read.GetAt(2)->m_nIndex, 12);
  EXPECT_EQ(read.GetAt(2)->m_nCustom, 1);
  EXPECT_EQ(read.GetAt(2)->m_strText, "800x600");
  read.RemoveAt(0);
  EXPECT_EQ(Store(read), bytes);
  // No records: the version word and a count of 0, read back empty.
  CPrjMultiOutputList empty;
  const std::vector<BYTE> none = Store(empty);
  EXPECT_EQ(none, Expect().I(qv::ProgramBuildNumber()).I(0).b);
  CPrjMultiOutputList emptyRead;
  EXPECT_FALSE(LoadRefused(emptyRead, none).noted);
  EXPECT_EQ(emptyRead.GetCount(), 0);
}

TEST_F(RecordsTest, AnAdditionalOutputTextOf255CharactersTakesTheLongerLengthPrefix) {
  for (int length : {254, 255, 300}) {
    CPrjMultiOutput output;
    output.m_strText = CString(std::string(static_cast<size_t>(length), 'w').c_str());
    const std::vector<BYTE> bytes = Store(output);
    Expect expected;
    expected.Ints({0, 0, -1, 0});
    if (length < 255)
      expected.B(length);
    else
      expected.B(0xFF).W(length);
    for (int i = 0; i < length; ++i) expected.B('w');
    EXPECT_EQ(bytes, expected.b) << length;
    CPrjMultiOutput read;
    Load(read, bytes);
    EXPECT_EQ(read.m_strText.GetLength(), length);
  }
}

TEST_F(RecordsTest, ADamagedAdditionalOutputListIsRefusedKeepingTheRecordsReadBeforeIt) {
  CPrjMultiOutputList list;
  AddOutput(list, 1, 2, 3, 0, "one");
  AddOutput(list, 4, 5, 6, 1, "two");
  const std::vector<BYTE> bytes = Store(list);
  // The count is checked against the bytes left first (17 a record at
  // least): a stream cut before that is refused by the list, one cut later
  // in the second record by that record.
  struct Case {
    size_t size;
    const char* message;
    int recordsKept;
  };
  const Case cases[] = {
      {2, "An error occured while trying to load an object of type: Output Data", 0},
      {6, "An error occured while trying to load an object of type: Output Data", 0},
      {8 + 5, "An error occured while trying to load an object of type: Output Data", 0},
      {8 + 33, "An error occured while trying to load an object of type: Output Data", 0},
      {8 + 34, "An error occured while trying to load an object of type: PrjMultiOutput Data", 1},
      {bytes.size() - 1, "An error occured while trying to load an object of type: PrjMultiOutput Data", 1},
  };
  for (const Case& c : cases) {
    CPrjMultiOutputList cut;
    const Refusal refusal = LoadRefused(cut, Slice(bytes, 0, c.size));
    EXPECT_TRUE(refusal.archiveError) << c.size;
    EXPECT_EQ(refusal.message, c.message) << c.size;
    EXPECT_EQ(cut.GetCount(), c.recordsKept) << c.size;
  }
  // A count beyond what the stream holds is refused before any record.
  std::vector<BYTE> boasting = bytes;
  boasting[4] = 0xFF;
  boasting[5] = 0xFF;
  CPrjMultiOutputList big;
  EXPECT_EQ(LoadRefused(big, boasting).message, "An error occured while trying to load an object of type: Output Data");
  EXPECT_EQ(big.GetCount(), 0);
}

TEST_F(RecordsTest, PageGroupsStoreNameMemberCountAndNamesAndReadTheNamesWhateverTheCountSays) {
  CPageGroupList list;
  const char* groups[3][3] = {{"Lights", "Hall", "Porch"}, {"Audio", "Den", nullptr}, {"Empty", nullptr, nullptr}};
  for (auto& g : groups) {
    auto group = std::make_unique<CPageGroup>();
    group->m_strName = g[0];
    for (int i = 1; i < 3; ++i)
      if (g[i]) group->m_members.Add(g[i]);
    list.Add(std::move(group));
  }
  const std::vector<BYTE> bytes = Store(list);
  const std::vector<BYTE> expected = Expect()
                                         .I(qv::ProgramBuildNumber())
                                         .I(3)
                                         .S("Lights")
                                         .I(2)
                                         .W(2)
                                         .S("Hall")
                                         .S("Porch")
                                         .S("Audio")
                                         .I(1)
                                         .W(1)
                                         .S("Den")
                                         .S("Empty")
                                         .I(0)
                                         .W(0)
                                         .b;
  EXPECT_EQ(bytes, expected);
  // A stored member count that disagrees with the names is not used.
  std::vector<BYTE> wrongCount = bytes;
  wrongCount[8 + 7] = 5;
  CPageGroupList read;
  EXPECT_FALSE(LoadRefused(read, wrongCount).noted);
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read.GetAt(0)->m_strName, "Lights");
  ASSERT_EQ(read.GetAt(0)->m_members.GetSize(), 2);
  EXPECT_EQ(read.GetAt(0)->m_members[1], "Porch");
  EXPECT_EQ(read.GetAt(2)->m_members.GetSize(), 0);
  EXPECT_EQ(Store(read), bytes);
  for (size_t size : {size_t{3}, size_t{10}, size_t{20}, bytes.size() - 1}) {
    CPageGroupList cut;
    const Refusal refusal = LoadRefused(cut, Slice(bytes, 0, size));
    EXPECT_TRUE(refusal.archiveError) << size;
    EXPECT_EQ(refusal.message, "An error occured while trying to load an object of type: PageGroup Data") << size;
  }
}

}  // namespace

namespace {

// A page group walked around from each of its members and from pages that
// are none (names compared without letter case).
TEST(PageGroupWalk, TheMembersAfterAndBeforeAPageGoAroundTheGroup) {
  CPageGroup group;
  group.m_members.Add("Lobby");
  group.m_members.Add("Kitchen");
  group.m_members.Add("Garden");
  const struct {
    const char* page;
    const char* after;
    const char* before;
    BOOL member;
  } cases[] = {
      {"Lobby", "Kitchen", "Garden", TRUE}, {"Kitchen", "Garden", "Lobby", TRUE}, {"Garden", "Lobby", "Kitchen", TRUE},
      {"kitchen", "Garden", "Lobby", TRUE}, {"Attic", "Lobby", "Garden", FALSE},  {"", "Lobby", "Garden", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(group.GetPageAfter(c.page), c.after);
    EXPECT_EQ(group.GetPageBefore(c.page), c.before);
    EXPECT_EQ(group.Contains(c.page), c.member);
  }
  // One member is its own neighbour; an empty group has none.
  CPageGroup single;
  single.m_members.Add("Lobby");
  EXPECT_EQ(single.GetPageAfter("Lobby"), "Lobby");
  EXPECT_EQ(single.GetPageBefore("Lobby"), "Lobby");
  const CPageGroup empty;
  EXPECT_EQ(empty.GetPageAfter("Lobby"), "");
  EXPECT_EQ(empty.GetPageBefore("Lobby"), "");
  EXPECT_FALSE(empty.Contains("Lobby"));
}

}  // namespace
