#include "qvimageres/imageres.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "qvcore/paths.h"

IMPLEMENT_DYNAMIC(CImageResource, CObject)
IMPLEMENT_DYNAMIC(CImageResourceX, CImageResource)

namespace {

// The largest image file a resource reads (the image layer's own bound).
constexpr std::uintmax_t kMaxImageFile = 256u << 20;

COLORREF ToColorRef(const qv::image::Rgba& c) { return RGB(c.r, c.g, c.b); }
qv::image::Rgba FromColorRef(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c), 255}; }

bool IsTwoColor(const qv::image::Image& image) {
  return image.IsValid() && image.HasPalette() && image.BitsPerPixel() == 1 && image.Palette().size() >= 2;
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

BOOL CImageResource::LoadImageFile(const CString& path, CString* error) {
  FreeData();
  const std::string native = qv::NativePath(path);
  std::ifstream in(native, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return FALSE;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<std::uintmax_t>(length) > kMaxImageFile) {
    if (error) *error = "the image file " + path + " is too large";
    return FALSE;
  }
  in.seekg(0, std::ios::beg);
  std::vector<BYTE> bytes(static_cast<size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    if (error) *error = "cannot read " + path;
    return FALSE;
  }
  return SetData(std::move(bytes), error);
}

BOOL CImageResource::SetData(std::vector<BYTE> data, CString* error) {
  FreeData();
  std::string why;
  qv::image::Image image;
  if (!qv::image::Decode(data.data(), data.size(), qv::image::Format::Unknown, image, &why)) {
    if (error) *error = CString(why.c_str());
    return FALSE;
  }
  m_image = std::move(image);
  m_data = std::move(data);
  m_format = ImageFormatId(m_image.SourceFormat());
  return TRUE;
}

void CImageResource::FreeData() {
  m_data.clear();
  m_data.shrink_to_fit();
  m_image = qv::image::Image();
}

int CImageResource::GetColors() const {
  if (!m_image.IsValid()) return -1;
  if (!m_image.HasPalette()) return 0;
  if (m_image.BitsPerPixel() == 1) return 2;
  return static_cast<int>(m_image.Palette().size());
}

BOOL CImageResource::GetTwoColor(COLORREF& first, COLORREF& second) const {
  if (!IsTwoColor(m_image)) return FALSE;
  first = ToColorRef(m_image.Palette()[0]);
  second = ToColorRef(m_image.Palette()[1]);
  return TRUE;
}

void CImageResource::SetTwoColor(COLORREF first, COLORREF second) {
  if (!IsTwoColor(m_image)) return;
  std::vector<qv::image::Rgba> palette = m_image.Palette();
  palette[0] = FromColorRef(first);
  palette[1] = FromColorRef(second);
  const std::vector<std::uint8_t> indices = m_image.Indices();
  m_image.SetPaletteImage(m_image.Width(), m_image.Height(), m_image.BitsPerPixel(), std::move(palette), indices);
  Reencode();
}

void CImageResource::ReduceToBits(int bitsPerPixel, BOOL dither) {
  if (!m_image.IsValid() || bitsPerPixel != 16) return;
  if (m_image.HasPalette()) m_image.IncreaseBpp24();
  const int width = m_image.Width();
  const int height = m_image.Height();
  // Errors carried to the next pixels (Floyd and Steinberg's weights).
  std::vector<int> carry(static_cast<size_t>(width + 2) * 2 * 3, 0);
  auto at = [&](int row, int x, int channel) -> int& {
    return carry[(static_cast<size_t>(row & 1) * static_cast<size_t>(width + 2) + static_cast<size_t>(x + 1)) * 3 +
                 static_cast<size_t>(channel)];
  };
  const int bits[3] = {5, 6, 5};
  for (int y = 0; y < height; ++y) {
    for (int x = -1; x <= width; ++x)
      for (int c = 0; c < 3; ++c) at(y + 1, x, c) = 0;
    for (int x = 0; x < width; ++x) {
      qv::image::Rgba p = m_image.Pixel(x, y);
      std::uint8_t* channels[3] = {&p.r, &p.g, &p.b};
      for (int c = 0; c < 3; ++c) {
        const int wanted = std::clamp(*channels[c] + (dither ? at(y, x, c) / 16 : 0), 0, 255);
        const int levels = (1 << bits[c]) - 1;
        const int level = (wanted * levels + 127) / 255;
        const int got = level * 255 / levels;
        *channels[c] = static_cast<std::uint8_t>(got);
        if (dither) {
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
  m_image.SetBitsPerPixel(16);
  Reencode();
}

BOOL CImageResource::IsSameImageResource(const CImageResource& other) const {
  return (HasImage() && other.HasImage() && m_data == other.m_data) ? TRUE : FALSE;
}

std::unique_ptr<CImageResource> CImageResource::NewOfSameClass() const { return std::make_unique<CImageResource>(); }
std::unique_ptr<CImageResource> CImageResourceX::NewOfSameClass() const {
  return std::make_unique<CImageResourceX>();
}

std::unique_ptr<CImageResource> CImageResource::CreateImageResCopy() const {
  std::unique_ptr<CImageResource> copy = NewOfSameClass();
  copy->m_resourceType = m_resourceType;
  copy->m_fileName = m_fileName;
  copy->m_format = m_format;
  copy->m_data = m_data;
  copy->m_image = m_image;
  return copy;
}

void CImageResource::Reencode() {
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
}

BOOL CImageResource::SaveImageToFile(const CString& path, int format) const {
  if (!HasImage()) return FALSE;
  std::vector<std::uint8_t> encoded;
  const std::vector<std::uint8_t>* bytes = &m_data;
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
  return out ? TRUE : FALSE;
}
