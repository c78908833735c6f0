// Image records and font records of the runtime display list.
#include <strings.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bytes.h"
#include "imageconvert.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"

namespace fs = std::filesystem;
using qv::velkor::ByteWriter;

namespace qv::velkor {

namespace {
qv::image::Rgba FromColorref(unsigned long c) {
  return qv::image::Rgba{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF), 255};
}

// Ordered dithering to 5-6-5 colour (the 16-bit colour of the panels).
void Dither565(qv::image::Image& img) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  img.IncreaseBpp24();
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      qv::image::Rgba p = img.Pixel(x, y);
      const int t = kBayer[y & 3][x & 3];
      auto q = [&](std::uint8_t v, int bits) {
        const int step = 1 << (8 - bits);
        int n = v + (t * step) / 16 - step / 2;
        n = n < 0 ? 0 : (n > 255 ? 255 : n);
        n &= ~(step - 1);
        return static_cast<std::uint8_t>(n | (n >> bits));
      };
      p.r = q(p.r, 5);
      p.g = q(p.g, 6);
      p.b = q(p.b, 5);
      img.SetPixel(x, y, p);
    }
  }
  img.SetBitsPerPixel(16);
}

// Reduces the colour depth (15, 16 or 18 bits) by dropping low bits.
void ReduceDepth(qv::image::Image& img, int depth) {
  int rb = 8, gb = 8, bb = 8;
  if (depth == 16)
    rb = 5, gb = 6, bb = 5;
  else if (depth == 15)
    rb = gb = bb = 5;
  else if (depth == 18)
    rb = gb = bb = 6;
  else
    return;
  img.IncreaseBpp24();
  auto cut = [](std::uint8_t v, int bits) {
    const int n = v & ~((1 << (8 - bits)) - 1);
    return static_cast<std::uint8_t>(n | (n >> bits));
  };
  for (auto& p : img.Pixels()) {
    p.r = cut(p.r, rb);
    p.g = cut(p.g, gb);
    p.b = cut(p.b, bb);
  }
  img.SetBitsPerPixel(depth);
}
}  // namespace

bool ConvertImage(const ImageJob& job, qv::image::Image& out, std::string* error) {
  if (!job.resource) {
    if (error) *error = "no image";
    return false;
  }
  const CString& file = job.resource->GetFileName();
  qv::image::Image img;
  // The named file; when it cannot be read, the picture the resource holds
  // (a project read back from its file keeps its pictures there).
  if (file.IsEmpty()) {
    if (!job.resource->HasImage()) {
      if (error) *error = "the image resource names no file";
      return false;
    }
    img = job.resource->GetImage();
  } else {
    std::string path = qv::NativePath(file);
    if (auto real = qv::ResolveRealName(file)) path = *real;
    if (!qv::image::Load(path, qv::image::FormatFromExtension(path), img, error)) {
      if (!job.resource->HasImage()) return false;
      img = job.resource->GetImage();
      if (error) error->clear();
    }
  }
  if (img.BitsPerPixel() == 1 && img.HasPalette()) {
    std::vector<qv::image::Rgba> palette = {FromColorref(job.foreground), FromColorref(job.background)};
    std::vector<std::uint8_t> indices = img.Indices();
    img.SetPaletteImage(img.Width(), img.Height(), 1, palette, indices);
  }
  if (job.dither) Dither565(img);
  if (job.panelDepth > 0 && img.BitsPerPixel() > job.panelDepth) ReduceDepth(img, job.panelDepth);
  const int w = static_cast<int>(job.target.right - job.target.left);
  const int h = static_cast<int>(job.target.bottom - job.target.top);
  if (w > 0 && h > 0 && (img.Width() != w || img.Height() != h) && !img.Resample(w, h)) {
    if (error) *error = "the image cannot be resampled to " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  out = std::move(img);
  return true;
}

bool EncodeImage(const qv::image::Image& image, int formatCode, std::vector<std::uint8_t>& out) {
  switch (formatCode) {
    case 3: return qv::image::EncodePng(image, out);
    case 2: return qv::image::EncodeJpeg(image, 90, out);
    default: return qv::image::EncodeBmp(image, out);
  }
}

int EncodedDepth(const qv::image::Image& image, int formatCode) {
  if (formatCode == 2) return 24;
  if (image.HasPalette()) return image.BitsPerPixel() <= 8 ? 8 : 24;
  return image.BitsPerPixel() == 32 ? 32 : 24;
}

}  // namespace qv::velkor

unsigned long CRuntimeProjectConversion::WriteImageFile(CImageResource*, const char*, CPanelPageConversion*, int, int,
                                                        unsigned long, int, int, unsigned long transparentColor, RECT,
                                                        unsigned long, unsigned long) {
  return transparentColor;
}

unsigned long CVelkorControlConversion::PrepareImageData(CImageResource* image, const char* name,
                                                         CPanelPageConversion* page, int transparent, int dither,
                                                         unsigned long ditherStyle, int copyMode, int compress,
                                                         unsigned long transparentColor, RECT target,
                                                         unsigned long background, unsigned long foreground) {
  auto* project = dynamic_cast<CRuntimeProjectConversion*>(page ? page->GetProject() : nullptr);
  if (!project || !name || !*name) return transparentColor;
  const std::string key = std::string(name) + ".qvimg";
  DWORD recorded = 0;
  if (project->IsImageConverted(key.c_str(), &recorded)) {
    const bool lowColourTarget = qv::velkor::IsReducedModelTarget(project->GetTarget());
    if (lowColourTarget && transparent && pnlGetBitsPerPixel("") <= 15) return recorded;
    return transparentColor;
  }
  if (project->IsODN()) {
    const unsigned long result = project->WriteImageFile(image, name, page, transparent, dither, ditherStyle, copyMode,
                                                         compress, transparentColor, target, background, foreground);
    return result;
  }
  qv::velkor::ImageJob job;
  job.resource = image;
  job.copyMode = copyMode;
  job.dither = dither;
  job.ditherStyle = ditherStyle;
  job.foreground = foreground;
  job.background = background;
  job.target = target;
  qv::image::Image converted;
  std::string error;
  if (!qv::velkor::ConvertImage(job, converted, &error)) {
    // The graphic block names the image all the same: the compile log says
    // which image is missing and where.
    const std::string text = std::string("[") + (page->GetName() ? page->GetName() : "") + "]:[" + name +
                             "]:The image cannot be converted (" + error + ").";
    project->SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
    project->NoteImageConverted(key.c_str(), static_cast<DWORD>(transparentColor));
    return transparentColor;
  }
  const bool png = qv::velkor::HasExtension4(name, ".png");
  if (png && pnlIsSupportPNGFormat("")) project->SetPGN(1);
  int format = 1;
  if (png)
    format = 3;
  else if (!transparent || qv::velkor::HasExtension4(name, ".jpg"))
    format = 2;
  (void)compress;
  std::vector<std::uint8_t> encoded;
  if (!qv::velkor::EncodeImage(converted, format, encoded) || encoded.empty()) {
    project->NoteImageConverted(key.c_str(), static_cast<DWORD>(transparentColor));
    return transparentColor;
  }
  try {
    ByteWriter w(encoded.size() + 64);
    const std::size_t start = w.Reserve32();
    w.Text(name, "The image name");
    w.U32(static_cast<std::uint32_t>(encoded.size()));
    w.Raw(encoded.data(), encoded.size());
    w.S32(converted.Width());
    w.S32(converted.Height());
    w.U8(0);
    w.U16(static_cast<unsigned>(qv::velkor::EncodedDepth(converted, format)));
    w.U16(static_cast<unsigned>(format));
    w.CloseLength(start);
    project->GetImageList().AddUnique(w.TakeBlock());
  } catch (const qv::velkor::RecordLimitError& e) {
    project->ReportRecordError(page->GetName() ? page->GetName() : "", name, e.what());
  }
  project->NoteImageConverted(key.c_str(), static_cast<DWORD>(transparentColor));
  return transparentColor;
}

void CVelkorControlConversion::WriteFontData(const char* face) {
  CRuntimeProjectConversion* project = GetRuntimeProject();
  if (!project || !face) return;
  // The font file beside the program: the program's folder (a system path,
  // at most PATH_MAX bytes), "/Fonts/" and the file's name.
  char path[PATH_MAX + 260] = {0};
  char fileName[260] = {0};
  int nameLength = 0;
  project->GetFontFileOnDisk(face, path, sizeof path, nameLength);
  project->GetFontName(face, fileName, sizeof fileName);
  std::error_code ec;
  const std::string native = qv::NativePath(path);
  if (!*path || !fs::is_regular_file(native, ec)) {
    if (project->IsCompileLog()) {
      const std::string text = std::string("The font ") + face + " does not exist on your computer";
      project->SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
    }
    return;
  }
  std::ifstream in(native, std::ios::binary);
  if (!in) {
    project->Fail2CreateFileMsg();
    return;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    ByteWriter w(bytes.size() + 128);
    const std::size_t start = w.Reserve32();
    w.Text(face, "The font name");
    w.Text(fileName, "The font file name");
    w.U32(static_cast<std::uint32_t>(bytes.size()));
    w.Raw(bytes.data(), bytes.size());
    w.CloseLength(start);
    project->GetFontList().AddUnique(w.TakeBlock());
  } catch (const qv::velkor::RecordLimitError& e) {
    const char* page = m_page ? m_page->GetName() : nullptr;
    project->ReportRecordError(page ? page : "", NameForMessages().c_str(), e.what());
  }
}
