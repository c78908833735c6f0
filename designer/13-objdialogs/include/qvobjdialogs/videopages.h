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
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/objectpropdlg.h"

class CDrawObj;

namespace qv::objdialogs {

class CVideoSizePage : public CObjectPropPage, public CShownEditor {
 public:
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

std::unique_ptr<CVideoSizePage> NewVideoSizePage(CObjectPropDialog& dialog, CDrawObj& object);
CVideoSizePage* VideoSizePageOf(const CObjectPropSheet& sheet);
void LoadVideoSizePage(CVideoSizePage& page, CDrawObj& object);
void StoreVideoSizePage(const CVideoSizePage& page, CDrawObj& object);

}  // namespace qv::objdialogs
