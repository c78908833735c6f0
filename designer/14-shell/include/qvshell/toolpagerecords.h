// The project tree's records for the configuration tool: page items,
// widgets and embedded applications, read and set as KEY=value records.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolPageRecords {
 public:
  explicit CToolPageRecords(CToolLink& link) : m_link(link) {}

  // The records of every page item (not the sound manager's page or page
  // groups), widget and embedded application, each "FOUND=1|..." and
  // joined by "||"; empty without a project.
  CString GetPageListEx(const CString& request);
  // "FOUND=0|" for a path that names no page item, widget or embedded
  // application (or names the project); else "FOUND=1|" and the records of
  // the selectors, empty when any selector gives nothing. An item given is
  // used in place of the path.
  CString GetPageInfo(const CString& path, const CString& request, CObject* item = nullptr, int index = -1);
  CString BuildPageRecord(CPrjItem& page, const CString& selector, BOOL first, int index);
  CString BuildWidgetRecord(CWidget& widget, const CString& selector, BOOL first);
  CString BuildEmbeddedAppRecord(CEmbedApp& app, const CString& selector, BOOL first);
  // ISPAGEALLOWEDTOCOMPILE, SELOBJ or SELOBJJOIN, asked for as the whole selector.
  CString BuildSelectionRecord(CPrjItem& page, const CString& selector);
  static int IsPageAllowedToCompile(CPrjItem& page);
  static int CanSizePage(const CPrjItem& page);
  // The icon the project tree shows for the item (nothing without a tree).
  std::optional<CTreeIcon> TreeIconOf(CObject& item) const;
  // Applies KEY=value fields to a page item, widget or embedded
  // application: 0, 1 (related properties were switched along), -7 or
  // -11; the first failing field ends the run.
  int SetPageInfo(const CString& path, const CString& keys, const CString& values);

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
