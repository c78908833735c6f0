// The session bus of a window test of its own: the configuration tool's
// peer (qvdbus::testing::TestClient) and the program's automation object
// meet on it, and nothing reaches the desktop's bus.
#pragma once

#include <gio/gio.h>

#include <cstdlib>
#include <string>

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

}  // namespace qvguitest
