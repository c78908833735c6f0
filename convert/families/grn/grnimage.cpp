// The GRN image records: every picture of a page becomes one image record
// of the project's data list, written once per generated name.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvconvert/grn.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvcore/nocase.h"

namespace {

// Turns a picture into one record of the project's data list and hands back the file index by
// which pages and controls refer to it. The binary exports all end in
// CGRNImageConversion::WriteImageData, which settles the index, places the picture if asked,
// prepares the pixels on a copy, encodes them and appends the block. The generated name is listed
// before the pixels are made, so a later use of the same name is placed and returns early with the
// same index. Panel type 6 takes the XML path instead, which names the picture and writes no
// record here.
int RowAlignment(int depth) {
  switch (depth) {
    case 1: return 64;
    case 2: return 8;
    case 4: return 16;
    case 8: return 32;
    case 16: return 64;
    case 24:
    case 32: return 1;
    default: return 0;
  }
}

}  // namespace

// Gives the bits needed to fill a row up to its unit. A row of 10 pixels at 8 bits has 80 bits, 80
// % 32 is 16, so 16 bits are added. The outer remainder turns a full unit into 0 when the row
// already fits, as with 8 pixels. A depth without a unit gives -1, which the caller has to test
// before using the result.
int CGRNImageConversion::RowPaddingBits(int width, int bitsPerPixel) {
  const int unit = RowAlignment(bitsPerPixel);
  if (unit == 0) return -1;
  return (unit - (width * bitsPerPixel) % unit) % unit;
}

int CGRNImageConversion::WriteImageData(RECT rect, int compressed, int dither, unsigned long ditherStyle,
                                        unsigned long backColor, unsigned long foreColor, CImageResource* image,
                                        const char* name, CGRNPageConversion* page, const char* pageName,
                                        int placeOnPage, unsigned long transparentColor, int transparentFlag,
                                        int backgroundMode, int translucent, int graphicSerialJoin,
                                        int graphicAnalogJoin, int refreshRate, const char* dynamicPath, int aspectJoin,
                                        int keepAspectRatio, int builtInFileIndex) {
  if (!image || !page || !page->GetGrnProject()) return -1;
  CGRNProjectConversion* project = page->GetGrnProject();
  // Does nothing when placeOnPage is 0: the button, legend and animation states pass 0 because
  // they write an item of their own with the returned index.
  auto place = [&](int index, bool dynamic) {
    if (!placeOnPage) return;
    if (dynamic)
      CPanelImageConversion::Add2DynamicData(rect, page, index, translucent, graphicSerialJoin, graphicAnalogJoin,
                                             refreshRate, dynamicPath, aspectJoin, keepAspectRatio);
    else
      CPanelImageConversion::Add2PageData(rect, page, index, translucent);
  };
  // Pictures the panel has built in are referred to by their number.
  const int maxBuiltIn = pnlGetBuitInImagesMaxID("");
  // A project that is itself the built-in one skips this, since it has to write its pictures. For
  // others a known number is enough and no record is made: number 3 with an offset of 100 gives
  // index 102.
  if (!project->IsBuiltInProject()) {
    const int number = project->GetBuildInImageID(name);
    if (maxBuiltIn != 0 && number > 0) {
      const int index = number + project->GetFileIndexOffset() - 1;
      place(index, false);
      return index;
    }
  }
  std::unique_ptr<CImageResource> copy(GetImageClass(name));
  // The dithering, recolouring, resizing and colour conversion below all change the picture, so
  // they work on a copy and leave the caller's image as it was.
  if (!copy || !image->CreateImageResCopy(copy.get(), backgroundMode ? 1 : 5)) return -1;
  int depth = copy->GetBitsPerPixel(0);
  const int panelDepth = pnlGetBitsPerPixel("");
  if (panelDepth > 0 && depth > panelDepth) depth = panelDepth;
  const bool pngSupported = pnlIsSupportPNGFormat("") != 0;
  const COLORREF closest = image->GetClosestColor(static_cast<COLORREF>(transparentColor));
  const unsigned short transparentWord =
      transparentFlag ? CPanelControlConversion::LongColor2LeadToolsWord(static_cast<long>(closest)) : 0;
  const bool dynamic = CPanelControlConversion::IsDynamicGraphic(dynamicPath, graphicSerialJoin) != 0;

  int fileIndex = 0;
  bool known = false;
  if (project->IsBuiltInProject()) {
    fileIndex = builtInFileIndex;
  } else {
    // The name is built from the size, depth, colours, dither settings, background mode and page
    // name, so uses that differ in one of these can get records of their own. A new input that
    // changes the pixels belongs here too, or two different pictures would share one record.
    char* generated = CPanelImageConversion::GenerateBitmapName(
        name, std::abs(static_cast<int>(rect.right - rect.left)), std::abs(static_cast<int>(rect.bottom - rect.top)),
        depth, transparentFlag, transparentWord, CPanelControlConversion::LongColor2Word(static_cast<long>(backColor)),
        CPanelControlConversion::LongColor2Word(static_cast<long>(foreColor)), dither,
        dither ? static_cast<int>(ditherStyle) : 0, backgroundMode, project, pageName, dynamic ? 1 : 0);
    const int listed = project->IsFileNameInFileList(generated);
    known = listed >= 0;
    // File indices count the font files first: position 4 in the list with 2 font files gives
    // index 6. The generated name is freed only after both list calls have used it.
    fileIndex = (known ? listed : project->AddFileName2FileList(generated)) + project->GetTotalFontsFile();
    CProjectConversion::FreeString(generated);
  }
  // Kept before the offset is added. In a built-in project index 3 with an offset of 100 is
  // placed, written in the header and returned as 103, while the block's wordA stays 3.
  const int recordIndex = fileIndex;
  if (project->IsBuiltInProject()) fileIndex += project->GetFileIndexOffset();
  // Must come before the return for a known name, or the second use of a picture would have an
  // index but no place on its page.
  place(fileIndex, dynamic);
  if (known) return fileIndex;
  // Compares sizes, not positions, so a rectangle that only reaches over the page's edge goes on.
  if (rect.right - rect.left > page->GetPageWidth() || rect.bottom - rect.top > page->GetPageHeight()) return 0;

  const bool pngSource = IsGraphicPNG(copy->GetName() ? copy->GetName() : name) != 0;
  const bool png = pngSource && pngSupported;
  if (png) project->SetPGN(1);
  const char* dot = name ? std::strrchr(name, '.') : nullptr;
  // The test looks at the text from the last dot, so ".JPG" matches and ".jpeg" does not; the
  // latter is written as a bitmap. A JPEG is kept as such only on panels that support PNG.
  const bool jpeg = !png && dot && qv::StartsWithNoCase(dot, ".jpg") && pngSupported;
  // Dithering can change the depth of a PNG just below, but the two-colour step has to go by the
  // depth from before it.
  const int firstDepth = depth;
  if (dither) {
    copy->ResDitherBitmap16bit(ditherStyle, 1, 0);
    if (png) depth = copy->GetDitherBPP();
  }
  const int w0 = copy->GetWidth(0), h0 = copy->GetHeight(0);
  if (w0 == 0 || h0 == 0) return -1;
  const int width = std::abs(static_cast<int>(rect.right - rect.left));
  const int height = std::abs(static_cast<int>(rect.bottom - rect.top));
  if (width == 0 || height == 0) return -1;
  if (copy->GetViewPerspective(0) != 2) copy->ChangeImageView(2);
  if (firstDepth == 1)
    copy->ResTwoColor(static_cast<COLORREF>(foreColor), static_cast<COLORREF>(backColor), nullptr, 1);
  if (w0 != width || h0 != height) {
    if (!copy->ReSizeImage(width, height, 0)) return -1;
  }
  if (!dither && (backgroundMode == 1 || copy->GetOrder(0) == 1)) {
    const int flags = depth < 16 ? 2 : (png ? 4 : 0);
    if (copy->ConvertColorPixel(depth, flags, nullptr, 0) != 1) return -1;  // "ColorResBitmap Error 2."
  }
  const int paletteSize = depth < 16 ? (1 << depth) : 0;

  int format = 1;
  std::vector<BYTE> data;
  if (png || jpeg) {
    format = png ? 4 : 3;
    std::vector<std::uint8_t> file;
    if (!copy->SaveImageToMemory(png ? kImageFormatPng : kImageFormatJpeg, png ? 2 : 16, 0, file) || file.empty())
      return -1;
    data.assign(file.begin(), file.end());
  } else {
    const int padding = RowPaddingBits(width, depth);
    if (padding < 0) return -1;
    // The padding is turned back into pixels for the estimate: 10 pixels at 8 bits with 16 padding
    // bits count as 12, and 4 such rows take 48 bytes.
    const size_t pixels = static_cast<size_t>((static_cast<long>(width) + padding / depth) * height * depth / 8);
    std::vector<char> raw(pixels + 1024 + 16, 0);
    const long n = depth < 16 ? CPanelImageConversion::PrintPaletteBitmap2File(
                                    raw.data(), copy.get(), foreColor, backColor, 0, 0, padding, paletteSize, depth,
                                    page, transparentFlag, closest, width, height)
                              : CPanelImageConversion::PrintBitmap2File(raw.data(), copy.get(), padding, page, depth,
                                                                        transparentFlag, 1, closest, width, height);
    if (n <= 0) return -1;
    data.assign(raw.begin(), raw.begin() + n);
  }
  // The transparent colour marks the record only for formats other than PNG; a PNG counts as
  // transparent by its own translucency. A dynamic graphic is marked in both cases.
  bool transparency = (transparentFlag && !png) || dynamic;
  if (png && copy->IsPNGTranslucent()) transparency = true;

  // Holds the 20 header bytes, 16 bytes of fields and the data, plus 4 zero bytes that cover the
  // rounding. With 5 data bytes the body is 21, padded to 24, and the record ends at 44 bytes.
  std::vector<BYTE> record(20 + 16 + data.size() + 4, 0);
  BYTE* at = record.data();
  const int body = static_cast<int>(16 + data.size());
  const int padded = (body + 3) & ~3;
  CGRNProjectConversion::WriteFileHeader2Buffer(project, padded, 5, fileIndex, 0, at);
  project->WriteShort(static_cast<short>(format), at);
  project->WriteShort(static_cast<short>(depth), at);
  project->WriteShort(static_cast<short>(transparency ? 0x8000 : 0), at);
  project->WriteShort(static_cast<short>(transparentWord), at);
  project->WriteDWord(static_cast<unsigned long>(width), at);
  project->WriteDWord(static_cast<unsigned long>(height), at);
  std::memcpy(at, data.data(), data.size());
  size_t length = 20 + static_cast<size_t>(padded);
  record.resize(length);

  const bool compress = compressed || pnlIsPropSupport(pnl::kPropCompressedImages, 0, 1, "") == 2;
  if (compress) {
    // Only the body is packed. The header stays readable and is written anew below with the packed
    // size and the compression flag.
    const long source = static_cast<long>(length - 20);
    const long capacity = static_cast<long>(1.2 * static_cast<double>(length));
    std::vector<BYTE> packed(static_cast<size_t>(std::max(capacity, 1L)) + 4, 0);
    const int n = CompressLzss(record.data() + 20, packed.data(), source, std::max(capacity - 1, 0L));
    // When packing gives nothing, the plain record built above is still complete and is the one
    // stored.
    if (n > 0) {
      const int rounded = (n + 3) & ~3;
      std::vector<BYTE> out(20 + static_cast<size_t>(rounded), 0);
      BYTE* h = out.data();
      CGRNProjectConversion::WriteFileHeader2Buffer(project, rounded, 5, fileIndex, 1, h);
      // Overwrites the header field at byte 8 with the length before packing, its 20 header bytes
      // included. It has to run while length still holds the old value, before the update two
      // lines further on.
      project->WriteLong2Buffer(static_cast<long>(length), out.data() + 8);
      std::memcpy(h, packed.data(), static_cast<size_t>(n));
      record.swap(out);
      length = record.size();
    }
  }
  CDataBlock* block = CDataBlock::CopyOf(record.data(), length);
  block->wordA = static_cast<DWORD>(recordIndex);
  block->wordB = 0xFFFFFFFFu;
  block->AppendTo(&project->GetDataList());
  return fileIndex;
}

int CGRNImageConversion::Convert() {
  SetControlType(GetControlType());
  CProjectConversion* project = GetPage() ? GetPage()->GetProject() : nullptr;
  if (project && project->GetPanelType() == 6) return ExportXML();
  return Export();
}

int CGRNImageConversion::Export() {
  auto* page = dynamic_cast<CGRNPageConversion*>(GetPage());
  CPanelImageState* s = GetState(0);
  if (!page || !s) return 1;
  // Asks for the placement on the page, which the state writers do not. The returned index is not
  // used, and Export answers 1 whether or not a record was added.
  WriteImageData(GetPosition(), s->IsImageCompressed(), s->IsDither(), s->GetDitherStyle(), s->GetColorBackground(),
                 s->GetColorForeground(), s->GetImageRes(), s->GetResName(), page, page->GetName(), 1,
                 s->GetTransparentColor(), s->IsTransparentColorFlag(), 0, s->GetTranslucent(),
                 s->GetGraphicSerialJoin(), s->GetGraphicAnalogJoin(), s->GetRefreshRate(), s->GetDynamicGraphicPath(),
                 s->GetAspectJoin(), s->IsMaintainRatio(), 0);
  return 1;
}

int CGRNImageConversion::ExportXML() {
  auto* page = dynamic_cast<CGRNPageConversion*>(GetPage());
  CPanelImageState* s = GetState(0);
  if (!page || !s || !s->GetImageRes() || !s->GetResName()) return 1;
  page->WriteBeginObject(GetObjectName(), GetClassID(), GetControlType(), nullptr, 0);
  page->WriteObjectPosition(GetPosition());
  page->WriteString("<InactiveState>\n");
  // An animation list takes precedence over the single picture. If the project gives no name for
  // the list, the state element is still opened and closed, only without a graphic.
  if (CVerticalScrollingChildItemAoList* list = s->GetAoList()) {
    if (const char* listName = page->GetGrnProject()->AddAoList(list, 0))
      page->WriteGraphic(listName, nullptr, s->GetAOListAnalogJoin(), 1);
  } else {
    page->WriteGraphic(s->GetResName(), nullptr, 0, 0);
  }
  page->WriteString("</InactiveState>\n");
  page->WriteEndObject(GetObjectName(), GetControlType());
  return 1;
}

// The generic writers' pictures (gauges and sliders) on a GRN page.
int CGRNProjectConversion::WriteImageData(RECT rect, int compressed, int dither, unsigned long ditherStyle,
                                          unsigned long backColor, CImageResource* image, const char* name,
                                          CPanelPageConversion* page, const char* pageName,
                                          unsigned long transparentColor, int transparentFlag) {
  // A page of another family becomes null here, and the call below then returns -1 at its first
  // check. These pictures are not placed on the page, have no joins and use 0 as the foreground
  // colour.
  auto* grnPage = dynamic_cast<CGRNPageConversion*>(page);
  return CGRNImageConversion::WriteImageData(rect, compressed, dither, ditherStyle, backColor, 0, image, name, grnPage,
                                             pageName, 0, transparentColor, transparentFlag, 0, 0, 0, 0, 0, nullptr, 0,
                                             0, 0);
}
