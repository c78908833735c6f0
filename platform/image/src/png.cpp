// PNG through libpng's simplified interface, which keeps its own error
// handling inside the library: a damaged file fails the call, nothing jumps
// across our frames.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "codecs.h"
#include "qvcore/byteorder.h"

namespace qv::image {

namespace {

constexpr std::size_t kSignatureSize = 8;

// The significant bits of the colour channels that the file's sBIT chunk
// records (before the image data), or 0 without one.
int SignificantColourBits(const std::uint8_t* data, std::size_t size) {
  std::size_t at = kSignatureSize;
  while (at + 8 <= size) {
    const std::uint32_t length = qv::LoadBE32(data + at);
    const char* type = reinterpret_cast<const char*>(data + at + 4);
    if (length > size - at - 8) return 0;
    if (std::memcmp(type, "IDAT", 4) == 0) return 0;
    if (std::memcmp(type, "sBIT", 4) == 0 && length >= 3) return std::max({data[at + 8], data[at + 9], data[at + 10]});
    if (length > size - at - 12) return 0;
    at += 12 + length;
  }
  return 0;
}

// Puts an sBIT chunk of the given significant bits behind the header chunk.
void InsertSignificantBits(std::vector<std::uint8_t>& png, const std::vector<std::uint8_t>& bits) {
  const std::size_t afterHeader = kSignatureSize + 8 + 13 + 4;
  if (png.size() < afterHeader) return;
  std::vector<std::uint8_t> chunk;
  qv::AppendBE32(chunk, static_cast<std::uint32_t>(bits.size()));
  chunk.insert(chunk.end(), {'s', 'B', 'I', 'T'});
  chunk.insert(chunk.end(), bits.begin(), bits.end());
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  qv::AppendBE32(chunk, static_cast<std::uint32_t>(crc));
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunk.begin(), chunk.end());
}

}  // namespace

namespace detail {

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  if (!WithinLimits(png.width, png.height)) {
    png_image_free(&png);
    error = "PNG dimensions out of range";
    return false;
  }
  const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
  const png_uint_32 sourceFormat = png.format;
  if ((sourceFormat & PNG_FORMAT_FLAG_COLORMAP) && png.colormap_entries <= 256) {
    const unsigned entries = png.colormap_entries;
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
    std::vector<std::uint8_t> map(PNG_IMAGE_COLORMAP_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, indices.data(), 0, map.data())) {
      error = std::string("PNG: ") + png.message;
      png_image_free(&png);
      return false;
    }
    std::vector<Rgba> palette(png.colormap_entries);
    for (std::size_t i = 0; i < palette.size(); ++i)
      palette[i] = Rgba{map[i * 4], map[i * 4 + 1], map[i * 4 + 2], map[i * 4 + 3]};
    const int bpp = entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
    out.SetPaletteImage(w, h, bpp, std::move(palette), std::move(indices));
    return true;
  }
  const int channels = PNG_IMAGE_SAMPLE_CHANNELS(sourceFormat);
  const int depth = (sourceFormat & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8;
  png.format = PNG_FORMAT_RGBA;
  Image img(w, h);
  if (!png_image_finish_read(&png, nullptr, img.Pixels().data(), 0, nullptr)) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  // A file that records five significant bits per colour channel holds a
  // picture of 16 bits per pixel.
  const int significant = SignificantColourBits(data, size);
  img.SetBitsPerPixel(significant > 0 && significant <= 5 && depth == 8 ? 16 : channels * depth);
  out = std::move(img);
  return true;
}

}  // namespace detail

bool EncodePng(const Image& image, std::vector<std::uint8_t>& out, bool keepDepth) {
  out.clear();
  if (!image.IsValid()) return false;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  const void* buffer = image.Pixels().data();
  std::vector<std::uint8_t> map;
  if (image.HasPalette() && image.Palette().size() <= 256) {
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(image.Palette().size());
    for (const Rgba& c : image.Palette()) map.insert(map.end(), {c.r, c.g, c.b, c.a});
    buffer = image.Indices().data();
  } else {
    png.format = PNG_FORMAT_RGBA;
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, buffer, 0, map.empty() ? nullptr : map.data())) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, buffer, 0, map.empty() ? nullptr : map.data())) {
    out.clear();
    return false;
  }
  out.resize(size);
  // The RGBA file of a picture at 16 bits per pixel: five significant bits
  // per colour channel, eight of alpha.
  if (keepDepth && map.empty() && image.BitsPerPixel() == 16) InsertSignificantBits(out, {5, 5, 5, 8});
  return true;
}

}  // namespace qv::image
