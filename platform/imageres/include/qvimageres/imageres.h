// Image resources of a project: the resource item that holds one image
// file, its PNG-capable form, and the pixel operations the compile asks of
// a picture.
//
// A resource names its file; its pixels are loaded from that file when
// first asked for (Load), or given directly (SetImage). Every pixel
// operation works on a working copy made with CreateImageResCopy and keeps
// its own depth (bits per pixel): 1, 2, 4 and 8 bits are palette pictures;
// 16 bits keep each channel to its top five bits; 24 and 32 bits hold whole
// channels (32 with alpha). Rows are numbered from the top (row 0) down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvimage/image.h"

// Resource type of a project image (graphics of pages and objects).
inline constexpr int kImageResourceType = 100;

// File formats of SaveImageToMemory.
inline constexpr int kImageFormatJpeg = 10;
inline constexpr int kImageFormatPng = 75;

class CImageResource : public CObject {
  DECLARE_DYNAMIC(CImageResource)
 public:
  // An empty resource: no type (0) and no file.
  CImageResource() = default;
  CImageResource(int resourceType, const CString& fileName)
      : m_resourceType(resourceType), m_fileName(fileName) {}
  ~CImageResource() override = default;

  int GetResourceType() const { return m_resourceType; }
  const CString& GetFileName() const { return m_fileName; }
  // The file name, or null when the resource names no file.
  const char* GetName() const { return m_fileName.IsEmpty() ? nullptr : m_fileName.GetString(); }

  // TRUE for the class that handles PNG files (CImageResourceX).
  virtual BOOL IsPngCapable() const { return FALSE; }

  // ---- pixels ----
  // Loads the named file once; false with the reason when it is missing or
  // cannot be decoded (and on every later call).
  bool Load(std::string* error = nullptr);
  // Takes the pixels as given (the depth is the image's own).
  void SetImage(qv::image::Image image);
  bool HasImage() const { return m_loaded; }
  const qv::image::Image& Image() const { return m_image; }

  // Fills the target with a copy of this picture; the target, or null when
  // there is none or this picture has no pixels. The mode is kept for the
  // callers and changes nothing here.
  CImageResource* CreateImageResCopy(CImageResource* target, int mode) const;
  int GetWidth(int = 0) const { return m_loaded ? m_image.Width() : 0; }
  int GetHeight(int = 0) const { return m_loaded ? m_image.Height() : 0; }
  int GetBitsPerPixel(int = 0) const { return m_loaded ? m_bpp : 0; }
  // The depth of a PNG picture after dithering: its channels and alpha.
  int GetDitherBPP() const { return 32; }
  // The picture's colour nearest to the colour: a palette entry of a
  // palette picture, the colour itself otherwise.
  COLORREF GetClosestColor(COLORREF colour) const;
  int GetViewPerspective(int = 0) const { return m_view; }
  int ChangeImageView(int view);
  // Colour order; this layer keeps pixels in the order the rows deliver.
  int GetOrder(int = 0) const { return 0; }
  // A 1-bit picture's two colours become fore (entry 0) and back (entry 1).
  int ResTwoColor(COLORREF fore, COLORREF back, void* bitmap, int flag);
  // Reduces the channels to five bits with the dithering mode (0x10000
  // Floyd-Steinberg ... 0x70000 ordered); the depth becomes 16.
  int ResDitherBitmap16bit(unsigned long mode, int, int);
  // Reduces the channels to six bits (Floyd-Steinberg), leaving pixels of
  // the transparent colour exact when transparency is on; answers 1 (0
  // for a palette picture, which keeps its palette).
  int ResDitherBitmap18bit(int, int pageBackground, int, int, int);
  void SetTransparency(int on) { m_transparency = on; }
  void SetTransparencyColor(COLORREF colour) { m_transparentColour = colour; }
  int BuildImageTiled(int width, int height, int, int, int);
  // Changes the depth; flags 2 asks for a palette made for the picture
  // (every palette is), flags 4 the order of PNG output, which keeps the
  // alpha channel of a 32-bit picture at 16 bits. 1 on success.
  int ConvertColorPixel(int bits, int flags, void* palette, int);
  // Scales to width x height (nearest pixel); 1 on success.
  int ReSizeImage(int width, int height, int);
  // The row's bytes at the depth asked for (16, 24 or 32), or at the
  // picture's own depth for any other: packed indices from the high bit
  // for palette depths; 16-bit little-endian words with red in bits 0-4,
  // green 5-9, blue 10-14; red, green, blue and for 32 bits alpha.
  // The byte count written, or 0 for a row that does not exist or a
  // buffer too small.
  long GetImageRow(unsigned char* buffer, int row, long bufferSize, int depth) const;
  // Palette entries from start (black past the palette's end); the count
  // written.
  int GetImageColors(int start, int count, COLORREF* out) const;
  // Encodes the picture: kImageFormatPng or kImageFormatJpeg with its
  // quality factor (2 best to 255 smallest). False when it cannot.
  bool SaveImageToMemory(int format, int qualityFactor, int depth, std::vector<std::uint8_t>& out) const;
  // 1 when some pixel is not fully opaque.
  int IsPNGTranslucent() const;

 private:
  int m_resourceType = 0;
  CString m_fileName;
  qv::image::Image m_image;
  bool m_loaded = false;
  bool m_loadFailed = false;
  std::string m_loadError;
  int m_bpp = 0;
  int m_view = 0;
  int m_transparency = 0;
  COLORREF m_transparentColour = 0;
};

// The image resource that also handles PNG files (alpha channel included).
class CImageResourceX : public CImageResource {
  DECLARE_DYNAMIC(CImageResourceX)
 public:
  CImageResourceX() = default;
  CImageResourceX(int resourceType, const CString& fileName) : CImageResource(resourceType, fileName) {}

  BOOL IsPngCapable() const override { return TRUE; }
};

// An empty picture of the class suited to the file name (PNG names get
// the PNG-capable class); the caller deletes it.
CImageResource* GetImageClass(const char* fileName);
// TRUE when the file name ends in ".png" (any case).
BOOL IsGraphicPNG(const char* fileName);
