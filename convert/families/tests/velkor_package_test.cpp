// The runtime package: the display list's frame and project record, the
// start file, the settings files, the browser pages, the script index and
// the archive of panel type 8.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvprogress/progress.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvzip/zip.h"
#include "vtest.h"

namespace fs = std::filesystem;
using vtest::Rec;

namespace {

// Reads in binary mode, so the CR LF pairs that the settings files are compared with stay as they
// are on disk. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& cmd) {
  // The exit status that pclose answers is not looked at, so a command that fails shows up as
  // output lacking the expected lines. If popen itself fails, the output is empty.
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    // fgets takes at most 255 characters a call, so a longer line arrives in pieces and is joined
    // again here.
    char buf[256];
    while (fgets(buf, sizeof buf, f)) out += buf;
    pclose(f);
  }
  return out;
}

// The time stamp as twelve digits, year to minute: 7 March 2024, 09:05 gives "202403070905". The
// cut to 12 characters fixes the length that the offsets in the expected records count on.
std::string Stamp(const SYSTEMTIME& t) {
  char b[32];
  std::snprintf(b, sizeof b, "%4i%02d%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return std::string(b, 12);
}

// The folder and the sink belong to the fixture, so they outlive the project a test body creates.
// The project holds a pointer to the sink and must not live longer than it.
class VelkorPackage : public ::testing::Test {
 protected:
  void SetUp() override { vtest::UsePanel("VELKOR"); }

  // A project with the settings most tests share. The name decides where the output goes:
  // "Lobby.qvp" is compiled to "Lobby.xexe/Lobby.qvx". Tests that need another compile target or
  // panel type set it again before BeginConvertProject.
  std::unique_ptr<CVelkorProjectConversion> NewProject(const char* name = "Lobby.qvp") {
    auto p = std::make_unique<CVelkorProjectConversion>();
    p->SetCompileSink(&sink);
    p->SetProjectName(dir.file(name).c_str());
    p->SetTarget("VELKOR");
    p->SetPanelType(0);
    p->SetPanelSize(SIZE{1024, 768});
    p->SetCompileTarget("Executable - PC");
    return p;
  }
  // One empty page "Home".
  static void AddPage(CVelkorProjectConversion* p, const char* name = "Home") {
    // The page object ends with this function, so whatever the project needs of it has to be in
    // the project's page list once Convert returns. Call it between BeginConvertProject and
    // EndConvertProject.
    CVelkorPageConversion page(p);
    page.SetName(name);
    page.SetPageWidth(1024);
    page.SetPageHeight(768);
    page.BeginConvertPage();
    page.Convert();
  }

  qvtest::TempDir dir;
  vtest::Sink sink;
};

// Gives neighbouring settings different numbers, so that two fields written in the wrong order
// show up in the byte comparison.
TEST_F(VelkorPackage, DisplayListFrameAndProjectRecordByteForByte) {
  auto p = NewProject();
  p->SetVersion(3330);
  p->SetSoundFeedBack(1);
  p->SetSoundMute(2);
  p->SetClickMute(3);
  p->SetJoin(4);
  p->SetDebugFlag(0);
  p->SetShowToolTipsFlag(1);
  p->SetGatewayPortAddress(41794);
  p->SetGatewayHostName("ctl");  // no DHCP: not written
  p->SetHeartBeatTime(5);
  p->SetSubPageZOrder(1);
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  // A copy of the page's block taken before the display list is written; the last check compares
  // it with the block afterwards, so writing must leave the block unchanged.
  const std::vector<std::uint8_t> page = vtest::BlockBytes(p->GetPageList().Head());
  // The stamp comes from the time the project saved, not from the clock, so a minute that passes
  // during the test makes no difference.
  const std::string stamp = Stamp(p->GetSavedSystemTime());
  ASSERT_EQ(p->EndConvertProject(), 1);

  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.xexe/Lobby.qvx"));
  Rec r;
  // The 0 after the stamp holds the place of the length, which is patched in once the record is
  // complete. Then follow the version 3330 and the values 1 to 4 in the order of their setters.
  r.str(stamp).u32(0).u32(3330).u32(1).u32(2).u32(3).u32(4).u8(1).u8(1).u32(41794);
  // Without a gateway address the four address bytes are the character '0' (0x30), not zero bytes.
  r.u8('0').u8('0').u8('0').u8('0').str("Home");
  // The pages written: Home, and the sound page when this program's folder
  // has a key click.
  r.u16(static_cast<unsigned>(p->GetPagesWritten()));
  // The page blocks are taken over as the project holds them, so this test checks the frame around
  // them and not their contents.
  for (const CDataBlock* b = p->GetPageList().Head(); b; b = b->next) r.raw(vtest::BlockBytes(b));
  const unsigned sounds = static_cast<unsigned>(p->GetSoundList().Count());
  r.u16(0).u16(sounds);
  for (const CDataBlock* b = p->GetSoundList().Head(); b; b = b->next) r.raw(vtest::BlockBytes(b));
  r.u16(0).u16(0);               // fonts, embedded applications
  r.u8(0).u16(0).u16(5).u16(0);  // DHCP, host name, heartbeat, warning
  r.u16(0).u8(1);                // widgets, z-order
  // The stamp takes 2 length bytes and 12 digits, so the length field lies at offset 14. It counts
  // what follows it, which is the total size less 14 + 4 = 18.
  r.patch(14, static_cast<std::uint32_t>(r.b.size() - 18));
  EXPECT_EQ(qvtest::Hex(bytes), qvtest::Hex(r.b));
  EXPECT_EQ(vtest::BlockBytes(p->GetPageList().Head()), page);
}

TEST_F(VelkorPackage, StartFileNamesTheDisplayListAndTheRuntimeFiles) {
  // A runtime-files folder with a versioned panel library.
  const std::string runtime = dir.file("runtime");
  // The version of a runtime file lies beside it in a text file of the same name with ".version"
  // added. Only velkordata.dll gets one here, so the list below has both kinds of entry.
  fs::create_directories(runtime + "/Velkor-PC");
  qvtest::WriteFileBytes(runtime + "/Velkor-PC/velkordata.dll", {1});
  std::ofstream(runtime + "/Velkor-PC/velkordata.dll.version") << "6, 2, 0, 2\n";
  // The machine setting that names the runtime files.
  qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\Device Database\\Apps", &key), ERROR_SUCCESS);
  // The size handed over includes the terminating zero, as a REG_SZ value requires.
  ASSERT_EQ(RegSetValueEx(key, "VELKOR", 0, REG_SZ, reinterpret_cast<const BYTE*>(runtime.c_str()),
                          static_cast<DWORD>(runtime.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  auto p = NewProject();
  // A full Windows path is given, but the start file is expected to carry just "panel.html".
  p->SetProjectHtmFileName("C:\\Web\\panel.html");
  ASSERT_NE(p->BeginConvertProject(), 0);
  qv::SetSettingsFolder(CString());
  // The path was read from the registry during BeginConvertProject, so it is still known after the
  // settings folder has been changed.
  EXPECT_STREQ(p->GetDefaultDLlsPath(), runtime.c_str());
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);

  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.xexe/VAzar.qvx"));
  Rec r;
  // The start file begins with its length, the display list's name, the same stamp as the display
  // list, the HTML page, the inf file and the number of runtime files.
  r.u32(0).str("Lobby.qvx").str(Stamp(p->GetSavedSystemTime())).str("panel.html").str("Velkor.inf").u8(6);
  // The order of the names is part of the format, since the whole file is compared byte for byte.
  for (const char* f :
       {"velkorpanel.dll", "velkordraw.dll", "velkorcomm.dll", "velkorengine.dll", "velkordata.dll", "js32.dll"}) {
    r.str(f);
    if (std::strcmp(f, "velkordata.dll") == 0) {
      r.str("6,2,0,2");  // blanks removed
    } else {
      // The text "6,2,0,2" is seven characters long as well, so an entry takes the same room for
      // its version whether one is known or not.
      r.u16(7);  // no version: seven zero bytes
      for (int i = 0; i < 7; ++i) r.u8(0);
    }
  }
  // The length at offset 0 does not count its own four bytes.
  r.patch(0, static_cast<std::uint32_t>(r.b.size() - 4));
  EXPECT_EQ(qvtest::Hex(bytes), qvtest::Hex(r.b));
}

// "vazar.qvx" and "VAzar.qvx" differ only in case and would be one file on a file system that
// ignores case. The display list therefore gets a "1" added to its name, and the start file must
// point to that new name.
TEST_F(VelkorPackage, ProjectNamedLikeTheStartFileKeepsTwoFiles) {
  auto p = NewProject("vazar.qvp");
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  EXPECT_TRUE(fs::exists(dir.file("vazar.xexe/vazar1.qvx")));
  const auto start = qvtest::ReadFileBytes(dir.file("vazar.xexe/VAzar.qvx"));
  // Guards the iterators below, which reach 16 bytes into the file.
  ASSERT_GT(start.size(), 16u);
  // Bytes 0 to 3 are the file's length and 4 to 5 the length of the name, so the ten characters of
  // "vazar1.qvx" lie at 6 to 15.
  EXPECT_EQ(std::string(start.begin() + 6, start.begin() + 16), "vazar1.qvx");
}

TEST_F(VelkorPackage, RuntimeSettingsFileHoldsTheKeysOfThePackage) {
  auto p = NewProject();
  p->SetGatewayPortAddress(41800);
  p->SetKioskMode(1);
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  // Comparing the whole text fixes the order of the sections and keys and the CR LF line ends as
  // well. Width and height are the panel size from NewProject, the project name has lost its
  // extension, and no address line appears because none was set.
  EXPECT_EQ(ReadText(dir.file("Lobby.xexe/Velkor.ini")),
            "[Velkor]\r\nsimulation=0\r\nscripting=0\r\nwidth=1024\r\nheight=768\r\nkiosk=1\r\nRightMouseClick=0\r\n"
            "RightMouseClickSimulation=0\r\nRightMouseClickTimeout=1\r\n"
            "[Title]\r\nProjectName=Lobby\r\n"
            "[XComm]\r\nDHCP=0\r\nHostName=\r\nport=41800\r\n");
  // Without additional controllers there is no list (an old one is gone).
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Gateway.ini")));
}

// The controller's address is written only where the project has one: a
// project without one (its settings hand over 0.0.0.0) leaves the key out.
TEST_F(VelkorPackage, TheRuntimeSettingsNameTheControllersAddressOnlyWhereTheProjectHasOne) {
  const struct {
    const char* given;
    const char* line;  // the address line, or null for none
  } cases[] = {{nullptr, nullptr}, {"", nullptr}, {"0.0.0.0", nullptr}, {"127.0.0.1", "address=127.0.0.1\r\n"}};
  // The four compiles write to the same folder, so the settings file read in each round is the one
  // just written. The case with an address comes last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given ? c.given : "(none)");
    auto p = NewProject();
    // For the null case the setter is not called at all, which keeps "never set" apart from "set
    // to an empty text".
    if (c.given) p->SetGatewayIPAddress(c.given);
    ASSERT_NE(p->BeginConvertProject(), 0);
    AddPage(p.get());
    ASSERT_EQ(p->EndConvertProject(), 1);
    const std::string ini = ReadText(dir.file("Lobby.xexe/Velkor.ini"));
    if (c.line)
      EXPECT_NE(ini.find(c.line), std::string::npos) << ini;
    else
      EXPECT_EQ(ini.find("address="), std::string::npos) << ini;
  }
}

TEST_F(VelkorPackage, ControllerListNamesEveryAdditionalGateway) {
  auto p = NewProject();
  p->SetGatewayIPAddress("10.0.0.1");
  ASSERT_NE(p->BeginConvertProject(), 0);
  // The total comes before the entries because it bounds them: with 2, the indexes 0 and 1 are
  // taken, and index 2 is dropped and reads back as null.
  p->SetTotalAdditionGateway(2);
  // Indexes start at 0 here but at 1 in the file, so entry 0 becomes Alias1, Address1 and Port1.
  p->SetAddittonGateway(0, "North", "10.0.0.2", "41794");
  p->SetAddittonGateway(1, "South", "10.0.0.3", "41795");
  p->SetAddittonGateway(2, "Ignored", "x", "y");
  EXPECT_EQ(p->GetAdditionAlias(2), nullptr);
  p->SetDefaultGatway("North");
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  EXPECT_EQ(ReadText(dir.file("Lobby.xexe/Gateway.ini")),
            "[Gateway List]\r\nCount=2\r\nAlias1=North\r\nAddress1=10.0.0.2\r\nPort1=41794\r\nAlias2=South\r\n"
            "Address2=10.0.0.3\r\nPort2=41795\r\nDefault=North\r\n");
  // The project's own gateway goes into the runtime settings; the list above holds the additional
  // ones, and its count stays 2.
  EXPECT_NE(ReadText(dir.file("Lobby.xexe/Velkor.ini")).find("address=10.0.0.1\r\n"), std::string::npos);
}

TEST_F(VelkorPackage, BrowserPackageHasItsPagesAndConfigurationLine) {
  auto p = NewProject();
  p->SetCompileTarget("Browser");
  p->SetMainHtmFileName("start.html");
  p->SetProjectHtmFileName("project.html");
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  // For the browser target the package folder ends in ".xweb" instead of ".xexe", and the settings
  // files of the executable package are not written.
  const std::string folder = dir.file("Lobby.xweb");
  EXPECT_EQ(ReadText(folder + "/_config_ini_"), "webdefault=start.html\r\n");
  EXPECT_FALSE(fs::exists(folder + "/Velkor.ini"));
  EXPECT_FALSE(fs::exists(folder + "/Gateway.ini"));
  const std::string start = ReadText(folder + "/start.html");
  // rfind with position 0 can match only at the very start, so this checks how the page begins.
  // The title keeps the project's extension, unlike ProjectName in the settings file.
  EXPECT_EQ(start.rfind("<HTML>\n<HEAD>\n<TITLE>Velkor:Lobby.qvp</TITLE>\n</HEAD>\n<BODY>\n\n<CENTER>\n<script>\n", 0),
            0u);
  EXPECT_NE(start.find("CLASSID=\"CLSID:F74959B0-1779-472E-BE6E-3023E1DBEC73\" CODEBASE=\"Vazar64.cab\">')\n"),
            std::string::npos);
  EXPECT_NE(start.find("id=\"help_table\""), std::string::npos);
  // 37 is the length of the expected ending, line feeds included; the text and the number have to
  // change together.
  EXPECT_EQ(start.substr(start.size() - 37), "</OBJECT>\n</CENTER>\n\n</BODY>\n</HTML>\n");
  const std::string project = ReadText(folder + "/project.html");
  EXPECT_NE(project.find("<BODY TOPMARGIN=\"0\" LEFTMARGIN=\"0\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\n<CENTER>\n"),
            std::string::npos);
  // The project page carries the panel size, 1024 by 768, as the size of its object.
  EXPECT_NE(project.find("CODEBASE=\"Velkor.cab\" WIDTH=\"1024\" HEIGHT=\"768\">')\n"), std::string::npos);
  EXPECT_EQ(project.substr(project.size() - 27), "</CENTER>\n\n</BODY>\n</HTML>\n");
}

// A null name and a name that is nothing but ".html" both count as empty, and both errors are
// reported instead of stopping at the first. "Main.html" and "main.HTML" count as the same name,
// so the comparison ignores case.
TEST_F(VelkorPackage, BrowserPageNamesAreChecked) {
  const struct {
    const char* main;
    const char* project;
    std::vector<std::string> errors;
  } cases[] = {
      {nullptr,
       ".html",
       {"Initialization HTML file name can not be empty.", "Project HTML file name can not be empty."}},
      {"Main.html", "main.HTML", {"Project HTML file name and Initialization HTML file name can not be same."}},
  };
  for (const auto& c : cases) {
    // The sink is shared by the cases; without this the second would also see the errors of the
    // first.
    sink.messages.clear();
    auto p = NewProject();
    p->SetCompileTarget("Browser");
    p->SetMainHtmFileName(c.main);
    p->SetProjectHtmFileName(c.project);
    EXPECT_EQ(p->BeginConvertProject(), 0);
    EXPECT_EQ(sink.Texts(qv::kCompileError), c.errors);
    // However many errors there are, the failure itself is reported once.
    EXPECT_EQ(sink.Texts(qv::kCompileFail).size(), 1u);
  }
}

TEST_F(VelkorPackage, ScriptIndexIncludesRunFilesOnceAndDependenciesEveryTime) {
  const std::string pkg = dir.file("pkg");
  fs::create_directories(pkg);
  std::ofstream(pkg + "/knob.js") << "// knob";
  std::ofstream(pkg + "/util.js") << "// util";
  auto p = NewProject();
  // Two controls with the same run file and the same dependency, differing only in their property
  // text. The index must hold knob.js once, util.js twice and both property lines in the order
  // they were added.
  for (int i = 0; i < 2; ++i) {
    auto* info = new CScriptObjInfo;
    info->SetRunFile("knob.js");
    info->SetPkgExtractPath(pkg.c_str());
    info->AddDependency("util.js");
    info->SetPropDump(i ? "Controls.b = 2" : "Controls.a = 1");
    p->AddScriptObjInfoToList(info);
  }
  auto* bad = new CScriptObjInfo;
  // This name climbs out of the package folder and holds a quote that would end the Include string
  // early. It gets no Include block and accounts for the one warning expected at the end.
  bad->SetRunFile("../../evil\".js");
  bad->SetPkgExtractPath(pkg.c_str());
  p->AddScriptObjInfoToList(bad);
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  const std::string folder = dir.file("Lobby.xexe");
  const std::string include =
      "    try {\r\n        Include(\"%s\")\r\n    }\r\n    catch (e) {\r\n        DebugPrint(e)\r\n    }\r\n";
  // Builds the expected Include block for one file by putting the name in place of "%s"; the
  // template itself stays unchanged for the next call.
  auto block = [&](const char* f) {
    std::string s = include;
    s.replace(s.find("%s"), 2, f);
    return s;
  };
  EXPECT_EQ(
      ReadText(folder + "/Index.js"),
      "function OnDocOpen(Document)\r\n{\r\n    /* include all files required by all used controls */\r\n" +
          block("knob.js") + block("util.js") + block("util.js") +
          "\r\n    /* declare variables that will be used for all controls */\r\n    var Properties\r\n    var "
          "Control\r\n\r\n    // references to all the controls we create\r\n    var Controls = new Object\r\n\r\n"
          "    /* for each control */\r\nControls.a = 1\r\nControls.b = 2\r\n\r\n}\r\n");
  EXPECT_EQ(ReadText(folder + "/knob.js"), "// knob");
  // The scripting key is 0 for a project without script objects and becomes 1 here.
  EXPECT_NE(ReadText(folder + "/Velkor.ini").find("scripting=1"), std::string::npos);
  EXPECT_EQ(sink.Texts(qv::kCompileWarning).size(), 1u);
}

TEST_F(VelkorPackage, PanelTypeEightPacksThePackageIntoAnArchive) {
  // What an earlier compile left in the folder is not packed again.
  fs::create_directories(dir.file("Lobby.xexe"));
  std::ofstream(dir.file("Lobby.xexe/stale.js")) << "// of a control the project no longer has";
  auto p = NewProject();
  p->SetPanelType(8);
  // With panel type 8 the package folder is "Lobby.xexe" even though the target is "Browser".
  p->SetCompileTarget("Browser");
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  // Packed; the package folder stays with its files (it is not empty).
  EXPECT_TRUE(fs::is_regular_file(dir.file("Lobby.xexe/Lobby.qvx")));
  // Python's zipfile reads the archive, so the check does not rest on the program's own zip code.
  // The command changes into the test folder first because the archive is named by a relative
  // path.
  const std::string cmd = "cd '" + dir.path().string() + "' && python3 -c \"import zipfile\n" +
                          "for i in zipfile.ZipFile('Lobby.qvz').infolist(): print(i.filename)\" | sort";
  const std::string listing = CommandOutput(cmd);
  EXPECT_NE(listing.find("Lobby.qvx\n"), std::string::npos);
  EXPECT_NE(listing.find("VAzar.qvx\n"), std::string::npos);
  EXPECT_NE(listing.find("Velkor.ini\n"), std::string::npos);
  EXPECT_EQ(listing.find("stale.js"), std::string::npos) << listing;
  // The leftover file is gone from the folder too, not just kept out of the archive.
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/stale.js")));
}

TEST_F(VelkorPackage, ADisplayListOfManyPiecesIsPackedWholeAndReadsBackAsTheFolderHoldsIt) {
  // Large enough that the archive deflates it in pieces: an independent
  // reader gets back every file of the package folder byte for byte.
  auto p = NewProject();
  p->SetPanelType(8);
  p->SetCompileTarget("Browser");
  ASSERT_NE(p->BeginConvertProject(), 0);
  // The names alone are 33 characters each, about 165000 bytes for 5000 pages, which is what makes
  // the display list large. The check after the compile confirms that it exceeds two deflate
  // pieces.
  for (int i = 0; i < 5000; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Room %04d with a longer page name", i);
    AddPage(p.get(), name);
  }
  ASSERT_EQ(p->EndConvertProject(), 1);
  ASSERT_GT(fs::file_size(dir.file("Lobby.xexe/Lobby.qvx")), 2 * qv::zip::kDeflatePiece);
  const std::string cmd =
      "cd '" + dir.path().string() + "' && python3 -c \"import zipfile\n" + "z=zipfile.ZipFile('Lobby.qvz')\n" +
      "for i in z.infolist(): print(i.filename, z.read(i)==open('Lobby.xexe/'+i.filename,'rb').read())\"" + " | sort";
  const std::string listing = CommandOutput(cmd);
  // Each archive entry gives one line, its name and whether its bytes equal the file in the
  // folder. Finding this line also shows that the command ran, which the check for "False" alone
  // would not.
  EXPECT_NE(listing.find("Lobby.qvx True\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("False"), std::string::npos) << listing;
}

TEST_F(VelkorPackage, TheArchiveHoldsWhatThePackageFolderHoldsWhenAControlFileIsCopiedOverTheDisplayList) {
  // The display list and the script index are deflated while the compile
  // writes them; a control's file copied in later under the display list's
  // name is what the folder, and so the archive, then holds.
  struct Case {
    const char* dependency;
    bool overDisplayList;
  };
  for (const Case c : {Case{"util.js", false}, Case{"Lobby.qvx", true}}) {
    SCOPED_TRACE(c.dependency);
    // Each case gets its own folder, so files copied in the first cannot appear in the second.
    // NewProject is not used because it places the project in the fixture's folder.
    qvtest::TempDir here;
    const std::string pkg = here.file("pkg");
    fs::create_directories(pkg);
    std::ofstream(pkg + "/knob.js") << "// knob";
    std::ofstream(pkg + "/" + c.dependency) << "// not a display list";
    auto p = std::make_unique<CVelkorProjectConversion>();
    p->SetCompileSink(&sink);
    p->SetProjectName(here.file("Lobby.qvp").c_str());
    p->SetTarget("VELKOR");
    p->SetPanelType(8);
    p->SetPanelSize(SIZE{1024, 768});
    p->SetCompileTarget("Browser");
    // Only the first object brings files; the others add a property line each, which makes
    // Index.js large.
    for (int i = 0; i < 3000; ++i) {
      auto* info = new CScriptObjInfo;
      info->SetPkgExtractPath(pkg.c_str());
      if (i == 0) {
        info->SetRunFile("knob.js");
        info->AddDependency(c.dependency);
      }
      // The multiplication spreads the numbers so that the lines differ more: 2 gives 15838 modulo
      // 10007, which is 5831. The largest product, 2999 * 7919, still fits an int.
      info->SetPropDump(("Controls.c" + std::to_string(i) + " = " + std::to_string(i * 7919 % 10007)).c_str());
      p->AddScriptObjInfoToList(info);
    }
    ASSERT_NE(p->BeginConvertProject(), 0);
    for (int i = 0; i < 3000; ++i) AddPage(p.get(), ("Room " + std::to_string(i)).c_str());
    ASSERT_EQ(p->EndConvertProject(), 1);
    const std::string lobby = ReadText(here.file("Lobby.xexe/Lobby.qvx"));
    EXPECT_EQ(lobby == "// not a display list", c.overDisplayList);
    if (!c.overDisplayList) {
      EXPECT_GT(lobby.size(), qv::zip::kDeflatePiece);
    }
    EXPECT_GT(fs::file_size(here.file("Lobby.xexe/Index.js")), qv::zip::kDeflatePiece / 4);
    const std::string cmd =
        "cd '" + here.path().string() + "' && python3 -c \"import zipfile\n" + "z=zipfile.ZipFile('Lobby.qvz')\n" +
        "for i in z.infolist(): print(i.filename, z.read(i)==open('Lobby.xexe/'+i.filename,'rb').read())\"" + " | sort";
    // The archive must hold exactly these files. When the dependency is called "Lobby.qvx" it
    // replaces the display list, so there is no util.js line, and the entry must match the
    // replaced file.
    EXPECT_EQ(CommandOutput(cmd), "Index.js True\nLobby.qvx True\nVAzar.qvx True\nVelkor.ini True\nknob.js True\n" +
                                      std::string(c.overDisplayList ? "" : "util.js True\n") +
                                      "~.LocalInfo.qvpage True\n");
  }
}

TEST_F(VelkorPackage, ErrorsDuringTheCompileWriteNothing) {
  auto p = NewProject();
  ASSERT_NE(p->BeginConvertProject(), 0);
  // The page is built here and not by AddPage because the control has to be converted between
  // BeginConvertPage and the page's own Convert.
  CVelkorPageConversion page(p.get());
  page.SetName("Home");
  page.SetPageWidth(100);
  page.SetPageHeight(100);
  page.BeginConvertPage();
  CVelkorTextConversion text(&page, 1);
  text.SetPosition(RECT{0, 0, 10, 10});
  // 70000 bytes are more than the 65535 a record's text can hold, so converting the control
  // reports an error, and EndConvertProject then refuses to write.
  text.GetInactiveState(0)->SetText(std::string(70000, 'a').c_str());
  text.Convert();
  page.Convert();
  EXPECT_EQ(p->EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx")));
  EXPECT_EQ(sink.Texts(qv::kCompileFail).size(), 1u);
}

TEST_F(VelkorPackage, ACancelledCompileLeavesNoDisplayList) {
  struct CancelNow : qv::IProgressView {
    // Answering true asks for the cancel, so the compile is stopped at the first call.
    bool Pump(const qv::ProgressState&) override { return true; }
  } cancel;
  auto p = NewProject();
  p->SetProgressView(&cancel);
  p->BeginConvertProject();
  AddPage(p.get());
  EXPECT_EQ(p->EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx")));
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/VAzar.qvx")));
}

TEST_F(VelkorPackage, ACompileCancelledWhileTheDisplayListIsWrittenLeavesNoDisplayList) {
  // Cancels once the display list has been begun.
  struct CancelWhileWriting : qv::IProgressView {
    std::string path;
    // Stays false until the display list exists, so the cancel comes when a partly written file is
    // there and has to be removed.
    bool Pump(const qv::ProgressState&) override { return fs::exists(path); }
  } cancel;
  cancel.path = dir.file("Lobby.xexe/Lobby.qvx");
  auto p = NewProject();
  p->SetProgressView(&cancel);
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get(), "Home");
  AddPage(p.get(), "Second");
  EXPECT_EQ(p->EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx")));
  EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/VAzar.qvx")));
}

TEST_F(VelkorPackage, AnArchiveThatCannotBeWrittenFailsTheCompileAndKeepsThePackage) {
  // A folder where the archive of panel type 8 would go.
  fs::create_directories(dir.file("Lobby.qvz"));
  // A file inside keeps the folder from being removed as an empty one, so the archive cannot take
  // its place.
  std::ofstream(dir.file("Lobby.qvz/keep")) << "keep";
  auto p = NewProject();
  p->SetPanelType(8);
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  EXPECT_EQ(p->EndConvertProject(), 0);
  // The message is searched for among the errors, so further errors beside it would not fail the
  // test.
  const auto errors = sink.Texts(qv::kCompileError);
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "An unknown error occurred while creating the compiled QVZ file. Project may need to be "
                      "recompiled."),
            errors.end());
  // Nothing is lost: the package stays as it was written.
  EXPECT_TRUE(fs::is_regular_file(dir.file("Lobby.xexe/Lobby.qvx")));
  EXPECT_TRUE(fs::is_regular_file(dir.file("Lobby.xexe/VAzar.qvx")));
}

TEST_F(VelkorPackage, AStartFileThatCannotBeWrittenFailsTheCompile) {
  // A folder where the start file would go.
  fs::create_directories(dir.file("Lobby.xexe/VAzar.qvx"));
  std::ofstream(dir.file("Lobby.xexe/VAzar.qvx/keep")) << "keep";
  auto p = NewProject();
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  EXPECT_EQ(p->EndConvertProject(), 0);
  // A start file that cannot be created is reported with this message; one that is created but
  // cannot be filled gets another, as the next test shows.
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>{"Could not compile this project because the project pathname is too long."});
}

// The start file is made but its bytes do not reach the disk (a full
// disk): the error says the file could not be written, and no start file
// is left.
TEST_F(VelkorPackage, AStartFileWhoseBytesDoNotReachTheDiskIsSaidToBeUnwritten) {
  fs::create_directories(dir.file("Lobby.xexe"));
  // Opening /dev/full succeeds and writing to it fails as on a full disk, which puts the failure
  // after the file has been created.
  fs::create_symlink("/dev/full", dir.file("Lobby.xexe/VAzar.qvx"));
  auto p = NewProject();
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  EXPECT_EQ(p->EndConvertProject(), 0);
  EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>{"Could not write the file \"VAzar.qvx\"."});
  // symlink_status looks at the link itself. A plain exists would follow it to /dev/full, which is
  // there whatever happens to the link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("Lobby.xexe/VAzar.qvx"))));
}

TEST_F(VelkorPackage, ADisplayListThatCannotBeWrittenWholeIsNotLeft) {
  // A connection warning longer than its field: the sections after the
  // pages cannot be written.
  {
    auto p = NewProject();
    // As with a control's text, 70000 bytes do not fit a length of 16 bits. The error comes up
    // only after the pages have been written, so the file begun must be taken away again.
    p->SetWarningMsg(std::string(70000, 'w').c_str());
    ASSERT_NE(p->BeginConvertProject(), 0);
    AddPage(p.get());
    EXPECT_EQ(p->EndConvertProject(), 0);
    EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx")));
    EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/VAzar.qvx")));
    EXPECT_FALSE(fs::exists(dir.file("Lobby.xexe/Velkor.ini")));
  }
  // A disk that fills while the pages are written.
  {
    sink.messages.clear();
    auto p = NewProject("Full.qvp");
    ASSERT_NE(p->BeginConvertProject(), 0);
    CVelkorPageConversion page(p.get());
    page.SetName("Home");
    page.SetPageWidth(1024);
    page.SetPageHeight(768);
    page.BeginConvertPage();
    CVelkorTextConversion text(&page, 1);
    text.SetPosition(RECT{0, 0, 10, 10});
    // 60000 bytes still fit a text field, so the page converts without error, yet they exceed the
    // 16384 bytes a file may have below.
    text.GetInactiveState(0)->SetText(std::string(60000, 't').c_str());
    text.Convert();
    page.Convert();
    // By default the signal sent at the file size limit ends the process. Ignored, it lets the
    // write fail with an error that the compile can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The answer is kept and checked later, because the limit holds for the whole process and
    // should be lifted before anything else writes a file.
    const int result = p->EndConvertProject();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(dir.file("Full.xexe/Full.qvx")));
    EXPECT_FALSE(fs::exists(dir.file("Full.xexe/VAzar.qvx")));
    EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>{"Could not write the file \"Full.qvx\"."});
  }
}

TEST_F(VelkorPackage, ConfigurationLineNamesTheStartPageThePackageHolds) {
  auto p = NewProject();
  p->SetCompileTarget("Browser");
  // The folder part of the given path is dropped both for the page that is written and for the
  // line that names it, so the two agree.
  p->SetMainHtmFileName("C:\\Web\\start.html");
  p->SetProjectHtmFileName("project.html");
  ASSERT_NE(p->BeginConvertProject(), 0);
  AddPage(p.get());
  ASSERT_EQ(p->EndConvertProject(), 1);
  const std::string folder = dir.file("Lobby.xweb");
  EXPECT_TRUE(fs::is_regular_file(folder + "/start.html"));
  EXPECT_EQ(ReadText(folder + "/_config_ini_"), "webdefault=start.html\r\n");
}

}  // namespace
