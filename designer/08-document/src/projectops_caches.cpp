// The compiled image cache beside a project's compile output and the
// font cache of converted fonts, and their clearing. Neither follows a
// symbolic link: a link in a cache is removed as a link, its target stays.
#include <filesystem>
#include <string>
#include <vector>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"

namespace {

namespace fs = std::filesystem;

bool StartsWithDot(const fs::path& p) {
  const std::string name = p.filename().string();
  return !name.empty() && name[0] == '.';
}

}  // namespace

BOOL CPrjDoc::HasImageCache() const {
  switch (GetPanel().GetCompilerType()) {
    case 1:
    case 6:
    case 10:
    case 12:
    case 13:
    case 15: return FALSE;
    default: return TRUE;
  }
}

CString CPrjDoc::GetImageCacheFolder() const {
  if (GetProjectFilePath().IsEmpty()) return CString();
  CPathName folder(GetProjectFilePath());
  folder.SetExtension("Image");
  return folder.GetPath();
}

void CPrjDoc::ClearImageCache(const CString& imageName, BOOL all) {
  if ((!all && imageName.IsEmpty()) || !HasImageCache()) return;
  const CString folder = GetImageCacheFolder();
  if (folder.IsEmpty()) return;
  std::string title;
  if (!all) title = std::string(qv::StemPart(imageName.GetString()));
  std::error_code ec;
  const fs::path root(qv::NativePath(folder));
  if (!fs::is_directory(fs::symlink_status(root, ec))) return;
  std::vector<fs::path> doomed;
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (StartsWithDot(it->path())) continue;
    std::error_code sec;
    if (fs::is_directory(it->symlink_status(sec))) continue;  // entries are deleted as files
    if (all || it->path().filename().string().find(title) != std::string::npos) doomed.push_back(it->path());
  }
  for (const fs::path& file : doomed) fs::remove(file, ec);
  if (all) fs::remove(root, ec);  // only when it is empty now
}

CString CPrjDoc::GetFontCacheFolder() const {
  char sub[101] = {};
  if (!GetPanel().GetOneTimeFontPath(sub, 100) || !sub[0]) return CString();
  std::string relative = std::string("Norvane/Quorvel/Fonts/") + sub;
  const char* language = nullptr;
  switch (qv::GetAnsiCodePage()) {
    case 932: language = "Japanese"; break;
    case 936: language = "chinese-simplified"; break;
    case 949:
    case 1361: language = "Korean"; break;
    case 950: language = "chinese-traditional"; break;
    default: break;
  }
  if (language) relative += std::string("/") + language;
  // The sub-folder comes from the device database: it stays inside.
  const auto confined = qv::ConfinedJoin(qv::FromNativePath(qv::XdgDataHome()), relative.c_str());
  return confined ? *confined + "/" : CString();
}

void CPrjDoc::ClearFontCache() const {
  const CString folder = GetFontCacheFolder();
  if (!folder.IsEmpty()) DeleteFolderTree(folder);
}

void CPrjDoc::DeleteFolderTree(const CString& folder) {
  std::error_code ec;
  fs::path root(qv::NativePath(folder));
  if (root.filename().empty()) root = root.parent_path();  // the trailing separator
  if (!fs::is_directory(fs::symlink_status(root, ec))) return;
  std::vector<fs::path> entries;
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (!StartsWithDot(it->path())) entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    std::error_code sec;
    if (fs::is_directory(fs::symlink_status(entry, sec)))
      DeleteFolderTree(qv::FromNativePath(entry.string()) + "/");
    else
      fs::remove(entry, sec);  // a link goes as a link
  }
  fs::remove(root, ec);  // stays when something could not go
}
