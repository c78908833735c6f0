// The Join Manager without its window: per join kind (analog, digital,
// serial, control) a page that lists the project's pages, counts the
// joins the project and the selected page use, and holds a join map of the
// kind in child mode. It counts from the document each time it is asked
// and changes nothing in the project.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/joinmap.h"

class CPrjDoc;
class CPrjItem;

namespace qv::windows {

class CJoinManagerPage {
 public:
  enum Kind { kAnalog = 0, kDigital = 1, kSerial = 2, kControl = 3 };
  static constexpr const char* kSoundPageEntry = "Sound Page";
  static constexpr int kHelpTopic = 1633;

  CJoinManagerPage(Kind kind, CPrjDoc* document);

  Kind GetKind() const { return m_kind; }
  // "Analog", "Digital", "Serial", "Kelvo Obj ID".
  CString GetCaption() const;
  // The kind of the document's page codes (1 analog, 2 digital, 3 serial,
  // 4 control), the sheet's pages in order.
  static Kind KindOfCode(int code);
  // The highest join of the kind (the control page: 16383).
  int GetMaxJoin() const;

  // The page's first showing: the list, the active page selected, the
  // join map made, the figures counted.
  void OnInitDialog();
  // The page names, sorted as the list shows them; the reserved pages left
  // out (the digital page lists the sound page as "Sound Page").
  const std::vector<CString>& GetPageList() const { return m_pages; }
  void FillPageList();
  // The selected entry ("" for none).
  const CString& GetSelection() const { return m_selection; }
  // The joins of the kind a page uses.
  int CountPageJoins(CPrjItem* page);
  // The figures: the project's (entries of the map's list of the kind),
  // the selected page's, the digital page's page join.
  void UpdateCounts();
  // The designer selected an entry of the list.
  void OnSelchangePageList(const CString& entry);
  // "&Refresh": the map rebuilt and the figures counted again.
  void OnRefresh();
  // What the document's refresh after an edit runs.
  void RefreshPage();
  CString GetProjectCount() const { return m_projectCount; }
  CString GetPageCount() const { return m_pageCount; }
  CString GetPageJoin() const { return m_pageJoin; }

  CJoinMapDlg* GetJoinMap() { return m_map.get(); }

 private:
  bool IsReserved(const CPrjItem& page) const;
  CPrjItem* FindEntryPage(const CString& entry) const;
  void CreateJoinMap();

  Kind m_kind;
  CPrjDoc* m_document;
  std::unique_ptr<CJoinMapDlg> m_map;
  std::vector<CString> m_pages;
  CString m_selection;
  CString m_projectCount{"0"};
  CString m_pageCount;
  CString m_pageJoin;
};

// The page the sheet opens on from the stored index ("JoinManager",
// "ActiveIndex"): one outside the pages is the first.
int JoinManagerStartPage(const CString& storedIndex, int pageCount);

}  // namespace qv::windows
