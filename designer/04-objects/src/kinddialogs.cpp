// The object side of the property dialogs of the push button, gauge and
// slider (and of the date, timer, clock, digital and hex gauge, text and
// percent display, and of the kinds whose dialogs add nothing around the
// run), the theme-mode dialogs of their styles, and of the "Navigation"
// dialog: protection, the edit snapshot that Cancel restores, the
// remembered tab positions, the feedback rule after the press join
// changed and the navigation name checks.
#include <utility>

#include "qvmodel/designerasks.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/legend.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

using qv::objects::DialogPositions;
using qv::objects::PropertyDialogRun;

namespace {

constexpr int kClassPanelButton = 20;
constexpr int kClassPanelGauge = 18;
constexpr int kClassPanelSlider = 17;

bool RefuseProtected(const CDrawObj& object) {
  if (!object.IsProtected()) return false;
  qv::model::TellDesigner(object, CString(qv::objects::kProtectedText), MB_ICONWARNING);
  return true;
}

// The dialog opens at the tabs the object's program remembers for the class.
void OpenAt(const CDrawObj& object, PropertyDialogRun& run, int classId, bool withSelection) {
  const DialogPositions at = qv::objects::RememberedDialogPositions(object, classId);
  run.pageIndex = at.pageIndex;
  run.graphicTab = at.graphicTab;
  if (withSelection) run.propertySelection = at.propertySelection;
}

void Remember(const CDrawObj& object, const PropertyDialogRun& run, int classId, bool withSelection,
              bool withGraphicTab) {
  DialogPositions at = qv::objects::RememberedDialogPositions(object, classId);
  at.pageIndex = run.pageIndex;
  if (withSelection) at.propertySelection = run.propertySelection;
  if (withGraphicTab && run.hasGraphicPage) at.graphicTab = run.graphicTab;
  qv::objects::RememberDialogPositions(object, classId, at);
}

// A style's properties in theme mode (the style is edited through an
// object of its kind): the object's record is kept and read back on
// Cancel; the dialog opens at the tab positions remembered for the kind,
// which OK keeps. No protection check and no redrawing: the style stands
// on no page.
void RunThemeDialog(CDrawObj& object, PropertyDialogRun& run, int classId) {
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(object);
  run.themeMode = true;
  OpenAt(object, run, classId, true);
  if (qv::objects::RunPropertyDialog(run, object) != IDOK) {
    snapshot.End(object, TRUE);
    return;
  }
  snapshot.End(object, FALSE);
  Remember(object, run, classId, true, false);
}

void UpdateViews(CDrawObj& object) {
  if (CObjectPage* page = object.GetPageItem()) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

bool WizardMode(const CDrawObj& object) {
  CModelHost* host = qv::model::HostOf(object);
  return host && host->IsConfigToolMode();
}

// After the dialog changed the navigation name: the page's targets that led
// to the old name lead to the new one.
template <class Object>
void RenameTargets(Object& object, const CString& oldName) {
  const CString newName = object.GetNavigationName();
  if (oldName.IsEmpty() || newName.IsEmpty() || oldName == newName) return;
  object.AssignNavigationName(oldName);
  object.RenameNavigationTargets(newName, nullptr);
  object.AssignNavigationName(newName);
}

// The "Navigation" dialog of a button or a slider: the values go to the
// dialog; after OK a name used by another object, or one with ':', is
// refused with `usedText` or the colon message and the dialog opens again
// with nothing applied; an emptied name or cleared navigation support asks
// the base's navigation-name change first. Answers 1 after OK, 0 after
// Cancel (the object restored).
template <class Object>
int RunNavigation(Object& object, CString* pageFlip, const char* usedText, HWND) {
  for (;;) {
    const CString oldName = object.GetNavigationName();
    qv::objects::EditSnapshot snapshot;
    snapshot.Save(object);
    qv::objects::NavigationDialogValues values;
    for (int d = 0; d < 4; ++d) {
      values.targetObject[d] = object.m_strNavTarget[d];
      values.targetPage[d] = object.m_strNavTarget[d];
      values.navJoin[d] = object.m_nNavJoin[d];
      values.navType[d] = object.m_nNavType[d];
      values.joinKind[d] = object.m_nNavJoinKind[d];
      const CStringArray& forward = object.ForwardList(d);
      for (INT_PTR i = 0; i < forward.GetSize(); ++i) values.forward[d].push_back(forward[i]);
    }
    if (pageFlip) values.pageFlip = *pageFlip;
    values.mainJoin = object.GetMainJoin();
    values.ownJoinChoice = object.m_bPanelDescribedJoin ? 1 : 0;
    values.supportsNavigation = object.m_bSupportsNavigation;
    values.name = oldName;
    if (qv::objects::RunNavigationDialog(values, object) != IDOK) {
      snapshot.End(object, TRUE);
      return 0;
    }
    snapshot.End(object, FALSE);
    const CString& name = values.name;
    CString refusal;
    CObjectPage* page = object.GetPageItem();
    if (name != oldName && name.CompareNoCase(oldName) != 0 && page && page->IsObjectNameUsed(name, &object))
      refusal = usedText;
    else if (name.Find(':') >= 0)
      refusal = "A Navigation name cannot contain ':' characters";
    if (!refusal.IsEmpty()) {
      if (!WizardMode(object)) qv::model::TellDesigner(object, refusal, MB_OK);
      continue;  // the dialog opens again; nothing was applied
    }
    if ((name.IsEmpty() || !values.supportsNavigation) &&
        !object.ChangeNavigationName(values.supportsNavigation ? 0 : 1, oldName, nullptr))
      continue;
    for (int d = 0; d < 4; ++d) {
      object.m_nNavType[d] = values.navType[d];
      object.m_strNavTarget[d] = values.navType[d] == 1 ? values.targetPage[d] : values.targetObject[d];
      object.m_nNavJoinKind[d] = values.joinKind[d];
      object.m_nNavJoin[d] = values.navJoin[d];
      CStringArray& forward = object.ForwardList(d);
      forward.RemoveAll();
      for (const CString& entry : values.forward[d]) forward.Add(entry);
    }
    if (pageFlip) *pageFlip = values.pageFlip;
    object.SetMainJoin(values.mainJoin);
    object.m_bPanelDescribedJoin = values.ownJoinChoice == 1 ? 1 : 0;
    object.m_bSupportsNavigation = values.supportsNavigation;
    object.AssignNavigationName(name);
    RenameTargets(object, oldName);
    return 1;
  }
}

}  // namespace

// ---- Push button -----------------------------------------------------------------------------

int CPanelPushButton::ShowPropertiesDialog(HWND parent) {
  if (RefuseProtected(*this)) return 0;
  const int navigation = GetPanel().GetNavigation();
  const CString oldName = GetNavigationName();
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(*this);
  qv::objects::FitRectToPage(*this);
  const int oldJoin = GetMainJoin();
  const int oldFeedback = GetFeedbackType();

  m_bInPropertiesDialog = 1;
  m_savedStateTexts.clear();
  for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      m_savedStateTexts.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->TextDisplay().m_strText);
  }

  PropertyDialogRun run;
  run.title = "Button Properties";
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = run.panelCode != 1;
  run.parent = parent;
  OpenAt(*this, run, kClassPanelButton, true);
  if (qv::objects::RunPropertyDialog(run, *this) != IDOK) {
    m_nImageCacheValue = 0;
    m_pImageCache = nullptr;
    snapshot.End(*this, TRUE);
    UpdateViews(*this);
    qv::objects::RefreshStateImagesForPanel(*this, 0);
    return 0;
  }
  snapshot.End(*this, FALSE);
  Remember(*this, run, kClassPanelButton, true, true);
  m_bInPropertiesDialog = 0;
  m_nImageCacheValue = 0;
  m_pImageCache = nullptr;
  qv::objects::RefreshStateImagesForPanel(*this, 0);

  // A new press join on a panel with its own logic starts momentary.
  if (GetPanel().LogicEnabled() && GetMainJoin() != oldJoin && oldFeedback != 1) {
    SetFeedbackType(1);
    if (!WizardMode(*this)) qv::objects::WarnFeedbackChanged(*this, oldFeedback);
  }
  if (navigation == 1 || navigation == 2) RenameTargets(*this, oldName);
  UpdateViews(*this);
  return 1;
}

void CPanelPushButton::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(*this);
  PropertyDialogRun run;
  run.title = "Theme Button Properties";
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = run.panelCode != 1 && qv::objects::SupportsMultipleModes(*this);
  run.themeMode = true;
  OpenAt(*this, run, kClassPanelButton, true);
  run.graphicTab = 0;
  if (qv::objects::RunPropertyDialog(run, *this) != IDOK) {
    m_nImageCacheValue = 0;
    m_pImageCache = nullptr;
    snapshot.End(*this, TRUE);
    return;
  }
  snapshot.End(*this, FALSE);
  Remember(*this, run, kClassPanelButton, true, false);
  m_nImageCacheValue = 0;
  m_pImageCache = nullptr;
}

int CPanelPushButton::ShowNavigationDialog(HWND parent) {
  return RunNavigation(*this, &m_strPageFlip, "This name already exist in this page.", parent);
}

// ---- Subpage reference -------------------------------------------------------------------------

int CSubObject::ShowNavigationDialog(HWND parent) {
  for (;;) {
    const CString oldName = GetNavigationName();
    qv::objects::EditSnapshot snapshot;
    snapshot.Save(*this);
    qv::objects::SubpageNavigationValues values;
    values.supportsNavigation = m_bSupportsNavigation;
    values.name = oldName;
    for (INT_PTR i = 0; i < m_exits.GetSize(); ++i) values.targets.push_back(m_exits[i]);
    if (qv::objects::RunSubpageNavigationDialog(values, *this, parent) != IDOK) {
      snapshot.End(*this, TRUE);
      return 0;
    }
    snapshot.End(*this, FALSE);
    const CString& name = values.name;
    CString refusal;
    CObjectPage* page = GetPageItem();
    if (name != oldName && name.CompareNoCase(oldName) != 0 && page && page->IsObjectNameUsed(name, this))
      refusal = "This name already exist in this page.";
    else if (name.Find(':') >= 0)
      refusal = "A Navigation name cannot contain ':' characters";
    if (!refusal.IsEmpty()) {
      if (!WizardMode(*this)) qv::model::TellDesigner(*this, refusal, MB_OK);
      continue;  // the dialog opens again; nothing was applied
    }
    if ((name.IsEmpty() || !values.supportsNavigation) &&
        !ChangeNavigationName(values.supportsNavigation ? 0 : 1, oldName, nullptr))
      continue;
    m_bSupportsNavigation = values.supportsNavigation ? 1 : 0;
    AssignNavigationName(name);
    m_exits.RemoveAll();
    for (const CString& target : values.targets) m_exits.Add(target);
    RenameTargets(*this, oldName);
    return 1;
  }
}

// ---- Gauge and slider ---------------------------------------------------------------------------

int CPanelGauge::ShowPropertiesDialog(HWND parent) {
  if (RefuseProtected(*this)) return 0;
  const bool slider = GetClassID() == kClassPanelSlider;
  const int classId = slider ? kClassPanelSlider : kClassPanelGauge;
  auto* self = dynamic_cast<CPanelSlider*>(this);
  const CString oldName = self ? self->GetNavigationName() : CString();
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(*this);
  qv::objects::FitRectToPage(*this);
  PropertyDialogRun run;
  run.title = slider ? "Slider Properties" : "Gauge Properties";
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = run.panelCode != 1;
  run.parent = parent;
  OpenAt(*this, run, classId, slider);
  if (qv::objects::RunPropertyDialog(run, *this) != IDOK) {
    snapshot.End(*this, TRUE);
    UpdateViews(*this);
    return 0;
  }
  snapshot.End(*this, FALSE);
  Remember(*this, run, classId, slider, true);
  qv::objects::RefreshStateImagesForPanel(*this, 0);
  qv::objects::RefreshStateImagesForPanel(*this, 1);
  if (self && qv::objects::PanelNavigationKind(GetPanel()) != 0) RenameTargets(*self, oldName);
  UpdateViews(*this);
  return 1;
}

int CPanelSlider::ShowNavigationDialog(HWND parent) {
  return RunNavigation(*this, nullptr, "This name already exist in this project.", parent);
}

void CPanelGauge::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  const bool slider = GetClassID() == kClassPanelSlider;
  PropertyDialogRun run;
  run.title = slider ? "Theme Slider Properties" : "Theme Gauge Properties";
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = run.panelCode != 1 && qv::objects::SupportsMultipleModes(*this);
  run.hasGraphicPage = false;
  RunThemeDialog(*this, run, slider ? kClassPanelSlider : kClassPanelGauge);
}

// ---- Date, timer, clock, digital and hex gauge -------------------------------------------------

namespace {

constexpr int kClassDate = 15;
constexpr int kClassClock = 13;

// The dialog titles of a display kind: the properties title and the theme
// title ("<type name> Properties", the date's theme dialog without
// "Theme ").
std::pair<CString, CString> DisplayTitles(const CDrawObj& object) {
  const CString title = object.GetTypeName() + " Properties";
  return {title, object.GetClassID() == kClassDate ? title : "Theme " + title};
}

// The multi-state form: never for the date; the clock's unless on panel
// code 1 or 8 (for its theme dialog: unless on code 1); the others' when
// not on code 1 and the object has several modes (their theme dialogs:
// the timer's unless on code 1).
bool DisplayMultiState(CDrawObj& object, bool theme) {
  const int classId = object.GetClassID();
  const int code = object.GetPanel().GetPanelCode();
  if (classId == kClassDate) return false;
  if (classId == kClassClock) return theme ? code != 1 : code != 1 && code != 8;
  if (theme && classId == 14) return code != 1;
  return code != 1 && qv::objects::SupportsMultipleModes(object);
}

}  // namespace

BOOL CDisplayObject::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document || GetClassID() == kClassDate) return FALSE;
  return document->IsProtectedJoin(CObjectProject::kAnalogJoin, GetMainJoin()) ||
                 document->IsProtectedJoin(CObjectProject::kAnalogJoin, m_nInactiveModeJoin)
             ? TRUE
             : FALSE;
}

int CDisplayObject::ShowPropertiesDialog(HWND parent) {
  if (RefuseProtected(*this)) return 0;
  const int classId = GetClassID();
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(*this);
  qv::objects::FitRectToPage(*this);
  PropertyDialogRun run;
  run.title = DisplayTitles(*this).first;
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = DisplayMultiState(*this, false);
  run.parent = parent;
  OpenAt(*this, run, classId, true);
  if (qv::objects::RunPropertyDialog(run, *this) != IDOK) {
    snapshot.End(*this, TRUE);
    UpdateViews(*this);
    return 0;
  }
  snapshot.End(*this, FALSE);
  Remember(*this, run, classId, true, false);
  UpdateViews(*this);
  return 1;
}

void CDisplayObject::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  PropertyDialogRun run;
  run.title = DisplayTitles(*this).second;
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = DisplayMultiState(*this, true);
  RunThemeDialog(*this, run, GetClassID());
}

// ---- Scripted control --------------------------------------------------------------------------

// Its properties live in the property grid: the grid bar is shown (a
// shown one stays) and shows the control; no dialog, nothing changed.
int CScript::ShowPropertiesDialog(HWND) {
  // The scripted control's properties live in the property grid: it comes
  // up when it was put away, and shows them.
  if (CModelHost* host = qv::model::HostOf(*this)) {
    host->ShowPropertyGridBar();
    host->ShowObjectProperties(this);
  }
  return 0;
}

void CScript::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  constexpr int kClassScript = 35;
  PropertyDialogRun run;
  run.title = "Theme Script Properties";
  run.panelCode = GetPanel().GetPanelCode();
  run.multiState = run.panelCode != 1 && run.panelCode != 5 && run.panelCode != 8;
  RunThemeDialog(*this, run, kClassScript);
}

// ---- Kinds whose dialogs add nothing around the run ---------------------------------------------

namespace {

// "<type name> Properties", but the video windows and the animation go by
// their dialogs' own captions (a page image's is "Page Image Properties";
// an RGB video window's single-state dialog is the video window's).
CString KindDialogTitle(CDrawObj& object, bool multiState) {
  switch (object.GetClassID()) {
    case 23: return "Video Properties";
    case 24: return multiState ? "RGB Video Properties" : "Video Properties";
    case 25: {
      const auto* animation = dynamic_cast<CAnimatedObject*>(&object);
      return animation && animation->m_bPageImage ? "Page Image Properties" : "Animation Properties";
    }
    default: return object.GetTypeName() + " Properties";
  }
}

}  // namespace

int qv::objects::ShowKindPropertiesDialog(CDrawObj& object, HWND parent) {
  if (RefuseProtected(object)) return 0;
  const int classId = object.GetClassID();
  qv::objects::EditSnapshot snapshot;
  snapshot.Save(object);
  qv::objects::FitRectToPage(object);
  PropertyDialogRun run;
  run.panelCode = object.GetPanel().GetPanelCode();
  // The video windows' multi-state dialog is for panels that show video
  // images, whatever their panel code.
  const bool video = classId == 23 || classId == 24;
  run.multiState = video ? object.GetPanel().IsSupportVideoImage() != 0 : run.panelCode != 1;
  run.title = KindDialogTitle(object, run.multiState);
  run.parent = parent;
  OpenAt(object, run, classId, true);
  if (qv::objects::RunPropertyDialog(run, object) != IDOK) {
    snapshot.End(object, TRUE);
    // The pictures the dialog showed as it went give way to those the
    // restored states name (both image parts of a gauge).
    qv::objects::RefreshStateImagesForPanel(object, 0);
    qv::objects::RefreshStateImagesForPanel(object, 1);
    UpdateViews(object);
    return 0;
  }
  snapshot.End(object, FALSE);
  Remember(object, run, classId, true, false);
  UpdateViews(object);
  return 1;
}

int CBorder::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CLine::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CGauge::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CLegend::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CPanelImage::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CVideo::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CRGBVideo::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CAnimatedObject::ShowPropertiesDialog(HWND parent) {
  const int result = qv::objects::ShowKindPropertiesDialog(*this, parent);
  // Cancel read the frame names back; the frames' pictures follow them
  // (the dialog changed them as it went).
  if (!result && !GetDefaultEffect()) {
    LoadFrameResources();
    UpdateViews(*this);
  }
  return result;
}
int CSoundObj::ShowPropertiesDialog(HWND parent) { return qv::objects::ShowKindPropertiesDialog(*this, parent); }
int CSubObject::ShowPropertiesDialog(HWND parent) {
  // The dialog's "Navigation" may rename the reference: the objects that
  // navigate to it follow the new name.
  const CString oldName = GetNavigationName();
  const int result = qv::objects::ShowKindPropertiesDialog(*this, parent);
  if (result && GetNavigationName() != oldName) RenameTargets(*this, oldName);
  return result;
}

// ---- Theme properties of the kinds above -------------------------------------------------------

namespace {

// A style's theme dialog of one of the kinds above: their single-state
// dialog unless told otherwise.
void RunKindThemeDialog(CDrawObj& object, const CString& title, bool multiState, int panelCode) {
  PropertyDialogRun run;
  run.title = title;
  run.panelCode = panelCode;
  run.multiState = multiState;
  RunThemeDialog(object, run, object.GetClassID());
}

}  // namespace

void CLegend::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  const int code = GetPanel().GetPanelCode();
  RunKindThemeDialog(*this, "Theme Legend Properties", code != 1, code);
}

void CBorder::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  const int code = GetPanel().GetPanelCode();
  const bool multiState = code != 1 && code != 5 && code != 8 && qv::objects::SupportsMultipleModes(*this);
  RunKindThemeDialog(*this, "Theme Border Properties", multiState, code);
}

void CLine::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  RunKindThemeDialog(*this, "Default Line Properties", false, GetPanel().GetPanelCode());
}

void CPanelImage::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  RunKindThemeDialog(*this, "Theme Image Properties", false, GetPanel().GetPanelCode());
}

void CAnimatedObject::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  RunKindThemeDialog(*this, "Theme Animation Properties", false, GetPanel().GetPanelCode());
}

void CVideo::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  RunKindThemeDialog(*this, "Theme Video Properties", false, GetPanel().GetPanelCode());
}

// The single-state video dialog, told panel code 1 on such panels and 3
// on every other (so it leaves out the RGB page there).
void CRGBVideo::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  RunKindThemeDialog(*this, "Theme RGBVideo Properties", false, GetPanel().GetPanelCode() == 1 ? 1 : 3);
}
