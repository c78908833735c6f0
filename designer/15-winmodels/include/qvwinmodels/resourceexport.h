// "Export Resource" without its window: where and in which format one
// picture or one sound of the project is written, and whether the written
// file is opened afterwards.
#pragma once

#include <array>
#include <functional>

#include "qvcore/cstring.h"

class CImageResource;
class CResourceItem;
class CSoundObj;

namespace qv::windows {

class CResourceExportModel {
 public:
  // The format box's rows, in order, and each row's extension.
  static const std::array<const char*, 6>& FormatRows();
  static const std::array<const char*, 6>& FormatExtensions();
  // The file dialog's filter of Browse.
  static constexpr const char* kBrowseFilter =
      "Bitmap Files (*.bmp)|*.BMP|PCX Files (*.pcx)|*.PCX|DIB Files (*.dib)|*.DIB|JPEG Files (*.jpg)|*.JPG|"
      "PNG Files (*.png)|*.PNG|GIF Files (*.gif)|*.GIF|All Graphic Files (*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif)|"
      "*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF||";
  static constexpr int kMaxPathLength = 256;

  // The row of a picture's format id: 1 PCX, 2 GIF, 10, 11 and 21 to 24
  // JPEG, 75 PNG, 84 DIB, anything else BMP.
  static int FormatIndexOfImage(int imageFormat);
  // The proposal for a picture of the project: its folder and the file
  // name with the format's extension.
  void ProposeFor(const CString& projectPath, const CString& fileName, int imageFormat);

  // The format box chose a row: the path's extension becomes the row's
  // (appended when it has none).
  void ChangeFormat(int row);
  // Browse chose a file; with a selected row (-1 none) that row's
  // extension replaces the path's.
  void TakeBrowsedPath(const CString& path, int selectedRow);

  CString exportPath;
  CString folder;  // the proposal's folder
  int formatIndex = 0;
  bool openAfterExport = false;
};

// Writes the picture's image in the row's format; FALSE (with the reason)
// when it cannot.
BOOL ExportImageFile(const CImageResource& image, const CString& path, int formatIndex, CString* error);

class CSoundExportModel {
 public:
  // A sound of a Flash-page project is an MP3 file.
  explicit CSoundExportModel(bool mp3File = false) : mp3(mp3File) {}
  // The only row of the format box.
  CString GetFormatRow() const { return mp3 ? "MP3 Sound File" : "Windows Sound (WAV)"; }
  CString GetBrowseFilter() const { return mp3 ? "Sound Files (*.mp3)|*.mp3||" : "Sound Files (*.wav)|*.wav||"; }
  CString GetDefaultExtension() const { return mp3 ? "MP3" : "WAV"; }
  // The proposal for a sound of the project: its folder and the sound's
  // name.
  void ProposeFor(const CString& projectPath, const CString& soundName);
  // Browse chose a file: taken as it is.
  void TakeBrowsedPath(const CString& path) { exportPath = path; }

  CString exportPath;
  bool mp3 = false;
  bool openAfterExport = false;
};

}  // namespace qv::windows
