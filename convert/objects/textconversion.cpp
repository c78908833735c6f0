// Borders, texts, clocks, legends, lines and scripted controls.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qvconvert/descriptions.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/xmlfamily.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"
#include "recordwriter.h"

using qv::cvt::PutColour;
using qv::cvt::RecordBytes;

namespace {}  // namespace

// ---------------------------------------------------------------------------
// Border

int WriteBorderState(CPanelControlConversion& control, CPanelControlState* state, qv::ByteWriter& out,
                     unsigned short shapeCode, int active) {
  // A missing state counts as done: nothing is written, so the writer's position stays where the
  // caller left it.
  if (!state) return 1;
  const size_t begin = out.Offset();
  // The 12 header bytes are reserved first and filled last, because the header carries the size of
  // the whole state and the style numbers, known only once the text is written and the style
  // added. The size runs from begin, so it includes these 12 bytes.
  unsigned char* start = out.Room(12);
  if (qv::cvt::HasText(state)) control.WriteText(state, active, out, 0);
  unsigned short styleIndex = 0, styleType = 0;
  control.AddStyle(control.GetPosition(), shapeCode, active, &styleIndex, &styleType, state);
  control.WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, state->GetMode(), styleIndex, styleType,
                      state->GetFaceColorFlag(), state->GetTranslucent());
  return 1;
}

// The copy starts on the same page with the same number of inactive states, and the assignment
// then fills it. The caller receives a new object and has to take ownership of it.
CControlConversion* CPanelBorderConversion::CreateCopy() {
  auto* copy = new CPanelBorderConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelBorderConversion::Export() {
  return ExportControlRecord(1, [this] {
    CPanelBorderState empty;
    // An absent state 0 is replaced by a default one. It lives on the lambda's stack, so the
    // pointer may be used for this call but must not be kept.
    CPanelBorderState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertBorder(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                                 s->GetFaceColorFlag(), s->GetFringeColor(), 0, GetShape(), GetStyle(), s->GetFrame(),
                                 s->GetText(), s->GetTextColor(), s->GetTextColorFlag(), s->GetFont(), s->GetFringe(),
                                 s->GetTextJustify(), s->IsIndirectText(), s->GetIndirectTextJoin(), GetJoin());
  });
}

// Counts the bytes that one state may take, and has to stay at least as large as what
// WriteBorderState puts out, since the bounded writer refuses whatever does not fit. For example,
// a ColdFire panel with text, scrolling, a fringe and no text style gives 12 + 54 + 20 + 224 + 20
// = 330. Without text the count is the 12 header bytes alone.
int CPanelBorderConversion::GetControlBufferSizeCount(CPanelControlState* s) {
  const bool coldFire = qv::cvt::IsColdFire(*this);
  const bool scroll = pnlIsSupportHoriScrollingForPanel("") == 2 && s->GetScrollDirectory() == 0 &&
                      (s->GetScrollRateJoin() != 0 || s->GetScrollRate() != 0);
  int n = 12;
  if (qv::cvt::HasText(s)) {
    n += (coldFire ? 54 : 48) + (scroll ? 20 : 0);
    // The fringe takes room of its own only when no text style is set; with a style the base text
    // count stands as it is.
    if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += (coldFire ? 224 : 192) + (scroll ? 20 : 0);
  }
  return n;
}

// The writing sits in a free function that uses the control through its public calls, so this
// override only passes itself along.
int CPanelBorderConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                              int active) {
  return WriteBorderState(*this, state, out, shapeCode, active);
}

// ---------------------------------------------------------------------------
// Text

CControlConversion* CPanelTextConversion::CreateCopy() {
  auto* copy = new CPanelTextConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

// Exports in one of two ways. On project type 3 the text becomes a temporary border with the same
// rectangle, name and touch index, exported by the border's own code; on other types the old
// converter takes the text settings directly. A missing page or project, or a refused position,
// returns 0 before the progress bar moves.
int CPanelTextConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelTextState* s = GetState(0);
  if (!page || !project) return 0;
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  CPanelTextState empty;
  if (!s) s = &empty;
  int result;
  if (project->GetProjectType() == 3) {
    // The temporary border is built with one inactive state, which is why GetState(0) can be used
    // below without a null test. Lowering that count would break this.
    CPanelBorderConversion border(page, 1);
    border.SetPosition(GetPosition());
    border.SetObjectName(GetObjectName());
    border.SetTouchIndex(GetTouchIndex());
    CPanelBorderState* b = border.GetState(0);
    b->CopyTextSettings(*s);
    // CopyTextSettings is asked for the text settings, so the face is set explicitly here instead
    // of being left at whatever a new border state holds.
    b->SetFaceColor(0xFFFFFF);
    b->SetFaceColorFlag(2);
    // The rectangle has already passed IsValidPosition at the top of this method. That test can
    // send warnings and also counts the object on the page, so it is marked as done before the
    // border's own Export runs.
    border.SetPositionChecked();
    result = border.Export();
  } else {
    result = oldcvt::ConvertText(GetPosition(), s->GetText(), s->GetTextColor(), s->GetTextColorFlag(), s->GetFont(),
                                 s->GetFringe(), s->GetTextJustify());
  }
  page->ProcessingBar();
  return result;
}

// Builds a display list record that refers to its text and font by index. Both indexes must
// therefore exist before the record is written: the font is looked up or registered first, then
// the text is added to the page's text list, and the block comes last. A missing page, project or
// state returns 1 and leaves objectIndex untouched.
int CPanelTextConversion::PrepareText(int* objectIndex) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelTextState* s = GetState(0);
  if (!page || !project || !s) return 1;
  const bool coldFire = project->IsColdfirePanel() != 0;
  const char* text = s->GetText();
  int length = 0;
  char* converted = FormatMultByteString(text, &length);
  // A null result is taken to mean that the text needs no multi-byte form, and the original
  // pointer is used instead. Otherwise the converted buffer belongs to this method until
  // FreeString below.
  const bool singleByte = converted == nullptr;
  int fontIndex = 0;
  LOGFONTA font = s->GetFont();
  if (pnlGetCompilerType() == 15) {
    const int builtIn = pnlGetBuiltInFontIndex(font.lfFaceName, "");
    const auto* xml = dynamic_cast<const IXmlProjectWriter*>(project);
    // The built-in number counts from 1, with 0 for no such font, so 1 is taken off before the
    // project's file offset is added. Number 3 with an offset of 10 gives 12.
    if (builtIn != 0) fontIndex = builtIn - 1 + (xml ? xml->GetFileIndexOffset() : 0);
  }
  // Without a built-in index the font is registered with the project and its compiled name goes
  // into the page's string pool; the index of that entry is what the record stores. If registering
  // yields no record or no name, an entry is still asked for, with an empty name of length 0.
  if (fontIndex == 0) {
    CCompiledFont* record = RegisterTextFont(&font, project, singleByte ? 1 : 0, 0, 1, 0);
    if (record && !singleByte) {
      // For multi-byte text the characters in use are gathered on the font's record, along with
      // whether the text is indirect. Single-byte text skips this step.
      CollectDoubleByteChars(record, text, project);
      record->indirectText = s->IsIndirectText();
    }
    const char* name = record && record->compiledName ? record->compiledName : "";
    fontIndex = AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(name),
                             static_cast<DWORD>(std::strlen(name)), 1, 1, nullptr);
  }
  const char* bytes = singleByte ? (text ? text : "") : converted;
  // Single-byte text is measured up to its zero byte, while converted text uses the length that
  // FormatMultByteString reported. A null text becomes an empty one and not a null pointer.
  const DWORD bytesLength = singleByte ? static_cast<DWORD>(std::strlen(bytes)) : static_cast<DWORD>(length);
  const int textIndex = AddTextBlock(&page->GetTextList(), bytes, bytesLength, singleByte ? 1 : 0, project);
  // This must come after AddTextBlock, because for multi-byte text bytes points into the converted
  // buffer.
  CProjectConversion::FreeString(converted);
  const size_t size = coldFire ? 36 : 32;
  auto* block = new CDataBlock;
  // The buffer is filled only after the block has joined the display list, so appending must leave
  // the allocated bytes in place. The block is not deleted here once it has been appended.
  unsigned char* buffer = block->Allocate(size);
  block->size = static_cast<DWORD>(size);
  const int index = block->AppendTo(&page->GetDisplayList());
  if (objectIndex) *objectIndex = index;
  const RECT& pos = GetPosition();
  qv::ByteWriter w = RecordBytes(project, buffer, size);
  // The fixed fields take 24 bytes for six 32-bit values and 6 more for the text index, the
  // justification pair and the font index. The position goes out as left, top, width and height: a
  // rectangle of 10, 20, 110, 50 is written as 10, 20, 100, 30.
  w.U32(32);
  w.U32(2);
  w.U32(static_cast<unsigned long>(pos.left));
  w.U32(static_cast<unsigned long>(pos.top));
  w.U32(static_cast<unsigned long>(pos.right - pos.left));
  w.U32(static_cast<unsigned long>(pos.bottom - pos.top));
  w.U16(static_cast<unsigned long>(textIndex));
  w.U8(0);
  w.U8(TextJustifyCode(s->GetTextJustify()));
  w.U16(static_cast<unsigned long>(fontIndex));
  // The tail brings the 30 bytes up to the allocated size: a 32-bit colour with alpha plus two
  // zero bytes make 36 on ColdFire, and a 16-bit colour makes 32 elsewhere. A change to either
  // branch needs the same change to size above.
  if (coldFire) {
    w.U32(AddAlphaValue2Color(static_cast<long>(s->GetTextColor()), s->GetTextFringeAlphaValue()));
    w.U16(0);
  } else {
    w.U16(LongColor2Word(static_cast<long>(s->GetTextColor())));
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Clock

CControlConversion* CPanelClockConversion::CreateCopy() {
  auto* copy = new CPanelClockConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelClockConversion::Export() {
  return ExportControlRecord(0, [this] {
    CPanelClockState empty;
    CPanelClockState* s = GetState(0) ? GetState(0) : &empty;
    return oldcvt::ConvertClock(GetPosition(), s->GetFrameColor(), s->GetFrameColorFlag(), s->GetFaceColor(),
                                s->GetFaceColorFlag(), s->GetFrame(), GetShape(), GetStyle(), s->GetTextColor(),
                                s->GetTextColorFlag(), s->GetFont(), s->GetFringe(), s->GetTextJustify(),
                                s->Is24HourFormat(), s->IsFlashingColon());
  });
}

// Follows the layout of WriteControlState. On a 16-bit panel a plain clock is 12 header bytes, 18
// common bytes and 2 of padding, so 32; a styled one has 8 more, so 40. The fringe adds eight
// copies of 28 bytes, or of 32 on ColdFire. The count is an upper limit: a plain ColdFire clock
// counts 38 and writes 32.
int CPanelClockConversion::GetControlBufferSizeCount(CPanelControlState* s) {
  const bool coldFire = qv::cvt::IsColdFire(*this);
  int n = (s->GetTextStyle() != 0 ? 40 : 32) + (coldFire ? 6 : 0);
  if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += coldFire ? 256 : 224;
  return n;
}

int CPanelClockConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                             int active) {
  auto* s = dynamic_cast<CPanelClockState*>(state);
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  // A null state or one of another type fails the cast and ends here with 1 and nothing written,
  // just as a missing page or project does.
  if (!s || !page || !project) return 1;
  const bool coldFire = project->IsColdfirePanel() != 0;
  const bool styled = s->GetTextStyle() != 0;
  LOGFONTA font = s->GetFont();
  int fontIndex = 0;
  if (pnlGetCompilerType() == 15) {
    const int builtIn = pnlGetBuiltInFontIndex(font.lfFaceName, "");
    const auto* xml = dynamic_cast<const IXmlProjectWriter*>(project);
    if (builtIn != 0) fontIndex = builtIn - 1 + (xml ? xml->GetFileIndexOffset() : 0);
  }
  if (fontIndex == 0) {
    // A clock has no text of its own, so the font is always registered as single-byte and no
    // characters are collected. Whether a text style is set is passed along as well.
    CCompiledFont* record = RegisterTextFont(&font, project, 1, 0, styled ? 1 : 0, 0);
    const char* name = record && record->compiledName ? record->compiledName : "";
    fontIndex = AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(name),
                             static_cast<DWORD>(std::strlen(name)), 1, 1, nullptr);
  }
  // The display options are single bits that add up: 24-hour format with seconds gives 0x80 + 0x20
  // = 0xA0. The variable is not const because the fringe step below adds 0x10.
  unsigned int flags =
      (s->Is24HourFormat() ? 0x80 : 0) | (s->IsFlashingColon() ? 0x40 : 0) | (s->IsShowSeconds() ? 0x20 : 0);
  const unsigned char j = TextJustifyCode(s->GetTextJustify());
  // The low four bits of the justification code set the horizontal shift and the high four the
  // vertical one. A value of 0 gives 8, 1 gives 0 and 2 gives -8.
  const long x = (1 - (j & 0xF)) * 8;
  const long y = (1 - (j >> 4)) * 8;
  const int t = GetTextStyleValue(s->GetTextStyle());
  // The offset is in seconds and both parts keep their own sign: 5 hours and 30 minutes give
  // 19800, while -3 hours and 30 minutes give (-180 + 30) * 60 = -9000.
  const long offset = (static_cast<long>(s->GetHourOffset()) * 60 + s->GetMinuteOffset()) * 60;
  const unsigned long textColour =
      coldFire ? GetRGB_VideoColor(s->GetTextColorFlag(), AddAlphaValue2Color(static_cast<long>(s->GetTextColor()),
                                                                              s->GetTextFringeAlphaValue()))
               : NumberTextColourWord(s->GetTextColorFlag(), s->GetTextColor());
  const unsigned long fringeColour =
      coldFire ? AddAlphaValue2Color(static_cast<long>(s->GetFringeColor()), s->GetTextFringeAlphaValue())
               : LongColor2Word(static_cast<long>(s->GetFringeColor()));

  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  // The eight shifted copies are for clocks without a text style. A styled clock has a fringe
  // colour field in its own tail instead.
  const bool fringe = s->GetFringe() != 0 && !styled;
  // Writes the part that the shifted copies and the clock itself share, 18 bytes or 20 with a
  // 32-bit colour. It captures flags by reference, so a bit set later still reaches the calls that
  // follow.
  auto head = [&](qv::ByteWriter& w, unsigned long type, unsigned long colour, long dx, long dy, unsigned long join) {
    w.U16(type);
    w.U8(flags);
    w.U8(j);
    w.U16(static_cast<unsigned long>(fontIndex));
    PutColour(w, colour, coldFire);
    w.I16(static_cast<std::int16_t>(x + dx));
    w.I16(static_cast<std::int16_t>(y + dy));
    w.U32(static_cast<unsigned long>(offset));
    w.U16(join);
  };
  if (fringe) {
    // The bit is set before the first copy and stays set, so the eight copies and the clock after
    // them all carry it.
    flags |= 0x10;
    for (int i = 0; i < 8; ++i) {
      // Each copy is of type 12, shifted by its own fringe offset and written with join 0, so only
      // the main clock below carries the control's join.
      head(out, 12, fringeColour, FringeX_OffSet(i), FringeY_OffSet(i), 0);
      // The zeros fill the same fields as the styled tail further down: the style pair, two
      // colours and the contrast. Two bytes of padding follow on 16-bit panels, which makes a copy
      // 28 bytes, against 32 on ColdFire.
      out.Zeros(2);
      out.Zeros(coldFire ? 8 : 4);
      out.Zeros(2);
      if (!coldFire) out.Zeros(2);
    }
  }
  // The type decides the layout that follows: 12 has the styled tail and 5 ends after the common
  // part, so the type and the block below have to change together.
  head(out, styled ? 12 : 5, textColour, 0, 0, static_cast<unsigned long>(GetJoin()));
  if (styled) {
    out.U8(static_cast<unsigned int>(t));
    out.U8(0);
    // The first colour of the tail is the fringe colour for style value 3, or for a set style of 1
    // unless its value is 1 or 2. Values 1 and 2 use the face colour and the contrast instead.
    // Fields that do not apply are written as 0 so that the length stays the same.
    const bool useFringe = t != 1 && t != 2 && (t == 3 || s->GetTextStyle() == 1);
    PutColour(out, useFringe ? fringeColour : 0, coldFire);
    unsigned long face = 0;
    if (t == 1 || t == 2)
      face = coldFire ? AddAlphaValue2Color(static_cast<long>(s->GetFaceColor()), 0xFF)
                      : LongColor2Word(static_cast<long>(s->GetFaceColor()));
    PutColour(out, face, coldFire);
    out.U16(t == 1 || t == 2 ? static_cast<unsigned long>(s->GetTextContrast()) : 0);
  }
  // Two zero bytes round a 16-bit clock up to a multiple of four: 30 becomes 32, and 38 becomes 40
  // when styled. The ColdFire layouts, 32 and 44 bytes, need none.
  if (!coldFire) out.Zeros(2);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, s->GetMode(), styleIndex, styleType,
              s->GetFaceColorFlag(), s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// Legend

CPanelLegendConversion::CPanelLegendConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {
  // The legend keeps its own arrays of its own state type, sized by the counts the base class
  // reports. The destructor frees both, so no other object may share them.
  m_inactive = new CPanelLegendState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelLegendState[static_cast<size_t>(GetActiveStateCount())];
}

// New arrays are made before the states are copied, because sharing the pointers would make both
// destructors free the same memory. The qualified call names this class's version, which copies
// element by element.
CPanelLegendConversion::CPanelLegendConversion(const CPanelLegendConversion& other) : CPanelControlConversion(other) {
  m_inactive = new CPanelLegendState[static_cast<size_t>(GetInactiveStateCount())];
  m_active = new CPanelLegendState[static_cast<size_t>(GetActiveStateCount())];
  CPanelLegendConversion::CopyControl(other);
}

// Copies through each level's CopyControl in turn, from the base down to the legend's states. The
// arrays are kept and not made anew, and assigning an object to itself returns at once.
CPanelLegendConversion& CPanelLegendConversion::operator=(const CPanelLegendConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelLegendConversion::~CPanelLegendConversion() {
  delete[] m_inactive;
  delete[] m_active;
}

void CPanelLegendConversion::CopyControl(const CPanelLegendConversion& o) {
  SetPage(o.GetPage());
  // States are paired by index up to the smaller of the two counts; extra states in the target
  // keep their values, and extra ones in the source are dropped. CreateCopy passes equal counts,
  // so there nothing is lost.
  for (int i = 0; m_inactive && o.m_inactive && i < GetInactiveStateCount() && i < o.GetInactiveStateCount(); ++i)
    m_inactive[i] = o.m_inactive[i];
  for (int i = 0; m_active && o.m_active && i < GetActiveStateCount() && i < o.GetActiveStateCount(); ++i)
    m_active[i] = o.m_active[i];
}

// An index outside the array answers null instead of failing, which lets Export ask for state 0
// and fall back to a default state. GetActive keeps the same rule.
CPanelLegendState* CPanelLegendConversion::GetInactive(int index) {
  return m_inactive && index >= 0 && index < GetInactiveStateCount() ? &m_inactive[index] : nullptr;
}

CPanelLegendState* CPanelLegendConversion::GetActive(int index) {
  return m_active && index >= 0 && index < GetActiveStateCount() ? &m_active[index] : nullptr;
}

CControlConversion* CPanelLegendConversion::CreateCopy() {
  SetControlType(GetControlType());
  auto* copy = new CPanelLegendConversion(GetPanelPage(), GetInactiveStateCount(), GetActiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelLegendConversion::Convert() { return HandControlToPage(*this); }

int CPanelLegendConversion::Export() {
  SetControlType(GetControlType());
  return ExportControlRecord(1, [this] {
    CPanelLegendState empty;
    // The two kinds of state are used for different things: frame and face come from the first
    // inactive state, while the text, its colours and its font come from the first active one.
    CPanelLegendState* in = GetInactive(0) ? GetInactive(0) : &empty;
    CPanelLegendState* act = GetActive(0) ? GetActive(0) : &empty;
    return oldcvt::ConvertLegend(GetPosition(), in->GetFrameColor(), in->GetFrameColorFlag(), in->GetFaceColor(),
                                 in->GetFaceColorFlag(), in->GetFrame(), GetShape(), GetStyle(), act->GetText(),
                                 act->GetTextColor(), act->GetTextColorFlag(), act->GetFont(), act->GetFringe(),
                                 act->GetTextJustify(), GetJoin(), GetFeedbackType(), GetDuration(), GetInterlockName(),
                                 act->IsIndirectText(), act->GetIndirectTextJoin(), IsLogicOnly());
  });
}

int CPanelLegendConversion::GetControlBufferSizeCount(CPanelControlState* state) {
  auto* s = dynamic_cast<CPanelLegendState*>(state);
  // A null or foreign state gets the textless size of 20, the same as a legend state with nothing
  // set.
  if (!s) return 20;
  const bool coldFire = qv::cvt::IsColdFire(*this);
  const bool scroll = pnlIsSupportHoriScrollingForPanel("") == 2 &&
                      (s->GetScrollDirectory() != 0 || s->GetScrollRateJoin() != 0 || s->GetScrollRate() != 0);
  int n = 20;
  if (qv::cvt::HasText(s)) {
    // Here the text size replaces the 20 instead of adding to it. On ColdFire, text with a fringe,
    // no style and no scrolling gives 62 + 224 = 286, and a static image makes it 298.
    n = (coldFire ? 62 : 56) + (scroll ? 20 : 0);
    if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += (coldFire ? 224 : 192) + (scroll ? 20 : 0);
  }
  if (s->GetImageName()) {
    const char* path = s->GetDynamicGraphicPath();
    if (!IsDynamicGraphic(path, s->GetGraphicSerialJoin()))
      n += 12;
    else
      n += 28 + (path && s->GetGraphicSerialJoin() == 0 ? static_cast<int>(std::strlen(path)) : 0);
  }
  if (s->GetIconImageName()) n += 12;
  for (const CVerticalScrollingChildItemAoList* a = s->GetAoList(); a; a = a->m_next)
    n += 12 * std::max(a->GetTotalImages(), 0);
  return n;
}

int CPanelLegendConversion::WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode,
                                              int active) {
  auto* s = dynamic_cast<CPanelLegendState*>(state);
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!s || !page || !project) return 1;
  const size_t begin = out.Offset();
  unsigned char* start = out.Room(12);
  // The image part needs both a name and a loaded resource, whereas the size count asks for the
  // name alone. A name without a resource leaves counted room unused, which does no harm because
  // the header records the bytes actually written.
  if (s->GetImageName() && s->GetImageRes()) {
    const RECT rect = s->GetImagePosition();
    const int index = CPanelImageConversion::PrepareBitmap(
        rect, s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(), 0,
        s->GetColorForeground(), 0, s->GetImageRes(), s->GetImageName(), 0, page, project, page->GetName(),
        GetControlType(), project->GetHwnd(), 0, s->GetTransparentColor(), s->IsTransparentColorFlag(), 0,
        s->GetTranslucent(), s->Is16BitsGraphic(), 0, 0, 0, nullptr, 0, 0);
    // This has to be the same test, on the same path and serial join, as in
    // GetControlBufferSizeCount. If the two disagreed, a dynamic image could be written into the
    // 12 bytes counted for a static one.
    if (!IsDynamicGraphic(s->GetDynamicGraphicPath(), s->GetGraphicSerialJoin()))
      WriteFaceImage(index, s->GetImageJustify(), rect, s->GetImageXOffset(), s->GetImageYOffset(), s->GetImageType(),
                     s->GetImageLockHeight(), s->GetImageLockWidth(), 0, 3, out);
    else
      WriteDynamicImage(index, s->GetImageJustify(), rect, s->GetImageXOffset(), s->GetImageYOffset(),
                        s->GetImageType(), s->GetImageLockHeight(), s->GetImageLockWidth(), s->GetGraphicSerialJoin(),
                        s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(),
                        s->IsMaintainRatio(), s->GetAspectJoin(), out);
  }
  if (qv::cvt::HasText(s)) WriteText(s, active, out, 0);
  unsigned short styleIndex = 0, styleType = 0;
  AddStyle(GetPosition(), shapeCode, active, &styleIndex, &styleType, s);
  WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, s->GetMode(), styleIndex, styleType,
              s->GetFaceColorFlag(), s->GetTranslucent());
  return 1;
}

// ---------------------------------------------------------------------------
// Line

CPanelLineConversion::CPanelLineConversion(const CPanelLineConversion& other) : CPanelStateArrayConversion(other) {
  m_numPoints = other.m_numPoints;
  SetPoints(other.m_points, other.m_pointCount);
}

CPanelLineConversion& CPanelLineConversion::operator=(const CPanelLineConversion& other) {
  if (this == &other) return *this;
  AssignFrom(other);
  m_numPoints = other.m_numPoints;
  SetPoints(other.m_points, other.m_pointCount);
  return *this;
}

CPanelLineConversion::~CPanelLineConversion() { delete[] m_points; }

void CPanelLineConversion::SetPoints(const POINT* points, int count) {
  // The points are set once: a line that already has some keeps them, and a null pointer or a
  // count of 0 or less changes nothing. The points are copied, so the caller keeps its own array.
  if (m_points || !points || count <= 0) return;
  m_points = new POINT[static_cast<size_t>(count)];
  std::copy(points, points + count, m_points);
  m_pointCount = count;
}

CControlConversion* CPanelLineConversion::CreateCopy() {
  // The new line has no points yet, so the SetPoints call inside the assignment takes a copy of
  // this line's points.
  auto* copy = new CPanelLineConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

int CPanelLineConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  CPanelLineState empty;
  CPanelLineState* s = GetState(0) ? GetState(0) : &empty;
  int result;
  if (project->GetProjectType() == 3) {
    int recordIndex = 0;
    result = PrepareLine(&recordIndex);
    PrepareScript(recordIndex, GetTouchIndex());
  } else {
    // The count is tested first because a line check needs two points to look at. Either failure
    // returns 0 without moving the progress bar.
    if (m_pointCount < 2 || !IsValidLine(m_points, s->GetLineThickness(), 0)) return 0;
    // m_numPoints and the length of the stored array are separate values, so the smaller one is
    // passed to keep the converter inside the array.
    result = oldcvt::ConvertPolyLine(s->GetLineThickness(), s->GetFaceColor(), s->GetFaceColorFlag(),
                                     std::min(m_numPoints, m_pointCount), m_points);
  }
  page->ProcessingBar();
  return result;
}

// Compiles a line of exactly two points into one display list record; any other number returns 0
// with no record made. The box around the line is worked out here, because the record stores both
// the box and the two end points.
int CPanelLineConversion::PrepareLine(int* recordIndex) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelLineState* s = GetState(0);
  if (!page || !project || !s || m_numPoints != 2 || m_pointCount < 2) return 0;
  const int t = s->GetLineThickness();
  if (!IsValidLine(m_points, t, 0)) return 0;
  // The record has 16 bits for the thickness. A value outside them would lose its upper bits
  // without notice, so the line is reported and left out instead.
  if (t < 0 || t > 0xFFFF) {
    ReportObjectError("The line is thicker than a compiled line can be (65535); it has not been compiled.");
    return 0;
  }
  const long x1 = m_points[0].x & 0xFFFF, y1 = m_points[0].y & 0xFFFF;
  const long x2 = m_points[1].x & 0xFFFF, y2 = m_points[1].y & 0xFFFF;
  long left = std::min(x1, x2), width = std::labs(x1 - x2);
  long top = std::min(y1, y2), height = std::labs(y1 - y2);
  // The longer direction decides which way the thickness widens the box, and lines at exactly 45
  // degrees take the vertical branch. The order of the points matters too: from 50,10 down to
  // 50,90 with thickness 4 the box has left 46 and width 4, while the same line drawn upwards has
  // left 50 and width 4.
  if (std::labs(x1 - x2) > std::labs(y2 - y1)) {
    if (x2 > x1) {
      height += t;
    } else if (top < t) {
      top = 0;
    } else {
      top -= t;
      height += t;
    }
  } else if (y2 > y1) {
    if (left < t) {
      left = 0;
    } else {
      left -= t;
      width += t;
    }
  } else {
    width += t;
  }
  const bool coldFire = project->IsColdfirePanel() != 0;
  // Six 32-bit fields and five 16-bit ones make 34 bytes. The 16-bit colour brings that to 36; the
  // ColdFire colour and its two zero bytes bring it to 40.
  const size_t size = coldFire ? 40 : 36;
  auto* block = new CDataBlock;
  unsigned char* buffer = block->Allocate(size);
  block->size = static_cast<DWORD>(size);
  const int index = block->AppendTo(&page->GetDisplayList());
  if (recordIndex) *recordIndex = index;
  qv::ByteWriter w = RecordBytes(project, buffer, size);
  w.U32(static_cast<unsigned long>(size));
  w.U32(5);
  w.U32(static_cast<unsigned long>(left));
  w.U32(static_cast<unsigned long>(top));
  w.U32(static_cast<unsigned long>(width));
  w.U32(static_cast<unsigned long>(height));
  w.U16(static_cast<unsigned long>(x1));
  w.U16(static_cast<unsigned long>(y1));
  w.U16(static_cast<unsigned long>(x2));
  w.U16(static_cast<unsigned long>(y2));
  w.U16(static_cast<unsigned long>(t));
  if (coldFire) {
    w.U32(AddAlphaValue2Color(static_cast<long>(s->GetFaceColor()), s->GetFaceAlphaValue()));
    w.U16(0);
  } else {
    w.U16(LongColor2Word(static_cast<long>(s->GetFaceColor())));
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Scripted control

CControlConversion* CPanelScriptConversion::CreateCopy() {
  auto* copy = new CPanelScriptConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

// Records the control type and reports success without handing the control to the page, unlike the
// legend's Convert.
int CPanelScriptConversion::Convert() {
  SetControlType(GetControlType());
  return 1;
}

// The ColdFire extras are added separately here. With text, a fringe, no style and no scrolling,
// such a panel gives 12 + 36 + 6 + 192 + 16 = 262, and 12 + 36 + 192 = 240 elsewhere.
int CPanelScriptConversion::GetControlBufferSizeCount(CPanelControlState* s) {
  const bool coldFire = qv::cvt::IsColdFire(*this);
  const bool scroll = pnlIsSupportHoriScrollingForPanel("") == 2 && s->GetScrollDirectory() == 0 &&
                      (s->GetScrollRateJoin() != 0 || s->GetScrollRate() != 0);
  int n = 12;
  if (qv::cvt::HasText(s)) {
    n += 36 + (coldFire ? 6 : 0) + (scroll ? 20 : 0);
    if (s->GetFringe() != 0 && s->GetTextStyle() == 0) n += 192 + (coldFire ? 16 : 0) + (scroll ? 20 : 0);
  }
  return n;
}
