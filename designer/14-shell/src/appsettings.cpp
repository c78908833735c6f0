/*
 * Loads the program's settings from an INI file into a block of values, writes that block back on
 * request, and reads or writes an object's defaults in a second INI file. The constructor fills
 * the values through Load, so they are ready before any other method runs; Save writes to the INI
 * path it is given. The display snapshot lives in memory within the same values and is put back
 * only by an explicit restore. The defaults file is chosen anew on each call from the panel
 * library's current database, so a panel must be current by then.
 */
#include "qvshell/appsettings.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qvpanelcaps/pnl.h"
#include "qvshell/installpaths.h"
#include "qvshell/objectdefaults.h"
#include "qvsettings/profile.h"
#include "qvui/screen.h"

namespace qv::shell {

// The default stands in for a missing key only; a key that is present but blank gives empty text.
// Values longer than bufferSize - 1 characters are cut.
CString ReadIniText(const CString& iniPath, const char* section, const char* key, const char* defaultValue,
                    int bufferSize) {
  // At least one byte, so that the terminating zero has room even for a size of 0 or less.
  std::vector<char> buffer(static_cast<size_t>(bufferSize > 0 ? bufferSize : 1), '\0');
  GetPrivateProfileString(section, key, defaultValue, buffer.data(), static_cast<DWORD>(buffer.size()), iniPath);
  return CString(buffer.data());
}

// Looks at the first letter alone: "true" and "T" pass, "1" and empty text do not.
bool IsFirstLetterTrue(const CString& text) { return !text.IsEmpty() && (text[0] == 'T' || text[0] == 't'); }

}  // namespace qv::shell

namespace {

using qv::shell::ReadIniText;

// Buffer sizes count the terminating zero, so 79 characters of a value are kept here and 259 of a
// folder.
constexpr int kText = 80;
constexpr int kFolder = 260;

// Only the whole word "True", in any case, gives 1; "1", "Yes" or a blank value gives 0. A missing
// key counts as on unless the caller passes another default.
int WordFlag(const CString& ini, const char* section, const char* key, const char* def = "True") {
  return ReadIniText(ini, section, key, def, kText).CompareNoCase("True") == 0 ? 1 : 0;
}

// Text that does not start with a number gives 0, and so does a key present but blank, whatever
// the default.
int Number(const CString& ini, const char* section, const char* key, const char* def) {
  return std::atoi(ReadIniText(ini, section, key, def, kText));
}

// A folder key changes its field only when the reader gave some text.
void Folder(const CString& ini, const char* section, const char* key, const char* def, CString& field) {
  const CString value = ReadIniText(ini, section, key, def, kFolder);
  if (!value.IsEmpty()) field = value;
}

BOOL WriteText(const CString& ini, const char* section, const char* key, const CString& value) {
  return WritePrivateProfileString(section, key, value, ini);
}

BOOL WriteFlag(const CString& ini, const char* section, const char* key, bool on) {
  return WriteText(ini, section, key, on ? "True" : "False");
}

// The format must take exactly one int.
BOOL WriteFormatted(const CString& ini, const char* section, const char* key, const char* format, int value) {
  CString text;
  text.Format(format, value);
  return WriteText(ini, section, key, text);
}

}  // namespace

// The order is the index into m_bDisplayReport and, shifted by 2, into the snapshot: the seven
// names fill slots 2 to 8, right before the auto-save slot 9.
const char* const CAppSettingValues::kReportKeys[kReportCount] = {
    "DisplayReportDigitals",   "DisplayReportSubpages",   "DisplayReportAnalogs", "DisplayReportSerials",
    "DisplayReportAdditional", "DisplayReportThemeStyle", "DisplayReportGraphics"};

// The program folder must end with a separator, as "Pivra" is appended to it directly.
void CAppSettingValues::Load(const CString& ini, const CString& programFolder) {
  m_bToolBar = WordFlag(ini, "Application", "ToolBar");
  m_bStatusBar = WordFlag(ini, "Application", "StatusBar");
  m_bSideBar = WordFlag(ini, "Application", "SideBar");
  m_bExpertMode = WordFlag(ini, "Application", "ExpertMode");
  m_bFrameDrag = WordFlag(ini, "Application", "FrameDrag");
  m_bDisplayJoins = WordFlag(ini, "Application", "DisplayJoins");
  m_bDisplayGroups = WordFlag(ini, "Application", "DisplayGroups");
  for (int i = 0; i < kReportCount; ++i) m_bDisplayReport[i] = WordFlag(ini, "Application", kReportKeys[i]);
  m_bRevertToSelect = WordFlag(ini, "Application", "RevertToSelect");
  m_bRestoreWorkSpace = WordFlag(ini, "Application", "RestoreWorkSpace");
  m_bRestoreAppDims = WordFlag(ini, "Application", "RestoreAppDims");

  // With the switch off, m_rcMainWindow keeps the value it had, and Save writes that one.
  if (m_bRestoreAppDims) {
    CRect rc;
    rc.top = Number(ini, "MainWindow", "Top", "0");
    rc.left = Number(ini, "MainWindow", "Left", "0");
    // The file holds sizes, not edges, so left and top must be read before right and bottom.
    rc.right = rc.left + Number(ini, "MainWindow", "Width", "640");
    rc.bottom = rc.top + Number(ini, "MainWindow", "Height", "480");
    // Kept reachable on the screen: the right and bottom edges are placed
    // first, then the origin is pulled back, then the size is widened.
    // With several monitors the desktop is the virtual screen.
    const CRect screen = qv::ui::Screen().GetDesktopRect();
    const int screenWidth = screen.Width();
    const int screenHeight = screen.Height();
    // Moving one edge leaves the opposite one in place, so the size can grow. Left 3000 and Width
    // 640 on a desktop 1920 wide give right 3640 and left 1870, a width of 1770.
    if (rc.right < 50) rc.right = 50;
    if (rc.left > screenWidth - 50) rc.left = screenWidth - 50;
    if (rc.bottom < 50) rc.bottom = 50;
    if (rc.top > screenHeight - 50) rc.top = screenHeight - 50;
    // The minimum size is 300 by 200: left 10 and right 110 become 10 and 310.
    if (rc.right - rc.left < 300) rc.right = rc.left + 300;
    if (rc.bottom - rc.top < 200) rc.bottom = rc.top + 200;
    m_rcMainWindow = rc;
  }

  m_bAutoSave = WordFlag(ini, "Application", "AutoSave");
  Folder(ini, "Folders", "Graphics", "", m_strGraphicsFolder);
  Folder(ini, "Folders", "Projects", "", m_strProjectsFolder);
  const CString pivra = programFolder + "Pivra";
  // The default applies when the key is missing; a key present but blank leaves the field as it
  // was.
  Folder(ini, "Folders", "SystemPivra", pivra, m_strSystemPivra);
  Folder(ini, "Folders", "UserPivra", "", m_strUserPivra);
  Folder(ini, "Folders", "NMCFiles", "", m_strNmcFiles);
  Folder(ini, "Folders", "UMCFiles", "", m_strUmcFiles);
  Folder(ini, "Folders", "IRFiles", "", m_strIrFiles);
  Folder(ini, "TemplateEditor", "LastUsedPagePropComponent", "", m_strLastPagePropComponent);
  // Unlike the folder above, this one falls back to its default for a blank key too, provided the
  // field was empty before.
  if (m_strNmcFiles.IsEmpty()) m_strNmcFiles = qv::shell::DefaultModulesFolder();

  m_nAutoSavePeriod = Number(ini, "AutoSave", "Period", "15");
  m_nShowFolders = Number(ini, "ShowFolders", "Folders", "1");
  m_nHbmResizeFlag = Number(ini, "HBMResizeFlag", "Flag", "");
  m_nHardBtnWarning = Number(ini, "HardBtnWarning", "ApplySettings", "1");
  m_bGenerateCedFiles = WordFlag(ini, "Properties", "GenerateCEDFiles");
  m_bClosePrjAfterSaveAs = WordFlag(ini, "Properties", "ClosePrjAfterSaveAs");
  m_bGenerateHashFile = WordFlag(ini, "Properties", "GenerateHashFile");
  // Not read from the file: it is off after every load, and Save does not write it.
  m_bRemovePagesDuringSaveAs = 0;
}

// Results are combined without an early exit, so a key that fails does not stop the later ones
// from being written.
BOOL CAppSettingValues::Save(const CString& ini) const {
  BOOL ok = TRUE;
  ok &= WriteFlag(ini, "Application", "ToolBar", m_bToolBar == 1);
  ok &= WriteFlag(ini, "Application", "StatusBar", m_bStatusBar == 1);
  ok &= WriteFlag(ini, "Application", "SideBar", m_bSideBar == 1);
  ok &= WriteFlag(ini, "Application", "ExpertMode", m_bExpertMode == 1);
  ok &= WriteFlag(ini, "Application", "FrameDrag", m_bFrameDrag == 1);
  ok &= WriteFlag(ini, "Application", "RevertToSelect", m_bRevertToSelect == 1);
  ok &= WriteFlag(ini, "Application", "RestoreWorkSpace", m_bRestoreWorkSpace == 1);
  ok &= WriteFlag(ini, "Application", "RestoreAppDims", m_bRestoreAppDims == 1);
  ok &= WriteFlag(ini, "Application", "DisplayJoins", m_bDisplayJoins == 1);
  ok &= WriteFlag(ini, "Application", "DisplayGroups", m_bDisplayGroups == 1);
  for (int i = 0; i < kReportCount; ++i) ok &= WriteFlag(ini, "Application", kReportKeys[i], m_bDisplayReport[i] == 1);
  ok &= WriteFormatted(ini, "MainWindow", "Top", "%d", m_rcMainWindow.top);
  ok &= WriteFormatted(ini, "MainWindow", "Left", "%d", m_rcMainWindow.left);
  // The inverse of Load: edges are turned back into a size.
  ok &= WriteFormatted(ini, "MainWindow", "Width", "%d", m_rcMainWindow.right - m_rcMainWindow.left);
  ok &= WriteFormatted(ini, "MainWindow", "Height", "%d", m_rcMainWindow.bottom - m_rcMainWindow.top);
  ok &= WriteText(ini, "Folders", "Graphics", m_strGraphicsFolder);
  ok &= WriteText(ini, "Folders", "Projects", m_strProjectsFolder);
  ok &= WriteText(ini, "Folders", "SystemPivra", m_strSystemPivra);
  ok &= WriteText(ini, "Folders", "UserPivra", m_strUserPivra);
  ok &= WriteText(ini, "Folders", "NMCFiles", m_strNmcFiles);
  ok &= WriteText(ini, "Folders", "UMCFiles", m_strUmcFiles);
  ok &= WriteText(ini, "Folders", "IRFiles", m_strIrFiles);
  ok &= WriteText(ini, "TemplateEditor", "LastUsedPagePropComponent", m_strLastPagePropComponent);
  ok &= WriteFormatted(ini, "AutoSave", "Period", "%d", m_nAutoSavePeriod);
  // Here and for the Properties switches any non-zero value is written as True, while the switches
  // above need exactly 1.
  ok &= WriteFlag(ini, "Application", "AutoSave", m_bAutoSave != 0);
  CString text;
  text.Format("%u", static_cast<unsigned>(m_nShowFolders));
  ok &= WriteText(ini, "ShowFolders", "Folders", text);
  text.Format("%u", static_cast<unsigned>(m_nHardBtnWarning));
  ok &= WriteText(ini, "HardBtnWarning", "ApplySettings", text);
  ok &= WriteFormatted(ini, "HBMResizeFlag", "Flag", "%i", m_nHbmResizeFlag);
  ok &= WriteFlag(ini, "Properties", "GenerateCEDFiles", m_bGenerateCedFiles != 0);
  ok &= WriteFlag(ini, "Properties", "ClosePrjAfterSaveAs", m_bClosePrjAfterSaveAs != 0);
  ok &= WriteFlag(ini, "Properties", "GenerateHashFile", m_bGenerateHashFile != 0);
  return ok;
}

CAppSettings::CAppSettings(const CString& iniPath, const CString& programFolder) : m_strIniPath(iniPath) {
  m_values.Load(m_strIniPath, programFolder);
}

// The slot numbers must match those in RestoreDisplaySnapshot.
void CAppSettings::SaveDisplaySnapshot() {
  int* s = m_values.m_snapshot;
  s[0] = m_values.m_bDisplayJoins;
  s[1] = m_values.m_bDisplayGroups;
  for (int i = 0; i < CAppSettingValues::kReportCount; ++i) s[2 + i] = m_values.m_bDisplayReport[i];
  s[9] = m_values.m_bAutoSave;
  s[10] = m_values.m_bPackagePrj;
  s[11] = m_values.m_bIncludeQvz;
}

// Needs an earlier SaveDisplaySnapshot. The snapshot is not used up, so it can be restored again.
void CAppSettings::RestoreDisplaySnapshot() {
  const int* s = m_values.m_snapshot;
  m_values.m_bDisplayJoins = s[0];
  m_values.m_bDisplayGroups = s[1];
  for (int i = 0; i < CAppSettingValues::kReportCount; ++i) m_values.m_bDisplayReport[i] = s[2 + i];
  m_values.m_bAutoSave = s[9];
  m_values.m_bPackagePrj = s[10];
  m_values.m_bIncludeQvz = s[11];
}

// ---- The object defaults of the current panel type --------------------------------------

int CAppSettings::ObjectDefaults(CDrawObj* object, bool write) {
  char database[80] = {};
  // A non-zero result from the panel library ends the call with 0 before any file is touched.
  if (pnlGetPanelDatabaseName(database, sizeof(database)) != 0) return 0;
  char panelType[80] = {};
  if (pnlGetCurrentPanelType(panelType, sizeof(panelType)) != 0) return 0;
  // Beside the INI file.
  const int slash = std::max(m_strIniPath.ReverseFind('\\'), m_strIniPath.ReverseFind('/'));
  // Without a separator in the path slash is -1, and the name stands without a folder. For
  // "C:\app\set.ini" slash is 6, and the first 7 characters, "C:\app\", are kept.
  m_strObjectDefaultsPath = m_strIniPath.Left(slash + 1) + database + ".INI";
  if (write) WritePrivateProfileString("PanelType", "Name", panelType, m_strObjectDefaultsPath);
  qv::shell::CPanelObjectIniSettings store(m_strObjectDefaultsPath);
  // The store is a local object, so the member is valid only during the call below and must be
  // cleared before returning.
  m_pObjectStore = &store;
  const int result = write ? store.WriteDefaults(object) : store.ReadDefaults(object);
  m_pObjectStore = nullptr;
  return result;
}

int CAppSettings::ReadObjectDefaults(CDrawObj* object) { return ObjectDefaults(object, false); }

int CAppSettings::WriteObjectDefaults(CDrawObj* object) { return ObjectDefaults(object, true); }
