// The configuration tool's questions about single items of its project
// (text, joins, type, description, subpage, look), the small edits it
// makes to them, the walks over the logic wizard's interlock groups, and
// the project's pages as the tool sees them.
#include <cstdlib>

#include "qvapp/app.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
#include "qvpropgrid/catalogue.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvshell/shell.h"
#include "qvobjects/script.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/toollink.h"
#include "qvthemes/thememgr.h"
#include "qvmodel/pathname.h"
#include "toolitems.h"
#include "qvwizard/logicgroup.h"

namespace qv::automation {

using namespace toolitems;

namespace {

// A list item's join and text, the catalogue's fields of the item.
int ListItemJoin(CObject* item) { return item ? ItemJoin(qv::propgrid::prop::ItemDigitalJoin, *item) : 0; }

CString ListItemText(CObject* item) {
  CString text;
  // A null item leaves the text empty, and so does a field that the catalogue does not fill in,
  // since its answer is not looked at here.
  if (item) qv::propgrid::ReadItemTextField(qv::propgrid::kToolRoad, qv::propgrid::prop::ItemText, *item, text);
  return text;
}

// A hard key's join: the number of its join text when it has one of its
// own, else its place among the keys, counted from 1.
int HardKeyJoin(const HARDKEYS& key) {
  // A key at index 4 whose own text "37" is usable answers 37; with an unusable text it answers 5.
  return IsHardKeyJoinUsable(key.m_pDocument, key.m_strJoin) ? std::atoi(key.m_strJoin) : key.m_nIndex + 1;
}

// Both head records (inactive and active) of an object.
template <typename F>
void ForHeadStates(CDrawObj& object, F f) {
  // Only state 0 of each kind is visited, the inactive record first. A record the object does not
  // have is skipped, so f runs twice, once or not at all.
  for (CDrawObjPropState* state : {object.GetInactivePropState(0), object.GetActivePropState(0)})
    if (state) f(*state);
}

}  // namespace

// An item passed in wins over the id, which is then not looked up. The found flag is cleared
// first, so each early return reports "not found"; that is how a caller tells an object with an
// empty text from one that has no text to give.
CString CToolLink::GetObjectText(int id, CObject* given, BOOL textOnly, int* found) const {
  if (found) *found = 0;
  CObject* item = given ? given : FindObject(id);
  if (!item) return CString();
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    CString face, text;
    // The class ids listed here keep their text in a state record, and the scroll list keeps a
    // title. Other classes leave through the default branch with found still 0.
    switch (object->GetClassID()) {
      case 1:
      case 2:
      case 5:
      case 20:
      // Class 11 is read from its active record, the other four from their inactive one. A missing
      // record counts as no text at all.
      case 11: {
        CDrawObjPropState* state =
            object->GetClassID() == 11 ? object->GetActivePropState(0) : object->GetInactivePropState(0);
        if (!state) return CString();
        // A font that cannot be read leaves the face empty but does not stop the answer: a text
        // "Lights" then comes back as "font=|text=Lights".
        if (LOGFONTA font{};
            qv::propgrid::ReadFontField(qv::propgrid::kToolRoad, qv::propgrid::prop::Font, *object, state, font))
          face = CString(qv::FaceNameOf(font));
        text = state->GetText();
        break;
      }
      // A scroll list has no text of its own here: its title stands in, and the face comes from
      // the list item font, a field of the object itself, which is why no state is passed to the
      // read.
      case kScrollListType: {
        auto* state = dynamic_cast<CScrollListPropState*>(object->GetInactivePropState(0));
        if (!state) return CString();
        if (LOGFONTA font{}; qv::propgrid::ReadFontField(qv::propgrid::kToolRoad, qv::propgrid::prop::ListItemFont,
                                                         *object, nullptr, font))
          face = CString(qv::FaceNameOf(font));
        text = state->m_strTitle;
        break;
      }
      default: return CString();
    }
    if (found) *found = 1;
    // With textOnly unset, the face "Arial" and the text "Power" give "font=Arial|text=Power". The
    // text comes last and is not escaped, so a "|" within it belongs to the text.
    return textOnly ? text : CString("font=") + face + "|text=" + text;
  }
  // A list item answers its bare text whatever textOnly says; there is no font part for it.
  if (IsListItem(item)) {
    if (found) *found = 1;
    return ListItemText(item);
  }
  return CString();
}

// Both tests are needed: the cast gives access to the subpage name, and the class id makes sure
// the object is a subpage reference and not another kind of CSubObject.
CString CToolLink::GetObjectSubPageRef(int id, CObject* given) const {
  auto* reference = dynamic_cast<CSubObject*>(given ? given : FindObject(id));
  return reference && reference->GetClassID() == kSubpageReferenceType ? reference->GetSubpageName() : CString();
}

int CToolLink::SetObjectSubPageRef(int id, const CString& subpage, CObject* given) {
  auto* reference = dynamic_cast<CSubObject*>(given ? given : FindObject(id));
  if (!reference || reference->GetClassID() != kSubpageReferenceType) return answer::kNoSuchItem;
  // The name is stored before the page is looked up. When no such page exists, or the page is a
  // window layout, the error answer comes with the new name already in the reference and the page
  // link untouched.
  reference->SetSubpageName(subpage);
  CPrjItem* page = m_pDocument ? m_pDocument->FindPageByName(subpage) : nullptr;
  if (!page) return answer::kNoSuchItem;
  if (page->IsWindowLayout()) return answer::kRefused;
  reference->SetSubpage(page);
  return 0;
}

int CToolLink::EditObjectSerialJoin(int id, int join, BOOL indirect) {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return answer::kNoSuchItem;
  // Both head records get the same flag and join, so the object's text source does not differ
  // between its inactive and active look. The join is written even when the flag is turned off,
  // and GetObjectTextFieldNumber can still read it then.
  ForHeadStates(*object, [&](CDrawObjPropState& state) {
    state.SetIndirectTextFlag(indirect ? 1 : 0);
    state.SetIndirectTextJoin(join);
  });
  // An object without a document keeps the edit, but there is nobody to tell. Otherwise the states
  // are already written when the views are notified and the join manager refreshes, so both read
  // the new join.
  if (CPrjDoc* document = ObjectDocument(object)) {
    document->SetProjectModified(TRUE, FALSE);
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(object->GetPageItem()),
                     object, ViewUpdate::kEverything);
    document->RefreshJoinManager();
  }
  return 0;
}

int CToolLink::GetObjectSerialJoin(int id) const {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return answer::kNoSuchItem;
  // A scripted control's join row is the object property grid's, which
  // the program's windows keep; without it there is none.
  if (object->GetClassID() == kScriptedControlType) return answer::kNoSuchItem;
  // The inactive record speaks for the object, since EditObjectSerialJoin writes both alike. A
  // join whose flag is off is not in use and answers as if there were none.
  CDrawObjPropState* state = object->GetInactivePropState(0);
  if (!state || !state->GetIndirectTextFlag()) return answer::kNoSuchItem;
  return state->GetIndirectTextJoin();
}

// This reads the stored join without asking the indirect text flag, where GetObjectSerialJoin
// answers only while the flag is on. An item that exists but has no state record answers 0; a
// missing item gets the error answer.
int CToolLink::GetObjectTextFieldNumber(int id, BOOL active) const {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return 0;
  CDrawObjPropState* state = active ? object->GetActivePropState(0) : object->GetInactivePropState(0);
  return state ? state->GetIndirectTextJoin() : 0;
}

// The kinds of item are tried in turn, as each keeps its join elsewhere: an object as its main
// join, a hard key as text or place, a list item as a catalogue field. A scripted control answers
// 0, which is no error.
int CToolLink::GetObjectJoin(int id) const {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (auto* object = dynamic_cast<CDrawObj*>(item))
    return object->GetClassID() == kScriptedControlType ? 0 : object->GetMainJoin();
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) return HardKeyJoin(*key);
  if (IsListItem(item)) return ListItemJoin(item);
  return answer::kNoSuchItem;
}

int CToolLink::GetObjectType(int id) const {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  // A drawn object knows its class id. The items tested below fail this cast, so their type
  // numbers are given here; a list's row answers with the type of list it belongs to. An item of
  // another kind answers 0, a missing one the error.
  if (auto* object = dynamic_cast<CDrawObj*>(item)) return object->GetClassID();
  if (dynamic_cast<HARDKEYS*>(item)) return 20;
  if (dynamic_cast<CScrollListChildItem*>(item)) return kScrollListType;
  if (dynamic_cast<CVerticalScrollListChildItem*>(item)) return kVerticalListType;
  return 0;
}

int CToolLink::GetObjectJoinType(int id, CObject* given) const {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (dynamic_cast<HARDKEYS*>(item) || IsListItem(item)) return 1;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return answer::kNoSuchItem;
  if (object->GetClassID() == kScriptedControlType) return 0;
  // The answer is 0 for no join, 1 for digital and 2 for analog, the numbering that JoinExists
  // takes too. Analog is asked first, so an object with both kinds counts as analog.
  if (object->HasAnalogJoin()) return 2;
  return object->HasDigitalJoin() ? 1 : 0;
}

int CToolLink::IsReservedJoin(int id) const {
  CObject* item = FindObject(id);
  if (!item) return 0;
  int join = 0, kind = 0;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    join = object->GetMainJoin();
    // The object is handed on as the given item, which saves a second search by id.
    kind = GetObjectJoinType(id, object);
  } else if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    // Only the key's own text counts here, without the fallback to its place that GetObjectJoin
    // makes. A text without a number gives 0, and the last line then answers 0.
    join = std::atoi(key->m_strJoin);
    kind = 1;
  } else if (IsListItem(item)) {
    join = ListItemJoin(item);
    kind = 1;
  }
  // Join 0 means no join, and the kind test keeps both "no join" (0) and a negative error answer
  // away from the panel's table of reserved joins.
  return join != 0 && kind > 0 ? (pnlIsReservedJoin(join, kind) ? 1 : 0) : 0;
}

int CToolLink::JoinExists(int join, int kind) const {
  // Joins count from 1, so 0 and negative numbers are never in use. Kinds other than digital (1),
  // analog (2) and serial (4) answer 0 as well.
  if (!m_pDocument || join <= 0) return 0;
  switch (kind) {
    case 1: return m_pDocument->Joins().IsDigitalJoinUsed(join) ? 1 : 0;
    case 2: return m_pDocument->Joins().IsAnalogJoinUsed(join) ? 1 : 0;
    case 4: return m_pDocument->Joins().IsSerialJoinUsed(join) ? 1 : 0;
    default: return 0;
  }
}

CString CToolLink::GetObjectDescription(int id, CObject* given) const {
  auto* object = dynamic_cast<CDrawObj*>(given ? given : FindObject(id));
  // An empty answer can mean an empty description or an id that names no drawn object;
  // SetObjectDescription does tell the two apart.
  return object ? object->GetDescription() : CString();
}

int CToolLink::SetObjectDescription(int id, const CString& description) {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return answer::kNoSuchItem;
  object->SetDescription(description);
  if (CPrjDoc* document = ObjectDocument(object)) document->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::RemoveObject(int id) {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return answer::kNoSuchItem;
  // An object that may not be deleted, or that sits on no page, stays where it is and answers 0,
  // the same number as a finished removal. A caller that must know has to look for the object
  // again.
  if (!object->CanDelete(1, 0)) return 0;
  auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
  if (!page) return 0;
  CPrjDoc* document = page->GetDocument();
  // The order matters from here on: the current item, the page's list and the undo records must
  // all let go of the object before it is deleted, or they would keep a pointer to freed memory.
  // The document is fetched beforehand because the last steps still need it.
  if (m_pCurrentItem == object) m_pCurrentItem = nullptr;
  page->RemoveObject(object);
  if (document) document->ForgetUndoRecordsOf(object);
  delete object;
  if (document) {
    document->SetProjectModified(TRUE, FALSE);
    // The object is gone by now, so the page is named in the event and no object is passed.
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
  }
  return 0;
}

int CToolLink::SetObjectState(int id, int state, CObject* given) {
  auto* object = dynamic_cast<CDrawObj*>(given ? given : FindObject(id));
  if (!object) return answer::kNoSuchItem;
  const int navigation = pnlGetNavigation("");
  const BOOL highlights = navigation == 1 || navigation == 2;
  // The number packs two flags: its value modulo 2 is the active look, and 2 is added for the
  // highlight. State 3 sets both, and GetObjectState puts them together again as 1 + 2 * 1 = 3.
  switch (state) {
    case 0:
    case 1:
      object->m_bHighlighted = 0;
      object->m_bShowsActive = state;
      return 0;
    case 2:
    case 3:
      // On a panel whose navigation kind is neither 1 nor 2 there is no highlight to show: states
      // 2 and 3 change nothing there and still answer 0.
      if (highlights) {
        object->m_bHighlighted = 1;
        object->m_bShowsActive = state - 2;
      }
      return 0;
    default: return answer::kRefused;
  }
}

int CToolLink::GetObjectState(int id, CObject* given) const {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  // An item that exists but is not a drawn object has no state, which -1 reports; a missing item
  // gets its own answer above.
  if (!object) return -1;
  return (object->m_bShowsActive ? 1 : 0) + 2 * (object->m_bHighlighted ? 1 : 0);
}

namespace {

// An object's local feedback kind and duration: the catalogue's fields on
// the tool's road.
int FeedbackField(CDrawObj& object, int field) {
  // The value starts at 0, so a field that the catalogue does not fill in for this object reads as
  // 0.
  int value = 0;
  qv::propgrid::ReadField(qv::propgrid::kToolRoad, field, object, nullptr, value);
  return value;
}
void SetFeedbackField(CDrawObj& object, int field, int value) {
  qv::propgrid::WriteField(qv::propgrid::kToolRoad, field, object, nullptr, value);
}
constexpr int kFeedbackKind = qv::propgrid::prop::FieldFeedbackKind;
constexpr int kFeedbackDuration = qv::propgrid::prop::FieldFeedbackDuration;

}  // namespace

int CToolLink::SetObjectFeedback(int id, int mode, CObject* given) {
  auto* object = dynamic_cast<CDrawObj*>(given ? given : FindObject(id));
  if (!object) return answer::kNoSuchItem;
  // An object that already has this kind ends the call here, before the walk over its join. Others
  // on the same join are then not brought into line.
  if (FeedbackField(*object, kFeedbackKind) == mode) return 0;
  SetFeedbackField(*object, kFeedbackKind, mode);
  CPrjDoc* document = ObjectDocument(object);
  if (!document) return 0;
  const int join = object->GetMainJoin();
  CPrjDocIterator pages(document);
  // A main join of 0 ends the loop before its first page: objects without a join share nothing,
  // and would otherwise all take the same feedback.
  for (CPrjItem* page = pages.GetFirstPage(); page && join != 0; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* other = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      // The object itself is already set, and objects without a digital join have no part in the
      // shared feedback even when their main join has the same number.
      if (!other || other == object || other->GetMainJoin() != join || !other->HasDigitalJoin()) continue;
      SetFeedbackField(*other, kFeedbackKind, mode);
      // The duration travels with the kind. Two buttons on join 12 with durations 5 and 9 both end
      // at 5 when the first of them is given a new kind.
      SetFeedbackField(*other, kFeedbackDuration, FeedbackField(*object, kFeedbackDuration));
    }
  }
  document->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::GetObjectFeedback(int id, CObject* given) const {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  if (auto* object = dynamic_cast<CDrawObj*>(item)) return FeedbackField(*object, kFeedbackKind);
  // Items that are not drawn objects, such as hard keys and list rows, answer the fixed kind 1, as
  // GetHardKeyFeedback does for a join it finds.
  return 1;
}

CDrawObj* CToolLink::FindObjectByJoin(int join, BOOL preferCurrent) const {
  if (join < 0 || !m_pDocument) return nullptr;
  // With preferCurrent, a current item settles the search whatever its join: the answer is that
  // item, or null if it is not a drawn object. The pages are walked only when nothing is current
  // or the caller did not ask for it.
  if (preferCurrent && m_pCurrentItem) return const_cast<CDrawObj*>(dynamic_cast<const CDrawObj*>(m_pCurrentItem));
  CPrjDocIterator pages(m_pDocument);
  // The first match in page order, then in the order of the page's list, is the answer. Join 0
  // passes the test at the top and finds the first object whose main join is 0.
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos)); object && object->GetMainJoin() == join)
        return object;
  }
  return nullptr;
}

int CToolLink::GetHardKeyFeedback(int join) const {
  if (!m_pDocument) return answer::kRefused;
  // The panel's key count and the stored array can differ, so both bound the loop: with a count of
  // 10 and 6 stored keys, 6 are looked at. Empty places in the array are skipped.
  auto carries = [join](const HardKeyArray& keys, int count) {
    for (int i = 0; i < count && i < static_cast<int>(keys.size()); ++i)
      if (keys[i] && std::atoi(keys[i]->m_strJoin.GetString()) == join) return true;
    return false;
  };
  const int perPage = pnlGetHardKeysForPage();
  CPrjDocIterator pages(m_pDocument);
  // The keys of the pages are asked before the project's own. A panel with no keys per page skips
  // the page walk altogether.
  for (CPrjItem* page = pages.GetFirstPage(); page && perPage > 0; page = pages.GetNextPage())
    if (carries(page->GetPageData()->m_hardKeys, perPage)) return 1;
  return carries(m_pDocument->GetPrjData()->m_hardKeys, pnlGetMaxHardKeys()) ? 1 : answer::kRefused;
}

int CToolLink::GetJoinFeedback(int join) const {
  if (CDrawObj* object = FindObjectByJoin(join, TRUE)) return FeedbackField(*object, kFeedbackKind);
  // Pages keep no feedback type of their join: the hard keys answer next.
  return GetHardKeyFeedback(join);
}

int CToolLink::SetJoinFeedback(int join, int type, CDrawObj* given) {
  if (!m_pDocument) return answer::kRefused;
  // The caller's object is taken when there is one; else the current item comes before the first
  // object on the join.
  CDrawObj* object = given ? given : FindObjectByJoin(join, TRUE);
  // Pages keep no feedback type of their join: without an object nothing
  // takes it.
  if (!object) return answer::kRefused;
  // The type spreads, with the duration, to the objects on the same join.
  SetObjectFeedback(0, type, object);
  // Type 3 is the interlock kind, so the join keeps its group. With another type the call goes on
  // and takes the join out of it.
  if (type == 3) return 0;
  // A join that is no longer an interlock's leaves its interlock group.
  if (CLogicGroup* logic = m_pDocument->GetLogicGroup()) {
    // The answer is the name of the group that holds the join, not a yes or no; an empty name
    // means that no group does.
    const CString group = logic->IsInterlockJoinExist(join);
    if (!group.IsEmpty()) {
      logic->DeleteInterlockJoin(group, join);
      m_pDocument->SetProjectModified(TRUE, FALSE);
    }
  }
  return 0;
}

// Here 1 means written and 0 means no object was found, while SetObjectFeedback answers 0 for
// success. Only the one object changes; others on its join get the duration when SetObjectFeedback
// next spreads a new kind.
int CToolLink::SetFeedbackDuration(int join, int duration) {
  CDrawObj* object = FindObjectByJoin(join, TRUE);
  if (!object) return 0;
  SetFeedbackField(*object, kFeedbackDuration, duration);
  return 1;
}

int CToolLink::GetFeedbackDuration(int join) const {
  CDrawObj* object = FindObjectByJoin(join, TRUE);
  return object ? FeedbackField(*object, kFeedbackDuration) : answer::kRefused;
}

// ---- Pages and project facts ----------------------------------------------------------------

CString CToolLink::GetPageList() const {
  if (!m_pDocument) return CString();
  CString list;
  CPrjDocIterator pages(m_pDocument);
  // Each name is followed by a bar, the last one too: pages Main and Setup give "Main|Setup|". The
  // sound manager's page is kept out of the list.
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageName() != CPrjItem::kSoundManagerPage) list += page->GetPageName() + "|";
  return list;
}

int CToolLink::RemovePage(const CString& name) {
  int kind = -1;
  CObject* item = nullptr;
  FindPageItem(name, &kind, &item);
  // The kind -3 marks a page in the answer of FindPageItem. Starting at -1 with a null item makes
  // a failed search end as "no page".
  auto* page = kind == -3 ? dynamic_cast<CPrjItem*>(item) : nullptr;
  if (!page) return answer::kRefused;
  CPrjDoc* document = page->GetDocument();
  if (!document) return answer::kRefused;
  // The page's objects must allow it (protected objects refuse).
  if (!page->CanDeleteObjects()) return 0;
  // The current page is let go before the deletion, so that no pointer to the deleted page stays
  // behind.
  if (m_pCurrentPage == page) m_pCurrentPage = nullptr;
  // The name is copied while the page still exists, as it is compared with the first page's name
  // after the page has been destroyed.
  const CString pageName = page->GetPageName();
  // A page that undo keeps comes back to the caller; the tool's deletion
  // is for good.
  std::unique_ptr<CPrjItem> kept = document->DeletePage(page, 0);
  kept.reset();
  document->SetProjectModified(TRUE, FALSE);
  // A project that opened on the deleted page would name a page that is gone, so its first page is
  // set to none.
  if (document->GetFirstPageName() == pageName) document->SetFirstPage(CString(), TRUE);
  return 0;
}

int CToolLink::GetPageJoinNumber(const CString& name) const {
  int kind = -1;
  CObject* item = nullptr;
  FindPageItem(name, &kind, &item);
  auto* page = kind == -3 ? dynamic_cast<CPrjItem*>(item) : nullptr;
  return page ? page->GetPageJoin() : answer::kRefused;
}

int CToolLink::SetPageJoinNumber(const CString& name, int join) {
  int kind = -1;
  CObject* item = nullptr;
  FindPageItem(name, &kind, &item);
  auto* page = kind == -3 ? dynamic_cast<CPrjItem*>(item) : nullptr;
  if (!page) return answer::kRefused;
  // The join is stored before the event goes out, so whoever answers the event reads the new
  // number.
  page->SetPageJoin(join);
  if (CPrjDoc* document = page->GetDocument()) {
    // The views and the project tree show the page's join.
    document->Notify(qv::document::CDocumentEvent::kPageRenamed, page, nullptr);
    document->RefreshJoinManager();
  }
  return 0;
}

CString CToolLink::GetActivePage() const {
  const CObject* item = m_pCurrentItem;
  // The current item leads to its page by its own kind: an object directly, a hard key by its page
  // link, a list item through the list that owns it. An item whose page cannot be found falls
  // through to the remembered name below.
  if (auto* object = dynamic_cast<const CDrawObj*>(item)) {
    if (auto* page = dynamic_cast<const CPrjItem*>(object->GetPageItem())) return page->GetPageName();
  } else if (auto* key = dynamic_cast<const HARDKEYS*>(item)) {
    if (key->m_pPageItem) return key->m_pPageItem->GetPageName();
    // A key that belongs to the project and not to a page answers the project's file path instead
    // of a page name.
    if (key->m_pDocument) return key->m_pDocument->GetProjectFilePath();
  } else if (IsListItem(item)) {
    const CDrawObj* list = ListOf(item);
    if (auto* page = list ? dynamic_cast<const CPrjItem*>(list->GetPageItem()) : nullptr) return page->GetPageName();
  }
  if (m_strCurrentItemName.IsEmpty()) return CString();
  CPrjDoc* document = m_owner.GetActiveDocument();
  // The remembered name counts only while it can still be found, in the active project or, with
  // none active, in the tool's own. Only the returned text matters, so the kind and the item are
  // not asked for.
  return FindPageItem(m_strCurrentItemName, nullptr, nullptr, document ? document : m_pDocument).IsEmpty()
             ? CString()
             : m_strCurrentItemName;
}

CString CToolLink::GetActiveProject() const {
  // A project being opened or compiled comes before the active document, which may still be
  // another one during that work.
  if (!m_strOpeningPath.IsEmpty()) return m_strOpeningPath;
  if (!m_strCompilingPath.IsEmpty()) return m_strCompilingPath;
  if (CPrjDoc* document = m_owner.GetActiveDocument()) return document->GetProjectFilePath();
  return CString();
}

CString CToolLink::GetProjectOwner() const {
  return m_pDocument ? m_pDocument->GetPrjData()->GetProjectOwner() : CString();
}

int CToolLink::SetProjectOwner(const CString& owner) {
  if (!m_pDocument) return answer::kRefused;
  m_pDocument->GetPrjData()->SetProjectOwner(owner);
  return 0;
}

CString CToolLink::GetSavior() const { return m_pDocument ? m_pDocument->GetPrjData()->GetSavior() : CString(); }

int CToolLink::SetSavior(const CString& name) {
  if (!m_pDocument) return answer::kRefused;
  m_pDocument->GetPrjData()->SetSavior(name);
  return 0;
}

// ---- Page, style and project facts ----------------------------------------------------------

namespace {

// The shared lookup of the methods below: a name that is unknown, or that belongs to something
// other than a page, gives null, which each of them turns into its own answer.
CPrjItem* PageOf(const CToolLink& link, const CString& name) {
  int kind = -1;
  CObject* item = nullptr;
  link.FindPageItem(name, &kind, &item);
  return kind == -3 ? dynamic_cast<CPrjItem*>(item) : nullptr;
}

}  // namespace

CString CToolLink::GetPageDescription(const CString& name) const {
  CPrjItem* page = PageOf(*this, name);
  return page ? page->GetPageData()->m_strDescription : CString();
}

int CToolLink::SetPageDescription(const CString& name, const CString& description) {
  CPrjItem* page = PageOf(*this, name);
  if (!page) return answer::kRefused;
  page->GetPageData()->m_strDescription = description;
  if (CPrjDoc* document = page->GetDocument()) document->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::IsSubPage(const CString& name) const {
  CPrjItem* page = PageOf(*this, name);
  return page ? page->IsSubpage() : 0;
}

int CToolLink::SetTheme(const CString& name) {
  if (name.IsEmpty() || !m_pDocument) return answer::kRefused;
  CThemeMgr* themes = m_pDocument->GetThemeMgr();
  // Without a theme manager nothing is loaded, yet the answer is 0; a theme that fails to load is
  // refused, and the project is then not marked as modified.
  if (!themes) return 0;
  if (!themes->LoadProjectTheme(name)) return answer::kRefused;
  m_pDocument->SetProjectModified(TRUE, FALSE);
  return 0;
}

CString CToolLink::GetTheme() const {
  CThemeMgr* themes = m_pDocument ? m_pDocument->GetThemeMgr() : nullptr;
  if (!themes) return CString();
  CString label = themes->GetProjectThemeName();
  // The label names the project it was applied to; that part goes while it
  // is this project's.
  const CString title = CPathName(m_pDocument->GetProjectFilePath()).GetFileTitle();
  const CString ending = " for " + title;
  // For a project titled Lobby, the label "Slate for Lobby" becomes "Slate", in any letter case.
  // The title must not be empty, or the ending would be a bare " for ", and the length test keeps
  // a shorter label whole.
  if (!title.IsEmpty() && label.GetLength() >= ending.GetLength() &&
      label.Right(ending.GetLength()).CompareNoCase(ending) == 0)
    label = label.Left(label.GetLength() - ending.GetLength());
  return label;
}

int CToolLink::SetStyle(int id, const CString& style) {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return answer::kNoSuchItem;
  object->m_strThemeStyle = style;
  return 0;
}

CString CToolLink::GetStyle(int id) const {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  return object ? object->m_strThemeStyle : CString();
}

int CToolLink::SetObjectCommand(int id, const CString& command, CObject* given) {
  CObject* item = given ? given : FindObject(id);
  if (!item) return answer::kNoSuchItem;
  // Only a scripted control keeps a command text: the row 28 of its own
  // rows, saved with the control.
  auto* control = dynamic_cast<CScript*>(item);
  if (!control) return answer::kRefused;
  const int result = ApplyPropertyValue(control->GetPropertyTree(), CString(), command, 28, TRUE, FALSE, control);
  // The project counts as modified only when the row took the value; a failure is handed back as
  // it came.
  if (result == 0)
    if (CPrjDoc* document = ObjectDocument(control)) document->SetProjectModified(TRUE, FALSE);
  return result;
}

CString CToolLink::GetObjectCommand(int id, CObject* given) {
  auto* control = dynamic_cast<CScript*>(given ? given : FindObject(id));
  // Each step may come up empty: no scripted control, no property tree, no such row. All of these
  // answer an empty text.
  const CProperty* tree = control ? control->GetPropertyTree() : nullptr;
  const CProperty* row = tree ? tree->FindPropertyByIdAndItem(qv::propgrid::prop::TemplateData, 0, 0) : nullptr;
  return row ? row->GetValue() : CString();
}

int CToolLink::IsSubPageVisible(int id, CObject* given) const {
  auto* reference = dynamic_cast<CSubObject*>(given ? given : FindObject(id));
  return reference && reference->GetClassID() == kSubpageReferenceType ? (reference->IsVisible() ? 1 : 0) : 0;
}

int CToolLink::SetSubPageVisible(int id, BOOL visible, CObject* given) {
  auto* reference = dynamic_cast<CSubObject*>(given ? given : FindObject(id));
  if (!reference || reference->GetClassID() != kSubpageReferenceType) return answer::kNoSuchItem;
  reference->m_bVisible = visible ? 1 : 0;
  if (CPrjDoc* document = ObjectDocument(reference)) {
    document->SetProjectModified(TRUE, FALSE);
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(reference->GetPageItem()),
                     reference, ViewUpdate::kEverything);
  }
  return 0;
}

int CToolLink::IsProjectDirty() const {
  if (!m_pDocument) return 0;
  // Asked as the active project (what counts as modified depends on it),
  // and the active project restored.
  CPrjDoc* active = m_owner.GetActiveDocument();
  m_owner.SetActiveDocument(m_pDocument, FALSE, FALSE);
  // The answer is kept in a variable because it must be read while this project is the active one,
  // before the next line switches back.
  const int dirty = m_pDocument->IsModified() ? 1 : 0;
  m_owner.SetActiveDocument(active, FALSE, FALSE);
  return dirty;
}

int CToolLink::IsSimulationMode() const { return m_pDocument ? m_pDocument->GetPrjData()->m_bSimulationMode : 0; }

int CToolLink::SetSimulationMode(BOOL on) {
  if (!m_pDocument) return answer::kRefused;
  m_pDocument->GetPrjData()->m_bSimulationMode = on ? 1 : 0;
  return 0;
}

CString CToolLink::GetTargetMode() const {
  if (!m_pDocument) return CString();
  const CString panelType = m_pDocument->GetPanelType();
  const int compiler = pnlGetCompilerTypeForPanel(panelType);
  // Compiler type 14 has a fixed answer, whatever mode the project stores. The stored mode counts
  // for VELKOR and compiler type 9, and other panels have none.
  if (compiler == 14) return "Browser";
  if (panelType == "VELKOR" || compiler == 9) return m_pDocument->GetPrjData()->m_strTargetMode;
  return CString();
}

// ---- Geometry, page windows, the hard-key manager ------------------------------------------

int CToolLink::GetObjectSizeAndPosition(int id, int& top, int& left, int& width, int& height) const {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  CDrawObj* object = dynamic_cast<CDrawObj*>(item);
  if (!object) {
    // A scroll list's row has no rectangle of its own and is measured by its list, which the next
    // step answers with the page's size. Other items without a drawn object answer 0 and leave the
    // four outputs untouched.
    if (auto* row = dynamic_cast<CScrollListChildItem*>(item)) object = row->GetOwner();
  }
  if (!object) return 0;
  // A scroll list is reported as filling its page from the top left corner. Without a page the
  // size is 0 by 0, and the answer is still 1.
  if (object->GetClassID() == kScrollListType) {
    auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
    top = 0;
    left = 0;
    width = page ? page->GetPageData()->m_nWidth : 0;
    height = page ? page->GetPageData()->m_nHeight : 0;
    return 1;
  }
  const CRect& r = object->GetPosition();
  // The values are given without sign: a rectangle from left -20 to right 100 reports left 20 and
  // width 120.
  top = std::abs(r.top);
  left = std::abs(r.left);
  width = std::abs(r.right - r.left);
  height = std::abs(r.bottom - r.top);
  return 1;
}

int CToolLink::IsPageOpen(const CString& name) const {
  CPrjItem* page = PageOf(*this, name);
  // A page is open while it has a view.
  return page && page->GetView() ? 1 : 0;
}

long CToolLink::GetPageHandle(const CString& name) const {
  CPrjItem* page = PageOf(*this, name);
  // The window hooks can be unset, so each is tested before it is called; 0 stands for no window.
  return page && page->GetView() && m_window.pageWindowId ? m_window.pageWindowId(*page) : 0;
}

long CToolLink::GetPropertyGridHwnd() const {
  return m_window.propertyBarWindowId ? m_window.propertyBarWindowId() : 0;
}

int CToolLink::IsHardButtonManagerOpen() const { return m_pDocument && m_pDocument->GetHardButtonMgr() ? 1 : 0; }

long CToolLink::GetProjectToolHwnd(int tool) const {
  if (!m_pDocument || !m_window.projectToolWindowId) return 0;
  // Tool 3 is the hard button manager, which has a window only while it is open. Apart from 0 and
  // 3, tool numbers answer 0.
  if (tool == 3 && !m_pDocument->GetHardButtonMgr()) return 0;
  return tool == 0 || tool == 3 ? m_window.projectToolWindowId(*m_pDocument, tool) : 0;
}

int CToolLink::IsEditablePanel(const CString& panelType) {
  // The panel type is made the current one before the question is put, and it stays current after
  // the call. An answer of 2 for the "not editable" property is what makes a panel not editable.
  pnlSetCurrentPanelType(panelType);
  return pnlIsPropSupport(pnl::kPropNotEditable, 0, 1, panelType) == 2 ? 0 : 1;
}

int CToolLink::SupportsHardButtonManager(const CString& panelType) const {
  CString type = panelType;
  // An empty type asks about the open project's own panel; a named type can be asked about with no
  // project open.
  if (type.IsEmpty()) {
    if (!m_pDocument) return 0;
    type = m_pDocument->GetPanelType();
  }
  return pnlIsSupportHardButtonJoinForPanel(type) ? 1 : 0;
}

}  // namespace qv::automation
