#include "qvobjdialogs/graphprjres.h"

#include <algorithm>

#include <string>

#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"

namespace qv::objdialogs {

namespace {

CString PictureNameOf(const CString& path) {
  return CString(std::string(qv::FileNamePart(std::string_view(path.GetString(), path.GetLength()))).c_str());
}

}  // namespace

void CGraphPrjRes::FillList() {
  m_names.clear();
  m_nSelection = -1;
  if (CPrjDoc* document = m_page.GetDocument()) {
    CPrjDocIterator it(document);
    for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
      if (item->GetType() != CResourceItem::kImage) continue;
      const CString name = item->GetFileName();
      const bool known = std::any_of(m_names.begin(), m_names.end(),
                                     [&](const CString& held) { return held.CompareNoCase(name) == 0; });
      if (!name.IsEmpty() && !known) m_names.push_back(name);
    }
  }
  std::sort(m_names.begin(), m_names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  const CString picture = PictureNameOf(m_page.GetImageFile());
  if (m_names.empty() || picture.IsEmpty()) return;
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i].GetLength() >= picture.GetLength() && m_names[i].Left(picture.GetLength()).CompareNoCase(picture) == 0) {
      m_nSelection = static_cast<int>(i);
      return;
    }
}

void CGraphPrjRes::SyncSelection(BOOL clear) {
  m_nSelection = -1;
  if (clear) return;
  const CString picture = PictureNameOf(m_page.GetImageFile());
  for (size_t i = 0; i < m_names.size(); ++i)
    if (!picture.IsEmpty() && m_names[i].CompareNoCase(picture) == 0) m_nSelection = static_cast<int>(i);
}

void CGraphPrjRes::OnSelchangeResourceCombo(int index) {
  if (index < 0 || index >= static_cast<int>(m_names.size())) return;
  m_nSelection = index;
  m_page.SetImageFile(m_names[static_cast<size_t>(index)]);
  m_page.SetImageChosen(FALSE);
  m_page.SetTakeColoursFromImage(TRUE);
  m_page.UpdateImage();
  m_page.GetDialog().ApplyChanges(0);
  m_page.OnResourceSelected();
}

}  // namespace qv::objdialogs
