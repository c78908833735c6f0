// "Graphics": the dialog that edits a dynamic-graphic row of the property
// grid, without its window. A dynamic graphic is a picture replaced at run
// time, from a default path or from a path the control system sends on a
// serial join; the dialog edits the row's parameter string
// ("|%ld|%d|%s|%d|%s|%d": graphic reference, serial path join, default
// path, analog error report join, refresh rate, keep aspect ratio) and the
// name of the graphic resource shown by default.
//
// The resource list's first entry is "<Default>" while a dynamic source
// is set and "<None>" otherwise. On a panel of the XML page family only the
// resource list and the import can be used.
//
// The window hands every control's change to the model and shows what
// the model holds after it. Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvpropgrid/dyngraphic.h"

class CDrawObj;
class CPrjDoc;
class CProperty;

namespace qv::windows {

class CDynamicGraphicDlg {
 public:
  static constexpr const char kTitle[] = "Graphics";
  static constexpr const char kDefaultEntry[] = "<Default>";
  static constexpr const char kNoneEntry[] = "<None>";
  // The compiler type of the XML page family.
  static constexpr int kXmlPageCompilerType = 14;

  // The document, the owning object and the row (none owned).
  CDynamicGraphicDlg(CPrjDoc* document, CDrawObj* owner, CProperty* property);
  ~CDynamicGraphicDlg();
  CDynamicGraphicDlg(const CDynamicGraphicDlg&) = delete;
  CDynamicGraphicDlg& operator=(const CDynamicGraphicDlg&) = delete;

  // ---- Set before opening, read after closing ----
  void SetParamString(const CString& params) { m_params = params; }
  const CString& GetParamString() const { return m_params; }
  void SetGraphicName(const CString& name) { m_graphicName = name; }
  const CString& GetGraphicName() const { return m_graphicName; }
  void SetUseDefaultPath(bool on) { m_useDefaultPath = on; }
  bool GetUseDefaultPath() const { return m_useDefaultPath; }
  void SetUseSerialJoin(bool on) { m_useSerialJoin = on; }
  bool GetUseSerialJoin() const { return m_useSerialJoin; }
  const CString& GetPath() const { return m_path; }
  int GetSerialJoin() const { return m_serialJoin; }
  // The opening a caller gives (the checks only when it sets them).
  void SetOpening(const qv::propgrid::DynamicGraphicOpening& opening);
  // What OK gave, for the grid.
  qv::propgrid::DynamicGraphicChoice GetChoice() const;

  // "Import Graphic...": the designer picks image files, the project takes
  // them in; the name of the first image imported, "" when none was, or
  // "<None>" when the designer cancelled.
  void SetImporter(std::function<CString()> importer) { m_importer = std::move(importer); }

  // ---- Opening ----
  // The window exists: the row's parameter string is read, the two join
  // pickers bound to their boxes (owner and boxes not owned), the resource
  // list filled and the controls enabled as the checks and the panel say.
  void OnInitDialog(qv::objdialogs::IJoinPickerOwner* owner, qv::objdialogs::IJoinComboBox* serialBox,
                    qv::objdialogs::IJoinComboBox* errorBox);

  // ---- What the window shows ----
  const std::vector<CString>& GetResources() const { return m_resources; }
  // The selected entry of the resource list; -1 for none.
  int GetSelection() const { return m_selection; }
  CString GetSelectedName() const;
  bool IsSerialJoinEnabled() const { return m_dynamicEnabled && m_useSerialJoin; }
  bool IsPathEnabled() const { return m_dynamicEnabled && m_useDefaultPath; }
  // False on a panel of the XML page family: only the list, the import, OK
  // and Cancel are usable.
  bool IsDynamicEnabled() const { return m_dynamicEnabled; }
  const CString& GetPathText() const { return m_path; }
  const CString& GetRefreshRateText() const { return m_refreshRate; }
  int GetErrorJoin() const { return m_errorJoin; }
  bool GetKeepAspect() const { return m_keepAspect; }
  long GetGraphicReference() const { return m_reference; }

  // ---- The designer's edits ----
  void OnDefaultPathClicked(bool checked);
  void OnSerialJoinClicked(bool checked);
  void OnPathChanged(const CString& text);
  void OnRefreshRateChanged(const CString& text) { m_refreshRate = text; }
  void OnKeepAspectClicked(bool checked) { m_keepAspect = checked; }
  // An entry of the resource list chosen.
  void OnResourceChosen(int index);
  // The join boxes' texts typed, their drop-down part pressed (the join
  // map), their "Auto" buttons.
  void OnSerialJoinEdit();
  void OnErrorJoinEdit();
  void OnSerialJoinPick();
  void OnErrorJoinPick();
  void OnSerialAuto();
  void OnErrorAuto();
  void OnImportGraphic();
  // OK: a name the list does not hold becomes "<None>", an empty path one
  // blank, an empty refresh rate "0", and the parameter string is formatted.
  void OnOK();

 private:
  void FillResources();
  void Select(const CString& name);
  // The first entry of the list: "<Default>" when `dynamic`, else "<None>".
  void SetPlaceholder(bool dynamic);
  void PlaceholderBySerial() { SetPlaceholder(!(m_useSerialJoin && m_serialJoin == 0)); }
  void PlaceholderByPath() { SetPlaceholder(!(m_useDefaultPath && m_path.IsEmpty())); }

  CPrjDoc* m_pDocument;
  CProperty* m_pProperty;
  std::function<CString()> m_importer;

  CString m_params;
  CString m_graphicName;
  bool m_useDefaultPath = true;
  bool m_useSerialJoin = false;
  long m_reference = 0;
  int m_serialJoin = 0;
  CString m_path;
  int m_errorJoin = 0;
  CString m_refreshRate;
  bool m_keepAspect = false;

  std::vector<CString> m_resources;
  int m_selection = -1;
  bool m_dynamicEnabled = true;

  // Empty legends the pickers are bound to, and the pickers.
  std::unique_ptr<CDrawObj> m_serialObject, m_errorObject;
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_serialPicker, m_errorPicker;
};

}  // namespace qv::windows
