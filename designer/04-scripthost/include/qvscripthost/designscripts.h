// The design-time script host: the design scripts of scripted controls
// (class 35) run on SpiderMonkey inside the design program.
//
// There is at most one engine in the process, and it belongs to one
// scripted control at a time, the host control. Asking for the engine for
// another control tears the running one down (every script object, handler
// and timer with it) and starts a fresh one: nothing of one control's
// script is seen by the next.
//
// The start runs the control's design script (its package folder joined
// with its design script's file name), makes the document object and calls
// the script's OnDocOpen; the control then hears of its creation
// (OnCreate) and of its property rows (the six property events).
//
// Rules the host keeps:
// - A design script reads files only inside its control's package folder:
//   the design script itself, Include and AddGraphic refuse absolute names
//   and "..".
// - A call into script that runs longer than the time limit (a setting) is
//   stopped with the message log line "Script stopped: it ran longer than
//   N ms."; the program goes on.
// - A script that holds more memory than the memory limit (a setting: its
//   objects, strings, array elements and typed arrays alike) gets the
//   engine's out-of-memory exception, with the line "Script stopped: it
//   used more than N MiB of memory."; what it held is given back.
// - An event function stopped at the time limit on a number of calls in a
//   row (a setting) is not called any more, with a line that says so. A
//   design script stopped at a limit while it loads is not run again: each
//   later event would wait for the limit once more.
// - A script file longer than the size limit (a setting) is not compiled:
//   its compilation would hold the program past the time limit.
// - Those stops hold for the design script (its file with the text it has)
//   while the program runs: a package installed anew with another script
//   runs it again.
// - Script errors reach the message log as "message [line]" followed by the
//   offending source line.
// - Everything runs on the program's UI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "qvcore/cstring.h"
#include "qvobjects/script.h"

class CScript;
class CProperty;
class CQuorvelApp;

namespace qv::scripthost {

struct Settings {
  // The longest a single call into a design script may run, in
  // milliseconds.
  unsigned timeLimitMs = 5000;
  // The most memory a design script may hold, in bytes (0: only the
  // engine's bound of its collected heap).
  std::uint64_t memoryLimitBytes = 64ull << 20;
  // An event function stopped at the time limit on this many calls in a
  // row is not called any more (0: never).
  unsigned stopsBeforeDisable = 3;
  // The longest script file that is compiled (the design script and every
  // file it includes), in bytes.
  std::uint64_t scriptSizeLimitBytes = 4ull << 20;
};
void SetSettings(const Settings& settings);
const Settings& GetSettings();

// The script's diagnostic lines go to the owner of the running control's
// project (qvobjects/objectdialogs.h: scriptOutput), the frame's message
// log; without one they are dropped.
// While set (the application's output suppression), no line is shown.
void SetOutputSuppressed(bool suppressed);

// The host as the scripted controls' engine, as one owner hands it to the
// projects it opens (ProjectContext::scriptEngine), through which each
// control reaches it. The engine works for the owner's program: a row a
// script adds to a control of a project no program owns (or of no project)
// is offered to that program's property grid; an engine of no program
// refuses such a row, and the message log says why. The script runtime
// starts once per process and runs one control's script at a time, so the
// engines of every owner share that one run; an engine that goes stops the
// run it started.
class CDesignScriptEngine final : public CScriptEngineHooks {
 public:
  // The program is not owned; null: none.
  explicit CDesignScriptEngine(CQuorvelApp* program) : m_program(program) {}
  ~CDesignScriptEngine() override;
  CDesignScriptEngine(const CDesignScriptEngine&) = delete;
  CDesignScriptEngine& operator=(const CDesignScriptEngine&) = delete;
  CQuorvelApp* Program() const { return m_program; }

  int Ensure(CScript* control) override;
  int Stop(CScript* control) override;
  void Forget(CScript* control) override;
  int FireOnCreate(CScript* control) override;
  int FireOnPropSelected(CScript* control, CProperty* property) override;
  int FireOnPropChanged(CScript* control, CProperty* companion, CProperty* changed) override;
  bool CanDragRow(CScript* control, CProperty* row) override;
  bool CanDropRow(CScript* control, CProperty* target, CProperty* dropped) override;
  bool CanPasteRow(CScript* control, CProperty* target, CProperty* copied) override;
  void RowDropped(CScript* control, CProperty* target, CProperty* dropped) override;

 private:
  CQuorvelApp* m_program;
};

// The control whose engine runs; null while none runs.
CScript* HostControl();

}  // namespace qv::scripthost

// Entry points of the scripted control and the property model. Results are
// integers, 0 success unless stated. Whoever runs a script names the
// program it works for (null: none; see CDesignScriptEngine).
// 0 running for this control; 1 failure (also for a null control).
int EnsureScriptEngine(CScript* control, CQuorvelApp* program);
int StartScriptEngine(CScript* control, CQuorvelApp* program);
int StopScriptEngine(CScript* control);
// 0 after a successful call; 1 when the engine cannot be had, the script
// has no OnCreate or the call failed.
int ScriptFireOnCreate(CScript* control, CQuorvelApp* program);
int ScriptFireOnPropSelected(CScript* control, CProperty* property, CQuorvelApp* program);
// 0x20006 when the script refused the change (its OnPropChanged returned
// false).
int ScriptFireOnPropChanged(CScript* control, CProperty* companion, CProperty* changed, CQuorvelApp* program);
// The drag-and-drop events do not start the engine; while none runs they
// refuse (flag 0 and 0x20002, 0x20003; 0 for the drop).
int ScriptFireOnPropCanDrag(CScript* control, CProperty* property, int* canDrag);
int ScriptFireOnPropCanPaste(CScript* control, CProperty* target, CProperty* source, int* canPaste);
int ScriptFireOnPropCanDrop(CScript* control, CProperty* target, CProperty* dropped, int* canDrop);
int ScriptFireOnPropDrop(CScript* control, CProperty* target, CProperty* dropped);
