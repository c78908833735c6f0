// The undo action of the project's page groups: the groups (names and
// pages in order) as they stood when the action was made. Undo and redo
// exchange them with the present groups; pages that join or leave a group
// gain or lose their indicator reference as the groups' own commands do.
// The action goes into the document's history.
#pragma once

#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"

class CActionPageGroups : public CActionBase {
 public:
  explicit CActionPageGroups(CPrjDoc* document);

  int GetKind() const override { return 4; }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  BOOL IsUnchanged() override;
  void Init() override;

 private:
  BOOL Exchange();
  CPrjDoc* m_pDocument;
  CPrjDoc::PageGroupSnapshot m_groups;
};
