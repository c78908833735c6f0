#include "qvimageres/imageres.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "qvcore/paths.h"

IMPLEMENT_DYNAMIC(CImageResource, CObject)
IMPLEMENT_DYNAMIC(CImageResourceX, CImageResource)

namespace {

qv::image::Dither DitherOfMode(unsigned long mode) {
  switch (mode & 0x70000) {
    case 0x10000: return qv::image::Dither::FloydSteinberg;
    case 0x20000: return qv::image::Dither::Stucki;
    case 0x30000: return qv::image::Dither::Burkes;
    case 0x40000: return qv::image::Dither::Sierra;
    case 0x50000: return qv::image::Dither::StevensonArce;
    case 0x60000: return qv::image::Dither::Jarvis;
    case 0x70000: return qv::image::Dither::Ordered;
    default: return qv::image::Dither::None;
  }
}

qv::image::Rgba RgbaOf(COLORREF c) { return qv::image::Rgba{GetRValue(c), GetGValue(c), GetBValue(c), 255}; }

COLORREF ColourOf(const qv::image::Rgba& c) { return RGB(c.r, c.g, c.b); }

// Drops the palette and keeps the pixels; every pixel opaque unless the
// depth keeps alpha.
void ToTrueColour(qv::image::Image& image, int bpp) {
  if (image.HasPalette()) {
    qv::image::Image plain(image.Width(), image.Height());
    plain.Pixels() = image.Pixels();
    plain.SetSourceFormat(image.SourceFormat());
    image = std::move(plain);
  }
  if (bpp < 32)
    for (qv::image::Rgba& p : image.Pixels()) p.a = 255;
  image.SetBitsPerPixel(bpp);
}

}  // namespace

bool CImageResource::Load(std::string* error) {
  if (m_loaded) return true;
  if (!m_loadFailed) {
    if (m_fileName.IsEmpty()) {
      m_loadError = "the picture names no file";
    } else {
      std::string why;
      qv::image::Image image;
      if (qv::image::Load(qv::NativePath(m_fileName), qv::image::FormatFromExtension(m_fileName.GetString()), image,
                          &why)) {
        SetImage(std::move(image));
        return true;
      }
      m_loadError = why.empty() ? "the file cannot be read" : why;
    }
    m_loadFailed = true;
  }
  if (error) *error = m_loadError;
  return false;
}

void CImageResource::SetImage(qv::image::Image image) {
  m_image = std::move(image);
  m_loaded = m_image.IsValid();
  m_loadFailed = !m_loaded;
  if (!m_loaded) m_loadError = "the picture has no pixels";
  m_bpp = m_image.BitsPerPixel();
}

CImageResource* CImageResource::CreateImageResCopy(CImageResource* target, int) const {
  if (!target || !m_loaded) return nullptr;
  if (target == this) return target;
  target->m_image = m_image;
  target->m_loaded = true;
  target->m_loadFailed = false;
  target->m_bpp = m_bpp;
  target->m_view = m_view;
  if (target->m_fileName.IsEmpty()) target->m_fileName = m_fileName;
  return target;
}

COLORREF CImageResource::GetClosestColor(COLORREF colour) const {
  if (!m_loaded || !m_image.HasPalette()) return colour;
  const int i = m_image.NearestIndex(RgbaOf(colour));
  return i < 0 ? colour : ColourOf(m_image.Palette()[static_cast<size_t>(i)]);
}

int CImageResource::ChangeImageView(int view) {
  m_view = view;
  return 1;
}

int CImageResource::ResTwoColor(COLORREF fore, COLORREF back, void*, int) {
  if (!m_loaded || m_bpp != 1) return 0;
  std::vector<std::uint8_t> indices = m_image.Indices();
  if (indices.size() != m_image.Pixels().size()) {
    // One bit per pixel without indices: dark pixels are the drawing.
    indices.resize(m_image.Pixels().size());
    for (size_t i = 0; i < indices.size(); ++i) {
      const qv::image::Rgba& p = m_image.Pixels()[i];
      indices[i] = (p.r + p.g + p.b) / 3 >= 128 ? 1 : 0;
    }
  }
  m_image.SetPaletteImage(m_image.Width(), m_image.Height(), 1, {RgbaOf(fore), RgbaOf(back)}, std::move(indices));
  return 1;
}

int CImageResource::ResDitherBitmap16bit(unsigned long mode, int, int) {
  if (!m_loaded) return 0;
  const bool alpha = m_bpp == 32;
  ToTrueColour(m_image, alpha ? 32 : 24);
  qv::image::ReduceChannels(m_image, 5, 5, 5, DitherOfMode(mode));
  m_bpp = 16;
  m_image.SetBitsPerPixel(16);
  return 1;
}

int CImageResource::ResDitherBitmap18bit(int, int, int, int, int) {
  // A palette picture keeps its palette.
  if (!m_loaded || m_bpp <= 8) return 0;
  const qv::image::Rgba keep = RgbaOf(m_transparentColour);
  qv::image::ReduceChannels(m_image, 6, 6, 6, qv::image::Dither::FloydSteinberg, m_transparency ? &keep : nullptr);
  return 1;
}

int CImageResource::BuildImageTiled(int width, int height, int, int, int) {
  return m_loaded && qv::image::Tile(m_image, width, height) ? 1 : 0;
}

int CImageResource::ConvertColorPixel(int bits, int flags, void*, int) {
  if (!m_loaded) return 0;
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8: {
      if (m_image.HasPalette() && static_cast<int>(m_image.Palette().size()) <= (1 << bits)) {
        m_image.SetPaletteImage(m_image.Width(), m_image.Height(), bits, m_image.Palette(), m_image.Indices());
      } else {
        // Every palette here is made for the picture.
        const std::vector<qv::image::Rgba> palette = qv::image::MakePalette(m_image, 1 << bits);
        qv::image::ApplyPalette(m_image, palette, bits, qv::image::Dither::None);
      }
      break;
    }
    case 16:
      // A picture for PNG output keeps its alpha channel.
      ToTrueColour(m_image, (flags & 4) && m_bpp == 32 ? 32 : 24);
      qv::image::ReduceChannels(m_image, 5, 5, 5, qv::image::Dither::None);
      break;
    case 24:
    case 32:
      ToTrueColour(m_image, bits);
      break;
    default:
      return 0;
  }
  m_bpp = bits;
  m_image.SetBitsPerPixel(bits);
  return 1;
}

int CImageResource::ReSizeImage(int width, int height, int) {
  if (!m_loaded || !m_image.Resample(width, height)) return 0;
  return 1;
}

long CImageResource::GetImageRow(unsigned char* buffer, int row, long bufferSize, int depth) const {
  if (!m_loaded || !buffer || row < 0 || row >= m_image.Height() || bufferSize <= 0) return 0;
  const int w = m_image.Width();
  const size_t first = static_cast<size_t>(row) * static_cast<size_t>(w);
  const int rowDepth = depth == 16 || depth == 24 || depth == 32 ? depth : m_bpp;
  if (rowDepth <= 8) {
    const long bytes = (static_cast<long>(w) * m_bpp + 7) / 8;
    if (bytes > bufferSize) return 0;
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    const std::vector<std::uint8_t>& idx = m_image.Indices();
    if (idx.size() < first + static_cast<size_t>(w)) return 0;
    for (int x = 0; x < w; ++x) {
      const unsigned v = idx[first + static_cast<size_t>(x)] & ((1u << m_bpp) - 1);
      const long bit = static_cast<long>(x) * m_bpp;
      buffer[bit / 8] |= static_cast<unsigned char>(v << (8 - m_bpp - bit % 8));
    }
    return bytes;
  }
  const int per = rowDepth == 16 ? 2 : rowDepth == 24 ? 3 : 4;
  const long bytes = static_cast<long>(w) * per;
  if (bytes > bufferSize) return 0;
  unsigned char* out = buffer;
  for (int x = 0; x < w; ++x) {
    const qv::image::Rgba& p = m_image.Pixels()[first + static_cast<size_t>(x)];
    if (per == 2) {
      const unsigned word = (p.r >> 3) | ((p.g >> 3) << 5) | ((p.b >> 3) << 10);
      *out++ = static_cast<unsigned char>(word);
      *out++ = static_cast<unsigned char>(word >> 8);
    } else {
      *out++ = p.r;
      *out++ = p.g;
      *out++ = p.b;
      if (per == 4) *out++ = p.a;
    }
  }
  return bytes;
}

int CImageResource::GetImageColors(int start, int count, COLORREF* out) const {
  if (!out || count <= 0 || start < 0) return 0;
  const std::vector<qv::image::Rgba>& palette = m_image.Palette();
  for (int i = 0; i < count; ++i) {
    const size_t k = static_cast<size_t>(start + i);
    out[i] = k < palette.size() ? ColourOf(palette[k]) : 0;
  }
  return count;
}

bool CImageResource::SaveImageToMemory(int format, int qualityFactor, int, std::vector<std::uint8_t>& out) const {
  if (!m_loaded) return false;
  if (format == kImageFormatPng) return qv::image::EncodePng(m_image, out);
  if (format == kImageFormatJpeg) {
    // Quality factors run from 2 (best) to 255 (smallest).
    const int q = std::clamp(qualityFactor, 2, 255);
    const int quality = std::clamp(100 - (q - 2) * 100 / 253, 1, 100);
    return qv::image::EncodeJpeg(m_image, quality, out);
  }
  return false;
}

int CImageResource::IsPNGTranslucent() const {
  if (!m_loaded) return 0;
  return std::any_of(m_image.Pixels().begin(), m_image.Pixels().end(),
                     [](const qv::image::Rgba& p) { return p.a != 255; })
             ? 1
             : 0;
}

CImageResource* GetImageClass(const char* fileName) {
  if (IsGraphicPNG(fileName)) return new CImageResourceX(kImageResourceType, CString(fileName));
  return new CImageResource(kImageResourceType, CString(fileName ? fileName : ""));
}

BOOL IsGraphicPNG(const char* fileName) {
  if (!fileName) return FALSE;
  const size_t n = std::strlen(fileName);
  return n >= 4 && strcasecmp(fileName + n - 4, ".png") == 0 ? TRUE : FALSE;
}
