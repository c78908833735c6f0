// The undo history of the design program.
//
// Every edit that can be taken back is one user step (CActionStep): an
// ordered list of actions (classes derived from CActionBase), one per
// changed object, page, resource or setting. An action records, when it is
// made, the state its thing has before the edit; Undo and Redo exchange the
// recorded state with the current one, so one action serves any number of
// undo and redo rounds. The things an action is about keep their identity:
// an object that a deletion takes off its page is kept by the action and
// put back itself, so every pointer to it stays valid.
//
// Recording an edit (every command that can be undone follows it):
//   1. auto step = std::make_unique<CActionStep>();
//   2. for every thing about to change, before changing it:
//        step->AddAction(std::make_unique<CActionObj>(object, ACTION_MOVE_OBJECTS));
//      (the action's constructor records the present state);
//   3. optionally step->SetType(type) (the step's name otherwise follows its
//      first action);
//   4. make the change;
//   5. hand the step over: page edits to CPrjItem::AddUndoAction (the page
//      history), project edits (pages, folders, resources, fonts, project
//      properties) to CPrjDoc::AddUndoAction (the document history). Both
//      drop a step without actions.
// A command that removes something for good calls the matching purge of
// the histories (PurgeObject, PurgePageItem, ...) so that no action keeps
// a pointer to it.
//
// A history keeps an undo list and a redo list, at most 25 steps each. A
// new step goes onto the undo list and leaves the redo list alone (a step
// undone before a new edit can still be redone); steps whose every action
// would change nothing are dropped by the unchanged check. In quiet mode
// (the program runs without message boxes) no step is kept; the project and
// the pages the step touches are only marked modified.
//
// The action classes live with the things they record: the object, page,
// project, font and resource actions in the project document library
// (qvdocument/actions.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

// ---- Action types ---------------------------------------------------------------------
// One numbering names what an action, and a step, did; the same number
// selects the menu name (GetActionName). Numbers without a constant have no
// name and are never recorded.
enum : int {
  ACTION_NONE = -1,
  ACTION_DRAW_OBJECT = 0,
  ACTION_PASTE_OBJECTS = 1,
  ACTION_CLONE_OBJECTS = 2,
  ACTION_DELETE_OBJECTS = 3,
  ACTION_EDIT_PROPERTIES = 4,
  ACTION_THEME_STYLE = 5,
  ACTION_SHOW_STATE = 6,
  ACTION_LOCK_POSITION = 8,
  ACTION_SIM_FEEDBACK = 9,
  ACTION_OBJECT_STYLE = 10,
  ACTION_STATE_STYLE = 11,
  ACTION_SHAPE = 12,
  ACTION_FRAME_THICKNESS = 13,
  ACTION_FRAME_STYLE = 14,
  ACTION_FACE_COLOR = 15,
  ACTION_FACE_COLOR_2 = 16,
  ACTION_FRAME_COLOR = 17,
  ACTION_FRAME_COLOR_2 = 18,
  ACTION_TEXT_COLOR = 19,
  ACTION_TEXT_COLOR_2 = 20,
  ACTION_BACK_COLOR = 21,
  ACTION_INDICATOR_COLOR = 22,
  ACTION_INDICATOR_COLOR_2 = 23,
  ACTION_FONT = 24,
  ACTION_FONT_SIZE = 25,
  ACTION_FONT_BOLD = 26,
  ACTION_FONT_ITALIC = 27,
  ACTION_FONT_UNDERLINE = 28,
  ACTION_TEXT = 29,
  ACTION_TEXT_STYLE = 32,
  ACTION_GRAPHICS_NORMAL = 33,
  ACTION_GRAPHICS_LOCKED = 34,
  ACTION_GRAPHICS_STRETCHED = 35,
  ACTION_TRANSPARENT_COLOR = 36,
  ACTION_PAGE_FLIP_NAME = 39,
  ACTION_DIGITAL_JOIN = 40,
  ACTION_ANALOG_JOIN = 41,
  ACTION_SERIAL_JOIN = 42,
  ACTION_SCROLL_TEXT_JOIN = 43,
  ACTION_STATE_JOIN = 44,
  ACTION_MOVE_OBJECTS = 46,
  ACTION_RESIZE_OBJECT = 47,
  ACTION_ALIGN_LEFT = 48,
  ACTION_ALIGN_RIGHT = 49,
  ACTION_ALIGN_TOP = 50,
  ACTION_ALIGN_BOTTOM = 51,
  ACTION_ALIGN_HCENTERS = 52,
  ACTION_ALIGN_VCENTERS = 53,
  ACTION_SPACE_ACROSS = 54,
  ACTION_SPACE_DOWN = 55,
  ACTION_SAME_WIDTH = 56,
  ACTION_SAME_HEIGHT = 57,
  ACTION_SAME_SIZE = 58,
  ACTION_CENTER_VERTICAL = 59,
  ACTION_CENTER_HORIZONTAL = 60,
  ACTION_SNAP_BACK = 61,
  ACTION_MOVE_TO_FRONT = 62,
  ACTION_MOVE_TO_BACK = 63,
  ACTION_MOVE_FORWARD = 64,
  ACTION_MOVE_BACKWARD = 65,
  ACTION_Z_ORDER = 66,
  ACTION_ADD_HITPOINT = 67,
  ACTION_REMOVE_HITPOINT = 68,
  ACTION_EDIT_HITPOINT = 69,
  ACTION_SHOW_HITPOINT = 70,
  ACTION_RENAME_PAGE = 71,
  ACTION_PAGE_PROPERTIES = 72,
  ACTION_PAGE_THEME_STYLE = 73,
  ACTION_DISPLAY_GRID = 74,
  ACTION_SNAP_TO_GRID = 75,
  ACTION_DISPLAY_JOIN_NUMBER = 76,
  ACTION_DISPLAY_VIDEO_GRID = 77,
  ACTION_HIGHLIGHT_SUBPAGE = 78,
  ACTION_ZOOM = 79,
  ACTION_DISPLAY_RULER = 80,
  ACTION_FIRST_PAGE = 81,
  ACTION_NEW_PAGE = 82,
  ACTION_PASTE_PAGE = 83,
  ACTION_DRAG_DROP_PAGE = 84,
  ACTION_DELETE_PAGE = 85,
  ACTION_NEW_POPUP = 86,
  ACTION_PASTE_POPUP = 87,
  ACTION_DRAG_DROP_POPUP = 88,
  ACTION_DELETE_POPUP = 89,
  ACTION_IMPORT_RESOURCES = 90,
  ACTION_DELETE_RESOURCES = 91,
  ACTION_REPLACE_RESOURCES = 92,
  ACTION_PASTE_IMAGES = 93,
  ACTION_ADD_SOUND_OBJECT = 95,
  ACTION_DELETE_SOUND_OBJECT = 96,
  ACTION_PROJECT_PROPERTIES = 97,
  ACTION_NEW_FOLDER = 98,
  ACTION_PASTE_FOLDER = 99,
  ACTION_DRAG_DROP_FOLDER = 100,
  ACTION_DELETE_FOLDER = 101,
  ACTION_RENAME_FOLDER = 102,
  ACTION_DEFAULT_WINDOW_LAYOUT = 103,
  ACTION_PROPERTY_GRID_CHANGE = 104,
  ACTION_NAV_DIGITAL_JOIN = 105,
  ACTION_REPLACE_FONT = 106,
  ACTION_PAGE_ROTATION = 110,
};

inline constexpr const char* kCantUndoText = "Can't &Undo\tCtrl+Z";
inline constexpr const char* kCantRedoText = "Can't &Redo\tCtrl+Y";

// The menu text of an action type: form 0 "&Undo <name>\tCtrl+Z", form 1
// "&Redo <name>\tCtrl+Y", form 2 the name alone. A type without a name
// (also -1 and any type outside 0 to 110) gives "Can't &Undo\tCtrl+Z" for
// form 0 and "Can't &Redo\tCtrl+Y" for the other forms.
CString GetActionName(int type, int form);

// ---- Actions ------------------------------------------------------------------------------
// One recorded change of one thing. The derived constructor stores the
// thing and the type and calls Init last, which records the present state.
class CActionBase {
 public:
  CActionBase() = default;
  CActionBase(const CActionBase&) = delete;
  CActionBase& operator=(const CActionBase&) = delete;
  virtual ~CActionBase() = default;

  // The action class: 0 base, font and container-child actions, 1 object
  // actions, 2 page and folder actions, 3 resource actions, 4 project
  // properties.
  virtual int GetKind() const { return 0; }
  // Puts the recorded state back and keeps the one replaced; nonzero when
  // something changed. An action that cannot change anything answers 0
  // and leaves everything as it was; one that fails while changing throws
  // a CException after putting back what it had changed.
  virtual BOOL Undo() = 0;
  // Applies the undone edit again (the same exchange); nonzero when
  // something changed.
  virtual BOOL Redo() = 0;
  // Whether the action names the thing (for the purges).
  virtual BOOL RefersToSwfChild(const CObject* /*child*/, int /*type*/) const { return FALSE; }
  virtual BOOL RefersToObject(const CObject* /*object*/) const { return FALSE; }
  virtual BOOL RefersToDeletedObject(const CObject* /*object*/, int /*type*/) const { return FALSE; }
  virtual BOOL RefersToResource(const CObject* /*resource*/, int /*type*/) const { return FALSE; }
  virtual BOOL RefersToPageItem(const CObject* /*pageItem*/, int /*type*/) const { return FALSE; }
  // TRUE when applying the action now would change nothing.
  virtual BOOL IsUnchanged() { return FALSE; }
  virtual int GetType() const { return m_nType; }
  // TRUE when a new step whose first action is this one is checked for
  // unchanged actions.
  virtual BOOL CanDropUnchanged() const { return FALSE; }
  // Records the current state (called by the constructor).
  virtual void Init() = 0;
  // TRUE when undoing or redoing the action could bring back a page or
  // folder of that name (compared without case), so that the name is not
  // given to a new page meanwhile.
  virtual BOOL HoldsPageName(const CString& /*name*/) const { return FALSE; }
  // The action is about to be deleted with what it keeps (an object
  // taken off its page goes with it): whatever else still refers to those
  // things forgets them. The histories call it on a step that has left
  // its list, before they delete it.
  virtual void ForgetKeptThings() {}

 protected:
  int m_nType = ACTION_NONE;
};

// ---- Steps --------------------------------------------------------------------------------
class CUndoHost;

// The actions of one command, in the order they were recorded. The step
// owns its actions.
class CActionStep {
 public:
  CActionStep();
  CActionStep(const CActionStep&) = delete;
  CActionStep& operator=(const CActionStep&) = delete;
  virtual ~CActionStep();

  // Appends the action; its index in the step.
  int AddAction(std::unique_ptr<CActionBase> action);
  BOOL IsEmpty() const { return m_actions.empty(); }
  int GetActionCount() const { return static_cast<int>(m_actions.size()); }
  CActionBase* GetAction(int index) const;
  // The index of the action (-1 when it is not in the step).
  int FindAction(const CActionBase* action) const;
  // Takes out and deletes the action at the index.
  void RemoveActionAt(int index);

  // -1 without actions; the explicit type when set; else the type of the
  // first action.
  int GetType() const;
  void SetType(int type) { m_nType = type; }
  // The first action's answer (FALSE without actions).
  BOOL CanDropUnchanged() const;
  // Deletes the actions whose IsUnchanged is TRUE, newest first.
  void RemoveUnchangedActions();
  // The number of actions of type 0 (drawn objects).
  int CountDrawActions() const;

  // Undoes the actions newest first; TRUE when any changed something. An
  // action that throws makes the actions this step had already undone
  // apply again, and the exception goes on: the step is then as it was
  // before. The host (null: none) hears the configuration tool's notices.
  BOOL Undo(CUndoHost* host = nullptr);
  // Redoes the actions oldest first; an action whose Redo changes nothing
  // is taken out of the step. TRUE when any changed something. A throwing
  // action is handled as in Undo.
  BOOL Redo(CUndoHost* host = nullptr);

  // The purges: delete the actions that refer to the thing (newest first);
  // TRUE when the step is then empty.
  BOOL PurgePageItem(const CObject* pageItem, int type);
  BOOL PurgeResource(const CObject* resource, int type);
  BOOL PurgeDeletedObject(const CObject* object, int type);
  BOOL PurgeObject(const CObject* object);
  BOOL PurgeSwfChild(const CObject* child, int type);
  BOOL HoldsPageName(const CString& name) const;
  // Every action forgets what it keeps (the step is about to go).
  void ForgetKeptThings();

  // Set by the object-move drags: the step's modification notice waits for
  // the unchanged check.
  void SetNotice(BOOL on) { m_bNotice = on; }
  BOOL GetNotice() const { return m_bNotice; }
  // The page item of a container page (null for other steps) and the text
  // its container needs to restore deleted children.
  void SetPageItem(CObject* pageItem) { m_pPageItem = pageItem; }
  CObject* GetPageItem() const { return m_pPageItem; }
  void SetDescription(const CString& text) { m_strDescription = text; }
  const CString& GetDescription() const { return m_strDescription; }
  // The container children that had the focus before the step, and those
  // to select after a redo.
  std::vector<int>& GetFocusBefore() { return m_focusBefore; }
  std::vector<int>& GetRedoSelection() { return m_redoSelection; }

  // The selection of container children before an undo or redo; nothing
  // without the step's page item.
  void RestoreFocusBeforeUndo();
  void RestoreFocusBeforeRedo();

  // A number no other step of the program run has (the save point names
  // its step by it).
  std::uint64_t GetSerial() const { return m_nSerial; }
  // When the step last went onto a list of its history (recorded, undone
  // or redone), in the order of the program run: of two histories, the
  // one whose newest step is the later is the one the designer used last.
  std::uint64_t GetListedOrder() const { return m_nListed; }

 private:
  friend class CActionHistory;
  BOOL PurgeWhere(const std::function<bool(const CActionBase&)>& refers);

  std::vector<int> m_focusBefore;
  std::vector<int> m_redoSelection;
  CObject* m_pPageItem = nullptr;  // not owned
  std::vector<std::unique_ptr<CActionBase>> m_actions;
  int m_nType = ACTION_NONE;
  BOOL m_bNotice = FALSE;
  CString m_strDescription;
  std::uint64_t m_nSerial;
  std::uint64_t m_nListed = 0;
  BOOL m_bApplying = FALSE;  // set while the step undoes or redoes
};

class CActionHistory;

// ---- What the histories ask of the program ----------------------------------------------
// Each project document hands its own to the histories it makes (the
// document's and its pages'), so that a history answers for its project
// and no other; a history without one runs as in a program without windows
// and without the configuration tool: not quiet, always with a current
// project, telling no one.
class CUndoHost {
 public:
  // Quiet mode with an application object: new steps are not kept.
  virtual BOOL IsQuietMode() const = 0;
  // Quiet mode: marks the current project modified, and for a page history
  // (kind 1) the pages that the step's page actions name.
  virtual void MarkStepModified(const CActionStep& step, int kind) = 0;
  // FALSE when there is no current project or it is a template (a history
  // then never counts as modified).
  virtual BOOL HasCurrentProject() const = 0;
  // The project has turned modified through this history: tells the
  // configuration tool while it is connected.
  virtual void NotifyModified(const CActionHistory& history) = 0;
  // The page item cleans up its object groups (before a Delete Objects
  // step is undone).
  virtual void CleanUpGroups(CObject* pageItem) = 0;
  // The configuration tool: whether it is connected; the bracket around a
  // step that changes several properties (phase 0 before, 1 after); the
  // notices after a step.
  virtual BOOL IsConfigToolConnected() const = 0;
  virtual void NotifyMultiplePropertiesChanging(int phase) = 0;
  struct StepNotices {
    BOOL pagesRemoved = FALSE, objectsRemoved = FALSE, pagesAdded = FALSE, objectsAdded = FALSE, pageRenamed = FALSE;
  };
  virtual void SendStepNotices(const StepNotices& notices) = 0;
  // An undo or redo failed part way (the step is as it was); tells the
  // user why.
  virtual void ReportFailure(const CString& text) = 0;

 protected:
  ~CUndoHost() = default;
};

// ---- Histories ----------------------------------------------------------------------------
// The undo and redo lists of the document (kind 0) or of one page (kind 1).
class CActionHistory {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr int kMaxSteps = 25;

  // The host stays the caller's and outlives the history (null: none).
  explicit CActionHistory(CUndoHost* host = nullptr);
  CActionHistory(const CActionHistory&) = delete;
  CActionHistory& operator=(const CActionHistory&) = delete;
  virtual ~CActionHistory();

  // Records a new step (kind 0 document, 1 page): in quiet mode it is only
  // marked and deleted; otherwise it goes onto the undo list, is checked
  // for unchanged actions when its first action asks for it (dropped when
  // nothing is left), the oldest step goes when there are more than 25,
  // and the configuration tool hears of a project turning modified.
  void AddStep(std::unique_ptr<CActionStep> step, int kind);
  // Undoes the newest undo step; a step that changed something moves to
  // the redo list (its oldest step goes beyond 25), else it is deleted.
  // FALSE when there was no step or it failed (the step stays; the host
  // reports why).
  BOOL Undo();
  // Redoes the newest redo step; one that changed something is recorded
  // again as a new step (without the unchanged check), else it is deleted.
  BOOL Redo();
  // Undo or Redo n times (each takes the then newest step).
  void UndoSteps(int n);
  void RedoSteps(int n);

  int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
  int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
  // The i-th newest step of a list (null when there is none).
  const CActionStep* GetUndoStep(int i = 0) const;
  const CActionStep* GetRedoStep(int i = 0) const;
  // The menu texts ("&Undo <name>\tCtrl+Z" or "Can't &Undo\tCtrl+Z", and
  // the redo twins).
  CString GetUndoText() const { return m_strUndoText; }
  CString GetRedoText() const { return m_strRedoText; }
  // The plain names of the steps, newest first.
  std::vector<CString> GetUndoNames() const;
  std::vector<CString> GetRedoNames() const;

  // The save point: the project as saved. IsModifiedSinceSave is TRUE
  // when the undo list is not as it was then (another count, another
  // newest step, or steps dropped by the 25-step limit since), FALSE
  // without a current project or for a template.
  void MarkSavePoint();
  BOOL IsModifiedSinceSave() const;
  // The time of the last change of either list (a default time point
  // before any).
  Clock::time_point GetChangeTime() const { return m_changeTime; }

  // Delete every step of one list.
  void ClearUndo();
  void ClearRedo();
  // The purges (the actions on the thing leave the lists named; a step
  // left empty goes).
  void PurgeObject(const CObject* object);                                     // undo, then redo
  void PurgeRedoDeletedObject(const CObject* object, int type);                // redo
  void PurgeRedoResource(const CObject* resource, int type);                   // redo
  void PurgeUndoPageItem(const CObject* pageItem, int type);                   // undo
  void PurgeRedoPageItem(const CObject* pageItem, int type);                   // redo
  void PurgePageItem(const CObject* pageItem);                                 // undo, then redo, every step type
  void PurgeSwfChild(const CObject* child, int type);                          // undo
  void PurgeUndoWhere(const std::function<bool(const CActionBase&)>& refers);  // undo

  // The page the history belongs to (set before every undo and redo; null
  // for the document history).
  void SetPageItem(CObject* pageItem) { m_pPageItem = pageItem; }
  CObject* GetPageItem() const { return m_pPageItem; }
  // The kind given with the last recorded step.
  int GetKind() const { return m_nKind; }
  // TRUE when a step of either list could bring back a page or folder of
  // that name.
  BOOL HoldsPageName(const CString& name) const;

 private:
  using StepList = std::vector<std::unique_ptr<CActionStep>>;
  void Stamp();
  static std::unique_ptr<CActionStep> Take(StepList& list, const CActionStep* step);
  void PushUndo(std::unique_ptr<CActionStep> step);
  BOOL DropUnchangedStep();
  void DropUnchangedRedoStep();
  void NotifyModified();
  void UpdateUndoText();
  void UpdateRedoText();
  void Purge(StepList& list, const std::function<BOOL(CActionStep&)>& purge);
  // Deletes a step that has left the lists for good, after its actions
  // forgot what they keep.
  static void Discard(std::unique_ptr<CActionStep> step);
  // Takes out and deletes the step at the index of the list.
  static void DiscardAt(StepList& list, size_t index);
  static void DiscardAll(StepList& list);

  StepList m_undo;                   // oldest first
  StepList m_redo;                   // oldest first
  std::uint64_t m_nSavedSerial = 0;  // the newest undo step at the save point (0: none)
  CString m_strUndoText{kCantUndoText};
  CString m_strRedoText{kCantRedoText};
  int m_nKind = 0;
  BOOL m_bSkipCheck = FALSE;
  int m_nDropped = 0;
  int m_nSavedCount = 0;
  CObject* m_pPageItem = nullptr;  // not owned
  CUndoHost* m_host = nullptr;     // not owned
  Clock::time_point m_changeTime;
  Clock::time_point m_previousChangeTime;
};
