// PNG through libpng's simplified interface, which keeps its own error
// handling inside the library: a damaged file fails the call, nothing jumps
// across our frames.
#include <png.h>

#include <cstring>

#include "codecs.h"

namespace qv::image {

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
  img.SetBitsPerPixel(channels * depth);
  out = std::move(img);
  return true;
}

}  // namespace detail

bool EncodePng(const Image& image, std::vector<std::uint8_t>& out) {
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
  if (!png_image_write_get_memory_size(png, size, 0, buffer, 0, map.empty() ? nullptr : map.data()))
    return false;
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, buffer, 0,
                                 map.empty() ? nullptr : map.data())) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace qv::image
