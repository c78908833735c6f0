// A person's hand on the main window's menu bar and on the toolkit's own
// dialogs, for the window tests: a menu opened with a click on its title
// and an entry clicked in it (through its submenus), as the X server has
// the pointer; and the message boxes, file, folder and print dialogs the
// toolkit shows, which are none of wx's windows: found, and their buttons
// placed on the screen for a click.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

// Last: the X server's headers come with it.
#include "synthetic_user.h"

namespace qvguitest {

namespace toolkit {

// Whether the widget is mapped, and whether it takes input (not grayed).
inline bool IsMapped(GtkWidget* widget) {
  static const auto mapped = Function<int (*)(GtkWidget*)>("gtk_widget_get_mapped");
  return widget && mapped && mapped(widget);
}
inline bool IsSensitive(GtkWidget* widget) {
  static const auto sensitive = Function<int (*)(GtkWidget*)>("gtk_widget_is_sensitive");
  return widget && sensitive && sensitive(widget);
}

// The item a menu lights (under the pointer or the keys); null: none.
inline GtkWidget* LitItem(GtkWidget* menu) {
  static const auto selected = Function<GtkWidget* (*)(GtkWidget*)>("gtk_menu_shell_get_selected_item");
  return menu && selected ? selected(menu) : nullptr;
}

// The toolkit's dialogs on the screen that the program made without wx's
// windows (wx's own dialogs are plain windows of the toolkit): message
// boxes, file and folder choosers, the print dialog.
inline std::vector<void*> ShownNativeDialogs() {
  static const auto list = Function<ListNode* (*)()>("gtk_window_list_toplevels");
  static const auto release = Function<void (*)(ListNode*)>("g_list_free");
  std::vector<void*> shown;
  if (!list || !release) return shown;
  ListNode* all = list();
  for (ListNode* node = all; node; node = node->next)
    if (IsA(node->data, "gtk_dialog_get_type") && IsMapped(static_cast<GtkWidget*>(node->data)))
      shown.push_back(node->data);
  release(all);
  return shown;
}
// The menus on the screen (the menu bar's open menus, a popup menu): the
// toolkit's popup windows that hold a menu.
inline std::vector<void*> ShownMenus() {
  static const auto list = Function<ListNode* (*)()>("gtk_window_list_toplevels");
  static const auto release = Function<void (*)(ListNode*)>("g_list_free");
  static const auto child = Function<GtkWidget* (*)(void*)>("gtk_bin_get_child");
  std::vector<void*> shown;
  if (!list || !release || !child) return shown;
  ListNode* all = list();
  for (ListNode* node = all; node; node = node->next)
    if (IsA(node->data, "gtk_window_get_type") && IsMapped(static_cast<GtkWidget*>(node->data)))
      if (GtkWidget* inside = child(node->data); IsA(inside, "gtk_menu_get_type") && IsMapped(inside))
        shown.push_back(inside);
  release(all);
  return shown;
}
// The X window of a toolkit window (0 while it has none).
inline unsigned long XWindowOf(void* window) {
  static const auto windowOf = Function<void* (*)(GtkWidget*)>("gtk_widget_get_window");
  static const auto xid = Function<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  void* native = windowOf ? windowOf(static_cast<GtkWidget*>(window)) : nullptr;
  return native && xid ? xid(native) : 0;
}
// A file chooser's action: 0 open, 1 save, 2 choose a folder, 3 make one.
inline int ChooserAction(void* chooser) {
  static const auto action = Function<int (*)(void*)>("gtk_file_chooser_get_action");
  return action ? action(chooser) : 0;
}
// The name of the file chooser's filter shown ("Project Files (*.qvp)").
inline std::string ChooserFilterName(void* chooser) {
  static const auto filter = Function<void* (*)(void*)>("gtk_file_chooser_get_filter");
  static const auto name = Function<const char* (*)(void*)>("gtk_file_filter_get_name");
  void* shown = filter ? filter(chooser) : nullptr;
  const char* text = shown && name ? name(shown) : nullptr;
  return text ? text : "";
}

// The button of a dialog's response (GTK_RESPONSE_OK -5, CANCEL -6,
// CLOSE -7, YES -8, NO -9); null when the dialog has none.
inline GtkWidget* ResponseButton(void* dialog, int response) {
  static const auto button = Function<GtkWidget* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
  return button ? button(dialog, response) : nullptr;
}
constexpr int kResponseOk = -5, kResponseCancel = -6, kResponseClose = -7, kResponseYes = -8, kResponseNo = -9;

}  // namespace toolkit

// Moves the pointer to the point of the screen and waits until the X
// server has it there.
inline bool PointAt(wxUIActionSimulator& sim, const wxPoint& point) {
  if (wxGetMousePosition() == point) {
    sim.MouseMove(point + wxPoint(1, 1));
    WaitUntil([&] { return wxGetMousePosition() != point; }, 1000);
  }
  sim.MouseMove(point);
  return WaitUntil([&] { return wxGetMousePosition() == point; }, 3000);
}

// Clicks a widget of the toolkit's own (a button of its dialog) in its
// middle, as the X server has the pointer; false when it is not on the
// screen or grayed.
inline bool ClickWidget(wxUIActionSimulator& sim, GtkWidget* widget) {
  const wxRect rect = toolkit::ScreenRect(widget);
  if (rect.IsEmpty() || !toolkit::IsSensitive(widget) ||
      !PointAt(sim, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)))
    return false;
  sim.MouseDown();
  WaitUntil([] { return wxGetMouseState().LeftIsDown(); }, 2000);
  sim.MouseUp();
  WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
  return true;
}

// An entry of the menu bar: the menu's index in the bar and the items from
// the menu's own down to the entry (the submenus' items before it).
struct MenuPath {
  size_t menu = 0;
  std::vector<wxMenuItem*> items;
  // "File > Close", the labels without their mnemonics.
  std::string Text(wxMenuBar& bar) const {
    std::string text = bar.GetMenuLabelText(menu).utf8_string();
    for (wxMenuItem* item : items) text += " > " + item->GetItemLabelText().utf8_string();
    return text;
  }
};

// Every entry of the menu bar that runs a command (no separators, no
// submenus themselves), in the bar's order.
inline std::vector<MenuPath> MenuBarEntries(wxMenuBar& bar) {
  std::vector<MenuPath> entries;
  std::function<void(const MenuPath&, wxMenu*)> walk = [&](const MenuPath& path, wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      MenuPath deeper = path;
      deeper.items.push_back(item);
      if (item->IsSubMenu())
        walk(deeper, item->GetSubMenu());
      else
        entries.push_back(deeper);
    }
  };
  for (size_t i = 0; i < bar.GetMenuCount(); ++i) walk(MenuPath{i, {}}, bar.GetMenu(i));
  return entries;
}

// Whether every item on the way is enabled as the frame's rules say now.
inline bool IsEnabledNow(const MenuPath& path) {
  for (wxMenuItem* item : path.items)
    if (!item->IsEnabled()) return false;
  return !path.items.empty();
}

// Chooses entries of a frame's menu bar as a person does with the mouse:
// a click on the menu's title opens it, the pointer goes to the entry
// (resting on a submenu's item until the submenu opens, then across into
// it) and a click there chooses it. Each move is waited on until the X
// server has the pointer there and the menu lights the item under it.
class MenuBarHand {
 public:
  explicit MenuBarHand(wxUIActionSimulator& sim) : m_sim(sim) {}

  // Chooses the entry; "" when it was clicked, else what stood in the way
  // (the menus are closed again then). The command runs as the click's
  // release is handled (a dialog it opens is the caller's to answer).
  std::string Choose(wxMenuBar& bar, const MenuPath& path) {
    wxMenu* menu = bar.GetMenu(path.menu);
    if (!menu || path.items.empty()) return "no such menu";
    GtkWidget* title = menu->m_owner;
    const wxRect titleRect = toolkit::ScreenRect(title);
    if (titleRect.IsEmpty()) return "the menu's title is not on the screen";
    // The title pressed: the menu opens as the press is handled.
    if (!PointAt(Centre(titleRect))) return "the pointer did not reach the menu's title";
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      m_sim.MouseDown();
      opened = WaitOpen(menu->m_menu, 3000);
      m_sim.MouseUp();
      WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
      if (!opened) opened = WaitOpen(menu->m_menu, 1000);
    }
    if (!opened) return "the menu did not open";
    GtkWidget* shell = menu->m_menu;
    for (size_t level = 0; level < path.items.size(); ++level) {
      wxMenuItem* item = path.items[level];
      GtkWidget* widget = item->GetMenuItem();
      if (!WaitUntil([&] { return !toolkit::ScreenRect(widget).IsEmpty(); }, 3000)) {
        CloseMenus();
        return "the entry " + item->GetItemLabelText().utf8_string() + " is not on the screen";
      }
      if (!toolkit::IsSensitive(widget)) {
        CloseMenus();
        return "the entry " + item->GetItemLabelText().utf8_string() + " is grayed";
      }
      const wxRect rect = toolkit::ScreenRect(widget);
      if (level > 0) {
        // Across into the submenu at the height of the item that opened
        // it, then down (or up) to the entry: the pointer stays in the
        // submenu on its way.
        const wxPoint now = wxGetMousePosition();
        const wxRect menuRect = toolkit::ScreenRect(shell);
        const wxPoint inside(rect.x + std::min(12, rect.width / 2),
                             std::clamp(now.y, menuRect.y + 2, menuRect.GetBottom() - 2));
        if (!PointAt(inside)) {
          CloseMenus();
          return "the pointer did not reach the submenu";
        }
      }
      if (!PointAt(Centre(rect)) || !WaitUntil([&] { return toolkit::LitItem(shell) == widget; }, 3000)) {
        CloseMenus();
        return "the entry " + item->GetItemLabelText().utf8_string() + " did not light under the pointer";
      }
      if (item->IsSubMenu()) {
        // The submenu opens after the pointer rests on its item.
        wxMenu* submenu = item->GetSubMenu();
        if (!WaitOpen(submenu->m_menu, 3000)) {
          CloseMenus();
          return "the submenu " + item->GetItemLabelText().utf8_string() + " did not open";
        }
        shell = submenu->m_menu;
        continue;
      }
      m_sim.MouseDown();
      m_sim.MouseUp();
      WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
      return std::string();
    }
    CloseMenus();
    return "the path ends in a submenu";
  }

 private:
  static wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
  bool PointAt(const wxPoint& point) { return qvguitest::PointAt(m_sim, point); }
  // Waits until the menu is open and stays where the toolkit placed it.
  static bool WaitOpen(GtkWidget* menu, int milliseconds) {
    wxRect last;
    return WaitUntil(
        [&] {
          const wxRect now = toolkit::ScreenRect(menu);
          const bool same = !now.IsEmpty() && now == last;
          last = now;
          return same;
        },
        milliseconds);
  }
  // Escape closes the open menus, one a press.
  void CloseMenus() {
    for (int i = 0; i < 3; ++i) m_sim.Char(WXK_ESCAPE);
    PumpUntilIdle();
  }
  wxUIActionSimulator& m_sim;
};

}  // namespace qvguitest
