// Page objects taking their looks from theme styles.
#include "qvthemes/objectlooks.h"

#include <vector>

#include "qvmodel/modelhost.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"

namespace qv::themes {

namespace {

// Raises the style-transfer switch and the graphics-copy option of the
// programs the target's and the style's projects belong to for the time of
// a copy: copies of a text display then take its text too (asked of the
// target state's program), and a state whose style does not replace
// graphics keeps its image (asked of the style's). An object of no
// program's project reads both as off whatever is raised.
class StyleTransferScope {
 public:
  StyleTransferScope(const CDrawObj& target, const CDrawObj* style) {
    Raise(qv::model::HostOf(target));
    if (style) Raise(qv::model::HostOf(*style));
  }
  ~StyleTransferScope() {
    for (auto it = m_raised.rbegin(); it != m_raised.rend(); ++it) {
      it->host->SetStyleTransfer(it->transfer);
      it->host->SetGraphicsCopyOption(it->graphics);
    }
  }
  StyleTransferScope(const StyleTransferScope&) = delete;
  StyleTransferScope& operator=(const StyleTransferScope&) = delete;

 private:
  struct Raised {
    CModelHost* host;
    BOOL transfer;
    BOOL graphics;
  };
  void Raise(CModelHost* host) {
    if (!host) return;
    for (const Raised& raised : m_raised)
      if (raised.host == host) return;
    m_raised.push_back({host, host->IsStyleTransfer(), host->GetGraphicsCopyOption()});
    host->SetStyleTransfer(TRUE);
    host->SetGraphicsCopyOption(TRUE);
  }
  std::vector<Raised> m_raised;
};

std::vector<CDrawObjPropState*> States(CDrawObjPropStateList* list) {
  std::vector<CDrawObjPropState*> states;
  if (!list) return states;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    states.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
  return states;
}

CDrawObjPropState* ExactKey(CDrawObjPropStateList* list, int key) {
  for (CDrawObjPropState* state : States(list))
    if (state->GetMode() == key) return state;
  return nullptr;
}

CDrawObjPropState* FirstState(CDrawObjPropStateList* list) {
  return list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
}

// One state follows its style: it takes the first state of the style's
// matching list, or gets "None" when the style is not found.
void FollowStyle(CDrawObjPropState* state, CDrawObj* style, CDrawObjPropStateList* (CDrawObj::*list)() const) {
  if (!state) return;
  if (!style) {
    state->SetStyleName("None");
    return;
  }
  if (CDrawObjPropState* source = FirstState((style->*list)())) state->CopyFromObject(source);
}

// Step 1 and 2 of the application for one pair of lists; the styles are
// found by their exact names in the project theme.
void ApplyPair(CDrawObj& object, const CTheme& theme, CDrawObjPropStateList* inactive, CDrawObjPropStateList* active,
               CDrawObjPropStateList* (CDrawObj::*styleInactive)() const,
               CDrawObjPropStateList* (CDrawObj::*styleActive)() const, bool withActive) {
  const CString category = object.GetTypeName();
  for (CDrawObjPropState* state : States(inactive)) {
    CDrawObj* style = theme.FindStyle(category, state->GetThemeStyleName());
    FollowStyle(state, style, styleInactive);
    if (!withActive) continue;
    if (CDrawObjPropState* partner = ExactKey(active, state->GetMode())) {
      CDrawObj* activeStyle = theme.FindStyle(category, partner->GetThemeStyleName());
      FollowStyle(partner, activeStyle, styleActive);
    }
  }
  if (!withActive) return;
  for (CDrawObjPropState* state : States(active)) {
    if (ExactKey(inactive, state->GetMode())) continue;
    CDrawObj* style = theme.FindStyle(category, state->GetThemeStyleName());
    FollowStyle(state, style, styleActive);
  }
}

}  // namespace

void CopyBaseAppearance(CDrawObj& target, const CDrawObj& source) { target.CopyBaseAppearanceFrom(source); }

void ApplyThemeStyles(CDrawObj& object, CThemeMgr* themes) {
  const CTheme* theme = themes ? themes->GetProjectTheme() : nullptr;
  if (!theme) return;
  // A state or object follows only the style it names: "None" (or a name
  // the theme lacks) is never taken for the kind's default style, so an
  // object that follows no style keeps its own texts, pictures and joins.
  const bool withActive = object.HasActiveState() != FALSE;
  ApplyPair(object, *theme, object.GetInactiveStateList(), object.GetActiveStateList(), &CDrawObj::GetInactiveStateList,
            &CDrawObj::GetActiveStateList, withActive);
  if (object.HasHighlightedLists())
    ApplyPair(object, *theme, object.GetHighlightedInactiveStateList(), object.GetHighlightedActiveStateList(),
              &CDrawObj::GetHighlightedInactiveStateList, &CDrawObj::GetHighlightedActiveStateList, true);
  // The object's own style.
  const CString category = object.GetTypeName();
  if (CDrawObj* style = theme->FindStyle(category, object.m_strThemeStyle)) {
    CopyBaseAppearance(object, *style);
    return;
  }
  for (CDrawObjPropState* state : States(object.GetInactiveStateList())) {
    if (state->GetThemeStyleName().CompareNoCase("None") == 0) continue;
    if (CDrawObj* style = theme->FindStyle(category, state->GetThemeStyleName())) CopyBaseAppearance(object, *style);
    return;
  }
  object.m_strThemeStyle = "None";
}

void CopyStyleLooks(CDrawObj& target, CDrawObj* source, int key, CThemeMgr* themes) {
  if (key == -2) {
    if (source) CopyBaseAppearance(target, *source);
    return;
  }
  StyleTransferScope transfer(target, source);
  if (key == -1) {
    ApplyThemeStyles(target, themes);
  } else if (source) {
    target.CopyKeyLooksFrom(*source, key);
  }
  target.OnPropertyChanged(7);
}

void CopyStyleState(CDrawObj& target, CDrawObjPropState& state, CDrawObj& style, int list) {
  StyleTransferScope transfer(target, &style);
  CDrawObjPropStateList* from = nullptr;
  if (list == 2) from = style.GetHighlightedInactiveStateList();
  if (list == 3) from = style.GetHighlightedActiveStateList();
  if (!from) from = (list == 1 || list == 3) ? style.GetActiveStateList() : style.GetInactiveStateList();
  CopyBaseAppearance(target, style);
  if (CDrawObjPropState* source = FirstState(from)) state.CopyFromObject(source);
  target.OnPropertyChanged(7);
}

void ClearThemeStyleNames(CDrawObj& object) { object.ClearThemeStyleNames(); }

void CollectImageNames(CDrawObj& object, CStringArray& names) {
  std::vector<CDrawObjPropStateList*> lists{object.GetInactiveStateList(), object.GetActiveStateList(),
                                            object.GetHighlightedInactiveStateList(),
                                            object.GetHighlightedActiveStateList()};
  for (CDrawObjPropStateList* list : lists)
    for (CDrawObjPropState* state : States(list)) state->CollectImageNames(names);
}

// The states' own count (whatever a kind counts besides).
int CountImageUses(CDrawObj& object, const CString& fileName) { return object.CDrawObj::CountImageUses(fileName); }

void ConvertImageNamesToJpeg(CDrawObj& object) {
  std::vector<CDrawObjPropStateList*> lists{object.GetInactiveStateList(), object.GetActiveStateList(),
                                            object.GetHighlightedInactiveStateList(),
                                            object.GetHighlightedActiveStateList()};
  for (CDrawObjPropStateList* list : lists) {
    for (CDrawObjPropState* state : States(list)) {
      const CString name = state->GetImageName();
      if (name.IsEmpty() || name.Right(3).CompareNoCase("jpg") == 0) continue;
      CPathName path(name);
      path.SetExtension("jpg");
      state->SetImageName(path.GetPath());
    }
  }
}

}  // namespace qv::themes
