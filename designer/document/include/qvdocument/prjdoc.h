// CPrjDoc: the project document, as far as the drawing model uses it (its
// file version, project file path, panel type and the id map of its
// Kelvo Graphics objects). The project document fills in the rest.
#pragma once

#include <map>

#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CPrjDoc : public CObject {
  DECLARE_DYNAMIC(CPrjDoc)
 public:
  CPrjDoc() = default;
  CPrjDoc(const CPrjDoc&) = delete;
  CPrjDoc& operator=(const CPrjDoc&) = delete;
  ~CPrjDoc() override = default;

  // The version number of the project file being read (the program's
  // product version number once a project is loaded or new).
  int GetFileVersion() const { return m_nFileVersion; }
  void SetFileVersion(int version) { m_nFileVersion = version; }

  // The path the project was last saved to, or the document's path name
  // when that is empty.
  CString GetProjectFilePath() const { return m_strProjectFilePath.IsEmpty() ? m_strPathName : m_strProjectFilePath; }
  void SetProjectFilePath(const CString& path) { m_strProjectFilePath = path; }
  const CString& GetPathName() const { return m_strPathName; }
  void SetPathName(const CString& path) { m_strPathName = path; }

  // The project's panel-type name.
  CString GetPanelType() const { return m_strPanelType; }
  void SetPanelType(const CString& panelType) { m_strPanelType = panelType; }

  // The document's map of Kelvo Graphics object ids (ids above 0 only).
  void RegisterKelvoObjectId(CObject* owner, int id);
  void UnregisterKelvoObjectId(int id);
  CObject* FindKelvoObject(int id) const;

 private:
  int m_nFileVersion = 0;
  CString m_strProjectFilePath;
  CString m_strPathName;
  CString m_strPanelType;
  std::map<int, CObject*> m_kelvoIds;
};
