/*
 * Holds the logic behind the project and page dialogs: it checks what was typed, reports refusals
 * and keeps the results for the caller. The new-project and save-as models share the panel choice,
 * where a panel type fills the device list, a device and an orientation give a page size, and
 * TakeChoice freezes that size for HandChoiceTo to pass to the program. The page-name and rename
 * models check on two levels: each change of the text switches OK on or off, and Accept makes the
 * checks that may rewrite or refuse the name. Bracketed folder prefixes in page names are put into
 * one form by NormaliseBrackets, which both of them use.
 */
#include "qvwinmodels/projectdialogs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/pathname.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvmodel/designerasks.h"

namespace qv::windows {

namespace {

// The blanks in the displayed character set only space it out for the message. They are skipped
// here, otherwise every name with a blank in it would be refused.
bool Contains(const CString& text, const char* display) {
  for (const char* c = display; *c; ++c)
    if (*c != ' ' && text.Find(*c) >= 0) return true;
  return false;
}

// The error code overload keeps the file system from throwing; a path that can't be examined
// counts as not there.
bool FileExists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::exists(qv::NativePath(path), ec);
}

bool IsFolder(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::is_directory(qv::NativePath(path), ec);
}

CString TrimRight(CString text) {
  text.TrimRight();
  return text;
}

CString Formatted(const char* format, const CString& value) {
  CString text;
  text.Format(format, value.GetString());
  return text;
}

// The folder part of a path (without its last separator); empty without
// one.
bool SamePath(const CString& a, const CString& b) {
  // Both sides are made absolute first, so a relative and a full spelling of one file can match.
  // Where that fails, the path is compared as given.
  const CString x = qv::AbsolutePath(a).value_or(a), y = qv::AbsolutePath(b).value_or(b);
  return qv::NativePath(x) == qv::NativePath(y);
}

bool EndsWithNoCase(const CString& text, const char* tail) {
  const CString end(tail);
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

}  // namespace

// ---- Name rules ---------------------------------------------------------------------------

namespace names {

CString PageCharactersMessage() {
  return CString("A page name cannot contain any of the following characters:\n\n\t\t") + kPageNameCharacters;
}
bool HasPageNameCharacter(const CString& name) { return Contains(name, kPageNameCharacters); }

// True means the caller may write: either nothing is at the path or the designer answered Yes. The
// question comes up only for an existing file.
bool ConfirmOverwrite(const CString& path) {
  if (!FileExists(path)) return true;
  return AppMessageBox("The project file " + path + " already exists. Overwrite ?", MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

// Square brackets are kept only as leading folder groups, separated by one blank. "[A][B] x"
// becomes "[A] [B] x"; "Pump [2]" doesn't start with a bracket and becomes "Pump (2)"; in "[A] B
// [C]" the scan passes "[A]", meets B and turns the later pair round, giving "[A] B (C)". The flag
// reports only brackets turned into parentheses, not changed spacing, so callers can take over a
// mere spacing change without telling the designer.
CString NormaliseBrackets(const CString& input, bool* converted) {
  CString name = input;
  name.Replace("]  ", "] ");
  name.Replace("][", "] [");
  bool changed = false;
  // Replaces one character by another, so the length n taken below stays right.
  auto convertFrom = [&](int from) {
    for (int i = from; i < name.GetLength(); ++i) {
      if (name[i] == '[') {
        name.SetAt(i, '(');
        changed = true;
      } else if (name[i] == ']') {
        name.SetAt(i, ')');
        changed = true;
      }
    }
  };
  const int n = name.GetLength();
  if (n > 0 && name[0] != '[') {
    convertFrom(0);
  } else if (n > 0) {
    int i = 0;
    while (i < n) {
      const int close = name.Find(']', i);
      if (close >= 0) i = close + 1;
      while (i < n && name[i] == ' ') ++i;
      if (i >= n) break;
      // Another group follows: stepping past its opening bracket lets the next round look for its
      // closing one.
      if (name[i] == '[') {
        ++i;
        continue;
      }
      int stray = -1;
      for (int k = i; k < n; ++k)
        if (name[k] == '[' || name[k] == ']') {
          stray = k;
          break;
        }
      if (stray >= 0) convertFrom(stray);
      break;
    }
  }
  if (converted) *converted = changed;
  return name;
}

// Shows the message itself, so a caller only has to stop. The text is looked for anywhere in the
// full name, folders included, and case counts.
bool IsPageGroupsName(const CString& fullName) {
  if (pnlGetPageGroupType("") == 0 || fullName.Find("Page Groups") < 0) return false;
  AppMessageBox(kPageGroupsReserved, MB_OK | MB_ICONINFORMATION);
  return true;
}

}  // namespace names

// ---- Device entries and the panel choice ----------------------------------------------------

std::optional<DeviceEntry> ParseDeviceEntry(const CString& text) {
  // Reads "name|WIDTHxHEIGHT|reserved", the last part optional. "Tablet|800x480|40" gives width
  // 800, height 480 and reserved height 40; the alternative size is the same pair swapped, 480 by
  // 800. Text without the bar or the x gives no entry, and FillDevices leaves it out.
  const int bar = text.Find('|');
  if (bar < 0) return std::nullopt;
  DeviceEntry entry;
  entry.name = text.Left(bar);
  CString rest = text.Mid(bar + 1);
  const int x = rest.Find('x');
  if (x < 0) return std::nullopt;
  entry.width = std::atoi(rest.Left(x));
  CString after = rest.Mid(x + 1);
  // The rest may still hold "|40"; atoi stops at the bar.
  entry.height = std::atoi(after);
  if (const int second = after.Find('|'); second >= 0) entry.reservedHeight = std::atoi(after.Mid(second + 1));
  entry.altWidth = entry.height;
  entry.altHeight = entry.width;
  return entry;
}

CString CPanelChoiceModel::GetSelectedPanelType() const {
  if (m_panelSelection < 0 || static_cast<size_t>(m_panelSelection) >= m_panelTypes.size()) return CString();
  return m_panelTypes[static_cast<size_t>(m_panelSelection)];
}

// Lists the panel types the library marks for showing and whose required version this program
// reaches. The selection is dropped and the list sorted at the end, so an index is only meaningful
// once SelectPanelByPrefix has run afterwards. The source name and line serve only the error text.
void CPanelChoiceModel::FillPanelTypes(const char* errorSource, int errorLine) {
  m_panelTypes.clear();
  m_panelSelection = -1;
  const int version = CVersionInfo().GetFileVersionNumber();
  char buffer[260] = {};
  if (pnlGetFirstPanelType(buffer, sizeof buffer) != PNL_OK) return;
  while (buffer[0]) {
    const CString name(buffer);
    if (pnlGetShowInTargetListForPanel(name) && pnlGetTargetAppVersion(name) <= version) m_panelTypes.push_back(name);
    // Cleared before each call, so a name left from the last round can't be taken for a new one,
    // and an empty buffer ends the loop.
    std::fill(std::begin(buffer), std::end(buffer), 0);
    if (const int error = pnlGetNextPanelType(buffer, sizeof buffer); error != PNL_OK) {
      // The normal end of the list, with nothing in the buffer, stays quiet; other results are
      // reported. The names gathered so far are kept either way.
      if (buffer[0] || error != PNL_ERR_END_OF_LIST) {
        CString text;
        text.Format("NVPANEL, %s, line %d, error %d: the panel types could not be listed.", errorSource, errorLine,
                    error);
        Report(text, MB_OK | MB_ICONERROR);
      }
      break;
    }
  }
  std::sort(m_panelTypes.begin(), m_panelTypes.end(),
            [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

// Falls back to the first panel type when nothing matches, and to -1 only for an empty list. An
// empty prefix matches the first entry.
void CPanelChoiceModel::SelectPanelByPrefix(const CString& prefix) {
  m_panelSelection = m_panelTypes.empty() ? -1 : 0;
  for (size_t i = 0; i < m_panelTypes.size(); ++i)
    if (m_panelTypes[i].Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
      m_panelSelection = static_cast<int>(i);
      break;
    }
}

void CPanelChoiceModel::FillDescription() {
  char buffer[500] = {};
  const CString panel = GetSelectedPanelType();
  if (!panel.IsEmpty() && pnlGetDescriptionForPanel(buffer, sizeof buffer, panel))
    m_description = buffer;
  else
    m_description.Empty();
}

// Needs the panel selection to be set. A panel type without page sizes shows no device list: its
// own name becomes the device name and the choice can be accepted at once. Entries are read
// afresh, so a resolution that ApplyResolution wrote into one is lost here.
void CPanelChoiceModel::FillDevices(bool resetPortrait) {
  m_entries.clear();
  m_deviceIndex = m_panelSelection;
  if (m_panelSelection < 0) return;
  const CString panel = GetSelectedPanelType();
  char buffer[100] = {};
  if (!pnlGetFirstAndroidPageSize(buffer, sizeof buffer, panel)) {
    m_deviceListShown = false;
    m_deviceName = panel;
    m_acceptEnabled = true;
    m_sizeLabel.Empty();
    return;
  }
  if (std::optional<DeviceEntry> entry = ParseDeviceEntry(CString(buffer))) m_entries.push_back(*entry);
  // The call above delivered the first size, so the index starts at 1.
  for (int k = 1;; ++k) {
    std::fill(std::begin(buffer), std::end(buffer), 0);
    if (!pnlGetNextAndroidPageSize(buffer, sizeof buffer, k, panel)) break;
    if (std::optional<DeviceEntry> entry = ParseDeviceEntry(CString(buffer))) m_entries.push_back(*entry);
  }
  m_deviceIndex = 0;
  // The entry named by the device name: the box's prefix search begins at
  // the second entry and takes the first last.
  for (size_t n = 0; n < m_entries.size(); ++n) {
    const size_t i = (n + 1) % m_entries.size();
    // An empty device name would match each entry as a prefix, hence the test; the first entry
    // then stays selected.
    if (!m_deviceName.IsEmpty() && m_entries[i].name.Left(m_deviceName.GetLength()).CompareNoCase(m_deviceName) == 0) {
      m_deviceIndex = static_cast<int>(i);
      break;
    }
  }
  m_deviceListShown = !m_entries.empty();
  if (resetPortrait) m_portrait = true;
  if (m_deviceListShown) ShowOrientation(m_deviceIndex);
  m_acceptEnabled = true;
}

// The base uses one text for each case; CPrjSaveAsModel chooses between two by the same flags.
const char* CPanelChoiceModel::SizeFormat(bool, bool) const { return "W:%d x H:%d"; }

// The program gets the name as soon as a device is chosen, not only on acceptance.
void CPanelChoiceModel::NameDevice(const CString& name) {
  m_namedDevice = name;
  Program().m_strDeviceName = name;
}

// Works the size out again from the selected entry, so orientation changes made since then count.
// For a device of 480 by 800 with 40 reserved, landscape gives 800 by 440. Without a device list
// the choice stays empty and no custom size is passed on.
void CPanelChoiceModel::TakeChoice() {
  m_choice = ProjectChoice();
  if (!m_deviceListShown) return;
  // While disarmed, SelectDevice skips ShowOrientation, which would set the orientation from the
  // device's name and undo the one chosen with SetPortrait.
  m_armed = false;
  SelectDevice(m_deviceIndex);
  m_choice.customSize = true;
  m_choice.width = m_width;
  m_choice.height = m_height;
  m_choice.deviceName = m_deviceName;
  m_armed = true;
}

// The flag is written in both cases, so an empty choice withdraws an earlier one. Width, height
// and name are left alone then, since they are set only together with the flag.
void CPanelChoiceModel::HandChoiceTo(CQuorvelApp& program) const {
  program.m_bPendingCustomSize = m_choice.customSize ? TRUE : FALSE;
  if (!m_choice.customSize) return;
  program.m_nPendingWidth = m_choice.width;
  program.m_nPendingHeight = m_choice.height;
  program.m_strDeviceName = m_choice.deviceName;
}

// For a device that isn't custom the name alone sets the orientation here, replacing the previous
// one. The label takes the reserved height off whichever side is upright: 768 by 1024 with 20
// reserved reads 768 by 1004 in portrait and 1024 by 748 in landscape.
void CPanelChoiceModel::ShowOrientation(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
  const DeviceEntry& e = m_entries[static_cast<size_t>(index)];
  CString lower = e.name;
  lower.MakeLower();
  const bool custom = lower.Find("custom") >= 0;
  if (!custom) m_portrait = lower.Find("ipad") < 0;
  if (m_portrait || custom)
    m_sizeLabel.Format(SizeFormat(custom, false), e.width, e.height - e.reservedHeight);
  else
    m_sizeLabel.Format(SizeFormat(custom, false), e.height, e.width - e.reservedHeight);
}

void CPanelChoiceModel::SelectDevice(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
  m_deviceIndex = index;
  if (m_armed) ShowOrientation(index);
  const DeviceEntry& e = m_entries[static_cast<size_t>(index)];
  m_deviceName = e.name;
  NameDevice(e.name);
  // A custom size is chosen in the device list (the resolution list);
  // until then Create waits for it.
  m_acceptEnabled = e.name != "Custom";
  m_reservedHeight = e.reservedHeight;
  if (m_portrait) {
    m_width = e.width;
    m_height = e.height - e.reservedHeight;
  } else if (e.name == "Custom") {
    // A custom entry already holds its sides in the chosen orientation, as ApplyResolution stored
    // them, so they are not swapped.
    m_width = e.width;
    m_height = e.height;
  } else {
    m_width = e.height;
    m_height = e.width - e.reservedHeight;
  }
}

// Changes the orientation and the label, not m_width and m_height; TakeChoice has them computed
// again through SelectDevice.
void CPanelChoiceModel::SetPortrait(bool portrait) {
  if (m_deviceIndex < 0 || static_cast<size_t>(m_deviceIndex) >= m_entries.size()) return;
  m_portrait = portrait;
  const DeviceEntry& e = m_entries[static_cast<size_t>(m_deviceIndex)];
  if (e.name == "Custom") {
    // Shows whichever of the entry's two sizes fits the orientation. With 480 by 800 and the
    // alternative 800 by 480, landscape shows the alternative; if neither fits, as with two
    // squares, the label is emptied.
    const bool primaryFits = portrait ? e.width < e.height : e.height < e.width;
    const bool altFits = portrait ? e.altWidth < e.altHeight : e.altHeight < e.altWidth;
    if (primaryFits)
      m_sizeLabel.Format(SizeFormat(true, true), e.width, e.height);
    else if (altFits)
      m_sizeLabel.Format(SizeFormat(true, true), e.altWidth, e.altHeight);
    else
      m_sizeLabel.Empty();
  } else if (portrait) {
    m_sizeLabel.Format(SizeFormat(false, true), e.width, e.height - e.reservedHeight);
  } else {
    m_sizeLabel.Format(SizeFormat(false, true), e.height, e.width - e.reservedHeight);
  }
}

// Any name that holds the word counts, in any case, while SelectDevice makes Create wait only for
// the exact name "Custom".
bool CPanelChoiceModel::IsCustomDevice() const {
  if (!m_deviceListShown || m_deviceIndex < 0 || static_cast<size_t>(m_deviceIndex) >= m_entries.size()) return false;
  CString lower = m_entries[static_cast<size_t>(m_deviceIndex)].name;
  lower.MakeLower();
  return lower.Find("custom") >= 0;
}

// Fields 1 and 2 are the portrait size, 3 and 4 the landscape size, 5 the height of a bar taken
// off both heights. With 1080, 1920, 1920, 1080 and a bar of 48, landscape stores 1920 by 1032 and
// keeps 1080 by 1872 as the alternative. The selected entry itself is rewritten, so later steps
// work with the new size.
void CPanelChoiceModel::ApplyResolution(const std::array<CString, 8>& fields, bool portrait) {
  m_deviceLabel.Format("%s (%s)", fields[0].GetString(), fields[6].GetString());
  m_portrait = portrait;
  m_reservedHeight = 0;
  if (m_deviceIndex < 0 || static_cast<size_t>(m_deviceIndex) >= m_entries.size()) return;
  DeviceEntry& e = m_entries[static_cast<size_t>(m_deviceIndex)];
  m_deviceName = e.name;
  const int bar = std::atoi(fields[5].GetString());
  const int pw = std::atoi(fields[1].GetString()), ph = std::atoi(fields[2].GetString()) - bar;
  const int lw = std::atoi(fields[3].GetString()), lh = std::atoi(fields[4].GetString()) - bar;
  e.width = portrait ? pw : lw;
  e.height = portrait ? ph : lh;
  e.altWidth = portrait ? lw : pw;
  e.altHeight = portrait ? lh : ph;
  // The bar is already taken off, so a reserved height left here would be subtracted a second
  // time.
  e.reservedHeight = 0;
  m_width = e.width;
  m_height = e.height;
  NameDevice(fields[0]);
  m_acceptEnabled = true;
  m_sizeLabel.Format(SizeFormat(true, false), e.width, e.height);
}

// ---- New project ------------------------------------------------------------------------------

void CNewProjectModel::Open(const CString& iniPath, const CString& folder, const CString& panelType) {
  m_iniPath = iniPath;
  m_folder = folder;
  m_panelType = panelType;
  // Must come before FillDevices, which looks for the entry by this name.
  if (CQuorvelApp& program = Program(); program.m_bImportingQvz) m_deviceName = program.m_strDeviceName;
  FillPanelTypes("NewProjectDlg", 417);
  SelectDefault();
  FillDevices(true);
  FillDescription();
  m_browserWarningPending = true;
}

// A panel type handed to Open wins; the remembered one is used only when m_panelType is empty.
// That is why the browser branches empty it before they call this.
void CNewProjectModel::SelectDefault() {
  const CString remembered = qv::GetProfileText(m_iniPath, "ProjectDefaults", "TargetName", "QV-3500").Left(100);
  if (m_panelType.IsEmpty()) m_panelType = remembered;
  SelectPanelByPrefix(m_panelType);
  m_acceptEnabled = remembered != "Custom";
}

void CNewProjectModel::SelectPanelType(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_panelTypes.size()) return;
  m_panelSelection = index;
  FillDescription();
  FillDevices(true);
  // The first choice of this panel type brings the warning and goes back to the remembered
  // default. The flag is then cleared, so choosing it again goes through.
  if (m_browserWarningPending && GetSelectedPanelType() == "BROWSER") {
    AppMessageBox(kBrowserWarning, MB_OK | MB_ICONINFORMATION);
    m_browserWarningPending = false;
    m_panelType.Empty();
    SelectDefault();
    FillDescription();
    FillDevices(true);
  }
}

std::optional<CString> CNewProjectModel::Accept(const CString& folder, const CString& fileName) {
  // The dialog's opener takes only the path and panel type: the dialog
  // hands its program the size (none until a name is accepted).
  m_choice = ProjectChoice();
  HandChoiceTo(Program());
  m_panelType = GetSelectedPanelType();
  if (m_browserWarningPending && m_panelType == "BROWSER") {
    AppMessageBox(kBrowserWarning, MB_OK);
    m_browserWarningPending = false;
    m_panelType.Empty();
    SelectDefault();
    return std::nullopt;
  }
  const CString name = TrimRight(fileName);
  const CString dir = TrimRight(folder);
  // An empty box is named in the message; what was typed stays.
  if (CString(name).Trim().IsEmpty()) {
    Report(names::kNoNewProjectName, MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  if (CString(dir).Trim().IsEmpty()) {
    Report(names::kNoNewProjectFolder, MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  if (names::HasProjectNameCharacter(name)) {
    AppMessageBox(names::ProjectCharactersMessage(), MB_OK);
    return std::nullopt;
  }
  if (!IsFolder(dir)) {
    AppMessageBox(Formatted(names::kInvalidPath, dir), MB_OK);
    return std::nullopt;
  }
  CString path = qv::JoinPath(dir, name);
  // Only a name without any dot gets the extension: "Line" becomes "Line.qvp", "Line.v2" stays.
  // The length is tested afterwards, so the added characters count.
  if (name.Find('.') < 0) path += ".qvp";
  if (path.GetLength() > CPrjDoc::kMaxPath) {
    AppMessageBox(Formatted(names::kPathTooLong, name), MB_OK);
    return std::nullopt;
  }
  // Asked last, so the designer is not questioned about a path that would be refused anyway.
  if (!names::ConfirmOverwrite(path)) return std::nullopt;
  TakeChoice();
  HandChoiceTo(Program());
  m_path = path;
  m_folder = dir;
  return path;
}

// ---- Save Project As --------------------------------------------------------------------------

const char* CPrjSaveAsModel::SizeFormat(bool custom, bool byButton) const {
  return byButton && custom ? "W:%d x H:%d" : "W:%d X H:%d";
}

void CPrjSaveAsModel::Open(const CString& projectPath, const CString& panelType, bool landscape) {
  m_startingPath = projectPath;
  m_folder = qv::FolderOf(projectPath);
  CString file = CPathName(projectPath).GetFileName();
  // The dialog starts with a project file name, whatever the source was: "Plant.qvt" is offered as
  // "Plant.qvp".
  if (!EndsWithNoCase(file, "qvp")) {
    CPathName named(file);
    named.SetExtension("qvp");
    file = named.GetPath();
  }
  m_fileName = file;
  m_panelToSelect = panelType;
  m_panelType = panelType;
  // Set before FillAll, which asks FillDevices not to reset it. A custom entry keeps this
  // orientation; for other devices ShowOrientation sets it from the name.
  m_portrait = !landscape;
  FillAll();
  m_unlink = qv::GetProfileNumber(Program().GetIniFilePath(), "Properties", "UnlinkZKG", 0) != 0;
  m_armed = true;
}

void CPrjSaveAsModel::FillAll() {
  FillPanelTypes("PrjSaveAsDlg", 638);
  if (m_panelToSelect.IsEmpty()) {
    char buffer[260] = {};
    if (pnlGetCurrentPanelType(buffer, sizeof buffer) == PNL_OK) m_panelToSelect = buffer;
  }
  SelectPanelByPrefix(m_panelToSelect);
  m_acceptEnabled = m_panelToSelect != "Custom";
  FillDevices(false);
  FillDescription();
  // Depends on the selected panel type, so SelectPanelType works it out again after each change.
  m_unlinkEnabled = pnlGetPanelCodeForPanel(GetSelectedPanelType()) == 14;
}

void CPrjSaveAsModel::SelectPanelType(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_panelTypes.size()) return;
  m_panelSelection = index;
  FillDescription();
  FillDevices(false);
  m_unlinkEnabled = pnlGetPanelCodeForPanel(GetSelectedPanelType()) == 14;
}

// Type 0 gives "qvp" and any other "qvt". With an empty box the starting project's file name is
// used.
void CPrjSaveAsModel::SetFileType(int type) {
  CPathName named(m_fileName.IsEmpty() ? CPathName(m_startingPath).GetFileName() : m_fileName);
  named.SetExtension(type == 0 ? "qvp" : "qvt");
  m_fileName = named.GetPath();
}

// The checks run from the name to the path to the files on disk, and each refusal returns before
// anything is changed on disk. m_accepted turns true only at the very end.
bool CPrjSaveAsModel::Accept() {
  m_accepted = false;
  const CString name = TrimRight(m_fileName);
  // N1.
  if (names::HasProjectNameCharacter(name)) {
    AppMessageBox(names::ProjectCharactersMessage(), MB_OK);
    return false;
  }
  // N2.
  if (name == ".qvp" || name == ".qvt") {
    AppMessageBox(names::kEmptyProjectName, MB_OK);
    return false;
  }
  CString path;
  // "C:\Jobs\Plant" has its first colon at index 1 and is taken as the whole path, so the dialog's
  // folder plays no part; "ab:c" is refused.
  if (name.Find(':') >= 0) {
    // N3: only a drive letter; the name is then the whole path.
    if (name.Find(':') != 1) {
      AppMessageBox(names::kColonInName, MB_OK);
      return false;
    }
    path = name;
  } else {
    // N4.
    if (name.Left(2) == "\\\\") {
      // Two leading backslashes mark a network path, which is not accepted as a name.
      AppMessageBox(Formatted(names::kInvalidPath, name), MB_OK);
      return false;
    }
    // A name that holds a folder keeps it (N6 tests it); else the name goes
    // into the dialog's folder.
    if (qv::IsPathSeparator(name[0]))
      path = name;
    else
      path = qv::JoinPath(TrimRight(m_folder), name);
  }
  // N5-N8: the length, the folder, the extension and the blanks before it.
  const qv::document::names::CompletedPath completed = qv::document::names::CompleteProjectPath(path, name);
  if (!completed.refusal.IsEmpty()) {
    AppMessageBox(completed.refusal, MB_OK);
    return false;
  }
  // From here on the completed path is used, so the tests for the own path and for overwriting see
  // the file name that will really be written.
  path = completed.path;
  m_panelType = GetSelectedPanelType();
  m_choice = ProjectChoice();
  // The project's own path is refused while it is open in the dialog's
  // program.
  if (SamePath(path, m_startingPath) &&
      qv::document::FindOpenProject(Program(), qv::AbsolutePath(path).value_or(path))) {
    AppMessageBox(names::kSameAsOriginal, MB_OK);
    // Kept only after this refusal; a successful Accept empties it again.
    m_rememberedPanelType = m_panelType;
    return false;
  }
  // N9; on Yes the old project's compiled companions go.
  if (!names::ConfirmOverwrite(path)) return false;
  // For "Plant.qvp" these are "Plant.hex" and "Plant.QVZ". They also go when there was no project
  // file to ask about, and a failed removal is ignored.
  for (const char* ext : {"hex", "QVZ"}) {
    CPathName companion(path);
    companion.SetExtension(ext);
    std::error_code ec;
    std::filesystem::remove(qv::NativePath(companion.GetPath()), ec);
  }
  // The choice is the caller's to hand on to the copy's program.
  TakeChoice();
  m_rememberedPanelType.Empty();
  m_path = path;
  m_accepted = true;
  return true;
}

// ---- New page name ------------------------------------------------------------------------------

CNewPageNameModel::CNewPageNameModel(CPrjDoc* document, BOOL subpage, const CString& proposed, BOOL popup, BOOL folder,
                                     int kind)
    : m_document(document), m_subpage(subpage), m_popup(popup), m_folder(folder), m_kind(kind), m_name(proposed) {
  // The model also works without a document; Accept then skips the name checks.
  m_inProject = document ? document->GetPanelType() : CString("Unknown");
  m_label = "Name:";
  // The first match wins: a folder title comes before popup and subpage, and kinds 7 and 8 count
  // only when none of those flags is set.
  if (kind == 5 || kind == 6)
    m_title = "Enter New Window Layout Name";
  else if (folder)
    m_title = "Enter New Folder Name";
  else if (popup)
    m_title = "Enter New Popup Window Name";
  else if (subpage) {
    m_title = "Enter New Subpage Name";
    m_label = "Subpage Name:";
  } else if (kind == 7)
    m_title = "Enter New Page Group Name";
  else if (kind == 8)
    m_title = "Enter New Widget Name";
  else
    m_title = "Enter New Page Name";
  // Runs the same check as typing does, so OK is right from the start and a forbidden character in
  // the proposed name brings its message at once.
  SetName(proposed);
  if (kind == 0 && !folder) {
    char buffer[500] = {};
    for (int index = 0; pnlGetPagelayout(buffer, sizeof buffer, index, subpage ? 21 : 22, "") == 1; ++index) {
      m_layouts.push_back(CString(buffer));
      std::fill(std::begin(buffer), std::end(buffer), 0);
    }
    if (!m_layouts.empty()) m_layout = m_layouts.front();
  }
}

// The text is cut and stored even when it is refused. A blank at either end or an empty name only
// disables OK without a message, since it is a normal state while typing.
void CNewPageNameModel::SetName(const CString& text) {
  m_name = text.Left(kMaxLength);
  m_okEnabled = false;
  if (m_name.IsEmpty() || m_name[0] == ' ' || m_name[m_name.GetLength() - 1] == ' ') return;
  if (names::HasPageNameCharacter(m_name)) {
    AppMessageBox(names::PageCharactersMessage(), MB_OK);
    return;
  }
  m_okEnabled = true;
}

void CNewPageNameModel::SetSizeTexts(const CString& width, const CString& height) {
  m_widthText = width;
  m_heightText = height;
  // The first size that isn't 0 becomes the limit, later calls change only the texts. After "800"
  // a later "900" leaves the limit at 800, and Accept refuses the width.
  if (m_widthLimit == 0) m_widthLimit = std::atoi(width);
  if (m_heightLimit == 0) m_heightLimit = std::atoi(height);
}

void CNewPageNameModel::SetLayout(int index) {
  if (index >= 0 && static_cast<size_t>(index) < m_layouts.size()) m_layout = m_layouts[static_cast<size_t>(index)];
}

bool CNewPageNameModel::Accept(const CString& folderPrefix, int* focus) {
  // Tells the caller where to put the cursor: 1 after a refused width, 2 after a refused height, 0
  // in the other cases.
  if (focus) *focus = 0;
  if (!m_okEnabled) return false;
  if (m_subpage) {
    const int width = std::atoi(m_widthText), height = std::atoi(m_heightText);
    if (m_widthLimit > 0 && width > m_widthLimit) {
      CString text;
      text.Format("Subpage width can't exceed the page width of %d.", m_widthLimit);
      qv::model::TellDesigner(m_document, text, MB_OK | MB_ICONEXCLAMATION);
      if (focus) *focus = 1;
      return false;
    }
    if (m_heightLimit > 0 && height > m_heightLimit) {
      CString text;
      text.Format("Subpage height can't exceed the page height of %d.", m_heightLimit);
      qv::model::TellDesigner(m_document, text, MB_OK | MB_ICONEXCLAMATION);
      if (focus) *focus = 2;
      return false;
    }
    // Done only when both sizes are within their limits. A value below 1 or text without a number
    // becomes "1" rather than a refusal.
    if (width < 1) m_widthText = "1";
    if (height < 1) m_heightText = "1";
  }
  if (!m_document) return true;
  // A widget's name only needs to differ from the other widgets'.
  if (m_kind == 8) {
    if (!m_document->WidgetNameExists(m_name)) return true;
    AppMessageBox("A Widget with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (m_folder) {
    if (m_name.Find('[') >= 0 || m_name.Find(']') >= 0) {
      AppMessageBox(m_name + names::kFolderBrackets, MB_OK);
      return false;
    }
  } else {
    bool converted = false;
    const CString normal = names::NormaliseBrackets(m_name, &converted);
    if (converted) {
      // The changed name is put into the box and this Accept fails, so the designer sees it first.
      // OK stays enabled: "Pump [2]" comes back as "Pump (2)", and the next Accept passes this
      // step.
      m_name = normal;
      AppMessageBox(names::kBracketsConverted, MB_OK);
      return false;
    }
    m_name = normal;
  }
  if (CString refusal; !CPrjDoc::CheckReservedName(m_name, &refusal)) {
    AppMessageBox(refusal, MB_OK);
    return false;
  }
  // The prefix is joined without a separator, so the caller has to supply one. The reserved names
  // above are tested without the prefix, the clash with existing pages with it.
  const CString full = folderPrefix + m_name;
  if (m_document->PageExists(full)) {
    AppMessageBox(names::kPageExists, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (names::IsPageGroupsName(full)) return false;
  return true;
}

int CNewPageNameModel::GetHelpTopic() const {
  const CQuorvelApp* program = qv::document::ProgramOf(m_document);
  // The first pair of topics depends on the program's active document, not on the document the
  // dialog was opened for.
  const CPrjDoc* current = program ? program->GetActiveDocument() : nullptr;
  if (current && current->IsKelvoGraphicsProject()) return m_subpage ? 42 : 41;
  if (m_folder) return 4167;
  return m_subpage ? 2102 : 2101;
}

// ---- Rename ------------------------------------------------------------------------------------

CRenamePageModel::CRenamePageModel(CPrjDoc* document, const CString& currentName, Kind kind, const CString& prefix,
                                   int maxLength)
    : m_document(document), m_current(currentName), m_prefix(prefix), m_kind(kind), m_maxLength(maxLength) {
  switch (kind) {
    case kWidget: m_title = "Rename Widget"; break;
    case kPage: m_title = "Rename Page"; break;
    case kFolder: m_title = "Rename Folder"; break;
    case kPageGroup: m_title = "Rename Page Group"; break;
  }
  // P11: the unnamed main page starts with an empty box.
  SetNewName(currentName.CompareNoCase("<Main page>") == 0 ? CString() : currentName);
}

// The prefix "[Tanks]" and the name "Level" give "[Tanks] Level"; an empty name gives the prefix
// alone. A folder is named without its prefix.
CString CRenamePageModel::GetFullName() const {
  if (!m_prefix.IsEmpty() && m_kind != kFolder)
    return TrimRight(m_newName.IsEmpty() ? m_prefix : m_prefix + " " + m_newName);
  return TrimRight(m_newName);
}

void CRenamePageModel::SetNewName(const CString& text) {
  CString trimmed = TrimRight(text);
  m_newName = text;
  // Blanks at the end don't count towards the limit. A longer name is cut and the checks go on
  // with the shortened one.
  if (trimmed.GetLength() > m_maxLength) {
    m_newName = trimmed.Left(m_maxLength);
    CString message;
    message.Format(names::kTooManyCharacters, m_maxLength);
    AppMessageBox(message, MB_OK);
  }
  const CString full = GetFullName();
  m_okEnabled = false;
  // For a widget only a leading backslash is refused here; even an empty name leaves OK enabled.
  if (m_kind == kWidget) {
    m_okEnabled = !(full.Left(1) == "\\");
    return;
  }
  if (full.IsEmpty()) return;
  if (names::HasPageNameCharacter(full)) {
    AppMessageBox(names::PageCharactersMessage(), MB_OK);
    return;
  }
  // Tests the typed part itself: with a prefix the full name isn't empty even when nothing was
  // typed, and GetFullName has cut off blanks at the end.
  if (m_newName.IsEmpty() || m_newName[0] == ' ' || m_newName[m_newName.GetLength() - 1] == ' ') return;
  // A folder only has to differ from its siblings, ignoring case. Pages and page groups are looked
  // up in the document by their full name instead.
  if (m_kind == kFolder) {
    for (const CString& sibling : m_siblings)
      if (sibling.CompareNoCase(m_newName) == 0) return;
    m_okEnabled = true;
    return;
  }
  // A clash with a page or page group disables OK without a message, as this runs on each change
  // of the text.
  if (full.Left(1) == "\\") return;
  if (m_document && m_document->FindPageByName(full)) return;
  if (m_document && m_document->FindPageGroup(full)) return;
  m_okEnabled = true;
}

bool CRenamePageModel::Accept() {
  if (!m_okEnabled) return false;
  // Only a widget can arrive here with an empty name, since SetNewName keeps OK disabled for the
  // other kinds.
  if (!m_newName.IsEmpty()) {
    if (m_kind == kFolder) {
      if (m_newName.Find('[') >= 0 || m_newName.Find(']') >= 0) {
        AppMessageBox(m_newName + names::kFolderBrackets, MB_OK);
        return false;
      }
    } else {
      bool converted = false;
      const CString normal = names::NormaliseBrackets(m_newName, &converted);
      if (converted) {
        // As in the new-name dialog, the converted name is shown first and a second Accept takes
        // it.
        m_newName = normal;
        AppMessageBox(names::kBracketsConverted, MB_OK);
        return false;
      }
    }
  }
  if (CString refusal; !CPrjDoc::CheckReservedName(m_newName, &refusal)) {
    AppMessageBox(refusal, MB_OK);
    return false;
  }
  return true;
}

// ---- Subpage reference manager ----------------------------------------------------------------------

std::vector<CString> CSubpageRefManagerModel::TakePageNames() {
  // Hands the names over and leaves the model's list empty, so a second call returns nothing until
  // the list is filled again.
  std::vector<CString> names;
  names.swap(m_pages);
  return names;
}

// Any option other than 1 or 2 opens the referring pages, the answer that neither deletes nor
// keeps the references.
int CSubpageRefManagerModel::OnOK() const {
  if (m_option == 1) return qv::document::kDeleteReferences;
  if (m_option == 2) return qv::document::kKeepReferences;
  return qv::document::kOpenReferringPages;
}

}  // namespace qv::windows
