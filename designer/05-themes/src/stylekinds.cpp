// The kinds of theme styles and the style object of a kind without a class
// of its own.
#include "qvthemes/stylekinds.h"

#include <memory>
#include <vector>

#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvmodel/textstates.h"
#include "qvthemes/themepage.h"

IMPLEMENT_DYNAMIC(CThemeKindObject, CDrawRect)

namespace qv::themes {

namespace {

struct Kind {
  int themeType;
  int classId;
};

// Theme types of the object kinds (the style table) and the panel object
// ids they stand for.
constexpr Kind kKinds[] = {
    {29, 25}, {30, 2},  {31, 20}, {32, 13}, {33, 12}, {34, 18}, {35, 27}, {36, 19}, {37, 11}, {38, 4},
    {39, 16}, {40, 24}, {41, 17}, {42, 5},  {43, 14}, {44, 23}, {66, 32}, {67, 33}, {68, 15},
};

// Kinds that are object types of a panel but have no style class.
constexpr Kind kListedOnly[] = {{69, 35}, {71, 36}, {72, 39}};

// Checked at compile time because CTheme::BuildObjectTypes tries the ids 1 to kLastObjectId when a
// panel lists no object kinds: a table entry above that bound would be missing from such themes
// without any message.
constexpr bool IdsWithinLast() {
  for (const Kind& k : kKinds)
    if (k.classId > kLastObjectId) return false;
  for (const Kind& k : kListedOnly)
    if (k.classId > kLastObjectId) return false;
  return true;
}
static_assert(IdsWithinLast(), "kLastObjectId is below an object id of the table");

}  // namespace

// Searches only the kinds with a style class. Theme type 31 gives class id 20, while 69 gives -1
// although ThemeTypeOfClassId(35) answers 69: for the listed-only kinds the two functions are not
// each other's inverse.
int ClassIdOfThemeType(int themeType) {
  for (const Kind& k : kKinds)
    if (k.themeType == themeType) return k.classId;
  return -1;
}

int ThemeTypeOfClassId(int classId) {
  for (const Kind& k : kKinds)
    if (k.classId == classId) return k.themeType;
  for (const Kind& k : kListedOnly)
    if (k.classId == classId) return k.themeType;
  return -1;
}

// The kind code the object itself reports wins; only -1 sends the search to the tables. An object
// that reports -1 and has class id 20 counts as theme type 31.
int ThemeTypeOf(CDrawObj& object) {
  const int own = object.GetObjectKindCode();
  return own != -1 ? own : ThemeTypeOfClassId(object.GetClassID());
}

// The caller owns the new object. Null means a theme type that is neither a page kind nor in
// kKinds, so callers have to test for it.
CDrawObj* NewStyleObject(int themeType, const qvpanelcaps::PanelRef& panel) {
  if (themeType == kThemePage) return new CThemePage(panel);
  if (themeType == kThemeSubpage) return new CThemeSubpage(panel);
  const int classId = ClassIdOfThemeType(themeType);
  if (classId == -1) return nullptr;
  // A kind whose class is registered with the factory gets a real object of that class. Otherwise
  // a CThemeKindObject stands in, which carries the kind's states but is a plain rectangle
  // besides.
  if (CQWNObjectFactory::FindClass(classId)) {
    CQWNObjectFactory factory(panel);
    return factory.NewObject(classId, TRUE, 0, 0, 0, 0);
  }
  return new CThemeKindObject(themeType, CRect(0, 0, 0, 0), panel);
}

// CTheme::ReadStyle asks this to decide whether a style's record can be copied out field by field
// first or has to be read straight from the theme's archive.
bool HasPlainRecordPart(int themeType) { return themeType == 68; }

bool IsStyleClassType(int themeType) {
  return themeType == kThemePage || themeType == kThemeSubpage || ClassIdOfThemeType(themeType) != -1;
}

// The count is written ahead of the style's record, and CTheme::ReadStyle copies that many fields
// back out, so it has to agree with what the style's Serialize writes. A CThemeStyleRecord knows
// its whole count; a CTaggedOwnLevel adds its own fields to the base count, except that a base of
// 0 stays 0.
int StyleFieldCount(CDrawObj& style, int version) {
  if (auto* record = dynamic_cast<CThemeStyleRecord*>(&style)) return record->GetStyleFieldCount(version);
  const int base = style.GetTaggedFieldCount(version);
  if (auto* own = dynamic_cast<CTaggedOwnLevel*>(&style))
    return base == 0 ? 0 : base + own->GetOwnTaggedFieldCount(version);
  return base;
}

}  // namespace qv::themes

// ---- Style object of a kind without a class ----------------------------------------------

namespace {

// The number of top-level fields of a state's tagged record (its own level
// and the common one).
int NestedStateCount(CDrawObjPropState& state, int version) {
  // A state type that gives no positive count including its base is counted by its common level
  // alone.
  const int withBase = state.GetTypeFieldCount(version, TRUE);
  return withBase > 0 ? withBase : state.GetTaggedFieldCount(version);
}

}  // namespace

CThemeKindObject::CThemeKindObject(int themeType, const CRect& rect, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel), m_nThemeType(themeType), m_nClassId(qv::themes::ClassIdOfThemeType(themeType)) {
  // Has to run after m_nThemeType is set, because NewState picks the state class by it.
  CreateDefaultStates();
}

CThemeKindObject::~CThemeKindObject() = default;

// The case numbers are the theme types of kKinds. Types 40 and 44 share the video state; 66 and 67
// have no case and get the rectangle state, as does a number outside the table.
CDrawObjPropState* CThemeKindObject::NewState(int active) {
  switch (m_nThemeType) {
    case 29: return new CAnimationPropState(this, active);
    case 30: return new CBorderPropState(this, active);
    case 31: return new CButtonPropState(this, active);
    case 32: return new CClockPropState(this, active);
    case 33: return new CDigitalGaugePropState(this, active);
    case 34: return new CAnalogGaugePropState(this, active);
    case 35: return new CHexGaugePropState(this, active);
    case 36: return new CImagePropState(this, active);
    case 37: return new CLegendPropState(this, active);
    case 38: return new CLinePropState(this, active);
    case 39: return new CPercentPropState(this, active);
    case 40:
    case 44: return new CVideoPropState(this, active);
    case 41: return new CSliderPropState(this, active);
    case 42: return new CTextPropState(this, active);
    case 43: return new CTimePropState(this, active);
    case 68: return new CDatePropState(this, active);
    default: return new CDrawRectPropState(this, active);
  }
}

// Adds only what is missing, so it can be called repeatedly: a side that has a current state is
// left alone. On the other side it makes the list and a state of key 0 if needed, then selects the
// remembered key, and falls back to key 0 when that selects nothing.
void CThemeKindObject::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    if (!GetInactiveStateList()->FindState(0)) {
      CDrawObjPropState* state = NewState(0);
      state->SetMode(0);
      GetInactiveStateList()->AddState(state);
    }
    SelectInactiveState(m_nCurrentInactiveKey);
    if (!m_pCurrentInactiveState) SelectInactiveState(0);
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    if (!GetActiveStateList()->FindState(0)) {
      CDrawObjPropState* state = NewState(1);
      state->SetMode(0);
      GetActiveStateList()->AddState(state);
    }
    SelectActiveState(m_nCurrentActiveKey);
    if (!m_pCurrentActiveState) SelectActiveState(0);
  }
}

int CThemeKindObject::OwnFieldCount(int version) { return version < 2400 ? 0 : 3; }

int CThemeKindObject::GetStyleFieldCount(int version) {
  const int base = CDrawObj::GetTaggedFieldCount(version);
  return base == 0 ? 0 : base + OwnFieldCount(version);
}

void CThemeKindObject::Serialize(CArchive& ar) {
  // A theme's objects hold the current field list in an older document too.
  const auto fieldList = [&] { SerializeCurrentFormat(ar); };
  qv::model::SerializeInRecordForm(
      ar, {.tagged = [&] { SerializeTaggedFormat(ar); }, .current = fieldList, .legacy = fieldList});
  // Runs after loading as well, so that a side the record left without a current state has one
  // again.
  CreateDefaultStates();
}

void CThemeKindObject::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  SerializeOwnLevel(ar);
}

void CThemeKindObject::SerializeOwnLevel(CArchive& ar) {
  // Both current states are dereferenced below, so they have to exist before either direction
  // starts.
  CreateDefaultStates();
  if (ar.IsStoring()) {
    qv::model::TaggedLevelWriter out(ar, OwnFieldCount(qv::model::WrittenVersion(ar)));
    // The inactive state goes first and the active one second; the reading half below relies on
    // this order.
    if (out.Nested(NestedStateCount(*m_pCurrentInactiveState, qv::model::WrittenVersion(ar))))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    if (out.Nested(NestedStateCount(*m_pCurrentActiveState, qv::model::WrittenVersion(ar))))
      m_pCurrentActiveState->SerializeTaggedFormat(ar);
    return;
  }
  qv::model::TaggedLevelReader in(ar);
  int nested = 0;
  // When the level holds no further nested record, reading stops and the remaining states keep the
  // values they have.
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  if (!in.Nested(nested)) return;
  m_pCurrentActiveState->SerializeTaggedFormat(ar);
  in.SkipSurplus();
}

namespace {

// What a style of a kind object has that an object of the kind's class
// takes over: the base fields and the looks of key 0, in their tagged
// records.
std::vector<BYTE> LookRecord(CDrawObj& object) {
  // The archive lives in an inner block so that it is closed and gone before Detach takes the
  // bytes out of the file.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = qv::model::WrittenVersion(ar);
    // The qualified call bypasses overrides, so only the base fields are written. That lets a
    // CThemeKindObject and an object of the kind's real class exchange records although their own
    // levels differ.
    object.CDrawObj::SerializeTaggedFormat(ar);
    for (CDrawObjPropState* state : {object.GetInactivePropState(0), object.GetActivePropState(0)})
      if (state) state->SerializeTaggedFormat(ar);
    ar.Close();
  }
  return file.Detach();
}

// Reads in exactly the order LookRecord writes. The record holds no mark for an absent state, so
// both objects need the same sides of key 0, otherwise the fields would be read into the wrong
// state.
void TakeLookRecord(CDrawObj& object, const std::vector<BYTE>& record) {
  CMemFile file(record.data(), record.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = qv::model::WrittenVersion(ar);
  object.CDrawObj::SerializeTaggedFormat(ar);
  for (CDrawObjPropState* state : {object.GetInactivePropState(0), object.GetActivePropState(0)})
    if (state) state->SerializeTaggedFormat(ar);
}

}  // namespace

// Beyond the base class's dialog, the style is edited through a temporary object of the kind's
// class, which knows the kind's own dialogs. The looks travel there and back as look records.
// Without a registered class the base dialog is all there is.
void CThemeKindObject::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  if (!CQWNObjectFactory::FindClass(m_nClassId)) return;
  CQWNObjectFactory factory(GetPanel());
  const CRect at = GetPosition();
  std::unique_ptr<CDrawObj> standIn(factory.NewObject(m_nClassId, TRUE, at.left, at.top, at.right, at.bottom));
  if (!standIn) return;
  // The stand-in shows the dialogs of what holds the style.
  standIn->SetDialogHolder(GetDialogHolder());
  qv::themes::SetThemeObject(*standIn, TRUE);
  const std::vector<BYTE> before = LookRecord(*this);
  TakeLookRecord(*standIn, before);
  standIn->ShowThemePropertiesDialog(value);
  // Cancel gave the stand-in back as it came; OK gives its values to the
  // style.
  const std::vector<BYTE> after = LookRecord(*standIn);
  // Comparing the bytes tells whether anything changed; equal records leave the style untouched.
  if (after != before) TakeLookRecord(*this, after);
}
