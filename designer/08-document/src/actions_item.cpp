// The page, project, resource and font actions.
#include <algorithm>
#include <cstring>

#include "qvapp/app.h"
#include "qvdocument/actions.h"
#include "qvmodel/rescontainer.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

namespace {

// The join-number display of the program the page's project belongs to;
// null for a page of no program (it shows no join numbers to switch).
BOOL* JoinDisplayOf(CPrjItem* page) {
  // The result points at the program's own flag, not at a copy, so ExchangeSetting() can swap
  // through it while Init() and IsUnchanged() just read it. The flag belongs to the program, so
  // switching it through one page switches it for the other pages of that program too.
  CModelHost* program = page ? qv::model::HostOf(page->GetProject()) : nullptr;
  return program ? &program->GetDisplayOptions().displayJoins : nullptr;
}

// Both ends count. The callers pass action constants as the ends, so what falls inside depends on
// the numeric order of those constants; renumbering them or inserting one changes the answers
// here.
bool InRange(int type, int first, int last) { return type >= first && type <= last; }

// The page types a popup window or system bar records as its own.
int PopupTypeOf(int type) {
  // ACTION_NONE means "no popup counterpart"; the constructor then keeps the type it was given if
  // there is a page.
  switch (type) {
    case ACTION_NEW_PAGE: return ACTION_NEW_POPUP;
    case ACTION_PASTE_PAGE: return ACTION_PASTE_POPUP;
    case ACTION_DRAG_DROP_PAGE: return ACTION_DRAG_DROP_POPUP;
    case ACTION_DELETE_PAGE: return ACTION_DELETE_POPUP;
    default: return ACTION_NONE;
  }
}

// Additions are undone by Remove() and redone by Restore(). A new kind of addition has to be
// matched here, or Undo() falls through to the exchange of settings.
bool IsAddition(int type) {
  return InRange(type, ACTION_NEW_PAGE, ACTION_DRAG_DROP_PAGE) ||
         InRange(type, ACTION_NEW_POPUP, ACTION_DRAG_DROP_POPUP) || type == ACTION_NEW_FOLDER;
}
// The mirror of IsAddition(): Undo() restores the page and Redo() removes it again.
bool IsDeletion(int type) {
  return type == ACTION_DELETE_PAGE || type == ACTION_DELETE_POPUP || type == ACTION_DELETE_FOLDER;
}

// Zero-based place in the document's item list, or -1 for a null argument or an item not in the
// list. For a list A, B, C, asking for C compares twice without a match, raising the index to 2,
// and returns 2.
int ItemPosition(CPrjDoc* document, const CDocItem* item) {
  if (!document || !item) return -1;
  int index = 0;
  for (POSITION pos = document->GetItemList().GetHeadPosition(); pos; ++index)
    if (document->GetItemList().GetNext(pos) == item) return index;
  return -1;
}

// Two fonts are the same when these six fields agree; the others, such as the character set, are
// not looked at. The face name is compared with regard to case, so "Arial" and "arial" count as
// different fonts.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
         std::strncmp(a.lfFaceName, b.lfFaceName, sizeof(a.lfFaceName)) == 0;
}

// Calls f for each non-null state in the four state lists of each drawing object on each page. A
// missing list is skipped, as is a list entry that is not a CDrawObj. The position moves on before
// f runs, but f should still leave the lists themselves as they are.
template <class F>
void ForEachState(CPrjDoc& document, F f) {
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      if (!object) continue;
      for (CDrawObjPropStateList* states :
           {object->GetInactiveStateList(), object->GetActiveStateList(), object->GetHighlightedInactiveStateList(),
            object->GetHighlightedActiveStateList()}) {
        for (POSITION at = states ? states->GetHeadPosition() : nullptr; at;)
          if (auto* state = static_cast<CDrawObjPropState*>(states->GetNext(at))) f(*page, *object, *state);
      }
    }
  }
}

}  // namespace

// ---- CActionItem ------------------------------------------------------------------------------

CActionItem::CActionItem(CPrjItem* page, int type) : m_pPageItem(page) {
  // The type must be settled before Init(), which chooses by it what to record. On a system bar
  // ACTION_NEW_PAGE becomes ACTION_NEW_POPUP, while ACTION_ZOOM has no counterpart and stays.
  // Without a page ACTION_ZOOM becomes ACTION_NONE.
  if (!page || page->IsSystemBar()) {
    const int popup = PopupTypeOf(type);
    m_nType = popup != ACTION_NONE ? popup : (page ? type : ACTION_NONE);
  } else {
    m_nType = type;
  }
  Init();
}

CActionItem::~CActionItem() {
  // A page the action keeps goes with it.
  m_kept.reset();
}

// Records the state that Undo() is to bring back, so for a changed setting, name or page data the
// action must be made before the change. m_nValue, m_nValue2 and m_strText mean different things
// by type: m_nValue may hold a flag, a zoom factor or a theme index.
void CActionItem::Init() {
  if (!m_pPageItem) return;
  m_pDocument = m_pPageItem->GetDocument();
  const int type = m_nType;
  if (type == ACTION_PAGE_PROPERTIES || type == ACTION_PAGE_THEME_STYLE) {
    m_pageData = std::make_unique<CPageData>(*m_pPageItem->GetPageData());
    // Hard keys are carried over by a call of their own at each copy of page data in this class; a
    // new copy step needs both calls.
    m_pageData->CopyHardKeys(*m_pPageItem->GetPageData());
    // The theme index is read from the page item rather than from its data, so it is recorded and
    // exchanged separately.
    m_nValue = m_pPageItem->GetThemeIndex();
  } else if (IsAddition(type) || IsDeletion(type)) {
    // Remove() looks the position up again before it takes the page out. The name recorded beside
    // it lets HoldsPageName() find the action under the name the page had at this moment.
    m_nValue2 = ItemPosition(m_pDocument, m_pPageItem);
    m_strText = m_pPageItem->GetPageName();
  } else if (type == ACTION_RENAME_PAGE || type == ACTION_RENAME_FOLDER) {
    m_strText = m_pPageItem->GetPageName();
  } else if (type == ACTION_DISPLAY_GRID) {
    m_nValue = m_pPageItem->GetPageData()->m_bGridVisible;
  } else if (type == ACTION_SNAP_TO_GRID) {
    m_nValue = m_pPageItem->GetPageData()->m_bSnapToGrid;
  } else if (type == ACTION_HIGHLIGHT_SUBPAGE) {
    m_nValue = m_pPageItem->GetPageData()->m_bHighlightSubpages;
  } else if (type == ACTION_DISPLAY_RULER) {
    m_nValue = m_pPageItem->GetPageData()->m_bShowRuler;
  } else if (type == ACTION_DISPLAY_VIDEO_GRID) {
    m_nValue = m_pPageItem->IsVideoGrid();
  } else if (type == ACTION_DISPLAY_JOIN_NUMBER) {
    const BOOL* joins = JoinDisplayOf(m_pPageItem);
    // For a page without a program FALSE is recorded, and ExchangeSetting() later leaves it alone.
    m_nValue = joins ? *joins : FALSE;
  } else if (type == ACTION_ZOOM) {
    m_nValue = m_pPageItem->GetZoomFactor();
  } else if (type == ACTION_FIRST_PAGE && m_pDocument) {
    m_strText = m_pDocument->GetFirstPageName();
  }
}

BOOL CActionItem::DeleteFromDocument() { return Remove(1); }

// Takes the page out of the project and into m_kept. A non-empty m_kept is the mark that the page
// is out: a second removal is refused, and renames and exchanges do nothing meanwhile. The flag
// goes on to DeletePage(): 1 for a deletion, 0 when an addition is undone.
BOOL CActionItem::Remove(int flag) {
  if (!m_pDocument || !m_pPageItem || m_kept) return FALSE;
  // Looked up anew because the list may have changed since the action was made; Restore() puts the
  // page back at this position.
  m_nValue2 = ItemPosition(m_pDocument, m_pPageItem);
  if (m_nValue2 < 0) return FALSE;
  // Set before DeletePage(), so the mark already holds while the document lets go of the page, and
  // taken back if the document refuses.
  m_pPageItem->SetKeptByUndo(TRUE);
  CPrjItem* page = m_pPageItem;
  // Ownership passes to the action. m_pPageItem stays as a plain pointer to the same page, which
  // is how the name and type checks still reach it while it is out.
  m_kept = m_pDocument->DeletePage(page, flag);
  if (!m_kept) {
    m_pPageItem->SetKeptByUndo(FALSE);
    return FALSE;
  }
  m_pDocument->SetProjectModified(TRUE, TRUE);
  return TRUE;
}

// Moving m_kept into the document empties it, which marks the page as present again. With nothing
// kept it returns FALSE and changes nothing.
BOOL CActionItem::Restore() {
  if (!m_pDocument || !m_kept) return FALSE;
  m_pDocument->RestorePage(std::move(m_kept), m_nValue2);
  // Done after RestorePage(), when the page is part of the project again.
  m_pPageItem->ReimportObjectResources(FALSE, FALSE);
  m_pDocument->SetProjectModified(TRUE, TRUE);
  return TRUE;
}

// Swaps the page's data, hard keys and theme with the recorded ones, so the same call serves
// Undo() and Redo(). Refused while the page is out of the project.
BOOL CActionItem::ExchangePageData() {
  if (!m_pageData || m_kept) return FALSE;
  // The tool (connected) hears that the page's size is about to change.
  CConfigToolLink* tool = qv::document::ToolLinkOf(m_pDocument);
  // The present state is set aside before ReplacePageData() overwrites it; size, theme and
  // background name below are read early for the same reason.
  CPageData now(*m_pPageItem->GetPageData());
  now.CopyHardKeys(*m_pPageItem->GetPageData());
  const CSize sizeBefore = m_pPageItem->GetPageSize();
  if (tool && CSize(m_pageData->m_nWidth, m_pageData->m_nHeight) != sizeBefore)
    tool->NotifyPageSizePropertiesChanging();
  const int theme = m_pPageItem->GetThemeIndex();
  const CString backgroundBefore = m_pPageItem->GetPageData()->GetResContainer().GetResourceName();
  m_pPageItem->ReplacePageData(*m_pageData);
  // The background names its picture again as it did: the page shows that
  // picture (or none), not the one it showed until now.
  CResContainer& back = m_pPageItem->GetPageData()->GetResContainer();
  // The conversion runs only when the picture's name really changed. The conditions are ordered:
  // the graphics mode is read after the conversion, and the background is fitted only if the
  // conversion succeeded and the mode is not 2.
  if (back.GetResourceName() != backgroundBefore &&
      m_pPageItem->ConvertBackgroundForPanel(nullptr, CString(), CString()) && back.m_nGraphicsMode != 2)
    m_pPageItem->FitBackgroundToPage();
  m_pPageItem->GetPageData()->CopyHardKeys(*m_pageData);
  m_pPageItem->SetThemeIndex(m_nValue);
  // Only now may the record be overwritten, since the lines above still read the data to restore
  // from it. It then holds what the page showed before this call, ready for the next exchange.
  m_pageData->CopySettings(now);
  m_pageData->CopyHardKeys(now);
  m_nValue = theme;
  // The page size is read again here, after the replacement, and compared with the one noted
  // before it; an unchanged size skips the resize.
  if (m_pPageItem->GetPageSize() != sizeBefore) m_pPageItem->ResizePage(m_pPageItem->GetPageSize());
  m_pPageItem->SetModified(TRUE);
  m_pPageItem->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  return TRUE;
}

// Swaps one setting with m_nValue. With a grid that was off and then switched on, m_nValue is 0
// and the page has 1; Undo leaves the page at 0 and m_nValue at 1, and Redo swaps them back.
BOOL CActionItem::ExchangeSetting() {
  if (m_kept) return FALSE;
  CPageData& data = *m_pPageItem->GetPageData();
  switch (m_nType) {
    case ACTION_DISPLAY_GRID: std::swap(data.m_bGridVisible, m_nValue); break;
    case ACTION_SNAP_TO_GRID: std::swap(data.m_bSnapToGrid, m_nValue); break;
    case ACTION_HIGHLIGHT_SUBPAGE: std::swap(data.m_bHighlightSubpages, m_nValue); break;
    case ACTION_DISPLAY_RULER: std::swap(data.m_bShowRuler, m_nValue); break;
    case ACTION_DISPLAY_JOIN_NUMBER:
      if (BOOL* joins = JoinDisplayOf(m_pPageItem)) std::swap(*joins, m_nValue);
      break;
    case ACTION_DISPLAY_VIDEO_GRID: {
      // The setting is reached through calls, so it is swapped by hand: the old value has to be
      // read before the new one is set.
      const BOOL on = m_pPageItem->IsVideoGrid();
      m_pPageItem->SetVideoGrid(m_nValue);
      m_nValue = on;
      m_pPageItem->ApplyVideoGrid();
      break;
    }
    case ACTION_ZOOM: {
      const int zoom = m_pPageItem->GetZoomFactor();
      m_pPageItem->SetZoomFactor(m_nValue);
      m_nValue = zoom;
      break;
    }
    // A type without a setting leaves here, without the repaint below.
    default: return TRUE;
  }
  m_pPageItem->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  return TRUE;
}

// Sends each type to its way back. Additions and deletions move the page between project and
// action; the other types swap the present state with the recorded one, which is why Redo() can
// call this method for them.
BOOL CActionItem::Undo() {
  if (!m_pPageItem) return TRUE;
  const int type = m_nType;
  if (IsAddition(type)) {
    Remove(0);
    return TRUE;
  }
  if (IsDeletion(type)) {
    Restore();
    return TRUE;
  }
  // A page renamed, alone or with the folder it lies in.
  if (type == ACTION_RENAME_PAGE || type == ACTION_RENAME_FOLDER) {
    if (!m_pDocument || m_kept) return TRUE;
    // Read before the rename, to become the name for the next Redo. A page "Main" renamed to
    // "Home" has "Main" recorded; Undo names it "Main" again and records "Home".
    const CString now = m_pPageItem->GetPageName();
    m_pDocument->RenamePage(m_pPageItem, m_strText, TRUE, 0);
    m_strText = now;
    return TRUE;
  }
  if (type == ACTION_PAGE_PROPERTIES || type == ACTION_PAGE_THEME_STYLE) {
    ExchangePageData();
    return TRUE;
  }
  if (type == ACTION_FIRST_PAGE && m_pDocument) {
    const CString now = m_pDocument->GetFirstPageName();
    m_pDocument->SetFirstPage(m_strText);
    m_strText = now;
    // The page is looked up by the name the document now gives, because m_strText already holds
    // the other name. If no page has that name, the tool is told nothing.
    if (CConfigToolLink* tool = qv::document::ToolLinkOf(m_pDocument))
      if (CPrjItem* first = m_pDocument->FindPageByName(m_pDocument->GetFirstPageName()))
        tool->NotifyProjectPageChanged(first);
    return TRUE;
  }
  ExchangeSetting();
  return TRUE;
}

BOOL CActionItem::Redo() {
  if (!m_pPageItem) return TRUE;
  const int type = m_nType;
  if (IsAddition(type)) {
    // Works only after an Undo that really took the page out; otherwise m_kept is empty and
    // nothing happens.
    Restore();
    return TRUE;
  }
  if (IsDeletion(type)) {
    Remove(1);
    return TRUE;
  }
  return Undo();  // the exchanges are their own inverse
}

// A question about ACTION_DELETE_PAGE or ACTION_NEW_FOLDER matches any action on this page,
// whatever its own type. For ACTION_NEW_PAGE and ACTION_PAGE_PROPERTIES the action's type must be
// the same, and other questions get FALSE. A recorded ACTION_ZOOM thus answers to a deletion but
// not to page properties.
BOOL CActionItem::RefersToPageItem(const CObject* pageItem, int type) const {
  if (pageItem != m_pPageItem) return FALSE;
  if (type == ACTION_DELETE_PAGE || type == ACTION_NEW_FOLDER) return TRUE;
  return (type == ACTION_NEW_PAGE || type == ACTION_PAGE_PROPERTIES) && type == m_nType ? TRUE : FALSE;
}

BOOL CActionItem::CanDropUnchanged() const {
  return (m_nType == ACTION_PAGE_PROPERTIES || InRange(m_nType, ACTION_NEW_PAGE, ACTION_DELETE_PAGE)) ? FALSE : TRUE;
}

// Compares the recorded value with the present one: a zoom recorded as 100 on a page still at 100
// is unchanged. Types without a single value to compare, page properties among them, answer FALSE.
BOOL CActionItem::IsUnchanged() {
  if (!m_pPageItem) return FALSE;
  switch (m_nType) {
    case ACTION_RENAME_PAGE:
    case ACTION_RENAME_FOLDER: return m_strText == m_pPageItem->GetPageName();
    case ACTION_DISPLAY_GRID: return m_pPageItem->GetPageData()->m_bGridVisible == m_nValue;
    case ACTION_SNAP_TO_GRID: return m_pPageItem->GetPageData()->m_bSnapToGrid == m_nValue;
    case ACTION_HIGHLIGHT_SUBPAGE: return m_pPageItem->GetPageData()->m_bHighlightSubpages == m_nValue;
    case ACTION_DISPLAY_RULER: return m_pPageItem->GetPageData()->m_bShowRuler == m_nValue;
    case ACTION_DISPLAY_VIDEO_GRID: return m_pPageItem->IsVideoGrid() == m_nValue;
    case ACTION_DISPLAY_JOIN_NUMBER: {
      const BOOL* joins = JoinDisplayOf(m_pPageItem);
      return (joins ? *joins : FALSE) == m_nValue;
    }
    case ACTION_ZOOM: return m_pPageItem->GetZoomFactor() == m_nValue;
    case ACTION_FIRST_PAGE: return m_pDocument && m_pDocument->GetFirstPageName() == m_strText;
    default: return FALSE;
  }
}

// Tests the page's present name and, for types that record a page name, the recorded one, both
// without regard to case. After "Main" was renamed to "Home", both "main" and "HOME" are found.
// ACTION_FIRST_PAGE also uses m_strText but is left out of the second test.
BOOL CActionItem::HoldsPageName(const CString& name) const {
  if (!m_pPageItem) return FALSE;
  if (m_pPageItem->GetPageName().CompareNoCase(name) == 0) return TRUE;
  return (m_nType == ACTION_RENAME_PAGE || m_nType == ACTION_RENAME_FOLDER || IsAddition(m_nType) ||
          IsDeletion(m_nType)) &&
                 m_strText.CompareNoCase(name) == 0
             ? TRUE
             : FALSE;
}

// ---- CActionDoc -------------------------------------------------------------------------------

CActionDoc::CActionDoc(CPrjDoc* document, int type) : m_pDocument(document) {
  m_nType = type;
  Init();
}

CActionDoc::~CActionDoc() = default;

void CActionDoc::Init() {
  if (!m_pDocument) return;
  m_data = std::make_unique<CPrjData>();
  m_data->CopyFrom(*m_pDocument->GetPrjData());
  // These two flags live in the document itself, not in the settings record copied above, so they
  // are kept separately.
  m_nReleaseOutput = m_pDocument->m_bReleaseOutput;
  m_nCompileLog = m_pDocument->m_bCompileLog;
  m_nDefaultTransition = m_data->m_nDefaultTransition;
  m_nDefaultTransitionTime = m_data->m_nDefaultTransitionTime;
}

BOOL CActionDoc::Exchange() {
  if (!m_pDocument || !m_data) return FALSE;
  // The present settings are set aside first, because the next copy overwrites them.
  CPrjData now;
  now.CopyFrom(*m_pDocument->GetPrjData());
  m_pDocument->GetPrjData()->CopyFrom(*m_data);
  m_data->CopyFrom(now);
  std::swap(m_pDocument->m_bReleaseOutput, m_nReleaseOutput);
  std::swap(m_pDocument->m_bCompileLog, m_nCompileLog);
  std::swap(m_pDocument->GetPrjData()->m_nDefaultTransition, m_nDefaultTransition);
  std::swap(m_pDocument->GetPrjData()->m_nDefaultTransitionTime, m_nDefaultTransitionTime);
  m_pDocument->SetProjectModified(TRUE, TRUE);
  // What shows the project's settings reads them again.
  m_pDocument->Notify(qv::document::CDocumentEvent::kObjectChanged, nullptr);
  return TRUE;
}

// ---- CActionResItem ---------------------------------------------------------------------------

CActionResItem::CActionResItem(CResourceItem* item, int type) : m_pItem(item), m_pRecorded(item) {
  m_nType = type;
  Init();
}

CActionResItem::~CActionResItem() { m_kept.reset(); }

void CActionResItem::Init() {
  if (!m_pItem) return;
  m_pDocument = m_pItem->GetDocument();
  m_nPosition = ItemPosition(m_pDocument, m_pItem);
  // Making the action already takes the resource out of the project for these two types; the
  // caller does not delete it separately.
  if (m_nType == ACTION_DELETE_RESOURCES || m_nType == ACTION_REPLACE_RESOURCES) Take();
  // Take() clears m_pItem when it succeeds, so an item still set here means that the document did
  // not give it up.
  if (m_nType == ACTION_REPLACE_RESOURCES && m_pItem) {
    // Held where the project cannot let go of it: it takes the new bytes
    // itself, so its present ones are what Undo brings back.
    m_bInPlace = TRUE;
    m_otherData = m_pItem->GetData();
    m_strOtherSource = m_pItem->GetSourcePath();
  }
}

// While the resource is out of the project m_pItem is null, and the recorded pointer still names
// it.
CResourceItem* CActionResItem::GetResourceItem() const { return m_pItem ? m_pItem : m_pRecorded; }

// Moves the resource from the project into m_kept. On failure m_pItem and m_kept stay as they
// were; on success m_pItem becomes null and m_nPosition tells where to put the resource back.
BOOL CActionResItem::Take() {
  if (!m_pDocument || !m_pItem || m_kept) return FALSE;
  m_nPosition = ItemPosition(m_pDocument, m_pItem);
  if (m_nPosition < 0) return FALSE;
  m_kept = m_pDocument->DeleteResource(m_pItem);
  if (!m_kept) return FALSE;
  m_pItem = nullptr;
  return TRUE;
}

BOOL CActionResItem::Put() {
  if (!m_pDocument || !m_kept) return FALSE;
  auto* item = static_cast<CResourceItem*>(m_kept.get());
  // Tested before anything is moved, so a refusal leaves the resource in m_kept. Undoing a
  // deletion skips the test and leaves an equal resource to RestoreResource().
  if (m_nType != ACTION_DELETE_RESOURCES && !m_pDocument->CheckResourceNameFree(item->GetFileName())) return FALSE;
  // RestoreResource() may answer with a different resource than the one handed over; from here on
  // the old pointer is only compared, not read through.
  m_pItem = m_pDocument->RestoreResource(std::move(m_kept), m_nPosition);
  if (m_pItem != item) m_pRecorded = m_pItem;  // merged into an equal resource
  return TRUE;
}

// Exchanges the bytes and source path inside the same resource item, so pointers to that item stay
// valid. A second call swaps them back.
BOOL CActionResItem::SwapBytes() {
  if (!m_pDocument || !m_pItem) return FALSE;
  std::vector<BYTE> current = m_pItem->GetData();
  CString source = m_pItem->GetSourcePath();
  // The move gives up the stored bytes; m_otherData is filled again from the copy taken above.
  m_pItem->SetData(std::move(m_otherData));
  m_pItem->SetSourcePath(m_strOtherSource);
  m_otherData = std::move(current);
  m_strOtherSource = source;
  // Called after the swap, so that whatever uses the resource is refreshed with the new bytes.
  m_pDocument->RefreshResourceUsers(m_pItem);
  m_pDocument->SetProjectModified(TRUE, TRUE);
  return TRUE;
}

// Exchanges the resource in the project with the kept one. With B in the project at position 3 and
// A kept, B is taken out, A goes in at 3 and B is kept; the next call reverses this.
BOOL CActionResItem::Swap() {
  if (m_bInPlace) return SwapBytes();
  if (!m_pDocument) return FALSE;
  // The item now in the project leaves, the kept one comes back to its place.
  CResourceItem* current = m_pItem;
  // m_kept has to be emptied first: storing the leaving resource there while it still held the
  // other would destroy that one.
  std::unique_ptr<CDocItem> kept = std::move(m_kept);
  if (current) {
    m_nPosition = ItemPosition(m_pDocument, current);
    m_kept = m_pDocument->DeleteResource(current);
  }
  // With nothing kept, the current resource just leaves and m_pItem becomes null.
  m_pItem = kept ? m_pDocument->RestoreResource(std::move(kept), m_nPosition) : nullptr;
  return TRUE;
}

BOOL CActionResItem::Undo() {
  switch (m_nType) {
    case ACTION_IMPORT_RESOURCES:
    case ACTION_PASTE_IMAGES: Take(); return TRUE;
    case ACTION_DELETE_RESOURCES: Put(); return TRUE;
    case ACTION_REPLACE_RESOURCES: return Swap();
    case ACTION_ADD_SOUND_OBJECT: Take(); return FALSE;  // a sound addition is not redone
    default: return TRUE;
  }
}

BOOL CActionResItem::Redo() {
  switch (m_nType) {
    case ACTION_IMPORT_RESOURCES:
    case ACTION_PASTE_IMAGES:
    // Fails when no resource is held, and also when Put() finds the file name already taken in the
    // project.
    case ACTION_ADD_SOUND_OBJECT: return m_kept ? Put() : FALSE;
    case ACTION_DELETE_RESOURCES: Take(); return TRUE;
    case ACTION_REPLACE_RESOURCES: return Swap();
    default: return TRUE;
  }
}

// Both pointers are compared because m_pItem is null while the resource is out. The type tested is
// the one asked about, not the action's own.
BOOL CActionResItem::RefersToResource(const CObject* resource, int type) const {
  return (type == ACTION_DELETE_RESOURCES || type == ACTION_REPLACE_RESOURCES) && resource &&
                 (resource == m_pItem || resource == m_pRecorded)
             ? TRUE
             : FALSE;
}

// ---- CActionFont ------------------------------------------------------------------------------

CActionFont::CActionFont(CPrjDoc* document, const LOGFONTA& oldFont, const LOGFONTA& newFont, int type)
    : m_pDocument(document), m_oldFont(oldFont), m_newFont(newFont) {
  m_nType = type;
  Init();
}

BOOL CActionFont::Undo() {
  if (!m_pDocument) return FALSE;
  // Notes which of the two fonts the action last put into the project; IsUnchanged() counts the
  // uses of that one.
  m_bUndone = TRUE;
  qv::document::ReplaceFontInProject(*m_pDocument, m_newFont, m_oldFont);
  return TRUE;
}

BOOL CActionFont::Redo() {
  if (!m_pDocument) return FALSE;
  m_bUndone = FALSE;
  qv::document::ReplaceFontInProject(*m_pDocument, m_oldFont, m_newFont);
  return TRUE;
}

// Unchanged here means that no object state uses the font the action last put in: the new one, or
// the old one after an Undo.
BOOL CActionFont::IsUnchanged() {
  if (!m_pDocument) return FALSE;
  return qv::document::CountFontUses(*m_pDocument, m_bUndone ? m_oldFont : m_newFont) == 0 ? TRUE : FALSE;
}

namespace qv::document {

// Counts states, not objects: an object with one state in each of its four lists, all in this
// font, adds 4. States without a font are passed over.
int CountFontUses(CPrjDoc& document, const LOGFONTA& font) {
  int uses = 0;
  ForEachState(document, [&](CPrjItem&, CDrawObj&, CDrawObjPropState& state) {
    if (const LOGFONTA* own = state.GetFont(); own && SameFont(*own, font)) ++uses;
  });
  return uses;
}

// Gives the second font to each state that has the first and returns the number of states changed,
// not of objects or pages.
int ReplaceFontInProject(CPrjDoc& document, const LOGFONTA& from, const LOGFONTA& to) {
  int changed = 0;
  std::vector<CPrjItem*> pages;
  ForEachState(document, [&](CPrjItem& page, CDrawObj& object, CDrawObjPropState& state) {
    const LOGFONTA* own = state.GetFont();
    if (!own || !SameFont(*own, from)) return;
    state.SetFont(&to);
    object.OnPropertyChanged(ACTION_FONT);
    ++changed;
    // Each page is noted once, however many of its states change, so its views are updated once,
    // after the whole walk.
    if (std::find(pages.begin(), pages.end(), &page) == pages.end()) pages.push_back(&page);
  });
  if (CountFontUses(document, from) == 0) document.AddRemoveFontName(CString(from.lfFaceName), FALSE);
  document.AddRemoveFontName(CString(to.lfFaceName), TRUE);
  for (CPrjItem* page : pages) page->UpdateObjectViews(ViewUpdate::kFonts, nullptr);
  // Without a match the project is not marked as modified.
  if (changed) document.SetProjectModified(TRUE, TRUE);
  return changed;
}

}  // namespace qv::document
