#include "qvuiwx/combokeys.h"

#include <cstdint>
#include <utility>

#include "qvuiwx/toolkitcall.h"

namespace qvuiwx {

#ifdef __WXGTK__
namespace {

// The toolkit calls needed, looked up where the toolkit already is (the
// program links it through wx, without its development files). The list
// of a box takes its keys before any handler of its own could see them;
// only a key watcher of the toolkit sees them first.
struct ListCalls {
  using Watcher = int (*)(GtkWidget*, void*, void*);
  using InstallWatcher = unsigned (*)(Watcher, void*);
  using RemoveWatcher = void (*)(unsigned);
  using GetPopupAccessible = void* (*)(GtkWidget*);
  using AccessibleWidget = GtkWidget* (*)(void*);
  using Popdown = void (*)(GtkWidget*);
  using EventType = int (*)(const void*);
  using EventKeyval = int (*)(const void*, unsigned*);
  using EventState = int (*)(const void*, unsigned*);
  using KeyvalToUnicode = std::uint32_t (*)(unsigned);
  InstallWatcher install = ToolkitCall<InstallWatcher>("gtk_key_snooper_install");
  RemoveWatcher remove = ToolkitCall<RemoveWatcher>("gtk_key_snooper_remove");
  GetPopupAccessible popupAccessible = ToolkitCall<GetPopupAccessible>("gtk_combo_box_get_popup_accessible");
  AccessibleWidget accessibleWidget = ToolkitCall<AccessibleWidget>("gtk_accessible_get_widget");
  Popdown popdown = ToolkitCall<Popdown>("gtk_combo_box_popdown");
  EventType type = ToolkitCall<EventType>("gdk_event_get_event_type");
  EventKeyval keyval = ToolkitCall<EventKeyval>("gdk_event_get_keyval");
  EventState state = ToolkitCall<EventState>("gdk_event_get_state");
  KeyvalToUnicode toUnicode = ToolkitCall<KeyvalToUnicode>("gdk_keyval_to_unicode");

  bool Complete() const {
    return install && remove && popupAccessible && accessibleWidget && popdown && type && keyval && state && toUnicode;
  }
};

const ListCalls& DroppedListCalls() {
  static const ListCalls calls;
  return calls;
}

constexpr int kKeyPress = 8;
constexpr unsigned kControlMask = 1u << 2, kAltMask = 1u << 3;

int WatchKey(GtkWidget* grab, void* event, void* data) {
  return static_cast<CDroppedListTyping*>(data)->TakeKey(grab, event) ? 1 : 0;
}

}  // namespace

CDroppedListTyping::CDroppedListTyping(wxComboBox& box, std::function<void(wxUniChar)> typed)
    : m_box(box), m_typed(std::move(typed)) {
  const ListCalls& calls = DroppedListCalls();
  if (calls.Complete() && m_typed) m_snooper = calls.install(&WatchKey, this);
}

CDroppedListTyping::~CDroppedListTyping() {
  if (m_snooper) DroppedListCalls().remove(m_snooper);
}

bool CDroppedListTyping::TakeKey(void* grab, void* event) {
  const ListCalls& calls = DroppedListCalls();
  GtkWidget* combo = m_box.GetHandle();
  if (!combo || !grab || calls.type(event) != kKeyPress) return false;
  // Only while this box's list is down: the list then holds the keyboard.
  void* accessible = calls.popupAccessible(combo);
  if (!accessible || calls.accessibleWidget(accessible) != grab) return false;
  unsigned keyval = 0, state = 0;
  if (!calls.keyval(event, &keyval)) return false;
  calls.state(event, &state);
  if (state & (kControlMask | kAltMask)) return false;
  const std::uint32_t ch = calls.toUnicode(keyval);
  if (ch < 0x20 || ch == 0x7F) return false;
  calls.popdown(combo);
  m_typed(wxUniChar(ch));
  return true;
}
#else
CDroppedListTyping::CDroppedListTyping(wxComboBox& box, std::function<void(wxUniChar)> typed)
    : m_box(box), m_typed(std::move(typed)) {}
CDroppedListTyping::~CDroppedListTyping() = default;
bool CDroppedListTyping::TakeKey(void*, void*) { return false; }
#endif

}  // namespace qvuiwx
