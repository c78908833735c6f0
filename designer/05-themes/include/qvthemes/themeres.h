// CThemeRes: one graphic of a theme (a button face, a page background, the
// sample layout picture), with its image and how often it is used, in
// total and per owning project; CThemeResPool: the program's pool in which
// the project themes of all open projects share their graphics by name.
//
// Rules of the counts:
//  - a graphic's total use count and its owners' counts change only
//    through AddUse, ReleaseUse, AddOwner and RemoveOwner;
//  - a pooled graphic belongs to the pool: it is deleted only when the pool
//    gives it up (Release answers TRUE) or the pool is emptied, never while
//    any owner still uses it;
//  - the pool shares a graphic only with a graphic of the same name whose
//    image is the same (or that has none): a project theme never takes
//    another project's picture for its own.
//
// The image travels inside the record as the bytes of its image file.
// Records are outside input: every count and length is checked, and a
// damaged record ends with an archive error.
#pragma once

#include <list>
#include <memory>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvimageres/imageres.h"

class CThemeProject;

// One owner's uses of a graphic.
struct CPrjResRef {
  CThemeProject* owner = nullptr;  // compared by address only
  int count = 0;
};

class CThemeRes : public CObject {
  DECLARE_SERIAL(CThemeRes)
 public:
  CThemeRes();
  CThemeRes(const CThemeRes&) = delete;
  CThemeRes& operator=(const CThemeRes&) = delete;
  ~CThemeRes() override;

  // The record (tagged fields): count, version, name, use count, colour
  // order, bits per pixel, format, colours, the two colours, the image's
  // byte count and bytes. A record whose image bytes do not decode reads
  // as a graphic without image that is marked damaged.
  void Serialize(CArchive& ar) override;
  // Stores the version written and returns the record's field count: 12,
  // 0 below version 2400.
  int GetFieldCount(int version);

  // While a project theme is written, the use count of the project whose
  // theme it is; otherwise the total.
  int GetUseCount() const;
  int GetOwnerUseCount(const CThemeProject* owner) const;
  // total += n; with an owner, its entry grows by n (a new entry at the end
  // when it has none).
  void AddUse(int n, CThemeProject* owner);
  // total -= n; with an owner, its entry shrinks by n and goes when its
  // count was exactly n.
  void ReleaseUse(int n, CThemeProject* owner);
  // Appends an entry; the total stays.
  void AddOwner(CThemeProject* owner, int count);
  // Removes the owner's entry and returns its count (0 without one); the
  // total stays.
  int RemoveOwner(const CThemeProject* owner);
  int GetOwnerCount() const { return static_cast<int>(m_owners.size()); }
  int GetTotalUseCount() const { return m_nUseCount; }
  void SetTotalUseCount(int count) { m_nUseCount = count; }

  // Loads an image file: nothing when no file is there; the message of an
  // unsupported format (text 51480) when it is not a BMP, JPEG or PNG file
  // (a file named ".png" always counts as PNG); on success the graphic
  // takes the image, its colour data and the file's name and gains one use,
  // and a two-colour picture's two colours go to the outputs (which may be
  // null). TRUE when an image was loaded.
  BOOL LoadFromFile(const CString& path, COLORREF* first, COLORREF* second);
  // A plain copy of the image; null without one.
  std::unique_ptr<CImageResource> CreateImageCopy() const;
  // A copy reduced to 16 bits with error diffusion when dither is set (the
  // dither value names the method the page chose), as it is otherwise;
  // a two-colour picture then shows the two colours.
  std::unique_ptr<CImageResource> CreateConvertedImage(BOOL dither, int ditherValue, COLORREF first,
                                                       COLORREF second) const;
  // Writes the image to a file in the graphic's format; FALSE without
  // image or when the file cannot be written.
  BOOL SaveToFile(const CString& path) const;
  // Makes the graphic a JPEG file of the "Graphics" folder of the browser
  // panel type's folder given (made when missing) and reloads it from
  // there (new name, its uses kept). FALSE when the folder or the file
  // cannot be written.
  BOOL ConvertToJpeg(const CString& browserFolder);

  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  CImageResource* GetImage() const { return m_pImage.get(); }
  BOOL HasImage() const { return m_pImage && m_pImage->HasImage(); }
  // Takes the image and its colour data (colours, order, depth; the format
  // given, or the image's own for kImageFormatNone).
  void SetImage(std::unique_ptr<CImageResource> image, int format = kImageFormatNone);
  void FreeImage();
  int GetColors() const { return m_nColors; }
  int GetColorOrder() const { return m_nColorOrder; }
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }
  int GetFormat() const { return m_nFormat; }
  COLORREF GetFirstColor() const { return m_crFirst; }
  COLORREF GetSecondColor() const { return m_crSecond; }
  int GetFileVersion() const { return m_nFileVersion; }
  // Set while the graphic writes its browser file.
  BOOL IsExporting() const { return m_bExporting; }
  void SetExporting(BOOL on) { m_bExporting = on; }
  // TRUE after reading a record whose image bytes did not decode.
  BOOL IsDamaged() const { return m_bDamaged; }

  // The owner whose counts a project theme's graphics write while it is
  // written (null: the totals). Set by the project's theme manager for
  // the time its record is written.
  class SerializingOwnerScope {
   public:
    explicit SerializingOwnerScope(CThemeProject* owner);
    ~SerializingOwnerScope();
    SerializingOwnerScope(const SerializingOwnerScope&) = delete;
    SerializingOwnerScope& operator=(const SerializingOwnerScope&) = delete;

   private:
    CThemeProject* m_previous;
  };

 private:
  std::unique_ptr<CImageResource> m_pImage;
  CString m_strName;
  int m_nColorOrder = 0;
  int m_nBitsPerPixel = 0;
  int m_nFormat = 0;
  int m_nColors = 0;
  COLORREF m_crFirst = 0;
  COLORREF m_crSecond = 0;
  int m_nUseCount = 0;
  int m_nFileVersion = 0;
  std::list<CPrjResRef> m_owners;
  BOOL m_bExporting = FALSE;
  BOOL m_bDamaged = FALSE;
};

class CThemeResPool {
 public:
  CThemeResPool() = default;
  CThemeResPool(const CThemeResPool&) = delete;
  CThemeResPool& operator=(const CThemeResPool&) = delete;
  // Deletes every pooled graphic.
  ~CThemeResPool();

  // Takes a theme's graphic in for the owner. When the pool holds a graphic
  // of that name (without regard to case) that can stand for it (same image,
  // or either has none), the pooled graphic takes the graphic's uses for
  // the owner and is returned: the caller deletes its own graphic and uses
  // the pooled one. When the pooled graphic of that name holds another
  // image, it first loses the owner's uses (and is deleted when nothing
  // uses it any more, the new graphic then taking its place); while others
  // still use it, the new graphic stays outside the pool, the caller's own.
  // Otherwise the graphic joins the pool with its uses. Null in both of
  // these cases (the caller keeps its graphic).
  CThemeRes* Merge(CThemeRes* graphic, CThemeProject* owner);
  // Removes the owner's uses of a pooled graphic. TRUE when the caller
  // deletes the graphic: it has left the pool because nothing uses it any
  // more, or it was never pooled (no name, or another graphic holds the
  // name in the pool). FALSE for null and while the graphic is still used.
  BOOL Release(CThemeRes* graphic, CThemeProject* owner);
  // The pooled graphic whose name equals the path's file name without
  // regard to case; null when none.
  CThemeRes* FindByName(const CString& path) const;
  // TRUE when the graphic itself is pooled.
  BOOL Contains(const CThemeRes* graphic) const;
  // Deletes every pooled graphic and empties the pool.
  void DeleteAll();
  int GetCount() const { return static_cast<int>(m_graphics.size()); }

 private:
  std::list<CThemeRes*> m_graphics;  // owned
};
