// The debug log, the control-command list and the upload-tool hand-off.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ServicesTest : public ShellTest {};

// ---- Debug log ---------------------------------------------------------------------------

TEST_F(ServicesTest, TheDebugLogWritesOneUtcLinePerCallWhenOnAndItsFolderExists) {
  auto shell = MakeShell();
  const std::string log = File("state/norvane/debug.txt");
  shell->DebugLog("OpenProject: Start", nullptr, 0);
  EXPECT_FALSE(std::filesystem::exists(log));  // logging is off
  // Switching logging on is not enough by itself: the next call still writes nothing because its
  // folder is missing.
  shell->SetDebugLogging(TRUE);
  shell->DebugLog("OpenProject: Start", nullptr, 0);
  // The folder is never made: nothing is logged without it.
  EXPECT_FALSE(std::filesystem::exists(File("state/norvane")));
  std::filesystem::create_directories(File("state/norvane"));
  const char* savedTz = std::getenv("TZ");
  // Copied before TZ is changed, since the pointer from getenv may no longer hold the old text
  // after setenv.
  const std::string tz = savedTz ? savedTz : "";
  ::setenv("TZ", "Asia/Tokyo", 1);  // ahead of UTC: the log keeps the UTC date and hour
  // Makes the C library take up the changed TZ, so a log line built from local time would show a
  // different hour.
  tzset();
  const std::time_t before = std::time(nullptr);
  shell->DebugLog("OpenProject: Start", nullptr, 0);
  shell->DebugLog("SetValue: Return=", "IPID", -7);
  // The time zone belongs to the whole process. It is put back before the first assertion that
  // could leave the test early.
  if (savedTz)
    ::setenv("TZ", tz.c_str(), 1);
  else
    ::unsetenv("TZ");
  tzset();
  const std::string text = ReadText(log);
  // The raw string contains real line breaks, and regex_match must cover the whole text. Two lines
  // and nothing else may be there, so the two earlier calls left no trace. A null name is printed
  // as "(null)".
  const std::regex line(R"((\d\d)/(\d\d)/(\d{4}) - (\d\d):\d\d:\d\d OpenProject: Start \. \(null\) = 0
\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d SetValue: Return= \. IPID = -7
)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(text, m, line)) << text;
  std::tm utc{};
  gmtime_r(&before, &utc);
  // The first number is the day and the second the month. tm_mon counts from 0 and tm_year from
  // 1900, hence the additions. Tokyo is nine hours ahead of UTC, so a local hour could not match.
  EXPECT_EQ(std::stoi(m[1]), utc.tm_mday);
  EXPECT_EQ(std::stoi(m[2]), utc.tm_mon + 1);
  EXPECT_EQ(std::stoi(m[3]), utc.tm_year + 1900);
  EXPECT_EQ(std::stoi(m[4]), utc.tm_hour);
}

TEST_F(ServicesTest, TheDebugLogIsWrittenAsUtf8) {
  auto shell = MakeShell();
  std::filesystem::create_directories(File("state/norvane"));
  shell->SetDebugLogging(TRUE);
  // The literal is split after \xDC because the "b" that follows is a hex digit and would be read
  // as part of the escape. The "n" after \xFC is not, so that text stays whole.
  shell->DebugLog(
      "OpenProject: \xDC"
      "bersicht",
      "M\xFCnchen", 1);  // code-page text
  const std::string text = ReadText(File("state/norvane/debug.txt"));
  // Each single code-page byte becomes two in UTF-8: DC turns into C3 9C and FC into C3 BC.
  EXPECT_NE(text.find(" OpenProject: \xC3\x9C"
                      "bersicht . M\xC3\xBC"
                      "nchen = 1\n"),
            std::string::npos)
      << text;
}

TEST_F(ServicesTest, TheDebugLogNeverHoldsARegisteredSecret) {
  auto shell = MakeShell();
  std::filesystem::create_directories(File("state/norvane"));
  shell->SetDebugLogging(TRUE);
  // The secret is registered before the call that mentions it; it has to disappear from both the
  // label and the name.
  shell->RegisterSecret("hunter2");
  shell->DebugLog("SetProjectPassword hunter2: Start", "pw=hunter2", 1);
  const std::string text = ReadText(File("state/norvane/debug.txt"));
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  // The mask has eight stars while the secret has seven letters, so the log does not give away its
  // length.
  EXPECT_NE(text.find("SetProjectPassword ********: Start . pw=******** = 1"), std::string::npos) << text;
}

// ---- Control-command list -----------------------------------------------------------------

TEST_F(ServicesTest, AListOfThreeRecordsIsWrittenAsItsCountAndThreeRecordsOf330Bytes) {
  auto shell = MakeShell();
  // This registered folder decides where the list is saved and loaded; the second shell below
  // finds the file through the same value.
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls", "UserCtrls Path",
                File("user-controls").c_str());
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("Slider", "Root.Properties.Value", "50"));
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("SubpageRef", "Root.Page", "1"));
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("slider", "Root.Name", ""));
  shell->SaveControlCommandList();
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(File("user-controls/CtrlCommands.bin"));
  // Two bytes of count and three records of 330 bytes: 2 + 3 * 330 = 992.
  ASSERT_EQ(bytes.size(), 992u);
  // The count is stored low byte first, so 3 is written as 03 00.
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[1], 0x00);
  // Finds a text by its place in the file and reads up to its zero byte. Within a record the name
  // starts at 0, the key at 100 and the value at 300, which leaves 100, 200 and 30 bytes for them.
  // The value of record 1 therefore starts at 2 + 330 + 300 = 632.
  auto field = [&](size_t record, size_t offset) {
    return std::string(reinterpret_cast<const char*>(&bytes[2 + 330 * record + offset]));
  };
  EXPECT_EQ(field(0, 0), "Slider");
  EXPECT_EQ(field(0, 100), "Root.Properties.Value");
  EXPECT_EQ(field(0, 300), "50");
  EXPECT_EQ(field(1, 0), "SubpageRef");
  // Names that differ only in letter case are different records.
  EXPECT_EQ(field(2, 0), "slider");
  // The bytes after each text are zero.
  EXPECT_EQ(bytes[2 + 6], 0);
  // "Slider" fills six of its 100 bytes. Byte 6 ends the text and byte 99 is the last of the
  // field, so both ends of the padding are looked at.
  EXPECT_EQ(bytes[2 + 99], 0);

  // Read back at the next start.
  auto next = MakeShell();
  next->LoadControlCommandList();
  ASSERT_EQ(next->GetControlCommands().size(), 3u);
  // The records keep the order of the file, and the search compares letter case: "slider" is the
  // third record and not "Slider" at index 0.
  EXPECT_EQ(next->FindControlCommandIndex("slider"), 2);
  EXPECT_STREQ(next->FindControlCommand("SubpageRef")->szPropertyKey, "Root.Page");
  // A name that is not found gives a null pointer, which callers have to test before they use the
  // record.
  EXPECT_EQ(next->FindControlCommand("SUBPAGEREF"), nullptr);
}

TEST_F(ServicesTest, SettingACommandTwiceKeepsOneRecordWithTheLatestKeyAndValue) {
  auto shell = MakeShell();
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("SubpageRef", "Root.A", "1"));
  // The control name alone identifies a record. A second command for the same name replaces both
  // key and value, even though its property key differs.
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("SubpageRef", "Root.B", "2"));
  ASSERT_EQ(shell->GetControlCommands().size(), 1u);
  EXPECT_STREQ(shell->GetControlCommands()[0].szPropertyKey, "Root.B");
  EXPECT_STREQ(shell->GetControlCommands()[0].szValue, "2");
}

TEST_F(ServicesTest, LongTextsAreCutToTheirFields) {
  const CString key(std::string(250, 'k'));
  const CtrlCommands record =
      CQuorvelShell::MakeControlCommand(CString(std::string(150, 'n')), key, "0123456789012345678901234567890123");
  // Every field keeps one byte for the closing zero: 250 letters are cut to 199 in the 200-byte
  // key and 150 to 99 in the 100-byte name.
  EXPECT_EQ(std::string(record.szPropertyKey).size(), 199u);
  EXPECT_EQ(std::string(record.szControlName).size(), 99u);
  // The value has 34 digits and its field 30 bytes, so the first 29 digits remain.
  EXPECT_STREQ(record.szValue, "01234567890123456789012345678");
}

TEST_F(ServicesTest, AnEmptyListRemovesTheFileAndWithoutAControlsFolderTheListStaysWithTheSettings) {
  auto shell = MakeShell();
  shell->SetControlCommand(CQuorvelShell::MakeControlCommand("Button", "Root.Text", "x"));
  shell->SaveControlCommandList();
  // No controls folder is registered in this test, so the file is expected in the settings folder.
  const std::string file = File("settings/CtrlCommands.bin");
  ASSERT_TRUE(std::filesystem::exists(file));
  shell->RemoveControlCommand("Button");
  // An empty list has to delete the file written before; if it stayed, the next start would bring
  // the removed command back.
  shell->SaveControlCommandList();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ServicesTest, ADamagedListKeepsOnlyTheWholeRecordsThatAreThere) {
  // A count of 65535 records, then the 32-bit count 1000000, and one record.
  std::vector<BYTE> bytes = {0xFF, 0xFF, 0x40, 0x42, 0x0F, 0x00};
  CtrlCommands record = CQuorvelShell::MakeControlCommand("Gauge", "Root.Value", "7");
  // The record's bytes are appended as they lie in memory, so CtrlCommands must keep exactly the
  // layout of the file. Padding or a resized field would make existing lists unreadable.
  bytes.insert(bytes.end(), reinterpret_cast<BYTE*>(&record), reinterpret_cast<BYTE*>(&record) + sizeof record);
  // These 100 bytes cover no more than the name field of another record. With 330 needed, the
  // loader must drop them and must not fill the rest with leftovers.
  bytes.insert(bytes.end(), 100, 'x');  // the start of a second, cut short
  qvtest::WriteFileBytes(File("settings/CtrlCommands.bin"), bytes);
  auto shell = MakeShell();
  shell->LoadControlCommandList();
  // The file holds 6 + 330 + 100 = 436 bytes, whatever its count claims. Loading has to stop at
  // the end of the data, and it must not reserve memory for a million records on the count's word.
  ASSERT_EQ(shell->GetControlCommands().size(), 1u);
  EXPECT_STREQ(shell->GetControlCommands()[0].szControlName, "Gauge");
}

TEST_F(ServicesTest, StartUpReadsTheQuickEditAndArchiveSettingsWithTheList) {
  auto shell = MakeShell();
  // The entries are written after the shell was built, so LoadControlCommandList itself must read
  // them.
  WritePrivateProfileString("Properties", "PackagePrj", "1", Ini());
  WritePrivateProfileString("Properties", "QuickEditEnable", "0", Ini());
  // Set to 1 beforehand so that the 0 expected below can only come from the load.
  shell->GetAppSettings()->GetSettingValues().m_bIncludeQvz = 1;
  shell->LoadControlCommandList();
  const CAppSettingValues& v = shell->GetAppSettings()->GetSettingValues();
  EXPECT_EQ(v.m_bPackagePrj, 1);
  // The test writes no entry for this setting, so 1 is what a missing entry gives.
  EXPECT_EQ(v.m_bQuickEditGlobal, 1);
  EXPECT_EQ(v.m_bQuickEditEnable, 0);
  EXPECT_EQ(v.m_bIncludeQvz, 0);
}

TEST_F(ServicesTest, HelpIdsOfControlsAreKeptInOrderWithDuplicates) {
  auto shell = MakeShell();
  shell->AddControlHelpId("Slider", "4012");
  // Unlike the command list, this table takes a second entry for the same control. Text that is
  // not a number still adds a record, with help id 0.
  shell->AddControlHelpId("Slider", "x");
  ASSERT_EQ(shell->GetControlHelpTable().size(), 2u);
  EXPECT_EQ(shell->GetControlHelpTable()[0].nHelpId, 4012);
  EXPECT_EQ(shell->GetControlHelpTable()[1].nHelpId, 0);
}

// ---- Upload tool ----------------------------------------------------------------------------

class FakeUploadTool : public qv::shell::IUploadTool {
 public:
  BOOL IsInstalled() const override { return TRUE; }
  BOOL StartServers(CString&) override { return TRUE; }
  void ReleaseServers() override {}
  // The return value says that the query worked, while isConnected says whether a device is there.
  // The two are kept apart so that a test can have a successful query without a device.
  BOOL GetConnection(long& connection, BOOL& isConnected) override {
    connection = 77;
    isConnected = connected;
    return TRUE;
  }
  void SendAbility(long connection, const CString& ability, const CString& parameters) override {
    // Joins the connection number, ability and parameters with bars, so a test can compare a whole
    // call as one string.
    sent.push_back(std::to_string(connection) + "|" + ability.GetString() + "|" + parameters.GetString());
  }
  void ShowTool() override { ++shown; }
  void ManageAddressBook() override { ++addressBook; }
  // Tests change this between two sends to take the device away.
  BOOL connected = TRUE;
  std::vector<std::string> sent;
  int shown = 0;
  int addressBook = 0;
};

TEST_F(ServicesTest, TheUploadParametersDependOnTheCompilerType) {
  CString ability;
  // Type 14 sends a folder, not a file: "/out/web/index.xml" is cut to "/out/web" for LocalDirStr.
  // The ability comes back through the last argument.
  EXPECT_STREQ(CQuorvelShell::MakeUploadParameters(14, "/out/web/index.xml", ability),
               "QuorvelProjBool=TRUE\nAutoSendBool=FALSE\nMemLocation=InternalFlash\nIncSubDirBool=FALSE\n"
               "SendModBool=FALSE\nLocalDirStr=/out/web\nRemoteDirStr=\nProjFileStr=\n");
  EXPECT_STREQ(ability, "EtherWebPages");
  EXPECT_STREQ(CQuorvelShell::MakeUploadParameters(12, "/out/p.hex", ability), "ProjectFilePath=/out/p.hex");
  EXPECT_STREQ(ability, "DisplayList");
  // The first 20 characters are just "QuorvelProjBool=TRUE", enough to tell that type 16 takes the
  // web form too, even with an empty path. Type 0 below takes the single-file form.
  EXPECT_STREQ(CQuorvelShell::MakeUploadParameters(16, "", ability).Left(20), "QuorvelProjBool=TRUE");
  EXPECT_STREQ(CQuorvelShell::MakeUploadParameters(0, "", ability), "ProjectFilePath=");
}

TEST_F(ServicesTest, WithoutTheUploadToolTheUploadCommandsSendNothingAndSaySo) {
  auto shell = MakeShell();
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Kestro", "Install Path",
                File("kestro").c_str());
  std::filesystem::create_directories(File("kestro"));
  std::ofstream(File("kestro/Kestro.exe")) << "";
  // The default hand-off answers that the tool is not installed, whatever
  // lies in its folder.
  EXPECT_FALSE(shell->IsUploadToolInstalled());
  shell->UploadProject(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CQuorvelShell::kUploadToolMissing);
  // This command shows no box: the second message counted below is the one about the address book.
  shell->OnShowUploadTool();
  // No call through a missing interface: the designer is told why the
  // address book does not open, in the box and the message log.
  shell->OnManageAddressBook();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], CQuorvelShell::kAddressBookMissing);
  EXPECT_EQ(shell->Output().GetLines().back(), CQuorvelShell::kAddressBookMissing);
  // StartServers fails and explains itself through this argument, so the caller has a text to
  // show.
  CString failure;
  EXPECT_FALSE(shell->UploadTool().StartServers(failure));
  EXPECT_STREQ(failure, qv::shell::CUploadToolNotInstalled::kMessage);
}

TEST_F(ServicesTest, AProjectIsHandedToAConnectedUploadTool) {
  auto shell = MakeShell();
  auto tool = std::make_unique<FakeUploadTool>();
  // Ownership moves to the shell in the next step. This plain pointer is kept to look at the
  // recorded calls and is valid as long as the shell holds the tool.
  FakeUploadTool* fake = tool.get();
  shell->SetUploadTool(std::move(tool));
  // The fake itself answers TRUE, so the shell must also require the program file in the
  // registered folder. Both have to hold.
  EXPECT_FALSE(shell->IsUploadToolInstalled());  // no "Kestro.exe" in its folder
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Kestro", "Install Path",
                File("kestro").c_str());
  std::filesystem::create_directories(File("kestro"));
  // An empty file is enough, because its existence is what counts here.
  std::ofstream(File("kestro/Kestro.exe")) << "";
  EXPECT_TRUE(shell->IsUploadToolInstalled());
  EXPECT_STREQ(shell->GetUploadToolFolder(), File("kestro").c_str());
  // Chosen before sending, as the form of the parameters depends on the panel's compiler type. For
  // this panel the project goes out as a DisplayList with its file path.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  shell->SendToUploadTool("/out/p.qvx");
  ASSERT_EQ(fake->sent.size(), 1u);
  EXPECT_EQ(fake->sent[0], "77|DisplayList|ProjectFilePath=/out/p.qvx");
  fake->connected = FALSE;  // no device connected: nothing is sent
  shell->SendToUploadTool("/out/p.qvx");
  EXPECT_EQ(fake->sent.size(), 1u);
  shell->OnShowUploadTool();
  shell->OnShowUploadTool();
  // Showing the tool and opening the address book work although the fake reports no device at this
  // point; the connection matters for sending alone.
  EXPECT_EQ(fake->shown, 2);
  shell->OnManageAddressBook();
  EXPECT_EQ(fake->addressBook, 1);
}

// Project > Preview Project of a browser project (panel code 2): the
// compiled first page, "<project>.web/<first page>.html", opens in the
// desktop's browser once the compiled output is current; a page that was
// not compiled is named with the advice to compile, and a designer who
// does not compile an uncompiled project sees nothing open.
TEST_F(ServicesTest, PreviewProjectOpensTheCompiledFirstPageOrSaysToCompile) {
  auto shell = MakeShell();
  // A compile that writes the project's package only.
  struct PackageCompile : qv::shell::ICompileDriver {
    // Produces nothing and reports no success, so every file the preview finds later was put there
    // by the test.
    BOOL Compile(CPrjDoc&, qv::shell::IOutputWindow&) override { return FALSE; }
    // The preview compares this file's age with the project's, and the test creates it itself
    // further down.
    CString CompiledFilePath(CPrjDoc& document) override { return document.GetProjectFilePath() + ".zip"; }
  };
  shell->SetCompileDriver(std::make_unique<PackageCompile>());
  // The shell gets a plain pointer to this local object. Being declared after the shell, it is
  // destroyed first, so the pointer has to be taken back at the end of the test.
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  const std::string folder = File("web");
  std::filesystem::create_directories(folder);
  const CString path = Path("web/Lobby.qvp");
  {
    // The project is built and saved by a document of its own, which is gone before the shell
    // opens the file.
    CPrjDoc made;
    ASSERT_TRUE(made.NewProjectOfType(path, "WEB-200"));
    made.CreatePageItem("Main", FALSE);
    // The first page's name becomes the name of the page file, here "Main.html".
    made.SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made.OnSaveDocument(path));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  // Drops whatever opening the project reported, so that the comparisons below see the preview
  // alone.
  messages.clear();
  opened.clear();
  // Not compiled, and the compile declined: nothing opens.
  {
    // Answers No to the question whether to compile. The preview must stop there and not go on to
    // complain about the missing page.
    const shelltest::ScopedAnswer declining(answer, [](const qv::ui::MessageBoxRequest&) { return IDNO; });
    shell->OnPreviewProject(*project);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"This project has not been compiled. Compile now ?"});
  EXPECT_TRUE(opened.empty());
  // Compiled (its output newer than the project) but without the page.
  std::ofstream(qv::NativePath(shell->GetProjectContext().upload.compiledFilePath(*project))) << "compiled";
  messages.clear();
  shell->OnPreviewProject(*project);
  // The folder is the project's name with ".web": "Lobby.qvp" with the first page "Main" gives
  // "Lobby.web/Main.html".
  const std::string page = folder + "/Lobby.web/Main.html";
  EXPECT_EQ(messages, std::vector<std::string>{"File: '" + page + "' not found, please compile the project."});
  EXPECT_TRUE(opened.empty());
  std::filesystem::create_directories(folder + "/Lobby.web");
  std::ofstream(page) << "<html></html>";
  messages.clear();
  shell->OnPreviewProject(*project);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(opened, std::vector<std::string>{page});
  while (!shell->App().GetProjectList().empty()) shell->App().GetProjectList().back()->OnCloseDocument();
  // Comes after the projects are closed, and before docTemplate goes out of scope.
  shell->SetDocTemplate(nullptr);
}

// ---- Output-folder checks ------------------------------------------------------------------------

TEST_F(ServicesTest, AFolderThatCannotTakeTheProbeFileIsUnwritable) {
  EXPECT_FALSE(CQuorvelShell::IsFolderUnwritable(Path("")));
  EXPECT_TRUE(CQuorvelShell::IsFolderUnwritable(Path("missing")));
  // The reason is the system's own text for a missing folder, followed by the folder's name.
  EXPECT_STREQ(CQuorvelShell::CheckOutputAccess(Path("missing"), Path("missing/p.hex")),
               CString("No such file or directory for directory ") + Path("missing"));
  // The check works by creating a file of this name, and it has to take that file away again after
  // a successful probe.
  EXPECT_FALSE(std::filesystem::exists(File("~NorvaneAutoSave.txt")));
}

TEST_F(ServicesTest, TheProbeLeavesAFileOfTheSameNameAsItWas) {
  // The probe must neither empty nor delete a file that was there before it, as it could hold
  // someone's work.
  std::ofstream(File("~NorvaneAutoSave.txt")) << "mine";
  EXPECT_FALSE(CQuorvelShell::IsFolderUnwritable(Path("")));
  EXPECT_EQ(ReadText(File("~NorvaneAutoSave.txt")), "mine");
}

TEST_F(ServicesTest, AnOutputFileLockedByAnotherProgramIsInUse) {
  const std::string output = File("p.hex");
  std::ofstream(output) << "old";
  // An existing output file that nobody has locked gives an empty text, which means that compiling
  // may go on.
  EXPECT_STREQ(CQuorvelShell::CheckOutputAccess(Path(""), Path("p.hex")), "");
  {
    const int fd = ::open(output.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file and not to the process. The shell's own attempt
    // therefore conflicts with this descriptor as it would with another program's.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_STREQ(CQuorvelShell::CheckOutputAccess(Path(""), Path("p.hex")),
                 Path("p.hex") + " is in used. Please close the file and compile project again.");
    ::close(fd);
  }
  {
    const int fd = ::open(output.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The braces zero the structure. Start and length 0 cover the whole file, and the process id
    // must be 0 for this kind of lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An ordinary fcntl lock would not conflict within one process, so the variant tied to the
    // open file is used. On Linux these locks and flock do not see each other, which is why both
    // kinds are tried.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    EXPECT_NE(CQuorvelShell::CheckOutputAccess(Path(""), Path("p.hex")), "");
    ::close(fd);
  }
  // Closing the descriptors released both locks, so the same file is free again.
  EXPECT_STREQ(CQuorvelShell::CheckOutputAccess(Path(""), Path("p.hex")), "");
}

}  // namespace

// ---- The system's locale -------------------------------------------------------------------

namespace {

using qv::shell::CLocalectlSystemLocale;

// PATH for the length of a test.
class PathScope {
 public:
  explicit PathScope(const std::string& path) {
    // The old value is copied, because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = std::getenv("PATH")) m_old = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  // Runs at the end of the block even when an assertion leaves it early, so later tests find their
  // tools again.
  ~PathScope() { ::setenv("PATH", m_old.c_str(), 1); }

 private:
  std::string m_old;
};

TEST(SystemLocale, OnlyAnOfferedCodeGivesTheLocalectlCommand) {
  // The hyphen becomes an underscore and ".UTF-8" is added. Each argument is a separate string,
  // since no shell splits them.
  EXPECT_EQ(CLocalectlSystemLocale::CommandFor("ja-JP"),
            (std::vector<std::string>{"localectl", "set-locale", "LANG=ja_JP.UTF-8"}));
  EXPECT_EQ(CLocalectlSystemLocale::CommandFor("zh-TW"),
            (std::vector<std::string>{"localectl", "set-locale", "LANG=zh_TW.UTF-8"}));
  // A code has to match an offered one exactly. Wrong letter case, a trailing blank or anything
  // added gives an empty command, so no foreign text reaches the arguments.
  for (const char* refused : {"", "xx-XX", "ja-jp", "ja-JP ", "ja-JP;reboot", "ja-JP LC_ALL=C", "../ja-JP"})
    EXPECT_TRUE(CLocalectlSystemLocale::CommandFor(refused).empty()) << refused;
}

TEST(SystemLocale, TheLangOfALocaleFileIsReadQuotedOrNot) {
  // The cases cover a leading comment line, double and single quotes, and a Windows line end. A
  // file without a LANG line gives an empty string, even if it sets LC_ALL.
  const std::pair<const char*, const char*> cases[] = {
      {"LANG=de_DE.UTF-8\n", "de_DE.UTF-8"},
      {"# set by the installer\nLANG=\"ja_JP.UTF-8\"\nLC_TIME=en_GB.UTF-8\n", "ja_JP.UTF-8"},
      {"LANG='fr_FR.UTF-8'\r\n", "fr_FR.UTF-8"},
      {"LC_ALL=C\n", ""},
      {"", ""},
  };
  for (const auto& [text, lang] : cases) EXPECT_EQ(CLocalectlSystemLocale::LangOfLocaleFile(text), lang) << text;
}

TEST(SystemLocale, LocalectlIsStartedWithoutAShellAndItsFailureOrAbsenceIsReported) {
  qvtest::TempDir dir;
  const std::string args = dir.file("args.txt");
  // A stand-in localectl that writes its arguments, one a line, and exits
  // with the status in the file "status" beside it.
  const std::string tool = dir.file("localectl");
  {
    std::ofstream out(tool);
    // The quoted "$@" keeps every argument whole on a line of its own, so an argument split at a
    // blank would show up as an extra line.
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args << "'\nexit $(cat '"
        << dir.file("status") << "')\n";
  }
  // Without the execute permission the script could not be started.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  CLocalectlSystemLocale locale;
  {
    PathScope path(dir.path().string() + ":/usr/bin:/bin");
    std::ofstream(dir.file("status")) << "0\n";
    EXPECT_TRUE(locale.Apply("pt-PT", "/opt/quorvel/bin/contry.xml"));
    EXPECT_EQ(ReadText(args), "set-locale\nLANG=pt_PT.UTF-8\n");
    // The same call now ends with status 1: starting the tool is not enough, its exit status
    // decides the result.
    std::ofstream(dir.file("status")) << "1\n";
    EXPECT_FALSE(locale.Apply("pt-PT", "/opt/quorvel/bin/contry.xml"));
    // A code that is not offered never reaches the tool.
    std::filesystem::remove(args);
    // The argument file was removed just before, so its absence afterwards shows that the tool was
    // not run at all.
    EXPECT_FALSE(locale.Apply("pt-PT;reboot", "/opt/quorvel/bin/contry.xml"));
    EXPECT_FALSE(std::filesystem::exists(args));
  }
  {
    // Nothing was put at this path, so no localectl can be found; Apply has to answer FALSE for
    // that as well.
    PathScope path(dir.file("empty"));
    EXPECT_FALSE(locale.Apply("pt-PT", "/opt/quorvel/bin/contry.xml"));
  }
}

}  // namespace

// ---- Reports of the projects -------------------------------------------------------------

// A project the shell opened reports its errors to the shell's error
// output, a line each (its line breaks made blanks), and shows no box;
// nothing waits for a click.
TEST_F(ServicesTest, AProjectsErrorsAreLinesOfTheShellsErrorOutputAndNoBox) {
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  CPrjDoc* project = OpenDemoWithoutItsPages(*shell, docTemplate, "demo/Lobby.qvp");
  ASSERT_NE(project, nullptr);
  messages.clear();
  project->PreviewSound("Gone.wav");
  // The folder "missing" was never made, which makes the save fail.
  const CString missing(File("missing/Lobby.qvp").c_str());
  EXPECT_FALSE(project->OnSaveDocument(missing));
  const std::string said = ErrorText();
  // Takes the text up to and including the first line break, so the sound error must be the whole
  // first line.
  EXPECT_EQ(said.substr(0, said.find('\n') + 1), "quorvel: Sound file not found\n");
  const std::string saved = "quorvel: The project could not be saved to " + File("missing/Lobby.qvp") + ". ";
  // Only the fixed beginning of the second line is compared; what follows the full stop is left
  // open.
  EXPECT_EQ(said.substr(said.find('\n') + 1, saved.size()), saved) << said;
  // Two errors must give exactly two line breaks. One left inside a message would raise the count.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_TRUE(messages.empty()) << messages.front();
  // Closed while docTemplate still exists, as that local object is destroyed when the test ends.
  project->OnCloseDocument();
}
