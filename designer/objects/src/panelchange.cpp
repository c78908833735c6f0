/*
 * Swaps an object for an unknown-object placeholder that has first gone through its own panel
 * check.
 */
#include "panelchange.h"

#include <memory>

#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"

namespace qv::objects {

void ReplaceByPlaceholder(CDrawObj& object, int newWidth, int newHeight, int mode, const CString& targetType,
                          int oldWidth, int oldHeight, int targetCode, const CString& sourceType, int scaling) {
  auto placeholder = std::make_unique<CUnknown>(object.m_position, CUnknown::kClassId, object.GetTypeName(), &object);
  placeholder->CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                                 scaling);
  // Ownership is given up only after ReplaceOnPage reports success; on failure, or if the check
  // above throws, the unique_ptr deletes the placeholder.
  if (ReplaceOnPage(object, placeholder.get())) placeholder.release();
}

}  // namespace qv::objects
