/*
 * Implements the size page and the RGB format page of video objects, with functions that create
 * them, find them in a sheet and copy fields between page and object. On the size page, mode and
 * aspect choices work out m_nWidth and m_nHeight, pass them to the position dialog through
 * TellSize and then call Apply. StoreVideoSizePage writes no width or height, so the position
 * dialog is their way out of the page. On the format page, the crosshair is the working value in
 * mode 1 and UpdateLabels derives the crop percentages from it.
 */
#include "qvobjdialogs/videopages.h"

#include "dialogfields.h"

#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

bool IsOneOf(const CString& model, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (model == name) return true;
  return false;
}

}  // namespace

std::vector<const char*> CVideoSizePage::GetControlNames() const {
  return {kSizes[0], kSizes[1], kSizes[2], kAspects[0], kAspects[1], kAspects[2], kPadList};
}

// Unknown names get a shared default Control, so asking about a control does not add it to the
// map.
const CVideoSizePage::Control& CVideoSizePage::GetControl(const char* name) const {
  static const Control kDefault;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kDefault : found->second;
}

// Aspect 1 is 4:3 and 2 is 16:9; other values give a square. Integer division drops the remainder:
// width 641 at 4:3 gives 1923 / 4 = 480, and WidthOf turns 480 back into 640.
int CVideoSizePage::HeightOf(int width, int aspect) {
  return aspect == 1 ? width * 3 / 4 : aspect == 2 ? width * 9 / 16 : width;
}

int CVideoSizePage::WidthOf(int height, int aspect) {
  return aspect == 1 ? height * 4 / 3 : aspect == 2 ? height * 16 / 9 : height;
}

void CVideoSizePage::OnInitDialog() {
  // Pads: "None" and one entry a pad.
  const int pads = GetPanel().HasPadArea();
  m_pads = {"None", "Pad 1", "Pad 2"};
  // A positive pad count replaces the three preset entries, so 3 gives None, Pad 1, Pad 2 and Pad
  // 3. With 0 or -1 the preset entries stay.
  if (pads > 0) {
    m_pads = {"None"};
    for (int i = 1; i <= pads; ++i) {
      CString entry;
      entry.Format("Pad %d", i);
      m_pads.push_back(entry);
    }
  }
  const CString model = m_dialog.GetModelName();
  const bool direct = !model.IsEmpty() && pnlIsDirectUploadModel(model);
  auto show = [this](bool group, bool list, bool box) {
    m_controls[kPadGroup].shown = group;
    m_controls[kPadList].shown = list;
    m_controls[kTouchEnabled].shown = box;
  };
  // The tests run in order and the first match decides. A pad answer of -1 passes both model tests
  // and ends at the check box, unless LogicEnabled hides the group. ODN also ends at the check
  // box, while another model on panel code 3 that is neither listed nor direct gets the list.
  if (GetPanel().GetPanelCode() != 3 && !IsOneOf(model, {"ODN", "ODN-2_1GB", "ODN-2-MSO"}) && !direct && pads != -1)
    show(false, false, false);
  else if (GetPanel().LogicEnabled())
    show(false, false, false);
  else if (!IsOneOf(model, {"ZRV-4", "ZRV-4DI", "ODN", "ODN-2-MSO", "ODN-2_1GB"}) && !direct && pads != -1)
    show(true, true, false);
  else
    show(true, false, true);
  RefreshState();
}

void CVideoSizePage::EnableControls() {
  m_controls[kSizeGroup].enabled = true;
  for (const char* name : kSizes) m_controls[name].enabled = true;
  for (const char* name : kAspects) m_controls[name].enabled = m_nSizeMode == 0;
  m_controls[kAspectGroup].enabled = true;
  CDrawObj* object = m_dialog.GetObject();
  const CObjectPage* page = object ? object->GetPageItem() : nullptr;
  const bool windowLayout = page && page->IsWindowLayout();
  m_controls[kPadList].enabled = !windowLayout;
  m_controls[kPadGroup].enabled = !windowLayout;
}

void CVideoSizePage::SetLocked(bool locked) {
  if (!locked) {
    EnableControls();
    return;
  }
  // Locking takes away the size and aspect controls only; the pad controls keep what
  // EnableControls gave them. RefreshState therefore runs EnableControls before this.
  for (const char* name : kSizes) m_controls[name].enabled = false;
  for (const char* name : kAspects) m_controls[name].enabled = false;
}

void CVideoSizePage::RefreshState() {
  EnableControls();
  CDrawObj* object = m_dialog.GetObject();
  SetLocked(object && object->IsLocked());
  Show();
}

void CVideoSizePage::TellSize(bool width, int value, int divisor) {
  if (CDlgPosition* position = m_dialog.GetPositionDialog()) position->SetVideoSize(width ? 1 : 0, value, divisor);
}

void CVideoSizePage::Apply() {
  m_dialog.ApplyChanges(1);
  Show();
}

void CVideoSizePage::SetDimension(bool width, int value) {
  if (width) {
    m_nWidth = value;
    // Only the derived side is passed to the position dialog. Width 800 with aspect 2 gives 800 *
    // 9 / 16 = 450, and that height is what gets told.
    if (m_nAspect) {
      m_nHeight = HeightOf(value, m_nAspect);
      TellSize(false, m_nHeight, 0);
    }
  } else {
    m_nHeight = value;
    if (m_nAspect) {
      m_nWidth = WidthOf(value, m_nAspect);
      TellSize(true, m_nWidth, 0);
    }
  }
  Show();
}

void CVideoSizePage::SelectSizeMode(int mode) {
  if (mode < 0 || mode > 2 || mode == m_nSizeMode) return;
  m_nSizeMode = mode;
  if (mode == 0) {
    for (const char* name : kAspects) m_controls[name].enabled = true;
    if (m_nAspect) {
      m_nHeight = HeightOf(m_nWidth, m_nAspect);
      TellSize(false, m_nHeight, 0);
    } else {
      TellSize(true, m_nWidth, 0);
    }
  } else {
    // Modes 1 and 2 take the page size divided by the mode, so a 1024 by 768 page in mode 2 gives
    // 512 by 384. For the default object, or without a page, the current size stays.
    for (const char* name : kAspects) m_controls[name].enabled = false;
    CDrawObj* object = m_dialog.GetObject();
    const CObjectPage* page = object ? object->GetPageItem() : nullptr;
    if (!m_dialog.IsDefaultObject() && page) {
      const CSize size = page->GetPageSize();
      m_nWidth = size.cx / mode;
      m_nHeight = size.cy / mode;
      TellSize(true, m_nWidth, mode);
      TellSize(false, m_nHeight, mode);
    }
  }
  Apply();
}

void CVideoSizePage::SelectAspect(int aspect) {
  if (aspect < 0 || aspect > 2 || aspect == m_nAspect) return;
  m_nAspect = aspect;
  if (aspect) {
    m_nHeight = HeightOf(m_nWidth, aspect);
    TellSize(false, m_nHeight, 0);
  }
  Apply();
}

void CVideoSizePage::OnPadSelected(int index) {
  if (index < 0) return;
  m_nPad = index;
  Apply();
}

void CVideoSizePage::OnTouchEnabled() {
  // A toggle between no pad and pad 1: a page holding pad 2 goes to 0 first.
  m_nPad = m_nPad ? 0 : 1;
  Apply();
}

// ---- "Format" -------------------------------------------------------------------------------------

std::vector<CString> CVideoRGBPage::PresetEntries() {
  std::vector<CString> entries;
  for (int i = 0; i < 16; ++i) {
    CString entry;
    entry.Format("%d", i);
    entries.push_back(entry);
  }
  return entries;
}

void CVideoRGBPage::SetBoxSize(int width, int height) {
  m_boxWidth = width;
  m_boxHeight = height;
}

void CVideoRGBPage::OnInitDialog() {
  m_tracking = m_nMode == 1 ? 1 : 0;
  // Crop values count from 1, so 51 in a box 200 wide puts the crosshair at 200 * 50 / 100 = 100.
  // SetBoxSize has to run first, as the position is scaled to the box.
  m_crosshair = CPoint(m_boxWidth * (m_nCropX - 1) / 100, m_boxHeight * (m_nCropY - 1) / 100);
  UpdateLabels();
  UpdateCropEnable();
}

void CVideoRGBPage::UpdateCropEnable() { Show(); }

void CVideoRGBPage::UpdateLabels() {
  // The size test also keeps percent from dividing by zero.
  if (m_nMode != 1 || m_boxWidth <= 0 || m_boxHeight <= 0) return;
  auto percent = [](int offset, int size) {
    const int value = offset * 100 / size;
    return value < 0 ? 0 : value > 100 ? 100 : value;
  };
  const int x = percent(m_crosshair.x, m_boxWidth);
  const int y = percent(m_crosshair.y, m_boxHeight);
  m_horizontalText.Format("%3u %%", static_cast<unsigned>(x));
  m_verticalText.Format("%3u %%", static_cast<unsigned>(y));
  // The stored crop is one above the shown percentage, so it runs from 1 to 101.
  m_nCropX = x + 1;
  m_nCropY = y + 1;
}

void CVideoRGBPage::SelectMode(int mode) {
  if ((mode != 0 && mode != 1) || mode == m_nMode) return;
  m_nMode = mode;
  // The mouse handlers test m_tracking, so they respond in mode 1 and not in mode 0.
  m_tracking = mode;
  UpdateLabels();
  Show();
}

void CVideoRGBPage::OnPreset(int index) {
  if (index >= 0 && index < 16) m_nPreset = index;
}

void CVideoRGBPage::OnLButtonDown(CPoint point) {
  if (!m_tracking || point.x < 0 || point.y < 0 || point.x >= m_boxWidth || point.y >= m_boxHeight) return;
  m_dragging = 1;
  m_crosshair = point;
  UpdateLabels();
  Show();
}

void CVideoRGBPage::OnMouseMove(CPoint point) {
  if (!m_tracking || !m_dragging) return;
  // The pointer stays in the box while it drags.
  point.x = point.x < 0 ? 0 : point.x >= m_boxWidth ? m_boxWidth - 1 : point.x;
  point.y = point.y < 0 ? 0 : point.y >= m_boxHeight ? m_boxHeight - 1 : point.y;
  // After clamping, one is added, so the crosshair runs from 1 to the box size: in a box 200 wide,
  // the last position 199 becomes 200 and reads 100 percent. The bounds test in Paint lets a
  // crosshair equal to the box size through.
  m_crosshair = CPoint(point.x + 1, point.y + 1);
  if (m_nMode == 1) UpdateLabels();
  Show();
}

void CVideoRGBPage::OnLButtonUp() {
  if (!m_tracking) return;
  m_dragging = 0;
}

void CVideoRGBPage::Paint(HDC hdc) const {
  CDC dc(hdc);
  dc.FillSolidRect(CRect(0, 0, m_boxWidth, m_boxHeight), m_nMode == 1 ? RGB(255, 255, 255) : RGB(212, 208, 200));
  if (m_nMode != 1 || m_crosshair.x < 0 || m_crosshair.y < 0 || m_crosshair.x > m_boxWidth ||
      m_crosshair.y > m_boxHeight)
    return;
  dc.MoveTo(m_crosshair.x, 0);
  dc.LineTo(m_crosshair.x, m_boxHeight);
  dc.MoveTo(0, m_crosshair.y);
  dc.LineTo(m_boxWidth, m_crosshair.y);
}

CVideoRGBPage* VideoRGBPageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CVideoRGBPage*>(sheet.FindPage(SheetSlot::kVideoRgb));
}

// Returns null unless the object is a CRGBVideo, the dialog is not the multi-property one and the
// panel code is neither 3 nor 4.
std::unique_ptr<CVideoRGBPage> NewVideoRGBPage(CObjectPropDialog& dialog, CDrawObj& object) {
  const bool offered = dynamic_cast<CRGBVideo*>(&object) && !dynamic_cast<CObjectMultiPropDialog*>(&dialog) &&
                       dialog.GetPanel().GetPanelCode() != 3 && dialog.GetPanel().GetPanelCode() != 4;
  return offered ? std::make_unique<CVideoRGBPage>(dialog) : nullptr;
}

void LoadVideoRGBPage(CVideoRGBPage& page, CDrawObj& object) {
  if (!dynamic_cast<CRGBVideo*>(&object)) return;
  page.m_nPreset = DialogField(object, prop::FieldRgbPreset);
  page.m_nMode = DialogField(object, prop::FieldResizeMode);
  page.m_nCropX = DialogField(object, prop::FieldCropPercentX);
  page.m_nCropY = DialogField(object, prop::FieldCropPercentY);
}

void StoreVideoRGBPage(const CVideoRGBPage& page, CDrawObj& object) {
  SetDialogField(object, prop::FieldRgbPreset, page.m_nPreset);
  SetDialogField(object, prop::FieldResizeMode, page.m_nMode);
  SetDialogField(object, prop::FieldCropPercentX, page.m_nCropX);
  SetDialogField(object, prop::FieldCropPercentY, page.m_nCropY);
}

std::unique_ptr<CVideoSizePage> NewVideoSizePage(CObjectPropDialog& dialog, CDrawObj& object) {
  return dynamic_cast<CVideoWindowBase*>(&object) ? std::make_unique<CVideoSizePage>(dialog) : nullptr;
}

CVideoSizePage* VideoSizePageOf(const CObjectPropSheet& sheet) {
  return dynamic_cast<CVideoSizePage*>(sheet.FindPage(SheetSlot::kVideoSize));
}

void LoadVideoSizePage(CVideoSizePage& page, CDrawObj& object) {
  if (!dynamic_cast<CVideoWindowBase*>(&object)) return;
  page.m_nSizeMode = DialogField(object, prop::SizePreset);
  page.m_nAspect = DialogField(object, prop::FieldAspectPreset);
  page.m_nPad = DialogField(object, prop::PadType);
  // The size comes from the object's position rather than from a property field.
  page.m_nWidth = object.GetPosition().Width();
  page.m_nHeight = object.GetPosition().Height();
}

void StoreVideoSizePage(const CVideoSizePage& page, CDrawObj& object) {
  SetDialogField(object, prop::SizePreset, page.m_nSizeMode);
  SetDialogField(object, prop::FieldAspectPreset, page.m_nAspect);
  SetDialogField(object, prop::PadType, page.m_nPad);
}

const qvpanelcaps::PanelRef& CVideoSizePage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
