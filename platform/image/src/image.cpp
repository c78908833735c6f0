/*
 * Holds pictures in memory and turns file bytes into them. Load collects a file and passes it to
 * Decode, which tries the format suggested by the leading bytes first and then the others until a
 * decoder succeeds. An image has RGBA pixels, and a palette image also keeps its palette and one
 * index per pixel; SetPaletteImage derives the pixels from these, and Resample moves both
 * together. The size limits are shared by the whole process behind a mutex, and decoding and
 * resampling consult them through WithinLimits.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "codecs.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"

namespace qv::image {

namespace {
// Guards g_limits, which is reached only through the setter and getter below.
std::mutex g_limitsLock;
Limits g_limits;
}  // namespace

void SetDecodeLimits(const Limits& limits) {
  std::lock_guard<std::mutex> lock(g_limitsLock);
  g_limits = limits;
}

// Returns a copy made under the lock, so a caller never sees a half-changed set of limits.
Limits GetDecodeLimits() {
  std::lock_guard<std::mutex> lock(g_limitsLock);
  return g_limits;
}

namespace detail {
// Zero sides fail. All comparisons use one snapshot, so a concurrent SetDecodeLimits cannot mix
// old and new values. The product is formed only after each side has passed its own limit.
bool WithinLimits(std::uint64_t width, std::uint64_t height) {
  const Limits l = GetDecodeLimits();
  return width > 0 && height > 0 && width <= l.maxWidth && height <= l.maxHeight && width * height <= l.maxPixels;
}
}  // namespace detail

// A side of zero or less leaves the image empty instead of failing. The casts to size_t let the
// pixel count exceed the range of int.
Image::Image(int width, int height, Rgba fill) {
  if (width <= 0 || height <= 0) return;
  m_width = width;
  m_height = height;
  m_pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

// Coordinates outside the image read as transparent black, so callers need no bounds test.
Rgba Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Rgba{0, 0, 0, 0};
  return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

// Writes outside the image are ignored. Only the RGBA pixel changes; palette and indices keep
// their values.
void Image::SetPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<std::size_t>(y) * m_width + x] = c;
}

// Takes over palette and indices and rebuilds the pixels from them. The caller must supply width *
// height indices in rows from the top, as the pixel count follows from the index count. The
// transparent index is left alone.
void Image::SetPaletteImage(int width, int height, int bpp, std::vector<Rgba> palette,
                            std::vector<std::uint8_t> indices) {
  m_width = width;
  m_height = height;
  m_bpp = bpp;
  m_palette = std::move(palette);
  m_indices = std::move(indices);
  m_pixels.resize(m_indices.size());
  for (std::size_t i = 0; i < m_indices.size(); ++i) {
    const std::uint8_t k = m_indices[i];
    // An index without a palette entry shows as opaque black.
    m_pixels[i] = k < m_palette.size() ? m_palette[k] : Rgba{0, 0, 0, 255};
  }
}

bool Image::PaletteHasAlpha() const {
  return std::any_of(m_palette.begin(), m_palette.end(), [](const Rgba& c) { return c.a != 255; });
}

// Linear search for the smallest squared RGB distance; alpha plays no part. Returns -1 for an
// empty palette. On a tie the lower index wins. Against black and white, (100, 100, 100) has
// distances 30000 and 72075, so black is chosen.
int Image::NearestIndex(Rgba c) const {
  int best = -1;
  long bestDistance = 0;
  for (std::size_t i = 0; i < m_palette.size(); ++i) {
    const Rgba& p = m_palette[i];
    const long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
    const long d = dr * dr + dg * dg + db * db;
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return best;
}

// The pixels already hold the final colours, so dropping the palette data is enough. The
// transparent index goes too, as it would point into a palette that is gone. The depth becomes 32
// when a pixel is not fully opaque.
void Image::IncreaseBpp24() {
  const bool alpha = std::any_of(m_pixels.begin(), m_pixels.end(), [](const Rgba& c) { return c.a != 255; });
  m_palette.clear();
  m_indices.clear();
  m_transIndex = -1;
  m_bpp = alpha ? 32 : 24;
}

// Nearest-neighbour scaling that rounds down. Colours are copied and never blended, so indices can
// be carried along and the palette stays valid. On failure the image is unchanged.
bool Image::Resample(int width, int height) {
  if (width <= 0 || height <= 0 || !detail::WithinLimits(width, height) || !IsValid()) return false;
  if (width == m_width && height == m_height) return true;
  std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height);
  std::vector<std::uint8_t> indices;
  if (!m_indices.empty()) indices.resize(pixels.size());
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(static_cast<std::int64_t>(y) * m_height / height);
    for (int x = 0; x < width; ++x) {
      // Widened to 64 bits because the product may exceed int. From width 4 to 6, the columns 0 to
      // 5 read source columns 0, 0, 1, 2, 2, 3.
      const int sx = static_cast<int>(static_cast<std::int64_t>(x) * m_width / width);
      const std::size_t from = static_cast<std::size_t>(sy) * m_width + sx;
      const std::size_t to = static_cast<std::size_t>(y) * width + x;
      pixels[to] = m_pixels[from];
      if (!indices.empty()) indices[to] = m_indices[from];
    }
  }
  // Replaced only now, since the loop above still reads the old pixels, indices and size.
  m_pixels = std::move(pixels);
  m_indices = std::move(indices);
  m_width = width;
  m_height = height;
  return true;
}

// Compares signature bytes, with the length tested first. This is a suggestion and not a
// validation: two letters are enough for BMP, and the decoder has to reject the rest.
Format SniffFormat(const std::uint8_t* data, std::size_t size) {
  if (!data) return Format::Unknown;
  if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return Format::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
  if (size >= 6 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8') return Format::Gif;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return Format::Bmp;
  return Format::Unknown;
}

Format FormatFromExtension(std::string_view name) {
  // Asked for every picture name a state shows: the extensions are plain
  // ASCII, compared without asking the code page.
  const std::string_view ext = qv::ExtensionPart(name);
  if (qv::EqualsLowerAscii(ext, ".bmp")) return Format::Bmp;
  if (qv::EqualsLowerAscii(ext, ".gif")) return Format::Gif;
  if (qv::EqualsLowerAscii(ext, ".jpg") || qv::EqualsLowerAscii(ext, ".jpeg")) return Format::Jpeg;
  if (qv::EqualsLowerAscii(ext, ".png")) return Format::Png;
  return Format::Unknown;
}

namespace {
bool DecodeAs(Format f, const std::uint8_t* data, std::size_t size, Image& out, std::string& err) {
  switch (f) {
    case Format::Bmp: return detail::DecodeBmp(data, size, out, err);
    case Format::Png: return detail::DecodePng(data, size, out, err);
    case Format::Jpeg: return detail::DecodeJpeg(data, size, out, err);
    case Format::Gif: return detail::DecodeGif(data, size, out, err);
    default: return false;
  }
}
}  // namespace

// out is emptied at the start and filled only by a decoder that succeeds. The source format
// recorded is the one that worked, not the one asked for.
bool Decode(const std::uint8_t* data, std::size_t size, Format format, Image& out, std::string* error) {
  std::string err;
  out = Image();
  if (!data || size == 0) {
    if (error) *error = "no image data";
    return false;
  }
  // The leading bytes decide; a given format is only a hint, as extensions lie.
  const Format sniffed = SniffFormat(data, size);
  // For a JPEG passed in as Bmp the order is Jpeg, Bmp, Bmp, Jpeg, Gif. tried drops the repeats,
  // and PNG comes last, after the loop.
  Format order[5] = {sniffed, format, Format::Bmp, Format::Jpeg, Format::Gif};
  bool tried[5] = {};
  for (Format f : order) {
    if (f == Format::Unknown || tried[static_cast<int>(f)]) continue;
    tried[static_cast<int>(f)] = true;
    // A new image for each attempt, so nothing from a failed decoder reaches the next one.
    Image img;
    std::string e;
    if (DecodeAs(f, data, size, img, e)) {
      img.SetSourceFormat(f);
      out = std::move(img);
      return true;
    }
    // The first message is kept, as it comes from the likeliest format. Later decoders would
    // mostly report that the file is not theirs.
    if (err.empty()) err = e;
  }
  if (!tried[static_cast<int>(Format::Png)]) {
    Image img;
    std::string e;
    if (DecodeAs(Format::Png, data, size, img, e)) {
      img.SetSourceFormat(Format::Png);
      out = std::move(img);
      return true;
    }
    if (err.empty()) err = e;
  }
  if (error) *error = err.empty() ? "unknown image format" : err;
  return false;
}

// The format is only passed on as a hint. An empty file opens normally and then fails in Decode
// with "no image data".
bool Load(const std::string& nativePath, Format format, Image& out, std::string* error) {
  out = Image();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(nativePath.c_str(), "rb"), &std::fclose);
  if (!f) {
    if (error) *error = "cannot open " + nativePath;
    return false;
  }
  std::vector<std::uint8_t> bytes;
  // 256 MiB, tested before each chunk is added, so memory use stays bounded without asking for the
  // file size first.
  constexpr std::size_t kMaxFile = 256u << 20;
  std::uint8_t chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    if (bytes.size() + n > kMaxFile) {
      if (error) *error = "image file too large: " + nativePath;
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return Decode(bytes.data(), bytes.size(), format, out, error);
}

}  // namespace qv::image
