// The models of the widget dialog and of the embedded application's
// property sheet: the values the windows show and the rules that enable,
// show and check their controls. The windows move values between their
// controls and these models; tests drive the models directly.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/panelquery.h"

class CEmbedApp;
class CObjectProject;
class CWidget;

// Join kinds of the protection test: 1 digital, 2 analog, 3 serial.
using JoinProtection = std::function<bool(int kind, int join)>;

// The widget properties dialog ("Widget Properties").
class CWidgetPropModel {
 public:
  // Control ids of the dialog.
  enum : int {
    kLeft = 1003,
    kTop = 1002,
    kWidth = 1000,
    kHeight = 1001,
    kJoinType = 1206,
    kJoinBox = 1209,
    kJoinLabel = 1204,
    kPathJoin = 1208,
    kPathAuto = 1395,
    kDefaultPath = 1390,
    kDefaultPathLabel = 1397,
    kPopupJoin = 1207
  };
  explicit CWidgetPropModel(const CWidget& widget, JoinProtection protection = {});
  // Copies the values back into the record.
  void ApplyTo(CWidget& widget) const;

  // "Left" (0) or "Top" (1): the position join the Join box edits.
  void SelectJoinType(int type);
  int GetSelectedJoinType() const { return m_joinType; }
  int GetSelectedJoin() const { return m_joinType == 0 ? m_joinLeft : m_joinTop; }
  void SetSelectedJoin(int join);
  void SetPathJoin(int join);
  void SetPopupJoin(int join) { m_popupJoin = join; }
  // Typed positions: text that is no number reads 0.
  void SetPositionText(int control, const CString& text);
  void SetDefaultPath(const CString& path) { m_defaultPath = path; }
  void SetTranslucency(int level) { m_translucent = level < 0 ? 0 : level > 100 ? 100 : level; }
  CString GetTranslucencyText() const;

  bool IsEnabled(int control) const;
  // The project the widget belongs to (its free joins and join map).
  CObjectProject* GetDocument() const { return m_document; }

  int m_left, m_top, m_width, m_height;
  int m_joinLeft, m_joinTop, m_joinWidth, m_joinHeight;
  int m_pathJoin, m_popupJoin, m_translucent;
  CString m_defaultPath;

 private:
  void ApplyRules();
  int m_joinType = 0;
  CObjectProject* m_document = nullptr;
  JoinProtection m_protection;
  std::map<int, bool> m_enabled;
};

// The embedded application's property sheet: the design page and, for the
// camera viewer, the camera page.
class CEmbedAppPropModel {
 public:
  enum : int {
    kLeft = 1003,
    kTop = 1002,
    kWidth = 1000,
    kHeight = 1001,
    kFeedbackList = 1206,
    kFeedbackLabel = 1400,
    kJoinBox = 1209,
    kJoinLabel = 1204,
    kJoinAuto = 1392,
    kOpenCloseGroup = 968,
    kOpenDigitalRadio = 1387,
    kOpenDigitalBox = 1377,
    kOpenDigitalAuto = 1394,
    kOpenAnalogRadio = 1388,
    kOpenAnalogBox = 1210,
    kOpenAnalogAuto = 1393,
    kDisplayGroup = 1060,
    kFull = 1452,
    kMinimal = 1451,
    kDisplayLabel = 1453,
    kDisplayBox = 1212,
    kDisplayAuto = 1401,
    kFileGroup = 135,
    kFileLabel = 1399,
    kFileBox = 1208,
    kFileAuto = 1395,
    kPathLabel = 1397,
    kPathEdit = 1390,
    kDialogGroup = 970,
    kDialogLabel = 1398,
    kDialogBox = 1211,
    kDialogAuto = 1396,
    kWindowGroup = 998,
    kHideTitle = 1039,
    kDisableMin = 1040,
    kDisableMax = 1041,
    kDisableClose = 1043,
    kDisableSizing = 1374,
    kAutoStart = 1597
  };
  // The model on a copy of the record's values for the panel model.
  CEmbedAppPropModel(const CEmbedApp& app, const CString& model, JoinProtection protection = {});
  void ApplyTo(CEmbedApp& app) const;

  // The pages the sheet shows: "Design:" and, for type 23, "Camera Controls:".
  int GetPageCount() const { return m_type == 23 ? 2 : 1; }
  // The feedback list's entries ("Left", "Top", "Width", "Height") and the
  // slot the Join box edits (0 left, 1 top, 2 width, 3 height).
  const std::vector<CString>& GetFeedbackEntries() const { return m_entries; }
  void SelectFeedbackEntry(int index);
  int GetFeedbackSlot() const { return m_slot; }
  int GetFeedbackJoin() const { return m_joins[m_slot]; }
  void SetFeedbackJoin(int join);
  void SetFileJoin(int join);
  void SetOpenCloseType(int type);
  void SetHideTitleBar(bool on);
  void SetDisplayMode(int mode);
  void SetPositionText(int control, const CString& text);
  // The protection rule again (after a join changed).
  void ApplyJoinRule();

  bool IsEnabled(int control) const;
  bool IsShown(int control) const;
  bool IsChecked(int control) const;
  CString GetLabel(int control) const;

  // The values of the record (the design page's and the camera page's).
  int m_left, m_top, m_width, m_height;
  int m_joins[4];
  int m_openCloseAnalog, m_digitalJoin, m_openCloseType, m_fileJoin, m_fileDialogJoin;
  int m_hideTitle, m_disableMin, m_disableMax, m_disableClose, m_disableSizing;
  CString m_defaultPath;
  int m_displayMode, m_displayModeJoin, m_autoStart;
  // The camera page's values (type 23): the ten groups' joins in the
  // record's order (camera type, IP address, port, compression, FPS,
  // brightness, stretch to fit, user name, password, HTTP command) and
  // their defaults. The user name and password pass through unchanged.
  enum CameraGroup : int {
    kCameraType = 0,
    kCameraAddress,
    kCameraPort,
    kCameraCompression,
    kCameraFps,
    kCameraBrightness,
    kCameraStretch,
    kCameraUser,
    kCameraPassword,
    kCameraCommand,
    kCameraGroups
  };
  int m_cameraJoins[kCameraGroups];
  int m_cameraType, m_cameraPort, m_cameraCompression, m_cameraFps, m_cameraBrightness, m_cameraStretch;
  CString m_cameraAddress, m_cameraUser, m_cameraPassword, m_cameraCommand;
  // The join kind of a camera group (1 digital, 2 analog, 3 serial) and
  // whether its default control is enabled (only while its join is 0).
  static int CameraJoinKind(int group);
  bool IsCameraDefaultEnabled(int group) const;

  int GetAppType() const { return m_type; }
  // The sheet's caption: the type's display name and " Embedded
  // Application Properties".
  const CString& GetCaption() const { return m_caption; }
  // The project the record belongs to (its free joins and join map).
  CObjectProject* GetDocument() const { return m_document; }

 private:
  bool Cap(int id) const;
  void Enable(int control, bool on) { m_enabled[control] = on; }
  void EnableFileGroup(bool on);
  void EnableDialogGroup(bool on);
  // A model rule of the device database asked of the model.
  bool ModelHas(PanelModelRule rule) const;
  void RuleW(bool e);
  void RuleOC();
  void RuleJ();
  void RuleP();
  void RuleDP();
  void RuleDPT();
  void RuleDM();
  void RuleAS();
  void RuleCS();
  void PositionControls(bool sizeAllowed, bool placeAllowed);

  int m_type;
  CObjectProject* m_document = nullptr;
  CString m_caption;
  CString m_model;
  bool m_newFormat;
  std::map<int, bool> m_caps;
  std::vector<CString> m_entries;
  std::vector<int> m_entrySlots;
  int m_slot = 0;
  bool m_fileGroup = true;
  bool m_dialogGroup = true;
  // Rule OC checks "Digital Join:" on old-format panels and without
  // capability 15.
  bool m_openDigitalChecked = false;
  JoinProtection m_protection;
  std::map<int, bool> m_enabled;
  std::map<int, bool> m_shown;
  std::map<int, CString> m_labels;
};
