/*
 * Holds an object's navigation settings as a record between the object and the dialogs that edit
 * them. LoadKeyNavigation fills the record from the object, OnEditProperties runs the key dialog
 * or, for a subpage reference, the exit dialog, and StoreKeyNavigation writes the record back.
 * Slots 0 to 3 of the joins are the directions up, right, down and left, and slot 4 is the select
 * key. The select join and select page are also edited elsewhere in the frame, so TakeFromFrame
 * reads them before the key dialog opens and ShareWithFrame returns them before ApplyChanges
 * stores anything.
 */
#include "qvobjdialogs/navigationedit.h"

#include "dialogfields.h"

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/navprops.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/pageflipdlg.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace qv::objdialogs {

namespace {

constexpr int kReferenceClass = 10;

}  // namespace

void CDlgNavigationEdit::OnEditProperties() {
  CDrawObj* object = GetObject();
  if (!object) return;
  if (object->GetClassID() == kReferenceClass)
    EditReference();
  else
    EditKeys();
}

BOOL CDlgNavigationEdit::AcceptName(const CString& name, CDrawObj& object) {
  // A name that differs from the present one only in letter case skips the test for use on the
  // page, so "menu" can become "Menu" without a message. Without a page there is nothing to test
  // against.
  if (name != m_name && name.CompareNoCase(m_name) != 0 && m_page && m_page->IsObjectNameUsed(name, &object)) {
    AppMessageBox(kNameUsedText, MB_OK);
    return FALSE;
  }
  // "<reference>:<object>" names the objects inside a subpage, so a
  // navigation name cannot hold a colon.
  if (name.Find(':') >= 0) {
    AppMessageBox(kColonText, MB_OK);
    return FALSE;
  }
  // Emptying the name: the object asks when other objects navigate to the
  // old one; a refusal opens the dialog again, an agreement takes the
  // dialog's values as the object's own navigation command does.
  return name.IsEmpty() ? object.ChangeNavigationName(0, m_name, nullptr) : TRUE;
}

// The open key dialog calls this as soon as a join changes, without waiting for OK. All five joins
// are replaced together, so the caller has to pass the unchanged ones too. The frame must have the
// new select join before ApplyChanges runs, because its own store writes the main join from the
// join sub-dialog.
void CDlgNavigationEdit::SetDirectionJoins(int up, int right, int down, int left, int select) {
  m_joins = {up, right, down, left, select};
  ShareWithFrame();
  ApplyChanges(0);
}

// The select key sends the object's own join, and a button's select page
// is its page flip: while the frame's join and page-flip categories edit
// them too, the record takes them from there when the navigation dialog
// opens and hands its changes back, so that the frame stores one value.
void CDlgNavigationEdit::TakeFromFrame() {
  CObjectPropDialog* frame = GetFrame();
  if (!frame) return;
  if (const CJoinSubDialog* join = frame->GetJoinDialog()) {
    // The join sub-dialog keeps reserved and plain joins apart, while the record has one number
    // plus a kind. The kind decides which of the two numbers is read here and which one
    // ShareWithFrame sets.
    m_joinKinds[4] = join->IsReserved() ? 1 : 0;
    m_joins[4] = join->IsReserved() ? join->GetReservedJoin() : join->GetJoin();
  }
  if (const CDlgPageFlip* flip = frame->GetPageFlipDialog()) m_selectPage = flip->GetPageName();
}

void CDlgNavigationEdit::ShareWithFrame() {
  CObjectPropDialog* frame = GetFrame();
  if (!frame) return;
  if (CJoinSubDialog* join = frame->GetJoinDialog()) {
    join->SetReserved(m_joinKinds[4]);
    if (m_joinKinds[4] == 1)
      join->SetReservedJoin(m_joins[4]);
    else
      join->SetJoin(m_joins[4]);
    join->Refresh();
  }
  if (CDlgPageFlip* flip = frame->GetPageFlipDialog()) {
    flip->SetPageName(m_selectPage);
    flip->Refresh();
  }
}

void CDlgNavigationEdit::EditKeys() {
  CDrawObj* object = GetObject();
  TakeFromFrame();
  for (;;) {
    // Each round builds a new dialog from the record. After a refused name the user therefore sees
    // the record's values again, not what was typed, except for joins that SetDirectionJoins has
    // already put into the record.
    CDlgNavigationProps dialog;
    dialog.SetDocument(m_document);
    dialog.SetPage(m_page);
    dialog.SetNavigationRecord(this);
    dialog.SetObject(object);
    for (int direction = 0; direction < 4; ++direction) {
      // The record has one text per direction, which is a page name when the kind is 1 and an
      // object name otherwise. It goes to both fields, and the kind tells the dialog which one
      // counts.
      dialog.SetFlipPage(direction, m_targets[Direction(direction)]);
      dialog.SetTarget(direction, m_targets[Direction(direction)]);
      dialog.SetTargetKind(direction, m_targetKinds[Direction(direction)]);
      dialog.SetForwardList(direction, m_forward[Direction(direction)]);
    }
    dialog.SetFlipPage(CDlgNavigationProps::kSelect, m_selectPage);
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) {
      dialog.SetJoin(key, m_joins[Key(key)]);
      dialog.SetJoinKind(key, m_joinKinds[Key(key)]);
    }
    dialog.SetSupportsNavigation(m_supports);
    dialog.SetNavigationName(m_name);
    // Join changes made in the dialog are the record's already.
    if (RunNavigationPropsDialog(dialog, m_navigationWindows) != IDOK) return;
    const CString name = dialog.GetNavigationName();
    if (!AcceptName(name, *object)) continue;
    for (int direction = 0; direction < 4; ++direction) {
      const size_t slot = Direction(direction);
      // The kind has to be taken first, since the next line uses the new kind to choose between
      // page and object name.
      m_targetKinds[slot] = dialog.GetTargetKind(direction);
      m_targets[slot] = m_targetKinds[slot] == 1 ? dialog.GetFlipPage(direction) : dialog.GetTarget(direction);
      m_forward[slot] = dialog.GetForwardList(direction);
    }
    m_selectPage = dialog.GetFlipPage(CDlgNavigationProps::kSelect);
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) {
      m_joinKinds[Key(key)] = dialog.GetJoinKind(key);
      m_joins[Key(key)] = dialog.GetJoin(key);
    }
    m_supports = dialog.IsSupportsNavigation();
    m_name = name;
    ShareWithFrame();
    ApplyChanges(0);
    return;
  }
}

void CDlgNavigationEdit::EditReference() {
  auto* reference = dynamic_cast<CSubObject*>(GetObject());
  if (!reference) return;
  for (;;) {
    qv::objects::SubpageNavigationValues values;
    values.supportsNavigation = m_supports ? TRUE : FALSE;
    values.name = m_name;
    values.targets = m_exits;
    // The values are a local copy, so leaving with anything but IDOK, or having the name refused,
    // changes nothing in the record.
    if (qv::objects::RunSubpageNavigationDialog(values, *reference, nullptr) != IDOK) return;
    const CString& name = values.name;
    if (!AcceptName(name, *reference)) continue;
    m_supports = values.supportsNavigation ? 1 : 0;
    m_name = name;
    m_exits = values.targets;
    ApplyChanges(0);
    return;
  }
}

namespace {

// A direction's fields (directions 0 up, 1 right, 2 down, 3 left): the
// target, its kind, the join and its kind.
constexpr int kTargetField = prop::FieldNavigationTargetUp, kTargetKindField = prop::FieldNavigationTargetKindUp;
// The fields of the four directions must be numbered consecutively in the order up, right, down,
// left, because the loops below add the direction to the first one: direction 2 reaches the down
// join as FieldNavigationJoinUp + 2.
constexpr int kJoinField = prop::FieldNavigationJoinUp, kJoinKindField = prop::FieldNavigationJoinKindUp;
constexpr int kForwardField = prop::FieldNavigationForwardUp;

}  // namespace

void LoadKeyNavigation(CDlgNavigationEdit& record, CDrawObj& object, const CString* selectPage) {
  // The cast only tests whether the object has key navigation at all. An object without it leaves
  // the record as it was, and StoreKeyNavigation applies the same test before it writes.
  auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(&object);
  if (!navigation) return;
  record.SetNavigationName(object.GetNavigationName());
  record.SetSupportsNavigation(DialogField(object, prop::FieldNavigationEnabled));
  for (int direction = 0; direction < 4; ++direction) {
    record.SetTarget(direction, DialogText(object, kTargetField + direction));
    record.SetTargetKind(direction, DialogField(object, kTargetKindField + direction));
    record.SetJoin(direction, DialogField(object, kJoinField + direction));
    record.SetJoinKind(direction, DialogField(object, kJoinKindField + direction));
    record.SetForwardList(direction, DialogTextList(object, kForwardField + direction));
  }
  // The select key has no navigation join field of its own: slot 4 is the object's main join, and
  // its kind is the flag for a join described by the panel.
  record.SetJoin(4, object.GetMainJoin());
  record.SetJoinKind(4, DialogField(object, prop::FieldPanelDescribedJoin) ? 1 : 0);
  record.SetSelectPage(selectPage ? *selectPage : CString());
}

void StoreKeyNavigation(const CDlgNavigationEdit& record, CDrawObj& object, CString* selectPage) {
  auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(&object);
  if (!navigation) return;
  // This must stay the mirror of LoadKeyNavigation: a setting loaded but not stored here would
  // lose the user's change without notice.
  object.StoreNavigationName(record.GetNavigationName());
  SetDialogField(object, prop::FieldNavigationEnabled, record.IsSupportsNavigation() ? 1 : 0);
  for (int direction = 0; direction < 4; ++direction) {
    SetDialogText(object, kTargetField + direction, record.GetTarget(direction));
    SetDialogField(object, kTargetKindField + direction, record.GetTargetKind(direction));
    SetDialogField(object, kJoinField + direction, record.GetJoin(direction));
    SetDialogField(object, kJoinKindField + direction, record.GetJoinKind(direction));
    SetDialogTextList(object, kForwardField + direction, record.GetForwardList(direction));
  }
  object.SetMainJoin(record.GetJoin(4));
  SetDialogField(object, prop::FieldPanelDescribedJoin, record.GetJoinKind(4) == 1 ? TRUE : FALSE);
  if (selectPage) *selectPage = record.GetSelectPage();
}

std::unique_ptr<CDlgNavigationEdit> MakeNavigationEdit(CDrawObj& object) {
  const int navigation = object.GetPanel().GetNavigation();
  auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
  auto* page = dynamic_cast<CPrjItem*>(object.GetPageItem());
  // Callers get null, and so no navigation editing, unless the panel's navigation is 1 or 2 and
  // the object lies on a page of a document.
  if ((navigation != 1 && navigation != 2) || !document || !page) return nullptr;
  auto edit = std::make_unique<CDlgNavigationEdit>();
  edit->SetDocument(document);
  edit->SetPage(page);
  return edit;
}

}  // namespace qv::objdialogs
