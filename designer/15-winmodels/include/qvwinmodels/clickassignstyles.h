// The style dialogs of the click-assign tool, without their windows: the
// shared style pages without an object, so that they offer what the panel
// allows in general. The tool reads their values after OK:
// - "Click Assign Frame Style": frame style and contrast;
// - "Select Style" (panels without state styles): the control style;
// - "Select Style" (panel codes 3, 4, 5, 8): state style, contrast and
//   depth, with the control style and the aliasing of its embedded
//   control style page;
// - "Click Assign Text Style": effect, fringe, fringe colour, contrast.
#pragma once

#include <functional>
#include <optional>

#include "qvmodel/panelquery.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/textstylebase.h"
#include "qvobjects/objstylebase.h"

namespace qv::windows {

constexpr int kClickAssignStyleHelpTopic = 2103;
constexpr int kClickAssignObjStyleHelpTopic = 1000;

class CCAFrameStyleModel : public qv::objdialogs::CFrameBase {
 public:
  // On the rich panel families "Neon" at 50 % with a thin frame, else
  // "2D" (the thickness stays "None").
  CCAFrameStyleModel();

 protected:
  CDrawObj* GetObject() const override { return nullptr; }
  int GetPanelCode() const override;
  void NotifyChanged() override {}
};

// The control style page on its own ("Select Style") or embedded in the
// state style dialog. Its shape part is not used.
class CCAObjStyleModel : public qv::objects::CObjStyleBase {
 public:
  // The panel type current in the panel library (the page names no
  // project of its own yet).
  const qvpanelcaps::PanelRef& GetPanel() const override { return qv::model::CurrentPanel(); }
  // The style list as the panel fills it, style 0, aliased.
  void OnInitDialog();
  void UpdateShape() override {}
  void OnStyleChanged() override {}
  // On panel codes 3 and 4 the page is the state style dialog's child:
  // Enter and Esc end nothing there.
  static bool EndsOnEnterOrEscape();
};

class CCAStateStyleModel : public qv::objdialogs::CStateStyleBase {
 public:
  // "2D" at 25 % contrast and depth 1; the embedded page starts too.
  void OnInitDialog();
  CCAObjStyleModel& ControlStyle() { return m_controlStyle; }
  const CCAObjStyleModel& ControlStyle() const { return m_controlStyle; }

 protected:
  CDrawObj* GetObject() const override { return nullptr; }
  int GetPanelCode() const override;
  void NotifyChanged() override {}

 private:
  CCAObjStyleModel m_controlStyle;
};

class CCATextStyleModel : public qv::objdialogs::CTextStyleBase {
 public:
  using ColourPicker = std::function<std::optional<COLORREF>(COLORREF)>;
  // Fringed; on the rich panel families yellow at 50 % contrast.
  CCATextStyleModel();
  void SetColourPicker(ColourPicker picker) { m_picker = std::move(picker); }

 protected:
  std::optional<COLORREF> AskFringeColour(COLORREF current) override {
    return m_picker ? m_picker(current) : std::nullopt;
  }

 private:
  ColourPicker m_picker;
};

}  // namespace qv::windows
