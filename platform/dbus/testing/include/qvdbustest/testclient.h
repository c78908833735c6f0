// A peer on the session bus for tests: its own connection, a well-known
// name it can own, the signals it hears recorded in order, and calls whose
// answers arrive on the default main context, which the caller pumps (so
// the service under test, on the same thread, can answer).
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvdbus::testing {

// One answer: the reply's values in order (text as UTF-8), or the error.
struct Answer {
  bool done = false;
  std::string error;  // the D-Bus error name and message, "" on success
  struct Item {
    std::string text;
    int64_t number = 0;
    double real = 0.0;
  };
  std::vector<Item> items;
};

struct HeardSignal {
  std::string name;
  uint32_t id = 0;  // the message id, or the data word of a data signal
  int32_t wparam = 0, lparam = 0;
  std::string bytes;  // the block of a data signal
};

class TestClient {
 public:
  TestClient();
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool Connected() const { return m_connection != nullptr; }
  // Takes a well-known name; false when another peer has it.
  bool Own(const std::string& name);
  void Release(const std::string& name);
  // Records every signal of the interface sent by the peer.
  void Listen(const std::string& sender, const std::string& path, const std::string& interface);

  // Calls and pumps the default main context until the answer is there
  // (at most about 20 seconds).
  Answer Call(const std::string& destination, const std::string& path, const std::string& interface,
              const std::string& method, GVariant* parameters = nullptr);
  // Starts a call; the answer lands in *answer when it arrives.
  void Start(const std::string& destination, const std::string& path, const std::string& interface,
             const std::string& method, GVariant* parameters, Answer* answer);
  // Pumps the default main context until done holds (at most about 20
  // seconds); false on the time limit.
  static bool PumpUntil(const std::function<bool()>& done);

  std::vector<HeardSignal> heard;
  // Called for every recorded signal, after it was recorded.
  std::function<void(const HeardSignal&)> onSignal;

 private:
  GDBusConnection* m_connection = nullptr;
  guint m_subscription = 0;
};

}  // namespace qvdbus::testing
