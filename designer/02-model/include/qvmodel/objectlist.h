// A page's objects in stacking order (CObjectList), the iterators that the
// editing commands walk such lists with, and the members of the page
// view's selection (CObjectSelection) that the model's commands use.
//
// Ownership is explicit: a CObjectList owns its objects and deletes them
// when they are removed with RemoveAll or the list is destroyed; Remove
// hands an object back to the caller; nothing probes pointers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"

class CDrawObj;
class CDrawView;
class CObjectPage;
class CObjectProject;
class CObjectResource;

// A page with its page name: the records that the relinking of subpage
// references receives.
class CPageWrapper : public CObject {
 public:
  CPageWrapper(CObjectPage* pageItem, const CString& pageName) : m_pPageItem(pageItem), m_strPageName(pageName) {}
  CObjectPage* m_pPageItem;  // not owned
  CString m_strPageName;
};

class CObjectList : public CObject {
  DECLARE_DYNCREATE(CObjectList)
 public:
  CObjectList() = default;
  CObjectList(const CObjectList&) = delete;
  CObjectList& operator=(const CObjectList&) = delete;
  ~CObjectList() override;

  // Deletes every object (a script object's design-time engine is shut
  // down first) and empties the list.
  void RemoveAll();
  // Bind the object to the list's page item, then add it; the list owns it.
  POSITION AddTail(CDrawObj* object);
  POSITION AddHead(CDrawObj* object);
  // Binds the object and puts it at the position; the object it replaces
  // is handed back to the caller. A null position is an invalid argument.
  std::unique_ptr<CDrawObj> SetAt(POSITION pos, CDrawObj* object);
  // Takes the object's entry out of the list (the caller owns the object
  // again); FALSE when it is not in the list.
  BOOL Remove(CDrawObj* object);
  // Inserts after the n-th object (counting from 1), unbound; FALSE (and
  // the caller keeps the object) when n is below 1 or above the count.
  BOOL InsertAfterIndex(int n, CDrawObj* object);
  int GetCount() const { return static_cast<int>(m_list.GetCount()); }
  POSITION FindObject(const CDrawObj* object) const;
  // Zero-based index of an object of the list; 0 for an empty list, -1 for
  // an object that is not in a non-empty list.
  int IndexOf(const CDrawObj* object) const;

  // The count, then each object in the object form; loading refuses an
  // object stored twice or a null object and binds the objects to the page
  // item.
  void Serialize(CArchive& ar) override;
  // Replaces the objects by copies of the other list's objects.
  CObjectList& CopyFrom(const CObjectList& other);
  // Points every subpage reference at the page of its subpage name (the
  // wrappers are CPageWrapper records); TRUE when every reference (type 10
  // or 90) found its page.
  BOOL RelinkSubpageRefs(const CObList& wrappers);
  // The number of objects (script objects aside) that use the resource.
  int CountResourceUsers(const CObjectResource* resource) const;
  static BOOL UsesResource(const CObjectResource* resource, CDrawObj* object);

  void SetPageItem(CObjectPage* pageItem) { m_pPageItem = pageItem; }
  CObjectPage* GetPageItem() const { return m_pPageItem; }
  // Whether the list holds the objects as they were read: nothing added,
  // replaced or taken out since, nor the list handed out to be changed.
  bool IsAsRead() const { return m_bReadReferencesKnown; }
  // The objects, head (back) to tail (front).
  const CObList& GetList() const { return m_list; }
  // Whoever holds the list itself may add objects of any kind to it.
  CObList& GetList() {
    m_bReadReferencesKnown = false;
    return m_list;
  }

 private:
  CObList m_list;
  CObjectPage* m_pPageItem = nullptr;  // not owned
  // Set when the list was read and nothing has been added, replaced or taken
  // out since: relinking then looks at the references read, not at every
  // object. They count the objects of both reference kinds; those that
  // show a subpage are kept.
  bool m_bReadReferencesKnown = false;
  int m_nReadReferences = 0;
  std::vector<CDrawObj*> m_readReferences;  // not owned
};

// Walks the objects of a list. Every step stores the position it reached
// in one position shared by all iterators; an iterator made with the
// continue flag steps on from that shared position.
class CObjectIterator {
 public:
  CObjectIterator(CObjectList* owner, BOOL continueShared = FALSE);
  CObjectIterator(CObList* list, BOOL continueShared = FALSE);

  CDrawObj* First();
  CDrawObj* Next();
  CDrawObj* Last();
  CDrawObj* Prev();
  // Takes the object's entry out of the list (no delete).
  void Remove(CDrawObj* object);
  // Appends without binding.
  void AddTail(CDrawObj* object);

  static POSITION SharedPosition();

 private:
  CObList* m_pList;
  POSITION m_pos = nullptr;
  BOOL m_bContinue;
};

// Walks a list of objects, answering each element as a CDrawObj (null for
// an element of another class).
class CDrawObjIterator {
 public:
  explicit CDrawObjIterator(CObList* list) : m_pList(list) {}
  CDrawObj* First();
  CDrawObj* Last();
  CDrawObj* Next();
  CDrawObj* Prev();

 private:
  CObList* m_pList;
  POSITION m_pos = nullptr;
};

// What the paste rules know of the paste: the target page's size, the
// target and the source panel.
struct CPasteContext {
  int pageWidth = 0;
  int pageHeight = 0;
  int targetPanelCode = 0;
  CString targetPanelType;
  int sourcePanelCode = 0;
  CString sourcePanelType;
};

namespace qv::model {
// Where an arrange command of codes 0-8 (see CObjectSelection::Arrange)
// puts a rectangle `own` against the primary's `reference`: aligned to one
// of its edges or centres, or given its width, height or both; `own` as it
// is for any other code.
CRect AlignedRect(int code, const CRect& reference, CRect own);
}  // namespace qv::model

// The page view's selection: the selected objects (not owned), first
// selected at the head.
class CObjectSelection : public CObList {
  DECLARE_SERIAL(CObjectSelection)
 public:
  CObjectSelection() = default;
  ~CObjectSelection() override = default;

  // The selected objects in the list's archive form. Objects read belong
  // to the caller (the paste that reads them); a failed read deletes the
  // objects it made.
  void Serialize(CArchive& ar) override;
  void SetPageItem(CObjectPage* pageItem);
  void ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject);
  void Remove(CDrawObj* object);
  POSITION Append(CDrawObj* object);
  CDrawObj* GetPrimary() const;
  BOOL IsPrimary(const CDrawObj* object) const;
  BOOL HasTextObject() const;
  BOOL HasPushButton() const;
  // Set 0 or 1: TRUE when the id is in the set, else adds it and answers
  // FALSE; any other set answers FALSE.
  BOOL GroupSeen(int groupId, int set);

  // ---- Paste (the selection read from the clipboard owns its objects) ------
  // Removes and deletes what the page kind cannot hold and points subpage
  // references at the subpage of their name.
  void FilterForPage(CObjectPage* page);
  // Attaches the reference to the document's page of its subpage name, or
  // tells the user that there is none and keeps an empty container.
  void ResolveSubpageRef(CObjectProject* document, CDrawObj* reference, const CString& pagePath);
  // Removes and deletes what the target panel and page refuse (reported in
  // the document's unconverted-objects list) and has the rest checked
  // against the target panel; shows the conversion warning when anything
  // was refused or changed. Per-page limits count the objects this paste
  // keeps as well as those already on the page.
  void ApplyPasteRules(const CPasteContext& context);
  int GetPageValue() const { return m_nPageValue; }

  // ---- Arrange commands on an ordinary page -------------------------------
  // Codes 0-5 align (left, right, top, bottom, horizontal and vertical
  // centres) to the primary object, 6-8 make its width, height or both,
  // 9 and 10 space evenly across the page width or down its height, 11 and
  // 12 centre on the page horizontally or vertically, 33 and 34 space
  // evenly between the outermost objects. One undo step per command, with
  // an action for every object (locked objects keep their place).
  void Arrange(int code);
  void AlignStep(int code, CDrawObj* primary, CDrawObj* object);
  void SpaceOnPage(int code);
  void SpaceBetween(int code);
  BOOL FitsAcross();
  BOOL FitsDown();
  CPoint GetTopLeft();
  CPoint GetBottomRight();
  int GetBottom();
  // The bounds of the object's group (empty without one).
  CRect GetGroupBounds(CDrawObj* object) const;

  // ---- Stacking order of the primary object -------------------------------
  // A script object brings its children along; a child picked inside a
  // script (scriptChild) moves alone.
  void MoveToFront(CDrawView* view, CDrawObj* scriptChild = nullptr);
  void MoveToBack(CDrawView* view, CDrawObj* scriptChild = nullptr);
  // One level past the next object that overlaps it.
  void MoveForward(CDrawView* view);
  // After a move in the stacking order: a subpage reference with an item
  // in the project tree becomes the tree's one selected item again.
  void ReselectSubpageRefItem(CDrawView* view, CDrawObj* object);
  void MoveBackward(CDrawView* view);
  // Re-inserts the work list's objects directly after the script.
  void MoveScriptChildren(CObjectPage* page, CDrawObj* script, CObList* list, BOOL after, POSITION position);

  // ---- Font and colour commands ---------------------------------------------
  // Each changes the state every selected object shows (objects whose
  // panel refuses the property are passed over) as one undo step, and
  // updates the page view with hint 5. The font face keeps each object's
  // own height and width (the caller's record takes them in place); bold,
  // italics and underline follow the first object that takes part.
  void SetFontFace(LOGFONTA& font);
  void SetFontSize(int points);
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  // The code of a colour-target index of the colour toolbar (0-15); -1
  // for any other index.
  static int ColorTargetCode(int index);
  // Colours the state the code addresses (14-32), switching each object to
  // show that state first; flag bit 1 (value 2) marks a transparent colour.
  void ApplyColor(int code, COLORREF color, WORD flags);

  CDrawView* m_pView = nullptr;  // the view the commands redraw (else the primary's page view)
  std::vector<CRect> m_childRects;
  CArray<int, int> m_childIds;
  int m_nPageValue = 0;
  CObjectProject* m_pDocument = nullptr;
  CObList m_workList;
  CString m_strWork;
  int m_nAlignOffset = 0;
  CArray<int, int> m_groupSets[2];
  int m_nChildIndex = 0;

 private:
  void ApplyFontChange(int undoType, int changeCode, const std::function<void(LOGFONTA&, bool)>& change);
  CDrawView* ArrangeView() const;
  CRect UnitRect(CDrawObj* object, int groupId) const;
  void MoveOneLevel(CDrawView* view, bool forward);
};
