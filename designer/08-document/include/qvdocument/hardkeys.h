// HARDKEYS: one physical key of a panel, as the project (CPrjData) and
// each page (CPageData) keep it. The owning record stores the key's fields
// under its own version gates; the key has no record of its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

class HARDKEYS : public CObject {
  DECLARE_DYNAMIC(HARDKEYS)
 public:
  HARDKEYS() = default;
  HARDKEYS(const HARDKEYS&) = delete;
  HARDKEYS& operator=(const HARDKEYS&) = delete;
  // Tells the configuration-tool link that the key is gone and removes a
  // registered Kelvo Graphics id from the document's map.
  ~HARDKEYS() override;

  // Copies index, owners, texts, the page-flip effect and the five ints;
  // not the Kelvo Graphics id or its flag.
  HARDKEYS& CopySettings(const HARDKEYS& other);
  // Moves the key onto a Kelvo Graphics id: a registered id is removed from
  // the document's map when the new flag is set too; a new id above 0 with
  // the flag set is registered for this key. Flag 0 detaches the key from
  // an id without touching the map.
  void SetKelvoObjectId(int id, int flag);
  int GetKelvoObjectId() const { return m_nKelvoObjectId; }
  int GetKelvoFlag() const { return m_nKelvoFlag; }

  int m_nIndex = 0;
  CPrjDoc* m_pDocument = nullptr;   // not owned
  CPrjItem* m_pPageItem = nullptr;  // not owned; none for a project key
  CString m_strLabel;
  CString m_strPageFlip;  // a page name, "(None)", "(Return)" or "(Page Flip to First Page)"
  CString m_strJoin;      // the digital join as text; empty for none
  int m_nPageFlipEffect = 0;
  CString m_strTemplateData;
  int m_nKeyInt0 = 0;  // stored by page records only: 0 or 1
  int m_nKeyInt2 = 0;
  int m_nKeyInt3 = 0;
  int m_nWakeUp = 0;  // key int 4: the key wakes the panel
  int m_nKeyInt5 = 1;

 private:
  int m_nKelvoObjectId = 0;
  int m_nKelvoFlag = 0;
};

using HardKeyArray = std::vector<std::unique_ptr<HARDKEYS>>;

// A change made outside an open hard-key manager that it must follow:
// kind 0 a page renamed (old, new name), 1 the configuration tool changed
// a page's key (page, key index or -1 for the page's use-project flag,
// field mask), 2 it changed a project key (key index, mask), 3 a page
// added (second name), 4 a page deleted or excluded from compiling (second
// name), 5 the first page changed.
struct HardKeyChange {
  int kind = 0;
  CString firstName, secondName;
  int keyIndex = 0;
  int mask = 0xFFFF;
};

// The document's side of its open hard-key manager (at most one).
class IHardKeyManager {
 public:
  virtual ~IHardKeyManager() = default;
  virtual void FillKeyRow(const HardKeyChange& change) = 0;
  // Stores what the grid shows into the keys (before a save).
  virtual void CommitShownRows() = 0;
  // Closes the manager without committing (the project closes).
  virtual void CloseWithoutCommit() = 0;
  // Brings the window to the front.
  virtual void Raise() = 0;
  // Shows a page's row set (the project's for an empty name) on the key
  // tab and, for an index above 0, selects the key row of that number.
  virtual void SelectKeyRow(int index, const CString& pageName) = 0;
  // Shows the page and selects the tab of the object's kind.
  virtual void ShowObjectTab(const CString& pageName, const CDrawObj& object) = 0;
  // Closes the manager as its OK (keep) or its Cancel does.
  virtual void Close(bool keep) = 0;
  // The page whose keys it shows (empty for the project's) and its
  // selected key row (from 1; 0 for none); false when it cannot tell.
  virtual bool GetSelection(CString& /*pageName*/, int& /*row*/) const { return false; }
  // Whether its window has been set up (its grid can be filled).
  virtual bool IsInitialized() const { return false; }
  // The rows of the page (or project) it shows loaded again from the keys,
  // which changed outside it.
  virtual void ReloadShownRows() {}
  // The project's keys were made again (Project Properties): what it shows
  // and what its Cancel brings back are the new keys.
  virtual void ProjectKeysReplaced() {}
  // Its grid written again from the rows, when it shows that page (the
  // project for `projectLevel`).
  virtual void FillGrid(const CString& /*pageName*/, bool /*projectLevel*/) {}
  // The configuration tool's table of the joins that have actions changed:
  // the manager's object tabs are laid out again and show their rows'
  // marks anew, and the key grid marks every key's join anew.
  virtual void RefreshObjectTabs() {}
  virtual void RefreshJoinMarks() {}
};

// 1 when the join text is not empty, or when the document's panel has
// compiler type 12 (its keys need no join); else 0.
int IsHardKeyJoinUsable(const CPrjDoc* document, const CString& joinText);

namespace qv::document {
// Sets the wake-up flag of every key whose wake-up value on the current
// panel is 1 or 3, when the panel supports key wake-up (property 90624).
void ApplyHardKeyWakeUp(HardKeyArray& keys, const CString& panelType);
// Rebuilds an array for `count` keys (steps shared by the project and the
// page records): the old keys' Kelvo Graphics ids move onto the new keys of
// the same index; everything else of the new keys is left at its default.
// Returns the new array.
HardKeyArray RebuildHardKeys(HardKeyArray& old, int count);
// Resizes a key array by its owner's rebuild (which builds the array for
// the owner's new count), keeping the settings of the keys both sizes hold
// (each key's index, document and page stay the new key's own).
void ResizeHardKeys(HardKeyArray& keys, const std::function<void()>& rebuild);
}  // namespace qv::document
