#include "qvobjdialogs/graphdraw.h"

#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

// The handle the aspect fit follows: the bottom-right corner, which moves
// the right edge.
constexpr int kFitHandle = 5;

BOOL EndsWithAo(const CString& name) {
  return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0 ? TRUE : FALSE;
}

}  // namespace

void CGraphDraw::OnInitDialog() {
  m_bRotationShown = m_page.GetPanel().IsPropSupport(kRotationProperty, 0, -1) == 2 ? TRUE : FALSE;
}

BOOL CGraphDraw::IsObjectLocked() const {
  const CDrawObj* object = m_page.GetObject();
  return object && object->IsLocked() ? TRUE : FALSE;
}

void CGraphDraw::Refresh() {
  const CDrawObj* object = m_page.GetObject();
  // An image of a compiler-type-12 panel draws its further states at the
  // first one's size; an animation list draws its own frames.
  const BOOL type12Image = object && object->GetClassID() == CImageGraphicPage::kImageClassId &&
                           m_page.GetPanel().GetCompilerType() == 12 && object->m_nCurrentInactiveKey != 0;
  if (type12Image || EndsWithAo(m_page.GetImageFile())) {
    DisableAll();
    return;
  }
  m_controls.keepAspect = m_nStretch != kNotStretched ? TRUE : FALSE;
  EnableForLock(IsObjectLocked());
}

void CGraphDraw::EnableForLock(BOOL locked) {
  if (locked) {
    m_controls = Controls{FALSE, FALSE};
    return;
  }
  m_controls.stretch = TRUE;
  m_controls.keepAspect = m_nStretch != kNotStretched ? TRUE : FALSE;
}

void CGraphDraw::OnStretch() {
  m_nStretch = m_nStretch == kNotStretched ? kStretched : kNotStretched;
  m_controls.keepAspect = m_nStretch != kNotStretched && !IsObjectLocked() ? TRUE : FALSE;
  CObjectPropDialog& dialog = m_page.GetDialog();
  dialog.ApplyChanges(FALSE);
  if (!dialog.IsDefaultObject()) m_page.OnStretchChanged();
}

void CGraphDraw::OnKeepAspect() {
  m_bKeepAspect = m_bKeepAspect ? FALSE : TRUE;
  m_page.OnFillModeChanged(m_bKeepAspect);
  CObjectPropDialog& dialog = m_page.GetDialog();
  CDrawObj* object = m_page.GetObject();
  if (m_bKeepAspect) {
    if (object) {
      m_rcBeforeAspect = CRect(object->GetPosition());
      m_rcBeforeAspect.NormalizeRect();
      CRect working = m_rcBeforeAspect;
      // The ratio of the page's picture, else the object's own.
      const CImageResource* picture = m_page.GetImageResource();
      const int width = picture && picture->HasImage() ? picture->GetWidth() : 0;
      const int height = picture && picture->HasImage() ? picture->GetHeight() : 0;
      // Fitted as a drag of the bottom-right handle would fit it (the
      // right edge moves), whatever resize is under way.
      if (auto* image = dynamic_cast<CPanelImage*>(object))
        image->ConstrainResizeRect(width, height, working, kFitHandle);
      else if (auto* animation = dynamic_cast<CAnimatedObject*>(object))
        animation->ConstrainResizeRect(width, height, working, kFitHandle);
      if (CDlgPosition* position = dialog.GetPositionDialog()) position->SetRect(working);
    }
  } else if (object && m_rcBeforeAspect.top != m_rcBeforeAspect.bottom &&
             m_rcBeforeAspect.right != m_rcBeforeAspect.left) {
    object->MoveToRect(m_rcBeforeAspect);
    if (CDlgPosition* position = dialog.GetPositionDialog()) position->SetRect(m_rcBeforeAspect);
  }
  dialog.ApplyChanges(TRUE);
}

}  // namespace qv::objdialogs
