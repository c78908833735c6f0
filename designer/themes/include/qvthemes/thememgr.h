// CThemeMgr: the project's theme manager, one per project document. So far
// it holds what the project file stores of it (the record "Project-Theme
// Mgr."): whether the project has a project theme, and the theme path.
// Projects with a project theme are refused on reading until the themes
// can be read.
#pragma once

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CPrjDoc;

class CThemeMgr : public CObject {
  DECLARE_DYNAMIC(CThemeMgr)
 public:
  explicit CThemeMgr(CPrjDoc* document) : m_pDocument(document) {}
  CThemeMgr(const CThemeMgr&) = delete;
  CThemeMgr& operator=(const CThemeMgr&) = delete;
  ~CThemeMgr() override = default;

  // The tagged record: field count, file version, the has-theme flag, the
  // theme (only with one) and the theme path.
  void Serialize(CArchive& ar) override;
  // Records the written file version and returns the record's field count:
  // 4 without a project theme from 3109 on, 3 from 2400, 0 below.
  int GetFieldCount();

  BOOL HasProjectTheme() const { return FALSE; }
  const CString& GetProjectThemeName() const { return m_strDisplayName; }
  const CString& GetThemePath() const { return m_strThemePath; }
  void SetThemePath(const CString& path) { m_strThemePath = path; }
  int GetFileVersion() const { return m_nFileVersion; }
  CPrjDoc* GetDocument() const { return m_pDocument; }
  // Rebuilds the list of theme files (none are installed yet).
  void RefreshThemeList() {}

 private:
  CPrjDoc* m_pDocument;  // not owned
  CString m_strDisplayName{"None"};
  CString m_strThemePath;
  int m_nFileVersion = 0;
};
