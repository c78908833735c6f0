// The "Drawing" panel of the image and animation graphic pages, without
// its window: whether the picture is stretched to the object, whether the
// object keeps the picture's aspect ratio and, where the panel type turns
// objects, whether the ratio is kept on rotations. Switching "&Keep aspect
// ratio" on fits the object to the picture's ratio at once (through the
// dialog's position sub-dialog); switching it off puts the object back
// where it was.
#pragma once

#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphDraw : public CGraphicPanel {
 public:
  static constexpr int kTemplate = 150;
  static constexpr const char* kStretchName = "m_stretch";
  static constexpr const char* kKeepAspectName = "m_keepAspect";
  static constexpr const char* kRotationName = "m_keepAspectOnRotation";
  // The stretch values as the state stores them.
  static constexpr int kNotStretched = 0;
  static constexpr int kStretched = 2;
  // The panel property that offers the rotation choice.
  static constexpr int kRotationProperty = 1625;

  explicit CGraphDraw(CObjectGraphicPage& page) : m_page(page) {}

  // ---- The values the dialog loads and stores ----
  int GetStretch() const { return m_nStretch; }
  void SetStretch(int stretch) { m_nStretch = stretch ? kStretched : kNotStretched; }
  BOOL GetKeepAspect() const { return m_bKeepAspect; }
  void SetKeepAspect(BOOL on) { m_bKeepAspect = on ? TRUE : FALSE; }
  BOOL GetKeepAspectOnRotation() const { return m_bKeepAspectOnRotation; }
  void SetKeepAspectOnRotation(BOOL on) { m_bKeepAspectOnRotation = on ? TRUE : FALSE; }
  // The object's rectangle before "&Keep aspect ratio" was switched on.
  const CRect& GetRectBeforeAspect() const { return m_rcBeforeAspect; }

  // ---- What the window shows ----
  struct Controls {
    BOOL stretch = TRUE;
    BOOL keepAspect = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }
  // "Keep Aspect Ratio on Rotations" is offered where the panel turns
  // objects.
  BOOL IsRotationShown() const { return m_bRotationShown; }

  // ---- The panel protocol ----
  void Refresh() override;
  void Enable() override { EnableAll(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override { return {kStretchName, kKeepAspectName}; }

  void OnInitDialog();
  // Locked: both boxes off; else "&Stretch to fit" on and "&Keep aspect
  // ratio" while the picture is stretched.
  void EnableForLock(BOOL locked);
  void EnableAll() { m_controls = Controls{TRUE, TRUE}; }
  void DisableAll() { m_controls = Controls{FALSE, FALSE}; }
  void OnStretch();
  void OnKeepAspect();
  void OnKeepAspectOnRotation() { m_bKeepAspectOnRotation = m_bKeepAspectOnRotation ? FALSE : TRUE; }

 private:
  BOOL IsObjectLocked() const;

  CObjectGraphicPage& m_page;
  int m_nStretch = kNotStretched;
  BOOL m_bKeepAspect = FALSE;
  BOOL m_bKeepAspectOnRotation = FALSE;
  CRect m_rcBeforeAspect;
  BOOL m_bRotationShown = FALSE;
  Controls m_controls;
};

}  // namespace qv::objdialogs
