/*
 * Backs the preview window of the property grid. A Show call looks a name up in the project and
 * keeps the image and its rectangle, then invalidates the window so that OnPaint draws from that
 * kept state. ShowControl instead loads a movie into a child window that is created once and
 * reused.
 */
#include "qvpropgrid/previewpopup.h"

#include "qvimageres/imageres.h"

int CPropGridPreviewDlg::OnInitDialog() {
  if (m_pWindow) m_pWindow->MakeTopmost();
  return 1;
}

int CPropGridPreviewDlg::Show(const CString& name, bool keyImage) {
  if (!m_pProject || !m_pProject->HasCurrentDocument()) return 0;
  if (keyImage && name.Find("Image List") > 0) return 0;
  // Names ending in ".ao" are looked up as image lists, and that result replaces the one from
  // FindImage.
  const bool imageList = name.GetLength() >= 3 && name.Right(3) == ".ao";
  bool found = false;
  CImageResource* image = m_pProject->FindImage(name, found);
  if (!found && !imageList) {
    // Only the key image form may add a missing image to the project; a plain preview leaves the
    // project as it is.
    if (!keyImage) return 0;
    image = m_pProject->AddImage(name);
    if (!image) return 0;
    found = true;
  }
  if (imageList) {
    image = m_pProject->FindImageListImage(name);
    if (!image) return 0;
  }
  if (!image) return 0;
  m_pImage = image;
  m_rect = keyImage ? CRect(0, 0, 90, 75) : CRect(0, 0, 150, 100);
  if (m_pWindow) {
    m_pWindow->Invalidate(m_rect);
    m_pWindow->Update();
  }
  return 1;
}

int CPropGridPreviewDlg::ShowImage(const CString& name) { return Show(name, false); }
int CPropGridPreviewDlg::ShowKeyImage(const CString& name) { return Show(name, true); }

int CPropGridPreviewDlg::ShowControl(const CString& name) {
  if (!m_pProject || !m_pProject->HasCurrentDocument()) return 0;
  m_rect = CRect(0, 0, 150, 100);
  if (!m_bWindowCreated && m_pWindow) {
    m_pWindow->CreateControlWindow(m_rect, kControlWindowId);
    m_bWindowCreated = true;
  }
  const CString path = m_pProject->FindControlDefinition(name);
  if (!path.IsEmpty() && m_pWindow) m_pWindow->LoadMovie(0, path);
  return 1;
}

void CPropGridPreviewDlg::OnPaint() {
  if (!m_pImage || !m_pWindow) return;
  const int zoom = m_pImage->GetZoom();
  // The zoom belongs to the project's image, not to this window, so it is set to 1 for this
  // drawing only and then put back.
  m_pImage->SetZoom(1);
  m_pWindow->DrawImage(m_pImage, m_rect);
  m_pImage->SetZoom(zoom);
}
