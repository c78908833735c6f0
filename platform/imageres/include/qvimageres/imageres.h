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
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"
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
  CImageResource(int resourceType, const CString& fileName)
      : m_resourceType(resourceType), m_fileName(fileName) {}
  ~CImageResource() override = default;

  int GetResourceType() const { return m_resourceType; }
  const CString& GetFileName() const { return m_fileName; }
  void SetFileName(const CString& name) { m_fileName = name; }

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
  // The image file's bytes (empty without image).
  const std::vector<BYTE>& GetData() const { return m_data; }
  // The size of the file's bytes.
  size_t GetSize() const { return m_data.size(); }
  // Drops the image.
  void FreeData();
  BOOL HasImage() const { return m_image.IsValid() ? TRUE : FALSE; }
  const qv::image::Image& GetImage() const { return m_image; }

  // The format id of the bytes (kImageFormat...); setting it changes the
  // form the bytes are written in the next time the picture changes.
  int GetFormat() const { return m_format; }
  void SetFormat(int format) { m_format = format; }
  int GetWidth() const { return m_image.Width(); }
  int GetHeight() const { return m_image.Height(); }
  int GetBitsPerPixel() const { return m_image.IsValid() ? m_image.BitsPerPixel() : 0; }
  int GetOrder() const { return kImageOrderBgr; }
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

  // TRUE when both hold an image of the same bytes.
  BOOL IsSameImageResource(const CImageResource& other) const;
  // A new resource of the same class, name, type and image.
  std::unique_ptr<CImageResource> CreateImageResCopy() const;
  // Writes the image to a file in the format (the bytes as they are when
  // the format is theirs, else the picture encoded anew; JPEG at quality
  // 90, any format but PNG and JPEG as BMP). FALSE without image or when
  // the file cannot be written.
  BOOL SaveImageToFile(const CString& path, int format) const;

 protected:
  virtual std::unique_ptr<CImageResource> NewOfSameClass() const;

 private:
  // Encodes the picture anew in the resource's format into m_data.
  void Reencode();

  int m_resourceType = 0;
  CString m_fileName;
  int m_format = kImageFormatNone;
  std::vector<BYTE> m_data;
  qv::image::Image m_image;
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
