/*
 * Collects where the joins of a project are used and presents them as a scrolling map of 4 by 5
 * cells. The builders walk the project's data, pages and objects, or the property trees of a rich
 * project, and feed AddJoinUse, which keeps one sorted list per kind. LayOutCells turns the
 * visible range into cells and hit rectangles for the mouse methods. In object mode a click picks
 * a join and ends the dialog; otherwise a right click searches for the uses of the current join,
 * BuildJoinUseMenu lists them and OnCommand opens the chosen one.
 */
#include "qvwinmodels/joinmap.h"

#include <cstdlib>

#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/soundobj.h"
#include "qvapp/app.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toollink.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "itemtext.h"

namespace qv::windows {

namespace {

// The position is the flag number less one, and AddJoinUse takes its flags in the same order. A
// change of order must be made in both places.
constexpr const char* kLabels[8] = {"Press Join", "Feedback Join",       "Page Join",     "Sound Join",
                                    "State Join", "Scrolling Text Join", "Hard Key Join", "Touch Join"};
// EndsWithSeparator and WithoutTrailingSeparator count on the length of 4 characters.
constexpr const char* kJoinSeparator = " && ";

// Cell geometry: rows and columns of the 4 x 5 grid.
constexpr int kCellLeft = 12, kCellTop = 13, kCellWidth = 40, kCellHeight = 25;

bool EndsWithSeparator(const CString& text) { return text.Right(4) == kJoinSeparator; }

// The use text without its trailing " && ".
CString WithoutTrailingSeparator(const CString& text) {
  // A rich project's text ends with the separator even for a single use, so it is cut off before
  // looking for several uses: "Page Join && " names one, "Page Join && Sound Join && " names two.
  return EndsWithSeparator(text) ? text.Left(text.GetLength() - 4) : text;
}

// A use text that names several uses.
bool NamesSeveralUses(const CString& text) { return WithoutTrailingSeparator(text).Find(" &&") >= 0; }

// Text that does not start with a number gives 0, which the callers treat as no join.
int Number(const CString& text) { return std::atoi(text.GetString()); }

// Hands each record of a temporary list to `add` and deletes it.
template <class Add>
void TakeRecords(CObList& records, Add add) {
  // The caller's list ends up empty. A record lives only until `add` returns, so `add` must copy
  // what it needs and keep no reference.
  while (!records.IsEmpty()) {
    auto* record = static_cast<CJoinNumber*>(records.RemoveHead());
    add(*record);
    delete record;
  }
}

// The joins a text carries after each occurrence of the tag, up to the
// next "?" (0 where no number stands there).
std::vector<int> TaggedJoins(const CString& text, const CString& tag) {
  std::vector<int> joins;
  // The control kind passes an empty tag, as text carries no control joins; it gets an empty
  // result.
  if (tag.IsEmpty()) return joins;
  for (int at = text.Find(tag.GetString()); at >= 0; at = text.Find(tag.GetString(), at + 1)) {
    const int start = at + tag.GetLength();
    const int stop = text.Find("?", start);
    // With the tag "<nwxd>", the text "<nwxd>12?on<nwxd>7" gives 12 and 7: the first number ends
    // at the "?", the second at the end of the text.
    joins.push_back(Number(stop >= 0 ? text.Mid(start, stop - start) : text.Mid(start)));
  }
  return joins;
}

// The properties of the kind with a positive value, hidden ones too.
CPropertyList PositiveProperties(const CProperty* tree, int id) {
  CPropertyList found;
  // A null tree gives an empty list, so callers can pass the tree of a page that has none.
  if (tree) tree->CollectPropertiesById(id, found, 1, 1);
  return found;
}

// The rich page a join builder walks: its tree and its controls' trees.
bool IsWalkedRichPage(const CPrjItem& page) {
  return page.GetPageName() != CPrjItem::kDummyFlashPage && !page.IsSoundManagerPage();
}

}  // namespace

// Flags count from 1, so flag 3 gives kLabels[2], "Page Join". Numbers outside 1 to 8 give an
// empty text.
const char* JoinUseLabel(int flag) { return flag >= 1 && flag <= 8 ? kLabels[flag - 1] : ""; }

CJoinUseRecord::CJoinUseRecord(int join, const BOOL flags[8]) : CJoinNumber(join, CString()) {
  for (int flag = 1; flag <= 8; ++flag) {
    SetUseFlag(flag, flags[flag - 1] ? TRUE : FALSE);
    if (flags[flag - 1]) m_strUseText = kLabels[flag - 1];
  }
}

// ---- Construction ---------------------------------------------------------------------------

CJoinMapDlg::CJoinMapDlg(CDrawObj* object) : m_pObject(object), m_bObjectMode(true) {
  // A sound object gets a dialog template of its own. The kind follows from the object's main
  // join, and without an object the map is digital.
  m_nResource = object && object->GetClassID() == kSoundObjectClass ? kSoundResource : kResource;
  m_bDigital = !object || !object->HasAnalogMainJoin() ? 1 : 0;
  m_bAnalog = m_bDigital ? 0 : 1;
}

CJoinMapDlg::CJoinMapDlg() = default;

CJoinMapDlg::~CJoinMapDlg() {
  m_pagesWithJoin.RemoveAll();
  m_hitMap.clear();
  m_pObject = nullptr;
  m_pDocument = nullptr;
  // The lists own their records, and CObList does not delete what its pointers refer to, so each
  // list is cleared by hand.
  for (CObList* list : {&m_digital, &m_analog, &m_serial, &m_control}) ClearJoinList(list);
}

void CJoinMapDlg::SetKind(Kind kind) {
  // Exactly one of the four marks is set afterwards, or none for kNoKind; GetKind depends on that.
  m_bDigital = kind == kDigital;
  m_bAnalog = kind == kAnalog;
  m_bSerial = kind == kSerial;
  m_bControl = kind == kControl;
}

CJoinMapDlg::Kind CJoinMapDlg::GetKind() const {
  if (m_bDigital) return kDigital;
  if (m_bAnalog) return kAnalog;
  if (m_bSerial) return kSerial;
  if (m_bControl) return kControl;
  return kNoKind;
}

CObList* CJoinMapDlg::GetKindJoinList() {
  switch (GetKind()) {
    case kAnalog: return &m_analog;
    case kSerial: return &m_serial;
    case kControl: return &m_control;
    // A map without a kind shows the digital list, so callers always get a valid pointer.
    default: return &m_digital;
  }
}

// ---- Join-use lists ---------------------------------------------------------------------------

CJoinUseRecord* CJoinMapDlg::AddJoinUse(CObList* list, int join, int press, int feedback, int page, int sound,
                                        int state, int scrollingText, int hardKey, int touch) {
  // Keeps the list in ascending order with one record per join number: a known join has its uses
  // merged, a new one is inserted at its place. GetJoinText and the project count in the join
  // manager both depend on this. The list owns the returned record, which callers may still
  // change.
  const BOOL flags[8] = {press, feedback, page, sound, state, scrollingText, hardKey, touch};
  // A new record is made only where it is also put into the list, so nothing is left over when a
  // join is merged.
  auto make = [&] { return new CJoinUseRecord(join, flags); };
  auto merge = [&](CObject* into) -> CJoinUseRecord* {
    auto* record = dynamic_cast<CJoinUseRecord*>(into);
    if (!record) {
      // A record a caller appended from the join number alone: it takes
      // the uses' place with the uses merged in.
      auto* plain = static_cast<CJoinNumber*>(into);
      BOOL merged[8];
      // The plain record's own uses are combined with the new ones, because the record is about to
      // be deleted.
      for (int flag = 1; flag <= 8; ++flag) merged[flag - 1] = plain->GetUseFlag(flag) || flags[flag - 1];
      record = new CJoinUseRecord(join, merged);
      const POSITION at = list->Find(into);
      // The replacement takes over the same position, so the order of the list is unchanged.
      list->SetAt(at, record);
      delete plain;
    } else {
      bool added = false;
      for (int flag = 1; flag <= 8; ++flag)
        if (flags[flag - 1] && !record->GetUseFlag(flag)) {
          // The flags are completed first, since the text below is rebuilt from the record's flags
          // and not from those passed in. Rich projects pass no flags, so their texts are left
          // alone here and written by the callers.
          record->SetUseFlag(flag, TRUE);
          added = true;
        }
      // A further way of use: the text names every use the record holds,
      // each followed by " && "; one use alone keeps its plain label.
      if (added) {
        int uses = 0;
        CString text;
        for (int flag = 1; flag <= 8; ++flag)
          if (record->GetUseFlag(flag)) {
            ++uses;
            text += CString(kLabels[flag - 1]) + kJoinSeparator;
          }
        // A record with the page use that gains the sound use reads "Page Join && Sound Join && ".
        record->m_strUseText = uses > 1 ? text : WithoutTrailingSeparator(text);
      }
    }
    // In the control map a second use of the same number is the thing to show, whatever its type.
    // GetJoinText counts such a record twice, and that gives the cell its asterisk.
    if (IsControlMap()) record->m_bRepeat = TRUE;
    return record;
  };
  auto joinOf = [](CObject* object) { return static_cast<CJoinNumber*>(object)->GetNumber(); };

  if (list->IsEmpty()) {
    CJoinUseRecord* record = make();
    list->AddTail(record);
    return record;
  }
  CObject* head = list->GetHead();
  // Testing both ends first makes adding joins in rising order quick, and it guarantees that the
  // walks below meet a smaller or a larger record before they run out.
  if (join < joinOf(head)) {
    CJoinUseRecord* record = make();
    list->AddHead(record);
    return record;
  }
  if (join == joinOf(head)) return merge(head);
  CObject* tail = list->GetTail();
  if (joinOf(tail) < join) {
    CJoinUseRecord* record = make();
    list->AddTail(record);
    return record;
  }
  if (join == joinOf(tail)) return merge(tail);
  // The search starts in the middle and goes one way. With 3, 8, 12, 20, 31 the middle is 12;
  // adding 10 walks back to 8 and inserts behind it, while adding 25 walks on to 31 and inserts
  // before it.
  POSITION middle = list->FindIndex(list->GetCount() / 2);
  CObject* m = list->GetAt(middle);
  if (join == joinOf(m)) return merge(m);
  if (join < joinOf(m)) {
    POSITION pos = middle;
    list->GetPrev(pos);
    while (pos) {
      // GetPrev moves pos on, so the position of the record being looked at is kept for the
      // insertion.
      const POSITION at = pos;
      CObject* record = list->GetPrev(pos);
      if (joinOf(record) == join) return merge(record);
      if (joinOf(record) < join) {
        CJoinUseRecord* added = make();
        list->InsertAfter(at, added);
        return added;
      }
    }
  } else {
    POSITION pos = middle;
    list->GetNext(pos);
    while (pos) {
      const POSITION at = pos;
      CObject* record = list->GetNext(pos);
      if (joinOf(record) == join) return merge(record);
      if (joinOf(record) > join) {
        CJoinUseRecord* added = make();
        list->InsertBefore(at, added);
        return added;
      }
    }
  }
  // Not reached: the head and tail tests keep the walks inside the list.
  CJoinUseRecord* record = make();
  list->AddTail(record);
  return record;
}

void CJoinMapDlg::ClearJoinList(CObList* list) {
  // The records are deleted, but the list itself stays usable and can be filled again.
  if (!list) return;
  while (!list->IsEmpty()) delete list->RemoveTail();
}

CString CJoinMapDlg::GetJoinText(CObList* list, int join, int* count) const {
  CString text;
  if (!list) return text;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* record = static_cast<CJoinNumber*>(list->GetNext(pos));
    // The list is sorted, so the first larger number ends the search.
    if (record->GetNumber() > join) break;
    if (record->GetNumber() != join) continue;
    auto* use = dynamic_cast<CJoinUseRecord*>(record);
    if (use) text += use->m_strUseText;
    if (count) {
      // The count is added to and not reset, so the caller has to start it at 0. In the control
      // map a repeated join adds 2.
      ++*count;
      if (use && IsControlMap() && use->m_bRepeat) ++*count;
    }
  }
  return text;
}

void CJoinMapDlg::BuildKindJoinList() {
  switch (GetKind()) {
    case kDigital: BuildDigitalJoinList(); break;
    case kAnalog: BuildAnalogJoinList(); break;
    case kSerial: BuildSerialJoinList(); break;
    case kControl: BuildControlJoinList(); break;
    default: break;
  }
}

void CJoinMapDlg::BuildDigitalJoinList() {
  if (!m_pDocument) return;
  if (m_pDocument->IsKelvoGraphicsProject()) {
    BuildKelvoDigitalJoinList();
    return;
  }
  // Rebuilding starts from an empty list; otherwise uses that were since removed from the project
  // would remain in the map.
  ClearJoinList(&m_digital);
  CPrjData& data = *m_pDocument->GetPrjData();
  // Click mute, sound feedback and sound mute.
  for (int join : {data.m_nDigitalJoin4, data.m_nDigitalJoin2, data.m_nDigitalJoin3})
    if (join != 0) AddJoinUse(&m_digital, join, 0, 0, 0, 1, 0, 0, 0, 0);
  if (data.m_nReturnJoin != 0) AddJoinUse(&m_digital, data.m_nReturnJoin, 0, 1, 0, 0, 0, 0, 0, 0);

  const CString panel = m_pDocument->GetPanelType();
  const int pageKeys = pnlGetHardKeysForPageForPanel(panel);
  // The record's flags are passed on one by one, with the last two at 0, because hard key and
  // touch uses do not come from objects. extraSound marks the joins of the sound page as sound
  // joins even where the record lacks that flag.
  auto addRecord = [this](CJoinNumber& record, int extraSound) {
    AddJoinUse(&m_digital, record.GetNumber(), record.GetUseFlag(kPress), record.GetUseFlag(kFeedback),
               record.GetUseFlag(kPage), record.GetUseFlag(kSound) || extraSound, record.GetUseFlag(kState),
               record.GetUseFlag(kScrollingText), 0, 0);
  };
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSoundManagerPage()) {
      // The sounds of the project: their joins are sound joins.
      CObList sounds;
      page->CollectSoundJoins(sounds);
      TakeRecords(sounds, [&](CJoinNumber& record) { addRecord(record, 1); });
      continue;
    }
    CPageData& pageData = *page->GetPageData();
    const int pageJoin = pageData.GetJoin().GetNumber();
    if (pageJoin != 0) {
      // The join of a popup window is listed as a feedback join, that of an ordinary page as a
      // page join.
      if (page->IsPopupWindow())
        AddJoinUse(&m_digital, pageJoin, 0, 1, 0, 0, 0, 0, 0, 0);
      else
        AddJoinUse(&m_digital, pageJoin, 0, 0, 1, 0, 0, 0, 0, 0);
    }
    // Two indicator joins share one 32-bit value: 0x000A0005 holds join 10 in the high word and
    // join 5 in the low word. A half that is 0 means no join.
    const DWORD packed = pageData.m_nIndicatorJoins;
    for (int join : {static_cast<int>(HIWORD(packed)), static_cast<int>(LOWORD(packed))})
      if (join != 0) AddJoinUse(&m_digital, join, 0, 1, 0, 0, 0, 0, 0, 0);
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      CObList joins;
      // What an object has depends on its kind on the panel.
      pnlSetCurrectObjID(object->GetClassID());
      object->GetDigitalJoins(&joins, 0);
      TakeRecords(joins, [&](CJoinNumber& record) { addRecord(record, 0); });
    }
    // A page that uses the project's keys adds nothing here, as AddProjectHardKeys enters those
    // once for the whole project.
    if (!pageData.m_bUseProjectKeys) {
      // The panel's number of keys and the stored array may differ, so the loop stops at the
      // smaller of the two.
      for (int k = 0; k < pageKeys && k < static_cast<int>(pageData.m_hardKeys.size()); ++k) {
        const int join = m_pDocument->Joins().GetHardKeyJoin(pageData.m_hardKeys[static_cast<size_t>(k)].get(), k);
        if (join != 0) AddJoinUse(&m_digital, join, 0, 0, 0, 0, 0, 0, 1, 0);
      }
    }
  }
  AddProjectHardKeys();
}

int CJoinMapDlg::ProjectHardKeyJoin(int index, bool& reserve) {
  // Returns the key's join, or 0 with `reserve` telling whether the key still occupies the join of
  // its position. The document must be set, which the digital builder has checked by then.
  reserve = false;
  // The stored join is the starting value, and it stays in force when the edited copy has no entry
  // for this key or an unusable join.
  int join = m_pDocument->Joins().GetProjectHardKeyJoin(index);
  if (m_pEditedHardKeys) {
    // The sheet's copy stands for the stored keys.
    const HARDKEYS* key = index < static_cast<int>(m_pEditedHardKeys->size())
                              ? (*m_pEditedHardKeys)[static_cast<size_t>(index)]
                              : nullptr;
    if (key && IsHardKeyJoinUsable(m_pDocument, key->m_strJoin)) join = Number(key->m_strJoin);
  }
  if (join != 0) return join;
  // A key without a join of its own still holds the join its position
  // gives, where the panel has one for it.
  const CString panel = m_pDocument->GetPanelType();
  // From this version number on, the panel data is asked for an initial join, and the position is
  // reserved only when that is above 0. For lower numbers the panel's compiler type decides.
  if (pnlGetVersionNumeric("") >= 10110000) {
    char initial[PNL_TEXT_SIZE] = {};
    reserve = pnlGetHardkeyInitialJoin(initial, index, panel, PNL_TEXT_SIZE) && std::atoi(initial) > 0;
  } else {
    reserve = pnlGetCompilerTypeForPanel(panel) != 12;
  }
  return 0;
}

void CJoinMapDlg::AddProjectHardKeys() {
  // Key positions count from 0 and joins from 1: the key at index 4 without a join of its own
  // reserves join 5. Reserved joins look the same in the map as assigned ones.
  const int keys = pnlGetMaxHardKeysForPanel(m_pDocument->GetPanelType());
  for (int j = 0; j < keys; ++j) {
    bool reserve = false;
    const int join = ProjectHardKeyJoin(j, reserve);
    if (join != 0)
      AddJoinUse(&m_digital, join, 0, 0, 0, 0, 0, 0, 1, 0);
    else if (reserve)
      AddJoinUse(&m_digital, j + 1, 0, 0, 0, 0, 0, 0, 1, 0);
  }
}

void CJoinMapDlg::BuildAnalogJoinList() {
  if (!m_pDocument) return;
  if (m_pDocument->IsKelvoGraphicsProject()) {
    BuildKelvoAnalogJoinList();
    return;
  }
  ClearJoinList(&m_analog);
  // The list is a parameter because an embedded application also has serial and digital joins; 0
  // means that no join is set.
  auto touch = [this](CObList* list, int join) {
    if (join != 0) AddJoinUse(list, join, 0, 0, 0, 0, 0, 0, 0, 1);
  };
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSoundManagerPage()) continue;
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      CObList joins;
      // What an object has depends on its kind on the panel.
      pnlSetCurrectObjID(object->GetClassID());
      // The records are created for this call and handed over in a temporary list; TakeRecords
      // copies their uses into the map and deletes them.
      object->GetAnalogJoins(&joins, 0);
      TakeRecords(joins, [&](CJoinNumber& record) {
        AddJoinUse(&m_analog, record.GetNumber(), record.GetUseFlag(kPress), record.GetUseFlag(kFeedback),
                   record.GetUseFlag(kPage), record.GetUseFlag(kSound), record.GetUseFlag(kState),
                   record.GetUseFlag(kScrollingText), 0, 0);
      });
    }
    CPageData& data = *page->GetPageData();
    // Elements 3 to 6 of the popup data are read as joins only for popup windows.
    if (page->IsPopupWindow())
      for (int i = 3; i <= 6; ++i) touch(&m_analog, data.m_popup[i]);
    touch(&m_analog, data.m_nDisplayJoin);
  }
  CPrjData& data = *m_pDocument->GetPrjData();
  for (int i = 0; i < data.m_embedApps.GetCount(); ++i) {
    const CEmbedApp& app = *data.m_embedApps.GetAt(i);
    for (int join :
         {app.m_nJoinLeft, app.m_nJoinTop, app.m_nJoinWidth, app.m_nJoinHeight, app.m_nOpenCloseAnalogJoin,
          app.m_cameraJoins[0], app.m_cameraJoins[2], app.m_cameraJoins[3], app.m_cameraJoins[4], app.m_cameraJoins[5]})
      touch(&m_analog, join);
    // These joins go to the serial list, and the one below to the digital list, although the
    // analog map is being built. Building again adds no second record, because AddJoinUse merges
    // equal numbers.
    for (int join : {app.m_cameraJoins[1], app.m_cameraJoins[7], app.m_cameraJoins[8], app.m_cameraJoins[9]})
      touch(&m_serial, join);
    touch(&m_digital, app.m_cameraJoins[6]);
  }
  for (int i = 0; i < data.m_widgets.GetCount(); ++i) {
    const CWidget& widget = *data.m_widgets.GetAt(i);
    for (int join : {widget.m_nJoinLeft, widget.m_nJoinTop, widget.m_nJoinWidth, widget.m_nJoinHeight})
      touch(&m_analog, join);
  }
  for (int join :
       {data.m_nConnectJoin, data.m_nAnnotationJoin, data.m_nErrorJoin, data.m_nCaptureJoin, data.m_nDisplayOutputJoin})
    touch(&m_analog, join);
}

void CJoinMapDlg::BuildSerialJoinList() {
  if (!m_pDocument) return;
  if (m_pDocument->IsKelvoGraphicsProject()) {
    BuildKelvoSerialJoinList();
    return;
  }
  ClearJoinList(&m_serial);
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSoundManagerPage()) continue;
    CPageData& data = *page->GetPageData();
    // Header and footer joins are entered with the press flag, so the map names them "Press Join".
    for (int join : {data.m_nHeaderJoin, data.m_nFooterJoin})
      if (join != 0) AddJoinUse(&m_serial, join, 1, 0, 0, 0, 0, 0, 0, 0);
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      CObList joins;
      // What an object has depends on its kind on the panel.
      pnlSetCurrectObjID(object->GetClassID());
      object->GetSerialJoins(&joins, 0);
      TakeRecords(joins, [&](CJoinNumber& record) {
        AddJoinUse(&m_serial, record.GetNumber(), record.GetUseFlag(kPress), record.GetUseFlag(kFeedback),
                   record.GetUseFlag(kPage), record.GetUseFlag(kSound), record.GetUseFlag(kState),
                   record.GetUseFlag(kScrollingText), 0, 0);
      });
    }
  }
  CPrjData& data = *m_pDocument->GetPrjData();
  for (int i = 0; i < data.m_embedApps.GetCount(); ++i)
    if (data.m_embedApps.GetAt(i)->m_nSerialJoin != 0)
      AddJoinUse(&m_serial, data.m_embedApps.GetAt(i)->m_nSerialJoin, 0, 0, 0, 0, 0, 0, 0, 1);
  for (int i = 0; i < data.m_widgets.GetCount(); ++i)
    if (data.m_widgets.GetAt(i)->m_nSerialJoin != 0)
      AddJoinUse(&m_serial, data.m_widgets.GetAt(i)->m_nSerialJoin, 0, 0, 0, 0, 0, 0, 0, 1);
  // The keyboard's join is entered as feedback, unlike the touch joins of applications and widgets
  // above.
  if (data.m_nKeyboardSerialJoin != 0) AddJoinUse(&m_serial, data.m_nKeyboardSerialJoin, 0, 1, 0, 0, 0, 0, 0, 0);
}

void CJoinMapDlg::BuildControlJoinList() {
  if (!m_pDocument) return;
  // The list is cleared before the project type is looked at, so a classic project ends with an
  // empty control list.
  ClearJoinList(&m_control);
  // No object of a classic project has control joins: its list stays empty.
  if (m_pDocument->IsKelvoGraphicsProject()) BuildKelvoControlJoinList();
}

// ---- Kelvo Graphics projects ---------------------------------------------------------------------

CString CJoinMapDlg::ComposeKelvoJoinText(const CString& label, const CString& existing, int id) {
  // Puts a new use in front of those already named and ends the text with the separator. The label
  // "Digital Enable Join" with the existing text "Page Join && " gives "Enable Join && Page Join
  // && ".
  CString text = label;
  // The kind is the same for the whole map, so its name is taken out of the label to keep tooltips
  // short.
  text.Replace(id == kKelvoAnalogId ? "Analog " : id == kKelvoSerialId ? "Serial " : "Digital ", "");
  // A use that the text already names is not repeated; the existing text is then kept as it is.
  if (!existing.IsEmpty()) text = existing.Find(text.GetString()) < 0 ? text + kJoinSeparator + existing : existing;
  if (!EndsWithSeparator(text)) text += kJoinSeparator;
  return text;
}

void CJoinMapDlg::AddKelvoJoin(CObList* list, const CProperty& property, const CString& label, int id) {
  // No use flags are passed, as a rich project's uses are named by its properties. AddJoinUse
  // therefore leaves the text alone: empty for a new record, the earlier uses for a known one.
  CJoinUseRecord* record = AddJoinUse(list, Number(property.GetValue()), 0, 0, 0, 0, 0, 0, 0, 0);
  record->m_strUseText = ComposeKelvoJoinText(label, record->m_strUseText, id);
}

void CJoinMapDlg::BuildKelvoDigitalJoinList() {
  // Project joins come before page joins. As a new use is put in front, a join used by both shows
  // the page's use first.
  ClearJoinList(&m_digital);
  AddKelvoProjectJoins(&m_digital, kKelvoDigitalId);
  AddKelvoPageJoins(&m_digital, kKelvoDigitalId, "<nwxd>");
}

void CJoinMapDlg::BuildKelvoAnalogJoinList() {
  ClearJoinList(&m_analog);
  AddKelvoProjectJoins(&m_analog, kKelvoAnalogId);
  AddKelvoPageJoins(&m_analog, kKelvoAnalogId, "<nwxa>");
}

void CJoinMapDlg::BuildKelvoSerialJoinList() {
  // Serial joins are taken from the pages alone; unlike the digital and analog builders, this one
  // does not read the project's tree.
  ClearJoinList(&m_serial);
  AddKelvoPageJoins(&m_serial, kKelvoSerialId, "<nwxs>");
}

void CJoinMapDlg::AddKelvoProjectJoins(CObList* list, int id) {
  const CProperty* tree = m_pDocument->GetProjectSWF().PropertyRoot;
  if (!tree) return;
  // Both tables are filled as a by-product of this walk and read later by
  // FindKelvoSoundUsesOfJoin, so a list has to be built before sounds can be looked up.
  m_kelvoSounds.clear();
  m_kelvoStopSounds.clear();
  for (const CProperty* property : PositiveProperties(tree, id)) {
    const CString& key = property->GetKey();
    // Properties under a "Hardkeys" key get one common label; others are named by the property
    // itself.
    const CString label = key.Find("Hardkeys") >= 0 ? CString("Hard Key Join") : property->GetName();
    CJoinUseRecord* record = AddJoinUse(list, Number(property->GetValue()), 0, 0, 0, 0, 0, 0, 0, 0);
    record->m_strUseText = ComposeKelvoJoinText(label, record->m_strUseText, id);
    if (key.Find("Sounds") < 0) continue;
    const int uid = property->GetItemUid();
    if (uid < 0) continue;
    // Play and stop joins are kept apart, so that a search can prefer the sound that a join
    // starts.
    std::vector<CString>& sounds = key.Find("StopSoundJoin") >= 0 ? m_kelvoStopSounds : m_kelvoSounds;
    // The tables are indexed by the sound's uid and grow as needed: uid 3 in an empty table makes
    // four entries, of which 0 to 2 stay empty until their sounds come up.
    if (static_cast<int>(sounds.size()) <= uid) sounds.resize(static_cast<size_t>(uid) + 1);
    sounds[static_cast<size_t>(uid)] = property->GetValue();
  }
}

void CJoinMapDlg::AddKelvoPageJoins(CObList* list, int id, const CString& tag) {
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!IsWalkedRichPage(*page)) continue;
    CFlashContainer& container = page->GetFlashContainer();
    // The page's own tree comes first, then the tree of each control in its container; a control
    // without a tree is passed over.
    for (const CProperty* property : PositiveProperties(container.GetPagePropertyTree(), id)) {
      const CString label = property->GetKey().Find("Hardkeys") >= 0 ? CString("Hard Key Join") : property->GetName();
      AddKelvoJoin(list, *property, label, id);
    }
    for (const auto& control : container.Children()) {
      if (!control || !control->PropertyRoot) continue;
      CPropertyList properties = PositiveProperties(control->PropertyRoot, id);
      // Text properties are added to the same collection, because text can carry tagged joins.
      // AddKelvoControlJoins tells them apart by their kind.
      control->PropertyRoot->CollectPropertiesById(kKelvoTextId, properties, 1, 0);
      if (!properties.empty()) AddKelvoControlJoins(properties, list, tag);
    }
  }
}

void CJoinMapDlg::AddKelvoControlJoins(const std::vector<CProperty*>& properties, CObList* list, const CString& tag) {
  // The label carries its separator already, so it can be set in front of an existing text as it
  // stands.
  static const CString kFontJoin = "Font Join && ";
  for (const CProperty* property : properties) {
    const int id = property->GetKind();
    if (id == kKelvoDigitalId || id == kKelvoAnalogId || id == kKelvoSerialId) {
      if (Number(property->GetValue()) != 0) AddKelvoJoin(list, *property, property->GetName(), id);
    } else if (id == kKelvoTextId) {
      // One text can hold several tagged joins, and each is entered. A font use goes in front of
      // the uses already named, and just once per join.
      for (int join : TaggedJoins(property->GetValue(), tag)) {
        if (join == 0) continue;
        CJoinUseRecord* record = AddJoinUse(list, join, 0, 0, 0, 0, 0, 0, 0, 0);
        if (record->m_strUseText.IsEmpty())
          record->m_strUseText = kFontJoin;
        else if (record->m_strUseText.Find(kFontJoin.GetString()) < 0)
          record->m_strUseText = kFontJoin + record->m_strUseText;
      }
    } else if (id == kKelvoControlId) {
      // The control map's own builder takes these.
    }
  }
}

void CJoinMapDlg::BuildKelvoControlJoinList() {
  const CProperty* project = m_pDocument->GetProjectSWF().PropertyRoot;
  // Without a project tree the control list stays empty, even if pages have controls.
  if (!project) return;
  // The text is replaced and not extended, so a repeated id shows the name found last; that it is
  // repeated is kept in the record by AddJoinUse. For a data source the name comes from the
  // source, not from its id property.
  auto add = [this](const CProperty& join, const CProperty& named) {
    CJoinUseRecord* record = AddJoinUse(&m_control, Number(join.GetValue()), 0, 0, 0, 0, 0, 0, 0, 0);
    record->m_strUseText = named.GetName();
  };
  // The project's data sources, each with its object id.
  const CProperty* count = project->FindPropertyByName("DataSourceCount", 0);
  // Without the count property there are no data sources to look for.
  const int sources = count ? Number(count->GetValue()) : 0;
  // Data sources are numbered from 1 and found by a display name such as DataSource uid="1". A
  // number without a source, or a source without a positive id, is skipped.
  for (int i = 1; i <= sources; ++i) {
    CString name;
    name.Format("DataSource uid=\"%d\"", i);
    const CProperty* source = project->FindPropertyByDisplayName(name);
    const CProperty* id = source ? source->FindPropertyById(kKelvoControlId) : nullptr;
    if (id && Number(id->GetValue()) > 0) add(*id, *source);
  }
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage() || !IsWalkedRichPage(*page)) continue;
    for (const auto& control : page->GetFlashContainer().Children())
      if (control && control->PropertyRoot)
        for (const CProperty* property : PositiveProperties(control->PropertyRoot, kKelvoControlId))
          add(*property, *property);
  }
}

int CJoinMapDlg::CountKelvoPageJoins(CPrjItem* page, int id, const CString& tag) const {
  if (!page) return 0;
  // Counts uses and not different joins, so the same number on two controls gives 2. That differs
  // from the lists, where equal numbers share a record.
  int count = 0;
  CFlashContainer& container = page->GetFlashContainer();
  // Hard keys in the page's tree are left out of the digital count; for the other kinds all
  // properties found count.
  for (const CProperty* property : PositiveProperties(container.GetPagePropertyTree(), id))
    if (id != kKelvoDigitalId || property->GetKey().Find("Hardkeys") < 0) ++count;
  for (const auto& control : container.Children()) {
    if (!control || !control->PropertyRoot) continue;
    count += static_cast<int>(PositiveProperties(control->PropertyRoot, id).size());
    CPropertyList texts;
    // Tagged joins in text count as well, except where the number is 0.
    control->PropertyRoot->CollectPropertiesById(kKelvoTextId, texts, 1, 0);
    for (const CProperty* text : texts)
      for (int join : TaggedJoins(text->GetValue(), tag))
        if (join != 0) ++count;
  }
  return count;
}

// ---- Opening and paging ------------------------------------------------------------------------------

bool CJoinMapDlg::IsSoundOnly() const { return pnlIsSoundOnlyPanel() != FALSE; }

void CJoinMapDlg::OnInitDialog() {
  // The list must exist before cells are laid out, and rebuilding it here gives each opening the
  // project's present state.
  BuildKindJoinList();
  // Set again at each opening, so that the first release of the left button outside the map does
  // not end the dialog; see OnLeftUp.
  m_bFirstRelease = 1;
  const bool soundOnly = IsSoundOnly();
  // Finds the block of 20 that holds the current join. With current join 45 on an ordinary panel
  // with a high maximum, v goes 21, 41, 61 and the range becomes 41 to 60; with 0 it is 1 to 20.
  int v = 21;
  for (; v < m_nMaxJoin; v += 20)
    if (v > m_nCurrentJoin) break;
  m_nFirstJoin = v - (soundOnly && v < m_nMaxJoin ? 21 : 20);
  m_nLastJoin = v - 1;
  // Old hit rectangles belong to the range shown before; until LayOutCells runs, no point hits a
  // join.
  m_hitMap.clear();
  m_hitOrder.clear();
  UpdateScrollBar();
}

void CJoinMapDlg::UpdateScrollBar() {
  if (m_nFirstJoin < 1) m_nFirstJoin = m_nMinJoin;
  // Past the end the range is moved back as a whole, so that 20 joins stay in view: with a maximum
  // of 4000 it becomes 3981 to 4000.
  if (m_nLastJoin > m_nMaxJoin) {
    m_nLastJoin = m_nMaxJoin;
    m_nFirstJoin = m_nMaxJoin - 19;
  }
  const bool soundOnly = IsSoundOnly();
  m_nScrollRange = m_nMaxJoin / 20 - (soundOnly ? 2 : 0);
  const int below = soundOnly ? m_nLastJoin - 20 : m_nLastJoin;
  m_nScrollPos = 0;
  // The position counts the full blocks of 20 before the last join: for 41 to 60 on an ordinary
  // panel, 20 and 40 lie below 60, which gives 2. OnVScroll turns a thumb position back in the
  // same steps.
  for (int v = 20; v < m_nMaxJoin; v += 20)
    if (v < below) ++m_nScrollPos;
}

void CJoinMapDlg::OnVScroll(ScrollCode code, int position) {
  // The button lies over a cell of the old range and would show a wrong join after scrolling.
  m_button.shown = false;
  const bool soundOnly = IsSoundOnly();
  // Both ends move together, so a step keeps the length of the range. Limits are not tested here
  // but after the switch.
  auto shift = [this](int by) {
    m_nFirstJoin += by;
    m_nLastJoin += by;
  };
  switch (code) {
    // A line is one row of four cells, a page is the whole grid of 20.
    case kLineUp: shift(-4); break;
    case kLineDown: shift(4); break;
    case kPageUp: shift(-20); break;
    case kPageDown: shift(20); break;
    case kThumbPosition:
    case kThumbTrack: {
      int step = 0;
      // Walks the blocks until the thumb's step is reached: position 2 on an ordinary panel gives
      // last 60 and first 41. A position beyond the last block leaves the range as it was.
      for (int last = soundOnly ? m_nMinJoin + 20 : 20; last <= m_nMaxJoin; last += 20, ++step)
        if (step == position) {
          m_nLastJoin = last;
          m_nFirstJoin = last - (soundOnly ? 20 : 19);
          break;
        }
      break;
    }
    case kTop:
      m_nFirstJoin = m_nMinJoin;
      m_nLastJoin = 20;
      break;
    case kBottom:
      switch (GetKind()) {
        case kDigital: {
          const int top = pnlGetMaxDigitalJoin();
          m_nFirstJoin = (soundOnly ? pnlGetMinDigitalJoin() : top) - 20;
          m_nLastJoin = top;
          break;
        }
        case kAnalog:
          m_nFirstJoin = pnlGetMaxAnalogJoin() - 20;
          m_nLastJoin = pnlGetMaxAnalogJoin();
          break;
        case kSerial:
          m_nFirstJoin = pnlGetMaxSerialJoin() - 20;
          m_nLastJoin = pnlGetMaxSerialJoin();
          break;
        default: break;
      }
      break;
  }
  // Sound-only panels have their limits applied here first; the common limits follow in
  // UpdateScrollBar, which also sets the scroll position.
  if (soundOnly) {
    const int top = pnlGetMaxDigitalJoin();
    if (m_nFirstJoin < m_nMinJoin) {
      m_nFirstJoin = m_nMinJoin;
      m_nLastJoin = m_nFirstJoin + 20;
    }
    if (m_nLastJoin >= top) {
      m_nLastJoin = top;
      m_nFirstJoin = top - 19;
    }
  }
  UpdateScrollBar();
}

bool CJoinMapDlg::IsKeyClickShown() const {
  // Key click belongs to sound objects alone. Among these, sound-only panels and the three named
  // panel types do without it; with no document the panel name is empty and matches none of them.
  if (!m_pObject || m_pObject->GetClassID() != kSoundObjectClass) return false;
  if (pnlIsSoundOnlyPanel()) return false;
  const CString panel = m_pDocument ? m_pDocument->GetPanelType() : CString();
  return panel != "HMDX-10" && panel != "HMDX-4X" && panel != "HMDX-4XG";
}

bool CJoinMapDlg::IsMultipleNoteShown() const { return IsDigitalMap() || IsControlMap(); }

CString CJoinMapDlg::GetMultipleNoteText() const {
  return IsControlMap() ? "* Used as a multiple join" : "* Used as multiple join types";
}

// ---- Cells -----------------------------------------------------------------------------------------

COLORREF CJoinMapDlg::GetKindColor() const {
  switch (GetKind()) {
    case kDigital: return RGB(0, 0, 255);
    case kAnalog: return RGB(255, 0, 0);
    case kControl: return RGB(0, 192, 0);
    default: return RGB(0, 0, 0);
  }
}

CString CJoinMapDlg::GetCellLabel(int count, int join, const CString& useText) const {
  CString label;
  label.Format("%d", join);
  if (count < 1) return label;
  // The asterisk means several types of use, or in the control map a repeated number. Join 12 used
  // as page and sound join shows "12*", used for one type it shows "12".
  if (NamesSeveralUses(useText) || (IsControlMap() && count >= 2)) label.Format("%d*", join);
  return label;
}

std::vector<std::pair<CPoint, CPoint>> CJoinMapDlg::GridLines() {
  std::vector<std::pair<CPoint, CPoint>> lines;
  // These fixed lines have to agree with the cell constants: five verticals 40 apart and six
  // horizontals 25 apart enclose the 4 by 5 cells.
  for (int x : {10, 50, 90, 130, 170}) lines.emplace_back(CPoint(x, 10), CPoint(x, 136));
  for (int y : {10, 35, 60, 85, 110, 135}) lines.emplace_back(CPoint(10, y), CPoint(170, y));
  return lines;
}

std::vector<CJoinMapDlg::Cell> CJoinMapDlg::LayOutCells() {
  std::vector<Cell> cells;
  // The hit map is filled together with the cells, so this has to run after each change of the
  // range; until then the mouse methods work with the cells laid out before.
  m_hitMap.clear();
  m_hitOrder.clear();
  CObList* list = GetKindJoinList();
  int join = m_nFirstJoin;
  for (int row = 0; row < 5; ++row) {
    const int y = kCellTop + row * kCellHeight;
    for (int column = 0; column < 4; ++column, ++join) {
      const int x = kCellLeft + column * kCellWidth;
      Cell cell;
      cell.join = join;
      // Only in object mode is there a chosen join to frame.
      cell.framed = IsObjectMode() && join == m_nCurrentJoin;
      cell.frame = CRect(x - 1, y - 2, x + 37, y + 22);
      // Starts at 0 for each cell, because GetJoinText adds to it.
      int count = 0;
      const CString text = GetJoinText(list, join, &count);
      cell.label = GetCellLabel(count, join, text);
      cell.used = count >= 1;
      cell.fill = CRect(x - 1, y - 2, x + kCellWidth - 3, y + kCellHeight - 3);
      cell.labelAt = CPoint(x + 2, y + 2);
      // The hit rectangle is exactly one grid cell. Row 2, column 1 has x = 52 and y = 63, which
      // gives 50, 60, 90, 85; its join is the first one plus 9.
      cell.hit = CRect(x - 2, y - 3, x + 38, y + 22);
      m_hitMap[join] = cell.hit;
      // The order is kept beside the map so that searches run through the cells as they were laid
      // out; both containers hold the same joins.
      m_hitOrder.push_back(join);
      cells.push_back(cell);
    }
  }
  return cells;
}

std::optional<int> CJoinMapDlg::JoinAt(CPoint point) const {
  for (int join : m_hitOrder)
    if (m_hitMap.at(join).PtInRect(point)) return join;
  return std::nullopt;
}

CJoinMapDlg::JoinButton CJoinMapDlg::OnMouseMove(CPoint point) {
  m_bHover = 0;
  for (int join : m_hitOrder) {
    // Join and cell are set before the test, so when no cell is hit the last one remains as the
    // hovered join. Such a button is filled in but not shown.
    m_nHoveredJoin = join;
    m_hoveredCell = m_hitMap.at(join);
    if (m_hoveredCell.PtInRect(point)) {
      m_bHover = 1;
      break;
    }
  }
  m_button = JoinButton();
  m_button.join = m_nHoveredJoin;
  m_button.shown = m_bHover != 0;
  m_button.rect = CRect(m_hoveredCell.left + 1, m_hoveredCell.top + 1, m_hoveredCell.right, m_hoveredCell.bottom);
  int count = 0;
  const CString text = GetKindJoinText(m_nHoveredJoin, &count);
  // A join counts as used when its record has a text.
  m_button.used = !text.IsEmpty();
  if (NamesSeveralUses(text))
    m_button.label.Format("%d*", m_nHoveredJoin);
  else
    m_button.label.Format("%d", m_nHoveredJoin);
  // The tooltip lists the uses without the separator that may end the text.
  m_button.tooltip = m_button.used ? WithoutTrailingSeparator(text) : CString("Not Used");
  return m_button;
}

// ---- Mouse -----------------------------------------------------------------------------------------

bool CJoinMapDlg::SelectCellAt(CPoint point, int flag) {
  const std::optional<int> join = JoinAt(point);
  // A point outside the cells leaves the current join and the click mark as they were.
  if (!join) return false;
  m_nCurrentJoin = *join;
  // The mark tells the release handlers whether the press on this cell may complete a click.
  m_bClicked = flag;
  return true;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnLeftDown(CPoint point, bool inside) {
  MouseResult result;
  if (IsObjectMode()) {
    if (inside) result.redraw = SelectCellAt(point, 1);
  } else {
    // In the map view a left press selects without setting the click mark, since there the right
    // button opens the menu.
    result.redraw = SelectCellAt(point, 0);
  }
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnLeftUp(CPoint point, bool inside) {
  MouseResult result;
  if (!IsObjectMode()) return result;
  // The first release after opening is let through even if it is outside; from then on, a release
  // outside ends the dialog with the current join.
  if (m_bFirstRelease) {
    m_bFirstRelease = 0;
  } else if (!inside) {
    result.end = true;
    result.result = m_nCurrentJoin;
    return result;
  }
  if (const std::optional<int> join = JoinAt(point)) {
    // A click counts when press and release meet the same cell. Pressing on 12 and releasing on 15
    // clears the mark and the dialog stays open.
    if (*join == m_nCurrentJoin && m_bClicked) {
      result.end = true;
      result.result = m_nCurrentJoin;
    } else {
      m_bClicked = 0;
    }
  }
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnMiddleDown(bool inside) {
  MouseResult result;
  // A middle press outside closes the dialog as a left release does, keeping the current join as
  // the result.
  if (IsObjectMode() && !inside) {
    result.end = true;
    result.result = m_nCurrentJoin;
  }
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnRightDown(CPoint point, bool inside) {
  MouseResult result;
  if (IsObjectMode()) {
    if (!inside) {
      result.end = true;
      result.result = m_nCurrentJoin;
    }
  } else {
    // The mark set here is what OnRightUp needs to open the menu.
    result.redraw = SelectCellAt(point, 1);
  }
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnRightUp(CPoint point) {
  MouseResult result;
  if (IsObjectMode()) return result;
  const std::optional<int> join = JoinAt(point);
  if (!join) return result;
  // The search runs only for a complete right click on one cell. It fills the use lists that
  // BuildJoinUseMenu reads, and without a use no menu is shown.
  if (*join == m_nCurrentJoin && m_bClicked)
    result.showMenu = FindJoinUses() != FALSE;
  else
    m_bClicked = 0;
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnJoinButtonClicked() {
  MouseResult result;
  if (IsObjectMode()) {
    // The button stands for the hovered join, which need not be the current one, so that join is
    // returned.
    result.end = true;
    result.result = m_nHoveredJoin;
  } else {
    result.redraw = true;
  }
  return result;
}

CJoinMapDlg::MouseResult CJoinMapDlg::OnJoinButtonRightDown() {
  MouseResult result;
  // The hovered join must become the current one before the search, because the Find methods look
  // for m_nCurrentJoin.
  m_nCurrentJoin = m_nHoveredJoin;
  result.redraw = true;
  result.showMenu = FindJoinUses() != FALSE;
  return result;
}

// ---- Where a join is used ----------------------------------------------------------------------

void CJoinMapDlg::AddName(CStringArray& names, const CString& name) {
  // Several objects of a page can use the same join; a name already in the list is not added
  // again, and the order of finding is kept.
  for (int i = 0; i < names.GetSize(); ++i)
    if (names.GetAt(i) == name) return;
  names.Add(name);
}

void CJoinMapDlg::EmptyUseLists() {
  m_pagesWithJoin.RemoveAll();
  m_hardKeyPages.RemoveAll();
  m_soundUses.RemoveAll();
}

void CJoinMapDlg::ClearJoinMarks() {
  if (m_pDocument) m_pDocument->RemoveJoinAnimateCtrls();
}

BOOL CJoinMapDlg::FindPagesWithJoin() {
  // All three use lists are emptied, not just the pages, so results for an earlier join cannot
  // reach the menu. The marks in the document are removed for the same reason.
  EmptyUseLists();
  ClearJoinMarks();
  if (!m_pDocument) return FALSE;
  if (m_pDocument->IsKelvoGraphicsProject()) return FindKelvoPagesWithJoin();
  const int join = m_nCurrentJoin;
  const Kind kind = GetKind();
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSoundManagerPage()) continue;
    // The page's own join is compared for digital maps only; it lists the page without counting as
    // a marked object.
    if (kind == kDigital && page->GetPageJoin() == join) AddName(m_pagesWithJoin, page->GetPageName());
    bool marked = false;
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      pnlSetCurrectObjID(object->GetClassID());
      BOOL uses = FALSE;
      switch (kind) {
        case kDigital: uses = object->MatchDigitalJoin(join, TRUE, 0, 0); break;
        case kAnalog: uses = object->MatchAnalogJoin(join, TRUE, 0, nullptr, nullptr, nullptr, 0); break;
        case kSerial: uses = object->MatchSerialJoin(join, TRUE, 0, 0); break;
        default: break;  // no object has control joins
      }
      // The loop goes on after a match, so that every object of the page is tested; AddName keeps
      // the page from being listed twice.
      if (!uses) continue;
      marked = true;
      AddName(m_pagesWithJoin, page->GetPageName());
    }
    // One notification per page is sent after its objects are done, and none for a page listed
    // only by its page join.
    if (marked) m_pDocument->Notify(qv::document::CDocumentEvent::kObjectChanged, page);
  }
  return m_pagesWithJoin.IsEmpty() ? FALSE : TRUE;
}

BOOL CJoinMapDlg::FindKelvoPagesWithJoin() {
  const Kind kind = GetKind();
  const int id = kind == kAnalog    ? kKelvoAnalogId
                 : kind == kSerial  ? kKelvoSerialId
                 : kind == kControl ? kKelvoControlId
                                    : kKelvoDigitalId;
  const CString tag = kind == kAnalog ? "<nwxa>" : kind == kSerial ? "<nwxs>" : "<nwxd>";
  const int join = m_nCurrentJoin;
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!IsWalkedRichPage(*page)) continue;
    CFlashContainer& container = page->GetFlashContainer();
    bool uses = false;
    // A page is listed if its own tree holds the join; its controls are searched only when the
    // tree gave no match.
    for (const CProperty* property : PositiveProperties(container.GetPagePropertyTree(), id)) {
      // A subpage's hard keys are the project's.
      if (page->IsSubpage() && property->GetKey().Find("Hardkeys") >= 0) continue;
      if (Number(property->GetValue()) == join) uses = true;
    }
    for (const auto& control : container.Children()) {
      if (uses || !control || !control->PropertyRoot) continue;
      for (const CProperty* property : PositiveProperties(control->PropertyRoot, id))
        if (Number(property->GetValue()) == join) uses = true;
      CPropertyList texts;
      control->PropertyRoot->CollectPropertiesById(kKelvoTextId, texts, 1, 0);
      for (const CProperty* text : texts) {
        const std::vector<int> joins = TaggedJoins(text->GetValue(), tag);
        if (!joins.empty() && joins.front() == join) uses = true;
      }
    }
    if (uses) AddName(m_pagesWithJoin, page->GetPageName());
  }
  return m_pagesWithJoin.IsEmpty() ? FALSE : TRUE;
}

BOOL CJoinMapDlg::FindHardKeyPagesWithJoin() {
  const Kind kind = GetKind();
  // Hard keys have digital joins, so analog and serial maps have nothing to look for.
  if (kind == kAnalog || kind == kSerial) return FALSE;
  m_hardKeyPages.RemoveAll();
  if (!m_pDocument || pnlGetMaxHardKeys() == 0 || !m_pDocument->Joins().IsJoinUsedByHardKey(m_nCurrentJoin))
    return FALSE;
  auto addFlips = [&](const HardKeyArray& keys) {
    for (const auto& key : keys) {
      // An array place may hold no key, so the pointer is tested before the join is compared.
      if (!key || Number(key->m_strJoin) != m_nCurrentJoin) continue;
      const CString flip = KeyPageFlip(*key);
      // What is listed is the page that the key flips to, not the page that holds the key. A flip
      // to a page that does not exist is left out, because the menu could not open it.
      if (!flip.IsEmpty() && m_pDocument->FindPageByName(flip)) AddName(m_hardKeyPages, flip);
    }
  };
  // The project's keys are searched first, then those of pages with keys of their own; pages that
  // use the project's keys would only repeat them.
  addFlips(m_pDocument->GetPrjData()->m_hardKeys);
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (!page->GetPageData()->m_bUseProjectKeys) addFlips(page->GetPageData()->m_hardKeys);
  return m_hardKeyPages.IsEmpty() ? FALSE : TRUE;
}

BOOL CJoinMapDlg::FindSoundUsesOfJoin() {
  m_soundUses.RemoveAll();
  if (!m_pDocument) return FALSE;
  if (m_pDocument->IsKelvoGraphicsProject()) return FindKelvoSoundUsesOfJoin();
  const CPrjData& data = *m_pDocument->GetPrjData();
  // These three names are compared again in OnCommand to choose the sound manager's mode, so both
  // places must use the same spelling.
  if (data.m_nDigitalJoin4 == m_nCurrentJoin) m_soundUses.Add("Click Mute");
  if (data.m_nDigitalJoin2 == m_nCurrentJoin) m_soundUses.Add("Feed Back");
  if (data.m_nDigitalJoin3 == m_nCurrentJoin) m_soundUses.Add("Mute");
  if (CPrjItem* sounds = m_pDocument->FindSoundManagerPage()) {
    CObList& objects = *sounds->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      // The cast filters out objects on the sound page that are not sounds.
      auto* sound = dynamic_cast<CSoundObj*>(static_cast<CDrawObj*>(objects.GetNext(pos)));
      if (sound && sound->GetMainJoin() == m_nCurrentJoin) m_soundUses.Add(sound->GetSoundName());
    }
  }
  return m_soundUses.IsEmpty() ? FALSE : TRUE;
}

BOOL CJoinMapDlg::FindKelvoSoundUsesOfJoin() {
  m_soundUses.RemoveAll();
  if (!m_pDocument) return FALSE;
  // The sound whose play join, else whose stop join, is the current one.
  int uid = -1;
  // Play joins are searched completely before stop joins, and the first match wins. A join that
  // starts sound 2 and stops sound 1 therefore leads to sound 2.
  for (const std::vector<CString>* joins : {&m_kelvoSounds, &m_kelvoStopSounds}) {
    for (size_t i = 0; i < joins->size() && uid < 0; ++i)
      if (!(*joins)[i].IsEmpty() && Number((*joins)[i]) == m_nCurrentJoin) uid = static_cast<int>(i);
    if (uid >= 0) break;
  }
  const CProperty* tree = m_pDocument->GetProjectSWF().PropertyRoot;
  if (uid < 0 || !tree) return FALSE;
  CString mark;
  // The uid is looked up in the property's key in its quoted form, so uid 1 does not match
  // uid="12".
  mark.Format("uid=\"%i\"", uid);
  CPropertyList files;
  tree->CollectPropertiesById(kKelvoSoundId, files, 1, 0);
  for (const CProperty* file : files) {
    if (file->GetKey().Find(mark.GetString()) < 0) continue;
    const CString& path = file->GetValue();
    if (path.IsEmpty()) continue;
    // Only the file name is shown: "C:\media\ding.mp3" gives "ding.mp3". With no backslash the
    // name starts after the colon, and with neither, cut is -1 and the whole path is kept.
    int cut = path.ReverseFind('\\');
    if (cut < 0) cut = path.ReverseFind(':');
    const CString name = path.Mid(cut + 1);
    if (!name.IsEmpty()) m_soundUses.Add(name);
  }
  return m_soundUses.IsEmpty() ? FALSE : TRUE;
}

// The searches stop at the first one that finds something, so hard key targets are looked for only
// when no page was found, and sounds only when both others failed. The page search has to come
// first, as it empties all three lists.
BOOL CJoinMapDlg::FindJoinUses() { return FindPagesWithJoin() || FindHardKeyPagesWithJoin() || FindSoundUsesOfJoin(); }

JoinUseMenu CJoinMapDlg::BuildJoinUseMenu() {
  JoinUseMenu menu;
  if (m_pDocument) {
    // Any earlier choice of page is taken back, since OnCommand sets mode and page anew for the
    // entry picked.
    m_pDocument->SetJoinMapMode(0);
    m_pDocument->SetJoinMapPage(nullptr);
  }
  auto section = [&](const char* format, const CStringArray& names, int first) {
    JoinUseMenu::Entry entry;
    entry.type = JoinUseMenu::Entry::kSubmenu;
    entry.text.Format(format, m_nCurrentJoin);
    // The command number is the section's base plus the index in the list, and OnCommand subtracts
    // the base again. The lists must therefore not change between building the menu and handling
    // the command.
    for (int i = 0; i < names.GetSize(); ++i) entry.items.push_back({first + i, names.GetAt(i)});
    menu.entries.push_back(entry);
  };
  auto item = [&](int command, const char* text) {
    menu.entries.push_back({JoinUseMenu::Entry::kItem, text, command, {}});
  };
  auto separator = [&] { menu.entries.push_back({JoinUseMenu::Entry::kSeparator, CString(), -1, {}}); };
  if (!m_pagesWithJoin.IsEmpty()) {
    section("&Pages with join %d", m_pagesWithJoin, kCmdFirstPage);
    // Opening all pages at once is offered for classic projects alone.
    if (!m_pDocument || !m_pDocument->IsKelvoGraphicsProject()) {
      item(kCmdOpenAllPages, "&Open All Pages");
      separator();
    }
  }
  if (!m_hardKeyPages.IsEmpty()) {
    section("&Hard Key Join %d", m_hardKeyPages, kCmdFirstHardKeyPage);
    separator();
  }
  if (!m_soundUses.IsEmpty()) {
    section("&Sound Join %d", m_soundUses, kCmdFirstSound);
    separator();
  }
  item(kCmdCancel, "&Cancel");
  return menu;
}

int CJoinMapDlg::OnCommand(int command, IJoinMapHost* host) {
  // The sizes are the upper ends of the three command ranges, so a number beyond a list is not
  // taken as an entry of it.
  const int pages = static_cast<int>(m_pagesWithJoin.GetSize());
  const int keyPages = static_cast<int>(m_hardKeyPages.GetSize());
  const int sounds = static_cast<int>(m_soundUses.GetSize());
  auto openOne = [&](const CString& name) {
    if (m_pDocument) {
      // Mode and page are set before the view opens, so that they are already in place when the
      // host is called.
      m_pDocument->SetJoinMapMode(1);
      m_pDocument->SetJoinMapPage(m_pDocument->FindPageByName(name));
    }
    OpenPageWithJoin(name, host);
  };
  if (command == kCmdCancel) {
    // Cancelling also removes the marks that the search left in the document; after opening pages
    // they remain.
    m_pagesWithJoin.RemoveAll();
    ClearJoinMarks();
  } else if (command == kCmdOpenAllPages) {
    if (m_pDocument) m_pDocument->SetJoinMapMode(2);
    OpenAllPagesWithJoin(host);
  } else if (command >= kCmdFirstPage && command < kCmdFirstPage + pages) {
    openOne(CString(m_pagesWithJoin.GetAt(command - kCmdFirstPage)));
  } else if (command >= kCmdFirstHardKeyPage && command < kCmdFirstHardKeyPage + keyPages) {
    openOne(CString(m_hardKeyPages.GetAt(command - kCmdFirstHardKeyPage)));
  } else if (command >= kCmdFirstSound && command < kCmdFirstSound + sounds) {
    const CString use = m_soundUses.GetAt(command - kCmdFirstSound);
    if (m_pDocument && m_pDocument->IsKelvoGraphicsProject()) {
      // A rich project's sound is heard at once.
      m_pDocument->PreviewSound(use);
      EmptyUseLists();
      return 1;
    }
    // The three fixed uses have modes of their own. Other names are sounds: they get mode 4, and
    // the name is passed on so that the host knows which one was chosen.
    const int mode = use == "Feed Back" ? 1 : use == "Click Mute" ? 2 : use == "Mute" ? 3 : 4;
    if (host && m_pDocument) host->ShowSoundManager(*m_pDocument, mode, mode == 4 ? use : CString());
  }
  // The lists served this one menu and are emptied even when the command matched nothing.
  EmptyUseLists();
  return 1;
}

void CJoinMapDlg::ReturnToActivePage(CPrjItem* previous, IJoinMapHost* host) {
  // Only when picking a join for an object does the page being edited come back to the front; in
  // the map view the opened page stays active.
  if (!IsObjectMode() || !previous || !m_pDocument) return;
  m_pDocument->SetActivePageItem(previous);
  if (host) host->OpenPageView(*m_pDocument, *previous);
}

void CJoinMapDlg::OpenPageWithJoin(const CString& name, IJoinMapHost* host) {
  const CString page = name;  // the name may be one of the lists' own
  EmptyUseLists();
  if (!m_pDocument) return;
  // Remembered before the active page changes, so that object mode can return to it.
  CPrjItem* previous = m_pDocument->GetActivePageItem();
  // A page that no longer exists opens nothing.
  if (CPrjItem* item = m_pDocument->FindPageByName(page)) {
    m_pDocument->SetActivePageItem(item);
    if (host) host->OpenPageView(*m_pDocument, *item);
    // A connected configuration tool hears which marked object was found.
    if (auto* link = dynamic_cast<qv::automation::CToolLink*>(m_pDocument->GetProgram().GetConfigToolLink()))
      link->NotifyPageObjectsFound(item);
  }
  ReturnToActivePage(previous, host);
}

void CJoinMapDlg::OpenAllPagesWithJoin(IJoinMapHost* host) {
  if (!m_pDocument) return;
  CPrjItem* previous = m_pDocument->GetActivePageItem();
  // The list is read while the views open and is emptied only after the loop. The page opened last
  // stays active, unless object mode returns to the previous one.
  for (int i = 0; i < m_pagesWithJoin.GetSize(); ++i)
    if (CPrjItem* item = m_pDocument->FindPageByName(m_pagesWithJoin.GetAt(i))) {
      m_pDocument->SetActivePageItem(item);
      if (host) host->OpenPageView(*m_pDocument, *item);
    }
  m_pagesWithJoin.RemoveAll();
  ReturnToActivePage(previous, host);
}

}  // namespace qv::windows
