/*
 * Keeps a decoded picture and the encoded bytes of its file in step. Bytes come in through Adopt,
 * which decodes them before it takes them; pixels come in through SetImage without bytes. Most
 * pixel operations change the picture and only mark the bytes stale, and GetData then encodes them
 * on demand, while SetTwoColor and ReduceToBits encode at once. Code that needs the bytes or their
 * final format id must therefore go through GetData first, since encoding can change the id to
 * BMP.
 */
#include "qvimageres/imageres.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "qvcore/byteorder.h"
#include "qvcore/paths.h"
#include "qvcore/nocase.h"

IMPLEMENT_DYNAMIC(CImageResource, CObject)
IMPLEMENT_DYNAMIC(CImageResourceX, CImageResource)

namespace {

// The largest image file a resource reads (the image layer's own bound).
constexpr std::uintmax_t kMaxImageFile = 256u << 20;

COLORREF ColourOf(const qv::image::Rgba& c) { return RGB(c.r, c.g, c.b); }
// A COLORREF carries no alpha here, so the colour becomes opaque; ColourOf drops alpha the other
// way.
qv::image::Rgba RgbaOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c), 255}; }

// A picture of one bit per pixel, or a palette picture of two colours at
// any depth (a BMP file keeps two colours in an 8-bit palette).
bool IsTwoColor(const qv::image::Image& image) {
  // At one bit a longer palette still counts, since callers use only entries 0 and 1; at other
  // depths the palette must have exactly two entries.
  if (!image.IsValid() || !image.HasPalette()) return false;
  return image.BitsPerPixel() == 1 ? image.Palette().size() >= 2 : image.Palette().size() == 2;
}

// Reads a whole image file within the bound; false with the reason.
bool ReadImageFile(const CString& path, std::vector<BYTE>& bytes, std::string* error) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  if (!in) {
    if (error) *error = std::string("cannot open ") + path.GetString();
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // tellg answers -1 on failure, so the sign is tested before the cast to an unsigned type. The
  // bound is checked before the buffer is allocated.
  if (length < 0 || static_cast<std::uintmax_t>(length) > kMaxImageFile) {
    if (error) *error = std::string("the image file ") + path.GetString() + " is too large";
    return false;
  }
  in.seekg(0, std::ios::beg);
  // An empty file passes here with no bytes; whether that is a picture is left to the decoder.
  bytes.assign(static_cast<size_t>(length), 0);
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    if (error) *error = std::string("cannot read ") + path.GetString();
    return false;
  }
  return true;
}

// Only bits 16 to 18 choose the kernel, so other flags may be set alongside: 0x30004 still means
// Burkes.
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

// Drops the palette and keeps the pixels; every pixel opaque unless the
// depth keeps alpha.
void ToTrueColour(qv::image::Image& image, int bpp) {
  if (image.HasPalette()) {
    // The pixels already hold the palette's colours, so copying them into a fresh picture loses
    // only the indices and the palette. The source format has to be carried over by hand, because
    // SetImage reads the format id from it.
    qv::image::Image plain(image.Width(), image.Height());
    plain.Pixels() = image.Pixels();
    plain.SetSourceFormat(image.SourceFormat());
    image = std::move(plain);
  }
  // Below 32 bits the depth has no alpha, so leftover values are made opaque; otherwise painting
  // would still blend them.
  if (bpp < 32)
    for (qv::image::Rgba& p : image.Pixels()) p.a = 255;
  image.SetBitsPerPixel(bpp);
}

}  // namespace

int ImageFormatId(qv::image::Format format) {
  switch (format) {
    case qv::image::Format::Bmp: return kImageFormatBmp;
    case qv::image::Format::Jpeg: return kImageFormatJpeg;
    case qv::image::Format::Png: return kImageFormatPng;
    case qv::image::Format::Gif: return kImageFormatGif;
    default: return kImageFormatNone;
  }
}

// The old image is dropped first, so a failure leaves the resource empty. The path is not stored
// as the resource's file name, and a failure here is not remembered for Load.
BOOL CImageResource::LoadImageFile(const CString& path, CString* error) {
  FreeData();
  std::vector<BYTE> bytes;
  std::string why;
  if (!ReadImageFile(path, bytes, &why) || !Adopt(std::move(bytes), qv::image::Format::Unknown, &why)) {
    if (error) *error = CString(why.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CImageResource::SetData(std::vector<BYTE> data, CString* error) {
  FreeData();
  std::string why;
  if (!Adopt(std::move(data), qv::image::Format::Unknown, &why)) {
    if (error) *error = CString(why.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CImageResource::Adopt(std::vector<BYTE> data, qv::image::Format format, std::string* why) {
  qv::image::Image image;
  // Decodes into a local picture, so a failure leaves the members untouched. The bytes are moved
  // into m_data only afterwards, because the decoder reads from them.
  if (!qv::image::Decode(data.data(), data.size(), format, image, why)) return FALSE;
  m_image = std::move(image);
  m_data = std::move(data);
  m_dataStale = false;
  // The id follows the format the decoder found, not the one the caller passed as a hint.
  m_format = ImageFormatId(m_image.SourceFormat());
  m_loadFailed = false;
  return TRUE;
}

// Reads the named file at most once after a failure: m_loadFailed and m_loadError are kept, so
// later calls repeat the reason without touching the disk. Unlike LoadImageFile it passes the
// format suggested by the file's extension to the decoder.
bool CImageResource::Load(std::string* error) {
  if (Loaded()) return true;
  if (!m_loadFailed) {
    if (m_fileName.IsEmpty()) {
      m_loadError = "the picture names no file";
    } else {
      std::string why;
      std::vector<BYTE> bytes;
      if (ReadImageFile(m_fileName, bytes, &why) &&
          Adopt(std::move(bytes), qv::image::FormatFromExtension(m_fileName.GetString()), &why))
        return true;
      m_loadError = why.empty() ? "the file cannot be read" : why;
    }
    m_loadFailed = true;
  }
  if (error) *error = m_loadError;
  return false;
}

void CImageResource::SetImage(qv::image::Image image) {
  FreeData();
  m_image = std::move(image);
  // A picture without pixels is recorded as a failed load, so Load then reports the reason set
  // below instead of reading the named file.
  m_loadFailed = !Loaded();
  if (!Loaded()) {
    m_image = qv::image::Image();
    m_loadError = "the picture has no pixels";
    return;
  }
  m_format = ImageFormatId(m_image.SourceFormat());
  // There are no file bytes for given pixels yet, so the first GetData makes them.
  PixelsChanged();
}

// Encodes on demand although const, which is why the bytes, their format and the stale flag are
// mutable. The returned reference sees its contents replaced when the picture is encoded again.
const std::vector<BYTE>& CImageResource::GetData() const {
  if (m_dataStale) Reencode();
  return m_data;
}

// Name, type and format id stay. The stale flag is cleared so that GetData does not try to encode
// an empty picture.
void CImageResource::FreeData() {
  m_data.clear();
  m_data.shrink_to_fit();
  m_dataStale = false;
  m_image = qv::image::Image();
}

int CImageResource::GetColors() const {
  if (!m_image.IsValid()) return -1;
  if (!m_image.HasPalette()) return 0;
  // A one-bit picture reports 2 whatever the size of its palette.
  if (m_image.BitsPerPixel() == 1) return 2;
  return static_cast<int>(m_image.Palette().size());
}

BOOL CImageResource::GetTwoColor(COLORREF& first, COLORREF& second) const {
  if (!IsTwoColor(m_image)) return FALSE;
  first = ColourOf(m_image.Palette()[0]);
  second = ColourOf(m_image.Palette()[1]);
  return TRUE;
}

void CImageResource::SetTwoColor(COLORREF first, COLORREF second) {
  if (!IsTwoColor(m_image)) return;
  // Palette and indices are copied because SetPaletteImage rebuilds the picture they come from.
  // The indices stay as they are, so each pixel keeps its entry and only the entry's colour
  // changes.
  std::vector<qv::image::Rgba> palette = m_image.Palette();
  palette[0] = RgbaOf(first);
  palette[1] = RgbaOf(second);
  const std::vector<std::uint8_t> indices = m_image.Indices();
  m_image.SetPaletteImage(m_image.Width(), m_image.Height(), m_image.BitsPerPixel(), std::move(palette), indices);
  Reencode();
}

COLORREF CImageResource::ColorAtDepth(COLORREF colour, int bitsPerPixel) {
  if (bitsPerPixel != 16) return colour;
  const int bits[3] = {5, 6, 5};
  const int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  int out[3];
  for (int c = 0; c < 3; ++c) {
    const int levels = (1 << bits[c]) - 1;
    // Adding 127 rounds to the nearest level, and the first division must come before the scaling
    // back. Red 200 gives 6327 / 255 = level 24, and 24 * 255 / 31 = 197. ReduceToBits uses the
    // same arithmetic, so without dithering both agree.
    out[c] = (channels[c] * levels + 127) / 255 * 255 / levels;
  }
  return RGB(out[0], out[1], out[2]);
}

void CImageResource::ReduceToBits(int bitsPerPixel, BOOL dither) {
  if (!m_image.IsValid() || bitsPerPixel != 16) return;
  // A palette picture is widened first, since its pixels could not take colours of their own.
  if (m_image.HasPalette()) m_image.IncreaseBpp24();
  const int width = m_image.Width();
  const int height = m_image.Height();
  // Errors carried to the next pixels (Floyd and Steinberg's weights).
  std::vector<int> carry(static_cast<size_t>(width + 2) * 2 * 3, 0);
  // Two rows of errors take turns by the lowest bit of the row number. Column x is stored at x +
  // 1, so the neighbours at -1 and at width still fall inside the buffer and edge pixels need no
  // special case.
  auto at = [&](int row, int x, int channel) -> int& {
    return carry[(static_cast<size_t>(row & 1) * static_cast<size_t>(width + 2) + static_cast<size_t>(x + 1)) * 3 +
                 static_cast<size_t>(channel)];
  };
  const int bits[3] = {5, 6, 5};
  for (int y = 0; y < height; ++y) {
    // The next row shares its slot with the previous one, so its old errors are cleared before
    // this row adds to it.
    for (int x = -1; x <= width; ++x)
      for (int c = 0; c < 3; ++c) at(y + 1, x, c) = 0;
    for (int x = 0; x < width; ++x) {
      qv::image::Rgba p = m_image.Pixel(x, y);
      std::uint8_t* channels[3] = {&p.r, &p.g, &p.b};
      for (int c = 0; c < 3; ++c) {
        // Errors are stored in sixteenths, hence the division. Clamping keeps the level below
        // within range.
        const int wanted = std::clamp(*channels[c] + (dither ? at(y, x, c) / 16 : 0), 0, 255);
        const int levels = (1 << bits[c]) - 1;
        const int level = (wanted * levels + 127) / 255;
        const int got = level * 255 / levels;
        *channels[c] = static_cast<std::uint8_t>(got);
        if (dither) {
          // The weights 7, 3, 5 and 1 add up to 16, so the whole error is handed on. For red 100
          // the level is 12 and the result 98; the error of 2 gives the right neighbour 14
          // sixteenths.
          const int error = wanted - got;
          at(y, x + 1, c) += error * 7;
          at(y + 1, x - 1, c) += error * 3;
          at(y + 1, x, c) += error * 5;
          at(y + 1, x + 1, c) += error;
        }
      }
      m_image.SetPixel(x, y, p);
    }
  }
  // The depth is a label on the picture: the pixels are still held as whole 8-bit channels.
  m_image.SetBitsPerPixel(16);
  Reencode();
}

BOOL CImageResource::IsSameImageResource(const CImageResource& other) const {
  // Compares encoded bytes, not pixels, so the same picture held as PNG and as BMP counts as
  // different. Stale bytes on either side are encoded first.
  return (HasImage() && other.HasImage() && GetData() == other.GetData()) ? TRUE : FALSE;
}

// Virtual so that a copy made through the base class stays PNG-capable when its source is.
std::unique_ptr<CImageResource> CImageResource::NewOfSameClass() const { return std::make_unique<CImageResource>(); }
std::unique_ptr<CImageResource> CImageResourceX::NewOfSameClass() const { return std::make_unique<CImageResourceX>(); }

// The stale flag travels with the bytes, so copying never encodes; a copy of a changed picture
// encodes for itself when asked. View, zoom, page size, transparency and the 18-bit mark start at
// their defaults in the copy.
std::unique_ptr<CImageResource> CImageResource::CreateImageResCopy() const {
  std::unique_ptr<CImageResource> copy = NewOfSameClass();
  copy->m_resourceType = m_resourceType;
  copy->m_fileName = m_fileName;
  copy->m_format = m_format;
  copy->m_data = m_data;
  copy->m_dataStale = m_dataStale;
  copy->m_image = m_image;
  return copy;
}

// Unlike the other form, this keeps the target's type, and its file name if it has one, and it
// carries the view over.
CImageResource* CImageResource::CreateImageResCopy(CImageResource* target, int) const {
  if (!target || !Loaded()) return nullptr;
  if (target == this) return target;
  target->m_image = m_image;
  target->m_format = m_format;
  target->m_data = m_data;
  target->m_dataStale = m_dataStale;
  target->m_loadFailed = false;
  target->m_view = m_view;
  if (target->m_fileName.IsEmpty()) target->m_fileName = m_fileName;
  return target;
}

// Brings m_data in line with the picture in the format m_format names. Ids other than PNG and
// JPEG, such as GIF or none, are written as BMP, and the id is changed to match the new bytes.
void CImageResource::Reencode() const {
  std::vector<std::uint8_t> bytes;
  bool ok = false;
  switch (m_format) {
    case kImageFormatPng: ok = qv::image::EncodePng(m_image, bytes); break;
    case kImageFormatJpeg: ok = qv::image::EncodeJpeg(m_image, 90, bytes); break;
    default:
      ok = qv::image::EncodeBmp(m_image, bytes);
      if (ok) m_format = kImageFormatBmp;
      break;
  }
  if (ok) m_data = std::move(bytes);
  m_dataStale = false;
}

BOOL CImageResource::SaveImageToFile(const CString& path, int format) const {
  if (!HasImage()) return FALSE;
  std::vector<std::uint8_t> encoded;
  // GetData must run before the formats are compared, because encoding stale bytes can turn
  // m_format into BMP. A picture marked none and saved as BMP is then written from its bytes
  // without a second encoding.
  const std::vector<std::uint8_t>* bytes = &GetData();
  if (format != m_format) {
    bool ok = false;
    if (format == kImageFormatPng)
      ok = qv::image::EncodePng(m_image, encoded);
    else if (format == kImageFormatJpeg)
      ok = qv::image::EncodeJpeg(m_image, 90, encoded);
    else
      ok = qv::image::EncodeBmp(m_image, encoded);
    if (!ok) return FALSE;
    bytes = &encoded;
  }
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  out.close();
  // Closing flushes the buffer, so the stream is tested afterwards to catch a write that fails
  // only then.
  return out ? TRUE : FALSE;
}

COLORREF CImageResource::GetClosestColor(COLORREF colour) const {
  if (!Loaded() || !m_image.HasPalette()) return colour;
  const int i = m_image.NearestIndex(RgbaOf(colour));
  return i < 0 ? colour : ColourOf(m_image.Palette()[static_cast<size_t>(i)]);
}

COLORREF CImageResource::GetBleedColor(COLORREF colour) const {
  if (!Loaded()) return colour;
  if (m_image.HasPalette()) return GetClosestColor(colour);
  return ColorAtDepth(colour, Bpp());
}

int CImageResource::ChangeImageView(int view) {
  m_view = view;
  return 1;
}

int CImageResource::ResTwoColor(COLORREF fore, COLORREF back, void*, int) {
  if (!Loaded() || !(Bpp() == 1 || IsTwoColor(m_image))) return 0;
  // Read before the palette is replaced, so a two-colour picture held at 8 bits stays at 8 bits.
  const int depth = Bpp();
  std::vector<std::uint8_t> indices = m_image.Indices();
  if (indices.size() != m_image.Pixels().size()) {
    // One bit per pixel without indices: dark pixels are the drawing.
    indices.resize(m_image.Pixels().size());
    for (size_t i = 0; i < indices.size(); ++i) {
      const qv::image::Rgba& p = m_image.Pixels()[i];
      // Bright pixels take entry 1, the back colour, and dark ones entry 0: a sum of 390 averages
      // 130 and goes to back.
      indices[i] = (p.r + p.g + p.b) / 3 >= 128 ? 1 : 0;
    }
  }
  m_image.SetPaletteImage(m_image.Width(), m_image.Height(), depth, {RgbaOf(fore), RgbaOf(back)}, std::move(indices));
  PixelsChanged();
  return 1;
}

int CImageResource::ResDitherBitmap16bit(unsigned long mode, int, int) {
  if (!Loaded()) return 0;
  const bool alpha = Bpp() == 32;
  // A 32-bit picture keeps its alpha values in the pixels even though its depth is set to 16
  // below.
  ToTrueColour(m_image, alpha ? 32 : 24);
  qv::image::ReduceChannels(m_image, 5, 5, 5, DitherOfMode(mode));
  m_image.SetBitsPerPixel(16);
  PixelsChanged();
  return 1;
}

int CImageResource::ResDitherBitmap18bit(int, int, int, int, int) {
  // A palette picture keeps its palette.
  if (!Loaded() || Bpp() <= 8) return 0;
  const qv::image::Rgba keep = RgbaOf(m_transparentColour);
  // The kept colour is passed only while transparency is on. The depth is left alone, so a 24-bit
  // picture still reports 24.
  qv::image::ReduceChannels(m_image, 6, 6, 6, qv::image::Dither::FloydSteinberg, m_transparency ? &keep : nullptr);
  PixelsChanged();
  return 1;
}

// Same kernels in the same order as DitherOfMode: method n matches the mode (n + 1) * 0x10000, so
// 2 and 0x30000 are both Burkes.
qv::image::Dither CImageResource::DitherOfMethod(int method) {
  switch (method) {
    case 0: return qv::image::Dither::FloydSteinberg;
    case 1: return qv::image::Dither::Stucki;
    case 2: return qv::image::Dither::Burkes;
    case 3: return qv::image::Dither::Sierra;
    case 4: return qv::image::Dither::StevensonArce;
    case 5: return qv::image::Dither::Jarvis;
    case 6: return qv::image::Dither::Ordered;
    default: return qv::image::Dither::None;
  }
}

int CImageResource::ResConvertBitmap(int method, int mode) {
  if (!Loaded()) return 0;
  if (method == kMethodPlain && mode == 0) {
    if (m_b18Bit && Bpp() > 8) ResDitherBitmap18bit(0, 0, 0, 0, 0);
    return 1;
  }
  if (mode != kModeDither) return 0;
  if (method == kMethodSixteenBits) {
    // This also lets palette pictures through unchanged, as their depths are 8 or less.
    if (Bpp() <= 16) return 1;
    ReduceToBits(16, TRUE);
    return 1;
  }
  if (method < 0 || method > 6) return 0;
  // A palette picture keeps its palette.
  if (m_image.HasPalette()) return 1;
  ToTrueColour(m_image, 24);
  qv::image::ReduceChannels(m_image, 3, 3, 2, DitherOfMethod(method));
  // After the reduction at most 8 * 8 * 4 = 256 colours remain, so the palette has room for each
  // of them and the mapping needs no second dithering.
  const std::vector<qv::image::Rgba> palette = qv::image::MakePalette(m_image, 256);
  qv::image::ApplyPalette(m_image, palette, 8, qv::image::Dither::None);
  PixelsChanged();
  return 1;
}

int CImageResource::BuildImageTiled(int width, int height, int, int, int) {
  if (!Loaded() || !qv::image::Tile(m_image, width, height)) return 0;
  PixelsChanged();
  return 1;
}

int CImageResource::ConvertColorPixel(int bits, int flags, void*, int) {
  if (!Loaded()) return 0;
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8: {
      // A palette that already fits is kept and only the depth changes: 16 entries fit 4 bits,
      // since 1 << 4 is 16. Larger palettes and true colour get a new palette.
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
      ToTrueColour(m_image, (flags & 4) && Bpp() == 32 ? 32 : 24);
      // Five bits for each channel match the 16-bit words GetImageRow packs.
      qv::image::ReduceChannels(m_image, 5, 5, 5, qv::image::Dither::None);
      break;
    case 24:
    case 32: ToTrueColour(m_image, bits); break;
    default: return 0;
  }
  // Needed for 16 bits above all, where ToTrueColour has left the depth at 24 or 32.
  m_image.SetBitsPerPixel(bits);
  PixelsChanged();
  return 1;
}

int CImageResource::ReSizeImage(int width, int height, int) {
  if (!Loaded() || !m_image.Resample(width, height)) return 0;
  PixelsChanged();
  return 1;
}

long CImageResource::GetImageRow(unsigned char* buffer, int row, long bufferSize, int depth) const {
  if (!Loaded() || !buffer || row < 0 || row >= m_image.Height() || bufferSize <= 0) return 0;
  const int w = m_image.Width();
  const size_t first = static_cast<size_t>(row) * static_cast<size_t>(w);
  const int rowDepth = depth == 16 || depth == 24 || depth == 32 ? depth : Bpp();
  if (rowDepth <= 8) {
    // Rows are rounded up to whole bytes with no further padding: ten one-bit pixels take two
    // bytes.
    const long bytes = (static_cast<long>(w) * Bpp() + 7) / 8;
    if (bytes > bufferSize) return 0;
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    const std::vector<std::uint8_t>& idx = m_image.Indices();
    if (idx.size() < first + static_cast<size_t>(w)) return 0;
    for (int x = 0; x < w; ++x) {
      // Masking keeps an oversized index from spilling into the neighbouring pixel's bits.
      const unsigned v = idx[first + static_cast<size_t>(x)] & ((1u << Bpp()) - 1);
      const long bit = static_cast<long>(x) * Bpp();
      // The first pixel goes to the highest bits. At 4 bits, pixel 0 is shifted by 4 and pixel 1
      // by 0; depths of 1, 2, 4 and 8 never cross a byte.
      buffer[bit / 8] |= static_cast<unsigned char>(v << (8 - Bpp() - bit % 8));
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
      // The low three bits of each channel are dropped: 200, 100, 50 becomes 25, 12, 6 and the
      // word 25 + 384 + 6144 = 6553.
      const unsigned word = (p.r >> 3) | ((p.g >> 3) << 5) | ((p.b >> 3) << 10);
      qv::PutLE(out, static_cast<std::uint16_t>(word));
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
    // Entries past the end still count as written, so a true-colour picture fills the buffer with
    // black.
    out[i] = k < palette.size() ? ColourOf(palette[k]) : 0;
  }
  return count;
}

bool CImageResource::SaveImageToMemory(int format, int qualityFactor, int, std::vector<std::uint8_t>& out) const {
  if (!Loaded()) return false;
  if (format == kImageFormatPng) return qv::image::EncodePng(m_image, out);
  if (format == kImageFormatJpeg) {
    // Quality factors run from 2 (best) to 255 (smallest).
    const int q = std::clamp(qualityFactor, 2, 255);
    // Maps the factor in a straight line onto the encoder's quality: 2 gives 100, 129 gives 50,
    // and 255 gives 0, which is raised to 1.
    const int quality = std::clamp(100 - (q - 2) * 100 / 253, 1, 100);
    return qv::image::EncodeJpeg(m_image, quality, out);
  }
  return false;
}

int CImageResource::IsPNGTranslucent() const {
  if (!Loaded()) return 0;
  return std::any_of(m_image.Pixels().begin(), m_image.Pixels().end(),
                     [](const qv::image::Rgba& p) { return p.a != 255; })
             ? 1
             : 0;
}

CImageResource* GetImageClass(const char* fileName) {
  if (IsGraphicPNG(fileName)) return new CImageResourceX(kImageResourceType, CString(fileName));
  // A null name is not a PNG name, so it arrives here and becomes an empty one.
  return new CImageResource(kImageResourceType, CString(fileName ? fileName : ""));
}

BOOL IsGraphicPNG(const char* fileName) {
  if (!fileName) return FALSE;
  const size_t n = std::strlen(fileName);
  return qv::EndsWithNoCase(std::string_view(fileName, n), ".png") ? TRUE : FALSE;
}
