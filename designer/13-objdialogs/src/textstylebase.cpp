/*
 * Decides which text effects a dialog section offers, whether a fringe may go with them and when
 * the contrast slider applies. OnInitDialog builds the effect list and the fringe lock from the
 * object and its panel. EnableControls then works from that result, the chosen effect and the
 * fringe flag, so it has to run again after a change to them. Most user events go through Changed,
 * while SetFringeAllowed and SetTextEffect filter values against the panel before keeping them.
 */
#include "qvobjdialogs/textstylebase.h"

#include <cstdlib>
#include <cstring>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "dialogfields.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/nocase.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/panelrules.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvmodel/designerasks.h"

namespace qv::objdialogs {

namespace {

constexpr int kStyleVideo = 23, kStyleRgbVideo = 24, kStyleClock = 13, kStyleDate = 15, kStyleBorder = 2,
              kStyleText = 5;
// The position is the effect number, so reordering would change the meaning of m_effect and of the
// indices tested in EnableControls and IsEffectInList.
constexpr const char* kEffectNames[] = {"Aliased", "Anti-Aliased", "Embossed", "Raised", "Shadow"};

bool ShowsVideo(const CDrawObj* object) {
  return object && (object->GetClassID() == kStyleVideo || object->GetClassID() == kStyleRgbVideo);
}

bool IsCompilerZkt(const qvpanelcaps::PanelRef& panel) { return panel.GetCompilerType() == pnl::kCompilerZkt; }

bool IsHmdxPanel(const CString& panel) { return panel == "HMDX-10" || panel == "HMDX-4X" || panel == "HMDX-4XG"; }

}  // namespace

const TextControl& CPartControls::Control(const char* name) const {
  static const TextControl kDefault;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kDefault : found->second;
}

CString CTextStyleBase::GetContrastText() const {
  CString text;
  text.Format("(%d%%)", m_contrast);
  return text;
}

// Asks the most specific source first: a video showing its active state, the object itself on
// panels with a property list, the clock and date exception, and last the panel. Without an object
// the panel alone decides.
bool CTextStyleBase::IsTextStyleAvailable() const {
  CDrawObj* object = GetDrawObj();
  if (!object) return IsPanelSliderSupported(GetPanel()) != FALSE;
  // The active state's property lies at an offset from the normal one. The answer 1 is the
  // refusal, and it does not end the matter: the checks below still decide.
  if (ShowsVideo(object) && DialogField(*object, prop::FieldShowsActive) &&
      GetPanel().IsPropSupport(pnl::kPropTextStyle + pnl::kActiveStateOffset, 2, -1) != 1)
    return true;
  if (HasPanelPropertyList(*object)) return object->SupportsTextStyle() != FALSE;
  if (object->GetClassID() == kStyleClock || object->GetClassID() == kStyleDate) {
    const auto* document = object->GetDocument();
    if (const auto* project = dynamic_cast<const CPrjDoc*>(document); project && project->GetPanelType() == "ZLT-1000C")
      return false;
  }
  return IsPanelSliderSupported(GetPanel()) != FALSE;
}

// Panel code 1 and the compiler-type-12 panels fringe only text objects
// and borders without indirect text.
bool CTextStyleBase::FringeAllowedForKind() const {
  CDrawObj* object = GetDrawObj();
  if (!object) return true;
  if (object->GetClassID() == kStyleText) return true;
  if (object->GetClassID() != kStyleBorder) return false;
  CDrawObjPropState* state = object->GetInactivePropState(-1);
  // A missing inactive state counts as having no indirect text, so such a border may have a
  // fringe.
  return !state || DialogField(*object, prop::IndirectText, state) == 0;
}

// The object's own answer whether its text may be fringed (the panel's
// fringe property, else its kind's rule), which a video window showing
// its active state passes unless the panel refuses its fringe.
bool CTextStyleBase::ObjectFringes() const {
  CDrawObj* object = GetDrawObj();
  if (!object || object->SupportsTextStyle()) return true;
  return ShowsVideo(object) && DialogField(*object, prop::FieldShowsActive) &&
         GetPanel().IsPropSupport(kVideoFringeProperty, 2, -1) != 1;
}

void CTextStyleBase::OnInitDialog() {
  CDrawObj* object = GetDrawObj();
  m_effects.clear();
  m_fringeLocked = false;
  if (object && HasPanelPropertyList(*object)) {
    auto* rect = dynamic_cast<CDrawRect*>(object);
    const CString list = rect ? rect->GetTextStyleChoices() : CString();
    // Splits the list at '|'. For "Aliased|Shadow" the bar is at 7 and the next start is 8; the
    // second entry ends at 14, and start 15 ends the loop. An empty list gives no entries.
    for (int start = 0; start < list.GetLength();) {
      int bar = list.Find('|', start);
      if (bar < 0) bar = list.GetLength();
      m_effects.push_back(list.Mid(start, bar - start));
      start = bar + 1;
    }
    Enable(kStyle, !m_effects.empty());
    if (!ObjectFringes()) m_fringeLocked = true;
  } else {
    if (IsTextStyleAvailable()) m_effects.assign(std::begin(kEffectNames), std::end(kEffectNames));
    const CString panel = GetPanel().Name();
    // These panels draw aliased text only. The list never holds an entry
    // twice: a second "Aliased" would stand for an effect that does not
    // exist.
    if (IsHmdxPanel(panel) || IsCompilerZkt(GetPanel()) ||
        (panel == "ZLT-1000C" && object && object->GetClassID() == kStyleClock)) {
      // The list is empty here when the text style is not available; it then gets this single
      // entry.
      if (m_effects.empty()) m_effects.push_back("Aliased");
      m_fringeLocked = true;
    }
    if ((GetPanel().GetPanelCode() == 1 || IsCompilerZkt(GetPanel())) && object && !FringeAllowedForKind())
      m_fringeLocked = true;
  }
  m_contrastSlider.Setup(kContrastRange.minimum, kContrastRange.maximum, kContrastRange.step, kContrastRange.step,
                         m_contrast, this);
  EnableControls();
  Show();
}

void CTextStyleBase::Refresh() {
  m_contrast = kContrastRange.Snap(m_contrast);
  m_contrastSlider.Setup(kContrastRange.minimum, kContrastRange.maximum, kContrastRange.step, kContrastRange.step,
                         m_contrast, this);
  EnableControls();
  Show();
}

void CTextStyleBase::EnableControls() {
  const bool available = IsTextStyleAvailable();
  bool contrast = false;
  if (available) {
    Enable({kStyleLabel, kStyle}, m_effects.size() > 1);
    // A fringe needs effect 0, no lock from OnInitDialog and the object's own consent; its colour
    // also needs the fringe to be on.
    const bool fringe = m_effect == 0 && !m_fringeLocked && ObjectFringes();
    Enable(kFringed, fringe);
    Enable(kFringeColour, fringe && m_fringe);
    contrast = m_effect == 2 || m_effect == 3;
  } else {
    Enable({kStyleLabel, kStyle, kFringeColour}, false);
    // Without text styles the fringe box can still be enabled, judged by the lock and the effect
    // alone.
    Enable(kFringed, !m_fringeLocked && m_effect == 0);
  }
  Enable({kContrastLabel, kContrastValue, kContrast}, contrast);
}

void CTextStyleBase::DisableControls() {
  Enable({kStyleLabel, kStyle, kFringeColour, kContrastLabel, kContrastValue, kContrast, kFringed}, false);
  Show();
}

void CTextStyleBase::Changed() {
  EnableControls();
  OnStyleChanged();
  Show();
}

// Effects above 1 are turned down for horizontally scrolling text where the panel answers 2:
// picking 3 ends with effect 1. A project with a tool link gets the same fallback without the
// message.
void CTextStyleBase::OnEffectSelChange(int index) {
  if (GetPanel().IsSupportHoriScrolling() == 2 && IsHorizontalScrolling() && index > 1) {
    if (!qv::document::ToolLinkOf(DialogProject(GetDrawObj())))
      Report(kHorizontalOnlyText, MB_ICONWARNING, GetDrawObj() ? GetDrawObj()->GetDocument() : nullptr);
    m_effect = 1;
    Show();
    return;
  }
  m_effect = index;
  // A fringe goes with effect 0 alone, so it is dropped before Changed passes the values on.
  if (m_effect != 0) m_fringe = 0;
  Changed();
}

void CTextStyleBase::OnFringedClicked() {
  m_fringe = m_fringe ? 0 : 1;
  Changed();
}

void CTextStyleBase::PickFringeColour() {
  // If no colour comes back, the old one stays and Changed is not run.
  if (const std::optional<COLORREF> colour = AskFringeColour(m_fringeColour)) {
    m_fringeColour = *colour;
    Changed();
  }
}

void CTextStyleBase::OnContrastMoved(int position) {
  m_contrast = kContrastRange.Snap(position);
  Changed();
}

// Keeps 0 whatever the caller wishes where the panel or, on panel code 1, the kind of object rules
// a fringe out. Otherwise a nonzero value is stored as 1.
void CTextStyleBase::SetFringeAllowed(BOOL value) {
  if (IsHmdxPanel(GetPanel().Name()) || IsCompilerZkt(GetPanel())) {
    m_fringe = 0;
    return;
  }
  if (GetPanel().GetPanelCode() == 1) {
    CDrawObj* object = GetDrawObj();
    if (object && object->GetClassID() != kStyleText &&
        !(object->GetClassID() == kStyleBorder && FringeAllowedForKind())) {
      m_fringe = 0;
      return;
    }
  }
  m_fringe = value ? 1 : 0;
}

// An effect the panel does not list is replaced by the panel's initial value, read as a number.
// Without a list, or without the answer 2 for the initial value, the wished effect is kept.
void CTextStyleBase::SetTextEffect(int value) {
  if (IsHmdxPanel(GetPanel().Name())) {
    m_effect = 0;
    return;
  }
  char list[80] = {};
  char initial[80] = {};
  if (GetPanel().GetPropString(pnl::kPropTextStyle, 3, list, sizeof list, -1) &&
      !IsEffectInList(CString(list), value) &&
      GetPanel().GetPropInitialValue(pnl::kPropTextStyle, initial, sizeof initial, -1, 0) == 2) {
    m_effect = std::atoi(initial);
    return;
  }
  m_effect = value;
}

BOOL CTextStyleBase::IsEffectInList(const CString& list, int index) {
  if (index < 0 || index > 4) return FALSE;
  const char* name = kEffectNames[index];
  // The bound includes the length itself, so an empty list or a trailing '|' yields one empty part
  // before the loop ends.
  for (int start = 0; start <= list.GetLength();) {
    int bar = list.Find('|', start);
    if (bar < 0) bar = list.GetLength();
    const CString part = list.Mid(start, bar - start);
    if (qv::EqualNoCase(part.GetString(), name) || qv::EqualNoCase(part.GetString(), "Shadowed")) return TRUE;
    start = bar + 1;
  }
  return FALSE;
}

const qvpanelcaps::PanelRef& CTextStyleBase::GetPanel() const { return qv::model::PanelOf(GetDrawObj()); }

}  // namespace qv::objdialogs
