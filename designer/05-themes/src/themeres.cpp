// Theme graphics and the program's pool of them.
#include "qvthemes/themeres.h"

#include <algorithm>

#include "qvarchive/tagged.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/recordform.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"

// Holds one theme graphic, with its picture, file name, colour data and use counts, and the pool
// through which project themes share graphics by name. The total counts uses with or without an
// owner, while the owner list records each project theme's part. A graphic gets its picture from
// LoadFromFile, from SetImage or from a record read by Serialize. Merge pools it or folds its uses
// into a pooled graphic of the same name, and Release takes an owner's uses out. While a
// SerializingOwnerScope with an owner is alive, GetUseCount answers for that owner alone, which
// Serialize and Merge both follow.
IMPLEMENT_SERIAL(CThemeRes, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

using qv::ArchiveTag;

// The owner whose counts a project theme's graphics write (null: none).
CThemeProject* g_serializingOwner = nullptr;

// Format ids a theme takes from a file: those of the image files the
// program reads (BMP, PCX, DIB and JPEG in their forms, PNG).
bool IsAcceptedFormat(int id) {
  static const int accepted[] = {1, 2, 6, 10, 11, 21, 22, 23, 24, 75, 84, 98};
  return std::find(std::begin(accepted), std::end(accepted), id) != std::end(accepted);
}

constexpr int kFieldCount = 12;

}  // namespace

// Scopes must end in the reverse order of their start: each puts back the owner it found, so a
// scope for B inside one for A hands A back when it ends.
CThemeRes::SerializingOwnerScope::SerializingOwnerScope(CThemeProject* owner) : m_previous(g_serializingOwner) {
  g_serializingOwner = owner;
}
CThemeRes::SerializingOwnerScope::~SerializingOwnerScope() { g_serializingOwner = m_previous; }

CThemeRes::CThemeRes() = default;

CThemeRes::~CThemeRes() {
  FreeImage();
  m_owners.clear();
}

// ---- Counts -------------------------------------------------------------------------

int CThemeRes::GetFieldCount(int version) {
  // Asking for the count also fixes the version that Serialize writes next: a call with 2399
  // returns 0 and leaves 2399 in the graphic.
  m_nFileVersion = version;
  return m_nFileVersion >= 2400 ? kFieldCount : 0;
}

int CThemeRes::GetUseCount() const {
  if (g_serializingOwner) return GetOwnerUseCount(g_serializingOwner);
  return m_nUseCount;
}

int CThemeRes::GetOwnerUseCount(const CThemeProject* owner) const {
  for (const CPrjResRef& ref : m_owners)
    if (ref.owner == owner) return ref.count;
  return 0;
}

void CThemeRes::AddUse(int n, CThemeProject* owner) {
  m_nUseCount += n;
  if (!owner) return;
  for (CPrjResRef& ref : m_owners) {
    if (ref.owner == owner) {
      ref.count += n;
      return;
    }
  }
  m_owners.push_back({owner, n});
}

void CThemeRes::ReleaseUse(int n, CThemeProject* owner) {
  m_nUseCount -= n;
  if (!owner) return;
  for (auto it = m_owners.begin(); it != m_owners.end(); ++it) {
    if (it->owner != owner) continue;
    // An entry goes when its last use does: 3 held and 3 released erases it, 3 held and 1 released
    // leaves 2.
    if (it->count == n)
      m_owners.erase(it);
    else
      it->count -= n;
    return;
  }
}

// Leaves the total alone. Merge relies on this for a newly pooled graphic, whose total already
// includes these uses, and calls AddUse as well when a pooled graphic takes them over.
void CThemeRes::AddOwner(CThemeProject* owner, int count) { m_owners.push_back({owner, count}); }

// Drops the owner's entry but not its share of the total; the pool passes the returned count to
// ReleaseUse with a null owner, which then lowers the total alone.
int CThemeRes::RemoveOwner(const CThemeProject* owner) {
  for (auto it = m_owners.begin(); it != m_owners.end(); ++it) {
    if (it->owner != owner) continue;
    const int count = it->count;
    m_owners.erase(it);
    return count;
  }
  return 0;
}

// ---- Image ---------------------------------------------------------------------------------

void CThemeRes::FreeImage() { m_pImage.reset(); }

void CThemeRes::SetImage(std::unique_ptr<CImageResource> image, int format) {
  m_pImage = std::move(image);
  if (!m_pImage) return;
  m_nColors = m_pImage->GetColors();
  m_nColorOrder = m_pImage->GetOrder();
  m_nBitsPerPixel = m_pImage->GetBitsPerPixel();
  m_nFormat = format != kImageFormatNone ? format : m_pImage->GetFormat();
  if (m_nColors == 2) m_pImage->GetTwoColor(m_crFirst, m_crSecond);
}

BOOL CThemeRes::LoadFromFile(const CString& path, COLORREF* first, COLORREF* second) {
  if (!CPathName(path).Exists()) return FALSE;
  std::unique_ptr<CImageResource> image;
  NewImageResourceOfType(image, kImageResourceType, path.GetString());
  CString why;
  const BOOL loaded = image->LoadImageFile(path, &why);
  const BOOL png = IsPngFileName(path.GetString());
  int format = loaded ? image->GetFormat() : kImageFormatNone;
  if (!IsAcceptedFormat(format)) {
    // A PNG name lets a picture pass whose reported format is not in the list; for other names the
    // user gets a message and the graphic stays unchanged.
    if (!png) {
      CString text;
      text.Format(qv::LoadStringOrEmpty(51480).GetString(), path.GetString());
      AppMessageBox(text, MB_OK);
      return FALSE;
    }
    format = kImageFormatPng;
  }
  if (!loaded) return FALSE;
  if (png) format = kImageFormatPng;
  image->SetFormat(format);
  SetImage(std::move(image), format);
  if (m_nColors == 2) {
    if (first) *first = m_crFirst;
    if (second) *second = m_crSecond;
  }
  m_strName = CPathName(path).GetFileName();
  m_pImage->SetFileName(m_strName);
  // Loading counts as one use without an owner, so ConvertToJpeg has to put the earlier count
  // back.
  AddUse(1, nullptr);
  return TRUE;
}

std::unique_ptr<CImageResource> CThemeRes::CreateImageCopy() const {
  if (!HasImage()) return nullptr;
  return m_pImage->CreateImageResCopy();
}

std::unique_ptr<CImageResource> CThemeRes::CreateConvertedImage(BOOL dither, int /*ditherValue*/, COLORREF first,
                                                                COLORREF second) const {
  std::unique_ptr<CImageResource> copy = CreateImageCopy();
  if (!copy) return nullptr;
  // Works on the copy, so the graphic's own picture keeps its depth. Whether the two colours apply
  // below depends on the colour count of this graphic, not of the reduced copy.
  if (dither) copy->ReduceToBits(16, TRUE);
  if (m_nColors == 2) copy->SetTwoColor(first, second);
  return copy;
}

BOOL CThemeRes::SaveToFile(const CString& path) const {
  if (!HasImage()) return FALSE;
  return m_pImage->SaveImageToFile(path, m_nFormat);
}

BOOL CThemeRes::ConvertToJpeg(const CString& browserFolder) {
  if (!HasImage() || browserFolder.IsEmpty()) return FALSE;
  const std::optional<CString> graphics = qv::ConfinedJoin(browserFolder, "Graphics");
  if (!graphics) return FALSE;
  const CString& folder = *graphics;
  if (!CTheme::FolderExists(folder, TRUE)) {
    if (!CTheme::FolderExists(browserFolder, TRUE)) mkdir32(browserFolder);
    if (mkdir32(folder) != 0 && !CTheme::FolderExists(folder, TRUE)) return FALSE;
  }
  CPathName name(m_strName);
  name.SetExtension("jpg");
  const std::optional<CString> path = qv::ConfinedJoin(folder, name.GetPath());
  if (!path || !m_pImage->SaveImageToFile(*path, kImageFormatJpeg)) return FALSE;
  // The graphic is the same graphic under its new name: its uses stay.
  const int uses = m_nUseCount;
  FreeImage();
  const BOOL loaded = LoadFromFile(*path, &m_crFirst, &m_crSecond);
  m_nUseCount = uses;
  return loaded;
}

// ---- Record -----------------------------------------------------------------------------------

void CThemeRes::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Must come before the version: GetFieldCount sets m_nFileVersion, which the next line writes.
    qv::WriteTaggedCount(ar, GetFieldCount(qv::model::WrittenVersion(ar)));
    qv::WriteTaggedVersion(ar, m_nFileVersion);
    qv::WriteTaggedString(ar, m_strName);
    // Inside a SerializingOwnerScope this is the owner's count, so a project theme stores its own
    // uses and not those of other projects.
    qv::WriteTaggedCount(ar, GetUseCount());
    qv::WriteTaggedCount(ar, m_nColorOrder);
    qv::WriteTaggedCount(ar, m_nBitsPerPixel);
    qv::WriteTaggedCount(ar, m_nFormat);
    qv::WriteTaggedCount(ar, m_nColors);
    qv::WriteTaggedDword(ar, m_crFirst);
    qv::WriteTaggedDword(ar, m_crSecond);
    const std::vector<BYTE> empty;
    const std::vector<BYTE>& bytes = HasImage() ? m_pImage->GetData() : empty;
    if (bytes.size() > 0x7FFFFFFFu)
      throw CArchiveException(CArchiveException::genericException, ar.m_strFileName,
                              "a theme graphic is too large to be stored");
    qv::WriteTaggedData(ar, bytes.data(), static_cast<DWORD>(bytes.size()));
    return;
  }
  const int stored = qv::ReadTaggedInt(ar);
  // The writer always writes every field (with the count 0 before version
  // 2400); a count between them belongs to no writer.
  if (stored > 0 && stored < kFieldCount)
    throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName,
                            "a theme graphic's record announces fewer fields than every graphic has");
  m_nFileVersion = qv::ReadTaggedInt(ar);
  m_strName = qv::ReadTaggedString(ar);
  m_nUseCount = qv::ReadTaggedInt(ar);
  m_nColorOrder = qv::ReadTaggedInt(ar);
  m_nBitsPerPixel = qv::ReadTaggedInt(ar);
  m_nFormat = qv::ReadTaggedInt(ar);
  m_nColors = qv::ReadTaggedInt(ar);
  m_crFirst = qv::ReadTaggedDword(ar);
  m_crSecond = qv::ReadTaggedDword(ar);
  FreeImage();
  m_bDamaged = FALSE;
  std::vector<BYTE> bytes = qv::ReadTaggedData(ar);
  if (!bytes.empty()) {
    std::unique_ptr<CImageResource> image;
    NewImageResource(image, m_strName.GetString());
    image->SetFileName(m_strName);
    if (image->SetData(std::move(bytes))) {
      const int format = m_nFormat;
      image->SetFormat(format);
      // Set directly and not through SetImage, which would replace the colour fields just read by
      // those of the picture.
      m_pImage = std::move(image);
    } else {
      // Bytes that make no picture do not stop the read: the fields and name remain, and the
      // archive already stands past the data.
      m_bDamaged = TRUE;
    }
  }
  SkipExtraArchiveFields(ar, kFieldCount, stored, 1);
}

// ---- Pool ---------------------------------------------------------------------------------------

CThemeResPool::~CThemeResPool() { DeleteAll(); }

// Only the file name counts, without case: art/Face.BMP finds a graphic named face.bmp.
CThemeRes* CThemeResPool::FindByName(const CString& path) const {
  const CString name = CPathName(path).GetFileName();
  for (CThemeRes* graphic : m_graphics)
    if (graphic->GetName().CompareNoCase(name) == 0) return graphic;
  return nullptr;
}

BOOL CThemeResPool::Contains(const CThemeRes* graphic) const {
  return std::find(m_graphics.begin(), m_graphics.end(), graphic) != m_graphics.end() ? TRUE : FALSE;
}

// Returns a graphic only when a pooled one takes the place of the one passed in, which is not
// deleted here. Null covers the rest: no graphic, already pooled, newly pooled, or kept outside
// the pool; Contains tells the last two apart.
CThemeRes* CThemeResPool::Merge(CThemeRes* graphic, CThemeProject* owner) {
  if (!graphic) return nullptr;
  for (auto it = m_graphics.begin(); it != m_graphics.end(); ++it) {
    CThemeRes* pooled = *it;
    if (pooled == graphic) return nullptr;  // already pooled
    if (pooled->GetName().CompareNoCase(graphic->GetName()) != 0) continue;
    if (pooled->HasImage() && graphic->HasImage() && !pooled->GetImage()->IsSameImageResource(*graphic->GetImage())) {
      // Another picture under the same name: the owner's earlier uses of
      // the pooled one go.
      const int count = pooled->RemoveOwner(owner);
      pooled->ReleaseUse(count, nullptr);
      // With a total of 5 and 2 uses from this owner, 3 remain and the pooled graphic stays; with
      // a total of 2 nothing remains and the new one replaces it.
      if (pooled->GetTotalUseCount() > 0) {
        // Others still show the pooled picture: the owner keeps its own,
        // outside the pool.
        return nullptr;
      }
      delete pooled;
      m_graphics.erase(it);
      break;
    }
    // The same picture (or one of them has none): the pooled graphic
    // stands for both, keeping the picture either holds.
    if (!pooled->HasImage() && graphic->HasImage())
      pooled->SetImage(graphic->GetImage()->CreateImageResCopy(), graphic->GetFormat());
    const int uses = graphic->GetUseCount();
    pooled->AddOwner(owner, uses);
    // AddOwner has left the total as it was, so the uses go in here with no owner: 3 pooled and 2
    // merged make 5.
    pooled->AddUse(uses, nullptr);
    return pooled;
  }
  graphic->AddOwner(owner, graphic->GetUseCount());
  m_graphics.push_back(graphic);
  return nullptr;
}

// TRUE tells the caller that the pool does not hold the graphic now; it is taken off the list but
// not deleted. FALSE means that uses remain, or that no graphic was given.
BOOL CThemeResPool::Release(CThemeRes* graphic, CThemeProject* owner) {
  if (!graphic) return FALSE;
  const auto it = std::find(m_graphics.begin(), m_graphics.end(), graphic);
  if (it == m_graphics.end()) return TRUE;  // not pooled: the caller's own
  const int count = graphic->RemoveOwner(owner);
  graphic->ReleaseUse(count, nullptr);
  if (graphic->GetTotalUseCount() > 0) return FALSE;
  m_graphics.erase(it);
  return TRUE;
}

void CThemeResPool::DeleteAll() {
  for (CThemeRes* graphic : m_graphics) delete graphic;
  m_graphics.clear();
}
