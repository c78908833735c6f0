// Control and theme packages: the list of unpacked packages byte for byte,
// the stamp rule, untrusted packages refused by name, themes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvtest/testsupport.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

// For a link, bytes holds the target of the link instead of the content of a file.
struct Member {
  std::string name;
  std::string bytes;
  bool link = false;
};

// An ASSERT leaves only the function it stands in, which therefore must return void. After a
// failure here the calling test is marked as failed but goes on.
void MakePackage(const fs::path& path, const std::vector<Member>& members) {
  fs::create_directories(path.parent_path());
  qv::zip::Writer writer;
  ASSERT_TRUE(writer.Open(path.string()));
  for (const Member& m : members) {
    if (m.link)
      ASSERT_TRUE(writer.AddLink(m.name, m.bytes, 1767225600));
    else
      ASSERT_TRUE(writer.AddBytes(m.name, m.bytes.data(), m.bytes.size(), 1767225600));
  }
  // A zip has its directory at the end, so the package is not complete until Close has succeeded.
  ASSERT_TRUE(writer.Close());
}

// Sets a file's last write to a local date and time.
void SetWritten(const fs::path& path, int year, int month, int day, int hour) {
  // A tm counts years from 1900 and months from 0: December 2026 becomes 126 and 11. With tm_isdst
  // at -1, mktime works out for itself whether summer time applies on that date; a fixed value
  // could shift the hour.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  // The first value is the time of last access, the second that of the last write; both are set to
  // the same moment.
  utimbuf times{when, when};
  ASSERT_EQ(::utime(path.string().c_str(), &times), 0);
}

std::string Description(const std::string& name) {
  return "<root><TargetControl>" + name + ".swf</TargetControl><ControlName>" + name +
         "</ControlName><CategoryName>Packed</CategoryName></root>";
}

class Packages : public ::testing::Test {
 protected:
  // Runs anew before each test, with a fresh folder and manager. Only sys is created; the user and
  // temp folders are named but do not exist yet, so loads also meet missing folders.
  void SetUp() override {
    sys = dir.path() / "sys";
    user = dir.path() / "user";
    temp = dir.path() / "temp";
    fs::create_directories(sys);
    mgr.SetFolder(0, sys.string().c_str());
    mgr.SetFolder(1, user.string().c_str());
    mgr.SetFolder(2, temp.string().c_str());
  }
  qvtest::TempDir dir;
  fs::path sys, user, temp;
  CFlashCtrlMgr mgr;
};

// The rows cover a leap day and a day of one digit, which the stamp writes with a leading zero:
// "July 04". Noon keeps the time well away from a change of day.
TEST_F(Packages, StampNamesThePathAndTheDayOfTheLastWrite) {
  const fs::path package = sys / "Meters.pkxc";
  MakePackage(package, {{"Meter.xml", Description("Meter")}});
  struct Case {
    int year, month, day;
    const char* date;
  } cases[] = {{2026, 12, 20, "Sunday, December 20, 2026"},
               {2024, 2, 29, "Thursday, February 29, 2024"},
               {2025, 7, 4, "Friday, July 04, 2025"}};
  for (const Case& c : cases) {
    SetWritten(package, c.year, c.month, c.day, 12);
    EXPECT_EQ(CFlashCtrlMgr::MakePackageStamp(package.string().c_str()),
              CString((package.string() + " : " + c.date).c_str()));
  }
}

TEST_F(Packages, ControlsInfIsTheArchiveFormOfTheStamps) {
  const fs::path package = sys / "Meters.pkxc";
  MakePackage(package, {{"Meter.xml", Description("Meter")}});
  SetWritten(package, 2026, 12, 20, 9);
  mgr.LoadControlPackages();
  EXPECT_EQ(mgr.IsPackageListChanged(), 1);
  const std::string stamp = package.string() + " : Sunday, December 20, 2026";
  // The count 1 as two bytes, low byte first, then the length in one byte. This form holds for
  // stamps under 255 bytes, because 0xFF in that place marks the long form. The date part takes 28
  // of them, and the temporary path has the rest.
  std::vector<BYTE> expected = {0x01, 0x00, static_cast<BYTE>(stamp.size())};
  expected.insert(expected.end(), stamp.begin(), stamp.end());
  EXPECT_EQ(qvtest::Hex(qvtest::ReadFileBytes((sys / "ControlsInf.bin").string())), qvtest::Hex(expected));
  EXPECT_TRUE(fs::is_regular_file(sys / "controls" / "Meter.xml"));

  // A hand-made list is read back as it stands.
  qvtest::WriteFileBytes((sys / "ControlsInf.bin").string(), qvtest::Bytes("02 00 03 'a b' 00"));
  // The strings are taken as they are, without a check that they look like stamps: "a b" and even
  // the empty one remain.
  CFlashCtrlMgr other;
  other.SetFolder(0, sys.string().c_str());
  other.LoadPackageList();
  ASSERT_EQ(other.GetPackageList().GetSize(), 2);
  EXPECT_EQ(other.GetPackageList()[0], "a b");
  EXPECT_EQ(other.GetPackageList()[1], "");
}

TEST_F(Packages, ADamagedListOfUnpackedPackagesIsReportedAndEveryPackageUnpacksAgain) {
  MakePackage(sys / "Meters.pkxc", {{"Meter.xml", Description("Meter")}});
  // The count says nine, and the first string claims 0x40, that is 64 bytes, where five follow.
  qvtest::WriteFileBytes((sys / "ControlsInf.bin").string(), qvtest::Bytes("09 00 40 'short'"));
  mgr.LoadControlPackages();
  EXPECT_TRUE(fs::is_regular_file(sys / "controls" / "Meter.xml"));
  ASSERT_EQ(mgr.Problems().size(), 1u);
  EXPECT_EQ(mgr.Problems()[0],
            CString(("WARNING! The list of unpacked control packages " + (sys / "ControlsInf.bin").string() +
                     " is damaged; every package is unpacked again.")
                        .c_str()));
  // Written again whole.
  EXPECT_EQ(mgr.GetPackageList().GetSize(), 1);
  // Reads what is now on disk, to show that the damaged file was replaced and not just the list in
  // memory.
  CFlashCtrlMgr again;
  again.SetFolder(0, sys.string().c_str());
  again.LoadPackageList();
  EXPECT_EQ(again.GetPackageList().GetSize(), 1);
}

// A stamp holds the path and the day but no hour, which decides what counts as changed. Each new
// manager stands for another start of the program and knows the list only from ControlsInf.bin.
TEST_F(Packages, APackageUnpacksAgainOnlyWhenItsDayOrPathChanged) {
  const fs::path package = sys / "Meters.pkxc";
  MakePackage(package, {{"Meter.xml", Description("Meter")}});
  SetWritten(package, 2026, 12, 20, 9);
  mgr.LoadControlPackages();
  // With the member removed, its return is the sign that the package was unpacked again.
  fs::remove(sys / "controls" / "Meter.xml");

  // Written again later the same day: the stamp is the same, nothing unpacks.
  SetWritten(package, 2026, 12, 20, 17);
  CFlashCtrlMgr sameDay;
  sameDay.SetFolder(0, sys.string().c_str());
  sameDay.LoadControlPackages();
  EXPECT_EQ(sameDay.IsPackageListChanged(), 0);
  EXPECT_FALSE(fs::exists(sys / "controls" / "Meter.xml"));

  // The next day it unpacks, and both stamps stay in the list.
  SetWritten(package, 2026, 12, 21, 9);
  CFlashCtrlMgr nextDay;
  nextDay.SetFolder(0, sys.string().c_str());
  nextDay.LoadControlPackages();
  EXPECT_EQ(nextDay.IsPackageListChanged(), 1);
  EXPECT_TRUE(fs::is_regular_file(sys / "controls" / "Meter.xml"));
  // The new stamp is added beside the old one and does not replace it, so the list grows with each
  // day on which a package changes.
  EXPECT_EQ(nextDay.GetPackageList().GetSize(), 2);

  // Moved into a subfolder, it is another package.
  fs::create_directories(sys / "more");
  fs::rename(package, sys / "more" / "Meters.pkxc");
  SetWritten(sys / "more" / "Meters.pkxc", 2026, 12, 21, 9);
  // The day is the same as at the last unpacking; the path alone makes the stamp a new one. A
  // stamp that is not empty means that the package is still to be unpacked.
  EXPECT_FALSE(nextDay.GetPackageStamp((sys / "more" / "Meters.pkxc").string().c_str()).IsEmpty());
}

TEST_F(Packages, PackagesInTheUsersOwnControlsFolderAlwaysUnpack) {
  const fs::path mine = dir.path() / "Pelix" / "UserCtrls" / "controls" / "Mine.pkxc";
  MakePackage(mine, {{"Mine.xml", Description("Mine")}});
  const CString path(mine.string().c_str());
  CFlashCtrlMgr m;
  EXPECT_FALSE(m.GetPackageStamp(path).IsEmpty());
  const fs::path other = dir.path() / "elsewhere" / "Mine.pkxc";
  MakePackage(other, {{"Mine.xml", Description("Mine")}});
  mgr.SetFolder(0, (dir.path() / "elsewhere").string().c_str());
  // Unpacks and records the package, which was outside the user's controls folder. That is why its
  // stamp comes back empty on the next line.
  mgr.ExtractPackages(mgr.GetFolder(0), ".pkxc", (dir.path() / "out").string().c_str(), 1);
  EXPECT_TRUE(mgr.GetPackageStamp(other.string().c_str()).IsEmpty());
}

TEST_F(Packages, MembersLandDirectlyInTheControlsFolder) {
  MakePackage(sys / "Deep.pkxl",
              {{"folder/inner/Deep.xml", Description("Deep")}, {"folder/", ""}, {"art/Deep.png", "png"}});
  // LoadControls by itself reads the descriptions in the folders and unpacks nothing; the package
  // waits for Load on the next line.
  EXPECT_EQ(mgr.LoadControls(), 0);
  mgr.Load("", 2);
  EXPECT_TRUE(fs::is_regular_file(sys / "controls" / "Deep.xml"));
  EXPECT_TRUE(fs::is_regular_file(sys / "controls" / "Deep.png"));
  // Folder names inside a package are dropped, and a member that is itself a folder creates
  // nothing. Two members with the same file name in different folders would therefore share one
  // place.
  EXPECT_FALSE(fs::exists(sys / "controls" / "folder"));
  ASSERT_NE(mgr.GetControlByName("Deep"), nullptr);
  EXPECT_TRUE(mgr.Problems().empty());
}

TEST_F(Packages, UntrustedPackagesAreRefusedByNameAndTheRestStillLoads) {
  // The good member comes first on purpose. If members were written as they are read, Good.xml
  // would already be there when the second entry is refused.
  MakePackage(sys / "Escape.pkxc", {{"Good.xml", Description("Good")}, {"../Evil.xml", Description("Evil")}});
  MakePackage(sys / "Rooted.pkxc", {{"/tmp/Evil.xml", Description("Evil")}});
  MakePackage(sys / "Linked.pkxc", {{"Link.xml", "/etc/passwd", true}});
  qvtest::WriteFileBytes((sys / "Damaged.pkxc").string(), qvtest::Bytes("50 4B 03 04 00 00 'not a zip'"));
  MakePackage(sys / "Fine.pkxc", {{"Fine.xml", Description("Fine")}});
  mgr.Load("", 2);

  // The place where "../Evil.xml" would land when counted from the controls folder.
  EXPECT_FALSE(fs::exists(sys / "Evil.xml"));
  EXPECT_FALSE(fs::exists(sys / "controls" / "Good.xml"));  // nothing of a refused package
  EXPECT_FALSE(fs::exists(sys / "controls" / "Link.xml"));
  ASSERT_NE(mgr.GetControlByName("Fine"), nullptr);
  const std::vector<CString> problems = mgr.TakeProblems();
  // One problem for each refused package, in the order of the file names and not of their
  // creation: Damaged, Escape, Linked, Rooted.
  ASSERT_EQ(problems.size(), 4u);
  const std::string prefix = "WARNING! The package " + sys.string();
  // 13 is the length of "/Damaged.pkxc". The comparison stops there and leaves the wording of the
  // reason open for this package.
  EXPECT_EQ(problems[0].Left(static_cast<int>(prefix.size()) + 13), CString((prefix + "/Damaged.pkxc").c_str()));
  EXPECT_EQ(problems[1], CString((prefix + "/Escape.pkxc cannot be unpacked and was skipped: the entry \"../Evil.xml\" "
                                           "leaves its folder")
                                     .c_str()));
  EXPECT_EQ(problems[2], CString((prefix + "/Linked.pkxc cannot be unpacked and was skipped: the entry \"Link.xml\" "
                                           "is a link")
                                     .c_str()));
  EXPECT_EQ(problems[3], CString((prefix + "/Rooted.pkxc cannot be unpacked and was skipped: the entry "
                                           "\"/tmp/Evil.xml\" leaves its folder")
                                     .c_str()));
  EXPECT_TRUE(mgr.Problems().empty());

  // Recorded: the refused packages are not tried again until they change.
  CFlashCtrlMgr again;
  again.SetFolder(0, sys.string().c_str());
  again.Load("", 2);
  EXPECT_TRUE(again.Problems().empty());
}

// Two programs started together unpack the same theme into the one cache
// folder they share: each unpack finds the folder whole, neither refuses
// the package.
TEST_F(Packages, TwoProgramsUnpackingIntoOneFolderAtOnceBothSucceed) {
  MakePackage(sys / "Many.pkxc", {{"a.xml", "x"}, {"b.xml", "y"}, {"c.xml", "z"}, {"d.xml", "w"}});
  const std::string package = (sys / "Many.pkxc").string();
  const std::string out = (dir.path() / "out").string();
  // Counts failures instead of stopping at the first. The many rounds make it likely that the two
  // processes really meet in the folder. The last argument may be null when no reason is wanted.
  auto unpackOften = [&] {
    int failed = 0;
    for (int i = 0; i < 300; ++i) failed += CFlashCtrlMgr::UnpackFlat(package.c_str(), out.c_str(), nullptr) ? 0 : 1;
    return failed;
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child right here. Returning would send it through the rest of the test, the
  // fixture's cleanup and the tests after it, all a second time, while the parent still uses the
  // folder.
  if (child == 0) ::_exit(unpackOften() == 0 ? 0 : 1);
  const int failedHere = unpackOften();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(failedHere, 0);
  // A child ended by a signal has no exit status to trust, so WIFEXITED is asked first and a crash
  // counts as a failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's unpacks failed";
  for (const auto& [name, text] : {std::pair{"a.xml", "x"}, {"b.xml", "y"}, {"c.xml", "z"}, {"d.xml", "w"}})
    EXPECT_EQ(qvtest::ReadFileBytes((dir.path() / "out" / name).string()),
              qvtest::Bytes(std::string("'") + text + "'"));
}

TEST_F(Packages, UnpackingIsAllOrNothing) {
  MakePackage(sys / "Many.pkxc", {{"a.xml", "x"}, {"b.xml", "y"}, {"c.xml", "z"}});
  std::string why;
  EXPECT_TRUE(
      CFlashCtrlMgr::UnpackFlat((sys / "Many.pkxc").string().c_str(), (dir.path() / "out").string().c_str(), &why))
      << why;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "out" / "c.xml"));
  // A damaged member leaves the files that were there as they were.
  qvtest::WriteFileBytes((dir.path() / "out" / "a.xml").string(), qvtest::Bytes("'old'"));
  std::vector<BYTE> bytes = qvtest::ReadFileBytes((sys / "Many.pkxc").string());
  const std::string data(bytes.begin(), bytes.end());
  // The first place where the name occurs is the header in front of the member's data; five
  // characters further on the data begins. Flipping this one byte makes the content disagree with
  // its checksum while the structure of the zip stays whole.
  bytes[data.find("b.xml") + 5] ^= 0xFF;  // the stored byte of b.xml
  qvtest::WriteFileBytes((sys / "Bad.pkxc").string(), bytes);
  EXPECT_FALSE(
      CFlashCtrlMgr::UnpackFlat((sys / "Bad.pkxc").string().c_str(), (dir.path() / "out").string().c_str(), &why));
  EXPECT_EQ(qvtest::ReadFileBytes((dir.path() / "out" / "a.xml").string()), qvtest::Bytes("'old'"));
  // The unpacking works in a folder named after the process id, which has to be gone after a
  // failure as well.
  EXPECT_FALSE(fs::exists(dir.path() / "out" / (".unpack-" + std::to_string(::getpid()))));
  // A folder where a member would land: the package is refused and writes
  // nothing, neither the members before it nor after it.
  fs::remove(dir.path() / "out" / "b.xml");
  // The folder is not empty, so it cannot simply be replaced by a file.
  fs::create_directories(dir.path() / "out" / "b.xml" / "inside");
  EXPECT_FALSE(
      CFlashCtrlMgr::UnpackFlat((sys / "Many.pkxc").string().c_str(), (dir.path() / "out").string().c_str(), &why));
  EXPECT_EQ(why, "the file b.xml cannot be written: something that is no file has its name");
  EXPECT_EQ(qvtest::ReadFileBytes((dir.path() / "out" / "a.xml").string()), qvtest::Bytes("'old'"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "out" / "b.xml" / "inside"));
  // c.xml is left from the first unpacking and equals the member, so this check alone cannot tell
  // whether it was written again. That is why the file is removed and the unpacking repeated
  // below: then it must stay missing.
  EXPECT_EQ(qvtest::ReadFileBytes((dir.path() / "out" / "c.xml").string()), qvtest::Bytes("'z'"));
  fs::remove(dir.path() / "out" / "c.xml");
  EXPECT_FALSE(
      CFlashCtrlMgr::UnpackFlat((sys / "Many.pkxc").string().c_str(), (dir.path() / "out").string().c_str(), &why));
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "c.xml"));
  // Files already there are replaced, and nothing is left aside.
  fs::remove_all(dir.path() / "out" / "b.xml");
  fs::create_directories(dir.path() / "locked");
  qvtest::WriteFileBytes((dir.path() / "locked" / "a.xml").string(), qvtest::Bytes("'old'"));
  EXPECT_TRUE(
      CFlashCtrlMgr::UnpackFlat((sys / "Many.pkxc").string().c_str(), (dir.path() / "locked").string().c_str(), &why))
      << why;
  EXPECT_EQ(qvtest::ReadFileBytes((dir.path() / "locked" / "a.xml").string()), qvtest::Bytes("'x'"));
  EXPECT_FALSE(fs::exists(dir.path() / "locked" / (".unpack-" + std::to_string(::getpid()))));
}

// A package unpacked again over its own members (the themes at every
// start) leaves them as they are when they hold its bytes, and is unpacked
// whole when one of them differs or is missing.
TEST_F(Packages, UnpackingAgainOverTheSameMembersWritesNothing) {
  // A picture's bytes have their top bit set, a description's do not.
  const std::vector<Member> members = {
      {"a.xml", "x1"}, {"b.xml", "y2"}, {"c.xml", "z3"}, {"d.png", std::string("\x89PNG\r\n\x1a\n\xff", 9)}};
  MakePackage(sys / "Many.pkxc", members);
  const std::string package = (sys / "Many.pkxc").string();
  const fs::path out = dir.path() / "out";
  // Content cannot tell a file left alone from one written again with the same bytes, but the
  // inode number can, since a file put in place of another has its own. A missing file gives 0.
  auto inode = [&](const std::string& name) {
    struct stat status {};
    return ::stat((out / name).c_str(), &status) == 0 ? status.st_ino : ino_t{0};
  };
  std::string why;
  ASSERT_TRUE(CFlashCtrlMgr::UnpackFlat(package.c_str(), out.string().c_str(), &why)) << why;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool written;  // the package unpacked anew
  };
  // The rows share one folder, and each successful unpacking restores the members for the next
  // row. "q2" is as long as "y2", so a comparison of sizes would miss that change; "z33" is one
  // byte longer than "z3".
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, false},
      {"a member's bytes, same size", [&] { qvtest::WriteFileBytes((out / "b.xml").string(), qvtest::Bytes("'q2'")); },
       true},
      {"a member longer", [&] { qvtest::WriteFileBytes((out / "c.xml").string(), qvtest::Bytes("'z33'")); }, true},
      {"a member gone", [&] { fs::remove(out / "a.xml"); }, true},
      {"a file of the user's beside them", [&] { qvtest::WriteFileBytes((out / "mine.txt").string(), {}); }, false},
  };
  for (const Case& c : cases) {
    std::map<std::string, ino_t> before;
    // The numbers have to be taken before the change, or a removed member would have none to
    // compare with.
    for (const Member& m : members) before[m.name] = inode(m.name);
    c.change();
    // A member removed here may give its number to the file put in its place.
    std::map<std::string, bool> kept;
    // False for the member that the change removed. Its number is free again and may be given out
    // anew, so only members still in place are held to a new number below.
    for (const Member& m : members) kept[m.name] = inode(m.name) == before[m.name];
    ASSERT_TRUE(CFlashCtrlMgr::UnpackFlat(package.c_str(), out.string().c_str(), &why)) << c.what << ": " << why;
    for (const Member& m : members) {
      const std::string& name = m.name;
      EXPECT_EQ(qvtest::ReadFileBytes((out / name).string()), std::vector<BYTE>(m.bytes.begin(), m.bytes.end()))
          << c.what << ": " << name;
      if (c.written && kept[name]) {
        // One member that differs is enough to put all of them in place anew, including those that
        // were still equal.
        EXPECT_NE(inode(name), before[name]) << c.what << ": " << name << " was not put in place anew";
      } else if (!c.written) {
        EXPECT_EQ(inode(name), before[name]) << c.what << ": " << name << " was written again";
      }
    }
    EXPECT_FALSE(fs::exists(out / (".unpack-" + std::to_string(::getpid())))) << c.what;
  }
  EXPECT_TRUE(fs::exists(out / "mine.txt"));
}

// A refused package leaves no trace in the library: no members and not
// even the folder it was to land in.
TEST_F(Packages, ARefusedThemeLeavesNoFolderBehind) {
  // The theme's own description is in order and comes first; the second entry alone causes the
  // refusal.
  MakePackage(sys / "Carbon.pelix_theme", {{"Carbon.xml", "<Theme/>"}, {"../x.png", "p"}});
  EXPECT_EQ(mgr.LoadThemes(), 0);
  EXPECT_FALSE(fs::exists(temp / "themes" / "Carbon [System]"));
  EXPECT_EQ(mgr.TakeProblems().size(), 1u);
}

TEST_F(Packages, ThemesOfTheSystemAndUserFoldersUnpackIntoTaggedFolders) {
  const fs::path userThemes = dir.path() / "themes";
  mgr.SetFolder(3, userThemes.string().c_str());
  // Lies in a subfolder, so the search has to go below the system folder itself.
  MakePackage(sys / "deep" / "Carbon.pelix_theme", {{"Carbon.xml", "<Theme/>"}});
  // Has the same name as the system's theme, which is why the folders carry a tag: without it both
  // would unpack into one. The upper-case extension has to be accepted, and the folder x inside
  // the package is dropped.
  MakePackage(userThemes / "Carbon.ZIP", {{"x/Carbon.xml", "<Theme/>"}});
  // A package that unpacks without trouble but holds no Empty.xml, so it gives no theme.
  MakePackage(userThemes / "Empty.zip", {{"readme.txt", "no theme"}});
  MakePackage(userThemes / "Ignored.pkxc", {{"Ignored.xml", "<Theme/>"}});
  EXPECT_EQ(mgr.Load("", 3), 4);
  EXPECT_EQ(mgr.LoadThemes(), 2);
  ASSERT_EQ(mgr.GetThemes().size(), 2u);
  EXPECT_EQ(mgr.GetThemes()[0].m_strFolder, CString((temp / "themes" / "Carbon [System]").string().c_str()));
  EXPECT_EQ(mgr.GetThemes()[1].m_strFolder, CString((temp / "themes" / "Carbon [User]").string().c_str()));
  EXPECT_EQ(mgr.GetThemes()[1].m_strFilePath,
            CString((temp / "themes" / "Carbon [User]" / "Carbon.xml").string().c_str()));
  // The description names no version, and this is the value such a theme gets.
  EXPECT_EQ(mgr.GetThemes()[1].m_strVersion, "0.0.0.0");
  // Both themes have a file Carbon.xml; the first in the list is found, and the system's themes
  // come before the user's. The address comparison holds because GetThemes hands out the list
  // itself.
  EXPECT_EQ(mgr.FindThemeByName("CARBON.xml"), &mgr.GetThemes()[0]);
  EXPECT_EQ(mgr.FindThemeByName("Empty.xml"), nullptr);
}

}  // namespace
