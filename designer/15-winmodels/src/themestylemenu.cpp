/*
 * The theme tree's context menu is built from two tables made once: a registry that says what each
 * command does and when it is enabled or checked, and an ordered list of menu items that says when
 * each is shown. Both read the context passed in at the time of the call and keep nothing of it,
 * so one pair of tables serves any selection. Commands work on the context's model and then have
 * its tree reload or redraw. Shortcut keys look up the same registry without going through the
 * menu.
 */
#include "qvwinmodels/themestylemenu.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "qvthemes/theme.h"

namespace qv::windows {

namespace {

using Page = qv::themes::CThemeStylePageModel;
using C = const ThemeStyleMenuContext&;

// The registry hands contexts around as untyped pointers. The cast is unchecked, so anything run
// through this registry must be given a ThemeStyleMenuContext.
const ThemeStyleMenuContext& Of(const void* context) { return *static_cast<const ThemeStyleMenuContext*>(context); }
ThemeStyleMenuContext& Of(void* context) { return *static_cast<ThemeStyleMenuContext*>(context); }

bool HasStyle(C c) { return c.model->CountSelectedStyles() > 0; }
bool OneItem(C c) { return c.selectedItems == 1; }
// "&Set Default" is the clearing entry, checked, while the previewed style
// is its kind's default.
bool ShowsDefault(C c) {
  return HasStyle(c) && c.model->IsDefaultStyle(c.model->GetSelectedCategory(), c.model->GetSelectedStyle());
}

template <size_t N>
bool IsIn(const int (&list)[N], UINT id) {
  return std::find(std::begin(list), std::end(list), static_cast<int>(id)) != std::end(list);
}

// The edits of the tree.
void Add(ThemeStyleMenuContext& c) {
  // A new style for every kind selected; all of them selected after.
  std::vector<Page::StyleRef> added;
  for (const CString& kind : c.categories) {
    const CString name = c.model->AddStyle(kind);
    // An empty name means that no style was made for that kind. If none was made at all, the tree
    // is not reloaded and its selection stays.
    if (!name.IsEmpty()) added.push_back({kind, name});
  }
  if (!added.empty()) c.tree->ReloadSelecting(std::move(added));
}
void Delete(ThemeStyleMenuContext& c) {
  // The category is read first because the selection it comes from goes with the deleted styles.
  // The empty name reloads the tree at the kind itself.
  const CString category = c.model->GetSelectedCategory();
  if (c.model->DeleteSelectedStyles()) c.tree->ReloadAt(category, CString());
}
void Rename(ThemeStyleMenuContext& c) {
  const CString style = c.model->GetSelectedStyle();
  // The condition repeats the command's enabling rule because RunThemeStyleKey runs a handler
  // without asking that rule.
  if (OneItem(c) && !style.IsEmpty()) c.tree->StartRename(c.model->GetSelectedCategory(), style);
}
// Both default commands end here, and the model's present state decides the direction, so a call
// with either id switches to the opposite.
void ToggleDefault(ThemeStyleMenuContext& c) {
  const CString category = c.model->GetSelectedCategory();
  const CString style = c.model->GetSelectedStyle();
  if (style.IsEmpty()) return;
  if (c.model->IsDefaultStyle(category, style))
    c.model->ClearDefaultStyle(category, style);
  else
    c.model->SetDefaultStyle(category, style);
  c.tree->ReloadAt(category, style);
}
void Paste(ThemeStyleMenuContext& c) {
  // The tree reloads with the model's selection as it stands after pasting.
  if (c.model->PasteStyles()) c.tree->ReloadSelecting(c.model->GetSelection());
}

}  // namespace

const qvui::CommandRegistry& ThemeStyleMenuActions() {
  // The lambda runs on the first call only; later calls return the same registry, so references to
  // its entries stay good.
  static const qvui::CommandRegistry registry = [] {
    using namespace themestyle;
    using qvui::CommandKind;
    using qvui::CommandRule;
    // The name identifies the command, and the label is the menu's text, with a tab before the
    // shortcut.
    struct Row {
      UINT id;
      const char* name;
      const char* label;
    };
    // The tree's own edits.
    const Row edits[] = {
        {kAdd, "themestyle.add", "&Add\tCtrl+A"},
        {kDelete, "themestyle.delete", "&Delete\tDel"},
        {kRename, "themestyle.rename", "&Rename\tCtrl+R"},
        {kSetDefault, "themestyle.setdefault", "&Set Default"},
        {kClearDefault, "themestyle.cleardefault", "&Set Default"},
        {kCopy, "themestyle.copy", "&Copy\tCtrl+C"},
        {kPaste, "themestyle.paste", "Paste\tCtrl+V"},
        {kAllProperties, "themestyle.allproperties", "All Properties"},
    };
    // The style commands; those of Page::kStyleCommands set a value at
    // once and are the submenus' check entries, the others ask first.
    const Row styles[] = {
        {180, "themestyle.pagebackcolor", "Page Background Color"},
        {182, "themestyle.pagegraphicfile", "Page Graphic File"},
        {183, "themestyle.pagegraphicmode.stretch", "Stretch Fit"},
        {184, "themestyle.pagegraphicmode.tile", "Tile Fit"},
        {185, "themestyle.replacepagegraphics.no", "No"},
        {186, "themestyle.replacepagegraphics.yes", "Yes"},
        {148, "themestyle.controlbackcolor", "Control Background Color"},
        {120, "themestyle.facecolor", "Face Color"},
        {121, "themestyle.framecolor", "Frame Color"},
        {122, "themestyle.framethickness.none", "None"},
        {123, "themestyle.framethickness.thin", "Thin"},
        {124, "themestyle.framethickness.medium", "Medium"},
        {125, "themestyle.framethickness.thick", "Thick"},
        {167, "themestyle.framestyle", "Frame Style"},
        {126, "themestyle.graphicalignment", "Graphic Alignment"},
        {151, "themestyle.graphiccompression.no", "No"},
        {152, "themestyle.graphiccompression.yes", "Yes"},
        {128, "themestyle.graphicfile", "Graphic File"},
        {129, "themestyle.graphicmode.normal", "Normal Fit"},
        {130, "themestyle.graphicmode.stretch", "Stretch Fit"},
        {157, "themestyle.replacegraphics.no", "No"},
        {158, "themestyle.replacegraphics.yes", "Yes"},
        {131, "themestyle.shape.rectangular", "Rectangular"},
        {132, "themestyle.shape.elliptical", "Elliptical"},
        {133, "themestyle.shape.obround", "Obround"},
        {134, "themestyle.shape.radius", "Radius"},
        {160, "themestyle.radius.0", "0"},
        {161, "themestyle.radius.1", "1"},
        {162, "themestyle.radius.2", "2"},
        {163, "themestyle.radius.3", "3"},
        {164, "themestyle.radius.4", "4"},
        {165, "themestyle.radius.5", "5"},
        {150, "themestyle.statestyle", "State Style"},
        {166, "themestyle.style", "Style"},
        {139, "themestyle.style.2d", "2D"},
        {140, "themestyle.style.3d", "3D"},
        {141, "themestyle.style.shadow", "Shadow"},
        {142, "themestyle.style.extruded", "Extruded"},
        {153, "themestyle.syncstates.no", "No"},
        {154, "themestyle.syncstates.yes", "Yes"},
        {144, "themestyle.text", "Text"},
        {145, "themestyle.textalignment", "Text Alignment"},
        {146, "themestyle.textcolor", "Text Color"},
        {159, "themestyle.textfont", "Text Font"},
        {168, "themestyle.textstyle", "Text Style"},
        {155, "themestyle.textfringe.no", "No"},
        {156, "themestyle.textfringe.yes", "Yes"},
    };
    // A test on the typed context is wrapped into the untyped form that the registry takes.
    auto rule = [](std::function<bool(C)> test) {
      return CommandRule([test = std::move(test)](const void* context) { return test(Of(context)); });
    };
    auto handler = [](void (*edit)(ThemeStyleMenuContext&)) { return [edit](void* context) { edit(Of(context)); }; };
    qvui::CommandRegistry made;
    for (const Row& row : edits) {
      qvui::CommandInfo info(row.id, row.name, row.label);
      switch (row.id) {
        case kAdd:
          info.enabledWhen = rule([](C c) { return !c.categories.empty(); });
          info.run = handler(Add);
          break;
        case kDelete:
          info.enabledWhen = rule(HasStyle);
          info.run = handler(Delete);
          break;
        case kRename:
          info.enabledWhen = rule([](C c) { return HasStyle(c) && OneItem(c); });
          info.run = handler(Rename);
          break;
        // The two ids share label, enabling rule and handler and differ only in the check mark.
        // The menu shows the clearing one just when the style is the default, so its check rule
        // need not ask about the default again.
        case kSetDefault:
        case kClearDefault:
          info.kind = CommandKind::kCheck;
          info.enabledWhen = rule([](C c) { return HasStyle(c) && OneItem(c); });
          if (row.id == kClearDefault) info.checkedWhen = rule([](C c) { return HasStyle(c) && OneItem(c); });
          info.run = handler(ToggleDefault);
          break;
        case kCopy:
          info.enabledWhen = rule(HasStyle);
          info.run = [](void* context) { Of(context).model->CopySelectedStyles(); };
          break;
        case kPaste:
          // Pasting depends on what CTheme holds ready and not on the selection, so the context is
          // ignored.
          info.enabledWhen = rule([](C) { return CTheme::CanPasteStyles() != FALSE; });
          info.run = handler(Paste);
          break;
        case kAllProperties:
          info.enabledWhen = rule([](C c) { return c.model->CountSelectedStyles() == 1; });
          info.run = [](void* context) { Of(context).tree->ShowProperties(); };
          break;
      }
      made.Add(std::move(info));
    }
    for (const Row& row : styles) {
      qvui::CommandInfo info(row.id, row.name, row.label);
      // The number is copied because the closures below stay in the registry long after the row
      // and its table are gone.
      const int command = static_cast<int>(row.id);
      if (IsIn(Page::kStyleCommands, row.id)) {
        info.kind = CommandKind::kCheck;
        info.enabledWhen = rule([command](C c) { return c.model->IsCommandEnabled(command) != FALSE; });
        info.checkedWhen = rule([command](C c) { return c.model->IsCommandChecked(command) != FALSE; });
        // The command changes the model first and the tree shows the style afterwards, so the new
        // value is what is seen.
        info.run = [command](void* context) {
          ThemeStyleMenuContext& c = Of(context);
          c.model->RunCommand(command);
          c.tree->ShowStyle();
        };
      } else {
        info.enabledWhen = rule(HasStyle);
        // The tree asks for the value here; nothing is changed in the model directly.
        info.run = [command](void* context) { Of(context).tree->AskStyleValue(command); };
      }
      made.Add(std::move(info));
    }
    return made;
  }();
  return registry;
}

// The helpers build items whose conditions run later, each time a menu is made. They capture one
// another by value because the items outlive this call.
const std::vector<ThemeStyleMenuItem>& ThemeStyleMenuItems() {
  using namespace themestyle;
  // An entry greyed and checked by its action's rules.
  auto entry = [](UINT id, C c) {
    // Grey and check come from the registry's rules for the given context, so the menu states no
    // rules of its own for them. An id without an action gets an empty label.
    const qvui::CommandRegistry& actions = ThemeStyleMenuActions();
    const qvui::CommandState state = actions.Update(id, &c);
    const qvui::CommandInfo* action = actions.Find(id);
    return CTreeMenuEntry::Command(id, action ? action->label.c_str() : "", !state.enabled, state.checked);
  };
  // Without a condition the item has an empty shown function. Grey and check each build a fresh
  // entry, so they follow the context of the moment.
  auto item = [entry](UINT id, std::function<bool(C)> shown = nullptr) {
    ThemeStyleMenuItem made;
    made.id = id;
    made.shown = std::move(shown);
    made.grey = [entry, id](C c) { return entry(id, c).IsGrayed(); };
    made.check = [entry, id](C c) { return entry(id, c).IsChecked(); };
    return made;
  };
  // A style command, in the menu where the model offers it for the
  // selected styles.
  auto offered = [](UINT id) { return [id](C c) { return c.model->IsCommandOffered(static_cast<int>(id)) != FALSE; }; };
  auto command = [item, offered](UINT id) { return item(id, offered(id)); };
  // A submenu of value entries, in the menu where the model offers its
  // first.
  auto values = [entry, offered](const char* title, std::vector<UINT> ids) {
    ThemeStyleMenuItem made;
    // Only the first id decides whether the submenu appears. "Frame Thickness" is there when 122
    // is offered, and then holds 122 to 125, each greyed and checked by its own rule. The list
    // must not be empty.
    made.shown = offered(ids.front());
    made.generate = [entry, title, ids](ThemeStyleMenuContext& c, std::vector<CTreeMenuEntry>& menu) {
      CTreeMenuEntry sub = CTreeMenuEntry::Command(0, title);
      for (UINT id : ids) sub.children.push_back(entry(id, c));
      menu.push_back(std::move(sub));
    };
    return made;
  };
  ThemeStyleMenuItem line;
  line.shown = HasStyle;
  // The shape's submenu holds the radius as one entry, or as a submenu of
  // its values on the rich panel families.
  ThemeStyleMenuItem shape;
  shape.shown = offered(131);
  shape.generate = [entry](ThemeStyleMenuContext& c, std::vector<CTreeMenuEntry>& menu) {
    CTreeMenuEntry sub = CTreeMenuEntry::Command(0, "Shape");
    for (UINT id : {131u, 132u, 133u}) sub.children.push_back(entry(id, c));
    // The single radius entry takes precedence over the submenu of 160 to 165. If neither 134 nor
    // 160 is offered, the shape submenu ends after its three shapes.
    if (c.model->IsCommandOffered(134)) {
      sub.children.push_back(entry(134, c));
    } else if (c.model->IsCommandOffered(160)) {
      CTreeMenuEntry radius = CTreeMenuEntry::Command(0, "Radius");
      for (UINT id = 160; id <= 165; ++id) radius.children.push_back(entry(id, c));
      sub.children.push_back(std::move(radius));
    }
    menu.push_back(std::move(sub));
  };
  // The first two conditions are opposites, so exactly one of the default entries applies. With no
  // style selected it is "&Set Default" without the check, greyed by its rule.
  static const std::vector<ThemeStyleMenuItem> items = {
      item(kClearDefault, ShowsDefault),
      item(kSetDefault, [](C c) { return !ShowsDefault(c); }),
      item(kAdd),
      item(kCopy),
      item(kPaste),
      item(kDelete),
      item(kRename),
      line,
      item(kAllProperties, [](C c) { return c.model->CountSelectedStyles() == 1; }),
      // Page styles: their background alone.
      command(180),
      command(182),
      values("Page Graphic Mode", {183, 184}),
      values("Replace Existing Page Graphics", {185, 186}),
      // Every other style.
      command(148),
      command(120),
      command(121),
      values("Frame Thickness", {122, 123, 124, 125}),
      command(167),
      command(126),
      values("Graphic Compression", {151, 152}),
      command(128),
      values("Graphic Mode", {129, 130}),
      values("Replace Existing Graphics", {157, 158}),
      shape,
      command(150),
      command(166),
      values("Style", {139, 140, 141, 142}),
      values("Synchronize States", {153, 154}),
      command(144),
      command(145),
      command(146),
      command(159),
      command(168),
      values("Text Fringe", {155, 156}),
  };
  return items;
}

std::vector<CTreeMenuEntry> BuildThemeStyleMenu(ThemeStyleMenuContext& context) {
  return BuildTreeMenu(ThemeStyleMenuItems(), ThemeStyleMenuActions(), context);
}

// False means that the id has no action or no handler. The enabling rule is not consulted, so true
// says only that the handler ran; one that finds nothing to work on, such as Rename with several
// items selected, changes nothing.
bool RunThemeStyleKey(UINT id, ThemeStyleMenuContext& context) {
  const qvui::CommandInfo* action = ThemeStyleMenuActions().Find(id);
  if (!action || !action->run) return false;
  action->run(&context);
  return true;
}

}  // namespace qv::windows
