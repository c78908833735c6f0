/*
 * Runs undo and redo as an exchange of steps between two lists, and builds the menu texts and
 * change notices that go with it. A new step enters through AddStep, which may strip it of actions
 * that changed nothing and trims the list; Undo runs the newest step in place and only then moves
 * it to the redo list, and Redo sends it back through AddStep. Inside a step the actions run one
 * by one, and an exception rolls back those already done, so a step is applied whole or not at
 * all. The purges can arrive while a step is running or being deleted, which is why steps leave
 * their list before they are deleted and a running step refuses to be purged. Two counters shared
 * by all histories number the steps and their moves between lists.
 */
#include "qvundo/actionhistory.h"

#include <algorithm>
#include <set>

#include "qvcore/exceptions.h"

namespace {

// Starts at 1 because a saved serial of 0 stands for an empty undo list at the save point.
std::uint64_t g_nextSerial = 1;
// One counter for all histories, so the order of a page's newest step can be compared with that of
// the document's. A step that was never listed keeps 0, which is below every number given out
// here.
std::uint64_t g_nextListing = 1;

// The menu name of each action type (null: none).
const char* ActionNameOf(int type) {
  // Several types share one name on purpose of the menu only: 15 and 16 both read "Face Color",
  // and 56, 57 and 58 all read "Make Same Size". The name therefore cannot be turned back into a
  // type.
  switch (type) {
    case ACTION_DRAW_OBJECT: return "Draw Object";
    case ACTION_PASTE_OBJECTS: return "Paste Objects";
    case ACTION_CLONE_OBJECTS: return "Clone Objects";
    case ACTION_DELETE_OBJECTS: return "Delete Objects";
    case ACTION_EDIT_PROPERTIES: return "Edit Properties";
    case ACTION_THEME_STYLE: return "Theme Style";
    case ACTION_SHOW_STATE: return "Show State";
    case ACTION_LOCK_POSITION: return "Lock Position and Size";
    case ACTION_SIM_FEEDBACK: return "Simulation Feedback Type";
    case ACTION_OBJECT_STYLE:
    case ACTION_STATE_STYLE: return "Style";
    case ACTION_SHAPE: return "Shape";
    case ACTION_FRAME_THICKNESS: return "Frame Thickness";
    case ACTION_FRAME_STYLE: return "Frame Style";
    case ACTION_FACE_COLOR:
    case ACTION_FACE_COLOR_2: return "Face Color";
    case ACTION_FRAME_COLOR:
    case ACTION_FRAME_COLOR_2: return "Frame Color";
    case ACTION_TEXT_COLOR:
    case ACTION_TEXT_COLOR_2: return "Text Color";
    case ACTION_BACK_COLOR: return "Control Background Color";
    case ACTION_INDICATOR_COLOR:
    case ACTION_INDICATOR_COLOR_2: return "Indicator Color";
    case ACTION_FONT: return "Font";
    case ACTION_FONT_SIZE: return "Font Size";
    case ACTION_FONT_BOLD:
    case ACTION_FONT_ITALIC:
    case ACTION_FONT_UNDERLINE: return "Font Style";
    case ACTION_TEXT: return "Text";
    case ACTION_TEXT_STYLE: return "Text Style";
    case ACTION_GRAPHICS_NORMAL:
    case ACTION_GRAPHICS_LOCKED:
    case ACTION_GRAPHICS_STRETCHED: return "Graphics Fit";
    case ACTION_TRANSPARENT_COLOR: return "Graphic Transparent Color";
    case ACTION_PAGE_FLIP_NAME: return "Page Flip Name";
    case ACTION_DIGITAL_JOIN: return "Digital Join";
    case ACTION_ANALOG_JOIN: return "Analog Join";
    case ACTION_SERIAL_JOIN: return "Serial Join";
    case ACTION_SCROLL_TEXT_JOIN: return "Scrolling Text Join";
    case ACTION_STATE_JOIN: return "State Join";
    case ACTION_MOVE_OBJECTS: return "Move Objects";
    case ACTION_RESIZE_OBJECT: return "Resize Object";
    case ACTION_ALIGN_LEFT: return "Align Left";
    case ACTION_ALIGN_RIGHT: return "Align Right";
    case ACTION_ALIGN_TOP: return "Align Top";
    case ACTION_ALIGN_BOTTOM: return "Align Bottom";
    case ACTION_ALIGN_HCENTERS: return "Align Horizontal Centers";
    case ACTION_ALIGN_VCENTERS: return "Align Vertical Centers";
    case ACTION_SPACE_ACROSS: return "Space Even Across";
    case ACTION_SPACE_DOWN: return "Space Even Down";
    case ACTION_SAME_WIDTH:
    case ACTION_SAME_HEIGHT:
    case ACTION_SAME_SIZE: return "Make Same Size";
    case ACTION_CENTER_VERTICAL:
    case ACTION_CENTER_HORIZONTAL: return "Center Objects";
    case ACTION_SNAP_BACK: return "Snap Back";
    case ACTION_MOVE_TO_FRONT: return "Move to Front";
    case ACTION_MOVE_TO_BACK: return "Move to Back";
    case ACTION_MOVE_FORWARD: return "Move Forward";
    case ACTION_MOVE_BACKWARD: return "Move Backward";
    case ACTION_Z_ORDER: return "Z Order Change";
    case ACTION_ADD_HITPOINT: return "Add Hitpoint";
    case ACTION_REMOVE_HITPOINT: return "Remove Hitpoint";
    case ACTION_EDIT_HITPOINT: return "Edit Hitpoint";
    case ACTION_SHOW_HITPOINT: return "Show Hitpoint";
    case ACTION_RENAME_PAGE: return "Rename Page";
    case ACTION_PAGE_PROPERTIES: return "Edit Properties";
    case ACTION_PAGE_THEME_STYLE: return "Theme Style";
    case ACTION_DISPLAY_GRID: return "Display Grid";
    case ACTION_SNAP_TO_GRID: return "Snap to Grid";
    case ACTION_DISPLAY_JOIN_NUMBER: return "Display Join Number";
    case ACTION_DISPLAY_VIDEO_GRID: return "Display Video Grid";
    case ACTION_HIGHLIGHT_SUBPAGE: return "Highlight Subpage";
    case ACTION_ZOOM: return "Zoom";
    case ACTION_DISPLAY_RULER: return "Display Ruler";
    case ACTION_FIRST_PAGE: return "First Page";
    case ACTION_NEW_PAGE: return "New Page";
    case ACTION_PASTE_PAGE: return "Paste Page";
    case ACTION_DRAG_DROP_PAGE: return "Drag and Drop Page";
    case ACTION_DELETE_PAGE: return "Delete Page";
    case ACTION_NEW_POPUP: return "New Popup Window";
    case ACTION_PASTE_POPUP: return "Paste Popup Window";
    case ACTION_DRAG_DROP_POPUP: return "Draw and Drop Popup Window";
    case ACTION_DELETE_POPUP: return "Delete Popup Window";
    case ACTION_IMPORT_RESOURCES: return "Import Resources";
    case ACTION_DELETE_RESOURCES: return "Delete Resources";
    case ACTION_REPLACE_RESOURCES: return "Replace Resources";
    case ACTION_PASTE_IMAGES: return "Paste Images";
    case ACTION_ADD_SOUND_OBJECT: return "Add Sound Object";
    case ACTION_DELETE_SOUND_OBJECT: return "Delete Sound Object";
    case ACTION_PROJECT_PROPERTIES: return "Edit Properties";
    case ACTION_NEW_FOLDER: return "New Folder";
    case ACTION_PASTE_FOLDER: return "Paste Folder";
    case ACTION_DRAG_DROP_FOLDER: return "Drag and Drop Folder";
    case ACTION_DELETE_FOLDER: return "Delete Folder";
    case ACTION_RENAME_FOLDER: return "Rename Folder";
    case ACTION_DEFAULT_WINDOW_LAYOUT: return "Default Window Layout";
    case ACTION_PROPERTY_GRID_CHANGE: return "Property Grid Change";
    case ACTION_NAV_DIGITAL_JOIN: return "Navigation Digital Join";
    case ACTION_REPLACE_FONT: return "Replace Font";
    case ACTION_PAGE_ROTATION: return "Page Rotation";
    // Takes -1, the gaps in the numbering such as 7, 30 and 45, and everything above 110;
    // GetActionName turns the null into a "Can't" text.
    default: return nullptr;
  }
}

bool IsOneOf(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Both ends are included. The callers rely on the order of the ACTION_ constants, so a constant
// added or renumbered within 0 to 3, 46 to 66 or 82 to 85 changes how its steps are announced.
bool InRange(int type, int first, int last) { return type >= first && type <= last; }

// The steps whose undo brings things back (the others' undo takes away).
bool UndoRestores(int type) {
  return IsOneOf(type, {ACTION_DELETE_OBJECTS, ACTION_DELETE_PAGE, ACTION_PROPERTY_GRID_CHANGE});
}

// The types whose undo and redo are not bracketed for the configuration
// tool (the move, size and depth types are bracketed on redo only).
bool UnbracketedOnUndo(int type) {
  // Moving objects (46) falls in the second range and gets no bracket here, while
  // UnbracketedOnRedo lacks that range and so lets its redo be bracketed. A face color change (15)
  // is in neither function and is bracketed both ways.
  return InRange(type, 0, 3) || InRange(type, ACTION_MOVE_OBJECTS, ACTION_Z_ORDER) ||
         IsOneOf(type, {ACTION_RENAME_PAGE, ACTION_NEW_FOLDER, ACTION_DELETE_FOLDER}) ||
         InRange(type, ACTION_NEW_PAGE, ACTION_DELETE_PAGE);
}
bool UnbracketedOnRedo(int type) {
  return InRange(type, 0, 3) || IsOneOf(type, {ACTION_RENAME_PAGE, ACTION_NEW_FOLDER, ACTION_DELETE_FOLDER}) ||
         InRange(type, ACTION_NEW_PAGE, ACTION_DELETE_PAGE);
}

// A null host counts as not connected, so the callers may use the host without a further test once
// this is TRUE.
BOOL ToolConnected(const CUndoHost* host) { return host && host->IsConfigToolConnected(); }

}  // namespace

CString GetActionName(int type, int form) {
  const char* name = ActionNameOf(type);
  if (!name) return CString(form == 0 ? kCantUndoText : kCantRedoText);
  if (form == 2) return CString(name);
  CString text;
  // Type 46 gives "&Undo Move Objects\tCtrl+Z" with form 0 and "&Redo Move Objects\tCtrl+Y" with
  // form 1. In a menu text the ampersand marks the access key and the tab sets off the shortcut.
  text.Format(form == 0 ? "&Undo %s\tCtrl+Z" : "&Redo %s\tCtrl+Y", name);
  return text;
}

// ---- CActionStep ------------------------------------------------------------------------------

CActionStep::CActionStep() : m_nSerial(g_nextSerial++) {}

CActionStep::~CActionStep() {
  // Newest first: a later action may refer to what an earlier one keeps.
  while (!m_actions.empty()) {
    // The action is moved out and its slot popped before its destructor runs at the end of the
    // round, so the list holds only live actions meanwhile. Leaving the work to the vector would
    // not guarantee the newest-first order.
    std::unique_ptr<CActionBase> gone = std::move(m_actions.back());
    m_actions.pop_back();
  }
}

// A null action is ignored and answered with -1. The index returned holds only until an earlier
// action is removed; FindAction gives the present one.
int CActionStep::AddAction(std::unique_ptr<CActionBase> action) {
  if (!action) return -1;
  m_actions.push_back(std::move(action));
  return static_cast<int>(m_actions.size()) - 1;
}

// The pointer is lent: the step goes on owning the action, and removing the action ends the
// pointer's life. An index out of range gives null.
CActionBase* CActionStep::GetAction(int index) const {
  return index >= 0 && index < GetActionCount() ? m_actions[static_cast<size_t>(index)].get() : nullptr;
}

// Compares addresses and never looks into the action passed in.
int CActionStep::FindAction(const CActionBase* action) const {
  for (int i = 0; i < GetActionCount(); ++i)
    if (m_actions[static_cast<size_t>(i)].get() == action) return i;
  return -1;
}

void CActionStep::RemoveActionAt(int index) {
  if (index < 0 || index >= GetActionCount()) return;
  // Out of the list first: the step is whole while the action goes.
  std::unique_ptr<CActionBase> gone = std::move(m_actions[static_cast<size_t>(index)]);
  // Every later action moves down one place, so a loop that removes actions by index has to run
  // from the end.
  m_actions.erase(m_actions.begin() + index);
}

// An explicit type does not count for an empty step. Without one the type follows whichever action
// is first now: when a step of a move and a resize loses the move, its name changes from "Move
// Objects" to "Resize Object". The menu text has to be built again after such a removal.
int CActionStep::GetType() const {
  if (m_actions.empty()) return ACTION_NONE;
  if (m_nType != ACTION_NONE) return m_nType;
  return m_actions.front()->GetType();
}

// The first action decides only whether the step is checked at all; RemoveUnchangedActions then
// asks every action for itself.
BOOL CActionStep::CanDropUnchanged() const { return m_actions.empty() ? FALSE : m_actions.front()->CanDropUnchanged(); }

// Runs from the end because each removal shifts the actions behind it. All actions may go, so the
// caller has to test for an empty step afterwards.
void CActionStep::RemoveUnchangedActions() {
  for (int i = GetActionCount() - 1; i >= 0; --i)
    if (m_actions[static_cast<size_t>(i)]->IsUnchanged()) RemoveActionAt(i);
}

// Looks at the types of the actions, not at the type set for the step.
int CActionStep::CountDrawActions() const {
  return static_cast<int>(std::count_if(m_actions.begin(), m_actions.end(),
                                        [](const auto& a) { return a->GetType() == ACTION_DRAW_OBJECT; }));
}

// Works in three stages: the opening bracket for the configuration tool, the actions under
// m_bApplying, then the notices. The step stays in its history's list throughout;
// CActionHistory::Undo moves it after the return.
BOOL CActionStep::Undo(CUndoHost* host) {
  const int type = GetType();
  const BOOL bracket = ToolConnected(host) && !UnbracketedOnUndo(type);
  if (bracket) host->NotifyMultiplePropertiesChanging(0);
  CUndoHost::StepNotices notes;
  BOOL changed = FALSE;
  // The step's type picks the direction of the notices once, and each action's own type then picks
  // the flag. In a Delete Page step an action of type 85 reports pages added, while in a New Page
  // step an action of type 82 reports pages removed.
  const bool reverse = UndoRestores(type);
  // The count can be taken once because PurgeWhere leaves the step alone while m_bApplying is set.
  const int count = GetActionCount();
  // Holds just the actions that changed something, in the order they were undone. These are the
  // ones to apply again on failure; the action that throws is not among them, since it has to put
  // back its own changes.
  std::vector<CActionBase*> done;
  m_bApplying = TRUE;
  try {
    // Newest first: two actions on the same thing (the state an object
    // shows, then a colour of that state) come back in the right order.
    for (int n = count - 1; n >= 0; --n) {
      CActionBase* action = m_actions[static_cast<size_t>(n)].get();
      // An action without effect is passed over and sets no flag, but unlike in Redo it remains in
      // the step.
      if (!action->Undo()) continue;
      done.push_back(action);
      changed = TRUE;
      const int own = action->GetType();
      if (reverse) {
        if (own == ACTION_DELETE_OBJECTS) notes.objectsAdded = TRUE;
        if (own == ACTION_DELETE_PAGE || own == ACTION_DELETE_FOLDER) notes.pagesAdded = TRUE;
      } else {
        if (InRange(own, 0, 2)) notes.objectsRemoved = TRUE;
        if (own == ACTION_RENAME_PAGE) notes.pageRenamed = TRUE;
        if (InRange(own, ACTION_NEW_PAGE, ACTION_DRAG_DROP_PAGE) || own == ACTION_NEW_FOLDER) notes.pagesRemoved = TRUE;
      }
    }
  } catch (...) {
    // What this step already undid is applied again: the step is whole.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      // With actions A, B, C, where C and B are undone and A throws, B is redone first and then C,
      // the order of a normal redo. An exception here is swallowed so that the remaining actions
      // still get their turn and the first failure is the one passed on.
      try {
        (*it)->Redo();
      } catch (...) {
      }
    }
    // Has to be cleared on this way out too; left set, it would make every later purge pass the
    // step by and keep pointers to things that are gone.
    m_bApplying = FALSE;
    throw;
  }
  m_bApplying = FALSE;
  RestoreFocusBeforeUndo();
  // The flags are sent once for the whole step, so ten deleted objects coming back make one
  // notice. The closing bracket follows the notices.
  if (ToolConnected(host)) {
    host->SendStepNotices(notes);
    if (bracket) host->NotifyMultiplePropertiesChanging(1);
  }
  return changed;
}

// Mirrors Undo with the order reversed, and in addition sheds the actions that had no effect. When
// none had an effect the step ends up empty and the answer is FALSE, upon which the history
// deletes it.
BOOL CActionStep::Redo(CUndoHost* host) {
  const int type = GetType();
  const BOOL bracket = ToolConnected(host) && !UnbracketedOnRedo(type);
  if (bracket) host->NotifyMultiplePropertiesChanging(0);
  CUndoHost::StepNotices notes;
  BOOL changed = FALSE;
  std::vector<CActionBase*> done;
  // Idle actions are only noted during the loop. Removing them at once would shift the index n,
  // and a later action that throws would leave the step without them.
  std::vector<CActionBase*> idle;
  m_bApplying = TRUE;
  try {
    // Oldest first, as the edit was made: a later action may build on what an earlier one brings
    // back.
    for (int n = 0; n < GetActionCount(); ++n) {
      CActionBase* action = m_actions[static_cast<size_t>(n)].get();
      if (!action->Redo()) {
        idle.push_back(action);
        continue;
      }
      done.push_back(action);
      changed = TRUE;
      const int own = action->GetType();
      if (InRange(own, 0, 2)) notes.objectsAdded = TRUE;
      if (own == ACTION_DELETE_OBJECTS) notes.objectsRemoved = TRUE;
      if (own == ACTION_RENAME_PAGE) notes.pageRenamed = TRUE;
      if (InRange(own, ACTION_NEW_PAGE, ACTION_DRAG_DROP_PAGE) || own == ACTION_NEW_FOLDER) notes.pagesAdded = TRUE;
      if (own == ACTION_DELETE_PAGE || own == ACTION_DELETE_FOLDER) notes.pagesRemoved = TRUE;
    }
  } catch (...) {
    // The reverse of the order in which they were redone, hence newest first like a normal undo.
    // Idle actions need nothing, as they changed nothing.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      try {
        (*it)->Undo();
      } catch (...) {
      }
    }
    m_bApplying = FALSE;
    throw;
  }
  // An action whose redo changed nothing leaves the step, and what it
  // keeps (an object its page refused) goes with it: the other steps
  // forget it while this one is still applying (the purges pass it by).
  std::vector<std::unique_ptr<CActionBase>> gone;
  for (CActionBase* action : idle) {
    // Looked up afresh each time, because every erase shifts the places of the actions behind it.
    const int at = FindAction(action);
    if (at < 0) continue;
    gone.push_back(std::move(m_actions[static_cast<size_t>(at)]));
    m_actions.erase(m_actions.begin() + at);
  }
  // Comes after the idle actions have left the step but before any is deleted, so that whoever is
  // told to forget a kept thing can still compare pointers to it.
  for (auto& action : gone) action->ForgetKeptThings();
  m_bApplying = FALSE;
  // The deletion itself, at a point where the step no longer lists these actions and can be purged
  // again.
  gone.clear();
  RestoreFocusBeforeRedo();
  if (ToolConnected(host)) {
    host->SendStepNotices(notes);
    if (bracket) host->NotifyMultiplePropertiesChanging(1);
  }
  return changed;
}

void CActionStep::RestoreFocusBeforeUndo() {
  // Only container pages select their children again; this program has
  // none, so a step never carries a container page item.
  if (!m_pPageItem) return;
}

void CActionStep::RestoreFocusBeforeRedo() {
  if (!m_pPageItem) return;
}

// Common core of all purges. The answer TRUE tells CActionHistory::Purge to delete the whole step;
// a step that is running answers FALSE and so also stays in its list.
BOOL CActionStep::PurgeWhere(const std::function<bool(const CActionBase&)>& refers) {
  // A step being undone or redone keeps its actions: one of them is the
  // reason for the purge.
  if (m_bApplying) return FALSE;
  // From the end, since RemoveActionAt closes the gap.
  for (int i = GetActionCount() - 1; i >= 0; --i)
    if (refers(*m_actions[static_cast<size_t>(i)])) RemoveActionAt(i);
  return IsEmpty();
}

// Like the purges below, this only wraps one RefersTo question for PurgeWhere. Capturing by
// reference is fine because the function is called before PurgeWhere returns and is not stored.
BOOL CActionStep::PurgePageItem(const CObject* pageItem, int type) {
  return PurgeWhere([&](const CActionBase& a) { return a.RefersToPageItem(pageItem, type) != FALSE; });
}
BOOL CActionStep::PurgeResource(const CObject* resource, int type) {
  return PurgeWhere([&](const CActionBase& a) { return a.RefersToResource(resource, type) != FALSE; });
}
BOOL CActionStep::PurgeDeletedObject(const CObject* object, int type) {
  return PurgeWhere([&](const CActionBase& a) { return a.RefersToDeletedObject(object, type) != FALSE; });
}
BOOL CActionStep::PurgeObject(const CObject* object) {
  return PurgeWhere([&](const CActionBase& a) { return a.RefersToObject(object) != FALSE; });
}
BOOL CActionStep::PurgeSwfChild(const CObject* child, int type) {
  return PurgeWhere([&](const CActionBase& a) { return a.RefersToSwfChild(child, type) != FALSE; });
}

// The actions stay in the step; the caller deletes them afterwards.
void CActionStep::ForgetKeptThings() {
  for (auto& action : m_actions) action->ForgetKeptThings();
}

BOOL CActionStep::HoldsPageName(const CString& name) const {
  for (const auto& action : m_actions)
    if (action->HoldsPageName(name)) return TRUE;
  return FALSE;
}

// ---- CActionHistory ---------------------------------------------------------------------------

CActionHistory::CActionHistory(CUndoHost* host)
    : m_host(host), m_changeTime(Clock::now()), m_previousChangeTime(m_changeTime) {}

CActionHistory::~CActionHistory() {
  // Newest first, as ClearUndo and ClearRedo do; the history's owner goes
  // with it, and what its steps keep with them.
  for (StepList* list : {&m_redo, &m_undo})
    while (!list->empty()) {
      // Deleted directly and not through Discard, so ForgetKeptThings is not called on this way
      // out.
      std::unique_ptr<CActionStep> gone = std::move(list->back());
      list->pop_back();
    }
}

void CActionHistory::Stamp() { m_changeTime = Clock::now(); }

// The step must already be out of its list: forgetting a kept thing can set off purges that walk
// the lists. Forgetting comes before the deletion, while the kept things still exist. Null is
// accepted because Take may find nothing.
void CActionHistory::Discard(std::unique_ptr<CActionStep> step) {
  if (!step) return;
  step->ForgetKeptThings();
  step.reset();
}

void CActionHistory::DiscardAt(StepList& list, size_t index) {
  if (index >= list.size()) return;
  // Moving the step out and closing the gap first means that a purge started by Discard meets no
  // null entry in the list.
  std::unique_ptr<CActionStep> gone = std::move(list[index]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  Discard(std::move(gone));
}

// The size is read again in each round, as deleting one step may take others out of the list.
void CActionHistory::DiscardAll(StepList& list) {
  // Newest first.
  while (!list.empty()) DiscardAt(list, list.size() - 1);
}

// Hands ownership to the caller and closes the gap; null when the step is no longer listed. Only
// the address is compared.
std::unique_ptr<CActionStep> CActionHistory::Take(StepList& list, const CActionStep* step) {
  // The step is found by itself: a purge while it ran may have taken
  // others out of its list.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == step) {
      std::unique_ptr<CActionStep> taken = std::move(*it);
      list.erase(it);
      return taken;
    }
  return nullptr;
}

void CActionHistory::PushUndo(std::unique_ptr<CActionStep> step) {
  // Must be saved before Stamp overwrites it; DropUnchangedStep puts it back when the new step
  // turns out to be empty, so that an edit without effect does not count as a change.
  m_previousChangeTime = m_changeTime;
  Stamp();
  step->m_nListed = g_nextListing++;
  m_undo.push_back(std::move(step));
}

// Expects the edit to be made already, because the unchanged check compares the recorded state
// with the present one. Takes over the step in every case, and the step may be deleted before the
// return.
void CActionHistory::AddStep(std::unique_ptr<CActionStep> step, int kind) {
  if (!step) return;
  if (m_host && m_host->IsQuietMode()) {
    m_host->MarkStepModified(*step, kind);
    Discard(std::move(step));
    return;
  }
  // Both answers are read now because the step pointer is null after the move into PushUndo.
  const BOOL notice = step->GetNotice();
  const BOOL check = !m_bSkipCheck && step->CanDropUnchanged();
  PushUndo(std::move(step));
  m_nKind = kind;
  if (check) {
    // Only when the new step survives is the newest redo step checked as well: the edit may have
    // led to the very state which that step would bring.
    if (DropUnchangedStep()) DropUnchangedRedoStep();
  } else {
    // The flag set by Redo serves for one step only; the next new step is checked again.
    m_bSkipCheck = FALSE;
  }
  UpdateUndoText();
  // Stands after the unchanged check so that a step without effect does not push out the oldest
  // one. As steps come one at a time, a single removal takes 26 back to 25. The count in
  // m_nDropped tells IsModifiedSinceSave that the list has lost its start.
  if (GetUndoCount() > kMaxSteps) {
    DiscardAt(m_undo, 0);
    ++m_nDropped;
  }
  // Announces only a step that went without the unchanged check and does not carry the notice
  // flag. A checked step that carries it is announced by DropUnchangedStep, once a real change is
  // known to remain.
  if (!check && !notice) NotifyModified();
}

// Works on the newest undo step and answers TRUE when something of it is left.
BOOL CActionHistory::DropUnchangedStep() {
  if (m_undo.empty()) return FALSE;
  CActionStep& step = *m_undo.back();
  step.RemoveUnchangedActions();
  if (step.IsEmpty()) {
    m_changeTime = m_previousChangeTime;
    // The reference to the step is dead from here on.
    DiscardAt(m_undo, m_undo.size() - 1);
    UpdateUndoText();
    return FALSE;
  }
  Stamp();
  if (step.GetNotice()) {
    // Cleared before the notice goes out, so the same step does not announce itself a second time.
    step.SetNotice(FALSE);
    NotifyModified();
  }
  return TRUE;
}

// Looks at the newest redo step alone, the one that the next Redo would run; older ones wait until
// they are on top.
void CActionHistory::DropUnchangedRedoStep() {
  if (m_redo.empty()) return;
  CActionStep& step = *m_redo.back();
  step.RemoveUnchangedActions();
  if (!step.IsEmpty()) return;
  DiscardAt(m_redo, m_redo.size() - 1);
  Stamp();
  UpdateRedoText();
}

void CActionHistory::NotifyModified() {
  if (!m_host || !m_host->IsConfigToolConnected()) return;
  // Only a step that stands alone on the undo list is taken as the turn to modified: the first
  // step is announced, the second and third are not.
  if (GetUndoCount() != 1) return;
  m_host->NotifyModified(*this);
}

BOOL CActionHistory::Undo() {
  if (m_undo.empty()) return FALSE;
  // A plain pointer, because the step has to stay listed while it runs: on failure it is then
  // still the newest step, and the menu text still fits it.
  CActionStep* step = m_undo.back().get();
  // Before the step runs, since the groups have to be in order when the deleted objects return. A
  // document history has no page item and passes this by.
  if (m_pPageItem && step->GetType() == ACTION_DELETE_OBJECTS && m_host) m_host->CleanUpGroups(m_pPageItem);
  BOOL changed = FALSE;
  try {
    changed = step->Undo(m_host);
  } catch (const CException& e) {
    // The step has already rolled itself back when the exception arrives, so nothing is moved or
    // stamped here.
    if (m_host) m_host->ReportFailure(CString("The step could not be undone: ") + e.GetErrorMessage());
    return FALSE;
  } catch (const std::exception& e) {
    if (m_host) m_host->ReportFailure(CString("The step could not be undone: ") + e.what());
    return FALSE;
  }
  // Found by address rather than taken from the end, because the list may have changed during the
  // run.
  std::unique_ptr<CActionStep> taken = Take(m_undo, step);
  Stamp();
  UpdateUndoText();
  if (changed && taken) {
    // A fresh number, so that an undo counts as the latest use of this history.
    taken->m_nListed = g_nextListing++;
    m_redo.push_back(std::move(taken));
    Stamp();
    UpdateRedoText();
    if (GetRedoCount() > kMaxSteps) {
      // The front holds the step undone longest ago, which is the last that Redo would reach.
      DiscardAt(m_redo, 0);
      UpdateRedoText();
    }
  } else {
    Discard(std::move(taken));
  }
  // TRUE also for a step that changed nothing and was deleted; the answer says that a step was
  // dealt with, which lets UndoSteps carry on.
  return TRUE;
}

BOOL CActionHistory::Redo() {
  if (m_redo.empty()) return FALSE;
  CActionStep* step = m_redo.back().get();
  if (m_pPageItem && step->GetType() == ACTION_DELETE_OBJECTS && m_host) m_host->CleanUpGroups(m_pPageItem);
  BOOL changed = FALSE;
  try {
    changed = step->Redo(m_host);
  } catch (const CException& e) {
    if (m_host) m_host->ReportFailure(CString("The step could not be redone: ") + e.GetErrorMessage());
    return FALSE;
  } catch (const std::exception& e) {
    if (m_host) m_host->ReportFailure(CString("The step could not be redone: ") + e.what());
    return FALSE;
  }
  std::unique_ptr<CActionStep> taken = Take(m_redo, step);
  Stamp();
  UpdateRedoText();
  if (changed && taken) {
    // The actions without effect have just left the step in CActionStep::Redo, so a second check
    // is not needed.
    m_bSkipCheck = TRUE;
    // The same step object goes back with its serial unchanged, which lets IsModifiedSinceSave
    // recognize the saved state after an undo and a redo. The kind is that of the last recorded
    // step.
    AddStep(std::move(taken), m_nKind);
  } else {
    Discard(std::move(taken));
  }
  return TRUE;
}

// Stops at the first failure, as the failed step stays on top and would be tried again in each
// round. Zero or a negative number does nothing.
void CActionHistory::UndoSteps(int n) {
  for (int i = 0; i < n && !m_undo.empty(); ++i)
    if (!Undo()) break;
}

void CActionHistory::RedoSteps(int n) {
  for (int i = 0; i < n && !m_redo.empty(); ++i)
    if (!Redo()) break;
}

const CActionStep* CActionHistory::GetUndoStep(int i) const {
  // The newest step is at the end of the list: of three steps, i = 0 gives index 2 and i = 2 gives
  // index 0. The pointer is lent and ends with the step.
  return i >= 0 && i < GetUndoCount() ? m_undo[static_cast<size_t>(GetUndoCount() - 1 - i)].get() : nullptr;
}

const CActionStep* CActionHistory::GetRedoStep(int i) const {
  return i >= 0 && i < GetRedoCount() ? m_redo[static_cast<size_t>(GetRedoCount() - 1 - i)].get() : nullptr;
}

std::vector<CString> CActionHistory::GetUndoNames() const {
  std::vector<CString> names;
  // Reversed so that the place of a name matches the i of GetUndoStep, and the first i + 1 names
  // are those UndoSteps(i + 1) would undo.
  for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it) names.push_back(GetActionName((*it)->GetType(), 2));
  return names;
}

std::vector<CString> CActionHistory::GetRedoNames() const {
  std::vector<CString> names;
  for (auto it = m_redo.rbegin(); it != m_redo.rend(); ++it) names.push_back(GetActionName((*it)->GetType(), 2));
  return names;
}

void CActionHistory::UpdateUndoText() {
  m_strUndoText = m_undo.empty() ? CString(kCantUndoText) : GetActionName(m_undo.back()->GetType(), 0);
}

void CActionHistory::UpdateRedoText() {
  m_strRedoText = m_redo.empty() ? CString(kCantRedoText) : GetActionName(m_redo.back()->GetType(), 1);
}

// Keeps the count and the newest serial rather than a pointer, so the saved step may be deleted
// later without harm to the comparison.
void CActionHistory::MarkSavePoint() {
  m_nSavedCount = GetUndoCount();
  m_nSavedSerial = m_undo.empty() ? 0 : m_undo.back()->GetSerial();
  m_nDropped = 0;
}

BOOL CActionHistory::IsModifiedSinceSave() const {
  if (m_host && !m_host->HasCurrentProject()) return FALSE;
  // Saved with three steps, one undo leaves two and counts as modified; redoing that step restores
  // both count and serial, and the project counts as saved again. A new edit in place of the redo
  // also makes three, but with another serial, which the next test catches.
  if (GetUndoCount() != m_nSavedCount) return TRUE;
  const std::uint64_t newest = m_undo.empty() ? 0 : m_undo.back()->GetSerial();
  if (newest != m_nSavedSerial) return TRUE;
  // Count and newest step can match although older steps differ. Saved with S1 to S25, a new S26
  // drops S1; after two undos, a new S27 and one redo, there are again 25 steps with S25 newest,
  // yet S27 is among them.
  return m_nDropped != 0 ? TRUE : FALSE;
}

void CActionHistory::ClearUndo() { DiscardAll(m_undo); }

void CActionHistory::ClearRedo() { DiscardAll(m_redo); }

void CActionHistory::Purge(StepList& list, const std::function<BOOL(CActionStep&)>& purge) {
  // The test comes before the decrement, so the unsigned index ends at 0 without wrapping round.
  for (size_t i = list.size(); i-- > 0;) {
    // The size is tested again because deleting an action or a step may purge this same list and
    // shorten it.
    if (i >= list.size() || !purge(*list[i])) continue;
    DiscardAt(list, i);
    Stamp();
  }
  // Done even when no step went: a step that lost only its first action may have a new type and so
  // a new name.
  if (&list == &m_undo)
    UpdateUndoText();
  else
    UpdateRedoText();
}

void CActionHistory::PurgeObject(const CObject* object) {
  Purge(m_undo, [&](CActionStep& s) { return s.PurgeObject(object); });
  Purge(m_redo, [&](CActionStep& s) { return s.PurgeObject(object); });
}

void CActionHistory::PurgeRedoDeletedObject(const CObject* object, int type) {
  Purge(m_redo, [&](CActionStep& s) { return s.PurgeDeletedObject(object, type); });
}

void CActionHistory::PurgeRedoResource(const CObject* resource, int type) {
  Purge(m_redo, [&](CActionStep& s) { return s.PurgeResource(resource, type); });
}

void CActionHistory::PurgeUndoPageItem(const CObject* pageItem, int type) {
  Purge(m_undo, [&](CActionStep& s) { return s.PurgePageItem(pageItem, type); });
}

void CActionHistory::PurgeRedoPageItem(const CObject* pageItem, int type) {
  Purge(m_redo, [&](CActionStep& s) { return s.PurgePageItem(pageItem, type); });
}

void CActionHistory::PurgePageItem(const CObject* pageItem) {
  for (StepList* list : {&m_undo, &m_redo}) {
    // RefersToPageItem wants a type, so one pass is made per distinct step type. They are gathered
    // beforehand because Purge changes the list: steps of types 82, 85 and 82 give two passes, and
    // each pass asks every step, whatever its own type.
    std::set<int> types;
    for (const auto& step : *list)
      if (step->GetType() != ACTION_NONE) types.insert(step->GetType());
    for (int type : types) Purge(*list, [&](CActionStep& s) { return s.PurgePageItem(pageItem, type); });
  }
}

void CActionHistory::PurgeSwfChild(const CObject* child, int type) {
  Purge(m_undo, [&](CActionStep& s) { return s.PurgeSwfChild(child, type); });
}

void CActionHistory::PurgeUndoWhere(const std::function<bool(const CActionBase&)>& refers) {
  // Reaches the private PurgeWhere of the step as its friend, so the caller's own test runs under
  // the same rule that a running step is left alone.
  Purge(m_undo, [&](CActionStep& s) { return s.PurgeWhere(refers); });
}

BOOL CActionHistory::HoldsPageName(const CString& name) const {
  // Both lists matter, since undoing a deletion and redoing a creation can each bring a name back.
  for (const StepList* list : {&m_undo, &m_redo})
    for (const auto& step : *list)
      if (step->HoldsPageName(name)) return TRUE;
  return FALSE;
}
