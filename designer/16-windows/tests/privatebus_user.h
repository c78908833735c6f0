// The session bus of a window test of its own: the configuration tool's
// peer (qvdbus::testing::TestClient) and the program's automation object
// meet on it, and nothing reaches the desktop's bus.
#pragma once

#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdbustest/testclient.h"
#include "qvdocument/prjdoc.h"
#include "qvshell/automation.h"
#include "qvshell/shell.h"

namespace qvguitest {

// A session bus of the test's own, up before anything connects to one.
// Starting it takes the display away (for the bus's own children); the
// windows need it back.
class PrivateSessionBus {
 public:
  void Up() {
    const char* display = std::getenv("DISPLAY");
    m_display = display ? display : "";
    m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(m_bus);
    if (!m_display.empty()) setenv("DISPLAY", m_display.c_str(), 1);
  }
  // (Ending it takes the display away again: a program the next case
  // starts needs it.)
  void Down() {
    g_test_dbus_down(m_bus);
    g_object_unref(m_bus);
    if (!m_display.empty()) setenv("DISPLAY", m_display.c_str(), 1);
  }

 private:
  GTestDBus* m_bus = nullptr;
  std::string m_display;
};

// The configuration tool's peer on the test's own bus, driving the
// program the designer sees: Up before the program starts, Connect once
// its project is open, Down after it has gone.
class ToolPeer {
 public:
  void Up() { m_bus.Up(); }
  // The program left as the tool found it (wizard and quiet mode off).
  void Leave() {
    GetQuorvelApp().SetWizardMode(FALSE);
    SetQuietMode(0);
  }
  void Down() {
    client.reset();
    m_bus.Down();
  }
  qvdbus::testing::Answer Call(const char* method, GVariant* arguments = nullptr) {
    return client->Call(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName, method,
                        arguments);
  }
  // Connected and using the shell's active project, its wizard mode on and
  // its quiet mode off, its notices heard.
  bool Connect(CQuorvelShell& shell) {
    client = std::make_unique<qvdbus::testing::TestClient>();
    CPrjDoc* document = shell.GetActiveDocument();
    if (!document || !shell.StartAutomation() || !client->Connected() || !client->Own(qv::automation::kToolBusName))
      return false;
    client->Listen(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName);
    return Call("SetUseProject", g_variant_new("(s)", document->GetProjectFilePath().GetString())).error.empty() &&
           Call("SetWizardMode").error.empty() && Call("ClearEmbeddedServerMode").error.empty() && !IsQuietMode();
  }
  // The notices of a name heard: "wparam,lparam" each.
  std::vector<std::string> Heard(const char* name) const {
    std::vector<std::string> heard;
    for (const auto& signal : client->heard)
      if (signal.name == name) heard.push_back(std::to_string(signal.wparam) + "," + std::to_string(signal.lparam));
    return heard;
  }
  std::unique_ptr<qvdbus::testing::TestClient> client;

 private:
  PrivateSessionBus m_bus;
};

}  // namespace qvguitest
