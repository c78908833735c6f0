// The drawing object: construction with the panel's defaults, the page it
// belongs to, and the default bodies of the object interface.
#include "qvmodel/drawobj.h"

#include "qvcore/stringtable.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/property.h"

// The schema number 102 is stored with the class. VERSIONABLE_SCHEMA lets a record with another
// number reach Serialize instead of being refused by the archive, so Serialize has to cope with
// older records.
IMPLEMENT_SERIAL(CJoinNumber, CObject, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDrawObj, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

// A CObList does not delete what its pointers refer to, so the elements are deleted here, each
// taken off the list first. The emptied list itself stays with its unique_ptr. A null list is
// accepted.
void DeleteOwnedObjects(const std::unique_ptr<CObList>& list) {
  if (!list) return;
  while (!list->IsEmpty()) delete list->RemoveHead();
}

}  // namespace

// ---- Construction ----------------------------------------------------------

CDrawObj::CDrawObj() : m_strThemeStyle("None") {
  // An object read from a project's archive is made for that project's
  // panel.
  if (CArchive* ar = CArchive::Reading()) {
    // This has to come before ApplyPanelDefaults: the new object has no page yet, so GetPanel can
    // only find the project's panel through m_madeFor.
    if (const CObjectProject* project = qv::model::ArchiveProject(*ar)) m_madeFor = project->GetPanel();
  }
  m_groupIds.vector().clear();
  ApplyPanelDefaults();
}

// The panel is stored in the initialiser list, so ApplyPanelDefaults in the body already asks the
// given panel. With an empty panel reference GetPanel falls back on the panel being read or the
// current one.
CDrawObj::CDrawObj(const CRect& position, const qvpanelcaps::PanelRef& panel)
    : m_position(position), m_strThemeStyle("None"), m_madeFor(panel) {
  m_nRuntimeFlag1 = 1;
  m_nRuntimeFlag2 = 0;
  m_nLegacyOption2 = 0;
  m_nOptionFlagG = 1;
  m_nOptionFlagH = 1;
  ApplyPanelDefaults();
}

// Sets the shape to 0, "Rectangular" in GetShapeName, on a panel that only has the plain shape; on
// others m_nShape keeps its initial value. Both constructors call it last, once m_madeFor is
// settled.
void CDrawObj::ApplyPanelDefaults() {
  // The question concerns the current object kind of the object's panel.
  struct PlainShape {
    bool plain;
  };
  const qvpanelcaps::PanelRef& panel = GetPanel();
  const PlainShape answer =
      qv::model::PanelAnswerScope::Remembered<PlainShape>(panel, pnlGetCurrectObjID(), 0, [&panel] {
        // The panel code is tested first, and the shape property is asked only when the code does
        // not decide. Only an answer of exactly 1 counts as plain, so the default -1 leaves the
        // shape alone.
        return PlainShape{panel.GetPanelCode() == pnl::kCodePlainShape ||
                          panel.IsPropSupport(pnl::kPropShape, 2, -1) == 1};
      });
  if (answer.plain) m_nShape = 0;
}

// The deletion is announced first, while the members are still whole. The derived parts are
// already destroyed by then, so a virtual call made from here reaches the CDrawObj body.
CDrawObj::~CDrawObj() {
  qv::model::NotifyObjectDeleted(*this);
  // The id is given back through the page's project, so the page and its project must still exist
  // when a bound object is deleted. An object without a page has no project to tell.
  if (m_nKelvoObjectId > 0) {
    if (CObjectProject* project = GetDocument()) project->UnregisterKelvoObjectId(m_nKelvoObjectId);
  }
  m_pAttached.reset();
  DeleteOwnedObjects(m_pJoinAnimateCtrls);
  DeleteOwnedObjects(m_pNavigationArrows);
  // The children are deleted through the root, so this has to happen before the root itself is
  // released.
  if (m_pPropertyTree) {
    m_pPropertyTree->DeleteChildren();
    m_pPropertyTree.reset();
  }
  m_nThemeDialogValue = 0;
  // These pointers are only cleared: the states they refer to are not deleted here.
  m_pCurrentInactiveState = m_pCurrentActiveState = nullptr;
  m_pCurrentHighlightedInactiveState = m_pCurrentHighlightedActiveState = nullptr;
}

// ---- Page binding ------------------------------------------------------------------

void CDrawObj::SetPageItem(CObjectPage* pageItem) {
  // Null takes the object off its page and returns at once: the page size, the file version and
  // the host keep their last values. From then on GetDocument answers null and GetPanel falls back
  // on m_madeFor, which this method does not update.
  m_pPageItem = pageItem;
  if (!pageItem) return;
  const CSize size = pageItem->GetPageSize();
  SetPageSize(size.cx, size.cy);
  // A page may have no project; the file version and the host then stay as they were, while the
  // page size has already been taken over.
  if (CObjectProject* project = pageItem->GetProject()) {
    m_nFileVersion = project->GetFileVersion();
    m_pOwnerHost = project->GetModelHost();
  }
}

CObjectProject* CDrawObj::GetDocument() const { return m_pPageItem ? m_pPageItem->GetProject() : nullptr; }

// The panel is looked for in a fixed order: the project of the page, then the panel the object was
// made for, then the one being read or current. The answer can therefore change when the object is
// put on a page or taken off it, so ask again rather than keep the reference.
const qvpanelcaps::PanelRef& CDrawObj::GetPanel() const {
  if (const CObjectProject* project = GetDocument()) return project->GetPanel();
  return m_madeFor.IsEmpty() ? qv::model::ReadOrCurrentPanel() : m_madeFor;
}

CPrjItem* CDrawObj::GetOwnerPageItem() const { return m_pPageItem ? m_pPageItem->GetProjectPageItem() : nullptr; }
bool CDrawObj::IsOwnerOnHiddenPage() const { return m_pPageItem && m_pPageItem->IsHiddenRichPage(); }
CObjectResource* CDrawObj::FindOwnerImageResource(const CString& fileName) const {
  CObjectProject* project = GetDocument();
  return project ? project->FindImageResource(fileName, FALSE) : nullptr;
}
// Only a scripted control has a design script (it gives its own).
IPropertyScript* CDrawObj::GetOwnerScript() { return nullptr; }

// ---- Simple members ----------------------------------------------------------------

void CDrawObj::MoveToRect(const CRect& rect) { m_position = rect; }
BOOL CDrawObj::GetShowsActive() const { return m_bShowsActive; }

// Answers whether there is an active state and, as a side effect, clears the shows-active flag
// when there is none. It never sets the flag.
BOOL CDrawObj::ValidateShowsActive() {
  const BOOL hasActive = HasActiveState();
  if (!hasActive && m_bShowsActive) m_bShowsActive = 0;
  return hasActive;
}

// Only the pair CR LF becomes a blank, so "A\r\nB" gives "A B"; a lone CR or LF stays. The work is
// done on a copy and the object's own text is not touched.
CString CDrawObj::FlattenLineBreaks(const CString& text) const {
  CString result(text);
  result.Replace("\r\n", " ");
  return result;
}

void CDrawObj::SetOptionFlagH(int value) { m_nOptionFlagH = value; }
void CDrawObj::OnPropertyChanged(int) {}
void CDrawObj::SetTransientValue(int value) { m_nTransientValue = value; }
int CDrawObj::GetTransientValue() const { return m_nTransientValue; }
void CDrawObj::SetPropertyTree(std::unique_ptr<CProperty> tree) { m_pPropertyTree = std::move(tree); }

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
int CDrawObj::ReservedQuery37() const { return 0; }
int CDrawObj::ReservedSlot41(int, int) { return 0; }
int CDrawObj::ReservedSlot42(int, int) { return 0; }
int CDrawObj::ReservedSlot46(int, int) { return 0; }
int CDrawObj::ReservedSlot47(int, int) { return 0; }
BOOL CDrawObj::IsHighlighted() const { return m_bHighlighted; }
// Most of the numbered values and texts that follow are neutral defaults: the getters answer 0 or
// an empty text and the setters drop their argument. A type that keeps such a value has to supply
// both halves, or what was set reads back as 0 or empty.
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
// Answers 1, unlike the reserved slots above that answer 0, so the default bodies are not
// interchangeable.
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
void CDrawObj::ReservedSlot127(int) {}
void CDrawObj::CreateDefaultStates() {}
int CDrawObj::GetHandleCount() { return 8; }
int CDrawObj::GetMainJoin() const { return m_mainJoin.GetNumber(); }
void CDrawObj::SetMainJoin(int number) { m_mainJoin.SetNumber(number); }
// Objects that press a join (push buttons and sliders) carry its sound on
// a panel that plays sounds.
BOOL CDrawObj::CanCarrySound() const {
  // The kind is tested first, so the panel is asked only for objects that can press a join.
  const int kind = GetClassID();
  if (kind != 20 && kind != 17) return FALSE;
  // The buffer is zeroed and one byte larger than the length passed on, so its last byte stays a
  // terminator. The definition itself is thrown away; only whether there is one matters.
  char definition[96] = {};
  return GetPanel().GetFirstSoundDef(definition, 95) ? TRUE : FALSE;
}
// The value is stored unchecked. GetShapeName shows anything outside 1 to 3 as "Rectangular".
void CDrawObj::SetShape(int shape) { m_nShape = shape; }
int CDrawObj::GetShape() const { return m_nShape; }
void CDrawObj::SetStyle(int style) { m_nStyle = style; }
int CDrawObj::GetStyle() const { return m_nStyle; }
CString CDrawObj::GetDescription() const { return m_strDescription; }
void CDrawObj::SetDescription(const CString& text) { m_strDescription = text; }
void CDrawObj::ReservedSlot140() {}
void CDrawObj::ReservedSlot141(int, int) {}
BOOL CDrawObj::HasText() const { return FALSE; }
BOOL CDrawObj::ShowsSelectionOutline() const { return TRUE; }
void CDrawObj::Draw(CDC*, int, int, int, int) {}
// Both corners move by the same amount, so the size stays: (10, 10, 50, 30) moved by 5 and -3
// becomes (15, 7, 55, 27).
void CDrawObj::OffsetPosition(int dx, int dy) { m_position.OffsetRect(dx, dy); }
int CDrawObj::ReservedSlot151(int) { return 0; }
int CDrawObj::ReservedQuery152() const { return 0; }
int CDrawObj::ShowPropertiesDialog(HWND) { return 0; }
void CDrawObj::ReservedSlot159(int) {}
int CDrawObj::GetClassID() const { return 0; }

CString CDrawObj::GetTypeName() const {
  // The string id is the base id plus the class id of the actual type, so a new type needs its
  // name in the string table at that offset. Without an entry the name is "Unknown".
  return qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString("Unknown"));
}

int CDrawObj::GetObjectKindCode() const { return -1; }
int CDrawObj::ReservedSlot167(int) { return 0; }
// The default opens no dialog and only keeps the value.
void CDrawObj::ShowThemePropertiesDialog(int value) { m_nThemeDialogValue = value; }
void CDrawObj::SetOptionValueD(int value) { m_nOptionD = value; }
int CDrawObj::GetOptionValueD() const { return m_nOptionD; }
void CDrawObj::GetImageNames(CStringArray&) {}
void CDrawObj::ConvertImagesToJpeg() {}
void CDrawObj::ReservedSlot177() {}
int CDrawObj::ReservedSlot181(int, int, int) { return 0; }
int CDrawObj::ReservedSlot188(int) { return 0; }
int CDrawObj::ReservedQuery189() const { return 0; }
int CDrawObj::ReservedQuery190() const { return 0; }
int CDrawObj::ReservedQuery191() const { return 0; }
int CDrawObj::SetCurrentTransparentColor(COLORREF) { return 0; }
int CDrawObj::ReservedQuery193() const { return 0; }
void CDrawObj::ReservedSlot194(int) {}
// -1 marks a type without a compile step of its own; it differs from the 0 that a placeholder
// answers after its warning.
int CDrawObj::CompileForPanel(CPanelPageConversion*) { return -1; }
int CDrawObj::ReservedQuery196() const { return 0; }

// Value 1 has no case of its own: it shares the default with every number outside 0 to 4.
CString CDrawObj::GetTextStyleName(int value) {
  switch (value) {
    case 0: return CString("Aliased");
    case 2: return CString("Embossed");
    case 3: return CString("Raised");
    case 4: return CString("Shadow");
    default: return CString("Anti-Aliased");
  }
}

// Reverses GetTextStyleName for 0 to 4, but the fallbacks differ: an unknown name gives 0
// ("Aliased"), while an unknown number is named "Anti-Aliased". A stored 7 thus becomes 1 after a
// trip through its name. The names must match exactly.
int CDrawObj::GetTextStyleValue(const CString& name) {
  if (name == "Anti-Aliased") return 1;
  if (name == "Embossed") return 2;
  if (name == "Raised") return 3;
  if (name == "Shadow") return 4;
  return 0;
}

// Counts every occurrence, neighbouring ones too: a comma in "a,b,,c" gives 3. An empty text gives
// 0.
int CDrawObj::CountChar(char character, const CString& text) {
  int n = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == character) ++n;
  return n;
}

CString CDrawObj::GetShapeName(int value) {
  switch (value) {
    case 1: return CString("Elliptical");
    case 2: return CString("Obround");
    case 3: return CString("Radius");
    default: return CString("Rectangular");
  }
}

// Reverses GetShapeName. Here both fallbacks agree: an unknown name gives 0 and an unknown number
// is named "Rectangular", so a stored 9 comes back as 0.
int CDrawObj::GetShapeValue(const CString& name) {
  if (name == "Elliptical") return 1;
  if (name == "Obround") return 2;
  if (name == "Radius") return 3;
  return 0;
}

int CDrawObj::ReservedQuery205() const { return 0; }
int CDrawObj::ReservedQuery206() const { return 0; }
void CDrawObj::ReservedSlot207() {}
// This is the object's own copy, taken from the page by SetPageItem, and not a live view of the
// page.
CSize CDrawObj::GetPageSize() const { return m_pageSize; }
void CDrawObj::SetPageSize(int cx, int cy) { m_pageSize = CSize(cx, cy); }
void CDrawObj::ReservedSlot210(int, int, int) {}
void CDrawObj::ReservedSlot211(int) {}
int CDrawObj::ReservedSlot214(int) { return 1; }
// This default and the next two add nothing, so an array handed from object to object keeps the
// lines gathered so far.
void CDrawObj::AppendPageFlipInfo(CStringArray&, const CString&) {}
void CDrawObj::GetFeedbackTypeText(CStringArray&, const CString&) {}
void CDrawObj::GetJoinOffsetText(CStringArray&) {}
// The three join offsets default to 0, which leaves a join number unchanged when added to it.
int CDrawObj::GetDigitalJoinOffset() const { return 0; }
int CDrawObj::GetAnalogJoinOffset() const { return 0; }
int CDrawObj::GetSerialJoinOffset() const { return 0; }
