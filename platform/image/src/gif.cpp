// GIF through giflib's record interface: the first image of the file is
// decoded into a canvas of the logical screen, with its palette and the
// transparency index of its graphic control extension. Frame sizes are
// checked against the screen and the decode limits before any line is read.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "codecs.h"

namespace qv::image {
namespace {

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  std::size_t n = static_cast<std::size_t>(length);
  if (n > r->size - r->pos) n = r->size - r->pos;
  std::memcpy(buffer, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};

}  // namespace

namespace detail {

bool DecodeGif(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  MemoryReader reader{data, size, 0};
  int err = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &err));
  if (!gif) {
    error = std::string("GIF: ") + (GifErrorString(err) ? GifErrorString(err) : "cannot open");
    return false;
  }
  const int screenW = gif->SWidth, screenH = gif->SHeight;
  if (!WithinLimits(screenW < 0 ? 0 : screenW, screenH < 0 ? 0 : screenH)) {
    error = "GIF dimensions out of range";
    return false;
  }
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      error = "GIF: damaged record";
      return false;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "GIF: no image";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) {
        error = "GIF: damaged extension";
        return false;
      }
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
      while (ext) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) {
          error = "GIF: damaged extension";
          return false;
        }
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      error = "GIF: damaged image descriptor";
      return false;
    }
    break;
  }
  const GifImageDesc& desc = gif->Image;
  const int left = desc.Left, top = desc.Top, fw = desc.Width, fh = desc.Height;
  if (fw <= 0 || fh <= 0 || !WithinLimits(fw, fh)) {
    error = "GIF frame dimensions out of range";
    return false;
  }
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || map->ColorCount <= 0 || map->ColorCount > 256) {
    error = "GIF: no colour table";
    return false;
  }
  std::vector<Rgba> palette(static_cast<std::size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i)
    palette[i] = Rgba{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
  if (transparent >= 0 && transparent < map->ColorCount) palette[transparent].a = 0;
  // The canvas is the logical screen; a screen smaller than the frame grows.
  const int cw = std::max(screenW, left + fw), ch = std::max(screenH, top + fh);
  if (!WithinLimits(cw, ch)) {
    error = "GIF dimensions out of range";
    return false;
  }
  const std::uint8_t background =
      transparent >= 0 && transparent < map->ColorCount
          ? static_cast<std::uint8_t>(transparent)
          : static_cast<std::uint8_t>(gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(cw) * ch, background);
  std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif.get(), line.data(), fw) == GIF_ERROR) return false;
    std::uint8_t* dst = indices.data() + static_cast<std::size_t>(top + y) * cw + left;
    for (int x = 0; x < fw; ++x) dst[x] = line[x] < map->ColorCount ? line[x] : background;
    return true;
  };
  bool ok = true;
  if (desc.Interlace) {
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4 && ok; ++pass)
      for (int y = start[pass]; y < fh && ok; y += step[pass]) ok = readRow(y);
  } else {
    for (int y = 0; y < fh && ok; ++y) ok = readRow(y);
  }
  if (!ok) {
    error = "GIF: image data truncated";
    return false;
  }
  int bpp = 8;
  if (map->ColorCount <= 2) bpp = 1;
  else if (map->ColorCount <= 16) bpp = 4;
  out.SetPaletteImage(cw, ch, bpp, std::move(palette), std::move(indices));
  out.SetTransIndex(transparent >= 0 && transparent < map->ColorCount ? transparent : -1);
  return true;
}

}  // namespace detail
}  // namespace qv::image

namespace qv::image {
namespace {

int WriteToVector(GifFileType* gif, const GifByteType* buffer, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  if (length <= 0) return 0;
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

}  // namespace

bool EncodeGif(const Image& image, std::vector<std::uint8_t>& out) {
  if (!image.IsValid()) return false;
  Image indexed = image;
  if (!indexed.HasPalette() || indexed.Palette().size() > 256) {
    const std::vector<Rgba> palette = MakePalette(indexed, 256);
    ApplyPalette(indexed, palette, 8, Dither::None);
  }
  const std::vector<Rgba>& palette = indexed.Palette();
  // giflib wants a power of two entries.
  int entries = 2;
  int bits = 1;
  while (entries < static_cast<int>(palette.size())) {
    entries *= 2;
    ++bits;
  }
  std::vector<GifColorType> colours(static_cast<std::size_t>(entries), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) colours[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToVector, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  bool ok = map != nullptr;
  ok = ok && EGifPutScreenDesc(gif, indexed.Width(), indexed.Height(), bits, 0, map) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.Width(), indexed.Height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<std::size_t>(indexed.Width()));
  const std::vector<std::uint8_t>& indices = indexed.Indices();
  for (int y = 0; ok && y < indexed.Height(); ++y) {
    for (int x = 0; x < indexed.Width(); ++x)
      line[static_cast<std::size_t>(x)] = indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(indexed.Width()) +
                                                 static_cast<std::size_t>(x)];
    ok = EGifPutLine(gif, line.data(), indexed.Width()) == GIF_OK;
  }
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) return false;
  out = std::move(bytes);
  return true;
}

}  // namespace qv::image
