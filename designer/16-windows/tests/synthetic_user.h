// A user at the keyboard and mouse of the design program's windows, for
// the window tests: synthetic clicks, typing, menu choices and tool-bar
// buttons, and hands that act on dialogs (the program's and the toolkit's
// file dialogs) once they are shown, from timers that the dialogs' own
// loops run.
#pragma once

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <chrono>
#include <optional>
#include <utility>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvuiwx/desktop.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
// Last: the X server's headers come with it.
#include "gui_test_support.h"

namespace qvguitest {

// The title of a dialog (a file dialog of the toolkit keeps it as its
// message).
inline wxString TitleOf(wxDialog& dialog) {
  if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) return files->GetMessage();
  return dialog.GetTitle();
}

// Whether a window's title is the one asked for: the title itself, or the
// title with the project it belongs to after it ("Join Manager - demo.qvp").
inline bool TitleIs(const wxString& shown, const wxString& title) {
  return shown == title || shown.StartsWith(title + " - ");
}

// The dialog shown with the title (null when none is).
inline wxDialog* ShownDialog(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown() && TitleIs(TitleOf(*dialog), title))
      return dialog;
  return nullptr;
}

// A shown X window: its id and its place on the screen.
struct XWindowPlace {
  unsigned long id = 0;
  wxRect rect;
};

// The shown X window whose name is the text (or ends with it), searched
// from the root down.
inline std::optional<XWindowPlace> FindXWindowPlace(const std::string& name, bool endsWith = false) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<XWindowPlace> found;
  std::function<void(Window)> visit = [&](Window window) {
    if (found) return;
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title) {
      const std::string text(title);
      XFree(title);
      XWindowAttributes attributes;
      if ((endsWith ? text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0
                    : text == name) &&
          XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        found = XWindowPlace{window, wxRect(x, y, attributes.width, attributes.height)};
        return;
      }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) visit(children[i]);
    if (children) XFree(children);
  };
  visit(DefaultRootWindow(display));
  XCloseDisplay(display);
  return found;
}
// The window manager's frame around the X window (its bar and borders
// with the window): its place on the screen, none while the window
// manager has not framed the window. The toolkit learns the frame's size
// from the window manager a moment later, or not at all when the window
// manager framed the window before the toolkit asked.
inline std::optional<wxRect> FindXFrame(unsigned long client) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<wxRect> frame;
  Window window = client;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == 0 || parent == root) {
      XWindowAttributes attributes;
      if (window != client && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        frame = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
      break;
    }
    window = parent;
  }
  XCloseDisplay(display);
  return frame;
}
inline std::optional<wxRect> FindXWindow(const std::string& name, bool endsWith = false) {
  const std::optional<XWindowPlace> place = FindXWindowPlace(name, endsWith);
  return place ? std::optional<wxRect>(place->rect) : std::nullopt;
}

// Whether the X window is in front at the point of the screen (it, or the
// top-level window it is in, is the X server's topmost window there): a
// click there goes to it.
inline bool XWindowInFrontAt(unsigned long id, wxPoint point) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  int x = 0, y = 0;
  Window front = 0;
  XTranslateCoordinates(display, root, root, point.x, point.y, &x, &y, &front);
  // The window's ancestor right below the root (the window manager's frame
  // around it).
  Window top = id;
  for (;;) {
    Window rootOf = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, top, &rootOf, &parent, &children, &count)) {
      top = 0;
      break;
    }
    if (children) XFree(children);
    if (parent == 0 || parent == rootOf) break;
    top = parent;
  }
  XCloseDisplay(display);
  return front != 0 && front == top;
}

// Whether the keyboard's focus is in the X window (or a window inside it).
inline bool HasXFocus(unsigned long id) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  bool inside = false;
  while (focus != 0 && focus != PointerRoot && !inside) {
    if (focus == id) inside = true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, focus, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == root) break;
    focus = parent;
  }
  XCloseDisplay(display);
  return inside;
}

// Synthetic keys as a person types them: a key goes out once the X server
// gives the keyboard to the top-level window that holds the toolkit's
// focus. The window manager activates a window shown a moment ago in its
// own time (later still on a busy machine), and keys sent before it has
// reach the window that had the keyboard. A popup window takes no focus
// of its own (it grabs the keyboard, or the window under it keeps it) and
// is not waited for. The mouse goes straight through; helpers that take
// the toolkit's simulator get it as it is.
class Keyboard {
 public:
  explicit Keyboard(wxUIActionSimulator& sim) : m_sim(sim) {}
  operator wxUIActionSimulator&() { return m_sim; }
  bool Char(int key, int modifiers = wxMOD_NONE) {
    AwaitKeyboard();
    return m_sim.Char(key, modifiers);
  }
  bool Text(const char* text) {
    AwaitKeyboard();
    return m_sim.Text(text);
  }
  bool KeyDown(int key, int modifiers = wxMOD_NONE) {
    AwaitKeyboard();
    return m_sim.KeyDown(key, modifiers);
  }
  bool KeyUp(int key, int modifiers = wxMOD_NONE) { return m_sim.KeyUp(key, modifiers); }
  bool MouseMove(const wxPoint& point) { return m_sim.MouseMove(point); }
  bool MouseMove(long x, long y) { return m_sim.MouseMove(x, y); }
  bool MouseDown(int button = wxMOUSE_BTN_LEFT) { return m_sim.MouseDown(button); }
  bool MouseUp(int button = wxMOUSE_BTN_LEFT) { return m_sim.MouseUp(button); }
  bool MouseClick(int button = wxMOUSE_BTN_LEFT) { return m_sim.MouseClick(button); }
  bool MouseDblClick(int button = wxMOUSE_BTN_LEFT) { return m_sim.MouseDblClick(button); }

 private:
  void AwaitKeyboard() {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    if (!top || dynamic_cast<wxPopupWindow*>(top)) return;
    const unsigned long id = qvuiwx::DisplayWindowId(top);
    if (!id || HasXFocus(id)) return;
    // Said on the case's output: a key that then goes nowhere is why the
    // step after it waits in vain.
    if (!WaitUntil([&] { return HasXFocus(id); }, 5000))
      std::fprintf(stderr, "the keys go out while the window \"%s\" has no keyboard\n",
                   top->GetLabel().utf8_str().data());
  }
  wxUIActionSimulator& m_sim;
};

// The keys that go down a menu to the command's entry (the first entry is
// one); 0 when it is not there. The entries are decided first, as the keys
// find them grayed or not.
inline int MenuDownsTo(wxMenu* menu, UINT id) {
  menu->UpdateUI();
  int downs = 0;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    ++downs;
    if (item->GetId() == qv::windows::ToWxId(id)) return downs;
  }
  return 0;
}

// Picks an entry of a context menu once the menu is on the screen: the
// area below and beside the pointer looks other than before the menu
// opened (by more than the share given), and as it did a moment before
// (the menu drawn whole, not the owner's own repaint under the click); its
// picture (the menus shown, without the windows around) is compared with
// its reference, then Home lights the first entry (whichever entry
// the pointer lit when the menu opened under it), the keys go down to the
// entry past the grayed ones and press Enter. `downs` tells, when the menu
// opens, how many entries that can be chosen lead to the wanted one (1 for
// the first; 0 when it is missing, a failure); with `submenuDowns` that
// entry is a submenu, which opens, and the entry so many down in it is
// chosen.
class MenuPickHand : public PacedTimer {
 public:
  MenuPickHand(wxWindow* owner, std::function<int()> downs, wxUIActionSimulator& keys, wxRect area, const char* shot,
               double change = 0.05, int submenuDowns = 0)
      : m_owner(owner),
        m_count(std::move(downs)),
        m_keys(keys),
        m_area(area),
        m_shot(shot),
        m_change(change),
        m_submenuDowns(submenuDowns),
        m_before(ScreenShot(area)) {
    m_owner->Bind(wxEVT_MENU_OPEN, &MenuPickHand::OnOpen, this);
    Begin(100);
  }
  ~MenuPickHand() override {
    End();
    m_owner->Unbind(wxEVT_MENU_OPEN, &MenuPickHand::OnOpen, this);
  }
  bool Done() const { return m_done; }
  void Look() override {
    if (m_downs < 0 || m_done) return;
    const wxImage now = ScreenShot(m_area);
    const bool settled = m_last.IsOk() && Difference(now, m_last) < 0.002;
    m_last = now;
    if (Difference(now, m_before) < m_change || !settled) return;
    if (m_inSubmenu) {
      // The submenu is on the screen too (its picture is kept beside the
      // menu's): the keys go down in it.
      if (m_shot) EXPECT_EQ(CheckShot(PopupsPart(now, m_area), (std::string("submenu-") + m_shot).c_str()), "");
      for (int i = 1; i < m_submenuDowns; ++i) m_keys.Char(WXK_DOWN);
      m_keys.Char(WXK_RETURN);
      m_done = true;
      return;
    }
    if (m_shot) {
      // (A menu that lists a recent project shows the path of the case's
      // folder: such a picture is only kept, listed in keptpictures.h.)
      if (KeptForAPerson(m_shot))
        KeepShot(PopupsPart(now, m_area), m_shot);
      else
        EXPECT_EQ(CheckShot(PopupsPart(now, m_area), m_shot), "");
    }
    m_keys.Char(WXK_HOME);
    for (int i = 1; i < m_downs; ++i) m_keys.Char(WXK_DOWN);
    if (m_submenuDowns > 0) {
      // The entry is a submenu: Right opens it.
      m_keys.Char(WXK_RIGHT);
      m_inSubmenu = true;
      m_before = now;
      m_last = wxImage();
      return;
    }
    m_keys.Char(WXK_RETURN);
    m_done = true;
  }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (m_downs >= 0) return;
    m_downs = m_count();
    if (m_downs <= 0) ADD_FAILURE() << "the menu has no such entry";
  }
  wxWindow* m_owner;
  std::function<int()> m_count;
  wxUIActionSimulator& m_keys;
  wxRect m_area;
  const char* m_shot;
  double m_change;
  int m_submenuDowns;
  bool m_inSubmenu = false;
  wxImage m_before;
  wxImage m_last;
  int m_downs = -1;
  bool m_done = false;
};

// Waits until the dialog has the keyboard: the window manager has made it
// the active window (in its own time, later still on a busy machine) and
// the toolkit has put the focus into it. Until then a key goes to the
// window that had the keyboard.
inline bool WaitForKeyboard(wxDialog& dialog) {
  return WaitUntil([&] { return dialog.IsActive() && dialog.IsDescendant(wxWindow::FindFocus()); });
}

// Acts on a dialog once it is shown: a timer looks for it (a modal
// dialog's own loop runs the timer) and hands it to the action once.
class DialogHand : public wxTimer {
 public:
  DialogHand(const wxString& title, std::function<void(wxDialog&)> act) : m_title(title), m_act(std::move(act)) {
    Start(50);
  }
  // The dialog is handed over once it is on the screen: the window manager
  // has placed it and the toolkit knows where.
  void Notify() override {
    wxDialog* dialog = ShownDialog(m_title);
    if (!dialog || !OnScreen(dialog)) return;
    Stop();
    m_seen = true;
    m_act(*dialog);
  }
  bool Seen() const { return m_seen; }

 private:
  wxString m_title;
  std::function<void(wxDialog&)> m_act;
  bool m_seen = false;
};

// The toolkit's own file and folder dialogs: they are none of wx's
// top-level windows, so they are reached through the toolkit itself (its
// functions looked up in the program, as the toolkit is loaded with wx).
namespace toolkit {
// The toolkit's list cell.
struct ListNode {
  void* data;
  ListNode* next;
  ListNode* prev;
};
template <typename F>
F Function(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
// The toolkit's rectangle of a widget's allocation.
struct Allocation {
  int x, y, width, height;
};

// The widget's place on the screen; empty while it is not mapped.
inline wxRect ScreenRect(GtkWidget* widget) {
  static const auto mapped = Function<int (*)(GtkWidget*)>("gtk_widget_get_mapped");
  static const auto allocation = Function<void (*)(GtkWidget*, Allocation*)>("gtk_widget_get_allocation");
  static const auto toplevel = Function<GtkWidget* (*)(GtkWidget*)>("gtk_widget_get_toplevel");
  static const auto translate =
      Function<int (*)(GtkWidget*, GtkWidget*, int, int, int*, int*)>("gtk_widget_translate_coordinates");
  static const auto windowOf = Function<void* (*)(GtkWidget*)>("gtk_widget_get_window");
  static const auto origin = Function<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  if (!mapped || !allocation || !toplevel || !translate || !windowOf || !origin || !widget || !mapped(widget))
    return wxRect();
  GtkWidget* top = toplevel(widget);
  int x = 0, y = 0;
  if (!top || !windowOf(top) || !translate(widget, top, 0, 0, &x, &y)) return wxRect();
  int left = 0, upper = 0;
  origin(windowOf(top), &left, &upper);
  Allocation size{};
  allocation(widget, &size);
  return wxRect(left + x, upper + y, size.width, size.height);
}

// The window manager's frame around the top-level window (FindXFrame).
inline std::optional<wxRect> XFrameOf(wxTopLevelWindow& window) {
  static const auto windowOf = Function<void* (*)(GtkWidget*)>("gtk_widget_get_window");
  static const auto xidOf = Function<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  GtkWidget* widget = static_cast<GtkWidget*>(window.GetHandle());
  void* own = widget && windowOf ? windowOf(widget) : nullptr;
  if (!own || !xidOf) return std::nullopt;
  return FindXFrame(xidOf(own));
}

// The window's place on the screen as a picture of it is taken: a
// top-level window's with its frame, the window manager's frame where the
// toolkit does not count it (it never learned the frame's size).
inline wxRect ScreenPlaceOf(wxWindow& window) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(&window);
  if (!top || (top->GetWindowStyle() & wxCAPTION) == 0) return window.GetScreenRect();
  // The toolkit counts the frame once the window manager told it its size
  // (a window shown a moment ago may wait for it still; the toolkit then
  // fits the window's client area to it).
  auto counted = [top] { return top->ClientToScreen(wxPoint(0, 0)).y - top->GetScreenRect().y > 4; };
  if (!counted()) {
    WaitUntil(counted, 3000);
    PumpUntilIdle();
  }
  const wxRect place = top->GetScreenRect();
  if (counted()) return place;
  std::optional<wxRect> frame;
  WaitUntil([&] { return (frame = XFrameOf(*top)).has_value(); }, 3000);
  return frame ? *frame : place;
}
inline wxRect ScreenPlaceOf(wxWindow* window) { return window ? ScreenPlaceOf(*window) : wxRect(); }

inline bool IsA(void* instance, const char* typeGetter) {
  using TypeOf = unsigned long (*)();
  using Check = int (*)(void*, unsigned long);
  static const auto check = Function<Check>("g_type_check_instance_is_a");
  const auto type = Function<TypeOf>(typeGetter);
  return instance && check && type && check(instance, type());
}
// The file and folder dialogs on the screen.
inline std::vector<void*> ShownChoosers() {
  static const auto list = Function<ListNode* (*)()>("gtk_window_list_toplevels");
  static const auto release = Function<void (*)(ListNode*)>("g_list_free");
  static const auto mapped = Function<int (*)(void*)>("gtk_widget_get_mapped");
  std::vector<void*> shown;
  if (!list || !release || !mapped) return shown;
  ListNode* all = list();
  for (ListNode* node = all; node; node = node->next)
    if (IsA(node->data, "gtk_file_chooser_dialog_get_type") && mapped(node->data)) shown.push_back(node->data);
  release(all);
  return shown;
}
inline std::string Title(void* window) {
  static const auto title = Function<const char* (*)(void*)>("gtk_window_get_title");
  const char* text = title ? title(window) : nullptr;
  return text ? text : "";
}
// Closes the dialog as its Cancel does.
inline void Cancel(void* chooser) {
  static const auto respond = Function<void (*)(void*, int)>("gtk_dialog_response");
  if (respond) respond(chooser, -6);
}
// What the box that has the keyboard in the dialog of the title holds
// (its location box once Ctrl+L opened it); nothing when no box has it.
inline std::optional<std::string> FocusedBoxText(const std::string& title) {
  static const auto focusOf = Function<void* (*)(void*)>("gtk_window_get_focus");
  static const auto text = Function<const char* (*)(void*)>("gtk_entry_get_text");
  if (!focusOf || !text) return std::nullopt;
  for (void* chooser : ShownChoosers())
    if (Title(chooser) == title)
      if (void* focus = focusOf(chooser); IsA(focus, "gtk_entry_get_type")) return std::string(text(focus));
  return std::nullopt;
}
}  // namespace toolkit
using toolkit::ScreenPlaceOf;

// Clicks a menu entry with the mouse once its menu is on the screen, as a
// person does: an entry of a submenu is reached by pointing at the
// submenu's own entry first. The entry is the menu bar's, or (for a
// context menu) the one of its id in the menu that opens over `owner`.
// A greyed entry is not clicked: that is a failure.
class MenuEntryClickHand : public PacedTimer {
 public:
  MenuEntryClickHand(wxUIActionSimulator& mouse, wxMenuItem* item) : m_mouse(mouse), m_item(item) { Begin(50); }
  MenuEntryClickHand(wxUIActionSimulator& mouse, wxWindow* owner, int id) : m_mouse(mouse), m_owner(owner), m_id(id) {
    m_owner->Bind(wxEVT_MENU_OPEN, &MenuEntryClickHand::OnOpen, this);
    Begin(50);
  }
  ~MenuEntryClickHand() override {
    End();
    if (m_owner) m_owner->Unbind(wxEVT_MENU_OPEN, &MenuEntryClickHand::OnOpen, this);
  }
  bool Done() const { return m_done; }
  // What the entry said when it was clicked (its label), for the case's output.
  const wxString& Clicked() const { return m_label; }

 protected:
  static std::optional<wxRect> ToRect(const wxRect& rect) {
    return rect.IsEmpty() ? std::nullopt : std::optional<wxRect>(rect);
  }
  void Look() override {
    if (m_done || !m_item) return;
    const std::optional<wxRect> entry = ToRect(toolkit::ScreenRect(m_item->GetMenuItem()));
    if (!entry) {
      // In a submenu: its own entry in the menu above is pointed at.
      wxMenu* menu = m_item->GetMenu();
      wxMenu* above = menu ? menu->GetParent() : nullptr;
      if (!above) return;
      for (wxMenuItem* candidate : above->GetMenuItems())
        if (candidate->GetSubMenu() == menu)
          if (const std::optional<wxRect> opener = ToRect(toolkit::ScreenRect(candidate->GetMenuItem())))
            m_mouse.MouseMove(opener->GetPosition() + wxPoint(opener->width / 2, opener->height / 2));
      return;
    }
    // The menu stays where it is before it is clicked (it may still be
    // sliding open).
    if (!m_last || *m_last != *entry) {
      m_last = entry;
      return;
    }
    if (!m_item->IsEnabled()) {
      ADD_FAILURE() << "the menu entry \"" << m_item->GetItemLabelText().utf8_string() << "\" is greyed";
      m_done = true;
      return;
    }
    m_label = m_item->GetItemLabelText();
    m_mouse.MouseMove(entry->GetPosition() + wxPoint(entry->width / 2, entry->height / 2));
    m_mouse.MouseClick();
    m_done = true;
  }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (m_item || !event.GetMenu()) return;
    m_item = event.GetMenu()->FindItem(m_id);
    if (!m_item) ADD_FAILURE() << "the menu that opened has no entry " << m_id;
  }
  wxUIActionSimulator& m_mouse;
  wxMenuItem* m_item = nullptr;
  wxWindow* m_owner = nullptr;
  int m_id = 0;
  std::optional<wxRect> m_last;
  wxString m_label;
  bool m_done = false;
};

// Ends a dialog that stays shown for 20 s (scaled as the waits are) with nobody acting on it: the
// road fails instead of waiting for ever. A dialog is timed from when it
// is shown: one that is hidden or destroyed is forgotten at once, so that
// another shown at once in its place (a dialog opened again, which may
// take the same memory) is timed from its own start.
class DialogWatch : public wxTimer {
 public:
  DialogWatch() { Start(500); }
  void Notify() override {
    const auto now = std::chrono::steady_clock::now();
    Seen shown;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown()) {
        const auto seen = m_seen->find(dialog);
        if (seen == m_seen->end()) Forget(dialog);
        shown[dialog] = seen == m_seen->end() ? now : seen->second;
      }
    *m_seen = shown;
    for (const auto& [dialog, since] : shown)
      if (now - since > std::chrono::seconds(20 * qvtest::WaitScale())) {
        ADD_FAILURE() << "the dialog \"" << TitleOf(*dialog) << "\" was left open";
        if (dialog->IsModal())
          dialog->EndModal(wxID_CANCEL);
        else
          dialog->Hide();
        m_seen->erase(dialog);
      }
    // The toolkit's file and folder dialogs alike (a dialog no longer
    // shown is forgotten at the next look).
    std::map<void*, std::chrono::steady_clock::time_point> choosers;
    for (void* chooser : toolkit::ShownChoosers()) {
      const auto seen = m_choosers.find(chooser);
      choosers[chooser] = seen == m_choosers.end() ? now : seen->second;
    }
    m_choosers = choosers;
    for (const auto& [chooser, since] : choosers)
      if (now - since > std::chrono::seconds(20 * qvtest::WaitScale())) {
        ADD_FAILURE() << "the dialog \"" << toolkit::Title(chooser) << "\" was left open";
        m_choosers.erase(chooser);
        toolkit::Cancel(chooser);
      }
  }

 private:
  using Seen = std::map<wxDialog*, std::chrono::steady_clock::time_point>;
  // The dialog leaves the watch's list as it is hidden or destroyed (the
  // handlers stay with the dialog, the list may be gone by then).
  void Forget(wxDialog* dialog) {
    std::weak_ptr<Seen> list = m_seen;
    dialog->Bind(wxEVT_DESTROY, [list, dialog](wxWindowDestroyEvent& event) {
      event.Skip();
      if (const auto seen = list.lock()) seen->erase(dialog);
    });
    dialog->Bind(wxEVT_SHOW, [list, dialog](wxShowEvent& event) {
      event.Skip();
      if (const auto seen = list.lock(); seen && !event.IsShown()) seen->erase(dialog);
    });
  }
  std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
  std::map<void*, std::chrono::steady_clock::time_point> m_choosers;
};

// Acts on the toolkit's file dialog once it is shown (the toolkit's own
// window, found by its name on the X server).
class FileDialogHand : public wxTimer {
 public:
  FileDialogHand(const std::string& title, std::function<void(const XWindowPlace&)> act)
      : m_title(title), m_act(std::move(act)) {
    Start(100);
  }
  void Notify() override {
    const std::optional<XWindowPlace> place = FindXWindowPlace(m_title);
    if (!place) return;
    Stop();
    m_seen = true;
    m_act(*place);
  }
  bool Seen() const { return m_seen; }

 private:
  std::string m_title;
  std::function<void(const XWindowPlace&)> m_act;
  bool m_seen = false;
};

template <typename T>
T* Child(wxWindow& parent, const char* name) {
  return dynamic_cast<T*>(parent.FindWindow(name));
}

// Whether the toolkit's focus in the window is the box or inside it (its
// entry): what the window's keys go to once it is the active window. The
// toolkit is asked, as wx can name a panel around the box instead.
inline bool HasKeyboardFocus(wxTopLevelWindow& top, wxWindow& box) {
  using FocusOf = GtkWidget* (*)(void*);
  using Within = int (*)(GtkWidget*, GtkWidget*);
  static const auto focusOf = reinterpret_cast<FocusOf>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  static const auto within = reinterpret_cast<Within>(dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
  if (box.HasFocus()) return true;
  if (!focusOf || !within || !top.GetHandle() || !box.GetHandle()) return false;
  GtkWidget* focus = focusOf(top.GetHandle());
  return focus && (focus == box.GetHandle() || within(focus, box.GetHandle()));
}

class SyntheticUserTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // The file dialog's settings stay in memory.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    m_watch = std::make_unique<DialogWatch>();
  }
  void TearDown() override {
    m_watch.reset();
    // Closing the projects left open asks nothing.
    shell->GetProjectContext().markPageAsFirst = [] { return IDOK; };
    WindowsTest::TearDown();
  }

  // Moves the pointer to the window's centre (or a point of its client
  // area), once the window has had the move, and clicks. The press and
  // release are waited on as the X server has them: the click may close
  // the window.
  void Click(wxWindow* window, std::optional<wxPoint> at = std::nullopt) {
    ASSERT_NE(window, nullptr);
    const wxPoint point = at.value_or(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    AwaitSingleClickAt(window->ClientToScreen(point));
    ASSERT_TRUE(m_mouse.MoveTo(window, point));
    m_sim.MouseDown();
    m_lastClick = {std::chrono::steady_clock::now(), window->ClientToScreen(point)};
    WaitForButton(true);
    m_sim.MouseUp();
    WaitForButton(false);
  }
  // A press near the last click and within the toolkit's double-click
  // time makes a double click of the two: a click meant alone waits until
  // that time has passed (a person's next click on the same spot comes
  // later than a program's).
  void AwaitSingleClickAt(const wxPoint& screen) {
    if (!m_lastClick) return;
    const int reach = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_X), 5);
    const int ms = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 400);
    const auto& [when, where] = *m_lastClick;
    if (std::abs(screen.x - where.x) > reach || std::abs(screen.y - where.y) > reach) return;
    const auto apart = when + std::chrono::milliseconds(ms + 50);
    WaitUntil([&] { return std::chrono::steady_clock::now() >= apart; }, ms + 1000);
  }
  // The left button pressed or let go, as the X server has it.
  static void WaitForButton(bool down) {
    EXPECT_TRUE(WaitUntil([&] { return wxGetMouseState().LeftIsDown() == down; }, 2000));
  }
  // Clicks into the box, selects what it holds and types the text with
  // the keyboard. The keys go where the X server has the keyboard: the
  // box's window is waited on until the window manager has made it the
  // active one and the box has the focus (on a loaded machine well after
  // the click), or the keys would go to the window that had it before.
  void Type(wxTextCtrl* box, const char* text) {
    ASSERT_NE(box, nullptr);
    Click(box);
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(box));
    ASSERT_TRUE(WaitUntil([&] { return top && top->IsActive() && HasKeyboardFocus(*top, *box); }))
        << "the box did not get the keyboard";
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    WaitUntil([&] { return box->GetValue() == text; });
    EXPECT_EQ(box->GetValue(), text);
  }
  // Picks the entry of a list box, as a click on it does.
  static void Pick(wxChoice* choice, const wxString& entry) {
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString(entry);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    choice->SetSelection(index);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(index);
    picked.SetString(entry);
    choice->GetEventHandler()->ProcessEvent(picked);
  }
  // Waits until the dialog is raised and the window manager has placed its
  // frame (a new window is framed a moment after it is shown): its place
  // stays.
  static void AwaitPlaced(wxTopLevelWindow& dialog) {
    dialog.Raise();
    // A window with a title has its frame once the window manager has put
    // the bar above its client area.
    const bool titled = (dialog.GetWindowStyle() & wxCAPTION) != 0;
    wxRect place;
    int same = 0;
    WaitUntil(
        [&] {
          const wxRect now = dialog.GetScreenRect();
          same = now == place ? same + 1 : 0;
          place = now;
          const bool framed =
              !titled || dialog.ClientToScreen(wxPoint(0, 0)).y - now.y > 4 || toolkit::XFrameOf(dialog).has_value();
          return dialog.IsShownOnScreen() && framed && same >= 3;
        },
        5000);
  }
  // Compares the picture of the dialog as the screen shows it (its frame
  // too), once it is placed, with its reviewed reference.
  static void Shoot(wxTopLevelWindow& dialog, const char* name, const ShotTolerance& tolerance = {}) {
    AwaitPlaced(dialog);
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), name, tolerance), "");
  }
  // Chooses the menu command as a click on its item does; the item must
  // be in the menus and enabled.
  void Choose(UINT id) {
    const int wxId = qv::windows::ToWxId(id);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(wxId);
    ASSERT_NE(item, nullptr) << id;
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
    wxCommandEvent chosen(wxEVT_MENU, wxId);
    chosen.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(chosen);
  }
  // Right-clicks the window at the point (client coordinates) and clicks
  // the entry of the id in the context menu that comes up.
  void ClickContextEntry(wxWindow* window, const wxPoint& at, int id) {
    MenuEntryClickHand hand(m_sim, window, id);
    ASSERT_TRUE(m_mouse.MoveTo(window, at));
    WaitForModifiersUp();
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }, 10000))
        << "the context menu's entry " << id << " was not clicked";
  }
  // Clicks the tool-bar button of the command on the bar.
  void ClickTool(const char* pane, UINT id) {
    auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane(pane).window);
    ASSERT_NE(bar, nullptr) << pane;
    // The bar places its tools once it is laid out on the screen.
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] {
      rect = bar->GetToolRect(qv::windows::ToWxId(id));
      return !rect.IsEmpty();
    })) << pane
        << " " << id;
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(bar->GetToolEnabled(qv::windows::ToWxId(id))) << pane << " " << id;
    Click(bar, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  }
  // Drags with the left button held over the page, from one point of the
  // page to another (page coordinates).
  void Drag(qv::windows::CPageViewWindow* window, CPoint from, CPoint to) {
    CPageView* view = window->View();
    view->DocToClient(from);
    view->DocToClient(to);
    EXPECT_TRUE(m_mouse.Drag(window, wxPoint(from.x, from.y), wxPoint(to.x, to.y), 5));
  }
  // A point of the page view far from the objects the cases place: its
  // client area's bottom right corner.
  static wxPoint EmptyCorner(wxWindow* window) {
    return wxPoint(window->GetClientSize().x - 12, window->GetClientSize().y - 12);
  }
  // The row of the name under the group of the name (-1: none).
  static int FindRow(const qv::propgrid::CPropertyGridRows& rows, const char* group, const char* name) {
    for (int i = 0; i < rows.GetRowCount(); ++i) {
      const qv::propgrid::GridRow& row = rows.Rows()[static_cast<size_t>(i)];
      if (row.name == name && row.parent >= 0 && rows.Rows()[static_cast<size_t>(row.parent)].name == group) return i;
    }
    return -1;
  }
  // Clicks the value cell of the row, types the text and presses Enter.
  void EditCell(qv::windows::CObjPropGrid* grid, int row, const char* text) {
    wxPGProperty* cell = grid->GetRowProperty(row);
    ASSERT_NE(cell, nullptr);
    grid->EnsureVisible(cell);
    const wxRect rect = grid->GetPropertyRect(cell, cell);
    const wxPoint at = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 30, rect.y + rect.height / 2));
    Click(grid, at);
    ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }, 2000));
    Click(grid->GetEditorControl());
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return grid->GetEditorControl() == editor && editor->GetValue() == text; }, 2000));
    m_sim.Char(WXK_RETURN);
  }
  // Names a new page in its dialog: the name typed, OK clicked.
  std::unique_ptr<DialogHand> NamePage(const char* title, const char* name, const char* picture) {
    return std::make_unique<DialogHand>(title, [this, name, picture](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), name);
      if (picture) Shoot(dialog, picture);
      Click(dialog.FindWindow(wxID_OK));
    });
  }
  // Types the path into the location box of the toolkit's file or folder
  // dialog of the title (Ctrl+L opens the box) and waits until the box
  // holds it (and what it completes it with). The dialog can take its box
  // away again, and the keys typed into it, while it reads what it shows
  // anew; the path is then typed again, three times at most. (A second
  // Ctrl+L would put an open box away: an open box has its text selected
  // and typed over.)
  bool TypeLocation(const std::string& title, const std::string& path) {
    wxUIActionSimulator& keys = m_sim;  // straight to the toolkit's dialog
    auto holds = [&] {
      const std::optional<std::string> text = toolkit::FocusedBoxText(title);
      return text && text->compare(0, path.size(), path) == 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (toolkit::FocusedBoxText(title))
        keys.Char('a', wxMOD_CONTROL);
      else
        keys.Char('l', wxMOD_CONTROL);
      keys.Text(path.c_str());
      if (WaitUntil(holds, 3000)) return true;
    }
    return false;
  }
  // Chooses the file in the file dialog: the path typed into its location
  // box, Enter pressed.
  std::unique_ptr<FileDialogHand> ChooseFile(const char* title, const std::string& path, const char* picture) {
    return std::make_unique<FileDialogHand>(
        title, [this, title = std::string(title), path, picture](const XWindowPlace& place) {
          // The keys go to the dialog once it has the focus; the toolkit
          // handles them in their order. They go out straight: the dialog is
          // the toolkit's own window, not one of ours, so the keyboard's wait
          // for the frame of our focused window would wait for a frame that
          // gives the keyboard to the dialog.
          EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000)) << "the file dialog has no focus";
          wxUIActionSimulator& keys = m_sim;
          EXPECT_TRUE(TypeLocation(title, path)) << "the file dialog's location box does not hold " << path;
          const wxImage shot = SettledShot(place.rect);
          if (picture) KeepShot(shot, picture);
          keys.Char(WXK_RETURN);
          AwaitChosen(title, path);
        });
  }
  // Waits until the toolkit's dialog of the title has taken the path
  // typed into its location box. A loaded dialog that reads its folder anew
  // meanwhile can drop the Enter (it stays, its box holding the path):
  // Enter is pressed again while the box still has the keyboard, twice at
  // most.
  void AwaitChosen(const std::string& title, const std::string& path) {
    auto gone = [&] {
      const std::vector<void*> shown = toolkit::ShownChoosers();
      return std::none_of(shown.begin(), shown.end(), [&](void* c) { return toolkit::Title(c) == title; });
    };
    for (int again = 0; again < 2 && !WaitUntil(gone, 4000); ++again) {
      const std::optional<std::string> text = toolkit::FocusedBoxText(title);
      if (!text || text->compare(0, path.size(), path) != 0) break;
      m_sim.Char(WXK_RETURN);
    }
  }
  // Chooses the folder in the folder dialog: the path typed into its
  // location box; once the box has added what it completes the name with
  // (shown selected), Delete takes that away and Enter chooses the folder.
  std::unique_ptr<FileDialogHand> ChooseFolder(const char* title, const std::string& path, const char* picture) {
    return std::make_unique<FileDialogHand>(
        title, [this, title = std::string(title), path, picture](const XWindowPlace& place) {
          EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000)) << "the folder dialog has no focus";
          wxUIActionSimulator& keys = m_sim;  // straight to the dialog, as above
          EXPECT_TRUE(TypeLocation(title, path)) << "the folder dialog's location box does not hold " << path;
          SettledShot(place.rect);
          keys.Char(WXK_DELETE);
          const wxImage shot = SettledShot(place.rect);
          if (picture) KeepShot(shot, picture);
          keys.Char(WXK_RETURN);
          AwaitChosen(title, path);
        });
  }
  // Clicks the page's item in the project tree.
  void ClickInTree(CPrjItem* page) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    qv::windows::CPrjTreeModel& model = bar->ProjectModel();
    const qv::windows::TreeItem item = model.GetPageItem(page);
    ASSERT_NE(item, 0);
    for (qv::windows::TreeItem walk = model.GetParent(item); walk; walk = model.GetParent(walk))
      model.SetExpanded(walk, true);
    bar->ShowModels();
    qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
    const wxTreeItemId id = tree->ItemOf(item);
    tree->EnsureVisible(id);
    wxRect rect;
    ASSERT_TRUE(
        WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    // A plain click: the keys of an earlier shortcut are up (a key the X
    // server still holds down would make it a Ctrl or Shift click).
    WaitForModifiersUp();
    ASSERT_TRUE(m_mouse.Click(tree));
    ASSERT_TRUE(WaitUntil([&] { return model.IsSelected(item) && model.GetSelection().size() == 1; }));
  }
  // Clicks the workspace bar's tab button until the bar shows that tab (a
  // click lost to a loaded X server is made again, at most three times).
  bool ClickWorkspaceTab(int tab) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    return RepeatUntil([&] { Click(bar->TabButton(tab)); },
                       [&] { return bar->GetSelectedTab() == tab && OnScreen(bar->TabButton(tab)); }, 3, 4000);
  }
  // Clicks the page's tab; a tab the row does not show is reached by a
  // double click on the page in the workspace tree.
  void ClickTab(CPrjItem* page) {
    if (const auto place = TabPlace(page))
      Click(place->first, place->second);
    else
      OpenFromTree(page);
  }
  // The tab row that shows the page's tab and a point on the tab (nothing
  // when the row does not show it).
  std::optional<std::pair<wxAuiTabCtrl*, wxPoint>> TabPlace(CPrjItem* page) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
    const int index = FindTab(frame, page);
    if (!notebook || index < 0) return std::nullopt;
    wxWindow* wanted = notebook->GetPage(static_cast<size_t>(index));
    for (wxWindow* child : notebook->GetChildren())
      if (auto* row = dynamic_cast<wxAuiTabCtrl*>(child); row && row->IsShown()) {
        const int y = row->GetClientSize().y / 2;
        for (int x = 0; x < row->GetClientSize().x; x += 4) {
          wxWindow* hit = nullptr;
          if (row->TabHitTest(x, y, &hit) && hit == wanted) return std::make_pair(row, wxPoint(x + 10, y));
        }
      }
    return std::nullopt;
  }
  // The project tree of the workspace bar (null without one).
  wxTreeCtrl* WorkspaceTree() {
    wxTreeCtrl* tree = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* w) {
      if (auto* t = dynamic_cast<wxTreeCtrl*>(w)) tree = t;
      for (wxWindow* child : w->GetChildren())
        if (!tree) find(child);
    };
    if (wxWindow* bar = frame->Aui().GetPane("Workspace").window) find(bar);
    return tree;
  }
  // Opens the page with a double click on it in the workspace bar's project
  // tree. The bar shows one tree at a time: when it shows another (the
  // resource tree), the project tree's tab is clicked first, as a person
  // does, and the tab shown before is clicked again once the page is open.
  void OpenFromTree(CPrjItem* page) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    ASSERT_NE(bar, nullptr);
    wxTreeCtrl* tree = bar->ProjectTree();
    ASSERT_NE(tree, nullptr);
    int projectTab = -1;
    for (int tab = 0; tab < bar->GetTabCount(); ++tab)
      if (bar->GetTabText(tab) == "ProjectView") projectTab = tab;
    ASSERT_GE(projectTab, 0);
    const int shownTab = bar->GetSelectedTab();
    if (shownTab != projectTab) {
      ASSERT_TRUE(ClickWorkspaceTab(projectTab));
    }
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); })) << "the project tree is not on the screen";
    OpenFromShownTree(tree, page);
    if (shownTab != projectTab) {
      EXPECT_TRUE(ClickWorkspaceTab(shownTab));
    }
  }
  void OpenFromShownTree(wxTreeCtrl* tree, CPrjItem* page) {
    CPrjDoc* owner = nullptr;
    for (CPrjDoc* doc : GetQuorvelApp().GetProjectList()) {
      const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(doc);
      if (std::find(pages.begin(), pages.end(), page) != pages.end()) owner = doc;
    }
    ASSERT_NE(owner, nullptr);
    const wxString project = wxString::FromUTF8(owner->GetTitle().GetString());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie); top.IsOk();
         top = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(top) != project) continue;
      tree->Expand(top);
      wxTreeItemIdValue inner;
      for (wxTreeItemId item = tree->GetFirstChild(top, inner); item.IsOk(); item = tree->GetNextChild(top, inner)) {
        if (tree->GetItemText(item) != wxString::FromUTF8(page->GetPageName().GetString())) continue;
        tree->EnsureVisible(item);
        wxRect rect;
        ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(item, rect, true); }));
        ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        m_sim.MouseDblClick();
        WaitForButton(false);
        return;
      }
    }
    ADD_FAILURE() << "the tree shows no such page";
  }

  // Presses the key (the caller waits for what it does); a shortcut's
  // modifiers are let go before this returns, as the X server has them.
  void Press(int key, int modifiers = wxMOD_NONE) {
    m_sim.Char(key, modifiers);
    if (modifiers != wxMOD_NONE) WaitForModifiersUp();
  }
  // Clicks the item of a tree that holds the text (the root or one of its
  // children).
  void ClickTreeItem(wxTreeCtrl* tree, const wxString& text) {
    ASSERT_NE(tree, nullptr);
    wxTreeItemId found;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree->GetRootItem();
    if (tree->GetItemText(root) == text) found = root;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk() && !found.IsOk();
         child = tree->GetNextChild(root, cookie))
      if (tree->GetItemText(child) == text) found = child;
    ASSERT_TRUE(found.IsOk()) << text;
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(found, rect, true); }));
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    ASSERT_TRUE(m_mouse.Click(tree));
    ASSERT_TRUE(WaitUntil([&] { return tree->GetSelection() == found; }));
    PumpUntilIdle();
  }
  // The centre of a grid cell in the grid window.
  static wxPoint CellCentre(wxGrid* grid, int row, int column) {
    const wxRect rect = grid->CellToRect(row, column);
    return grid->CalcScrolledPosition(rect.GetPosition()) + wxPoint(rect.width / 2, rect.height / 2);
  }
  // Clicks the cell, opens its editor with Enter (unless the click did),
  // types the text over what it holds and ends with Enter.
  void TypeIntoCell(wxGrid* grid, int row, int column, const char* text) {
    ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, row, column)));
    ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
    ASSERT_TRUE(WaitUntil([&] { return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column; }));
    PumpUntilIdle();
    // (A click on the cell that already was the current one opens its
    // editor itself.)
    if (!grid->IsCellEditControlShown()) m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return grid->IsCellEditControlShown(); }));
    PumpUntilIdle();
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !grid->IsCellEditControlShown(); }));
    PumpUntilIdle();
  }
  // Clicks a long-text cell, opens its multi-line pop-up with Enter
  // (unless the click did), types the text over what it holds and takes
  // it with Enter.
  void TypeIntoLongTextCell(wxGrid* grid, int row, int column, const char* text, const char* shot = nullptr) {
    DialogHand popup("Multiline Edit", [&](wxDialog& dialog) {
      wxWindow* edit = dialog.FindWindow("m_text");
      ASSERT_NE(edit, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return OnScreen(edit) && wxWindow::FindFocus() == edit; }));
      if (shot) Shoot(dialog, shot);
      m_sim.Char('a', wxMOD_CONTROL);
      m_sim.Text(text);
      m_sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, row, column)));
    ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
    ASSERT_TRUE(WaitUntil([&] { return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column; }));
    PumpUntilIdle();
    if (!popup.Seen() && !ShownDialog("Multiline Edit")) m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return popup.Seen() && !ShownDialog("Multiline Edit"); }));
    EXPECT_FALSE(grid->IsCellEditControlShown()) << "the pop-up stands in for the cell's own editor";
    PumpUntilIdle();
  }
  static void WaitForModifiersUp() {
    EXPECT_TRUE(WaitUntil(
        [] { return !wxGetKeyState(WXK_CONTROL) && !wxGetKeyState(WXK_SHIFT) && !wxGetKeyState(WXK_ALT); }, 2000))
        << "a modifier key stays down";
  }
  // Whether a line of the output pane holds the text, and all its lines.
  bool LogHas(const std::string& text) const {
    for (const CString& line : frame->Output().GetLines())
      if (line.Find(text.c_str()) >= 0) return true;
    return false;
  }
  std::string Log() const {
    std::string all;
    for (const CString& line : frame->Output().GetLines()) all += std::string(line.GetString()) + "\n";
    return all;
  }
  // The messages the program showed, one a line.
  std::string Said() const {
    std::string all;
    for (const std::string& message : messages) all += message + "\n";
    return all;
  }

  Mouse m_mouse;
  // When and where the last click of Click was pressed (screen point).
  std::optional<std::pair<std::chrono::steady_clock::time_point, wxPoint>> m_lastClick;
  // The keys go through the mouse's simulator, each once the window it is
  // meant for has the keyboard.
  Keyboard m_sim{m_mouse.Simulator()};
  std::unique_ptr<DialogWatch> m_watch;
};

// A designer's session with Kelvo Graphics pages: the program runs the
// queue its containers raise their events through.
class RichPageUserTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    m_pump = std::make_unique<qvui::CWxQueuePump>();
  }
  void TearDown() override {
    SyntheticUserTest::TearDown();
    m_pump.reset();
  }
  std::unique_ptr<qvui::CWxQueuePump> m_pump;

  // The property grid's pane shown, and its grid (null without one).
  qv::windows::CObjPropGrid* ShownGrid() {
    frame->ShowPane("PropertyGrid", true);
    return frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  }
  // The machine's installed themes of one theme group, each file written
  // into the test's folder.
  void InstallThemes(std::initializer_list<const char*> names) {
    std::vector<qv::document::InstalledTheme> installed;
    for (const char* name : names) {
      const std::string file = File(name);
      std::ofstream(file) << "<Theme>\n  <ThemeGroup>Standard</ThemeGroup>\n</Theme>\n";
      installed.emplace_back(name, CString(file.c_str()));
    }
    shell->GetProjectContext().themes.installed = [installed] { return installed; };
  }
  // The project's item in the project tree (not ok when it is not there).
  wxTreeItemId ProjectItem(CPrjDoc& project) {
    wxTreeItemId item;
    wxTreeCtrl* tree = WorkspaceTree();
    if (!tree) return item;
    WaitUntil([&] {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk();
           i = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(i).StartsWith(wxString::FromUTF8(project.GetTitle().GetString()))) item = i;
      return item.IsOk();
    });
    return item;
  }
  // An item of the project tree clicked as a designer clicks it.
  bool ClickProjectTreeItem(const wxTreeItemId& which) {
    wxTreeCtrl* tree = WorkspaceTree();
    wxRect box;
    if (!tree || !which.IsOk() || !WaitUntil([&] { return tree->GetBoundingRect(which, box, true); })) return false;
    if (!m_mouse.MoveTo(tree, box.GetPosition() + wxPoint(10, box.height / 2))) return false;
    m_sim.MouseClick();
    return true;
  }
};

// The window inside `window` (or itself) whose class name holds the text.
inline wxWindow* FindByClass(wxWindow* window, const char* text) {
  if (wxString(window->GetClassInfo()->GetClassName()).Contains(text)) return window;
  for (wxWindow* child : window->GetChildren())
    if (wxWindow* found = FindByClass(child, text)) return found;
  return nullptr;
}

// How much of the picture is the label editor's grey edit page.
inline double GreyShare(const wxImage& shot) {
  size_t grey = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      if (shot.GetRed(x, y) == 192 && shot.GetGreen(x, y) == 192 && shot.GetBlue(x, y) == 192) ++grey;
  const double all = static_cast<double>(shot.GetWidth()) * shot.GetHeight();
  return all > 0 ? static_cast<double>(grey) / all : 0;
}

// The join map on the screen, or null.
inline wxDialog* ShownJoinMap() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsShown() && dialog->IsModal() && dialog->GetTitle() == "Join Map")
      return dialog;
  return nullptr;
}

// What the rich-control panel's compile packs beside the project: the
// runtime's container and shared library in the system controls folder,
// and its installers beside that folder.
inline void MakeRichCompileSupport(const std::string& system) {
  std::filesystem::create_directories(system + "/controls");
  std::ofstream(system + "/container10.swf") << "container";
  std::ofstream(system + "/controls/BaseObjectsRSL.swf") << "library";
  const std::string support = std::filesystem::path(system).parent_path().string() + "/PelixVelkor";
  std::filesystem::create_directories(support);
  std::ofstream(support + "/NorvaneVelkor installer.exe") << "exe";
  std::ofstream(support + "/NorvaneVelkor installer.air") << "air";
}

}  // namespace qvguitest
