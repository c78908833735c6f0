// The control kinds of the Fennik family: what each writes inside its
// looks and after them.
#include <cstring>

#include "qvconvert/fennik.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

using namespace qv::fennik;

namespace {

// Only an answer of 2 counts as support; any other value makes the callers leave the attribute or
// element out.
bool Supported(int id, int value) { return pnlIsPropSupport(id, value, -1, "") == 2; }

// A binding of the control's bindings list.
void Binding(XmlOut& out, int id, const char* type, const char* property) {
  out << "<Binding Id='" << id << "'"
      << " Type='" << type << "'"
      << " Property='" << property << "'/>\n";
}

// A press or release command of a join: " Value='True' />" and the like.
void PressCommand(XmlOut& out, const char* action, int id, const char* type, const char* value) {
  // A null value leaves the Value attribute out, as the slider needs for the touch on its analog
  // join.
  out << "<Command Action='" << action << "' Id='" << id << "'"
      << " Type='" << type << "'";
  if (value) out << " Value='" << value << "'";
  out << " />\n";
}

// Speeds are held in hundredths, so 50 becomes 0.5. The value -1 is a mark of its own and is
// written as it is, not as -0.01.
std::string Duration(double speed) { return speed == -1.0 ? std::string("-1") : FormatDouble(speed / 100.0); }

}  // namespace

// ---------------------------------------------------------------------------
// Button

CFennikButtonConversion::CFennikButtonConversion(CFennikPageConversion* page, int inactiveCount, int activeCount)
    : CFennikControlConversion(page, inactiveCount, activeCount) {
  // m_states gets the same counts as the base, so both agree on how many states of each kind
  // exist.
  m_states.Create(inactiveCount, activeCount);
}

int CFennikButtonConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// Reports 1 even when the button was left out, so a button without a valid place does not look
// like a failed export.
int CFennikButtonConversion::Export() {
  PrepareButton();
  return 1;
}

// Writes the whole button. In the current format PrepareControl leaves the VisualStyles element
// open, and the rest is added here: bindings to the join, press commands, page jump and the
// closing tags.
int CFennikButtonConversion::PrepareButton() {
  // The member says whether the click is suppressed, while the writers want to know whether there
  // is one, hence the reversal.
  const int keyClick = m_suppressKeyClick == 0 ? 1 : 0;
  if (!IsCurrentFormat()) {
    PrepareControlOldFormat(keyClick);
    AdvanceProgress();
    return 1;
  }
  // On 0 there is no open element to close, so none of the closing tags below may be written.
  if (!PrepareControl(keyClick)) return 1;
  XmlOut& out = Out();
  out << "</VisualStyles>\n";
  const int join = GetJoin();
  // Remembers whether the Commands element is open, because the join and the page jump share one.
  // With join 12 and a jump to "Main" it holds TouchDown, TouchUp and the page flip; with the jump
  // alone, the jump opens it.
  bool commands = false;
  if (join != 0) {
    out << "<Bindings>\n";
    Binding(out, join, "Digital", "State");
    out << "</Bindings>\n";
    out << "<Commands>\n";
    commands = true;
    PressCommand(out, "TouchDown", join, "Digital", "True");
    PressCommand(out, "TouchUp", join, "Digital", "False");
  }
  const char* flip = GetPageJumpName();
  // Null, "None" and "(None)" all mean no jump. "(Return)" is not a page name and is written as
  // the word Return.
  if (flip && std::strcmp(flip, "None") != 0 && std::strcmp(flip, "(None)") != 0) {
    if (!commands) out << "<Commands>\n";
    commands = true;
    out << "<Command Action='TouchDown' PageFlip='" << (std::strcmp(flip, "(Return)") == 0 ? "Return" : Escape(flip))
        << "'";
    if (Supported(pnl::kPropJumpTransition, 0)) {
      // The duration is held in hundredths: 25 is written as 0.25, while -1 passes through
      // unchanged.
      out << " Transition='" << m_jumpEffect << "'"
          << " TransitionDuration='"
          << (m_jumpDuration == -1 ? std::string("-1") : FormatDouble(m_jumpDuration / 100.0)) << "'";
    }
    out << " />\n";
  }
  if (commands) out << "</Commands>\n";
  out << "</Control>\n";
  AdvanceProgress();
  return 1;
}

// Writes the content of one button look in a fixed order: face, frame, picture, text, end of the
// look. A button without a picture skips that part and still gets its text and end.
void CFennikButtonConversion::WriteControlState(CPanelControlState* state, int kind) {
  if (!IsCurrentFormat()) {
    WriteControlStateOldFormat(state, kind);
    return;
  }
  // The cast relies on the states being the ones m_states created for this class.
  auto* s = static_cast<CPanelButtonState*>(state);
  WriteFace(s, 0);
  WriteFrame(s);
  CImageResource* res = s->GetImageRes();
  const char* imageName = s->GetImageName();
  if (res && imageName && *imageName) {
    CFennikProjectConversion* project = GetFennikProject();
    const int serial = s->GetGraphicSerialJoin();
    const int analog = s->GetGraphicAnalogJoin();
    const int aspect = s->GetAspectJoin();
    const char* path = s->GetDynamicGraphicPath();
    const char* ratio = s->IsMaintainRatio() ? "True" : "False";
    const int width = res->GetWidth(0);
    const int height = res->GetHeight(0);
    // The transparent colour CreateImageFile settles on; it stays 0 for a built-in picture, for
    // which no file is made.
    unsigned long c = 0;
    bool written = true;
    // A picture the panel already has is referred to by its own name with the built-in flag set;
    // no image file is written for it.
    if (project->GetBuildInImageID(imageName) != 0) {
      WriteImage(GetPosition(), imageName, 0, GetFennikPage(), 1, s->GetTranslucent(), path, serial, ratio,
                 s->GetRefreshRate(), width, height, s->GetGraphicFillMode());
    } else {
      const std::string outName = CheckedImageFileName(imageName);
      // Without a usable file name the picture is dropped. The flag then also holds back the
      // dynamic graphic and the closing tag, which would otherwise stand without an opening one.
      if (outName.empty()) {
        written = false;
      } else {
        c = CreateImageFile(res, outName, GetFennikPage(), s->IsTransparentColorFlag(), s->IsDither(),
                            s->GetDitherStyle(), 0, s->GetTransparentColor(), s->GetImagePosition(),
                            s->GetColorBackground(), s->GetColorForeground());
        WriteImage(GetPosition(), outName.c_str(), c, GetFennikPage(), 0, s->GetTranslucent(), path, serial, ratio,
                   s->GetRefreshRate(), width, height, s->GetGraphicFillMode());
      }
    }
    if (written) {
      const int bound = WriteDynamicGraphic(serial, path, analog, aspect, GetFennikPage(), s->GetGraphicFillMode());
      // The Image element needs its own closing tag when something was put inside it: a
      // transparent colour, or what WriteDynamicGraphic reports with a nonzero result.
      if (c != 0 || bound) Out() << "</Image>\n";
    }
  }
  // Text is written when there is a fixed one or when a join supplies it at run time; indirect
  // text with join 0 has no source and does not count.
  if (s->GetText() || (s->IsIndirectText() && s->GetIndirectTextJoin() != 0)) WriteText(s, 1);
  WriteEndVirtualType();
}

// The older layout puts the text ahead of the picture and gives each look its own command list,
// where the current format has one list for the whole button.
void CFennikButtonConversion::WriteControlStateOldFormat(CPanelControlState* state, int kind) {
  auto* s = static_cast<CPanelButtonState*>(state);
  XmlOut& out = OldOut();
  WriteFaceOldFormat(s);
  WriteFrameOldFormat(s);
  WriteTextOldFormat(s, 1);
  const int serial = s->GetGraphicSerialJoin();
  const int analog = s->GetGraphicAnalogJoin();
  const int aspect = s->GetAspectJoin();
  const char* path = s->GetDynamicGraphicPath();
  CImageResource* res = s->GetImageRes();
  const char* imageName = s->GetImageName();
  if (res && imageName && *imageName) {
    const char* ratio = s->IsMaintainRatio() ? "True" : "False";
    // The picture's place inside the control and its size.
    const RECT& p = GetPosition();
    const RECT& r = s->GetImagePosition();
    // The image position is in page coordinates, and subtracting the control's corner makes it
    // relative: a picture at 120 in a control at 100 starts at 20. CreateImageFile still gets the
    // page rectangle.
    const RECT rect{r.left - p.left, r.top - p.top, r.right - p.left, r.bottom - p.top};
    const int width = res->GetWidth(0);
    const int height = res->GetHeight(0);
    if (GetFennikProject()->GetBuildInImageID(imageName) != 0) {
      WriteImageOldFormat(rect, imageName, 0, GetFennikPage(), 1, s->GetTranslucent(), path, serial, ratio,
                          s->GetRefreshRate(), width, height);
    } else {
      const std::string outName = CheckedImageFileName(imageName);
      // Without a usable name only the picture is left out; the commands below are written all the
      // same.
      if (!outName.empty()) {
        const unsigned long c = CreateImageFile(
            res, outName, GetFennikPage(), s->IsTransparentColorFlag(), s->IsDither(), s->GetDitherStyle(), 0,
            s->GetTransparentColor(), s->GetImagePosition(), s->GetColorBackground(), s->GetColorForeground());
        WriteImageOldFormat(rect, outName.c_str(), c, GetFennikPage(), 0, s->GetTranslucent(), path, serial, ratio,
                            s->GetRefreshRate(), width, height);
      }
    }
  }
  WriteEndVirtualTypeOldFormat();
  // Tells which state of the join this look belongs to: True for a nonzero kind, False for 0.
  const char* value = kind ? "True" : "False";
  // The press command below is written whatever the join is, so the list can be opened without
  // first checking that there is something to put in it.
  WriteBeginCommands(out);
  const char* flip = GetPageJumpName();
  if (flip && std::strcmp(flip, "None") != 0 && std::strcmp(flip, "(None)") != 0)
    WriteCommandsOldFormat(0, "PageFlip", nullptr, nullptr, std::strcmp(flip, "(Return)") == 0 ? "Return" : flip, out);
  WriteCommandsOldFormat(GetJoin(), "DigitalPress", nullptr, "State", value, out);
  if (serial) WriteCommandsOldFormat(serial, "Serial", nullptr, "DynamicGraphic", value, out);
  if (analog) WriteCommandsOldFormat(analog, "AnalogFeedback", nullptr, "DynamicGraphicError", value, out);
  if (aspect) WriteCommandsOldFormat(aspect, "DigitalFeedback", nullptr, "AspectRatio", value, out);
  // Without a serial join the fixed path itself is the value, sent with id 0. With a join the path
  // comes through the join and this line must not add a second source.
  if (path && !serial) WriteCommandsOldFormat(0, "Serial", nullptr, "DynamicGraphic", path, out);
  // The last argument is 1 because a command list is already open here.
  WriteTextCommandOldFormat(s, 1, 1);
  WriteEndCommands(out);
}

// ---------------------------------------------------------------------------
// Text

CFennikTextConversion::CFennikTextConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikTextConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// Text has no press commands, so after the looks only the end of the control is added. A result of
// 0 from PrepareControl means there is nothing to close.
int CFennikTextConversion::Export() {
  int r = 0;
  if (!IsCurrentFormat()) {
    r = PrepareControlOldFormat(0);
  } else {
    r = PrepareControl(0);
    if (r == 0) return 1;
    Out() << "</VisualStyles>\n";
    WriteEndControl();
  }
  AdvanceProgress();
  return r;
}

// A look of a text control is its text alone; face and frame are not written in either format.
void CFennikTextConversion::WriteControlState(CPanelControlState* state, int) {
  if (IsCurrentFormat()) {
    WriteText(state, 1);
    WriteEndVirtualType();
    return;
  }
  WriteTextOldFormat(state, 1);
  WriteEndVirtualTypeOldFormat();
  // No command list is open at this point, so 0 is passed, and a nonzero result means one was
  // opened that has to be closed here.
  if (WriteTextCommandOldFormat(state, 1, 0)) WriteEndCommands(OldOut());
}

// ---------------------------------------------------------------------------
// Time, digital, hex and percent gauges

int CFennikModeGaugeConversion::Convert() {
  SetControlType(GetControlType());
  CountWithoutPlaceInOldFormat();
  return Export();
}

// Shared by the time, digital, hex and percent gauges, which differ only in what their
// WriteControlState puts into a look. The analog join drives the Mode of the control.
int CFennikModeGaugeConversion::Export() {
  const int r = PrepareControl(0);
  if (r == 0) return 1;
  XmlOut& out = Out();
  out << "</VisualStyles>\n";
  if (GetJoin() != 0) {
    out << "<Bindings>\n";
    Binding(out, GetJoin(), "Analog", "Mode");
    out << "</Bindings>\n";
  }
  out << "</Control>\n";
  AdvanceProgress();
  // Reached only when a gauge was really written; one that PrepareControl turned away does not
  // touch the display version.
  GetFennikProject()->SetDisplayVersion(1);
  return r;
}

// Opens the Format element and leaves it open. Each gauge must write its own inner element and the
// closing tag before it goes on to the face.
void CFennikModeGaugeConversion::WriteFormatHead(CPanelControlState* state) {
  Out() << "<Format Type='" << GetFormatHead() << "'"
        << (state->IsSignedFeedback() != 0 ? " Signed='True'>\n" : " Signed='False'>\n");
}

CFennikTimeConversion::CFennikTimeConversion(CFennikPageConversion* page, int stateCount)
    : CFennikModeGaugeConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

void CFennikTimeConversion::WriteControlState(CPanelControlState* state, int) {
  WriteFormatHead(state);
  auto* s = static_cast<CPanelTimeState*>(state);
  // Only two timer formats are used: 0 with the hour shown and 2 without it.
  Out() << (s->IsDisplayHour() ? "<Timer Format='0' />\n" : "<Timer Format='2' />\n") << "</Format>\n";
  WriteFace(state, 0);
  WriteText(state, 0);
  WriteEndVirtualType();
}

CFennikDigitalGaugeConversion::CFennikDigitalGaugeConversion(CFennikPageConversion* page, int stateCount)
    : CFennikModeGaugeConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

void CFennikDigitalGaugeConversion::WriteControlState(CPanelControlState* state, int) {
  WriteFormatHead(state);
  auto* s = static_cast<CPanelDigitalGaugeState*>(state);
  // Both numbers go out as the state holds them, unlike the hex gauge, which adds one to its
  // digits.
  Out() << "<Digital DecimalPosition='" << s->GetDecimalDigit() << "'"
        << " Digits='" << s->GetDigit() << "'"
        << " />\n"
        << "</Format>\n";
  WriteFace(state, 0);
  WriteText(state, 0);
  WriteEndVirtualType();
}

CFennikHexGaugeConversion::CFennikHexGaugeConversion(CFennikPageConversion* page, int stateCount)
    : CFennikModeGaugeConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

void CFennikHexGaugeConversion::WriteControlState(CPanelControlState* state, int) {
  WriteFormatHead(state);
  auto* s = static_cast<CPanelHexGaugeState*>(state);
  // The stored digit count is one less than the number of places shown: 3 is written as 4. Prefix
  // and Suffix are present in each case and are empty when switched off.
  Out() << (s->IsPrefix0x() ? "<Hex Prefix='0x'" : "<Hex Prefix=''") << (s->IsSuffixH() ? " Suffix='H'" : " Suffix=''")
        << " Digits='" << s->GetDigit() + 1 << "'"
        << " />\n"
        << "</Format>\n";
  WriteFace(state, 0);
  WriteText(state, 0);
  WriteEndVirtualType();
}

CFennikPercentConversion::CFennikPercentConversion(CFennikPageConversion* page, int stateCount)
    : CFennikModeGaugeConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

void CFennikPercentConversion::WriteControlState(CPanelControlState* state, int) {
  WriteFormatHead(state);
  auto* s = static_cast<CPanelPercentState*>(state);
  // The state's decimal digit becomes the Precision, and the symbol flag decides on the percent
  // sign; the closing Format tag ends what WriteFormatHead opened.
  Out() << "<Percent Range='" << s->GetRange() << "'"
        << " Precision='" << s->GetDecimalDigit() << "'"
        << (s->IsDisplayPercentSymbol() ? " Symbol='True'/>\n" : " Symbol='False'/>\n") << "</Format>\n";
  WriteFace(state, 0);
  WriteText(state, 0);
  WriteEndVirtualType();
}

// ---------------------------------------------------------------------------
// Video

CFennikVideoConversion::CFennikVideoConversion(CFennikPageConversion* page, int inactiveCount, int activeCount)
    : CFennikControlConversion(page, inactiveCount, activeCount) {
  m_states.Create(inactiveCount, activeCount);
}

int CFennikVideoConversion::Convert() {
  SetControlType(GetControlType());
  CountWithoutPlaceInOldFormat();
  return Export();
}

// The progress moves on whether or not the control was written, so a video without a valid place
// is still counted.
int CFennikVideoConversion::Export() {
  const int r = PrepareControl(0);
  AdvanceProgress();
  return r;
}

// Replaces the usual writing of the looks, since a video has exactly two: State 1 from the first
// active state and State 0 from the first inactive one. WriteControl opens the control, and this
// method closes it.
int CFennikVideoConversion::PrepareControl(int keyClick) {
  if (!WriteControl(keyClick)) return 0;
  XmlOut& out = Out();
  // The video's styles carry no mode; the active one comes first.
  out << "<VisualStyles>\n"
      << "<VisualStyle"
      << " State='1'"
      << ">\n";
  // If there is no active state, the look is still written, but empty. Its closing tag comes from
  // here, not from WriteVideoState.
  if (CPanelControlState* s = GetActiveState(0)) WriteVideoState(s, 1);
  out << "</VisualStyle>\n"
      << "<VisualStyle"
      << " State='0'"
      << ">\n";
  // For the inactive look WriteVideoState closes both the look and the VisualStyles element; the
  // other branch writes the same two tags, so the markup stays balanced without a state.
  if (CPanelControlState* s = GetInactiveState(0))
    WriteVideoState(s, 0);
  else
    out << "</VisualStyle>\n"
        << "</VisualStyles>\n";
  const int join = GetJoin();
  // One join that is not 0 is enough to open the element, and joins that are 0 are left out. With
  // none set, no empty Bindings element appears.
  if (join || m_joinLeft || m_joinTop || m_joinWidth || m_joinHeight) {
    out << "<Bindings>\n";
    if (join) Binding(out, join, "Digital", "State");
    if (m_joinLeft) Binding(out, m_joinLeft, "Analog", "X");
    if (m_joinTop) Binding(out, m_joinTop, "Analog", "Y");
    if (m_joinWidth) Binding(out, m_joinWidth, "Analog", "Width");
    if (m_joinHeight) Binding(out, m_joinHeight, "Analog", "Height");
    out << "</Bindings>\n";
  }
  out << "</Control>\n";
  GetFennikProject()->SetDisplayVersion(1);
  return 1;
}

// The two looks are ended differently: with active set, it returns with the look still open for
// PrepareControl to close; otherwise it closes the look and the list of looks itself.
int CFennikVideoConversion::WriteVideoState(CPanelControlState* state, int active) {
  XmlOut& out = Out();
  if (active) {
    WriteFace(state, 1);
    // The text is optional here, while the face is written in any case.
    if (state->GetText()) WriteText(state, 1);
    return 1;
  }
  // The fixed address is used only when no serial join is set; with a join, the source comes
  // through the binding below.
  if (m_hasUrl && m_serialJoin == 0) {
    // The stream's address in its XML form, as stored and compared.
    FennikResource video;
    video.data = Escape(m_url.c_str()).substr(0, 1024);
    video.hasData = true;
    video.format = "MJPG";
    // AddVideo registers the stream with the project and returns the id by which this look refers
    // to it.
    out << "<Video Id='" << GetFennikProject()->AddVideo(video) << "'"
        << " />\n";
  }
  if (m_serialJoin != 0) {
    // The image id is the join itself.
    out << "<Image Id='" << m_serialJoin << "'"
        << " Alpha='"
        << "1' >\n"
        << "<Bindings>\n";
    Binding(out, m_serialJoin, "Serial", "Path");
    out << "</Bindings>\n"
        << "</Image>\n";
  }
  out << "</VisualStyle>\n"
      << "</VisualStyles>\n";
  return 1;
}

// ---------------------------------------------------------------------------
// Slider and analog gauge

int CFennikGaugeBarConversion::ExportBar(const char* backdropName, int keyClick) {
  // Common end of the slider and the analog gauge. The bar is a backdrop followed by one or two
  // moving parts, each a control of its own. WriteControlStateData leaves the part it wrote last
  // open, and it is closed here.
  if (!WriteSliderControl(keyClick, backdropName)) return 1;
  Out() << "</Control>\n";  // the last moving part
  AdvanceProgress();
  return 1;
}

// A line with a style needs two moving parts, one for each fill direction, so the data is written
// twice. With join 20 the first part is bound to 20 and the second to 21.
void CFennikGaugeBarConversion::WriteControlState(CPanelControlState* state, int kind) {
  auto* s = static_cast<CPanelGaugeBaseState*>(state);
  const bool styledLine = s->GetBarOrLine() == 1 && s->GetLineStyle() != 0;
  if (styledLine) s->SetBarFillDirection(1);
  WriteControlStateData(state, kind, 0);
  // Direction and join are read afresh by WriteControlStateData, so both have to be changed before
  // the second call.
  if (styledLine) {
    s->SetBarFillDirection(0);
    SetJoin(GetJoin() + 1);
    WriteControlStateData(state, kind, 1);
  }
}

// Writes either the face picture of the backdrop or the indicator picture of the moving part. The
// two have separate resources, names, dither and colour settings; only translucency and fill mode
// are shared.
void CFennikGaugeBarConversion::WritePicture(CPanelGaugeBaseState* s, bool indicator) {
  CImageResource* res = indicator ? s->GetIndicatorImageRes() : s->GetFaceImageRes();
  const char* name = indicator ? s->GetIndicatorImageName() : s->GetFaceImageName();
  if (!res || !name || !*name) return;
  const int width = res->GetWidth(0);
  const int height = res->GetHeight(0);
  if (GetFennikProject()->GetBuildInImageID(name) != 0) {
    WriteImage(GetPosition(), name, 0, GetFennikPage(), 1, 0, nullptr, 0, nullptr, 0, width, height,
               s->GetGraphicFillMode());
    // No WriteDynamicGraphic follows as it does for a button, so the tag that WriteImage leaves
    // open is ended directly.
    Out() << " />\n";
    return;
  }
  const std::string outName = CheckedImageFileName(name);
  if (outName.empty()) return;
  const unsigned long c =
      indicator ? CreateImageFile(res, outName, GetFennikPage(), s->IsIndicatorTransparentColorFlag(),
                                  s->IsIndicatorDither(), s->GetIndicatorDitherStyle(), 0,
                                  s->GetIndicatorTransparentColor(), s->GetIndicatorImagePosition(),
                                  s->GetIndicatorColorBackground(), s->GetIndicatorColorForeground())
                : CreateImageFile(res, outName, GetFennikPage(), s->IsFaceTransparentColorFlag(), s->IsFaceDither(),
                                  s->GetFaceDitherStyle(), 0, s->GetFaceTransparentColor(), s->GetFaceImagePosition(),
                                  s->GetFaceColorBackground(), s->GetFaceColorForeground());
  WriteImage(GetPosition(), outName.c_str(), c, GetFennikPage(), 0, s->GetTranslucent(), nullptr, 0, nullptr, 0, width,
             height, s->GetGraphicFillMode());
  Out() << " />\n";
  // With a transparent colour the Image element has content and needs its own closing tag as well.
  if (c != 0) Out() << "</Image>\n";
}

// Pass 0 first completes the look of the backdrop. Both passes then close the control that is open
// and begin a new moving part, which stays open. A styled line thus gives backdrop, first part,
// second part; other bars stop after the first part.
void CFennikGaugeBarConversion::WriteControlStateData(CPanelControlState* state, int, int pass) {
  auto* s = static_cast<CPanelGaugeBaseState*>(state);
  XmlOut& out = Out();
  const int d = s->GetBarFillDirection();
  const int b = s->GetBarOrLine();
  const int o = s->GetLineOrientation();
  const int st = s->GetLineStyle();
  const int t = s->GetLineThickness();
  // The indicator picture belongs to a bar (0) and to a line without a style. The two parts of a
  // styled line carry only their colour and text.
  const bool indicatorShown = b == 0 || (b == 1 && st == 0);
  // The backdrop exists once, so a second pass must not write its gauge, face picture and text
  // again.
  if (pass == 0) {
    WriteGauge(s, s->GetGaugeColor(), s->GetGaugeColorFlag());
    WritePicture(s, false);
    WriteText(s, 1);
    out << "</VisualStyle>\n"
        << "</VisualStyles>\n";
  }
  out << "</Control>\n";  // the backdrop, or the first moving part
  if (!WriteControl(0)) return;
  out << "<VisualStyles>\n"
      << "<VisualStyle"
      << " State='0'"
      << " Mode='0'"
      << ">\n";
  const char* signedText = TrueFalse(s->IsSignedFeedback() != 0);
  // Only the slider passes on its spring return setting; the gauge hands over 0 and no text for
  // it.
  if (IsSlider())
    WriteSliderFormat(d, b, o, st, t, signedText, 1, TrueFalse(IsSpringReturnedBar() != 0));
  else
    WriteSliderFormat(d, b, o, st, t, signedText, 0, nullptr);
  WriteGauge(s, s->GetIndicatorColor(), s->GetIndicatorColorFlag());
  if (indicatorShown) WritePicture(s, true);
  WriteText(s, 1);
  out << "</VisualStyle>\n"
      << "</VisualStyles>\n";
  // For the second part of a styled line this is already the raised join. The digital join is the
  // same for both parts.
  const int a = GetJoin();
  const int g = GetDigitalJoinOfBar();
  if (a || g) {
    out << "<Bindings>\n";
    if (a) Binding(out, a, "Analog", "Mode");
    if (g) Binding(out, g, "Digital", "State");
    out << "</Bindings>\n";
  }
  // A gauge only shows a value, so it has bindings but no commands. A slider also sends: the
  // analog join on touch and as feedback, the digital join True on touch and False on release.
  if (IsSlider() && (a || g)) {
    out << "<Commands>\n";
    if (a) {
      PressCommand(out, "TouchDown", a, "Analog", nullptr);
      PressCommand(out, "AnalogFeedback", a, "Analog", "Mode");
    }
    if (g) {
      PressCommand(out, "TouchDown", g, "Digital", "True");
      PressCommand(out, "TouchUp", g, "Digital", "False");
    }
    out << "</Commands>\n";
  }
}

CFennikSliderConversion::CFennikSliderConversion(CFennikPageConversion* page, int stateCount)
    : CFennikGaugeBarConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikSliderConversion::Convert() {
  SetControlType(GetControlType());
  CountWithoutPlaceInOldFormat();
  return Export();
}

CFennikAnalogGaugeConversion::CFennikAnalogGaugeConversion(CFennikPageConversion* page, int stateCount)
    : CFennikGaugeBarConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikAnalogGaugeConversion::Convert() {
  SetControlType(GetControlType());
  CountWithoutPlaceInOldFormat();
  Export();
  return 1;
}

// ---------------------------------------------------------------------------
// Image

CFennikImageConversion::CFennikImageConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikImageConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// In the current format the closing tags are added here after the looks; the older writer needs
// nothing after it. If PrepareControl wrote nothing, the method still reports 1.
int CFennikImageConversion::Export() {
  int r = 1;
  if (IsCurrentFormat()) {
    r = PrepareControl(0);
    if (r == 0) return 1;
    Out() << "</VisualStyles>\n";
    WriteEndControl();
  } else {
    r = PrepareControlOldFormat(0);
  }
  AdvanceProgress();
  return r;
}

// By the time a look's content is asked for, the look is already open. Each way out of this
// method, early or not, therefore writes the matching end, or the page would no longer be
// balanced.
void CFennikImageConversion::WriteControlState(CPanelControlState* state, int kind) {
  auto* s = static_cast<CPanelImageState*>(state);
  // A state without a picture is reported as an error, yet the look is still ended in the format
  // of this compile.
  if (!s->GetImageRes()) {
    SendErrorMassage(10, "Image object is empty");
    if (IsCurrentFormat())
      WriteEndVirtualType();
    else
      WriteEndVirtualTypeOldFormat();
    return;
  }
  if (!IsCurrentFormat()) {
    WriteControlStateOldFormat(state, kind);
    return;
  }
  const char* name = s->GetResName();
  // A state without a resource name gives an empty look and no message.
  if (!name) {
    WriteEndVirtualType();
    return;
  }
  CImageResource* res = s->GetImageRes();
  const int serial = s->GetGraphicSerialJoin();
  const int analog = s->GetGraphicAnalogJoin();
  const int aspect = s->GetAspectJoin();
  const char* path = s->GetDynamicGraphicPath();
  const char* ratio = s->IsMaintainRatio() ? "True" : "False";
  const int width = res->GetWidth(0);
  const int height = res->GetHeight(0);
  // The transparent colour the image's head was written with (none for a
  // picture built into the panel).
  unsigned long transparent = 0;
  if (GetFennikProject()->GetBuildInImageID(name) != 0) {
    WriteImage(GetPosition(), name, 0, GetFennikPage(), 1, s->GetTranslucent(), path, serial, ratio,
               s->GetRefreshRate(), width, height, s->GetGraphicFillMode());
  } else {
    const std::string outName = CheckedImageFileName(name);
    if (outName.empty()) {
      WriteEndVirtualType();
      return;
    }
    // The picture is made for the whole rectangle of the control, whereas a button uses the
    // picture's own rectangle inside it.
    transparent =
        CreateImageFile(res, outName, GetFennikPage(), s->IsTransparentColorFlag(), s->IsDither(), s->GetDitherStyle(),
                        0, s->GetTransparentColor(), GetPosition(), s->GetColorBackground(), s->GetColorForeground());
    WriteImage(GetPosition(), outName.c_str(), transparent, GetFennikPage(), 0, s->GetTranslucent(), path, serial,
               ratio, s->GetRefreshRate(), width, height, s->GetGraphicFillMode());
  }
  const int bound = WriteDynamicGraphic(serial, path, analog, aspect, GetFennikPage(), s->GetGraphicFillMode());
  // Same rule as for the button: the closing tag is needed only when a colour or a dynamic graphic
  // was put inside the element.
  if (transparent != 0 || bound) Out() << "</Image>\n";
  WriteEndVirtualType();
}

// Writes the picture and then the commands for its joins. If the name is not usable, the picture
// is dropped but its commands stay.
void CFennikImageConversion::WriteControlStateOldFormat(CPanelControlState* state, int kind) {
  auto* s = static_cast<CPanelImageState*>(state);
  XmlOut& out = OldOut();
  CImageResource* res = s->GetImageRes();
  const char* name = s->GetResName();
  if (res && name) {
    const int serial = s->GetGraphicSerialJoin();
    const int analog = s->GetGraphicAnalogJoin();
    const int aspect = s->GetAspectJoin();
    const char* path = s->GetDynamicGraphicPath();
    const char* ratio = s->IsMaintainRatio() ? "True" : "False";
    const int width = res->GetWidth(0);
    const int height = res->GetHeight(0);
    if (GetFennikProject()->GetBuildInImageID(name) != 0) {
      WriteImageOldFormat(GetPosition(), name, 0, GetFennikPage(), 1, s->GetTranslucent(), path, serial, ratio,
                          s->GetRefreshRate(), width, height);
    } else {
      const std::string outName = CheckedImageFileName(name);
      if (!outName.empty()) {
        const unsigned long c = CreateImageFile(res, outName, GetFennikPage(), s->IsTransparentColorFlag(),
                                                s->IsDither(), s->GetDitherStyle(), 0, s->GetTransparentColor(),
                                                GetPosition(), s->GetColorBackground(), s->GetColorForeground());
        WriteImageOldFormat(GetPosition(), outName.c_str(), c, GetFennikPage(), 0, s->GetTranslucent(), path, serial,
                            ratio, s->GetRefreshRate(), width, height);
      }
    }
    const char* value = kind ? "True" : "False";
    bool open = false;
    // Opens the command list with the first command, so an image without joins and without a path
    // gets no empty list. The button needs no such step because its press command is written in
    // every case.
    auto begin = [&] {
      if (!open) WriteBeginCommands(out);
      open = true;
    };
    if (serial) begin(), WriteCommandsOldFormat(serial, "Serial", nullptr, "DynamicGraphic", value, out);
    if (analog) begin(), WriteCommandsOldFormat(analog, "AnalogFeedback", nullptr, "DynamicGraphicError", value, out);
    if (aspect) begin(), WriteCommandsOldFormat(aspect, "DigitalFeedback", nullptr, "AspectRatio", value, out);
    // The fixed path counts only when no serial join supplies one; it is then the value itself,
    // with id 0.
    if (path && !serial) begin(), WriteCommandsOldFormat(0, "Serial", nullptr, "DynamicGraphic", path, out);
    if (open) WriteEndCommands(out);
  }
  WriteEndVirtualTypeOldFormat();
}

// ---------------------------------------------------------------------------
// Animation

CFennikAnimationConversion::CFennikAnimationConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, 0, stateCount) {
  // All states of an animation are active ones; the inactive count is 0, which is why the methods
  // below ask only for active states.
  m_states.Create(0, stateCount);
}

int CFennikAnimationConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// Looks at the first active state only. Without a state or without bitmaps it reports an error,
// writes nothing and still returns 1.
int CFennikAnimationConversion::Export() {
  CPanelAnimationState* first = m_states.Active(0);
  if (!first || first->GetNumberOfBitmaps() == 0) {
    SendErrorMassage(0, "No bitmaps. Did not compile.");
    return 1;
  }
  return PrepareControl(0);
}

// Writes the complete control itself in both formats instead of using the base. In the current
// format one analog binding selects the frame; in the older one each frame carries its own
// command.
int CFennikAnimationConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  // The stand-by name is used only when the object has no name at all; an empty name stays empty.
  const std::string name = Escape(GetObjectName() ? GetObjectName() : "Animation");
  if (IsCurrentFormat()) {
    XmlOut& out = Out();
    out << "<Control Type='" << GetControl() << "'"
        << " Name='" << name << "'";
    if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
    // Every animation: whatever the panel says of key clicks.
    out << " KeyClick='False'"
        << ">\n";
    WritePositionAndSize();
    out << "<VisualStyles>\n";
    for (int i = 0; i < GetActiveStateCount(); ++i)
      if (CPanelControlState* s = GetActiveState(i)) WriteControlState(s, 1);
    out << "</VisualStyles>\n";
    if (GetJoin() != 0) {
      out << "<Bindings>\n";
      Binding(out, GetJoin(), "Analog", "Mode");
      out << "</Bindings>\n";
    }
    WriteEndControl();
  } else {
    XmlOut& out = OldOut();
    out << "<Control Name='" << name << "'"
        << " KeyClick='False'"
        << ">\n";
    WritePositionAndSizeOldFormat();
    out << "<Type>" << GetControl() << "</Type>\n";
    for (int i = 0; i < GetActiveStateCount(); ++i)
      if (CPanelControlState* s = GetActiveState(i)) WriteControlState(s, 1);
    WriteEndControlOldFormat();
  }
  return 1;
}

// Turns each bitmap of the state into a look of its own, with its index as the Mode: the third
// bitmap is shown when the join's value is 2. Numbering starts at 0 for each state.
void CFennikAnimationConversion::WriteControlState(CPanelControlState* state, int) {
  auto* s = static_cast<CPanelAnimationState*>(state);
  const unsigned long n = s->GetNumberOfBitmaps();
  CImageResource** pictures = s->GetBitmapResArray();
  const bool current = IsCurrentFormat();
  // Ends at the bitmap count or at the first empty slot, whichever comes first, so later pictures
  // are never reached past a gap.
  for (unsigned long i = 0; i < n && pictures && pictures[i]; ++i) {
    const char* frame = s->GetFileName(i);
    CImageResource* res = pictures[i];
    const int width = res->GetWidth(0);
    const int height = res->GetHeight(0);
    const bool builtIn = frame && GetFennikProject()->GetBuildInImageID(frame) != 0;
    // For a built-in picture this name only decides whether the picture is written; WriteImage
    // then gets the original frame name.
    const std::string outName = builtIn ? GenerateImageFileName(frame) : CheckedImageFileName(frame);
    if (current) {
      // The two literals put two blanks between the name and Mode.
      Out() << "<VisualStyle "
            << " Mode='" << i << "'"
            << " State='0'"
            << ">\n";
      // A frame without a usable name still gets its look, only empty, so the join's values and
      // the frames keep their numbering.
      if (!outName.empty()) {
        if (builtIn) {
          WriteImage(GetPosition(), frame, 0, GetFennikPage(), 1, 0, nullptr, 0, nullptr, 0, width, height,
                     s->GetGraphicFillMode());
        } else {
          // Frames are made without a transparent colour, so the result is not needed and the
          // Image element has nothing inside that would call for a separate closing tag.
          CreateImageFile(res, outName, GetFennikPage(), 0, s->IsDither(), s->GetDitherStyle(), 0, 0, GetPosition(), 0,
                          0);
          WriteImage(GetPosition(), outName.c_str(), 0, GetFennikPage(), 0, s->GetTranslucent(), nullptr, 0, nullptr, 0,
                     width, height, s->GetGraphicFillMode());
        }
        Out() << " />\n";
      }
      WriteEndVirtualType();
    } else {
      XmlOut& out = OldOut();
      // Here a frame is a nested control with a single look and its own command list.
      out << "<Control>\n"
          << "<VisualStyle>\n";
      if (!outName.empty()) {
        if (builtIn) {
          WriteImageOldFormat(GetPosition(), frame, 0, GetFennikPage(), 1, 0, nullptr, 0, nullptr, 0, width, height);
        } else {
          CreateImageFile(res, outName, GetFennikPage(), 0, s->IsDither(), s->GetDitherStyle(), 0, 0, GetPosition(), 0,
                          0);
          WriteImageOldFormat(GetPosition(), outName.c_str(), 0, GetFennikPage(), 0, s->GetTranslucent(), nullptr, 0,
                              nullptr, 0, width, height);
        }
      }
      WriteEndVirtualTypeOldFormat();
      WriteBeginCommands(out);
      // The frames share the join, and the value, the frame's number as text, tells them apart.
      WriteCommandsOldFormat(GetJoin(), "AnalogFeedback", nullptr, "Mode", std::to_string(i).c_str(), out);
      WriteEndCommands(out);
      WriteEndControlOldFormat();
    }
  }
}

// ---------------------------------------------------------------------------
// Subpage reference

CFennikSubPageRefConversion::CFennikSubPageRefConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

// The progress moves on first, so a reference that is then dropped for its position is still
// counted. The result is 1 in each case.
int CFennikSubPageRefConversion::Export() {
  AdvanceProgress();
  if (IsCurrentFormat()) {
    PrepareControl(0);
    return 1;
  }
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  SetControlType(GetControlType());
  XmlOut& out = OldOut();
  out << "<Control Name='" << GetControlType() << "'"
      << ">\n";
  WritePositionAndSizeOldFormat();
  // Only the first inactive state is used; it names the page and holds the offsets.
  if (CPanelControlState* s = GetInactiveState(0)) WriteControlState(s, 0);
  out << "</Control>\n";
  return 1;
}

// Writes the whole reference for the current format. The type is set here because this class's
// Export does not set it before calling.
int CFennikSubPageRefConversion::PrepareControl(int) {
  if (!IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  SetControlType(GetControlType());
  XmlOut& out = Out();
  out << "<Control Type='"
      << "Subpage'";
  // The show and hide effects are tested separately, so a panel that supports one of them gets the
  // attributes for that one alone.
  if (Supported(pnl::kPropSubpageShowEffect, 0)) {
    out << " SubPageShowTransition='" << static_cast<int>(m_showEffect) << "'"
        << " SubPageShowTransitionDuration='" << Duration(m_showSpeed) << "'";
  }
  if (Supported(pnl::kPropSubpageHideEffect, 0)) {
    out << " SubPageHideTransition='" << static_cast<int>(m_hideEffect) << "'"
        << " SubPageHideTransitionDuration='" << Duration(m_hideSpeed) << "'";
  }
  out << " Name='" << Escape(GetObjectName() ? GetObjectName() : "Subref") << "'";
  if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
  // Without a state the Reference attribute is still written, but the offsets are left out.
  auto* first = static_cast<CPanelSubPageRefState*>(GetInactiveState(0));
  out << " Reference='" << Escape(first ? first->GetSourcePageName() : nullptr) << "'"
      << ">\n";
  WritePositionAndSize();
  if (first) WriteControlState(first, 0);
  // The join is bound to Visible, not to State as for a button: it shows and hides the subpage.
  if (GetJoin() != 0) {
    out << "<Bindings>\n";
    Binding(out, GetJoin(), "Digital", "Visible");
    out << "</Bindings>\n";
  }
  out << "</Control>\n";
  return 1;
}

// In the current format this adds only the offsets, as PrepareControl writes the rest. In the
// older one it also writes the page reference, the effects and the command for the join.
void CFennikSubPageRefConversion::WriteControlState(CPanelControlState* state, int) {
  auto* s = static_cast<CPanelSubPageRefState*>(state);
  // The element is the same in both formats except for its ending, which the caller passes in.
  auto offsets = [&](XmlOut& out, const char* end) {
    out << "<Offsets Digital='" << s->GetDigitalOffset() << "'"
        << " Analog='" << s->GetAnalogOffset() << "'"
        << " Serial='" << s->GetSerialOffset() << "'" << end;
  };
  if (IsCurrentFormat()) {
    // Support for the digital offset decides for all three offsets together.
    if (Supported(pnl::kPropDigitalJoinOffset, 0)) offsets(Out(), " />\n");
    return;
  }
  XmlOut& out = OldOut();
  out << "<Type Reference='" << Escape(s->GetSourcePageName()) << "'>Subpage"
      << "</Type>\n";
  // No blank before the slash in this format.
  if (Supported(pnl::kPropDigitalJoinOffset, 0)) offsets(out, "/>\n");
  out << "<Control>\n"
      << "<VisualStyle>\n";
  if (Supported(pnl::kPropEffects, 0)) {
    // The older format takes the speed as a whole number and does not divide it: 50 goes in as 50,
    // where the current format writes 0.5 seconds' worth of the same unit as a fraction.
    WriteEffectOldFormat(m_showEffect, static_cast<int>(m_showSpeed), out);
    WriteEffectOldFormat(m_hideEffect, static_cast<int>(m_hideSpeed), out);
  }
  WriteEndVirtualTypeOldFormat();
  out << "</Control>\n";
  if (GetJoin() != 0) {
    WriteBeginCommands(out);
    // In this format the join drives Mode and the command carries no value.
    WriteCommandsOldFormat(GetJoin(), "DigitalFeedback", nullptr, "Mode", nullptr, out);
    WriteEndCommands(out);
  }
}

// ---------------------------------------------------------------------------
// Line

CFennikLineConversion::CFennikLineConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

// The first valid call wins; later ones are ignored. A null pointer or a count of 0 or less leaves
// the line without points, and the points are copied, so the caller may drop its array.
void CFennikLineConversion::SetPoints(const POINT* points, int count) {
  if (!m_points.empty() || !points || count <= 0) return;
  m_points.assign(points, points + count);
}

int CFennikLineConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// The progress moves on even for a line that was turned away, and the result tells whether it was
// written.
int CFennikLineConversion::Export() {
  const int r = PrepareControl(0);
  AdvanceProgress();
  return r;
}

// Writes a line from two points instead of a rectangle. All checks come before the first output,
// so a result of 0 means the page was left untouched.
int CFennikLineConversion::PrepareControl(int) {
  // Both the declared count and the stored points are tested, since the code below reads the first
  // two points directly.
  if (m_numPoints != 2 || m_points.size() < 2) return 0;
  auto* state = static_cast<CPanelLineState*>(GetInactiveState(0));
  // A line without a state is checked with thickness 0 and, if accepted, gets a look without a
  // face.
  const int thickness = state ? state->GetLineThickness() : 0;
  if (!IsValidLine(m_points.data(), thickness, 0)) return 0;
  // Keeps the low 16 bits as an unsigned number, so the result lies between 0 and 65535: 300 stays
  // 300, and -10 becomes 65526.
  const auto low16 = [](long v) { return static_cast<long long>(static_cast<unsigned short>(v & 0xFFFF)); };
  const long long x1 = low16(m_points[0].x), y1 = low16(m_points[0].y);
  const long long x2 = low16(m_points[1].x), y2 = low16(m_points[1].y);
  // The second point is X and Y, the first X2 and Y2.
  if (IsCurrentFormat()) {
    XmlOut& out = Out();
    out << "<Control Type='" << GetControl() << "'"
        << " Name='" << Escape(GetObjectName() ? GetObjectName() : "Line") << "'";
    if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
    out << " KeyClick='False'"
        << ">\n";
    out << "<Position"
        << " Units='Pixels'"
        << " X='" << x2 << "'"
        << " X2='" << x1 << "'"
        << " Y='" << y2 << "'"
        << " Y2='" << y1 << "'"
        << " />\n";
    // A line has no height of its own; its Width is the thickness.
    out << "<Size"
        << " Units='Pixels'"
        << " Width='" << thickness << "'"
        << " />\n";
    // The single look stands directly in the control, without the VisualStyles element around it
    // and without State or Mode. WriteEndVirtualType closes it.
    out << "<VisualStyle>\n";
    if (state) WriteFace(state, 0);
    WriteEndVirtualType();
    out << "</Control>\n";
  } else {
    XmlOut& out = OldOut();
    out << "<Control Name='" << GetControlType() << "'"
        << " KeyClick='False'"
        << ">\n";
    out << "<Position>\n"
        << "<X Pixels='" << x2 << "'"
        << "/>\n"
        << "<X2 Pixels='" << x1 << "'"
        << "/>\n"
        << "<Y Pixels='" << y2 << "'"
        << "/>\n"
        << "<Y2 Pixels='" << y1 << "'"
        << "/>\n"
        << "</Position>\n";
    // Same content as in the current format, but each measure is an element of its own.
    out << "<Size>\n"
        << "<Width Pixels='" << thickness << "'"
        << "/>\n"
        << "</Size>\n";
    out << "<Type>" << GetControl() << "</Type>\n";
    out << "<VisualStyle>\n";
    if (state) WriteFaceOldFormat(state);
    WriteEndVirtualTypeOldFormat();
    out << "</Control>\n";
  }
  return 1;
}

// ---------------------------------------------------------------------------
// List

CFennikScriptConversion::CFennikScriptConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikScriptConversion::Convert() {
  SetControlType(GetControlType());
  CountWithoutPlaceInOldFormat();
  return Export();
}

// The result of PrepareControl is not needed, as it is 1 in every case.
int CFennikScriptConversion::Export() {
  PrepareControl(0);
  AdvanceProgress();
  return 1;
}

int CFennikScriptConversion::PrepareControl(int) {
  // The list writes the current format in every compile; in the 1.0.8
  // format the page file is not open and takes nothing.
  XmlOut& out = Out();
  out << "<Control Type='" << GetControl() << "'"
      << " Name='" << Escape(GetObjectName() ? GetObjectName() : "List") << "'";
  if (GetAnchorType() > 0) out << " Anchoring='" << GetAnchorType() << "'";
  out << ">\n";
  // Position and size are written without the validity test that the animation and the subpage
  // reference make first.
  WritePositionAndSize();
  // Both the ContentArea and the control are still open on return, so whatever the page writes
  // next lands inside the list.
  out << "<ContentArea Orientation='" << m_orientation << "'"
      << ">\n";
  return 1;
}

// ---------------------------------------------------------------------------
// Border and legend

CFennikBorderConversion::CFennikBorderConversion(CFennikPageConversion* page, int stateCount)
    : CFennikControlConversion(page, stateCount, 0) {
  m_states.Create(stateCount, 0);
}

int CFennikBorderConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// Returns 1 in both formats. Only the current one needs closing tags here, and only if
// PrepareControl wrote something.
int CFennikBorderConversion::Export() {
  if (IsCurrentFormat()) {
    if (!PrepareControl(0)) return 1;
    Out() << "</VisualStyles>\n";
    WriteEndControl();
  } else {
    PrepareControlOldFormat(0);
  }
  AdvanceProgress();
  return 1;
}

// A border look is face, frame and text, in this order in both formats; joins appear only through
// the text.
void CFennikBorderConversion::WriteControlState(CPanelControlState* state, int) {
  if (IsCurrentFormat()) {
    WriteFace(state, 0);
    WriteFrame(state);
    WriteText(state, 1);
    WriteEndVirtualType();
    return;
  }
  WriteFaceOldFormat(state);
  WriteFrameOldFormat(state);
  WriteTextOldFormat(state, 1);
  WriteEndVirtualTypeOldFormat();
  // As for a text control, no list is open yet, so the result says whether one was opened and has
  // to be closed.
  if (WriteTextCommandOldFormat(state, 1, 0)) WriteEndCommands(OldOut());
}

CFennikLegendConversion::CFennikLegendConversion(CFennikPageConversion* page, int inactiveCount, int activeCount)
    : CFennikControlConversion(page, inactiveCount, activeCount) {
  m_states.Create(inactiveCount, activeCount);
}

int CFennikLegendConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

// Unlike the border, a legend can follow a join: in the current format the digital join is bound
// once to State, after all looks. Join 0 leaves the binding out.
int CFennikLegendConversion::Export() {
  int r = 1;
  if (IsCurrentFormat()) {
    r = PrepareControl(0);
    if (!r) return 1;
    XmlOut& out = Out();
    out << "</VisualStyles>\n";
    if (GetJoin() != 0) {
      out << "<Bindings>\n";
      Binding(out, GetJoin(), "Digital", "State");
      out << "</Bindings>\n";
    }
    WriteEndControl();
  } else {
    r = PrepareControlOldFormat(0);
  }
  AdvanceProgress();
  return r;
}

// A legend look has a face and text but no frame. The older format has no common binding, so each
// look names the join value it stands for.
void CFennikLegendConversion::WriteControlState(CPanelControlState* state, int kind) {
  if (IsCurrentFormat()) {
    WriteFace(state, 0);
    WriteText(state, 1);
    WriteEndVirtualType();
    return;
  }
  XmlOut& out = OldOut();
  WriteFaceOldFormat(state);
  WriteTextOldFormat(state, 1);
  WriteEndVirtualTypeOldFormat();
  WriteBeginCommands(out);
  // Written for any join, which is why the list around it is opened without a test. An active look
  // (kind 1) answers to True, an inactive one to False.
  WriteCommandsOldFormat(GetJoin(), "DigitalFeedback", nullptr, "State", kind ? "True" : "False", out);
  WriteTextCommandOldFormat(state, 1, 1);
  WriteEndCommands(out);
}
