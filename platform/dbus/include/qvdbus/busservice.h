// One object of this program on the user's session bus: a well-known name,
// one object path, interfaces whose methods and signals are given as data
// (a table of methods), from which both the introspection XML and the
// dispatch of incoming calls are made.
//
// Rules:
// - Only the session bus of the user is used (the address in
//   DBUS_SESSION_BUS_ADDRESS); nothing listens on a socket of its own.
// - Calls are dispatched on the thread that exported the service, from its
//   default GLib main context: in the GUI programs from the toolkit's loop,
//   elsewhere through Iterate(). A handler may iterate the context itself
//   (a nested wait); calls that arrive meanwhile are dispatched inside it.
// - D-Bus matches method names exactly; an interface that matches them
//   without regard to case has each call whose name the table does not
//   hold as written renamed to the table's spelling as it arrives, before
//   GDBus checks it against the description.
// - Everything from the bus is untrusted: strings longer than kMaxText
//   bytes are refused before a handler sees them; text crosses the boundary
//   as UTF-8 on the bus and as the program's 8-bit code page inside.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"

namespace qvdbus {

// Argument and result kinds, with their D-Bus types.
enum class Arg {
  Text,      // "s", in
  Long,      // "i", in
  Short,     // "n", in
  Truth,     // "b", in
  Float,     // "d", in
  ShortOut,  // "n", out
  TextOut,   // "s", out
  Variant,   // "v", in (any basic value)
};
// (Truth and Void, not Bool and None: X11 defines those as macros.)
enum class Result { Void, Long, Text, Truth, Float };

inline constexpr size_t kMaxText = 1 << 20;

struct Method {
  std::string name;
  std::vector<Arg> args;
  Result result = Result::Void;
};

// A value of one argument or result. Text is 8-bit program text.
struct Value {
  CString text;
  int64_t number = 0;
  double real = 0.0;
  // A variant argument: the D-Bus type of the value it held ("s", "as",
  // ...) and, for an array of texts, its elements.
  std::string type;
  std::vector<CString> texts;
};

// The most elements an array argument may have.
inline constexpr size_t kMaxArrayElements = 1 << 16;

// What a handler gives back: the result and the out-parameters in order.
struct Reply {
  Value result;
  std::vector<Value> outs;
};

struct Interface {
  std::string name;
  std::vector<Method> methods;
  // Signals carry three numbers: (u message id, i wparam, i lparam).
  std::vector<std::string> signalNames;
  // Signals that carry a block of data: (u data word, ay bytes).
  std::vector<std::string> dataSignalNames;
  // Method names are matched without regard to ASCII case: a call whose
  // name is not in the table as written reaches the method FindMethod
  // finds (the description keeps the table's own spelling).
  bool namesIgnoreCase = false;
};

// The D-Bus signature letter of an argument kind and of a result kind ("" for none).
const char* Signature(Arg arg);
const char* Signature(Result result);
// The introspection XML of the interfaces, methods in table order, each
// method's in-arguments named "a1".., its out-parameters "o1".., its
// result "result".
std::string IntrospectionXml(const std::vector<Interface>& interfaces);
// The index of a method by name compared without regard to ASCII case, or
// -1.
int FindMethod(const Interface& interface, const std::string& name);

class BusService {
 public:
  // Called for every method call of an interface: (interface index, method
  // index, in-arguments in table order). A handler that throws answers the
  // caller with a D-Bus error.
  using Handler = std::function<Reply(size_t interface, size_t method, const std::vector<Value>& args)>;

  BusService(std::string busName, std::string objectPath, std::vector<Interface> interfaces, Handler handler);
  ~BusService();
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;

  // Connects to the session bus, registers the object and takes the
  // well-known name. False with the reason in error (the name is owned by
  // another program, no session bus, ...).
  bool Export(std::string& error);
  bool IsExported() const;
  // Sends a signal of the given interface to one peer (its unique bus
  // name), or to everyone when destination is empty; false when not
  // exported or the bus refused it.
  bool EmitSignal(const std::string& destination, size_t interface, const std::string& name, uint32_t id,
                  int32_t wparam, int32_t lparam);
  // The same for a data signal: a data word and the bytes of the block.
  bool EmitDataSignal(const std::string& destination, size_t interface, const std::string& name, uint32_t data,
                      const std::string& bytes);
  // The unique name of the peer that owns a well-known name, asked anew
  // every time; empty when nobody owns it.
  std::string NameOwner(const std::string& wellKnownName);
  const std::string& BusName() const { return m_busName; }
  const std::string& ObjectPath() const { return m_objectPath; }
  const std::vector<Interface>& Interfaces() const { return m_interfaces; }

  // Whether the user has a session bus running to connect to: its address
  // in DBUS_SESSION_BUS_ADDRESS, or the socket "bus" in XDG_RUNTIME_DIR
  // (never one started for the asking).
  static bool SessionBusExists();
  // Dispatches what is pending on the default main context, waiting at
  // most timeoutMs for something to arrive first. True when something ran.
  static bool Iterate(unsigned timeoutMs);

 private:
  struct Impl;
  std::string m_busName;
  std::string m_objectPath;
  std::vector<Interface> m_interfaces;
  Handler m_handler;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace qvdbus
