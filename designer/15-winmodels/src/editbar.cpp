// The format bar's decisions over the selection.
#include "qvwinmodels/editbar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvcore/stringtable.h"
#include "qvcore/types.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

namespace qv::windows {

namespace {

// Target texts have consecutive ids, so target 5 is string 51417. Inserting a target in the middle
// would shift the texts of those after it.
constexpr int kFirstTargetText = 51412;
constexpr int kMultiSelectText = 51444;
constexpr int kTypeLegend = 11;
constexpr int kTypeSlider = 17;
constexpr int kTypeThemedLabel = 86;

// Registered during static initialization, so the text is there before a selection of several
// objects asks for it.
const bool g_registered = [] {
  qv::RegisterStrings({{kMultiSelectText, "<MultiSelect>"}});
  return true;
}();

CString TargetText(int index) { return qv::LoadStringOrEmpty(static_cast<UINT>(kFirstTargetText + index)); }

// The texts of entries 11-13 when a slider with highlight states is selected.
CString SelectedText(int index) {
  // Valid for 11 to 13 only; index 12 gives kTexts[1], the frame colour.
  static const char* const kTexts[] = {"Selected Face Color", "Selected Frame Color", "Selected Text Color"};
  return kTexts[index - 11];
}

bool UsesHighlightStates(CDrawObj* object) { return object->IsHighlighted() && object->HasHighlightedLists(); }
// "None" (the name of a new object) follows no style.
bool FollowsThemeStyle(CDrawObj* object) {
  return !object->m_strThemeStyle.IsEmpty() && object->m_strThemeStyle.CompareNoCase("None") != 0;
}

// The state the object currently shows in its ordinary state groups.
CDrawObjPropState* CurrentState(CDrawObj* object) {
  // Falls back to the inactive state when the shown one is missing. The result can still be null,
  // so callers test it.
  CDrawObjPropState* state = object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
  return state ? state : object->GetInactivePropState(-1);
}

// The face, frame and text-colour supports of the state group the
// object's selector looks at.
struct GroupSupport {
  bool face = false, frame = false, text = false;
};
// The answers are for the group m_bShowsActive selects at this moment; OfferedColorTargets sets
// that flag before calling. Text colour counts only for an object that supports text as well.
GroupSupport SupportOfGroup(CDrawObj* object) {
  GroupSupport support;
  support.face = object->SupportsFaceColor() != 0;
  support.frame = object->SupportsFrameColor() != 0;
  support.text = object->SupportsTextColor() != 0 && object->SupportsText() != 0;
  return support;
}

// The class ids that keep target 7 on offer.
bool IsIndicatorKind(int type) {
  for (int kind : {17, 18, 7, 92, 6, 80})
    if (kind == type) return true;
  return false;
}

}  // namespace

// Before anything is selected the box lists targets 0 to 5, in the order of their texts.
CEditBarModel::CEditBarModel() {
  std::vector<ColorTargetEntry> first;
  for (int index = 0; index < 6; ++index) first.push_back({index, TargetText(index)});
  SortTargets(std::move(first));
  m_selectedTarget = 0;
  m_colorValue = 2;
}

// Docked vertically the bar hides its combo boxes. True means that the visibility changed, so
// docking twice the same way asks for no new layout.
bool CEditBarModel::LayoutForDock(bool vertical) {
  if (vertical == m_combosHidden) return false;
  m_combosHidden = vertical;
  return true;
}

// Sorting separates an entry's position from its target number, which is why every entry carries
// its own index. Equal texts keep the order they came in.
void CEditBarModel::SortTargets(std::vector<ColorTargetEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ColorTargetEntry& a, const ColorTargetEntry& b) { return a.text < b.text; });
  m_targets = std::move(entries);
}

// Targets 0 to 7 start out offered and any object can withdraw one, so they are what the selection
// has in common. Targets 11 to 15 work the other way round: one object with highlight states
// brings them in. An empty selection therefore yields 0 to 7.
std::vector<ColorTargetEntry> CEditBarModel::OfferedColorTargets(const std::vector<CDrawObj*>& selection) {
  bool offered[16];
  for (int i = 0; i < 16; ++i) offered[i] = i < 8;
  bool anyHighlight = false, highlightSlider = false;
  for (CDrawObj* object : selection) {
    const bool active = object->HasActiveState() != 0;
    const bool slider = object->GetClassID() == kTypeSlider;
    GroupSupport inactiveGroup, activeGroup;
    if (active) {
      // The support questions depend on the object's own selector, so it is set to each group in
      // turn and put back afterwards. Leaving it changed would alter which state the object shows.
      const int saved = object->m_bShowsActive;
      object->m_bShowsActive = 1;
      activeGroup = SupportOfGroup(object);
      object->m_bShowsActive = 0;
      inactiveGroup = SupportOfGroup(object);
      object->m_bShowsActive = saved;
    } else {
      inactiveGroup = SupportOfGroup(object);
    }
    if (!inactiveGroup.face) offered[0] = false;
    if (!inactiveGroup.frame) offered[1] = false;
    if (!inactiveGroup.text) offered[2] = false;
    if (!active || slider || !activeGroup.face) offered[3] = false;
    if (!active || slider || !activeGroup.frame || !activeGroup.text) offered[4] = false;
    if (!active || slider) offered[5] = false;
    if (!object->SupportsBackgroundColor()) offered[6] = false;
    if (!IsIndicatorKind(object->GetClassID())) offered[7] = false;
    if (UsesHighlightStates(object)) {
      anyHighlight = true;
      offered[11] = offered[12] = offered[13] = true;
      if (slider) {
        highlightSlider = true;
        offered[14] = offered[15] = true;
      }
    }
  }
  // Targets 8 to 10 mirror 0 to 2 and need a highlighted object, so they wait until every object
  // has had its say. If one object lacks a frame colour, target 1 is gone and target 9 with it.
  for (int i = 8; i <= 10; ++i) offered[i] = anyHighlight && offered[i - 8];
  std::vector<ColorTargetEntry> entries;
  for (int index = 0; index < 16; ++index) {
    if (!offered[index]) continue;
    // One slider with highlight states is enough to switch the wording of 11 to 13 for the whole
    // selection.
    const bool selectedText = highlightSlider && index >= 11 && index <= 13;
    entries.push_back({index, selectedText ? SelectedText(index) : TargetText(index)});
  }
  return entries;
}

// An empty selection leaves the list as it was. Otherwise the first entry after sorting is
// selected, which outside wizard mode also sends a format call to the view.
void CEditBarModel::UpdateColorTargets(const std::vector<CDrawObj*>& selection, IFormatTarget* view, bool wizardMode) {
  if (selection.empty()) return;
  SortTargets(OfferedColorTargets(selection));
  if (m_targets.empty()) {
    m_colorEnabled = false;
    m_selectedTarget = -1;
    return;
  }
  m_colorEnabled = true;
  SelectColorTarget(0, view, wizardMode);
}

// The argument is a position in the sorted list, while the view receives the target number stored
// there. Wizard mode records the position but returns 0 without calling the view.
int CEditBarModel::SelectColorTarget(int entry, IFormatTarget* view, bool wizardMode) {
  if (entry < 0 || entry >= static_cast<int>(m_targets.size())) return 0;
  m_selectedTarget = entry;
  if (wizardMode) return 0;
  if (view)
    view->ApplyTextFormat(0, static_cast<unsigned>(m_targets[static_cast<size_t>(entry)].index), m_colorValue, 0);
  return 1;
}

// ---- Fonts -------------------------------------------------------------------------------

void CEditBarModel::SetFontFamilies(const std::vector<CString>& faces) {
  m_fonts.clear();
  for (const CString& face : faces) {
    if (face.IsEmpty()) continue;
    LOGFONTA font;
    // Cleared first, so height, italic and underline are zero and only weight and face are set. A
    // face given twice keeps one entry.
    std::memset(&font, 0, sizeof font);
    font.lfWeight = 400;
    qv::SetFaceName(font, face.GetString());
    m_fonts[face] = font;
  }
}

// Finds the state whose font the boxes should show; null means that there is no font to show.
// Panels of code 1 and 2 have rules of their own, objects with highlight states use their theme
// states, and the rest use the state on display.
const LOGFONTA* CEditBarModel::ShownFont(CDrawObj* object) {
  CDrawObjPropState* state = nullptr;
  const int code = pnlGetPanelCode();
  if (code == 1 || code == 2) {
    const int type = object->GetClassID();
    if (type == kTypeLegend || type == kTypeThemedLabel) {
      // These show a font only while they follow a theme style; the style's
      // look lives in the object's own states.
      if (!FollowsThemeStyle(object)) return nullptr;
      state = CurrentState(object);
    } else {
      // Here the active state comes first whatever the object is showing.
      state = object->GetActivePropState(-1);
      if (!state) state = object->GetInactivePropState(-1);
    }
  } else if (UsesHighlightStates(object)) {
    state = object->m_bShowsActive ? object->GetActiveThemePropState(-1) : object->GetInactiveThemePropState(-1);
    if (!state) state = CurrentState(object);
  } else {
    state = CurrentState(object);
  }
  return state ? state->GetFont() : nullptr;
}

void CEditBarModel::UpdateFontFromSelection(const std::vector<CDrawObj*>& selection, int pixelsPerInch) {
  if (selection.size() == 1) {
    CDrawObj* object = selection.front();
    // An object without text leaves the boxes exactly as they were.
    if (!object->HasText()) return;
    const LOGFONTA* font = ShownFont(object);
    if (!font) {
      m_faceText.Empty();
      m_sizeText.Empty();
      m_fontEnabled = m_sizeEnabled = false;
      return;
    }
    m_faceText = font->lfFaceName;
    // Converts the font height to points: -16 at 96 pixels per inch gives 16 * 72 / 96 = 12. The
    // sign is dropped because font heights may be negative, and a resolution of zero or less is
    // read as 96.
    const int size = std::abs(MulDiv(font->lfHeight, 72, pixelsPerInch > 0 ? pixelsPerInch : 96));
    m_sizeText.Format("%d", size);
  } else {
    (void)g_registered;
    // Several objects share no one face; with none selected there is no
    // face to name at all, and the box stays empty.
    if (selection.empty())
      m_faceText.Empty();
    else
      m_faceText = qv::LoadStringOrEmpty(kMultiSelectText);
    m_sizeText.Empty();
  }
  // Panel code 11 turns both boxes off; a limited-font panel loses only the face box.
  const int code = pnlGetPanelCode();
  const bool limited = pnlIsLimitedFontPanel() != 0;
  if (code == 11) {
    m_fontEnabled = m_sizeEnabled = false;
  } else {
    m_fontEnabled = !limited;
    m_sizeEnabled = true;
  }
}

// For a single object its own font support outranks the enable argument. The colour box can only
// be turned off here; UpdateColorTargets turns it on.
void CEditBarModel::EnableFontBoxes(bool enable, bool hasView, const std::vector<CDrawObj*>& selection) {
  const bool limited = pnlIsLimitedFontPanel() != 0;
  if (hasView && selection.size() == 1) {
    if (selection.front()->SupportsFontAttributes()) {
      m_fontEnabled = enable && !limited;
      m_sizeEnabled = enable;
    } else {
      m_fontEnabled = m_sizeEnabled = false;
    }
  } else {
    m_fontEnabled = enable && !limited;
    m_sizeEnabled = enable;
  }
  if (!hasView || selection.empty()) m_colorEnabled = false;
}

// Reads a format such as "Arial|12|<B>|": the text before the first bar is the face, the text up
// to the second is the size, and the tags set the style flags. Fewer than two bars leave the size
// empty, and an empty format disables the boxes.
void CEditBarModel::ShowRichTextFormat(const CString& format) {
  const bool enable = !format.IsEmpty();
  m_fontEnabled = enable && pnlIsLimitedFontPanel() == 0;
  m_sizeEnabled = enable;
  m_colorEnabled = false;
  const int first = format.Find('|');
  const int second = first >= 0 ? format.Find('|', first + 1) : -1;
  m_faceText = first >= 0 ? format.Left(first) : CString();
  m_sizeText = second > first ? format.Mid(first + 1, second - first - 1) : CString();
  m_bold = format.Find("<B>|") >= 0;
  m_italic = format.Find("<I>|") >= 0;
  m_underline = format.Find("<U>|") >= 0;
}

int CEditBarModel::ChooseFace(const CString& face, IFormatTarget* view, bool wizardMode) {
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  // A face without an entry still shows its name, but the view then gets an all-zero font.
  if (auto it = m_fonts.find(face); it != m_fonts.end()) font = it->second;
  m_faceText = face;
  // The view receives the address of a local, so it has to use the font before it returns.
  if (!wizardMode && view) view->ApplyTextFormat(2, 0, reinterpret_cast<std::intptr_t>(&font), 0);
  return 0;
}

int CEditBarModel::ChooseSize(int points, IFormatTarget* view, bool wizardMode) {
  if (points <= 0) return 0;
  m_sizeText.Format("%d", points);
  if (!wizardMode && view) view->ApplyTextFormat(3, 0, points, 0);
  return 0;
}

// Without an object or a font the flags keep their last values. Any weight above 400 counts as
// bold, so 400 is plain and 700 bold.
void CEditBarModel::UpdateStyleFlags(CDrawObj* object) {
  if (!object) return;
  const LOGFONTA* font = ShownFont(object);
  if (!font) return;
  m_bold = font->lfWeight > 400;
  m_italic = font->lfItalic != 0;
  m_underline = font->lfUnderline != 0;
}

}  // namespace qv::windows
