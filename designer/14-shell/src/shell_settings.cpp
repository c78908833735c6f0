// Settings of the application object: the settings record, the single-key
// accessors of the application INI file and the small settings and
// utilities other parts of the program ask for.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "qvcore/codec.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvdocument/prjsettings.h"
#include "qvgdi/gdi.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/panelscope.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/installpaths.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kinddraw.h"
#include "qvshell/shell.h"

using qv::shell::ReadIniText;

namespace {

// Takes the file first, as ReadIniText does, while the profile call wants it last; the setters
// below go through here so that their calls read like the getters'.
void WriteIni(const CString& ini, const char* section, const char* key, const CString& value) {
  WritePrivateProfileString(section, key, value, ini);
}

// The value is written as unsigned, so -1 would be stored as 4294967295. SetGraphicsTypeIndex
// formats its own text with %d, which keeps a sign.
void WriteUnsigned(const CString& ini, const char* section, const char* key, int value) {
  CString text;
  text.Format("%u", static_cast<unsigned>(value));
  WriteIni(ini, section, key, text);
}

}  // namespace

// ---- The settings record ------------------------------------------------------------

CString CQuorvelShell::GetIniFilePath() const {
  // Usable before CreateSettings has run: until the settings record exists the application
  // object's path answers. CreateSettings gives both the same path, so the two sources agree
  // afterwards.
  return m_pSettings ? m_pSettings->GetIniFilePath() : m_app.GetIniFilePath();
}

// Without project settings the grid counts as hidden.
bool CQuorvelShell::GetDefaultShowGrid() const {
  return m_pProjectSettings && m_pProjectSettings->GetData().m_bGridVisible != 0;
}

CSize CQuorvelShell::GetDefaultPageSize() const {
  // Declared ahead of the reference below, which may bind to it: the default-built record must
  // live until the size has been copied out.
  const CPrjData defaults;
  const CPrjData& data = m_pProjectSettings ? m_pProjectSettings->GetData() : defaults;
  return CSize(data.m_nPageWidth, data.m_nPageHeight);
}

// Builds both settings objects on one INI path, then copies a few values into members of the
// shell. Those members are copies: a later change to the record does not reach them.
BOOL CQuorvelShell::CreateSettings(const CString& iniPath) {
  const CString program = qv::shell::GetDataFolder();
  // The slash is added only to a folder that has a name; an empty one would otherwise turn into
  // "/", the root of the file system.
  m_pSettings = std::make_unique<CAppSettings>(iniPath, program.IsEmpty() ? CString() : program + "/");
  m_pProjectSettings = std::make_unique<CPrjSettings>(iniPath);
  m_pProjectSettings->Load();
  m_app.SetIniFilePath(iniPath);
  const CAppSettingValues& values = m_pSettings->GetSettingValues();
  m_nShowFolders = values.m_nShowFolders;
  m_nHbmResizeFlag = values.m_nHbmResizeFlag;
  m_nHardBtnWarning = values.m_nHardBtnWarning;
  // Gives SaveMainWindowState a rectangle to keep even when the window is never seen in its normal
  // state during the run.
  m_rcMainWindow = values.m_rcMainWindow;
  // The views show join numbers and group marks as the settings say; the
  // Display commands switch them while the program runs.
  qv::objects::SetDisplayMarks(m_app, values.m_bDisplayJoins == 1, values.m_bDisplayGroups == 1);
  // The objects find the program's own pictures (the dynamic-graphic
  // placeholder among them) in its graphics folder.
  qv::objects::SetProgramGraphicsFolder(GetProgramGraphicsFolder());
  return TRUE;
}

// ---- The main window's place -----------------------------------------------------------

CRect CQuorvelShell::GetMainWindowStartRect(const CRect& workArea, BOOL& maximized) const {
  // Set first, so that the default placement below leaves the caller with a window that is not
  // maximized.
  maximized = FALSE;
  // Remembered only once a rectangle was kept: at the first start the
  // settings' stand-in (640 x 480 at the screen's corner) is no place the
  // user chose, and the window opens at its default size, centred.
  const bool remembered = m_pSettings && m_pSettings->GetSettingValues().m_bRestoreAppDims &&
                          !ReadIniText(GetIniFilePath(), "MainWindow", "Width", "", 80).IsEmpty();
  CRect rect;
  if (remembered) {
    rect = m_pSettings->GetSettingValues().m_rcMainWindow;
    // The rectangle and the maximized state are independent: a maximized window still gets its
    // normal rectangle, to return to when it is restored. Only the first letter of the state
    // counts.
    const CString state = ReadIniText(GetIniFilePath(), "MainWindow", "Maximized", "False", 80);
    maximized = !state.IsEmpty() && (state[0] == 'T' || state[0] == 't');
  } else {
    rect = CRect(0, 0, kDefaultMainWidth, kDefaultMainHeight);
    // Half of the spare room goes before the window. With a work area starting at 100 and 1000
    // wide, a window 800 wide starts at 100 + (1000 - 800) / 2 = 200.
    rect.OffsetRect(workArea.left + (workArea.Width() - rect.Width()) / 2,
                    workArea.top + (workArea.Height() - rect.Height()) / 2);
  }
  // No larger than the work area, and inside it.
  if (rect.Width() > workArea.Width()) rect.right = rect.left + workArea.Width();
  if (rect.Height() > workArea.Height()) rect.bottom = rect.top + workArea.Height();
  // The moves rely on the size having been cut first; then pulling in one edge cannot push the
  // opposite one out. In a work area from 0 to 1000, a window from 900 to 1700 moves by -700 to
  // 200..1000, and one from -50 to 750 moves by 50 to 0..800.
  if (rect.right > workArea.right) rect.OffsetRect(workArea.right - rect.right, 0);
  if (rect.bottom > workArea.bottom) rect.OffsetRect(0, workArea.bottom - rect.bottom);
  if (rect.left < workArea.left) rect.OffsetRect(workArea.left - rect.left, 0);
  if (rect.top < workArea.top) rect.OffsetRect(0, workArea.top - rect.top);
  return rect;
}

// The rectangle is taken over only in the normal state. That of a maximized or minimized window
// would overwrite the place to which the window must return.
void CQuorvelShell::NoteMainWindowPlace(const CRect& rect, BOOL maximized, BOOL minimized) {
  m_bMaximized = maximized;
  m_bMinimized = minimized;
  if (!maximized && !minimized && !rect.IsRectEmpty()) m_rcMainWindow = rect;
}

// A window closed while minimized writes nothing, so the INI file keeps the place and state saved
// before.
void CQuorvelShell::SaveMainWindowState() {
  if (m_bMinimized || !m_pSettings) return;
  m_pSettings->SetMainWindowRect(m_rcMainWindow);
  WritePrivateProfileString("MainWindow", "Minimized", "False", GetIniFilePath());
  // GetMainWindowStartRect tests the first letter of this text, so the value must go on starting
  // with T when the window is maximized.
  WritePrivateProfileString("MainWindow", "Maximized", m_bMaximized ? "True" : "False", GetIniFilePath());
}

// ---- Single keys ----------------------------------------------------------------------

CString CQuorvelShell::GetGraphicsFolderSetting() {
  return ReadIniText(GetIniFilePath(), "Folders", "Graphics", "", 260);
}

// This folder is also held in the settings record, so both are changed together. The sound, SWF
// and DSP folders below are written to the INI file alone.
void CQuorvelShell::SetGraphicsFolderSetting(const CString& folder) {
  WriteIni(GetIniFilePath(), "Folders", "Graphics", folder);
  if (m_pSettings) m_pSettings->GetSettingValues().m_strGraphicsFolder = folder;
}

CString CQuorvelShell::GetSoundFolderSetting() { return ReadIniText(GetIniFilePath(), "Folders", "Sound", "", 260); }
void CQuorvelShell::SetSoundFolderSetting(const CString& folder) {
  WriteIni(GetIniFilePath(), "Folders", "Sound", folder);
}
CString CQuorvelShell::GetSwfFolderSetting() { return ReadIniText(GetIniFilePath(), "Folders", "Swf", "", 260); }
void CQuorvelShell::SetSwfFolderSetting(const CString& folder) { WriteIni(GetIniFilePath(), "Folders", "Swf", folder); }
CString CQuorvelShell::GetDspFolderSetting() { return ReadIniText(GetIniFilePath(), "Folders", "DspDsx", "", 260); }
void CQuorvelShell::SetDspFolderSetting(const CString& folder) {
  WriteIni(GetIniFilePath(), "Folders", "DspDsx", folder);
}

CString CQuorvelShell::GetProjectsFolderSetting() {
  // Reads the same key as GetProjectFolder but falls back to the drive root, which suits a place
  // to start browsing. GetProjectFolder falls back to empty text, which lets its caller see that
  // no folder is set.
  return ReadIniText(GetIniFilePath(), "Folders", "Projects", qv::shell::DefaultDriveRoot(), 260);
}

CString CQuorvelShell::GetProjectFolder() { return ReadIniText(GetIniFilePath(), "Folders", "Projects", "", 280); }

int CQuorvelShell::GetAutoSavePeriod() {
  const CString text = ReadIniText(GetIniFilePath(), "AutoSave", "Period", "0", 80);
  // Text that does not start with a number gives 0, the same as a missing key.
  return text.IsEmpty() ? 0 : std::atoi(text);
}

int CQuorvelShell::GetPagePropsLastIndex() {
  return std::atoi(ReadIniText(GetIniFilePath(), "PageProps", "LastIndex", "0", 12));
}
void CQuorvelShell::SetPagePropsLastIndex(int index) {
  WriteUnsigned(GetIniFilePath(), "PageProps", "LastIndex", index);
}

// The names double as INI keys for the dialog indexes below, so changing a spelling loses the
// values users have stored. Ids that share a name share the stored value: after
// SetObjectDlgIndex(20, 3), GetObjectDlgIndex(1) also gives 3, since both are "Button".
CString CQuorvelShell::GetObjectKindName(int classId) {
  switch (classId) {
    case 0: return "Invalid";
    case 1:
    case 20: return "Button";
    case 2: return "Border";
    case 3: return "PolyLine";
    case 4: return "Line";
    case 5: return "Text";
    case 6:
    case 18: return "Gauge";
    case 7:
    case 17: return "Slider";
    case 8:
    case 19: return "Image";
    case 9: return "OleObject";
    case 10: return "Subpage Reference";
    case 11: return "Legend";
    case 12: return "Digital Gauge";
    case 13: return "Clock";
    case 14: return "Timer";
    case 15: return "Date";
    case 16: return "Percent";
    case 21: return "TouchPanel Page";
    case 22: return "TouchPanel SubPanel";
    case 23: return "Video Window";
    case 24: return "RGB Video Window";
    case 25: return "Animated Object";
    case 26: return "Sound";
    case 27: return "Hex Gauge";
    case 30: return "Embeded App";
    case 32: return "Battery";
    case 33: return "RF Indicator";
    case 34: return "Widget Object";
    case 35: return "Pivra Object";
    case 36: return "Scroll List";
    case 39: return "List";
    // Ids without a case, such as 28, 29 or 31, have no name.
    default: return CString();
  }
}

// This index, the dialog index and the property index use the same key names in three different
// sections, so they do not disturb each other.
int CQuorvelShell::GetObjectGraphicDlgIndex(int classId) {
  return std::atoi(ReadIniText(GetIniFilePath(), "ObjectGraphicDlgIndex", GetObjectKindName(classId), "0", 12));
}
void CQuorvelShell::SetObjectGraphicDlgIndex(int classId, int index) {
  WriteUnsigned(GetIniFilePath(), "ObjectGraphicDlgIndex", GetObjectKindName(classId), index);
}
int CQuorvelShell::GetObjectDlgIndex(int classId) {
  return std::atoi(ReadIniText(GetIniFilePath(), "ObjectDlgIndex", GetObjectKindName(classId), "0", 12));
}
void CQuorvelShell::SetObjectDlgIndex(int classId, int index) {
  WriteUnsigned(GetIniFilePath(), "ObjectDlgIndex", GetObjectKindName(classId), index);
}
int CQuorvelShell::GetObjectPropIndex(int classId) {
  return std::atoi(ReadIniText(GetIniFilePath(), "ObjectPropIndex", GetObjectKindName(classId), "0", 12));
}
void CQuorvelShell::SetObjectPropIndex(int classId, int index) {
  WriteUnsigned(GetIniFilePath(), "ObjectPropIndex", GetObjectKindName(classId), index);
}

CString CQuorvelShell::GetCompilerPath() {
  return ReadIniText(GetIniFilePath(), "vexlc", "compiler", qv::shell::DefaultDriveRoot(), 280);
}
CString CQuorvelShell::GetCompilerWarning() { return ReadIniText(GetIniFilePath(), "vexlc", "warnlevel", "OK", 80); }
CString CQuorvelShell::GetTemplateFolder() {
  return ReadIniText(GetIniFilePath(), "Tactiro Templates", "FolderName", "", 280);
}

// A missing key counts as on. The test looks at the first letter only, which both words written by
// SetCompileOption satisfy.
BOOL CQuorvelShell::GetCompileOption() {
  return qv::shell::IsFirstLetterTrue(ReadIniText(GetIniFilePath(), "Compile", "CompileOption", "True", 80));
}
void CQuorvelShell::SetCompileOption(BOOL on) {
  WriteIni(GetIniFilePath(), "Compile", "CompileOption", on ? "True" : "False");
}

BOOL CQuorvelShell::ReadServerLogging() {
  const CString value = ReadIniText(GetIniFilePath(), "Application", "ServerLogging", "False", 80);
  // Stricter than the first-letter test used for other switches: the value must be the whole word
  // "True", in either case, or "1".
  m_bDebugLog = value.CompareNoCase("True") == 0 || value.CompareNoCase("1") == 0;
  return m_bDebugLog;
}

// ---- Small settings and utilities ---------------------------------------------------------

void CQuorvelShell::ShowPngWarning(const CString& path) {
  if (m_app.IsWizardMode() || path.IsEmpty()) return;
  const int dot = path.ReverseFind('.');
  // Four characters from the last dot are compared without regard to case, so PICTURE.PNG is taken
  // as well.
  if (dot < 0 || path.Mid(dot, 4).CompareNoCase(".png") != 0) return;
  // The warning is for panels without PNG support, and only while the user has not turned it off
  // and no template is being opened.
  if (pnlIsSupportPNGFormat() || m_bPngWarningSuppressed || !m_bPngWarningShown || IsOpeningTemplate()) return;
  if (!m_pngWarningPresenter || IsUnattended()) return;
  // The presenter's answer goes to flag 0, which is held in memory and not written to the INI
  // file.
  SetPngWarningFlag(m_pngWarningPresenter(path) ? 1 : 0, 0);
}

// Flag 0 is mirrored in the application object; flag 1 is stored in the INI file. Other values of
// which change nothing.
void CQuorvelShell::SetPngWarningFlag(int value, int which) {
  if (which == 0) {
    m_bPngWarningSuppressed = value;
    m_app.m_bPngWarningSuppressed = value;
  } else if (which == 1) {
    m_bPngWarningShown = value;
    // The stored number has the sense of the member, not of the key's name: start-up reads it back
    // into m_bPngWarningShown with 1 as the default, and ShowPngWarning stays silent when it is 0.
    WriteUnsigned(GetIniFilePath(), "PNGWarning", "HideDialog", value);
  }
}

BOOL CQuorvelShell::IsDirectUploadModel(const CString& model) {
  return !model.IsEmpty() && pnlIsDirectUploadModel(model) ? TRUE : FALSE;
}

int CQuorvelShell::ReadGenerateCedFiles() {
  const int on =
      qv::shell::IsFirstLetterTrue(ReadIniText(GetIniFilePath(), "Properties", "GenerateCEDFiles", "True", 32));
  // The record is refreshed with the value just read, so code that uses the record sees what the
  // file says now.
  if (m_pSettings) m_pSettings->GetSettingValues().m_bGenerateCedFiles = on;
  return on;
}

int CQuorvelShell::ReadClosePrjAfterSaveAs() {
  const int on =
      qv::shell::IsFirstLetterTrue(ReadIniText(GetIniFilePath(), "Properties", "ClosePrjAfterSaveAs", "True", 32));
  if (m_pSettings) m_pSettings->GetSettingValues().m_bClosePrjAfterSaveAs = on;
  return on;
}

// Start-up calls this with 7 on every run, so a chosen index does not outlast the run in which it
// was set.
void CQuorvelShell::SetGraphicsTypeIndex(int index) {
  CString text;
  text.Format("%d", index);
  WriteIni(GetIniFilePath(), "Graphics", "TypeIndex", text);
}

int CQuorvelShell::GetGraphicsTypeIndex() {
  return static_cast<int>(GetPrivateProfileInt("Graphics", "TypeIndex", 7, GetIniFilePath()));
}

void CQuorvelShell::SetLastGraphicsDir(const CString& path) {
  // An empty path keeps the folder remembered so far.
  if (path.IsEmpty()) return;
  WriteIni(GetIniFilePath(), "Folders", "LastGraphicsDirSelected", CPathName(path).GetDirectory());
}

CString CQuorvelShell::GetLastGraphicsDir() {
  const CString folder = ReadIniText(GetIniFilePath(), "Folders", "LastGraphicsDirSelected", "", 260);
  return folder.IsEmpty() ? GetGraphicsFolderSetting() : folder;
}

BOOL CQuorvelShell::IsFontInstalled(const CString& description) {
  const int bracket = description.Find('(');
  // Only the text before the bracket is the face name: "Sans(12)" is looked up as "Sans".
  const CString face = bracket >= 0 ? description.Left(bracket) : description;
  if (face.IsEmpty()) return FALSE;
  const std::string wanted = qv::AnsiToUtf8(face.view());
  // A face also counts as installed when the family that the drawing layer maps it to is present,
  // even if no family has the face's own name.
  const std::string standIn = qv::gdi::FamilyForFaceName(face.GetString(), face.GetLength());
  for (const std::string& family : qv::gdi::ListFontFamilies()) {
    if (family.empty()) continue;
    if (qv::CompareNoCase(family, wanted) == 0 || qv::CompareNoCase(family, standIn) == 0) return TRUE;
  }
  return FALSE;
}

void CQuorvelShell::SetHardBtnWarning(int value) {
  m_nHardBtnWarning = value;
  WriteUnsigned(GetIniFilePath(), "HardBtnWarning", "ApplySettings", value);
}

// ---- Shell commands -----------------------------------------------------------------------

void CQuorvelShell::OnObjectDisplayOption() {
  const CString ini = GetIniFilePath();
  // The switch turns over the stored value, not the member. A stored 1 gives FALSE and writes "0";
  // a stored 0 gives TRUE and writes "1". Other nonzero values count as 1.
  const int old = static_cast<int>(GetPrivateProfileInt("ObjDisplay", "Morvisk", 1, ini));
  m_bObjDisplay = old == 0;
  WriteIni(ini, "ObjDisplay", "Morvisk", old != 0 ? "0" : "1");
}

CString CQuorvelShell::BrowseForFolder(const CString& title, const CString& initialFolder) {
  // The chooser must be set before this is called. CheckDeviceDatabase takes empty text to mean
  // that no folder was chosen.
  return m_folderChooser->Choose(title, initialFolder);
}

// Points the settings at the defaults file of the current panel database, then reads the object's
// defaults from it. The result is 0 when the database name or the settings are missing, and 1 when
// the object's kind has no defaults to read.
int CQuorvelShell::ApplyObjectDefaults(CDrawObj* object, const CObjectProject* project) {
  // The database and the defaults read are those of the project's panel.
  const qv::CurrentPanelScope panel(project ? project->GetPanelType() : CString());
  char database[80] = {};
  if (pnlGetPanelDatabaseName(database, sizeof(database)) != 0 || !m_pSettings) return 0;
  const CString ini = m_pSettings->GetIniFilePath();
  // Either kind of slash may separate the folders, and the later one wins. For
  // "/etc/qv/quorvel.ini" it is at 7, so Left(8) keeps "/etc/qv/". With no slash the result is -1,
  // Left(0) is empty and the file name stands alone.
  const int slash = std::max(ini.ReverseFind('\\'), ini.ReverseFind('/'));
  // Set before the kind is checked, so the path follows the panel even when the object is null or
  // its kind is not listed.
  m_pSettings->SetObjectDefaultsPath(ini.Left(slash + 1) + database + ".INI");
  static constexpr int kKinds[] = {1,  2,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16,
                                   17, 18, 19, 20, 23, 24, 25, 27, 32, 33, 35, 36, 39};
  // A null object gets 0, which is not in the list, so the function returns before the pointer is
  // handed on.
  const int classId = object ? object->GetClassID() : 0;
  if (std::find(std::begin(kKinds), std::end(kKinds), classId) == std::end(kKinds)) return 1;
  return m_pSettings->ReadObjectDefaults(object);
}
