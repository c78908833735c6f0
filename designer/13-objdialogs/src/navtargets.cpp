/*
 * Builds the choices the navigation dialog offers: pages to flip to, objects to move to and the
 * panel's reserved joins. The target list comes from a walk over the page that descends into the
 * subpages its references show, and on a subpage the exits are added. m_targets is the sorted list
 * for the target boxes, while m_names collects names in the order they are found. Each Fill method
 * starts its lists afresh and can be run again.
 */
#include "qvobjdialogs/navtargets.h"

#include <algorithm>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/objectroles.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kNavReference = 10;
constexpr int kNavSlider = 17;
constexpr int kNavButton = 20;

}  // namespace

CNavigationTargetLists::CNavigationTargetLists(CPrjDoc* document, CPrjItem* page, CDrawObj* object,
                                               const CString& ownName)
    : m_document(document), m_page(page), m_object(object), m_ownName(ownName) {}

// The list must already be in this order, ignoring letter case, or the binary search finds a wrong
// place. An equal entry goes after the ones already there.
void CNavigationTargetLists::AddSorted(std::vector<CString>& list, const CString& entry) {
  const auto at = std::upper_bound(list.begin(), list.end(), entry,
                                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  list.insert(at, entry);
}

// Matching ignores letter case but returns the list's own spelling: a held "main" shows as "Main"
// if that is the entry.
CString CNavigationTargetLists::ShownEntry(const std::vector<CString>& list, const CString& held) {
  for (const CString& entry : list)
    if (entry.CompareNoCase(held) == 0) return entry;
  return kNone;
}

void CNavigationTargetLists::FillPageLists() {
  m_pages.assign(1, kNone);
  if (!m_document) return;
  const CString own = m_page ? m_page->GetPageName() : CString();
  CPrjDocIterator pages(m_document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    if (page->IsSoundManagerPage() || !page->GetPageData()->m_bCompile || page->IsWindowLayout() || page->IsSubpage())
      continue;
    // A page is not offered as a flip target to itself; the test is by name, not by pointer.
    if (m_page && page->GetPageName() == own) continue;
    AddSorted(m_pages, page->GetPageName());
  }
}

void CNavigationTargetLists::CollectNavigationNames(CPrjItem* page, const CString& prefix,
                                                    std::vector<CPrjItem*>& path) {
  // A subpage that shows itself (or a subpage that shows it) is walked
  // once on the way down.
  if (!page || std::find(path.begin(), path.end(), page) != path.end()) return;
  // The path holds only the pages between the start and here, and the pop at the end takes this
  // one off again. Two references to the same subpage are thus both walked, each under its own
  // prefix, while a subpage that leads back to itself stops at the test above.
  path.push_back(page);
  const bool inSubpage = page->IsSubpage() != 0;
  CObList& objects = *page->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
    if (!object) continue;
    const int classId = object->GetClassID();
    if (classId == kNavReference) {
      auto* reference = dynamic_cast<CSubpageReference*>(object);
      CPrjItem* shown = reference && m_document ? m_document->FindPageByName(reference->GetSubpageName()) : nullptr;
      // A nested reference goes by its own name (prefixes are not chained).
      CollectNavigationNames(shown, object->GetNavigationName(), path);
      continue;
    }
    if (classId != kNavButton && classId != kNavSlider) continue;
    auto* targets = dynamic_cast<CNavigationTargets*>(object);
    const CString name = object->GetNavigationName();
    if (!targets || !targets->SupportsNavigation() || name.IsEmpty()) continue;
    // A button "Ok" in a subpage shown by the reference "Menu" is listed as "Menu:Ok". The start
    // page has an empty prefix, even when it is a subpage itself, so its objects go in under their
    // plain names, without the object being edited.
    if (inSubpage && !prefix.IsEmpty()) {
      CString entry;
      entry.Format("%s:%s", prefix.GetString(), name.GetString());
      const bool listed = std::any_of(m_targets.begin(), m_targets.end(), [&](const CString& e) {
        return e.GetLength() >= entry.GetLength() && e.Left(entry.GetLength()).CompareNoCase(entry) == 0;
      });
      if (!listed) AddSorted(m_targets, entry);
      m_names.push_back(entry);
    } else if (name != m_ownName) {
      AddSorted(m_targets, name);
      m_names.push_back(name);
    }
  }
  path.pop_back();
}

void CNavigationTargetLists::FillTargetLists() {
  m_targets.assign(1, kNone);
  m_names.clear();
  std::vector<CPrjItem*> path;
  CollectNavigationNames(m_page, CString(), path);
  if (!m_page || !m_page->IsSubpage()) return;
  AddSorted(m_targets, "Exit Default");
  int last = 15;
  if (GetPanel().GetNavigation() == 1) {
    AddSorted(m_targets, "Exit Forward");
    last = 14;
  }
  // Only the numbered exits also go into m_names; "Exit Default" and "Exit Forward" are targets
  // alone. The target list sorts them as text, so "Exit 10" comes before "Exit 2".
  for (int exit = 1; exit <= last; ++exit) {
    CString entry;
    entry.Format("Exit %i", exit);
    AddSorted(m_targets, entry);
    m_names.push_back(entry);
  }
}

void CNavigationTargetLists::FillReservedLists() {
  m_reserved.clear();
  m_reservedShown = TRUE;
  const int classId = m_object ? m_object->GetClassID() : 0;
  // An object that is neither button nor slider ends with an empty list whose shown flag stays
  // TRUE; the flag turns FALSE only when the panel describes no join of the wanted type.
  if (classId != kNavButton && classId != kNavSlider) return;
  const bool digital = classId == kNavButton;
  char description[81] = {};
  BOOL found = digital ? GetPanel().GetFirstDigitalJoinDescription(description, 80)
                       : GetPanel().GetFirstAnalogJoinDescription(description, 80);
  if (!found) {
    m_reservedShown = FALSE;
    return;
  }
  m_reserved.assign(1, kNone);
  while (found) {
    AddSorted(m_reserved, description);
    found = digital ? GetPanel().GetNextDigitalJoinDescription(description, 80)
                    : GetPanel().GetNextAnalogJoinDescription(description, 80);
  }
}

const qvpanelcaps::PanelRef& CNavigationTargetLists::GetPanel() const { return qv::model::PanelOf(m_object); }

}  // namespace qv::objdialogs
