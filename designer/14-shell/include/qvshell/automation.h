// The automation object through which the outside configuration tool
// drives the design program: an object on the user's session bus (the
// well-known name kBusName, object kObjectPath) whose interface
// kInterfaceName has the automation methods, by their names, in their
// dispatch order, and the tool's notifications as signals of the same
// names. One table of methods gives the bus description and the dispatch.
//
// Every traced method runs through one wrapper: its call trace writes
// "Name: Start" (or "Name: COLLISION" when another call is running, which
// happens when a call pumps messages and the tool's next call arrives
// inside), then "Name: Exception" when the work threw, "Name: Return=v"
// (not for methods without a result) and "Name: End" to the debug log. A
// method that throws answers the error value of its result type: -9 for
// long, FALSE for a truth value, -9.0 for a number, the text as it stood
// for a string.
//
// Method names are found without regard to case: a call spelled in
// another case than the table's reaches the method (the bus description
// keeps the table's spelling).
//
// The object is offered on the bus at every start of the program; the
// link to the tool (and with it everything the program does for a tool)
// is made by the first call a tool makes, as a client's creation request
// makes it, or at once when the tool started the program.
//
// The tool's message endpoint is whoever owns kToolBusName; it is looked
// up before every notification, and the signals go to that peer only. The
// numbers that name the tool's messages (the ids it registers waits for)
// are answered by RegisterWindowMessage of kMessagesInterfaceName; the
// tool's own copy-data records come in by its method WM_COPYDATA.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvdbus/busservice.h"
#include "qvshell/toollink.h"

class CQuorvelShell;

namespace qv::automation {

inline constexpr const char* kBusName = "com.norvane.Quorvel";
inline constexpr const char* kObjectPath = "/com/norvane/Quorvel/Dispatch";
inline constexpr const char* kInterfaceName = "com.norvane.Quorvel.Dispatch";
inline constexpr const char* kMessagesInterfaceName = "com.norvane.Quorvel.Messages";
inline constexpr const char* kToolBusName = "com.norvane.NorvaneQuorvelMsgs";
// The signal that carries the tool's copy-data records.
inline constexpr const char* kCopyDataSignal = "WM_COPYDATA";

class CAutomationObject;
using AutomationArgs = std::vector<qvdbus::Value>;

// One entry of the dispatch table.
struct AutomationMethod {
  int dispid = 0;  // the 1-based position of the method in the dispatch table
  qvdbus::Method signature;
  // The work; it may throw. A text result set before the exception is
  // what the caller gets.
  std::function<void(CAutomationObject& object, const AutomationArgs& args, qvdbus::Reply& reply)> work;
  bool traced = true;
  // What a long result is after the work threw.
  int64_t longError = answer::kFailed;
};

// The program's dispatch table, by DISPID.
const std::vector<AutomationMethod>& ProgramMethods();

// The trace of one call (on the stack of the call).
class CAutomationCallTrace {
 public:
  CAutomationCallTrace(CAutomationObject& object, const char* name);
  ~CAutomationCallTrace();
  CAutomationCallTrace(const CAutomationCallTrace&) = delete;
  CAutomationCallTrace& operator=(const CAutomationCallTrace&) = delete;
  // The catch-all handler's part: "Name: Exception".
  void Exception();
  BOOL IsCollision() const { return m_collision; }

 private:
  CAutomationObject& m_object;
  CString m_name;
  BOOL m_collision = FALSE;
};

class CAutomationObject : public CToolChannel {
 public:
  // Serves the table; the link is made when a call first needs it.
  CAutomationObject(CQuorvelShell& shell, std::vector<AutomationMethod> methods = ProgramMethods());
  ~CAutomationObject() override;

  // Exports the object on the session bus; false with the reason.
  bool Export(std::string& error);
  bool IsExported() const { return m_service && m_service->IsExported(); }

  // Runs a method of the table through the wrapper (the bus calls this).
  qvdbus::Reply Invoke(size_t index, const AutomationArgs& args);
  int FindMethod(const std::string& name) const;
  const std::vector<AutomationMethod>& Methods() const { return m_methods; }
  std::string IntrospectionXml() const;

  CQuorvelShell& Shell() { return m_shell; }
  // The application's link to the tool, made (with this object as its
  // channel) when the application has none yet.
  CToolLink& Link();
  // How the main frame hides and shows itself for the tool; the link takes
  // it when it is made (not owned; null for none).
  void SetWindowHost(const CToolWindowHost* host);
  // Writes one trace line; by default to the program's debug log.
  void WriteTrace(const CString& line);
  void SetTraceWriter(std::function<void(const CString&)> writer) { m_traceWriter = std::move(writer); }

  // ---- The tool's message endpoint ------------------------------------------------------
  std::string FindToolWindow() override;
  void Post(const std::string& tool, UINT message, int wparam, int lparam) override;
  // The tool's copy-data record as the signal WM_COPYDATA (data word and
  // the text's bytes with the terminating zero).
  void SendData(const std::string& tool, int dataWord, const CString& text) override;

 private:
  std::vector<qvdbus::Interface> Interfaces() const;

  CQuorvelShell& m_shell;
  CToolLink* m_link = nullptr;
  const CToolWindowHost* m_windowHost = nullptr;
  std::vector<AutomationMethod> m_methods;
  std::unique_ptr<qvdbus::BusService> m_service;
  std::function<void(const CString&)> m_traceWriter;
};

}  // namespace qv::automation
