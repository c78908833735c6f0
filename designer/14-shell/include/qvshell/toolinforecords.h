// The project, application and panel records (KEY=value) the configuration
// tool reads and writes.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolInfoRecords {
 public:
  explicit CToolInfoRecords(CToolLink& link) : m_link(link) {}

  CString GetProjectInfoRecords(const CString& request);
  CString GetProjectInfoItem(CPrjDoc& document, const CString& selector);
  // 0, 1 (a property pair switched related properties), -7 or -11.
  int SetProjectInfo(const CString& keys, const CString& values);
  static int SupportsResizeMode(const CPrjDoc& document);
  CString GetAppInfo(const CString& request);
  CString GetAppInfoItem(const CString& selector);
  int SetAppInfo(const CString& keys, const CString& values);
  // An empty panel type means the link project's.
  CString GetPanelInfo(const CString& panelType, const CString& request);
  static CString GetPanelInfoItem(const CString& panelType, const CString& selector);
  // 1 when a page's or the project's hard key carries the number, else -7.
  int IsHardKeyNumberUsed(int number) const;
  // The programmed-join marks the tool gave for the link's project, by
  // join kind (1 digital, 2 analog, 4 serial): join number to flag.
  const std::map<int, std::map<int, int>>& ProgrammedJoins() const { return m_link.m_programmedJoins; }

  // The row of the property grid that SetAppInfo's PROPGRIDSEL keys name:
  // in the current item's rows (a list's item: among its list's rows), or
  // without a current item in the current page's, while the grid shows
  // them; by the name path while no id is given, else by id and sub-item.
  const CProperty* FindGridRowToSelect(const CString& path, int id, int subItem);
  // After the tool told which joins its program uses: the pages named (or
  // all pages) have their project-tree pictures evaluated again; those
  // whose picture changed are kept for PAGES_PROGRAMMING_REFRESHED, and
  // open pages are drawn again.
  void RefreshPagesProgramming(CPrjDoc& document, const CString* names);

 private:
  // The steps of SetProjectInfo: a key of the programmed joins (true when
  // the key was one), a setting of the project, a page's role in it, and
  // the property joins and notices once every key has been applied.
  struct ProjectInfoChange;
  void ProgramJoins(ProjectInfoChange& change, int kind, const CString& value, int flag);
  bool ApplyJoinProgramming(ProjectInfoChange& change, const CString& key, const CString& value);
  void ApplyProjectSetting(ProjectInfoChange& change, const CString& key, const CString& value);
  void ApplyPageRole(ProjectInfoChange& change, const CString& key, const CString& value);
  int FinishProjectInfo(ProjectInfoChange& change);

  CToolLink& m_link;
};

}  // namespace qv::automation
