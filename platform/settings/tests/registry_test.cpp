/*
 * Drives a Windows-style registry API whose keys and values live in plain text files, and the
 * application profile and one-call text lookup built on it. The fixture points the process-wide
 * settings folder at a temporary directory, so a test starts without stored keys and its store
 * files can be read or planted directly. Tests usually create a key, set values through the
 * handle, then check the answers through a fresh open, a reload or the text of the file. Handles
 * belong to the caller and are closed with RegCloseKey.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings";

// The length comes from the range, not from a zero byte, so file content with embedded zeros is
// compared whole.
std::string Text(const std::vector<BYTE>& b) { return std::string(b.begin(), b.end()); }

// The settings folder is state of the process, not of the fixture, so it is set before the test
// body and replaced after it. The fixture does not create the subfolder itself; tests that plant a
// store file before any registry write create it first.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFolder(m_dir.path() / "quorvel"); }
  // Runs before m_dir is destroyed, so the setting no longer names this test's folder when the
  // directory object goes away.
  void TearDown() override { qv::SetSettingsFolder(CString()); }
  void UseFolder(const std::filesystem::path& folder) { qv::SetSettingsFolder(folder.string().c_str()); }
  // Forgets what was read, as a new process would.
  void Reload() {
    // The detour makes the second call a real change of folder. Naming the same folder twice would
    // not show that the values came back from the file.
    UseFolder(m_dir.path() / "elsewhere");
    UseFolder(m_dir.path() / "quorvel");
  }
  // The subfolder must match the one SetUp uses, or tests would inspect a file the registry never
  // touches.
  std::string StoreFile(const char* name) const { return (m_dir.path() / "quorvel" / name).string(); }

  qvtest::TempDir m_dir;
};

// Creates missing parents along the path as well, and opens the key if it exists; disposition
// tells which. The caller owns the handle. A failure is recorded without stopping the test, and
// the handle returned may then be null.
HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key, disposition),
            ERROR_SUCCESS);
  return key;
}

// Counts down in threes from 255 to 66 (255 - 63 * 3), so no byte wraps or repeats and a shifted
// or shortened copy cannot compare equal.
std::vector<BYTE> Colors() {
  std::vector<BYTE> c(64);
  for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<BYTE>(255 - i * 3);
  return c;
}

}  // namespace

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTrip) {
  DWORD disposition = 0;
  HKEY key = Create(HKEY_LOCAL_MACHINE, kSettingsKey, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  const auto colors = Colors();
  // The top bit is set, so a reader that parses the number as a signed 32-bit value would stumble
  // here.
  const DWORD count = 0xDEADBEEF;
  // Holds characters that matter to a line-based file with quoted text: a percent sign, quotes,
  // brackets, a line feed and a byte outside ASCII. Unescaped, the line feed alone would split the
  // value over two lines.
  const char theme[] = "/home/user/Themes 100% \"new\" [a]\n\x93";
  EXPECT_EQ(RegSetValueEx(key, "CustomColors", 0, REG_BINARY, colors.data(), 64), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Theme Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(theme), sizeof theme),
            ERROR_SUCCESS);
  // A null name addresses the key's unnamed value. The length 7 counts the letters only, leaving
  // out the zero byte.
  EXPECT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 7), ERROR_SUCCESS);
  // Five bytes: a, zero, b, zero, and the zero the compiler adds to the literal, which ends the
  // list.
  EXPECT_EQ(RegSetValueEx(key, "Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("a\0b\0"), 5), ERROR_SUCCESS);
  // An empty value still exists: reading it later succeeds with size 0, unlike a missing name.
  EXPECT_EQ(RegSetValueEx(key, "Nothing", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  Reload();
  // The path is spelled in another case than at creation, as is the value name below, since
  // lookups ignore case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\NORVANE ELECTRONICS INC.\\quorvel settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  BYTE buf[128];
  DWORD type = 0, size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "customcolors", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(buf, buf + size), colors);
  // The size goes in as the buffer's capacity and comes out as the stored length. Without this
  // reset the next query would be told the buffer has only 64 bytes.
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // Stops the test on a wrong length, because the copy below takes exactly four bytes.
  ASSERT_EQ(size, 4u);
  DWORD readCount;
  std::memcpy(&readCount, buf, 4);
  EXPECT_EQ(readCount, count);
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Theme Path", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, sizeof theme);  // the text and its zero byte
  EXPECT_STREQ(reinterpret_cast<char*>(buf), theme);
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "default");  // terminated although stored without a zero byte
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Multi", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), std::string("a\0b\0", 5));
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Nothing", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueriesAnswerWithThePlatformCodes) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Settings");
  const auto colors = Colors();
  ASSERT_EQ(RegSetValueEx(key, "CustomColors", 0, REG_BINARY, colors.data(), 64), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null buffer asks for type and length only, so a caller can size its buffer first.
  EXPECT_EQ(RegQueryValueEx(key, "CustomColors", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 64u);
  BYTE small[10];
  size = sizeof small;
  // Ten bytes cannot hold 64. The call fails but still reports the length needed, so the caller
  // can retry.
  EXPECT_EQ(RegQueryValueEx(key, "CustomColors", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 64u);
  EXPECT_EQ(RegQueryValueEx(key, "CustomColors", nullptr, &type, small, nullptr), ERROR_INVALID_PARAMETER);
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, small, &size), ERROR_FILE_NOT_FOUND);
  // A REG_DWORD must be exactly four bytes long; three are refused at the time of writing.
  EXPECT_EQ(RegSetValueEx(key, "Bad", 0, REG_DWORD, small, 3), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValue(key, "Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValue(key, "CUSTOMCOLORS"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, "CustomColors", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(other, nullptr);
  // The leading backslash makes the first key name empty, which is a malformed path rather than a
  // missing key.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &other), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Norvane", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND)
      << "the two roots are separate stores";

  // A key opened for reading refuses changes.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Settings", 0, KEY_READ, &other),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(other, "x", 0, REG_BINARY, small, 1), ERROR_ACCESS_DENIED);
  // The value does not exist either, so this answer shows that access is checked before the name
  // is looked up.
  EXPECT_EQ(RegDeleteValue(other, "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
  // The variable still holds the old handle value; a closed handle must be recognised, not used
  // again.
  EXPECT_EQ(RegCloseKey(other), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(reinterpret_cast<HKEY>(0x1234), "x", nullptr, nullptr, nullptr, nullptr),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeysAreEnumeratedInNameOrderAndDeletedLeafFirst) {
  HKEY base = Create(HKEY_CURRENT_USER, "Software\\Norvane");
  // Created out of order, so the sorted list below cannot come from insertion order. The last path
  // creates beta on the way to Inner.
  for (const char* name : {"zeta", "Alpha", "beta\\Inner"}) RegCloseKey(Create(base, name));
  const DWORD one = 1;
  for (const char* name : {"b", "A", "c"})
    RegSetValueEx(base, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);

  std::vector<std::string> keys;
  char name[64];
  for (DWORD i = 0;; ++i) {
    // Reset on each pass, since the call replaces the capacity with the name's length, not
    // counting the zero byte.
    DWORD size = sizeof name;
    const LONG err = RegEnumKeyEx(base, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (err == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(err, ERROR_SUCCESS);
    EXPECT_EQ(size, std::strlen(name));
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  // "Alpha" needs six bytes with its zero byte, so three are too few.
  DWORD size = 3;
  EXPECT_EQ(RegEnumKeyEx(base, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  std::vector<std::string> values;
  for (DWORD i = 0;; ++i) {
    DWORD nameSize = sizeof name, type = 0, dataSize = 0;
    // With no data buffer the call still reports the type and length of the value's data.
    const LONG err = RegEnumValue(base, i, name, &nameSize, nullptr, &type, nullptr, &dataSize);
    if (err == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(err, ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(dataSize, 4u);
    values.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"A", "b", "c"}));

  HKEY inner = nullptr;
  // Kept open on purpose across the deletion of its key, for the check further down.
  ASSERT_EQ(RegOpenKey(base, "BETA\\inner", &inner), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(base, "beta"), ERROR_ACCESS_DENIED);  // it has a subkey
  // Only a key without subkeys can be deleted, so Inner has to go before beta.
  EXPECT_EQ(RegDeleteKey(base, "beta\\Inner"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(base, "beta"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(base, "beta"), ERROR_FILE_NOT_FOUND);
  DWORD type = 0;
  // The handle outlives its key: it answers that the key was deleted, not that the value is
  // missing or the handle is invalid, and it still has to be closed.
  EXPECT_EQ(RegQueryValueEx(inner, "x", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
  RegCloseKey(inner);

  DWORD disposition = 0;
  RegCloseKey(Create(HKEY_CURRENT_USER, "software\\NORVANE", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(base);
}

TEST_F(RegistryTest, TheStoreIsAReadableFileThatSurvivesAReload) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, kSettingsKey);
  const DWORD count = 42;
  RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4);
  // Thirteen bytes are the twelve characters and the zero byte.
  RegSetValueEx(key, "Theme Path", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Themes 5%"), 13);
  const BYTE bytes[] = {0x00, 0xAB, 0xFF};
  RegSetValueEx(key, "Blob", 0, REG_BINARY, bytes, 3);
  RegCloseKey(key);
  // Parents get lines of their own, and values are sorted by name, not by the order they were set.
  // 42 is written as eight hex digits, 0000002a; the percent sign becomes %25 while the backslash
  // stays as it is. The text's zero byte is not written.
  EXPECT_EQ(Text(qvtest::ReadFileBytes(StoreFile("registry-local-machine.txt"))),
            "; Quorvel settings store: registry keys and values, one per line.\n"
            "[SOFTWARE]\n"
            "[SOFTWARE\\Norvane Electronics Inc.]\n"
            "[SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings]\n"
            "\"Blob\"=binary:00abff\n"
            "\"Count\"=dword:0000002a\n"
            "\"Theme Path\"=sz:\"C:\\Themes 5%25\"\n");
  EXPECT_FALSE(std::filesystem::exists(StoreFile("registry-current-user.txt")));

  // A change made by another process is seen at the next read.
  qvtest::WriteFileBytes(StoreFile("registry-local-machine.txt"),
                         qvtest::Bytes("'[SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings]' 0A "
                                       "'\"Count\"=dword:00000007' 0A"));
  // The file written above has neither the heading comment nor lines for the parent keys, yet the
  // full path must open.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 7u);
  // The new content replaces what was known before; it is not merged with it.
  EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// Setting a value to what it already holds leaves the store file untouched;
// another type, other data or the name spelled in another case rewrite it.
TEST_F(RegistryTest, AValueSetAgainAsItStandsLeavesTheStoreAlone) {
  HKEY key = Create(HKEY_CURRENT_USER, kSettingsKey);
  const BYTE colors[] = {1, 2, 3, 4};
  ASSERT_EQ(RegSetValueEx(key, "Colors", 0, REG_BINARY, colors, 4), ERROR_SUCCESS);
  const std::string path = StoreFile("registry-current-user.txt");
  // Detects a rewrite by the file's inode number, which relies on the store being replaced by a
  // new file rather than overwritten in place.
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  auto before = inode();
  EXPECT_EQ(RegSetValueEx(key, "Colors", 0, REG_BINARY, colors, 4), ERROR_SUCCESS);
  EXPECT_EQ(inode(), before);
  const BYTE other[] = {1, 2, 3, 5};
  // Each row differs from the state before it in one respect: data, then type, then spelling of
  // the name. The bytes 01 02 03 05, least significant first, make the number 05030201.
  const struct {
    const char* name;
    DWORD type;
    const BYTE* data;
    const char* line;
  } changes[] = {
      {"Colors", REG_BINARY, other, "\"Colors\"=binary:01020305\n"},
      {"Colors", REG_DWORD, other, "\"Colors\"=dword:05030201\n"},
      {"COLORS", REG_DWORD, other, "\"COLORS\"=dword:05030201\n"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data, 4), ERROR_SUCCESS);
    EXPECT_NE(inode(), before);
    // The next row is compared with the file this one left, not with the first.
    before = inode();
    EXPECT_NE(Text(qvtest::ReadFileBytes(path)).find(c.line), std::string::npos);
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedStoreKeepsWhatItCanAndSetsTheRestAside) {
  const std::string path = StoreFile("registry-current-user.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Mixes good lines with broken ones: a bad escape digit, an odd count of hex digits, nine digits
  // for a dword, a missing type. A bad line costs only itself, but a bad key line also costs the
  // values under it.
  const std::string damaged =
      "\"Orphan\"=dword:00000001\n"  // a value before any key
      "[Software\\Good]\n"
      "\"Count\"=dword:0000000c\n"
      "\"Text\"=sz:\"ok%41\"\n"
      "\"BadEscape\"=sz:\"50%G1\"\n"
      "\"OddHex\"=binary:abc\n"
      "\"TooLong\"=dword:123456789\n"
      "\"NoType\"=00\n"
      "garbage line\n"
      "\"Bin\"=binary:0102\r\n"    // CR LF is fine
      "[Software\\\\Broken]\n"     // an empty key name: the key is refused
      "\"Lost\"=dword:00000001\n"  // ...and its values are not given to Good
      "[Software\\Unclosed\n"
      "\"AlsoLost\"=dword:00000002\n"
      "[Software\\Good\\Sub]\n"
      "@=sz:\"default\"\n"
      "\"Cut\"=sz:\"no end";  // the file ends in the middle of a line
  qvtest::WriteFileBytes(path, std::vector<BYTE>(damaged.begin(), damaged.end()));

  HKEY good = nullptr;
  // Full access, because the same handle later sets a value and so triggers the rewrite.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_ALL_ACCESS, &good), ERROR_SUCCESS);
  std::vector<std::string> names;
  char name[64];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumValue(good, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  // Neither Lost nor AlsoLost may appear: values after a refused key line must not fall to the
  // last good key.
  EXPECT_EQ(names, (std::vector<std::string>{"Bin", "Count", "Text"}));
  char text[16];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(good, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  // %41 is the escape for the letter A, so "ok%41" reads as "okA".
  EXPECT_STREQ(text, "okA");
  HKEY sub = nullptr;
  ASSERT_EQ(RegOpenKeyEx(good, "Sub", 0, KEY_READ, &sub), ERROR_SUCCESS);
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(sub, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "default");
  // Text without its closing quote is dropped, not kept in shortened form.
  EXPECT_EQ(RegQueryValueEx(sub, "Cut", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(sub);
  HKEY broken = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Unclosed", 0, KEY_READ, &broken), ERROR_FILE_NOT_FOUND);

  // The next write keeps the damaged file aside and writes a clean store.
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueEx(good, "New", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  RegCloseKey(good);
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path + ".bad")), damaged);
  // Only what could be read is written back, in normal form: the missing [Software] parent is
  // added, the carriage return is gone and the decoded A is no longer escaped.
  EXPECT_EQ(Text(qvtest::ReadFileBytes(path)),
            "; Quorvel settings store: registry keys and values, one per line.\n"
            "[Software]\n"
            "[Software\\Good]\n"
            "\"Bin\"=binary:0102\n"
            "\"Count\"=dword:0000000c\n"
            "\"New\"=dword:00000001\n"
            "\"Text\"=sz:\"okA\"\n"
            "[Software\\Good\\Sub]\n"
            "@=sz:\"default\"\n");
}

TEST_F(RegistryTest, BinaryGarbageInTheStoreIsHarmless) {
  const std::string path = StoreFile("registry-current-user.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<BYTE> noise(20000);
  // A fixed start value gives the same noise on every run, so a failure can be repeated. Unsigned
  // overflow wraps by definition, and the bytes are taken from higher bits because the low bits of
  // such a generator repeat quickly.
  unsigned x = 12345;
  for (auto& b : noise) {
    x = x * 1103515245u + 12345u;
    b = static_cast<BYTE>(x >> 16);
  }
  // A valid key and the start of a binary value come first, so the noise is met in the middle of a
  // value.
  const std::string head = "[A]\n\"v\"=binary:";
  noise.insert(noise.begin(), head.begin(), head.end());
  qvtest::WriteFileBytes(path, noise);
  HKEY key = nullptr;
  // Creating a key below A forces a write, which is what sets the damaged file aside.
  EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "A\\B", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

TEST_F(RegistryTest, TheApplicationProfileLivesUnderItsKey) {
  CWinAppProfile app("Quorvel");
  EXPECT_EQ(app.GetProfileInt("Settings", "TemplateEditorEnable", 0), 0u);
  // Until SetRegistryKey is called, reads give the default and writes fail.
  EXPECT_FALSE(app.WriteProfileInt("Settings", "TemplateEditorEnable", 1)) << "no registry key yet";
  app.SetRegistryKey("Norvane");

  EXPECT_TRUE(app.WriteProfileInt("KelvoGraphicsControlBar", "BarView", -1));
  EXPECT_TRUE(app.WriteProfileString("Settings", "LastPanel", "HMDX-10"));
  const auto colors = Colors();
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "AppWrkSpcDockPos", colors.data(), 16));
  // GetProfileInt returns an unsigned number, so the cast is needed to see the stored -1 again.
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("kelvographicscontrolbar", "barview", 5)), -1);
  EXPECT_EQ(app.GetProfileString("Settings", "LastPanel", "none"), "HMDX-10");
  EXPECT_EQ(app.GetProfileString("Settings", "Missing", "none"), "none");
  EXPECT_EQ(app.GetProfileString("Settings", "Missing"), "");
  EXPECT_EQ(app.GetProfileInt("Settings", "LastPanel", 9), 9u) << "a text is not a number";
  std::vector<BYTE> data;
  EXPECT_TRUE(app.GetProfileBinary("Settings", "AppWrkSpcDockPos", data));
  EXPECT_EQ(data, std::vector<BYTE>(colors.begin(), colors.begin() + 16));
  // A value of another type counts as absent, and the vector, which held 16 bytes from the call
  // before, is emptied.
  EXPECT_FALSE(app.GetProfileBinary("Settings", "LastPanel", data));
  EXPECT_TRUE(data.empty());

  HKEY key = nullptr;
  // Shows where a section lives: the registry key's name, then the application's name, then the
  // section, under Software of the current user.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Settings", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);

  // A null text deletes the entry; a null entry name, below, deletes the whole section with its
  // key. Other sections stay, as the last check shows.
  EXPECT_TRUE(app.WriteProfileString("Settings", "LastPanel", nullptr));
  EXPECT_EQ(app.GetProfileString("Settings", "LastPanel", "gone"), "gone");
  EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
  EXPECT_FALSE(app.GetProfileBinary("Settings", "AppWrkSpcDockPos", data));
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Settings", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("KelvoGraphicsControlBar", "BarView", 5)), -1);
}

TEST_F(RegistryTest, OneTextSettingIsReadInOneCall) {
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32");
  const char path[] = "/opt/velkor/panel.so";
  const DWORD number = 7;
  ASSERT_EQ(RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  // The fallback turns an empty result into a plain mismatch in the test's output. The text equals
  // the path although it was stored with its zero byte.
  EXPECT_EQ(RegGetText(HKEY_CLASSES_ROOT, "clsid\\{x}\\InprocServer32", nullptr).value_or("none"), path);
  EXPECT_EQ(RegGetText(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32", "").value_or("none"), path);
  EXPECT_FALSE(RegGetText(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32", "N"));  // not text
  EXPECT_FALSE(RegGetText(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32", "missing"));
  // A missing key, a missing value and a value that is not text all give the same empty result, so
  // the caller cannot tell them apart.
  EXPECT_FALSE(RegGetText(HKEY_CLASSES_ROOT, "CLSID\\{Y}", nullptr));
  EXPECT_FALSE(RegGetText(HKEY_LOCAL_MACHINE, "CLSID\\{X}\\InprocServer32", nullptr));
}
