// The undo action of the project's page groups: the groups (names and
// pages in order) as they stood when the action was made. Undo and redo
// exchange them with the present groups; pages that join or leave a group
// gain or lose their indicator reference as the groups' own commands do,
// and get back the arrow marks of their second display line as they were.
// The action goes into the document's history.
#pragma once

#include <vector>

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
  // A page's arrow marks and the switch of its second line.
  struct PageMarks {
    CString page;
    DWORD arrows = 0;
    int secondLine = 0;
    bool operator==(const PageMarks&) const = default;
  };
  std::vector<PageMarks> TakeMarks() const;
  void PutMarks(const std::vector<PageMarks>& marks) const;
  BOOL Exchange();
  CPrjDoc* m_pDocument;
  CPrjDoc::PageGroupSnapshot m_groups;
  std::vector<PageMarks> m_marks;
};
