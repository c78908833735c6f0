// The push button: construction, states, records, joins and state image
// layout. Drawing is in buttondraw.cpp, the compile step in
// buttoncompile.cpp.
#include "qvmodel/designerasks.h"
#include "qvobjects/pushbutton.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "qvcore/stringtable.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/textdisplay.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/objectsupport.h"
#include "qvmodel/designerasks.h"

// Objects read from an archive are made through the default constructors and then filled by
// Serialize, which is why the default constructor builds the state lists but no states.
IMPLEMENT_SERIAL(CPushButton, CDrawRect, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CPanelPushButton, CPushButton, VERSIONABLE_SCHEMA | 2)

using qv::model::Admits;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using namespace qv::objects;

namespace {

CDrawObj* CreatePanelPushButton(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel) {
  return new CPanelPushButton(rect, createDefaults, panel);
}
// Three class numbers lead to the same panel button. Clone asks the factory for number 20, so that
// registration must keep yielding a CPanelPushButton or cloning returns null.
qv::model::ObjectClassRegistrar registerButton1(1, &CreatePanelPushButton);
qv::model::ObjectClassRegistrar registerButton8(8, &CreatePanelPushButton);
qv::model::ObjectClassRegistrar registerButton20(20, &CreatePanelPushButton);

// The smallest a button state record can be in a stream: its version.

CButtonPropState* ButtonState(CDrawObjPropState* state) { return dynamic_cast<CButtonPropState*>(state); }

}  // namespace

// ---- Shared key-navigation members ------------------------------------------------------

namespace qv::objects {

// Turns a stored direction code into the index used by the per-direction arrays. Callers test for
// -1 before indexing, so an unknown code changes no direction's data.
int DirectionOfCode(int code) {
  switch (code) {
    case 0: return kDirectionLeft;
    case 1: return kDirectionRight;
    case 2: return kDirectionUp;
    case 3: return kDirectionDown;
    default: return -1;
  }
}

// Entry lists are kept in a different order from the other per-direction arrays, so this slot must
// not be mixed up with the result of DirectionOfCode. Code 1, right, gives slot 3.
int KeyNavigation::EntrySlot(int code) {
  // Entry lists lie up, left, down, right.
  switch (code) {
    case 2: return 0;
    case 0: return 1;
    case 3: return 2;
    case 1: return 3;
    default: return -1;
  }
}

void KeyNavigation::SetNavEntryList(int count, const int* list, int code, int subrefJoin, int subrefId) {
  m_nNavEntryCount = count;
  const int slot = EntrySlot(code);
  const int direction = DirectionOfCode(code);
  if (slot < 0 || direction < 0) return;
  // A null list or a count of zero or less becomes an empty range, which clears the slot. The list
  // goes in by slot while the two subpage values below go in by direction.
  m_navEntryList[slot].assign(list && count > 0 ? list : nullptr, list && count > 0 ? list + count : nullptr);
  m_nSubrefJoin[direction] = subrefJoin;
  m_nSubrefID[direction] = subrefId;
}

// Sizes the direction's table and resets its entries. It has to run before SetNavForwardData,
// which refuses an index beyond this size; a count of zero or less empties the table.
void KeyNavigation::InitNavForwardData(int count, int code) {
  const int direction = DirectionOfCode(code);
  if (direction < 0) return;
  m_navForward[direction].assign(count > 0 ? static_cast<size_t>(count) : 0, NavForwardEntry{});
}

void KeyNavigation::SetNavForwardData(int index, int count, int code, int value1, int value2, int value3,
                                      const int* list) {
  const int direction = DirectionOfCode(code);
  if (direction < 0) return;
  std::vector<NavForwardEntry>& entries = m_navForward[direction];
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
  // Entries fill from the front: index 2 is refused while entry 1 still has nValue1 at 0, so the
  // filled part has no gaps.
  if (index > 0 && entries[static_cast<size_t>(index) - 1].nValue1 == 0) return;
  NavForwardEntry& entry = entries[static_cast<size_t>(index)];
  // A non-zero nValue3 marks an entry as taken, so the first such write stays until
  // InitNavForwardData resets the table.
  if (entry.nValue3 != 0) return;
  entry.list.assign(list && count > 0 ? list : nullptr, list && count > 0 ? list + count : nullptr);
  entry.nValue3 = value3;
  entry.nValue2 = value2;
  entry.nValue1 = value1;
}

CString KeyNavigation::GetNavigateTarget(int direction) const {
  return direction >= 0 && direction < 4 ? m_strNavTarget[direction] : CString();
}

void KeyNavigation::SetNavigateTarget(int direction, const CString& target) {
  if (direction >= 0 && direction < 4) m_strNavTarget[direction] = target;
}

// Hands out a pointer into this object, so changes made through it change the button directly and
// it is valid no longer than the button. A direction outside 0 to 3 gives null.
CStringArray* KeyNavigation::GetDirectionEntries(int direction) {
  return direction >= 0 && direction < 4 ? &ForwardList(direction) : nullptr;
}

// Takes over joins, targets, types and the string arrays for the four directions. The entry lists,
// subpage values and forward tables set by SetNavEntryList and SetNavForwardData are not part of
// the copy. The string arrays need Copy, since a CStringArray cannot be assigned.
void KeyNavigation::CopyDirectionsTo(KeyNavigation& target) const {
  for (int d = 0; d < 4; ++d) {
    target.m_nNavJoin[d] = m_nNavJoin[d];
    target.m_strNavTarget[d] = m_strNavTarget[d];
    target.m_nNavType[d] = m_nNavType[d];
    target.m_nNavJoinKind[d] = m_nNavJoinKind[d];
    target.m_strNavString[d] = m_strNavString[d];
    target.m_arrNavForward[d].Copy(m_arrNavForward[d]);
  }
}

// Compares whole names with case, and changes each direction that points at the old name.
// CountTargetUses compares the same way, so its count before a rename equals the number of targets
// changed.
void KeyNavigation::RenameTarget(const CString& oldName, const CString& newName) {
  for (CString& target : m_strNavTarget)
    if (target == oldName) target = newName;
}

int KeyNavigation::CountTargetUses(const CString& name) const {
  int n = 0;
  for (const CString& target : m_strNavTarget) n += target == name ? 1 : 0;
  return n;
}

// Reduces the panel's answer to 0, 1 or 2, with 0 for every other value, so that callers can
// simply test for non-zero to learn whether the panel has key navigation. The answer is remembered
// per panel, and the lambda works it out.
int PanelNavigationKind(const qvpanelcaps::PanelRef& panel) {
  // The panel's alone; every button made or read asks it.
  struct NavigationKind {
    int kind;
  };
  return qv::model::PanelAnswerScope::Remembered<NavigationKind>(
             panel, 0, 0,
             [&panel] {
               const int kind = panel.GetNavigation();
               return NavigationKind{kind == 1 || kind == 2 ? kind : 0};
             })
      .kind;
}

// Recognises the four spellings that stand for no real page, matched exactly with case.
// AppendPageFlipInfo relies on it to leave these names alone instead of looking them up as pages.
bool IsNoPageName(const CString& name) {
  return name == "None" || name == "(None)" || name == "Return" || name == "(Return)";
}

bool IsPngFileName(const CString& name) {
  if (name.IsEmpty()) return false;
  const int dot = name.ReverseFind('.');
  if (dot < 0) return false;
  // Compares the four characters from the last dot, ignoring case: "logo.PNG" passes, while
  // "logo.png.bak" yields ".bak" and fails.
  return name.Mid(dot, 4).CompareNoCase(".png") == 0;
}

}  // namespace qv::objects

// ---- Construction ---------------------------------------------------------------------

CPushButton::CPushButton() : m_strLinkAddress(DefaultLinkAddress()) {
  // The number given to a list is its kind, 0 for inactive and 1 for active, and the states put
  // into it carry the same number. The highlighted lists repeat this pairing.
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  m_nSimulationMode = 1;
  EnsureHighlightedStateLists();
  if (GetPanel().GetCompilerType() == 14) m_nJumpEffect = -1;
}

CPushButton::CPushButton(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel)
    : CDrawRect(rect, panel), m_strPageFlip("None"), m_strLinkAddress(DefaultLinkAddress()) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  // Must come before the default states are made: CreateDefaultStates passes over a list that is
  // not there, so highlighted states would be missing on a panel with key navigation.
  EnsureHighlightedStateLists();
  m_strDescription.Empty();
  m_nSimulationMode = 1;
  // The qualified call names the version that runs here in any case, because a virtual call inside
  // a base constructor does not reach a derived class.
  if (createDefaults) CPushButton::CreateDefaultStates();
  if (GetPanel().GetCompilerType() == 14) m_nJumpEffect = -1;
}

// Makes a plain button from a panel button. Both kinds keep key, container, face colour and image
// mode; text, font, justification and image sector are taken for inactive states alone, which also
// get style 1 and a frame of width 1 whatever the source had. Highlighted states are not carried
// over.
CPushButton::CPushButton(CPanelPushButton& source) : CDrawRect(source.m_position, source.GetPanel()) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  if (source.GetPageItem()) SetPageItem(source.GetPageItem());
  m_strPageFlip = source.m_strPageFlip;
  m_strLinkAddress = DefaultLinkAddress();
  m_nShape = 0;
  SetMainJoin(source.GetMainJoin());
  m_bShowsActive = source.m_bShowsActive;
  m_pageSize = source.m_pageSize;
  m_nStyleSetting = source.m_nStyleSetting;
  m_nSizeBase = source.m_nSizeBase;
  m_nSimulationMode = 1;
  for (int kind = 0; kind < 2; ++kind) {
    CDrawObjPropStateList* from = kind ? source.GetActiveStateList() : source.GetInactiveStateList();
    CDrawObjPropStateList* to = kind ? GetActiveStateList() : GetInactiveStateList();
    if (!from) continue;
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* s = ButtonState(static_cast<CDrawObjPropState*>(from->GetNext(pos)));
      if (!s) continue;
      auto* n = new CButtonPropState(this, kind);
      n->SetMode(s->GetMode());
      n->m_container.CopyFrom(s->m_container);
      n->SetFaceColor(s->GetFaceColor());
      n->SetFaceColorFlag(s->GetFaceColorFlag());
      n->SetGraphicsMode(s->GetGraphicsMode());
      if (kind == 0) {
        n->TextDisplay().m_strText = s->TextDisplay().m_strText;
        n->TextDisplay().m_crTextColor = s->TextDisplay().m_crTextColor;
        n->TextDisplay().m_wTextColorFlag = s->TextDisplay().m_wTextColorFlag;
        n->TextDisplay().m_font = s->TextDisplay().m_font;
        n->SetStyle(1);
        n->SetFrameWidth(1);
        n->m_nGraphicSector = s->m_nGraphicSector;
        n->TextDisplay().m_nTextJustify = s->TextDisplay().m_nTextJustify;
      }
      to->AddState(n);
    }
  }
  // Counted from the new lists instead of copied, since source states that are not button states
  // were passed over above.
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
  // Selection needs filled lists, so it follows the copying; key 0 is chosen whatever key the
  // source had selected.
  SelectInactiveState(0);
  SelectActiveState(0);
  EnsureHighlightedStateLists();
}

CPushButton::~CPushButton() = default;

// Asks the panel from which version on it stores navigation lists. No answer or an empty one means
// no lower limit. With an answer of "4000", a record of version 4000 has the lists and one of 3999
// does not.
bool CPushButton::NavigationListsStored(int version, const qvpanelcaps::PanelRef& panel) {
  char buffer[64] = {};
  if (!panel.GetPropsVersion("Navigation", buffer, static_cast<int>(sizeof buffer)) || buffer[0] == 0) return true;
  return std::atoi(buffer) <= version;
}

// Decides for both writing and reading whether the highlighted lists are in the record, so a
// change here alters the file layout. The two sides must reach the same answer or the fields after
// the lists are read from the wrong place.
bool CPushButton::HighlightedListsInRecord(const CArchive& ar, int version, const qvpanelcaps::PanelRef& objectPanel) {
  const CString& type = ar.Context().panelType;
  // The panel type noted in the archive goes before the object's own, because the record's layout
  // follows the panel it was written for; the object's panel counts when the archive names none.
  const qvpanelcaps::PanelRef panel = type.IsEmpty() ? objectPanel : qvpanelcaps::PanelRef(type);
  const int kind = panel.GetNavigation();
  return (kind == 1 || kind == 2) && NavigationListsStored(version, panel);
}

// Fills in just the missing lists, so repeated calls leave existing highlighted states alone. The
// lists start empty; the states come from CreateDefaultStates, from a record or from
// AlignHighlightedLists.
void CPushButton::EnsureHighlightedStateLists() {
  const BOOL counts = qv::objects::PanelNavigationKind(GetPanel()) != 0;
  // The clipboard's source panel is the application's: without one only
  // the current panel counts.
  if (counts) {
    if (!GetHighlightedInactiveStateList()) SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    if (!GetHighlightedActiveStateList()) SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  }
  if (GetPanel().GetCompilerType() == 14) m_nJumpEffect = -1;
}

// Makes the highlighted lists without asking whether the panel has navigation. The storing code
// calls it once it has decided that the record holds these lists, so there is something to write
// even on a button that had none.
void CPushButton::ProvideHighlightedStates() {
  if (!GetHighlightedInactiveStateList()) SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  if (!GetHighlightedActiveStateList()) SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  // A highlighted state per key of the plain states of its kind (new ones
  // with the default highlighted look).
  qv::objects::AlignHighlightedLists(*this, GetActiveStateList());
}

// Runs in the middle of reading the current format. A plain button ends up with 255, the "none"
// value, while the panel button overrides this to keep its mode.
CDrawObj* CPushButton::ResetSimulationMode() {
  m_nSimulationMode = 255;
  return this;
}

// The panel button keeps its simulation mode (interlock 0, momentary 1,
// toggle 2) through every read and turns "none" into momentary.
CDrawObj* CPanelPushButton::ResetSimulationMode() {
  // Modes 0, 1 and 2 pass through unchanged; 255 becomes 1.
  if (m_nSimulationMode == 255) m_nSimulationMode = 1;
  return this;
}

// Gives each kind without a current state a new state with key 0 and makes it current. A kind that
// has a current state is skipped, so calling this again adds no duplicates, and readers and
// writers use it to be sure that the current pointers are set.
void CPushButton::CreateDefaultStates() {
  auto ensure = [&](CDrawObjPropStateList* list, CDrawObjPropState*& current, int kind, int& key) {
    if (current || !list) return;
    list->AddState(new CButtonPropState(this, kind));
    current = list->FindState(0);
    if (current) current->SetMode(0);
    key = 0;
  };
  ensure(GetInactiveStateList(), m_pCurrentInactiveState, 0, m_nCurrentInactiveKey);
  ensure(GetActiveStateList(), m_pCurrentActiveState, 1, m_nCurrentActiveKey);
  // The highlighted kinds are left out on panels without key navigation, so the highlighted
  // current pointers can be null even after this call and need a test before use.
  if (PanelNavigationKind(GetPanel()) == 0) return;
  ensure(GetHighlightedInactiveStateList(), m_pCurrentHighlightedInactiveState, 0, m_nCurrentHighlightedInactiveKey);
  ensure(GetHighlightedActiveStateList(), m_pCurrentHighlightedActiveState, 1, m_nCurrentHighlightedActiveKey);
}

// Adds a state for the key with the default look of its group: 0 inactive, 1 active, 2 highlighted
// inactive, otherwise highlighted active. Callers check for an existing key first, as this adds
// without looking.
void CPushButton::AddKeyState(CDrawObjPropStateList* list, int kind, int key, int group) {
  if (!list) return;
  // A throwaway button with default states supplies the look. Its construction goes through
  // CreateDefaultStates, which does not call AddKeyState, so there is no recursion. A highlighted
  // list may be missing on it, and the new state then keeps the look its constructor gave it.
  CPanelPushButton temporary(CRect(0, 0, 0, 0), TRUE);
  CDrawObjPropStateList* templateList = nullptr;
  switch (group) {
    case 0: templateList = temporary.GetInactiveStateList(); break;
    case 1: templateList = temporary.GetActiveStateList(); break;
    case 2: templateList = temporary.GetHighlightedInactiveStateList(); break;
    default: templateList = temporary.GetHighlightedActiveStateList(); break;
  }
  auto* record = new CButtonPropState(this, kind);
  record->SetMode(key);
  if (CDrawObjPropState* look = templateList ? templateList->FindState(0) : nullptr) {
    record->CopyFromObject(look);
    // Set a second time so that the key holds even if copying the look brought the template's key
    // 0 along.
    record->SetMode(key);
  }
  // A key above 0 takes the image setting of the record of the key before.
  if (key > 0) {
    CButtonPropState* previous = nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* s = ButtonState(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
      // The last match in list order wins, which is the nearest lower key when the list is in
      // ascending order. With keys 0, 1 and 4 present, a new key 3 takes the image setting of key
      // 1.
      if (s && s->GetMode() < key) previous = s;
    }
    if (previous) record->SetGraphicsMode(previous->GetGraphicsMode());
  }
  list->AddState(record);
}

// The base class decides whether the key may be added; when it refuses, no button state is made,
// and the caller gets FALSE.
BOOL CPushButton::AddPropState(int key) {
  if (!CDrawRect::AddPropState(key)) return FALSE;
  AddKeyState(GetInactiveStateList(), 0, key, 0);
  return TRUE;
}

BOOL CPushButton::AddSecondPropState(int key) {
  if (!CDrawRect::AddSecondPropState(key)) return FALSE;
  AddKeyState(GetActiveStateList(), 1, key, 1);
  // A new active key also gets a highlighted inactive state, provided the button takes part in
  // navigation and the panel has it. The result is ignored, as a key already present there is no
  // failure.
  if (m_bSupportsNavigation && PanelNavigationKind(GetPanel()) != 0) CanAddHighlightedInactiveState(key);
  return TRUE;
}

// Adds the state as well as testing for it, in spite of the name. FALSE means that there is no
// highlighted list or that the key is already in it.
BOOL CPushButton::CanAddHighlightedInactiveState(int key) {
  CDrawObjPropStateList* list = GetHighlightedInactiveStateList();
  // FindState may answer with a state of another key, so finding something is not enough; the key
  // of the state found is compared too.
  if (!list || (list->FindState(key) && list->FindState(key)->GetMode() == key)) return FALSE;
  AddKeyState(list, 0, key, 2);
  return TRUE;
}

BOOL CPushButton::CanAddHighlightedActiveState(int key) {
  CDrawObjPropStateList* list = GetHighlightedActiveStateList();
  if (!list || (list->FindState(key) && list->FindState(key)->GetMode() == key)) return FALSE;
  AddKeyState(list, 1, key, 3);
  return TRUE;
}

void CPushButton::MoveTo(const CRect& rect, CDrawView* view) { CDrawRect::MoveTo(rect, view); }

// ---- Records ----------------------------------------------------------------------------

void CPushButton::Serialize(CArchive& ar) {
  // The helper picks one of the four callbacks to suit the archive, so the formats stay in
  // separate methods. They capture this button by reference and are meant to run within this call.
  qv::model::SerializeFieldListsInRecordForm(ar, "Button",
                                             {.tagged = [&] { SerializeTaggedFormat(ar); },
                                              .current = [&] { SerializeCurrentFormat(ar); },
                                              .legacy = [&] { SerializeLegacy(ar); },
                                              .defaultStates = [&] { CreateDefaultStates(); }});
}

void CPanelPushButton::Serialize(CArchive& ar) { CPushButton::Serialize(ar); }

// One path for writing and reading a list. The first callback makes states owned by this button,
// and the second drops the button's current-state pointers for the list, which would otherwise
// point at states the helper has removed.
void CPushButton::SerializeStateList(CArchive& ar, CDrawObjPropStateList* list, BOOL hasCurrent, int kind, int count) {
  if (!list) return;
  qv::objects::SerializeStateRecords(
      ar, *list, kind, count, !hasCurrent, [this](int k) { return new CButtonPropState(this, k); },
      [this, list](CDrawObjPropState*) { ForgetCurrentStates(list); }, "button states");
}

// The keys are what lasts; the pointers are looked up from them again after the lists have
// changed. The highlighted pointers become null when FindState finds nothing.
void CPushButton::SelectStatesByKeys() {
  SelectInactiveState(m_nCurrentInactiveKey);
  SelectActiveState(m_nCurrentActiveKey);
  if (CDrawObjPropStateList* l = GetHighlightedInactiveStateList())
    m_pCurrentHighlightedInactiveState = l->FindState(m_nCurrentHighlightedInactiveKey);
  if (CDrawObjPropStateList* l = GetHighlightedActiveStateList())
    m_pCurrentHighlightedActiveState = l->FindState(m_nCurrentHighlightedActiveKey);
}

// Writing and reading go through the fields in the same order, and the version tests are part of
// the layout: a field added on one side needs the same test and place on the other. The storing
// half returns early; everything after it is reading.
void CPushButton::SerializeCurrentFormat(CArchive& ar) {
  CDrawRect::SerializeCurrentFormat(ar);
  try {
    if (ar.IsStoring()) {
      const int v = qv::model::WrittenVersion(ar);
      ar << m_strPageFlip << m_nSizeBase << m_nStyleSetting << m_bSuppressKeyClick << m_bJumpToLink << m_strLinkAddress
         << m_nJumpEffect;
      // The write tests look at the version being written, the read tests at the version the
      // object was read under. Version 3801 has no navigation block and 3802 has it, 20 values in
      // five runs of four.
      if (v > 3801) {
        ar << m_bSupportsNavigation;
        for (int d = 0; d < 4; ++d) ar << m_nNavJoin[d];
        for (int d = 0; d < 4; ++d) ar << m_strNavTarget[d];
        for (int d = 0; d < 4; ++d) ar << m_nNavType[d];
        for (int d = 0; d < 4; ++d) ar << m_nNavJoinKind[d];
        for (int d = 0; d < 4; ++d) ar << m_strNavString[d];
      }
      if (v > 4201) ar << m_nJumpEffectDuration;
      SerializeStateList(ar, GetInactiveStateList(), TRUE, 0, m_nInactiveStateCount);
      SerializeStateList(ar, GetActiveStateList(), TRUE, 1, m_nActiveStateCount);
      if (HighlightedListsInRecord(ar, v, GetPanel())) {
        // Has to come before the two calls below: a reader that reaches the same answer expects
        // both lists, and SerializeStateList writes nothing at all for a null list.
        ProvideHighlightedStates();
        SerializeStateList(ar, GetHighlightedInactiveStateList(), TRUE, 0, m_nInactiveStateCount);
        SerializeStateList(ar, GetHighlightedActiveStateList(), TRUE, 1, m_nActiveStateCount);
      }
      if (v >= 3900)
        for (CStringArray& list : m_arrNavForward) list.Serialize(ar);
      return;
    }
    const int v = GetObjectFileVersion();
    ar >> m_strPageFlip >> m_nSizeBase >> m_nStyleSetting >> m_bSuppressKeyClick;
    // Fields newer than the record are not read and keep the value the object already has. A
    // version 3000 record holds the link pair but no jump effect.
    if (v > 2503) ar >> m_bJumpToLink >> m_strLinkAddress;
    if (v >= 3400) ar >> m_nJumpEffect;
    ResetSimulationMode();
    if (v > 3801) {
      ar >> m_bSupportsNavigation;
      for (int d = 0; d < 4; ++d) ar >> m_nNavJoin[d];
      for (int d = 0; d < 4; ++d) ar >> m_strNavTarget[d];
      for (int d = 0; d < 4; ++d) ar >> m_nNavType[d];
      for (int d = 0; d < 4; ++d) ar >> m_nNavJoinKind[d];
      for (int d = 0; d < 4; ++d) ar >> m_strNavString[d];
    }
    if (v > 4201) ar >> m_nJumpEffectDuration;
    SerializeStateList(ar, GetInactiveStateList(), m_pCurrentInactiveState != nullptr, 0, m_nInactiveStateCount);
    // Reading may have replaced the states, so the current one is looked up again by key before
    // the next list is read.
    SelectInactiveState(m_nCurrentInactiveKey);
    SerializeStateList(ar, GetActiveStateList(), m_pCurrentActiveState != nullptr, 1, m_nActiveStateCount);
    SelectActiveState(m_nCurrentActiveKey);
    if (HighlightedListsInRecord(ar, v, GetPanel())) {
      // The record holds the lists whether or not this object made them.
      if (!GetHighlightedInactiveStateList())
        SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
      if (!GetHighlightedActiveStateList()) SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
      SerializeStateList(ar, GetHighlightedInactiveStateList(), m_pCurrentHighlightedInactiveState != nullptr, 0,
                         m_nInactiveStateCount);
      SerializeStateList(ar, GetHighlightedActiveStateList(), m_pCurrentHighlightedActiveState != nullptr, 1,
                         m_nActiveStateCount);
      // Brings the highlighted lists into line with the keys of the plain states, in case the
      // record's lists do not match them.
      qv::objects::AlignHighlightedLists(*this, GetActiveStateList());
    }
    if (v >= 3900)
      for (CStringArray& list : m_arrNavForward) list.Serialize(ar);
    // Image places are worked out afresh for records below version 3104. This needs the states and
    // their images, so it stays after the lists.
    if (v < 3104) LayoutStateImages();
  } catch (const CException&) {
    // The failure is noted on the archive and the exception goes on, so the caller still learns
    // that the record could not be read or written.
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

// The oldest layout has one inactive and one active state, both with key 0, and a single text
// block shared between them. Further states have no place in it.
void CPushButton::SerializeLegacy(CArchive& ar) {
  CDrawRect::Serialize(ar);
  auto* inactive = ButtonState(GetInactivePropState(0));
  auto* active = ButtonState(GetActivePropState(0));
  if (!inactive || !active) return;
  if (ar.IsStoring()) {
    if (auto* doc = qv::model::ArchiveProject(ar)) m_strProjectFilePath = doc->GetProjectFilePath();
    // With one text block in the record, the active text colour travels in the inactive block's
    // second colour. Reading copies the whole block to the active state and then sets its text
    // colour from that second colour.
    inactive->TextDisplay().m_crColor2 = active->TextDisplay().m_crTextColor;
  }
  inactive->m_container.SerializePlain(ar);
  active->m_container.SerializePlain(ar);
  if (ar.IsStoring()) {
    ar << m_strPageFlip << m_nStyle << m_nShape << m_strDescription << m_strProjectFilePath << m_nStyleSetting
       << inactive->m_nGraphicSector << m_nSizeBase << inactive->m_bCompressed << m_bSuppressKeyClick;
    inactive->TextDisplay().Serialize(ar);
  } else {
    const int v = GetObjectFileVersion();
    ar >> m_strPageFlip >> m_nStyle >> m_nShape >> m_strDescription >> m_strProjectFilePath >> m_nStyleSetting >>
        inactive->m_nGraphicSector;
    // Fields joined this layout one by one, so each has its own test. A version 150 record holds
    // the size base and the compressed flag, but not the key click setting, which keeps its
    // present value.
    if (v > 102) ar >> m_nSizeBase;
    if (v > 104) ar >> inactive->m_bCompressed;
    if (v > 209) ar >> m_bSuppressKeyClick;
    inactive->TextDisplay().Serialize(ar);
    active->TextDisplay().Assign(inactive->TextDisplay());
    active->TextDisplay().m_crTextColor = inactive->TextDisplay().m_crColor2;
  }
  // Done once the text blocks are complete, and in both directions, so that the states are in the
  // same condition after a write as after a read.
  for (CButtonPropState* s : {inactive, active}) CDrawRect::ApplyIndirectTextMarker(s);
}

void CPanelPushButton::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  try {
    SerializeTaggedFields(ar);
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

// The number announced when the tagged level is opened. From 4202 on, the two highlighted states
// make the difference between 32 and 34, and the jump effect duration accounts for the step from
// 33 to 34. A new field written in SerializeTaggedFields has to be counted here as well.
int CPanelPushButton::GetKindTaggedFieldCount(int version) {
  const int v = version;
  const bool both = m_pCurrentHighlightedInactiveState && m_pCurrentHighlightedActiveState;
  const bool neither = !m_pCurrentHighlightedInactiveState && !m_pCurrentHighlightedActiveState;
  if (v >= 4202 && both) return 34;
  if (v >= 4202 && neither) return 32;
  if (v >= 3811 && both) return 33;
  if (v >= 3802) return 31;
  if (v >= 3711) return 24;
  if (v >= 2400) return 7;
  return 0;
}

void CPanelPushButton::SerializeTaggedFields(CArchive& ar) {
  // Serves both directions: with a writer it opens a nested level sized for the state and writes
  // it, with a reader it opens the next nested level and reads it. False can come from the reading
  // side alone and means that there was no nested level.
  auto nestedState = [&](CDrawObjPropState* state, TaggedLevelWriter* out, TaggedLevelReader* in) {
    if (out) {
      if (out->Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->SerializeTaggedFormat(ar);
      return true;
    }
    int nested = 0;
    if (!in->Nested(nested)) return false;
    state->SerializeTaggedFormat(ar);
    return true;
  };
  if (ar.IsStoring()) {
    const int saved = m_nFileVersion;
    TaggedLevelWriter out(ar, GetKindTaggedFieldCount(qv::model::WrittenVersion(ar)));
    // Put back after the level has been opened, so that writing leaves the object's own file
    // version as it was.
    m_nFileVersion = saved;
    // The lambda uses the state pointers without a test, so current inactive and active states
    // have to exist before the first nested write. The reading half calls this for the same
    // reason.
    CreateDefaultStates();
    nestedState(m_pCurrentInactiveState, &out, nullptr);
    nestedState(m_pCurrentActiveState, &out, nullptr);
    // Stops at the first field the writer does not take, and the navigation fields are then left
    // out too. The order is the one the reading half expects.
    if (!(out.String(m_strPageFlip) && out.Int(m_nSizeBase) && out.Int(m_nStyleSetting) &&
          out.Long(m_bSuppressKeyClick) && out.Int(m_bJumpToLink) && out.String(m_strLinkAddress) &&
          out.Int(m_nJumpEffect) && out.Long(m_bSupportsNavigation)))
      return;
    for (int d = 0; d < 4; ++d) out.Int(m_nNavJoin[d]);
    for (int d = 0; d < 4; ++d) out.String(m_strNavTarget[d]);
    for (int d = 0; d < 4; ++d) out.Int(m_nNavType[d]);
    for (int d = 0; d < 4; ++d) out.Long(m_nNavJoinKind[d]);
    for (int d = 0; d < 4; ++d) out.String(m_strNavString[d]);
    // Written when the button has such a state and the level still has room, which keeps the
    // nested state and the announced field count in step.
    if (m_pCurrentHighlightedInactiveState && out.More())
      nestedState(m_pCurrentHighlightedInactiveState, &out, nullptr);
    if (m_pCurrentHighlightedActiveState && out.More()) nestedState(m_pCurrentHighlightedActiveState, &out, nullptr);
    if (qv::model::WrittenVersion(ar) > 4201) out.Int(m_nJumpEffectDuration);
    return;
  }
  TaggedLevelReader in(ar);
  CreateDefaultStates();
  if (!nestedState(m_pCurrentInactiveState, nullptr, &in) || !nestedState(m_pCurrentActiveState, nullptr, &in)) return;
  if (!in.String(m_strPageFlip) || !in.Int(m_nSizeBase) || !in.Int(m_nStyleSetting) || !in.Int(m_bSuppressKeyClick))
    return;
  // An older record can end after these four fields. That is a normal end, and the link and
  // navigation values keep what the object had before.
  if (!in.More()) return;
  if (!in.Int(m_bJumpToLink) || !in.String(m_strLinkAddress) || !in.Int(m_nJumpEffect) ||
      !in.Int(m_bSupportsNavigation))
    return;
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavJoin[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.String(m_strNavTarget[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavType[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavJoinKind[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.String(m_strNavString[d])) return;
  // Below 3811 nothing after the navigation strings is read here; what remains of the level is
  // skipped, so the archive stands at its end.
  if (m_nFileVersion < 3811) {
    in.SkipSurplus();
    return;
  }
  // Asking More first separates a level that has ended, which is fine, from a nested state that
  // could not be opened, which ends the reading.
  if (m_pCurrentHighlightedInactiveState && in.More() && !nestedState(m_pCurrentHighlightedInactiveState, nullptr, &in))
    return;
  if (m_pCurrentHighlightedActiveState && in.More() && !nestedState(m_pCurrentHighlightedActiveState, nullptr, &in))
    return;
  if (!in.More()) return;
  in.Int(m_nJumpEffectDuration);
  // Fields beyond those known here are passed over, so that what follows the level in the archive
  // is read from the right place.
  in.SkipSurplus();
}

// ---- Panel push button ------------------------------------------------------------------

CPanelPushButton::CPanelPushButton() = default;

CPanelPushButton::CPanelPushButton(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel)
    : CPushButton(rect, createDefaults, panel) {
  // The base constructor has already been through this. Kinds with a current state are skipped, so
  // the second call does not double the states.
  if (createDefaults) CreateDefaultStates();
}

// The way back from a plain button. Keys and face colours come across for both kinds, and text,
// font, style and frame colour for inactive states, with a frame width of 1. The states' images
// and image settings are not taken, and the main join keeps its name as well as its number.
CPanelPushButton::CPanelPushButton(CPushButton& source) {
  SetMadeForPanel(source.GetPanel());
  m_nSimulationMode = 1;
  if (source.GetPageItem()) SetPageItem(source.GetPageItem());
  m_nShape = source.m_nShape;
  SetMainJoin(source.GetMainJoin());
  m_mainJoin.SetName(source.m_mainJoin.GetName());
  m_pageSize = source.m_pageSize;
  m_bShowsActive = source.m_bShowsActive;
  m_position = source.m_position;
  m_strPageFlip = source.m_strPageFlip;
  for (int kind = 0; kind < 2; ++kind) {
    CDrawObjPropStateList* from = kind ? source.GetActiveStateList() : source.GetInactiveStateList();
    CDrawObjPropStateList* to = kind ? GetActiveStateList() : GetInactiveStateList();
    if (!from) continue;
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(from->GetNext(pos));
      auto* n = new CButtonPropState(this, kind);
      n->SetMode(s->GetMode());
      n->SetFaceColor(s->GetFaceColor());
      n->SetFaceColorFlag(s->GetFaceColorFlag());
      if (kind == 0) {
        n->TextDisplay().m_strText = s->TextDisplay().m_strText;
        n->TextDisplay().m_crTextColor = s->TextDisplay().m_crTextColor;
        n->TextDisplay().m_wTextColorFlag = s->TextDisplay().m_wTextColorFlag;
        n->TextDisplay().m_font = s->TextDisplay().m_font;
        n->SetStyle(s->GetStyle());
        n->SetFrameWidth(1);
        n->SetFrameColor(s->GetFrameColor());
      }
      to->AddState(n);
    }
  }
  // The counts and the selection depend on the filled lists, so they come last; state 0 of each
  // kind becomes the current one.
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
  SelectInactiveState(0);
  SelectActiveState(0);
  // The new button starts with no cached image and must not share or refer to one belonging to the
  // source.
  m_nImageCacheValue = 0;
  m_pImageCache = nullptr;
}

CPanelPushButton::~CPanelPushButton() = default;

// ---- Copies ------------------------------------------------------------------------------

CDrawObj* CPushButton::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  // Held by a unique_ptr until everything is copied, so an exception on the way frees the
  // half-made copy.
  auto copy = std::make_unique<CPushButton>(m_position, createStates);
  // A copy meant for a page is shifted by 8 in both directions, so one made from a button at 10,
  // 10 lies at 18, 18; without a page it keeps the position.
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultStates();
  copy->m_nShape = m_nShape;
  copy->m_bShowsActive = m_bShowsActive;
  copy->m_strPageFlip = m_strPageFlip;
  copy->m_nStyleSetting = m_nStyleSetting;
  copy->m_bSuppressKeyClick = m_bSuppressKeyClick;
  copy->SetMainJoin(GetMainJoin());
  copy->m_pageSize = m_pageSize;
  CopyPlainStates(*copy);
  return copy.release();
}

// Replaces the target's inactive and active states with new ones that belong to the target. Of the
// image container just the resource name is taken over, and the highlighted lists are not touched.
void CPushButton::CopyPlainStates(CPushButton& target) const {
  for (int kind = 0; kind < 2; ++kind) {
    CDrawObjPropStateList* from = kind ? GetActiveStateList() : GetInactiveStateList();
    CDrawObjPropStateList* to = kind ? target.GetActiveStateList() : target.GetInactiveStateList();
    if (!from || !to) continue;
    // The target's current pointers refer to states in this list, so they are dropped before
    // DeleteAll destroys those states.
    target.ForgetCurrentStates(to);
    to->DeleteAll();
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* s = ButtonState(static_cast<CDrawObjPropState*>(from->GetNext(pos)));
      if (!s) continue;
      auto* n = new CButtonPropState(&target, kind);
      n->SetMode(s->GetMode());
      n->SetStyle(s->GetStyle());
      n->SetFrameWidth(s->GetFrameWidth());
      n->SetFrameColor(s->GetFrameColor());
      n->SetFaceColor(s->GetFaceColor());
      n->SetFaceColorFlag(s->GetFaceColorFlag());
      n->CopyTextDisplay(s);
      n->m_container.SetResourceName(s->m_container.GetResourceName());
      n->m_nGraphicSector = s->m_nGraphicSector;
      n->TextDisplay().m_nTextJustify = s->TextDisplay().m_nTextJustify;
      n->Set16BitsGraphic(s->Is16BitsGraphic());
      n->m_bCompressed = s->m_bCompressed;
      n->m_dynamic = s->m_dynamic;
      to->AddState(n);
    }
  }
  target.m_nInactiveStateCount = m_nInactiveStateCount;
  // The pointers were dropped above, so they are found again by key among the new states; this
  // object's own pointers would lead into the wrong list.
  target.SelectInactiveState(m_nCurrentInactiveKey);
  target.m_nActiveStateCount = m_nActiveStateCount;
  target.SelectActiveState(m_nCurrentActiveKey);
}

CDrawObj* CPanelPushButton::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  CQWNObjectFactory factory;
  // The factory result stays owned here until it has proved to be a panel button and its
  // properties are copied. A failed cast frees it and returns null.
  std::unique_ptr<CDrawObj> object(
      factory.NewObject(20, createStates, m_position.left, m_position.top, m_position.right, m_position.bottom));
  auto* copy = dynamic_cast<CPanelPushButton*>(object.get());
  if (!copy) return nullptr;
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultStates();
  CopyPropertiesTo(copy);
  // Ownership passes to the caller at this point, through the plain pointer returned below.
  object.release();
  return copy;
}

void CPanelPushButton::CopyPropertiesTo(CDrawObj* targetObject) {
  CDrawRect::CopyPropertiesTo(targetObject);
  auto* target = dynamic_cast<CPanelPushButton*>(targetObject);
  // A target of another kind has received the base class properties by now and gets nothing more;
  // the button properties need the derived type.
  if (!target) return;
  target->m_nStyleSetting = m_nStyleSetting;
  target->SetMainJoin(GetMainJoin());
  target->m_mainJoin.SetName(m_mainJoin.GetName());
  target->m_nInactiveModeJoin = m_nInactiveModeJoin;
  target->m_nActiveModeJoin = m_nActiveModeJoin;
  target->m_strPageFlip = m_strPageFlip;
  target->m_bShowsActive = m_bShowsActive;
  target->m_bSyncStates = m_bSyncStates;
  target->m_bSuppressKeyClick = m_bSuppressKeyClick;
  target->m_pageSize = m_pageSize;
  // Properties the base object copies for every kind.
  target->m_nShape = m_nShape;
  target->m_nStyle = m_nStyle;
  target->m_nCornerRadius = m_nCornerRadius;
  target->m_strDescription = m_strDescription;
  target->m_nOptionA = m_nOptionA;
  target->m_nOptionB = m_nOptionB;
  target->m_bAliased = m_bAliased;
  target->m_bJumpToLink = m_bJumpToLink;
  target->m_strLinkAddress = m_strLinkAddress;
  target->m_nJumpEffect = m_nJumpEffect;
  target->m_nJumpEffectDuration = m_nJumpEffectDuration;
  // Directions, object name and the navigation switch are copied when this button's panel has key
  // navigation; otherwise the target keeps its own.
  if (PanelNavigationKind(GetPanel()) != 0) {
    CopyDirectionsTo(*target);
    target->m_strObjectName = m_strObjectName;
    target->m_bSupportsNavigation = m_bSupportsNavigation;
  }
  // Clears the target list and rebuilds it from the source list. Current pointers are dropped
  // before the old states are destroyed, and the new states are created with the target as their
  // owner. A missing list on either side leaves the target's states alone.
  auto copyList = [&](CDrawObjPropStateList* from, CDrawObjPropStateList* to, int kind) {
    if (!from || !to) return;
    target->ForgetCurrentStates(to);
    to->DeleteAll();
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* s = ButtonState(static_cast<CDrawObjPropState*>(from->GetNext(pos)));
      if (!s) continue;
      auto* n = new CButtonPropState(target, kind);
      n->SetStyleName(s->GetThemeStyleName());
      n->SetMode(s->GetMode());
      // Takes the common look in one step. The calls after it set the text, indirect text, image,
      // dynamic and colour values explicitly, so the result for these does not hang on what
      // CopyFromObject covers.
      n->CopyFromObject(s);
      n->SetStyleDepth(s->GetStyleDepth());
      n->CopyTextDisplay(s);
      n->SetIndirectTextFlag(s->GetIndirectTextFlag());
      n->SetIndirectTextJoin(s->GetIndirectTextJoin());
      n->m_container.CopyFrom(s->m_container);
      n->m_container.SetResourceItem(s->m_container.GetResourceItem(), TRUE);
      n->m_nGraphicSector = s->m_nGraphicSector;
      n->m_bCompressed = s->m_bCompressed;
      n->m_dynamic = s->m_dynamic;
      n->SetExtraColor(s->GetExtraColor());
      n->SetTranslucency(s->GetTranslucency());
      to->AddState(n);
    }
  };
  copyList(GetInactiveStateList(), target->GetInactiveStateList(), 0);
  copyList(GetActiveStateList(), target->GetActiveStateList(), 1);
  // All four lists have to exist, since the highlighted pair is copied together or not at all; a
  // target made for a panel without navigation keeps what it has.
  if (GetHighlightedInactiveStateList() && GetHighlightedActiveStateList() &&
      target->GetHighlightedInactiveStateList() && target->GetHighlightedActiveStateList()) {
    copyList(GetHighlightedInactiveStateList(), target->GetHighlightedInactiveStateList(), 0);
    copyList(GetHighlightedActiveStateList(), target->GetHighlightedActiveStateList(), 1);
    target->m_nCurrentHighlightedInactiveKey = m_nCurrentHighlightedInactiveKey;
    target->m_nCurrentHighlightedActiveKey = m_nCurrentHighlightedActiveKey;
    // Looked up in the target's list after copying, because copyList dropped the old pointers and
    // the source's own point to states of the source.
    target->m_pCurrentHighlightedInactiveState =
        target->GetHighlightedInactiveStateList()->FindState(m_nCurrentHighlightedInactiveKey);
    target->m_pCurrentHighlightedActiveState =
        target->GetHighlightedActiveStateList()->FindState(m_nCurrentHighlightedActiveKey);
  }
  target->m_nInactiveStateCount = m_nInactiveStateCount;
  target->SelectInactiveState(m_nCurrentInactiveKey);
  target->m_nActiveStateCount = m_nActiveStateCount;
  target->SelectActiveState(m_nCurrentActiveKey);
}

// ---- Joins --------------------------------------------------------------------------------

int CPanelPushButton::GetSecondaryToggleJoin() const {
  // A toggle button on a panel with logic has a second join 500 above its main one, so main join
  // 12 gives 512. The value 0 means there is none, and it comes without the caller's offset.
  if (!GetPanel().LogicEnabled() || GetFeedbackType() != 2 || GetMainJoin() <= 0) return 0;
  return GetMainJoin() + 500;
}

namespace {
// Visits the button states in list order, passing over states of other types and accepting a null
// list. The callback runs before this returns, so callers can let it change their local variables
// by reference.
void ForEachState(CDrawObjPropStateList* list, const std::function<void(CButtonPropState&)>& f) {
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* s = ButtonState(static_cast<CDrawObjPropState*>(list->GetNext(pos)))) f(*s);
}
// A CObList does not delete what it points to, so the records made here are left for the user of
// the list to free.
void AddJoinRecord(CObList* list, int join) { list->AddTail(new CJoinNumber(join, CString())); }
}  // namespace

// Tests the base class, then the main join, the secondary join and last the navigation joins. Main
// join 10 with offset 5 answers to join 15; the test for a positive value keeps an unset main join
// from matching.
BOOL CPanelPushButton::MatchDigitalJoin(int join, BOOL show, int tag, int offset) {
  if (CDrawRect::MatchDigitalJoin(join, show, tag, offset)) return TRUE;
  if (GetMainJoin() == join - offset && join - offset > 0) return TRUE;
  BOOL found = FALSE;
  if (const int secondary = GetSecondaryToggleJoin(); secondary && secondary + offset == join) found = TRUE;
  if (!found && PanelNavigationKind(GetPanel()) != 0)
    for (int j : m_nNavJoin) found = found || (j != 0 && j == join);
  if (found && show) AddJoinAnimateCtrl(tag, 40);
  return found;
}

BOOL CPanelPushButton::MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3,
                                       int offset) {
  if (CDrawRect::MatchAnalogJoin(join, show, tag, found1, found2, found3, offset)) return TRUE;
  BOOL found = FALSE;
  // Several lists run through the same test and found gathers the result, so a hit in one list is
  // not lost in the next. An error join of 0 means the state has none.
  auto test = [&](CButtonPropState& s) {
    found = found || (s.m_dynamic.errorJoin != 0 && s.m_dynamic.errorJoin == join);
  };
  ForEachState(GetInactiveStateList(), test);
  ForEachState(GetActiveStateList(), test);
  if (PanelNavigationKind(GetPanel()) != 0) {
    ForEachState(GetHighlightedInactiveStateList(), test);
    ForEachState(GetHighlightedActiveStateList(), test);
  }
  return found;
}

// Looks at the dynamic image's serial join in the plain states. The highlighted lists are not
// searched, and GetSerialJoins leaves them out in the same way.
BOOL CPanelPushButton::MatchSerialJoin(int join, BOOL show, int tag, int offset) {
  if (CDrawRect::MatchSerialJoin(join, show, tag, offset)) return TRUE;
  BOOL found = FALSE;
  auto test = [&](CButtonPropState& s) {
    found = found || (s.m_dynamic.serialJoin != 0 && s.m_dynamic.serialJoin == join);
  };
  ForEachState(GetInactiveStateList(), test);
  ForEachState(GetActiveStateList(), test);
  return found;
}

BOOL CPanelPushButton::GetDigitalJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL added = CDrawRect::GetDigitalJoins(list, offset);
  // The base class may have listed the main join already, and adding it again would put it in
  // twice, so it is added just when the base reported nothing.
  if (GetMainJoin() > 0 && !added) {
    AddJoinRecord(list, GetMainJoin() + offset);
    added = TRUE;
  }
  if (GetSecondaryToggleJoin()) {
    // With main join 12 and offset 100 the list gets 112 for the button and 612 for its toggle
    // partner.
    AddJoinRecord(list, GetMainJoin() + offset + 500);
    added = TRUE;
  }
  if (PanelNavigationKind(GetPanel()) != 0)
    for (int j : m_nNavJoin)
      if (j > 0) {
        AddJoinRecord(list, j);
        added = TRUE;
      }
  return added;
}

BOOL CPanelPushButton::GetAnalogJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL added = CDrawRect::GetAnalogJoins(list, offset);
  // Adds the error join of each state that has one. States sharing a join add a record each, so
  // the list can hold the same number more than once.
  auto add = [&](CButtonPropState& s) {
    if (s.m_dynamic.errorJoin > 0) {
      AddJoinRecord(list, s.m_dynamic.errorJoin);
      added = TRUE;
    }
  };
  ForEachState(GetInactiveStateList(), add);
  ForEachState(GetActiveStateList(), add);
  if (PanelNavigationKind(GetPanel()) != 0) {
    ForEachState(GetHighlightedInactiveStateList(), add);
    ForEachState(GetHighlightedActiveStateList(), add);
  }
  return added;
}

BOOL CPanelPushButton::GetSerialJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL added = CDrawRect::GetSerialJoins(list, offset);
  auto add = [&](CButtonPropState& s) {
    if (s.m_dynamic.serialJoin > 0) {
      AddJoinRecord(list, s.m_dynamic.serialJoin);
      added = TRUE;
    }
  };
  ForEachState(GetInactiveStateList(), add);
  ForEachState(GetActiveStateList(), add);
  return added;
}

CString CPanelPushButton::ExportJoinList() {
  CString text = CDrawRect::ExportJoinList();
  auto stateLines = [&](CDrawObjPropStateList* list, int n, const char* which) {
    int i = 0;
    // The position counter also moves on for a state that is passed over, so n limits the states
    // looked at, not the lines written.
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos && i < n; ++i) {
      auto* s = ButtonState(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
      if (!s) continue;
      if (s->m_dynamic.serialJoin != 0)
        text.AppendFormat("|JOIN=%u~IO=INPUT~TYPE=SERIAL~DESC=DYNAMIC_IAMGE_%s",
                          static_cast<unsigned>(s->m_dynamic.serialJoin), which);
      if (s->m_dynamic.errorJoin != 0)
        text.AppendFormat("|JOIN=%u~IO=OUTPUT~TYPE=ANALOG~DESC=DYNAMIC_IAMGE_%s_ERROR",
                          static_cast<unsigned>(s->m_dynamic.errorJoin), which);
    }
  };
  // With no mode join to switch between states, the first inactive state is the one that counts,
  // so the limit drops to 1. The active list below follows the same rule.
  stateLines(GetInactiveStateList(), m_nInactiveModeJoin > 0 ? m_nInactiveStateCount : 1, "INACTIVE");
  const int code = GetPanel().GetPanelCode();
  // When the states are kept in step, or on panel codes 1 and 5, the text ends here with the
  // inactive lines.
  if (m_bSyncStates || code == 1 || code == 5) return text;
  stateLines(GetActiveStateList(), m_nActiveModeJoin > 0 ? m_nActiveStateCount : 1, "ACTIVE");
  if (PanelNavigationKind(GetPanel()) != 0) {
    static const char* kNames[4] = {"TOP", "RIGHT", "BOTTOM", "LEFT"};
    for (int d = 0; d < 4; ++d)
      if (m_nNavJoin[d] > 0)
        text.AppendFormat("|JOIN=%u~IO=OUTPUT~TYPE=DIGITAL~DESC=NAVICATION_%s", static_cast<unsigned>(m_nNavJoin[d]),
                          kNames[d]);
  }
  return text;
}

void CPanelPushButton::GetFeedbackTypeText(CStringArray& lines, const CString& label) {
  static const char* kNames[5] = {"None", "Momentary", "Toggle", "Interlock", "Duration"};
  const int type = GetFeedbackType();
  CString line;
  // A type outside 0 to 4 reads as "None", which also keeps the table from being indexed beyond
  // its end.
  line.Format("%s%s", label.GetString(), type >= 0 && type <= 4 ? kNames[type] : "None");
  lines.Add(line);
}

// Changes the button as well as reporting on it: a page flip to a page the project does not have
// is reset to "(None)" before the line is built. Without a document the name cannot be checked and
// stays as it is.
void CPanelPushButton::AppendPageFlipInfo(CStringArray& lines, const CString& label) {
  CObjectProject* document = GetDocument();
  if (!qv::objects::IsNoPageName(m_strPageFlip) && document && !document->FindObjectPage(m_strPageFlip))
    m_strPageFlip = "(None)";
  if (m_strPageFlip.IsEmpty()) return;
  CString line;
  line.Format("%s%s", label.GetString(), m_strPageFlip.GetString());
  lines.Add(line);
}

namespace {

// The question about a "device select" button (string 51586); both %s
// take the configuration tool's name.
constexpr UINT kDeviceSelectTextId = 51586;
constexpr const char kDeviceSelectText[] =
    "This button has built-in instructions to tell the %s how to build a \"device select\" button.\n\n"
    "The button Text and Page Flip will be set automatically by %s therefore you may not modify these "
    "properties.\n\n"
    "Would you like to remove the device select instructions from this button?\n\n"
    "Yes - To remove \"device select\" instructions from this button.\n"
    "No - To make no change to this button.";
// The variable exists for its initialiser, which registers the text while the program's static
// objects are being set up, before anyone can look the string up by number.
const bool g_deviceSelectText = [] {
  qv::RegisterStrings({{kDeviceSelectTextId, kDeviceSelectText}});
  return true;
}();

}  // namespace

// Returns 1 when the caller may go on and 0 when the designer chose to keep the instructions. The
// question comes up just in configuration tool mode with no notification pending, on a button
// carrying the marker, and outside the properties dialog unless forced.
int CPanelPushButton::CheckDeviceSelectButton(BOOL force) {
  CModelHost* host = qv::model::HostOf(*this);
  if (!host || !host->IsConfigToolMode() || host->IsConfigToolNotificationPending()) return 1;
  if (!force && m_bInPropertiesDialog) return 1;
  if (m_strExtraB.Find(":DeviceSelect:") < 0) return 1;
  const CString tool = host->GetConfigToolName();
  CString text;
  // Falls back to the built-in text when the table has none. A replacement text must keep two %s
  // places, because the tool's name is passed twice.
  text.Format(qv::LookupString(kDeviceSelectTextId).value_or(CString(kDeviceSelectText)).GetString(), tool.GetString(),
              tool.GetString());
  // Any answer other than Yes counts as No, and the state texts saved earlier are put back.
  if (qv::model::AskDesigner(*this, text, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    std::size_t i = 0;
    // One index runs through both lists, inactive first. With two inactive states, texts 0 and 1
    // go to them and text 2 to the first active state, so m_savedStateTexts has to be filled in
    // this order. States beyond the saved texts keep theirs.
    for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
      if (!list) continue;
      for (POSITION pos = list->GetHeadPosition(); pos && i < m_savedStateTexts.size(); ++i)
        static_cast<CDrawObjPropState*>(list->GetNext(pos))->TextDisplay().m_strText = m_savedStateTexts[i];
    }
    return 0;
  }
  // Later calls without force now return 1 at once, and clearing the string removes the marker
  // that raises the question.
  m_bInPropertiesDialog = 1;
  m_strExtraB.Empty();
  return 1;
}

// ---- State images ---------------------------------------------------------------------

BOOL CPanelPushButton::HasStateImage(BOOL active) {
  CDrawObjPropState* s = active ? GetActivePropState(0) : GetInactivePropState(0);
  return s && s->GetResourceItem() ? TRUE : FALSE;
}

BOOL CPanelPushButton::HasAnyStateImage() { return HasStateImage(TRUE) || HasStateImage(FALSE); }

void CPanelPushButton::LayoutStateImages() {
  for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      // States without an image name are passed over, so their stored size and position stay as
      // they were.
      if (!s->GetImageName().IsEmpty()) SizeStateImage(s);
    }
  }
}

// Works out the image size from the image mode, then hands over to PlaceStateImageInButton, which
// reads the size just set. The order of the two steps matters.
void CPanelPushButton::SizeStateImage(CDrawObjPropState* state) {
  if (!state || state->GetImageName().IsEmpty()) return;
  const int bw = m_position.Width(), bh = m_position.Height();
  int w = 0, h = 0;
  switch (state->GetGraphicsMode()) {
    case 0:
      w = state->GetSourceImageWidth();
      h = state->GetSourceImageHeight();
      // Leaves 8 on either side, with width and height limited separately. In a button 100 wide,
      // an image of 200 becomes 84, while one of 50 keeps its width because 100 is not below 66.
      if (bw < w + 16) w = bw - 16;
      if (bh < h + 16) h = bh - 16;
      break;
    case 1:
      w = state->GetImageWidth();
      h = state->GetImageHeight();
      break;
    case 2:
      w = bw;
      h = bh;
      break;
    default: break;
  }
  // On panel code 1 the current active and inactive states share one image size, so both are set
  // whichever of them was passed in.
  if (GetPanel().GetPanelCode() == 1) {
    for (CDrawObjPropState* s : {m_pCurrentActiveState, m_pCurrentInactiveState})
      if (s) {
        s->SetImageWidth(w);
        s->SetImageHeight(h);
      }
  } else {
    state->SetImageWidth(w);
    state->SetImageHeight(h);
  }
  PlaceStateImageInButton(state);
}

void CPanelPushButton::PlaceStateImageInButton(CDrawObjPropState* state) {
  if (!state) return;
  const int W = m_position.Width(), H = m_position.Height();
  int w = state->GetImageWidth(), h = state->GetImageHeight();
  // The top left corner at the current image size is the starting value, and in mode 2, where the
  // image fills the button, it is also the result.
  CRect result(m_position.left, m_position.top, m_position.left + w, m_position.top + h);
  CDrawObjPropState* first = GetInactivePropState(0);
  // Panel code 1 places the image of every state by the sector of the first inactive state; on
  // other panels a state uses its own.
  const int j = GetPanel().GetPanelCode() == 1 && first ? first->GetGraphicSector() : state->GetGraphicSector();
  if (state->GetGraphicsMode() != 2) {
    // In mode 0 the margin is a fixed 8. Otherwise, less than 16 of spare room is split evenly,
    // and an odd remainder first takes 1 off the image: outer 100 and inner 91 give inner 90 and
    // margin 5.
    auto margin = [&](int outer, int& inner) {
      if (state->GetGraphicsMode() == 0) return 8;
      if (outer - inner < 16) {
        if ((outer - inner) % 2 != 0) inner -= 1;
        return (outer - inner) / 2;
      }
      return 8;
    };
    // Both margins are needed before left and top are worked out, since the lambda may reduce w
    // and h. Sectors count row by row in a grid of three by three: sector 5 is column 2, row 1,
    // the right edge at mid height. The extra modulo and the clamp keep odd sector values inside
    // the grid.
    const int mx = margin(W, w), my = margin(H, h);
    const int column = ((j % 3) + 3) % 3, row = std::clamp(j / 3, 0, 2);
    const int left = column == 0   ? m_position.left + mx
                     : column == 1 ? m_position.left + (W - w) / 2
                                   : m_position.left + W - w - mx;
    const int top = row == 0   ? m_position.top + my
                    : row == 1 ? m_position.top + (H - h) / 2
                               : m_position.top + H - h - my;
    result = CRect(left, top, left + w, top + h);
  }
  state->SetImagePosition(result);
  // Stores the offsets from the same rectangle and sector as the position, so the two descriptions
  // of the image's place agree.
  StoreImageOffsets(state, result, j);
}

BOOL CPanelPushButton::IsShownStateImagePng() {
  CDrawObjPropState* s = m_bShowsActive ? GetActivePropState(0) : GetInactivePropState(0);
  auto* b = ButtonState(s);
  return b && IsPngFileName(b->m_container.GetResourceName()) ? TRUE : FALSE;
}

// Resizes the button to its first inactive image, which happens in image mode 4 alone. The left
// top corner stays put, unless the rectangle is stored with its bottom not below its top, in which
// case the right bottom corner is the fixed one.
void CPanelPushButton::FitToStateImage() {
  CDrawObjPropState* s = GetInactivePropState(0);
  if (!s || s->GetImageName().IsEmpty() || s->GetGraphicsMode() != 4) return;
  const int w = s->GetImageWidth(), h = s->GetImageHeight();
  const CRect r = m_position;
  MoveToRect(r.top < r.bottom ? CRect(r.left, r.top, r.left + w, r.top + h)
                              : CRect(r.right, r.bottom, r.right + w, r.bottom + h));
}

// Picks the state to display from the highlighted and active flags. The highlighted branch needs
// both highlighted lists; otherwise the plain lists are used even while the button is highlighted.
// The result may be null, so callers have to test it.
CDrawObjPropState* CPanelPushButton::ShownState() {
  if (m_bHighlighted && GetHighlightedInactiveStateList() && GetHighlightedActiveStateList()) {
    return m_bShowsActive ? GetHighlightedActiveStateList()->FindState(m_nCurrentHighlightedActiveKey)
                          : GetHighlightedInactiveStateList()->FindState(m_nCurrentHighlightedInactiveKey);
  }
  CDrawObjPropStateList* list = m_bShowsActive ? GetActiveStateList() : GetInactiveStateList();
  if (!list) return nullptr;
  const int key = m_bShowsActive ? m_nCurrentActiveKey : m_nCurrentInactiveKey;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    // An exact key match is looked for first. If the selected key is no longer in the list, the
    // state for key 0 is shown instead.
    if (s->GetMode() == key) return s;
  }
  return list->FindState(0);
}
