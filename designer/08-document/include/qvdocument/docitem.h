// CDocItem: an item of the project document's item list (page items and
// resource items). The document owns the items of its list and keeps them
// in the order in which they are archived.
#pragma once

#include "qvarchive/archive.h"
#include "qvcore/object.h"

class CPrjDoc;
class CQuorvelApp;

class CDocItem : public CObject {
  DECLARE_DYNAMIC(CDocItem)
 public:
  CDocItem(const CDocItem&) = delete;
  CDocItem& operator=(const CDocItem&) = delete;
  // Leaves its document's item list when it is still in it.
  ~CDocItem() override;

  // The document the item belongs to (null for a free item).
  CPrjDoc* GetDocument() const { return m_pDocument; }
  // The program its document belongs to (qv::document::ProgramOf); none
  // for a free item.
  CQuorvelApp* GetProgram() const;
  // Items are never blank: every item of the list is archived.
  virtual BOOL IsBlank() const { return FALSE; }
  // Stores nothing. Reading an item that has no document yet takes the
  // archive's document (the document's list reader adds the item to its
  // list once the item has been read completely).
  void Serialize(CArchive& ar) override;

 protected:
  explicit CDocItem(CPrjDoc* document = nullptr) : m_pDocument(document) {}

 private:
  friend class CPrjDoc;
  CPrjDoc* m_pDocument;  // not owned
};
