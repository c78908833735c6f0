// The looks of an object: copying them from another object or a theme
// style, following, detaching and reconciling styles, and the image names
// of its states.
#include <string>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"

namespace {

// Copies the pointers, not the states, into a vector. A null list gives an empty vector, so
// callers can loop without a test of their own.
std::vector<CDrawObjPropState*> States(CDrawObjPropStateList* list) {
  std::vector<CDrawObjPropState*> states;
  if (!list) return states;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    states.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
  return states;
}

// The first state with exactly this mode, or null. There is no fallback to another state, so
// callers test the result before they write to it.
CDrawObjPropState* ExactKey(CDrawObjPropStateList* list, int key) {
  for (CDrawObjPropState* state : States(list))
    if (state->GetMode() == key) return state;
  return nullptr;
}

// The head state whatever its mode is, or null for a missing or empty list.
CDrawObjPropState* FirstState(CDrawObjPropStateList* list) {
  return list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
}

// Case does not matter, so "none" counts too. An empty name does not count as None.
bool IsNone(const CString& name) { return name.CompareNoCase("None") == 0; }

// Sets the copy-context value of the object's program for its lifetime.
class CopyContextScope {
 public:
  CopyContextScope(CModelHost* host, int value) : m_host(host) {
    if (m_host) m_host->SetCopyContext(value);
  }
  // Puts back 0, not the value found on entry. An inner scope on the same host would therefore
  // clear the value of the outer one.
  ~CopyContextScope() {
    if (m_host) m_host->SetCopyContext(0);
  }
  // A copy would reset the value when the first of the two is destroyed, while the other is still
  // in use.
  CopyContextScope(const CopyContextScope&) = delete;
  CopyContextScope& operator=(const CopyContextScope&) = delete;

 private:
  CModelHost* m_host;
};

}  // namespace

// The order is inactive, active, highlighted inactive, highlighted active, with the optional lists
// left out when the object does not have them. Style clearing, style reconciling and image
// counting all walk this result, so a list added here reaches all three.
CDrawObj::CountedStateLists CDrawObj::GetCountedStateLists() {
  CountedStateLists lists;
  lists.Add(GetInactiveStateList());
  if (HasActiveState()) lists.Add(GetActiveStateList());
  if (HasHighlightedLists()) {
    lists.Add(GetHighlightedInactiveStateList());
    lists.Add(GetHighlightedActiveStateList());
  }
  return lists;
}

// Takes over the fields of the object itself and touches no state.
void CDrawObj::CopyBaseAppearanceFrom(const CDrawObj& source) {
  m_strThemeStyle = source.m_strThemeStyle;
  m_nShape = source.m_nShape;
  m_nStyle = source.m_nStyle;
  m_nAnchorFlags = source.m_nAnchorFlags;
  m_strExtraF = source.m_strExtraF;
  m_bSyncStates = source.m_bSyncStates;
  m_nRuntime2 = source.m_nRuntime2;
  m_nOptionI = source.m_nOptionI;
  m_bAliased = source.m_bAliased;
  m_nCornerRadius = source.m_nCornerRadius;
  CModelHost* host = qv::model::HostOf(*this);
  // Without a host there is nobody to ask for the description to be kept, so it is copied.
  if (!host || !host->GetKeepDescriptions()) m_strDescription = source.m_strDescription;
}

// The key selects the extent: -2 copies the object's own fields and returns without a property
// notice, -1 stands for the theme styles as a whole, and other values name one state. The last
// parameter is ignored.
void CDrawObj::CopyStatesFrom(CDrawObj* source, int key, int) {
  if (key == -2) {
    if (source) CopyBaseAppearanceFrom(*source);
    return;
  }
  CObjectProject* document = GetDocument();
  // The context is m_nRuntime2 of the source. With no source it comes from the theme style named
  // by the state now shown, and it stays 0 when that state or style is not found.
  int context = 0;
  if (source) {
    context = source->m_nRuntime2;
  } else if (document) {
    CDrawObjPropState* current = m_bShowsActive ? GetActivePropState(-1) : GetInactivePropState(-1);
    if (current)
      if (CDrawObj* style = document->FindThemeStyle(GetTypeName(), current->GetThemeStyleName()))
        context = style->m_nRuntime2;
  }
  // Has to stand before CopyStyleLooks, which runs under this value. The destructor resets it on
  // both ways out of the method.
  CopyContextScope scope(qv::model::HostOf(*this), context);
  // The project's theme machinery copies the looks where there is one.
  if (document && document->CopyStyleLooks(*this, source, key)) return;
  // Reached when there is no project or CopyStyleLooks answered false.
  if (key == -1) {
    ApplyThemeStyles();
  } else if (source) {
    CopyKeyLooksFrom(*source, key);
  }
  OnPropertyChanged(7);
}

// The target state is found by key, but the looks come from the first state of the source list.
// With key 3, the object's state of mode 3 takes the looks of the source's head state, whatever
// mode that has. A list lacking either state is left as it is.
void CDrawObj::CopyKeyLooksFrom(CDrawObj& source, int key) {
  CopyBaseAppearanceFrom(source);
  if (CDrawObjPropState* state = ExactKey(GetInactiveStateList(), key))
    if (CDrawObjPropState* from = FirstState(source.GetInactiveStateList())) state->CopyFromObject(from);
  if (HasActiveState())
    if (CDrawObjPropState* state = ExactKey(GetActiveStateList(), key))
      if (CDrawObjPropState* from = FirstState(source.GetActiveStateList())) state->CopyFromObject(from);
}

void CDrawObj::ApplyThemeStyles() {
  if (CObjectProject* document = GetDocument()) document->CopyStyleLooks(*this, nullptr, -1);
}

void CDrawObj::DetachThemeStyle(CDrawObj*, int key, int) {
  if (CDrawObjPropState* state = ExactKey(GetInactiveStateList(), key)) state->SetStyleName("None");
  if (HasActiveState())
    if (CDrawObjPropState* state = ExactKey(GetActiveStateList(), key)) state->SetStyleName("None");
  // The object's own style name follows the first inactive state that still names a style. With
  // "None", "Blue" and "Red" left in the list it becomes "Blue".
  for (CDrawObjPropState* state : States(GetInactiveStateList())) {
    if (IsNone(state->GetThemeStyleName())) continue;
    m_strThemeStyle = state->GetThemeStyleName();
    return;
  }
  if (!HasHighlightedLists()) return;
  if (CDrawObjPropState* state = ExactKey(GetHighlightedActiveStateList(), key)) state->SetStyleName("None");
  for (CDrawObjPropState* state : States(GetHighlightedInactiveStateList())) {
    if (IsNone(state->GetThemeStyleName())) continue;
    m_strThemeStyle = state->GetThemeStyleName();
    return;
  }
}

// Without a project theme, or when the theme has no such style for this type, the object stays
// unchanged.
void CDrawObj::ApplyThemeStyleByName(const CString& name) {
  CObjectProject* document = GetDocument();
  if (!document || !document->HasProjectTheme()) return;
  CDrawObj* style = document->FindThemeStyle(GetTypeName(), name);
  if (!style) return;
  CModelHost* host = qv::model::HostOf(*this);
  if (host) host->SetApplyingStyle(TRUE);
  // Key 0 aims at the state of mode 0. The host's applying flag is up for just this call.
  CopyStatesFrom(style, 0, 0);
  if (host) host->SetApplyingStyle(FALSE);
}

void CDrawObj::ClearThemeStyleNames() {
  m_strThemeStyle = "None";
  for (CDrawObjPropStateList* list : GetCountedStateLists())
    for (CDrawObjPropState* state : States(list)) state->SetStyleName("None");
}

void CDrawObj::ReconcileThemeStyles() {
  CObjectProject* document = GetDocument();
  if (!document || !document->HasProjectTheme()) {
    ClearThemeStyleNames();
    return;
  }
  const CString category = GetTypeName();
  // Looked up before the loop, so a style that the loop adds does not count as found here.
  const bool ownStyleFound = document->FindThemeStyle(category, m_strThemeStyle) != nullptr;
  for (CDrawObjPropStateList* list : GetCountedStateLists()) {
    for (CDrawObjPropState* state : States(list)) {
      const CString name = state->GetThemeStyleName();
      if (!IsNone(name) && !document->FindThemeStyle(category, name)) document->AddStyleFromObject(this);
    }
  }
  // A name the project knows is kept. Otherwise the first inactive state with a style other than
  // None supplies it, and with no such state it ends as "None".
  if (ownStyleFound) return;
  m_strThemeStyle = "None";
  for (CDrawObjPropState* state : States(GetInactiveStateList())) {
    if (IsNone(state->GetThemeStyleName())) continue;
    m_strThemeStyle = state->GetThemeStyleName();
    return;
  }
}

// Counts states, not distinct images: a file shown by three states gives 3. The folder part of a
// state's image name is dropped before comparing, so fileName has to come without one.
int CDrawObj::CountImageUses(const CString& fileName) {
  int uses = 0;
  for (CDrawObjPropStateList* list : GetCountedStateLists()) {
    for (CDrawObjPropState* state : States(list)) {
      const CString name = state->GetImageName();
      if (!name.IsEmpty() && CPathName(name).GetFileName().CompareNoCase(fileName) == 0) ++uses;
    }
  }
  return uses;
}

void CDrawObj::SetCurrentStateImage(const CString& name) {
  std::unique_ptr<CObjectEditStep> step = m_pPageItem ? m_pPageItem->CreateEditStep(0) : nullptr;
  // The object is entered in the step before its image changes, and the step goes to the page item
  // after the change.
  if (step) step->AddObjectAction(4, this);
  CObjectProject* document = GetDocument();
  CModelHost* host = qv::model::HostOf(*this);
  const CString resolved =
      host ? host->ResolveBuiltInImageName(name, document ? document->GetPanelType() : CString()) : name;
  CDrawObjPropState* state;
  // The flag alone is not enough: an object without highlighted lists falls through to its plain
  // states.
  if (m_bHighlighted && HasHighlightedLists())
    state = m_bShowsActive ? GetActiveThemePropState(-1) : GetInactiveThemePropState(-1);
  else
    state = m_bShowsActive ? GetActivePropState(-1) : GetInactivePropState(-1);
  if (state) state->SetImageName(resolved);
  if (m_pPageItem) m_pPageItem->AddEditStep(std::move(step));
  if (host) host->ShowObjectProperties(this);
  Invalidate();
}

// ---- Image names of the rectangular object's states ------------------------------------------

void CDrawRect::GetImageNames(CStringArray& names) {
  // Names are appended to what the array already holds, and duplicates stay in.
  if (!SupportsGraphics()) return;
  // Asked of every object of a project when it is compiled: the lists are
  // walked in place, each state's name read once.
  CDrawObjPropStateList* lists[4] = {GetInactiveStateList(), nullptr, nullptr, nullptr};
  // Slot 0 is taken by the inactive list. The optional lists add up to three more, which just
  // fills the array of four.
  int count = 1;
  if (HasActiveState()) lists[count++] = GetActiveStateList();
  if (HasHighlightedLists()) {
    lists[count++] = GetHighlightedInactiveStateList();
    lists[count++] = GetHighlightedActiveStateList();
  }
  for (int i = 0; i < count; ++i) {
    if (!lists[i]) continue;
    for (POSITION pos = lists[i]->GetHeadPosition(); pos;) {
      const CString name = static_cast<CDrawObjPropState*>(lists[i]->GetNext(pos))->GetImageName();
      if (!name.IsEmpty()) names.Add(name);
    }
  }
}

// Rewrites the names in the states. No image file is opened or converted here.
void CDrawRect::ConvertImagesToJpeg() {
  if (!SupportsGraphics()) return;
  std::vector<CDrawObjPropStateList*> lists{GetInactiveStateList()};
  if (HasActiveState()) lists.push_back(GetActiveStateList());
  for (CDrawObjPropStateList* list : lists) {
    for (CDrawObjPropState* state : States(list)) {
      const CString name = state->GetImageName();
      if (name.IsEmpty() || name.Right(3).CompareNoCase("jpg") == 0) continue;
      const std::string text = name.GetString();
      const size_t dot = text.rfind('.');
      const size_t slash = text.find_last_of("/\\");
      // A dot counts as the start of an extension only after the last slash. "lamp.png" becomes
      // "lamp.jpg", while in "pics.v2/logo" the dot at 4 lies before the slash at 7, so the result
      // is "pics.v2/logo.jpg".
      const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
      state->SetImageName(CString((hasExtension ? text.substr(0, dot) : text).c_str()) + ".jpg");
    }
  }
}
