// Image resources of the design program: one image as a project or a theme
// holds it, and its PNG-capable form.
//
// A resource knows which kind of resource it is and which file it names.
// Once it holds an image it keeps two forms of it: the file's bytes as
// read (what project and theme records store, byte for byte) and the
// decoded picture (size, depth, palette), decoded once from those bytes.
// Everything handed in (files, stored bytes) is untrusted: the decoders of
// the image layer bound every size, and a resource whose bytes do not
// decode holds no image.
//
// The compile asks pixel operations of a picture: its file is loaded when
// first asked for (Load), or the pixels are given directly (SetImage).
// Every pixel operation works on a working copy made with
// CreateImageResCopy and keeps its own depth (bits per pixel): 1, 2, 4 and
// 8 bits are palette pictures; 16 bits keep each channel to its top five
// bits; 24 and 32 bits hold whole channels (32 with alpha). Rows are
// numbered from the top (row 0) down. After a pixel operation the file's
// bytes are encoded anew from the picture when they are next asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"
#include "qvgdi/gdi.h"
#include "qvimage/image.h"

// Resource type of a project image (graphics of pages and objects).
inline constexpr int kImageResourceType = 100;

// File-format ids of images as project and theme records store them.
inline constexpr int kImageFormatNone = 0;
inline constexpr int kImageFormatBmp = 6;
inline constexpr int kImageFormatJpeg = 10;
inline constexpr int kImageFormatPng = 75;
// GIF pictures decode, but project and theme graphics do not take them.
inline constexpr int kImageFormatGif = 33;

// Colour order of every decoded picture: blue, green, red in memory, as
// the raster layer keeps device-independent bitmaps.
inline constexpr int kImageOrderBgr = 1;

// The format id of a decoded picture's source format.
int ImageFormatId(qv::image::Format format);

class CImageResource : public CObject {
  DECLARE_DYNAMIC(CImageResource)
 public:
  // An empty resource: no type (0), no file and no image.
  CImageResource() = default;
  CImageResource(int resourceType, const CString& fileName) : m_resourceType(resourceType), m_fileName(fileName) {}
  ~CImageResource() override = default;

  int GetResourceType() const { return m_resourceType; }
  const CString& GetFileName() const { return m_fileName; }
  void SetFileName(const CString& name) { m_fileName = name; }
  // The file name, or null when the resource names no file.
  const char* GetName() const { return m_fileName.IsEmpty() ? nullptr : m_fileName.GetString(); }

  // TRUE for the class that handles PNG files (CImageResourceX).
  virtual BOOL IsPngCapable() const { return FALSE; }

  // ---- The image ---------------------------------------------------------------
  // Reads the file and decodes it; FALSE (the resource then holds no image,
  // *error says why) when the file cannot be read, is larger than the
  // image layer's bound or does not decode.
  BOOL LoadImageFile(const CString& path, CString* error = nullptr);
  // Takes the bytes of an image file; FALSE (no image) when they do not
  // decode.
  BOOL SetData(std::vector<BYTE> data, CString* error = nullptr);
  // Loads the named file once; false with the reason when it is missing or
  // cannot be decoded (and on every later call).
  bool Load(std::string* error = nullptr);
  // Takes the pixels as given (the depth is the image's own); the file's
  // bytes are encoded from them when asked for.
  void SetImage(qv::image::Image image);
  // The image file's bytes (empty without image).
  const std::vector<BYTE>& GetData() const;
  // The size of the file's bytes.
  size_t GetSize() const { return GetData().size(); }
  // Drops the image.
  void FreeData();
  BOOL HasImage() const { return Loaded() ? TRUE : FALSE; }
  const qv::image::Image& GetImage() const { return m_image; }
  const qv::image::Image& Image() const { return m_image; }

  // The format id of the bytes (kImageFormat...); setting it changes the
  // form the bytes are written in the next time the picture changes.
  int GetFormat() const { return m_format; }
  void SetFormat(int format) { m_format = format; }
  // 0 for each without image.
  int GetWidth(int = 0) const { return Loaded() ? m_image.Width() : 0; }
  int GetHeight(int = 0) const { return Loaded() ? m_image.Height() : 0; }
  int GetBitsPerPixel(int = 0) const { return Loaded() ? Bpp() : 0; }
  // The colour order of the decoded picture, as theme records store it.
  // GetImageRow hands rows out in the order its depth names, whatever
  // this is.
  int GetOrder(int = 0) const { return kImageOrderBgr; }
  // 2 for a two-colour picture, the palette's size for another palette
  // picture, 0 for a true-colour one; -1 without image.
  int GetColors() const;
  // The two colours of a two-colour picture (palette entries 0 and 1);
  // FALSE for any other.
  BOOL GetTwoColor(COLORREF& first, COLORREF& second) const;
  // Gives a two-colour picture the two colours (nothing for any other).
  void SetTwoColor(COLORREF first, COLORREF second);
  // Lowers the colour depth to 16 bits (5 bits red, 6 green, 5 blue), with
  // error diffusion when dither is set; other depths leave the picture.
  void ReduceToBits(int bitsPerPixel, BOOL dither);
  // The colour a pixel of that colour has once a picture is lowered to the
  // depth as ReduceToBits lowers it (without dither): the nearest 5-6-5
  // colour for 16 bits, the colour itself for any other depth.
  static COLORREF ColorAtDepth(COLORREF colour, int bitsPerPixel);

  // TRUE when both hold an image of the same bytes.
  BOOL IsSameImageResource(const CImageResource& other) const;
  // A new resource of the same class, name, type and image.
  std::unique_ptr<CImageResource> CreateImageResCopy() const;
  // Fills the target with a copy of this picture; the target, or null when
  // there is none or this picture has no pixels. The mode is kept for the
  // callers and changes nothing here.
  CImageResource* CreateImageResCopy(CImageResource* target, int mode) const;
  // Writes the image to a file in the format (the bytes as they are when
  // the format is theirs, else the picture encoded anew; JPEG at quality
  // 90, any format but PNG and JPEG as BMP). FALSE without image or when
  // the file cannot be written.
  BOOL SaveImageToFile(const CString& path, int format) const;

  // ---- pixel operations of the compile ----
  // The depth of a PNG picture after dithering: its channels and alpha.
  int GetDitherBPP() const { return 32; }
  // The picture's colour nearest to the colour: a palette entry of a
  // palette picture, the colour itself otherwise.
  COLORREF GetClosestColor(COLORREF colour) const;
  // The colour as the picture holds it, so that a transparent colour
  // picked for the picture meets its pixels exactly: the nearest palette
  // entry of a palette picture, the nearest 5-6-5 colour of a 16-bit one,
  // the colour itself for any other (and without picture).
  COLORREF GetBleedColor(COLORREF colour) const;
  int GetViewPerspective(int = 0) const { return m_view; }
  int ChangeImageView(int view);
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

  // ---- preparing a picture for the panel (the graphic pages) ----
  // The dithering methods the pages choose from: 0 Floyd-Steinberg,
  // 1 Stucki, 2 Burkes, 3 Sierra, 4 Stevenson-Arce, 5 Jarvis, 6 ordered
  // (each for 8 bits per pixel), 7 the 16-bit method; 101 converts without
  // dithering.
  static constexpr int kMethodSixteenBits = 7;
  static constexpr int kMethodPlain = 101;
  static constexpr int kModeDither = 3;
  // The error-diffusion kernel (or the ordered matrix) of a method 0-6;
  // Dither::None for any other.
  static qv::image::Dither DitherOfMethod(int method);
  // Converts the picture as the method says. Mode 3 with method 0-6: a
  // true-colour picture becomes a palette picture of 8 bits per pixel, each
  // channel lowered to 3 bits of red, 3 of green and 2 of blue with the
  // method's kernel (palette pictures keep their palette); mode 3 with
  // method 7: true colour is lowered to 16 bits (5-6-5) with
  // Floyd-Steinberg error diffusion. Method 101: the picture stays as it
  // is, except that one marked for 18 bits is lowered to 6 bits per
  // channel (the transparent colour kept exact while transparency is on).
  // 1 when the picture was converted or kept, 0 without picture or for
  // another combination.
  int ResConvertBitmap(int method, int mode);
  // The mark of a panel with 18 bits per pixel.
  void Set18BitColour(BOOL on) { m_b18Bit = on; }
  BOOL Is18BitColour() const { return m_b18Bit; }
  BOOL GetTransparency() const { return m_transparency; }
  COLORREF GetTransparencyColor() const { return m_transparentColour; }

  // ---- painting in the design views ----
  // The zoom and the page rectangle the picture is shown in (kept for the
  // callers; the rectangle given to PaintDIB is already in page pixels).
  void SetZoom(int zoom) { m_zoom = zoom; }
  int GetZoom() const { return m_zoom; }
  void SetPageSize(int width, int height) { m_pageWidth = width, m_pageHeight = height; }
  // Paints the picture stretched (nearest pixel) into the rectangle of the
  // raster context. Colour mode 0 paints as is; 1 paints the dark pixels
  // of a two-colour picture in the colour; 2 leaves out the pixels of the
  // colour (a colour key). Pixels with alpha blend with what is below;
  // everything outside the context's clip is left alone. FALSE without
  // picture, context or area.
  BOOL PaintDIB(HDC dc, const RECT& rect, int pageWidth, int pageHeight, int mode, COLORREF colour, int reserved,
                BOOL dither) const;

 protected:
  virtual std::unique_ptr<CImageResource> NewOfSameClass() const;

 private:
  bool Loaded() const { return m_image.IsValid(); }
  int Bpp() const { return m_image.BitsPerPixel(); }
  // Takes the bytes of an image file and their decoded picture; FALSE (no
  // image) when they do not decode.
  BOOL Adopt(std::vector<BYTE> data, qv::image::Format format, std::string* why);
  // Encodes the picture anew in the resource's format into m_data.
  void Reencode() const;
  // The pixels changed: the bytes are encoded anew when next asked for.
  void PixelsChanged() { m_dataStale = true; }

  int m_resourceType = 0;
  CString m_fileName;
  // The bytes follow the picture: they are encoded anew (lazily, after a
  // pixel operation) in the format they name.
  mutable int m_format = kImageFormatNone;
  mutable std::vector<BYTE> m_data;
  mutable bool m_dataStale = false;
  qv::image::Image m_image;
  bool m_loadFailed = false;
  std::string m_loadError;
  int m_view = 0;
  int m_zoom = 1;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_transparency = 0;
  COLORREF m_transparentColour = 0;
  BOOL m_b18Bit = FALSE;
};

// The image resource that also handles PNG files (alpha channel included).
class CImageResourceX : public CImageResource {
  DECLARE_DYNAMIC(CImageResourceX)
 public:
  CImageResourceX() = default;
  CImageResourceX(int resourceType, const CString& fileName) : CImageResource(resourceType, fileName) {}

  BOOL IsPngCapable() const override { return TRUE; }

 protected:
  std::unique_ptr<CImageResource> NewOfSameClass() const override;
};

// An empty picture of the class suited to the file name (PNG names get
// the PNG-capable class); the caller deletes it.
CImageResource* GetImageClass(const char* fileName);
// TRUE when the file name ends in ".png" (any case).
BOOL IsGraphicPNG(const char* fileName);
