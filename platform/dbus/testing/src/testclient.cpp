/*
 * Opens a connection of its own to the session bus and keeps it until the client is destroyed.
 * Name requests block on the bus daemon's answer, while calls to a service go out asynchronously
 * and finish as the default main context is pumped. Start passes the caller's Answer to OnReply as
 * raw user data, OnReply fills it through Collect and sets done last, and Call waits on that flag
 * through PumpUntil. Signals take another path: the callback set up by Listen decodes them,
 * appends them to heard and then runs onSignal.
 */
#include "qvdbustest/testclient.h"

#include <chrono>

#include "qvdbus/busservice.h"

namespace qvdbus::testing {

namespace {

// A D-Bus reply body is a tuple, so its children are the out values in order. A type with no
// branch here still adds an item with default fields, which keeps positions aligned: "(ns)" gives
// a number in items[0] and text in items[1].
void Collect(GVariant* value, Answer& answer) {
  for (gsize i = 0; i < g_variant_n_children(value); ++i) {
    // Returns a new reference, which the unref at the end of the pass gives back.
    GVariant* child = g_variant_get_child_value(value, i);
    Answer::Item item;
    if (g_variant_is_of_type(child, G_VARIANT_TYPE_STRING))
      item.text = g_variant_get_string(child, nullptr);
    else if (g_variant_is_of_type(child, G_VARIANT_TYPE_INT32))
      item.number = g_variant_get_int32(child);
    else if (g_variant_is_of_type(child, G_VARIANT_TYPE_INT16))
      item.number = g_variant_get_int16(child);
    else if (g_variant_is_of_type(child, G_VARIANT_TYPE_UINT32))
      item.number = g_variant_get_uint32(child);
    else if (g_variant_is_of_type(child, G_VARIANT_TYPE_BOOLEAN))
      item.number = g_variant_get_boolean(child) ? 1 : 0;
    else if (g_variant_is_of_type(child, G_VARIANT_TYPE_DOUBLE))
      item.real = g_variant_get_double(child);
    answer.items.push_back(item);
    g_variant_unref(child);
  }
}

void OnReply(GObject* source, GAsyncResult* result, gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  GError* error = nullptr;
  GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (value) {
    Collect(value, *answer);
    g_variant_unref(value);
  } else {
    // The name is read before the strip, because for an error name GLib has not registered it is
    // parsed out of the very prefix that the strip cuts off. A local failure such as a timeout has
    // no remote name and reads "error: ...".
    gchar* remote = error ? g_dbus_error_get_remote_error(error) : nullptr;
    if (error) g_dbus_error_strip_remote_error(error);
    answer->error = std::string(remote ? remote : "error") + ": " + (error ? error->message : "");
    g_free(remote);
    if (error) g_error_free(error);
  }
  // Set last, since a waiting caller takes done to mean that items and error are final.
  answer->done = true;
}

}  // namespace

TestClient::TestClient() {
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!address) return;
  m_connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_free(address);
  // With exit-on-close on, GLib would end the whole test process when the bus goes away.
  if (m_connection) g_dbus_connection_set_exit_on_close(m_connection, FALSE);
}

// The subscription holds this object as its user data, so it is dropped before the connection
// closes.
TestClient::~TestClient() {
  if (!m_connection) return;
  if (m_subscription) g_dbus_connection_signal_unsubscribe(m_connection, m_subscription);
  g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
  g_object_unref(m_connection);
}

// Flag 4 asks the bus not to queue the request, so a taken name is refused at once. Reply 1 means
// the name is now ours and 4 that it already was; anything else gives false.
bool TestClient::Own(const std::string& name) {
  if (!m_connection) return false;
  GVariant* answer = g_dbus_connection_call_sync(
      m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", name.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (!answer) return false;
  guint32 code = 0;
  g_variant_get(answer, "(u)", &code);
  g_variant_unref(answer);
  return code == 1 || code == 4;
}

// Blocks until the bus has answered, so an owner lookup made right afterwards already sees the
// change.
void TestClient::Release(const std::string& name) {
  GVariant* answer = g_dbus_connection_call_sync(
      m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
      g_variant_new("(s)", name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (answer) g_variant_unref(answer);
}

void TestClient::Listen(const std::string& sender, const std::string& path, const std::string& interface) {
  m_subscription = g_dbus_connection_signal_subscribe(
      m_connection, sender.c_str(), interface.c_str(), nullptr, path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant* parameters,
         gpointer data) {
        auto* self = static_cast<TestClient*>(data);
        HeardSignal one;
        one.name = signal;
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uii)")))
          g_variant_get(parameters, "(uii)", &one.id, &one.wparam, &one.lparam);
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uay)"))) {
          GVariant* block = nullptr;
          // The "@" hands out the array itself as a GVariant with a reference to release, rather
          // than unpacking it.
          g_variant_get(parameters, "(u@ay)", &one.id, &block);
          gsize size = 0;
          const void* bytes = g_variant_get_fixed_array(block, &size, 1);
          // Copied by size, so zero bytes inside the block survive.
          one.bytes.assign(static_cast<const char*>(bytes), size);
          g_variant_unref(block);
        }
        self->heard.push_back(one);
        // Gets the local copy, not the element in heard, so a handler may change heard without
        // invalidating its argument.
        if (self->onSignal) self->onSignal(one);
      },
      this, nullptr);
}

// The answer must outlive the call, because OnReply writes to it whenever the reply, an error or
// the 30000 ms timeout arrives. Floating parameters are consumed by the call.
void TestClient::Start(const std::string& destination, const std::string& path, const std::string& interface,
                       const std::string& method, GVariant* parameters, Answer* answer) {
  g_dbus_connection_call(m_connection, destination.c_str(), path.c_str(), interface.c_str(), method.c_str(), parameters,
                         nullptr, G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, &OnReply, answer);
}

Answer TestClient::Call(const std::string& destination, const std::string& path, const std::string& interface,
                        const std::string& method, GVariant* parameters) {
  Answer answer;
  Start(destination, path, interface, method, parameters, &answer);
  if (!PumpUntil([&] { return answer.done; })) {
    // The pending call still points at the answer: wait it out.
    while (!answer.done) g_main_context_iteration(nullptr, TRUE);
  }
  // Reaching this can take longer than PumpUntil's 20 seconds, up to the call's own 30 second
  // timeout, which also sets done.
  return answer;
}

bool TestClient::PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the clock, so a result that arrives in the last pass still
  // counts as success.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    BusService::Iterate(50);
  }
  return true;
}

}  // namespace qvdbus::testing
