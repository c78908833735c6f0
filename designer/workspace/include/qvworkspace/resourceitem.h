// CResourceItem: an image (or sound, or Flash) resource of the project, as
// far as the drawing model uses it: its file name and the counts of the
// objects whose image containers are bound to it. The workspace fills in
// the rest (the image data, the page references, the restore list).
#pragma once

#include <map>

#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CResourceItem : public CObject {
  DECLARE_DYNAMIC(CResourceItem)
 public:
  explicit CResourceItem(const CString& fileName = CString()) : m_strFileName(fileName) {}
  CResourceItem(const CResourceItem&) = delete;
  CResourceItem& operator=(const CResourceItem&) = delete;
  ~CResourceItem() override = default;

  // The image's name reduced to name and extension.
  CString GetFileName() const;
  void SetImageName(const CString& name) { m_strFileName = name; }

  // How many containers of each object are bound to the item.
  void AddObjectRef(const CObject* object);
  void ReleaseObjectRef(const CObject* object);
  int GetObjectRefCount() const;
  int GetObjectRefCount(const CObject* object) const;

 private:
  CString m_strFileName;
  std::map<const CObject*, WORD> m_objectRefs;
};
