// The small dialogs that the theme style pages' commands open over the
// style under the caret, without their windows:
//
//  - CThemeFrameStyleDlg ("Frame Style"): the frame style and contrast of
//    the shown state (its thickness is kept, not shown). Every change goes
//    into the caret style at once, so that the page's preview follows;
//    Cancel puts the starting values back.
//  - CThemeStateStyleDlg ("State Style"): the state style, contrast and
//    depth of the shown state, previewed the same way; a 3D or shaded
//    state style makes the style rectangular on panel codes 1 and 2, and
//    Cancel puts its shape back too.
//  - CThemeGraphAlignDlg ("Alignment"): the nine positions of the
//    style's picture; the offsets are shown and cannot be changed.
//
// OK hands the values to the page, which gives them to every selected
// style that has the feature.
#pragma once

#include <functional>

#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/graphalign.h"
#include "qvthemes/themelibpages.h"

class CDrawObjPropState;

namespace qv::windows {

class CThemeFrameStyleDlg : public qv::objdialogs::CFrameBase {
 public:
  explicit CThemeFrameStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  // Reads the starting values from the caret style; shows them.
  void Open();
  void Cancel();
  void OK();
  // Called after each change went into the style.
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetObject() const override { return m_owner.GetCurrentStyle(); }
  int GetPanelCode() const override { return m_owner.GetPanelCode(); }
  void NotifyChanged() override;

 private:
  void Write(const qv::themes::CThemeStylePageModel::FrameValues& values);

  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::FrameValues m_start;
};

class CThemeStateStyleDlg : public qv::objdialogs::CStateStyleBase {
 public:
  explicit CThemeStateStyleDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  void Open();
  void Cancel();
  void OK();
  std::function<void()> onPreview;

 protected:
  CDrawObj* GetObject() const override { return m_owner.GetCurrentStyle(); }
  int GetPanelCode() const override { return m_owner.GetPanelCode(); }
  void NotifyChanged() override;

 private:
  qv::themes::CThemeStylePageModel& m_owner;
  qv::themes::CThemeStylePageModel::StateStyleValues m_start;
  int m_startShape = 0;
};

class CThemeGraphAlignDlg : public qv::objdialogs::CGraphAlignBase {
 public:
  explicit CThemeGraphAlignDlg(qv::themes::CThemeStylePageModel& owner) : m_owner(owner) {}
  void Open();
  void OK();

 private:
  qv::themes::CThemeStylePageModel& m_owner;
};

}  // namespace qv::windows
