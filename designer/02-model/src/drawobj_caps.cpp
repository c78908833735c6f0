// The drawing object's capability queries: what the object's panel offers
// it.
#include "qvmodel/drawobj.h"

#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace {

// The reduced models offer no anti-aliasing (the device database's
// "reducedmodel").
bool IsReducedModel(const CDrawObj& obj) { return obj.GetPanel().IsReducedModel() != 0; }

// A panel answer that decides when the panel knows the property.
bool Decides(int answer) { return answer != -1; }

}  // namespace

// Decides what one drawing object may offer on its panel by combining the panel's verdict on a
// property id, a per-type table read through GetPropValue, and fixed rules on panel code, compiler
// type and class id. The common path asks the panel first: -1 leaves the question open, 2 means
// yes and any other answer means no. Only an open question falls through to the rules and the
// table entry for the object's class id. Queries that go through IsPropSupported also set the
// panel library's current object id, which stays set afterwards. Some queries test the object's
// own flags first, and those refusals cannot be overruled by the panel.
int CDrawObj::GetHelpId() {
  const int id = GetClassID();
  // A nonzero property number from the panel wins over the switch below, so the panel code matters
  // only when this returns 0.
  if (const int property = GetPanel().GetObjectsHelpID()) return GetPanel().GetPropValue(id, property);
  switch (GetPanel().GetPanelCode()) {
    case pnl::kCodeSingleState:
    case pnl::kCodeBrowser:
    case pnl::kCodeRemote: return GetPanel().GetPropValue(id, 81);
    case pnl::kCodeRich: return GetPanel().GetPropValue(id, 82);
    case pnl::kCodeRichWeb: return GetPanel().GetPropValue(id, 83);
    // Class 20 reads entry 82, as on a rich panel; the other classes read 81, as on the
    // single-state, browser and remote panels.
    case pnl::kCodeRichClock: return GetPanel().GetPropValue(id, id == 20 ? 82 : 81);
    case pnl::kCodeKeypad:
    case pnl::kCodeKeypadEnter:
    case pnl::kCodeGreenLevels: return GetPanel().GetPropValue(id, 85);
    // An unlisted panel code gets the fixed id 1000 without a look at the table.
    default: return 1000;
  }
}

// ---- Panel capability queries --------------------------------------------------------

int CDrawObj::IsPropSupported(int propertyId, int value) {
  // The question passes -1 as its last argument, where HasActiveState passes the class id, so the
  // object's type is handed over by this call. It has to come before the question.
  pnlSetCurrectObjID(GetClassID());
  return GetPanel().IsPropSupport(propertyId, value, -1);
}

namespace {
// Reads the table entry for this object's class and turns any nonzero value into TRUE. The queries
// use it as their last resort, or as their only source where the panel is not asked.
BOOL ObjectProperty(const CDrawObj& obj, int index) {
  return obj.GetPanel().GetPropValue(obj.GetClassID(), index) != 0;
}
// An undecided -1 would come out as FALSE here, the same as a refusal, so callers with a fallback
// must test Decides first.
BOOL Answer(int answer) { return answer == 2 ? TRUE : FALSE; }
}  // namespace

// A reduced model is refused before the panel is asked, so even an answer of 2 cannot turn
// anti-aliasing on there.
BOOL CDrawObj::SupportsAntiAliasing() {
  if (IsReducedModel(*this)) return FALSE;
  const int a = GetPanel().IsPropSupport(pnl::kPropAntiAliasing, 0, -1);
  if (Decides(a)) return Answer(a);
  return IsRichPanelFamily(GetPanel());
}

BOOL CDrawObj::SupportsThemeStyles() { return ObjectProperty(*this, 11); }

// The rules run from strict to loose: two panel codes refuse every class, then class 17 passes
// with navigation 1 or 2 and class 39 passes with any navigation. What remains is left to table
// entry 12, which also decides for class 17 when navigation is, say, 3.
BOOL CDrawObj::SupportsStateSync() {
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeSingleState || code == pnl::kCodeBrowser) return FALSE;
  const int nav = GetPanel().GetNavigation();
  const int id = GetClassID();
  if ((nav == 1 || nav == 2) && id == 17) return TRUE;
  if (id == 39) return TRUE;
  return ObjectProperty(*this, 12);
}

// The answer is remembered under the panel, the class id and 0. What the lambda computes may
// therefore depend on those alone; reading a per-object member such as m_bShowsActive in it would
// let one object's answer serve another of the same class.
BOOL CDrawObj::HasActiveState() {
  // Both questions name the object's type; every object read checks it.
  struct ActiveStateAnswer {
    BOOL has;
  };
  const int id = GetClassID();
  return qv::model::PanelAnswerScope::Remembered<ActiveStateAnswer>(
             GetPanel(), id, 0,
             [&] {
               // Unlike the queries built on Decides, only 2 settles the matter here. A refusal
               // and an open answer both go on to table entry 1.
               return ActiveStateAnswer{
                   GetPanel().IsPropSupport(pnl::kPropHasActiveState, 0, id) == 2 ? TRUE : ObjectProperty(*this, 1)};
             })
      .has;
}

BOOL CDrawObj::HasModes() {
  // The active state has its own property id, found by adding a fixed offset to the one for modes,
  // so the result can change with the state the object shows.
  const int a = IsPropSupported(m_bShowsActive ? pnl::kPropModes + pnl::kActiveStateOffset : pnl::kPropModes, 0);
  if (Decides(a)) return Answer(a);
  const int code = GetPanel().GetPanelCode();
  // Without a panel verdict, modes exist only on the two rich panel codes and only while logic is
  // off; table entry 2 then decides.
  if ((code == pnl::kCodeRich || code == pnl::kCodeRichWeb) && !GetPanel().LogicEnabled())
    return ObjectProperty(*this, 2);
  return FALSE;
}

BOOL CDrawObj::SupportsShape() { return ObjectProperty(*this, 6); }

// The two rich codes accept every shape. Elsewhere the object's own style limits it: style 3 takes
// shape 3 but not shape 2, style 1 takes shape 0 only, and a style outside 0 to 3 takes none.
BOOL CDrawObj::IsShapeAllowed(int shape) {
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb) return TRUE;
  switch (m_nStyle) {
    case 0:
    case 2: return TRUE;
    case 1: return shape == 0;
    case 3: return shape == 0 || shape == 3;
    default: return FALSE;
  }
}

BOOL CDrawObj::SupportsCornerRadius() {
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRemote) return TRUE;
  const int id = GetClassID();
  // On this panel code only classes 2 and 20 have a corner radius, the same pair
  // SupportsBackgroundColor accepts there.
  return (code == pnl::kCodeRichClock && (id == 2 || id == 20)) ? TRUE : FALSE;
}

// Judges a style and shape passed in by the caller, not the object's current m_nStyle, so a
// combination can be tested before it is applied.
BOOL CDrawObj::IsStyleShapeAllowed(int style, int shape) {
  // Only an explicit 1 refuses here; both -1 and 2 go on. Table entry 6, the one behind
  // SupportsShape, must be nonzero as well.
  if (IsPropSupported(pnl::kPropShape, 2) == 1 || !ObjectProperty(*this, 6)) return FALSE;
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb) return TRUE;
  const int id = GetClassID();
  if (code == pnl::kCodeRichClock && id != 13 && id != 15) return TRUE;
  // Classes 13 and 15 on the rich clock code get this far too, and like the other remaining codes
  // they are refused unless the compiler type is kCompilerZkt.
  if (code != pnl::kCodeSingleState && code != pnl::kCodeBrowser && GetPanel().GetCompilerType() != pnl::kCompilerZkt)
    return FALSE;
  // The same limits as in IsShapeAllowed for styles 1 and 3, but any other style passes here,
  // whereas IsShapeAllowed refuses styles outside 0 to 3.
  if (style == 1) return shape == 0;
  if (style == 3) return shape == 0 || shape == 3;
  return TRUE;
}

BOOL CDrawObj::SupportsStyle() { return ObjectProperty(*this, 5); }

BOOL CDrawObj::SupportsStateStyle() {
  const int a = IsPropSupported(pnl::kPropStateStyle, 2);
  if (Decides(a)) return Answer(a);
  const int code = GetPanel().GetPanelCode();
  const int id = GetClassID();
  // Must stand before the next test, which lists the rich clock code as one that may have state
  // styles and would send these two classes to the table.
  if (code == pnl::kCodeRichClock && (id == 13 || id == 15)) return FALSE;
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRemote || code == pnl::kCodeRichClock)
    return ObjectProperty(*this, 21);
  return FALSE;
}

BOOL CDrawObj::AllowsStateStyleOnRichPanel() {
  const int a = IsPropSupported(pnl::kPropStyleContrast, 0);
  if (Decides(a)) return Answer(a);
  // Reads the same entry 21 as SupportsStateStyle but asks a different property and admits panels
  // by family, so the two queries can disagree for one object.
  return (IsRichPanelFamily(GetPanel()) && ObjectProperty(*this, 21)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsFrame() {
  const int a = IsPropSupported(pnl::kPropFrameWidth, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 22);
}

BOOL CDrawObj::SupportsFrameStyle() {
  const int a = IsPropSupported(pnl::kPropFrameStyle, 1);
  if (Decides(a)) return Answer(a);
  // Frame styles share entry 22 with SupportsFrame. These extra conditions mean an object can have
  // a frame and still no choice of frame style.
  if ((GetClassID() == 13 && GetPanel().GetPanelCode() == pnl::kCodeRichClock) || !IsRichPanelFamily(GetPanel()))
    return FALSE;
  return ObjectProperty(*this, 22);
}

BOOL CDrawObj::SupportsFaceColor() {
  const int a = IsPropSupported(pnl::kPropFaceColour, 5);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 23);
}

BOOL CDrawObj::SupportsTransparentFace() {
  const int code = GetPanel().GetPanelCode();
  // The panel is not asked for a verdict here; these four codes refuse outright and entry 27
  // decides on the others.
  if (code == pnl::kCodeSingleState || code == pnl::kCodeBrowser || code == pnl::kCodeRemote ||
      code == pnl::kCodeRichClock)
    return FALSE;
  return ObjectProperty(*this, 27);
}

BOOL CDrawObj::SupportsFrameColor() {
  const int a = IsPropSupported(pnl::kPropFrameColour, 4);
  if (Decides(a)) return Answer(a);
  const int id = GetClassID();
  // Classes 13 and 15 have no frame colour on the rich clock code, whatever entry 24 holds, unless
  // the panel itself answered 2 above.
  if (GetPanel().GetPanelCode() == pnl::kCodeRichClock && (id == 13 || id == 15)) return FALSE;
  return ObjectProperty(*this, 24);
}

BOOL CDrawObj::SupportsTextColor() {
  const int a = IsPropSupported(pnl::kPropTextColour, 3);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 25);
}

BOOL CDrawObj::SupportsBackgroundColor() {
  // The panel is asked as for the other colours, but its panel code alone decides.
  IsPropSupported(pnl::kPropBackgroundColour, 3);
  const int code = GetPanel().GetPanelCode();
  const int id = GetClassID();
  // Only classes 20 and 2 pass on the rich clock code, with no look at the table; entry 26 counts
  // for the remote and browser codes, and the rest get FALSE.
  if (code == pnl::kCodeRichClock) return (id == 20 || id == 2) ? TRUE : FALSE;
  if (code == pnl::kCodeRemote || code == pnl::kCodeBrowser) return ObjectProperty(*this, 26);
  return FALSE;
}

BOOL CDrawObj::SupportsText() { return TRUE; }

BOOL CDrawObj::SupportsTextEntry() {
  const int a = IsPropSupported(pnl::kPropTextEntry, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 61);
}

BOOL CDrawObj::SupportsFontAttributes() { return ObjectProperty(*this, 63); }

BOOL CDrawObj::SupportsIndirectText() {
  // Tested before the panel is asked, so a default effect or enabled logic rules out indirect text
  // even where the panel would say 2.
  if (m_bDefaultEffect || GetPanel().LogicEnabled()) return FALSE;
  const int a = IsPropSupported(pnl::kPropIndirectText, 0);
  if (Decides(a)) return Answer(a);
  // With no verdict, feedback type 1 refuses even if table entry 65 is set.
  return (GetPanel().GetFeedbackType() != 1 && ObjectProperty(*this, 65)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsScrollingText() {
  if (m_bDefaultEffect || GetPanel().LogicEnabled()) return FALSE;
  const int a = IsPropSupported(pnl::kPropScrollingText, 0);
  if (Decides(a)) return Answer(a);
  const int code = GetPanel().GetPanelCode();
  const int compiler = GetPanel().GetCompilerType();
  // Either a rich panel code or one of two compiler types is enough, but entry 66 must be nonzero
  // in both cases.
  return ((code == pnl::kCodeRich || code == pnl::kCodeRichWeb || compiler == pnl::kCompilerZkt ||
           compiler == pnl::kCompilerZdlx) &&
          ObjectProperty(*this, 66))
             ? TRUE
             : FALSE;
}

BOOL CDrawObj::SupportsTextStyle() {
  const int a = IsPropSupported(pnl::kPropTextFringe, 0);
  if (Decides(a)) return Answer(a);
  const int id = GetClassID();
  // On the single-state code only classes 5 and 2 go on to the later checks.
  if (GetPanel().GetPanelCode() == pnl::kCodeSingleState && id != 5 && id != 2) return FALSE;
  if (GetPanel().GetCompilerType() == pnl::kCompilerZkt) return FALSE;
  return ObjectProperty(*this, 64);
}

BOOL CDrawObj::SupportsTextStyleDialog() {
  const int a = IsPropSupported(pnl::kPropTextStyle, 2);
  if (Decides(a)) return Answer(a);
  return (IsPanelSliderSupported(GetPanel()) && ObjectProperty(*this, 67)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsTextAlignment() {
  const int a = GetPanel().IsPropSupport(pnl::kPropTextAlignment, 2, -1);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 62);
}

int CDrawObj::ReservedQuery254() { return 1; }
BOOL CDrawObj::HasPageFlip() { return ObjectProperty(*this, 10); }
BOOL CDrawObj::HasDigitalJoin() { return ObjectProperty(*this, 7); }

BOOL CDrawObj::HasAnalogJoin() {
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeRemote || code == pnl::kCodeRichClock) return FALSE;
  return ObjectProperty(*this, 8);
}

// Reads entry 65, as SupportsIndirectText does, but without its tests of effect, logic and
// feedback type. An object can thus have a serial join while indirect text is refused.
BOOL CDrawObj::HasSerialJoin() {
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeRemote || code == pnl::kCodeRichClock) return FALSE;
  return ObjectProperty(*this, 65);
}

// There is no table to fall back on, so an open answer counts as no and only 2 gives TRUE.
BOOL CDrawObj::HasScrollingTextJoin() {
  const int a = IsPropSupported(pnl::kPropScrollingTextJoin, 0);
  if (Decides(a)) return Answer(a);
  return FALSE;
}

BOOL CDrawObj::HasStateJoin() {
  // Asks for the plain modes property without the active-state offset that HasModes may add, so
  // the answer does not depend on the state shown.
  const int a = IsPropSupported(pnl::kPropModes, 0);
  if (Decides(a)) return Answer(a);
  const int code = GetPanel().GetPanelCode();
  if (code == pnl::kCodeSingleState || code == pnl::kCodeRemote || code == pnl::kCodeRichClock) return FALSE;
  return ObjectProperty(*this, 9);
}

int CDrawObj::ReservedQuery261() { return 0; }

BOOL CDrawObj::SupportsGraphics() {
  const int a = IsPropSupported(pnl::kPropGraphics, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 41);
}

BOOL CDrawObj::SupportsGraphicAlignment() {
  const int a = IsPropSupported(pnl::kPropGraphicAlignment, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 43);
}

BOOL CDrawObj::SupportsGraphicTransparentColor() { return ObjectProperty(*this, 44); }

BOOL CDrawObj::SupportsGraphicProperty1604() {
  const int a = IsPropSupported(pnl::kPropGraphicCompress, 0);
  if (Decides(a)) return Answer(a);
  return ObjectProperty(*this, 48);
}

BOOL CDrawObj::HasCursorJoin() {
  if (m_bDefaultEffect) return FALSE;
  const int a = IsPropSupported(pnl::kPropCursorJoin, 0);
  if (Decides(a)) return Answer(a);
  return (GetPanel().GetCompilerType() == pnl::kCompilerZkt && ObjectProperty(*this, 84)) ? TRUE : FALSE;
}

BOOL CDrawObj::SupportsDigitalScrollingText() {
  if (m_bDefaultEffect) return FALSE;
  const int a = GetPanel().IsPropSupport(pnl::kPropHorizontalScrolling, 2, -1);
  if (Decides(a)) return Answer(a);
  const int hori = GetPanel().IsSupportHoriScrolling();
  // A scrolling value of 1 or 2 stands in for the compiler type; with 0 and another compiler the
  // result is FALSE, whatever entry 66 says.
  return ((GetPanel().GetCompilerType() == pnl::kCompilerZkt || hori == 1 || hori == 2) && ObjectProperty(*this, 66))
             ? TRUE
             : FALSE;
}

BOOL CDrawObj::ImageHasStates() {
  if (GetClassID() != 19) return FALSE;
  return GetPanel().GetCompilerType() == pnl::kCompilerZkt ? TRUE : FALSE;
}

// One yes among the five colour properties is enough and ends the search. Refusals and open
// answers are treated alike, and there is no fallback to the table.
BOOL CDrawObj::SupportsTransparentColor() {
  for (int property : {pnl::kPropTransparentColour1, pnl::kPropTransparentColour2, pnl::kPropTransparentColour3,
                       pnl::kPropTransparentColour4, pnl::kPropTransparentColour5})
    if (GetPanel().IsPropSupport(property, 0, -1) == 2) return TRUE;
  return FALSE;
}

int CDrawObj::ReservedQuery270() { return 0; }
// CanDelete asks this before anything else, and TRUE there blocks the deletion.
BOOL CDrawObj::IsProtected() const { return FALSE; }
void CDrawObj::FitStateImage(CDrawObjPropState*) {}
void CDrawObj::ReservedSlot273(int, int) {}
void CDrawObj::ReservedSlot275(int, int) {}
void CDrawObj::ReservedSlot276(int, int, int, int, int, int, int) {}
BOOL CDrawObj::HasAnalogMainJoin() const { return FALSE; }
