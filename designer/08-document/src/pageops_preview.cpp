// Preview pictures of a page beside the project (its default look, all
// objects inactive, all objects active) and the list of the subpages the
// page shows.
#include <cstdio>
#include <fstream>
#include <set>

#include "pageops_internal.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvgdi/cdc.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"

using qv::document::detail::PageObjects;

namespace {

// Pages larger than this are not pictured (the memory would be wasted).
constexpr int kMaxPictureSide = 8192;

// The path without its last four characters (its extension) everywhere
// they occur, as the names are built.
CString CutExtension(const CString& text, const CString& extension) {
  CString out = text;
  if (!extension.IsEmpty()) out.Replace(extension.GetString(), "");
  return out;
}

// Exists here means that it can be opened for reading.
bool FileExists(const CString& path) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  return static_cast<bool>(in);
}

// The result is dropped on purpose of the callers' use: removing a picture that is not there is no
// error.
void DeleteFileAt(const CString& path) { std::remove(qv::NativePath(path).c_str()); }

}  // namespace

// For the project C:\p\demo.abc, page Main and kind D this gives
// C:\p\demo-Images\Main{demo.abc}D.jpg, or D-Lock.jpg at the end with lock. The last four
// characters of the path count as the extension.
CString CPrjItem::GetPreviewPicturePath(char kind, BOOL lock) const {
  const CString path = GetProjectPath();
  const CString extension = path.GetLength() >= 4 ? path.Right(4) : CString();
  CString documentName = GetDocument() ? GetDocument()->GetProjectFilePath() : path;
  documentName = documentName.Mid(std::max(documentName.ReverseFind('\\'), documentName.ReverseFind('/')) + 1);
  CString name;
  name.Format("%s-Images\\%s{%s%s}%c%s.jpg", CutExtension(path, extension).GetString(), GetPageName().GetString(),
              CutExtension(documentName, extension).GetString(), extension.GetString(), kind, lock ? "-Lock" : "");
  return name;
}

// The old picture goes first, so a failure at a later step leaves no picture and not an outdated
// one. Returns TRUE only when the bytes were written.
BOOL CPrjItem::WritePreviewImage(const CString& fileName) {
  DeleteFileAt(fileName);
  const CSize size = GetPageSize();
  if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxPictureSide || size.cy > kMaxPictureSide) return FALSE;
  CDC screen;
  CDC dc;
  if (!dc.CreateCompatibleDC(&screen)) return FALSE;
  // Compatible with the screen: a new memory context holds a one-bit
  // bitmap, and a picture made like it would be black and white.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), size.cx, size.cy);
  if (!bitmap) return FALSE;
  HGDIOBJ previous = dc.SelectObject(bitmap);
  // The background has to be filled before the objects, which are then drawn back to front so that
  // the front ones cover the others.
  dc.FillSolidRect(CRect(0, 0, size.cx, size.cy), GetPageData()->m_crBack);
  for (CDrawObj* object : PageObjects(*this))
    if (IsObjectShown(object)) object->Draw(&dc, 0, 0, size.cx, size.cy);
  qv::image::Image picture(size.cx, size.cy);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      // A COLORREF keeps red in its lowest byte: 0x00FF8040 is red 64, green 128 and blue 255. The
      // picture is always opaque.
      const COLORREF c = dc.GetPixel(x, y);
      picture.SetPixel(x, y,
                       qv::image::Rgba{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                                       static_cast<std::uint8_t>((c >> 16) & 0xFF), 255});
    }
  // GDI does not delete a bitmap that is still selected into a context, so the previous one goes
  // back first.
  dc.SelectObject(previous);
  ::DeleteObject(bitmap);
  std::vector<std::uint8_t> bytes;
  // Encoding into memory first means that a failed encoding does not create an empty file.
  if (!qv::image::EncodeJpeg(picture, 90, bytes)) return FALSE;
  std::ofstream out(qv::NativePath(fileName), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? TRUE : FALSE;
}

// The default picture acts as the switch: a page without it gets no pictures and has none removed.
// With remove set, each kind also loses its -Lock picture.
void CPrjItem::UpdatePreviewImages(BOOL remove) {
  if (!GetDocument()) return;
  if (!FileExists(GetPreviewPicturePath('D', FALSE))) return;
  auto one = [&](char kind) {
    const CString path = GetPreviewPicturePath(kind, FALSE);
    if (remove) {
      DeleteFileAt(path);
      DeleteFileAt(GetPreviewPicturePath(kind, TRUE));
    } else {
      WritePreviewImage(path);
    }
  };
  one('D');
  const std::vector<CDrawObj*> objects = PageObjects(*this);
  std::vector<int> looks;
  for (CDrawObj* object : objects) looks.push_back(object->m_bShowsActive);
  for (CDrawObj* object : objects) object->m_bShowsActive = 0;
  one('I');
  for (CDrawObj* object : objects) object->m_bShowsActive = 1;
  one('A');
  for (CDrawObj* object : objects) object->m_bShowsActive = 0;
  if (!remove) WriteSubpageReferenceList();
}

void CPrjItem::WriteProjectPreviewImage(const CString& formerPreviewPage) {
  CPrjDoc* document = GetDocument();
  if (!document) return;
  CString path = document->GetProjectFilePath();
  const int folderEnd = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  // A dot counts only behind the last folder separator: C:\v1.2\demo has no extension and becomes
  // C:\v1.2\demo.jpg.
  if (const int dot = path.ReverseFind('.'); dot > folderEnd) path = path.Left(dot);
  path += ".jpg";
  // The project has one such picture, so the former page's is deleted even when this page does not
  // replace it. The document's preview page must already be updated, as the next line reads it.
  if (!formerPreviewPage.IsEmpty()) DeleteFileAt(path);
  if (GetPageName() != document->GetPrjData()->m_strPreviewPage) return;
  WritePreviewImage(path);
}

// Writes one subpage name per line, in drawing order. Returns FALSE, without touching the file,
// for a subpage and for a page that shows none.
BOOL CPrjItem::WriteSubpageReferenceList() {
  if (IsSubpage()) return FALSE;
  std::vector<CString> names;
  for (CDrawObj* object : PageObjects(*this)) {
    auto* reference = object->GetClassID() == 10 ? dynamic_cast<CSubObject*>(object) : nullptr;
    if (!reference) continue;
    bool seen = false;
    // Names that differ only in case count as one, and the first spelling is kept.
    for (const CString& name : names) seen |= name.CompareNoCase(reference->GetSubpageName()) == 0;
    if (!seen) names.push_back(reference->GetSubpageName());
  }
  if (names.empty()) return FALSE;
  const CString path = GetProjectPath();
  const CString extension = path.GetLength() >= 4 ? path.Right(4) : CString();
  CString file;
  file.Format("%s-Images\\%s.ref", CutExtension(path, extension).GetString(), GetPageName().GetString());
  // Binary mode keeps each line end a single byte on Windows. The stream does not create folders,
  // so a missing images folder ends in FALSE.
  std::ofstream out(qv::NativePath(file), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  for (const CString& name : names) out << name.GetString() << "\n";
  return out ? TRUE : FALSE;
}
