// Raster images and their file formats: BMP, PNG, JPEG and GIF decoding,
// PNG, JPEG and BMP encoding, nearest-neighbour resampling, palettes and
// colour transparency.
//
// Every decoder treats its input as hostile: dimensions are bounded by the
// decode limits before any pixel memory is taken, the libpng and libjpeg
// error paths unwind cleanly, and a damaged file gives an error text, never
// a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::image {

enum class Format { Unknown = 0, Bmp, Gif, Jpeg, Png };

// Upper bounds that every decoder checks before it allocates pixels.
struct Limits {
  std::uint32_t maxWidth = 16384;
  std::uint32_t maxHeight = 16384;
  std::uint64_t maxPixels = 64ull * 1024 * 1024;
};
void SetDecodeLimits(const Limits& limits);
Limits GetDecodeLimits();

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// A decoded image: 32-bit RGBA pixels in top-down rows. Images that came
// from a palette file keep their palette and one index per pixel as well, so
// that palette lookups and transparency indices work as on the source.
class Image {
 public:
  Image() = default;
  // A new image of the size, every pixel the colour, 24 bits per pixel.
  Image(int width, int height, Rgba fill = {});

  bool IsValid() const { return m_width > 0 && m_height > 0; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Bits per pixel of the source (1, 4, 8, 16, 24 or 32; 16 also for a
  // PNG that records five significant bits per colour channel).
  int BitsPerPixel() const { return m_bpp; }
  void SetBitsPerPixel(int bpp) { m_bpp = bpp; }
  Format SourceFormat() const { return m_format; }
  void SetSourceFormat(Format f) { m_format = f; }

  Rgba Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba c);
  const std::vector<Rgba>& Pixels() const { return m_pixels; }
  std::vector<Rgba>& Pixels() { return m_pixels; }

  bool HasPalette() const { return !m_palette.empty(); }
  const std::vector<Rgba>& Palette() const { return m_palette; }
  const std::vector<std::uint8_t>& Indices() const { return m_indices; }
  // Sets a palette image: the pixels are rebuilt from the indices.
  void SetPaletteImage(int width, int height, int bpp, std::vector<Rgba> palette, std::vector<std::uint8_t> indices);
  // True when some palette entry is not fully opaque.
  bool PaletteHasAlpha() const;
  // Nearest palette entry to the colour (sum of squared channel distances);
  // -1 without a palette.
  int NearestIndex(Rgba c) const;
  // Drops the palette and reports 24 bits per pixel (32 when any pixel is
  // not opaque).
  void IncreaseBpp24();

  // Colour transparency: an index into the palette (-1: none) and a colour.
  int TransIndex() const { return m_transIndex; }
  void SetTransIndex(int index) { m_transIndex = index; }
  Rgba TransColor() const { return m_transColor; }
  void SetTransColor(Rgba c) { m_transColor = c; }

  // Nearest-neighbour resampling to the size; false for a size that is not
  // positive or beyond the decode limits.
  bool Resample(int width, int height);

 private:
  int m_width = 0;
  int m_height = 0;
  int m_bpp = 24;
  Format m_format = Format::Unknown;
  std::vector<Rgba> m_pixels;
  std::vector<Rgba> m_palette;
  std::vector<std::uint8_t> m_indices;
  int m_transIndex = -1;
  Rgba m_transColor{0, 0, 0, 0};
};

// The format that the leading bytes announce, Unknown when none.
Format SniffFormat(const std::uint8_t* data, std::size_t size);
// The format of a file name's extension (".bmp", ".gif", ".jpg", ".jpeg",
// ".png", without regard to case), Unknown for any other.
Format FormatFromExtension(std::string_view fileName);

// Decodes a file image from memory. With Format::Unknown the format is taken
// from the leading bytes; with a given format that one is tried first and the
// others after it (files often carry the wrong extension). False with the
// reason in *error when nothing decodes.
bool Decode(const std::uint8_t* data, std::size_t size, Format format, Image& out, std::string* error = nullptr);
// Reads and decodes a file (native path); files over 256 MiB are refused.
bool Load(const std::string& nativePath, Format format, Image& out, std::string* error = nullptr);

// Encoders. PNG keeps the alpha channel when an image has one (palette
// images are written as palette PNGs); JPEG takes a quality of 1 to 100; BMP
// is written with 24 bits per pixel, or 8 with the palette of a palette
// image. With keepDepth a picture of 16 bits per pixel (five bits per
// channel) keeps that depth: the BMP is written at 16 bits per pixel (5-5-5,
// the channels' top bits), the PNG records five significant bits per colour
// channel (its sBIT chunk), which the decoder reads back as 16 bits per
// pixel. False for an invalid image.
bool EncodePng(const Image& image, std::vector<std::uint8_t>& out, bool keepDepth = false);
bool EncodeJpeg(const Image& image, int quality, std::vector<std::uint8_t>& out);
bool EncodeBmp(const Image& image, std::vector<std::uint8_t>& out, bool keepDepth = false);
// GIF with a palette of at most 256 colours (the image's own palette when
// it has one, else one made for it); several frames of one size make an
// animated file that loops, each frame shown for the delay.
bool EncodeGif(const Image& image, std::vector<std::uint8_t>& out);
bool EncodeGifFrames(const std::vector<Image>& frames, int delayCentiseconds, std::vector<std::uint8_t>& out);
// ZSoft PCX of 24 bits (three run-length encoded planes per line); false
// for an invalid image or one wider or higher than 65535.
bool EncodePcx(const Image& image, std::vector<std::uint8_t>& out);

// ---- colour reduction --------------------------------------------------------
//
// The error-diffusion kernels and the ordered matrix that dithering can use.
enum class Dither { None = 0, FloydSteinberg, Stucki, Burkes, Sierra, StevensonArce, Jarvis, Ordered };

// Reduces every channel of every pixel to the top bits given (the low bits
// cleared, so a pixel's 8-bit channel is a multiple of 1 << (8 - bits)),
// spreading the error with the kernel. Pixels equal to *keep (when given)
// are left exact and take no error. The alpha channel is not touched.
void ReduceChannels(Image& image, int redBits, int greenBits, int blueBits, Dither dither, const Rgba* keep = nullptr);

// A palette of at most maxColours colours for the image: its own colours
// when it has that few (in order of first appearance), otherwise a
// median-cut palette. Deterministic for a given image.
std::vector<Rgba> MakePalette(const Image& image, int maxColours);

// Makes the image a palette image of the palette (at most 256 entries) at
// the depth, each pixel the nearest entry (after error diffusion when a
// kernel is given). Alpha is dropped.
void ApplyPalette(Image& image, const std::vector<Rgba>& palette, int bpp, Dither dither);

// Repeats the image from its top left corner to cover width x height;
// false for a size that is not positive or beyond the decode limits.
bool Tile(Image& image, int width, int height);

}  // namespace qv::image
