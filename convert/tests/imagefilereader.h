// A reader of compiled image files written from the file's tables (frame,
// image header, palette, rows bottom-up with their padding, LZSS), for the
// tests that compare compiled pictures pixel for pixel with their source.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvimage/image.h"

namespace cvtest {

using qv::image::Rgba;
using Bytes = std::vector<BYTE>;

// Each flag byte governs eight items from its high bit down: a set bit is a literal byte, a clear
// one a two-byte code with the distance in 12 bits and the length less 2 in 4. In high-first order
// 80 41 00 13 00 00 gives one 0x41, then distance 1 and length 5, so six 0x41 in all, and ends.
inline bool Unlzss(const Bytes& in, bool lsbCodes, Bytes& out) {
  size_t i = 0;
  out.clear();
  while (i < in.size()) {
    const BYTE flags = in[i++];
    for (int bit = 7; bit >= 0; --bit) {
      if (flags & (1 << bit)) {
        if (i >= in.size()) return false;
        out.push_back(in[i++]);
        continue;
      }
      if (i + 2 > in.size()) return false;
      const WORD code =
          lsbCodes ? static_cast<WORD>(in[i] | (in[i + 1] << 8)) : static_cast<WORD>((in[i] << 8) | in[i + 1]);
      i += 2;
      // Only the zero code ends the stream well; it has to be tested before the distance check,
      // which would refuse it. Running out of input returns false.
      if (code == 0) return true;
      const size_t distance = code >> 4, length = (code & 15) + 2;
      if (distance == 0 || distance > out.size()) return false;
      // A length greater than the distance is allowed: out.size() grows with each push, so the
      // copy reads bytes it has just written.
      for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
    }
  }
  return false;
}

// Start each read with a fresh object, since the palette is appended to and not cleared. Encodings
// 3 and 4 fill only encoded and the header fields, leaving pixels empty.
struct Decoded {
  WORD encoding = 0, bpp = 0, flags = 0;
  DWORD transparent = 0;
  DWORD width = 0, height = 0;
  std::vector<Rgba> palette;
  std::vector<int> indices;  // palette depths
  std::vector<Rgba> pixels;  // top-down; 16-bit channels are their 5 bits
  Bytes encoded;             // PNG and JPEG payloads
};

// Reads a compiled image file (its bytes); the panel's order and ColdFire form are the
// caller's knowledge of the panel.
inline testing::AssertionResult ReadImageFile(const Bytes& file, bool lsb, bool coldFire, Decoded& d) {
  std::string why;
  const std::optional<cvtest::Frame> f = cvtest::ParseFrame(file, &why);
  if (!f) return testing::AssertionFailure() << why;
  if (f->storedCrc != f->computedCrc) return testing::AssertionFailure() << "CRC";
  if (f->kind != 5 || f->flags != 0xA0000000u) return testing::AssertionFailure() << "kind or flags";
  const Bytes& p = f->payload;
  auto u16 = [&](size_t o) { return cvtest::U16(&p.at(o), lsb); };
  auto u32 = [&](size_t o) { return cvtest::U32(&p.at(o), lsb); };
  d.encoding = u16(0);
  d.bpp = u16(2);
  d.flags = u16(4);
  size_t at;
  // The ColdFire header has a 32-bit transparent colour, which moves width and height by two
  // bytes, and a zero word that ends it at 20 bytes.
  if (coldFire) {
    d.transparent = u32(6);
    d.width = u32(10);
    d.height = u32(14);
    if (u16(18) != 0) return testing::AssertionFailure() << "ColdFire header end";
    at = 20;
  } else {
    d.transparent = u16(6);
    d.width = u32(8);
    d.height = u32(12);
    at = 16;
  }
  Bytes data;
  if (d.encoding == 3 || d.encoding == 4) {
    // The end is 16 + payloadLength in both forms, because payloadLength counts the four extra
    // header bytes of ColdFire: 20 + (payloadLength - 4).
    const DWORD n = f->payloadLength - (coldFire ? 4 : 0);
    d.encoded.assign(p.begin() + static_cast<long>(at), p.begin() + static_cast<long>(at + n));
    return testing::AssertionSuccess();
  }
  if (d.encoding == 2) {
    const DWORD unpacked = u32(at);
    at += 4;
    if (!Unlzss(Bytes(p.begin() + static_cast<long>(at), p.end()), lsb, data))
      return testing::AssertionFailure() << "LZSS stream";
    if (data.size() > unpacked) return testing::AssertionFailure() << "unpacked length " << unpacked;
  } else if (d.encoding == 1) {
    data.assign(p.begin() + static_cast<long>(at), p.end());
  } else {
    return testing::AssertionFailure() << "encoding " << d.encoding;
  }
  size_t q = 0;
  auto byte = [&]() -> BYTE { return data.at(q++); };
  const int depth = d.bpp;
  if (depth < 16) {
    const int entries = 1 << depth;
    for (int i = 0; i < entries; ++i) {
      if (coldFire && entries == 2) {
        const DWORD v = (DWORD{byte()} << 24) | (DWORD{byte()} << 16) | (DWORD{byte()} << 8) | byte();
        d.palette.push_back(Rgba{static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24),
                                 static_cast<BYTE>(v)});
      } else if (coldFire) {
        const BYTE b = byte(), g = byte(), r = byte(), a = byte();
        d.palette.push_back(Rgba{r, g, b, a});
      } else {
        WORD w;
        // Two-entry palettes are stored high byte first, larger ones low byte first.
        if (entries == 2) {
          w = static_cast<WORD>(byte() << 8);
          w = static_cast<WORD>(w | byte());
        } else {
          w = byte();
          w = static_cast<WORD>(w | (byte() << 8));
        }
        d.palette.push_back(
            Rgba{static_cast<BYTE>(w >> 11), static_cast<BYTE>((w >> 6) & 31), static_cast<BYTE>(w & 31), 255});
      }
    }
  }
  // Row units in bits by depth. At depth 4, five pixels take 20 bits, so padBits is 12 and a row
  // is 4 bytes; the outer % keeps an exact fit at 0. at() throws on another depth.
  static const std::map<int, int> kAlign = {{1, 64}, {2, 8}, {4, 16}, {8, 32}, {16, 64}, {24, 1}, {32, 1}};
  const int align = kAlign.at(depth);
  const long rowBits = static_cast<long>(d.width) * depth;
  const long padBits = (align - rowBits % align) % align;
  const size_t rowBytes = static_cast<size_t>((rowBits + padBits) / 8);
  d.pixels.assign(static_cast<size_t>(d.width) * d.height, Rgba{});
  if (depth < 16) d.indices.assign(d.pixels.size(), 0);
  for (DWORD r = 0; r < d.height; ++r) {
    const DWORD y = d.height - 1 - r;  // the first row written is the bottom one
    const size_t rowStart = q;
    for (DWORD x = 0; x < d.width; ++x) {
      const size_t i = static_cast<size_t>(y) * d.width + x;
      if (depth < 16) {
        const long bit = static_cast<long>(x) * depth;
        // Pixels are packed from the high bit down: at depth 4, x = 3 starts at bit 12, so byte 1
        // is shifted by 0 and gives its low half.
        const int v = (data.at(rowStart + static_cast<size_t>(bit / 8)) >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
        d.indices[i] = v;
        d.pixels[i] = d.palette.at(static_cast<size_t>(v));
      } else if (depth == 16) {
        const size_t o = rowStart + 2 * x;
        // The byte order of pixels depends on coldFire; lsb is not used for rows or palette.
        const WORD w = coldFire ? static_cast<WORD>((data.at(o) << 8) | data.at(o + 1))
                                : static_cast<WORD>(data.at(o) | (data.at(o + 1) << 8));
        d.pixels[i] =
            Rgba{static_cast<BYTE>(w >> 11), static_cast<BYTE>((w >> 6) & 31), static_cast<BYTE>(w & 31), 255};
      } else if (coldFire) {
        const size_t o = rowStart + 4 * x;
        d.pixels[i] = Rgba{data.at(o + 2), data.at(o + 1), data.at(o), data.at(o + 3)};
      } else {
        const size_t o = rowStart + static_cast<size_t>(depth / 8) * x;
        d.pixels[i] = Rgba{data.at(o), data.at(o + 1), data.at(o + 2), depth == 32 ? data.at(o + 3) : BYTE{255}};
      }
    }
    q = rowStart + (depth == 32 && coldFire ? 4 * d.width : rowBytes);
    // The check starts at the first byte without pixel bits: 13 pixels at depth 16 fill bytes 0 to
    // 25, and 26 to 31 must be zero.
    for (size_t k = rowStart + static_cast<size_t>((rowBits + 7) / 8); k < q && depth < 32; ++k)
      if (data.at(k) != 0) return testing::AssertionFailure() << "row padding not zero";
  }
  // Uncompressed data must end at q rounded up to four bytes; q also counts the palette.
  if (d.encoding == 1 && (q + 3) / 4 * 4 != data.size()) return testing::AssertionFailure() << "bytes after the rows";
  return testing::AssertionSuccess();
}

}  // namespace cvtest
