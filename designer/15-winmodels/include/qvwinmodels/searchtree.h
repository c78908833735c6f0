// The "Workspace Search" dialog of the project tree without its window:
// what to look for (pages or objects by name, the first page, pages with
// missing logic, the preview page, subpage references without a source,
// or objects of one type) and the object types it offers. The project
// tree runs the search (CPrjTreeModel::HighlightMatches).
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::windows {

// The program's name of an object type by its id ("Button", "Scroll
// List"...); empty for ids without one.
CString ObjectTypeName(int id);

class CSearchTreeModel {
 public:
  enum Kind {
    kNothing = 0,
    kName = 1,
    kFirstPage = 2,
    kMissingLogic = 3,
    kPreviewPage = 4,
    kNoSource = 5,
    kObjectType = 6
  };

  explicit CSearchTreeModel(const CPrjDoc* document);

  // The object types to choose from, sorted: "Invalid" and the names of
  // the types the project's panel has (none when it lists no type); the
  // program's fixed list without a project.
  std::vector<CString> ObjectTypes() const;
  // Whether objects can be searched by type (not in a Flash-page project).
  bool CanSearchObjectTypes() const;

  // A radio button checked; typing a name or choosing a type chooses its
  // kind as well.
  void ChooseKind(int kind) { m_nKind = kind; }
  void SetName(const CString& text);
  void SetType(const CString& text);

  int GetKind() const { return m_nKind; }
  // The text the search takes: the name, the type, or empty for the kinds
  // that take none.
  CString GetSearchText() const;
  const CString& GetName() const { return m_strName; }
  const CString& GetType() const { return m_strType; }

 private:
  const CPrjDoc* m_pDocument;
  int m_nKind = kNothing;
  CString m_strName = ",";
  CString m_strType = ",";
};

}  // namespace qv::windows
