/*
 * Drives the shape, style and aliasing controls of an object's style page and keeps their values
 * in step with what the panel offers. OnInitStylePage fills the style list and decides whether it
 * is usable; the later updates rely on that decision. User choices arrive through the On...
 * handlers and SelectAliasing, which change the stored values, bring the controls in line and
 * report through OnStyleChanged. The panel is asked for afresh through the object at each step, so
 * a missing object is answered with an empty panel.
 */
#include "qvobjects/objstylebase.h"

#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objects {

namespace {

// Gives the object as a CDrawRect when its panel supplies property lists, else null; a null object
// also ends as null through the cast.
CDrawRect* PanelListed(CDrawObj* object) {
  auto* rect = dynamic_cast<CDrawRect*>(object);
  return rect && rect->HasPanelPropertyList() ? rect : nullptr;
}

bool StartsWithNoCase(const CString& text, const CString& start) {
  return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

}  // namespace

const qvpanelcaps::PanelRef& CObjStyleBase::GetPanel() const {
  // The empty panel is static because the method returns a reference, which must outlive the call
  // when there is no object.
  static const qvpanelcaps::PanelRef kNone;
  const CDrawObj* object = GetDrawObj();
  return object ? object->GetPanel() : kNone;
}

BOOL CObjStyleBase::IsAliasingSupported() const {
  const qvpanelcaps::PanelRef& panel = GetPanel();
  const CString& name = panel.Name();
  if (name == "HMDX-10" || name == "HMDX-4X" || name == "HMDX-4XG") return FALSE;
  // An answer of 2 means supported and -1 leaves the decision to the panel code; any other answer
  // counts as unsupported. The three names above are refused before the property is asked.
  const int answer = panel.IsPropSupport(pnl::kPropAntiAliasing, 0, -1);
  if (answer == 2) return TRUE;
  if (answer == -1) {
    const int code = panel.GetPanelCode();
    return code == 3 || code == 4 || code == 5 || code == 8 ? TRUE : FALSE;
  }
  return FALSE;
}

void CObjStyleBase::OnInitStylePage() {
  if (IsAliasingSupported()) {
    m_aliasRadiosEnabled = TRUE;
  } else {
    m_aliasRadiosEnabled = FALSE;
    // Without anti-aliasing the value is forced to aliased, because EnableStyleList would
    // otherwise lock the style list and reset the style to 0.
    m_aliased = 1;
  }
  if (CDrawRect* rect = PanelListed(GetDrawObj())) {
    const CString list = rect->GetStyleChoices();
    if (list.IsEmpty()) {
      // The flag outlasts this call: UpdateControls then selects nothing in the list and
      // EnableStyleList keeps it disabled.
      m_styleListUsable = 0;
      m_styleList.EnableBox(FALSE);
    } else {
      m_styleList.ResetContent();
      CDrawRect::FillComboFromList(list, m_styleList);
    }
  } else {
    m_styleList.ResetContent();
    if (IsPanelCode348(GetPanel())) {
      for (const char* name : {"None", "Shadow", "Extruded"}) m_styleList.AddEntry(name);
    } else {
      for (const char* name : {"2D", "3D", "Shadow", "Extruded"}) m_styleList.AddEntry(name);
    }
  }
  if (GetPanel().GetCompilerType() == pnl::kCompilerZkt) m_styleList.EnableBox(FALSE);
  ShowStyleValues();
}

void CObjStyleBase::UpdateControls() {
  if (m_styleListUsable) m_styleList.SelectEntry(m_style);
  UpdateShape();
  EnableStyleList();
  ShowStyleValues();
}

void CObjStyleBase::EnableStyleList() {
  // This has to come before the test below, so that a panel outside the rich family cannot fall
  // into the anti-aliased branch and lose its style.
  if (!IsRichPanelFamily(GetPanel())) m_aliased = 1;
  if (!m_aliased) {
    m_styleList.EnableBox(FALSE);
    // Anti-aliasing goes with style 0 only, so the chosen style is dropped here and does not come
    // back when aliasing is selected again.
    m_style = 0;
    m_styleList.SelectEntry(0);
  } else {
    m_styleList.EnableBox(GetPanel().GetCompilerType() != pnl::kCompilerZkt && m_styleListUsable ? TRUE : FALSE);
  }
}

CString CObjStyleBase::ShapeName() const {
  switch (m_shape) {
    case kRectangular: return "Rectangular";
    case kElliptical: return "Elliptical";
    case kObround: return "Obround";
    case kRadius: {
      CDrawObj* object = GetDrawObj();
      if (object && !object->SupportsCornerRadius()) return "Radius";
      CString name;
      name.Format("Radius - %d", m_radius);
      return name;
    }
    default: return CString();
  }
}

void CObjStyleBase::UpdateShape() {
  const CString name = ShapeName();
  // The entry is found by the shape's plain name at its start (letter case
  // aside): the list's "Radius" entry stands for every radius.
  const CString plain = m_shape == kRadius ? CString("Radius") : name;
  int found = -1;
  const std::vector<CString>& entries = m_shapeList.GetEntries();
  for (size_t i = 0; i < entries.size() && found < 0 && !plain.IsEmpty(); ++i)
    if (StartsWithNoCase(entries[i], plain)) found = static_cast<int>(i);
  if (entries.empty()) {
    // A list with no shapes (not filled yet, or the panel names none)
    // leaves the shape as it is.
  } else if (found < 0) {
    m_shapeList.SelectEntry(0);
    // A shape the list does not offer falls back to the rectangle, and the change is reported
    // since the stored value differs from what the caller set.
    m_shape = kRectangular;
    OnStyleChanged();
  } else {
    m_shapeList.SelectEntry(found);
  }
  ShowStyleValues();
}

BOOL CObjStyleBase::IsShapeOffered(const char* name) const {
  CDrawRect* rect = PanelListed(GetDrawObj());
  if (!rect) return TRUE;
  const CString list = rect->GetShapeChoices();
  // The name is searched as a case-sensitive substring of the whole list text; an empty list puts
  // no limit on the shapes.
  return list.IsEmpty() || list.Find(name) >= 0 ? TRUE : FALSE;
}

CObjStyleBase::ShapeMenu CObjStyleBase::GetShapeMenu() {
  ShapeMenu menu;
  if (!IsRichPanelFamily(GetPanel())) return menu;
  CDrawObj* object = GetDrawObj();
  menu.shown = TRUE;
  menu.rectangular = IsShapeOffered("Rectangular");
  menu.elliptical = IsShapeOffered("Elliptical") && (!object || object->IsShapeAllowed(kElliptical));
  menu.obround = IsShapeOffered("Obround") && (!object || object->IsShapeAllowed(kObround));
  menu.radius = IsShapeOffered("Radius");
  if (menu.radius) {
    menu.checkedRadius = m_radius;
    // With the radii greyed, radius 2 alone stays selectable of the values 0 to 5.
    for (int radius = 0; radius < 6; ++radius)
      menu.radiusEnabled[static_cast<size_t>(radius)] = !m_radiusGreyed || radius == 2;
  }
  return menu;
}

void CObjStyleBase::OnShapeListChosen(const CString& text) {
  // Any text that is not one of the three names selects the radius shape, so "Radius - 3" does
  // too, but m_radius keeps its value.
  if (text == "Rectangular")
    m_shape = kRectangular;
  else if (text == "Elliptical")
    m_shape = kElliptical;
  else if (text == "Obround")
    m_shape = kObround;
  else
    m_shape = kRadius;
  OnStyleChanged();
  ShowStyleValues();
}

void CObjStyleBase::OnShapeCommand(int command) {
  if (command >= kCmdRectangular && command <= kCmdRadius) {
    // The shape is the command's distance from kCmdRectangular, so the commands and the shape
    // values must keep the same order.
    m_shape = command - kCmdRectangular;
  } else if (command >= kCmdRadius0 && command < kCmdRadius0 + 6) {
    m_shape = kRadius;
    // The radius is the command's offset: kCmdRadius0 + 4 gives radius 4.
    m_radius = command - kCmdRadius0;
  } else {
    return;
  }
  UpdateShape();
  if (m_styleView) m_styleView->FocusShapeList();
  OnStyleChanged();
}

void CObjStyleBase::OnStyleSelected(int index) {
  m_style = index;
  UpdateShape();
  OnStyleChanged();
}

void CObjStyleBase::SelectAliasing(UINT radioId) {
  // Clicking the radio that is already selected falls through to the return, so no change is
  // reported for it.
  if (radioId == kAliasedId && !m_aliased)
    m_aliased = 1;
  else if (radioId == kAntiAliasedId && m_aliased)
    m_aliased = 0;
  else
    return;
  EnableStyleList();
  ShowStyleValues();
  OnStyleChanged();
}

}  // namespace qv::objects
