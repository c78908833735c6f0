/*
 * Keeps the dithering choice for a picture: on or off, 8 or 16 bits, and the method. The file, its
 * colour count and the panel decide whether dithering applies, and the control states follow from
 * that. User changes end in ReloadPage, which prepares the picture or the animation frames again.
 */
#include "qvobjdialogs/graphdither.h"

#include "qvobjdialogs/graphanimation.h"

#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

const std::vector<CString>& CGraphDither::EightBitMethods() {
  // A method's number is its index in this list, so the order must not change: choosing "Burkes"
  // stores 2.
  static const std::vector<CString> methods = {"Floyd Stein",    "Stucki", "Burkes", "Sierra",
                                               "Stevenson Arce", "Jarvis", "Ordered"};
  return methods;
}

BOOL CGraphDither::PanelCode348() const {
  const int code = m_page.GetPanel().GetPanelCode();
  return code == 3 || code == 4 || code == 8;
}

void CGraphDither::FillMethodList() {
  if (m_nMethod == kSixteenBitMethod)
    m_methods = {kSixteenBitMethodName};
  else
    m_methods = EightBitMethods();
}

void CGraphDither::Refresh() {
  m_nShownMethod = m_nMethod;
  FillMethodList();
  if (m_nMethod == kSixteenBitMethod) m_b16Bit = TRUE;
  UpdateEnabling();
}

void CGraphDither::UpdateApplicability() {
  if (!PanelCode348()) return;
  const CString& file = m_page.GetImageFile();
  const bool png = file.GetLength() >= 4 && file.Right(4).CompareNoCase(".png") == 0;
  if (png && m_page.GetPanel().IsSupportPNGFormat())
    m_bApplicable = FALSE;
  else
    m_bApplicable = !((!file.IsEmpty() && m_page.GetColourCount() != 0) || m_page.GetColourCount() == 2);
  Refresh();
}

void CGraphDither::UpdateEnabling() {
  const CString& file = m_page.GetImageFile();
  // Tested again here because UpdateApplicability returns early for other panel codes and never
  // reaches its own PNG test.
  if (file.GetLength() >= 4 && file.Right(4).CompareNoCase(".png") == 0 && m_page.GetPanel().IsSupportPNGFormat())
    m_bApplicable = FALSE;
  if (!m_bApplicable) {
    DisableAll();
    return;
  }
  m_controls.enableBox = TRUE;
  if (!m_bEnabled) {
    m_controls.radios = FALSE;
    m_controls.list = FALSE;
    return;
  }
  m_controls.radios = PanelCode348();
  // The 16-bit mode has a single method, so there is nothing to pick from the list.
  m_controls.list = !m_b16Bit;
}

void CGraphDither::DisableAll() { m_controls = Controls{}; }

void CGraphDither::ReloadPage() {
  // An animation's frames are prepared again with the new choice.
  if (auto* frames = dynamic_cast<CGraphAnimation*>(m_page.GetAnimationPanel())) {
    // LoadFrameImage reads this panel's state and method, so reloading the frames is enough to
    // show the new choice.
    frames->LoadAllImages();
    return;
  }
  m_page.SetTakeColoursFromImage(FALSE);
  m_page.UpdateImage();
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphDither::OnEnable() {
  CString lower = m_page.GetImageFile();
  lower.MakeLower();
  const bool jpeg = lower.GetLength() >= 4 && (lower.Right(4) == ".jpg" || lower.Right(5) == ".jpeg");
  // Refuses only the step from off to on. With the matching check in CGraphBkg, this keeps JPEG
  // dithering and transparency from being switched on together.
  if (!m_bEnabled && jpeg && m_page.IsBackgroundTransparent()) {
    AppMessageBox(kJpegTransparentText, MB_OK);
    return;
  }
  m_bEnabled = m_bEnabled ? FALSE : TRUE;
  UpdateEnabling();
  ReloadPage();
}

void CGraphDither::SetBitsPerPixel(int radioId) {
  if (radioId == kBits8Id) {
    if (!m_b16Bit) return;
    m_b16Bit = FALSE;
    m_nMethod = m_nSavedMethod8;
    FillMethodList();
  } else if (radioId == kBits16Id) {
    if (m_b16Bit) return;
    m_b16Bit = TRUE;
    // The 8-bit method is saved before it is overwritten. Going from method 3 to 16 bits and back
    // to 8 restores 3.
    m_nShownMethod = m_nSavedMethod8 = m_nMethod;
    m_nMethod = kSixteenBitMethod;
    FillMethodList();
  } else {
    return;
  }
  UpdateEnabling();
  ReloadPage();
}

void CGraphDither::OnSelchangeMethod(int selection) {
  if (selection < 0) return;
  const int method = m_b16Bit ? kSixteenBitMethod : selection;
  m_nMethod = m_nShownMethod = method;
  // The 16-bit method is kept out of the saved value, which must remain a valid index into the
  // 8-bit list.
  if (method != kSixteenBitMethod) m_nSavedMethod8 = method;
  ReloadPage();
}

}  // namespace qv::objdialogs
