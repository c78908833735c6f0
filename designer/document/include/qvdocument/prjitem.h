// CPrjItem: a page of the project document, as far as the drawing model
// uses it (its document, page name and page size). The project document
// fills in the rest.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/object.h"

class CPrjDoc;

class CPrjItem : public CObject {
  DECLARE_DYNAMIC(CPrjItem)
 public:
  explicit CPrjItem(CPrjDoc* document = nullptr) : m_pDocument(document) {}
  CPrjItem(const CPrjItem&) = delete;
  CPrjItem& operator=(const CPrjItem&) = delete;
  ~CPrjItem() override = default;

  // The project document that owns the page.
  CPrjDoc* GetDocument() const { return m_pDocument; }
  CString GetPageName() const { return m_strPageName; }
  void SetPageName(const CString& name) { m_strPageName = name; }
  // The page size (320 x 240 for a page without data).
  CSize GetPageSize() const { return m_pageSize; }
  void SetPageSize(int width, int height) { m_pageSize = CSize(width, height); }

 private:
  CPrjDoc* m_pDocument;
  CString m_strPageName;
  CSize m_pageSize{320, 240};
};

// A page item with its page name: the records that the relinking of
// subpage references receives.
class CPageWrapper : public CObject {
 public:
  CPageWrapper(CPrjItem* pageItem, const CString& pageName) : m_pPageItem(pageItem), m_strPageName(pageName) {}
  CPrjItem* m_pPageItem;
  CString m_strPageName;
};
