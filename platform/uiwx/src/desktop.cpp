#include "qvuiwx/desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/window.h>

#include <vector>

#include "qvuiwx/toolkitcall.h"

namespace qvuiwx {

namespace {

// Windows of other programs come and go while they are asked about: the
// errors that brings are no failures of this program.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

class Connection {
 public:
  Connection() : m_display(XOpenDisplay(nullptr)) {
    if (m_display) m_previous = XSetErrorHandler(&IgnoreErrors);
  }
  ~Connection() {
    if (!m_display) return;
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
    XCloseDisplay(m_display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return m_display; }

 private:
  Display* m_display;
  XErrorHandler m_previous = nullptr;
};

// The items of a property of the window (32-bit items such as windows and
// atoms, or the bytes of a text), empty when it has none of that type.
template <typename Item>
std::vector<Item> Property(Display* display, Window window, Atom property, Atom type) {
  std::vector<Item> items;
  long offset = 0;
  for (;;) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, offset, 4096, False, type, &actualType, &format, &count, &after,
                           &data) != Success) {
      return items;
    }
    if (actualType == type && data) {
      if (format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) items.push_back(static_cast<Item>(values[i]));
        offset += static_cast<long>(count);
      } else if (format == 8) {
        for (unsigned long i = 0; i < count; ++i) items.push_back(static_cast<Item>(data[i]));
        offset += static_cast<long>(count / 4);
      }
    }
    if (data) XFree(data);
    if (actualType != type || after == 0 || format == 16) return items;
  }
}

std::string Title(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const std::vector<char> text = Property<char>(display, window, name, utf8);
  if (!text.empty()) return std::string(text.begin(), text.end());
  const std::vector<char> plain = Property<char>(display, window, XA_WM_NAME, XA_STRING);
  return std::string(plain.begin(), plain.end());
}

// The windows the window manager lists as its clients; without one, the
// top-level windows of the screen and the windows one level below them.
std::vector<Window> TopLevelWindows(Display* display) {
  const Window root = DefaultRootWindow(display);
  std::vector<Window> clients =
      Property<Window>(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
  if (!clients.empty()) return clients;
  auto children = [&](Window parent) {
    std::vector<Window> found;
    Window rootReturn = None, parentReturn = None;
    Window* list = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &rootReturn, &parentReturn, &list, &count) && list) {
      found.assign(list, list + count);
      XFree(list);
    }
    return found;
  };
  for (Window top : children(root)) {
    clients.push_back(top);
    for (Window inner : children(top)) clients.push_back(inner);
  }
  return clients;
}

bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool IsModal(Display* display, Window window) {
  const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  for (Atom state : Property<Atom>(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM))
    if (state == modal) return true;
  return false;
}

// The shown windows transient for the window.
std::vector<Window> Popups(Display* display, const std::vector<Window>& windows, Window owner) {
  std::vector<Window> popups;
  for (Window window : windows) {
    Window transientFor = None;
    if (window != owner && XGetTransientForHint(display, window, &transientFor) && transientFor == owner &&
        IsShown(display, window))
      popups.push_back(window);
  }
  return popups;
}

bool IsHeld(Display* display, const std::vector<Window>& windows, Window window) {
  for (Window popup : Popups(display, windows, window))
    if (IsModal(display, popup)) return true;
  return false;
}

}  // namespace

std::optional<DesktopWindowLook> FindDesktopWindow(const std::string& title) {
  if (title.empty()) return std::nullopt;
  Connection connection;
  Display* display = connection.get();
  if (!display) return std::nullopt;
  const std::vector<Window> windows = TopLevelWindows(display);
  for (Window window : windows) {
    if (Title(display, window) != title) continue;
    DesktopWindowLook look;
    look.enabled = !IsHeld(display, windows, window);
    for (Window popup : Popups(display, windows, window))
      if (!IsHeld(display, windows, popup)) look.hasEnabledPopup = true;
    return look;
  }
  return std::nullopt;
}

unsigned long ActiveDesktopWindow() {
  Connection connection;
  Display* display = connection.get();
  if (!display) return 0;
  const std::vector<Window> active = Property<Window>(display, DefaultRootWindow(display),
                                                      XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
  return active.empty() ? 0 : active.front();
}

unsigned long DisplayWindowId(wxWindow* window) {
  if (!window || !window->GetHandle()) return 0;
  // Asked of the toolkit the program has loaded already (its X backend is
  // the one in use only when the window is an X window).
  using WidgetWindow = void* (*)(void*);
  using TypeOf = unsigned long (*)();
  using IsA = int (*)(void*, unsigned long);
  using XidOf = unsigned long (*)(void*);
  static const auto widgetWindow = ToolkitCall<WidgetWindow>("gtk_widget_get_window");
  static const auto x11WindowType = ToolkitCall<TypeOf>("gdk_x11_window_get_type");
  static const auto isA = ToolkitCall<IsA>("g_type_check_instance_is_a");
  static const auto xidOf = ToolkitCall<XidOf>("gdk_x11_window_get_xid");
  if (!widgetWindow || !x11WindowType || !isA || !xidOf) return 0;
  void* drawn = widgetWindow(window->GetHandle());
  if (!drawn || !isA(drawn, x11WindowType())) return 0;
  return xidOf(drawn);
}

}  // namespace qvuiwx
