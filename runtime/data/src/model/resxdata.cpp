// Graphic, sound and font resources.
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "velkordata/prjxdata.h"

using qv::image::Format;
using qv::image::Image;

// ---- graphic resources ----------------------------------------------------

void CResGraphicXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "image record");
  m_name.assign(c.String());
  m_size = c.DWord();
  const BYTE* bytes = reinterpret_cast<const BYTE*>(c.Take(m_size, "image data"));
  m_width = c.DWord();
  m_height = c.DWord();
  m_order = c.Byte();
  m_bitsPerPixel = c.Word();
  m_format = c.Word();
  // Runs after the trailing fields although the bytes sit before them in the record: the PC class
  // decodes the image in its own ReadGraphic, and the codec chosen there depends on the resource's
  // format number.
  ReadGraphic(bytes, m_size);
  r.Leave();
}

// Keeps the encoded bytes as they are, with no decoding. A zero size leaves m_data untouched and
// still returns 1.
BOOL CResGraphicXData::ReadGraphic(const BYTE* data, DWORD size) {
  if (size) m_data.assign(data, data + size);
  return 1;
}

// Counts distinct referrers: a key that is already listed returns early, so registering the same
// one twice raises m_refCount once.
void CResGraphicXData::IncrDGRefCount(const void* key) {
  if (std::find(m_referrers.begin(), m_referrers.end(), key) != m_referrers.end()) return;
  // Room grows in steps of 20: when a list of 20 is full, space for 40 is reserved before the next
  // key goes in.
  if (m_referrers.size() == m_referrers.capacity()) m_referrers.reserve(m_referrers.size() + 20);
  m_referrers.push_back(key);
  ++m_refCount;
}

// ---- image wrapper --------------------------------------------------------

namespace {
Format KitTypeToFormat(DWORD type) {
  switch (type) {
    case CXImageIF::kBmp: return Format::Bmp;
    case CXImageIF::kGif: return Format::Gif;
    case CXImageIF::kJpeg: return Format::Jpeg;
    case CXImageIF::kPng: return Format::Png;
    // kAny has no case of its own, so it reaches the decoder as Unknown.
    default: return Format::Unknown;
  }
}
}  // namespace

BOOL CXImageIF::CreateXImage(const BYTE* data, DWORD size) {
  m_type = kAny;
  // The stored format number counts from project version 3330 on. With format 2, version 3330
  // gives kJpeg, while version 3329, or a wrapper with no resource or project data, stays at kAny.
  if (m_pRes && m_pRes->GetPrjXData() && m_pRes->GetPrjXData()->GetVersion() >= 3330) {
    switch (m_pRes->GetFormat()) {
      case 1: m_type = kBmp; break;
      case 2: m_type = kJpeg; break;
      case 3: m_type = kPng; break;
      case 4: m_type = kGif; break;
      default: m_type = kAny;
    }
  }
  // Decoding goes into a fresh image that replaces m_pImage on success. On failure the previous
  // image is dropped as well, so a bad buffer leaves the wrapper empty.
  auto img = std::make_unique<Image>();
  if (!data || size == 0 || !qv::image::Decode(data, size, KitTypeToFormat(m_type), *img)) {
    m_pImage.reset();
    return 0;
  }
  m_pImage = std::move(img);
  return 1;
}

// Fills the temporary image m_pImageDG and leaves the displayed m_pImage alone until
// ReplaceImageWithTemp or UpdateXImage copies it over. Null bytes change nothing, but a failed
// decode has already discarded the old temporary image and recorded the new type and rectangle.
BOOL CXImageIF::CreateDGXImage(DWORD type, const RECT& rect, const BYTE* bytes, DWORD size) {
  if (!bytes) return 0;
  m_pImageDG.reset();
  m_typeDG = type;
  m_rectDG = rect;
  auto img = std::make_unique<Image>();
  if (!qv::image::Decode(bytes, size, KitTypeToFormat(type), *img)) return 0;
  m_pImageDG = std::move(img);
  return 1;
}

BOOL CXImageIF::CreateDGXImage(const char* filePath, const RECT& rect) {
  if (!filePath) return 0;
  m_pImageDG.reset();
  // An empty path is a successful request to have no temporary image, unlike a null path, which
  // fails and keeps the current one.
  if (!*filePath) return 1;
  DWORD type = 0;
  if (!GetImageFormat(filePath, type)) return 0;
  m_typeDG = type;
  m_rectDG = rect;
  auto img = std::make_unique<Image>();
  if (!qv::image::Load(qv::NativePath(CString(filePath)), KitTypeToFormat(type), *img)) return 0;
  m_downloadedPath = filePath;
  m_pImageDG = std::move(img);
  return 1;
}

void CXImageIF::ResizeDGXImage(Image& image, DWORD type, const RECT& rect) {
  // Works on a copy because ReplaceImageWithTemp passes m_rectDG itself as rect, and m_rectDG is
  // assigned further down.
  RECT r = rect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (image.Width() == w && image.Height() == h) return;
  // The expansion has to come before Resample, and it is skipped along with the resampling when
  // the size already matches.
  if (type == kPng && image.BitsPerPixel() < 24 && image.PaletteHasAlpha()) image.IncreaseBpp24();
  if (m_pRes && m_pRes->MaintainingAspectRatio()) {
    RECT sized;
    // A 100x50 image in a 200x200 area gives {0, 50, 200, 150}, so it is resampled to 200x100 and
    // the centred position is kept in m_rectDG.
    SizeRectWithConstantAspectRatio(r, image.Width(), image.Height(), sized, 1);
    r = sized;
    m_rectDG = sized;
  }
  image.Resample(r.right - r.left, r.bottom - r.top);
}

// Takes over either the source's temporary image or its displayed one, resized to rect. The
// current image is released first, so if the chosen one does not exist this wrapper ends up empty.
void CXImageIF::UpdateXImage(CXImageIF* source, const RECT& rect, BOOL useDownloaded) {
  if (!source) return;
  m_pImage.reset();
  if (useDownloaded && source->m_pImageDG) {
    m_pImage = std::make_unique<Image>(*source->m_pImageDG);
    m_type = source->m_typeDG;
  } else if (!useDownloaded && source->m_pImage) {
    m_pImage = std::make_unique<Image>(*source->m_pImage);
    m_type = source->m_type;
  }
  if (m_pImage) ResizeDGXImage(*m_pImage, m_type, rect);
}

// The temporary image stays in place and the resizing is done on the new Image, so this can be
// called again. Without a temporary image the displayed one is simply cleared.
void CXImageIF::ReplaceImageWithTemp() {
  m_pImage.reset();
  if (m_pImageDG) {
    m_pImage = std::make_unique<Image>(*m_pImageDG);
    ResizeDGXImage(*m_pImage, m_typeDG, m_rectDG);
  }
}

BOOL CXImageIF::RenderImage(Image& target, const RECT& rect, BOOL transparent, COLORREF colour) {
  // Having no image counts as success with nothing drawn, so callers cannot detect a missing
  // picture from the result.
  if (!m_pImage) return 1;
  Image& img = *m_pImage;
  bool keyed = false;
  qv::image::Rgba key;
  // Index -1 turns colour keying off. Images that came through the dynamic path carry m_dgFlag and
  // are drawn without a key even when transparent is set.
  if (!transparent || m_dgFlag) {
    img.SetTransIndex(-1);
  } else {
    key = qv::image::Rgba{GetRValue(colour), GetGValue(colour), GetBValue(colour), 255};
    // The depth recorded in the resource takes precedence over that of the decoded image when
    // choosing how the key is formed.
    const int bpp = m_pRes ? m_pRes->GetBitsPerPixel() : img.BitsPerPixel();
    int index = 0;
    if (bpp <= 8) {
      index = img.NearestIndex(key);
    } else if (bpp == 16) {
      // Clears the low three bits of each channel, so 205 becomes 200.
      key.r &= 0xF8;
      key.g &= 0xF8;
      key.b &= 0xF8;
    }
    img.SetTransIndex(index);
    img.SetTransColor(key);
    keyed = true;
  }
  // Row by row, over the part of the image that lands on the target.
  const int w = img.Width(), h = img.Height();
  // Images with a palette are keyed by index, so another palette entry with the same colour is
  // still drawn. Images without one are compared by colour.
  const bool paletteKeyed = keyed && img.HasPalette() && img.TransIndex() >= 0;
  const bool colourKeyed = keyed && !img.HasPalette();
  const int transIndex = img.TransIndex();
  // Only the top left corner of rect is used: the image is drawn at its own size, clipped to the
  // target. The wider type keeps the negations and subtractions below from overflowing.
  const long long left = rect.left, top = rect.top;
  // These four bounds keep every read and write inside both images. With a target 100 wide and an
  // image 50 wide, left = -10 gives columns 10 to 49, left = 80 gives 0 to 19, and left = 100
  // gives none.
  const int xBegin = static_cast<int>(std::clamp<long long>(-left, 0, w));
  const int xEnd = static_cast<int>(std::clamp<long long>(target.Width() - left, 0, w));
  const int yBegin = static_cast<int>(std::clamp<long long>(-top, 0, h));
  const int yEnd = static_cast<int>(std::clamp<long long>(target.Height() - top, 0, h));
  const qv::image::Rgba* pixels = img.Pixels().data();
  const std::uint8_t* indices = paletteKeyed ? img.Indices().data() : nullptr;
  qv::image::Rgba* out = target.Pixels().data();
  for (int y = yBegin; y < yEnd; ++y) {
    const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // May be negative when left is; adding x, which starts at xBegin, brings it back into range.
    // With width 100, left -10 and top 0, row 0 starts at -10 + 10 = 0.
    const long long to = (top + y) * target.Width() + left;
    for (int x = xBegin; x < xEnd; ++x) {
      const qv::image::Rgba p = pixels[from + static_cast<std::size_t>(x)];
      if (paletteKeyed && indices[from + static_cast<std::size_t>(x)] == transIndex) continue;
      if (colourKeyed && p.r == key.r && p.g == key.g && p.b == key.b) continue;
      // There is no blending: fully transparent pixels are skipped and all others overwrite the
      // target, alpha included.
      if (p.a == 0) continue;
      out[static_cast<std::size_t>(to + x)] = p;
    }
  }
  return 1;
}

// Only the size of r matters; the result is relative to 0,0 and not to the corner of r.
void CXImageIF::SizeRectWithConstantAspectRatio(const RECT& r, int w, int h, RECT& result, BOOL centre) {
  const double W = r.right - r.left, H = r.bottom - r.top;
  // Keeps the divisions below away from zero; an empty image or area yields the whole area
  // unchanged.
  if (w <= 0 || h <= 0 || W <= 0 || H <= 0) {
    result = RECT{0, 0, static_cast<LONG>(W), static_cast<LONG>(H)};
    return;
  }
  if (static_cast<double>(w) / h >= W / H) {
    const LONG sh = static_cast<LONG>(W / w * h);
    const LONG t = centre ? static_cast<LONG>((H - sh) * 0.5) : 0;
    result = RECT{0, t, static_cast<LONG>(W), t + sh};
  } else {
    // A 50x100 image in a 200x200 area gets width 200 / 100 * 50 = 100 and, centred, the result
    // {50, 0, 150, 200}.
    const LONG sw = static_cast<LONG>(H / h * w);
    const LONG l = centre ? static_cast<LONG>((W - sw) * 0.5) : 0;
    result = RECT{l, 0, l + sw, static_cast<LONG>(H)};
  }
}

// Goes by the extension alone, without opening the file. Any other ending, ".jpeg" included,
// returns 0 and leaves type as it was.
BOOL CXImageIF::GetImageFormat(const char* fileName, DWORD& type) {
  if (!fileName) return 0;
  const std::string_view dot = qv::ExtensionPart(fileName);
  if (qv::EqualNoCase(dot, ".bmp"))
    type = kBmp;
  else if (qv::EqualNoCase(dot, ".jpg"))
    type = kJpeg;
  else if (qv::EqualNoCase(dot, ".png"))
    type = kPng;
  else if (qv::EqualNoCase(dot, ".gif"))
    type = kGif;
  else
    return 0;
  return 1;
}

// ---- PC graphic resources -------------------------------------------------

CResGraphicXDataPC::~CResGraphicXDataPC() = default;

void CResGraphicXDataPC::SetPrjXData(CPrjXData* p) {
  CResGraphicXData::SetPrjXData(p);
  m_pDGXSrv = nullptr;  // the service joins with the dynamic-graphics step
}

BOOL CResGraphicXDataPC::CreateXImage() {
  if (!m_pXImage) {
    m_pXImage = std::make_unique<CXImageIF>();
    // The link back to this resource lets the wrapper read the project version, format, bit depth
    // and aspect ratio setting.
    m_pXImage->SetResGraphicXData(this);
  }
  return 1;
}

BOOL CResGraphicXDataPC::ReadGraphic(const BYTE* data, DWORD size) {
  // Dropping the wrapper first makes CreateXImage build a new one, so no temporary image or
  // dynamic flag survives a reload.
  m_pXImage.reset();
  CreateXImage();
  // The result is not passed on: data that cannot be decoded leaves an empty wrapper, which
  // renders nothing.
  m_pXImage->CreateXImage(data, size);
  FreeData();
  return 1;
}

SIZE CResGraphicXDataPC::GetImageSize() { return CResGraphicXData::GetImageSize(); }

BOOL CResGraphicXDataPC::RenderImage(Image& target, const RECT& rect, BOOL transparent, COLORREF colour) {
  return m_pXImage ? m_pXImage->RenderImage(target, rect, transparent, colour) : 1;
}

// A null or empty path is ignored, so a path once set cannot be cleared here. Longer paths are cut
// to 260 characters.
void CResGraphicXDataPC::SetDGPath(const char* path) {
  if (!path || !*path) return;
  m_dgPath.assign(path, strnlen(path, 260));
}

BOOL CResGraphicXDataPC::GetDGPath(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  if (m_dgPath.empty()) {
    buffer[0] = 0;
    return 0;
  }
  // One byte is reserved for the terminator: a 4-byte buffer receives "abc" from "abcdef", and the
  // result is still 1.
  const std::size_t n = std::min<std::size_t>(m_dgPath.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, m_dgPath.data(), n);
  buffer[n] = 0;
  return 1;
}

void CResGraphicXDataPC::UpdateDGRes(CResGraphicXData* source, const RECT& rect, BOOL useDownloaded) {
  // The cast yields null for a null source or one that is not a PC resource, and nothing is
  // changed then.
  auto* src = dynamic_cast<CResGraphicXDataPC*>(source);
  if (!src || !m_pXImage) return;
  m_pXImage->UpdateXImage(src->GetXImageIF(), rect, useDownloaded);
  m_pXImage->SetDGFlag(1);
  // The resource reports the full rectangle as its size, even where the aspect ratio made the
  // picture itself smaller.
  SetImageSize(static_cast<DWORD>(rect.right - rect.left), static_cast<DWORD>(rect.bottom - rect.top));
}

void CResGraphicXDataPC::ReplaceImageWithTemp() {
  if (!m_pXImage) return;
  m_pXImage->ReplaceImageWithTemp();
  m_pXImage->SetDGFlag(1);
}

void CResGraphicXDataPC::DestroyTempImage() {
  if (m_pXImage) m_pXImage->DestroyDGXImage();
}

// ---- sounds ---------------------------------------------------------------

int CResSoundXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "sound record");
  m_name.assign(c.String());
  const DWORD size = c.DWord();
  const char* bytes = c.Take(size, "sound data");
  m_data.assign(bytes, bytes + size);
  m_specialJoin = c.Short();
  m_join = c.DWord();
  r.Leave();
  // Must follow the filling of m_data, which it parses.
  SetInfo();
  return 1;
}

// The fields are zeroed first, so a sound that is not recognised reports 0 for all four.
void CResSoundXData::SetInfo() {
  m_format = 0;
  m_channels = 0;
  m_frequency = 0;
  m_bitsPerSample = 0;
  const BYTE* d = m_data.data();
  const std::size_t n = m_data.size();
  auto le16 = [&](std::size_t at) { return qv::LoadLE16(d + at); };
  auto le32 = [&](std::size_t at) { return qv::LoadLE32(d + at); };
  DWORD dataLength = 0;
  // Searches byte by byte for the tag instead of walking the chunks. The bound leaves room for the
  // tag and its 4-byte length, and adding to i avoids the unsigned wrap that n - 8 would have on
  // short data. With the tag at 36, the length is read at 40.
  for (std::size_t i = 0; i + 8 <= n; ++i) {
    if (std::memcmp(d + i, "data", 4) == 0) {
      dataLength = le32(i + 4);
      break;
    }
  }
  // The format chunk's figures end at offset 36.
  if (n >= 36 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 12, "fmt", 3) == 0 && dataLength != 0) {
    m_format = le16(20);
    m_channels = le16(22);
    m_frequency = le32(24);
    m_bitsPerSample = le16(34);
  }
}

// ---- fonts ----------------------------------------------------------------

namespace {

// Adds embedded fonts to this process through fontconfig, written into a
// private folder that is removed again with the fonts.
class CFontconfigInstaller : public CFontInstaller {
 public:
  ~CFontconfigInstaller() override {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
  }
  bool IsFaceInstalled(const std::string& face) override {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(nullptr, pattern, os);
    // The pattern names just the family, so a single font of that family in any style is enough.
    const bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);
    return found;
  }
  std::string Install(const std::string& fileName, const BYTE* data, std::size_t size) override {
    // Held throughout, so that threads installing at the same time share one folder instead of
    // each creating their own.
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_folder.empty()) {
      std::string tmpl = (std::filesystem::temp_directory_path() / "velkor-fonts-XXXXXX").string();
      // mkdtemp overwrites the X characters in place, so tmpl holds the real folder name
      // afterwards.
      if (!::mkdtemp(tmpl.data())) return {};
      m_folder = tmpl;
    }
    // The name comes from the display list: it stays inside the folder.
    const auto path = qv::ConfinedJoin(qv::FromNativePath(m_folder), CString(fileName.c_str()));
    if (!path || fileName.empty()) return {};
    const std::string native = qv::NativePath(*path);
    std::FILE* f = std::fopen(native.c_str(), "wb");
    if (!f) return {};
    const bool written = size && std::fwrite(data, 1, size, f) == size;
    // Closing flushes the buffered bytes, so the file is complete before fontconfig opens it.
    std::fclose(f);
    // The font is registered only after a full write. On either failure the file is deleted and
    // the empty string tells the caller that nothing was installed.
    if (!written || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(native.c_str()))) {
      std::remove(native.c_str());
      return {};
    }
    return native;
  }
  void Uninstall(const std::string& path) override {
    // fontconfig cannot drop one application font; the file goes, and the
    // face stays known until the process ends.
    std::remove(path.c_str());
  }

 private:
  std::mutex m_lock;
  std::string m_folder;
};

std::mutex g_installerLock;
CFontInstaller* g_installer = nullptr;

}  // namespace

// The pointer is stored without taking ownership, so the installer must outlive its use here.
// Passing null brings back the fontconfig one.
void SetFontInstaller(CFontInstaller* installer) {
  std::lock_guard<std::mutex> lock(g_installerLock);
  g_installer = installer;
}

CFontInstaller& GetFontInstaller() {
  // Created on the first call and kept until the process exits, when its destructor removes the
  // font folder.
  static CFontconfigInstaller defaultInstaller;
  std::lock_guard<std::mutex> lock(g_installerLock);
  return g_installer ? *g_installer : defaultInstaller;
}

CResFontXData::~CResFontXData() {
  // The path is set only by a successful Install, so a face that was already present is left
  // alone.
  if (!m_writtenPath.empty()) GetFontInstaller().Uninstall(m_writtenPath);
}

int CResFontXData::ReadData(CDataCursor& c, int& installed) {
  CRecordScope r(c, "font record");
  m_face.assign(c.String());
  m_fileName.assign(c.String());
  const DWORD size = c.DWord();
  const BYTE* bytes = reinterpret_cast<const BYTE*>(c.Take(size, "font data"));
  // Reports 1 only when this record's font was newly installed; the function's own result is 1
  // either way.
  installed = ExportFontFile(bytes, size);
  r.Leave();
  return 1;
}

int CResFontXData::ExportFontFile(const BYTE* bytes, DWORD size) {
  CFontInstaller& installer = GetFontInstaller();
  // A face the system already has wins over the embedded copy: nothing is written, and
  // m_alreadyInstalled tells this 0 apart from a failed install.
  if (installer.IsFaceInstalled(m_face)) {
    m_alreadyInstalled = 1;
    return 0;
  }
  if (!bytes || size == 0) return 0;
  m_writtenPath = installer.Install(m_fileName, bytes, size);
  return m_writtenPath.empty() ? 0 : 1;
}
