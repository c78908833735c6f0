// The Fennik control element writers of both formats and the control
// images.

#include <cstring>
#include <memory>
#include <vector>

#include "qvconvert/fennik.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvcore/nocase.h"

using namespace qv::fennik;

namespace {

// Only the answer 2 counts as support here. PrepareControl also looks for the answer 1, so it
// calls pnlIsPropSupport itself.
bool Supported(int id, int value, int object = -1) { return pnlIsPropSupport(id, value, object, "") == 2; }

// Red is in the lowest byte, so the shifts 0, 8 and 16 pick red, green and blue. Colour 0x00FF8000
// with shift 8 gives 128 / 255, about 0.502.
double Component(unsigned long colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF) / 255.0; }

// R, G and B as fractions of 255 (the current format).
void RgbFractions(XmlOut& out, unsigned long colour) {
  out << " R='";
  out.Fraction(Component(colour, 0)) << "'"
                                     << " G='";
  out.Fraction(Component(colour, 8)) << "'"
                                     << " B='";
  out.Fraction(Component(colour, 16)) << "'";
}

// R, G and B as integers (the 1.0.8 format).
void RgbBytes(XmlOut& out, unsigned long colour) {
  out << " R='" << static_cast<int>(colour & 0xFF) << "'"
      << " G='" << static_cast<int>((colour >> 8) & 0xFF) << "'"
      << " B='" << static_cast<int>((colour >> 16) & 0xFF) << "'";
}

// Translucency is a percentage, and 25 gives 0.75. Flag 2 takes precedence over it: the result is
// then "0" whatever the percentage, while zero translucency with another flag gives "1".
std::string Alpha(int translucency, int flag) {
  if (translucency == 0 || flag == 2) return CFennikControlConversion::GetColorAString(flag);
  return FormatDouble(1.0 - translucency * 0.01);
}

// The same rule as Alpha on a scale of 0 to 255: a transparency of 40 gives 255 - 10200 * 0.01 =
// 153.
std::string AlphaOldFormat(int transparency, int flag) {
  if (transparency != 0 && flag != 2) return FormatDouble(255.0 - (transparency * 255) * 0.01);
  return CFennikControlConversion::GetColorAStringOldFormat(flag);
}

// The text after the last folder separator.
std::string LastComponent(const char* path) {
  // Both kinds of slash separate folders, and a path that ends in one gives an empty name.
  if (!path) return {};
  const std::string s = path;
  const std::size_t sep = s.find_last_of("\\/");
  return sep == std::string::npos ? s : s.substr(sep + 1);
}

// The format text: what follows the last "." (at most four characters).
std::string FormatOf(const std::string& name) {
  // The last dot counts, so "a.b.png" gives "png". Without a dot, or with nothing after it, the
  // result is empty.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1, 4);
}

}  // namespace

CFennikControlConversion::CFennikControlConversion(CFennikPageConversion* page, int inactiveStateCount,
                                                   int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {}

// ---------------------------------------------------------------------------
// Name tables

const char* CFennikControlConversion::GetFaceStringType(int style) {
  // Style 0 and unknown styles share the name "2D".
  switch (style) {
    case 1: return "3D";
    case 2: return "Shaded";
    default: return "2D";
  }
}

const char* CFennikControlConversion::GetFrameStringType(int style) {
  switch (style) {
    case 0: return "2D";
    case 1: return "Neon";
    case 2: return "Raised";
    default: return "None";
  }
}

// Null means that the colour has no Flag attribute; the colour writers test for it before they
// write one.
const char* CFennikControlConversion::GetColorFlagString(int flag) {
  if (flag == 4) return "Video";
  if (flag == 8) return "Rgb";
  return nullptr;
}

const char* CFennikControlConversion::GetColorAString(int flag) { return flag == 2 ? "0" : "1"; }

// Null for effect 0 makes WriteEffect leave out the whole element. Values other than 0 to 6 count
// as "Fly Out".
const char* CFennikControlConversion::GetEffectStringType(int effect) {
  if (effect == 0) return nullptr;
  if (effect >= 1 && effect <= 6) return "Fly In";
  return "Fly Out";
}

// The values 3 to 5 and 12 to 14 name the same three directions, once for flying in and once for
// flying out. Effect 12 is thus "Fly Out" with "Right", and effect 3 "Fly In" with "Right".
const char* CFennikControlConversion::GetEffectStringDirection(int effect) {
  switch (effect) {
    case 1: return "Dissolve";
    case 3:
    case 12: return "Right";
    case 4:
    case 13: return "Bottom";
    case 5:
    case 14: return "Left";
    case 10: return "Emerge";
    default: return "Top";
  }
}

std::string CFennikControlConversion::GetColorAStringOldFormat(int flag) { return flag == 2 ? "0" : "255"; }

// ---------------------------------------------------------------------------
// Current format

int CFennikControlConversion::WriteControl(int keyClick) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
  XmlOut& out = Out();
  out << "<Control Type='" << GetControl() << "'";
  // The control type stands in for a null object name; an empty object name is kept as it is.
  out << " Name='" << Escape(GetObjectName() ? GetObjectName() : GetControlType()) << "'";
  if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
  if (Supported(pnl::kPropKeyClick, 0)) out << " KeyClick='" << (keyClick != 0 ? "True" : "False") << "'";
  out << ">\n";
  WritePositionAndSize();
  return 1;
}

// A control with a script child flag takes its place from the page's list object coordinates. Its
// size still comes from its own rectangle.
void CFennikControlConversion::WritePositionAndSize() {
  const RECT& r = GetPosition();
  XmlOut& out = Out();
  out << "<Position"
      << " Units='Pixels'";
  if (GetScriptChildFlag() == 0)
    out << " X='" << r.left << "'"
        << " Y='" << r.top << "'";
  else
    out << " X='" << GetFennikPage()->GetListObjectXPos() << "'"
        << " Y='" << GetFennikPage()->GetListObjectYPos() << "'";
  out << " />\n"
      << "<Size"
      << " Units='Pixels'"
      << " Width='" << r.right - r.left << "'"
      << " Height='" << r.bottom - r.top << "'"
      << " />\n";
}

// Writes the head of the control and one VisualStyle for each mode of the inactive and then the
// active states. On a result of 1 both Control and VisualStyles are still open, and the caller has
// to end them.
int CFennikControlConversion::PrepareControl(int keyClick) {
  if (!WriteControl(keyClick)) return 0;
  int m = GetInactiveStateCount();
  int n = GetActiveStateCount();
  // An answer of 1 sets the inactive count to exactly one, even if it was zero. The active count
  // is only lowered, so a control without active states stays without them.
  if (pnlIsPropSupport(pnl::kPropModes, 0, GetClassID(), "") == 1) m = 1;
  const int activeLimit = pnlIsPropSupport(pnl::kPropModes + pnl::kActiveStateOffset, 0, GetClassID(), "");
  if (n > 1 && activeLimit == 1) n = 1;
  XmlOut& out = Out();
  out << "<VisualStyles>\n";
  // Kind 0 is the inactive states and kind 1 the active ones, and the mode number starts again at
  // 0 for each. With two inactive and three active states the order is 0/0, 0/1, 1/0, 1/1, 1/2 as
  // State/Mode.
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? m : n;
    for (int i = 0; i < count; ++i) {
      out << "<VisualStyle" << (kind == 0 ? " State='0'" : " State='1'") << " Mode='" << i << "'"
          << ">\n";
      CPanelControlState* state = kind == 0 ? GetInactiveState(i) : GetActiveState(i);
      // The VisualStyle tag has just been opened and is not closed in this loop, so ending it is
      // left to whichever of the two calls is made. A missing state still keeps its mode number.
      if (state)
        WriteControlState(state, kind);
      else
        WriteEndVirtualType();
    }
  }
  return 1;
}

// Writes nothing at this level. The second argument is 0 for an inactive state and 1 for an active
// one.
void CFennikControlConversion::WriteControlState(CPanelControlState*, int) {}

// Differs from WriteColor in the order of the attributes: here A comes before Flag, there Flag
// comes before A. Merging the two would change the text of one of them.
void CFennikControlConversion::WriteFaceColor(unsigned long colour, int colourFlag, int translucency, XmlOut& out) {
  // "<Color " and the blank of every attribute: two blanks before R.
  out << "<Color ";
  RgbFractions(out, colour);
  out << " A='" << Alpha(translucency, colourFlag) << "'";
  if (const char* flag = GetColorFlagString(colourFlag))
    out << " Flag="
        << "'" << flag << "'";
  out << " />\n";
}

// Used for the colour of texts, while faces and frames go through WriteFaceColor.
void CFennikControlConversion::WriteColor(unsigned long colour, int colourFlag, int translucency, XmlOut& out) {
  out << "<Color ";
  RgbFractions(out, colour);
  if (const char* flag = GetColorFlagString(colourFlag))
    out << " Flag="
        << "'" << flag << "'";
  out << " A='" << Alpha(translucency, colourFlag) << "'"
      << " />\n";
}

// Writes the Face element for a colour given by the caller; the style, contrast, depth and
// translucency still come from the state. WriteFace passes the state's own face colour.
void CFennikControlConversion::WriteGauge(CPanelControlState* state, unsigned long colour, int colourFlag) {
  XmlOut& out = Out();
  out << "<Face Type='" << GetFaceStringType(state->GetStyle()) << "'";
  if (Supported(pnl::kPropStyleContrast, 0)) out << " Contrast='" << state->GetStyleContrast() << "'";
  if (Supported(pnl::kPropStyleDepth, 0)) out << " Depth='" << state->GetStyleDepth() << "'";
  out << ">\n";
  // Only the low 16 bits of the flag count, since the later tests compare it with 2, 4 and 8 as a
  // whole. A flag of 0x10004 becomes 4 and is written as "Video"; unmasked it would match none of
  // them.
  WriteFaceColor(colour, colourFlag & 0xFFFF, state->GetTranslucent(), out);
  out << "</Face>\n";
}

void CFennikControlConversion::WriteFace(CPanelControlState* state, int active) {
  // The face colour of an active state has its own property number, shifted by the active offset.
  // Support for either the face colour or the fill colour is enough; the element is left out when
  // both are missing.
  if (!Supported(active == 0 ? pnl::kPropFaceColour : pnl::kPropFaceColour + pnl::kActiveStateOffset, 5) &&
      !Supported(pnl::kPropFillColour, 3))
    return;
  WriteGauge(state, state->GetFaceColor(), state->GetFaceColorFlag());
}

// A thickness of 0 means no frame, and the element is then left out altogether. Where the frame
// colour is not supported, the element is written without a colour inside.
void CFennikControlConversion::WriteFrame(CPanelControlState* state) {
  const int t = state->GetFrame();
  if (t == 0 || !Supported(pnl::kPropFrameStyle, 1)) return;
  XmlOut& out = Out();
  // The attribute is spelt so in this format.
  out << "<Frame Tpye='" << GetFrameStringType(state->GetFrameStyle()) << "'";
  if (Supported(pnl::kPropFrameContrast, 0)) out << " Contrast='" << state->GetFrameContrast() << "'";
  out << " Thickness='" << t << "'"
      << ">\n";
  if (Supported(pnl::kPropFrameColour, 4))
    WriteFaceColor(state->GetFrameColor(), state->GetFrameColorFlag(), state->GetTranslucent(), out);
  out << "</Frame>\n";
}

// Besides writing, this enters the text and the font in the project's tables, and the element
// refers to them by number. The start tag stays open until the scrolling attributes are done; the
// bindings and the colour come after it as children.
void CFennikControlConversion::WriteText(CPanelControlState* state, int writeText) {
  CFennikProjectConversion* project = GetFennikProject();
  XmlOut& out = Out();
  const char* s = state->GetText();
  // With an indirect text join the text arrives through the binding that WriteTextCommand writes,
  // so the fixed text is neither stored in the table nor referred to.
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) writeText = 0;
  if (s && writeText)
    out << "<Text Id='" << project->AddText(project->FormatText(s)) << "'";
  else
    out << "<Text";
  const LOGFONTA font = state->GetFont();
  bool added = false;
  const int fontId = project->AddFont(font, &added);
  // The font is read back from the end of the table, which is the new one only directly after
  // AddFont has added it. Keep these steps together, before another font can be added. A font that
  // was there already does not set the display version again.
  if (added) {
    const int version = pnlGetBuiltInFontFirmwareVersion(project->Fonts().back().font.lfFaceName);
    if (version != 0) project->SetDisplayVersion(version);
  }
  out << " FontId='" << fontId << "'";
  out << " Alignment='" << GetAlignmentText(state->GetTextJustify()) << "'";
  out << " Wrap='" << TrueFalse(state->IsWordWrapped() != 0) << "'";
  if (state->GetScrollTextJoin() != 0) {
    // One attribute for the offset: the name with a blank in it would not
    // read as one.
    if (Supported(pnl::kPropScrollingTextOffset, 0)) out << " ScrollingOffset='" << state->GetScrollTextOffset() << "'";
    if (Supported(pnl::kPropScrollLimit, 0)) out << " Limit='" << TrueFalse(state->IsScrollLimited() != 0) << "'";
  }
  out << ">\n";
  WriteTextCommand(state);
  WriteColor(state->GetTextColor(), state->GetTextColorFlag(), state->GetTranslucent(), out);
  out << "</Text>\n";
}

// An indirect join of 0 or a scrolling join of 0 means that there is none. With neither, the
// Bindings element is left out instead of being written empty. The result is 1 in both cases, so
// it does not tell whether anything was written.
int CFennikControlConversion::WriteTextCommand(CPanelControlState* state) {
  const int serial = state->IsIndirectText() ? state->GetIndirectTextJoin() : 0;
  const int analog = Supported(pnl::kPropScrollingTextJoin, 0) ? state->GetScrollTextJoin() : 0;
  if (!serial && !analog) return 1;
  XmlOut& out = Out();
  out << "<Bindings>\n";
  if (serial)
    out << "<Binding Id='" << serial << "'"
        << " Type='Serial'"
        << " Property='Text'/>\n";
  if (analog)
    out << "<Binding Id='" << analog << "'"
        << " Type='Analog'"
        << " Property='Text'/>\n";
  out << "</Bindings>\n";
  return 1;
}

void CFennikControlConversion::WriteCommands(int join, const char* type, const char* signedText, const char* name,
                                             const char* value, XmlOut& out) {
  out << "<Command "
      << "Id='" << join << "'"
      << " Type='" << type << "'";
  // A null argument leaves its attribute out, while an empty string still writes it. The type is
  // written without escaping, so it has to be plain text.
  if (signedText) out << " Signed='" << Escape(signedText) << "'";
  if (name) out << " Name='" << Escape(name) << "'";
  if (value) out << " Value='" << Escape(value) << "'";
  out << " />\n";
}

// Effect 0 writes nothing, not even an empty element. Effect 12 with a duration of 5 gives the
// type "Fly Out", the duration 5 and the direction "Right".
void CFennikControlConversion::WriteEffect(int effect, int duration, XmlOut& out) {
  const char* type = GetEffectStringType(effect);
  if (!type) return;
  out << "<Effect>\n"
      << "<Type>" << type << "</Type>\n"
      << "<Duration>" << duration << "</Duration>\n"
      << "<Direction>" << GetEffectStringDirection(effect) << "</Direction>\n"
      << "</Effect>\n";
}

// Writes a slider's button as a control of its own, under the name the caller gives and with a
// single style for state 0, mode 0. As with WriteControl, 0 means that nothing was written. On 1
// the Control and VisualStyles elements are still open for the caller to end.
int CFennikControlConversion::WriteSliderControl(int keyClick, const char* name) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 0;
  XmlOut& out = Out();
  out << "<Control Type='"
      << "Button'"
      << " Name='" << Escape(name) << "'";
  if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
  if (Supported(pnl::kPropKeyClick, 0)) out << " KeyClick='" << (keyClick != 0 ? "True" : "False") << "'";
  out << ">\n";
  WritePositionAndSize();
  out << "<VisualStyles>\n"
      << "<VisualStyle"
      << " State='0'"
      << " Mode='0'"
      << ">\n";
  if (CPanelControlState* state = GetInactiveState(0)) WriteControlState(state, 0);
  GetFennikProject()->SetDisplayVersion(1);
  return 1;
}

void CFennikControlConversion::WriteSliderFormat(int fillDirection, int barOrLine, int lineOrientation, int lineStyle,
                                                 int lineThickness, const char* signedText, int touch,
                                                 const char* springReturnText) {
  XmlOut& out = Out();
  // The closing quote is part of the strings chosen here. A bar gives type 2; a line gives 0 for
  // line style 0 and 1 for other line styles.
  out << "<Format Type='" << (barOrLine == 0 ? "2'" : (lineStyle == 0 ? "0'" : "1'"));
  // Unlike in WriteCommands, a null text gives an empty attribute here and does not leave it out.
  // SpringReturn below follows the same rule.
  out << " Signed='" << (signedText ? signedText : "") << "'";
  if (barOrLine == 1) out << " Thickness='" << lineThickness << "'";
  out << ">\n"
      << "<Slider Direction='" << GetGaugeDirectionIndex(fillDirection, barOrLine, lineOrientation, lineStyle) << "'";
  if (touch)
    out << " SpringReturn='" << (springReturnText ? springReturnText : "") << "'"
        << " SignedTouch='" << TrueFalse(IsSignedTouch() != 0) << "'";
  out << " />\n"
      << "</Format>\n";
}

// A bar takes its axis from the control's shape, and the orientation and style arguments play no
// part in it. A line ignores the shape and goes by the fill direction, or by its orientation when
// the line style is 0.
int CFennikControlConversion::GetGaugeDirectionIndex(int fillDirection, int barOrLine, int lineOrientation,
                                                     int lineStyle) {
  const RECT& r = GetPosition();
  const long w = r.right - r.left;
  const long h = r.bottom - r.top;
  if (barOrLine == 0) {
    // A square counts as upright. A bar 40 wide and 200 high gives 2, or 3 with a fill direction;
    // one 200 wide and 40 high gives 0 or 1.
    if (h >= w) return fillDirection ? 3 : 2;
    return fillDirection ? 1 : 0;
  }
  if (lineStyle != 0) return fillDirection ? 0 : 3;
  return lineOrientation == 0 ? 3 : 0;
}

// ---------------------------------------------------------------------------
// 1.0.8 format

int CFennikControlConversion::PrepareControlOldFormat(int keyClick) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  XmlOut& out = OldOut();
  out << "<Control Name='" << Escape(GetObjectName() ? GetObjectName() : GetControlType()) << "'";
  if (Supported(pnl::kPropKeyClick, 0)) out << " KeyClick='" << (keyClick != 0 ? "True" : "False") << "'";
  out << ">\n";
  WritePositionAndSizeOldFormat();
  out << "<Type>" << GetControl() << "</Type>\n";
  for (int kind = 0; kind < 2; ++kind) {
    // The counts are used as they are, without the limits from the panel's properties that
    // PrepareControl applies.
    const int count = kind == 0 ? GetInactiveStateCount() : GetActiveStateCount();
    for (int i = 0; i < count; ++i) {
      // In this format a state is a Control element nested in the outer one and carries neither a
      // State nor a Mode number; only the order tells them apart. WriteControlState serves both
      // formats, so what it writes must fit the one in progress.
      out << "<Control>\n"
          << "<VisualStyle>\n";
      CPanelControlState* state = kind == 0 ? GetInactiveState(i) : GetActiveState(i);
      if (state)
        WriteControlState(state, kind);
      else
        WriteEndVirtualTypeOldFormat();
      // Ends the nested Control. The VisualStyle inside it is left to the calls above.
      out << "</Control>\n";
    }
  }
  out << "</Control>\n";
  return 1;
}

// Each coordinate and each dimension is an element with a Pixels attribute. The position is the
// control's own rectangle, whatever the script child flag says.
void CFennikControlConversion::WritePositionAndSizeOldFormat() {
  XmlOut& out = OldOut();
  const RECT& r = GetPosition();
  out << "<Position>\n"
      << "<X Pixels='" << r.left << "'"
      << "/>\n"
      << "<Y Pixels='" << r.top << "'"
      << "/>\n"
      << "</Position>\n"
      << "<Size>\n"
      << "<Width Pixels='" << r.right - r.left << "'"
      << "/>\n"
      << "<Height Pixels='" << r.bottom - r.top << "'"
      << "/>\n"
      << "</Size>\n";
}

// The same attributes and null rules as WriteCommands; just the end of the tag differs, having no
// blank before the slash.
void CFennikControlConversion::WriteCommandsOldFormat(int id, const char* type, const char* signedText,
                                                      const char* name, const char* value, XmlOut& out) {
  out << "<Command "
      << "Id='" << id << "'"
      << " Type='" << type << "'";
  if (signedText) out << " Signed='" << Escape(signedText) << "'";
  if (name) out << " Name='" << Escape(name) << "'";
  if (value) out << " Value='" << Escape(value) << "'";
  out << "/>\n";
}

// The effect element is the same in both formats, so a change to WriteEffect changes this one too.
void CFennikControlConversion::WriteEffectOldFormat(int effect, int duration, XmlOut& out) {
  WriteEffect(effect, duration, out);
}

// The caller chooses the element name. Alpha comes first and, like the three colour parts, is on
// the scale of 0 to 255 and not a fraction.
void CFennikControlConversion::WriteColorOldFormat(const char* elementName, unsigned long colour, int flag,
                                                   int transparency, XmlOut& out) {
  out << "<" << elementName << " A='" << AlphaOldFormat(transparency, flag) << "'";
  RgbBytes(out, colour);
  if (const char* text = GetColorFlagString(flag))
    out << " Flag="
        << "'" << text << "'";
  out << "/>\n";
}

void CFennikControlConversion::WriteFaceOldFormat(CPanelControlState* state) {
  // The same condition as in WriteFace, but tested with the unshifted face colour number, since no
  // active argument is passed.
  if (!Supported(pnl::kPropFaceColour, 5) && !Supported(pnl::kPropFillColour, 3)) return;
  XmlOut& out = OldOut();
  out << "<Face Type='" << GetFaceStringType(state->GetStyle()) << "'";
  if (Supported(pnl::kPropStyleContrast, 0)) out << " Contrast='" << state->GetStyleContrast() << "'";
  if (Supported(pnl::kPropStyleDepth, 0)) out << " Depth='" << state->GetStyleDepth() << "'";
  out << ">\n";
  WriteColorOldFormat("Color", state->GetFaceColor(), state->GetFaceColorFlag(), state->GetTranslucent(), out);
  out << "</Face>\n";
}

// Follows WriteFrame in its tests and attributes; the difference is the colour, which has its
// parts on the 0 to 255 scale.
void CFennikControlConversion::WriteFrameOldFormat(CPanelControlState* state) {
  if (state->GetFrame() == 0 || !Supported(pnl::kPropFrameStyle, 1)) return;
  XmlOut& out = OldOut();
  out << "<Frame Tpye='" << GetFrameStringType(state->GetFrameStyle()) << "'";
  if (Supported(pnl::kPropFrameContrast, 0)) out << " Contrast='" << state->GetFrameContrast() << "'";
  out << " Thickness='" << state->GetFrame() << "'"
      << ">\n";
  if (Supported(pnl::kPropFrameColour, 4))
    WriteColorOldFormat("Color", state->GetFrameColor(), state->GetFrameColorFlag(), state->GetTranslucent(), out);
  out << "</Frame>\n";
}

std::string CFennikControlConversion::FormatTextOldFormat(const char* text) {
  std::string s;
  // A null text gives an empty string, so callers need not test for it first.
  if (!text) return s;
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      // Line feeds are dropped without a blank in their place: "A", a line feed and "B" become
      // "AB". Carriage returns are kept.
      case '\n': break;
      default: s += *p;
    }
  }
  return s;
}

// Font, alignment and wrapping are child elements here, where WriteText has them as attributes.
// The commands are not written from here; WriteTextCommandOldFormat does that separately.
void CFennikControlConversion::WriteTextOldFormat(CPanelControlState* state, int withText) {
  CFennikProjectConversion* project = GetFennikProject();
  XmlOut& out = OldOut();
  // An indirect text join replaces the fixed text, as in WriteText. WriteTextCommandOldFormat
  // makes the same test, and the two must agree, or a text would have both an Id and a command, or
  // neither.
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) withText = 0;
  if (state->GetText() && withText)
    out << "<Text Id='" << project->AddText(FormatTextOldFormat(state->GetText())) << "'>\n";
  else
    out << "<Text>\n";
  WriteColorOldFormat("Color", state->GetTextColor(), state->GetTextColorFlag(), state->GetTranslucent(), out);
  out << "<Font Id='" << project->AddFont(state->GetFont()) << "'"
      << "/>\n";
  out << "<Alignment>" << GetAlignmentText(state->GetTextJustify()) << "</Alignment>\n";
  out << "<Wrap>" << TrueFalse(state->IsWordWrapped() != 0) << "</Wrap>\n";
  // Started on 1815 and ended on 1814: written only when both hold.
  if (Supported(pnl::kPropScrollingTextJoin, 0) && state->GetScrollTextJoin() != 0 &&
      Supported(pnl::kPropScrollingTextOffset, 0) && Supported(pnl::kPropScrollLimit, 0))
    out << "<Scrolling Offset='" << state->GetScrollTextOffset() << "'"
        << " Limit='" << (state->IsScrollLimited() ? "True'/>\n" : "False'/>\n");
  out << "</Text>\n";
}

// The commandsOpen argument says whether the caller has already begun the Commands element. This
// method begins it when needed but does not end it. The result is 1 if a command was written, so a
// caller that had not begun the element knows from it that there is one to end.
int CFennikControlConversion::WriteTextCommandOldFormat(CPanelControlState* state, int withText, int commandsOpen) {
  XmlOut& out = OldOut();
  if (state->IsIndirectText() && state->GetIndirectTextJoin() != 0) withText = 0;
  bool open = commandsOpen != 0;
  int wrote = 0;
  // Reached with an indirect join, which has just cleared withText, and also when the caller
  // passes 0 itself.
  if (withText == 0) {
    if (!open) WriteBeginCommands(out);
    open = true;
    WriteCommandsOldFormat(state->GetIndirectTextJoin(), "Serial", nullptr, "IndirectText", nullptr, out);
    wrote = 1;
  }
  if (Supported(pnl::kPropScrollingTextJoin, 0) && state->GetScrollTextJoin() != 0) {
    if (!open) WriteBeginCommands(out);
    // Marks the element as begun so that a second command goes into the same one. With both joins
    // set, Commands is begun once and holds two commands.
    open = true;
    WriteCommandsOldFormat(state->GetScrollTextJoin(), "AnalogFeedback", nullptr, "VerticalScrolling", nullptr, out);
    wrote = 1;
  }
  return wrote;
}

// Enters the image in the project's table and writes a complete Image element that refers to it,
// end tag included. The current format splits this between WriteImage and WriteDynamicGraphic.
void CFennikControlConversion::WriteImageOldFormat(RECT rect, const char* name, unsigned long transparentColour,
                                                   CFennikPageConversion* page, int builtIn, int translucency,
                                                   const char* path, int serialJoin, const char* ratioText,
                                                   int refreshRate, int width, int height) {
  if (!name) return;
  std::string fileName = name;
  // A built-in image may be given by a bare name, which is then looked up to get its file name. If
  // the lookup fails, nothing is stored or written. A name with a dot is taken as a file name
  // already.
  if (builtIn && fileName.find('.') == std::string::npos) {
    char buffer[200] = {0};
    if (!pnlGetImageFileName(buffer, sizeof buffer, name, "")) return;
    fileName = buffer;
  }
  // The name keeps its folders; the file stores it in its XML form.
  FennikResource image;
  image.data = Escape(fileName.c_str());
  image.hasData = true;
  image.format = FormatOf(fileName);
  // The size stored with the image is the one passed in separately; the rectangle gives only the
  // place and size written in the element.
  image.width = width;
  image.height = height;
  image.native = builtIn ? 1 : 0;
  const int id = page->GetFennikProject()->AddImage(image);
  XmlOut& out = page->OldStream();
  out << "<Image Id='" << id << "'";
  // A translucency of -1 means no Alpha attribute, while 0 writes full opacity, 255. A value of 50
  // gives 255 - 12750 * 0.01 = 127.5.
  if (translucency != -1) {
    out << " Alpha='";
    out.Fraction(255.0 - (translucency * 255) * 0.01) << "'";
  }
  if (path || serialJoin) {
    // The quote opened here is closed further down. When there is an aspect ratio, its text closes
    // the first quote and opens one of its own, so the single closing quote at the end fits both
    // cases.
    out << " RefreshRate='" << refreshRate;
    if (ratioText)
      out << "'"
          << " AspectRatio='" << ratioText;
    out << "'";
  }
  out << ">\n"
      << "<Position>\n"
      << "<X>" << rect.left << "</X>\n"
      << "<Y>" << rect.top << "</Y>\n"
      << "</Position>\n"
      << "<Size>\n"
      << "<Width>" << rect.right - rect.left << "</Width>\n"
      << "<Height>" << rect.bottom - rect.top << "</Height>\n"
      << "</Size>\n";
  // A colour value of 0 stands for no transparent colour, so pure black cannot be given as one.
  if (transparentColour != 0) {
    out << "<TransparentColor A='0'";
    RgbBytes(out, transparentColour);
    out << "/>\n";
  }
  out << "</Image>\n";
}

// ---------------------------------------------------------------------------
// Images

std::string CFennikControlConversion::GenerateImageFileName(const char* path) {
  if (!path) return {};
  std::string out;
  for (const char c : LastComponent(path)) {
    if (c == '&')
      out += '~';
    else if (c == ' ')
      out += "_20";
    else
      out += c;
  }
  return out;
}

// An empty result means that the name was refused and has been reported to the project with the
// page and the control. The caller has to treat it as no file.
std::string CFennikControlConversion::CheckedImageFileName(const char* path) {
  const std::string name = GenerateImageFileName(path);
  if (IsPlainFileName(name)) return name;
  const char* page = GetFennikPage()->GetName();
  GetFennikProject()->ReportBadFileName(page, GetObjectName() ? GetObjectName() : GetControlType(), name);
  return {};
}

// Stores the image without its folders, where WriteImageOldFormat keeps them, and returns its
// number in the project's table. The result is -1, with nothing stored, when a built-in name
// cannot be looked up.
int CFennikControlConversion::CreateImageObject(const char* name, int width, int height, int builtIn,
                                                CFennikPageConversion* page) {
  std::string component = LastComponent(name);
  // The cut comes before the test for a dot, so the shortened name decides whether a lookup is
  // made.
  if (component.size() > 255) component.resize(255);
  std::string text;
  if (builtIn && component.find('.') == std::string::npos) {
    char buffer[200] = {0};
    if (!pnlGetImageFileName(buffer, sizeof buffer, component.c_str(), "")) return -1;
    text = buffer;
  } else {
    text = Escape(component.c_str());
  }
  FennikResource image;
  image.data = text;
  image.hasData = true;
  image.format = FormatOf(text);
  image.width = width;
  image.height = height;
  image.native = builtIn ? 1 : 0;
  return page->GetFennikProject()->AddImage(image);
}

// Leaves a tag open on purpose: the Image tag itself or, with a transparent colour, the
// TransparentColor tag inside it. WriteDynamicGraphic has to come next on the same page to end it.
void CFennikControlConversion::WriteImage(RECT, const char* name, unsigned long transparentColour,
                                          CFennikPageConversion* page, int builtIn, int translucency, const char* path,
                                          int serialJoin, const char*, int refreshRate, int width, int height,
                                          int fillMode) {
  const int id = CreateImageObject(name, width, height, builtIn, page);
  XmlOut& out = page->Stream();
  out << "<Image Id='" << id << "'";
  if (translucency != -1) {
    out << " Alpha='";
    out.Fraction(1.0 - translucency * 0.01) << "'";
  }
  if (path || serialJoin) {
    // The path is optional here: a serial join without a path still gets the refresh rate.
    if (path) out << " Path='" << Escape(path) << "'";
    out << " RefreshRate='" << refreshRate << "'";
  }
  if (fillMode != -1) out << " FillMode='" << fillMode << "'";
  // Set for both outcomes, so that a value left from an earlier image cannot mislead
  // WriteDynamicGraphic. It is the one link between the two calls.
  page->SetTransparentColorOpen(transparentColour != 0);
  if (transparentColour != 0) {
    out << ">\n"
        << "<TransparentColor";
    RgbFractions(out, transparentColour);
    out << " A='0'";
  }
}

// Finishes what WriteImage began. The result is 0 for a static image and 1 when bindings were
// written; in the second case the Image element is still open, and its end tag is up to the
// caller.
int CFennikControlConversion::WriteDynamicGraphic(int serialJoin, const char* path, int errorJoin, int fillModeJoin,
                                                  CFennikPageConversion* page, int) {
  XmlOut& out = page->Stream();
  // The mark is read and cleared before the first return, so it does not carry over to the next
  // image.
  const bool transparent = page->IsTransparentColorOpen();
  page->SetTransparentColorOpen(false);
  if (serialJoin == 0 && !path) {
    // This ends whichever tag is open. Without a transparent colour that is the Image itself; with
    // one it is the colour, and the Image around it stays open.
    out << " />\n";
    return 0;
  }
  // An open transparent colour ends first: the image's tag has ended
  // already, and its bindings follow.
  if (transparent)
    out << " />\n";
  else
    out << ">\n";
  out << "<Bindings>\n";
  if (serialJoin)
    out << "<Binding Id='" << serialJoin << "'"
        << " Type='Serial'"
        << " Property='Path'/>\n";
  // Reached only with a serial join or a path, so a fill mode join alone gives no binding.
  if (fillModeJoin)
    out << "<Binding Id='" << fillModeJoin << "'"
        << " Type='Digital'"
        << " Property='FillMode'/>\n";
  out << "</Bindings>\n";
  if (errorJoin) {
    out << "<Commands>\n"
        << "<Command Action ='DynamicGraphicError' Id='" << errorJoin << "'"
        << " Type='Analog'"
        << " />\n"
        << "</Commands>\n";
  }
  return 1;
}

// Converts a picture to the panel's depth, encodes it by its extension, writes it and lists it in
// the project. The result is the transparent colour passed in, or all bits set when there is no
// picture or it cannot be converted or encoded.
unsigned long CFennikControlConversion::CreateImageFile(CImageResource* res, const std::string& fileName,
                                                        CFennikPageConversion* page, int transparentFlag, int dither,
                                                        unsigned long ditherStyle, int mode,
                                                        unsigned long transparentColour, RECT, unsigned long background,
                                                        unsigned long foreground) {
  constexpr auto kFailed = static_cast<unsigned long>(-1);
  CFennikProjectConversion* project = page->GetFennikProject();
  // Several controls may use one file, and it is written once. This comes before the null test, so
  // a file already listed succeeds even without a resource.
  if (project->IsFileAlreadyInFileList(fileName.c_str())) return transparentColour;
  if (!res) return kFailed;
  // A depth of 0 or less turns off both depth conversions below.
  const int depth = pnlGetBitsPerPixel("");
  // The picture of a project read back from its file is in memory; one
  // named by a file only is read now.
  if (!res->HasImage()) res->Load();
  // The object is owned here and freed on every return. The picture pointer is not deleted
  // separately and is used only while the object exists.
  std::unique_ptr<CImageResource> object(GetImageClass(fileName.c_str()));
  CImageResource* picture = res->CreateImageResCopy(object.get(), mode == 0 ? 5 : 1);
  if (!picture) return kFailed;
  // A picture of one bit per pixel has no colours of its own to keep, so it takes the caller's
  // foreground and background. This has to come before the conversions, which may change the depth
  // being tested.
  if (picture->GetBitsPerPixel(0) == 1) picture->ResTwoColor(foreground, background, nullptr, 1);
  if (dither) picture->ResDitherBitmap16bit(ditherStyle, 0, 0);
  // At a depth of 16 a 24-bit picture is brought down to 16. An 8-bit picture is raised to 16 only
  // if it is transparent, and otherwise keeps its 8 bits.
  if (depth > 0 && picture->GetBitsPerPixel(0) > depth) picture->ConvertColorPixel(depth, 4, nullptr, 0);
  if (transparentFlag && depth > 0 && picture->GetBitsPerPixel(0) < depth) {
    // The transparency is set before the conversion, so that the picture already carries it when
    // its pixels are changed.
    picture->SetTransparency(1);
    picture->SetTransparencyColor(transparentColour);
    picture->ConvertColorPixel(depth, 4, nullptr, 0);
  }
  if (dither) picture->ResDitherBitmap16bit(ditherStyle, 0, 0);
  // The file's kind follows its extension (".pcx" carries JPEG data).
  const std::string ext = "." + FormatOf(fileName);
  std::vector<std::uint8_t> bytes;
  bool encoded = false;
  // PNG and BMP keep the panel's depth the picture now has.
  if (qv::EqualNoCase(ext, ".png"))
    encoded = qv::image::EncodePng(picture->GetImage(), bytes, true);
  else if (qv::EqualNoCase(ext, ".jpg") || qv::EqualNoCase(ext, ".pcx"))
    encoded = picture->SaveImageToMemory(kImageFormatJpeg, 16, 0, bytes);
  else if (qv::EqualNoCase(ext, ".gif"))
    encoded = qv::image::EncodeGif(picture->GetImage(), bytes);
  else
    encoded = qv::image::EncodeBmp(picture->GetImage(), bytes, true);
  if (!encoded) return kFailed;
  // The folders are removed, so the file is written and listed under its bare name.
  const std::string name = LastComponent(fileName.c_str());
  // A file that cannot be written fails the compile (reported): the page
  // must not name an image the archive lacks.
  if (!project->WriteOutputFile(name, std::string(bytes.begin(), bytes.end()))) return transparentColour;
  // The entry is made after the write has succeeded, so the list gains no file that was not
  // written. Its size is that of the encoded bytes, not of the picture in memory.
  FennikFile entry;
  entry.name = name;
  entry.size = static_cast<long>(bytes.size());
  project->AddFile(entry);
  return transparentColour;
}
