/*
 * Keeps a picture and its object's rectangle fitted to each other and decides which sizing
 * controls may be used. An accepted choice of mode, option, border or number is stored and then
 * passed through Placed, which tells the page and applies the dialog's changes. Refresh has a
 * fixed order: the controls are worked out from the mode, the object is moved, and only then are
 * the fit choices narrowed by the rectangle it has ended up with. The file-wide flag keeps the
 * picture's size from being saved as the rectangle to go back to.
 */
#include "qvobjdialogs/graphsize.h"

#include <cstdlib>

#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "dialogfields.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

namespace {

// The object stands resized to its picture and has not been put back
// (one for the program: the dialogs are modal).
BOOL s_bResizedToGraphic = FALSE;

// Just the ending counts, letter case aside: "LIST.AO" passes, "list.aox" does not.
BOOL IsAnimationList(const CString& name) {
  return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0 ? TRUE : FALSE;
}

}  // namespace

BOOL CGraphSize::IsResizedToGraphic() { return s_bResizedToGraphic; }

// The mode is the index, so this table, the captions below and the mode constants must keep one
// order. A mode outside 0 to 4 gives null.
const char* CGraphSize::ModeName(int mode) {
  static const char* const names[5] = {"m_sizeShrink", "m_sizeUser", "m_sizeGraphicToButton", "m_sizeCrop",
                                       "m_sizeButtonToGraphic"};
  return mode >= 0 && mode < 5 ? names[mode] : nullptr;
}

const char* CGraphSize::ModeCaption(int mode) {
  static const char* const captions[5] = {"Original size/&Shrink to fit", "User Specified",
                                          "Size &graphic to fit button", "Original size/C&rop to fit",
                                          "Size b&utton to fit graphic"};
  return mode >= 0 && mode < 5 ? captions[mode] : nullptr;
}

std::vector<const char*> CGraphSize::GetControlNames() const {
  return {ModeName(0), ModeName(3), ModeName(1),  ModeName(2), ModeName(4),
          kWidthName,  kHeightName, kBorder8Name, kBorder0Name};
}

// The opening rectangle is the first one to go back to; FitObjectToGraphic may replace it later.
void CGraphSize::OnInitDialog() {
  if (CDrawObj* object = m_page.GetObject()) m_rcRestore = object->GetPosition();
  if (m_page.GetPanel().IsPropSupport(pnl::kPropGraphicRotation, 0, -1) == 2) m_bRotationSupported = TRUE;
}

void CGraphSize::Refresh() {
  UpdateEnabling();
  FitObjectToGraphic();
  UpdateFitChoices();
}

void CGraphSize::DisableAll() { m_controls = Controls{}; }

// Builds a fresh set from the file name, mode and panel and replaces the old one whole. Whatever
// UpdateFitChoices had switched off is thereby forgotten, which is why Refresh runs that method
// after this one.
void CGraphSize::UpdateEnabling() {
  if (m_page.GetImageFile().IsEmpty()) {
    DisableAll();
    return;
  }
  Controls c;
  for (BOOL& mode : c.modes) mode = TRUE;
  c.borders = m_nSizeMode == kOriginalShrink;
  c.options = m_page.GetPanel().GetPanelCode() == 1 && m_nSizeMode != kGraphicToButton;
  c.size = m_nSizeMode == kUserSpecified;
  // A panel type that fixes the picture's size offers only the two fits.
  if (m_page.GetPanel().IsPropSupport(pnl::kPropGraphicFixedSize, 0, -1) == 2) {
    // UpdateFitChoices reads this flag, so that it does not switch the shrink and crop choices
    // back on for such a panel.
    m_bFitChoices = FALSE;
    c.modes[kOriginalCrop] = c.modes[kOriginalShrink] = c.modes[kUserSpecified] = FALSE;
    c.options = c.size = c.borders = FALSE;
  }
  c.rotation = m_bRotationSupported;
  m_controls = c;
}

// What the frame takes from one dimension, both sides together: a thickness of 3 gives 6. Without
// an object, a state or a positive thickness it is 0.
int CGraphSize::FrameAllowance() const {
  CDrawObj* object = m_page.GetObject();
  CDrawObjPropState* state = object ? object->GetInactivePropState(-1) : nullptr;
  const int thickness = state ? state->GetFrameThickness() : 0;
  return thickness > 0 ? 2 * thickness : 0;
}

// Compares the picture with the room inside the frame. An object of 100 by 60 with a frame of 2
// leaves 96 by 56: a picture of 40 by 30 loses the crop choice, and one of exactly 96 by 56 also
// loses fitting the object to it, as there is nothing to change.
void CGraphSize::UpdateFitChoices() {
  const CImageResource* picture = m_page.GetImageResource();
  CDrawObj* object = m_page.GetObject();
  if (m_page.GetImageFile().IsEmpty() || !picture || !picture->HasImage() || !object) return;
  const int frame = FrameAllowance();
  const int innerWidth = object->GetPosition().Width() - frame;
  const int innerHeight = object->GetPosition().Height() - frame;
  const int width = picture->GetWidth(), height = picture->GetHeight();
  if (IsAnimationList(m_page.GetImageFile())) {
    // An animation list is forced into this mode and its controls go off, even those
    // UpdateEnabling has just switched on. The change does not go through Placed.
    m_nSizeMode = kUserSpecified;
    DisableAll();
    return;
  }
  if (innerWidth >= width || innerHeight >= height) {
    if (width < innerWidth && height < innerHeight) {
      m_controls.modes[kOriginalCrop] = FALSE;
    } else if (width == innerWidth && height == innerHeight) {
      m_controls.modes[kOriginalCrop] = FALSE;
      if (m_bFitChoices) m_controls.modes[kButtonToGraphic] = FALSE;
    } else if (m_bFitChoices) {
      // Reached when only one dimension fits, or when one matches exactly and the other is
      // smaller.
      m_controls.modes[kOriginalShrink] = m_controls.modes[kOriginalCrop] = m_controls.modes[kButtonToGraphic] = TRUE;
    }
  }
  if (width > innerWidth && height > innerHeight && m_nSizeMode != kOriginalShrink) {
    m_controls.modes[kOriginalShrink] = FALSE;
    m_controls.borders = FALSE;
  }
}

void CGraphSize::FitObjectToGraphic() {
  CDrawObj* object = m_page.GetObject();
  CDlgPosition* position = m_page.GetDialog().GetPositionDialog();
  if (m_page.GetImageFile().IsEmpty() || !object || !object->GetDocument() || !position) return;
  position->EnableSizeBoxes(m_nSizeMode != kButtonToGraphic);
  // Such an object keeps its rectangle; only the size boxes have been brought into line by now.
  if (DialogField(*object, prop::FieldShowsActive)) return;
  const CImageResource* picture = m_page.GetImageResource();
  if (m_nSizeMode == kButtonToGraphic) {
    // A picture without size would shrink the object to its bare frame, so nothing moves.
    if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0) return;
    const int frame = FrameAllowance();
    // The surplus over picture and frame, negative when the object must grow. It is split between
    // both sides to keep the centre: width 101, frame 2 in all and picture 90 give dx = 9, so the
    // left edge moves by 4 and the right by 5. Taking dx - dx / 2 on the right makes the new width
    // exactly 92 for odd values too.
    const int dx = object->GetPosition().Width() - frame - picture->GetWidth();
    const int dy = object->GetPosition().Height() - frame - picture->GetHeight();
    CRect rect = object->GetPosition();
    rect.left += dx / 2;
    rect.top += dy / 2;
    rect.right -= dx - dx / 2;
    rect.bottom -= dy - dy / 2;
    MoveObject(*object, rect);
    s_bResizedToGraphic = TRUE;
    return;
  }
  // The position boxes are taken as the rectangle to keep only while the object is not fitted to
  // its picture. After such a fit, the rectangle saved earlier is put back instead.
  if (!s_bResizedToGraphic)
    m_rcRestore = CRect(position->GetLeft(), position->GetTop(), position->GetLeft() + position->GetWidth(),
                        position->GetTop() + position->GetHeight());
  s_bResizedToGraphic = FALSE;
  MoveObject(*object, m_rcRestore);
}

// The dialog is told last, once the object and its picture already agree.
void CGraphSize::MoveObject(CDrawObj& object, const CRect& rect) {
  object.MoveToRect(rect);
  // The picture takes its place in the object's new rectangle.
  if (auto* drawRect = dynamic_cast<CDrawRect*>(&object))
    if (CDrawObjPropState* state = EditedState(object)) drawRect->FitStateImage(state);
  m_page.GetDialog().OnObjectRectChanged(rect);
}

void CGraphSize::Placed() {
  m_page.OnPlacementChanged();
  m_page.GetDialog().ApplyChanges(0);
}

// The position of the id in kModeIds is the mode number. An unknown id or the mode already in
// force applies nothing.
void CGraphSize::SetSizeMode(int controlId) {
  if (m_page.GetImageFile().IsEmpty()) return;
  int mode = -1;
  for (int i = 0; i < 5; ++i)
    if (kModeIds[i] == controlId) mode = i;
  if (mode < 0 || mode == m_nSizeMode) return;
  m_nSizeMode = mode;
  UpdateEnabling();
  Placed();
}

void CGraphSize::SetOption(int controlId) {
  const int option = controlId == kOption1Id ? 0 : controlId == kOption2Id ? 1 : -1;
  if (option < 0 || option == m_nOption) return;
  m_nOption = option;
  Placed();
}

void CGraphSize::SetBorder(int controlId) {
  if (controlId != kBorder8Id && controlId != kBorder0Id) return;
  // This is a choice number and no width: kBorder8Id is held as 0, kBorder0Id as 1.
  m_nBorder = controlId == kBorder8Id ? 0 : 1;
  Placed();
}

// Ignores changes made while the dialog fills its boxes, which would otherwise be applied as the
// designer's own. atoi reads "12a" as 12 and an empty box as 0. The answer is TRUE for exactly
// "0", so an empty box or "00" stores 0 as well but answers FALSE.
BOOL CGraphSize::OnChangeSize(const CString& text, int& value) {
  if (m_page.GetDialog().IsInitialising()) return FALSE;
  value = std::atoi(text.GetString());
  Placed();
  return text == "0";
}

BOOL CGraphSize::OnChangeWidth(const CString& text) { return OnChangeSize(text, m_nWidth); }
BOOL CGraphSize::OnChangeHeight(const CString& text) { return OnChangeSize(text, m_nHeight); }

}  // namespace qv::objdialogs
