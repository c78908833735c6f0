// The language dialog's model and the preferences' "Change system locale..."
// command: the preselection for the system's locale, the answer file's text
// and the file saved beside the program, the change asked of the system,
// and the cases that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvshell/seams.h"
#include "qvtest/testsupport.h"
#include "qvwinmodels/systemlocale.h"

namespace {

using qv::windows::CSystemLocaleModel;

// Binary mode keeps the line ends as they were written, so the comparison below covers them too. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Records what the command asks of the system.
class RecordingSystemLocale : public qv::shell::ISystemLocale {
 public:
  // The result is what Apply answers; it has no influence on what gets recorded.
  explicit RecordingSystemLocale(BOOL result) : m_result(result) {}
  CString GetSystemLocaleName() override { return "en_US.UTF-8"; }
  // The call is recorded before the answer is given, so a refused change is counted as well: with
  // FALSE the list still grows by one.
  BOOL Apply(const CString& code, const CString& answerFile) override {
    applied.emplace_back(code.str(), answerFile.str());
    return m_result;
  }
  // Pairs of language code and answer file path, in the order of the calls.
  std::vector<std::pair<std::string, std::string>> applied;

 private:
  BOOL m_result;
};

// Each id is followed through the row, the name, the code and the starting language. An id that
// the list lacks falls back to row 0: 1043 gives Arabic although Dutch is in the list, because the
// Dutch row stands for 2067.
TEST(SystemLocaleModel, TheSystemLocaleIdPreselectsItsRowAndAnyOtherIdTheFirst) {
  struct Case {
    int localeId;
    int row;
    const char* language;
    const char* code;
  };
  const Case cases[] = {
      {1033, 6, "English", "en-US"},
      {1041, 14, "Japanese", "ja-JP"},
      {2067, 5, "Dutch", "nl-BE"},
      {1043, 0, "Arabic", "ar-SA"},
      {0, 0, "Arabic", "ar-SA"},
      {1054, 24, "Thai", "th-TH"},
      {2052, 1, "Chinese(Simplified)", "zh-CN"},
      {3082, 22, "Spanish", "es-ES"},
  };
  for (const Case& c : cases) {
    const CSystemLocaleModel model(c.localeId);
    EXPECT_EQ(model.GetSelectedRow(), c.row) << c.localeId;
    EXPECT_EQ(model.GetSelectedLanguage(), c.language) << c.localeId;
    EXPECT_EQ(model.GetSelectedCode(), c.code) << c.localeId;
    EXPECT_EQ(model.GetStartLanguage(), c.language) << c.localeId;
  }
  // 25 languages make rows 0 to 24, so Thai above is the last row, and 25 is the first row outside
  // the list in the selection test.
  EXPECT_EQ(qv::shell::SystemLocaleLanguages().size(), 25u);
}

TEST(SystemLocaleModel, TheSystemLocaleNameGivesTheIdOfItsLanguageAndTerritory) {
  // What follows the territory, after a dot or an at sign, does not change the id, and a hyphen
  // serves as well as an underscore. Names that match no row give 0, which in turn preselects row
  // 0: nl_NL is one, since Dutch is listed with the territory BE.
  const std::pair<const char*, int> cases[] = {
      {"ja_JP.UTF-8", 1041}, {"de_DE@euro", 1031}, {"zh_TW", 1028}, {"en_US.ISO-8859-1", 1033},
      {"nl_NL.UTF-8", 0},    {"C.UTF-8", 0},       {"", 0},         {"en-US", 1033},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(CSystemLocaleModel::LocaleIdOfName(name), id) << name;
}

TEST(SystemLocaleModel, ASelectionChangeTakesTheRowsCodeAndKeepsTheStartingLanguage) {
  CSystemLocaleModel model(1033);
  model.OnSelChangeLanguage(9);
  EXPECT_EQ(model.GetSelectedLanguage(), "German");
  EXPECT_EQ(model.GetSelectedCode(), "de-DE");
  EXPECT_EQ(model.GetStartLanguage(), "English");
  // A row outside the list changes nothing.
  model.OnSelChangeLanguage(25);
  model.OnSelChangeLanguage(-1);
  EXPECT_EQ(model.GetSelectedRow(), 9);
  EXPECT_EQ(model.GetSelectedCode(), "de-DE");
}

TEST(SystemLocaleAnswerFile, TheTextCarriesTheCodeThreeTimes) {
  // The text is compact here, with one line break after the root element; the saved file further
  // down has the same content indented.
  EXPECT_EQ(qv::windows::SystemLocaleAnswerText("ja-JP").str(),
            "<gs:GlobalizationServices xmlns:gs=\"urn:longhornGlobalizationUnattend\">\n"
            "<gs:UserList><gs:User UserID=\"Current\" CopySettingsToDefaultUserAcct=\"true\" "
            "CopySettingsToSystemAcct=\"true\"/></gs:UserList><gs:MUILanguagePreferences>"
            "<gs:MUILanguage Value=\"ja-JP\"/><gs:MUIFallback Value=\"ja-JP\"/></gs:MUILanguagePreferences>"
            "<gs:SystemLocale Name=\"ja-JP\"/></gs:GlobalizationServices>");
}

TEST(SystemLocaleChange, AnotherLanguageSavesTheAnswerFileAppliesTheCodeAndTellsTheUser) {
  qvtest::TempDir dir;
  CSystemLocaleModel choice(1033);
  choice.OnSelChangeLanguage(14);
  RecordingSystemLocale system(TRUE);
  // The message names both ends of the change: English from the id 1033 given to the constructor,
  // Japanese from row 14 chosen afterwards.
  const CString message = qv::windows::ChangeSystemLocale(choice, dir.path().string().c_str(), system);
  EXPECT_EQ(message, "System Locale has changed from English to Japanese. You have to restart the computer.");
  const std::string file = dir.file("contry.xml");
  // The answer file as the XML library writes the parsed document.
  EXPECT_EQ(ReadText(file),
            "<gs:GlobalizationServices xmlns:gs=\"urn:longhornGlobalizationUnattend\">\n"
            "    <gs:UserList>\n"
            "        <gs:User UserID=\"Current\" CopySettingsToDefaultUserAcct=\"true\" "
            "CopySettingsToSystemAcct=\"true\" />\n"
            "    </gs:UserList>\n"
            "    <gs:MUILanguagePreferences>\n"
            "        <gs:MUILanguage Value=\"ja-JP\" />\n"
            "        <gs:MUIFallback Value=\"ja-JP\" />\n"
            "    </gs:MUILanguagePreferences>\n"
            "    <gs:SystemLocale Name=\"ja-JP\" />\n"
            "</gs:GlobalizationServices>\n");
  // A fatal check, because the lines below index the first entry and an empty vector has none.
  ASSERT_EQ(system.applied.size(), 1u);
  EXPECT_EQ(system.applied[0].first, "ja-JP");
  // The system gets the full path of the file just saved, not the bare file name.
  EXPECT_EQ(system.applied[0].second, file);
}

TEST(SystemLocaleChange, ThePreselectedLanguageAnUnsavableFileOrAFailedChangeGiveNoMessage) {
  qvtest::TempDir dir;
  const CString folder = dir.path().string().c_str();
  {
    // OK without a change, and a change taken back: nothing at all.
    CSystemLocaleModel unchanged(1041);
    CSystemLocaleModel back(1041);
    // Row 3 and then row 14 again, the row of 1041: the choice is compared with the starting
    // language, so a selection that was merely touched does not count as a change.
    back.OnSelChangeLanguage(3);
    back.OnSelChangeLanguage(14);
    for (const CSystemLocaleModel* choice : {&unchanged, &back}) {
      RecordingSystemLocale system(TRUE);
      EXPECT_TRUE(qv::windows::ChangeSystemLocale(*choice, folder, system).IsEmpty());
      EXPECT_TRUE(system.applied.empty());
      // The folder is still without a file because this block runs before the last one, which
      // leaves an answer file in the same folder.
      EXPECT_FALSE(std::filesystem::exists(dir.file("contry.xml")));
    }
  }
  CSystemLocaleModel choice(1033);
  choice.OnSelChangeLanguage(9);
  {
    // The program's folder cannot take the file (here: it is not there):
    // the system is not asked.
    RecordingSystemLocale system(TRUE);
    EXPECT_TRUE(qv::windows::ChangeSystemLocale(choice, (folder + "/missing").GetString(), system).IsEmpty());
    EXPECT_TRUE(system.applied.empty());
    std::filesystem::create_directory(dir.file("taken"));
    // A directory that bears the answer file's name stops the file from being written although the
    // folder itself exists, a second way to fail beside the absent folder.
    std::filesystem::create_directory(dir.file("taken/contry.xml"));
    EXPECT_TRUE(qv::windows::ChangeSystemLocale(choice, (folder + "/taken").GetString(), system).IsEmpty());
    EXPECT_TRUE(system.applied.empty());
  }
  {
    // The change refused by the system: the file stays, no message.
    RecordingSystemLocale system(FALSE);
    EXPECT_TRUE(qv::windows::ChangeSystemLocale(choice, folder, system).IsEmpty());
    // Asked exactly once: the save succeeded, and the FALSE answer alone keeps the message back.
    EXPECT_EQ(system.applied.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("contry.xml")));
  }
}

}  // namespace
