// What the X server shows of the windows, for the window tests: the
// screen's pixels and the icon a top-level window gives the window manager;
// and windows made as another program makes them.
// Header only; the test links X11.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <string>

#include <wx/image.h>
#include <wx/window.h>
// X11 last: its macros (None, Status, Bool) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qvtest {

// What the screen shows in the rectangle, read from the X server's frame
// buffer.
inline wxImage ScreenPicture(const wxRect& rect) {
  wxImage image(rect.width, rect.height, true);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                           static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  if (shot) {
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xFF),
                     static_cast<unsigned char>((pixel >> 8) & 0xFF), static_cast<unsigned char>(pixel & 0xFF));
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

// The share of a progress bar's picture that is its fill (the toolkit's
// blue over a grey trough), on the row that shows most of it (the toolkit
// draws a thin bar inside the control's height).
inline double BarFill(const wxImage& bar) {
  if (!bar.IsOk() || bar.GetWidth() == 0) return 0;
  int most = 0;
  for (int y = 0; y < bar.GetHeight(); ++y) {
    int blue = 0;
    for (int x = 0; x < bar.GetWidth(); ++x)
      if (bar.GetBlue(x, y) > bar.GetRed(x, y) + 60) ++blue;
    most = std::max(most, blue);
  }
  return static_cast<double>(most) / bar.GetWidth();
}

// The width of the first icon the X server holds for the top-level window
// (the picture the window manager shows in its title bar); 0 when it holds
// none.
inline unsigned long XIconWidth(wxWindow* window) {
  // The toolkit's X window of the top-level widget, asked of the toolkit
  // the program already has loaded.
  using WidgetWindow = void* (*)(void*);
  using XidOf = unsigned long (*)(void*);
  const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  const auto xidOf = reinterpret_cast<XidOf>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (!widgetWindow || !xidOf || !window->GetHandle()) return 0;
  void* gdkWindow = widgetWindow(window->GetHandle());
  if (!gdkWindow) return 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  unsigned long width = 0;
  if (XGetWindowProperty(display, xidOf(gdkWindow), XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
                         AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      data && count >= 1 && format == 32)
    width = reinterpret_cast<unsigned long*>(data)[0];
  if (data) XFree(data);
  XCloseDisplay(display);
  return width;
}

// A top-level window of another program, made on that program's own
// connection: titled (UTF-8), transient for the owner when one is given,
// marked modal when asked, and shown.
inline Window MakeForeignWindow(Display* display, const std::string& title, Window owner = None, bool modal = false) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 200, 120, 0, 0,
                                            WhitePixel(display, DefaultScreen(display)));
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  if (owner != None) XSetTransientForHint(display, window, owner);
  if (modal) {
    const Atom state = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&state), 1);
  }
  XMapWindow(display, window);
  XFlush(display);
  return window;
}

}  // namespace qvtest
