// The keypad families' gauges, percent, clock and time objects, and the
// ZKT pictures, animations and scroll lists.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qvconvert/textfonts.h"
#include "qvcore/nocase.h"
#include "qvconvert/zkt.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Only lengthens a record: one that has reached its declared size is left alone, and a declared
// size of 0 adds nothing. Writers call it after their last field and before AddRecord, which
// copies the buffer.
void PadToDeclared(CZKTBytes& out, int declared) {
  while (out.Data().size() < static_cast<std::size_t>(declared)) out.U8(0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Analog gauges

template <class Base>
int CZKTAnalogGaugeObject<Base>::WriteControlState(CPanelControlState* state, int active) {
  auto* gauge = static_cast<CPanelAnalogGaugeState*>(state);
  if (gauge->GetGaugeColorFlag() != 2)
    this->WriteColor(2, state->GetFaceColor(), state->GetFaceColorFlag(), state->GetMode(), this->GetPosition(),
                     active);
  if (state->GetText() || state->IsIndirectText()) this->WriteText(state, 6, 0);
  // The bar or line goes after the fill and text and before the frame, so the frame is the last
  // record of the gauge.
  AddBarOrLine(gauge, gauge->GetIndicatorColor(), gauge->GetIndicatorColorFlag(), active);
  if (!this->IsZDLX() && state->GetFrame() != 0 && state->GetFrameColorFlag() != 2)
    this->WriteFrame(state, 1, this->GetPosition(), 0);
  return 1;
}

// Writes the moving part of the gauge as type 3 for a bar or type 4 for a line. Both share one
// layout of 18 bytes, or 22 on a wide panel.
template <class Base>
void CZKTAnalogGaugeObject<Base>::AddBarOrLine(CPanelAnalogGaugeState* state, COLORREF colour, int flag, int active) {
  const RECT r = this->GetPosition();
  const bool bar = state->GetBarOrLine() == 0;
  unsigned orientation = 0;
  if (this->IsZDLX()) {
    orientation = bar && state->GetBarFillDirection() ? 3 : 2;
  } else if (bar) {
    // The longer side decides: values 0 and 1 are used for a high or square gauge and 2 and 3 for
    // a broad one, with the fill direction choosing within the pair. A gauge 20 wide and 100 high
    // with the direction set gives 1.
    const bool high = (r.bottom - r.top) >= (r.right - r.left);
    orientation = high ? (state->GetBarFillDirection() ? 1 : 0) : (state->GetBarFillDirection() ? 3 : 2);
  } else {
    orientation = state->GetLineOrientation() ? 2 : 0;
  }
  CZKTBytes out(this->GetFileProject());
  this->WriteObjectHeader(out, bar ? 3 : 4, colour, flag, state->GetMode(), active);
  out.U16(static_cast<unsigned>(this->GetJoin()));
  // The orientation takes the top two bits and the signed mark the bit below them, so orientation
  // 3 with signed feedback gives 0xE0. It must stay within 0 to 3.
  out.U8((orientation << 6) | (state->IsSignedFeedback() ? 0x20 : 0));
  out.U8(bar ? 0 : static_cast<unsigned>(state->GetLineThickness()));
  if (this->IsZDLX()) {
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellColumn(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellRow(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellWidth(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellHeight(r)));
  } else {
    const bool wide = this->IsWide() != 0;
    const long frame = state->GetFrame();
    // The bar area is the object less its frame on each side: with left 0, right 100 and a frame
    // of 3, it starts at 3 and is 94 wide.
    out.Coord(r.left + frame, wide);
    out.Coord(r.top + frame, wide);
    out.Coord((r.right - r.left) - 2 * frame, wide);
    out.Coord((r.bottom - r.top) - 2 * frame, wide);
  }
  this->AddRecord(out);
}

template class CZKTAnalogGaugeObject<CZKTControlConversion>;
template class CZKTAnalogGaugeObject<CZDLXControlConversion>;

// ---------------------------------------------------------------------------
// Display objects

template <class Base, class State, int kType>
void CZKTDisplayObject<Base, State, kType>::WriteDisplayField(CZKTBytes& out, CPanelControlState* state,
                                                              bool byteWidth) {
  // Writes the position, width, justification and font shared by the display records. This takes 6
  // bytes on narrow panels and ZDLX, and 9 on a wide panel, or 8 when byteWidth keeps the width to
  // one byte.
  const RECT r = this->GetPosition();
  if (this->IsZDLX()) {
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellColumn(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellRow(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellWidth(r)));
    out.U8(CZKTFamilyControl::TextJustifyCode(state->GetTextJustify()));
    out.U16(0);
    return;
  }
  const bool wide = this->IsWide() != 0;
  out.Coord(CZKTFamilyControl::GetTextXPosition(state, r), wide);
  out.Coord(CZKTFamilyControl::GetTextYPosition(state, r, 0), wide);
  out.Coord(((r.right - r.left) - 2 * state->GetFrame()) - 2, wide && !byteWidth);
  out.U8(CZKTFamilyControl::TextJustifyCode(state->GetTextJustify()));
  // FontNumber also registers the font and lists its file name, so this call changes the project
  // as well as the record.
  out.U16(static_cast<unsigned>(this->FontNumber(state)));
}

template <class Base, class State, int kType>
int CZKTDisplayObject<Base, State, kType>::WriteControlState(CPanelControlState* state, int active) {
  // The fill is a separate record that comes first, and the frame comes last. The fill carries the
  // active flag, while the value's own record and the frame are written as inactive.
  if (state->GetFaceColorFlag() != 2)
    this->WriteColor(2, state->GetFaceColor(), state->GetFaceColorFlag(), state->GetMode(), this->GetPosition(),
                     active);
  auto* s = static_cast<State*>(state);
  CZKTBytes out(this->GetFileProject());
  this->WriteObjectHeader(out, kType, state->GetTextColor(), state->GetTextColorFlag(), state->GetMode(), 0);
  // The branches are chosen at compile time because each uses methods of its own state class; an
  // ordinary if would have to compile all of them for every state.
  if constexpr (kType == 14) {
    out.U16(static_cast<unsigned>(this->GetJoin()));
    WriteDisplayField(out, state, false);
    out.U8(static_cast<unsigned>(s->GetDigit()));
    out.U8(static_cast<unsigned>(s->GetDecimalDigit()));
    out.U16(state->IsSignedFeedback() ? 0x8000 : 0);
  } else if constexpr (kType == 15) {
    out.U16(static_cast<unsigned>(this->GetJoin()));
    WriteDisplayField(out, state, false);
    out.U8(static_cast<unsigned>(s->GetDigit() + 1));
    // The prefix and suffix marks are separate bits, so a value may have both and then stores
    // 0xC0.
    out.U8((s->IsPrefix0x() ? 0x80 : 0) | (s->IsSuffixH() ? 0x40 : 0));
  } else if constexpr (kType == 13) {
    out.U16(static_cast<unsigned>(this->GetJoin()));
    WriteDisplayField(out, state, false);
    // The digit count is decimals plus range plus one: 1 decimal and a range of 2 give 4.
    out.U8(static_cast<unsigned>(s->GetDecimalDigit() + s->GetRange() + 1));
    out.U8((s->IsDisplayPercentSymbol() ? 0x80 : 0) | (state->IsSignedFeedback() ? 0x40 : 0));
  } else if constexpr (kType == 16) {
    WriteDisplayField(out, state, false);
    out.U16(static_cast<unsigned>(state->GetCursorJoin()));
    // The offset is stored in minutes as a 16-bit two's complement number: -5 hours gives -300,
    // which is written as 0xFED4.
    out.U16(static_cast<unsigned>(s->GetHourOffset() * 60 + s->GetMinuteOffset()) & 0xFFFF);
    out.U16(static_cast<unsigned>(this->GetJoin()));
    out.U16((s->IsShowSeconds() ? 0x8000 : 0) | (s->Is24HourFormat() ? 0x4000 : 0) |
            (s->IsFlashingColon() ? 0x2000 : 0));
  } else {
    out.U16(static_cast<unsigned>(this->GetJoin()));
    WriteDisplayField(out, state, true);
    out.U16(static_cast<unsigned>(state->GetCursorJoin()));
    out.U16((s->IsDisplayHour() ? 0x8000 : 0) | (state->IsSignedFeedback() ? 0x4000 : 0));
  }
  // The wide variant declares one byte more than the fields take.
  PadToDeclared(out, this->GetObjectSize(kType));
  this->AddRecord(out);
  if (!this->IsZDLX() && state->GetFrame() != 0 && state->GetFrameColorFlag() != 2)
    this->WriteFrame(state, 1, this->GetPosition(), 0);
  return 1;
}

template class CZKTDisplayObject<CZKTControlConversion, CPanelDigitalGaugeState, 14>;
template class CZKTDisplayObject<CZDLXControlConversion, CPanelDigitalGaugeState, 14>;
template class CZKTDisplayObject<CZKTControlConversion, CPanelHexGaugeState, 15>;
template class CZKTDisplayObject<CZDLXControlConversion, CPanelHexGaugeState, 15>;
template class CZKTDisplayObject<CZKTControlConversion, CPanelPercentState, 13>;
template class CZKTDisplayObject<CZDLXControlConversion, CPanelPercentState, 13>;
template class CZKTDisplayObject<CZKTControlConversion, CPanelClockState, 16>;
template class CZKTDisplayObject<CZDLXControlConversion, CPanelClockState, 16>;
template class CZKTDisplayObject<CZKTControlConversion, CPanelTimeState, 12>;
template class CZKTDisplayObject<CZDLXControlConversion, CPanelTimeState, 12>;

// ---------------------------------------------------------------------------
// Pictures

namespace {

// Called from the constructors for its effect alone: asking for the palette here gets it made
// before the first picture is written. On other display types, or on a page of another family,
// nothing happens.
void MakePaletteWhenFourColour(CPanelPageConversion* page) {
  auto* zkt = page ? dynamic_cast<CZKTPageConversion*>(page) : nullptr;
  CZKTProjectConversion* project = zkt ? zkt->GetZKTProject() : nullptr;
  if (project && pnlGetCurrentDisplayType() == 15) project->GetFourColorPalette();
}

// Weighs the three bytes by 30, 59 and 11 hundredths, so the result stays between 0 and 255.
int Luminance(const BYTE* rgb) { return (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100; }

}  // namespace

CZKTImageConversion::CZKTImageConversion(CPanelPageConversion* page, int count)
    : CZKTStateObject<CZKTControlConversion, CPanelImageState>(page, count, 0) {
  MakePaletteWhenFourColour(page);
}

// Builds the name under which a converted picture is listed, so the same file at another size gets
// its own entry. "C:\Pics\Logo.BMP" at 40 by 20 with the values 0 and 0xFFFFFF becomes
// "logo.bmp(40_20_0_65535).qvimg": the folder goes, the low 16 bits of each value count, and all
// is lower case.
std::string CZKTImageConversion::GenerateBitmapName(const char* fileName, int width, int height, unsigned first,
                                                    unsigned second) {
  std::string base = fileName ? fileName : "";
  const std::size_t slash = base.find_last_of("\\/");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "(%.2i_%.2i_%.1i_%.1i).qvimg", width, height, static_cast<int>(first & 0xFFFF),
                static_cast<int>(second & 0xFFFF));
  return qv::LowerCase(base + suffix);
}

// Appends the picture at one bit per pixel, from the highest row number down to 0, and returns the
// bytes added. It returns -1 when a row cannot be read, and out may then hold part of the picture.
int CZKTImageConversion::WriteImage2Buffer(std::vector<BYTE>& out, CImageResource* image) {
  const int width = image->GetWidth(0), height = image->GetHeight(0);
  const int bpp = image->GetBitsPerPixel(0);
  // Rows are rounded up to whole bytes, so 10 pixels take 2.
  const long bytesPerRow = (width + 7) / 8;
  std::vector<BYTE> row(static_cast<std::size_t>(width) * 4 + 16);
  const std::size_t start = out.size();
  for (int y = height - 1; y >= 0; --y) {
    if (bpp == 1) {
      if (image->GetImageRow(row.data(), y, static_cast<long>(row.size()), 0) < 1) return -1;
      for (long i = 0; i < bytesPerRow; ++i) out.push_back(static_cast<BYTE>(~row[static_cast<std::size_t>(i)]));
    } else {
      // A deeper picture: dark pixels are the ink (the bit 1), as a
      // black-and-white palette complemented gives them.
      if (image->GetImageRow(row.data(), y, static_cast<long>(row.size()), 24) < 1) return -1;
      for (long i = 0; i < bytesPerRow; ++i) {
        BYTE b = 0;
        for (int k = 0; k < 8; ++k) {
          const long x = i * 8 + k;
          // The test against the width comes first, so the bits past the last pixel stay 0 and no
          // pixel is read beyond the row. The leftmost pixel goes into the highest bit.
          if (x < width && Luminance(&row[static_cast<std::size_t>(x) * 3]) < 128) b |= static_cast<BYTE>(0x80 >> k);
        }
        out.push_back(b);
      }
    }
  }
  return static_cast<int>(out.size() - start);
}

// Packs four pixels into a byte as two-bit palette numbers, in the same row order and with the
// same results as WriteImage2Buffer.
int CZKTImageConversion::WriteFourColorImage2Buffer(std::vector<BYTE>& out, CImageResource* image,
                                                    CZKTProjectConversion* project) {
  const CZKTFourColorPalette* palette = project->GetFourColorPalette();
  const int width = image->GetWidth(0), height = image->GetHeight(0);
  const long bytesPerLine = (static_cast<long>(width) * 2 + 7) / 8;
  std::vector<BYTE> row(static_cast<std::size_t>(width) * 4 + 16);
  const std::size_t start = out.size();
  for (int y = height - 1; y >= 0; --y) {
    if (image->GetImageRow(row.data(), y, static_cast<long>(row.size()), 24) < 1) return -1;
    for (long i = 0; i < bytesPerLine; ++i) {
      BYTE b = 0;
      for (int k = 0; k < 4; ++k) {
        const long x = i * 4 + k;
        if (x >= width) break;
        const BYTE* p = &row[static_cast<std::size_t>(x) * 3];
        const COLORREF colour =
            static_cast<COLORREF>(p[0]) | (static_cast<COLORREF>(p[1]) << 8) | (static_cast<COLORREF>(p[2]) << 16);
        // The first pixel takes the top two bits: palette numbers 1, 2, 3 and 0 give 0x6C.
        b |= static_cast<BYTE>(palette->Nearest(colour) << (6 - 2 * k));
      }
      out.push_back(b);
    }
  }
  return static_cast<int>(out.size() - start);
}

// Converts one picture to the panel's format, appends it to the project's image list and returns
// its number in the file list, or -1. The work is done on a copy, so the resource held by the
// state keeps its size and colours.
int CZKTImageConversion::PrepareBitmap(RECT position, COLORREF background, int, COLORREF foreground, int,
                                       CImageResource* image, const char* fileName, CZKTProjectConversion* project) {
  if (!image || !project) return -1;
  // The pointer owns the copy, so each early return below releases it.
  std::unique_ptr<CImageResource> copy(GetImageClass(fileName ? fileName : ""));
  if (!copy || !image->CreateImageResCopy(copy.get(), 5)) return -1;
  const int width = position.right - position.left;
  const int height = position.bottom - position.top;
  if (width <= 0 || height <= 0) return -1;
  const std::string name = GenerateBitmapName(fileName, width, height, background & 0xFFFF, foreground & 0xFFFF);
  // The name is listed before the pixels are made, because the file header further down needs this
  // number.
  const int index = project->AddFileName2FileList(name.c_str());
  if (index < 0) return -1;
  const bool fourColour = project->GetDisplayType() == 15;
  // Two-colour panels get every picture reduced to the given colours; a four-colour panel does
  // this to one-bit pictures and keeps the colours of the rest for the palette match.
  if (!fourColour || copy->GetBitsPerPixel(0) == 1) copy->ResTwoColor(foreground, background, nullptr, 0);
  if (copy->GetWidth(0) != width || copy->GetHeight(0) != height) copy->ReSizeImage(width, height, 0);
  std::vector<BYTE> pixels;
  const int length =
      fourColour ? WriteFourColorImage2Buffer(pixels, copy.get(), project) : WriteImage2Buffer(pixels, copy.get());
  if (length < 0) return -1;
  const bool wide = project->IsWide() != 0;
  // Fills the pixels up to a multiple of 4: a length of 10 needs 2 bytes, and the outer remainder
  // turns 4 into 0 when nothing is missing.
  const DWORD pad = (4 - static_cast<DWORD>(length) % 4) % 4;
  CZKTBytes out(project);
  // The size covers what follows the header: two bytes, the width and height, the pixels and the
  // padding. Width and height take 2 bytes together, or 4 on a wide panel, hence 4 or 6.
  project->WriteFileHeader2Buffer(static_cast<DWORD>(length) + pad + (wide ? 6 : 4), 2, 1, name.c_str(), index, out);
  out.U8(0);
  out.U8(fourColour ? 2 : 1);
  out.Coord(copy->GetWidth(0), wide);
  out.Coord(copy->GetHeight(0), wide);
  out.Raw(pixels.data(), pixels.size());
  for (DWORD i = 0; i < pad; ++i) out.U8(0);
  // The wide block has 6 bytes before the pixels, so two more bring the whole body back to a
  // multiple of 4.
  if (wide) {
    out.U8(0);
    out.U8(0);
  }
  CDataBlock::CopyOf(out.Data().data(), out.Data().size())->AppendTo(&project->GetImageFileList());
  return index;
}

int CZKTImageConversion::WriteControlState(CPanelControlState* state, int active) {
  auto* s = static_cast<CPanelImageState*>(state);
  const RECT r = GetPosition();
  // The fill is appended before the picture record, so it comes first in the drawing list.
  WriteColor(2, s->GetColorForeground(), s->GetColorFlagForeground(), state->GetMode(), r, active);
  auto* page = dynamic_cast<CZKTPageConversion*>(GetPage());
  const int index = PrepareBitmap(r, s->GetColorBackground(), s->GetColorFlagBackground(), s->GetColorForeground(),
                                  s->GetColorFlagForeground(), s->GetImageRes(), s->GetResName(),
                                  page ? page->GetZKTProject() : nullptr);
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, 0, s->GetColorForeground(), s->GetColorFlagForeground(), state->GetMode(), 0);
  // A picture that could not be prepared gives -1, which is stored as 0xFFFF, the same mark the
  // animation list uses for a missing frame.
  out.U16(static_cast<unsigned>(index));
  out.Coord(r.left, IsWide() != 0);
  out.Coord(r.top, IsWide() != 0);
  AddRecord(out);
  return 1;
}

// ---------------------------------------------------------------------------
// Animations

CZKTAnimationConversion::CZKTAnimationConversion(CPanelPageConversion* page, int count)
    : CZKTStateObject<CZKTControlConversion, CPanelAnimationState>(page, 0, count) {
  MakePaletteWhenFourColour(page);
}

// Writes a drawing record that refers to a list file, then fills that list with the frames'
// picture numbers. It returns 1 even after an error, which PrepareControl learns of through
// m_failed.
int CZKTAnimationConversion::WriteControlState(CPanelControlState* state, int active) {
  auto* s = static_cast<CPanelAnimationState*>(state);
  auto* page = dynamic_cast<CZKTPageConversion*>(GetPage());
  CZKTProjectConversion* project = page ? page->GetZKTProject() : nullptr;
  if (!project) return 1;
  const RECT r = GetPosition();
  const int n = static_cast<int>(s->GetNumberOfBitmaps());
  if (n > 0x7FFF) {
    ReportObjectError("The animation has more pictures than this panel's animation lists can hold.");
    m_failed = true;
    return 1;
  }
  // The counter is shared by the whole project and counts from 0, while the names count from 1:
  // the first animation fills slot 0 under "~.AnimationList1".
  const int j = project->GetAOListIndext();
  char name[50];
  std::snprintf(name, sizeof name, "%s%i", "~.AnimationList", j + 1);
  const int listIndex = project->AddFileName2FileList(name);
  CZKTBytes out(project);
  WriteObjectHeader(out, 25, 0, 0, state->GetMode(), active);
  out.U16(static_cast<unsigned>(listIndex));
  out.U16(static_cast<unsigned>(GetJoin()));
  out.U8(0);
  out.U8(0);
  out.U16(0);
  out.U16(0xFFFF);
  // These are full words whatever the panel, since type 25 has a declared size in the wide table
  // alone: 28 bytes, which these fields fill exactly.
  out.U16(static_cast<unsigned>(r.left));
  out.U16(static_cast<unsigned>(r.top));
  out.U16(static_cast<unsigned>(r.right - r.left));
  out.U16(static_cast<unsigned>(r.bottom - r.top));
  AddRecord(out);

  CZKTBytes list(project);
  list.U16(static_cast<unsigned>(n));
  CImageResource** frames = s->GetBitmapResArray();
  int k = 0;
  // Stops at the first frame without a picture and leaves k there for the loop below. With 5
  // frames and pictures for the first 3, the list gets three numbers and two 0xFFFF, so it still
  // matches its leading count.
  for (; k < n && frames && static_cast<unsigned long>(k) < s->GetBitmapResCount() && frames[k]; ++k) {
    // The frame's two colours (a two-colour picture's palette), else black
    // on white.
    COLORREF fore = 0, back = 0xFFFFFF;
    COLORREF first = 0, second = 0;
    if (frames[k]->GetTwoColor(first, second)) {
      fore = first;
      back = second;
    }
    const char* named = s->GetFileName(static_cast<unsigned long>(k));
    const char* frameName = named ? named : "";
    list.U16(
        static_cast<unsigned>(CZKTImageConversion::PrepareBitmap(r, back, 0, fore, 0, frames[k], frameName, project)));
  }
  // Frames after one without a picture: no bitmap.
  for (; k < n; ++k) list.U16(0xFFFF);
  if (CDataBlock** slot = project->GetAnimationList(j))
    CDataBlock::CopyOf(list.Data().data(), list.Data().size())->AppendTo(slot);
  // The counter moves on after the slot is filled, so that the next animation gets its own name
  // and list.
  project->IncreaseAOListIndex();
  return 1;
}

// ---------------------------------------------------------------------------
// Scroll lists

CZKTProjectConversion* CZKTScrollListConversion::GetZKTProject() const {
  auto* page = dynamic_cast<CZKTPageConversion*>(GetPage());
  return page ? page->GetZKTProject() : nullptr;
}

// Measures the font through a temporary memory device context. The metrics start at zero, so a
// failed query gives a height of 0, which FindLinesThickness guards against.
int CZKTScrollListConversion::FindFontHeight(const LOGFONTA& font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirectA(&font);
  HGDIOBJ old = SelectObject(dc, handle);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The previous font has to go back before the deletion, because GDI does not delete a font that
  // is still selected.
  SelectObject(dc, old);
  DeleteObject(handle);
  DeleteDC(dc);
  return static_cast<int>(metrics.tmHeight);
}

// Scales the 40-pixel thumb by the share of items that fit. A font height of 12 gives 40 / 12 = 3
// rows, and 6 items then give 3 / 6 * 40 = 20. An empty list counts as one item.
int CZKTScrollListConversion::FindLinesThickness(CPanelScrollListState* state) {
  const int height = FindFontHeight(state->GetFont());
  const int rows = height > 0 ? 40 / height : 0;
  const int count = state->GetTotalListCount() ? state->GetTotalListCount() : 1;
  return static_cast<int>(static_cast<double>(rows) / count * 40.0);
}

// Registers the list files this menu needs and fills them. The result holds their file-list
// numbers for the records written later. With neither items nor an indicator, no names are
// registered.
CZKTScrollListConversion::MenuLists CZKTScrollListConversion::CreateAllMenuLists(CPanelScrollListState* state) {
  MenuLists lists;
  CZKTProjectConversion* project = GetZKTProject();
  if (!project) return lists;
  const char* indicatorText = state->GetIndicator();
  const bool indicator = indicatorText && *indicatorText;
  const bool flips = state->IsPageFlipExist() != 0;
  const int count = state->GetTotalListCount();
  // The number is read once and used for the names and slots below, so they still belong together
  // after the counter has been increased. The names use n + 1.
  const int n = project->GetScrollListIndext();
  auto name = [n](const char* base) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%i", base, n + 1);
    return std::string(text);
  };
  if (count > 0xFFFF) {
    ReportObjectError("The scroll list has more items than this panel's lists can hold.");
    m_failed = true;
    return lists;
  }
  if (indicator || count) {
    lists.text = project->AddFileName2FileList(name("~.TextList").c_str());
    if (indicator) lists.indicator = project->AddFileName2FileList(name("~.IndicatorList").c_str());
    if (count) lists.join = project->AddFileName2FileList(name("~.JoinList").c_str());
    if (flips) lists.flip = project->AddFileName2FileList(name("~.FlipsList").c_str());
    project->IncreaseScrollListIndex();
  }
  auto append = [](CDataBlock** slot, const CZKTBytes& bytes) {
    if (slot) CDataBlock::CopyOf(bytes.Data().data(), bytes.Data().size())->AppendTo(slot);
  };
  if (count) {
    CZKTBytes texts(project), joins(project), pages(project);
    // Each list starts with a 32-bit count, followed by one word per item. Entry i is therefore at
    // byte 4 + 2 * i in all of them, and an item must add exactly one word to each.
    texts.U32(static_cast<DWORD>(count));
    joins.U32(static_cast<DWORD>(count));
    pages.U32(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i) {
      texts.U16(static_cast<unsigned>(Add2TextList(state->GetTextAt(i), 1)));
      const char* join = state->GetJoinAt(i);
      // The joins are kept as text; a missing one, or one that does not start with a number,
      // becomes 0.
      joins.U16(static_cast<unsigned>(join ? std::atoi(join) : 0));
      const char* flip = state->GetPageFlipAt(i);
      unsigned target = 0;
      // "(Return)" is stored as 0xFFFF. An empty name, "(None)" and a page that cannot be listed
      // all become 0, so 0 stands for no flip.
      if (flip && std::strcmp(flip, "(Return)") == 0) {
        target = 0xFFFF;
      } else if (flip && *flip && std::strcmp(flip, "(None)") != 0) {
        const int index = project->AddFileName2FileList(flip);
        target = index > 0 ? static_cast<unsigned>(index) : 0;
      }
      pages.U16(target);
    }
    append(project->GetTextList(n), texts);
    append(project->GetJoinList(n), joins);
    if (flips) append(project->GetFlipList(n), pages);
  }
  if (indicator) {
    const int number = Add2TextList(indicatorText, 1);
    CZKTBytes list(project);
    list.U32(static_cast<DWORD>(count));
    // The same text number is repeated for each item, which keeps this list as long as the text
    // list.
    for (int i = 0; i < count; ++i) list.U16(static_cast<unsigned>(number));
    append(project->GetIndicatorList(n), list);
  }
  return lists;
}

void CZKTScrollListConversion::WriteTitleText(CPanelScrollListState* state) {
  CZKTProjectConversion* project = GetZKTProject();
  LOGFONTA font = state->GetTitleFont();
  CCompiledFont* record = RegisterTextFont(&font, project, 1, 0, 0, project->GetPanelType() == 5 ? 1 : 0);
  const int number = record && record->compiledName ? project->AddFileName2FileList(record->compiledName) : -1;
  // This changes the state itself, so any text written from it afterwards also sees the title's
  // justification.
  state->SetTextJustify(state->GetSector());
  const LONG width = GetPage()->GetPageWidth();
  // The title starts to the right of the indicator column and leaves 6 pixels for the scroll bar,
  // the width WriteScaledAnalogLine gives its track.
  const RECT r{state->GetIndicatorWidth(), 0, state->IsScrollBar() ? width - 6 : width, state->GetTitleHeight()};
  WriteTextObj(state, 6, 0, state->GetTitle(), number, r);
}

// Called with kind 0 for the item texts and kind 1 for the indicator column beside them. The
// second list number is written for kind 1 only, and the underlined font for kind 0 only.
void CZKTScrollListConversion::WriteVScrollTextMenu(CPanelScrollListState* state, int kind, int first, int second) {
  CZKTProjectConversion* project = GetZKTProject();
  const int font = FontNumber(state);
  int underlined = 0;
  if (kind == 0) {
    LOGFONTA f = state->GetFont();
    f.lfUnderline = 1;
    CCompiledFont* record = RegisterTextFont(&f, project, 1, 0, 0, project->GetPanelType() == 5 ? 1 : 0);
    underlined = record && record->compiledName ? project->AddFileName2FileList(record->compiledName) : -1;
  }
  RECT r = GetPosition();
  if (state->GetTitle()) r.top = state->GetTitleHeight() + 2;
  if (!state->IsScrollListExt()) r.bottom -= 13;
  const int offset = std::abs(state->GetIndicatorOffsetAfter());
  const int w = state->GetIndicatorWidth();
  // Splits the width between the two columns. With an indicator width of 10 and an offset of 3,
  // the indicators run from 3 to 9 and the items start at 16. With no offset these become 0 to 12
  // and 13, so the columns do not overlap.
  if (kind == 1) {
    r.left = offset ? offset : 0;
    r.right = offset ? w + 2 - offset : w + 2;
  } else if (offset) {
    r.left = w + offset + 3;
    r.right -= 5 - offset;
  } else {
    r.left = w + 3;
    r.right -= 5;
  }
  const bool wide = IsWide() != 0;
  CZKTBytes out(project);
  WriteObjectHeader(out, 23, 0, state->GetTextColorFlag(), state->GetMode(), 0);
  out.Coord(r.left, wide);
  out.Coord(r.top, wide);
  out.Coord(r.right - r.left, wide);
  out.Coord(r.bottom - r.top, wide);
  out.U8(kind == 0 ? 4 : 5);
  out.U8(0);
  out.U16(static_cast<unsigned>(font));
  out.U16(static_cast<unsigned>(kind == 0 ? underlined : 0));
  out.U16(static_cast<unsigned>(state->GetAnalogJoin()));
  out.U16(static_cast<unsigned>(first));
  out.U16(static_cast<unsigned>(kind == 0 ? 0 : second));
  AddRecord(out);
}

// Draws the scroll bar as three records: a fill in the page's background colour, a frame, and the
// moving thumb inside it.
void CZKTScrollListConversion::WriteScaledAnalogLine(CPanelScrollListState* state) {
  CPageConversion* page = GetPage();
  RECT track{page->GetPageWidth() - 6, 0, page->GetPageWidth(), page->GetPageHeight()};
  int thumb = FindLinesThickness(state);
  if (!state->IsScrollListExt()) {
    track.bottom -= 12;
    thumb -= 12;
    if (thumb < 0) thumb = 1;
  }
  // The track begins 2 pixels below the title, the same start as the menu text, so the bar lines
  // up with the list.
  if (state->GetTitle()) track.top = state->GetTitleHeight() + 2;
  WriteColor(2, page->GetBackgroundColor(), page->GetBackgourndColorFlag(), 0, track, 0);
  WriteFrame(state, 1, track, 0);
  const RECT inner{track.left + 1, track.top + 1, track.right - 1, track.bottom - 1};
  // The thumb is limited to the inner height, so that a short list does not make it longer than
  // its track.
  thumb = std::min<int>(thumb, inner.bottom - inner.top);
  const int count = state->GetTotalListCount();
  const bool wide = IsWide() != 0;
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, 22, 0, state->GetTextColorFlag(), state->GetMode(), 0);
  out.U16(static_cast<unsigned>(state->GetAnalogJoin()));
  out.U16(0);
  // The highest position is the last item counted from 0: 5 items give 4, and an empty list gives
  // 0.
  out.U16(static_cast<unsigned>(count > 0 ? count - 1 : 0));
  out.U8(0x40);
  out.U8(static_cast<unsigned>(thumb));
  out.Coord(inner.left, wide);
  out.Coord(inner.top, wide);
  out.Coord(inner.right - inner.left, wide);
  out.Coord(inner.bottom - inner.top, wide);
  AddRecord(out);
}

// Goes into the touch list and not the drawing list. Its first byte is the record size, 4 single
// bytes and 4 words making 12, so a new field needs a new size.
void CZKTScrollListConversion::WriteAnalogSelector(CPanelScrollListState* state) {
  CZKTBytes out(GetFileProject());
  out.U8(12);
  out.U8(5);
  out.U8(static_cast<unsigned>(pnlGetMaxHardKeys() + 1));
  out.U8(0x80 | (state->IsWrapped() ? 0x40 : 0));
  out.U16(0);
  out.U16(0);
  out.U16(static_cast<unsigned>(state->GetAnalogJoin()));
  out.U16(static_cast<unsigned>(state->GetTotalListCount()));
  AddRecord(out, Target::touch);
}

void CZKTScrollListConversion::WriteScrollEnterButton(CPanelScrollListState* state, int joinList, int flipList) {
  const int key = pnlGetPanelCode() == 10 ? 1 : 5;
  // The page is told which key acts as Enter, and the record below carries the same key number.
  if (CZKTDataFilePage* page = GetFilePage()) page->SetEnterButton(key);
  CZKTBytes out(GetFileProject());
  out.U8(16);
  out.U8(2);
  out.U8(static_cast<unsigned>(key));
  out.U8(0);
  out.U16(0);
  out.U16(0);
  out.U16(static_cast<unsigned>(state->GetAnalogJoin()));
  out.U16(static_cast<unsigned>(joinList));
  out.U16(static_cast<unsigned>(flipList));
  out.U16(0);
  AddRecord(out, Target::touch);
}

int CZKTScrollListConversion::WriteControlState(CPanelControlState* state, int) {
  auto* s = static_cast<CPanelScrollListState*>(state);
  // The lists come first because the menu and enter-button records hold their file-list numbers.
  // After an error in them no record is written, and PrepareControl turns m_failed into its
  // result.
  const MenuLists lists = CreateAllMenuLists(s);
  if (m_failed) return 1;
  // The title height must be set before the writers below run, since the title box, the menu and
  // the scroll bar all take their top or bottom from it.
  s->SetTitleHeight(FindFontHeight(s->GetTitleFont()));
  if (s->GetTitle()) WriteTitleText(s);
  const int count = s->GetTotalListCount();
  if (count) WriteVScrollTextMenu(s, 0, lists.text, 0);
  if (s->IsScrollBar()) WriteScaledAnalogLine(s);
  if (s->GetIndicator() && *s->GetIndicator()) WriteVScrollTextMenu(s, 1, lists.indicator, lists.join);
  // The selector and the enter button act on an item, so an empty list gets neither.
  if (count) {
    WriteAnalogSelector(s);
    WriteScrollEnterButton(s, lists.join, lists.flip);
  }
  return 1;
}
