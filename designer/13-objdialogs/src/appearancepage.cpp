/*
 * Backs the dialog page for a drawn object's colours, colour kinds and opacities, together with
 * the frame and state style sub-dialogs. LoadAppearancePage copies the edited state's fields into
 * the page and StoreAppearancePage writes them back; in between, the page holds the values itself.
 * UpdateControls switches the controls off and then enables what the panel or the object supports,
 * and subclasses adjust that result for their object classes. A colour button passes the mask from
 * OfferedKinds to the host's picker, keeps the answer and has the dialog apply it. GetSwatch works
 * out what to paint from the same button states.
 */
#include "qvobjdialogs/appearancepage.h"

#include "dialogfields.h"

#include <cstring>

#include "qvgdi/cdc.h"
#include "qvgdi/gdi.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/graphswatch.h"
#include "qvobjdialogs/panelrules.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

using qv::pickers::ColourChoice;
using qv::pickers::kPanelSpecialColour;
using qv::pickers::kRgbInputColour;
using qv::pickers::kTransparentColour;
using qv::pickers::kVideoColour;

namespace {

// Values are compared with GetClassID, both to pick the page in NewAppearancePage and to test the
// object inside the OfferedKinds overrides.
enum ClassId : int {
  kBorder = 2,
  kText = 5,
  kGaugeOld = 6,
  kSliderOld = 7,
  kDigitalGauge = 12,
  kClock = 13,
  kTime = 14,
  kDate = 15,
  kPercent = 16,
  kSlider = 17,
  kGauge = 18,
  kButton = 20,
  kVideo = 23,
  kRgbVideo = 24,
  kLegend = 11,
  kHexGauge = 27,
  kScript = 35,
};

// Indexed directly by slot number, so the order here has to follow the slot constants.
constexpr const char* kButtonNames[kColourSlots] = {"m_face", "m_frame", "m_text", "m_bkground", "m_indicator"};

BOOL IsCode(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return TRUE;
  return FALSE;
}

// The panel's answer is "not supported" for the object's property.
BOOL Refused(CDrawObj& object, int propertyId, int value) {
  // Only the explicit "not supported" answer counts as a refusal; with any other answer the
  // control stays available.
  return ObjectPropertyAnswer(object, propertyId, value) == kPanelNotSupported;
}

// The object's edited state shows a PNG picture.
BOOL HasPngStateGraphic(CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  if (!state) return FALSE;
  CString name = state->GetImageName();
  // The name is lowered first so that an extension typed as ".PNG" matches too.
  name.MakeLower();
  // The length test turns away a bare ".png", which has four characters; "a.png" has five and
  // passes.
  return name.GetLength() > 4 && name.Right(4) == ".png";
}

}  // namespace

CObjectAppearancePage::CObjectAppearancePage(CObjectPropDialog& dialog) : m_dialog(dialog) {}
CObjectAppearancePage::~CObjectAppearancePage() = default;

// An unknown slot gives an empty string rather than null, so the result can be used as text
// without a check.
const char* CObjectAppearancePage::ButtonName(int slot) {
  return slot >= 0 && slot < kColourSlots ? kButtonNames[slot] : "";
}

std::vector<const char*> CObjectAppearancePage::GetControlNames() const {
  std::vector<const char*> names = {kButtonNames[kFaceSlot], kButtonNames[kFrameSlot], kButtonNames[kTextSlot],
                                    kButtonNames[kIndicatorSlot], kButtonNames[kBackgroundSlot]};
  for (const char* name : CStateStyleDlg::ControlNames()) names.push_back(name);
  for (const char* name : CFrameDlg::ControlNames()) names.push_back(name);
  return names;
}

void CObjectAppearancePage::OnInitDialog() {
  m_stateStyleDlg.UpdateControls();
  m_frameDlg.UpdateControls();
}

CDrawObj* CObjectAppearancePage::Object() const { return m_dialog.GetObject(); }
BOOL CObjectAppearancePage::HasVideo() const { return GetPanel().VideoEnabled(0, ""); }
BOOL CObjectAppearancePage::HasRgb() const { return GetPanel().RGBEnabled(); }
// Compiler type 12 is not enough by itself: display type 15 is left out.
BOOL CObjectAppearancePage::HasPanelSpecialKind() const {
  return GetPanel().GetCompilerType() == 12 && GetPanel().GetDisplayType() != 15;
}
BOOL CObjectAppearancePage::IsZrv() const {
  const CString model = m_dialog.GetModelName();
  return model == "ZRV-4" || model == "ZRV-4DI";
}

// Only stores the values, without applying or repainting, so loading a page does not write back to
// the object. A slot out of range is ignored.
void CObjectAppearancePage::SetColour(int slot, COLORREF colour, WORD kind) {
  if (slot < 0 || slot >= kColourSlots) return;
  m_colours[static_cast<size_t>(slot)] = colour;
  m_kinds[static_cast<size_t>(slot)] = kind;
}

// The result -1 means that no opacity is kept for the slot; OnColourButton hands the picker the
// same value in that case.
int CObjectAppearancePage::GetOpacity(int slot) const {
  switch (slot) {
    case kFaceSlot: return m_opacity[0];
    case kFrameSlot: return m_opacity[1];
    case kTextSlot: return m_opacity[2];
    case kIndicatorSlot: return m_opacity[3];
    default: return -1;
  }
}

// ---- Enabling -------------------------------------------------------------------------------------------

void CObjectAppearancePage::UpdateControls() {
  // Everything goes off first because the branch for objects without a panel property list only
  // switches buttons on. Without this step a button enabled by an earlier update would stay
  // enabled.
  DisableAllControls();
  EnableSupportedControls();
  m_stateStyleDlg.UpdateControls();
  m_frameDlg.UpdateControls();
  Repaint();
}

void CObjectAppearancePage::DisableAllControls() {
  m_groupEnabled = FALSE;
  for (Button& button : m_buttons) button.enabled = FALSE;
  m_stateStyleDlg.DisableAll();
  m_frameDlg.DisableAll();
}

// The group itself is enabled even when there is no object; the buttons then stay as
// DisableAllControls left them.
void CObjectAppearancePage::EnableSupportedControls() {
  m_groupEnabled = TRUE;
  CDrawObj* object = Object();
  if (!object) return;
  // With a panel property list the panel's answers alone decide. Otherwise the object's own
  // Supports methods decide, and frame and text also need something to colour: a thickness other
  // than 0, or a text.
  if (HasPanelPropertyList(*object)) {
    ButtonOf(kFaceSlot).enabled = !Refused(*object, pnl::kPropFaceColour, 5);
    ButtonOf(kTextSlot).enabled = !Refused(*object, pnl::kPropTextColour, 3);
    ButtonOf(kFrameSlot).enabled = !Refused(*object, pnl::kPropFrameColour, 4);
    ButtonOf(kIndicatorSlot).enabled = !Refused(*object, pnl::kPropIndicatorColour, 3);
    ButtonOf(kBackgroundSlot).enabled = !Refused(*object, pnl::kPropBackgroundColour, 3);
  } else {
    if (object->SupportsFaceColor()) ButtonOf(kFaceSlot).enabled = TRUE;
    if (object->SupportsFrameColor() && m_frameDlg.GetThickness() != 0) ButtonOf(kFrameSlot).enabled = TRUE;
    if (object->SupportsTextColor() && object->HasText()) ButtonOf(kTextSlot).enabled = TRUE;
    if (object->SupportsBackgroundColor()) ButtonOf(kBackgroundSlot).enabled = TRUE;
  }
  // The dialog keeps a background colour on panel codes 5 and 8 only
  // (elsewhere the state's field is the two-colour picture's): a chosen
  // colour would be lost, so the button stays off there.
  if (!IsCode(m_dialog.GetPanelCode(), {5, 8})) ButtonOf(kBackgroundSlot).enabled = FALSE;
}

void CObjectAppearancePage::OnFrameThicknessChanged() {
  ButtonOf(kFrameSlot).enabled = m_frameDlg.GetThickness() != 0;
  Repaint();
}

// ---- Colour kinds offered -------------------------------------------------------------------------------

WORD CObjectAppearancePage::BaseOfferedKinds(int slot) const {
  CDrawObj* object = Object();
  const int code = m_dialog.GetPanelCode();
  WORD mask = 0;
  switch (slot) {
    case kFaceSlot: {
      if (IsZrv()) return kTransparentColour;
      // Records that transparency was already granted by the panel, so the object is not asked. On
      // panel code 3 with video, for example, the mask becomes video plus transparent whatever
      // SupportsTransparentColor says.
      BOOL special = FALSE;
      if (HasVideo()) mask |= kVideoColour;
      if (HasRgb()) mask |= kRgbInputColour;
      if (IsCode(code, {3, 4}) || HasPanelSpecialKind()) {
        mask |= kTransparentColour;
        special = TRUE;
      }
      if (HasPanelSpecialKind()) mask |= kPanelSpecialColour;
      if (!special && object && object->SupportsTransparentColor()) mask |= kTransparentColour;
      return mask;
    }
    case kFrameSlot:
    case kTextSlot:
      if (IsZrv()) return 0;
      if (HasVideo()) mask |= kVideoColour;
      if (HasRgb()) mask |= kRgbInputColour;
      if (HasPanelSpecialKind()) mask |= kPanelSpecialColour;
      return mask;
    case kBackgroundSlot:
      // Four things must hold together for a transparent background: panel code 8, PNG support, a
      // button object, and a PNG picture in its edited state.
      if (code == 8 && GetPanel().IsSupportPNGFormat() && object && object->GetClassID() == kButton &&
          HasPngStateGraphic(*object))
        return kTransparentColour;
      return 0;
    case kIndicatorSlot: {
      if (HasVideo()) mask |= kVideoColour;
      if (HasRgb()) mask |= kRgbInputColour;
      if (IsCode(code, {3, 4})) {
        mask |= kTransparentColour;
      } else {
        // Outside codes 3 and 4 the panel's text for this property decides: transparency is
        // offered only when the call succeeds and the text contains "(2)".
        char text[80] = {};
        if (GetPanel().GetPropString(pnl::kPropExtraColourFlag, 9, text, sizeof text, -1) && std::strstr(text, "(2)"))
          mask |= kTransparentColour;
      }
      return mask;
    }
    default: return 0;
  }
}

WORD CObjectAppearancePage::OfferedKinds(int slot) const { return BaseOfferedKinds(slot); }

// For the face, a border gets transparency on panel codes other than 5 and 8, unless the display
// type is 15. Codes 3 and 4 have no special standing here: with display type 15 on code 3 the base
// rule would grant transparency, while this one leaves it to SupportsTransparentColor.
WORD CBorderAppearancePage::OfferedKinds(int slot) const {
  if (slot != kFaceSlot) return BaseOfferedKinds(slot);
  if (IsZrv()) return kTransparentColour;
  CDrawObj* object = Object();
  const int code = GetDialog().GetPanelCode();
  const BOOL border = object && object->GetClassID() == kBorder;
  WORD mask = 0;
  BOOL special = FALSE;
  if (HasVideo()) mask |= kVideoColour;
  if (HasRgb()) mask |= kRgbInputColour;
  if (border && !IsCode(code, {5, 8}) && GetPanel().GetDisplayType() != 15) {
    mask |= kTransparentColour;
    special = TRUE;
  }
  if (border && HasPanelSpecialKind()) mask |= kPanelSpecialColour;
  if (!special && object && object->SupportsTransparentColor()) mask |= kTransparentColour;
  return mask;
}

// Unlike the border and button rules, this one never falls back on SupportsTransparentColor. A
// script object on panel code 5 is therefore offered no transparent face, unless the model is one
// of the two IsZrv names.
WORD CScriptAppearancePage::OfferedKinds(int slot) const {
  if (slot != kFaceSlot) return BaseOfferedKinds(slot);
  if (IsZrv()) return kTransparentColour;
  CDrawObj* object = Object();
  const int code = GetDialog().GetPanelCode();
  const BOOL script = object && object->GetClassID() == kScript;
  WORD mask = 0;
  if (HasVideo()) mask |= kVideoColour;
  if (HasRgb()) mask |= kRgbInputColour;
  if (script && !IsCode(code, {5, 8}) && GetPanel().GetDisplayType() != 15) mask |= kTransparentColour;
  if (script && HasPanelSpecialKind()) mask |= kPanelSpecialColour;
  return mask;
}

// The panel's special kind is not offered for a button's face. On code 8 transparency comes from a
// PNG state picture or from the object's own answer; on code 5 only the object's answer can grant
// it.
WORD CButtonAppearancePage::OfferedKinds(int slot) const {
  if (slot != kFaceSlot) return BaseOfferedKinds(slot);
  if (IsZrv()) return kTransparentColour;
  CDrawObj* object = Object();
  const int code = GetDialog().GetPanelCode();
  WORD mask = 0;
  BOOL special = FALSE;
  if (HasVideo()) mask |= kVideoColour;
  if (HasRgb()) mask |= kRgbInputColour;
  if (code == 8 && GetPanel().IsSupportPNGFormat() && object && HasPngStateGraphic(*object)) {
    mask |= kTransparentColour;
    special = TRUE;
  }
  if (IsCode(code, {3, 4}) || (object && object->GetClassID() == kButton && !IsCode(code, {5, 8}))) {
    mask |= kTransparentColour;
    special = TRUE;
  }
  if (!special && object && object->SupportsTransparentColor()) mask |= kTransparentColour;
  return mask;
}

// The frame offers exactly one kind, matched to the source: video for class 23, and RGB input
// otherwise, which includes a missing object. The face loses its transparency when the video
// source type is 8.
WORD CVideoAppearancePage::OfferedKinds(int slot) const {
  switch (slot) {
    case kFaceSlot: return GetPanel().GetVideoSourceType() == 8 ? 0 : kTransparentColour;
    case kFrameSlot: {
      CDrawObj* object = Object();
      return object && object->GetClassID() == kVideo ? kVideoColour : kRgbInputColour;
    }
    case kTextSlot: return 0;
    default: return BaseOfferedKinds(slot);
  }
}

// ---- Choosing a colour ----------------------------------------------------------------------------------

void CObjectAppearancePage::OnColourButton(int slot) {
  if (slot < 0 || slot >= kColourSlots || !m_host) return;
  const size_t i = static_cast<size_t>(slot);
  // The background's opacity is not kept.
  int* opacity = nullptr;
  // m_opacity has four entries in an order of its own, so the slot is mapped to an entry instead
  // of being used as an index. The pointer serves both the value shown to the picker and the one
  // written afterwards.
  switch (slot) {
    case kFaceSlot: opacity = &m_opacity[0]; break;
    case kFrameSlot: opacity = &m_opacity[1]; break;
    case kTextSlot: opacity = &m_opacity[2]; break;
    case kIndicatorSlot: opacity = &m_opacity[3]; break;
    default: break;
  }
  const ColourChoice current{m_colours[i], m_kinds[i], opacity ? *opacity : -1};
  const std::optional<ColourChoice> chosen = m_host->PickColour(slot, current, OfferedKinds(slot));
  // An empty answer leaves colour, kind and opacity as they were, and nothing is applied.
  if (!chosen) return;
  m_colours[i] = chosen->colour;
  m_kinds[i] = chosen->kind;
  if (opacity) *opacity = chosen->extra;
  // Runs after the new face is stored and before ApplyChanges, so work that depends on the face
  // sees the new colour and is covered by the same apply.
  if (slot == kFaceSlot) OnFaceColourChosen();
  m_dialog.ApplyChanges(0);
  Repaint();
}

void CButtonAppearancePage::OnFaceColourChosen() {
  // A transparent picture on the Graphic page is prepared again over the
  // new face.
  auto* graphic = dynamic_cast<CObjectGraphicPage*>(GetDialog().GetSheet().FindPage(SheetSlot::kGraphic));
  // There is nothing to prepare without a Graphic page, with an opaque background or with no image
  // resource.
  if (!graphic || !graphic->IsBackgroundTransparent() || !graphic->GetImageResource()) return;
  // Cleared before UpdateImage, so the picture is prepared without taking colours from it.
  graphic->SetTakeColoursFromImage(FALSE);
  graphic->UpdateImage();
}

// The base call enables the frame button for a thickness other than 0, and this rule may switch it
// off again. With thickness 2, style 3 and the active state shown on panel code 5, the button ends
// up disabled; on codes 3 and 4 it stays as the base left it.
void CButtonAppearancePage::OnFrameThicknessChanged() {
  CObjectAppearancePage::OnFrameThicknessChanged();
  const int code = GetDialog().GetPanelCode();
  if (IsCode(code, {3, 4})) return;
  CDrawObj* object = Object();
  CDlgStyle* style = GetDialog().GetStyleDialog();
  if (object && object->m_bShowsActive && GetFrameDlg().GetThickness() != 0 && style &&
      (style->GetStyle() == 2 || style->GetStyle() == 3)) {
    ButtonOf(kFrameSlot).enabled = FALSE;
    Repaint();
  }
}

// ---- Per-type enabling ----------------------------------------------------------------------------------

void CGaugeAppearancePage::UpdateControls() {
  CObjectAppearancePage::UpdateControls();
  GetStateStyleDlg().DisableAll();
  ButtonOf(kIndicatorSlot).enabled = TRUE;
  Repaint();
}

void CLegendAppearancePage::UpdateControls() {
  CObjectAppearancePage::UpdateControls();
  CDrawObj* object = Object();
  if (!object || !HasPanelPropertyList(*object)) {
    // Without a panel property list the text button is kept for the active state or on panel codes
    // 3, 4, 9 and 10; elsewhere it goes off.
    if ((!object || !object->m_bShowsActive) && !IsCode(GetDialog().GetPanelCode(), {3, 4, 9, 10}))
      ButtonOf(kTextSlot).enabled = FALSE;
  } else if (Refused(*object, pnl::kPropTextColour, 3)) {
    ButtonOf(kTextSlot).enabled = FALSE;
  }
  Repaint();
}

// Of the five colour buttons only text and indicator keep the base result. The background button
// is hidden rather than just disabled, which also stops GetSwatch from painting it.
void CTextAppearancePage::UpdateControls() {
  CObjectAppearancePage::UpdateControls();
  ButtonOf(kBackgroundSlot).shown = FALSE;
  ButtonOf(kFaceSlot).enabled = FALSE;
  ButtonOf(kFrameSlot).enabled = FALSE;
  GetStateStyleDlg().DisableAll();
  GetFrameDlg().DisableAll();
  Repaint();
}

void CVideoAppearancePage::UpdateControls() {
  CObjectAppearancePage::UpdateControls();
  CDrawObj* object = Object();
  const BOOL active = object && object->m_bShowsActive;
  // Face and text follow the shown state alone and replace the base result. The window layout test
  // must come later, since it takes the text button away again.
  ButtonOf(kFaceSlot).enabled = active;
  ButtonOf(kTextSlot).enabled = active;
  if (object && object->GetPageItem() && object->GetPageItem()->IsWindowLayout()) {
    ButtonOf(kTextSlot).enabled = FALSE;
    GetFrameDlg().DisableAll();
  }
  GetStateStyleDlg().DisableAll();
  Repaint();
}

// ---- Swatches -------------------------------------------------------------------------------------------

CString CObjectAppearancePage::LetterOf(WORD kind, BOOL indicator) {
  if (!indicator) return qv::pickers::ColourKindLetter(kind);
  const CString letter = qv::pickers::ColourKindLetter(static_cast<WORD>(kind & ~kPanelSpecialColour));
  return letter.IsEmpty() && kind ? CString("M") : letter;
}

CObjectAppearancePage::Swatch CObjectAppearancePage::GetSwatch(int slot) const {
  Swatch swatch;
  // A bad slot returns a default Swatch, the same value used for a slot that shows nothing.
  if (slot < 0 || slot >= kColourSlots) return swatch;
  const Button& button = GetButton(slot);
  const WORD kind = GetKind(slot);
  swatch.colour = GetColour(slot);
  const int code = m_dialog.GetPanelCode();
  if (slot == kBackgroundSlot) {
    // On panel codes 5 and 8 the background swatch is shown even while its button is disabled,
    // because those panels keep a background colour.
    if (!button.shown || !(button.enabled || IsCode(code, {5, 8}))) return swatch;
    if (kind == 0) {
      swatch.drawn = TRUE;
    } else if (code == 8 && GetPanel().IsSupportPNGFormat() && (kind & kTransparentColour)) {
      swatch.drawn = TRUE;
      swatch.letter = LetterOf(kTransparentColour, FALSE);
    }
    return swatch;
  }
  // The other slots show a swatch only while their button can be used.
  if (!button.shown || !button.enabled) return swatch;
  swatch.drawn = TRUE;
  if (kind != 0) swatch.letter = LetterOf(kind, slot == kIndicatorSlot);
  return swatch;
}

void CObjectAppearancePage::PaintSwatch(HDC hdc, int slot) const {
  const Swatch swatch = GetSwatch(slot);
  if (swatch.drawn) PaintColourSwatch(hdc, swatch.colour, swatch.letter);
}

// ---- The kinds and the dialog's transfers ---------------------------------------------------------------

std::unique_ptr<CObjectAppearancePage> NewAppearancePage(CObjectPropDialog& dialog, int classId) {
  switch (classId) {
    case kDate:
    case kClock:
    case kTime:
    case kDigitalGauge:
    case kHexGauge: return std::make_unique<CObjectAppearancePage>(dialog);
    case kBorder: return std::make_unique<CBorderAppearancePage>(dialog);
    case kButton: return std::make_unique<CButtonAppearancePage>(dialog);
    // The gauge dialog's page, for every kind it edits: the gauge and the
    // slider, and their earlier classes.
    case kGaugeOld:
    case kSliderOld:
    case kSlider:
    case kGauge: return std::make_unique<CGaugeAppearancePage>(dialog);
    case kLegend: return std::make_unique<CLegendAppearancePage>(dialog);
    case kPercent: return std::make_unique<CPercentAppearancePage>(dialog);
    case kScript: return std::make_unique<CScriptAppearancePage>(dialog);
    case kText: return std::make_unique<CTextAppearancePage>(dialog);
    case kVideo:
    case kRgbVideo: return std::make_unique<CVideoAppearancePage>(dialog);
    default: return nullptr;
  }
}

namespace {

// A colour slot's fields: the colour and its flag.
struct ColourFields {
  int slot, colour, flag;
};
// Loading and storing both run over this table, so a slot entered here is carried in both
// directions.
constexpr ColourFields kColourFields[] = {
    {kFaceSlot, prop::FieldFaceColour, prop::FieldFaceColourFlags},
    {kFrameSlot, prop::FieldFrameColour, prop::FieldFrameColourFlag},
    {kTextSlot, prop::FieldTextColour, prop::FieldTextColourFlag},
    {kIndicatorSlot, prop::FieldIndicatorColour, prop::FieldIndicatorColourFlag},
    {kBackgroundSlot, prop::FieldBackColour, prop::FieldBackColourFlag},
};

// The background colour is the rich panels' alone.
bool HasBackground(const CObjectAppearancePage& page) {
  const int code = page.GetDialog().GetPanelCode();
  return code == 5 || code == 8;
}

}  // namespace

// The edited state's fields go through the property catalogue.
void LoadAppearancePage(CObjectAppearancePage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  // Without an edited state the page keeps the values it already had.
  if (!state) return;
  for (const ColourFields& f : kColourFields) {
    if (f.slot == kBackgroundSlot && !HasBackground(page)) continue;
    // A field the state does not keep reads 0, which gives the slot a black colour of kind 0.
    page.SetColour(f.slot, static_cast<COLORREF>(DialogField(object, f.colour, state)),
                   static_cast<WORD>(DialogField(object, f.flag, state)));
  }
  CFrameDlg& frame = page.GetFrameDlg();
  frame.SetThickness(DialogField(object, prop::FieldFrameWidth, state));
  frame.SetStyle(DialogField(object, prop::FrameStyle, state));
  frame.SetContrast(DialogField(object, prop::FieldFrameContrast, state));
  CStateStyleDlg& style = page.GetStateStyleDlg();
  style.SetStyle(DialogField(object, prop::StateStyle, state));
  style.SetContrast(DialogField(object, prop::StyleContrast, state));
  style.SetDepth(DialogField(object, prop::StyleDepth, state));
}

void StoreAppearancePage(const CObjectAppearancePage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  if (!state) return;
  for (const ColourFields& f : kColourFields) {
    // The same test as in loading: on other panel codes this field belongs to the two-colour
    // picture, and writing the page's value would overwrite it.
    if (f.slot == kBackgroundSlot && !HasBackground(page)) continue;
    // A local copy, so the replacement below changes the stored field but not the page. White text
    // stores a black face; yellow text, RGB(255, 255, 0), stores a white one.
    COLORREF colour = page.GetColour(f.slot);
    // On compiler type 13 a panel without a face colour keeps the face
    // opposite to the text: black under white text, else white.
    if (f.slot == kFaceSlot && page.GetPanel().GetCompilerType() == 13 && Refused(object, pnl::kPropFaceColour, 5))
      colour = page.GetColour(kTextSlot) == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    SetDialogField(object, f.colour, static_cast<int>(colour), state);
    SetDialogField(object, f.flag, page.GetKind(f.slot), state);
  }
  const CFrameDlg& frame = page.GetFrameDlg();
  SetDialogField(object, prop::FieldFrameWidth, frame.GetThickness(), state);
  SetDialogField(object, prop::FrameStyle, frame.GetStyle(), state);
  SetDialogField(object, prop::FieldFrameContrast, frame.GetContrast(), state);
  const CStateStyleDlg& style = page.GetStateStyleDlg();
  SetDialogField(object, prop::StateStyle, style.GetStyle(), state);
  SetDialogField(object, prop::StyleContrast, style.GetContrast(), state);
  SetDialogField(object, prop::StyleDepth, style.GetDepth(), state);
}

const qvpanelcaps::PanelRef& CObjectAppearancePage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
