// "Save Page As": a new name for a page of the project, under which the
// page is copied. The dialog lists the project's pages (a subpage marked
// " (Subpage)"), shows the page's project file, and takes a name that is
// not empty, names no page of the project, does not begin with a
// backslash and holds none of the characters page names may not hold.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;

namespace qv::windows {

class CPageFileSaveAsModel {
 public:
  static constexpr const char* kTitle = "Save Page As";
  static constexpr const char* kSubpageMark = " (Subpage)";

  CPageFileSaveAsModel(CPrjDoc* document, CPrjItem* page);

  // The page's project file, shortened for display.
  const CString& GetPathLabel() const { return m_pathLabel; }
  // Every page of the project in its order (the reserved pages left out),
  // a subpage's name followed by " (Subpage)".
  const std::vector<CString>& GetEntries() const { return m_entries; }

  // The name box changed.
  void SetNewName(const CString& text);
  const CString& GetNewName() const { return m_newName; }
  bool IsOkEnabled() const { return m_okEnabled; }
  // A click on an entry of the list: its name (without " (Subpage)")
  // becomes the new name and is returned; empty for no entry.
  CString EntryClicked(int index);
  // OK: true when the name may be taken (the name is then GetNewName,
  // trailing blanks removed).
  bool Accept();

 private:
  CPrjDoc* m_document;
  CString m_pathLabel, m_newName;
  std::vector<CString> m_entries;
  bool m_okEnabled = false;
};

}  // namespace qv::windows
