// Defining and redefining the project theme's styles from the project's
// objects and pages, and spreading a redefined style over the project.
#include <algorithm>
#include <utility>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themeres.h"
#include "qvmodel/rescontainer.h"

namespace {

// Compared with GetClassID(), so these three values must stay equal to the class ids the drawing
// objects return.
constexpr int kButton = 20;
constexpr int kSlider = 17;
constexpr int kAnimation = 25;

// Both highlighted lists must exist. An object with just one of them counts as having no second
// group, so code behind this test can use either list.
bool HasSecondGroup(const CDrawObj& object) {
  return object.GetHighlightedInactiveStateList() && object.GetHighlightedActiveStateList();
}

bool IsButtonOrSlider(const CDrawObj& object) {
  return object.GetClassID() == kButton || object.GetClassID() == kSlider;
}

// Gives null for a missing list as well as a missing key. There is no fallback to the first state,
// so callers have to test the result. If two states share a mode, the one nearer the head counts.
CDrawObjPropState* ExactKey(CDrawObjPropStateList* list, int key) {
  if (!list) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state->GetMode() == key) return state;
  }
  return nullptr;
}

// The style an object shows now and the key of its shown states.
struct CurrentLook {
  // Stays empty when the list has no state of the key.
  CString name;
  // The mode of the shown state within its own list. It stays 0 for an animation not showing its
  // active state, whose style name is kept on the object.
  int key = 0;
};

// Chooses the list by what the object shows, and the order of the tests counts: the highlighted
// group of a button or slider comes first, then the active states, then the animation's own name,
// then the inactive states. A highlighted button that shows inactive with
// m_nCurrentHighlightedInactiveKey at 2 gives key 2 and the style name of the highlighted inactive
// state with mode 2.
CurrentLook LookOf(CDrawObj& object) {
  CurrentLook look;
  if (IsButtonOrSlider(object) && object.IsHighlighted() && HasSecondGroup(object)) {
    if (object.GetShowsActive()) {
      look.key = object.m_nCurrentHighlightedActiveKey;
      if (CDrawObjPropState* s = ExactKey(object.GetHighlightedActiveStateList(), look.key))
        look.name = s->GetThemeStyleName();
    } else {
      look.key = object.m_nCurrentHighlightedInactiveKey;
      if (CDrawObjPropState* s = ExactKey(object.GetHighlightedInactiveStateList(), look.key))
        look.name = s->GetThemeStyleName();
    }
  } else if (object.GetShowsActive()) {
    look.key = object.m_nCurrentActiveKey;
    if (CDrawObjPropState* s = ExactKey(object.GetActiveStateList(), look.key)) look.name = s->GetThemeStyleName();
  } else if (object.GetClassID() == kAnimation) {
    look.name = object.m_strThemeStyle;
  } else {
    look.key = object.m_nCurrentInactiveKey;
    if (CDrawObjPropState* s = ExactKey(object.GetInactiveStateList(), look.key)) look.name = s->GetThemeStyleName();
  }
  return look;
}

}  // namespace

// The two output values are written just before TRUE is returned; after FALSE they keep the
// caller's defaults and the redefinition must not go on. The backup is made in here, before the
// caller touches the style, so the copy shows the project as it was.
BOOL CThemeMgr::ConfirmRedefineStyle(const CString& styleName, const CString& typeName, BOOL& applyToAll,
                                     BOOL& replaceGraphics) {
  if (!m_pProject) return FALSE;
  if (!m_pDialogs || !m_pDialogs->redefine) {
    ReportNoDialog("The \"Redefine Theme Style\" dialog", "The theme style \"" + styleName + "\" stays as it is.");
    return FALSE;
  }
  RedefineChoice choice;
  CBusyScope busy(9);
  if (!m_pDialogs->redefine(styleName, typeName, m_pProject->GetThemeProjectPath(), GetBackupFileName(), choice))
    return FALSE;
  if (choice.backup) {
    SaveBackup();
  }
  applyToAll = choice.applyToAll;
  replaceGraphics = choice.replaceGraphics;
  return TRUE;
}

// Copies the object's states of one key into the first records of the style; second switches both
// sides to the highlighted group. The key selects on the object's side alone: a state with mode 3
// still lands in record 0 of the style. A state or record missing on either side is passed over.
void CThemeMgr::CopyObjectStatesToStyle(CDrawObj* object, CDrawObj* style, int key, BOOL second) {
  CDrawObjPropStateList* objectInactive =
      second ? object->GetHighlightedInactiveStateList() : object->GetInactiveStateList();
  CDrawObjPropStateList* objectActive = second ? object->GetHighlightedActiveStateList() : object->GetActiveStateList();
  CDrawObjPropState* styleInactive = second ? style->GetInactiveThemePropState(0) : style->GetInactivePropState(0);
  CDrawObjPropState* styleActive = second ? style->GetActiveThemePropState(0) : style->GetActivePropState(0);
  CDrawObjPropState* fromInactive = ExactKey(objectInactive, key);
  CDrawObjPropState* fromActive = ExactKey(objectActive, key);
  if (object->GetShowsActive()) {
    if (styleActive && fromActive) styleActive->CopyFromObject(fromActive);
    if (styleInactive && fromInactive) styleInactive->CopyFromObject(fromInactive);
  } else {
    if (styleInactive && fromInactive) styleInactive->CopyFromObject(fromInactive);
    // While the object does not show active, its normal active state counts only if
    // HasActiveState() confirms it. The highlighted group is copied without that condition.
    if (styleActive && fromActive && (second || object->HasActiveState())) styleActive->CopyFromObject(fromActive);
  }
  // Has to follow the copying, because the image names are collected from the style's records,
  // which by now hold the object's images.
  AddStateGraphicsToTheme(styleInactive, styleActive, nullptr);
}

// Enters the images named by up to two records and a page background into the theme. Each of the
// three may be null: object styles pass records, page styles pass just the page.
void CThemeMgr::AddStateGraphicsToTheme(CDrawObjPropState* first, CDrawObjPropState* second, CThemedPage* page) {
  if (!m_pTheme) return;
  CStringArray names;
  if (first) first->CollectImageNames(names);
  if (second) second->CollectImageNames(names);
  if (page && !page->GetPageBackground().GetResourceName().IsEmpty())
    names.Add(page->GetPageBackground().GetResourceName());
  for (const CString& name : names) {
    COLORREF one = 0;
    COLORREF two = 0;
    CThemeRes* graphic = m_pTheme->AddGraphic(name, &one, &two);
    // An entry that has its image is finished. The steps below fill an entry still without one,
    // which takes a project to ask.
    if (!graphic || graphic->HasImage() || !m_pProject) continue;
    // The file is not there: the project's image of that name stands in.
    const CString file = CPathName(name).GetFileName();
    std::vector<BYTE> data;
    int format = 0;
    if (!m_pProject->GetProjectImageData(file, data, format)) continue;
    std::unique_ptr<CImageResource> image;
    NewImageResource(image, file.GetString());
    // The bytes are moved into the image, so data is not to be used after this. If the image
    // refuses them, the theme's entry keeps its name and stays without an image.
    if (!image->SetData(std::move(data))) continue;
    image->SetFileName(file);
    graphic->SetName(file);
    graphic->SetImage(std::move(image), format);
    m_pTheme->ExportWebGraphic(graphic);
  }
}

// Overwrites the style the object shows with the object's present looks. The style is sought with
// FindStyle and without the default that FindThemeStyle falls back to, so that a name the theme
// lacks does not redefine some other style.
void CThemeMgr::RedefineObjectStyle(CDrawObj* object) {
  if (!object || !m_pTheme) return;
  const CurrentLook look = LookOf(*object);
  CDrawObj* style = m_pTheme->FindStyle(object->GetTypeName(), look.name);
  if (!style) {
    AppMessageBox("The theme style doesn't exist!", MB_OK);
    return;
  }
  BOOL applyToAll = FALSE;
  BOOL replace = TRUE;
  if (!ConfirmRedefineStyle(look.name, object->GetTypeName(), applyToAll, replace)) return;
  m_nBusy = 1;
  // The old image names must be collected before CopyStyleLooks overwrites the style. Afterwards
  // the style would name the new images, and the graphics of the old ones would not be released.
  CStringArray names;
  qv::themes::CollectImageNames(*style, names);
  for (const CString& name : names) m_pTheme->ReleaseGraphic(name);
  qv::themes::CopyStyleLooks(*style, object, -2, this);
  // The user's replace choice holds for the spreading alone: the style carries it while
  // ApplyStyleToAllObjects runs and gets its own flag back at the end.
  const BOOL savedReplace = qv::themes::GetReplaceGraphics(*style);
  if (applyToAll) qv::themes::SetReplaceGraphics(*style, replace);
  CopyObjectStatesToStyle(object, style, look.key, FALSE);
  if (object->GetClassID() == kAnimation) qv::themes::CopyStyleLooks(*style, object, -2, this);
  // The highlighted states have a current key of their own, so the second group is copied in a
  // separate pass with that key.
  if (IsButtonOrSlider(*object) && HasSecondGroup(*object)) {
    const int key =
        object->GetShowsActive() ? object->m_nCurrentHighlightedActiveKey : object->m_nCurrentHighlightedInactiveKey;
    CopyObjectStatesToStyle(object, style, key, TRUE);
  }
  // The style must be complete by now, because the other objects take their looks from it. The
  // scopes close before the views are updated.
  if (applyToAll) {
    CBusyScope busy(17);
    ApplyingScope applying(this);
    ApplyStyleToAllObjects(style);
  }
  if (applyToAll && m_pProject) m_pProject->UpdateThemeProjectViews();
  qv::themes::SetReplaceGraphics(*style, savedReplace);
  m_nBusy = 0;
}

// Does for a page what RedefineObjectStyle does for an object. The cast gives null for a style
// that is not a page style, which is reported like a missing one.
void CThemeMgr::RedefinePageStyle(CThemedPage& page) {
  if (!m_pTheme) return;
  auto* style = dynamic_cast<CThemePage*>(m_pTheme->FindStyle(PageCategory(page), page.GetPageStyleName()));
  if (!style) {
    AppMessageBox("The theme style doesn't exist!", MB_OK);
    return;
  }
  BOOL applyToAll = FALSE;
  BOOL replace = TRUE;
  if (!ConfirmRedefineStyle(page.GetPageStyleName(), PageCategory(page), applyToAll, replace)) return;
  // Collected and released before CopyFromPageItem replaces the image names the style holds.
  CStringArray names;
  qv::themes::CollectImageNames(*style, names);
  for (const CString& name : names) m_pTheme->ReleaseGraphic(name);
  const BOOL savedReplace = qv::themes::GetReplaceGraphics(*style);
  style->CopyFromPageItem(page);
  AddStateGraphicsToTheme(nullptr, nullptr, &page);
  // With the flag off, ApplyPageStyle leaves the looks of the pages that use this style alone and
  // renews just their name and background. The saved flag comes back after the spreading.
  if (applyToAll) qv::themes::SetReplaceGraphics(*style, replace);
  if (applyToAll) {
    CBusyScope busy(17);
    ApplyingScope applying(this);
    ReapplyPageStyles(style);
  }
  if (applyToAll && m_pProject) m_pProject->UpdateThemeProjectViews();
  qv::themes::SetReplaceGraphics(*style, savedReplace);
}

namespace {

// Gives the object's states of the key (of the normal or the second group)
// the style name.
void NameStates(CDrawObj& object, int key, const CString& name, BOOL second) {
  // The name on the state itself is what LookOf and ApplyStyleToAllObjects go by, so without it
  // the object's states would not follow the new style.
  CDrawObjPropStateList* lists[] = {second ? object.GetHighlightedInactiveStateList() : object.GetInactiveStateList(),
                                    second ? object.GetHighlightedActiveStateList() : object.GetActiveStateList()};
  for (CDrawObjPropStateList* list : lists)
    if (CDrawObjPropState* state = ExactKey(list, key)) state->SetStyleName(name);
}

// Turns the strings of PageCategory into the kinds CreateStyle takes. "Page" is not tested for: it
// shares the last return with unknown categories.
int PageStyleType(const CString& category) {
  if (category == "Subpage") return qv::themes::kThemeSubpage;
  if (category == "Web Page") return qv::themes::kThemeWebPage;
  if (category == "Web Subpage") return qv::themes::kThemeWebSubpage;
  return qv::themes::kThemePage;
}

}  // namespace

// Needs an object and a project theme; DefineObjectStyle and AddStyleFromObject check both before
// calling. If the style cannot be created the result is null and the object is unchanged. Marking
// the project as modified is left to the caller.
CDrawObj* CThemeMgr::MakeStyleFromObject(CDrawObj* object, const CString& name) {
  CDrawObj* style = m_pTheme->CreateStyle(qv::themes::ThemeTypeOf(*object), CString(), FALSE);
  if (!style) return nullptr;
  qv::themes::CopyStyleLooks(*style, object, -2, this);
  style->m_strThemeStyle = name;
  object->m_strThemeStyle = name;
  m_pTheme->ResortStyle(style);
  const int key = object->GetShowsActive() ? object->m_nCurrentActiveKey : object->m_nCurrentInactiveKey;
  // Names the states of the current key only; the object's states with other keys keep their
  // styles.
  NameStates(*object, key, name, FALSE);
  CopyObjectStatesToStyle(object, style, key, FALSE);
  if (IsButtonOrSlider(*object) && HasSecondGroup(*object)) {
    const int second =
        object->GetShowsActive() ? object->m_nCurrentHighlightedActiveKey : object->m_nCurrentHighlightedInactiveKey;
    NameStates(*object, second, name, TRUE);
    CopyObjectStatesToStyle(object, style, second, TRUE);
  }
  if (object->GetClassID() == kAnimation) qv::themes::CopyStyleLooks(*style, object, -2, this);
  // Comes after the last copy into the style, so the name is passed on to the records as they
  // finally stand.
  CTheme::PropagateStyleName(style);
  TellThemeChanged();
  return style;
}

// Needs a project theme, and returns null before the page is touched if no page style can be
// created. The name is set after CopyFromPageItem, so it holds whatever the copy brought along.
CDrawObj* CThemeMgr::MakePageStyle(CThemedPage& page, const CString& name) {
  auto* style = dynamic_cast<CThemePage*>(m_pTheme->CreateStyle(PageStyleType(PageCategory(page)), CString(), FALSE));
  if (!style) return nullptr;
  style->CopyFromPageItem(page);
  style->m_strThemeStyle = name;
  CTheme::PropagateStyleName(style);
  m_pTheme->ResortStyle(style);
  page.SetPageStyleName(name);
  AddStateGraphicsToTheme(nullptr, nullptr, &page);
  TellThemeChanged();
  return style;
}

void CThemeMgr::DefineObjectStyle(CDrawObj* object) {
  if (!object || !m_pTheme) return;
  if (!m_pDialogs || !m_pDialogs->newStyleName) {
    ReportNoDialog("The \"Enter New Theme Style Name\" dialog", "No theme style is defined.");
    return;
  }
  CString name;
  {
    // The scope ends with the dialog, so the style is made after it has closed. Cancelling leaves
    // theme and object unchanged.
    CBusyScope busy(9);
    if (!m_pDialogs->newStyleName(*m_pTheme, object->GetTypeName(), name)) return;
  }
  if (MakeStyleFromObject(object, name) && m_pProject) m_pProject->SetThemeProjectModified();
}

// Asks for no name: the new style takes the one in the object's m_strThemeStyle, not that of the
// state shown. Unlike DefineObjectStyle it does not mark the project as modified.
void CThemeMgr::AddStyleFromObject(CDrawObj* object) {
  if (!object || !m_pTheme) return;
  MakeStyleFromObject(object, object->m_strThemeStyle);
}

void CThemeMgr::DefinePageStyle(CThemedPage& page) {
  if (!m_pTheme) return;
  if (!m_pDialogs || !m_pDialogs->newStyleName) {
    ReportNoDialog("The \"Enter New Theme Style Name\" dialog", "No theme style is defined.");
    return;
  }
  CString name;
  {
    CBusyScope busy(9);
    if (!m_pDialogs->newStyleName(*m_pTheme, PageCategory(page), name)) return;
  }
  if (MakePageStyle(page, name) && m_pProject) m_pProject->SetThemeProjectModified();
}

// Gives the theme a style under the name the page already bears, with no dialog and without
// marking the project as modified.
void CThemeMgr::AddStyleFromPage(CThemedPage& page) {
  if (!m_pTheme) return;
  MakePageStyle(page, page.GetPageStyleName());
}

// Works state by state, not object by object: in a button whose state 0 follows "Blue" and state 1
// follows "Red", redefining "Blue" changes state 0 alone. Objects of another type are skipped even
// if their style has the same name.
void CThemeMgr::ApplyStyleToAllObjects(CDrawObj* style) {
  if (!style) return;
  const CString type = style->GetTypeName();
  const CString& name = style->m_strThemeStyle;
  for (auto& page : Pages()) {
    CObList& objects = page->GetPageObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      if (object->GetTypeName() != type) continue;
      // Only the states that follow the style take it (with the list they
      // are in); the object's states of other styles stay.
      std::vector<std::pair<CDrawObjPropState*, int>> states;
      // An animation keeps its style name on the object, so its first inactive state is taken even
      // if the state itself bears another name. The search in the lambda below keeps that state
      // from being listed twice.
      if (object->GetClassID() == kAnimation && object->m_strThemeStyle == name)
        if (CDrawObjPropState* first = object->GetInactivePropState(0)) states.emplace_back(first, 0);
      auto collect = [&](CDrawObjPropStateList* list, CDrawObjPropStateList* partners, int place) {
        if (!list) return;
        for (POSITION p = list->GetHeadPosition(); p;) {
          auto* state = static_cast<CDrawObjPropState*>(list->GetNext(p));
          if (state->GetThemeStyleName() != name) continue;
          // An active state takes the style only where the object has no
          // inactive state of its key.
          if (partners && ExactKey(partners, state->GetMode())) continue;
          if (std::find(states.begin(), states.end(), std::make_pair(state, place)) == states.end())
            states.emplace_back(state, place);
        }
      };
      // The last argument says which list a state came from, and CopyStyleState gets it along with
      // the state: 0 inactive, 1 active, 2 highlighted inactive, 3 highlighted active.
      collect(object->GetInactiveStateList(), nullptr, 0);
      // If inactive states exist for modes 0 and 1 and active ones for 0, 1 and 2, just the active
      // state of mode 2 can be taken here.
      if (object->HasActiveState()) collect(object->GetActiveStateList(), object->GetInactiveStateList(), 1);
      if (HasSecondGroup(*object)) {
        collect(object->GetHighlightedInactiveStateList(), nullptr, 2);
        collect(object->GetHighlightedActiveStateList(), object->GetHighlightedInactiveStateList(), 3);
      }
      // Applied after the lists have been walked, so nothing CopyStyleState changes can affect
      // which states were chosen.
      for (const auto& [state, place] : states) qv::themes::CopyStyleState(*object, *state, *style, place);
    }
  }
}

// The style passed in only decides between pages and subpages. Each page of that sort then takes
// the style of its own name through mode -5, so pages with other styles are renewed as well. A
// style of another type does nothing.
void CThemeMgr::ReapplyPageStyles(CDrawObj* style) {
  if (!style) return;
  const CString type = style->GetTypeName();
  BOOL subpages;
  if (type == "Subpage" || type == "Web Subpage")
    subpages = TRUE;
  else if (type == "Page" || type == "Web Page")
    subpages = FALSE;
  else
    return;
  for (auto& page : Pages())
    if (page->IsThemedSubpage() == subpages) ApplyPageStyle(*page, nullptr, -5);
}
