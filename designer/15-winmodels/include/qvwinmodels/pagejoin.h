// The "Join" page of the page property sheet without its window: the
// page's own digital join (typed, chosen from the list, "&Auto" or the
// join map), the join's name (at most 12 characters), the subslot number
// and the remote wake operation. A protected join is refused with a
// warning (silently while a configuration tool is connected); on panels of
// compiler type 12 a join outside the panel's digital range is refused
// silently and the project's return join with a warning. A refused join
// gives the previous one back.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvdocument/pageprops.h"

class CPrjDoc;

namespace qv::windows {

class CPageJoinModel {
 public:
  static constexpr int kMaxNameLength = 12;
  static constexpr int kMaxSubslot = 254;

  CPageJoinModel(qv::document::PagePropertySheet& sheet, CPrjDoc* document);

  // The page join as text: "NONE" for 0 and below, else the number.
  void SetJoin(int join);
  int GetJoinNumber() const;
  const CString& GetJoinText() const { return m_strJoin; }

  // ---- What the page shows -------------------------------------------------------------
  // The list: "NONE" and 1 to the panel's highest digital join; empty when
  // the panel keeps the page join to itself.
  const std::vector<CString>& Entries() const { return m_entries; }
  bool JoinEnabled() const { return m_bJoinEnabled; }
  bool SubslotShown() const { return m_bSubslotShown; }
  int GetSubslot() const { return m_nSubslot; }
  const CString& GetName() const { return m_strName; }
  // The remote wake operations the panel names (none: the list is hidden)
  // and the entry selected.
  const std::vector<CString>& RemoteWakeNames() const { return m_remoteNames; }
  int RemoteWakeSelection() const { return m_nRemoteSelection; }

  // ---- What the designer does -----------------------------------------------------------
  // Each answers the text the box shows afterwards ("NONE" for no join).
  CString OnSelChangeJoin(int index);
  CString OnEditChangeJoin(const CString& text);
  CString OnAuto();
  // The join the join map gave (a negative answer counts as none).
  CString OnJoinMapPicked(int join);
  // Whether the join may be the page's (with the message of a refusal).
  bool ValidateJoin(int join) const;
  // The name typed: longer than 12 characters it is cut, told once, and
  // the cut text returned for the edit.
  CString OnChangeName(const CString& text);
  void OnChangeSubslot(const CString& text);
  void OnSelChangeRemoteWake(const CString& name);

  // The page's values go into the sheet.
  void Commit();

 private:
  CString TakeJoin(int join);

  qv::document::PagePropertySheet& m_sheet;
  CPrjDoc* m_pDocument;
  CString m_strJoin;
  CString m_strName;
  int m_nSubslot = 0;
  int m_nRemoteWake = 0;
  std::vector<CString> m_entries;
  std::vector<CString> m_remoteNames;
  int m_nRemoteSelection = -1;
  bool m_bJoinEnabled = true;
  bool m_bSubslotShown = false;
};

}  // namespace qv::windows
