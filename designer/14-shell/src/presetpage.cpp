/*
 * Offers the panel's page layouts for a new page and works out a free name for it. Open must run
 * first: it fills the list that SelectLayout and OnOK index into, and it selects the first layout
 * itself. SelectLayout then keeps the layout's name, description and preview path in step with the
 * selection, and OnOK turns the selection into a page name.
 */
#include "qvshell/presetpage.h"

#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"

namespace qv::shell {

namespace {

// The panel's list of page layouts (not subpage layouts).
constexpr int kPageLayouts = 22;

}  // namespace

CNewPresetPage::CNewPresetPage(CPrjDoc* document, const CString& proposedName, const CString& folderPrefix,
                               const CString& pictureFolder)
    : m_pDocument(document),
      m_strName(proposedName),
      m_strPrefix(folderPrefix),
      m_strPictureFolder(pictureFolder),
      m_strProjectText(document ? document->GetPanelType() : CString("Unknown")) {}

void CNewPresetPage::Open() {
  m_layouts.clear();
  char buffer[500];
  // Any answer other than 1 ends the list, so a layout's position here equals the index it was
  // asked for with.
  for (int index = 0; pnlGetPagelayout(buffer, sizeof buffer, index, kPageLayouts, "") == 1; ++index)
    m_layouts.emplace_back(buffer);
  m_bLayoutsAvailable = m_layouts.empty() ? FALSE : TRUE;
  SelectLayout(m_bLayoutsAvailable ? 0 : -1);
  m_bOpened = TRUE;
}

void CNewPresetPage::SelectLayout(int listIndex) {
  m_strDescription.Empty();
  m_strPreviewPath.Empty();
  // Open passes -1 for an empty list; everything is cleared so that no earlier layout shows
  // through.
  if (listIndex < 0 || listIndex >= static_cast<int>(m_layouts.size())) {
    m_nSelection = -1;
    m_strLayout.Empty();
    m_nLayoutIndex = 0;
    return;
  }
  m_nSelection = listIndex;
  m_strLayout = m_layouts[static_cast<size_t>(listIndex)];
  // The layout's own index is looked up by name, as it need not equal the list position; with 0
  // the description and preview stay empty.
  m_nLayoutIndex = pnlGetPagelayoutIndex(m_strLayout, "");
  if (m_nLayoutIndex == 0) return;
  char text[100];
  if (pnlGetPagelayoutDescription(text, sizeof text, m_nLayoutIndex, "")) m_strDescription = text;
  if (pnlGetPagelayoutImageName(text, sizeof text, m_nLayoutIndex, "") && text[0])
    m_strPreviewPath = qv::JoinPath(m_strPictureFolder, text);
}

void CNewPresetPage::OnOK() {
  if (!m_bLayoutsAvailable || m_nSelection < 0) return;
  m_strLayout = m_layouts[static_cast<size_t>(m_nSelection)];
  if (m_pDocument) m_strName = MakeFreeName(*m_pDocument, m_strLayout, m_strPrefix);
}

// Counts up from 1 until the prefixed name is neither a page nor held in the undo history. With
// layout "Menu" and "Menu1" taken, the result is "Menu2", returned without the prefix.
CString CNewPresetPage::MakeFreeName(CPrjDoc& document, const CString& layout, const CString& prefix) {
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format("%s%d", layout.GetString(), n);
    const CString full = prefix + candidate;
    if (document.FindPageByName(full)) continue;
    if (!document.IsNameFreeInUndoHistory(full)) continue;
    return candidate;
  }
}

CRect CNewPresetPage::FitPreview(const CRect& area, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || area.Width() <= 0 || area.Height() <= 0) return area;
  CRect fitted = area;
  // A 400 by 200 picture in a 100 by 100 area gets height 50 and starts 25 below the top. The
  // product is taken in long long so that it cannot overflow int.
  if (pictureWidth > pictureHeight) {
    // Keeps the width, loses height.
    const int height = static_cast<int>(static_cast<long long>(area.Width()) * pictureHeight / pictureWidth);
    fitted.top = area.top + (area.Height() - height) / 2;
    fitted.bottom = fitted.top + height;
  } else {
    const int width = static_cast<int>(static_cast<long long>(area.Height()) * pictureWidth / pictureHeight);
    fitted.left = area.left + (area.Width() - width) / 2;
    fitted.right = fitted.left + width;
  }
  return fitted;
}

}  // namespace qv::shell
