// The theme library dialog's pages: styles, sample layout, description.
#include "qvthemes/themelibpages.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themenamedialogs.h"

namespace qv::themes {

// ---- Style ------------------------------------------------------------------------------------------------

void CThemeStylePageModel::Rebuild() {
  // The selection is cleared along with the tree because its names may not exist in the theme now
  // shown. A missing theme, or one without styles, leaves the page empty.
  m_categories.clear();
  m_selection.clear();
  m_strCategory.Empty();
  m_strStyle.Empty();
  if (!m_pTheme || m_pTheme->GetStyleList()->GetCount() == 0) return;
  // A category is added for each object type, even one without styles, so that a style can still
  // be added to it.
  for (const auto& type : m_pTheme->GetObjectTypes()) {
    Category category;
    category.name = type->name;
    CStringArray names;
    m_pTheme->GetStyleNamesOfType(type->name, &names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) category.styles.push_back(names[i]);
    if (const CDrawObj* style = m_pTheme->FindDefaultStyle(type->name)) category.defaultStyle = style->m_strThemeStyle;
    m_categories.push_back(std::move(category));
  }
}

CString CThemeStylePageModel::GetRootText() const {
  return m_pTheme && !m_pTheme->GetName().IsEmpty() ? m_pTheme->GetName() : CString("Theme");
}

// An empty style selects the category alone: the category name is kept, but no style is selected
// and commands have nothing to work on.
void CThemeStylePageModel::Select(const CString& category, const CString& style) {
  m_strCategory = category;
  m_strStyle = style;
  m_selection.clear();
  if (!style.IsEmpty()) m_selection.push_back({category, style});
}

// The shown style is the caret if it is among the selected ones, otherwise the first of them, and
// nothing for an empty selection. This keeps the shown style inside the selection.
void CThemeStylePageModel::SetSelection(std::vector<StyleRef> styles, const StyleRef& caret) {
  m_selection = std::move(styles);
  const bool listed = std::find(m_selection.begin(), m_selection.end(), caret) != m_selection.end();
  const StyleRef shown = listed ? caret : m_selection.empty() ? StyleRef() : m_selection.front();
  m_strCategory = shown.category;
  m_strStyle = shown.style;
}

ScrollBarView CThemeStylePageModel::GetScrollBar() const {
  const auto at = std::find(m_selection.begin(), m_selection.end(), StyleRef{m_strCategory, m_strStyle});
  return ScrollBarOver(static_cast<int>(m_selection.size()), static_cast<int>(at - m_selection.begin()));
}

// Moves the shown style through the selection without changing the selection itself. A shown style
// that is not in it counts as index 0.
void CThemeStylePageModel::Scroll(int step, int position) {
  if (m_selection.empty()) return;
  const auto at = std::find(m_selection.begin(), m_selection.end(), StyleRef{m_strCategory, m_strStyle});
  const int index = at == m_selection.end() ? 0 : static_cast<int>(at - m_selection.begin());
  const StyleRef& shown = m_selection[static_cast<size_t>(
      ScrolledIndex(static_cast<int>(m_selection.size()), index, static_cast<ScrollStep>(step), position))];
  m_strCategory = shown.category;
  m_strStyle = shown.style;
}

// An empty selection also gives TRUE, as all_of does for an empty range. IsCommandOffered
// therefore rules out the empty selection before it asks.
BOOL CThemeStylePageModel::AreAllSelectedPageStyles() const {
  return std::all_of(m_selection.begin(), m_selection.end(),
                     [](const StyleRef& ref) { return IsPageStyleCategory(ref.category); });
}

// References whose style no longer exists are dropped, so the result can be shorter than
// m_selection. Without a theme it is empty, which lets callers loop over it with no test of their
// own.
std::vector<CDrawObj*> CThemeStylePageModel::SelectedStyles() const {
  std::vector<CDrawObj*> styles;
  if (!m_pTheme) return styles;
  for (const StyleRef& ref : m_selection)
    if (CDrawObj* style = m_pTheme->FindStyle(ref.category, ref.style)) styles.push_back(style);
  return styles;
}

CDrawObj* CThemeStylePageModel::GetCurrentStyle() const {
  if (!m_pTheme || m_strStyle.IsEmpty()) return nullptr;
  return m_pTheme->FindStyle(m_strCategory, m_strStyle);
}

BOOL CThemeStylePageModel::CanReplaceGraphics() const {
  CDrawObj* style = GetCurrentStyle();
  return style && style->SupportsGraphics();
}

void CThemeStylePageModel::SetReplaceGraphics(BOOL on) {
  if (CDrawObj* style = GetCurrentStyle(); style && style->SupportsGraphics())
    qv::themes::SetReplaceGraphics(*style, on);
}

BOOL CThemeStylePageModel::HasStyleNamed(const CString& category, const CString& style) const {
  return m_pTheme && m_pTheme->FindStyle(category, style) != nullptr;
}

CString CThemeStylePageModel::AddStyle(const CString& category) {
  if (!m_pTheme) return CString();
  const int type = m_pTheme->FindObjectType(category);
  if (type < 0) return CString();
  // The first free one: a kind holds finitely many styles.
  CString name;
  for (int n = 1;; ++n) {
    name.Format("Style%d", n);
    if (!HasStyleNamed(category, name)) break;
  }
  // The new style is selected only once it has been created, so a failure leaves the selection as
  // it was.
  if (!m_pTheme->CreateStyle(type, name, TRUE)) return CString();
  Select(category, name);
  return name;
}

BOOL CThemeStylePageModel::DeleteStyle(const CString& category, const CString& style) {
  if (!m_pTheme || !m_pTheme->FindStyle(category, style)) return FALSE;
  // The style is selected first because the deletion works on the selection. It stays selected if
  // the user answers No.
  Select(category, style);
  return DeleteSelectedStyles();
}

BOOL CThemeStylePageModel::DeleteSelectedStyles() {
  // This also covers a missing theme, for which SelectedStyles is empty, so the loop below can use
  // m_pTheme directly.
  if (SelectedStyles().empty()) return FALSE;
  if (AppMessageBox("Delete selected theme item?", MB_ICONERROR | MB_YESNO) != IDYES) return FALSE;
  for (const StyleRef& ref : m_selection) {
    CDrawObj* found = m_pTheme->FindStyle(ref.category, ref.style);
    if (!found) continue;
    // Listeners are told before the deletion, while the style object still exists. An empty name
    // with 0 means deleted; RenameStyle passes the new name with 1. A listener must not change
    // m_selection, which is being walked here.
    if (onStyleChanged) onStyleChanged(found, CString(), 0);
    m_pTheme->DeleteStyle(ref.category, ref.style);
  }
  Select(CString(), CString());
  return TRUE;
}

BOOL CThemeStylePageModel::RenameStyle(const CString& category, const CString& from, const CString& to) {
  // The refusals differ: an invalid name brings a message, while an unknown style, an unchanged
  // name or a name already used in the category returns FALSE silently.
  CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, from) : nullptr;
  if (!found) return FALSE;
  if (to.IsEmpty() || to == "None") {
    AppMessageBox("Invalide style name!", MB_OK);
    return FALSE;
  }
  // The rule of the style name dialog: the name goes into the project's
  // records and menus, where these characters separate or mean more.
  if (HasForbiddenNameCharacter(to)) {
    AppMessageBox(ForbiddenNameCharactersMessage("A theme style name"), MB_OK);
    return FALSE;
  }
  if (to == from || HasStyleNamed(category, to)) return FALSE;
  // Listeners hear of the change while the style still carries its old name, so they can match the
  // old name with the new one. The name is propagated and the style sorted again only after it has
  // been set.
  if (onStyleChanged) onStyleChanged(found, to, 1);
  found->m_strThemeStyle = to;
  CTheme::PropagateStyleName(found);
  m_pTheme->ResortStyle(found);
  Select(category, to);
  return TRUE;
}

BOOL CThemeStylePageModel::CopySelectedStyles() {
  const std::vector<CDrawObj*> styles = SelectedStyles();
  if (!m_pTheme || styles.empty()) return FALSE;
  // The list borrows the pointers: a CObList does not delete its elements, and the styles stay
  // with the theme.
  CObList list;
  for (CDrawObj* style : styles) list.AddTail(style);
  m_pTheme->CopyStyles(&list);
  return TRUE;
}

BOOL CThemeStylePageModel::PasteStyles() {
  if (!m_pTheme || !CTheme::CanPasteStyles()) return FALSE;
  CObList pasted;
  try {
    m_pTheme->PasteStyles(&pasted);
  } catch (const CArchiveException&) {
    // What was read before the damage stays (each style was read whole).
    Report("The copied theme styles could not be read.", MB_ICONERROR);
  }
  if (pasted.IsEmpty()) return FALSE;
  // Whether another style than this one has the name in the category.
  const auto taken = [this](const CDrawObj* self, const CString& category, const CString& name) {
    CObList styles;
    m_pTheme->GetStylesOfType(category, &styles);
    for (POSITION pos = styles.GetHeadPosition(); pos;) {
      const auto* other = static_cast<const CDrawObj*>(styles.GetNext(pos));
      if (other != self && other->m_strThemeStyle == name) return true;
    }
    return false;
  };
  std::vector<StyleRef> selection;
  for (POSITION pos = pasted.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(pasted.GetNext(pos));
    const CString category = style->GetTypeName();
    const CString base = style->m_strThemeStyle;
    CString name = base;
    if (taken(style, category, name)) {
      // The first free one, never a taken one (a kind holds finitely many).
      for (int n = 1;; ++n) {
        // The number is appended to the pasted name and does not replace a number already there: a
        // taken "Style1" is tried as "Style11", then "Style12".
        name.Format("%s%d", base.GetString(), n);
        if (!taken(style, category, name)) break;
      }
    }
    if (name != base) {
      style->m_strThemeStyle = name;
      CTheme::PropagateStyleName(style);
      m_pTheme->ResortStyle(style);
    }
    selection.push_back({category, name});
  }
  // The vector is passed as a copy because the second argument refers into it. Moving it could
  // leave front() reading an emptied vector. The list of pasted styles was found not empty above,
  // so front() exists.
  SetSelection(selection, selection.front());
  return TRUE;
}

// Walks the whole category so that the flag is cleared on the previous default as well as set on
// the new one. A name that matches no style leaves the category without a default.
void CThemeStylePageModel::SetDefaultStyle(const CString& category, const CString& style) {
  if (!m_pTheme) return;
  CObList styles;
  m_pTheme->GetStylesOfType(category, &styles);
  for (POSITION pos = styles.GetHeadPosition(); pos;) {
    auto* each = static_cast<CDrawObj*>(styles.GetNext(pos));
    qv::themes::SetDefaultStyle(*each, each->m_strThemeStyle == style);
  }
}

void CThemeStylePageModel::ClearDefaultStyle(const CString& category, const CString& style) {
  if (CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, style) : nullptr)
    qv::themes::SetDefaultStyle(*found, FALSE);
}

BOOL CThemeStylePageModel::IsDefaultStyle(const CString& category, const CString& style) const {
  const CDrawObj* found = m_pTheme ? m_pTheme->FindStyle(category, style) : nullptr;
  return found && qv::themes::IsDefaultStyle(*found);
}

// The state that the page shows and edits. A highlighted style uses its theme lists first and
// falls back to the ordinary state when they give none; m_bShowsActive picks the active or the
// inactive side in both cases. The result can be null.
CDrawObjPropState* CThemeStylePageModel::ShownState(CDrawObj* style) {
  if (!style) return nullptr;
  if (style->IsHighlighted() && style->HasHighlightedLists()) {
    if (CDrawObjPropState* shown =
            style->m_bShowsActive ? style->GetActiveThemePropState(0) : style->GetInactiveThemePropState(0))
      return shown;
  }
  return style->m_bShowsActive ? style->GetActivePropState(0) : style->GetInactivePropState(0);
}

namespace {

// What a command changed, told to the style (kinds that keep their
// looks alike copy it); 0 for none.
int ChangeCode(int command) {
  switch (command) {
    case 122:
    case 123:
    case 124:
    case 125: return 13;
    case 129:
    case 130: return 33;
    case 138:
    case 139:
    case 140:
    case 141:
    case 142: return 10;
    case 151:
    case 152: return 38;
    case 153:
    case 154: return 7;
    case 155:
    case 156: return 31;
    case 120: return 15;
    case 121: return 17;
    case 146: return 19;
    case 148: return 21;
    case CThemeStylePageModel::kTextFontCommand: return 24;
    case 126: return 37;
    case 144: return 29;
    case 145:
    case 150:
    case 167:
    case 168: return 11;
    case 166: return 10;
    default: return 0;
  }
}

bool IsPageCommand(int command) { return command >= 180 && command <= 188; }

}  // namespace

BOOL CThemeStylePageModel::IsRichFamily() const {
  return m_nPanelCode == 3 || m_nPanelCode == 4 || m_nPanelCode == 5 || m_nPanelCode == 8;
}

BOOL CThemeStylePageModel::StyleOffers(CDrawObj& style, int command) const {
  const bool page = IsPageStyleCategory(style.GetTypeName());
  // Page commands fit page styles only, and the other commands fit the other styles only. In a
  // mixed selection this makes the setters skip the styles that do not fit.
  if (IsPageCommand(command) != page) return FALSE;
  // The setters rely on this test: once StyleOffers returns TRUE they use ShownState of that style
  // without testing it for null.
  if (!ShownState(&style)) return FALSE;
  switch (command) {
    case 120: return style.SupportsFaceColor();
    case 121: return style.SupportsFrameColor();
    case 146: return style.SupportsText() && style.SupportsTextColor();
    case 148: return style.SupportsBackgroundColor();
    case 159:
    case 144:
    case 145:
    case 168: return style.SupportsText();
    case 126: return style.SupportsGraphics() && style.SupportsGraphicAlignment();
    case 150: return style.SupportsStateStyle();
    case 167: return style.SupportsFrameStyle();
    case 122:
    case 123:
    case 124:
    case 125: return style.SupportsFrame();
    case 129:
    case 130:
    case 151:
    case 152:
    case 157:
    case 158: return style.SupportsGraphics();
    case 131:
    case 132:
    case 133:
    case 134:
    case 160:
    case 161:
    case 162:
    case 163:
    case 164:
    case 165: return style.SupportsShape();
    case 138:
    case 139:
    case 140:
    case 141:
    case 142:
    case 166: return style.SupportsStyle();
    case 153:
    case 154: return style.HasActiveState();
    case 155:
    case 156: return style.SupportsText();
    case 180:
    case 183:
    case 184:
    case 185:
    case 186: return TRUE;
    case 182: return style.SupportsGraphics();
    case 128: return style.SupportsGraphics() && style.GetClassID() != 25 && style.GetClassID() != 89;
    default: return FALSE;
  }
}

// Tells whether the menu has the command at all on this panel family. Whether a given style
// supports it is left to StyleOffers.
BOOL CThemeStylePageModel::MenuHas(int command, bool multi) const {
  const BOOL rich = IsRichFamily();
  switch (command) {
    // The rich families have a radius list, a style dialog and a text
    // style dialog in place of these.
    case 134:
    case 139:
    case 140:
    case 141:
    case 142:
    case 155:
    case 156: return !rich;
    case 166:
    case 168: return rich;
    case 160:
    case 161:
    case 162:
    case 163:
    case 164:
    case 165: return rich;
    // With several styles selected, this command stays in the menu on panel code 2 alone; for a
    // single style it is there on any panel.
    case 148: return !multi || m_nPanelCode == 2;
    default:
      return std::find(std::begin(kStyleCommands), std::end(kStyleCommands), command) != std::end(kStyleCommands) ||
             std::find(std::begin(kColourCommands), std::end(kColourCommands), command) != std::end(kColourCommands) ||
             std::find(std::begin(kDialogCommands), std::end(kDialogCommands), command) != std::end(kDialogCommands) ||
             command == kTextFontCommand;
  }
}

BOOL CThemeStylePageModel::IsCommandOffered(int command) const {
  if (m_selection.empty()) return FALSE;
  const bool multi = m_selection.size() > 1;
  // A mixed selection is not "all page styles", so it is offered the ordinary commands and no page
  // commands.
  if (IsPageCommand(command) != (AreAllSelectedPageStyles() != FALSE) || !MenuHas(command, multi)) return FALSE;
  // For several styles the menu alone decides. Those that do not support the command are passed
  // over or reported when it runs.
  if (multi) return TRUE;
  CDrawObj* style = GetCurrentStyle();
  return style && StyleOffers(*style, command);
}

BOOL CThemeStylePageModel::IsCommandEnabled(int command) const {
  if (!IsCommandOffered(command)) return FALSE;
  // A single style with m_nStyle 2 cannot choose its radius, in line with RunCommand and
  // GiveControlStyle, which set that radius themselves.
  if (command >= 160 && command <= 165 && m_selection.size() == 1) {
    const CDrawObj* style = GetCurrentStyle();
    return style && style->m_nStyle != 2;
  }
  return TRUE;
}

// A check mark describes one style, so a selection of several shows none.
BOOL CThemeStylePageModel::IsCommandChecked(int command) const {
  if (m_selection.size() != 1 || !IsCommandOffered(command)) return FALSE;
  CDrawObj* style = GetCurrentStyle();
  const CDrawObjPropState* shown = ShownState();
  if (!style || !shown) return FALSE;
  const CDrawObjPropState* page = style->GetInactivePropState(0);
  switch (command) {
    case 122:
    case 123:
    case 124:
    // The commands are numbered in step with the values: 122 stands for width 0 and 125 for width
    // 3. In the same way 131 to 133 stand for shapes 0 to 2, 139 to 142 for styles 0 to 3, and 160
    // to 165 for radius 0 to 5.
    case 125: return shown->GetFrameWidth() == command - 122;
    case 129: return shown->GetGraphicsMode() == 0;
    case 130: return shown->GetGraphicsMode() == 2;
    case 131:
    case 132:
    case 133: return style->m_nShape == command - 131;
    case 134: return style->m_nShape == 3;
    case 160:
    case 161:
    case 162:
    case 163:
    case 164:
    case 165: return style->m_nShape == 3 && style->m_nCornerRadius == command - 160;
    case 139:
    case 140:
    case 141:
    case 142: return style->m_nStyle == command - 139;
    case 151: return !shown->IsCompressed();
    case 152: return shown->IsCompressed() ? TRUE : FALSE;
    case 153: return style->m_bSyncStates == 0;
    case 154: return style->m_bSyncStates != 0;
    case 155: return shown->GetFringe() == 0;
    case 156: return shown->GetFringe() != 0;
    case 157:
    case 185: return !GetReplaceGraphics(*style);
    case 158:
    case 186: return GetReplaceGraphics(*style);
    case 183: return page && page->GetGraphicsMode() != 0;
    case 184: return page && page->GetGraphicsMode() == 0;
    default: return FALSE;
  }
}

// Expects a style that StyleOffers has accepted for this command, because the shown state is used
// without a test. The shape and radius commands do not come here; RunCommand handles them itself.
void CThemeStylePageModel::RunOn(CDrawObj& style, int command) {
  CDrawObjPropState* shown = ShownState(&style);
  CDrawObjPropState* page = style.GetInactivePropState(0);
  // Non-page graphic values of an inactive record: its first picture.
  const auto firstGraphic = [&] {
    // Graphic values belong to the selected image, so the first one is selected before they are
    // written. This is done only when the shown state is the ordinary inactive one.
    if (shown == style.GetInactivePropState(0)) shown->SelectImage(0);
  };
  switch (command) {
    case 122:
    case 123:
    case 124:
    case 125: shown->SetFrameWidth(command - 122); break;
    case 129:
    case 130:
      firstGraphic();
      shown->SetGraphicsMode(command == 129 ? 0 : 2);
      break;
    case 138:
    case 139:
    case 140:
    case 141:
    case 142: {
      // Command 139 gives 0 and 141 gives 2; 138 would give -1 and is raised to 0. On panel code
      // 3, command 142 first gives 3 and then 2 after the step below.
      int value = std::max(0, command - 139);
      // The rich families' own numbering of Shadow and Extruded.
      if ((m_nPanelCode == 3 || m_nPanelCode == 4) && value >= 2) value -= 1;
      GiveControlStyle(style, value, 1);
      break;
    }
    case 151:
    case 152:
      firstGraphic();
      shown->SetCompressed(command == 152);
      break;
    case 153:
    case 154: style.m_bSyncStates = command == 154 ? 1 : 0; break;
    case 155:
    case 156: shown->SetFringe(command == 156 ? 1 : 0); break;
    case 157:
    case 158: qv::themes::SetReplaceGraphics(style, command == 158); break;
    case 185:
    case 186: qv::themes::SetReplaceGraphics(style, command == 186); break;
    case 183:
    case 184:
      if (page) page->SetGraphicsMode(command == 183 ? 2 : 0);
      break;
    default: break;
  }
  // Runs after the value is set, since the look being copied must already hold it. Code 0 skips
  // the copy, as for commands 157 and 158.
  if (const int code = ChangeCode(command)) style.CopyCurrentStateLook(code);
}

void CThemeStylePageModel::RunCommand(int command) {
  const bool shape = command >= 131 && command <= 134;
  const bool radius = command >= 160 && command <= 165;
  for (CDrawObj* style : SelectedStyles()) {
    if (shape || radius) {
      // The shape and its corner radius, where the style's own style
      // allows that shape.
      const int value = radius ? 3 : command - 131;
      if (IsPageStyleCategory(style->GetTypeName())) continue;
      // A refused style gets its own message and keeps its shape, and the loop goes on, so the
      // other selected styles are still changed.
      if (!style->SupportsShape() || !style->IsShapeAllowed(value)) {
        CString text;
        text.Format("The current style doesn't allow assigning the selected shape to %s!",
                    style->GetTypeName().GetString());
        Report(text, MB_ICONWARNING);
        continue;
      }
      style->m_nShape = value;
      style->m_nCornerRadius = radius ? command - 160 : 0;
      // In the rich families, shape 3 on a style with m_nStyle 2 has radius 2 whatever was asked:
      // command 164 first sets 4, and this line makes it 2.
      if (IsRichFamily() && value == 3 && style->m_nStyle == 2) style->m_nCornerRadius = 2;
      continue;
    }
    if (StyleOffers(*style, command)) RunOn(*style, command);
  }
}

CThemeStylePageModel::Colour CThemeStylePageModel::GetColourStart(int command) const {
  Colour start;
  // With several styles there is no common start value, so the default colour is returned.
  if (m_selection.size() != 1) return start;
  CDrawObj* style = GetCurrentStyle();
  CDrawObjPropState* shown = ShownState();
  if (!style || !shown) return start;
  switch (command) {
    case 120: return {shown->GetFaceColor(), shown->GetFaceColorFlag()};
    case 121: return {shown->GetFrameColor(), shown->GetFrameColorFlag()};
    case 146: return {shown->GetTextColor(), shown->GetTextColorFlag()};
    // The background colour has no kind of its own, so 0 is returned here, and SetColour writes
    // the colour alone.
    case 148: return {shown->GetBackColor(), 0};
    case 180:
      if (const CDrawObjPropState* page = PageBackgroundState(*style))
        return {page->GetFaceColor(), page->GetFaceColorFlag()};
      return start;
    default: return start;
  }
}

WORD CThemeStylePageModel::GetOfferedColourKinds() const {
  // The kinds are bits that add up: a panel with both video and RGB enabled gives 0x04 | 0x08,
  // which is 0x0C.
  WORD kinds = 0;
  const qvpanelcaps::PanelRef panel(m_strPanelType);
  if (panel.VideoEnabled(0, "")) kinds |= 0x04;
  if (panel.RGBEnabled()) kinds |= 0x08;
  if (m_nPanelCode == 3) kinds |= 0x02;
  return kinds;
}

// Unlike ShownState this ignores m_bShowsActive: a page background is read and written on the
// inactive side. The highlighted list still comes first when it has a state.
CDrawObjPropState* CThemeStylePageModel::PageBackgroundState(CDrawObj& style) {
  if (style.IsHighlighted() && style.HasHighlightedLists())
    if (CDrawObjPropState* highlighted = style.GetInactiveThemePropState(0)) return highlighted;
  return style.GetInactivePropState(0);
}

void CThemeStylePageModel::SetColour(int command, const Colour& colour) {
  for (CDrawObj* style : SelectedStyles()) {
    // This keeps command 180 to page styles and the other colours to the rest, and it ensures that
    // the shown state exists.
    if (!StyleOffers(*style, command)) continue;
    CDrawObjPropState* shown = ShownState(style);
    switch (command) {
      case 120:
        shown->SetFaceColor(colour.colour);
        shown->SetFaceColorFlag(colour.kind);
        break;
      case 121:
        shown->SetFrameColor(colour.colour);
        shown->SetFrameColorFlag(colour.kind);
        break;
      case 146:
        shown->SetTextColor(colour.colour);
        shown->SetTextColorFlag(colour.kind);
        break;
      case 148: shown->SetBackColor(colour.colour); break;
      case 180:
        if (CDrawObjPropState* page = PageBackgroundState(*style)) {
          page->SetFaceColor(colour.colour);
          page->SetFaceColorFlag(colour.kind);
        }
        break;
      default: break;
    }
    // Command 180 has no change code, so a page background is set without copying the look.
    if (const int code = ChangeCode(command)) style->CopyCurrentStateLook(code);
  }
}

LOGFONTA CThemeStylePageModel::GetFontStart() const {
  LOGFONTA font{};
  // The height used when no single style with a font of its own is selected. An existing font
  // replaces the whole record, height included.
  font.lfHeight = 13;
  if (m_selection.size() != 1) return font;
  if (CDrawObjPropState* shown = ShownState())
    if (const LOGFONTA* own = shown->GetFont()) font = *own;
  return font;
}

BOOL CThemeStylePageModel::UsesBuiltInFonts() const {
  return qvpanelcaps::PanelRef(m_strPanelType).GetNumberBuiltInFontDetail() > 0;
}

void CThemeStylePageModel::SetFont(const LOGFONTA& font) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, kTextFontCommand)) continue;
    ShownState(style)->SetFont(&font);
    style->CopyCurrentStateLook(ChangeCode(kTextFontCommand));
  }
}

CString CThemeStylePageModel::GetTextStart() const {
  CDrawObj* style = GetCurrentStyle();
  if (m_selection.size() != 1 || !style) return CString();
  const CDrawObjPropState* look = style->m_bShowsActive ? style->GetActivePropState(0) : style->GetInactivePropState(0);
  return look ? look->GetText() : CString();
}

void CThemeStylePageModel::SetText(const CString& text) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 144)) continue;
    ShownState(style)->SetText(text);
    style->CopyCurrentStateLook(ChangeCode(144));
  }
}

CThemeStylePageModel::FrameValues CThemeStylePageModel::GetFrameStart() const {
  const CDrawObjPropState* shown = ShownState();
  if (!shown) return FrameValues();
  return {shown->GetFrameWidth(), shown->GetFrameStyle(), shown->GetFrameStyleContrast()};
}

void CThemeStylePageModel::SetFrame(const FrameValues& values) {
  for (CDrawObj* style : SelectedStyles()) {
    // Command 167 serves here as the permission to change the frame, and below as the key to the
    // change code. All three values are set first, so one copy passes them on together.
    if (!StyleOffers(*style, 167)) continue;
    CDrawObjPropState* shown = ShownState(style);
    shown->SetFrameWidth(values.thickness);
    shown->SetFrameStyle(values.style);
    shown->SetFrameStyleContrast(values.contrast);
    style->CopyCurrentStateLook(ChangeCode(167));
  }
}

CThemeStylePageModel::StateStyleValues CThemeStylePageModel::GetStateStyleStart() const {
  const CDrawObjPropState* shown = ShownState();
  if (!shown) return StateStyleValues();
  return {shown->GetStyle(), shown->GetStyleContrast(), shown->GetStyleDepth()};
}

void CThemeStylePageModel::SetStateStyle(const StateStyleValues& values) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 150)) continue;
    CDrawObjPropState* shown = ShownState(style);
    shown->SetStyle(values.style);
    shown->SetStyleContrast(values.contrast);
    shown->SetStyleDepth(values.depth);
    // Outside the rich families, state styles 1 and 2 go with shape 0, so a shape chosen earlier
    // is given up.
    if ((values.style == 1 || values.style == 2) && !IsRichFamily()) style->m_nShape = 0;
    style->CopyCurrentStateLook(ChangeCode(150));
  }
}

CThemeStylePageModel::GraphicAlignment CThemeStylePageModel::GetGraphicAlignmentStart() const {
  CDrawObjPropState* shown = ShownState();
  if (m_selection.size() != 1 || !shown) return GraphicAlignment();
  // The sector and the offsets belong to the selected image, so it has to be chosen before they
  // are read. This moves the state's image selection even though the method only reads values.
  shown->SelectImage(0);
  return {shown->GetGraphicSector(), shown->IsInsideFrame(), shown->GetImageOffsetX(), shown->GetImageOffsetY()};
}

void CThemeStylePageModel::SetGraphicAlignment(const GraphicAlignment& values) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 126)) continue;
    CDrawObjPropState* shown = ShownState(style);
    shown->SelectImage(0);
    shown->SetGraphicSector(values.position);
    shown->SetInsideFrame(values.inner);
    style->CopyCurrentStateLook(ChangeCode(126));
  }
}

// Both the menu commands and the dialog come through here, so the ties between style, shape and
// radius stand in one place. It tests no support and copies no look; the callers do both.
void CThemeStylePageModel::GiveControlStyle(CDrawObj& style, int value, int aliased) const {
  style.m_nStyle = value;
  style.m_bAliased = aliased;
  // A 3D look is rectangular on panel codes 1 and 2; an extruded radius
  // shape has radius 2 on codes 3, 4 and 8.
  if ((m_nPanelCode == 1 || m_nPanelCode == 2) && value == 1) style.m_nShape = 0;
  if ((m_nPanelCode == 3 || m_nPanelCode == 4 || m_nPanelCode == 8) && value == 2 && style.m_nShape == 3)
    style.m_nCornerRadius = 2;
}

CThemeStylePageModel::ControlStyle CThemeStylePageModel::GetControlStyleStart() const {
  const CDrawObj* style = GetCurrentStyle();
  if (!style) return ControlStyle();
  return {style->m_nStyle, style->m_bAliased};
}

void CThemeStylePageModel::SetControlStyle(const ControlStyle& values) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 166)) continue;
    GiveControlStyle(*style, values.style, values.aliased);
    style->CopyCurrentStateLook(ChangeCode(166));
  }
}

CString CThemeStylePageModel::GetGraphicFileStart() const {
  CDrawObjPropState* shown = ShownState();
  if (m_selection.size() != 1 || !shown) return CString();
  shown->SelectImage(0);
  return CPathName(shown->GetImageName()).GetFileName();
}

// The command decides which styles take part: a page command reaches page styles and any other
// reaches the rest. Image 0 is selected first, so that the old name and the new one belong to the
// same image.
void CThemeStylePageModel::SetGraphicFile(int command, const CString& path) {
  if (!m_pTheme) return;
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, command)) continue;
    CDrawObjPropState* shown = ShownState(style);
    shown->SelectImage(0);
    GiveGraphic(*shown, shown->GetImageName(), path);
  }
}

// The theme holds the graphics and the state only names one. An empty path clears the name and
// releases the old graphic.
void CThemeStylePageModel::GiveGraphic(CDrawObjPropState& state, const CString& old, const CString& path) {
  if (!m_pTheme) return;
  const CString name = CPathName(path).GetFileName();
  COLORREF first = 0;
  COLORREF second = 0;
  if (path.IsEmpty()) {
    state.SetImageName(CString());
    if (!old.IsEmpty()) m_pTheme->ReleaseGraphic(old);
    return;
  }
  // File names are compared without folder or case. If the old name is Arrow.bmp, a file ARROW.BMP
  // from another folder counts as the same graphic and is reloaded; it is added only if the reload
  // fails.
  if (CPathName(old).GetFileName().CompareNoCase(name) != 0) {
    m_pTheme->AddGraphic(path, &first, &second);
    if (!old.IsEmpty()) m_pTheme->ReleaseGraphic(old);
  } else if (!m_pTheme->ReloadGraphic(path, &first, &second)) {
    m_pTheme->AddGraphic(path, &first, &second);
  }
  // The state stores the bare file name, the form the comparison above uses. Both colours come
  // from the graphic just loaded and replace those the state had.
  state.SetImageName(name);
  state.SetForeColor(first);
  state.SetBackColor(second);
}

int CThemeStylePageModel::GetTextAlignmentStart() const {
  CDrawObj* style = GetCurrentStyle();
  // 4 is the start value both when no style is current and when the style has no state to read.
  if (!style) return 4;
  const CDrawObjPropState* look = style->m_bShowsActive ? style->GetActivePropState(0) : style->GetInactivePropState(0);
  return look ? look->GetTextSector() : 4;
}

void CThemeStylePageModel::SetTextAlignment(int alignment) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 145)) continue;
    ShownState(style)->SetTextSector(alignment);
    style->CopyCurrentStateLook(ChangeCode(145));
  }
}

CThemeStylePageModel::TextStyleValues CThemeStylePageModel::GetTextStyleStart() const {
  const CDrawObjPropState* shown = ShownState();
  if (!shown) return TextStyleValues();
  return {shown->GetTextStyle(), shown->GetFringe(), shown->GetFringeColor(), shown->GetTextContrast()};
}

// The four values are written together and followed by one copy of the look under a single change
// code, so styles kept alike never take over half of the change.
void CThemeStylePageModel::SetTextStyle(const TextStyleValues& values) {
  for (CDrawObj* style : SelectedStyles()) {
    if (!StyleOffers(*style, 168)) continue;
    CDrawObjPropState* shown = ShownState(style);
    shown->SetTextStyle(values.style);
    shown->SetFringe(values.fringe);
    shown->SetFringeColor(values.fringeColour);
    shown->SetTextContrast(values.contrast);
    style->CopyCurrentStateLook(ChangeCode(168));
  }
}

// ---- Sample layout ------------------------------------------------------------------------------------

void CThemeLayoutPageModel::Refresh() {
  m_strPath = m_pTheme ? m_pTheme->GetLayoutFile() : CString();
  m_pPicture.reset();
  if (m_pTheme && !m_strPath.IsEmpty())
    m_pPicture = m_pTheme->FindGraphicImage(CPathName(m_strPath).GetFileName(), FALSE, 0, 0, 0, TRUE);
}

void CThemeLayoutPageModel::ChooseFile(const CString& path) {
  if (m_pTheme && !path.IsEmpty()) {
    // The previous layout picture is released while the theme still knows its name; SetLayoutFile
    // below replaces that name. An empty path skips all this and only refreshes the page.
    if (!m_pTheme->GetLayoutFile().IsEmpty()) m_pTheme->ReleaseGraphic(m_pTheme->GetLayoutFile());
    COLORREF first = 0;
    COLORREF second = 0;
    m_pTheme->AddGraphic(path, &first, &second);
    m_pTheme->SetLayoutFile(path);
    if (m_bCanSave) m_pTheme->SaveLayoutPicture(CString());
  }
  Refresh();
}

BOOL CThemeLayoutPageModel::ClearImage() {
  // Depends on the picture that Refresh found: a layout file whose picture was not found gives
  // FALSE and is not cleared.
  if (!m_pTheme || !m_pPicture) return FALSE;
  // The theme gives up its picture too, so that it does not come back the
  // next time the theme is shown.
  if (!m_pTheme->GetLayoutFile().IsEmpty()) m_pTheme->ReleaseGraphic(m_pTheme->GetLayoutFile());
  m_pTheme->SetLayoutFile(CString());
  // The theme is saved at once, so the cleared layout reaches the file without waiting for the
  // dialog to save.
  m_pTheme->Save();
  Refresh();
  return TRUE;
}

// Each side is limited on its own, without scaling: a 1600 x 600 picture on a 1024 x 768 screen
// gives a rectangle of 1024 x 600.
CRect CThemeLayoutPageModel::FullSizeRect(const CImageResource& picture, int screenWidth, int screenHeight) {
  return CRect(0, 0, std::min(screenWidth, picture.GetWidth()), std::min(screenHeight, picture.GetHeight()));
}

// ---- Description ------------------------------------------------------------------------------------------

BOOL CThemeDescriptionPageModel::Refresh(CString& text) {
  if (!m_pTheme) return FALSE;
  text = m_pTheme->GetDescription();
  return TRUE;
}

BOOL CThemeDescriptionPageModel::Change(CString& text) {
  // The library's theme summary writes "name:description|" per theme: a
  // description may hold neither separator.
  if (text.Find(':') >= 0 || text.Find('|') >= 0) {
    // The caller's text is set back to the last accepted one, and the theme is not changed. After
    // "Dark" was accepted, typing "Dark: v2" returns FALSE with "Dark" in the box again.
    text = m_strAccepted;
    return FALSE;
  }
  if (m_pTheme) m_pTheme->SetDescription(text);
  m_strAccepted = text;
  return TRUE;
}

void CThemeDescriptionPageModel::LeaveBox(const CString& text) {
  if (m_pTheme) m_pTheme->SetDescription(text);
}

}  // namespace qv::themes
