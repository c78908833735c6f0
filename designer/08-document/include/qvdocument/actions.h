// The undo actions of the project document's things (the protocol and the
// history are qvundo/actionhistory.h):
//
//   CActionObj      a page object: drawn, pasted or deleted (the object
//                   itself goes and comes back), its whole record (Edit
//                   Properties, Theme Style), or one group of values per
//                   action type (colours, font, text, joins, rectangle,
//                   place in the drawing order, ...)
//   CActionButton   the graphics fit, transparent colour and page-flip name
//                   of push buttons (other types as CActionObj)
//   CActionImage    the transparent colour of images
//   CActionItem     a page or folder: new, pasted, dragged, deleted (the
//                   page item itself goes and comes back), renamed, its
//                   page settings, grid, snap, zoom and the first page
//   CActionDoc      the project properties
//   CActionTheme    the project theme (a theme chosen from the library)
//   CActionResItem  a resource item: imported, pasted, deleted (the item
//                   itself goes and comes back), replaced
//   CActionFont     a font replaced throughout the project
//
// Each constructor records the present state; make the action before the
// change. Page objects' actions go into the page's history
// (CPrjItem::AddUndoAction), the others into the document's
// (CPrjDoc::AddUndoAction).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvundo/actionhistory.h"

class CDrawObj;
class CDrawObjPropState;
class CDocItem;
class CPageData;
class CPrjData;
class CPrjDoc;
class CPrjItem;
class CResourceItem;

// ---- Page objects ----------------------------------------------------------------------------
// An undo action that gives a page back its order from before or after a
// change (Order: the form the order is kept in; Page the page item, named
// here before its class is whole). It does nothing once the page is gone.
template <typename Order, typename Page = CPrjItem>
class CPageOrderAction : public CActionBase {
 public:
  CPageOrderAction(Page& page, Order before, Order after)
      : m_page(page), m_pageLifetime(page.GetLifetime()), m_before(std::move(before)), m_after(std::move(after)) {
    m_nType = ACTION_Z_ORDER;
    Init();
  }
  BOOL Undo() override { return Apply(m_before); }
  BOOL Redo() override { return Apply(m_after); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == &m_page; }

 protected:
  // Gives the page, which lives, the order.
  virtual BOOL ApplyOrder(const Order& order) = 0;
  const Order& OrderBefore() const { return m_before; }
  Page& m_page;

 private:
  BOOL Apply(const Order& order) { return m_pageLifetime.expired() ? FALSE : ApplyOrder(order); }
  std::weak_ptr<void> m_pageLifetime;
  Order m_before;
  Order m_after;
};

class CActionObj : public CActionBase {
 public:
  CActionObj(CDrawObj* object, int type);
  ~CActionObj() override;

  int GetKind() const override { return 1; }
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL RefersToObject(const CObject* object) const override;
  BOOL RefersToDeletedObject(const CObject* object, int type) const override;
  BOOL IsUnchanged() override;
  BOOL CanDropUnchanged() const override;
  void Init() override;
  // An object the action keeps off its page is forgotten by every history
  // of its project (it goes with the action).
  void ForgetKeptThings() override;
  // Keeps the object's present children (a scripted control's) as the
  // children that travel with it.
  void SetChildObjects(CDrawObj* object);

  CDrawObj* GetObject() const { return m_pObject; }
  CPrjItem* GetPageItem() const { return m_pPageItem; }

 protected:
  // The state record the action is about: the recorded key in the
  // recorded group (the highlighted group when the object showed it);
  // both records: the inactive and active records current in that group.
  CDrawObjPropState* RecordedState() const;
  CDrawObjPropState* RecordedInactive() const;
  CDrawObjPropState* RecordedActive() const;
  BOOL IsOnPage() const;
  // Redraws the object and tells the views (hint 1, or 0 for the types
  // that change the rectangle or the drawing order).
  void Changed() const;

  CDrawObj* m_pObject;              // the object (owned by m_kept while off its page)
  CPrjItem* m_pPageItem = nullptr;  // its page
  CPrjDoc* m_pDocument = nullptr;   // the page's project
  BOOL m_bActive = FALSE;           // the object showed its active state
  int m_nKey = 0;                   // the state key current then
  BOOL m_bTheme = FALSE;            // the object showed its highlighted look
  // Recorded values (which of them a type uses: see the source).
  int m_nValue1 = 0, m_nValue2 = 0;
  WORD m_wFlag1 = 0, m_wFlag2 = 0;
  int m_nValue3 = 0;  // the index in the page's list (delete, depth)
  CString m_strText;
  LOGFONTA m_font{};
  int m_nValue4 = 0;
  CRect m_rect;
  int m_values[4] = {0, 0, 0, 0};
  int m_places[4] = {-1, -1, -1, -1};  // Show State: the current states' places in their lists
  // The whole-object types: the object's record and its navigation name
  // (kept beside the record, which has no place for it).
  std::vector<BYTE> m_record;
  CString m_strNavigationName;

 private:
  BOOL Exchange();
  BOOL ExchangeRecord();
  BOOL TakeOffPage();
  BOOL PutBack(BOOL atIndex);

  std::unique_ptr<CDrawObj> m_kept;                       // the object while the action keeps it
  std::vector<CDrawObj*> m_children;                      // a scripted control's children (not owned on the page)
  std::vector<std::unique_ptr<CDrawObj>> m_keptChildren;  // the children while kept
};

class CActionButton : public CActionObj {
 public:
  CActionButton(CDrawObj* object, int type);
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL IsUnchanged() override;
  void Init() override;

 private:
  BOOL Exchange();
  BOOL Handles() const;
  int m_nFit = 0;
  CPoint m_graphicPosition;
  int m_graphic[4] = {0, 0, 0, 0};
  COLORREF m_crTransparent = 0;
  BOOL m_bTransparent = FALSE;
  CString m_strPageFlip;
};

class CActionImage : public CActionObj {
 public:
  CActionImage(CDrawObj* object, int type);
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL IsUnchanged() override;
  void Init() override;

 private:
  BOOL Exchange();
  COLORREF m_crTransparent = 0;
  BOOL m_bTransparent = FALSE;
};

// ---- Pages and folders -----------------------------------------------------------------------
class CActionItem : public CActionBase {
 public:
  // The page or folder and the type; a system-bar page (or none) records
  // the page types as the popup-window types.
  CActionItem(CPrjItem* page, int type);
  ~CActionItem() override;

  int GetKind() const override { return 2; }
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL RefersToPageItem(const CObject* pageItem, int type) const override;
  BOOL IsUnchanged() override;
  BOOL CanDropUnchanged() const override;
  void Init() override;
  BOOL HoldsPageName(const CString& name) const override;

  // The page (also while the action keeps it).
  CPrjItem* GetPageItem() const { return m_pPageItem; }
  CPrjDoc* GetDocument() const { return m_pDocument; }
  // A deletion: takes the page out of the document (the action keeps it);
  // FALSE when it is not in the document. The deleting command calls it
  // after making the action.
  BOOL DeleteFromDocument();

 private:
  BOOL ExchangePageData();
  BOOL ExchangeSetting();
  BOOL Remove(int flag);
  BOOL Restore();

  CPrjItem* m_pPageItem;
  std::unique_ptr<CPrjItem> m_kept;  // the page while the action keeps it
  CPrjDoc* m_pDocument = nullptr;
  std::unique_ptr<CPageData> m_pageData;
  CString m_strText;
  int m_nValue = 0;
  int m_nValue2 = 0;
};

// ---- Project properties ----------------------------------------------------------------------
class CActionDoc : public CActionBase {
 public:
  CActionDoc(CPrjDoc* document, int type = ACTION_PROJECT_PROPERTIES);
  ~CActionDoc() override;
  int GetKind() const override { return 4; }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  void Init() override;

 private:
  BOOL Exchange();
  CPrjDoc* m_pDocument;
  std::unique_ptr<CPrjData> m_data;
  int m_nReleaseOutput = 0;
  int m_nCompileLog = 0;
  // The project's default page flip, which a copy of the project's
  // settings leaves out.
  int m_nDefaultTransition = 0;
  int m_nDefaultTransitionTime = -1;
};

// ---- The project theme ------------------------------------------------------------------------
// The project theme as the theme manager writes it. A change of theme
// restyles the pages and objects too: the command records them beside it
// (ACTION_PAGE_THEME_STYLE, ACTION_THEME_STYLE).
class CActionTheme : public CActionBase {
 public:
  explicit CActionTheme(CPrjDoc* document, int type = ACTION_THEME_STYLE);
  int GetKind() const override { return 4; }
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  void Init() override;

 private:
  // The theme now; with `hasTheme` whether the project has one.
  std::vector<BYTE> Write(BOOL& hasTheme, CString& name) const;
  BOOL Exchange();
  CPrjDoc* m_pDocument;
  std::vector<BYTE> m_record;
  BOOL m_bHasTheme = FALSE;
  CString m_strName;
};

// ---- Resources -------------------------------------------------------------------------------
class CActionResItem : public CActionBase {
 public:
  // 90 Import Resources and 93 Paste Images: the item is in the document
  // (made by the command before the action). 91 Delete Resources: the
  // action takes the item out of the document and keeps it. 92 Replace
  // Resources: the item that is replaced (the action keeps it; the command
  // puts the new one at its place, SetReplacement). An item the project
  // cannot let go of (a page background or an animation frame holds it)
  // stays and takes the new bytes itself: the action then keeps its bytes
  // and source file as they were, and Undo and Redo swap them
  // (IsReplacedInPlace).
  CActionResItem(CResourceItem* item, int type);
  ~CActionResItem() override;
  int GetKind() const override { return 3; }
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL RefersToResource(const CObject* resource, int type) const override;
  void Init() override;
  // The item now in the replaced item's place (92).
  void SetReplacement(CResourceItem* item) { m_pItem = item; }
  CResourceItem* GetResourceItem() const;
  BOOL IsReplacedInPlace() const { return m_bInPlace; }

 private:
  BOOL Take();
  BOOL Put();
  BOOL Swap();
  BOOL SwapBytes();
  CPrjDoc* m_pDocument = nullptr;
  CResourceItem* m_pItem;            // the item in the document (null while kept)
  CResourceItem* m_pRecorded;        // the item the action was made for
  std::unique_ptr<CDocItem> m_kept;  // the item while the action keeps it
  int m_nPosition = 0;
  BOOL m_bInPlace = FALSE;        // 92 on an item that stayed
  std::vector<BYTE> m_otherData;  // its bytes and source file of the other side
  CString m_strOtherSource;
};

// ---- Fonts -------------------------------------------------------------------------------------
// A font description replaced by another in every object of the project.
class CActionFont : public CActionBase {
 public:
  CActionFont(CPrjDoc* document, const LOGFONTA& oldFont, const LOGFONTA& newFont, int type = ACTION_REPLACE_FONT);
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL IsUnchanged() override;
  BOOL CanDropUnchanged() const override { return FALSE; }
  void Init() override {}

 private:
  CPrjDoc* m_pDocument;
  LOGFONTA m_oldFont;
  LOGFONTA m_newFont;
  BOOL m_bUndone = FALSE;
};

namespace qv::document {
// Every state of every object of the project whose font is `from` takes
// `to` (face, size and style compared); the number of states changed.
// The project's font names follow (`from` leaves them when no object uses
// it any more, `to` joins them).
int ReplaceFontInProject(CPrjDoc& document, const LOGFONTA& from, const LOGFONTA& to);
// The number of states of the project's objects that use the font.
int CountFontUses(CPrjDoc& document, const LOGFONTA& font);

// One step of object actions of the type, one per object, recorded before
// the objects change (null objects are left out).
std::unique_ptr<CActionStep> MakeObjectStep(int type, const std::vector<CDrawObj*>& objects);
// A properties step of the project's embedded applications and widgets
// (their records taken back whole on Undo).
std::unique_ptr<CActionStep> MakeAppRecordsStep(CPrjDoc& document);

// The object's own record as its page writes it, and reading such a
// record back into the same object (an undo of a whole-object edit).
std::vector<BYTE> WriteObjectRecord(CDrawObj& object);
void ReadObjectRecord(CDrawObj& object, const std::vector<BYTE>& record);
// The page's own record (its data with its objects) as the page item
// writes it into the project file.
std::vector<BYTE> WritePageRecord(CPrjItem& page);
}  // namespace qv::document
