/*
 * Works out where a picture or sound of a project is exported to, and writes the picture's file in
 * one of six formats. One number, the format's row, ties the parts together: it picks the text in
 * FormatRows, the extension in FormatExtensions and the encoder in ExportImageFile, so the three
 * must keep one order. The model proposes a path first, ChangeFormat and TakeBrowsedPath then keep
 * path and row in agreement, and both go on to ExportImageFile.
 */
#include "qvwinmodels/resourceexport.h"

#include <fstream>
#include <vector>

#include "qvcore/paths.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/pathname.h"

namespace qv::windows {

const std::array<const char*, 6>& CResourceExportModel::FormatRows() {
  static const std::array<const char*, 6> rows{
      "Windows Bitmap (BMP)", "Windows Device Indep Bitmap (DIB)", "Zsoft (PCX)",
      "Compressed (JPG)",     "Portable Network Graphics (PNG)",   "CompuServe Graphics Interchange (GIF)"};
  return rows;
}

const std::array<const char*, 6>& CResourceExportModel::FormatExtensions() {
  static const std::array<const char*, 6> extensions{"bmp", "dib", "pcx", "jpg", "png", "gif"};
  return extensions;
}

// Turns an image's format code into a row: code 2 gives row 5, so the proposed name ends in gif. A
// code without a case of its own falls back to row 0, bmp.
int CResourceExportModel::FormatIndexOfImage(int imageFormat) {
  switch (imageFormat) {
    case 1: return 2;
    case 2: return 5;
    case 10:
    case 11:
    case 21:
    case 22:
    case 23:
    case 24: return 3;
    case 75: return 4;
    case 84: return 1;
    default: return 0;
  }
}

namespace {

// The path with the extension: replaced, or appended when it has none.
CString PathWithExtension(const CString& path, const char* extension) {
  CPathName name(path);
  name.SetExtension(extension);
  return name.GetPath();
}

}  // namespace

// The row must be set before the path, which takes its extension from it: with code 75 the row is
// 4, and "a.bmp" is proposed as "a.png" in the project's directory.
void CResourceExportModel::ProposeFor(const CString& projectPath, const CString& fileName, int imageFormat) {
  folder = CPathName(projectPath).GetDirectory();
  formatIndex = FormatIndexOfImage(imageFormat);
  exportPath = PathWithExtension(folder + "/" + CPathName(fileName).GetFileName(),
                                 FormatExtensions()[static_cast<size_t>(formatIndex)]);
}

void CResourceExportModel::ChangeFormat(int row) {
  if (row < 0 || row >= static_cast<int>(FormatRows().size())) return;
  formatIndex = row;
  exportPath = PathWithExtension(exportPath, FormatExtensions()[static_cast<size_t>(row)]);
}

// A selectedRow outside the six rows leaves the path as browsed and keeps the former format.
void CResourceExportModel::TakeBrowsedPath(const CString& path, int selectedRow) {
  exportPath = path;
  if (selectedRow >= 0 && selectedRow < static_cast<int>(FormatRows().size())) {
    formatIndex = selectedRow;
    exportPath = PathWithExtension(exportPath, FormatExtensions()[static_cast<size_t>(selectedRow)]);
  }
}

// The picture is encoded into memory before the file is opened with trunc, so one that cannot be
// encoded leaves an existing file untouched. The reason for a failure goes to error, which may be
// null.
BOOL ExportImageFile(const CImageResource& image, const CString& path, int formatIndex, CString* error) {
  auto fail = [&](const char* reason) {
    if (error) *error = reason;
    return FALSE;
  };
  if (!image.HasImage()) return fail("the picture holds no image");
  std::vector<std::uint8_t> bytes;
  bool encoded = false;
  switch (formatIndex) {
    case 0:
    case 1: encoded = qv::image::EncodeBmp(image.GetImage(), bytes); break;
    case 3: encoded = qv::image::EncodeJpeg(image.GetImage(), 90, bytes); break;
    case 4: encoded = qv::image::EncodePng(image.GetImage(), bytes); break;
    case 2: encoded = qv::image::EncodePcx(image.GetImage(), bytes); break;
    case 5: encoded = qv::image::EncodeGif(image.GetImage(), bytes); break;
    default: return fail("the format is not one of the export's");
  }
  if (!encoded) return fail("the picture could not be encoded");
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return fail("the file cannot be written");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out.good() ? TRUE : fail("the file cannot be written");
}

void CSoundExportModel::ProposeFor(const CString& projectPath, const CString& soundName) {
  exportPath = CPathName(projectPath).GetDirectory() + "/" + CPathName(soundName).GetFileName();
}

}  // namespace qv::windows
