// The model of the "Application Preferences" dialog: the application-wide
// options, read from the settings record, the INI file and the shell's
// copies when the dialog opens, checked while the user edits them, and
// written back on OK. The dialog window only moves values between its
// controls and this object; tests drive it without a display.
#pragma once

#include <optional>

#include "qvcore/cstring.h"

class CQuorvelShell;
struct CAppSettingValues;

namespace qv::windows {

class CAppPrefsModel {
 public:
  static constexpr const char* kPeriodMessage =
      "The auto save time period must be at least 1 minute! Please enter again.";
  static constexpr int kPeriodMaxChars = 12;

  // Reads every value as the dialog shows them when it opens.
  explicit CAppPrefsModel(CQuorvelShell& shell);

  // ---- Values (member names follow the dialog's check boxes) ----
  int restoreMainWindow = 0;        // 131
  int revertToSelect = 0;           // 201
  int suppressRemoval = 0;          // 202
  int dragByFrame = 0;              // 203
  int autoSave = 0;                 // 549
  int pngWarning = 1;               // 1510
  int alwaysShowFolders = 1;        // 1551
  int hardButtonWarning = 1;        // 1552
  CString graphicsFolder;           // 496
  CString projectsFolder;           // 128
  int generateCed = 1;              // 1889
  int closeAfterSaveAs = 1;         // 2043
  int generateHash = 1;             // 1890
  int retainJoinNumbers = 0;        // 1202
  int showUploadDialog = 1;         // 1303
  int warnOffPage = 0;              // 836
  int objectToolTips = 0;           // 1039
  int suppressDontCompile = 0;      // 1040
  int unlinkExtenders = 0;          // 2020
  int archiveOnSave = 0;            // 1943
  int includeCompiled = 0;          // 2041 (opens cleared and disabled)
  int quickEditGlobal = 1;          // no control
  int quickEditEnable = 1;          // 2045
  int removePagesDuringSaveAs = 0;  // 2047 (hidden)

  const CString& GetPeriodText() const { return m_period; }
  // The period edit changed: a text whose number is above 0 is kept; any
  // other text gives the message and the previous text to put back.
  std::optional<CString> SetPeriodText(const CString& text);
  // The period edit and its spin control are enabled with auto-save.
  bool IsPeriodEnabled() const { return autoSave != 0; }
  // "Always Show Folders" takes effect at once (a Cancel keeps it).
  void SetAlwaysShowFolders(int on);

  // OK: writes everything in the order of the dialog.
  void Apply();

 private:
  CQuorvelShell& m_shell;
  CString m_period;
};

}  // namespace qv::windows
