/*
 * Holds the state behind one page of the join manager: the list of project pages, the joins
 * counted on the selected page and in the whole project, and the page's own join. One object
 * serves one kind of join, and m_kind steers its caption, limit and counting. The project count is
 * read from a CJoinMapDlg that the page owns, while page counts are worked out from the page's
 * objects and property trees. OnInitDialog has to run first, because it creates that map; later
 * changes come in through OnSelchangePageList, OnRefresh and RefreshPage.
 */
#include "qvwinmodels/joinmanager.h"

#include <algorithm>
#include <cstdlib>

#include "qvcore/decimaltext.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvbridge/flashcontainer.h"
#include "qvmodel/propstate.h"
#include "qvproperties/property.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows {

namespace {

constexpr int kLegendClass = 11;

// The states of a list whose serial (indirect text) join is set.
int CountSerialStates(CDrawObjPropStateList* list) {
  // Counts states, not different joins: two states with the same serial join give 2. A null list
  // gives 0.
  int count = 0;
  if (!list) return 0;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetIndirectTextJoin() != 0) ++count;
  return count;
}

}  // namespace

CJoinManagerPage::CJoinManagerPage(Kind kind, CPrjDoc* document) : m_kind(kind), m_document(document) {
  if (kind == kDigital) m_projectCount.Empty();
}

CJoinManagerPage::Kind CJoinManagerPage::KindOfCode(int code) {
  switch (code) {
    case 1: return kAnalog;
    case 3: return kSerial;
    case 4: return kControl;
    // Every code except 1, 3 and 4 selects the digital page.
    default: return kDigital;
  }
}

CString CJoinManagerPage::GetCaption() const {
  switch (m_kind) {
    case kAnalog: return "Analog";
    case kSerial: return "Serial";
    case kControl: return "Kelvo Obj ID";
    default: return "Digital";
  }
}

int CJoinManagerPage::GetMaxJoin() const {
  switch (m_kind) {
    case kAnalog: return pnlGetMaxAnalogJoin();
    case kSerial: return pnlGetMaxSerialJoin();
    case kControl: return 16383;
    default: return pnlGetMaxDigitalJoin();
  }
}

bool CJoinManagerPage::IsReserved(const CPrjItem& page) const { return CPrjItem::IsHiddenPageName(page.GetPageName()); }

void CJoinManagerPage::OnInitDialog() {
  // The order matters: the active page can be preselected only once m_pages is filled, and
  // UpdateCounts needs the map for the project count and for rich pages.
  FillPageList();
  if (m_document && m_document->GetPageCount() > 0)
    if (CPrjItem* active = m_document->GetActivePageItem())
      if (std::find(m_pages.begin(), m_pages.end(), active->GetPageName()) != m_pages.end())
        m_selection = active->GetPageName();
  CreateJoinMap();
  UpdateCounts();
}

void CJoinManagerPage::FillPageList() {
  m_pages.clear();
  if (!m_document) return;
  CPrjDocIterator it(m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // Hidden pages stay out of the list, but on the digital page a hidden classic page is offered
    // under the fixed sound entry, which FindEntryPage later turns back into the sound manager's
    // page.
    if (!IsReserved(*page))
      m_pages.push_back(page->GetPageName());
    else if (m_kind == kDigital && !page->IsFlashPage())
      m_pages.push_back(kSoundPageEntry);
  }
  // The list sorts its entries.
  std::stable_sort(m_pages.begin(), m_pages.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // A selection whose page was deleted or renamed is dropped, so no later count looks for a name
  // that the list no longer offers.
  if (std::find(m_pages.begin(), m_pages.end(), m_selection) == m_pages.end()) m_selection.Empty();
}

void CJoinManagerPage::CreateJoinMap() {
  if (m_map) return;
  m_map = std::make_unique<CJoinMapDlg>();
  // Everything is set before OnInitDialog, which builds the join list for the chosen kind and
  // document and works out the visible range from the current and highest join.
  m_map->SetCurrentJoin(0);
  m_map->SetKind(m_kind == kAnalog    ? CJoinMapDlg::kAnalog
                 : m_kind == kSerial  ? CJoinMapDlg::kSerial
                 : m_kind == kControl ? CJoinMapDlg::kControl
                                      : CJoinMapDlg::kDigital);
  m_map->SetDocument(m_document);
  m_map->SetPosition(10, 20);
  m_map->SetMaxJoin(GetMaxJoin());
  m_map->OnInitDialog();
}

int CJoinManagerPage::CountPageJoins(CPrjItem* page) {
  if (!page) return 0;
  int count = 0;
  CObList& objects = *page->GetDrawObjList();
  const int code = pnlGetPanelCode();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
    // The panel library keeps a current object class, and the join queries below depend on it, so
    // it must be set anew for each object.
    pnlSetCurrectObjID(object->GetClassID());
    switch (m_kind) {
      case kAnalog: {
        // An analog main join counts once here, and the records from GetAnalogJoins are added to
        // it. Those records belong to this method, which deletes them after counting.
        if ((object->HasDigitalJoin() || object->HasAnalogJoin()) && object->HasAnalogMainJoin() &&
            object->GetMainJoin() != 0)
          ++count;
        CObList joins;
        object->GetAnalogJoins(&joins, 0);
        count += static_cast<int>(joins.GetCount());
        while (!joins.IsEmpty()) delete joins.RemoveHead();
        break;
      }
      case kDigital:
        if (object->HasDigitalJoin() && !object->HasAnalogMainJoin() && object->GetMainJoin() != 0) ++count;
        break;
      case kSerial:
        count += CountSerialStates(object->GetInactiveStateList());
        // Active states count only for legends or on panels of code 3 or 4; for other objects the
        // inactive states alone are counted.
        if (object->GetClassID() == kLegendClass || code == 3 || code == 4)
          count += CountSerialStates(object->GetActiveStateList());
        break;
      case kControl: break;  // no object of a classic page has control joins
    }
  }
  // A rich page's joins are in its tree and its controls' trees.
  if (page->IsFlashPage() && m_map) {
    // For digital and control joins the tree's count replaces the one from the draw objects, while
    // for analog and serial joins it is added. With 2 from the objects and 5 from the tree,
    // digital gives 5 and analog 7.
    switch (m_kind) {
      case kAnalog: count += m_map->CountKelvoPageJoins(page, CJoinMapDlg::kKelvoAnalogId, "<nwxa>"); break;
      case kDigital: count = m_map->CountKelvoPageJoins(page, CJoinMapDlg::kKelvoDigitalId, "<nwxd>"); break;
      case kSerial: count += m_map->CountKelvoPageJoins(page, CJoinMapDlg::kKelvoSerialId, "<nwxs>"); break;
      case kControl: count = m_map->CountKelvoPageJoins(page, CJoinMapDlg::kKelvoControlId, CString()); break;
    }
  }
  return count;
}

CPrjItem* CJoinManagerPage::FindEntryPage(const CString& entry) const {
  if (!m_document || entry.IsEmpty()) return nullptr;
  if (m_kind == kDigital && entry == kSoundPageEntry) return m_document->FindSoundManagerPage();
  return m_document->FindPageByName(entry);
}

void CJoinManagerPage::UpdateCounts() {
  if (m_document && m_document->GetPageCount() > 0 && !m_selection.IsEmpty()) {
    CPrjDocIterator it(m_document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
      const bool skipped = m_kind == kDigital ? page->GetPageName() == CPrjItem::kDummyFlashPage : IsReserved(*page);
      if (skipped || page->GetPageName() != m_selection) continue;
      m_pageCount = qv::DecimalText(CountPageJoins(page));
      break;
    }
  }
  // The map's list holds one record per join number, so a join used by five objects adds 1 here
  // but may add 5 to the page count.
  if (m_map) m_projectCount = qv::DecimalText(static_cast<int>(m_map->GetKindJoinList()->GetCount()));
}

void CJoinManagerPage::OnSelchangePageList(const CString& entry) {
  m_selection = entry;
  CPrjItem* page = m_document && m_document->GetPageCount() > 0 ? FindEntryPage(entry) : nullptr;
  int count = page ? CountPageJoins(page) : 0;
  if (m_kind == kDigital && page) {
    // The three project-wide sound joins belong to no object, so the sound entry adds those that
    // are set to its objects' count.
    if (entry == kSoundPageEntry) {
      const CPrjData& data = *m_document->GetPrjData();
      for (int join : {data.m_nDigitalJoin4, data.m_nDigitalJoin2, data.m_nDigitalJoin3})
        if (join != 0) ++count;
    }
    if (page->IsFlashPage()) {
      // A rich page keeps its page join as a property in its tree, a classic page in its page
      // data. Without the property, 0 is shown.
      const CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
      const CProperty* join = tree ? tree->FindPropertyByName("DigitalJoin", 1) : nullptr;
      m_pageJoin = qv::DecimalText(join ? std::atoi(join->GetValue().GetString()) : 0);
    } else {
      m_pageJoin = qv::DecimalText(page->GetPageJoin());
    }
  }
  m_pageCount = qv::DecimalText(count);
}

void CJoinManagerPage::OnRefresh() {
  // The list is rebuilt first, because UpdateCounts takes the project count from its length.
  if (m_map) m_map->BuildKindJoinList();
  UpdateCounts();
}

void CJoinManagerPage::RefreshPage() {
  FillPageList();
  if (m_kind == kAnalog) {
    // The analog map is drawn as last built.
    UpdateCounts();
    return;
  }
  OnRefresh();
}

int JoinManagerStartPage(const CString& storedIndex, int pageCount) {
  const int index = std::atoi(storedIndex.GetString());
  // An index outside the pages falls back to the first one: "7" with four pages gives 0, and so
  // does text without a number.
  return index >= 0 && index < pageCount ? index : 0;
}

}  // namespace qv::windows
