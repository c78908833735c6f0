// Applying edited rows to objects: the frame (state record, id, closing
// synchronisation), the undo step of one edit, and the rules of the values
// every object keeps in its common base.
#include <climits>
#include <cmath>
#include <functional>

#include "qvpropgrid/catalogue.h"
#include "rules.h"

#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/joincells.h"
#include "qvundo/actionhistory.h"

namespace qv::propgrid {
CString ChoiceAt(const CProperty* row, int index);
void SetChoice(CProperty* row, int index);
void SetJoinText(CDrawObj* object, CProperty* row, int join, int kind);
}  // namespace qv::propgrid

using qv::propgrid::SetChoice;
using qv::propgrid::SetJoinText;
namespace prop = qv::propgrid::prop;

using qv::objects::PanelTypeOf;

namespace {

// Set while an undo or redo puts a value back: that is no new edit.
bool g_replaying = false;

// One edited value of one object (a Property Grid Change): the row as the
// object had it before the edit and as it was applied. Undo and redo apply
// one of the two again in the row's state, without selecting modes or
// copying to other states. The object keeps its identity through every
// step of the page, so the action names it directly.
class CPropertyValueAction : public CActionBase {
 public:
  // Both rows must be non-null, since Undo and Redo dereference them unchecked. The two restore
  // functions may be empty and are then skipped.
  CPropertyValueAction(CPropertyGridManager* manager, CDrawObj* object, std::unique_ptr<CProperty> before,
                       std::unique_ptr<CProperty> after, int state, std::function<void(CDrawObj*)> restoreBefore,
                       std::function<void(CDrawObj*)> restoreAfter)
      : m_pManager(manager),
        m_pObject(object),
        m_before(std::move(before)),
        m_after(std::move(after)),
        m_nState(state),
        m_restoreBefore(std::move(restoreBefore)),
        m_restoreAfter(std::move(restoreAfter)) {
    // The action is complete once the constructor returns: both rows are moved in, so Init has
    // nothing left to read from the grid.
    m_nType = ACTION_PROPERTY_GRID_CHANGE;
    Init();
  }
  int GetKind() const override { return 1; }
  void Init() override {}  // the constructor is given both rows
  // Order matters: the row is applied first, then the raw values are put back over whatever the
  // rule derived, and only then is the grid read again, so that it shows the final state.
  BOOL Undo() override {
    Put(m_pObject, *m_before);
    if (m_restoreBefore) m_restoreBefore(m_pObject);
    Reread(m_pObject);
    return TRUE;
  }
  BOOL Redo() override {
    Put(m_pObject, *m_after);
    if (m_restoreAfter) m_restoreAfter(m_pObject);
    Reread(m_pObject);
    return TRUE;
  }
  BOOL RefersToObject(const CObject* object) const override { return object && object == m_pObject ? TRUE : FALSE; }

 private:
  // Runs the kept row through ApplyPropertyValue, the same road an edit takes, so the rule's side
  // effects on neighbouring rows happen again. The given state (useGivenState 1) keeps the apply
  // from copying the value to the other states; each copy made by the original edit has its own
  // action in the step.
  void Put(CDrawObj* object, CProperty& row) {
    // The copy names the object it was taken from. Its links into a tree
    // lead into the tree the object had then, which the grid may have
    // built anew since: they now lead to the row of its place in the
    // object's present tree, else into no tree.
    row.SetOwningObject(object);
    // The lookup needs both id and item number, because rows of different list items can share an
    // id. The id already carries the state's offset, as ApplyPropertyValue set it on both
    // snapshots.
    CProperty* tree = object->GetPropertyTree();
    CProperty* live = tree ? tree->FindPropertyByIdAndItem(row.GetPropertyId(), row.GetItemNumber(), 1) : nullptr;
    row.SetRoot(live ? live->GetRoot() : tree);
    row.SetParent(live ? live->GetParent() : nullptr);
    row.SetGridRoot(live ? live->GetGridRoot() : nullptr);
    row.SetLinkedChild(live ? live->GetLinkedChild() : nullptr);
    CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
    // While this is set, ApplyPropertyValue opens no step and captures no raw values, and
    // RecordObjectStep finds no pending step, so undoing does not itself create undo actions.
    g_replaying = true;
    m_pManager->ApplyPropertyValue(object, &row, document, 1, m_nState, 1);
    g_replaying = false;
  }
  // Only the object the grid currently shows is read again; for another one there are no rows on
  // screen to bring up to date.
  void Reread(CDrawObj* object) {
    if (m_pManager->GetCurrentObject() == object) m_pManager->UpdateObjectValues(object);
  }
  CPropertyGridManager* m_pManager;
  CDrawObj* m_pObject;  // on its page, or kept by a deletion's action
  std::unique_ptr<CProperty> m_before, m_after;
  int m_nState;
  // Values a row's display form does not carry back (which state the
  // object shows, values a rule derives), put back after the row.
  std::function<void(CDrawObj*)> m_restoreBefore, m_restoreAfter;
};

// A free-standing copy of a row with its place (id, state, item, values).
std::unique_ptr<CProperty> Snapshot(const CProperty& row) {
  // The copy is owned by the caller and does not follow later changes of the row, which is what
  // lets one action hold the same row before and after its rule ran.
  auto copy = std::make_unique<CProperty>();
  copy->CopyFrom(row);
  return copy;
}

// The undo step an edit is recorded into while it runs (nested applies of
// synchronised states join the outer edit's step).
std::unique_ptr<CActionStep> g_pendingStep;

}  // namespace

// True only while an action's Put is running. Code that records steps of its own can ask this to
// stay out of an undo or redo.
bool qv::propgrid::IsReplayingStep() { return g_replaying; }

// Null when no edit is running. The step stays owned by g_pendingStep and is handed to the page or
// dropped when the outermost edit ends, so the pointer must not be kept beyond that edit.
CActionStep* qv::propgrid::JointStep() { return g_pendingStep.get(); }

// Collects all actions recorded while `edit` runs into one step of the page. Inside another
// pending step the actions simply join that one; during a replay nothing is recorded; without a
// page each ApplyPropertyValue call opens and closes its own step.
void CPropertyGridManager::ApplyAsOneStep(CPrjItem* page, const std::function<void()>& edit) {
  if (g_replaying || g_pendingStep || !page) {
    edit();
    return;
  }
  g_pendingStep = std::make_unique<CActionStep>();
  edit();
  // Moving the step out leaves g_pendingStep null before the page receives it, so the next edit
  // can open a step of its own.
  std::unique_ptr<CActionStep> step = std::move(g_pendingStep);
  // An edit that stored nothing leaves no empty entry in the undo list and does not mark the page
  // modified.
  if (step->GetActionCount() > 0) {
    page->AddUndoAction(std::move(step));
    page->SetModified(TRUE);
  }
}

// A message sink set in m_pMessages takes the place of the message box, so the rules can run
// without a window asking for a click.
void CPropertyGridManager::ShowMessage(const CString& text, UINT style) {
  if (m_pMessages)
    m_pMessages->Show(text, style);
  else
    AppMessageBox(text.GetString(), style, 0);
}

// Returns the answer in the terms of the message box style, whether it came from the sink or from
// the box.
int CPropertyGridManager::AskQuestion(const CString& text, UINT style) {
  if (m_pMessages) return m_pMessages->Ask(text, style);
  return AppMessageBox(text.GetString(), style, 0);
}

// Puts the value the object still holds back into the row and redraws it. `kept` must already be
// in the row's display form; a null message refuses silently. It does not count the refusal: the
// calling rule must also return Outcome::Refused, which ApplyPropertyValue counts.
void CPropertyGridManager::Refuse(CProperty* row, const CString& kept, const char* message) {
  if (message) ShowMessage(message, MB_OK);
  row->SetValue(kept);
  RefreshPropertyRow(row);
}

void CPropertyGridManager::RecordObjectStep(CDrawObj* object, std::unique_ptr<CProperty> before,
                                            std::unique_ptr<CProperty> after, BOOL, int state,
                                            std::function<void(CDrawObj*)> restoreBefore,
                                            std::function<void(CDrawObj*)> restoreAfter) {
  // No step is pending during a replay, so the rows and restore functions are dropped here and the
  // replay leaves no trace in the history.
  if (!g_pendingStep) return;
  g_pendingStep->AddAction(std::make_unique<CPropertyValueAction>(
      this, object, std::move(before), std::move(after), state, std::move(restoreBefore), std::move(restoreAfter)));
}

// Applies one row to one object. It finds the state to write, notes the old value, runs the rule
// for the row's base id, and on Stored records an undo action and copies the value to the other
// states when synchronised. NoRule records nothing; Refused restores the object and raises
// m_nRefused. With useGivenState the value goes to givenState, not to the state the row itself
// names, and no further copying takes place.
void CPropertyGridManager::ApplyPropertyValue(CDrawObj* object, CProperty* row, CPrjDoc* document, BOOL useGivenState,
                                              int givenState, BOOL applyAll) {
  // Kelvo Graphics projects take no values on this road; the call ends before anything is touched.
  if (!row || !document || !object || document->IsKelvoGraphicsProject()) return;
  // The value is checked by the rules of the object's project's panel.
  const CProjectPanelScope panel(document);
  const int rawId = row->GetRawId();
  if (object->IsProtected()) return;
  // Without a current tree the row's own root is taken, since the rules find and update
  // neighbouring rows through the manager. If there is still no tree, or no grid, nothing is
  // applied.
  if (!m_pCurrentTree) m_pCurrentTree = row->GetRoot();
  if (!m_pCurrentTree || !m_pGrid) return;
  // The rules read this member too: ApplyModeRow chooses the state to select by it. It must
  // therefore be set before any rule runs.
  m_nCurrentState = useGivenState ? givenState : row->GetStateNumber();
  const int state = m_nCurrentState;
  const int item = row->GetItemNumber();
  // Row ids carry an offset for their state; taking it off gives the base id, which is the same
  // for all states and by which the rules are looked up.
  const int baseId = row->GetPropertyId() - GetStateOffset(row->GetStateNumber());
  // Captured ahead of TargetState, because choosing the target may already change which state the
  // object shows, and a refusal or an undo has to bring that back as well.
  std::function<void(CDrawObj*)> restoreBefore =
      g_replaying ? std::function<void(CDrawObj*)>() : qv::propgrid::CaptureRawValues(object, state, item, baseId);
  CDrawObjPropState* target = TargetState(object, state, item, !useGivenState, row);
  // With applyAll 0 only the Frame row goes on to its rule. For other rows the call ends here,
  // after TargetState has run.
  if (!applyAll && rawId != prop::Frame) return;
  // States 1 to 4 need a state record to write into. Rows outside them may go on with a null
  // target; the rules that need a record return NoRule for it.
  if (state >= 1 && state <= 4 && !target) return;
  const int id = row->GetPropertyId() - GetStateOffset(row->GetStateNumber());

  // The outermost edit opens the undo step; what the object had is read
  // into a copy of the row before the rule changes it.
  const bool outer = !g_replaying && m_nApplyDepth == 0 && !g_pendingStep;
  if (outer) g_pendingStep = std::make_unique<CActionStep>();
  // From here to the matching decrement there is no early return; one added between them would
  // leave the depth raised, and later edits would no longer open a step.
  ++m_nApplyDepth;
  auto before = Snapshot(*row);
  // The snapshot is addressed to the state being written, which differs from the row's own during
  // a synchronised copy. Undo then finds the right row and state by id alone.
  before->SetStateNumber(state);
  before->SetPropertyId(id + GetStateOffset(state));
  // Rows of the common base have no target; their old value is read with the inactive state's
  // record instead.
  if (CDrawObjPropState* readFrom = target ? target : object->GetInactivePropState(item)) {
    // Read as for one object: several selected would blank the name and
    // position rows.
    std::vector<CDrawObj*> selected;
    // The selection is swapped for an empty list during the read and put back right after it, so
    // the rule that follows sees the real selection again.
    selected.swap(m_selected);
    ReadObjectRule(object, before.get(), readFrom, id);
    m_selected.swap(selected);
    // Set again after the read, since the rule called next depends on it.
    m_nCurrentState = state;
  }
  const bool joinRow = id >= prop::DigitalJoin && id <= prop::AnalogJoinThird;
  // Join rows may show a join's description. The snapshots hold the plain number instead, so that
  // undo and redo parse a number again. The same is done for `after` below.
  if (joinRow) before->SetValue(FormatNumber(object->GetMainJoin()));
  // The rule may rewrite the row as well, for instance with a rounded or formatted value; the
  // `after` snapshot is taken later so that it holds this final form.
  const Outcome outcome = ApplyObjectRule(object, row, target, id);
  // A refused value leaves the object as it was, the state it shows too.
  if (outcome == Outcome::Refused) ++m_nRefused;
  if (outcome == Outcome::Refused && restoreBefore) restoreBefore(object);
  if (outcome == Outcome::Stored) {
    auto after = Snapshot(*row);
    if (joinRow) after->SetValue(FormatNumber(object->GetMainJoin()));
    after->SetStateNumber(state);
    after->SetPropertyId(id + GetStateOffset(state));
    // The raw values for redo are captured only now, after the rule has stored its value. None are
    // captured in a replay, where nothing is recorded.
    RecordObjectStep(
        object, std::move(before), std::move(after), useGivenState, state, std::move(restoreBefore),
        g_replaying ? std::function<void(CDrawObj*)>() : qv::propgrid::CaptureRawValues(object, state, item, id));
    // The icon rows of vertical scroll list items carry their list state in
    // the id; the item's own switch synchronizes them.
    const bool listIconRow =
        object->GetClassID() == 39 && rawId >= prop::IconGroupFirst && rawId <= prop::IconBlockLast;
    // The copies call ApplyPropertyValue again with useGivenState set, which stops this branch
    // from recursing. They run while the step is pending and the depth is raised, so one undo
    // takes back the value in all states.
    if (!useGivenState && row->IsSynchronized() && object->SupportsStateSync() && !listIconRow)
      CopyRowToOtherStates(row, object, document, 0);
  }
  --m_nApplyDepth;
  if (outer) {
    std::unique_ptr<CActionStep> step = std::move(g_pendingStep);
    if (step->GetActionCount() > 0) {
      // The step is kept only when the object lies on a project page; otherwise it is dropped and
      // the value stays applied without an undo entry.
      if (CPrjItem* page = dynamic_cast<CPrjItem*>(object->GetPageItem())) {
        page->AddUndoAction(std::move(step));
        page->SetModified(TRUE);
      }
    }
  }
}

// Applies the rows below a node. Kind 0 is a group and is descended into; a child of any other
// kind is applied itself and its own children are not visited. A group without children does
// nothing. Unless a step is already pending, each applied row becomes an undo step of its own.
void CPropertyGridManager::ApplyTreeToObject(CProperty* node, CDrawObj* object, CPrjDoc* document, int refresh) {
  if (!node) return;
  if (node->GetChildCount() == 0) {
    // A node without children is a single row and is applied directly; `refresh` has no effect on
    // this path.
    if (node->GetKind() != 0) ApplyPropertyValue(object, node, document, 0, 0, 1);
    return;
  }
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (row->GetKind() == 0) {
      ApplyTreeToObject(row, object, document, refresh);
      continue;
    }
    ApplyPropertyValue(object, row, document, 0, 0, 1);
    if (refresh) RefreshPropertyRow(row);
  }
}

// Applies the row to the objects selected in the grid. With none selected, `object` stands in for
// the duration of the call; with one selected, `object` replaces it and becomes the current
// object; with several, the list is used as it is and `object` only supplies the document.
void CPropertyGridManager::ApplyToSelection(CProperty* row, CDrawObj* object, BOOL applyAll) {
  if (!row || !object) return;
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  const CProjectPanelScope panel(document);
  const bool wasEmpty = m_selected.empty();
  if (wasEmpty) {
    m_selected.push_back(object);
  } else if (m_selected.size() == 1) {
    m_selected.assign(1, object);
    m_pCurrentObject = object;
  }
  // Cleared first, so that the test after the loop sees only requests for a reload made by this
  // edit.
  m_bReloadNeeded = 0;
  // A copy is walked because applying a row swaps m_selected in and out, and the loop must not
  // depend on the member meanwhile.
  const std::vector<CDrawObj*> objects = m_selected;
  // One edit of several objects of one page is one undo step for them all.
  CPrjItem* stepPage = objects.size() > 1 ? dynamic_cast<CPrjItem*>(objects.front()->GetPageItem()) : nullptr;
  // One object on a different page clears stepPage, and then each object records its own step on
  // its own page.
  for (CDrawObj* each : objects)
    if (each->GetPageItem() != stepPage) stepPage = nullptr;
  const bool joint = stepPage && !g_replaying && m_nApplyDepth == 0 && !g_pendingStep;
  if (joint) g_pendingStep = std::make_unique<CActionStep>();
  // The count before the loop; any rise, also from a synchronised copy inside the apply, means a
  // refusal.
  const int refused = m_nRefused;
  for (CDrawObj* each : objects) {
    ApplyPropertyValue(each, row, document ? document : dynamic_cast<CPrjDoc*>(each->GetDocument()), 0, 0, applyAll);
    each->Invalidate();
    // An object that refused the value has put the row back to what it
    // held: the others are not given that (it is no edit), and the message
    // is said once.
    if (m_nRefused != refused) break;
  }
  if (joint) {
    // After a refusal the objects handled before it keep the new value, and the step still holds
    // their actions, so one undo takes those back.
    std::unique_ptr<CActionStep> step = std::move(g_pendingStep);
    if (step->GetActionCount() > 0) {
      stepPage->AddUndoAction(std::move(step));
      stepPage->SetModified(TRUE);
    }
  }
  // The reload waits until all objects are done, since building the rows anew inside the loop
  // could take `row` away while it is still being applied.
  if (m_bReloadNeeded) {
    if (m_pGrid) m_pGrid->SetLoaded(FALSE);
    RefreshGrid(2);
    m_bReloadNeeded = 0;
  }
  if (wasEmpty) m_selected.clear();
}

// Brings the row's value to the other states: `how` 0 writes it into them, 1 only reads what each
// state holds and shows it in that state's row. Any other value does nothing.
void CPropertyGridManager::CopyRowToOtherStates(CProperty* row, CDrawObj* object, CPrjDoc* document, int how) {
  if (m_bNoStateCopy || !row || !row->IsVisible()) return;
  // With exactly one object selected the manager's flag decides, otherwise the object's own.
  // ApplySynchronizeStates sets both, so they agree after an edit of that row.
  const bool synchronized = m_selected.size() == 1 ? m_bSyncStates != 0 : object->m_bSyncStates != 0;
  if (!synchronized) return;
  // States run from 1 to 2, or to 4 with navigation; class 39 has two more. A class 39 object with
  // navigation thus goes through 1 to 6, leaving out the current one.
  int last = m_bNavigation ? 4 : 2;
  if (object->GetClassID() == 39) last += 2;
  // Kept and put back at the end, because each nested apply sets m_nCurrentState to the state it
  // writes.
  const int current = m_nCurrentState;
  for (int state = 1; state <= last; ++state) {
    if (state == current) continue;
    if (how == 0)
      CopyRowFromState(object, row, document, state);
    else if (how == 1)
      ShowValueInState(object, row, document, state);
  }
  m_nCurrentState = current;
}

void CPropertyGridManager::CopyRowFromState(CDrawObj* object, CProperty* row, CPrjDoc* document, int state) {
  if (!m_pCurrentTree) return;
  const int item = row->GetItemNumber();
  // The same row in another state: its base id with that state's offset, under the same item
  // number.
  const int id = GetBasePropertyId(row) + GetStateOffset(state);
  ApplyPropertyValue(object, row, document, 1, state, 1);
  // The object is already written at this point; this only updates the matching row of the tree,
  // and a state without such a row is passed over.
  if (CProperty* twin = m_pCurrentTree->FindPropertyByIdAndItem(id, item, 1)) {
    twin->SetValue(row->GetValue());
    // A row of kind 12 carries its colour, flag and extra value beside the text, so the text alone
    // would leave the twin showing an old colour.
    if (row->GetKind() == 12) {
      twin->SetColor(row->GetColor());
      twin->SetColorFlag(row->GetColorFlag());
      twin->SetColorExtra(row->GetColorExtra());
    }
    RefreshPropertyRow(twin);
  }
}

void CPropertyGridManager::ShowValueInState(CDrawObj* object, CProperty* row, CPrjDoc* document, int state) {
  const int id = GetBasePropertyId(row) + GetStateOffset(state);
  if (!m_pCurrentTree) return;
  // The state's value is read through `row` itself and then copied to the twin, so `row` does not
  // keep its own value through this call.
  ReadPropertyValue(object, row, document, 1, state);
  if (CProperty* twin = m_pCurrentTree->FindPropertyByIdAndItem(id, row->GetItemNumber(), 1)) {
    twin->SetValue(row->GetValue());
    if (row->GetKind() == 12) {
      twin->SetColor(row->GetColor());
      twin->SetColorFlag(row->GetColorFlag());
      twin->SetColorExtra(row->GetColorExtra());
    }
    RefreshPropertyRow(twin);
  }
}

// ---- The rules of the common object base --------------------------------------------------------------------

CPropertyGridManager::Outcome CPropertyGridManager::ApplyObjectRule(CDrawObj* object, CProperty* row,
                                                                    CDrawObjPropState* target, int id) {
  // Three places are asked in turn: the graphic part, the catalogue's rule for this id and class,
  // and last the general catalogue entry. The first that knows the row decides, so a rule added to
  // an earlier place hides a later one for the same id.
  if (Outcome outcome = Outcome::NoRule; ApplyGraphicPartOne(object, row, target, id, outcome)) return outcome;
  if (const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindCatalogueRule(id, object->GetClassID(), true))
    return e->apply(*this, object, row, target, id);
  return ApplyCatalogueEntry(object, row, target, id);
}

namespace {

// A join the project protects is refused with a message.
// The object shows its new join by its description while the panel has
// one (the row's text then sets the flag again); join 0 taken as the
// described list's "None" is shown so too.
void KeepJoinShownAs(CDrawObj* object, const CProperty* row, int join) {
  // Reads the row's text, so it must run before SetJoinText, which may rewrite it. Join 0 chosen
  // as the "None" text gives 1; a typed "0" gives 0.
  object->m_bPanelDescribedJoin = join == 0 && row->GetValue() == qv::propgrid::kNoJoinText ? 1 : 0;
}

// `kind` is 0 for digital and 1 for analog joins, as the two callers pass it. An object without a
// project has no protected joins, so nothing is refused.
bool JoinRefused(CPropertyGridManager& m, CDrawObj* object, int join, int kind) {
  CObjectProject* project = object->GetDocument();
  if (!project || !project->IsProtectedJoin(kind, join)) return false;
  CString text;
  text.Format("Join %d is protected join", join);
  m.Tell(text, MB_OK | MB_ICONWARNING);
  return true;
}

}  // namespace

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySynchronizeStates(CPropertyGridManager& m,
                                                                                  CDrawObj* object, CProperty* row,
                                                                                  CDrawObjPropState*, int) {
  const int number = row->GetSelectedIndex();
  // The row has two choices, 0 and 1; no selection (a negative index) is refused.
  if (number < 0 || number > 1) return Outcome::Refused;
  object->m_bSyncStates = number;
  // The manager's copy is set too, because CopyRowToOtherStates reads it instead of the object's
  // when one object is selected.
  m.m_bSyncStates = number;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDescription(CPropertyGridManager&, CDrawObj* object,
                                                                            CProperty* row, CDrawObjPropState*, int) {
  object->SetDescription(row->GetValue());
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDigitalJoins(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*, int) {
  const int value = ParseNumber(row->GetValue());
  // The protected test comes first and ends the check when it refuses, so a join that fails both
  // tests gives one message only. The two calls number the join kinds differently: digital is 0
  // for the first and 1 for the second.
  if (JoinRefused(m, object, value, 0) || m.RefuseJoinOutOfRange(value, 1)) {
    // The object has not been written yet, so its main join is still the old one and can be shown
    // again.
    SetJoinText(object, row, object->GetMainJoin(), 0);
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  object->SetMainJoin(value);
  KeepJoinShownAs(object, row, value);
  SetJoinText(object, row, value, 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAnalogJoins(CPropertyGridManager& m, CDrawObj* object,
                                                                            CProperty* row, CDrawObjPropState*, int) {
  const int value = ParseNumber(row->GetValue());
  // The same course as for digital joins, with kind 1 for the protected test and the row text, and
  // 2 for the range test.
  if (JoinRefused(m, object, value, 1) || m.RefuseJoinOutOfRange(value, 2)) {
    SetJoinText(object, row, object->GetMainJoin(), 1);
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  object->SetMainJoin(value);
  KeepJoinShownAs(object, row, value);
  SetJoinText(object, row, value, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyObjectName(CPropertyGridManager&, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState*, int) {
  object->SetObjectName(row->GetValue());
  return Outcome::Stored;
}

namespace {

// An edge computed from a value and a size: false when it leaves the
// range of a coordinate, so that nothing is stored and no arithmetic on
// it can overflow.
bool EdgeFits(long long edge) { return edge >= INT_MIN && edge <= INT_MAX; }
// Widened before subtracting: the height of a rectangle reaching from far negative to far positive
// does not fit an int.
long long HeightOf(const CRect& rc) { return static_cast<long long>(rc.bottom) - rc.top; }
long long WidthOf(const CRect& rc) { return static_cast<long long>(rc.right) - rc.left; }

}  // namespace

// `kept` is the number the object still holds. Callers return this result directly, so that the
// refusal is both shown and counted.
CPropertyGridManager::Outcome CPropertyGridManager::Rules::OutOfRange(CPropertyGridManager& m, CProperty* row,
                                                                      int kept) {
  const CString message = "Error! " + row->GetName() + " is out of range";
  m.Refuse(row, FormatNumber(kept), message.GetString());
  return Outcome::Refused;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::TimeOutOfRange(CPropertyGridManager& m, CProperty* row,
                                                                          int kept) {
  const CString message = "Error! " + row->GetName() + " is out of range";
  // Here `kept` is a time in hundredths, so it goes back into the row through the time format and
  // not as a plain number.
  m.Refuse(row, FormatHundredths(kept), message.GetString());
  return Outcome::Refused;
}

// Moves the object vertically and keeps its height. With top 10 and bottom 60, entering 100 gives
// top 100 and bottom 150.
CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyTop(CPropertyGridManager& m, CDrawObj* object,
                                                                    CProperty* row, CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  CRect rc = object->GetPosition();
  // The sum is formed in 64 bits. With a height of 50 the value 2147483647 would put the bottom
  // past INT_MAX, so it is refused and the row shows the old top again.
  if (!EdgeFits(value + HeightOf(rc))) return OutOfRange(m, row, rc.top);
  // The bottom is set before the top because HeightOf reads both edges. In the other order, 10 to
  // 60 moved to 100 would give a height of -40 and leave the bottom at 60.
  rc.bottom = static_cast<int>(value + HeightOf(rc));
  rc.top = value;
  object->MoveToRect(rc);
  if (classId == 10 && panelCode == 11) m.SetRowVisible(prop::Top, item, 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyLeft(CPropertyGridManager& m, CDrawObj* object,
                                                                     CProperty* row, CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  CRect rc = object->GetPosition();
  // For compiler type 13 the right edge may reach 96 at most: a width of 16 allows left 80 (80 +
  // 16 = 96) but not 81, which is put back without a message.
  if (pnlGetCompilerTypeForPanel(PanelTypeOf(*object).GetString()) == 13 && value + WidthOf(rc) > 96) {
    m.Refuse(row, FormatNumber(rc.left), nullptr);
    return Outcome::Refused;
  }
  if (!EdgeFits(value + WidthOf(rc))) return OutOfRange(m, row, rc.left);
  // Right before left, for the same reason as in ApplyTop: the width is taken from the edges as
  // they still are.
  rc.right = static_cast<int>(value + WidthOf(rc));
  rc.left = value;
  object->MoveToRect(rc);
  if (classId == 10 && panelCode == 11) m.SetRowVisible(prop::Left, item, 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyHeight(CPropertyGridManager& m, CDrawObj* object,
                                                                       CProperty* row, CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  CRect rc = object->GetPosition();
  // Zero and negative heights are refused, so the bottom always ends up below the top that stays
  // in place: top 10 with height 40 gives bottom 50.
  if (value <= 0) {
    m.Refuse(row, FormatNumber(rc.Height()), "Error! Height must be > 0");
    return Outcome::Refused;
  }
  // Widened before adding, so the test itself cannot overflow; after it the plain int sum below is
  // known to fit.
  if (!EdgeFits(static_cast<long long>(rc.top) + value)) return OutOfRange(m, row, rc.Height());
  rc.bottom = rc.top + value;
  object->MoveToRect(rc);
  if (classId == 10 || panelCode == 11) m.SetRowVisible(prop::Height, item, 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyWidth(CPropertyGridManager& m, CDrawObj* object,
                                                                      CProperty* row, CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  CRect rc = object->GetPosition();
  if (value <= 0) {
    m.Refuse(row, FormatNumber(rc.Width()), "Error! Width must be > 0");
    return Outcome::Refused;
  }
  // On panel code 11 the right edge stops at 96: from left 90 a width of 6 is taken and 7 is
  // refused silently, with the old width put back.
  if (panelCode == 11 && static_cast<long long>(rc.left) + value > 96) {
    m.Refuse(row, FormatNumber(rc.Width()), nullptr);
    return Outcome::Refused;
  }
  if (!EdgeFits(static_cast<long long>(rc.left) + value)) return OutOfRange(m, row, rc.Width());
  rc.right = rc.left + value;
  object->MoveToRect(rc);
  if (classId == 10) m.SetRowVisible(prop::Width, item, 0, 1);
  return Outcome::Stored;
}

namespace {

// On panel code 11 a line's height is brought onto the page grid: within
// 0 and the panel's largest page height, to the nearest cell.
int OntoPageGrid(CDrawObj* object, int value) {
  // The packed page size carries the height above its low sixteen bits. A value outside the range
  // returns the bound itself, without rounding it to a cell.
  const int highest = static_cast<int>(pnlGetMaxPageSizeForPanel(PanelTypeOf(*object).GetString()) >> 16);
  if (value < 0) return 0;
  if (value > highest) return highest;
  auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
  // No page, no page data or a cell size of 0 means there is no grid, and the value is returned as
  // it is; this also guards the division below.
  const int cell = page && page->GetPageData() ? page->GetPageData()->m_nGridY : 0;
  if (cell <= 0) return value;
  const int rest = value % cell;
  if (rest == 0) return value;
  // Rounds to the nearest multiple, a half going up. With cells of 8, 19 leaves 3 and becomes 16,
  // while 20 leaves 4 and becomes 24.
  return value - rest + (2 * rest >= cell ? cell : 0);
}

}  // namespace

// A line's end points: the right and left ends move freely; on panel code
// 11 the bottom and the top stay at one height on the page grid.
CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyLineEnd(CPropertyGridManager& m, CDrawObj* object,
                                                                        CProperty* row, CDrawObjPropState*, int id) {
  using namespace qv::propgrid;
  // Only class 4 has line ends; for any other class nothing is stored or recorded.
  if (object->GetClassID() != 4) return Outcome::NoRule;
  const int item = row->GetItemNumber();
  const bool narrow = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString()) == 11;
  int value = ParseNumber(row->GetValue());
  CRect rc = object->GetPosition();
  // Only the named end is moved. The left end is not compared with the right, so a line may run in
  // either direction.
  if (id == prop::LineRight || id == prop::LineLeft) {
    (id == prop::LineRight ? rc.right : rc.left) = value;
    object->MoveToRect(rc);
    if (narrow) m.SetRowVisible(id, item, 0, 1);
    return Outcome::Stored;
  }
  const int other = id == prop::LineBottom ? prop::LineTop : prop::LineBottom;
  if (narrow) {
    // The edited row is rewritten only when rounding changed the number, while the opposite row is
    // always set, since both ends share one height here. With cells of 8, entering 20 for the
    // bottom puts 24 into both rows and both edges.
    const int onGrid = OntoPageGrid(object, value);
    if (onGrid != value) m.SetRowText(id, item, 1, FormatNumber(onGrid));
    value = onGrid;
    m.SetRowText(other, item, 1, FormatNumber(value));
    rc.top = rc.bottom = value;
  }
  (id == prop::LineBottom ? rc.bottom : rc.top) = value;
  object->MoveToRect(rc);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyLocked(CPropertyGridManager& m, CDrawObj* object,
                                                                       CProperty* row, CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  const int number = row->GetSelectedIndex();
  if (number < 0 || number > 1) return Outcome::Refused;
  object->m_bLocked = number;
  // The row is read back from the object after storing, so it shows the lock in the form the
  // reading rule gives it.
  m.ReadObjectRule(object, row, target ? target : object->GetInactivePropState(item), prop::Locked);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyShape(CPropertyGridManager&, CDrawObj* object,
                                                                      CProperty* row, CDrawObjPropState*, int) {
  const int number = row->GetSelectedIndex();
  // 0 to 2 the plain shapes, 3 to 8 the corner radius indexes 0 to 5.
  if (number < 0 || number > 8) return Outcome::Refused;
  // A corner choice is split in two: index 5 stores shape 3 with corner radius index 2. For the
  // plain shapes the radius is not written here.
  if (number > 2) {
    object->SetShape(3);
    object->m_nCornerRadius = number - 3;
  } else {
    object->SetShape(number);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyStyle(CPropertyGridManager& m, CDrawObj* object,
                                                                      CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int number = row->GetSelectedIndex();
  if (number < 0) return Outcome::Refused;
  object->SetStyle(number);
  // A new style gives a shape with corners (shape 3) the radius index 3 again, whatever was chosen
  // before; other shapes keep theirs.
  if (object->GetShape() == 3) {
    object->m_nCornerRadius = 3;
    m.SetRowValue(prop::Shape, item, 1, 5, 0);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyModeRow(CPropertyGridManager& m, CDrawObj* object,
                                                                        CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  // Selects the state the row belongs to, for the row's item. It returns NoRule on purpose of the
  // caller's contract: selecting a state stores no value, so no undo action is recorded and
  // nothing is copied to other states.
  switch (m.m_nCurrentState) {
    case 1: object->SelectInactiveState(item); break;
    case 2: object->SelectActiveState(item); break;
    case 3: object->SelectInactiveThemeState(item); break;
    case 4: object->SelectActiveThemeState(item); break;
    default: break;
  }
  return Outcome::NoRule;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyModeNumber(CPropertyGridManager& m, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  // An unchanged number, or a row without a parent, needs no new entry.
  if (!row->GetParent() || value == item) return Outcome::NoRule;
  m.AddModeEntry(object, row, item, value);
  return Outcome::NoRule;
}

namespace {

// The colours of a state that a colour row and its flag row edit: the face,
// the frame and the text. The face's second colour row edits the face too.
struct StateColour {
  int colourRow;
  int otherColourRow;  // 0: none
  int flagRow;
  // Plain function pointers, so the lambdas in the table cannot capture anything; all they need
  // comes in as arguments.
  void (*setColour)(CDrawObjPropState&, COLORREF);
  void (*setFlag)(CDrawObjPropState&, WORD);
  // The colour row gives its flag too and shows the colour with it; else
  // the flag is cleared.
  bool colourRowHasFlag;
  // Video windows show their video value with flag 1.
  bool videoValueByFlag;
};

// One line for each colour; both colour rules work from this table, so a new colour needs only a
// line here and its ids routed to them.
const StateColour kStateColours[] = {
    {prop::FaceColour, prop::FaceColourOther, prop::FaceColourFlag,
     [](CDrawObjPropState& s, COLORREF c) { s.SetFaceColor(c); },
     [](CDrawObjPropState& s, WORD f) { s.SetFaceColorFlag(f); }, true, true},
    {prop::FrameColour, 0, prop::FrameColourFlag, [](CDrawObjPropState& s, COLORREF c) { s.SetFrameColor(c); },
     [](CDrawObjPropState& s, WORD f) { s.SetFrameColorFlag(f); }, true, true},
    {prop::TextColour, 0, prop::TextColourFlag, [](CDrawObjPropState& s, COLORREF c) { s.SetTextColor(c); },
     [](CDrawObjPropState& s, WORD f) { s.SetTextColorFlag(f); }, false, false},
};

// Finds the entry by any of its row ids. The 0 that marks a missing second row is tested first, so
// that an id of 0 does not match it. The result points into the constant table and stays valid.
const StateColour* StateColourOf(int id) {
  for (const StateColour& c : kStateColours)
    if (id == c.colourRow || id == c.flagRow || (c.otherColourRow && id == c.otherColourRow)) return &c;
  return nullptr;
}

bool IsVideoClass(int classId) { return classId == 23 || classId == 24; }

}  // namespace

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyStateColour(CPropertyGridManager&, CDrawObj*,
                                                                            CProperty* row, CDrawObjPropState* target,
                                                                            int id) {
  const StateColour* colour = StateColourOf(id);
  if (!target || !colour) return Outcome::NoRule;
  colour->setColour(*target, row->GetColor());
  if (!colour->colourRowHasFlag) {
    // Text colours: choosing a colour directly clears the flag, so that the chosen colour counts.
    colour->setFlag(*target, 0);
    return Outcome::Stored;
  }
  colour->setFlag(*target, row->GetColorFlag());
  // The row's text is formatted anew from colour and flag, since the flag has a part in what the
  // row shows.
  FormatColorRow(row, row->GetColor(), row->GetColorFlag(), 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyStateColourFlag(CPropertyGridManager& m,
                                                                                CDrawObj* object, CProperty* row,
                                                                                CDrawObjPropState* target, int id) {
  const StateColour* colour = StateColourOf(id);
  if (!target || !colour) return Outcome::NoRule;
  const int item = row->GetItemNumber();
  const int code = row->GetChoiceCode(row->GetSelectedIndex());
  colour->setFlag(*target, static_cast<WORD>(code));
  m.SetRowValue(colour->colourRow, item, 0, code, 0);
  // The colour row is shown only for codes below 1. With code 2 the flag is stored and the colour
  // row hidden; the colour itself is not written, so it is still there when the flag goes back to
  // 0.
  m.SetRowVisible(colour->colourRow, item, code < 1, 1);
  if (colour->videoValueByFlag && IsVideoClass(object->GetClassID()))
    m.SetRowVisible(prop::VideoValue, item, code == 1, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyFrameWidth(CPropertyGridManager& m, CDrawObj*,
                                                                           CProperty* row, CDrawObjPropState* target,
                                                                           int) {
  const int item = row->GetItemNumber();
  const int number = row->GetSelectedIndex();
  if (!target) return Outcome::NoRule;
  if (number < 0) return Outcome::Refused;
  target->SetFrameWidth(number);
  // The colour row shows only with a width above 0 and no flag set. Width 3 with flag 0 shows both
  // rows, with a flag only the flag row, and width 0 hides both.
  if (target->GetFrameColorFlag() != 0)
    m.SetRowVisible(prop::FrameColour, item, 0, 1);
  else
    m.SetRowVisible(prop::FrameColour, item, number > 0, 1);
  m.SetRowVisible(prop::FrameColourFlag, item, number > 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyText(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                                     CDrawObjPropState* target, int) {
  if (!target) return Outcome::NoRule;
  target->SetText(row->GetValue());
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyFont(CPropertyGridManager& m, CDrawObj* object,
                                                                     CProperty* row, CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  if (!target) return Outcome::NoRule;
  const LOGFONTA font = row->GetFont();
  // When the font field is not written the row keeps its text and nothing is recorded.
  if (!qv::propgrid::WriteFontField(qv::propgrid::kGridRoad, prop::Font, *object, target, font)) return Outcome::NoRule;
  const BOOL limited = pnlIsLimitedFontPanel(PanelTypeOf(*object).GetString());
  m.SetRowText(prop::Font, item, 1, FormatFontName(font, limited));
  // The given row is set besides the grid's own, because it can be a different one: in a replay it
  // is the action's free-standing copy.
  row->SetValue(FormatFontName(font, limited));
  return Outcome::Stored;
}

// Carries the values of the ids in m_changedIds from the source tree to the current tree and
// applies each to the object. Without a source tree the current tree serves as both, and the
// copying is skipped.
void CPropertyGridManager::CopyChangedValues(CDrawObj* object, CPrjDoc* document) {
  CProperty* source = m_pSourceTree ? m_pSourceTree : m_pCurrentTree;
  if (!source || !m_pCurrentTree || !object) return;
  // A copy of the list is walked, so that applying a value may change m_changedIds. Only rows of
  // item 0 are looked up; an id missing in either tree is passed over.
  for (int id : std::vector<int>(m_changedIds)) {
    const CProperty* from = source->FindPropertyByIdAndItem(id, 0, 0);
    CProperty* to = m_pCurrentTree->FindPropertyByIdAndItem(id, 0, 0);
    if (!from || !to) continue;
    if (from != to) from->CopyValuesTo(to);
    ApplyPropertyValue(object, to, document, 0, 0, 1);
  }
}

// Shows a join as the panel's description when the object is flagged so or `force` is set, else as
// its number. A null object without `force` gives the number.
void CPropertyGridManager::SetJoinRowText(CDrawObj* object, CProperty* row, int join, int force) {
  if (!row) return;
  if ((object && object->m_bPanelDescribedJoin) || force) {
    // The row's kind chooses the join kind: 7 asks for 1, 8 for 0 and 9 for 2. Any other kind
    // makes no request and leaves the row's text empty.
    const int kind = row->GetKind() == 7 ? 1 : row->GetKind() == 8 ? 0 : row->GetKind() == 9 ? 2 : -1;
    char text[256] = {};
    if (kind >= 0) {
      // With `force` and no object the description is asked for with an empty panel name.
      const CString panel = object ? PanelTypeOf(*object) : CString();
      pnlGetJoinDescriptionForPanel(panel.GetString(), text, sizeof text, join, kind);
    }
    row->SetValue(text);
    return;
  }
  row->SetValue(FormatNumber(join));
}
