// The undo history: the menu names of the action types, the two lists and
// their 25-step limits, the unchanged check, the save point, quiet mode,
// the purges, and steps that fail part way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qvcore/exceptions.h"
#include "qvundo/actionhistory.h"

namespace {

// A value that actions exchange, with the order in which actions ran.
struct Thing : public CObject {
  int value = 0;
  std::vector<std::string>* log = nullptr;
};

// An action that swaps the value it recorded with the thing's value.
class CSwapAction : public CActionBase {
 public:
  CSwapAction(Thing& thing, int type, const char* name = "", BOOL droppable = FALSE)
      : m_thing(thing), m_name(name), m_droppable(droppable) {
    m_nType = type;
    Init();
  }
  void Init() override { m_recorded = m_thing.value; }
  BOOL Undo() override { return Swap("undo"); }
  BOOL Redo() override { return Swap("redo"); }
  BOOL IsUnchanged() override { return m_recorded == m_thing.value; }
  BOOL CanDropUnchanged() const override { return m_droppable; }
  BOOL RefersToObject(const CObject* object) const override { return object == &m_thing; }
  // Makes the next Undo or Redo change nothing, or throw.
  BOOL m_bIdle = FALSE;
  BOOL m_bThrow = FALSE;

 private:
  BOOL Swap(const char* what) {
    if (m_bThrow) throw CException("the record is damaged");
    if (m_thing.log) m_thing.log->push_back(std::string(what) + " " + m_name);
    if (m_bIdle) return FALSE;
    std::swap(m_thing.value, m_recorded);
    return TRUE;
  }
  Thing& m_thing;
  int m_recorded = 0;
  std::string m_name;
  BOOL m_droppable;
};

// Records a step that sets the thing to the value.
CSwapAction* Edit(CActionHistory& history, Thing& thing, int value, int type = ACTION_EDIT_PROPERTIES,
                  BOOL droppable = FALSE, const char* name = "") {
  auto step = std::make_unique<CActionStep>();
  auto action = std::make_unique<CSwapAction>(thing, type, name, droppable);
  CSwapAction* raw = action.get();
  step->AddAction(std::move(action));
  thing.value = value;
  history.AddStep(std::move(step), 1);
  return raw;
}

class RecordingHost : public CUndoHost {
 public:
  BOOL IsQuietMode() const override { return quiet; }
  void MarkStepModified(const CActionStep& step, int kind) override {
    ++marked;
    markedActions += step.GetActionCount();
    markedKind = kind;
  }
  BOOL HasCurrentProject() const override { return project; }
  void NotifyModified(const CActionHistory&) override { ++modifiedNotices; }
  void CleanUpGroups(CObject*) override { ++cleanUps; }
  BOOL IsConfigToolConnected() const override { return tool; }
  void NotifyMultiplePropertiesChanging(int phase) override { brackets.push_back(phase); }
  void SendStepNotices(const StepNotices& sent) override { notices.push_back(sent); }
  void ReportFailure(const CString& text) override { failures.push_back(text.GetString()); }

  BOOL quiet = FALSE, project = TRUE, tool = FALSE;
  int marked = 0, markedActions = 0, markedKind = -1, modifiedNotices = 0, cleanUps = 0;
  std::vector<int> brackets;
  std::vector<StepNotices> notices;
  std::vector<std::string> failures;
};

class ActionHistoryTest : public ::testing::Test {
 protected:
  RecordingHost host;
  CActionHistory history{&host};
  Thing thing;
};

TEST(ActionNames, TheMenuTextsFollowTheTypeTable) {
  struct Case {
    int type, form;
    const char* text;
  };
  const Case cases[] = {
      {ACTION_DRAG_DROP_POPUP, 0, "&Undo Draw and Drop Popup Window\tCtrl+Z"},
      {ACTION_DEFAULT_WINDOW_LAYOUT, 0, "&Undo Default Window Layout\tCtrl+Z"},
      {7, 0, "Can't &Undo\tCtrl+Z"},
      {7, 2, "Can't &Redo\tCtrl+Y"},
      {-1, 1, "Can't &Redo\tCtrl+Y"},
      {111, 0, "Can't &Undo\tCtrl+Z"},
      {ACTION_CENTER_VERTICAL, 2, "Center Objects"},
      {ACTION_CENTER_HORIZONTAL, 2, "Center Objects"},
      {ACTION_EDIT_PROPERTIES, 2, "Edit Properties"},
      {ACTION_PROJECT_PROPERTIES, 2, "Edit Properties"},
      {ACTION_TEXT, 0, "&Undo Text\tCtrl+Z"},
      {ACTION_FACE_COLOR, 1, "&Redo Face Color\tCtrl+Y"},
      {ACTION_SHOW_STATE, 0, "&Undo Show State\tCtrl+Z"},
      {ACTION_PAGE_ROTATION, 2, "Page Rotation"},
      {ACTION_FONT_UNDERLINE, 2, "Font Style"},
      {ACTION_SAME_HEIGHT, 2, "Make Same Size"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetActionName(c.type, c.form), c.text) << c.type << " " << c.form;
  // Every number without a name in the table.
  for (int type : {7, 30, 31, 37, 38, 45, 94, 107, 108, 109}) EXPECT_EQ(GetActionName(type, 0), kCantUndoText) << type;
}

TEST_F(ActionHistoryTest, AStepMovesBetweenTheListsAndTheMenuTextsFollow) {
  EXPECT_EQ(history.GetUndoText(), kCantUndoText);
  EXPECT_EQ(history.GetRedoText(), kCantRedoText);
  Edit(history, thing, 5, ACTION_TEXT);
  EXPECT_EQ(history.GetUndoText(), "&Undo Text\tCtrl+Z");
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(thing.value, 0);
  EXPECT_EQ(history.GetUndoText(), kCantUndoText);
  EXPECT_EQ(history.GetRedoText(), "&Redo Text\tCtrl+Y");
  EXPECT_TRUE(history.Redo());
  EXPECT_EQ(thing.value, 5);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_FALSE(history.Redo());  // nothing to redo
}

TEST_F(ActionHistoryTest, ANewStepAfterAnUndoKeepsTheRedoList) {
  Thing other;
  Edit(history, thing, 1, ACTION_TEXT);
  history.Undo();
  Edit(history, other, 7, ACTION_FONT);
  EXPECT_EQ(history.GetRedoCount(), 1);
  EXPECT_EQ(history.GetRedoText(), "&Redo Text\tCtrl+Y");
  history.Redo();  // the text edit again, beside the font edit
  EXPECT_EQ(thing.value, 1);
  EXPECT_EQ(other.value, 7);
  EXPECT_EQ(history.GetUndoNames(), (std::vector<CString>{"Text", "Font"}));
}

TEST_F(ActionHistoryTest, EachListKeepsTwentyFiveStepsAndTheSavePointNoticesWhatWasDropped) {
  history.MarkSavePoint();
  for (int i = 1; i <= 26; ++i) Edit(history, thing, i);
  EXPECT_EQ(history.GetUndoCount(), 25);
  history.UndoSteps(25);
  EXPECT_EQ(thing.value, 1);  // the first step left the list
  EXPECT_EQ(history.GetUndoCount(), 0);
  EXPECT_EQ(history.GetRedoCount(), 25);
  // Back at the saved count, but a step was dropped since the save.
  EXPECT_TRUE(history.IsModifiedSinceSave());
  history.MarkSavePoint();
  EXPECT_FALSE(history.IsModifiedSinceSave());
  // A 26th undone step pushes the oldest redo step out.
  history.RedoSteps(1);
  Edit(history, thing, 99);
  history.UndoSteps(2);
  EXPECT_EQ(history.GetRedoCount(), 25);
}

TEST_F(ActionHistoryTest, SaveUndoRedoLeavesTheProjectUnmodified) {
  Edit(history, thing, 1);
  Edit(history, thing, 2);
  history.MarkSavePoint();
  EXPECT_FALSE(history.IsModifiedSinceSave());
  history.Undo();
  EXPECT_TRUE(history.IsModifiedSinceSave());
  history.Redo();  // the same step object is the newest again
  EXPECT_FALSE(history.IsModifiedSinceSave());
  // Another step at the same count is a change.
  history.Undo();
  Edit(history, thing, 3);
  EXPECT_TRUE(history.IsModifiedSinceSave());
  // Without a current project (or for a template) nothing counts.
  host.project = FALSE;
  EXPECT_FALSE(history.IsModifiedSinceSave());
}

TEST_F(ActionHistoryTest, AStepThatChangesNothingIsDroppedWithItsTime) {
  Edit(history, thing, 4, ACTION_TEXT);
  const auto time = history.GetChangeTime();
  // A lock command that leaves the value as it was.
  Edit(history, thing, thing.value, ACTION_LOCK_POSITION, TRUE);
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetChangeTime(), time);
  EXPECT_EQ(history.GetUndoText(), "&Undo Text\tCtrl+Z");
  // A move is never checked, even for no move at all.
  Edit(history, thing, thing.value, ACTION_MOVE_OBJECTS, FALSE);
  EXPECT_EQ(history.GetUndoCount(), 2);
  // A step with changes stays.
  Edit(history, thing, 9, ACTION_LOCK_POSITION, TRUE);
  EXPECT_EQ(history.GetUndoCount(), 3);
}

TEST_F(ActionHistoryTest, QuietModeKeepsNoStepButMarksTheProjectModified) {
  host.quiet = TRUE;
  Edit(history, thing, 3);
  EXPECT_EQ(history.GetUndoCount(), 0);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_EQ(host.marked, 1);
  EXPECT_EQ(host.markedKind, 1);
  EXPECT_EQ(thing.value, 3);  // the edit itself stands
}

TEST_F(ActionHistoryTest, AStepWhoseUndoChangesNothingIsDeleted) {
  CSwapAction* action = Edit(history, thing, 2);
  action->m_bIdle = TRUE;
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(history.GetUndoCount(), 0);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_EQ(history.GetRedoText(), kCantRedoText);
}

TEST_F(ActionHistoryTest, ARedoWhoseActionsAllFailDeletesTheStep) {
  CSwapAction* action = Edit(history, thing, 2);
  history.Undo();
  action->m_bIdle = TRUE;
  history.Redo();
  EXPECT_EQ(history.GetUndoCount(), 0);
  EXPECT_EQ(history.GetRedoCount(), 0);
}

TEST_F(ActionHistoryTest, UndoRunsTheActionsNewestFirstAndRedoOldestFirst) {
  std::vector<std::string> log;
  thing.log = &log;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CSwapAction>(thing, ACTION_SHOW_STATE, "shown"));
  thing.value = 1;
  step->AddAction(std::make_unique<CSwapAction>(thing, ACTION_FACE_COLOR, "colour"));
  thing.value = 2;
  step->SetType(ACTION_FACE_COLOR);
  history.AddStep(std::move(step), 1);
  EXPECT_EQ(history.GetUndoText(), "&Undo Face Color\tCtrl+Z");
  history.Undo();
  EXPECT_EQ(thing.value, 0);  // the value before both actions
  history.Redo();
  EXPECT_EQ(thing.value, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"undo colour", "undo shown", "redo shown", "redo colour"}));
}

TEST_F(ActionHistoryTest, AStepThatFailsPartWayIsLeftWholeAndTheFailureIsReported) {
  Thing first, second;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CSwapAction>(first, ACTION_TEXT));
  auto broken = std::make_unique<CSwapAction>(second, ACTION_TEXT);
  CSwapAction* failing = broken.get();
  step->AddAction(std::move(broken));
  first.value = 1;
  second.value = 2;
  history.AddStep(std::move(step), 1);
  // The first action to undo (the newest) works, the other throws.
  failing->m_bThrow = FALSE;
  auto& actions = *history.GetUndoStep(0);
  static_cast<CSwapAction*>(actions.GetAction(0))->m_bThrow = TRUE;
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(second.value, 2);  // undone, then applied again
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetRedoCount(), 0);
  ASSERT_EQ(host.failures.size(), 1u);
  EXPECT_EQ(host.failures[0], "The step could not be undone: the record is damaged");
  // Mended, the same step undoes.
  static_cast<CSwapAction*>(actions.GetAction(0))->m_bThrow = FALSE;
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(first.value, 0);
  EXPECT_EQ(second.value, 0);
}

TEST_F(ActionHistoryTest, APurgeTakesTheActionsOutOfBothListsAndEmptiedStepsGo) {
  Thing other;
  Edit(history, thing, 1, ACTION_TEXT);
  Edit(history, other, 2, ACTION_FONT);
  Edit(history, thing, 3, ACTION_SHAPE);
  history.Undo();
  history.PurgeObject(&thing);
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_EQ(history.GetUndoText(), "&Undo Font\tCtrl+Z");
  EXPECT_EQ(history.GetRedoText(), kCantRedoText);
}

TEST_F(ActionHistoryTest, AnUndoOfDeletedObjectsCleansUpThePageGroupsFirst) {
  Thing page;
  history.SetPageItem(&page);
  Edit(history, thing, 1, ACTION_DELETE_OBJECTS);
  history.Undo();
  EXPECT_EQ(host.cleanUps, 1);
  Edit(history, thing, 2, ACTION_TEXT);
  history.Undo();
  EXPECT_EQ(host.cleanUps, 1);
}

TEST_F(ActionHistoryTest, TheConfigurationToolHearsTheProjectTurnModifiedAndTheStepsBracketed) {
  host.tool = TRUE;
  Edit(history, thing, 1, ACTION_TEXT);
  EXPECT_EQ(host.modifiedNotices, 1);
  Edit(history, thing, 2, ACTION_TEXT);
  EXPECT_EQ(host.modifiedNotices, 1);  // only when the first step comes
  history.Undo();
  EXPECT_EQ(host.brackets, (std::vector<int>{0, 1}));
  // A move is bracketed on redo only.
  history.Undo();
  host.brackets.clear();
  Edit(history, thing, 3, ACTION_MOVE_OBJECTS);
  history.Undo();
  EXPECT_TRUE(host.brackets.empty());
  history.Redo();
  EXPECT_EQ(host.brackets, (std::vector<int>{0, 1}));
}

}  // namespace
