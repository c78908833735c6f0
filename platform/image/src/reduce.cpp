// Colour reduction: channel reduction with error diffusion or an ordered
// matrix, palettes by median cut, palette mapping and tiling.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "codecs.h"
#include "qvimage/image.h"

namespace qv::image {

namespace {

// One share of a pixel's error: it goes to the pixel dx columns right and dy rows down, as weight
// parts of the kernel's divisor. The tables keep dy at 0 or more, and dx above 0 when dy is 0, so
// error flows only to pixels the left-to-right, top-to-bottom scan has yet to visit.
struct Tap {
  int dx, dy, weight;
};

// In each table below that has taps, the weights add up to the divisor, so the whole error is
// handed on: Floyd has 7 + 3 + 5 + 1 = 16. An empty tap list stands for no diffusion, and the
// divisor of 1 keeps a division harmless.
struct Kernel {
  std::vector<Tap> taps;
  int divisor = 1;
};

// Returns a reference to a function-local static, so it stays valid and the tables are built once.
// Modes without a diffusion table, Ordered among them, get the empty kernel; callers test for
// empty taps instead of the mode.
const Kernel& KernelOf(Dither d) {
  static const Kernel kNone{};
  static const Kernel kFloyd{{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}, 16};
  static const Kernel kStucki{{{1, 0, 8},
                               {2, 0, 4},
                               {-2, 1, 2},
                               {-1, 1, 4},
                               {0, 1, 8},
                               {1, 1, 4},
                               {2, 1, 2},
                               {-2, 2, 1},
                               {-1, 2, 2},
                               {0, 2, 4},
                               {1, 2, 2},
                               {2, 2, 1}},
                              42};
  static const Kernel kBurkes{{{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}, 32};
  static const Kernel kSierra{
      {{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2}, {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}},
      32};
  // The only table that reaches three rows down. Together with the current row that makes the four
  // rows both callers give ErrorRows; a deeper kernel would need more.
  static const Kernel kStevenson{{{2, 0, 32},
                                  {-3, 1, 12},
                                  {-1, 1, 26},
                                  {1, 1, 30},
                                  {3, 1, 16},
                                  {-2, 2, 12},
                                  {0, 2, 26},
                                  {2, 2, 12},
                                  {-3, 3, 5},
                                  {-1, 3, 12},
                                  {1, 3, 12},
                                  {3, 3, 5}},
                                 200};
  static const Kernel kJarvis{{{1, 0, 7},
                               {2, 0, 5},
                               {-2, 1, 3},
                               {-1, 1, 5},
                               {0, 1, 7},
                               {1, 1, 5},
                               {2, 1, 3},
                               {-2, 2, 1},
                               {-1, 2, 3},
                               {0, 2, 5},
                               {1, 2, 3},
                               {2, 2, 1}},
                              48};
  switch (d) {
    case Dither::FloydSteinberg: return kFloyd;
    case Dither::Stucki: return kStucki;
    case Dither::Burkes: return kBurkes;
    case Dither::Sierra: return kSierra;
    case Dither::StevensonArce: return kStevenson;
    case Dither::Jarvis: return kJarvis;
    default: return kNone;
  }
}

// The 4 x 4 Bayer matrix, values 0-15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Saturates rather than wraps: 260 becomes 255, where a bare cast would give 4. Added error or a
// matrix offset can push a channel past either end.
std::uint8_t Clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Errors of the rows still to come, kept per channel.
class ErrorRows {
 public:
  // Rows form a ring, so memory depends on the width and not on the image height. With four rows,
  // row 5 uses the storage of row 1.
  ErrorRows(int width, int rows) : m_width(width), m_rows(rows), m_err(static_cast<std::size_t>(width) * rows * 3) {}
  // Points at three consecutive sums: red, green, blue. The caller keeps x inside the width and
  // the row non-negative.
  int* At(int x, int row) { return &m_err[(static_cast<std::size_t>(row % m_rows) * m_width + x) * 3]; }
  // Has to run once a row is finished and before the next one starts, because the next row may
  // already write to the row that reuses this storage. Left uncleared, old error would leak into
  // the picture further down.
  void ClearRow(int row) {
    std::fill_n(m_err.begin() + static_cast<long>(static_cast<std::size_t>(row % m_rows) * m_width * 3),
                static_cast<long>(m_width) * 3, 0);
  }

 private:
  int m_width, m_rows;
  // Dividing only when a sum is read avoids losing a fraction at each tap: an error of 5 with
  // weight 7 is stored as 35, and alone reads back as 35 / 16 = 2.
  std::vector<int> m_err;  // scaled by the kernel's divisor
};

// Squared distance keeps the order of true distance without a root. Alpha plays no part, and the
// largest result, 3 * 255 * 255 = 195075, fits an int.
int DistanceSq(Rgba a, Rgba b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

// Cuts each colour channel to its top bits in place and leaves alpha alone. Bit counts outside 1
// to 8 are pulled into that range. Pixels whose red, green and blue equal keep, if given, stay
// exactly as they are.
void ReduceChannels(Image& image, int redBits, int greenBits, int blueBits, Dither dither, const Rgba* keep) {
  if (!image.IsValid()) return;
  const int bits[3] = {std::clamp(redBits, 1, 8), std::clamp(greenBits, 1, 8), std::clamp(blueBits, 1, 8)};
  auto quantise = [&](int v, int channel) {
    // For 5 bits the mask is 0xFF & ~7 = 0xF8, so 205 becomes 200 and 255 becomes 248. The low
    // bits stay zero and are not filled from the high ones.
    const int mask = 0xFF & ~((1 << (8 - bits[channel])) - 1);
    return Clamp8(v) & mask;
  };
  const int w = image.Width(), h = image.Height();
  std::vector<Rgba>& px = image.Pixels();
  if (dither == Dither::Ordered) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba& p = px[static_cast<std::size_t>(y) * w + x];
        if (keep && p.r == keep->r && p.g == keep->g && p.b == keep->b) continue;
        std::uint8_t* c[3] = {&p.r, &p.g, &p.b};
        for (int k = 0; k < 3; ++k) {
          const int step = 1 << (8 - bits[k]);
          // The offset stays below one step. At 5 bits the step is 8 and offsets run from 0 to 7:
          // a value of 204 passes 208 in the eight cells of 8 or more and falls to 200 in the
          // others, averaging 204. At 8 bits the offset is 0 and nothing changes.
          const int offset = (kBayer[y & 3][x & 3] * step) / 16;
          *c[k] = static_cast<std::uint8_t>(quantise(*c[k] + offset, k));
        }
      }
    return;
  }
  const Kernel& kernel = KernelOf(dither);
  ErrorRows errors(w, 4);
  for (int r = 0; r < 4; ++r) errors.ClearRow(r);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba& p = px[static_cast<std::size_t>(y) * w + x];
      int* err = errors.At(x, y);
      // A kept pixel neither takes up nor passes on error. What had gathered for it is dropped
      // when the row is cleared.
      if (keep && p.r == keep->r && p.g == keep->g && p.b == keep->b) continue;
      std::uint8_t* c[3] = {&p.r, &p.g, &p.b};
      for (int k = 0; k < 3; ++k) {
        const int wanted = *c[k] + (kernel.taps.empty() ? 0 : err[k] / kernel.divisor);
        const int got = quantise(wanted, k);
        *c[k] = static_cast<std::uint8_t>(got);
        // Measured from the clamped value, so an overshoot beyond 0 or 255 is not carried along.
        // The mask only cuts downwards, so e is never negative here: 205 at 5 bits leaves 5,
        // spread by Floyd as 35, 15, 25 and 5.
        const int e = std::clamp(wanted, 0, 255) - got;
        for (const Tap& t : kernel.taps) {
          const int tx = x + t.dx, ty = y + t.dy;
          // Shares that fall off the left, right or bottom edge are lost, not given to other
          // neighbours. No tap points upwards, so ty needs no lower check.
          if (tx < 0 || tx >= w || ty >= h) continue;
          errors.At(tx, ty)[k] += e * t.weight;
        }
      }
    }
    errors.ClearRow(y);
  }
}

// Returns at most maxColours opaque entries, fewer when the image has fewer colours, and none for
// an invalid image or a limit of zero or less.
std::vector<Rgba> MakePalette(const Image& image, int maxColours) {
  std::vector<Rgba> palette;
  if (!image.IsValid() || maxColours <= 0) return palette;
  // The image's own colours, in order of first appearance, when they fit.
  std::map<std::uint32_t, int> seen;
  std::vector<Rgba> own;
  for (const Rgba& p : image.Pixels()) {
    // The key leaves alpha out, so pixels that differ only in alpha count as one colour.
    const std::uint32_t key = (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
    if (seen.emplace(key, 0).second) {
      own.push_back(Rgba{p.r, p.g, p.b, 255});
      // One colour too many is enough to know they don't fit, so the scan stops there.
      if (static_cast<int>(own.size()) > maxColours) break;
    }
  }
  if (static_cast<int>(own.size()) <= maxColours) return own;

  // Median cut over the distinct colours, weighted by their counts.
  struct Entry {
    Rgba c;
    std::uint32_t count;
  };
  // The map's key order, by red, then green, then blue, gives the entries a fixed starting order,
  // so equal pictures get equal palettes.
  std::map<std::uint32_t, std::uint32_t> counts;
  for (const Rgba& p : image.Pixels()) counts[(std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b]++;
  std::vector<Entry> entries;
  entries.reserve(counts.size());
  for (const auto& [key, n] : counts)
    entries.push_back(Entry{Rgba{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                                 static_cast<std::uint8_t>(key), 255},
                            n});
  // Half-open range. The boxes always split entries into adjoining, non-empty pieces, and sorting
  // inside one leaves the others untouched.
  struct Box {
    std::size_t begin, end;  // into entries
  };
  std::vector<Box> boxes{{0, entries.size()}};
  // Returns the spread of the box's widest channel and reports which one it is. On a tie the
  // earlier channel wins, red before green before blue.
  auto range = [&](const Box& b, int& channel) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (std::size_t i = b.begin; i < b.end; ++i) {
      const int v[3] = {entries[i].c.r, entries[i].c.g, entries[i].c.b};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], v[k]);
        hi[k] = std::max(hi[k], v[k]);
      }
    }
    channel = 0;
    for (int k = 1; k < 3; ++k)
      if (hi[k] - lo[k] > hi[channel] - lo[channel]) channel = k;
    return hi[channel] - lo[channel];
  };
  // Each pass splits the box with the widest channel spread, not the one with the most pixels.
  // Colours are distinct, so a box with two or more entries has a spread above zero.
  while (static_cast<int>(boxes.size()) < maxColours) {
    int best = -1, bestRange = 0, bestChannel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int channel = 0;
      const int r = range(boxes[i], channel);
      if (r > bestRange) {
        best = static_cast<int>(i);
        bestRange = r;
        bestChannel = channel;
      }
    }
    if (best < 0) break;
    Box& b = boxes[static_cast<std::size_t>(best)];
    auto value = [bestChannel](const Entry& e) { return bestChannel == 0 ? e.c.r : bestChannel == 1 ? e.c.g : e.c.b; };
    std::stable_sort(entries.begin() + static_cast<long>(b.begin), entries.begin() + static_cast<long>(b.end),
                     [&](const Entry& x, const Entry& y) { return value(x) < value(y); });
    std::uint64_t total = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) total += entries[i].count;
    std::uint64_t half = 0;
    std::size_t split = b.begin + 1;
    // Cuts where the running pixel count reaches half, but stops one short of the end so both
    // parts keep an entry. Counts 5, 1, 2 split after the first; counts 1, 1, 6 split before the
    // last.
    for (std::size_t i = b.begin; i + 1 < b.end; ++i) {
      half += entries[i].count;
      split = i + 1;
      if (half * 2 >= total) break;
    }
    const Box upper{split, b.end};
    // b is a reference into boxes, so it must be shortened before the push_back, which may move
    // the storage.
    b.end = split;
    boxes.push_back(upper);
  }
  for (const Box& b : boxes) {
    std::uint64_t sum[3] = {0, 0, 0}, n = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      sum[0] += std::uint64_t{entries[i].c.r} * entries[i].count;
      sum[1] += std::uint64_t{entries[i].c.g} * entries[i].count;
      sum[2] += std::uint64_t{entries[i].c.b} * entries[i].count;
      n += entries[i].count;
    }
    if (n == 0) continue;
    // Mean weighted by pixel count; adding n / 2 rounds to nearest. Red 10 three times and 21 once
    // gives (51 + 2) / 4 = 13.
    palette.push_back(Rgba{static_cast<std::uint8_t>((sum[0] + n / 2) / n),
                           static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                           static_cast<std::uint8_t>((sum[2] + n / 2) / n), 255});
  }
  return palette;
}

// Maps each pixel to a palette index, with optional diffusion, and then swaps in the palette
// picture. bpp is passed on unchanged, so the caller picks a depth that can hold the indices.
void ApplyPalette(Image& image, const std::vector<Rgba>& palette, int bpp, Dither dither) {
  if (!image.IsValid() || palette.empty()) return;
  // Indices are stored in bytes, so entries past the 256th are ignored.
  const int n = std::min<int>(static_cast<int>(palette.size()), 256);
  const int w = image.Width(), h = image.Height();
  const std::vector<Rgba>& px = image.Pixels();
  std::vector<std::uint8_t> indices(px.size());
  std::map<std::uint32_t, int> cache;
  auto nearest = [&](Rgba c) {
    const std::uint32_t key = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int best = 0, bestD = DistanceSq(c, palette[0]);
    // Stops early on an exact match, and the strict comparison below lets the lowest index win a
    // tie.
    for (int i = 1; i < n && bestD; ++i) {
      const int d = DistanceSq(c, palette[static_cast<std::size_t>(i)]);
      if (d < bestD) {
        best = i;
        bestD = d;
      }
    }
    cache.emplace(key, best);
    return best;
  };
  // Ordered has no taps, so here it acts like no dithering: plain nearest colour.
  const Kernel& kernel = KernelOf(dither);
  const bool diffuse = !kernel.taps.empty();
  ErrorRows errors(w, 4);
  for (int r = 0; r < 4; ++r) errors.ClearRow(r);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      Rgba c = px[at];
      if (diffuse) {
        const int* err = errors.At(x, y);
        c.r = Clamp8(c.r + err[0] / kernel.divisor);
        c.g = Clamp8(c.g + err[1] / kernel.divisor);
        c.b = Clamp8(c.b + err[2] / kernel.divisor);
      }
      const int index = nearest(c);
      indices[at] = static_cast<std::uint8_t>(index);
      if (diffuse) {
        const Rgba& p = palette[static_cast<std::size_t>(index)];
        // Unlike the masking in ReduceChannels, the nearest entry may be brighter than the pixel,
        // so these errors can be negative.
        const int e[3] = {c.r - p.r, c.g - p.g, c.b - p.b};
        for (const Tap& t : kernel.taps) {
          const int tx = x + t.dx, ty = y + t.dy;
          if (tx < 0 || tx >= w || ty >= h) continue;
          int* to = errors.At(tx, ty);
          for (int k = 0; k < 3; ++k) to[k] += e[k] * t.weight;
        }
      }
    }
    if (diffuse) errors.ClearRow(y);
  }
  std::vector<Rgba> entries(palette.begin(), palette.begin() + n);
  for (Rgba& e : entries) e.a = 255;
  image.SetPaletteImage(w, h, bpp, std::move(entries), std::move(indices));
}

// Repeats the picture from its top left corner to fill the new size; a smaller size crops it. On
// false the image is unchanged.
bool Tile(Image& image, int width, int height) {
  if (width <= 0 || height <= 0 || !detail::WithinLimits(width, height) || !image.IsValid()) return false;
  const int w = image.Width(), h = image.Height();
  std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height);
  std::vector<std::uint8_t> indices;
  if (image.HasPalette()) indices.resize(pixels.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The remainders wrap the source position: a source 2 wide gives columns 0, 1, 0, 1, 0 for a
      // width of 5.
      const std::size_t from = static_cast<std::size_t>(y % h) * w + (x % w);
      const std::size_t to = static_cast<std::size_t>(y) * width + x;
      pixels[to] = image.Pixels()[from];
      if (!indices.empty()) indices[to] = image.Indices()[from];
    }
  if (image.HasPalette()) {
    image.SetPaletteImage(width, height, image.BitsPerPixel(), image.Palette(), std::move(indices));
  } else {
    // The new Image starts without these properties, so they are copied over before it replaces
    // the old one.
    const int bpp = image.BitsPerPixel();
    const Format format = image.SourceFormat();
    Image tiled(width, height);
    tiled.Pixels() = std::move(pixels);
    tiled.SetBitsPerPixel(bpp);
    tiled.SetSourceFormat(format);
    tiled.SetTransIndex(image.TransIndex());
    tiled.SetTransColor(image.TransColor());
    image = std::move(tiled);
  }
  return true;
}

}  // namespace qv::image
