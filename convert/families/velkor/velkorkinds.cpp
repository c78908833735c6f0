// The control kinds of the runtime family: their own fields and state
// records around the common record.

#include <algorithm>
#include <cstring>

#include "bytes.h"
#include "qvcore/nocase.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

using qv::velkor::ByteWriter;

namespace {

// A null string counts as length 0, so the size estimates can add optional names and paths without
// testing them first.
int Len(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// Gives null when the page or its project is missing; the target tests that take this result are
// handed that null as it is.
const char* TargetOf(CPanelPageConversion* page) {
  return page && page->GetProject() ? page->GetProject()->GetTarget() : nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The colour depth that an image resource reports: that of its file.
int DepthOf(CImageResource*) { return 24; }

// Builds the compiled name of an image from its source name and the settings that shape the
// picture. The caller owns the returned string and releases it with
// CProjectConversion::FreeString. Callers give the same string to PrepareGraphic and
// PrepareImageData, so that the record and the converted image carry one name. The depth of 24
// matches what DepthOf reports.
char* GenerateName(CControlConversion* c, const char* image, int transparent, int dither, unsigned long ditherStyle,
                   RECT rect, unsigned long background, unsigned long foreground, unsigned long transparentColor) {
  // A missing page, a missing project and a project of another type all end as null here, because
  // dynamic_cast of null yields null. In those cases the source name is copied unchanged, so the
  // caller still gets a string to release.
  auto* project = dynamic_cast<CRuntimeProjectConversion*>(c->GetPage() ? c->GetPage()->GetProject() : nullptr);
  if (!project) return CProjectConversion::CopyString(nullptr, image);
  return project->GenerateIamgeName(image, 24, transparent, dither, ditherStyle, rect, background, foreground,
                                    transparentColor, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Navigation members of buttons and sliders

void CVelkorNavigableControl::IntialForwardList(int top, int left, int bottom, int right) {
  // The side order top, left, bottom, right fixes the meaning of the index into m_side;
  // NavigationNamesLength lists the navigation types in the same order. Counts below zero become
  // 0, so a call with 2, 0, -1, 1 leaves 2, 0, 0 and 1 entries. Entries from an earlier call are
  // replaced by zeros.
  const int counts[4] = {top, left, bottom, right};
  for (int s = 0; s < 4; ++s) {
    NavigationSide& side = m_side[s];
    side.forwardCount = counts[s] > 0 ? counts[s] : 0;
    side.forward.assign(static_cast<std::size_t>(side.forwardCount), 0);
    side.subref.assign(static_cast<std::size_t>(side.forwardCount), 0);
  }
}

// Sizes the exit lists alone and leaves forwardCount as it is. A side whose exit list stays empty
// puts no limit on the forward entries in WrittenCount, whereas a shorter non-empty list does.
void CVelkorNavigableControl::IntialExitList(int top, int left, int bottom, int right) {
  const int counts[4] = {top, left, bottom, right};
  for (int s = 0; s < 4; ++s) m_side[s].exit.assign(static_cast<std::size_t>(counts[s] > 0 ? counts[s] : 0), 0);
}

// Number of navigation entries that a side can really supply: the smallest of its declared count,
// its forward list and, if there is one, its exit list. With 3 forward entries and 2 exits the
// result is 2; with no exits it is 3. A loop up to this number stays inside both lists.
int CVelkorNavigableControl::WrittenCount(int side) const {
  const NavigationSide& at = m_side[side];
  std::size_t held = at.forward.size();
  if (!at.exit.empty()) held = std::min(held, at.exit.size());
  return at.forwardCount <= 0 ? 0 : static_cast<int>(std::min(static_cast<std::size_t>(at.forwardCount), held));
}

// IntialForwardList must have sized the side first, since an index outside the list is ignored
// without a message. The side itself must be 0 to 3. Object and subref are stored under the same
// index in two parallel lists.
void CVelkorNavigableControl::SetForward(int side, int object, int subref, int index) {
  NavigationSide& at = m_side[side];
  if (index < 0 || static_cast<std::size_t>(index) >= at.forward.size()) return;
  at.forward[index] = object;
  at.subref[index] = subref;
}

// Needs IntialExitList beforehand; an index beyond the list it made is dropped silently, as in
// SetForward.
void CVelkorNavigableControl::SetExit(int side, int value, int index) {
  NavigationSide& at = m_side[side];
  if (index < 0 || static_cast<std::size_t>(index) >= at.exit.size()) return;
  at.exit[index] = value;
}

// ---------------------------------------------------------------------------
// Button

CVelkorButtonConversion::CVelkorButtonConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                 int activeStateCount)
    : CVelkorNavigableControl(page, inactiveStateCount, activeStateCount) {
  // The vectors get the same sizes as the counts handed to the base class. That match is an
  // invariant: the write loops run up to the counts and index the vectors directly.
  if (inactiveStateCount > 0) m_inactive.resize(static_cast<std::size_t>(inactiveStateCount));
  if (activeStateCount > 0) m_active.resize(static_cast<std::size_t>(activeStateCount));
}

// The calls are qualified because the button's own CopyControl hides the ones of the base classes.
// The common layers go first, the button's own fields last.
CVelkorButtonConversion& CVelkorButtonConversion::operator=(const CVelkorButtonConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

// Copies as many states as both sides have: with 2 states here and 4 in the source, states 0 and 1
// are taken over. No vector is resized. The target also moves to the source's page.
void CVelkorButtonConversion::CopyControl(const CVelkorButtonConversion& other) {
  m_page = other.m_page;
  for (int i = 0; i < m_inactiveStateCount && i < other.m_inactiveStateCount; ++i) m_inactive[i] = other.m_inactive[i];
  for (int i = 0; i < m_activeStateCount && i < other.m_activeStateCount; ++i) m_active[i] = other.m_active[i];
  SetPageJumpName(other.m_pageJump.Get());
}

// The new object is built with this button's counts, so CopyControl finds room for each state. The
// caller owns the result.
CControlConversion* CVelkorButtonConversion::CreateCopy() {
  auto* copy = new CVelkorButtonConversion(GetPanelPage(), m_inactiveStateCount, m_activeStateCount);
  *copy = *this;
  return copy;
}

int CVelkorButtonConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// The result of PrepareControl is not passed on, so 1 comes back whether or not a record was
// written. The button's PrepareControl does not read its argument.
int CVelkorButtonConversion::Export() {
  PrepareControl(1);
  return 1;
}

CPanelButtonState* CVelkorButtonConversion::GetInactiveState(int i) {
  return StateAt(m_inactive, i, m_inactiveStateCount);
}
CPanelButtonState* CVelkorButtonConversion::GetActiveState(int i) { return StateAt(m_active, i, m_activeStateCount); }
// Highlighted and selected states come from CreateNavigaionState; until it has run, these two
// getters have no states made by this class to hand out.
CPanelButtonState* CVelkorButtonConversion::GetHighlightedState(int i) {
  return StateAt(m_highlighted, i, m_highlightedStateCount);
}
CPanelButtonState* CVelkorButtonConversion::GetSelectedState(int i) {
  return StateAt(m_selected, i, m_selectedStateCount);
}

// Replaces both vectors with fresh default states, which ends the life of states fetched earlier
// through the getters. The counts are set together with the vectors and clamped the same way, so
// -1 gives an empty vector and a count of 0.
void CVelkorButtonConversion::CreateNavigaionState(int highlightedCount, int selectedCount) {
  m_highlighted = std::vector<CPanelButtonState>(highlightedCount > 0 ? static_cast<std::size_t>(highlightedCount) : 0);
  m_selected = std::vector<CPanelButtonState>(selectedCount > 0 ? static_cast<std::size_t>(selectedCount) : 0);
  SetHighlightedStateCount(highlightedCount > 0 ? highlightedCount : 0);
  SetSelectedStateCount(selectedCount > 0 ? selectedCount : 0);
}

// Space needed by the variable part of the navigation data. A page-flip name counts when its side
// has a non-zero navigation type and the name is not the none name; in addition, 6 bytes are taken
// for each entry that WrittenCount allows. One active side with a 5-character name and 3 entries
// gives 5 + 18 = 23.
int CVelkorNavigableControl::NavigationNamesLength() const {
  int n = 0;
  const int types[4] = {GetNavTypeTop(), GetNavTypeLeft(), GetNavTypeBottom(), GetNavTypeRight()};
  for (int s = 0; s < 4; ++s)
    if (types[s] != 0 && !IsNoneName(m_side[s].pageFlip.Get())) n += Len(m_side[s].pageFlip.Get());
  for (int s = 0; s < 4; ++s) n += 6 * WrittenCount(s);
  return n;
}

// Estimates the bytes of one button state; it has to keep pace with WriteControlState. Without
// text, image or dynamic path the sum is 107 + 59 + 21 = 187. A 10-character image name replaces
// the 21 by 95 + 10 + 64 = 169, which makes 335. The image test here asks only for a name, while
// the writer also wants a resource and a non-empty name, so the estimate errs upwards.
int CVelkorButtonConversion::GetStateSize(CControlState* state) {
  auto* s = static_cast<CPanelButtonState*>(state);
  int n = 107;
  if ((s->GetText() && *s->GetText()) || s->IsIndirectText())
    n += TextSizeForBound(s) + FontSizeForBound(s);
  else
    n += 59;
  // The compiled image name is generated from the source name.
  n += s->GetImageName() ? 95 + Len(s->GetImageName()) + 64 : 21;
  n += Len(s->GetDynamicGraphicPath());
  return n;
}

// Writes one state as a length-prefixed block: head, appearance, graphic, text. The image is
// converted in between, because the graphic block needs the transparent colour that the conversion
// returns.
void CVelkorButtonConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelButtonState*>(state);
  // Reserves the 32-bit length slot that CloseLength at the end refers to; all bytes of the state
  // must be written between the two calls.
  const std::size_t start = w.Reserve32();
  const bool present = s->GetImageRes() && s->GetImageName() && *s->GetImageName();
  // An opaque image that covers the button exactly hides face and frame.
  if (present && !s->GetGraphicSerialJoin() && !s->GetDynamicGraphicPath() && !s->IsTransparentColorFlag() &&
      SameRect(s->GetImagePosition(), GetPosition()) && std::strrchr(s->GetImageName(), '.') &&
      !qv::velkor::HasExtension4(s->GetImageName(), ".png") &&
      !qv::velkor::IsPcRuntimeTarget(TargetOf(GetPanelPage()))) {
    // These two settings have to change before the head and appearance are written from the same
    // state, and they remain changed in the state afterwards. On a target other than the PC
    // runtime, a button at 0,0 to 100,50 with an opaque logo.bmp in exactly that rectangle gets
    // flag 2 and frame 0. With logo.png, a serial join or a dynamic path it keeps its own values.
    s->SetFaceColorFlag(2);
    s->SetFrame(0);
  }
  PrepareStateHead(s, w);
  PrepareAppear(s, w);
  char* name = nullptr;
  // Without an image the state's own colour goes into the graphic block; with one, the value
  // returned by PrepareImageData takes its place.
  unsigned long transparent = s->GetTransparentColor();
  if (present) {
    // The name is made from the settings as they stand before conversion, including the original
    // transparent colour.
    name = GenerateName(this, s->GetImageName(), s->IsTransparentColorFlag(), s->IsDither(),
                        static_cast<unsigned long>(s->GetDitherStyle()), s->GetImagePosition(), s->GetColorBackground(),
                        s->GetColorForeground(), s->GetTransparentColor());
    transparent = PrepareImageData(s->GetImageRes(), name, GetPanelPage(), s->IsTransparentColorFlag(), s->IsDither(),
                                   static_cast<unsigned long>(s->GetDitherStyle()), 0, s->IsImageCompressed(),
                                   s->GetTransparentColor(), s->GetImagePosition(), s->GetColorBackground(),
                                   s->GetColorForeground());
  }
  // This call is made for states without an image too, with a null name and depth 0, so the
  // graphic block keeps its place between appearance and text.
  PrepareGraphic(w, present, name, s->GetFaceColor(), s->IsTransparentColorFlag(), transparent, s->GetColorBackground(),
                 static_cast<unsigned long>(s->GetDitherStyle()), s->GetImagePosition(), s->IsDither(), GetPanelPage(),
                 present ? DepthOf(s->GetImageRes()) : 0, s->GetGraphicSerialJoin(), s->GetGraphicAnalogJoin(),
                 s->GetDynamicGraphicPath(), s->GetRefreshRate(), s->IsMaintainRatio(), 0);
  // The name must live until the graphic block has been written, so its release comes after
  // PrepareGraphic.
  CProjectConversion::FreeString(name);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

// A position that fails the test returns 1 with no record written, so a result of 1 does not prove
// that a record exists.
int CVelkorButtonConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    // The none name is a placeholder for having no jump and is written as an absent text, not as
    // its literal characters.
    w.Text(IsNoneName(m_pageJump.Get()) ? nullptr : m_pageJump.Get(), "The page-jump name");
    // The count goes ahead of the states because each state block carries just its own length; a
    // reader needs the number to know where the list ends.
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_inactive[i], w);
    w.Count(m_activeStateCount, "active states");
    for (int i = 0; i < m_activeStateCount; ++i) WriteControlState(&m_active[i], w);
    w.U8(static_cast<unsigned>(m_suppressKeyClick));
    // Navigation data is optional and stands at the very end of the record, so the fields before
    // it keep their order whether navigation is on or off.
    if (IsNavigationOn()) PrepareNavigation(w, GetHighlightedStateCount(), GetSelectedStateCount());
  });
}

// ---------------------------------------------------------------------------
// Analog gauge and slider

RECT CVelkorAnalogGaugeConversion::GetLineImagePostion(int orientation, int thickness, RECT r) {
  // Narrows a rectangle to a centred strip of the given thickness and leaves the other direction
  // alone. The result can reach beyond the input: a thickness of 10 in a width of 4 starts 3 units
  // to the left of it.
  RECT out = r;
  // A non-zero orientation centres across the width. From left 10 and right 50 with thickness 6,
  // left becomes 10 + 34 / 2 = 27 and right 33. If the spare space is odd, the division drops the
  // half and the extra unit falls on the right.
  if (orientation != 0) {
    out.left = r.left + (r.right - r.left - thickness) / 2;
    out.right = out.left + thickness;
  } else {
    // Orientation 0 centres across the height: top 0, bottom 20 and thickness 4 give 8 to 12.
    out.top = r.top + (r.bottom - r.top - thickness) / 2;
    out.bottom = out.top + thickness;
  }
  return out;
}

namespace {

// One image of a gauge or slider state: converted and described by a
// graphic block.
template <class TState>
void WriteGaugeImage(CVelkorControlConversion* c, TState* s, bool indicator, ByteWriter& w) {
  // The flag picks one of two parallel sets of getters, so face and indicator pass through the
  // same conversion and differ only in where the values come from.
  CImageResource* res = indicator ? s->GetIndicatorImageRes() : s->GetFaceImageRes();
  const char* file = indicator ? s->GetIndicatorImageName() : s->GetFaceImageName();
  const bool present = res && file && *file;
  // A line with style 0 draws its image in the centred strip. The state's rectangle must be
  // replaced before pos is read below, since pos feeds the name, the conversion and the graphic
  // block. Writing the state again does no further change: a strip that already has the right
  // thickness is centred onto itself.
  if (indicator && present && s->GetBarOrLine() && s->GetLineStyle() == 0)
    s->SetIndicatorImagePosition(CVelkorAnalogGaugeConversion::GetLineImagePostion(
        s->GetLineOrientation(), s->GetLineThickness(), s->GetIndicatorImagePosition()));
  const int transparentFlag = indicator ? s->IsIndicatorTransparentColorFlag() : s->IsFaceTransparentColorFlag();
  const int dither = indicator ? s->IsIndicatorDither() : s->IsFaceDither();
  const unsigned long ditherStyle = indicator ? s->GetIndicatorDitherStyle() : s->GetFaceDitherStyle();
  const RECT pos = indicator ? s->GetIndicatorImagePosition() : s->GetFaceImagePosition();
  const unsigned long background = indicator ? s->GetIndicatorColorBackground() : s->GetFaceColorBackground();
  const unsigned long foreground = indicator ? s->GetIndicatorColorForeground() : s->GetFaceColorForeground();
  unsigned long transparent = indicator ? s->GetIndicatorTransparentColor() : s->GetFaceTransparentColor();
  const int compressed = indicator ? s->IsIndicatorImageCompressed() : s->IsFaceImageCompressed();
  char* name = nullptr;
  if (present) {
    // As with the button, the name is derived from the original transparent colour, and only then
    // is that variable overwritten with the conversion's result.
    name = GenerateName(c, file, transparentFlag, dither, ditherStyle, pos, background, foreground, transparent);
    transparent =
        CVelkorControlConversion::PrepareImageData(res, name, c->GetPanelPage(), transparentFlag, dither, ditherStyle,
                                                   0, compressed, transparent, pos, background, foreground);
  }
  // Gauge images have no joins, dynamic path, refresh rate or ratio setting, hence the zeros and
  // the null at the end. The state's face colour is passed for the indicator image as well.
  CVelkorControlConversion::PrepareGraphic(w, present, name, s->GetFaceColor(), transparentFlag, transparent,
                                           background, ditherStyle, pos, dither, c->GetPanelPage(),
                                           present ? DepthOf(res) : 0, 0, 0, nullptr, 0, 0, 0);
  CProjectConversion::FreeString(name);
}

template <class TState>
void WriteIndicatorState(CVelkorControlConversion* c, TState* s, ByteWriter& w) {
  // Common layout for gauge and slider states. The template works for both because it relies only
  // on getters that the two state types share by name, so a new field here needs a getter in both.
  const std::size_t start = w.Reserve32();
  c->PrepareStateHead(s, w);
  unsigned long indicator = s->GetIndicatorColor();
  // Some targets expect colours in another form; the conversion is done on a local copy, so the
  // state keeps its colour for another target.
  if (qv::velkor::HasOddColoursTarget(TargetOf(c->GetPanelPage()))) indicator = qv::velkor::OddColour(indicator);
  w.U32(static_cast<std::uint32_t>(indicator));
  w.U8(static_cast<unsigned>(s->GetBarFillDirection()));
  w.U8(static_cast<unsigned>(s->GetLineStyle()));
  w.U8(static_cast<unsigned>(s->GetBarOrLine()));
  w.U8(static_cast<unsigned>(s->GetLineOrientation()));
  w.S32(s->GetLineThickness());
  c->PrepareAppear(s, w);
  c->PrepareText(s, w, 0);
  // Two graphic blocks follow each other and are told apart by their order alone: face first,
  // indicator second.
  WriteGaugeImage(c, s, false, w);
  WriteGaugeImage(c, s, true, w);
  w.U16(s->GetIndicatorColorFlag());
  w.CloseLength(start);
}

template <class TState>
int IndicatorStateBound(CVelkorControlConversion* c, TState* s, int textPart, int fontPart) {
  // Size estimate that matches WriteIndicatorState. The calling member works out the text and font
  // parts and passes them in; they count only if there is text. With neither text nor images the
  // sum is 131 + 59 + 21 + 21 = 232. A face image with an 8-character name turns one 21 into 167
  // and the sum into 378.
  int n = 131;
  if ((s->GetText() && *s->GetText()) || s->IsIndirectText())
    n += textPart + fontPart;
  else
    n += 59;
  n += (s->GetFaceImageRes() && s->GetFaceImageName()) ? 95 + Len(s->GetFaceImageName()) + 64 : 21;
  n += (s->GetIndicatorImageRes() && s->GetIndicatorImageName()) ? 95 + Len(s->GetIndicatorImageName()) + 64 : 21;
  (void)c;
  return n;
}

}  // namespace

CVelkorAnalogGaugeConversion::CVelkorAnalogGaugeConversion(CPanelPageConversion* page, int inactiveStateCount)
    : CVelkorControlConversion(page, inactiveStateCount, 0) {
  if (inactiveStateCount > 0) m_inactive.resize(static_cast<std::size_t>(inactiveStateCount));
}

CVelkorAnalogGaugeConversion& CVelkorAnalogGaugeConversion::operator=(const CVelkorAnalogGaugeConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

// Works on the smaller of the two state counts, like the button's version, and takes over the
// page.
void CVelkorAnalogGaugeConversion::CopyControl(const CVelkorAnalogGaugeConversion& other) {
  m_page = other.m_page;
  for (int i = 0; i < m_inactiveStateCount && i < other.m_inactiveStateCount; ++i) m_inactive[i] = other.m_inactive[i];
}

CControlConversion* CVelkorAnalogGaugeConversion::CreateCopy() {
  auto* copy = new CVelkorAnalogGaugeConversion(GetPanelPage(), m_inactiveStateCount);
  *copy = *this;
  return copy;
}

// Returns 1 whatever Export reports, unlike the slider, which hands the result on.
int CVelkorAnalogGaugeConversion::Convert() {
  SetControlType(GetControlType());
  Export();
  return 1;
}

// ProcessingBarOfPage runs after the record step in any case, also when an invalid position kept
// the record from being written.
int CVelkorAnalogGaugeConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

CPanelAnalogGaugeState* CVelkorAnalogGaugeConversion::GetInactiveState(int i) {
  return StateAt(m_inactive, i, m_inactiveStateCount);
}

int CVelkorAnalogGaugeConversion::GetStateSize(CControlState* state) {
  auto* s = static_cast<CPanelAnalogGaugeState*>(state);
  return IndicatorStateBound(this, s, TextSizeForBound(s), FontSizeForBound(s));
}

void CVelkorAnalogGaugeConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  WriteIndicatorState(this, static_cast<CPanelAnalogGaugeState*>(state), w);
}

int CVelkorAnalogGaugeConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    // A second analog join of 0 means that none is set, and the number after the main join is
    // used: join 12 writes 13.
    w.S32(GetSecondAnalogJoin() ? GetSecondAnalogJoin() : GetJoin() + 1);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_inactive[i], w);
    unsigned maximum, minimum;
    // The function fills both variables through references, maximum first. The record keeps that
    // order, behind the states.
    qv::velkor::ReservedAnalogRange(GetJoin(), maximum, minimum);
    w.U16(maximum);
    w.U16(minimum);
  });
}

// Sliders derive from the navigable base, unlike gauges, and so can have highlighted and selected
// states next to the inactive ones. The active count is fixed at 0.
CVelkorSliderConversion::CVelkorSliderConversion(CPanelPageConversion* page, int inactiveStateCount)
    : CVelkorNavigableControl(page, inactiveStateCount, 0) {
  if (inactiveStateCount > 0) m_inactive.resize(static_cast<std::size_t>(inactiveStateCount));
}

CVelkorSliderConversion& CVelkorSliderConversion::operator=(const CVelkorSliderConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

void CVelkorSliderConversion::CopyControl(const CVelkorSliderConversion& other) {
  m_page = other.m_page;
  for (int i = 0; i < m_inactiveStateCount && i < other.m_inactiveStateCount; ++i) m_inactive[i] = other.m_inactive[i];
}

// Construction with the same state count comes first, so that the assignment has a slot for each
// inactive state. The caller owns the copy.
CControlConversion* CVelkorSliderConversion::CreateCopy() {
  auto* copy = new CVelkorSliderConversion(GetPanelPage(), m_inactiveStateCount);
  *copy = *this;
  return copy;
}

int CVelkorSliderConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

int CVelkorSliderConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

CPanelSliderState* CVelkorSliderConversion::GetInactiveState(int i) {
  return StateAt(m_inactive, i, m_inactiveStateCount);
}
CPanelSliderState* CVelkorSliderConversion::GetHighlightedState(int i) {
  return StateAt(m_highlighted, i, m_highlightedStateCount);
}
CPanelSliderState* CVelkorSliderConversion::GetSelectedState(int i) {
  return StateAt(m_selected, i, m_selectedStateCount);
}

// Same contract as for the button: old states are destroyed, negative counts become 0, and vectors
// and counts change together.
void CVelkorSliderConversion::CreateNavigaionState(int highlightedCount, int selectedCount) {
  m_highlighted = std::vector<CPanelSliderState>(highlightedCount > 0 ? static_cast<std::size_t>(highlightedCount) : 0);
  m_selected = std::vector<CPanelSliderState>(selectedCount > 0 ? static_cast<std::size_t>(selectedCount) : 0);
  SetHighlightedStateCount(highlightedCount > 0 ? highlightedCount : 0);
  SetSelectedStateCount(selectedCount > 0 ? selectedCount : 0);
}

int CVelkorSliderConversion::GetStateSize(CControlState* state) {
  auto* s = static_cast<CPanelSliderState*>(state);
  return IndicatorStateBound(this, s, TextSizeForBound(s), FontSizeForBound(s));
}

void CVelkorSliderConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  WriteIndicatorState(this, static_cast<CPanelSliderState*>(state), w);
}

// Starts like the gauge record, then departs from it: the digital join and the spring flag stand
// before the states, and the signed-touch byte between the states and the analog range.
int CVelkorSliderConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.S32(GetSecondAnalogJoin() ? GetSecondAnalogJoin() : GetJoin() + 1);
    w.S32(m_digitalJoin);
    w.U8(static_cast<unsigned>(m_springReturned));
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_inactive[i], w);
    w.U8(static_cast<unsigned>(IsSignedTouch()));
    unsigned maximum, minimum;
    qv::velkor::ReservedAnalogRange(GetJoin(), maximum, minimum);
    w.U16(maximum);
    w.U16(minimum);
    if (IsNavigationOn()) {
      // The slew rate is written only together with the navigation data, so a slider without
      // navigation has neither in its record.
      w.U16(static_cast<unsigned>(m_slewRate));
      PrepareNavigation(w, GetHighlightedStateCount(), GetSelectedStateCount());
    }
  });
}

// ---------------------------------------------------------------------------
// Animation

CVelkorAnimationConversion::CVelkorAnimationConversion(CPanelPageConversion* page, int stateCount)
    : CVelkorControlConversion(page, 0, stateCount) {
  // Animation states are counted as active states, with the inactive count at 0; loops over
  // m_states therefore run to m_activeStateCount.
  if (stateCount > 0) m_states.resize(static_cast<std::size_t>(stateCount));
}

CVelkorAnimationConversion& CVelkorAnimationConversion::operator=(const CVelkorAnimationConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CVelkorControlConversion::CopyControl(other);
  return *this;
}

CControlConversion* CVelkorAnimationConversion::CreateCopy() {
  auto* copy = new CVelkorAnimationConversion(GetPanelPage(), m_activeStateCount);
  *copy = *this;
  return copy;
}

int CVelkorAnimationConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

int CVelkorAnimationConversion::Export() { return PrepareControl(1); }

CPanelAnimationState* CVelkorAnimationConversion::GetActiveState(int i) {
  return StateAt(m_states, i, m_activeStateCount);
}

// Estimates 18 bytes, 55 for each bitmap, and for each named bitmap 104 more plus the file name
// without its folder. Two bitmaps, one with the name C:\img\a.bmp and one unnamed, give 18 + 110 +
// 104 + 5 = 237.
int CVelkorAnimationConversion::GetStateSize(CControlState* state) {
  auto* s = static_cast<CPanelAnimationState*>(state);
  int n = 18 + 55 * static_cast<int>(s->GetNumberOfBitmaps());
  for (unsigned long i = 0; i < s->GetNumberOfBitmaps(); ++i) {
    const char* name = s->GetFileName(i);
    if (!name) continue;
    // Only a backslash counts as a folder separator; a name without one is measured whole.
    const char* slash = std::strrchr(name, '\\');
    n += 40 + 64 + Len(slash ? slash + 1 : name);
  }
  return n;
}

void CVelkorAnimationConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelAnimationState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  // Only frames with an image are written, and the count says so: the
  // reader expects as many graphic blocks as the count gives.
  CImageResource** res = s->GetBitmapResArray();
  // Counting stops at the first gap. With images in slots 0, 1 and 3, the count is 2 and slot 3 is
  // not written, which keeps the frames a solid run from 0 that the loop below can index without
  // further tests.
  unsigned long frames = 0;
  while (frames < s->GetNumberOfBitmaps() && res && res[frames] && s->GetFileName(frames)) ++frames;
  w.Count(static_cast<long>(frames), "animation frames");
  // Frames have no rectangle of their own here: each one is named, described and converted for the
  // control's full rectangle.
  const RECT pos = GetPosition();
  for (unsigned long i = 0; i < frames; ++i) {
    char* name = GenerateName(this, s->GetFileName(i), 0, s->IsDither(), s->GetDitherStyle(), pos, 0, 0, 0);
    // The graphic block can be written ahead of the conversion because it takes a fixed 0 as
    // transparent colour. In the button and image writers the conversion must run first, as its
    // returned colour goes into the block.
    PrepareGraphic(w, 1, name, 0, 0, 0, 0, s->GetDitherStyle(), pos, s->IsDither(), GetPanelPage(), DepthOf(res[i]), 0,
                   0, nullptr, 0, 0, 0);
    PrepareImageData(res[i], name, GetPanelPage(), 0, s->IsDither(), s->GetDitherStyle(), 0, s->IsImageCompressed(),
                     0xFFFFFFFF, pos, 0, 0);
    CProjectConversion::FreeString(name);
  }
  w.CloseLength(start);
}

int CVelkorAnimationConversion::PrepareControl(int) {
  // Looks at the first state only, and the empty test must stand before the access to m_states[0].
  // This check precedes the position test, so the missing bitmaps are reported even for a control
  // with an invalid position.
  if (m_activeStateCount <= 0 || m_states.empty() || m_states[0].GetNumberOfBitmaps() == 0) {
    SendErrorMassage(0, "No bitmaps. Did not compile.");
    return 1;
  }
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.U8(static_cast<unsigned>(m_localMode));
    w.U8(static_cast<unsigned>(m_playOnce));
    w.U32(static_cast<std::uint32_t>(m_frameRate));
    w.Count(m_activeStateCount, "animation states");
    for (int i = 0; i < m_activeStateCount; ++i) WriteControlState(&m_states[i], w);
  });
}

// ---------------------------------------------------------------------------
// Border, clock, text, time, digital and hex gauges, percent

int CVelkorBorderConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

// The text part is added only for a state with non-empty or indirect text; an empty border state
// comes to 113.
int CVelkorBorderConversion::GetStateSize(CControlState* s) {
  const bool text = (s->GetText() && *s->GetText()) || s->IsIndirectText();
  return 113 + (text ? TextSizeForBound(s) + FontSizeForBound(s) : 0);
}

void CVelkorBorderConversion::WriteControlState(CControlState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  PrepareAppear(s, w);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

// The font is counted in all cases, and no text size is added, since a clock state has no text of
// its own in the estimate.
int CVelkorClockConversion::GetStateSize(CControlState* s) { return 122 + FontSizeForBound(s); }

void CVelkorClockConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelClockState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  w.U8(static_cast<unsigned>(s->Is24HourFormat()));
  w.U8(static_cast<unsigned>(s->IsFlashingColon()));
  w.U8(static_cast<unsigned>(s->IsShowSeconds()));
  // Offsets can be negative, so they are cut to their low byte: -5 is stored as 251. A reader has
  // to take the byte as signed to get -5 back.
  w.U8(static_cast<unsigned>(s->GetHourOffset()) & 0xFF);
  w.U8(static_cast<unsigned>(s->GetMinuteOffset()) & 0xFF);
  PrepareAppear(s, w);
  // The last argument is 1 for the clock, time, digital, hex and percent kinds, whose size
  // estimates count a font but no text. Kinds that write their own text pass 0.
  PrepareText(s, w, 1);
  w.CloseLength(start);
}

int CVelkorTextConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

// A text state has no appearance block, and its fixed part is 82 where the border's is 113. Adding
// a PrepareAppear call to the writer would mean raising this number too.
int CVelkorTextConversion::GetStateSize(CControlState* s) {
  const bool text = (s->GetText() && *s->GetText()) || s->IsIndirectText();
  return 82 + (text ? TextSizeForBound(s) + FontSizeForBound(s) : 0);
}

void CVelkorTextConversion::WriteControlState(CControlState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

int CVelkorTimeConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

int CVelkorTimeConversion::GetStateSize(CControlState* s) { return 118 + FontSizeForBound(s); }

void CVelkorTimeConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelTimeState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  // The byte is the reverse of the getter: a state that displays the hour writes 0, one that does
  // not writes 1.
  w.U8(s->IsDisplayHour() == 0 ? 1u : 0u);
  PrepareAppear(s, w);
  PrepareText(s, w, 1);
  w.CloseLength(start);
}

int CVelkorDigitalGaugeConversion::GetStateSize(CControlState* s) { return 118 + FontSizeForBound(s); }

void CVelkorDigitalGaugeConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelDigitalGaugeState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  // The two digit bytes stand between head and appearance. The estimate of 118 plus font has to
  // grow if a field is added here.
  w.U8(static_cast<unsigned>(s->GetDigit()));
  w.U8(static_cast<unsigned>(s->GetDecimalDigit()));
  PrepareAppear(s, w);
  PrepareText(s, w, 1);
  w.CloseLength(start);
}

int CVelkorHexGaugeConversion::GetStateSize(CControlState* s) { return 126 + FontSizeForBound(s); }

void CVelkorHexGaugeConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelHexGaugeState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  w.U8(static_cast<unsigned>(s->GetDigit()));
  w.U8(static_cast<unsigned>(s->IsPrefix0x()));
  w.U8(static_cast<unsigned>(s->IsSuffixH()));
  // The next three bytes are constants that no property of the state influences. They hold their
  // places between the suffix flag and the appearance block.
  w.U8(1);
  w.U8(0);
  w.U8(1);
  PrepareAppear(s, w);
  PrepareText(s, w, 1);
  w.CloseLength(start);
}

int CVelkorPercentConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

int CVelkorPercentConversion::GetStateSize(CControlState* s) { return 120 + FontSizeForBound(s); }

void CVelkorPercentConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelPercentState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  w.U8(static_cast<unsigned>(s->GetRange()));
  w.U8(static_cast<unsigned>(s->GetDecimalDigit()));
  w.U8(static_cast<unsigned>(s->IsDisplayPercentSymbol()));
  PrepareAppear(s, w);
  PrepareText(s, w, 1);
  w.CloseLength(start);
}

// Percent has its own version because the analog range follows the states, as in the analog gauge.
// The states come from m_states, whose length has to cover m_inactiveStateCount.
int CVelkorPercentConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_states[i], w);
    unsigned maximum, minimum;
    qv::velkor::ReservedAnalogRange(GetJoin(), maximum, minimum);
    w.U16(maximum);
    w.U16(minimum);
  });
}

// ---------------------------------------------------------------------------
// Image

int CVelkorImageConversion::GetStateSize(CControlState* state) {
  // Without a resource name or dynamic path the estimate is 73 + 21 = 94; an 8-character name
  // makes it 73 + 8 + 40 + 64 = 185. A dynamic path adds its length.
  auto* s = static_cast<CPanelImageState*>(state);
  return 73 + (s->GetResName() ? Len(s->GetResName()) + 40 + 64 : 21) + Len(s->GetDynamicGraphicPath());
}

void CVelkorImageConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelImageState*>(state);
  // The return has to come before Reserve32: a state without an image must leave no bytes at all,
  // because PrepareControl has not counted it.
  if (!s->GetImageRes()) return;
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  // For the PC runtime a transparent image is renamed to the .jpg extension, so logo.bmp becomes
  // logo.jpg. This must happen before GenerateName, which derives the compiled name from it, and
  // the new name stays in the state.
  if (s->IsTransparentColorFlag() && s->GetResName() && qv::velkor::IsPcRuntimeTarget(TargetOf(GetPanelPage()))) {
    char* jpg = CProjectConversion::ReplaceExtension(nullptr, s->GetResName(), ".jpg");
    s->SetResName(jpg);
    CProjectConversion::FreeString(jpg);
  }
  unsigned long transparent = s->GetTransparentColor();
  // The image fills the control, so the control's rectangle is used where the button uses the
  // image's own.
  const RECT pos = GetPosition();
  char* name = GenerateName(this, s->GetResName(), s->IsTransparentColorFlag(), s->IsDither(), s->GetDitherStyle(), pos,
                            s->GetColorBackground(), s->GetColorForeground(), transparent);
  transparent = PrepareImageData(s->GetImageRes(), name, GetPanelPage(), s->IsTransparentColorFlag(), s->IsDither(),
                                 s->GetDitherStyle(), 0, s->IsImageCompressed(), transparent, pos,
                                 s->GetColorBackground(), s->GetColorForeground());
  PrepareGraphic(w, 1, name, s->GetFaceColor(), s->IsTransparentColorFlag(), transparent, s->GetColorBackground(),
                 s->GetDitherStyle(), pos, s->IsDither(), GetPanelPage(), DepthOf(s->GetImageRes()),
                 s->GetGraphicSerialJoin(), s->GetGraphicAnalogJoin(), s->GetDynamicGraphicPath(), s->GetRefreshRate(),
                 s->IsMaintainRatio(), 0);
  CProjectConversion::FreeString(name);
  w.CloseLength(start);
}

// A check of 0 skips the position test. The record is written even if no state has an image, then
// with a count of 0.
int CVelkorImageConversion::PrepareControl(int check) {
  if (check && !IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  // The number of written states has to be known before the first one, as the count precedes them.
  // With three states of which the second has no image, the count is 2, one message is sent, and
  // WriteControlState skips the same state by the same test.
  int written = 0;
  for (int i = 0; i < m_inactiveStateCount; ++i) {
    if (m_states[i].GetImageRes())
      ++written;
    else
      SendErrorMassage(10, "Image object is empty");
  }
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.Count(written, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_states[i], w);
  });
}

// ---------------------------------------------------------------------------
// Line, script, legend

void CVelkorLineConversion::SetPoints(const POINT* points, int count) {
  // The first usable set of points stays: once the line has points, later calls do nothing. A null
  // pointer or a count of 0 or less is ignored and leaves the line open for a later call.
  if (!m_points.empty() || !points || count <= 0) return;
  // The points are copied into the vector, so the caller's array may go away after the call.
  m_points.assign(points, points + count);
}

int CVelkorLineConversion::Export() {
  // The first state alone gives the thickness for the validity test; a line without states is
  // tested with 0.
  const int thickness = m_inactiveStateCount > 0 ? m_states[0].GetLineThickness() : 0;
  // An invalid line returns 0 and skips ProcessingBarOfPage, where the rectangle-based kinds
  // return 1 and still call it.
  if (!IsValidLine(GetPoints(), thickness, 0)) return 0;
  // The line has already been tested by its points, so 0 is passed; in the image's PrepareControl
  // that value turns the rectangle test off.
  const int result = PrepareControl(0);
  ProcessingBarOfPage();
  return result;
}

// A line state is just head, colour and thickness, with neither an appearance nor a text block.
void CVelkorLineConversion::WriteControlState(CControlState* state, ByteWriter& w) {
  auto* s = static_cast<CPanelLineState*>(state);
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  w.U32(static_cast<std::uint32_t>(s->GetFaceColor()));
  w.S32(s->GetLineThickness());
  w.CloseLength(start);
}

// No record is written on this path: a script is passed over with a result of 1, and only
// ProcessingBarOfPage is called for it.
int CVelkorScriptConversion::Export() {
  ProcessingBarOfPage();
  return 1;
}

int CVelkorScriptConversion::GetStateSize(CControlState* s) {
  const bool text = (s->GetText() && *s->GetText()) || s->IsIndirectText();
  return 113 + (text ? TextSizeForBound(s) + FontSizeForBound(s) : 0);
}

void CVelkorScriptConversion::WriteControlState(CControlState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  PrepareAppear(s, w);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

CVelkorLegendConversion::CVelkorLegendConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                 int activeStateCount)
    : CVelkorControlConversion(page, inactiveStateCount, activeStateCount) {
  if (inactiveStateCount > 0) m_inactive.resize(static_cast<std::size_t>(inactiveStateCount));
  if (activeStateCount > 0) m_active.resize(static_cast<std::size_t>(activeStateCount));
}

// Copies the two common layers by qualified calls and then the states one by one. Since the copy
// is built with this legend's counts, both loops stay inside its vectors. The caller owns the
// result.
CControlConversion* CVelkorLegendConversion::CreateCopy() {
  auto* copy = new CVelkorLegendConversion(GetPanelPage(), m_inactiveStateCount, m_activeStateCount);
  copy->CControlConversion::CopyControl(*this);
  copy->CPanelControlConversion::CopyControl(*this);
  for (int i = 0; i < m_inactiveStateCount; ++i) copy->m_inactive[i] = m_inactive[i];
  for (int i = 0; i < m_activeStateCount; ++i) copy->m_active[i] = m_active[i];
  return copy;
}

int CVelkorLegendConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

int CVelkorLegendConversion::Export() {
  const int result = PrepareControl(1);
  ProcessingBarOfPage();
  return result;
}

CPanelLegendState* CVelkorLegendConversion::GetInactiveState(int i) {
  return StateAt(m_inactive, i, m_inactiveStateCount);
}
CPanelLegendState* CVelkorLegendConversion::GetActiveState(int i) { return StateAt(m_active, i, m_activeStateCount); }

// Same estimate as for the border, matching a writer with the same three blocks: head, appearance,
// text.
int CVelkorLegendConversion::GetStateSize(CControlState* s) {
  const bool text = (s->GetText() && *s->GetText()) || s->IsIndirectText();
  return 113 + (text ? TextSizeForBound(s) + FontSizeForBound(s) : 0);
}

void CVelkorLegendConversion::WriteControlState(CControlState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  PrepareAppear(s, w);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

// ---------------------------------------------------------------------------
// Sub-page reference

CVelkorSubPageRefConversion::CVelkorSubPageRefConversion(CPanelPageConversion* page, int stateCount)
    : CVelkorControlConversion(page, stateCount, 0) {
  if (stateCount > 0) m_states.resize(static_cast<std::size_t>(stateCount));
}

// The page references live in the states, so those are copied as well as the common layers; the
// two effects are members of the control itself and need their own lines.
CControlConversion* CVelkorSubPageRefConversion::CreateCopy() {
  auto* copy = new CVelkorSubPageRefConversion(GetPanelPage(), m_inactiveStateCount);
  copy->CControlConversion::CopyControl(*this);
  copy->CPanelControlConversion::CopyControl(*this);
  for (int i = 0; i < m_inactiveStateCount; ++i) copy->m_states[i] = m_states[i];
  copy->m_iniEffect = m_iniEffect;
  copy->m_finalEffect = m_finalEffect;
  return copy;
}

CPanelSubPageRefState* CVelkorSubPageRefConversion::GetInactiveState(int i) {
  return StateAt(m_states, i, m_inactiveStateCount);
}

// Drops earlier exits and makes room for the new ones, each starting as a default Exit. It has to
// run before SetExitList, which does not enlarge the list; a negative count leaves it empty.
void CVelkorSubPageRefConversion::IntialExit(int count) {
  m_exits.assign(count > 0 ? static_cast<std::size_t>(count) : 0, Exit{});
}

// An index outside the prepared list is ignored. The braces follow the member order exit, name,
// subref, so reordering the struct would swap values here without a compile error, all three being
// set from int.
void CVelkorSubPageRefConversion::SetExitList(int exit, int exitName, int exitSubref, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_exits.size()) return;
  m_exits[static_cast<std::size_t>(index)] = Exit{exit, exitName, exitSubref};
}

// The block holds the state head alone; page name and offsets are written once for the whole
// control in PrepareControl.
void CVelkorSubPageRefConversion::WriteControlState(CControlState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  w.CloseLength(start);
}

int CVelkorSubPageRefConversion::Export() {
  ProcessingBarOfPage();
  return PrepareControl(1);
}

int CVelkorSubPageRefConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, 0)) return 1;
  // Must be tested before the writer starts, because the record reads m_states[0]. The problem is
  // reported through the runtime project if there is one, and the control is left out with a
  // result of 1.
  if (m_inactiveStateCount <= 0 || m_states.empty()) {
    // The record takes the referenced page from its first state.
    if (CRuntimeProjectConversion* project = GetRuntimeProject()) {
      // The page may be missing or have no name; both end as an empty string in the report.
      const char* page = m_page ? m_page->GetName() : nullptr;
      project->ReportRecordError(page ? page : "", NameForMessages().c_str(),
                                 "The sub-page reference has no state; the object has not been compiled.");
    }
    return 1;
  }
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    // Source page name and the three join offsets are taken from the first state. Different values
    // in later states have no effect on these fields.
    CPanelSubPageRefState& first = m_states[0];
    w.Text(first.GetSourcePageName(), "The sub-page name");
    w.S32(first.GetDigitalOffset());
    w.S32(first.GetAnalogOffset());
    w.S32(first.GetSerialOffset());
    w.U16(m_iniEffect);
    w.U16(m_finalEffect);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(&m_states[i], w);
    // Two constant zero words always separate the states from the optional navigation part.
    w.U16(0);
    w.U16(0);
    // With navigation off, neither the focus join nor an exit count is written, not even a count
    // of 0.
    if (IsNavigationOn()) {
      w.U16(static_cast<unsigned>(m_focusJoin));
      w.Count(static_cast<long>(m_exits.size()), "exits");
      for (const Exit& e : m_exits) {
        // The order in the record is name, subref, exit, which differs from the parameter order of
        // SetExitList. Each exit takes three 16-bit values, and larger numbers do not fit.
        w.U16(static_cast<unsigned>(e.name));
        w.U16(static_cast<unsigned>(e.subref));
        w.U16(static_cast<unsigned>(e.exit));
      }
    }
  });
}

// ---------------------------------------------------------------------------
// Sound

CVelkorSoundControlConversion::CVelkorSoundControlConversion(CPanelPageConversion* page, int)
    : CVelkorControlConversion(page, 0, 0) {
  // Creating the control is enough to mark the project as having sound, even before any
  // conversion. Without a runtime project nothing is marked.
  if (auto* project = GetRuntimeProject()) project->SetSoundPageFlag(1);
}

// Produces two records: one for the control on its page, and one with the sound data for the
// project's sound list. The position is not tested, and the result is 1 in all cases.
int CVelkorSoundControlConversion::Convert() {
  CRuntimeProjectConversion* project = GetRuntimeProject();
  const int join = GetJoin();
  // A negative join selects a special sound and is stored as its low 16 bits, so -1 becomes 65535.
  // For a join of 12 this field is 0.
  const unsigned special = join < 0 ? static_cast<unsigned>(join) & 0xFFFF : 0u;
  // Data without a size, or a size without data, counts as 0 bytes, so the length field and the
  // raw copy below always agree.
  const int size = m_dataSize > 0 && m_data ? m_dataSize : 0;
  // The control record on the page.
  WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.Text(m_fileName, "The sound file name");
    w.U16(special);
  });
  // The sound record, stored once.
  try {
    // Room for the sound data plus 64 bytes for the other fields. This block is built apart from
    // WriteRecord, so it needs its own handler for a record that exceeds the limits.
    ByteWriter w(static_cast<std::size_t>(size) + 64);
    const std::size_t start = w.Reserve32();
    w.Text(m_fileName, "The sound file name");
    w.U32(static_cast<std::uint32_t>(size));
    w.Raw(m_data, static_cast<std::size_t>(size));
    w.U16(special);
    // A positive join goes here and a negative one into the special field above, so at most one of
    // the two is non-zero.
    w.S32(join > 0 ? join : 0);
    w.CloseLength(start);
    // The block may be taken only after CloseLength has completed the record. Without a runtime
    // project the finished record has nowhere to go and is dropped.
    if (project) project->GetSoundList().AddUnique(w.TakeBlock());
  } catch (const qv::velkor::RecordLimitError& e) {
    // The error ends here with a report: the sound record is lost, but the page's control total
    // and the key-click setting below are still updated.
    if (project) {
      const char* page = m_page ? m_page->GetName() : nullptr;
      project->ReportRecordError(page ? page : "", NameForMessages().c_str(), e.what());
    }
  }
  // The page's total is raised by hand, including when the sound record failed.
  if (m_page) m_page->SetControlCountTotal(m_page->GetControlCountTotal() + 1);
  // A negative join also switches on the project's key click; joins of 0 and above leave that
  // setting alone.
  if (join < 0 && project) project->SetKeyClick(1);
  return 1;
}

// ---------------------------------------------------------------------------
// Video

CVelkorVideoConversion::CVelkorVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
    : CVelkorControlConversion(page, inactiveStateCount, activeStateCount), CVideoWindowSettings(1, 0) {
  if (inactiveStateCount > 0) m_inactive.resize(static_cast<std::size_t>(inactiveStateCount));
  if (activeStateCount > 0) m_active.resize(static_cast<std::size_t>(activeStateCount));
}

CVelkorVideoConversion::CVelkorVideoConversion(const CVelkorVideoConversion& other)
    : CVelkorControlConversion(other), CVideoWindowSettings(other) {
  CopyVideo(other);
}

// The self-assignment test is essential, because CopyVideo clears the target's states before it
// reads the source's.
CVelkorVideoConversion& CVelkorVideoConversion::operator=(const CVelkorVideoConversion& other) {
  if (this == &other) return *this;
  CVelkorControlConversion::operator=(other);
  CopyVideo(other);
  return *this;
}

// Unlike the button's CopyControl, this takes over the source's counts and rebuilds both vectors,
// so a target with 1 state gets all 3 of a source with 3. The source's vectors must hold as many
// states as its counts say.
void CVelkorVideoConversion::CopyVideo(const CVelkorVideoConversion& o) {
  m_inactive.clear();
  m_active.clear();
  m_inactiveStateCount = o.m_inactiveStateCount;
  m_activeStateCount = o.m_activeStateCount;
  if (m_inactiveStateCount > 0) {
    m_inactive = std::vector<CPanelVideoState>(static_cast<std::size_t>(m_inactiveStateCount));
    for (int i = 0; i < m_inactiveStateCount; ++i) m_inactive[i] = o.m_inactive[i];
  }
  if (m_activeStateCount > 0) {
    m_active = std::vector<CPanelVideoState>(static_cast<std::size_t>(m_activeStateCount));
    for (int i = 0; i < m_activeStateCount; ++i) m_active[i] = o.m_active[i];
  }
  CVideoWindowSettings::operator=(o);
  m_pageJump = o.m_pageJump;
}

CPanelVideoState* CVelkorVideoConversion::GetInactiveState(int i) {
  return StateAt(m_inactive, i, m_inactiveStateCount);
}
CPanelVideoState* CVelkorVideoConversion::GetActiveState(int i) { return StateAt(m_active, i, m_activeStateCount); }

// Returns 1 even when Export returns 0 for an invalid position, so a caller that needs to know
// must call Export itself.
int CVelkorVideoConversion::Convert() {
  SetControlType(GetControlType());
  Export();
  return 1;
}

// An invalid position returns 0 and does not reach ProcessingBarOfPage. The test stands here
// because PrepareVideo has none. The block index that PrepareVideo reports is not used further.
int CVelkorVideoConversion::Export() {
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  int blockIndex = 0;
  const int result = PrepareVideo(&blockIndex);
  ProcessingBarOfPage();
  return result;
}

// The address counts only if no serial join supplies it, the same condition as in WriteVideoState.
// Without text, a 20-character address gives 7 + 20 + 130 = 157; with a serial join it is 137.
int CVelkorVideoConversion::GetStateSize(CControlState* state) {
  auto* s = static_cast<CPanelVideoState*>(state);
  int n = 0;
  if ((s->GetText() && *s->GetText()) || s->IsIndirectText()) n += TextSizeForBound(s) + FontSizeForBound(s) + 17;
  n += 6 + 1;
  if (s->GetURLSerialJoin() == 0) n += Len(s->GetURLPath());
  return n + 130;
}

// These settings belong to the control, yet WriteVideoState puts them into each state block, so
// all states of one video repeat the same values.
void CVelkorVideoConversion::WriteVideoSettings(ByteWriter& w) const {
  w.U8(static_cast<unsigned>(m_padType));
  w.S32(m_inputJoin);
  w.S32(m_durationJoin);
  w.S32(m_effectJoin);
  w.U16(static_cast<unsigned>(m_defInput));
  w.S32(m_defEffect);
  w.S32(m_defDuration);
}

void CVelkorVideoConversion::WriteVideoState(CPanelVideoState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  WriteVideoSettings(w);
  PrepareAppear(s, w);
  PrepareText(s, w, 0);
  w.S32(s->GetURLSerialJoin());
  // A non-zero serial join means that the address arrives at run time, so a stored path is then
  // written as absent.
  w.Text(s->GetURLSerialJoin() == 0 ? s->GetURLPath() : nullptr, "The video address");
  // This byte is present only if the property query answers 2; otherwise the block ends with the
  // address, one byte shorter.
  if (pnlIsPropSupport(pnl::kPropRuntimeRatio, 0, -1, "") == 2) w.U8(m_runtimeRatio ? 1u : 0u);
  w.CloseLength(start);
}

int CVelkorVideoConversion::PrepareVideo(int* blockIndex) {
  WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.S32(m_joinLeft);
    w.S32(m_joinTop);
    w.S32(m_joinWidth);
    w.S32(m_joinHeight);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) {
      // The state type must be set before the state is written, since the head is made from the
      // same state object: 3 for inactive states, 4 for active ones.
      m_inactive[i].SetStateType(3);
      WriteVideoState(&m_inactive[i], w);
    }
    w.Count(m_activeStateCount, "active states");
    for (int i = 0; i < m_activeStateCount; ++i) {
      m_active[i].SetStateType(4);
      WriteVideoState(&m_active[i], w);
    }
    // In a video record the page-jump name follows the states, whereas a button record has it in
    // front of them.
    w.Text(IsNoneName(m_pageJump.Get()) ? nullptr : m_pageJump.Get(), "The page-jump name");
  });
  // Walks the page's display list to find the zero-based index of its last block: 3 blocks give 2.
  // An empty list also gives 0, so 0 alone does not show that a block exists.
  if (blockIndex && GetPanelPage()) {
    int n = 0;
    for (CDataBlock* b = GetPanelPage()->GetDisplayList(); b; b = b->next) ++n;
    *blockIndex = n > 0 ? n - 1 : 0;
  }
  return 1;
}
