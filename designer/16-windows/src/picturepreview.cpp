/*
 * Looks an image up by name in the current project, telling a missing resource (`found` false)
 * from one without image data.
 */
#include "picturepreview.h"

#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"

namespace qv::windows {

CImageResource* CPicturePreview::FindImage(const CString& name, bool& found) {
  CPrjDoc* document = m_project();
  CResourceItem* item = document ? document->FindResource(CResourceItem::kImage, name) : nullptr;
  found = item != nullptr;
  return item ? item->GetImageResource() : nullptr;
}

}  // namespace qv::windows
