// The video windows' "Design" page, without its window: the window's size
// (as the designer gives it, the full screen or a quarter of it), the
// aspect ratio it keeps (none, 4 : 3, 16 : 9) and, where the panel has
// them, the touch pad area or the touch area switch. Size changes go to
// the dialog's "Position and Size" at once; a width or height typed there
// comes back to the page (SetDimension).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

class CVideoSizePage : public CObjectPropPage, public CShownEditor {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr const char* kSizeGroup = "m_sizeGroup";
  static constexpr const char* kSizes[3] = {"m_sizeUser", "m_sizeFull", "m_sizeQuarter"};
  static constexpr const char* kPadGroup = "m_padGroup";
  static constexpr const char* kPadList = "m_padArea";
  static constexpr const char* kTouchEnabled = "m_touchEnabled";
  static constexpr const char* kAspectGroup = "m_aspectGroup";
  static constexpr const char* kAspects[3] = {"m_aspectNone", "m_aspect43", "m_aspect169"};

  struct Control {
    bool shown = true;
    bool enabled = true;
  };

  explicit CVideoSizePage(CObjectPropDialog& dialog) : m_dialog(dialog) {}
  CString GetTitle() const override { return "Design"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kVideoSize; }
  std::vector<const char*> GetControlNames() const override;

  int m_nSizeMode = 0;  // 0 user specified, 1 full screen, 2 a quarter
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nAspect = 0;  // 0 none, 1 4 : 3, 2 16 : 9
  int m_nPad = 0;     // the pad list's index, or the touch area switch

  const Control& GetControl(const char* name) const;
  const std::vector<CString>& GetPadEntries() const { return m_pads; }

  // The height of a width, or the width of a height, by the aspect
  // (integer division); the value itself without an aspect.
  static int HeightOf(int width, int aspect);
  static int WidthOf(int height, int aspect);

  void OnInitDialog();
  void EnableControls();
  // Locked objects keep their size: the size and aspect radios off.
  void SetLocked(bool locked);
  void RefreshState();
  // The dialog's "Position and Size" changed the width (or the height).
  void SetDimension(bool width, int value);
  void SelectSizeMode(int mode);
  void SelectAspect(int aspect);
  void OnPadSelected(int index);
  void OnTouchEnabled();

 private:
  // The size to the dialog's "Position and Size": divisor 0 a size the
  // designer gave, 1 the full screen (at the page's corner), 2 a quarter.
  void TellSize(bool width, int value, int divisor);
  void Apply();

  CObjectPropDialog& m_dialog;
  std::vector<CString> m_pads;
  std::map<std::string, Control> m_controls;
};

// The RGB video windows' "Format" page: the RGB signal scaled to the
// window or cropped around a point the designer drags in a small box of
// the whole picture, and the RGB preset. The page keeps the crop point as
// a percentage + 1 (1 to 101) of each side; the box's coordinates start
// at its top-left corner. It applies nothing itself: the dialog takes its
// values when it stores.
class CVideoRGBPage : public CObjectPropPage, public CShownEditor {
 public:
  static constexpr const char* kScale = "m_rgbScale";
  static constexpr const char* kCrop = "m_rgbCrop";
  static constexpr const char* kPreset = "m_rgbPreset";
  static constexpr const char* kCropBox = "m_cropBox";
  static constexpr const char* kHorizontal = "m_cropHorizontal";
  static constexpr const char* kVertical = "m_cropVertical";

  explicit CVideoRGBPage(CObjectPropDialog&) {}
  CString GetTitle() const override { return "Format"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kVideoRgb; }
  std::vector<const char*> GetControlNames() const override { return {kScale, kCrop, kPreset}; }

  int m_nPreset = 1;
  int m_nMode = 0;  // 0 scale, 1 crop
  int m_nCropX = 0, m_nCropY = 0;

  static std::vector<CString> PresetEntries();
  // The box's size in pixels (the window gives it before OnInitDialog).
  void SetBoxSize(int width, int height);
  void OnInitDialog();
  // The box and its two labels take input in crop mode only.
  void UpdateCropEnable();
  bool IsCropEnabled() const { return m_nMode == 1; }
  CString GetLabel(bool horizontal) const { return horizontal ? m_horizontalText : m_verticalText; }
  CPoint GetCrosshair() const { return m_crosshair; }
  bool IsDragging() const { return m_dragging != 0; }

  void SelectMode(int mode);
  void OnPreset(int index);
  // The mouse in the box (box coordinates).
  void OnLButtonDown(CPoint point);
  void OnMouseMove(CPoint point);
  void OnLButtonUp();
  // Draws the crosshair into the box (crop mode only).
  void Paint(HDC dc) const;

 private:
  void UpdateLabels();
  int m_tracking = 1;
  CPoint m_crosshair;
  int m_dragging = 0;
  int m_boxWidth = 0, m_boxHeight = 0;
  CString m_horizontalText = "50%", m_verticalText = "50%";
};

CVideoRGBPage* VideoRGBPageOf(const CObjectPropSheet& sheet);

std::unique_ptr<CVideoSizePage> NewVideoSizePage(CObjectPropDialog& dialog, CDrawObj& object);
CVideoSizePage* VideoSizePageOf(const CObjectPropSheet& sheet);
void LoadVideoSizePage(CVideoSizePage& page, CDrawObj& object);
void StoreVideoSizePage(const CVideoSizePage& page, CDrawObj& object);
// The RGB video window's "Format" page where it has one: in its
// single-state dialog on panels of codes other than 3 and 4.
std::unique_ptr<CVideoRGBPage> NewVideoRGBPage(CObjectPropDialog& dialog, CDrawObj& object);
void LoadVideoRGBPage(CVideoRGBPage& page, CDrawObj& object);
void StoreVideoRGBPage(const CVideoRGBPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
