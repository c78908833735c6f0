/*
 * Holds the behaviour page objects share: reading and writing their fields, looking after their
 * property states and telling what the current panel lets them have. There are three record forms,
 * legacy, current and tagged, and the version stored at the start of each steers the repairs made
 * after loading. States live in four owned lists, inactive and active, plain and highlighted;
 * unowned current pointers lead into them and must be cleared before a state goes. Panel questions
 * usually ask the panel description first and fall back on the property table and the panel code.
 * Many other methods just give a fixed neutral answer.
 */
#include "qvmodel/drawobj.h"

#include <cstring>

#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/app.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

IMPLEMENT_SERIAL(CJoinNumber, CObject, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDrawObj, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

using qv::model::Admits;
using qv::model::AdmitsOutsideGap;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

// Panel types whose projects kept their corner radius when the radius
// table changed (build 3117).
constexpr const char* kRadiusKeepingPanels[] = {"QLT-4500", "QLT-5000", "QLT-6000", "QLT-ZGN",
                                                "ZRV-4",    "ZRV-4DI",  "VELKOR"};

// The whole name has to match, so a longer variant of a listed name does not count. "ZLT-500C"
// depends on the form being read: with `tagged` false its radius is replaced, with `tagged` true
// it stays.
bool KeepsCornerRadius(const CString& panelType, bool tagged) {
  for (const char* name : kRadiusKeepingPanels)
    if (panelType == name) return true;
  return tagged && panelType == "ZLT-500C";
}

// The three models that offer no anti-aliasing nor slider styles.
bool IsNamedHandheldModel() { return CurrentPanelTypeName() == "HMDX-10" || CurrentPanelTypeName() == "HMDX-4X" ||
                                     CurrentPanelTypeName() == "HMDX-4XG"; }

// A panel answer that decides when the panel knows the property.
bool Decides(int answer) { return answer != -1; }

// The face colour and flag of a state, or zeros when the object lacks it.
void WriteStateBrush(CArchive& ar, const CDrawObjPropState* state) {
  // The colour stands between two zeros, which ReadStateBrush takes as style and hatch. The two
  // functions must keep the same order and the same widths.
  ar << 0 << static_cast<DWORD>(state ? state->GetFaceColor() : 0) << 0;
  ar << static_cast<WORD>(state ? state->GetFaceColorFlag() : 0);
}

void ReadStateBrush(CArchive& ar, CDrawObjPropState* state) {
  int style = 0;
  int hatch = 0;
  DWORD color = 0;
  WORD flag = 0;
  // All four values are read even when there is no state to take them, because the bytes are in
  // the archive either way; skipping them would shift every later field. Style and hatch are read
  // and dropped.
  ar >> style >> color >> hatch >> flag;
  if (state) {
    state->SetFaceColor(color);
    state->SetFaceColorFlag(flag);
  }
}

void WriteRect(CArchive& ar, const CRect& r) { ar << r.left << r.top << r.right << r.bottom; }
void ReadRect(CArchive& ar, CRect& r) { ar >> r.left >> r.top >> r.right >> r.bottom; }

// Deletes the elements but keeps the list object, empty, so it can be filled again. Each element
// leaves the list before it is deleted, so the list never holds a dead pointer. A null list is
// accepted.
void DeleteOwnedObjects(const std::unique_ptr<CObList>& list) {
  if (!list) return;
  while (!list->IsEmpty()) delete list->RemoveHead();
}

}  // namespace

// ---- Construction ----------------------------------------------------------

CDrawObj::CDrawObj() : m_strThemeStyle("None") {
  m_groupIds.vector().clear();
  ApplyPanelDefaults();
}

CDrawObj::CDrawObj(const CRect& position) : m_position(position), m_strThemeStyle("None") {
  m_nRuntimeFlag1 = 1;
  m_nRuntimeFlag2 = 0;
  m_nLegacyOption2 = 0;
  m_nOptionFlagG = 1;
  m_nOptionFlagH = 1;
  ApplyPanelDefaults();
}

// Sets shape 0 when the panel code is 12 or the panel answers exactly 1 to property 122 with value
// 2; otherwise the shape stays as it was. IsStyleShapeAllowed takes the same answer 1 as a refusal
// of every style and shape, so a new object starts with a shape that fits such a panel.
void CDrawObj::ApplyPanelDefaults() {
  // The question concerns the current object kind.
  struct PlainShape {
    bool plain;
  };
  const PlainShape answer = qv::model::PanelAnswerScope::Remembered<PlainShape>(pnlGetCurrectObjID(), 0, [] {
    return PlainShape{pnlGetPanelCode() == 12 || pnlIsPropSupport(122, 2, -1, "") == 1};
  });
  if (answer.plain) m_nShape = 0;
}

// The link is told first, while the object still has its page, its lists and its states. The state
// lists are not emptied by hand: unique_ptr members hold them, and they go after this body has
// cleared the current pointers into them.
CDrawObj::~CDrawObj() {
  CQuorvelApp& app = GetQuorvelApp();
  if (app.HasConfigToolLink()) app.GetConfigToolLink()->OnObjectDeleted(this);
  // An id is given back only when it is above 0 and the object can reach a document through its
  // page.
  if (m_nKelvoObjectId > 0) {
    if (CPrjDoc* doc = GetDocument()) doc->UnregisterKelvoObjectId(m_nKelvoObjectId);
  }
  m_pAttached.reset();
  // The elements have to be deleted here, before the list that holds their pointers is itself
  // destroyed with the members.
  DeleteOwnedObjects(m_pJoinAnimateCtrls);
  DeleteOwnedObjects(m_pNavigationArrows);
  if (m_pPropertyTree) {
    m_pPropertyTree->DeleteChildren();
    m_pPropertyTree.reset();
  }
  m_nThemeDialogValue = 0;
  m_pCurrentInactiveState = m_pCurrentActiveState = nullptr;
  m_pCurrentHighlightedInactiveState = m_pCurrentHighlightedActiveState = nullptr;
}

// ---- Legacy field list -------------------------------------------------------

void CDrawObj::Serialize(CArchive& ar) {
  try {
    SerializeLegacyFields(ar);
  } catch (const CException& e) {
    // Also done when a record breaks off half way, so that the caller who catches the error does
    // not get an object showing an active state its kind lacks. The exception then goes on
    // unchanged.
    ValidateShowsActive();
    qv::model::ReportRecordFailure(e.GetErrorMessage());
    throw;
  }
  ValidateShowsActive();
}

// Storing and loading name the same fields in the same order. A field added to one branch needs
// the same place and the same version gate in the other, or everything after it is read out of
// step. When a gate refuses a version, the record has no bytes for that field and loading keeps
// the value the object already had.
void CDrawObj::SerializeLegacyFields(CArchive& ar) {
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion();
    ar << version;
    WriteRect(ar, m_position);
    ar << m_nLegacyOption << m_mainJoin.GetNumber() << m_mainJoin.GetName() << m_bShowsActive;
    // Active comes before inactive. Key 0 asks for the head state of each list, so this form
    // carries one face colour per list and nothing of the further states.
    WriteStateBrush(ar, GetActivePropState(0));
    WriteStateBrush(ar, GetInactivePropState(0));
    ar << m_pageSize.cx << m_pageSize.cy << m_nLegacyOption2;
    if (Admits(version, 3802))
      ar << m_nIndexAndEditType << m_nOptionM << m_nOptionF << m_nOptionN << m_strExtraA << m_strExtraF;
    if (Admits(version, 4000)) SerializeGroups(ar);
    // In this form the anchor flags are gated at 4202, in the current field list at 4203. Making
    // the two gates equal would put records of version 4202 out of step in one of the forms.
    if (Admits(version, 4202)) ar << m_nAnchorFlags;
    if (AdmitsOutsideGap(version, 4303)) ar << m_nOptionP;
    return;
  }
  ar >> m_nFileVersion;
  const int v = m_nFileVersion;
  ReadRect(ar, m_position);
  int join = 0;
  CString name;
  ar >> m_nLegacyOption >> join >> name >> m_bShowsActive;
  SetMainJoin(join);
  m_mainJoin.SetName(name);
  // Keeps what the file said, since ValidateShowsActive may clear m_bShowsActive at the end of
  // loading.
  m_bSavedShowsActive = m_bShowsActive;
  ReadStateBrush(ar, GetActivePropState(0));
  ReadStateBrush(ar, GetInactivePropState(0));
  ar >> m_pageSize.cx >> m_pageSize.cy >> m_nLegacyOption2;
  if (Admits(v, 3802)) ar >> m_nIndexAndEditType >> m_nOptionM >> m_nOptionF >> m_nOptionN >> m_strExtraA >> m_strExtraF;
  if (Admits(v, 4000)) SerializeGroups(ar);
  if (Admits(v, 4202)) ar >> m_nAnchorFlags;
  if (AdmitsOutsideGap(v, 4303)) ar >> m_nOptionP;
}

// The archive holds the count, then all ids, then all names, not pairs. Two groups with ids 4 and
// 9 are stored as 2, 4, 9, the name of 4, the name of 9.
void CDrawObj::SerializeGroups(CArchive& ar) {
  if (ar.IsStoring()) {
    const int n = static_cast<int>(m_groupIds.GetSize());
    ar << n;
    for (int i = 0; i < n; ++i) ar << m_groupIds[i];
    // There may be fewer names than ids. A missing name is stored as an empty string, so the
    // reader always finds as many names as ids.
    for (int i = 0; i < n; ++i) ar << (i < m_groupNames.GetSize() ? m_groupNames[i] : CString());
    return;
  }
  int n = 0;
  ar >> n;
  // A count of zero or less means no groups, and nothing further is read for them.
  if (n <= 0) return;
  // Each group takes an id (4 bytes) and at least the length byte of its name.
  ar.CheckAvailable(static_cast<ULONGLONG>(n) * 5, "of group memberships");
  // The count is checked before this allocation: 1000 groups need at least 5000 bytes in the
  // archive, a product formed in 64 bits so that it cannot overflow. Ids and names go into local
  // vectors first, so an exception part way leaves the member arrays untouched and id and name
  // stay paired by index. Loaded groups are then appended behind those already there.
  std::vector<int> ids(static_cast<size_t>(n));
  for (int& id : ids) ar >> id;
  std::vector<CString> names(static_cast<size_t>(n));
  for (CString& name : names) ar >> name;
  for (int i = 0; i < n; ++i) {
    m_groupIds.Add(ids[static_cast<size_t>(i)]);
    m_groupNames.Add(names[static_cast<size_t>(i)]);
  }
}

// ---- Current field list -------------------------------------------------------

void CDrawObj::SerializeCurrentFormat(CArchive& ar) {
  // The document is needed further down, for the project path when storing and for the corner
  // radius repair when loading. An archive that already carries a document keeps it.
  if (!ar.m_pDocument) ar.m_pDocument = GetDocument();
  try {
    SerializeCurrentFields(ar);
  } catch (const CException&) {
    ValidateShowsActive();
    qv::model::ReportRecordFailure(CString());
    throw;
  }
  ValidateShowsActive();
}

void CDrawObj::SerializeCurrentFields(CArchive& ar) {
  // Null when the archive has no document or one of another class. Storing then writes the path
  // the object last had, and FixLegacyCornerRadius does nothing.
  CPrjDoc* doc = DYNAMIC_DOWNCAST(CPrjDoc, ar.m_pDocument);
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion();
    ar << version;
    WriteRect(ar, m_position);
    ar << m_nShape << m_nStyle << m_bShowsActive << m_bPanelDescribedJoin << m_mainJoin.GetNumber()
       << m_mainJoin.GetName() << m_bSyncStates << m_nInactiveModeJoin << m_nActiveModeJoin << m_nCurrentInactiveKey
       << m_nCurrentActiveKey << m_nInactiveStateCount << m_nActiveStateCount << m_strDescription;
    // Taken anew at every store, so the record names the document's present path and not the one
    // that was loaded.
    if (doc) m_strProjectFilePath = doc->GetProjectFilePath();
    // These fields are written without a gate, while loading gates them at versions from 2306 to
    // 3100. The written version must therefore be one that all of those gates admit.
    ar << m_strProjectFilePath << m_nOptionA << m_bLocked << m_nOptionB << m_nOptionC << m_strThemeStyle << m_strExtraB
       << m_nSimulationMode << m_nOptionI << m_bAliased << m_nCornerRadius;
    if (Admits(version, 3700))
      ar << m_strExtraG << m_strObjectName << m_bScriptChild << m_strExtraC << m_strExtraD << m_nOptionJ << m_nOptionK
         << m_nTouchIndex << m_nOptionL;
    if (Admits(version, 3800)) ar << m_nCurrentHighlightedInactiveKey << m_nCurrentHighlightedActiveKey << m_bHighlighted;
    if (Admits(version, 3802))
      ar << m_nIndexAndEditType << m_nOptionM << m_nOptionF << m_nOptionN << m_strExtraA << m_strExtraF;
    if (Admits(version, 4000)) SerializeGroups(ar);
    if (Admits(version, 4200)) ar << m_nOptionO << m_strExtraE;
    if (Admits(version, 4203)) ar << m_nAnchorFlags;
    return;
  }
  // Runs of integer fields are read with ReadInts: the same bytes in the
  // same order as field by field.
  ar.ReadInts(m_nFileVersion, m_position.left, m_position.top, m_position.right, m_position.bottom, m_nShape,
              m_nStyle, m_bShowsActive, m_bPanelDescribedJoin);
  const int v = m_nFileVersion;
  m_bSavedShowsActive = m_bShowsActive;
  int join = 0;
  CString name;
  ar >> join;
  SetMainJoin(join);
  ar >> name;
  m_mainJoin.SetName(name);
  ar.ReadInts(m_bSyncStates, m_nInactiveModeJoin, m_nActiveModeJoin, m_nCurrentInactiveKey, m_nCurrentActiveKey,
              m_nInactiveStateCount, m_nActiveStateCount);
  ar >> m_strDescription >> m_strProjectFilePath;
  // A 2306 record holds two of these values, a 2307 record all four. The wider set has to be
  // tested first, because a version that passes the 2307 gate may pass the 2306 gate too, and two
  // values would then stay unread.
  if (Admits(v, 2307))
    ar.ReadInts(m_nOptionA, m_bLocked, m_nOptionB, m_nOptionC);
  else if (Admits(v, 2306))
    ar.ReadInts(m_nOptionA, m_bLocked);
  if (Admits(v, 2400)) ar >> m_strThemeStyle >> m_strExtraB;
  if (Admits(v, 2502)) ar >> m_nSimulationMode;
  // The mode was read only to keep the archive in step. Whatever the record held, a loaded object
  // starts with 255; the tagged form, by contrast, keeps its stored value.
  ResetSimulationMode();
  if (Admits(v, 3100)) ar.ReadInts(m_nOptionI, m_bAliased, m_nCornerRadius);
  // Records below 3100 hold neither value, so fixed ones are given: aliased drawing, and radius 2
  // for shape 3, the one GetShapeName calls "Radius". With another shape the radius is left alone
  // here.
  if (v < 3100) {
    m_bAliased = 1;
    if (m_nShape == 3) m_nCornerRadius = 2;
  }
  // Has to follow the reading of the radius, which would otherwise overwrite the repaired value.
  FixLegacyCornerRadius(doc);
  if (Admits(v, 3700)) {
    ar >> m_strExtraG >> m_strObjectName >> m_bScriptChild >> m_strExtraC >> m_strExtraD;
    ar.ReadInts(m_nOptionJ, m_nOptionK, m_nTouchIndex, m_nOptionL);
    // In records below 4020 a stored 0 is taken as 1. From 4020 on a 0 is kept as it is.
    if (v < 4020 && m_nOptionL == 0) m_nOptionL = 1;
  }
  if (Admits(v, 3800)) ar.ReadInts(m_nCurrentHighlightedInactiveKey, m_nCurrentHighlightedActiveKey, m_bHighlighted);
  if (Admits(v, 3802)) {
    ar.ReadInts(m_nIndexAndEditType, m_nOptionM, m_nOptionF, m_nOptionN);
    ar >> m_strExtraA >> m_strExtraF;
  }
  if (Admits(v, 4000)) SerializeGroups(ar);
  if (Admits(v, 4200)) ar >> m_nOptionO >> m_strExtraE;
  if (Admits(v, 4203)) ar >> m_nAnchorFlags;
}

// Applies to records up to and including 3117. A 3117 record with radius 8 keeps it on "VELKOR"
// but gets 2 on a panel type that is not listed, whatever its shape. Without a document the panel
// type is unknown, and the radius stays.
void CDrawObj::FixLegacyCornerRadius(const CPrjDoc* document) {
  if (m_nFileVersion > 3117 || !document) return;
  if (!KeepsCornerRadius(document->GetPanelType(), false)) m_nCornerRadius = 2;
}

// The counterpart of FixLegacyCornerRadius that needs no document: the panel name comes from the
// application object, and "ZLT-500C" keeps its radius too. While no panel is current, nothing is
// changed.
void CDrawObj::RepairLegacyCornerRadius() {
  if (m_nFileVersion > 3117) return;
  CString model;
  if (!GetQuorvelApp().GetCurrentPanelModel(model)) return;
  if (!KeepsCornerRadius(model, true)) m_nCornerRadius = 2;
}

// ---- Tagged form ----------------------------------------------------------------

int CDrawObj::GetTaggedFieldCount() {
  // Not a pure query: it sets m_nFileVersion to the version about to be written, and
  // SerializeTaggedFields then stores that member. Calling it on a loaded object loses the version
  // that was read.
  m_nFileVersion = qv::model::WrittenVersion();
  const int v = m_nFileVersion;
  // Tested from the highest bound down, since a version that meets one bound meets all lower ones.
  // Version 3050 fails 3711 and 3100, meets 3002 and gives 12; anything below 2400 gives 0.
  if (v >= 3711) return 21;
  if (v >= 3100) return 15;
  if (v >= 3002) return 12;
  if (v >= 2502) return 11;
  if (v >= 2400) return 10;
  return 0;
}

void CDrawObj::SerializeTaggedFormat(CArchive& ar) {
  try {
    SerializeTaggedFields(ar);
  } catch (const CException&) {
    qv::model::ReportRecordFailure(CString());
    throw;
  }
}

void CDrawObj::SerializeTaggedFields(CArchive& ar) {
  if (ar.IsStoring()) {
    TaggedLevelWriter out(ar, GetTaggedFieldCount());
    // The chain stops at the first call that answers false, and the fields after it are not
    // written. Their order is thus part of the form and must match the order of the reads below.
    out.Version(m_nFileVersion) && out.Long(m_bDefaultEffect) && out.String(m_strThemeStyle) &&
        out.Long(m_nRuntime1) && out.Long(m_nOptionD) && out.Long(m_bSyncStates) && out.Int(m_nShape) &&
        out.Int(m_nStyle) && out.String(m_strDescription) && out.Int(m_nSimulationMode) && out.Long(m_nRuntime2) &&
        out.Long(m_nOptionI) && out.Long(m_bAliased) && out.Int(m_nCornerRadius) && out.Int(m_nAnchorFlags) &&
        out.Int(m_nOptionM) && out.Long(m_nOptionF) && out.Long(m_nOptionN) && out.String(m_strExtraA) &&
        out.String(m_strExtraF);
    return;
  }
  TaggedLevelReader in(ar);
  // A read that answers false ends loading without an exception. The fields after it keep their
  // values, and none of the steps below is carried out.
  if (!in.Int(m_nFileVersion) || !in.Int(m_bDefaultEffect) || !in.String(m_strThemeStyle) || !in.Int(m_nRuntime1) ||
      !in.Int(m_nOptionD) || !in.Int(m_bSyncStates) || !in.Int(m_nShape) || !in.Int(m_nStyle) ||
      !in.String(m_strDescription) || !in.Int(m_nSimulationMode) || !in.Int(m_nRuntime2) || !in.Int(m_nOptionI) ||
      !in.Int(m_bAliased) || !in.Int(m_nCornerRadius))
    return;
  if (m_nFileVersion < 3100) {
    m_bAliased = 1;
    if (m_nShape == 3) m_nCornerRadius = 2;
  }
  // Relies on the version and the radius read above, so it cannot move in front of them.
  RepairLegacyCornerRadius();
  if (!in.Int(m_nAnchorFlags) || !in.Int(m_nOptionM) || !in.Int(m_nOptionF) || !in.Int(m_nOptionN) ||
      !in.String(m_strExtraA) || !in.String(m_strExtraF))
    return;
  in.SkipSurplus();
  // m_bShowsActive is not a tagged field of its own; it follows m_nOptionD, and only when all
  // reads above succeeded.
  m_bShowsActive = m_nOptionD;
}

// ---- States ----------------------------------------------------------------------

namespace {
// Key -1 stands for the object's current state and is answered from the pointer, without a look at
// the list. Any other key needs the list, and a missing list gives null.
CDrawObjPropState* FindKey(CDrawObjPropStateList* list, CDrawObjPropState* current, int key) {
  if (key == -1) return current;
  return list ? list->FindState(key) : nullptr;
}

// The state of exactly that key (FindState answers the head for key 0).
CDrawObjPropState* FindExactKey(CDrawObjPropStateList* list, int key) {
  if (!list) return nullptr;
  // FindState cannot be used to test whether a key exists. In a list with the keys 3 and 5 it
  // answers key 0 with the state of key 3, while this walk answers null.
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (s->GetMode() == key) return s;
  }
  return nullptr;
}
}  // namespace

CDrawObjPropState* CDrawObj::GetInactivePropState(int key) {
  return FindKey(m_pInactiveStates.get(), m_pCurrentInactiveState, key);
}
CDrawObjPropState* CDrawObj::GetActivePropState(int key) {
  return FindKey(m_pActiveStates.get(), m_pCurrentActiveState, key);
}
CDrawObjPropState* CDrawObj::GetHighlightedInactivePropState(int key) {
  return FindKey(m_pHighlightedInactiveStates.get(), m_pCurrentHighlightedInactiveState, key);
}
CDrawObjPropState* CDrawObj::GetHighlightedActivePropState(int key) {
  return FindKey(m_pHighlightedActiveStates.get(), m_pCurrentHighlightedActiveState, key);
}

// Every state of the list is compared with all four current pointers, whichever list is passed, so
// a pointer that leads into an unexpected list is cleared too. It must run while the list still
// exists.
void CDrawObj::ForgetCurrentStates(const CDrawObjPropStateList* list) {
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    const CObject* s = list->GetNext(pos);
    if (s == m_pCurrentInactiveState) m_pCurrentInactiveState = nullptr;
    if (s == m_pCurrentActiveState) m_pCurrentActiveState = nullptr;
    if (s == m_pCurrentHighlightedInactiveState) m_pCurrentHighlightedInactiveState = nullptr;
    if (s == m_pCurrentHighlightedActiveState) m_pCurrentHighlightedActiveState = nullptr;
  }
}

// The assignment destroys the old list, so the current pointers have to be cleared before it.
// Afterwards there is no current inactive state until one is selected, although
// m_nCurrentInactiveKey keeps its old value. The other three setters follow the same order.
void CDrawObj::SetInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pInactiveStates.get());
  m_pInactiveStates = std::move(list);
}
void CDrawObj::SetActiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pActiveStates.get());
  m_pActiveStates = std::move(list);
}
void CDrawObj::SetHighlightedInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pHighlightedInactiveStates.get());
  m_pHighlightedInactiveStates = std::move(list);
}
void CDrawObj::SetHighlightedActiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pHighlightedActiveStates.get());
  m_pHighlightedActiveStates = std::move(list);
}

// The key is remembered even when there is no list to search. The pointer is then null, and so is
// the answer of GetInactivePropState(-1). Key 0 selects the head of the list. The pointer must be
// refreshed through this method after the list has been replaced.
void CDrawObj::SelectInactiveState(int key) {
  m_nCurrentInactiveKey = key;
  m_pCurrentInactiveState = m_pInactiveStates ? m_pInactiveStates->FindState(key) : nullptr;
}

void CDrawObj::SelectActiveState(int key) {
  m_nCurrentActiveKey = key;
  m_pCurrentActiveState = m_pActiveStates ? m_pActiveStates->FindState(key) : nullptr;
}

namespace {
// Removes and deletes one state of a list; the object's current pointers
// into the list are cleared first.
BOOL RemoveKey(CDrawObj& obj, CDrawObjPropStateList* list, int key) {
  // An exact match is needed: asked to remove key 0 from a list that has no such state, FindState
  // would hand over the head, and the wrong state would be deleted. When the key is missing,
  // neither the list nor the current pointers change.
  CDrawObjPropState* state = FindExactKey(list, key);
  if (!state) return FALSE;
  CDrawObjPropState** currents[] = {&obj.m_pCurrentInactiveState, &obj.m_pCurrentActiveState,
                                    &obj.m_pCurrentHighlightedInactiveState, &obj.m_pCurrentHighlightedActiveState};
  for (CDrawObjPropState** c : currents)
    if (*c == state) *c = nullptr;
  list->RemoveAt(list->Find(state));
  delete state;
  return TRUE;
}

// Removes every state whose key is not 0 and returns how many went. After each removal the walk
// starts again at the head, so no position taken before a removal is used after it. With the keys
// 0, 3, 5 the first pass removes 3, the second 5, the third finds nothing, and the result is 2.
int RemoveExtraKeys(CDrawObj& obj, CDrawObjPropStateList* list) {
  int removed = 0;
  if (!list) return 0;
  bool again = true;
  while (again) {
    again = false;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      if (s->GetMode() != 0) {
        RemoveKey(obj, list, s->GetMode());
        ++removed;
        again = true;
        break;
      }
    }
  }
  return removed;
}
}  // namespace

// Checks and counts, but creates no state. TRUE means the key was free and the count has already
// gone up, so the state still has to be put into the list for count and list to agree. FALSE means
// the key exists and nothing changed. Without a list every key counts as free.
BOOL CDrawObj::AddPropState(int key) {
  if (FindExactKey(m_pInactiveStates.get(), key)) return FALSE;
  ++m_nInactiveStateCount;
  return TRUE;
}

// The count drops only when a state was really deleted, so an unknown key leaves list and count
// alone.
BOOL CDrawObj::RemovePropState(int key) {
  if (!RemoveKey(*this, m_pInactiveStates.get(), key)) return FALSE;
  --m_nInactiveStateCount;
  return TRUE;
}

// The number removed comes off the count: with the keys 0, 3, 5 and a count of 3, the count
// becomes 1. The answer is TRUE even when there was nothing to remove.
BOOL CDrawObj::RemoveExtraPropStates() {
  m_nInactiveStateCount -= RemoveExtraKeys(*this, m_pInactiveStates.get());
  return TRUE;
}

// The three methods from here do for the active list and m_nActiveStateCount what the ones above
// do for the inactive list. Here too the new state is only counted, not made.
BOOL CDrawObj::AddSecondPropState(int key) {
  if (FindExactKey(m_pActiveStates.get(), key)) return FALSE;
  ++m_nActiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemoveSecondPropState(int key) {
  if (!RemoveKey(*this, m_pActiveStates.get(), key)) return FALSE;
  --m_nActiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemoveExtraSecondPropStates() {
  m_nActiveStateCount -= RemoveExtraKeys(*this, m_pActiveStates.get());
  return TRUE;
}

// Purely a question: unlike AddPropState it counts nothing, and it answers FALSE when the object
// has no highlighted list at all.
BOOL CDrawObj::CanAddHighlightedInactiveState(int key) {
  return (m_pHighlightedInactiveStates && !FindExactKey(m_pHighlightedInactiveStates.get(), key)) ? TRUE : FALSE;
}
BOOL CDrawObj::RemoveHighlightedInactiveState(int key) {
  return RemoveKey(*this, m_pHighlightedInactiveStates.get(), key);
}
// FALSE means the list is missing or empty. A list with nothing but its key 0 state gives TRUE
// although no state is removed.
BOOL CDrawObj::RemoveHighlightedInactiveStates() {
  if (!m_pHighlightedInactiveStates || m_pHighlightedInactiveStates->IsEmpty()) return FALSE;
  RemoveExtraKeys(*this, m_pHighlightedInactiveStates.get());
  return TRUE;
}
BOOL CDrawObj::CanAddHighlightedActiveState(int key) {
  return (m_pHighlightedActiveStates && !FindExactKey(m_pHighlightedActiveStates.get(), key)) ? TRUE : FALSE;
}
BOOL CDrawObj::RemoveHighlightedActiveState(int key) { return RemoveKey(*this, m_pHighlightedActiveStates.get(), key); }
BOOL CDrawObj::RemoveHighlightedActiveStates() {
  if (!m_pHighlightedActiveStates || m_pHighlightedActiveStates->IsEmpty()) return FALSE;
  RemoveExtraKeys(*this, m_pHighlightedActiveStates.get());
  return TRUE;
}

// ---- Page binding ------------------------------------------------------------------

void CDrawObj::SetPageItem(CPrjItem* pageItem) {
  // A null page item takes the object off its page and leaves page size and version as they were.
  // Otherwise the project's file version replaces the object's own; that is the version
  // RepairLegacyCornerRadius later compares with 3117, so binding before or after that repair can
  // change its result.
  m_pPageItem = pageItem;
  if (!pageItem) return;
  const CSize size = pageItem->GetPageSize();
  SetPageSize(size.cx, size.cy);
  if (CPrjDoc* doc = pageItem->GetDocument()) m_nFileVersion = doc->GetFileVersion();
}

// Null for an object on no page and for a page without a document, so callers have to be ready for
// null.
CPrjDoc* CDrawObj::GetDocument() const { return m_pPageItem ? m_pPageItem->GetDocument() : nullptr; }

// ---- Simple members ----------------------------------------------------------------

void CDrawObj::MoveToRect(const CRect& rect) { m_position = rect; }
void CDrawObj::CheckSizeAgainstPage() {}
BOOL CDrawObj::GetShowsActive() const { return m_bShowsActive; }

// Switches the object back to its inactive look when its kind has no active state on the panel; it
// never switches the active look on. The answer tells whether the kind has an active state, not
// whether anything was changed.
BOOL CDrawObj::ValidateShowsActive() {
  const BOOL hasActive = HasActiveState();
  if (!hasActive && m_bShowsActive) m_bShowsActive = 0;
  return hasActive;
}

BOOL CDrawObj::AssignJoinByClick(int, int, int*) { return FALSE; }
void CDrawObj::SetJoinForKind(int, int) {}
int CDrawObj::GetJoinForKind(int) const { return -1; }

// Works on a copy. Each pair of carriage return and line feed becomes one blank, so "a\r\nb" gives
// "a b"; a line feed standing alone is kept.
CString CDrawObj::FlattenLineBreaks(const CString& text) const {
  CString result(text);
  result.Replace("\r\n", " ");
  return result;
}

void CDrawObj::SetOptionFlagH(int value) { m_nOptionFlagH = value; }
void CDrawObj::BindStateImages(CResourceItem*, const int*, int, const int*, int, CObject*, int) {}
void CDrawObj::OnPropertyChanged(int) {}
void CDrawObj::SetTransientValue(int value) { m_nTransientValue = value; }
int CDrawObj::GetTransientValue() const { return m_nTransientValue; }
void CDrawObj::AddNameProperty(CProperty*) {}
int CDrawObj::ReservedQuery19() const { return 0; }
void CDrawObj::ReservedSlot20(const CString&) {}
int CDrawObj::ReservedQuery21() const { return 0; }

CDrawObj* CDrawObj::ResetSimulationMode() {
  m_nSimulationMode = 255;
  return this;
}

int CDrawObj::ReservedSlot26(int, int) { return 0; }
int CDrawObj::ReservedSlot27(int, int) { return 0; }
int CDrawObj::ReservedSlot31(int, int) { return 0; }
int CDrawObj::ReservedSlot32(int, int) { return 0; }
void CDrawObj::AddJoinTags(CPanelPageConversion*, int, int) {}
void CDrawObj::AddJoinTag(CPanelPageConversion*, int, const CRect&, int) {}
void CDrawObj::SetImageCompression(CResourceItem*, BOOL) {}
CString CDrawObj::ExportJoinList() { return CString(); }
int CDrawObj::ReservedQuery37() const { return 0; }
int CDrawObj::ReservedSlot41(int, int) { return 0; }
int CDrawObj::ReservedSlot42(int, int) { return 0; }
int CDrawObj::ReservedSlot46(int, int) { return 0; }
int CDrawObj::ReservedSlot47(int, int) { return 0; }
BOOL CDrawObj::IsHighlighted() const { return m_bHighlighted; }
int CDrawObj::GetObjectValue49() const { return 0; }
void CDrawObj::SetObjectValue50(int) {}
int CDrawObj::GetObjectValue51() const { return 0; }
void CDrawObj::SetObjectValue52(int) {}
int CDrawObj::GetObjectValue53() const { return 0; }
void CDrawObj::SetObjectValue54(int) {}
int CDrawObj::GetObjectValue55() const { return 0; }
void CDrawObj::SetObjectValue56(int) {}
int CDrawObj::GetObjectValue57() const { return 0; }
void CDrawObj::SetObjectValue58(int) {}
int CDrawObj::GetObjectValue59() const { return 0; }
void CDrawObj::SetObjectValue60(int) {}
int CDrawObj::GetObjectValue61() const { return 0; }
void CDrawObj::SetObjectValue62(int) {}
int CDrawObj::ObjectQuery63(int) { return 0; }
int CDrawObj::ObjectQuery64(int) { return 0; }
int CDrawObj::ObjectQuery65(int) { return 0; }
int CDrawObj::GetObjectValue66() const { return 0; }
void CDrawObj::SetObjectText67(const CString&) {}
CString CDrawObj::GetNavigationName() const { return CString(); }
CString CDrawObj::GetObjectText69() const { return CString(); }
void CDrawObj::SetObjectText70(const CString&) {}
CString CDrawObj::GetObjectText71() const { return CString(); }
void CDrawObj::SetObjectText72(const CString&) {}
CString CDrawObj::GetObjectText73() const { return CString(); }
void CDrawObj::SetObjectText74(const CString&) {}
CString CDrawObj::GetObjectText75() const { return CString(); }
void CDrawObj::SetObjectText76(const CString&) {}
int CDrawObj::GetNavigationValue77() const { return 0; }
void CDrawObj::SetNavigationValue78(int) {}
int CDrawObj::GetNavigationValue79() const { return 0; }
void CDrawObj::SetNavigationValue80(int) {}
int CDrawObj::GetNavigationValue81() const { return 0; }
void CDrawObj::SetNavigationValue82(int) {}
int CDrawObj::GetNavigationValue83() const { return 0; }
void CDrawObj::SetNavigationValue84(int) {}
CString CDrawObj::GetObjectText85() const { return CString(); }
void CDrawObj::SetObjectText86(const CString&) {}
CString CDrawObj::GetObjectText87() const { return CString(); }
void CDrawObj::SetObjectText88(const CString&) {}
CString CDrawObj::GetObjectText89() const { return CString(); }
void CDrawObj::SetObjectText90(const CString&) {}
CString CDrawObj::GetObjectText91() const { return CString(); }
void CDrawObj::SetObjectText92(const CString&) {}
int CDrawObj::GetNavigationValue93() const { return 0; }
void CDrawObj::SetNavigationValue94(int) {}
int CDrawObj::GetNavigationValue95() const { return 0; }
void CDrawObj::SetNavigationValue96(int) {}
int CDrawObj::GetNavigationValue97() const { return 0; }
void CDrawObj::SetNavigationValue98(int) {}
int CDrawObj::GetNavigationValue99() const { return 0; }
void CDrawObj::SetNavigationValue100(int) {}
int CDrawObj::GetNavigationValue101() const { return 0; }
void CDrawObj::SetDefaultFocus(BOOL) {}
int CDrawObj::GetNavigationValue103() const { return 0; }
void CDrawObj::SetNavigationValue104(int) {}
int CDrawObj::SetNavigationName(const CString&) { return 0; }
BOOL CDrawObj::CanDeleteState(int) { return TRUE; }
void CDrawObj::ReservedSlot107() {}
void CDrawObj::ReservedSlot108() {}
void CDrawObj::ReservedSlot109(const CString&, const CString&) {}
void CDrawObj::ReservedSlot110(const CString&) {}
void CDrawObj::ReservedSlot111(int, int, int, int, int) {}
CString CDrawObj::GetObjectName() const { return m_strObjectName; }
void CDrawObj::SetObjectName(const CString& name) { m_strObjectName = name; }
int CDrawObj::ReservedSlot114(int, int, int) { return 1; }
void CDrawObj::SetObjectValue115(int) {}
int CDrawObj::GetObjectValue116() const { return 0; }
void CDrawObj::SetObjectValue117(int) {}
int CDrawObj::GetObjectValue118() const { return 0; }
void CDrawObj::SetObjectValue119(int) {}
int CDrawObj::GetOptionValueJ() const { return m_nOptionJ; }
void CDrawObj::SetOptionValueJ(int value) { m_nOptionJ = value; }
int CDrawObj::GetOptionValueK() const { return m_nOptionK; }
void CDrawObj::SetOptionValueK(int value) { m_nOptionK = value; }
void CDrawObj::ShowObjectProperties(CDrawView*) {}
void CDrawObj::SetDefaultProperties() {}
void CDrawObj::OffsetJoinsForPaste() {}
void CDrawObj::ReservedSlot127(int) {}
void CDrawObj::CreateDefaultStates() {}
int CDrawObj::GetHandleCount() { return 8; }
CPoint CDrawObj::GetHandle(int) { return m_position.TopLeft(); }
int CDrawObj::GetHandleCursor(int) { return 0; }
int CDrawObj::GetMainJoin() const { return m_mainJoin.GetNumber(); }
void CDrawObj::SetMainJoin(int number) { m_mainJoin.SetNumber(number); }
void CDrawObj::SetShape(int shape) { m_nShape = shape; }
int CDrawObj::GetShape() const { return m_nShape; }
void CDrawObj::SetStyle(int style) { m_nStyle = style; }
int CDrawObj::GetStyle() const { return m_nStyle; }
CString CDrawObj::GetDescription() const { return m_strDescription; }
void CDrawObj::SetDescription(const CString& text) { m_strDescription = text; }
void CDrawObj::ReservedSlot140() {}
void CDrawObj::ReservedSlot141(int, int) {}
void CDrawObj::RefreshStateImages(CPrjDoc*, int) {}
void CDrawObj::RefreshStateImagesAndNotify(CPrjDoc*, int, int) {}
BOOL CDrawObj::HasText() const { return FALSE; }
BOOL CDrawObj::ShowsSelectionOutline() const { return TRUE; }
void CDrawObj::Draw(CDC*, int, int, int, int) {}
void CDrawObj::DrawTracker(CDC*, int) {}
void CDrawObj::MoveTo(const CRect& rect, CDrawView*) { m_position = rect; }
void CDrawObj::MoveHandleTo(int, CPoint, CDrawView*) {}
void CDrawObj::OffsetPosition(int dx, int dy) { m_position.OffsetRect(dx, dy); }
int CDrawObj::ReservedSlot151(int) { return 0; }
int CDrawObj::ReservedQuery152() const { return 0; }
int CDrawObj::HitTest(int, int, CDrawView*, BOOL) { return 0; }
BOOL CDrawObj::Intersects(const CRect&) { return FALSE; }
BOOL CDrawObj::HitTestPagePosition(int, int) { return FALSE; }
int CDrawObj::ShowPropertiesDialog(HWND) { return 0; }
CDrawObj* CDrawObj::Clone(CPrjItem*, BOOL, BOOL) { return nullptr; }
void CDrawObj::CopyPropertiesTo(CDrawObj*) {}
void CDrawObj::ReservedSlot159(int) {}
int CDrawObj::GetClassID() const { return 0; }
// Protection is asked first, so a protected object refuses for every key without CanDeleteState
// being called. The second parameter has no influence here.
BOOL CDrawObj::CanDelete(int key, int) { return IsProtected() ? FALSE : CanDeleteState(key); }

CString CDrawObj::GetTypeName() const {
  // The string id is a base plus the class id, so class id 5 is looked up at kTypeNameBaseId + 5.
  // A new kind needs its name at that offset; an id without a string gives "Unknown".
  return qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString("Unknown"));
}

int CDrawObj::GetObjectKindCode() const { return -1; }
int CDrawObj::ReservedSlot167(int) { return 0; }
void CDrawObj::ShowThemePropertiesDialog(int value) { m_nThemeDialogValue = value; }
void CDrawObj::CopyStatesFrom(CDrawObj*, int, int) {}
void CDrawObj::DetachThemeStyle(CDrawObj*, int, int) {}
void CDrawObj::ApplyThemeStyles() {}
void CDrawObj::SetOptionValueD(int value) { m_nOptionD = value; }
int CDrawObj::GetOptionValueD() const { return m_nOptionD; }
void CDrawObj::GetImageNames(CStringArray&) {}
void CDrawObj::ConvertImagesToJpeg() {}
int CDrawObj::CountImageUses(const CString&) { return 0; }
void CDrawObj::ReservedSlot177() {}
BOOL CDrawObj::MatchDigitalJoin(int, BOOL, int, int) { return FALSE; }
BOOL CDrawObj::MatchAnalogJoin(int, BOOL, int, BOOL*, BOOL*, BOOL*, int) { return FALSE; }
BOOL CDrawObj::MatchSerialJoin(int, BOOL, int, int) { return FALSE; }
int CDrawObj::ReservedSlot181(int, int, int) { return 0; }
void CDrawObj::RemoveJoinAnimateCtrl(int) {}
void CDrawObj::AddJoinAnimateCtrl(int, int) {}
void CDrawObj::RemoveAllJoinAnimateCtrls() { DeleteOwnedObjects(m_pJoinAnimateCtrls); }
BOOL CDrawObj::GetDigitalJoins(CObList*, int) { return FALSE; }
BOOL CDrawObj::GetSerialJoins(CObList*, int) { return FALSE; }
BOOL CDrawObj::GetAnalogJoins(CObList*, int) { return FALSE; }
int CDrawObj::ReservedSlot188(int) { return 0; }
int CDrawObj::ReservedQuery189() const { return 0; }
int CDrawObj::ReservedQuery190() const { return 0; }
int CDrawObj::ReservedQuery191() const { return 0; }
int CDrawObj::SetCurrentTransparentColor(COLORREF) { return 0; }
int CDrawObj::ReservedQuery193() const { return 0; }
void CDrawObj::ReservedSlot194(int) {}
int CDrawObj::CompileForPanel(CPanelPageConversion*) { return -1; }
int CDrawObj::ReservedQuery196() const { return 0; }
int CDrawObj::CheckPanelSupport(int, int, int, const CString&, int, int, int, const CString&, int) { return 0; }
int CDrawObj::CheckTextStyleSupport(int style, int, BOOL, const char*, int, const CString&) { return style; }

// Value 1 and every value not listed share the name "Anti-Aliased". The way through
// GetTextStyleValue and back therefore holds only for 0 to 4: a value of 9 turns into
// "Anti-Aliased" and comes back as 1.
CString CDrawObj::GetTextStyleName(int value) {
  switch (value) {
    case 0:
      return CString("Aliased");
    case 2:
      return CString("Embossed");
    case 3:
      return CString("Raised");
    case 4:
      return CString("Shadow");
    default:
      return CString("Anti-Aliased");
  }
}

// Names must match exactly, including capitals. Any other text, "shadow" for instance, gives 0,
// the value of "Aliased", which is not the fallback that GetTextStyleName uses.
int CDrawObj::GetTextStyleValue(const CString& name) {
  if (name == "Anti-Aliased") return 1;
  if (name == "Embossed") return 2;
  if (name == "Raised") return 3;
  if (name == "Shadow") return 4;
  return 0;
}

int CDrawObj::CountChar(char character, const CString& text) {
  int n = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == character) ++n;
  return n;
}

// Here the two fallbacks agree: an unknown value is named "Rectangular", and GetShapeValue gives 0
// for that name as for any it does not know.
CString CDrawObj::GetShapeName(int value) {
  switch (value) {
    case 1:
      return CString("Elliptical");
    case 2:
      return CString("Obround");
    case 3:
      return CString("Radius");
    default:
      return CString("Rectangular");
  }
}

int CDrawObj::GetShapeValue(const CString& name) {
  if (name == "Elliptical") return 1;
  if (name == "Obround") return 2;
  if (name == "Radius") return 3;
  return 0;
}

int CDrawObj::CheckShapeSupport(int shape, const CString&, BOOL) { return shape; }
int CDrawObj::ReservedQuery205() const { return 0; }
int CDrawObj::ReservedQuery206() const { return 0; }
void CDrawObj::ReservedSlot207() {}
CSize CDrawObj::GetPageSize() const { return m_pageSize; }
void CDrawObj::SetPageSize(int cx, int cy) { m_pageSize = CSize(cx, cy); }
void CDrawObj::ReservedSlot210(int, int, int) {}
void CDrawObj::ReservedSlot211(int) {}
void CDrawObj::LoadImageResources(CObArray*, int*, CDrawObjPropState*) {}
void CDrawObj::RefreshTransparentColor(CDrawObjPropState*, int, int) {}
int CDrawObj::ReservedSlot214(int) { return 1; }
CDrawObj* CDrawObj::HitTestPoint(int, int) { return nullptr; }
CString CDrawObj::GetInfoText(CPrjItem*) { return CString(); }
void CDrawObj::AppendPageFlipInfo(CStringArray&, const CString&) {}
void CDrawObj::AppendDigitalJoinInfo(CStringArray&, const CString&, const int*) {}
void CDrawObj::GetJoinInfoText(CStringArray&, const CString&, const CString&, const int*) {}
void CDrawObj::AppendModeJoinInfo(CStringArray&, BOOL, const CString&, const int*) {}
void CDrawObj::GetFeedbackTypeText(CStringArray&, const CString&) {}
void CDrawObj::GetJoinOffsetText(CStringArray&) {}
int CDrawObj::GetDigitalJoinOffset() const { return 0; }
int CDrawObj::GetAnalogJoinOffset() const { return 0; }
int CDrawObj::GetSerialJoinOffset() const { return 0; }

int CDrawObj::GetHelpId() {
  const int id = GetClassID();
  // A help property named by the panel description goes before the fixed choice below; 0 means
  // there is none.
  if (const int property = pnlGetObjectsHelpID()) return pnlGetPropValue(id, property);
  switch (pnlGetPanelCode()) {
    case 1:
    case 2:
    case 5:
      return pnlGetPropValue(id, 81);
    case 3:
      return pnlGetPropValue(id, 82);
    case 4:
      return pnlGetPropValue(id, 83);
    case 8:
      // On code 8 class id 20 uses property 82, as on code 3, and all other kinds use 81, as on
      // codes 1, 2 and 5.
      return pnlGetPropValue(id, id == 20 ? 82 : 81);
    case 9:
    case 10:
    case 13:
      return pnlGetPropValue(id, 85);
    default:
      // Panel codes that are not listed, 12 among them, get this one id for every kind of object.
      return 1000;
  }
}

// ---- Panel capability queries --------------------------------------------------------

int CDrawObj::IsPropSupported(int propertyId, int value) {
  // The question itself passes -1 in place of an object id, so the kind it is about has to be set
  // beforehand. The id stays set after the call.
  pnlSetCurrectObjID(GetClassID());
  return pnlIsPropSupport(propertyId, value, -1, "");
}

namespace {
// The usual fallback: the panel's property table for this kind of object, in which any value but 0
// is a yes.
BOOL ObjectProperty(const CDrawObj& obj, int index) { return pnlGetPropValue(obj.GetClassID(), index) != 0; }
// Only 2 is a yes. Callers rule out -1 with Decides first, so that a property unknown to the panel
// leads to the fallback: 2 gives TRUE, 0 and 1 give FALSE, -1 never gets here.
BOOL Answer(int answer) { return answer == 2 ? TRUE : FALSE; }
}  // namespace

// The named models are refused before the panel is asked, so even a yes in the panel description
// does not count for them.
BOOL CDrawObj::SupportsAntiAliasing() {
  if (IsNamedHandheldModel()) return FALSE;
  const int a = pnlIsPropSupport(121, 0, -1, "");
  if (Decides(a)) return Answer(a);
  return IsRichPanelFamily();
}

BOOL CDrawObj::SupportsThemeStyles() { return ObjectProperty(*this, 11); }

// The order of the tests decides. Codes 1 and 2 refuse every kind, class id 39 included. On other
// codes 39 is always accepted, 17 is accepted when the navigation value is 1 or 2, and whatever is
// left goes by property 12.
BOOL CDrawObj::SupportsStateSync() {
  const int code = pnlGetPanelCode();
  if (code == 1 || code == 2) return FALSE;
  const int nav = pnlGetNavigation("");
  const int id = GetClassID();
  if ((nav == 1 || nav == 2) && id == 17) return TRUE;
  if (id == 39) return TRUE;
  return ObjectProperty(*this, 12);
}

// Only the answer 2 settles the question. Any other answer, a plain no included, goes on to
// property 1, so the panel description can add an active state but cannot take away one that the
// table grants.
BOOL CDrawObj::HasActiveState() {
  // Both questions name the object's type; every object read checks it.
  struct ActiveStateAnswer {
    BOOL has;
  };
  const int id = GetClassID();
  return qv::model::PanelAnswerScope::Remembered<ActiveStateAnswer>(id, 0, [&] {
           return ActiveStateAnswer{pnlIsPropSupport(4000, 0, id, "") == 2 ? TRUE : ObjectProperty(*this, 1)};
         }).has;
}

// The property asked depends on the look being shown, 4001 for active and 1001 for inactive, so
// the answer can change with m_bShowsActive. If the panel does not know it, modes exist only on
// codes 3 and 4, with panel logic off and property 2 set.
BOOL CDrawObj::HasModes() {
  const int a = IsPropSupported(m_bShowsActive ? 4001 : 1001, 0);
  if (Decides(a)) return Answer(a);
  const int code = pnlGetPanelCode();
  if ((code == 3 || code == 4) && !pnlLogicEnabled()) return ObjectProperty(*this, 2);
  return FALSE;
}

BOOL CDrawObj::SupportsShape() { return ObjectProperty(*this, 6); }

// On codes 3 and 4 every shape goes with every style. Elsewhere style 1 takes shape 0 only and
// style 3 takes 0 or 3, so style 3 with shape 2 is refused on code 1 and allowed on code 3. A
// style outside 0 to 3 allows no shape.
BOOL CDrawObj::IsShapeAllowed(int shape) {
  const int code = pnlGetPanelCode();
  if (code == 3 || code == 4) return TRUE;
  switch (m_nStyle) {
    case 0:
    case 2:
      return TRUE;
    case 1:
      return shape == 0;
    case 3:
      return shape == 0 || shape == 3;
    default:
      return FALSE;
  }
}

// Codes 3, 4 and 5 allow a radius for every kind, code 8 only for class ids 2 and 20. The property
// table is not asked.
BOOL CDrawObj::SupportsCornerRadius() {
  const int code = pnlGetPanelCode();
  if (code == 3 || code == 4 || code == 5) return TRUE;
  const int id = GetClassID();
  return (code == 8 && (id == 2 || id == 20)) ? TRUE : FALSE;
}

// Differs from IsShapeAllowed in judging a style passed in, not the object's own, and in requiring
// first that the kind supports shapes at all.
BOOL CDrawObj::IsStyleShapeAllowed(int style, int shape) {
  if (IsPropSupported(122, 2) == 1 || !ObjectProperty(*this, 6)) return FALSE;
  const int code = pnlGetPanelCode();
  if (code == 3 || code == 4) return TRUE;
  const int id = GetClassID();
  if (code == 8 && id != 13 && id != 15) return TRUE;
  // Past this point come only codes 1 and 2, or compiler type 12. Class id 13 on code 8 is refused
  // here unless the compiler type is 12; with it, style 3 and shape 1 are still refused below,
  // while style 3 and shape 3 pass.
  if (code != 1 && code != 2 && pnlGetCompilerType() != 12) return FALSE;
  if (style == 1) return shape == 0;
  if (style == 3) return shape == 0 || shape == 3;
  return TRUE;
}

BOOL CDrawObj::SupportsStyle() { return ObjectProperty(*this, 5); }

// The exclusion of class ids 13 and 15 on code 8 belongs to the fallback only. If the panel knows
// property 1002, its answer stands for these kinds as well.
BOOL CDrawObj::SupportsStateStyle() {
  const int a = IsPropSupported(1002, 2);
  if (Decides(a)) return Answer(a);
  const int code = pnlGetPanelCode();
  const int id = GetClassID();
  if (code == 8 && (id == 13 || id == 15)) return FALSE;
  if (code == 3 || code == 4 || code == 5 || code == 8) return ObjectProperty(*this, 21);
  return FALSE;
}

// Falls back on the same table property, 21, as SupportsStateStyle, but without the exception for
// class ids 13 and 15.
BOOL CDrawObj::AllowsStateStyleOnRichPanel() {
  const int a = IsPropSupported(1010, 0);
  if (Decides(a)) return Answer(a);
  return (IsRichPanelFamily() && ObjectProperty(*this, 21)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsFrame() {
  const int a = IsPropSupported(1077, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 22);
}

// SupportsFrame reads the same property 22, so a kind can have a frame and yet no frame style:
// outside the rich panel family, or as class id 13 on code 8.
BOOL CDrawObj::SupportsFrameStyle() {
  const int a = IsPropSupported(1072, 1);
  if (Decides(a)) return Answer(a);
  if ((GetClassID() == 13 && pnlGetPanelCode() == 8) || !IsRichPanelFamily()) return FALSE;
  return ObjectProperty(*this, 22);
}

BOOL CDrawObj::SupportsFaceColor() {
  const int a = IsPropSupported(1012, 5);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 23);
}

// No panel question is asked here. Codes 1, 2, 5 and 8 refuse whatever the table says.
BOOL CDrawObj::SupportsTransparentFace() {
  const int code = pnlGetPanelCode();
  if (code == 1 || code == 2 || code == 5 || code == 8) return FALSE;
  return ObjectProperty(*this, 27);
}

BOOL CDrawObj::SupportsFrameColor() {
  const int a = IsPropSupported(1042, 4);
  if (Decides(a)) return Answer(a);
  const int id = GetClassID();
  if (pnlGetPanelCode() == 8 && (id == 13 || id == 15)) return FALSE;
  return ObjectProperty(*this, 24);
}

BOOL CDrawObj::SupportsTextColor() {
  const int a = IsPropSupported(1414, 3);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 25);
}

BOOL CDrawObj::SupportsBackgroundColor() {
  // The panel is asked as for the other colours, but its panel code alone decides.
  IsPropSupported(1120, 3);
  const int code = pnlGetPanelCode();
  const int id = GetClassID();
  // On code 8 the table is not consulted, and two class ids alone qualify. Codes 5 and 2 go by
  // property 26, and every other code refuses.
  if (code == 8) return (id == 20 || id == 2) ? TRUE : FALSE;
  if (code == 5 || code == 2) return ObjectProperty(*this, 26);
  return FALSE;
}

BOOL CDrawObj::SupportsText() { return TRUE; }

BOOL CDrawObj::SupportsTextEntry() {
  const int a = IsPropSupported(1401, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 61);
}

BOOL CDrawObj::SupportsFontAttributes() { return ObjectProperty(*this, 63); }

BOOL CDrawObj::SupportsIndirectText() {
  // Both refusals stand before the panel question, so a yes from the panel cannot override them.
  if (m_bDefaultEffect || pnlLogicEnabled()) return FALSE;
  const int a = IsPropSupported(1701, 0);
  if (Decides(a)) return Answer(a);
  // Starts zeroed, so it is a terminated string even if nothing gets written into it. The size
  // passed below must stay equal to the size of the array.
  char name[64] = {};
  pnlGetCurrentPanelType(name, 64);
  return (pnlGetFeedbackTypeForPanel(name) != 1 && ObjectProperty(*this, 65)) ? TRUE : FALSE;
}

// In the fallback either the panel code or the compiler type is enough: code 5 with compiler type
// 12 passes, code 5 with type 1 does not. Property 66 is needed in both cases.
BOOL CDrawObj::SupportsScrollingText() {
  if (m_bDefaultEffect || pnlLogicEnabled()) return FALSE;
  const int a = IsPropSupported(1800, 0);
  if (Decides(a)) return Answer(a);
  const int code = pnlGetPanelCode();
  const int compiler = pnlGetCompilerType();
  return ((code == 3 || code == 4 || compiler == 12 || compiler == 13) && ObjectProperty(*this, 66)) ? TRUE : FALSE;
}

// In the fallback, code 1 leaves the style to class ids 5 and 2, and compiler type 12 refuses it
// to every kind before the table is read.
BOOL CDrawObj::SupportsTextStyle() {
  const int a = IsPropSupported(1466, 0);
  if (Decides(a)) return Answer(a);
  const int id = GetClassID();
  if (pnlGetPanelCode() == 1 && id != 5 && id != 2) return FALSE;
  if (pnlGetCompilerType() == 12) return FALSE;
  return ObjectProperty(*this, 64);
}

BOOL CDrawObj::SupportsTextStyleDialog() {
  const int a = IsPropSupported(1460, 2);
  if (Decides(a)) return Answer(a);
  return (IsPanelSliderSupported() && ObjectProperty(*this, 67)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsTextAlignment() {
  const int a = pnlIsPropSupport(1454, 2, -1, "");
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 62);
}

int CDrawObj::ReservedQuery254() { return 1; }
BOOL CDrawObj::HasPageFlip() { return ObjectProperty(*this, 10); }
BOOL CDrawObj::HasDigitalJoin() { return ObjectProperty(*this, 7); }

// Codes 5 and 8 have neither analog nor serial joins here, even for kinds whose table entry says
// yes.
BOOL CDrawObj::HasAnalogJoin() {
  const int code = pnlGetPanelCode();
  if (code == 5 || code == 8) return FALSE;
  return ObjectProperty(*this, 8);
}

// Property 65 is also the fallback of SupportsIndirectText, so a change to that table entry moves
// both answers.
BOOL CDrawObj::HasSerialJoin() {
  const int code = pnlGetPanelCode();
  if (code == 5 || code == 8) return FALSE;
  return ObjectProperty(*this, 65);
}

// There is no fallback on the table: if the panel does not know property 1804, the answer is
// FALSE.
BOOL CDrawObj::HasScrollingTextJoin() {
  const int a = IsPropSupported(1804, 0);
  if (Decides(a)) return Answer(a);
  return FALSE;
}

// Asks property 1001, as HasModes does for the inactive look, but falls back differently: codes 1,
// 5 and 8 refuse, and the rest go by property 9. The two can thus disagree on a panel that does
// not know 1001.
BOOL CDrawObj::HasStateJoin() {
  const int a = IsPropSupported(1001, 0);
  if (Decides(a)) return Answer(a);
  const int code = pnlGetPanelCode();
  if (code == 1 || code == 5 || code == 8) return FALSE;
  return ObjectProperty(*this, 9);
}

int CDrawObj::ReservedQuery261() { return 0; }

BOOL CDrawObj::SupportsGraphics() {
  const int a = IsPropSupported(1600, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 41);
}

BOOL CDrawObj::SupportsGraphicAlignment() {
  const int a = IsPropSupported(1605, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 43);
}

BOOL CDrawObj::SupportsGraphicTransparentColor() { return ObjectProperty(*this, 44); }

BOOL CDrawObj::SupportsGraphicProperty1604() {
  const int a = IsPropSupported(1604, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 48);
}

// An object with m_bDefaultEffect set is refused before the panel is asked. The fallback grants
// the join on compiler type 12 only.
BOOL CDrawObj::HasCursorJoin() {
  if (m_bDefaultEffect) return FALSE;
  const int a = IsPropSupported(1448, 0);
  if (Decides(a)) return Answer(a);
  return (pnlGetCompilerType() == 12 && ObjectProperty(*this, 84)) ? TRUE : FALSE;
}

// Unlike SupportsScrollingText, this does not look at panel logic. In the fallback a horizontal
// scrolling value of 1 or 2 serves as well as compiler type 12, but property 66 has to be set
// either way.
BOOL CDrawObj::SupportsDigitalScrollingText() {
  if (m_bDefaultEffect) return FALSE;
  const int a = pnlIsPropSupport(1801, 2, -1, "");
  if (Decides(a)) return Answer(a);
  const int hori = pnlIsSupportHoriScrolling();
  return ((pnlGetCompilerType() == 12 || hori == 1 || hori == 2) && ObjectProperty(*this, 66)) ? TRUE : FALSE;
}

// Concerns class id 19 alone. Compiler type 12 is enough on either side, the project's panel type
// or the current panel, so an object on no page is judged by the current panel only.
BOOL CDrawObj::ImageHasStates() {
  if (GetClassID() != 19) return FALSE;
  if (const CPrjDoc* doc = GetDocument()) {
    if (pnlGetCompilerTypeForPanel(doc->GetPanelType()) == 12) return TRUE;
  }
  return pnlGetCompilerType() == 12 ? TRUE : FALSE;
}

// One yes among the five properties is enough. A property the panel does not know counts as a no
// here, and the table is not asked.
BOOL CDrawObj::SupportsTransparentColor() {
  for (int property : {1024, 1025, 1026, 1028, 1031})
    if (pnlIsPropSupport(property, 0, -1, "") == 2) return TRUE;
  return FALSE;
}

int CDrawObj::ReservedQuery270() { return 0; }
BOOL CDrawObj::IsProtected() const { return FALSE; }
void CDrawObj::FitStateImage(int, int) {}
void CDrawObj::ReservedSlot273(int, int) {}
void CDrawObj::NormalizeNewRect() {}
void CDrawObj::ReservedSlot275(int, int) {}
void CDrawObj::ReservedSlot276(int, int, int, int, int, int, int) {}
BOOL CDrawObj::HasAnalogMainJoin() const { return FALSE; }
