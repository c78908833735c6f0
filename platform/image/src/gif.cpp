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

// Read position over the caller's bytes, which are not owned or copied. pos never passes size.
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

// Input callback for giflib. Near the end it hands over what is left and returns that shorter
// count, which the library takes as a failed read.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  std::size_t n = static_cast<std::size_t>(length);
  // Comparing with the remainder avoids adding to pos, and the subtraction cannot wrap while pos
  // is at most size.
  if (n > r->size - r->pos) n = r->size - r->pos;
  std::memcpy(buffer, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

// Lets a unique_ptr close the decoder, so the many early returns of DecodeGif need no cleanup of
// their own. The close error is dropped, as the result is already settled by then.
struct GifCloser {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};

}  // namespace

namespace detail {

// Walks the records up to the first image descriptor, picks its colour table, then fills a canvas
// of indices line by line. It returns after that one image, so later frames are not read. out is
// set only when each line has been read.
bool DecodeGif(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  // Declared before gif, so it is destroyed after it: the decoder holds a pointer to this reader
  // until it is closed.
  MemoryReader reader{data, size, 0};
  int err = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &err));
  if (!gif) {
    error = std::string("GIF: ") + (GifErrorString(err) ? GifErrorString(err) : "cannot open");
    return false;
  }
  const int screenW = gif->SWidth, screenH = gif->SHeight;
  // A screen with a zero side is refused here, before the canvas has a chance to grow to the
  // frame.
  if (!WithinLimits(screenW < 0 ? 0 : screenW, screenH < 0 ? 0 : screenH)) {
    error = "GIF dimensions out of range";
    return false;
  }
  // -1 stands for no transparent index. The value comes from an extension that precedes the image,
  // so it is kept across turns of the loop.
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
      // ext[0] is the length of the block and the data follows it: bit 0 of ext[1] says whether a
      // transparent index is given, and ext[4] is that index. The length test guards the read of
      // ext[4].
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
      // The remaining sub-blocks must be read up to the null that ends them. Otherwise the next
      // record type would be taken from the middle of this extension.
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
  // A frame's own table takes the place of the global one.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  // The upper bound matters because indices are stored in one byte.
  if (!map || map->ColorCount <= 0 || map->ColorCount > 256) {
    error = "GIF: no colour table";
    return false;
  }
  std::vector<Rgba> palette(static_cast<std::size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i)
    palette[i] = Rgba{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
  // The index may point past the table, so it is checked before the entry is made see-through. Its
  // colour values stay.
  if (transparent >= 0 && transparent < map->ColorCount) palette[transparent].a = 0;
  // The canvas is the logical screen; a screen smaller than the frame grows.
  const int cw = std::max(screenW, left + fw), ch = std::max(screenH, top + fh);
  // The grown canvas needs its own check. Screen and frame can each be within the limits while
  // offset plus frame is not: a frame 8 wide at left 5 on a screen 10 wide needs 13 columns.
  if (!WithinLimits(cw, ch)) {
    error = "GIF dimensions out of range";
    return false;
  }
  // Fills the canvas around the frame and replaces bad indices. The transparent index is
  // preferred, so the uncovered part is see-through; otherwise it is the screen's background
  // index, or 0 when that is outside the table.
  const std::uint8_t background =
      transparent >= 0 && transparent < map->ColorCount
          ? static_cast<std::uint8_t>(transparent)
          : static_cast<std::uint8_t>(gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(cw) * ch, background);
  std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
  // Reads the next stored line and places it at frame row y. The file gives lines in sequence
  // only, so the caller decides which row each belongs to. The write stays inside the canvas
  // because it is at least left + fw by top + fh.
  auto readRow = [&](int y) {
    if (DGifGetLine(gif.get(), line.data(), fw) == GIF_ERROR) return false;
    std::uint8_t* dst = indices.data() + static_cast<std::size_t>(top + y) * cw + left;
    for (int x = 0; x < fw; ++x) dst[x] = line[x] < map->ColorCount ? line[x] : background;
    return true;
  };
  bool ok = true;
  if (desc.Interlace) {
    // Interlaced lines come in four passes. With 10 rows the stored order is 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9.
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
  // Reports the smallest of the depths 1, 4 and 8 that can hold the table: 8 colours give 4, 32
  // give 8. The indices themselves stay one per byte.
  int bpp = 8;
  if (map->ColorCount <= 2)
    bpp = 1;
  else if (map->ColorCount <= 16)
    bpp = 4;
  out.SetPaletteImage(cw, ch, bpp, std::move(palette), std::move(indices));
  // SetPaletteImage does not touch the transparent index, so it is set separately, with -1 for
  // none or for one outside the table.
  out.SetTransIndex(transparent >= 0 && transparent < map->ColorCount ? transparent : -1);
  return true;
}

}  // namespace detail
}  // namespace qv::image

// ---------------------------------------------------------------------------
// Writing

namespace qv::image {
namespace {

// Output callback for giflib, appending to the vector that was given to EGifOpen. Returning the
// full length tells the library that the write succeeded.
int WriteToVector(GifFileType* gif, const GifByteType* buffer, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  if (length <= 0) return 0;
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

// The frame as palette indices of at most 256 colours (its own palette when
// it has one, else a palette made for it).
void Indexed(const Image& frame, std::vector<Rgba>& palette, std::vector<std::uint8_t>& indices) {
  // Works on a copy because the palette is applied in place and the caller's frame must stay
  // unchanged.
  Image copy = frame;
  if (!copy.HasPalette() || copy.Palette().size() > 256) ApplyPalette(copy, MakePalette(copy, 256), 8, Dither::None);
  palette = copy.Palette();
  indices = copy.Indices();
}

}  // namespace

// Writes a still GIF for one frame and a looping animation for more. Frames must be valid and
// share one size, which is checked before anything is opened. Errors gather in ok: later steps are
// skipped, the encoder is still closed, and out is emptied, so no partial file is returned.
bool EncodeGifFrames(const std::vector<Image>& frames, int delayCentiseconds, std::vector<std::uint8_t>& out) {
  out.clear();
  if (frames.empty()) return false;
  for (const Image& f : frames)
    if (!f.IsValid() || f.Width() != frames[0].Width() || f.Height() != frames[0].Height()) return false;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (!gif) return false;
  bool ok = true;
  const int width = frames[0].Width(), height = frames[0].Height();
  // Animation needs the extensions of the newer GIF version. This comes before the screen
  // descriptor, since the version is part of the header written there.
  EGifSetGifVersion(gif, frames.size() > 1);
  // No global colour table is written; each frame brings its own below.
  ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK;
  if (ok && frames.size() > 1) {
    // Loops for ever (the application extension of animated files).
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[] = {1, 0, 0};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  for (std::size_t k = 0; ok && k < frames.size(); ++k) {
    std::vector<Rgba> palette;
    std::vector<std::uint8_t> indices;
    Indexed(frames[k], palette, indices);
    // GIF colour tables have a power of two entries, at least 2. A palette of 5 colours gives bits
    // = 3, so a table of 8 with three black entries at the end.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
    std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
      colours[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    if (!map) {
      ok = false;
      break;
    }
    // The control block applies to the image after it, so it has to be written first. Every frame
    // covers the whole screen, so the previous one can stay in place. No transparent index is
    // written: see-through palette entries come out in their plain colour.
    if (frames.size() > 1) {
      GraphicsControlBlock gcb{};
      gcb.DisposalMode = DISPOSE_DO_NOT;
      gcb.DelayTime = delayCentiseconds;
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      const std::size_t n = EGifGCBToExtension(&gcb, extension);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, map) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
      ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width) ==
           GIF_OK;
    // giflib keeps its own copy of the table, so this one is freed on each turn, also when writing
    // failed.
    GifFreeMapObject(map);
  }
  // Closing writes the trailer and releases the encoder, so it runs after failures too, and its
  // own failure counts.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) out.clear();
  return ok;
}

// The delay of 0 is not written, as a single frame gets no control block.
bool EncodeGif(const Image& image, std::vector<std::uint8_t>& out) { return EncodeGifFrames({image}, 0, out); }

}  // namespace qv::image
