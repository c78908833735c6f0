// The object actions: an object drawn, pasted or deleted (the object itself
// leaves its page and comes back), its whole record exchanged, or one group
// of values per action type.
#include <algorithm>
#include <cstring>

#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/actions.h"
#include "qvdocument/docevents.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/thememgr.h"

namespace {

// These ids are compared with GetClassID() next to a dynamic_cast, so an object that has the C++
// type but reports another id is treated like any other object.
constexpr int kTypeSlider = 17;
constexpr int kTypePushButton = 20;
constexpr int kTypeSound = 26;
constexpr int kTypeScript = 35;

// Both ends count. The helpers below rely on the order of the action type enumerators: a type
// inserted between two named bounds silently joins that family, and a moved bound changes how
// Init, Exchange and IsUnchanged treat the types.
bool InRange(int type, int first, int last) { return type >= first && type <= last; }
bool IsPlacement(int type) { return InRange(type, ACTION_DRAW_OBJECT, ACTION_CLONE_OBJECTS); }
bool IsRectangle(int type) { return InRange(type, ACTION_MOVE_OBJECTS, ACTION_SNAP_BACK); }
bool IsDepth(int type) { return InRange(type, ACTION_MOVE_TO_FRONT, ACTION_Z_ORDER); }
// These types exchange a serialized record of the object. They are also the ones
// CActionObj::Exchange lets through when the object is not on its page.
bool IsWholeObject(int type) {
  return type == ACTION_EDIT_PROPERTIES || type == ACTION_THEME_STYLE || type == ACTION_PROPERTY_GRID_CHANGE;
}

// Gives null for a null object as well as for a page item that is not a CPrjItem, so callers test
// the result before use.
CPrjItem* PageOf(CDrawObj* object) { return object ? dynamic_cast<CPrjItem*>(object->GetPageItem()) : nullptr; }

// Gives -1 without a page. Callers take any value from 0 up as "on the page".
int IndexOnPage(CPrjItem* page, const CDrawObj* object) { return page ? page->GetObjectList()->IndexOf(object) : -1; }

// Puts the object into the page's list at the index (at the head for 0,
// after the element at index - 1 otherwise, at the end beyond the list).
void InsertAt(CPrjItem& page, CDrawObj* object, int index) {
  // A negative index, as IndexOnPage gives when there is no page, is treated as 0 and puts the
  // object at the head. This only changes the list: the page pointer, group memberships and
  // notifications are left to the caller.
  CObjectList& list = *page.GetObjectList();
  if (index <= 0)
    list.AddHead(object);
  else if (!list.InsertAfterIndex(index, object))
    list.AddTail(object);
}

// A colour and its flag of a state, by the action type.
void GetColour(CDrawObjPropState* state, int type, int& colour, WORD& flag) {
  // A null state leaves both outputs as they were, so the caller must give them a value first.
  if (!state) return;
  switch (type) {
    case ACTION_FACE_COLOR:
      colour = static_cast<int>(state->GetFaceColor());
      flag = state->GetFaceColorFlag();
      break;
    case ACTION_FRAME_COLOR:
      colour = static_cast<int>(state->GetFrameColor());
      flag = state->GetFrameColorFlag();
      break;
    case ACTION_TEXT_COLOR:
      colour = static_cast<int>(state->GetTextColor());
      flag = state->GetTextColorFlag();
      break;
    // ACTION_INDICATOR_COLOR lands here, and so would any type not named above. SetColour splits
    // the types in the same way, and the two must stay in step or an undo would write one colour
    // into the place of another.
    default:
      colour = static_cast<int>(state->GetIndicatorColor());
      flag = state->GetIndicatorColorFlag();
      break;
  }
}

void SetColour(CDrawObjPropState* state, int type, int colour, WORD flag) {
  if (!state) return;
  // Colours travel as int because the action keeps them in its general integer values. The cast
  // here undoes the one in GetColour, so the same bits come back.
  const auto c = static_cast<COLORREF>(colour);
  switch (type) {
    case ACTION_FACE_COLOR:
      state->SetFaceColor(c);
      state->SetFaceColorFlag(flag);
      break;
    case ACTION_FRAME_COLOR:
      state->SetFrameColor(c);
      state->SetFrameColorFlag(flag);
      break;
    case ACTION_TEXT_COLOR:
      state->SetTextColor(c);
      state->SetTextColorFlag(flag);
      break;
    default:
      state->SetIndicatorColor(c);
      state->SetIndicatorColorFlag(flag);
      break;
  }
}

// The archive of one object record, with the document's form.
void PrepareArchive(CArchive& ar, CPrjDoc* document) {
  // Runs before Serialize on both the writing and the reading side. A record carries its fields in
  // the form of a version, so both sides must set up the context alike for the bytes to be read as
  // they were written.
  ar.m_pDocument = document;
  int version = document ? document->GetFileVersion() : 0;
  // Without a document, or with one whose file version is 0, the record takes the form of the
  // running product's version.
  if (version == 0) version = CQuorvelApp::GetProductVersionNumber();
  ar.Context().fileVersion = version;
  ar.Context().taggedFormat = false;
}

// Null when the object has no document or one of another class. CActionObj::Init then tries the
// page's document, and PrepareArchive accepts null.
CPrjDoc* DocumentOf(CDrawObj& object) { return dynamic_cast<CPrjDoc*>(object.GetDocument()); }

// The current state of each group of an object: its key and its place in
// its list (keys need not be unique: the place tells the state).
struct CurrentStates {
  // The four slots stand for inactive, active, highlighted inactive and highlighted active, in
  // that order. CurrentStatesOf, SetCurrentStates and the action's m_values and m_places all use
  // it. A place of -1 means that no state was found in the list.
  int keys[4] = {0, 0, 0, 0};
  int places[4] = {-1, -1, -1, -1};
};

// Compares addresses, not keys. In a list with the keys 1, 1, 2 whose second state is current, the
// result is 1, while a search by key could not tell the first two apart.
int PlaceOf(CDrawObjPropStateList* list, const CDrawObjPropState* state) {
  if (!list || !state) return -1;
  int index = 0;
  // GetNext moves pos on by itself, so the loop header only counts.
  for (POSITION pos = list->GetHeadPosition(); pos; ++index)
    if (list->GetNext(pos) == state) return index;
  return -1;
}

// Takes key and place together: the place singles out a state among equal keys, and the key lets
// SetCurrentStates notice that the list has changed since.
CurrentStates CurrentStatesOf(CDrawObj& o) {
  CurrentStates c;
  c.keys[0] = o.m_nCurrentInactiveKey;
  c.keys[1] = o.m_nCurrentActiveKey;
  c.keys[2] = o.m_nCurrentHighlightedInactiveKey;
  c.keys[3] = o.m_nCurrentHighlightedActiveKey;
  c.places[0] = PlaceOf(o.GetInactiveStateList(), o.m_pCurrentInactiveState);
  c.places[1] = PlaceOf(o.GetActiveStateList(), o.m_pCurrentActiveState);
  c.places[2] = PlaceOf(o.GetHighlightedInactiveStateList(), o.m_pCurrentHighlightedInactiveState);
  c.places[3] = PlaceOf(o.GetHighlightedActiveStateList(), o.m_pCurrentHighlightedActiveState);
  return c;
}

// Writes back what CurrentStatesOf took. The three arrays are parallel, so slot i must mean the
// same group in each of them.
void SetCurrentStates(CDrawObj& o, const CurrentStates& c) {
  CDrawObjPropStateList* lists[4] = {o.GetInactiveStateList(), o.GetActiveStateList(),
                                     o.GetHighlightedInactiveStateList(), o.GetHighlightedActiveStateList()};
  int* keys[4] = {&o.m_nCurrentInactiveKey, &o.m_nCurrentActiveKey, &o.m_nCurrentHighlightedInactiveKey,
                  &o.m_nCurrentHighlightedActiveKey};
  CDrawObjPropState** states[4] = {&o.m_pCurrentInactiveState, &o.m_pCurrentActiveState,
                                   &o.m_pCurrentHighlightedInactiveState, &o.m_pCurrentHighlightedActiveState};
  for (int i = 0; i < 4; ++i) {
    *keys[i] = c.keys[i];
    // A group without a list still gets its key, but its state pointer is left alone.
    if (!lists[i]) continue;
    // The recorded place counts only while the state there still has the recorded key. With key 1
    // at place 1, a list of keys 1, 1, 2 gives the second state; if the list has become 1, 2, the
    // state at place 1 has key 2 and the search by key takes over.
    CDrawObjPropState* at = c.places[i] >= 0 ? lists[i]->GetStateAt(c.places[i]) : nullptr;
    *states[i] = at && at->GetMode() == c.keys[i] ? at : lists[i]->FindState(c.keys[i]);
  }
}

// A scripted control's children: the child objects of its names on its page.
std::vector<CDrawObj*> ScriptChildren(CDrawObj* object) {
  // The result follows the order of the script's child names and leaves out names that have no
  // object. The pointers are plain references; ownership stays with the page.
  std::vector<CDrawObj*> children;
  auto* script = dynamic_cast<CScript*>(object);
  if (!script || object->GetClassID() != kTypeScript) return children;
  for (INT_PTR i = 0; i < script->GetChildNames().GetSize(); ++i)
    if (CDrawObj* child = script->FindChildObject(script->GetChildNames()[i])) children.push_back(child);
  return children;
}

}  // namespace

namespace qv::document {

// The archive lives in an inner block and is closed before Detach, because a storing archive
// buffers its output: bytes still in the buffer would be absent from the result. The vector is
// complete in itself and can be compared byte by byte, as IsUnchanged does.
std::vector<BYTE> WriteObjectRecord(CDrawObj& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    PrepareArchive(ar, DocumentOf(object));
    object.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Works like WriteObjectRecord, but takes the document from the page.
std::vector<BYTE> WritePageRecord(CPrjItem& page) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    PrepareArchive(ar, page.GetDocument());
    page.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Loads into the existing object instead of making a new one, so other steps that hold its pointer
// still refer to it. An exception from Serialize goes on to the caller; ExchangeRecord answers it
// by reading the previous record back.
void ReadObjectRecord(CDrawObj& object, const std::vector<BYTE>& record) {
  CMemFile file(record.data(), record.size());
  CArchive ar(&file, CArchive::load, 4096);
  PrepareArchive(ar, DocumentOf(object));
  // The record's memberships replace the object's.
  object.ForgetGroups();
  object.Serialize(ar);
  ar.Close();
}

namespace {

// The project's embedded applications and widgets, kept as their records:
// the dialogs of their placeholders edit these, so a step around such a
// dialog takes them back as well.
class CActionAppRecords : public CActionBase {
 public:
  // The type matches the object action this one accompanies in MakeObjectStep. Init takes the
  // snapshot at once, so the action must be made before the records are edited.
  explicit CActionAppRecords(CPrjDoc& document) : m_document(document) {
    m_nType = ACTION_EDIT_PROPERTIES;
    Init();
  }
  void Init() override { m_kept = Records(); }
  // Undo and redo are the same swap. With A kept and B in the project, the undo puts A into the
  // project and keeps B; the redo puts B back and keeps A.
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  // Serializes both lists anew and compares the bytes, so the cost grows with their content.
  BOOL IsUnchanged() override { return Records() == m_kept ? TRUE : FALSE; }

 private:
  // Applications first, then widgets. Exchange loads from one continuous stream and must read them
  // in this order.
  std::vector<BYTE> Records() {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      PrepareArchive(ar, &m_document);
      m_document.GetPrjData()->m_embedApps.Serialize(ar);
      m_document.GetPrjData()->m_widgets.Serialize(ar);
      ar.Close();
    }
    return file.Detach();
  }
  BOOL Exchange() {
    // The current content is written out before anything is deleted; it is what the next undo or
    // redo puts back.
    std::vector<BYTE> now = Records();
    CPrjData& data = *m_document.GetPrjData();
    CMemFile file(m_kept.data(), m_kept.size());
    CArchive ar(&file, CArchive::load, 4096);
    PrepareArchive(ar, &m_document);
    // Both lists are emptied before the load, so that it replaces their content instead of adding
    // to it.
    data.m_embedApps.DeleteAll();
    data.m_widgets.DeleteAll();
    data.m_embedApps.Serialize(ar);
    data.m_widgets.Serialize(ar);
    ar.Close();
    // Only now may the old bytes go: the archive above was reading from them until it was closed.
    m_kept = std::move(now);
    m_document.SetProjectModified(TRUE, TRUE);
    // The records are new ones: whoever shows them looks again.
    m_document.Notify(qv::document::CDocumentEvent::kAppsChanged, nullptr, nullptr);
    return TRUE;
  }
  // A reference, so the document has to outlive the action.
  CPrjDoc& m_document;
  std::vector<BYTE> m_kept;
};

}  // namespace

// Make this step before the dialog changes anything: the constructor of its action takes the
// "before" snapshot.
std::unique_ptr<CActionStep> MakeAppRecordsStep(CPrjDoc& document) {
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionAppRecords>(document));
  return step;
}

// Null pointers are skipped, and an empty list gives a step without actions, not null. The step
// must be made before the change, because each action records the present values. For
// ACTION_DELETE_OBJECTS, making the step is itself the deletion: the constructor takes each object
// off its page.
std::unique_ptr<CActionStep> MakeObjectStep(int type, const std::vector<CDrawObj*>& objects) {
  auto step = std::make_unique<CActionStep>();
  bool records = false;
  for (CDrawObj* object : objects) {
    if (!object) continue;
    step->AddAction(std::make_unique<CActionObj>(object, type));
    // An application's or widget's placeholder (their dialogs edit the
    // project's record).
    const int classId = object->GetClassID();
    // One CActionAppRecords covers the whole project, so a step over three placeholders gets three
    // object actions but a single records action. The flag is set only when a document was found,
    // so a later placeholder can still supply it.
    if (type == ACTION_EDIT_PROPERTIES && !records && (classId == 30 || classId == 34))
      if (CPrjDoc* document = DocumentOf(*object)) {
        step->AddAction(std::make_unique<CActionAppRecords>(*document));
        records = true;
      }
  }
  return step;
}

}  // namespace qv::document

// ---- CActionObj -------------------------------------------------------------------------------

CActionObj::CActionObj(CDrawObj* object, int type) : m_pObject(object) {
  // The type has to be set before Init, which branches on it. In this constructor the call reaches
  // CActionObj::Init even when a derived action is being built, so the derived constructors call
  // Init again for their own part.
  m_nType = type;
  Init();
}

// Deletes the object only while the action keeps it. When the object is on the page, m_kept is
// empty and the page goes on owning it.
CActionObj::~CActionObj() {
  // A kept object goes with the action; its children first.
  m_keptChildren.clear();
  m_kept.reset();
}

// Records the values before the change. A null object leaves everything at its defaults, and Undo
// and Redo then return FALSE.
void CActionObj::Init() {
  if (!m_pObject) return;
  CDrawObj& o = *m_pObject;
  m_pPageItem = PageOf(m_pObject);
  m_pDocument = DocumentOf(o);
  if (!m_pDocument && m_pPageItem) m_pDocument = m_pPageItem->GetDocument();
  // m_bTheme, m_bActive and m_nKey together name the state being edited: highlighted or plain
  // lists, active or inactive group, and the key in it. RecordedState finds the state again from
  // these three, whatever the object shows by then.
  m_bTheme = o.m_bHighlighted && o.HasHighlightedLists();
  m_bActive = o.m_bShowsActive ? TRUE : FALSE;
  if (m_bTheme)
    m_nKey = m_bActive ? o.m_nCurrentHighlightedActiveKey : o.m_nCurrentHighlightedInactiveKey;
  else
    m_nKey = m_bActive ? o.m_nCurrentActiveKey : o.m_nCurrentInactiveKey;
  const int type = m_nType;
  if (type == ACTION_DELETE_OBJECTS) {
    // The delete command has the object still on its page: the action
    // takes it off and keeps it.
    m_nValue3 = IndexOnPage(m_pPageItem, m_pObject);
    TakeOffPage();
    return;
  }
  // An object drawn or pasted needs no values: it is its own record. The first undo takes it off
  // the page, and TakeOffPage notes what the way back needs.
  if (IsPlacement(type)) return;
  if (IsWholeObject(type)) {
    m_nValue3 = IndexOnPage(m_pPageItem, m_pObject);
    // For a sound object the record is left empty except for a property grid change;
    // ExchangeRecord knows an empty record and fills it at its first call.
    if (o.GetClassID() != kTypeSound || type == ACTION_PROPERTY_GRID_CHANGE)
      m_record = qv::document::WriteObjectRecord(o);
    // The navigation name is kept beside the record and swapped and compared separately.
    m_strNavigationName = o.GetNavigationName();
    return;
  }
  // Needs m_bTheme, m_bActive and m_nKey from above. It may be null; the cases that use the state
  // then record nothing, and Exchange passes over a null state in the same way.
  CDrawObjPropState* state = RecordedState();
  switch (type) {
    case ACTION_SHOW_STATE: {
      // The look shown: which group and state, and the current state of
      // every group (showing a state makes it current in its group).
      m_nValue1 = o.m_bShowsActive;
      m_nValue4 = o.m_bHighlighted;
      const CurrentStates current = CurrentStatesOf(o);
      std::copy(std::begin(current.keys), std::end(current.keys), m_values);
      std::copy(std::begin(current.places), std::end(current.places), m_places);
      break;
    }
    case ACTION_LOCK_POSITION: m_nValue1 = o.m_bLocked; break;
    case ACTION_SIM_FEEDBACK: m_nValue1 = o.m_nOptionA; break;
    case ACTION_OBJECT_STYLE:
      m_nValue1 = o.GetStyle();
      m_nValue2 = o.m_nOptionD;
      // Borrows the first slot of m_values as a third integer; Exchange and IsUnchanged read it
      // from there.
      m_values[0] = o.m_bAliased;
      break;
    case ACTION_STATE_STYLE:
      if (state) {
        m_values[0] = state->GetFrameWidth();
        m_values[1] = state->GetStyleContrast();
        m_values[2] = state->GetStyleDepth();
        m_values[3] = state->GetStyle();
      }
      break;
    case ACTION_SHAPE:
      m_nValue1 = o.GetShape();
      m_nValue2 = o.m_nCornerRadius;
      break;
    case ACTION_FRAME_THICKNESS:
      if (state) m_nValue1 = state->GetFrameWidth();
      break;
    case ACTION_FRAME_STYLE:
      if (state) {
        m_nValue1 = state->GetFrameStyle();
        m_nValue2 = state->GetFrameStyleContrast();
      }
      break;
    case ACTION_FACE_COLOR:
    case ACTION_FRAME_COLOR:
    case ACTION_TEXT_COLOR:
    case ACTION_INDICATOR_COLOR:
      // A colour is recorded for both groups: value and flag 1 belong to the inactive state, value
      // and flag 2 to the active one.
      GetColour(RecordedInactive(), type, m_nValue1, m_wFlag1);
      GetColour(RecordedActive(), type, m_nValue2, m_wFlag2);
      break;
    case ACTION_BACK_COLOR:
      if (state) m_nValue1 = static_cast<int>(state->GetBackColor());
      break;
    case ACTION_FONT:
    case ACTION_FONT_SIZE:
    case ACTION_FONT_BOLD:
    case ACTION_FONT_ITALIC:
    case ACTION_FONT_UNDERLINE:
      // All five types copy the complete font, so undoing a size change, for example, restores
      // every other attribute of the font too.
      if (state && state->GetFont()) m_font = *state->GetFont();
      break;
    case ACTION_TEXT:
      if (state) m_strText = state->GetText();
      break;
    case ACTION_TEXT_STYLE:
      if (state) {
        m_values[0] = state->GetTextStyle();
        m_values[1] = state->GetTextContrast();
        m_values[2] = static_cast<int>(state->GetFringeColor());
        m_values[3] = state->GetFringe();
      }
      break;
    case ACTION_DIGITAL_JOIN:
    case ACTION_ANALOG_JOIN:
      // Only a slider's digital join has a place of its own. A slider's analog join, and both
      // types on any other object, go to the main join. Exchange and IsUnchanged repeat this
      // choice and have to agree with it.
      if (auto* slider = dynamic_cast<CPanelSlider*>(m_pObject);
          slider && o.GetClassID() == kTypeSlider && type == ACTION_DIGITAL_JOIN)
        m_nValue1 = slider->m_digitalJoin.GetNumber();
      else
        m_nValue1 = o.GetMainJoin();
      m_nValue2 = o.m_bPanelDescribedJoin;
      break;
    case ACTION_SERIAL_JOIN:
      if (state) {
        m_nValue1 = state->GetIndirectTextJoin();
        m_nValue2 = state->GetIndirectTextFlag();
      }
      break;
    case ACTION_SCROLL_TEXT_JOIN:
      if (state) {
        m_nValue1 = state->GetScrollingTextJoin();
        m_strText = state->GetText();  // a scrolling join may flatten the text's line breaks
      }
      break;
    // The group is the one shown when the action was made; Exchange sets the object back to that
    // group before it swaps.
    case ACTION_STATE_JOIN: m_nValue1 = m_bActive ? o.m_nActiveModeJoin : o.m_nInactiveModeJoin; break;
    case ACTION_NAV_DIGITAL_JOIN:
      if (auto* nav = dynamic_cast<qv::objects::KeyNavigation*>(m_pObject))
        std::copy(std::begin(nav->m_nNavJoin), std::end(nav->m_nNavJoin), m_values);
      break;
    default:
      // Moves need the rectangle and depth changes the index in the page's list. Types outside
      // both families record nothing here, which leaves room for those that CActionButton and
      // CActionImage handle in their own Init.
      if (IsRectangle(type)) m_rect = o.GetPosition();
      if (IsDepth(type)) m_nValue3 = IndexOnPage(m_pPageItem, m_pObject);
      break;
  }
}

// Looks the state up by key at each call instead of holding a pointer, so the action does not
// depend on the state object staying at the same address.
CDrawObjPropState* CActionObj::RecordedState() const {
  if (!m_pObject) return nullptr;
  CDrawObj& o = *m_pObject;
  // If the object no longer has highlighted lists, the same key is looked up in the plain ones.
  if (m_bTheme && o.HasHighlightedLists())
    return m_bActive ? o.GetActiveThemePropState(m_nKey) : o.GetInactiveThemePropState(m_nKey);
  return m_bActive ? o.GetActivePropState(m_nKey) : o.GetInactivePropState(m_nKey);
}

// Passes -1 instead of m_nKey, because that key was taken from one group only and says nothing
// about the other. RecordedActive does the same for its group.
CDrawObjPropState* CActionObj::RecordedInactive() const {
  if (!m_pObject) return nullptr;
  if (m_bTheme && m_pObject->HasHighlightedLists()) return m_pObject->GetInactiveThemePropState(-1);
  return m_pObject->GetInactivePropState(-1);
}

CDrawObjPropState* CActionObj::RecordedActive() const {
  if (!m_pObject) return nullptr;
  if (m_bTheme && m_pObject->HasHighlightedLists()) return m_pObject->GetActiveThemePropState(-1);
  return m_pObject->GetActivePropState(-1);
}

// Checks the page's list as well as m_kept, since another step may have taken the object away
// while this action keeps nothing.
BOOL CActionObj::IsOnPage() const { return m_pPageItem && !m_kept && IndexOnPage(m_pPageItem, m_pObject) >= 0; }

// A move, a depth change or an exchanged record can affect what shows beyond the object itself, so
// all of the view is updated; other changes update the object alone. Without a page there is
// nothing to update.
void CActionObj::Changed() const {
  if (!m_pPageItem || !m_pObject) return;
  const ViewUpdate update = (IsRectangle(m_nType) || IsDepth(m_nType) || IsWholeObject(m_nType))
                                ? ViewUpdate::kEverything
                                : ViewUpdate::kObject;
  m_pPageItem->UpdateObjectViews(update, m_pObject);
}

BOOL CActionObj::RefersToObject(const CObject* object) const {
  // While the action keeps the object it answers for it itself.
  return object && !m_kept && object == m_pObject ? TRUE : FALSE;
}

// Has to run before an action that keeps an object is destroyed: other steps hold plain pointers
// to the object and its children, and the destructor deletes them. It does nothing while the
// object is on its page or when no document is known.
void CActionObj::ForgetKeptThings() {
  if (!m_kept || !m_pDocument) return;
  m_pDocument->PurgeObjectFromHistories(m_pObject);
  for (const auto& child : m_keptChildren) m_pDocument->PurgeObjectFromHistories(child.get());
}

// Unlike RefersToObject, this does not look at m_kept, so a delete action answers for its object
// both before and after an undo.
BOOL CActionObj::RefersToDeletedObject(const CObject* object, int type) const {
  return type == ACTION_DELETE_OBJECTS && m_nType == ACTION_DELETE_OBJECTS && object == m_pObject ? TRUE : FALSE;
}

// The types that yield FALSE stay in the history even when IsUnchanged would return TRUE for them.
// Both ends of the range 0 to 4 count.
BOOL CActionObj::CanDropUnchanged() const {
  const int t = m_nType;
  return (InRange(t, 0, 4) || t == ACTION_MOVE_OBJECTS || t == ACTION_RESIZE_OBJECT || t == ACTION_PROPERTY_GRID_CHANGE)
             ? FALSE
             : TRUE;
}

void CActionObj::SetChildObjects(CDrawObj* object) { m_children = ScriptChildren(object); }

// Moves ownership from the page to the action. Returns FALSE and changes nothing when there is no
// page, when the action already keeps the object, or when the object is not in the page's list, so
// a second call in a row does no harm.
BOOL CActionObj::TakeOffPage() {
  if (!m_pPageItem || m_kept || IndexOnPage(m_pPageItem, m_pObject) < 0) return FALSE;
  CPrjItem& page = *m_pPageItem;
  // The object's group memberships go with it (the page forgets them).
  CArray<int, int> ids;
  // Copied before RemoveObject clears them and set again afterwards, so that PutBack can hand the
  // object to AddObjectToGroups with its memberships in place.
  ids.Copy(m_pObject->m_groupIds);
  CStringArray names;
  names.Copy(m_pObject->m_groupNames);
  // The children are looked up by name on the object's page, so this has to happen before the
  // object leaves it.
  m_children = ScriptChildren(m_pObject);
  // Taken before any removal, so the index counts the object's children where they precede it.
  m_nValue3 = IndexOnPage(m_pPageItem, m_pObject);
  page.RemoveObject(m_pObject);
  m_pObject->m_groupIds.Copy(ids);
  m_pObject->m_groupNames.Copy(names);
  // From here the action owns the object; RemoveObject has only taken it out of the page. The
  // children follow in the loop below and are owned one by one.
  m_kept.reset(m_pObject);
  for (CDrawObj* child : m_children) {
    page.RemoveObject(child);
    m_keptChildren.emplace_back(child);
  }
  // The steps that name the object stay: it is kept here and comes back
  // itself, so that they undo and redo on it again; they forget it only
  // when it goes with this action (ForgetKeptThings).
  page.UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  return TRUE;
}

// The reverse of TakeOffPage, giving ownership back to the page. Undoing a delete passes TRUE to
// return to the recorded index; redoing a draw or paste passes FALSE and goes through the page's
// AddObject, which may refuse.
BOOL CActionObj::PutBack(BOOL atIndex) {
  if (!m_pPageItem || !m_kept) return FALSE;
  CPrjItem& page = *m_pPageItem;
  if (atIndex) {
    InsertAt(page, m_pObject, m_nValue3);
    // InsertAt touches only the list, so the notification is sent separately here.
    page.NotifyObjectAdded(m_pObject);
  } else if (!page.AddObject(m_pObject)) {
    return FALSE;  // refused: the action keeps it
  }
  // Released only once the page has the object. Doing it earlier would leave an object refused by
  // AddObject without an owner.
  m_kept.release();
  m_pObject->SetPageItem(&page);
  page.AddObjectToGroups(m_pObject);
  // The children go in directly behind the object, in the order they were taken off. With the
  // object at place 3, two children are inserted with the indexes 4 and 5.
  int index = IndexOnPage(&page, m_pObject);
  for (auto& child : m_keptChildren) {
    CDrawObj* raw = child.release();
    InsertAt(page, raw, ++index);
    raw->SetPageItem(&page);
    page.NotifyObjectAdded(raw);
  }
  m_keptChildren.clear();
  // This needs the children on the page again, so it follows the loop. Objects without children
  // skip it.
  if (!m_children.empty()) m_pObject->MoveToRect(m_pObject->GetPosition());
  page.ImportPastedObjectResources(m_pObject);
  // Comes after the memberships are restored, because the bounds of a group depend on its members.
  page.RecalcGroupBounds();
  page.UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  return TRUE;
}

// Drawing and deleting mirror each other: undoing a draw does what redoing a delete does. Every
// other type swaps the recorded values with the present ones, so Exchange serves both directions.
BOOL CActionObj::Undo() {
  if (!m_pObject) return FALSE;
  if (IsPlacement(m_nType)) return TakeOffPage();
  if (m_nType == ACTION_DELETE_OBJECTS) return PutBack(TRUE);
  return Exchange();
}

// Each branch is the opposite of the one in Undo. A redone draw or paste is added without an
// index.
BOOL CActionObj::Redo() {
  if (!m_pObject) return FALSE;
  if (IsPlacement(m_nType)) return PutBack(FALSE);
  if (m_nType == ACTION_DELETE_OBJECTS) return TakeOffPage();
  return Exchange();
}

BOOL CActionObj::ExchangeRecord() {
  CDrawObj& o = *m_pObject;
  if (m_record.empty()) {
    // A sound object keeps no record at first: the first exchange only
    // takes one for the next.
    m_record = qv::document::WriteObjectRecord(o);
    return TRUE;
  }
  // This copy has two uses: it is the record for the next undo or redo, and the way back if the
  // load below fails halfway.
  std::vector<BYTE> now = qv::document::WriteObjectRecord(o);
  const CString name = o.GetNavigationName();
  try {
    qv::document::ReadObjectRecord(o, m_record);
  } catch (...) {
    // The object goes back to what it was; the step stays whole.
    qv::document::ReadObjectRecord(o, now);
    throw;
  }
  // Stored after the load, so that the recorded name is the one that remains.
  o.StoreNavigationName(m_strNavigationName);
  if (m_pPageItem) {
    // The object never left the page's list during the load, so its page pointer is set again to
    // agree with that list.
    o.SetPageItem(m_pPageItem);
    m_pPageItem->ImportPastedObjectResources(&o);
  }
  // The swap is completed only after everything that may throw has succeeded.
  m_record = std::move(now);
  m_strNavigationName = name;
  return TRUE;  // a whole-object exchange always counts as a change
}

// Swaps the recorded values with the present ones, so that the next call reverses this one. Undo
// and Redo have checked m_pObject before. FALSE means that nothing was exchanged.
BOOL CActionObj::Exchange() {
  if (!IsOnPage() && !IsWholeObject(m_nType)) return FALSE;
  CDrawObj& o = *m_pObject;
  const int type = m_nType;
  CModelHost* host = qv::model::HostOf(o);
  // False without a host, so the calls through host further down that depend on it need no check
  // of their own. The host is told before the change with 0 and after it with 1; moves and depth
  // changes are left out of this pair.
  const BOOL tool = host && host->IsConfigToolMode() && !IsRectangle(type) && !IsDepth(type);
  if (tool) host->NotifyPropertiesChanged(m_pObject, 0, 1);
  if (IsWholeObject(type)) {
    ExchangeRecord();
    Changed();
    if (tool) host->NotifyPropertiesChanged(m_pObject, 1, 1);
    return TRUE;
  }
  // The exchange acts on the state the object showed when recorded.
  if (type != ACTION_SHOW_STATE && !IsRectangle(type) && !IsDepth(type)) {
    o.m_bShowsActive = m_bActive;
  }
  CDrawObjPropState* state = RecordedState();
  switch (type) {
    case ACTION_SHOW_STATE: {
      const int shows = o.m_bShowsActive, highlighted = o.m_bHighlighted;
      // Taken before the recorded states are set, because SetCurrentStates overwrites every key it
      // reads.
      const CurrentStates now = CurrentStatesOf(o);
      CurrentStates recorded;
      std::copy(std::begin(m_values), std::end(m_values), recorded.keys);
      std::copy(std::begin(m_places), std::end(m_places), recorded.places);
      o.m_bShowsActive = m_nValue1;
      o.m_bHighlighted = m_nValue4;
      SetCurrentStates(o, recorded);
      m_nValue1 = shows;
      m_nValue4 = highlighted;
      std::copy(std::begin(now.keys), std::end(now.keys), m_values);
      std::copy(std::begin(now.places), std::end(now.places), m_places);
      break;
    }
    // In a plain swap the old value goes into the action and becomes what the next call restores.
    case ACTION_LOCK_POSITION: std::swap(o.m_bLocked, m_nValue1); break;
    case ACTION_SIM_FEEDBACK:
      std::swap(o.m_nOptionA, m_nValue1);
      // Comes after the swap, so that the document works from the object's new value.
      if (CPrjDoc* document = DocumentOf(o)) document->SyncFeedbackTypeByJoin(m_pObject);
      break;
    case ACTION_OBJECT_STYLE: {
      const int style = o.GetStyle();
      o.SetStyle(m_nValue1);
      m_nValue1 = style;
      std::swap(o.m_nOptionD, m_nValue2);
      std::swap(o.m_bAliased, m_values[0]);
      break;
    }
    case ACTION_STATE_STYLE:
      if (state) {
        // All four values are read before the first setter runs, so no setter can influence what
        // is kept for the way back.
        const int now[4] = {state->GetFrameWidth(), state->GetStyleContrast(), state->GetStyleDepth(),
                            state->GetStyle()};
        state->SetFrameWidth(m_values[0]);
        state->SetStyleContrast(m_values[1]);
        state->SetStyleDepth(m_values[2]);
        state->SetStyle(m_values[3]);
        std::copy(std::begin(now), std::end(now), m_values);
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_SHAPE: {
      const int shape = o.GetShape();
      o.SetShape(m_nValue1);
      m_nValue1 = shape;
      std::swap(o.m_nCornerRadius, m_nValue2);
      break;
    }
    case ACTION_FRAME_THICKNESS:
      if (state) {
        const int now = state->GetFrameWidth();
        state->SetFrameWidth(m_nValue1);
        m_nValue1 = now;
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_FRAME_STYLE:
      if (state) {
        const int style = state->GetFrameStyle(), contrast = state->GetFrameStyleContrast();
        state->SetFrameStyle(m_nValue1);
        state->SetFrameStyleContrast(m_nValue2);
        m_nValue1 = style;
        m_nValue2 = contrast;
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_FACE_COLOR:
    case ACTION_FRAME_COLOR:
    case ACTION_TEXT_COLOR:
    case ACTION_INDICATOR_COLOR: {
      int inactive = 0, active = 0;
      WORD inactiveFlag = 0, activeFlag = 0;
      CDrawObjPropState* inactiveState = RecordedInactive();
      CDrawObjPropState* activeState = RecordedActive();
      // Both states are read before either is written, since the two lookups may lead to the same
      // state.
      GetColour(inactiveState, type, inactive, inactiveFlag);
      GetColour(activeState, type, active, activeFlag);
      SetColour(inactiveState, type, m_nValue1, m_wFlag1);
      // If both lookups give one state, a second write would put the active colour over the one
      // just set.
      if (activeState != inactiveState) SetColour(activeState, type, m_nValue2, m_wFlag2);
      m_nValue1 = inactive;
      m_wFlag1 = inactiveFlag;
      m_nValue2 = active;
      m_wFlag2 = activeFlag;
      break;
    }
    case ACTION_BACK_COLOR:
      if (state) {
        const int code = qv::model::PanelOf(m_pObject).GetPanelCode();
        // Only for these two panel codes is the back colour swapped. On other panels the state and
        // the recorded value stay as they are, and IsUnchanged counts such an action as unchanged.
        if (code == 5 || code == 8) {
          const auto now = static_cast<int>(state->GetBackColor());
          state->SetBackColor(static_cast<COLORREF>(m_nValue1));
          m_nValue1 = now;
        }
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_FONT:
    case ACTION_FONT_SIZE:
    case ACTION_FONT_BOLD:
    case ACTION_FONT_ITALIC:
    case ACTION_FONT_UNDERLINE:
      if (state && state->GetFont()) {
        // A copy, not the pointer: SetFont below replaces the font that GetFont refers to.
        const LOGFONTA now = *state->GetFont();
        // The two host calls enclose the font change: TRUE while the old font is still set, FALSE
        // once the new one is in place.
        if (host) host->RefreshObjectResources(m_pObject, TRUE);
        state->SetFont(&m_font);
        m_font = now;
        // Reports ACTION_FONT for all five font types, because the entire font has been swapped,
        // whichever attribute the step was made for.
        o.OnPropertyChanged(ACTION_FONT);
        if (host) host->RefreshObjectResources(m_pObject, FALSE);
      }
      break;
    case ACTION_TEXT:
      if (state) {
        const CString now = state->GetText();
        state->SetText(m_strText);
        m_strText = now;
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_TEXT_STYLE:
      if (state) {
        const int now[4] = {state->GetTextStyle(), state->GetTextContrast(), static_cast<int>(state->GetFringeColor()),
                            state->GetFringe()};
        state->SetTextStyle(m_values[0]);
        state->SetTextContrast(m_values[1]);
        state->SetFringeColor(static_cast<COLORREF>(m_values[2]));
        state->SetFringe(m_values[3]);
        std::copy(std::begin(now), std::end(now), m_values);
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_DIGITAL_JOIN:
    case ACTION_ANALOG_JOIN: {
      auto* slider = dynamic_cast<CPanelSlider*>(m_pObject);
      // The same test as in Init; a different choice here would write the recorded number into the
      // wrong join.
      if (slider && o.GetClassID() == kTypeSlider && type == ACTION_DIGITAL_JOIN) {
        const int now = slider->m_digitalJoin.GetNumber();
        slider->m_digitalJoin.SetNumber(m_nValue1);
        m_nValue1 = now;
      } else {
        const int now = o.GetMainJoin();
        o.SetMainJoin(m_nValue1);
        m_nValue1 = now;
      }
      std::swap(o.m_bPanelDescribedJoin, m_nValue2);
      break;
    }
    case ACTION_SERIAL_JOIN:
      if (state) {
        const int join = state->GetIndirectTextJoin(), flag = state->GetIndirectTextFlag();
        state->SetIndirectTextFlag(m_nValue2);
        state->SetIndirectTextJoin(m_nValue1);
        m_nValue1 = join;
        m_nValue2 = flag;
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_SCROLL_TEXT_JOIN:
      if (state) {
        const int join = state->GetScrollingTextJoin();
        const CString text = state->GetText();
        state->SetScrollingTextJoin(m_nValue1);
        // The text goes in after the join, because setting the join may flatten its line breaks.
        // The present text was read above for the same reason, before the join changed.
        state->SetText(m_strText);
        m_nValue1 = join;
        m_strText = text;
        o.OnPropertyChanged(type);
      }
      break;
    case ACTION_STATE_JOIN: std::swap(m_bActive ? o.m_nActiveModeJoin : o.m_nInactiveModeJoin, m_nValue1); break;
    case ACTION_NAV_DIGITAL_JOIN:
      if (auto* nav = dynamic_cast<qv::objects::KeyNavigation*>(m_pObject))
        for (int i = 0; i < 4; ++i) std::swap(nav->m_nNavJoin[i], m_values[i]);
      break;
    default:
      if (IsRectangle(type)) {
        const CRect now = o.GetPosition();
        // Called while the object still has its old rectangle, so that the area it leaves is
        // repainted too.
        m_pObject->Invalidate();
        o.MoveToRect(m_rect);
        m_rect = now;
        // The bounds of a group follow the rectangles of its members.
        if (m_pPageItem) m_pPageItem->RecalcGroupBounds();
      } else if (IsDepth(type) && m_pPageItem) {
        // The index is read before the removal, and the insertion counts in the list without the
        // object. Example: B was moved from 1 to the end, giving A, C, D, B with 1 recorded.
        // Removing B leaves A, C, D, inserting at 1 gives A, B, C, D, and 3 is kept for the redo.
        const int now = IndexOnPage(m_pPageItem, m_pObject);
        m_pPageItem->GetObjectList()->Remove(m_pObject);
        InsertAt(*m_pPageItem, m_pObject, m_nValue3);
        m_nValue3 = now;
        if (host && host->IsConfigToolMode() && type != ACTION_Z_ORDER) host->NotifyZOrderChanged(m_pObject);
      }
      break;
  }
  // Reached also when a case found no state and swapped nothing; the views are updated and the
  // result is still TRUE.
  Changed();
  if (tool) host->NotifyPropertiesChanged(m_pObject, 1, 1);
  return TRUE;
}

BOOL CActionObj::IsUnchanged() {
  if (!m_pObject) return FALSE;
  // An object the action keeps comes back with it: a change.
  if (m_kept) return FALSE;
  // Here the object left the page by some other way than this action, so there is no change for it
  // to undo.
  if (!IsOnPage()) return TRUE;
  CDrawObj& o = *m_pObject;
  const int type = m_nType;
  // A whole-object action is unchanged while the object's record is as it
  // was (its steps are never checked on their own: they do not ask).
  if (IsWholeObject(type))
    return !m_record.empty() && qv::document::WriteObjectRecord(o) == m_record &&
           o.GetNavigationName() == m_strNavigationName;
  // The state the object shows now, not the one recorded. The choice between highlighted and plain
  // lists still follows the record. It can be null, and the comparisons below then yield FALSE.
  CDrawObjPropState* shown = m_bTheme && o.HasHighlightedLists()
                                 ? (o.m_bShowsActive ? o.GetActiveThemePropState(-1) : o.GetInactiveThemePropState(-1))
                                 : (o.m_bShowsActive ? o.GetActivePropState(-1) : o.GetInactivePropState(-1));
  switch (type) {
    case ACTION_LOCK_POSITION: return o.m_bLocked == m_nValue1;
    case ACTION_SIM_FEEDBACK: return o.m_nOptionA == m_nValue1;
    case ACTION_OBJECT_STYLE:
      return o.GetStyle() == m_nValue1 && o.m_nOptionD == m_nValue2 && o.m_bAliased == m_values[0];
    case ACTION_STATE_STYLE:
      return shown && shown->GetFrameWidth() == m_values[0] && shown->GetStyleContrast() == m_values[1] &&
             shown->GetStyleDepth() == m_values[2] && shown->GetStyle() == m_values[3];
    case ACTION_SHAPE: return o.GetShape() == m_nValue1 && o.m_nCornerRadius == m_nValue2;
    case ACTION_FRAME_THICKNESS: return shown && shown->GetFrameWidth() == m_nValue1;
    case ACTION_FRAME_STYLE:
      return shown && shown->GetFrameStyle() == m_nValue1 && shown->GetFrameStyleContrast() == m_nValue2;
    case ACTION_FACE_COLOR:
    case ACTION_FRAME_COLOR:
    case ACTION_TEXT_COLOR:
    case ACTION_INDICATOR_COLOR: {
      int colour = 0;
      WORD flag = 0;
      GetColour(shown, type, colour, flag);
      return shown && colour == m_nValue1 && flag == m_wFlag1;
    }
    case ACTION_BACK_COLOR: {
      const int code = qv::model::PanelOf(m_pObject).GetPanelCode();
      // On panels where Exchange swaps no back colour both sides become 0, so the action always
      // counts as unchanged there.
      const int now = (code == 5 || code == 8) && shown ? static_cast<int>(shown->GetBackColor()) : 0;
      const int recorded = (code == 5 || code == 8) ? m_nValue1 : 0;
      return now == recorded;
    }
    case ACTION_TEXT: return shown && shown->GetText() == m_strText;
    case ACTION_TEXT_STYLE: {
      if (!shown) return FALSE;
      // Outside the rich panel family only the contrast is compared; a different text style or
      // fringe does not count as a change.
      if (IsRichPanelFamily(qv::model::PanelOf(m_pObject)))
        return shown->GetTextStyle() == m_values[0] && shown->GetTextContrast() == m_values[1] &&
               static_cast<int>(shown->GetFringeColor()) == m_values[2] && shown->GetFringe() == m_values[3];
      return shown->GetTextContrast() == m_values[1];
    }
    case ACTION_DIGITAL_JOIN:
    case ACTION_ANALOG_JOIN: {
      auto* slider = dynamic_cast<CPanelSlider*>(m_pObject);
      // Picks the join as Init does, so that the number is compared with the one it was recorded
      // from.
      const int join = slider && o.GetClassID() == kTypeSlider && type == ACTION_DIGITAL_JOIN
                           ? slider->m_digitalJoin.GetNumber()
                           : o.GetMainJoin();
      return join == m_nValue1 && o.m_bPanelDescribedJoin == m_nValue2;
    }
    case ACTION_SERIAL_JOIN:
      return shown && shown->GetIndirectTextJoin() == m_nValue1 && shown->GetIndirectTextFlag() == m_nValue2;
    case ACTION_STATE_JOIN: return (m_bActive ? o.m_nActiveModeJoin : o.m_nInactiveModeJoin) == m_nValue1;
    default:
      if (IsRectangle(type)) return o.GetPosition() == m_rect;
      if (IsDepth(type)) return IndexOnPage(m_pPageItem, m_pObject) == m_nValue3;
      return FALSE;  // fonts, scrolling-text joins, show state and the others are never dropped
  }
}

// ---- CActionButton ----------------------------------------------------------------------------

CActionButton::CActionButton(CDrawObj* object, int type) : CActionObj(object, type) { Init(); }

// Lists the types this class records and exchanges itself. All others, including placement and
// deletion, go to CActionObj; a type added here needs a case in Init, Exchange and IsUnchanged, or
// it ends up in their page flip branch.
BOOL CActionButton::Handles() const {
  return m_nType == ACTION_GRAPHICS_NORMAL || m_nType == ACTION_GRAPHICS_LOCKED ||
         m_nType == ACTION_GRAPHICS_STRETCHED || m_nType == ACTION_TRANSPARENT_COLOR ||
         m_nType == ACTION_PAGE_FLIP_NAME;
}

// Runs after the base constructor has recorded the page, the group and the key, which
// RecordedState depends on. It does not call the base Init, and for types not handled here it
// returns and leaves the base's record as it is.
void CActionButton::Init() {
  if (!m_pObject || !Handles()) return;
  CDrawObjPropState* state = RecordedState();
  const bool button = m_pObject->GetClassID() == kTypePushButton;
  switch (m_nType) {
    case ACTION_GRAPHICS_NORMAL:
    case ACTION_GRAPHICS_LOCKED:
    case ACTION_GRAPHICS_STRETCHED:
      // Only push buttons have their graphics recorded. Exchange makes the same test, so for other
      // objects it never writes the unset values.
      if (button && state) {
        m_nFit = state->GetGraphicsMode();
        m_graphicPosition = CPoint(state->GetImageOffsetX(), state->GetImageOffsetY());
        m_graphic[0] = state->GetImageWidth();
        m_graphic[1] = state->GetImageHeight();
        m_graphic[2] = state->GetImageSizeMode();
        m_graphic[3] = state->GetFillMode();
      }
      break;
    case ACTION_TRANSPARENT_COLOR:
      if (state) {
        m_crTransparent = state->GetTransparentColor();
        m_bTransparent = state->IsTransparent();
      }
      break;
    // Handles() lets only five types through, so what remains here is ACTION_PAGE_FLIP_NAME.
    default:
      if (auto* pushButton = dynamic_cast<CPushButton*>(m_pObject); pushButton && button)
        m_strPageFlip = pushButton->m_strPageFlip;
      break;
  }
}

// Works like the base Exchange for this class's own types. FALSE means that the object is not on
// its page and nothing was swapped.
BOOL CActionButton::Exchange() {
  if (!IsOnPage()) return FALSE;
  CDrawObjPropState* state = RecordedState();
  const bool button = m_pObject->GetClassID() == kTypePushButton;
  switch (m_nType) {
    case ACTION_GRAPHICS_NORMAL:
    case ACTION_GRAPHICS_LOCKED:
    case ACTION_GRAPHICS_STRETCHED:
      if (button && state) {
        const int fit = state->GetGraphicsMode();
        const CPoint position(state->GetImageOffsetX(), state->GetImageOffsetY());
        // The present values are all read before the first setter, then stored in the action once
        // the recorded ones are set.
        const int now[4] = {state->GetImageWidth(), state->GetImageHeight(), state->GetImageSizeMode(),
                            state->GetFillMode()};
        state->SetGraphicsMode(m_nFit);
        state->SetImageOffsetX(m_graphicPosition.x);
        state->SetImageOffsetY(m_graphicPosition.y);
        state->SetImageWidth(m_graphic[0]);
        state->SetImageHeight(m_graphic[1]);
        state->SetImageSizeMode(m_graphic[2]);
        state->SetFillMode(m_graphic[3]);
        m_nFit = fit;
        m_graphicPosition = position;
        std::copy(std::begin(now), std::end(now), m_graphic);
        m_pObject->OnPropertyChanged(m_nType);
      }
      break;
    case ACTION_TRANSPARENT_COLOR:
      if (state) {
        // Colour and flag are swapped as a pair, so an undo brings back both the colour and
        // whether it was in use.
        const COLORREF colour = state->GetTransparentColor();
        const BOOL flag = state->IsTransparent();
        state->SetTransparentColor(m_crTransparent);
        state->SetTransparent(m_bTransparent);
        m_crTransparent = colour;
        m_bTransparent = flag;
      }
      break;
    default:
      if (auto* pushButton = dynamic_cast<CPushButton*>(m_pObject); pushButton && button)
        std::swap(pushButton->m_strPageFlip, m_strPageFlip);
      break;
  }
  Changed();
  return TRUE;
}

BOOL CActionButton::Undo() { return Handles() ? Exchange() : CActionObj::Undo(); }
BOOL CActionButton::Redo() { return Handles() ? Exchange() : CActionObj::Redo(); }

// The base is asked first because it knows about objects that have left the page. For a type
// handled here on an object that is present, the base finds no case of its own and returns FALSE,
// and the comparison below decides.
BOOL CActionButton::IsUnchanged() {
  if (!m_pObject) return FALSE;
  if (CActionObj::IsUnchanged()) return TRUE;
  if (!Handles()) return FALSE;
  CDrawObjPropState* state = RecordedState();
  switch (m_nType) {
    case ACTION_GRAPHICS_NORMAL:
    case ACTION_GRAPHICS_LOCKED:
    case ACTION_GRAPHICS_STRETCHED: return state && state->GetGraphicsMode() == m_nFit;
    case ACTION_TRANSPARENT_COLOR:
      return state && state->GetTransparentColor() == m_crTransparent && state->IsTransparent() == m_bTransparent;
    default: {
      auto* pushButton = dynamic_cast<CPushButton*>(m_pObject);
      return pushButton && pushButton->m_strPageFlip == m_strPageFlip;
    }
  }
}

// ---- CActionImage -----------------------------------------------------------------------------

CActionImage::CActionImage(CDrawObj* object, int type) : CActionObj(object, type) { Init(); }

// Adds just the transparent colour to what the base records. As with the button action, it relies
// on the base constructor having run, and a missing state leaves the members untouched.
void CActionImage::Init() {
  if (!m_pObject || m_nType != ACTION_TRANSPARENT_COLOR) return;
  if (CDrawObjPropState* state = RecordedState()) {
    m_crTransparent = state->GetTransparentColor();
    m_bTransparent = state->IsTransparent();
  }
}

// Swaps colour and flag with the recorded pair. A missing state changes nothing, but the views are
// still updated and the result is TRUE.
BOOL CActionImage::Exchange() {
  if (!IsOnPage()) return FALSE;
  if (CDrawObjPropState* state = RecordedState()) {
    const COLORREF colour = state->GetTransparentColor();
    const BOOL flag = state->IsTransparent();
    state->SetTransparentColor(m_crTransparent);
    state->SetTransparent(m_bTransparent);
    m_crTransparent = colour;
    m_bTransparent = flag;
  }
  Changed();
  return TRUE;
}

// The type decides the path in both directions, and it must be the same path in each: Init
// recorded the value only for this type.
BOOL CActionImage::Undo() { return m_nType == ACTION_TRANSPARENT_COLOR ? Exchange() : CActionObj::Undo(); }
BOOL CActionImage::Redo() { return m_nType == ACTION_TRANSPARENT_COLOR ? Exchange() : CActionObj::Redo(); }

// Follows the button's order: the base settles objects that are gone from the page, then the
// transparent pair is compared.
BOOL CActionImage::IsUnchanged() {
  if (!m_pObject) return FALSE;
  if (CActionObj::IsUnchanged()) return TRUE;
  if (m_nType != ACTION_TRANSPARENT_COLOR) return FALSE;
  CDrawObjPropState* state = RecordedState();
  return state && state->GetTransparentColor() == m_crTransparent && state->IsTransparent() == m_bTransparent;
}

// ---- CActionTheme -----------------------------------------------------------------------------

CActionTheme::CActionTheme(CPrjDoc* document, int type) : m_pDocument(document) {
  m_nType = type;
  Init();
}

// Takes the theme as it is now, so the action has to be made before the theme is changed.
void CActionTheme::Init() { m_record = Write(m_bHasTheme, m_strName); }

// Used both for the first record and for the present state during an exchange. The flag is
// returned apart from the bytes, because a record is written even when the project has no theme of
// its own.
std::vector<BYTE> CActionTheme::Write(BOOL& hasTheme, CString& name) const {
  CThemeMgr* manager = m_pDocument ? m_pDocument->GetThemeMgr() : nullptr;
  hasTheme = manager && manager->HasProjectTheme() ? TRUE : FALSE;
  name = manager ? manager->GetProjectThemeName() : CString();
  // The record stays empty without a theme manager, and Exchange refuses an empty record.
  if (!manager) return {};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    PrepareArchive(ar, m_pDocument);
    manager->Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Swaps the recorded theme with the present one. If a theme is added to a project that had none,
// m_bHasTheme is FALSE: the undo releases the theme and keeps its record, and the redo reads that
// record back.
BOOL CActionTheme::Exchange() {
  CThemeMgr* manager = m_pDocument ? m_pDocument->GetThemeMgr() : nullptr;
  if (!manager || m_record.empty()) return FALSE;
  BOOL hadTheme = FALSE;
  CString nameNow;
  // Written before the theme is released or overwritten; it serves as the next record and as the
  // way back after a failed read.
  std::vector<BYTE> now = Write(hadTheme, nameNow);
  if (!m_bHasTheme) {
    manager->ReleaseProjectTheme();
  } else {
    // One reader for both uses: the recorded theme, and the previous one if that read fails.
    auto read = [&](const std::vector<BYTE>& record) {
      CMemFile file(record.data(), record.size());
      CArchive ar(&file, CArchive::load, 4096);
      PrepareArchive(ar, m_pDocument);
      manager->Serialize(ar);
      ar.Close();
    };
    try {
      read(m_record);
    } catch (const CException&) {
      // The theme goes back to what it was before the failed read.
      if (hadTheme)
        read(now);
      else
        manager->ReleaseProjectTheme();
      // The exception leaves before the members below are replaced, so the action still holds its
      // original record.
      throw;
    }
  }
  // Set for both paths, after the theme was released or read, so that the recorded name is the one
  // that stays.
  manager->SetProjectThemeName(m_strName);
  m_record = std::move(now);
  m_bHasTheme = hadTheme;
  m_strName = nameNow;
  m_pDocument->SetProjectModified(TRUE, TRUE);
  return TRUE;
}
