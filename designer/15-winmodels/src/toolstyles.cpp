/*
 * Maps drawing commands to object types and theme style categories, and builds the menus that
 * offer a category's styles. BuildSupportedObjectTypes has to run before BuildDrawToolList, which
 * filters its rows by the supported types, and BuildInsertObjectMenu walks the resulting tool
 * list. Each style entry gets a menu id and a record in m_records, which FindStyleCommand uses to
 * turn the chosen id back into a kind and a style. The style menu builders clear those records
 * first, so ids can be resolved only for the menu built last.
 */
#include "qvwinmodels/toolstyles.h"

#include "qvmodel/drawobj.h"
#include "qvpanelcaps/panelscope.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"

#include <algorithm>
#include <iterator>

namespace qv::windows {

// Searches a fixed table that does not depend on the panel, unlike GetToolObjectType, which knows
// only the tools offered for it. 0 means the command places no object.
int ToolObjectType(UINT command) {
  // The drawing tools and the object type each one places (the panel's
  // kind where a tool has a plain and a panel kind).
  struct Tool {
    UINT command;
    int type;
  };
  static const Tool kTools[] = {{32990, 25}, {32771, 2},  {32772, 20}, {32887, 13}, {32888, 12}, {32776, 18},
                                {33115, 27}, {32778, 19}, {32885, 11}, {32774, 4},  {32891, 16}, {32949, 24},
                                {32777, 17}, {32873, 10}, {32775, 5},  {32889, 14}, {32948, 23}, {32890, 15},
                                {33234, 33}, {33233, 32}, {33255, 35}, {33264, 36}, {33296, 39}};
  for (const Tool& tool : kTools)
    if (tool.command == command) return tool.type;
  return 0;
}

// The two page commands have no object type and are named here, with a web variant for panel code
// 2. Other commands go through ToolObjectType; one it does not know gives an empty category, which
// CategoryStyles answers with no styles.
CString StyleCategory(UINT command, int panelCode) {
  constexpr UINT kNewPage = 32798, kNewSubpage = 32870;
  if (command == kNewPage) return panelCode == 2 ? "Web Page" : "Page";
  if (command == kNewSubpage) return panelCode == 2 ? "Web Subpage" : "Subpage";
  const int type = ToolObjectType(command);
  return type == 0 ? CString() : CTheme::GetObjectTypeName(type);
}

namespace {

// A category's styles: the default one first, then the others in the
// theme's order.
std::vector<ToolStyleItem> CategoryStyles(const CTheme* theme, const CString& category) {
  std::vector<ToolStyleItem> items;
  if (!theme || category.IsEmpty()) return items;
  CStringArray names;
  theme->GetStyleNamesOfType(category, &names);
  const CDrawObj* defaultStyle = theme->FindDefaultStyle(category);
  const CString defaultName = defaultStyle ? defaultStyle->m_strThemeStyle : CString();
  // The separator is wanted only if other styles follow. With names A, B, C and default B the
  // result is B with a separator, then A, C. Without a default the theme's order is kept and no
  // entry is marked.
  if (!defaultName.IsEmpty()) items.push_back({defaultName, true, names.GetSize() > 1});
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] != defaultName) items.push_back({names[i], false, false});
  return items;
}

StyleMenuItem Plain(UINT id, const CString& text, bool grayed = false) {
  StyleMenuItem item;
  item.id = id;
  item.text = text;
  item.grayed = grayed;
  return item;
}

StyleMenuItem Line() {
  StyleMenuItem item;
  item.kind = StyleMenuItem::kSeparator;
  return item;
}

}  // namespace

std::vector<ToolStyleItem> ToolStyleMenu(const CTheme* theme, UINT command, int panelCode) {
  return CategoryStyles(theme, StyleCategory(command, panelCode));
}

void CStyleMenus::BuildSupportedObjectTypes(const CString& panelType,
                                            const std::function<void(const CString&)>& report) {
  if (m_supportedBuilt) return;
  // Set before the panel type is tried, so a failed lookup is not repeated. The supported list
  // then stays empty, and BuildDrawToolList offers only the two selection tools.
  m_supportedBuilt = true;
  m_supported.clear();
  // The panel's object list is read with the panel current; the panel
  // current before (the active project's) comes back afterwards.
  const qv::CurrentPanelScope restore;
  const int error = pnlSetCurrentPanelType(panelType);
  if (error != PNL_OK) {
    if (report) {
      CString text;
      text.Format("NVPANEL error %d in ThemeMgr (line 1774): the panel type %s is not known.", error,
                  panelType.GetString());
      report(text);
    }
    return;
  }
  static const int kStyled[] = {2, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 32, 33, 35, 36, 39};
  // A panel whose database entry lists no object kinds says nothing
  // against any kind (its pages take every one): the menu offers them all.
  if (pnlGetFirstObjectID() == 0) m_supported.assign(std::begin(kStyled), std::end(kStyled));
  // Starts the enumeration again from the first id. Kinds outside kStyled are ignored and repeated
  // ids are stored once.
  for (int id = pnlGetFirstObjectID(); id != 0; id = pnlGetNextObjectID())
    if (std::find(std::begin(kStyled), std::end(kStyled), id) != std::end(kStyled) &&
        std::find(m_supported.begin(), m_supported.end(), id) == m_supported.end())
      m_supported.push_back(id);
  // Neither value is in kStyled, so it has to be added here. The subpage row in BuildDrawToolList
  // has type 10, so it appears for panels whose code is not 2.
  m_supported.push_back(pnlGetPanelCode() == 2 ? 90 : 10);
}

BOOL CStyleMenus::IsObjectTypeSupported(int type) const {
  return std::find(m_supported.begin(), m_supported.end(), type) != m_supported.end() ? TRUE : FALSE;
}

void CStyleMenus::BuildDrawToolList(int compilerType, int fileVersion) {
  // The list is built once; later calls with another compiler type or file version change nothing.
  if (!m_tools.empty()) return;
  // The selection tools place no object, so their command doubles as their type.
  // BuildInsertObjectMenu must therefore not ask the theme for a category by that value.
  m_tools.push_back({static_cast<int>(kSelect), kSelect, "&Select"});
  m_tools.push_back({static_cast<int>(kDirectSelect), kDirectSelect, "Direct Select"});
  struct Row {
    int type;
    UINT command;
    const char* text;
  };
  static const Row kRows[] = {{25, 32990, "&Animation"},    {2, 32771, "B&order"},         {20, 32772, "&Button"},
                              {13, 32887, "&Clock"},        {12, 32888, "&Digital Gauge"}, {18, 32776, "&Gauge"},
                              {27, 33115, "&Hex Gauge"},    {19, 32778, "&Image"},         {11, 32885, "Lege&nd"},
                              {4, 32774, "&Line"},          {16, 32891, "&Percent"},       {24, 32949, "RGB &Window"},
                              {17, 32777, "&Slider"},       {10, 32873, "Sub&page..."},    {5, 32775, "&Text"},
                              {14, 32889, "Tim&er"},        {23, 32948, "&Video Window"},  {15, 32890, "&Date"},
                              {33, 33234, "&RF Indicator"}, {32, 33233, "Batter&y"}};
  for (const Row& row : kRows)
    if (IsObjectTypeSupported(row.type)) m_tools.push_back({row.type, row.command, row.text});
  // Types 35 and 36 depend on the file version as well as the panel: version 3801 gets 35 but not
  // 36. Type 39 depends on the panel alone.
  if (fileVersion >= 3800 && IsObjectTypeSupported(35))
    m_tools.push_back({35, 33255, compilerType == 14 ? "List..." : "Pivra O&bject..."});
  if (fileVersion >= 3802 && IsObjectTypeSupported(36)) m_tools.push_back({36, 33264, "S&croll List"});
  if (IsObjectTypeSupported(39)) m_tools.push_back({39, 33296, "List"});
}

int CStyleMenus::GetToolObjectType(UINT command) const {
  for (const DrawTool& tool : m_tools)
    if (tool.command == command) return tool.type;
  return 0;
}

UINT CStyleMenus::GetToolCommand(int type) const {
  for (const DrawTool& tool : m_tools)
    if (tool.type == type) return tool.command;
  return 0;
}

// Ids start again from m_firstId, so the same id can mean another style in the next menu. Pointers
// returned by FindStyleCommand do not survive this call.
void CStyleMenus::ClearStyleMenuItems() {
  m_records.clear();
  m_nextId = m_firstId;
}

// Returns null for ids without a record, such as plain entries that carry a tool's own command.
// The pointer refers into m_records and holds only until the records change.
const StyleCommandRecord* CStyleMenus::FindStyleCommand(UINT id) const {
  for (const StyleCommandRecord& record : m_records)
    if (record.id == id) return &record;
  return nullptr;
}

// What kind means depends on the caller: BuildInsertObjectMenu records an object type,
// NewPageItems a command id, and TrackStyleMenu whatever it was given.
StyleMenuItem CStyleMenus::StyleSubmenu(const CTheme& theme, const CString& category, int kind, const CString& text) {
  StyleMenuItem popup;
  popup.kind = StyleMenuItem::kPopup;
  popup.text = text;
  for (const ToolStyleItem& style : CategoryStyles(&theme, category)) {
    StyleMenuItem item = Plain(NextId(), style.style);
    item.isDefault = style.isDefault;
    m_records.push_back({item.id, kind, style.style});
    popup.items.push_back(item);
    // The separator after the default style takes an id of its own.
    if (style.separatorAfter) {
      popup.items.push_back(Line());
      NextId();
    }
  }
  return popup;
}

std::vector<StyleMenuItem> CStyleMenus::BuildInsertObjectMenu(const CTheme* theme, const PageFacts& page) {
  ClearStyleMenuItems();
  std::vector<StyleMenuItem> menu;
  for (const DrawTool& tool : m_tools) {
    if (tool.command == kSelect) continue;
    const bool video = tool.command == 32948;
    if (page.panelWindowLayouts) {
      // Where the panel has window layouts, a layout page offers just the video tool, and not even
      // that once it holds two video windows. An ordinary page offers everything else.
      if (page.windowLayout && (!video || page.videoWindows == 2)) continue;
      if (!page.windowLayout && video) continue;
    }
    const bool subpageTool = tool.command == 32873 || tool.command == 33077;
    const CString category = tool.command == kDirectSelect ? CString() : CTheme::GetObjectTypeName(tool.type);
    // Tools without styles become direct commands, and so does the subpage tool on an ordinary
    // page even if styles exist. A null theme yields no styles and also ends up here, so theme can
    // be dereferenced below.
    if ((subpageTool && !page.windowLayout) || CategoryStyles(theme, category).empty()) {
      menu.push_back(Plain(tool.command, tool.text));
      if (tool.command == kDirectSelect) menu.push_back(Line());
      continue;
    }
    menu.push_back(StyleSubmenu(*theme, category, tool.type, tool.text));
  }
  return menu;
}

// Builds one entry per row, in the order given. A row with styles becomes a submenu; numberPlain
// decides whether a row without them gets a recorded id of its own or keeps its command id.
std::vector<StyleMenuItem> CStyleMenus::NewPageItems(const CTheme* theme, int panelCode, const NewPageRow (&rows)[2],
                                                     bool numberPlain) {
  ClearStyleMenuItems();
  std::vector<StyleMenuItem> menu;
  for (const NewPageRow& row : rows) {
    const CString category = StyleCategory(row.command, panelCode);
    StyleMenuItem item;
    if (!CategoryStyles(theme, category).empty()) {
      item = StyleSubmenu(*theme, category, static_cast<int>(row.command), row.text);
    } else if (numberPlain) {
      item = Plain(NextId(), row.text);
      // The record carries the row's menu text in the place where a style name normally stands.
      m_records.push_back({item.id, static_cast<int>(row.command), row.text});
    } else {
      item = Plain(row.command, row.text);
    }
    // Set after the branches so that it applies to a submenu as well as to a plain entry.
    item.grayed = row.grayed;
    menu.push_back(item);
  }
  return menu;
}

std::vector<StyleMenuItem> CStyleMenus::BuildPageSubpageMenu(const CTheme* theme, int panelCode, bool pageGrayed,
                                                             bool subpageGrayed) {
  const NewPageRow rows[2] = {{kNewPage, "Pa&ge", pageGrayed}, {kNewSubpage, "S&ubpage", subpageGrayed}};
  return NewPageItems(theme, panelCode, rows, false);
}

std::vector<StyleMenuItem> CStyleMenus::AppendNewPageMenuItems(const CTheme* theme, int panelCode, bool pageGrayed,
                                                               bool subpageGrayed) {
  const NewPageRow rows[2] = {{kNewSubpage, "New S&ubpage", subpageGrayed}, {kNewPage, "New Pa&ge", pageGrayed}};
  return NewPageItems(theme, panelCode, rows, true);
}

std::vector<StyleMenuItem> CStyleMenus::TrackStyleMenu(const CTheme* theme, const CString& category, int kind) {
  ClearStyleMenuItems();
  if (CategoryStyles(theme, category).empty()) {
    // No menu is returned, but the caller can still look up m_firstId and find the kind with
    // kNoStyle.
    m_records.push_back({m_firstId, kind, kNoStyle});
    return {};
  }
  // The styles are returned as a flat list; the popup that StyleSubmenu wraps around them is
  // dropped.
  return StyleSubmenu(*theme, category, kind, CString()).items;
}

// These entries carry fixed command ids and leave the style records alone.
std::vector<StyleMenuItem> CStyleMenus::ZoomItems(bool flashContainer) {
  if (flashContainer)
    return {Plain(61934, "Zoom In\tCtrl+Plus"), Plain(61935, "Zoom Out\tCtrl+Minus"),
            Plain(61936, "Zoom Reset\tCtrl+Zero")};
  return {Plain(32951, "1&/4x"), Plain(32952, "1/2&x"), Plain(32953, "&1x"), Plain(32954, "&2x"), Plain(32955, "&4x")};
}

}  // namespace qv::windows
