// One edit of a page as one undo step. An edit records the page's own
// record (the bytes the page item writes into a snapshot, objects
// included) before the change and after it; undoing reads the first back,
// redoing the second, so that every undo gives the page back byte for
// byte. The selection of the view is kept by the objects' places in the
// page's list.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvundo/actionhistory.h"

class CPrjDoc;
class CPrjItem;
class CPageView;

namespace qv::views {

// Action types of the page editor (the numbering the menus name).
enum ActionType : int {
  kActionNone = -1,
  kActionDrawObject = 0,
  kActionPasteObjects = 1,
  kActionCloneObjects = 2,
  kActionDeleteObjects = 3,
  kActionEditProperties = 4,
  kActionThemeStyle = 5,
  kActionShowState = 6,
  kActionLockPosition = 8,
  kActionSimFeedback = 9,
  kActionObjectStyle = 10,
  kActionStateStyle = 11,
  kActionShape = 12,
  kActionFrameThickness = 13,
  kActionFrameStyle = 14,
  kActionFaceColor = 15,
  kActionFrameColor = 17,
  kActionTextColor = 19,
  kActionBackColor = 21,
  kActionFont = 24,
  kActionFontSize = 25,
  kActionText = 29,
  kActionTextStyle = 32,
  kActionTransparentColor = 36,
  kActionPageFlipName = 39,
  kActionDigitalJoin = 40,
  kActionAnalogJoin = 41,
  kActionSerialJoin = 42,
  kActionScrollTextJoin = 43,
  kActionStateJoin = 44,
  kActionMoveObjects = 46,
  kActionResizeObject = 47,
  kActionAlignLeft = 48,
  kActionSpaceAcross = 54,
  kActionSameSize = 58,
  kActionSnapBack = 61,
  kActionMoveToFront = 62,
  kActionMoveToBack = 63,
  kActionMoveForward = 64,
  kActionMoveBackward = 65,
  kActionZOrder = 66,
  kActionPageProperties = 72,
  kActionPageThemeStyle = 73,
  kActionDisplayGrid = 74,
  kActionSnapToGrid = 75,
  kActionZoom = 79,
  kActionPropertyGridChange = 104,
  kActionPageRotation = 110,
};


// The page's record as the page item writes it into a snapshot.
std::vector<BYTE> WritePageRecord(CPrjItem& page);
// Replaces the page's contents (objects, groups, page data) by the record;
// FALSE (and the page as the failed read left it) when it cannot be read.
BOOL ReadPageRecord(CPrjItem& page, const std::vector<BYTE>& record);

// The navigation names of the page's objects in list order. The object
// records do not hold them, so a page read back from its record gets them
// from here.
std::vector<CString> CollectNavigationNames(CPrjItem& page);
// Gives the objects their names again; nothing when the page holds another
// number of objects.
void RestoreNavigationNames(CPrjItem& page, const std::vector<CString>& names);

// The one action of a page edit: the page's record before and after, with
// the objects' navigation names.
class CActionPageRecord : public CAction {
 public:
  CActionPageRecord(CPrjItem* page, int type, std::vector<BYTE> before, std::vector<int> selectionBefore);
  void SetAfter(std::vector<BYTE> after, std::vector<int> selectionAfter);
  void SetNavigationNames(std::vector<CString> before, std::vector<CString> after) {
    m_namesBefore = std::move(before);
    m_namesAfter = std::move(after);
  }
  void Undo() override;
  void Redo() override;
  int GetType() const { return m_nType; }
  BOOL IsUnchanged() const { return m_before == m_after; }
  const std::vector<BYTE>& GetBefore() const { return m_before; }
  const std::vector<BYTE>& GetAfter() const { return m_after; }

 private:
  void Apply(const std::vector<BYTE>& record, const std::vector<CString>& names, const std::vector<int>& selection);
  CPrjItem* m_pPage;  // not owned: the page owns its history
  int m_nType;
  std::vector<BYTE> m_before, m_after;
  std::vector<CString> m_namesBefore, m_namesAfter;
  std::vector<int> m_selBefore, m_selAfter;
};

// The project theme before and after a change of theme (the theme
// manager's record): undo and redo read it back. The pages the change
// touched are recorded beside it, one CActionPageRecord each.
class CThemeManagerRecord : public CAction {
 public:
  // Records the manager of the document as it is now.
  explicit CThemeManagerRecord(CPrjDoc& document);
  // Records it again, after the change.
  void TakeAfter();
  void Undo() override { Apply(m_before, m_hadThemeBefore, m_nameBefore); }
  void Redo() override { Apply(m_after, m_hadThemeAfter, m_nameAfter); }

 private:
  std::vector<BYTE> Write(bool& hasTheme, CString& name) const;
  void Apply(const std::vector<BYTE>& record, bool hasTheme, const CString& name);
  CPrjDoc& m_document;
  std::vector<BYTE> m_before, m_after;
  bool m_hadThemeBefore = false, m_hadThemeAfter = false;
  CString m_nameBefore, m_nameAfter;
};

}  // namespace qv::views

// One edit in progress: made before the change (it records the page),
// committed after it. Commit hands a step to the page's history when the
// page changed and drops it otherwise; an edit going out of scope without
// Commit records nothing.
class CPageEdit {
 public:
  CPageEdit(CPageView& view, int type);
  CPageEdit(const CPageEdit&) = delete;
  CPageEdit& operator=(const CPageEdit&) = delete;
  ~CPageEdit() = default;
  // TRUE when a step was recorded.
  BOOL Commit();
  // The action type the step records (an edit may learn it on the way).
  void SetType(int type) { m_nType = type; }
  int GetType() const { return m_nType; }
  // Forgets the edit (nothing recorded).
  void Cancel() { m_bActive = FALSE; }
  BOOL IsActive() const { return m_bActive; }
  CPageView& GetView() const { return m_view; }

 private:
  CPageView& m_view;
  CPrjItem* m_pPage;
  int m_nType;
  BOOL m_bActive = FALSE;
  std::vector<BYTE> m_before;
  std::vector<CString> m_namesBefore;
  std::vector<int> m_selection;
};
