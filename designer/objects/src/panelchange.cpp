#include "panelchange.h"

#include <memory>

#include "qvmodel/drawview.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"

namespace qv::objects {

namespace {

// Replaces the object by the placeholder on its page, else in its page
// view's selection; FALSE when neither holds it.
bool ReplaceOnPage(CDrawObj& object, CDrawObj* placeholder) {
  CObjectPage* page = object.GetPageItem();
  if (!page) return false;
  if (CObList* list = page->GetDrawObjList())
    if (POSITION pos = list->Find(&object)) {
      list->SetAt(pos, placeholder);
      placeholder->SetPageItem(page);
      return true;
    }
  if (CDrawView* view = page->GetView())
    if (view->GetSelection().Find(&object)) {
      view->GetSelection().ReplaceObject(&object, placeholder);
      return true;
    }
  return false;
}

}  // namespace

void ReplaceByPlaceholder(CDrawObj& object, int newWidth, int newHeight, int mode, const CString& targetType,
                          int oldWidth, int oldHeight, int targetCode, const CString& sourceType, int scaling) {
  auto placeholder = std::make_unique<CUnknown>(object.m_position, CUnknown::kClassId, object.GetTypeName(), &object);
  placeholder->CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                                 scaling);
  if (ReplaceOnPage(object, placeholder.get())) placeholder.release();
}

}  // namespace qv::objects
