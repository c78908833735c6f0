// The pictures of a Kelvo Graphics project's working folder brought down
// to the largest size the project shows them at before its pages compile;
// each picture that has a user keeps its full-size file as a backup, put
// back when the compile ends.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/panelflashpage.h"
#include "qvconvert/panelproject.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

constexpr int kPictureKind = 6;

// Whether a picture row of the tree names the picture.
bool TreeUsesPicture(const CProperty* root, const CString& name) {
  // A null tree counts as not using the picture, so callers can pass a page's or control's tree
  // unchecked. The name comparison below ignores case.
  if (!root) return false;
  CPropertyList list;
  root->CollectPropertiesById(kPictureKind, list, 1, 0);
  return std::any_of(list.begin(), list.end(),
                     [&](const CProperty* p) { return p->GetValue().CompareNoCase(name) == 0; });
}

// Gives 0 when the tree or the property is missing, and also when the text does not begin with a
// number. ShrinkImagesToFitPanel skips a picture whose fit size comes out as 0.
int NumberBelow(const CProperty* root, const char* name, const char* parent) {
  const CProperty* found = root ? root->FindPropertyByNameAndParent(name, parent, 1) : nullptr;
  return found ? std::atoi(found->GetValue()) : 0;
}

// The files of a folder (no folders), in the order the listing gives.
std::vector<fs::path> FilesOf(const CString& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened yields an empty list instead of
  // an exception.
  for (const auto& entry : fs::directory_iterator(qv::NativePath(folder), ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  return files;
}

bool IsBackup(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0;
}

}  // namespace

// Shrinking and restoring each work this path out anew, so the project title and the host's answer
// must stay the same between the two, or the backups are not found. An empty result makes both do
// nothing.
CString CProjectCompiler::WorkingImagesFolder() const {
  const CString temp = m_host->GetControlsFolder(m_doc, 2);
  if (temp.IsEmpty()) return CString();
  return temp + "/Pelix/" + ProjectTitle() + "/images";
}

// Returns 1 with the size to fit, or 0 with width and height untouched when nothing uses the
// picture. The project's own tree is asked first, then the pages in order; a page that uses the
// picture in its own tree settles it at the project's size, whatever controls were measured
// before.
int CProjectCompiler::GetImageFitSize(const CString& name, int& width, int& height) {
  const CProperty* root = m_doc.GetProjectSWF().PropertyRoot;
  const int w = NumberBelow(root, "Width", "PositionAndSize");
  const int h = NumberBelow(root, "Height", "PositionAndSize");
  const CProperty* lock = root ? root->FindPropertyByKey("Root.Properties.LockOrientation", 0) : nullptr;
  // A missing LockOrientation property counts as locked, so the sides are swapped only when the
  // property exists and is not "true".
  const bool free = lock && lock->GetValue() != "true";
  const bool rotation = pnlIsPropSupport(pnl::kPropRotatedLayout, 0, -1, "") == 2;
  // The project's own pictures.
  if (root) {
    CPropertyList list;
    root->CollectPropertiesById(kPictureKind, list, 1, 0);
    bool found = false;
    int rotatedW = 0, rotatedH = 0;
    for (const CProperty* p : list) {
      if (p->GetValue().CompareNoCase(name) != 0) continue;
      width = w;
      height = h;
      if (!rotation) return 1;
      found = true;
      const CProperty* grand = p->GetParent() ? p->GetParent()->GetParent() : nullptr;
      if (grand && grand->GetDisplayName() == "RotatedBackgrounds" && free) {
        rotatedW = w;
        rotatedH = h;
      }
    }
    if (found) {
      // A rotated background of a portrait project takes the swapped size: 600 by 1024 gives 1024
      // by 600.
      if (rotatedW > 0 && rotatedH > 0 && static_cast<float>(h) >= static_cast<float>(w)) {
        width = h;
        height = w;
      } else {
        width = w;
        height = h;
      }
      return 1;
    }
  }
  // The pages and their controls.
  int widest = 0, highest = 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    CFlashContainer& container = page->GetFlashContainer();
    if (TreeUsesPicture(container.GetPagePropertyTree(), name)) {
      width = w;
      height = h;
      return 1;
    }
    for (const auto& child : container.Children()) {
      if (!TreeUsesPicture(child->PropertyRoot, name)) continue;
      // Width and height are maximised separately: controls of 200 by 50 and 80 by 120 give 200 by
      // 120, which may match no single control.
      widest = std::max(widest, child->Width);
      highest = std::max(highest, child->Height);
    }
  }
  if (widest != 0 && highest != 0) {
    width = widest;
    height = highest;
    return 1;
  }
  return 0;
}

void CProjectCompiler::ShrinkImagesToFitPanel(CPanelProjectConversion* conv) {
  const CString folder = WorkingImagesFolder();
  if (folder.IsEmpty() || !conv) return;
  std::error_code ec;
  // Backups left in the folder go first; otherwise the loop below would list them as pictures and
  // RestoreShrunkImages could put an old one back.
  for (const fs::path& file : FilesOf(folder))
    if (IsBackup(file)) fs::remove(file, ec);
  CPanelFlashPageConversion progress(conv);
  progress.BeginShrinkImages("ShrinkImagesToFitPanel", 0);
  // The list is complete before the loop starts, so the .bak files made inside it are not visited.
  for (const fs::path& file : FilesOf(folder)) {
    const CString fileName(file.filename().string().c_str());
    int fitWidth = 0, fitHeight = 0;
    if (!GetImageFitSize(fileName, fitWidth, fitHeight)) continue;
    progress.SetCompileText(5, "strink Image " + fileName);
    progress.SetPrgBar(2, 0);
    const CString path = qv::FromNativePath(file.string());
    // The copy is made before the picture is loaded or measured, so even one that is not resized
    // gets a backup and is later replaced by it.
    fs::copy_file(file, file.string() + ".bak", fs::copy_options::overwrite_existing, ec);
    CImageResource image;
    if (!image.LoadImageFile(path)) continue;
    const int w = image.GetWidth(0);
    const int h = image.GetHeight(0);
    if (fitWidth < 1 || fitHeight < 1) continue;
    const float rx = static_cast<float>(w) / static_cast<float>(fitWidth);
    const float ry = static_cast<float>(h) / static_cast<float>(fitHeight);
    if (rx > 1.0f || ry > 1.0f) {
      // The smaller ratio keeps the proportions and lets the picture cover the fit size rather
      // than lie inside it: 1600 by 900 for 800 by 600 has ratios 2 and 1.5, giving 1066 by 600.
      const float scale = std::min(rx, ry);
      const float newW = static_cast<float>(w) / scale;
      const float newH = static_cast<float>(h) / scale;
      // A picture too large on one side only is left alone: 1000 by 300 for 500 by 600 has a scale
      // of 0.5, which would enlarge it.
      if (newW < static_cast<float>(w) && newH < static_cast<float>(h)) {
        image.ReSizeImage(static_cast<int>(newW), static_cast<int>(newH), 2);
        CString extension = path.Right(4);
        extension.MakeLower();
        const int format = extension == ".bmp"   ? kImageFormatBmp
                           : extension == ".png" ? kImageFormatPng
                                                 : kImageFormatJpeg;
        image.SaveImageToFile(path, format);
        m_doc.LogMessage("In CPrjDoc::ShrinkImagesToFitPanel() resizing image: " + path);
      }
    }
    progress.SetPrgBar(2, 100);
  }
  progress.EndConvertPage();
}

void CProjectCompiler::RestoreShrunkImages() {
  const CString folder = WorkingImagesFolder();
  if (folder.IsEmpty()) return;
  std::error_code ec;
  for (const fs::path& backup : FilesOf(folder)) {
    if (!IsBackup(backup)) continue;
    const std::string text = backup.string();
    // Dropping the suffix gives the picture's name, so logo.png.bak goes back to logo.png.
    const fs::path picture = text.substr(0, text.find(".bak"));
    fs::remove(picture, ec);
    // The rename has its own error code, so only its failure, not that of the removal, is reported
    // and fails the compile.
    std::error_code moved;
    fs::rename(backup, picture, moved);
    if (moved) {
      CString line;
      line.Format("There was a problem restoring image file , \"%s\".",
                  qv::FromNativePath(picture.string()).GetString());
      SendMessage(qv::kCompileError, 0, line);
      SendMessage(qv::kCompileFail, 0, nullptr);
    }
  }
}

}  // namespace qv::compile
