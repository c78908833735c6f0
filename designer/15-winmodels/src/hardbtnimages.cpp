/*
 * Translates between image list files, the names shown for them and the paths of built-in images,
 * and collects the user's lists that suit a given image size. Lists are ".ao" profile files; a
 * leading "~" in the file name marks a common list, and its absence a user list. Paths built from
 * a folder and a name go through Confined, whose empty result means failure. The path lookups then
 * hand back the name they were given, while the list lookups give an empty string or skip the
 * entry.
 */
#include "qvwinmodels/hardbtnimages.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "qvcore/paths.h"
#include "qvmodel/drawrect.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"

namespace qv::windows::hardkeys {

namespace {

int LastSeparator(const CString& path) {
  for (int i = path.GetLength() - 1; i >= 0; --i)
    if (path[i] == '\\' || path[i] == '/') return i;
  return -1;
}

// The name without its last three characters (".ao").
CString WithoutExtension(const CString& name) { return name.Left(std::max(0, name.GetLength() - 3)); }

// An empty folder, an empty name and a join that ConfinedJoin refuses all come back as an empty
// string, so callers need a single test.
CString Confined(const CString& folder, const CString& name) {
  if (folder.IsEmpty() || name.IsEmpty()) return CString();
  const auto joined = qv::ConfinedJoin(folder, name);
  return joined ? *joined : CString();
}

bool IsFile(const CString& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  return !path.IsEmpty() && std::filesystem::is_regular_file(qv::NativePath(path), error);
}

CString ProfileValue(const CString& file, const char* section, const char* key) {
  char buffer[261] = {};
  GetPrivateProfileString(section, key, "", buffer, 260, file);
  return CString(buffer);
}

}  // namespace

CString StripImageFolder(const CString& path) {
  const int last = LastSeparator(path);
  // "icons/a.png" gives "a.png". A path whose one separator is its first character is returned
  // whole.
  return last > 0 ? path.Mid(last + 1) : path;
}

CString GetImageListDisplayName(const CString& fileName) {
  // "~Basic.ao" becomes the common prefix followed by "Basic"; the mark and the extension are both
  // dropped. GetImageListFileName puts them back.
  if (!fileName.IsEmpty() && fileName[0] == '~') return CString(kImageListPrefix) + WithoutExtension(fileName.Mid(1));
  return CString(kUserImageListPrefix) + WithoutExtension(fileName);
}

CString GetImageListFileName(const CString& displayName, const CString& commonFolder, const CString& userFolder) {
  // Text without "Image List" is taken to be a file name already and passes through unchanged.
  if (displayName.Find("Image List") < 0) return displayName;
  // The user prefix is looked for first, so text that holds both prefixes counts as a user list.
  const bool user = displayName.Find(kUserImageListPrefix) >= 0;
  const char* prefix = user ? kUserImageListPrefix : kImageListPrefix;
  const int at = displayName.Find(prefix);
  if (at < 0) return CString();
  const CString name = displayName.Mid(at + static_cast<int>(std::char_traits<char>::length(prefix)));
  if (name.IsEmpty()) return CString();
  return user ? Confined(userFolder, name + ".ao") : Confined(commonFolder, "~" + name + ".ao");
}

CString GetBuiltInImagePath(const CString& name, const CString& imagesFolder) {
  char sub[200] = {};
  if (LastSeparator(name) > 0 || !pnlGetImageSubFolder(sub, sizeof sub, name, -1, "")) return name;
  const CString path = Confined(imagesFolder, CString(sub) + "/" + name);
  return path.IsEmpty() ? name : path;
}

bool GetObjectImageSize(CDrawObj& object, int& width, int& height) {
  auto* rect = dynamic_cast<CDrawRect*>(&object);
  return rect && rect->GetImageSizeFromInfo(&width, &height);
}

CString GetBuiltInImagePathBySize(const CString& displayName, CDrawObj& object, const CString& imagesFolder) {
  if (LastSeparator(displayName) > 0) return displayName;
  int width = 0, height = 0;
  // When the object is no CDrawRect or gives no image size, its own rectangle supplies the size to
  // match.
  if (!GetObjectImageSize(object, width, height)) {
    width = object.GetPosition().Width();
    height = object.GetPosition().Height();
  }
  char file[1024] = {};
  if (!pnlGetImageFileNameFromDisplayNameWithMatchSize(file, sizeof file, displayName, width, height, ""))
    return displayName;
  char sub[1024] = {};
  const CString relative =
      pnlGetImageSubFolder(sub, sizeof sub, file, -1, "") ? CString(sub) + "/" + file : CString(file);
  const CString path = Confined(imagesFolder, relative);
  return path.IsEmpty() ? displayName : path;
}

bool IsImageOfSize(const CString& imageFile, int first, int second) {
  char size[100] = {};
  if (!pnlGetImageSize(size, sizeof size, imageFile, "")) return false;
  CString wanted;
  // The second number is written first: first 32 and second 48 look for "48x32". Callers must keep
  // that order, as the comparison is on the exact text.
  wanted.Format("%dx%d", second, first);
  return wanted == size;
}

CString GetImageListDisplayImage(const CString& listPath, const CString& imagesFolder) {
  const CString directory = ProfileValue(listPath, "SubFolder", "Dir");
  const CString display = ProfileValue(listPath, "Display Image", "Display");
  if (display.IsEmpty()) return CString();
  // The list names its image; the image stays inside the images folder.
  const CString candidate = Confined(imagesFolder, directory.IsEmpty() ? display : directory + "/" + display);
  // The file must exist inside the images folder, yet the bare file name is returned, which is the
  // form IsImageOfSize passes on.
  return IsFile(candidate) ? StripImageFolder(candidate) : CString();
}

int AddUserImageLists(std::vector<CString>& entries, bool dropExtension, int first, int second, const CString& selected,
                      int start, bool displayForm, const CString& userFolder, const CString& imagesFolder) {
  int result = -1, position = start;
  std::error_code error;
  if (userFolder.IsEmpty() || !std::filesystem::is_directory(qv::NativePath(userFolder), error)) return result;
  std::vector<CString> names;
  for (const auto& entry : std::filesystem::directory_iterator(qv::NativePath(userFolder), error)) {
    const CString name = qv::FromNativePath(entry.path().filename().string());
    // The length test drops a file named just ".ao", which would have no name to show.
    if (name.GetLength() > 3 && name.Right(3) == ".ao" && entry.is_regular_file(error)) names.push_back(name);
  }
  // Directory iteration has no fixed order; sorting keeps the entries and the returned position
  // the same from run to run.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  for (const CString& name : names) {
    const CString path = Confined(userFolder, name);
    if (path.IsEmpty()) continue;
    // Only lists of the panel's own built-in images.
    const CString display = StripImageFolder(ProfileValue(path, "Display Image", "Display"));
    if (display.IsEmpty() || pnlGetImageID(display, "") == 0) continue;
    if (IsImageOfSize(GetImageListDisplayImage(path, imagesFolder), first, second)) {
      const CString text = displayForm ? GetImageListDisplayName(name) : name;
      // The display form has already lost its ".ao", so dropping the extension matters for plain
      // file names.
      entries.push_back(dropExtension && text.Right(3) == ".ao" ? WithoutExtension(text) : text);
      ++position;
    }
    // The selection is compared with the file name even when display names are listed. position
    // has already moved past the push, so with start 0 the first list added gets position 1.
    // Without a match the result stays -1.
    if (!selected.IsEmpty() && selected != "<None>" && selected == name) result = position;
  }
  return result;
}

}  // namespace qv::windows::hardkeys
