// The project's resources: decoded images, WAVE sounds and embedded
// TrueType fonts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvimage/image.h"
#include "velkordata/datatool.h"
#include "velkordata/xdata.h"

class CDGXSrv;
class CXImageIF;

class CResGraphicXData {
 public:
  CResGraphicXData() = default;
  virtual ~CResGraphicXData() = default;
  CResGraphicXData(const CResGraphicXData&) = delete;
  CResGraphicXData& operator=(const CResGraphicXData&) = delete;

  virtual void SetPrjXData(CPrjXData* p) { m_pPrjXData = p; }
  virtual void ReadData(CDataCursor& c);
  virtual SIZE GetImageSize() { return SIZE{static_cast<LONG>(m_width), static_cast<LONG>(m_height)}; }
  virtual void* GetGraphic() { return nullptr; }
  virtual void DeleteTemporaryGraphic() {}
  // Draws the image at the rectangle's top-left corner onto the target.
  virtual BOOL RenderImage(qv::image::Image&, const RECT&, BOOL, COLORREF) { return 1; }
  virtual void SetDGPath(const char*) {}
  virtual BOOL GetDGPath(char*, int) { return 0; }
  virtual void UpdateDGRes(CResGraphicXData*, const RECT&, BOOL) {}
  virtual void ReplaceImageWithTemp() {}
  virtual void DestroyTempImage() {}
  // Takes the image file's bytes while the record is read; the base keeps a
  // copy of them.
  virtual BOOL ReadGraphic(const BYTE* data, DWORD size);

  CResGraphicXData* m_pNext = nullptr;
  CResGraphicXData* m_pPrev = nullptr;

  CPrjXData* GetPrjXData() const { return m_pPrjXData; }
  const char* GetGraphicName() const { return m_name.empty() ? nullptr : m_name.c_str(); }
  void SetGraphicName(const std::string& name) { m_name = name; }
  DWORD GetSize() const { return m_size; }
  const BYTE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  void FreeData() { std::vector<BYTE>().swap(m_data); }
  DWORD GetWidth() const { return m_width; }
  DWORD GetHeight() const { return m_height; }
  void SetImageSize(DWORD w, DWORD h) {
    m_width = w;
    m_height = h;
  }
  BYTE GetOrder() const { return m_order; }
  WORD GetBitsPerPixel() const { return m_bitsPerPixel; }
  WORD GetFormat() const { return m_format; }
  BOOL IsDGRes() const { return m_dgRes; }
  void SetDGResFlag(BOOL f) { m_dgRes = f; }
  DWORD GetDGSerialJoin() const { return m_dgSerialJoin; }
  void SetDGSerialJoin(DWORD j) { m_dgSerialJoin = j; }
  DWORD GetDGRefreshRate() const { return m_dgRefreshRate; }
  void SetDGRefreshRate(DWORD r) { m_dgRefreshRate = r; }
  void IncrDGRefCount(const void* key);
  void DecrDGRefCount() {
    if (m_refCount > 0) --m_refCount;
  }
  int GetDGRefCount() const { return m_refCount; }
  BOOL MaintainingAspectRatio() const { return m_maintainAspectRatio; }
  void SetMaintainAspectRatio(BOOL f) { m_maintainAspectRatio = f; }
  DWORD GetObjectClassID() const { return m_objectClassId; }
  void SetObjectClassID(DWORD id) { m_objectClassId = id; }

 protected:
  CPrjXData* m_pPrjXData = nullptr;
  std::string m_name;
  DWORD m_size = 0;
  std::vector<BYTE> m_data;
  DWORD m_width = 0, m_height = 0;
  BYTE m_order = 0;
  WORD m_bitsPerPixel = 0;
  WORD m_format = 0;
  BOOL m_dgRes = 0;
  DWORD m_dgSerialJoin = 0, m_dgRefreshRate = 0;
  std::vector<const void*> m_referrers;
  int m_refCount = 0;
  BOOL m_maintainAspectRatio = 0;
  DWORD m_objectClassId = 0;
};

// The image wrapper: the decoded image and a downloaded replacement.
class CXImageIF {
 public:
  // Kit type numbers.
  enum { kAny = 0, kBmp = 1, kGif = 2, kJpeg = 3, kPng = 4 };

  CXImageIF() = default;
  virtual ~CXImageIF() = default;
  // Decodes the resource's file bytes (the type from the format code for
  // display lists of version 3330 and later, else any).
  virtual BOOL CreateXImage(const BYTE* data, DWORD size);

  void SetResGraphicXData(CResGraphicXData* r) { m_pRes = r; }
  qv::image::Image* GetXImage() const { return m_pImage.get(); }
  qv::image::Image* GetXImageDG() const { return m_pImageDG.get(); }
  void SetDGFlag(BOOL f) { m_dgFlag = f; }
  DWORD GetType() const { return m_type; }
  DWORD GetTypeDG() const { return m_typeDG; }
  const char* GetDownloadedFilePath() const { return m_downloadedPath.c_str(); }
  const RECT& GetRectDG() const { return m_rectDG; }
  BOOL IsAspectRatio() const { return 0; }

  BOOL CreateDGXImage(DWORD type, const RECT& rect, const BYTE* bytes, DWORD size);
  BOOL CreateDGXImage(const char* filePath, const RECT& rect);
  void DestroyDGXImage() { m_pImageDG.reset(); }
  void UpdateXImage(CXImageIF* source, const RECT& rect, BOOL useDownloaded);
  void ReplaceImageWithTemp();
  void ResizeDGXImage(qv::image::Image& image, DWORD type, const RECT& rect);
  BOOL RenderImage(qv::image::Image& target, const RECT& rect, BOOL transparent, COLORREF colour);
  static void SizeRectWithConstantAspectRatio(const RECT& r, int w, int h, RECT& result, BOOL centre);
  static BOOL GetImageFormat(const char* fileName, DWORD& type);

 private:
  CResGraphicXData* m_pRes = nullptr;
  std::unique_ptr<qv::image::Image> m_pImage;
  std::unique_ptr<qv::image::Image> m_pImageDG;
  BOOL m_dgFlag = 0;
  DWORD m_type = 0, m_typeDG = 0;
  std::string m_downloadedPath;
  RECT m_rectDG{0, 0, 0, 0};
};

class CResGraphicXDataPC : public CResGraphicXData {
 public:
  ~CResGraphicXDataPC() override;
  void SetPrjXData(CPrjXData* p) override;
  SIZE GetImageSize() override;
  BOOL RenderImage(qv::image::Image& target, const RECT& rect, BOOL transparent, COLORREF colour) override;
  void SetDGPath(const char* path) override;
  BOOL GetDGPath(char* buffer, int size) override;
  void UpdateDGRes(CResGraphicXData* source, const RECT& rect, BOOL useDownloaded) override;
  void ReplaceImageWithTemp() override;
  void DestroyTempImage() override;
  // Decodes the bytes at once; they are not kept.
  BOOL ReadGraphic(const BYTE* data, DWORD size) override;

  BOOL CreateXImage();
  CXImageIF* GetXImageIF() const { return m_pXImage.get(); }

 private:
  std::unique_ptr<CXImageIF> m_pXImage;
  CDGXSrv* m_pDGXSrv = nullptr;
  std::string m_dgPath;
};

class CResSoundXData {
 public:
  CResSoundXData() = default;
  virtual ~CResSoundXData() = default;
  CResSoundXData(const CResSoundXData&) = delete;
  CResSoundXData& operator=(const CResSoundXData&) = delete;
  virtual int ReadData(CDataCursor& c);
  // Fills the format figures from the WAVE bytes.
  void SetInfo();

  CResSoundXData* m_pNext = nullptr;
  CResSoundXData* m_pPrev = nullptr;

  const char* GetSoundName() const { return m_name.empty() ? nullptr : m_name.c_str(); }
  DWORD GetDataSize() const { return static_cast<DWORD>(m_data.size()); }
  const BYTE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  WORD GetFormat() const { return m_format; }
  DWORD GetFrequency() const { return m_frequency; }
  WORD GetBitsPerSample() const { return m_bitsPerSample; }
  WORD GetChannel() const { return m_channels; }
  SHORT GetSpecialJoin() const { return m_specialJoin; }
  DWORD GetJoin() const { return m_join; }
  // The sound object that plays the sound writes its join here first.
  void SetJoin(DWORD join) { m_join = join; }

 private:
  std::string m_name;
  std::vector<BYTE> m_data;
  WORD m_format = 0;
  DWORD m_frequency = 0;
  WORD m_bitsPerSample = 0, m_channels = 0;
  SHORT m_specialJoin = 0;
  DWORD m_join = 0;
};

// Where embedded fonts are installed for this process. The default asks
// fontconfig whether a face exists and adds font files to this process only
// (never system-wide), written into a private folder.
class CFontInstaller {
 public:
  virtual ~CFontInstaller() = default;
  virtual bool IsFaceInstalled(const std::string& face) = 0;
  // Writes and adds the font; the written path, empty on failure.
  virtual std::string Install(const std::string& fileName, const BYTE* data, std::size_t size) = 0;
  virtual void Uninstall(const std::string& path) = 0;
};
// Replaces the process's installer (null restores the default); the caller
// keeps ownership.
void SetFontInstaller(CFontInstaller* installer);
CFontInstaller& GetFontInstaller();

class CResFontXData {
 public:
  CResFontXData() = default;
  virtual ~CResFontXData();
  CResFontXData(const CResFontXData&) = delete;
  CResFontXData& operator=(const CResFontXData&) = delete;
  virtual int ReadData(CDataCursor& c, int& installed);
  int ExportFontFile(const BYTE* bytes, DWORD size);

  CResFontXData* m_pNext = nullptr;
  CResFontXData* m_pPrev = nullptr;

  const char* GetFaceName() const { return m_face.c_str(); }
  const char* GetFileName() const { return m_fileName.c_str(); }
  const char* GetWrittenPath() const { return m_writtenPath.empty() ? nullptr : m_writtenPath.c_str(); }
  BOOL IsAlreadyInstalled() const { return m_alreadyInstalled; }

 private:
  std::string m_face, m_fileName, m_writtenPath;
  BOOL m_alreadyInstalled = 0;
};
