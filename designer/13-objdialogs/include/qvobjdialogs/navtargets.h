// What the navigation properties dialog of a push button or navigation
// slider offers when it opens: the pages a key can flip to, the objects
// (and subpage exits) a direction can move the focus to, the panel's
// reserved joins, and every navigation name collected on the way (which
// the forward-list dialog offers). Every list starts with "(None)" and
// keeps its entries sorted as the dialog's sorted lists do (letter case
// aside); the five page lists, and the four target lists, are the same
// list each.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::objdialogs {

class CNavigationTargetLists {
 public:
  // The panel asked about: the object's own (qv::model::PanelOf).
  const qvpanelcaps::PanelRef& GetPanel() const;
  static constexpr const char* kNone = "(None)";

  // The lists of the object on its page; `ownName` is the navigation name
  // the dialog holds for it (never offered as a target).
  CNavigationTargetLists(CPrjDoc* document, CPrjItem* page, CDrawObj* object, const CString& ownName);

  // The pages to flip to: every page of the document in document order
  // but the sound-manager page, pages not compiled, window layouts,
  // subpages and the object's own page.
  void FillPageLists();
  // The objects of the object's page and of the subpages its references
  // show ("<reference>:<name>" inside a named reference's subpage), and on
  // a subpage its exits: "Exit Default", then "Exit Forward" and "Exit 1"
  // to "Exit 14" on panels of navigation mode 1, else "Exit 1" to "Exit
  // 15".
  void FillTargetLists();
  // The panel's join descriptions (digital for a push button, analog for a
  // navigation slider) after "(None)"; a panel without any hides the lists
  // and the join-kind radios.
  void FillReservedLists();

  const std::vector<CString>& GetPageList() const { return m_pages; }
  const std::vector<CString>& GetTargetList() const { return m_targets; }
  const std::vector<CString>& GetReservedList() const { return m_reserved; }
  BOOL AreReservedListsShown() const { return m_reservedShown; }
  // Every target name collected, in the order met (numbered exits too).
  const std::vector<CString>& GetNavigationNames() const { return m_names; }

  // What a list shows for a held value: its entry equal ignoring case,
  // else "(None)".
  static CString ShownEntry(const std::vector<CString>& list, const CString& held);

 private:
  void CollectNavigationNames(CPrjItem* page, const CString& prefix, std::vector<CPrjItem*>& path);
  static void AddSorted(std::vector<CString>& list, const CString& entry);

  CPrjDoc* m_document;
  CPrjItem* m_page;
  CDrawObj* m_object;
  CString m_ownName;
  std::vector<CString> m_pages, m_targets, m_reserved, m_names;
  BOOL m_reservedShown = TRUE;
};

}  // namespace qv::objdialogs
