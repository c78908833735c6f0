// The undo histories' host of one project document.
#pragma once

#include "qvundo/actionhistory.h"

class CPrjDoc;

namespace qv::document::detail {

// What the histories of one project (the document's and its pages') ask of
// the program: they answer for that project whether or not it is the one
// the designer has in front.
class CDocumentUndoHost final : public CUndoHost {
 public:
  explicit CDocumentUndoHost(CPrjDoc& document) : m_document(document) {}
  ~CDocumentUndoHost() = default;

  BOOL IsQuietMode() const override;
  void MarkStepModified(const CActionStep& step, int kind) override;
  BOOL HasCurrentProject() const override;
  void NotifyModified(const CActionHistory& history) override;
  void CleanUpGroups(CObject* pageItem) override;
  BOOL IsConfigToolConnected() const override;
  void NotifyMultiplePropertiesChanging(int phase) override;
  void SendStepNotices(const StepNotices& notices) override;
  void ReportFailure(const CString& text) override;

 private:
  CPrjDoc& m_document;
};

}  // namespace qv::document::detail
