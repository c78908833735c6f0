/*
 * Keeps the editable state behind two property dialogs: one for a widget, one for an embedded
 * application. Each model copies the object's fields on construction, lets setters change that
 * copy, and writes the result back through ApplyTo. Rule methods turn joins, application type,
 * panel model and join protection into per-control enabled, shown and label maps, which the query
 * methods read. Later rules overwrite earlier ones in the same maps, so their call order is part
 * of the behaviour. In the embedded application model, new-format panels are driven by numeric
 * capability ids, and other panels by model rules plus the application type.
 */
#include "qvobjects/appdialogs.h"

#include <cstdlib>
#include <cstring>

#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Reads a leading decimal number and ignores what follows: "12px" gives 12, "-5" gives -5. Text
// without leading digits, including an empty string, gives 0.
int ParseNumber(const CString& text) {
  const char* s = text.GetString();
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s) return 0;
  return static_cast<int>(v);
}

bool IsDirectUploadModel(const CString& m) { return PanelModelHas(pnlIsDirectUploadModel, m) != FALSE; }

}  // namespace

// ---- the widget dialog -----------------------------------------------------------

CWidgetPropModel::CWidgetPropModel(const CWidget& w, JoinProtection protection)
    : m_left(w.m_nLeft),
      m_top(w.m_nTop),
      m_width(w.m_nWidth),
      m_height(w.m_nHeight),
      m_joinLeft(w.m_nJoinLeft),
      m_joinTop(w.m_nJoinTop),
      m_joinWidth(w.m_nJoinWidth),
      m_joinHeight(w.m_nJoinHeight),
      m_pathJoin(w.m_nSerialJoin),
      m_popupJoin(w.m_nPopupMenuJoin),
      m_translucent(w.m_nTranslucent),
      m_defaultPath(w.m_strDefaultPath),
      m_document(w.GetDocument()),
      m_protection(std::move(protection)) {
  ApplyRules();
  // The protection rule holds from the start, so that a protected join is
  // never editable.
  SelectJoinType(0);
}

// Copies the values back as they are, including those whose controls are disabled. A fixed
// position therefore survives while a join drives the same property.
void CWidgetPropModel::ApplyTo(CWidget& w) const {
  w.m_nLeft = m_left;
  w.m_nTop = m_top;
  w.m_nWidth = m_width;
  w.m_nHeight = m_height;
  w.m_nJoinLeft = m_joinLeft;
  w.m_nJoinTop = m_joinTop;
  w.m_nJoinWidth = m_joinWidth;
  w.m_nJoinHeight = m_joinHeight;
  w.m_nSerialJoin = m_pathJoin;
  w.m_nTranslucent = m_translucent;
  w.m_strDefaultPath = m_defaultPath;
  w.m_nPopupMenuJoin = m_popupJoin;
}

// A fixed value can be edited only while its join is 0. With m_joinLeft at 12, kLeft is disabled
// but m_left keeps its number, ready for when the join is cleared.
void CWidgetPropModel::ApplyRules() {
  m_enabled[kLeft] = m_joinLeft == 0;
  m_enabled[kTop] = m_joinTop == 0;
  m_enabled[kWidth] = m_joinWidth == 0;
  m_enabled[kHeight] = m_joinHeight == 0;
  m_enabled[kDefaultPath] = m_enabled[kDefaultPathLabel] = m_pathJoin == 0;
}

// Any type except 1 is treated as 0. Protection is asked about kind 2 for the selected join and
// kind 3 for the path join. A join of 0 is never asked about, and an empty protection function
// locks nothing.
void CWidgetPropModel::SelectJoinType(int type) {
  m_joinType = type == 1 ? 1 : 0;
  const int join = GetSelectedJoin();
  const bool locked = m_protection && join != 0 && m_protection(2, join);
  m_enabled[kJoinLabel] = m_enabled[kJoinBox] = !locked;
  const bool pathLocked = m_protection && m_pathJoin != 0 && m_protection(3, m_pathJoin);
  m_enabled[kPathJoin] = m_enabled[kPathAuto] = !pathLocked;
}

// Type 0 writes the left join and type 1 the top join. The rules then run again because moving a
// join to or from 0 changes whether its fixed value can be edited.
void CWidgetPropModel::SetSelectedJoin(int join) {
  (m_joinType == 0 ? m_joinLeft : m_joinTop) = join;
  ApplyRules();
}

void CWidgetPropModel::SetPathJoin(int join) {
  m_pathJoin = join;
  ApplyRules();
}

void CWidgetPropModel::SetPositionText(int control, const CString& text) {
  const int v = ParseNumber(text);
  switch (control) {
    case kLeft: m_left = v; break;
    case kTop: m_top = v; break;
    case kWidth: m_width = v; break;
    case kHeight: m_height = v; break;
    default: break;
  }
}

CString CWidgetPropModel::GetTranslucencyText() const {
  CString s;
  s.Format("%d", m_translucent);
  return s;
}

// A control that no rule has touched counts as enabled. The lookup uses find, so asking about a
// control does not add an entry for it.
bool CWidgetPropModel::IsEnabled(int control) const {
  const auto it = m_enabled.find(control);
  return it == m_enabled.end() || it->second;
}

// ---- the embedded application's design page ---------------------------------------

CEmbedAppPropModel::CEmbedAppPropModel(const CEmbedApp& a, const CString& model, JoinProtection protection)
    : m_left(a.m_nLeft),
      m_top(a.m_nTop),
      m_width(a.m_nWidth),
      m_height(a.m_nHeight),
      m_joins{a.m_nJoinLeft, a.m_nJoinTop, a.m_nJoinWidth, a.m_nJoinHeight},
      m_openCloseAnalog(a.m_nOpenCloseAnalogJoin),
      m_digitalJoin(a.m_nDigitalJoin),
      m_openCloseType(a.m_nOpenCloseJoinType),
      m_fileJoin(a.m_nSerialJoin),
      m_fileDialogJoin(a.m_nFileDialogDigitalJoin),
      m_hideTitle(a.m_bHideTitleBar),
      m_disableMin(a.m_bDisableMinButton),
      m_disableMax(a.m_bDisableMaxButton),
      m_disableClose(a.m_bDisableCloseButton),
      m_disableSizing(a.m_bDisableResizeButton),
      m_defaultPath(a.m_strDefaultPath),
      m_displayMode(a.m_nDisplayMode),
      m_displayModeJoin(a.m_nDisplayModeJoin),
      m_autoStart(a.m_bAutoStart),
      m_cameraType(a.m_nDefaultAnalogCameraType),
      m_cameraPort(a.m_nDefaultAnalogPortNumber),
      m_cameraCompression(a.m_nDefaultAnalogVideoCompression),
      m_cameraFps(a.m_nDefaultAnalogFPS),
      m_cameraBrightness(a.m_nDefaultAnalogBrightness),
      m_cameraStretch(a.m_bDefaultDigitalStretchToFit),
      m_cameraAddress(a.m_strDefaultSerialIPAddress),
      m_cameraUser(a.m_strDefaultSerialUsername),
      m_cameraPassword(a.m_strDefaultSerialPassword),
      m_cameraCommand(a.m_strDefaultSerialHTTPCommand),
      m_type(a.m_nAppType),
      m_document(a.GetDocument()),
      m_model(model),
      m_protection(std::move(protection)) {
  for (int g = 0; g < kCameraGroups; ++g) m_cameraJoins[g] = a.m_cameraJoins[g];
  m_caption = a.GetDisplayName() + " Embedded Application Properties";
  m_newFormat = qvpanelcaps::PanelRef(model).IsNewFormat() ? true : false;
  // The capability list is text separated by semicolons: "7;14;25" puts the keys 7, 14 and 25 into
  // m_caps. The buffer has one byte more than the length passed, and it starts zeroed. If the call
  // fails, m_caps stays empty and each Cap test answers false.
  if (m_newFormat) {
    char buffer[201] = {};
    if (pnlGetEmbeddedAppProps(m_type, buffer, 200, model)) {
      for (char* p = std::strtok(buffer, ";"); p; p = std::strtok(nullptr, ";")) m_caps[std::atoi(p)] = true;
    }
  }
  m_shown[kDisableMin] = false;
  m_shown[kAutoStart] = false;
  // The feedback list.
  const char* names[] = {"Left", "Top", "Width", "Height"};
  // The list index and the join slot can differ, so both vectors grow together. If only
  // capabilities 18 and 11 are present, the list holds Top and Height with slots 1 and 3, and
  // index 1 means slot 3.
  auto add = [&](int slot) {
    m_entries.push_back(names[slot]);
    m_entrySlots.push_back(slot);
  };
  if (m_newFormat) {
    if (Cap(14)) add(0);
    if (Cap(18)) add(1);
    if (Cap(21)) add(2);
    if (Cap(11)) add(3);
    PositionControls(Cap(21), Cap(14));
  } else if (ModelHas(pnlIsReducedModel)) {
    // On reduced models, types 1 and 22 can be placed but not sized, type 23 can be both, and
    // other types get an empty feedback list.
    if (m_type == 1 || m_type == 22) {
      add(0);
      add(1);
      PositionControls(false, true);
    } else if (m_type == 23) {
      for (int i = 0; i < 4; ++i) add(i);
      PositionControls(true, true);
    } else {
      PositionControls(false, false);
    }
  } else {
    for (int i = 0; i < 4; ++i) add(i);
  }
  // An empty list still leaves slot 0 selected, so that m_joins[m_slot] is a valid access in
  // RuleJ.
  m_slot = m_entrySlots.empty() ? 0 : m_entrySlots[0];
  // RuleCS comes after RuleW and RuleDPT because it may override both. RuleJ runs again after
  // RuleCS, whose group helpers can enable join boxes without looking at protection.
  RuleW(!m_hideTitle);
  RuleDPT();
  RuleCS();
  RuleDM();
  RuleJ();
  RuleAS();
}

// Writes back the edited values but not the application type, which the model only reads. Enabled
// and shown states have no part in it, so values behind disabled controls are written too.
void CEmbedAppPropModel::ApplyTo(CEmbedApp& a) const {
  a.m_nLeft = m_left;
  a.m_nTop = m_top;
  a.m_nWidth = m_width;
  a.m_nHeight = m_height;
  a.m_nJoinLeft = m_joins[0];
  a.m_nJoinTop = m_joins[1];
  a.m_nJoinWidth = m_joins[2];
  a.m_nJoinHeight = m_joins[3];
  a.m_nDigitalJoin = m_digitalJoin;
  a.m_nSerialJoin = m_fileJoin;
  a.m_nOpenCloseJoinType = m_openCloseType;
  a.m_nFileDialogDigitalJoin = m_fileDialogJoin;
  a.m_strDefaultPath = m_defaultPath;
  a.m_nDisplayMode = m_displayMode;
  a.m_nDisplayModeJoin = m_displayModeJoin;
  a.m_bHideTitleBar = m_hideTitle;
  a.m_bDisableMinButton = m_disableMin;
  a.m_bDisableMaxButton = m_disableMax;
  a.m_bDisableCloseButton = m_disableClose;
  a.m_bDisableResizeButton = m_disableSizing;
  a.m_nOpenCloseAnalogJoin = m_openCloseAnalog;
  a.m_bAutoStart = m_autoStart;
  for (int g = 0; g < kCameraGroups; ++g) a.m_cameraJoins[g] = m_cameraJoins[g];
  a.m_nDefaultAnalogCameraType = m_cameraType;
  a.m_strDefaultSerialIPAddress = m_cameraAddress;
  a.m_nDefaultAnalogPortNumber = m_cameraPort;
  a.m_nDefaultAnalogVideoCompression = m_cameraCompression;
  a.m_nDefaultAnalogFPS = m_cameraFps;
  a.m_nDefaultAnalogBrightness = m_cameraBrightness;
  a.m_strDefaultSerialUsername = m_cameraUser;
  a.m_strDefaultSerialPassword = m_cameraPassword;
  a.m_strDefaultSerialHTTPCommand = m_cameraCommand;
  a.m_bDefaultDigitalStretchToFit = m_cameraStretch;
}

// The kinds are the numbers that RuleJ passes to the protection function: 3 for serial joins, 1
// for digital joins and 2 for analog joins.
int CEmbedAppPropModel::CameraJoinKind(int group) {
  switch (group) {
    case kCameraAddress:
    case kCameraUser:
    case kCameraPassword:
    case kCameraCommand: return 3;
    case kCameraStretch: return 1;
    default: return 2;
  }
}

// A camera default can be edited only while its group has no join. A group outside the range
// answers false and never reaches the array.
bool CEmbedAppPropModel::IsCameraDefaultEnabled(int group) const {
  return group >= 0 && group < kCameraGroups && m_cameraJoins[group] == 0;
}

// Tests whether the key is present, not the stored value. Reading through m_caps[id] instead would
// insert the id and make later tests succeed.
bool CEmbedAppPropModel::Cap(int id) const { return m_caps.count(id) != 0; }

bool CEmbedAppPropModel::ModelHas(PanelModelRule rule) const { return PanelModelHas(rule, m_model) != FALSE; }

// Size and place are granted separately, and a non-zero join still disables its own field. The
// join controls stay usable when either permission is given.
void CEmbedAppPropModel::PositionControls(bool sizeAllowed, bool placeAllowed) {
  Enable(kWidth, sizeAllowed && m_joins[2] == 0);
  Enable(kHeight, sizeAllowed && m_joins[3] == 0);
  Enable(kLeft, placeAllowed && m_joins[0] == 0);
  Enable(kTop, placeAllowed && m_joins[1] == 0);
  const bool any = sizeAllowed || placeAllowed;
  for (int c : {kFeedbackLabel, kFeedbackList, kJoinLabel, kJoinBox, kJoinAuto}) Enable(c, any);
}

// For new-format models the argument is ignored and capability 8 decides. The result is kept in
// m_fileGroup so that RuleJ can lift a lock without enabling a box whose group is off.
void CEmbedAppPropModel::EnableFileGroup(bool on) {
  if (m_newFormat) on = Cap(8);
  for (int c : {kFileGroup, kFileLabel, kFileBox, kFileAuto}) Enable(c, on);
  m_fileGroup = on;
}

// Works like EnableFileGroup, with capability 9 deciding for new-format models and m_dialogGroup
// remembered for RuleJ.
void CEmbedAppPropModel::EnableDialogGroup(bool on) {
  if (m_newFormat) on = Cap(9);
  for (int c : {kDialogGroup, kDialogLabel, kDialogBox, kDialogAuto}) Enable(c, on);
  m_dialogGroup = on;
}

// The argument matters only for models that are not new-format. New-format models work from the
// capabilities and m_hideTitle, so callers must store m_hideTitle and m_displayMode before
// calling.
void CEmbedAppPropModel::RuleW(bool e) {
  if (!m_newFormat) {
    Enable(kDisableMin, e);
    Enable(kDisableMax, e);
    Enable(kDisableClose, e);
    Enable(kDisableSizing, e && m_type != 1);
    return;
  }
  Enable(kHideTitle, Cap(25));
  Enable(kDisableMax, !m_hideTitle && Cap(26));
  Enable(kDisableClose, !m_hideTitle && Cap(27));
  Enable(kDisableSizing, !m_hideTitle && Cap(28));
  Enable(kWindowGroup, Cap(25) || Cap(26) || Cap(27) || Cap(28));
  // Type 0 in display mode 1 has these three options forced on and locked. This follows the
  // general enabling above so that it wins, and since the members themselves change, ApplyTo
  // writes the forced values.
  if (m_type == 0 && m_displayMode == 1) {
    m_caps[26] = m_caps[27] = m_caps[28] = true;
    m_disableMax = m_disableClose = m_disableSizing = 1;
    Enable(kDisableMax, false);
    Enable(kDisableClose, false);
    Enable(kDisableSizing, false);
  }
}

// Sets the open and close controls without regard to protection, so RuleJ has to follow where a
// protected join must stay locked.
void CEmbedAppPropModel::RuleOC() {
  if (!m_newFormat) {
    Enable(kOpenDigitalBox, true);
    Enable(kOpenDigitalAuto, true);
    Enable(kOpenAnalogBox, false);
    Enable(kOpenAnalogRadio, false);
    Enable(kOpenAnalogAuto, false);
    m_openDigitalChecked = true;
    return;
  }
  Enable(kOpenDigitalBox, Cap(16));
  Enable(kOpenDigitalAuto, Cap(16));
  Enable(kOpenAnalogBox, Cap(15));
  Enable(kOpenAnalogRadio, Cap(15));
  Enable(kOpenAnalogAuto, Cap(15));
  // Without capability 15 there is no analog choice, so the digital radio is checked.
  if (!Cap(15)) m_openDigitalChecked = true;
}

// Applies join protection on top of the other rules. For the open and close joins it only
// disables, relying on RuleOC for the enabled state. The file and dialog boxes are recomputed from
// the remembered group flags, so they come back when the join is no longer protected.
void CEmbedAppPropModel::RuleJ() {
  auto protectedJoin = [&](int kind, int join) { return m_protection && join != 0 && m_protection(kind, join); };
  bool feedback;
  // Only the join of the selected slot is tested, so the answer can change with the feedback
  // selection.
  if (protectedJoin(2, m_joins[m_slot]))
    feedback = false;
  else if (m_newFormat)
    feedback = Cap(11) || Cap(14) || Cap(18) || Cap(21);
  else
    feedback = !(ModelHas(pnlHasLimitedEmbedApps) && m_type != 1 && m_type != 22 && m_type != 23);
  Enable(kJoinLabel, feedback);
  Enable(kJoinBox, feedback);
  Enable(kJoinAuto, feedback);
  if (protectedJoin(2, m_openCloseAnalog)) {
    Enable(kOpenAnalogBox, false);
    Enable(kOpenAnalogAuto, false);
  }
  const bool fileLocked = protectedJoin(3, m_fileJoin);
  Enable(kFileBox, !fileLocked && m_fileGroup);
  Enable(kFileAuto, !fileLocked && m_fileGroup);
  if (protectedJoin(1, m_digitalJoin)) {
    Enable(kOpenDigitalBox, false);
    Enable(kOpenDigitalAuto, false);
  }
  const bool dialogLocked = protectedJoin(1, m_fileDialogJoin);
  Enable(kDialogBox, !dialogLocked && m_dialogGroup);
  Enable(kDialogAuto, !dialogLocked && m_dialogGroup);
}

void CEmbedAppPropModel::RuleP() {
  const int edits[4] = {kLeft, kTop, kWidth, kHeight};
  // Both arrays follow the slot order of m_joins: left, top, width, height. Slot 3, the height,
  // therefore goes with capability 11.
  const int caps[4] = {14, 18, 21, 11};
  if (m_newFormat) {
    for (int i = 0; i < 4; ++i) {
      // A join disables the field even if the capability is present. A field with neither a join
      // nor its capability keeps the state it had before.
      if (m_joins[i] != 0)
        Enable(edits[i], false);
      else if (Cap(caps[i]))
        Enable(edits[i], true);
    }
    return;
  }
  const bool limited = ModelHas(pnlHasLimitedEmbedApps);
  if (limited && m_type != 1 && m_type != 22 && m_type != 23) {
    for (int e : edits) Enable(e, false);
    return;
  }
  Enable(kLeft, m_joins[0] == 0);
  Enable(kTop, m_joins[1] == 0);
  // On limited models, types 1 and 22 keep a fixed size while type 23 does not. Type 22 with all
  // joins at 0 gets left and top enabled, width and height disabled.
  const bool sizeLocked = limited && (m_type == 1 || m_type == 22);
  Enable(kWidth, m_joins[2] == 0 && !sizeLocked);
  Enable(kHeight, m_joins[3] == 0 && !sizeLocked);
}

static bool TakesPath(int type) {
  for (int t : {0, 1, 2, 3, 14, 16, 17, 18, 19, 21, 22, 24})
    if (t == type) return true;
  return false;
}

// The default path can be edited only while the file join is 0. RuleDPT ignores that join, so this
// rule has to run after it.
void CEmbedAppPropModel::RuleDP() {
  const bool on = m_fileJoin == 0 && (m_newFormat ? Cap(31) : TakesPath(m_type));
  Enable(kPathEdit, on);
  Enable(kPathLabel, on);
}

// Looks at capability or type alone. For models that are not new-format it can disable the path
// controls but never enables them.
void CEmbedAppPropModel::RuleDPT() {
  if (m_newFormat) {
    Enable(kPathEdit, Cap(31));
    Enable(kPathLabel, Cap(31));
  } else if (!TakesPath(m_type)) {
    Enable(kPathEdit, false);
    Enable(kPathLabel, false);
  }
}

void CEmbedAppPropModel::RuleDM() {
  bool on;
  if (m_newFormat)
    on = Cap(7);
  else
    on =
        (IsDirectUploadModel(m_model) || ModelHas(pnlHasAppDisplayMode)) && (m_type == 0 || m_type == 1 || m_type == 7);
  for (int c : {kDisplayGroup, kFull, kMinimal, kDisplayLabel, kDisplayBox, kDisplayAuto}) Enable(c, on);
}

// Changes whether the auto-start control is shown, not whether it is enabled.
void CEmbedAppPropModel::RuleAS() {
  if (m_newFormat)
    m_shown[kAutoStart] = Cap(29);
  else
    m_shown[kAutoStart] = IsDirectUploadModel(m_model) && !ModelHas(pnlHasNoAppAutoStart) && m_type == 0;
}

// Rebuilds the controls that depend on the application type. The general rules run first and the
// type exceptions then override them, so moving a block can change the result.
void CEmbedAppPropModel::RuleCS() {
  RuleOC();
  RuleJ();
  RuleP();
  if (m_type == 7) {
    m_labels[kFull] = "Notebook";
    m_labels[kMinimal] = "Gallery";
    if (!m_newFormat) EnableFileGroup(false);
  }
  if (m_type == 19) {
    m_labels[kPathLabel] = "Default URL:";
    if (!m_newFormat) EnableDialogGroup(false);
  }
  if (m_type == 24) {
    m_labels[kPathLabel] = "Def. Shortcut:";
    if (!m_newFormat) EnableDialogGroup(false);
  }
  // New-format models stop here, because the type exceptions below are already expressed by their
  // capabilities.
  if (m_newFormat) {
    EnableDialogGroup(Cap(9));
    EnableFileGroup(Cap(8));
    RuleDP();
    return;
  }
  const bool limited = ModelHas(pnlHasLimitedEmbedApps);
  if (m_type == 10) Enable(kHideTitle, false);
  if (m_type == 10 || m_type == 7) EnableDialogGroup(false);
  if (limited || m_type == 16 || m_type == 19 || m_type == 22 || m_type == 10 || m_type == 24) {
    RuleW(false);
    Enable(kWindowGroup, false);
    Enable(kHideTitle, false);
  }
  if (limited && (m_type == 10 || m_type == 13)) {
    EnableDialogGroup(false);
    EnableFileGroup(false);
    RuleDPT();
  }
  if (m_type == 23 || m_type == 26) {
    EnableDialogGroup(false);
    EnableFileGroup(false);
  }
  // Has to follow the block that turns the window options off, since types 16 and 24 are caught
  // there. On these models the options are switched back on.
  if (ModelHas(pnlHasOfficeAppWindows) && (m_type == 16 || m_type == 24)) {
    Enable(kHideTitle, true);
    RuleW(true);
    Enable(kWindowGroup, true);
  }
  RuleDP();
  if (m_type == 1) Enable(kDisableSizing, false);
}

// An index outside the list, such as -1 for no selection, leaves the current slot unchanged. RuleJ
// runs because the newly selected join may have a different protection state.
void CEmbedAppPropModel::SelectFeedbackEntry(int index) {
  if (index < 0 || index >= static_cast<int>(m_entrySlots.size())) return;
  m_slot = m_entrySlots[static_cast<size_t>(index)];
  RuleJ();
}

// Stores the join in the selected slot, then updates the matching position field. With slot 2
// selected, a join of 40 disables kWidth.
void CEmbedAppPropModel::SetFeedbackJoin(int join) {
  m_joins[m_slot] = join;
  RuleCS();
  RuleP();
}

void CEmbedAppPropModel::SetFileJoin(int join) {
  m_fileJoin = join;
  RuleDP();
}

void CEmbedAppPropModel::SetOpenCloseType(int type) {
  m_openCloseType = type;
  RuleOC();
}

// The member is set before RuleW runs because new-format models read m_hideTitle and ignore the
// argument.
void CEmbedAppPropModel::SetHideTitleBar(bool on) {
  m_hideTitle = on ? 1 : 0;
  RuleW(!on);
}

// The mode is stored first because RuleW tests m_displayMode for type 0. In mode 1 the group and
// title controls are disabled after RuleW, which may have enabled them from the capabilities.
void CEmbedAppPropModel::SetDisplayMode(int mode) {
  m_displayMode = mode;
  if (mode == 1) {
    RuleW(false);
    Enable(kWindowGroup, false);
    Enable(kHideTitle, false);
  } else {
    RuleW(true);
    if (Cap(25)) {
      Enable(kWindowGroup, true);
      Enable(kHideTitle, true);
    }
  }
}

void CEmbedAppPropModel::SetPositionText(int control, const CString& text) {
  const int v = ParseNumber(text);
  switch (control) {
    case kLeft: m_left = v; break;
    case kTop: m_top = v; break;
    case kWidth: m_width = v; break;
    case kHeight: m_height = v; break;
    default: break;
  }
}

// Lets a caller reapply join protection without changing a value.
void CEmbedAppPropModel::ApplyJoinRule() { RuleJ(); }

bool CEmbedAppPropModel::IsEnabled(int control) const {
  const auto it = m_enabled.find(control);
  return it == m_enabled.end() || it->second;
}

// Controls are shown unless a rule has recorded otherwise.
bool CEmbedAppPropModel::IsShown(int control) const {
  const auto it = m_shown.find(control);
  return it == m_shown.end() || it->second;
}

// Full and minimal are both derived from m_displayMode, so they can never be checked together, and
// a mode other than 0 or 1 leaves both unchecked.
bool CEmbedAppPropModel::IsChecked(int control) const {
  switch (control) {
    case kHideTitle: return m_hideTitle != 0;
    case kDisableMin: return m_disableMin != 0;
    case kDisableMax: return m_disableMax != 0;
    case kDisableClose: return m_disableClose != 0;
    case kDisableSizing: return m_disableSizing != 0;
    case kAutoStart: return m_autoStart != 0;
    case kFull: return m_displayMode == 0;
    case kMinimal: return m_displayMode == 1;
    case kOpenDigitalRadio: return m_openDigitalChecked;
    default: return false;
  }
}

// Labels set by RuleCS for particular types take precedence over the defaults: for type 7, kFull
// reads "Notebook" instead of "Full". A control with neither gives an empty string.
CString CEmbedAppPropModel::GetLabel(int control) const {
  const auto it = m_labels.find(control);
  if (it != m_labels.end()) return it->second;
  switch (control) {
    case kFull: return "Full";
    case kMinimal: return "Minimal";
    case kPathLabel: return "Default Path:";
    default: return CString();
  }
}
