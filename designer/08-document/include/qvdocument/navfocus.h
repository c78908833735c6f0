// Key-navigation focus of a project before a compile: every push button,
// navigation slider, subpage reference and page that takes part gets a
// focus number, the direction targets the designer typed (object names,
// page names, "Exit" names and reference:object paths) become those
// numbers, subpage references to a subpage used more than once get a
// block of numbers of their own, the forwarding tables lead focus through
// chains of references, and rule violations go to the compile output.
//
// Focus numbers come from one running counter: NextFocusNumber adds 1 and
// answers the new value (a new preparation starts at 7999, so the first
// number is 8000). Forwarding chains are cut at a depth of 25.
#pragma once

#include <map>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"

class CDrawObj;
class COffsetObject;
class CPanelProjectConversion;
class CPrjDoc;
class CPrjItem;
class CSubObject;

namespace qv::objects {
struct KeyNavigation;
}

namespace qv::document {

// What the preparation asks of the project conversion of the target family.
class CFocusConversion {
 public:
  virtual ~CFocusConversion() = default;
  // The focus number that "(Return)" leads to.
  virtual void SetJoin(int join) = 0;
};

class NavigationFocus {
 public:
  static constexpr int kStartCounter = 7999;
  static constexpr int kMaxDepth = 25;

  NavigationFocus(CPrjDoc& document, int counter = kStartCounter) : m_doc(document), m_nCounter(counter) {}

  // The whole preparation; nothing unless the panel's navigation kind is
  // 1 or 2.
  void Prepare(CFocusConversion* conversion);

  int NextFocusNumber() { return ++m_nCounter; }
  int GetFocusCounter() const { return m_nCounter; }
  void SetFocusCounter(int value) { m_nCounter = value; }

  // "Exit Default", "Exit Forward", "Exit 1" ... "Exit 14" give 18120 ...
  // 18135 (any other text 0); the codes give exit indexes 0-15 (-1).
  static int GetExitCode(const CString& name);
  static int GetExitIndex(int code);

  // The steps, in the order Prepare runs them.
  void EnsureDefaultFocusObjects(bool report);
  int AssignFocusNumbers();
  void AssignSubpageReferenceOffsets();
  std::vector<int> ResolveNavigationTargets(CStringArray& names, CFocusConversion* conversion);
  void CheckDuplicatePageJoins(const CStringArray& names, const std::vector<int>& joins);

  int ResolvePageTarget(const CString& name, CFocusConversion* conversion);
  // The direction codes: 2 up, 1 right, 3 down, 0 left.
  int ResolveNavigationTarget(const CString& name, CDrawObj* object, int directionCode, bool forwarding);

  // The focus number of the object of that navigation name on the page
  // (case-sensitive); 0 when none.
  int FindObjectFocusNumber(CPrjItem* page, const CString& name) const;
  // The subpage-entry focus of the page (its first button, else its first
  // slider, that has one); 0 when none.
  int GetSubpageEntryFocus(CPrjItem* subpage) const;
  // The subpage references of the page by navigation name.
  CSubObject* FindReference(CPrjItem* page, const CString& name) const;
  int GetDepth() const { return m_nDepth; }

  // The pages that take part: compiled, and no window layout.
  std::vector<CPrjItem*> PreparedPages() const;

  // The offset records of a subpage reference (with a focus offset) on a
  // page: one for each push button and slider of its subpage that has a
  // direction of kind 0 (an object or exit), appended to the document's
  // offset-record list. A direction whose target is an exit that the
  // reference's exit list leads into another reference ("ref:object")
  // carries that reference's exit table (16 focus numbers), its join and
  // its focus offset, and the forwarding table of the chain behind it.
  void AddOffsetRecords(CPrjItem* subpage, CSubObject* reference, CPrjItem* page);
  // Hands every offset record of the document to the conversion (as the
  // conversion library's record), then frees the document's list.
  void PassOffsetObjectsToConversion(CPanelProjectConversion* conversion);
  // The 16 focus numbers of a reference's exits on its page: a reference
  // without exits leads each to the page's first focus join; an empty or
  // "(None)" entry takes the first number found before it (0 before any).
  std::vector<int> ExitTable(CSubObject* reference, CPrjItem* page) const;

  // Where a forwarding table goes: an object's table of a direction, or an
  // offset record's.
  struct ForwardTable {
    qv::objects::KeyNavigation* keys = nullptr;
    COffsetObject* record = nullptr;
    int code = 0;  // the direction code (2 up, 1 right, 3 down, 0 left)
    void Init(int count) const;
    void Set(int index, int chainJoin, int focus) const;
  };

 private:
  int NavigationKind() const;
  int ResolveReferencedObjectTarget(const CString& path, CPrjItem* page, CDrawObj* object, int directionCode, int colon,
                                    bool value);
  void ResolveExitThroughReferences(CPrjItem* page, CDrawObj* object, int directionCode, int exitCode);
  void BuildForwarding(const CString& path, const ForwardTable& table, int colon, CPrjItem* page);
  void CountExitForwarding(const CString& subpageName);
  void CountReferenceForwarding(const CString& referenceName, CPrjItem* page);
  void WriteExitForwarding(const CString& subpageName, const ForwardTable& table);
  void WriteReferenceForwarding(const CString& referenceName, const ForwardTable& table, CPrjItem* page);
  // The focus number an exit entry names on a page: an exit code, the
  // object of a "ref:object" path inside the reference's subpage, or the
  // object of that name on the page.
  int ResolveEntryOnPage(const CString& entry, CPrjItem* page) const;
  void Warn(const CString& text);

  CPrjDoc& m_doc;
  int m_nCounter;
  int m_nDepth = 0;
  bool m_bWritten = false;
  std::map<const CPrjItem*, int> m_entryFocus;  // subpage-entry focus per subpage
};

}  // namespace qv::document
