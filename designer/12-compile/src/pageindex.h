// The pages of a document by name, for the lookups of one compile: every
// object that flips to a page asks for that page by its name, so a
// project of many pages would otherwise walk all of them per object.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"

class CPrjDoc;
class CPrjItem;

namespace qv::compile {

class CompilePageIndex {
 public:
  // Reads the document's pages once; the index holds while no page is
  // added, removed or renamed.
  explicit CompilePageIndex(CPrjDoc& doc);

  // The first page of that name ignoring case, as CPrjDoc::FindPageByName
  // answers; null for an empty name or none.
  CPrjItem* Find(const CString& name) const;
  // The page's slot, as GrnPageSlot answers.
  int Slot(const CString& name) const;

 private:
  std::map<std::string, CPrjItem*, qv::NoCaseLess> m_byName;
  std::unordered_map<std::string, int> m_slots;  // exact names
};

}  // namespace qv::compile
