#include "qvshell/automation.h"

#include <cstdio>
#include <utility>

#include "qvapp/app.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvui/clock.h"
#include "qvui/messages.h"

namespace qv::automation {

using qvdbus::Arg;
using qvdbus::Reply;
using qvdbus::Result;

namespace {

AutomationMethod Entry(int dispid, const char* name, std::vector<Arg> args, Result result,
                       std::function<void(CAutomationObject&, const AutomationArgs&, Reply&)> work) {
  AutomationMethod method;
  method.dispid = dispid;
  method.signature = {name, std::move(args), result};
  method.work = std::move(work);
  return method;
}

void SetLong(Reply& reply, int64_t value) { reply.result.number = value; }

// A method whose work is to answer a fixed number.
AutomationMethod Fixed(int dispid, const char* name, std::vector<Arg> args, int value) {
  return Entry(dispid, name, std::move(args), Result::Long,
               [value](CAutomationObject&, const AutomationArgs&, Reply& r) { SetLong(r, value); });
}

// A method that answers the empty text.
AutomationMethod Empty(int dispid, const char* name) {
  return Entry(dispid, name, {}, Result::Text, [](CAutomationObject&, const AutomationArgs&, Reply&) {});
}

// A setting of the application INI file.
AutomationMethod IniSetting(int dispid, const char* name, const char* section, const char* key, const char* fallback,
                            DWORD longest) {
  return Entry(dispid, name, {}, Result::Text,
               [section, key, fallback, longest](CAutomationObject& o, const AutomationArgs&, Reply& r) {
                 std::vector<char> buffer(longest + 1, '\0');
                 const CString ini = o.Shell().App().GetIniFilePath();
                 GetPrivateProfileString(section, key, fallback, buffer.data(), longest + 1, ini);
                 r.result.text = buffer.data();
               });
}

UINT MessageArg(const AutomationArgs& args) { return static_cast<UINT>(static_cast<uint32_t>(args.at(0).number)); }

std::vector<AutomationMethod> MakeProgramMethods() {
  std::vector<AutomationMethod> m;
  AutomationMethod fire = Fixed(1, "Fire", {}, 0);
  fire.traced = false;
  m.push_back(std::move(fire));
  m.push_back(Fixed(8, "SetBaud", {Arg::Text}, 0));
  m.push_back(Fixed(9, "SetParity", {Arg::Text}, 0));
  m.push_back(Fixed(10, "SetDatabits", {Arg::Text}, 0));
  m.push_back(Fixed(11, "SetStopbits", {Arg::Text}, 0));
  m.push_back(Fixed(12, "SetComPort", {Arg::Text}, 0));
  m.push_back(Fixed(14, "SetSystem", {Arg::Text}, 0));
  m.push_back(Empty(19, "GetLogicKey"));
  m.push_back(Empty(20, "GetSystemName"));
  m.push_back(IniSetting(23, "GetCompilerPath", "vexlc", "compiler", "C:\\", 279));
  m.push_back(IniSetting(24, "GetTemplateFolder", "Tactiro Templates", "FolderName", "", 279));
  m.push_back(IniSetting(25, "GetCompilerWarning", "vexlc", "warnlevel", "OK", 79));
  m.push_back(Empty(26, "GetDatabasePath"));
  m.push_back(Empty(27, "GetUserDatabasePath"));
  m.push_back(Empty(28, "GetBaud"));
  m.push_back(Empty(29, "GetComPort"));
  m.push_back(Empty(30, "GetParity"));
  m.push_back(Empty(31, "GetDatabits"));
  m.push_back(Empty(32, "GetStopbits"));
  m.push_back(IniSetting(33, "GetProjectFolder", "Folders", "Projects", "", 279));
  m.push_back(Entry(44, "Hide", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Hide()); }));
  m.push_back(Entry(45, "Show", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Show()); }));
  m.push_back(Entry(46, "ShowMaximized", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().Show()); }));
  m.push_back(Entry(47, "Terminate", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    o.Link().Terminate();
    SetLong(r, 0);
  }));
  m.push_back(Entry(70, "SetWizardMode", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    const BOOL wasOn = o.Shell().App().IsWizardMode();
    SetLong(r, o.Shell().SetWizardMode());
    if (r.result.number == 0 && !wasOn) {
      o.Link().ClearCurrentItem();
      o.Link().m_strCurrentItemName.Empty();
    }
  }));
  m.push_back(Entry(71, "ClearWizardMode", {}, Result::Long, [](CAutomationObject& o, const AutomationArgs&, Reply& r) {
    SetLong(r, o.Shell().ClearWizardMode());
  }));
  m.push_back(Entry(120, "SetWindowName", {Arg::Text}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().m_strToolWindowName = a.at(0).text; }));
  m.push_back(Entry(161, "SetZDL500Mode", {Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().m_nZdl500Mode = a.at(0).number ? 1 : 0; }));
  m.push_back(Entry(176, "SetEmbeddedServerMode", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().SetEmbeddedServerMode()); }));
  m.push_back(Entry(177, "ClearEmbeddedServerMode", {}, Result::Long,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().ClearEmbeddedServerMode()); }));
  m.push_back(Entry(200, "GetSourceProjectForObjectsAdded", {}, Result::Text,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().m_strRecordedDocPath; }));
  m.push_back(Entry(202, "GetObjectAddedWasFromUndoRedo", {}, Result::Truth,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { SetLong(r, o.Link().m_bUndoRedo); }));
  m.push_back(Entry(204, "NotifyEventProcessed", {}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs&, Reply&) { o.Link().NotifyEventProcessed(); }));
  m.push_back(Entry(205, "SetPageOption", {Arg::Long, Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) {
                      o.Link().SetPageOption(static_cast<int>(a.at(0).number), static_cast<int>(a.at(1).number));
                    }));
  m.push_back(Entry(206, "GetPageOption", {Arg::Long}, Result::Truth, [](CAutomationObject& o, const AutomationArgs& a, Reply& r) {
    SetLong(r, o.Link().GetPageOption(static_cast<int>(a.at(0).number)));
  }));
  m.push_back(Entry(207, "AddEventToWaitFor", {Arg::Long}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().AddEventToWaitFor(MessageArg(a)); }));
  m.push_back(Entry(208, "RemoveEventToWaitFor", {Arg::Long}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) { o.Link().RemoveEventToWaitFor(MessageArg(a)); }));
  m.push_back(Entry(217, "SetWizardEmbeddedMode", {Arg::Truth}, Result::Void,
                    [](CAutomationObject& o, const AutomationArgs& a, Reply&) {
                      o.Shell().SetWizardEmbeddedMode(a.at(0).number ? TRUE : FALSE);
                    }));
  m.push_back(Entry(238, "GetPagesAdded", {}, Result::Text,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().GetPagesAdded(); }));
  m.push_back(Entry(248, "GetPagesDeleted", {}, Result::Text,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().GetPagesDeleted(); }));
  m.push_back(Entry(249, "GetPagesRenamed", {}, Result::Text,
                    [](CAutomationObject& o, const AutomationArgs&, Reply& r) { r.result.text = o.Link().GetPagesRenamed(); }));
  m.push_back(Entry(272, "SupportsPageOption", {Arg::Long}, Result::Truth, [](CAutomationObject&, const AutomationArgs& a, Reply& r) {
    SetLong(r, CToolLink::SupportsPageOption(static_cast<int>(a.at(0).number)));
  }));
  return m;
}

CString NumberText(int64_t value) {
  CString text;
  text.Format("%lld", static_cast<long long>(value));
  return text;
}

}  // namespace

const std::vector<AutomationMethod>& ProgramMethods() {
  static const std::vector<AutomationMethod> methods = MakeProgramMethods();
  return methods;
}

// ---- Call trace ------------------------------------------------------------------------------

CAutomationCallTrace::CAutomationCallTrace(CAutomationObject& object, const char* name) : m_object(object), m_name(name) {
  CToolLink& link = object.Link();
  if (link.m_bCallInProgress) {
    m_collision = TRUE;
    object.WriteTrace(m_name + ": COLLISION");
    return;
  }
  object.WriteTrace(m_name + ": Start");
  link.m_bCallInProgress = 1;
  link.m_dwTickMark = qvui::GetTickCount();
}

CAutomationCallTrace::~CAutomationCallTrace() {
  if (!m_collision) {
    CToolLink& link = m_object.Link();
    link.m_bCallInProgress = 0;
    link.m_dwTickMark = qvui::GetTickCount();
  }
  m_object.WriteTrace(m_name + ": End");
}

void CAutomationCallTrace::Exception() { m_object.WriteTrace(m_name + ": Exception"); }

// ---- The object ------------------------------------------------------------------------------

CAutomationObject::CAutomationObject(CQuorvelShell& shell, std::vector<AutomationMethod> methods)
    : m_shell(shell), m_methods(std::move(methods)) {
  CQuorvelApp& app = shell.App();
  if (!app.HasConfigToolLink()) app.SetConfigToolLink(std::make_unique<CToolLink>(shell));
  m_link = dynamic_cast<CToolLink*>(app.GetConfigToolLink());
  if (!m_link) {
    // Another kind of link was installed: the automation object needs the
    // working one.
    app.SetConfigToolLink(std::make_unique<CToolLink>(shell));
    m_link = static_cast<CToolLink*>(app.GetConfigToolLink());
  }
  m_link->SetChannel(this);
  // The wait for the tool's acknowledgement runs the bus (and, in the
  // program, the toolkit) meanwhile.
  CWaitHost host = m_link->WaitHost();
  host.pump = [](bool block) { qvdbus::BusService::Iterate(block ? 100 : 0); };
  m_link->SetWaitHost(std::move(host));
}

CAutomationObject::~CAutomationObject() {
  if (m_shell.App().GetConfigToolLink() == m_link) m_link->SetChannel(nullptr);
}

std::vector<qvdbus::Interface> CAutomationObject::Interfaces() const {
  qvdbus::Interface dispatch;
  dispatch.name = kInterfaceName;
  for (const AutomationMethod& method : m_methods) dispatch.methods.push_back(method.signature);
  for (const char* name : kToolMessageNames) dispatch.signalNames.push_back(name);
  qvdbus::Interface messages;
  messages.name = kMessagesInterfaceName;
  messages.methods.push_back({"RegisterWindowMessage", {Arg::Text}, Result::Long});
  return {dispatch, messages};
}

std::string CAutomationObject::IntrospectionXml() const { return qvdbus::IntrospectionXml(Interfaces()); }

int CAutomationObject::FindMethod(const std::string& name) const {
  qvdbus::Interface face;
  for (const AutomationMethod& method : m_methods) face.methods.push_back(method.signature);
  return qvdbus::FindMethod(face, name);
}

bool CAutomationObject::Export(std::string& error) {
  if (IsExported()) return true;
  m_service = std::make_unique<qvdbus::BusService>(
      kBusName, kObjectPath, Interfaces(), [this](size_t face, size_t method, const AutomationArgs& args) {
        if (face == 1) {
          // The number the program posts a message of the tool's set under;
          // 0 for any other name (nothing is registered for it).
          Reply reply;
          reply.result.number = ToolMessageId(args.at(0).text);
          return reply;
        }
        return Invoke(method, args);
      });
  if (m_service->Export(error)) return true;
  m_service.reset();
  return false;
}

void CAutomationObject::WriteTrace(const CString& line) {
  if (m_traceWriter)
    m_traceWriter(line);
  else
    m_shell.DebugLog(line, "", 0);
}

Reply CAutomationObject::Invoke(size_t index, const AutomationArgs& args) {
  const AutomationMethod& method = m_methods.at(index);
  Reply reply;
  if (!method.traced) {
    method.work(*this, args, reply);
    return reply;
  }
  const CString name(method.signature.name.c_str());
  CAutomationCallTrace trace(*this, name);
  try {
    method.work(*this, args, reply);
  } catch (...) {
    trace.Exception();
    switch (method.signature.result) {
      case Result::Long: reply.result.number = -9; break;
      case Result::Truth: reply.result.number = 0; break;
      case Result::Float: reply.result.real = -9.0; break;
      case Result::Text: case Result::Void: break;
    }
  }
  switch (method.signature.result) {
    case Result::Void: break;
    case Result::Long: case Result::Truth: WriteTrace(name + ": Return=" + NumberText(reply.result.number)); break;
    case Result::Float: {
      CString text;
      text.Format("%g", reply.result.real);
      WriteTrace(name + ": Return=" + text);
      break;
    }
    case Result::Text: WriteTrace(name + ": Return=" + reply.result.text); break;
  }
  return reply;
}

std::string CAutomationObject::FindToolWindow() { return m_service ? m_service->NameOwner(kToolBusName) : std::string(); }

void CAutomationObject::Post(const std::string& tool, UINT message, int wparam, int lparam) {
  const char* name = ToolMessageName(message);
  if (m_service && name) m_service->EmitSignal(tool, 0, name, message, wparam, lparam);
}

}  // namespace qv::automation
