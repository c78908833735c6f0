/*
 * Puts one object on the session bus and turns its table of methods into both the description
 * GDBus checks calls against and the dispatch to the handler. Export connects, takes the name,
 * adds a filter where an interface ignores case, and registers each interface. From then on a call
 * passes FoldMethodName on GDBus's thread, then Impl::OnCall on the exporting thread, which
 * unpacks the arguments, runs the handler and packs the reply. Impl holds all that was acquired on
 * the bus, and its destructor gives it back, after a failed Export too.
 */
#include "qvdbus/busservice.h"
#include "qvcore/nocase.h"

#include <gio/gio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "qvcore/codec.h"

namespace qvdbus {

namespace {

// Splits a method's table entry into what the caller sends and what the reply carries. The XML,
// the unpacking and the packing all rely on it, so a new out kind missing here would be expected
// from the caller instead.
bool IsOut(Arg arg) { return arg == Arg::ShortOut || arg == Arg::TextOut; }

std::string Lower(const std::string& text) { return qv::LowerCase(text); }

// The names of the interfaces that match method names without regard to
// case, read by the connection's filter on GDBus's own thread (it holds a
// copy of its own, never changed).
struct CaseFoldTable {
  std::string path;
  // Each entry pairs an interface name with its method names as the table spells them; interfaces
  // that match case exactly are not in it.
  std::vector<std::pair<std::string, std::vector<std::string>>> faces;
};

// An incoming call to the object whose name its interface holds only in
// another case is renamed to the table's spelling; everything else passes
// as it came.
GDBusMessage* FoldMethodName(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) {
  if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
  const auto* table = static_cast<const CaseFoldTable*>(data);
  const char* path = g_dbus_message_get_path(message);
  const char* faceName = g_dbus_message_get_interface(message);
  const char* member = g_dbus_message_get_member(message);
  // The connection is shared by the whole process, so calls to other objects come through here too
  // and must pass untouched.
  if (!path || !faceName || !member || table->path != path) return message;
  for (const auto& [name, methods] : table->faces) {
    if (name != faceName) continue;
    // An exact match wins before case is folded. With "Open" and "open" both in the table, a call
    // to "open" stays as it is, while "OPEN" goes to whichever of the two stands first.
    if (std::find(methods.begin(), methods.end(), member) != methods.end()) return message;
    const std::string wanted = Lower(member);
    const auto found =
        std::find_if(methods.begin(), methods.end(), [&](const std::string& m) { return Lower(m) == wanted; });
    // A name unknown in any case goes on unchanged, so that the caller gets the usual error for an
    // unknown method.
    if (found == methods.end()) return message;
    // The change is made on a copy because a message that has been received may be locked against
    // changes. If the copy fails, the call goes on under the name it came with.
    GDBusMessage* renamed = g_dbus_message_copy(message, nullptr);
    if (!renamed) return message;
    g_dbus_message_set_member(renamed, found->c_str());
    g_object_unref(message);
    return renamed;
  }
  return message;
}

}  // namespace

// The letters must agree with what OnCall reads and packs for each kind, since GDBus checks calls
// and replies against the XML made from them. The empty string at the end is reached only by a
// value outside the enumeration.
const char* Signature(Arg arg) {
  switch (arg) {
    case Arg::Text:
    case Arg::TextOut: return "s";
    case Arg::Long: return "i";
    case Arg::Short:
    case Arg::ShortOut: return "n";
    case Arg::Truth: return "b";
    case Arg::Float: return "d";
    case Arg::Variant: return "v";
  }
  return "";
}

const char* Signature(Result result) {
  switch (result) {
    case Result::Void: return "";
    case Result::Long: return "i";
    case Result::Text: return "s";
    case Result::Truth: return "b";
    case Result::Float: return "d";
  }
  return "";
}

// In- and out-arguments are counted apart, and the result comes after all the out-parameters. A
// method with Text, ShortOut, Long and a Long result gets a1 "s", o1 "n", a2 "i" and result "i",
// so its caller sends (si) and receives (ni). Names go in unescaped, so they must be plain D-Bus
// names.
std::string IntrospectionXml(const std::vector<Interface>& interfaces) {
  std::string xml = "<node>\n";
  for (const Interface& face : interfaces) {
    xml += "  <interface name=\"" + face.name + "\">\n";
    for (const Method& method : face.methods) {
      xml += "    <method name=\"" + method.name + "\">\n";
      int in = 0, out = 0;
      for (Arg arg : method.args) {
        if (IsOut(arg))
          xml += "      <arg name=\"o" + std::to_string(++out) + "\" type=\"" + Signature(arg) +
                 "\" direction=\"out\"/>\n";
        else
          xml +=
              "      <arg name=\"a" + std::to_string(++in) + "\" type=\"" + Signature(arg) + "\" direction=\"in\"/>\n";
      }
      if (method.result != Result::Void)
        xml +=
            std::string("      <arg name=\"result\" type=\"") + Signature(method.result) + "\" direction=\"out\"/>\n";
      xml += "    </method>\n";
    }
    for (const std::string& signal : face.signalNames)
      xml += "    <signal name=\"" + signal +
             "\">\n      <arg name=\"id\" type=\"u\"/>\n      <arg name=\"wparam\" type=\"i\"/>\n"
             "      <arg name=\"lparam\" type=\"i\"/>\n    </signal>\n";
    for (const std::string& signal : face.dataSignalNames)
      xml += "    <signal name=\"" + signal +
             "\">\n      <arg name=\"data\" type=\"u\"/>\n      <arg name=\"bytes\" type=\"ay\"/>\n    </signal>\n";
    xml += "  </interface>\n";
  }
  return xml + "</node>\n";
}

// When two names differ only in case, the first in the table is found, even if the second is the
// exact spelling.
int FindMethod(const Interface& interface, const std::string& name) {
  const std::string wanted = Lower(name);
  for (size_t i = 0; i < interface.methods.size(); ++i)
    if (Lower(interface.methods[i].name) == wanted) return static_cast<int>(i);
  return -1;
}

struct BusService::Impl {
  // Not owned. The destructor reads the bus name through it, so the service must outlive this
  // object.
  BusService* owner = nullptr;
  GDBusConnection* connection = nullptr;
  GDBusNodeInfo* node = nullptr;
  std::vector<guint> registrations;
  guint filter = 0;
  // Set only once the bus has granted the name. The connection is shared, so releasing the name
  // after a refused request could take it from another service of this program that holds it.
  bool ownsName = false;

  // Incoming calls are cut off first, then the name is given up. Dropping the reference alone
  // would undo none of this, because the shared connection may live on with the filter and the
  // registrations still in place. Members not yet set are passed over, which lets a half-finished
  // Export clean up here.
  ~Impl() {
    if (connection) {
      if (filter) g_dbus_connection_remove_filter(connection, filter);
      for (guint id : registrations) g_dbus_connection_unregister_object(connection, id);
      if (ownsName) {
        GVariant* answer = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
            g_variant_new("(s)", owner->m_busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (answer) g_variant_unref(answer);
      }
      // Waits until what is still queued, such as the last replies, has been written out before
      // the reference is dropped.
      g_dbus_connection_flush_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    if (node) g_dbus_node_info_unref(node);
  }

  // Answers each call exactly once: every path ends in one of the return functions, which also
  // take over the invocation, so it must not be touched afterwards.
  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName, const gchar* methodName,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    BusService& service = *self->owner;
    size_t faceIndex = 0;
    while (faceIndex < service.m_interfaces.size() && service.m_interfaces[faceIndex].name != interfaceName)
      ++faceIndex;
    if (faceIndex == service.m_interfaces.size()) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownInterface",
                                                 interfaceName);
      return;
    }
    const Interface& face = service.m_interfaces[faceIndex];
    // GDBus has already checked the name and the signature against the
    // introspection data, so the exact name is in the table.
    size_t methodIndex = 0;
    while (methodIndex < face.methods.size() && face.methods[methodIndex].name != methodName) ++methodIndex;
    if (methodIndex == face.methods.size()) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", methodName);
      return;
    }
    const Method& method = face.methods[methodIndex];
    std::vector<Value> args;
    // Counts in-arguments only, since the parameter tuple holds no place for out-parameters. For
    // Text, ShortOut, Long the tuple has two children: 0 is the text and 1 the long.
    size_t child = 0;
    for (Arg arg : method.args) {
      if (IsOut(arg)) continue;
      GVariant* item = g_variant_get_child_value(parameters, child++);
      // A variant is unwrapped to the value inside it; the other kinds take a second reference.
      // Either way value has a reference of its own, the item can be released at once, and each
      // path below must release value.
      GVariant* value = arg == Arg::Variant ? g_variant_get_variant(item) : g_variant_ref(item);
      g_variant_unref(item);
      Value v;
      if (arg == Arg::Variant) v.type = g_variant_get_type_string(value);
      if (arg == Arg::Variant && g_variant_is_of_type(value, G_VARIANT_TYPE_ARRAY)) {
        // Arrays reach the handler by their type; the elements of an array
        // of texts with them.
        const gsize count = g_variant_n_children(value);
        // The limit on text covers all elements together, in UTF-8 bytes: two elements of 600000
        // bytes each make 1200000, which is over 1048576, so the array is refused at the second.
        // The count is checked first, before any element is read.
        size_t total = 0;
        bool tooLarge = count > kMaxArrayElements;
        if (!tooLarge && g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
          for (gsize i = 0; i < count && !tooLarge; ++i) {
            gsize length = 0;
            GVariant* element = g_variant_get_child_value(value, i);
            const gchar* text = g_variant_get_string(element, &length);
            total += length;
            tooLarge = total > kMaxText;
            if (!tooLarge) v.texts.push_back(qv::Utf8ToAnsi(std::string_view(text, length)));
            g_variant_unref(element);
          }
        }
        g_variant_unref(value);
        if (tooLarge) {
          g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.LimitsExceeded",
                                                     "an array argument is too large");
          return;
        }
        args.push_back(std::move(v));
        continue;
      }
      // The type of the value itself decides, not the kind in the table, so plain arguments and
      // unwrapped variants share these branches. The unsigned and 64-bit ones can be reached only
      // through a variant.
      if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        gsize length = 0;
        const gchar* text = g_variant_get_string(value, &length);
        if (length > kMaxText) {
          g_variant_unref(value);
          g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.LimitsExceeded",
                                                     "a text argument is too long");
          return;
        }
        // The text pointer belongs to value, so the conversion has to come before value is
        // released.
        v.text = qv::Utf8ToAnsi(std::string_view(text, length));
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)) {
        v.number = g_variant_get_int32(value);
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT16)) {
        v.number = g_variant_get_int16(value);
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) {
        v.number = g_variant_get_boolean(value) ? 1 : 0;
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) {
        v.real = g_variant_get_double(value);
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
        v.number = g_variant_get_uint32(value);
      } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT64)) {
        v.number = g_variant_get_int64(value);
      } else {
        g_variant_unref(value);
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.InvalidArgs",
                                                   "a variant argument holds a value of an unsupported type");
        return;
      }
      g_variant_unref(value);
      args.push_back(std::move(v));
    }
    // Exceptions are stopped here because the caller is GLib's C code, which they must not unwind
    // through. The caller on the bus gets the exception's own words when it is a std::exception.
    Reply reply;
    try {
      reply = service.m_handler(faceIndex, methodIndex, args);
    } catch (const std::exception& e) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", e.what());
      return;
    } catch (...) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "the call failed");
      return;
    }
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_TUPLE);
    size_t out = 0;
    for (Arg arg : method.args) {
      if (!IsOut(arg)) continue;
      // A handler may give back fewer out-parameters than the table names; the rest go out as an
      // empty text or 0, so that the reply still has the described signature.
      const Value v = out < reply.outs.size() ? reply.outs[out] : Value{};
      ++out;
      if (arg == Arg::TextOut)
        g_variant_builder_add(&builder, "s", qv::AnsiToUtf8(v.text.str()).c_str());
      else
        g_variant_builder_add(&builder, "n", static_cast<gint16>(v.number));
    }
    // The result is added last to match its place in the XML; GDBus rejects a reply whose types
    // are not in the described order.
    switch (method.result) {
      case Result::Void: break;
      case Result::Long: g_variant_builder_add(&builder, "i", static_cast<gint32>(reply.result.number)); break;
      case Result::Text: g_variant_builder_add(&builder, "s", qv::AnsiToUtf8(reply.result.text.str()).c_str()); break;
      case Result::Truth: g_variant_builder_add(&builder, "b", reply.result.number != 0); break;
      case Result::Float: g_variant_builder_add(&builder, "d", reply.result.real); break;
    }
    // The finished tuple is floating and the call takes it over, so nothing is released here. A
    // Void method without out-parameters answers with the empty tuple.
    g_dbus_method_invocation_return_value(invocation, g_variant_builder_end(&builder));
  }
};

BusService::BusService(std::string busName, std::string objectPath, std::vector<Interface> interfaces, Handler handler)
    : m_busName(std::move(busName)),
      m_objectPath(std::move(objectPath)),
      m_interfaces(std::move(interfaces)),
      m_handler(std::move(handler)) {}

// Defined here, where Impl is complete, as the unique_ptr needs. m_impl is the last member and so
// is destroyed first, while the bus name its destructor reads still exists.
BusService::~BusService() = default;

// m_impl is set only at the end of a successful Export, so a service whose Export failed counts as
// not exported and may try again.
bool BusService::IsExported() const { return m_impl && m_impl->ownsName; }

// Everything is gathered in a local Impl that becomes m_impl only when all steps have worked. An
// early return destroys it, which releases the name and whatever was registered so far. A repeated
// call on an exported service changes nothing.
bool BusService::Export(std::string& error) {
  if (IsExported()) return true;
  auto impl = std::make_unique<Impl>();
  impl->owner = this;
  GError* failure = nullptr;
  // Gives a reference to the process's shared session connection, not a new one.
  impl->connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (!impl->connection) {
    error = std::string("no session bus: ") + (failure ? failure->message : "unknown error");
    if (failure) g_error_free(failure);
    return false;
  }
  // Ending the program must not be decided by the bus going away.
  g_dbus_connection_set_exit_on_close(impl->connection, FALSE);
  impl->node = g_dbus_node_info_new_for_xml(IntrospectionXml(m_interfaces).c_str(), &failure);
  if (!impl->node) {
    error = std::string("bad interface description: ") + (failure ? failure->message : "unknown error");
    if (failure) g_error_free(failure);
    return false;
  }
  // DO_NOT_QUEUE (4): one program serves the name; a second one (or a
  // second service of this program) is refused. The name comes first, so
  // that nothing is registered for a service that cannot serve.
  GVariant* answer =
      g_dbus_connection_call_sync(impl->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", m_busName.c_str(), 4u),
                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &failure);
  if (!answer) {
    error = std::string("cannot take the bus name: ") + (failure ? failure->message : "unknown error");
    if (failure) g_error_free(failure);
    return false;
  }
  guint32 code = 0;
  g_variant_get(answer, "(u)", &code);
  g_variant_unref(answer);
  // Code 1 means that this request made the connection the owner. A second service of the same
  // program gets another code, as the connection it shares owns the name already, and is refused
  // like a stranger.
  if (code != 1) {
    error = "the bus name " + m_busName + " is owned by another program";
    return false;
  }
  impl->ownsName = true;
  auto table = std::make_unique<CaseFoldTable>();
  table->path = m_objectPath;
  for (const Interface& face : m_interfaces) {
    if (!face.namesIgnoreCase) continue;
    std::vector<std::string> names;
    for (const Method& method : face.methods) names.push_back(method.name);
    table->faces.emplace_back(face.name, std::move(names));
  }
  // The filter takes over the table and deletes it through the callback when it is done with it.
  // It is added before the objects are registered, so that no call reaches them unfolded.
  if (!table->faces.empty())
    impl->filter = g_dbus_connection_add_filter(impl->connection, &FoldMethodName, table.release(),
                                                [](gpointer data) { delete static_cast<CaseFoldTable*>(data); });
  static const GDBusInterfaceVTable vtable = {&Impl::OnCall, nullptr, nullptr, {}};
  // The array of interfaces ends with a null entry and is itself null when the description has
  // none. All of them are registered under the one object path, and each gets its own id to be
  // unregistered by.
  for (size_t i = 0; impl->node->interfaces && impl->node->interfaces[i]; ++i) {
    const guint id = g_dbus_connection_register_object(
        impl->connection, m_objectPath.c_str(), impl->node->interfaces[i], &vtable, impl.get(), nullptr, &failure);
    if (id == 0) {
      error = std::string("cannot register the object: ") + (failure ? failure->message : "unknown error");
      if (failure) g_error_free(failure);
      return false;
    }
    impl->registrations.push_back(id);
  }
  // Only the ownership moves; the address that GDBus was given as the callback's data stays the
  // same.
  m_impl = std::move(impl);
  return true;
}

bool BusService::EmitSignal(const std::string& destination, size_t interface, const std::string& name, uint32_t id,
                            int32_t wparam, int32_t lparam) {
  if (!IsExported() || interface >= m_interfaces.size()) return false;
  GError* failure = nullptr;
  // A null destination makes it a broadcast. True means that the message was accepted for sending,
  // not that a peer received it.
  const gboolean sent = g_dbus_connection_emit_signal(
      m_impl->connection, destination.empty() ? nullptr : destination.c_str(), m_objectPath.c_str(),
      m_interfaces[interface].name.c_str(), name.c_str(), g_variant_new("(uii)", id, wparam, lparam), &failure);
  if (failure) g_error_free(failure);
  // The flush waits until the signal is written out, so that it still leaves when the program ends
  // right afterwards.
  if (sent) g_dbus_connection_flush_sync(m_impl->connection, nullptr, nullptr);
  return sent != FALSE;
}

bool BusService::EmitDataSignal(const std::string& destination, size_t interface, const std::string& name,
                                uint32_t data, const std::string& bytes) {
  if (!IsExported() || interface >= m_interfaces.size()) return false;
  // Copies the bytes by their count, so zero bytes inside the block are kept. The array is
  // floating and is taken over by the tuple built below, where "@ay" stands for a ready-made
  // value.
  GVariant* block = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
  GError* failure = nullptr;
  const gboolean sent = g_dbus_connection_emit_signal(
      m_impl->connection, destination.empty() ? nullptr : destination.c_str(), m_objectPath.c_str(),
      m_interfaces[interface].name.c_str(), name.c_str(), g_variant_new("(u@ay)", data, block), &failure);
  if (failure) g_error_free(failure);
  if (sent) g_dbus_connection_flush_sync(m_impl->connection, nullptr, nullptr);
  return sent != FALSE;
}

std::string BusService::NameOwner(const std::string& wellKnownName) {
  // Needs an earlier successful Export, since it asks over that connection. The name is checked
  // first so that a malformed one never gets into a message.
  if (!m_impl || !m_impl->connection || !g_dbus_is_name(wellKnownName.c_str())) return {};
  GVariant* answer = g_dbus_connection_call_sync(
      m_impl->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
      g_variant_new("(s)", wellKnownName.c_str()), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  // The bus answers with an error when nobody owns the name, which arrives here as null, just like
  // a failed call.
  if (!answer) return {};
  const gchar* owner = nullptr;
  g_variant_get(answer, "(&s)", &owner);
  // "&s" lends a pointer into the answer, so the text is copied before the answer is released.
  std::string result = owner ? owner : "";
  g_variant_unref(answer);
  return result;
}

// Looks only at the environment and the file system and connects to nothing, so true does not
// promise that Export will succeed. A set address is believed without a check.
bool BusService::SessionBusExists() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// With 0 it runs one round without waiting. With 50, a call arriving after 10 ms is dispatched,
// the timer is removed and the answer is true; if nothing arrives, the timer ends the wait at 50
// ms and the answer is false.
bool BusService::Iterate(unsigned timeoutMs) {
  if (timeoutMs == 0) return g_main_context_iteration(nullptr, FALSE) != FALSE;
  // A timer bounds the wait; it is removed when something else ran first.
  bool fired = false;
  const guint timer = g_timeout_add(
      timeoutMs,
      [](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
      },
      &fired);
  const bool ran = g_main_context_iteration(nullptr, TRUE) != FALSE;
  // A timer left behind would later write to fired, which is gone once this function returns. One
  // that has fired has already removed itself and must not be removed twice.
  if (!fired) g_source_remove(timer);
  return ran && !fired;
}

}  // namespace qvdbus
