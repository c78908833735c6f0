/*
 * Checks reads and writes of INI-style profile files, both through the Windows-style profile
 * functions and through the qv helpers. The fixture gives each test a temporary folder and points
 * the settings folder below it, so bare file names stay inside as well. Read tests share one
 * sample text; write tests put known bytes on disk, make the call and compare the whole file,
 * which also shows that untouched lines kept their bytes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "qvsettings/profile.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"

namespace {

std::string Text(const std::vector<BYTE>& b) { return std::string(b.begin(), b.end()); }
std::vector<BYTE> Raw(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

// The settings folder override is global to the process. TearDown passes an empty string, which
// brings back the default folder, so that no later test is sent to a folder of this one.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { qv::SetSettingsFolder((m_dir.path() / "config" / "quorvel").string().c_str()); }
  void TearDown() override { qv::SetSettingsFolder(CString()); }
  std::string File(const char* name) const { return m_dir.file(name); }
  qvtest::TempDir m_dir;
};

// [General] and [general] count as one name. Name is in both, to show that the first one wins;
// Extra is only in the second, so finding it means that the search goes on past the first section.
const char* const kSample =
    "; settings of the program\r\n"
    "[General]\r\n"
    "Name = Lobby Panel \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"abc\r\n"
    "Empty=\r\n"
    "Number=12abc\r\n"
    "Negative=-5\r\n"
    "Plus=+7\r\n"
    "Padded=   42   \r\n"
    "Big=4294967297\r\n"
    "Hex=0x1F\r\n"
    "Blank Key  =  v  \r\n"
    "bare line\r\n"
    "\r\n"
    "[general]\r\n"
    "Name=Second\r\n"
    "Extra=from second\r\n"
    "[ Other ]  \r\n"
    "Key=ok\r\n"
    "; Hidden=not a key\r\n";

}  // namespace

// Runs one table over the sample: matching of names, trimming of blanks, quotes, defaults and
// short buffers. Defaults lose their trailing blanks but keep leading ones: " d e " gives " d e".
TEST_F(ProfileTest, StringReadsFollowTheProfileRules) {
  const std::string path = File("sample.ini");
  qvtest::WriteFileBytes(path, Raw(kSample));
  const struct {
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    const char* expected;
  } cases[] = {
      {"General", "Name", "d", 80, "Lobby Panel"},
      {"GENERAL", "nAME", "d", 80, "Lobby Panel"},   // case ignored; the first section wins
      {"General", "Quoted", "d", 80, "  spaced  "},  // one pair of quotes removed, inside kept
      {"General", "Single", "d", 80, "x"},
      {"General", "Half", "d", 80, "\"abc"},  // no closing quote: kept
      {"General", "Empty", "d", 80, ""},      // present but empty: not the default
      {"General", "Blank Key", "d", 80, "v"},
      {"General", "bare line", "d", 80, ""},
      {"general", "Extra", "d", 80, "from second"},  // later section of the same name
      {"Other", "Key", "d", 80, "ok"},               // blanks around the section name
      {"Other", "; Hidden", "d", 80, "d"},           // comments are not keys
      {"General", "Missing", "dflt  \t", 80, "dflt"},
      {"Missing", "Name", " d e ", 80, " d e"},
      {"General", "Missing", nullptr, 80, ""},
      {"General", "Name", "d", 5, "Lobb"},  // cut to the size minus one
      {"General", "Name", "d", 1, ""},
      {"General", "Missing", "defaultvalue", 4, "def"},
  };
  for (const auto& c : cases) {
    char buf[128];
    // With the buffer full of 'Z', a missing closing zero shows up as extra text in the
    // comparison.
    std::memset(buf, 'Z', sizeof buf);
    const DWORD n = GetPrivateProfileString(c.section, c.key, c.def, buf, c.size, path.c_str());
    EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key;
    // The count leaves out the closing zero: "Lobby Panel" with size 5 gives "Lobb" and 4.
    EXPECT_EQ(n, std::strlen(c.expected)) << c.section << "/" << c.key;
  }
  char buf[8] = "keep";
  // With size 0 there is no room even for the closing zero, so the buffer must stay as it was.
  EXPECT_EQ(GetPrivateProfileString("General", "Name", "d", buf, 0, path.c_str()), 0u);
  EXPECT_STREQ(buf, "keep");
  // A missing file gives the default, cut like a value: "fallback" has 8 characters, and a size of
  // 8 leaves room for 7 and the zero.
  EXPECT_EQ(GetPrivateProfileString("General", "Name", "fallback", buf, 8, File("missing.ini").c_str()), 7u);
  EXPECT_STREQ(buf, "fallbac");
}

// A key without a value gives the default (Empty: 99), while text that does not start with a
// number gives 0 (Name). "0x1F" stops at the x and gives 0. 4294967297 is 2^32 + 1, so 1 is left
// after wrapping.
TEST_F(ProfileTest, IntegerReadsStopAtTheFirstNonDigit) {
  const std::string path = File("sample.ini");
  qvtest::WriteFileBytes(path, Raw(kSample));
  const struct {
    const char* key;
    int def;
    int expected;
  } cases[] = {
      {"Number", 99, 12}, {"Negative", 99, -5}, {"Plus", 99, 7},     {"Padded", 99, 42}, {"Empty", 99, 99},
      {"Hex", 99, 0},     {"Name", 99, 0},      {"Missing", -3, -3}, {"Big", 99, 1},  // wraps like a 32-bit counter
  };
  // The cast makes the comparison a signed one, which the negative results -5 and -3 need.
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("General", c.key, c.def, path.c_str())), c.expected) << c.key;
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("General", "Number", 5, File("missing.ini").c_str())), 5);
  EXPECT_EQ(qv::GetProfileNumber(path.c_str(), "General", "Negative", 0), -5);
}

TEST_F(ProfileTest, ListsOfSectionsKeysAndLinesEndInTwoZeroBytes) {
  const std::string path = File("sample.ini");
  qvtest::WriteFileBytes(path, Raw(kSample));
  char buf[256];
  // Built with a length because the lists hold zero bytes; a plain C string would end after the
  // first entry.
  auto list = [&](DWORD n) { return std::string(buf, n + 1); };  // the texts and the closing zero byte

  // The second [general] is not listed again. The count takes in the zero after each name but not
  // the closing one: 7 + 1 + 5 + 1 = 14.
  DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, path.c_str());
  EXPECT_EQ(list(n), std::string("General\0Other\0\0", 15));
  EXPECT_EQ(n, 14u);
  // A null section asks for the section names, whatever key is passed.
  n = GetPrivateProfileString(nullptr, "ignored", "d", buf, sizeof buf, path.c_str());
  EXPECT_EQ(list(n), std::string("General\0Other\0\0", 15));
  // A null key asks for the keys of the section; the comment line "; Hidden" is not among them.
  n = GetPrivateProfileString("Other", nullptr, "d", buf, sizeof buf, path.c_str());
  EXPECT_EQ(list(n), std::string("Key\0\0", 5));
  n = GetPrivateProfileSection("other", buf, sizeof buf, path.c_str());
  EXPECT_EQ(list(n), std::string("Key=ok\0\0", 8));
  // Lines come back without the blanks around the key and the value: "Name = Lobby Panel " is
  // listed as "Name=Lobby Panel". Only the first 20 bytes are compared, enough to see where the
  // next line starts.
  n = GetPrivateProfileSection("general", buf, sizeof buf, path.c_str());
  EXPECT_EQ(std::string(buf, 20), std::string("Name=Lobby Panel\0Quo", 20));

  // Cut short: what fits, then two zero bytes; the size minus two comes back.
  std::memset(buf, 'Z', sizeof buf);
  // Of 11 bytes, 9 hold "General", its zero and the "O" of "Other"; the last 2 are the closing
  // zeros.
  n = GetPrivateProfileSectionNames(buf, 11, path.c_str());
  EXPECT_EQ(n, 9u);
  EXPECT_EQ(std::string(buf, 11), std::string("General\0O\0\0", 11));

  // Missing file or section: an empty list.
  std::memset(buf, 'Z', sizeof buf);
  EXPECT_EQ(GetPrivateProfileSectionNames(buf, sizeof buf, File("missing.ini").c_str()), 0u);
  EXPECT_EQ(std::string(buf, 2), std::string("\0\0", 2));
  // The default "d" is not used when a list of keys is asked for.
  EXPECT_EQ(GetPrivateProfileString("Nowhere", nullptr, "d", buf, sizeof buf, path.c_str()), 0u);
  EXPECT_EQ(buf[0], '\0');
}

// Each write changes one line and keeps every other byte of the file.
TEST_F(ProfileTest, WritesChangeOnlyTheirLine) {
  // A null value deletes the key, and a null key deletes the section, here both sections named A
  // along with their comments. A new key goes right after the last key, ahead of the comments and
  // blank lines that follow it. A replaced line takes the spelling of the call: "y = 2" written as
  // Y with 9 becomes "Y=9".
  const struct {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;  // nullptr: no file
  } cases[] = {
      {"creates the file", nullptr, "S", "K", "V", "[S]\r\nK=V\r\n"},
      {"adds a key after the last one", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n", "a", "z", "3",
       "[A]\r\nx=1\r\nz=3\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
      {"replaces a key in place", "[A]\r\nx=1\r\ny = 2\r\n", "A", "Y", "9", "[A]\r\nx=1\r\nY=9\r\n"},
      {"adds to an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
      {"adds a section at the end", "; top\r\n[A]\r\nx=1\r\n", "New", "k", "v",
       "; top\r\n[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
      {"deletes a key", "[A]\r\nx=1\r\n; note\r\ny=2\r\n", "A", "X", nullptr, "[A]\r\n; note\r\ny=2\r\n"},
      {"deletes a section", "; top\r\n[A]\r\nx=1\r\n; of A\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n", "A", nullptr, nullptr,
       "; top\r\n[B]\r\ny=2\r\n"},
      {"keeps LF line ends", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"ends an unfinished last line", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
      {"keeps bytes as they are", "[A]\r\nname=Caf\xE9\r\n", "A", "n2", "\x93q\x94",
       "[A]\r\nname=Caf\xE9\r\nn2=\x93q\x94\r\n"},
      {"keeps a byte-order mark", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
      {"writes blanks as given", "[A]\r\n", "A", "k", "  v  ", "[A]\r\nk=  v  \r\n"},
      {"deleting on a missing file creates nothing", nullptr, "A", "x", nullptr, nullptr},
      {"deleting a missing key changes nothing", "[A]\r\nx=1", "A", "y", nullptr, "[A]\r\nx=1"},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own file (w0.ini, w1.ini and so on), so that a case without a "before"
    // really starts with no file.
    const std::string path = File(("w" + std::to_string(i++) + ".ini").c_str());
    if (c.before) qvtest::WriteFileBytes(path, Raw(c.before));
    // Deleting something that is not there counts as success too, hence one expectation for the
    // whole table.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path.c_str()));
    if (c.after) {
      EXPECT_EQ(Text(qvtest::ReadFileBytes(path)), c.after);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

// Goes through both interfaces on one file: a value written by the Windows-style function is read
// by a qv helper under names in another case. The negative number must keep its sign through the
// text form.
TEST_F(ProfileTest, WrittenValuesReadBack) {
  const std::string path = File("rw.ini");
  EXPECT_TRUE(WritePrivateProfileString("Properties", "WarnOnObjectsOffPage", "True", path.c_str()));
  EXPECT_TRUE(qv::WriteProfileNumber(path.c_str(), "ProjectDefaults", "Width", -640));
  EXPECT_TRUE(qv::WriteProfileText(path.c_str(), "Folders", "Projects", "C:\\Projects\\Lobby"));
  EXPECT_EQ(qv::GetProfileText(path.c_str(), "properties", "warnonobjectsoffpage", "x"), "True");
  EXPECT_EQ(qv::GetProfileNumber(path.c_str(), "ProjectDefaults", "Width", 0), -640);
  EXPECT_EQ(qv::GetProfileText(path.c_str(), "Folders", "Projects"), "C:\\Projects\\Lobby");
  // The helper trims the end of a default too: "none " comes back as "none".
  EXPECT_EQ(qv::GetProfileText(path.c_str(), "Folders", "Missing", "none "), "none");
  // A key without a section is refused, but a call with all three null succeeds.
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()));
}

TEST_F(ProfileTest, BareNamesLiveInTheSettingsFolder) {
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "V", "quorvel.ini"));  // creates the folder too
  const std::string inFolder = (m_dir.path() / "config" / "quorvel" / "quorvel.ini").string();
  EXPECT_EQ(Text(qvtest::ReadFileBytes(inFolder)), "[S]\r\nK=V\r\n");
  // The bare name and the full path must reach the same file.
  EXPECT_EQ(qv::GetProfileText("quorvel.ini", "S", "K"), "V");
  EXPECT_EQ(qv::GetProfileText(inFolder.c_str(), "S", "K"), "V");
  EXPECT_EQ(qv::ResolveSettingsFile("a.ini"), qv::GetSettingsFolder() + "/a.ini");
  // A separator of either kind means that the name is not bare, so it comes back unchanged,
  // backslash included.
  EXPECT_EQ(qv::ResolveSettingsFile("sub\\a.ini"), "sub\\a.ini");
  EXPECT_EQ(qv::ResolveSettingsFile("/abs/a.ini"), "/abs/a.ini");

  // A file named in another case and a path written with backslashes.
  qvtest::WriteFileBytes(File("Velkor.ini"), Raw("[Main]\r\nLeft=-12\r\n"));
  // Where file names are case-sensitive, VELKOR.INI does not exist as such, so the lookup must
  // find Velkor.ini.
  const std::string winPath = m_dir.path().string() + "\\VELKOR.INI";
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Main", "Left", 0, winPath.c_str())), -12);
  // The write must land in the file that exists; the next line would miss Top=3 if a second file
  // had been made under the other spelling.
  EXPECT_TRUE(WritePrivateProfileString("Main", "Top", "3", winPath.c_str()));
  EXPECT_EQ(Text(qvtest::ReadFileBytes(File("Velkor.ini"))), "[Main]\r\nLeft=-12\r\nTop=3\r\n");
}

TEST_F(ProfileTest, AnUnwritableFileIsReportedAndLeftAlone) {
  // Folders are created only for a bare name in the settings folder. This path names its own
  // folder, so the write fails and not even the first level, "no", may appear.
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", File("no/such/folder/x.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(File("no")));
  const std::string path = File("perm.ini");
  // The mode set next, 0640, differs from the 0644 a new file commonly gets, so finding it after
  // the write means that it was carried over.
  qvtest::WriteFileBytes(path, Raw("[S]\r\nK=old\r\n"));
  ::chmod(path.c_str(), 0640);
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "new", path.c_str()));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // permissions survive the rewrite
}

// A key written with the value it already has leaves the file untouched
// (not replaced by a new copy); any other change still rewrites it.
TEST_F(ProfileTest, AnUnchangedValueLeavesTheFileAsItIs) {
  const std::string path = File("same.ini");
  qvtest::WriteFileBytes(path, Raw("[Properties]\r\nWarnOnObjectsOffPage=True\r\nx = 1\r\n"));
  // The inode number tells the two outcomes apart: a file left alone keeps it, while one replaced
  // by a new copy gets another. Comparing the contents could not show this for an equal value.
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  const auto before = inode();
  // The section is spelled in another case than in the file; that alone must not cause a rewrite.
  EXPECT_TRUE(WritePrivateProfileString("properties", "WarnOnObjectsOffPage", "True", path.c_str()));
  EXPECT_EQ(inode(), before);
  // The line is written as "key=value": one spelled otherwise is rewritten.
  EXPECT_TRUE(WritePrivateProfileString("Properties", "x", "1", path.c_str()));
  EXPECT_NE(inode(), before);
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path)), "[Properties]\r\nWarnOnObjectsOffPage=True\r\nx=1\r\n");
}

// Writing a section replaces its keys and its bare lines such as "stale", but keeps the comments
// and the header as spelled in the file: "fonts" leaves [Fonts].
TEST_F(ProfileTest, WholeSectionsAreWrittenKeepingTheirComments) {
  const std::string path = File("sections.ini");
  qvtest::WriteFileBytes(path,
                         Raw("[Header]\r\nVersion=1\r\n[Fonts]\r\n; fonts in use\r\nold=1\r\nstale\r\n[End]\r\n"));
  // The list ends in two zero bytes: the one written out after "Tahoma" and the one the compiler
  // adds to the literal.
  EXPECT_TRUE(WritePrivateProfileSection("fonts", "Arial=12\0Tahoma\0", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileSection("Common", "a=1\0", path.c_str()));
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path)),
            "[Header]\r\nVersion=1\r\n[Fonts]\r\n; fonts in use\r\nArial=12\r\nTahoma\r\n[End]\r\n[Common]\r\na=1\r\n");
  char buf[64];
  const DWORD n = GetPrivateProfileSection("Fonts", buf, sizeof buf, path.c_str());
  // The comment kept in the file is not part of the list: 8 + 1 + 6 + 1 bytes and the closing zero
  // make 17.
  EXPECT_EQ(std::string(buf, n + 1), std::string("Arial=12\0Tahoma\0\0", 17));
}

// Sections written in one go give the bytes of the section writes one after
// another, whatever the file held: missing, other sections, a section of the
// same name with comments (and a second one of that name), LF line ends, a
// name given twice in one go, a last line without its end.
TEST_F(ProfileTest, SectionsWrittenTogetherMatchTheWritesOneByOne) {
  // The third entry names the first section again in another case. Its lines replace those of the
  // first, so only kiosk=1 is left, under the header and at the place the first one made.
  const std::vector<qv::ProfileSection> sections = {
      {"Velkor", {"simulation=0", "width=800"}}, {"Title", {"ProjectName=Lobby"}}, {"velkor", {"kiosk=1"}}};
  const struct {
    const char* name;
    const char* before;  // null: no file
    const char* after;
  } cases[] = {
      {"missing", nullptr, "[Velkor]\r\nkiosk=1\r\n[Title]\r\nProjectName=Lobby\r\n"},
      {"others kept", "[Other]\r\nx=1\r\n",
       "[Other]\r\nx=1\r\n[Velkor]\r\nkiosk=1\r\n[Title]\r\nProjectName=Lobby\r\n"},
      {"comments stay", "[VELKOR]\r\n; ours\r\nold=1\r\n[Title]\r\nProjectName=Old\r\n[velkor]\r\nsecond=2\r\n",
       "[VELKOR]\r\n; ours\r\nkiosk=1\r\n[Title]\r\nProjectName=Lobby\r\n[velkor]\r\nsecond=2\r\n"},
      {"LF ends", "[Title]\nProjectName=Old\n", "[Title]\nProjectName=Lobby\n[Velkor]\nkiosk=1\n"},
      {"no last end", "[Other]\r\nx=1", "[Other]\r\nx=1\r\n[Velkor]\r\nkiosk=1\r\n[Title]\r\nProjectName=Lobby\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string together = File("together.ini");
    const std::string oneByOne = File("onebyone.ini");
    // The cases share these two names, so files of the case before must go, or "missing" would not
    // hold.
    std::filesystem::remove(together);
    std::filesystem::remove(oneByOne);
    if (c.before) {
      qvtest::WriteFileBytes(together, Raw(c.before));
      qvtest::WriteFileBytes(oneByOne, Raw(c.before));
    }
    for (const qv::ProfileSection& s : sections) {
      std::string lines;
      // Builds the list form that WritePrivateProfileSection takes, such as
      // "simulation=0\0width=800\0\0". The zero is added as a char, because appending "\0" as a C
      // string would add nothing.
      for (const std::string& line : s.lines) lines += line + '\0';
      lines += '\0';
      ASSERT_TRUE(WritePrivateProfileSection(s.name.c_str(), lines.data(), oneByOne.c_str()));
    }
    ASSERT_TRUE(qv::WriteProfileSections(together.c_str(), sections, false));
    // The fixed text is checked first; comparing the two files alone would pass if both ways gave
    // the same wrong bytes.
    EXPECT_EQ(Text(qvtest::ReadFileBytes(together)), c.after);
    EXPECT_EQ(Text(qvtest::ReadFileBytes(together)), Text(qvtest::ReadFileBytes(oneByOne)));
  }
}

TEST_F(ProfileTest, SectionsWithoutANameAreRefusedAndTheFileStays) {
  const std::string path = File("named.ini");
  qvtest::WriteFileBytes(path, Raw("[A]\r\nx=1\r\n"));
  // Cleared so that the EINVAL below can only come from this call.
  errno = 0;
  // The good section B stands before the nameless one, so an unchanged file shows that the whole
  // call is refused, not just the bad entry.
  EXPECT_FALSE(qv::WriteProfileSections(path.c_str(), {{"B", {"y=2"}}, {"", {"z=3"}}}));
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path)), "[A]\r\nx=1\r\n");
  // Nothing is left beside the file by a write that was not synced either.
  EXPECT_TRUE(qv::WriteProfileSections(path.c_str(), {{"B", {"y=2"}}}, false));
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path)), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
  // rfind with position 0 tests for a prefix: it gives 0 only for a name that starts with
  // ".named.ini", such as a temporary copy left behind.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".named.ini", 0), 0u) << e.path();
}
