/*
 * Lets the user pick a system locale from a language table and applies the choice through an
 * answer file. The model keeps the starting language beside the selected one; ChangeSystemLocale
 * compares the two, writes the XML file and hands it to the system interface.
 */
#include "qvwinmodels/systemlocale.h"

#include <tinyxml.h>

#include "qvcore/paths.h"
#include "qvshell/seams.h"

namespace qv::windows {

using qv::shell::SystemLocaleLanguages;

CSystemLocaleModel::CSystemLocaleModel(int systemLocaleId) {
  const auto& languages = SystemLocaleLanguages();
  // Entry 0 is not compared, so without a match m_row keeps its initial value.
  for (size_t i = 1; i < languages.size(); ++i)
    if (languages[i].localeId == systemLocaleId) m_row = static_cast<int>(i);
  OnSelChangeLanguage(m_row);
  // Taken after the first selection, so both languages start out equal.
  m_startLanguage = m_selectedLanguage;
}

int CSystemLocaleModel::LocaleIdOfName(const CString& systemLocaleName) {
  CString code = systemLocaleName;
  // Turns "de_DE.UTF-8" into "de-DE" before the lookup, which respects case. An unknown name gives
  // 0.
  const int cut = code.FindOneOf(".@");
  if (cut >= 0) code = code.Left(cut);
  code.Replace('_', '-');
  for (const auto& language : SystemLocaleLanguages())
    if (code == language.code) return language.localeId;
  return 0;
}

void CSystemLocaleModel::OnSelChangeLanguage(int row) {
  const auto& languages = SystemLocaleLanguages();
  // A row outside the table leaves the former choice in place.
  if (row < 0 || static_cast<size_t>(row) >= languages.size()) return;
  m_row = row;
  m_selectedLanguage = languages[static_cast<size_t>(row)].language;
  m_selectedCode = languages[static_cast<size_t>(row)].code;
}

CString SystemLocaleAnswerText(const CString& localeCode) {
  CString prefix = "<gs:GlobalizationServices xmlns:gs=\"urn:longhornGlobalizationUnattend\">";
  prefix += "\n";
  prefix +=
      "<gs:UserList><gs:User UserID=\"Current\" CopySettingsToDefaultUserAcct=\"true\" "
      "CopySettingsToSystemAcct=\"true\"/></gs:UserList><gs:MUILanguagePreferences><gs:MUILanguage Value=";
  CString text;
  text.Format(
      "%s\"%s\"/><gs:MUIFallback Value=\"%s\"/></gs:MUILanguagePreferences><gs:SystemLocale Name=\"%s\"/>"
      "</gs:GlobalizationServices>",
      prefix.GetString(), localeCode.GetString(), localeCode.GetString(), localeCode.GetString());
  return text;
}

CString ChangeSystemLocale(const CSystemLocaleModel& choice, const CString& programFolder,
                           qv::shell::ISystemLocale& system) {
  // An empty result means that nothing was changed, be it for an equal language or a failed step.
  if (choice.GetSelectedLanguage() == choice.GetStartLanguage()) return CString();
  TiXmlDocument document;
  // Parsing first makes sure that the text is well-formed XML before it is saved.
  document.Parse(SystemLocaleAnswerText(choice.GetSelectedCode()).GetString());
  if (document.Error()) return CString();
  const CString path = qv::JoinPath(programFolder, kSystemLocaleAnswerFile);
  if (programFolder.IsEmpty() || !document.SaveFile(NativePath(path).c_str())) return CString();
  // Needs the file saved above, whose path it receives; the restart message is built only after
  // this succeeds.
  if (!system.Apply(choice.GetSelectedCode(), path)) return CString();
  CString message;
  message.Format("System Locale has changed from %s to %s. You have to restart the computer.",
                 choice.GetStartLanguage().GetString(), choice.GetSelectedLanguage().GetString());
  return message;
}

}  // namespace qv::windows
