// The styles the arrow beside a drawing tool offers: the project theme's
// styles of the tool's object kind, so that the next object drawn with the
// tool takes the style chosen; beside New Page and New Subpage, the styles
// of pages or subpages for the page made. The frame shows them as a popup
// menu under the button; without a theme, or with no style of the kind,
// the arrow starts the tool (makes the page) in no style at once.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CTheme;

namespace qv::windows {

// The object type of a drawing tool's command (the type whose theme
// category holds its styles); 0 for a command that is no drawing tool.
int ToolObjectType(UINT command);
// The theme category whose styles the command's arrow offers: the object
// type's name for a drawing tool, "Page" or "Subpage" for New Page and New
// Subpage ("Web Page", "Web Subpage" on panels of code 2); empty for any
// other command.
CString StyleCategory(UINT command, int panelCode);

struct ToolStyleItem {
  CString style;
  bool isDefault = false;       // the category's default style (first)
  bool separatorAfter = false;  // the default style stands apart from the rest
};

// The items of the tool's style popup, in the theme's order with the
// default style first; empty when there is no theme, the command is no
// drawing tool or the kind has no styles.
std::vector<ToolStyleItem> ToolStyleMenu(const CTheme* theme, UINT command, int panelCode = 0);

// The style a tool starts in when its arrow offers nothing.
inline constexpr const char* kNoStyle = "None";

// The menus that offer the project theme's styles for new objects and new
// pages: the "&Draw" menu (one style submenu per drawing tool whose kind
// has styles), the "Pa&ge" and "S&ubpage" items of the new-page menus and
// the project tree's "New Pa&ge" and "New S&ubpage". Every style item has
// an id from 1040 up and a record that says which kind and style it is.
struct StyleMenuItem {
  enum Kind { kCommand, kSeparator, kPopup };
  Kind kind = kCommand;
  UINT id = 0;  // a command's or a style item's id
  CString text;
  bool isDefault = false;  // the category's default style (shown bold)
  bool grayed = false;
  std::vector<StyleMenuItem> items;  // a popup's
};

// What a style item stands for: the object type of its tool, or the
// new-page (32798) or new-subpage (32870) command; the style, "None" for
// no style (or, for a plain new-page item of the tree, its text).
struct StyleCommandRecord {
  UINT id = 0;
  int kind = 0;
  CString style;
};

struct DrawTool {
  int type = 0;  // the object type, or the command of the two select tools
  UINT command = 0;
  CString text;
};

class CStyleMenus {
 public:
  static constexpr UINT kFirstStyleId = 1040;
  static constexpr UINT kSelect = 32770, kDirectSelect = 33280;
  static constexpr UINT kNewPage = 32798, kNewSubpage = 32870;
  // Menus that stand side by side number their style items apart.
  explicit CStyleMenus(UINT firstId = kFirstStyleId) : m_firstId(firstId), m_nextId(firstId) {}

  // The object types the panel type offers that have theme styles, in the
  // panel library's order (every such type for a panel that lists no
  // kinds), then the subpage reference (90 on panel code 2, else 10). A
  // panel type the library refuses leaves the list empty (the refusal goes
  // to `report`). Built once.
  void BuildSupportedObjectTypes(const CString& panelType, const std::function<void(const CString&)>& report = {});
  void SetSupportedObjectTypes(std::vector<int> types) { m_supported = std::move(types); }
  BOOL IsObjectTypeSupported(int type) const;
  // The drawing tools, "&Select" and "Direct Select" first, then each tool
  // whose type is supported; the list object is "List..." with compiler
  // type 14, else "Pivra O&bject..." (from file version 3800), the scroll
  // list from 3802. Built once.
  void BuildDrawToolList(int compilerType, int fileVersion);
  const std::vector<DrawTool>& GetDrawTools() const { return m_tools; }
  // The type of a tool's command; 0 when no tool has it.
  int GetToolObjectType(UINT command) const;
  // The command of the tool of a type; 0 when none.
  UINT GetToolCommand(int type) const;

  // The page the "&Draw" menu is built for.
  struct PageFacts {
    bool windowLayout = false;        // the page is a window layout
    bool panelWindowLayouts = false;  // the panel has window layouts
    int videoWindows = 0;             // video windows on the page
  };
  // The "&Draw" menu after its "&Select" item: plain tool items where the
  // project has no theme or the kind no styles (and the subpage tools
  // outside window layouts), a separator after "Direct Select", else the
  // kind's style submenu under the tool's text. On a window layout of a
  // panel with window layouts only "&Video Window" (while the page holds
  // fewer or more than two), elsewhere no "&Video Window" there.
  std::vector<StyleMenuItem> BuildInsertObjectMenu(const CTheme* theme, const PageFacts& page);
  // The new-page menu's first two items: "Pa&ge" (32798) and "S&ubpage"
  // (32870), each a style submenu when the category has styles.
  std::vector<StyleMenuItem> BuildPageSubpageMenu(const CTheme* theme, int panelCode, bool pageGrayed,
                                                  bool subpageGrayed);
  // The project tree's "New S&ubpage" and "New Pa&ge": each a style
  // submenu, or a plain item with a style id of its own.
  std::vector<StyleMenuItem> AppendNewPageMenuItems(const CTheme* theme, int panelCode, bool pageGrayed,
                                                    bool subpageGrayed);
  // The popup of a style arrow: the kind's styles, or nothing (then the
  // record (1040, kind, "None") is there to be run at once).
  std::vector<StyleMenuItem> TrackStyleMenu(const CTheme* theme, const CString& category, int kind);

  const StyleCommandRecord* FindStyleCommand(UINT id) const;
  const std::vector<StyleCommandRecord>& GetStyleCommands() const { return m_records; }
  void ClearStyleMenuItems();

  // The zoom items of the "D&isplay" menu: for a page of the rich
  // container "Zoom In", "Zoom Out", "Zoom Reset", else the five scales.
  static std::vector<StyleMenuItem> ZoomItems(bool flashContainer);

 private:
  // The category's style submenu, its records added.
  StyleMenuItem StyleSubmenu(const CTheme& theme, const CString& category, int kind, const CString& text);
  UINT NextId() { return m_nextId++; }
  // The two new-page items in their order: a style submenu each, or a
  // plain item (the command, or a style id of its own when numbered).
  struct NewPageRow {
    UINT command;
    const char* text;
    bool grayed;
  };
  std::vector<StyleMenuItem> NewPageItems(const CTheme* theme, int panelCode, const NewPageRow (&rows)[2],
                                          bool numberPlain);

  std::vector<int> m_supported;
  bool m_supportedBuilt = false;
  std::vector<DrawTool> m_tools;
  std::vector<StyleCommandRecord> m_records;
  UINT m_firstId;
  UINT m_nextId;
};

}  // namespace qv::windows
