// The GRN object kinds: the conversion step they share, the button, legend
// and animation state records, the subpage reference record and the XML
// elements of the kinds that have one.

#include <cstring>
#include <functional>

#include "qvconvert/grn.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Writes the controls of a GRN page, either as XML elements for panel type 6 or as binary records
// for other panel types. Most kinds go through ConvertStep, which chooses the form, registers the
// join and then runs the export; text, button and subpage reference have their own Convert. The
// state writers supply what lies inside a control: they store pictures through
// CGRNImageConversion::WriteImageData and refer to them by file index. A binary state starts with
// 12 reserved bytes that are filled last, once its length is known.
CGRNPageConversion* GrnPage(CControlConversion& c) { return dynamic_cast<CGRNPageConversion*>(c.GetPage()); }

// A control without a page or project counts as binary output, so the callers that go on to use
// the page still have to test it.
bool IsXml(CControlConversion& c) {
  CProjectConversion* project = c.GetPage() ? c.GetPage()->GetProject() : nullptr;
  return project && project->GetPanelType() == 6;
}

// The state's text element of the XML output.
void WriteStateText(CGRNPageConversion* page, CControlState* s) {
  const LOGFONTA font = s->GetFont();
  page->WriteText(s->GetText(), font, s->IsWordWrapped(), static_cast<unsigned long>(s->GetTextColor()),
                  CPanelControlConversion::GetAlignmentText(s->GetTextJustify()), s->IsIndirectText(),
                  s->GetIndirectTextJoin(), nullptr);
}

// Leaves the Mode element open. The caller adds its content and has to close it with "</Mode>".
void WriteModeOpening(CGRNPageConversion* page, CControlState* s) {
  page->WriteBeginMode(s->GetMode());
  page->WriteStateProps(static_cast<unsigned long>(s->GetFaceColor()), s->GetFaceColorFlag(),
                        static_cast<unsigned long>(s->GetFrameColor()), s->GetFrame());
}

// Indirect text counts even when the state's own text is null or empty, because the join still has
// to be written for it.
bool HasText(CControlState* s) { return (s->GetText() && *s->GetText()) || s->IsIndirectText(); }

}  // namespace

// ---------------------------------------------------------------------------
// The shared conversion step

namespace {

// A kind that has no element of its own in the XML output writes nothing
// there: the page counts it as a control it has no place for, so that the
// compile can say the object was left out.
int LeaveOutOfXml(CPanelControlConversion& kind) {
  if (CPanelPageConversion* page = kind.GetPanelPage()) page->CountControlWithoutPlace();
  return 1;
}

// XML output: the kind's element (when it has one); binary output: the
// join registered on the page (kind 0 digital, 1 analog; -1 none) and the
// export.
int ConvertStep(CPanelControlConversion& kind, const std::function<void()>& xml, int joinKind) {
  kind.SetControlType(kind.GetControlType());
  if (IsXml(kind)) {
    // A kind without an XML element passes nullptr, which makes an empty std::function; calling
    // that would throw, so the test has to come first.
    if (!xml) return LeaveOutOfXml(kind);
    xml();
    return 1;
  }
  // Join 0 means that the control has none and is never listed. The join goes on the page's list
  // before the export runs, and the XML path does not reach this step at all.
  if (joinKind >= 0 && kind.GetJoin() != 0)
    if (CGRNPageConversion* page = GrnPage(kind)) page->AddJoin2List(kind.GetJoin(), joinKind);
  return kind.Export();
}

}  // namespace

int CGRNAnalogGaugeConversion::Convert() {
  // The gauge's own analog join is registered only when its list count is 0; with entries in the
  // list the kind becomes -1 and ConvertStep leaves the join out.
  const int result = ConvertStep(
      *this, [this] { PrepareControlXMLFormat(" AnalogJoin='"); }, GetListCount() == 0 ? 1 : -1);
  // For binary output the result of the export is dropped and 1 returned. The XML result is passed
  // on, which is 1 as well.
  return IsXml(*this) ? result : 1;
}
int CGRNAnimationConversion::Convert() {
  return ConvertStep(
      *this, [this] { PrepareControlXMLFormat(" AnalogJoin='"); }, 1);
}
int CGRNBorderConversion::Convert() {
  return ConvertStep(
      *this, [this] { PrepareControlXMLFormat(nullptr); }, -1);
}
// The null pointer in place of an XML writer sends this kind to LeaveOutOfXml on panel type 6. The
// same holds for the digital gauge, hex gauge, line and time conversions.
int CGRNClockConversion::Convert() { return ConvertStep(*this, nullptr, 1); }
int CGRNDigitalGaugeConversion::Convert() { return ConvertStep(*this, nullptr, -1); }
int CGRNHexGaugeConversion::Convert() { return ConvertStep(*this, nullptr, 1); }
int CGRNLegendConversion::Convert() {
  // The legend is the kind that registers its join as digital, 0, in this step; the analog kinds
  // pass 1 and those without a join to list pass -1.
  return ConvertStep(
      *this, [this] { PrepareControlXMLFormat(" DigitalJoin='"); }, 0);
}
int CGRNLineConversion::Convert() { return ConvertStep(*this, nullptr, -1); }
int CGRNPercentConversion::Convert() {
  return ConvertStep(
      *this, [this] { PrepareControlXMLFormat(" AnalogJoin='"); }, 1);
}
int CGRNTimeConversion::Convert() { return ConvertStep(*this, nullptr, 1); }

// Does not use ConvertStep: no join is registered here, and the XML element is written directly
// from the first inactive state, with the fixed class number 5 and type "Text".
int CGRNTextConversion::Convert() {
  SetControlType(GetControlType());
  if (!IsXml(*this)) return Export();
  CGRNPageConversion* page = GrnPage(*this);
  CPanelControlState* s = GetInactiveState(0);
  // A text object with nothing to show leaves no element behind, not even an empty one.
  if (!page || !s || !HasText(s)) return 1;
  page->WriteBeginObject(GetObjectName(), 5, "Text", nullptr, 0);
  page->WriteObjectPosition(GetPosition());
  page->WriteString("<InactiveState>\n");
  WriteStateText(page, s);
  page->WriteString("</InactiveState>\n");
  page->WriteEndObject(GetObjectName(), "Text");
  return 1;
}

// ---------------------------------------------------------------------------
// Analog gauge and percent states

const char* CGRNAnalogGaugeConversion::GetGaugeStyle(int value) {
  // The single quotes are part of the returned value, because the caller appends it straight after
  // the equals sign. A value other than 0 and 1 still gives a well-formed, empty attribute.
  return value == 0 ? "'Bar'" : value == 1 ? "'Line'" : "''";
}

const char* CGRNAnalogGaugeConversion::BarDirection(int direction) {
  const RECT r = GetPosition();
  // The control's shape decides the axis, and a square counts as vertical. A gauge 100 wide and 20
  // high with direction 1 gives 'Right to Left'; one 40 by 40 gives 'Top to Bottom'.
  if (r.bottom - r.top >= r.right - r.left) return direction ? "'Top to Bottom'" : "'Bottom to Top'";
  return direction ? "'Right to Left'" : "'Left to Right'";
}

int CGRNAnalogGaugeConversion::WriteControlStateXMLFormat(CPanelControlState* state) {
  CGRNPageConversion* page = GrnPage(*this);
  auto* s = dynamic_cast<CPanelAnalogGaugeState*>(state);
  if (!page || !s) return 1;
  WriteModeOpening(page, s);
  std::string d = std::string("<Design IndicatorType=") + GetGaugeStyle(s->GetBarOrLine());
  // Value 0 is the bar and everything else is written with the line attributes. A bar gets two
  // direction attributes from the same flag: Direction ignores the shape, while VerticalDirection
  // follows it. With the flag set on a gauge 20 wide and 100 high they read 'Right to Left' and
  // 'Top to Bottom'.
  if (s->GetBarOrLine() != 0) {
    d += s->GetLineStyle() ? " Dimension='2-D'" : " Dimension='1-D'";
    d += s->GetLineOrientation() ? " Direction='Vertical'" : " Direction='Horizontal'";
  } else {
    d += " Dimension='1-D'";
    d += s->GetBarFillDirection() ? " Direction='Right to Left'" : " Direction='Left to Right'";
    d += std::string(" VerticalDirection=") + BarDirection(s->GetBarFillDirection());
  }
  d += std::string(" SignedFeedback=") + (s->IsSignedFeedback() ? "'Yes'" : "'No'");
  d += " />\n";
  page->WriteString(d.c_str());
  const LOGFONTA font = s->GetFont();
  page->WriteText(s->GetText(), font, s->IsWordWrapped(), static_cast<unsigned long>(s->GetTextColor()),
                  GetAlignmentText(s->GetTextJustify()), 0, 0, nullptr);
  page->WriteString("</Mode>\n");
  return 1;
}

// Returns a sample number that shows the precision, quotes included. Counts other than 1, 2 and 3,
// such as 0 or 4, fall back to the form without decimals.
const char* CGRNPercentConversion::GetPercentPrecision(int digits) {
  switch (digits) {
    case 1: return "'99.1'";
    case 2: return "'99.12'";
    case 3: return "'99.123'";
    default: return "'99'";
  }
}

const char* CGRNPercentConversion::GetPercentRaneg(int range) { return range == 1 ? "'0-100'" : "'0-10'"; }

int CGRNPercentConversion::WriteControlStateXMLFormat(CPanelControlState* state) {
  CGRNPageConversion* page = GrnPage(*this);
  auto* s = dynamic_cast<CPanelPercentState*>(state);
  if (!page || !s) return 1;
  WriteModeOpening(page, s);
  std::string d = std::string("<Design Append=") + (s->IsDisplayPercentSymbol() ? "'Yes'" : "'No'");
  d += std::string(" Precision=") + GetPercentPrecision(s->GetDecimalDigit());
  d += std::string(" Range=") + GetPercentRaneg(s->GetRange());
  d += std::string(" SignedFeedback=") + (s->IsSignedFeedback() ? "'Yes'" : "'No'");
  d += " />\n";
  page->WriteString(d.c_str());
  const LOGFONTA font = s->GetFont();
  // Passes no text, since the shown value is not the state's own text; the element still carries
  // the font, colour and alignment.
  page->WriteText(nullptr, font, s->IsWordWrapped(), static_cast<unsigned long>(s->GetTextColor()),
                  GetAlignmentText(s->GetTextJustify()), 0, 0, nullptr);
  page->WriteString("</Mode>\n");
  return 1;
}

// ---------------------------------------------------------------------------
// Border and legend

int CGRNBorderConversion::WriteControlStateXMLFormat(CPanelControlState* s) {
  CGRNPageConversion* page = GrnPage(*this);
  if (!page || !s) return 1;
  WriteModeOpening(page, s);
  if (HasText(s)) WriteStateText(page, s);
  page->WriteString("</Mode>\n");
  return 1;
}

// Widens the base test: a state that the base class would not show still counts when it has a
// picture or an animation list. A picture needs both its name and its loaded resource, the same
// condition the writers below use.
int CGRNLegendConversion::IsDisplayable(CPanelControlState* state) {
  if (CPanelControlConversion::IsDisplayable(state)) return 1;
  auto* s = dynamic_cast<CPanelLegendState*>(state);
  if (!s) return 0;
  if (s->GetImageName() && s->GetImageRes()) return 1;
  return s->GetAoList() ? 1 : 0;
}

int CGRNLegendConversion::WriteControlStateXMLFormat(CPanelControlState* state) {
  CGRNPageConversion* page = GrnPage(*this);
  auto* s = dynamic_cast<CPanelLegendState*>(state);
  if (!page || !s) return 1;
  WriteModeOpening(page, s);
  if (HasText(s)) WriteStateText(page, s);
  const char* imageAlignment = GetAlignmentText(s->GetImageJustify());
  // The animation list wins over a picture when a state has both, as it does in WriteControlState,
  // so both output forms show the same content.
  if (CVerticalScrollingChildItemAoList* list = s->GetAoList()) {
    if (const char* name = page->GetGrnProject()->AddAoList(list, 0))
      page->WriteGraphic(name, imageAlignment, s->GetAOListAnalogJoin(), 1);
  } else if (s->GetImageName() && s->GetImageRes()) {
    page->WriteGraphic(s->GetImageName(), imageAlignment, 0, 0);
  }
  page->WriteString("</Mode>\n");
  return 1;
}

// This size has to cover what WriteControlState adds for a state beyond the base class. A further
// item written there needs its room added here.
int CGRNLegendConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  // Room for the animation-list or image item and the icon item.
  return CPanelLegendConversion::GetControlBufferSizeCount(state) + 48;
}

int CGRNLegendConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                            int active) {
  auto* s = dynamic_cast<CPanelLegendState*>(state);
  CGRNPageConversion* page = GrnPage(*this);
  if (!s || !page) return 1;
  CGRNProjectConversion* project = page->GetGrnProject();
  const size_t begin = out.Offset();
  // Reserves the header, which WriteHeader fills at the end. The pointer is kept across all the
  // writes in between, so it relies on the writer's storage not moving meanwhile.
  unsigned char* start = out.Room(12);
  int fileIndex = -1;
  int itemType = 3;
  int itemJoin = 0;
  if (CVerticalScrollingChildItemAoList* list = s->GetAoList()) {
    fileIndex = project->CreateAnmiationFile(list, s->GetImagePosition(), s->IsDither(), s->GetDitherStyle(), page);
    // A list is written as item type 0x11 with its analog join. A picture keeps the starting
    // values, type 3 and join 0.
    itemType = 0x11;
    itemJoin = s->GetAOListAnalogJoin();
  } else if (s->GetImageName() && s->GetImageRes()) {
    fileIndex = CGRNImageConversion::WriteImageData(
        s->GetImagePosition(), s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(),
        s->GetColorForeground(), s->GetImageRes(), s->GetImageName(), page, page->GetName(), 0,
        s->GetTransparentColor(), s->IsTransparentColorFlag(), 0, s->GetTranslucent(), s->GetGraphicSerialJoin(),
        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(), s->GetAspectJoin(),
        s->IsMaintainRatio(), 0);
  }
  const bool image = s->GetAoList() || (s->GetImageName() && s->GetImageRes());
  if (image) {
    // A graphic is dynamic by its path and serial join. That form carries the joins, refresh rate
    // and path, but takes neither itemType nor itemJoin.
    if (!IsDynamicGraphic(s->GetDynamicGraphicPath(), s->GetGraphicSerialJoin()))
      WriteFaceImage(fileIndex, s->GetImageJustify(), s->GetImagePosition(), s->GetImageXOffset(), s->GetImageYOffset(),
                     s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), itemJoin, itemType, out);
    else
      WriteDynamicImage(fileIndex, s->GetImageJustify(), s->GetImagePosition(), s->GetImageXOffset(),
                        s->GetImageYOffset(), s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(),
                        s->GetGraphicSerialJoin(), s->GetGraphicAnalogJoin(), s->GetRefreshRate(),
                        s->GetDynamicGraphicPath(), s->IsMaintainRatio(), s->GetAspectJoin(), out);
  }
  if (s->GetIconImageName() && s->GetIconImageRes()) {
    RECT icon = s->GetIconImagePosition();
    const int iconIndex = CGRNImageConversion::WriteImageData(
        icon, s->IsIconImageCompressed(), s->IsIconDither(), s->GetIconDitherStyle(), 0, 0, s->GetIconImageRes(),
        s->GetIconImageName(), page, page->GetName(), 0, s->GetIconTransparentColor(), s->IsIconTransparentColorFlag(),
        0, 0, 0, 0, 0, nullptr, 0, 0, 0);
    const int iconJustify = static_cast<int>(s->GetIconImageJustify());
    const int iconWidth = icon.right - icon.left;
    // Adds 3 to the icon's justification, so 0, 1 and 2 become 3, 4 and 5 in the item. The text
    // justifications tested below use these same values for the matching sides.
    WriteFaceImage(iconIndex, static_cast<JUSTIFICATION>(iconJustify + 3), icon, 0, 0, 0, icon.bottom - icon.top,
                   iconWidth, 0, 3, out);
    const int textJustify = static_cast<int>(s->GetTextJustify());
    int offset = 0;
    // Moves the text aside when it shares an edge with the icon. With an icon 24 wide,
    // justification 0 and text 3 give +24, while 2 and 5 give -24; other pairs give 0.
    if (iconJustify == 0 && textJustify == 3) offset = iconWidth;
    if (iconJustify == 2 && textJustify == 5) offset = -iconWidth;
    s->SetAdditionTextXOffset(offset);
  }
  // Has to follow the icon block, which has just set the extra text offset on the state.
  if (HasText(s)) WriteText(s, active, out, 0);
  unsigned short a = 0, b = 0;
  AddStyle(GetPosition(), shapeCode, active, &a, &b, s);
  // The length runs from the start of the reserved header to the last item, so it includes the 12
  // header bytes.
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, s->GetMode(), a, b,
              static_cast<unsigned short>(s->GetFaceColorFlag()), s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// Button

int CGRNButtonConversion::Convert() {
  SetControlType(GetControlType());
  return Export();
}

int CGRNButtonConversion::Export() {
  // Tested here and not in Convert, so a direct call of Export is covered as well. A button has no
  // element in the XML output and is counted as left out.
  if (IsXml(*this)) return LeaveOutOfXml(*this);
  const int result = PrepareGrnButton();
  if (CPanelPageConversion* page = GetPanelPage()) page->ProcessingBar();
  return result;
}

// Gives the value stored in the touch area: 0 for no jump, 0xFFFF for "Return", else the target
// page's file index. The two words are compared with case. A page at list position 4 with 2 font
// files gives 6.
int CGRNButtonConversion::PageFlipValue() {
  const char* name = GetPageJumpName();
  if (!name || std::strcmp(name, "None") == 0) return 0;
  if (std::strcmp(name, "Return") == 0) return 0xFFFF;
  CGRNPageConversion* page = GrnPage(*this);
  if (!page) return 0;
  // The page's own record is filed under its name: a flip names the same
  // file index.
  CGRNProjectConversion* project = page->GetGrnProject();
  return project->AddFileName2FileList(name) + project->GetTotalFontsFile();
}

int CGRNButtonConversion::PrepareGrnButton() {
  CGRNPageConversion* page = GrnPage(*this);
  if (!page) return 0;
  const int flip = PageFlipValue();
  // The touch area carries the join, the page flip and the key click setting; the states written
  // by PrepareControl hold only the looks.
  AddTouchArea(GetPosition(), GetJoin(), 0, 0, 0, static_cast<unsigned short>(flip), IsSuppressKeyClick(), 0, page, 0,
               0);
  int counter = 0;
  return PrepareControl(&counter, 1);
}

// Follows the same order as the legend's writer: reserve the header, then picture, text and style,
// and fill the header last. It has no animation list and no icon, so its picture item always has
// type 3 and join 0.
int CGRNButtonConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                            int active) {
  auto* s = dynamic_cast<CPanelButtonState*>(state);
  CGRNPageConversion* page = GrnPage(*this);
  if (!s || !page) return 1;
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  const bool image = s->GetImageName() && s->GetImageRes();
  if (image) {
    const int index = CGRNImageConversion::WriteImageData(
        s->GetImagePosition(), s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(),
        s->GetColorForeground(), s->GetImageRes(), s->GetImageName(), page, page->GetName(), 0,
        s->GetTransparentColor(), s->IsTransparentColorFlag(), 0, s->GetTranslucent(), s->GetGraphicSerialJoin(),
        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(), s->GetAspectJoin(),
        s->IsMaintainRatio(), 0);
    if (!IsDynamicGraphic(s->GetDynamicGraphicPath(), s->GetGraphicSerialJoin()))
      WriteFaceImage(index, s->GetImageJustify(), s->GetImagePosition(), s->GetImageXOffset(), s->GetImageYOffset(),
                     s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), 0, 3, out);
    else
      WriteDynamicImage(index, s->GetImageJustify(), s->GetImagePosition(), s->GetImageXOffset(), s->GetImageYOffset(),
                        s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), s->GetGraphicSerialJoin(),
                        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(),
                        s->IsMaintainRatio(), s->GetAspectJoin(), out);
  }
  if (HasText(s)) WriteText(s, active, out, 0);
  unsigned short a = 0, b = 0;
  AddStyle(GetPosition(), shapeCode, active, &a, &b, s);
  if (image) {
    const RECT p = s->GetImagePosition();
    const RECT r = GetPosition();
    // Only a picture that matches the button's rectangle on all four sides gets the special value;
    // one pixel less on a side keeps what AddStyle gave. The check has to stay after AddStyle,
    // which would otherwise overwrite b.
    if (p.left == r.left && p.top == r.top && p.right == r.right && p.bottom == r.bottom) {
      const bool png = IsGraphicPNG(s->GetImageName()) != 0;
      // A PNG counts as see-through only where the panel supports the format, other pictures only
      // with the transparent colour flag. Such a picture keeps the normal value, because the face
      // behind it can show.
      const bool seeThrough = (pnlIsSupportPNGFormat("") && png) || (s->IsTransparentColorFlag() && !png);
      if (!seeThrough) b = 11;
    }
  }
  int mode = s->GetMode();
  // State types 1 and 2 are marked in the high bit of the mode word: mode 3 becomes 0x8003.
  if (s->GetStateType() == 1 || s->GetStateType() == 2) mode += 0x8000;
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, mode, a, b,
              static_cast<unsigned short>(s->GetFaceColorFlag()), s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// Animation

int CGRNAnimationConversion::WriteControlStateXMLFormat(CPanelControlState* state) {
  CGRNPageConversion* page = GrnPage(*this);
  auto* s = dynamic_cast<CPanelAnimationState*>(state);
  if (!page || !s) return 1;
  const int n = s->GetNumberOfBitmaps();
  // Without pictures the whole Frames element is left out.
  if (n == 0) return 1;
  page->WriteString(("<Frames NumberOfFrame='" + std::to_string(n) + "'" + " >\n").c_str());
  // The file names are read from index 0 but the frames are numbered from 1, so 3 pictures give
  // frames 1 to 3.
  for (int i = 0; i < n; ++i) page->WriteAnimaiotnFrame(s->GetFileName(static_cast<unsigned long>(i)), i + 1);
  page->WriteString("</Frames>\n");
  return 1;
}

// Writes one picture of the animation as a state of its own, with the frame number in the header's
// mode field. The picture is stored without being placed on the page, with both colours 0 and no
// transparent colour.
int CGRNAnimationConversion::WriteAnimationState(CPanelAnimationState* state, RECT rect, qv::ByteWriter& out,
                                                 unsigned short shapeCode, CImageResource* image, const char* name,
                                                 int frame) {
  CGRNPageConversion* page = GrnPage(*this);
  if (!state || !page) return 1;
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  const int index = CGRNImageConversion::WriteImageData(rect, state->IsImageCompressed(), state->IsDither(),
                                                        state->GetDitherStyle(), 0, 0, image, name, page,
                                                        page->GetName(), 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
  // These seven values form a 12-byte picture item. Together with the reserved header the state is
  // always 24 bytes long, as no text follows.
  out.U16(3);
  out.U16(static_cast<std::uint16_t>(index));
  out.U8(0);
  out.U8(0x11);
  out.I16(0);
  out.I16(0);
  out.U16(0);
  unsigned short a = 0, b = 0;
  AddStyle(rect, shapeCode, 1, &a, &b, state);
  // Takes a from AddStyle but passes the fixed 11 in place of b, so the second value computed
  // above has no effect on the record.
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, frame, a, 11,
              static_cast<unsigned short>(state->GetFaceColorFlag()), state->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// Subpage reference

int CGRNSubPageRefConversion::Convert() {
  if (IsXml(*this)) return LeaveOutOfXml(*this);
  return Export();
}

int CGRNSubPageRefConversion::Export() {
  CGRNPageConversion* page = GrnPage(*this);
  if (!page) return 0;
  CGRNProjectConversion* project = page->GetGrnProject();
  page->ProcessingBar();
  const RECT r = GetPosition();
  CPanelSubPageRefState* s = GetState(0);
  // A reference without a state is still written: its name counts as empty, and its flip and three
  // state offsets become 0.
  const char* source = s ? s->GetSourcePageName() : nullptr;
  const std::string name = source ? source : "";
  int flip = 0;
  // Uses the same values as the button's PageFlipValue, so a reference and a button that name the
  // same page carry the same file index. An empty name or "None" gives 0.
  if (name == "Return")
    flip = 0xFFFF;
  else if (!name.empty() && name != "None")
    flip = project->AddFileName2FileList(name.c_str()) + project->GetTotalFontsFile();
  const int join = GetJoin();
  auto* block = new CDataBlock;
  BYTE* at = block->Allocate(22);
  // The order of these ten values is the record's layout, with the offsets set between the
  // coordinates. Right and bottom are written inclusive: a rectangle from 10 to 110 is stored as
  // 10 and 109. The flip 0xFFFF keeps its bits when narrowed to a short.
  for (long v : {static_cast<long>(s ? s->GetDigitalOffset() : 0), static_cast<long>(r.left),
                 static_cast<long>(s ? s->GetAnalogOffset() : 0), static_cast<long>(r.top),
                 static_cast<long>(s ? s->GetSerialOffset() : 0), static_cast<long>(r.right - 1),
                 static_cast<long>(GetNavigationOffset()), static_cast<long>(r.bottom - 1), static_cast<long>(join),
                 static_cast<long>(flip)})
    project->WriteShort(static_cast<short>(v), at);
  // Ten shorts fill 20 of the 22 bytes allocated, and the size is set so that the two spare bytes
  // are not part of the record.
  block->size = 20;
  block->AppendTo(&page->List(CPanelPageConversion::kSubpageList));
  if (join != 0) page->AddJoin2List(join, 0);
  if (!name.empty()) {
    CDataBlock* nameBlock = CDataBlock::CopyOf(name.data(), name.size());
    // Keeps each page name once in the list. A block that was not appended has no list to hold it
    // and is deleted here; an appended one must not be.
    if (nameBlock->FindInList(page->GetSubPageNameList()) >= 0)
      delete nameBlock;
    else
      nameBlock->AppendTo(&page->GetSubPageNameList());
  }
  return 1;
}
