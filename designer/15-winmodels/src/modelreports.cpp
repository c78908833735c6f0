/*
 * Hands a model's message to the caller's reporter, or to TellDesigner when no reporter was given.
 */
#include "qvwinmodels/modelreports.h"

#include "qvmodel/designerasks.h"

namespace qv::windows {

void ReportTo(const Reporter& reporter, const CString& text, UINT style, CObjectProject* project) {
  if (reporter)
    reporter(text, style);
  else
    qv::model::TellDesigner(project, text, style);
}

}  // namespace qv::windows
