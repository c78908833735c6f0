// Analog gauges and the number displays: digital gauge, hex gauge, percent
// and time.
#include <functional>

#include "qvconvert/oldconverter.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"
#include "recordwriter.h"

namespace {

// A block of 16-bit words in the panel's order, its size first.
template <class... Word>
std::vector<BYTE> Words(const CProjectConversion* project, Word... words) {
  // Each argument is cut to 16 bits, and the comma fold writes them in the order given, so the
  // argument list is the block's layout.
  qv::ByteBuilder b = qv::cvt::SizedBlock(project);
  (b.U16(static_cast<std::uint16_t>(words)), ...);
  return qv::cvt::Sized(b);
}

int AddToStyles(CPanelPageConversion* page, const std::vector<BYTE>& bytes) {
  // Answers the position in the style list, which the text entries store to name their format and
  // colour blocks.
  return AddDataBlock(&page->GetStyleList(), bytes.data(), static_cast<DWORD>(bytes.size()), 0, 1, nullptr);
}

// The block size of a number display's state.
int NumberEstimate(CControlState* s, bool coldFire, int plain, int styled, int fringe, int fringeColdFire) {
  // The fringe is counted on the same condition on which WriteControlState writes it. For a plain
  // digital gauge with a fringe this gives 16 + 128, room for nine entries of 16 bytes.
  int n = s->GetTextStyle() != 0 ? styled : plain;
  if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += coldFire ? fringeColdFire : fringe;
  return n;
}

}  // namespace

// Uses the same fixed words for flags 8 and 4 as the styles and fixed texts do, so a
// video-coloured number matches them.
unsigned short NumberTextColourWord(unsigned short flag, unsigned long colour) {
  if (flag == 8) return 0x0020;
  if (flag == 4) return 0x0060;
  return CPanelControlConversion::LongColor2Word(static_cast<long>(colour));
}

// ---------------------------------------------------------------------------
// The analog gauge

CPanelAnalogGaugeConversion::CPanelAnalogGaugeConversion() : CPanelControlConversion() {
  CPanelAnalogGaugeConversion::Initialize();
}

CPanelAnalogGaugeConversion::CPanelAnalogGaugeConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                         int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {
  // Has to come before the allocations, since it sets both array pointers to null.
  CPanelAnalogGaugeConversion::Initialize();
  m_inactive = new CPanelAnalogGaugeState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelAnalogGaugeState[static_cast<size_t>(GetActiveStateCount())];
}

CPanelAnalogGaugeConversion::CPanelAnalogGaugeConversion(const CPanelAnalogGaugeConversion& other)
    : CPanelControlConversion(other) {
  // The pointers are cleared and the object gets arrays of its own before the states are copied
  // over; sharing the other gauge's arrays would delete them twice.
  CPanelAnalogGaugeConversion::Initialize();
  m_inactive = new CPanelAnalogGaugeState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelAnalogGaugeState[static_cast<size_t>(GetActiveStateCount())];
  CPanelAnalogGaugeConversion::CopyControl(other);
}

CPanelAnalogGaugeConversion& CPanelAnalogGaugeConversion::operator=(const CPanelAnalogGaugeConversion& other) {
  if (this == &other) return *this;
  // The two base parts are copied first and the gauge's own part last. The arrays are not
  // allocated anew here, so the target has to have them already.
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelAnalogGaugeConversion::~CPanelAnalogGaugeConversion() {
  delete[] m_inactive;
  delete[] m_active;
}

void CPanelAnalogGaugeConversion::Initialize() {
  m_inactive = m_active = nullptr;
  // The remembered join starts at 0 as well; Export fills it before any state is written for
  // project type 3.
  m_listCount = m_logicNumberStatic = m_hideBarJoin = m_rememberedJoin = 0;
}

void CPanelAnalogGaugeConversion::CopyControl(const CPanelAnalogGaugeConversion& o) {
  // Copies as many states as both sides have and skips a side whose array is null, so differing
  // counts cannot run past an array. The remembered join is left out, as Export sets it from the
  // gauge's join.
  SetPage(o.GetPage());
  for (int i = 0; m_inactive && o.m_inactive && i < GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_inactive[i] = o.m_inactive[i];
  for (int i = 0; m_active && o.m_active && i < GetActiveStateCount() && i < o.GetActiveStateCount(); ++i)
    m_active[i] = o.m_active[i];
  m_listCount = o.m_listCount;
  m_logicNumberStatic = o.m_logicNumberStatic;
  m_hideBarJoin = o.m_hideBarJoin;
}

CControlConversion* CPanelAnalogGaugeConversion::CreateCopy() {
  // The new gauge is built with equal counts, so the assignment carries over every state. The
  // caller gets a separate object that shares no state array with this one.
  auto* copy = new CPanelAnalogGaugeConversion(GetPanelPage(), GetInactiveStateCount(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

CPanelControlState* CPanelAnalogGaugeConversion::GetInactiveState(int index) {
  // An index out of range, or a gauge without an array, gives null, which callers have to expect.
  return m_inactive && index >= 0 && index < GetInactiveStateCount() ? &m_inactive[index] : nullptr;
}

CPanelControlState* CPanelAnalogGaugeConversion::GetActiveState(int index) {
  return m_active && index >= 0 && index < GetActiveStateCount() ? &m_active[index] : nullptr;
}

int CPanelAnalogGaugeConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  int result = 0;
  // Project type 3 gets a control record built from the states. Other types go through the older
  // conversion, which takes the values of a single state.
  if (project->GetProjectType() == 3) {
    m_rememberedJoin = GetJoin();
    bool secondJoin = false;
    // One state with a line style is enough for the gauge to use a second join, the one after its
    // own: join 10 also takes 11. Both are checked with the hide bar join before anything is
    // written, and a failed check leaves the result at 0.
    for (int i = 0; i < GetInactiveStateCount(); ++i) secondJoin |= m_inactive[i].GetLineStyle() != 0;
    for (int i = 0; i < GetActiveStateCount(); ++i) secondJoin |= m_active[i].GetLineStyle() != 0;
    if (CheckJoins({{"join", m_rememberedJoin},
                    {"second line join", secondJoin ? m_rememberedJoin + 1 : 0},
                    {"hide bar join", m_hideBarJoin}})) {
      int recordIndex = 0;
      // The record is prepared with the hide bar join in place of the gauge's own, since the
      // control's join is read while it is built. WriteControlState sets the gauge's join back for
      // the entries inside a state.
      if (m_hideBarJoin != 0) {
        SetJoin(m_hideBarJoin);
        result = PrepareControl(&recordIndex, 1);
      } else {
        result = PrepareControl(&recordIndex, 0);
      }
      // The gauge's own join again, also when it has no state.
      SetJoin(m_rememberedJoin);
      PrepareScript(recordIndex, GetTouchIndex());
    }
  } else {
    if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
    // A gauge without inactive states is converted with the defaults of an empty state.
    CPanelAnalogGaugeState empty;
    CPanelAnalogGaugeState* s = GetInactiveStateCount() ? &m_inactive[0] : &empty;
    // The line thickness is halved and rounded up, so 5 becomes 3 and 4 becomes 2.
    result = oldcvt::ConvertAnalogGauge(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetGaugeColor(),
                                        s->GetGaugeColorFlag(), s->GetIndicatorColor(), s->GetIndicatorColorFlag(),
                                        s->GetFrame(), GetShape(), GetStyle(), s->GetBarOrLine(),
                                        s->GetBarFillDirection(), s->GetLineStyle(), (s->GetLineThickness() + 1) / 2,
                                        s->GetLineOrientation(), GetJoin());
  }
  page->ProcessingBar();
  return result;
}

// Has to answer at least as many bytes as WriteControlState writes for the state, so a longer
// entry there needs a larger number here. A state of another type counts only the 12-byte header.
int CPanelAnalogGaugeConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  auto* s = dynamic_cast<CPanelAnalogGaugeState*>(state);
  if (!s) return 12;
  const bool coldFire = qv::cvt::IsColdFire(*this);
  int n = 12 + 16 + (s->GetLineStyle() != 0 ? 16 : 0);
  if (qv::cvt::HasText(s)) {
    const int scroll = qv::cvt::ScrollsHorizontally(s) ? 20 : 0;
    // The text entry takes 34 bytes and 2 of padding, or 40 on ColdFire panels, which the 42
    // covers. The outline is eight entries of 24 bytes, or 28 on ColdFire panels, and the
    // horizontal scroll part is 20.
    n += 36 + (coldFire ? 6 : 0) + scroll;
    if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += 192 + (coldFire ? 32 : 0) + scroll;
  }
  if (s->GetFaceImageRes() && s->GetFaceImageName()) n += 12;
  if (m_listCount != 0) n += 8;
  return n;
}

int CPanelAnalogGaugeConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out,
                                                   unsigned short shapeCode, int active) {
  auto* s = dynamic_cast<CPanelAnalogGaugeState*>(state);
  if (!s) return 1;
  // Export may have put the hide bar join in the control; the entries of the state need the
  // gauge's own.
  SetJoin(m_rememberedJoin);
  const size_t begin = out.Offset();
  // The header's 12 bytes are kept free first and filled last, because the length and the style
  // are known only after the entries are written. The length counts from the header's first byte.
  unsigned char* start = out.Room(12);
  WriteSliderAndGauge(out, s, m_listCount, m_logicNumberStatic);
  if (qv::cvt::HasText(s)) WriteText(s, active, out, 0);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, s->GetMode(), styleIndex, styleType, 0,
              s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// The number displays

template <class State>
int CPanelNumberConversion<State>::WriteControlState(CPanelControlState* state, qv::ByteWriter& out,
                                                     unsigned short shapeCode, int active) {
  // The format and colours are stored as blocks in the page's style list and only their positions
  // go into the state's entries. Only FormatBlock differs between the displays; the rest of the
  // state is written here for all four.
  auto* s = dynamic_cast<State*>(state);
  CPanelPageConversion* page = this->GetPanelPage();
  CPanelProjectConversion* project = this->GetPanelProject();
  if (!s || !page || !project) return 1;
  const bool coldFire = project->IsColdfirePanel() != 0;
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  const int format = AddToStyles(page, FormatBlock(*s));
  qv::ByteBuilder colour = qv::cvt::SizedBlock(project);
  if (coldFire) {
    colour.U32(this->GetRGB_VideoColor(
        s->GetTextColorFlag(),
        this->AddAlphaValue2Color(static_cast<long>(s->GetTextColor()), s->GetTextFringeAlphaValue())));
  } else {
    // The 16-bit colour is followed by a zero word, so the block holds four bytes of content for
    // both kinds of panel.
    colour.U16(NumberTextColourWord(s->GetTextColorFlag(), s->GetTextColor()));
    colour.U16(0);
  }
  const int colourIndex = AddToStyles(page, qv::cvt::Sized(colour));
  // The outline uses the same format block with another colour and is written ahead of the number
  // itself. A text style other than 0 rules it out, as in WriteText.
  if (s->GetFringe() != 0 && s->GetTextStyle() == 0) {
    qv::ByteBuilder fringe = qv::cvt::SizedBlock(project);
    if (coldFire) {
      fringe.U32(this->AddAlphaValue2Color(static_cast<long>(s->GetFringeColor()), s->GetTextFringeAlphaValue()));
    } else {
      fringe.U16(this->LongColor2Word(static_cast<long>(s->GetFringeColor())));
      fringe.U16(0);
    }
    const int fringeIndex = AddToStyles(page, qv::cvt::Sized(fringe));
    this->WriteTextAnalogFringe(static_cast<unsigned short>(format), static_cast<unsigned short>(fringeIndex), s, out);
  }
  this->WriteTextAnalogEntry(static_cast<unsigned short>(format), static_cast<unsigned short>(colourIndex), s, 0, 0,
                             out);
  // The style is added after the entries, and the header is completed with the length from the
  // header's start and the style's position and type.
  unsigned short styleIndex = 0, styleType = 0;
  this->AddStyle(this->GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  this->WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, s->GetMode(), styleIndex, styleType,
                    s->GetFaceColorFlag(), s->GetTranslucent());
  return 1;
}

// Each display needs these members under its own class name: CreateCopy has to build the exact
// class, or a copied control would lose its own FormatBlock and Export.
#define QV_NUMBER_CLASS(Class, State)                                                                    \
  Class::Class(CPanelPageConversion* page, int stateCount) : CPanelNumberConversion(page, stateCount) {} \
  Class::Class(const Class& other) : CPanelNumberConversion(other) {}                                    \
  Class& Class::operator=(const Class& other) {                                                          \
    if (this == &other) return *this;                                                                    \
    AssignFrom(other);                                                                                   \
    return *this;                                                                                        \
  }                                                                                                      \
  CControlConversion* Class::CreateCopy() {                                                              \
    auto* copy = new Class(GetPanelPage(), GetInactiveStateCount());                                     \
    *copy = *this;                                                                                       \
    return copy;                                                                                         \
  }

QV_NUMBER_CLASS(CPanelDigitalGaugeConversion, CPanelDigitalGaugeState)
QV_NUMBER_CLASS(CPanelHexGaugeConversion, CPanelHexGaugeState)
QV_NUMBER_CLASS(CPanelPercentConversion, CPanelPercentState)
QV_NUMBER_CLASS(CPanelTimeConversion, CPanelTimeState)
#undef QV_NUMBER_CLASS

template class CPanelNumberConversion<CPanelDigitalGaugeState>;
// WriteControlState has its body only in this source, so the template must be instantiated here
// for every state type; a new number display needs a line of its own.
template class CPanelNumberConversion<CPanelHexGaugeState>;
template class CPanelNumberConversion<CPanelPercentState>;
template class CPanelNumberConversion<CPanelTimeState>;

// ---- digital gauge ----

int CPanelDigitalGaugeConversion::Export() {
  // The lambda is the older conversion, run on the first state or on the defaults of an empty one
  // when there is none. The other number displays hand over theirs in the same way.
  return ExportControlRecord(0, [this] {
    CPanelDigitalGaugeState empty;
    CPanelDigitalGaugeState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertDigitalGauge(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                                       s->GetFaceColorFlag(), s->GetFrame(), GetShape(), GetStyle(), s->GetDigit(),
                                       s->GetDecimalDigit(), s->GetTextColor(), s->GetTextColorFlag(), s->GetFont(),
                                       s->GetFringe(), s->GetTextJustify(), GetJoin());
  });
}

std::vector<BYTE> CPanelDigitalGaugeConversion::FormatBlock(CPanelDigitalGaugeState& s) {
  // The first word selects the format: 7 for an unsigned value and 16 for a signed one. Five
  // digits with two decimals, unsigned, give the words 7, 5, 2, 0.
  return Words(GetPanelProject(), s.IsSignedFeedback() ? 16 : 7, static_cast<unsigned long>(s.GetDigit()),
               static_cast<unsigned long>(s.GetDecimalDigit()), 0);
}

int CPanelDigitalGaugeConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  // 12 is the header; an entry takes 16 bytes plain and at most 28 with a style.
  return 12 + NumberEstimate(state, qv::cvt::IsColdFire(*this), 16, 28, 128, 160);
}

// ---- hex gauge ----

int CPanelHexGaugeConversion::Export() {
  return ExportControlRecord(0, [this] {
    CPanelHexGaugeState empty;
    CPanelHexGaugeState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertHexGauge(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                                   s->GetFaceColorFlag(), s->GetFrame(), GetShape(), GetStyle(), s->GetDigit(),
                                   s->IsPrefix0x(), s->IsSuffixH(), s->GetTextColor(), s->GetTextColorFlag(),
                                   s->GetFont(), s->GetFringe(), s->GetTextJustify(), GetJoin());
  });
}

std::vector<BYTE> CPanelHexGaugeConversion::FormatBlock(CPanelHexGaugeState& s) {
  // The digit setting is stored one higher, and prefix and suffix have a word each. Setting 3 with
  // the prefix alone gives 8, 4, 2, 0.
  return Words(GetPanelProject(), 8, static_cast<unsigned long>(s.GetDigit() + 1), s.IsPrefix0x() ? 2 : 0,
               s.IsSuffixH() ? 1 : 0);
}

int CPanelHexGaugeConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  // The header's 12 bytes are already in 28 and 40, so nothing is added, unlike in the digital
  // gauge; the totals are the same.
  return NumberEstimate(state, qv::cvt::IsColdFire(*this), 28, 40, 128, 160);
}

// ---- percent ----

int CPanelPercentConversion::Export() {
  return ExportControlRecord(0, [this] {
    CPanelPercentState empty;
    CPanelPercentState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertPercent(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                                  s->GetFaceColorFlag(), s->GetFrame(), GetShape(), GetStyle(), s->GetDecimalDigit(),
                                  s->GetRange(), s->IsDisplayPercentSymbol(), s->GetTextColor(), s->GetTextColorFlag(),
                                  s->GetFont(), s->GetFringe(), s->GetTextJustify(), GetJoin());
  });
}

std::vector<BYTE> CPanelPercentConversion::FormatBlock(CPanelPercentState& s) {
  // The base is 3, or 4 with the percent symbol, and signed feedback adds 9, the same step as from
  // 7 to 16 in the digital gauge. A signed percent with its symbol is 13.
  const unsigned long type = (s.IsDisplayPercentSymbol() ? 4 : 3) + (s.IsSignedFeedback() ? 9 : 0);
  // Decimals and range share one word as a sum: one decimal and a range of 2 give 5. The block has
  // two words, where the other displays have four.
  return Words(GetPanelProject(), type, static_cast<unsigned long>(s.GetDecimalDigit() + s.GetRange() + 2));
}

int CPanelPercentConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  // As for the hex gauge, the header is already part of 28 and 40.
  return NumberEstimate(state, qv::cvt::IsColdFire(*this), 28, 40, 128, 160);
}

// ---- time ----

int CPanelTimeConversion::Export() {
  return ExportControlRecord(0, [this] {
    CPanelTimeState empty;
    CPanelTimeState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertTime(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                               s->GetFaceColorFlag(), s->GetFrame(), GetShape(), GetStyle(), s->IsDisplayHour(),
                               s->GetTextColor(), s->GetTextColorFlag(), s->GetFont(), s->GetFringe(),
                               s->GetTextJustify(), GetJoin());
  });
}

std::vector<BYTE> CPanelTimeConversion::FormatBlock(CPanelTimeState& s) {
  const CPanelProjectConversion* project = GetPanelProject();
  // The base is 5, or 6 when the hour is shown, and a project with default images adds 9, which
  // gives 14 or 15. These numbers do not meet those of the other displays: percent uses 3, 4, 12
  // and 13, the digital gauge 7 and 16, hex 8.
  const unsigned long format = (s.IsDisplayHour() ? 6 : 5) + (project && project->GetNumOfDefaultImage() != 0 ? 9 : 0);
  return Words(project, format, static_cast<unsigned long>(s.IsLeadingZero()),
               static_cast<unsigned long>(s.IsBlinkingColon()), 0);
}

int CPanelTimeConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  // Adds the header separately, as the digital gauge does: a plain time with a fringe needs 12 +
  // 16 + 128 = 156 bytes.
  return 12 + NumberEstimate(state, qv::cvt::IsColdFire(*this), 16, 28, 128, 160);
}
