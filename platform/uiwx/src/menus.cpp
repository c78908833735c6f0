#include "qvuiwx/menus.h"

#include <cstring>
#include <string>

#include "qvuiwx/toolkitcall.h"

namespace qvuiwx {

#ifdef __WXGTK__
namespace {

// The few toolkit calls needed, looked up where the toolkit already is
// (the program links it through wx, without its development files).
struct LabelCalls {
  using BinGetChild = GtkWidget* (*)(GtkWidget*);
  using TypeGetter = unsigned long (*)();
  using IsA = int (*)(void*, unsigned long);
  using GetLabel = const char* (*)(GtkWidget*);
  using SetMarkup = void (*)(GtkWidget*, const char*);
  using GetUseMarkup = int (*)(GtkWidget*);
  using Escape = char* (*)(const char*, long);
  using Free = void (*)(void*);
  BinGetChild binGetChild = ToolkitCall<BinGetChild>("gtk_bin_get_child");
  TypeGetter labelType = ToolkitCall<TypeGetter>("gtk_label_get_type");
  IsA isA = ToolkitCall<IsA>("g_type_check_instance_is_a");
  GetLabel getLabel = ToolkitCall<GetLabel>("gtk_label_get_label");
  SetMarkup setMarkup = ToolkitCall<SetMarkup>("gtk_label_set_markup_with_mnemonic");
  GetUseMarkup getUseMarkup = ToolkitCall<GetUseMarkup>("gtk_label_get_use_markup");
  Escape escape = ToolkitCall<Escape>("g_markup_escape_text");
  Free free = ToolkitCall<Free>("g_free");

  bool Complete() const {
    return binGetChild && labelType && isA && getLabel && setMarkup && getUseMarkup && escape && free;
  }
  // The label widget of a menu item, or null.
  GtkWidget* LabelOf(const wxMenuItem& item) const {
    if (!Complete()) return nullptr;
    GtkWidget* widget = item.GetMenuItem();
    GtkWidget* child = widget ? binGetChild(widget) : nullptr;
    return child && isA(child, labelType()) ? child : nullptr;
  }
};

const LabelCalls& Calls() {
  static const LabelCalls calls;
  return calls;
}

constexpr const char* kBoldStart = "<b>";

}  // namespace

bool ShowMenuItemBold(wxMenuItem& item) {
  const LabelCalls& calls = Calls();
  GtkWidget* label = calls.LabelOf(item);
  if (!label) return false;
  if (IsMenuItemBold(item)) return true;
  // The label keeps its mnemonic form (an underscore before the access
  // key, a doubled one for a plain underscore); only the markup's own
  // characters are escaped.
  const char* text = calls.getLabel(label);
  char* escaped = calls.escape(text ? text : "", -1);
  if (!escaped) return false;
  const std::string markup = std::string(kBoldStart) + escaped + "</b>";
  calls.free(escaped);
  calls.setMarkup(label, markup.c_str());
  return true;
}

bool IsMenuItemBold(const wxMenuItem& item) {
  const LabelCalls& calls = Calls();
  GtkWidget* label = calls.LabelOf(item);
  if (!label || !calls.getUseMarkup(label)) return false;
  const char* text = calls.getLabel(label);
  return text && std::strncmp(text, kBoldStart, std::strlen(kBoldStart)) == 0;
}
#else
bool ShowMenuItemBold(wxMenuItem&) { return false; }
bool IsMenuItemBold(const wxMenuItem&) { return false; }
#endif

void MarkDefaultMenuItem(wxMenuItem& item) {
  if (!ShowMenuItemBold(item)) item.SetItemLabel(item.GetItemLabel() + " (default)");
}

}  // namespace qvuiwx
