// The rasteriser of compiled fonts: each character of a page is drawn into
// a monochrome cell (and, at font scale levels 16 and 18, into a colour
// cell smoothed from an eight times larger drawing), measured and trimmed
// to the rows that hold ink.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvprogress/progress.h"

namespace {

// A missing project counts as level 0, so callers may pass null and get the plain path.
bool LargeFontScale(CProjectConversion* project) {
  const int level = project ? project->GetFontScaleLevel(nullptr) : 0;
  return level == 16 || level == 18;
}

// Both ends are inclusive, and a range whose last is below its first is empty.
struct LeadRange {
  int first;
  int last;
};

// An unlisted code page gets {1, 0}, so the descending loop in RasterizeFont ends before its first
// step and no glyph is made.
LeadRange LeadRangeOf(int codePage) {
  switch (codePage) {
    case 949: return {0x81, 0xFE};
    case 932: return {0x81, 0xFC};
    case 936: return {0xA1, 0xFE};
    case 950: return {0x81, 0xFE};
    case 1361: return {0x84, 0xF9};
    default: return {1, 0};
  }
}

// The 16 grey levels of a colour byte: round(v / 17).
int Level(BYTE v) { return (v + 8) / 17; }

void SendDot(CProjectConversion* project) {
  if (project && project->IsCompileLog()) project->SendCompileMessage(qv::kCompileMessage, 0, ".");
}

// The character as the bytes a text holds: one byte, or lead and trail.
int CharBytes(unsigned code, char out[2]) {
  // A double-byte code keeps the lead byte in its low half, as AddGlyph builds it. Storing it low
  // byte first therefore puts the lead ahead of the trail: 0x4081 becomes 81 40.
  if (code & 0xFF00) {
    qv::StoreLE16(out, static_cast<std::uint16_t>(code));
    return 2;
  }
  out[0] = static_cast<char>(code & 0xFF);
  return 1;
}

// Asks for a range of one character. GDI gives ABC widths for TrueType faces and fails for raster
// ones, so false is an ordinary answer that sends the caller to another measure.
bool Abc(HDC dc, unsigned code, ABC& abc) { return GetCharABCWidthsA(dc, code, code, &abc) != 0; }
bool Width32(HDC dc, unsigned code, int& w) { return GetCharWidth32A(dc, code, code, &w) != 0; }
// Falls back to the width of the font's default character, then to 0, so a caller can't tell a
// missing character from one of default width.
int WidthOrDefault(HDC dc, unsigned code, const TEXTMETRICA& tm) {
  int w = 0;
  if (GetCharWidthA(dc, code, code, &w)) return w;
  if (GetCharWidthA(dc, tm.tmDefaultChar, tm.tmDefaultChar, &w)) return w;
  return 0;
}

// Draws the character eight times larger with the half-size font and
// reduces it to w x h by averaging each 8 x 8 block: the smoothed drawing
// of an anti-aliased font. A drawing that cannot be made leaves a red box.
void RenderSmoothedGlyph(HDC target, int w, int h, const LOGFONTA* halfFont, unsigned code, int x, int factor) {
  // The averaged pixels go straight into the rows of the bitmap selected into target, so the
  // caller must have selected its colour cell first. Without one, or with an empty size, nothing
  // is drawn, not even the red box.
  HBITMAP targetBitmap = static_cast<HBITMAP>(GetCurrentObject(target, qv::gdi::ObjectKind::Bitmap));
  if (!targetBitmap || w <= 0 || h <= 0) return;
  HDC large = CreateCompatibleDC(nullptr);
  HBITMAP largeBitmap = CreateCompatibleBitmap(nullptr, w * factor, h * factor);
  LOGFONTA big = *halfFont;
  big.lfHeight *= factor;
  big.lfWidth *= factor;
  HFONT bigFont = CreateFontIndirectA(&big);
  bool drawn = false;
  // The averaging below steps four bytes per pixel in both bitmaps, so any other depth has to take
  // the red box path.
  if (large && largeBitmap && bigFont && largeBitmap->BitsPerPixel() == 32 && targetBitmap->BitsPerPixel() == 32) {
    HGDIOBJ oldBitmap = SelectObject(large, largeBitmap);
    HGDIOBJ oldFont = SelectObject(large, bigFont);
    SetTextColor(large, RGB(255, 255, 255));
    SetBkColor(large, RGB(0, 0, 0));
    SetBkMode(large, TRANSPARENT);
    PatBlt(large, 0, 0, w * factor, h * factor, BLACKNESS);
    char bytes[2];
    CharBytes(code, bytes);
    TextOutA(large, x, 0, bytes, 1);
    // Half the area is added before dividing, which rounds to nearest. With factor 8, a block with
    // 32 white pixels of 64 sums to 8160, and (8160 + 32) / 64 gives 128.
    const int area = factor * factor;
    for (int y = 0; y < h && y < targetBitmap->Height(); ++y) {
      BYTE* out = targetBitmap->Row(y);
      for (int xx = 0; xx < w && xx < targetBitmap->Width(); ++xx) {
        int sum[3] = {0, 0, 0};
        for (int dy = 0; dy < factor; ++dy) {
          const BYTE* in = largeBitmap->Row(y * factor + dy) + static_cast<size_t>(xx) * factor * 4;
          for (int dx = 0; dx < factor; ++dx)
            for (int k = 0; k < 3; ++k) sum[k] += in[dx * 4 + k];
        }
        for (int k = 0; k < 3; ++k) out[xx * 4 + k] = static_cast<BYTE>((sum[k] + area / 2) / area);
      }
    }
    // The old objects go back first because GDI does not delete a font or bitmap that is still
    // selected into a context.
    SelectObject(large, oldFont);
    SelectObject(large, oldBitmap);
    drawn = true;
  }
  if (!drawn) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT box{0, 0, w, h};
    FillRect(target, &box, red);
    DeleteObject(red);
  }
  if (bigFont) DeleteObject(bigFont);
  if (largeBitmap) DeleteObject(largeBitmap);
  if (large) DeleteDC(large);
}

}  // namespace

// ---------------------------------------------------------------------------
// CCompiledGlyph

CCompiledGlyph::CCompiledGlyph(CCompiledFont* f, unsigned charCode, CProjectConversion* project, int empty) {
  code = charCode;
  // An empty glyph carries its code but is neither measured nor drawn. RasterizeFont uses such
  // glyphs to fill gaps between lead bytes.
  if (empty || !f || !f->dc) return;
  const TEXTMETRICA& tm = f->metrics;
  const bool doubleByte = (charCode & 0xFF00) != 0;
  // The GDI width calls want the lead byte in the high half, the reverse of charCode: 0x4081 is
  // measured as 0x8140. The text calls further down keep using charCode, whose low byte comes
  // first.
  const unsigned m = doubleByte ? ((charCode & 0xFF) << 8) | ((charCode >> 8) & 0xFF) : charCode;
  const int overhang = tm.tmOverhang;
  const int maxWidth = tm.tmMaxCharWidth;
  const int avg = tm.tmAveCharWidth;
  const int cellHeight = f->cellHeight;
  // Serves both as the byte size of the plain bitmap buffer and as the limit above which a
  // double-byte width is rejected. At one bit per pixel the cell needs far less.
  const long bound = static_cast<long>(maxWidth + overhang + 16) * (cellHeight + 16) + 10;
  const int cp = f->codePage;
  int x = 0;
  int A = 0, B = 0, C = 0, W = 0;
  HDC dc = f->dc;
  ABC abc{};
  if (Abc(dc, m, abc)) {
    A = abc.abcA;
    B = static_cast<int>(abc.abcB);
    C = abc.abcC;
    // A positive left space is moved into the drawn width: A = 2, B = 7 becomes A = 0, B = 9,
    // drawn from column 0. With a negative A the drawing is shifted right by -A, so ink left of
    // the origin is not cut off. A itself stays negative and still reduces the advance.
    if (A >= 1) {
      B += A;
      A = 0;
    } else {
      x = -A;
    }
    B += overhang;
  } else if (!doubleByte) {
    const bool got = Width32(dc, m, W);
    if (f->italicWidthCorrection) x = -((tm.tmDescent - 1) >> 1);
    if (got) {
      // In a raster font of fixed pitch the default character's width stands for every character,
      // so that all cells agree.
      if (!f->trueType && !f->fixedPitch)
        W = WidthOrDefault(dc, m, tm);
      else if (f->fixedPitch && !f->trueType)
        W = WidthOrDefault(dc, tm.tmDefaultChar, tm);
      A = f->trueType ? A : 0;
      B = W;
      // The overhang is part of the drawn width but not of the step to the next character. With W
      // = 8 and an overhang of 1, B is 8 and the advance 7.
      C = -overhang;
    } else {
      W = WidthOrDefault(dc, m, tm);
      A = x;
      B = W;
      C = -overhang;
    }
  } else if (Width32(dc, m, W)) {
    A = 0;
    B = W;
    C = -overhang;
  } else {
    // Neither measure took the swapped code: the code as given, by code
    // page.
    const bool italic = f->italic != 0;
    // Upright 932 and the remaining code pages take the other branch. The width is asked for only
    // after the ABC call succeeds; if that call fails, the last case below asks for it separately.
    if (cp == 950 || cp == 949 || (cp == 932 && italic)) {
      const bool haveAbc = Abc(dc, charCode, abc);
      const bool haveWidth = haveAbc && Width32(dc, charCode, W);
      if (haveAbc) {
        A = abc.abcA;
        B = static_cast<int>(abc.abcB);
        C = abc.abcC;
      }
      if (haveAbc && haveWidth) {
        if (cp != 932) {
          // Takes the largest fitting width, since a double-byte character normally fills two
          // average ones. With A = 1, C = 1, W = 14, an average of 8 and a maximum of 20, B goes
          // from 2 to 14 to 16. Italic 949 then adds A + C for 18.
          B = std::abs(A + C);
          if (B < W) B = W;
          if (B < 2 * avg && B < maxWidth) B = 2 * avg + ((italic && cp == 949) ? A + C : 0);
        } else if (A == 0 && C >= 1) {
          B = B + std::abs(A + C) + W;
        } else if (A == 0) {
          B = std::abs(A + C) + W;
        } else {
          B = W;
        }
        // B now covers the whole character, so keeping the side spaces would count them twice in
        // the advance.
        C = 0;
        if (cp != 932 && A >= 1) A = 0;
      } else if (haveAbc) {
        if (A < 1) {
          x = -A;
        } else if (cp == 932) {
          if (italic) x = -A;
          if (!(B > 2 * avg && W > 2 * avg)) B = 2 * avg;
        }
        if (cp != 932) B += A;
        if (italic) B += overhang;
      } else {
        Width32(dc, charCode, W);
        if (f->trueType) {
          B = W;
          A = C = 0;
        } else {
          // A result below the average is not accepted for a double-byte character. If the maximum
          // equals the average, the metrics describe single-byte cells, and two of them are taken.
          if (W < avg && maxWidth == avg)
            B = 2 * avg;
          else if (W < avg)
            B = avg + overhang;
          else
            B = W;
          B += overhang;
          A = 0;
          C = italic ? -overhang : 0;
        }
      }
    } else {
      const bool haveAbc = Abc(dc, charCode, abc);
      if (haveAbc) {
        A = abc.abcA;
        B = static_cast<int>(abc.abcB);
        C = abc.abcC;
      }
      // A negative A skips the width call on purpose: such a character needs the shift of x made
      // in the next case.
      const bool haveWidth = haveAbc && A >= 0 && Width32(dc, charCode, W);
      if (haveWidth) {
        // For these two pages the measured width counts only if both B and W exceed two average
        // widths. With an average of 8, A = 1 and B = W = 18, B becomes 19; had B been 15, it
        // would become 16.
        if (cp == 936 || cp == 932)
          B = (B > 2 * avg && W > 2 * avg) ? std::abs(A) + W : 2 * avg;
        else
          B = std::abs(A) + W;
        C = -overhang;
      } else if (haveAbc) {
        if (A >= 1) {
          if (cp == 932 && B <= 2 * avg && B + A < maxWidth) B += A;
          if (!(italic && cp == 932)) A = 0;
        } else {
          x = -A;
        }
        B += overhang;
      } else if (Width32(dc, charCode, W)) {
        B = W;
        A = 0;
        C = -overhang;
      } else {
        A = B = C = 0;
      }
      // Replaces any shift chosen from A above: slanted characters are moved left by about half
      // the descent.
      if (italic) x = -((tm.tmDescent - 1) >> 1);
    }
  }
  // A zero width means that no measure knew the character. Returning here, before the buffer is
  // allocated, leaves the glyph without a bitmap.
  if (doubleByte && (B == 0 || B > bound)) {
    A = B = C = 0;
    return;  // an empty glyph
  }

  // The monochrome drawing.
  plainBitmap = new BYTE[static_cast<size_t>(bound) + 1]();
  if (f->bitmap) {
    // All glyphs of a page share this context and bitmap, so the previous character must be wiped
    // first. The width is the one RasterizeFont gave the bitmap.
    PatBlt(dc, 0, 0, maxWidth + overhang + 50, cellHeight, BLACKNESS);
    // Overrides the shift found while measuring, for the plain and the colour drawing alike.
    if (f->italic && cp == 932 && doubleByte) x = -tm.tmDescent;
    char bytes[2];
    const int n = CharBytes(charCode, bytes);
    TextOutA(dc, x, 0, bytes, n);
    plainSize = static_cast<int>(GetBitmapBits(f->bitmap, bound, plainBitmap));
  }
  // The colour drawing, smoothed at font scale levels 16 and 18.
  if (f->bitmap2 && f->dc2) {
    const int w2 = f->bitmap2->Width(), h2 = f->bitmap2->Height();
    PatBlt(f->dc2, 0, 0, w2, h2, BLACKNESS);
    char bytes[2];
    const int n = CharBytes(charCode, bytes);
    TextOutA(f->dc2, x, 0, bytes, n);
    // Smoothing overwrites the text just drawn into the colour cell; without anti-aliasing that
    // text is what gets copied. At other scale levels no copy is kept, and smoothedBitmap being
    // null tells later code so.
    if (LargeFontScale(project)) {
      if (f->antiAlias) RenderSmoothedGlyph(f->dc2, w2, h2, &f->halfFont, charCode, x, 8);
      const long size = static_cast<long>(f->bitmap2->Stride()) * h2;
      smoothedBitmap = new BYTE[static_cast<size_t>(size) + 1]();
      GetBitmapBits(f->bitmap2, size, smoothedBitmap);
      smoothedWidth = w2;
      smoothedHeight = h2;
      smoothedBitsPerPixel = f->bitmap2->BitsPerPixel();
    }
  }
  // The row length is derived from what was really copied: 160 bytes for 20 rows give 8. If
  // nothing was copied it is 0, and TrimRows then reports no rows.
  stride = cellHeight > 0 ? plainSize / cellHeight : 0;
  if (cp == 932 && doubleByte) {
    // A double-byte character of this page gets at least two average widths and never less than
    // its measured width.
    if ((W > 0 && W <= avg) || B <= avg) B = 2 * avg;
    if (B < W) B = W;
    if (!f->antiAlias && f->font.lfPitchAndFamily == 0x32 && B < maxWidth) B = maxWidth;
  }
  // An underline or strike-out must also run through the side spaces, so positive ones join the
  // drawn width. B = 9 and C = 2 give 11 pixels, or 2 bytes per row. The advance below still uses
  // B, so the spaces are not counted twice.
  int drawn = B;
  if (f->underline || f->strikeOut) {
    if (C > 0) drawn += C;
    if (A > 0) drawn += A;
  }
  bytesPerRow = (drawn + 7) / 8;
  // Must follow stride and bytesPerRow, which limit the bytes it examines, and come before the
  // grey values, which are halved from its results.
  TrimRows(f, LargeFontScale(project) ? 1 : 0);
  a = static_cast<short>(A);
  b = static_cast<unsigned short>(drawn);
  c = static_cast<short>(C);
  advance = static_cast<short>(A + B + C);
  offset = 0;
  // The grey drawing merges 2 x 2 pixels, so sizes are halved, rounding up. The casts back to
  // short restore the sign of negative spaces before the sum. Because each part is rounded alone,
  // halfAdvance may differ from half the advance: a = 0, b = 9, c = -1 give 0 + 5 + 0 = 5, while
  // the advance is 8.
  if (f->antiAlias) {
    greyRows = static_cast<unsigned short>((rows + 1) / 2);
    greyTopRow = static_cast<unsigned short>(topRow / 2);
    halfA = static_cast<unsigned short>((a + 1) / 2);
    halfB = static_cast<unsigned short>((b + 1) / 2);
    halfC = static_cast<unsigned short>((c + 1) / 2);
    halfAdvance =
        static_cast<unsigned short>(static_cast<short>(halfA) + static_cast<short>(halfB) + static_cast<short>(halfC));
    greyBytesPerRow = (bytesPerRow + 7) / 8;
  }
}

CCompiledGlyph::~CCompiledGlyph() {
  delete[] plainBitmap;
  delete[] smoothedBitmap;
}

// Both tests together let only 24 and 32 bits per pixel through.
int CCompiledGlyph::IsSmoothedUsable() const {
  if (!smoothedBitmap) return 0;
  const int bpp = smoothedBitsPerPixel;
  return (bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) && bpp / 8 > 2 ? 1 : 0;
}

// Finds the inked rows of the smoothed and the plain drawing separately, as the two can differ in
// height. The smoothed result goes to firstInkedRow and inkedRows, the plain one to topRow and
// rows.
void CCompiledGlyph::TrimRows(CCompiledFont* f, int smoothed) {
  inkedRows = static_cast<unsigned short>(smoothedHeight > 0 ? smoothedHeight - 1 : 0);
  firstInkedRow = 0;
  if (smoothed && smoothedBitmap && smoothedBitsPerPixel == 32 && smoothedWidth > 0) {
    // One plain byte holds 8 pixels, which are 4 at half size. QuantizeGrey writes exactly this
    // many per row, so ink further right must not keep a row alive.
    const int pixels = std::min(4 * bytesPerRow, smoothedWidth);
    const size_t rowBytes = static_cast<size_t>(smoothedWidth) * 4;
    auto inked = [&](int y) {
      const BYTE* row = smoothedBitmap + rowBytes * static_cast<size_t>(y);
      // The first byte of each pixel stands for its grey. Values up to 8 round to level 0 and
      // count as empty, just as QuantizeGrey would write them.
      for (int i = 0; i < pixels; ++i)
        if (Level(row[static_cast<size_t>(i) * 4])) return true;
      return false;
    };
    int last = -1, first = -1;
    for (int y = smoothedHeight - 1; y >= 0 && last < 0; --y)
      if (inked(y)) last = y;
    for (int y = 0; y < smoothedHeight && first < 0; ++y)
      if (inked(y)) first = y;
    if (last >= 0) {
      firstInkedRow = static_cast<unsigned short>(first);
      inkedRows = static_cast<unsigned short>(last - first + 1);
    }
  }
  const int height = f ? f->cellHeight : 0;
  // A blank character, such as a space, keeps these values: no rows, and a top just below the
  // cell.
  topRow = static_cast<unsigned short>(height > 0 ? height : 0);
  rows = 0;
  const int width = std::min(bytesPerRow, stride);
  if (!plainBitmap || width <= 0) return;
  auto inkedRow = [&](int y) {
    const BYTE* row = plainBitmap + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int i = 0; i < width; ++i)
      if (row[i]) return true;
    return false;
  };
  int top = -1;
  for (int y = 0; y < height && top < 0; ++y)
    if (inkedRow(y)) top = y;
  if (top < 0) return;
  // An even top keeps the row pairs of DownsampleToGrey aligned with the cell and makes topRow / 2
  // exact. Ink in rows 5 to 12 gives top 4 and 9 rows, hence grey top 2 and 5 grey rows.
  if (top & 1) --top;
  topRow = static_cast<unsigned short>(top);
  for (int y = height - 1; y >= 0; --y) {
    if (inkedRow(y)) {
      rows = static_cast<unsigned short>(y - top + 1);
      break;
    }
  }
}

// The constants are the descriptor lengths returned by FormatDescriptor, and RasterizeFont
// subtracts them again to get offsets. All three must change together. The compact form takes the
// plain bitmap even for an anti-aliased font.
int CCompiledGlyph::GetRecordSize(int antiAliased, int compact) const {
  if (compact) return 10 + PlainBytes();
  return 16 + (antiAliased ? GreyBytes() : PlainBytes());
}

// Needs a project, whose writers store the numbers, and an offset already assigned at the end of
// RasterizeFont.
int CCompiledGlyph::FormatDescriptor(BYTE* buffer, int antiAliased, CProjectConversion* project, int compact) const {
  if (compact) {
    // Each value keeps its low eight bits, so a negative space such as -1 is stored as 0xFF and
    // the reader has to restore the sign.
    const BYTE values[6] = {static_cast<BYTE>(rows), static_cast<BYTE>(topRow), static_cast<BYTE>(a),
                            static_cast<BYTE>(b),    static_cast<BYTE>(c),      static_cast<BYTE>(advance)};
    std::memcpy(buffer, values, 6);
    project->WriteULong2Buffer(offset, buffer + 6);
    return 10;
  }
  const unsigned short plain[6] = {rows,
                                   topRow,
                                   static_cast<unsigned short>(a),
                                   b,
                                   static_cast<unsigned short>(c),
                                   static_cast<unsigned short>(advance)};
  // The width written is not halfB but the full row width of the grey bitmap, 4 pixels for each
  // plain byte. For b = 11 that is 2 * 4 = 8, where halfB is 6.
  const unsigned short grey[6] = {greyRows, greyTopRow, halfA, static_cast<unsigned short>(((b + 7) / 8) * 4),
                                  halfC,    halfAdvance};
  const unsigned short* v = antiAliased ? grey : plain;
  for (int i = 0; i < 6; ++i) project->WriteUShort2Buffer(v[i], buffer + 2 * i);
  project->WriteULong2Buffer(offset, buffer + 12);
  return 16;
}

// Packs the inked rows without the cell's padding, bytesPerRow each from topRow down, and returns
// the bytes written. A short buffer ends the copy early.
int CCompiledGlyph::CopyBitmap(BYTE* buffer, int size) const {
  int n = 0;
  for (int r = 0; r < rows; ++r) {
    const long start = static_cast<long>(topRow + r) * stride;
    for (int i = 0; i < bytesPerRow; ++i) {
      if (n >= size) return n;
      // Bytes beyond the drawing (a row wider than the cell) are empty.
      const long at = start + i;
      buffer[n++] = (plainBitmap && i < stride && at < plainSize) ? plainBitmap[at] : 0;
    }
  }
  return n;
}

// Expects rows packed as CopyBitmap leaves them. Each 2 x 2 block becomes a four-bit level
// counting its set pixels, 0 to 4, so one plain byte yields two grey bytes.
int CCompiledGlyph::DownsampleToGrey(const BYTE* plainRows, BYTE* buffer, int size) const {
  int n = 0;
  for (int r = 0; r < rows; r += 2) {
    const BYTE* upper = plainRows + static_cast<size_t>(r) * bytesPerRow;
    // With an odd number of rows the last one is paired with an empty row.
    const BYTE* lower = r + 1 < rows ? upper + bytesPerRow : nullptr;
    for (int i = 0; i < bytesPerRow; ++i) {
      const int u = upper[i], l = lower ? lower[i] : 0;
      int levels[4];
      for (int k = 0; k < 4; ++k) {
        const int shift = 6 - 2 * k;
        // The upper row's two pixels go into bits 0 and 1, the lower row's into bits 2 and 3. For
        // u = 0xC0 and l = 0x80 the first block is 3 | 8 = 11, three set bits, and the output is
        // 0x30 0x00.
        const int bits = ((u >> shift) & 3) | (((l >> shift) & 3) << 2);
        levels[k] = __builtin_popcount(static_cast<unsigned>(bits));
      }
      if (n + 2 > size) return n;
      buffer[n++] = static_cast<BYTE>((levels[0] << 4) | levels[1]);
      buffer[n++] = static_cast<BYTE>((levels[2] << 4) | levels[3]);
    }
  }
  return n;
}

// Gives two pixels per byte like DownsampleToGrey, but with levels from 0 to 15 taken from the
// smoothed drawing. A result of 0 can mean that there is no usable drawing.
int CCompiledGlyph::QuantizeGrey(BYTE* buffer, int size) const {
  if (!IsSmoothedUsable()) return 0;
  const int bytesPerPixel = smoothedBitsPerPixel / 8;
  // At 32 bits this is two bytes per plain byte, the same row length DownsampleToGrey produces.
  const int perRow = bytesPerRow * bytesPerPixel / 2;
  const size_t rowBytes = static_cast<size_t>(smoothedWidth) * static_cast<size_t>(bytesPerPixel);
  int n = 0;
  for (int r = 0; r < inkedRows; ++r) {
    const int y = firstInkedRow + r;
    const BYTE* row = y < smoothedHeight ? smoothedBitmap + rowBytes * static_cast<size_t>(y) : nullptr;
    for (int i = 0; i < perRow; ++i) {
      int level[2] = {0, 0};
      for (int k = 0; k < 2; ++k) {
        const int px = 2 * i + k;
        // Pixels outside the smoothed bitmap stay at level 0. The left pixel takes the high half:
        // values 255 and 128 give levels 15 and 8, stored as 0xF8.
        if (row && px < smoothedWidth) level[k] = Level(row[static_cast<size_t>(px) * bytesPerPixel]);
      }
      if (n >= size) return n;
      buffer[n++] = static_cast<BYTE>((level[0] << 4) | level[1]);
    }
  }
  return n;
}

// ---------------------------------------------------------------------------
// CCompiledFont: a page's glyphs

void CCompiledFont::FreeGlyphs() {
  while (glyphs) {
    // The link is read before the delete destroys it. The list ends up null, so the font can be
    // rasterised again.
    CCompiledGlyph* following = glyphs->next;
    delete glyphs;
    glyphs = following;
  }
}

// Puts the glyph at the head of the list, which is why RasterizeFont walks each range from its
// end: the finished list then runs upwards. For double-byte pages, character is the lead byte. A
// zero real makes an empty placeholder.
void CCompiledFont::AddGlyph(unsigned short character, int trailByte, CProjectConversion* project, int real) {
  const unsigned c = static_cast<unsigned>(trailByte) * 256u + character;
  auto* g = new CCompiledGlyph(this, c, project, real ? 0 : 1);
  g->next = glyphs;
  glyphs = g;
}

// Needs a live dc with the font selected, and the corrections set by MeasureCellWidth. It tries
// the swapped code first and then the lead byte alone.
int CCompiledFont::MeasureCharWidth(unsigned character, int trailByte, int useAbc) {
  const unsigned code = static_cast<unsigned>(trailByte) * 256u + character;
  const bool doubleByte = (code & 0xFF00) != 0;
  const unsigned m = doubleByte ? ((code & 0xFF) << 8) | ((code >> 8) & 0xFF) : code;
  const TEXTMETRICA& tm = metrics;
  if (!useAbc && !trailByte) return WidthOrDefault(dc, m, tm) - descentCorrection;
  ABC abc{};
  int w = 0;
  // Only positive side spaces are added, because a negative one means ink already counted in B. A
  // = -1, B = 8, C = 2 give 10 before the correction.
  if (useAbc && Abc(dc, m, abc))
    return static_cast<int>(abc.abcB) + (abc.abcA > 0 ? abc.abcA : 0) + (abc.abcC > 0 ? abc.abcC : 0) -
           (overhangRemainder - descentCorrection);
  if (Width32(dc, m, w)) return w;
  if (Abc(dc, character, abc))
    return static_cast<int>(abc.abcB) + (abc.abcA > 0 ? abc.abcA : 0) + (abc.abcC > 0 ? abc.abcC : 0);
  if (Width32(dc, character, w)) {
    // The lead byte alone may report just a single-byte width, so a value not above the average is
    // replaced by an estimate.
    if (w > tm.tmAveCharWidth) return w;
    if (tm.tmMaxCharWidth != tm.tmAveCharWidth) return tm.tmAveCharWidth + tm.tmOverhang;
    return 2 * tm.tmAveCharWidth;
  }
  return 0;
}

// Must run before any glyph is made, since the constructor reads the pitch, TrueType and italic
// values set here.
void CCompiledFont::MeasureCellWidth(CLeadByteSet* set) {
  const TEXTMETRICA& tm = metrics;
  // The Windows flag works in reverse: the low pitch bit is set for variable pitch and clear for
  // fixed. A lead byte set always counts as variable, so its characters are measured one by one.
  fixedPitch = ((tm.tmPitchAndFamily & 1) == 0 && !set) ? 1 : 0;
  trueType = tm.tmPitchAndFamily & 4;
  italicWidthCorrection = 0;
  overhangRemainder = 0;
  descentCorrection = 0;
  if (tm.tmOverhang == 1) {
    overhangRemainder = 1;
  } else if (tm.tmOverhang >= 2) {
    // An overhang of 2 or more is split into half the cell height and a remainder, which can be
    // negative. Height 20 and overhang 12 give 10 and 2.
    italicWidthCorrection = cellHeight >> 1;
    overhangRemainder = tm.tmOverhang - italicWidthCorrection;
  }
  if (italicWidthCorrection) {
    descentCorrection = (tm.tmDescent - 1) >> 1;
    const int leading = tm.tmInternalLeading;
    // For example, a descent of 5 gives 2, and an internal leading of 4 takes off 3 >> 1 = 1,
    // leaving 1.
    descentCorrection -= (leading % 2 == 0) ? (leading - 1) >> 1 : leading >> 1;
  }
  // This comes after the corrections because MeasureCharWidth subtracts them. A fixed-pitch raster
  // font skips the search, one width being enough for all.
  if (!fixedPitch || trueType) {
    int widest = 0;
    if (set)
      for (int i = 0; i < set->count; ++i)
        widest = std::max(widest, MeasureCharWidth(set->leadBytes[i], set->trailByte, 1));
    for (int ch = lastChar; ch >= firstChar && ch > 0; --ch)
      widest = std::max(widest, MeasureCharWidth(static_cast<unsigned>(ch), 0, trueType ? 1 : 0));
    widestChar = widest;
  } else {
    widestChar = WidthOrDefault(dc, tm.tmDefaultChar, tm) - descentCorrection;
  }
  // Rounds up to whole bytes, then to an even count: 17 pixels take 3 bytes, or 4 when even.
  rowBytes = static_cast<unsigned short>((widestChar + 7) >> 3);
  evenRowBytes = static_cast<unsigned short>((rowBytes + 1) & ~1);
}

// Builds the glyphs of one page, where t is the trail byte, or 0 for single bytes. It reads font,
// halfFont, metrics, cellHeight and the character limits without setting them, so they must be
// filled in beforehand.
void CCompiledFont::RasterizeFont(CProjectConversion* project, int t, int cp, int wholeRange, CLeadByteSet* set,
                                  int compact) {
  SendDot(project);
  FreeGlyphs();
  codePage = cp;
  const auto white = RGB(255, 255, 255);
  dc = CreateCompatibleDC(nullptr);
  fontHandle = CreateFontIndirectA(&font);
  if (dc && fontHandle) SelectObject(dc, fontHandle);
  // Limited to the single-byte page, so that the double-byte pages of a font do not repeat the
  // message.
  if (fontHandle && project && project->IsCompileLog() && t == 0 && !set) {
    // A face the machine does not have is drawn with the one fontconfig
    // chose in its place; the log names it.
    const std::string asked =
        qv::gdi::FamilyForFaceName(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, LF_FACESIZE)));
    const std::string used = qv::gdi::ResolvedFamily(fontHandle);
    if (!used.empty() && !qv::EqualNoCase(asked.c_str(), used.c_str())) {
      const std::string text = std::string("The font \"") + font.lfFaceName + "\" is not installed; \"" +
                               (compiledName ? compiledName : "") + "\" is drawn with \"" + used + "\".";
      project->SendCompileMessage(qv::kCompileMessage, 0, text.c_str());
    }
  }
  dc2 = CreateCompatibleDC(nullptr);
  halfFontHandle = CreateFontIndirectA(antiAlias ? &halfFont : &font);
  if (dc2 && halfFontHandle) SelectObject(dc2, halfFontHandle);
  for (HDC d : {dc, dc2}) {
    if (!d) continue;
    SetTextColor(d, white);
    SetBkColor(d, RGB(0, 0, 0));
    SetBkMode(d, TRANSPARENT);
  }
  // Measuring needs the font already selected into dc.
  MeasureCellWidth(set);
  const int overhang = metrics.tmOverhang;
  const int maxWidth = metrics.tmMaxCharWidth;
  // A new memory context holds a one-pixel monochrome bitmap, so a bitmap compatible with it is
  // monochrome too. The extra 50 pixels leave room for shifted drawings.
  bitmap = CreateCompatibleBitmap(dc, maxWidth + overhang + 50, cellHeight);
  if (bitmap) SelectObject(dc, bitmap);
  const int w2 = antiAlias ? maxWidth / 2 + 50 + overhang / 2 : maxWidth + 50 + overhang;
  const int h2 = antiAlias ? cellHeight / 2 : cellHeight;
  // Colour cells come from a context without a bitmap of its own: 32 bits.
  bitmap2 = CreateCompatibleBitmap(nullptr, w2, h2);
  if (!bitmap2) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "Font bitmap failed to create. %s\nDesktop Window Handle is %x\nDesktopDC Handle is %x\nBitmap Width "
                  "is %d\nBitmap Height is %d",
                  "The size is not usable.", 0u, 0u, w2, h2);
    // Work goes on after this warning: the constructor tests bitmap2 and makes the plain drawing
    // without it.
    if (project) project->SendCompileMessage(qv::kCompileWarning, 0, text);
  } else if (dc2) {
    SelectObject(dc2, bitmap2);
  }

  CCmplProgressDlg* progress = project ? project->GetProgressDlg() : nullptr;
  double position = 0, step = 0;
  if (progress) {
    progress->SetHeaderFour("Fonts");
    progress->SetCtrlName(compiledName);
    progress->SetPgPrgBar(0);
  }
  auto advanceBar = [&] {
    if (!progress) return;
    // The position is kept as a fraction, so that steps below one percent still add up.
    position += step;
    progress->SetPgPrgBar(static_cast<int>(position));
  };

  if (!wholeRange && set) {
    // A sorted copy lets the gaps be found while the caller's set keeps its order. Leads 0x81 and
    // 0x84 give real glyphs for these and empty ones for 0x82 and 0x83. With distinct leads, a
    // glyph's place in the list is its lead minus the lowest.
    std::vector<unsigned short> leads(set->leadBytes, set->leadBytes + set->count);
    std::sort(leads.begin(), leads.end());
    const int span = set->count + static_cast<int>(leads.size());
    step = span > 0 ? 100.0 / span : 0;
    for (size_t i = leads.size(); i-- > 0;) {
      AddGlyph(leads[i], set->trailByte, project, 1);
      advanceBar();
      if (i > 0)
        for (int v = leads[i] - 1; v > leads[i - 1]; --v)
          AddGlyph(static_cast<unsigned short>(v), set->trailByte, project, 0);
    }
  } else if (wholeRange && !singleFile && t != 0) {
    const LeadRange range = LeadRangeOf(cp);
    step = range.last > range.first ? 100.0 / (range.last - range.first) : 0;
    for (int lead = range.last; lead >= range.first; --lead) {
      AddGlyph(static_cast<unsigned short>(lead), t, project, 1);
      advanceBar();
    }
  } else {
    step = lastChar > firstChar ? 100.0 / (lastChar - firstChar) : 0;
    // Character 0 is left out here as in MeasureCellWidth.
    for (int ch = lastChar; ch >= firstChar && ch > 0; --ch) {
      AddGlyph(static_cast<unsigned short>(ch), 0, project, 1);
      advanceBar();
    }
  }

  // The contexts go first, as they still hold the fonts and bitmaps selected. The glyphs have
  // their own copies of the pixels and outlive all of this.
  if (dc) DeleteDC(dc);
  if (dc2) DeleteDC(dc2);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(fontHandle), static_cast<HGDIOBJ>(halfFontHandle),
                    static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(bitmap2)})
    if (o) DeleteObject(o);
  dc = dc2 = nullptr;
  fontHandle = halfFontHandle = nullptr;
  bitmap = bitmap2 = nullptr;

  DWORD offset = 0;
  int widest = 0;
  for (CCompiledGlyph* g = glyphs; g; g = g->next) {
    g->offset = offset;
    // Offsets count bitmap bytes only, so the descriptor length is taken off. Plain records of 36
    // and 48 bytes get offsets 0 and 20, and the next one 52. The bitmaps must therefore be
    // written in list order.
    offset += static_cast<DWORD>(g->GetRecordSize(antiAlias, compact) - (compact ? 10 : 16));
    widest = std::max(widest, static_cast<int>(g->advance));
  }
  cellWidth = static_cast<unsigned short>(widest);
  // cellWidth belongs to this page alone, while widestCell keeps the largest value over successive
  // calls.
  if (cellWidth > widestCell) widestCell = cellWidth;
}
