/*
 * Carries the application preferences between the dialog and their two stores, the shell's
 * settings record and the ini file. The constructor reads the values into plain members that the
 * dialog edits, and Apply writes them back to both stores and to the shell's own switches. Nearly
 * all edits wait for Apply; the show-folders switch reaches the shell at once.
 */
#include "qvwinmodels/prefsmodel.h"

#include <cstdlib>

#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"

namespace qv::windows {

namespace {

CString Ini(CQuorvelShell& shell) { return shell.GetIniFilePath(); }

// Text that does not start with a number reads as 0, since atoi reports no error.
int Digit(const CString& ini, const char* section, const char* key, const char* def) {
  return std::atoi(qv::shell::ReadIniText(ini, section, key, def, 32));
}

// A key that is absent counts as true, because "True" is the default handed to the reader.
int Word(const CString& ini, const char* section, const char* key) {
  return qv::shell::IsFirstLetterTrue(qv::shell::ReadIniText(ini, section, key, "True", 32)) ? 1 : 0;
}

void Write(const CString& ini, const char* section, const char* key, const char* value) {
  qv::WriteProfileText(ini, section, key, value);
}

// Just the value 1 is written as "1"; a 2, for instance, is stored as "0". TrueFalse below takes
// any non-zero value as true.
const char* OneZero(int v) { return v == 1 ? "1" : "0"; }
const char* TrueFalse(int v) { return v ? "True" : "False"; }

}  // namespace

CAppPrefsModel::CAppPrefsModel(CQuorvelShell& shell) : m_shell(shell) {
  const CString ini = Ini(shell);
  // Without a settings record these members keep the values their declarations give them, while
  // everything read from the ini file below is still filled.
  if (CAppSettings* settings = shell.GetAppSettings()) {
    const CAppSettingValues& v = settings->GetSettingValues();
    restoreMainWindow = v.m_bRestoreAppDims;
    revertToSelect = v.m_bRevertToSelect;
    suppressRemoval = v.m_bExpertMode;
    dragByFrame = v.m_bFrameDrag;
    graphicsFolder = v.m_strGraphicsFolder;
    projectsFolder = v.m_strProjectsFolder;
    m_period.Format("%u", static_cast<unsigned>(v.m_nAutoSavePeriod));
    autoSave = v.m_bAutoSave;
  }
  // What the dialog reads when it is initialised.
  warnOffPage =
      qv::shell::IsFirstLetterTrue(qv::shell::ReadIniText(ini, "Properties", "WarnOnObjectsOffPage", "True", 32));
  objectToolTips = Word(ini, "Properties", "ShowTooltips");
  retainJoinNumbers = qv::GetProfileNumber(ini, "ProjectConvert", "RetainJoinNumber", 0) != 0;
  showUploadDialog = qv::GetProfileNumber(ini, "Properties", "ShowUploadAfterCompile", 1) != 0;
  pngWarning = Digit(ini, "PNGWarning", "HideDialog", "1");
  alwaysShowFolders = Digit(ini, "ShowFolders", "Folders", "1");
  hardButtonWarning = Digit(ini, "HardBtnWarning", "ApplySettings", "1");
  // The shell holds the positive option (compile) and the dialog shows the negative one, so the
  // value is turned round here and turned back in Apply.
  suppressDontCompile = shell.GetCompileOption() ? 0 : 1;
  unlinkExtenders = Digit(ini, "Properties", "UnlinkZKG", "0");
  generateCed = Word(ini, "Properties", "GenerateCEDFiles");
  closeAfterSaveAs = Word(ini, "Properties", "ClosePrjAfterSaveAs");
  archiveOnSave = Digit(ini, "Properties", "PackagePrj", "0");
  // Not read from any store: the option starts off each time the dialog is built, as does
  // removePagesDuringSaveAs below.
  includeCompiled = 0;
  quickEditGlobal = Digit(ini, "Properties", "QuickEditGlobal", "1");
  quickEditEnable = Digit(ini, "Properties", "QuickEditEnable", "1");
  generateHash = Word(ini, "Properties", "GenerateHashFile");
  removePagesDuringSaveAs = 0;
}

// Returns nothing when the text is taken, otherwise the last good period for the field to put
// back. The text is cut to kPeriodMaxChars first; "0", "abc" and an empty text are refused because
// atoi gives no positive number for them.
std::optional<CString> CAppPrefsModel::SetPeriodText(const CString& text) {
  const CString cut = text.Left(kPeriodMaxChars);
  if (std::atoi(cut) > 0) {
    m_period = cut;
    return std::nullopt;
  }
  return m_period;
}

// Goes to the shell at once and does not wait for Apply, so leaving the dialog without applying
// does not take it back.
void CAppPrefsModel::SetAlwaysShowFolders(int on) {
  alwaysShowFolders = on;
  m_shell.SetShowFolders(on);
}

// Writes the record first, if there is one, and then the ini file and the shell's switches, which
// are written in either case. Values shared by both stores have to be changed in both places.
void CAppPrefsModel::Apply() {
  const CString ini = Ini(m_shell);
  if (CAppSettings* settings = m_shell.GetAppSettings()) {
    CAppSettingValues& v = settings->GetSettingValues();
    v.m_bRestoreAppDims = restoreMainWindow;
    v.m_bRevertToSelect = revertToSelect;
    v.m_bExpertMode = suppressRemoval;
    v.m_bFrameDrag = dragByFrame;
    v.m_bAutoSave = autoSave;
    v.m_nShowFolders = alwaysShowFolders;
    v.m_nHardBtnWarning = hardButtonWarning;
    v.m_bUnlinkZkg = unlinkExtenders;
    v.m_bGenerateCedFiles = generateCed;
    v.m_bClosePrjAfterSaveAs = closeAfterSaveAs;
    v.m_bPackagePrj = archiveOnSave;
    v.m_bIncludeQvz = includeCompiled;
    v.m_bQuickEditGlobal = quickEditGlobal;
    v.m_bQuickEditEnable = quickEditEnable;
    v.m_bGenerateHashFile = generateHash;
    v.m_bRemovePagesDuringSaveAs = removePagesDuringSaveAs;
    v.m_strGraphicsFolder = graphicsFolder;
    v.m_strProjectsFolder = projectsFolder;
    // SetPeriodText lets in positive numbers alone, so m_period is converted without another
    // check.
    v.m_nAutoSavePeriod = std::atoi(m_period);
  }
  Write(ini, "Properties", "RemovePagesDuringSaveAs", OneZero(removePagesDuringSaveAs));
  Write(ini, "Properties", "UnlinkZKG", OneZero(unlinkExtenders));
  Write(ini, "Properties", "WarnOnObjectsOffPage", TrueFalse(warnOffPage));
  Write(ini, "Properties", "ShowTooltips", TrueFalse(objectToolTips));
  Write(ini, "Properties", "PackagePrj", OneZero(archiveOnSave));
  Write(ini, "Properties", "IncludeQvz", OneZero(includeCompiled));
  Write(ini, "Properties", "QuickEditGlobal", OneZero(quickEditGlobal));
  Write(ini, "Properties", "QuickEditEnable", OneZero(quickEditEnable));
  Write(ini, "ProjectConvert", "RetainJoinNumber", retainJoinNumbers ? "1" : "0");
  Write(ini, "Properties", "ShowUploadAfterCompile", showUploadDialog ? "1" : "0");
  // Turns the dialog's "don't compile" back into the shell's compile option, the reverse of the
  // constructor.
  m_shell.SetCompileOption(suppressDontCompile ? FALSE : TRUE);
  m_shell.SetPngWarningFlag(pngWarning, 1);
  m_shell.SetShowFolders(alwaysShowFolders);
  m_shell.SetHardBtnWarning(hardButtonWarning);
}

}  // namespace qv::windows
