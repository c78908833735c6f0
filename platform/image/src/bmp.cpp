// Windows bitmap files: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed
// or with bit-field masks, bottom-up or top-down rows.
#include <cstring>

#include "codecs.h"
#include "qvcore/byteorder.h"

namespace qv::image {
namespace {

// Channel value of a bit-field mask, scaled to 8 bits.
std::uint8_t MaskChannel(std::uint32_t pixel, std::uint32_t mask) {
  // Besides giving an absent channel the value 0, this keeps the next loop finite: a zero mask has
  // no set bit for it to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  // Moves the mask down until its lowest set bit is bit 0 and remembers the distance for the
  // pixel. For 0x7C00 the shift is 10 and the mask becomes 0x1F.
  while (!(mask & 1u)) {
    mask >>= 1;
    ++shift;
  }
  int bits = 0;
  while (mask & (1u << bits)) ++bits;
  const std::uint32_t v = (pixel >> shift) & mask;
  // Wide channels keep their top eight bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
  if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
  // Narrow channels are stretched so that the full mask maps to 255, with half the mask added for
  // rounding. With five bits, 31 gives 255 and 16 gives (4080 + 15) / 31 = 132.
  return static_cast<std::uint8_t>((v * 255 + (mask / 2)) / mask);
}

}  // namespace

namespace detail {

// Reads the headers, then masks or palette, then the rows. Sizes taken from the file are compared
// with the buffer before the bytes behind them are read, and out is first touched when those
// checks have passed, so a failed call leaves it as it was and puts the reason in error.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  // 14 bytes of file header plus the smallest info header, 12 bytes. This also keeps size - 14
  // below from wrapping round.
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  const std::uint32_t pixelOffset = qv::LoadLE32(data + 10);
  const std::uint32_t headerSize = qv::LoadLE32(data + 14);
  if (headerSize < 12 || headerSize > size - 14) {
    error = "BMP header truncated";
    return false;
  }
  // 64-bit signed, so that negating the lowest 32-bit height does not overflow.
  std::int64_t width, height;
  std::uint16_t bpp;
  std::uint32_t compression = 0, colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::size_t paletteEntrySize = 4;
  const std::uint8_t* h = data + 14;
  // The 12-byte header has 16-bit dimensions, no compression or colour count field, and palette
  // entries of three bytes instead of four.
  if (headerSize == 12) {
    width = qv::LoadLE16(h + 4);
    height = static_cast<std::int16_t>(qv::LoadLE16(h + 6));
    bpp = qv::LoadLE16(h + 10);
    paletteEntrySize = 3;
  } else {
    if (headerSize < 40) {
      error = "BMP header truncated";
      return false;
    }
    width = static_cast<std::int32_t>(qv::LoadLE32(h + 4));
    height = static_cast<std::int32_t>(qv::LoadLE32(h + 8));
    bpp = qv::LoadLE16(h + 14);
    compression = qv::LoadLE32(h + 16);
    colorsUsed = qv::LoadLE32(h + 32);
  }
  // The sign of the height carries the row order. It is noted here, before the height is made
  // positive for the size arithmetic.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // A negative width is passed as 0, which WithinLimits refuses, rather than being converted to a
  // huge unsigned number.
  if (!WithinLimits(width < 0 ? 0 : width, height)) {
    error = "BMP dimensions out of range";
    return false;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    error = "BMP bit depth not supported";
    return false;
  }
  if (compression == 3 && (bpp == 16 || bpp == 32)) {
    // Masks follow a 40-byte header, or are part of a larger one.
    const std::size_t at = 14 + 40;
    if (headerSize >= 52 || size >= at + 12) {
      if (size < at + 12) {
        error = "BMP masks truncated";
        return false;
      }
      masks[0] = qv::LoadLE32(data + at);
      masks[1] = qv::LoadLE32(data + at + 4);
      masks[2] = qv::LoadLE32(data + at + 8);
      // The alpha mask counts only when the header is long enough to contain it. After a 40-byte
      // header those bytes already belong to something else.
      if (headerSize >= 56 && size >= at + 16) masks[3] = qv::LoadLE32(data + at + 12);
    }
  } else if (compression != 0) {
    error = "BMP compression not supported";
    return false;
  } else if (bpp == 16) {
    // Uncompressed 16-bit pixels carry no masks, so the 5-5-5 layout is filled in and they share
    // the mask path below.
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }

  std::vector<Rgba> palette;
  if (bpp <= 8) {
    // A colour count of 0 means the full table for the depth, for example 256 entries at 8 bits.
    // Larger counts are cut to what an index can reach.
    std::uint32_t n = colorsUsed ? colorsUsed : (1u << bpp);
    if (n > (1u << bpp)) n = 1u << bpp;
    std::size_t at = 14 + headerSize;
    if (compression == 3) at += 12;
    // Dividing the remaining bytes, instead of multiplying the entry count, keeps the test free of
    // overflow. The first half must come first, or size - at could wrap.
    if (at > size || n > (size - at) / paletteEntrySize) {
      error = "BMP palette truncated";
      return false;
    }
    palette.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint8_t* p = data + at + i * paletteEntrySize;
      // Entries are stored blue, green, red. The fourth byte, where there is one, is ignored and
      // every colour is opaque.
      palette[i] = Rgba{p[2], p[1], p[0], 255};
    }
  }

  // Rows are padded to a multiple of four bytes. Five pixels at 24 bits need 15 bytes: (120 + 31)
  // / 32 = 4 words, so 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  if (pixelOffset > size || stride * height > size - pixelOffset) {
    error = "BMP pixel data truncated";
    return false;
  }
  const int w = static_cast<int>(width), hgt = static_cast<int>(height);
  if (bpp <= 8) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * hgt);
    for (int y = 0; y < hgt; ++y) {
      // Output rows run from the top. In a bottom-up file of 10 rows, output row 0 is therefore
      // read from stored row 9.
      const std::uint8_t* row = data + pixelOffset + stride * (topDown ? y : hgt - 1 - y);
      for (int x = 0; x < w; ++x) {
        std::uint8_t k;
        // Packed pixels start at the high end of the byte: at 4 bits, even x is the high nibble,
        // and at 1 bit, x = 0 is bit 7.
        if (bpp == 8)
          k = row[x];
        else if (bpp == 4)
          k = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
        else
          k = (row[x / 8] >> (7 - (x & 7))) & 1;
        // A short palette can leave indices without a colour. They fall back to entry 0, so each
        // stored index has an entry.
        if (k >= palette.size()) k = 0;
        indices[static_cast<std::size_t>(y) * w + x] = k;
      }
    }
    if (palette.empty()) palette.push_back(Rgba{0, 0, 0, 255});
    out.SetPaletteImage(w, hgt, bpp, std::move(palette), std::move(indices));
    return true;
  }
  out = Image(w, hgt);
  out.SetBitsPerPixel(bpp);
  auto& px = out.Pixels();
  for (int y = 0; y < hgt; ++y) {
    const std::uint8_t* row = data + pixelOffset + stride * (topDown ? y : hgt - 1 - y);
    for (int x = 0; x < w; ++x) {
      Rgba c;
      if (bpp == 24) {
        c = Rgba{row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255};
      } else if (bpp == 32 && compression == 0) {
        // The fourth byte of an uncompressed 32-bit pixel is not taken as alpha.
        c = Rgba{row[x * 4 + 2], row[x * 4 + 1], row[x * 4], 255};
      } else {
        const std::uint32_t v = bpp == 16 ? qv::LoadLE16(row + x * 2) : qv::LoadLE32(row + x * 4);
        // Without an alpha mask the pixel is opaque. MaskChannel alone would return 0 and make it
        // invisible.
        c = Rgba{MaskChannel(v, masks[0]), MaskChannel(v, masks[1]), MaskChannel(v, masks[2]),
                 static_cast<std::uint8_t>(masks[3] ? MaskChannel(v, masks[3]) : 255)};
      }
      px[static_cast<std::size_t>(y) * w + x] = c;
    }
  }
  return true;
}

}  // namespace detail

// Writes a 40-byte header with uncompressed bottom-up rows. Palette images are stored at 8 bits
// whatever their own depth, others at 24, or at 16 when keepDepth is set and the image says 16.
// Alpha is not stored. An invalid image gives false and an empty out.
bool EncodeBmp(const Image& image, std::vector<std::uint8_t>& out, bool keepDepth) {
  out.clear();
  if (!image.IsValid()) return false;
  const bool paletted = image.HasPalette() && image.Palette().size() <= 256;
  const bool sixteen = !paletted && keepDepth && image.BitsPerPixel() == 16;
  const int bpp = paletted ? 8 : sixteen ? 16 : 24;
  const std::uint32_t w = image.Width(), h = image.Height();
  const std::uint32_t stride = ((w * bpp + 31) / 32) * 4;
  const std::uint32_t paletteBytes = paletted ? static_cast<std::uint32_t>(image.Palette().size()) * 4 : 0;
  const std::uint32_t offset = 14 + 40 + paletteBytes;
  out.reserve(offset + stride * h);
  out.push_back('B');
  out.push_back('M');
  qv::AppendLE32(out, offset + stride * h);
  qv::AppendLE32(out, 0);
  qv::AppendLE32(out, offset);
  qv::AppendLE32(out, 40);
  qv::AppendLE32(out, w);
  qv::AppendLE32(out, h);
  qv::AppendLE16(out, 1);
  qv::AppendLE16(out, static_cast<std::uint16_t>(bpp));
  qv::AppendLE32(out, 0);
  qv::AppendLE32(out, stride * h);
  qv::AppendLE32(out, 2835);
  qv::AppendLE32(out, 2835);
  // The real entry count is needed here: 0 would make a reader expect 256 entries and run into the
  // pixels when the palette is shorter.
  qv::AppendLE32(out, paletted ? static_cast<std::uint32_t>(image.Palette().size()) : 0);
  qv::AppendLE32(out, 0);
  if (paletted) {
    for (const Rgba& c : image.Palette()) {
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      out.push_back(0);
    }
  }
  for (std::uint32_t row = 0; row < h; ++row) {
    // The height in the header is positive, so the bottom row has to be written first.
    const std::uint32_t y = h - 1 - row;
    const std::size_t start = out.size();
    for (std::uint32_t x = 0; x < w; ++x) {
      if (paletted) {
        out.push_back(image.Indices()[static_cast<std::size_t>(y) * w + x]);
      } else {
        const Rgba c = image.Pixel(static_cast<int>(x), static_cast<int>(y));
        // Compression is 0, so the bits must follow the layout that DecodeBmp assumes for such
        // files. The low three bits are lost: 200 is stored as 25 and read back as 206.
        if (sixteen) {
          // 5-5-5: red in bits 10-14, green 5-9, blue 0-4.
          qv::AppendLE16(out, static_cast<std::uint16_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3)));
        } else {
          out.push_back(c.b);
          out.push_back(c.g);
          out.push_back(c.r);
        }
      }
    }
    while (out.size() - start < stride) out.push_back(0);
  }
  return true;
}

}  // namespace qv::image
