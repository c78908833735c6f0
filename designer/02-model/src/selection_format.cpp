// The font and colour commands of the selection: font face and size, bold,
// italics and underline, and "Apply Color". Each command changes the state
// every selected object shows and records one undo step for the whole
// selection.
#include <cstring>
#include <memory>

#include "qvmodel/designerasks.h"
#include "qvcore/stringtable.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/propertyids.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace {

// Object type numbers as GetClassID returns them; further down they also appear as bare numbers in
// lists, so 20 in a list is the same type as kTypePushButton.
constexpr int kTypeLegend = 11;
constexpr int kTypeSlider = 17;
constexpr int kTypePushButton = 20;

CDrawObj* AsObject(CObject* object) { return static_cast<CDrawObj*>(object); }

// Both conditions count: an object with the highlight set but no highlighted lists still works on
// its first group.
bool ShowsSecondGroup(CDrawObj* object) { return object->IsHighlighted() && object->HasHighlightedLists(); }

// The state the object shows (of the second group when it shows that).
CDrawObjPropState* ShownState(CDrawObj* object) {
  // The result follows the object's flags at the time of the call, so it has to be fetched again
  // after m_bHighlighted or m_bShowsActive changes.
  if (ShowsSecondGroup(object))
    return object->m_bShowsActive ? object->GetActiveThemePropState(-1) : object->GetInactiveThemePropState(-1);
  return object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
}

// The state whose font the font commands start from.
CDrawObjPropState* FontSourceState(CDrawObj* object) {
  // With panel codes 3 and 4 the font starts from the look being shown. With the others a legend
  // starts from its active state and every other type from its inactive one, whichever look is
  // shown.
  const int code = object->GetPanel().GetPanelCode();
  if (code == 3 || code == 4)
    return object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
  return object->GetClassID() == kTypeLegend ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
}

bool IsOneOf(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

// The undo action type of a colour target code: face, frame, text or
// indicator colour.
int ColorActionType(int code) {
  // Codes come in runs of face, frame and text, one run for each look of each group. Code 18, for
  // example, is the frame colour of the active look and gives 17. Codes outside the runs, such as
  // 24, 31 and 32, give 22.
  switch (code) {
    case 14:
    case 17:
    case 25:
    case 28: return 15;
    case 15:
    case 18:
    case 26:
    case 29: return 17;
    case 16:
    case 19:
    case 27:
    case 30: return 19;
    default: return 22;
  }
}

// The face colour that contrasts with a text or indicator colour.
COLORREF ContrastingFace(COLORREF color) { return color == 0xFFFFFF ? 0 : 0xFFFFFF; }

}  // namespace

// ---- Fonts -------------------------------------------------------------------------------

void CObjectSelection::ApplyFontChange(int undoType, int changeCode,
                                       const std::function<void(LOGFONTA&, bool)>& change) {
  // Without a primary object nothing happens. If the primary has no page, the fonts still change,
  // but no undo step is made and no view is updated.
  CDrawObj* primary = GetPrimary();
  if (!primary) return;
  CObjectPage* page = primary->GetPageItem();
  CDrawView* view = page ? page->GetView() : nullptr;
  std::unique_ptr<CObjectEditStep> step = page ? page->CreateEditStep(0) : nullptr;
  CModelHost* host = qv::model::HostOf(*primary);
  // Stays true until an object is really changed. Objects skipped below do not use it up, so the
  // toggles decide from the first object that takes the font.
  bool first = true;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CDrawObj* object = AsObject(GetNext(pos));
    if (!object->SupportsFontAttributes()) continue;
    CDrawObjPropState* source = FontSourceState(object);
    CDrawObjPropState* shown = ShownState(object);
    if (!source || !shown) continue;
    // The undo action is added while the object still has its old font, so this has to stay ahead
    // of SetFont.
    if (step) step->AddObjectAction(undoType, object);
    // The two refresh calls bracket the change: TRUE while the old font is still set, FALSE once
    // the new one is in place.
    if (host) host->RefreshObjectResources(object, TRUE);
    // A copy, so the change does not touch the source state. The shown state then receives the
    // whole font, including attributes in which the two states differed.
    LOGFONTA font = *source->GetFont();
    change(font, first);
    first = false;
    shown->SetFont(&font);
    object->OnPropertyChanged(changeCode);
    if (host) {
      host->RefreshObjectResources(object, FALSE);
      host->RefreshObjectProperties(object);
    }
  }
  if (page) page->AddEditStep(std::move(step));
  if (view) view->OnUpdate(ViewUpdate::kFonts, nullptr);
}

// Each object keeps its own height and width and takes everything else, weight and italics
// included, from the caller's font. That font is used as working storage, so on return it holds
// the size of the last object changed.
void CObjectSelection::SetFontFace(LOGFONTA& font) {
  ApplyFontChange(24, 24, [&font](LOGFONTA& own, bool) {
    font.lfHeight = own.lfHeight;
    font.lfWidth = own.lfWidth;
    own = font;
  });
}

void CObjectSelection::SetFontSize(int points) {
  CDrawObj* primary = GetPrimary();
  const int pixelsPerInch = qv::model::host::PixelsPerInchY(primary ? primary->GetDocument() : nullptr);
  // A negative lfHeight asks for character height instead of cell height. With 72 points to the
  // inch, 12 points at 96 pixels per inch give -16, and 10 points give 13.33, rounded to -13. The
  // primary's document sets the resolution for the whole selection.
  const int height = -MulDiv(points, pixelsPerInch, 72);
  ApplyFontChange(25, 24, [height](LOGFONTA& own, bool) { own.lfHeight = height; });
}

void CObjectSelection::ToggleBold() {
  LONG weight = 400;
  ApplyFontChange(26, 26, [&weight](LOGFONTA& own, bool first) {
    // The first changed object decides and the captured weight carries its answer to the others,
    // so a mixed selection ends up uniform. A weight of 400 or less turns to 700, while 600 counts
    // as bold and turns to 400.
    if (first) weight = own.lfWeight <= 400 ? 700 : 400;
    own.lfWeight = weight;
  });
}

void CObjectSelection::ToggleItalic() {
  BYTE italic = 0;
  ApplyFontChange(27, 27, [&italic](LOGFONTA& own, bool first) {
    // As with bold, the first changed object decides for all; any nonzero value counts as italic
    // and is cleared.
    if (first) italic = own.lfItalic ? 0 : 1;
    own.lfItalic = italic;
  });
}

void CObjectSelection::ToggleUnderline() {
  BYTE underline = 0;
  ApplyFontChange(28, 28, [&underline](LOGFONTA& own, bool first) {
    if (first) underline = own.lfUnderline ? 0 : 1;
    own.lfUnderline = underline;
  });
}

// ---- Colours -----------------------------------------------------------------------------

int CObjectSelection::ColorTargetCode(int index) {
  // The codes are not consecutive: index 6 gives 20 but index 7 gives 24. An index outside 0 to 15
  // gives -1, for which ApplyColor has no case.
  static const int kCodes[16] = {14, 15, 16, 17, 18, 19, 20, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  return index >= 0 && index < 16 ? kCodes[index] : -1;
}

void CObjectSelection::ApplyColor(int code, COLORREF color, WORD flags) {
  CDrawObj* primary = GetPrimary();
  if (!primary) return;
  CObjectPage* page = primary->GetPageItem();
  CDrawView* view = page ? page->GetView() : nullptr;
  // The step is named by the colour it sets (its first action may be the
  // state shown, which the colour needs).
  std::unique_ptr<CObjectEditStep> step = page ? page->CreateEditStep(ColorActionType(code)) : nullptr;
  // Taken from the primary and used for the type rules of every object in the loop, whereas
  // contrastPanel below asks each object's own panel.
  const int panelCode = primary->GetPanel().GetPanelCode();
  auto action = [&](int type, CDrawObj* object) {
    if (step) step->AddObjectAction(type, object);
  };
  // Brings the object to show the state of that group and look.
  auto show = [&](CDrawObj* object, bool secondGroup, bool active) {
    const bool showsSecond = ShowsSecondGroup(object);
    // An object already showing the wanted state gets no action, so its undo holds only the colour
    // change.
    if (showsSecond == secondGroup && (object->m_bShowsActive != 0) == active) return;
    // Action 6 is added before the two flags change, and before the colour action that follows
    // later.
    action(6, object);
    object->m_bHighlighted = secondGroup ? 1 : 0;
    object->m_bShowsActive = active ? 1 : 0;
  };
  for (POSITION pos = GetHeadPosition(); pos;) {
    CDrawObj* object = AsObject(GetNext(pos));
    const int type = object->GetClassID();
    const bool second = ShowsSecondGroup(object);
    // These two belong to the group shown on entry. A call to show may move the object to the
    // other group, which is why the state to colour is looked up again after the switch.
    CDrawObjPropState* inactive = second ? object->GetInactiveThemePropState(-1) : object->GetInactivePropState(-1);
    CDrawObjPropState* active = second ? object->GetActiveThemePropState(-1) : object->GetActivePropState(-1);

    // A transparent face and a transparent graphic do not go together.
    if ((flags & 2) && inactive && inactive->GetStyle() != 1 && type == kTypePushButton) {
      auto transparentGraphic = [](CDrawObjPropState* s) {
        return s && s->IsTransparent() && !s->GetImageName().IsEmpty();
      };
      if (transparentGraphic(inactive) || transparentGraphic(active)) {
        // Cancel skips this object alone, before any action is recorded for it, and the loop goes
        // on with the next.
        if (qv::model::AskDesigner(*object, qv::LoadStringOrEmpty(51518), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
          continue;
        if (active) active->SetTransparent(FALSE);
      }
    }

    switch (code) {
      case 14:
      case 15:
        // Codes 14 and 15 address the inactive look of the first group. Types not listed are not
        // switched and take the colour in the state they show.
        if (IsOneOf(type, {20, 78, 11, 86, 17}) && (object->m_bShowsActive || second)) show(object, false, false);
        break;
      case 16:
        if (IsOneOf(type, {20, 78}) || (type == kTypeLegend && (panelCode == 3 || panelCode == 4))) {
          if (object->m_bShowsActive || second) show(object, false, false);
        } else if ((type == kTypeLegend || type == 86) && (panelCode == 1 || panelCode == 2)) {
          // Legends and type 86 are left out entirely with panel codes 1 and 2, while a legend
          // with code 3 or 4 is treated like a push button.
          continue;
        }
        break;
      case 17:
      case 18:
      case 19:
        // Unlike codes 14 to 16, unlisted types are skipped here instead of being coloured in
        // whatever state they show. Types 23 and 24 qualify only with panel code 3 or 4.
        if (!(IsOneOf(type, {20, 78, 11, 86}) || (IsOneOf(type, {23, 24}) && (panelCode == 3 || panelCode == 4))))
          continue;
        show(object, false, true);
        break;
      case 25:
      case 26:
      case 27:
        if (IsOneOf(type, {kTypePushButton, kTypeSlider})) show(object, true, false);
        break;
      case 28:
      case 29:
      case 30:
        if (IsOneOf(type, {kTypePushButton, kTypeSlider})) show(object, true, true);
        break;
      case 31:
      case 32:
        if (type != kTypeSlider) continue;
        // Code 31 selects the inactive look of the second group and code 32 the active one.
        show(object, true, code == 32);
        break;
      default: break;
    }

    CDrawObjPropState* state = ShownState(object);
    if (!state) continue;
    const bool contrastPanel =
        object->GetPanel().GetCompilerType() == 13 && object->IsPropSupported(pnl::kPropFaceColour, 5) == 1;
    switch (code) {
      case 14:
      case 17:
      case 25:
      case 28:
        if (!object->SupportsFaceColor()) break;
        action(15, object);
        state->SetFaceColor(color);
        state->SetFaceColorFlag(flags);
        object->OnPropertyChanged(15);
        break;
      case 15:
      case 18:
      case 26:
      case 29:
        if (!object->SupportsFrameColor()) break;
        action(17, object);
        state->SetFrameColor(color);
        state->SetFrameColorFlag(flags);
        object->OnPropertyChanged(17);
        break;
      case 16:
      case 19:
      case 27:
      case 30: {
        if (!object->SupportsTextColor() || !object->HasText()) break;
        action(19, object);
        state->SetTextColor(color);
        state->SetTextColorFlag(flags);
        // A type that has no face colour of its own can still get a contrasting face, but only for
        // codes 16 and 27 and the types listed.
        const bool contrasting =
            object->SupportsFaceColor() || ((code == 16 || code == 27) && IsOneOf(type, {12, 13, 14, 16, 27}));
        if (contrastPanel && contrasting) {
          // The face changes along with the text, so it needs its own undo action. Black text, for
          // instance, gets a white face. The face colour flag is left as it is.
          action(15, object);
          state->SetFaceColor(ContrastingFace(color));
        }
        object->OnPropertyChanged(19);
        break;
      }
      case 24:
        if (!IsOneOf(type, {kTypeSlider, 18, 7, 92, 6, 80})) break;
        action(22, object);
        state->SetIndicatorColor(color);
        state->SetIndicatorColorFlag(flags);
        if (contrastPanel && object->SupportsFaceColor()) {
          action(15, object);
          state->SetFaceColor(ContrastingFace(color));
        }
        object->OnPropertyChanged(22);
        break;
      case 31:
      case 32:
        // No type check is needed, since the first switch lets only sliders through for these two
        // codes.
        action(22, object);
        state->SetIndicatorColor(color);
        state->SetIndicatorColorFlag(flags);
        object->OnPropertyChanged(22);
        break;
      default: break;
    }
  }
  if (page) page->AddEditStep(std::move(step));
  if (view) view->OnUpdate(ViewUpdate::kFonts, nullptr);
}
