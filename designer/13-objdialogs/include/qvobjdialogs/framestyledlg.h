// The frame and state-style editors of an object state, without their
// windows: the bases that hold the values and decide which controls are
// enabled, and the two child dialogs the "Appearance" page places over its
// placeholders (CFrameDlg, CStateStyleDlg), which apply every change to the
// edited object at once through the page's property dialog.
//
// Frame: thickness "None", "Thin", "Medium", "Thick" (index 0-3), style
// "2D", "Neon", "Raised" (0-2), contrast 0-100 % in steps of 25. The style
// list is enabled only with a thickness, the contrast only for "Neon" and
// "Raised"; a clock on panel code 8, or an object without a frame, has the
// thickness controls disabled.
//
// State style: "2D", "3D" and (except on panel codes 5 and 8) "Shaded";
// contrast 25-100 % in steps of 25, depth 1-5; contrast and depth only for
// "Shaded" on panel codes 3, 4 and 8.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;

namespace qv::objdialogs {

class CObjectAppearancePage;
class CObjectPropDialog;

// What a window shows of an editor: its values and enabling, again.
class IEditorView {
 public:
  virtual ~IEditorView() = default;
  virtual void ShowValues() = 0;
};

// An editor model that tells its window to show it again.
class CShownEditor {
 public:
  virtual ~CShownEditor() = default;
  void SetView(IEditorView* view) { m_view = view; }

 protected:
  void Show() {
    if (m_view) m_view->ShowValues();
  }

 private:
  IEditorView* m_view = nullptr;
};

// A slider's range: the position a move ends at is clamped into it and
// rounded to the nearest step from the minimum.
struct SliderRange {
  int minimum;
  int maximum;
  int step;
  int Snap(int position) const;
};

// A trackbar that settles only on a grid of values (minimum, minimum +
// step, ... up to the maximum). It works on its own stored position: a
// line step moves by the step, a page step by the page, both stopping at
// the ends; a released or dragged thumb snaps to the nearer grid value
// (half-way goes down). After every move the window sets the trackbar to
// the position and posts the value to the page that owns the slider.
class CSliderCtrlBase {
 public:
  // The scroll codes of a horizontal trackbar.
  enum ScrollCode : UINT {
    kLineLeft = 0,
    kLineRight = 1,
    kPageLeft = 2,
    kPageRight = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kLeft = 6,
    kRight = 7,
    kEndScroll = 8,
  };
  // Keeps the range and the owner (null: nobody is told) and builds the
  // grid.
  void Setup(int minimum, int maximum, int step, int page, int position, const void* owner);
  // A scroll of the trackbar, whose thumb stands at `trackbarPosition`.
  // Answers whether the position was set (any code but the ones above
  // sets nothing).
  BOOL OnScroll(UINT code, int trackbarPosition);
  // The grid value a thumb at `trackbarPosition` settles on.
  int SnapToValue(int trackbarPosition) const;
  int GetPosition() const { return m_position; }
  int GetMinimum() const { return m_minimum; }
  int GetMaximum() const { return m_maximum; }
  int GetStep() const { return m_step; }
  int GetPage() const { return m_page; }
  const void* GetOwner() const { return m_owner; }
  const std::vector<WORD>& GetValueGrid() const { return m_grid; }

 private:
  std::vector<WORD> m_grid;
  const void* m_owner = nullptr;
  int m_position = 0;
  int m_minimum = 0;
  int m_maximum = 0;
  int m_step = 1;
  int m_page = 1;
};

class CFrameBase : public CShownEditor {
 public:
  static constexpr SliderRange kContrastRange{0, 100, 25};
  // Which controls are enabled (the label goes with its control).
  struct Controls {
    BOOL group = TRUE;
    BOOL thickness = TRUE;
    BOOL style = TRUE;
    BOOL contrast = TRUE;
  };

  static std::vector<CString> ThicknessNames();
  static std::vector<CString> StyleNames();

  int GetThickness() const { return m_thickness; }
  void SetThickness(int index) { m_thickness = index; }
  int GetStyle() const { return m_style; }
  void SetStyle(int index) { m_style = index; }
  int GetContrast() const { return m_contrast; }
  void SetContrast(int percent) { m_contrast = percent; }
  const Controls& GetControls() const { return m_controls; }
  // The contrast slider (set up by UpdateControls).
  CSliderCtrlBase& ContrastSlider() { return m_contrastSlider; }

  // Shows the values and sets the enabling.
  virtual void UpdateControls();
  void UpdateEnabling();
  // The thickness list's selection changed.
  virtual void OnSelchangeThickness(int index);
  void OnSelchangeStyle(int index);
  // The contrast slider moved (to the snapped position).
  void OnContrastMoved(int position);

 protected:
  virtual CDrawObj* GetObject() const = 0;
  virtual int GetPanelCode() const = 0;
  virtual void NotifyChanged() = 0;
  Controls m_controls;

 private:
  CSliderCtrlBase m_contrastSlider;
  int m_thickness = 0;
  int m_style = 0;
  int m_contrast = 0;
};

class CStateStyleBase : public CShownEditor {
 public:
  static constexpr SliderRange kContrastRange{25, 100, 25};
  static constexpr SliderRange kDepthRange{1, 5, 1};
  struct Controls {
    BOOL group = TRUE;
    BOOL style = TRUE;
    BOOL contrast = TRUE;
    BOOL depth = TRUE;
  };

  // "2D", "3D" and, except on panel codes 5 and 8, "Shaded".
  static std::vector<CString> StyleNames(int panelCode);

  int GetStyle() const { return m_style; }
  void SetStyle(int index) { m_style = index; }
  int GetContrast() const { return m_contrast; }
  void SetContrast(int percent) { m_contrast = percent; }
  int GetDepth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  const Controls& GetControls() const { return m_controls; }
  // The contrast and depth sliders (set up by UpdateControls).
  CSliderCtrlBase& ContrastSlider() { return m_contrastSlider; }
  CSliderCtrlBase& DepthSlider() { return m_depthSlider; }

  virtual void UpdateControls();
  void UpdateEnabling();
  virtual void OnSelchangeStyle(int index);
  void OnContrastMoved(int position);
  void OnDepthMoved(int position);

 protected:
  virtual CDrawObj* GetObject() const = 0;
  virtual int GetPanelCode() const = 0;
  virtual void NotifyChanged() = 0;
  void TakeStyle(int index);
  Controls m_controls;

 private:
  CSliderCtrlBase m_contrastSlider;
  CSliderCtrlBase m_depthSlider;
  int m_style = 0;
  int m_contrast = 25;
  int m_depth = 1;
};

// The frame child dialog of the appearance page.
class CFrameDlg : public CFrameBase {
 public:
  explicit CFrameDlg(CObjectAppearancePage& page) : m_page(page) {}
  void OnSelchangeThickness(int index) override;
  void DisableAll();
  // The thickness list, the style list and the contrast slider.
  static std::vector<const char*> ControlNames();

 protected:
  CDrawObj* GetObject() const override;
  int GetPanelCode() const override;
  void NotifyChanged() override;

 private:
  CObjectAppearancePage& m_page;
};

// The state-style child dialog of the appearance page.
class CStateStyleDlg : public CStateStyleBase {
 public:
  explicit CStateStyleDlg(CObjectAppearancePage& page) : m_page(page) {}
  void OnSelchangeStyle(int index) override;
  void DisableAll();
  // The style list, the contrast slider and the depth slider.
  static std::vector<const char*> ControlNames();

 protected:
  CDrawObj* GetObject() const override;
  int GetPanelCode() const override;
  void NotifyChanged() override;

 private:
  CObjectAppearancePage& m_page;
};

}  // namespace qv::objdialogs
