// The drawing object's records: the legacy and current field lists and the
// tagged form.
#include "qvmodel/drawobj.h"

#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/pnl.h"

namespace {

using qv::model::Admits;
namespace since = qv::model::since;
using qv::model::AdmitsOutsideGap;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

// Whether projects of the panel type kept their corner radius when the
// radius table changed (build 3117): the device database's "keepsradius",
// 1 in every record form, 2 in the tagged form only.
bool KeepsCornerRadius(const CString& panelType, bool tagged) {
  // An empty type counts as not keeping the radius, and the device database is not asked.
  if (panelType.IsEmpty()) return false;
  const int keeps = pnlGetKeepsCornerRadius(panelType);
  return keeps == 1 || (tagged && keeps == 2);
}

// The face colour and flag of a state, or zeros when the object lacks it.
void WriteStateBrush(CArchive& ar, const CDrawObjPropState* state) {
  // The two zeros fill the places that ReadStateBrush reads as style and hatch. Leaving one out
  // would shift all that follows in the record.
  ar << 0 << static_cast<DWORD>(state ? state->GetFaceColor() : 0) << 0;
  // The cast matters: the conditional expression has type int, and without it four bytes would be
  // written where the reader takes two.
  ar << static_cast<WORD>(state ? state->GetFaceColorFlag() : 0);
}

void ReadStateBrush(CArchive& ar, CDrawObjPropState* state) {
  int style = 0;
  int hatch = 0;
  DWORD color = 0;
  WORD flag = 0;
  // All four values are read even when there is no state to take them, so that the archive stands
  // at the next field.
  ar >> style >> color >> hatch >> flag;
  if (state) {
    state->SetFaceColor(color);
    state->SetFaceColorFlag(flag);
  }
}

void WriteRect(CArchive& ar, const CRect& r) { ar << r.left << r.top << r.right << r.bottom; }
void ReadRect(CArchive& ar, CRect& r) {
  ar >> r.left >> r.top >> r.right >> r.bottom;
  // Coordinates from a record are bounded before other code computes with them.
  qv::model::BoundGeometry(r);
}

}  // namespace

// ---- Legacy field list -------------------------------------------------------

void CDrawObj::Serialize(CArchive& ar) {
  try {
    SerializeLegacyFields(ar);
  } catch (const CException& e) {
    // ValidateShowsActive runs on the failure path too, since m_bShowsActive may have been read
    // before the record broke off. The bare throw then passes the same exception on.
    ValidateShowsActive();
    qv::model::NoteRecordFailure(ar, e.GetErrorMessage());
    throw;
  }
  ValidateShowsActive();
}

// One method holds both directions. A field added to the writing half needs the same place and the
// same version gate in the reading half, or the fields after it are misread.
void CDrawObj::SerializeLegacyFields(CArchive& ar) {
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion(ar);
    ar << version;
    WriteRect(ar, m_position);
    ar << m_nLegacyOption << m_mainJoin.GetNumber() << m_mainJoin.GetName() << m_bShowsActive;
    // The active state comes before the inactive one, and the reader follows that order. Only the
    // states with key 0 are in this form.
    WriteStateBrush(ar, GetActivePropState(0));
    WriteStateBrush(ar, GetInactivePropState(0));
    ar << m_pageSize.cx << m_pageSize.cy << m_nLegacyOption2;
    if (Admits(version, since::kObjectEditType))
      ar << m_nIndexAndEditType << m_nOptionM << m_nOptionF << m_nOptionN << m_strExtraA << m_strExtraF;
    if (Admits(version, since::kObjectGroups)) SerializeGroups(ar);
    if (Admits(version, since::kLegacyObjectAnchors)) ar << m_nAnchorFlags;
    if (AdmitsOutsideGap(version, since::kObjectOptionP)) ar << m_nOptionP;
    return;
  }
  // The version comes first because the gates further down depend on it. It stays in the object as
  // m_nFileVersion.
  ar >> m_nFileVersion;
  const int v = m_nFileVersion;
  ReadRect(ar, m_position);
  int join = 0;
  CString name;
  ar >> m_nLegacyOption >> join >> name >> m_bShowsActive;
  SetMainJoin(join);
  m_mainJoin.SetName(name);
  // Keeps the value as it was read, before Serialize calls ValidateShowsActive.
  m_bSavedShowsActive = m_bShowsActive;
  ReadStateBrush(ar, GetActivePropState(0));
  ReadStateBrush(ar, GetInactivePropState(0));
  ar >> m_pageSize.cx >> m_pageSize.cy >> m_nLegacyOption2;
  m_pageSize.cx = qv::model::BoundGeometry(m_pageSize.cx);
  m_pageSize.cy = qv::model::BoundGeometry(m_pageSize.cy);
  if (Admits(v, since::kObjectEditType))
    ar >> m_nIndexAndEditType >> m_nOptionM >> m_nOptionF >> m_nOptionN >> m_strExtraA >> m_strExtraF;
  if (Admits(v, since::kObjectGroups)) SerializeGroups(ar);
  if (Admits(v, since::kLegacyObjectAnchors)) ar >> m_nAnchorFlags;
  if (AdmitsOutsideGap(v, since::kObjectOptionP)) ar >> m_nOptionP;
}

// The layout is the count, then all ids, then all names. The method asks the archive for its
// direction, so the callers' reading and writing halves use the same call.
void CDrawObj::SerializeGroups(CArchive& ar) {
  if (ar.IsStoring()) {
    const int n = static_cast<int>(m_groupIds.GetSize());
    ar << n;
    for (int i = 0; i < n; ++i) ar << m_groupIds[i];
    // The id count governs. With three ids and two names an empty third name is written, so the
    // reader finds as many names as ids.
    for (int i = 0; i < n; ++i) ar << (i < m_groupNames.GetSize() ? m_groupNames[i] : CString());
    return;
  }
  int n = 0;
  ar >> n;
  // A zero or negative count ends the read here, before it is used as a size.
  if (n <= 0) return;
  // Each group takes an id (4 bytes) and at least the length byte of its name.
  ar.CheckAvailable(static_cast<ULONGLONG>(n) * 5, "of group memberships");
  // Ids and names are read into local vectors first. If the archive fails halfway, the object's
  // two arrays are untouched and still match each other.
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
  // An archive without a document takes the project of the object's page.
  if (!ar.m_pDocument) ar.m_pDocument = dynamic_cast<CObject*>(GetDocument());
  try {
    SerializeCurrentFields(ar);
  } catch (const CException&) {
    ValidateShowsActive();
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
  ValidateShowsActive();
}

// Reading and writing mirror each other field by field, both gated by version: the archive's
// written version when storing, the record's own when loading.
void CDrawObj::SerializeCurrentFields(CArchive& ar) {
  if (ar.IsStoring()) {
    CObjectProject* doc = qv::model::ArchiveProject(ar);
    const int version = qv::model::WrittenVersion(ar);
    ar << version;
    WriteRect(ar, m_position);
    ar << m_nShape << m_nStyle << m_bShowsActive << m_bPanelDescribedJoin << m_mainJoin.GetNumber()
       << m_mainJoin.GetName() << m_bSyncStates << m_nInactiveModeJoin << m_nActiveModeJoin << m_nCurrentInactiveKey
       << m_nCurrentActiveKey << m_nInactiveStateCount << m_nActiveStateCount << m_strDescription;
    // Storing refreshes the member from the project. Without a project the path the object already
    // holds is written.
    if (doc) m_strProjectFilePath = doc->GetProjectFilePath();
    ar << m_strProjectFilePath;
    // The fields of 2306 to 3100 carry the same gates as on reading, so that
    // a record written under an older version reads back as written.
    if (Admits(version, since::kObjectOptions))
      ar << m_nOptionA << m_bLocked << m_nOptionB << m_nOptionC;
    else if (Admits(version, since::kObjectLock))
      ar << m_nOptionA << m_bLocked;
    if (Admits(version, since::kObjectThemeStyle)) ar << m_strThemeStyle << m_strExtraB;
    if (Admits(version, since::kObjectSimulationMode)) ar << m_nSimulationMode;
    if (Admits(version, since::kObjectAliasing))
      ar << m_nOptionI << m_bAliased << CornerRadiusIndexInRange(m_nCornerRadius);
    if (Admits(version, since::kObjectNames))
      ar << m_strExtraG << m_strObjectName << m_bScriptChild << m_strExtraC << m_strExtraD << m_nOptionJ << m_nOptionK
         << m_nTouchIndex << m_nOptionL;
    if (Admits(version, since::kObjectHighlight))
      ar << m_nCurrentHighlightedInactiveKey << m_nCurrentHighlightedActiveKey << m_bHighlighted;
    if (Admits(version, since::kObjectEditType))
      ar << m_nIndexAndEditType << m_nOptionM << m_nOptionF << m_nOptionN << m_strExtraA << m_strExtraF;
    if (Admits(version, since::kObjectGroups)) SerializeGroups(ar);
    if (Admits(version, since::kObjectOptionO)) ar << m_nOptionO << m_strExtraE;
    if (Admits(version, since::kObjectAnchors)) ar << m_nAnchorFlags;
    return;
  }
  // Runs of integer fields are read with ReadInts: the same bytes in the
  // same order as field by field.
  ar.ReadInts(m_nFileVersion, m_position.left, m_position.top, m_position.right, m_position.bottom, m_nShape, m_nStyle,
              m_bShowsActive, m_bPanelDescribedJoin);
  // Stands right after the block read, since the position arrives there as four plain integers
  // rather than through ReadRect.
  qv::model::BoundGeometry(m_position);
  const int v = m_nFileVersion;
  // The value from the record is set aside here; SerializeCurrentFormat calls ValidateShowsActive
  // after the whole record is read.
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
  if (Admits(v, since::kObjectOptions))
    ar.ReadInts(m_nOptionA, m_bLocked, m_nOptionB, m_nOptionC);
  else if (Admits(v, since::kObjectLock))
    ar.ReadInts(m_nOptionA, m_bLocked);
  if (Admits(v, since::kObjectThemeStyle)) ar >> m_strThemeStyle >> m_strExtraB;
  if (Admits(v, since::kObjectSimulationMode)) ar >> m_nSimulationMode;
  ResetSimulationMode();
  if (Admits(v, since::kObjectAliasing)) {
    ar.ReadInts(m_nOptionI, m_bAliased, m_nCornerRadius);
    // The index is brought into range on reading as well as on writing, so a record with a stray
    // value does not put it into the object.
    m_nCornerRadius = CornerRadiusIndexInRange(m_nCornerRadius);
  }
  // Records from before these fields get defaults instead: aliasing on, and radius index 2 for
  // shape 3. Other shapes keep the index the object already has.
  if (!Admits(v, since::kObjectAliasing)) {
    m_bAliased = 1;
    if (m_nShape == 3) m_nCornerRadius = 2;
  }
  // Only a record of an older version asks the project.
  if (m_nFileVersion <= 3117) FixLegacyCornerRadius(qv::model::ArchiveProject(ar));
  if (Admits(v, since::kObjectNames)) {
    ar >> m_strExtraG >> m_strObjectName >> m_bScriptChild >> m_strExtraC >> m_strExtraD;
    ar.ReadInts(m_nOptionJ, m_nOptionK, m_nTouchIndex, m_nOptionL);
    // A record older than 4020 that holds 0 here is read as 1. From 4020 on a stored 0 stays 0.
    if (v < 4020 && m_nOptionL == 0) m_nOptionL = 1;
  }
  if (Admits(v, since::kObjectHighlight))
    ar.ReadInts(m_nCurrentHighlightedInactiveKey, m_nCurrentHighlightedActiveKey, m_bHighlighted);
  if (Admits(v, since::kObjectEditType)) {
    ar.ReadInts(m_nIndexAndEditType, m_nOptionM, m_nOptionF, m_nOptionN);
    ar >> m_strExtraA >> m_strExtraF;
  }
  if (Admits(v, since::kObjectGroups)) SerializeGroups(ar);
  if (Admits(v, since::kObjectOptionO)) ar >> m_nOptionO >> m_strExtraE;
  if (Admits(v, since::kObjectAnchors)) ar >> m_nAnchorFlags;
}

// Resets the radius index to 2 for records up to and including 3117, unless the panel type keeps
// its radius in every record form. Without a project there is no panel to ask, and the index
// stays.
void CDrawObj::FixLegacyCornerRadius(const CObjectProject* document) {
  if (m_nFileVersion > 3117 || !document) return;
  if (!KeepsCornerRadius(document->GetPanelType(), false)) m_nCornerRadius = 2;
}

// The tagged form's counterpart of FixLegacyCornerRadius. It also accepts panels that keep the
// radius in the tagged form only, and it leaves the index alone when the panel type is empty,
// where the other method sets 2.
void CDrawObj::RepairLegacyCornerRadius(const CObjectProject* document) {
  if (m_nFileVersion > 3117 || !document) return;
  // The model name of the project's panel (at most 80 characters); none:
  // nothing to repair against.
  const CString model = document->GetPanelType().Left(80);
  if (model.IsEmpty()) return;
  if (!KeepsCornerRadius(model, true)) m_nCornerRadius = 2;
}

// ---- Tagged form ----------------------------------------------------------------

int CDrawObj::GetTaggedFieldCount(int version) {
  // More than a query: it also sets m_nFileVersion, and the tagged writer relies on that.
  m_nFileVersion = version;
  const int v = m_nFileVersion;
  // Tested from the newest version down, so the first match wins. Version 3050 fails 3711 and
  // 3100, passes 3002 and gives 12; anything below 2400 gives 0.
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
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

void CDrawObj::SerializeTaggedFields(CArchive& ar) {
  if (ar.IsStoring()) {
    // The base level's own count: an object class's GetTaggedFieldCount
    // answers for its own level.
    TaggedLevelWriter out(ar, CDrawObj::GetTaggedFieldCount(qv::model::WrittenVersion(ar)));
    // The count call in the line above has already set m_nFileVersion, so the version written here
    // is the archive's. The chain stops at the first call that answers false, and its order has to
    // match the reader's.
    out.Version(m_nFileVersion) && out.Long(m_bDefaultEffect) && out.String(m_strThemeStyle) && out.Long(m_nRuntime1) &&
        out.Long(m_nOptionD) && out.Long(m_bSyncStates) && out.Int(m_nShape) && out.Int(m_nStyle) &&
        out.String(m_strDescription) && out.Int(m_nSimulationMode) && out.Long(m_nRuntime2) && out.Long(m_nOptionI) &&
        out.Long(m_bAliased) && out.Int(CornerRadiusIndexInRange(m_nCornerRadius)) && out.Int(m_nAnchorFlags) &&
        out.Int(m_nOptionM) && out.Long(m_nOptionF) && out.Long(m_nOptionN) && out.String(m_strExtraA) &&
        out.String(m_strExtraF);
    return;
  }
  // A failed read ends the method at once. Fields not reached keep the values the object had.
  TaggedLevelReader in(ar);
  if (!in.Int(m_nFileVersion) || !in.Int(m_bDefaultEffect) || !in.String(m_strThemeStyle) || !in.Int(m_nRuntime1) ||
      !in.Int(m_nOptionD) || !in.Int(m_bSyncStates) || !in.Int(m_nShape) || !in.Int(m_nStyle) ||
      !in.String(m_strDescription) || !in.Int(m_nSimulationMode) || !in.Int(m_nRuntime2) || !in.Int(m_nOptionI) ||
      !in.Int(m_bAliased) || !in.Int(m_nCornerRadius))
    return;
  // The radius steps stand between the two read chains because they need the version, shape and
  // index from the first. A record that ends after the corner radius therefore still gets them.
  m_nCornerRadius = CornerRadiusIndexInRange(m_nCornerRadius);
  if (m_nFileVersion < 3100) {
    m_bAliased = 1;
    if (m_nShape == 3) m_nCornerRadius = 2;
  }
  // Comes after the defaults for versions below 3100, so on a panel that does not keep its radius
  // it sets index 2 for the other shapes as well.
  RepairLegacyCornerRadius(qv::model::ArchiveProject(ar));
  if (!in.Int(m_nAnchorFlags) || !in.Int(m_nOptionM) || !in.Int(m_nOptionF) || !in.Int(m_nOptionN) ||
      !in.String(m_strExtraA) || !in.String(m_strExtraF))
    return;
  // Reached once all fields known here have been read; whatever the level still holds lies beyond
  // m_strExtraF.
  in.SkipSurplus();
  m_bShowsActive = m_nOptionD;
}
