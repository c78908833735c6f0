// "Dynamic Graphic": how a button, legend or image takes its picture at
// run time from outside the project. A default path (a file or a web
// address the panel loads), a serial join through which the control
// system sends the path instead (with one the path box is disabled), an
// analog join on which the panel reports a loading error, a refresh rate
// in seconds, and on newer projects whether the picture keeps its aspect
// ratio and a digital join that switches that.
//
// The panel never writes the object: each change goes to the dialog
// (ApplyChanges with 0), and a change of the path or of its serial join
// lets the graphic page show or take away the placeholder picture that
// stands in the state while the picture comes from outside.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joinpicker.h"

namespace qv::objdialogs {

class CDynamicGraphics : public CGraphicPanel {
 public:
  static constexpr const char* kPathJoinBox = "m_pathJoin";
  static constexpr const char* kPathAutoButton = "m_pathAuto";
  static constexpr const char* kDefaultPathBox = "m_defaultPath";
  static constexpr const char* kErrorJoinBox = "m_errorJoin";
  static constexpr const char* kErrorAutoButton = "m_errorAuto";
  static constexpr const char* kRefreshRateBox = "m_refreshRate";
  static constexpr const char* kKeepAspectBox = "m_keepAspect";
  static constexpr const char* kAspectJoinBox = "m_aspectJoin";
  // Projects after this file version keep the aspect-ratio choice.
  static constexpr int kAspectFileVersion = 3801;

  // Which join box a picker serves.
  enum Box { kPathJoin = 0, kErrorJoin = 1, kAspectJoin = 2 };

  explicit CDynamicGraphics(CObjectGraphicPage& page) : m_page(page) {}
  ~CDynamicGraphics() override;
  CObjectGraphicPage& GetPage() const { return m_page; }
  // The keyboard order of the panel's controls.
  std::vector<const char*> GetControlNames() const override;

  // The window exists: the pickers are bound to its join boxes (the
  // aspect box may be null) and what the panel and object allow is shown.
  void OnInitDialog(IJoinPickerOwner* owner, IJoinComboBox* pathBox, IJoinComboBox* errorBox, IJoinComboBox* aspectBox);
  // The joins shown again (the page's refresh).
  void Refresh() override { ShowValues(); }
  void ShowValues();
  void Enable() override { m_bEnabled = TRUE; }
  void Disable() override { m_bEnabled = FALSE; }
  BOOL IsEnabled() const { return m_bEnabled; }

  // ---- Values, as the page's accessors reach them ----
  const CString& GetDefaultPath() const { return m_strDefaultPath; }
  void SetDefaultPath(const CString& path) { m_strDefaultPath = path; }
  int GetPathJoin() const { return m_nPathJoin; }
  void SetPathJoin(int join) { m_nPathJoin = join; }
  int GetErrorJoin() const { return m_nErrorJoin; }
  void SetErrorJoin(int join) { m_nErrorJoin = join; }
  // The number the refresh-rate text starts with; a negative one or a
  // text without a number is 0.
  int GetRefreshRate() const;
  void SetRefreshRate(int seconds);
  const CString& GetRefreshRateText() const { return m_strRefreshRate; }
  int GetKeepAspect() const { return m_bKeepAspect; }
  void SetKeepAspect(int keep) { m_bKeepAspect = keep ? 1 : 0; }
  int GetAspectJoin() const { return m_nAspectJoin; }
  void SetAspectJoin(int join) { m_nAspectJoin = join; }
  // A picture comes from outside: a default path or a serial path join.
  BOOL HasSource() const { return !m_strDefaultPath.IsEmpty() || m_nPathJoin != 0 ? TRUE : FALSE; }

  // ---- What the window shows ----
  // A serial path join replaces the default path.
  BOOL IsPathEditEnabled() const { return m_nPathJoin == 0 ? TRUE : FALSE; }
  BOOL IsKeepAspectShown() const { return m_bKeepAspectShown; }
  BOOL IsAspectJoinShown() const { return m_bAspectJoinShown; }

  // ---- The designer's edits ----
  void OnPathChanged(const CString& text);
  void OnRefreshRateChanged(const CString& text);
  // "Auto": the document's next free serial (path) or analog (error) join.
  void OnPathAuto();
  void OnErrorAuto();
  void OnKeepAspect();
  // A join box's text typed, or its drop-down part pressed (the join map).
  void OnJoinEditChange(Box box);
  void OnJoinPick(Box box);

 private:
  CJoinPicker* PickerOf(Box box) const;
  int& JoinOf(Box box);
  // The path edit follows the path join; the dialog applies.
  void NotifyChanged();
  // The graphic page shows or takes away the placeholder picture.
  void RefreshGraphicPage();

  CObjectGraphicPage& m_page;
  CString m_strDefaultPath;
  CString m_strRefreshRate = "0";
  int m_nPathJoin = 0;
  int m_nErrorJoin = 0;
  int m_bKeepAspect = 0;
  int m_nAspectJoin = 0;
  BOOL m_bEnabled = TRUE;
  BOOL m_bKeepAspectShown = FALSE;
  BOOL m_bAspectJoinShown = FALSE;
  // Empty objects the pickers are bound to, and the pickers.
  std::unique_ptr<CDrawObj> m_serialObject, m_analogObject, m_aspectObject;
  std::unique_ptr<CJoinPicker> m_pathPicker, m_errorPicker, m_aspectPicker;
};

}  // namespace qv::objdialogs
