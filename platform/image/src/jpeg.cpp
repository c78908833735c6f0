// JPEG through libjpeg. The library reports fatal errors through its error
// manager; ours jumps back to the entry point, where the decompressor is
// destroyed and the error text returned. No object with a destructor lives
// in the jumping frame between setjmp and the jump.
#include <cstdio>
#include <cstdlib>
#include <csetjmp>
#include <cstring>

#include <jpeglib.h>

#include "codecs.h"

namespace qv::image {
namespace {

// base must stay the first member: libjpeg knows only a pointer to it, and OnError casts that
// pointer back to the whole structure.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error exit does not return. The text is formatted before the jump,
// while the library's error state is still at hand, and kept in the manager, which outlives the
// jump.
void OnError(j_common_ptr info) {
  auto* mgr = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, mgr->message);
  std::longjmp(mgr->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings stay quiet

// The decoding steps that may jump; all buffers belong to the caller.
bool DecodeInto(j_decompress_ptr cinfo, ErrorManager& err, const std::uint8_t* data, std::size_t size,
                std::vector<Rgba>& pixels, std::vector<std::uint8_t>& rowBuffer, int& width, int& height, int& bpp,
                std::string& error) {
  // Must come before the first libjpeg call, since an error raised earlier would jump through an
  // unset buffer. After a jump, execution resumes here with a nonzero value.
  if (setjmp(err.jump)) {
    error = std::string("JPEG: ") + err.message;
    return false;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  // Checked as soon as the header is known, before the library sets up its working memory and
  // before the pixels are allocated. The caller destroys the decompressor on this return as well.
  if (!detail::WithinLimits(cinfo->image_width, cinfo->image_height)) {
    error = "JPEG dimensions out of range";
    return false;
  }
  // libjpeg turns YCCK into CMYK but does not go on to RGB, so four-channel files are requested as
  // CMYK and converted in the loop below.
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  if (cmyk)
    cinfo->out_color_space = JCS_CMYK;
  else if (cinfo->num_components == 1)
    cinfo->out_color_space = JCS_GRAYSCALE;
  else
    cinfo->out_color_space = JCS_RGB;
  // The output size and component count read below are settled by this call, so the buffers cannot
  // be sized earlier.
  jpeg_start_decompress(cinfo);
  width = static_cast<int>(cinfo->output_width);
  height = static_cast<int>(cinfo->output_height);
  const int comps = cinfo->output_components;
  // Grey files report 8 bits, although their pixels are expanded to RGBA. CMYK reports 24, because
  // it leaves here as RGB.
  bpp = comps == 1 ? 8 : 24;
  pixels.resize(static_cast<std::size_t>(width) * height);
  rowBuffer.resize(static_cast<std::size_t>(width) * comps);
  // jpeg_read_scanlines advances output_scanline itself. The row number is therefore taken before
  // the call.
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = rowBuffer.data();
    const int y = static_cast<int>(cinfo->output_scanline);
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) break;
    Rgba* dst = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* s = row + x * comps;
      if (comps == 1)
        dst[x] = Rgba{s[0], s[0], s[0], 255};
      else if (comps == 4) {
        // Adobe writes inverted CMYK.
        const int k = s[3];
        // In the inverted form 255 means no ink, so each colour is simply scaled by the black
        // channel: 200 with k = 128 gives 25600 / 255 = 100, and k = 0 gives black.
        dst[x] = Rgba{static_cast<std::uint8_t>(s[0] * k / 255), static_cast<std::uint8_t>(s[1] * k / 255),
                      static_cast<std::uint8_t>(s[2] * k / 255), 255};
      } else
        dst[x] = Rgba{s[0], s[1], s[2], 255};
    }
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

namespace detail {

// Owns everything that DecodeInto works on, so a jump back into that function skips no destructor
// here. out is replaced only after a complete decode.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    error = "not a JPEG file";
    return false;
  }
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  // Zeroed first, so that destroying the structure is valid even if creating the decompressor
  // fails half-way.
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.base);
  // The handlers are replaced after jpeg_std_error, which fills in the whole manager and would
  // overwrite them.
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  err.message[0] = 0;
  std::vector<Rgba> pixels;
  std::vector<std::uint8_t> rowBuffer;
  int width = 0, height = 0, bpp = 24;
  const bool ok = DecodeInto(&cinfo, err, data, size, pixels, rowBuffer, width, height, bpp, error);
  // Runs for success, an error jump and the size refusal alike; DecodeInto never destroys the
  // structure.
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return false;
  Image img;
  // Sets the dimensions; the blank pixels it creates are then replaced by the decoded ones, which
  // have the same count.
  img = Image(width, height);
  img.Pixels() = std::move(pixels);
  img.SetBitsPerPixel(bpp);
  out = std::move(img);
  return true;
}

}  // namespace detail

namespace {
// The encoding steps that may jump. As in DecodeInto, the row buffer belongs to the caller.
// Failure is reported without a text.
bool EncodeInto(j_compress_ptr cinfo, ErrorManager& err, const Image& image, int quality, unsigned char** mem,
                unsigned long* memSize, std::vector<std::uint8_t>& row) {
  if (setjmp(err.jump)) return false;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, mem, memSize);
  cinfo->image_width = static_cast<JDIMENSION>(image.Width());
  cinfo->image_height = static_cast<JDIMENSION>(image.Height());
  // These two fields describe the row layout filled below, three bytes per pixel, and must be set
  // before jpeg_set_defaults, which chooses the file's colour space from them.
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  // Brought into 1 to 100: 0 becomes 1, and 150 becomes 100.
  jpeg_set_quality(cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    const int y = static_cast<int>(cinfo->next_scanline);
    for (int x = 0; x < image.Width(); ++x) {
      // Alpha is dropped without blending, so a see-through pixel is stored with its plain colour.
      const Rgba c = image.Pixel(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    JSAMPROW r = row.data();
    // Advances next_scanline, which is what ends the loop.
    jpeg_write_scanlines(cinfo, &r, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}
}  // namespace

// Returns false with an empty out for an invalid image or a libjpeg error.
bool EncodeJpeg(const Image& image, int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!image.IsValid()) return false;
  jpeg_compress_struct cinfo;
  ErrorManager err;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  // A null pointer asks jpeg_mem_dest to allocate the output buffer itself and enlarge it as
  // needed. The buffer then belongs to the caller.
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 3);
  const bool ok = EncodeInto(&cinfo, err, image, quality, &mem, &memSize, row);
  jpeg_destroy_compress(&cinfo);
  // Pointer and length are final only once jpeg_finish_compress has run, hence the test of ok.
  if (ok && mem) out.assign(mem, mem + memSize);
  std::free(mem);
  return ok;
}

}  // namespace qv::image
