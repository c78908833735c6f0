#include "qvwinmodels/toolstyles.h"

#include "qvmodel/drawobj.h"
#include "qvthemes/theme.h"

namespace qv::windows {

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

CString StyleCategory(UINT command, int panelCode) {
  constexpr UINT kNewPage = 32798, kNewSubpage = 32870;
  if (command == kNewPage) return panelCode == 2 ? "Web Page" : "Page";
  if (command == kNewSubpage) return panelCode == 2 ? "Web Subpage" : "Subpage";
  const int type = ToolObjectType(command);
  return type == 0 ? CString() : CTheme::GetObjectTypeName(type);
}

std::vector<ToolStyleItem> ToolStyleMenu(const CTheme* theme, UINT command, int panelCode) {
  std::vector<ToolStyleItem> items;
  const CString category = StyleCategory(command, panelCode);
  if (!theme || category.IsEmpty()) return items;
  CStringArray names;
  theme->GetStyleNamesOfType(category, &names);
  const CDrawObj* defaultStyle = theme->FindDefaultStyle(category);
  const CString defaultName = defaultStyle ? defaultStyle->m_strThemeStyle : CString();
  if (!defaultName.IsEmpty()) items.push_back({defaultName, true, names.GetSize() > 1});
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] != defaultName) items.push_back({names[i], false, false});
  return items;
}

}  // namespace qv::windows
