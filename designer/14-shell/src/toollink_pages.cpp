// The configuration tool's walk through a project's pages, its choice of
// the current page and the project's first page, and its edits of the
// current page's name and of an item's join, text and page flip. Items
// are page objects, hard keys and the items of scrolling lists, named by
// their ids.
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvdocument/namerules.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;
namespace names = qv::document::names;

namespace {

BOOL IsPushButton(int type) { return type == 1 || type == 20 ? TRUE : FALSE; }

// An edited object: the project is modified and the views and the grid
// that show the object follow.
void ObjectChanged(CDrawObj* object, BOOL markModified) {
  CPrjDoc* document = ObjectDocument(object);
  if (!document) return;
  if (markModified) document->SetProjectModified(TRUE, FALSE);
  document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(object->GetPageItem()), object,
                   ViewUpdate::kEverything);
}

// A hard key of a page that uses the project's keys cannot be edited.
BOOL IsHardKeyLocked(const HARDKEYS& key) {
  return key.m_pPageItem && key.m_pPageItem->GetPageData()->m_bUseProjectKeys ? TRUE : FALSE;
}

void HardKeyChanged(HARDKEYS& key, int mask) {
  CPrjDoc* document = key.m_pDocument;
  if (!document) return;
  document->SetProjectModified(TRUE, FALSE);
  HardKeyChange change;
  change.kind = key.m_pPageItem ? 1 : 2;
  if (key.m_pPageItem) change.firstName = key.m_pPageItem->GetPageName();
  change.keyIndex = key.m_nIndex;
  change.mask = mask;
  document->NotifyHardButtonMgr(change);
}

// The characters a page name may not hold.
constexpr const char* kPageNameForbidden = "/\\|=;:*?\"<>";

}  // namespace

CString CToolLink::EnumPageName(BOOL first) {
  if (!m_pDocument) return CString();
  if (first) m_pageWalkIndex = 0;
  CObList& items = m_pDocument->GetItemList();
  CString name;
  int index = 0;
  for (POSITION pos = items.GetHeadPosition(); pos; ++index) {
    CObject* item = items.GetNext(pos);
    if (index < m_pageWalkIndex) continue;
    if (auto* page = dynamic_cast<CPrjItem*>(item)) {
      name = page->GetPageName();
      m_pageWalkIndex = index + 1;
      break;
    }
  }
  if (name.IsEmpty()) m_pageWalkIndex = index;
  // A large project stays responsive while the tool walks it.
  m_owner.PumpOneMessage();
  return name;
}

int CToolLink::SetUsePage(const CString& name, BOOL open) {
  int kind = -1;
  CObject* item = nullptr;
  if (FindPageItem(name, &kind, &item).IsEmpty() || !item) return answer::kRefused;
  m_pCurrentPage = item;
  switch (kind) {
    case -3: {
      auto* page = static_cast<CPrjItem*>(item);
      if (page->GetPageData()->m_nHardKeyCount != pnlGetHardKeysForPageForPanel(m_pDocument->GetPanelType()))
        m_pDocument->SyncPageHardKeys(page);
      m_pDocument->SetActivePageItem(page);
      if (open && m_owner.HasWindows()) {
        int folderOption = 0;
        m_owner.OpenPageView(m_pDocument, FALSE, FALSE, folderOption, 0, CString());
      }
      return 0;
    }
    case -2:
    case -4:
    case -5: return 0;
    default: return answer::kRefused;
  }
}

int CToolLink::SetFirstPage(const CString& name) {
  if (!m_pDocument) return answer::kRefused;
  m_pDocument->SetFirstPage(name, TRUE);
  return 0;
}

int CToolLink::EditPageName(const CString& name) {
  auto* page = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!document) return answer::kRefused;
  if (name.GetLength() > names::kMaxNameLength) {
    // (The name dialogs cut such a name; the tool's is refused whole.)
    const CUnattendedBoxes boxes = BoxesToLog(m_owner);
    CString text;
    text.Format(names::kTooManyCharacters, names::kMaxNameLength);
    AppMessageBox(text, MB_OK);
    return answer::kRefused;
  }
  if (CString refusal; !CPrjDoc::CheckReservedName(name, &refusal)) {
    if (!IsQuietMode()) document->Report(refusal, MB_OK);
    return answer::kRefused;
  }
  if (name.FindOneOf(kPageNameForbidden) >= 0) return answer::kRefused;
  // Pages are found by their names (page flips, references): an empty name
  // or the name of another page would make two pages one.
  if (name.IsEmpty() || document->FindPageByName(name, page)) return answer::kRefused;
  document->RenamePage(page, name, FALSE, FALSE);
  document->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::EditObjectJoin(int id, int join) {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    const int type = object->GetClassID();
    if (type == kScrollListType) {
      auto* state = dynamic_cast<CScrollListPropState*>(object->GetInactivePropState(0));
      if (state) state->m_nAnalogJoin = join;
      ObjectChanged(object, FALSE);
    } else {
      object->SetMainJoin(join);
      ObjectChanged(object, type != kVerticalListType);
    }
    if (CPrjDoc* document = ObjectDocument(object)) document->RefreshJoinManager();
    return 0;
  }
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    if (IsHardKeyLocked(*key)) return answer::kRefused;
    key->m_strJoin.Format("%d", join);
    HardKeyChanged(*key, 0x04);  // the join cell
    if (key->m_pDocument) key->m_pDocument->RefreshJoinManager();
    return 0;
  }
  CDrawObj* list = ListOf(item);
  if (!list) return answer::kNoSuchItem;
  qv::propgrid::WriteItemField(qv::propgrid::kToolRoad, qv::propgrid::prop::ItemDigitalJoin, *item, join);
  ObjectChanged(list, TRUE);
  if (CPrjDoc* document = ObjectDocument(list)) document->RefreshJoinManager();
  return 0;
}

int CToolLink::EditObjectCaption(int id, const CString& text, CObject* given) {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    if (object->GetClassID() == kScrollListType) {
      if (auto* state = dynamic_cast<CScrollListPropState*>(object->GetInactivePropState(0))) state->m_strTitle = text;
    } else {
      for (CDrawObjPropState* state : {object->GetInactivePropState(0), object->GetActivePropState(0)})
        if (state) state->SetText(text);
    }
    ObjectChanged(object, TRUE);
    return 0;
  }
  CDrawObj* list = ListOf(item);
  if (!list) return answer::kNoSuchItem;
  if (auto* row = dynamic_cast<CScrollListChildItem*>(item))
    row->m_strText = text;
  else
    static_cast<CVerticalScrollListChildItem*>(item)->m_strText = text;
  ObjectChanged(list, TRUE);
  return 0;
}

int CToolLink::EditPageFlipName(int id, const CString& pageName, CObject* given) {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    // Only push buttons keep a page flip of their own; the others keep
    // what they have.
    if (auto* button = dynamic_cast<CPushButton*>(object); button && IsPushButton(object->GetClassID()))
      button->m_strPageFlip = pageName;
    ObjectChanged(object, TRUE);
    return 0;
  }
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    if (IsHardKeyLocked(*key)) return answer::kRefused;
    key->m_strPageFlip = pageName;
    HardKeyChanged(*key, 0x02);  // the page-flip cell
    return 0;
  }
  CDrawObj* list = ListOf(item);
  if (!list) return answer::kNoSuchItem;
  if (auto* row = dynamic_cast<CScrollListChildItem*>(item))
    row->m_strExtra1 = pageName;
  else
    static_cast<CVerticalScrollListChildItem*>(item)->m_strPageFlip = pageName;
  ObjectChanged(list, TRUE);
  return 0;
}

CString CToolLink::GetObjectPageFlipName(int id, CObject* given, int* hasPageFlip) const {
  CObject* item = given ? given : FindObject(id);
  if (!item) return CString();
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    auto* button = dynamic_cast<CPushButton*>(object);
    if (button && IsPushButton(object->GetClassID())) {
      if (hasPageFlip) *hasPageFlip = 1;
      return button->m_strPageFlip;
    }
    if (hasPageFlip) *hasPageFlip = 0;
    return CString();
  }
  if (hasPageFlip) *hasPageFlip = 1;
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) return key->m_strPageFlip;
  if (auto* row = dynamic_cast<CScrollListChildItem*>(item)) return row->m_strExtra1;
  if (auto* row = dynamic_cast<CVerticalScrollListChildItem*>(item)) return row->m_strPageFlip;
  if (hasPageFlip) *hasPageFlip = 0;
  return CString();
}

}  // namespace qv::automation
