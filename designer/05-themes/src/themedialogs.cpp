// The models of the theme style assignment dialogs.
#include "qvthemes/themedialogs.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeproject.h"

namespace qv::themes {

namespace {

// Ignores case, so "none" counts too; the name lists of these dialogs hold the spelling "None".
bool IsNone(const CString& name) { return name.CompareNoCase("None") == 0; }

// The theme's graphics as the styles load them for the preview.
class ThemeImages : public CThemeImageSource {
 public:
  explicit ThemeImages(const CTheme& theme) : m_theme(theme) {}
  // The two size arguments are ignored, and any non-zero dither style just turns dithering on. The
  // FALSE at the end asks for a picture converted to the given colours, not the stored one.
  std::unique_ptr<CImageResource> FindGraphicImage(const CString& name, int, int ditherStyle, COLORREF fore,
                                                   COLORREF back) override {
    return m_theme.FindGraphicImage(name, ditherStyle != 0, 0, fore, back, FALSE);
  }

 private:
  // Held by reference, so the theme must outlive this object; DrawPreview creates one on the stack
  // just for its LoadImageResources call.
  const CTheme& m_theme;
};

}  // namespace

// ---- Shared part -------------------------------------------------------------------------

CThemeDlgModel::~CThemeDlgModel() = default;

// Tries three listeners in turn and tells the first one found: the reporter set on this model,
// then the project that owns the theme, then the unattended boxes. A theme without a project
// therefore still gets its message out.
void CThemeDlgModel::Report(const CString& text, UINT icon) const {
  if (const qv::model::Reporter& reporter = GetReporter())
    reporter(text, icon);
  else if (CThemeProject* project = m_pTheme ? m_pTheme->GetOwner() : nullptr)
    project->ReportThemeProblem(text, icon);
  else
    CUnattendedBoxes::HearReport(text, MB_OK | icon);
}

// Call this before the state buttons are asked for: m_bNavigation, set for navigation modes 1 and
// 2, decides whether GetStateButtons offers the highlighted states.
void CThemeDlgModel::SetPanelType(const CString& panelType) {
  m_strPanelType = panelType;
  const qvpanelcaps::PanelRef panel(panelType);
  const int mode = panel.GetNavigation();
  m_bNavigation = mode == 1 || mode == 2;
  m_nPanelCode = panel.GetPanelCode();
}

// Maps an index to a position from 0 to 100; with 5 entries, index 2 gives 2 * 100 / 4 = 50. With
// fewer than two entries there is nothing to scroll, and dividing by count - 1 would fail for one,
// so the default view is returned.
ScrollBarView CThemeDlgModel::ScrollBarOver(int count, int index) {
  ScrollBarView view;
  if (count < 2) return view;
  view.position = std::clamp(index, 0, count - 1) * 100 / (count - 1);
  view.enabled = TRUE;
  return view;
}

// Returns -1 for an empty list, which callers must not use as an index.
int CThemeDlgModel::ScrolledIndex(int count, int index, ScrollStep step, int position) {
  if (count <= 0) return -1;
  switch (step) {
    case kScrollUp: return std::max(0, index - 1);
    case kScrollDown: return std::min(count - 1, index + 1);
    // Position 50 of 5 entries gives 250 / 100 = 2. Position 100 gives 5, one past the end, which
    // the clamp brings back to 4.
    case kScrollTo: return std::clamp(position * count / 100, 0, count - 1);
    case kScrollTop: return count - 1;
    case kScrollBottom: return 0;
  }
  return index;
}

// Works out which buttons are enabled and which one is pressed from the style's own flags. Classes
// 20 and 17 on a navigation panel get the highlighted pair as well; other styles get two buttons
// if they have an active state, and none otherwise.
StateButtonsView CThemeDlgModel::GetStateButtons() const {
  StateButtonsView view;
  CDrawObj* style = GetCurrentStyle();
  const int type = style ? style->GetClassID() : 0;
  if (m_bNavigation && style && (type == 20 || type == 17)) {
    view.hiInactiveEnabled = view.hiActiveEnabled = view.inactiveEnabled = TRUE;
    // Class 17 is offered three of the four buttons: its plain active one stays disabled.
    view.activeEnabled = type == 20;
    if (style->IsHighlighted()) {
      view.hiActive = style->m_bShowsActive ? TRUE : FALSE;
      view.hiInactive = !view.hiActive;
    } else {
      view.active = style->m_bShowsActive ? TRUE : FALSE;
      view.inactive = !view.active;
    }
  } else if (style && style->HasActiveState()) {
    view.inactiveEnabled = view.activeEnabled = TRUE;
    view.active = style->m_bShowsActive ? TRUE : FALSE;
    view.inactive = !view.active;
  }
  view.replaceGraphics = style && style->SupportsGraphics() && GetReplaceGraphics(*style);
  return view;
}

// Writes the chosen state into the style, where DrawPreview and the base GetStateButtons find it,
// and into m_nShowActive, which CThemeObjEditModel reads instead. Both have to change together or
// the buttons and the preview would disagree.
void CThemeDlgModel::ChooseState(StateButton button) {
  CDrawObj* style = GetCurrentStyle();
  switch (button) {
    case StateButton::kInactive:
    case StateButton::kHiInactive:
      if (style) {
        style->m_bShowsActive = 0;
        style->m_bHighlighted = button == StateButton::kHiInactive ? 1 : 0;
      }
      m_nShowActive = 0;
      break;
    case StateButton::kActive:
      // A style without an active state keeps its flags, though m_nShowActive still records the
      // choice below.
      if (style && style->HasActiveState()) {
        style->m_bShowsActive = 1;
        style->m_bHighlighted = 0;
      }
      m_nShowActive = 1;
      break;
    case StateButton::kHiActive:
      if (style) {
        style->m_bShowsActive = 1;
        style->m_bHighlighted = 1;
      }
      m_nShowActive = 1;
      break;
  }
}

// Without a current style, as when "None" is selected in the single-object dialog, the caption is
// the bare "Preview:".
CString CThemeDlgModel::GetPreviewCaption() const {
  CDrawObj* style = GetCurrentStyle();
  if (!style) return CString("Preview:");
  CString caption;
  caption.Format("Preview: %s - %s", style->GetTypeName().GetString(), style->m_strThemeStyle.GetString());
  return caption;
}

// Draws the current style itself, not a copy: the style is moved into the preview rectangle and
// stays there until Close has the positions reset. With no style the area is left white.
void CThemeDlgModel::DrawPreview(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(rect, RGB(255, 255, 255));
  CDrawObj* style = GetCurrentStyle();
  if (!style) return;
  CRect area(rect);
  area.DeflateRect(8, 8);
  // A rectangle of 16 pixels or less in either direction has nothing left after the 8-pixel margin
  // on each side. Returning here comes before the style is moved or the join option changed, so
  // there is nothing to restore.
  if (area.Width() <= 0 || area.Height() <= 0) return;
  style->MoveToRect(area);
  // The preview never shows join numbers (a style of no program shows
  // none anyway).
  CModelHost* program = qv::model::HostOf(*style);
  // The option belongs to the whole program, so its value is kept here and put back after drawing;
  // a new return between the two would leave joins switched off everywhere.
  const BOOL joins = program ? program->GetDisplayOptions().displayJoins : FALSE;
  if (program) program->GetDisplayOptions().displayJoins = FALSE;
  if (auto* page = dynamic_cast<CThemePage*>(style)) {
    std::unique_ptr<CImageResource> picture;
    CThemePagePropState* state = page->GetPageState();
    if (state && m_pTheme && !state->GetImageName().IsEmpty())
      picture = m_pTheme->FindGraphicImage(state->GetImageName(), FALSE, 0, 0, 0, TRUE);
    // The page is only lent the picture, which is destroyed at the end of this block. The pointer
    // has to be taken back after drawing, or the page would keep a dangling one.
    page->SetLoadedImage(picture.get());
    page->DrawPreview(dc, area);
    page->SetLoadedImage(nullptr);
  } else {
    // Pictures loaded for the style drawn before are dropped first, so m_images holds those of the
    // current style alone.
    m_images.clear();
    if (m_pTheme) {
      ThemeImages source(*m_pTheme);
      style->LoadImageResources(m_images, &source);
    }
    style->Draw(&dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  if (program) program->GetDisplayOptions().displayJoins = joins;
}

// Undoes the side effects of the dialog on the theme: DrawPreview has moved styles, and the
// model's constructor has written graphics out as files. Without a theme neither has happened.
void CThemeDlgModel::Close() {
  if (!m_pTheme) return;
  m_pTheme->ResetStylePositions();
  m_pTheme->ClearBrowserGraphics();
}

// ---- One object ----------------------------------------------------------------------------

CThemeObjEditModel::CThemeObjEditModel(int dialogId, CThemeMgr* themes) : m_nDialogId(dialogId), m_pThemes(themes) {
  m_pTheme = themes ? themes->GetProjectTheme() : nullptr;
  // While its styles are chosen, the theme's graphics lie as files in the
  // "Graphics" folder of its panel type (where the graphic choosers open).
  if (m_pTheme) m_pTheme->ExtractGraphics();
}

// Fills two lists that run one apart: m_names starts with "None", which has no style object, so
// m_names[i + 1] belongs to m_styles[i]. Without a theme "None" is the single choice.
void CThemeObjEditModel::ListStyles(const CString& category, BOOL pagesOnly) {
  m_styles.clear();
  m_names.assign(1, CString("None"));
  if (!m_pTheme) return;
  CObList styles;
  m_pTheme->GetStylesOfType(category, &styles);
  for (POSITION pos = styles.GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles.GetNext(pos));
    // Lets CThemePageEditModel keep out styles whose own type is no page category.
    if (pagesOnly && !IsPageStyleCategory(style->GetTypeName())) continue;
    m_styles.push_back(style);
    m_names.push_back(style->m_strThemeStyle);
  }
}

// Starts the dialog from what the object shows now: its active or inactive side, and the style
// name of the property state under the current key of that side. The styles are switched to the
// same side, so that the preview matches the object.
void CThemeObjEditModel::FillStyles() {
  if (!m_pObject) return;
  m_nShowActive = m_pObject->m_bShowsActive ? 1 : 0;
  ListStyles(m_pObject->GetTypeName(), FALSE);
  // Styles without an active state are set to inactive even when the object shows its active side.
  for (CDrawObj* style : m_styles) style->m_bShowsActive = m_nShowActive && style->HasActiveState() ? 1 : 0;
  CString name("None");
  // Class 25 takes the name from the object itself, not from one of its property states.
  if (m_pObject->GetClassID() == 25) {
    name = m_pObject->m_strThemeStyle;
  } else {
    CDrawObjPropState* shown = m_pObject->m_bShowsActive
                                   ? m_pObject->GetActivePropState(m_pObject->m_nCurrentActiveKey)
                                   : m_pObject->GetInactivePropState(m_pObject->m_nCurrentInactiveKey);
    if (shown) name = shown->GetThemeStyleName();
  }
  // An object without a theme style has an empty name; it is shown as "None", so that an entry of
  // the list is selected.
  if (name.IsEmpty()) name = "None";
  m_strSelected = m_strInitial = name;
}

// A name that is not in the list, compared with its case, leaves the selection as it was.
void CThemeObjEditModel::SelectName(const CString& name) {
  if (std::find(m_names.begin(), m_names.end(), name) != m_names.end()) m_strSelected = name;
}

// Gives null for "None", since ListStyles adds no style object for that entry; the callers take
// null as nothing to preview.
CDrawObj* CThemeObjEditModel::GetCurrentStyle() const {
  for (CDrawObj* style : m_styles)
    if (style->m_strThemeStyle == m_strSelected) return style;
  return nullptr;
}

// Differs from the base in its source: outside the navigation case the pressed button follows
// m_nShowActive, not the style's flag, so the chosen side carries over when another style is
// selected.
StateButtonsView CThemeObjEditModel::GetStateButtons() const {
  StateButtonsView view;
  CDrawObj* style = GetCurrentStyle();
  const int type = style ? style->GetClassID() : 0;
  if (m_bNavigation && style && (type == 20 || type == 17)) return CThemeDlgModel::GetStateButtons();
  if (style && style->HasActiveState()) {
    view.inactiveEnabled = view.activeEnabled = TRUE;
    view.active = m_nShowActive ? TRUE : FALSE;
    view.inactive = !view.active;
  }
  view.replaceGraphics = style && GetReplaceGraphics(*style);
  return view;
}

// Leaves one entry, from type name to chosen style name, and none without an object. The object
// itself changes in ApplyToObject.
void CThemeObjEditModel::OnOK() {
  m_result.clear();
  if (m_pObject) m_result[m_pObject->GetTypeName()] = m_strSelected;
}

// Changes just the state the object shows now: the side and its current key are read first and
// passed on, so other states keep their styles.
void CThemeObjEditModel::ApplyToObject() {
  if (!m_pObject) return;
  // Held until the function returns, so the manager counts as applying during the copy as well as
  // the detaching.
  CThemeMgr::ApplyingScope applying(m_pThemes);
  const BOOL active = m_pObject->m_bShowsActive ? TRUE : FALSE;
  const int key = active ? m_pObject->m_nCurrentActiveKey : m_pObject->m_nCurrentInactiveKey;
  if (!IsNone(m_strSelected)) {
    CDrawObj* style = m_pTheme ? m_pTheme->FindStyle(m_pObject->GetTypeName(), m_strSelected) : nullptr;
    if (style) m_pObject->CopyStatesFrom(style, key, active);
    m_pObject->Invalidate();
  } else {
    m_pObject->DetachThemeStyle(nullptr, key, 0);
  }
}

// Moves the dialog left until its right edge meets the screen's: at x 900 with width 300 on a
// screen of 1000 it goes to 700. The height is not looked at.
CPoint CThemeObjEditModel::PositionPopup(CPoint at, int dialogWidth, int screenWidth) {
  if (at.x + dialogWidth > screenWidth) at.x = screenWidth - dialogWidth;
  return at;
}

// ---- A page -----------------------------------------------------------------------------------

CThemePageEditModel::CThemePageEditModel(CThemeMgr* themes) : CThemeObjEditModel(kThemePageEditDialog, themes) {}

// The manager decides the category if there is one; otherwise the page tells whether it is a
// subpage. FillStyles, OnOK and ApplyToPage all ask here, so the list, the result and the lookup
// use the same category.
CString CThemePageEditModel::GetPageCategory() const {
  if (!m_pPage) return CString("Page");
  if (m_pThemes) return m_pThemes->PageCategory(*m_pPage);
  return m_pPage->IsThemedSubpage() ? CString("Subpage") : CString("Page");
}

void CThemePageEditModel::FillStyles() {
  m_nShowActive = 0;
  ListStyles(GetPageCategory(), TRUE);
  CString name = m_pPage ? m_pPage->GetPageStyleName() : CString("None");
  if (name.IsEmpty()) name = "None";
  m_strSelected = m_strInitial = name;
}

void CThemePageEditModel::OnOK() {
  m_result.clear();
  m_result[GetPageCategory()] = m_strSelected;
}

// Applies the choice through the manager, so it needs both page and manager. A style that can't be
// found leaves the page untouched, while "None" is passed on as a null style.
void CThemePageEditModel::ApplyToPage() {
  if (!m_pPage || !m_pThemes) return;
  CThemeMgr::ApplyingScope applying(m_pThemes);
  if (!IsNone(m_strSelected)) {
    CDrawObj* style = m_pTheme ? m_pTheme->FindStyle(GetPageCategory(), m_strSelected) : nullptr;
    if (!style) return;
    m_pThemes->ApplyPageStyle(*m_pPage, style, -6);
    if (CThemeProject* project = m_pThemes->GetProject()) project->UpdateThemeProjectViews();
  } else {
    m_pThemes->ApplyPageStyle(*m_pPage, nullptr, -7);
  }
}

// ---- Several objects ----------------------------------------------------------------------

CThemeObjEditMultiModel::CThemeObjEditMultiModel(CThemeMgr* themes) : m_pThemes(themes) {
  m_pTheme = themes ? themes->GetProjectTheme() : nullptr;
  if (m_pTheme) m_pTheme->ExtractGraphics();
}

// Items are index pairs into m_categories, so the selection and the caret must be cleared whenever
// the categories are built again.
void CThemeObjEditMultiModel::Rebuild() {
  m_categories.clear();
  m_selection.clear();
  m_caret = Item();
  if (!m_pTheme) return;
  for (const auto& type : m_pTheme->GetObjectTypes()) {
    // Page styles are assigned in a dialog model of their own.
    if (IsPageStyleCategory(type->name)) continue;
    Category category;
    category.name = type->name;
    // "None" is style 0 of each category, so the theme's names start at index 1; GetPreviewCaption
    // relies on this.
    category.styles.emplace_back("None");
    CStringArray names;
    m_pTheme->GetStyleNamesOfType(type->name, &names);
    for (int i = 0; i < names.GetSize(); ++i) category.styles.push_back(names[i]);
    m_categories.push_back(std::move(category));
  }
}

// A negative style index stands for the category heading, which can't be selected, so such an item
// gives false here while ItemText returns the category's name for it.
BOOL CThemeObjEditMultiModel::IsStyleItem(Item item) const {
  return item.category >= 0 && item.category < static_cast<int>(m_categories.size()) && item.style >= 0 &&
         item.style < static_cast<int>(m_categories[item.category].styles.size());
}

const CString& CThemeObjEditMultiModel::ItemText(Item item) const {
  // The result is a reference, so the empty text has to outlive the call.
  static const CString empty;
  if (item.category < 0 || item.category >= static_cast<int>(m_categories.size())) return empty;
  const Category& category = m_categories[item.category];
  if (item.style < 0) return category.name;
  return item.style < static_cast<int>(category.styles.size()) ? category.styles[item.style] : empty;
}

BOOL CThemeObjEditMultiModel::IsSelected(Item item) const {
  return std::find(m_selection.begin(), m_selection.end(), item) != m_selection.end();
}

// The item is taken by value because CtrlClick passes an element of m_selection, which the erase
// below overwrites before the item is compared with the caret.
void CThemeObjEditMultiModel::Deselect(Item item) {
  auto at = std::find(m_selection.begin(), m_selection.end(), item);
  if (at == m_selection.end()) return;
  const size_t index = static_cast<size_t>(at - m_selection.begin());
  m_selection.erase(at);
  if (!(m_caret == item)) return;
  // The caret goes to the next selected style, else the nearest before.
  if (m_selection.empty())
    m_caret = Item();
  else
    m_caret = m_selection[std::min(index, m_selection.size() - 1)];
}

// A plain click starts over: the old selection goes even when the click hits a heading or nothing.
void CThemeObjEditMultiModel::Click(Item item) {
  m_selection.clear();
  m_caret = Item();
  if (!IsStyleItem(item)) return;
  m_selection.push_back(item);
  m_caret = item;
}

// Toggles one style and keeps the rest, with at most one style selected per category. OnOK depends
// on that, as its result holds one name for each category.
void CThemeObjEditMultiModel::CtrlClick(Item item) {
  if (!IsStyleItem(item)) return;
  if (IsSelected(item)) {
    Deselect(item);
    return;
  }
  // Runs from the back so that an erase doesn't shift entries still to be visited.
  for (size_t i = m_selection.size(); i-- > 0;)
    if (m_selection[i].category == item.category) Deselect(m_selection[i]);
  // Kept in the order of category and style text.
  const CString key = ItemText({item.category, -1}) + ItemText(item);
  // Finds the first entry whose text is greater, ignoring case; the new item goes in front of it,
  // or at the end if there is none.
  auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const Item& other) {
    return (ItemText({other.category, -1}) + ItemText(other)).CompareNoCase(key) > 0;
  });
  m_selection.insert(at, item);
  m_caret = item;
}

// Moves the caret through the selected styles and leaves the selection alone. The empty case must
// return first: ScrolledIndex would give -1, which the cast to size_t turns into a huge index.
void CThemeObjEditMultiModel::Scroll(int step, int position) {
  if (m_selection.empty()) return;
  auto at = std::find(m_selection.begin(), m_selection.end(), m_caret);
  const int index = at == m_selection.end() ? 0 : static_cast<int>(at - m_selection.begin());
  m_caret = m_selection[static_cast<size_t>(
      ScrolledIndex(static_cast<int>(m_selection.size()), index, static_cast<ScrollStep>(step), position))];
}

ScrollBarView CThemeObjEditMultiModel::GetScrollBar() const {
  auto at = std::find(m_selection.begin(), m_selection.end(), m_caret);
  const int index = at == m_selection.end() ? 0 : static_cast<int>(at - m_selection.begin());
  return ScrollBarOver(static_cast<int>(m_selection.size()), index);
}

// The preview follows the caret, so with several styles selected Scroll decides which one is
// drawn.
CDrawObj* CThemeObjEditMultiModel::GetCurrentStyle() const {
  if (!IsStyleItem(m_caret) || !m_pTheme) return nullptr;
  return m_pTheme->FindStyle(ItemText({m_caret.category, -1}), ItemText(m_caret));
}

CString CThemeObjEditMultiModel::GetPreviewCaption() const {
  if (IsStyleItem(m_caret) && m_caret.style == 0) return CString("Preview: None");
  return CThemeDlgModel::GetPreviewCaption();
}

// Categories without a selected style are missing from the result, which keeps them apart from
// those set to "None".
void CThemeObjEditMultiModel::OnOK() {
  m_result.clear();
  for (const Item& item : m_selection) m_result[ItemText({item.category, -1})] = ItemText(item);
}

}  // namespace qv::themes
