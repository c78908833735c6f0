// The language dialog ("Select System Locale") without its window, and
// what the preferences' "Change system locale..." command does with the
// choice: the regional-settings answer file written beside the program,
// then the system's locale changed, and the message that tells the user.
#pragma once

#include "qvcore/cstring.h"

namespace qv::shell {
class ISystemLocale;
}

namespace qv::windows {

class CSystemLocaleModel {
 public:
  static constexpr const char* kCaption = "Select System Locale";
  // Twenty blanks stand between the two sentences.
  static constexpr const char* kPrompt =
      "Select which language(system locale) to use when displaying text.                    "
      "NOTE: you only need change this setting when useing DSP controls with following languages.";
  static constexpr int kHelpTopic = 6142;

  // The list filled and the row of the system default locale id selected
  // (an id not in the list selects the first row); that row's language is
  // the starting one.
  explicit CSystemLocaleModel(int systemLocaleId);

  // The locale id of a system locale name ("ja_JP.UTF-8": language and
  // territory, the code set and modifier left out) when its code is in
  // the list; 0 otherwise.
  static int LocaleIdOfName(const CString& systemLocaleName);

  // The selection changed to a row of the list.
  void OnSelChangeLanguage(int row);

  int GetSelectedRow() const { return m_row; }
  const CString& GetSelectedLanguage() const { return m_selectedLanguage; }
  const CString& GetSelectedCode() const { return m_selectedCode; }
  const CString& GetStartLanguage() const { return m_startLanguage; }

 private:
  int m_row = 0;
  CString m_selectedLanguage;
  CString m_selectedCode;
  CString m_startLanguage;
};

// The text of the answer file for a locale code.
CString SystemLocaleAnswerText(const CString& localeCode);

// The name of the answer file in the program's folder.
inline constexpr const char* kSystemLocaleAnswerFile = "contry.xml";

// After OK in the language dialog: nothing when the chosen language is the
// starting one; otherwise the answer file is parsed and saved in the
// program's folder and, when that worked, the system's locale is changed.
// The message to show when the change was made ("System Locale has
// changed from %s to %s. You have to restart the computer."), empty
// otherwise (the failures give no message).
CString ChangeSystemLocale(const CSystemLocaleModel& choice, const CString& programFolder,
                           qv::shell::ISystemLocale& system);

}  // namespace qv::windows
