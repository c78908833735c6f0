// Image objects and the shared path from a picture to a compiled image
// file.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/fileheader.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/imageobjects.h"
#include "qvcore/byteorder.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"
#include "recordwriter.h"
#include "qvcore/nocase.h"

using qv::cvt::ListedFile;
using qv::cvt::RecordBytes;

namespace {

// Row alignment in bits of each depth.
int RowAlignment(int bpp) {
  // PrepareBitmap pads each raw row to a multiple of this. The default of 1 means that 24 and 32
  // bit rows are never padded.
  switch (bpp) {
    case 1: return 64;
    case 2: return 8;
    case 4: return 16;
    case 8: return 32;
    case 16: return 64;
    default: return 1;
  }
}

// Returns a pointer into the given string, so the result lives only as long as the argument. Both
// kinds of slash count, and a name ending in one gives an empty string. The argument must not be
// null; GenerateBitmapName replaces null by an empty string first.
const char* LastComponent(const char* name) {
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  return base;
}

// Flags 8 and 4 replace the colour by a fixed word, and the colour argument is then ignored.
unsigned long PaletteWord(unsigned long colour, unsigned short flag) {
  if (flag == 8) return 0x0020;
  if (flag == 4) return 0x0060;
  return CPanelControlConversion::LongColor2Word(static_cast<long>(colour));
}

// The four-byte counterpart of PaletteWord, used for ColdFire palettes. Both test the same flags,
// so a new flag belongs in both.
unsigned long PaletteLong(unsigned long colour, unsigned short flag) {
  if (flag == 8) return 0x000E00FFul;
  if (flag == 4) return 0x000F00FFul;
  return CPanelControlConversion::AddAlphaValue2Color(static_cast<long>(colour), 0xFF);
}

}  // namespace

// ---------------------------------------------------------------------------
// The image object

CPanelImageConversion::CPanelImageConversion() : CPanelControlConversion() { CPanelImageConversion::Initialize(); }

// An image has no active states, hence the 0. Initialize only clears the pointer, so it has to
// come before the allocation; called afterwards it would lose the array.
CPanelImageConversion::CPanelImageConversion(CPanelPageConversion* page, int stateCount)
    : CPanelControlConversion(page, stateCount, 0) {
  CPanelImageConversion::Initialize();
  m_states = new CPanelImageState[static_cast<size_t>(GetInactiveStateCount())];
}

// The base is copied first, so that the state count can be read from it when the array is
// allocated. CopyControl then fills the new states.
CPanelImageConversion::CPanelImageConversion(const CPanelImageConversion& other) : CPanelControlConversion(other) {
  CPanelImageConversion::Initialize();
  m_states = new CPanelImageState[static_cast<size_t>(GetInactiveStateCount())];
  CPanelImageConversion::CopyControl(other);
}

// Each level's CopyControl is called by its qualified name, from the root class down, because each
// copies just its own part. The self-check avoids copying the states onto themselves.
CPanelImageConversion& CPanelImageConversion::operator=(const CPanelImageConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CPanelControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CPanelImageConversion::~CPanelImageConversion() { delete[] m_states; }

void CPanelImageConversion::Initialize() { m_states = nullptr; }

// Copies state by state up to the lower of the two counts, and copies none when either object has
// no array, as after default construction.
void CPanelImageConversion::CopyControl(const CPanelImageConversion& other) {
  SetPage(other.GetPage());
  for (int i = 0; m_states && other.m_states && i < GetInactiveStateCount() && i < other.GetInactiveStateCount(); ++i)
    m_states[i] = other.m_states[i];
}

// The copy is constructed with the same page and count first, which gives it a state array for the
// assignment to fill. The caller takes over the new object.
CControlConversion* CPanelImageConversion::CreateCopy() {
  auto* copy = new CPanelImageConversion(GetPanelPage(), GetInactiveStateCount());
  *copy = *this;
  return copy;
}

CPanelControlState* CPanelImageConversion::GetInactiveState(int index) { return GetImageState(index); }

// Gives null for an index out of range and for an object without a state array, so callers have to
// test the result, as Export does.
CPanelImageState* CPanelImageConversion::GetImageState(int index) {
  return m_states && index >= 0 && index < GetInactiveStateCount() ? &m_states[index] : nullptr;
}

// Compiles the object from its first state only. It returns 0 when the page, project or state is
// missing or the position is invalid. Otherwise the result is that of ConvertBitmap, or 1 for
// project type 3, where the value PrepareBitmap returns is not passed on.
int CPanelImageConversion::Export() {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  CPanelImageState* s = GetImageState(0);
  if (!page || !project || !s) return 0;
  const RECT position = GetPosition();
  if (!IsValidPosition(position, 0, 0)) return 0;
  int result = 1;
  if (project->GetProjectType() != 3) {
    result = oldcvt::ConvertBitmap(position, s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(),
                                   s->GetColorBackground(), s->GetColorFlagBackground(), s->GetColorForeground(),
                                   s->GetColorFlagForeground(), s->GetImageRes(), s->GetResName(), 1);
  } else if (CheckJoins({{"graphic serial join", s->GetGraphicSerialJoin()},
                         {"graphic analog join", s->GetGraphicAnalogJoin()},
                         {"aspect join", s->GetAspectJoin()}})) {
    // The number of blocks before the call is also the zero-based index of the next block
    // appended. With 5 blocks before and 6 after, PrepareScript gets 5; if the picture added no
    // record, it gets 0.
    const int before = page->GetDisplayList() ? page->GetDisplayList()->CountBlocks() : 0;
    PrepareBitmap(position, s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(),
                  s->GetColorFlagBackground(), s->GetColorForeground(), s->GetColorFlagForeground(), s->GetImageRes(),
                  s->GetResName(), s->GetNewBitsPerColor(), page, project, page->GetName(), GetControlType(),
                  project->GetHwnd(), 1, s->GetTransparentColor(), s->IsTransparentColorFlag(), 0, s->GetTranslucent(),
                  s->Is16BitsGraphic(), s->GetGraphicSerialJoin(), s->GetGraphicAnalogJoin(), s->GetRefreshRate(),
                  s->GetDynamicGraphicPath(), s->GetAspectJoin(), s->IsMaintainRatio());
    // The object's record is the one its picture added, if any.
    const int after = page->GetDisplayList() ? page->GetDisplayList()->CountBlocks() : 0;
    PrepareScript(after > before ? before : 0, GetTouchIndex());
  }
  page->ProcessingBar();
  return result;
}

// ---------------------------------------------------------------------------
// Records of a picture on the page

int CPanelImageConversion::Add2PageData(RECT rect, CPanelPageConversion* page, int index, int translucent) {
  // The index comes back unchanged whether or not a record was added.
  if (!page || !page->GetProject()) return index;
  auto* block = new CDataBlock;
  // Six 32-bit fields and two 16-bit fields make the 28 bytes. A new field has to change the
  // allocation, the length in the first field and block->size together.
  qv::ByteWriter w = RecordBytes(page->GetProject(), block->Allocate(28), 28);
  w.U32(28);
  w.U32(3);
  w.U32(static_cast<unsigned long>(rect.left));
  w.U32(static_cast<unsigned long>(rect.top));
  w.U32(static_cast<unsigned long>(rect.right - rect.left));
  w.U32(static_cast<unsigned long>(rect.bottom - rect.top));
  w.U16(static_cast<unsigned long>(index));
  w.U16(translucent ? 0x8000 : 0);
  block->size = 28;
  // The list head is passed by address, so that appending can also start an empty list. The block
  // is not freed here; it now belongs to the page's list.
  block->AppendTo(&page->GetDisplayList());
  return index;
}

int CPanelImageConversion::Add2DynamicData(RECT rect, CPanelPageConversion* page, int index, int translucent,
                                           int graphicSerialJoin, int graphicAnalogJoin, int refreshRate,
                                           const char* path, int aspectJoin, int maintainRatio) {
  if (!page || !page->GetProject()) return index;
  // The path is stored only when no serial join supplies it. A path of 20 characters gives a
  // record of 64 bytes; with a serial join the record stays at 44 and the length field is 0.
  const size_t n = path && graphicSerialJoin == 0 ? std::strlen(path) : 0;
  auto* block = new CDataBlock;
  // The fixed part is eight 32-bit and six 16-bit fields, 32 + 12 = 44 bytes. The path follows it
  // without a terminator, its length standing in the field just before.
  qv::ByteWriter w = RecordBytes(page->GetProject(), block->Allocate(44 + n), 44 + n);
  w.U32(static_cast<unsigned long>(44 + n));
  w.U32(12);
  w.U32(static_cast<unsigned long>(rect.left));
  w.U32(static_cast<unsigned long>(rect.top));
  w.U32(static_cast<unsigned long>(rect.right - rect.left));
  w.U32(static_cast<unsigned long>(rect.bottom - rect.top));
  w.U16(static_cast<unsigned long>(index));
  // The two flags share one word, so a translucent picture that keeps its ratio carries 0xC000.
  w.U16((translucent ? 0x8000ul : 0ul) | (maintainRatio ? 0x4000ul : 0ul));
  w.U16(static_cast<unsigned long>(aspectJoin));
  w.U16(static_cast<unsigned long>(graphicSerialJoin));
  // This zero word keeps the analog join at byte offset 34 of the record.
  w.U16(0);
  w.U16(static_cast<unsigned long>(graphicAnalogJoin));
  w.U32(static_cast<unsigned long>(refreshRate));
  w.U32(static_cast<unsigned long>(n));
  if (n) w.Bytes(path, n);
  block->size = static_cast<DWORD>(44 + n);
  block->AppendTo(&page->GetDisplayList());
  return index;
}

// Styles 0 to 6 give 0x10000 to 0x70000, style 2 for example 0x30000. Any index outside 0 to 7
// gives 0.
unsigned long CPanelImageConversion::GetDitherMode(int styleIndex) {
  if (styleIndex >= 0 && styleIndex <= 6) return 0x10000ul * static_cast<unsigned long>(styleIndex + 1);
  // The seventh entry of the table carries palette bits only.
  return styleIndex == 7 ? 7 : 0;
}

// ---------------------------------------------------------------------------
// Names and checks

int CPanelImageConversion::IsValidImage(CPanelProjectConversion* project, CImageResource* image, const char* pageName,
                                        const char* controlType, void*) {
  if (!project) return 0;
  if (!image) {
    // An object without a picture is only a warning, and only when the log is on. A picture that
    // fails to load is reported as a compile error in either case.
    if (project->IsCompileLog()) {
      const std::string line = std::string("[") + (pageName ? pageName : "") + "]:[" +
                               (controlType ? controlType : "") + "]:Object has no graphic and has not been compiled.";
      project->SendCompileMessage(qv::kCompileWarning, 3, line.c_str());
    }
    return 0;
  }
  std::string why;
  // Loading happens here, which is why PrepareBitmap calls this check before it asks the picture
  // for its depth or colours.
  if (!image->Load(&why)) {
    const char* name = image->GetName();
    const std::string line = std::string("[") + (pageName ? pageName : "") + "]:[" + (controlType ? controlType : "") +
                             "]:The picture \"" + (name ? name : "") + "\" cannot be compiled: " + why + ".";
    project->ReportCompileError(line.c_str());
    return 0;
  }
  return 1;
}

// Builds the name under which the compiled picture is listed. Size, depth, colours, dithering and
// background use are part of it, so the same picture with the same settings can share one file
// while a different size gets its own. Returns null without a project or when the name is refused;
// otherwise the caller frees the string as a char array.
char* CPanelImageConversion::GenerateBitmapName(const char* resName, int width, int height, int bitsPerPixel,
                                                int transparency, unsigned short transparentWord,
                                                unsigned short backWord, unsigned short foreWord, int dither,
                                                int ditherMode, int pageBackground, CPanelProjectConversion* project,
                                                const char* pageName, int dynamic) {
  if (!project) return nullptr;
  const char* name = resName ? resName : "";
  std::string base;
  // Equal byte and character counts mean that the name has no multi-byte characters in the
  // project's language.
  const bool plain = std::strlen(name) == MultiByteCharCount(name, project->GetLanguage());
  if (plain) {
    base = LastComponent(name);
  } else {
    // A name with multi-byte characters is refused only when the log is on and the double-byte
    // setting is 2. Otherwise a default name stands in for it.
    if (project->IsCompileLog() && project->GetDoubleByteConvert() == 2) {
      const std::string line = std::string("[") + (pageName ? pageName : "") + "]:The image name must be English.";
      project->SetErrorCount(project->GetErrorCount() + 1);
      project->SendCompileMessage(qv::kCompileError, 0, line.c_str());
      return nullptr;
    }
    char buf[64];
    // The counter goes up after each use, so two pictures given default names do not end up with
    // the same base.
    std::snprintf(buf, sizeof buf, "%s %i", "~Norvane Default ImageName", project->GetNumOfDefaultImage());
    base = buf;
    project->SetNumOfDefaultImage(project->GetNumOfDefaultImage() + 1);
  }
  const int W = width, H = height, B = bitsPerPixel, T = transparency, D = dither, S = ditherMode, P = pageBackground;
  const unsigned TW = transparentWord, BW = backWord, FW = foreWord;
  char suffix[160];
  // The order of the tests matters, as the later branches rely on the earlier ones having taken
  // the transparent cases. A 320 by 240 picture at 16 bits, transparent word 0x7FFF, undithered,
  // no background and transparency 1 gives "(0320_0240_16_7FFF_0_0_1).qvimg" before lowercasing.
  if (T != 0 && B != 1 && D == 0)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.4X_%.1i_%.1i_%.1i).qvimg", W, H, B, TW, 0, P, T);
  else if (T != 0 && B != 1)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.4X_%.1i_%.1i_%.1i%.1i).qvimg", W, H, B, TW, 1, S, P, T);
  else if (B == 1 && T != 0)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.4X_%.4X_%.4X_%.1i_%.1i%.1i).qvimg", W, H, B, BW, FW, TW, 0,
                  P, T);
  else if (B == 1)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.4X_.%4X_%.1i_%.1i_%.1i%.1i).qvimg", W, H, B, BW, FW, 1, S,
                  P, T);
  else if (B == 2 && BW != 0 && FW == 0)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.4X_%.1i_%.1i_%.1i%.1i).qvimg", W, H, B, BW, 1, S, P, T);
  else if (D == 0)
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.1i_%.1i%.1i).qvimg", W, H, B, 0, P, T);
  else
    std::snprintf(suffix, sizeof suffix, "(%.4i_%.4i_%.2i_%.1i_%.1i_%.1i%.1i.qvimg", W, H, B, 1, S, P, T);
  // A dynamic object whose picture name begins with this text gets the bare extension. Its name
  // then does not depend on size or depth, so such objects share one listed name.
  static const char kDynamic[] = "~Norvane Dynamic Graphic.jpg";
  std::string result = base;
  if (plain && dynamic && base.compare(0, sizeof kDynamic - 1, kDynamic) == 0)
    result += ".qvimg";
  else
    result += suffix;
  // Lowercasing makes names that differ only in case fall on the same entry.
  return CProjectConversion::CopyString(nullptr, qv::LowerCase(result).c_str());
}

// ---------------------------------------------------------------------------
// Pixel writers

long CPanelImageConversion::PrintBitmap2File(char* buffer, CImageResource* picture, int paddingBits,
                                             CPanelPageConversion* page, int bitsPerPixel, int transparency,
                                             int packedPixels, unsigned long transparentColor, int width, int height) {
  // Returns the number of bytes written, or -1. The buffer's size is not checked here: the caller
  // must provide room for height rows of pixels plus padding.
  if (!buffer || !picture || !page || !page->GetProject()) return -1;
  auto* project = dynamic_cast<CPanelProjectConversion*>(page->GetProject());
  const bool coldFire = project && project->IsColdfirePanel();
  const bool thirtyTwo = coldFire && !packedPixels;
  // The size of one pixel as GetImageRow delivers it; every depth other than 16 and 24 is read as
  // four bytes.
  const int sourceBytes = bitsPerPixel == 16 ? 2 : bitsPerPixel == 24 ? 3 : 4;
  const bool pngSource = IsGraphicPNG(picture->GetName()) != 0;
  // Decides whether white is written as 0xFFFF. For a PNG source that happens only when the
  // transparent colour is itself white.
  const bool whiteToFFFF = !pngSource || (transparentColor & 0xFFFFFF) == 0xFFFFFF;
  std::vector<unsigned char> row(static_cast<size_t>(std::max(width, page->GetPageWidth())) * 4 * 2 + 1);
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  // Rows are written from the last to the first. One row that cannot be read fails the whole
  // picture.
  for (int r = height - 1; r >= 0; --r) {
    if (picture->GetImageRow(row.data(), r, static_cast<long>(row.size()), bitsPerPixel) < 1) return -1;
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row.data() + static_cast<size_t>(x) * sourceBytes;
      // Four bytes per pixel: blue, green, red, then alpha. Alpha is 0 for a pixel equal to the
      // transparent colour when transparency is on, and 0xFF otherwise.
      if (thirtyTwo) {
        unsigned char red, green, blue;
        if (bitsPerPixel == 16) {
          const unsigned word = qv::LoadLE16(p);
          // The low five bits of the source word hold red. Each part is widened by shifting alone,
          // so the highest value 31 becomes 248 and not 255.
          red = static_cast<unsigned char>((word & 31) << 3);
          green = static_cast<unsigned char>(((word >> 5) & 31) << 3);
          blue = static_cast<unsigned char>(((word >> 10) & 31) << 3);
        } else {
          red = p[0];
          green = p[1];
          blue = p[2];
        }
        *out++ = blue;
        *out++ = green;
        *out++ = red;
        *out++ = transparency && RGB(red, green, blue) == (transparentColor & 0xFFFFFF) ? 0 : 0xFF;
      } else if (bitsPerPixel == 16) {
        const unsigned word = qv::LoadLE16(p);
        const unsigned r5 = word & 31, g5 = (word >> 5) & 31, b5 = (word >> 10) & 31;
        // Red moves to the top and green starts at bit 6, which leaves bit 5 clear. White would
        // come out as 0xFFDF, hence the correction on the following line.
        unsigned v = (r5 << 11) | (g5 << 6) | b5;
        if (r5 == 31 && g5 == 31 && b5 == 31 && whiteToFFFF) v = 0xFFFF;
        // ColdFire panels take the word high byte first, the others low byte first. Both helpers
        // also move the output pointer on.
        if (coldFire)
          qv::PutBE(out, static_cast<std::uint16_t>(v));
        else
          qv::PutLE(out, static_cast<std::uint16_t>(v));
      } else {
        for (int k = 0; k < sourceBytes; ++k) *out++ = p[k];
      }
    }
    // The padding arrives in bits and is written as whole zero bytes.
    for (int k = 0; k < paddingBits / 8; ++k) *out++ = 0;
  }
  return static_cast<long>(out - reinterpret_cast<unsigned char*>(buffer));
}

long CPanelImageConversion::PrintPaletteBitmap2File(char* buffer, CImageResource* picture, unsigned long foreColor,
                                                    unsigned long backColor, unsigned short foreFlag,
                                                    unsigned short backFlag, int paddingBits, int paletteSize,
                                                    int bitsPerPixel, CPanelPageConversion* page, int transparency,
                                                    unsigned long transparentColor, int width, int height) {
  // Writes the palette first and the rows after it, and returns the total length or -1. The
  // caller's buffer must therefore hold both.
  if (!buffer || !picture || !page || !page->GetProject()) return -1;
  auto* project = dynamic_cast<CPanelProjectConversion*>(page->GetProject());
  const bool coldFire = project && project->IsColdfirePanel();
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  auto be16 = [&](unsigned long v) { qv::PutBE(out, static_cast<std::uint16_t>(v)); };
  auto be32 = [&](unsigned long v) { qv::PutBE(out, static_cast<std::uint32_t>(v)); };
  // A two-colour palette comes from the arguments and not from the picture, foreground first, and
  // is written high byte first on all panels. Larger palettes are read from the picture, and off
  // ColdFire their words go low byte first.
  if (paletteSize == 2) {
    if (coldFire) {
      be32(PaletteLong(foreColor, foreFlag));
      be32(PaletteLong(backColor, backFlag));
    } else {
      be16(PaletteWord(foreColor, foreFlag));
      be16(PaletteWord(backColor, backFlag));
    }
  } else {
    std::vector<COLORREF> colours(static_cast<size_t>(std::max(paletteSize, 0)));
    picture->GetImageColors(0, paletteSize, colours.data());
    for (COLORREF c : colours) {
      const unsigned red = GetRValue(c), green = GetGValue(c), blue = GetBValue(c);
      if (coldFire) {
        *out++ = static_cast<unsigned char>(blue);
        *out++ = static_cast<unsigned char>(green);
        *out++ = static_cast<unsigned char>(red);
        *out++ = transparency && c == (transparentColor & 0xFFFFFF) ? 0 : 0xFF;
      } else {
        // Green again sits at bit 6, so white packs to 0xFFDF and is raised to 0xFFFF, without the
        // PNG exception PrintBitmap2File makes.
        unsigned v = ((red >> 3) << 11) | ((green >> 3) << 6) | (blue >> 3);
        if (v == 0xFFDF) v = 0xFFFF;
        qv::PutLE(out, static_cast<std::uint16_t>(v));
      }
    }
  }
  // When the background of a transparent two-colour picture is itself the transparent colour,
  // ColdFire panels get the pixel bits flipped. The palette above is written in the same order
  // either way.
  const bool invert = coldFire && paletteSize == 2 && transparency && backColor == transparentColor;
  const long rowBits = static_cast<long>(width) * bitsPerPixel;
  const long rowBytes = (rowBits + 7) / 8;
  // The bits that fill up the last pixel byte are already part of rowBytes, so they come off the
  // padding. A one-bit row of 50 pixels with 14 padding bits takes 7 bytes; 6 of the 14 bits lie
  // in the last one, leaving (14 - 6) / 8 = 1 byte, 8 in all.
  const long padBytes = rowBits % 8 ? (paddingBits - (8 - rowBits % 8)) / 8 : paddingBits / 8;
  std::vector<unsigned char> row(static_cast<size_t>(std::max(width, page->GetPageWidth())) * 4 + 1);
  for (int r = height - 1; r >= 0; --r) {
    if (picture->GetImageRow(row.data(), r, static_cast<long>(row.size()), 0) < 1) return -1;
    for (long k = 0; k < rowBytes; ++k) *out++ = invert ? static_cast<unsigned char>(~row[k]) : row[k];
    for (long k = 0; k < padBytes; ++k) *out++ = 0;
  }
  return static_cast<long>(out - reinterpret_cast<unsigned char*>(buffer));
}

// ---------------------------------------------------------------------------
// PrepareBitmap

int CPanelImageConversion::PrepareBitmap(
    RECT rect, int compress, int dither, unsigned long ditherMode, unsigned long backColor, unsigned short backFlag,
    unsigned long foreColor, unsigned short foreFlag, CImageResource* image, const char* resName,
    unsigned short bitsPerPixel, CPanelPageConversion* page, CPanelProjectConversion* project, const char* pageName,
    const char* controlType, void* hwnd, int addToPage, unsigned long transparentColor, int transparency,
    int pageBackground, int translucent, int option16Bits, int graphicSerialJoin, int graphicAnalogJoin,
    int refreshRate, const char* dynamicPath, int aspectJoin, int maintainRatio) {
  // Returns the name's index in the page's string pool, -1 on failure, or 0 when the rectangle is
  // larger than the page, in which case nothing is added or written.
  if (!page || !project) return -1;
  if (!IsValidImage(project, image, pageName, controlType, hwnd)) return -1;
  if (rect.right - rect.left > page->GetPageWidth() || rect.bottom - rect.top > page->GetPageHeight()) return 0;

  // Depth.
  int depth = bitsPerPixel ? bitsPerPixel : image->GetBitsPerPixel(0);
  const bool coldFire = project->IsColdfirePanel() != 0;
  const bool pngSupported = pnlIsSupportPNGFormat() != 0;
  const char* pictureName = image->GetName();
  const bool pngSource = pictureName && IsGraphicPNG(pictureName);
  const char* target = project->GetTarget();
  // Full-colour models (the device database's "fullcolourmodel").
  const bool zrv = target && *target && pnlIsFullColourModel(target);
  // ColdFire panels write full colour unless the object asks for 16 bits.
  const bool fullColourColdFire = coldFire && !option16Bits;
  int packed = 1;
  if (zrv || fullColourColdFire) {
    // Pictures of 24 bits and more go to 32 when they have a name and are not PNG, or when they
    // are PNG for a ColdFire panel that does not support that format.
    if (depth >= 24 && ((pictureName && !pngSource) || (coldFire && !pngSupported && pngSource))) depth = 32;
    packed = 0;
  } else {
    // Elsewhere 16 bits is the ceiling, so a 24-bit picture is written with 16 while an 8-bit one
    // stays as it is.
    depth = std::min(depth, 16);
  }
  // These steps depend on the depth chosen above. An 8-bit picture in full colour loses both
  // dithering and compression, while one raised to 32 bits keeps compression. A 16-bit picture is
  // marked as packed again, which keeps the step below from widening it.
  if (coldFire) {
    if (!option16Bits) dither = 0;
    if (depth < 32) compress = 0;
    if (depth == 16) packed = 1;
  }
  // ColdFire pixels of full colour are written four bytes each.
  if (coldFire && !packed && depth >= 16) depth = 32;
  // With dithering off the style is dropped, so a leftover setting cannot produce a different name
  // for the same output.
  const unsigned long mode = dither ? ditherMode : 0;
  // The transparent colour is replaced by the nearest one in the picture, and that colour goes
  // into the name, the file list and the header.
  const COLORREF closest = image->GetClosestColor(static_cast<COLORREF>(transparentColor));
  const unsigned short transparentWord = transparency ? LongColor2LeadToolsWord(static_cast<long>(closest)) : 0;
  const int dynamic = IsDynamicGraphic(dynamicPath, graphicSerialJoin);

  // Name, string pool and page record.
  char* name =
      GenerateBitmapName(resName, rect.right - rect.left, rect.bottom - rect.top, depth, transparency, transparentWord,
                         LongColor2Word(static_cast<long>(backColor)), LongColor2Word(static_cast<long>(foreColor)),
                         dither, static_cast<int>(mode), pageBackground, project, pageName, dynamic);
  if (!name) return -1;
  // From here on the name is freed on every return path.
  const std::unique_ptr<char[]> nameOwner(name);
  const auto nameLength = static_cast<DWORD>(std::strlen(name));
  // The name and the page record are added before the file list is consulted. A page that reuses
  // an already compiled picture still needs its own record, while the file is written just once.
  const int index =
      AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(name), nameLength, 1, 1, nullptr);
  if (addToPage) {
    if (dynamic)
      Add2DynamicData(rect, page, index, translucent, graphicSerialJoin, graphicAnalogJoin, refreshRate, dynamicPath,
                      aspectJoin, maintainRatio);
    else
      Add2PageData(rect, page, index, translucent);
  }
  // 1 means the list already holds this picture with matching attributes, so the work ends here. 0
  // leads to a new entry at the end, and any other value to a rewritten file whose existing entry
  // is updated.
  const int listed = project->IsFileAlreadyInFileList(name, 1, compress, transparency, transparentWord);
  if (listed == 1) return index;
  long oneTimeSize = 0;
  project->CopyOneTimeImage(name, &oneTimeSize);

  // The working copy.
  std::unique_ptr<CImageResource> copy(GetImageClass(resName));
  // The steps below dither, tile, resize and convert in place, so they work on a copy and leave
  // the object's own picture as it was.
  if (!image->CreateImageResCopy(copy.get(), pageBackground == 0 || pnlGetBitsPerPixel("") == 18 ? 5 : 1)) return -1;
  const bool pngOutput = pictureName && pngSource && pngSupported;
  if (pngOutput) project->SetPGN(1);
  // Only the last extension counts, and it must begin with ".jpg" in any case. A name ending in
  // ".jpeg" does not match and is written as pixels.
  const char* dot = resName ? std::strrchr(resName, '.') : nullptr;
  const bool jpegOutput = dot && qv::StartsWithNoCase(dot, ".jpg") && pngSupported;
  bool dithered = false;
  if (dither && (!coldFire || option16Bits)) {
    copy->ResDitherBitmap16bit(mode, 1, 0);
    // Dithering can change the depth, so it is read again. The dithered flag later holds back the
    // final colour conversion, which would otherwise redo the pixels.
    depth = pngOutput ? copy->GetDitherBPP() : copy->GetBitsPerPixel(0);
    dithered = true;
  }
  int paletteSize = depth <= 8 ? 1 << depth : 0;
  int w = copy->GetWidth(0), h = copy->GetHeight(0);
  if (w == 0 || h == 0) return -1;
  const int tw = std::abs(static_cast<int>(rect.right - rect.left));
  const int th = std::abs(static_cast<int>(rect.bottom - rect.top));
  // Taken before the two-colour and 18-bit steps, because the resize below treats a picture that
  // began with one bit differently.
  const int sourceDepth = copy->GetBitsPerPixel(0);
  if (copy->GetViewPerspective(0) != 2) copy->ChangeImageView(2);
  // A one-bit picture takes on the object's foreground and background colours here.
  if (copy->GetBitsPerPixel(0) == 1)
    copy->ResTwoColor(static_cast<COLORREF>(foreColor), static_cast<COLORREF>(backColor), nullptr, 1);

  bool dithered18 = false;
  if (pnlGetBitsPerPixel("") == 18 && !pngSource && !option16Bits) {
    copy->SetTransparency(transparency);
    copy->SetTransparencyColor(static_cast<COLORREF>(transparentColor));
    // Tiling needs both width and height to differ from the page. A 64 by 64 picture on a 640 by
    // 480 page is tiled, a 640 by 100 one is not.
    const bool tile = pageBackground == 1 && tw != w && th != h;
    if (tile) copy->BuildImageTiled(tw, th, 1, 0, 0);
    dithered18 = copy->ResDitherBitmap18bit(0, pageBackground != 0, 1, -1, 0) == 1;
    // After tiling, work goes on with a fresh copy, and the dimensions are read again so that the
    // resize test below sees the tiled size.
    if (tile) {
      std::unique_ptr<CImageResource> second(GetImageClass(resName));
      if (!copy->CreateImageResCopy(second.get(), 1)) return -1;
      copy = std::move(second);
      w = copy->GetWidth(0);
      h = copy->GetHeight(0);
    }
  }
  if (w != rect.right - rect.left || h != rect.bottom - rect.top) {
    // Undithered pictures are converted before scaling, except that a one-bit source is left as it
    // is unless the output is PNG.
    if (!dither && !dithered18) {
      int ok = 1;
      if (pngOutput)
        ok = copy->ConvertColorPixel(32, 4, nullptr, 0);
      else if (sourceDepth != 1)
        ok = copy->ConvertColorPixel(fullColourColdFire ? depth : 32, 0, nullptr, 0);
      if (ok != 1) return -1;  // "ColorResBitmap Error 1."
    }
    if (!copy->ReSizeImage(tw, th, 0)) return -1;
    w = tw;
    h = th;
  }
  if (depth >= 24 && copy->ConvertColorPixel(fullColourColdFire ? depth : 24, pngOutput ? 4 : 0, nullptr, 0) != 1)
    return -1;  // "ColorResBitmap Error 1."
  // The rows come out of the picture in the output's colour order
  // (GetImageRow), so the picture's own order asks for no conversion.
  if ((copy->GetBitsPerPixel(0) != depth || pageBackground == 1) && !dithered && !dithered18) {
    // Also reached by a page background that already has the right depth. Depths below 16 pass a
    // different conversion option from the deeper ones.
    if (copy->ConvertColorPixel(depth, depth < 16 ? 2 : pngOutput ? 4 : 0, nullptr, 0) != 1)
      return -1;  // "ColorResBitmap Error 2."
  }
  paletteSize = depth <= 8 ? 1 << depth : 0;

  // Payload.
  int encoding = 1;
  std::vector<unsigned char> payload;
  long rawLength = 0;
  DWORD pixelBytes = 0;
  DWORD unpackedLength = 0;
  if (pngOutput || jpegOutput) {
    // The encoding is 1 for raw pixels, 2 for packed ones, 3 for JPEG and 4 for PNG. PNG wins when
    // both output flags are set.
    encoding = pngOutput ? 4 : 3;
    if (!copy->SaveImageToMemory(pngOutput ? kImageFormatPng : kImageFormatJpeg, pngOutput ? 2 : 16, 0, payload))
      return -1;
    rawLength = static_cast<long>(payload.size());
    // The picture formats bring their own compression, so the file list must not show this entry
    // as packed.
    compress = 0;
  } else {
    const int align = RowAlignment(depth);
    // The outer remainder turns a full unit of padding into none. At 8 bits and width 50 a row has
    // 400 bits, 16 over a multiple of 32, so 16 bits are added and rowPixels is 52; at width 64
    // nothing is added.
    const int paddingBits = (align - (w * depth) % align) % align;
    const long rowPixels = w + paddingBits / depth;
    pixelBytes = static_cast<DWORD>(rowPixels * h * depth / 8);
    // pixelBytes covers the pixels alone. The extra 1024 bytes are for the palette, whose largest
    // form is 256 entries of four bytes on ColdFire.
    std::vector<char> raw(pixelBytes + 1024);
    rawLength = depth < 16 ? PrintPaletteBitmap2File(raw.data(), copy.get(), foreColor, backColor, foreFlag, backFlag,
                                                     paddingBits, paletteSize, depth, page, transparency,
                                                     transparentColor, w, h)
                           : PrintBitmap2File(raw.data(), copy.get(), paddingBits, page, depth, transparency, packed,
                                              transparentColor, w, h);
    if (rawLength < 0) return -1;  // "PrintBitmap2File() or PrintPaletteBitmap2File() Error."
    payload.assign(raw.begin(), raw.begin() + rawLength);
    if (compress) {
      // The whole raw payload (palette and pixels) is packed.
      const auto capacity = static_cast<long>(static_cast<double>(rawLength) * 1.2);
      std::vector<BYTE> packedBytes(static_cast<size_t>(std::max(capacity, 1L)), 0);
      // The limit is one byte below the capacity, and the max calls keep the buffer from being
      // empty and the limit from going negative.
      const int n = CompressLzss(reinterpret_cast<const BYTE*>(payload.data()), packedBytes.data(), rawLength,
                                 std::max(capacity - 1, 0L));
      // The packed form is kept only when it is not longer than the raw one. Otherwise the raw
      // payload stays, and both the local flag and the listed state are set back to uncompressed.
      if (n != 0 && n <= rawLength) {
        encoding = 2;
        const DWORD paletteBytes = static_cast<DWORD>(rawLength) - pixelBytes;
        // Only the pixel part is rounded up to four bytes, then the palette is added. 15 pixel
        // bytes without a palette give 16; 520 with a 512-byte palette give 1032.
        unpackedLength = ((pixelBytes + 3) & ~DWORD{3}) + paletteBytes;
        payload.assign(packedBytes.begin(), packedBytes.begin() + n);
      } else {
        compress = 0;
        project->ChangeCompressedState(name, 0);
      }
    }
  }
  if (payload.empty()) return -1;

  // The file.
  const DWORD headerLength = coldFire ? 20 : 16;
  const auto written = static_cast<DWORD>(payload.size());
  // Brings the file to a multiple of four: 1034 bytes get 2 more, 1032 get none.
  const DWORD pad = (4 - written % 4) % 4;
  // For raw and packed pixels this field leaves out the palette; for PNG and JPEG it is the length
  // of the stored data.
  DWORD payloadField = encoding == 1 ? pixelBytes : encoding == 2 ? ((pixelBytes + 3) & ~DWORD{3}) : written;
  if (coldFire) payloadField += 4;
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(5, name);
  writer.payloadLength = payloadField;
  // Both lengths are set before WriteRecordHeader runs, so they have to be final by now.
  writer.totalLength = headerLength + (encoding == 2 ? 4 : 0) + written + pad;
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    const std::string line = std::string("[") + (pageName ? pageName : "") + "]:[" + (controlType ? controlType : "") +
                             "]:Could not create the file \"" + name + "\".";
    project->ReportCompileError(line.c_str());
    return -1;
  }
  writer.WriteRecordHeader();
  // Four spare bytes leave room for the unpacked length, which only encoding 2 writes out.
  std::vector<BYTE> head(headerLength + 4, 0);
  qv::ByteWriter h16 = RecordBytes(project, head.data(), head.size());
  h16.U16(static_cast<unsigned long>(encoding));
  h16.U16(static_cast<unsigned long>(depth));
  // PNG output ignores the object's transparency flag and asks the picture itself, while a dynamic
  // graphic is marked in every case.
  const bool transparentParts = (transparency && !pngOutput) || dynamic || (pngOutput && copy->IsPNGTranslucent());
  h16.U16(transparentParts ? 0x8000 : 0);
  if (coldFire)
    h16.U32(transparency ? AddAlphaValue2Color(static_cast<long>(closest), 0xFF) : 0);
  else
    h16.U16(transparentWord);
  h16.U32(static_cast<unsigned long>(w));
  h16.U32(static_cast<unsigned long>(h));
  if (coldFire) h16.U16(0);
  if (encoding == 2) h16.U32(unpackedLength);
  writer.Write(head.data(), headerLength + (encoding == 2 ? 4 : 0));
  writer.Write(payload.data(), written);
  const BYTE zeros[4] = {0, 0, 0, 0};
  writer.Write(zeros, pad);
  const DWORD crc = writer.Close(1);
  // Checked after Close, so that a failure while closing counts too. The file is discarded and
  // nothing is entered in the list.
  if (writer.HasFailed()) {
    writer.Discard();
    const std::string line = std::string("[") + (pageName ? pageName : "") + "]:[" + (controlType ? controlType : "") +
                             "]:Could not write the file \"" + name + "\".";
    project->ReportCompileError(line.c_str());
    return -1;
  }
  // Uses the length before packing, so for encoding 2 the listed size differs from the bytes
  // written.
  const DWORD size = static_cast<DWORD>(rawLength) + pad + headerLength + writer.HeaderLength();
  if (listed == 0) {
    project->AddToFileList(name, 1, compress, transparency, transparentWord, crc, project->GetTime32(), size, 0);
  } else if (CFileEntry* entry = ListedFile(project, name)) {
    // The file was written again: its listing follows what it now holds.
    entry->compressed = compress;
    entry->checksum = crc;
    entry->payloadSize = size;
  }
  project->CopyImageFile2OneTimeImage(name);
  return index;
}

// ---------------------------------------------------------------------------
// The page's background picture

int CPanelPageConversion::PrepareBackgroundImage() {
  // The picture is compiled for the whole page area. The depth is passed as 0, which makes
  // PrepareBitmap take the picture's own. Image type 2 is passed as no page background, which also
  // rules out tiling.
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 0;
  const int errors = project->GetErrorCount();
  const int index = CPanelImageConversion::PrepareBitmap(
      RECT{0, 0, GetPageWidth(), GetPageHeight()}, IsCompress(), IsDither(), GetDitherStyle(), 0, 0, 0xFFFFFFFFul, 0,
      GetImageRes(), GetImageFileName(), 0, this, project, GetName(), "Image", project->GetHwnd(), 1, 0, 0,
      GetImageType() != 2 ? 1 : 0, 0, Is16BitsGraphic(), GetGraphicSerialJoin(), GetGraphicAnalogJoin(),
      GetRefreshRate(), GetDynamicGraphicPath(), 0, 0);
  // It counts as a failure only when the index is negative and the error count changed during the
  // call. A page without a picture yields -1 with at most a warning message.
  return index < 0 && project->GetErrorCount() != errors ? 0 : 1;
}
