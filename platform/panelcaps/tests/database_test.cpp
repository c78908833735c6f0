// Loading the device database: the file format, faults reported with their
// line, the database location and the library's answers without a database.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "../src/databasefile.h"
#include "pnl_support.h"
#include "qvtest/testsupport.h"

namespace {

using qvpanelcaps::ParseDatabase;

const std::string kHead =
    "[database]\n"     // 1
    "version = 7\n"    // 2
    "[panel P]\n"      // 3
    "code = 1\n"       // 4
    "compiler = 1\n";  // 5 (a broken line appended here is line 6)

struct BrokenCase {
  std::string text;
  // Counted from 1; 0 marks a fault of the whole text, such as a missing [database] section.
  int line;
  const char* reason;  // part of the message
};

TEST(DeviceDatabaseFormat, BrokenLinesAreReportedWithTheirLine) {
  const std::string longName(50, 'N');
  const std::vector<BrokenCase> cases = {
      {"code = 1\n", 1, "'code' comes before the first section"},
      {"[database\nversion = 1\n", 1, "a section header must end with ']'"},
      {"[colours]\n", 1, "unknown section 'colours'"},
      {"[database]\nversion = 1\n[panel " + longName + "]\n", 3, "is longer than 49 characters"},
      {kHead + "[panel P]\n", 6, "panel 'P' appears twice (first at line 3)"},
      {kHead + "[database]\n", 6, "section [database] appears twice (first at line 1)"},
      {kHead + "just some words\n", 6, "expected 'key = value'"},
      {kHead + "= 5\n", 6, "the line has no key before '='"},
      {kHead + "colour = 5\n", 6, "unknown key 'colour'"},
      {kHead + "typenumber = three\n", 6, "value 'three' is not a number"},
      {kHead + "typenumber = 0x1FFFFFFFF\n", 6, "is not a number"},
      {kHead + "typenumber = 99999999999\n", 6, "is not a number"},
      {kHead + "logic = yes\n", 6, "value 'yes' is not 0 or 1"},
      {kHead + "pagesize = 800by600\n", 6, "not a size of the form WxH"},
      {kHead + "pagesize = 0x600\n", 6, "not a size of the form WxH"},
      {kHead + "pagesize = 70000x600\n", 6, "not a size of the form WxH"},
      {kHead + "joins.digital = 400-1\n", 6, "is not a join range N-M"},
      {kHead + "reserved.digital = -5\n", 6, "is not a join range N-M"},
      {kHead + "joins.dig = 1-5\n", 6, "join kind must be digital, analog or serial"},
      {kHead + "prop.121 = 3\n", 6, "property answer '3' is not 0, 1 or 2"},
      {kHead + "prop.abc = 2\n", 6, "property id is not a number"},
      {kHead + "prop.121@x = 2\n", 6, "object kind after '@' is not a number"},
      {kHead + "prop.121/y = 2\n", 6, "value after '/' is not a number"},
      {kHead + "prjprop.121@3 = 2\n", 6, "project property keys take no object"},
      {kHead + "code = 2\n", 6, "'code' is set twice in this section (first at line 4)"},
      {kHead + "hardkey = a|b|1|d\n", 6, "expected 1 to 3 fields separated by '|', found 4"},
      {kHead + "hardkey = Menu|17001|soon\n", 6, "wake-up value 'soon' is not a number"},
      {kHead + "image = 0|a.bmp|A||Common\n", 6, "image id must be 1 or more"},
      {kHead + "image = 1|a.bmp|A|big|Common\n", 6, "image size 'big' is not a size"},
      {kHead + "builtinfont = 1|" + std::string(32, 'F') + "|-16|400|0|0|0\n", 6, "longer than 31 characters"},
      {kHead + "embedapp = -3|1|1|0||0\n", 6, "application type must not be negative"},
      {kHead + "effect.video = Fly=200|1|9|1:0\n", 6, "direction '1:0' is not of the form ID:OFFSET"},
      {kHead + "effect.page.2 = Fade=1\n", 6, "set must be 0 or 1"},
      {kHead + "effect.flip = Replace\n", 6, "is not of the form NAME=NUMBER"},
      {kHead + "appdevice = A|1|2|3|4|5|Watch|1\n", 6, "device kind 'Watch' is neither Phone nor Tablet"},
      {kHead + "memorymsg = Needs %d bytes\n", 6, "the message may hold only %s and %% conversions"},
      {kHead + "memorymsg = Needs %s of %s\n", 6, "the message must hold exactly one %s"},
      {kHead + "memorymsg = Too big\n", 6, "the message must hold exactly one %s"},
      {kHead + "like = NOPE\n", 6, "'like' names the panel 'NOPE', which is not defined above"},
      {kHead + "like = P\nlike = P\n", 7, "'like' is set twice"},
      {kHead + "id = 7\n[panel Q]\ncode = 2\ncompiler = 1\nid = 7\n", 10,
       "panel 'Q' has the id 7 of panel 'P' (line 3)"},
      {kHead + "id = 7\n[panel Q]\nlike = P\nid = 7\n", 9, "panel 'Q' has the id 7 of panel 'P' (line 3)"},
      {"[database]\nversion = 1\n[defaults]\nlike = P\n", 4, "'like' is allowed in panel sections only"},
      {kHead + std::string("name = x\0y\n", 11), 6, "the line holds a NUL character"},
      {kHead + "description = " + std::string(5000, 'd') + "\n", 6, "the line is longer than 4096 characters"},
      {"[database]\nversion = 1\nowner = me\n", 3, "unknown key 'owner' in [database]"},
      {"[database]\nversion = 1\ndefaultpanel = NOPE\n[panel P]\ncode = 1\ncompiler = 1\n", 3,
       "'defaultpanel' names the panel 'NOPE', which is not defined"},
      {"[database]\nversion = 1\ndefaultpanel = P\ndefaultpanel = P\n", 4, "'defaultpanel' is set twice"},
      {"[database]\nversion = 1\nrenamed = OLD\n", 3, "expected 'renamed = OLD NAME=PANEL'"},
      {"[database]\nversion = 1\nrenamed = =P\n", 3, "expected 'renamed = OLD NAME=PANEL'"},
      {"[database]\nversion = 1\nrenamed = A=P\nrenamed = B=Q\n[panel P]\ncode = 1\ncompiler = 1\n", 4,
       "'renamed' names the panel 'Q', which is not defined"},
      {kHead + "keepsradius = some\n", 6, "value 'some' is not a number"},
      {kHead + "reducedmodel = yes\n", 6, "value 'yes' is not 0 or 1"},
      {"[database]\nversion = one\n", 2, "version 'one' is not a number"},
      {"[panel P]\ncode = 1\ncompiler = 1\n", 0, "the [database] section with its 'version' is missing"},
      {"[database]\nversion = 1\n", 0, "the database defines no panel"},
      {"[database]\nversion = 1\n[panel P]\ncode = 1\n", 3, "panel 'P' has no 'compiler'"},
      {kHead + "class.20 = 1 x\n", 6, "class index 'x' is not a number"},
      {kHead + "objmax.23 = 1, 0, -1\n", 6, "expected four limits separated by ','"},
      {kHead + "layout.23 = A|a.bmp|||1|1\n", 6, "layout kind must be 21 (subpage) or 22 (page)"},
      {kHead + "help.index = 5\n", 6, "unknown help name"},
      {kHead + "resanalog = 17000=0\n", 6, "range '0' is not MIN;MAX"},
      {kHead + "control = Clock|1|2\n", 6, "expected NAME=PAGEMAX before the first '|'"},
      {kHead + "comm = Serial|2|0\n", 6, "method property '2' is not -1, 0 or 1"},
      {kHead + "def.20 = 1|0|0||||help|1|1|0\n", 6, "definition name is empty"},
      {kHead + "resolution = Big||60\n", 6, "resolution without a size: name 'Big' is not a size"},
      {kHead + "resolution = 1080p|1920x1080|60;fast\n", 6, "refresh rate 'fast' is not a number"},
      {kHead + "nav = 1,2\n", 6, "is not three numbers separated by ','"},
      {kHead + "objects = \n", 6, "list is empty"},
      {kHead + "systemfont = Arial/x=1\n", 6, "character set or style 'x' is not a number"},
  };
  for (const auto& c : cases) {
    auto r = ParseDatabase(c.text, "test.txt");
    EXPECT_EQ(r.db, nullptr) << c.reason;
    EXPECT_EQ(r.line, c.line) << c.reason << "\n" << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << r.message;
    std::string where = c.line > 0
                            ? "The device database test.txt is malformed at line " + std::to_string(c.line) + ": "
                            : "The device database test.txt is malformed: ";
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file and line.
    EXPECT_EQ(r.message.rfind(where, 0), 0u) << r.message;
  }
}

TEST(DeviceDatabaseFormat, CommentsBlanksLineEndsAndInheritance) {
  // Mixes a byte order mark, CRLF and plain LF ends, an empty line, and blanks around keys and
  // values in one text. Base stands above Child because 'like' accepts only a panel defined
  // earlier.
  const std::string text =
      "\xEF\xBB\xBF# a database written on another system\r\n"
      "[database]\r\n"
      "version = 0x01312D11\r\n"
      "name = Shop\r\n"
      "\r\n"
      "[defaults]\n"
      "  feedback   =   2  \n"
      "pagesize = 320x240\n"
      "[panel Base]\n"
      "code = 3\n"
      "compiler = 1\n"
      "rack = A=B\n"
      "pagesize = 640x480\n"
      "pagesize = 800x600\n"
      "hardkey = One|1|0\n"
      "[panel Child]\n"
      "like = Base\n"
      "compiler = 5\n"
      "pagesize = 1024x768\n";
  auto r = ParseDatabase(text, "shop.txt");
  ASSERT_NE(r.db, nullptr) << r.message;
  // 0x01312D11 is 20000017: 0x01312D00 is 20000000 and 0x11 adds 17.
  EXPECT_EQ(r.db->Version(), 20000017ul);
  EXPECT_EQ(r.db->Name(), "Shop");
  const auto* base = r.db->Find("Base");
  const auto* child = r.db->Find("Child");
  ASSERT_TRUE(base && child);
  EXPECT_EQ(r.db->Find("base"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(base->Text("rack").value_or(""), "A=B") << "a value may hold '='";
  EXPECT_EQ(base->Int("feedback"), 2) << "from the defaults";
  EXPECT_EQ(child->Int("code"), 3) << "inherited";
  EXPECT_EQ(child->Int("compiler"), 5) << "overridden";
  EXPECT_EQ(child->List("pagesize"), (std::vector<std::string>{"1024x768"}))
      << "an own list replaces the inherited one";
  EXPECT_EQ(child->List("hardkey").size(), 1u) << "other lists are inherited";
  // Two entries: the panel's own pair replaced the 320x240 of the defaults, and Child's 1024x768
  // was not added to it.
  EXPECT_EQ(base->List("pagesize").size(), 2u) << "the base is unchanged";
}

// A panel answers a key the same however often and in whatever order it is
// asked: a key it has not gives each caller's own default, a text that is
// no number too, and a panel's answer is never another panel's.
TEST(DeviceDatabaseFormat, RepeatedAsksGiveTheFirstAnswers) {
  const std::string text =
      "[database]\nversion = 1\n"
      "[defaults]\nfeedback = 2\n"
      "[panel Base]\ncode = 3\ncompiler = 1\nrack = A=B\n"
      "[panel Child]\nlike = Base\ncompiler = 5\nfeedback = 4\n";
  auto r = ParseDatabase(text, "repeat.txt");
  ASSERT_NE(r.db, nullptr) << r.message;
  const std::string childName = "Child";
  // A view into a longer string, with no NUL after its four characters: the lookup has to respect
  // the view's length.
  const auto* base = r.db->Find(std::string_view("Base-and-more").substr(0, 4));
  const auto* child = r.db->Find(childName);
  ASSERT_TRUE(base && child);
  struct Ask {
    const qvpanelcaps::Panel* panel;
    const char* key;
    int def;
    int answer;
  };
  // The same absent key is asked with the defaults 5 and 7, and "rack", whose text is A=B, with 11
  // and 12. If the first default were remembered as the panel's answer, the second ask would fail.
  const std::vector<Ask> asks = {
      {base, "compiler", 0, 1}, {child, "compiler", 0, 5}, {base, "feedback", 9, 2},   {child, "feedback", 9, 4},
      {base, "missing", 5, 5},  {base, "missing", 7, 7},   {child, "missing", -1, -1}, {base, "rack", 11, 11},
      {base, "rack", 12, 12},   {child, "code", 0, 3},
  };
  // The second round repeats each question once the panels have answered all of them, so
  // remembered results are held to the same values as the first ones.
  for (int round = 0; round < 2; ++round)
    for (const Ask& a : asks)
      EXPECT_EQ(a.panel->Int(a.key, a.def), a.answer) << a.panel->Name() << " " << a.key << " round " << round;
  EXPECT_TRUE(base->Flag("missing", true));
  EXPECT_FALSE(base->Flag("missing", false));
}

// Writes the file name the library looks for in a folder and returns the folder's path. A file
// already there is replaced. The stream is a temporary, so the text is flushed and closed before
// the function returns, and binary mode keeps the line ends as given.
std::string WriteDatabase(const qvtest::TempDir& dir, const std::string& text) {
  std::ofstream(dir.file("devices.txt"), std::ios::binary) << text;
  return dir.path().string();
}

// Starts each test with a reset library and no database variable, so that neither the user's
// environment nor an earlier test decides which database is read.
class DatabaseLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* env = std::getenv(qvpanelcaps::kDatabaseEnvVar);
    m_hadEnv = env != nullptr;
    // Copied into a string, because the pointer from getenv may not survive the unsetenv below.
    if (env) m_env = env;
    unsetenv(qvpanelcaps::kDatabaseEnvVar);
    qvpanelcaps::ResetLibrary();
  }
  void TearDown() override {
    if (m_hadEnv) {
      setenv(qvpanelcaps::kDatabaseEnvVar, m_env.c_str(), 1);
    } else {
      unsetenv(qvpanelcaps::kDatabaseEnvVar);
    }
    // Reset after the variable is restored, so the next test does not go on with this test's
    // database.
    qvpanelcaps::ResetLibrary();
  }

 private:
  // Tells a variable that was unset from one set to an empty text, which has to be restored as
  // empty.
  bool m_hadEnv = false;
  std::string m_env;
};

// The answers of the flag calls a compile asks for every object follow the
// panel asked about and the database in use: a database opened in place of
// another answers with its own values for a panel of the same name.
TEST_F(DatabaseLocation, FlagAnswersFollowThePanelAndTheDatabaseOpenedSince) {
  qvtest::TempDir first;
  // The two databases give P opposite flags: reduced 1 and odd 0 here, 0 and 1 in the second. Q
  // has just one of the flags in each, and the absent one must read as FALSE.
  WriteDatabase(first, kHead + "reducedmodel = 1\noddcolours = 0\n[panel Q]\ncode = 2\ncompiler = 1\noddcolours = 1\n");
  qvtest::TempDir second;
  WriteDatabase(second,
                kHead + "reducedmodel = 0\noddcolours = 1\n[panel Q]\ncode = 2\ncompiler = 1\nreducedmodel = 1\n");
  struct Ask {
    const char* panel;
    BOOL reduced, odd;
  };
  const auto check = [](const std::vector<Ask>& asks, const char* which) {
    for (int round = 0; round < 3; ++round)
      for (const Ask& a : asks) {
        ASSERT_EQ(pnlSetCurrentPanelType(a.panel), PNL_OK) << which << " " << a.panel;
        EXPECT_EQ(pnlIsReducedModel(), a.reduced) << which << " " << a.panel << " round " << round;
        EXPECT_EQ(pnlIsReducedModel(a.panel), a.reduced) << which << " " << a.panel << " round " << round;
        EXPECT_EQ(pnlHasOddColours(a.panel), a.odd) << which << " " << a.panel << " round " << round;
      }
  };
  // The second turn goes back to the first database after the other was in use, so a switch back
  // is covered as well as a switch away.
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_EQ(pnlOpenNewDatabase(first.path().c_str()), PNL_OK);
    check({{"P", TRUE, FALSE}, {"Q", FALSE, TRUE}}, "first");
    ASSERT_EQ(pnlOpenNewDatabase(second.path().c_str()), PNL_OK);
    check({{"P", FALSE, TRUE}, {"Q", TRUE, FALSE}}, "second");
  }
}

// Calls that name their panel answer for the panel named, whichever was
// named before, in a caller's buffer that held another name, and from the
// database opened since (whose panels may sit where the old ones were).
TEST_F(DatabaseLocation, NamedCallsAnswerForTheNameGivenAndTheDatabaseInUse) {
  qvtest::TempDir first;
  WriteDatabase(first, kHead + "propstr.122/3 = Round|Square\nprop.121 = 2\n[panel Q]\ncode = 2\ncompiler = 1\n" +
                           "propstr.122/3 = Flat\nprop.121 = 1\n");
  qvtest::TempDir second;
  // P has no prop.121 here and Q no propstr.122/3, so a value left over from the first database
  // would show as 2 or "Flat" where -1 and an empty text are expected.
  WriteDatabase(second, kHead + "propstr.122/3 = Oval\n[panel Q]\ncode = 3\ncompiler = 1\nprop.121 = 2\n");
  struct Ask {
    const char* panel;
    const char* shapes;
    int support;
    int code;
  };
  const auto check = [](const std::vector<Ask>& asks, const char* which) {
    // One buffer serves for the names in turn. Its address stays the same while its text changes,
    // so a lookup that remembered the pointer instead of the name would answer for the previous
    // panel.
    char name[16] = {};
    for (int round = 0; round < 2; ++round)
      for (const Ask& a : asks) {
        std::snprintf(name, sizeof name, "%s", a.panel);
        char text[40] = {};
        EXPECT_EQ(pnlGetPropString(122, 3, text, sizeof text, 20, name), a.shapes[0] ? TRUE : FALSE) << which;
        EXPECT_STREQ(text, a.shapes) << which << " " << a.panel << " round " << round;
        EXPECT_EQ(pnlIsPropSupport(121, 0, 20, name), a.support) << which << " " << a.panel;
        EXPECT_EQ(pnlGetPanelCodeForPanel(name), a.code) << which << " " << a.panel;
      }
  };
  ASSERT_EQ(pnlOpenNewDatabase(first.path().c_str()), PNL_OK);
  check({{"P", "Round|Square", 2, 1}, {"NONE", "", -1, 0}, {"Q", "Flat", 1, 2}}, "first");
  ASSERT_EQ(pnlOpenNewDatabase(second.path().c_str()), PNL_OK);
  // Q was the last panel named before the switch, so asking for it first catches a lookup still
  // tied to the old database.
  check({{"Q", "", 2, 3}, {"P", "Oval", -1, 1}}, "second");
}

// A database opened again from the same place is read again: a file
// rewritten there, even to the same length, gives its new values, and one
// rewritten with a fault is refused while the values read before stay.
TEST_F(DatabaseLocation, AFileRewrittenInPlaceIsReadAgainOnTheNextOpen) {
  qvtest::TempDir folder;
  WriteDatabase(folder, kHead + "[panel Q]\ncode = 2\ncompiler = 1\n");
  ASSERT_EQ(pnlOpenNewDatabase(folder.path().c_str()), PNL_OK);
  EXPECT_EQ(pnlGetPanelCodeForPanel("Q"), 2);
  ASSERT_EQ(pnlOpenNewDatabase(folder.path().c_str()), PNL_OK);
  EXPECT_EQ(pnlGetPanelCodeForPanel("Q"), 2);

  // Only the digit differs, so the file keeps its length and a check of the size alone would miss
  // the change.
  WriteDatabase(folder, kHead + "[panel Q]\ncode = 7\ncompiler = 1\n");
  ASSERT_EQ(pnlOpenNewDatabase(folder.path().c_str()), PNL_OK);
  EXPECT_EQ(pnlGetPanelCodeForPanel("Q"), 7);

  WriteDatabase(folder, kHead + "[panel Q]\ncode = x\ncompiler = 1\n");
  EXPECT_EQ(pnlOpenNewDatabase(folder.path().c_str()), PNL_ERR_NO_DATABASE);
  // The refused file leaves the values of the last good read in place: 7, not the 2 from the read
  // before it.
  EXPECT_EQ(pnlGetPanelCodeForPanel("Q"), 7);
  WriteDatabase(folder, kHead + "[panel Q]\ncode = 2\ncompiler = 1\n");
  ASSERT_EQ(pnlOpenNewDatabase(folder.path().c_str()), PNL_OK);
  EXPECT_EQ(pnlGetPanelCodeForPanel("Q"), 2);
}

TEST_F(DatabaseLocation, OpeningAFolder) {
  qvtest::TempDir good;
  WriteDatabase(good, kHead);
  qvtest::TempDir empty;
  qvtest::TempDir bad;
  WriteDatabase(bad, kHead + "logic = maybe\n");

  // A path that does not exist and an empty path both count as a missing folder; an existing
  // folder without devices.txt is a missing database instead.
  EXPECT_EQ(pnlOpenNewDatabase((empty.path() / "gone").c_str()), PNL_ERR_NO_FOLDER);
  EXPECT_EQ(qvpanelcaps::LastLoadError().message,
            "The device database folder " + (empty.path() / "gone").string() + " does not exist.");
  EXPECT_EQ(pnlOpenNewDatabase(""), PNL_ERR_NO_FOLDER);

  EXPECT_EQ(pnlOpenNewDatabase(empty.path().c_str()), PNL_ERR_NO_DATABASE);
  EXPECT_EQ(qvpanelcaps::LastLoadError().message,
            "The device database file " + (empty.path() / "devices.txt").string() + " is missing.");

  ASSERT_EQ(pnlOpenNewDatabase(good.path().c_str()), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("P"), PNL_OK);
  EXPECT_EQ(qvpanelcaps::LastLoadError().message, "");

  auto err = pnlOpenNewDatabase(bad.path().c_str());
  EXPECT_EQ(err, PNL_ERR_NO_DATABASE);
  auto e = qvpanelcaps::LastLoadError();
  EXPECT_EQ(e.line, 6);
  EXPECT_EQ(e.file, (bad.path() / "devices.txt").string());
  EXPECT_EQ(e.message, "The device database " + e.file + " is malformed at line 6: value 'maybe' is not 0 or 1.");
  // The database in use stays as it was.
  EXPECT_EQ(pnlGetPanelCode(), 1);
  // The failed open does not turn the load state into an error, as the earlier database is still
  // in use.
  EXPECT_EQ(pnlGetLoadPanels(), PNL_OK);
}

// The answers the library remembers (the current panel's codes, property
// answers, class tables) belong to the current panel of the loaded
// database: another current panel or another database answers afresh.
TEST_F(DatabaseLocation, RememberedAnswersFollowThePanelAndTheDatabase) {
  qvtest::TempDir first;
  WriteDatabase(first,
                kHead + "display = 13\nbpp = 18\nclass.5 = 1 2:7\nprop.121 = 2\n[panel Q]\ncode = 4\ncompiler = 12\n");
  qvtest::TempDir second;
  WriteDatabase(second,
                "[database]\nversion = 8\n[panel P]\ncode = 5\ncompiler = 13\nbpp = 16\nclass.5 = 2:9\nprop.121 = 1\n");
  ASSERT_EQ(pnlOpenNewDatabase(first.path().c_str()), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("P"), PNL_OK);
  // Seven answers in one list: four codes of the panel, two class table values and a property
  // answer. The empty name and the object -1 stand for the current panel and the current object.
  const auto answers = [] {
    return std::vector<int>{
        pnlGetPanelCode(),     pnlGetCompilerType(),  pnlGetCurrentDisplayType(),      pnlGetBitsPerPixel(),
        pnlGetPropValue(5, 1), pnlGetPropValue(5, 2), pnlIsPropSupport(121, 0, -1, "")};
  };
  EXPECT_EQ(answers(), (std::vector<int>{1, 1, 13, 18, 1, 7, 2}));
  EXPECT_EQ(answers(), (std::vector<int>{1, 1, 13, 18, 1, 7, 2})) << "asked again";
  ASSERT_EQ(pnlSetCurrentPanelType("Q"), PNL_OK);
  // Q sets neither display, bpp, class.5 nor prop.121, so these must fall to 0 and -1 and not keep
  // P's values.
  EXPECT_EQ(answers(), (std::vector<int>{4, 12, 0, 0, 0, 0, -1}));
  ASSERT_EQ(pnlSetCurrentPanelType("P"), PNL_OK);
  ASSERT_EQ(pnlOpenNewDatabase(second.path().c_str()), PNL_OK);
  // No panel is chosen after the open: P stays current by name and answers from the second
  // database. Its class.5 = 2:9 does not list index 1, which becomes 0, and display is absent.
  EXPECT_EQ(answers(), (std::vector<int>{5, 13, 0, 16, 0, 9, 1}));
}

TEST_F(DatabaseLocation, SettingEnvironmentAndDefault) {
  qvtest::TempDir configured;
  WriteDatabase(configured, kHead);
  qvtest::TempDir overridden;
  // Version 9 and panel E occur in this database and not in the configured one, so the checks
  // below can tell which of the two was read.
  WriteDatabase(overridden, "[database]\nversion = 9\n[panel E]\ncode = 2\ncompiler = 2\n");

  // Nothing set: the source tree's shipped database serves a build.
  EXPECT_EQ(pnlGetLoadPanels(), PNL_OK) << qvpanelcaps::LastLoadError().message;
  EXPECT_TRUE(pnlIsValidPanelType("QV-3500"));

  qvpanelcaps::SetDatabaseFolder(configured.path().string());
  EXPECT_EQ(qvpanelcaps::DatabaseFolder(), configured.path().string());
  EXPECT_EQ(qvpanelcaps::ResolveDatabasePath(), configured.path().string());
  EXPECT_EQ(pnlGetLoadPanels(), PNL_OK);
  EXPECT_TRUE(pnlIsValidPanelType("P"));

  // The environment overrides the setting; it may name the file itself.
  setenv(qvpanelcaps::kDatabaseEnvVar, (overridden.path() / "devices.txt").c_str(), 1);
  // The setting is given again after the variable was set; the load that follows must still take
  // the file the variable names.
  qvpanelcaps::SetDatabaseFolder(configured.path().string());
  EXPECT_EQ(pnlGetLoadPanels(), PNL_OK);
  EXPECT_EQ(pnlGetVersionNumeric(""), 9u);
  EXPECT_FALSE(pnlIsValidPanelType("P"));

  // A setting naming a folder that is gone: the user may look for another.
  unsetenv(qvpanelcaps::kDatabaseEnvVar);
  // The "moved" folder is never created, so the load reports a missing folder and not a malformed
  // database.
  qvpanelcaps::SetDatabaseFolder((configured.path() / "moved").string());
  EXPECT_EQ(pnlGetLoadPanels(), PNL_ERR_NO_FOLDER);
}

TEST_F(DatabaseLocation, AMalformedDatabaseStopsStartUpWithoutACrash) {
  qvtest::TempDir bad;
  WriteDatabase(bad, kHead + "pagesize = 640x\n");
  setenv(qvpanelcaps::kDatabaseEnvVar, bad.path().c_str(), 1);

  EXPECT_EQ(pnlGetLoadPanels(), PNL_ERR_NO_DATABASE) << "start-up: system files missing";
  EXPECT_EQ(qvpanelcaps::LastLoadError().line, 6);
  // Every query answers "none".
  char buf[80] = "x";
  EXPECT_EQ(pnlSetCurrentPanelType("P"), PNL_ERR_NO_DATABASE);
  EXPECT_EQ(pnlGetCurrentPanelType(buf, sizeof(buf)), PNL_ERR_NO_DATABASE);
  // The buffer began as "x", so an empty text shows that the failing call cleared it.
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(pnlGetFirstPanelType(buf, sizeof(buf)), PNL_ERR_NO_DATABASE);
  EXPECT_EQ(pnlGetPanelDatabaseName(buf, sizeof(buf)), PNL_ERR_NO_DATABASE);
  EXPECT_EQ(pnlGetRackNameForPanel(buf, sizeof(buf)), PNL_ERR_NO_DATABASE);
  // The value for "no answer" differs by call: 0 for codes and sizes, -1 for property support and
  // object IDs, 1 for an initial value.
  EXPECT_EQ(pnlGetPanelCode(), 0);
  EXPECT_EQ(pnlGetMaxPageSize(), 0u);
  EXPECT_EQ(pnlIsPropSupport(121, 0, -1, ""), -1);
  EXPECT_EQ(pnlGetPropInitialValue(122, buf, sizeof(buf), -1, 0, ""), 1);
  EXPECT_EQ(pnlGetFirstEmbedApp(), PNL_EMBEDAPP_END);
  EXPECT_EQ(pnlGetVersionNumeric(""), 0u);
  EXPECT_EQ(pnlGetObjectID("Button"), -1);
  EXPECT_FALSE(pnlIsValidPanelType("P"));
  EXPECT_EQ(pnlIsHomeVersion(), -1);
}

// Callers' buffers: none, size 0 and size 1 write nothing beyond their end.
TEST_F(DatabaseLocation, BuffersAreNeverOverrun) {
  ASSERT_EQ(pnlOpenNewDatabase(pnltest::FixtureFolder().c_str()), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  EXPECT_EQ(pnlGetCurrentPanelType(nullptr, 0), PNL_ERR_BUFFER);
  EXPECT_FALSE(pnlGetJoinDescription(nullptr, 80, 17901, 0));
  EXPECT_EQ(pnlGetPropInitialValue(122, nullptr, 0, -1, 2, ""), 1);
  // The three letters show any write: size 0 must leave 'a' alone, and size 1 has room for the
  // closing NUL only, so guard[1] stays 'b' although the call reports TRUE.
  char guard[3] = {'a', 'b', 'c'};
  EXPECT_EQ(pnlGetCurrentPanelType(guard, 0), PNL_ERR_BUFFER);
  EXPECT_EQ(guard[0], 'a');
  EXPECT_TRUE(pnlGetJoinDescription(guard, 1, 17901, 0));
  EXPECT_EQ(guard[0], '\0');
  EXPECT_EQ(guard[1], 'b');
  EXPECT_EQ(pnlGetPanelFirstField(nullptr, 0, nullptr, ""), 5) << "the needed length";
  EXPECT_FALSE(pnlGetObjPropData(nullptr, 1, ""));
  EXPECT_FALSE(pnlGetFirstBuiltInFontDetail(nullptr, "HMDX-10"));
  EXPECT_FALSE(pnlGetResolutionAndRateFromIndex(1, nullptr, nullptr));
}

// Damaged copies of the fixture: every one loads or fails with a message and
// a line inside the text; none crashes.
TEST(DeviceDatabaseFormat, DamagedFilesNeverCrash) {
  std::ifstream in(pnltest::FixtureFolder() + "/devices.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  // A fixed seed makes a failing copy come back on the next run. The engine's sequence is set by
  // the C++ standard, and plain remainders are used in place of library distributions, whose
  // results may vary.
  std::mt19937 rng(12345);
  // Marks the format itself uses, so that edits strike its structure and not just its words.
  const char pieces[] = "=|[]#\n;:@/x-0 \\%";
  int failures = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string copy = text;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < edits; ++k) {
      size_t pos = rng() % copy.size();
      switch (rng() % 4) {
        // sizeof counts the closing NUL of the literal, hence the minus one. The insert case can
        // still produce a NUL, since it takes any byte.
        case 0: copy[pos] = pieces[rng() % (sizeof(pieces) - 1)]; break;
        case 1: copy.erase(pos, 1 + rng() % 20); break;
        case 2: copy.insert(pos, 1, static_cast<char>(rng() % 256)); break;
        default: copy.resize(pos); break;
      }
      // Cutting at position 0 or erasing the last characters can empty the copy; one character
      // keeps copy.size() from being 0 in the next remainder.
      if (copy.empty()) copy = "x";
    }
    auto r = ParseDatabase(copy, "damaged.txt");
    if (r.db) continue;
    ++failures;
    EXPECT_FALSE(r.message.empty());
    EXPECT_GE(r.line, 0);
    EXPECT_LE(r.line, lines + 20);
  }
  // Guards against a loader that accepts nearly everything: of the 1500 copies more than 100 must
  // be refused.
  EXPECT_GT(failures, 100) << "most damage is noticed";
}

}  // namespace
